// Hit tests, extents, snapping, zoom and rotation of the drawing objects.
#include "base/globale.h"
#include "cad/bezier.h"
#include "cad/objekt.h"
#include "graphics/bittmap.h"
#include "graphics/ghost.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"

#include <cmath>
#include <limits>

namespace
{

/// Largest tolerance of finden, in hundredths.
constexpr double kMaxToleranz = 600;
/// Number of chords of a circle (1 / kreisteilung).
constexpr int kKreissehnen = 49;

/// Strictly inside the rectangle of two corners in any order.
bool punktimrechteck(double x, double y, double xa, double ya, double xb, double yb)
{
    // The strict comparisons leave points on the border out, so a rectangle without width or
    // height contains no point at all. finden, punktfinden and istdrin inherit this rule.
    return x > std::min(xa, xb) && x < std::max(xa, xb) && y > std::min(ya, yb) && y < std::max(ya, yb);
}

/// The tolerance box around a point.
struct Toleranzbox {
    double xmin, xmax, ymin, ymax;
};

Toleranzbox toleranzbox(double x, double y, double xmb_xma, double ymb_yma)
{
    // A standard magnification of 0 would mean a division by zero; the factor 1 then leaves the
    // plain hundredth in force.
    const double f = vergroesserungstandard != 0 ? vergroesserung / vergroesserungstandard : 1.0;
    const double dx = xmb_xma / 100 * f, dy = ymb_yma / 100 * f;
    return {x - dx, x + dx, y - dy, y + dy};
}

bool runden(double v, qint32& r) { return kernelrunden(v, r); }

/// Whether the segment meets the box, on whole numbers as the kernel clips.
bool streckeinbox(const Toleranzbox& b, double x1, double y1, double x2, double y2)
{
    // A small box would collapse when its limits are rounded: 10.0 and 10.4 both become 10.
    // Multiplied by 300 they become 3000 and 3120 and stay apart. Box and segment must share the
    // factor, or their relative position would change.
    const double f = (b.xmax - b.xmin < 300 || b.ymax - b.ymin < 300) ? 300.0 : 1.0;
    qint32 bx1, bx2, by1, by2, sx1, sx2, sy1, sy2;
    // The chain stops at the first value that does not fit, leaving the later variables unset. The
    // function therefore has to return before any of them is read.
    if (!(runden(f * b.xmin, bx1) && runden(f * b.xmax, bx2) && runden(f * b.ymin, by1) &&
          runden(f * b.ymax, by2) && runden(f * x1, sx1) && runden(f * x2, sx2) && runden(f * y1, sy1) &&
          runden(f * y2, sy2)))
        return false; // an arithmetic failure counts as no hit
    // With baugruberechts set, clipstrecke receives the two horizontal limits in reverse order.
    // liniefindenbei does the same swap for its own box.
    if (baugruberechts)
        std::swap(bx1, bx2);
    return clipstrecke(sx1, sx2, sy1, sy2, bx1, bx2, by1, by2);
}

/// The 11 curve points of a Bezier object at t = 0, 0.1, .., 1.
template <typename F> void bezierelfpunkte(const tbezier_mincad& b, F&& punkt)
{
    // Counting whole tenths gives 11 steps with the last one exactly at t = 1, which adding up 0.1
    // would not guarantee. A parameter for which bezierpunktbeiparameter returns false is left
    // out, so the callback may run fewer than 11 times.
    for (int i = 0; i <= 10; ++i) {
        double x = 0, y = 0;
        if (bezierpunktbeiparameter(b, i / 10.0, x, y))
            punkt(x, y);
    }
}

/// Keeps the kernel's character set, size and direction across a
/// measurement of a text box.
class Textzustand
{
  public:
    // Keep the object in a named local variable. An unnamed temporary would be destroyed at the
    // end of its own statement and put the old state back before the measurement has run.
    Textzustand() : satz_(aktzeichensatz), groesse_(holectrmag()), richtung_(holectrori()) {}
    ~Textzustand()
    {
        choosecharset(satz_);
        ctrmag(groesse_);
        ctrori(richtung_);
    }

  private:
    qint32 satz_;
    double groesse_, richtung_;
};

// The box can only grow, so its start values matter: a caller that wants the pure extent has to
// begin with minima above and maxima below any expected coordinate. Starting with zeros would keep
// the origin inside the result.
void erweitere(double& xsel1, double& ysel1, double& xsel2, double& ysel2, double x, double y)
{
    xsel1 = std::min(xsel1, x);
    xsel2 = std::max(xsel2, x);
    ysel1 = std::min(ysel1, y);
    ysel2 = std::max(ysel2, y);
}

} // namespace

