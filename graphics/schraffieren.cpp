// Hatchings, fills and outlines of the polygon object. The line hatchings
// take their lines from a family anchored to the user origin, so that
// neighbouring polygons hatched alike continue each other's lines.
#include "graphics/schraff.h"

#include "base/dateidienste.h"
#include "base/fenster.h"
#include "base/geometrie.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "graphics/bittmap.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zufall.h"
#include "platform/application.h"

#include <cmath>
#include <functional>

namespace
{

// How the line family snaps its box to the grid of the user origin.
enum class Snapping {
    Exact, // the line hatching: skipped only for a zero step
    Rows,  // rows of characters and symbols: skipped for steps below 1e-5
    None,  // the older hatching: no snapping
};

// Most lines one family draws; a family beyond it is a bad input (a
// spacing far below the size of the area), not a drawing.
constexpr double kMaxLines = 200000;
// Most tiles of a picture hatching.
constexpr double kMaxTiles = 1000000;
// The random scatter polls for the user's abort every so many tries.
constexpr int kScatterPollEvery = 256;
// Below this the rows treat a step or cosine as zero.
constexpr double kRowEpsilon = 1e-5;

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
double nint(double z) { return std::nearbyint(z); }

// Tells linienschar whether a value is usable as a snapping divisor. The caller passes either the
// sine of the angle or a step in user units, so the Rows threshold is applied to both kinds.
bool schnappen(Snapping art, double wert)
{
    switch (art) {
    case Snapping::Exact:
        return wert != 0;
    case Snapping::Rows:
        return std::abs(wert) >= kRowEpsilon;
    case Snapping::None:
        return false;
    }
    return false;
}

// Walks the line family of angle e (radians, |e| <= 90 degrees), spacing
// abstd and offset dabstd (user y units) over the box and hands every
// segment to `linie`, which returns false to stop.
void linienschar(double e, double abstd, double dabstd, double u, double xmin, double xmax, double ymin,
                 double ymax, Snapping art, const std::function<bool(double, double, double, double)>& linie)
{
    const double t = tangens(e);
    const double s = std::sin(e), c = std::cos(e);
    // Flat lines are stepped along y by abstd / c, steep ones along x by u * abstd / s. Splitting
    // at 45 degrees keeps the divisor at about 0.707 or more, so neither step blows up near 0 or
    // 90 degrees.
    if (std::abs(e) <= M_PI / 4) {
        if (s != 0) {
            // v is the x distance between neighbouring lines, h further down their y distance.
            // Following a line by v in x changes y by exactly h, so box corners at multiples of v
            // and h lie on the family through the user origin. This is what lets separate polygons
            // share their lines.
            const double v = u * abstd / s;
            if (schnappen(art, s) && std::isfinite(v) && v != 0) {
                // Rounding can pull an edge inward by up to half a step, so a whole step is added
                // outward. With v = 4 and xmin = 11, nint(2.75) is 3 and the edge becomes 12 - 4 =
                // 8.
                xmin = v * nint(xmin / v) - std::abs(v);
                xmax = v * nint(xmax / v) + std::abs(v);
            }
        }
        const double h = abstd / c;
        if (schnappen(art, h)) {
            ymin = h * nint(ymin / h) - std::abs(h);
            ymax = h * nint(ymax / h) + std::abs(h);
        }
        const double r = dabstd / c;
        // Written as a negation so that NaN is caught too; with a zero or negative step y would
        // never reach yend.
        if (!(h > 0) || !std::isfinite(h))
            return;
        double y, yend;
        // Rise of one line over the whole box width, negative for falling lines; dividing by u
        // turns the x distance into y units.
        const double hub = t * (xmax - xmin) / u;
        if (t >= 0) {
            // A rising line ends hub higher on the right, so the walk starts hub below the box.
            // With y from 0 to 10 and hub = 6 the left ends run from -6 up to 10. For falling
            // lines the upper limit is raised instead.
            y = ymin - hub - r;
            yend = ymax;
        } else {
            y = ymin - r;
            yend = ymax - hub;
        }
        // A family over the limit is dropped as a whole, not cut off after kMaxLines lines.
        if (!std::isfinite(y) || !std::isfinite(yend) || (yend - y) / h > kMaxLines)
            return;
        for (; y < yend; y += h) {
            // Either way the segment starts at its lower end. The order matters to the rows, which
            // place their first character or symbol at the first point handed over.
            const bool weiter = t >= 0 ? linie(xmin, y, xmax, y + hub) : linie(xmax, y + hub, xmin, y);
            if (!weiter)
                return;
        }
        return;
    }
    // The sine cannot be zero in this branch. v is negative for negative angles, which the
    // snapping tolerates through std::abs(v) and the walk through schritt.
    const double v = u * abstd / s;
    if (schnappen(art, v) && std::isfinite(v)) {
        xmin = v * nint(xmin / v) - std::abs(v);
        xmax = v * nint(xmax / v) + std::abs(v);
    }
    // A vertical family has no step along y (its cosine only rounds to
    // nearly zero), so the snapping of y is left out there.
    if (art != Snapping::None && std::abs(c) >= kRowEpsilon) {
        const double h = abstd / c;
        ymin = h * nint(ymin / h) - std::abs(h);
        ymax = h * nint(ymax / h) + std::abs(h);
    }
    const double r = u * dabstd / s;
    const double schritt = std::abs(v);
    if (!(schritt > 0) || !std::isfinite(schritt))
        return;
    const double lauf = (ymax - ymin) / t;
    double x, xend;
    if (t >= 0) {
        x = xmin - r;
        xend = xmax + u * lauf;
    } else {
        x = xmin + u * lauf - r;
        xend = xmax;
    }
    if (!std::isfinite(x) || !std::isfinite(xend) || (xend - x) / schritt > kMaxLines)
        return;
    for (; x < xend; x += schritt) {
        const bool weiter = t >= 0 ? linie(x, ymax, x - lauf, ymin) : linie(x - lauf, ymin, x, ymax);
        if (!weiter)
            return;
    }
}

// The angle rule of the line hatchings: into -90..90 by half turns.
double halbdrehungen(double neig)
{
    // A half turn maps a line family onto itself, so the result draws the same lines: 135 becomes
    // -45, 270 becomes 90, and 90 stays as it is.
    if (std::abs(neig) > 90) {
        while (neig > 90)
            neig -= 180;
        while (neig < -90)
            neig += 180;
    }
    return neig;
}

// The angle rule of the rows: whole multiples of 90 removed towards zero.
double vierteldrehungen(double neig)
{
    // Differs from halbdrehungen: 135 becomes 45 here and -135 becomes -45, while 180 becomes 0.
    if (std::abs(neig) > 90) {
        if (neig > 0)
            neig -= std::trunc(neig / 90) * 90;
        else
            neig += std::trunc(-neig / 90) * 90;
    }
    return neig;
}

// A line hatching's family: spacing and offset from sheet millimetres to
// user y units, the angle into -90..90 by half turns.
void strichschar(double neig_grad, double abstd_mm, double dabstd_mm, double xmin, double xmax, double ymin,
                 double ymax, Snapping art, const std::function<bool(double, double, double, double)>& linie)
{
    double mx, my;
    holemassstab(mx, my);
    const double u = mx / my;
    // my counts user y units per metre of sheet, hence the division by 1000: with my = 500 a
    // spacing of 4 mm becomes 2 units.
    const double abstd = abstd_mm * my / 1000, dabstd = dabstd_mm * my / 1000;
    const double e = halbdrehungen(neig_grad) * M_PI / 180;
    linienschar(e, abstd, dabstd, u, xmin, xmax, ymin, ymax, art, linie);
}

// Returns the clip area to the plot window once a hatching has clipped to its polygon.
void plotclip()
{
    setzeclipbereich(plotfenster.links, plotfenster.oben, plotfenster.breite, plotfenster.hoehe);
}

// The points of the polygon as a fill list.
void alsliste(const tschraff& p, tfillpoly& liste)
{
    initpoly(liste);
    // The polygon's points count from 1 up to and including anz.
    for (qint32 i = 1; i <= p.anz; ++i)
        addpoly(liste, p.x[i], p.y[i]);
}

// Installs the polygon as the kernel clip polygon in place of any other.
void alsclippolygon(const tschraff& p)
{
    clipzuruecksetzen();
    tfillpoly liste;
    alsliste(p, liste);
    clippoly(liste, 2);
}

} // namespace

