/*
 * Turns client pixels into sheet millimetres and keeps the geometry of two kinds of legend box:
 * one growing with its text from an anchor, one set by its upper left corner, width and height.
 * Hit tests of both go through the same pixel conversion, then a strict inside test in
 * millimetres. Text is measured apart from the plot space and map, so a box can be sized before it
 * is drawn. One plot unit is the sheet height in both directions, so widths too are divided by it.
 */
#include "legends/legendenhilfen.h"

#include "base/blatt.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/dialogbuilder.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/kerneltext.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"

#include <algorithm>

#include <cmath>

bool legendenblattpunkt(double faktor, qint32 xmo, qint32 ymo, double pxa, double pxb, double pya, double pyb,
                        double mxa, double mxb, double mya, double myb, double& x, double& y)
{
    // Written as a negation so that a NaN is refused along with zero and negative values; the
    // scale below divides by it.
    if (!(vergroesserungstandard > 0))
        return false;
    const double f = faktor * 12768 / vergroesserungstandard;
    // The plot edges in device units. Where two of them coincide, fakx or faky would be a division
    // by zero, so the frame counts as degenerate.
    const double xpp1 = pxa * f, xpp2 = pxb * f, ypp1 = pya * f, ypp2 = pyb * f;
    if (xpp2 == xpp1 || ypp2 == ypp1)
        return false;
    const double fakx = (mxb - mxa) / (xpp2 - xpp1), faky = (myb - mya) / (ypp2 - ypp1);
    const double v = vergroesserung / vergroesserungstandard;
    // The scroll offset and the client origin are applied in pixels before v rescales them. Pixels
    // count downwards and the sheet upwards, hence clienthoehe - ymo in the second line.
    x = ((xmo + hori - clientlinks) * v - xpp1) * fakx + mxa;
    y = ((clienthoehe - ymo + verti - clientoben) * v - ypp1) * faky + mya;
    return std::isfinite(x) && std::isfinite(y);
}

double textbreiteaufblatt(const QString& text, double blatthoehe)
{
    // Device units per sheet millimetre across: geraetfaktor (times the
    // printer's aspect) per plot unit, one plot unit being the sheet height.
    const double proMm = geraetfaktor * geraetaspekt / blatthoehe;
    // Stands after the division on purpose: a zero height has made proMm infinite or NaN by now,
    // and the test catches that as well as a NaN height.
    if (!(blatthoehe > 0) || !std::isfinite(proMm) || proMm == 0)
        return 0;
    double s = 0;
    for (const QChar c : text)
        s += zeichenbreite(c);
    return s * textfaktor / proMm;
}

double zeilenhoeheaufblatt(double n, double blatthoehe)
{
    const double proMm = geraetfaktor / blatthoehe;
    if (!(blatthoehe > 0) || !std::isfinite(proMm) || proMm == 0)
        return 0;
    return n * textfaktor * kerneltext().zeilenhoehe() / proMm;
}

bool liesreell(const Zeilenleser& zeile, double& wert)
{
    // Parsed into a local first, so wert keeps its old value when the line is missing or is no
    // number.
    QString s;
    double v = 0;
    if (!zeile(s) || !parseFileReal(s, v))
        return false;
    wert = v;
    return true;
}

bool liesganz(const Zeilenleser& zeile, qint32& wert)
{
    QString s;
    qint32 v = 0;
    if (!zeile(s) || !parseFileInt(s, v))
        return false;
    wert = v;
    return true;
}

// Only the anchor moves; the edges follow with the next drawing. The upper edge has to land at ny
// plus the box height: with a box 30 high, ny = 20 and legrandoben = 5, yleg becomes 45 and the
// top 45 + 5 = 50.
void tlegendenkasten::xysetzen(double nx, double ny)
{
    xleg = nx - legrandlinks;
    yleg = std::abs(yolegende - yulegende) + ny - legrandoben;
}

void tlegendenkasten::wachsen()
{
    // y grows upwards, so the lower edge is the smallest y reached. A short entry never shrinks
    // the box.
    holeposition(xmax, ymax);
    xrlegende = std::max(xrlegende, xmax);
    yulegende = std::min(yulegende, ymax);
}