// Common gate of the click and snap tests: a deleted object or one whose layer is not set in
// mybits drops out before its geometry is looked at.
bool tobjekt_mincad::nimmtteil(qint32 mybits) const
{
    if (geloescht || !istebeneinbits(mybits, ebene))
        return false;
    // A value below 1 in auswahlebene means no restriction to one layer. With auswahlebene = 3
    // only objects on layer 3 pass, even if mybits admits others.
    return auswahlebene < 1 || ebene == auswahlebene;
}

// A plain line is hit when it passes through the tolerance box around the click. Rectangle,
// circle, text, bitmap, polygon, table and diagram are hit through their area, and a Bezier object
// through either. The search for a particular side, chord or edge is done by the separate
// ...liniefinden methods.
bool tobjekt_mincad::finden(double xmm1, double ymm1, double mx, double my, double xmb_xma, double ymb_yma,
                            qint32 mybits)
{
    if (!nimmtteil(mybits))
        return false;
    switch (art) {
    case tcollecart::cl_linie_: {
        const tlinie_mincad& l = *linie;
        if (l.tuep == tuep_linie) {
            // The extents are capped at 600 for plain lines only, so at magnification factor 1 the
            // tolerance is at most 6 to each side of the click.
            const Toleranzbox b =
                toleranzbox(xmm1, ymm1, std::min(xmb_xma, kMaxToleranz), std::min(ymb_yma, kMaxToleranz));
            return streckeinbox(b, l.x1, l.y1, l.x2, l.y2);
        }
        // The whole interior counts, filled or not; rechteckliniefinden is the test for the sides
        // alone.
        if (l.tuep == tuep_rechteck || l.tuep == tuep_rechteckgefuellt)
            return punktimrechteck(xmm1, ymm1, l.x1, l.y1, l.x2, l.y2);
        // mx is the divisor of the next step, so without it no circle can be hit.
        if (mx == 0)
            return false;
        // (x1, y1) is the centre and (x2, y2) a point on the rim. Horizontal distances are
        // multiplied by my / mx to compare both directions in the same measure: with mx = 100 and
        // my = 200, a horizontal offset of 3 counts as 6.
        const double q = my / mx;
        return std::hypot(q * (xmm1 - l.x1), ymm1 - l.y1) < std::hypot(q * (l.x2 - l.x1), l.y2 - l.y1);
    }
    case tcollecart::cl_text_: {
        // textrahmen measures with the kernel's text settings, so the guard has to exist before
        // the call. It puts the old settings back when the case is left, after the return value
        // has been computed.
        const Textzustand zustand;
        std::array<double, 8> e{};
        textrahmen(e);
        // The frame is tested as a polygon of four corners rather than as an upright rectangle, so
        // it also works for rotated text.
        tschraff py;
        for (int k = 0; k < 4; ++k)
            py.add(e[size_t(2 * k)], e[size_t(2 * k + 1)]);
        return py.punktistdrin(xmm1, ymm1, false);
    }
    case tcollecart::cl_bitmap_: {
        const tbittmap& b = *bittmapp;
        return punktimrechteck(xmm1, ymm1, b.getx1(), b.gety1(), b.getx2(), b.gety2());
    }
    case tcollecart::cl_poly_:
        return polyg->pyg.punktistdrin(xmm1, ymm1, false);
    case tcollecart::cl_bezier_: {
        // First test: the 11 curve points form a polygon, closed from the last point to the first,
        // and a click inside it counts as a hit.
        tschraff py;
        bezierelfpunkte(*bezier, [&](double x, double y) { py.add(x, y); });
        if (py.punktistdrin(xmm1, ymm1, false))
            return true;
        const Toleranzbox b = toleranzbox(xmm1, ymm1, xmb_xma, ymb_yma);
        const auto& xy = bezier->xy;
        // Second test: the three legs between neighbouring control points. xy holds the four x
        // values at 0 to 3 and the matching y values at 4 to 7, so k = 0 checks the leg from
        // (xy[0], xy[4]) to (xy[1], xy[5]).
        for (size_t k = 0; k < 3; ++k)
            if (streckeinbox(b, xy[k], xy[k + 4], xy[k + 1], xy[k + 5]))
                return true;
        return false;
    }
    case tcollecart::cl_tabelle_: {
        const tucollectabelle& t = *tabelle;
        return punktimrechteck(xmm1, ymm1, t.tabgetxpos(), t.tabgetoben(), t.tabgetxpos() + t.mybreite,
                               t.tabgetypos() - t.tabgettiefe());
    }
    case tcollecart::cl_diagramm_: {
        const tucollecmesswert& d = *diagramm;
        return punktimrechteck(xmm1, ymm1, d.getxpos(), d.getypos(), d.getxpos() + d.breite,
                               d.oben - d.gettiefe());
    }
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return false;
    }
    return false;
}

