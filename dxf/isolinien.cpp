// The iso-line plot of tiso: class fills, iso lines and their labels, the
// seepage line, the colour bar, and area and volume of the value surface.
#include "base/dateidienste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "dxf/plotisos.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/schraffur.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"

#include <algorithm>
#include <cmath>

tiso::tiso() { tiso::setzeflagsbrfalse(); }

// Takes over net and values without a dialog. z_, potdreidee and boa keep only the pointers, so
// the caller's arrays must live as long as pictures are drawn from them.
void tiso::initflaechenfarbennachladen(qint32 newsicker, const QString& newwertname, qint32 newkel, qint32 newkkn,
                                       qint32* pinz, const double* px_, const double* py_, const double* pz_,
                                       const double* pot_, qint32* boa_)
{
    sicker = newsicker;
    wertname = newwertname;
    netzspeichern(newkel, newkkn, px_, py_, pinz);
    z_ = pz_;
    potdreidee = pot_;
    boa = boa_;
}

// Each pass of the loop builds the dialog from the current members, reads it back and checks it. A
// button other than OK or cancel does its work and the dialog opens again with the new values;
// true comes back only from OK with valid entries.
bool tiso::initflaechenfarben(qint32 newsicker, const QString& newwertname, qint32 newkel, qint32 newkkn,
                              qint32* pinz, const double* px_, const double* py_, const double* pz_,
                              const double* pot_, qint32* boa_)
{
    initflaechenfarbennachladen(newsicker, newwertname, newkel, newkkn, pinz, px_, py_, pz_, pot_, boa_);
    // Runs before the old values are saved, so a cancel returns to the limits found here.
    if (mitautominmax)
        minmaxbestimmen();
    // What a cancel restores.
    const double altmin = hminfarb, altmax = hmaxfarb, altgroesse = imag_farbleiste;
    const std::array<quint8, 6> altfarben = {rot1, gruen1, blau1, rot2, gruen2, blau2};
    const qint32 altanzahl = anzcolfla, altfolge = startmitblau, altnetz = boolnetz, altumriss = boolumriss,
                 altlinien = boollinien;
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, wertname + QStringLiteral(" in Farbe"), 0);
        int y = 0;
        const Farbgruppen g = farbgruppenzeigen(d, y, false);
        const int rahmen3 = y;
        y += 16;
        d.add(8, y, QStringLiteral("Zusätzlich eintragen:"), 1);
        const int netz = d.add(200, y, QStringLiteral("&Netz "), boolnetz);
        const int umriss = d.add(280, y, QStringLiteral("&Umriss "), boolumriss);
        const int linien = d.add(370, y, QStringLiteral("&Linien"), boollinien);
        y += 32;
        const int beschr = d.add(8, y, QStringLiteral("Be&schriftung &einstellen ...     "), 9);
        int zone = 0;
        if (sicker == 1) {
            y += 32;
            zone = d.add(8, y, QStringLiteral("&Potentiale in ungesättigter Zone"), ungesaettigt);
        }
        d.addumrahmung(0, rahmen3, 40, y + 8, QStringLiteral("weitere Einstellungen"));
        y += 48;
        const int abbruch = d.add(0, y, QStringLiteral("&Abbruch "), 7);
        const int ok = d.add(150, y, QStringLiteral("&OK      "), 8);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf <= 0) {
            hminfarb = altmin, hmaxfarb = altmax, imag_farbleiste = altgroesse;
            rot1 = altfarben[0], gruen1 = altfarben[1], blau1 = altfarben[2];
            rot2 = altfarben[3], gruen2 = altfarben[4], blau2 = altfarben[5];
            anzcolfla = altanzahl, startmitblau = altfolge;
            boolnetz = altnetz, boolumriss = altumriss, boollinien = altlinien;
            return false;
        }
        farbgruppenlesen(d, g);
        boolnetz = d.getbool56(netz);
        boolumriss = d.getbool56(umriss);
        boollinien = d.getbool56(linien);
        if (zone)
            ungesaettigt = d.getbool56(zone);
        // For transient data the user is asked first, and answer 1 is yes. With equal limits the
        // question is skipped, because such limits cannot be used anyway.
        if (knopf == g.extrem) {
            if (!ichbininstationaer || hminfarb == hmaxfarb ||
                meldungsbox(QStringLiteral("Info"),
                            QStringLiteral("Bei instationären Untersuchungen nicht sinnvoll !|Dennoch bestimmen ?|"),
                            QStringLiteral("  ja  | nein |"), 0, 2) == 1)
                minmaxbestimmen();
        }
        QString fehler;
        // One fault is reported per pass, and the continue below drops the pressed button, so OK
        // cannot close the dialog with bad entries. A wrong colour count is corrected here; limits
        // in the wrong order are left to the user and are tested again in the next pass.
        if (anzcolfla < 2) {
            anzcolfla = 2;
            fehler = QStringLiteral("Anzahl Farben < 2 !|");
        } else if (anzcolfla > kMaxKlassen - 1) {
            anzcolfla = kMaxKlassen - 1;
            fehler = QStringLiteral("Anzahl Farben >= ") + QStringLiteral("100") + QStringLiteral(" !|");
        } else if (hminfarb >= hmaxfarb) {
            fehler = QStringLiteral("Maximalwert <= Minimalwert !|");
        }
        if (!fehler.isEmpty()) {
            meldungsboxmitton(QStringLiteral("Fehler"), fehler, QStringLiteral("  OK  |"), 0, 1);
            continue;
        }
        if (knopf == beschr)
            beschriftung(true);
        else if (knopf == ok)
            return true;
        else
            farbknopf(g, knopf);
    }
}

