/*
 * Turns a value field on a triangle net into a 3D picture, and can also write the field as text on
 * a rectangular raster. initdreieck copies the caller's net, or initrechteck samples it on a tile
 * grid, into the 1-based arrays xrect, yrect, zrect and inzrect. koordwandeln then projects that
 * grid into xytr (surface) and xytrun (its foot on the plane hnull), flaechensortieren lists the
 * visible triangles and walls by distance from the eye, and flaechendarstellen paints that list
 * from far to near. The order matters, since each of these steps reads the member arrays the step
 * before has filled. Many settings are held as numbers, where 5 means on and 6 off.
 */
#include "dxf/dreidee.h"

#include "base/dateidialoge.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/farbverlauf.h"
#include "base/fenster.h"
#include "base/translate.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/schraffur.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"

#include <algorithm>
#include <cmath>
#include <functional>

// Vector operations ------------------------------------------------------------

double skalarprodukt(const point3d& a, const point3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The fourth component is set to 1 so the result has the same form as the other points; the vector
// operations here use only the first three.
point3d kreuzprodukt(const point3d& a, const point3d& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], 1};
}

// Scales the first three components to length 1. A zero, infinite or NaN length returns false and
// leaves p as it was, which callers use to detect collapsed triangles and impossible view
// directions.
bool normieren(point3d& p)
{
    const double l = std::sqrt(skalarprodukt(p, p));
    // Written as a negation so that a NaN length fails too.
    if (!(l > 0) || !std::isfinite(l))
        return false;
    for (int k = 0; k < 3; ++k)
        p[size_t(k)] /= l;
    return true;
}

// Both matrices are stored row by row, element (i, j) at i * 4 + j. With the row vectors of
// punktmalmatrix the left factor acts first.
matrix3d matrixprodukt(const matrix3d& a, const matrix3d& b)
{
    matrix3d c{};
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            for (size_t k = 0; k < 4; ++k)
                c[i * 4 + j] += a[i * 4 + k] * b[k * 4 + j];
    return c;
}

// Multiplies p as a row vector from the left, so a translation sits in elements 12 to 14 of the
// matrix.
point3d punktmalmatrix(const point3d& p, const matrix3d& m)
{
    point3d r{};
    for (size_t j = 0; j < 4; ++j)
        for (size_t k = 0; k < 4; ++k)
            r[j] += p[k] * m[k * 4 + j];
    return r;
}

point3d punktdifferenz(const point3d& a, const point3d& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2], 1}; }

// Twice the signed area of a triangle, positive for corners running counter-clockwise: (0,0),
// (1,0), (0,1) gives 1, and swapping two corners gives -1. Note the argument order, all x before
// all y. The inside test, the visibility tests of triangles and of walls rest on this sign.
double doppelflaeche(double x1, double x2, double x3, double y1, double y2, double y3)
{
    return x1 * y2 + x2 * y3 + x3 * y1 - x1 * y3 - x2 * y1 - x3 * y2;
}

// Construction -------------------------------------------------------------------

t3d::t3d()
    : xx(8, 0.0), yy(8, 0.0), booldreid(size_t(kIsoMaxPoints) + 1, 0), xrect(size_t(kIsoMaxPoints) + 1, 0.0),
      yrect(size_t(kIsoMaxPoints) + 1, 0.0), zrect(size_t(kIsoMaxPoints) + 1, 0.0),
      inzrect(3 * size_t(kIsoMaxTriangles) + 1, 0), elem(size_t(kIsoMaxTriangles) + 1),
      intensen(size_t(kMaxFlaechen) + 1, 0.0), rad(size_t(kMaxFlaechen) + 1, 0.0),
      ifl0(size_t(kMaxFlaechen) + 1, 0), ifl1(size_t(kIsoMaxFront) + 1, 0), ifl2(size_t(kIsoMaxFront) + 1, 0),
      ifl3(size_t(kMaxFlaechen) + 1, 0)
{
    // The lists are counted from 1, hence the extra element in each; entry 0 stays unused by the
    // counting loops but is a valid index.
    iflby4.assign(size_t(kMaxFlaechen) + 1, 0);
    iflboa.assign(size_t(kMaxFlaechen) + 1, 0);
    for (auto& s : strichrect)
        s.assign(size_t(kIsoMaxTriangles) + 1, 0);
    // Index 1 holds the projected x and index 2 the projected y.
    for (size_t k : {1u, 2u}) {
        xytr[k].assign(size_t(kIsoMaxPoints) + 1, 0.0);
        xytrun[k].assign(size_t(kIsoMaxPoints) + 1, 0.0);
    }
    scigpfad = holeaktuellesverzeichnis() + QStringLiteral("*.txt");
    scigname = holeaktuellesverzeichnis() + QStringLiteral("raster.txt");
    t3d::setzeflagsbrfalse();
}

// Keeps the eye and the zero plane for the "Alte Werte" button of augendialog. The projection kind
// is not included; the dialog stores artprojalt itself.
void t3d::putalteaugwerte()
{
    xaugalt = xaug;
    yaugalt = yaug;
    zaugalt = zaug;
    hnullalt = hnull;
}

// Places a default eye in front of the low-y side, a little to the left and above the top. It
// needs the extents, the middle and hnull, so augesetzen sets these first. For x 0..2, y 0..3, z
// 0..6 the diagonal d is 7; with hnull = -0.006 the eye lies at (0.65, -5.5, 12.006).
void t3d::calcaugwerte()
{
    const double d = std::sqrt((x3dmax - x3dmin) * (x3dmax - x3dmin) + (y3dmax - y3dmin) * (y3dmax - y3dmin) +
                               (z3dmax - z3dmin) * (z3dmax - z3dmin));
    xaug = x3dmitte - 0.05 * d;
    yaug = y3dmitte - d;
    zaug = z3dmax + (z3dmax - hnull);
}

// Marks the edge flags in strichrect as out of date, so that polycheckrect computes them again,
// and forgets which kind of grid is loaded. Callers therefore set dreideesystem after this call,
// not before.
void t3d::setzeflagsbrfalse()
{
    flag_sbrarect = false;
    dreideesystem = System::null__;
}

// From here on the net lines are drawn with this pen instead of the pen ifblk.
void t3d::setzenetzstift(const rstifttype_ext& nstift)
{
    netzstift = nstift;
    netzstiftgesetzt = true;
}

void t3d::holexybild3d(double& xm13d, double& ym13d, double& xm23d, double& ym23d) const
{
    xm13d = x1m3d;
    ym13d = y1m3d;
    xm23d = x2m3d;
    ym23d = y2m3d;
}

// Sets the window in projected coordinates that flaechendarstellen hands to map.
void t3d::gebexybild3d(double xm13d, double ym13d, double xm23d, double ym23d)
{
    x1m3d = xm13d;
    y1m3d = ym13d;
    x2m3d = xm23d;
    y2m3d = ym23d;
}

void t3d::fehlerbox(const QString& text, const QString& knopf)
{
    meldungsboxmitton(QStringLiteral("Fehler"), text, knopf, 0, 1);
}

// Checks a 1-based net before it is used: the counts must fit the member arrays, and every corner
// number must lie in 1..nkkn. An empty net passes without a look at the pointers.
bool t3d::netzgueltig(qint32 nkel, qint32 nkkn, const qint32* pinz, const double* px_, const double* py_)
{
    if (nkel < 0 || nkel > kIsoMaxTriangles || nkkn < 0 || nkkn > kIsoMaxPoints)
        return false;
    if (nkel == 0)
        return true;
    if (!pinz || !px_ || !py_)
        return false;
    for (qint32 k = 1; k <= 3 * nkel; ++k)
        if (pinz[k] < 1 || pinz[k] > nkkn)
            return false;
    return true;
}

// Triangle planes and values at points ---------------------------------------------

bool t3d::loesen()
{
    // Solves the 3 by 3 system aaa * s = bbb by Cramer's rule: each unknown is the determinant
    // with its column replaced by the right side, divided by the determinant of aaa. The solution
    // overwrites bbb, where h_parameter picks it up.
    const auto det3 = [](const std::array<std::array<long double, 3>, 3>& m) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const long double d = det3(aaa);
    // Only an exact zero counts as singular. bbb then still holds the right side, so the caller
    // must look at the return value.
    if (d == 0) {
        fehlerbox(QStringLiteral("Determinante singulär => | Gleichungssystem nicht lösbar |"),
                  QStringLiteral("   OK    |"));
        return false;
    }
    std::array<long double, 3> s{};
    for (size_t j = 0; j < 3; ++j) {
        // A fresh copy for each unknown, because only column j may differ from aaa.
        auto m = aaa;
        for (size_t i = 0; i < 3; ++i)
            m[i][j] = bbb[i];
        s[j] = det3(m) / d;
    }
    bbb = s;
    return true;
}

// Finds the plane haa * x + hbb * y + hcc through the three corner values of triangle i. Corner
// values 1 at (0,0), 3 at (1,0) and 4 at (0,1) give haa = 2, hbb = 3, hcc = 1, so the point (0.25,
// 0.5) gets 0.5 + 1.5 + 1 = 3.
void t3d::h_parameter(qint32 i)
{
    for (size_t k = 0; k < 3; ++k) {
        const qint32 p = inzdreid[3 * i - 2 + qint32(k)];
        aaa[k] = {x_[p], y_[p], 1.0L};
        bbb[k] = potdreidee[p];
    }
    relem3d& e = elem[size_t(i)];
    if (loesen()) {
        e.haa = double(bbb[0]);
        e.hbb = double(bbb[1]);
        e.hcc = double(bbb[2]);
    } else {
        // A triangle without area gives no value: its plane stays zero.
        e.haa = e.hbb = e.hcc = 0;
    }
    // Set after a failed solution as well, so a triangle without area brings up its message once
    // and not at every point looked up in it.
    e.hbool = true;
}

