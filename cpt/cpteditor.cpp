// The CPT editor: chooser, menu of one CPT, its diagram dialogs, the
// information boxes, the readings editor with count and manipulation, the
// readings export, the shared fill colours and captions, and the clicks on
// the sheet that open them.
#include "cpt/cpteditor.h"

#include "base/dateidialoge.h"
#include "base/dateiliste.h"
#include "base/farbdialog.h"
#include "base/fenster.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cpt/cptdialoge.h"
#include "cpt/cptimport.h"
#include "cpt/cptzeichnen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "sep/blockzeilen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// The kinds are used for the builder as well as for the record dialog, so one list serves both.
// kJa and kNein are one check box in its two states.
constexpr int kText = 1, kGanz = 2, kEdit = 3, kTextfeld = 4, kJa = 5, kNein = 6, kAbbruch = 7, kVorgabe = 8,
              kKnopf = 9, kFarbfeld = 10;
/// Readings on one page of the readings editor.
constexpr int kProSeite = 20;
/// Length of the edit of the text below a CPT.
constexpr int kTextunterLaenge = 110;
/// Length of the caption edits.
constexpr int kUeberschriftLaenge = 50;
/// Largest pen width in millimetres.
constexpr float kMaxStiftbreite = 5.0f;

QString zahl(double x) { return realzutext(6, 2, x); }
int schalter(quint8 b) { return b == kCptJa ? kJa : kNein; }
QString einheit() { return holeeinheitkurz(); }
QString titel(const QString& vorne, const cpt& c) { return uebersetzedialogtext(vorne) + c.bez; }

// The hooks in cptdienste may be unset. This function and the two below test them, so the editor
// also works without a status line, undo or change mark.
void status(const QString& text)
{
    if (cptdienste().statustext)
        cptdienste().statustext(text, 1);
}
void undo()
{
    if (cptdienste().undospeichern)
        cptdienste().undospeichern();
}
void geaendert()
{
    if (cptdienste().dokumentgeaendert)
        cptdienste().dokumentgeaendert();
}

/// A text cut or padded with blanks to exactly n characters.
QString festelaenge(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

/// "aktuell: min/max = " over the values of readings 1..n, both from 0.
template <class Wert> QString minmaxtext(int n, Wert wert)
{
    double lo = 0, hi = 0;
    // The clamp keeps the index within the reading arrays whatever count is stored.
    for (int i = 1; i <= std::clamp(n, 0, kMaxMesswerte); ++i) {
        lo = std::min(lo, wert(i));
        hi = std::max(hi, wert(i));
    }
    return uebersetzedialogtext(QStringLiteral("aktuell: min/max = ")) + realzutext(0, 3, lo) +
           QStringLiteral(" / ") + realzutext(0, 3, hi);
}

/// A label and a number edit in one row of a builder dialog.
int zahlzeile(tdiajobu& b, int& y, const QString& label, double wert, std::vector<int>* abh = nullptr)
{
    // The callers hand over a label that is already translated, hence the closing 1.
    const int t = b.add(0, y, label, kText, 1);
    const int e = b.add(300, y, zahl(wert), kEdit);
    if (abh) {
        abh->push_back(t);
        abh->push_back(e);
    }
    // Callers that want a button beside the row just added place it at y - 26, so this step must
    // match those offsets.
    y += 26;
    return e;
}

// The text has to end with the opening bracket; unit and closing bracket are added here, so "x ["
// becomes "x [m]" when the unit is m.
QString mitEinheit(const char* text) { return uebersetzedialogtext(QString::fromUtf8(text)) + einheit() + "]"; }

/// The menu of one CPT; true when its window was closed (the editor ends).
bool cptmenue(tdrucksondierung& d, int& aktuell, int& anzahl)
{
    // aktuell and anzahl belong to the caller and are changed here: deleting lowers the count,
    // duplicating raises it and moves on to the copy. The slot is fetched anew in each round for
    // that reason. A result of false leads back to the chooser.
    for (;;) {
        cpt* cp = d.slot(aktuell);
        if (!cp)
            return false;
        cpt& c = *cp;
        status(uebersetzedialogtext(QStringLiteral("Drucksondierung: ")) + QStringLiteral("Bez.: ") + c.bez);
        tdiajobu& b = *mydiajobu;
        b.init(nullptr, titel(QStringLiteral("Drucksondierung: "), c), 1);
        // The close box too leaves the text below as it was typed.
        b.setzeabbruchliest();
        int y = 0;
        auto knopf = [&](const char* text, int art = kKnopf) {
            const int n = b.add(0, y, QString::fromUtf8(text), art);
            y += 28;
            return n;
        };
        const int fertig = knopf("&fertig                      ", kVorgabe);
        const int grund = knopf("&Grunddaten                  ");
        const int einlesen = knopf("Me&sswerte einlesen          ");
        const int loeschen = knopf("&löschen                     ");
        const int mantel = knopf("&Mantelreibung               ");
        const int verh = knopf("&Reibungsverhältnis          ");
        // The row was already advanced, so going back 28 puts "Info" beside the button just added.
        const int infoverh = b.add(280, y - 28, QStringLiteral("Info"), kKnopf);
        const int poren = knopf("&Porenwasserdruck            ");
        const int auswertung = knopf("Es / phi / cu               ");
        const int rfes = knopf("S&teifemodul = f(Rf)         ");
        const int infoes = b.add(280, y - 28, QStringLiteral("Info"), kKnopf);
        const int ascii = knopf("als AS&CII-Date&i speichern  ");
        const int farben = knopf("&Farben Reibung + Es, phi, cu");
        const int beschr = knopf("&Beschriftungen              ");
        const int werte = knopf("Mess&werte ändern            ");
        const int mani = knopf("manipulieren                ");
        const int dupl = knopf("&duplizieren                 ");
        b.add(0, y, QStringLiteral("Text unter Sondierung:"), kText);
        const int text = b.addlang(0, y + 20, c.textunter.leftJustified(kTextunterLaenge, QLatin1Char(' ')),
                                   kTextfeld, 40, kTextunterLaenge);
        const int k = b.doit();
        // The text is taken after every run, also one the close box ends.
        // The edit shows it padded with blanks; the padding alone is no
        // change.
        const QString neu = b.gettxt(text);
        if (neu != c.textunter.leftJustified(kTextunterLaenge, QLatin1Char(' ')))
            c.textunter = neu;
        // Tested after the text was taken over, so closing the window keeps what was typed below
        // the CPT.
        if (b.keincancelbutton || k < 1)
            return true;
        if (k == fertig)
            return false;
        if (k == grund)
            grunddatenbearbeiten(d, aktuell);
        else if (k == einlesen)
            messwerteeinlesen(d, c);
        else if (k == loeschen) {
            if (meldungsboxmitton(QStringLiteral("Bestätigen"),
                                  uebersetzedialogtext(QStringLiteral("Drucksondierung ")) + c.bez +
                                      uebersetzedialogtext(QStringLiteral(" wirklich löschen ? |")),
                                  QStringLiteral("  ja  | nein |"), 0, 1) == 1) {
                // Closes the gap so that the CPTs stay numbered without holes. Deleting 2 of 4
                // moves 3 to 2 and 4 to 3, then clears 4 and leaves a count of 3. The loop has to
                // run upwards, since each step overwrites the CPT the step before has copied.
                for (int i = aktuell + 1; i <= anzahl; ++i)
                    d.cptkopieren(i - 1, i);
                d.cptnullen(anzahl);
                --anzahl;
                // aktuell now names another CPT or none, so the menu must not go on with it.
                return false;
            }
        } else if (k == mantel)
            mantelreibungbearbeiten(d, aktuell);
        else if (k == verh)
            reibungsverhaeltnisbearbeiten(d, aktuell);
        else if (k == infoverh)
            inforeibungsverhaeltnis();
        else if (k == poren)
            porenwasserdruckbearbeiten(d, aktuell);
        else if (k == auswertung)
            auswertungwaehlen(d, aktuell);
        else if (k == rfes)
            rfesbearbeiten(d, aktuell);
        else if (k == infoes)
            infosteifemodul();
        else if (k == ascii)
            messwerteschreiben(d, aktuell);
        else if (k == farben)
            farbenbearbeiten(d);
        else if (k == beschr)
            beschriftungenbearbeiten(d);
        else if (k == werte)
            messwertebearbeiten(d, aktuell);
        else if (k == mani)
            messwertemanipulieren(d, aktuell);
        else if (k == dupl) {
            // Remembered before duplicating; the copy is placed 1 to the right of this value, so
            // 12.5 gives 13.5.
            const double altx = c.xpos;
            if (d.cptduplizieren(aktuell, anzahl)) {
                ++anzahl;
                aktuell = anzahl;
                // aktuell has changed, so the new CPT is fetched by its number; c still refers to
                // the one duplicated.
                cpt& neu = *d.slot(aktuell);
                neu.bez = QStringLiteral("NEU");
                neu.xpos = float(altx + 1.0);
                grunddatenbearbeiten(d, aktuell);
            }
        }
    }
}

/// A record dialog of text lines with one OK button.
void infobox(const QStringList& zeilen)
{
    // Uses the shared record dialog, so a caller's own dialog in it is gone afterwards. Which
    // button ended it does not matter.
    tdialog& t = *dialog;
    tdialoginit(t);
    int y = 0;
    for (const QString& z : zeilen) {
        tdialogadd(t, 0, y, z, kText, 1);
        y += 20;
    }
    tdialogadd(t, 0, y + 10, QStringLiteral("&OK      "), kVorgabe);
    tdialoganordnen(t);
    int knopf = 0;
    tdialogdoit(t, knopf);
}

/// One row of a soil table: the Rf text from column 2, the soil kind from column 18.
QString bodenzeile(const char* rf, const char* boden)
{
    // One blank plus the Rf text, filled to 17 characters, makes the soil names line up below each
    // other.
    return (QStringLiteral(" ") + QString::fromUtf8(rf)).leftJustified(17, QLatin1Char(' ')) +
           uebersetzedialogtext(QString::fromUtf8(boden));
}

} // namespace

