/*
 * Draws one dynamic probing as a sideways bar diagram of blow counts per 10 cm of depth, and
 * beside it a table of the same counts. Both parts count their values afresh from sztab, where the
 * first negative entry ends the list; the diagram also stops at its drawn depth szt, the table
 * does not. Drawing runs through shared state: current position, character size, pen and entry 1
 * of the colour table. The order of steps therefore matters: sizes are set before texts are
 * measured, and the bar fills come before the frame, grid and staircase that must stay visible on
 * top.
 */
#include "legends/rammsondierung.h"

#include "base/blatt.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "legends/lrslegende.h"
#include "profiles/bohrprofilzeichnen.h"
#include "profiles/grenzpolygone.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/symbole.h"

#include <algorithm>
#include <cmath>
#include <QStringBuilder>

namespace
{

/// Most grid lines of either axis; a finer grid is not drawn.
constexpr int kGitterlinienMax = 2000;

/// A named pen, selected for the lifetime of the object.
struct Stiftwahl {
    // Borrows the pen from the table without owning it; nr must be a valid index, while an empty
    // slot makes the whole selection do nothing.
    explicit Stiftwahl(int nr) : stift(stifte[size_t(nr)].get())
    {
        if (stift)
            stift->setze();
    }
    ~Stiftwahl()
    {
        if (stift)
            stift->setzeprev();
    }
    // A copy would run the destructor a second time and step back one pen too far.
    Stiftwahl(const Stiftwahl&) = delete;
    Stiftwahl& operator=(const Stiftwahl&) = delete;
    tquorstift* stift;
};

/// A text starting at the position (vorn) or ending there.
void text(const QString& t, bool vorn)
{
    if (vorn)
        typecshinterlegtdirekt(t);
    else
        tcsendhinterlegtdirekt(t);
}

} // namespace

// Counts the leading entries from index 1 that are not negative: 4, 7, 0, -1 gives 3, since a
// count of 0 is a real value.
int rammwerte(const lrs& p)
{
    int n = 0;
    while (n < kSchlagzahlenMax && p.sztab[n + 1] >= 0)
        ++n;
    return n;
}

// Like rammwerte, but takes only steps that end within the drawn depth.
int rammstufen(const lrs& p)
{
    int n = 0;
    // The factor just under 0.1 absorbs rounding: a depth of 0.7 in single precision is about
    // 0.69999999, which 7 * 0.1 would exceed, losing the seventh step; 7 * 0.09999999 stays below
    // it.
    while (n < kSchlagzahlenMax && p.sztab[n + 1] >= 0 && (n + 1) * 0.09999999 <= p.szt)
        ++n;
    return n;
}

