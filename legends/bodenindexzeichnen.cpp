// The soil identification chart on the sheet: drawing, hit tests and the
// editors of the chart, its polygons and the density polygon.
#include "legends/bodenindex.h"

#include "base/dienst.h"
#include "base/fenster.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cpt/drucksondierung.h"
#include "dialogs/diajobu.h"
#include "dialogs/farbwahl.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "legends/bodkonlegende.h"
#include "legends/cptlegende.h"

#include <algorithm>
#include <cmath>

namespace
{

// Draws the chart through the plotting calls and runs its dialogs. paint sets up the outer box,
// then an inner diagram with a logarithmic qc axis, and layers polygons, grid, readings, names and
// the density outline in that order. A click leads through finden to edit, which opens the polygon
// editors. Those editors write straight into the chart's polygons, so edit takes copies on entry
// and puts them back when it is cancelled. The dialogs are rebuilt on every pass of their loops,
// and control numbers hold for one pass. Polygon and value changes clear the shared flag
// gesichert.
void status(const QString& t)
{
    if (legendendienste.status)
        legendendienste.status(t);
}

/// Fills the current user window with a colour (fill entry 100 is borrowed).
void flaechefuellen(quint8 r, quint8 g, quint8 b, double x1, double y1, double x2, double y2)
{
    // The colour table is shared, so the entry is put back right after the fill; otherwise later
    // users of entry 100 would get this background colour.
    const rcolor_ext alt = farbtabelle[100];
    farbtabelle[100] = {r, g, b};
    fuellerechteck(100, x1, y1, x2, y2);
    farbtabelle[100] = alt;
}

// Calls come in pairs: true selects pen 11, false returns to the pen before it. A missing pen is
// skipped in both.
void rahmenstift(bool setzen)
{
    if (tquorstift* s = stifte[11].get())
        setzen ? s->setze() : s->setzeprev();
}

/// A number label of the qc axis: integers as integers.
QString zahltext(double v)
{
    // Values below 1 need a decimal, since rounding would turn 0.1 and 0.2 into 0.
    if (v < 1)
        return realzutext(1, 1, v);
    return QString::number(qint64(std::llround(v)));
}

} // namespace

