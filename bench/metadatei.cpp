// What the user waits for when the view goes to a metafile: the output's
// metafile writing of the maximal document with every kind
// (tests/support/dokumentkorpus.h) in a 1920 x 1080 window, once with the
// top of the sheet at zoom 0.4 (all of it shows) and once in the middle of
// the sheet at zoom 4 (most of it lies outside the picture).
//
// Beside it, step by step in the same run ("every_object"): the same view
// written with every stroke, fill, text and picture recorded, whether it
// can reach the picture's frame or not. Before anything is timed both files
// are played back by the program's metafile player onto a raster: they
// must show the same pixels.
//
// Counters: the medians of both, and each file's size in KB and records.
#include "app/ausgabebefehle.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "graphics/metadatei.h"
#include "graphics/zufall.h"
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/picture.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/korpusansicht.h"
#include "tests/support/metadateiabspielen.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdlib>

namespace
{

QString ordner()
{
    static const QString o = platform::newTestFolder();
    return o;
}

/// The maximal document in the view: 0 the top of the sheet at zoom 0.4,
/// 1 the middle of the sheet at zoom 4.
void ansicht(int art)
{
    static bool geladen = false;
    if (!geladen) {
        programmstarten({});
        if (!korpus::maximaldokument())
            std::abort();
        geladen = true;
    }
    if (art == 0)
        korpus::ansichtstellen(0.4, -1, -1);
    else
        korpus::ansichtstellen(4.0, 0.5, 0.5);
    hclientfenster->invalidate();
    hclientfenster->paintPending();
}

/// Writes the view as the output does; with `alles` every object is
/// recorded. The file's bytes, empty when it failed.
QByteArray schreiben(const QString& datei, bool alles)
{
    platform::setLeaveOutHiddenStrokes(!alles);
    randomSeed = 0;
    bool ok = false;
    metadateiausgeben(szenenausgabe, datei, MetadateiDatei, ok);
    platform::setLeaveOutHiddenStrokes(true);
    QFile f(datei);
    if (!ok || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

/// The pixels the metafile shows, played back at its own size.
QByteArray bild(const QString& datei)
{
    platform::Canvas c;
    if (!metadatei::abspielen(datei, clientbreite, clienthoehe, c))
        return {};
    return metadatei::pixelhash(c);
}

void BM_ProgramMetafileOfTheView(benchmark::State& state)
{
    ansicht(int(state.range(0)));
    const QString datei = ordner() + QStringLiteral("/programm.emf");
    const QString peer = ordner() + QStringLiteral("/alles.emf");
    // The peer's picture against the program's, before anything is timed.
    const QByteArray a = schreiben(peer, true), b = schreiben(datei, false);
    if (a.isEmpty() || b.isEmpty()) {
        state.SkipWithError("a metafile could not be written");
        return;
    }
    const QByteArray bildpeer = bild(peer);
    if (bildpeer.isEmpty() || bildpeer != bild(datei)) {
        state.SkipWithError("the peer's metafile does not show what the program's shows");
        return;
    }
    // QUOR_METADATEIEN=<folder> keeps both files for a look.
    const QString behalten = qEnvironmentVariable("QUOR_METADATEIEN");
    if (!behalten.isEmpty()) {
        const QString stamm = behalten + QStringLiteral("/ansicht%1").arg(state.range(0));
        QFile::remove(stamm + QStringLiteral(".emf"));
        QFile::remove(stamm + QStringLiteral("-alles.emf"));
        QFile::copy(datei, stamm + QStringLiteral(".emf"));
        QFile::copy(peer, stamm + QStringLiteral("-alles.emf"));
    }
    bool ok = true;
    bench::nebeneinander(state, [&] { ok = !schreiben(datei, false).isEmpty() && ok; },
                         {{"every_object", [&] { ok = !schreiben(peer, true).isEmpty() && ok; }}});
    if (!ok)
        state.SkipWithError("a metafile could not be written");
    state.counters["KB"] = double(b.size()) / 1e3;
    state.counters["every_object_KB"] = double(a.size()) / 1e3;
    state.counters["records"] = double(qFromLittleEndian<quint32>(b.constData() + 52));
    state.counters["every_object_records"] = double(qFromLittleEndian<quint32>(a.constData() + 52));
}

} // namespace

// Argument 0: the top of the sheet at zoom 0.4; 1: the middle at zoom 4.
BENCHMARK(BM_ProgramMetafileOfTheView)->Arg(0)->Arg(1)->Iterations(7)->Unit(benchmark::kMillisecond)->UseManualTime();

QUOR_PROGRAMM_BENCHMARK_MAIN()
