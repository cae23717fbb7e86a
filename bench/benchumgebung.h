#pragma once
// What the benchmark programs share: the client window of the drawing
// benchmarks, one timed run onto the screen device and one onto the text
// trace, and the program's main().
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/kerneltext.h"
#include "graphics/stift.h"
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/testsupport.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <memory>

namespace bench
{

/// Width and height of the client window and of the back buffer in pixels.
constexpr int kFensterbreite = 1600;
constexpr int kFensterhoehe = 1200;

/// The kernel's start values and a 1600 x 1200 client window at the origin
/// that shows the whole sheet height, without metafile output.
inline void setUpWindow()
{
    kernelstartwerte();
    clientlinks = clientoben = hori = verti = 0;
    clientbreite = kFensterbreite;
    clienthoehe = kFensterhoehe;
    vergroesserung = 12768.0 / kFensterhoehe;
    metadateiausgabe = false;
}

/// Times `zeichnen` onto the screen device, a 1600 x 1200 back buffer: each
/// step opens the picture and draws. Afterwards the kernel has no device
/// context and its standard text services.
template <class Zeichnen> void screenRun(benchmark::State& state, Zeichnen zeichnen)
{
    platform::Canvas canvas;
    canvas.resize(kFensterbreite, kFensterhoehe);
    auto painter = std::make_unique<platform::Painter>(canvas);
    ausgabedc = painter.get();
    for (auto _ : state) {
        grinit(QString(), int(OutputDevice::Screen), false, 297, 1);
        zeichnen();
    }
    ausgabedc = nullptr;
    setzekerneltext(nullptr);
}

/// Times `zeichnen` onto the text trace: each step clears the trace, opens
/// the picture and draws. Afterwards the trace device is detached and the
/// kernel has its standard text services.
template <class Zeichnen> void traceRun(benchmark::State& state, Zeichnen zeichnen)
{
    TextTraceDevice trace;
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    for (auto _ : state) {
        trace.clear();
        grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
        zeichnen();
        benchmark::DoNotOptimize(&trace);
        benchmark::ClobberMemory();
    }
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    setzekerneltext(nullptr);
}

} // namespace bench

/// The main() of a benchmark program: the test environment (offscreen
/// platform, scratch folders) around the registered benchmarks.
#define QUOR_BENCHMARK_MAIN()                                                                                \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        platform::initTestEnvironment(argc, argv);                                                           \
        ::benchmark::Initialize(&argc, argv);                                                                \
        ::benchmark::RunSpecifiedBenchmarks();                                                               \
        platform::closeTestEnvironment();                                                                    \
        return 0;                                                                                            \
    }