// Removes blanks at the right end and keeps those at the left; a text of blanks alone becomes
// empty. The editors use it so that trailing blanks in a field do not count as a changed name.
QString rechtsgetrimmt(QString t)
{
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

namespace
{

// Control kinds for the dialog calls. Check boxes pass their state 5 or 6 in the same argument, so
// no kind here may use these two values.
constexpr int kAbbruch = 7, kVorgabe = 8, kKnopf = 9, kText = 1, kReell = 3, kTextfeld = 4;

} // namespace

// --- Drawing -----------------------------------------------------------------------------------

std::vector<double> tbodenindex::qcbeschriftungen() const
{
    // The steps below 1 are fixed. Above them each decade adds 1, 2 and 5 times its value until
    // one exceeds maxspitze: a maximum of 30 ends the list with 10 and 20.
    std::vector<double> w{0.1, 0.2, 0.5};
    for (double dekade = 1; dekade <= 10000; dekade *= 10)
        for (double f : {1.0, 2.0, 5.0}) {
            if (dekade * f > maxspitze)
                return w;
            w.push_back(dekade * f);
        }
    return w;
}

void tbodenindex::paint()
{
    // A qc range that a logarithmic axis cannot show is not drawn.
    if (mitlegende == 6 || !(minspitze > 0) || !(maxspitze > minspitze) || !(maxreib + 0.001 > minreib))
        return;
    const Kernelzustand zustand;
    // The extra 0.001 keeps the Rf range from being empty when both limits are equal, and lets the
    // label loop reach a whole maximum such as 8.
    const double rf1 = minreib, rf2 = maxreib + 0.001, qc1 = minspitze, qc2 = maxspitze;

    // 1. and 2. Outer frame and background.
    boxwerte();
    // Frame, background and heading use the whole box; the same value ranges are mapped again
    // below for the smaller inner diagram.
    pspace(xpa, xpb, ypa, ypb);
    cspace(0, 10, 0, 10);
    mapyl(rf1, rf2, qc1, qc2);
    ctrmag(maghoeheueber);
    setzestift(1);
    flaechefuellen(ro, gr, bl, rf1, qc1, rf2, qc2);
    rahmenstift(true);
    border();

    // 3. Heading.
    if (!ueberschrift.isEmpty()) {
        // Anchored at the middle of the upper edge, while the map still covers the outer box.
        positn((rf1 + rf2) / 2, qc2);
        linefd(1.5);
        tcscenkastendirekt(ueberschrift, false);
    }

    // 4. Inner diagram.
    const double b = xpb - xpa, h = ypb - ypa;
    // Margins are fractions of the box: at a width of 120, 0.15 and 0.05 leave 18 on the left and
    // 6 on the right. The map has to be set again for the new area.
    pspace(xpa + prozx1 * b, xpb - prozx2 * b, ypa + prozy1 * h, ypb - prozy2 * h);
    mapyl(rf1, rf2, qc1, qc2);
    rahmenstift(false);
    border();

    // 5. Soil polygons, polygon 1 on top.
    for (int i = kMaxBodenpolygone; i >= 1; --i) {
        // Downward order puts the lowest number on top, the same polygon that polygonnummer
        // returns, so the visible colour agrees with the classification where outlines overlap.
        rbodpoly& p = bodpoly[size_t(i)];
        if (p.apyr.getanz() > 2) {
            p.apyr.farbfuellendirekt(p.bodr, p.bodg, p.bodb);
            p.apyr.umrahmen();
        }
    }

    // 6. Grid and axis labels.
    ctrmag(maghoeheachsen);
    // The dashes apply to the grid and stay set until they are reset before the axis titles.
    setstrichelung(1, 1.0);
    for (double v : qcbeschriftungen()) {
        // No grid line at 0.1, where the frame runs with the default minimum; the label is still
        // written. The exact comparison works because the value comes from the same literal.
        if (v != 0.1) {
            positn(rf1, v);
            join(rf2, v);
        }
        positn(rf1, v);
        gspace(-1);
        linefd(0.5);
        tcsendkastendirekt(zahltext(v), false);
    }
    positn(0, qc1);
    linefd(1.5);
    tcscendirekt(QStringLiteral("0"));
    // Whole percent values only; the maximum 8 gives rf2 = 8.001, so 8 is still labelled. The
    // limit of 999 bounds the loop for very large axis ranges.
    for (int rf = 1; rf <= 999 && rf <= rf2; ++rf) {
        positn(rf, qc1);
        join(rf, qc2);
        positn(rf, qc1);
        linefd(1.5);
        tcscendirekt(QString::number(rf));
    }

    // 7. Axis titles.
    setstrichelung(0, 3.0);
    positn((rf1 + rf2) / 2, qc1);
    linefd(2.8);
    tcscendirekt(sxachse);
    // The middle of a logarithmic axis is the geometric mean: for 0.1 to 100 that is about 3.16,
    // not 50.
    positn(rf1, std::exp((std::log(qc1) + std::log(qc2)) / 2));
    gspaceprop(u'0', -4);
    ctrori(90);
    linefd(-0.5);
    tcscendirekt(syachse);
    // The turned text direction was for the qc title; without this reset the marks and names below
    // would be turned as well.
    ctrori(0);

    // 8. Readings of every CPT, clipped to the inner diagram.
    ctrmag(maghoeheboeden);
    double ix1 = 0, ix2 = 0, iy1 = 0, iy2 = 0;
    // Fetches the inner diagram's area, so that marks of readings beyond the axis limits are cut
    // off there.
    holepspace(ix1, ix2, iy1, iy2);
    cspace(ix1, ix2, iy1, iy2);
    if (treffereinzeichnen == 5 && drucksondierung) {
        for (int n = 1; n <= drucksondierung->cptct; ++n) {
            // Slots count from 1 and may be empty; the null test in the loop condition skips
            // those.
            const cpt* c = drucksondierung->slot(n);
            for (int i = 1; c && i <= c->anzwerte; ++i) {
                const double qc = c->druck[size_t(i)];
                // Without a positive qc there is neither a ratio nor a place on the logarithmic
                // axis.
                if (!(qc > 0))
                    continue;
                positn(c->reib[size_t(i)] * 100 / qc, qc);
                linefd(0.5);
                tcscendirekt(QStringLiteral("x"));
            }
        }
    }

    // 9. Soil names at the centroids, clipped to the outer box.
    cspace(xpa, xpb, ypa, ypb);
    // A pass of its own after all fills and readings, so no polygon covers a name drawn earlier.
    for (int i = kMaxBodenpolygone; i >= 1; --i) {
        rbodpoly& p = bodpoly[size_t(i)];
        double xs = 0, ys = 0;
        // The same limit of three points as for filling; a polygon whose centroid cannot be
        // computed stays without a name.
        if (p.apyr.getanz() > 2 && p.apyr.calcschwerpunkt(xs, ys)) {
            positn(xs, ys);
            linefd(0.5);
            tcscenkastendirekt(p.bodname, false);
        }
    }

    // 10. The density polygon, when the qc legend decides by it.
    if (cptlegende && cptlegende->polygonverwenden == 5 && lagerungpoly.getanz() > 0) {
        // The pen is set to the polygon's own colour here and goes back to pen 1 at the end of the
        // block.
        setzestiftdirekt(lagerungpolyfarbe.r, lagerungpolyfarbe.g, lagerungpolyfarbe.b, 0.4f);
        lagerungpoly.umrahmen();
        // A polygon with a point at exactly (0, 100), as in the defaults, gets its label at that
        // corner; any other gets it at the centroid.
        bool ecke = false;
        for (int i = 1; i <= lagerungpoly.getanz(); ++i)
            ecke = ecke || (lagerungpoly.getxwert(i) == 0 && lagerungpoly.getywert(i) == 100);
        const QString t = uebersetzegraphiktext(QStringLiteral("Lagerungsdichte"));
        double xs = 0, ys = 0;
        if (ecke) {
            positn(0, 100);
            linefd(1.5);
            gspaceprop(u'W', 1);
            typecskastendirekt(t, false);
        } else if (lagerungpoly.calcschwerpunkt(xs, ys)) {
            positn(xs, ys);
            linefd(0.5);
            tcscenkastendirekt(t, false);
        }
        setzestift(1);
    }
}

// --- Hit tests ------------------------------------------------------------------------------------

bool tbodenindex::finden(qint32 xmo, qint32 ymo)
{
    if (!getroffen(xmo, ymo))
        return false;
    if (shiftgedrueckt()) {
        // Shift skips the dialog and just repaints. Both branches count as a hit, even if the
        // dialog is cancelled.
        if (einstellen())
            dienst(legendendienste.neuzeichnen);
    } else {
        edit();
    }
    return true;
}

// --- Editors ---------------------------------------------------------------------------------------

QString tbodenindex::polygonpruefen(tschraff& p)
{
    // The tests build on each other: crossings need a real polygon, and the sign of the area tells
    // the orientation only when no edges cross. The bar characters separate the lines of the
    // message.
    if (p.getanz() < 3)
        return QStringLiteral("Polygon besitzt nur ") + QString::number(p.getanz()) +
               QStringLiteral(" Aufpunkte !|");
    double xs = 0, ys = 0;
    if (!p.keineueberschneidung(xs, ys))
        return QStringLiteral("Polygon besitzt eine Überschneidung bei|Rf = ") + realzutext(1, 3, xs) +
               QStringLiteral(" und qc = ") + realzutext(1, 3, ys) + QStringLiteral(".|");
    if (!(p.calcflaeche() > 0))
        return QStringLiteral("Polygonfläche <= 0.0 !|Polygon vermutlich rechts herum orientiert.|");
    return {};
}

// Shared editor for both kinds of polygon; n = 0 selects the density polygon, which has no name or
// alpha. For any other n, alpha must point to a value. The references lead into the chart itself,
// so changes take effect at once and leaving by the cancel button does not undo them. Returns
// whether anything changed.
bool tbodenindex::polygonfenster(int n, tschraff& p, QString& name, quint8& r, quint8& g, quint8& b,
                                 double* alpha)
{
    const bool lagerung = n == 0;
    bool geaendert = false;
    int start = 1;
    tdiajobu& d = *mydiajobu;
    QString titel;
    for (;;) {
        // Rebuilt on every pass, because the name may have been edited or loaded since the last
        // one.
        titel = lagerung ? QStringLiteral("Polygon Lagerungsdichte")
                         : QStringLiteral("Polygon-Nr. ") + QString::number(n) + QStringLiteral(":  ") + name;
        const int anz = p.getanz();
        // Shows up to 15 points, and the last page is filled from behind: with 20 points and start
        // 16 the rows are 6 to 20. An empty polygon gives 0 and 1, so the row loop does not run.
        const int letzter = std::min(std::max(start + 14, 15), anz);
        const int erster = std::max(letzter - 14, 1);
        d.init(nullptr, titel, 1);
        int nameedit = 0, alphaedit = 0;
        if (!lagerung) {
            d.add(0, 0, QStringLiteral("Name:"), kText);
            nameedit = d.addlang(60, 0, strauffuellen(name, 20), kTextfeld, 20, 20);
        }
        const int farbe =
            d.addfarbbutton(300, 0, QStringLiteral("&Farbe"), kKnopf, QStringLiteral("DDD"), r, g, b);
        if (!lagerung) {
            d.add(0, 28, QStringLiteral("alpha ="), kText);
            alphaedit = d.add(60, 28, realzutext(6, 2, alpha ? *alpha : 0), kReell);
            d.addinfomessage(160, 28, QStringLiteral("? "),
                             uebersetzedialogtext(QStringLiteral("Für Berechnung des Steifemoduls Es")) +
                                 QStringLiteral("|Es = alpha · qc|"),
                             1);
        }
        const int vor = d.add(0, 60, QStringLiteral("&vor     "), kKnopf);
        const int zurueck = d.add(90, 60, QStringLiteral("&zurück  "), kKnopf);
        const int abbruch = d.add(180, 60, QStringLiteral("&Abbruch "), kAbbruch);
        const int fertig = d.add(270, 60, QStringLiteral("&fertig  "), kVorgabe);
        const int speichern = d.add(360, 60, QStringLiteral("s&peichern"), kKnopf);
        const int anzahl = d.add(0, 90, intzutext(anz, 4) + QStringLiteral(" Punkte ändern"), kKnopf);
        const int laden = d.add(180, 90, QStringLiteral("&laden    "), kKnopf);
        d.add(0, 120, QStringLiteral("Nr"), kText);
        d.add(40, 120, QStringLiteral("Rf [-]"), kText);
        d.add(140, 120, QStringLiteral("qc [MN/m²]"), kText);
        d.add(300, 120, QStringLiteral("Polygon links herum"), kText);
        d.add(300, 140, QStringLiteral("definieren !!!"), kText);
        d.add(300, 160, QStringLiteral("Polygon muss nicht"), kText);
        d.add(300, 180, QStringLiteral("geschlossen werden !"), kText);
        std::vector<std::pair<int, int>> zeilen;
        for (int i = erster; i <= letzter; ++i) {
            const int y = 140 + 22 * (i - erster);
            d.add(0, y, intzutext(i, 2), kText);
            const int ex = d.add(40, y, realzutext(8, 3, p.getxwert(i)), kReell);
            const int ey = d.add(140, y, realzutext(8, 3, p.getywert(i)), kReell);
            zeilen.emplace_back(ex, ey);
        }
        // An empty polygon has no rows, and front() and back() need at least one.
        if (!zeilen.empty())
            d.defdeltaedit(zeilen.front().first, zeilen.back().second, 2);
        // Name and alpha are taken whichever button closes the editor.
        d.setzeabbruchliest();
        const int knopf = d.doit();

        if (!lagerung) {
            const QString neu = rechtsgetrimmt(d.gettxt(nameedit));
            double a = *alpha;
            d.getdoub(alphaedit, a);
            // A negative alpha is raised to 0 before the comparison, so the stored value cannot be
            // negative after this dialog.
            a = std::max(a, 0.0);
            geaendert = geaendert || neu != name || a != *alpha;
            name = neu;
            *alpha = a;
        }
        // Leaves before the point fields are read: edits on the visible page are dropped, while
        // those taken on earlier passes remain.
        if (knopf == abbruch || knopf < 0)
            break;
        for (int i = erster; i <= letzter; ++i) {
            const auto& [ex, ey] = zeilen[size_t(i - erster)];
            double x = p.getxwert(i), y = p.getywert(i);
            d.getdoub(ex, x);
            d.getdoub(ey, y);
            x = std::max(x, 0.0);
            // qc is raised to the lower axis limit, as zero has no place on a logarithmic axis;
            // with the default, 0 becomes 0.1.
            y = std::max(y, minspitze);
            if (x != p.getxwert(i)) {
                p.setzexwert(i, x);
                geaendert = true;
            }
            if (y != p.getywert(i)) {
                p.setzeywert(i, y);
                geaendert = true;
            }
        }
        // Tested after the fields are read, so finishing keeps the edits of the visible page.
        if (knopf == fertig)
            break;
        if (knopf == vor)
            start += 15;
        else if (knopf == zurueck)
            start -= 15;
        // The inner max keeps the upper bound at 1 for an empty polygon; std::clamp requires that
        // it is not below the lower bound.
        start = std::clamp(start, 1, std::max(1, p.getanz()));
        if (knopf == anzahl) {
            int neu = p.getanz();
            if (zahleingabe(nullptr, QStringLiteral("Polygonpunkte"), QStringLiteral("Anzahl Polygonpunkte"),
                            0, kMaxBodenpolygonpunkte, 0, 0, neu) &&
                neu != p.getanz()) {
                p.setzeanz(neu);
                geaendert = true;
            }
        } else if (knopf == farbe) {
            // The colour dialog writes through the references, so the old values are kept to
            // detect a change.
            const quint8 r0 = r, g0 = g, b0 = b;
            farbwahl(r, g, b, lagerung ? QStringLiteral("Lagerungsdichte") : name);
            geaendert = geaendert || r != r0 || g != g0 || b != b0;
        } else if (knopf == speichern) {
            // The visible fields were taken above, so the file gets what the dialog shows. The
            // editor stays open afterwards.
            lagerung ? lagerungsichern() : einzelpolysichern(n);
        } else if (knopf == laden) {
            // Loading replaces the data behind the references, and the next pass shows it. The
            // loaders do not mark the chart as unsaved, so that happens here.
            if (lagerung ? lagerungladen() : einzelpolyladen(n)) {
                gesichert = false;
                geaendert = true;
            }
        }
    }
    // Checked once on leaving, after cancel too. A failed test produces a message; the polygon
    // keeps its points.
    const QString fehler = polygonpruefen(p);
    if (!fehler.isEmpty())
        meldungsboxmitton(lagerung ? QStringLiteral("Fehler") : titel, fehler, QStringLiteral("OK      |"), 0,
                          1);
    if (geaendert)
        gesichert = false;
    return geaendert;
}

void tbodenindex::vonhand(int n)
{
    // Also keeps 0 away from the shared editor, where it would mean the density polygon.
    if (n < 1 || n > kMaxBodenpolygone)
        return;
    rbodpoly& p = bodpoly[size_t(n)];
    polygonfenster(n, p.apyr, p.bodname, p.bodr, p.bodg, p.bodb, &p.alpha_es);
}

void tbodenindex::vonhandlagerung()
{
    // Fills the name parameter, which the editor does not read or write for the density polygon.
    QString keinname;
    polygonfenster(0, lagerungpoly, keinname, lagerungpolyfarbe.r, lagerungpolyfarbe.g, lagerungpolyfarbe.b,
                   nullptr);
}

void tbodenindex::polyaendern()
{
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, QStringLiteral("Polygonzüge ändern"));
        // Holds the control number of each polygon's button for this pass, to find the polygon
        // from the button pressed.
        std::array<int, kMaxBodenpolygone + 1> knoepfe{};
        for (int i = 1; i <= kMaxBodenpolygone; ++i)
            knoepfe[size_t(i)] = d.add(i <= 10 ? 0 : 200, 28 * ((i - 1) % 10),
                                       strauffuellen(bodpoly[size_t(i)].bodname, 20), kKnopf, 1);
        const int ok = d.add(0, 300, QStringLiteral("&OK      "), kVorgabe);
        const int abbruch = d.add(100, 300, QStringLiteral("&Abbruch  "), kAbbruch);
        const int speichern = d.add(200, 300, QStringLiteral("&speichern"), kKnopf);
        const int laden = d.add(300, 300, QStringLiteral("&laden    "), kKnopf);
        const int knopf = d.doit();
        // OK and cancel are equal here, because the polygons are edited in place. Taking changes
        // back is left to the cancel branch of the chart dialog.
        if (knopf == ok || knopf == abbruch || knopf < 0)
            return;
        if (knopf == speichern) {
            allepolysichern();
        } else if (knopf == laden) {
            if (allepolyladen())
                gesichert = false;
        } else {
            for (int i = 1; i <= kMaxBodenpolygone; ++i)
                if (knopf == knoepfe[size_t(i)])
                    vonhand(i);
        }
    }
}

