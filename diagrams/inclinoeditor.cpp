// The editor of the inclinometer diagrams: the chooser, the diagram menu,
// the base data, the letters, the link of two measurements, the pens with
// their file, and the values of one measurement typed, pasted from a
// spreadsheet or read from a tab-separated file. Every change takes an undo
// snapshot first and marks the diagrams unsaved.
#include "diagrams/inclino.h"

#include "diagrams/diagrammdialoge.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/dateiliste.h"
#include "base/farbdialog.h"
#include "base/klemmbrett.h"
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
#include <cmath>
#include <numbers>

namespace
{

const QString kTitel = QStringLiteral("Inklinometer");
/// Rows on one page of the values dialog, and in one column of it.
constexpr int kProSeite = 60;
// Half of kProSeite, because a page is laid out in two columns with fixed headings. Row 31 of a
// page starts the second column, so changing one of the two constants means changing the other.
constexpr int kProSpalte = 30;
/// Smallest axis maximum and spacing the base data keep.
constexpr double kKleinsterWert = 0.001;
/// Widest pen the pens dialog takes, in millimetres.
constexpr double kMaxStiftbreite = 5;

void statustext(const QString& text)
{
    // The status bar may not exist; the text is then dropped.
    if (statusbar)
        statusbar->setzetext(text, 1, 1);
}

void inkompatibel()
{
    meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Klemmbrett enthält inkompatible Daten !|"),
                QStringLiteral("OK      |"), 0, 1);
}

} // namespace

/// The editor's run over the diagrams.
class Inclinoeditor
{
  public:
    explicit Inclinoeditor(tinclino& m) : m_(m) {}

    void lauf(int nidia);

  private:
    /// The diagram menu of diagram nr; false when the editor ends.
    bool bearbeiten(int& nr, bool nurdieses);
    /// Deletes diagram nr as the editor does: the freed place takes the
    /// numeric defaults.
    void loeschen(int nr);
    // Borrowed, not owned: the editor works directly on the diagrams of its caller and keeps no
    // copy.
    tinclino& m_;
};

// Takes one of two ways. A number from 1 to anzinklinometer opens that diagram's menu directly,
// and the run ends with it. Any other number, such as 0, leads to the chooser, which gets its
// names, the creation of a diagram and the menu as callbacks. Both ways end by clearing the status
// text and redrawing.
void Inclinoeditor::lauf(int nidia)
{
    if (nidia >= 1 && nidia <= m_.anzinklinometer) {
        bearbeiten(nidia, true);
        statustext(QString());
        diagrammneuzeichnen();
        return;
    }
    // Builds the list anew from the records on each call, in the order of their numbers, so it
    // follows additions, deletions and renaming.
    auto namen = [this] {
        QStringList n;
        for (int k = 1; k <= m_.anzinklinometer; ++k)
            n << m_.rec(k).diagrammname1;
        return n;
    };
    // Returns the number of the new diagram, which is the last place, or 0 when neuerplatz finds
    // no room. The snapshot comes before neuerplatz so that it still holds the old count.
    auto anlegen = [this] {
        // The new diagram is a change of its own: undo takes it away.
        diagrammundo();
        if (!m_.neuerplatz())
            return 0;
        twerte_inclino& r = m_.rec(m_.anzinklinometer);
        r.diagrammname1 = aufgefuellt(r.diagrammname1.trimmed(), m_.maxbez);
        m_.geaendert();
        return m_.anzinklinometer;
    };
    diagrammwahlschleife(kTitel, QStringLiteral("Editor Inklinometer "), QStringLiteral("&neues    "), namen,
                         anlegen, [this](int& nr) { return bearbeiten(nr, false); });
    statustext(QString());
    diagrammneuzeichnen();
}

// Closes the gap by moving the later diagrams down one place. With four diagrams and nr 2, record
// 3 goes to 2 and 4 to 3, place 4 is reset and the count becomes 3. Diagrams behind nr therefore
// change their numbers, and a number kept from before the call may now mean another diagram.
void Inclinoeditor::loeschen(int nr)
{
    const int letzter = m_.anzinklinometer;
    // Matters just when nr is the last diagram; otherwise the first step of the loop overwrites
    // this record.
    m_.rec(nr).diagrammname1 = QStringLiteral(" ");
    // Must run upward: each record is copied before its own place is overwritten by the next one.
    for (int k = nr; k < letzter; ++k)
        m_.rec(k) = m_.rec(k + 1);
    m_.messwerteloeschensolo(letzter);
    --m_.anzinklinometer;
}

