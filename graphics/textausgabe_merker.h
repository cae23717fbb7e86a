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
        size_t k = naechster_ == 0 ? K - 1 : naechster_ - 1;
        for (size_t n = 0; n < belegt_; ++n) {
            const Eintrag& e = eintraege_[k];
            if (std::memcmp(e.werte.data(), werte.data(), sizeof(double) * N) == 0)
                return e.ergebnis;
            k = k == 0 ? K - 1 : k - 1;
        }
        Eintrag& e = eintraege_[naechster_];
        naechster_ = (naechster_ + 1) % K;
        if (belegt_ < K)
            ++belegt_;
        e.werte = werte;
        e.ergebnis = rechnen(werte);
        return e.ergebnis;
    }
  private:
    struct Eintrag {
        std::array<double, N> werte{};
        double ergebnis = 0;
    };
    std::array<Eintrag, K> eintraege_{};
    size_t belegt_ = 0;
    size_t naechster_ = 0;
};
