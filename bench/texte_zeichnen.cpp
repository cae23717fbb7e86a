// Windows-font texts on the screen: 20,000 texts of 24 characters (the side
// texts and labels of a full sheet) typed through the kernel onto a
// 1920 x 1080 back buffer, beside plain QPainter drawing the same picture
// (see bench/benchumgebung.h: the characters of each text as one glyph run
// at their places; it must give the program's pixels before anything is
// timed).
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/kerneltext.h"
#include "graphics/quorstif.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/painter.h"
#include "platform/testsupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int kTexte = 20000;

QString text(int i) { return QStringLiteral("Schluff, sandig %1 braun").arg(i % 1000, 3, 10, QChar(u'0')); }

void setUp()
{
    bench::setUpWindow();
    // Windows characters are drawn only within the screen's size.
    bildschirmbreite = bench::kFensterbreite;
    bildschirmhoehe = bench::kFensterhoehe;
    textausgabeanmelden();
    stifteanlegen();
}

void zeichnen()
{
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen)
        zeichensaetzeanlegen();
    setwindowsschriften(true);
    choosecharset(1);
    pspace(0, 1.4, 0, 1);
    cspace(0, 1.4, 0, 1);
    map(0, 1.4, 0, 1);
    ctrmag(20);
    for (int i = 0; i < kTexte; ++i) {
        positn(0.02 + 0.06 * (i % 20), 0.02 + 0.96 * (i / 20) / (kTexte / 20));
        typecsdirekt(text(i));
    }
    setwindowsschriften(false);
}

void BM_KernelTexts(benchmark::State& state)
{
    bench::screenPair(state, QStringLiteral("20,000 texts in a Windows font"), setUp, zeichnen);
    state.counters["pixel_height"] = kernelschrift[0].height;
}

} // namespace

BENCHMARK(BM_KernelTexts)->Unit(benchmark::kMillisecond)->UseManualTime();

QUOR_BENCHMARK_MAIN()
