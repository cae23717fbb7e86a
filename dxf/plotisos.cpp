/*
 * Builds a triangle net over a set of points with an advancing front and rates it by the radius
 * ratios of its triangles. The closest pair of points starts the front. Each step then takes one
 * directed edge, looks for the best point on its left and puts the two new edges on the front,
 * until none remain. The front is a stack, points and triangles count from 1, and the neighbour
 * lists of closed edges keep an edge from being worked twice. With a point grid the searches are
 * shorter; without one, scans over all points and triangles do the same work.
 */
#include "dxf/plotisos.h"

#include "dxf/netzgitter.h"

#include "base/dateidienste.h"
#include "base/fenster.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/statusbar.h"

#include <algorithm>
#include <cmath>
#include <optional>

using netzformeln::kantenwert;
using netzformeln::spitzenmass;

// Shows the message only when hinweise() holds; callers still report the failure through their
// return value.
void tiso::fehler(const QString& text) const
{
    if (hinweise())
        meldungsboxmitton(QStringLiteral("Fehler"), text, QStringLiteral("OK      |"), 0, 1);
}

void tiso::status(const QString& text) const
{
    if (hinweise() && statusbar)
        statusbar->setzetext(text, 1, 0);
}

// Looks only at the first llanz_[p] entries, so setting a count to 0 empties a list even though
// old entries remain in it. An edge is entered at both its ends, so the order of p and q does not
// matter.
bool tiso::innachbarn(qint32 p, qint32 q) const
{
    const auto& liste = ll_[size_t(p)];
    const qint32 n = llanz_[size_t(p)];
    return std::find(liste.begin(), liste.begin() + n, q) != liste.begin() + n;
}

// newkel is both input (triangles already there) and output. The arrays are read from index 1:
// points 1 to newkkn, and triangle k at pinz[3k-2] to pinz[3k].
bool tiso::autonetz(qint32& newkel, qint32 newkkn, qint32 nmaxkel, qint32* pinz, const double* px_,
                    const double* py_, qint32* boa_)
{
    kel = newkel;
    kkn = newkkn;
    maxkel = nmaxkel;
    inzdreid = pinz;
    x_ = px_;
    y_ = py_;
    boa = boa_;
    abgebrochen_ = false;
    if (kkn < 3) {
        fehler(QStringLiteral("Weniger als 3 Punkte !|"));
        return false;
    }
    // The closed-edge lists and the caller's arrays hold at most 15000 points.
    if (kkn > kIsoMaxPoints || !pinz || !px_ || !py_ || !boa_) {
        fehler(QStringLiteral("System zu komplex !|"));
        return false;
    }
    // The smaller of the caller's room and the fixed limit bounds the net; a negative maxkel
    // counts as 0.
    kapazitaet_ = std::clamp(maxkel, 0, kIsoMaxTriangles);
    if (kel < 0 || kel > kapazitaet_)
        return false;
    ergaenzen_ = false;
    if (kel > 0) {
        switch (meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Dreiecksnetz bereits vorhanden !|"),
                            QStringLiteral("löschen  |ergänzen  |Abbruch |"), 0, 2)) {
        case 1:
            kel = 0;
            break;
        case 2:
            ergaenzen_ = true;
            break;
        default:
            return false;
        }
    }
    // Triangles up to kelstart_ are the kept ones: 0 for a new net, the old count when extending.
    // The overlap tests and the final count start behind it.
    kelstart_ = kel;
    if (hinweise())
        setzesanduhr(1);
    ll_.assign(size_t(kkn) + 1, {});
    llanz_.assign(size_t(kkn) + 1, 0);
    status(QStringLiteral("Triangulation"));
    // The grid finds the same start pair, apexes and overlaps as a scan over
    // all points; coordinates beyond its range are scanned.
    std::optional<Netzgitter> gitter;
    if (Netzgitter::passt(x_, y_, kkn))
        gitter.emplace(x_, y_, kkn);
    // The pointer is valid only while the local grid lives, so it is cleared again right after the
    // net is built.
    gitter_ = gitter ? &*gitter : nullptr;
    const bool ok = netzaufbauen();
    gitter_ = nullptr;
    ll_.clear();
    ll_.shrink_to_fit();
    llanz_.clear();
    llanz_.shrink_to_fit();
    if (hinweise())
        setzesanduhr(0);
    // Only an abort by the user hands the partial count back. After other failures newkel keeps
    // its old value, though the arrays may already hold new triangles.
    if (!ok) {
        if (abgebrochen_)
            newkel = kel;
        return false;
    }
    if (autonetzmitdia && hinweise()) {
        radienverhaeltnis(1);
        meldungsbox(QStringLiteral("Info"),
                    intzutext(kel - kelstart_, 1) + QStringLiteral(" Elemente erzeugt|"),
                    QStringLiteral("OK       |"), 0, 1);
    }
    newkel = kel;
    status(QString());
    return true;
}

