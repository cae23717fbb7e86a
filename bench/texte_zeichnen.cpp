// Windows-font texts on the screen: 20,000 texts of 24 characters (the side
// texts and labels of a full sheet) typed through the kernel onto a
// 1600 x 1200 back buffer, beside plain QPainter drawing the same strings
// at the same size with one cached font (the limit of the machine).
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
#include <vector>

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

void BM_KernelTexts(benchmark::State& state)
{
    setUp();
    platform::Canvas canvas;
    canvas.resize(1600, 1200);
    auto painter = std::make_unique<platform::Painter>(canvas);
    ausgabedc = painter.get();
    for (auto _ : state) {
        grinit(QString(), int(OutputDevice::Screen), false, 297, 1);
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
    state.counters["pixel_height"] = kernelschrift[0].height;
    int tinte = 0; // pixels that are not white: the texts were drawn
    for (int y = 0; y < canvas.height(); y += 2)
        for (int x = 0; x < canvas.width(); x += 2)
            tinte += canvas.pixel(x, y) != 0xFFFFFF;
    state.counters["ink"] = tinte;
    ausgabedc = nullptr;
    setzekerneltext(nullptr);
}

void BM_PlainQPainterTexts(benchmark::State& state)
{
    platform::Canvas canvas;
    canvas.resize(1600, 1200);
    std::vector<QString> texte;
    std::vector<QPoint> punkte;
    for (int i = 0; i < kTexte; ++i) {
        texte.push_back(text(i));
        punkte.emplace_back(10 + 80 * (i % 20), 10 + 1150 * (i / 20) / (kTexte / 20));
    }
    for (auto _ : state)
        platform::drawTextsPlainly(canvas, QStringLiteral("Arial"), int(state.range(0)), texte, punkte);
}

} // namespace

BENCHMARK(BM_KernelTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainterTexts)->Arg(10)->Unit(benchmark::kMillisecond);

QUOR_BENCHMARK_MAIN()
