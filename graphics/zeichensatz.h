#pragma once
// Character sets of the plotting kernel: 26 slots, numbered 0..25. Slot 0
// and every slot given a face name are Windows fonts (drawn by the platform
// at their cell height); the others are stroke fonts read from ".STZ" files
// and drawn stroke by stroke through the kernel's lines, so that they reach
// every output device.
//
// Sections: slot records - the ".STZ" reader - slot operations.
//
// A stroke font has 256 entries indexed by character code. Texts are
// Unicode, so a character above 255 is first mapped to its Windows-1252
// byte (the euro sign, typographic quotes and dashes of German texts) and
// otherwise drawn as "?": it never indexes past the table.
#include "platform/fonts.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>

/// One stroke of a stroke-font character, in font units (baseline y = 0).
struct tstrich {
    qint16 x1 = 0; ///< start x
    qint16 y1 = 0; ///< start y
    qint16 x2 = 0; ///< end x
    qint16 y2 = 0; ///< end y
};

/// One character of a stroke font.
struct tzeichen {
    qint16 breite = 0;            ///< advance width in font units
    std::vector<tstrich> striche; ///< the strokes (empty: nothing is drawn)
};

/// One character-set slot.
struct t_char_vec {
    qint16 sperrung = 0;     ///< letter spacing added to every width, font units
    qint16 maxhoehe = 0;     ///< unterlaenge + mittellaenge + oberlaenge (line pitch unit)
    qint16 maxbreite = 0;    ///< largest character width (unit of gspace)
    qint16 oberlaenge = 0;   ///< ascender above the x-height
    qint16 mittellaenge = 0; ///< x-height
    qint16 unterlaenge = 0;  ///< descender
    qint16 versalhoehe = 0;  ///< mittellaenge + oberlaenge (capital height; the unit of ctrmag)
    quint8 artset = 0;       ///< 0 stroke font, 1 Windows font
    bool charsetgeladen = false; ///< the slot is usable
    QString charname;        ///< file name (stroke font) or face name (Windows font)
    std::array<tzeichen, 256> c; ///< the characters by code 0..255
};

/// Number of character-set slots.
constexpr int kZeichensatzAnzahl = 26;
/// Largest file a stroke font may have (255 characters of at most 32767
/// strokes would be far less; anything bigger is not a font).
constexpr qint64 kMaxStzBytes = 16 * 1024 * 1024;

/// The slots, made by the first grinit (null before).
extern std::array<std::unique_ptr<t_char_vec>, kZeichensatzAnzahl> zeichensaetze;
/// The current slot.
extern qint32 aktzeichensatz;
/// Windows fonts are on: slot 1 is replaced by slot 0.
extern bool windowsschriftenan;
/// The text control character (drawn without taking room): '@' at program
/// start, 0 while drawing objects of the free-drawing layer.
extern char16_t textsteuerzeichen;
/// The text direction rounded to whole degrees (0: strokes are not rotated).
extern qint32 gedreht;
/// Ascent of the current Windows font in its pixels (device units).
extern double schriftoberlaenge;
/// Offset from the baseline to the cell corner of a Windows character.
extern qint32 textversatzx, textversatzy;

// The ".STZ" reader -------------------------------------------------------

/// What went wrong when a stroke font was read.
enum class StzFehler {
    Keiner,     ///< read
    Fehlt,      ///< the file does not exist
    Fehlerhaft, ///< wrong magic, cut short, or impossible counts
};

/// Decodes the bytes of a ".STZ" file into the slot's header and characters
/// (y made relative to the baseline); the slot is changed only on success.
/// Sets the heights, widths, artset 0 and charsetgeladen, not charname.
StzFehler liesstz(const QByteArray& daten, t_char_vec& ziel);

/// The file a font name refers to: a bare name (no folder) only in the data
/// folder; otherwise the name itself when it exists, else the file of that
/// name (case ignored) in its folder or in the data folder.
QString stzdateisuchen(const QString& dateiname);

// Slot operations -----------------------------------------------------------

/// Makes the 26 slots (first grinit): slot 0 a Windows font, slot 1 loaded
/// from "STANDARD.STZ". False when the standard font cannot be loaded (the
/// caller ends the program).
bool zeichensaetzeanlegen();
/// Loads a ".STZ" file into the slot; with meldung a missing file is
/// reported; a damaged one always is. Re-applies ctrmag when the slot is the
/// current one. True on success.
bool ladezeichensatz(bool meldung, qint32 slot, const QString& dateiname);
/// Makes slot n current; false (and nothing changed) when it already is or
/// is not loaded (with the message box "Zeichensatz n nicht geladen !").
bool choosecharset(qint32 n);
/// Switches between slot 1 (stroke font) and slot 0 (Windows font).
void setwindowsschriften(bool an);
/// Makes slot n a Windows font of that face.
void setzezeichensatzschrift(qint32 n, const QString& name);
/// True when slots n and m both have font descriptions of the same face
/// (case ignored), italic, weight and underline.
bool gleicheschrift(qint32 n, qint32 m);
/// Face name of the current slot when it is a loaded Windows font, else empty.
QString zeichensatzname();

/// The slot, or null when n is outside 0..25 or the slots are not made.
/// Every typed character asks, so it stays inline.
inline t_char_vec* zeichensatz(qint32 n)
{
    if (n < 0 || n >= kZeichensatzAnzahl)
        return nullptr;
    return zeichensaetze[size_t(n)].get();
}
/// True when slot n is a loaded Windows font.
inline bool istwindowsschrift(qint32 n)
{
    const t_char_vec* z = zeichensatz(n);
    return z && z->charsetgeladen && z->artset == 1;
}
/// The table code of a character above 255 (its Windows-1252 byte, else '?').
int stzcodeueber255(QChar c);
/// The table code a character of a text uses in a stroke font (0..255).
inline int stzcode(QChar c)
{
    const char16_t u = c.unicode();
    return u <= 255 ? int(u) : stzcodeueber255(c);
}
