// The editor of the measured-value diagrams: the chooser, the item dialog,
// the base data, the paged value pairs with paste from a spreadsheet, and
// the polyline pen. Every change takes an undo snapshot first and marks the
// diagrams unsaved.
#include "diagrams/messwert.h"

#include "diagrams/diagrammdialoge.h"

#include "base/dateiliste.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/statusbar.h"
#include "dialogs/wertepaare.h"
#include "graphics/schraffur.h"
#include "profiles/objektroutinen.h"

#include <algorithm>

namespace
{

const QString kTitel = QStringLiteral("Messwertdiagramm");
/// Pairs on one page of the values dialog.
constexpr int kProSeite = 40;
/// Rows of one column of that page.
constexpr int kProSpalte = 21;

// Does nothing while no status bar exists, so callers need no check of their own.
void statustext(const QString& text)
{
    if (statusbar)
        statusbar->setzetext(text, 1, 1);
}

QString zahl(double v) { return dialogzahl(v); }

} // namespace

/// The editor's run: the diagram being edited and whether the undo snapshot
/// was taken.
class Messwerteditor
{
  public:
    explicit Messwerteditor(tmesswert& m) : m_(m) {}

    void lauf(int nidia);

  private:
    /// The item dialog of diagram nr; false when the editor ends.
    bool bearbeiten(int& nr, bool nurdieses);
    // A reference, not a copy: edits act directly on the program's diagrams, which must outlive
    // the editor.
    tmesswert& m_;
    // Shared by creating a diagram and by bearbeiten; whichever comes first takes the snapshot, so
    // one editor run adds one here. The base data and values dialogs take further snapshots of
    // their own.
    bool snapshot_ = false;
};

// A number from 1 to anzdiagramme opens that diagram directly; every other number leads to the
// chooser, from which diagrams can also be created.
void Messwerteditor::lauf(int nidia)
{
    if (nidia >= 1 && nidia <= m_.anzdiagramme) {
        // The result does not matter here, as the run ends either way. Duplicating changes nidia,
        // but that is this method's own copy.
        bearbeiten(nidia, true);
        statustext(QString());
        return;
    }
    // Builds the list afresh on each call, because creating, deleting and renaming change it
    // between calls. List entry 0 is diagram 1.
    auto namen = [this] {
        QStringList n;
        for (int k = 1; k <= m_.anzdiagramme; ++k)
            n << m_.rec(k).diagrammname;
        return n;
    };
    // Returns the number of the new diagram, or 0 when no place is left.
    auto anlegen = [this] {
        // The new diagram is a change of its own: undo takes it away.
        if (!snapshot_) {
            diagrammundo();
            snapshot_ = true;
        }
        if (!m_.neuerplatz())
            return 0;
        twerte_umesswer& r = m_.rec(m_.anzdiagramme);
        // The name is trimmed first so that blanks already in it do not count towards the padded
        // length.
        r.diagrammname = aufgefuellt(r.diagrammname.trimmed(), m_.maxbez);
        m_.geaendert();
        return m_.anzdiagramme;
    };
    diagrammwahlschleife(kTitel, QStringLiteral("Editor Messwertdiagramme "), QStringLiteral("&neues    "),
                         namen, anlegen, [this](int& nr) { return bearbeiten(nr, false); });
    statustext(QString());
}