// Exchanges the arrays but keeps kel and kkn, so the new arrays must describe a net with the same
// numbers of triangles and points.
void tiso::updateflaechenfarben(qint32* pinz, const double* px_, const double* py_, const double* pz_,
                                const double* pot_, qint32* boa_)
{
    netzspeichern(kel, kkn, px_, py_, pinz);
    z_ = pz_;
    potdreidee = pot_;
    boa = boa_;
}

// Looks at the values through the triangle corners, so a point that no triangle uses has no
// influence. Without triangles or values the old limits stay.
void tiso::minmaxbestimmen()
{
    if (kel < 1 || !potdreidee)
        return;
    hminfarb = hmaxfarb = potdreidee[inzdreid[1]];
    for (qint32 k = 1; k <= 3 * kel; ++k) {
        const double v = potdreidee[inzdreid[k]];
        if (v >= hmaxfarb)
            hmaxfarb = v;
        if (v <= hminfarb)
            hminfarb = v;
    }
    // A constant field would give a class step of zero; a value of 5 everywhere becomes the range
    // 5 to 5.0001.
    if (std::abs(hminfarb - hmaxfarb) <= 1e-6)
        hmaxfarb = hminfarb + 1e-4;
}

// Signed area: counterclockwise corners give a positive result, clockwise ones a negative. The
// three x come first, then the three y: (0,0), (1,0), (0,1) gives 0.5.
double tiso::dreiecksflaeche(double x1, double x2, double x3, double y1, double y2, double y3)
{
    return 0.5 * (x1 * y2 + x2 * y3 + x3 * y1 - x1 * y3 - x2 * y1 - x3 * y2);
}

// Fills -----------------------------------------------------------------------------

