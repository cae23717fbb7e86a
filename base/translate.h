#pragma once
// The translator: every German text shown in a dialog, menu, message box or
// tooltip, or drawn on the sheet, passes through it. Translations come from
// plain text tables of "D:" (German) / "F:" (translation) line pairs; nothing
// is compiled in. Dialog texts and drawn texts have separate switches, so a
// user may work with English dialogs and keep a German drawing.
//
// Contents: the file record, class ttranslate, the global `translate` and the
// free translation routines that the rest of the program calls.
#include <QHash>
#include <QString>
#include <functional>
#include <QStringList>
#include <vector>

/// One translation file that a read has taken in (listed in the language dialogs).
struct typunicode {
    QString dname; ///< the file's full name
    bool bunicode; ///< true: read as UTF-8; false: read as Windows-1252 ("Ansi")
};

/// Every file read by any `lesen`, in reading order (`anzuebersetzungsdateien` = size()).
extern std::vector<typunicode> uebersetzungsdateien;

/// Who asks for a translation: the kind decides which switch applies.
constexpr int kGraphiktext = 1; ///< a text drawn on the sheet
constexpr int kDialogtext = 2;  ///< a dialog, menu, message or tooltip text

/// The translator with its tables and switches.
class ttranslate
{
  public:
    /// Creates the translator and reads the table set `nname` (".vrd",
    /// "_es.vrd", "_ru.vrd"); then looks whether translator mode is on.
    explicit ttranslate(const QString& nname);

    /// Empties the six table lists (not `wenk`, not the file list).
    void init();
    /// Reads a table set: with `ineueinlesen` 0 the stem `dname` is looked
    /// up in the shipped data folder and then the user's configuration
    /// folder; with n > 0 entry n of `wenk` is read again. True when the
    /// main file was read. Tables accumulate over several reads.
    bool lesen(const QString& dname, int ineueinlesen);
    /// The lookup: whole-text match first; with `anz_c_sub` > 0 and no whole
    /// match, every table entry at least that long is replaced once where it
    /// occurs. `werbinich` is kGraphiktext or kDialogtext.
    QString uebersetzen(const QString& s, int anz_c_sub, int werbinich) const;

    /// At least one German/English pair is held.
    bool vorhanden() const { return !deutsch.isEmpty(); }
    bool aktiviert() const { return true; }
    bool schalter_dialog_uebersetzengesetzt() const;
    bool schalter_graphik_uebersetzengesetzt() const { return schalter_graphik_uebersetzen == 2; }
    /// 1 German, 2 English, 3 Spanish, 4 Russian.
    int welchespracheistaktiv() const;
    bool spanishavailable() const { return spanischvorhanden == 5; }
    bool russianavailable() const { return russischvorhanden == 5; }
    void set_spanishavailable_false() { spanischvorhanden = 6; }

    /// The language dialog; true after OK. Built on the dialog builder, so
    /// defined with the program's dialogs (app/), above this library.
    bool edit();
    /// The language dialog with the SEP abbreviation choice `sc` (1 German,
    /// 2 English); true after OK. Defined in app/ like edit().
    bool editquorsv(int& sc);
    /// One-box variant (offered nowhere). Defined in app/ like edit().
    bool editdia();

    /// Reads the two switches and the SEP abbreviation flag `sc` from the
    /// per-user store (only with a table loaded). A missing value stops the
    /// read; on a German system both switches then become 0.
    void quorsvautoeinstlesen(int& sc);
    /// Writes the switches and `sc`; errors are ignored.
    void quorsvautoeinstspeichern(int sc);
    /// As above with the chosen language in place of the SEP flag (unused).
    void autoeinstlesen();
    void autoeinstspeichern();

    /// Help file name for the current language: "X.hlp" → "X-e.hlp" or "X-d.hlp".
    QString gethelpname(const QString& s) const;

    /// Re-reads every file of `wenk` (translator mode's reload); returns the
    /// number of German/English pairs held afterwards.
    int neueinlesen();

