#pragma once
// The one registry of the document's blocks.
//
// Contents:
//   1. what a block writer and reader receive (Schreibkontext, Lesekontext)
//   2. the blocks of the object kinds (Dokumentblock, Blockfunktionen)
//   3. the numbered record tables (Satzart, Satztabelle)
//   4. one-line texts and the character-set name
//   5. the ordered table of all lines and blocks of the file
//
// The document file has no block markers: the reader stays in step only
// when every object kind reads exactly the lines its writer wrote, in the
// fixed order. That order and the dataset versions from which each line or
// block is present are kept in one table (dokumentzeilen(), in
// dokumentzeilen.cpp). Object kinds do not add rows: they attach their
// routines to the row that is theirs (dokumentblockeintragen, ...). A block
// whose kind has attached nothing is neither written nor read.
//
// Block readers read through the Lesekontext's stream and report a value
// they cannot take with datei.fehlermelden(); they throw nothing. A failed
// load is undone by reading back a copy of the document written just
// before it (record tables that can move their records aside do so instead),
// so a block must write everything its reader needs to give the object back
// as it was.
#include "app/dokumentdatei.h"
#include "sep/blockzeilen.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// 1. Contexts -----------------------------------------------------------------

/// A message to show once the file is closed (readers and writers show no
/// dialogs themselves).
struct Dokumentmeldung {
    QString titel;  ///< title of the box
    QString text;   ///< text, lines ended by "|"
    QString knoepfe; ///< button labels, each ended by "|"
};

/// What every block writer receives.
struct Schreibkontext {
    explicit Schreibkontext(KzqSchreiber& d) : datei(d) {}
    KzqSchreiber& datei;  ///< the stream of this write
    bool einprofil = false; ///< a single-profile file: only profile `profilnummer`, no probings, no gauges
    int profilnummer = 0;   ///< the profile of a single-profile file
    /// Number-text warnings and the like, shown by the caller after the file
    /// is closed (and only for saves the user asked for).
    std::vector<Dokumentmeldung>* warnungen = nullptr;
};

/// Why a read stopped before the end of the file.
enum class Lesestopp {
    Keiner,     ///< not stopped
    Grenze,     ///< a limit of the data model ("Zu viele ...") or a record that cannot be made
};

/// Lines of the one box of notes on values a read took as their defaults.
constexpr int kHinweiseMax = 20;

/// What every block reader receives.
struct Lesekontext {
    explicit Lesekontext(KzqLeser& d) : datei(d) {}
    KzqLeser& datei;        ///< the stream of this read
    int version = 51;       ///< dataset version of the file
    bool anhaengen = false; ///< the file is appended to the document
    bool fremd = false;     ///< a data set of another program ("SV")
    /// Messages to show once the file is closed.
    std::vector<Dokumentmeldung>* meldungen = nullptr;
    Lesestopp stopp = Lesestopp::Keiner; ///< set by a reader that stops at a limit
    QString zeichensatzname; ///< the stroke-font name stored in the file
    int profilevon = 1;      ///< first profile number read from this file
    int profilebis = 0;      ///< last profile number read from this file
    /// A reader dropped data the model cannot hold and read on: the document
    /// in memory is not the file, so it is not marked saved.
    bool gekuerzt = false;
    /// Equal texts the blocks keep share one copy.
    Textpool texte;

    /// Queues a message for after the read.
    void melden(const QString& titel, const QString& text, const QString& knoepfe);
    /// Stops the read at a limit with the given message.
    void grenzstopp(const QString& text, const QString& knoepfe);
    /// True while the read may go on.
    bool weiter() const { return datei.ok() && stopp == Lesestopp::Keiner; }
};

// 2. Blocks of the object kinds ---------------------------------------------

