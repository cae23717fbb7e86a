#include "platform/application.h"

#include "platform/folders.h"
#include "platform/screen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QStyle>

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <unistd.h>

namespace platform
{
namespace
{
Cursor g_cursor = Cursor::Arrow;
bool g_cursorOverridden = false;

// SIGTERM, SIGINT and SIGHUP end the program as a normal exit does: the
// handler only writes the signal number into a pipe; the event loop reads
// it, lets the program keep what would be lost, removes the private
// temporary folder and ends every loop with 128 + the number.
int g_signalPipe[2] = {-1, -1};
int g_signalCode = 0;
// Set by the handler itself, so that a long run polling for it sees the
// signal before the event loop does.
volatile std::sig_atomic_t g_signalArrived = 0;
std::function<void()> g_terminationHandler;

extern "C" void onTerminationSignal(int sig)
{
    const unsigned char byte = static_cast<unsigned char>(sig);
    g_signalArrived = 1;
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

void onTerminationNotice()
{
    const bool first = g_signalCode == 0;
    unsigned char byte = 0;
    while (::read(g_signalPipe[0], &byte, 1) == 1)
        g_signalCode = 128 + byte;
    // A second signal while the first one's work runs (the handler may
    // pump events) changes nothing.
    if (g_signalCode == 0 || !first)
        return;
    if (g_terminationHandler)
        g_terminationHandler();
    removePrivateTempFolder();
    QCoreApplication::exit(g_signalCode);
}

void installTerminationHandlers()
{
    if (g_signalPipe[0] >= 0 || ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, onTerminationNotice);
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}

/// fontconfig's own set-up (its configuration files parsed, the caches of
/// the installed fonts mapped) takes a good part of the start, and nothing
/// of it needs the application: it runs on a thread of its own while the
/// QApplication is made. The first text measured makes Qt's font database,
/// which then finds fontconfig's configuration loaded; the thread has ended
/// before that (join), so the configuration is loaded once, by one thread.
class FontconfigSetUp
{
  public:
    FontconfigSetUp() : thread_([] { FcInit(); }) {}
    ~FontconfigSetUp() { join(); }
    FontconfigSetUp(const FontconfigSetUp&) = delete;
    FontconfigSetUp& operator=(const FontconfigSetUp&) = delete;
    void join()
    {
        if (thread_.joinable())
            thread_.join();
    }

  private:
    std::thread thread_;
};
} // namespace

Application::Application(int& argc, char** argv, const std::function<void()>& onceCreated)
{
    FontconfigSetUp fontconfig;
    new QApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VRD-Software"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    (void)startFolder(); // remember the folder we were started in
    if (onceCreated)
        onceCreated();
    fontconfig.join();
    measureScreenMetrics();
    installTerminationHandlers();
}

Application::~Application() { delete qApp; }

int Application::exec()
{
    // A signal that came while start-up ran a dialog of its own ends at once.
    if (g_signalCode != 0)
        return g_signalCode;
    const int code = QApplication::exec();
    return g_signalCode != 0 ? g_signalCode : code;
}

QStringList Application::arguments() const
{
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args;
}

bool Application::hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void measureScreenMetrics()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    ScreenMetrics m;
    const QRect full = screen->geometry();
    const QRect avail = screen->availableGeometry();
    QStyle* style = QApplication::style();
    m.screenWidth = full.width();
    m.screenHeight = full.height();
    // The physical size scales metafiles; a screen that reports none keeps
    // 96 pixels an inch.
    const QSizeF mm = screen->physicalSize();
    m.screenWidthMm = mm.width() >= 1 ? qRound(mm.width()) : qRound(full.width() * 25.4 / 96);
    m.screenHeightMm = mm.height() >= 1 ? qRound(mm.height()) : qRound(full.height() * 25.4 / 96);
    m.captionHeight = style->pixelMetric(QStyle::PM_TitleBarHeight);
    m.vScrollWidth = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    m.hScrollHeight = m.vScrollWidth;
    m.frameWidth = m.frameHeight = style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    m.fullScreenClientWidth = avail.width();
    m.fullScreenClientHeight = avail.height() - m.captionHeight;
    // Dialog base units from the average character of the application font,
    // capped as the dialog templates expect.
    const QFontMetrics fm(QApplication::font());
    const int avgWidth =
        (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 +
         1) /
        2;
    m.dialogBaseWidth = std::min(8, std::max(1, avgWidth));
    m.dialogBaseHeight = std::min(16, std::max(1, fm.height()));
    setScreenMetrics(m);
}

void quit(int code) { QCoreApplication::exit(code); }

bool terminationRequested() { return g_signalArrived != 0 || g_signalCode != 0; }

void setTerminationHandler(std::function<void()> handler) { g_terminationHandler = std::move(handler); }

bool runTerminationHandlerForTests()
{
    if (!g_terminationHandler)
        return false;
    g_terminationHandler();
    return true;
}

namespace
{
int g_beeps = 0;
}

void beep()
{
    ++g_beeps;
    QApplication::beep();
}

int beepCount() { return g_beeps; }

void setCursor(Cursor cursor)
{
    g_cursor = cursor;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (cursor) {
    case Cursor::Arrow:
        shape = Qt::ArrowCursor;
        break;
    case Cursor::Hourglass:
        shape = Qt::WaitCursor;
        break;
    case Cursor::Cross:
        shape = Qt::CrossCursor;
        break;
    case Cursor::SizeAll:
        shape = Qt::SizeAllCursor;
        break;
    case Cursor::SizeWE:
        shape = Qt::SizeHorCursor;
        break;
    case Cursor::SizeNS:
        shape = Qt::SizeVerCursor;
        break;
    case Cursor::SizeNESW:
        shape = Qt::SizeBDiagCursor;
        break;
    case Cursor::SizeNWSE:
        shape = Qt::SizeFDiagCursor;
        break;
    }
    if (g_cursorOverridden)
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
    g_cursorOverridden = true;
}

Cursor currentCursor() { return g_cursor; }

void processEvents() { QCoreApplication::processEvents(); }

} // namespace platform
