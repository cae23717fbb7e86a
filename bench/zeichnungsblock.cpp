// The free drawing's block of the document file: a drawing of 25,000 lines
// and 25,000 texts saved into the document stream and read back from it,
// as the document's save and load do. Beside each figure plain code doing
// the same work on the same lines: each line encoded into one buffer (save),
// and the lines split, their numbers parsed and their texts decoded (load).
#include "app/dokumentdatei.h"
#include "app/dokumentregister.h"
#include "cad/editor.h"
#include "platform/encoding.h"
#include "platform/testsupport.h"
#include "tests/support/programmbloecke.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <vector>

namespace
{

constexpr int kLinien = 25000;
constexpr int kTexte = 25000;

/// The drawing, made once in the program's free-drawing editor.
void zeichnung()
{
    static const bool gemacht = [] {
        if (!programmbloeckeanmelden() || !mincad)
            std::abort();
        TObjektliste& l = mincad->CObjektliste;
        for (int i = 0; i < kLinien; ++i) {
            tlinie_mincad li;
            li.x1 = double((qint64(i) * 7919) % 1300) + 0.25, li.y1 = double((qint64(i) * 104729) % 980) + 0.5;
            li.x2 = li.x1 + 12.125, li.y2 = li.y1 + 7.75;
            li.tuep = i % 5;
            li.myrgb = {quint8(i % 256), quint8(i * 7 % 256), 0};
            l.addline(li);
        }
        for (int i = 0; i < kTexte; ++i) {
            ttexte_mincad t;
            t.x1 = double((qint64(i) * 7919) % 1300), t.y1 = double((qint64(i) * 104729) % 980);
            t.s_s_t = QStringLiteral("Schluff, schwach tonig, steif %1").arg(i);
            t.chsetnr = quint8(i % 2);
            l.addtext(t);
        }
        return true;
    }();
    benchmark::DoNotOptimize(gemacht);
}

/// The block as the document's save writes it.
QByteArray blockbytes()
{
    KzqSchreiber datei;
    Schreibkontext s{datei};
    dokumentblockfunktionen(Dokumentblock::Mincad).schreiben(s);
    return datei.daten();
}

const QByteArray& block()
{
    static const QByteArray b = [] {
        zeichnung();
        return blockbytes();
    }();
    return b;
}

/// The block's lines, decoded (the plain encoder's input).
const std::vector<QString>& zeilen()
{
    static const std::vector<QString> z = [] {
        std::vector<QString> r;
        for (const QByteArray& b : block().split('\n'))
            if (!b.isEmpty())
                r.push_back(platform::fromCp1252(b.endsWith('\r') ? b.chopped(1) : b));
        return r;
    }();
    return z;
}

void BM_DrawingBlockSave(benchmark::State& state)
{
    block();
    for (auto _ : state) {
        const QByteArray b = blockbytes();
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * block().size());
}

/// Plain code: the same lines encoded one by one into one buffer.
void BM_PlainEncodeTheSameLines(benchmark::State& state)
{
    const std::vector<QString>& z = zeilen();
    for (auto _ : state) {
        QByteArray daten;
        daten.reserve(block().size());
        for (const QString& zeile : z) {
            daten += platform::toCp1252(zeile);
            daten += "\r\n";
        }
        benchmark::DoNotOptimize(daten.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * block().size());
}

void BM_DrawingBlockLoad(benchmark::State& state)
{
    const QByteArray& b = block();
    const Blockfunktionen& f = dokumentblockfunktionen(Dokumentblock::Mincad);
    for (auto _ : state) {
        // The document's load empties the drawing before it reads.
        state.PauseTiming();
        mincad->nullsetzen();
        state.ResumeTiming();
        KzqLeser datei(b, QStringLiteral("bench"));
        Lesekontext l{datei};
        f.lesen(l);
        if (!datei.ok() || mincad->CObjektliste.count() != kLinien + kTexte)
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * b.size());
}

/// Plain code: the same bytes split into lines, every blank-separated
/// number parsed and every other line decoded.
void BM_PlainSplitAndParseTheSameLines(benchmark::State& state)
{
    const QByteArray& b = block();
    for (auto _ : state) {
        double summe = 0;
        std::vector<QString> texte;
        const char* p = b.constData();
        const char* const ende = p + b.size();
        while (p < ende) {
            const char* e = static_cast<const char*>(memchr(p, '\n', size_t(ende - p)));
            if (!e)
                e = ende;
            const char* z = e > p && e[-1] == '\r' ? e - 1 : e;
            bool zahlen = true;
            for (const char* q = p; q < z && zahlen;) {
                while (q < z && *q == ' ')
                    ++q;
                if (q == z)
                    break;
                double v = 0;
                const auto r = std::from_chars(q, z, v);
                zahlen = r.ec == std::errc() && (r.ptr == z || *r.ptr == ' ');
                summe += v;
                q = r.ptr;
            }
            if (!zahlen)
                texte.push_back(platform::fromCp1252(QByteArray::fromRawData(p, z - p)));
            p = e + 1;
        }
        benchmark::DoNotOptimize(summe);
        benchmark::DoNotOptimize(texte.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * b.size());
}

} // namespace

BENCHMARK(BM_DrawingBlockSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainEncodeTheSameLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingBlockLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSplitAndParseTheSameLines)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    platform::initTestEnvironment(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    dokumentzuruecksetzen();
    platform::closeTestEnvironment();
    return 0;
}