// Prepares the point lookup for a newly taken net: stores the bounding box of each triangle and
// marks its plane as not yet computed. Without this, netzwert would use boxes and planes of the
// previous net.
void t3d::flaechenrect()
{
    setzesanduhr(1);
    for (qint32 i = 1; i <= kel; ++i) {
        relem3d& e = elem[size_t(i)];
        e.hbool = false;
        double xmi = 1e300, xma = -1e300, ymi = 1e300, yma = -1e300;
        for (qint32 k = 0; k < 3; ++k) {
            const qint32 p = inzdreid[3 * i - 2 + k];
            xmi = std::min(xmi, x_[p]);
            xma = std::max(xma, x_[p]);
            ymi = std::min(ymi, y_[p]);
            yma = std::max(yma, y_[p]);
        }
        e.xmin = float(xmi);
        e.xmax = float(xma);
        e.ymin = float(ymi);
        e.ymax = float(yma);
    }
    setzesanduhr(0);
}

namespace
{

// The value of the net at (x0, y0): the first or the last triangle holding it.
bool netzwert(t3d& t, double x0, double y0, double& hpot, bool ersterfund)
{
    bool gefunden = false;
    for (qint32 i = 1; i <= t.kel; ++i) {
        const relem3d& e = t.elem[size_t(i)];
        // The stored box sorts out most triangles cheaply before the three area computations.
        if (x0 < e.xmin || x0 > e.xmax || y0 < e.ymin || y0 > e.ymax)
            continue;
        const qint32 a = t.inzdreid[3 * i - 2], b = t.inzdreid[3 * i - 1], c = t.inzdreid[3 * i];
        const double* x = t.x_;
        const double* y = t.y_;
        // The point is inside when it lies to the left of all three edges, which requires
        // counter-clockwise triangles. The small negative tolerance lets a point on a shared edge
        // count for both neighbours instead of falling between them.
        if (doppelflaeche(x[a], x[b], x0, y[a], y[b], y0) < -1e-5 ||
            doppelflaeche(x[b], x[c], x0, y[b], y[c], y0) < -1e-5 ||
            doppelflaeche(x[c], x[a], x0, y[c], y[a], y0) < -1e-5)
            continue;
        // Planes are solved on first use. e refers to the same element, so it sees the
        // coefficients h_parameter has just stored.
        if (!t.elem[size_t(i)].hbool)
            t.h_parameter(i);
        hpot = e.haa * x0 + e.hbb * y0 + e.hcc;
        gefunden = true;
        if (ersterfund)
            return true;
    }
    return gefunden;
}

} // namespace

// Takes the first triangle that holds the point and stops there. When none does, hpot keeps the
// caller's value and the result is false.
bool t3d::datenscirect1(double x0, double y0, double& hpot) { return netzwert(*this, x0, y0, hpot, true); }

// Searches all triangles, so the last one holding the point decides. Outside the net hpot is
// missingvalue, which lets the matrix output use it without testing the result.
bool t3d::datenscirect2(double x0, double y0, double& hpot)
{
    hpot = missingvalue;
    return netzwert(*this, x0, y0, hpot, false);
}

// The grid file ------------------------------------------------------------------------

bool t3d::scigraph(qint32 newkel, qint32 newkkn, qint32* pinz, const double* px_, const double* py_,
                   const double* pot_)
{
    // At least one point is required because the extents below dereference the smallest and
    // largest element of the coordinate arrays.
    if (!netzgueltig(newkel, newkkn, pinz, px_, py_) || newkkn < 1 || !pot_)
        return false;
    kel = newkel;
    kkn = newkkn;
    inzdreid = pinz;
    x_ = px_;
    y_ = py_;
    potdreidee = pot_;
    flaechenrect();
    // The coordinates start at index 1, so the ranges run from px_ + 1 up to, but not including,
    // px_ + 1 + kkn.
    const double xmin = *std::min_element(px_ + 1, px_ + 1 + kkn), xmax = *std::max_element(px_ + 1, px_ + 1 + kkn);
    const double ymin = *std::min_element(py_ + 1, py_ + 1 + kkn), ymax = *std::max_element(py_ + 1, py_ + 1 + kkn);

    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("ASCII-Ausgabe"), 0);
    d.add(0, 0, QStringLiteral("ASCII-Datenausgabe in einem Rechteckraster"), 1);
    d.add(0, 24, QStringLiteral("zur Weiterverarbeitung z.B. für EXCEL (c)"), 1);
    d.add(0, 56,
          QStringLiteral("xmin / xmax =  ") + realzutext(1, 3, xmin) + QStringLiteral(" / ") + realzutext(1, 3, xmax),
          1);
    d.add(0, 80,
          QStringLiteral("ymin / ymax =  ") + realzutext(1, 3, ymin) + QStringLiteral(" / ") + realzutext(1, 3, ymax),
          1);
    d.add(0, 112, QStringLiteral("Anzahl Unterteilungen x = "), 1);
    const int ex = d.add(250, 112, QString::number(anzuexlx), 2);
    d.add(0, 140, QStringLiteral("Anzahl Unterteilungen y = "), 1);
    const int ey = d.add(250, 140, QString::number(anzuexly), 2);
    d.add(0, 168, QStringLiteral("Missing value = "), 1);
    const int mv = d.add(250, 168, realzutext(14, 4, missingvalue), 3);
    const int xy = d.add(0, 200, QStringLiteral("x/y Koordinaten ausgeben"), xy_ausgeben);
    const int nm = d.add(0, 228, QStringLiteral("Name ausgeben"), name_ausgeben);
    const int nz = d.add(250, 228, name_zusatz, 4);
    // The missing value belongs to the matrix form, the prefix to the names.
    d.swapaktiv(-xy, mv);
    d.swapaktiv(nm, nz);
    const int ok = d.add(0, 270, QStringLiteral("&OK       "), 8);
    d.add(150, 270, QStringLiteral("&Abbruch  "), 7);
    if (d.doit() != ok)
        return false;
    d.getint(ex, anzuexlx);
    d.getint(ey, anzuexly);
    d.getdoub(mv, missingvalue);
    xy_ausgeben = d.getbool56(xy);
    name_ausgeben = d.getbool56(nm);
    // The prefix field is read only while names are written: the prefix
    // stays for the next time they are.
    d.gettxt(nz, name_zusatz);
    // The entries have already been stored at this point, so the next call of the dialog shows
    // them again.
    if (anzuexlx <= 1 || anzuexly <= 1)
        return false;
    const double dx = (xmax - xmin) / anzuexlx, dy = (ymax - ymin) / anzuexly;
    if (!dateispeicherndialog(scigpfad, scigname))
        return false;
    TextFileWriter datei;
    if (!oeffnetextschreiben(datei, scigname))
        return false;
    // With neither coordinates nor names wanted, the output is a matrix with one line per x step
    // and y running along the line. Otherwise each point inside the net gets a line of its own.
    const bool matrix = xy_ausgeben != 5 && name_ausgeben != 5;
    // The steps are counted, so a step too small to move x or y still ends.
    qint32 nummer = 0;
    for (qint32 i = 0;; ++i) {
        // The tiny shift moves the first point just inside the border and drops the one on the
        // upper border. For x 0..10 with 5 divisions, x runs 0.000001, 2.000001 up to 8.000001,
        // and 10.000001 ends the loop, which makes 5 steps.
        const double x = xmin + 1e-6 + i * dx;
        if (!(x <= xmax))
            break;
        QString zeile;
        for (qint32 j = 0;; ++j) {
            const double y = ymin + 1e-6 + j * dy;
            if (!(y <= ymax))
                break;
            double h = 0;
            if (matrix) {
                // The result is ignored on purpose: points outside write missingvalue, so that the
                // columns of the matrix stay aligned.
                datenscirect2(x, y, h);
                zeile += realzutext(1, 6, h) + QStringLiteral(" ");
                continue;
            }
            // In list form points outside the net are left out, and nummer does not advance for
            // them, so the names are numbered without gaps.
            if (!datenscirect1(x, y, h))
                continue;
            QString liste;
            ++nummer;
            if (name_ausgeben == 5)
                liste += name_zusatz + QStringLiteral("_") + QString::number(nummer) + QStringLiteral(" ");
            if (xy_ausgeben == 5)
                liste += realzutext(1, 6, x) + QStringLiteral(" ") + realzutext(1, 6, y) + QStringLiteral(" ");
            datei.writeLine(liste + realzutext(1, 6, h) + QStringLiteral(" "));
        }
        if (matrix)
            datei.writeLine(zeile);
    }
    if (!datei.commit())
        return false;
    ohneplatzmelden(datei.unmappedText());
    return true;
}

// Eye and projection -----------------------------------------------------------------

bool t3d::sichtaufbauen()
{
    // Builds the viewing transformation from the eye and the middle xyzm, which koordwandeln sets
    // beforehand. It returns false when no view direction or no upright direction exists.
    cop = {xaug, yaug, zaug, 1};
    vpn = punktdifferenz(xyzm, cop);
    // Fails when the eye coincides with the middle of the grid.
    if (!normieren(vpn))
        return false;
    // Kept for flaechensortieren, which measures the shading of each triangle against the view
    // direction.
    vpnshade = vpn;
    vup = {0, 0, 1, 1};
    const double vu = skalarprodukt(vpn, vup);
    // The part of the z axis that is perpendicular to the view direction, so vertical edges point
    // upwards in the picture. It shrinks to nothing when the eye looks straight up or down, and
    // normieren then reports failure.
    vv = {vup[0] - vu * vpn[0], vup[1] - vu * vpn[1], vup[2] - vu * vpn[2], 1};
    if (!normieren(vv))
        return false;
    // Points to the right on the sheet: looking along (0,1,0) with (0,0,1) upwards gives (1,0,0).
    uu = kreuzprodukt(vpn, vv);
    if (!normieren(uu))
        return false;
    vrp = xyzm;
    // Moves the eye to the origin. The shift stands in the last row because points are multiplied
    // as row vectors.
    tt = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -xaug, -yaug, -zaug, 1};
    // The axes uu, vv and vpn stand in the columns, so a transformed point holds right, up and
    // depth in its components 0, 1 and 2.
    rot = {uu[0], vv[0], vpn[0], 0, uu[1], vv[1], vpn[1], 0, uu[2], vv[2], vpn[2], 0, 0, 0, 0, 1};
    viewmat = matrixprodukt(tt, rot);
    return true;
}