// Shows the menu again after each action until "fertig", cancel, a deletion or a failed
// duplication ends it. The result steers the chooser, so "fertig" gives true there, but false when
// just this one diagram was asked for. nr is a reference because duplicating moves on to the copy.
bool Inclinoeditor::bearbeiten(int& nr, bool nurdieses)
{
    // One snapshot for the whole menu. The letters, link and pens dialogs take none of their own
    // and rely on this one.
    diagrammundo();
    for (;;) {
        // Fetched again on each pass, since nr points to another record after a duplication.
        twerte_inclino& r = m_.rec(nr);
        statustext(QStringLiteral("Inklinometer: ") + r.diagrammname1);
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, kTitel);
        const int fertig = d.add(0, 0, QStringLiteral("fertig           "), 8);
        const int grund = d.add(160, 0, QStringLiteral("Grunddaten       "), 9);
        const int werte = d.add(0, 28, QStringLiteral("Messwerte ändern "), 9);
        const int verkn = d.add(160, 28, QStringLiteral("Werte verknüpfen "), 9);
        const int loesch = d.add(0, 56, QStringLiteral("löschen          "), 9);
        const int dupl = d.add(160, 56, QStringLiteral("duplizieren      "), 9);
        const int stifte = d.add(0, 84, QStringLiteral("Linienstifte     "), 9);
        const int buchst = d.add(160, 84, QStringLiteral("Buchstaben       "), 9);
        const int text = d.addlang(10, 134, aufgefuellt(r.textunter, 110), 4, 35, 110);
        d.addumrahmung(0, 120, 40, 160, QStringLiteral("Text unter Diagramm:"));
        const int knopf = d.doit();
        if (d.keincancelbutton || knopf < 1)
            return false;
        // Read before an action starts, because the dialogs opened below set up the same mydiajobu
        // again and the typed text would be lost. The text is thus kept with whichever button
        // closes the menu, except cancel.
        r.textunter = d.gettxt(text);
        if (knopf == fertig) {
            if (nurdieses)
                return false;
            return true;
        }
        if (knopf == grund) {
            m_.grunddateneingabe(nr);
        } else if (knopf == werte) {
            m_.messwerteeingabe(nr);
        } else if (knopf == verkn) {
            m_.werteverknuepfen(nr);
        } else if (knopf == stifte) {
            m_.linienstifteaendern(nr);
        } else if (knopf == buchst) {
            m_.buchstabenaendern(nr);
        } else if (knopf == loesch) {
            const QString frage =
                QStringLiteral("Inklinometer ") + r.diagrammname1 + QStringLiteral(" wirklich löschen ? |");
            // The answer 1 is the first button, "ja". With another answer the menu comes back and
            // the diagram stays.
            if (meldungsbox(QStringLiteral("Bestätigen"), frage, QStringLiteral("  ja  | nein |"), 0, 1) ==
                1) {
                loeschen(nr);
                // A deletion is a change the exit question must know of.
                m_.geaendert();
                return false;
            }
        } else if (knopf == dupl) {
            // Without a free place nothing is copied and the menu ends.
            if (!m_.neuerplatz())
                return false;
            const int neu = m_.anzinklinometer;
            m_.rec(neu) = m_.rec(nr);
            // The copy would otherwise carry the same name as its source in the chooser. The base
            // data open right after, so that the user can replace "NEU".
            m_.rec(neu).diagrammname1 = aufgefuellt(QStringLiteral("NEU"), m_.maxbez);
            // From here on the menu edits the copy; the source stays as it was.
            nr = neu;
            m_.geaendert();
            m_.grunddateneingabe(nr);
        }
        // Marks the change for the actions above that do not do it themselves, such as the
        // letters, the link and the pens.
        m_.geaendert();
    }
}

void tinclino::welchesdiagramm(int nidia) { Inclinoeditor(*this).lauf(nidia); }

// --- Base data ----------------------------------------------------------------------

