// The mouse tools of the layer polygons: digitising with snapping, opening
// and deleting polygons by a click, dragging, editing, inserting and
// deleting single points, each with a one-step take-back on Backspace.
#include "sheet/schichtpolygone.h"

#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/geometrie.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "platform/application.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildaten.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{

// Start value for the nearest-point and extent searches; it must exceed every distance and
// coordinate met, or the first candidate would not replace it.
constexpr double kGross = 1e20;

void fehlerbox(const QString& text)
{
    meldungsboxmitton(QStringLiteral("Fehler"), text, QStringLiteral("OK      |"), 0, 1);
}

/// The click test of the tools: a horizontal ray through the click crosses
/// the outline an odd number of times left of it.
bool polygontreffer(const rschichtpolygon& p, double x, double y)
{
    const int n = p.anzpkte;
    if (n < 1)
        return false;
    // The x extent of the outline gives the two ends of the horizontal test segment, so it reaches
    // past no edge and misses none at height y.
    double xmin = kGross, xmax = -kGross;
    for (int i = 1; i <= n; ++i) {
        xmin = std::min(xmin, p.x[i]);
        xmax = std::max(xmax, p.x[i]);
    }
    int schnitte = 0;
    for (int k = 1; k <= n; ++k) {
        // Edge k runs from the point before it to point k; for k = 1 that is point n, which closes
        // the outline without a stored closing point.
        const int vor = k == 1 ? n : k - 1;
        double xs = 0, ys = 0;
        // Crossings to the right of the click are left out. For a square from 0 to 10 and y = 5, a
        // click at x = 4 counts the edge at 0, one crossing, so inside; a click at x = 12 counts
        // the edges at 0 and 10, two crossings, so outside.
        if (streckenschnittpunkt(xs, ys, p.x[vor], p.y[vor], p.x[k], p.y[k], xmin, y, xmax, y) && xs < x)
            ++schnitte;
    }
    return schnitte % 2 == 1;
}

double abstand(double xa, double ya, double xb, double yb) { return std::hypot(xa - xb, ya - yb); }

/// One of the information dialogs that start a mode: text lines, optional
/// snap check boxes, OK and cancel. False after cancel.
bool infodialog(const QString& titel, const std::vector<std::pair<int, QString>>& zeilen, int yschalter,
                int* schicht, int* profil, int yknoepfe)
{
    // The dialogs share one global dialog object, so it is set up afresh here and its fields must
    // be read before another dialog uses it.
    tdialog& d = *dialog;
    tdialoginit(d);
    for (const auto& [y, text] : zeilen)
        tdialogadd(d, 0, y, text, 1);
    // Index 0 stands for "no check boxes"; they are added when both snap settings are passed, and
    // yschalter has no effect otherwise.
    int s1 = 0, s2 = 0;
    if (schicht && profil) {
        s1 = tdialogadd(d, 0, yschalter, QStringLiteral("auf &Schichtgrenzen einrasten"),
                        *schicht == 5 ? 5 : 6);
        s2 = tdialogadd(d, 0, yschalter + 28, QStringLiteral("auf vorhandene Schicht&polygone einrasten"),
                        *profil == 5 ? 5 : 6);
    }
    const int ok = tdialogadd(d, 0, yknoepfe, QStringLiteral("&OK       "), 8);
    tdialogadd(d, 150, yknoepfe, QStringLiteral("&Abbruch  "), 7);
    tdialogtitel(d, titel);
    tdialoganordnen(d);
    int knopf = 0;
    tdialogdoit(d, knopf);
    // A cancel leaves before the check boxes are read, so the caller's snap settings keep their
    // old values.
    if (knopf != ok)
        return false;
    // The boxes are written back in the 5 (on) and 6 (off) coding that the snap tests compare
    // against.
    if (s1 > 0) {
        *schicht = d.a[size_t(s1)].sch ? 5 : 6;
        *profil = d.a[size_t(s2)].sch ? 5 : 6;
    }
    return true;
}

} // namespace

// Mapping ------------------------------------------------------------------------------

void tschichtpolygone::calcanfwerte()
{
    // Brings the plot space into view units, the unit in which getxmm1ymm1 expresses a mouse
    // position. A standard magnification of 0 gives 0 here instead of a division by zero.
    const double v = vergroesserungstandard != 0 ? 12768.0 / vergroesserungstandard : 0.0;
    xpp1 = abb.verh * abb.xpa * v;
    xpp2 = abb.verh * abb.xpb * v;
    ypp1 = abb.verh * abb.ypa * v;
    ypp2 = abb.verh * abb.ypb * v;
    // World units per view unit. With a plot space from 0 to 200 view units and a world width of
    // 50 the factor is 50 / 200 = 0.25. A plot space of no width gives 0, so every pixel then maps
    // to xma.
    fakx = xpp2 != xpp1 ? (abb.xmb - abb.xma) / (xpp2 - xpp1) : 0.0;
    faky = ypp2 != ypp1 ? (abb.ymb - abb.yma) / (ypp2 - ypp1) : 0.0;
}

// Relies on the factors of calcanfwerte, so the mouse handlers call that first; otherwise a
// changed mapping or magnification would give points of the old one.
void tschichtpolygone::getxmm1ymm1(double& x, double& y, int xmo, int ymo)
{
    const double f = vergroesserungstandard != 0 ? vergroesserung / vergroesserungstandard : 0.0;
    const double hx = (double(xmo) + hori - clientlinks) * f;
    // Client pixels count downwards and world heights upwards, hence ymo is subtracted from the
    // client height.
    const double hy = (double(clienthoehe) + verti - clientoben - ymo) * f;
    // Offset from the plot space corner, scaled and moved to the world corner: with xpp1 = 0, fakx
    // = 0.25 and xma = 0, hx = 40 gives x = 10.
    x = (hx - xpp1) * fakx + abb.xma;
    y = (hy - ypp1) * faky + abb.yma;
}