// Maps a point with the viewmat of the last sichtaufbauen. With artproj 5 the right and up
// components are divided by the depth, so a point at (4, 2) in depth 8 lands at (0.5, 0.25);
// otherwise the depth is dropped.
bool t3d::projizieren(double x, double y, double z, double& xa, double& ya) const
{
    const point3d p = punktmalmatrix({x, y, z, 1}, viewmat);
    if (artproj != 5) {
        xa = p[0];
        ya = p[1];
        return true;
    }
    // A point level with the eye has depth zero and no perspective image.
    if (p[2] == 0)
        return false;
    xa = p[0] / p[2];
    ya = p[1] / p[2];
    return true;
}

// Projects the grid: finds its middle, builds the view towards it and fills xytr and xytrun for
// each corner that a triangle uses. Points without a triangle are not projected, so readers must
// come through inzrect.
bool t3d::koordwandeln()
{
    setzesanduhr(1);
    // Every way out passes through here, so that the hourglass set above is taken back.
    const auto fertig = [](bool ok) {
        setzesanduhr(0);
        return ok;
    };
    if (kknrect > kIsoMaxPoints) {
        fehlerbox(QStringLiteral("System zu komplex !|"), QStringLiteral("OK      |"));
        return fertig(false);
    }
    // The middle is the mean over triangle corners, not over points: a point shared by six
    // triangles counts six times, and points outside the surface do not count.
    xyzm = {0, 0, 0, 1};
    qint32 n = 0;
    for (qint32 k = 1; k <= 3 * kelrect; ++k) {
        const qint32 p = inzrect[size_t(k)];
        xyzm[0] += xrect[size_t(p)];
        xyzm[1] += yrect[size_t(p)];
        xyzm[2] += zrect[size_t(p)];
        ++n;
    }
    // A grid without triangles has no middle; the division below would be by zero.
    if (n == 0)
        return fertig(false);
    for (size_t k = 0; k < 3; ++k)
        xyzm[k] /= n;
    const QString auge = QStringLiteral("Ungeeignete Lage des \"Auges\" !|");
    // An eye at the middle of the grid or straight above it gives no view.
    if (!sichtaufbauen()) {
        fehlerbox(auge, QStringLiteral("  OK  |"));
        return fertig(false);
    }
    std::fill(intensen.begin(), intensen.end(), 0.0);
    for (qint32 k = 1; k <= 3 * kelrect; ++k) {
        const size_t p = size_t(inzrect[size_t(k)]);
        // The second projection is the foot of the corner on the zero plane; walls are drawn
        // between the two.
        if (!projizieren(xrect[p], yrect[p], zrect[p], xytr[1][p], xytr[2][p]) ||
            !projizieren(xrect[p], yrect[p], hnull, xytrun[1][p], xytrun[2][p])) {
            fehlerbox(auge, QStringLiteral("  OK  |"));
            return fertig(false);
        }
    }
    return fertig(true);
}

// Projects a single point for the box, the axes and the window. It builds the view anew from the
// current eye and xyzm, so a changed eye takes effect at once, but xyzm must come from an earlier
// koordwandeln. On failure xa and ya get a fallback value and the result is false.
bool t3d::perspecwerteberechnen(double xe, double ye, double ze, double& xa, double& ya)
{
    if (sichtaufbauen() && projizieren(xe, ye, ze, xa, ya))
        return true;
    xa = xminrect;
    ya = yminrect;
    return false;
}

// Surfaces on the net and on the tile grid --------------------------------------------

void t3d::gitterausdehnung(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin,
                           double& zmax) const
{
    // Only widens the limits passed in, so callers preset them with extreme values or with a value
    // that must be included. It goes through the triangles because grid points outside the net
    // hold missingvalue in zrect and would spoil the z range.
    for (qint32 k = 1; k <= 3 * kelrect; ++k) {
        const size_t p = size_t(inzrect[size_t(k)]);
        xmin = std::min(xmin, xrect[p]);
        xmax = std::max(xmax, xrect[p]);
        ymin = std::min(ymin, yrect[p]);
        ymax = std::max(ymax, yrect[p]);
        zmin = std::min(zmin, zrect[p]);
        zmax = std::max(zmax, zrect[p]);
    }
}

// Derives extents, middle, zero plane and default eye from the current grid. It overwrites the eye
// in use; the values last accepted in augendialog stay reachable through its "Alte Werte" button.
void t3d::augesetzen()
{
    x3dmin = y3dmin = z3dmin = 1e300;
    x3dmax = y3dmax = z3dmax = -1e300;
    gitterausdehnung(x3dmin, x3dmax, y3dmin, y3dmax, z3dmin, z3dmax);
    // Without triangles the extreme start values would remain and give an absurd eye position.
    if (kelrect == 0)
        x3dmin = y3dmin = z3dmin = x3dmax = y3dmax = z3dmax = 0;
    x3dmitte = (x3dmin + x3dmax) / 2;
    y3dmitte = (y3dmin + y3dmax) / 2;
    z3dmitte = (z3dmin + z3dmax) / 2;
    // Puts the zero plane a thousandth of the height range below the lowest value: z 0..10 gives
    // -0.01. It must be set before calcaugwerte, which reads it.
    hnull = z3dmin - (z3dmax - z3dmin) * 0.001;
    calcaugwerte();
}

// Only reads the tile counts; initrechteck checks their range, because the counts can also be set
// without this dialog.
bool t3d::kacheldialog()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("3D-Grafik Rechteckraster für ") + wertname, 0);
    d.add(0, 0,
          QStringLiteral("xmin / xmax =  ") + realzutext(1, 3, xminrect) + QStringLiteral(" / ") +
              realzutext(1, 3, xmaxrect),
          1);
    d.add(0, 28,
          QStringLiteral("ymin / ymax =  ") + realzutext(1, 3, yminrect) + QStringLiteral(" / ") +
              realzutext(1, 3, ymaxrect),
          1);
    d.add(0, 64, QStringLiteral("Anzahl Pflaster in x:"), 1);
    const int ex = d.add(200, 64, QString::number(anzux), 2);
    d.add(0, 92, QStringLiteral("Anzahl Pflaster in y:"), 1);
    const int ey = d.add(200, 92, QString::number(anzuy), 2);
    const int ok = d.add(0, 140, QStringLiteral("&OK       "), 8);
    d.add(150, 140, QStringLiteral("&Abbruch  "), 7);
    if (d.doit() != ok)
        return false;
    d.getint(ex, anzux);
    d.getint(ey, anzuy);
    return true;
}

// Edits eye, projection kind and zero plane. It returns true on OK, changed or not, and false on
// cancel; rechteck only selects the wording of the labels and buttons.
bool t3d::augendialog(bool rechteck)
{
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, wertname, 0);
        d.add(0, 0, QStringLiteral("Einstellung 3D für ") + wertname, 1);
        int y = 32;
        std::array<int, 3> edits{};
        const std::array<double, 3> auge{xaug, yaug, zaug};
        const char* achsen = "xyz";
        for (size_t k = 0; k < 3; ++k) {
            d.add(0, y, QStringLiteral("Lage des \"Auges\" (") + QLatin1Char(achsen[k]) + QStringLiteral(")"), 1);
            edits[k] = d.add(200, y, realzutext(12, 4, auge[k]), 3);
            y += 28;
        }
        d.add(0, y, QStringLiteral("Projektionsart:"), 1);
        const int perspektivisch = d.add(150, y, QStringLiteral("&perspektivisch"), d.setze56(artproj == 5));
        const int parallel = d.add(300, y, QStringLiteral("   pa&rallel   "), d.setze56(artproj != 5));
        d.verkn(perspektivisch, parallel);
        y += 32;
        d.add(0, y, rechteck ? QStringLiteral("Nullebene des Systems") : QStringLiteral("Nullebene des Systems ="), 1);
        const int null = d.add(200, y, realzutext(12, 4, hnull), 3);
        y += 48;
        const int ok = d.add(0, y, rechteck ? QStringLiteral("&OK         ") : QStringLiteral("&OK        "), 8);
        d.add(150, y, rechteck ? QStringLiteral("&Abbruch    ") : QStringLiteral("&Abbruch   "), 7);
        const int alte = d.add(300, y, rechteck ? QStringLiteral("Alte &Werte") : QStringLiteral("A&lte &Werte"), 7);
        const int knopf = d.doit();
        // Restores the last accepted settings and shows the dialog again. The values are in force
        // at once, so a cancel afterwards does not take them back.
        if (knopf == alte) {
            xaug = xaugalt;
            yaug = yaugalt;
            zaug = zaugalt;
            hnull = hnullalt;
            artproj = artprojalt;
            continue;
        }
        if (knopf != ok)
            return false;
        std::array<double, 3> neu{};
        for (size_t k = 0; k < 3; ++k)
            d.getdoub(edits[k], neu[k]);
        double neunull = hnull;
        d.getdoub(null, neunull);
        const qint32 neuproj = d.getbool(perspektivisch) ? 5 : 6;
        // Differences up to 0.001 count as no change, so a value that merely lost digits in its
        // edit field does not replace the exact one.
        const bool geaendert = std::abs(neu[0] - xaug) > 0.001 || std::abs(neu[1] - yaug) > 0.001 ||
                               std::abs(neu[2] - zaug) > 0.001 || std::abs(neunull - hnull) > 0.001 ||
                               neuproj != artproj;
        if (geaendert) {
            xaug = neu[0];
            yaug = neu[1];
            zaug = neu[2];
            hnull = neunull;
            artproj = neuproj;
            // Called after the new values are assigned, so "Alte Werte" brings back the last
            // accepted entry, even after augesetzen has computed another eye.
            putalteaugwerte();
            artprojalt = artproj;
        }
        return true;
    }
}

