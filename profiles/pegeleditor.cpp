/*
 * Lets the user create, copy, delete and edit gauges through dialogs that work directly on the
 * global gauge table. Control runs from the choice dialog to the menu of one gauge, and from there
 * to the basic-data dialog or to the layer editor, which serves the backfill and the casings with
 * the same code. The loops refill shared dialog objects from the gauge on each round, so typed
 * values must be stored before the loop goes on. Undo saving, status text, change reports and
 * redrawing go through callbacks that may be unset. Layers count from 1, and the layer editor
 * leaves them sorted by depth.
 */
#include "profiles/pegeleditor.h"

#include "base/dateiliste.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialoghelpers.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungsbox.h"
#include "profiles/brunnenzeichnen.h"
#include "profiles/objektroutinen.h"
#include "profiles/pegel.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"
#include "sep/sepfehlerdialog.h"

#include <algorithm>

namespace
{

// Wraps festelaenge, which fills an output argument, so that a field text can be built inside a
// call expression.
QString fest(const QString& text, int n)
{
    QString s;
    festelaenge(s, text, n);
    return s;
}


// Shows a message with a single button and drops the answer; the caller's own control flow decides
// whether its dialog comes up again or is left.
void fehler(const QString& text, const QString& knopf)
{
    meldungsboxmitton(QStringLiteral("Fehler"), text, knopf, 0, 1);
}

void status(const QString& text)
{
    if (pegeldienste.statustext)
        pegeldienste.statustext(text);
}

// Reports a change if the callback is set. Saving the undo state and redrawing are separate
// callbacks, which editormehrfachpegel calls itself.
void geaendert()
{
    if (pegeldienste.geaendert)
        pegeldienste.geaendert();
}

/// The choice dialog; 0 leaves, -1 a new gauge, else the gauge chosen.
int auswahl(int anzahl)
{
    // The gauge menu fills this same dialog object, so results have to be read from it before
    // another dialog is set up.
    tdialog& d = *dialog;
    tdialoginit(d);
    const int zurueck = tdialogadd(d, 220, 0, QStringLiteral("zur &Menüleiste  "), 8);
    tdialogadd(d, 0, 0, QStringLiteral("Editor Mehrfachpegel"), 1);
    const int neu = tdialogadd(d, 400, 0, QStringLiteral("&neuer  "), 9);
    // Three gauges per row, 150 apart, with rows 28 apart: gauge 5 gets column 4 % 3 = 1 and row 4
    // / 3 = 1, so x = 170 and y = 63. No other field may be added between the button for a new
    // gauge and this loop, because the gauge number is derived from the distance to neu.
    for (int i = 1; i <= anzahl; ++i)
        tdialogadd(d, ((i - 1) % 3) * 150 + 20, ((i - 1) / 3) * 28 + 35,
                   fest(mehrfachpegel[size_t(i)]->bez, 15), 9, 1);
    tdialogtitel(d, QStringLiteral("Mehrfachpegel"));
    tdialoganordnen(d);
    int nr = 0;
    tdialogdoit(d, nr);
    if (d.keincancelbutton) // closed without a button
        return 0;
    if (nr == neu)
        return -1;
    // Relies on tdialogadd numbering the fields consecutively: if neu is 3, button 5 stands for
    // gauge 2.
    if (nr > neu && nr <= neu + anzahl)
        return nr - neu;
    (void)zurueck;
    return 0;
}

} // namespace

