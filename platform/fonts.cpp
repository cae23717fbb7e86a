#include "platform/fonts.h"

#include "platform/modal.h"
#include "platform/pages_p.h"
#include "platform/painter.h"
#include "platform/painter_p.h"
#include "platform/paintrecording_p.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QRawFont>
#include <QScreen>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <map>
#include <tuple>

namespace platform
{

namespace
{

struct FamilyAlias {
    const char* windows;
    const char* standIn;
};
// Metric-compatible stand-ins: the same advance widths as the Windows
// core fonts, so text widths and line breaks come out as on Windows.
constexpr FamilyAlias kAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

// The Liberation fonts may be installed where fontconfig does not look (a
// bare container); they are then registered with the application directly.
void ensureStandInFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        return;
    for (const char* folder :
         {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"}) {
        const QDir dir(QString::fromLatin1(folder));
        for (const QString& name :
             dir.entryList({QStringLiteral("Liberation*.ttf")}, QDir::Files, QDir::Name))
            QFontDatabase::addApplicationFont(dir.filePath(name));
    }
}

QFont baseFont(const LogFont& lf)
{
    ensureStandInFonts();
    QFont font(resolveFontFamily(lf.faceName));
    // Weight 0 is "any weight" in a LOGFONT: the normal one.
    const int weight = lf.weight <= 0 ? 400 : std::clamp(int(lf.weight), 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(lf.italic != 0);
    font.setUnderline(lf.underline != 0);
    font.setStrikeOut(lf.strikeOut != 0);
    font.setKerning(false);
    // Unhinted outlines scale linearly, so a cell height maps to one pixel
    // size; the kernel draws aliased, integer-pixel output everywhere.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return font;
}

QString styleKey(const LogFont& lf)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(resolveFontFamily(lf.faceName).toLower())
        .arg(lf.weight)
        .arg(lf.italic != 0)
        .arg(lf.underline != 0)
        .arg(lf.strikeOut != 0);
}

// Cell height (ascent + descent) per pixel of em size, measured once per
// face and style at a large size where rounding does not matter.
double cellPerEm(const LogFont& lf)
{
    static std::map<QString, double> cache;
    const QString key = styleKey(lf);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    QFont font = baseFont(lf);
    font.setPixelSize(1000);
    const QFontMetricsF fm(font);
    double ratio = (fm.ascent() + fm.descent()) / 1000.0;
    if (!(ratio > 0.1 && ratio < 10))
        ratio = 1.15;
    cache.emplace(key, ratio);
    return ratio;
}

} // namespace

QFont fontForCell(const LogFont& lf, int cellHeight)
{
    QFont font = baseFont(lf);
    font.setPixelSize(pixelSizeForCell(lf, cellHeight));
    return font;
}

int pixelSizeForCell(const LogFont& lf, int cellHeight)
{
    return std::max(1, int(std::lround(std::abs(cellHeight) / cellPerEm(lf))));
}

QString resolveFontFamily(const QString& faceName)
{
    for (const FamilyAlias& a : kAliases)
        if (faceName.compare(QLatin1String(a.windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(a.standIn);
    return faceName;
}

/// Codes measured together: a text of one script mostly stays within one or
/// two blocks.
constexpr int kBlock = 256;

struct CharacterWidths::State {
    QRawFont raw;                                               ///< the face at the measured size
    std::array<qint32, kMaxMeasuredCode + 1> widths{};          ///< the advances of the measured blocks
    std::bitset<(kMaxMeasuredCode + kBlock) / kBlock> measured; ///< the blocks measured so far

    /// Measures the codes of block `block` (codes block * kBlock on).
    void measure(int block)
    {
        const int from = block * kBlock;
        const int to = std::min(from + kBlock - 1, kMaxMeasuredCode);
        QString all;
        std::vector<int> codes;
        for (int code = from; code <= to; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF)
                continue;
            if (!raw.supportsCharacter(char32_t(code)))
                continue;
            all.append(QChar(code));
            codes.push_back(code);
        }
        const QList<quint32> glyphs = raw.glyphIndexesForString(all);
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        for (size_t i = 0; i < codes.size() && i < size_t(advances.size()); ++i)
            widths[size_t(codes[i])] = qint32(std::lround(advances[qsizetype(i)].x()));
        measured[size_t(block)] = true;
    }
};

const MeasuredFont& measureFont(const LogFont& lf)
{
    static std::map<QString, MeasuredFont> cache;
    const QString key = styleKey(lf) + QLatin1Char('|') + QString::number(lf.height);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;

    const QFont font = fontForCell(lf, lf.height);
    const QFontMetricsF fm(font);
    MeasuredFont m;
    m.family = font.family();
    m.metrics.ascent = qint32(std::lround(fm.ascent()));
    m.metrics.descent = qint32(std::lround(fm.descent()));
    m.metrics.height = m.metrics.ascent + m.metrics.descent;
    m.metrics.internalLeading = std::max(0, m.metrics.height - font.pixelSize());
    m.metrics.externalLeading = qint32(std::lround(std::max(0.0, fm.leading())));
    // The face's own glyphs only: a character the face lacks has width 0
    // here, whatever a fallback font would draw for it. The widths are
    // measured block by block as they are asked for; the covered range is
    // found here.
    auto state = std::make_shared<CharacterWidths::State>();
    state->raw = QRawFont::fromFont(font);
    auto covered = [&](int code) {
        // Surrogate halves are no characters of their own.
        return !(code >= 0xD800 && code <= 0xDFFF) && state->raw.supportsCharacter(char32_t(code));
    };
    int first = 0;
    while (first <= kMaxMeasuredCode && !covered(first))
        ++first;
    int last = kMaxMeasuredCode;
    while (last >= first && !covered(last))
        --last;
    m.metrics.firstChar = first <= kMaxMeasuredCode ? first : 0;
    m.metrics.lastChar = last >= first ? last : 0;
    m.widths = CharacterWidths(std::move(state));
    return cache.emplace(key, std::move(m)).first->second;
}

qint32 CharacterWidths::operator[](size_t code) const
{
    if (!d_ || code > size_t(kMaxMeasuredCode))
        return 0;
    const int block = int(code) / kBlock;
    if (!d_->measured[size_t(block)])
        d_->measure(block);
    return d_->widths[code];
}

QStringList installedFontFamilies()
{
    ensureStandInFonts();
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    return families;
}

namespace {

// A font made ready for drawing at one cell height: the QFont, its raw form
// for glyph runs and the ascent that puts the baseline below the cell top.
struct DrawingFont {
    QFont font;     // the font at its pixel size
    QRawFont raw;   // the same face as a raw font (glyph indexes, glyph runs)
    double ascent = 0; // pixels from the cell top down to the baseline
    int wholeAscent = 0; // the same rounded to whole pixels
};

// What tells two LogFonts apart for drawing.
struct DrawingKey {
    QString face;   // face name as given
    qint32 height;  // cell height
    qint32 weight;  // weight
    quint8 italic, underline, strikeOut; // style switches
    bool operator==(const DrawingKey&) const = default;
    bool operator<(const DrawingKey& o) const
    {
        return std::tie(height, weight, italic, underline, strikeOut, face) <
               std::tie(o.height, o.weight, o.italic, o.underline, o.strikeOut, o.face);
    }
};

// Fonts for drawing, made once per face, style and cell height.
const DrawingFont& drawingFont(const LogFont& lf)
{
    static std::map<DrawingKey, DrawingFont> cache;
    static const DrawingFont* last = nullptr;
    static DrawingKey lastKey;
    DrawingKey key{lf.faceName, lf.height, lf.weight, lf.italic, lf.underline, lf.strikeOut};
    if (last && key == lastKey)
        return *last;
    auto it = cache.find(key);
    if (it == cache.end()) {
        DrawingFont f;
        f.font = fontForCell(lf, lf.height);
        f.ascent = QFontMetricsF(f.font).ascent();
        f.wholeAscent = QFontMetrics(f.font).ascent();
        f.raw = QRawFont::fromFont(f.font);
        it = cache.emplace(key, std::move(f)).first;
    }
    last = &it->second;
    lastKey = std::move(key);
    return *last;
}

} // namespace

void drawCharacters(Painter& painter, const LogFont& lf, const std::vector<CharacterPlace>& places, quint32 rgb)
{
    if (places.empty())
        return;
    if (PageSplitter* pages = painter.impl()->pages) {
        pages->text(lf, places, rgb);
        return;
    }
    if (RecordingData* r = painter.impl()->recording) {
        r->calls.push_back(recordedCall(RecordedCall::Text, int(r->texts.size())));
        r->texts.push_back({lf, places, rgb});
    }
    paint::characters(painter.impl()->painter, lf, places, rgb);
}

void paint::characters(QPainter& p, const LogFont& lf, const std::vector<CharacterPlace>& places, quint32 rgb)
{
    const DrawingFont& f = drawingFont(lf);
    // Every character is placed at its own cell reference; the run is drawn
    // in the frame of the first one, turned by the escapement
    // (counter-clockwise; y points down here).
    QTransform frame;
    frame.translate(places.front().x, places.front().y);
    if (lf.escapement != 0)
        frame.rotate(-lf.escapement / 10.0);
    const QTransform back = frame.inverted();
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(qsizetype(places.size()));
    positions.reserve(qsizetype(places.size()));
    std::vector<const CharacterPlace*> fallback;
    // Glyph runs carry no characters: a metafile or a PDF, which record the
    // text itself, get each character as a text of its own. So does an
    // underlined or struck-out font, whose line belongs to each character.
    const bool raster = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster &&
                        lf.underline == 0 && lf.strikeOut == 0;
    for (const CharacterPlace& c : places) {
        quint32 glyph = 0;
        const bool einfach = c.character < 0x10000 && (c.character < 0xD800 || c.character > 0xDFFF);
        if (raster && einfach && f.raw.isValid()) {
            const QChar ch(char16_t(c.character));
            int anzahl = 1;
            if (!f.raw.glyphIndexesForChars(&ch, 1, &glyph, &anzahl) || anzahl != 1)
                glyph = 0;
        }
        if (glyph == 0) {
            fallback.push_back(&c);
            continue;
        }
        glyphs.append(glyph);
        positions.append(back.map(QPointF(c.x, c.y)) + QPointF(0, f.ascent));
    }
    const QPen oldPen = p.pen();
    const QTransform oldTransform = p.worldTransform();
    const Qt::BGMode oldMode = p.backgroundMode();
    p.setPen(QColor::fromRgb(rgb));
    p.setBackgroundMode(Qt::TransparentMode);
    if (!glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(f.raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        p.setWorldTransform(frame * oldTransform);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    // A character the face lacks is drawn through the font's fallback; the
    // other cases above are drawn the same way.
    if (!fallback.empty()) {
        const QFont oldFont = p.font();
        p.setFont(f.font);
        // On a printed page a character is laid out from the top of a line
        // that starts its whole ascent above the baseline: the baseline
        // stands where the pages have always put it.
        const bool page = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
        const QRectF line(0, f.ascent - f.wholeAscent, 1, 1);
        // An upright character on a page is placed by its line alone: a
        // transform of its own would make the PDF restate the graphics
        // state for every character.
        const bool upright = page && lf.escapement == 0;
        if (upright)
            p.setWorldTransform(oldTransform);
        for (const CharacterPlace* c : fallback) {
            if (upright) {
                p.drawText(line.translated(c->x, c->y),
                           Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight,
                           QString::fromUcs4(&c->character, 1));
                continue;
            }
            QTransform t;
            t.translate(c->x, c->y);
            if (lf.escapement != 0)
                t.rotate(-lf.escapement / 10.0);
            p.setWorldTransform(t * oldTransform);
            if (page)
                p.drawText(line, Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight,
                           QString::fromUcs4(&c->character, 1));
            else
                p.drawText(QPointF(0, f.ascent), QString::fromUcs4(&c->character, 1));
        }
        p.setFont(oldFont);
    }
    p.setWorldTransform(oldTransform);
    p.setBackgroundMode(oldMode);
    p.setPen(oldPen);
}

void drawCharacter(Painter& painter, const LogFont& lf, int x, int y, char32_t character, quint32 rgb)
{
    drawCharacters(painter, lf, {CharacterPlace{x, y, character}}, rgb);
}

bool fontDialog(LogFont& lf, const QString& titel, bool chooseHeight)
{
    // The dialog speaks points, a LogFont pixels of the screen.
    const QScreen* primary = QApplication::primaryScreen();
    const double dpi = primary && primary->logicalDotsPerInchY() > 0 ? primary->logicalDotsPerInchY() : 96.0;
    const QString title = dialogText(titel);
    ModalRequest request;
    request.kind = ModalKind::FontDialog;
    request.title = title;
    request.text = lf.faceName;
    request.object = &lf;
    const int result = runModal(
        request,
        [&]() {
            QFont initial = baseFont(lf);
            if (chooseHeight)
                initial.setPointSizeF(std::max(1.0, pixelSizeForCell(lf, lf.height) * 72.0 / dpi));
            else
                initial.setPointSize(10);
            QFontDialog dialog(initial, QApplication::activeWindow());
            dialog.setOption(QFontDialog::DontUseNativeDialog);
            dialog.setOption(QFontDialog::ScalableFonts);
            dialog.setWindowTitle(title);
            dialog.adjustSize();
            // Centred across the screen and a third of the free height from the top.
            if (QScreen* screen = QApplication::primaryScreen()) {
                const QRect area = screen->availableGeometry();
                dialog.move(area.left() + (area.width() - dialog.width()) / 2,
                            area.top() + (area.height() - dialog.height()) / 3);
            }
            if (dialog.exec() != QDialog::Accepted)
                return 0;
            const QFont chosen = dialog.selectedFont();
            // A Liberation stand-in chosen for a Windows face keeps the
            // Windows name, so documents stay readable on both systems.
            QString face = chosen.family();
            for (const FamilyAlias& a : kAliases)
                if (face.compare(QLatin1String(a.standIn), Qt::CaseInsensitive) == 0)
                    face = QString::fromLatin1(a.windows);
            lf.faceName = face.left(kMaxFaceName);
            lf.weight = chosen.weight();
            lf.italic = chosen.italic() ? 1 : 0;
            if (chooseHeight) {
                const double em = chosen.pixelSize() > 0 ? chosen.pixelSize() : chosen.pointSizeF() * dpi / 72.0;
                lf.height = std::max(1, int(std::lround(em * cellPerEm(lf))));
            }
            return 1;
        },
        0);
    return result == 1;
}

} // namespace platform
