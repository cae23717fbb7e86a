#pragma once
// The program's one random sequence. Drawings that scatter symbols set the
// seed before they start, so that the same picture comes out at every
// repaint and in every output.
#include <QtGlobal>

/// The seed of the random sequence.
extern quint32 randomSeed;

/// Factor and increment of the sequence: seed := seed * factor + increment (mod 2^32).
constexpr quint32 kRandomFactor = 134775813u;
constexpr quint32 kRandomIncrement = 1u;

/// Advances the sequence by one step and returns the new seed.
inline quint32 nextRandomSeed()
{
    randomSeed = randomSeed * kRandomFactor + kRandomIncrement;
    return randomSeed;
}

/// The next value in [0, 1): the next seed / 2^32.
inline double nextRandom() { return nextRandomSeed() / 4294967296.0; }
