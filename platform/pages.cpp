#include "platform/pages_p.h"

#include "platform/painter_p.h"
#include "platform/paintrecording_p.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>

namespace platform
{

namespace
{

/// The kept pages of a walk may take this much memory by default: enough
/// for the tiles of the largest documents at the usual resolutions, small
/// beside what the document itself takes.
constexpr qint64 kDefaultBudget = 32LL * 1024 * 1024;
qint64 g_budget = 0;

/// The steps of a kept page, each a word followed by its values.
enum Step : qint32 {
    StepPen = 1,    // width, rgb
    StepNoClip,     //
    StepClipRect,   // left, top, right, bottom (inclusive)
    StepClipRegion, // index among the kept regions
    StepMode,       // raster mode
    StepLine,       // x1, y1, x2, y2
    StepFill,       // rgb, count, count points
    StepText,       // font index, rgb, count, count times x, y, character
    StepPicture,    // index among the kept pictures
};

/// Characters are kept as their distance from this one ('@').
constexpr qint32 kCharacterMiddle = 64;

/// How many steps of a kept page are drawn between two questions whether to
/// go on.
constexpr int kStepsPerPoll = 4096;

using Box = PageBox;

bool meets(const Box& b, const QRect& r)
{
    return !r.isEmpty() && b.right >= r.left() && b.left <= r.right() && b.bottom >= r.top() &&
           b.top <= r.bottom();
}

/// A pixel of the walk on a page, when the page can hold it.
bool onPage(qint64 v, int shift, int& out)
{
    const qint64 p = v - shift;
    if (p < std::numeric_limits<int>::min() || p > std::numeric_limits<int>::max())
        return false;
    out = int(p);
    return true;
}

bool sameFont(const LogFont& a, const LogFont& b)
{
    return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
           a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
           a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision && a.quality == b.quality &&
           a.pitchAndFamily == b.pitchAndFamily && a.faceName == b.faceName;
}

/// How far the glyph of a character can reach from its cell reference,
/// turned any way: a few cell heights (the kernel leaves characters out by
/// the same measure).
qint64 glyphReach(const LogFont& lf) { return 4 * qint64(std::abs(lf.height)) + 4; }

/// The clip of the walk as a page draws it: shifted onto the page and cut
/// where the page borders on another.
void applyClip(QPainter& p, const PageArea& a, bool clipped, bool isRect, const QRect& rect,
               const QRegion* region)
{
    if (!clipped) {
        if (a.cut)
            p.setClipRect(a.cutRect);
        else
            p.setClipping(false);
    } else if (isRect) {
        QRect r = rect.translated(-a.shift);
        if (a.cut)
            r = r.intersected(a.cutRect);
        p.setClipRect(r);
    } else {
        QRegion g = region->translated(-a.shift);
        if (a.cut)
            g &= a.cutRect;
        p.setClipRegion(g, Qt::ReplaceClip);
    }
}

// Printed characters --------------------------------------------------------

/// Upright characters go to a PDF page as one run of glyphs per text
/// (tests switch it off to compare with every character laid out alone).
bool g_textRuns = true;

/// Stands in for a printed page while a character is laid out on it: it
/// reports the page's measures and keeps where the text's baseline lands.
class BaselineEngine final : public QPaintEngine
{
  public:
    BaselineEngine()
        : QPaintEngine(QPaintEngine::AllFeatures &
                       ~(QPaintEngine::PorterDuff | QPaintEngine::PerspectiveTransform |
                         QPaintEngine::ObjectBoundingModeGradients | QPaintEngine::ConicalGradientFill))
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem&) override
    {
        at = p;
        ++items;
    }
    Type type() const override { return QPaintEngine::Pdf; }

    QPointF at;
    int items = 0;
};

class BaselineDevice final : public QPaintDevice
{
  public:
    explicit BaselineDevice(const QPaintDevice& page) : page_(page) {}
    ~BaselineDevice() override = default;
    QPaintEngine* paintEngine() const override { return &engine; }
    int devType() const override { return page_.devType(); }

    mutable BaselineEngine engine;

  protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return page_.width();
        case PdmHeight:
            return page_.height();
        case PdmWidthMM:
            return page_.widthMM();
        case PdmHeightMM:
            return page_.heightMM();
        case PdmNumColors:
            return page_.colorCount();
        case PdmDepth:
            return page_.depth();
        case PdmDpiX:
            return page_.logicalDpiX();
        case PdmDpiY:
            return page_.logicalDpiY();
        case PdmPhysicalDpiX:
            return page_.physicalDpiX();
        case PdmPhysicalDpiY:
            return page_.physicalDpiY();
        case PdmDevicePixelRatio:
            return int(page_.devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return int(page_.devicePixelRatioF() * devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    const QPaintDevice& page_;
};

/// A face at one cell height as upright characters are printed with it:
/// its raw form and how far below a character's cell reference the page
/// puts the baseline (as measured on the page, once).
struct PrintedFont {
    QRawFont raw;
    bool measured = false;
    bool runs = false; // the measure holds: the face's characters go as runs
    qreal baseline = 0;
};

/// The characters printed as runs: the common letters, digits and signs of
/// the Latin pages, which the face draws by themselves, one glyph each.
bool plainCharacter(char32_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFF && c != 0xAD); }

PrintedFont& printedFont(const LogFont& lf, const QPaintDevice& page)
{
    using Key = std::tuple<qint32, qint32, quint8, int, QString>;
    static std::map<Key, PrintedFont> cache;
    const int dpi = page.logicalDpiY();
    PrintedFont& f = cache[Key{lf.height, lf.weight, lf.italic, dpi, lf.faceName}];
    if (!f.raw.isValid())
        f.raw = QRawFont::fromFont(fontForCell(lf, lf.height));
    return f;
}

/// Lays out one character of `lf` on a stand-in of `page` as the page lays
/// out a character by itself; the baseline's distance below its cell
/// reference, and whether the measure can stand for the face's runs.
void measureBaseline(PrintedFont& f, const LogFont& lf, const QPaintDevice& page, char32_t c)
{
    f.measured = true;
    BaselineDevice stand(page);
    QPainter p;
    if (!p.begin(&stand))
        return;
    paint::characters(p, lf, {CharacterPlace{0, 0, c}}, 0);
    p.end();
    // One text item, starting at the cell's left, on a baseline that lies
    // on the page's grid of 1/64 pixel.
    const qreal b = stand.engine.at.y();
    f.runs = stand.engine.items == 1 && stand.engine.at.x() == 0 && std::isfinite(b) &&
             b * 64 == std::round(b * 64);
    f.baseline = b;
}

/// Characters on a printed page. Upright characters of a plain font go as
/// one run of glyphs, each at the very place where it would stand laid out
/// by itself: the PDF gets one text object in place of one per character
/// and the page looks the same. The rest go one by one.
template <typename Keep>
void pageCharacters(QPainter& p, const LogFont& lf, const std::vector<CharacterPlace>& places, quint32 rgb,
                    Keep&& keep)
{
    QPaintEngine* engine = p.paintEngine();
    if (!g_textRuns || !engine || engine->type() != QPaintEngine::Pdf || lf.escapement != 0 ||
        lf.underline != 0 || lf.strikeOut != 0 || !p.worldTransform().isIdentity() || !p.device()) {
        paint::characters(p, lf, places, rgb);
        return;
    }
    PrintedFont& f = printedFont(lf, *p.device());
    if (!f.raw.isValid()) {
        paint::characters(p, lf, places, rgb);
        return;
    }
    QList<quint32> glyphs;
    QList<QPointF> positions;
    std::vector<CharacterPlace> one(1);
    const auto drawRun = [&] {
        if (glyphs.isEmpty())
            return;
        // The pen stays the text's colour until a stroke needs its own:
        // the next text of the same colour sets nothing, and the PDF does
        // not restate the pen twice for every text.
        const QColor colour = QColor::fromRgb(rgb);
        const QPen& now = p.pen();
        if (now.style() != Qt::SolidLine || now.color() != colour ||
            now.brush().style() != Qt::SolidPattern) {
            keep();
            p.setPen(colour);
        }
        const Qt::BGMode oldMode = p.backgroundMode();
        p.setBackgroundMode(Qt::TransparentMode);
        QGlyphRun run;
        run.setRawFont(f.raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        p.drawGlyphRun(QPointF(0, 0), run);
        p.setBackgroundMode(oldMode);
        glyphs.clear();
        positions.clear();
    };
    for (const CharacterPlace& c : places) {
        quint32 glyph = 0;
        if (plainCharacter(c.character)) {
            const QChar ch(char16_t(c.character));
            int count = 1;
            if (!f.raw.glyphIndexesForChars(&ch, 1, &glyph, &count) || count != 1)
                glyph = 0;
            if (glyph != 0 && !f.measured)
                measureBaseline(f, lf, *p.device(), c.character);
            if (!f.runs)
                glyph = 0;
        }
        if (glyph == 0) {
            // In the order drawn: the run so far, then this one by itself.
            drawRun();
            one[0] = c;
            paint::characters(p, lf, one, rgb);
            continue;
        }
        glyphs.append(glyph);
        positions.append(QPointF(c.x, c.y + f.baseline));
    }
    drawRun();
}

} // namespace

void setPrintedTextRuns(bool on) { g_textRuns = on; }

void setPageRecordingBudget(qint64 bytes) { g_budget = bytes; }

qint64 pageRecordingBudget() { return g_budget > 0 ? g_budget : kDefaultBudget; }

/// The steps of a kept page in blocks of fixed size: growing never copies,
/// and the memory taken is known. Each word is kept in as few bytes as it
/// needs (zigzag, seven bits a byte): the coordinates of a page take two
/// bytes where they would take four, and more pages fit the budget.
struct PageSplitter::Stream {
    static constexpr int kBlock = 65536; // bytes
    std::vector<std::unique_ptr<quint8[]>> blocks;
    int used = kBlock; // bytes used of the last block