// One instance for the whole program, created at the first call; the hooks are set by assigning to
// the returned reference.
Cptdienste& cptdienste()
{
    static Cptdienste d;
    return d;
}

// --- Editor -----------------------------------------------------------------------------------

void welchencpt(tdrucksondierung& d, int iklick, bool kommeausklicken)
{
    // The working count; d.cptct is brought in line after each menu and once more at the end.
    // iklick is used only when the call comes from a click, and the chooser is then skipped.
    int anzahl = std::clamp(d.cptct, 0, kMaxCpts);
    bool menue = false;
    for (;;) {
        int aktuell = 0;
        if (kommeausklicken) {
            aktuell = iklick;
        } else {
            tdialog& t = *dialog;
            tdialoginit(t);
            tdialogtitel(t, QStringLiteral("Drucksondierung"));
            tdialogadd(t, 20, 0, QStringLiteral("Editor Drucksondierung "), kText);
            const int leave = tdialogadd(t, 220, 0, QStringLiteral("&zur Menüleiste "), kVorgabe);
            const int neu = tdialogadd(t, 400, 0, QStringLiteral("&neue    "), kKnopf);
            // Controls are numbered in the order they are added, so the CPT buttons follow without
            // a gap from here. Nothing else may be added between them.
            const int erster = t.anz + 1;
            // Three buttons in a row: CPT 5 gets column 1 and row 1, which is x = 170 and y = 60.
            for (int i = 1; i <= anzahl; ++i)
                tdialogadd(t, 20 + 150 * ((i - 1) % 3), 35 + 25 * ((i - 1) / 3),
                           festelaenge(d.slot(i) ? d.slot(i)->bez : QString(), 15), kKnopf, 1);
            tdialoganordnen(t);
            int knopf = 0;
            tdialogdoit(t, knopf);
            if (t.keincancelbutton || knopf == leave)
                break;
            if (knopf == neu) {
                if (anzahl + 1 > kMaxCpts) {
                    meldungsbox(QStringLiteral("Fehler"), kZuVieleCpts, QStringLiteral("   OK   |"), 0, 1);
                    break;
                }
                // An existing slot behind the last CPT is used again; only a missing one is
                // created. If that fails the editor ends with the old count.
                if (!d.slot(anzahl + 1) && !d.cptanlegen(anzahl + 1))
                    break;
                ++anzahl;
                // A name of blanks gives the button a width, and grunddatenbearbeiten leaves such
                // a name as it is.
                d.slot(anzahl)->bez = QString(15, QLatin1Char(' '));
                aktuell = anzahl;
            } else if (knopf >= erster && knopf < erster + anzahl) {
                // The reverse of the numbering above: with the first button at 4, button 6 is CPT
                // 3.
                aktuell = knopf - erster + 1;
            } else {
                break;
            }
        }
        // Also catches a number from a click that fits no CPT, before anything is saved for undo.
        if (!d.slot(aktuell) || aktuell < 1 || aktuell > std::max(anzahl, 0))
            break;
        // Snapshot and undo step are taken before the menu opens, because the menu and its dialogs
        // write straight into d.
        const QByteArray vorher = cptdienste().dokumentstand ? cptdienste().dokumentstand() : QByteArray();
        undo();
        menue = true;
        const bool ende = cptmenue(d, aktuell, anzahl);
        // A CPT only looked at leaves the document saved; a new or deleted
        // CPT counts as a change.
        d.cptct = anzahl;
        // Without the snapshot hook there is nothing to compare, so each visit counts as a change.
        if (!cptdienste().dokumentstand || cptdienste().dokumentstand() != vorher)
            geaendert();
        // A click asks for one CPT only, so the chooser does not follow.
        if (ende || kommeausklicken)
            break;
    }
    d.cptct = anzahl;
    status(QString());
    // Leaving the chooser without having opened a menu needs no redraw.
    if (menue && cptdienste().neuzeichnen)
        cptdienste().neuzeichnen();
}

// --- Base data -------------------------------------------------------------------------------