bool tobjekt_mincad::rechteckliniefinden(qint32& inr, double xmm1, double ymm1, double xmb_xma,
                                         double ymb_yma, qint32 mybits) const
{
    // Set first, so that inr is -1 after every unsuccessful return.
    inr = -1;
    if (!nimmtteil(mybits) || !istrechteck())
        return false;
    const tlinie_mincad& l = *linie;
    const Toleranzbox b = toleranzbox(xmm1, ymm1, xmb_xma, ymb_yma);
    // The first corner is repeated at the end to close the outline. Side 1 runs along y1, side 2
    // along x2, side 3 along y2 and side 4 along x1, the same corner order that formpolygon uses.
    const double ecken[5][2] = {{l.x1, l.y1}, {l.x2, l.y1}, {l.x2, l.y2}, {l.x1, l.y2}, {l.x1, l.y1}};
    // The search ends at the first side that meets the box, so near a shared corner the lower
    // number wins: close to (x2, y1) the result is 1, not 2.
    for (int n = 1; n <= 4; ++n)
        if (streckeinbox(b, ecken[n - 1][0], ecken[n - 1][1], ecken[n][0], ecken[n][1])) {
            inr = n;
            return true;
        }
    return false;
}

bool tobjekt_mincad::kreisliniefinden(qint32& inr, double xmm1, double ymm1, double mx, double my,
                                      double xmb_xma, double ymb_yma, qint32 mybits) const
{
    inr = -1;
    // Both scales are needed as divisors or factors of the horizontal radius, so a zero in either
    // ends the search.
    if (!nimmtteil(mybits) || !istkreis() || mx == 0 || my == 0)
        return false;
    const tlinie_mincad& l = *linie;
    double r = 0;
    kreisradius(l.x2, l.y2, l.x1, l.y1, mx, my, r);
    // r is the vertical radius and f * r the horizontal one. The step s is 2 * pi / 49, about 7.35
    // degrees, so chord 1 spans 0 to 7.35 degrees, starting at the centre's height.
    const double s = 2 * M_PI / kKreissehnen, f = mx / my;
    const Toleranzbox b = toleranzbox(xmm1, ymm1, xmb_xma, ymb_yma);
    // The chord count equals the one in formpolygon, whose points 1 to 50 bound the same chords.
    // Changing one count alone would make a chord number denote different places in the two.
    for (int n = 1; n <= kKreissehnen; ++n) {
        const double a0 = (n - 1) * s, a1 = n * s;
        if (streckeinbox(b, l.x1 + f * r * std::cos(a0), l.y1 + r * std::sin(a0), l.x1 + f * r * std::cos(a1),
                         l.y1 + r * std::sin(a1))) {
            inr = n;
            return true;
        }
    }
    return false;
}

bool tobjekt_mincad::polyliniefinden(qint32& inr, double xmm1, double ymm1, double xmb_xma, double ymb_yma,
                                     qint32 mybits) const
{
    inr = -1;
    if (!nimmtteil(mybits) || !istpolygon())
        return false;
    const tschraff& p = polyg->pyg;
    const qint32 n = p.getanz();
    const Toleranzbox b = toleranzbox(xmm1, ymm1, xmb_xma, ymb_yma);
    for (qint32 k = 1; k <= n; ++k) {
        // Edge k ends at point k, so edge 1 is the closing one: with four points it runs from
        // point 4 to point 1. This differs from rechteckliniefinden, where side 1 starts at corner
        // 1. A polygon without points skips the loop and gives no hit.
        const qint32 vor = k == 1 ? n : k - 1;
        if (streckeinbox(b, p.getxwert(vor), p.getywert(vor), p.getxwert(k), p.getywert(k))) {
            inr = k;
            return true;
        }
    }
    return false;
}

