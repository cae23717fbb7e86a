/*
 * Labels a well-style log in two sweeps over rows of depth, width and text. The first list holds
 * the tops and bases of log and backfill and gives the labels left of the column; the second holds
 * layer middles and gives the texts on the right. Both are sorted by depth and walked downward,
 * and a label that would touch the one above is moved down and tied to its true height by a
 * sloping leader. The lowest height reached places the closing text. Distances come from the
 * current character size, so each ctrmag must precede the measuring and printing it governs.
 */
#include "profiles/brunnenbeschriftung.h"

#include "base/blatt.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "graphics/ghost.h"
#include "graphics/textausgabe.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/signaturen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Exchange sort by depth that leaves row 0 where it is, because both lists keep a placeholder
// there and are read from row 1.
void sortiere(std::vector<rtiefen>& zeilen)
{
    for (size_t i = 1; i < zeilen.size(); ++i)
        for (size_t j = i + 1; j < zeilen.size(); ++j)
            if (zeilen[j].mytiefe < zeilen[i].mytiefe)
                std::swap(zeilen[i], zeilen[j]);
}

// Moves the drawing position and leaves it moved; the result holds for the character size set at
// the time of the call.
double linienabstand(double n, double x, double y)
{
    double a = 0, y1 = 0, y2 = 0;
    positn(x, y);
    holeposition(a, y1);
    linefd(n);
    holeposition(a, y2);
    return std::abs(y2 - y1);
}

} // namespace

