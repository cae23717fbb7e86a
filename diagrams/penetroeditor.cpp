// The editor of the penetrologger diagrams: the chooser, the item dialog,
// the base data with pens and band colour, and the paged values dialog
// with the import of an export file. Every change takes an undo snapshot
// first and marks the diagrams unsaved.
#include "diagrams/diagrammdialoge.h"
#include "diagrams/penetro.h"
#include "diagrams/penetroimport.h"

#include "base/dateidialoge.h"
#include "base/dateiliste.h"
#include "base/farbdialog.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/statusbar.h"
#include "profiles/objektroutinen.h"

#include <algorithm>

namespace
{

const QString kWort = QStringLiteral("Penetrologger");
/// Steps on one page of the values dialog, and in one block of it.
constexpr int kProSeite = 60;
// A page is two blocks side by side, so kProSeite has to stay twice this value; the values dialog
// draws exactly two column headings.
constexpr int kProBlock = 30;

void statustext(const QString& text)
{
    // The status bar may not exist, in which case the text is dropped.
    if (statusbar)
        statusbar->setzetext(text, 1, 1);
}

/// The word of the kind in the dialog language, ": " and the name.
QString titel(const twerte_penetro& r) { return uebersetzedialogtext(kWort) + QStringLiteral(": ") + r.diagrammname; }

QString zahl(double v) { return dialogzahl(v); }

} // namespace

/// The editor's run on the diagrams.
class Penetroeditor
{
  public:
    explicit Penetroeditor(tpenetro& p) : p_(p) {}

    void lauf(int nidia);

  private:
    /// The item dialog of diagram nr; false when the editor ends.
    bool bearbeiten(int& nr);
    /// Deletes diagram nr as the editor does: the freed place gets the
    /// clearing defaults.
    void loeschen(int nr);
    // Held by reference: the editor object lives for one call of welchesdiagramm and works
    // directly on the set.
    tpenetro& p_;
    // Set once this run has taken its snapshot, so that creating a diagram and then opening its
    // item dialog share one undo step. The base data and values dialogs take further snapshots of
    // their own.
    bool snapshot_ = false;
};

// A number in use opens that diagram directly; any other number, such as 0, leads to the chooser.
// The redraw at the end depends on whether a diagram was opened or chosen.
void Penetroeditor::lauf(int nidia)
{
    bool gewaehlt = false;
    if (nidia >= 1 && nidia <= p_.anzpenetrometer) {
        gewaehlt = true;
        // nidia is a local copy, so a duplicate made in the dialog may change it without effect
        // outside. The result is not needed, as there is no chooser to go back to.
        bearbeiten(nidia);
    } else {
        auto namen = [this] {
            QStringList n;
            for (int k = 1; k <= p_.anzpenetrometer; ++k)
                n << p_.rec(k).diagrammname;
            return n;
        };
        // Returns the number of the new diagram, or 0 when the table is full.
        auto anlegen = [this] {
            // The new diagram is a change of its own: undo takes it away.
            if (!snapshot_) {
                diagrammundo();
                snapshot_ = true;
            }
            if (!p_.neuerplatz())
                return 0;
            twerte_penetro& r = p_.rec(p_.anzpenetrometer);
            // The free record supplies the name. It is trimmed before padding so that blanks from
            // an earlier padding do not count; "Penetrologger 3" already fills the default length
            // of 15.
            r.diagrammname = aufgefuellt(r.diagrammname.trimmed(), p_.maxbez);
            p_.geaendert();
            return p_.anzpenetrometer;
        };
        gewaehlt =
            diagrammwahlschleife(kWort, QStringLiteral("Editor Penetrologger "), QStringLiteral("&neuer    "),
                                 namen, anlegen, [this](int& nr) { return bearbeiten(nr); });
    }
    statustext(QString());
    if (gewaehlt)
        diagrammneuzeichnen();
}