// Takes over a checked net. The arrays are not copied: the members point at the caller's data,
// which must outlive each later lookup through netzwert.
bool t3d::netzuebernehmen(qint32 newkel, qint32 newkkn, qint32* pinz, const double* px_, const double* py_,
                          const double* pot_)
{
    if (!netzgueltig(newkel, newkkn, pinz, px_, py_) || (newkkn > 0 && !pot_)) {
        fehlerbox(QStringLiteral("Programmierfehler in dreidee !|"), QStringLiteral("OK    |"));
        return false;
    }
    kel = newkel;
    kkn = newkkn;
    inzdreid = pinz;
    x_ = px_;
    y_ = py_;
    potdreidee = pot_;
    return true;
}

// Uses the net itself as the surface: its points and triangles are copied into the grid arrays,
// with the values as heights. With rechteckmitdialog set it also chooses a new eye and asks for
// it; otherwise the present eye stays. False means a rejected net or a cancelled dialog.
bool t3d::initdreieck(const QString& newwertname, qint32 newkel, qint32 newkkn, qint32* pinz, const double* px_,
                      const double* py_, const double* pot_, double newxp1, double newyp1, double newxp2,
                      double newyp2)
{
    wertname = newwertname;
    // Edge flags computed for a tile grid do not fit the triangles of a net.
    if (dreideesystem != System::dreiecke)
        setzeflagsbrfalse();
    dreideesystem = System::dreiecke;
    if (!netzuebernehmen(newkel, newkkn, pinz, px_, py_, pot_))
        return false;
    // The counts were checked against the array sizes in netzuebernehmen, so the copy stays within
    // the grid arrays.
    for (qint32 i = 1; i <= kkn; ++i) {
        xrect[size_t(i)] = x_[i];
        yrect[size_t(i)] = y_[i];
        zrect[size_t(i)] = potdreidee[i];
    }
    for (qint32 k = 1; k <= 3 * kel; ++k)
        inzrect[size_t(k)] = inzdreid[k];
    kelrect = kel;
    kknrect = kkn;
    xp1 = newxp1, yp1 = newyp1, xp2 = newxp2, yp2 = newyp2;
    if (!rechteckmitdialog)
        return true;
    augesetzen();
    return augendialog(false);
}

// Samples the net on a regular tile grid and builds two triangles per tile. With forgridkrig the
// grid arrays and their counts are left as they are, and only the net, the picture area and the
// eye are handled here.
bool t3d::initrechteck(bool forgridkrig, const QString& newwertname, qint32 newkel, qint32 newkkn, qint32* pinz,
                       const double* px_, const double* py_, const double* pot_, double newxp1, double newyp1,
                       double newxp2, double newyp2)
{
    wertname = newwertname;
    if (!netzuebernehmen(newkel, newkkn, pinz, px_, py_, pot_))
        return false;
    xp1 = newxp1, yp1 = newyp1, xp2 = newxp2, yp2 = newyp2;
    if (dreideesystem != System::rechtecke)
        setzeflagsbrfalse();
    dreideesystem = System::rechtecke;
    // Needed before the datenscirect1 calls below, which rely on the boxes and plane marks of this
    // net.
    flaechenrect();
    if (!forgridkrig) {
        xminrect = yminrect = 1e300;
        xmaxrect = ymaxrect = -1e300;
        for (qint32 k = 1; k <= 3 * kel; ++k) {
            const qint32 p = inzdreid[k];
            xminrect = std::min(xminrect, x_[p]);
            xmaxrect = std::max(xmaxrect, x_[p]);
            yminrect = std::min(yminrect, y_[p]);
            ymaxrect = std::max(ymaxrect, y_[p]);
        }
        if (rechteckmitdialog && !kacheldialog())
            return false;
        // The tile counts are held to the grid's limits whether or not they
        // came through the tile dialog.
        if (anzux < 1 || anzuy < 1) {
            fehlerbox(QStringLiteral("Fehlerhafte Eingabe !|"), QStringLiteral("OK     |"));
            return false;
        }
        // Computed in 64 bits because the product of two large entries would overflow 32 bits
        // before the comparison. A grid of 3 by 2 tiles needs 4 * 3 = 12 points and 2 * 3 * 2 = 12
        // triangles.
        if ((qint64(anzux) + 1) * (qint64(anzuy) + 1) > kIsoMaxPoints ||
            2 * qint64(anzux) * qint64(anzuy) > kIsoMaxTriangles) {
            fehlerbox(QStringLiteral("Zu enge Teilung !|"), QStringLiteral("OK     |"));
            return false;
        }
        // Other tile counts mean other triangles, so the stored edge flags no longer fit.
        if (anzux != anzuxalt || anzuy != anzuyalt)
            flag_sbrarect = false;
        anzuxalt = anzux;
        anzuyalt = anzuy;
        const double dx = (xmaxrect - xminrect) / anzux;
        const double dy = (ymaxrect - yminrect) / anzuy;
        // Number of the grid point in column i and row j, both from 1, counted up along y first.
        // With anzuy = 2, P(1,1) is 1, P(1,3) is 3 and P(2,1) is 4.
        const auto P = [&](qint32 i, qint32 j) { return (i - 1) * (anzuy + 1) + j; };
        for (qint32 i = 1; i <= anzux + 1; ++i)
            for (qint32 j = 1; j <= anzuy + 1; ++j) {
                const size_t p = size_t(P(i, j));
                xrect[p] = xminrect + (i - 1) * dx;
                yrect[p] = yminrect + (j - 1) * dy;
                double h = 0;
                // Remembers whether the point lies on the net; tiles are built only from such
                // points.
                booldreid[p] = datenscirect1(xrect[p], yrect[p], h) ? 1 : 0;
                zrect[p] = booldreid[p] ? h : missingvalue;
            }
        kknrect = (anzux + 1) * (anzuy + 1);
        kelrect = 0;
        const auto dreieck = [&](qint32 a, qint32 b, qint32 c) {
            ++kelrect;
            inzrect[size_t(3 * kelrect - 2)] = a;
            inzrect[size_t(3 * kelrect - 1)] = b;
            inzrect[size_t(3 * kelrect)] = c;
            ifl0[size_t(kelrect)] = kelrect;
        };
        for (qint32 i = 1; i <= anzux; ++i)
            for (qint32 j = 1; j <= anzuy; ++j) {
                const qint32 a = P(i, j), b = P(i + 1, j), c = P(i + 1, j + 1), d = P(i, j + 1);
                // A tile with even one corner outside the net is left out, since its height there
                // would be missingvalue.
                if (booldreid[size_t(a)] && booldreid[size_t(b)] && booldreid[size_t(c)] && booldreid[size_t(d)]) {
                    // Both triangles run counter-clockwise seen from above, as the visibility test
                    // expects. They are entered in pairs, so the first of a tile has an odd number
                    // and the second an even one; waendesortierenrect and the net lines in
                    // flaechendarstellen tell the diagonal b-d apart by this.
                    dreieck(a, b, d);
                    dreieck(b, c, d);
                }
            }
        if (kelrect <= 0) {
            fehlerbox(QStringLiteral("kelrect <= 0 |"), QStringLiteral("OK    |"));
            return false;
        }
    }
    if (!rechteckmitdialog)
        return true;
    augesetzen();
    return augendialog(true);
}

// Repeats initdreieck for new data without dialogs, then projects and sorts again with the current
// eye. rechteckmitdialog is true afterwards, whatever it was before.
bool t3d::updatedreieck(const QString& newwertname, qint32 newkel, qint32 newkkn, qint32* pinz, const double* px_,
                        const double* py_, const double* pot_, double newxp1, double newyp1, double newxp2,
                        double newyp2)
{
    rechteckmitdialog = false;
    initdreieck(newwertname, newkel, newkkn, pinz, px_, py_, pot_, newxp1, newyp1, newxp2, newyp2);
    // The edge flags must be ready before flaechensortieren, which picks the wall edges from them.
    if (mitwaende == 5)
        polycheckrect();
    const bool ok = koordwandeln() && flaechensortieren();
    rechteckmitdialog = true;
    return ok;
}

// The counterpart of updatedreieck for the tile grid: no tile or eye dialog appears, and the tile
// counts and the eye in use are kept.
bool t3d::updaterechteck(bool forgridkrig, const QString& newwertname, qint32 newkel, qint32 newkkn, qint32* pinz,
                         const double* px_, const double* py_, const double* pot_, double newxp1, double newyp1,
                         double newxp2, double newyp2)
{
    rechteckmitdialog = false;
    initrechteck(forgridkrig, newwertname, newkel, newkkn, pinz, px_, py_, pot_, newxp1, newyp1, newxp2, newyp2);
    if (mitwaende == 5)
        polycheckrect();
    const bool ok = koordwandeln() && flaechensortieren();
    rechteckmitdialog = true;
    return ok;
}

// Edge flags ----------------------------------------------------------------------------

void t3d::randkanten(qint32 n, const qint32* inz, const qint32* material, bool jedekante,
                     std::array<std::vector<qint8>, 5>& strich)
{
    // strich[1..3] flag the edges of each triangle, 1 for an outer edge and 0 for one shared with
    // a neighbour. strich[4] starts at 1 and goes up by one per shared edge, so 4 means that all
    // three are shared.
    for (size_t k = 1; k <= 4; ++k)
        std::fill(strich[k].begin() + 1, strich[k].begin() + 1 + n, qint8(1));
    const auto ecke = [&](qint32 e, qint32 k) { return inz[3 * e - 2 + (k - 1) % 3]; }; // corner 4 = corner 1
    for (qint32 i = 1; i <= n; ++i) {
        // Compares each pair of triangles once, so the effort grows with the square of n; a
        // triangle whose three edges are already matched ends its search early.
        for (qint32 j = i + 1; j <= n && strich[4][size_t(i)] < 4; ++j) {
            // With a material list, triangles of different material do not count as neighbours, so
            // the border between two materials stays an outer edge.
            if (material && material[j] != material[i])
                continue;
            bool gefunden = false;
            // Neighbours of the same orientation run through their common edge in opposite
            // directions, which is what is compared. For (1,2,4) and (2,3,4) the edge 2-4 matches
            // at k = 2 and m = 4, clearing edge 2 of the first and edge 3 of the second. Unless
            // jedekante is set, one common edge per pair is enough.
            for (qint32 k = 1; k <= 3 && !(gefunden && !jedekante); ++k)
                for (qint32 m = 2; m <= 4; ++m)
                    if (ecke(i, k) == ecke(j, m) && ecke(i, k + 1) == ecke(j, m - 1)) {
                        strich[size_t(k)][size_t(i)] = 0;
                        strich[size_t(m - 1)][size_t(j)] = 0;
                        ++strich[4][size_t(i)];
                        ++strich[4][size_t(j)];
                        gefunden = true;
                        break;
                    }
        }
    }
}

