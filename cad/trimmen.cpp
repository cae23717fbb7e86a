// Trim, break and perpendicular: the line hit test of the trim and break
// tools, trimming and breaking lines at another line or at the outline of a
// polygon, rectangle or circle, and the perpendicular dialog.
//
// Object numbers are 1-based list numbers; the undo recorders take 0-based
// indices.
#include "cad/editor.h"

#include "base/geometrie.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/bezier.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogtexte.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"

#include <cmath>
#include <utility>

namespace
{

/// Distance below which an intersection counts as a line's own end.
constexpr double kEndabstand = 0.001;
/// Number of chords of a circle made into a polygon.
constexpr int kKreissehnen = 49;
/// Smallest and largest amount of a perpendicular's angle, degrees.
constexpr double kMinWinkel = 5.0, kMaxWinkel = 185.0;
/// Shortest perpendicular, drawing units.
constexpr double kMinSenkrechte = 0.01;

QString T(const char* s) { return uebersetzedialogtext(QString::fromUtf8(s)); }

// Used on the trimming paths; the breaking paths report the same text through
// keinschnittpunktinfo.
void keinschnittpunkt() { meldungsdialog(Meldungsart::Information, T("Kein Schnittpunkt gefunden !")); }

void keinschnittpunktinfo()
{
    meldungsbox(QStringLiteral("Info"), QStringLiteral("Kein Schnittpunkt gefunden !|"),
                QStringLiteral("OK      |"), 0, 1);
}

/// The outline of a rectangle or circle as a polygon: the rectangle's four
/// corners, the circle's 50 points (the last equal to the first).
tschraff formpolygon(const tlinie_mincad& l, double mx, double my)
{
    tschraff p;
    if (l.tuep == tuep_rechteck || l.tuep == tuep_rechteckgefuellt) {
        // The corner order gives the sides the numbers of rechteckliniefinden: corner n is the
        // start of side n.
        p.add(l.x1, l.y1);
        p.add(l.x2, l.y1);
        p.add(l.x2, l.y2);
        p.add(l.x1, l.y2);
        return p;
    }
    double r = 0;
    kreisradius(l.x2, l.y2, l.x1, l.y1, mx, my, r);
    const double s = 2 * M_PI / kKreissehnen;
    // The loop includes k = 49 to close the circle, so chord n lies between points n and n + 1.
    // The horizontal radius is r * mx / my, which makes my a divisor that must not be 0.
    for (int k = 0; k <= kKreissehnen; ++k)
        p.add(l.x1 + std::cos(k * s) * r * mx / my, l.y1 + std::sin(k * s) * r);
    return p;
}

/// Edge k (1..n) of a polygon: from the point before k (P_n for k = 1) to P_k.
void kante(const tschraff& p, qint32 k, double& xa, double& ya, double& xb, double& yb)
{
    const qint32 vor = k == 1 ? p.getanz() : k - 1;
    xa = p.getxwert(vor);
    ya = p.getywert(vor);
    xb = p.getxwert(k);
    yb = p.getywert(k);
}

/// Inside when any of the four points 0.001 beside (x, y) is inside.
bool innen(tschraff& p, double x, double y)
{
    // A point lying on an edge, such as an end just trimmed onto it, would otherwise depend on
    // rounding. For a square from 0 to 10, the point (10, 5) counts as inside because its
    // neighbours at x = 9.999 are.
    const double d = kEndabstand;
    return p.punktistdrin(x + d, y + d, false) || p.punktistdrin(x - d, y + d, false) ||
           p.punktistdrin(x + d, y - d, false) || p.punktistdrin(x - d, y - d, false);
}

bool nahe(double xa, double ya, double xb, double yb) { return std::hypot(xa - xb, ya - yb) < kEndabstand; }

/// Where the line crosses edge k of the polygon, at least 0.001 from both
/// of the line's ends.
bool kantenschnitt(const tschraff& p, qint32 k, const tlinie_mincad& l, double& sx, double& sy)
{
    double xa = 0, ya = 0, xb = 0, yb = 0;
    kante(p, k, xa, ya, xb, yb);
    // Leaving out crossings at the line's own ends keeps a line that already stops at this edge
    // from being trimmed or broken there again. allepolygontrimmen depends on this, since it goes
    // on testing edges after moving an end.
    return streckenschnittpunkt(sx, sy, l.x1, l.y1, l.x2, l.y2, xa, ya, xb, yb) &&
           !nahe(sx, sy, l.x1, l.y1) && !nahe(sx, sy, l.x2, l.y2);
}

} // namespace

// The line hit test -----------------------------------------------------------------

bool tmincad::liniefinden(int x, int y, bool erweitert)
{
    return liniefindenbei(pixelzurealx(x), pixelzurealy(y), erweitert);
}