// nr is a reference because duplicating moves the dialog on to the copy, and the chooser has to
// learn the new number.
bool Penetroeditor::bearbeiten(int& nr)
{
    // Taken before the dialog opens, so the snapshot still holds the text under the diagram as it
    // was.
    if (!snapshot_) {
        diagrammundo();
        snapshot_ = true;
    }
    for (;;) {
        // Fetched anew in each pass, since nr may have changed to the duplicate in the pass
        // before.
        twerte_penetro& r = p_.rec(nr);
        statustext(titel(r));
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, titel(r), 1);
        const int fertig = d.add(0, 0, QStringLiteral("fertig           "), 8);
        const int grund = d.add(0, 28, QStringLiteral("Grunddaten       "), 9);
        const int werte = d.add(160, 28, QStringLiteral("Messwerte ändern / ASCII-Datei lesen      "), 9);
        const int loesch = d.add(0, 56, QStringLiteral("löschen          "), 9);
        const int dupl = d.add(160, 56, QStringLiteral("duplizieren      "), 9);
        const int text = d.addlang(10, 100, festelaenge(r.textunter, 110), 4, 35, 35);
        d.addumrahmung(0, 86, 40, 126, QStringLiteral("Text unter Diagramm:"));
        const int knopf = d.doit();
        // Leaves before the text field is read, so text typed in this pass is dropped.
        if (d.keincancelbutton || knopf < 1)
            return false;
        // The text is taken over before the button is looked at, so it is kept whichever button
        // closed the dialog. A duplicate therefore copies the new text as well.
        r.textunter = unveraendertbehalten(d.gettxt(text), r.textunter, 110);
        while (r.textunter.endsWith(QLatin1Char(' ')))
            r.textunter.chop(1);
        if (knopf == fertig)
            return true;
        if (knopf == grund) {
            p_.grunddateneingabe(nr);
        } else if (knopf == werte) {
            p_.messwerteeingabe(nr);
        } else if (knopf == loesch) {
            const QString frage = uebersetzedialogtext(kWort) + QLatin1Char(' ') + r.diagrammname +
                                  QStringLiteral(" wirklich löschen ? |");
            if (meldungsbox(QStringLiteral("Bestätigen"), frage, QStringLiteral("  ja  | nein |"), 0, 1) == 1) {
                loeschen(nr);
                // A deletion is a change the exit question must know of.
                p_.geaendert();
                // The dialog must end here: nr now stands for the diagram that moved down, or for
                // a freed place if it was the last one.
                return false;
            }
        } else if (knopf == dupl) {
            // neuerplatz has already shown its message when it fails.
            if (!p_.neuerplatz())
                return false;
            // The copy is taken while nr still names the source; raising the count did not touch
            // any record.
            twerte_penetro kopie = p_.rec(nr);
            kopie.diagrammname = aufgefuellt(QStringLiteral("NEU"), p_.maxbez);
            // The copy would otherwise be selected together with its source.
            kopie.g.selek = false;
            // From here on nr means the copy, so the base data below and the next pass of the loop
            // work on it.
            nr = p_.anzpenetrometer;
            p_.rec(nr) = std::move(kopie);
            p_.geaendert();
            p_.grunddateneingabe(nr);
        }
        p_.geaendert();
    }
}

// Differs from tpenetro::loeschen in the freed place: it goes back to the clearing defaults,
// including a name with its own number, instead of keeping the settings of the diagram that moved
// away. nr must be a diagram in use, as it is not checked here.
void Penetroeditor::loeschen(int nr)
{
    const int letzter = p_.anzpenetrometer;
    for (int k = nr; k < letzter; ++k)
        p_.rec(k) = p_.rec(k + 1);
    p_.messwerteloeschensolo(letzter);
    p_.rec(letzter).g.selek = false;
    --p_.anzpenetrometer;
}

void tpenetro::welchesdiagramm(int nidia) { Penetroeditor(*this).lauf(nidia); }