void tiso::dreieckfuellen(qint32 k, qint32 nhl)
{
    // The corner table counts from 1, so c[1] to c[3] are the corners of triangle k; for k = 2
    // they are inzdreid[4] to inzdreid[6].
    const qint32* c = inzdreid + 3 * k - 3;
    std::array<double, 3> h{}, x{}, y{}, z{}, d{};
    for (size_t i = 0; i < 3; ++i) {
        const qint32 p = c[i + 1];
        h[i] = potdreidee[p];
        x[i] = x_[p];
        y[i] = y_[p];
        z[i] = z_ ? z_[p] : 0;
        d[i] = h[i] - z[i];
    }
    // The triangle is filled uncut when there is no seepage, when the unsaturated zone is wanted
    // too, or when no corner has its value below its elevation.
    const bool ganz = sicker == 0 || ungesaettigt == 5 || std::none_of(d.begin(), d.end(), [](double v) {
                          return v < 0;
                      });
    if (ganz) {
        farbabfrage(h[0], h[1], h[2], x[0], x[1], x[2], y[0], y[1], y[2], nhl, hlf);
        return;
    }
    // The saturated part: corners ordered by d, ascending; zero points carry
    // the interpolated elevation as their value.
    std::array<size_t, 3> o{0, 1, 2};
    std::sort(o.begin(), o.end(), [&](size_t a, size_t b) { return d[a] < d[b]; });
    struct Punkt {
        double x, y, h;
    };
    const auto ecke = [&](size_t i) { return Punkt{x[i], y[i], h[i]}; };
    // Point on the edge from a to b where d is zero. With d[a] negative, t is negative too, so the
    // subtraction moves towards b: d of -1 and 3 gives t = -1/4, a quarter of the way. d[a] = 0
    // gives corner a itself. The callers pass a d[b] above zero and a d[a] not above it, so the
    // divisor is not zero.
    const auto null = [&](size_t a, size_t b) {
        const double t = d[a] / (d[b] - d[a]);
        return Punkt{x[a] - (x[b] - x[a]) * t, y[a] - (y[b] - y[a]) * t, z[a] - (z[b] - z[a]) * t};
    };
    const auto fuelle = [&](const Punkt& p, const Punkt& q, const Punkt& r) {
        farbabfrage(p.h, q.h, r.h, p.x, q.x, r.x, p.y, q.y, r.y, nhl, hlf);
    };
    const size_t lo = o[0], mi = o[1], hi = o[2];
    if (d[hi] <= 0)
        return;
    // Only the highest corner is saturated: what remains is the small triangle between it and the
    // two zero points.
    if (d[mi] <= 0) {
        fuelle(ecke(hi), null(lo, hi), null(mi, hi));
        return;
    }
    // Two corners are saturated: the remaining quadrilateral is cut along the diagonal from n1 to
    // the highest corner into two triangles, since farbabfrage takes triangles.
    const Punkt n1 = null(lo, mi);
    fuelle(n1, ecke(mi), ecke(hi));
    fuelle(n1, ecke(hi), null(lo, hi));
}

// Iso lines ------------------------------------------------------------------------

void tiso::beschriftungsort(double x1, double y1, double x2, double y2, qint32 k)
{
    // Finds the label place of level k. Each accepted piece replaces the place of the one before
    // until ten are counted, so the label sits on the tenth piece, or on the last one of a shorter
    // line.
    if (k < 1 || k > kMaxKlassen)
        return;
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    if (!(0.99 * xm1 < mx && mx < 1.01 * xm2 && 0.99 * ym1 < my && my < 1.01 * ym2))
        return;
    const size_t s = size_t(k);
    if (hlk[s] != 0 && ihl[s] >= 10)
        return;
    xhl[s] = mx;
    yhl[s] = my;
    ++ihl[s];
    hlk[s] = 1;
}