// Looks first for a plain line near the point and, if erweitert is set, then for a rectangle or
// circle around it. The result is left in aktlinie as a 1-based number, with 0 for none, and
// linieanfendx and linieanfendy tell which end is closer.
bool tmincad::liniefindenbei(double px, double py, bool erweitert)
{
    const double f = vergroesserungstandard != 0 ? vergroesserung / vergroesserungstandard : 1.0;
    const double hx = (xmb - xma) / 100 * f, hy = (ymb - yma) / 100 * f;
    // Same idea as in streckeinbox: unless the box is at least 300 wide and high, everything is
    // enlarged 300 times before rounding, so that a small box keeps its width.
    const double s = (2 * hx >= 300 && 2 * hy >= 300) ? 1.0 : 300.0;
    auto ganz = [s](double v, qint32& r) { return kernelrunden(v * s, r); };
    aktlinie = 0;
    qint32 bx1 = 0, bx2 = 0, by1 = 0, by2 = 0;
    const bool box = ganz(px - hx, bx1) && ganz(px + hx, bx2) && ganz(py - hy, by1) && ganz(py + hy, by2);
    if (box && mybaugrube_rechts)
        std::swap(bx1, bx2);
    // Running backwards gives the object added last precedence where several lie under the point.
    // If the box itself could not be rounded, this pass is skipped, but the area pass below still
    // runs.
    for (qint32 i = CObjektliste.count() - 1; box && i >= 0; --i) {
        const tobjekt_mincad& o = *CObjektliste.get(i);
        if (!o.istrichtigelinie() || !istebeneinbits(mincad_ebenen_darstellen_bits, o.ebene))
            continue;
        const tlinie_mincad& l = *o.linie;
        // A line whose coordinates cannot be rounded is passed over without ending the search for
        // the others.
        qint32 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!(ganz(l.x1, x1) && ganz(l.y1, y1) && ganz(l.x2, x2) && ganz(l.y2, y2)))
            continue;
        if (clipstrecke(x1, x2, y1, y2, bx1, bx2, by1, by2)) {
            aktlinie = i + 1;
            // Both flags are true when the click is nearer to the start (x1, y1) than to the end;
            // for a plain line they are always equal.
            linieanfendx = linieanfendy = std::hypot(px - l.x1, py - l.y1) < std::hypot(px - l.x2, py - l.y2);
            return true;
        }
    }
    if (!erweitert)
        return false;
    for (qint32 i = CObjektliste.count() - 1; i >= 0; --i) {
        const tobjekt_mincad& o = *CObjektliste.get(i);
        if (!o.istrechteck() && !o.istkreis())
            continue;
        const tlinie_mincad& l = *o.linie;
        bool getroffen = false;
        if (o.istrechteck()) {
            getroffen = px > std::min(l.x1, l.x2) && px < std::max(l.x1, l.x2) && py > std::min(l.y1, l.y2) &&
                        py < std::max(l.y1, l.y2);
        } else if (mx_mx != 0) {
            // Same comparison as in finden: horizontal distances are brought to the vertical scale
            // before the click's distance is compared with the radius.
            const double q = my_my / mx_mx;
            getroffen = std::hypot(q * (px - l.x1), py - l.y1) < std::hypot(q * (l.x2 - l.x1), l.y2 - l.y1);
        }
        if (getroffen) {
            aktlinie = i + 1;
            // For rectangles and circles the flags are set separately for each axis: a click near
            // x1 but also near y2 gives linieanfendx = true and linieanfendy = false.
            linieanfendx = std::abs(l.x2 - px) > std::abs(l.x1 - px);
            linieanfendy = std::abs(l.y2 - py) > std::abs(l.y1 - py);
            if (o.istgefuelltesobjekt())
                bildneuzeichnen = true;
            return true;
        }
    }
    return false;
}

// The click of the trim and break tools ----------------------------------------------

void tmincad::trimmenknackenklick(int x, int y, qint32 gefunden, bool& behalten)
{
    trimmenknackenbei(pixelzurealx(x), pixelzurealy(y), gefunden, behalten);
}