// The dialog is rebuilt until OK or a cancel. Any other button, such as a colour button, first
// takes over all entries, so nothing typed is lost when the dialog opens again. A cancel drops the
// entries of the current pass but leaves those taken over in earlier passes.
void tpenetro::grunddateneingabe(int nr)
{
    twerte_penetro& r = rec(nr);
    // Carries the closing bracket; the labels below bring the opening one, as in "x [" followed by
    // the unit.
    const QString einheit = holeeinheitkurz() + QStringLiteral("]");
    bool benutzt = false;
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, titel(r), 1);
        int y = 0;
        const int nameja = d.add(0, y, QStringLiteral("Bezeichnung Penetrologger"), r.booldianame == 5 ? 5 : 6);
        const int name = d.addlang(220, y, aufgefuellt(r.diagrammname, 25), 4, 25, 15);
        y += 26;
        d.add(0, y, QStringLiteral("Zusatz"), 1);
        const int zusatz = d.addlang(220, y, aufgefuellt(r.diagrammnamezusatz, 25), 4, 25, 15);
        y += 26;
        d.add(0, y, QStringLiteral("Bezeichnung Messwert"), 1);
        const int messname = d.addlang(220, y, aufgefuellt(r.messname, 50), 4, 50, maxbezmess);
        // Adds one label with its number field and returns the field's id. It moves y down before
        // placing the row, so the calls must stay in the order of display.
        auto zeile = [&](const QString& label, double wert) {
            y += 26;
            d.add(0, y, label, 1);
            return d.add(220, y, zahl(wert), 3);
        };
        const int links = zeile(QStringLiteral("x [") + einheit, r.g.links);
        const int oben = zeile(QStringLiteral("Höhe  [") + einheit, r.g.oben);
        const int doben = zeile(QStringLiteral("Höhenversatz  [") + einheit, r.g.doben);
        const int breite = zeile(QStringLiteral("Diagrammbreite [") + einheit, r.g.breite);
        const int hoehe = zeile(QStringLiteral("Diagrammtiefe [") + einheit, r.g.hoehe);
        const int dhoehe = zeile(QStringLiteral("Delta Tiefe [") + einheit, r.dhoehe);
        const int maximum = zeile(QStringLiteral("maximaler Messwert [MPa]"), r.maxmesswert);
        const int delta = zeile(QStringLiteral("Delta Messwert [MPa]"), r.dmesswert);
        y += 30;
        const int rechts = d.add(0, y, QStringLiteral("&Diagramm nach rechts"), r.boolrechts == 5 ? 5 : 6);
        y += 26;
        const int tiefe = d.add(0, y, QStringLiteral("&Tiefe beschriften   "), r.booltiefe == 5 ? 5 : 6);
        d.add(200, y, QStringLiteral("Schriftgröße [mm]:"), 1);
        // Stored in tenths of a millimetre but edited in millimetres: 25 is shown as 2.5.
        const int tiefegr = d.add(340, y, realzutext(4, 1, r.rmag_achsen / 10), 3);
        y += 34;
        // The upper edge is remembered because the frame can be added only after the rows, when
        // its lower edge is known.
        const int stiftoben = y;
        static const char* const kStiftnamen[3] = {"Mittelwert     ", "Minimum        ", "Maximum        "};
        std::array<int, 3> stiftfarbe{}, stiftbreite{};
        for (size_t s = 0; s < 3; ++s) {
            y += 26;
            const rstifttype_ext& st = r.linienstift[s];
            stiftfarbe[s] = d.addfarbbutton(10, y, QString::fromUtf8(kStiftnamen[s]), 9, QStringLiteral("DDD"), st.r,
                                            st.g, st.b);
            d.add(200, y, QStringLiteral("Stiftbreite [mm]"), 1);
            stiftbreite[s] = d.add(340, y, realzutext(4, 1, st.penwidth), 3);
        }
        d.addumrahmung(0, stiftoben, 52, y + 34, QStringLiteral("Stifte"));
        y += 50;
        const int fuellenoben = y;
        y += 16;
        const int fuellen =
            d.add(10, y, QStringLiteral("Zwischen Minimum und Maximum"), r.farbfuellen == 5 ? 5 : 6);
        const int fuellfarbe = d.addfarbbutton(260, y, QStringLiteral("Farbe"), 9, QStringLiteral("DDD"),
                                               r.fuellfarbe.r, r.fuellfarbe.g, r.fuellfarbe.b);
        d.addumrahmung(0, fuellenoben, 52, y + 34, QStringLiteral("Farbfüllung"));
        y += 50;
        const int ok = d.add(0, y, QStringLiteral("&OK      "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch "), 7);
        // Text size and band colour matter only while their switch is on; the evaluation below
        // tests the same two switches.
        d.setzeswapaktiv(tiefegr, tiefe, r.booltiefe == 5);
        d.setzeswapaktiv(fuellfarbe, fuellen, r.farbfuellen == 5);

        const int knopf = d.doit();
        if (knopf == abbruch || knopf < 1 || d.keincancelbutton)
            break;
        benutzt = true;
        // The snapshot has to precede the assignments below, or undo would bring back the new
        // values.
        diagrammundo();
        geaendert();
        r.booldianame = d.getbool56(nameja);
        r.diagrammname = d.gettxt(name);
        r.diagrammnamezusatz = d.gettxt(zusatz);
        r.messname = d.gettxt(messname);
        d.getdoub(links, r.g.links);
        d.getdoub(oben, r.g.oben);
        d.getdoub(doben, r.g.doben);
        d.getdoub(breite, r.g.breite);
        d.getdoub(hoehe, r.g.hoehe);
        d.getdoub(dhoehe, r.dhoehe);
        d.getdoub(maximum, r.maxmesswert);
        d.getdoub(delta, r.dmesswert);
        // The axis starts at 0: only an end that is not above it is
        // repaired; small positive ends (0.05 MPa) are legitimate.
        if (r.maxmesswert <= 0)
            r.maxmesswert = 0.001;
        // The grid step must stay above 0 as well; an entry of 0 or less becomes 0.001.
        if (r.dmesswert <= 0)
            r.dmesswert = 0.001;
        r.boolrechts = d.getbool56(rechts);
        r.booltiefe = d.getbool56(tiefe);
        // With the labels switched off the size field is not read, and the stored size survives
        // until they are switched on again.
        if (r.booltiefe == 5) {
            double gr = r.rmag_achsen / 10;
            d.getdoub(tiefegr, gr);
            // Back to tenths of a millimetre, with negative sizes raised to 0: 2.5 gives 25 and -1
            // gives 0.
            r.rmag_achsen = std::max(gr, 0.0) * 10;
        }
        for (size_t s = 0; s < 3; ++s) {
            // w starts from the present width, then the entry is limited to 0..5 mm: 9 becomes 5.
            float w = r.linienstift[s].penwidth;
            d.getsing(stiftbreite[s], w);
            r.linienstift[s].penwidth = std::clamp(w, 0.0f, 5.0f);
        }
        static const char* const kFarbtitel[3] = {"Mittelwert", "Minimum", "Maximum"};
        // Runs after the widths are stored, so opening a colour choice does not cost the entries.
        // The button ids are those of this pass, as the dialog is built anew each time.
        for (size_t s = 0; s < 3; ++s)
            if (knopf == stiftfarbe[s]) {
                rstifttype_ext& st = r.linienstift[s];
                farbdialog2(st.r, st.g, st.b, QString::fromUtf8(kFarbtitel[s]), 0);
            }
        r.farbfuellen = d.getbool56(fuellen);
        // The switch has been read just before, so the colour button has no effect when the fill
        // was turned off in the same pass.
        if (r.farbfuellen == 5 && knopf == fuellfarbe)
            farbdialog2(r.fuellfarbe.r, r.fuellfarbe.g, r.fuellfarbe.b, QStringLiteral("Füllfarbe"), 0);
        if (knopf == ok)
            break;
    }
    if (benutzt)
        diagrammneuzeichnen();
}

