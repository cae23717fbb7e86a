// The special symbols: north arrow, measuring rod and foundation, built from
// polygons and texts along a line the user draws with the special-symbol
// tool; their choice and parameter dialogs.
#include "cad/editor.h"

#include "base/farbdialog.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/werkzeugfenster.h"
#include "dialogs/diajobu.h"
#include "graphics/textausgabe.h"
#include "platform/application.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace
{

/// Most sections of one measuring rod.
constexpr int kMaxMesslattenabschnitte = 100;
/// Shortest section of a measuring rod (drawing units).
constexpr double kMinMesslattenlaenge = 0.2;
/// Outline dash length of the symbols' polygons (mm).
constexpr float kSymbolstrichlaenge = 2.0f;

// Reads the literal as UTF-8 before translating it, so that the ü in "Füllfarbe" arrives as one
// character and can match a dictionary entry.
QString T(const char* s) { return uebersetzedialogtext(QString::fromUtf8(s)); }

/// The drawn line and the terms every builder uses.
struct Achse {
    double sx = 0, sy = 0; ///< start S
    double dx = 0, dy = 0; ///< d = T - S
    double l = 0;          ///< |d|
    double ux = 0, uy = 0; ///< d / |d|
    double nx = 0, ny = 0; ///< unit normal
    double f = 1;          ///< ratio of the x and y scales

    // Works out the length, direction and normal once, so that all corners of a symbol rest on the
    // same terms. From (0, 0) to (3, 4) this gives l = 5, the direction (0.6, 0.8) and the normal
    // (-0.8, 0.6). Two equal points leave l and the direction at 0 instead of dividing by zero.
    Achse(double x1, double y1, double x2, double y2, double fxy)
        : sx(x1), sy(y1), dx(x2 - x1), dy(y2 - y1), f(fxy)
    {
        l = std::hypot(dx, dy);
        if (l > 0) {
            ux = dx / l;
            uy = dy / l;
        }
        // The normal does not depend on which way the line was drawn: for (3, 4) to (0, 0) the
        // quotient is again -4/3 and the normal again (-0.8, 0.6). It points towards larger y, or
        // towards larger x for a vertical line, where dy / dx could not be formed. The side on
        // which a rod and its labels lie follows from this.
        if (dx != 0) {
            const double qx = -dy / dx, n = std::hypot(qx, 1.0);
            nx = qx / n;
            ny = 1.0 / n;
        } else {
            nx = 1;
            ny = 0;
        }
    }
    /// The point p moved by a along the normal, the same drawn length in x and y.
    void normal(double& x, double& y, double a) const
    {
        // A negative a goes to the other side of the line. With f = 1 the point moves by exactly
        // a. An f of 0 gives infinite or NaN coordinates, which the builders sort out with their
        // finiteness tests.
        x += nx * a * f;
        y += ny * a / f;
    }
    /// The point s along the line from S.
    void entlang(double s, double& x, double& y) const
    {
        // s is a length in drawing units, not a fraction, and may exceed l: the last section of a
        // rod can reach beyond the end of the drawn line.
        x = sx + s * ux;
        y = sy + s * uy;
    }
};

// Tests finished coordinates rather than inputs, so an overflow during the calculation is caught
// as well as a bad parameter. One infinity or NaN is enough for false.
bool endlich(const std::vector<double>& werte)
{
    for (double v : werte)
        if (!std::isfinite(v))
            return false;
    return true;
}

/// A filled polygon of a symbol: solid outline of the given width.
tpolygon_mincad symbolpolygon(const std::vector<std::pair<double, double>>& punkte, rcolor_ext farbe,
                              float breite)
{
    tpolygon_mincad p;
    // The defaults have to be in place before the fields below are set, otherwise they would
    // overwrite the symbol's own values.
    initpolygon(p);
    for (const auto& [x, y] : punkte)
        p.pyg.add(x, y);
    // 5 means on here, as with the check boxes of the dialogs, where 5 is on and 6 is off.
    p.fuellen = 5;
    p.schraffieren = 0;
    p.rahmartst = 0;
    p.rahmlstrich = kSymbolstrichlaenge;
    p.fuellfarbe = farbe;
    // A width of 0 is a real value and is taken over; a negative one keeps the pen width that
    // initpolygon set. The measuring rod passes -1 for this.
    if (breite >= 0)
        p.myumrisstift.penwidth = breite;
    return p;
}

// Geometry ------------------------------------------------------------------------------

/// The north arrow's wing points P1, P2, the notch N and the letter point.
bool nordpfeilpunkte(const Achse& a, double verhaeltnis, double einbuchtung, double zeilenhoehe,
                     std::array<double, 8>& p)
{
    // P1 and P2 lie w to either side of S. A line from (0, 0) to (0, 10) with a ratio of 0.25
    // gives w = 2.5 and, with equal scales, P1 = (2.5, 0) and P2 = (-2.5, 0).
    const double w = verhaeltnis * a.l;
    double p1x = a.sx, p1y = a.sy, p2x = a.sx, p2y = a.sy;
    a.normal(p1x, p1y, w);
    a.normal(p2x, p2y, -w);
    // A positive notch value moves N from S towards the tip, a negative one moves it behind S: on
    // the line from (0, 0) to (0, 10), 0.2 gives (0, 2) and -0.2 gives (0, -2).
    const double nx = a.sx + einbuchtung * a.dx, ny = a.sy + einbuchtung * a.dy;
    const double h = 3 * zeilenhoehe;
    double bx = 0, by = 0;
    // The letter must stay clear of the arrow's tail. With the notch at S or inside the arrow,
    // half of h behind S is enough; if N sticks out behind S, the letter goes the full h behind N.
    // For a line height of 1 (h = 3) and the line (0, 0) to (0, 10), a notch of 0.2 puts the
    // letter at (0, -1.5), one of -0.2 at (0, -5).
    if (einbuchtung >= 0) {
        bx = a.sx - a.ux * h / 2 * a.f;
        by = a.sy - a.uy * h / 2 / a.f;
    } else {
        bx = nx - a.ux * h * a.f;
        by = ny - a.uy * h / a.f;
    }
    p = {p1x, p1y, p2x, p2y, nx, ny, bx, by};
    return endlich({p.begin(), p.end()});
}

/// Section k of a measuring rod: its corners A, B, C, D.
bool messlattenabschnitt(const Achse& a, int k, double laenge, double breite, std::array<double, 8>& p)
{
    double ax = 0, ay = 0, dx = 0, dy = 0;
    // Both ends are multiples of the section length and not running sums, so the end of section k
    // and the start of section k + 1 come from the same product and meet without a gap. Section 2
    // of length 0.5 runs from 1.0 to 1.5.
    a.entlang(k * laenge, ax, ay);
    a.entlang((k + 1) * laenge, dx, dy);
    double bx = ax, by = ay, cx = dx, cy = dy;
    // B and C lie on the negative side of the normal, so that the rod keeps the positive side free
    // for its labels. The order A, B, C, D runs round the rectangle; another order would make the
    // outline cross itself.
    a.normal(bx, by, -breite);
    a.normal(cx, cy, -breite);
    p = {ax, ay, bx, by, cx, cy, dx, dy};
    return endlich({p.begin(), p.end()});
}

/// The foundation's eight points (always horizontal, from y1 upwards).
bool fundamentpunkte(double x1, double y1, double x2, double hoehe, double wandbreite,
                     std::vector<std::pair<double, double>>& p)
{
    // c is the middle of the foundation and w half the wall's width. With x1 = 0, x2 = 4, a height
    // of 0.5 and a wall ratio of 0.25, the slab spans 0 to 4 and the wall 1.5 to 2.5; the slab
    // reaches up to y1 + 0.5 and the wall to y1 + 1.
    const double c = (x1 + x2) / 2, w = std::abs(x2 - x1) * wandbreite / 2;
    p = {{x1, y1},
         {x2, y1},
         {x2, y1 + hoehe},
         {c + w, y1 + hoehe},
         {c + w, y1 + 2 * hoehe},
         {c - w, y1 + 2 * hoehe},
         {c - w, y1 + hoehe},
         {x1, y1 + hoehe}};
    for (const auto& [x, y] : p)
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
    return true;
}

} // namespace

