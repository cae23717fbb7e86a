// The translator's language dialogs, built on the dialog builder (which sits
// above the translator, so the dialogs live here with the program's other
// dialogs).
#include "app/befehl.h"
#include "app/shell.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/smarty.h"
#include "platform/locale.h"
#include "platform/window.h"
#include "sep/sep.h"

namespace
{

const QString kOk = QStringLiteral("&OK        ");
const QString kAbbruch = QStringLiteral("&Cancel    ");

/// The list of translation files read, framed, from 56 units below `yoben`.
/// Returns the y of the OK row: 36 below `yoben` without files, 48 below
/// the last file row with them.
int dateienauflisten(tdiajobu& d, int yoben)
{
    // Without files the OK row sits 36 below the control above it: edit passes 32 with the
    // language list, which gives 68, and 28 with the two boxes, which gives 64.
    if (uebersetzungsdateien.empty())
        return yoben + 36;
    // Example with `yoben` 32 and three files: the rows stand at 88, 110 and 132, and the OK row
    // comes at 132 + 48 = 180.
    const int erste = yoben + 56;
    int y = erste;
    for (const typunicode& datei : uebersetzungsdateien) {
        d.add(0, y, filePart(datei.dname).toLower(), 1, 1);
        d.add(200, y, datei.bunicode ? QStringLiteral("Unicode") : QStringLiteral("Ansi"), 1, 1);
        y += 22;
    }
    // The loop leaves y one row past the last file, so one step of 22 goes back to find the lower
    // edge of the frame.
    const int letzte = y - 22;
    d.addumrahmung(0, erste, 33, letzte, QStringLiteral("Unicode / Ansi"), 1);
    return letzte + 48;
}

/// Reload of translator mode with its report.
void neueinlesenmelden(ttranslate& t)
{
    const int n = t.neueinlesen();
    meldungsbox(QStringLiteral("Info"), intzutext(n, 0) + QStringLiteral(" Zeilen neu gelesen !|"),
                QStringLiteral("OK      |"), 0, 1);
}

/// The toolbar's tooltips follow the language.
void tooltipsauffrischen()
{
    // The toolbar is made in a later start-up step than the translator and its pointer is null
    // again after release, hence the test.
    if (smarty)
        smarty->dochangealltooltips();
}

/// The two switch boxes after a closing button.
void schalterlesen(ttranslate& t, const tdiajobu& d, int dialog, int graphik)
{
    // The values differ on purpose of the comparisons elsewhere: on is 1 for the dialogues but 2
    // for the graphics. The dialogs preset the second box by testing for 2, so a stored 1 would
    // show it unticked.
    t.schalter_dialog_uebersetzen = d.getbool(dialog) ? 1 : 0;
    t.schalter_graphik_uebersetzen = d.getbool(graphik) ? 2 : 0;
}

} // namespace

// Shows one of two forms. If Spanish or Russian is present (5), the user picks a language from a
// list; otherwise two boxes switch the translation of dialogues and graphics. True means the
// choice was taken over, and spracheinstellen then rebuilds the menu and repaints; false means the
// dialog was left without taking it.
bool ttranslate::edit()
{
    tdiajobu& d = *mydiajobu;
    if (spanischvorhanden == 5 || russischvorhanden == 5) {
        // 0 stands for no language chosen so far. The preset then follows the dialogue switch: 2
        // (English) if it is on, else 1 (German). It is written before the dialog opens, so it
        // stays even after a cancel.
        if (allesuebersetzen_de_uk_es_ru == 0)
            allesuebersetzen_de_uk_es_ru = schalter_dialog_uebersetzen == 1 ? 2 : 1;
        d.init(hhauptfenster, QStringLiteral("?"));
        QString label;
        QString liste;
        bool nurrussisch = false;
        if (spanischvorhanden == 5 && russischvorhanden == 5) {
            label = QStringLiteral("Sprache / Language / Idioma / Язык:");
            liste = QStringLiteral("Deutsch|English|Español|Русский|");
        } else if (spanischvorhanden == 5) {
            label = QStringLiteral("Sprache / Language / Idioma:");
            liste = QStringLiteral("Deutsch|English|Español|");
        } else {
            label = QStringLiteral("Sprache / Language / Язык:");
            liste = QStringLiteral("Deutsch|English|Русский|");
            nurrussisch = true;
        }
        d.add(0, 0, label, 1);
        // Without Spanish the list has Russian in third place, while its language number is 4. The
        // preset is therefore mapped from 4 to 3 here and the answer from 3 back to 4 below; both
        // mappings must change together.
        int vorwahl = allesuebersetzen_de_uk_es_ru;
        if (nurrussisch && vorwahl == 4)
            vorwahl = 3;
        const int auswahl = d.addcombo(0, 32, uebersetzedialogtext(liste), 200, 200, vorwahl, 1);
        const int y = dateienauflisten(d, 32);
        const int ok = d.add(0, y, kOk, 8);
        d.add(150, y, kAbbruch, 7);
        if (d.doit(russischvorhanden == 5) != ok)
            return false;
        int gewaehlt = d.getcombo(auswahl);
        if (nurrussisch && gewaehlt == 3)
            gewaehlt = 4;
        // A result below 1 is no list entry, and the language stays as it was.
        if (gewaehlt >= 1)
            allesuebersetzen_de_uk_es_ru = gewaehlt;
        tooltipsauffrischen();
        return true;
    }

    d.init(hhauptfenster, QStringLiteral("Translation"));
    const int dialog = d.add(
        0, 0, uebersetzedialogtext(QStringLiteral("Dialoge + Menüs übersetzen (translate dialogues, menus)")),
        d.setze56(schalter_dialog_uebersetzen == 1));
    const int graphik =
        d.add(0, 28, uebersetzedialogtext(QStringLiteral("Graphiktexte übersetzen (translate graphics)")),
              d.setze56(schalter_graphik_uebersetzen == 2));
    const int y = dateienauflisten(d, 28);
    d.add(0, y, kOk, 8);
    const int abbruch = d.add(150, y, kAbbruch, 7);
    // Stays -1 when no reload button is offered. The test `knopf < 0` returns before `knopf ==
    // neu` is reached, so the -1 cannot be taken for a pressed button.
    int neu = -1;
    if (wenkdateivorhanden && vorhanden())
        neu = d.add(0, y + 32, QStringLiteral("Wiedereinlesen (Reload)    "), 9);
    const int knopf = d.doit();
    if (knopf == abbruch || knopf < 0)
        return false;
    // OK and reload both get here, so a reload also takes over the two boxes, and does so before
    // the files are read again.
    schalterlesen(*this, d, dialog, graphik);
    tooltipsauffrischen();
    if (knopf == neu)
        neueinlesenmelden(*this);
    return true;
}