// KNobjektnr is the object selected earlier, and the click names its partner. A line, rectangle or
// circle found by liniefindenbei goes through linientrimmen or linienknacken; otherwise polygons
// and rectangles are tried through finden. behalten tells the caller whether the selection has to
// stay.
void tmincad::trimmenknackenbei(double px, double py, qint32 gefunden, bool& behalten)
{
    behalten = false;
    // Only the value 2 stands for breaking; any other value trims.
    const bool trimmen = binintrimmenknacken != 2;
    if (KNobjektnr < 1 || KNobjektnr > CObjektliste.count())
        return;
    // When trimming, a click on an object that is not a plain line ends here with the selection
    // kept and nothing changed.
    if (trimmen && gefunden >= 1 && gefunden <= CObjektliste.count() &&
        !CObjektliste.get(gefunden - 1)->istrichtigelinie()) {
        behalten = true;
        return;
    }
    const bool linie = liniefindenbei(px, py, false) || liniefindenbei(px, py, true);
    if (linie) {
        // A second click on the selected object itself changes nothing and falls through to the
        // deselection at the end.
        if (aktlinie != KNobjektnr) {
            if (trimmen)
                linientrimmen(aktlinie, KNobjektnr, behalten);
            else
                linienknacken(aktlinie, KNobjektnr);
            neuzeichnen();
        }
    } else {
        for (qint32 i = CObjektliste.count() - 1; i >= 0; --i) {
            tobjekt_mincad& o = *CObjektliste.get(i);
            // The selected object is skipped, because it cannot be its own cutting partner. The
            // remaining test is finden, so layer visibility and auswahlebene apply.
            if (i + 1 == KNobjektnr || !(o.istpolygon() || o.istrechteck()) ||
                !o.finden(px, py, mx_mx, my_my, xmb - xma, ymb - yma, mincad_ebenen_darstellen_bits))
                continue;
            const bool polygon = o.istpolygon();
            tschraff p = polygon ? o.polyg->pyg : formpolygon(*o.linie, mx_mx, my_my);
            if (trimmen)
                polygontrimmen(p, KNobjektnr,
                               polygon ? QStringLiteral("Polygon") : QStringLiteral("Rechteck"),
                               polygon ? QStringLiteral("auf Polygon") : QStringLiteral("auf Rechteck"));
            else
                polygonknacken(p, KNobjektnr);
            neuzeichnen();
            // The topmost figure under the click decides, even if trimming on it was cancelled or
            // found no crossing.
            break;
        }
    }
    if (!behalten)
        auswahlaufheben();
}

// Trimming ---------------------------------------------------------------------------

bool tmincad::linientrimmen(qint32 nr, qint32 gewaehlt, bool& behalten)
{
    // nr is the object clicked last and gewaehlt the one selected before. Depending on their types
    // the work goes to the polygon routines or is done here for two plain lines.
    behalten = false;
    const qint32 n = CObjektliste.count();
    if (nr < 1 || nr > n || gewaehlt < 1 || gewaehlt > n)
        return false;
    // A selected rectangle or circle serves as the cutting outline, so the roles are exchanged:
    // from here on nr is the figure and gewaehlt the line to be shortened. The figure stays
    // selected, so further lines can be trimmed on it.
    if (CObjektliste.get(gewaehlt - 1)->istrechteck() || CObjektliste.get(gewaehlt - 1)->istkreis()) {
        std::swap(nr, gewaehlt);
        behalten = true;
    }
    if (CObjektliste.get(gewaehlt - 1)->istpolygon()) {
        linieanpolygontrimmen(gewaehlt, nr, QStringLiteral("Polygon"), QStringLiteral("auf Polygon"));
        behalten = true;
        objektesave = false;
        return true;
    }
    tobjekt_mincad& a = *CObjektliste.get(nr - 1);
    tobjekt_mincad& b = *CObjektliste.get(gewaehlt - 1);
    if (a.istrechteck() || a.istkreis()) {
        tschraff p = formpolygon(*a.linie, mx_mx, my_my);
        const bool rechteck = a.istrechteck();
        return polygontrimmen(p, gewaehlt, rechteck ? QStringLiteral("Rechteck") : QStringLiteral("Kreis"),
                              rechteck ? QStringLiteral("auf Rechteck") : QStringLiteral("auf Kreis"));
    }
    if (!a.istrichtigelinie() || !b.istrichtigelinie())
        return false;
    const tlinie_mincad& la = *a.linie;
    const tlinie_mincad& lb = *b.linie;
    double sx = 0, sy = 0;
    // Nearly parallel lines can give a result that is infinite or not a number. Such a point must
    // not reach the coordinates, so it counts as no intersection.
    if (!geradenschnittpunkt(sx, sy, la.x1, la.y1, la.x2, la.y2, lb.x1, lb.y1, lb.x2, lb.y2) ||
        !std::isfinite(sx) || !std::isfinite(sy)) {
        keinschnittpunkt();
        return false;
    }
    if (!knackendialog(false, a, b))
        return false;
    // The end nearer to the meeting point moves onto it.
    auto trimme = [&](qint32 nummer) {
        tlinie_mincad& l = *CObjektliste.get(nummer - 1)->linie;
        // For a line from (0, 0) to (10, 0) and a meeting point at (12, 0), the end is closer (2
        // against 12) and the line grows to 12. At (3, 0) the start moves and the piece from 3 to
        // 10 remains.
        const bool ende = std::hypot(sx - l.x2, sy - l.y2) < std::hypot(sx - l.x1, sy - l.y1);
        punktverschieben(nummer, ende, sx, sy);
    };
    // Value 1 changes the selected line, 2 the one clicked last, and 3 both.
    if (bwaswieknacken == 2 || bwaswieknacken == 3)
        trimme(nr);
    if (bwaswieknacken == 1 || bwaswieknacken == 3)
        trimme(gewaehlt);
    objektesave = false;
    return true;
}