void grunddatenbearbeiten(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return;
    cpt& c = *cp;
    // The extra buttons store all inputs in c and show the dialog again; "Abbruch" needs this copy
    // to undo those earlier rounds.
    const cpt alt = c;
    for (;;) {
        tdiajobu& b = *mydiajobu;
        b.init(nullptr, titel(QStringLiteral("Drucksondierung: "), c), 1);
        int y = 0;
        const int qc = b.add(0, y, QStringLiteral("Spitzenwiderstand darstellen"), schalter(c.mitspitzendruck));
        y += 28;
        b.add(0, y, QStringLiteral("Bezeichnung "), kText);
        const int bez = b.add(300, y, festelaenge(c.bez, 25), kTextfeld, 1);
        y += 26;
        b.add(0, y, mitEinheit("Höhe ["), kText, 1);
        const int hoehe = b.add(300, y, c.hoehetext.leftJustified(15, QLatin1Char(' ')), kTextfeld, 1);
        y += 26;
        const int dh = zahlzeile(b, y, mitEinheit("Höhenversatz ["), c.dhoehe);
        const int x = zahlzeile(b, y, mitEinheit("x ["), c.xpos);
        const int stift = zahlzeile(b, y, uebersetzedialogtext(QStringLiteral("Strichstärke [mm]")), c.penbreite);
        // Stands beside the pen width row, one row step back.
        const int farbe = b.addfarbbutton(440, y - 26, QStringLiteral("&Farbe  "), kKnopf, QStringLiteral("XX"),
                                          c.ro, c.ge, c.bl);
        b.add(0, y, minmaxtext(c.anzwerte, [&c](int i) { return double(c.druck[size_t(i)]); }), kText, 1);
        y += 26;
        const int mn = zahlzeile(b, y, uebersetzedialogtext(QStringLiteral("min. Spitzenwiderstand [MN/m²]")),
                                 c.sznull);
        const int mx = zahlzeile(b, y, uebersetzedialogtext(QStringLiteral("max. Spitzenwiderstand [MN/m²]")),
                                 c.szmax);
        const int dszb =
            zahlzeile(b, y, uebersetzedialogtext(QStringLiteral("Teilung Spitzenwiderstand [MN/m²]")), c.dszb);
        const int szb = zahlzeile(b, y, mitEinheit("Breite der DS ["), c.szb);
        const int szt = zahlzeile(b, y, mitEinheit("Tiefe der DS ["), c.szt);
        // The depth of the last reading in the array, offered by the button beside the depth edit.
        // The clamp keeps the index valid; without readings it is element 0.
        const double maxtiefe = c.tiefe[size_t(std::clamp(c.anzwerte, 0, kMaxMesswerte))];
        const int maxknopf =
            b.add(440, y - 26,
                  uebersetzedialogtext(QStringLiteral("Max Tiefe = ")) + realzutext(0, 2, maxtiefe) +
                      QLatin1Char(' ') + einheit(),
                  kKnopf, 1);
        const int dszt = zahlzeile(b, y, mitEinheit("Teilung Tiefe ["), c.dszt);
        // The stored size is ten times the shown one; it is multiplied by 10 again when it is read
        // below.
        const int groesse =
            zahlzeile(b, y, uebersetzedialogtext(QStringLiteral("Schriftgröße Achsen [mm]")), c.rmag_achsen_cpt / 10);
        b.add(0, y, QStringLiteral("Bezeichnung und Höhe:"), kText);
        const int ausr = b.addcombo(300, y, QStringLiteral("zentriert|rechtsbündig|linksbündig|"), 140, 80,
                                    std::clamp(int(c.cptbez_zereli), 1, 3));
        y += 30;
        b.addumrahmung(0, y + 18, 55, y + 18, QStringLiteral("Tiefenangabe:"));
        // artabshoehe is 1 for this box, 2 for the other and 0 when neither is ticked.
        const int nurabs = b.add(20, y + 18, QStringLiteral("&nur abs. Höhe"), c.artabshoehe == 1 ? kJa : kNein);
        const int plusabs = b.add(220, y + 18, QStringLiteral("+ a&bs. Höhe"), c.artabshoehe == 2 ? kJa : kNein);
        // Linked in both directions, so that ticking either box acts on the other.
        b.verknoder(nurabs, plusabs);
        b.verknoder(plusabs, nurabs);
        y += 60;
        const int hinter = b.addfarbbutton(0, y, QStringLiteral("Hintergrund"), kKnopf, QStringLiteral("XX"),
                                           c.myrgb.r, c.myrgb.g, c.myrgb.b);
        y += 34;
        b.add(0, y, QStringLiteral("&OK       "), kVorgabe);
        const int abbruch = b.add(200, y, QStringLiteral("&Abbruch  "), kAbbruch);
        const int k = b.doit();
        if (k == abbruch || k < 1) {
            c = alt;
            return;
        }
        c.mitspitzendruck = quint8(b.getbool56(qc));
        // The edit holds 25 characters, so the old name and that width are passed along for the
        // comparison with what was typed.
        QString name = unveraendertbehalten(b.gettxt(bez), c.bez, 25);
        // Removes the padding of the edit. A name made of blanks only is kept, since a new CPT
        // starts with such a name.
        while (name.endsWith(QLatin1Char(' ')) && !name.trimmed().isEmpty())
            name.chop(1);
        c.bez = name;
        b.getsing(dh, c.dhoehe);
        b.getsing(x, c.xpos);
        b.getsing(stift, c.penbreite);
        c.penbreite = std::clamp(c.penbreite, 0.0f, kMaxStiftbreite);
        b.getsing(mn, c.sznull);
        b.getsing(mx, c.szmax);
        // The maximum is settled first, then the minimum yields to it: min 30 and max 20 become 19
        // and 20. The negated comparison also holds when a value is no number.
        if (c.szmax < 0)
            c.szmax = 1;
        if (!(c.szmax > c.sznull))
            c.sznull = c.szmax - 1;
        b.getsing(dszb, c.dszb);
        b.getsing(szb, c.szb);
        b.getsing(szt, c.szt);
        // The division is stored as an integer but edited as a decimal number, so it goes through
        // a float and is rounded.
        float teilung = float(c.dszt);
        b.getsing(dszt, teilung);
        // The limits keep the conversion to a 32-bit integer within its range for any typed
        // number.
        c.dszt = qint32(std::clamp(std::nearbyint(double(teilung)), -1e6, 1e6));
        // A division as large as the depth or larger is set to the rounded depth: for a depth of
        // 10 and a division of 20 it becomes 10.
        if (!(c.szt > float(c.dszt)))
            c.dszt = qint32(std::clamp(std::nearbyint(double(c.szt)), -1e6, 1e6));
        // A depth division below 1 would draw no grid at all.
        c.dszt = std::max<qint32>(c.dszt, 1);
        float g = c.rmag_achsen_cpt / 10;
        b.getsing(groesse, g);
        // Keeps the size between 1.5 and 3.0 mm as shown: an input of 2.5 is stored as 25, an
        // input of 5 as 30.
        c.rmag_achsen_cpt = std::clamp(g * 10, 15.0f, 30.0f);
        c.cptbez_zereli = std::clamp(b.getcombo(ausr), 1, 3);
        // Should both boxes be ticked, the first one decides.
        c.artabshoehe = b.getbool(nurabs) ? 1 : b.getbool(plusabs) ? 2 : 0;

        // Set by each case that needs the dialog again. The inputs are in c by then, so the
        // rebuilt dialog shows what was typed.
        bool nochmal = false;
        // The height reads as a number up to its first blank ("0.00 m").
        QString h = b.gettxt(hoehe).trimmed();
        const QString zahl = erstereswert(h);
        double hw = 0;
        if (!textzureal(zahl.isEmpty() ? QStringLiteral(" ") : zahl, hw)) {
            // Text and number of the height change only together; after an error both keep their
            // old values and the dialog comes back. The other inputs have been stored already.
            meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Eingabefehler bei y-Ordinate !!|"),
                        QStringLiteral("OK       |"), 0, 1);
            nochmal = true;
        } else {
            c.hoehetext = h;
            c.hoehe = float(hw);
        }
        // The colour dialogs write straight into c, and the next round shows the new sample.
        if (k == farbe) {
            farbdialog(c.ro, c.ge, c.bl, QString(), 0);
            nochmal = true;
        } else if (k == hinter) {
            farbdialog(c.myrgb.r, c.myrgb.g, c.myrgb.b, QStringLiteral("Hintergrund"), 0);
            nochmal = true;
        } else if (k == maxknopf) {
            // The first button answers 1; any other answer leaves the depth as typed.
            if (meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Max Tiefe übernehmen ?|"),
                            QStringLiteral("ja       |nein     |"), 0, 1) == 1)
                c.szt = float(maxtiefe);
            nochmal = true;
        }
        if (!nochmal)
            return;
    }
}

