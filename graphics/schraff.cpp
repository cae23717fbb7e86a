/*
 * Holds a polygon's point list and does the plain arithmetic on it: growing, node editing, moving,
 * turning, mirroring, area, centroid and perimeter. Points enter through add, makekreis or
 * setzeanz followed by setting coordinates, and the other methods then work in place on slots
 * 1..anz. Slot 0 must equal the last point before any walk over the sides, so the area, centroid
 * and perimeter methods copy it first. Edits need not reset the cached side angles, because the
 * inside tests compare the cached points with the current ones.
 */
#include "graphics/schraff.h"

#include "graphics/ghost.h"

#include <algorithm>
#include <cmath>

double dreiecksflaeche(double x1, double x2, double x3, double y1, double y2, double y3)
{
    return 0.5 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
}

// The ends may come in either order. The border does not count, so a box of zero width or height
// contains nothing.
bool punktzwischen(double x, double xa, double xb, double y, double ya, double yb)
{
    if (xa > xb)
        std::swap(xa, xb);
    if (ya > yb)
        std::swap(ya, yb);
    return x > xa && x < xb && y > ya && y < yb;
}

tschraff::tschraff() : x(5, 0.0), y(5, 0.0) {}

// Unlike init, this also shrinks the arrays back to 5 slots to match cmaxanz = 4, and leaves
// mitclippen off. clear and assign keep the vectors' allocated memory.
void tschraff::leeren()
{
    mitclippen = false;
    gleicherursprung = false;
    cmaxanz = 4;
    anz = 0;
    anzclip = 0;
    epsx = epsy = 0;
    xclip1 = yclip1 = xclip2 = yclip2 = 0;
    xur1 = xur2 = yur1 = yur2 = 0;
    xclip.clear();
    yclip.clear();
    x.assign(5, 0.0);
    y.assign(5, 0.0);
    seitenwinkel.x.clear();
    seitenwinkel.y.clear();
    seitenwinkel.seiten.clear();
    seitenwinkel.rahmen = {};
    seitenwinkel.baender.baender = 0;
    seitenwinkel.baender.unten = seitenwinkel.baender.hoehe = 0;
    seitenwinkel.baender.anfang.clear();
    seitenwinkel.baender.seiten.clear();
}

void tschraff::nullepunkte()
{
    std::fill(x.begin(), x.end(), 0.0);
    std::fill(y.begin(), y.end(), 0.0);
}

void tschraff::letzterpunktnachnull()
{
    x[0] = x[anz];
    y[0] = y[anz];
}

// The capacity stays as it has grown, so cmaxanz and the array sizes still agree.
void tschraff::init()
{
    anz = 0;
    nullepunkte();
    mitclippen = true;
    gleicherursprung = false;
    xur1 = xur2 = yur1 = yur2 = 0;
}

qint32 tschraff::add(double xaa, double yaa)
{
    if (anz >= kMaxPolygonPoints)
        return 0;
    ++anz;
    // Growth goes in steps of 4: the fifth point raises cmaxanz from 4 to 8 and the arrays to 9
    // slots, slot 0 included.
    if (anz > cmaxanz) {
        cmaxanz = std::min(cmaxanz + 4, kMaxPolygonPoints);
        x.resize(cmaxanz + 1, 0.0);
        y.resize(cmaxanz + 1, 0.0);
    }
    x[anz] = xaa;
    y[anz] = yaa;
    x[0] = xaa;
    y[0] = yaa;
    return anz;
}

void tschraff::setzegleichenursprung(double nx1, double ny1, double nx2, double ny2)
{
    xur1 = nx1;
    yur1 = ny1;
    xur2 = nx2;
    yur2 = ny2;
    gleicherursprung = true;
}

// Each side adds (x[i-1] - x[i]) * (y[i-1] + y[i]) / 2. For the square (0,0), (1,0), (1,1), (0,1)
// only the top side counts, with (1 - 0) * (1 + 1) / 2 = 1.
double tschraff::calcflaeche()
{
    letzterpunktnachnull();
    double summe = 0;
    for (qint32 i = 1; i <= anz; ++i)
        summe += dreiecksflaeche(x[i], x[i - 1], x[i], 0, 0, y[i]) +
                 dreiecksflaeche(x[i - 1], x[i - 1], x[i], 0, y[i - 1], y[i]);
    return summe;
}

bool tschraff::calcschwerpunkt(double& xs, double& ys)
{
    letzterpunktnachnull();
    // Trapezoids against the x axis, each split into two triangles.
    double flaeche = 0, moment = 0;
    for (qint32 i = 1; i <= anz; ++i) {
        const double a1 = dreiecksflaeche(x[i], x[i - 1], x[i], 0, 0, y[i]);
        const double a2 = dreiecksflaeche(x[i - 1], x[i - 1], x[i], 0, y[i - 1], y[i]);
        flaeche += a1 + a2;
        // A triangle's centroid is the mean of its corners; a1 has x[i] twice and a2 has x[i-1]
        // twice, hence the weights.
        moment += a1 * (2 * x[i] + x[i - 1]) / 3 + a2 * (2 * x[i - 1] + x[i]) / 3;
    }
    if (flaeche == 0)
        return false;
    xs = moment / flaeche;
    // The same with the roles of x and y exchanged.
    flaeche = 0;
    // Exchanging the axes flips the sign of both area and moment, so their quotient still gives
    // the right ys.
    moment = 0;
    for (qint32 i = 1; i <= anz; ++i) {
        const double a1 = dreiecksflaeche(y[i], y[i - 1], y[i], 0, 0, x[i]);
        const double a2 = dreiecksflaeche(y[i - 1], y[i - 1], y[i], 0, x[i - 1], x[i]);
        flaeche += a1 + a2;
        moment += a1 * (2 * y[i] + y[i - 1]) / 3 + a2 * (2 * y[i - 1] + y[i]) / 3;
    }
    if (flaeche == 0)
        return false;
    ys = moment / flaeche;
    return true;
}