// inr is written only on a hit, otherwise the caller's value survives. Knots of lines, bitmaps and
// polygons count from 1, those of a Bezier object from 0, so a result of 0 is valid and success
// has to be read from the return value.
bool tobjekt_mincad::punktfinden(qint32& inr, double x, double y, double dx, double dy, qint32 mybits) const
{
    if (!nimmtteil(mybits))
        return false;
    // dx and dy are half widths of the catch box. If either is 0, the strict comparison finds
    // nothing, not even a knot lying exactly on the point.
    auto nahe = [&](double px, double py) { return punktimrechteck(px, py, x - dx, y - dy, x + dx, y + dy); };
    if (istlinie()) {
        if (nahe(linie->x1, linie->y1))
            inr = 1;
        else if (nahe(linie->x2, linie->y2))
            inr = 2;
        else
            return false;
        return true;
    }
    if (istbitmap()) {
        const tbittmap& b = *bittmapp;
        if (nahe(b.getrx(), b.getry()))
            inr = 1;
        else if (nahe(b.getrx() + b.getmymx() * b.getrb(), b.getry() - b.getrh()))
            inr = 2;
        else
            return false;
        return true;
    }
    if (istpolygon()) {
        const tschraff& p = polyg->pyg;
        for (qint32 i = 1; i <= p.getanz(); ++i)
            if (nahe(p.getxwert(i), p.getywert(i))) {
                inr = i;
                return true;
            }
        return false;
    }
    if (istbezier()) {
        for (size_t k = 0; k < 4; ++k)
            if (nahe(bezier->xy[k], bezier->xy[k + 4])) {
                inr = qint32(k);
                return true;
            }
    }
    return false;
}

// Takes the numbering that punktfinden returns. For a number outside the object's range, or an
// object type without knots, xsel and ysel keep the values they came in with.
void tobjekt_mincad::getxyknot(qint32 inr, double& xsel, double& ysel) const
{
    if (istlinie()) {
        if (inr == 1) {
            xsel = linie->x1;
            ysel = linie->y1;
        } else if (inr == 2) {
            xsel = linie->x2;
            ysel = linie->y2;
        }
    } else if (istpolygon()) {
        if (inr >= 1 && inr <= polyg->pyg.getanz()) {
            xsel = polyg->pyg.getxwert(inr);
            ysel = polyg->pyg.getywert(inr);
        }
    } else if (istbitmap()) {
        const tbittmap& b = *bittmapp;
        if (inr == 1) {
            xsel = b.getrx();
            ysel = b.getry();
        } else if (inr == 2) {
            xsel = b.getrx() + b.getrb();
            ysel = b.getry() - b.getrh();
        }
    } else if (istbezier()) {
        if (inr >= 0 && inr <= 3) {
            xsel = bezier->xy[size_t(inr)];
            ysel = bezier->xy[size_t(inr) + 4];
        }
    }
}

// abstd is both limit and result, so a caller can pass it from object to object and end up with
// the nearest point of them all. It has to start at the largest distance allowed for snapping.
bool tobjekt_mincad::linienendenfinden(double& xneu, double& yneu, double& abstd, double x, double y,
                                       double mx, double my, qint32 mybits) const
{
    if (!nimmtteil(mybits))
        return false;
    bool gefunden = false;
    auto pruefe = [&](double px, double py) {
        const double d = std::hypot(px - x, py - y);
        // With abstd = 5 and candidates at distances 3 and 4, the first is taken and lowers the
        // limit to 3, so the second fails. At equal distance the earlier candidate stays.
        if (d < abstd) {
            xneu = px;
            yneu = py;
            abstd = d;
            gefunden = true;
        }
    };
    if (istlinie()) {
        pruefe(linie->x1, linie->y1);
        pruefe(linie->x2, linie->y2);
        // Only two opposite corners are stored; the other two are formed by exchanging their y
        // values.
        if (istrechteck()) {
            pruefe(linie->x1, linie->y2);
            pruefe(linie->x2, linie->y1);
        }
    } else if (istpolygon()) {
        for (qint32 i = 1; i <= polyg->pyg.getanz(); ++i)
            pruefe(polyg->pyg.getxwert(i), polyg->pyg.getywert(i));
    } else if (istbezier()) {
        for (size_t k = 0; k < 4; ++k)
            pruefe(bezier->xy[k], bezier->xy[k + 4]);
    } else if (istbitmap() && my != 0) {
        const tbittmap& b = *bittmapp;
        const double w = b.getrb() / my * mx;
        pruefe(b.getrx(), b.getry());
        pruefe(b.getrx() + w, b.getry() - b.getrh());
        pruefe(b.getrx(), b.getry() - b.getrh());
        pruefe(b.getrx() + w, b.getry());
    }
    return gefunden;
}

