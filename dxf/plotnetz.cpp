/*
 * Draws a triangle mesh as elements with numbers, as the outline between material zones or as
 * coloured zones, and works out the window that fits it. The drawing routines pass the caller's
 * arrays through netzspeichern, which keeps the pointers and counts in the object for the later
 * steps to read. The outline flags in strich come from polycheck and stay in use while flag_sbr is
 * set, so setzeflagsbrfalse has to be called after the mesh or its materials change and before the
 * next outline. Points, triangles and corners count from 1.
 */
#include "dxf/plotnetz.h"

#include "base/dateidienste.h"
#include "base/fenster.h"
#include "base/geometrie.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/schraff.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"

#include <algorithm>

tnetz::tnetz()
{
    // One entry per possible triangle plus the unused entry 0, so polyplot can index the flags
    // directly by the 1-based element number.
    for (auto& s : strich)
        s.assign(size_t(kIsoMaxTriangles) + 1, 0);
    boa = nullptr;
    aaaaws = 2;
    imag_farbleiste = 25.0;
    tnetz::setzeflagsbrfalse();
}

void tnetz::setzeflagsbrfalse()
{
    t3d::setzeflagsbrfalse();
    flag_sbr = false;
}

void tnetz::uebergebewerte(qint32 nkel, qint32 nkkn, const double* px_, const double* py_, const double* ppot,
                           qint32* pinz, qint32* pboa)
{
    netzspeichern(nkel, nkkn, px_, py_, pinz);
    potdreidee = ppot;
    boa = pboa;
}

void tnetz::uebergebeimagwerte(double nimag_axes, double nimag_rest)
{
    imag_axes = nimag_axes;
    imag_farbleiste = nimag_rest;
}

void tnetz::setxyoff_string_plotnetz(const QString& nsx, const QString& nsy)
{
    xoff_string_plotnetz = nsx;
    yoff_string_plotnetz = nsy;
}

// Keeps pointers and copies nothing, so the arrays have to outlive every later drawing call. A
// rejected mesh sets kel and kkn to 0 together, which makes the loops over elements and points run
// zero times. The outline flags are not touched here.
void tnetz::netzspeichern(qint32 nkel, qint32 nkkn, const double* px_, const double* py_, qint32* pinz)
{
    // A mesh beyond the limits or with a corner outside its points is held
    // as an empty one, so nothing reads outside the caller's arrays.
    const bool gueltig = netzgueltig(nkel, nkkn, pinz, px_, py_);
    kel = gueltig ? nkel : 0;
    kkn = gueltig ? nkkn : 0;
    x_ = px_;
    y_ = py_;
    inzdreid = pinz;
}

void tnetz::polycheck()
{
    // The flags depend on inzdreid and boa, but only flag_sbr is tested: with the flag set, newly
    // stored arrays do not trigger a new computation.
    if (flag_sbr)
        return;
    setzesanduhr(1);
    // Without materials every element counts as the same material.
    if (boa) {
        randkanten(kel, inzdreid, boa, false, strich);
    } else {
        const std::vector<qint32> gleich(size_t(kel) + 1, 0);
        randkanten(kel, inzdreid, gleich.data(), false, strich);
    }
    flag_sbr = true;
    setzesanduhr(0);
}

void tnetz::polycheckmituebergabe(qint32 nkel, const double* px_, const double* py_, qint32* pinz, qint32* pboa)
{
    // The point count is not given here: corners are checked against the
    // largest net, and the held count stays.
    const qint32 punkte = kkn;
    netzspeichern(nkel, kIsoMaxPoints, px_, py_, pinz);
    // netzspeichern has just set kkn to kIsoMaxPoints or 0, neither of which is the real point
    // count. umriss relies on this restore, because it reaches this method through polyplot after
    // storing the true count.
    kkn = punkte;
    boa = pboa;
    polycheck();
}

void tnetz::polyplot(qint32 nkel, const double* px_, const double* py_, qint32* pinz, qint32* pboa)
{
    polycheckmituebergabe(nkel, px_, py_, pinz, pboa);
    for (qint32 e = 1; e <= kel; ++e)
        for (qint32 k = 1; k <= 3; ++k)
            if (strich[size_t(k)][size_t(e)] == 1) {
                // Edge k runs from corner k to the next one, and k % 3 + 1 wraps the last edge
                // back to corner 1. For e = 2 and k = 3 this reads entry 6 for a and entry 4 for
                // b.
                const qint32 a = inzdreid[3 * e - 3 + k], b = inzdreid[3 * e - 3 + k % 3 + 1];
                positn(x_[a], y_[a]);
                join(x_[b], y_[b]);
            }
}

