// The free drawing: a drawing of 10,000 objects (lines of every kind,
// rectangles, circles, texts, polygons and Bezier curves) read from its text
// form, drawn onto the text trace and hit-tested at 1,000 points. Beside
// each figure the same work done by plain code: the numbers parsed from the
// same text without the object reader, the objects' plain outlines joined
// through the kernel, and a plain bounding-box test.
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "cad/objektliste.h"
#include "cad/textform.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/testsupport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{

constexpr int kObjekte = 10000;
constexpr int kTrefferpunkte = 1000;

void fuelle(TObjektliste& l)
{
    for (int i = 0; i < kObjekte; ++i) {
        const double x = double((qint64(i) * 7919) % 1300), y = double((qint64(i) * 104729) % 980);
        switch (i % 6) {
        case 0:
        case 1: {
            tlinie_mincad li;
            li.x1 = x, li.y1 = y, li.x2 = x + 20, li.y2 = y + 9;
            li.rmag = 15;
            const qint32 bits[] = {0, 2, 128, 1024, 2048, 8192, 32768};
            li.mybits1 = bits[(i / 6) % 7];
            l.addline(li);
            break;
        }
        case 2: {
            tlinie_mincad li;
            li.x1 = x, li.y1 = y, li.x2 = x + 8, li.y2 = y + 6;
            li.tuep = 1 + (i / 6) % 4;
            l.addline(li);
            break;
        }
        case 3: {
            ttexte_mincad t;
            t.x1 = x, t.y1 = y;
            t.s_s_t = QStringLiteral("Text %1").arg(i);
            t.chsetnr = 1;
            l.addtext(t);
            break;
        }
        case 4: {
            tpolygon_mincad p;
            for (int k = 0; k < 8; ++k)
                p.pyg.add(x + 10 * std::cos(k * M_PI / 4), y + 10 * std::sin(k * M_PI / 4));
            p.schraffieren = quint8((i / 6) % 2);
            l.addpolygon(p);
            break;
        }
        default: {
            tbezier_mincad b;
            b.xy = {x, x + 5, x + 15, x + 20, y, y + 10, y + 10, y};
            b.bezarty = quint8((i / 6) % 3);
            l.addbezier(b);
            break;
        }
        }
    }
}

/// The drawing's text form, made once.
const QByteArray& zeichnungstext()
{
    static const QByteArray bytes = [] {
        TObjektliste l;
        fuelle(l);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("b.txt"));
        TextFileWriter f;
        f.open(name);
        for (qint32 i = 0; i < l.count(); ++i)
            l.get(i)->mywrite(f);
        f.commit();
        QFile g(name);
        g.open(QIODevice::ReadOnly);
        return g.readAll();
    }();
    return bytes;
}

void lies(TObjektliste& l)
{
    TextFileReader f;
    f.openBytes(zeichnungstext(), QStringLiteral("b"));
    while (!f.atEnd()) {
        qint32 art = 0, ebene = 1;
        lieskopfzeile(f.readLine(), art, ebene);
        const qint32 k = l.addart(tcollecart(art));
        l.get(k)->myread(f);
    }
}

void BM_Read10000Objects(benchmark::State& state)
{
    zeichnungstext();
    for (auto _ : state) {
        TObjektliste l;
        lies(l);
        benchmark::DoNotOptimize(l.count());
    }
}

void BM_PlainParseOfTheSameText(benchmark::State& state)
{
    const QByteArray& text = zeichnungstext();
    for (auto _ : state) {
        // Every blank-separated token that is a number, converted.
        double summe = 0;
        for (const QByteArray& zeile : text.split('\n'))
            for (const QByteArray& t : zeile.trimmed().split(' ')) {
                bool ok = false;
                const double v = t.toDouble(&ok);
                if (ok)
                    summe += v;
            }
        benchmark::DoNotOptimize(summe);
    }
}

template <class Zeichnen> void traceRun(benchmark::State& state, Zeichnen zeichnen)
{
    bench::setUpWindow();
    textausgabeanmelden();
    TextTraceDevice trace;
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    for (auto _ : state) {
        trace.clear();
        grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
        pspace(0, 1.33, 0, 1);
        map(0, 1330, 0, 1000);
        zeichnen();
        benchmark::DoNotOptimize(trace.lines().size());
    }
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
}

TObjektliste& zeichnung()
{
    static TObjektliste l;
    if (l.count() == 0)
        lies(l);
    return l;
}

void BM_Draw10000ObjectsToTheTrace(benchmark::State& state)
{
    TObjektliste& l = zeichnung();
    traceRun(state, [&l] {
        for (qint32 i = 0; i < l.count(); ++i)
            l.get(i)->zeichne(1, 1, 1);
    });
}

void BM_PlainOutlinesToTheTrace(benchmark::State& state)
{
    TObjektliste& l = zeichnung();
    traceRun(state, [&l] {
        setzestiftdirekt(0, 0, 0, 0.2f);
        for (qint32 i = 0; i < l.count(); ++i)
            l.get(i)->zeichnenurlinien(1, 1, 0, 0);
    });
}

void BM_HitTest10000ObjectsAt1000Points(benchmark::State& state)
{
    TObjektliste& l = zeichnung();
    kernelstartwerte();
    for (auto _ : state) {
        int treffer = 0;
        for (int p = 0; p < kTrefferpunkte; ++p) {
            const double x = (p * 13) % 1300, y = (p * 7) % 1000;
            for (qint32 i = 0; i < l.count(); ++i)
                if (l.get(i)->finden(x, y, 1, 1, 300, 300, -1))
                    ++treffer;
        }
        benchmark::DoNotOptimize(treffer);
    }
}

void BM_PlainBoxTestAt1000Points(benchmark::State& state)
{
    TObjektliste& l = zeichnung();
    std::vector<std::array<double, 4>> boxen;
    for (qint32 i = 0; i < l.count(); ++i) {
        double x1 = 1e30, x2 = -1e30, y1 = 1e30, y2 = -1e30;
        l.get(i)->minmaxbestimmen(x1, x2, y1, y2, 0);
        boxen.push_back({x1, x2, y1, y2});
    }
    for (auto _ : state) {
        int treffer = 0;
        for (int p = 0; p < kTrefferpunkte; ++p) {
            const double x = (p * 13) % 1300, y = (p * 7) % 1000;
            for (const auto& b : boxen)
                if (x > b[0] - 3 && x < b[1] + 3 && y > b[2] - 3 && y < b[3] + 3)
                    ++treffer;
        }
        benchmark::DoNotOptimize(treffer);
    }
}

} // namespace

BENCHMARK(BM_Read10000Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParseOfTheSameText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw10000ObjectsToTheTrace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOutlinesToTheTrace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitTest10000ObjectsAt1000Points)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBoxTestAt1000Points)->Unit(benchmark::kMillisecond);

QUOR_BENCHMARK_MAIN()
