// The drawing of a multi-level gauge: the parts as stacks of layer boxes
// (the casings over the backfill), then the labels: designation and height
// above, the backfill's depths and texts on the left, the casings' on the
// right in depth order, the "OK" labels of the casing tops and the text below.
#include "profiles/pegel.h"

#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "profiles/bohrprofilzeichnen.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/schichttexte.h"
#include "profiles/signaturen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

/// One entry of the casing-layer table.
struct Summeneintrag {
    double tiefe = 0; ///< lower end of the layer below the backfill top
    int ausbau = 0;   ///< the casing
    int nr = 0;       ///< the layer
};

/// The casing-layer sort table of the gauge being drawn (element 0 a sentinel).
std::vector<Summeneintrag> g_summen;

// One millimetre on paper in world coordinates: at a scale of 100 it is 0.1, so an offset of 3 * m
// is 0.3.
double mm() { return holemassstabx() / 1000; }

/// Colour numbers of layer j: c1, c2 (0 when equal or not a capitalised
/// second kind) and c2 before the equality test.
void pegelhauptbodenarten(const rausbauwerte& t, int j, qint32& c1, qint32& c2, qint32& c2vor)
{
    // The integer division drops the last digit, so codes 121 and 125 both give 12.
    c1 = t.bodenart[size_t(j)][1] / 10;
    c2 = t.bodenart[size_t(j)][2] / 10;
    // The second kind counts only if the last word of the text starts with A to Z: "Sand, Kies"
    // keeps it, while "Kies, sandig" or a single word sets it to 0. An initial umlaut lies outside
    // that range. The text is trimmed, so a character always follows the last blank.
    if (c2 > 0) {
        const QString s = t.texte[size_t(j)].trimmed();
        const int blank = int(s.lastIndexOf(u' '));
        if (blank < 0) {
            c2 = 0;
        } else {
            const QChar erster = s.at(blank + 1);
            if (!(erster >= u'A' && erster <= u'Z'))
                c2 = 0;
        }
    }
    // Kept for the patterns: with two equal kinds the colour fills the whole box, while the
    // patterns are still split into halves.
    c2vor = c2;
    if (c1 == c2)
        c2 = 0;
}

/// The label of a depth t below the gauge top.
QString etikett(qint32 art, double hoehe, double t)
{
    QString h;
    realzutextvar(h, 1, 2, hoehe - t);
    if (art == 1)
        return h;
    const QString d = realzutext(5, 2, t);
    return art == 2 ? d + QStringLiteral(" (") + h + QLatin1Char(')') : d;
}

/// The y distance of one line feed at the current size, from (x, y).
double zeile(double x, double y)
{
    double a = 0, y1 = 0, y2 = 0;
    positn(x, y);
    holeposition(a, y1);
    linefd(1);
    holeposition(a, y2);
    return std::abs(y2 - y1);
}

/// A point of the current drawing position.
struct Punkt {
    double x = 0, y = 0; ///< world coordinates
};

/// The current drawing position.
Punkt hier()
{
    Punkt p;
    holeposition(p.x, p.y);
    return p;
}

} // namespace

// The order matters: paint whitens each layer box before filling it, so the casings cover the
// backfill only because they come later. The casing texts come last, so their lines run over the
// finished boxes. Both label passes use texttiefe and vorigetexttiefe, and each sets its own start
// value.
void tpegel::zeichnen()
{
    paint(verfuellwerte, false);
    paintverfuelltexte();
    paintokausbau();
    for (int k = 1; k <= kPegelAusbauten; ++k)
        paint(ausbauwerte[size_t(k)], true);
    paintausbautexte();
}