void tmincad::punktverschieben(qint32 nr, bool ende, double x, double y)
{
    tlinie_mincad& l = *CObjektliste.get(nr - 1)->linie;
    // The old coordinates have to be recorded before they are overwritten, or undo would restore
    // the new position. Knot 1 is the start and 2 the end, as in getxyknot; the recorder takes the
    // index nr - 1.
    CUndoliste.addknotmove(ende ? 2 : 1, nr - 1, ende ? l.x2 : l.x1, ende ? l.y2 : l.y1, CObjektliste,
                           CRedoliste);
    (ende ? l.x2 : l.x1) = x;
    (ende ? l.y2 : l.y1) = y;
}

qint32 tmincad::trimmendialog(const QString& aufname)
{
    // With the dialog switched off, the answer is "trim this line", and the last choice in
    // btrimmeninnenaussen stays in force.
    if (beitrimmendialogzeigen == 6)
        return 1;
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Bestätigen"));
    d.add(0, 0, T("Linie trimmen") + u' ' + uebersetzedialogtext(aufname), 1, 1);
    // The dialog's switches use 5 for on and 6 for off. btrimmeninnenaussen follows the same
    // pattern: 5 removes the outer part of the line and 6 the inner part.
    const int aussen = d.add(0, 56, QStringLiteral("außen "), btrimmeninnenaussen == 5 ? 5 : 6);
    const int innen = d.add(150, 56, QStringLiteral("innen "), btrimmeninnenaussen == 5 ? 6 : 5);
    d.nureiner(1, 1, aussen, innen);
    d.addumrahmung(0, 56, 40, 56, QStringLiteral("Wie trimmen ?"));
    const int zeigen =
        d.add(0, 104, QStringLiteral("Dialogbox weiter zeigen"), beitrimmendialogzeigen == 6 ? 6 : 5);
    d.add(0, 140, QStringLiteral("&OK        "), 8);
    const int alle = d.add(150, 140, QStringLiteral("&Alle      "), 9);
    const int abbruch = d.add(300, 140, QStringLiteral("&Abbruch   "), 7);
    const int r = d.doit();
    // Cancelling returns before the settings are stored, so the previous choices survive.
    // Otherwise the result is 1 for this line and 2 for all lines.
    if (r <= 0 || r == abbruch)
        return 0;
    btrimmeninnenaussen = d.getbool(aussen) ? 5 : 6;
    beitrimmendialogzeigen = d.getbool56(zeigen);
    return r == alle ? 2 : 1;
}

bool tmincad::linieanpolygontrimmen(qint32 polygon, qint32 linie, const QString& name, const QString& aufname)
{
    if (polygon < 1 || polygon > CObjektliste.count() || !CObjektliste.get(polygon - 1)->istpolygon())
        return false;
    tschraff p = CObjektliste.get(polygon - 1)->polyg->pyg;
    return polygontrimmen(p, linie, name, aufname);
}

bool tmincad::polygontrimmen(tschraff& p, qint32 linie, const QString& name, const QString& aufname)
{
    // Object numbers come from the caller, so range and type are checked before the line is used;
    // a failure is reported like a missing crossing.
    if (linie < 1 || linie > CObjektliste.count() || !CObjektliste.get(linie - 1)->istrichtigelinie()) {
        keinschnittpunkt();
        return false;
    }
    const tlinie_mincad& l = *CObjektliste.get(linie - 1)->linie;
    // Edges are tried in the order of their numbers, and the first one crossed settles the matter:
    // the dialog appears at most once and each branch below leaves the method.
    for (qint32 k = 1; k <= p.getanz(); ++k) {
        double sx = 0, sy = 0;
        if (!kantenschnitt(p, k, l, sx, sy))
            continue;
        const bool anfanginnen = innen(p, l.x1, l.y1), endeinnen = innen(p, l.x2, l.y2);
        switch (trimmendialog(aufname)) {
        case 0:
            return false;
        case 2:
            // The answer "all" passes the work on to every plain line in the list, including this
            // one. The false result says only that no single trim took place here.
            allepolygontrimmen(p, name);
            neuzeichnen();
            return false;
        default:
            // Square from 0 to 10, line from (5, 5) to (15, 5), crossing at (10, 5). In mode 5 the
            // start is inside, so the end moves to 10 and the outer piece goes. In mode 6 the end
            // is not inside, so the start moves and the inner piece goes.
            punktverschieben(linie, btrimmeninnenaussen == 5 ? anfanginnen : endeinnen, sx, sy);
            objektesave = false;
            return true;
        }
    }
    keinschnittpunkt();
    return false;
}

bool tmincad::allelinientrimmen(qint32 polygon, const QString& name)
{
    if (polygon < 1 || polygon > CObjektliste.count() || !CObjektliste.get(polygon - 1)->istpolygon())
        return false;
    // There is no question about inside or outside on this path; allepolygontrimmen works with the
    // value btrimmeninnenaussen already has.
    tschraff p = CObjektliste.get(polygon - 1)->polyg->pyg;
    return allepolygontrimmen(p, name);
}