void beschriftebrunnen(const rks& p)
{
    if (p.verfuelldarstellen == NEIN || p.DVGW_Richtlinie == NEIN)
        return;
    const double mmx = holemassstabx() / 1000;
    const int schct = std::clamp(p.schct, 0, kSchichtenMax);
    const int anzv = p.verfuell ? std::clamp(p.anzverfuell, 0, kVerfuellungenMax) : 0;
    // Turns a depth below the backfill top into one below the log top. With myhoehe 100 and
    // verfuellhoehe 100.5 it is -0.5, so a backfill base at 2.0 becomes 1.5.
    const double verfversatz = double(p.myhoehe) - p.verfuellhoehe;
    auto schichttexte = [&](const lag& s, rtiefen& z) {
        if (p.kurztextnehmen != NEIN) {
            z.texta = s.sktxt1;
        } else {
            z.texta = s.ftxt;
            z.textb = s.dtxt2l;
        }
    };

    // List A: the boundaries.
    std::vector<rtiefen> a;
    a.push_back({0, 0, p.xpos, 0, false, {}, {}});
    a.push_back({0, p.bohrbreite, p.xpos, 0, false, {}, {}});
    a.push_back({verfversatz, p.bohrbreite, p.xpos, 0, false, {}, {}});
    for (int k = 1; k <= schct; ++k) {
        rtiefen z{p.lage(k).tiefe, p.bohrbreite, p.xpos, 0, false, {}, {}};
        schichttexte(p.lage(k), z);
        a.push_back(z);
    }
    for (int k = 1; k <= anzv; ++k) {
        const rverfuellausbau& v = (*p.verfuell)[k];
        // The width counts from xpos, not from mypos_l, so xpos + mybreite is the right edge for
        // both kinds of row.
        a.push_back({verfversatz + v.tiefe, double(p.bohrbreite) + v.vdm, double(p.xpos) - v.vdm, v.vdm, true,
                     v.ftxt, v.dtxt1});
    }
    // After this, myhoehe - mytiefe gives the sheet height including hoeheversatz. Row 0 is
    // shifted too, since it supplies the starting level of the labels.
    for (rtiefen& z : a)
        z.mytiefe -= p.hoeheversatz;
    double maxbreite = 0, minpos = 1e300;
    for (size_t j = 1; j < a.size(); ++j) {
        maxbreite = std::max(maxbreite, a[j].mybreite);
        minpos = std::min(minpos, a[j].mypos_l);
    }
    sortiere(a);
    const size_t n = a.size() - 1;

    auto beschriftung = [&](double t) {
        // Only the depth is re-based to the backfill top; the height stays the same. With tops 100
        // and 100.5, t = 1.5 gives depth 2.0 and height 98.5.
        const double d = p.hoehenaufokverf == JA ? t + (double(p.verfuellhoehe) - p.myhoehe) : t;
        const QString dt = realzutext(5, stellentiefe, d);
        const QString ht = realzutext(1, stellentiefe, double(p.myhoehe) - t);
        switch (p.artabshoeherks) {
        case 1:
            return ht;
        case 2:
            return dt + QStringLiteral(" (") + ht + QLatin1Char(')');
        default:
            return dt;
        }
    };

    ctrmag(schriftgroessetiefen);
    const double abst = linienabstand(1.5, p.xpos, p.myhoehe);
    ctrmag(schriftgroesseverfuellung);
    const double zh = 1.2 * linienabstand(1, p.xpos, p.myhoehe);
    ctrmag(schriftgroessetiefen);
    double maxw = 0;
    for (size_t j = 1; j <= n; ++j)
        maxw = std::max(maxw, textbreite(beschriftung(a[j].mytiefe) + QLatin1Char('W')));

    double ebene = double(p.myhoehe) - a[0].mytiefe;
    double tiefste = ebene;
    for (size_t j = 1; j <= n; ++j) {
        const double yj = double(p.myhoehe) - a[j].mytiefe;
        positn(minpos, yj);
        // Label levels are kept abst apart. With abst 0.5, a label at 99 and the next boundary at
        // 98.8, the level drops to 98.5 and the leader slopes.
        if (j >= 2 && ebene > yj - abst)
            ebene -= abst;
        join(minpos - 2 * mmx, ebene);
        join(minpos - 2 * mmx - maxw, ebene);
        tiefste = std::min(tiefste, ebene);
        positn(minpos - 2 * mmx, ebene);
        if (j < n) {
            const double naechste = double(p.myhoehe) - a[j + 1].mytiefe;
            // With room to spare the level is set abst above the next boundary, and the step at
            // the top of the loop brings it down exactly onto it.
            if (std::abs(naechste - ebene) > abst)
                ebene = naechste + abst;
        }
        linefd(-0.2);
        gspaceprop(u'W', -1.0);
        tcsendhinterlegtdirekt(beschriftung(a[j].mytiefe));
        linefd(0.2);
    }

    // List B: the texts at the middles of their layers.
    std::vector<rtiefen> b;
    b.push_back({});
    for (int k = 1; k <= schct; ++k) {
        const double oben = k == 1 ? 0.0 : double(p.lage(k - 1).tiefe);
        rtiefen z{(oben + p.lage(k).tiefe) / 2, p.bohrbreite, p.xpos, 0, false, {}, {}};
        schichttexte(p.lage(k), z);
        b.push_back(z);
    }
    for (int k = 1; k <= anzv; ++k) {
        const rverfuellausbau& v = (*p.verfuell)[k];
        const double oben = k == 1 ? 0.0 : double((*p.verfuell)[k - 1].tiefe);
        b.push_back({(oben + v.tiefe) / 2 + verfversatz, double(p.bohrbreite) + v.vdm, double(p.xpos) - v.vdm,
                     v.vdm, true, v.ftxt, v.dtxt1});
    }
    for (size_t j = 1; j < b.size(); ++j)
        b[j].mytiefe -= p.hoeheversatz;
    sortiere(b);

    ctrmag(schriftgroesseverfuellung);
    const float letzte = schct >= 1 ? p.lage(schct).tiefe : 0.0f;
    // Starting half a step above the first middle puts a first text half a step below it.
    double textebene = b.size() > 1 ? double(p.myhoehe) - b[1].mytiefe + 0.5 * zh : ebene;
    const double xt = p.xpos + maxbreite + 8 * mmx;
    for (size_t j = 1; j < b.size(); ++j) {
        const rtiefen& z = b[j];
        const double yj = double(p.myhoehe) - z.mytiefe;
        positn(p.xpos + p.bohrbreite / 2, yj);
        if (z.texta.isEmpty() && z.textb.isEmpty())
            continue;
        double w = p.bohrbreite;
        // Beside the log the leader starts in the middle of the right-hand backfill, below the
        // last layer in the middle of the whole width. With bohrbreite 1 and vdm 0.3 that is 1.15
        // or 0.5 from xpos.
        if (z.verfuell)
            w = z.mytiefe <= letzte ? z.vdm : 2 * z.vdm + p.bohrbreite;
        positn(p.xpos + z.mybreite - w / 2, yj);
        join(p.xpos + maxbreite + 4 * mmx, yj);
        if (textebene - yj >= zh)
            textebene = yj;
        else
            textebene -= zh;
        join(xt, textebene);
        positn(xt, textebene);
        linefd(0.5);
        gspaceprop(u'W', 0.5);
        if (z.textb.isEmpty() || z.texta.isEmpty()) {
            typecsdirekt(z.texta.isEmpty() ? z.textb : z.texta);
        } else {
            typecsdirekt(z.texta);
            positn(xt, textebene);
            linefd(1.5);
            gspaceprop(u'W', 0.5);
            typecsdirekt(z.textb);
            double ex = 0, ey = 0;
            holeposition(ex, ey);
            // The second line used up more height, so the next text is spaced from where this one
            // ended.
            textebene = ey;
        }
        double ex = 0, ey = 0;
        holeposition(ex, ey);
        tiefste = std::min(tiefste, ey);
    }

    ctrmag(schriftgroessetiefen);
    positn(p.xpos + p.bohrbreite / 2, tiefste);
    linefd(1.5);
    const int raute = int(p.textunter.indexOf(u'#'));
    if (raute < 0) {
        tcscenhinterlegtdirekt(p.textunter);
    } else {
        // Printing moves the position, so the start is kept and both lines are centred on the same
        // x.
        double sx = 0, sy = 0;
        holeposition(sx, sy);
        tcscenhinterlegtdirekt(p.textunter.left(raute));
        positn(sx, sy);
        linefd(1.5);
        tcscenhinterlegtdirekt(p.textunter.mid(raute + 1));
    }
}