// Shows the item dialog again after each action until a button ends it. The result is true only
// for "fertig" when the diagram came from the chooser; cancelling, deleting and a failed
// duplication return false. After a duplication, nr names the copy, which the caller sees through
// the reference.
bool Messwerteditor::bearbeiten(int& nr, bool nurdieses)
{
    if (!snapshot_) {
        diagrammundo();
        snapshot_ = true;
    }
    for (;;) {
        // Fetched again on each pass, because duplicating makes nr point to another record.
        twerte_umesswer& r = m_.rec(nr);
        statustext(QStringLiteral("Messwertdiagramm: ") + r.diagrammname);
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, kTitel);
        const int fertig = d.add(0, 0, QStringLiteral("&fertig          "), 8);
        const int grund = d.add(0, 28, QStringLiteral("&Grunddaten      "), 9);
        const int werte = d.add(160, 28, QStringLiteral("&Messwerte ändern"), 9);
        const int loesch = d.add(0, 56, QStringLiteral("&löschen         "), 9);
        const int dupl = d.add(160, 56, QStringLiteral("&duplizieren     "), 9);
        // The two boxes of a pair start in opposite states: liniendiagramm 5 gives the bar box 6
        // and the line box 5, and any other value the reverse. The axis pair below works the same
        // way.
        const int balken = d.add(10, 100, QStringLiteral("&Balkendiagramm"), r.liniendiagramm == 5 ? 6 : 5);
        const int linie = d.add(160, 100, QStringLiteral("L&iniendiagramm"), r.liniendiagramm == 5 ? 5 : 6);
        const int farbe = d.add(10, 126, QStringLiteral("Balken&farbe"), 9);
        const int stift = d.add(160, 126, QStringLiteral("L&inienstift"), 9);
        d.addumrahmung(0, 86, 40, 152, QStringLiteral("Diagrammform"));
        const int linear = d.add(10, 180, QStringLiteral("l&inear"), r.logarithmisch == 5 ? 6 : 5);
        const int log = d.add(160, 180, QStringLiteral("l&ogarithmisch"), r.logarithmisch == 5 ? 5 : 6);
        d.addumrahmung(0, 166, 40, 206, QStringLiteral("Messwertachse"));
        const int text = d.addlang(10, 234, aufgefuellt(r.textunter, 110), 4, 35, 110);
        d.addumrahmung(0, 220, 40, 260, QStringLiteral("Text unter Diagramm:"));
        // Only linie and log are read back later, so the bar and linear boxes take effect solely
        // by excluding their partner in these groups.
        d.nureiner(1, 1, balken, linie);
        d.nureiner(2, 1, linear, log);
        const int knopf = d.doit();
        // Leaves before the fields are read, so entries of this pass are dropped; what earlier
        // passes stored stays.
        if (d.keincancelbutton || knopf < 1)
            return false;
        // The form fields are taken over before the button is looked at, so opening a sub-dialog
        // does not lose them when this dialog is built anew.
        r.liniendiagramm = d.getbool(linie) ? 5 : 6;
        r.logarithmisch = d.getbool(log) ? 5 : 6;
        r.textunter = d.gettxt(text);
        // The edit was filled up to 110 characters; the padding must not end up in the stored
        // text.
        while (r.textunter.endsWith(QLatin1Char(' ')))
            r.textunter.chop(1);
        diagrammneuzeichnen();
        if (knopf == fertig)
            return !nurdieses;
        if (knopf == grund) {
            m_.grunddateneingabe(nr);
        } else if (knopf == werte) {
            m_.messwerteeingabe(nr);
        } else if (knopf == stift) {
            m_.linienstiftaendern(nr);
        } else if (knopf == farbe) {
            tabellenfarbewaehlen(kTitel, r.ro, r.gr, r.bl);
        } else if (knopf == loesch) {
            const QString frage =
                QStringLiteral("Diagramm ") + r.diagrammname + QStringLiteral(" wirklich löschen ? |");
            // Only answer 1, the first button, deletes; every other answer returns to the item
            // dialog.
            if (meldungsbox(QStringLiteral("Bestätigen"), frage, QStringLiteral("  ja  | nein |"), 0, 1) ==
                1) {
                m_.loeschen(nr);
                // A deletion is a change the exit question must know of.
                m_.geaendert();
                diagrammneuzeichnen();
                // The loop must not go on: later diagrams have moved down, so nr and r no longer
                // stand for the diagram that was edited.
                return false;
            }
        } else if (knopf == dupl) {
            // The new place is added at the end, so nr still names the source afterwards.
            // Duplicating diagram 2 of 5 creates place 6, copies 2 into it and continues with nr =
            // 6.
            if (!m_.neuerplatz())
                return false;
            // A full copy with pairs, pen and geometry, so the duplicate lies exactly on its
            // source until its box is changed.
            twerte_umesswer kopie = m_.rec(nr);
            kopie.diagrammname = aufgefuellt(QStringLiteral("NEU"), m_.maxbez);
            // Otherwise the copy of a selected diagram would be selected together with its source.
            kopie.g.selek = false;
            nr = m_.anzdiagramme;
            m_.rec(nr) = std::move(kopie);
            m_.geaendert();
            m_.grunddateneingabe(nr);
        }
        m_.geaendert();
    }
}

// Each call makes a new editor, so the snapshot flag starts out false again.
void tmesswert::welchesdiagramm(int nidia) { Messwerteditor(*this).lauf(nidia); }

