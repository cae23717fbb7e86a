#pragma once
// Shared set-up of the kernel tests: a fresh kernel on the text trace or on a
// small screen canvas, and golden-file comparison of traces.
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/schraff.h"
#include "graphics/stift.h"
#include "platform/canvas.h"
#include "platform/painter.h"
#include "tests/support/goldenvergleich.h"

#include <QString>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>

/// Lets test failures show texts readably.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kerneltest
{

/// Screen size of the test canvas; one plot unit is kHeight pixels.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

/// A kernel with the text trace registered as device 20 and a 400 x 300
/// client window whose sheet height (one plot unit) is 300 pixels.
class KernelTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kernelstartwerte();
        clientlinks = 0;
        clientoben = 0;
        clientbreite = kWidth;
        clienthoehe = kHeight;
        hori = 0;
        verti = 0;
        vergroesserung = 12768.0 / kHeight;
        vergroesserungstandard = vergroesserung;
        metadateiausgabe = false;
        zeichenhoehe = 0;
        zeichenmodus = -32000;
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
    }
    void TearDown() override
    {
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        ausgabedc = nullptr;
        painter.reset();
        loeschegdiobjekte();
        ausgabegeraet = 0;
    }

    /// Starts a picture on the text trace with the sheet factor 1.
    void traceStart()
    {
        grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
        // Start every trace from the default pen, whatever earlier tests left.
        setzestift(1);
        trace.clear();
    }

    /// Starts a picture on the screen canvas (white).
    void screenStart()
    {
        canvas.resize(kWidth, kHeight);
        painter = std::make_unique<platform::Painter>(canvas);
        ausgabedc = painter.get();
        grinit(QString(), int(OutputDevice::Screen), false, 297, 1);
    }

    /// The plot space is the whole sheet and user units are device units.
    void deviceUnits()
    {
        pspace(0, 1, 0, 1);
        map(0, geraetfaktor, 0, geraetfaktor);
        trace.clear();
    }

    TextTraceDevice trace;
    platform::Canvas canvas;
    std::unique_ptr<platform::Painter> painter;
};

/// Compares a trace with tests/data/graphics/<name>.trace; with the
/// environment variable QUOR_UPDATE_GOLDENS set the file is written instead.
inline void expectGolden(const QString& name, const QString& trace)
{
    expectgoldentrace(QStringLiteral("graphics"), name, trace);
}

/// Device units of one sheet millimetre at sheet factor 1.
inline constexpr double kMm = 12768.0 / 297.0;

/// A hatching outline through the given points.
inline tschraff vieleck(std::initializer_list<std::pair<double, double>> punkte)
{
    tschraff p;
    p.init();
    for (auto [x, y] : punkte)
        p.add(x, y);
    return p;
}

/// One user unit is one sheet millimetre on both axes.
inline void mmraum()
{
    pspace(0, 1, 0, 1);
    cspace(0, 1, 0, 1);
    map(0, 297, 0, 297);
}

} // namespace kerneltest
