// The settings menu "SEP-Kürzel" of the interpreter and the dialogs it opens.
// Every dialog runs on the main dialog builder and works on the interpreter
// object passed in; the catalogue editor works on one table in memory.
#include "sep/sepmenue.h"

#include "base/translate.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "base/dateien.h"
#include "base/dateihaken.h"
#include "dialogs/dialogtexte.h"
#include "dialogs/meldungsbox.h"
#include "sep/quorseptexte.h"

#include <algorithm>
#include <utility>

namespace
{

// Empty until setzeseplistenausgabe stores a function; drucken tests it before every call, because
// calling an empty std::function throws.
Seplistenausgabe g_listenausgabe;

const QString kFehler = QStringLiteral("Fehler");

/// The text cut or filled with blanks to l characters.
QString breit(QString s, int l)
{
    // Text of exactly l characters passes through the else branch, where zero blanks are added.
    // With l = 7, "Sand" gets three blanks.
    if (s.size() > l)
        s.truncate(l);
    else
        s += QString(l - s.size(), QLatin1Char(' '));
    return s;
}

QString ohneendblanks(const QString& s)
{
    // Counterpart of breit. Only trailing blanks go; leading ones stay, which trimmed() would
    // remove as well. A text of nothing but blanks ends as empty text.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

/// The tables of the menu: title, field of the interpreter, count, flags.
struct Tabelle {
    // Button label with its hot key mark and padding. Like titel it is a UTF-8 literal, so both go
    // through QString::fromUtf8 before they are shown.
    const char* knopf;
    const char* titel;
    // Pointers to members rather than addresses: the table can stay constant and still serve
    // whichever tsep object the menu is given.
    tusepkurz tsep::*eintraege;
    int tsep::*anzahl;
    // The third column of the editor and the listing. Both test mitcode before mitspalte, so a row
    // should set at most one of the two.
    bool mitcode;
    bool mitspalte;
};

// The position in this array also fixes the button's place in the menu, four to a column: entry 5
// (Farben) gets column 5 / 4 = 1 and row 5 % 4 = 1, hence x 310 and y 74.
const Tabelle kTabellen[kSepTabellen] = {
    {"&Stratigraphie", "Stratigraphie", &tsep::strati, &tsep::anzstrati, false, false},
    {"Petrographie &Hauptgemenge  ", "Petrographie Hauptgemenge", &tsep::petroh, &tsep::anzpetroh, true, false},
    {"Petrographie &Nebengemenge  ", "Petrographie Nebengemenge", &tsep::petron, &tsep::anzpetron, true, false},
    {"Petrographie Eigen&schaften ", "Petrographie Eigenschaften", &tsep::petroa, &tsep::anzpetroa, false, true},
    {"&Genese        ", "Genese", &tsep::genese, &tsep::anzgenese, true, false},
    {"Far&ben        ", "Farben", &tsep::farben, &tsep::anzfarben, false, false},
    {"&Zusätze       ", "Zusätze", &tsep::zusaetze, &tsep::anzzusaetze, false, true},
    {"P&roben        ", "Proben", &tsep::proben, &tsep::anzproben, false, false},
};

void dateifehler(const SepDateiErgebnis& e)
{
    // A failure without a message is passed over silently; the user sees a box only when the
    // result carries a text.
    if (!e.ok && !e.meldung.isEmpty())
        meldungsboxmitton(kFehler, e.meldung, QStringLiteral("OK    |"), 0, 1);
    // A written file tells which characters it could not keep.
    if (e.ok)
        ohneplatzmelden(e.ohneplatz);
}

} // namespace

void setzeseplistenausgabe(Seplistenausgabe ausgabe) { g_listenausgabe = std::move(ausgabe); }
bool seplistenausgabegesetzt() { return bool(g_listenausgabe); }

// The menu ------------------------------------------------------------------------

void globalbearbeitenquor(tsep& s)
{
    // The dialog is built anew on each pass, because the dialogs opened from here fill the same
    // builder. This also lets the controls show values that an action has just changed.
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("SEP-Kürzel"));
        // Control 1 is a text, so that the close box (which answers 1) leaves.
        d.add(330, 290, QStringLiteral("Hauptbodenarten trennen mit:"), 1);
        int knopf[kSepTabellen];
        for (int t = 0; t < kSepTabellen; ++t)
            knopf[t] = d.add(20 + (t / 4) * 290, 40 + (t % 4) * 34, QString::fromUtf8(kTabellen[t].knopf), 9);
        const int laden = d.add(20, 176, QStringLiteral("&laden                      "), 9);
        const int speichern = d.add(310, 176, QStringLiteral("s&peichern     "), 9);
        const int langtexte = d.add(20, 256, QStringLiteral("&Langtexte          "), 9);
        const int kurztexte = d.add(20, 290, QStringLiteral("&Proben + Kurztexte "), 9);
        const int qualitaeten = d.add(20, 324, QStringLiteral("&Qualitäten         "), 9);
        const int proben = d.add(20, 358, QStringLiteral("&Zuordnung (Proben) "), 9);
        const int grundwasser = d.add(20, 392, QStringLiteral("Gr&undwasser        "), 9);
        const QString liste = dialogText(QStringLiteral(", (Komma)")) + QLatin1Char('|') +
                              dialogText(QStringLiteral("+ (Plus)")) + QLatin1Char('|') +
                              dialogText(QStringLiteral("und")) + QStringLiteral("|/|");
        // The list counts from 1 and the setting from 0, so 2 preselects entry 3, "und". The clamp
        // keeps a setting outside 0 to 3 from selecting an entry that does not exist.
        const int trenner =
            d.addcombo(330, 324, liste, 120, 100, std::clamp(s.hauptbodenmitundtrennen, 0, 3) + 1, 1);
        const int altecodes = d.add(330, 392, QStringLiteral("&Codenummern nach altem Verfahren"),
                                    s.altecodenummernvergabe == JA ? 5 : 6);
        const int fertig = d.add(20, 440, QStringLiteral("&fertig             "), 8);
        d.addumrahmung(10, 10, 70, 200, QStringLiteral("SEP-Kürzel"));
        d.addumrahmung(10, 226, 70, 416, QStringLiteral("Einstellungen für VRD-LAMINOR"));
        const int n = d.doit();
        // Both settings are read before the answer is looked at, so they are kept on every way
        // out, the close box included. They must also be read before another dialog refills the
        // builder.
        const int auswahl = d.getcombo(trenner);
        if (auswahl >= 1)
            s.hauptbodenmitundtrennen = auswahl - 1;
        s.altecodenummernvergabe = d.getbool56(altecodes);
        if (n == fertig || n <= 1)
            return;
        // Remembers that a table button was pressed, so that after the search the menu is shown
        // again without testing the other buttons.
        bool tabelle = false;
        for (int t = 0; t < kSepTabellen; ++t) {
            if (n == knopf[t]) {
                const Tabelle& k = kTabellen[t];
                // The count and the table go in by reference: the editor changes the interpreter's
                // own data while it runs and puts it back itself on "&Abbruch".
                bearbeiten(k.mitcode, k.mitspalte, QString::fromUtf8(k.titel), s.*k.anzahl, s.*k.eintraege);
                // bearbeiten knows only the table and not its owner, so the interpreter is told
                // here. The call follows every visit to the editor, even one that was cancelled.
                s.katalogveraendert();
                tabelle = true;
            }
        }
        if (tabelle)
            continue;
        if (n == laden)
            dateifehler(s.laden(0));
        else if (n == speichern)
            dateifehler(s.speichern());
        else if (n == langtexte)
            QuorSepTexte.zeigen();
        else if (n == kurztexte)
            einstellungenquor(s);
        else if (n == qualitaeten)
            qualitaetenbearbeiten(s);
        else if (n == proben)
            probenzuordnen(s);
        else if (n == grundwasser)
            grundwasserzuordnen(s);
    }
}

