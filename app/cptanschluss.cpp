/*
 * Connects the global CPT collection to the document file, settings, scene paint, sheet tools and
 * command 309. Most registered routines use drucksondierung without testing it, so they are valid
 * only between drucksondierungenanmelden, which makes the collection first, and
 * drucksondierungenabmelden, which frees it last. CPTs are addressed by numbers starting at 1, and
 * routines that outlast a call keep the number rather than a reference. Questions about the whole
 * collection, such as what is selected, go through the walk in jedercpt.
 */
#include "app/cptanschluss.h"

#include "app/befehl.h"
#include "app/bodenindexanschluss.h"
#include "app/dokument.h"
#include "app/dokumentquelle.h"
#include "app/einstellungen.h"
#include "app/einstellungsvorhalt.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/standarddienste.h"
#include "app/szene.h"
#include "base/fenster.h"
#include "base/klemmbrett.h"
#include "cpt/cpteditor.h"
#include "cpt/cptzeichnen.h"
#include "cpt/drucksondierung.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/statusbar.h"
#include "platform/window.h"
#include "sheet/blattobjekte.h"

// The limit shown in the maximum values dialog and the bound of the loops here come from different
// headers. Changing only one of them stops the build.
static_assert(kMaxDrucksondierungen == kMaxCpts);

namespace
{

/// Header line of a CPT in the object clipboard.
const QString kCptKlemmbrettkopf = QStringLiteral("Klemmbrett Druckso");

/// The CPTs in use with their numbers.
template <class F> void jedercpt(F f)
{
    // Calls f in rising order and skips empty slots: with a count of 3 and slot 2 empty, f gets 1
    // and 3. The count is capped so that it cannot lead past the table. f must not delete CPTs,
    // since the walk goes on with the following numbers.
    if (!drucksondierung)
        return;
    for (int n = 1; n <= std::min(drucksondierung->cptct, kMaxCpts); ++n)
        if (cpt* c = drucksondierung->slot(n))
            f(n, *c);
}

void diensteeintragen()
{
    Cptdienste& d = cptdienste();
    d.undospeichern = undoschnappschuss;
    // Clearing the flag makes profildatengesichert report unsaved work, which brings up the
    // question before another file is loaded.
    d.dokumentgeaendert = [] { datengesichert = false; };
    d.dokumentstand = [] { return dokumentbytes(); };
    d.neuzeichnen = clientneuzeichnen;
    d.statustext = [](const QString& text, int teil) {
        if (statusbar)
            statusbar->setzetext(text, teil, 1);
    };
}

void szeneeintragen()
{
    Szenenfunktionen f;
    f.zeichnen = [](const Szenenkontext&) { return drucksondierung->paint(); };
    f.pruefen = [](bool) { drucksondierung->drucksondierungtesten(); };
    szenenobjekteintragen(Szenenobjekt::Drucksondierungen, std::move(f));
}

void blattarteintragen()
{
    Blattobjektart f;
    f.klemmbrettkoepfe = {kCptKlemmbrettkopf};
    f.selektieren = [](double x, double y) { drucksondierung->selektieren(x, y); };
    // A point hits only a selected CPT, and only within the x range of its qc diagram. Vertically,
    // a point exactly on the upper or lower edge is outside.
    f.istdrin = [](double x, double y, int, int) {
        bool drin = false;
        jedercpt([&](int, const cpt& c) {
            const Cptlage l = cptlage(c);
            drin = drin || (c.selek && l[Cptdiagramm::Qc].enthaeltx(x) && l.unten < y && y < l.oben);
        });
        return drin;
    };
    f.deselektieren = [] { drucksondierung->deselektieren(); };
    f.allesmarkieren = [] { drucksondierung->allesmarkieren(); };
    f.istwasselektiert = [] {
        bool ja = false;
        jedercpt([&](int, const cpt& c) { ja = ja || c.selek; });
        return ja;
    };
    f.griffezeichnen = [](double dx, double dy) { drucksondierung->griffezeichnen(dx, dy); };
    f.adddxdy = [](double dx, double dy) { drucksondierung->adddxdy(dx, dy); };
    f.putklemmbrett = [](tklemmbrett& ck) {
        // The header is repeated before every selected CPT, so several of them stand in the
        // clipboard as separate entries. It must stay the same text as in klemmbrettkoepfe above.
        jedercpt([&](int n, const cpt& c) {
            if (!c.selek)
                return;
            ck.plusstr(kCptKlemmbrettkopf);
            drucksondierung->putklemmbrett(n, ck);
        });
    };
    // A failure with no message text is passed back silently; a box appears only when the
    // collection gives a reason.
    f.getklemmbrett = [](const QString&, tklemmbrett& ck) {
        Blockmeldung m;
        if (drucksondierung->getklemmbrett(ck, &m))
            return true;
        if (!m.text.isEmpty())
            meldungsboxmitton(m.titel, m.text, m.knoepfe, 0, 1);
        return false;
    };
    f.loeschen = [] {
        // Runs from the highest number down, so that numbers closing up after a deletion cannot
        // hide a CPT: with 2 and 3 selected, 3 goes first and 2 still means the same CPT.
        for (int n = std::min(drucksondierung->cptct, kMaxCpts); n >= 1; --n)
            if (drucksondierung->istselektiert(n))
                drucksondierung->loeschen(n);
    };
    f.findenfuerverschieben = [](double x, double y, int, int, bool shift, Verschiebefund& v) {
        int nr = 0;
        double x1 = 0, y1 = 0, dx = 0, dy = 0, dxdelta = 0, dydelta = 0;
        if (!drucksondierung->findenfuerverschieben(nr, x1, y1, dx, dy, dxdelta, dydelta, x, y, shift))
            return false;
        const cpt& c = *drucksondierung->slot(nr);
        v.x = c.xpos;
        v.y = cptlage(c).unten;
        v.breite = dx;
        v.hoehe = dy;
        // Keeps the number and reads the current position at each call, so steps add up: from x
        // 100, moves of 5 and 3 end at 108. A vertical move changes the height offset, not the
        // stored top.
        v.verschieben = [nr](double ddx, double ddy) {
            drucksondierung->xsetzen(nr, drucksondierung->getxpos(nr) + ddx);
            drucksondierung->dhoehesetzen(nr, drucksondierung->getdhoehe(nr) + ddy);
        };
        return true;
    };
    f.allexsetzen = [](double e) { drucksondierung->allexsetzen(e); };
    f.boxzeichnen = [](double dx, double dy) { drucksondierung->boxzeichnen(dx, dy); };
    f.spiegeln = [](double a, bool) { drucksondierung->spiegeln(a); };
    // Counts the CPTs whose height offset is not zero; it does not add up the offsets.
    f.hoehenversatzzahl = [] {
        int z = 0;
        jedercpt([&](int, const cpt& c) { z += c.dhoehe != 0 ? 1 : 0; });
        return z;
    };
    f.sammeln = [](std::vector<Ausrichteintrag>& e, bool) {
        // Alignment takes a CPT's stored top, without its height offset.
        jedercpt([&](int n, const cpt& c) {
            // The bottom is the top less szt: a top of 50 with szt 12 gives 38.
            const double oben = double(c.hoehe);
            e.push_back({double(c.xpos), oben, oben - double(c.szt),
                         [n](double x) { drucksondierung->xsetzen(n, x); }});
        });
    };
    ::blattarteintragen(Blattart::Drucksondierungen, std::move(f));
}

} // namespace