bool tmincad::allepolygontrimmen(tschraff& p, const QString& name)
{
    // Reset to "no" on every run, so an earlier consent to delete is not carried over.
    alleimtrimfensterloeschen = 6;
    // Lines lying completely inside are only up for deletion when the inner part is to be removed.
    // Cancelling here leaves before any line has been touched.
    if (btrimmeninnenaussen == 6) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Bestätigen"));
        const int loeschen =
            d.add(0, 0, T("Lösche auch ALLE Linien im") + u' ' + uebersetzedialogtext(name), 6, 1);
        d.add(0, 36, QStringLiteral("&OK        "), 8);
        const int abbruch = d.add(150, 36, QStringLiteral("&Abbruch   "), 7);
        const int r = d.doit();
        if (r <= 0 || r == abbruch)
            return false;
        alleimtrimfensterloeschen = d.getbool56(loeschen);
    }
    qint32 geloescht = 0, getrimmt = 0;
    if (alleimtrimfensterloeschen == 5)
        for (qint32 i = 0; i < CObjektliste.count(); ++i) {
            const tobjekt_mincad& o = *CObjektliste.get(i);
            // Both ends must be inside; a line with one end outside is left for the trimming loop.
            if (!o.istrichtigelinie() || !p.punktistdrin(o.linie->x1, o.linie->y1, false) ||
                !p.punktistdrin(o.linie->x2, o.linie->y2, false))
                continue;
            // The first argument is false for the first deleted line and true for each further
            // one.
            CUndoliste.addgeloescht(geloescht > 0, i, CObjektliste, CRedoliste);
            ++geloescht;
        }
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        if (!CObjektliste.get(i)->istrichtigelinie())
            continue;
        const tlinie_mincad& l = *CObjektliste.get(i)->linie;
        // All edges are tried, because a line may cross the outline more than once. l refers to
        // the stored line, so after a trim the following edges are tested against the shortened
        // line.
        for (qint32 k = 1; k <= p.getanz(); ++k) {
            double sx = 0, sy = 0;
            if (!kantenschnitt(p, k, l, sx, sy))
                continue;
            // Determined anew for each crossing, since an earlier trim may have moved one of the
            // ends.
            const bool anfanginnen = innen(p, l.x1, l.y1), endeinnen = innen(p, l.x2, l.y2);
            // When the inner part is to go and neither end is inside, moving an end would cut away
            // an outer piece, so the line is left alone.
            if (!anfanginnen && !endeinnen && btrimmeninnenaussen != 5)
                continue;
            punktverschieben(i + 1, btrimmeninnenaussen == 5 ? anfanginnen : endeinnen, sx, sy);
            ++getrimmt;
            objektesave = false;
        }
    }
    if (geloescht > 0)
        objektesave = false;
    QString text;
    if (alleimtrimfensterloeschen == 5)
        text = QString::number(geloescht) + u' ' + T("Linien gelöscht") + u'\r';
    text += QString::number(getrimmt) + u' ' + T("Linien getrimmt");
    meldungsdialog(Meldungsart::Information, text);
    return true;
}

// Breaking ---------------------------------------------------------------------------

bool tmincad::knackendialog(bool knacken, const tobjekt_mincad& linie2, const tobjekt_mincad& linie1)
{
    // With the dialog switched off, the last value of bwaswieknacken applies without a question.
    if (beitrimmendialogzeigen == 6)
        return true;
    const tlinie_mincad& a = *linie2.linie;
    const tlinie_mincad& b = *linie1.linie;
    // The angle is the amount of the difference of the two directions: 90 and 30 degrees give 60.
    // It is only displayed and has no effect on the cut.
    const double alpha = std::abs(richtung(a.x2 - a.x1, a.y2 - a.y1) - richtung(b.x2 - b.x1, b.y2 - b.y1));
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, knacken ? QStringLiteral("Linie knacken") : QStringLiteral("Linie trimmen"));
    d.add(0, 28,
          T("Winkel zwischen beiden Linien") + QStringLiteral(" = ") + realzutext(1, anzwinkstellen, alpha) +
              QStringLiteral(" °"),
          1, 1);
    const int l1 = d.add(0, 84, QStringLiteral("Linie 1 "), bwaswieknacken == 1 ? 5 : 6);
    const int l2 = d.add(100, 84, QStringLiteral("Linie 2 "), bwaswieknacken == 2 ? 5 : 6);
    // Any stored value other than 1 or 2 preselects both lines, so one of the three switches is on
    // from the start.
    const int beide =
        d.add(200, 84, QStringLiteral("beide Linien "), bwaswieknacken == 1 || bwaswieknacken == 2 ? 6 : 5);
    d.nureiner(1, 1, l1, beide);
    d.addumrahmung(0, 84, 44, 84,
                   knacken ? QStringLiteral("Wie knacken ?") : QStringLiteral("Wie trimmen ?"));
    const int zeigen =
        d.add(0, 132, QStringLiteral("Dialogbox weiter zeigen"), beitrimmendialogzeigen == 6 ? 6 : 5);
    d.add(0, 168, QStringLiteral("&OK        "), 8);
    const int abbruch = d.add(150, 168, QStringLiteral("&Abbruch   "), 7);
    const int r = d.doit();
    if (r <= 0 || r == abbruch)
        return false;
    // Read only after confirmation, so a cancelled dialog keeps the earlier choice. The value 3
    // results when neither of the first two switches is on.
    bwaswieknacken = d.getbool(l1) ? 1 : (d.getbool(l2) ? 2 : 3);
    beitrimmendialogzeigen = d.getbool56(zeigen);
    return true;
}