// Computes the edge flags of the grid once and keeps them until flag_sbrarect is cleared; the
// quadratic search would be too slow to repeat for each picture.
void t3d::polycheckrect()
{
    if (flag_sbrarect)
        return;
    setzesanduhr(1);
    randkanten(kelrect, inzrect.data(), nullptr, true, strichrect);
    flag_sbrarect = true;
    setzesanduhr(0);
}

// Visible surfaces ----------------------------------------------------------------------

bool t3d::wandeintragen(qint32 d, qint32 e, double rad0)
{
    // A wall takes two entries, so room for both is checked before either is written and no half
    // wall stays in the list.
    if (anzflaechen + 2 > kMaxFlaechen)
        return false;
    // The kinds 0 and -1 mark walls, while triangles carry their number from 1. Painting turns
    // both into the same quadrilateral, started at a different corner.
    for (qint32 art : {0, -1}) {
        ++anzflaechen;
        const size_t k = size_t(anzflaechen);
        ifl0[k] = art;
        ifl1[k] = d;
        ifl2[k] = e;
        ifl3[k] = 0;
        rad[k] = rad0;
        intensen[k] = 0;
    }
    return true;
}

namespace
{

// The list has room for no more entries: the message, and the list is empty.
bool listevoll(qint32& anzflaechen)
{
    meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("System für Hidden-Surface zu komplex !|"),
                      QStringLiteral("  OK  |"), 0, 1);
    anzflaechen = 0;
    setzesanduhr(0);
    return false;
}

} // namespace

// Builds the list for painting: triangles facing the eye, then, if wanted, the walls below the
// outer edges, and hands it over for sorting. It needs the projection of koordwandeln and, for
// walls, the flags of polycheckrect. False means a full list, or that the user declined to go on
// with an empty one.
bool t3d::flaechensortieren()
{
    setzesanduhr(1);
    anzflaechen = 0;
    const auto& px = xytr[1];
    const auto& py = xytr[2];
    for (qint32 i = 1; i <= kelrect; ++i) {
        const qint32 a = inzrect[size_t(3 * i - 2)], b = inzrect[size_t(3 * i - 1)], c = inzrect[size_t(3 * i)];
        const size_t sa = size_t(a), sb = size_t(b), sc = size_t(c);
        // Triangles seen from below appear clockwise and are dropped. The negated comparison also
        // drops those whose projection is not a number.
        if (!(doppelflaeche(px[sa], px[sb], px[sc], py[sa], py[sb], py[sc]) > -1e-5))
            continue;
        const point3d pa{xrect[sa], yrect[sa], zrect[sa], 1}, pb{xrect[sb], yrect[sb], zrect[sb], 1},
            pc{xrect[sc], yrect[sc], zrect[sc], 1};
        point3d n = kreuzprodukt(punktdifferenz(pb, pa), punktdifferenz(pc, pa));
        // A triangle without area in space has no normal and cannot be shaded.
        if (!normieren(n))
            continue;
        if (anzflaechen >= kMaxFlaechen)
            return listevoll(anzflaechen);
        ++anzflaechen;
        const size_t k = size_t(anzflaechen);
        const double cx = (xrect[sa] + xrect[sb] + xrect[sc]) * 0.333333333;
        const double cy = (yrect[sa] + yrect[sb] + yrect[sc]) * 0.333333333;
        rad[k] = augenabstand(cx, cy);
        // The cosine between normal and view direction: near -1 for a triangle facing the eye
        // squarely, near 0 for one seen edge-on.
        intensen[k] = skalarprodukt(n, vpnshade);
        ifl0[k] = i;
        ifl1[k] = a;
        ifl2[k] = b;
        ifl3[k] = c;
        if (indfe3)
            iflby4[k] = indfe3[i];
        if (boafe3)
            iflboa[k] = boafe3[i];
    }
    if (anzflaechen > 0) {
        // Spreads the cosines over 0..1, so -0.9, -0.5 and -0.1 become 0, 0.5 and 1. This happens
        // before the walls are added, because their entries of 0 would distort the range. When all
        // are equal there is nothing to spread and the division is skipped.
        const auto [mn, mx] = std::minmax_element(intensen.begin() + 1, intensen.begin() + 1 + anzflaechen);
        const double lo = *mn, hi = *mx;
        if (hi > lo)
            for (qint32 k = 1; k <= anzflaechen; ++k)
                intensen[size_t(k)] = (intensen[size_t(k)] - lo) / (hi - lo);
    }
    if (mitwaende == 5) {
        for (qint32 i = 1; i <= kelrect; ++i)
            for (qint32 k = 1; k <= 3; ++k) {
                if (strichrect[size_t(k)][size_t(i)] != 1)
                    continue;
                const qint32 d = inzrect[size_t(3 * i - 3 + k)];
                // The corner after k, with corner 3 followed by corner 1.
                const qint32 e = inzrect[size_t(3 * i - 3 + k % 3 + 1)];
                const size_t sd = size_t(d), se = size_t(e);
                // Outer edges run counter-clockwise around the surface, so a wall facing the eye
                // shows its foot edge and the top of e counter-clockwise too. The second condition
                // also keeps a wall whose top lies below its foot on the sheet, where that sense
                // is reversed.
                const bool sichtbar = doppelflaeche(xytrun[1][sd], xytrun[1][se], px[se], xytrun[2][sd],
                                                    xytrun[2][se], py[se]) > -1e-5 ||
                                      py[se] < xytrun[2][se];
                if (!sichtbar)
                    continue;
                if (!wandeintragen(d, e, augenabstand((xrect[sd] + xrect[se]) / 2, (yrect[sd] + yrect[se]) / 2)))
                    return listevoll(anzflaechen);
            }
    }
    return listeabschliessen();
}

// Ends the list for both builders: an empty list is put to the user, who may go on or cancel, and
// a longer one is sorted by distance.
bool t3d::listeabschliessen()
{
    if (anzflaechen == 0) {
        setzesanduhr(0);
        return meldungsbox(QStringLiteral("Info"), QStringLiteral("Keine Fläche des Feldes sichtbar !|"),
                           QStringLiteral("  OK  | Abbruch |"), 0, 1) != 2;
    }
    if (anzflaechen > 1)
        sortieren();
    setzesanduhr(0);
    return true;
}

// The sorting key: the distance from the eye to the point (x, y) at height zero. Surface heights
// do not enter, so the order depends on the position in plan alone. An eye at (0, 0, 12) and the
// point (3, 4) give sqrt(9 + 16 + 144) = 13.
double t3d::augenabstand(double x, double y) const
{
    return std::sqrt((xaug - x) * (xaug - x) + (yaug - y) * (yaug - y) + zaug * zaug);
}

// Builds a list of walls only, along the four sides of each tile and without a visibility test.
// Like flaechensortieren it replaces the whole list.
bool t3d::waendesortierenrect()
{
    setzesanduhr(1);
    anzflaechen = 0;
    for (qint32 i = 1; i <= kelrect; ++i) {
        const qint32 a = inzrect[size_t(3 * i - 2)], b = inzrect[size_t(3 * i - 1)], c = inzrect[size_t(3 * i)];
        // Relies on the pairs made by initrechteck: the odd triangle (a, b, d) gives the sides d-a
        // and a-b, the even one (b, c, d) gives b-c and c-d. The diagonal b-d is left out of both.
        const std::array<std::array<qint32, 2>, 2> kanten =
            i % 2 ? std::array<std::array<qint32, 2>, 2>{{{c, a}, {a, b}}}
                  : std::array<std::array<qint32, 2>, 2>{{{a, b}, {b, c}}};
        for (const auto& [d, e] : kanten) {
            const size_t sd = size_t(d), se = size_t(e);
            if (!wandeintragen(d, e, augenabstand((xrect[sd] + xrect[se]) / 2, (yrect[sd] + yrect[se]) / 2)))
                return listevoll(anzflaechen);
        }
    }
    return listeabschliessen();
}