// Delivers the box the line families have to cover and, as a side effect, sets the tolerances epsx
// and epsy from its size. Drawing methods call it before they work on the polygon, even where they
// don't need the box itself.
void tschraff::schraffurrahmen(double& xmin, double& xmax, double& ymin, double& ymax)
{
    // The inverted start values let the first point compared replace them.
    xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20;
    tschraff::getrahmen(xmin, ymin, xmax, ymax);
    xmin = xmin - (xmax - xmin) * 0.001;
    // The new xmin already counts here, so the margins differ slightly: 0 to 100 becomes -0.1 to
    // 100.1001.
    xmax = xmax + (xmax - xmin) * 0.001;
    ymin = ymin - (ymax - ymin) * 0.001;
    ymax = ymax + (ymax - ymin) * 0.001;
    // With a common origin the preset box replaces the polygon's own, margin included, and the
    // tolerances then follow the preset box.
    if (gleicherursprung) {
        xmin = xur1;
        ymin = yur1;
        xmax = xur2;
        ymax = yur2;
    }
    epsx = std::abs(xmax - xmin) * 1e-8;
    epsy = std::abs(ymax - ymin) * 1e-8;
}

// The result tells the caller whether a clip polygon was requested and installed; it must be kept
// and kernelclipentfernen called exactly when it is true.
bool tschraff::kernelclipanlegen()
{
    if (!mitclippen)
        return false;
    alsclippolygon(*this);
    // On the screen and the printer the polygon is also the painter's clip
    // region, which trims glyphs and strokes exactly.
    if ((ausgabegeraet == int(OutputDevice::Screen) && !metadateiausgabe) ||
        ausgabegeraet == int(OutputDevice::Printer))
        rechteckclipping = true;
    return true;
}