// Draws one part in three passes over its layers: filled boxes with patterns, the outline, then
// the soil signatures. A right click ends it early.
bool tpegel::paint(rausbauwerte& t, bool fuerausbau)
{
    if (!t.sichtbar())
        return true;
    const int n = t.n();
    const double X0 = fuerausbau ? x0(t) : double(xpos);
    // Depths of a part count from its own top, which lies okdesausbau below the gauge top: with
    // H() = 100 and 0.5, T is 99.5.
    const double T = H() - t.okdesausbau;
    const double w1 = t.width[1];
    setzesignaturbasis(float(X0), float(T));
    const bool farbe = farbfuellungprofile == JA;

    // 1. to 4. Layer boxes.
    double prev = 0;
    for (int j = 1; j <= n; ++j) {
        if (pruefeabbruchrechtsklick())
            return true;
        const double wj = t.width[size_t(j)], dj = t.depth[size_t(j)];
        // Centres each layer under the first one: with widths 0.3 and 0.1 the box starts 0.1
        // further right and ends 0.1 earlier.
        const double d = (w1 - wj) / 2;
        const double xa = X0 + d, xb = X0 + d + wj, ya = T - prev, yb = T - dj;
        fuellerechteckrgb(255, 255, 255, 0, xa, ya, xb, yb);
        qint32 c1 = 0, c2 = 0, c2vor = 0;
        pegelhauptbodenarten(t, j, c1, c2, c2vor);
        if (farbe) {
            const double xm = xa + wj / 2;
            // Two kinds share the box, the first in the left half and the second in the right. If
            // c1 lies between 80 and 99, the left half stays white; if it is 0, no colour is laid
            // down at all.
            if (c2 >= 1 && c2 <= 79) {
                if (c1 >= 1 && c1 <= 79)
                    fuellerechteck(c1, xa, ya, xm, yb);
                if (c1 >= 1 && c1 <= 99)
                    fuellerechteck(c2, xm, ya, xb, yb);
            } else if (c1 >= 1 && c1 <= 79) {
                fuellerechteck(c1, xa, ya, xb, yb);
            }
        }
        auto aufruf = [&](int k, bool durchgang1, bool mitfarbe) {
            tmusteraufruf a;
            a.code = t.bodenart[size_t(j)][size_t(k)];
            a.durchgang1 = durchgang1;
            a.haelfte = (c1 > 0 && c2vor > 0) ? k : 0;
            a.x1 = xa;
            a.y1 = ya;
            a.x2 = xb;
            a.y2 = yb;
            // Converts the width into y units of equal length on paper: at scales of 100 in x and
            // 50 in y, a width of 0.2 becomes 0.1.
            a.breitey = holemassstaby() * wj / holemassstabx();
            a.signaturen = signaturenzeichnen();
            a.farbgefuellt = mitfarbe;
            return bodenmusteraufrufen(a);
        };
        // The first pass handles both codes before the second pass starts, so the second pass of
        // one code comes after the first pass of the other. A failed call ends the drawing of this
        // part.
        for (int durchgang = 1; durchgang <= 2; ++durchgang)
            for (int k = 1; k <= 2; ++k)
                if (t.bodenart[size_t(j)][size_t(k)] > 900 && !aufruf(k, durchgang == 1, farbe))
                    return true;
        // Codes 801 to 899 need one pass only and follow the others. The colour flag is passed on
        // just for the first code.
        for (int k = 1; k <= 2; ++k) {
            const qint32 c = t.bodenart[size_t(j)][size_t(k)];
            if (c >= 801 && c <= 899)
                aufruf(k, true, k == 1 && farbe);
        }
        prev = dj;
    }

    // 5. Outline.
    choosecharset(1);
    ctrmag(schriftgroessehoehen);
    if (stifte[5])
        stifte[5]->setze();
    const double a = X0 + w1 / 2;
    // Both rounds start at the top right corner; the left one draws the top edge on its way. Each
    // then goes down its side in steps, first across to the layer's width and then down. Element 0
    // of depth serves as the top of layer 1.
    for (double seite : {-1.0, 1.0}) {
        positn(X0 + w1, T);
        if (seite < 0)
            join(X0, T);
        for (int j = 1; j <= n; ++j) {
            const double x = a + seite * t.width[size_t(j)] / 2;
            join(x, T - t.depth[size_t(j - 1)]);
            join(x, T - t.depth[size_t(j)]);
        }
    }
    // Closes the bottom edge. This works because the right side was drawn last and the pen stands
    // at its lower end.
    join(a - t.width[size_t(n)] / 2, T - t.depth[size_t(n)]);
    if (stifte[5])
        stifte[5]->setzeprev();
    setzestift(1);

    // 6. Soil signatures.
    const double q = sigk.mmx * 0.25;
    ctrmag(schriftgroessetexta1);
    double oben = 0;
    for (int j = 1; j <= n; ++j) {
        if (pruefeabbruchrechtsklick())
            return true;
        const double unten = t.depth[size_t(j)];
        ctrmag(schriftgroessetiefen);
        setzesignaturschalter();
        // The test of q protects the division that follows, and a part narrower than about half a
        // cell gets no signatures.
        if (signaturenzeichnen() && q > 0 && std::nearbyint(w1 / q) > 0) {
            const double wj = t.width[size_t(j)];
            sigk.teilbreite = wj;
            sigk.teilversatz = (w1 - wj) / 2;
            const double nx = std::nearbyint(wj / q);
            if (nx >= 1) {
                // The whole number of columns is stretched to fill the layer exactly: with q =
                // 0.025 and a width of 0.104 there are 4 columns of 0.026. The cap limits the
                // columns, and the cells then become wider.
                sigk.nx = qint32(std::min(nx, double(kSignaturSpaltenMax)));
                sigk.zellex = wj / sigk.nx;
                sigk.oben = oben;
                sigk.unten = unten;
                const auto& c = t.bodenart[size_t(j)];
                if (!fuellesignaturen({c[1], c[2], c[3], c[4]}, 2.5, 5))
                    return true;
            }
        }
        oben = unten;
    }
    return true;
}