// Direct drawing -------------------------------------------------------------------------

bool tschichtpolygone::graphinit(int stift)
{
    // Without the service or without a client window nothing is opened; callers then skip the
    // drawing but still keep their points and counts up to date.
    if (!polygondienste.direktbeginnen || !polygondienste.direktbeginnen())
        return false;
    direkt = true;
    grinit(QString(), 0, true, abb.pel, abb.verh);
    pspace(abb.xpa, abb.xpb, abb.ypa, abb.ypb);
    map(abb.xma, abb.xmb, abb.yma, abb.ymb);
    setzestift(stift);
    // The new drawing context starts in copy mode whatever the kernel remembers.
    setzezeichenmodus(1);
    // In not-xor mode a line drawn a second time at the same place disappears again. The rubber
    // band and the erasing of the digitised line depend on it.
    setzezeichenmodus(3);
    return true;
}

void tschichtpolygone::graphende()
{
    // Makes the call harmless after a failed graphinit, so wmrbuttondown can call it without
    // asking whether drawing was opened.
    if (!direkt)
        return;
    direkt = false;
    // The mode is reset while the drawing is still open, so that later output does not inherit
    // not-xor.
    setzezeichenmodus(1);
    grende();
    if (polygondienste.direktbeenden)
        polygondienste.direktbeenden();
}

void tschichtpolygone::digitlinie(int n, double xe, double ye)
{
    // Without a first point there is no start position; pxx[1] would be a leftover of an earlier
    // line.
    if (n < 1)
        return;
    positn(pxx[1], pyy[1]);
    for (int i = 2; i <= n; ++i)
        join(pxx[i], pyy[i]);
    join(xe, ye);
}

void tschichtpolygone::aktloeschen()
{
    if (!aktiv)
        return;
    // Drawing the same line again in not-xor mode removes it from the window, so xur and yur must
    // still hold the end of the line as it was last drawn.
    if (anz >= 1 && graphinit(iflil)) {
        digitlinie(anz, xur, yur);
        graphende();
    }
    // The count is cleared even if no drawing could be opened; the old coordinates stay in pxx and
    // pyy but are no longer read as digitised points.
    anz = 0;
}

void tschichtpolygone::repaint()
{
    if (!aktiv || anz < 1 || fuerwas != Polygonmodus::neuesprofil_)
        return;
    // Runs as part of a scene paint, whose drawing is already open, so graphinit is not used; pen
    // 1 is put back for whatever is drawn next.
    setzestift(iflil);
    digitlinie(anz, xur, yur);
    setzestift(1);
}

// Mode starts ----------------------------------------------------------------------------

bool tschichtpolygone::modusstarten(Polygonmodus m, const Polygonabbildung& a, int niflil)
{
    // The mapping has to be stored before calcanfwerte, which derives the conversion factors from
    // it.
    abb = a;
    iflil = niflil;
    fuerwas = m;
    // A take-back belongs to the mode that recorded it.
    bhabeundowerte = false;
    // A drag left unfinished in an earlier mode must not continue with the first mouse move of the
    // new one.
    blimausunten = false;
    habepunktgeloescht = false;
    aktiv = true;
    calcanfwerte();
    return true;
}

bool tschichtpolygone::neuesprofileingeben(bool mitdialog, const Polygonabbildung& a, int niflil)
{
    // Stops at 149 polygons, because digitising works directly in the record after the last one
    // and that record must exist.
    if (anzschpolygone >= kSchichtpolygoneDigitalisierbar) {
        fehlerbox(kKeineWeiteren);
        return false;
    }
    if (mitdialog &&
        !infodialog(QStringLiteral("Schichtpolygon definieren"),
                    {{0, QStringLiteral("Sie können mit der Maus beliebige Polygone definieren.")},
                     {20, QStringLiteral("Diesen Polygonen können Sie Bodenschraffuren zuweisen")},
                     {40, QStringLiteral("und so Schichtpolygone erzeugen. Sie müssen den Polygonzug")},
                     {60, QStringLiteral("nicht schließen. Das erledigt das Programm automatisch.")},
                     {80, QStringLiteral("Linke Maustaste setzt einen neuen Punkt.")},
                     {100, QStringLiteral("Rechte Maustaste löscht den letzten Punkt. Wenn Sie")},
                     {120, QStringLiteral("die Schicht eingegeben haben, klicken Sie auf den Knopf")},
                     {140, QStringLiteral("\"übernehmen\" oder drücken Sie die Return-Taste.")}},
                    170, &aufschichteinrasten, &aufprofileinrasten, 234))
        return false;
    // Taken before anything is digitised, so this undo step holds the document as it was on
    // entering the mode.
    snapshot();
    anz = 0;
    // The record beyond the count serves as the working record: snapping and the dialog fill it,
    // but it joins the list when uebernehmeprofil raises the count.
    aktprofilnr = anzschpolygone + 1;
    if (polygondienste.formzeigen)
        polygondienste.formzeigen(true, aktprofilnr);
    return modusstarten(Polygonmodus::neuesprofil_, a, niflil);
}

