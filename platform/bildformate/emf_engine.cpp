// Enhanced metafiles written: what a QPainter draws becomes EMF records
// through libuemf. It lives in the picture module because libuemf and the
// metafile player share a symbol name, and only the module's own lookup
// order keeps each library with its own.
#include "platform/bildformate/bildformate_p.h"
#include "platform/bildformate/codecs.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <QtMath>

#include <cstdlib>
#include <cstring>
#include <vector>


extern "C" {
#include <uemf.h>
}

namespace platform::detail
{

namespace
{

/// Windows faces for the Liberation fonts that stand in for them, so that a
/// Windows reader shows the metrics the picture was laid out with.
QString windowsFace(const QString& family)
{
    // Matched by prefix, so a family name that goes on after these words is mapped as well.
    if (family.startsWith(QLatin1String("Liberation Sans")))
        return QStringLiteral("Arial");
    if (family.startsWith(QLatin1String("Liberation Serif")))
        return QStringLiteral("Times New Roman");
    if (family.startsWith(QLatin1String("Liberation Mono")))
        return QStringLiteral("Courier New");
    return family;
}

// Alpha is dropped: a COLORREF holds only red, green and blue.
U_COLORREF colour(const QColor& c)
{
    return colorref3_set(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

// Rounds a coordinate to the 32-bit integer a record holds. The limits lie just inside the qint32
// range, so 3e9 becomes 2147483000 instead of overflowing.
qint32 clampInt(double v)
{
    // Written as a negation so that a NaN, for which every comparison is false, ends here too and
    // never reaches the rounding.
    if (!(v > -2147483000.0))
        return -2147483000;
    if (!(v < 2147483000.0))
        return 2147483000;
    return qint32(qRound64(v));
}

} // namespace

/// Turns what a QPainter draws into EMF records, and draws the same onto a
/// raster copy for the PNG beside the EMF.
class EmfEngine final : public MetafileEngine
{
  public:
    // Opens the recording in memory and writes the header and the fixed drawing state. ok_ stays
    // false on each early return, so valid() tells the caller whether the engine can be used.
    EmfEngine(int width, int height, int frameWidth, int frameHeight, const QString& description,
              const QSize& referencePixels, const QSize& referenceMm)
        : width_(width), height_(height)
    {
        // Zeroed memory makes the byte and record counts start at 0 and buf null, which the
        // destructor relies on if the next allocation fails.
        track_ = static_cast<EMFTRACK*>(std::calloc(1, sizeof(EMFTRACK)));
        if (!track_)
            return;
        track_->chunk = 1 << 16;
        track_->allocated = track_->chunk;
        track_->buf = static_cast<char*>(std::malloc(track_->allocated));
        if (!track_->buf || emf_htable_create(128, 128, &handles_) != 0)
            return;
        // The bounds are inclusive pixels: a picture of 100 x 50 gets (0,0) to (99,49). The
        // maximum keeps an empty picture from giving negative corners.
        const U_RECTL bounds =
            rectl_set(point32_set(0, 0), point32_set(std::max(0, width - 1), std::max(0, height - 1)));
        // Unlike the bounds, the frame is in hundredths of a millimetre; it gives the picture its
        // physical size.
        const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(frameWidth, frameHeight));
        std::vector<uint16_t> desc;
        for (QChar c : description)
            desc.push_back(c.unicode());
        // The description of an EMF header ends with two zero characters.
        desc.push_back(0);
        desc.push_back(0);
        // The header has to be the first record: finish() patches it at the start of the buffer.
        // The window extent equals the picture size, so the records carry picture pixels. Baseline
        // alignment matches Qt, which passes text positions on the baseline. The chain stops at
        // the first record that fails.
        ok_ = append(U_EMRHEADER_set(bounds, frame, nullptr, U_CBSTR(desc.size()), desc.data(),
                                     sizel_set(referencePixels.width(), referencePixels.height()),
                                     sizel_set(referenceMm.width(), referenceMm.height()), 0)) &&
              append(U_EMRSETWINDOWEXTEX_set(sizel_set(width, height))) &&
              append(U_EMRSETWINDOWORGEX_set(point32_set(0, 0))) &&
              append(U_EMRSETBKMODE_set(U_TRANSPARENT)) && append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE)) &&
              append(U_EMRSETPOLYFILLMODE_set(U_WINDING));
        // At least 1 x 1, because a QImage without area is null and no painter could be opened on
        // it.
        raster_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
        raster_.fill(Qt::white);
    }