void tbodenindex::edit()
{
    // The copies for cancelling and for the comparison on OK. The density polygon is kept
    // separately because the block lines do not contain it.
    for (int i = 1; i <= kMaxBodenpolygone; ++i)
        copypoly(tmpbodpoly[size_t(i)], bodpoly[size_t(i)]);
    const tschraff altlagerung = lagerungpoly;
    const rcolor_ext altlagerungsfarbe = lagerungpolyfarbe;
    const QStringList altwerte = blocksichern();
    const quint8 altml = mitlegende;
    const bool altgesichert = gesichert;
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, QStringLiteral("Bodenidentifikations-Diagramm"));
        const int zeigen =
            d.add(0, 0, QStringLiteral("&darstellen + Drucksondierung einfärben"), mitlegende == 5 ? 5 : 6);
        d.add(0, 28, QStringLiteral("Überschrift:"), kText);
        const int ue = d.addlang(140, 28, ueberschrift, kTextfeld, 30, 150);
        d.add(0, 56, QStringLiteral("x-Achse:"), kText);
        const int sx = d.addlang(140, 56, sxachse, kTextfeld, 30, 150);
        d.add(0, 84, QStringLiteral("y-Achse:"), kText);
        const int sy = d.addlang(140, 84, syachse, kTextfeld, 30, 150);
        d.add(0, 112, QStringLiteral("links: "), kText);
        const int li = d.add(140, 112, realzutext(8, 2, links), kReell);
        d.add(260, 112, QStringLiteral("Breite:"), kText);
        const int br = d.add(340, 112, realzutext(8, 2, lbreite), kReell);
        d.add(0, 140, QStringLiteral("oben:"), kText);
        const int ob = d.add(140, 140, realzutext(8, 2, oben), kReell);
        d.add(260, 140, QStringLiteral("Höhe:"), kText);
        const int ho = d.add(340, 140, realzutext(8, 2, lhoehe), kReell);
        d.add(0, 168, QStringLiteral("Schriftgröße Überschrift [mm]:"), kText);
        const int gue = d.add(260, 168, realzutext(8, 2, maghoeheueber / 10), kReell);
        d.add(0, 196, QStringLiteral("Schriftgröße Achsen [mm]:"), kText);
        const int gac = d.add(260, 196, realzutext(8, 2, maghoeheachsen / 10), kReell);
        d.add(0, 224, QStringLiteral("Schriftgröße Böden [mm]:"), kText);
        const int gbo = d.add(260, 224, realzutext(8, 2, maghoeheboeden / 10), kReell);
        d.add(0, 252, QStringLiteral("max Rf [-]:"), kText);
        const int mrf = d.add(140, 252, realzutext(6, 2, maxreib), kReell);
        d.add(260, 252, QStringLiteral("max qc [MN/m²]:"), kText);
        const int mqc = d.add(380, 252, realzutext(5, 1, maxspitze), kReell);
        const int hg = d.addfarbbutton(0, 280, QStringLiteral("&Hintergrundfarbe"), kKnopf,
                                       QStringLiteral("DDD"), ro, gr, bl);
        const int mw =
            d.add(260, 280, QStringLiteral("&Messwerte eintragen"), treffereinzeichnen == 5 ? 5 : 6);
        const int lag = d.add(0, 308, QStringLiteral("Polygon Lagerungsdichte"), kKnopf);
        const int ok = d.add(0, 344, QStringLiteral("&OK      "), kVorgabe);
        const int abbruch = d.add(140, 344, QStringLiteral("&Abbruch  "), kAbbruch);
        const int polygone = d.add(280, 344, QStringLiteral("&Polygone "), kKnopf);
        for (int c : {ue, sx, sy, li, br, ob, ho, gue, gac, gbo, mrf, mqc, hg, mw, lag, polygone})
            d.swapaktiv(zeigen, c);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf == 1 || knopf < 0) {
            // Undoes the work of the sub-editors too, which wrote directly into the chart during
            // earlier passes.
            for (int i = 1; i <= kMaxBodenpolygone; ++i)
                copypoly(bodpoly[size_t(i)], tmpbodpoly[size_t(i)]);
            lagerungpoly = altlagerung;
            lagerungpolyfarbe = altlagerungsfarbe;
            const QStringList werte = altwerte;
            int pos = 0;
            // Feeds the lines taken on entry back through the normal block reader, which restores
            // titles, sizes, axis limits and colours without a second list of members.
            blockladen([&werte, &pos](QString& s) {
                if (pos >= werte.size())
                    return false;
                s = werte[pos++];
                return true;
            });
            mitlegende = altml;
            // The sub-editors may have cleared the flag; with the old contents back, the old state
            // holds again.
            gesichert = altgesichert;
            status(QString());
            return;
        }
        // Comes before the fields are taken over, so the undo step does not yet contain this
        // pass's input.
        dienst(legendendienste.undospeichern);
        mitlegende = quint8(d.getbool56(zeigen));
        // With the check box off the fields are not read, so hiding the chart leaves its settings
        // as they were.
        if (mitlegende == 5) {
            ueberschrift = rechtsgetrimmt(d.gettxt(ue));
            sxachse = rechtsgetrimmt(d.gettxt(sx));
            syachse = rechtsgetrimmt(d.gettxt(sy));
            d.getdoub(li, links);
            d.getdoub(br, lbreite);
            d.getdoub(ob, oben);
            d.getdoub(ho, lhoehe);
            // Members are in tenths of a millimetre, fields in millimetres: 25 is shown as 2.5.
            // Input is limited to 0 to 5 mm, so 7 is stored as 50.
            auto groesse = [&d](int nr, double& wert) {
                double mm = wert / 10;
                d.getdoub(nr, mm);
                wert = std::clamp(mm, 0.0, 5.0) * 10;
            };
            groesse(gue, maghoeheueber);
            groesse(gac, maghoeheachsen);
            groesse(gbo, maghoeheboeden);
            d.getdoub(mrf, maxreib);
            d.getdoub(mqc, maxspitze);
            // Keeps each maximum above its minimum, which this dialog does not offer for editing.
            // With a qc minimum of 0.1, a maximum of 0 becomes 1.1; paint draws nothing for an
            // empty or reversed qc range.
            if (!(maxreib > minreib))
                maxreib = minreib + 0.1;
            if (!(maxspitze > minspitze))
                maxspitze = minspitze + 1;
            treffereinzeichnen = quint8(d.getbool56(mw));
        }
        // The sub-dialogs open after the fields were taken over, so the next pass shows what was
        // typed before the button was pressed.
        if (knopf == polygone) {
            polyaendern();
        } else if (knopf == lag) {
            vonhandlagerung();
        } else if (knopf == hg) {
            farbwahl(ro, gr, bl, QStringLiteral("Hintergrund"));
        } else if (knopf == ok) {
            // The block lines cover settings and soil polygons, and the density polygon is
            // compared on its own. Equal counts are required first, so that the point loop can use
            // one index for both outlines.
            bool gleich = blocksichern() == altwerte && lagerungpolyfarbe == altlagerungsfarbe &&
                          lagerungpoly.getanz() == altlagerung.getanz();
            for (int i = 1; gleich && i <= kMaxBodenpolygone; ++i)
                gleich = polygleich(bodpoly[size_t(i)], tmpbodpoly[size_t(i)]);
            for (int i = 1; gleich && i <= lagerungpoly.getanz(); ++i)
                gleich = std::abs(lagerungpoly.getxwert(i) - altlagerung.getxwert(i)) <= 0.001 &&
                         std::abs(lagerungpoly.getywert(i) - altlagerung.getywert(i)) <= 0.001;
            // The flag is cleared but not set here, so changes that were unsaved before the dialog
            // stay marked.
            if (!gleich)
                gesichert = false;
            // A visible rflegende is switched off when the chart is shown, so the two are not
            // active together after OK.
            if (mitlegende == 5 && rflegende && rflegende->mymitlegende())
                rflegende->setzedisable();
            dienst(legendendienste.neuzeichnen);
            status(QString());
            return;
        }
    }
}