void tnetz::elementzeichnen(qint32 e) const
{
    // Points one entry before the first corner, so c[1] to c[3] are the corners. For e = 2, c is
    // inzdreid + 3 and the corners are entries 4 to 6.
    const qint32* c = inzdreid + 3 * e - 3;
    positn(x_[c[1]], y_[c[1]]);
    join(x_[c[2]], y_[c[2]]);
    join(x_[c[3]], y_[c[3]]);
    join(x_[c[1]], y_[c[1]]);
}

bool tnetz::procnetz(QChar /*druckweg*/, qint32 nkel, qint32 nkkn, const double* px_, const double* py_,
                     qint32* pinz)
{
    netzspeichern(nkel, nkkn, px_, py_, pinz);
    for (qint32 e = 1; e <= kel; ++e) {
        // Polled before each element, so a large mesh can be stopped midway; what has been drawn
        // up to then stays drawn.
        if (pruefeabbruchrechtsklick())
            return false;
        elementzeichnen(e);
    }
    return true;
}

bool tnetz::netz(qint32 nkel, qint32 nkkn, const double* px_, const double* py_, qint32* pinz, qint32* pboa,
                 double nxp1, double nyp1, double nxp2, double nyp2, double nxm1, double nym1, double nxm2,
                 double nym2)
{
    netzspeichern(nkel, nkkn, px_, py_, pinz);
    boa = pboa;
    xp1 = nxp1, yp1 = nyp1, xp2 = nxp2, yp2 = nyp2;
    xm1 = nxm1, ym1 = nym1, xm2 = nxm2, ym2 = nym2;
    graph3dinit();
    ctrmag(imag_farbleiste);
    // Passes the held counts rather than the parameters, so a mesh that netzspeichern has emptied
    // stays empty when procnetz stores it again.
    if (!procnetz(ausgabegeraet != 0 ? QChar('j') : QChar('n'), kel, kkn, x_, y_, inzdreid))
        return false;
    cspace(xp1, xp2, yp1, yp2);
    const auto mitte = [&](qint32 e, double& x, double& y) {
        const qint32* c = inzdreid + 3 * e - 3;
        x = (x_[c[1]] + x_[c[2]] + x_[c[3]]) / 3;
        y = (y_[c[1]] + y_[c[2]] + y_[c[3]]) / 3;
    };
    // Knot numbers need one pass per point, element and material numbers one per triangle. A mesh
    // of 4 points and 2 triangles gets 4 labels for knnr, 2 for elnr or bonr and 0 for ohne.
    const qint32 anzahl = netzart == Netzart::knnr ? kkn : netzart == Netzart::ohne ? 0 : kel;
    for (qint32 i = 1; i <= anzahl; ++i) {
        if (pruefeabbruchrechtsklick())
            return false;
        double x, y;
        switch (netzart) {
        case Netzart::knnr:
            zahlzentriertbei(i, x_[i], y_[i]);
            break;
        case Netzart::elnr:
            mitte(i, x, y);
            zahlzentriertbei(i, x, y);
            break;
        case Netzart::bonr:
            mitte(i, x, y);
            // Without a material array each element is labelled 0.
            zahlzentriertbei(boa ? boa[i] : 0, x, y);
            break;
        case Netzart::ohne:
            break;
        }
    }
    cspace(0, 10, 0, 10);
    // The axes have their own text size; the size of the numbers is set again after them.
    ctrmag(imag_axes);
    zeichneachsen(xoff_string_plotnetz, yoff_string_plotnetz);
    ctrmag(imag_farbleiste);
    grende();
    return true;
}

rcolor_ext tnetz::getbodenfarbe(qint32 iel) const
{
    // The order of the tests matters: boa[iel] may be read only once iel is known to lie in
    // 1..kel, and its value may index the colour table only once it lies in
    // 1..kFillColourTableSize. Everything else turns white.
    if (boa && iel >= 1 && iel <= kel && boa[iel] >= 1 && boa[iel] <= kFillColourTableSize)
        return farbtabelle[size_t(boa[iel])];
    return {255, 255, 255};
}

