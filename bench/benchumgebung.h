#pragma once
// What the benchmark programs share: the check that a peer gives the
// program's result, the client window of the drawing benchmarks, one timed
// run onto the screen device and one onto the text trace, and the
// program's main().
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/kerneltext.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "graphics/stift.h"
#include "graphics/zufall.h"
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/testsupport.h"

#include "base/zahlen.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bench
{

/// Width and height in pixels of the screen the benchmarks run on (a
/// user's display), and of the back buffer of the kernel's drawing
/// benchmarks.
constexpr int kBildschirmbreite = 1920;
constexpr int kBildschirmhoehe = 1080;
constexpr int kFensterbreite = kBildschirmbreite;
constexpr int kFensterhoehe = kBildschirmhoehe;

/// A check that must hold before anything is timed, such as that a peer
/// gives the program's result: when it fails the benchmark program says
/// what failed and ends, so that a peer that drifts stops the benchmark
/// instead of flattering it. A check that holds is noted on stderr.
inline void mussgelten(bool gilt, const QString& was)
{
    if (!gilt) {
        std::fprintf(stderr, "check failed, nothing is timed: %s\n", qPrintable(was));
        std::exit(3);
    }
    std::fprintf(stderr, "check: %s\n", qPrintable(was));
}
inline void mussgelten(bool gilt, const char* was) { mussgelten(gilt, QString::fromUtf8(was)); }
/// The same, noted only the first time it holds (for checks made before
/// each of a benchmark's runs).
inline void mussgelteneinmal(bool gilt, const QString& was)
{
    static QStringList gemeldet;
    if (!gilt || !gemeldet.contains(was)) {
        mussgelten(gilt, was);
        gemeldet << was;
    }
}

/// The median of the values (0 of none).
inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// Seconds that `arbeit` takes once.
template <class Arbeit> double sekunden(Arbeit&& arbeit)
{
    const auto anfang = std::chrono::steady_clock::now();
    arbeit();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
}

/// A peer of the program: its name in the counters and its work.
struct Peer {
    std::string name;           ///< "<name>_ms" and "times_<name>" in the counters
    std::function<void()> work; ///< one run of the same work
};

/// The program and its peers timed side by side (register with
/// UseManualTime): each step runs all of them, the program first in one
/// step and last in the next, and counts the program's time as the
/// step's. The counters give the medians over the steps, "program_ms" and
/// "<peer>_ms", and the ratios "times_<peer>", so that drift on a busy
/// machine meets all of them alike. `vorbereiten`, when given, runs
/// untimed before the program's run in each step.
template <class Programm>
void nebeneinander(benchmark::State& state, Programm&& programm, const std::vector<Peer>& peers,
                   const std::function<void()>& vorbereiten = {})
{
    std::vector<double> p;
    std::vector<std::vector<double>> q(peers.size());
    for (auto _ : state) {
        const bool programmzuerst = p.size() % 2 == 0;
        double tp = 0;
        if (programmzuerst) {
            if (vorbereiten)
                vorbereiten();
            tp = sekunden(programm);
        }
        for (size_t i = 0; i < peers.size(); ++i)
            q[i].push_back(sekunden(peers[i].work));
        if (!programmzuerst) {
            if (vorbereiten)
                vorbereiten();
            tp = sekunden(programm);
        }
        state.SetIterationTime(tp);
        p.push_back(tp);
    }
    state.counters["program_ms"] = 1000 * median(p);
    for (size_t i = 0; i < peers.size(); ++i) {
        state.counters[peers[i].name + "_ms"] = 1000 * median(q[i]);
        state.counters["times_" + peers[i].name] = median(q[i]) > 0 ? median(p) / median(q[i]) : 0;
    }
}

/// The kernel's start values and a 1920 x 1080 client window at the origin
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

/// The plain QPainter peers of a screen picture, recorded from the
/// program's paint once and checked before anything is timed:
/// "qpainter_all" replays every primitive the kernel draws for the picture
/// (recorded while the painter leaves nothing out; Qt clips what lies
/// outside the window), "qpainter_shown" replays only the calls the
/// program itself sends to Qt after leaving out what cannot show (the least
/// QPainter must do for these pixels). Both must give the program's picture
/// pixel for pixel (the tolerance is nil).
class Bildpeers
{
  public:
    /// `malen` paints the program's picture once and gives its canvas.
    template <class Malen> void pruefen(const QString& was, Malen malen)
    {
        if (m_geprueft)
            return;
        m_sichtbar.clear();
        m_alle.clear();
        randomSeed = 0;
        m_sichtbar.start();
        const platform::Canvas& bild = malen();
        m_sichtbar.stop();
        m_breite = bild.width();
        m_hoehe = bild.height();
        platform::Canvas programm, sichtbar, alle;
        programm.resize(m_breite, m_hoehe);
        sichtbar.resize(m_breite, m_hoehe);
        alle.resize(m_breite, m_hoehe);
        platform::replayPlainly(sichtbar, m_sichtbar);
        const qint64 anderssichtbar = platform::differingPixels(sichtbar, bild);
        platform::setLeaveOutHiddenStrokes(false);
        randomSeed = 0;
        m_alle.start();
        const qint64 andersvoll = platform::differingPixels(malen(), sichtbar);
        m_alle.stop();
        platform::setLeaveOutHiddenStrokes(true);
        platform::replayPlainly(alle, m_alle);
        const qint64 andersalle = platform::differingPixels(alle, sichtbar);
        mussgelten(anderssichtbar == 0 && andersalle == 0 && andersvoll == 0 && m_sichtbar.calls() > 0,
                   QStringLiteral("%1, %2 x %3 pixels: plain QPainter draws the program's picture replaying the "
                                  "%4 calls of every primitive (%5 lines, %6 fills, %7 characters; %8 pixels "
                                  "differ) and the %9 calls the program sends (%10 lines, %11 fills; %12 pixels "
                                  "differ); the program leaving nothing out differs in %13")
                       .arg(was)
                       .arg(m_breite)
                       .arg(m_hoehe)
                       .arg(m_alle.calls())
                       .arg(m_alle.lines())
                       .arg(m_alle.fills())
                       .arg(m_alle.characters())
                       .arg(andersalle)
                       .arg(m_sichtbar.calls())
                       .arg(m_sichtbar.lines())
                       .arg(m_sichtbar.fills())
                       .arg(anderssichtbar)
                       .arg(andersvoll));
        m_leinwand.resize(m_breite, m_hoehe);
        m_geprueft = true;
    }

    /// The two peers, replaying onto a back buffer of the picture's size.
    std::vector<Peer> peers()
    {
        return {{"qpainter_all", [this] { platform::replayPlainly(m_leinwand, m_alle); }},
                {"qpainter_shown", [this] { platform::replayPlainly(m_leinwand, m_sichtbar); }}};
    }

    /// The calls each peer replays, as counters.
    void counters(benchmark::State& state) const
    {
        state.counters["calls_all"] = m_alle.calls();
        state.counters["calls_shown"] = m_sichtbar.calls();
    }

  private:
    bool m_geprueft = false;
    platform::PaintRecording m_alle, m_sichtbar;
    platform::Canvas m_leinwand;
    int m_breite = 0, m_hoehe = 0;
};

/// A screen benchmark of the kernel drawing `zeichnen` onto a 1920 x 1080
/// back buffer beside its plain QPainter peers (checked first): each step
/// clears the buffer white, opens the picture and draws, as screenRun.
/// `einrichten` sets the kernel up.
template <class Einrichten, class Zeichnen>
void screenPair(benchmark::State& state, const QString& was, Einrichten einrichten, Zeichnen zeichnen)
{
    static std::map<QString, std::unique_ptr<Bildpeers>> alle;
    std::unique_ptr<Bildpeers>& peers = alle[was];
    if (!peers)
        peers = std::make_unique<Bildpeers>();
    platform::Canvas canvas;
    canvas.resize(kFensterbreite, kFensterhoehe);
    auto malen = [&]() -> const platform::Canvas& {
        einrichten();
        canvas.clear(0xFFFFFF);
        platform::Painter painter(canvas);
        ausgabedc = &painter;
        grinit(QString(), int(OutputDevice::Screen), false, 297, 1);
        zeichnen();
        ausgabedc = nullptr;
        setzekerneltext(nullptr);
        return canvas;
    };
    peers->pruefen(was, malen);
    einrichten();
    auto painter = std::make_unique<platform::Painter>(canvas);
    nebeneinander(
        state,
        [&] {
            ausgabedc = painter.get();
            canvas.clear(0xFFFFFF);
            grinit(QString(), int(OutputDevice::Screen), false, 297, 1);
            zeichnen();
        },
        peers->peers());
    ausgabedc = nullptr;
    setzekerneltext(nullptr);
    peers->counters(state);
}

/// The peer of a trace benchmark: plain code formatting the same records
/// with std::to_chars into one buffer of the trace's size. The records are
/// read once from the trace's lines: a keyword, then integers, numbers with
/// their count of decimals, and the rest of the line as it stands (a quoted
/// text, a file name, a "?").
class Spurpeer
{
  public:
    /// Reads the records of the trace `bytes`; its bytes are what the
    /// peer's formatting must give.
    void lesen(std::string_view bytes)
    {
        m_saetze = 0;
        m_felder.clear();
        m_soll.assign(bytes);
        const std::string_view soll = m_soll;
        auto text = [&soll](Feld::Art art, std::string_view t) {
            Feld f;
            f.art = art;
            f.laenge = quint32(t.size());
            f.ab = quint64(t.data() - soll.data());
            return f;
        };
        for (size_t a = 0; a < soll.size();) {
            size_t e = soll.find('\n', a);
            if (e == std::string_view::npos)
                e = soll.size();
            const std::string_view z = soll.substr(a, e - a);
            a = e + 1;
            size_t b = z.find(' ');
            m_felder.push_back(text(Feld::Wort, z.substr(0, b)));
            while (b != std::string_view::npos) {
                const size_t von = b + 1, bis = z.find(' ', von);
                const std::string_view t = z.substr(von, bis == std::string_view::npos ? bis : bis - von);
                const bool zahl = !t.empty() && t.find_first_not_of("-0123456789.") == std::string_view::npos;
                if (!zahl) {
                    m_felder.push_back(text(Feld::Rest, z.substr(von)));
                    break;
                }
                Feld f;
                const size_t punkt = t.find('.');
                if (punkt == std::string_view::npos) {
                    std::from_chars(t.data(), t.data() + t.size(), f.ganz);
                    f.art = f.ganz == int(f.ganz) ? Feld::Klein : Feld::Ganz;
                } else {
                    f.art = Feld::Dezimal;
                    f.laenge = quint32(t.size() - punkt - 1);
                    std::from_chars(t.data(), t.data() + t.size(), f.wert);
                }
                m_felder.push_back(f);
                b = bis;
            }
            ++m_saetze;
        }
        m_puffer.assign(m_soll.size() + 512, '\0');
        m_laenge = 0;
    }

    /// The records formatted once into the buffer.
    void formatieren()
    {
        char* const anfang = m_puffer.data();
        char* const ende = anfang + m_puffer.size();
        const char* const soll = m_soll.data();
        char* p = anfang;
        bool erstes = true;
        for (const Feld& f : m_felder) {
            switch (f.art) {
            case Feld::Wort:
                if (!erstes)
                    *p++ = '\n';
                erstes = false;
                std::memcpy(p, soll + f.ab, f.laenge);
                p += f.laenge;
                continue;
            case Feld::Rest:
                *p++ = ' ';
                std::memcpy(p, soll + f.ab, f.laenge);
                p += f.laenge;
                continue;
            case Feld::Klein:
                *p++ = ' ';
                p = std::to_chars(p, ende, int(f.ganz)).ptr;
                continue;
            case Feld::Ganz:
                *p++ = ' ';
                p = std::to_chars(p, ende, f.ganz).ptr;
                continue;
            case Feld::Dezimal:
                *p++ = ' ';
                p = std::to_chars(p, ende, f.wert, std::chars_format::fixed, int(f.laenge)).ptr;
                continue;
            }
        }
        if (!erstes)
            *p++ = '\n';
        m_laenge = size_t(p - anfang);
        benchmark::DoNotOptimize(anfang);
        benchmark::ClobberMemory();
    }

    /// Whether the buffer holds the trace's bytes.
    bool gleich() const { return std::string_view(m_puffer.data(), m_laenge) == m_soll; }
    size_t saetze() const { return m_saetze; }

  private:
    /// One field of a record; a record starts with its keyword.
    struct Feld {
        enum Art : quint8 { Wort, Klein, Ganz, Dezimal, Rest } art = Ganz;
        quint32 laenge = 0; ///< the keyword's or rest's length, or a number's count of decimals
        union {
            long long ganz = 0; ///< the integer (Klein: within int)
            double wert;        ///< the number with decimals
            quint64 ab;         ///< where the keyword or rest starts in the trace
        };
    };
    std::vector<Feld> m_felder;
    size_t m_saetze = 0;
    std::string m_soll, m_puffer;
    size_t m_laenge = 0;
};

/// A trace benchmark: the kernel drawing `zeichnen` onto the text trace
/// (each step clears the trace, opens the picture and draws), beside plain
/// code formatting the same records ("plain_to_chars"), which must give the
/// trace's bytes before anything is timed. `einrichten` sets the kernel up.
template <class Einrichten, class Zeichnen>
void tracePair(benchmark::State& state, const QString& was, Einrichten einrichten, Zeichnen zeichnen)
{
    einrichten();
    TextTraceDevice trace;
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    auto malen = [&] {
        trace.clear();
        grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
        zeichnen();
        benchmark::DoNotOptimize(&trace);
    };
    malen();
    Spurpeer peer;
    peer.lesen(trace.bytes());
    peer.formatieren();
    mussgelteneinmal(peer.gleich() && peer.saetze() > 0,
               QStringLiteral("%1: plain to_chars formatting of the trace's %2 records gives its %3 bytes")
                   .arg(was)
                   .arg(peer.saetze())
                   .arg(trace.bytes().size()));
    nebeneinander(state, malen, {{"plain_to_chars", [&peer] { peer.formatieren(); }}});
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    setzekerneltext(nullptr);
    state.counters["records"] = double(peer.saetze());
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

} // namespace bench

/// The main() of a benchmark program: the test environment (offscreen
/// platform with a 1920 x 1080 screen, scratch folders) around the
/// registered benchmarks.
#define QUOR_BENCHMARK_MAIN()                                                                                \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        platform::initTestEnvironment(argc, argv, bench::kBildschirmbreite, bench::kBildschirmhoehe);       \
        ::benchmark::Initialize(&argc, argv);                                                                \
        ::benchmark::RunSpecifiedBenchmarks();                                                               \
        platform::closeTestEnvironment();                                                                    \
        return 0;                                                                                            \
    }

/// The same for a benchmark that starts the program: the program is taken
/// down again after the benchmarks (the file that uses it includes
/// app/shell.h and base/fenster.h).
#define QUOR_PROGRAMM_BENCHMARK_MAIN()                                                                       \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        platform::initTestEnvironment(argc, argv, bench::kBildschirmbreite, bench::kBildschirmhoehe);       \
        ::benchmark::Initialize(&argc, argv);                                                                \
        ::benchmark::RunSpecifiedBenchmarks();                                                               \
        if (hclientfenster)                                                                                  \
            programmabbauen();                                                                               \
        platform::closeTestEnvironment();                                                                    \
        return 0;                                                                                            \
    }
