/*
 * Collects four corners by mouse click and lets tvier assign zone classes to the soil layers whose
 * middle lies inside them. tfourknot keeps the corners in xxx and yyy from index 1, with anz
 * counting those set; a mouse move supplies the world position that the next click stores. The
 * fourth accepted corner calls tuewas, after which counting starts again and the tool stays on.
 */
#include "sheet/vierpunkte.h"

#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/schraff.h"
#include "graphics/stift.h"
#include "profiles/profilbloecke.h"
#include "profiles/profildaten.h"
#include "sheet/abbildung.h"
#include "sheet/blattdienste.h"
#include "sheet/homogenber.h"

#include <cmath>

namespace
{

/// Pen of the rubber band.
constexpr int kGummibandstift = 2;

/// True for a counter-clockwise (or degenerate) triangle; an area that is
/// not a number fails.
bool linksherum(double x1, double x2, double x3, double y1, double y2, double y3)
{
    return dreiecksflaeche(x1, x2, x3, y1, y2, y3) >= 0;
}

void linksherummelden()
{
    meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Links herum anklicken !|"), QStringLiteral("&OK    |"),
                      0, 1);
}

} // namespace

void tfourknot::info()
{
    aktiv = true;
    mitfenstertext = true;
}

void tfourknot::neuzeichnen() const
{
    if (blattdienste.neuzeichnen)
        blattdienste.neuzeichnen();
}

bool tfourknot::wmmousemove(int xmo, int ymo)
{
    // A repeated event for the same pixel is dropped, which saves a repaint.
    if (!aktiv || (xmo == xmo1 && ymo == ymo1))
        return false;
    xmo1 = xmo;
    ymo1 = ymo;
    Blattpunkt p;
    pixelzuwelt(xmo, ymo, p);
    xur = p.x;
    yur = p.y;
    if (mitfenstertext && blattdienste.status)
        blattdienste.status(QStringLiteral("x / y = ") + realzutext(10, 3, xur) + QStringLiteral("  ") +
                                realzutext(10, 3, yur),
                            1);
    xakt = xur;
    yakt = yur;
    // The rubber band exists only after the first corner, so earlier moves need no repaint.
    if (anz > 0)
        neuzeichnen();
    return true;
}

bool tfourknot::wmlbuttondown(int xmo, int ymo)
{
    if (!aktiv)
        return false;
    xmo1 = xmo;
    ymo1 = ymo;
    // The corner is taken from xur, yur as left by the last wmmousemove; the pixel passed here is
    // not converted. A move must therefore come before the first click.
    ++anz;
    if (anz == 1) {
        xakt = xur;
        yakt = yur;
    }
    xxx[anz] = xur;
    yyy[anz] = yur;
    // In strict mode the first turn is checked as soon as three corners exist: (0,0), (4,0), (4,3)
    // passes, while (0,0), (0,3), (4,3) runs clockwise, brings the message and discards all three.
    if (seistreng && anz == 3 && !linksherum(xxx[1], xxx[2], xxx[3], yyy[1], yyy[2], yyy[3])) {
        linksherummelden();
        anz = 0;
    } else if (anz == 4) {
        const bool gut = !seistreng || (linksherum(xxx[2], xxx[3], xxx[4], yyy[2], yyy[3], yyy[4]) &&
                                        linksherum(xxx[3], xxx[4], xxx[1], yyy[3], yyy[4], yyy[1]));
        if (!gut) {
            linksherummelden();
        } else {
            tuewas();
        }
        anz = 0;
    }
    neuzeichnen();
    return true;
}

bool tfourknot::wmrbuttondown(int, int)
{
    if (!aktiv)
        return false;
    anz = 0;
    neuzeichnen();
    return true;
}

bool tfourknot::istimviereck(double x, double y) const
{
    // Uses the corners in click order and needs all four of them set.
    tschraff viereck;
    for (int i = 1; i <= 4; ++i)
        viereck.add(xxx[i], yyy[i]);
    return viereck.punktistdrin(x, y, true);
}

bool tfourknot::istxyimviereck(double xt, double yt) const
{
    // Splits the quadrilateral along the diagonal from 1 to 3 and asks whether the point lies left
    // of all three sides of either half, which presumes counter-clockwise corners. In the square
    // (0,0), (4,0), (4,4), (0,4) the point (3,1) falls in the first half and (1,3) in the second.
    auto f = [&](int a, int b) { return dreiecksflaeche(xxx[a], xxx[b], xt, yyy[a], yyy[b], yt); };
    return (f(1, 2) > 0 && f(2, 3) > 0 && f(3, 1) > 0) || (f(3, 4) > 0 && f(4, 1) > 0 && f(1, 3) > 0);
}

