/*
 * Implements the geometry and mouse handling common to the diagram kinds, working on the records a
 * kind supplies through geometrie() and anzahl(). The sheet's mapping is stored first, the screen
 * factors are derived from it, and mouse pixels then become world points that are compared with
 * the boxes. Hits lead to the kind's dialogs, a status text or the data for a move. Moves change
 * the box and keep one step per diagram for undo. Free functions draw the box and depth grid and
 * forward to the document's services.
 */
#include "diagrams/diagrammrahmen.h"

#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/statusbar.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/textausgabe.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

/// Screen units per plot unit at standard zoom.
constexpr double kBildschirmeinheiten = 12768.0;

/// Divides, giving 0 for a zero divisor (a degenerate mapping must not
/// produce infinities in the hit tests).
double teile(double a, double b) { return b != 0 ? a / b : 0.0; }

// Without a status bar the text is dropped, while the hit test still gives its result.
void statustext(const QString& text)
{
    if (statusbar)
        statusbar->setzetext(text, 3, 1);
}

} // namespace

float zusingle(double wert)
{
    // The lower bound is -max, because numeric_limits<float>::min() is the smallest positive
    // normal value, not the most negative one.
    constexpr double grenze = std::numeric_limits<float>::max();
    return float(std::clamp(wert, -grenze, grenze));
}

// The fill comes before the outline, which it would otherwise cover.
void diagrammkasten(const Diagrammgeometrie& g, bool weiss)
{
    const double top = g.obenkante();
    const double foot = g.untenkante();
    if (weiss)
        fuellerechteckrgb(255, 255, 255, 0, g.links, foot, g.links + g.breite, top);
    // Pen 4 of the object kinds is the one of the measurement diagrams.
    stifte[4]->setze();
    positn(g.links, top);
    join(g.links + g.breite, top);
    join(g.links + g.breite, foot);
    join(g.links, foot);
    join(g.links, top);
    stifte[4]->setzeprev();
}

void tiefengitter(const Diagrammgeometrie& g, double dhoehe, int boolrechts, int booltiefe)
{
    // Also turns away NaN and infinity, which would give no usable line positions.
    if (!(std::isfinite(dhoehe) && dhoehe > 0 && std::isfinite(g.hoehe)))
        return;
    const double top = g.obenkante();
    double t = 0;
    // The half spacing keeps the last line despite rounding in the summed t: depth 2 with spacing
    // 0.5 gives lines at 0, 0.5, 1, 1.5 and 2. kMaxGitterlinien bounds the loop when the spacing
    // is tiny.
    for (int i = 0; t < g.hoehe + dhoehe / 2 && i < kMaxGitterlinien; ++i, t += dhoehe) {
        positn(g.links, top - t);
        join(g.links + g.breite, top - t);
        if (booltiefe != 5)
            continue;
        const QString label = realzutext(5, 1, t);
        if (boolrechts == 5) {
            positn(g.links, top - t);
            gspaceprop(QLatin1Char('W'), -1);
            linefd(0.5);
            tcsendhinterlegtdirekt(label);
        } else {
            positn(g.links + g.breite, top - t);
            gspaceprop(QLatin1Char('W'), 1);
            linefd(0.5);
            typecshinterlegtdirekt(label);
        }
    }
}

Diagrammdienste& diagrammdienste()
{
    // Created on the first call and shared by all callers, so services set through the reference
    // hold from then on.
    static Diagrammdienste d;
    return d;
}

void diagrammundo()
{
    if (diagrammdienste().undospeichern)
        diagrammdienste().undospeichern();
}

void diagrammgeaendert()
{
    if (diagrammdienste().dokumentgeaendert)
        diagrammdienste().dokumentgeaendert();
}

void diagrammneuzeichnen()
{
    if (diagrammdienste().neuzeichnen)
        diagrammdienste().neuzeichnen();
}

