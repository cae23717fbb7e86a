#pragma once
// The hatching table: 50 user-defined line hatchings (area codes 801..850)
// with their fill colours. It is filled from the settings file ".srf" at
// start, carried in every document and in the settings file, and painted
// into boxes (or, with a clip polygon the caller installed, into any area)
// by paintkasten.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>

class TextFileReader;
class TextFileWriter;

/// Lines of the table block in the document and settings files.
constexpr int kHatchingBlockLines = 51;
/// Number of entries of the hatching table (numbered 1..50).
constexpr int kHatchingCount = 50;
/// Area codes of the table: entry = code - kHatchingCodeBase.
constexpr int kHatchingCodeBase = 800;

/// The hatching table.
class tschraffur
{
  public:
    /// A table with every entry at its default; no file names yet.
    tschraffur();

    /// nullen, then the settings file's name and identifier.
    void create();
    /// Sets all entries to their defaults.
    void nullen();
    /// Loads the table from a settings file. auto: the file einstname when it
    /// exists, silently; else a file chosen in the open dialog (a foreign or
    /// damaged file gives "Datei ungeeignet !"). True when read.
    bool einstladen(bool autom);
    /// Writes the table to a settings file chosen in the save dialog.
    bool einstspeichern();
    /// Reads the settings file `name` into the table; on failure the table
    /// is unchanged and the reason is returned in fehler.
    bool einstdateilesen(const QString& name, QString& fehler);
    /// The same from a reader that is open (a file or bytes in memory).
    bool einstdateilesen(TextFileReader& datei, QString& fehler);
    /// Writes the settings file `name` (replaced only when complete).
    bool einstdateischreiben(const QString& name, QString& fehler);
    /// The lines of the table block (always 51).
    QStringList blockzeilen() const;
    /// Writes the table block of the document and settings files.
    void save(TextFileWriter& f) const;
    /// Reads the table block; false (table unchanged, the reader holds the
    /// reason) when it is malformed.
    bool load(TextFileReader& f);
    /// Paints entry iscrf into the box with upper-left corner (rx, ry),
    /// width rb and height rh (user y units); ic 1 the left, 2 the right
    /// half. The colour pass (zuerstfarbe) fills, the other pass hatches.
    /// False for an entry outside 1..50.
    bool paintkasten(bool mitclippen, bool mitfarbe, bool mitschraffur, bool zuerstfarbe, qint32 ic,
                     qint32 iscrf, double rx, double ry, double rb, double rh);
    /// The fill colour of entry nr (1..50); other numbers leave the values.
    void holergb(qint32 nr, quint8& newr, quint8& newg, quint8& newb) const;
    /// The editor dialog "Schraffuren", 12 entries a page.
    void schraffurbearbeiten();
    /// One entry as a line of the settings file and the table block.
    QString eintragszeile(qint32 i) const;

    // Per entry 1..50 (index 0 unused):
    std::array<quint8, kHatchingCount + 1> r{}, g{}, b{};    ///< fill colour
    std::array<qint32, kHatchingCount + 1> laengestrichel{}; ///< repeat length of a dash pattern, sheet mm
    std::array<qint32, kHatchingCount + 1> neig{};           ///< angle of the hatch lines, degrees
    std::array<qint32, kHatchingCount + 1> dabstd{};         ///< offset of the line family, sheet mm
    std::array<qint32, kHatchingCount + 1> abstd{};          ///< line spacing, sheet mm
    std::array<qint32, kHatchingCount + 1> artstrichel{};    ///< 0 solid, 1 dashed, 2 dash-dot, 3 dotted
    std::array<float, kHatchingCount + 1> ipenw{};           ///< pen width of the hatch lines, sheet mm
    QString einstpfad;                                       ///< folder pattern of the settings-file dialogs
    QString einstname;                                       ///< name of the settings file
    QString kennungeinst0;                                   ///< first line of a settings file

  private:
    /// Reads one entry line into entry i of `ziel`.
    static bool eintraglesen(const QString& zeile, tschraffur& ziel, qint32 i);
};

/// Takes the undo snapshot of the whole document before a table editor
/// changes anything; registered by the application (nothing until then).
extern std::function<void()> tableEditorUndoSnapshot;
/// Lets the user choose a colour for a table entry: fill-table entry 1
/// temporarily holds (r, g, b) for the colour dialog; true on OK, with the
/// choice in r, g, b. Entry 1 is restored either way.
bool tabellenfarbewaehlen(const QString& titel, quint8& r, quint8& g, quint8& b);
/// The explanation dialog "Info Schraffuren".
void infoschraffuren();

/// The program's hatching table.
extern tschraffur schraffur;

/// First line of a hatching settings file.
inline const QString kSchraffurKennung = QStringLiteral("SCHRAFFUREN fuer QUOR");
/// Column header, the second line of a hatching settings file.
inline const QString kSchraffurKopf = QStringLiteral("Länge  Stbr  Art Winkel Abstd dAbstd r    g    b");
