#pragma once
// The last results of a chain of divisions, kept with the values they were
// worked out from. The text output works out the width unit of Windows
// fonts for every text and measure, nearly always for the size and sheet
// of the text before; only for values not met among the last K is the
// chain worked out again. The values are compared bit for bit, so a kept
// result is always the one the chain gives: -0 and +0 count as different,
// and so does a NaN from any other bit pattern.
#include <array>
#include <cstring>

template <size_t N, size_t K = 1> class Rechenmerker
{
  public:
    /// rechnen(werte) when werte are not among the last K calls' values,
    /// else the result kept for them. The value that changes most comes
    /// first.
    template <typename F> double wert(const std::array<double, N>& werte, F&& rechnen)
    {
        // The last result first: nearly every call asks for it again.
        // memcmp compares the values' bits, as the results must be.
        if (belegt_ > 0 && gleich(eintraege_[zuletzt_], werte)) [[likely]]
            return eintraege_[zuletzt_].ergebnis;
        for (size_t k = 0; k < belegt_; ++k)
            if (k != zuletzt_ && gleich(eintraege_[k], werte)) {
                zuletzt_ = k;
                return eintraege_[k].ergebnis;
            }
        zuletzt_ = naechster_;
        naechster_ = (naechster_ + 1) % K;
        if (belegt_ < K)
            ++belegt_;
        Eintrag& e = eintraege_[zuletzt_];
        e.werte = werte;
        e.ergebnis = rechnen(werte);
        return e.ergebnis;
    }

  private:
    struct Eintrag {
        std::array<double, N> werte{};
        double ergebnis = 0;
    };
    static bool gleich(const Eintrag& e, const std::array<double, N>& werte)
    {
        return std::memcmp(e.werte.data(), werte.data(), sizeof(double) * N) == 0;
    }
    std::array<Eintrag, K> eintraege_{};
    size_t belegt_ = 0;
    size_t naechster_ = 0; ///< the entry the next new values take
    size_t zuletzt_ = 0;   ///< the entry asked for last
};