// Counterpart of kernelclipanlegen. It doesn't restore an earlier state but ends with rectangle
// clipping on and the plot window as clip area.
void tschraff::kernelclipentfernen()
{
    clipzuruecksetzen();
    rechteckclipping = true;
    plotclip();
}

// Computes the box once and hands every line across it to linie_zeichnen_ohne_rahmen, so the
// tolerances are not worked out again for each line. A spacing that is zero, negative or NaN draws
// nothing.
void tschraff::schraffieren(double neig_grad, double abstd_mm, double dabstd_mm)
{
    if (!(abstd_mm > 0))
        return;
    double xmin, xmax, ymin, ymax;
    schraffurrahmen(xmin, xmax, ymin, ymax);
    strichschar(neig_grad, abstd_mm, dabstd_mm, xmin, xmax, ymin, ymax, Snapping::Exact,
                [this](double xa, double ya, double xb, double yb) {
                    linie_zeichnen_ohne_rahmen(xa, ya, xb, yb);
                    return true;
                });
}

// Draws one line with the tolerances left by the last schraffurrahmen, which must therefore have
// run for this polygon. The ends are also left in the xclip and yclip members.
void tschraff::linie_zeichnen_ohne_rahmen(double xa, double ya, double xb, double yb)
{
    xclip1 = xa, yclip1 = ya, xclip2 = xb, yclip2 = yb;
    // Rectangle clipping is switched off just for this line and then put back to what the caller
    // had, not simply to true.
    const bool alt = rechteckclipping;
    rechteckclipping = false;
    myverbinde(xa, ya, xb, yb);
    rechteckclipping = alt;
}

// The box is thrown away; schraffurrahmen is called for epsx and epsy. Use this for single lines,
// and linie_zeichnen_ohne_rahmen inside a loop.
void tschraff::linie_zeichnen(double xa, double ya, double xb, double yb)
{
    double xmin, xmax, ymin, ymax;
    schraffurrahmen(xmin, xmax, ymin, ymax);
    linie_zeichnen_ohne_rahmen(xa, ya, xb, yb);
}

