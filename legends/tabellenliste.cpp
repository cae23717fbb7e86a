// The list of up to 20 tables: drawing order, moving and mirroring, the
// hit tests of the sheet tools, the clipboard bodies and the table editor.
#include "legends/tabelle.h"

#include "base/klemmbrett.h"
#include "base/translate.h"
#include "dialogs/dialogp.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/hilfen.h"
#include "profiles/profildaten.h"

#include <algorithm>

// Starts null. zeigen() in the values form returns false while it is unset, and its tab() follows
// the pointer without a test of its own.
thandletab* handletab = nullptr;

namespace
{

// Shared refusal for all three ways the list can grow: a pasted, a new and a duplicated table.
void zuviele()
{
    meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Zu viele Tabellen !!|"), QStringLiteral("   OK   |"),
                      0, 1);
}

// The hooks in tabellendienste() are optional, so this helper and the two below test a hook before
// calling it and do nothing when it is unset.
void status(const QString& text, int teil)
{
    if (tabellendienste().status)
        tabellendienste().status(text, teil);
}

void geaendert()
{
    if (tabellendienste().geaendert)
        tabellendienste().geaendert();
}

void neuzeichnen()
{
    if (tabellendienste().neuzeichnen)
        tabellendienste().neuzeichnen();
}

} // namespace

thandletab::thandletab() = default;

// Slots are numbered from 1 and filled on first use, so slot 0 stays empty. A number outside the
// range ends the program. A number above anztabellen is allowed: paste, new and duplicate work in
// such a slot before the list counts it.
ttabelle& thandletab::tabelle(int nr)
{
    if (nr < 1 || nr > kTabellenMax)
        qFatal("table slot %d outside 1..%d", nr, kTabellenMax);
    std::unique_ptr<ttabelle>& t = tabellen[size_t(nr)];
    if (!t)
        t = std::make_unique<ttabelle>(nr);
    return *t;
}

// Unlike tabelle() this creates nothing, which lets the const methods use it. Callers have to test
// for nullptr, as a slot may never have been filled.
ttabelle* thandletab::vorhanden(int nr) const
{
    return nr >= 1 && nr <= kTabellenMax ? tabellen[size_t(nr)].get() : nullptr;
}

// The table objects are cleared but stay allocated, so the slots are used again later. The count
// has to be reset after the loop, which depends on it.
void thandletab::null()
{
    for (int i = 1; i <= anztabellen; ++i)
        tabelle(i).null();
    anztabellen = 0;
}

// Later tables are painted over earlier ones. The hit tests therefore run from the highest number
// down, so that the table on top is found first.
void thandletab::paint()
{
    for (int i = 1; i <= anztabellen; ++i)
        tabelle(i).paint();
}

// The y axis points upwards and yleg + dyleg is the line between heading and body. With yleg 100,
// dyleg 0, a depth of 30 and a mysumhoehe of 10, the table reaches from 70 to 110.
double thandletab::unterkante(const ttabelle& t) { return t.yleg + t.dyleg - t.getmaxtiefe(); }
double thandletab::oberkante(const ttabelle& t) { return t.yleg + t.dyleg + t.mysumhoehe; }

void thandletab::allexsetzen(double rx)
{
    for (int i = 1; i <= anztabellen; ++i)
        tabelle(i).xleg += rx;
}

// The mirrored right edge becomes the new left edge, so the width has to go in before mirroring.
// With xm 100, a table from 20 to 50 gets xleg 200 - 50 = 150 and then reaches from 150 to 180.
void thandletab::spiegeln(double xm)
{
    for (int i = 1; i <= anztabellen; ++i) {
        ttabelle& t = tabelle(i);
        t.xleg = 2 * xm - (t.xleg + t.mybreite);
    }
}

double thandletab::gethoehenversatz(int nr) const
{
    return nr >= 1 && nr <= anztabellen && vorhanden(nr) ? vorhanden(nr)->getdyleg() : 0;
}