// Changes the record only where width or depth is unusable; the other corrected values stay local.
void zeichnerammsondierung(lrs& p, const Rammschalter& s)
{
    // 1.
    setzestift(1);
    // The negated comparison also catches NaN, which a test for <= 0 would let through.
    if (!(p.szb > 0))
        p.szb = 1.0f;
    if (!(p.szt > 0))
        p.szt = 1.0f;
    ctrmag(schriftgroessetiefen);
    // The editor keeps both at least 1; a record from elsewhere is drawn as if it did.
    const qint32 szmax = std::max<qint32>(p.szmax, 1);
    const qint32 delta = std::max<qint32>(p.schlagdelta, 1);
    const double dir = p.lrsnachlinks == 5 ? -1.0 : 1.0;
    const double szb = p.szb, szt = p.szt;
    // x0 is the edge of count 0: the left one normally, the right one when the diagram grows to
    // the left. xfern is the opposite edge.
    const double x0 = dir < 0 ? p.xpos + szb : p.xpos;
    const double xfern = x0 + dir * szb;
    const double ytop = double(p.myhoehe) + p.hoeheversatz;
    // Width of one blow: with szb 5 and szmax 50 it is 0.1, so a count of 20 lies 2 to the right
    // of x0, or 2 to the left when dir is -1.
    const double dxs = szb / szmax;
    auto x = [&](double v) { return x0 + dir * v * dxs; };
    // Step i reaches from (i - 1) * 0.1 to i * 0.1 below the top, so unten(i) and oben(i + 1) are
    // the same height.
    auto oben = [&](int i) { return ytop - (i - 1) * 0.1; };
    auto unten = [&](int i) { return ytop - i * 0.1; };
    const int n = rammstufen(p);

    // 2. Alignment of name and height label.
    double refx = x0;
    // 1 centres on refx, 2 ends there, 3 starts there; by default the text runs from the zero edge
    // over the diagram.
    qint32 ausrichtung = dir > 0 ? 3 : 2;
    switch (p.lrsbez_zereli) {
    case 1:
        refx = x0 + dir * szb * 0.5;
        ausrichtung = 1;
        break;
    case 2:
        refx = p.xpos + szb;
        ausrichtung = 2;
        break;
    case 3:
        refx = p.xpos;
        ausrichtung = 3;
        break;
    }
    auto ausgerichtet = [&](const QString& t) {
        if (ausrichtung == 1)
            tcscenhinterlegtdirekt(t);
        else if (ausrichtung == 2)
            tcsendhinterlegtdirekt(t);
        else
            typecshinterlegtdirekt(t);
    };

    // 3. Reference point.
    double rx = 0, ry = 0;
    positn(refx, ytop);
    if (p.lrs_pos_vonhand == 6 || hoehenangabeauf == 5)
        linefd(-4.5);
    // Height label and name both start from this stored point, because drawing the first text
    // moves the current position.
    holeposition(rx, ry);

    // 4. Height label.
    if (hoehenangabeauf == 5) {
        positn(refx, hoehenangabeaufwert);
    } else {
        positn(rx, ry);
        if (p.lrs_pos_vonhand == 5) {
            // A fixed character size makes the hand-set distance independent of the font size
            // chosen for the label.
            ctrmag(10);
            linefd(-0.85 * p.pos_hoehe_mm_ueber_ok);
        }
    }
    ctrmag(schriftgroessehoehen);
    if (p.lrsmithoe == 5)
        ausgerichtet(bildehoehentext(textvorhoehen, p.hoehetext, p.myhoehe));

    // 5. Name.
    if (benennungauf == 5) {
        positn(refx, benennungaufwert);
    } else {
        positn(rx, ry);
        if (p.lrs_pos_vonhand == 6) {
            // The name moves up one more line when a height label needs the room below it.
            linefd(p.lrsmithoe == 5 ? -1.5 : -0.5);
        } else {
            ctrmag(10);
            linefd(-0.85 * p.pos_bez_mm_ueber_ok);
        }
    }
    ctrmag(schriftgroessebezeichnung);
    if (p.lrsmitbez == 5)
        zeichnetexthoch(p.bezz, ausrichtung, schriftgroessebezeichnung);

    // 6. White background for the measuring rods.
    if (messlattenkasten && messlattenkasten())
        fuellerechteckrgb(255, 255, 255, 0, x0, ytop - szt, xfern, ytop);

    // 7. Coloured bars.
    if (s.farbig == 5 && s.legende) {
        // The bars borrow entry 1 of the colour table, so its old value is kept and put back after
        // the loop.
        const rcolor_ext alt = farbtabelle[1];
        for (int i = 1; i <= n; ++i) {
            const double v = std::min(p.sztab[i], szmax);
            // A step counts as above the groundwater only if its lower end is: with groundwater at
            // 1.25, step 12 (to 1.2) is above and step 13 (to 1.3) below. The class comes from the
            // full count, though the bar is cut at szmax.
            s.legende->getlrsfarbe(p.sztab[i], p.gwfuerlegende >= i * 0.1);
            const int k = grenzpolygonausnahme(p, i);
            if (k > 0) {
                // A boundary polygon's own colour replaces the class colour for this step, and
                // white means no bar at all. The override cannot leak into the next step, as
                // getlrsfarbe sets the entry again.
                const rcolor_ext c = p.grenz[k].polystift;
                if (c.r == 255 && c.g == 255 && c.b == 255)
                    continue;
                farbtabelle[1] = c;
            }
            if (gefuelltenkastenauslassen(x0, oben(i), x(v), unten(i))) {
                positn(x0, oben(i));
                continue;
            }
            const std::pair<double, double> ecken[] = {
                {x0, oben(i)}, {x(v), oben(i)}, {x(v), unten(i)}, {x0, unten(i)}};
            fuellepunkte(1, ecken);
            positn(x0, oben(i));
            join(x(v), oben(i));
            join(x(v), unten(i));
            join(x0, unten(i));
            join(x0, oben(i));
        }
        farbtabelle[1] = alt;
    }

    // 8. Frame.
    {
        const Stiftwahl stift(2);
        zeichnerechteck(0, x0, xfern, ytop, ytop - szt);
    }

    // 9. Blow-count axis.
    ctrmag(schriftgroessetiefen);
    // The loops count in 64 bits because k + delta can pass the 32-bit range when szmax is very
    // large. If delta exceeds szmax, only 0 is labelled.
    if (qint64(szmax) / delta <= kGitterlinienMax) {
        double w = textbreite(QStringLiteral("10"));
        // The added letter reserves a gap between neighbouring numbers.
        for (qint64 k = 0; k <= szmax; k += delta)
            w = std::max(w, textbreite(QString::number(k) + QLatin1Char('j')));
        const double d = std::abs(delta * szb / szmax);
        // Shrinks the numbers to the line spacing: a widest label of 0.5 at a spacing of 0.25
        // halves the size. The depth grid has to set the size again afterwards.
        if (w > d && w > 0)
            ctrmag(schriftgroessetiefen * d / w);
        for (qint64 k = 0; k <= szmax; k += delta) {
            positn(x(double(k)), ytop - szt);
            join(x(double(k)), ytop);
            linefdhalb(-1);
            tcscenhinterlegtdirekt(QString::number(k));
        }
    }

    // 10. Depth grid.
    ctrmag(schriftgroessetiefen);
    // The test for a positive spacing comes first; it guards the division and keeps the loop from
    // running forever.
    if (p.tiefedelta > 0 && szt / p.tiefedelta <= kGitterlinienMax) {
        const double td = p.tiefedelta;
        // Multiplying avoids adding up rounding errors, and the tolerance of one hundredth of a
        // spacing keeps the line at the bottom edge.
        for (int k = 0; k * td <= szt + 0.01 * td; ++k) {
            const double d = k * td;
            positn(xfern, ytop - d);
            join(x0, ytop - d);
            QString t;
            if (p.artabshoehe == 0)
                t = realzutext(4, 1, d);
            else if (p.artabshoehe == 1)
                t = realzutext(1, stellentiefe, p.myhoehe - d);
            else
                t = realzutext(4, 1, d) % QStringLiteral(" (") % realzutext(1, stellentiefe, p.myhoehe - d) %
                    QLatin1Char(')');
            if (p.tiefelireoh == 0) {
                positn(x0, ytop - d);
                // Steps away from the diagram before writing; with dir 1 the text then ends left
                // of x0, with dir -1 it starts right of it.
                gspaceprop(u'w', -dir);
                linefd(0.5);
                text(t, dir < 0);
            } else if (p.tiefelireoh == 1) {
                positn(xfern, ytop - d);
                gspaceprop(u'w', dir);
                linefd(0.5);
                text(t, dir > 0);
            }
        }
    }

    // 11. Staircase, cut at the far edge.
    if (n >= 1) {
        const Stiftwahl stift(2);
        // Counts above szmax leave a gap in the line. With szmax 50 and counts 20, 60, 30 it goes
        // down at 20, across to 50, is lifted along step 2, then runs from 50 back to 30 and down.
        Strichpfad pfad(x0, ytop, xfern, unten(n));
        const qint32 c = p.sztab[1];
        if (c <= szmax) {
            pfad.positn(x(c), ytop);
            pfad.join(x(c), unten(1));
        } else {
            pfad.positn(x(szmax), unten(1));
        }
        for (int i = 2; i <= n; ++i) {
            const qint32 v = p.sztab[i], vor = p.sztab[i - 1];
            if (v <= szmax) {
                if (vor > szmax)
                    pfad.positn(x(szmax), oben(i));
                pfad.join(x(v), oben(i));
                pfad.join(x(v), unten(i));
            } else {
                if (vor <= szmax)
                    pfad.join(x(szmax), oben(i));
                pfad.positn(x(szmax), unten(i));
            }
        }
        // Closes the outline to the zero edge when at least one more step would have fitted: depth
        // 2.0 with 12 steps is closed at 1.2, with 20 steps it stays open at the frame.
        if (szt > (n + 1) * 0.09999999)
            pfad.join(x0, unten(n));
    }

    // 12. Step strokes.
    if (p.schraflrs == 5) {
        setzestift(1);
        Strichpfad pfad(x0, ytop, xfern, unten(n));
        for (int i = 1; i <= n; ++i) {
            pfad.positn(x0, unten(i));
            pfad.join(x(std::min(p.sztab[i], szmax)), unten(i));
        }
    }

    // 13. Counts beyond the far edge.
    if (s.uebermaxbeschriften == 5) {
        const double my = holemassstaby();
        // Limits the size so that numbers in neighbouring 10 cm steps keep apart: a scale value of
        // 50 allows at most 1000 / 60, about 16.7, and 100 only about 8.3.
        ctrmag(my > 0 ? std::min(1000 / (1.2 * my), schriftgroessetiefen) : schriftgroessetiefen);
        for (int i = 1; i <= n; ++i) {
            if (p.sztab[i] <= szmax)
                continue;
            positn(x(szmax), ytop - (i - 0.5) * 0.1);
            linefd(0.5);
            gspaceprop(u'W', dir);
            text(QString::number(p.sztab[i]), dir > 0);
        }
    }

    // 14. Texts at whole depths, always running away from the diagram.
    for (int i = 1; i <= kSondierungstexte; ++i) {
        if (p.lrstxte[i].isEmpty())
            continue;
        // Takes the far side when the depth labels stand at the zero edge, otherwise the zero
        // edge, so the two never share a side.
        if (p.tiefelireoh == 0) {
            positn(xfern, ytop - i);
            gspaceprop(u'w', dir);
            linefd(0.5);
            text(p.lrstxte[i], dir > 0);
        } else {
            positn(x0, ytop - i);
            gspaceprop(u'w', -dir);
            linefd(0.5);
            text(p.lrstxte[i], dir < 0);
        }
    }

    // 15. Boundary polygons.
    ctrmag(schriftgroessetiefen);
    zeichnegrenzpolygone(p);

    // 16. Caption.
    positn(x0 + dir * szb * 0.5, ytop);
    linefd(-2.5);
    tcscenhinterlegtdirekt(p.txtschlagzahlen);

    // 17. Groundwater.
    if (s.grundwasser == 5 && szt > p.gwfuerlegende) {
        quint8 r = 0, g = 0, b = 0;
        float breite = 0;
        // Number and properties of the pen are both read before the change, since a pen without a
        // number of 1 or more can be restored only from its colour and width.
        holestift(r, g, b, breite);
        const qint32 altnr = aktstiftnr;
        setzestiftdirekt(grundwasserfarbe.r, grundwasserfarbe.g, grundwasserfarbe.b, float(grundwasserstiftbreite));
        const double yg = ytop - p.gwfuerlegende;
        positn(x0, yg);
        join(xfern, yg);
        positn((x0 + xfern) / 2, yg);
        linefd(-0.3);
        tcscenkastendirekt(QStringLiteral("GW = ") + realzutext(1, 2, p.gwfuerlegende), false);
        if (altnr >= 1)
            setzestift(altnr);
        else
            setzestiftdirekt(r, g, b, breite);
    }

    // 18. Text below.
    const double xm = x0 + dir * szb * 0.5;
    positn(xm, ytop - szt);
    linefd(1.5);
    // Only the first # splits the text: "a#b#c" gives "a" and, below it, "b#c".
    const qsizetype raute = p.textunter.indexOf(u'#');
    if (raute < 0) {
        tcscenhinterlegtdirekt(p.textunter);
    } else {
        tcscenhinterlegtdirekt(p.textunter.left(raute));
        positn(xm, ytop - szt);
        linefd(3.0);
        tcscenhinterlegtdirekt(p.textunter.mid(raute + 1));
    }
    ctrmag(schriftgroessetiefen);
}