// Options dialogs --------------------------------------------------------------------

bool einstellungenquor(tsep& s)
{
    // One list drives both loops below, so a new option needs only one more line here. The order
    // decides which box belongs to which field.
    const std::pair<const char*, int tsep::*> schalter[] = {
        {"Probentext mit beiden Tiefen", &tsep::probentextmit2tiefen},
        {"Kurztext mit \"/\" trennen", &tsep::sktxtmitgeteilt},
        {"Kurztext mit Stratigraphie", &tsep::sktxtmitstrati},
        {"Kurztext mit Genese", &tsep::sktxtmitgenese},
        {"Kurztext mit Farbe", &tsep::sktxtmitfarbe},
        {"Kurztext mit Zusätzen", &tsep::sktxtmitzusatz},
        {"Kurztext mit freiem Text", &tsep::sktxtmitfreiemtext},
        {"Kurztext: mit '' für sehr gering", &tsep::geringmit2strichen},
        {"Kurztext: mit \"*\" für stark", &tsep::qualitaet_ohneueberstrich},
    };
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("SEP-Kürzel (Kurztexte)"));
    int y = 0;
    for (const auto& [text, feld] : schalter) {
        d.add(0, y, QString::fromUtf8(text), s.*feld == JA ? 5 : 6);
        y += 30;
    }
    const int ok = d.add(0, y + 10, QStringLiteral("&OK        "), 8);
    d.add(160, y + 10, QStringLiteral("&Abbruch   "), 7);
    // Until this point the boxes exist only in the dialog, so leaving by any other answer needs no
    // restoring.
    if (d.doit() != ok)
        return false;
    // The check boxes are the first controls added and therefore have the numbers 1 to 9 in list
    // order. A control added ahead of them would shift every option to the wrong box.
    int nr = 1;
    for (const auto& [text, feld] : schalter)
        s.*feld = d.getbool56(nr++);
    return true;
}