void tiso::isoliniestueck(double xP, double yP, double hP, double xQ, double yQ, double hQ, qint32 k,
                          bool sickerlinie)
{
    // Draws a piece and offers its midpoint as a label place, so a piece cut at the zero line is
    // labelled on its visible part.
    const auto strecke = [&](double x1, double y1, double x2, double y2) {
        positn(x1, y1);
        join(x2, y2);
        beschriftungsort(x1, y1, x2, y2, k);
    };
    if (sicker == 0 || sickerlinie || ungesaettigt == 5) {
        strecke(xP, yP, xQ, yQ);
        return;
    }
    // The elevation is the y coordinate here. The ends are swapped so that P has the larger
    // difference, which leaves three cases: all visible, cut, or nothing to draw. hP and hQ are
    // not swapped, as they are not used again.
    double dP = hP - yP, dQ = hQ - yQ;
    if (dP < dQ) {
        std::swap(xP, xQ);
        std::swap(yP, yQ);
        std::swap(dP, dQ);
    }
    if (dQ >= 0) {
        strecke(xP, yP, xQ, yQ);
    } else if (dP > 0) {
        // Cuts the piece where the difference is zero: dP = 3 and dQ = -1 give t = -3/4, so the
        // line runs from P three quarters of the way to Q.
        const double t = dP / (dQ - dP);
        strecke(xP, yP, xP - (xQ - xP) * t, yP - (yQ - yP) * t);
    }
}

// Needs the corners in descending order of value, h1 >= h2 >= h3, as abfrage delivers them; the
// choice of edges below relies on it.
void tiso::zeichnen(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2,
                    double y3, qint32 nhl, bool sickerlinie)
{
    // Keeps k within the level table hll.
    nhl = std::clamp(nhl, 0, kMaxKlassen);
    for (qint32 k = 1; k <= nhl; ++k) {
        const double L = hll[size_t(k)];
        // The level crosses edge 3-1 and one of the other two. Values 5, 3, 1 and level 2 give a
        // point a quarter along 3-1 and one halfway along 3-2; level 4 uses edge 2-1 instead. The
        // strict comparisons also keep the divisors above zero: L < h2 implies h2 > h3, otherwise
        // h1 > h2.
        if (h3 < L && L < h1) {
            const double xa = x3 + (x1 - x3) / (h1 - h3) * (L - h3);
            const double ya = y3 + (y1 - y3) / (h1 - h3) * (L - h3);
            double xb, yb;
            if (L < h2) {
                xb = x3 + (x2 - x3) / (h2 - h3) * (L - h3);
                yb = y3 + (y2 - y3) / (h2 - h3) * (L - h3);
            } else {
                xb = x2 + (x1 - x2) / (h1 - h2) * (L - h2);
                yb = y2 + (y1 - y2) / (h1 - h2) * (L - h2);
            }
            isoliniestueck(xa, ya, L, xb, yb, L, k, sickerlinie);
        }
        // A level equal to both ends of an edge is drawn along that edge, which the strict test
        // above leaves out. In a flat triangle lying at the level all three edges are drawn.
        if (L == h1 && L == h2)
            isoliniestueck(x1, y1, L, x2, y2, L, k, sickerlinie);
        if (L == h1 && L == h3)
            isoliniestueck(x1, y1, L, x3, y3, L, k, sickerlinie);
        if (L == h2 && L == h3)
            isoliniestueck(x2, y2, L, x3, y3, L, k, sickerlinie);
    }
}

// Sorts the corners by descending value, moving the coordinates along, because zeichnen depends on
// that order.
void tiso::abfrage(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2, double y3,
                   qint32 nhl, bool sickerlinie)
{
    std::array<double, 3> h{h1, h2, h3}, x{x1, x2, x3}, y{y1, y2, y3};
    for (size_t a = 0; a < 2; ++a)
        for (size_t b = 0; b < 2 - a; ++b)
            if (h[b] < h[b + 1]) {
                std::swap(h[b], h[b + 1]);
                std::swap(x[b], x[b + 1]);
                std::swap(y[b], y[b + 1]);
            }
    zeichnen(h[0], h[1], h[2], x[0], x[1], x[2], y[0], y[1], y[2], nhl, sickerlinie);
}