// Tests an object against a selection rectangle whose corners may come in any order. It checks
// deletion and layer visibility itself, without nimmtteil, so auswahlebene has no influence here.
bool tobjekt_mincad::istdrin(double x1old, double y1old, double x2old, double y2old, qint32 mybits) const
{
    if (geloescht || !istebeneinbits(mybits, ebene))
        return false;
    auto drin = [&](double x, double y) { return punktimrechteck(x, y, x1old, y1old, x2old, y2old); };
    switch (art) {
    case tcollecart::cl_linie_:
        // A circle is judged by its centre alone, so its rim may reach beyond the rectangle.
        if (istkreis())
            return drin(linie->x1, linie->y1);
        return drin(linie->x1, linie->y1) && drin(linie->x2, linie->y2);
    case tcollecart::cl_text_:
        return drin(texte->x1, texte->y1);
    case tcollecart::cl_bitmap_: {
        const tbittmap& b = *bittmapp;
        const double m = b.getmymx() != 0 ? b.getmymx() : 1.0;
        return drin(b.getrx(), b.getry()) && drin(b.getrx() + b.getrb() / m, b.getry() - b.getrh());
    }
    case tcollecart::cl_poly_: {
        const tschraff& p = polyg->pyg;
        for (qint32 i = 1; i <= p.getanz(); ++i)
            if (!drin(p.getxwert(i), p.getywert(i)))
                return false;
        return true;
    }
    case tcollecart::cl_bezier_: {
        bool alle = true;
        // The callback cannot end the loop, so alle collects the result and stays false after the
        // first point outside. The points are taken from the curve, so a control point may lie
        // outside without excluding the object.
        bezierelfpunkte(*bezier, [&](double x, double y) { alle = alle && drin(x, y); });
        return alle;
    }
    case tcollecart::cl_tabelle_: {
        const tucollectabelle& t = *tabelle;
        return drin(t.tabgetxpos(), t.tabgetoben()) &&
               drin(t.tabgetxpos() + t.mybreite, t.tabgetypos() - t.tabgettiefe());
    }
    case tcollecart::cl_diagramm_: {
        const tucollecmesswert& d = *diagramm;
        return drin(d.getxpos(), d.getypos()) && drin(d.getxpos() + d.breite, d.getypos() - d.gettiefe());
    }
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return false;
    }
    return false;
}

// Widens the box passed in and does not reset it, so several objects can be gathered in one box. A
// true result means that the type has an extent, not that the box has changed: a circle whose
// radius cannot be determined also returns true.
bool tobjekt_mincad::getumriss(double& xsel1, double& ysel1, double& xsel2, double& ysel2, double mx,
                               double my)
{
    if (geloescht)
        return false;
    auto punkt = [&](double x, double y) { erweitere(xsel1, ysel1, xsel2, ysel2, x, y); };
    switch (art) {
    case tcollecart::cl_linie_: {
        const tlinie_mincad& l = *linie;
        double r = 0;
        if (istkreis()) {
            if (kreisradius(l.x2, l.y2, l.x1, l.y1, mx, my, r)) {
                punkt(l.x1 - r, l.y1 - r);
                punkt(l.x1 + r, l.y1 + r);
            }
        } else {
            punkt(l.x1, l.y1);
            punkt(l.x2, l.y2);
        }
        return true;
    }
    case tcollecart::cl_text_: {
        const Textzustand zustand;
        std::array<double, 8> e{};
        textrahmen(e);
        for (size_t k = 0; k < 4; ++k)
            punkt(e[2 * k], e[2 * k + 1]);
        return true;
    }
    case tcollecart::cl_bitmap_:
        bittmapp->getrahmen(xsel1, ysel1, xsel2, ysel2);
        return true;
    case tcollecart::cl_poly_:
        polyg->pyg.getrahmen(xsel1, ysel1, xsel2, ysel2);
        return true;
    case tcollecart::cl_bezier_:
        // The box encloses the 11 sampled points; between two samples the curve may bulge slightly
        // beyond it.
        bezierelfpunkte(*bezier, punkt);
        return true;
    case tcollecart::cl_tabelle_: {
        const tucollectabelle& t = *tabelle;
        punkt(t.xleg, t.yleg - t.tabgettiefe());
        punkt(t.xleg + t.mybreite, t.tabgetoben());
        return true;
    }
    case tcollecart::cl_diagramm_: {
        const tucollecmesswert& d = *diagramm;
        punkt(d.links, d.oben);
        punkt(d.links + d.breite, d.oben - d.tiefe);
        return true;
    }
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return false;
    }
    return false;
}