bool qualitaetenbearbeiten(tsep& s)
{
    // Same order as the labels in marken; the index i ties word, label, input field and saved copy
    // together.
    QString* const worte[] = {&s.txtsehrschwach, &s.txtschwach, &s.txtmittel, &s.txtstark, &s.txtsehrstark};
    const char* const marken[] = {"sehr schwach:", "schwach:", "mittel:", "stark:", "sehr stark:"};
    // The words are changed in the interpreter while the dialog is still in use, so the former
    // texts are saved once, before the loop. Saving them inside it would make a reset impossible
    // to cancel.
    QString vorher[5];
    for (int i = 0; i < 5; ++i)
        vorher[i] = *worte[i];
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Texte: Qualitäten"));
        int feld[5];
        for (int i = 0; i < 5; ++i) {
            d.add(0, 30 * i, QString::fromUtf8(marken[i]), 1);
            // Each row adds two controls, a label and a field, so the field numbers are kept
            // instead of being computed.
            feld[i] = d.addlang(160, 30 * i, *worte[i], 4, 20, 240, 1);
        }
        const int ok = d.add(0, 170, QStringLiteral("&OK      "), 8);
        d.add(120, 170, QStringLiteral("&Abbruch  "), 7);
        const int zurueck = d.add(260, 170, QStringLiteral("Zurücksetzen"), 9);
        const int n = d.doit();
        if (n == ok || n == zurueck)
            for (int i = 0; i < 5; ++i)
                *worte[i] = d.gettxt(feld[i]);
        if (n == ok)
            return true;
        // A reset is not final: the dialog comes back with the words standardqualitaeten has left,
        // and the user can still edit, accept or cancel them.
        if (n == zurueck) {
            s.standardqualitaeten();
            continue;
        }
        // Reached on every answer but OK and the reset. Earlier passes may already have replaced
        // the words, so all five are written back.
        for (int i = 0; i < 5; ++i)
            *worte[i] = vorher[i];
        return false;
    }
}

