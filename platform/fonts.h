#pragma once
// Windows-style fonts over Qt: fonts chosen by cell height (ascent plus
// descent, as a positive LOGFONT height asks for), their metrics and the
// advance of every character up to code 10000 measured once per face and
// style, single characters drawn at a top-left cell reference with a
// rotation, the installed-font list and the font dialog.
//
// The Windows faces "Arial", "Times New Roman" and "Courier New" resolve to
// the metric-compatible Liberation Sans, Serif and Mono (fonts-liberation2),
// so widths and layouts match those of the Windows program.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace platform {

class Painter;

/// A font description in the shape of the Windows LOGFONT record.
struct LogFont {
    qint32 height = 255;        ///< cell height in pixels (positive: ascent + descent)
    qint32 width = 0;           ///< average character width (0: the face's own)
    qint32 escapement = 0;      ///< direction of the text in tenths of a degree, counter-clockwise
    qint32 orientation = 0;     ///< direction of each character (kept, not used by the drawing)
    qint32 weight = 400;        ///< 400 normal, 700 bold
    quint8 italic = 0;          ///< non-zero: italic
    quint8 underline = 0;       ///< non-zero: underlined
    quint8 strikeOut = 0;       ///< non-zero: struck out
    quint8 charSet = 0;         ///< character set number (0 ANSI)
    quint8 outPrecision = 0;    ///< output precision (kept for the files)
    quint8 clipPrecision = 0;   ///< clip precision (kept for the files)
    quint8 quality = 0;         ///< quality (kept for the files)
    quint8 pitchAndFamily = 34; ///< pitch and family (34: variable pitch, Swiss)
    QString faceName = QStringLiteral("Arial"); ///< face name, at most kMaxFaceName characters
};

/// Longest face name a LogFont keeps.
constexpr int kMaxFaceName = 31;
/// Highest character code whose width is measured.
constexpr int kMaxMeasuredCode = 10000;

/// The vertical metrics of a font in pixels, as the Windows TEXTMETRIC names them.
struct FontMetrics {
    qint32 height = 0;          ///< cell height: ascent + descent
    qint32 ascent = 0;          ///< above the baseline
    qint32 descent = 0;         ///< below the baseline
    qint32 internalLeading = 0; ///< cell height minus the em height
    qint32 externalLeading = 0; ///< extra line spacing the face recommends
    qint32 firstChar = 0;       ///< lowest character code the face covers
    qint32 lastChar = 0;        ///< highest character code the face covers
};

/// The advance of each character code 0..kMaxMeasuredCode of one font (0
/// where the face has no glyph). The codes are measured in blocks, each when
/// a code of it is first asked for: a text uses few blocks, and measuring
/// all 10,000 codes loaded every glyph of the face. Copies share the
/// measurements. A default-made one is empty: size() 0.
class CharacterWidths
{
  public:
    CharacterWidths() = default;
    /// The advance of `code`; 0 beyond kMaxMeasuredCode or when empty.
    qint32 operator[](size_t code) const;
    /// kMaxMeasuredCode + 1, or 0 when empty.
    size_t size() const { return d_ ? size_t(kMaxMeasuredCode) + 1 : 0; }

    /// The font being measured and what is measured of it (fonts.cpp).
    struct State;
    explicit CharacterWidths(std::shared_ptr<State> d) : d_(std::move(d)) {}

  private:
    std::shared_ptr<State> d_;
};

/// A font measured at its LogFont height.
struct MeasuredFont {
    FontMetrics metrics;     ///< the vertical metrics
    CharacterWidths widths;  ///< advance of each code 0..kMaxMeasuredCode (0 where the face has no glyph)
    QString family;          ///< the family actually used (after resolving the Windows names)
};

/// The family that stands in for a face name: the Liberation fonts for the
/// three Windows core faces, else the name itself.
QString resolveFontFamily(const QString& faceName);

/// Metrics and widths of the font at lf.height (its escapement is ignored).
/// Measured once per face, style and height and then taken from a cache.
const MeasuredFont& measureFont(const LogFont& lf);

/// The pixel (em) size at which the face and style of `lf` have a cell
/// (ascent + descent) `cellHeight` pixels high.
int pixelSizeForCell(const LogFont& lf, int cellHeight);

/// Sorted face names of the installed fonts.
QStringList installedFontFamilies();

/// Draws one character in the font at its cell height, rotated by the
/// LogFont's escapement about (x, y), which is the top-left corner of the
/// character cell (y down). Drawn transparently in the colour 0xRRGGBB.
void drawCharacter(Painter& painter, const LogFont& lf, int x, int y, char32_t character, quint32 rgb);

/// One character of a text and the top-left corner of its cell.
struct CharacterPlace {
    int x = 0;               ///< cell reference, x (pixels)
    int y = 0;               ///< cell reference, y (pixels, down)
    char32_t character = 0;  ///< the character
};

/// Draws the characters of one text, each at its own cell reference as
/// drawCharacter would, with one glyph run (the font is made once per face,
/// style and cell height and kept).
void drawCharacters(Painter& painter, const LogFont& lf, const std::vector<CharacterPlace>& places, quint32 rgb);

/// The font dialog on lf; true after OK, with the choice in lf (face,
/// weight, italic). The height is left alone unless
/// `chooseHeight`: then the dialog opens at lf's cell height and the chosen
/// size comes back as lf.height (cell height in pixels). Runs through the
/// modal runner as ModalKind::FontDialog with the LogFont as the request's
/// object.
bool fontDialog(LogFont& lf, const QString& title, bool chooseHeight = false);

} // namespace platform