// Sorts the entries 1..anzflaechen by rad, nearest first; painting runs through them backwards.
void t3d::sortieren()
{
    setzesanduhr(1);
    // The list is spread over parallel arrays, so each one in use must be swapped along. A field
    // left out would give a surface the corners or shade of another one.
    const auto tausche = [&](qint32 i, qint32 j) {
        const size_t a = size_t(i), b = size_t(j);
        std::swap(rad[a], rad[b]);
        std::swap(intensen[a], intensen[b]);
        std::swap(ifl0[a], ifl0[b]);
        std::swap(ifl1[a], ifl1[b]);
        std::swap(ifl2[a], ifl2[b]);
        std::swap(ifl3[a], ifl3[b]);
        if (indfe3)
            std::swap(iflby4[a], iflby4[b]);
        if (boafe3)
            std::swap(iflboa[a], iflboa[b]);
    };
    // Quick sort with the middle element as pivot; the smaller part is
    // sorted by recursion, the larger one in the loop, so the depth stays
    // logarithmic.
    std::function<void(qint32, qint32)> sort = [&](qint32 l, qint32 r) {
        while (l < r) {
            qint32 i = l, j = r;
            const double x = rad[size_t(l + (r - l) / 2)];
            do {
                // Both scans stop at values equal to the pivot, so the pivot itself keeps them
                // inside the range in the first pass.
                while (rad[size_t(i)] < x)
                    ++i;
                while (x < rad[size_t(j)])
                    --j;
                if (i <= j) {
                    tausche(i, j);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (j - l < r - i) {
                if (l < j)
                    sort(l, j);
                l = i;
            } else {
                if (i < r)
                    sort(i, r);
                r = j;
            }
        }
    };
    sort(1, anzflaechen);
    setzesanduhr(0);
}

// Fills -------------------------------------------------------------------------------

void t3d::farbfuellung(qint32 anz, qint32 col)
{
    // Fills the polygon held in xx and yy at 1..anz with colour number col. These arrays have 8
    // elements, so 7 corners are the limit; the callers here use at most 5.
    tfillpoly p;
    initpoly(p);
    for (qint32 k = 1; k <= anz; ++k)
        addpoly(p, xx[size_t(k)], yy[size_t(k)]);
    fuellepoly(p, col);
}

// Cuts a triangle into bands of equal class and fills each in its colour, taking the value as
// linear along the edges. Class i covers hl[i-1] to hl[i], so hl must hold nhl + 1 ascending
// boundaries. The examples below use the corner values 0, 4 and 10.
void t3d::farbabfrage(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2,
                      double y3, qint32 nhl, const thlf3d& hl)
{
    // Corners ordered by value, ascending.
    std::array<double, 4> h{0, h1, h2, h3}, x{0, x1, x2, x3}, y{0, y1, y2, y3};
    for (size_t a = 1; a <= 2; ++a)
        for (size_t b = 1; b <= 3 - a; ++b)
            if (h[b] > h[b + 1]) {
                std::swap(h[b], h[b + 1]);
                std::swap(x[b], x[b + 1]);
                std::swap(y[b], y[b + 1]);
            }
    qint32 anz = 0;
    const auto ecke = [&](size_t k) {
        ++anz;
        xx[size_t(anz)] = x[k];
        yy[size_t(anz)] = y[k];
    };
    // The point of value L on the edge j–k; corner k itself for a flat edge.
    const auto punkt = [&](double L, size_t j, size_t k) {
        ++anz;
        // Equal values at both ends would make the interpolation divide by zero.
        if (h[j] == h[k]) {
            xx[size_t(anz)] = x[k];
            yy[size_t(anz)] = y[k];
            return;
        }
        xx[size_t(anz)] = x[k] + (x[j] - x[k]) / (h[j] - h[k]) * (L - h[k]);
        yy[size_t(anz)] = y[k] + (y[j] - y[k]) / (h[j] - h[k]) * (L - h[k]);
    };
    nhl = std::clamp(nhl, 0, kMaxKlassen);
    for (qint32 i = 1; i <= nhl; ++i) {
        const double lo = hl[size_t(i - 1)], hi = hl[size_t(i)];
        anz = 0;
        // The whole triangle lies in one class.
        if (lo <= h[1] && h[3] <= hi) {
            ecke(1), ecke(2), ecke(3);
        } else if (h[1] <= lo && h[3] > hi) {
            // The band crosses the triangle without reaching its highest corner. For 2..6 this
            // gives the points of value 2 on 1-3 and 1-2, corner 2, then value 6 on 2-3 and 1-3:
            // five corners, entered in order around the band so that the outline does not cross
            // itself.
            punkt(lo, 1, 3);
            if (h[2] >= lo) {
                punkt(lo, 1, 2);
                if (h[2] <= hi)
                    ecke(2);
            } else {
                punkt(lo, 2, 3);
            }
            if (h[2] < hi)
                punkt(hi, 2, 3);
            else
                punkt(hi, 1, 2);
            punkt(hi, 1, 3);
        } else if (lo < h[3] && h[3] <= hi) {
            // The band holds the highest corner but not the whole triangle. For 6..12, corner 2
            // with value 4 lies below, so a triangle remains: corner 3 and the points of value 6
            // on 1-3 and 2-3.
            ecke(3);
            punkt(lo, 1, 3);
            if (h[2] <= lo) {
                punkt(lo, 2, 3);
            } else {
                punkt(lo, 1, 2);
                ecke(2);
            }
        } else if (lo <= h[1] && h[1] <= hi) {
            // The band begins below the lowest corner and ends inside. For -3..2 it gives corner 1
            // and the points of value 2 on 1-2 and 1-3.
            ecke(1);
            if (h[2] <= hi) {
                ecke(2);
                punkt(hi, 2, 3);
            } else {
                punkt(hi, 1, 2);
            }
            punkt(hi, 1, 3);
        }
        // Classes that do not touch the triangle have collected no corners.
        if (anz > 0)
            farbfuellung(anz, i);
    }
}

// Draws one box per class, class i between i - 0.5 and i + 0.5, and labels it with the middle of
// its class. It reads the boundaries from hlf and expects a mapping of 0..1 across and 0..n + 1
// upwards.
void t3d::farbleiste(qint32 n, const std::function<QString(double)>& beschriftung)
{
    // The height of 1.5 text lines; the bar's zero line is the first label
    // position to keep clear of.
    double x0, y0, x1, y1;
    positn(0, 0);
    holeposition(x0, y0);
    linefd(1.5);
    holeposition(x1, y1);
    const double hoehe = y0 - y1;
    double letzte = y0;
    n = std::clamp(n, 0, kMaxKlassen);
    for (qint32 i = 1; i <= n; ++i) {
        xx[1] = 0.05, yy[1] = i - 0.5, xx[2] = 0.05, yy[2] = i + 0.5;
        xx[3] = 0.35, yy[3] = i + 0.5, xx[4] = 0.35, yy[4] = i - 0.5;
        farbfuellung(4, i);
        double v = (hlf[size_t(i - 1)] + hlf[size_t(i)]) * 0.5;
        // In this mode the class values are logarithms to base 10 and are turned back for the
        // label.
        if (ichbingeoelektrik)
            v = std::pow(10.0, v);
        positn(0.35, i);
        gspace(0.5);
        double x, y;
        holeposition(x, y);
        // Leaves out labels that would overlap the last one written. With hoehe = 2.4 and label
        // positions equal to i, the classes 3, 6, 9 and so on get a label.
        if (std::abs(y - letzte) > hoehe) {
            typecs(beschriftung(v), false);
            letzte = y;
        }
    }
}

// The box and the window ------------------------------------------------------------------

void t3d::bild_ko_3d()
{
    // Sets the box of the picture from the grid. The z range starts at hnull, so the zero plane
    // with the feet of the walls fits into the window even when the surface lies well above it.
    xmin3d = ymin3d = 1e300;
    xmax3d = ymax3d = -1e300;
    zmin3d = zmax3d = hnull;
    gitterausdehnung(xmin3d, xmax3d, ymin3d, ymax3d, zmin3d, zmax3d);
    if (kelrect == 0)
        xmin3d = xmax3d = ymin3d = ymax3d = 0;
    fensterausquader();
}

// Projects the eight corners of the box and takes their extent as the window. For a box in front
// of the eye, this extent encloses the image of everything inside the box.
void t3d::fensterausquader()
{
    double x1 = 1e300, x2 = -1e300, y1 = 1e300, y2 = -1e300;
    for (double x : {xmin3d, xmax3d})
        for (double y : {ymin3d, ymax3d})
            for (double z : {zmin3d, zmax3d}) {
                double xa, ya;
                perspecwerteberechnen(x, y, z, xa, ya);
                x1 = std::min(x1, xa);
                x2 = std::max(x2, xa);
                y1 = std::min(y1, ya);
                y2 = std::max(y2, ya);
            }
    // Adds a margin of 2 percent, the upper one measured on the already widened range: 0..100
    // becomes -2..102.04.
    x1 -= 0.02 * (x2 - x1);
    x2 += 0.02 * (x2 - x1);
    y1 -= 0.02 * (y2 - y1);
    y2 += 0.02 * (y2 - y1);
    gebexybild3d(x1, y1, x2, y2);
}

// Lets the user edit the box and fits the window to it. The entries hold until bild_ko_3d next
// computes the box from the grid, which flaechendarstellen does for each picture.
bool t3d::bild3daendern()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("3D-Bilddaten"), 0);
    d.add(0, 0, QStringLiteral("Editor 3D-Bilddaten "), 1);
    const std::array<QString, 6> namen = {QStringLiteral("x (min) [m]:"), QStringLiteral("x (max) [m]:"),
                                          QStringLiteral("y (min) [m]:"), QStringLiteral("y (max) [m]:"),
                                          QStringLiteral("z (min) [m]:"), QStringLiteral("z (max) [m]:")};
    const std::array<double*, 6> werte = {&xmin3d, &xmax3d, &ymin3d, &ymax3d, &zmin3d, &zmax3d};
    std::array<int, 6> edits{};
    for (size_t k = 0; k < 6; ++k) {
        d.add(0, 32 + 28 * int(k), namen[k], 1);
        edits[k] = d.add(150, 32 + 28 * int(k), realzutext(10, 3, *werte[k]), 3);
    }
    const int ok = d.add(0, 220, QStringLiteral("&OK       "), 8);
    d.add(150, 220, QStringLiteral("&Abbruch  "), 7);
    if (d.doit() != ok)
        return false;
    for (size_t k = 0; k < 6; ++k)
        d.getdoub(edits[k], *werte[k]);
    fensterausquader();
    return true;
}