// Starts either of two modes that share the click test and the dialog layout; fueredit picks the
// texts and the mode. An empty list or a cancel leaves the previous mode as it was.
bool tschichtpolygone::einenediterienloeschen(bool fueredit, const Polygonabbildung& a, int niflil)
{
    if (anzschpolygone == 0) {
        fehlerbox(kKeinePolygone);
        return false;
    }
    std::vector<std::pair<int, QString>> z;
    if (fueredit) {
        z = {{0, QStringLiteral("Sie können mit der Maus für jedes")},
             {20, QStringLiteral("Schichtpolygon den Editor aufrufen.")}};
    } else {
        z = {{0, QStringLiteral("Sie können mit der Maus beliebige")},
             {20, QStringLiteral("Schichtpolygone löschen.")}};
    }
    z.push_back({40, QStringLiteral("Klicken Sie dazu mit der linken Maustaste")});
    z.push_back({60, QStringLiteral("in das betreffende Schichtpolygon.")});
    if (!fueredit)
        z.push_back({80, QStringLiteral("[Alt]+[Rück] restauriert die letzte \"Löschung\".")});
    if (!infodialog(fueredit ? QStringLiteral("Schichtpolygon editieren")
                             : QStringLiteral("Schichtpolygon löschen"),
                    z, 0, nullptr, nullptr, fueredit ? 96 : 116))
        return false;
    modusstarten(fueredit ? Polygonmodus::profileditieren_ : Polygonmodus::profilloeschen_, a, niflil);
    snapshot();
    return true;
}

bool tschichtpolygone::einenpunktverschieben(bool mitinfo, const Polygonabbildung& a, int niflil)
{
    if (anzschpolygone == 0) {
        // Without the information dialog the start is meant to be quiet: an empty list gives a
        // beep instead of a message box, and the snap settings are used as they stand.
        if (mitinfo)
            fehlerbox(kKeinePolygone);
        else
            platform::beep();
        return false;
    }
    if (mitinfo && !infodialog(QStringLiteral("Punkte einzelner Schichtpolygone verschieben"),
                               {{0, QStringLiteral("Bei gedrückter linker Maustaste einen Polygonzug-")},
                                {20, QStringLiteral("punkt verschieben.")},
                                {40, QStringLiteral("[Alt]+[Rück] restauriert die letzte Verschiebung.")}},
                               70, &aufschichteinrasten, &aufprofileinrasten, 134))
        return false;
    snapshot();
    return modusstarten(Polygonmodus::punkteverschieben_, a, niflil);
}

bool tschichtpolygone::einenpunkteditieren(const Polygonabbildung& a, int niflil)
{
    if (anzschpolygone == 0) {
        fehlerbox(kKeinePolygone);
        return false;
    }
    if (!infodialog(QStringLiteral("Punkte einzelner Schichtpolygon editieren"),
                    {{0, QStringLiteral("Schichtpolygonpunkt mit linker Maustaste anklicken.")}}, 0, nullptr,
                    nullptr, 36))
        return false;
    modusstarten(Polygonmodus::punkteeditieren_, a, niflil);
    snapshot();
    return true;
}

bool tschichtpolygone::einenpunkteinfuegenloeschen(const Polygonabbildung& a, int niflil)
{
    if (anzschpolygone == 0) {
        fehlerbox(kKeinePolygone);
        return false;
    }
    if (!infodialog(QStringLiteral("Punkte von Schichtpolygonen einfügen oder löschen"),
                    {{0, QStringLiteral("EINFÜGEN: Auf die Mitte eines Teilpolygonabschnitts")},
                     {20, QStringLiteral("mit linker Maustaste klicken.")},
                     {40, QStringLiteral("[Alt]+[Rück] restauriert die letzte \"Einfügung\".")},
                     {72, QStringLiteral("LÖSCHEN: Schichtpolygonpunkt mit rechter Maustaste anklicken.")},
                     {92, QStringLiteral("[Alt]+[Rück] restauriert die letzte \"Löschung\".")}},
                    0, nullptr, nullptr, 128))
        return false;
    modusstarten(Polygonmodus::punkteeinfuegenloeschen_, a, niflil);
    snapshot();
    return true;
}

void tschichtpolygone::abbrechen()
{
    // Must come before deinit, because aktloeschen does nothing once the mode is inactive and the
    // line would stay on the window.
    aktloeschen();
    if (polygondienste.mausmodusaus)
        polygondienste.mausmodusaus();
    deinit();
    if (polygondienste.formzeigen)
        polygondienste.formzeigen(false, 0);
}

// Hit tests and snapping ---------------------------------------------------------------------

int tschichtpolygone::trefferpolygon(double x, double y) const
{
    // Searching backwards makes the polygon later in the drawing order win where several overlap.
    for (int nr = anzschpolygone; nr >= 1; --nr)
        if (polygontreffer(polygon(nr), x, y))
            return nr;
    return 0;
}

// There is no distance limit: a click anywhere picks some point as long as one polygon has points.
// On equal distances the first one found stays, since the comparison is strict. The result stays
// in imin and kmin, which the later drag and take-back steps use.
bool tschichtpolygone::naechsterpunkt(double x, double y)
{
    imin = kmin = 0;
    double best = kGross;
    for (int nr = 1; nr <= anzschpolygone; ++nr)
        for (int k = 1; k <= polygon(nr).anzpkte; ++k) {
            const double d = abstand(polygon(nr).x[k], polygon(nr).y[k], x, y);
            if (d < best) {
                best = d;
                imin = nr;
                kmin = k;
            }
        }
    return imin != 0;
}

