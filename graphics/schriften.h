#pragma once
// The Windows side of the character-set slots: each slot's font
// description, its default, the font dialog, the font block stored in the
// document and the settings file, making the slot's font and measuring its
// widths and vertical metrics, which the kernel uses to place and size text.
#include "platform/fonts.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <memory>
#include <optional>
#include <vector>

/// The measurements of one slot's font, taken at cell height 255.
struct tschriftmetrik {
    platform::CharacterWidths zeichenbreiten; ///< width of each code 0..10000 (0 where the face has none)
    double hoehenverhaeltnis = 0;       ///< cell height / capital height (tmHeight / (tmHeight - leading - descent))
    double breitenteiler = 0;           ///< 3.4 / hoehenverhaeltnis
    double oberlaengenwert = 0;         ///< ascent + external leading
    double aszentwert = 0;              ///< ascent
    bool gueltig = false;               ///< the values belong to the slot's description

    /// The width of a code, as zeichenbreiten gives it. Every character of
    /// every text asks, nearly always for a code below 256: those are taken
    /// from zeichenbreiten once, on the first ask, and kept in a plain
    /// table. Whoever gives zeichenbreiten other widths calls
    /// breitenvergessen.
    qint32 breite(size_t code) const
    {
        if (code >= latinbreiten.size())
            return zeichenbreiten[code];
        if (!latingefuellt) [[unlikely]]
            latinfuellen();
        return latinbreiten[code];
    }
    /// The widths of codes 0..255 as breite gives them, or null when
    /// zeichenbreiten is empty (breite's callers then give 0).
    const qint32* latintabelle() const
    {
        if (zeichenbreiten.size() == 0)
            return nullptr;
        if (!latingefuellt) [[unlikely]]
            latinfuellen();
        return latinbreiten.data();
    }
    /// Forgets the kept widths (after zeichenbreiten changed).
    void breitenvergessen() { latingefuellt = false; }

  private:
    void latinfuellen() const
    {
        for (size_t i = 0; i < latinbreiten.size(); ++i)
            latinbreiten[i] = zeichenbreiten[i];
        latingefuellt = true;
    }
    mutable std::array<qint32, 256> latinbreiten{}; ///< zeichenbreiten of codes 0..255 once filled
    mutable bool latingefuellt = false;
};

/// First line of a font block.
inline const QString kSchriftblockKopf = QStringLiteral("RIVARUZ Vers. 3.11");
/// Cell height at which fonts are measured.
constexpr int kMesshoehe = 255;

/// Each slot's font description (empty until first used).
extern std::array<std::optional<platform::LogFont>, 26> schriftarten;
/// Each slot's measurements.
extern std::array<tschriftmetrik, 26> schriftmetriken;
/// The font the kernel draws a slot with (the description at the size and
/// direction of the last ctrmag).
extern std::array<platform::LogFont, 26> kernelschrift;
/// A copy of slot 0 made by merkeschrift.
extern std::optional<platform::LogFont> gemerkteschrift;
/// Sorted face names of the installed fonts.
extern QStringList schriftliste;

/// All slots without description; slot 0 with the default.
void initschriften();
/// Makes slot n's description when missing and sets the default.
void setzeschriftstandard(int n);
/// Copies height, width, escapement, orientation, weight and the eight byte
/// fields; the face from the text (at most 31 characters).
void kopiereschrift(platform::LogFont& ziel, const platform::LogFont& quelle, const QString& name);
/// gemerkteschrift := a copy of slot 0.
void merkeschrift();
/// True when slot 0 still equals gemerkteschrift (height, precisions and
/// quality not compared); false when either is missing.
bool schriftunveraendert();
/// The font dialog on slot n; true after OK.
bool schriftdialog(int n);
/// The three lines of slot n's font block (the height is not stored).
QStringList schriftblock(int n);
/// Writes slot n's font block, each line ended by CR LF.
void schreibeschrift(QTextStream& datei, int n);
/// Reads over one font block.
void ueberspringeschrift(QTextStream& datei);
/// Reads a font block into slot n from its three lines (header not compared);
/// false when line 2 does not hold twelve integers (the slot is then left
/// as it was).
bool lieseschriftzeilen(const QStringList& zeilen, int n);
/// Reads a font block into slot n from the file.
bool lieseschrift(QTextStream& datei, int n);
/// Makes slot n a measured Windows font of that face; italic is used when 0
/// or more, weight when above 0.
void setzeschrift(int n, const QString& name, int kursiv, int gewicht);
/// Measures slot n's font unless its measurements are valid.
void berechnezeichenbreiten(int n);
/// For n >= 2: empties the slot's stroke font and marks it not loaded; true.
/// Slots 0 and 1 are left alone (false).
bool gibzeichensatzfrei(int n);
/// Fills schriftliste.
void ladeschriftliste();