// --- fs, Rf, u -------------------------------------------------------------------------------

namespace
{

/// The sleeve-friction and friction-ratio dialogs: a "darstellen" box and
/// four values enabled with it; the values are stored on OK while it is on.
void viererdialog(cpt& c, const QString& kopf, const QString& dar, quint8& schalterwert, const QString& minmax,
                  const std::array<std::pair<QString, float*>, 4>& felder, const QString& ok, const QString& abbruch)
{
    // The fields are pointers into the CPT, so nothing may be written through them before OK is
    // known. The labels come translated; the order of felder sets the order of the rows.
    tdiajobu& b = *mydiajobu;
    b.init(nullptr, kopf + c.bez, 1);
    const int box = b.add(0, 0, dar, schalter(schalterwert));
    int y = 30;
    std::vector<int> abh;
    abh.push_back(b.add(0, y, minmax, kText, 1));
    y += 26;
    std::array<int, 4> edits{};
    for (size_t i = 0; i < felder.size(); ++i)
        edits[i] = zahlzeile(b, y, felder[i].first, *felder[i].second, &abh);
    const int okn = b.add(0, y + 10, ok, kVorgabe);
    b.add(200, y + 10, abbruch, kAbbruch);
    // The min/max line and the four rows follow the box; OK and "Abbruch" are left out so that the
    // dialog can be ended either way.
    for (int n : abh)
        b.swapaktiv(box, n);
    if (b.doit() != okn)
        return;
    // When the diagram is switched off the switch alone is stored and the four values stay.
    schalterwert = quint8(b.getbool56(box));
    if (schalterwert == kCptJa)
        for (size_t i = 0; i < felder.size(); ++i)
            b.getsing(edits[i], *felder[i].second);
}

} // namespace

void mantelreibungbearbeiten(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return;
    cpt& c = *cp;
    // The readings are passed as a function because minmaxtext also serves values that are
    // computed, such as the friction ratio.
    viererdialog(c, uebersetzedialogtext(QStringLiteral("Mantelreibung: ")),
                 QStringLiteral("&Mantelreibung darstellen"), c.mitreibung,
                 minmaxtext(c.anzwerte, [&c](int i) { return double(c.reib[size_t(i)]); }),
                 {{{uebersetzedialogtext(QStringLiteral("max. Mantelreibung [MN/m²]")), &c.szmaxreib},
                   {uebersetzedialogtext(QStringLiteral("Teilung des Diagramms [MN/m²]")), &c.dszbreib},
                   {mitEinheit("Breite des Diagramms ["), &c.szbreib},
                   {mitEinheit("Abstand zum Spitzendr. ["), &c.disreib}}},
                 QStringLiteral("&OK      "), QStringLiteral("&Abbruch "));
}

void reibungsverhaeltnisbearbeiten(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return;
    cpt& c = *cp;
    viererdialog(c, uebersetzedialogtext(QStringLiteral("Reibungsverhältnis: ")),
                 QStringLiteral("&Reibungsverhältnis darstellen"), c.mitverhaeltnis,
                 minmaxtext(c.anzwerte,
                            [&c](int i) {
                                // The ratio is computed for each reading from its cone resistance
                                // and sleeve friction while the range is searched.
                                return tdrucksondierung::reibungsverhaeltnis(c.druck[size_t(i)],
                                                                            c.reib[size_t(i)]);
                            }),
                 {{{uebersetzedialogtext(QStringLiteral("max. Verhältnis [-]")), &c.szmaxverh},
                   {uebersetzedialogtext(QStringLiteral("Teilung des Diagramms [-]")), &c.dszbverh},
                   {mitEinheit("Breite des Diagramms ["), &c.szbverh},
                   {mitEinheit("Abstand zum Spitzendr.["), &c.disverh}}},
                 QStringLiteral("&OK       "), QStringLiteral("&Abbruch  "));
}

void porenwasserdruckbearbeiten(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return;
    cpt& c = *cp;
    // These are the fields this dialog can change. They are saved one by one because the colour
    // button stores the inputs and runs the dialog again, and "Abbruch" has to undo that as well.
    const quint8 altschalter = c.mitporenwasserdruck;
    const float altmin = c.szminpwdr, altmax = c.szmaxpwdr, altteil = c.dszbpwdr, altbreite = c.szbpwdr,
                altabstand = c.dispwdr;
    const rstifttype_ext altstift = c.pwdr_stift;
    for (;;) {
        tdiajobu& b = *mydiajobu;
        b.init(nullptr, titel(QStringLiteral("Porenwasserdruck: "), c), 1);
        const int box = b.add(0, 0, QStringLiteral("&Porenwasserdruck darstellen"), schalter(c.mitporenwasserdruck));
        int y = 30;
        std::vector<int> abh;
        abh.push_back(
            b.add(0, y, minmaxtext(c.anzwerte, [&c](int i) { return double(c.pwdr[size_t(i)]); }), kText, 1));
        y += 26;
        const int mn =
            zahlzeile(b, y, uebersetzedialogtext(QStringLiteral("min. Porenwasserdruck [MN/m²]")), c.szminpwdr, &abh);
        const int mx =
            zahlzeile(b, y, uebersetzedialogtext(QStringLiteral("max. Porenwasserdruck [MN/m²]")), c.szmaxpwdr, &abh);
        const int teil =
            zahlzeile(b, y, uebersetzedialogtext(QStringLiteral("Teilung des Diagramms [MN/m²]")), c.dszbpwdr, &abh);
        const int breite = zahlzeile(b, y, mitEinheit("Breite des Diagramms ["), c.szbpwdr, &abh);
        const int abstand = zahlzeile(b, y, mitEinheit("Abstand zum Nachbardiagr. ["), c.dispwdr, &abh);
        const int stift = zahlzeile(b, y, uebersetzedialogtext(QStringLiteral("Stiftbreite [mm]")),
                                    c.pwdr_stift.penwidth, &abh);
        const int farbe = b.addfarbbutton(0, y, QStringLiteral("Stiftfarbe"), kKnopf, QStringLiteral("XX"),
                                          c.pwdr_stift.r, c.pwdr_stift.g, c.pwdr_stift.b);
        abh.push_back(farbe);
        y += 34;
        b.add(0, y, QStringLiteral("&OK       "), kVorgabe);
        const int abbruch = b.add(200, y, QStringLiteral("&Abbruch  "), kAbbruch);
        // Here the colour button is linked too, so with the diagram off there is no way into the
        // colour dialog.
        for (int n : abh)
            b.swapaktiv(box, n);
        const int k = b.doit();
        if (k == abbruch || k < 1) {
            c.mitporenwasserdruck = altschalter;
            c.szminpwdr = altmin;
            c.szmaxpwdr = altmax;
            c.dszbpwdr = altteil;
            c.szbpwdr = altbreite;
            c.dispwdr = altabstand;
            c.pwdr_stift = altstift;
            return;
        }
        c.mitporenwasserdruck = quint8(b.getbool56(box));
        if (c.mitporenwasserdruck == kCptJa) {
            b.getsing(mn, c.szminpwdr);
            b.getsing(mx, c.szmaxpwdr);
            // The three steps give a range that contains 0 and is not empty. An input of 0.5 and
            // 0.2 is swapped to 0.2 and 0.5 and becomes 0 to 0.5; -0.1 and -0.3 become -0.3 to
            // 0.01. Swapping has to come first, otherwise the limits would be applied to the wrong
            // ends.
            if (c.szmaxpwdr < c.szminpwdr)
                std::swap(c.szminpwdr, c.szmaxpwdr);
            if (c.szminpwdr > 0)
                c.szminpwdr = 0;
            if (c.szmaxpwdr < 0.01f)
                c.szmaxpwdr = 0.01f;
            b.getsing(teil, c.dszbpwdr);
            b.getsing(breite, c.szbpwdr);
            b.getsing(abstand, c.dispwdr);
            b.getsing(stift, c.pwdr_stift.penwidth);
            // Keeps the pen between 0 and 5 mm, like the pen of the base data.
            c.pwdr_stift.penwidth = std::clamp(c.pwdr_stift.penwidth, 0.0f, kMaxStiftbreite);
        }
        // The colour button is the only one that leads to another round.
        if (k != farbe)
            return;
        farbdialog(c.pwdr_stift.r, c.pwdr_stift.g, c.pwdr_stift.b, QStringLiteral("Farbe"), 0);
    }
}

