#pragma once
// The settings file: the user's defaults in one text file in the per-user
// configuration folder.
//
// Contents:
//   1. the file's names and its identification lines
//   2. settings that no object kind owns yet (the costing, reserved values)
//   3. the registry of the blocks other objects write into the file
//   4. the save command, the body reader, the two loaders, factory values
//
// The file is the identification line followed by 93 items in a fixed order,
// with no keys and no block markers: position is everything, and a file of an
// older version holds fewer items. Blocks inside the body belong to the
// object kind that writes them; the kind attaches its writer and reader to
// its row of the block registry. A block whose kind is not built yet is
// stepped over by its known layout and written back as read
// (app/einstellungsvorhalt.h), so that the items after it stay in step.
#include "app/dokumentwerte.h"
#include "base/zahlen.h"

#include <QString>
#include <QStringList>
#include <functional>

class TextFileReader;
class TextFileWriter;

// 1. Names and identification lines ------------------------------------------

extern QString einstellungsdateiname;   ///< the settings file: config folder + program name + ".alg"
extern QString einstellungsdateimuster; ///< file-dialog pattern of settings files: config folder + "*.alg"

/// The identification line the program writes (version 13).
inline const QString kEinstellungskennung = QStringLiteral("Einst QUOR 12");
/// The newest settings version.
constexpr int kEinstellungsversion = 13;
/// The accepted identification lines; entry i is version i + 1.
const QStringList& einstellungskennungen();
/// The settings version of an identification line (compared exactly), or 0
/// when the line is not accepted.
int einstellungsversion(const QString& ersteZeile);

// 2. Settings without another owner -------------------------------------------

extern int
    windowsschriften; ///< texts are drawn with system fonts (5/6); always 5 after a settings file was read
extern int reservewert1, reservewert2, reservewert3, reservewert4; ///< reserved; read and written back

// Borehole and probing costing: depth limits and prices per metre of four bands.
extern double bohrgrenze1, bohrgrenze2, bohrgrenze3;          ///< depth limits of the borehole costing
extern double bohrpreis1, bohrpreis2, bohrpreis3, bohrpreis4; ///< borehole prices per metre
extern int bohrvollemeter;                                    ///< boreholes charged by full metres (5/6)
extern double rammgrenze1, rammgrenze2, rammgrenze3;          ///< depth limits of the probing costing
extern double rammpreis1, rammpreis2, rammpreis3, rammpreis4; ///< probing prices per metre
extern int rammvollemeter;                                    ///< probings charged by full metres (5/6)

// 3. Block registry -------------------------------------------------------------

/// The blocks of the body that belong to other objects, in file order.
enum class Einstellungsblock {
    Eigenefarben,     ///< item 2: the 16 custom colours of the colour dialogs (from version 4)
    Stifte,           ///< item 3: the eleven object-kind pens, one line each (from version 8)
    Septexte,         ///< item 4: assignment of SEP data to the layer texts (from version 5)
    Bodenlegende,     ///< item 5: the soil legend form (from version 6)
    Drucksondierung,  ///< item 19: the CPT settings with their legends
    Symbolleiste,     ///< item 20: the icon toolbar
    Schrift0,         ///< item 21: character-set slot 0 of the plotting kernel
    Sepoptionen,      ///< item 22: the SEP interpreter's options (reader gets the settings version)
    Bodkonlegende,    ///< item 84: the soil and consistency legend (reader gets the settings version)
    Lrslegende,       ///< item 85: the probing legend
    Cptlegende,       ///< item 86: the CPT legend
    Rflegende,        ///< item 87: the friction-ratio legend
    Bodenindex,       ///< item 88: the soil identification diagram
    Allgemeinlegende, ///< item 89: the general legend
    Messlatte1,       ///< item 90: measuring rod 1
    Messlatte2,       ///< item 91: measuring rod 2
    Schraffur,        ///< item 92: the hatching table
    Textlegende,      ///< item 93: the text legend (from version 2)
    Anzahl            ///< number of blocks (not a block)
};