void tfourknot::gummibandzeichnen() const
{
    if (!aktiv || anz <= 0)
        return;
    setzestift(kGummibandstift);
    positn(xxx[1], yyy[1]);
    for (int i = 2; i <= anz; ++i)
        join(xxx[i], yyy[i]);
    join(xakt, yakt);
    // With three corners set the mouse stands for the fourth, so the line back to the first shows
    // the finished outline.
    if (anz == 3)
        join(xxx[1], yyy[1]);
}

// The zone assignment ------------------------------------------------------------------

tvier& vier()
{
    static tvier v;
    return v;
}

bool tvier::infonew()
{
    if (mydiajobu) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("\"Homogenbereiche\""));
        d.add(0, 0, QStringLiteral("Sie müssen vier Punkte anklicken."), 1);
        d.add(0, 20, QStringLiteral("Allen Schichten, deren Schwerpunkt im Viereck liegt,"), 1);
        d.add(0, 40, QStringLiteral("können \"Homogenbereiche\" zu gewiesen werden."), 1);
        d.add(0, 68, QStringLiteral("Rechte Maustaste setzt zurück."), 1);
        d.add(0, 96, QStringLiteral("Taste {Esc] beendet die Definition."), 1);
        const int ok = d.add(0, 132, QStringLiteral("&OK      "), 8);
        d.add(100, 132, QStringLiteral("&Abbruch "), 7);
        if (d.doit() != ok)
            return false;
    }
    anz = 0;
    // No pixel in the window has these coordinates, so the first move is evaluated even at 0, 0.
    xmo1 = ymo1 = -1;
    info();
    eingabemodussetzen(this);
    return true;
}

// A key ends the pick and then does its usual work (scrolling, Escape).
bool tvier::tastedrueck(int)
{
    eingabemodusbeenden(this);
    return false;
}

void tvier::beendet()
{
    // Cleared before the repaint so that the rubber band disappears with it.
    anz = 0;
    deinit();
    if (blattdienste.neuzeichnen)
        blattdienste.neuzeichnen();
}

void tvier::tuewas()
{
    for (int i = 1; i <= 4; ++i) {
        xx[i] = xxx[i];
        yy[i] = yyy[i];
    }
    if (blattdienste.undospeichern)
        blattdienste.undospeichern();
    rks_schicht.clear();
    for (int i = 1; i <= anzbohrprofile; ++i) {
        // Passes over empty slots, entries with a nonzero bohrung_brunnen and profiles without
        // layers.
        if (!bohrprofile[i] || bohrprofile[i]->bohrung_brunnen != 0 || !bohrprofile[i]->schicht)
            continue;
        const rks& p = *bohrprofile[i];
        double h = 0;
        if (!liesrealzahl(p.hoehetext, h))
            h = 0;
        for (int j = 1; j <= p.schct; ++j) {
            // Middle depth of the layer; the first one starts at depth 0. Lower bounds of 2 and 5
            // give 1 and 3.5, which with a top height of 100 and no offset are tested at 99 and
            // 96.5.
            const double m = j == 1 ? p.lage(1).tiefe / 2.0 : (p.lage(j - 1).tiefe + p.lage(j).tiefe) / 2.0;
            if (istimviereck(p.xpos + p.bohrbreite, h - m + p.hoeheversatz))
                rks_schicht.push_back({i, j});
        }
    }
    if (rks_schicht.empty() || !homogenber)
        return;
    QString s;
    bool loeschen = false;
    if (!homogenber->gethomo(s, loeschen))
        return;
    // Pairs of set and class; reading stops at the first field that is no number.
    std::vector<std::pair<qint32, qint32>> paare;
    const QStringList felder = s.split(QLatin1Char('\t'));
    // "1", "3", "2", "5" become the pairs (1,3) and (2,5); a single field left at the end is
    // ignored.
    for (qsizetype n = 0; n + 1 < felder.size(); n += 2) {
        qint32 satz = 0, klasse = 0;
        if (!textzuint(felder[n], satz) || !textzuint(felder[n + 1], klasse))
            break;
        paare.emplace_back(satz, klasse);
    }
    for (const rrks_schicht& r : rks_schicht) {
        lag& l = bohrprofile[r.rksnr]->lage(r.schnr);
        // All sets are zeroed first, so a set not named in the pairs ends without a class, and
        // `loeschen` needs nothing more. If a set is named twice, the later pair wins.
        for (int f = 1; f <= kHomogenklassenMax; ++f)
            l.homoklassennr[f] = 0;
        if (loeschen)
            continue;
        for (const auto& [satz, klasse] : paare)
            if (satz >= 1 && satz <= kHomogenklassenMax)
                l.homoklassennr[satz] = klasse;
    }
    if (blattdienste.geaendert)
        blattdienste.geaendert();
    if (blattdienste.neuzeichnen)
        blattdienste.neuzeichnen();
}
