#pragma once
// Line printouts: lists and protocols printed as plain lines of text. A
// caller opens a printout with the "Drucken" dialog (textdruckstarten),
// hands over its lines (textdruckzeile, textdruckleerzeile) and ends it
// (textdruckbeenden); the lines are cut into pages with margins, header
// and footer, and go to a text file, to the result window or to the
// printer (a PDF file where no printer is set up). The page settings live
// in a small ".DRK" text file.
#include <QString>
#include <QStringList>

#include <array>

class TextFileReader;

// Page settings ---------------------------------------------------------------
extern int druckzeilenproseite; ///< lines per page, margins, header and footer included (at least 10)
extern int druckrandlinks;      ///< blanks put before every non-empty line
extern int druckrandoben;       ///< empty lines at the top of every page
extern int druckrandunten;      ///< empty lines at the foot of every page
/// Header texts 1 to 5 and the footer text 6 (index 0 unused).
extern std::array<QString, 7> kopffusstexte;
extern int druckvonseite, druckbisseite; ///< the pages that are output
extern int druckseitenoffset;            ///< added to the page number printed for "#"
extern int textdruckziel;                ///< 0 printer, 1 file, 2 window
extern QString druckeinstellungendatei;  ///< the settings file last used
extern QString druckeinstellungenmuster; ///< folder and pattern of the settings file dialogs
extern bool druckerhochformat;           ///< the kept printer setting is upright

/// Output targets of textdruckziel.
constexpr int kTextdruckDrucker = 0;
constexpr int kTextdruckDatei = 1;
constexpr int kTextdruckFenster = 2;

/// Identification line of a settings file.
inline const QString kDruckerKennung = QStringLiteral("DRUCKER (neu)");

// Running state of the current printout -------------------------------------
extern int druckzeile;       ///< line position on the current page (1: the page has not started)
extern int druckseite;       ///< current page number, from 1
extern int druckzeilenzahl;  ///< lines written (printer: of the run; file and window: of the page)
extern int druckzeilenhoehe; ///< printer line height in pixels
extern QString textdruckspooldatei; ///< the window spool file the result window reads

// Result window --------------------------------------------------------------
extern bool ergebnisfenstererlaubt; ///< the result window may be chosen as output
extern QString ergebnisdateimuster; ///< pattern of the file output of printouts
extern QString ergebnisdateiname;   ///< file name of the file output of printouts

// The printout ----------------------------------------------------------------
/// Opens the output chosen in textdruckziel (`dateiname` for the file
/// output); false when the printout is to stop.
bool textdruckoeffnen(const QString& dateiname);
/// One line; translated as a drawn text unless `unuebersetzt`.
void textdruckzeile(const QString& text, bool unuebersetzt = false);
/// One empty line (dropped on a page outside the page range).
void textdruckleerzeile();
/// Ends the last page and finishes the output; `dokumentname` is the job
/// name of the printer. False when the output could not be completed.
bool textdruckbeenden(const QString& dokumentname);
/// textdruckziel is the window.
bool textdruckinfenster();
/// Deletes the spool file last used (errors ignored).
void loeschetextdruckspool();
/// At least 10 lines per page: otherwise a note and 10 lines, margins 5, 4, 4.
void pruefedruckzeilen();
/// `zeilen` lines per page, left margin 10, upper and lower margin 2.
void setzedruckstandard(int zeilen);

// Settings and the "Drucken" dialog ----------------------------------------------
/// At start: reads program folder + name + ".DRK", else the default format.
void textdruckeinstellungenladen(const QString& name, int zeilen);
/// Reads a settings file; false (and the note) when it is not one. Nothing
/// changes then.
bool textdruckeinstellungendateilesen(const QString& datei);
/// The same from a reader that is open (a file or bytes in memory, opened
/// as TextEncoding::Utf8OrAnsi like the file); the note names its file name.
bool textdruckeinstellungendateilesen(TextFileReader& f);
/// Writes the settings file safely (the old file stays until the new one is complete).
bool textdruckeinstellungendateischreiben(const QString& datei);
/// Load or save a settings file chosen in the file dialogs.
void textdruckeinstellungenlesen(QString& muster, QString& name, const QString& kennung);
void textdruckeinstellungenspeichern(QString& muster, QString& name, const QString& kennung);
void seitenformatdialog();
void kopffusstextedialog();
void textdruckinfo();
/// The "Drucken" dialog; true when the printout is open and the caller is
/// to write its lines. `muster` and `name` are the file output's pattern
/// and name.
bool textdruckstarten(QString& muster, QString& name);

// The result window -------------------------------------------------------------
/// Loads the window spool file into the result window and shows it; false
/// after an error (the spool file is deleted either way).
bool uprintdateiladen();

/// Prints plain lines on the printer (a PDF file without one), as many to
/// a page as fit, without margins, header or footer.
bool textzeilendrucken(const QStringList& zeilen, const QString& dokumentname);

/// A whole printout of ready lines: the "Drucken" dialog (the result window
/// allowed), the lines, the end, and the result window when chosen. False
/// when the user cancelled or the output failed.
bool textdrucklisten(const QStringList& zeilen, const QString& dokumentname, bool unuebersetzt = true);
/// The same with a file of its own for "&Datei": muster and name are the
/// proposal and take what the user chose.
bool textdrucklisten(const QStringList& zeilen, const QString& dokumentname, QString& muster, QString& name,
                     bool unuebersetzt = true);
