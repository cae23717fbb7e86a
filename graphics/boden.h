#pragma once
// The soil pattern bitmaps: 99 patterns (area codes 901..999), each a fill
// colour and a picture file kept in the pattern folder, repeated as tiles or
// stretched over the area. The assignment is the definition file ".bit",
// read at start and carried in every document; paint fills a box (or, with
// a clip polygon the caller installed, any area) on every output device.
//
// Picture names from a definition file or a document are plain file names
// looked up inside the pattern folder; anything else is refused.
#include "graphics/bittmap.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <memory>

class TextFileReader;
class TextFileWriter;

/// Number of soil patterns (numbered 1..99).
constexpr int kSoilPatternCount = 99;
/// Lines of the document block.
constexpr int kSoilPatternBlockLines = 1 + 2 * 99;
/// Area codes of the patterns: entry = code - kSoilPatternCodeBase.
constexpr int kSoilPatternCodeBase = 900;

/// The first lines of definition files, by format 0, 1 and 2.
inline const QString kBodenKennung0 = QStringLiteral("BITMAPS für QUOR");
inline const QString kBodenKennung1 = QStringLiteral("BITMAPS für QUOR-Programm");
inline const QString kBodenKennung2 = QStringLiteral("BITMAPS für QUOR Version 4.0");

/// The soil pattern table.
class tboden
{
  public:
    tboden();
    virtual ~tboden() = default;

    /// Every entry white, tiled, without picture; file names from the
    /// program folder, the program's short name and the pattern folder.
    void bodencreate(const QString& newname, const QString& newordner);
    /// The editor dialog "Bitmaps", 12 entries a page.
    virtual void bitmapsbearbeiten();
    /// Lower case of entry iboden's picture name.
    virtual QString getdateiname(qint32 iboden) const;
    /// Reads the definition file einstname; a missing file is reported only
    /// with mitwarn. False when nothing was read.
    virtual bool bitmapsladen(bool mitwarn);
    /// Paints entry iboden (see the class comment). False after an abort.
    virtual bool paint(bool mitfarbe, bool mitbitmap, bool zuerstfarbe, bool bin_kein_polygon, qint32 ic,
                       qint32 iboden, double rx, double ry, double rb, double rh);
    /// The colour of entry nr (1..99); other numbers leave the values.
    void holergb(qint32 nr, quint8& newr, quint8& newg, quint8& newb) const;
    /// The lines of the document block (always 199).
    QStringList blockzeilen() const;
    /// Writes the document block.
    void save(TextFileWriter& f) const;
    /// Reads the document block; false (reader holds the reason) when malformed.
    bool load(TextFileReader& f);

    /// Reads a definition file: the entries as read replace the table (with
    /// formats 0 and 1 the colours stay, or with `weiss` start white), their
    /// pictures are loaded (missing ones warned about with mitwarn). False
    /// with fehler set when the file cannot be read or is not a definition
    /// file; the table is then unchanged.
    bool bitdateilesen(const QString& name, bool mitwarn, bool weiss, QString& fehler);
    /// The same from a reader that is open (a file or bytes in memory).
    bool bitdateilesen(TextFileReader& f, bool mitwarn, bool weiss, QString& fehler);
    /// Writes the table as a definition file of format 2 (99 entries).
    /// `ohneplatz`, when given, gets the characters the code page could not hold.
    bool bitdateischreiben(const QString& name, QString& fehler, QString* ohneplatz = nullptr);
    /// The editor's "laden": a definition file chosen in the open dialog.
    bool bitmapsdateiladen();
    /// The editor's "speichern": the table written under a chosen name.
    bool bitmapsdateispeichern();
    /// The folder holding the pattern pictures, with a trailing '/'.
    QString musterordner() const;
    /// Loads the picture of entry i from `datei` (a full path). A mask
    /// (a name with '*') loads nothing. False when the file is missing.
    bool ladebitmap(bool mitwarn, qint32 i, const QString& datei);
    /// Frees all pictures.
    void bitmapsfreigeben();

    std::array<QString, kSoilPatternCount + 1>
        dateiname;     ///< picture name relative to the pattern folder, or empty
    QString dateipfad; ///< folder pattern of the picture dialog
    std::array<quint8, kSoilPatternCount + 1> muster{};          ///< 5: tiled; else stretched
    std::array<qint32, kSoilPatternCount + 1> breite{}, hoehe{}; ///< pixel size of the loaded picture
    std::array<quint8, kSoilPatternCount + 1> r{}, g{}, b{};     ///< fill colour
    std::array<std::unique_ptr<tbittmap>, kSoilPatternCount + 1> cbitmap; ///< loaded pictures (owned)
    QString einstpfad, einstname;                        ///< folder pattern and name of the definition file
    QString kennungeinst0, kennungeinst1, kennungeinst2; ///< the accepted first lines
    QString name;                                        ///< base name of the definition file
    QString ordner;                                      ///< pattern folder below the program folder
    qint32 datenformat = 2; ///< format of the definition file read last (0, 1, 2)
    qint32 aktx = 0, akty = 0, aktbreite = 0, akthoehe = 0; ///< pixel rectangle of the last tile

  private:
    /// Resolves a stored picture name inside the pattern folder; empty when
    /// it is not a plain name of an existing regular file there.
    QString musterdatei(const QString& gespeichert) const;
    /// Loads entry i's picture from a stored name; false when it is missing
    /// or not a plain name inside the pattern folder.
    bool eintragladen(bool mitwarn, qint32 i, const QString& gespeichert);
    /// The colour line of a definition file or block.
    QString zahlenzeile(qint32 i) const;
};

/// The program's soil pattern table.
extern tboden boden;