// Returns true when the front has run empty, even if no triangle was made, and false on an abort,
// an overflow or when no start pair exists.
bool tiso::netzaufbauen()
{
    std::fill(ifl1.begin(), ifl1.end(), 0);
    std::fill(ifl2.begin(), ifl2.end(), 0);
    std::fill(llanz_.begin(), llanz_.end(), 0);
    frontbedingung_.assign(size_t(kIsoMaxFront) + 1, 0);
    offen_.clear();

    // Two points at the same place are the closest pair, at distance 0: no
    // point lies strictly left of that pair on either side, so the net stays
    // empty.
    if (gitter_ && gitter_->hatdoppelte())
        return true;

    // The closest pair starts the front; among equal distances the last pair
    // in the scan order wins.
    qint32 p = 0, q = 0;
    if (gitter_) {
        gitter_->naechstespaar(p, q);
    } else {
        double best = 1e20;
        for (qint32 i = 1; i <= kkn; ++i)
            for (qint32 j = i + 1; j <= kkn; ++j) {
                const double dx = x_[i] - x_[j], dy = y_[i] - y_[j];
                const double d = std::sqrt(dx * dx + dy * dy);
                if (!(d > best)) {
                    best = d;
                    p = i;
                    q = j;
                }
            }
    }
    if (p == 0)
        return false;

    aktlinien = 1;
    ifl1[1] = p;
    ifl2[1] = q;
    qint64 schritte = 0;
    while (aktlinien > 0) {
        if (!frontschritt())
            return false;
        // Only the very first edge gets this second try. When extending a net, that edge is
        // already in the neighbour lists, so the counts are cleared first; otherwise q->p would be
        // skipped as closed.
        if (schritte == 0 && aktlinien == 0) {
            // Nothing lies left of p->q: try the other side.
            std::fill(llanz_.begin(), llanz_.end(), 0);
            aktlinien = 1;
            ifl1[1] = q;
            ifl2[1] = p;
            frontbedingung_[1] = 0;
        }
        ++schritte;
        if (hinweise() && pruefeabbruchrechtsklick()) {
            if (meldungsbox(QStringLiteral("Bestätigen"),
                            QStringLiteral("Triangulation wirklich abbrechen ?|"),
                            QStringLiteral("ja      |nein    |"), 0, 1) == 1) {
                abgebrochen_ = true;
                return false;
            }
            setzesanduhr(1);
        }
    }
    return true;
}

// Works one edge off the front. True means the front can go on, also when the edge brought
// nothing; false ends the whole run.
bool tiso::frontschritt()
{
    // The first edge of the front is the last entry of ifl1/ifl2.
    const qint32 a = ifl1[size_t(aktlinien)];
    const qint32 b = ifl2[size_t(aktlinien)];
    const qint32 bedingung = frontbedingung_[size_t(aktlinien)];
    --aktlinien;
    // The cheap test comes first: a closed edge is skipped without settling its deferred flag,
    // which may cost a scan over all points.
    if (innachbarn(a, b))
        return true;
    if (bedingung != 0 && bedingungan(bedingung))
        return true;
    // The first edge of a new net is not closed yet, because it still has to be worked from its
    // other side.
    if (kel > 0) {
        if (llanz_[size_t(a)] >= kIsoMaxNeighbours || llanz_[size_t(b)] >= kIsoMaxNeighbours) {
            fehler(QStringLiteral("System zu komplex !|"));
            return false;
        }
        ll_[size_t(a)][size_t(llanz_[size_t(a)]++)] = b;
        ll_[size_t(b)][size_t(llanz_[size_t(b)]++)] = a;
    }
    qint32 c = 0, bedingt = 0;
    switch (spitzesuchen(a, b, c, bedingt)) {
    case Spitze::Keine:
        return true;
    case Spitze::Voll:
        return false;
    case Spitze::Gefunden:
        break;
    }
    if (aktlinien + 2 > kIsoMaxFront) {
        // Edges of deferred flags may hold places that are not there.
        if (bedingt != 0 && bedingungan(bedingt))
            return true;
        frontbereinigen();
    }
    if (aktlinien + 2 > kIsoMaxFront) {
        fehler(QStringLiteral("System zu komplex !|"));
        return false;
    }
    // The first triangle of a new net lies left of a->b, so the reversed edge b->a goes to the
    // bottom of the stack to let the net grow on that side too.
    if (kel == 1) {
        aktlinien = 1;
        ifl1[1] = b;
        ifl2[1] = a;
        frontbedingung_[1] = 0;
    }
    // a->c becomes the first edge of the front, c->b the second.
    ifl1[size_t(++aktlinien)] = c;
    ifl2[size_t(aktlinien)] = b;
    frontbedingung_[size_t(aktlinien)] = bedingt;
    ifl1[size_t(++aktlinien)] = a;
    ifl2[size_t(aktlinien)] = c;
    frontbedingung_[size_t(aktlinien)] = bedingt;
    return true;
}