// aaaaws chooses the format: 2 gives two decimals, 0 a rounded whole number, and a negative value
// asks realzutext for no decimals, where -3 with breiteexp 9 passes 12 as the first argument.
QString tiso::stufentext(double wert, qint32 breiteexp) const
{
    if (aaaaws > 0)
        return realzutext(1, aaaaws, wert);
    if (aaaaws == 0)
        return intzutext(rundeint(wert), 1);
    return realzutext(std::abs(aaaaws) + breiteexp, 0, wert);
}

void tiso::beschriftung(bool /*binfarbleiste*/)
{
    // Keeps the selection below, aaaaws + 6, within the eleven list entries: -5 is entry 1, 0 is
    // entry 6 and 5 is entry 11. Reading the list subtracts the 6 again.
    aaaaws = std::clamp(aaaaws, -5, 5);
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Beschriftung"), 0);
    const int linien = d.add(0, 0, QStringLiteral("Linien beschriften "), d.setze56(schr == 5));
    int y = 32;
    for (const QString& t : {QStringLiteral("Angabe des Ausgabeformats ") + wertname,
                             QStringLiteral("a = Anzahl Stellen nach dem Komma "),
                             QStringLiteral("    (a > 0 ==> als reelle Zahl z.B 120.0)"),
                             QStringLiteral("    (a = 0 ==> als ganze Zahl (integer)"),
                             QStringLiteral("    (a < 0 ==> als Zahl im F-Format z.B 1.2E2)")}) {
        d.add(0, y, t, 1);
        y += 24;
    }
    d.add(0, y + 8, QStringLiteral("a = "), 1);
    QString eintraege;
    for (int a = -5; a <= 5; ++a)
        eintraege += QString::number(a) + QLatin1Char('|');
    const int liste = d.addcombo(60, y + 8, eintraege, 60, 200, aaaaws + 6);
    y += 48;
    d.add(0, y, uebersetzedialogtext(QStringLiteral("Schriftgröße Farbleiste")) + QStringLiteral(" [mm]"), 1);
    const int groesse = d.add(250, y, realzutext(5, 1, imag_farbleiste / 10), 3);
    d.swapaktiv(linien, liste);
    d.swapaktiv(linien, groesse);
    y += 48;
    const int ok = d.add(0, y, QStringLiteral("&OK      "), 8);
    d.add(150, y, QStringLiteral("&Abbruch "), 7);
    if (d.doit() != ok)
        return;
    schr = d.getbool56(linien);
    // With line labels switched off, format and character size keep their old values.
    if (schr != 5)
        return;
    aaaaws = std::clamp(d.getlistcombosel(liste) - 6, -5, 5);
    double g = imag_farbleiste / 10;
    d.getdoub(groesse, g);
    // The negated test also catches an entry that is not a number. The size is held to 0.1 to 6
    // mm, stored in tenths as 1 to 60.
    if (!(g > 0))
        g = 0.1;
    else if (g > 6)
        g = 6.0;
    imag_farbleiste = g * 10;
}

// The picture -------------------------------------------------------------------------

