// Load and save of the maximal document: 100 profiles of 250 layers with
// two side-text columns of 100 texts each, 100 probings of 501 blow counts,
// and the document blocks the program registers at start.
//
// Beside each figure plain code doing the same work on the same lines,
// checked first: the file's lines encoded one after the other into one
// buffer (it must give the program's bytes), and the program's bytes split
// into lines, their numbers parsed with std::from_chars and the other lines
// decoded (it must read every layer depth, blow count and layer text the
// program read); the file loads beside the file read and parsed so.
#include "app/dokument.h"
#include "app/dokumentregister.h"
#include "bench/benchumgebung.h"
#include "bench/klartext.h"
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

/// The values of the document as the program holds it: the depths of the
/// layers, the blow counts and the layers' texts (as the plain parser reads
/// them: their lines are in the DOS code page, which it reads as the
/// Windows one).
void dokumentwerte(std::vector<float>& zahlen, std::vector<QString>& texte)
{
    for (int nr = 1; nr <= anzbohrprofile; ++nr) {
        const rks& p = *bohrprofile[nr];
        for (int i = 1; i <= p.schct; ++i) {
            zahlen.push_back(p.lage(i).tiefe);
            texte.push_back(platform::fromCp1252(platform::toCp850(p.lage(i).ftxt)));
        }
    }
    for (int nr = 1; nr <= anzrammsondierungen; ++nr)
        for (int i = 1; i <= kSchlagzahlenMax && rammsondierungen[nr]->sztab[i] >= 0; ++i)
            zahlen.push_back(rammsondierungen[nr]->sztab[i]);
}

/// The check of the load's peer: plain parsing of the file reads every
/// value the program's load read.
void pruefelesen(const QString& was)
{
    bench::Klartext k;
    bench::klartextlesen(maximaledatei(), k);
    std::vector<float> plain, gelesen;
    std::vector<QString> texte;
    for (const double w : k.zahlen)
        plain.push_back(float(w));
    dokumentwerte(gelesen, texte);
    std::vector<QString> plaintexte = k.texte;
    bench::mussgelteneinmal(anzbohrprofile == kProfileMax && bench::teilfolge(plain, gelesen) &&
                                bench::teilfolge(plaintexte, texte),
                            QStringLiteral("%1: plain from_chars parsing of the file's %2 bytes reads the %3 layer "
                                           "depths and blow counts and the %4 layer texts the program read")
                                .arg(was)
                                .arg(maximaledatei().size())
                                .arg(gelesen.size())
                                .arg(texte.size()));
}

void BM_DokumentSpeichern(benchmark::State& state)
{
    const QByteArray& datei = maximaledatei();
    fuellen();
    const std::vector<QString> zeilen = bench::zeilenvon(datei);
    QByteArray plain;
    bench::klartextschreiben(zeilen, plain);
    bench::mussgelteneinmal(plain == datei, QStringLiteral("plain encoding of the file's %1 lines gives its %2 bytes")
                                                .arg(zeilen.size())
                                                .arg(datei.size()));
    bench::nebeneinander(
        state,
        [] {
            const QByteArray daten = dokumentbytes();
            benchmark::DoNotOptimize(daten.data());
        },
        {{"plain_encoder", [&] { bench::klartextschreiben(zeilen, plain); }}});
    state.SetBytesProcessed(int64_t(state.iterations()) * datei.size());
}
BENCHMARK(BM_DokumentSpeichern)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_DokumentLesen(benchmark::State& state)
{
    const QByteArray& datei = maximaledatei();
    if (dokumentauslesen(datei, QStringLiteral("bench"), false).ausgang != Leseausgang::Gelesen)
        state.SkipWithError("read failed");
    pruefelesen(QStringLiteral("the reader"));
    bench::Klartext k;
    bench::nebeneinander(
        state,
        [&] {
            if (dokumentauslesen(datei, QStringLiteral("bench"), false).ausgang != Leseausgang::Gelesen)
                state.SkipWithError("read failed");
        },
        {{"plain_parser", [&] { bench::klartextlesen(datei, k); }}});
    state.SetBytesProcessed(int64_t(state.iterations()) * datei.size());
}
BENCHMARK(BM_DokumentLesen)->Unit(benchmark::kMillisecond)->UseManualTime();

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
/// document open before every load (else the document is empty). Making
/// the open document, or emptying it, is not timed. The loader frees the
/// document it replaced once the event loop runs again; that free is shown
/// beside the figure as "free_after_load_ms". Beside it: the file read and
/// parsed by plain code (checked as for the reader).
void laden(benchmark::State& state, bool offen)
{
    QTemporaryDir ordner;
    const QString name = ordner.filePath(QStringLiteral("maximal.kzq"));
    {
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(maximaledatei()) != maximaledatei().size())
            state.SkipWithError("cannot write the file");
    }
    {
        QString n = name;
        if (!kzqdateiladen(true, true, true, false, n))
            state.SkipWithError("load failed");
        pruefelesen(offen ? QStringLiteral("the load with a document open") : QStringLiteral("the load"));
    }
    double freigeben = 0;
    bench::Klartext k;
    bench::nebeneinander(
        state,
        [&] {
            QString n = name;
            if (!kzqdateiladen(true, true, true, false, n))
                state.SkipWithError("load failed");
        },
        {{"plain_read_and_parse",
          [&] {
              QFile f(name);
              if (f.open(QIODevice::ReadOnly))
                  bench::klartextlesen(f.readAll(), k);
          }}},
        [&] {
            const double vorher = prozessorms();
            QCoreApplication::processEvents();
            freigeben += prozessorms() - vorher;
            if (offen)
                fuellen();
            else
                leeren();
        });
    const double vorher = prozessorms();
    QCoreApplication::processEvents();
    freigeben += prozessorms() - vorher;
    state.counters["free_after_load_ms"] = benchmark::Counter(freigeben, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(int64_t(state.iterations()) * maximaledatei().size());
}

void BM_LadenMitOffenemDokument(benchmark::State& state) { laden(state, true); }
BENCHMARK(BM_LadenMitOffenemDokument)->Unit(benchmark::kMillisecond)->UseManualTime();

/// The same load into an empty document.
void BM_LadenAllein(benchmark::State& state) { laden(state, false); }
BENCHMARK(BM_LadenAllein)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

QUOR_BENCHMARK_MAIN()
