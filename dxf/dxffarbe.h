#pragma once
// DXF colour numbers 1..255 as RGB colours: a few fixed colours, 24 hue
// steps in nine shade columns (numbers 10..248 whose last digit is 0..8) and
// a grey ramp. The DXF writer matches pen and fill colours against this
// table; numbers without a colour are black.
#include "base/zahlen.h"

#include <array>

/// Highest DXF colour number.
constexpr int kDxfColourCount = 255;

/// The fixed colours (numbers 1..9 and 250..255); other entries unused.
extern std::array<rcolor_ext, kDxfColourCount + 1> dxfgrundfarben;

/// Fills dxfgrundfarben (done once before the writer is created).
void dxfgrundfarbensetzen();
/// The RGB colour of DXF colour number n; black for numbers without one.
void dxffarbe(int n, rcolor_ext& farbe);
/// The same as a return value.
rcolor_ext dxffarbe(int n);