// Tells whether the edges put on the front under flag k must be ignored. Flags count from 1, so 0
// can mean no condition. The third value of an entry is -1 while open, then 0 or 1, so the scan
// runs once at most. It depends only on the points and the edge, not on the triangles, so settling
// it late gives the same answer.
bool tiso::bedingungan(qint32 k)
{
    auto& offen = offen_[size_t(k) - 1];
    if (offen[2] < 0) {
        bool gleichstand = false;
        spitzescan(offen[0], offen[1], gleichstand);
        offen[2] = gleichstand ? 1 : 0;
    }
    return offen[2] == 1;
}

// Settles the deferred flags and closes the gaps of dropped edges in place. The order of the rest
// is kept, since it decides which edge is worked next.
void tiso::frontbereinigen()
{
    qint32 neu = 0;
    for (qint32 k = 1; k <= aktlinien; ++k) {
        const qint32 bedingung = frontbedingung_[size_t(k)];
        if (bedingung != 0 && bedingungan(bedingung))
            continue;
        ++neu;
        ifl1[size_t(neu)] = ifl1[size_t(k)];
        ifl2[size_t(neu)] = ifl2[size_t(k)];
        frontbedingung_[size_t(neu)] = bedingung;
    }
    aktlinien = neu;
}

// Returns the point with the smallest measure, or 0 when none qualifies. gleichstand stays on once
// any two points have tied, even if a better point follows.
qint32 tiso::spitzescan(qint32 a, qint32 b, bool& gleichstand) const
{
    qint32 c = 0;
    gleichstand = false;
    const double xa = x_[a], ya = y_[a], xb = x_[b], yb = y_[b];
    const double dxab = xb - xa, dyab = yb - ya;
    const double ab2 = dxab * dxab + dyab * dyab;
    double best = 2.0;
    for (qint32 i = 1; i <= kkn; ++i) {
        if (i == a || i == b)
            continue;
        double v = 0;
        if (!spitzenmass(xa, ya, xb, yb, ab2, x_[i], y_[i], v))
            continue;
        // On equal measure the earlier point stays only if its sine at a is the smaller one;
        // otherwise the later point replaces it below.
        if (v == best && c != 0) {
            gleichstand = true;
            if (sinusbeia(a, b, c) < sinusbeia(a, b, i))
                continue;
        }
        if (!(v > best)) {
            best = v;
            c = i;
        }
    }
    return c;
}