// dx and dy only shift the drawn handles; the table itself is not moved.
void thandletab::griffezeichnen(double dx, double dy)
{
    for (int i = 1; i <= anztabellen; ++i) {
        const ttabelle& t = tabelle(i);
        if (t.selek)
            zeichnegriffe(6, 6, t.xleg + dx, unterkante(t) + dy, t.mybreite, t.getmaxtiefe() + t.mysumhoehe);
    }
}

void thandletab::boxzeichnen(double rx, double ry)
{
    for (int i = 1; i <= anztabellen; ++i) {
        const ttabelle& t = tabelle(i);
        zeichnerechteck(0, t.xleg + rx, t.xleg + t.mybreite + rx, unterkante(t) + ry, oberkante(t) + ry);
    }
}

// Moves the selected tables: sideways through xleg, but up and down through dyleg, so yleg keeps
// its value. The undo figures are overwritten, not added up, so only a table's latest move can be
// taken back.
void thandletab::adddxdy(double dx, double dy)
{
    for (int i = 1; i <= anztabellen; ++i) {
        ttabelle& t = tabelle(i);
        if (!t.selek)
            continue;
        t.xleg += dx;
        t.dyleg += dy;
        t.undodx = dx;
        t.undody = dy;
    }
}

// Goes through all listed tables, selected or not, because the selection may have changed since
// the move. Clearing the figures makes a second call do nothing.
void thandletab::doundo()
{
    for (int i = 1; i <= anztabellen; ++i) {
        ttabelle& t = tabelle(i);
        t.xleg -= t.undodx;
        t.dyleg -= t.undody;
        t.undodx = t.undody = 0;
    }
}

// Makes the present positions final: afterwards undogeht() is false and doundo() moves nothing.
void thandletab::nullundo()
{
    for (int i = 1; i <= anztabellen; ++i)
        tabelle(i).undodx = tabelle(i).undody = 0;
}

bool thandletab::undogeht() const
{
    for (int i = 1; i <= anztabellen; ++i)
        if (const ttabelle* t = vorhanden(i); t && (t->undodx != 0 || t->undody != 0))
            return true;
    return false;
}

// Toggles at most one table, the topmost one under the point. The hit area ends at yleg + dyleg,
// so a click in the heading above that line selects nothing, while findenfuerverschieben() accepts
// it. Points exactly on an edge do not count.
bool thandletab::selektieren(double xm, double ym)
{
    for (int i = anztabellen; i >= 1; --i) {
        ttabelle& t = tabelle(i);
        const double oben = t.yleg + t.dyleg;
        if (t.xleg < xm && xm < t.xleg + t.mybreite && unterkante(t) < ym && ym < oben) {
            t.selek = !t.selek;
            return true;
        }
    }
    return false;
}

// Runs over every filled slot, including those above anztabellen, so a slot that is used again
// later does not bring back an old selection.
void thandletab::deselektieren()
{
    for (auto& t : tabellen)
        if (t)
            t->selek = false;
}

void thandletab::allesmarkieren()
{
    for (auto& t : tabellen)
        if (t)
            t->selek = true;
}

bool thandletab::istselektiert(int nr) const
{
    const ttabelle* t = vorhanden(nr);
    return t && t->selek;
}

// Decides by the horizontal span, so a point above or below a table finds it too; only a point
// exactly level with the top edge is passed over. Returns 0 for no table, which is free because
// numbering starts at 1.
int thandletab::findex(double xmm1, double ymm1) const
{
    for (int i = anztabellen; i >= 1; --i) {
        const ttabelle* t = vorhanden(i);
        if (t && t->xleg < xmm1 && xmm1 < t->xleg + t->mybreite && oberkante(*t) != ymm1)
            return i;
    }
    return 0;
}

// The return value says that a table shares the point's column, while getroffen says that the
// point lies inside its box. Above the table the result is true with getroffen false, and the
// status names the base data instead of the table.
bool thandletab::findenfuerstatus(bool& getroffen, double xmm1, double ymm1)
{
    getroffen = false;
    const int i = findex(xmm1, ymm1);
    if (i == 0)
        return false;
    const ttabelle& t = *vorhanden(i);
    const double h = oberkante(t);
    getroffen = unterkante(t) < ymm1 && ymm1 < h;
    if (ymm1 > h)
        status(uebersetzedialogtext(QStringLiteral("Grunddaten von Tabelle:")) + t.myname, 3);
    else
        status(uebersetzedialogtext(QStringLiteral("Tabelle: ")) + t.myname, 3);
    return true;
}