// `sc` is the place in the abbreviation list, 1 German and 2 English. It presets the list and
// receives the answer; after a cancel it is untouched.
bool ttranslate::editquorsv(int& sc)
{
    tdiajobu& d = *mydiajobu;
    d.init(hhauptfenster, QStringLiteral("Translation"));
    const int dialog = d.add(0, 0, QStringLiteral("translate dialogues, menus"),
                             d.setze56(schalter_dialog_uebersetzen == 1), 1);
    const int graphik =
        d.add(0, 28, QStringLiteral("translate graphics"), d.setze56(schalter_graphik_uebersetzen == 2), 1);
    const int auswahl =
        d.addcombo(0, 64, QStringLiteral("SEP-Kuerzel (deutsch)|SEP abbrevs. (english)|"), 200, 250, sc, 1);
    d.add(0, 100, kOk, 8);
    const int abbruch = d.add(150, 100, kAbbruch, 7);
    int neu = -1;
    if (wenkdateivorhanden && vorhanden())
        neu = d.add(300, 100, QStringLiteral("&Wiedereinlesen    "), 9);
    const int knopf = d.doit();
    if (knopf == abbruch || knopf < 0)
        return false;
    schalterlesen(*this, d, dialog, graphik);
    if (const int gewaehlt = d.getcombo(auswahl); gewaehlt >= 1)
        sc = gewaehlt;
    tooltipsauffrischen();
    if (knopf == neu)
        neueinlesenmelden(*this);
    return true;
}

// The short form with a single box. It is preset from the dialogue switch alone, but OK sets both
// switches from it: ticked gives 1 and 2, unticked gives 0 and 0.
bool ttranslate::editdia()
{
    tdiajobu& d = *mydiajobu;
    d.init(hhauptfenster, QStringLiteral("Translation"));
    const int dialog = d.add(0, 0, QStringLiteral("Dialoge + Menüs übersetzen (translate dialogues, menus)"),
                             d.setze56(schalter_dialog_uebersetzen == 1));
    const int ok = d.add(0, 36, kOk, 8);
    d.add(150, 36, kAbbruch, 7);
    if (d.doit() != ok)
        return false;
    const bool an = d.getbool(dialog);
    schalter_dialog_uebersetzen = an ? 1 : 0;
    schalter_graphik_uebersetzen = an ? 2 : 0;
    return true;
}

// Lets the user choose the language and then brings everything that depends on it up to date:
// menu, SEP catalogue where needed, Qt's own language and the sheet. Each cancel returns before
// the first of these updates, and without loaded translation tables no dialog appears.
void spracheinstellen()
{
    if (!translate || !translate->vorhanden())
        return;
    if (sep && sep->englischvorhanden) {
        // The SEP catalogue exists in English as well: the dialog also
        // chooses the abbreviation language.
        const int vorher = sep->sepkuerzelinenglisch == JA ? 2 : 1;
        // Works on a copy, so that the old value remains for the comparison that decides on the
        // reload.
        int wahl = vorher;
        if (!translate->editquorsv(wahl))
            return;
        menuneuaufbauen();
        if (wahl != vorher) {
            // The flag is set before the reload so that the catalogue is read under the new
            // setting. If the reload fails, the flag keeps the new value, and the language update
            // and repaint below still follow.
            sep->sepkuerzelinenglisch = wahl == 1 ? NEIN : JA;
            const SepDateiErgebnis ergebnis = sep->sepdateineuladen();
            if (!ergebnis.ok && !ergebnis.meldung.isEmpty())
                meldungsboxmitton(QStringLiteral("Fehler"), ergebnis.meldung, QStringLiteral("OK      |"), 0,
                                  1);
        }
    } else {
        if (!translate->edit())
            return;
        menuneuaufbauen();
    }
    qtsprachesetzen();
    if (hclientfenster)
        hclientfenster->invalidate();
}

void qtsprachesetzen()
{
    // Indexed directly with the language number 1 to 4; entry 0 only fills the unused place.
    // Number 4 gives "ru", while a number outside the range, like a missing translator, falls back
    // to entry 1, "de".
    static const char* const sprachen[] = {"de", "de", "en", "es", "ru"};
    const int sprache = translate ? translate->welchespracheistaktiv() : 1;
    platform::setUserInterfaceLanguage(QLatin1String(sprachen[sprache >= 1 && sprache <= 4 ? sprache : 1]));
}