// The sizes are kept in tenths of a millimetre and shown in millimetres: 3.2 in the field is
// stored as 32. Entries are limited to 0.5..5 mm for values and names and to 0.1..6 mm for the
// colour bar.
void t3d::rectbeschriftung()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("3D-Grafik"), 0);
    d.add(0, 0, QStringLiteral("Beschriftung"), 1);
    const int werte = d.add(0, 32, QStringLiteral("Pflaster&werte eintragen"), d.setze56(pflarectbeschriften == 5));
    d.add(250, 32, QStringLiteral("Schriftgröße [mm]"), 1);
    const int gwerte = d.add(400, 32, realzutext(5, 1, imag_pflarect / 10), 3);
    const int namen = d.add(0, 64, QStringLiteral("Punkt&namen eintragen"), d.setze56(wertrectbeschriften == 5));
    d.add(250, 64, QStringLiteral("Schriftgröße [mm]"), 1);
    const int gnamen = d.add(400, 64, realzutext(5, 1, imag_wertrect / 10), 3);
    d.add(0, 96, uebersetzedialogtext(QStringLiteral("Schriftgröße Farbleiste")) + QStringLiteral(" [mm]"), 1);
    const int gleiste = d.add(400, 96, realzutext(5, 1, imag_farbleiste / 10), 3);
    const int ok = d.add(0, 140, QStringLiteral("&OK      "), 8);
    d.add(150, 140, QStringLiteral("&Abbruch "), 7);
    if (d.doit() != ok)
        return;
    pflarectbeschriften = d.getbool56(werte);
    wertrectbeschriften = d.getbool56(namen);
    double g = imag_pflarect / 10;
    d.getdoub(gwerte, g);
    imag_pflarect = std::clamp(g * 10, 5.0, 50.0);
    g = imag_wertrect / 10;
    d.getdoub(gnamen, g);
    imag_wertrect = std::clamp(g * 10, 5.0, 50.0);
    g = imag_farbleiste / 10;
    d.getdoub(gleiste, g);
    imag_farbleiste = std::clamp(g, 0.1, 6.0) * 10;
}

// Moves to the first projected point and draws lines through the rest. The pen stays at the last
// point, where the axis labels of flaechendarstellen are then written.
void t3d::quaderlinie(std::initializer_list<std::array<double, 3>> punkte)
{
    bool erster = true;
    for (const auto& [x, y, z] : punkte) {
        double xa, ya;
        perspecwerteberechnen(x, y, z, xa, ya);
        if (erster)
            positn(xa, ya);
        else
            join(xa, ya);
        erster = false;
    }
}

// Returns the extents of the surface and draws the box around it. The extents are set even when
// the box is switched off, because the axes and the text lines of the picture use them.
void t3d::paintquader(double& zmin, double& zmax, double& xmin, double& xmax, double& ymin, double& ymax)
{
    xmin = ymin = zmin = 1e20;
    xmax = ymax = zmax = -1e20;
    gitterausdehnung(xmin, xmax, ymin, ymax, zmin, zmax);
    // Each lower limit is raised by a thousandth of its range, so z 0..10 is reported as 0.01..10.
    zmin += 0.001 * (zmax - zmin);
    xmin += 0.001 * (xmax - xmin);
    ymin += 0.001 * (ymax - ymin);
    if (mitquader == 6)
        return;
    setzestift(ifblk);
    // Two upright frames at the y ends and four lines between them make up the twelve edges.
    for (double y : {ymin, ymax})
        quaderlinie({{xmin, y, zmin}, {xmin, y, zmax}, {xmax, y, zmax}, {xmax, y, zmin}, {xmin, y, zmin}});
    for (double x : {xmin, xmax})
        for (double z : {zmin, zmax})
            quaderlinie({{x, ymin, z}, {x, ymax, z}});
}

// Draws the top frame once more after the surfaces, which have painted over parts of it.
void t3d::paintquadersecond(double /*zmin*/, double zmax, double xmin, double xmax, double ymin, double ymax)
{
    if (mitquader == 6)
        return;
    quaderlinie({{xmin, ymin, zmax}, {xmin, ymax, zmax}, {xmax, ymax, zmax}, {xmax, ymin, zmax}, {xmin, ymin, zmax}});
}

// The picture ----------------------------------------------------------------------------

t3d::Farbgruppen t3d::farbgruppenzeigen(tdiajobu& d, int& y, bool bild3d)
{
    // Adds the value and colour groups to a dialog and moves y below them. The returned numbers
    // identify the fields for farbgruppenlesen and farbknopf, so they are valid only for the
    // dialog just built.
    Farbgruppen g;
    y += 16;
    d.add(8, y, bild3d ? QStringLiteral("Wert (minimal)") : QStringLiteral("Minimaler Wert ="), 1);
    g.emin = d.add(200, y, realzutext(15, 4, hminfarb), 3);
    y += 28;
    d.add(8, y, bild3d ? QStringLiteral("Wert (maximal)") : QStringLiteral("Maximaler Wert ="), 1);
    g.emax = d.add(200, y, realzutext(15, 4, hmaxfarb), 3);
    y += 32;
    g.extrem = d.add(8, y, QStringLiteral("E&xtremwerte ermitteln ...       "), 9);
    d.addumrahmung(0, 0, 40, y + 8, QStringLiteral("Isolinienwerte"));
    y += 56;
    const int rahmen = y;
    y += 16;
    if (bild3d) {
        g.wand = d.addfarbbutton(8, y, QStringLiteral("&Wandfarbe         "), 9, QStringLiteral("DDD"), rotrect,
                                 gruenrect, blaurect);
        y += 32;
    }
    g.farbe1 = d.addfarbbutton(8, y, QStringLiteral("Farbe &1"), 9, QStringLiteral("DDD"), rot1, gruen1, blau1);
    g.farbe2 = d.addfarbbutton(200, y, QStringLiteral("Farbe &2"), 9, QStringLiteral("DDD"), rot2, gruen2, blau2);
    y += 32;
    d.add(8, y, bild3d ? QStringLiteral("Anzahl Farben (0 => weiß)") : QStringLiteral("Anzahl Farben ="), 1);
    g.anzahl = d.add(250, y, QString::number(anzcolfla), 2);
    y += 28;
    g.folge = d.add(8, y, QStringLiteral("&Farbfolge wechseln"), startmitblau);
    d.addumrahmung(0, rahmen, 40, y + 8, QStringLiteral("Farbfüllungen"));
    y += 56;
    return g;
}

void t3d::farbgruppenlesen(tdiajobu& d, const Farbgruppen& g)
{
    d.getdoub(g.emin, hminfarb);
    d.getdoub(g.emax, hmaxfarb);
    d.getint(g.anzahl, anzcolfla);
    startmitblau = d.getbool56(g.folge);
}

void t3d::farbknopf(const Farbgruppen& g, int knopf)
{
    if (knopf == g.wand)
        tabellenfarbewaehlen(QStringLiteral("Wandfarbe"), rotrect, gruenrect, blaurect);
    else if (knopf == g.farbe1)
        tabellenfarbewaehlen(QStringLiteral("Farbe 1"), rot1, gruen1, blau1);
    else if (knopf == g.farbe2)
        tabellenfarbewaehlen(QStringLiteral("Farbe 2"), rot2, gruen2, blau2);
}

// Returns the message for settings that cannot be drawn, or an empty string. Zero colours are
// accepted and mean white; with shading on, the class count needs no minimum, because the classes
// are not used for the fill.
QString t3d::einstellungsfehler() const
{
    if (mitschatten != 5 && anzcolfla > 0 && anzcolfla < 4)
        return QStringLiteral("Anzahl Farben < 4 !|");
    if (anzcolfla > kMaxKlassen - 1)
        return QStringLiteral("Anzahl Farben >= ") + QStringLiteral("100") + QStringLiteral(" !|");
    if (anzcolfla >= 4 && mitschatten != 5 && hminfarb >= hmaxfarb)
        return QStringLiteral("Maximalwert <= Minimalwert !|");
    return QString();
}

// Shows the settings until OK is pressed with valid values. The other buttons do their work and
// the dialog is built again; what they changed stays even if the user cancels later.
bool t3d::einstellungsdialog()
{
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, wertname, 0);
        int y = 0;
        const Farbgruppen g = farbgruppenzeigen(d, y, true);
        const int rahmen3 = y;
        y += 16;
        const int beschr = d.add(8, y, QStringLiteral("&Beschriftung einstellen"), 9);
        y += 32;
        const int netz = d.add(8, y, QStringLiteral("mit &Netz"), mitnetz);
        const int waende = d.add(200, y, QStringLiteral("mit Wän&den"), mitwaende);
        y += 28;
        const int quader = d.add(8, y, QStringLiteral("mit umschließenden &Quader"), mitquader);
        y += 28;
        const int schatten = d.add(8, y, QStringLiteral("S&chattieren von Farbe 1 nach 2"), mitschatten);
        d.addumrahmung(0, rahmen3, 40, y + 8, QStringLiteral("Weitere Einstellungen"));
        y += 48;
        const int abbruch = d.add(0, y, QStringLiteral("&Abbruch "), 7);
        const int ok = d.add(150, y, QStringLiteral("&OK      "), 8);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf <= 0)
            return false;
        // The fields are read before the button is acted on, so entries made earlier survive the
        // rebuilding of the dialog and the computed extremes are not overwritten by the old field
        // texts.
        farbgruppenlesen(d, g);
        farbknopf(g, knopf);
        mitnetz = d.getbool56(netz);
        mitwaende = d.getbool56(waende);
        mitquader = d.getbool56(quader);
        mitschatten = d.getbool56(schatten);
        if (knopf == g.extrem) {
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            hminfarb = 1e300;
            hmaxfarb = -1e300;
            gitterausdehnung(x1, x2, y1, y2, hminfarb, hmaxfarb);
            if (kelrect == 0)
                hminfarb = hmaxfarb = 0;
            // A constant surface would give equal limits, which einstellungsfehler rejects, so the
            // upper one is raised a little.
            if (std::abs(hmaxfarb - hminfarb) <= 1e-6)
                hmaxfarb = hminfarb + 1e-4;
        } else if (knopf == beschr) {
            rectbeschriftung();
        }
        if (const QString fehler = einstellungsfehler(); !fehler.isEmpty()) {
            fehlerbox(fehler, QStringLiteral("  OK  |"));
            continue;
        }
        if (knopf == ok)
            return true;
    }
}