thandletab::Verschiebetreffer thandletab::findenfuerverschieben(double xmm1, double ymm1, bool shifttastegedrueckt)
{
    // When no table is hit, this goes back as constructed, with itab not set here.
    Verschiebetreffer v;
    for (int i = anztabellen; i >= 1; --i) {
        const ttabelle& t = tabelle(i);
        const double b = unterkante(t);
        if (!(t.xleg < xmm1 && xmm1 < t.xleg + t.mybreite && b < ymm1 && ymm1 < oberkante(t)))
            continue;
        v.x1 = xmm1;
        // Offset from the grip point to the left edge: for a table at 20 gripped at 35 it is -15,
        // so adding it to the pointer position gives the new left edge.
        v.dxdelta = t.xleg - xmm1;
        // With shift the grip is the pointer itself and dydelta leads to the lower edge. Without
        // it y1 is the lower edge already and dydelta keeps its initial value.
        if (shifttastegedrueckt) {
            v.y1 = ymm1;
            v.dydelta = b - ymm1;
        } else {
            v.y1 = b;
        }
        v.dx = t.mybreite;
        v.dy = t.getmaxtiefe() + t.mysumhoehe;
        v.itab = i;
        break;
    }
    return v;
}

// --- Clipboard bodies ---------------------------------------------------------------

void thandletab::putklemmbrett(int nr, tklemmbrett& ck)
{
    // The body carries no field names, so getklemmbrett() must read the same fields with the same
    // types in the same order. The column and row counts come before the texts because the reader
    // needs them to know how many follow.
    const ttabelle& t = tabelle(nr);
    ck.plusint(anztabellen);
    ck.plusdoub(t.xleg);
    ck.plusdoub(t.yleg);
    ck.plusdoub(t.dyleg);
    ck.plusint(t.abshoehe);
    ck.plusint(t.anzspalten);
    ck.plusint(t.anzzeilen);
    ck.plusstr(t.myname);
    for (int s : {t.stellen, t.mittiefen, t.vertikalzentrieren, t.binerdwaerme, t.mitmaechtigkeit})
        ck.plusint(s);
    ck.plusdoub(t.rmagueb);
    ck.plusdoub(t.rmagtab);
    for (const rcolor_ext& c : {t.rcueb, t.rctab, t.rctie, t.rcbez}) {
        ck.plusbyte(c.r);
        ck.plusbyte(c.g);
        ck.plusbyte(c.b);
    }
    for (int c = 1; c <= t.anzspalten; ++c) {
        ck.plusstr(t.tabuberschrift1[size_t(c - 1)]);
        ck.plusstr(t.tabuberschrift2[size_t(c - 1)]);
    }
    for (int r = 1; r <= t.anzzeilen; ++r) {
        ck.plusdoub(t.tabzeile[size_t(r)].tiefe);
        // The depth counts as a column but is stored apart, so a table of 4 columns writes 4
        // heading pairs and, for each row, the depth and 3 values.
        for (int c = 0; c <= t.anzspalten - 2; ++c)
            ck.plusstr(t.tabzeile[size_t(r)].wert[size_t(c)]);
    }
}