// Lists the counts in pairs of columns, depth and blow count, starting a new pair whenever the row
// limit is reached.
void zeichnelrstabelle(const lrs& p)
{
    const int n = rammwerte(p);
    if (p.mittabelle == 6 || n == 0)
        return;
    // The editor keeps the row count within 3..999; a record from elsewhere is drawn with at least one row.
    const int zeilen = std::max(p.anzzeilentabelle, 1);
    // Must precede all measuring below, as row height and column widths follow from this size.
    ctrmag(p.rmagtab);
    const double h = 1.3 * getzeichenhoehe();
    const double wW = textbreite(QStringLiteral("W"));
    // Rounds up: 45 values at 20 rows make 3 pairs, the last with 5 rows.
    const int paare = n / zeilen + (n % zeilen != 0 ? 1 : 0);
    // The last depth is the longest depth text, so it alone is measured; the counts follow no
    // order and are measured one by one.
    double w1 = std::max({0.00001, textbreite(p.tabuebe1), textbreite(realzutext(1, 2, n * 0.1))});
    double w2 = std::max(0.00001, textbreite(p.tabuebe21 + p.tabuebe22));
    for (int i = 1; i <= n; ++i)
        w2 = std::max(w2, textbreite(QString::number(p.sztab[i])));
    w1 += wW;
    w2 += wW;
    const double pw = w1 + w2;
    // On the left the table's full width is subtracted, so its pairs still read from left to right
    // and end at the set distance from the diagram.
    const double xs = p.lrsnachlinks == 5 ? p.xpos - paare * pw - p.tababstand : p.xpos + p.szb + p.tababstand;
    const double ytop = double(p.myhoehe) + p.hoeheversatz;

    // All backgrounds are filled before any text, so no fill can cover the writing of a
    // neighbouring pair. The heading row lies above ytop, the values below it.
    for (int c = 0; c < paare; ++c) {
        const int inpaar = std::min(zeilen, n - c * zeilen);
        const double xc = xs + c * pw;
        const double yu = ytop - inpaar * h;
        fuellerechteckrgb(p.tabcol.r, p.tabcol.g, p.tabcol.b, 0, xc, yu, xc + pw, ytop + h);
        positn(xc + w1, ytop + h);
        join(xc + w1, yu);
    }
    for (int c = 0; c < paare; ++c) {
        const double xc = xs + c * pw;
        positn(xc + w1 / 2, ytop + 0.5 * h);
        linefd(0.45);
        tcscendirekt(p.tabuebe1);
        positn(xc + w1 + w2 / 2, ytop + 0.5 * h);
        linefd(0.45);
        zeichnetextmitteunuebersetzt(p.tabuebe21 + QStringLiteral("\\t") + p.tabuebe22);
        const int erste = c * zeilen + 1, letzte = std::min(n, (c + 1) * zeilen);
        // Rows far outside the window: the next position is set anew. A
        // pair of columns wholly outside is told once for all its rows.
        const bool spalteverdeckt =
            textekoennennichtzeigen(xc, ytop - (letzte - erste + 0.5) * h, xc + pw, ytop - 0.5 * h, pw);
        // i runs on through the pairs while r restarts at 1: with 20 rows, the second pair begins
        // with i = 21, depth 2.10, in row 1.
        for (int i = erste; i <= letzte; ++i) {
            const int r = i - erste + 1;
            const double ym = ytop - (r - 0.5) * h;
            if (!spalteverdeckt && !textekoennennichtzeigen(xc, ym, xc + pw, ym, pw)) {
                positn(xc + w1 / 2, ym);
                linefd(0.5);
                tcscendirekt(realzutext(1, 2, i * 0.1));
                positn(xc + w1 + w2 / 2, ym);
                linefd(0.5);
                tcscendirekt(intzutext(p.sztab[i], 3));
            }
            // The row's upper line is drawn even when its texts are skipped.
            positn(xc, ytop - (r - 1) * h);
            join(xc + pw, ytop - (r - 1) * h);
        }
    }
}