// Paints the whole picture: settings if asked, projection and sorting, surfaces from far to near,
// then labels, axes, text lines and colour bar. It returns false when the user cancels or
// interrupts, when there are too many colours, or when no view or list can be made.
bool t3d::flaechendarstellen(bool quest, qint32 nifblk, qint32 nifrot)
{
    ifrot = nifrot;
    if (quest && !einstellungsdialog())
        return false;
    // The class boundaries and the fill-colour table hold 99 colours, also
    // for settings that did not come through the dialog.
    if (anzcolfla > kMaxKlassen - 1) {
        fehlerbox(QStringLiteral("Anzahl Farben >= ") + QStringLiteral("100") + QStringLiteral(" !|"),
                  QStringLiteral("  OK  |"));
        return false;
    }
    if (mitwaende == 5)
        polycheckrect();
    if (!koordwandeln() || !flaechensortieren())
        return false;
    // Comes after koordwandeln because the window is projected with the middle xyzm found there.
    bild_ko_3d();
    ifblk = nifblk;
    setzestift(ifblk);
    graph3dinit();
    map(x1m3d, x2m3d, y1m3d, y2m3d);
    pspace(xp1, xp2, yp1, yp2);
    cspace(xp1, xp2, yp1, yp2);
    ctrmag(imag_farbleiste);
    const bool klassen = anzcolfla >= 4;
    if (klassen) {
        // Centres the first class on the minimum and the last on the maximum. Limits 0 and 10 with
        // 6 colours give a step of 2 and the boundaries -1, 1, 3, 5, 7, 9, 11. Values beyond the
        // outer boundaries fall into no class and get no fill.
        const double step = (hmaxfarb - hminfarb) / (anzcolfla - 1);
        for (qint32 i = 0; i <= anzcolfla; ++i)
            hlf[size_t(i)] = hminfarb + (i - 0.5) * step;
        setzefarbverlauf(startmitblau == 5, rot1, gruen1, blau1, rot2, gruen2, blau2, anzcolfla);
    } else {
        farbtabelle[1] = {255, 255, 255};
    }
    stifttabelle[1].r = stifttabelle[1].g = stifttabelle[1].b = 0;
    stifttabelle[2].r = 255;
    stifttabelle[2].g = stifttabelle[2].b = 0;

    setzesanduhr(1);
    double zmin, zmax, xmin, xmax, ymin, ymax;
    paintquader(zmin, zmax, xmin, xmax, ymin, ymax);
    const auto& px = xytr[1];
    const auto& py = xytr[2];
    const auto& fx = xytrun[1];
    const auto& fy = xytrun[2];
    // The list is sorted nearest first, so it is painted from its end: nearer surfaces cover the
    // ones behind them.
    for (qint32 k = anzflaechen; k >= 1; --k) {
        const size_t s = size_t(k);
        const size_t a = size_t(ifl1[s]), b = size_t(ifl2[s]), c = size_t(ifl3[s]);
        if (ifl0[s] <= 0) {
            if (ifl0[s] == 0) {
                xx[1] = fx[a], yy[1] = fy[a], xx[2] = fx[b], yy[2] = fy[b];
                xx[3] = px[b], yy[3] = py[b], xx[4] = px[a], yy[4] = py[a];
            } else {
                xx[1] = px[b], yy[1] = py[b], xx[2] = px[a], yy[2] = py[a];
                xx[3] = fx[a], yy[3] = fy[a], xx[4] = fx[b], yy[4] = fy[b];
            }
            // Walls borrow colour number 1, which is also the first class or the plain fill, so it
            // is put back right after the fill.
            const rcolor_ext alt = farbtabelle[1];
            farbtabelle[1] = {rotrect, gruenrect, blaurect};
            farbfuellung(4, 1);
            farbtabelle[1] = alt;
            setzestift(ifblk);
            positn(xx[1], yy[1]);
            for (size_t i : {2u, 3u, 4u, 1u})
                join(xx[i], yy[i]);
        } else {
            if (klassen && mitschatten != 5) {
                farbabfrage(zrect[a], zrect[b], zrect[c], px[a], px[b], px[c], py[a], py[b], py[c], anzcolfla, hlf);
            } else {
                if (mitschatten == 5) {
                    // The spread shade runs from 0 (most squarely facing the eye) to 1, giving
                    // Farbe 2 at 0 and Farbe 1 at 1; the colour sequence setting swaps the ends.
                    // The clamp is needed because flaechensortieren leaves the raw negative cosine
                    // when all triangles have the same one.
                    const double t = std::clamp(startmitblau == 5 ? 1 - intensen[s] : intensen[s], 0.0, 1.0);
                    double h1, s1, v1, h2, s2, v2;
                    rgbzuhsv(rot1, gruen1, blau1, h1, s1, v1);
                    rgbzuhsv(rot2, gruen2, blau2, h2, s2, v2);
                    rcolor_ext& f = farbtabelle[1];
                    // Mixes in HSV, so the hue passes through the colours in between: hues 240 and
                    // 0 with t = 0.25 give 60.
                    hsvzurgb(h2 + (h1 - h2) * t, s2 + (s1 - s2) * t, v2 + (v1 - v2) * t, f.r, f.g, f.b);
                }
                xx[1] = px[a], yy[1] = py[a], xx[2] = px[b], yy[2] = py[b];
                xx[3] = px[c], yy[3] = py[c], xx[4] = px[a], yy[4] = py[a];
                farbfuellung(4, 1);
            }
            // The net lines belong to the triangle just filled and are drawn with it, so that
            // nearer surfaces painted later cover them.
            if (mitnetz != 6) {
                if (netzstiftgesetzt)
                    setzestiftdirekt(netzstift.r, netzstift.g, netzstift.b, netzstift.penwidth);
                else
                    setzestift(ifblk);
                const bool diagonale = mitdreieckrect == 5 || dreideesystem == System::dreiecke;
                // On the tile grid the odd triangle of a pair has its diagonal from b to c and the
                // even one from c to a. Starting at the right corner leaves the diagonal as the
                // last stroke, which is drawn only when wanted.
                if (ifl0[s] % 2) {
                    positn(px[c], py[c]);
                    join(px[a], py[a]);
                    join(px[b], py[b]);
                    if (diagonale)
                        join(px[c], py[c]);
                } else {
                    positn(px[a], py[a]);
                    join(px[b], py[b]);
                    join(px[c], py[c]);
                    if (diagonale)
                        join(px[a], py[a]);
                }
                setzestift(ifblk);
            }
        }
        // Checked after each surface so that a long picture can be stopped; pen and hourglass are
        // reset before leaving.
        if (pruefeabbruchrechtsklick()) {
            setzestift(ifblk);
            setzesanduhr(0);
            return false;
        }
    }
    paintquadersecond(zmin, zmax, xmin, xmax, ymin, ymax);

    if (pflarectbeschriften == 5) {
        ctrmag(imag_pflarect);
        ctrori(0);
        // Neighbouring triangles share their corners, so each point is remembered once its value
        // has been written.
        std::vector<bool> geschrieben(size_t(kknrect) + 1, false);
        for (qint32 k = 1; k <= 3 * kelrect; ++k) {
            const size_t p = size_t(inzrect[size_t(k)]);
            if (geschrieben[p])
                continue;
            geschrieben[p] = true;
            positn(px[p], py[p]);
            linefd(0.5);
            tcscen(realzutext(1, 2, zrect[p]), false);
        }
    }
    punktebeschriften();
    setzestift(ifrot);
    ctrmag(imag_farbleiste);
    // Draws an axis from the lower front corner on the zero plane and writes its name at the far
    // end. The x and y axes cover a tenth of the extent, the z axis a fifth.
    const auto achse = [&](double x, double y, double z, const QString& name) {
        quaderlinie({{xmin, ymin, hnull}, {x, y, z}});
        typecs(name, false);
    };
    achse(xmin + 0.1 * (xmax - xmin), ymin, hnull, QStringLiteral("x"));
    achse(xmin, ymin + 0.1 * (ymax - ymin), hnull, QStringLiteral("y"));
    achse(xmin, ymin, hnull + 0.2 * (zmax - zmin), QStringLiteral("z"));
    setzestift(ifblk);

    ctrori(0);
    // Leaves the projected window: the text lines use a mapping of 0..1 in the strip between the
    // picture and the upper sheet edge.
    cspace(0, 10, 0, 10);
    map(0, 1, 0, 1);
    pspace(xp1, xp2, yp2, 1.0);
    ctrmag(imag_farbleiste);
    dreidtext1.clear();
    dreidtext2.clear();
    const QString zeile1 = uebersetzegraphiktext(QStringLiteral("\"Lage\" des Auges (x/y/z) = ")) +
                           realzutext(1, 3, xaug) + QStringLiteral(" / ") + realzutext(1, 3, yaug) +
                           QStringLiteral(" / ") + realzutext(1, 3, zaug);
    const QString zeile2 = uebersetzegraphiktext(QStringLiteral("Nullebene = ")) + realzutext(1, 3, hnull) +
                           QStringLiteral("      ") + uebersetzegraphiktext(QStringLiteral("min. / max. Wert = ")) +
                           realzutext(1, 3, zmin) + QStringLiteral(" / ") + realzutext(1, 3, zmax);
    // Otherwise the two lines are not drawn but kept in dreidtext1 and dreidtext2, which were
    // emptied above so that no text of an earlier picture remains.
    if (mittextautoinanlge == 5) {
        typecsbei(zeile1, false, 0.05, 0.3);
        positn(0.05, 0.3);
        linefd(1.5);
        typecs(zeile2, false);
    } else {
        dreidtext1 = zeile1;
        dreidtext2 = zeile2;
    }

    // The bar explains class colours, so it is left out for white or shaded surfaces.
    if (klassen && mitschatten != 5) {
        // The boxes reach from 0.5 to anzcolfla + 0.5, which leaves half a class free at both ends
        // of the bar.
        map(0, 1, 0, anzcolfla + 1);
        pspace(xp2, xp2 + 0.05, yp1, yp2);
        ctrmag(imag_farbleiste);
        farbleiste(anzcolfla, [](double v) { return realzutext(5, 2, v); });
    }
    grende();
    setzesanduhr(0);
    setzestift(ifblk);
    return true;
}