void editormehrfachpegel(int nr, bool direkt)
{
    // The count is limited to the table size and then kept locally. It can run ahead of
    // anzmehrfachpegel while dialogs are open, until ende or the delete branch writes it back.
    int anzahl = std::clamp(anzmehrfachpegel, 0, anzpegelobjekte);
    bool keinergeoeffnet = true;
    // The common way out of the editor: clears the status text, publishes the local count and asks
    // for a redraw, but the latter only once a gauge has been opened. A return that bypassed it
    // would lose a gauge just created.
    auto ende = [&] {
        status(QString());
        anzmehrfachpegel = anzahl;
        if (!keinergeoeffnet && pegeldienste.neuzeichnen)
            pegeldienste.neuzeichnen();
    };
    for (;;) {
        // 1. The choice.
        int gewaehlt = nr;
        if (!direkt) {
            const int w = auswahl(anzahl);
            if (w == 0)
                return ende();
            if (w < 0) {
                if (anzahl + 1 > anzpegelobjekte) {
                    fehler(QStringLiteral("Zu viele Mehrfachpegel!!|"), QStringLiteral("   OK   |"));
                    return ende();
                }
                // A new gauge takes the slot after the last one. The slot's object already exists
                // and is reused, so it is cleared before it gets its blank designation of 15
                // characters.
                ++anzahl;
                gewaehlt = anzahl;
                mehrfachpegel[size_t(gewaehlt)]->zeroalles();
                mehrfachpegel[size_t(gewaehlt)]->bez = QString(15, u' ');
            } else {
                gewaehlt = w;
            }
        }
        // Matters above all for direkt, where nr comes from the caller: 0 or a number beyond the
        // count ends here, before an undo state is saved and without a redraw.
        if (gewaehlt < 1 || gewaehlt > anzahl)
            return ende();

        // 2.
        if (pegeldienste.undospeichern)
            pegeldienste.undospeichern();
        keinergeoeffnet = false;

        // 3. The gauge menu.
        bool fertig = false;
        while (!fertig) {
            // Bound anew on each pass, because duplicating moves gewaehlt on to the copy.
            tpegel& g = *mehrfachpegel[size_t(gewaehlt)];
            status(QStringLiteral("Mehrfachpegel: ") + g.bez);
            tdialog& d = *dialog;
            tdialoginit(d);
            const int grund = tdialogadd(d, 0, 0, QStringLiteral("&Grunddaten "), 9);
            const int verf = tdialogadd(d, 200, 0, QStringLiteral("&Verfüllung "), 9);
            // Element 0 stays unused so that the index equals the casing number. The search for
            // the pressed button therefore starts at element 1; otherwise b = 0 would match the
            // empty element.
            std::array<int, kPegelAusbauten + 1> knopf{}, zeigen{};
            for (int k = 1; k <= kPegelAusbauten; ++k)
                knopf[size_t(k)] = tdialogadd(d, 0, 28 * k, QStringLiteral("Ausbau &%1   ").arg(k), 9);
            // The numbers 5 and 6 serve both as the kind of field, ticked or not, and as the value
            // stored in darstellen.
            for (int k = 1; k <= kPegelAusbauten; ++k)
                zeigen[size_t(k)] = tdialogadd(d, 200, 28 * k, QStringLiteral("Ausbau %1 darstellen").arg(k),
                                               g.ausbauwerte[size_t(k)].darstellen == 5 ? 5 : 6);
            const int fertigknopf = tdialogadd(d, 0, 230, QStringLiteral("&fertig     "), 8);
            const int loeschen = tdialogadd(d, 125, 230, QStringLiteral("&löschen    "), 9);
            const int duplizieren = tdialogadd(d, 250, 230, QStringLiteral("&duplizieren"), 9);
            const int unten = tdialogadd(d, 0, 165, fest(g.textunter, 30), 4);
            tdialogaddumrahmung(d, -20, 220, 50, 230, QStringLiteral("Aktionen"));
            tdialogaddumrahmung(d, -20, 165, 50, 165, QStringLiteral("Text unter Mehrfachpegel"));
            // The kind in the program's language, the gauge's name as it is.
            tdialogtitel(d, uebersetzedialogtext(QStringLiteral("Mehrfachpegel")) + QLatin1Char(' ') + g.bez,
                         1);
            tdialoganordnen(d);
            int b = 0;
            tdialogdoit(d, b);
            const bool knopfgedrueckt = b == grund || b == verf || b == fertigknopf || b == loeschen ||
                                        b == duplizieren ||
                                        std::find(knopf.begin() + 1, knopf.end(), b) != knopf.end();
            if (d.keincancelbutton || !knopfgedrueckt) // closed without a button
                return ende();
            // The menu's own fields are stored before the branches below, so a duplicate receives
            // them as well. Closing the menu without a button has already returned above and
            // leaves them unstored.
            g.textunter = unveraendertbehalten(d.a[size_t(unten)].stri, g.textunter.trimmed(), 30).trimmed();
            for (int k = 1; k <= kPegelAusbauten; ++k)
                g.ausbauwerte[size_t(k)].darstellen = d.a[size_t(zeigen[size_t(k)])].sch ? 5 : 6;

            if (b == grund) {
                grunddatenausbau(g);
            } else if (b == verf) {
                editiausbau(g, g.verfuellwerte, 1, g.bez + QStringLiteral("Verfüllung"));
            } else if (b == fertigknopf) {
                fertig = true;
            } else if (b == loeschen) {
                // Answer 1 is the first button, "ja"; with any other answer the menu comes up
                // again for the same gauge.
                if (meldungsbox(QStringLiteral("Bestätigen"),
                                QStringLiteral("Mehrfachpegel ") + g.bez +
                                    QStringLiteral(" wirklich löschen ? |"),
                                QStringLiteral("  ja  | nein |"), 0, 1) == 1) {
                    // pegelloeschen works with the global count, so the local one is handed over
                    // first and taken back afterwards. The menu loop then ends, since gewaehlt no
                    // longer stands for the gauge that was open.
                    anzmehrfachpegel = anzahl;
                    pegelloeschen(gewaehlt);
                    anzahl = anzmehrfachpegel;
                    fertig = true;
                }
            } else if (b == duplizieren) {
                if (anzahl + 1 > anzpegelobjekte) {
                    fehler(QStringLiteral(" Zu viele Mehrfachpegel !!|"), QStringLiteral("   OK   |"));
                    // The fields taken over above are already in the gauge, so the change is
                    // reported although no copy is made.
                    geaendert();
                    return ende();
                }
                // The copy is appended at the end and becomes the open gauge. Its basic data come
                // up at once, so that it can be given its own designation and position.
                ++anzahl;
                pegelkopieren(*mehrfachpegel[size_t(anzahl)], g);
                gewaehlt = anzahl;
                grunddatenausbau(*mehrfachpegel[size_t(gewaehlt)]);
            } else {
                // The check after the dialog has ruled out unknown buttons, so b must belong to
                // one of the casings here; the loop finds which.
                for (int k = 1; k <= kPegelAusbauten; ++k)
                    if (b == knopf[size_t(k)])
                        editiausbau(g, g.ausbauwerte[size_t(k)], 1,
                                    g.bez + QStringLiteral("Ausbau ") + QString::number(k));
            }
        }

        // 4.
        geaendert();
        // A direct call ends after its one gauge; otherwise the choice dialog comes up again with
        // the current count.
        if (direkt)
            return ende();
    }
}

