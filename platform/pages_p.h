#pragma once
// Inside the platform layer: the printed pages that one walk of the scene
// draws. A tiled print walks the sheet once in the pixels of one page, the
// reference; every page shows the part of those pixels that falls on its
// paper, shifted onto it. The first page of a walk is drawn as the walk
// goes. Each of the others keeps a short list of what reaches it (already
// in the walk's pixels, with the pen, clip and raster mode it needs) and is
// drawn after the walk, one page after the other, so that no page carries
// what it cannot show and the sheet is walked once. The lists are kept
// within a memory budget: pages that would exceed it are dropped from the
// walk and drawn by another one.
#include "platform/fonts.h"
#include "platform/painter.h"
#include "platform/picture.h"

#include <QBrush>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace platform
{

class PainterImpl;

/// Where a page stands in the walk's pixels.
struct PageArea {
    QPoint shift;     ///< a pixel of the page is the walk's pixel less shift
    QRect paper;      ///< the paper, in the page's pixels
    bool cut = false; ///< the page shows only `cutRect` of what is drawn
    QRect cutRect;    ///< in the page's pixels: where it borders on other pages, its printable edge
};

/// A box of the walk's pixels, wide enough for any sum of two of them.
struct PageBox {
    qint64 left, top, right, bottom;
};

/// The ends of a print's pages as they are drawn one after the other: the
/// next page is started (false when the printer failed), and the job asks
/// now and then whether to go on (false ends the drawing).
struct PageTurns {
    std::function<bool()> newPage;
    std::function<bool()> goOn;
};

/// The pages of one walk (see the file comment). The painter `target`
/// keeps the walk's pen, clip and mode; its QPainter draws the pages.
class PageSplitter
{
  public:
    PageSplitter(PainterImpl& target, std::vector<PageArea> pages, qint64 budget);
    ~PageSplitter();
    PageSplitter(const PageSplitter&) = delete;
    PageSplitter& operator=(const PageSplitter&) = delete;

    /// What the pages kept by the walk show together, in the walk's pixels
    /// (for the leaving out of what cannot reach any of them).
    QRect bounds() const { return bounds_; }

    // The painter's calls, in the walk's pixels.
    void penChanged();
    void clipChanged();
    void modeChanged();
    void line(int x1, int y1, int x2, int y2);
    void fill(const QPoint* points, int count, quint32 rgb);
    void text(const LogFont& lf, const std::vector<CharacterPlace>& places, quint32 rgb);
    void picture(const Picture& picture, int x, int y, int w, int h, bool transparent, bool whiteFirst);

    /// After the walk: draws the pages it kept after the first, each on a
    /// new page. The number of the walk's pages that are done (the first
    /// one among them); the pages after them need another walk. 0 when the
    /// printer failed or the job was told to stop.
    int finish(const PageTurns& turns);

  private:
    struct Page;
    struct Stream;
    class Replay;

    /// Calls f(index, all) for each kept page, its `visible` brought up to
    /// date; `all` when nothing is to be left out (tests).
    template <typename F> void eachPage(F&& f);
    /// Brings the pen, clip and mode the next drawing on page i needs; the
    /// drawing reaches no further than `box`.
    void prepare(int i, bool pen, const PageBox& box);
    /// The clip page i has already does for a drawing within `box` what
    /// the clip as it stands would do.
    bool clipDoesAlike(int i, const PageBox& box) const;
    void record(int i, qint32 word);
    void recordPoint(int i, int x, int y);
    void recordClip(int i);
    void dropLastPage();
    void account(qint64 bytes);

    PainterImpl& target_;
    std::vector<Page> pages_;
    int kept_ = 0;      // pages kept by the walk (the first is drawn directly)
    QRect bounds_;      // what the kept pages show, in the walk's pixels
    qint64 budget_ = 0; // bytes the kept pages' lists may take
    qint64 used_ = 0;   // bytes they take
    int penVersion_ = 0, clipVersion_ = 0, modeVersion_ = 0;
    // The clip as it stands, in the walk's pixels: its bounding box and,
    // once a page's list needed it, its index among the kept regions.
    QRect clipBox_;
    bool clipOpen_ = true;
    int regionVersion_ = -1, regionIndex_ = -1;
    std::vector<QRegion> regions_;
    std::vector<LogFont> fonts_;
    struct PictureStep;
    std::vector<PictureStep> pictures_;
    std::vector<QPoint> scratch_;
    std::vector<CharacterPlace> places_;
    /// The output's pen and brush as the strokes and pictures expect them,
    /// while fills and characters have left others (see pages.cpp).
    struct Held {
        bool pen = false, brush = false;
        QPen keptPen;
        QBrush keptBrush;
    };
    Held held_;
    void keepState(QPainter& p, bool brush);
    void settle(QPainter& p);
    void fillOn(QPainter& p, const QPoint* points, int count, quint32 rgb);
};

/// The recording budget of a print's pages (bytes); tests and benchmarks
/// make it small to have a sheet walked several times. 0 or less: the
/// default.
void setPageRecordingBudget(qint64 bytes);
qint64 pageRecordingBudget();

/// Whether upright characters go to a PDF page as runs of glyphs (the
/// default) or each laid out by itself; tests compare the two.
void setPrintedTextRuns(bool on);

/// What the painter's target draws through, whichever page: the pen, the
/// raster mode, a line, a fill, characters and a picture on a QPainter.
namespace paint
{
void setPen(QPainter& p, int width, quint32 rgb);
void setMode(QPainter& p, RasterMode mode);
void fill(QPainter& p, const QPoint* points, int count, quint32 rgb);
void characters(QPainter& p, const LogFont& lf, const std::vector<CharacterPlace>& places, quint32 rgb);
void picture(QPainter& p, const Picture& picture, int x, int y, int w, int h, bool transparent,
             bool whiteFirst);
} // namespace paint

} // namespace platform
