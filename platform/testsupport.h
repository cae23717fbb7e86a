#pragma once
// Set-up of the test environment: Qt's offscreen platform, test mode of the
// modal runner, fixed screen metrics and private data folders.
#include "platform/fonts.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace platform {

/// Creates the application for a test program; call first in main(). With
/// a screen size, Qt's offscreen platform shows one screen of that size
/// (without window frames) instead of its small default, to this process
/// and to the processes it starts: the benchmarks measure at the size of
/// a user's display.
void initTestEnvironment(int& argc, char** argv, int screenWidth = 0, int screenHeight = 0);
/// Frees it at the end of main().
void closeTestEnvironment();
/// A fresh private folder for one test's files (removed at exit).
QString newTestFolder();

/// What the modal dialog on top shows: its title, the texts of its labels
/// and buttons, the chosen entries of its drop-down lists, and the headings
/// and cells of its lists. A file dialog names the types of its files while
/// it reads its folder in the background: it is first given up to five
/// seconds for that. Empty while no modal dialog is shown. For the
/// dialogs the platform takes from Qt, which no responder sees.
QStringList shownTextsOfModalDialog();
/// Closes the modal dialog on top as its Cancel button would.
void cancelModalDialog();
/// Closing the frame window ends the application's loop. A test program runs
/// no such loop, and the end stays pending: every modal loop after it would
/// end at once, before its dialog shows. Takes that pending end back.
void resumeModalLoopsForTests();

class Canvas;
class FrameWindow;

/// Gives the frame window a new size, as dragging its border would, and
/// lets the resize reach the frame's and the view's handlers.
void resizeFrameForTests(FrameWindow& frame, int width, int height);

class ClientWindow;

/// The paints of the window's back buffer (calls of its handler's paint)
/// since it was made: tests and benchmarks count the start-up's paints.
int paintCount(const ClientWindow& window);
/// The times the window's back buffer was made anew for the view's size
/// since the window was made (each one allocates and clears a window-sized
/// image).
int canvasSizings(const ClientWindow& window);
/// The Qt objects alive now, counted by class name: the application's
/// children and every window with everything under it. First the objects
/// whose deletion waits for the event loop are deleted, as the loop does
/// between two commands. A session run round after round must leave the
/// census as it was: whatever grows it is made anew and never deleted.
std::map<QString, int> qtObjectCensus();

/// Whether a raster painter leaves out lines and fills that cannot show
/// (on by default; tests switch it off to compare against a full stroke).
void setLeaveOutHiddenStrokes(bool on);

/// The memory a print may take for the pages it keeps while it draws the
/// sheet (bytes; 0 or less: the default). A print whose pages do not fit
/// draws the sheet again for the rest; tests and benchmarks make it small.
void setPageRecordingBudget(qint64 bytes);

/// Whether a print puts the upright characters of a text on a PDF page as
/// one run of glyphs (the default) or lays out each by itself.
void setPrintedTextRuns(bool on);

/// The peer of the program's start in the benchmarks: a bare maximised Qt
/// main window whose one widget paints itself white, shown and kept until
/// that widget's first paint has run; then it is closed.
void showBareWindowUntilPainted();

/// Plain QPainter text drawing, the figure the benchmarks hold the
/// program's text output against: each text at its point (baseline start)
/// with one font of the face at the pixel size, made once.
void drawTextsPlainly(Canvas& canvas, const QString& face, int pixelSize, const std::vector<QString>& texts,
                      const std::vector<QPoint>& at);

/// One step of a plain drawing: a pen, a line, a filled polygon, a text, a
/// clip rectangle (two corners; it ends a clip polygon) or a clip polygon
/// (cut with the last clip rectangle).
struct PlainStep {
    enum Kind { Pen, Line, Fill, Text, ClipRect, ClipPolygon } kind = Line; ///< what the step draws
    quint32 rgb = 0;   ///< pen or fill colour 0xRRGGBB
    int width = 0;     ///< pen width in pixels; the cell height of a text's font in pixels
    int first = 0;     ///< index of its first point (a line has two, a text one)
    int count = 0;     ///< number of points of a fill or a clip polygon
    int textIndex = 0; ///< index of a text's characters
    int font = 0;      ///< index of a text's face and style in PlainDrawing::fonts
    int angle = 0;     ///< a text's direction in tenths of a degree, counter-clockwise
};