// --- Information boxes ---------------------------------------------------------------------------

void infosteifemodul()
{
    QStringList z;
    // Each line is translated as a whole, so its text including the inner blanks is the key;
    // changing a blank changes the key.
    for (const char* t : {"Steifemodul = Faktor * Spitzenwiderstand", "Ton       Faktor = 1.0 - 2.0",
                          "Schluff   Faktor = 2.0 - 3.0", "Sand      Faktor = 3.0 - 5.0",
                          "Kies      Faktor = 5.0 - 7.0", "Tiefen <= 0.0    ==> keine Berücksichtigung"})
        z << uebersetzedialogtext(QString::fromUtf8(t));
    infobox(z);
}

void inforeibungsverhaeltnis()
{
    const QString kopf =
        uebersetzedialogtext(QStringLiteral("Reibungsverhältnis Rf = Mantelreibung / Spitzenwiderstand * 100"));
    const QString striche(60, QLatin1Char('-'));
    static const std::pair<const char*, const char*> grundbau[] = {
        {"0.6", "etw. grobsandiger Sand"}, {"0.6 - 1.0", "Sand"},          {"1.1", "Feinsand"},
        {"1.1 - 1.4", "schluffiger Sand"}, {"1.4 - 1.8", "toniger Sand"}, {"1.8 - 2.2", "sandiger Ton"},
        {"2.2 - 2.5", "Lehm, Schluff"},    {"2.5 - 3.0", "schluffiger Ton"}, {"3.0 - 4.0", "Ton"},
        {"4.0 - 6.0", "toniger Torf"},     {"> 10.0", "Torf"}};
    static const std::pair<const char*, const char*> fugro[] = {
        {"0.0 - 0.5", "Kies, sandig"},
        {"0.5 - 0.8", "Mittel- bis Grobsande"},
        {"0.8 - 1.2", "Fein- bis Mittelsande"},
        {"1.2 - 1.6", "schluffige Feinsande"},
        {"1.6 - 2.5", "feinsandige Schluffe"},
        {"2.5 - 3.5", "Schluff, etwas tonig"},
        {"3.5 - 4.5", "Schluff, tonig oder Ton, stark schluffig"},
        {"> 4.5", "Ton oder Torf-Ton-Gemische"}};
    // A generic lambda, because the two tables are arrays of different length.
    auto box = [&](const char* ueberschrift, const auto& zeilen) {
        QStringList z{kopf, uebersetzedialogtext(QString::fromUtf8(ueberschrift)), striche};
        for (const auto& [rf, boden] : zeilen) {
            // A single value stands under the column head.
            const QString r = QString::fromUtf8(rf);
            // Up to three characters count as a single value: five blanks and a field of 12 make
            // 17 characters, the same width bodenzeile uses, so the soil names stay in one column.
            // "0.6" goes this way, "> 4.5" goes through bodenzeile.
            z << (r.size() <= 3 ? QStringLiteral("     ") + r.leftJustified(12, QLatin1Char(' ')) +
                                      uebersetzedialogtext(QString::fromUtf8(boden))
                                : bodenzeile(rf, boden));
        }
        infobox(z);
    };
    // The boxes appear one after the other; the second opens when the first is closed.
    box("     Rf          Bodenart (Grundbautaschenbuch)", grundbau);
    box("     Rf          Bodenart (FUGRO)", fugro);
}

// --- Readings editor ---------------------------------------------------------------------------

