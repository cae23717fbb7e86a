// Load and save of the maximal document: 100 profiles of 250 layers with
// two side-text columns of 100 texts each, 100 probings of 501 blow counts,
// and the document blocks the program registers at start.
//
// Beside each figure stands plain code doing the least the same work needs:
// splitting the file into lines and decoding them (load), encoding the same
// lines into one buffer (save), and the load into an empty document (load
// while the maximal document is open).
#include "app/dokument.h"
#include "app/dokumentregister.h"
#include "bench/benchumgebung.h"
#include "platform/encoding.h"
#include "platform/testsupport.h"
#include "tests/profiles/profil_testhilfe.h"
#include "tests/support/programmbloecke.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <ctime>
#include <benchmark/benchmark.h>

namespace
{

/// Fills the document with the most the profiles and probings can hold.
void fuellen()
{
    static bool angemeldet = false;
    if (!angemeldet) {
        if (!programmbloeckeanmelden())
            std::abort();
        angemeldet = true;
    }
    dokumentzuruecksetzen();
    for (int nr = 1; nr <= kProfileMax; ++nr) {
        bohrprofile[nr] = neuesrks(nr);
        profiltest::fuellen(*bohrprofile[nr], nr, kSchichtenMax, kSeitentexteMax);
    }
    anzbohrprofile = kProfileMax;
    for (int nr = 1; nr <= kSondierungenMax; ++nr) {
        rammsondierungen[nr].reset(new lrs);
        setzelrsgrundwerte(*rammsondierungen[nr]);
        profiltest::fuellen(*rammsondierungen[nr], nr, kSchlagzahlenMax);
    }
    anzrammsondierungen = kSondierungenMax;
}

/// The maximal document as a file, made once.
const QByteArray& maximaledatei()
{
    static const QByteArray daten = [] {
        fuellen();
        return dokumentbytes();
    }();
    return daten;
}

/// The lines of the file, decoded (the save's input for the plain encoder).
const std::vector<QString>& maximalezeilen()
{
    static const std::vector<QString> zeilen = [] {
        std::vector<QString> z;
        for (const QByteArray& b : maximaledatei().split('\n'))
            z.push_back(platform::fromCp1252(b.endsWith('\r') ? b.chopped(1) : b));
        return z;
    }();
    return zeilen;
}

void BM_DokumentSpeichern(benchmark::State& state)
{
    const QByteArray& datei = maximaledatei();
    fuellen();
    for (auto _ : state) {
        const QByteArray daten = dokumentbytes();
        benchmark::DoNotOptimize(daten.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * datei.size());
}
BENCHMARK(BM_DokumentSpeichern)->Unit(benchmark::kMillisecond);

/// Plain code: the same lines encoded into one buffer.
void BM_PlainEncodeTheSameLines(benchmark::State& state)
{
    const std::vector<QString>& zeilen = maximalezeilen();
    for (auto _ : state) {
        QByteArray daten;
        daten.reserve(maximaledatei().size());
        for (const QString& z : zeilen) {
            for (QChar c : z)
                daten += c.unicode() < 0x80 ? char(c.unicode()) : platform::toCp1252(QString(c)).at(0);
            daten += "\r\n";
        }
        benchmark::DoNotOptimize(daten.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * maximaledatei().size());
}
BENCHMARK(BM_PlainEncodeTheSameLines)->Unit(benchmark::kMillisecond);

void BM_DokumentLesen(benchmark::State& state)
{
    const QByteArray& datei = maximaledatei();
    for (auto _ : state) {
        const Leseergebnis e = dokumentauslesen(datei, QStringLiteral("bench"), false);
        if (e.ausgang != Leseausgang::Gelesen)
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * datei.size());
}
BENCHMARK(BM_DokumentLesen)->Unit(benchmark::kMillisecond);

/// Plain code: the file split into lines, each decoded.
void BM_PlainSplitAndDecodeLines(benchmark::State& state)
{
    const QByteArray& datei = maximaledatei();
    for (auto _ : state) {
        std::vector<QString> zeilen;
        qsizetype a = 0;
        while (a < datei.size()) {
            qsizetype e = datei.indexOf('\n', a);
            if (e < 0)
                e = datei.size();
            const qsizetype ende = e > a && datei[e - 1] == '\r' ? e - 1 : e;
            zeilen.push_back(platform::fromCp1252(QByteArray::fromRawData(datei.constData() + a, ende - a)));
            a = e + 1;
        }
        benchmark::DoNotOptimize(zeilen.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * datei.size());
}
BENCHMARK(BM_PlainSplitAndDecodeLines)->Unit(benchmark::kMillisecond);

/// Empties the document as the program starts with it: the reset keeps the
/// records of the tables allocated for the next document, so they are taken
/// aside and dropped here, outside the timed part.
void leeren()
{
    dokumentzuruecksetzen();
    for (int i = 0; i < int(Satzart::Anzahl); ++i)
        if (const Satztabelle& t = satztabelle(Satzart(i)); t.beiseitelegen)
            t.beiseitelegen();
}

/// Processor time of this thread in milliseconds.
double prozessorms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/// A file load through the program's loader; `offen` keeps the maximal
/// document open before every load (else the document is empty). Only the
/// load is timed: making the open document, or emptying it, is not. The
/// loader frees the document it replaced once the event loop runs again;
/// that free is shown beside the figure as "free_after_load_ms".
void laden(benchmark::State& state, bool offen)
{
    QTemporaryDir ordner;
    const QString name = ordner.filePath(QStringLiteral("maximal.kzq"));
    {
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(maximaledatei()) != maximaledatei().size())
            state.SkipWithError("cannot write the file");
    }
    double freigeben = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double vorher = prozessorms();
        QCoreApplication::processEvents();
        freigeben += prozessorms() - vorher;
        if (offen)
            fuellen();
        else
            leeren();
        state.ResumeTiming();
        QString n = name;
        if (!kzqdateiladen(true, true, true, false, n))
            state.SkipWithError("load failed");
    }
    const double vorher = prozessorms();
    QCoreApplication::processEvents();
    freigeben += prozessorms() - vorher;
    state.counters["free_after_load_ms"] = benchmark::Counter(freigeben, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(int64_t(state.iterations()) * maximaledatei().size());
}

void BM_LadenMitOffenemDokument(benchmark::State& state) { laden(state, true); }
BENCHMARK(BM_LadenMitOffenemDokument)->Unit(benchmark::kMillisecond);

/// The same load into an empty document.
void BM_LadenAllein(benchmark::State& state) { laden(state, false); }
BENCHMARK(BM_LadenAllein)->Unit(benchmark::kMillisecond);

} // namespace

QUOR_BENCHMARK_MAIN()