// Edits designation, height, position and the casing tops in one dialog that is repeated until the
// height is a readable number or the user leaves it. Values go into g at OK, not while typing.
void grunddatenausbau(tpegel& g)
{
    const QString u = holeeinheitkurz();
    // Holds the height as typed, apart from g.hoehetext: after a rejected entry the dialog shows
    // the wrong text again for correction, while the gauge still has its last valid height.
    QString hoehefeld = g.hoehetext;
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Mehrfachpegel"));
        int y = 0;
        d.add(0, y, QStringLiteral("Bezeichnung:"), 1);
        const int bez = d.addlang(120, y, fest(g.bez, 15), 4, 15, 25);
        y += 28;
        d.add(0, y, QStringLiteral("Höhe [") + u + QStringLiteral("]:"), 1);
        const int hoehe = d.addlang(120, y, fest(hoehefeld, 15), 4, 15, 25);
        y += 28;
        d.add(0, y, QStringLiteral("Höhenversatz [") + u + QStringLiteral("]:"), 1);
        const int versatz = d.add(120, y, realzutext(6, 2, g.hoeheversatz), 3);
        y += 28;
        d.add(0, y, QStringLiteral("x [") + u + QStringLiteral("]:"), 1);
        const int x = d.add(120, y, realzutext(6, 2, g.xpos), 3);
        // The frame is added after its rows because its lower edge is the y reached by then, here
        // 84.
        d.addumrahmung(0, 0, 50, y, QStringLiteral("Bezeichnung und Position Verfüllung"));
        const int nurabs = d.add(280, 14, QStringLiteral("&nur abs. Höhe"), g.artabshoehe == 1 ? 5 : 6);
        const int plusabs = d.add(280, 42, QStringLiteral("+ a&bs. Höhe"), g.artabshoehe == 2 ? 5 : 6);
        // Each of the two boxes is linked to the other, as they stand for the alternative values 1
        // and 2 of artabshoehe.
        d.verknoder(nurabs, plusabs);
        d.verknoder(plusabs, nurabs);
        y += 56;
        const int ytitel = y;
        d.add(80, y, QStringLiteral("Höhe [") + u + QStringLiteral(" unter OK Verf.]"), 1);
        d.add(290, y, QStringLiteral("dx [") + u + QStringLiteral("]"), 1);
        d.addinfomessage(400, y, QStringLiteral("? "),
                         QStringLiteral("dx = Abstand zwischen Mitte Verfüllung und Mitte des Ausbaus"));
        std::array<int, kPegelAusbauten + 1> ok{}, dx{};
        for (int k = 1; k <= kPegelAusbauten; ++k) {
            y += 28;
            d.add(0, y, QStringLiteral("Ausbau ") + QString::number(k), 1);
            ok[size_t(k)] = d.add(110, y, realzutext(6, 2, g.ausbauwerte[size_t(k)].okdesausbau), 3);
            dx[size_t(k)] = d.add(290, y, realzutext(6, 2, g.ausbauwerte[size_t(k)].dxrksm), 3);
        }
        y += 32;
        const int okzeigen =
            d.add(0, y, QStringLiteral("OK Ausbau darstellen"), g.okausbaudarstellen == 5 ? 5 : 6);
        d.addumrahmung(0, ytitel, 50, y, QStringLiteral("Ausbauwerte"));
        y += 56;
        const int okknopf = d.add(0, y, QStringLiteral("&OK      "), 8);
        d.add(150, y, QStringLiteral("&Abbruch "), 7);
        // Any other button leaves before a field is read, so this round changes nothing in the
        // gauge.
        if (d.doit() != okknopf)
            return;

        g.bez = unveraendertbehalten(d.gettxt(bez), g.bez, 15);
        hoehefeld = unveraendertbehalten(d.gettxt(hoehe), hoehefeld, 15);
        float h = 0;
        const bool zahl = liesrealzahl(hoehefeld, h);
        if (zahl) {
            // A text that is no number keeps the previous height and text.
            g.hoehe = h;
            g.hoehetext = hoehefeld;
        }
        // These fields are stored even when the height is rejected, so the repeated dialog, which
        // is filled from g, shows them as typed.
        d.getsing(versatz, g.hoeheversatz);
        d.getsing(x, g.xpos);
        g.okausbaudarstellen = d.getbool(okzeigen) ? 5 : 6;
        // 1 labels with the absolute height alone, 2 with depth and height, and 0, when neither
        // box is ticked, with the depth alone.
        g.artabshoehe = d.getbool(nurabs) ? 1 : d.getbool(plusabs) ? 2 : 0;
        for (int k = 1; k <= kPegelAusbauten; ++k) {
            d.getsing(ok[size_t(k)], g.ausbauwerte[size_t(k)].okdesausbau);
            d.getsing(dx[size_t(k)], g.ausbauwerte[size_t(k)].dxrksm);
        }
        if (zahl)
            return;
        fehler(QStringLiteral("Eingabefehler bei Höhe !!|"), QStringLiteral(" weiter |"));
    }
}