// Construction ---------------------------------------------------------------------------

bool tmincad::spezialsymbolerzeugen()
{
    // Works on copies of the line the user has drawn and on the kind that the parameter dialogs
    // left in welchespezialfunktion: 1 is the north arrow, 2 to 4 the measuring rod (any
    // direction, horizontal, vertical), 5 the foundation. True means that the symbol was appended
    // and entered in the undo list.
    double x1 = linie_mincad.x1, y1 = linie_mincad.y1, x2 = linie_mincad.x2, y2 = linie_mincad.y2;
    const qint32 art = welchespezialfunktion;
    // The end point is forced onto the required direction and the start point stays. A horizontal
    // rod drawn from (0, 0) to (8, 1) is built from (0, 0) to (8, 0). This comes before the test
    // for equal points, because a line drawn straight up collapses to a point here and must then
    // be refused.
    if (art == 3 || art == 5)
        y2 = y1;
    if (art == 4)
        x2 = x1;
    if (x1 == x2 && y1 == y2)
        return false;
    // A y scale of 0 falls back to equal scales instead of dividing by zero.
    const double f = my_my != 0 ? mx_mx / my_my : 1.0;
    initghost(true);

    std::vector<qint32> neu; // 0-based indices of the new objects
    bool voll = false;       // the add interface refused an object (and said so)
    // Relies on the add interface appending at the end, so that the new object has the index
    // count() - 1. The indices are therefore collected in ascending order, which the removal
    // further down needs.
    auto merken = [&](bool angehaengt) {
        if (angehaengt)
            neu.push_back(CObjektliste.count() - 1);
        else
            voll = true;
    };
    // After the first refusal no further part is tried; otherwise a rod of many sections would
    // bring up the message once for each of them.
    auto polygonhinzu = [&](const tpolygon_mincad& p) {
        if (!voll)
            merken(addPolygon(p));
    };
    auto texthinzu = [&](double x, double y, double gross, qint32 ausrichtung, double wink,
                         const QString& s) {
        // Starts from the editor's current text values, so that settings not listed here carry
        // over. Working on a copy keeps the symbol's black colour, size and angle out of the
        // user's next text.
        ttexte_mincad t = texte_mincad;
        t.x1 = x;
        t.y1 = y;
        t.gross = float(gross);
        settextausrichtung(t.mytbits1, ausrichtung);
        t.wink = float(wink);
        t.s_s_t = s;
        t.ro = t.gr = t.bl = 0;
        if (!voll)
            merken(addText(t));
    };
    bool auswaehlen = false;
    if (art == 1) {
        const Achse a(x1, y1, x2, y2, f);
        // The size is kept in mm and passed on times ten, so 3.5 mm becomes 35. It is set before
        // zeilenhoehe() is called, because the letter's distance should fit the letter's own size.
        ctrmag(nordpfeilschriftgroesse * 10);
        std::array<double, 8> p{};
        if (!nordpfeilpunkte(a, nordpfeilverhaeltnis, nordpfeileinbuchtung, zeilenhoehe(), p))
            return false;
        if (nordpfeilmitN == 5)
            werkzeugbefehl(101);
        // The two halves share the edge from the tip to the notch and differ in their fill colour.
        // For the example line with ratio 0.25 and notch 0.2 they are (0, 10), (2.5, 0), (0, 2)
        // and (0, 10), (0, 2), (-2.5, 0).
        polygonhinzu(
            symbolpolygon({{x2, y2}, {p[0], p[1]}, {p[4], p[5]}}, nordpfeilfarbe1, norpfeilpenwidth));
        polygonhinzu(
            symbolpolygon({{x2, y2}, {p[4], p[5]}, {p[2], p[3]}}, nordpfeilfarbe2, norpfeilpenwidth));
        if (nordpfeilmitN == 5) {
            // The angle is taken with dy multiplied by the scale ratio, so that it belongs to the
            // line as it appears and not to its coordinates: with f = 2, d = (4, 2) is measured as
            // (4, 4).
            texthinzu(p[6], p[7], nordpfeilschriftgroesse, 1, richtung(a.dx, a.dy * f) + 90,
                      QStringLiteral("N"));
            auswaehlen = true;
        }
    } else if (art >= 2 && art <= 4) {
        // The minimum is applied here as well as in the dialog, because the length is a divisor
        // below and also the step of the section loop.
        const double l = std::max(messlattenlaenge, kMinMesslattenlaenge);
        const bool hoehen = art == 4 && messlatteoriginalhoehe == 5;
        // Moves both ends to multiples of the section length, so that the section borders fall on
        // round heights. With l = 0.5, 1.3 becomes 1.5 and 4.1 becomes 4.0. The rod then runs from
        // the drawn end back to the start, here from 4.0 to 1.5. Ends that round to the same
        // height, such as 1.3 and 1.6, leave nothing to build.
        if (hoehen) {
            y1 = std::round(y1 / l) * l;
            y2 = std::round(y2 / l) * l;
            std::swap(x1, x2);
            std::swap(y1, y2);
            if (y1 == y2)
                return false;
        }
        const Achse a(x1, y1, x2, y2, f);
        ctrmag(messlattenschriftgroesse * 10);
        const double zh = zeilenhoehe();
        int abschnitte = 0;
        // A section that starts before the end of the line is built at full length. A line of 1.2
        // with l = 0.5 gets three sections and the rod is 1.5 long. The second condition ends very
        // long lines at the section limit.
        for (int k = 0; k * l < a.l && k < kMaxMesslattenabschnitte; ++k) {
            abschnitte = k + 1;
            std::array<double, 8> p{};
            if (!messlattenabschnitt(a, k, l, messlattenbreite, p))
                continue;
            // Even sections take the first colour and odd ones the second, counted from the start
            // of the axis.
            tpolygon_mincad poly = symbolpolygon({{p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]}, {p[6], p[7]}},
                                                 k % 2 == 0 ? messlattenfarbe1 : messlattenfarbe2, -1);
            polygonhinzu(poly);
        }
        // There is one label more than there are sections, because both ends of the rod are
        // labelled: three sections of 0.5 have borders at 0, 0.5, 1 and 1.5.
        if (messlattenbeschriften == 5)
            for (int k = 0; k <= abschnitte; ++k) {
                double qx = 0, qy = 0;
                a.entlang(k * l, qx, qy);
                // Labels go to the positive side of the normal, away from the sections, at a
                // distance that grows with the text size.
                a.normal(qx, qy, 0.65 * zh);
                if (!std::isfinite(qx) || !std::isfinite(qy))
                    continue;
                // With original heights the label is the y coordinate itself. That works after the
                // sideways shift because the normal of a vertical line is (1, 0) and leaves qy
                // alone. Otherwise it is the distance from the start plus the offset: k = 3, l =
                // 0.5 and an offset of 10 give 11.5.
                const QString s = realzutextkurz(1, 4, hoehen ? qy : k * l + messlattenoffset);
                if (art == 4)
                    texthinzu(qx, qy, messlattenschriftgroesse, 0, 0, s);
                else
                    texthinzu(qx, qy, messlattenschriftgroesse, 1, richtung(a.dx, a.dy * f), s);
            }
        if (!neu.empty())
            werkzeugbefehl(101);
        auswaehlen = true;
    } else if (art == 5) {
        // Only y1 is passed on, since y2 was set equal to it above.
        std::vector<std::pair<double, double>> p;
        if (!fundamentpunkte(x1, y1, x2, fundamenthoehe, fundamentwandbreite, p))
            return false;
        tpolygon_mincad poly = symbolpolygon(p, fundamentfarbe, fundamentpenwidth);
        // The setting uses 5 for on, the polygon's field uses 1, so the value cannot simply be
        // assigned.
        if (fundamentschraffieren == 5)
            poly.schraffieren = 1;
        polygonhinzu(poly);
    } else {
        return false;
    }
    // The removal runs from the highest index down. With the indices 7, 8 and 9, deleting 7 first
    // would move the other two down and the next call would hit the wrong object. No undo entry
    // exists yet at this point, so none has to be taken back.
    if (voll) {
        // Half a symbol helps nobody: what was appended goes again.
        for (auto i = neu.rbegin(); i != neu.rend(); ++i)
            CObjektliste.deleteindex(*i);
        return false;
    }
    // Happens when all sections of a rod were skipped because their corners were not finite.
    if (neu.empty())
        return false;
    // One undo step takes the whole symbol away.
    for (size_t i = 0; i < neu.size(); ++i)
        CUndoliste.addneuesobjekt(i > 0, neu[i], CObjektliste, CRedoliste);
    // The mark on the objects and the editor's flag belong together and are set together. A rod
    // and an arrow with its letter consist of several kinds of object and stay selected, so they
    // can be moved as one; an arrow without the letter and a foundation are not selected.
    if (auswaehlen) {
        for (qint32 i : neu)
            CObjektliste.get(i)->janein = 1;
        es_ist_was_selektiert = true;
        getpaint_sel_umriss();
    }
    objektesave = false;
    aendereitems();
    neuzeichnen();
    return true;
}