bool probenzuordnen(tsep& s)
{
    // Each list is one text with commas in it. It is stored as typed; nothing here splits it or
    // checks the abbreviations.
    QString* const listen[] = {&s.kurztextefuersonderprobe, &s.kurztextefuergekernteprobe,
                               &s.kurztextefuergestoerteprobe};
    const char* const zeilen[] = {"Sonderprobe:", "Gekernte Probe:", "Gestörte Probe:"};
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Zuordnung Kurztexte/Proben"));
    int feld[3];
    d.add(0, 0, QStringLiteral("Kurztexte aus Proben können einer Probenart zugeordnet werden."), 1);
    d.add(0, 26, QStringLiteral("Mehrere Kurztexte mit Komma(,) trennen."), 1);
    d.add(10, 70, QStringLiteral("Art der Probe"), 1);
    d.add(200, 70, QStringLiteral("Kurztext"), 1);
    for (int i = 0; i < 3; ++i) {
        d.add(10, 100 + 30 * i, QString::fromUtf8(zeilen[i]), 1);
        feld[i] = d.addlang(200, 100 + 30 * i, *listen[i], 4, 30, 240, 1);
    }
    d.addumrahmung(0, 50, 62, 190, QStringLiteral("Zuordnung"));
    const int ok = d.add(0, 220, QStringLiteral("&OK      "), 8);
    d.add(120, 220, QStringLiteral("&Abbruch  "), 7);
    // The lists are written only after OK, so a cancelled dialog leaves them as they were.
    if (d.doit() != ok)
        return false;
    for (int i = 0; i < 3; ++i)
        *listen[i] = d.gettxt(feld[i]);
    return true;
}

QStringList grundwasserfehler(const std::array<QString, 6>& k)
{
    // Compares each pair once. Three equal texts at 1, 2 and 3 give three messages: 1 and 2, 1 and
    // 3, 2 and 3. The comparison is exact, so "GW" and "gw" count as different, while two empty
    // texts count as equal.
    QStringList fehler;
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            if (k[size_t(i)] == k[size_t(j)])
                fehler << uebersetzedialogtext(QStringLiteral("GW Nr. %1 und GW Nr. %2 sind gleich !|")).arg(i + 1).arg(j + 1);
    for (int i = 0; i < 6; ++i) {
        const QString& t = k[size_t(i)];
        bool zahl = false;
        t.trimmed().toDouble(&zahl);
        // The number test comes first and skips the letter test, so "12" gets one message instead
        // of two. "G1" is no number and falls through to the letter test.
        if (zahl) {
            fehler << uebersetzedialogtext(QStringLiteral("GW Nr. %1: Zahlen nicht zulässig!|")).arg(i + 1);
            continue;
        }
        // Works on the untrimmed text, so a blank inside or at the end is refused, and so are
        // umlauts. Empty text passes, because all_of is true for an empty range; a single empty
        // abbreviation is therefore accepted.
        const bool buchstaben = std::all_of(t.begin(), t.end(), [](QChar c) {
            return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        });
        if (!buchstaben)
            fehler << uebersetzedialogtext(QStringLiteral("GW Nr. %1: Nur Buchstaben \"a-z\" und \"A-Z\" zulässig!|")).arg(i + 1);
    }
    return fehler;
}

bool grundwasserzuordnen(tsep& s)
{
    // The order must match zeilen, since grundwasserfehler numbers its messages by position and
    // the labels carry the same numbers. The settings file uses another order for these six
    // fields.
    QString* const felder[6] = {&s.gwendestr_, &s.gwartestr_, &s.gwgefalstr_,
                                &s.gwgespstr_, &s.gwruhestr_, &s.gwangeststr_};
    const char* const zeilen[6] = {"1) GW (Grundwasserstand):", "2) GW artesisch:", "3) GW gefallen bis:",
                                   "4) GW gespannt:",           "5) GW in Ruhe:",   "6) GW angestiegen:"};
    // Works on a copy: refused input is shown again for correction while the interpreter keeps its
    // old values, and cancelling has nothing to undo.
    std::array<QString, 6> eingabe;
    for (int i = 0; i < 6; ++i)
        eingabe[size_t(i)] = *felder[i];
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Zuordnung Kurztexte/Grundwasser"));
        d.add(0, 0, QStringLiteral("Kurztexte Grundwasser können einer Grundwasserart zugeordnet werden."), 1);
        d.add(10, 44, QStringLiteral("Art des Grundwassers"), 1);
        d.add(260, 44, QStringLiteral("Kurztext"), 1);
        int feld[6];
        for (int i = 0; i < 6; ++i) {
            d.add(10, 74 + 30 * i, QString::fromUtf8(zeilen[i]), 1);
            feld[i] = d.addlang(260, 74 + 30 * i, eingabe[size_t(i)], 4, 10, 240, 1);
        }
        d.addumrahmung(0, 24, 52, 254, QStringLiteral("Zuordnung"));
        const int ok = d.add(0, 284, QStringLiteral("&OK      "), 8);
        d.add(120, 284, QStringLiteral("&Abbruch  "), 7);
        if (d.doit() != ok)
            return false;
        for (int i = 0; i < 6; ++i)
            eingabe[size_t(i)] = d.gettxt(feld[i]);
        const QStringList fehler = grundwasserfehler(eingabe);
        for (const QString& f : fehler)
            meldungsboxmitton(kFehler, f, QStringLiteral("OK      |"), 0, 1);
        // The six texts are taken together or not at all; a single error sends the user back to
        // the dialog with everything typed so far.
        if (fehler.isEmpty()) {
            for (int i = 0; i < 6; ++i)
                *felder[i] = eingabe[size_t(i)];
            return true;
        }
    }
}