namespace
{

/// The snap tolerance in world units.
void toleranz(int grosscursor, bool an, double fakx, double faky, double& tx, double& ty)
{
    // Tolerance in pixels, 11 with the large cross-hair and 6 otherwise. With snapping off it is
    // 0, and since inbox compares strictly, nothing can then be hit.
    const int t = !an ? 0 : (grosscursor == 5 ? 11 : 6);
    const double f = vergroesserungstandard != 0 ? vergroesserung / vergroesserungstandard : 0.0;
    // With f = 1 and fakx = 0.25 the large cross-hair gives 11 * 0.25 = 2.75 world units. The
    // absolute value keeps the tolerance positive when the world axis runs against the plot axis.
    tx = std::abs(t * f * fakx);
    ty = std::abs(t * f * faky);
}

/// The layer boundary nearest to (xm, ym) over the logs' left and right
/// edges; the codes of the layer below the boundary in `codes` when given.
bool naechstegrenze(double xm, double ym, double& bx, double& by, double& best, kenvec* codes)
{
    // best is both input and output: a boundary counts when it is nearer than the value passed in,
    // and the distance found is handed back so the caller can go on searching with it.
    bool gefunden = false;
    for (int nr = 1; nr <= std::min(anzbohrprofile, kProfileMax); ++nr) {
        const rks* b = bohrprofile[nr].get();
        if (!b)
            continue;
        // Keeps the layer index inside the storage of the log, even if its layer count is out of
        // range.
        const int schichten = std::clamp(b->schct, 0, b->maxschct);
        for (int k = 0; k <= schichten; ++k) {
            const bool mitlage = b->schicht && k <= b->maxschct && (k >= 1 || b->maxschct >= 1);
            // Boundary 0 is the top of the log, boundary k lies at the depth of layer k below it.
            // A top of 100 with no offset and a depth of 2.5 gives a height of 97.5.
            const double yb =
                double(b->myhoehe) + b->hoeheversatz - (k == 0 ? 0.0 : double(b->lage(k).tiefe));
            // Boundary k takes the codes of layer k; the top has no layer of its own and uses
            // layer 1.
            const int lage = k == 0 ? 1 : k;
            // Both edges of the log column are candidates, so a polygon can be attached to its
            // left or its right side.
            for (double xb : {double(b->xpos), double(b->xpos) + b->bohrbreite}) {
                const double d = abstand(xb, yb, xm, ym);
                if (d < best) {
                    best = d;
                    bx = xb;
                    by = yb;
                    gefunden = true;
                    if (codes) {
                        // A log without layers gives no codes.
                        *codes = kenvec{};
                        if (mitlage && lage <= schichten)
                            *codes = b->lage(lage).bodart;
                    }
                }
            }
        }
    }
    return gefunden;
}

bool inbox(double bx, double by, double xm, double ym, double tx, double ty)
{
    // A box rather than a circle, because the world units per pixel can differ between x and y.
    return std::abs(bx - xm) < tx && std::abs(by - ym) < ty;
}

} // namespace

bool tschichtpolygone::einfangen(double& xmm1, double& ymm1)
{
    double tx, ty;
    toleranz(grosscursor, aufschichteinrasten == 5 || aufprofileinrasten == 5, fakx, faky, tx, ty);
    double xm, ym;
    // Works from the stored press position, not from the arguments, so wmlbuttondown has to set
    // xmoi and ymoi first.
    getxmm1ymm1(xm, ym, xmoi, ymoi);
    double best = kGross, bx = 0, by = 0;
    kenvec codes{};
    bool gefunden = false;
    if (aufschichteinrasten == 5)
        gefunden = naechstegrenze(xm, ym, bx, by, best, &codes);
    // The layer boundary has priority: when it is within tolerance, polygon points are not looked
    // at, even if one is nearer.
    if (gefunden && inbox(bx, by, xm, ym, tx, ty)) {
        xmm1 = bx;
        ymm1 = by;
        // The new polygon takes over the soil codes of the layer it was attached to; a later snap
        // to a boundary overwrites them. uebernehmeprofil derives the fill colour from code 1.
        polygon(aktprofilnr).bodart = codes;
        return true;
    }
    if (aufprofileinrasten == 5) {
        bool punkt = false;
        for (int nr = 1; nr <= anzschpolygone; ++nr) {
            if (nr == aktprofilnr)
                continue;
            const rschichtpolygon& p = polygon(nr);
            for (int k = 1; k <= p.anzpkte; ++k) {
                const double d = abstand(p.x[k], p.y[k], xm, ym);
                // best still holds the distance of the nearest boundary, so a polygon point must
                // be nearer than that boundary to be considered at all.
                if (d < best) {
                    best = d;
                    bx = p.x[k];
                    by = p.y[k];
                    punkt = true;
                }
            }
        }
        if (punkt && inbox(bx, by, xm, ym, tx, ty)) {
            xmm1 = bx;
            ymm1 = by;
            return true;
        }
    }
    // Without a snap the outputs still receive the plain world position, so the caller can use
    // them whatever the result is.
    xmm1 = xm;
    ymm1 = ym;
    return false;
}

// Mouse and keys -------------------------------------------------------------------------------

