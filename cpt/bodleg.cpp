/*
 * Collects the rows of a small table and draws it with a frame whose size is known only once the
 * text has been written. Use runs from `init` through `neuezeile` and `add` for each row to
 * `paint`. `paint` fixes the column centres and then goes through the table twice: first invisibly
 * to find the right and lower edges, then visibly on a filled background. Positions are found by
 * moving the kernel's pen and reading it back, so both helpers and methods share the pen position,
 * the visibility and the character set.
 */
#include "cpt/bodleg.h"

#include "base/translate.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"

#include <algorithm>
#include <cmath>

namespace
{

/// The distance (dx, dy) a text with inline escapes covers, measured by
/// writing it invisibly from the current position; the position and the
/// visibility stay as they were.
void textstrecke(const QString& text, double& dx, double& dy)
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    holeposition(x0, y0);
    // The old state is restored instead of simply switching to visible: during the first pass of
    // `paint` the text is already invisible, and the rest of that pass would otherwise be drawn.
    const bool vorher = unsichtbar;
    setzeunsichtbar(true);
    zeichnetextunuebersetzt(text);
    holeposition(x1, y1);
    setzeunsichtbar(vorher);
    positn(x0, y0);
    dx = x1 - x0;
    dy = y1 - y0;
}

// Width of a cell text. A backslash marks inline escapes, whose extent is found by a trial run
// from the origin; this leaves the pen at (0, 0), so callers have to position again before
// drawing.
double textweite(const QString& text)
{
    if (text.contains(u'\\')) {
        positn(0, 0);
        double dx = 0, dy = 0;
        textstrecke(text, dx, dy);
        return std::abs(dx);
    }
    return textbreite(text);
}

} // namespace

tbodleg::tbodleg() : strboden(uebersetzegraphiktext(QStringLiteral("Boden"))) {}

// Rows and heading are cleared, but `strboden` and the box colours survive, so a legend started
// again keeps those of its last use.
void tbodleg::init(double nxpos, double nypos, int nsystemfarbig)
{
    xpos = nxpos;
    ypos = nypos;
    systemfarbig = nsystemfarbig;
    anza = 0;
    mystr.clear();
    mycharset.clear();
    myhalbhoch.clear();
    mywertfarbe.clear();
    strueberschrift.clear();
    ueberschrift_sonderzeichen = false;
    mitboden = true;
    weisstift = {255, 255, 255};
    elementhoehe = 1.0;
    elementbreite = 1.0;
}

// The four lists grow together, here by a row and in `add` by a cell, so that one pair of indices
// is valid in each of them.
void tbodleg::neuezeile()
{
    if (anza >= kBodlegMaxZeilen)
        return;
    ++anza;
    mystr.emplace_back();
    mycharset.emplace_back();
    myhalbhoch.emplace_back();
    mywertfarbe.emplace_back();
}

void tbodleg::add(const QString& nstr, int charsetnr, int sc, int myf)
{
    // The row count is tested first, because `back()` on an empty list is undefined.
    if (anza < 1 || mystr.back().size() >= kBodlegMaxSpalten)
        return;
    mystr.back() << nstr;
    mycharset.back().push_back(charsetnr);
    myhalbhoch.back().push_back(sc);
    mywertfarbe.back().push_back(myf);
}

void tbodleg::deffarbe(int nr, const rcolor_ext& rc)
{
    // Data rows count from 1, and entry 0 of the array stays unused.
    if (nr >= 1 && nr <= kBodlegMaxZeilen)
        bodenfarben[size_t(nr)] = rc;
}

int tbodleg::spalten() const
{
    int n = 0;
    for (const QStringList& z : mystr)
        n = std::max(n, int(z.size()));
    return n;
}

