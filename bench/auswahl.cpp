// Dragging a selection of 5,000 objects in the drawing editor: one step of a
// move and one of a scaling as the mouse handlers run them (without a
// window, so the work on the objects alone). Beside each figure the plain
// loop that moves or scales the same objects.
#include "bench/benchumgebung.h"
#include "cad/editor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int kObjekte = 5000;

/// An editor whose 5,000 lines and rectangles are all selected.
tmincad& editor()
{
    static std::unique_ptr<tmincad> e = [] {
        auto neu = std::make_unique<tmincad>(QStringLiteral("Bench"), 3);
        neu->xmb = neu->ymb = 1000;
        neu->fakx = neu->faky = 0.1;
        for (int i = 0; i < kObjekte; ++i) {
            tlinie_mincad l;
            const double x = (i * 37) % 900, y = (i * 53) % 900;
            l.x1 = x, l.y1 = y, l.x2 = x + 20, l.y2 = y + 10;
            l.tuep = i % 3 == 0 ? tuep_rechteck : tuep_linie;
            const qint32 k = neu->CObjektliste.addline(l);
            neu->CObjektliste.get(k)->janein = 1;
        }
        neu->es_ist_was_selektiert = true;
        neu->artcad = MCtartcad::MCbewegen_;
        neu->getpaint_sel_umriss();
        return neu;
    }();
    return *e;
}

void BM_MoveStepOf5000Objects(benchmark::State& state)
{
    tmincad& e = editor();
    e.MoveSelKn = 0;
    e.ziehenbeginnenbei(500, 500);
    double x = 500;
    for (auto _ : state) {
        x = x == 500 ? 501 : 500;
        e.ziehenbewegenbei(x, 500, 0, 0);
    }
    e.ziehenbeendenbei(x, 500);
}

void BM_PlainMoveOf5000Objects(benchmark::State& state)
{
    tmincad& e = editor();
    double d = 1;
    for (auto _ : state) {
        d = -d;
        for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
            e.CObjektliste.get(i)->add_dx_dy(d, 0);
    }
}

void BM_ScalingStepOf5000Objects(benchmark::State& state)
{
    tmincad& e = editor();
    e.getpaint_sel_umriss();
    const double x = e.xsel2 + 0.4, y = (e.ysel1 + e.ysel2) / 2;
    if (e.auswahlklickbei(x, y, 0, 0) || e.MoveSelKn != 8) {
        state.SkipWithError("right middle handle not grabbed");
        return;
    }
    e.ziehenbeginnenbei(x, y);
    const double weiter = e.xsel2 + 1, enger = e.xsel2 - 1;
    double mx = enger;
    for (auto _ : state) {
        mx = mx == enger ? weiter : enger;
        e.ziehenbewegenbei(mx, y, 0, 0);
    }
    e.ziehenbeendenbei(mx, y);
}

void BM_PlainScalingOf5000Objects(benchmark::State& state)
{
    tmincad& e = editor();
    double f = 1.001;
    for (auto _ : state) {
        f = 1 / f;
        for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
            e.CObjektliste.get(i)->myzoomx(0, f, 0);
    }
}

} // namespace

BENCHMARK(BM_MoveStepOf5000Objects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMoveOf5000Objects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScalingStepOf5000Objects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainScalingOf5000Objects)->Unit(benchmark::kMicrosecond);

QUOR_BENCHMARK_MAIN()
