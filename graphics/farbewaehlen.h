#pragma once
// The colour chooser: a set of up to 100 soil colours with dialogs to edit
// and reorder them, to exchange them with the 16 custom colours of the
// colour dialog, and to save and load both sets in small text files
// ("Color.ccb_" for soil colours, "Color.ccc_" for custom colours), through
// which colours pass between programs.
#include "base/zahlen.h"

#include <QString>

#include <array>
#include <vector>

class TextFileReader;

/// Most soil colours of a chooser.
constexpr int kChooserColours = 100;

/// Folder of the colour files, with trailing '/': the current folder at
/// start, afterwards that of the last colour file saved or loaded.
extern QString farbdateiverzeichnis;

/// A set of soil colours with its dialogs.
class tfarbewaehlen
{
  public:
    /// `nanzahl` colours (cut to 100), `nbuttonsprozeile` buttons per row,
    /// `nmaterialname` the title of the dialogs. The colours start as a
    /// rainbow over `nanzahl` entries whose first ten are pale soil colours;
    /// the fill-colour table is left as it was.
    tfarbewaehlen(int nanzahl, int nbuttonsprozeile, const QString& nmaterialname);

    /// Soil colour nr := (r, g, b) for nr 1..100; other nr are ignored.
    void auffuellen(int nr, quint8 r, quint8 g, quint8 b);
    /// Soil colour nr into r, g, b for nr 1..100; other nr leave them alone.
    void holen(int nr, quint8& r, quint8& g, quint8& b) const;
    /// Colour button nr (1..anzahl) enabled or not in the editor.
    void defvorhanden(int nr, bool myvorhanden);
    /// Every colour button enabled or not.
    void fuellevorhanden(bool myvorhanden);

    /// The soil-colour editor; true when closed with OK. Changes act at once.
    bool edit();
    /// The custom-colour dialog; true when closed with OK, while cancel puts
    /// the previous custom colours back.
    bool edit_solo();
    /// The reorder dialog; true when the new order was applied.
    bool umordnen();

    /// Save or load the custom colours or the soil colours through the file
    /// dialogs; a file that is not a colour file of its kind changes nothing.
    void speichernbenutzerfarben();
    void ladenbenutzerfarben();
    void speichernbodenfarben();
    void ladenbodenfarben();

    /// The files themselves: write (false and the reason on failure, the
    /// old file kept) and read (false when the file is unsuitable; then
    /// nothing has changed).
    bool bodenfarbenschreiben(const QString& name, QString& fehler) const;
    bool bodenfarbenlesen(const QString& name);
    static bool benutzerfarbenschreiben(const QString& name, QString& fehler);
    static bool benutzerfarbenlesen(const QString& name);
    /// The same two readers from a reader that is open (a file or bytes in
    /// memory).
    bool bodenfarbenlesen(TextFileReader& datei);
    static bool benutzerfarbenlesen(TextFileReader& datei);

    int anzahl = 0;          ///< number of soil colours in use, at most 100
    int buttonsprozeile = 1; ///< colour buttons per row in the dialogs
    QString namedwco;        ///< file name of the custom-colour file
    QString pfaddwco;        ///< pattern of the file dialogs for it
    QString namebofa;        ///< file name of the soil-colour file
    QString pfadbofa;        ///< pattern of the file dialogs for it
    QString materialname;    ///< title of the editing dialogs and caption of their colour frame
    std::array<rcolor_ext, kChooserColours + 1> bodenfarben{}; ///< the soil colours, 1-based
    std::vector<bool> vorhanden; ///< colour button enabled in the editor, 1..anzahl (index 0 unused)
};

/// Identification lines of the two colour files.
inline constexpr char kKennungBenutzerfarben[] = "dwCustColors V 1.0";
inline constexpr char kKennungBodenfarben[] = "Bodenfarben V 1.0";

/// The program's chooser (5 colours, one button per row, no title), made at
/// start; the custom-colour command opens it.
extern tfarbewaehlen* farbewaehlen;

// The fill-colour table's own colour file: line 1 "RIZIRIZ", line 2 "100",
// then entries 1..100, one a line, red, green and blue each right-aligned
// in 4 characters.

/// Writes the whole fill-colour table to `name` safely; false and the
/// reason otherwise (the old file stays).
bool farbtabelledateischreiben(const QString& name, QString& fehler);
/// Reads a colour file into the fill-colour table; on any fault `fehler`
/// says why and the table is unchanged.
bool farbtabelledateilesen(const QString& name, QString& fehler);
/// The same from a reader that is open (a file or bytes in memory).
bool farbtabelledateilesen(TextFileReader& datei, QString& fehler);

