#pragma once
// The text form of the drawing objects: the block of one object (written by
// tobjekt_mincad::mywrite, read by tobjekt_mincad::myread) and the font
// table that travels with the objects. The container around the blocks
// (identification line, object count, extra lines) belongs to the drawing
// files and document blocks that use it.
#include "cad/objekt.h"
#include "platform/fonts.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>

class TextFileReader;
class TextFileWriter;

/// Slot of the drawing's font table entry -> slot it was loaded into.
using tzeichensatzzuordnung = std::array<qint32, 26>;

/// Writes the font table lines (without the "6" line and the count line).
void schreibezeichensatzliste(TextFileWriter& f);
/// Number of lines schreibezeichensatzliste writes.
qint32 zeichensatzlistenzeilen();
/// One entry of a stored font table.
struct Zeichensatzeintrag {
    qint32 slot = 0;        ///< the slot number stored with the objects
    QString name;           ///< font or file name without folders
    qint32 artset = 0;      ///< 1 a Windows font, otherwise a stroke font file
    platform::LogFont lf;   ///< the Windows font's description (artset 1)
};
/// The thirteen stored values of a Windows font's description, in their order.
std::array<qint32, 13> schriftwerte(const platform::LogFont& l);
/// The description from its thirteen stored values and the face name.
platform::LogFont schriftauswerten(const std::array<qint32, 13>& v, const QString& name);
/// The loaded slot holding the stored font: same name (folders and case
/// ignored); with `mitwerten` a Windows font must also agree in italic and
/// weight (a stored weight 10 agrees with any, the slot's becoming 400).
/// -1 when none does.
qint32 zeichensatzsuchen(const Zeichensatzeintrag& ein, bool mitwerten);
/// Loads the stored font into the slot: a Windows font with its
/// description, a stroke font from the program folder, the working folder
/// or the folder of `dateiname`. False when the stroke font is not found.
bool zeichensatzeinrichten(qint32 slot, const Zeichensatzeintrag& ein, const QString& dateiname);
/// Reads the font table, makes every stored font available in some slot
/// and fills zuordnung; zeilengelesen counts the lines read. False when no
/// slot is free, a stroke font does not load, or the table is malformed
/// (the reader then holds the reason).
bool lieszeichensatzliste(TextFileReader& f, const QString& dateiname, tzeichensatzzuordnung& zuordnung,
                          qint32& zeilengelesen);

/// Splits a head line "art & ebene" (or "art" alone). False when it holds no kind.
bool lieskopfzeile(const QString& zeile, qint32& art, qint32& ebene);
/// The same on a line's bytes as stored.
bool lieskopfzeilebytes(QByteArrayView zeile, qint32& art, qint32& ebene);

/// Asked for a picture file that exists nowhere: returns the file to use
/// instead, or an empty text to drop the picture. The editor installs the
/// question box; without one the picture is dropped.
using GrafikSucher = std::function<QString(const QString& name)>;
void setzegrafiksucher(GrafikSucher sucher);

/// Skips n lines (none when n <= 0); false at the end of the file.
bool ueberspringezeilen(TextFileReader& f, qint64 n);
