/*
 * Turns a DXF colour number into RGB from two sources: a table of fixed colours for both ends of
 * the number range, and a gradient from the first to the last shade of a column for the numbers
 * between. dxfgrundfarbensetzen has to run before the first lookup, because until then the fixed
 * colours read as black.
 */
#include "dxf/dxffarbe.h"

#include "base/farbverlauf.h"

std::array<rcolor_ext, kDxfColourCount + 1> dxfgrundfarben{};

namespace
{

// First and last colour of each shade column (the number's last digit).
struct Spalte {
    rcolor_ext erste;  // hue 0
    rcolor_ext letzte; // hue a little below 360 degrees
};
constexpr std::array<Spalte, 9> kSpalten{{
    {{242, 0, 0}, {242, 0, 59}},
    {{245, 122, 122}, {245, 122, 152}},
    {{158, 0, 0}, {158, 0, 39}},
    {{159, 79, 79}, {159, 79, 99}},
    {{122, 0, 0}, {121, 0, 30}},
    {{122, 61, 61}, {122, 61, 76}},
    {{73, 0, 0}, {73, 0, 18}},
    {{73, 36, 36}, {73, 36, 45}},
    {{35, 17, 17}, {35, 17, 22}},
}};

// Hue steps along each shade column.
constexpr int kStufen = 24;

} // namespace

void dxfgrundfarbensetzen()
{
    dxfgrundfarben = {};
    dxfgrundfarben[1] = {255, 0, 0};
    dxfgrundfarben[2] = {255, 255, 0};
    dxfgrundfarben[3] = {0, 255, 0};
    dxfgrundfarben[4] = {0, 255, 255};
    dxfgrundfarben[5] = {0, 0, 255};
    dxfgrundfarben[6] = {255, 0, 255};
    dxfgrundfarben[7] = {0, 0, 0};
    dxfgrundfarben[8] = {0, 0, 0};
    dxfgrundfarben[9] = {200, 200, 200};
    dxfgrundfarben[250] = {0, 0, 0};
    dxfgrundfarben[251] = {190, 190, 190};
    dxfgrundfarben[252] = {205, 205, 205};
    dxfgrundfarben[253] = {220, 220, 220};
    dxfgrundfarben[254] = {235, 235, 235};
    dxfgrundfarben[255] = {255, 255, 255};
}

void dxffarbe(int n, rcolor_ext& farbe)
{
    farbe = {0, 0, 0};
    if (n < 1 || n > kDxfColourCount)
        return;
    if (n <= 9 || n >= 250) {
        farbe = dxfgrundfarben[size_t(n)];
        return;
    }
    // The last digit picks the shade column, the number without it the hue step: 137 is step 13 of
    // column 7. Digit 9 has no column and stays black.
    const int c = n % 10;
    if (c == 9)
        return;
    const Spalte& s = kSpalten[size_t(c)];
    holeverlaufsfarbe(s.erste.r, s.erste.g, s.erste.b, s.letzte.r, s.letzte.g, s.letzte.b, n / 10, kStufen,
                      farbe);
}

rcolor_ext dxffarbe(int n)
{
    rcolor_ext f;
    dxffarbe(n, f);
    return f;
}