// Labels the backfill on its left side and also writes designation, height, terrain line and the
// text below. Without backfill layers none of these appear.
void tpegel::paintverfuelltexte()
{
    const rausbauwerte& v = verfuellwerte;
    const int n = v.n();
    if (n < 1)
        return;
    choosecharset(1);
    const double Wmax = maxverfuellbreite();
    const double xm = xpos + double(v.width[1]) / 2;
    const double h = H();
    const double m = mm();

    // 1. and 2. Designation and height.
    ctrmag(schriftgroessebezeichnung);
    if (benennungauf == JA) {
        positn(xm, benennungaufwert);
    } else {
        positn(xm, maxhoehe());
        // Negative feeds go upwards, so the designation at six half lines stands above the height
        // at four. Fixed positions replace both when they are switched on.
        linefdhalb(-6);
    }
    tcscenhinterlegtdirekt(bez);
    if (stifte[7])
        stifte[7]->setze();
    ctrmag(schriftgroessehoehen);
    if (hoehenangabeauf == JA) {
        positn(xm, hoehenangabeaufwert);
    } else {
        positn(xm, maxhoehe());
        linefdhalb(-4);
    }
    tcscenhinterlegtdirekt(hoehetext);

    // 3. Terrain line.
    if (gelaendeliniedarstellen == JA) {
        // Drawn as two pieces outwards from the edges, so that the line does not cross the gauge.
        positn(xpos + double(v.width[1]), h);
        join(xpos + double(v.width[1]) + gelaendelinierechts, h);
        positn(xpos, h);
        join(xpos - gelaendelinielinks, h);
    }
    if (stifte[7])
        stifte[7]->setzeprev();
    setzestift(1);

    // 4.
    ctrmag(schriftgroessetiefen);
    const double breite = tiefenetikettbreite(artabshoehe, hoehe);
    vorigetexttiefe = 0;
    ctrmag(schriftgroessetexta1);
    // The smallest distance between two depth labels, two text lines. It depends on the size set
    // just before.
    const double s = 2 * zeile(xpos, h);

    // 5. Each backfill layer.
    for (int i = 1; i <= n; ++i) {
        if (pruefeabbruchrechtsklick())
            return;
        const double di = v.depth[size_t(i)], wi = v.width[size_t(i)];
        texttiefe = di;
        // A label too close to the one above is pushed down: with s = 0.5, depths 1.0, 1.2 and 3.0
        // are labelled at 1.0, 1.5 and 3.0. The figures written are still the real depths, and the
        // slanted piece of the line joins both places.
        const bool geschoben = texttiefe - vorigetexttiefe < s;
        if (geschoben)
            texttiefe = vorigetexttiefe + s;
        ctrmag(schriftgroessetiefen);
        positn(xm + wi / 2, h - di);
        join(xm - Wmax / 2 - 3 * m, h - di);
        join(xm - Wmax / 2 - 5 * m, h - texttiefe);
        const Punkt P = hier();
        join(P.x - breite, h - texttiefe);
        linefd(-0.15);
        gspaceprop(u'8', 0.3);
        typecshinterlegtdirekt(etikett(artabshoehe, hoehe, di));

        // The layer text stands midway between the two labels, not midway in the layer, so the
        // spacing s also leaves room for it.
        positn(P.x, h - (texttiefe + vorigetexttiefe) / 2);
        ctrmag(schriftgroessetexta1);
        gspaceprop(u'w', -0.2);
        linefd(-0.5);
        const Punkt A = hier();
        gspaceprop(u'w', 0.2);
        linefd(0.5);
        gspaceprop(u'8', -1.5);
        ctrmag(schriftgroessetexta2);
        tcsendhinterlegtdirekt(v.texte[size_t(i)]);
        positn(A.x, A.y);
        gspaceprop(u'W', 0.8);
        const Punkt C = hier();
        if (!v.texte[size_t(i)].trimmed().isEmpty()) {
            // The pointer line ends at the real middle of the layer. If the label was pushed, it
            // starts at the text's height and runs slanted; otherwise it is level. An empty text
            // gets no line.
            const double M = h - (v.depth[size_t(i - 1)] + di) / 2;
            positn(A.x, geschoben ? A.y : M);
            join(C.x, M);
            join(xm - wi / 2, M);
        }
        vorigetexttiefe = texttiefe;
    }

    // 6. Text below.
    ctrmag(schriftgroessetiefen);
    const double yu = h - v.depth[size_t(n)];
    positn(xm, yu);
    linefd(1.5);
    // The first # splits the text into two lines and is not written; later ones stay in the second
    // line.
    const int raute = int(textunter.indexOf(u'#'));
    if (raute < 0) {
        tcscenhinterlegtdirekt(textunter);
    } else {
        tcscenhinterlegtdirekt(textunter.left(raute));
        positn(xm, yu);
        linefd(3);
        tcscenhinterlegtdirekt(textunter.mid(raute + 1));
    }
}

