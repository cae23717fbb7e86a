#pragma once
// Loading, saving and resetting the document, and the maximum-sizes box.
//
// Contents:
//   1. kzqdateiladen / kzqdateispeichern: the user-facing reader and writer
//   2. the core: the whole document into bytes and back, without dialogs
//   3. silent snapshots for undo and autosave
//   4. dokumentzuruecksetzen and maximalwerteanzeigen
//   5. services of later parts (undo history, foreign data sets)
#include "app/dokumentregister.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// 1. Reader and writer --------------------------------------------------------

/// Loads a document file in place of the current document or appended to
/// it; true when the file was read completely.
/// - `still`: no hourglass; saved state, undo history and recent files are
///   left alone (undo, redo, multi-file print).
/// - `pfadgegeben`: `dateiname` names the file; its existence is tested
///   instead of showing the open dialog.
/// - `ohneabfrage`: neither the unsaved-data question, nor the open dialog,
///   nor the existence test.
/// - `anhaengen`: the file's content is added to the document.
/// - `dateiname`: the file; receives the name chosen in the open dialog.
/// A refused, unreadable or damaged file leaves the document, its name and
/// its saved state as they were.
bool kzqdateiladen(bool still, bool pfadgegeben, bool ohneabfrage, bool anhaengen, QString& dateiname);
/// True while the document named on the command line is read at start-up
/// (a refused file then leaves the program empty, and says so).
extern bool startdokumentwirdgeladen;

/// Writes the document (or, with `einprofil`, profile `profilnummer` with
/// the rest of the document) as dataset version 51; true when the file was
/// written completely.
/// - `still`: no hourglass; saved state, undo history and recent files are
///   left alone.
/// - `speichernunter`: always ask for the file name.
/// - `ohnedialog`: neither the save dialog nor the error box; saved state
///   and recent files are left alone.
/// - `dateiname`: the file; receives the name chosen in the save dialog.
/// The file is written beside the target and renamed over it only when
/// complete: a failed write keeps the old file.
bool kzqdateispeichern(int profilnummer, bool still, bool speichernunter, bool einprofil, bool ohnedialog,
                       QString& dateiname);

/// True when the document and every object kind attached to it are saved
/// (the reader's unsaved-data test, the multi-file print's condition).
bool allesgesichert();
/// True when the document and every object kind but the title block are
/// saved (the exit question names the title block apart).
bool profildatengesichert();
/// True when the title block is saved.
bool kopfdatengesichert();

/// True while a document file is loaded or saved (a timer tick that
/// arrives inside one of their message boxes must not start another).
bool dokumentdateiaktiv();

// 2. The core -------------------------------------------------------------------

/// How a read of document bytes ended.
enum class Leseausgang {
    Gelesen,    ///< read completely
    Abgelehnt,  ///< the identification line is not accepted; nothing was changed
    Fehler,     ///< a read or conversion error (truncated file, text for a number)
    Grenze,     ///< stopped at a limit of the data model; the part read stays
};

/// What a read of document bytes found.
struct Leseergebnis {
    Leseausgang ausgang = Leseausgang::Gelesen; ///< how it ended
    QString fehler;           ///< the error, for Fehler
    int fehlerzeile = 0;      ///< its line number
    int version = -1;         ///< dataset version of the file
    bool fremd = false;       ///< a data set of another program ("SV")
    QString zeichensatzname;  ///< the stroke-font name stored in the file
    std::vector<Dokumentmeldung> meldungen; ///< messages for the user, in order
    bool gekuerzt = false;    ///< data beyond a limit were read and dropped
    /// For a failed read: the first block of the file's version that this
    /// program cannot read yet, with the line where it begins (empty when
    /// there is none).
    QString ungelesen;
};

/// The whole document as the bytes of a version-51 file. No dialogs; the
/// document, its saved state and every object stay as they are.
/// Number-text warnings go to `warnungen` when given.
QByteArray dokumentbytes(bool einprofil = false, int profilnummer = 0,
                         std::vector<Dokumentmeldung>* warnungen = nullptr);

/// The dataset version of document bytes from their identification line
/// (-1 when it is not accepted); `fremd` tells whether it began with "SV".
int dokumentversion(const QByteArray& daten, bool* fremd = nullptr);
/// The same from the identification line that `datei` reads next.
int dokumentkennunglesen(KzqLeser& datei, bool* fremd = nullptr);

/// Reads document bytes into the document: checks the identification line
/// first (a refused line changes nothing), resets the document unless
/// appending, sets `datensatzversion` and the defaults, and reads every
/// line and block in order. No dialogs. On Fehler the document is left
/// partly read: callers restore it (kzqdateiladen does).
Leseergebnis dokumentauslesen(const QByteArray& daten, const QString& dateiname, bool anhaengen);
/// The same from a reader whose identification line gave `version` (which
/// is accepted) and `fremd`: reads the rest of the file.
Leseergebnis dokumentauslesen(KzqLeser& datei, int version, bool fremd, bool anhaengen);

// 3. Silent snapshots -----------------------------------------------------------

/// Writes the whole document into `datei` for undo or autosave: no dialogs,
/// nothing marked saved, no live object changed, no recent-file entry. The
/// file is replaced only when written completely. Returns an empty text on
/// success, otherwise what went wrong.
QString dokumentschnappschussschreiben(const QString& datei);

// 4. Reset and limits -------------------------------------------------------------

/// Empties the document's tables (profiles, probings, gauges, tables), the
/// measuring rods and the layer polygons.
void dokumentzuruecksetzen();
/// Empties the whole document for "Neu" (command 101 with and without a
/// document): the reset above and the CPTs, which a load replaces by
/// reading their block.
void dokumentleeren();
/// Shows the "Maximalwerte" box with the fixed limits of the document.
void maximalwerteanzeigen();
/// The dialog after a foreign ("SV") data set was read: whether all SEP
/// data are to be interpreted (`sepdateninterpretieren`).
void fremddatensatzdialog();
/// The lines of the "Maximalwerte" box as (vertical position, text).
std::vector<std::pair<int, QString>> maximalwertezeilen();

// 5. Services of later parts -------------------------------------------------------

/// Routines of other parts that loading and saving call; each is optional.
struct Dokumentdienste {
    std::function<void()> rueckgaengigleeren;   ///< empties the undo history
    /// Takes an undo snapshot (before an append); true when it became a step.
    std::function<bool()> rueckgaengigspeichern;
    /// Drops the newest undo step (the append it was taken for changed nothing).
    std::function<void()> rueckgaengigverwerfen;
    /// After a foreign ("SV") data set, when the user asked for it: every
    /// profile's SEP short texts are interpreted afresh.
    std::function<void()> fremdinterpretieren;
};
/// The routines attached by other parts.
extern Dokumentdienste dokumentdienste;