/// The blocks of the file that belong to an object kind, in file order.
/// What a reader must do besides reading its lines is noted at each.
enum class Dokumentblock {
    Lrsfarben1,       ///< probing legend: classes 1..5 (bound, colour, text); the text from version 19 on, trimmed
    Kopfcad,          ///< title-block drawing: save and savenochwas; loadnochwas from version 47 on
    Schrift0,         ///< font slot 0; skipped (ueberspringeschrift) when appending
    Mincad,           ///< free drawing: save, then savenochwas(mincadzuerst is 5); loadnochwas from version 47 on
    Mincadzuerst,     ///< (no lines) after `mincadzuerst` is read: files before version 47 with 6 call
                      ///< setmitmincadzuerstzuletzt(false)
    Messlatte1,       ///< measuring rod 1 (load with the dataset version)
    Messlatte2,       ///< measuring rod 2
    Messwerte,        ///< measured-value diagrams (writer gets einprofil, reader the append flag)
    Inclino,          ///< inclinometer diagrams; measured values deleted before a read unless appending
    Penetro,          ///< penetrologger diagrams; as Inclino
    Bodkonlegende,    ///< soil and consistency legend
    Lrslegende,       ///< probing legend: zuruecksetzen in every case (lesen and fehlt), then load
    Cptlegende,       ///< CPT legend
    Rflegende,        ///< friction-ratio legend
    Bodenindex,       ///< soil identification diagram; nullen before every read
    Drucksondierungen, ///< CPTs (writer gets einprofil, reader the append flag)
    Schichtpolygone,  ///< layer polygons; for files before version 21 that are not appended the CPT legends,
                      ///< the soil identification diagram, the CPTs and the layer polygons are reset instead
    Schraffur,        ///< hatching table
    Allgemeinlegende, ///< general legend; null before every read
    Textlegende,      ///< text legend; null before every read
    Septexte,         ///< assignment of SEP data to the layer texts; standard(true) before every read
    Bodenlegende,     ///< soil-type legend; standard before every read
    Lrsfarben2,       ///< probing legend: classes 1..5 with both bounds, text trimmed
    Boden,            ///< soil patterns; older files load the bitmaps afresh after the read (nachlesen)
    Stifte,           ///< the eleven object-kind pens; older files: stiftezuruecksetzen(stiftbreitenstufe x 0.2)
    Objektklemmbrett, ///< (no lines) the object selection, deselected before every read
    Anzahl            ///< number of blocks (not a block)
};

/// The routines an object kind attaches to its block. Every routine is
/// optional.
struct Blockfunktionen {
    /// Writes the block.
    std::function<void(Schreibkontext&)> schreiben;
    /// Reads the block (called when the file's version has it).
    std::function<void(Lesekontext&)> lesen;
    /// Called instead of `lesen` when the file's version lacks the block.
    std::function<void(Lesekontext&)> fehlt;
    /// Called before the body is read (after the identification line was
    /// accepted); `anhaengen` tells whether the file is appended.
    std::function<void(bool anhaengen)> vorlesen;
    /// Called after the probings of a foreign ("SV") data set, where its
    /// content ends.
    std::function<void()> fremdende;
    /// Called after a complete read (the file is closed).
    std::function<void(const Lesekontext&)> nachlesen;
    /// Part of the document reset: empties what the document holds.
    std::function<void()> zuruecksetzen;
    /// True when the object's data are saved.
    std::function<bool()> gesichert;
    /// The document was saved where the user asked for it (not a snapshot,
    /// not an autosave): the object's data count as saved now.
    std::function<void()> gespeichert;
};

/// Attaches an object kind's routines to its block (replacing earlier ones).
void dokumentblockeintragen(Dokumentblock block, Blockfunktionen funktionen);
/// The routines attached to a block (empty ones when none are).
const Blockfunktionen& dokumentblockfunktionen(Dokumentblock block);

// 3. Numbered record tables ---------------------------------------------------

/// The tables of numbered records that the document holds.
enum class Satzart {
    Pegel,            ///< multi-level gauges
    Profile,          ///< borehole profiles
    Rammsondierungen, ///< dynamic probings
    Tabellen,         ///< tables on the sheet
    Anzahl            ///< number of record tables (not a table)
};