// Draws with plain positn and join, so trimming to the polygon rests on the kernel clip polygon,
// set when mitclippen is on. Without snapping the lines start at this polygon's own box and need
// not meet those of a neighbour.
void tschraff::schraffierenalt(double neig_grad, double abstd_mm, double dabstd_mm)
{
    if (!(abstd_mm > 0))
        return;
    double xmin, xmax, ymin, ymax;
    schraffurrahmen(xmin, xmax, ymin, ymax);
    if (mitclippen)
        alsclippolygon(*this);
    strichschar(neig_grad, abstd_mm, dabstd_mm, xmin, xmax, ymin, ymax, Snapping::None,
                [](double xa, double ya, double xb, double yb) {
                    positn(xa, ya);
                    join(xb, yb);
                    return true;
                });
    if (mitclippen)
        clipzuruecksetzen();
}

void tschraff::schraffierenmitstrichel(const tschraffstrichelung& nstrich)
{
    setstrichelung(nstrich.artst, nstrich.lstrich);
    schraffieren(nstrich.neig, nstrich.abstd, nstrich.dabstd);
    // The dash setting outlives the call, so it goes back to type 0 for whatever is drawn next.
    setstrichelung(0, 2.0);
}

// The factor scales dash length and line spacing together, so the pattern keeps its proportions
// when drawn smaller.
void tschraff::schraffierenmitstrichelklein(double fak, const tschraffstrichelung& nstrich)
{
    setstrichelung(nstrich.artst, fak * nstrich.lstrich);
    schraffieren(nstrich.neig, fak * nstrich.abstd, nstrich.dabstd);
    setstrichelung(0, 3.0);
}

// Common walk of the character and symbol rows: linienschar supplies the lines, and each is then
// filled at steps of abstdchar. A null sym selects the character c.
void tschraff::reihenschraffur(const tschraffsymbol* sym, QChar c, double symgroesse, double neig_grad,
                               double abstd_mm, double abstdchar_mm, double dabstd_mm)
{
    if (!(abstd_mm > 0))
        return;
    double mx, my;
    holemassstab(mx, my);
    const double u = mx / my;
    const double abstd = abstd_mm * my / 1000, abstdchar = abstdchar_mm * my / 1000;
    const double dabstd = dabstd_mm * my / 1000, groesse = symgroesse * my / 1000;
    if (!(abstdchar > 0))
        return; // a walk without a step would never end
    const double e = vierteldrehungen(neig_grad) * M_PI / 180;
    double xmin, xmax, ymin, ymax;
    schraffurrahmen(xmin, xmax, ymin, ymax);
    const bool geclippt = kernelclipanlegen();
    linienschar(e, abstd, dabstd, u, xmin, xmax, ymin, ymax, Snapping::Rows,
                [&](double xa, double ya, double xb, double yb) {
                    // Returning false ends linienschar but not this method, so the clip polygon is
                    // still removed after an abort.
                    if (pruefeabbruchrechtsklick())
                        return false;
                    // The line travels to the two methods below through these members, not through
                    // parameters.
                    xclip1 = xa, yclip1 = ya, xclip2 = xb, yclip2 = yb;
                    if (sym)
                        symbolaufstrecke(*sym, groesse, abstdchar);
                    else
                        zeichenaufstrecke(c, abstdchar);
                    return true;
                });
    if (geclippt)
        kernelclipentfernen();
}

void tschraff::charschraffieren(QChar c, double neig_grad, double abstd_mm, double abstdchar_mm,
                                double dabstd_mm)
{
    reihenschraffur(nullptr, c, 0, neig_grad, abstd_mm, abstdchar_mm, dabstd_mm);
}

void tschraff::symbolschraffieren(const tschraffsymbol& sym, double symgroesse, double neig_grad,
                                  double abstd_mm, double abstdchar_mm, double dabstd_mm)
{
    reihenschraffur(&sym, QChar(), symgroesse, neig_grad, abstd_mm, abstdchar_mm, dabstd_mm);
}