// The catalogue editor -------------------------------------------------------------

void bearbeiten(bool mitcode, bool mitspalte, const QString& titel, int& anz, tusepkurz& tabelle)
{
    // The editor writes straight into the caller's table, so cancelling needs a full copy. It
    // covers the slots beyond anz too, because a raised count makes them editable.
    const int anzvorher = anz;
    const std::vector<rusepkurz> kopie(tabelle.begin(), tabelle.end());
    int s = 1;
    bool weiter = true;
    while (weiter) {
        // s is the wanted first entry, but the last page is filled up from above: with 60 entries
        // and s = 51, letzter is 60 and erster 36. With 10 entries the page is 1 to 10; with none,
        // letzter is 0 and no row is built.
        const int letzter = std::min(std::max(s + kSepSeite - 1, kSepSeite), anz);
        const int erster = std::max(letzter - kSepSeite + 1, 1);
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, dialogText(titel), 1);
        // The answers are compared with the fixed numbers of SepEditorControl, so these nine
        // controls and the five headings below must be added in exactly this order. They use up 1
        // to 14, and the first row begins at 15.
        d.add(0, 0, QStringLiteral("&vor     "), 9);
        d.add(100, 0, QStringLiteral("&zurück  "), 9);
        d.add(200, 0, QStringLiteral("&Abbruch "), 7);
        d.add(300, 0, QStringLiteral("&fertig  "), 8);
        d.add(400, 0, QStringLiteral("&drucken"), 9);
        d.add(500, 0, QStringLiteral("Sortieren"), 9);
        d.add(0, 34, QStringLiteral("&Gehe zu Nr.:"), 9);
        d.add(140, 34, QString::number(erster), 2);
        d.add(260, 34,
              dialogText(QStringLiteral("Anzahl Kürzel ä&ndern")) + QStringLiteral(" (") + QString::number(anz) +
                  QLatin1Char(')'),
              9, 1);
        d.add(0, 70, QStringLiteral("Nr."), 1);
        d.add(40, 70, QStringLiteral("Kürzel"), 1);
        // Added even when its text is empty, because a missing heading would move every row
        // control down by one number.
        d.add(130, 70, mitcode ? QStringLiteral("Code") : mitspalte ? QStringLiteral("Spalte") : QString(), 1);
        d.add(200, 70, QStringLiteral("Langtext"), 1);
        d.add(470, 70, QStringLiteral("Kurztext"), 1);
        // Each entry adds five controls whatever the table's kind, with an empty text where there
        // is no code or column. The reading loop computes its control numbers from that.
        for (int i = erster; i <= letzter; ++i) {
            const rusepkurz& e = tabelle[size_t(i)];
            const int y = 96 + 26 * (i - erster);
            d.add(0, y, QString::number(i).rightJustified(2), 1, 1);
            d.addlang(40, y, breit(e.sk, 7), 4, 7, 7, 1);
            // A code is a 32-bit number: a text field holds it whole (the
            // number fields stop at 32767).
            if (mitcode)
                d.addlang(130, y, QString::number(e.code), 4, 7, 11, 1);
            else if (mitspalte)
                d.addlang(130, y, QString(e.spal), 4, 2, 2, 1);
            else
                d.add(130, y, QString(), 1, 1);
            d.addlang(200, y, e.sl, 4, 30, 108, 1);
            d.addlang(470, y, e.sku, 4, 7, 25, 1);
        }
        const int n = d.doit();
        // Undoes everything since the editor was opened: the edits of all pages, sorting and the
        // count. The check for equal abbreviations after the loop still runs, then on the restored
        // table.
        if (n == kEdAbbruch || n <= 0) {
            std::copy(kopie.begin(), kopie.end(), tabelle.begin());
            anz = anzvorher;
            break;
        }
        // The visible page is stored before the action is carried out, so that paging keeps the
        // edits and sorting or printing works on what is on the screen.
        for (int i = erster; i <= letzter; ++i) {
            rusepkurz& e = tabelle[size_t(i)];
            // Number of the row's first control, its running number; the inputs follow at c + 1 to
            // c + 4. For the third row c is 15 + 5 * 2 = 25, so the abbreviation is read from 26
            // and the short text from 29.
            const int c = kEdErsteZeile + 5 * (i - erster);
            // The fields hold at most what the rows show: 7, 108 and 25 characters.
            e.sk = ohneendblanks(d.gettxt(c + 1).left(7));
            if (mitcode) {
                // Starts at 0 for every row, so the former code of the entry cannot slip through
                // when the new text is converted.
                qint32 code = 0;
                textzuint(d.gettxt(c + 2), code, true);
                e.code = code;
            } else if (mitspalte) {
                // Only the first character that is not blank counts, so " b" gives 'b'. A cleared
                // field becomes '-', which also keeps at(0) from being called on empty text.
                const QString spalte = d.gettxt(c + 2).trimmed();
                e.spal = spalte.isEmpty() ? QLatin1Char('-') : spalte.at(0);
            }
            e.sl = ohneendblanks(d.gettxt(c + 3).left(108));
            e.sku = ohneendblanks(d.gettxt(c + 4).left(25));
        }
        switch (n) {
        // Paging may take s below 1 or past the count; the clamp after the switch corrects that
        // for all cases together.
        case kEdVor:
            s += kSepSeite;
            break;
        case kEdZurueck:
            s -= kSepSeite;
            break;
        case kEdGehezu: {
            // Preset with the current position, which therefore stays if getint leaves nr alone.
            int nr = s;
            d.getint(kEdNummer, nr);
            s = nr;
            break;
        }
        case kEdAnzahl:
            // Changes only the number of entries in use. Entries behind a lowered count stay in
            // the table and reappear when the count is raised again.
            zahleingabe(nullptr, QStringLiteral("SEP-Kürzel"), QStringLiteral("Anzahl Kürzel"), 0,
                        kSepMaxEintraege, 0, 3, anz);
            break;
        case kEdDrucken:
            drucken(mitcode, mitspalte, titel, anz, tabelle);
            break;
        case kEdSortieren:
            sortieren(tabelle, anz);
            break;
        default: // "&fertig" or the close box
            weiter = false;
            break;
        }
        // The inner max is needed for an empty table: std::clamp requires the lower bound not to
        // exceed the upper one, and anz may be 0.
        s = std::clamp(s, 1, std::max(anz, 1));
    }
    // Equal abbreviations are reported; they stay in the table.
    for (int i = 1; i <= anz; ++i)
        for (int k = i + 1; k <= anz; ++k)
            if (tabelle[size_t(i)].sk == tabelle[size_t(k)].sk &&
                meldungsbox(kFehler,
                            uebersetzedialogtext(QStringLiteral("Nr. %1 Nr. %2|haben das gleiche Kürzel !|")).arg(i).arg(k),
                            QStringLiteral("OK    |Abbruch|"), 0, 1) == 2)
                return;
}