bool tdiagrammrahmen::gesichert()
{
    // This writes the flag too: once the last diagram is gone, save stays true until something
    // clears it.
    if (anzahl() < 1)
        save = true;
    return save;
}

void tdiagrammrahmen::setzegrundwerte(const Diagrammabbildung& a)
{
    abb = a;
    // Both axes use blho, so one plot unit is the sheet height in either direction. A window 1
    // plot unit and 29.7 world units wide on a 297 mm sheet gives 0.1 per millimetre.
    my_mx = teile(a.xmb - a.xma, (a.xpb - a.xpa) * a.blho);
    my_my = teile(a.ymb - a.yma, (a.ypb - a.ypa) * a.blho);
}

void tdiagrammrahmen::screenmapping(const Diagrammabbildung& a)
{
    const double s = teile(a.verhaelt * kBildschirmeinheiten, vergroesserungstandard);
    xpp1 = a.xpa * s;
    xpp2 = a.xpb * s;
    ypp1 = a.ypa * s;
    ypp2 = a.ypb * s;
    fakx = teile(a.xmb - a.xma, xpp2 - xpp1);
    faky = teile(a.ymb - a.yma, ypp2 - ypp1);
}

void tdiagrammrahmen::calcxypp() { screenmapping(abb); }

void tdiagrammrahmen::mauszuwelt(int xmo, int ymo, double& x, double& y) const
{
    // Brings pixels at the current zoom to the standard zoom, in which xpp1 and ypp1 are held.
    const double z = teile(vergroesserung, vergroesserungstandard);
    x = ((double(xmo) + hori - clientlinks) * z - xpp1) * fakx + abb.xma;
    // Client y grows downward but elevation upward, hence ymo is subtracted from the client
    // height.
    y = ((double(clienthoehe) + verti - clientoben - ymo) * z - ypp1) * faky + abb.yma;
}

// Only x limits the search, so each diagram owns a column of unlimited height and the lowest
// number whose column fits wins. With x from 0 to 4 and y from 8 to 10, the point (2, 9) means
// values, (2, 12) base data and (2, 5) the editor. At y = 10 exactly no test holds and the search
// goes on to the next diagram. In click mode getroffen stays false even when a dialog opens.
bool tdiagrammrahmen::finden(bool& getroffen, int xmo, int ymo, bool fuerstatus)
{
    getroffen = false;
    calcxypp();
    double x = 0, y = 0;
    mauszuwelt(xmo, ymo, x, y);
    for (int n = 1; n <= anzahl(); ++n) {
        const Diagrammgeometrie& g = geometrie(n);
        if (!(g.links < x && x < g.links + g.breite))
            continue;
        const QString name = objektwort() + intzutext(n, 1);
        if (g.untenkante() < y && y < g.obenkante()) {
            if (fuerstatus) {
                getroffen = true;
                statustext(name + QStringLiteral(": ") + QStringLiteral("Messwerte"));
            } else {
                messwerteeingabe(n);
            }
            return true;
        }
        if (y > g.obenkante()) {
            if (fuerstatus)
                statustext(name + QStringLiteral(": ") + QStringLiteral("Grunddaten"));
            else
                grunddateneingabe(n);
            return true;
        }
        if (y < g.untenkante()) {
            if (fuerstatus)
                statustext(name);
            else
                welchesdiagramm(n);
            return true;
        }
    }
    return false;
}