    /// Appends a word; the bytes newly taken.
    qint64 put(qint32 w)
    {
        quint32 v = (quint32(w) << 1) ^ quint32(w >> 31);
        qint64 taken = 0;
        for (;;) {
            if (used == kBlock) {
                blocks.push_back(std::unique_ptr<quint8[]>(new quint8[kBlock]));
                used = 0;
                taken += kBlock;
            }
            const quint8 b = quint8(v & 0x7F);
            v >>= 7;
            blocks.back()[size_t(used++)] = v ? quint8(b | 0x80) : b;
            if (!v)
                return taken;
        }
    }
    qint64 bytes() const { return qint64(blocks.size()) * kBlock; }
    void clear()
    {
        blocks.clear();
        blocks.shrink_to_fit();
        used = kBlock;
    }
};

struct PageSplitter::Page {
    PageArea area;
    QRect shows;                        // what may show on the page, in the walk's pixels
    QRect visible;                      // that within the clip's box
    int visibleVersion = -1;            // the clip version `visible` was made for
    int pen = -1, clip = -1, mode = -1; // the versions the page has
    QPoint last;                        // the point kept last: points are kept as steps from it
    // The clip the page has (of version `clip`): none, a rectangle or
    // another shape.
    bool clipOpen = true, clipRect = false;
    QRect clipBox;
    QRegion clipRegion;
    Stream steps;                       // the kept steps (not for the first page)
};

struct PageSplitter::PictureStep {
    Picture picture;
    int x, y, w, h;
    bool transparent, whiteFirst;
};

PageSplitter::PageSplitter(PainterImpl& target, std::vector<PageArea> pages, qint64 budget)
    : target_(target), budget_(budget)
{
    pages_.resize(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        Page& p = pages_[i];
        p.area = pages[i];
        QRect shows = p.area.paper;
        if (p.area.cut)
            shows = shows.intersected(p.area.cutRect);
        p.shows = shows.translated(p.area.shift);
        bounds_ = bounds_.united(p.shows);
    }
    kept_ = int(pages_.size());
    clipChanged();
}

PageSplitter::~PageSplitter() = default;

void PageSplitter::penChanged() { ++penVersion_; }

void PageSplitter::clipChanged()
{
    ++clipVersion_;
    clipOpen_ = !target_.clipped;
    if (!clipOpen_)
        clipBox_ = target_.clipIsRect ? target_.clipRect : target_.clipRegion.boundingRect();
}

void PageSplitter::modeChanged() { ++modeVersion_; }

template <typename F> void PageSplitter::eachPage(F&& f)
{
    const bool all = !leaveOutHiddenStrokes();
    for (int i = 0; i < kept_; ++i) {
        Page& p = pages_[size_t(i)];
        if (p.visibleVersion != clipVersion_) {
            p.visible = clipOpen_ ? p.shows : p.shows.intersected(clipBox_);
            p.visibleVersion = clipVersion_;
        }
        f(i, all);
    }
}

void PageSplitter::account(qint64 bytes)
{
    if (bytes == 0)
        return;
    used_ += bytes;
    // The last pages go first: they are drawn by the next walk.
    while (used_ > budget_ && kept_ > 1)
        dropLastPage();
}

void PageSplitter::dropLastPage()
{
    Page& p = pages_[size_t(kept_ - 1)];
    used_ -= p.steps.bytes();
    p.steps.clear();
    --kept_;
}

void PageSplitter::record(int i, qint32 word) { account(pages_[size_t(i)].steps.put(word)); }

void PageSplitter::recordPoint(int i, int x, int y)
{
    // The step from the last point: the points of a page follow each
    // other closely and their steps take a byte or two. The wrapping
    // arithmetic gives back every point, however far it lies.
    QPoint& last = pages_[size_t(i)].last;
    record(i, qint32(quint32(x) - quint32(last.x())));
    record(i, qint32(quint32(y) - quint32(last.y())));
    last = QPoint(x, y);
}

void PageSplitter::recordClip(int i)
{
    if (!target_.clipped) {
        record(i, StepNoClip);
    } else if (target_.clipIsRect) {
        const QRect& r = target_.clipRect;
        record(i, StepClipRect);
        record(i, r.left());
        record(i, r.top());
        record(i, r.right());
        record(i, r.bottom());
    } else {
        if (regionVersion_ != clipVersion_) {
            regions_.push_back(target_.clipRegion);
            regionIndex_ = int(regions_.size()) - 1;
            regionVersion_ = clipVersion_;
            account(qint64(sizeof(QRegion)) + 64 +
                    qint64(target_.clipRegion.rectCount()) * qint64(sizeof(QRect)));
        }
        record(i, StepClipRegion);
        record(i, regionIndex_);
    }
}

bool PageSplitter::clipDoesAlike(int i, const PageBox& box) const
{
    const Page& p = pages_[size_t(i)];
    if (p.clip < 0)
        return false;
    // A drawing that lies well within both rectangles (or where there is
    // none) is cut by neither: the page keeps its clip, and the PDF does
    // not restate its clip and graphics state for it.
    constexpr int kMargin = 2;
    const auto within = [&](const QRect& r) {
        return box.left >= qint64(r.left()) + kMargin && box.right <= qint64(r.right()) - kMargin &&
               box.top >= qint64(r.top()) + kMargin && box.bottom <= qint64(r.bottom()) - kMargin;
    };
    const bool nowOpen = !target_.clipped, nowRect = target_.clipped && target_.clipIsRect;
    // The very clip again (a clip put back after a drawing of its own).
    if (nowOpen || nowRect ? p.clipOpen == nowOpen && p.clipRect == nowRect && (nowOpen || p.clipBox == target_.clipRect)
                           : !p.clipOpen && !p.clipRect && p.clipRegion == target_.clipRegion)
        return true;
    if (!(nowOpen || nowRect) || !(p.clipOpen || p.clipRect))
        return false;
    return (nowOpen || within(target_.clipRect)) && (p.clipOpen || within(p.clipBox));
}

void PageSplitter::prepare(int i, bool pen, const PageBox& box)
{
    Page& p = pages_[size_t(i)];
    // (Tests that switch the leaving out off get every clip as it comes.)
    const bool clip = p.clip != clipVersion_ && !(leaveOutHiddenStrokes() && clipDoesAlike(i, box));
    if (i == 0) {
        // The first page is drawn as the walk goes.
        if (pen && p.pen != penVersion_) {
            held_.pen = false;
            settle(target_.painter);
            paint::setPen(target_.painter, target_.penWidth, target_.penRgb);
        } else if (pen) {
            settle(target_.painter);
        }
        if (clip)
            applyClip(target_.painter, p.area, target_.clipped, target_.clipIsRect, target_.clipRect,
                      &target_.clipRegion);
        if (p.mode != modeVersion_)
            paint::setMode(target_.painter, target_.mode);
    } else {
        if (pen && p.pen != penVersion_) {
            record(i, StepPen);
            record(i, target_.penWidth);
            record(i, qint32(target_.penRgb));
        }
        if (clip)
            recordClip(i);
        if (p.mode != modeVersion_) {
            record(i, StepMode);
            record(i, qint32(target_.mode));
        }
    }
    if (pen)
        p.pen = penVersion_;
    if (clip) {
        p.clip = clipVersion_;
        p.clipOpen = !target_.clipped;
        p.clipRect = target_.clipped && target_.clipIsRect;
        p.clipBox = target_.clipRect;
        p.clipRegion = p.clipOpen || p.clipRect ? QRegion() : target_.clipRegion;
    }
    p.mode = modeVersion_;
}

void PageSplitter::line(int x1, int y1, int x2, int y2)
{
    const qint64 r = target_.reach;
    const Box box{qint64(std::min(x1, x2)) - r, qint64(std::min(y1, y2)) - r, qint64(std::max(x1, x2)) + r,
                  qint64(std::max(y1, y2)) + r};
    eachPage([&](int i, bool all) {
        Page& p = pages_[size_t(i)];
        if (!all && !meets(box, p.visible))
            return;
        const QPoint s = p.area.shift;
        int a, b, c, d;
        if (!onPage(x1, s.x(), a) || !onPage(y1, s.y(), b) || !onPage(x2, s.x(), c) || !onPage(y2, s.y(), d))
            return;
        prepare(i, true, box);
        if (i == 0) {
            target_.painter.drawLine(a, b, c, d);
            return;
        }
        record(i, StepLine);
        recordPoint(i, x1, y1);
        recordPoint(i, x2, y2);
    });
}

void PageSplitter::fill(const QPoint* points, int count, quint32 rgb)
{
    if (count <= 0)
        return;
    Box box{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
    for (int k = 1; k < count; ++k) {
        box.left = std::min<qint64>(box.left, points[k].x());
        box.right = std::max<qint64>(box.right, points[k].x());
        box.top = std::min<qint64>(box.top, points[k].y());
        box.bottom = std::max<qint64>(box.bottom, points[k].y());
    }
    // As the painter looks at a fill: a pixel of slack for the rounding.
    box = {box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
    eachPage([&](int i, bool all) {
        Page& p = pages_[size_t(i)];
        if (!all && !meets(box, p.visible))
            return;
        const QPoint s = p.area.shift;
        int l, t, rr, b;
        if (!onPage(box.left, s.x(), l) || !onPage(box.top, s.y(), t) || !onPage(box.right, s.x(), rr) ||
            !onPage(box.bottom, s.y(), b))
            return;
        prepare(i, false, box);
        if (i == 0) {
            scratch_.resize(size_t(count));
            for (int k = 0; k < count; ++k)
                scratch_[size_t(k)] = points[k] - s;
            fillOn(target_.painter, scratch_.data(), count, rgb);
            return;
        }
        record(i, StepFill);
        record(i, qint32(rgb));
        record(i, count);
        for (int k = 0; k < count; ++k) {
            recordPoint(i, points[k].x(), points[k].y());
        }
    });
}

void PageSplitter::text(const LogFont& lf, const std::vector<CharacterPlace>& places, quint32 rgb)
{
    const qint64 r = glyphReach(lf);
    int font = -1;
    eachPage([&](int i, bool all) {
        Page& p = pages_[size_t(i)];
        const QPoint s = p.area.shift;
        // The characters that can reach the page, each by itself.
        places_.clear();
        Box reach{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(),
                  std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min()};
        for (const CharacterPlace& c : places) {
            const Box box{c.x - r, c.y - r, c.x + r, c.y + r};
            CharacterPlace q = c;
            if ((all || meets(box, p.visible)) && onPage(c.x, s.x(), q.x) && onPage(c.y, s.y(), q.y)) {
                places_.push_back(i == 0 ? q : c);
                reach = {std::min(reach.left, box.left), std::min(reach.top, box.top),
                         std::max(reach.right, box.right), std::max(reach.bottom, box.bottom)};
            }
        }
        if (places_.empty())
            return;
        prepare(i, false, reach);
        if (i == 0) {
            pageCharacters(target_.painter, lf, places_, rgb, [this] { keepState(target_.painter, false); });
            return;
        }
        if (font < 0) {
            if (fonts_.empty() || !sameFont(fonts_.back(), lf)) {
                fonts_.push_back(lf);
                account(qint64(sizeof(LogFont)) + 2 * lf.faceName.size());
            }
            font = int(fonts_.size()) - 1;
        }
        record(i, StepText);
        record(i, font);
        record(i, qint32(rgb));
        record(i, qint32(places_.size()));
        for (const CharacterPlace& c : places_) {
            recordPoint(i, c.x, c.y);
            // Letters, digits and the common signs lie within 64 of '@':
            // kept so, they take a byte.
            record(i, qint32(c.character) - kCharacterMiddle);
        }
    });
}

void PageSplitter::picture(const Picture& pic, int x, int y, int w, int h, bool transparent, bool whiteFirst)
{
    const qint64 r = target_.reach;
    const Box box{qint64(std::min(x, x + w)) - r, qint64(std::min(y, y + h)) - r,
                  qint64(std::max(x, x + w)) + r, qint64(std::max(y, y + h)) + r};
    int index = -1;
    eachPage([&](int i, bool all) {
        Page& p = pages_[size_t(i)];
        if (!all && !meets(box, p.visible))
            return;
        const QPoint s = p.area.shift;
        int px, py;
        if (!onPage(x, s.x(), px) || !onPage(y, s.y(), py))
            return;
        prepare(i, false, box);
        if (i == 0) {
            settle(target_.painter);
            paint::picture(target_.painter, pic, px, py, w, h, transparent, whiteFirst);
            return;
        }
        if (index < 0) {
            pictures_.push_back({pic, x, y, w, h, transparent, whiteFirst});
            index = int(pictures_.size()) - 1;
            account(qint64(sizeof(PictureStep)));
        }
        record(i, StepPicture);
        record(i, index);
    });
}

// Fills and characters leave their own pen and brush on the output
// instead of putting back the strokes' pen and brush at once: on a PDF
// every change between a pen and none makes Qt restate the whole graphics
// state, twice for each fill. What the strokes and pictures expect is put
// back when one of them comes; consecutive fills of one colour set
// nothing at all, nor do consecutive texts of one colour.

void PageSplitter::keepState(QPainter& p, bool brush)
{
    if (!held_.pen) {
        held_.keptPen = p.pen();
        held_.pen = true;
    }
    if (brush && !held_.brush) {
        held_.keptBrush = p.brush();
        held_.brush = true;
    }
}

void PageSplitter::settle(QPainter& p)
{
    if (held_.pen) {
        if (p.pen() != held_.keptPen)
            p.setPen(held_.keptPen);
        held_.pen = false;
    }
    if (held_.brush) {
        if (p.brush() != held_.keptBrush)
            p.setBrush(held_.keptBrush);
        held_.brush = false;
    }
}

void PageSplitter::fillOn(QPainter& p, const QPoint* points, int count, quint32 rgb)
{
    const QColor colour = QColor::fromRgb(rgb);
    keepState(p, true);
    if (p.pen().style() != Qt::NoPen)
        p.setPen(Qt::NoPen);
    const QBrush& now = p.brush();
    if (now.style() != Qt::SolidPattern || now.color() != colour)
        p.setBrush(colour);
    p.drawPolygon(points, count, Qt::WindingFill);
}

/// Reads a kept page's steps in order.
class PageSplitter::Replay
{
  public:
    explicit Replay(const Stream& s) : s_(s) {}
    bool more() const
    {
        return block_ < s_.blocks.size() && (block_ + 1 < s_.blocks.size() || byte_ < s_.used);
    }
    qint32 next()
    {
        quint32 v = 0;
        for (int shift = 0;; shift += 7) {
            if (byte_ == Stream::kBlock) {
                ++block_;
                byte_ = 0;
            }
            const quint8 b = s_.blocks[block_][size_t(byte_++)];
            v |= quint32(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        return qint32((v >> 1) ^ (0u - (v & 1)));
    }

  private:
    const Stream& s_;
    size_t block_ = 0;
    int byte_ = 0;
};

int PageSplitter::finish(const PageTurns& turns)
{
    QPainter& out = target_.painter;
    settle(out);
    int done = 1; // the first page was drawn by the walk
    for (int i = 1; i < kept_; ++i) {
        Page& page = pages_[size_t(i)];
        if (!turns.goOn() || !turns.newPage())
            return 0;
        // A new page starts from the painter's saved state.
        held_ = Held{};
        const PageArea& a = page.area;
        const int sx = a.shift.x(), sy = a.shift.y();
        Replay r(page.steps);
        quint32 lx = 0, ly = 0; // the last point read
        const auto point = [&] {
            lx += quint32(r.next());
            ly += quint32(r.next());
            return QPoint(int(qint32(lx)), int(qint32(ly)));
        };
        int steps = 0;
        while (r.more()) {
            if (++steps % kStepsPerPoll == 0 && !turns.goOn())
                return 0;
            switch (Step(r.next())) {
            case StepPen: {
                const int w = r.next();
                paint::setPen(out, w, quint32(r.next()));
                held_.pen = false;
                break;
            }
            case StepNoClip:
                applyClip(out, a, false, false, QRect(), nullptr);
                break;
            case StepClipRect: {
                const int l = r.next(), t = r.next(), rr = r.next(), b = r.next();
                applyClip(out, a, true, true, QRect(QPoint(l, t), QPoint(rr, b)), nullptr);
                break;
            }
            case StepClipRegion:
                applyClip(out, a, true, false, QRect(), &regions_[size_t(r.next())]);
                break;
            case StepMode:
                paint::setMode(out, RasterMode(r.next()));
                break;
            case StepLine: {
                const QPoint a1 = point();
                const QPoint a2 = point();
                settle(out);
                out.drawLine(a1.x() - sx, a1.y() - sy, a2.x() - sx, a2.y() - sy);
                break;
            }
            case StepFill: {
                const quint32 rgb = quint32(r.next());
                const int n = r.next();
                scratch_.resize(size_t(n));
                for (int k = 0; k < n; ++k) {
                    const QPoint q = point();
                    scratch_[size_t(k)] = QPoint(q.x() - sx, q.y() - sy);
                }
                fillOn(out, scratch_.data(), n, rgb);
                break;
            }
            case StepText: {
                const LogFont& lf = fonts_[size_t(r.next())];
                const quint32 rgb = quint32(r.next());
                const int n = r.next();
                places_.resize(size_t(n));
                for (CharacterPlace& c : places_) {
                    const QPoint q = point();
                    c.x = q.x() - sx;
                    c.y = q.y() - sy;
                    c.character = char32_t(r.next() + kCharacterMiddle);
                }
                pageCharacters(out, lf, places_, rgb, [&] { keepState(out, false); });
                break;
            }
            case StepPicture: {
                const PictureStep& q = pictures_[size_t(r.next())];
                settle(out);
                paint::picture(out, q.picture, q.x - sx, q.y - sy, q.w, q.h, q.transparent, q.whiteFirst);
                break;
            }
            }
        }
        settle(out);
        used_ -= page.steps.bytes();
        page.steps.clear();
        ++done;
    }
    return done;
}

} // namespace platform
