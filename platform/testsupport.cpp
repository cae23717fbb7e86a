/*
 * Sets up an offscreen Qt application for test programs and gives tests and benchmarks their
 * probes into the platform layer: the texts a modal dialog shows, paint counts, the Qt objects
 * alive, the pixels in which two canvases differ. initTestEnvironment comes first and
 * closeTestEnvironment last; they share the application and the list of temporary folders. Two
 * plain painters serve as yardsticks: drawPlainSteps runs a PlainDrawing on a canvas or on PDF
 * pages, replayPlainly runs the calls a PaintRecording holds. Both use one QPainter throughout, so
 * its pen and clip carry over from step to step and are put back wherever a step disturbs them.
 */
#include "platform/testsupport.h"

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/canvas_p.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/pages_p.h"
#include "platform/painter.h"
#include "platform/paintrecording_p.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "platform/window_p.h"

#include <cups/cups.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QScreen>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygon>
#include <QRawFont>
#include <QRegion>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTransform>
#include <QTreeView>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace platform {
namespace {
std::unique_ptr<Application> g_app;
// A QTemporaryDir removes its folder when it is destroyed, so an entry here is what keeps a folder
// on disk until closeTestEnvironment clears the list.
std::vector<std::unique_ptr<QTemporaryDir>> g_folders;
} // namespace

