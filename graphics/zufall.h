#pragma once
// The program's one random sequence. Drawings that scatter symbols set the
// seed before they start, so that the same picture comes out at every
// repaint and in every output.
#include <QtGlobal>

/// The seed of the random sequence.
extern quint32 randomSeed;
/// The next value in [0, 1): seed := seed * 134775813 + 1 (mod 2^32), seed / 2^32.
double nextRandom();