// Fills the slot just behind the list and raises anztabellen last, so the list does not draw or
// hit the table while it is being read.
bool thandletab::getklemmbrett(tklemmbrett& ck)
{
    if (anztabellen + 1 > kTabellenMax) {
        zuviele();
        return false;
    }
    const int n = anztabellen + 1;
    ttabelle& t = tabelle(n);
    // The head is read aside first: counts the table cannot hold refuse the
    // paste and leave the slot as it was. Nothing after them refuses it.
    qint32 quellanzahl = 0, spalten = 0, zeilen = 0, abshoehe = t.abshoehe;
    double xleg = t.xleg, yleg = t.yleg, dyleg = t.dyleg;
    // The number of tables in the source list is not used; it is read only to get to the fields
    // behind it.
    ck.getint(quellanzahl);
    ck.getdoub(xleg);
    ck.getdoub(yleg);
    ck.getdoub(dyleg);
    ck.getint(abshoehe);
    ck.getint(spalten);
    ck.getint(zeilen);
    // These counts drive the loops below, so they are checked before they reach the table. One
    // column more than kTabellenwertspalten is allowed, because the depth column has no place in
    // wert.
    if (spalten < 1 || spalten > kTabellenwertspalten + 1 || zeilen < 0 || zeilen > kTabellenzeilenMax)
        return false;
    t.xleg = xleg;
    t.yleg = yleg;
    t.dyleg = dyleg;
    t.abshoehe = abshoehe;
    t.anzspalten = spalten;
    t.anzzeilen = zeilen;
    ck.getstr(t.myname);
    for (int* s : {&t.stellen, &t.mittiefen, &t.vertikalzentrieren, &t.binerdwaerme, &t.mitmaechtigkeit})
        ck.getint(*s);
    t.bereichepruefen();
    ck.getdoub(t.rmagueb);
    ck.getdoub(t.rmagtab);
    for (rcolor_ext* c : {&t.rcueb, &t.rctab, &t.rctie, &t.rcbez}) {
        ck.getbyte(c->r);
        ck.getbyte(c->g);
        ck.getbyte(c->b);
    }
    for (int c = 1; c <= t.anzspalten; ++c) {
        ck.getstr(t.tabuberschrift1[size_t(c - 1)]);
        ck.getstr(t.tabuberschrift2[size_t(c - 1)]);
    }
    for (int r = 1; r <= t.anzzeilen; ++r) {
        ck.getdoub(t.tabzeile[size_t(r)].tiefe);
        for (int c = 0; c <= t.anzspalten - 2; ++c)
            ck.getstr(t.tabzeile[size_t(r)].wert[size_t(c)]);
    }
    // The pasted table arrives selected, so the next adddxdy() moves it along with whatever else
    // is selected.
    t.selek = true;
    anztabellen = n;
    return true;
}

void thandletab::loeschen(int nr)
{
    if (nr < 1 || nr > anztabellen)
        return;
    // Closes the gap by copying downwards, and the ascending order matters, as each slot must be
    // read before it is overwritten. Deleting 2 of 4 copies 3 to 2 and 4 to 3, then clears slot 4.
    // Later tables thus change their numbers.
    for (int i = nr + 1; i <= anztabellen; ++i)
        tabelle(i - 1).kopierevon(tabelle(i));
    tabelle(anztabellen).null();
    --anztabellen;
}

// --- The table editor ------------------------------------------------------------------