// The order matters: Qt chooses its platform when the application object is constructed, so the
// environment variables are set before the Application is made.
void initTestEnvironment(int& argc, char** argv, int screenWidth, int screenHeight)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both sizes must be positive; otherwise the plain offscreen platform set above stays in
    // force.
    if (screenWidth > 0 && screenHeight > 0) {
        // The offscreen platform reads its screens from a file named in the
        // platform's options; a maximised window then fills the screen.
        const QString config = newTestFolder() + QStringLiteral("offscreen.json");
        QFile f(config);
        const QByteArray json = QStringLiteral(R"({"windowFrameMargins": false, "screens": [{"name": "offscreen",
"x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                    .arg(screenWidth)
                                    .arg(screenHeight)
                                    .toUtf8();
        // The variable changes only once the whole text has been written. flush() makes a write
        // error show here; after any failure the tests run on the default offscreen screen.
        if (f.open(QIODevice::WriteOnly) && f.write(json) == json.size() && f.flush())
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    // The private temporary folders of the tests, and the search for those
    // of ended runs, stay out of the system's temporary folder.
    setTempRootForTests(newTestFolder());
    // Set before the Application is made, so that a standard path asked for during its
    // construction already lies in Qt's test locations.
    QStandardPaths::setTestModeEnabled(true);
    g_app = std::make_unique<Application>(argc, argv);
    setScreenMetrics(ScreenMetrics{});
    // A German system, whatever the machine says: texts stay untranslated
    // unless a test switches translation on.
    setSystemLanguageIdForTests(1031);
    setTestMode(true);
    setConfigFolderForTests(newTestFolder());
}

void resizeFrameForTests(FrameWindow& frame, int width, int height)
{
    // Leaves the maximised state first, so that the size set next applies to a normal window.
    frame.impl()->setWindowState(Qt::WindowNoState);
    frame.impl()->resize(width, height);
    // The new size reaches the layout and the view through posted events.
    for (int i = 0; i < 3; ++i) {
        // Handling one posted event may post the next, as when a frame's new layout resizes its
        // view; hence several rounds.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

int paintCount(const ClientWindow& window) { return window.impl()->paints; }

// Gathers root objects, then counts each root and its descendants under their class names. The
// application, the top-level widgets and the windows are separate roots because none of these
// lists covers the others.
std::map<QString, int> qtObjectCensus()
{
    // The null receiver stands for any object, while the event type leaves other posted events,
    // such as resizes, in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QObject*> wurzeln;
    if (QCoreApplication* app = QCoreApplication::instance())
        wurzeln.push_back(app);
    for (QWidget* w : QApplication::topLevelWidgets())
        wurzeln.push_back(w);
    // The QWindow behind a top-level widget is no child of that widget, so the walk through the
    // widgets would miss it.
    for (QWindow* w : QGuiApplication::allWindows())
        wurzeln.push_back(w);
    std::set<QObject*> gesehen;
    std::map<QString, int> zaehlung;
    auto zaehle = [&](QObject* o) {
        // An object can be reached twice: a dialog whose parent is the frame is a top-level widget
        // and also one of the frame's descendants. insert() reports true only at the first
        // meeting, so it counts once.
        if (gesehen.insert(o).second)
            ++zaehlung[QString::fromLatin1(o->metaObject()->className())];
    };
    for (QObject* wurzel : wurzeln) {
        zaehle(wurzel);
        for (QObject* kind : wurzel->findChildren<QObject*>())
            zaehle(kind);
    }
    return zaehlung;
}
int canvasSizings(const ClientWindow& window) { return window.impl()->canvasSizings; }

int frameWidth(const FrameWindow& frame) { return frame.impl()->width(); }
int frameHeight(const FrameWindow& frame) { return frame.impl()->height(); }

namespace {
/// A widget that paints itself white and notes that it did.
class WhiteWidget : public QWidget {
public:
    // Polled by showBareWindowUntilPainted, whose loop ends when this turns true.
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        painted = true;
    }
};
} // namespace

void showBareWindowUntilPainted()
{
    QMainWindow window;
    // setCentralWidget hands the view to the main window, which deletes it on return; the loop
    // below may read it because the window is still alive.
    auto* view = new WhiteWidget;
    window.setCentralWidget(view);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    while (!view->painted)
        QCoreApplication::processEvents();
}

// Removes the folders with their contents, then ends the application. Widgets a test owns must be
// gone by then, since Qt does not let them outlive the application object.
void closeTestEnvironment()
{
    g_folders.clear();
    g_app.reset();
}

// The path ends in a slash, so callers append a file name directly. Needs no application object:
// initTestEnvironment calls it before there is one.
QString newTestFolder()
{
    g_folders.push_back(std::make_unique<QTemporaryDir>());
    return g_folders.back()->path() + QLatin1Char('/');
}

namespace {

/// Waits until the file dialog's list holds its folder's entries with their
/// types, read in the background (at most five seconds).
void waitForFolder(QFileDialog& dialog)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return;
    // One deadline covers the whole wait, not each round.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        // The model reads the folder in another thread and takes in the results through events, so
        // the loop has to process them.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Asked for anew in each round, because the model changes while events run and a
        // QModelIndex is not meant to be kept across that.
        const QModelIndex folder = model->index(dialog.directory().absolutePath());
        if (model->canFetchMore(folder))
            model->fetchMore(folder);
        const int rows = model->rowCount(folder);
        // An empty folder looks just like one not read yet, so it waits until the deadline.
        bool typed = rows > 0;
        // Stops at the first entry without a type; a single one is enough for another round.
        for (int row = 0; typed && row < rows; ++row)
            typed = !model->type(model->index(row, 0, folder)).isEmpty();
        if (typed)
            return;
        // Leaves the reading thread time instead of spinning.
        QThread::msleep(10);
    }
}

} // namespace