bool tiso::flaechenfarben(double newxp1, double newyp1, double newxp2, double newyp2, double newxm1,
                          double newym1, double newxm2, double newym2, qint32 nifblk, qint32 sc)
{
    // Paints in layers: fills first, then net, iso lines with labels, seepage line, colour bar,
    // outline and axes, so that the fills do not cover the lines. False means that the user
    // stopped the drawing or the net was not finished.
    ifblk = nifblk;
    xp1 = newxp1, yp1 = newyp1, xp2 = newxp2, yp2 = newyp2;
    xm1 = newxm1, ym1 = newym1, xm2 = newxm2, ym2 = newym2;
    // The colour count is held to the table: 2..99 classes.
    const qint32 nhl = std::clamp(anzcolfla, 2, kMaxKlassen - 1);
    // With triangles but no values, the loops that read values are skipped; net, colour bar and
    // outline are still drawn.
    const bool werte = kel == 0 || potdreidee;
    graph3dinit();
    setzefarbverlauf(startmitblau == 5, rot1, gruen1, blau1, rot2, gruen2, blau2, nhl);
    map(xm1, xm2, ym1, ym2);
    pspace(xp1, xp2, yp1, yp2);
    ctrmag(imag_farbleiste);
    cspace(xp1, xp2, yp1, yp2);
    // The limits lie half a step beside the class values, so minimum and maximum fall in the
    // middle of the first and last class: 0 to 4 with 5 colours gives step 1 and limits -0.5, 0.5
    // up to 4.5. At least two classes keep the divisor above zero.
    const double step = (hmaxfarb - hminfarb) / (nhl - 1);
    for (qint32 i = 0; i <= nhl; ++i)
        hlf[size_t(i)] = hminfarb + (i - 0.5) * step;

    for (qint32 k = 1; werte && k <= kel; ++k) {
        dreieckfuellen(k, nhl);
        if (pruefeabbruchrechtsklick())
            return false;
    }
    if (netzstiftgesetzt)
        setzestiftdirekt(netzstift.r, netzstift.g, netzstift.b, netzstift.penwidth);
    if (boolnetz == 5 && !procnetz(ausgabegeraet == 0 ? QChar('n') : QChar('j'), kel, kkn, x_, y_, inzdreid))
        return false;
    // The net may have been drawn with its own pen; the lines go back to ifblk.
    setzestift(ifblk);
    const auto dreieckwerte = [&](qint32 k, const double* v, qint32 n, bool sickerlinie) {
        const qint32* c = inzdreid + 3 * k - 3;
        // Without an array v the value is the potential minus the elevation, whose zero level is
        // the seepage line.
        const auto w = [&](qint32 i) { return v ? v[c[i]] : potdreidee[c[i]] - (z_ ? z_[c[i]] : 0); };
        abfrage(w(1), w(2), w(3), x_[c[1]], x_[c[2]], x_[c[3]], y_[c[1]], y_[c[2]], y_[c[3]], n, sickerlinie);
    };
    if (boollinien == 5 && werte) {
        // Clears the label places and counts of an earlier picture; otherwise a level that is not
        // met this time could be labelled at an old place.
        std::fill(hlk.begin() + 1, hlk.end(), 0.0);
        std::fill(ihl.begin() + 1, ihl.end(), 0);
        // The iso lines take the class limits from hlf[1] on, so they run along the borders
        // between colours.
        std::copy(hlf.begin() + 1, hlf.begin() + 1 + nhl, hll.begin() + 1);
        for (qint32 k = 1; k <= kel; ++k) {
            dreieckwerte(k, potdreidee, nhl, false);
            if (pruefeabbruchrechtsklick())
                return false;
        }
        cspace(xp1, xp2, yp1, yp2);
        if (dreh == 5)
            ctrori(90);
        // Labels are written after all triangles, when the places are final; a level without a
        // drawn piece gets none.
        if (schr == 5)
            for (qint32 k = 1; k <= nhl; ++k)
                if (ihl[size_t(k)] > 0)
                    tcscenbei(stufentext(hll[size_t(k)], 7), false, xhl[size_t(k)], yhl[size_t(k)]);
        ctrori(0);
    }
    if (sicker == 1 && werte) {
        // Borrows level 1 for the value 0 and restores it on both ways out. The pieces also go
        // through beschriftungsort as level 1, which no longer matters because the labels are
        // already written.
        const double alt = hll[1];
        hll[1] = 0;
        for (qint32 k = 1; k <= kel; ++k) {
            dreieckwerte(k, nullptr, 1, true);
            if (pruefeabbruchrechtsklick()) {
                hll[1] = alt;
                return false;
            }
        }
        hll[1] = alt;
    }

    // The colour bar gets its own scale and a strip 0.05 wide to the right of the picture, with a
    // wider character space for its numbers.
    map(0, 1, 0, nhl + 1);
    pspace(xp2, xp2 + 0.05, yp1, yp2);
    cspace(xp2, xp2 + 0.12, yp1, yp2);
    ctrmag(getctrmagleisteflaechenfarben());
    farbleiste(nhl, [&](double v) { return stufentext(v, 9); });

    // Back to the scale of the net, which the outline needs after the colour bar.
    map(xm1, xm2, ym1, ym2);
    pspace(xp1, xp2, yp1, yp2);
    setzestift(ifblk);
    if (boolumriss == 5)
        polyplot(kel, x_, y_, inzdreid, boa);
    cspace(0, 10, 0, 10);
    if (sc == 0) {
        ctrmag(imag_axes);
        zeichneachsen(xoff_string_plotnetz, yoff_string_plotnetz);
    }
    return true;
}