/// The routines an object attaches to its block; both optional.
struct Einstellungsblockfunktionen {
    /// Writes the block's lines at the writer's position.
    std::function<void(TextFileWriter&)> schreiben;
    /// Reads the block's lines (version: the settings version of the file).
    /// A line it cannot take is marked with the reader's setError, which
    /// ends the read of the file.
    std::function<void(TextFileReader&, int version)> lesen;
};

/// Attaches an object's routines to its block (replacing earlier ones).
void einstellungsblockeintragen(Einstellungsblock block, Einstellungsblockfunktionen funktionen);
/// The routines attached to a block (empty ones when none are).
const Einstellungsblockfunktionen& einstellungsblockfunktionen(Einstellungsblock block);

/// One blow-count class of the probing legend (items 26 to 35).
struct Lrsklasse {
    qint32 lrsbis1 = 0;  ///< upper blow count of the class above the groundwater
    qint32 lrsbis2 = 0;  ///< upper blow count below the groundwater
    QString lrstxtleg;   ///< the class text
    quint8 lrsrot = 0;   ///< class colour: red
    quint8 lrsgruen = 0; ///< green
    quint8 lrsblau = 0;  ///< blue
};
/// Number of blow-count classes.
constexpr int kLrsklassen = 5;

/// Where the classes of items 26 to 35 live. Until the probing legend
/// attaches its own, the settings keep a copy with the legend's defaults, so
/// that the file stays complete and in step.
struct Lrsklassenfunktionen {
    std::function<Lrsklasse(int k)> holen;               ///< class k (1..5)
    std::function<void(int k, const Lrsklasse&)> setzen; ///< stores class k
};
void einstellungslrsklasseneintragen(Lrsklassenfunktionen funktionen);

/// The homogeneous-zone legend's settings as one text (item 81, after the
/// background switch and a tab).
struct Homogenlegendenfunktionen {
    std::function<QString()> save;            ///< the legend's fields, each followed by a tab
    std::function<void(const QString&)> load; ///< takes the whole line (field 1 is not the legend's)
};
void einstellungshomogenlegendeeintragen(Homogenlegendenfunktionen funktionen);

/// Called after the text sizes of items 61 to 67 were read: the named fonts
/// take them over (their size factors).
void einstellungsschriftgroesseneintragen(std::function<void()> uebernehmen);

/// Attaches the blocks whose owners exist without an attachment of their
/// own: the object-kind pens, the SEP text assignment, the toolbar and font
/// slot 0, and the hand-over of the text sizes to the named fonts.
void einstellungsbloeckestandard();
/// Removes every attachment (tests start from an empty registry).
void einstellungsregisterleeren();

// 4. Commands, reader and loaders -------------------------------------------------

/// The settings file's names from the configuration folder and program name.
void einstellungsdateinamensetzen();
/// Writes the settings file `dateiname` (replaced only when complete);
/// empty text on success, else what went wrong. `ohneplatz`, when given,
/// gets the characters the code page could not hold.
QString einstellungenschreiben(const QString& dateiname, QString* ohneplatz = nullptr);
/// Command 509: asks for the file with the save dialog and writes it; the
/// chosen file becomes the default of the next save and load. A failed
/// write is reported and keeps the previous file.
void einstellungenspeichern();
/// Reads the body from `datei` (positioned after the identification line)
/// for a settings version 1..13. A line that does not hold what its item
/// needs ends the read with the reader's error; the values read so far stay.
/// A value outside its range or set takes its start-up value and, when
/// `hinweise` is given, adds a note naming the line there.
void einstellungenlesen(TextFileReader& datei, int version, QStringList* hinweise = nullptr);
/// Start-up: reads `einstellungsdateiname` when it exists and its first line
/// is accepted; otherwise the factory values.
void einstellungenladen();
/// Command 510: the open dialog, then the file; true when a file was read.
/// A refused file gives "Datei ungeeignet !|".
bool einstellungenladendialog();
/// The factory values of the settings.
void einstellungengrundwerte();
/// Every setting of this file at its value at start-up (tests; the start-up
/// runs before the owners set their own).
void einstellungsstartwerte();