double tschraff::calcumfang(bool mitfirst)
{
    letzterpunktnachnull();
    double summe = 0;
    for (qint32 i = mitfirst ? 1 : 2; i <= anz; ++i)
        summe += std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    return summe;
}

// The comparison is exact, so rounding can keep a full circle from makekreis from counting as
// closed.
bool tschraff::geschlossen() const { return anz > 2 && x[anz] == x[1] && y[anz] == y[1]; }

void tschraff::makekreis(double xm, double ym, double rx, double ry, double phia, double phie,
                         qint32 anzteile)
{
    // Points thus run by rising angle whichever way the limits are given.
    if (phia > phie)
        std::swap(phia, phie);
    // The arc has one point more than pieces: cut so that its last point,
    // the end angle, still fits into the list.
    anzteile = std::min(anzteile, qint32(kMaxPolygonPoints - 1));
    init();
    add(xm + rx * std::cos(phia), ym + ry * std::sin(phia));
    // The start point is already in, so 4 pieces give 5 points; with anzteile 0 or less the start
    // point stays alone.
    for (qint32 k = 1; k <= anzteile; ++k) {
        const double w = phia + k * (phie - phia) / anzteile;
        add(xm + rx * std::cos(w), ym + ry * std::sin(w));
    }
}

bool tschraff::punktistpolypkt(double xs, double ys, double eps) const
{
    for (qint32 i = 1; i <= anz; ++i)
        if (std::hypot(x[i] - xs, y[i] - ys) < eps)
            return true;
    return false;
}

void tschraff::verbindeab(double x1, double y1, double x2, double y2)
{
    positn(x1, y1);
    join(x2, y2);
}

// A count outside 0..5000 is clamped, so 6000 gives 5000. Slots gained within the existing
// capacity keep their old contents, and slot 0 is not refreshed.
bool tschraff::setzeanz(qint32 inew)
{
    if (cmaxanz < inew) {
        cmaxanz = std::min(inew, qint32(kMaxPolygonPoints));
        x.resize(cmaxanz + 1, 0.0);
        y.resize(cmaxanz + 1, 0.0);
    }
    anz = std::clamp(inew, qint32(0), cmaxanz);
    return true;
}

// The caller must preset the box, since it is only widened; an empty polygon leaves it unchanged.
void tschraff::getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const
{
    for (qint32 i = 1; i <= anz; ++i) {
        xsel1 = std::min(xsel1, x[i]);
        xsel2 = std::max(xsel2, x[i]);
        ysel1 = std::min(ysel1, y[i]);
        ysel2 = std::max(ysel2, y[i]);
    }
}

void tschraff::add_dx_dy(double dx, double dy)
{
    for (qint32 i = 1; i <= anz; ++i) {
        x[i] += dx;
        y[i] += dy;
    }
}

bool tschraff::knotenloeschen(qint32 inr)
{
    if (inr < 1 || inr > getanz() || getanz() < 4)
        return false;
    for (qint32 i = inr; i < anz; ++i) {
        x[i] = x[i + 1];
        y[i] = y[i + 1];
    }
    setzeanz(getanz() - 1);
    return true;
}

bool tschraff::knotenhinzufuegen(qint32 inr)
{
    if (inr < 1 || inr > kMaxPolygonPoints || inr > getanz() || getanz() >= kMaxPolygonPoints)
        return false;
    const qint32 alt = getanz();
    // Point 1 ends the closing side, whose other end is the last point.
    const qint32 vorher = inr == 1 ? alt : inr - 1;
    const double mx = (x[vorher] + x[inr]) / 2, my = (y[vorher] + y[inr]) / 2;
    setzeanz(alt + 1);
    // Runs from the top down so that no point is overwritten before it has moved. Inserting at 3
    // of 4 points moves 4 to 5, then 3 to 4, and frees slot 3 for the midpoint.
    for (qint32 i = alt; i >= inr; --i) {
        x[i + 1] = x[i];
        y[i + 1] = y[i];
    }
    x[inr] = mx;
    y[inr] = my;
    return true;
}

void tschraff::minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax, double abshoehe) const
{
    for (qint32 i = 1; i <= anz; ++i) {
        xmin = std::min(xmin, x[i]);
        xmax = std::max(xmax, x[i]);
        ymin = std::min(ymin, y[i] - abshoehe);
        ymax = std::max(ymax, y[i] - abshoehe);
    }
}

void tschraff::drehen(double xm, double ym, double drehwinkel_grad)
{
    // The minus makes positive angles clockwise: 90 degrees about (0,0) takes (1,0) to (0,-1).
    const double a = -drehwinkel_grad * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // Starts at slot 0 so that the copy of the last point turns with it.
    for (qint32 i = 0; i <= anz; ++i) {
        const double dx = x[i] - xm, dy = y[i] - ym;
        x[i] = xm + dx * c - dy * s;
        y[i] = ym + dx * s + dy * c;
    }
}

// With xm = 10 the axis is x = 5, and 3 becomes 7. Mirroring one coordinate reverses the point
// order's sense and so the sign of calcflaeche; mirroring both keeps it.
void tschraff::spiegeln(double xm, double ym, qint32 x_oder_y)
{
    for (qint32 i = 0; i <= anz; ++i) {
        if (x_oder_y == 0 || x_oder_y == 1)
            x[i] = xm - x[i];
        if (x_oder_y == 0 || x_oder_y == 2)
            y[i] = ym - y[i];
    }
}