// Area and volume -----------------------------------------------------------------------

Volumenbericht tiso::volumenberechnen(qint32 newkel, qint32* pinz, const double* px_, const double* py_,
                                      const double* pot_)
{
    Volumenbericht r;
    if (!netzgueltig(newkel, kIsoMaxPoints, pinz, px_, py_) || (newkel > 0 && !pot_))
        return r;
    // The net and values passed in replace those of the object, so a later picture without new
    // data would use them.
    kel = newkel;
    inzdreid = pinz;
    x_ = px_;
    y_ = py_;
    potdreidee = pot_;
    setzesanduhr(1);
    double mn = 1e30, mx = -1e30;
    for (qint32 k = 1; k <= 3 * kel; ++k) {
        mn = std::min(mn, pot_[pinz[k]]);
        mx = std::max(mx, pot_[pinz[k]]);
    }
    struct Ecke {
        double x, y, h;
    };
    const auto flaeche = [](const Ecke& a, const Ecke& b, const Ecke& c) {
        return dreiecksflaeche(a.x, b.x, c.x, a.y, b.y, c.y);
    };
    // The part of a triangle on one side of the zero line adds |area| × its
    // mean value.
    const auto teil = [&](const Ecke& a, const Ecke& b, const Ecke& c) {
        // Sorting and cutting can turn the order of the corners round, so the area is taken as
        // absolute and the sign comes from the heights alone.
        const double v = std::abs(flaeche(a, b, c)) * (a.h + b.h + c.h) / 3;
        (v > 0 ? r.volumenplus : r.volumenminus) += v;
    };
    const auto nullpunkt = [](const Ecke& a, const Ecke& b) {
        // The zero point lies at the share t of the way from a to b: heights 3 and -1 give 3/4.
        // The callers pass an a above zero and a b not above it, so the divisor is positive.
        const double t = a.h / (a.h - b.h);
        return Ecke{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0};
    };
    for (qint32 k = 1; k <= kel; ++k) {
        std::array<Ecke, 3> e{};
        for (size_t i = 0; i < 3; ++i) {
            const qint32 p = pinz[3 * k - 2 + qint32(i)];
            e[i] = {px_[p], py_[p], pot_[p]};
        }
        // Signed, and taken before the sort below: clockwise triangles reduce ground area and net
        // volume.
        const double A = flaeche(e[0], e[1], e[2]);
        r.grundflaeche += A;
        const point3d u{e[1].x - e[0].x, e[1].y - e[0].y, e[1].h - e[0].h, 1};
        const point3d w{e[2].x - e[0].x, e[2].y - e[0].y, e[2].h - e[0].h, 1};
        const point3d n = kreuzprodukt(u, w);
        // Half the length of the cross product of two edges is the area of the tilted triangle,
        // whatever its orientation.
        r.oberflaeche += 0.5 * std::sqrt(skalarprodukt(n, n));
        r.volumen += (e[0].h + e[1].h + e[2].h) * A / 3;
        // Descending order leaves four cases: all corners above zero, none above, two above or one
        // above.
        std::sort(e.begin(), e.end(), [](const Ecke& a, const Ecke& b) { return a.h > b.h; });
        const double mittel = (e[0].h + e[1].h + e[2].h) / 3;
        if (e[2].h > 0) {
            r.volumenplus += mittel * A;
        } else if (e[0].h <= 0) {
            r.volumenminus += mittel * A;
        } else if (e[1].h > 0) {
            // Two corners above zero: the positive part is a quadrilateral, cut into two
            // triangles, and the negative part is the triangle at e[2]. If e[2] is exactly zero,
            // both zero points fall on it and the extra parts have no area.
            const Ecke z13 = nullpunkt(e[0], e[2]), z23 = nullpunkt(e[1], e[2]);
            teil(e[0], e[1], z23);
            teil(e[0], z23, z13);
            teil(z23, e[2], z13);
        } else {
            const Ecke z12 = nullpunkt(e[0], e[1]), z13 = nullpunkt(e[0], e[2]);
            teil(e[0], z12, z13);
            teil(z12, e[1], e[2]);
            teil(z12, e[2], z13);
        }
    }
    // The balance level: the net volume at level L is the volume minus L
    // times the ground area; the levels are counted, not summed, so a step
    // too small to move L still ends.
    const double step = (mx - mn) / 5000;
    // A constant field gives step 0 and an empty net a negative step, as mn and mx keep their
    // start values; neither gets a balance level.
    if (step > 0) {
        r.mitausgleich = true;
        r.ausgleichswert = (mx + mn) / 2;
        double beste = 1e20;
        // Tries up to 5001 levels and keeps the first with the smallest remainder, so the result
        // is exact to the step only. Volume 10 over area 4 balances near 2.5.
        for (qint32 i = 0; i <= 5000; ++i) {
            const double L = mn + i * step;
            if (L > mx)
                break;
            const double V = std::abs(r.volumen - L * r.grundflaeche);
            if (V < beste) {
                beste = V;
                r.ausgleichswert = L;
            }
        }
        r.differenzvolumen = beste;
    }
    setzesanduhr(0);
    return r;
}