void tpegel::paintokausbau()
{
    if (okausbaudarstellen == NEIN)
        return;
    // Size and writing direction are restored at the end, and the early return restores the size
    // before the direction has been turned.
    const double alt = holectrmag();
    ctrmag(schriftgroessetiefen);
    choosecharset(1);
    const rausbauwerte& v = verfuellwerte;
    if (v.n() < 1) {
        ctrmag(alt);
        return;
    }
    ctrori(90);
    for (int k = 1; k <= kPegelAusbauten; ++k) {
        const rausbauwerte& t = ausbauwerte[size_t(k)];
        if (t.darstellen != JA)
            continue;
        positn(xpos + double(v.width[1]) / 2 + t.dxrksm, H() - v.depth[size_t(v.n())]);
        gspaceprop(u'W', -0.5);
        // A text below the gauge needs room, so the turned label starts further away from the
        // backfill's lower end.
        if (!textunter.isEmpty())
            gspaceprop(u'W', -1.5);
        linefd(0.5);
        QString ok, hoch;
        realzutextvar(ok, 1, 2, t.okdesausbau);
        realzutextvar(hoch, 1, 2, double(hoehe) - t.okdesausbau);
        const QString wert = artabshoehe == 1   ? hoch
                             : artabshoehe == 2 ? ok + QStringLiteral("(") + hoch + QLatin1Char(')')
                                                : ok;
        tcsend(uebersetzegraphiktext(QStringLiteral("OK")) + QStringLiteral(" = ") + wert, true);
    }
    ctrori(0);
    ctrmag(alt);
}

void tpegel::sumschichtensortieren(int anzahl)
{
    // Element 0 stays outside the sort. It must exist, because the upper limit of the clamp would
    // otherwise be below 0.
    const int n = std::clamp(anzahl, 0, int(g_summen.size()) - 1);
    if (n > 1)
        std::stable_sort(g_summen.begin() + 1, g_summen.begin() + 1 + n,
                         [](const Summeneintrag& a, const Summeneintrag& b) { return a.tiefe < b.tiefe; });
}