Diagrammtreffer tdiagrammrahmen::findenfuerverschieben(int xmo, int ymo, const Diagrammabbildung& a,
                                                       bool shift)
{
    screenmapping(a);
    // mauszuwelt reads the world origin from abb, so it has to match the factors just derived from
    // a.
    abb.xma = a.xma;
    abb.yma = a.yma;
    double x = 0, y = 0;
    mauszuwelt(xmo, ymo, x, y);
    Diagrammtreffer t;
    for (int n = 1; n <= anzahl(); ++n) {
        const Diagrammgeometrie& g = geometrie(n);
        if (!g.enthaelt(x, y))
            continue;
        t.idia = n;
        t.x1 = x;
        // With or without Shift, x1 + dxdelta is the left edge and y1 + dydelta the lower edge;
        // without Shift dydelta stays 0.
        t.dxdelta = g.links - x;
        t.dx = g.breite;
        t.dy = g.hoehe;
        if (shift) {
            t.dydelta = g.untenkante() - y;
            t.y1 = y;
        } else {
            t.y1 = g.untenkante();
        }
        break;
    }
    return t;
}

bool tdiagrammrahmen::selektieren(double x, double y)
{
    for (int n = 1; n <= anzahl(); ++n) {
        Diagrammgeometrie& g = geometrie(n);
        if (g.enthaelt(x, y)) {
            g.selek = !g.selek;
            return true;
        }
    }
    return false;
}

void tdiagrammrahmen::deselektieren()
{
    // Runs over unused records as well, so none keeps an old mark when anzahl() grows.
    for (int n = 1; n <= kMaxDiagramme; ++n)
        geometrie(n).selek = false;
}

void tdiagrammrahmen::allesmarkieren()
{
    for (int n = 1; n <= kMaxDiagramme; ++n)
        geometrie(n).selek = true;
}

bool tdiagrammrahmen::istselektiert(int nr) const { return geometrie(nr).selek; }

void tdiagrammrahmen::adddxdy(double dx, double dy)
{
    for (int n = 1; n <= anzahl(); ++n) {
        Diagrammgeometrie& g = geometrie(n);
        if (!g.selek)
            continue;
        g.links += dx;
        g.doben += dy;
        // Overwrites the former step: after moves by 3 and then 2, only the 2 can be taken back.
        g.undodx = dx;
        g.undody = dy;
    }
}

void tdiagrammrahmen::doundo()
{
    // Goes by the stored steps, not the selection, so a diagram deselected since its move is moved
    // back too. Clearing them makes a second call do nothing.
    for (int n = 1; n <= anzahl(); ++n) {
        Diagrammgeometrie& g = geometrie(n);
        g.links -= g.undodx;
        g.doben -= g.undody;
        g.undodx = g.undody = 0;
    }
}

void tdiagrammrahmen::nullundo()
{
    for (int n = 1; n <= anzahl(); ++n)
        geometrie(n).undodx = geometrie(n).undody = 0;
}

bool tdiagrammrahmen::undogeht() const
{
    for (int n = 1; n <= anzahl(); ++n)
        if (geometrie(n).undodx != 0 || geometrie(n).undody != 0)
            return true;
    return false;
}

void tdiagrammrahmen::spiegeln(double xm)
{
    for (int n = 1; n <= anzahl(); ++n) {
        Diagrammgeometrie& g = geometrie(n);
        // The old right edge becomes the new left one: a box from 2 to 6 mirrored at 10 runs from
        // 14 to 18.
        g.links = 2 * xm - (g.links + g.breite);
    }
}

void tdiagrammrahmen::allexsetzen(double rx)
{
    for (int n = 1; n <= anzahl(); ++n)
        geometrie(n).links += rx;
}

void tdiagrammrahmen::boxzeichnen(double rx, double ry) const
{
    for (int n = 1; n <= anzahl(); ++n) {
        const Diagrammgeometrie& g = geometrie(n);
        zeichnerechteck(0, g.links + rx, g.links + g.breite + rx, g.untenkante() + ry, g.obenkante() + ry);
    }
}

void tdiagrammrahmen::griffezeichnen(double dx, double dy) const
{
    for (int n = 1; n <= anzahl(); ++n) {
        const Diagrammgeometrie& g = geometrie(n);
        if (g.selek)
            zeichnegriffe(6, 6, g.links + dx, g.untenkante() + dy, g.breite, g.hoehe);
    }
}