QStringList shownTextsOfModalDialog()
{
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        return {};
    if (auto* files = qobject_cast<QFileDialog*>(top))
        waitForFolder(*files);
    // The title comes first, but only if there is one: empty texts are removed at the end.
    QStringList texts = {top->windowTitle()};
    for (QWidget* w : top->findChildren<QWidget*>()) {
        // Visibility is measured against the dialog, so controls on a hidden page inside it are
        // skipped.
        if (!w->isVisibleTo(top))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty())
                texts << button->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            texts << combo->currentText();
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            // The header case must stand before the item view case: QHeaderView is itself a
            // QAbstractItemView, and its headings would otherwise be read as cells.
            if (!header->model())
                continue;
            for (int i = 0; i < header->count(); ++i)
                if (!header->isSectionHidden(i))
                    texts << header->model()->headerData(i, header->orientation()).toString();
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            const QAbstractItemModel* model = view->model();
            if (!model)
                continue;
            // A tree shows the columns it does not hide, a list its one column.
            const auto* tree = qobject_cast<QTreeView*>(view);
            // For a view that is neither tree nor list, such as a table, both pointers are null
            // and every column counts.
            const auto* list = qobject_cast<QListView*>(view);
            // Rows directly under the view's root are read; the children of an expanded tree entry
            // are not.
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < model->rowCount(root); ++row)
                for (int column = 0; column < model->columnCount(root); ++column)
                    if (tree ? !tree->isColumnHidden(column) : !list || column == list->modelColumn())
                        texts << model->index(row, column, root).data().toString();
        }
    }
    // A null QString equals an empty one, so this drops both kinds.
    texts.removeAll(QString());
    return texts;
}

void resumeModalLoopsForTests()
{
    // The application's own loop clears a pending end when it returns.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // exec() blocks, so the timer had to be armed before it; its exit(0) in the first round brings
    // control back here.
    QCoreApplication::exec();
}

void cancelModalDialog()
{
    // The cast yields null without a modal widget or for one that is no QDialog, and nothing
    // happens then. reject() is virtual, so a dialog's own override runs.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
}

void drawTextsPlainly(Canvas& canvas, const QString& face, int pixelSize, const std::vector<QString>& texts,
                      const std::vector<QPoint>& at)
{
    QFont font(resolveFontFamily(face));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    QPainter p(&canvas.impl()->image);
    p.setFont(font);
    p.setPen(Qt::black);
    // Texts and points are paired by index; surplus ones on either side are ignored.
    for (size_t i = 0; i < texts.size() && i < at.size(); ++i)
        p.drawText(at[i], texts[i]);
}

namespace
{

// The steps of a plain drawing with one QPainter.
void drawPlainSteps(QPainter& p, const PlainDrawing& drawing)
{
    std::map<std::pair<int, int>, QFont> fonts; // by font index and cell height
    // The last pen set, kept beside the painter because a fill switches the painter to no pen and
    // must put this one back.
    QPen pen;
    // The last clip rectangle, remembered because a clip polygon is cut with it, not with the clip
    // in force.
    QRect clipRect;
    bool hasClipRect = false;
    for (const PlainStep& s : drawing.steps) {
        // The steps' indices are used unchecked, so whoever builds the drawing must keep them
        // within its arrays.
        const QPoint* at = drawing.points.data() + s.first;
        switch (s.kind) {
        case PlainStep::Pen:
            pen = QPen(QColor::fromRgb(s.rgb));
            pen.setWidth(s.width);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            break;
        case PlainStep::Line:
            p.drawLine(at[0], at[1]);
            break;
        case PlainStep::Fill:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(s.rgb));
            p.drawPolygon(at, s.count, Qt::WindingFill);
            p.setBrush(Qt::NoBrush);
            p.setPen(pen);
            break;
        case PlainStep::Text: {
            // For a text, `width` is the cell height, so one face at two heights makes two fonts.
            const std::pair<int, int> key(s.font, s.width);
            auto f = fonts.find(key);
            if (f == fonts.end()) {
                const LogFont& lf = drawing.fonts[size_t(s.font)];
                QFont font(resolveFontFamily(lf.faceName));
                // A weight of 0 or less means 400 here, and the rest is held to Qt's range of 1 to
                // 1000: 700 stays 700, 1200 becomes 1000.
                font.setWeight(QFont::Weight(std::clamp(lf.weight <= 0 ? 400 : int(lf.weight), 1, 1000)));
                font.setItalic(lf.italic != 0);
                font.setPixelSize(pixelSizeForCell(lf, s.width));
                font.setStyleStrategy(QFont::NoAntialias);
                f = fonts.emplace(key, font).first;
            }
            // The text is drawn in the colour of the last Pen step; its own `rgb` is not read.
            p.setFont(f->second);
            const QString& text = drawing.texts[size_t(s.textIndex)];
            if (s.angle == 0) {
                p.drawText(at[0], text);
            } else {
                // QPainter turns clockwise for positive degrees, the step's angle counts
                // counter-clockwise in tenths: 900 becomes rotate(-90) and the text runs upwards.
                // Moving the origin to the baseline start first makes that point the centre of the
                // turn.
                p.translate(at[0]);
                p.rotate(-s.angle / 10.0);
                p.drawText(0, 0, text);
                p.resetTransform();
            }
            break;
        }
        case PlainStep::ClipRect:
            // Both corners belong to the rectangle: (0,0) and (9,9) clip to 10 by 10 pixels.
            clipRect = QRect(at[0], at[1]).normalized();
            hasClipRect = true;
            p.setClipRect(clipRect);
            break;
        case PlainStep::ClipPolygon: {
            // Fewer than three points enclose no area; the clip in force stays.
            if (s.count < 3)
                break;
            const QRegion polygon(QPolygon(QList<QPoint>(at, at + s.count)), Qt::WindingFill);
            // Replaces the earlier clip instead of narrowing it, so successive clip polygons do
            // not shrink each other.
            p.setClipRegion(hasClipRect ? polygon.intersected(clipRect) : polygon);
            break;
        }
        }
    }
}

} // namespace