// Edits one layer at a time; i is the layer shown, and the buttons move it, change the layer stack
// or end the loop. Both ways of leaving, finishing and cancelling, pass through the final
// processing below, which settles the layer count and the order.
void editiausbau(tpegel& g, rausbauwerte& t, int anfsch, const QString& bezeichnung)
{
    const QString u = holeeinheitkurz();
    int i = std::clamp(anfsch, 1, kPegelSchichtenMax);
    // Empties layer j but leaves its width and its kind of short text alone; inserting sets the
    // width itself afterwards.
    auto leer = [&](int j) {
        const auto s = size_t(j);
        t.texte[s] = QString(110, u' ');
        t.sep[s].clear();
        t.bodenart[s][1] = t.bodenart[s][2] = 0;
        t.depth[s] = 0;
    };
    for (;;) {
        // Reached when "nächste" is pressed on the last possible layer: i is then one too high,
        // and it is set back before it is used as an index.
        if (i > kPegelSchichtenMax) {
            fehler(QStringLiteral(" Zu viele Schichten !!|"), QStringLiteral("   OK   |"));
            i = kPegelSchichtenMax;
            t.anzahlschichten = kPegelSchichtenMax;
        }
        const auto si = size_t(i);
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, bezeichnung + QStringLiteral(" / Schicht ") + QString::number(i), 1);
        d.add(0, 0, QString(), 9999);
        const int kuerzelart = d.add(
            0, 0, t.mitsepkurz[si] == 5 ? QStringLiteral("SEP-&Kürzel:") : QStringLiteral("VRD-&Kürzel:"), 9);
        const int kuerzel = d.addlang(0, 28, fest(t.sep[si], kPegelSepZeichen), 4, 50, kPegelSepZeichen, 1);
        const int interpretieren = d.add(384, 0, QStringLiteral("&interpretieren"), 9);
        d.add(0, 59, QStringLiteral("Tiefe [") + u + QStringLiteral("]"), 1);
        const int tiefe = d.add(150, 56, realzutext(6, 2, t.depth[si]), 3);
        d.add(250, 59, QStringLiteral("Breite [") + u + QStringLiteral("]"), 1);
        const int breite = d.add(400, 56, realzutext(6, 2, t.width[si]), 3);
        d.add(0, 84, QStringLiteral("Text"), 1);
        const int text = d.addlang(100, 84, fest(t.texte[si], 110), 4, 50, 110, 1);
        const int codes = d.add(0, 112, QStringLiteral("&Codes:"), 9);
        const int code1 = d.addlang(100, 112, QString::number(t.bodenart[si][1]), 2, 3, 3);
        const int code2 = d.addlang(150, 112, QString::number(t.bodenart[si][2]), 2, 3, 3);
        const int abbruch = d.add(320, 112, QStringLiteral("&Abbruch    "), 7);
        d.add(0, 140, QStringLiteral("Schicht:"), 1);
        const int vorherige = d.add(100, 140, QStringLiteral("&vorherige  "), 9);
        d.setzeaktiv(vorherige, i > 1);
        const int naechste = d.add(210, 140, QStringLiteral("&nächste    "), 8);
        const int loeschen = d.add(320, 140, QStringLiteral("&löschen    "), 7);
        const int einfuegen = d.add(430, 140, QStringLiteral("&einfügen   "), 9);
        const int fertig = d.add(430, 112, QStringLiteral("&fertig     "), 9);
        const int b = d.doit();
        // Cancelling drops the fields of the layer shown, but layers stored by earlier buttons
        // keep their changes.
        if (b == abbruch || b < 0)
            break;
        // Stored before the buttons are told apart, because switching the kind and interpreting
        // both rebuild the dialog from t and need the short text as typed.
        t.sep[si] = d.gettxt(kuerzel).trimmed();
        if (b == kuerzelart) {
            t.mitsepkurz[si] = t.mitsepkurz[si] == 5 ? 6 : 5;
            // The last choice is remembered as the preset for layers added later with "nächste".
            mitsepstandard = t.mitsepkurz[si];
            continue;
        }
        // From here on each button counts as a change, even one that merely turns to another
        // layer.
        geaendert();
        if (b == interpretieren) {
            // Depth and width are stored first, since the next round refills the dialog from t.
            // The text and the codes typed are not read here, as the interpretation supplies them.
            d.getsing(tiefe, t.depth[si]);
            d.getsing(breite, t.width[si]);
            if (t.mitsepkurz[si] == 5) {
                if (sep) {
                    interpretiereundzeige(*sep, t.sep[si], 5,
                                          bezeichnung + QStringLiteral(" Schicht: ") + QString::number(i));
                    // A short text without a readable depth keeps the depth typed.
                    if (sep->tiefegelesen())
                        t.depth[si] = sep->gettiefe();
                    QString a, b2, c;
                    sep->getlangtextquor(a, b2, c, 110, 110, 110);
                    t.texte[si] = a;
                    t.bodenart[si][1] = sep->geti1();
                    t.bodenart[si][2] = sep->geti2();
                }
            } else {
                QString haupt, dritt, zweit, kurz;
                qint32 c1 = 0, c2 = 0, c3 = 0, c4 = 0;
                interpretierekuerzel(t.sep[si], haupt, dritt, zweit, kurz, c1, c2, c3, c4);
                t.texte[si] = haupt;
                t.bodenart[si][1] = c1;
                t.bodenart[si][2] = c2;
            }
            continue;
        }
        {
            // The fields are read into copies and compared with the layer, so that the layer and
            // the count are touched only if something differs.
            float dd = t.depth[si], ww = t.width[si];
            int c1 = t.bodenart[si][1], c2 = t.bodenart[si][2];
            d.getsing(tiefe, dd);
            d.getsing(breite, ww);
            QString tt = unveraendertbehalten(d.gettxt(text), t.texte[si], 110);
            // Cuts blanks at the end but keeps those in front. An emptied layer with its 110
            // blanks thus becomes an empty text.
            while (tt.endsWith(u' '))
                tt.chop(1);
            d.getint(code1, c1);
            d.getint(code2, c2);
            // A code the document cannot keep is taken as the reader takes it.
            c1 = bodencodeimbereich(c1);
            c2 = bodencodeimbereich(c2);
            if (!(dd == t.depth[si] && ww == t.width[si] && tt == t.texte[si] && c1 == t.bodenart[si][1] &&
                  c2 == t.bodenart[si][2])) {
                t.depth[si] = dd;
                t.width[si] = ww;
                t.texte[si] = tt;
                t.bodenart[si][1] = c1;
                t.bodenart[si][2] = c2;
                // A layer beyond the count starts to count once it has a depth above 0.
                if (t.anzahlschichten < i && dd > 0)
                    t.anzahlschichten = i;
            }
        }
        const QString tiefenfehler = QStringLiteral("aktuelle Schichttiefe <= 0,0 !!|");
        if (b == vorherige) {
            // An inner layer may not be left without a depth, because the layers below it build on
            // it. The last layer may, since an empty one is dropped at the end.
            if (t.depth[si] > 0 || t.anzahlschichten <= i)
                i = std::max(1, i - 1);
            else
                fehler(tiefenfehler, QStringLiteral("  OK   |"));
        } else if (b == naechste) {
            if (t.depth[si] > 0) {
                ++i;
                // Moving on from the last layer adds one: at layer 3 of 3 both i and the count
                // become 4. Moving on from an inner layer changes i alone.
                if (t.anzahlschichten < i && i <= kPegelSchichtenMax) {
                    ++t.anzahlschichten;
                    if (t.anzahlschichten < kPegelSchichtenMax)
                        t.mitsepkurz[size_t(t.anzahlschichten + 1)] = qint8(mitsepstandard);
                }
            } else {
                fehler(tiefenfehler, QStringLiteral("  OK   |"));
            }
        } else if (b == fertig) {
            // A missing depth is accepted in the last layer, which the final processing then
            // removes, but not in one with others below it.
            if (t.depth[si] <= 0 && t.anzahlschichten > i)
                fehler(tiefenfehler, QStringLiteral("  OK   |"));
            else
                break;
        } else if (b == codes) {
            QString info;
            codenummerninfo(info);
            meldungsbox(QStringLiteral("Codes"), info, QStringLiteral("  OK  |"), kMeldungUnuebersetzt, 1);
        } else if (b == loeschen) {
            // Neighbour exchanges carry the layer to the end, where it is emptied and taken off
            // the count. With 4 layers and i = 2, the exchanges 2-3 and 3-4 leave the old layer 2
            // in place 4, and the count becomes 3. The maximum of 1 keeps the index valid when no
            // layer is counted.
            const int n = t.n();
            for (int j = i; j < n; ++j)
                g.changeschicht(t, j, j + 1);
            t.anzahlschichten = std::max(1, n);
            leer(t.anzahlschichten);
            --t.anzahlschichten;
            i = std::max(1, std::min(i, t.anzahlschichten));
        } else if (b == einfuegen) {
            const int n = t.n();
            if (n + 1 > kPegelSchichtenMax) {
                fehler(QStringLiteral("Zu viele Schichten !!|"), QStringLiteral("   OK   |"));
            } else if (t.depth[si] <= 0) {
                fehler(QStringLiteral("aktuelle Schichttiefe <= 0,0 !|"), QStringLiteral("  OK   |"));
            } else {
                // Both depths are read before the exchanges move them. For the first layer,
                // element 0 serves as the upper end.
                const float alt = t.depth[si], vorher = t.depth[si - 1];
                // Works from the bottom up, so the unused slot n + 1 travels to place i and the
                // layers from i on move down by one in their old order.
                for (int j = n; j >= i; --j)
                    g.changeschicht(t, j, j + 1);
                leer(i);
                // The new layer takes the width of the one it pushed down and ends halfway between
                // the old limits: between 1.0 and 3.0 it gets 2.0, while the layer below keeps
                // 3.0.
                t.width[si] = i < kPegelSchichtenMax ? t.width[si + 1] : t.width[si];
                t.depth[si] = (vorher + alt) / 2;
                t.anzahlschichten = n + 1;
            }
        }
    }

    // Final processing.
    int n = t.n();
    if (n >= 1 && t.depth[size_t(n)] <= 0)
        --n;
    if (n < i && i <= kPegelSchichtenMax && t.depth[size_t(i)] > 0)
        n = i;
    t.anzahlschichten = n;
    // The drawing takes the depth of layer j - 1 as the top of layer j, so depths must not
    // decrease. Depths 1.0, 3.0, 2.0 lead to one exchange of layers 2 and 3, which moves whole
    // layers so that texts and codes stay with their depth.
    bool unsortiert = false;
    for (int j = 2; j <= n; ++j)
        unsortiert = unsortiert || t.depth[size_t(j)] < t.depth[size_t(j - 1)];
    if (unsortiert)
        for (int a = 1; a <= n; ++a)
            for (int c = a + 1; c <= n; ++c)
                if (t.depth[size_t(c)] < t.depth[size_t(a)])
                    g.changeschicht(t, a, c);
}