    ~EmfEngine() override
    {
        // Covers a constructor that stopped half-way: buf may still be null, which free() accepts,
        // and the handle table may not exist.
        if (track_) {
            std::free(track_->buf);
            std::free(track_);
        }
        if (handles_)
            emf_htable_free(&handles_);
    }

    bool valid() const override { return ok_; }
    QImage& raster() override { return raster_; }

    // Opens the second painter on the raster copy. Returning ok_ makes QPainter::begin() fail when
    // the recording could not be started.
    bool begin(QPaintDevice*) override
    {
        mirror_.begin(&raster_);
        setActive(true);
        return ok_;
    }

    bool end() override
    {
        if (mirror_.isActive())
            mirror_.end();
        setActive(false);
        return ok_;
    }

    Type type() const override { return QPaintEngine::User; }

    // Only the changed parts are taken over. Pen and brush are merely remembered here; their
    // records are written when something is drawn with them. The transform is kept twice: record
    // coordinates are mapped through transform_ by hand, while mirror_ maps for itself and must
    // therefore be given the untransformed coordinates.
    void updateState(const QPaintEngineState& state) override
    {
        const QPaintEngine::DirtyFlags f = state.state();
        if (f & DirtyPen) {
            pen_ = state.pen();
            mirror_.setPen(pen_);
        }
        if (f & DirtyBrush) {
            brush_ = state.brush();
            mirror_.setBrush(brush_);
        }
        if (f & DirtyTransform) {
            transform_ = state.transform();
            mirror_.setTransform(transform_);
        }
        if (f & DirtyFont)
            mirror_.setFont(state.font());
        // Read by drawImage() to choose the raster operation. For pure black and white sources,
        // AND and multiply agree: white leaves the destination as it is, black makes it black.
        if (f & DirtyCompositionMode)
            compositionAnd_ = state.compositionMode() == QPainter::RasterOp_SourceAndDestination ||
                              state.compositionMode() == QPainter::CompositionMode_Multiply;
        // A metafile has no clip: the drawing clips itself before it records.
    }

    // Each line becomes a move and a line record. With a transform that scales by 2, the line
    // (1,1)-(3,1) is recorded as a move to (2,2) and a line to (6,2), while mirror_ gets the
    // original points.
    void drawLines(const QLineF* lines, int count) override
    {
        if (pen_.style() == Qt::NoPen)
            return;
        selectPen();
        for (int i = 0; i < count; ++i) {
            const QPointF a = transform_.map(lines[i].p1()), b = transform_.map(lines[i].p2());
            append(U_EMRMOVETOEX_set(point32_set(clampInt(a.x()), clampInt(a.y()))));
            append(U_EMRLINETO_set(point32_set(clampInt(b.x()), clampInt(b.y()))));
        }
        mirror_.drawLines(lines, count);
    }

