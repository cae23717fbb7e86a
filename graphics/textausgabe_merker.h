#pragma once
// The last results of a chain of divisions, kept with the values they were
// worked out from. The text output works out the width unit of Windows
// fonts for every text and measure, nearly always for the size and sheet
// of the text before; only for values not met among the last K is the
// chain worked out again. The values are compared bit for bit, so a kept
// result is always the one the chain gives: -0 and +0 count as different,
// and so does a NaN from any other bit pattern.
#include <array>
#include <bit>
#include <cstdint>

template <size_t N, size_t K = 1> class Rechenmerker
{
  public:
    /// rechnen(werte) when werte are not among the last K calls' values,
    /// else the result kept for them. The value that changes most comes
    /// first.
    template <typename F> double wert(const std::array<double, N>& werte, F&& rechnen)
    {
        std::array<std::uint64_t, N> bits;
        for (size_t i = 0; i < N; ++i)
            bits[i] = std::bit_cast<std::uint64_t>(werte[i]);
        // The first value is the one that changes most (the size): most
        // entries differ there already.
        for (size_t k = 0; k < belegt_; ++k) {
            const Eintrag& e = eintraege_[k];
            size_t i = 0;
            while (i < N && e.bits[i] == bits[i])
                ++i;
            if (i == N)
                return e.ergebnis;
        }
        Eintrag& e = eintraege_[naechster_];
        naechster_ = (naechster_ + 1) % K;
        if (belegt_ < K)
            ++belegt_;
        e.bits = bits;
        e.ergebnis = rechnen(werte);
        return e.ergebnis;
    }

  private:
    struct Eintrag {
        std::array<std::uint64_t, N> bits{};
        double ergebnis = 0;
    };
    std::array<Eintrag, K> eintraege_{};
    size_t belegt_ = 0;
    size_t naechster_ = 0;
};
