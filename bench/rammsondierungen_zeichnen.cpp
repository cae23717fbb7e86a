// Painting the most dynamic probings a document can hold: 100 probings of
// 501 blow counts each, coloured by the density classes, with the staircase,
// grids, labels, overflow labels, groundwater and value tables, onto the
// screen device (a 1600 x 1200 back buffer) and onto the text trace. Beside
// them, plain code that fills the same bars and draws the same staircase
// straight onto the back buffer, without the kernel.
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/kerneltext.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "legends/lrslegende.h"
#include "legends/rammsondierung.h"
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"

#include <benchmark/benchmark.h>

#include <QPoint>
#include <memory>
#include <vector>

namespace
{

std::vector<lrs>& sondierungen()
{
    static std::vector<lrs> liste;
    if (!liste.empty())
        return liste;
    for (int n = 1; n <= kSondierungenMax; ++n) {
        lrs q;
        setzelrsgrundwerte(q);
        q.bezz = QStringLiteral("DPL %1").arg(n);
        q.myhoehe = 125;
        q.hoehetext = QStringLiteral("125.00");
        q.xpos = float(1 + 0.8 * (n - 1));
        q.szb = 0.6f;
        q.szt = 50.1f;
        q.gwfuerlegende = 20.0f;
        q.mittabelle = JA;
        q.anzzeilentabelle = 100;
        q.txtschlagzahlen = QStringLiteral("Schlagzahlen je 10 cm");
        for (int i = 1; i <= kSchlagzahlenMax; ++i)
            q.sztab[i] = (i * 7 + n * 3) % 55;
        liste.push_back(q);
    }
    return liste;
}

tlrslegende& legende()
{
    static tlrslegende l;
    return l;
}

void setUp()
{
    bench::setUpWindow();
    textausgabeanmelden();
    stifteanlegen();
    profildarstellungstartwerte();
    massstabx = massstaby = 200;
}

void zeichnen()
{
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen)
        zeichensaetzeanlegen();
    pspace(0, 1.4, 0, 1);
    cspace(0, 1.4, 0, 1);
    map(0, 83.16, 70, 129.4);
    const Rammschalter s{JA, JA, JA, &legende()};
    for (lrs& q : sondierungen()) {
        zeichnerammsondierung(q, s);
        zeichnelrstabelle(q);
    }
}

void BM_ProbingsScreen(benchmark::State& state)
{
    setUp();
    bench::screenRun(state, zeichnen);
}

void BM_ProbingsTrace(benchmark::State& state)
{
    setUp();
    bench::traceRun(state, zeichnen);
}

/// The bars and the staircase alone, mapped by hand and painted straight
/// onto the back buffer: the floor of what the kernel path costs.
void BM_PlainBarsScreen(benchmark::State& state)
{
    platform::Canvas canvas;
    canvas.resize(1600, 1200);
    platform::Painter painter(canvas);
    const double sx = 1600 / 83.16, sy = 1200 / (129.4 - 70);
    auto px = [&](double x) { return int(x * sx); };
    auto py = [&](double y) { return int(1200 - (y - 70) * sy); };
    for (auto _ : state) {
        for (const lrs& q : sondierungen()) {
            const double dxs = q.szb / q.szmax;
            painter.setPen(1, 0);
            for (int i = 1; i <= kSchlagzahlenMax && q.sztab[i] >= 0; ++i) {
                const double v = std::min(q.sztab[i], q.szmax);
                const rcolor_ext c = legende().lrsfarbefuer(q.sztab[i], q.gwfuerlegende >= i * 0.1);
                const double y1 = q.myhoehe - (i - 1) * 0.1, y2 = q.myhoehe - i * 0.1;
                const QPoint p[4] = {{px(q.xpos), py(y1)}, {px(q.xpos + v * dxs), py(y1)},
                                     {px(q.xpos + v * dxs), py(y2)}, {px(q.xpos), py(y2)}};
                painter.fillPolygon(p, 4, (quint32(c.r) << 16) | (quint32(c.g) << 8) | c.b);
                painter.line(p[1].x(), p[1].y(), p[2].x(), p[2].y());
            }
        }
        benchmark::DoNotOptimize(canvas);
    }
}

} // namespace

BENCHMARK(BM_ProbingsScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbingsTrace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBarsScreen)->Unit(benchmark::kMillisecond);

QUOR_BENCHMARK_MAIN()