void messwertebearbeiten(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return;
    cpt& c = *cp;
    // The first reading of the wanted page; the page really shown may start earlier.
    int s = 1;
    for (;;) {
        // The last page is filled from behind. With 45 readings, s = 1 shows 1 to 20, while s = 41
        // gives last = 45 and first = 26. Without readings last is 0 and first is 1, so the loops
        // over the page do not run.
        const int last = std::min(std::max(s + kProSeite - 1, kProSeite), c.anzwerte);
        const int first = std::max(last - kProSeite + 1, 1);
        tdialog& t = *dialog;
        tdialoginit(t);
        tdialogtitel(t, titel(QStringLiteral("Drucksondierung: "), c), 1);
        const int vor = tdialogadd(t, 0, 0, QStringLiteral("&vor    "), kKnopf);
        const int zurueck = tdialogadd(t, 90, 0, QStringLiteral("&zurück "), kKnopf);
        const int abbruch = tdialogadd(t, 180, 0, QStringLiteral("&Abbruch"), kAbbruch);
        const int fertig = tdialogadd(t, 270, 0, QStringLiteral("&fertig "), kVorgabe);
        const int gehe = tdialogadd(t, 0, 28, QStringLiteral("&Gehe zu Nr.:"), kKnopf);
        const int gehenr = tdialogadd(t, 110, 28, intzutext(first, 4), kGanz);
        const int anzahl =
            tdialogadd(t, 200, 28, intzutext(c.anzwerte, 4) + QStringLiteral(" Anzahl Messwerte ändern"), kKnopf);
        tdialogadd(t, 0, 56, QStringLiteral("Nr"), kText);
        tdialogadd(t, 50, 56, QStringLiteral("Tiefe"), kText);
        tdialogadd(t, 150, 56, QStringLiteral("Spitzenwiderstand"), kText);
        tdialogadd(t, 290, 56, QStringLiteral("Mantelreibung"), kText);
        tdialogadd(t, 430, 56, QStringLiteral("Porenwasserdruck"), kText);
        // The first control of the grid. Each reading adds five controls in a fixed order, number,
        // depth, cone resistance, sleeve friction, pore pressure; reading the page back relies on
        // this layout.
        const int erstezeile = t.anz + 1;
        for (int i = first; i <= last; ++i) {
            const int y = 80 + (i - first) * 24;
            tdialogadd(t, 0, y, intzutext(i, 4), kText, 1);
            tdialogadd(t, 50, y, realzutext(8, 3, c.tiefe[size_t(i)]), kEdit);
            tdialogadd(t, 150, y, realzutext(12, 6, c.druck[size_t(i)]), kEdit);
            tdialogadd(t, 290, y, realzutext(12, 6, c.reib[size_t(i)]), kEdit);
            tdialogadd(t, 430, y, realzutext(12, 6, c.pwdr[size_t(i)]), kEdit);
        }
        // Tells the dialog that the edits form a grid with five controls to a row; without
        // readings there is no grid.
        if (last >= first)
            tdialogdefdeltaedit(t, erstezeile, t.anz, 5);
        tdialoganordnen(t);
        int knopf = 0;
        tdialogdoit(t, knopf);
        // Leaves the page on screen unread, while pages stored in earlier rounds remain. The
        // sorting after the loop still takes place.
        if (knopf == abbruch || knopf < 1 || t.keincancelbutton)
            break;
        for (int i = first; i <= last; ++i) {
            // The number label of the row; its four edits follow at basis + 1 to basis + 4. For
            // the third row shown it is erstezeile + 10.
            const int basis = erstezeile + (i - first) * 5;
            for (int k = 0; k < 4; ++k) {
                // Has to follow the order in which the edits were added above.
                twerte& w = k == 0 ? c.tiefe : k == 1 ? c.druck : k == 2 ? c.reib : c.pwdr;
                // A reading the user left as shown keeps its digits beyond those shown.
                const QString text = t.a[size_t(basis + 1 + k)].stri.trimmed();
                // Width and decimals must equal those used for showing, or untouched cells would
                // look edited. A depth of 1.23456 is shown as 1.235; if that text is still there
                // the stored value stays.
                if (text == realzutext(k == 0 ? 8 : 12, k == 0 ? 3 : 6, w[size_t(i)]).trimmed())
                    continue;
                float v = 0;
                textzusingle(text, v, true);
                // Only a real difference marks the document as changed, so leafing through the
                // pages does not.
                if (v != w[size_t(i)]) {
                    w[size_t(i)] = v;
                    geaendert();
                }
            }
        }
        if (knopf == fertig)
            break;
        if (knopf == vor) {
            s += kProSeite;
        } else if (knopf == zurueck) {
            s -= kProSeite;
        } else if (knopf == gehe) {
            // Starts from the current position; a number outside the readings is pulled back by
            // the clamp below.
            qint32 z = s;
            textzuint(t.a[size_t(gehenr)].stri.trimmed(), z, true);
            s = z;
        } else if (knopf == anzahl) {
            // Fills the same shared dialog anew, so the cells of the page have to be read before
            // this call, as happens above.
            anzahlmesswerteaendern(d, nr);
        }
        // The upper end is at least 1, which keeps the range valid for a CPT without readings. It
        // also corrects the position after the count was reduced.
        s = std::clamp(s, 1, std::max(c.anzwerte, 1));
    }
    // Done once on leaving, whichever button was used. Sorting in between would move rows while
    // the user is leafing through them.
    tdrucksondierung::messwertesortieren(c, c.anzwerte);
}

void anzahlmesswerteaendern(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return;
    cpt& c = *cp;
    tdialog& t = *dialog;
    tdialoginit(t);
    tdialogtitel(t, QStringLiteral("Drucksondierung"));
    tdialogadd(t, 0, 0, QStringLiteral("Anzahl Messwerte ändern"), kText);
    tdialogadd(t, 0, 28, QStringLiteral("Anzahl Messwerte = "), kText);
    const int feld = tdialogadd(t, 160, 28, intzutext(c.anzwerte, 4), kGanz);
    const int abbruch = tdialogadd(t, 0, 60, QStringLiteral("&Abbruch "), kAbbruch);
    tdialogadd(t, 120, 60, QStringLiteral("&OK      "), kVorgabe);
    tdialoganordnen(t);
    int knopf = 0;
    tdialogdoit(t, knopf);
    if (knopf == abbruch || knopf < 1 || t.keincancelbutton)
        return;
    // Compared as typed; a negative number is raised to 0 only after the questions below.
    qint32 n = 0;
    textzuint(t.a[size_t(feld)].stri.trimmed(), n, true);
    // The reading arrays have a fixed size, so a larger count is refused and not cut.
    if (n > kMaxMesswerte) {
        meldungsbox(QStringLiteral("Fehler"),
                    QStringLiteral("Zu viele Messwerte|maximal = ") + QString::number(kMaxMesswerte) +
                        QStringLiteral("|"),
                    QStringLiteral(" Abbruch |"), 0, 1);
        return;
    }
    // Shrinking and growing are both confirmed, each with its own text; the same count passes
    // without a question.
    if (n < c.anzwerte &&
        meldungsbox(QStringLiteral("Bestätigen"),
                    QStringLiteral("Durch diese Eingabe verkleinern Sie die aktuelle|Anzahl der Messwerte! "
                                   "Dadurch gehen Messwerte ver-|loren (eventuell auf Nimmerwiedersehen)!|"),
                    QStringLiteral("  OK   | Abbruch |"), 0, 1) != 1)
        return;
    if (n > c.anzwerte &&
        meldungsbox(QStringLiteral("Bestätigen"),
                    QStringLiteral("Durch diese Eingabe vergrößern Sie die aktuelle|Anzahl der Messwerte!|"),
                    QStringLiteral("  OK   | Abbruch |"), 0, 1) != 1)
        return;
    // With 10 readings an input of -5 asks about shrinking and then ends with none.
    n = std::max(n, 0);
    if (n != c.anzwerte)
        geaendert();
    // Only the count changes. The arrays are not touched here, so growing brings up whatever they
    // hold behind the old end.
    c.anzwerte = n;
}

// The numbers of art are the positions in the list of the manipulation dialog. For v = 4 and k = 2
// they give 6, 2, 8, 2 and 0.5. The caller has to rule out k = 0 for art 4; a reading of 0 stays 0
// for art 5, and an unknown art leaves the value alone.
double manipuliert(int art, double v, double k)
{
    switch (art) {
    case 1:
        return v + k;
    case 2:
        return v - k;
    case 3:
        return v * k;
    case 4:
        return v / k;
    case 5:
        return v == 0 ? v : k / v;
    default:
        return v;
    }
}

