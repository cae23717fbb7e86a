// Dragging a selection of 5,000 objects in the drawing editor: one step of a
// move and one of a scaling as the mouse handlers run them (without a
// window, so the work on the objects alone). Beside each figure the plain
// loop that moves or scales the same objects by the step's offset or by its
// fixed point and factor; before anything is timed one step of each must
// leave the objects where the editor's step leaves them.
#include "bench/benchumgebung.h"
#include "cad/editor.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

constexpr int kObjekte = 5000;

/// An editor whose 5,000 lines and rectangles are all selected.
std::unique_ptr<tmincad> neueseditor()
{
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
}

tmincad& editor()
{
    static std::unique_ptr<tmincad> e = neueseditor();
    return *e;
}

/// Whether the two editors' objects lie in the same places.
bool gleichelage(tmincad& a, tmincad& b)
{
    for (qint32 i = 0; i < a.CObjektliste.count(); ++i) {
        const tlinie_mincad& p = *a.CObjektliste.get(i)->linie;
        const tlinie_mincad& q = *b.CObjektliste.get(i)->linie;
        if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2)
            return false;
    }
    return a.CObjektliste.count() == b.CObjektliste.count();
}

/// Grabs the right middle handle of the selection's frame; false when the
/// click grabbed something else.
bool griffnehmen(tmincad& e, double& x, double& y)
{
    e.getpaint_sel_umriss();
    x = e.xsel2 + 0.4, y = (e.ysel1 + e.ysel2) / 2;
    if (e.auswahlklickbei(x, y, 0, 0) || e.MoveSelKn != 8)
        return false;
    e.ziehenbeginnenbei(x, y);
    return true;
}

void BM_MoveStepOf5000Objects(benchmark::State& state)
{
    {
        auto programm = neueseditor(), plain = neueseditor();
        programm->MoveSelKn = 0;
        programm->ziehenbeginnenbei(500, 500);
        const double vorher = programm->xsel1;
        programm->ziehenbewegenbei(501, 500, 0, 0);
        const double dx = programm->xsel1 - vorher;
        for (qint32 i = 0; i < plain->CObjektliste.count(); ++i)
            plain->CObjektliste.get(i)->add_dx_dy(dx, 0);
        bench::mussgelteneinmal(dx != 0 && gleichelage(*programm, *plain),
                                QStringLiteral("the plain loop moves the 5,000 objects where the editor's step does"));
    }
    tmincad& e = editor();
    e.MoveSelKn = 0;
    e.ziehenbeginnenbei(500, 500);
    double x = 500, d = 1;
    bench::nebeneinander(
        state,
        [&] {
            x = x == 500 ? 501 : 500;
            e.ziehenbewegenbei(x, 500, 0, 0);
        },
        {{"plain_loop", [&] {
              d = -d;
              for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
                  e.CObjektliste.get(i)->add_dx_dy(d, 0);
          }}});
    e.ziehenbeendenbei(x, 500);
}

void BM_ScalingStepOf5000Objects(benchmark::State& state)
{
    {
        auto programm = neueseditor(), plain = neueseditor();
        double x = 0, y = 0;
        if (!griffnehmen(*programm, x, y)) {
            state.SkipWithError("right middle handle not grabbed");
            return;
        }
        programm->ziehenbewegenbei(programm->xsel2 + 1, y, 0, 0);
        const double fix = programm->MoveSelKnX, f = programm->MoveSelZoomFaktorX;
        for (qint32 i = 0; i < plain->CObjektliste.count(); ++i)
            plain->CObjektliste.get(i)->myzoomx(fix, f, 0);
        bench::mussgelteneinmal(f != 1 && gleichelage(*programm, *plain),
                                QStringLiteral("the plain loop scales the 5,000 objects as the editor's step does"));
    }
    tmincad& e = editor();
    double x = 0, y = 0;
    if (!griffnehmen(e, x, y)) {
        state.SkipWithError("right middle handle not grabbed");
        return;
    }
    const double weiter = e.xsel2 + 1, enger = e.xsel2 - 1;
    double mx = enger, f = 1.001;
    bench::nebeneinander(
        state,
        [&] {
            mx = mx == enger ? weiter : enger;
            e.ziehenbewegenbei(mx, y, 0, 0);
        },
        {{"plain_loop", [&] {
              f = 1 / f;
              for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
                  e.CObjektliste.get(i)->myzoomx(e.MoveSelKnX, f, 0);
          }}});
    e.ziehenbeendenbei(mx, y);
}

} // namespace

BENCHMARK(BM_MoveStepOf5000Objects)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_ScalingStepOf5000Objects)->Unit(benchmark::kMicrosecond)->UseManualTime();

QUOR_BENCHMARK_MAIN()
