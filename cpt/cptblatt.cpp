// The CPTs on the sheet: hit test of the move tool, position getters and
// setters, shifting, mirroring, moving with one step of undo, selection and
// its handles, the outline boxes while moving, the repair of settings that
// would make an axis empty, and duplication.
#include "cpt/cptzeichnen.h"

#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"

#include <algorithm>

namespace
{

/// True when the point lies strictly inside c's qc box.
bool inqcbox(const cpt& c, double x, double y)
{
    // Points on the border do not count as hits. `xpos` is widened to double before the sum, so
    // the right edge is not rounded to float.
    const Cptlage l = cptlage(c);
    return c.xpos < x && x < double(c.xpos) + c.szb && l.unten < y && y < l.oben;
}

} // namespace

// Finds the first CPT, by number, whose qc box holds the point, and returns what a move needs.
// `dxdelta` is the way from the mouse to the left edge: with xpos 40 and the mouse at 43 it is -3,
// so a mouse at 50 means a new xpos of 47. Without a hit only `icpt` is written.
bool tdrucksondierung::findenfuerverschieben(int& icpt, double& x1, double& y1, double& dx, double& dy,
                                             double& dxdelta, double& dydelta, double xmm1, double ymm1,
                                             bool shifttastegedrueckt) const
{
    icpt = 0;
    // The count is capped at the table size, and slots within it may be empty, so each one is
    // tested before use.
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n) {
        const cpt* c = slot(n);
        if (!c || !inqcbox(*c, xmm1, ymm1))
            continue;
        icpt = n;
        x1 = xmm1;
        dxdelta = double(c->xpos) - xmm1;
        // With Shift the CPT moves vertically too, so the distance to the lower edge is returned;
        // otherwise `dydelta` keeps the caller's value.
        if (shifttastegedrueckt) {
            dydelta = cptlage(*c).unten - ymm1;
            y1 = ymm1;
        } else {
            y1 = double(c->hoehe) - c->szt;
        }
        dx = c->szb;
        dy = c->szt;
        return true;
    }
    return false;
}

// The three setters do nothing when the slot is empty.
void tdrucksondierung::xsetzen(int icpt, double xnew)
{
    if (cpt* c = slot(icpt))
        c->xpos = float(xnew);
}

void tdrucksondierung::hoehesetzen(int icpt, double nhoehe)
{
    if (cpt* c = slot(icpt))
        c->hoehe = float(nhoehe);
}

void tdrucksondierung::dhoehesetzen(int icpt, double ndhoehe)
{
    if (cpt* c = slot(icpt))
        c->dhoehe = float(ndhoehe);
}

// The getters return 0 for an empty slot, which cannot be told from a real value of 0.
double tdrucksondierung::getxpos(int icpt) const { return slot(icpt) ? slot(icpt)->xpos : 0.0; }
double tdrucksondierung::gethoehe(int icpt) const { return slot(icpt) ? slot(icpt)->hoehe : 0.0; }
double tdrucksondierung::gettiefe(int icpt) const { return slot(icpt) ? slot(icpt)->szt : 0.0; }
double tdrucksondierung::getdhoehe(int icpt) const { return slot(icpt) ? slot(icpt)->dhoehe : 0.0; }

// Shifts the CPTs whether selected or not, and notes nothing for `doundo`.
void tdrucksondierung::allexsetzen(double rx)
{
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n)
        if (cpt* c = slot(n))
            c->xpos = float(c->xpos + rx);
}

void tdrucksondierung::spiegeln(double xm)
{
    // Mirrors the box at x = xm, while `xpos` stays its left edge, so the old right edge becomes
    // the new left one. With xm 100, a box from 20 to 50 gets 200 - 50 = 150 and reaches to 180.
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n)
        if (cpt* c = slot(n))
            c->xpos = float(2 * xm - (double(c->xpos) + c->szb));
}

void tdrucksondierung::boxzeichnen(double rx, double ry) const
{
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n) {
        const cpt* c = slot(n);
        if (!c)
            continue;
        const Cptlage l = cptlage(*c);
        for (size_t k = 0; k < l.d.size(); ++k) {
            const Cptdiagrammlage& g = l.d[k];
            // The qc box is drawn even when not marked as shown, since it is the one the hit test
            // uses.
            if (k == size_t(Cptdiagramm::Qc) || g.gezeigt)
                zeichnerechteck(0, g.links + rx, g.links + g.breite + rx, l.oben + ry, l.unten + ry);
        }
    }
}

void tdrucksondierung::griffezeichnen(double dx, double dy) const
{
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n) {
        const cpt* c = slot(n);
        if (c && c->selek)
            zeichnegriffe(6, 6, double(c->xpos) + dx, cptlage(*c).unten + dy, c->szb, c->szt);
    }
}

