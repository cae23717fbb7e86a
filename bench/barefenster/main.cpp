// The peer of the start-up and peak-memory benchmarks (bench/programmstart.cpp,
// bench/spitzenspeicher.cpp): the least a Qt program does to show a window
// of the program's size, a QApplication and one QWidget shown maximised that
// paints itself white. Nothing of the program is linked. Once its first
// paint has run it prints one line: the steady clock in nanoseconds, the
// window's width and height, and the peak resident size in KiB.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{

/// A widget that paints itself white and notes that it did.
class Weiss : public QWidget
{
  public:
    bool gemalt = false;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        gemalt = true;
    }
};

/// The peak resident size of this process in KiB, from /proc/self/status.
long spitzekib()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Weiss fenster;
    // Without a window manager the maximised state alone keeps the
    // window's small default size.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        fenster.setGeometry(screen->availableGeometry());
    fenster.showMaximized();
    while (!fenster.gemalt)
        QCoreApplication::processEvents();
    const auto jetzt = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld %d %d %ld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count()),
                fenster.width(), fenster.height(), spitzekib());
    std::fflush(stdout);
    std::_Exit(0);
}