// Dialogs ----------------------------------------------------------------------------

bool tmincad::spezialfunktionen()
{
    // add returns the number of the control and doit the number of the control that closed the
    // dialog, so the two are compared directly. Abort and a closed dialog match none of the three
    // buttons and end in false; otherwise the parameter dialog of the symbol decides.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Spezialfunktionen"));
    const int nordpfeil = d.add(0, 0, QStringLiteral("&Nordpfeil        "), 9);
    const int messlatte = d.add(0, 28, QStringLiteral("&Messlatte        "), 9);
    const int fundament = d.add(0, 56, QStringLiteral("&Fundament        "), 9);
    d.add(0, 84, QStringLiteral("&Abbruch          "), 7);
    const int r = d.doit();
    if (r == nordpfeil)
        return nordpfeildialog();
    if (r == messlatte)
        return messlattedialog();
    if (r == fundament)
        return fundamentdialog();
    return false;
}

namespace
{

/// Offers the colour chooser on one colour of a symbol.
void farbewaehlen(rcolor_ext& farbe, const QString& name) { farbdialog2(farbe.r, farbe.g, farbe.b, name, 0); }

} // namespace

bool tmincad::nordpfeildialog()
{
    // The dialog runs in a loop because the colour buttons close it. The fields are read before
    // the colour chooser opens, so typed values are shown again when the dialog is rebuilt.
    const QString fuell = T("Füllfarbe");
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Nordpfeil"));
        d.add(0, 0, QStringLiteral("Wird aus 2 Polygonen und ggf. Buchstabe \"N\" erzeugt."), 1);
        d.add(0, 28, QStringLiteral("Breite / Länge [-]:"), 1);
        const int verh = d.add(150, 28, realzutext(6, 3, nordpfeilverhaeltnis), 3);
        d.add(0, 56, QStringLiteral("Einbuchtung [-]:"), 1);
        const int einb = d.add(150, 56, realzutext(6, 3, nordpfeileinbuchtung), 3);
        d.add(0, 84, QStringLiteral("Stiftbreite [mm]:"), 1);
        const int stift = d.add(150, 84, realzutext(6, 3, norpfeilpenwidth), 3);
        // The control kinds 5 and 6 are a check box that starts on or off. getbool56 gives the
        // same two codes back, so the setting can be stored without conversion.
        const int mitn = d.add(0, 112, QStringLiteral("mit \"&N\""), nordpfeilmitN == 5 ? 5 : 6);
        const int grosstext = d.add(0, 140, QStringLiteral("Schriftgröße [mm]:"), 1);
        const int gross = d.add(200, 140, realzutext(4, 1, nordpfeilschriftgroesse), 3);
        d.swapaktiv(mitn, grosstext);
        d.swapaktiv(mitn, gross);
        const int farbe1 = d.addfarbbutton(0, 176, fuell + QStringLiteral(" &1"), 9, QStringLiteral("DDD"),
                                           nordpfeilfarbe1.r, nordpfeilfarbe1.g, nordpfeilfarbe1.b, 1);
        const int farbe2 = d.addfarbbutton(200, 176, fuell + QStringLiteral(" &2"), 9, QStringLiteral("DDD"),
                                           nordpfeilfarbe2.r, nordpfeilfarbe2.g, nordpfeilfarbe2.b, 1);
        d.add(0, 216, QStringLiteral("Zeichnen Sie anschließend eine Linie."), 1);
        d.add(0, 252, QStringLiteral("&OK         "), 8);
        const int abbruch = d.add(150, 252, QStringLiteral("&Abbruch    "), 7);
        const int r = d.doit();
        if (r <= 0 || r == abbruch)
            return false;
        d.getdoub(verh, nordpfeilverhaeltnis);
        d.getdoub(einb, nordpfeileinbuchtung);
        // Keeps the notch between the tip (1) and one full line length behind the start (-1); an
        // input of 1.5 becomes 1.
        nordpfeileinbuchtung = std::clamp(nordpfeileinbuchtung, -1.0, 1.0);
        d.getsing_groessergleich_null(stift, norpfeilpenwidth);
        nordpfeilmitN = d.getbool56(mitn);
        // The size field is active only together with the letter, so without the letter the stored
        // size is kept.
        if (nordpfeilmitN == 5)
            d.getdoub(gross, nordpfeilschriftgroesse);
        if (r == farbe1) {
            farbewaehlen(nordpfeilfarbe1, fuell + QStringLiteral(" 1"));
            continue;
        }
        if (r == farbe2) {
            farbewaehlen(nordpfeilfarbe2, fuell + QStringLiteral(" 2"));
            continue;
        }
        // Selects the arrow for spezialsymbolerzeugen(), which runs on the line drawn afterwards.
        // It is set only on the way out with OK, so an abort keeps the earlier choice.
        welchespezialfunktion = 1;
        return true;
    }
}