void drawPrimitivesPlainly(Canvas& canvas, const PlainDrawing& drawing)
{
    // Qt allows one active painter per image, so no other painter may be open on the canvas here.
    QImage& image = canvas.impl()->image;
    image.fill(Qt::white);
    QPainter p(&image);
    drawPlainSteps(p, drawing);
}

QStringList printSystemJobTitles(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, not just the caller's. With a count of zero or below
    // the loop does not run and the list stays empty.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QStringList titles;
    for (int i = 0; i < n; ++i)
        titles << QString::fromUtf8(jobs[i].title);
    // CUPS allocated the array; it can go now because fromUtf8 copied the titles.
    cupsFreeJobs(n, jobs);
    return titles;
}

bool writePrimitivesAsPdf(const QString& file, const PdfPages& layout, const std::vector<PlainDrawing>& pages)
{
    QPdfWriter writer(file);
    writer.setResolution(layout.resolution);
    // ExactMatch keeps a size close to a standard paper from being snapped to it. The size is
    // given upright; the orientation below turns it.
    const QPageSize size(QSizeF(layout.paperWidthMm, layout.paperHeightMm), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    // With the default paper, 210 mm less two 5 mm borders leaves 200 mm, about 1181 pixels across
    // at 150 per inch.
    const QMarginsF margins(layout.marginMm, layout.marginMm, layout.marginMm, layout.marginMm);
    writer.setPageLayout(QPageLayout(size, layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     margins, QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&writer))
        return false;
    for (size_t i = 0; i < pages.size(); ++i) {
        // begin() has already opened the first page, so a new one is needed only from the second
        // drawing on.
        if (i > 0 && !writer.newPage())
            return false;
        // Keeps the pen and clip a drawing leaves behind from reaching the next page.
        p.save();
        drawPlainSteps(p, pages[i]);
        p.restore();
    }
    return p.end();
}

PaintRecording::PaintRecording() : d(std::make_unique<RecordingData>()) {}

PaintRecording::~PaintRecording()
{
    // Detaches only if this recording is the current one, so destroying an old recording does not
    // end another that has started since.
    if (canvasRecording() == d.get())
        setCanvasRecording(nullptr);
}

// There is one current recording: starting a second displaces the first, whose stop() then does
// nothing.
void PaintRecording::start() { setCanvasRecording(d.get()); }

void PaintRecording::stop()
{
    if (canvasRecording() == d.get())
        setCanvasRecording(nullptr);
}

// Empties the data in place. The object stays the same, so a running recording continues into it.
void PaintRecording::clear() { *d = RecordingData(); }

int PaintRecording::calls() const { return int(d->calls.size()); }

namespace {
int countKind(const RecordingData& d, RecordedCall::Kind kind)
{
    return int(std::count_if(d.calls.begin(), d.calls.end(), [kind](const RecordedCall& c) { return c.kind == kind; }));
}
} // namespace

int PaintRecording::lines() const { return countKind(*d, RecordedCall::Line); }
int PaintRecording::fills() const { return countKind(*d, RecordedCall::Fill); }
int PaintRecording::texts() const { return int(d->texts.size()); }

int PaintRecording::characters() const
{
    size_t n = 0;
    for (const RecordedText& t : d->texts)
        n += t.places.size();
    return int(n);
}

namespace {

// A font for one face, style and cell height, made once: the font, its raw
// form for glyph runs and its ascent.
struct PlainFont {
    QFont font;
    QRawFont raw;
    double ascent = 0;
};

using PlainFontKey = std::tuple<QString, qint32, qint32, quint8, quint8, quint8>;

// The key leaves out the direction, so turned and upright texts share a font. The returned
// reference stays valid as fonts are added, since a std::map does not move its entries.
const PlainFont& plainFont(std::map<PlainFontKey, PlainFont>& fonts, const LogFont& lf)
{
    const PlainFontKey key{lf.faceName, lf.height, lf.weight, lf.italic, lf.underline, lf.strikeOut};
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        PlainFont f;
        f.font = fontForCell(lf, lf.height);
        // The distance from the top of a character's cell, where its place lies, down to the
        // baseline, where Qt draws.
        f.ascent = QFontMetricsF(f.font).ascent();
        f.raw = QRawFont::fromFont(f.font);
        it = fonts.emplace(key, std::move(f)).first;
    }
    return it->second;
}

} // namespace