void messwertemanipulieren(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return;
    cpt& c = *cp;
    // Comes round again only when a division by 0 was asked for; the choices are in d by then and
    // are offered once more.
    for (;;) {
        tdiajobu& b = *mydiajobu;
        b.init(nullptr, QStringLiteral("\"") + uebersetzedialogtext(QStringLiteral("manipulieren")) + "\"", 1);
        b.add(0, 0, QStringLiteral("Art der Veränderung:"), kText);
        const int art = b.addcombo(
            200, 0,
            QStringLiteral(
                "+(plus) Konstante|minus(-) Konstante|*(mal) Konstante|/(geteilt) Konstante|Konstante / Wert|"),
            200, 100, std::clamp(d.artmanipulate, 1, 5));
        b.add(0, 30, QStringLiteral("Konstante:"), kText);
        const int konst = b.add(200, 30, realzutext(10, 5, d.konstante), kEdit);
        b.add(0, 60, QStringLiteral("Welche Größe:"), kText);
        const int welche = b.addcombo(200, 60, QStringLiteral("Spitzenwiderstand|Mantelreibung|Porenwasserdruck|"),
                                      200, 80, std::clamp(d.welchwertmani, 1, 3));
        const int ok = b.add(0, 100, QStringLiteral("&OK       "), kVorgabe);
        b.add(200, 100, QStringLiteral("&Abbruch  "), kAbbruch);
        if (b.doit() != ok)
            return;
        // Kept in d, so the next manipulation starts with the same choices, also for another CPT.
        d.artmanipulate = std::clamp(b.getcombo(art), 1, 5);
        d.welchwertmani = std::clamp(b.getcombo(welche), 1, 3);
        b.getdoub(konst, d.konstante);
        if (d.artmanipulate == 4 && d.konstante == 0) {
            meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Konstante = 0.0 bei Division !|"),
                        QStringLiteral("  OK  |"), 0, 1);
            continue;
        }
        // A reference to the chosen array, so the second loop below changes the readings
        // themselves. Depths are not offered.
        twerte& w = d.welchwertmani == 1 ? c.druck : d.welchwertmani == 2 ? c.reib : c.pwdr;
        const int n = std::clamp(c.anzwerte, 0, kMaxMesswerte);
        // A result beyond what a reading holds changes no reading at all:
        // half a manipulated column would be reported as done.
        for (int i = 1; i <= n; ++i) {
            // Computed as double, so that a result too large for a float can be noticed before it
            // is stored. A constant of 1e10 divided by a reading of 1e-30 gives 1e40, above the
            // float limit of about 3.4e38, and ends the whole action.
            const double v = manipuliert(d.artmanipulate, w[size_t(i)], d.konstante);
            if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
                meldungsbox(QStringLiteral("Fehler"), zahlzugross(v) + QStringLiteral("|"),
                            QStringLiteral("  OK  |"), 0, 1);
                return;
            }
        }
        // Repeats the calculation of the first loop on the still unchanged readings; both have to
        // use the same arguments for the test to hold.
        for (int i = 1; i <= n; ++i)
            w[size_t(i)] = float(manipuliert(d.artmanipulate, w[size_t(i)], d.konstante));
        // Without readings the message reports 0 and the document stays unchanged.
        if (n > 0)
            geaendert();
        meldungsbox(QStringLiteral("Info"), QString::number(n) + QStringLiteral(" Messwerte verändert !|"),
                    QStringLiteral("OK      |"), 0, 1);
        return;
    }
}

// --- Export -----------------------------------------------------------------------------------

QString messwertetext(const cpt& c, bool mitreibung)
{
    // One line for each reading with columns of fixed width: depth in 8 characters, then cone
    // resistance and, if wanted, sleeve friction in 12 each. A line thus has 21 or 34 characters
    // before the line end, as long as the numbers fit their columns. The pore pressure is not
    // written.
    QString s;
    for (int i = 1; i <= std::clamp(c.anzwerte, 0, kMaxMesswerte); ++i) {
        s += realzutext(8, 3, c.tiefe[size_t(i)]) + QLatin1Char(' ') + realzutext(12, 6, c.druck[size_t(i)]);
        if (mitreibung)
            s += QLatin1Char(' ') + realzutext(12, 6, c.reib[size_t(i)]);
        s += QStringLiteral("\r\n");
    }
    return s;
}

bool messwerteschreiben(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return false;
    cpt& c = *cp;
    // A reference to shared settings, so the name chosen here is still there for the next file
    // dialog that uses them.
    Cptdateidialog& dd = cptdateinamenvorgeben();
    // The file name is asked for first; cancelling either dialog writes nothing.
    if (!dateispeicherndialog(dd.muster, dd.name))
        return false;
    tdialog& t = *dialog;
    tdialoginit(t);
    tdialogtitel(t, titel(QStringLiteral("Drucksondierung: "), c), 1);
    tdialogadd(t, 0, 0, QStringLiteral("ASCII Schreibmodalitäten einstellen"), kText);
    const int mit = tdialogadd(t, 0, 28, QStringLiteral("&mit Mantelreibung"),
                               d.mitmantelreibung == kCptJa ? kJa : kNein);
    tdialogadd(t, 0, 60, QStringLiteral("&OK       "), kVorgabe);
    const int abbruch = tdialogadd(t, 120, 60, QStringLiteral("&Abbruch  "), kAbbruch);
    tdialoganordnen(t);
    int knopf = 0;
    tdialogdoit(t, knopf);
    if (knopf == abbruch || knopf < 1 || t.keincancelbutton)
        return false;
    // Remembered even if writing fails, so a second attempt starts with the same choice.
    d.mitmantelreibung = t.a[size_t(mit)].sch ? kCptJa : kCptNein;
    TextFileWriter f;
    if (!oeffnetextschreiben(f, dd.name)) {
        meldungfehler(f.errorString(), 1);
        return false;
    }
    f.write(messwertetext(c, d.mitmantelreibung == kCptJa));
    // A write can also fail on completion, so success is reported only after commit.
    if (!f.commit()) {
        meldungfehler(f.errorString(), 1);
        return false;
    }
    return true;
}

// --- Shared colours and captions ----------------------------------------------------------------

void farbenbearbeiten(tdrucksondierung& d)
{
    // The dialog is built anew after each colour choice so that the samples show the new colours.
    for (;;) {
        tdialog& t = *dialog;
        tdialoginit(t);
        tdialogtitel(t, QStringLiteral("Drucksondierung"));
        tdialogadd(t, 0, 0, QStringLiteral("Farben ändern"), kText);
        tdialogadd(t, 0, 30, QStringLiteral("Farbe Mantelreibung"), kText);
        tdialogadd(t, 170, 30, QStringLiteral("DDD"), kFarbfeld, 1);
        // Takes no control number and colours the field added just before, so the two calls have
        // to stay together.
        tdialogsetzefarbe(t, d.reibrot, d.reibgruen, d.reibblau);
        const int reibknopf = tdialogadd(t, 220, 30, QStringLiteral("ändern"), kKnopf);
        const int reibbox = tdialogadd(t, 300, 30, QStringLiteral("farbig darstellen"),
                                       d.reibungfarbig == kCptJa ? kJa : kNein);
        tdialogadd(t, 0, 62, QStringLiteral("Farbe Es, phi, cu"), kText);
        tdialogadd(t, 170, 62, QStringLiteral("DDD"), kFarbfeld, 1);
        tdialogsetzefarbe(t, d.esrot, d.esgruen, d.esblau);
        const int esknopf = tdialogadd(t, 220, 62, QStringLiteral("ändern"), kKnopf);
        const int esbox =
            tdialogadd(t, 300, 62, QStringLiteral("farbig darstellen"), d.esfarbig == kCptJa ? kJa : kNein);
        const int ok = tdialogadd(t, 0, 100, QStringLiteral("&OK      "), kVorgabe);
        tdialoganordnen(t);
        int knopf = 0;
        tdialogdoit(t, knopf);
        // The boxes are read after every run, whichever button ended it, so a tick set before
        // pressing "ändern" or closing the window is kept. There is no "Abbruch" here.
        const quint8 reib = t.a[size_t(reibbox)].sch ? kCptJa : kCptNein;
        const quint8 es = t.a[size_t(esbox)].sch ? kCptJa : kCptNein;
        if (reib != d.reibungfarbig || es != d.esfarbig)
            geaendert();
        d.reibungfarbig = reib;
        d.esfarbig = es;
        if (knopf == reibknopf)
            farbdialog(d.reibrot, d.reibgruen, d.reibblau, QStringLiteral("Mantelreibung"), 0);
        else if (knopf == esknopf)
            farbdialog(d.esrot, d.esgruen, d.esblau, QStringLiteral("Steifemodul"), 0);
        else if (knopf == ok || knopf < 1 || t.keincancelbutton)
            return;
    }
}