void tinclino::grunddateneingabe(int nr)
{
    twerte_inclino& r = rec(nr);
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Inklinometer: ") + r.diagrammname1);
    int y = 0;
    // Switches are stored as 5 for on and 6 for off; getbool56 reads them back in the same form.
    const int nameja = d.add(0, y, QStringLiteral("Bezeichnung Inklinometer"), r.booldianame == 5 ? 5 : 6);
    const int name = d.addlang(200, y, aufgefuellt(r.diagrammname1, 25), 4, 15, 25);
    y += 26;
    d.add(0, y, QStringLiteral("Zusatz"), 1);
    const int zusatz = d.addlang(200, y, aufgefuellt(r.diagrammnamezusatz, 25), 4, 15, 25);
    y += 26;
    d.add(0, y, QStringLiteral("Bezeichnung Messwert"), 1);
    const int messname = d.addlang(200, y, aufgefuellt(r.messname, 50), 4, std::max(maxbezmess, 1), 50);
    const Geometriezeilen kasten(d, y, r.g, r.dhoehe);
    // Adds one labelled number row below the previous one and returns the id of its edit, which is
    // needed to read the value after the dialog.
    auto zeile = [&](const QString& label, double wert) {
        y += 26;
        d.add(0, y, label, 1);
        return d.add(200, y, dialogzahl(wert), 3);
    };
    const int minimum = zeile(QStringLiteral("minimaler Messwert [cm]"), r.minmesswert);
    const int maximum = zeile(QStringLiteral("maximaler Messwert [cm]"), r.maxmesswert);
    const int delta = zeile(QStringLiteral("Delta Messwert [cm]"), r.dmesswert);
    const int alpha = zeile(QStringLiteral("Verdrehung Messkanal [°]"), r.alpha);
    y += 30;
    const int rechts = d.add(0, y, QStringLiteral("&Diagramm nach rechts"), r.boolrechts == 5 ? 5 : 6);
    // Adds a switch with its text size and returns the id of the switch; the id of the size field
    // comes back through edit. Sizes are stored in tenths of a millimetre and shown in
    // millimetres, so a stored 25 appears as 2.5.
    auto groessenzeile = [&](const QString& label, int schalter, double groesse, int& edit) {
        y += 26;
        const int box = d.add(0, y, label, schalter == 5 ? 5 : 6);
        d.add(200, y, QStringLiteral("Schriftgröße [mm]:"), 1);
        edit = d.add(340, y, realzutext(4, 1, groesse / 10), 3);
        d.setzeswapaktiv(edit, box, schalter == 5);
        return box;
    };
    int tiefegr = 0, wertegr = 0, buchgr = 0;
    const int tiefe =
        groessenzeile(QStringLiteral("&Tiefe beschriften   "), r.booltiefe, r.rmag_achsen, tiefegr);
    const int werte = groessenzeile(QStringLiteral("&Messwerte beschriften   "), r.mitmesswerten,
                                    r.rmag_messwerte, wertegr);
    const int buch =
        groessenzeile(QStringLiteral("Messwerte mit Buchstaben"), r.mitbuchstaben, r.rmag_buchstaben, buchgr);
    d.verknoder(werte, buch);
    y += 34;
    const int ok = d.add(0, y, QStringLiteral("&OK      "), 8);
    d.add(150, y, QStringLiteral("&Abbruch "), 7);

    if (d.doit() != ok)
        return;
    // Taken after OK and before the first field is written, so a cancelled dialog leaves no
    // snapshot and no unsaved mark.
    diagrammundo();
    geaendert();
    r.booldianame = d.getbool56(nameja);
    r.diagrammname1 = d.gettxt(name);
    r.diagrammnamezusatz = d.gettxt(zusatz);
    r.messname = d.gettxt(messname);
    kasten.lesen(d, r.g, r.dhoehe, false);
    // A maximum of 0 or less becomes the smallest one; a small positive
    // maximum (0.05 cm) is a maximum like any other.
    d.getdoub(maximum, r.maxmesswert);
    if (r.maxmesswert <= 0)
        r.maxmesswert = kKleinsterWert;
    d.getdoub(minimum, r.minmesswert);
    d.getdoub(delta, r.dmesswert);
    // The drawing needs a spacing above 0 for its grid, and the correction of the maximum below
    // adds this value.
    if (r.dmesswert <= 0)
        r.dmesswert = kKleinsterWert;
    d.getdoub(alpha, r.alpha);
    // Needs the final minimum and spacing, so it stands after both. With minimum 5, maximum 3 and
    // spacing 0.5 the maximum becomes 5.5, one grid step wide. The drawing divides by maximum
    // minus minimum, so an empty range could not be drawn. Written as a negation, the test also
    // catches a value that is not a number.
    if (!(r.maxmesswert > r.minmesswert))
        r.maxmesswert = r.minmesswert + r.dmesswert;
    r.boolrechts = d.getbool56(rechts);
    // Reads back what groessenzeile showed, turning millimetres into tenths again: 3.5 is stored
    // as 35, and a negative size becomes 0. With the switch off the stored size stays, so it is
    // there again when the switch is turned on later.
    auto groesse = [&](int box, int edit, int& schalter, double& rmag) {
        schalter = d.getbool56(box);
        if (schalter == 5) {
            double g = rmag / 10;
            d.getdoub(edit, g);
            rmag = std::max(g, 0.0) * 10;
        }
    };
    groesse(tiefe, tiefegr, r.booltiefe, r.rmag_achsen);
    groesse(werte, wertegr, r.mitmesswerten, r.rmag_messwerte);
    groesse(buch, buchgr, r.mitbuchstaben, r.rmag_buchstaben);
    diagrammneuzeichnen();
}

