/*
 * Builds one Blattobjektart per object kind, fills it with lambdas and moves it into that kind's
 * row through blattarteintragen, after which the sheet tools can work without knowing the concrete
 * types. Boreholes and probings share one template, both rods one function and the diagrams
 * another template; gauges and layer polygons are written out singly. The lambdas look up the
 * global tables and pointers when they are called, so objects may be created after registration.
 * The move and alignment callbacks are different: they hold a pointer or reference to one object
 * and must not outlive it. Objects kept in numbered tables count from 1.
 */
#include "sheet/blattarten.h"

#include "base/blatt.h"
#include "base/klemmbrett.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "diagrams/penetro.h"
#include "dialogs/meldungsbox.h"
#include "graphics/hilfen.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/lrslegende.h"
#include "legends/textlegende.h"
#include "platform/encoding.h"
#include "profiles/pegel.h"
#include "sep/blockzeilen.h"
#include "sheet/schichtpolygone.h"
#include "profiles/profilklemmbrett.h"
#include "profiles/profildaten.h"

#include <algorithm>

namespace
{

// Each header text is used twice, once in klemmbrettkoepfe and once in front of each body that is
// written, so both uses have to stay on the same constant.
const QString kPegelkopf = QStringLiteral("Klemmbrett Pegel");
const QString kLattenkopf1 = QStringLiteral("Klemmbrett Latte 1");
const QString kLattenkopf2 = QStringLiteral("Klemmbrett Latte 2");
const QString kMesswertkopf = QStringLiteral("Klemmbrett Messwert");
const QString kInclinokopf = QStringLiteral("Klemmbrett Ínclinometer");

void fehler(const QString& text) { meldungsboxmitton(QStringLiteral("Fehler"), text, QStringLiteral("   OK   |"), 0, 1); }

/// The drawn box of a profile or probing: left x, top, width, depth.
struct Kasten {
    double x = 0, oben = 0, breite = 0, tiefe = 0;
    bool enthaelt(double px, double py) const
    {
        // All comparisons are strict, so a point on the edge is outside. With oben 100 and tiefe
        // 8, py has to lie between 92 and 100; with tiefe 0 no point can be inside.
        return x < px && px < x + breite && oben - tiefe < py && py < oben;
    }
};

Kasten kasten(const rks& p)
{
    // The depth of the last layer serves as the depth of the whole box. A layer count outside 1 to
    // maxschct gives depth 0 and keeps lage from being asked for an invalid layer.
    const double tiefe = p.schct >= 1 && p.schct <= p.maxschct ? p.lage(p.schct).tiefe : 0.0;
    // The top is the stored height plus the height offset. A vertical move changes just the
    // offset, so myhoehe keeps its original value.
    return {p.xpos, double(p.myhoehe) + p.hoeheversatz, p.bohrbreite, tiefe};
}
Kasten kasten(const lrs& q) { return {q.xpos, double(q.myhoehe) + q.hoeheversatz, q.szb, q.szt}; }

/// A profile without layers has no box to draw; a probing always has one.
bool hatkasten(const rks& p) { return p.schct >= 1; }
bool hatkasten(const lrs&) { return true; }

// The two overloads give both types one name, which lets the shared column template write a body
// without knowing which kind it handles.
void blockschreiben(rks& p, tklemmbrett& ck) { rksputklemmbrett(p, ck); }
void blockschreiben(lrs& q, tklemmbrett& ck) { lrsputklemmbrett(q, ck); }

/// The profiles or probings in use, as pointers (slots are allocated up to the count).
template <class T, class Tab> std::vector<T*> belegte(Tab& tabelle, int anzahl)
{
    std::vector<T*> v;
    // Slot 0 is not visited. A negative count is clamped to 0 and yields an empty list, and empty
    // slots are left out, so callers need no null test on the pointers they get.
    for (int i = 1; i <= std::clamp(anzahl, 0, int(tabelle.size())); ++i)
        if (tabelle[i])
            v.push_back(tabelle[i].get());
    return v;
}
template <class T, class Tab> std::vector<T*> alle(Tab& tabelle)
{
    // Passing the table size as the count also reaches allocated slots behind the number in use.
    return belegte<T>(tabelle, int(tabelle.size()));
}

// These are plain functions because saeulenart takes function pointers and calls them anew in each
// routine.
std::vector<rks*> profile() { return belegte<rks>(bohrprofile, anzbohrprofile); }
std::vector<lrs*> sondierungen() { return belegte<lrs>(rammsondierungen, anzrammsondierungen); }

/// The operations that profiles and probings share: both are columns with
/// a box, a selection flag, a height offset and a one-step move record.
template <class T>
void saeulenart(Blattobjektart& f, std::vector<T*> (*inuse)(), std::vector<T*> (*plaetze)(), const QString& kopf)
{
    // Sets what both column kinds have in common. Reading from the clipboard, deleting and
    // mirroring differ between them and are added by the caller before it registers the row.
    f.klemmbrettkoepfe = {kopf};
    f.griffezeichnen = [inuse](double dx, double dy) {
        for (T* o : inuse())
            if (o->selek && hatkasten(*o)) {
                const Kasten k = kasten(*o);
                // The handles take the lower left corner followed by width and height, so the base
                // level is computed as top minus depth.
                zeichnegriffe(6, 6, k.x + dx, k.oben - k.tiefe + dy, k.breite, k.tiefe);
            }
    };
    f.boxzeichnen = [inuse](double dx, double dy) {
        for (T* o : inuse())
            if (hatkasten(*o)) {
                const Kasten k = kasten(*o);
                // Unlike the handles, the rectangle takes its edges: left and right x, then base
                // and top level.
                zeichnerechteck(0, k.x + dx, k.x + k.breite + dx, k.oben - k.tiefe + dy, k.oben + dy);
            }
    };
    f.putklemmbrett = [inuse, kopf](tklemmbrett& ck) {
        for (T* o : inuse())
            if (o->selek) {
                // The header is repeated for each object, so two selected profiles give header,
                // body, header, body, and each block can be read on its own.
                ck.plusstr(kopf);
                blockschreiben(*o, ck);
            }
    };
    f.selektieren = [inuse](double x, double y) {
        // No hatkasten test is needed here: a profile without layers has depth 0, and its box
        // therefore contains no point. Where boxes overlap, all columns under the point are
        // toggled.
        for (T* o : inuse())
            if (kasten(*o).enthaelt(x, y)) {
                o->selek = !o->selek;
                // Toggling also clears the move record, so it no longer holds the distance of a
                // move made before the selection changed.
                o->undodx = o->undody = 0;
            }
    };
    f.istdrin = [inuse](double x, double y, int, int) {
        for (T* o : inuse())
            if (o->selek && kasten(*o).enthaelt(x, y))
                return true;
        return false;
    };
    // Runs over all allocated slots, not just those in use, so no flag stays set in a slot behind
    // the count that a later paste takes over.
    f.deselektieren = [plaetze] {
        for (T* o : plaetze())
            o->selek = false;
    };
    f.allesmarkieren = [plaetze] {
        for (T* o : plaetze())
            o->selek = true;
    };
    f.istwasselektiert = [inuse] {
        const std::vector<T*> v = inuse();
        return std::any_of(v.begin(), v.end(), [](T* o) { return o->selek; });
    };
    f.adddxdy = [inuse](double dx, double dy) {
        for (T* o : inuse())
            if (o->selek) {
                // The sum is formed in double and then rounded to float for storage. The vertical
                // part goes into the height offset, not into the height itself.
                o->xpos = float(o->xpos + dx);
                o->hoeheversatz = float(o->hoeheversatz + dy);
                // The record holds just the latest distance: it is overwritten, not added up.
                // Moves of 2 and then 3 leave 3 here.
                o->undodx = float(dx);
                o->undody = float(dy);
            }
    };
    f.findenfuerverschieben = [inuse](double x, double y, int, int, bool, Verschiebefund& v) {
        // Selection plays no part in this test. Where columns overlap, the one with the lowest
        // number is returned, because the loop ends at the first hit.
        for (T* o : inuse()) {
            const Kasten k = kasten(*o);
            if (!k.enthaelt(x, y))
                continue;
            v.x = k.x;
            v.y = k.oben - k.tiefe;
            v.breite = k.breite;
            v.hoehe = k.tiefe;
            // Captures the bare object pointer, so the column must still exist when the drag ends.
            // In contrast to adddxdy, this does not touch undodx and undody.
            v.verschieben = [o](double dx, double dy) {
                o->xpos = float(o->xpos + dx);
                o->hoeheversatz = float(o->hoeheversatz + dy);
            };
            return true;
        }
        return false;
    };
    f.allexsetzen = [inuse](double e) {
        for (T* o : inuse())
            o->xpos = float(o->xpos + e);
    };
    f.hoehenversatzzahl = [inuse] {
        const std::vector<T*> v = inuse();
        // Compares exactly with 0, so even a tiny rounding remainder left after moving up and back
        // down counts as an offset.
        return int(std::count_if(v.begin(), v.end(), [](T* o) { return o->hoeheversatz != 0; }));
    };
    f.sammeln = [inuse](std::vector<Ausrichteintrag>& e, bool) {
        for (T* o : inuse()) {
            const Kasten k = kasten(*o);
            // A profile without layers is entered too, with equal top and base level. The callback
            // sets an absolute x, whereas the move routines add a distance.
            e.push_back({double(o->xpos), k.oben, k.oben - k.tiefe, [o](double x) { o->xpos = float(x); }});
        }
    };
}

void bohrprofileanmelden()
{
    Blattobjektart f;
    saeulenart<rks>(f, profile, [] { return alle<rks>(bohrprofile); }, kRksKlemmbrettkopf);
    f.getklemmbrett = [](const QString&, tklemmbrett& ck) {
        // The new profile goes into the slot right behind those in use. The count is raised only
        // after the body was read completely, so a failed paste leaves the number of profiles
        // unchanged.
        const int nr = anzbohrprofile + 1;
        if (nr > kProfileMax) {
            fehler(QStringLiteral("Zu viele Bohrprofile bzw. Brunnen !!|"));
            return false;
        }
        // A slot may still be allocated from earlier use; it is then reused, and a new object is
        // created only where there is none.
        if (!bohrprofile[nr] && !erzeugerks(nr))
            return false;
        rks& p = *bohrprofile[nr];
        // Must come before reading, since a reused slot can still carry the values of its former
        // content.
        setzerksgrundwerte(p);
        if (!rksgetklemmbrett(p, ck)) {
            // The object stays allocated behind the count after a failure, so its selection flag
            // is cleared here.
            p.selek = false;
            return false;
        }
        anzbohrprofile = nr;
        return true;
    };
    f.loeschen = [] {
        // Counting down means that profiles moving up to close a gap cannot make the loop skip
        // one: the numbers below i are still to be visited and lie below the gap.
        for (int i = anzbohrprofile; i >= 1; --i)
            if (bohrprofile[i] && bohrprofile[i]->selek) {
                loescherks(i);
                // The count is read again after the deletion, and the slot now directly behind it
                // is put back to base values if it is allocated.
                if (bohrprofile[anzbohrprofile + 1])
                    setzerksgrundwerte(*bohrprofile[anzbohrprofile + 1]);
            }
    };
    f.spiegeln = [](double a, bool texte) {
        for (rks* p : profile()) {
            // The old right edge becomes the new left edge, hence the added width. With a = 50,
            // xpos = 10 and width 4, the box from 10 to 14 moves to 86 to 90.
            p->xpos = float(2 * a - (double(p->xpos) + p->bohrbreite));
            // Switches between 5 and 6; a value other than 5 becomes 5.
            if (texte)
                p->profilnachrechts = p->profilnachrechts == 5 ? 6 : 5;
        }
    };
    blattarteintragen(Blattart::Bohrprofile, std::move(f));
}

void rammsondierungenanmelden()
{
    Blattobjektart f;
    saeulenart<lrs>(f, sondierungen, [] { return alle<lrs>(rammsondierungen); }, kLrsKlemmbrettkopf);
    f.getklemmbrett = [](const QString&, tklemmbrett& ck) {
        // Follows the same order as for profiles: check the limit, obtain the slot, reset it,
        // read, and raise the count last.
        const int nr = anzrammsondierungen + 1;
        if (nr > kSondierungenMax) {
            fehler(QStringLiteral("Zu viele Rammsondierungen !!|"));
            return false;
        }
        if (!rammsondierungen[nr] && !erzeugelrs(nr))
            return false;
        lrs& q = *rammsondierungen[nr];
        setzelrsgrundwerte(q);
        if (!lrsgetklemmbrett(q, ck)) {
            q.selek = false;
            return false;
        }
        anzrammsondierungen = nr;
        return true;
    };
    f.loeschen = [] {
        // Goes from the highest number down for the same reason as with profiles, and resets the
        // slot behind the current count after each deletion.
        for (int i = anzrammsondierungen; i >= 1; --i)
            if (rammsondierungen[i] && rammsondierungen[i]->selek) {
                loeschelrs(i);
                if (rammsondierungen[anzrammsondierungen + 1])
                    setzelrsgrundwerte(*rammsondierungen[anzrammsondierungen + 1]);
            }
    };
    f.spiegeln = [](double a, bool tiefen) {
        for (lrs* q : sondierungen()) {
            q->xpos = float(2 * a - (double(q->xpos) + q->szb));
            // The flip 1 - value swaps 0 and 1. Other values are left alone, because the
            // subtraction would turn 2 into -1, for example.
            if (tiefen && (q->tiefelireoh == 0 || q->tiefelireoh == 1))
                q->tiefelireoh = 1 - q->tiefelireoh;
        }
    };
    blattarteintragen(Blattart::Rammsondierungen, std::move(f));
}

std::vector<tpegel*> pegel()
{
    std::vector<tpegel*> v;
    // Here anzpegelobjekte is the highest index that can be visited, even if the count in use
    // should be larger.
    for (int i = 1; i <= std::clamp(anzmehrfachpegel, 0, anzpegelobjekte); ++i)
        if (mehrfachpegel[size_t(i)])
            v.push_back(mehrfachpegel[size_t(i)].get());
    return v;
}

void pegelanmelden()
{
    // Gauges do their own hit testing, selecting and drawing, so most routines just pass the call
    // on. No boxzeichnen is attached, so that entry stays an empty function which must not be
    // called untested.
    Blattobjektart f;
    f.klemmbrettkoepfe = {kPegelkopf};
    f.selektieren = [](double x, double y) {
        for (tpegel* g : pegel())
            g->selektieren(x, y);
    };
    f.istdrin = [](double x, double y, int, int) {
        for (tpegel* g : pegel())
            if (g->istdrin(x, y))
                return true;
        return false;
    };
    f.deselektieren = [] {
        for (tpegel* g : pegel())
            g->deselektieren();
    };
    f.allesmarkieren = [] {
        for (tpegel* g : pegel())
            g->allesmarkieren();
    };
    f.istwasselektiert = [] {
        for (tpegel* g : pegel())
            if (g->istselektiert())
                return true;
        return false;
    };
    f.griffezeichnen = [](double dx, double dy) {
        for (tpegel* g : pegel())
            g->griffezeichnen(dx, dy);
    };
    f.adddxdy = [](double dx, double dy) {
        for (tpegel* g : pegel())
            g->adddxdy(dx, dy);
    };
    f.putklemmbrett = [](tklemmbrett& ck) {
        for (tpegel* g : pegel())
            if (g->istselektiert()) {
                ck.plusstr(kPegelkopf);
                g->putklemmbrett(ck);
            }
    };
    f.getklemmbrett = [](const QString&, tklemmbrett& ck) {
        // In contrast to profiles, no object is created here: the gauge has to exist in its slot
        // already. An empty slot is refused with the same message as a full table.
        if (anzmehrfachpegel + 1 > anzpegelobjekte || !mehrfachpegel[size_t(anzmehrfachpegel + 1)]) {
            fehler(QStringLiteral("Zu viele Mehrfachpegel!!|"));
            return false;
        }
        tpegel& g = *mehrfachpegel[size_t(anzmehrfachpegel + 1)];
        // Clears the slot before reading, so that nothing of an earlier gauge shows through; the
        // count again follows only on success.
        g.zeroalles();
        if (!g.getklemmbrett(ck)) {
            g.deselektieren();
            return false;
        }
        ++anzmehrfachpegel;
        return true;
    };
    f.loeschen = [] {
        // The upper bound keeps the index within the gauge table, and counting down keeps the
        // remaining numbers valid while gauges are deleted.
        for (int i = std::min(anzmehrfachpegel, anzpegelobjekte); i >= 1; --i)
            if (mehrfachpegel[size_t(i)] && mehrfachpegel[size_t(i)]->istselektiert())
                pegelloeschen(i);
    };
    f.findenfuerverschieben = [](double x, double y, int, int, bool shift, Verschiebefund& v) {
        for (tpegel* g : pegel()) {
            // A fresh hit record for each gauge, so a miss cannot leave values behind for the next
            // one.
            Pegeltreffer m;
            if (!g->gefunden(false, x, y, m, shift))
                continue;
            v.x = m.x1 + m.dxdelta;
            v.y = m.y1 + m.dydelta;
            v.breite = m.dx;
            v.hoehe = m.dy;
            v.verschieben = [g](double dx, double dy) {
                g->xpos = float(g->xpos + dx);
                g->hoeheversatz = float(g->hoeheversatz + dy);
            };
            return true;
        }
        return false;
    };
    f.allexsetzen = [](double e) {
        for (tpegel* g : pegel())
            g->xpos = float(g->xpos + e);
    };
    f.spiegeln = [](double a, bool) {
        // Mirrors the stored x itself without a width: with a = 50, an xpos of 10 becomes 90.
        for (tpegel* g : pegel())
            g->xpos = float(2 * a - g->xpos);
    };
    f.hoehenversatzzahl = [] {
        int n = 0;
        for (tpegel* g : pegel())
            n += g->hoeheversatz != 0 ? 1 : 0;
        return n;
    };
    f.sammeln = [](std::vector<Ausrichteintrag>& e, bool) {
        for (tpegel* g : pegel()) {
            const double oben = double(g->hoehe) + g->hoeheversatz;
            // The base level comes from entry 1 of the gauge's ausbauwerte alone, at the depth
            // stored under n(). Without layers the base equals the top.
            const rausbauwerte& t = g->ausbauwerte[1];
            const double unten = t.anzahlschichten >= 1 ? oben - t.depth[size_t(t.n())] : oben;
            e.push_back({double(g->xpos), oben, unten, [g](double x) { g->xpos = float(x); }});
        }
    };
    blattarteintragen(Blattart::Pegel, std::move(f));
}

void messlatteanmelden(Blattart art, tmesslatte* (*latte)(), const QString& kopf)
{
    // Each rod is a single object behind a pointer that may be null, so each routine fetches it
    // through latte() and does nothing, or reports false or 0, while it is missing. In darstellen,
    // 5 stands for shown and 6 for hidden.
    Blattobjektart f;
    f.klemmbrettkoepfe = {kopf};
    f.selektieren = [latte](double x, double y) {
        if (latte())
            latte()->selektieren(x, y);
    };
    f.istdrin = [latte](double x, double y, int, int) { return latte() && latte()->istdrin(x, y); };
    f.deselektieren = [latte] {
        if (latte())
            latte()->selek = false;
    };
    // Only a shown rod is selected with everything.
    f.allesmarkieren = [latte] {
        // The flag is assigned, not just set, so a hidden rod that was still selected loses its
        // selection here.
        if (latte())
            latte()->selek = latte()->darstellen == 5;
    };
    f.istwasselektiert = [latte] { return latte() && latte()->selek; };
    f.griffezeichnen = [latte](double dx, double dy) {
        if (latte())
            latte()->griffezeichnen(dx, dy);
    };
    f.adddxdy = [latte](double dx, double dy) {
        if (latte())
            latte()->adddxdy(dx, dy);
    };
    f.putklemmbrett = [latte, kopf](tklemmbrett& ck) {
        if (latte() && latte()->selek) {
            ck.plusstr(kopf);
            latte()->putklemmbrett(ck);
        }
    };
    f.getklemmbrett = [latte](const QString&, tklemmbrett& ck) {
        // There is no new slot to take and no count to raise: the body is read by the one rod that
        // exists.
        return latte() && latte()->getklemmbrett(ck);
    };
    // A rod is not removed but hidden.
    f.loeschen = [latte] {
        if (latte() && latte()->selek)
            latte()->darstellen = 6;
    };
    f.findenfuerverschieben = [latte](double x, double y, int, int, bool, Verschiebefund& v) {
        tmesslatte* l = latte();
        if (!l || l->darstellen != 5)
            return false;
        // Both ends carry the same offset, so moving the rod keeps its length: unten 90, oben 100
        // and offset 2 give 92 to 102.
        const double u = double(l->unten) + l->hoeheversatz, o = double(l->oben) + l->hoeheversatz;
        // The press area reaches half a width further left than the drag box. With x = 10 and
        // width 4 it spans 8 to 14, while the box spans 10 to 14.
        if (!(l->x - l->breite / 2 < x && x < l->x + l->breite && u < y && y < o))
            return false;
        v.x = l->x;
        v.y = u;
        v.breite = l->breite;
        v.hoehe = o - u;
        v.verschieben = [l](double dx, double dy) {
            l->x = float(l->x + dx);
            l->hoeheversatz = float(l->hoeheversatz + dy);
        };
        return true;
    };
    f.allexsetzen = [latte](double e) {
        // A hidden rod keeps its position when everything is shifted.
        if (latte() && latte()->darstellen == 5)
            latte()->x = float(latte()->x + e);
    };
    f.boxzeichnen = [latte](double dx, double dy) {
        if (latte())
            latte()->boxzeichnen(dx, dy);
    };
    f.spiegeln = [latte](double a, bool) {
        if (latte())
            latte()->x = float(2 * a - latte()->x);
    };
    f.hoehenversatzzahl = [latte] { return latte() && latte()->hoeheversatz != 0 ? 1 : 0; };
    f.sammeln = [latte](std::vector<Ausrichteintrag>& e, bool mitmesslatten) {
        tmesslatte* l = latte();
        // A rod takes part only on request, and only with its levels: x is 0 and the setter is
        // empty, so whoever aligns must test setzex before calling it.
        if (mitmesslatten && l && l->darstellen == 5)
            e.push_back({0, double(l->oben) + l->hoeheversatz, double(l->unten) + l->hoeheversatz, {}});
    };
    blattarteintragen(art, std::move(f));
}

/// The row of a diagram kind: `m` gives its object (null before start-up).
template <class T> void diagrammartanmelden(Blattart art, const QString& kopf, T* (*holen)())
{
    Blattobjektart f;
    f.klemmbrettkoepfe = {kopf};
    // Copies the function pointer, not the object pointer, so each routine asks for the current
    // object. T has to number its diagrams from 1 to anzahl().
    auto m = holen;
    f.selektieren = [m](double x, double y) {
        if (m())
            m()->selektieren(x, y);
    };
    f.istdrin = [m](double x, double y, int, int) {
        if (!m())
            return false;
        // A diagram has to be both selected and under the point; the move test further down
        // accepts unselected ones as well.
        for (int n = 1; n <= m()->anzahl(); ++n)
            if (m()->istselektiert(n) && m()->geometrie(n).enthaelt(x, y))
                return true;
        return false;
    };
    f.deselektieren = [m] {
        if (m())
            m()->deselektieren();
    };
    f.allesmarkieren = [m] {
        if (m())
            m()->allesmarkieren();
    };
    f.istwasselektiert = [m] {
        if (!m())
            return false;
        for (int n = 1; n <= m()->anzahl(); ++n)
            if (m()->istselektiert(n))
                return true;
        return false;
    };
    f.griffezeichnen = [m](double dx, double dy) {
        if (m())
            m()->griffezeichnen(dx, dy);
    };
    f.adddxdy = [m](double dx, double dy) {
        if (m())
            m()->adddxdy(dx, dy);
    };
    f.putklemmbrett = [m, kopf](tklemmbrett& ck) {
        if (!m())
            return;
        for (int n = 1; n <= m()->anzahl(); ++n)
            if (m()->istselektiert(n)) {
                ck.plusstr(kopf);
                m()->putklemmbrett(n, ck);
            }
    };
    f.getklemmbrett = [m](const QString&, tklemmbrett& ck) { return m() && m()->getklemmbrett(ck); };
    f.loeschen = [m] {
        if (!m())
            return;
        // Works from the last diagram to the first, so a deletion that renumbers the later ones
        // does not disturb those still to be checked.
        for (int n = m()->anzahl(); n >= 1; --n)
            if (m()->istselektiert(n))
                m()->loeschen(n);
    };
    f.findenfuerverschieben = [m](double x, double y, int, int, bool, Verschiebefund& v) {
        if (!m())
            return false;
        for (int n = 1; n <= m()->anzahl(); ++n) {
            // Must be a reference, because the drag callback writes through it into the diagram's
            // own geometry. Adding or deleting diagrams between the hit and the move could leave
            // it dangling.
            Diagrammgeometrie& g = m()->geometrie(n);
            if (!g.enthaelt(x, y))
                continue;
            v.x = g.links;
            v.y = g.untenkante();
            v.breite = g.breite;
            v.hoehe = g.hoehe;
            v.verschieben = [&g](double dx, double dy) {
                // The horizontal part changes the left edge directly, while the vertical part goes
                // into doben, the value that hoehenversatzzahl counts.
                g.links += dx;
                g.doben += dy;
            };
            return true;
        }
        return false;
    };
    f.allexsetzen = [m](double e) {
        if (m())
            m()->allexsetzen(e);
    };
    f.boxzeichnen = [m](double dx, double dy) {
        if (m())
            m()->boxzeichnen(dx, dy);
    };
    f.spiegeln = [m](double a, bool) {
        if (m())
            m()->spiegeln(a);
    };
    f.hoehenversatzzahl = [m] {
        int z = 0;
        // The null test sits in the loop condition, so a missing object simply gives 0.
        for (int n = 1; m() && n <= m()->anzahl(); ++n)
            z += m()->getdoben(n) != 0 ? 1 : 0;
        return z;
    };
    f.sammeln = [m](std::vector<Ausrichteintrag>& e, bool) {
        for (int n = 1; m() && n <= m()->anzahl(); ++n) {
            Diagrammgeometrie& g = m()->geometrie(n);
            e.push_back({g.links, g.oben, g.oben - g.hoehe, [&g](double x) { g.links = x; }});
        }
    };
    blattarteintragen(art, std::move(f));
}

void messwerteanmelden()
{
    // The type is named explicitly because it cannot be deduced from a lambda; with T fixed, the
    // captureless lambda converts to the function pointer that is expected.
    diagrammartanmelden<tmesswert>(Blattart::Messwerte, kMesswertkopf, [] { return messwert; });
    diagrammartanmelden<tinclino>(Blattart::Inclino, kInclinokopf, [] { return inclino; });
}

void penetroanmelden()
{
    diagrammartanmelden<tpenetro>(Blattart::Penetro, QString::fromUtf8(kPenetrokopf), [] { return penetro; });
}

/// The legends that exist, with the names the move tool shows for them.
void legendenanmelden()
{
    // Legends attach nothing but the move tool's hit test; their other routines stay empty. The
    // address of the global pointer is passed, so a legend created or replaced later is still
    // found.
    legendeanmelden(Blattart::Bodkonlegende, &bodkonlegende, QStringLiteral("Bodenarten und Konsistenzen"));
    legendeanmelden(Blattart::Lrslegende, &lrslegende, QStringLiteral("Legende Rammsondierungen"));
    legendeanmelden(Blattart::Allgemeinlegende, &allgemeinlegende, QStringLiteral("Legende Allgemein"));
    legendeanmelden(Blattart::Textlegende, &textlegende, QStringLiteral("Legende Freie Texte"));
}

/// The clipboard buffer as a line stream for kinds whose bodies are written
/// like their document blocks.
class Klemmbrettziel : public Zeilenziel
{
  public:
    explicit Klemmbrettziel(tklemmbrett& ck) : ck_(ck) {}
    // The block writer delivers Windows-1252 bytes while the buffer takes QString, so each line is
    // decoded here. Klemmbrettquelle converts back in the opposite direction.
    void bytezeile(const QByteArray& bytes) override { ck_.plusstr(platform::fromCp1252(einezeile(bytes))); }

