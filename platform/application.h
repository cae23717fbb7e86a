#pragma once
// The application object: event loop with exit code, beep, cursor state and
// event pumping for long runs.
#include <QString>
#include <QStringList>
#include <functional>

namespace platform
{

/// Cursor shapes the program uses. Setting one replaces the previous one
/// (a state, not a stack).
enum class Cursor {
    Arrow,
    Hourglass,
    Cross,
    SizeAll, ///< four-way arrow (moving in both directions)
    SizeWE,  ///< horizontal two-way arrow
    SizeNS,  ///< vertical two-way arrow
    SizeNESW, ///< diagonal two-way arrow, upper right to lower left
    SizeNWSE  ///< diagonal two-way arrow, upper left to lower right
};

class Application
{
  public:
    /// Creates the GUI application; measures the screen metrics unless a test
    /// installed its own (see setScreenMetrics). `onceCreated` runs as soon as
    /// the QApplication exists, before the fonts are first needed: the place
    /// to start reading ahead on threads of their own what the start needs
    /// later, while the fonts are set up.
    Application(int& argc, char** argv, const std::function<void()>& onceCreated = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Runs the event loop until quit(); returns the quit code.
    int exec();
    /// The command-line arguments after the program name.
    QStringList arguments() const;

    /// True when there is a display to show windows on.
    static bool hasDisplay();
};

/// Ends the event loop with the given code.
void quit(int code);
/// What runs on the GUI thread when SIGTERM, SIGINT or SIGHUP ends the
/// program, before the private temporary folder goes and the event loops
/// end: the place to keep what would otherwise be lost. It must not ask.
void setTerminationHandler(std::function<void()> handler);
/// True once SIGTERM, SIGINT or SIGHUP has come, even while the event loop
/// has not seen it yet: a long run (a print) polls it and ends; the
/// program's end follows when the event loop runs again.
bool terminationRequested();
/// Tests: runs the handler as a signal would (without ending anything);
/// false when none is set.
bool runTerminationHandlerForTests();
/// The system's alert sound.
void beep();
/// How often beep() was called since the start (tests read it).
int beepCount();
/// Sets the cursor of the whole program.
void setCursor(Cursor cursor);
/// The cursor set last.
Cursor currentCursor();
/// Handles waiting events (paints, timers, input) and returns.
void processEvents();
/// Measures the screen and installs its metrics.
void measureScreenMetrics();

} // namespace platform