// The limits arrive as window before plot space and as x pair before y pair, while netz takes the
// plot space first and corner by corner. All are doubles, so the compiler does not notice a
// mix-up.
bool tnetz::umriss(bool farbig, qint32 nkel, qint32 nkkn, const double* px_, const double* py_, qint32* pinz,
                   qint32* pboa, double nxm1, double nxm2, double nym1, double nym2, double nxp1, double nxp2,
                   double nyp1, double nyp2)
{
    netzspeichern(nkel, nkkn, px_, py_, pinz);
    boa = pboa;
    polycheck();
    graph3dinit();
    map(nxm1, nxm2, nym1, nym2);
    pspace(nxp1, nxp2, nyp1, nyp2);
    ctrmag(imag_axes);
    zeichneachsen(xoff_string_plotnetz, yoff_string_plotnetz);
    if (farbig) {
        qint32 n = 0;
        for (qint32 e = 1; boa && e <= kel; ++e)
            n = std::max(n, boa[e]);
        // Rounds the highest material number up to a multiple of 4: 5 becomes 8, while 8 and 0
        // stay. Adding a sixth material to five therefore leaves the requested colour count, and
        // so the existing zone colours, as they were.
        if (n % 4 != 0)
            n += 4 - n % 4;
        setzeregenbogenfarben(startmitblau == 5, std::min(n, kFillColourTableSize));
        tschraff polygon;
        for (qint32 e = 1; e <= kel; ++e) {
            if (pruefeabbruchrechtsklick())
                return false;
            const qint32* c = inzdreid + 3 * e - 3;
            polygon.init();
            // Corner 1 is added again to close the polygon.
            for (int k : {1, 2, 3, 1})
                polygon.add(x_[c[k]], y_[c[k]]);
            polygon.farbfuellen(getbodenfarbe(e));
        }
    }
    // The outline comes after the fills, which would otherwise cover its lines. The flags from the
    // polycheck above are reused, not computed again.
    polyplot(kel, x_, y_, inzdreid, boa);
    grende();
    return true;
}

void tnetz::bild_ko(double& nxm1, double& nym1, double& nxm2, double& nym2, double nxp1, double nyp1, double nxp2,
                    double nyp2, qint32 nkkn, const double* px_, const double* py_)
{
    x_ = px_;
    y_ = py_;
    xp1 = nxp1, yp1 = nyp1, xp2 = nxp2, yp2 = nyp2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Keeps the scans below within the largest mesh. With no points or a null array the window
    // comes back as 0 on all four sides.
    nkkn = std::clamp(nkkn, 0, kIsoMaxPoints);
    if (nkkn > 0 && px_ && py_) {
        x1 = *std::min_element(px_ + 1, px_ + 1 + nkkn);
        x2 = *std::max_element(px_ + 1, px_ + 1 + nkkn);
        y1 = *std::min_element(py_ + 1, py_ + 1 + nkkn);
        y2 = *std::max_element(py_ + 1, py_ + 1 + nkkn);
    }
    double b = x2 - x1, h = y2 - y1;
    // Widens by 5 % of the original size on each side, so a box 10 wide and 2 high becomes 11 by
    // 2.2.
    x1 -= 0.05 * b, x2 += 0.05 * b;
    y1 -= 0.05 * h, y2 += 0.05 * h;
    b = x2 - x1, h = y2 - y1;
    // Equal scales. Points on one line give the empty side the length the
    // plot space's ratio asks for; a single place (or a flat plot space)
    // keeps its box, as no ratio exists.
    if ((b > 0 || h > 0) && yp2 != yp1) {
        // t is the width-to-height ratio wanted. The window only grows, around its middle: for the
        // box of 11 by 2.2 and a plot space of 20 by 10, t = 2 is below b / h = 5, so the height
        // becomes 11 / 2 = 5.5. Testing h > 0 first keeps b / h from dividing by zero.
        const double t = (xp2 - xp1) / (yp2 - yp1);
        if (h > 0 && t >= b / h) {
            const double m = (x1 + x2) / 2;
            x1 = m - t * h / 2;
            x2 = m + t * h / 2;
        } else if (t > 0) {
            const double m = (y1 + y2) / 2;
            y1 = m - b / t / 2;
            y2 = m + b / t / 2;
        }
    }
    xm1 = nxm1 = x1;
    xm2 = nxm2 = x2;
    ym1 = nym1 = y1;
    ym2 = nym2 = y2;
}