bool tschichtpolygone::wmlbuttondown(int xmo, int ymo)
{
    if (!aktiv)
        return false;
    // Each of these handlers returns false at once unless its own mode is active. They come first
    // because they do their own conversion and keep their own press point.
    if (punktverschiebwmlbuttondown(xmo, ymo) || editwmlbuttondown(xmo, ymo) || insertwmlbuttondown(xmo, ymo))
        return true;
    xmoi = xmo1 = xmo;
    ymoi = ymo1 = ymo;
    calcanfwerte();
    getxmm1ymm1(xur, yur, xmo, ymo);
    switch (fuerwas) {
    case Polygonmodus::profileditieren_:
        if (const int nr = trefferpolygon(xur, yur); nr > 0 && edit(false, nr))
            neuzeichnen();
        break;
    case Polygonmodus::profilloeschen_:
        // Runs from last to first and goes on after a deletion, so polygons lying under the
        // deleted one are offered too. A deletion moves the last record into the gap; that one has
        // already been tested and is not asked about twice.
        for (int nr = anzschpolygone; nr >= 1; --nr) {
            if (nr > anzschpolygone || !polygontreffer(polygon(nr), xur, yur))
                continue;
            if (meldungsbox(QStringLiteral("Bestätigen"),
                            QStringLiteral("Schichtpolygon ") + QString::number(nr) +
                                QStringLiteral(" wirklich löschen ?|"),
                            QStringLiteral("ja      |nein    |"), 0, 1) != 1)
                break;
            snapshot();
            if (anzschpolygone == 1) {
                anzschpolygone = 0;
            } else {
                // The deleted record ends up just behind the count, with its contents intact.
                // Backspace therefore only has to raise the count by one; the polygon then comes
                // back as the last one, not at its old number.
                std::swap(polygon(nr), polygon(anzschpolygone));
                --anzschpolygone;
            }
            bhabeundowerte = true;
            neuzeichnen();
            geaendert();
        }
        break;
    case Polygonmodus::neuesprofil_: {
        const bool eingefangen = einfangen(xur, yur);
        ++anz;
        // The count is raised first and taken back when it reaches 5000, so a digitised line has
        // at most 4999 points.
        if (anz >= kPolygonpunkteMax) {
            --anz;
            fehlerbox(kZuVielePunkte);
            break;
        }
        // The first point has no rubber band yet. Starting the band at the point itself makes the
        // first erase in wmmousemove a line of no length.
        if (anz == 1) {
            xakt = xur;
            yakt = yur;
        }
        pxx[anz] = xur;
        pyy[anz] = yur;
        // A snapped point lies off the mouse position where the band ends, so the band is drawn
        // again to erase it and then drawn to the snapped point. Without a snap the band already
        // ends at the pressed position and stays as the new edge.
        if (anz >= 2 && eingefangen) {
            if (graphinit(iflil)) {
                positn(pxx[anz - 1], pyy[anz - 1]);
                join(xakt, yakt);
                positn(pxx[anz - 1], pyy[anz - 1]);
                join(xur, yur);
                graphende();
            }
            xakt = xur;
            yakt = yur;
        }
        break;
    }
    case Polygonmodus::punkteverschieben_:
    case Polygonmodus::punkteeditieren_:
    case Polygonmodus::punkteeinfuegenloeschen_:
        break;
    }
    return true;
}

bool tschichtpolygone::wmmousemove(int xmo, int ymo)
{
    if (!aktiv || fuerwas == Polygonmodus::profileditieren_ || fuerwas == Polygonmodus::profilloeschen_)
        return false;
    if (punktverschiebwmmousemove(xmo, ymo))
        return true;
    // An event without a change of position is taken as handled, so the band is not erased and
    // redrawn for nothing.
    if (xmo == xmo1 && ymo == ymo1)
        return true;
    xmo1 = xmo;
    ymo1 = ymo;
    calcanfwerte();
    getxmm1ymm1(xur, yur, xmo, ymo);
    // The first line repeats the old band, which erases it in not-xor mode; the second draws the
    // new one. xakt and yakt may be moved on only afterwards, or the old band would stay visible.
    if (anz >= 1 && graphinit(iflil)) {
        positn(pxx[anz], pyy[anz]);
        join(xakt, yakt);
        positn(pxx[anz], pyy[anz]);
        join(xur, yur);
        graphende();
    }
    xakt = xur;
    yakt = yur;
    // Digitising and dragging points with snapping show the cross-hair; set
    // last, after the rubber band is drawn.
    if ((fuerwas == Polygonmodus::neuesprofil_ || fuerwas == Polygonmodus::punkteverschieben_) &&
        (aufschichteinrasten == 5 || aufprofileinrasten == 5))
        platform::setCursor(platform::Cursor::Cross);
    return true;
}

bool tschichtpolygone::wmrbuttondown(int xmo, int ymo)
{
    if (!aktiv || !(fuerwas == Polygonmodus::neuesprofil_ || fuerwas == Polygonmodus::punkteeditieren_ ||
                    fuerwas == Polygonmodus::punkteeinfuegenloeschen_))
        return false;
    if (fuerwas == Polygonmodus::punkteeinfuegenloeschen_ && deletewmrbuttondown(xmo, ymo))
        return true;
    xmo1 = xmo;
    ymo1 = ymo;
    snapshot();
    calcanfwerte();
    getxmm1ymm1(xundo, yundo, xmo, ymo);
    // Decided before the count is lowered, since the line on the window still belongs to the old
    // count.
    const bool zeichnen = anz > 0 && graphinit(iflil);
    // With two or more points the whole old line is erased here and the shortened one drawn below.
    // With a single point this step is left out, and the call below, with std::max(anz, 1), erases
    // its rubber band instead.
    if (zeichnen && anz > 1)
        digitlinie(anz, xundo, yundo);
    if (anz > 0) {
        --anz;
        if (zeichnen)
            digitlinie(std::max(anz, 1), xundo, yundo);
    }
    graphende();
    xakt = xundo;
    yakt = yundo;
    return true;
}