// Edits the fields of one diagram in a single dialog. The axis kind, read once at the start,
// decides which minimum is shown and whether there is a step row; the same flag must steer the
// reading back. Leaving without OK changes nothing.
void tmesswert::grunddateneingabe(int nr)
{
    twerte_umesswer& r = rec(nr);
    // Only the closing bracket is added here; the label that uses it brings the opening one.
    const QString einheit = holeeinheitkurz() + QStringLiteral("]");
    const bool log = r.logarithmisch == 5;
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Messwertdiagramm: ") + r.diagrammname);
    int y = 0;
    const int nameja = d.add(0, y, QStringLiteral("Bezeichnung Diagramm"), r.booldianame == 5 ? 5 : 6);
    const int name = d.addlang(200, y, aufgefuellt(r.diagrammname, 25), 4, 15, 25);
    y += 26;
    d.add(0, y, QStringLiteral("Bezeichnung Messwert"), 1);
    const int messname = d.addlang(200, y, aufgefuellt(r.messname, 50), 4, maxbezmess, 50);
    // Moves y down before placing the row, so y is always the line of the last row added. Returns
    // the number of the edit, which is needed to read it back.
    auto zeile = [&](const QString& label, const QString& wert) {
        y += 26;
        d.add(0, y, label, 1);
        return d.add(200, y, wert, 3);
    };
    // Has to stay alive until after the dialog, since its lesen call fetches the box and depth
    // step from the rows added here.
    const Geometriezeilen kasten(d, y, r.g, r.dhoehe);
    const int minimum = zeile(QStringLiteral("minimaler Messwert"),
                              log ? realzutext(15, 0, r.minlogmesswert) : zahl(r.minmesswert));
    const int maximum = zeile(QStringLiteral("maximaler Messwert"), zahl(r.maxmesswert));
    // A logarithmic axis has no step row; the 0 is a filler that is not read, as delta is used
    // only in the linear branch.
    const int delta = log ? 0 : zeile(QStringLiteral("Delta Messwert"), zahl(r.dmesswert));
    const int balken = zeile(QStringLiteral("Balkenbreite [") + einheit, zahl(r.balkenbreite));
    y += 30;
    const int rechts = d.add(0, y, QStringLiteral("&Diagramm nach rechts"), r.boolrechts == 5 ? 5 : 6);
    y += 26;
    const int tiefe = d.add(0, y, QStringLiteral("&Tiefe beschriften   "), r.booltiefe == 5 ? 5 : 6);
    d.add(200, y, QStringLiteral("Schriftgröße [mm]:"), 1);
    // The record holds tenths of a millimetre and the dialog shows millimetres: 25 appears as 2.5.
    const int tiefegr = d.add(340, y, realzutext(4, 1, r.rmag_achsen / 10), 3);
    y += 26;
    const int werte = d.add(0, y, QStringLiteral("&Messwerte beschriften   "), r.mitmesswerten == 5 ? 5 : 6);
    d.add(200, y, QStringLiteral("Schriftgröße [mm]:"), 1);
    const int wertegr = d.add(340, y, realzutext(4, 1, r.rmag_messwerte / 10), 3);
    y += 34;
    const int ok = d.add(0, y, QStringLiteral("&OK      "), 8);
    d.add(150, y, QStringLiteral("&Abbruch "), 7);
    // The size edits start active only if their labels are switched on, matching the reading
    // below, which skips the size of labels that are off.
    d.setzeswapaktiv(tiefegr, tiefe, r.booltiefe == 5);
    d.setzeswapaktiv(wertegr, werte, r.mitmesswerten == 5);

    if (d.doit() != ok)
        return;
    // Must come before the first write to the record, so that undo brings back the old values.
    diagrammundo();
    geaendert();
    r.booldianame = d.getbool56(nameja);
    r.diagrammname = d.gettxt(name);
    r.messname = d.gettxt(messname);
    kasten.lesen(d, r.g, r.dhoehe, true);
    d.getdoub(maximum, r.maxmesswert);
    // A linear axis may end at or below 0 (its start may be negative); only
    // a logarithmic one needs a positive end.
    if (log && r.maxmesswert <= 0)
        r.maxmesswert = 0.001;
    if (!log) {
        d.getdoub(minimum, r.minmesswert);
        d.getdoub(delta, r.dmesswert);
        // The step has to be positive: zeichnen draws no value grid otherwise, and the correction
        // of the maximum below relies on it.
        if (r.dmesswert <= 0)
            r.dmesswert = 0.001;
        // Guarantees a non-empty range: minimum 5, maximum 5 and step 2 give a maximum of 7. The
        // negated comparison also catches a maximum that is not a number.
        if (!(r.maxmesswert > r.minmesswert))
            r.maxmesswert = r.minmesswert + r.dmesswert;
    } else {
        d.getdoub(minimum, r.minlogmesswert);
        // The logarithm needs a start above 0; an entry of 0 becomes 1e-5.
        if (r.minlogmesswert <= 1e-6)
            r.minlogmesswert = 1e-5;
        // Gives the axis at least one decade if the range is empty. With a minimum of 0.01, an
        // entered maximum of 0 is first raised to 0.001 and here to 0.1.
        if (!(r.maxmesswert > r.minlogmesswert))
            r.maxmesswert = 10 * r.minlogmesswert;
    }
    d.getdoub(balken, r.balkenbreite);
    r.boolrechts = d.getbool56(rechts);
    r.booltiefe = d.getbool56(tiefe);
    // With the labels switched off, the stored size is kept for the next time they are switched
    // on.
    if (r.booltiefe == 5) {
        double g = r.rmag_achsen / 10;
        d.getdoub(tiefegr, g);
        // Back to tenths of a millimetre: 3.5 is stored as 35, and a negative size as 0.
        r.rmag_achsen = std::max(g, 0.0) * 10;
    }
    r.mitmesswerten = d.getbool56(werte);
    if (r.mitmesswerten == 5) {
        double g = r.rmag_messwerte / 10;
        d.getdoub(wertegr, g);
        r.rmag_messwerte = std::max(g, 0.0) * 10;
    }
    diagrammneuzeichnen();
}