/// Primitives in window pixels, drawn in order by `drawPrimitivesPlainly`.
struct PlainDrawing {
    std::vector<PlainStep> steps;  ///< the steps in drawing order
    std::vector<QPoint> points;    ///< the points the steps refer to
    std::vector<QString> texts;    ///< the characters of the texts
    std::vector<LogFont> fonts;    ///< the faces and styles of the texts (their heights are the steps')
};

/// Plain QPainter drawing of the same primitives the kernel draws, the
/// figure the screen benchmarks hold the kernel against: clears the canvas
/// white, then draws each step with one QPainter (round caps and joins as
/// the kernel's pens, fills without outline, texts in their face, style and
/// cell height with one cached font each, turned by their direction about
/// their baseline start and drawn with drawText; clipped as the steps say).
void drawPrimitivesPlainly(Canvas& canvas, const PlainDrawing& drawing);

/// The titles of the jobs the print system holds or held for a queue, oldest
/// first (CUPS, at the server CUPS_SERVER names).
QStringList printSystemJobTitles(const QString& queue);

/// The paper of writePrimitivesAsPdf.
struct PdfPages {
    double paperWidthMm = 210, paperHeightMm = 297; ///< the paper, upright
    double marginMm = 5;                            ///< the border on every side
    int resolution = 150;                           ///< pixels per inch of the steps
    bool landscape = false;                         ///< the paper lies across
};
/// The same plain QPainter drawing on the pages of a PDF written by a bare
/// QPdfWriter, one drawing per page in page pixels (origin at the top left
/// of the area inside the border): the figure the print benchmark holds
/// the program's print against. False when the file cannot be written.
bool writePrimitivesAsPdf(const QString& file, const PdfPages& layout, const std::vector<PlainDrawing>& pages);

/// The outer width and height of the frame window in pixels (the
/// benchmarks hold them against those of their bare Qt window).
int frameWidth(const FrameWindow& frame);
int frameHeight(const FrameWindow& frame);

struct RecordingData;

/// What the painters on canvases sent to Qt while the recording ran: pens,
/// raster modes, clips, lines, fills, texts and pictures, in their order.
/// The screen benchmarks record the program's paint once and replay it with
/// a plain QPainter, the figure they hold the program against.
class PaintRecording {
public:
    PaintRecording();
    ~PaintRecording();
    PaintRecording(const PaintRecording&) = delete;
    PaintRecording& operator=(const PaintRecording&) = delete;

    /// Records what every painter made on a canvas from now on sends to Qt,
    /// until stop() (or until this recording is destroyed).
    void start();
    void stop();
    /// Forgets what was recorded.
    void clear();
    /// What was recorded: the calls in all, and the lines, fills, texts and
    /// their characters among them.
    int calls() const;
    int lines() const;
    int fills() const;
    int texts() const;
    int characters() const;

    RecordingData* data() const { return d.get(); }

private:
    std::unique_ptr<RecordingData> d;
};

/// Plain QPainter drawing what was recorded onto the canvas, cleared white
/// first: one QPainter on the canvas's image gets the calls the program's
/// painters gave Qt, in their order: pens (round caps and joins), raster
/// modes, clips (rectangles and regions), lines, polygons filled by the
/// winding rule without outline, each text's characters as one glyph run
/// at their cells in their font (made once per face, style and cell
/// height; a character its face lacks through drawText) and pictures
/// stretched as recorded. It draws the program's picture pixel for pixel.
void replayPlainly(Canvas& canvas, const PaintRecording& recording);

/// Pixels in which two canvases differ (all of them when their sizes
/// differ).
qint64 differingPixels(const Canvas& a, const Canvas& b);

} // namespace platform