bool tschichtpolygone::wmlbuttondblclk(int xmo, int ymo)
{
    calcanfwerte();
    // The first press of a double click has already set a point in this mode; it is dropped again,
    // because the double click means the polygon underneath.
    if (fuerwas == Polygonmodus::neuesprofil_ && anz > 0)
        --anz;
    getxmm1ymm1(xur, yur, xmo, ymo);
    const int nr = trefferpolygon(xur, yur);
    if (nr > 0 && edit(false, nr))
        neuzeichnen();
    return nr > 0;
}

bool tschichtpolygone::finden(int xmo, int ymo)
{
    calcanfwerte();
    double x, y;
    getxmm1ymm1(x, y, xmo, ymo);
    const int nr = trefferpolygon(x, y);
    if (nr > 0 && polygondienste.statustext)
        polygondienste.statustext(QStringLiteral("Schichtpolygon Nr. ") + QString::number(nr));
    return nr > 0;
}

bool tschichtpolygone::wmkeydown(int taste)
{
    if (!aktiv || fuerwas == Polygonmodus::profileditieren_ || fuerwas == Polygonmodus::punkteeditieren_)
        return false;
    // Key 13 is Return and key 8 Backspace.
    if (fuerwas == Polygonmodus::neuesprofil_ && taste == 13) {
        uebernehmeprofil();
        return true;
    }
    if (taste != 8 || !bhabeundowerte)
        return false;
    bhabeundowerte = false;
    // The list may have become shorter since the step was recorded, so the picked polygon is
    // checked before it is touched.
    const bool gueltig = imin >= 1 && imin <= anzschpolygone;
    switch (fuerwas) {
    case Polygonmodus::profilloeschen_:
        // Brings back the record that the deletion left just behind the count.
        anzschpolygone = std::min(anzschpolygone + 1, kSchichtpolygoneMax);
        break;
    case Polygonmodus::punkteverschieben_:
        if (gueltig && kmin >= 1 && kmin <= polygon(imin).anzpkte) {
            // The point returns to the place it had at the press, which
            // punktverschiebwmlbuttondown stored in xundo and yundo.
            std::swap(polygon(imin).x[kmin], xundo);
            std::swap(polygon(imin).y[kmin], yundo);
        }
        break;
    case Polygonmodus::punkteeinfuegenloeschen_: {
        if (!gueltig)
            break;
        rschichtpolygon& p = polygon(imin);
        // Restores the count from before the step: a deletion from 6 to 5 points gives 5 + 1 = 6,
        // an insertion from 5 to 6 gives 6 - 1 = 5. pxx and pyy hold the outline from before the
        // step, so exactly that many points are copied back.
        p.anzpkte = std::clamp(p.anzpkte + (habepunktgeloescht ? 1 : -1), 0, kPolygonpunkteMax);
        for (int i = 1; i <= p.anzpkte; ++i) {
            p.x[i] = pxx[i];
            p.y[i] = pyy[i];
        }
        habepunktgeloescht = false;
        break;
    }
    case Polygonmodus::neuesprofil_:
    case Polygonmodus::profileditieren_:
    case Polygonmodus::punkteeditieren_:
        return true;
    }
    neuzeichnen();
    return true;
}

void tschichtpolygone::uebernehmeprofil()
{
    if (anz < 3) {
        fehlerbox(QStringLiteral("Weniger als 3 Punkte !|"));
        return;
    }
    // Before the dialog, so that it opens with the colour belonging to the codes taken over by
    // snapping.
    fuellfarbeauscode(aktprofilnr);
    if (!edit(true, aktprofilnr)) {
        // A cancel discards the digitised points but leaves the mode active, so a new line can be
        // started at once.
        aktloeschen();
        return;
    }
    // Each stored polygon is an undo step of its own; the record being
    // digitised lies beyond the count, so the snapshot holds the document
    // as it was before this polygon.
    snapshot();
    rschichtpolygon& p = polygon(aktprofilnr);
    p.anzpkte = anz;
    for (int i = 1; i <= anz; ++i) {
        p.x[i] = pxx[i];
        p.y[i] = pyy[i];
    }
    // From 148 polygons the count goes to 149 and record 150 becomes the working record. At 149
    // there would be no record for the next polygon, so the count stays and digitising ends with a
    // message.
    if (anzschpolygone < kSchichtpolygoneDigitalisierbar) {
        ++anzschpolygone;
        rschichtpolygon& naechstes = polygon(anzschpolygone + 1);
        // The next polygon starts with the colour, pen, codes and sizes of this one; only its
        // point count and its texts are reset. The copied coordinates are out of use because the
        // count is 0.
        naechstes = p;
        naechstes.anzpkte = 0;
        naechstes.txt1.clear();
        naechstes.txt2.clear();
        aktprofilnr = anzschpolygone + 1;
        if (polygondienste.formzeigen)
            polygondienste.formzeigen(true, aktprofilnr);
        geaendert();
        // Resets the digitised count before the window is repainted; otherwise repaint would draw
        // the finished line again over the new polygon.
        aktloeschen();
        neuzeichnen();
        return;
    }
    fehlerbox(kKeineWeiteren);
    abbrechen();
}

// Point tools ------------------------------------------------------------------------------------

