// The program's start as the start-up and peak-memory benchmarks measure it
// (bench/programmstart.cpp, bench/spitzenspeicher.cpp): a program of its
// own that links what the program links and starts as the program does,
// with the document named on the command line or none, until the first
// paint of the sheet shows. Then it prints one line: the steady clock in
// nanoseconds at that moment, the frame window's width and height, the peak
// resident size in KiB once the start's events have settled, the paints of
// the sheet until then, and 1 when a document is open (else 0).
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/application.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{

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
    platform::Application app(argc, argv, programmvorlauf);
    programmstarten(app.arguments());
    while (platform::paintCount(*hclientfenster) == 0)
        QCoreApplication::processEvents();
    // The view shows the painted back buffer.
    QCoreApplication::processEvents();
    const auto gemalt = std::chrono::steady_clock::now().time_since_epoch();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    std::printf("%lld %d %d %ld %d %d\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(gemalt).count()),
                platform::frameWidth(*hhauptfenster), platform::frameHeight(*hhauptfenster), spitzekib(),
                platform::paintCount(*hclientfenster), keindokument ? 0 : 1);
    std::fflush(stdout);
    // The figures are taken: the shutdown is of no interest.
    std::_Exit(0);
}