// --- Letters and link ------------------------------------------------------------------

void tinclino::buchstabenaendern(int nr)
{
    twerte_inclino& r = rec(nr);
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Buchstaben Messungen"));
    // Ids of the A and B fields by measurement number; entry 0 stays unused because measurements
    // count from 1.
    std::array<std::pair<int, int>, kMaxMessungen + 1> edits{};
    for (int k = 1; k <= kMaxMessungen; ++k) {
        const int x = k <= 15 ? 0 : 260;
        // Two columns of 15 rows. Measurement 16 starts the second column at the height of
        // measurement 1. The layout holds 30 measurements; a 31st would land on top of the 16th.
        const int y = ((k - 1) % 15) * 24;
        d.add(x, y, intzutext(k, 2) + QStringLiteral(" A)"), 1);
        edits[size_t(k)].first = d.addlang(x + 40, y, r.bucha[k], 4, 6, 25);
        d.add(x + 120, y, intzutext(k, 2) + QStringLiteral(" B)"), 1);
        edits[size_t(k)].second = d.addlang(x + 160, y, r.buchb[k], 4, 6, 25);
    }
    const int ok = d.add(0, 15 * 24 + 10, QStringLiteral("&OK        "), 8);
    d.add(150, 15 * 24 + 10, QStringLiteral("&Abbruch   "), 7);
    if (d.doit() != ok)
        return;
    for (int k = 1; k <= kMaxMessungen; ++k) {
        r.bucha[k] = d.gettxt(edits[size_t(k)].first);
        r.buchb[k] = d.gettxt(edits[size_t(k)].second);
    }
}

// Adds measurement 2 to measurement 1 or subtracts it, row by row and for both channels; the
// result replaces measurement 1. The choice is kept in messwerta, messwertb and subtrahieren, so
// the dialog opens with it next time.
void tinclino::werteverknuepfen(int nr)
{
    twerte_inclino& r = rec(nr);
    for (;;) {
        QString liste;
        // Entries follow the measurement numbers without gaps, empty measurements included, so the
        // position in the combo box is the measurement number.
        for (int k = 1; k <= kMaxMessungen; ++k)
            liste += r.messwertbezeichnung[k] + QStringLiteral(" (") + QString::number(r.anzwerteab[k]) +
                     QStringLiteral(")|");
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Messwerte verknüpfen"));
        d.add(0, 0, QStringLiteral("Messwerte 1: "), 1);
        const int eins = d.addcombo(120, 0, liste, 200, 200, std::clamp(messwerta, 1, kMaxMessungen));
        d.add(0, 30, QStringLiteral("Messwerte 2: "), 1);
        const int zwei = d.addcombo(120, 30, liste, 200, 200, std::clamp(messwertb, 1, kMaxMessungen));
        const int minus = d.add(0, 60, QStringLiteral("Messwerte 1:= Messwerte 1 - Messwerte 2"),
                                subtrahieren == 5 ? 5 : 6);
        const int plus = d.add(0, 84, QStringLiteral("Messwerte 1:= Messwerte 1 + Messwerte 2"),
                               subtrahieren == 5 ? 6 : 5);
        d.nureiner(1, 1, minus, plus);
        const int ok = d.add(0, 114, QStringLiteral("&OK        "), 8);
        d.add(150, 114, QStringLiteral("&Abbruch   "), 7);
        if (d.doit() != ok)
            return;
        messwerta = std::clamp(d.getcombo(eins), 1, kMaxMessungen);
        messwertb = std::clamp(d.getcombo(zwei), 1, kMaxMessungen);
        // Reading one of the two boxes is enough, as they stand for opposite choices.
        subtrahieren = d.getbool(minus) ? 5 : 6;
        const int anz = r.anzwerteab[messwerta];
        // Rows are paired by their index, so both measurements need the same count. On a mismatch
        // no value has been touched yet, and the dialog opens again with the choice just made.
        if (anz != r.anzwerteab[messwertb]) {
            meldungfehler(QStringLiteral("Ungleiche Anzahl von Messwerten !"));
            continue;
        }
        // With 1.5 in measurement 1 and 0.5 in measurement 2, subtracting leaves 1.0 and adding
        // leaves 2.0. Choosing the same measurement twice gives zeros or doubled values.
        const float vorzeichen = subtrahieren == 5 ? -1.0f : 1.0f;
        for (int i = 1; i <= anz; ++i) {
            r.mwaa[messwerta][size_t(i)] += vorzeichen * r.mwaa[messwertb][size_t(i)];
            r.mwbb[messwerta][size_t(i)] += vorzeichen * r.mwbb[messwertb][size_t(i)];
        }
        meldungbestaetigen(QStringLiteral("Aktion erfolgreich ausgeführt."));
        return;
    }
}