void beschriftungenbearbeiten(tdrucksondierung& d)
{
    tdiajobu& b = *mydiajobu;
    b.init(nullptr, QStringLiteral("Beschriftungen ändern"));
    // The position in this list matters: the entries from index 4 on, friction angle, shear
    // strength and pore pressure, get special treatment when they are stored.
    const std::array<std::pair<const char*, QString*>, 7> zeilen = {{{"Spitzenwiderstand:", &d.ueberspitzendruck},
                                                                     {"Mantelreibung:", &d.uebermantelreibung},
                                                                     {"Reibungsverhältnis:", &d.ueberrf},
                                                                     {"Steifemodul:", &d.ueberes},
                                                                     {"Reibungswinkel:", &d.ueberphi},
                                                                     {"Undränierte Scherf.:", &d.uebercu},
                                                                     {"Porenwasserdruck:", &d.ueberpwdr}}};
    std::array<int, 7> edits{};
    int y = 0;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        b.add(0, y, QString::fromUtf8(zeilen[i].first), kText);
        edits[i] = b.addlang(180, y, strauffuellen(*zeilen[i].second, kUeberschriftLaenge), kTextfeld, 40,
                             kUeberschriftLaenge);
        y += 28;
    }
    const int ok = b.add(0, y + 10, QStringLiteral("&OK       "), kVorgabe);
    b.add(200, y + 10, QStringLiteral("&Abbruch  "), kAbbruch);
    // Any other end of the dialog leaves all seven captions as they were.
    if (b.doit() != ok)
        return;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        QString s = unveraendertbehalten(b.gettxt(edits[i]), *zeilen[i].second, kUeberschriftLaenge);
        // Removes the padding added for the edit; a caption of blanks only becomes empty.
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        // The settings file separates these three with "#" and TAB.
        if (i >= 4)
            s.remove(QLatin1Char('#'));
        // Compared after the clean-up, so padding alone does not mark the document as changed.
        if (*zeilen[i].second != s)
            geaendert();
        *zeilen[i].second = s;
    }
}

// --- Clicks on the sheet ------------------------------------------------------------------------

QString cptstatustext(const tdrucksondierung& d, bool& getroffen, double xmm1, double ymm1, bool& gefunden)
{
    // Both results are set at once, so they are valid on every way out, including the one without
    // a hit.
    getroffen = false;
    gefunden = false;
    // The CPTs are tested in the order of their numbers and the first hit ends the search, so
    // where diagrams overlap the lower number wins.
    for (int n = 1; n <= std::min(d.cptct, kMaxCpts); ++n) {
        const cpt* c = d.slot(n);
        if (!c)
            continue;
        const Cptlage l = cptlage(*c);
        // For the cone resistance only the x range decides about gefunden; the height chooses the
        // text. Above the diagram it is the one for the base data, inside or below it the name
        // alone. getroffen is set only for a point inside the diagram.
        if (l[Cptdiagramm::Qc].enthaeltx(xmm1)) {
            gefunden = true;
            if (l.unten < ymm1 && ymm1 < l.oben)
                getroffen = true;
            if (ymm1 > l.oben)
                return uebersetzedialogtext(QStringLiteral("Grunddaten von ")) + c->bez;
            return c->bez;
        }
        // The other diagrams count only strictly between the lower and upper edge; y grows
        // upwards.
        if (!(l.unten < ymm1 && ymm1 < l.oben))
            continue;
        static const std::pair<Cptdiagramm, const char*> texte[] = {
            {Cptdiagramm::Fs, "Mantelreibung von "}, {Cptdiagramm::Rf, "Reibungsverhältnis von "},
            {Cptdiagramm::Es, "Steifemodul von "},   {Cptdiagramm::Phi, "Reibungswinkel von "},
            {Cptdiagramm::Cu, "Undränierte Scherf. von "}};
        for (const auto& [k, t] : texte)
            if (l[k].gezeigt && l[k].enthaeltx(xmm1)) {
                // gefunden without getroffen: the point lies in a side diagram and not in that of
                // the cone resistance.
                gefunden = true;
                return uebersetzedialogtext(QString::fromUtf8(t)) + c->bez;
            }
    }
    return {};
}

bool findenfuerstatus(const tdrucksondierung& d, bool& getroffen, double xmm1, double ymm1)
{
    bool gefunden = false;
    const QString text = cptstatustext(d, getroffen, xmm1, ymm1, gefunden);
    // The text is written only for a hit; otherwise the status line is left to the caller.
    if (gefunden && cptdienste().statustext)
        cptdienste().statustext(text, 3);
    return gefunden;
}

bool findenfueredit(tdrucksondierung& d, double xmm1, double ymm1)
{
    for (int n = 1; n <= std::min(d.cptct, kMaxCpts); ++n) {
        const cpt* c = d.slot(n);
        if (!c)
            continue;
        const Cptlage l = cptlage(*c);
        if (l[Cptdiagramm::Qc].enthaeltx(xmm1)) {
            // Above the diagram a click opens the base data directly, and with Shift the menu of
            // this CPT.
            if (ymm1 > l.oben) {
                undo();
                if (shiftgedrueckt())
                    welchencpt(d, n, true);
                else
                    grunddatenbearbeiten(d, n);
                return true;
            }
            // Everything below the upper edge within the x range leads to the menu, also a point
            // below the diagram itself.
            if (ymm1 < l.oben) {
                undo();
                welchencpt(d, n, true);
                return true;
            }
        }
        // The side diagrams need a point strictly inside the height of the CPT; otherwise the next
        // CPT is tried.
        if (!(l.unten < ymm1 && ymm1 < l.oben))
            continue;
        using Dialog = void (*)(tdrucksondierung&, int);
        // Works because all of these dialogs share one signature. A diagram that is to react to
        // clicks needs an entry here.
        static const std::pair<Cptdiagramm, Dialog> dialoge[] = {
            {Cptdiagramm::Fs, mantelreibungbearbeiten},   {Cptdiagramm::Rf, reibungsverhaeltnisbearbeiten},
            {Cptdiagramm::U, porenwasserdruckbearbeiten}, {Cptdiagramm::Es, steifemodulbearbeiten},
            {Cptdiagramm::Phi, reibungswinkelbearbeiten}, {Cptdiagramm::Cu, scherfestigkeitbearbeiten}};
        // The name dialog hides the shared record dialog of the same name inside this loop.
        for (const auto& [k, dialog] : dialoge)
            if (l[k].gezeigt && l[k].enthaeltx(xmm1)) {
                // Has to come before the dialog, which writes its inputs straight into the CPT.
                undo();
                dialog(d, n);
                return true;
            }
    }
    // No diagram was hit and nothing was opened or saved for undo.
    return false;
}