// Works directly on the record, one page per pass. Each button except cancel first stores the
// visible page and then does its own work, so paging loses no entries. Sorting waits until the
// dialog is left.
void tmesswert::messwerteeingabe(int nr)
{
    twerte_umesswer& r = rec(nr);
    const int altanz = r.anzwerte;
    // Together with the count, these copies let cancel take back everything since the dialog
    // opened, over all pages.
    const auto altt = r.t;
    const auto altmw = r.mw;
    bool wertegeaendert = false;
    int start = 1;
    for (;;) {
        // Keeps the last page full: with 50 pairs, start 41 gives letzter = min(80, 50) = 50 and
        // erster = 11. Without pairs, letzter is 0 and erster 1, so no rows appear.
        const int letzter = std::min(std::max(start + kProSeite - 1, kProSeite), r.anzwerte);
        const int erster = std::max(letzter - kProSeite + 1, 1);
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, kTitel);
        const int vor = d.add(0, 0, QStringLiteral("&vor     "), 9);
        const int zurueck = d.add(90, 0, QStringLiteral("&zurück  "), 9);
        const int abbruch = d.add(180, 0, QStringLiteral("&Abbruch "), 7);
        const int fertig = d.add(270, 0, QStringLiteral("&fertig  "), 8);
        const int klemmbrett = d.add(360, 0, QStringLiteral("Klemmbrett lesen"), 9);
        d.addinfomessage(
            500, 0, QStringLiteral("? "),
            QStringLiteral("Vorab in Excel oder einem Texteditor Wertepaare (Tiefe/Messwert) markieren "
                           "und kopieren."));
        const int gehe = d.add(0, 28, QStringLiteral("&Gehe zu Nr.:"), 9);
        const int gehenr = d.add(110, 28, intzutext(erster, 3), 2);
        const int anzahl =
            d.add(200, 28, intzutext(r.anzwerte, 0) + QStringLiteral(" Messwerte ändern  "), 9);
        d.add(0, 56, QStringLiteral("Nr"), 1);
        d.add(40, 56, QStringLiteral("Tiefe"), 1);
        d.add(160, 56, QStringLiteral("Messwert"), 1);
        std::vector<std::pair<int, int>> edits; // depth and value edit of each shown pair
        for (int j = erster; j <= letzter; ++j) {
            // Rows 0 to 20 fill the first column and 21 to 39 the second: pair 22 of the first
            // page has row 21 and stands at x 350, y 80.
            const int zeile = j - erster;
            const int x = (zeile / kProSpalte) * 350;
            const int y = 80 + (zeile % kProSpalte) * 24;
            d.add(x, y, intzutext(j, 2), 1);
            const int et = d.add(x + 40, y, realzutext(12, 4, r.t[j]), 3);
            const int ew = d.add(x + 160, y, realzutext(12, 4, r.mw[j]), 3);
            edits.emplace_back(et, ew);
        }
        // front and back must not be called on an empty list, which occurs when the diagram has no
        // pairs.
        if (!edits.empty())
            d.defdeltaedit(edits.front().first, edits.back().second, 3);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf < 1 || d.keincancelbutton) {
            // Also undoes a changed count and pairs read from the clipboard in earlier passes. The
            // loop is left by break so that the redraw below still happens.
            r.anzwerte = altanz;
            r.t = altt;
            r.mw = altmw;
            break;
        }
        // Taken on each pass before the page is stored, so a long session leaves several undo
        // steps.
        diagrammundo();
        for (int j = erster; j <= letzter; ++j) {
            const auto [et, ew] = edits[size_t(j - erster)];
            float t = r.t[j], w = r.mw[j];
            d.getsing(et, t);
            d.getsing(ew, w);
            // Only a real difference counts as a change; merely paging through does not set the
            // flag.
            if (t != r.t[j] || w != r.mw[j]) {
                r.t[j] = t;
                r.mw[j] = w;
                wertegeaendert = true;
            }
        }
        if (knopf == fertig)
            break;
        if (knopf == vor) {
            start += kProSeite;
        } else if (knopf == zurueck) {
            start -= kProSeite;
        } else if (knopf == gehe) {
            // The number may lie outside the pairs; the clamp at the end of the pass corrects it.
            d.getint(gehenr, start);
        } else if (knopf == anzahl) {
            int n = r.anzwerte;
            if (zahleingabe(nullptr, QStringLiteral("Messwerte"), QStringLiteral("Anzahl Messwerte"), 0,
                            kMaxWertepaare, 1, 0, n) &&
                n != r.anzwerte) {
                // Only the count changes. Pairs cut off stay in the arrays and reappear if the
                // count is raised again.
                r.anzwerte = n;
                wertegeaendert = true;
            }
        } else if (knopf == klemmbrett) {
            const auto paare = wertepaareausklemmbrett(kMaxWertepaare);
            if (!paare.empty()) {
                // The pasted pairs replace the present ones from number 1 on rather than being
                // appended. The list counts from 0 and the record from 1; the limit passed above
                // keeps the index within the arrays.
                for (size_t j = 1; j <= paare.size(); ++j) {
                    r.t[j] = zusingle(paare[j - 1].first);
                    r.mw[j] = zusingle(paare[j - 1].second);
                }
                r.anzwerte = int(paare.size());
                wertegeaendert = true;
            }
        }
        // Going forward from 41 with 50 pairs gives 81, which becomes 50. The inner max keeps the
        // range valid when there are no pairs.
        start = std::clamp(start, 1, std::max(r.anzwerte, 1));
    }
    // Done after the loop so that pair numbers do not shift during editing. zeichnen depends on
    // the order: it joins neighbouring pairs and stops drawing bars at the first one past the
    // foot.
    sortieren(nr);
    if (wertegeaendert)
        geaendert();
    diagrammneuzeichnen();
}