    void drawLines(const QLine* lines, int count) override
    {
        std::vector<QLineF> f(lines, lines + count);
        drawLines(f.data(), count);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // boundsOf() reads the first point, so an empty list must not get further.
        if (count <= 0)
            return;
        std::vector<U_POINTL> p(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const QPointF q = transform_.map(points[i]);
            p[size_t(i)] = point32_set(clampInt(q.x()), clampInt(q.y()));
        }
        const U_RECTL bounds = boundsOf(p);
        if (mode == PolylineMode) {
            // A polyline has no fill, so without a pen nothing would show.
            if (pen_.style() == Qt::NoPen)
                return;
            selectPen();
            append(U_EMRPOLYLINE_set(bounds, uint32_t(count), p.data()));
        } else {
            if (brush_.style() == Qt::NoBrush && pen_.style() == Qt::NoPen)
                return;
            if (brush_.style() == Qt::NoBrush)
                selectPen(); // outline only: no fill brush is recorded, the polygon is closed
            selectBrush();
            // A polygon record is outlined with whatever pen is selected. Without the null pen,
            // the pen of an earlier shape would draw an outline here.
            if (pen_.style() == Qt::NoPen)
                selectNullPen();
            else
                selectPen();
            append(U_EMRPOLYGON_set(bounds, uint32_t(count), p.data()));
        }
        mirror_.drawPolygon(points, count, mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        std::vector<QPointF> f(points, points + count);
        drawPolygon(f.data(), count, mode);
    }

    // Each rectangle goes through drawPolygon() as a closed polygon, so that its corners are
    // mapped one by one and a rotated rectangle stays rotated.
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QPolygonF poly(rects[i]);
            drawPolygon(poly.constData(), int(poly.size()), WindingMode);
        }
    }

    void drawPath(const QPainterPath& path) override
    {
        const QTransform keep = transform_;
        // Curves are flattened to straight segments here. No matrix is passed, so the polygons
        // stay in the path's own coordinates and drawPolygon() applies the transform exactly once.
        for (const QPolygonF& poly : path.toFillPolygons())
            drawPolygon(poly.constData(), int(poly.size()), WindingMode);
        transform_ = keep;
    }

    // Records the text as a font record if needed, a colour record if needed and one text record
    // with explicit character spacing. The record can't carry a general transform, so the
    // transform is split into a scale for the font height and spacing, a rotation for the
    // escapement and a mapped origin.
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QFont font = item.font();
        const QFontMetricsF fm(font);
        // lfHeight negative: the em height, which is what the font's pixel
        // size gives; the escapement is the rotation the transform holds.
        const double em = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
        // The square root of the area factor: a uniform scale by 2 has the determinant 4 and gives
        // 2. With unequal scales it is their geometric mean, so 1 by 4 also gives 2.
        const double scale = std::sqrt(std::abs(transform_.determinant()));
        // The escapement counts anticlockwise in tenths of a degree, while Qt's positive rotation
        // runs clockwise on screen, hence the minus sign. After rotate(90), m11 is 0 and m12 is 1,
        // which gives -90 degrees and an escapement of -900.
        const double angle = qRadiansToDegrees(std::atan2(-transform_.m12(), transform_.m11()));
        const qint32 escapement = qRound(angle * 10.0);
        std::vector<uint16_t> face(U_LF_FACESIZE, 0);
        // One unit shorter than the field, so that the zero-filled array always keeps its
        // terminator.
        const QString name = windowsFace(font.family()).left(U_LF_FACESIZE - 1);
        for (int i = 0; i < name.size(); ++i)
            face[size_t(i)] = name[i].unicode();
        // An em of 16 pixels at scale 1.5 gives the height -24. The lower limit of 1 matters
        // because a height of 0 would ask for the default size. Weights are reduced to two: 700
        // from QFont::Bold upwards, 400 below it.
        const U_LOGFONT lf =
            logfont_set(-qMax(1, qRound(em * scale)), 0, escapement, escapement,
                        font.weight() >= QFont::Bold ? 700 : 400, font.italic() ? 1 : 0,
                        font.underline() ? 1 : 0, font.strikeOut() ? 1 : 0, 0, 0, 0, 0, 34, face.data());
        // The full record (with the empty full name, style and PANOSE): some
        // readers take every font record to be that long and otherwise read
        // past the end of a file whose last font record lies near its end.
        std::vector<uint16_t> vollname(U_LF_FULLFACESIZE, 0), stil(U_LF_FACESIZE, 0);
        const U_LOGFONT_PANOSE elp =
            logfont_panose_set(lf, vollname.data(), stil.data(), 0, panose_set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        // The font selected last again: it stays selected.
        if (!font_ || std::memcmp(&elp, &fontRecord_, sizeof elp) != 0) {
            // The new font is selected before the old one is deleted, so that a font still in use
            // is never deleted. The remembered record changes only once the new font has been
            // recorded.
            uint32_t ih = 0;
            if (append(extcreatefontindirectw_set(&ih, handles_, nullptr,
                                                  reinterpret_cast<const char*>(&elp)))) {
                append(selectobject_set(ih, handles_));
                if (font_)
                    append(deleteobject_set(&font_, handles_));
                font_ = ih;
                fontRecord_ = elp;
            }
        }
        // Qt draws text in the pen's colour, a metafile in a text colour of its own. The flag
        // makes the first text write that colour; later ones write it only when it changes.
        if (!textColourSet_ || textColour_ != pen_.color()) {
            textColour_ = pen_.color();
            textColourSet_ = true;
            append(U_EMRSETTEXTCOLOR_set(colour(textColour_)));
        }
        std::vector<uint16_t> units;
        std::vector<uint32_t> dx;
        for (QChar c : text) {
            units.push_back(c.unicode());
            // Explicit advances keep the measured layout even if the reader substitutes another
            // font. An advance of 7.4 at scale 2 is recorded as 15. Negative values are cut to 0
            // because the field is unsigned and they would wrap to huge distances.
            dx.push_back(uint32_t(qMax(0, qRound(fm.horizontalAdvance(c) * scale))));
        }
        const QPointF at = transform_.map(p);
        // Returns an allocated block holding the text and its spacing. The text record copies it,
        // so it is freed here, unlike the records, which append() gives away.
        char* emrtext = emrtext_set(point32_set(clampInt(at.x()), clampInt(at.y())), U_NUM_STR(units.size()),
                                    2, units.data(), U_ETO_NONE,
                                    rectl_set(point32_set(0, 0), point32_set(-1, -1)), dx.data());
        if (emrtext) {
            const U_RECTL none = rectl_set(point32_set(0, 0), point32_set(-1, -1));
            append(U_EMREXTTEXTOUTW_set(none, U_GM_COMPATIBLE, 1.0f, 1.0f,
                                        reinterpret_cast<PU_EMRTEXT>(emrtext)));
            std::free(emrtext);
        }
        // The item's own font is used for the raster copy, the same one the record was made from.
        mirror_.setPen(pen_);
        mirror_.setFont(font);
        mirror_.drawText(p, text);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        // The source rectangle is rounded to whole pixels and alpha is dropped, since the 24-bit
        // bitmap below has no place for it.
        const QImage part = image.copy(sr.toRect()).convertToFormat(QImage::Format_RGB32);
        if (part.isNull())
            return;
        // A bottom-up 24-bit DIB, rows padded to four bytes.
        const int w = part.width(), h = part.height();
        // Rounds up to a multiple of four: a width of 5 needs 15 bytes and gets 16. The buffer is
        // zero-filled, so the padding is defined.
        const int stride = (w * 3 + 3) & ~3;
        std::vector<char> px(size_t(stride) * size_t(h), 0);
        for (int y = 0; y < h; ++y) {
            // Row 0 of the bitmap is the last row of the image.
            const QRgb* line = reinterpret_cast<const QRgb*>(part.constScanLine(h - 1 - y));
            char* out = px.data() + size_t(y) * size_t(stride);
            for (int x = 0; x < w; ++x) {
                // The bitmap stores each pixel as blue, green, red.
                out[3 * x] = char(qBlue(line[x]));
                out[3 * x + 1] = char(qGreen(line[x]));
                out[3 * x + 2] = char(qRed(line[x]));
            }
        }
        // The positive height is what marks the bitmap as bottom-up; it has to agree with the row
        // order above.
        const U_BITMAPINFOHEADER bih =
            bitmapinfoheader_set(w, h, 1, 24, U_BI_RGB, uint32_t(px.size()), 0, 0, 0, 0);
        PU_BITMAPINFO bmi = bitmapinfo_set(bih, nullptr);
        // The record takes only a corner and a size, so the mapped rectangle's upright bounding
        // box is used as the destination.
        const QRectF d = transform_.mapRect(r);
        const U_POINTL dest = point32_set(clampInt(d.x()), clampInt(d.y()));
        const U_POINTL cdest = point32_set(clampInt(d.width()), clampInt(d.height()));
        const U_RECTL bounds = rectl_set(dest, point32_set(dest.x + cdest.x, dest.y + cdest.y));
        if (bmi) {
            // The record gets its own copy of header and pixels, which is why bmi can be freed
            // right after it.
            append(U_EMRSTRETCHDIBITS_set(bounds, dest, cdest, point32_set(0, 0), point32_set(w, h),
                                          U_DIB_RGB_COLORS, compositionAnd_ ? U_SRCAND : U_SRCCOPY, bmi,
                                          uint32_t(px.size()), px.data()));
            std::free(bmi);
        }
        mirror_.drawImage(r, image, sr);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    /// Ends the records and returns the file's bytes.
    QByteArray finish() override
    {
        // A single record that failed at any time empties the result: a metafile with a gap is not
        // handed out.
        if (!ok_)
            return {};
        // A stock pen is selected first, so that our pen is no longer in use when it is deleted.
        // Brush and font follow the same way. Zero means that none was ever created.
        if (pen_h_)
            append(selectobject_set(U_NULL_PEN, handles_)), append(deleteobject_set(&pen_h_, handles_));
        if (brush_h_)
            append(selectobject_set(U_NULL_BRUSH, handles_)), append(deleteobject_set(&brush_h_, handles_));
        if (font_)
            append(selectobject_set(U_DEVICE_DEFAULT_FONT, handles_)),
                append(deleteobject_set(&font_, handles_));
        // The end record must come last, so finish() is to be called once, after all drawing. ok_
        // is tested again because the clean-up records above may have failed.
        if (!append(U_EMREOF_set(0, nullptr, track_)) || !ok_)
            return {};
        // The header is looked up in the buffer only now, since the buffer may have moved while it
        // grew. Its totals are known only after the last record.
        auto* header = reinterpret_cast<PU_EMRHEADER>(track_->buf);
        header->nBytes = uint32_t(track_->used);
        header->nRecords = track_->records;
        // One more than the highest handle used, because index 0 of the table is reserved for the
        // metafile itself.
        header->nHandles = uint16_t(handles_->peak + 1);
        // Copies the bytes, so the result outlives the engine and its buffer.
        return QByteArray(track_->buf, qsizetype(track_->used));
    }

  private:
    // Declared before mirror_, which paints on it: members are destroyed in reverse order, so the
    // painter goes first.
    QImage raster_;
    // Every record passes through here. It takes ownership: U_REC_FREE lets the library free the
    // record once it is copied. A null record means that building it failed. Failures stick, since
    // nothing after the constructor sets ok_ back to true, so most callers can ignore the result
    // and leave the verdict to finish().
    bool append(char* record)
    {
        if (!record) {
            ok_ = false;
            return false;
        }
        if (emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), track_, U_REC_FREE) != 0) {
            ok_ = false;
            return false;
        }
        return true;
    }

    // Needs at least one point. The points (3,9) and (7,2) give (3,2) to (7,9).
    static U_RECTL boundsOf(const std::vector<U_POINTL>& p)
    {
        int32_t x1 = p[0].x, x2 = p[0].x, y1 = p[0].y, y2 = p[0].y;
        for (const U_POINTL& q : p) {
            x1 = std::min(x1, q.x);
            x2 = std::max(x2, q.x);
            y1 = std::min(y1, q.y);
            y2 = std::max(y2, q.y);
        }
        return rectl_set(point32_set(x1, y1), point32_set(x2, y2));
    }

    // Makes pen_ the selected pen with as few records as possible: nothing if it is selected
    // already, a selection alone if only the null pen came between, otherwise a new pen object.
    void selectPen()
    {
        const int w = pen_.width();
        if (pen_h_ && penColour_ == pen_.color() && penWidth_ == w && !nullPenSelected_)
            return;
        if (pen_h_ && penColour_ == pen_.color() && penWidth_ == w) {
            append(selectobject_set(pen_h_, handles_));
            nullPenSelected_ = false;
            return;
        }
        uint32_t ih = 0;
        const U_LOGPEN lp = logpen_set(U_PS_SOLID, point32_set(w, 0), colour(pen_.color()));
        if (!append(createpen_set(&ih, handles_, lp)))
            return;
        // Select first, delete afterwards: the old pen is in use until the new one replaces it.
        // The remembered colour and width change only after the pen was created, so they describe
        // the object behind pen_h_.
        append(selectobject_set(ih, handles_));
        if (pen_h_)
            append(deleteobject_set(&pen_h_, handles_));
        pen_h_ = ih;
        penColour_ = pen_.color();
        penWidth_ = w;
        nullPenSelected_ = false;
    }

    // Leaves pen_h_ and its remembered values alone, so that selectPen() can return to the same
    // pen without creating it again.
    void selectNullPen()
    {
        if (nullPenSelected_)
            return;
        append(selectobject_set(U_NULL_PEN, handles_));
        nullPenSelected_ = true;
    }

    // Works like selectPen(), with the colour as the only key: a brush pattern is recorded as a
    // solid fill.
    void selectBrush()
    {
        const QColor c = brush_.color();
        if (brush_h_ && brushColour_ == c)
            return;
        uint32_t ih = 0;
        if (!append(createbrushindirect_set(&ih, handles_, logbrush_set(U_BS_SOLID, colour(c), 0))))
            return;
        append(selectobject_set(ih, handles_));
        if (brush_h_)
            append(deleteobject_set(&brush_h_, handles_));
        brush_h_ = ih;
        brushColour_ = c;
    }

    int width_, height_;
    // Holds the growing file in memory, with its byte and record counts.
    EMFTRACK* track_ = nullptr;
    EMFHANDLES* handles_ = nullptr;
    bool ok_ = false;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    bool compositionAnd_ = false;
    // Handles of the current objects in the metafile's table; 0 means none yet. At most one object
    // of each kind is kept, as the old one is deleted when a new one takes its place.
    uint32_t pen_h_ = 0, brush_h_ = 0, font_ = 0;
    U_LOGFONT_PANOSE fontRecord_{}; // what the font font_ was made of
    QColor penColour_, brushColour_, textColour_;
    // No real pen has this width.
    int penWidth_ = -1;
    // True while the null pen is selected, even though pen_h_ still names a living pen.
    bool nullPenSelected_ = false;
    bool textColourSet_ = false;
    QPainter mirror_;
};

// Returns an engine even when the recording could not be started; the caller has to ask valid().
std::unique_ptr<MetafileEngine> makeEmfEngine(int width, int height, int frameWidth, int frameHeight,
                                              const QString& description, const QSize& referencePixels,
                                              const QSize& referenceMm)
{
    return std::make_unique<EmfEngine>(width, height, frameWidth, frameHeight, description, referencePixels,
                                       referenceMm);
}

} // namespace platform::detail