// --- Pens ---------------------------------------------------------------------------------

void tinclino::linienstifteaendern(int nr)
{
    twerte_inclino& r = rec(nr);
    // The dialog works directly on the pens of the record, so that it can show a new colour or a
    // loaded file on the next pass. These copies bring the former pens back on cancel, even after
    // several passes.
    const auto altea = r.stifta;
    const auto alteb = r.stiftb;
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Farben Messungen"));
        struct Zeile {
            int knopfa = 0, breitea = 0, knopfb = 0, breiteb = 0;
        };
        // Control ids of each row, by measurement number; entry 0 stays unused.
        std::array<Zeile, kMaxMessungen + 1> z{};
        for (int k = 1; k <= kMaxMessungen; ++k) {
            const int x = k <= 15 ? 0 : 560;
            const int y = ((k - 1) % 15) * 26;
            const rstifttype_ext& a = r.stifta[k];
            const rstifttype_ext& b = r.stiftb[k];
            d.add(x, y, intzutext(k, 2) + QStringLiteral(")"), 1);
            z[size_t(k)].knopfa = d.addfarbbutton(x + 30, y, QStringLiteral("Stift A"), 9,
                                                  QStringLiteral("DDD"), a.r, a.g, a.b);
            d.add(x + 140, y, QStringLiteral("Breite [mm]:"), 1);
            z[size_t(k)].breitea = d.add(x + 230, y, realzutext(6, 2, a.penwidth), 3);
            d.add(x + 290, y, intzutext(k, 2) + QStringLiteral(")"), 1);
            z[size_t(k)].knopfb = d.addfarbbutton(x + 320, y, QStringLiteral("Stift B"), 9,
                                                  QStringLiteral("DDD"), b.r, b.g, b.b);
            d.add(x + 430, y, QStringLiteral("Breite [mm]:"), 1);
            z[size_t(k)].breiteb = d.add(x + 510, y, realzutext(6, 2, b.penwidth), 3);
        }
        const int yk = 15 * 26 + 10;
        const int ok = d.add(0, yk, QStringLiteral("&OK        "), 8);
        const int abbruch = d.add(150, yk, QStringLiteral("&Abbruch   "), 7);
        const int laden = d.add(300, yk, QStringLiteral("laden      "), 9);
        const int speichern = d.add(450, yk, QStringLiteral("speichern  "), 9);
        const int knopf = d.doit();
        // Checked before the fields are read, so widths typed last are not taken over on cancel. A
        // pen file saved earlier in this dialog is not undone.
        if (knopf == abbruch || knopf < 1 || d.keincancelbutton) {
            r.stifta = altea;
            r.stiftb = alteb;
            return;
        }
        // Takes over the widths of all pens whichever button closed the dialog, since the next
        // pass builds the fields anew from the record. The colour dialog opens just for the pen
        // whose button was pressed.
        for (int k = 1; k <= kMaxMessungen; ++k) {
            for (int kanal = 0; kanal < 2; ++kanal) {
                const bool a = kanal == 0;
                rstifttype_ext& s = a ? r.stifta[k] : r.stiftb[k];
                float w = s.penwidth;
                d.getsing(a ? z[size_t(k)].breitea : z[size_t(k)].breiteb, w);
                // Keeps the width between 0 and 5 mm: 7.5 becomes 5 and -1 becomes 0.
                s.penwidth = float(std::clamp(double(w), 0.0, kMaxStiftbreite));
                if (knopf == (a ? z[size_t(k)].knopfa : z[size_t(k)].knopfb))
                    farbdialog(s.r, s.g, s.b, a ? QStringLiteral("Stift A") : QStringLiteral("Stift B"), 0);
            }
        }
        // Stands after the loop above so that the file gets the widths just typed. Loading comes
        // after it too, so the pens from the file are not overwritten by the fields. A colour
        // button matches none of these cases and simply leads to the next pass.
        if (knopf == speichern)
            stiftedateispeichern(nr);
        else if (knopf == laden)
            stiftedateiladen(nr);
        else if (knopf == ok)
            return;
    }
}

void tinclino::stiftedateispeichern(int nr)
{
    // A cancelled file dialog ends here without a message; just a failed write is reported.
    if (!dateispeicherndialog(stiftpfad, stiftname))
        return;
    QString fehler;
    if (!stiftedateischreiben(nr, stiftname, fehler))
        meldungfehler(fehler + QLatin1Char('|'), 1);
}