bool tnetz::netzwaehlen()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Netz"), 0);
    d.add(0, 0, QStringLiteral("Netz darstellen "), 1);
    const int knoten = d.add(0, 32, QStringLiteral("mit &Knoten-Nr.  "), 9);
    const int element = d.add(0, 64, QStringLiteral("mit &Element-Nr. "), 9);
    const int material = d.add(0, 96, QStringLiteral("mit &Material-Nr."), 9);
    const int ohne = d.add(0, 128, QStringLiteral("&ohne alles      "), 8);
    d.add(0, 160, QStringLiteral("&Abbruch         "), 7);
    const int knopf = d.doit();
    // Any result other than the four choices counts as cancel and leaves netzart unchanged.
    if (knopf == knoten)
        netzart = Netzart::knnr;
    else if (knopf == element)
        netzart = Netzart::elnr;
    else if (knopf == material)
        netzart = Netzart::bonr;
    else if (knopf == ohne)
        netzart = Netzart::ohne;
    else
        return false;
    return true;
}

void tnetz::schrift(double& naxes, double& nrest)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Schriftgrößen"), 0);
    d.add(0, 0, QStringLiteral("Schriftgrößen ändern"), 1);
    d.add(0, 32, QStringLiteral("Achsen [mm]:"), 1);
    const int achsen = d.add(150, 32, realzutext(5, 1, naxes * 0.1), 3);
    d.add(0, 60, QStringLiteral("Rest [mm]:"), 1);
    const int rest = d.add(150, 60, realzutext(5, 1, nrest * 0.1), 3);
    d.add(0, 100, QStringLiteral("&Abbruch "), 7);
    const int ok = d.add(150, 100, QStringLiteral("&OK      "), 8);
    if (d.doit() != ok)
        return;
    // Sizes are held as ten times the millimetres: 25.0 is shown as 2.5, and an entry of 3 is
    // stored as 30. The caller's values and the members change together, and only on OK.
    double a = naxes * 0.1, r = nrest * 0.1;
    d.getdoub(achsen, a);
    d.getdoub(rest, r);
    imag_axes = naxes = a * 10;
    imag_farbleiste = nrest = r * 10;
}

void tnetz::bild_aktu(double& nxm1, double& nym1, double& nxm2, double& nym2, double nxp1, double nyp1, double nxp2,
                      double nyp2)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Bildkoordinaten"), 0);
    d.add(0, 0, QStringLiteral("Bildkoordinaten ändern"), 1);
    // namen, werte and the getdoub calls below share one order: left, lower, right, upper.
    // Changing it in one place would swap sides of the window.
    const std::array<QString, 4> namen = {QStringLiteral("x-Wert links"), QStringLiteral("y-Wert unten"),
                                          QStringLiteral("x-Wert rechts"), QStringLiteral("y-Wert oben")};
    const std::array<double, 4> werte = {nxm1, nym1, nxm2, nym2};
    std::array<int, 4> edits{};
    for (size_t k = 0; k < 4; ++k) {
        d.add(0, 32 + 28 * int(k), namen[k], 1);
        edits[k] = d.add(150, 32 + 28 * int(k), realzutext(10, 3, werte[k]), 3);
    }
    d.add(0, 160, QStringLiteral("&Abbruch "), 7);
    const int ok = d.add(150, 160, QStringLiteral("&OK      "), 8);
    if (d.doit() == ok) {
        d.getdoub(edits[0], xm1);
        d.getdoub(edits[1], ym1);
        d.getdoub(edits[2], xm2);
        d.getdoub(edits[3], ym2);
        xp1 = nxp1, yp1 = nyp1, xp2 = nxp2, yp2 = nyp2;
    }
    // Runs on the members before they are copied out, so the caller's window and the held one are
    // equal on return.
    pruefemassstaebe(xm1, xm2, ym1, ym2, xp1, xp2, yp1, yp2);
    nxm1 = xm1;
    nym1 = ym1;
    nxm2 = xm2;
    nym2 = ym2;
}