Volumenbericht tiso::volumenflaeche(qint32 newkel, qint32* pinz, const double* px_, const double* py_,
                                    const double* pot_)
{
    const Volumenbericht r = volumenberechnen(newkel, pinz, px_, py_, pot_);
    QStringList zeilen = {
        QStringLiteral("Fläche und Volumen wurde über das von Ihnen"),
        QStringLiteral("definierte Dreiecksnetz berechnet."),
        QStringLiteral("Grundfläche  = ") + realzutext(1, 4, r.grundflaeche),
        QStringLiteral("Oberfläche  = ") + realzutext(1, 4, r.oberflaeche),
        QStringLiteral("Volumen (+)  = ") + realzutext(1, 4, r.volumenplus),
        QStringLiteral("Volumen (-)  = ") + realzutext(1, 4, r.volumenminus),
        QStringLiteral("Summe Volumen  = ") + realzutext(1, 4, r.volumen),
    };
    if (r.mitausgleich) {
        // Values below 0.0001, negative ones included, are shown with an exponent, since five
        // decimals would leave little of a very small number.
        zeilen << QStringLiteral("Volumenausgleich bei einem Wert von: ") +
                      (r.ausgleichswert >= 1e-4 ? realzutext(1, 5, r.ausgleichswert)
                                                : realzutextexp(5, r.ausgleichswert));
        zeilen << QStringLiteral("Zugehöriges Differenz-Volumen  = ") + realzutext(1, 4, r.differenzvolumen);
    }
    tdiajobu d;
    d.init(nullptr, QStringLiteral("Fläche und Volumen"));
    int y = 0;
    for (const QString& z : zeilen) {
        d.add(0, y, z, 1);
        y += 20;
    }
    d.add(0, y + 10, QStringLiteral("&OK        "), 8);
    d.doit();
    return r;
}