/// The routines of a record table. Records are numbered from 1.
struct Satztabelle {
    std::function<int()> anzahl;            ///< records in use
    std::function<void(int)> setzeanzahl;   ///< sets the number in use
    std::function<int()> grenze;            ///< most records the table can hold
    /// Makes record nr when it does not exist yet; false when it cannot be made.
    std::function<bool(int nr)> erzeugen;
    /// Reads record nr's block; false when the record cannot be read.
    std::function<bool(Lesekontext&, int nr)> lesen;
    /// Reads one record's block and drops it (records beyond the limit), so
    /// that the file stays in step. Without it the read stops at the limit.
    std::function<void(Lesekontext&)> verwerfen;
    /// Writes record nr's block.
    std::function<void(Schreibkontext&, int nr)> schreiben;
    /// Profiles only: the second side-text block of record nr.
    std::function<void(Lesekontext&, int nr)> lesen2;
    /// Profiles only: writes the second side-text block of record nr.
    std::function<void(Schreibkontext&, int nr)> schreiben2;
    /// Part of the document reset: the records in use become none and every
    /// record is emptied.
    std::function<void()> zuruecksetzen;
    /// Moves the records and the values their blocks hold out of the
    /// document, leaving the table as after `zuruecksetzen`; a load keeps
    /// them so while it reads. Without it the table is written aside instead.
    std::function<std::shared_ptr<void>()> beiseitelegen;
    /// Puts what `beiseitelegen` took back in place of the table's records.
    std::function<void(std::shared_ptr<void>)> zuruecklegen;
};

/// Attaches the routines of a record table.
void satztabelleeintragen(Satzart art, Satztabelle tabelle);
/// The routines of a record table (empty ones when none are attached).
const Satztabelle& satztabelle(Satzart art);
/// Records in use of a table (0 while the table has no routines).
int satzanzahl(Satzart art);

// 4. One-line texts and the character-set name --------------------------------

/// Objects that store themselves as a text inside a count line.
enum class Zeilentext {
    Homogenbereiche, ///< homogeneous zones, after the profile count
    Homogenlegende,  ///< homogeneous-zone legend, after the probing count
    Anzahl           ///< number of such texts (not one)
};

/// The routines of such an object.
struct Zeilentextfunktionen {
    std::function<QString()> speichern;            ///< the object's text
    std::function<void(const QString&)> laden;     ///< takes the whole count line
    std::function<void()> null;                    ///< empties the object before a read
};

/// Attaches the routines of a one-line text.
void zeilentexteintragen(Zeilentext art, Zeilentextfunktionen funktionen);
const Zeilentextfunktionen& zeilentextfunktionen(Zeilentext art);

/// Attaches the routine that names the stroke-font file of character-set
/// slot 1 (stored in the document and compared after a read).
void zeichensatznameeintragen(std::function<QString()> name);
/// The name of the stroke-font file of slot 1 without folder, or an empty
/// text while no routine is attached.
QString zeichensatzname1();

/// Removes every attached routine (tests start from an empty registry).
void dokumentregisterleeren();

// 5. The ordered table --------------------------------------------------------

/// One line or block of the file, in file order.
struct Dokumentzeile {
    int nr;          ///< its number in the file layout (1..133; several lines share a number)
    const char* was; ///< what it holds
    int abversion;   ///< first dataset version that has it (0: every version)
    /// Writes it.
    std::function<void(Schreibkontext&)> schreiben;
    /// Reads it (the version has it).
    std::function<void(Lesekontext&)> lesen;
    /// The version lacks it: the value an older file takes.
    std::function<void(Lesekontext&)> fehlt;
    bool fremdendeDanach = false; ///< a foreign ("SV") data set ends after this row
    /// The object kind's block the row reads and writes (Anzahl: none).
    Dokumentblock block = Dokumentblock::Anzahl;
};

/// Every line and block of the file after the identification line, in file
/// order, with the version gates.
const std::vector<Dokumentzeile>& dokumentzeilen();

/// Model limits of the document, checked where data enter.
constexpr int kMaxBohrprofile = 100;          ///< borehole profiles
constexpr int kMaxSchichten = 250;            ///< layers per profile
constexpr int kMaxTexteLinks = 100;           ///< side texts and consistency intervals per profile
constexpr int kMaxRammsondierungen = 100;     ///< probings
constexpr int kMaxSchlagzahlwerte = 500;      ///< blow counts per probing as the box states them
constexpr int kMaxDrucksondierungen = 20;     ///< CPTs
constexpr int kMaxSchichtpolygone = 150;      ///< layer polygons
constexpr int kMaxTabellen = 20;              ///< tables on the sheet
constexpr int kFarbtabelleneintraege = 100;   ///< entries of the fill-colour table