// The registered routines use the collection unchecked, so it must exist before a document is
// read, written or reset.
void cptblockeintragen()
{
    Blockfunktionen b;
    b.schreiben = [](Schreibkontext& s) {
        Dokumentziel z(s.datei);
        drucksondierung->cptspeichern(z, s.einprofil);
    };
    b.lesen = [](Lesekontext& l) {
        Dokumentquelle q(l);
        drucksondierung->cpteinlesen(q, l.anhaengen, l.version);
    };
    // Files from before the CPTs hold none.
    b.fehlt = [](Lesekontext& l) {
        // When a file is appended, the open document keeps its own CPTs; only opening such a file
        // empties the collection.
        if (!l.anhaengen)
            drucksondierung->nullen();
    };
    // dokumentzuruecksetzen does not run this routine. On opening, the CPTs are handled by lesen,
    // fehlt or fremdende instead, while dokumentleeren calls it directly.
    b.zuruecksetzen = [] { drucksondierung->nullen(); };
    // A data set of another program holds no CPTs.
    b.fremdende = b.zuruecksetzen;
    dokumentblockeintragen(Dokumentblock::Drucksondierungen, b);
}

void drucksondierungenanmelden()
{
    // Has to come first, because the routines attached below work on this collection.
    drucksondierunganlegen();
    // These defaults must be set before bodenindexanmelden at the end, which puts the chart's and
    // legends' own services in their place; the other way round they would overwrite them.
    bodenindexdienstestandard();
    cptlegendendienstestandard();
    diensteeintragen();
    cptblockeintragen();
    Einstellungsblockfunktionen e;
    e.schreiben = [](TextFileWriter& f) { drucksondierung->einstsave(f); };
    e.lesen = [](TextFileReader& f, int) { drucksondierung->einstload(f); };
    einstellungsblockeintragen(Einstellungsblock::Drucksondierung, e);
    // The qc and Rf legends at the block's end are stepped over until they
    // have an owner.
    cptlegendenvorhalteintragen();
    szeneeintragen();
    blattarteintragen();
    befehlersetzen(309, modalereditor([] { welchencpt(*drucksondierung, 0, false); }));
    // The chart and the legends answer for themselves once they exist.
    bodenindexanmelden();
}

void drucksondierungenabmelden()
{
    // The command, the registry rows and the services are taken away before the collection is
    // freed, so that none of them can reach a deleted object.
    befehlersetzen(309, {});
    ::blattarteintragen(Blattart::Drucksondierungen, {});
    szenenobjekteintragen(Szenenobjekt::Drucksondierungen, {});
    bodenindexabmelden();
    einstellungsblockeintragen(Einstellungsblock::Drucksondierung, {});
    dokumentblockeintragen(Dokumentblock::Drucksondierungen, {});
    cptdienste() = {};
    drucksondierungfreigeben();
}