void tlegendenkasten::rahmenzeichnen() const
{
    // Without this pen the outline is drawn with the pen in force. setze and setzeprev form a
    // pair, so the earlier pen returns.
    tquorstift* stift = stifte[11].get();
    if (stift)
        stift->setze();
    positn(xllegende, yolegende);
    join(xrlegende, yolegende);
    join(xrlegende, yulegende);
    join(xllegende, yulegende);
    join(xllegende, yolegende);
    if (stift)
        stift->setzeprev();
}

void tlegendenkasten::kastenfuellen(quint8 r, quint8 g, quint8 b) const
{
    farbtabelle[100] = {r, g, b};
    const std::pair<double, double> ecken[] = {
        {xllegende, yolegende}, {xrlegende, yolegende}, {xrlegende, yulegende}, {xllegende, yulegende}};
    fuellepunkte(100, ecken);
}

void tlegendenkasten::kastenverschieben(bool gezeigt, qint32& itab, double& x1, double& y1, double& dx, double& dy,
                                        double& dxdelta, double& dydelta, qint32 xmo, qint32 ymo, double nxpa,
                                        double nxpb, double nypa, double nypb, double nxma, double nxmb,
                                        double nyma, double nymb) const
{
    // Cleared before the tests; the other results are written on a hit alone and keep their old
    // contents otherwise.
    itab = 0;
    double x = 0, y = 0;
    if (!gezeigt ||
        !legendenblattpunkt(blattfaktor, xmo, ymo, nxpa, nxpb, nypa, nypb, nxma, nxmb, nyma, nymb, x, y) ||
        !imkasten(x, y))
        return;
    x1 = x;
    y1 = y;
    // Offset from the grabbed point to the corner: grabbed at x = 35 with the left edge at 30 it
    // is -5, so pointer plus offset gives the new corner.
    dxdelta = xllegende - x;
    dydelta = yulegende - y;
    dx = xrlegende - xllegende;
    dy = yolegende - yulegende;
    itab = 1;
}

void tlegendenrechteck::boxwerte()
{
    // A sheet without height would divide by zero. With the default box on a sheet 297 mm high,
    // xpa is 30 / 297 = 0.101 and ypa is (84 - 80) / 297 = 0.013.
    const double h = hoeheinmm > 0 ? hoeheinmm : 1.0;
    xpa = links / h;
    ypa = (oben - lhoehe) / h;
    xpb = (links + lbreite) / h;
    ypb = oben / h;
    xma = links;
    yma = oben - lhoehe;
    xmb = links + lbreite;
    ymb = oben;
}

void tlegendenrechteck::initgrundwerte(double xm1, double ym1, double xm2, double ym2, double xp1, double yp1,
                                       double xp2, double yp2, double verhaeltnis, double blattbreite,
                                       double blatthoehe)
{
    // The sheet height has to be stored before boxwerte, which divides by it. A world range of
    // 1000 over half a plot unit on a sheet 200 mm high spans 100 mm, so mx_mx is 10; an empty
    // range gives 1.
    verhaelt = verhaeltnis;
    breiteinmm = blattbreite;
    hoeheinmm = blatthoehe;
    boxwerte();
    const double dx = (xp2 - xp1) * blatthoehe, dy = (yp2 - yp1) * blatthoehe;
    mx_mx = dx != 0 ? (xm2 - xm1) / dx : 1.0;
    my_my = dy != 0 ? (ym2 - ym1) / dy : 1.0;
}

bool tlegendenrechteck::getroffen(qint32 xmo, qint32 ymo)
{
    double x = 0, y = 0;
    // Recomputed first because xysetzen and the dialogs change the edges without updating the
    // frame used for the conversion.
    boxwerte();
    return mitlegende != 6 &&
           legendenblattpunkt(verhaelt, xmo, ymo, xpa, xpb, ypa, ypb, xma, xmb, yma, ymb, x, y) &&
           istdrin(x, y);
}