// Sets the character at every step along the line in the xclip and yclip members. xclip1 and
// yclip1 are the moving position, so the line's start is lost afterwards.
void tschraff::zeichenaufstrecke(QChar c, double schritt)
{
    const double laenge = std::hypot(xclip2 - xclip1, yclip2 - yclip1);
    if (!(laenge > 0) || !(schritt > 0))
        return;
    const double dx = (xclip2 - xclip1) / laenge * schritt, dy = (yclip2 - yclip1) / laenge * schritt;
    // The far end itself is left out: a length of 8 with step 4 gives places at 0 and 4.
    for (double gegangen = 0; gegangen < laenge; gegangen += schritt) {
        // The test looks at the place of the character, not its extent, so a glyph near the edge
        // can reach over it unless it is clipped.
        if (punktistdrin(xclip1, yclip1, false)) {
            positn(xclip1, yclip1);
            linefd(0.5);
            tcscen(QString(c), false);
        }
        xclip1 += dx;
        yclip1 += dy;
    }
}

// Walks like zeichenaufstrecke but without an inside test: symbols are drawn along the whole line
// across the box, and the clip polygon has to trim them.
void tschraff::symbolaufstrecke(const tschraffsymbol& sym, double symgroesse, double schritt)
{
    const double laenge = std::hypot(xclip2 - xclip1, yclip2 - yclip1);
    if (!(laenge > 0) || !(schritt > 0) || sym.xra == 0)
        return;
    // Brings the symbol's width xra to symgroesse; using the factor for y as well keeps its
    // proportions.
    const double s = symgroesse / sym.xra;
    const double dx = (xclip2 - xclip1) / laenge * schritt, dy = (yclip2 - yclip1) / laenge * schritt;
    for (double gegangen = 0; gegangen < laenge; gegangen += schritt) {
        symbolzeichnen(sym, xclip1, yclip1, s, s, 0, 1);
        xclip1 += dx;
        yclip1 += dy;
    }
}

void tschraff::symbolzeichnen(const tschraffsymbol& sym, double px, double py, double sx, double sy,
                              double sinus, double cosinus)
{
    // Segments count from 1, so an array of 4 entries holds 3 of them. The smallest array limits
    // anzs, which keeps a symbol with too large a count from reading past the end.
    const qint32 n = std::min<qint32>(
        sym.anzs, qint32(std::min({sym.x1.size(), sym.y1.size(), sym.x2.size(), sym.y2.size()})) - 1);
    for (qint32 k = 1; k <= n; ++k) {
        // Scaling comes before turning; the other way round, unequal factors sx and sy would skew
        // the symbol.
        const double ax = sym.x1[k] * sx, ay = sym.y1[k] * sy;
        const double bx = sym.x2[k] * sx, by = sym.y2[k] * sy;
        positn(px + ax * cosinus - ay * sinus, py + ax * sinus + ay * cosinus);
        join(px + bx * cosinus - by * sinus, py + bx * sinus + by * cosinus);
    }
}

// Throws random points into the box and keeps those inside the polygon, until enough marks are
// set, too many misses follow each other or the user aborts.
void tschraff::zufallsschraffur(const tschraffsymbol* sym, QChar c, double symgroesse, double dichte_mm,
                                double rmag)
{
    if (!(dichte_mm > 0))
        return;
    if (sym && sym->xra == 0)
        return;
    double mx, my;
    holemassstab(mx, my);
    const double dichte = dichte_mm * my / 1000;
    const double groesse = symgroesse * my / 1000;
    const double s = sym ? groesse / sym->xra : 0;
    // One mark per square of side dichte, held between 10 and 100000: an area of 400 with dichte 2
    // gives 100. The absolute value makes the direction of the outline irrelevant.
    const double ziel = std::max(10.0, nint(std::min(std::abs(calcflaeche()) / (dichte * dichte), 100000.0)));
    double xmin, xmax, ymin, ymax;
    schraffurrahmen(xmin, xmax, ymin, ymax);
    const bool geclippt = kernelclipanlegen();
    // The same points at every repaint: the sequence starts afresh.
    randomSeed = 0;
    if (!sym)
        ctrmag(rmag);
    double gesetzt = 0;
    int fehlversuche = 0, versuche = 0;
    // Misses count only in a row, since a hit resets them. This ends the loop for polygons that
    // fill next to nothing of their box, where hits may never come.
    while (gesetzt <= ziel && fehlversuche <= 100) {
        if (++versuche % kScatterPollEvery == 0 && pruefeabbruchrechtsklick())
            break;
        // x is drawn before y; swapping the two would change the pattern although the sequence
        // starts alike.
        const double px = xmin + nextRandom() * (xmax - xmin);
        const double py = ymin + nextRandom() * (ymax - ymin);
        if (!punktistdrin(px, py, false)) {
            ++fehlversuche;
            continue;
        }
        if (sym) {
            // Shifted back by half the scaled extent, so that the random point falls in the middle
            // of the symbol's xra by yra box.
            symbolzeichnen(*sym, px - sym->xra * s / 2, py - sym->yra * s / 2, s, s, 0, 1);
        } else {
            positn(px, py);
            linefd(0.5);
            tcscen(QString(c), false);
        }
        ++gesetzt;
        fehlversuche = 0;
    }
    if (geclippt)
        kernelclipentfernen();
}

