// Load and save of a maximal document.
//
// The document holds what the object kinds built so far can hold: each kind
// adds a filler to fuellen() below that puts the most its data model allows
// into the document (and attaches its blocks, as the program's start-up
// does). Until the kinds land, the document consists of the document-wide
// settings only.
#include "app/dokument.h"
#include "app/dokumentwerte.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

/// Fills the document with the most the data model allows.
void fuellen()
{
    dokumentregisterleeren();
    dokumentwertestartwerte();
    // Document-wide settings: a long text before heights and values that
    // need every digit of the number form.
    textvorhoehen = QString(200, QChar(u'ü'));
    hintergrundfarbeein = 5;
    benennungaufwert = 1.0 / 3.0;
    hoehenangabeaufwert = -2.0 / 3.0;
    knickmarkerechtsabstand = 297.123456789;
    // Object kinds add their fillers here.
}

void DokumentSchreiben(benchmark::State& state)
{
    fuellen();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray daten = dokumentbytes();
        bytes += daten.size();
        benchmark::DoNotOptimize(daten.data());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(DokumentSchreiben);

void DokumentLesen(benchmark::State& state)
{
    fuellen();
    const QByteArray daten = dokumentbytes();
    for (auto _ : state) {
        const Leseergebnis e = dokumentauslesen(daten, QStringLiteral("bench"), false);
        if (e.ausgang != Leseausgang::Gelesen)
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(qint64(state.iterations()) * daten.size());
}
BENCHMARK(DokumentLesen);

/// The whole round through a file: a quiet save and a quiet load, as undo
/// and the multi-file print do them.
void DokumentSpeichernUndLaden(benchmark::State& state)
{
    fuellen();
    QTemporaryDir ordner;
    QString name = ordner.filePath(QStringLiteral("bench.kzq"));
    for (auto _ : state) {
        if (!kzqdateispeichern(0, true, false, false, true, name))
            state.SkipWithError("save failed");
        if (!kzqdateiladen(true, false, true, false, name))
            state.SkipWithError("load failed");
    }
}
BENCHMARK(DokumentSpeichernUndLaden);

} // namespace

BENCHMARK_MAIN();