bool tlegendenrechteck::findenfuerverschieben(qint32& ileg, double& x1, double& y1, double& dx, double& dy,
                                              double& dxdelta, double& dydelta, qint32 xmo, qint32 ymo,
                                              double nxpa, double nxpb, double nypa, double nypb, double nxma,
                                              double nxmb, double nyma, double nymb) const
{
    ileg = 0;
    // A hidden legend is a plain miss, not a failure: the result is true with ileg 0.
    if (mitlegende == 6)
        return true;
    double x = 0, y = 0;
    if (!legendenblattpunkt(verhaelt, xmo, ymo, nxpa, nxpb, nypa, nypb, nxma, nxmb, nyma, nymb, x, y))
        return false;
    if (!istdrin(x, y))
        return true;
    x1 = x;
    y1 = y;
    dxdelta = links - x;
    dydelta = oben - lhoehe - y;
    dx = lbreite;
    dy = lhoehe;
    ileg = 1;
    return true;
}

tlegendenrechteck::Boxzeilen tlegendenrechteck::boxzeilenanlegen(DialogBuilder& d, int stellen,
                                                                 quint8 breiteauto, quint8 hoeheauto) const
{
    Boxzeilen z{};
    d.add(0, 56, QStringLiteral("links: "), 1);
    z.li = d.add(80, 56, realzutext(stellen, 2, links), 3);
    d.add(200, 56, QStringLiteral("Breite:"), 1);
    z.br = d.add(260, 56, realzutext(stellen, 2, lbreite), 3);
    z.brauto = d.add(360, 56, QStringLiteral("automatisch"), breiteauto == 5 ? 5 : 6);
    d.add(0, 84, QStringLiteral("oben:"), 1);
    z.ob = d.add(80, 84, realzutext(stellen, 2, oben), 3);
    d.add(200, 84, QStringLiteral("Höhe:"), 1);
    z.ho = d.add(260, 84, realzutext(stellen, 2, lhoehe), 3);
    z.hoauto = d.add(360, 84, QStringLiteral("automatisch"), hoeheauto == 5 ? 5 : 6);
    return z;
}

void tlegendenrechteck::boxzeilenlesen(const DialogBuilder& d, const Boxzeilen& z, quint8& breiteauto,
                                       quint8& hoeheauto)
{
    // The switches come first because they decide whether the width and height edits are read; an
    // automatic size keeps its value until the next paint.
    hoeheauto = quint8(d.getbool56(z.hoauto));
    breiteauto = quint8(d.getbool56(z.brauto));
    d.getdoub(z.li, links);
    if (breiteauto == 6)
        d.getdoub(z.br, lbreite);
    d.getdoub(z.ob, oben);
    if (hoeheauto == 6)
        d.getdoub(z.ho, lhoehe);
}

void tlegendenrechteck::boxbegrenzen()
{
    // The negated tests also replace a NaN. The upper limits hold the corner only, so the box
    // itself may reach past the right or lower edge of the sheet.
    if (!(lhoehe > 1))
        lhoehe = 1;
    if (!(lbreite > 1))
        lbreite = 1;
    if (!(oben > 0))
        oben = 0;
    if (!(links > 0))
        links = 0;
    if (oben >= hoeheinmm)
        oben = hoeheinmm;
    if (links >= breiteinmm)
        links = breiteinmm;
}

// Takes the state as it is at construction, so the object has to be made before the first kernel
// call that changes it.
Kernelzustand::Kernelzustand() : groesse(holectrmag()), fuellung100(farbtabelle[100])
{
    holepspace(px1, px2, py1, py2);
    holecspace(cx1, cx2, cy1, cy2);
    holemap(mx1, mx2, my1, my2);
}

// Runs on every way out of the scope, an early return included.
Kernelzustand::~Kernelzustand()
{
    farbtabelle[100] = fuellung100;
    pspace(px1, px2, py1, py2);
    cspace(cx1, cx2, cy1, cy2);
    map(mx1, mx2, my1, my2);
    ctrmag(groesse);
}