void tschraff::charzufallsschraffieren(QChar c, double dichte_mm, double rmag)
{
    zufallsschraffur(nullptr, c, 0, dichte_mm, rmag);
}

void tschraff::symbolzufallsschraffieren(const tschraffsymbol& sym, double symgroesse, double dichte_mm)
{
    zufallsschraffur(&sym, QChar(), symgroesse, dichte_mm, 0);
}

// Lays symbols edge to edge on a grid turned by the angle. The grid starts at a corner of the
// turned rectangle around the polygon's box, and cells well outside the box are skipped.
void tschraff::symbolfuellen(const tschraffsymbol& sym, double symgroesse, double neig_grad)
{
    double mx, my;
    holemassstab(mx, my);
    const double gx = symgroesse * mx / 1000, gy = symgroesse * my / 1000;
    if (!(gx > 0.01 && gy > 0.01) || sym.xra == 0 || sym.yra == 0)
        return;
    double a = vierteldrehungen(neig_grad);
    // A grid direction in 0 to 90 is needed for the corner formula below: -30 becomes 60.
    if (a < 0)
        a += 90;
    const double w = a * M_PI / 180;
    const double c = std::cos(w), s = std::sin(w);
    double xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20;
    // Taken directly, without margin or common origin, so the tolerances have to be set here as
    // schraffurrahmen would do.
    tschraff::getrahmen(xmin, ymin, xmax, ymax);
    const double bxmin = xmin, bxmax = xmax, bymin = ymin, bymax = ymax;
    epsx = std::abs(xmax - xmin) * 1e-8;
    epsy = std::abs(ymax - ymin) * 1e-8;
    const bool geclippt = kernelclipanlegen();
    const double bw = xmax - xmin, bh = ymax - ymin;
    // The turned rectangle overhangs the box by bw * s * c above and below and by bh * s * c at
    // the sides. The widened box serves to count the cells.
    ymin -= bw * s * c;
    ymax += bw * s * c;
    xmin -= bh * s * c;
    xmax += bh * s * c;
    double nx = nint(std::abs(xmax - xmin) / gx) + 1, ny = nint(std::abs(ymax - ymin) / gy) + 1;
    if (a > 45)
        std::swap(nx, ny);
    // Corner of the turned rectangle whose two sides pass through the lower corners of the box. At
    // 30 degrees and bw = 100 it lies 25 to the right of bxmin and about 43.3 below bymin.
    const double x0 = bxmin + bw * s * s, y0 = bymin - bw * s * c;
    // More than ten million cells, or a NaN count, draws nothing; the clip polygon is still
    // removed at the end.
    bool abbruch = !(nx * ny <= kMaxLines * 50);
    for (double i = 0; i <= nx && !abbruch; ++i)
        for (double j = 0; j <= ny && !abbruch; ++j) {
            const double px = x0 + i * gx * c - j * gy * s;
            const double py = y0 + j * gy * c + i * gx * s;
            // One symbol size of slack keeps the cells that start outside the box but reach into
            // it.
            if (!punktzwischen(px, bxmin - gx, bxmax + gx, py, bymin - gy, bymax + gy))
                continue;
            symbolzeichnen(sym, px, py, gx / sym.xra, gy / sym.yra, s, c);
            abbruch = pruefeabbruchrechtsklick();
        }
    if (geclippt)
        kernelclipentfernen();
}