// Takes no undo snapshot itself; in the editor, bearbeiten has taken it beforehand. Choosing the
// colour leads back to this dialog, while OK ends it.
void tmesswert::linienstiftaendern(int nr)
{
    twerte_umesswer& r = rec(nr);
    for (;;) {
        tdialog& d = *dialog;
        tdialoginit(d);
        tdialogtitel(d, kTitel);
        const int farbe = tdialogadd(d, 0, 0, QStringLiteral("&Stiftfarbe ändern"), 9);
        tdialogadd(d, 0, 30, QStringLiteral("Breite [mm]:"), 1);
        const int breite = tdialogadd(d, 120, 30, realzutext(6, 2, r.stift.penwidth), 3);
        const int ok = tdialogadd(d, 0, 60, QStringLiteral("&OK        "), 8);
        const int abbruch = tdialogadd(d, 150, 60, QStringLiteral("&Abbruch   "), 7);
        tdialoganordnen(d);
        int knopf = 0;
        tdialogdoit(d, knopf);
        // The width entered in this pass is dropped, but a width or colour stored by an earlier
        // pass remains.
        if (knopf == abbruch || d.keincancelbutton || (knopf != ok && knopf != farbe))
            return;
        double w = r.stift.penwidth;
        feldzahl(d.a[size_t(breite)].stri, r.stift.penwidth, 2, w);
        // Limits the pen to 0 to 6 mm; an entry of 7.5 becomes 6.
        r.stift.penwidth = float(std::clamp(w, 0.0, 6.0));
        // Comes before the OK check, so both buttons mark the change.
        geaendert();
        if (knopf == ok)
            return;
        tabellenfarbewaehlen(kTitel, r.stift.r, r.stift.g, r.stift.b);
    }
}
