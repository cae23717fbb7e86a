/*
 * Fills one Blattobjektart with lambdas that pass selection, clipboard, moving, drawing and
 * alignment calls on to the handler in handletab, and enters it under Blattart::Tabellen. The
 * lambdas hold no table state of their own. A sheet tool fetches the entry by its kind and calls
 * the function it needs. Tables are numbered from 1 to anztabellen throughout.
 */
#include "sheet/tabellenart.h"

#include "base/klemmbrett.h"
#include "legends/tabelle.h"
#include "sheet/blattobjekte.h"

namespace
{

const QString kTabellenkopf = QStringLiteral("Klemmbrett Tabelle");

} // namespace

void tabellenartanmelden()
{
    Blattobjektart f;
    f.klemmbrettkoepfe = {kTabellenkopf};
    // Reads handletab anew at every call instead of capturing its value, so the entry may be made
    // before the handler exists and follows a later change of the pointer.
    auto h = [] { return handletab; };
    f.selektieren = [h](double x, double y) {
        if (h())
            h()->selektieren(x, y);
    };
    // The table under the point (body and bands) is inside when it is selected.
    f.istdrin = [h](double x, double y, int, int) {
        if (!h())
            return false;
        bool getroffen = false;
        if (!h()->findenfuerstatus(getroffen, x, y) || !getroffen)
            return false;
        return h()->istselektiert(h()->findex(x, y));
    };
    f.deselektieren = [h] {
        if (h())
            h()->deselektieren();
    };
    f.allesmarkieren = [h] {
        if (h())
            h()->allesmarkieren();
    };
    f.istwasselektiert = [h] {
        for (int n = 1; h() && n <= h()->anztabellen; ++n)
            if (h()->istselektiert(n))
                return true;
        return false;
    };
    f.griffezeichnen = [h](double dx, double dy) {
        if (h())
            h()->griffezeichnen(dx, dy);
    };
    f.adddxdy = [h](double dx, double dy) {
        if (h())
            h()->adddxdy(dx, dy);
    };
    f.putklemmbrett = [h](tklemmbrett& ck) {
        for (int n = 1; h() && n <= h()->anztabellen; ++n)
            if (h()->istselektiert(n)) {
                // Each selected table gets its own header before its data, so two selected tables
                // give header, data, header, data. The header is the same constant as in
                // klemmbrettkoepfe.
                ck.plusstr(kTabellenkopf);
                h()->putklemmbrett(n, ck);
            }
    };
    f.getklemmbrett = [h](const QString&, tklemmbrett& ck) { return h() && h()->getklemmbrett(ck); };
    f.loeschen = [h] {
        // Counts down so that the numbers still to be visited lie below the deleted one and
        // closing a gap cannot make the loop skip a table.
        for (int n = h() ? h()->anztabellen : 0; n >= 1; --n)
            if (h()->istselektiert(n))
                h()->loeschen(n);
    };
    f.findenfuerverschieben = [h](double x, double y, int, int, bool shift, Verschiebefund& v) {
        if (!h())
            return false;
        const thandletab::Verschiebetreffer t = h()->findenfuerverschieben(x, y, shift);
        if (t.itab == 0)
            return false;
        ttabelle& tab = h()->tabelle(t.itab);
        v.x = tab.xleg;
        v.y = thandletab::unterkante(tab);
        v.breite = t.dx;
        v.hoehe = t.dy;
        // Holds a reference to the table, so the find must be used before that table is removed or
        // relocated. A vertical move goes into dyleg and leaves yleg as it is.
        v.verschieben = [&tab](double dx, double dy) {
            tab.xleg += dx;
            tab.dyleg += dy;
        };
        return true;
    };
    f.allexsetzen = [h](double e) {
        if (h())
            h()->allexsetzen(e);
    };
    f.boxzeichnen = [h](double dx, double dy) {
        if (h())
            h()->boxzeichnen(dx, dy);
    };
    f.spiegeln = [h](double a, bool) {
        if (h())
            h()->spiegeln(a);
    };
    f.hoehenversatzzahl = [h] {
        int z = 0;
        for (int n = 1; h() && n <= h()->anztabellen; ++n)
            z += h()->gethoehenversatz(n) != 0 ? 1 : 0;
        return z;
    };
    f.sammeln = [h](std::vector<Ausrichteintrag>& e, bool) {
        for (int n = 1; h() && n <= h()->anztabellen; ++n) {
            ttabelle& t = h()->tabelle(n);
            // The setter also refers to the table itself; use the collected entries before tables
            // are added or deleted.
            e.push_back({t.getxpos(), t.getyleg() + t.getdyleg(), thandletab::unterkante(t), [&t](double x) { t.setxpos(x); }});
        }
    };
    blattarteintragen(Blattart::Tabellen, std::move(f));
}

// Replaces the entry with an empty one; the move tool tests each function before calling it and so
// passes over the tables.
void tabellenartabmelden() { blattarteintragen(Blattart::Tabellen, {}); }
