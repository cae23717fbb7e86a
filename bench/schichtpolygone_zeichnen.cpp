// Painting the most layer polygons a document can hold: 150 polygons of 5000
// points each, filled, outlined, labelled and filled with sand signatures
// clipped to their outline, onto the screen device (a 1920 x 1080 back
// buffer) beside plain QPainter drawing the same picture, and onto the text
// trace beside plain code formatting the same records (see
// bench/benchumgebung.h; each peer must give the program's pixels or bytes
// before anything is timed).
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
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "sheet/schichtpolygone.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{

/// World window of the sheet: 83.16 m wide, heights 70 to 129.4.
const Polygonabbildung kAbbildung{0, 0, 1.4, 1, 0, 70, 83.16, 129.4, 1, 297};

/// 150 bands of 5000 points: a wavy top edge there and a straight base back;
/// code 1 of each is `code` (0: fill, outline and text only; 30: sand
/// signatures clipped to the outline as well).
tschichtpolygone& polygone(int code)
{
    static std::unique_ptr<tschichtpolygone> l;
    if (l) {
        for (int nr = 1; nr <= kSchichtpolygoneMax; ++nr)
            l->polygon(nr).bodart[1] = code;
        return *l;
    }
    l = std::make_unique<tschichtpolygone>();
    l->setzeanzahl(kSchichtpolygoneMax);
    for (int nr = 1; nr <= kSchichtpolygoneMax; ++nr) {
        rschichtpolygon& p = l->polygon(nr);
        const double x0 = 1 + ((nr - 1) % 10) * 8.0, y0 = 75 + ((nr - 1) / 10) * 3.5;
        const int haelfte = kPolygonpunkteMax / 2;
        for (int i = 1; i <= haelfte; ++i) {
            const double t = double(i - 1) / (haelfte - 1);
            p.x[i] = x0 + 7 * t;
            p.y[i] = y0 + 3 + 0.3 * std::sin(40 * t);
        }
        for (int i = 1; i <= haelfte; ++i) {
            const double t = double(i - 1) / (haelfte - 1);
            p.x[haelfte + i] = x0 + 7 * (1 - t);
            p.y[haelfte + i] = y0;
        }
        p.anzpkte = kPolygonpunkteMax;
        p.bodart[1] = code;
        p.rcol = {quint8(100 + nr), 200, 150};
        p.txt1 = QStringLiteral("Polygon %1").arg(nr);
    }
    return *l;
}

void setUp()
{
    bench::setUpWindow();
    textausgabeanmelden();
    stifteanlegen();
    profildarstellungstartwerte();
    bildschirmsignaturen = JA;
    farbfuellungprofile = JA;
    massstabx = massstaby = 200;
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen)
        zeichensaetzeanlegen();
    ladezeichensatz(true, 2, QStringLiteral("Boden.stz"));
}

void zeichnen(int code)
{
    pspace(0, 1.4, 0, 1);
    cspace(0, 1.4, 0, 1);
    map(0, 83.16, 70, 129.4);
    polygone(code).paint(kAbbildung);
}

void BM_PolygonsScreen(benchmark::State& state)
{
    const int code = int(state.range(0));
    bench::screenPair(state, QStringLiteral("150 layer polygons of 5000 points, code %1").arg(code), setUp,
                      [code] { zeichnen(code); });
}

void BM_PolygonsTrace(benchmark::State& state)
{
    const int code = int(state.range(0));
    bench::tracePair(state, QStringLiteral("150 layer polygons of 5000 points, code %1").arg(code), setUp,
                     [code] { zeichnen(code); });
}

} // namespace

// Argument: code 1 of every polygon (0 without signatures, 30 with sand).
BENCHMARK(BM_PolygonsScreen)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PolygonsTrace)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->UseManualTime();

QUOR_BENCHMARK_MAIN()
