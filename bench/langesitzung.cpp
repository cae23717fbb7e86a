// A long working session with the full program on the demo document: 200
// rounds of load, paint, change (sheet format), undo, save as, DXF export,
// print to a PDF file and new document (tests/support/sitzungsrunde.h), as
// a user goes through them with the event loop turning between commands.
//
// The figure is the memory each round keeps: the growth of the resident
// size and of the heap in use per round, from the end of round 20 to the
// end of round 200 (the allocator's arenas and the caches settle within the
// first rounds). Beside it, the same figures of the first round (what a
// session makes once: fonts, the print system, caches), and the Qt objects
// alive per round. A session that keeps nothing grows by a few hundred bytes
// of heap a round at most; before the menu bar's old menus were deleted,
// each round kept 68 Qt objects, about 100 KiB of heap and 140 KiB of
// resident size.
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "platform/folders.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/sitzungsrunde.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <malloc.h>

namespace
{

constexpr int kRunden = 200;
/// Rounds before the per-round figures are measured.
constexpr int kAnlauf = 20;

/// The resident size of this process in KiB, from /proc/self/status.
double residentkib()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toDouble();
    return -1;
}

/// The heap in use in KiB (glibc's count of small blocks and mapped large ones).
double heapkib()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / 1024.0;
}

/// The Qt objects alive (after the deletions the event loop owes).
int qtobjekte()
{
    int n = 0;
    for (const auto& [klasse, anzahl] : platform::qtObjectCensus())
        n += anzahl;
    return n;
}

/// What the event loop does between two commands.
void ereignisse()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_LongSessionMemoryPerRound(benchmark::State& state)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    const sitzung::Dateien d = sitzung::Dateien::anlegen();
    programmstarten({d.dokument});
    hclientfenster->paintPending();
    ereignisse();
    double rssStart = 0, heapStart = 0, rssErste = 0, heapErste = 0, rssAnlauf = 0, heapAnlauf = 0;
    double rssEnde = 0, heapEnde = 0;
    int objekteAnlauf = 0, objekteEnde = 0;
    QString fehler;
    for (auto _ : state) {
        rssStart = residentkib();
        heapStart = heapkib();
        for (int r = 1; r <= kRunden && fehler.isEmpty(); ++r) {
            fehler = sitzung::runde(d);
            ereignisse();
            if (r == 1) {
                rssErste = residentkib();
                heapErste = heapkib();
            }
            if (r == kAnlauf) {
                rssAnlauf = residentkib();
                heapAnlauf = heapkib();
                objekteAnlauf = qtobjekte();
            }
        }
        rssEnde = residentkib();
        heapEnde = heapkib();
        objekteEnde = qtobjekte();
    }
    programmabbauen();
    if (!fehler.isEmpty()) {
        state.SkipWithError(("a round failed at: " + fehler.toStdString()).c_str());
        return;
    }
    const double gemessen = kRunden - kAnlauf;
    state.counters["rounds"] = kRunden;
    state.counters["rss_KiB_per_round"] = (rssEnde - rssAnlauf) / gemessen;
    state.counters["heap_KiB_per_round"] = (heapEnde - heapAnlauf) / gemessen;
    state.counters["qt_objects_per_round"] = (objekteEnde - objekteAnlauf) / gemessen;
    state.counters["first_round_rss_KiB"] = rssErste - rssStart;
    state.counters["first_round_heap_KiB"] = heapErste - heapStart;
}

} // namespace

BENCHMARK(BM_LongSessionMemoryPerRound)->Iterations(1)->Unit(benchmark::kSecond);

QUOR_BENCHMARK_MAIN()