// Finds the apex c for a->b and enters the triangle if it is allowed. Gefunden does not promise a
// new triangle: the edges a->c and c->b join the front in any case. Keine drops the edge, and Voll
// stops the run.
tiso::Spitze tiso::spitzesuchen(qint32 a, qint32 b, qint32& c, qint32& bedingt)
{
    bedingt = 0;
    bool gleichstand = false;
    std::optional<bool> ueberlappung; // the tie overlap test, once made
    if (!gitter_) {
        c = spitzescan(a, b, gleichstand);
    } else {
        // Among the points at the best measure, a later one takes the place
        // unless its sine at a is larger, as in the scan.
        const std::vector<qint32> gleich = gitter_->spitzen(a, b);
        c = 0;
        for (const qint32 i : gleich)
            if (c == 0 || !(sinusbeia(a, b, c) < sinusbeia(a, b, i)))
                c = i;
        if (c == 0)
            return Spitze::Keine;
        // The tie flag also comes on for points that tie with an earlier best
        // and lose later. It matters only when the triangle overlaps, and
        // only then is it taken from the scan. When the triangle has a
        // closed edge, neither outcome makes a triangle: the flag only
        // decides whether a->c and c->b join the front, and is left until
        // one of them comes up unclosed.
        if (gleich.size() > 1) {
            gleichstand = true;
        } else {
            ueberlappung = ueberlappt({a, b, c}, kelstart_ + 1, kel);
            if (*ueberlappung) {
                // With a single triangle the flag is settled at once, because frontschritt
                // restarts the front after Gefunden.
                if (kel > 1 && (innachbarn(a, c) || innachbarn(b, c))) {
                    offen_.push_back({a, b, -1});
                    bedingt = qint32(offen_.size());
                    return Spitze::Gefunden;
                }
                spitzescan(a, b, gleichstand);
            }
        }
    }
    if (c == 0)
        return Spitze::Keine;
    // The provisional triangle of the overlap tests stays here rather than
    // in the caller's array, which may have no room left for it.
    const Dreieck t{a, b, c};
    // An overlap with this run's triangles rejects the apex only together with a tie. A test
    // already made above is reused.
    if (gleichstand && (ueberlappung ? *ueberlappung : ueberlappt(t, kelstart_ + 1, kel)))
        return Spitze::Keine;
    // An apex that would reuse a closed edge makes no triangle, but its edges still go on the
    // front, where closed ones are skipped.
    if (innachbarn(a, c) || innachbarn(b, c))
        return Spitze::Gefunden;
    // When extending, the test covers all triangles from 1, the kept ones included.
    if (ergaenzen_ && dreieckueberlappt(t, 1, kel))
        return Spitze::Gefunden;
    if (kel >= kapazitaet_) {
        fehler(QStringLiteral("Zu viele Dreiecke !|"));
        return Spitze::Voll;
    }
    ++kel;
    if (kel % 25 == 0)
        status(QStringLiteral("Triangulation:  Dreieck ") + intzutext(kel, 3));
    // Triangle 2, for example, fills places 4, 5 and 6.
    inzdreid[3 * kel - 2] = a;
    inzdreid[3 * kel - 1] = b;
    inzdreid[3 * kel] = c;
    boa[kel] = 1;
    // Each new triangle must be entered here, since ueberlappt relies on the grid knowing all
    // triangles of this run.
    if (gitter_)
        gitter_->dreieckeintragen(kel, a, b, c);
    return Spitze::Gefunden;
}

// Sine of the angle at a between a->b and a->p, taken from its cosine. With a = (0,0), b = (1,0)
// and p = (3,4) the cosine is 3/5 and the result 0.8.
double tiso::sinusbeia(qint32 a, qint32 b, qint32 p) const
{
    const double xa = x_[a], ya = y_[a];
    const double dxab = x_[b] - xa, dyab = y_[b] - ya;
    const double ab = std::sqrt(dxab * dxab + dyab * dyab);
    const double dx = x_[p] - xa, dy = y_[p] - ya;
    const double ap = std::sqrt(dx * dx + dy * dy);
    const double n = ap * ab;
    const double h = n == 0 ? 0.0 : (dx * dxab + dy * dyab) / n;
    // Rounding can push the cosine to 1 or beyond, where the root would fail; such points count as
    // lying on the line.
    return std::abs(h) < 1 ? std::sqrt(1 - h * h) : 0.0;
}

bool tiso::ueberlappt(const Dreieck& t, qint32 von, qint32 bis) const
{
    // The grid holds exactly the triangles made in this run.
    if (!gitter_ || von != kelstart_ + 1 || bis != kel)
        return dreieckueberlappt(t, von, bis);
    if (kel < 1)
        return false;
    double proben[4][2];
    overlapproben(t, proben);
    return gitter_->probeninnen(proben, inzdreid);
}

// Fills in four test points: the centroid and, near each corner, a point a thousandth of the way
// towards it. The small shift keeps a merely shared corner from counting as an overlap. For (0,0),
// (3,0), (0,3) the centroid is (1,1) and the first corner gives (0.001, 0.001).
void tiso::overlapproben(const Dreieck& t, double (&proben)[4][2]) const
{
    const double xp = x_[t[0]], yp = y_[t[0]], xq = x_[t[1]], yq = y_[t[1]], xr = x_[t[2]], yr = y_[t[2]];
    const double xm = (xp + xq + xr) * eindrittel, ym = (yp + yq + yr) * eindrittel;
    proben[0][0] = xm, proben[0][1] = ym;
    proben[1][0] = xp + (xm - xp) * 0.001, proben[1][1] = yp + (ym - yp) * 0.001;
    proben[2][0] = xq + (xm - xq) * 0.001, proben[2][1] = yq + (ym - yq) * 0.001;
    proben[3][0] = xr + (xm - xr) * 0.001, proben[3][1] = yr + (ym - yr) * 0.001;
}