// The order of the arguments is xmin, xmax, ymin, ymax, unlike getumriss, which takes the two
// corners in turn. Like there, the limits are only widened.
void tobjekt_mincad::minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax,
                                     double abshoehe) const
{
    if (geloescht)
        return;
    auto punkt = [&](double x, double y) {
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        // Heights are taken relative to abshoehe: y = 105 with abshoehe = 100 enters the
        // comparison as 5. The polygon case hands abshoehe on for the same purpose.
        ymin = std::min(ymin, y - abshoehe);
        ymax = std::max(ymax, y - abshoehe);
    };
    switch (art) {
    case tcollecart::cl_linie_: {
        const tlinie_mincad& l = *linie;
        if (istkreis()) {
            const double r = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
            punkt(l.x1 - r, l.y1 - r);
            punkt(l.x1 + r, l.y1 + r);
        } else {
            punkt(l.x1, l.y1);
            punkt(l.x2, l.y2);
        }
        return;
    }
    case tcollecart::cl_text_:
        punkt(texte->x1, texte->y1);
        return;
    case tcollecart::cl_bitmap_: {
        const tbittmap& b = *bittmapp;
        punkt(b.getrx(), b.getry());
        punkt(b.getrx() + b.getrb(), b.getry() - b.getrh());
        return;
    }
    case tcollecart::cl_poly_:
        polyg->pyg.minmaxbestimmen(xmin, xmax, ymin, ymax, abshoehe);
        return;
    case tcollecart::cl_bezier_:
        bezierelfpunkte(*bezier, punkt);
        return;
    case tcollecart::cl_tabelle_: {
        const tucollectabelle& t = *tabelle;
        punkt(t.tabgetxpos(), t.tabgetypos());
        punkt(t.tabgetxpos() + t.mybreite, t.tabgetypos() - t.tabgettiefe());
        return;
    }
    case tcollecart::cl_diagramm_: {
        const tucollecmesswert& d = *diagramm;
        punkt(d.getxpos(), d.getypos());
        punkt(d.getxpos() + d.breite, d.getypos() - d.gettiefe());
        return;
    }
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}

void tobjekt_mincad::myzoomx(double zoomx, double zoomfaktor, double xmove)
{
    if (geloescht)
        return;
    // zoomx is the coordinate that stays in place before the shift by xmove is added. With zoomx =
    // 10, zoomfaktor = 2 and xmove = 3, the value 15 becomes 10 + 2 * 5 + 3 = 23.
    auto z = [&](double v) { return zoomx + zoomfaktor * (v - zoomx) + xmove; };
    switch (art) {
    case tcollecart::cl_linie_:
        linie->x1 = z(linie->x1);
        linie->x2 = z(linie->x2);
        return;
    case tcollecart::cl_text_:
        // Only the anchor moves; the size of the characters is changed by myzoomchar.
        texte->x1 = z(texte->x1);
        return;
    case tcollecart::cl_bitmap_:
        bittmapp->putrx(z(bittmapp->getrx()));
        // A width is a length, so it takes the factor but neither the centre nor the shift.
        bittmapp->putrb(bittmapp->getrb() * zoomfaktor);
        return;
    case tcollecart::cl_poly_:
        for (qint32 i = 1; i <= polyg->pyg.getanz(); ++i)
            polyg->pyg.setzexwert(i, z(polyg->pyg.getxwert(i)));
        return;
    case tcollecart::cl_bezier_:
        // The x values of the control points are at 0 to 3; myzoomy handles 4 to 7. Scaling the
        // control points scales the whole curve.
        for (size_t k = 0; k < 4; ++k)
            bezier->xy[k] = z(bezier->xy[k]);
        return;
    case tcollecart::cl_tabelle_:
        tabelle->xleg = z(tabelle->xleg);
        return;
    case tcollecart::cl_diagramm_:
        diagramm->links = z(diagramm->links);
        diagramm->breite *= zoomfaktor;
        return;
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}

void tobjekt_mincad::myzoomy(double zoomy, double zoomfaktor, double ymove)
{
    if (geloescht)
        return;
    auto z = [&](double v) { return zoomy + zoomfaktor * (v - zoomy) + ymove; };
    switch (art) {
    case tcollecart::cl_linie_:
        linie->y1 = z(linie->y1);
        linie->y2 = z(linie->y2);
        return;
    case tcollecart::cl_text_:
        texte->y1 = z(texte->y1);
        return;
    case tcollecart::cl_bitmap_:
        bittmapp->putry(z(bittmapp->getry()));
        bittmapp->putrh(bittmapp->getrh() * zoomfaktor);
        return;
    case tcollecart::cl_poly_:
        for (qint32 i = 1; i <= polyg->pyg.getanz(); ++i)
            polyg->pyg.setzeywert(i, z(polyg->pyg.getywert(i)));
        return;
    case tcollecart::cl_bezier_:
        for (size_t k = 4; k < 8; ++k)
            bezier->xy[k] = z(bezier->xy[k]);
        return;
    case tcollecart::cl_tabelle_:
        tabelle->yleg = z(tabelle->yleg);
        return;
    case tcollecart::cl_diagramm_:
        diagramm->oben = z(diagramm->oben);
        diagramm->tiefe *= zoomfaktor;
        return;
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}

void tobjekt_mincad::myzoomchar(double zoomfaktor, qint32 x_oder_y)
{
    if (!isttext())
        return;
    ttexte_mincad& t = *texte;
    // The sign of the factor expresses mirroring, so only its amount may change the character
    // height.
    t.gross = float(std::abs(zoomfaktor) * t.gross);
    // Mirroring with an odd x_oder_y exchanges alignments 0 and 2, and other alignments stay. The
    // two low bits are cleared before the new value is written.
    if (zoomfaktor < 0 && (x_oder_y % 2) != 0) {
        const qint32 a = gettextausrichtung(t.mytbits1);
        if (a == 0 || a == 2) {
            t.mytbits1 &= ~3;
            settextausrichtung(t.mytbits1, a == 0 ? 2 : 0);
        }
    }
}

// cosn and sinn must belong to the same angle as drehwinkel: the first two move the points, while
// the angle itself is used only to turn the text direction.
void tobjekt_mincad::drehen(double cosn, double sinn, double xm, double ym, double drehwinkel)
{
    if (geloescht)
        return;
    auto dreh = [&](double& x, double& y) {
        // Both offsets are taken before x is overwritten, because the formula for y still needs
        // the old x. With cosn = 0, sinn = 1 and the centre at the origin, (1, 0) becomes (0, 1).
        const double dx = x - xm, dy = y - ym;
        x = xm + cosn * dx - sinn * dy;
        y = ym + sinn * dx + cosn * dy;
    };
    switch (art) {
    case tcollecart::cl_linie_:
        dreh(linie->x1, linie->y1);
        dreh(linie->x2, linie->y2);
        return;
    case tcollecart::cl_text_:
        dreh(texte->x1, texte->y1);
        // The text angle is counted in the opposite sense when baugruberechts is set, hence the
        // change of sign.
        texte->wink = float(baugruberechts ? texte->wink - drehwinkel : texte->wink + drehwinkel);
        return;
    case tcollecart::cl_bitmap_: {
        // Only the reference point travels around the centre; width and height of the bitmap stay
        // as they are.
        double x = bittmapp->getrx(), y = bittmapp->getry();
        dreh(x, y);
        bittmapp->putrx(x);
        bittmapp->putry(y);
        return;
    }
    case tcollecart::cl_poly_:
        for (qint32 i = 1; i <= polyg->pyg.getanz(); ++i) {
            double x = polyg->pyg.getxwert(i), y = polyg->pyg.getywert(i);
            dreh(x, y);
            polyg->pyg.setzexwert(i, x);
            polyg->pyg.setzeywert(i, y);
        }
        return;
    case tcollecart::cl_bezier_:
        for (size_t k = 0; k < 4; ++k)
            dreh(bezier->xy[k], bezier->xy[k + 4]);
        return;
    case tcollecart::cl_tabelle_:
        dreh(tabelle->xleg, tabelle->yleg);
        return;
    case tcollecart::cl_diagramm_:
        dreh(diagramm->links, diagramm->oben);
        return;
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}
