#pragma once
// Set-up of the test environment: Qt's offscreen platform, test mode of the
// modal runner, fixed screen metrics and private data folders.
#include "platform/fonts.h"

#include <QPoint>
#include <QString>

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
/// Whether a raster painter leaves out lines and fills that cannot show
/// (on by default; tests switch it off to compare against a full stroke).
void setLeaveOutHiddenStrokes(bool on);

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