// Moves the selected CPTs, vertically through `dhoehe` and not through `hoehe`, and notes the
// shift for `doundo`. A second move replaces the noted one. CPTs not selected keep their older
// note, so `nullundo` has to come first if undo is to cover this move alone.
void tdrucksondierung::adddxdy(double dx, double dy)
{
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n) {
        cpt* c = slot(n);
        if (!c || !c->selek)
            continue;
        c->xpos = float(c->xpos + dx);
        c->dhoehe = float(c->dhoehe + dy);
        c->undodx = float(dx);
        c->undody = float(dy);
    }
}

// Goes by the noted shifts and not by the selection, which may have changed since the move.
// Clearing them makes a second call without effect.
void tdrucksondierung::doundo()
{
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n)
        if (cpt* c = slot(n)) {
            c->xpos -= c->undodx;
            c->dhoehe -= c->undody;
            c->undodx = c->undody = 0;
        }
}

void tdrucksondierung::nullundo()
{
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n)
        if (cpt* c = slot(n))
            c->undodx = c->undody = 0;
}

// A move by (0, 0) leaves nothing to take back and counts as none.
bool tdrucksondierung::undogeht() const
{
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n)
        if (const cpt* c = slot(n); c && (c->undodx != 0 || c->undody != 0))
            return true;
    return false;
}

bool tdrucksondierung::selektieren(double xm, double ym)
{
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n)
        if (cpt* c = slot(n); c && inqcbox(*c, xm, ym)) {
            // A hit toggles the mark, so true means that a CPT was hit, not that it is now
            // selected.
            c->selek = !c->selek;
            return true;
        }
    return false;
}

void tdrucksondierung::deselektieren()
{
    // This covers the whole table, not just the first `cptct` slots.
    for (auto& c : cpttab)
        if (c)
            c->selek = false;
}

void tdrucksondierung::allesmarkieren()
{
    for (auto& c : cpttab)
        if (c)
            c->selek = true;
}

bool tdrucksondierung::istselektiert(int nr) const { return slot(nr) && slot(nr)->selek; }

bool tdrucksondierung::drucksondierungtesten()
{
    constexpr float kKlein = 0.01f;
    auto positiv = [](float& v) {
        // Written as a negation so that NaN, which fails each comparison, is replaced too.
        if (!(v > 0))
            v = kKlein;
    };
    // Maximum not above 0 becomes 0.01, then the division is cut to it.
    auto paar = [&](float& mx, float& d) {
        // The order matters: the division is compared with the repaired maximum. A maximum of 0
        // with a division of 5 ends as 0.01 and 0.01.
        positiv(mx);
        if (d > mx)
            d = mx;
    };
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n) {
        cpt* c = slot(n);
        if (!c)
            continue;
        positiv(c->szt);
        positiv(c->szb);
        positiv(c->dszb);
        if (c->dszt < 1)
            c->dszt = 1;
        for (float* v : {&c->szbreib, &c->dszbreib, &c->szbverh, &c->dszbverh, &c->sz_breite_es, &c->sz_breite_phi,
                         &c->sz_breite_cu, &c->dszbes, &c->szmax})
            positiv(*v);
        // `szmax` is above 0 by now, so a start of 0 gives an axis of positive length: a start of
        // 12 with a maximum of 10 becomes 0 to 10.
        if (!(c->szmax > c->sznull))
            c->sznull = 0;
        if (c->dszb > c->szmax)
            c->dszb = c->szmax;
        paar(c->szmaxreib, c->dszbreib);
        paar(c->szmaxverh, c->dszbverh);
        paar(c->szmaxpwdr, c->dszbpwdr);
        paar(c->szmaxes, c->dszbes);
    }
    return true;
}

// Copies CPT `quelle` into the slot after the first `anzahl`, so with 4 CPTs the copy becomes
// number 5. The target is created only if its slot is empty, and an existing one is overwritten.
bool tdrucksondierung::cptduplizieren(int quelle, int anzahl)
{
    const int ziel = anzahl + 1;
    if (ziel > kMaxCpts || ziel < 1) {
        meldungsbox(QStringLiteral("Fehler"), kZuVieleCpts, QStringLiteral("   OK   |"), 0, 1);
        return false;
    }
    const cpt* q = slot(quelle);
    if (!q || (!slot(ziel) && !cptanlegen(ziel)))
        return false;
    cptkopieren(ziel, quelle);
    cpt& neu = *slot(ziel);
    neu.anzrfes = q->anzrfes;
    // Entries count from 1. The clamp keeps the loop within the array, whatever number of lines
    // the source states.
    for (int j = 1; j <= std::clamp(q->anzrfes, 0, kMaxRfesZeilen); ++j)
        neu.bisfaktabrfes[size_t(j)] = q->bisfaktabrfes[size_t(j)];
    return true;
}