    bool mytranslate = false;             ///< at least one German/English pair loaded (set by every lesen)
    bool wenkdateivorhanden = false;      ///< translator mode is on: the language dialogs offer a reload
    int schalter_dialog_uebersetzen = 1;  ///< 1 translate dialog texts, 0 do not
    int schalter_graphik_uebersetzen = 2; ///< 2 translate drawn texts, 0 do not
    int allesuebersetzen_de_uk_es_ru =
        0; ///< chosen language with a Spanish/Russian table: 0 not yet, 1 de, 2 en, 3 es, 4 ru
    int spanischvorhanden = 6; ///< 5: a Spanish table was found by the last lesen, 6 not
    int russischvorhanden = 6; ///< 5: a Russian table was found, 6 not
    QStringList wenk;          ///< main table files read so far (the re-read list)
    QStringList deutsch;       ///< German texts of the English table
    QStringList deutsch_es;    ///< German texts of the Spanish table
    QStringList deutsch_ru;    ///< German texts of the Russian table
    QStringList english;       ///< English texts, parallel to deutsch
    QStringList spanish;       ///< Spanish texts, parallel to deutsch_es
    QStringList russisch;      ///< Russian texts, parallel to deutsch_ru
    QString kennung =
        QStringLiteral("Translate Kennung01"); ///< prefix of the SEP language value in the store
    QString dateiname_es;                      ///< Spanish table found by the last successful lesen
    QString dateiname_ru;                      ///< Russian table found by the last successful lesen

  private:
    /// Where a whole text first stands in a pair of lists, or -1.
    qsizetype erstespaar(int tabelle, const QStringList& de, const QStringList& tr, const QString& s) const;

    /// The index of one pair of lists, with shared copies of the lists it
    /// was made from: while these copies share the lists' data, any change
    /// to the lists (the copies make them detach) gives them new data, so
    /// comparing the data tells whether the index still holds.
    struct Index {
        QStringList de, tr;
        QHash<QString, qsizetype> erstes;
    };
    mutable Index index_[3]; ///< English, Spanish, Russian
};

class TextFileReader;
/// Reads the "D:"/"F:" line pairs of an opened table into the two parallel
/// lists (a pair held already is not added again) and sorts them longest
/// German text first.
void uebersetzungstabellelesen(TextFileReader& datei, QStringList& de, QStringList& tr);

/// Starts reading the tables of the set `nname` (".vrd", "_es.vrd",
/// "_ru.vrd", where `lesen(nname, 0)` finds them) on threads of their own.
/// The first read of each file into empty lists then takes that result, the
/// same lists and file record it would have read itself, unless the file
/// has changed since; each result is taken once.
void uebersetzungstabellenvorlesen(const QString& nname);

/// The program's translator; null until the frame window is created.
extern ttranslate* translate;

/// `translate->uebersetzen(text, anz_c_sub, werbinich)`; the text itself
/// while there is no translator.
QString uebersetzetext(const QString& text, int anz_c_sub, int werbinich);
/// Sees every translation (text, result, kGraphiktext or kDialogtext); the
/// check of the translation table watches the program's texts through it.
extern std::function<void(const QString&, const QString&, int)> uebersetzungsbeobachter;
/// Whole-text translation of a dialog, menu or message text.
QString uebersetzedialogtext(const QString& text);
/// Whole-text translation of a text drawn on the sheet.
QString uebersetzegraphiktext(const QString& text);
/// Tooltip variants: the text in English, Spanish or Russian whatever the
/// switches say (when that table exists); the switches are put back.
QString uebersetzeenglisch(const QString& text);
QString uebersetzespanisch(const QString& text);
QString uebersetzerussisch(const QString& text);

/// Name of the per-user store value that switches translator mode on (an
/// integer 1); a developer setting for translators, off by default.
inline const QString kUebersetzermodus = QStringLiteral("Uebersetzermodus");
