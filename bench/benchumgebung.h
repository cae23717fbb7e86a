#pragma once
// What the benchmark programs share: the client window of the drawing
// benchmarks, one timed run onto the screen device and one onto the text
// trace, and the program's main().
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/kerneltext.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "graphics/stift.h"
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/testsupport.h"

#include "base/zahlen.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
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
/// step clears the buffer white, opens the picture and draws. Afterwards the kernel has no device
/// context and its standard text services.
template <class Zeichnen> void screenRun(benchmark::State& state, Zeichnen zeichnen)
{
    platform::Canvas canvas;
    canvas.resize(kFensterbreite, kFensterhoehe);
    auto painter = std::make_unique<platform::Painter>(canvas);
    ausgabedc = painter.get();
    for (auto _ : state) {
        canvas.clear(0xFFFFFF);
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

/// How the screen maps device units to window pixels, read after a screen
/// picture was opened (a trace picture opened later changes it).
struct Bildabbildung {
    double pixelfaktor = 1;   ///< window pixels per device unit
    double breitenfaktor = 1; ///< pen pixels per sheet millimetre of width
    int links = 0, hoehe = 0; ///< clientlinks - hori, clienthoehe + verti - clientoben
    static Bildabbildung jetzt()
    {
        Bildabbildung a;
        a.pixelfaktor = ::pixelfaktor;
        a.breitenfaktor = geraetfaktor / bezugshoehe / formatfaktor / bildvergroesserung;
        a.links = clientlinks - hori;
        a.hoehe = clienthoehe + verti - clientoben;
        return a;
    }
};

/// The primitives of a text trace in window pixels, mapped as the screen
/// maps device units: pens, lines (already cut by the kernel), fills, texts
/// (in their slot's face and style, at the cell height the screen gives
/// their size, in their direction) and the clip rectangles and polygons.
/// Plain QPainter drawing them is the floor of what the screen can cost for
/// the same picture.
inline platform::PlainDrawing primitiveDerSpur(const QStringList& zeilen, const Bildabbildung& a)
{
    auto punkt = [&a](const QString& x, const QString& y) {
        return QPoint(rundeint(x.toDouble() * a.pixelfaktor) + a.links, a.hoehe - rundeint(y.toDouble() * a.pixelfaktor));
    };
    auto farbe = [](const QStringList& f, int i) {
        return (f[i].toUInt() << 16) | (f[i + 1].toUInt() << 8) | f[i + 2].toUInt();
    };
    platform::PlainDrawing d;
    std::array<int, kZeichensatzAnzahl> schriftindex; // each slot's entry in d.fonts, -1 before its first text
    schriftindex.fill(-1);
    for (const QString& zeile : zeilen) {
        const QStringList f = zeile.split(u' ');
        platform::PlainStep s;
        s.first = int(d.points.size());
        if (f[0] == u"pen" && f.size() == 5) {
            s.kind = platform::PlainStep::Pen;
            s.rgb = farbe(f, 1);
            s.width = std::max(0, rundeint(f[4].toDouble() * a.breitenfaktor));
        } else if (f[0] == u"line" && f.size() == 5) {
            d.points.push_back(punkt(f[1], f[2]));
            d.points.push_back(punkt(f[3], f[4]));
        } else if (f[0] == u"fill" && f.size() >= 5) {
            s.kind = platform::PlainStep::Fill;
            s.rgb = farbe(f, 1);
            s.count = f[4].toInt();
            for (int i = 0; i < s.count && 6 + 2 * i < f.size(); ++i)
                d.points.push_back(punkt(f[5 + 2 * i], f[6 + 2 * i]));
            s.count = int(d.points.size()) - s.first;
        } else if (f[0] == u"cliprect" && f.size() == 5) {
            s.kind = platform::PlainStep::ClipRect;
            d.points.push_back(punkt(f[1], f[2]));
            d.points.push_back(punkt(f[3], f[4]));
        } else if (f[0] == u"clippoly" && f.size() >= 2) {
            s.kind = platform::PlainStep::ClipPolygon;
            const int n = f[1].toInt();
            for (int i = 0; i < n && 3 + 2 * i < f.size(); ++i)
                d.points.push_back(punkt(f[2 + 2 * i], f[3 + 2 * i]));
            s.count = int(d.points.size()) - s.first;
        } else if (f[0] == u"text" && f.size() >= 7) {
            s.kind = platform::PlainStep::Text;
            // The cell height as the screen's text size gives it (ctrmag).
            const int slot = std::clamp(f[3].toInt(), 0, kZeichensatzAnzahl - 1);
            const double zellenverhaeltnis = schriftmetriken[size_t(slot)].hoehenverhaeltnis * (windowsschriftenan ? 1.0 : 0.75);
            s.width = std::clamp(rundeint(f[5].toDouble() * 0.1 * zellenverhaeltnis * a.breitenfaktor), 1, 999);
            s.angle = rundeint(f[4].toDouble() * 10);
            if (schriftindex[size_t(slot)] < 0) {
                schriftindex[size_t(slot)] = int(d.fonts.size());
                d.fonts.push_back(kernelschrift[size_t(slot)]);
            }
            s.font = schriftindex[size_t(slot)];
            d.points.push_back(punkt(f[1], f[2]));
            const qsizetype q = zeile.indexOf(u'"');
            s.textIndex = int(d.texts.size());
            // The characters between the quotes, with their escapes taken off.
            QString text;
            for (qsizetype i = q + 1; i < zeile.size() - 1; ++i)
                text += zeile[zeile[i] == u'\\' && i + 1 < zeile.size() - 1 ? ++i : i];
            d.texts.push_back(text);
        } else {
            continue;
        }
        d.steps.push_back(s);
    }
    return d;
}

/// Pixels (every second row and column) in which two canvases differ.
inline int unterschiedlichepixel(const platform::Canvas& a, const platform::Canvas& b)
{
    int anders = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); y += 2)
        for (int x = 0; x < std::min(a.width(), b.width()); x += 2)
            anders += a.pixel(x, y) != b.pixel(x, y);
    return anders;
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