bool tmincad::linieknackenbei(qint32 nr, double sx, double sy)
{
    // A copy rather than a reference: it supplies the new piece and still holds the old start for
    // the undo entry.
    const tlinie_mincad alt = *CObjektliste.get(nr - 1)->linie;
    // A line that only touches the point with one of its ends has nothing
    // to split: breaking it would leave a line of no length.
    if (nahe(sx, sy, alt.x1, alt.y1) || nahe(sx, sy, alt.x2, alt.y2))
        return false;
    // The new object takes over all attributes and becomes the first piece, while the old one
    // keeps the second. Breaking (0, 0) to (10, 0) at x = 4 appends a line from 0 to 4 and leaves
    // the old number with 4 to 10.
    tlinie_mincad neu = alt;
    neu.x2 = sx;
    neu.y2 = sy;
    // Adding comes first: if it fails, the old line is still whole and no undo entry exists.
    if (!addLinie(neu))
        return false;
    const qint32 index = CObjektliste.count() - 1;
    // Two entries belong to one break, the moved start of the old line and the appended object.
    // The first is written before l.x1 and l.y1 change.
    CUndoliste.addknotmove(1, nr - 1, alt.x1, alt.y1, CObjektliste, CRedoliste);
    CUndoliste.addneuesobjekt(false, index, CObjektliste, CRedoliste);
    // The line is fetched again from the list, since an object has been appended in the meantime.
    tlinie_mincad& l = *CObjektliste.get(nr - 1)->linie;
    l.x1 = sx;
    l.y1 = sy;
    return true;
}

bool tmincad::linienknacken(qint32 nr, qint32 gewaehlt)
{
    const qint32 n = CObjektliste.count();
    if (nr < 1 || nr > n || gewaehlt < 1 || gewaehlt > n)
        return false;
    tobjekt_mincad& a = *CObjektliste.get(nr - 1);
    // A clicked rectangle or circle becomes the cutting outline, and only the selected line is
    // broken.
    if (a.istrechteck() || a.istkreis()) {
        tschraff p = formpolygon(*a.linie, mx_mx, my_my);
        return polygonknacken(p, gewaehlt);
    }
    tobjekt_mincad& b = *CObjektliste.get(gewaehlt - 1);
    if (!a.istrichtigelinie() || !b.istrichtigelinie()) {
        keinschnittpunktinfo();
        return false;
    }
    double sx = 0, sy = 0;
    // The crossing must lie on both lines, because a point beyond an end has nothing to split.
    if (!streckenschnittpunkt(sx, sy, a.linie->x1, a.linie->y1, a.linie->x2, a.linie->y2, b.linie->x1,
                              b.linie->y1, b.linie->x2, b.linie->y2)) {
        keinschnittpunktinfo();
        return false;
    }
    if (!knackendialog(true, a, b))
        return false;
    // Each break appends its new piece at the end of the list, so the number of the second line is
    // still right after the first break. A line that merely ends at the point stays whole, as
    // linieknackenbei refuses it.
    if (bwaswieknacken == 2 || bwaswieknacken == 3)
        linieknackenbei(nr, sx, sy);
    if (bwaswieknacken == 1 || bwaswieknacken == 3)
        linieknackenbei(gewaehlt, sx, sy);
    objektesave = false;
    return true;
}

bool tmincad::linieanpolygonknacken(qint32 polygon, qint32 linie)
{
    if (polygon < 1 || polygon > CObjektliste.count() || !CObjektliste.get(polygon - 1)->istpolygon()) {
        keinschnittpunktinfo();
        return false;
    }
    tschraff p = CObjektliste.get(polygon - 1)->polyg->pyg;
    return polygonknacken(p, linie);
}

bool tmincad::polygonknacken(tschraff& p, qint32 linie)
{
    if (linie >= 1 && linie <= CObjektliste.count() && CObjektliste.get(linie - 1)->istrichtigelinie()) {
        const tlinie_mincad& l = *CObjektliste.get(linie - 1)->linie;
        // The line is broken at the first crossed edge only, in the order of edge numbers; further
        // crossings need another call.
        for (qint32 k = 1; k <= p.getanz(); ++k) {
            double sx = 0, sy = 0;
            if (!kantenschnitt(p, k, l, sx, sy))
                continue;
            // Only the first button, "ja", continues; any other answer leaves the line unchanged.
            if (meldungsbox(QStringLiteral("Bestätigen"), T("Linie knacken") + QStringLiteral(" ?|"),
                            QStringLiteral("ja      |nein    |"), 0, 1) != 1)
                return false;
            linieknackenbei(linie, sx, sy);
            objektesave = false;
            return true;
        }
    }
    keinschnittpunktinfo();
    return false;
}