  private:
    tklemmbrett& ck_;
};

/// Reads the clipboard buffer's lines from its cursor on; a read past the
/// last line is an error. Messages are shown at once.
class Klemmbrettquelle : public Zeilenquelle
{
  public:
    explicit Klemmbrettquelle(tklemmbrett& ck) : ck_(ck) {}
    bool ok() const override { return ok_; }
    QByteArray bytezeile() override
    {
        QString z;
        // The state is tested first, so after one failure the cursor no longer moves and each
        // further read returns an empty line. An empty line alone is therefore no sign of an
        // error; ok() is.
        if (!ok_ || !ck_.getstr(z)) {
            ok_ = false;
            return {};
        }
        return platform::toCp1252(z);
    }
    // The text is dropped, but the error makes the whole read fail, even when all lines were
    // there.
    void fehlermelden(const QString&) override { ok_ = false; }
    // Showing a message leaves ok_ untouched, so reading can go on afterwards.
    void melden(const Blockmeldung& m, bool) override { meldungsboxmitton(m.titel, m.text, m.knoepfe, 0, 1); }

  private:
    tklemmbrett& ck_;
    bool ok_ = true;
};

const QString kPolygonkopf = QStringLiteral("Klemmbrett Polygon");

void schichtpolygoneanmelden()
{
    Blattobjektart f;
    f.klemmbrettkoepfe = {kPolygonkopf};
    auto p = [] { return schichtpolygone; };
    f.selektieren = [p](double x, double y) {
        if (p())
            p()->selektieren(x, y);
    };
    f.istdrin = [p](double x, double y, int, int) { return p() && p()->istdrin(x, y); };
    f.deselektieren = [p] {
        if (p())
            p()->deselektieren();
    };
    f.allesmarkieren = [p] {
        if (p())
            p()->allesmarkieren();
    };
    f.istwasselektiert = [p] {
        for (int n = 1; p() && n <= p()->getanzschichtpolygone(); ++n)
            if (p()->istselektiert(n))
                return true;
        return false;
    };
    f.griffezeichnen = [p](double dx, double dy) {
        if (p())
            p()->griffezeichnen(dx, dy);
    };
    f.adddxdy = [p](double dx, double dy) {
        if (p())
            p()->adddxdy(dx, dy);
    };
    f.putklemmbrett = [p](tklemmbrett& ck) {
        for (int n = 1; p() && n <= p()->getanzschichtpolygone(); ++n)
            if (p()->istselektiert(n)) {
                ck.plusstr(kPolygonkopf);
                // The header goes directly into the buffer and the body through this adapter into
                // the same buffer, so the header has to be written first.
                Klemmbrettziel z(ck);
                p()->putklemmbrett(n, z);
            }
    };
    f.getklemmbrett = [p](const QString&, tklemmbrett& ck) {
        Klemmbrettquelle q(ck);
        // Both results count: the polygon reader may finish although a line was missing, and
        // q.ok() then still turns the paste into a failure.
        return p() && p()->getklemmbrett(q) && q.ok();
    };
    f.loeschen = [p] {
        // Starting at 0 when there is no polygon object skips the loop, so the body needs no null
        // test.
        for (int n = p() ? p()->getanzschichtpolygone() : 0; n >= 1; --n)
            if (p()->istselektiert(n))
                p()->loeschen(n);
    };
    f.allexsetzen = [p](double e) {
        if (p())
            p()->allexsetzen(e);
    };
    f.boxzeichnen = [p](double dx, double dy) {
        if (p())
            p()->umrisszeichnen(dx, dy);
    };
    f.spiegeln = [p](double a, bool) {
        if (p())
            p()->spiegeln(a);
    };
    // Polygons attach no move-tool hit test, no offset count and no alignment entries, so those
    // three functions stay empty in their row.
    blattarteintragen(Blattart::Schichtpolygone, std::move(f));
}

} // namespace

// Each call fills rows of its own, so their order does not matter, and a second run just replaces
// the rows.
void blattartenanmelden()
{
    bohrprofileanmelden();
    rammsondierungenanmelden();
    pegelanmelden();
    messlatteanmelden(Blattart::Messlatte1, [] { return messlatte1; }, kLattenkopf1);
    messlatteanmelden(Blattart::Messlatte2, [] { return messlatte2; }, kLattenkopf2);
    messwerteanmelden();
    penetroanmelden();
    legendenanmelden();
    schichtpolygoneanmelden();
}