void tinclino::stiftedateiladen(int nr)
{
    if (!dateioeffnendialog(stiftpfad, stiftname))
        return;
    bool erkannt = false;
    QString fehler;
    if (!stiftedateilesen(nr, stiftname, erkannt, fehler))
        meldungfehler(fehler + QLatin1Char('|'), 1);
}

// --- Measurements and their values -------------------------------------------------------------

bool tinclino::messungauswaehlen(int nr, int& k)
{
    // Offers one button per measurement and marks those that hold values with a star. On true k
    // holds the chosen number; on false it is left as it was.
    const twerte_inclino& r = rec(nr);
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Messung auswählen"));
    d.add(0, 0, QStringLiteral("&OK        "), 8);
    d.add(150, 0, QStringLiteral("&Abbruch   "), 7);
    const QString wort = uebersetzedialogtext(QStringLiteral("Messung"));
    int erster = 0, vorhanden = 0;
    for (int m = 1; m <= kMaxMessungen; ++m) {
        const bool mitwerten = r.anzwerteab[m] > 0;
        vorhanden += mitwerten ? 1 : 0;
        // The buttons must be added one after another with no other control between them, because
        // the result is worked out from consecutive ids.
        const int id = d.add(((m - 1) % 4) * 130, 34 + ((m - 1) / 4) * 28,
                             wort + QLatin1Char(' ') + intzutext(m, 2) +
                                 (mitwerten ? QStringLiteral("*") : QStringLiteral(" ")),
                             9, 1);
        if (m == 1)
            erster = id;
    }
    if (vorhanden > 0) {
        // Below eight rows of four buttons, which gives room for 32 measurements.
        const int y = 34 + 8 * 28 + 6;
        d.add(0, y, QStringLiteral("* ==> Messung vorhanden"), 1);
        d.add(0, y + 24, QString::number(vorhanden) + QStringLiteral(" Messungen vorhanden"), 1);
    }
    const int knopf = d.doit();
    // OK and cancel were added before the first measurement button, so their ids lie below erster
    // and both end the selection.
    if (d.keincancelbutton || knopf < erster || knopf >= erster + kMaxMessungen)
        return false;
    // If the first button has id 3, a press on id 7 means measurement 5.
    k = knopf - erster + 1;
    return true;
}

// Returns to the selection after each edited measurement, until it is closed with OK or cancel.
void tinclino::messwerteeingabe(int nr)
{
    int k = 0;
    while (messungauswaehlen(nr, k))
        messwerteeingabe(nr, k);
}