// The perpendicular ------------------------------------------------------------------

double tmincad::richtung(double dx, double dy) { return std::atan2(dy, dx) * 180.0 / M_PI; }

// The two angles are added in degrees, so a direction relative to a line can be passed together
// with that line's own direction. Length 2 with 90 and 0 degrees from (0, 0) gives (0, 2).
void tmincad::polarpunkt(double& x, double& y, double laenge, double winkel1, double winkel2, double x0,
                         double y0)
{
    const double w = (winkel1 + winkel2) * M_PI / 180.0;
    x = x0 + laenge * std::cos(w);
    y = y0 + laenge * std::sin(w);
}

// Picks the base segment from the object, asks for length, angle and position, and then either
// appends the new line or hands over to drawing with the mouse. seite matters for rectangles,
// circles and polygons; a plain line ignores it.
bool tmincad::senkrechteerzeugen(qint32 nr, qint32 seite)
{
    if (nr < 1 || nr > CObjektliste.count())
        return false;
    tobjekt_mincad& o = *CObjektliste.get(nr - 1);
    const bool kreis = o.istkreis();
    if (o.istrechteck() || kreis) {
        tschraff p = formpolygon(*o.linie, mx_mx, my_my);
        // A rectangle's side n runs from corner n to corner n + 1, a
        // circle's chord n from point n to point n + 1.
        if (seite < 1 || seite >= p.getanz() + (kreis ? 0 : 1))
            return false;
        // A rectangle has four points, so side 4 runs back to corner 1. For a circle seite ends at
        // 49, so bis is at most 50 and the wrap does not occur.
        const qint32 bis = seite == p.getanz() ? 1 : seite + 1;
        hilfsenkx1 = p.getxwert(seite);
        hilfsenky1 = p.getywert(seite);
        hilfsenkx2 = p.getxwert(bis);
        hilfsenky2 = p.getywert(bis);
    } else if (o.istpolygon()) {
        const tschraff& p = o.polyg->pyg;
        if (seite < 1 || seite > p.getanz())
            return false;
        // Polygon edges are numbered by their end point: edge 1 runs from the last point to the
        // first, unlike the sides of a rectangle above.
        kante(p, seite, hilfsenkx1, hilfsenky1, hilfsenkx2, hilfsenky2);
    } else if (o.istrichtigelinie()) {
        hilfsenkx1 = o.linie->x1;
        hilfsenky1 = o.linie->y1;
        hilfsenkx2 = o.linie->x2;
        hilfsenky2 = o.linie->y2;
    } else {
        return false;
    }
    const double dx = hilfsenkx2 - hilfsenkx1, dy = hilfsenky2 - hilfsenky1;
    // The entered angle is added to this direction later, so 90 degrees is perpendicular to the
    // base whatever its own slope.
    const double beta = richtung(dx, dy);
    const QString einheit = getkoordtext();
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, u'"' + T("Senkrechte") + QStringLiteral("\" ") + T("erzeugen"), 1);
    int y = 0;
    // With different scales an angle looks different on the sheet, so a notice is shown; y = 56
    // moves the rest of the dialog down to make room.
    if (std::abs(mx_mx - my_my) > 1e-5) {
        d.add(0, 0, QStringLiteral("Maßstäbe in x und y sind unterschiedlich"), 1);
        d.addumrahmung(0, 0, 50, 0, QStringLiteral("Hinweis"));
        y = 56;
    }
    auto koord = [this](double v) { return realzutext(1, anzkoordstellen, v); };
    d.add(0, y, T("Länge") + u' ' + einheit + QStringLiteral(" = ") + koord(std::hypot(dx, dy)), 1, 1);
    d.add(0, y + 20, T("Winkel") + QStringLiteral(" [°] = ") + realzutext(1, anzwinkstellen, beta), 1, 1);
    d.add(0, y + 40,
          QStringLiteral("xa / ya ") + einheit + QStringLiteral(" = ") + koord(hilfsenkx1) +
              QStringLiteral(" / ") + koord(hilfsenky1),
          1, 1);
    d.add(0, y + 60,
          QStringLiteral("xb / yb ") + einheit + QStringLiteral(" = ") + koord(hilfsenkx2) +
              QStringLiteral(" / ") + koord(hilfsenky2),
          1, 1);
    d.addumrahmung(0, y, 50, y + 60, QStringLiteral("Aktuelle Linie"));
    d.add(0, y + 116, T("Länge") + u' ' + einheit + QStringLiteral(" = "), 1, 1);
    const int laenge = d.add(150, y + 116, realzutext(8, anzkoordstellen + 1, laengesenkrechte), 3);
    d.add(0, y + 144, T("Winkel") + QStringLiteral(" [°] = "), 1, 1);
    const int winkel = d.add(150, y + 144, realzutext(8, anzwinkstellen + 1, winkelsenkrechte), 3);
    d.addumrahmung(0, y + 116, 50, y + 144, u'"' + T("Senkrechte") + u'"', 1);
    qint32 wo = std::clamp(wosenkrechteansetzen, 1, 4);
    // On a chord only the middle or the mouse is offered, so other stored positions become 2. The
    // matching switches are disabled further down.
    if (kreis && wo != 4)
        wo = 2;
    const int anfang = d.add(0, y + 200, QStringLiteral("Anfang "), wo == 1 ? 5 : 6);
    d.add(100, y + 200, QStringLiteral("Mitte "), wo == 2 ? 5 : 6);
    const int ende = d.add(200, y + 200, QStringLiteral("Ende "), wo == 3 ? 5 : 6);
    const int maus = d.add(300, y + 200, QStringLiteral("mit Maus "), wo == 4 ? 5 : 6);
    d.nureiner(1, 1, anfang, maus);
    d.addumrahmung(0, y + 200, 50, y + 200, QStringLiteral("Wo positionieren"));
    if (kreis) {
        d.setzeaktiv(anfang, false);
        d.setzeaktiv(ende, false);
    }
    d.swapaktiv(-maus, laenge);
    d.add(0, y + 248, QStringLiteral("&OK         "), 8);
    const int abbruch = d.add(150, y + 248, QStringLiteral("&Abbruch    "), 7);
    const int r = d.doit();
    if (r <= 0 || r == abbruch)
        return false;
    // Relies on the four switches having consecutive numbers in the order they were added: the
    // first gives 1 and the last 4.
    for (int k = anfang; k <= maus; ++k)
        if (d.getbool(k))
            wosenkrechteansetzen = k - anfang + 1;
    // Preloaded with the previous angle before the field is read.
    double w = winkelsenkrechte;
    d.getdoub(winkel, w);
    // Keeps the amount between 5 and 185 degrees and preserves the sign: -3 becomes -5, 200
    // becomes 185, and 0 becomes +5.
    if (std::abs(w) < kMinWinkel)
        w = w < 0 ? -kMinWinkel : kMinWinkel;
    if (std::abs(w) > kMaxWinkel)
        w = w < 0 ? -kMaxWinkel : kMaxWinkel;
    winkelsenkrechte = w;
    // With the mouse no line is created here. The base segment in hilfsenkx1 to hilfsenky2 and the
    // angle stay behind for the drawing mode, and the length field is not read.
    if (wosenkrechteansetzen == 4) {
        bininsenkrechte = 1;
        setzeartcad(MCtartcad::MCpolyline_);
        lbuttonunten = true;
        return true;
    }
    d.getdoub_groessergleich_min(laenge, laengesenkrechte, kMinSenkrechte);
    // The foot point starts at the beginning of the base segment; the middle or the end replaces
    // it when chosen.
    double fx = hilfsenkx1, fy = hilfsenky1;
    if (wosenkrechteansetzen == 2) {
        fx = (hilfsenkx1 + hilfsenkx2) / 2;
        fy = (hilfsenky1 + hilfsenky2) / 2;
    } else if (wosenkrechteansetzen == 3) {
        fx = hilfsenkx2;
        fy = hilfsenky2;
    }
    tlinie_mincad neu;
    initlinie(neu);
    double ex = 0, ey = 0;
    // For a base from (0, 0) to (10, 0), beta is 0. With the middle as foot, length 4 and angle
    // 90, the new line runs from (5, 0) to (5, 4).
    polarpunkt(ex, ey, laengesenkrechte, winkelsenkrechte, beta, fx, fy);
    // A polygon has no line record to copy, so colour, width and dash pattern come from its
    // outline pen.
    if (o.istpolygon()) {
        const tpolygon_mincad& p = *o.polyg;
        neu.myrgb = {p.myumrisstift.r, p.myumrisstift.g, p.myumrisstift.b};
        neu.penw = p.myumrisstift.penwidth;
        neu.artstrichel = p.rahmartst;
        neu.strichellaenge = p.rahmlstrich;
        neu.rmag = aktrmag[size_t(std::clamp(aktstift, 1, kMincadStifte))];
        neu.mybits1 = 0;
    } else {
        // Copies the complete record, including type and coordinates, so that the new line looks
        // like its base. The assignments below have to follow, or a perpendicular on a circle
        // would itself be a circle.
        neu = *o.linie;
    }
    neu.tuep = tuep_linie;
    neu.x1 = fx;
    neu.y1 = fy;
    neu.x2 = ex;
    neu.y2 = ey;
    if (!addLinie(neu))
        return false;
    // Recorded only after addLinie has succeeded, because the entry refers to the last object in
    // the list.
    CUndoliste.addneuesobjekt(false, CObjektliste.count() - 1, CObjektliste, CRedoliste);
    objektesave = false;
    return true;
}