namespace
{

// Quicksort of entries l..r with the middle element as pivot.
void schnellsortieren(tusepkurz& t, int l, int r, QString rusepkurz::*schluessel)
{
    int i = l, j = r;
    // A copy, not a reference: the swaps below can move the pivot entry, and the comparison value
    // must not change during the pass.
    const QString pivot = t[size_t((l + r) / 2)].*schluessel;
    do {
        // Both scans stop at a key equal to the pivot, so neither needs a check against l or r.
        // The order is that of QString's operator<, by character code: capitals come before small
        // letters and umlauts after "z".
        while (t[size_t(i)].*schluessel < pivot)
            ++i;
        while (pivot < t[size_t(j)].*schluessel)
            --j;
        // Equality is included so that both indexes move on when they meet; otherwise the loop
        // would not end. For C, A, B the pivot is A: C and A are swapped, i becomes 2 and j 1, and
        // the second call sorts C, B.
        if (i <= j) {
            std::swap(t[size_t(i)], t[size_t(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    // Now l..j holds no key above the pivot and i..r none below it, so the parts are sorted
    // separately. Entries with equal keys may change places.
    if (l < j)
        schnellsortieren(t, l, j, schluessel);
    if (i < r)
        schnellsortieren(t, i, r, schluessel);
}

} // namespace

void sortierennach(tusepkurz& tabelle, int anz, bool nachkuerzel)
{
    // Keeps the sort inside the table if the count is too large. Entry 0 is never touched, as the
    // entries begin at 1.
    anz = std::min(anz, kSepMaxEintraege);
    if (anz > 1)
        schnellsortieren(tabelle, 1, anz, nachkuerzel ? &rusepkurz::sk : &rusepkurz::sl);
}

void sortieren(tusepkurz& tabelle, int anz)
{
    if (anz <= 1)
        return;
    // The answer is the number of the button, 1 for the abbreviation and 2 for the long text; any
    // other answer leaves the order alone.
    const int k = meldungsbox(QStringLiteral("?"), QStringLiteral("Wo nach sortieren ?|"),
                              QStringLiteral("Kürzel   |Langtexte|Abbruch |"), 0, 1);
    if (k == 1 || k == 2)
        sortierennach(tabelle, anz, k == 1);
}

// The listing ------------------------------------------------------------------------

QStringList seplistenzeilen(bool mitcode, bool mitspalte, const tusepkurz& tabelle, int anz)
{
    QStringList zeilen;
    // The long text starts after 24 characters in tables with a code or column and after 17 in the
    // others; the widths in the three row forms below are matched to this heading.
    zeilen << QStringLiteral("    Nr.  Kürzel  ") +
                  (mitcode ? QStringLiteral("Code   ") : mitspalte ? QStringLiteral("Spalte ") : QString()) +
                  QStringLiteral("Langtext                                              Kurztext");
    const QString b3(3, QLatin1Char(' '));
    for (int i = 1; i <= std::min(anz, kSepMaxEintraege); ++i) {
        const rusepkurz& e = tabelle[size_t(i)];
        const QString kopf = QString::number(i).rightJustified(3) + b3 + breit(e.sk, 7);
        // The listing is narrower than the editor: of a long text with up to 108 characters only
        // the first 52 are printed.
        const QString texte = breit(e.sl, 52) + QStringLiteral("  ") + breit(e.sku, 25) + QStringLiteral("  ");
        QString z;
        // rightJustified fills up but does not cut, so a code of more than three digits is printed
        // whole and pushes the texts of its line to the right.
        if (mitcode)
            z = b3 + kopf + QStringLiteral("  ") + QString::number(e.code).rightJustified(3) + b3 + texte;
        else if (mitspalte)
            z = b3 + kopf + b3 + e.spal + QString(4, QLatin1Char(' ')) + texte;
        else
            z = b3 + kopf + QLatin1Char(' ') + texte;
        zeilen << ohneendblanks(z);
    }
    return zeilen;
}

void drucken(bool mitcode, bool mitspalte, const QString&, int anz, const tusepkurz& tabelle)
{
    if (!g_listenausgabe)
        return;
    // The suggested file comes from the global interpreter object, not from the table passed in;
    // without that object or with an empty path the default name is used.
    const QString pfad = sep && !sep->ergepfad.isEmpty() ? sep->ergepfad : kSepDateiListe;
    g_listenausgabe(seplistenzeilen(mitcode, mitspalte, tabelle, anz), pfad, QStringLiteral("SEPKURZ"));
}