void tpegel::paintausbautexte()
{
    // 1. The table of casing layers.
    g_summen.assign(1, Summeneintrag{});
    for (int k = 1; k <= kPegelAusbauten; ++k) {
        const rausbauwerte& t = ausbauwerte[size_t(k)];
        if (t.darstellen != JA)
            continue;
        // Adding okdesausbau turns depths below the casing top into depths below the gauge top,
        // which makes layers of different casings comparable. The size includes element 0, so the
        // limit allows exactly kPegelSummenMax layers.
        for (int j = 1; j <= t.n() && int(g_summen.size()) <= kPegelSummenMax; ++j)
            g_summen.push_back({double(t.depth[size_t(j)]) + t.okdesausbau, k, j});
    }
    const int anzahl = int(g_summen.size()) - 1;
    if (anzahl < 1)
        return;
    sumschichtensortieren(anzahl);
    choosecharset(1);

    // 2. Axes and the right limit.
    const double W1 = verfuellwerte.width[1];
    auto achse = [&](int k) { return xpos + W1 / 2 + ausbauwerte[size_t(k)].dxrksm; };
    // Starts with the right edge of the widest backfill layer and moves out for casings that reach
    // further, so that the labels of all casings share one column.
    double xr = xpos + (maxverfuellbreite() + W1) / 2;
    for (int k = 1; k <= kPegelAusbauten; ++k) {
        const rausbauwerte& t = ausbauwerte[size_t(k)];
        if (t.darstellen != JA)
            continue;
        for (int j = 1; j <= t.n(); ++j)
            xr = std::max(xr, x0(t) + t.width[size_t(j)]);
    }

    // 3.
    const double h = H();
    const double m = mm();
    ctrmag(schriftgroessetiefen);
    const double breite = tiefenetikettbreite(artabshoehe, hoehe);
    // Labels may start at the highest point instead of the gauge top: with h = 100 and a highest
    // point of 100.5 the start value is -0.5, which leaves room for casings that stand out.
    vorigetexttiefe = h - maxhoehe();
    // One line at the size of the depth labels, measured before the size changes for s.
    const double L1 = zeile(xpos, h);
    ctrmag(schriftgroessetexta1);
    const double s = 2 * zeile(xpos, h);

    // 4. Each entry in depth order.
    for (int e = 1; e <= anzahl; ++e) {
        if (pruefeabbruchrechtsklick())
            return;
        const Summeneintrag& z = g_summen[size_t(e)];
        const rausbauwerte& t = ausbauwerte[size_t(z.ausbau)];
        const double ak = achse(z.ausbau);
        const double wkj = t.width[size_t(z.nr)];
        texttiefe = z.tiefe;
        const bool geschoben = texttiefe - vorigetexttiefe < s;
        if (geschoben)
            texttiefe = vorigetexttiefe + s;
        ctrmag(schriftgroessetiefen);
        positn(ak - wkj / 2, h - z.tiefe);
        join(xr + 3 * m, h - z.tiefe);
        join(xr + 5 * m, h - texttiefe);
        const Punkt P = hier();
        join(P.x + breite, h - texttiefe);
        linefd(-0.15);
        gspaceprop(u'8', 0.3);
        const QString text = etikett(artabshoehe, hoehe, z.tiefe);
        // A label less than one line from the gauge top would meet the terrain line, so it is
        // drawn with a frame. That call writes from the left, hence the steps back by the width of
        // each character.
        if (gelaendeliniedarstellen == JA && std::abs(texttiefe) < L1) {
            for (QChar c : text)
                gspaceprop(c, -1);
            zeichnetextmitrahmen(text);
        } else {
            tcsendhinterlegtdirekt(text);
        }

        const double ytext = h - (texttiefe + vorigetexttiefe) / 2;
        positn(P.x, ytext);
        ctrmag(schriftgroessetexta1);
        gspaceprop(u'w', 0.2);
        linefd(-0.5);
        const Punkt A = hier();
        gspaceprop(u'w', -0.2);
        linefd(0.5);
        gspaceprop(u'8', 1.5);
        ctrmag(schriftgroessetexta2);
        typecshinterlegtdirekt(t.texte[size_t(z.nr)]);
        positn(A.x, A.y);
        gspaceprop(u'W', -0.8);
        const Punkt C = hier();
        if (!t.texte[size_t(z.nr)].trimmed().isEmpty()) {
            // The upper limit is the previous entry of the sorted table, whichever casing it
            // belongs to: entries at 2.0 and 3.0 give a pointer at 2.5. The first entry uses the
            // top of its own casing. The line ends on the casing's axis, which shows where the
            // text belongs.
            const double M = e > 1 ? h - (g_summen[size_t(e - 1)].tiefe + z.tiefe) / 2
                                   : h - (double(t.okdesausbau) + z.tiefe) / 2;
            positn(A.x, geschoben ? A.y : (e > 1 ? M : ytext));
            join(C.x, M);
            join(ak, M);
        }
        vorigetexttiefe = texttiefe;
    }
}