bool tmincad::messlattedialog()
{
    const QString fuell = T("Füllfarbe");
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Messlatte"));
        d.add(0, 0,
              T("Wird aus Polygonen zusammengesetzt") + QStringLiteral(" (max ") +
                  QString::number(kMaxMesslattenabschnitte) + QStringLiteral(")."),
              1, 1);
        d.add(0, 28, T("Breite") + u' ' + getkoordtextx() + u':', 1, 1);
        const int breite = d.add(200, 28, realzutext(8, 3, messlattenbreite), 3);
        d.add(0, 56, T("Länge der Abschnitte") + u' ' + getkoordtexty() + u':', 1, 1);
        const int laenge = d.add(200, 56, realzutext(8, 3, messlattenlaenge), 3);
        const int beschr = d.add(0, 84, QStringLiteral("&beschriften"), messlattenbeschriften == 5 ? 5 : 6);
        const int grosstext = d.add(0, 116, QStringLiteral("Schriftgröße [mm]:"), 1);
        const int gross = d.add(200, 116, realzutext(4, 1, messlattenschriftgroesse), 3);
        const int offsettext = d.add(0, 144, QStringLiteral("Offset ") + getkoordtextx(), 1, 1);
        const int offset = d.add(200, 144, realzutext(6, 2, messlattenoffset), 3);
        // Size and offset, with their captions, matter only for labels and therefore follow the
        // label box.
        for (int c : {grosstext, gross, offsettext, offset})
            d.swapaktiv(beschr, c);
        const int farbe1 = d.addfarbbutton(0, 180, fuell + QStringLiteral(" &1"), 9, QStringLiteral("DDD"),
                                           messlattenfarbe1.r, messlattenfarbe1.g, messlattenfarbe1.b, 1);
        const int farbe2 = d.addfarbbutton(200, 180, fuell + QStringLiteral(" &2"), 9, QStringLiteral("DDD"),
                                           messlattenfarbe2.r, messlattenfarbe2.g, messlattenfarbe2.b, 1);
        d.add(0, 224, QStringLiteral("Typ:"), 1);
        // Combo entries count from 1, and artmesslatte uses the same numbers. The clamp keeps a
        // value outside 1 to 3 from selecting an entry that does not exist.
        const int typ = d.addcombo(50, 224, QStringLiteral("beliebig|horizontal|vertikal|"), 150, 100,
                                   std::clamp(artmesslatte, 1, 3));
        const int original =
            d.add(0, 256, QStringLiteral("mit &Originalhöhen"), messlatteoriginalhoehe == 5 ? 5 : 6);
        // The box for original heights is active for entry 3 alone, the vertical rod.
        d.swapaktivlistcombo(typ, 3, 3, original);
        d.add(0, 304, QStringLiteral("Zeichnen Sie anschließend eine Linie."), 1);
        d.add(0, 340, QStringLiteral("&OK         "), 8);
        const int abbruch = d.add(150, 340, QStringLiteral("&Abbruch    "), 7);
        const int r = d.doit();
        if (r <= 0 || r == abbruch)
            return false;
        d.getdoub(breite, messlattenbreite);
        d.getdoub(laenge, messlattenlaenge);
        // Raises the value before the dialog can come up again, so the user sees the length that
        // will be used: an input of 0.05 is shown as 0.2.
        messlattenlaenge = std::max(messlattenlaenge, kMinMesslattenlaenge);
        messlattenbeschriften = d.getbool56(beschr);
        if (messlattenbeschriften == 5) {
            d.getdoub(gross, messlattenschriftgroesse);
            d.getdoub(offset, messlattenoffset);
        }
        artmesslatte = std::clamp(d.getcombo(typ), 1, 3);
        // For the other two types the box is inactive, and the stored choice waits for the next
        // vertical rod.
        if (artmesslatte == 3)
            messlatteoriginalhoehe = d.getbool56(original);
        if (r == farbe1) {
            farbewaehlen(messlattenfarbe1, fuell + QStringLiteral(" 1"));
            continue;
        }
        if (r == farbe2) {
            farbewaehlen(messlattenfarbe2, fuell + QStringLiteral(" 2"));
            continue;
        }
        // The types 1, 2 and 3 become the kinds 2, 3 and 4, since kind 1 is the north arrow.
        welchespezialfunktion = artmesslatte + 1;
        return true;
    }
}