void thandletab::welche(int nitab)
{
    // Working count of the editor. It runs ahead of anztabellen when a table is added, and every
    // exit after a change has to go through ende(), which writes it back.
    int anz = anztabellen;
    bool gewaehlt = false;
    auto ende = [&] {
        status(QString(), 1);
        anztabellen = anz;
        if (gewaehlt)
            neuzeichnen();
    };
    for (;;) {
        int t = nitab;
        if (nitab == 0) {
            tdialog& d = *dialog;
            tdialoginit(d);
            tdialogtitel(d, QStringLiteral("Tabellen"));
            tdialogadd(d, 0, 0, QStringLiteral("Editor Tabellen "), 1);
            const int menue = tdialogadd(d, 220, 0, QStringLiteral("zur &Menüleiste "), 8);
            const int neu = tdialogadd(d, 400, 0, QStringLiteral("&neue     "), 9);
            // Table buttons are added last and in list order, so a button number converts to a
            // table number by its distance from here: with erster 4, button 6 is table 3.
            const int erster = d.anz + 1;
            // Three buttons to a row: table 5 lands at x 170, y 63. Names are cut or padded to 15
            // characters so that the columns line up.
            for (int i = 1; i <= anz; ++i)
                tdialogadd(d, ((i - 1) % 3) * 150 + 20, ((i - 1) / 3) * 28 + 35,
                           tabelle(i).myname.trimmed().leftJustified(15, QLatin1Char(' '), true), 9, 1);
            tdialoganordnen(d);
            int knopf = 0;
            tdialogdoit(d, knopf);
            if (d.keincancelbutton)
                return ende();
            if (knopf == menue) {
                // No table has been opened yet, so there is no count to write back and nothing to
                // redraw.
                if (!gewaehlt)
                    return;
                return ende();
            }
            if (knopf == neu) {
                if (anz + 1 > kTabellenMax) {
                    zuviele();
                    anz = kTabellenMax;
                    return ende();
                }
                t = ++anz;
                // A new table is a change the exit question must know of.
                geaendert();
            } else if (knopf >= erster && knopf < erster + anz) {
                t = knopf - erster + 1;
            } else {
                return ende();
            }
        }
        // Set before any action, so that every later exit redraws the sheet, even one without an
        // edit. The undo state is saved once for each table opened, not for each action.
        gewaehlt = true;
        if (tabellendienste().undospeichern)
            tabellendienste().undospeichern();
        // An editor opened on a table number beyond the list works on the list's end.
        if (t < 1 || t > std::max(anz, 1))
            return ende();
        // The actions on table t, until "fertig" or the close box.
        bool zurliste = false;
        while (!zurliste) {
            ttabelle& tab = tabelle(t);
            const QString titel = uebersetzedialogtext(QStringLiteral("Tabelle: ")) + tab.myname;
            status(titel, 1);
            tdiajobu& d = *mydiajobu;
            d.init(nullptr, titel, 1);
            d.add(0, 0, QStringLiteral("Welche Aktion ?"), 1);
            int y = 28;
            auto knopf = [&](const char* text, int art) {
                const int k = d.add(0, y, QString::fromUtf8(text), art);
                y += 28;
                return k;
            };
            const int grund = knopf("&Grunddaten             ", 9);
            const int koepfe = knopf("&Spaltenüberschriften   ", 9);
            const int werte = knopf("&Werte ändern           ", 9);
            const int loesch = knopf("&löschen                ", 9);
            const int dupl = knopf("&duplizieren            ", 9);
            // The -1 matches no button, because values of k below 1 have already left the editor.
            const int erdwaerme = anzbohrprofile > 0 ? knopf("&Erdwärme (VDI 4640)    ", 9) : -1;
            const int fertig = knopf("&fertig                 ", 8);
            const int k = d.doit();
            if (d.keincancelbutton || k < 1)
                return ende();
            if (k == fertig) {
                // An editor opened on one given table ends here; one opened from the list goes
                // back to it.
                if (nitab != 0)
                    return ende();
                zurliste = true;
            } else if (k == grund) {
                tab.grunddateneingabe();
            } else if (k == koepfe) {
                tab.ueberschrifteneingabe();
            } else if (k == werte) {
                tab.werteeingabe();
            } else if (k == erdwaerme) {
                tab.erdwaermeerzeugen();
            } else if (k == loesch) {
                const QString frage = QStringLiteral("Tabelle: ") + tab.myname + QStringLiteral(" wirklich löschen ? |");
                if (meldungsbox(QStringLiteral("Bestätigen"), frage, QStringLiteral("  ja  | nein |"), 0, 1) == 1) {
                    // loeschen() works with anztabellen, which does not count tables added in this
                    // session. With 3 listed and a new fourth, loeschen(4) would return without
                    // doing anything. The reduced count is then read back, since ende() would
                    // otherwise restore the old one.
                    anztabellen = anz;
                    loeschen(t);
                    anz = anztabellen;
                    geaendert();
                    return ende();
                }
            } else if (k == dupl) {
                if (anz + 1 > kTabellenMax) {
                    zuviele();
                    anz = kTabellenMax;
                    return ende();
                }
                ++anz;
                tabelle(anz).kopierevon(tabelle(t));
                // The editor goes on with the copy, so the actions that follow leave the original
                // alone.
                t = anz;
                geaendert();
                tabelle(t).grunddateneingabe();
            }
        }
    }
}