// Tiles the box with the picture and lets the clip polygon cut out the shape. mitclippen isn't
// consulted, because whole tiles would otherwise cover the box.
void tschraff::bitmapschraffieren(tbittmap& bittmapp)
{
    tfillpoly liste;
    alsliste(*this, liste);
    if (!clippoly(liste, 2)) {
        platform::beep();
        plotclip();
        return;
    }
    double xmin, xmax, ymin, ymax;
    schraffurrahmen(xmin, xmax, ymin, ymax);
    const double w = bittmapp.getrb(), h = bittmapp.getrh();
    // A negative tile size makes the walk run backwards, so start and end change places.
    if (w < 0)
        std::swap(xmin, xmax);
    if (h < 0)
        std::swap(ymin, ymax);
    // A zero size would never advance and a tiny one would run almost endlessly; in both cases no
    // tile is painted, but the clip is still reset.
    if (w != 0 && h != 0 && std::isfinite(w) && std::isfinite(h) &&
        std::abs((xmax - xmin) / w) * std::abs((ymax - ymin) / h) <= kMaxTiles) {
        auto nichtvorbei = [](double v, double ende, double schritt) {
            return schritt > 0 ? v <= ende : v >= ende;
        };
        const int durchlaeufe = radiermodus ? 2 : 1;
        for (int d = 0; d < durchlaeufe; ++d)
            for (double px = xmin; nichtvorbei(px, xmax, w); px += w)
                for (double py = ymin; nichtvorbei(py, ymax, h); py += h) {
                    bittmapp.putrx(px);
                    bittmapp.putry(py + h);
                    bittmapp.paint(1);
                }
    }
    plotclip();
    rechteckclipping = true;
}

// n is the index into the colour table. The static list is refilled on each call, so calls must
// not overlap.
void tschraff::polygonfuellen(qint32 n)
{
    // One kept list for every fill (the kernel fills one at a time): a new
    // one would clear room for 5000 points at each.
    static tfillpoly liste;
    alsliste(*this, liste);
    fuellepoly(liste, n);
}

// Entry 1 of the colour table is borrowed: the first swap leaves its old colour in the by-value
// parameter, the second puts it back. An early return between them would leave the table changed.
void tschraff::farbfuellen(rcolor_ext farbstift)
{
    tauschefarbe(farbtabelle[1], farbstift);
    polygonfuellen(1);
    tauschefarbe(farbtabelle[1], farbstift);
}

void tschraff::farbfuellendirekt(quint8 nr, quint8 ng, quint8 nb) { farbfuellen(rcolor_ext{nr, ng, nb}); }

// A pen number outside 1 to kPenTableSize fills nothing.
void tschraff::farbfuellenmitstift(qint32 istift)
{
    if (istift < 1 || istift > kPenTableSize)
        return;
    const rstifttype_ext& s = stifttabelle[istift];
    farbfuellen(rcolor_ext{s.r, s.g, s.b});
}

// Uses the colour table as it stands, so entry 1 isn't borrowed here.
void tschraff::farbfuellenmitfarbe(qint32 ifarbe) { polygonfuellen(ifarbe); }

void tschraff::umrahmen()
{
    if (anz <= 0)
        return;
    // The open outline leaves the position at the last point, from which this join closes it.
    tschraff::umrahmen_ohne_1();
    join(x[1], y[1]);
}

// Draws the closed outline shifted by rx and ry in user units; the stored points stay unchanged.
void tschraff::verschieberahmen(double rx, double ry)
{
    if (anz <= 0)
        return;
    positn(x[1] + rx, y[1] + ry);
    for (qint32 i = 2; i <= anz; ++i)
        join(x[i] + rx, y[i] + ry);
    join(x[1] + rx, y[1] + ry);
}

// Leaves out the closing side from the last point back to the first; a single point gives just a
// move.
void tschraff::umrahmen_ohne_1()
{
    if (anz <= 0)
        return;
    positn(x[1], y[1]);
    for (qint32 i = 2; i <= anz; ++i)
        join(x[i], y[i]);
}