// Scans triangles von to bis; t overlaps when one of its test points lies inside one of them or on
// its edge.
bool tiso::dreieckueberlappt(const Dreieck& t, qint32 von, qint32 bis) const
{
    if (kel < 1)
        return false;
    double proben[4][2];
    overlapproben(t, proben);
    for (qint32 s = std::max(von, 1); s <= bis; ++s) {
        const qint32 A = inzdreid[3 * s - 2], B = inzdreid[3 * s - 1], C = inzdreid[3 * s];
        for (const auto& m : proben)
            if (!(kantenwert(x_[A], y_[A], x_[B], y_[B], m[0], m[1]) < 0) &&
                !(kantenwert(x_[B], y_[B], x_[C], y_[C], m[0], m[1]) < 0) &&
                !(kantenwert(x_[C], y_[C], x_[A], y_[A], m[0], m[1]) < 0))
                return true;
    }
    return false;
}

// Circumradius R, inradius r and signed area A. For sides 3, 4, 5 the area is 6, so R = 60 / 6 / 4
// = 2.5 and r = 12 / 12 = 1.
void tiso::dreiecksradien(double& R, double& r, double& A, double x1, double x2, double x3, double y1,
                          double y2, double y3)
{
    A = (x1 * y2 + x2 * y3 + x3 * y1 - x1 * y3 - x2 * y1 - x3 * y2) * 0.5;
    // For clockwise or flat corners R and r stay untouched, so the caller sets them beforehand.
    if (!(A > 0))
        return;
    const double a = std::hypot(x3 - x2, y3 - y2);
    const double b = std::hypot(x3 - x1, y3 - y1);
    const double c = std::hypot(x2 - x1, y2 - y1);
    R = a * b * c / A * 0.25;
    r = 2 * A / (a + b + c);
    const double q = R / r;
    // The negated comparisons also catch non-numbers. The replacement values give a ratio of a
    // million, which marks the triangle as very poor.
    if (!(R <= 1e20) || !(r <= 1e20) || !(r >= 0) || !(q <= 1e20)) {
        R = 1;
        r = 1e-6;
    }
}

// Reports the largest and the mean ratio R / r and sets rarifest to 95 % of the largest, so 10
// gives 9.5. With sc = 0 the user can cancel, and rarifest then keeps its value.
bool tiso::radienverhaeltnis(qint32 sc)
{
    double mx = 0, summe = 0;
    qint32 kmax = 0, n = 0;
    for (qint32 k = 1; k <= kel; ++k) {
        const qint32 p1 = inzdreid[3 * k - 2], p2 = inzdreid[3 * k - 1], p3 = inzdreid[3 * k];
        double R = 0, r = 0, A = 0;
        dreiecksradien(R, r, A, x_[p1], x_[p2], x_[p3], y_[p1], y_[p2], y_[p3]);
        if (!(A > 0) || !(r > 0))
            continue;
        const double q = R / r;
        if (q > mx) {
            mx = q;
            kmax = k;
        }
        summe += q;
        ++n;
    }
    // Without a usable triangle there is no mean to form and kmax is still 0, which is no valid
    // triangle number.
    if (n < 1)
        return false;
    const qint32 p1 = inzdreid[3 * kmax - 2], p2 = inzdreid[3 * kmax - 1], p3 = inzdreid[3 * kmax];
    const double xs = (x_[p1] + x_[p2] + x_[p3]) / 3.0, ys = (y_[p1] + y_[p2] + y_[p3]) / 3.0;
    const QString text = QStringLiteral("Maximales Radienverhältnis = ") + realzutext(1, 4, mx) +
                         QStringLiteral(" in Dreieck ") + intzutext(kmax, 1) + QStringLiteral("|") +
                         QStringLiteral("Mittleres Radienverhältnis = ") + realzutext(1, 4, summe / n) +
                         QStringLiteral("|") + QStringLiteral("Mittelpunktskoordinaten (") +
                         uebersetzedialogtext(QStringLiteral("Dreieck")) + QStringLiteral("): x = ") +
                         realzutext(1, 4, xs) + QStringLiteral("  y = ") + realzutext(1, 4, ys) +
                         QStringLiteral("|");
    if (sc != 0) {
        meldungsbox(QStringLiteral("Info"), text, QStringLiteral("OK      |"), 0, 1);
        rarifest = 0.95 * mx;
        return true;
    }
    if (meldungsbox(QStringLiteral("Info"), text, QStringLiteral("OK      |Abbruch  |"), 0, 1) == 2)
        return false;
    rarifest = 0.95 * mx;
    return true;
}