// Edits the values of measurement k page by page. Each pass builds the dialog from the record,
// reads the shown rows back and then carries out the pressed button, so actions work on what was
// just typed.
void tinclino::messwerteeingabe(int nr, int k)
{
    twerte_inclino& r = rec(nr);
    // These are references into the record: edits and imports take effect at once. Cancel
    // therefore has to put back the copies made below.
    int& anz = r.anzwerteab[k];
    Inclinoreihe& A = r.mwaa[k];
    Inclinoreihe& B = r.mwbb[k];
    const int altanz = anz;
    const Inclinoreihe altA = A;
    const Inclinoreihe altB = B;
    const QString altname = r.messwertbezeichnung[k];
    // An import here also sets the diagram's depth step and widens its axes.
    const double altdelta = r.deltatiefe, altmin = r.minmesswert, altmax = r.maxmesswert, altd = r.dmesswert,
                 althoehe = r.g.hoehe;
    bool geschlossen = false; // closed at least once with a button other than cancel
    int s = 1;
    for (;;) {
        // Works out the shown rows b to e from the wanted start s, keeping the last page full.
        // With 100 values, s = 1 shows rows 1 to 60, and s = 61 shows 41 to 100 instead of a short
        // page. With no values e is 0 and b is 1, so no row is shown.
        const int e0 = std::min(std::max(s + kProSeite - 1, kProSeite), anz);
        const int e = e0;
        const int b = std::max(e - kProSeite + 1, 1);
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, kTitel);
        const int vor = d.add(0, 0, QStringLiteral("&vor     "), 9);
        const int zurueck = d.add(80, 0, QStringLiteral("&zurück  "), 9);
        const int abbruch = d.add(160, 0, QStringLiteral("&Abbruch "), 7);
        const int fertig = d.add(240, 0, QStringLiteral("&fertig  "), 8);
        const int loesch = d.add(320, 0, QStringLiteral("&löschen "), 9);
        const int klemmbrett = d.add(400, 0, QStringLiteral("Klemmbrett lesen"), 9);
        d.addinfomessage(
            540, 0, QStringLiteral("? "),
            QStringLiteral("Vorab in Excel oder einem Texteditor Werte (A und B => 4. und 6. Spalte) "
                           "markieren und kopieren."));
        const int anzahl = d.add(0, 28, intzutext(anz, 0) + QStringLiteral(" Messwerte ändern  "), 9);
        const int drehen = d.add(160, 28, QStringLiteral("A und B mit alpha umrechnen nach W und V"), 9);
        const int datei = d.add(460, 28, QStringLiteral("ASCII-Datei"), 9);
        d.add(0, 56, QStringLiteral("Bezeichnung:"), 1);
        const int name = d.addlang(100, 56, r.messwertbezeichnung[k], 4, 15, 30);
        d.add(240, 56, QStringLiteral("Kürzel A:"), 1);
        const int ka = d.addlang(310, 56, r.bucha[k], 4, 5, 25);
        d.add(380, 56, QStringLiteral("Kürzel B:"), 1);
        const int kb = d.addlang(450, 56, r.buchb[k], 4, 5, 25);
        const int da = d.add(0, 82, QStringLiteral("Messwert A darstellen"), r.darsta[k] == 6 ? 6 : 5);
        const int db = d.add(240, 82, QStringLiteral("Messwert B darstellen"), r.darstb[k] == 6 ? 6 : 5);
        for (int spalte = 0; spalte < 2; ++spalte) {
            const int x = spalte * 300;
            d.add(x, 108, QStringLiteral("Nr"), 1);
            d.add(x + 30, 108, QStringLiteral("t [m]"), 1);
            d.add(x + 110, 108, QStringLiteral("A [cm]"), 1);
            d.add(x + 190, 108, QStringLiteral("B [cm]"), 1);
        }
        std::vector<std::pair<int, int>> edits; // A and B edit of each shown row
        int ersterstext = 0;
        for (int i = b; i <= e; ++i) {
            const int zeile = i - b;
            const int x = (zeile / kProSpalte) * 300;
            const int y = 132 + (zeile % kProSpalte) * 22;
            d.add(x, y, intzutext(i, 2), 1);
            // Depths are not stored. They follow from the row, starting at 0: with a step of 0.5
            // m, row 3 lies at 1.00 m.
            const int t = d.add(x + 30, y, realzutext(1, 2, (i - 1) * r.deltatiefe), 1);
            if (i == b)
                ersterstext = t;
            const int ea = d.add(x + 110, y, realzutext(6, 2, A[size_t(i)]), 3);
            const int eb = d.add(x + 190, y, realzutext(6, 2, B[size_t(i)]), 3);
            edits.emplace_back(ea, eb);
        }
        // An empty measurement has no last edit to refer to. The step 4 matches the four controls
        // each row adds: number, depth, A and B. It has to change along with them.
        if (!edits.empty())
            d.defdeltaedit(ersterstext, edits.back().second, 4);
        const int knopf = d.doit();
        if (knopf == vor)
            s += kProSeite;
        else if (knopf == zurueck)
            s -= kProSeite;
        if (knopf == abbruch || knopf < 1 || d.keincancelbutton) {
            anz = altanz;
            r.messwertbezeichnung[k] = altname;
            r.deltatiefe = altdelta;
            r.minmesswert = altmin;
            r.maxmesswert = altmax;
            r.dmesswert = altd;
            r.g.hoehe = althoehe;
            // Restoring the first altanz values is enough, because rows beyond the count are not
            // read.
            for (int i = 1; i <= altanz; ++i) {
                A[size_t(i)] = altA[size_t(i)];
                B[size_t(i)] = altB[size_t(i)];
            }
            break;
        }
        geschlossen = true;
        r.messwertbezeichnung[k] = d.gettxt(name);
        r.bucha[k] = d.gettxt(ka);
        r.buchb[k] = d.gettxt(kb);
        r.darsta[k] = d.getbool56(da);
        r.darstb[k] = d.getbool56(db);
        diagrammundo();
        // Uses b and e of the page that was shown; s may already point to the next or previous
        // page.
        for (int i = b; i <= e; ++i) {
            const auto [ea, eb] = edits[size_t(i - b)];
            d.getsing(ea, A[size_t(i)]);
            d.getsing(eb, B[size_t(i)]);
        }
        if (knopf == fertig)
            break;
        if (knopf == anzahl) {
            int m = std::max(anz, 1);
            if (zahleingabe(nullptr, QStringLiteral("Messwerte"), QStringLiteral("Anzahl Messwerte"), 0,
                            kMaxInclinowerte, 1, 0, m)) {
                // A smaller count just cuts off the rows at the end, and their values stay unread
                // in the arrays. A larger count adds rows at the top, which shifts the present
                // values deeper.
                if (m > anz) {
                    // The values move to the end; the new rows at the top hold 0.
                    const int dazu = m - anz;
                    // Runs from the end because source and target overlap. Going from 3 to 5
                    // values moves 3 to 5, 2 to 4 and 1 to 3; in the other direction the value of
                    // row 3 would be overwritten before it had moved.
                    for (int i = anz; i >= 1; --i) {
                        A[size_t(i + dazu)] = A[size_t(i)];
                        B[size_t(i + dazu)] = B[size_t(i)];
                    }
                    for (int i = 1; i <= dazu; ++i)
                        A[size_t(i)] = B[size_t(i)] = 0;
                }
                anz = m;
            }
        } else if (knopf == klemmbrett) {
            tklemmbrett_auslesen leser;
            qint32 zeilen = 0;
            // At least two rows are needed, because the depth step is taken from the second.
            if (!leser.lesen(zeilen, kMaxInclinowerte, 7) || zeilen < 2) {
                inkompatibel();
            } else if (meldungsbox(QStringLiteral("Bestätigen"),
                                   QString::number(zeilen) +
                                       QStringLiteral(" Messungen vorhanden.|Jetzt einlesen ?|"),
                                   QStringLiteral("OK      |Abbruch |"), 0, 1) == 1) {
                const int n = std::min<int>(zeilen, kMaxInclinowerte);
                for (int i = 1; i <= n; ++i) {
                    A[size_t(i)] = zusingle(leser.get_double(i, 4));
                    B[size_t(i)] = zusingle(leser.get_double(i, 6));
                }
                // Row 1 counts as depth 0, so the depth in column 1 of row 2 is the step itself:
                // depths 0, 0.5 and 1.0 give 0.5.
                r.deltatiefe = leser.get_double(2, 1);
                anz = n;
                inclinoachsenanpassen(r, A, B, n, leser.get_double(n, 1));
            }
        } else if (knopf == datei) {
            if (dateioeffnendialog(ascipfad, asciname)) {
                TextFileReader f;
                QStringList zeilen;
                if (!f.open(asciname)) {
                    meldungfehler(f.errorMessage() + QLatin1Char('|'), 1);
                } else {
                    while (!f.atEnd())
                        zeilen << f.readLine();
                    const Inclinoimport imp = inclinowertelesen(zeilen);
                    // A file without usable values leaves the measurement as it is.
                    if (imp.anzahl > 0) {
                        for (int i = 1; i <= imp.anzahl; ++i) {
                            A[size_t(i)] = imp.a[size_t(i)];
                            B[size_t(i)] = imp.b[size_t(i)];
                        }
                        anz = imp.anzahl;
                        // Without a depth step from the file, the diagram keeps its own.
                        if (imp.mitdelta)
                            r.deltatiefe = imp.deltatiefe;
                        inclinoachsenanpassen(r, A, B, anz, imp.letztetiefe);
                    }
                    // Shown after the values that fit have been taken over.
                    if (imp.gekuerzt)
                        meldungsbox(QStringLiteral("Fehler"), QString::fromUtf8(kZuVieleInclinowerte),
                                    QStringLiteral("   OK   |"), 0, 1);
                }
            }
        } else if (knopf == drehen) {
            // Converts in place with the angle from the base data, turned from degrees into
            // radians. Pressing the button again converts the already converted values once more.
            const double winkel = r.alpha * std::numbers::pi / 180;
            for (int i = 1; i <= anz; ++i) {
                // Both values are copied first, since A is overwritten before B is calculated from
                // the same pair.
                const double a = A[size_t(i)], bb = B[size_t(i)];
                A[size_t(i)] = zusingle(umrechnenw(a, bb, winkel));
                B[size_t(i)] = zusingle(umrechnenv(a, bb, winkel));
            }
        } else if (knopf == loesch) {
            // Setting the count to 0 is enough to empty the measurement. The dialog closes, and
            // the comparison below notices the changed count.
            anz = 0;
            break;
        }
        // Brings s back into range after paging past either end or after the count has changed.
        // The inner max keeps the upper bound at 1 for an empty measurement, since clamp needs a
        // bound not below the lower one.
        s = std::clamp(s, 1, std::max(anz, 1));
    }
    // Compares with the state at opening instead of noting single edits, so values that were
    // changed and then restored do not count as a change. A different count settles it without
    // looking at the values.
    bool wertegeaendert = anz != altanz;
    for (int i = 1; i <= anz && !wertegeaendert; ++i)
        wertegeaendert = A[size_t(i)] != altA[size_t(i)] || B[size_t(i)] != altB[size_t(i)];
    if (wertegeaendert)
        geaendert();
    if (geschlossen)
        diagrammneuzeichnen();
}