bool tmincad::fundamentdialog()
{
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Fundament"));
        d.add(0, 0, T("Wird aus Polygonen zusammengesetzt") + u'.', 1, 1);
        d.add(0, 28, T("Höhe") + u' ' + getkoordtextx() + u':', 1, 1);
        const int hoehe = d.add(200, 28, realzutext(8, 3, fundamenthoehe), 3);
        d.add(0, 56, QStringLiteral("Wandbreite/Fundamentbreite [-]:"), 1);
        const int wand = d.add(250, 56, realzutext(8, 3, fundamentwandbreite), 3);
        d.add(0, 84, QStringLiteral("Stiftbreite [mm]:"), 1);
        const int stift = d.add(150, 84, realzutext(6, 3, fundamentpenwidth), 3);
        const int schraff =
            d.add(0, 112, QStringLiteral("&schraffieren"), fundamentschraffieren == 5 ? 5 : 6);
        const int farbe = d.addfarbbutton(0, 148, QStringLiteral("Füllfarbe"), 9, QStringLiteral("DDD"),
                                          fundamentfarbe.r, fundamentfarbe.g, fundamentfarbe.b);
        d.add(0, 192, QStringLiteral("Zeichnen Sie anschließend die Gründungssohle."), 1);
        d.add(0, 228, QStringLiteral("&OK         "), 8);
        const int abbruch = d.add(150, 228, QStringLiteral("&Abbruch    "), 7);
        const int r = d.doit();
        if (r <= 0 || r == abbruch)
            return false;
        // This one height serves twice, for the slab and for the piece of wall above it: 0.5 gives
        // a symbol 1.0 high.
        d.getdoub(hoehe, fundamenthoehe);
        d.getdoub(wand, fundamentwandbreite);
        d.getsing_groessergleich_null(stift, fundamentpenwidth);
        fundamentschraffieren = d.getbool56(schraff);
        if (r == farbe) {
            farbewaehlen(fundamentfarbe, T("Füllfarbe"));
            continue;
        }
        // With kind 5 the drawn line is treated as horizontal at the height of its start point and
        // becomes the underside of the foundation.
        welchespezialfunktion = 5;
        return true;
    }
}

void tmincad::spezialbefehl()
{
    // Nothing is built here. The dialogs only store the parameters; the symbol follows when the
    // user has drawn the line. After an abort the selection and the tool stay as they are.
    if (!spezialfunktionen())
        return;
    // Clears the old selection, because a finished rod or lettered arrow is selected on its own
    // and must not be mixed with objects chosen earlier.
    for (qint32 i = 0; i < CObjektliste.count(); ++i)
        CObjektliste.get(i)->janein = 0;
    es_ist_was_selektiert = false;
    setzeartcad(MCtartcad::MCspezial_);
    // The button number has to be set before zustandzeigen() brings the tool window up to date.
    // The editor can also run without that window.
    werkzeugknopf = 42;
    if (fenster)
        fenster->zustandzeigen();
    platform::setCursor(platform::Cursor::Cross);
}