bool tschichtpolygone::punktverschiebwmlbuttondown(int xmo, int ymo)
{
    if (fuerwas != Polygonmodus::punkteverschieben_)
        return false;
    calcanfwerte();
    blimausunten = true;
    // Lets wmlbuttonup tell a drag from a plain click, which needs no redraw.
    bmausbewegt = false;
    xmo1 = xmo;
    ymo1 = ymo;
    snapshot();
    getxmm1ymm1(xundo, yundo, xmo, ymo);
    if (!naechsterpunkt(xundo, yundo))
        return false;
    snapshot();
    // xundo and yundo first hold the press position for the search and now the point's own
    // position, which is what Backspace has to restore.
    xundo = polygon(imin).x[kmin];
    yundo = polygon(imin).y[kmin];
    x1 = xundo;
    y1 = yundo;
    bhabeundowerte = true;
    return true;
}

bool tschichtpolygone::punktverschiebwmmousemove(int xmo, int ymo)
{
    // Returning false passes the event on to the general part of wmmousemove, which tracks the
    // position and sets the cross-hair.
    if (fuerwas != Polygonmodus::punkteverschieben_ || !blimausunten || imin == 0 ||
        (xmo == xmo1 && ymo == ymo1))
        return false;
    if (imin > anzschpolygone || kmin < 1 || kmin > polygon(imin).anzpkte)
        return false;
    calcanfwerte();
    double tx, ty;
    toleranz(grosscursor, aufschichteinrasten == 5 || aufprofileinrasten == 5, fakx, faky, tx, ty);
    bmausbewegt = true;
    xmo1 = xmo;
    ymo1 = ymo;
    double xneu, yneu;
    getxmm1ymm1(xneu, yneu, xmo, ymo);
    bool eingefangen = false;
    if (aufschichteinrasten == 5) {
        double best = kGross, bx = 0, by = 0;
        // No codes are asked for: dragging a point onto a boundary moves it but leaves the soil
        // codes of the polygon alone.
        if (naechstegrenze(xneu, yneu, bx, by, best, nullptr) && inbox(bx, by, xneu, yneu, tx, ty)) {
            xneu = bx;
            yneu = by;
            eingefangen = true;
        }
    }
    if (!eingefangen && aufprofileinrasten == 5) {
        // Takes the first point within tolerance in list order, not the nearest one as einfangen
        // does.
        for (int nr = 1; nr <= anzschpolygone && !eingefangen; ++nr) {
            // The dragged polygon is left out, otherwise the point would catch on its own old
            // position and small movements would be lost.
            if (nr == imin)
                continue;
            const rschichtpolygon& p = polygon(nr);
            for (int k = 1; k <= p.anzpkte; ++k)
                if (inbox(p.x[k], p.y[k], xneu, yneu, tx, ty)) {
                    xneu = p.x[k];
                    yneu = p.y[k];
                    eingefangen = true;
                    break;
                }
        }
    }
    rschichtpolygon& p = polygon(imin);
    const int n = p.anzpkte;
    // Neighbours on the closed outline: with 5 points, point 1 has neighbours 5 and 2, and point 5
    // has neighbours 4 and 1.
    const int vor = kmin == 1 ? n : kmin - 1, nach = kmin == n ? 1 : kmin + 1;
    // Reads the coordinates when called, so the same two edges are first erased at the old
    // position and then, after the point is changed, drawn at the new one.
    auto kanten = [&] {
        positn(p.x[vor], p.y[vor]);
        join(p.x[kmin], p.y[kmin]);
        join(p.x[nach], p.y[nach]);
    };
    const bool zeichnen = graphinit(1);
    if (zeichnen) {
        // Leaves the not-xor mode set by graphinit: the old edges were drawn normally by the scene
        // paint, so they are removed with the eraser and not by drawing them twice.
        setzezeichenmodus(1);
        setzeradiermodus(true);
        kanten();
        setzeradiermodus(false);
    }
    x1 = p.x[kmin];
    y1 = p.y[kmin];
    p.x[kmin] = xneu;
    p.y[kmin] = yneu;
    if (zeichnen) {
        setzestift(1);
        kanten();
        graphende();
    }
    geaendert();
    return true;
}

bool tschichtpolygone::wmlbuttonup(int, int)
{
    if (fuerwas != Polygonmodus::punkteverschieben_ || !blimausunten)
        return false;
    blimausunten = false;
    if (bmausbewegt && imin != 0) {
        // The drag updated just the two edges at the point; the full redraw brings the rest of the
        // polygon into line with the new outline.
        neuzeichnen();
        return true;
    }
    return false;
}