// Shows up to 60 steps at a time and writes the visible page back to the record before acting on a
// button, so paging keeps the entries. The originals are copied at the start, and a cancel
// restores them even after several pages.
void tpenetro::messwerteeingabe(int nr)
{
    twerte_penetro& r = rec(nr);
    // The values of the start, restored by "Abbruch" (held exactly, so
    // that a cancel gives back what was there).
    const int altanz = r.anzwerte;
    const auto altmit = r.mwmit, altaa = r.mwaa, altbb = r.mwbb;
    bool benutzt = false;
    // e is the step the page should start at. The page actually shown is worked out from it in
    // each pass and may begin earlier.
    int e = 1;
    for (;;) {
        // The last page is filled up from above instead of being left short: with 100 steps, e = 1
        // shows 1..60 and e = 61 shows 41..100. With no steps letzter is 0 and erster 1, so the
        // loops over the page do nothing.
        const int letzter = std::min(std::max(e + kProSeite - 1, kProSeite), r.anzwerte);
        const int erster = std::max(1, letzter - kProSeite + 1);
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, r.diagrammname, 1);
        const int vor = d.add(0, 0, QStringLiteral("&vor     "), 9);
        const int zurueck = d.add(90, 0, QStringLiteral("&zurück  "), 9);
        const int abbruch = d.add(180, 0, QStringLiteral("&Abbruch "), 7);
        const int fertig = d.add(270, 0, QStringLiteral("&fertig  "), 8);
        const int ascii = d.add(360, 0, QStringLiteral("ASCII-Datei lesen"), 9);
        d.addinfomessage(520, 0, QStringLiteral("? "),
                         QStringLiteral("Daten der Fa. Eijkelkamp können gelesen werden."));
        const int anzahl = d.add(0, 28, intzutext(r.anzwerte, 1) + QStringLiteral(" Messwerte ändern  "), 9);
        for (int b = 0; b < 2; ++b) {
            const int x = b * 420;
            d.add(x, 56, QStringLiteral("Nr"), 1);
            d.add(x + 40, 56, QStringLiteral("t [m]"), 1);
            d.add(x + 110, 56, QStringLiteral("Mittel [MPa]"), 1);
            d.add(x + 210, 56, QStringLiteral("Min [MPa]"), 1);
            d.add(x + 310, 56, QStringLiteral("Max [MPa]"), 1);
        }
        struct Zeile {
            int mit, aa, bb; ///< the three edits of a shown step
        };
        std::vector<Zeile> zeilen;
        for (int i = erster; i <= letzter; ++i) {
            // The first 30 steps of the page go into the left block and the rest into the right.
            // On a page starting at 41, step 75 has offset 34, hence x = 420 and y = 80 + 4 * 24 =
            // 176.
            const int x = ((i - erster) / kProBlock) * 420;
            const int y = 80 + ((i - erster) % kProBlock) * 24;
            d.add(x, y, intzutext(i, 2), 1);
            // The depth is computed, not stored: step 1 lies at 0, and step 11 at 0.10 with a
            // spacing of 0.01.
            d.add(x + 40, y, realzutext(6, 2, (i - 1) * r.deltatiefe), 1);
            Zeile z{};
            z.mit = d.add(x + 110, y, realzutext(6, 2, r.mwmit[size_t(i)]), 3);
            z.aa = d.add(x + 210, y, realzutext(6, 2, r.mwaa[size_t(i)]), 3);
            z.bb = d.add(x + 310, y, realzutext(6, 2, r.mwbb[size_t(i)]), 3);
            zeilen.push_back(z);
        }
        // front and back need at least one row; a diagram without values has none.
        if (!zeilen.empty())
            d.defdeltaedit(zeilen.front().mit, zeilen.back().bb, 5);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf < 1 || d.keincancelbutton) {
            // Takes back count and columns together, including pages written in earlier passes.
            // The comparison after the loop then finds no difference in them, so the cancel does
            // not mark the set as changed.
            r.anzwerte = altanz;
            r.mwmit = altmit;
            r.mwaa = altaa;
            r.mwbb = altbb;
            break;
        }
        benutzt = true;
        diagrammundo();
        // Must run before any button changes the count or the page, because erster, letzter and
        // the ids in zeilen belong to the dialog just closed.
        for (int i = erster; i <= letzter; ++i) {
            const Zeile& z = zeilen[size_t(i - erster)];
            d.getdoub(z.mit, r.mwmit[size_t(i)]);
            d.getdoub(z.aa, r.mwaa[size_t(i)]);
            d.getdoub(z.bb, r.mwbb[size_t(i)]);
        }
        if (knopf == fertig)
            break;
        if (knopf == vor) {
            // e may run past either end here; the clamp at the foot of the loop brings it back.
            e += kProSeite;
        } else if (knopf == zurueck) {
            e -= kProSeite;
        } else if (knopf == anzahl) {
            int c = r.anzwerte;
            // Only a larger count moves values. A smaller one merely lowers anzwerte, which drops
            // the deepest steps.
            if (zahleingabe(nullptr, QStringLiteral("Messwerte"), QStringLiteral("Anzahl Messwerte"), 0,
                            kMaxPenetroschritte, 1, 0, c) &&
                c > r.anzwerte) {
                // The old steps move down; the new ones at the top hold 0.
                const int dazu = c - r.anzwerte;
                for (auto* spalte : {&r.mwmit, &r.mwaa, &r.mwbb}) {
                    // Runs from the bottom up, so no old value is overwritten before it has been
                    // moved. Going from 3 to 5 steps, 3 goes to 5, 2 to 4 and 1 to 3, and then
                    // steps 1 and 2 are set to 0.
                    for (int i = c; i > dazu; --i)
                        (*spalte)[size_t(i)] = (*spalte)[size_t(i - dazu)];
                    for (int i = 1; i <= dazu; ++i)
                        (*spalte)[size_t(i)] = 0;
                }
            }
            r.anzwerte = c;
        } else if (knopf == ascii) {
            // A refused file ends the dialog and keeps the entries made so far; cancelling the
            // file choice counts as success and returns to the dialog.
            if (!asciilesen(nr))
                break;
        }
        // The case of no steps is split off because std::clamp requires its lower bound not to
        // exceed the upper one. The resulting 0 becomes 1 again as soon as there are steps.
        e = r.anzwerte > 0 ? std::clamp(e, 1, r.anzwerte) : 0;
    }
    // Compares with the state at the start, so paging through without altering a value does not
    // mark the document unsaved.
    if (r.anzwerte != altanz || r.mwmit != altmit || r.mwaa != altaa || r.mwbb != altbb)
        geaendert();
    if (benutzt)
        diagrammneuzeichnen();
}

bool tpenetro::asciilesen(int nr)
{
    // The chosen name stays in asciname, a member of the set, and is handed to the dialog again
    // next time.
    if (!dateioeffnendialog(ascipfad, asciname))
        return true;
    const Penetroimport imp = penetrodateilesen(asciname);
    // The file is read into a separate result first, so a refused file leaves the diagram
    // untouched.
    if (!imp.ok) {
        meldungfehler(imp.meldung);
        return false;
    }
    penetrouebernehmen(imp, rec(nr));
    return true;
}