void replayPlainly(Canvas& canvas, const PaintRecording& recording)
{
    QImage& image = canvas.impl()->image;
    image.fill(Qt::white);
    QPainter p(&image);
    const RecordingData& r = *recording.data();
    std::map<PlainFontKey, PlainFont> fonts;
    QPen pen;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    for (const RecordedCall& c : r.calls) {
        // The numbers in a call change meaning with its kind. Pen: a width, b colour. Line: a to d
        // the two ends. Fill: a first point, b number of points, c colour. ClipRegion, Text and
        // Picture: a is an index into the recording's lists.
        switch (c.kind) {
        case RecordedCall::Begin:
            // Several recorded painters share this one QPainter, so the start of each resets the
            // clip, mode and pen the previous one left.
            p.setClipping(false);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            pen = QPen();
            p.setPen(pen);
            break;
        case RecordedCall::Pen:
            pen = QPen(QColor::fromRgb(quint32(c.b)));
            pen.setWidth(c.a);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            break;
        case RecordedCall::Mode:
            // Any mode other than NotXor is replayed as ordinary overpainting.
            p.setCompositionMode(RasterMode(c.a) == RasterMode::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                                       : QPainter::CompositionMode_SourceOver);
            break;
        case RecordedCall::NoClip:
            p.setClipping(false);
            break;
        case RecordedCall::ClipRect:
            p.setClipRect(c.rect);
            break;
        case RecordedCall::ClipRegion:
            p.setClipRegion(r.regions[size_t(c.a)], Qt::ReplaceClip);
            break;
        case RecordedCall::Line:
            p.drawLine(c.a, c.b, c.c, c.d);
            break;
        case RecordedCall::Fill:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(quint32(c.c)));
            p.drawPolygon(r.points.data() + c.a, c.b, Qt::WindingFill);
            p.setBrush(Qt::NoBrush);
            // Puts the outline pen back for the lines that follow.
            p.setPen(pen);
            break;
        case RecordedCall::Text: {
            const RecordedText& t = r.texts[size_t(c.a)];
            const LogFont& lf = t.font;
            const PlainFont& f = plainFont(fonts, lf);
            // The run is drawn in the frame of the first character, turned
            // by the text's direction; each character at its own cell.
            QTransform frame;
            // Relies on the text having at least one place.
            frame.translate(t.places.front().x, t.places.front().y);
            if (lf.escapement != 0)
                frame.rotate(-lf.escapement / 10.0);
            // Maps cell positions on the canvas into the turned frame. With the first character at
            // (100,50) and an escapement of 900, one at (100,40) becomes (10,0): ten pixels along
            // the text.
            const QTransform back = frame.inverted();
            // Underlines and strike-outs are no glyphs, so texts with them go through drawText
            // character by character.
            const bool runs = lf.underline == 0 && lf.strikeOut == 0 && f.raw.isValid();
            glyphs.clear();
            positions.clear();
            std::vector<const CharacterPlace*> single;
            for (const CharacterPlace& place : t.places) {
                quint32 glyph = 0;
                // One QChar holds neither a character from 0x10000 up nor a meaningful lone
                // surrogate; both are left to drawText.
                if (runs && place.character < 0x10000 && (place.character < 0xD800 || place.character > 0xDFFF)) {
                    const QChar ch(char16_t(place.character));
                    // Goes in as the room in `glyph` and comes back as the number of glyphs found.
                    int n = 1;
                    if (!f.raw.glyphIndexesForChars(&ch, 1, &glyph, &n) || n != 1)
                        glyph = 0;
                }
                // Index 0 is the font's missing glyph; drawText can take the character from
                // another font instead.
                if (glyph == 0) {
                    single.push_back(&place);
                    continue;
                }
                glyphs.append(glyph);
                positions.append(back.map(QPointF(place.x, place.y)) + QPointF(0, f.ascent));
            }
            p.setPen(QColor::fromRgb(t.rgb));
            if (!glyphs.isEmpty()) {
                QGlyphRun run;
                run.setRawFont(f.raw);
                run.setGlyphIndexes(glyphs);
                run.setPositions(positions);
                // setWorldTransform replaces the transform rather than adding to it, so nothing
                // from an earlier text remains.
                p.setWorldTransform(frame);
                p.drawGlyphRun(QPointF(0, 0), run);
            }
            if (!single.empty()) {
                p.setFont(f.font);
                for (const CharacterPlace* place : single) {
                    // Each of these characters gets a frame of its own at its cell, turned like
                    // the run, with the baseline `ascent` below the cell's top.
                    QTransform at;
                    at.translate(place->x, place->y);
                    if (lf.escapement != 0)
                        at.rotate(-lf.escapement / 10.0);
                    p.setWorldTransform(at);
                    p.drawText(QPointF(0, f.ascent), QString::fromUcs4(&place->character, 1));
                }
            }
            // Recorded coordinates are plain canvas pixels, so the turn and the text's colour must
            // not reach the next call.
            p.resetTransform();
            p.setPen(pen);
            break;
        }
        case RecordedCall::Picture: {
            const RecordedPicture& b = r.pictures[size_t(c.a)];
            paint::picture(p, b.picture, b.x, b.y, b.w, b.h, b.transparent, b.whiteFirst);
            break;
        }
        }
    }
}

qint64 differingPixels(const Canvas& a, const Canvas& b)
{
    const QImage& x = a.impl()->image;
    const QImage& y = b.impl()->image;
    // With unequal sizes nothing is compared; the result is the larger width times the larger
    // height: 100 by 50 against 80 by 60 gives 6000.
    if (x.size() != y.size())
        return qint64(std::max(x.width(), y.width())) * std::max(x.height(), y.height());
    qint64 anders = 0;
    for (int zeile = 0; zeile < x.height(); ++zeile) {
        // Reading a row as quint32 requires images with 32 bits per pixel.
        const auto* p = reinterpret_cast<const quint32*>(x.constScanLine(zeile));
        const auto* q = reinterpret_cast<const quint32*>(y.constScanLine(zeile));
        // The mask drops the top byte, so pixels that differ only in alpha count as equal.
        for (int i = 0; i < x.width(); ++i)
            anders += (p[i] & 0xFFFFFFu) != (q[i] & 0xFFFFFFu);
    }
    return anders;
}

} // namespace platform