// Each column takes its widest text plus one "W" as a gap on the left. With xpos 10, "W" 2 wide
// and widest texts of 6 and 4, the right edges are 18 and 24 and the centres 15 and 22. The mark
// column is not included; `paint` adds its width.
void tbodleg::spaltenbreiten()
{
    const double w = textbreite(QStringLiteral("W"));
    double x = xpos;
    for (int c = 1; c <= spalten(); ++c) {
        double breitest = 0;
        for (const QStringList& z : mystr)
            if (c <= z.size())
                breitest = std::max(breitest, textweite(z[c - 1]));
        x += breitest + w;
        myx[size_t(c)] = x;
        myxm[size_t(c)] = x - breitest / 2;
    }
}

// Centres the text on the pen position by a trial run and a step back of half the distance. At
// (50, 20) a text covering (12, 0) starts at (44, 20); since dy is halved too, this also works for
// slanted text.
void tbodleg::textmittig(const QString& text) const
{
    double x = 0, y = 0, dx = 0, dy = 0;
    holeposition(x, y);
    textstrecke(text, dx, dy);
    positn(x - dx / 2, y - dy / 2);
    zeichnetextunuebersetzt(text);
}

void tbodleg::paint(double& nxrlegende, double& nxllegende, double& nyolegende, double& nyulegende,
                    double& legrandlinks, double& legrandoben)
{
    // Every caller makes both header rows; without them there is no table.
    if (anza < 2) {
        nxrlegende = nxllegende = xpos;
        nyolegende = nyulegende = ypos;
        legrandlinks = legrandoben = 0;
        return;
    }
    // The widths are measured before the pen is placed, because measuring may move it.
    spaltenbreiten();
    quint8 sr = 0, sg = 0, sb = 0;
    float sbreite = 0;
    // The caller's pen is noted here, as red cells change it; the second pass and the frame start
    // from it again.
    holestift(sr, sg, sb, sbreite);

    double x = 0, y = 0;
    positn(xpos, ypos);
    gspace(4);
    holeposition(x, y);
    const double w4 = x - xpos;
    positn(xpos, ypos);
    linefd(-0.8);
    holeposition(x, y);
    const double h08 = y - ypos;
    // A line feed goes against the sign of h08: in a map with y upwards the
    // table grows towards smaller y.
    const bool ywaechstnachunten = h08 < 0;

    // The upper left corner lies 1.5 lines above and one "w" left of the anchor. It stays fixed,
    // while the right and lower edges start at small values and are pushed out by `ausdehnen`.
    positn(xpos, ypos);
    linefd(-1.5);
    gspaceprop(u'w', -1);
    holeposition(xllegende, yolegende);
    yulegende = ypos;
    xrlegende = xllegende;

    auto ausdehnen = [&] {
        double px = 0, py = 0;
        holeposition(px, py);
        xrlegende = std::max(xrlegende, px);
        yulegende = ywaechstnachunten ? std::max(yulegende, py) : std::min(yulegende, py);
    };
    // Rows are placed by their distance in lines from the anchor, not from the row before, so
    // raised cells and shifts within a row do not carry over.
    auto nach = [&](double px, double zeilen) {
        positn(px, ypos);
        linefd(zeilen);
    };

    const double bw =
        mitboden ? std::max({textbreite(strboden), textbreite(QStringLiteral("Boden")), w4}) : 0;
    const int h = strueberschrift.isEmpty() ? 0 : 1;

    // The background has to lie under the text but needs the finished frame, hence the invisible
    // pass before the visible one.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        const bool sichtbar = durchgang == 1;
        if (sichtbar)
            setzestiftdirekt(sr, sg, sb, sbreite);
        else
            setzeunsichtbar(true);

        if (h == 1) {
            positn(xpos, ypos);
            if (ueberschrift_sonderzeichen)
                zeichnetextunuebersetzt(strueberschrift);
            else
                typecsdirekt(strueberschrift);
            gspaceprop(u'w', 2);
            ausdehnen();
        }
        if (mitboden) {
            nach(xpos, h * 1.2 + 0.6);
            typecsdirekt(strboden);
        }
        for (int zeile = 1; zeile <= 2; ++zeile) {
            const QStringList& z = mystr[size_t(zeile - 1)];
            for (int c = 1; c <= z.size(); ++c) {
                nach(myxm[size_t(c)] + bw, h * 1.2 + (zeile == 2 ? 1.2 : 0));
                // Header rows are 1.2 lines apart, so a raised cell of the second row stands
                // midway between the two.
                if (myhalbhoch[size_t(zeile - 1)][size_t(c - 1)] == 1)
                    linefd(-0.6);
                const int cs = mycharset[size_t(zeile - 1)][size_t(c - 1)];
                // The set is chosen before `textmittig`, so that the text is centred by the width
                // it has in that set.
                if (cs > 1)
                    choosecharset(cs);
                textmittig(z[c - 1]);
                if (cs > 1)
                    choosecharset(1);
            }
            gspaceprop(u'w', 2);
            ausdehnen();
        }
        // `k` counts the heading as a row and `nr` does not. The first data row has nr 1 and lies
        // 2.6 lines below the anchor, or 3.7 with a heading.
        int k = h;
        for (int zeile = 3; zeile <= anza; ++zeile) {
            ++k;
            const int nr = k - h;
            const double unten = k * 1.1 + 1.5;
            // The box is left out of the measuring pass. It reaches from the row's base line by
            // `h08`, the signed height of 0.8 lines, so it stands above that line in either y
            // direction.
            if (mitboden && systemfarbig == 1 && sichtbar) {
                double px = 0, py = 0;
                nach(xpos, unten);
                gspace(0.5);
                holeposition(px, py);
                const rcolor_ext& f = bodenfarben[size_t(std::min(nr, kBodlegMaxZeilen))];
                fuellerechteckrgb(f.r, f.g, f.b, 0, px, py, px + w4, py + h08);
            } else if (mitboden && systemfarbig == 0) {
                nach(xpos, unten);
                gspace(3);
                tcsenddirekt(intzutext(nr, 3));
            }
            const QStringList& z = mystr[size_t(zeile - 1)];
            for (int c = 1; c <= z.size(); ++c) {
                nach(myxm[size_t(c)] + bw, unten);
                const bool rot = mywertfarbe[size_t(zeile - 1)][size_t(c - 1)] > 0;
                if (rot)
                    setzestiftdirekt(255, 0, 0, 0.2f);
                textmittig(z[c - 1]);
                if (rot)
                    setzestiftdirekt(0, 0, 0, 0.2f);
                ausdehnen();
            }
            linefd(0.5);
            gspaceprop(u'w', 2);
            ausdehnen();
        }
        if (!sichtbar) {
            // Visibility has to return before the fill, or the background would belong to the
            // invisible pass.
            setzeunsichtbar(false);
            // Fill entry 100 is borrowed for the background and given back.
            const rcolor_ext alt = farbtabelle[100];
            farbtabelle[100] = weisstift;
            // Which of the two y edges is smaller depends on the direction of the map, so they are
            // put in order here.
            fuellerechteck(100, xllegende, std::min(yolegende, yulegende), xrlegende,
                           std::max(yolegende, yulegende));
            farbtabelle[100] = alt;
        }
    }
    elementhoehe = yolegende - yulegende;
    elementbreite = xrlegende - xllegende;
    // Red cells leave a black pen behind; the frame is drawn with the caller's.
    setzestiftdirekt(sr, sg, sb, sbreite);
    zeichnerechteck(0, xllegende, xrlegende, yulegende, yolegende);
    nxrlegende = xrlegende;
    nxllegende = xllegende;
    nyolegende = yolegende;
    nyulegende = yulegende;
    // These offsets let a caller place the frame itself: with the anchor at 10 and the left edge
    // at 8 the offset is -2, so a frame meant to begin at 20 needs its anchor at 22.
    legrandlinks = xllegende - xpos;
    legrandoben = yolegende - ypos;
}