// Opens a dialog with the coordinates of the point nearest to the click. Changes reach the polygon
// after OK; a cancel still counts as a handled press.
bool tschichtpolygone::editwmlbuttondown(int xmo, int ymo)
{
    if (fuerwas != Polygonmodus::punkteeditieren_)
        return false;
    calcanfwerte();
    snapshot();
    double x, y;
    getxmm1ymm1(x, y, xmo, ymo);
    if (!naechsterpunkt(x, y))
        return false;
    const QString einheit = holeeinheitkurz();
    rschichtpolygon& p = polygon(imin);
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogadd(d, 0, 0, QStringLiteral("x [") + einheit + QStringLiteral("]:"), 1, 1);
    const int ex = tdialogadd(d, 60, 0, realzutext(9, 3, p.x[kmin]), 3);
    tdialogadd(d, 0, 28, QStringLiteral("y [") + einheit + QStringLiteral("]:"), 1, 1);
    const int ey = tdialogadd(d, 60, 28, realzutext(9, 3, p.y[kmin]), 3);
    const int ok = tdialogadd(d, 0, 64, QStringLiteral("&OK       "), 8);
    tdialogadd(d, 150, 64, QStringLiteral("&Abbruch  "), 7);
    tdialogtitel(d,
                 QStringLiteral("Schichtpolygon ") + QString::number(imin) + QStringLiteral(" Punkt-Nr. ") +
                     QString::number(kmin),
                 1);
    tdialoganordnen(d);
    int knopf = 0;
    tdialogdoit(d, knopf);
    if (knopf == ok) {
        // A coordinate only looked at stays whole (feldzahl); 0 when unreadable.
        auto wert = [&d](int nr, double alt) {
            double v = 0;
            return feldzahl(d.a[size_t(nr)].stri, alt, 3, v) && std::isfinite(v) ? v : 0.0;
        };
        // The current value goes in as the old one, so that the rounding to three decimals in the
        // field does not alter a coordinate the user left alone.
        p.x[kmin] = wert(ex, p.x[kmin]);
        p.y[kmin] = wert(ey, p.y[kmin]);
        geaendert();
        neuzeichnen();
    }
    return true;
}

bool tschichtpolygone::insertwmlbuttondown(int xmo, int ymo)
{
    if (fuerwas != Polygonmodus::punkteeinfuegenloeschen_)
        return false;
    calcanfwerte();
    snapshot();
    getxmm1ymm1(xundo, yundo, xmo, ymo);
    imin = kmin = 0;
    bool kandidat = false;
    double best = kGross;
    for (int nr = 1; nr <= anzschpolygone; ++nr) {
        const rschichtpolygon& p = polygon(nr);
        const int n = p.anzpkte;
        for (int k = 1; k <= n; ++k) {
            const int vor = k == 1 ? n : k - 1;
            // Edges are compared by the distance of their midpoints from the click, so on long
            // edges a click near one end may select a neighbouring edge.
            const double d = abstand((p.x[vor] + p.x[k]) / 2, (p.y[vor] + p.y[k]) / 2, xundo, yundo);
            if (d < best) {
                best = d;
                // Allows an insertion up to 4998 points, so the result stays at 4999, the same
                // limit as in digitising.
                if (n < kPolygonpunkteMax - 1) {
                    imin = nr;
                    // kmin is the point after which the new one goes. The edge from the last point
                    // to the first gives 0 here and is turned into the last point below.
                    kmin = k - 1;
                    kandidat = true;
                }
            }
        }
    }
    if (!kandidat) {
        platform::beep();
        return false;
    }
    rschichtpolygon& p = polygon(imin);
    if (kmin == 0)
        kmin = p.anzpkte;
    bhabeundowerte = true;
    habepunktgeloescht = false;
    // Keeps the outline from before the insertion for Backspace. The buffers are those of the
    // digitised line, which is not in use in this mode.
    for (int i = 1; i <= p.anzpkte; ++i) {
        pxx[i] = p.x[i];
        pyy[i] = p.y[i];
    }
    // Moves the tail up from the end, since going upwards would overwrite points not yet moved.
    // With 4 points and kmin = 2, points 4 and 3 move to 5 and 4 and the new point becomes 3; with
    // kmin = 4 nothing moves and it becomes 5.
    for (int i = p.anzpkte; i >= kmin + 1; --i) {
        p.x[i + 1] = p.x[i];
        p.y[i + 1] = p.y[i];
    }
    // The new point is set exactly at the press, not on the edge, so the insertion can already
    // shape the outline.
    p.x[kmin + 1] = xundo;
    p.y[kmin + 1] = yundo;
    ++p.anzpkte;
    geaendert();
    neuzeichnen();
    return true;
}

bool tschichtpolygone::deletewmrbuttondown(int xmo, int ymo)
{
    calcanfwerte();
    snapshot();
    getxmm1ymm1(xundo, yundo, xmo, ymo);
    // The point nearest to the press is the one meant: when its polygon
    // cannot lose a point, nothing is deleted (rather than a point of
    // another polygon further away).
    int naechstes = 0, punkt = 0;
    double best = kGross;
    for (int nr = 1; nr <= anzschpolygone; ++nr) {
        const rschichtpolygon& p = polygon(nr);
        for (int k = 1; k <= p.anzpkte; ++k) {
            const double d = abstand(p.x[k], p.y[k], xundo, yundo);
            if (d < best) {
                best = d;
                naechstes = nr;
                punkt = k;
            }
        }
    }
    imin = kmin = 0;
    // A polygon keeps at least three points, the same minimum that uebernehmeprofil asks for.
    if (naechstes == 0 || polygon(naechstes).anzpkte <= 3) {
        platform::beep();
        return false;
    }
    imin = naechstes;
    kmin = punkt;
    rschichtpolygon& p = polygon(imin);
    bhabeundowerte = true;
    habepunktgeloescht = true;
    // The outline has to be saved before the points are moved, because Backspace copies it back as
    // a whole.
    for (int i = 1; i <= p.anzpkte; ++i) {
        pxx[i] = p.x[i];
        pyy[i] = p.y[i];
    }
    // Closes the gap from the front: with 5 points and kmin = 2, points 3 to 5 move to 2 to 4. For
    // the last point nothing moves and lowering the count is enough.
    for (int i = kmin; i < p.anzpkte; ++i) {
        p.x[i] = p.x[i + 1];
        p.y[i] = p.y[i + 1];
    }
    --p.anzpkte;
    geaendert();
    neuzeichnen();
    return true;
}
