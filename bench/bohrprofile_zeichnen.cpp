// Painting the largest profile section a document can hold: 100 borehole
// logs of 250 layers each, with colour fills, soil signatures, layer texts,
// depth labels, groundwater marks, side texts and consistencies, onto the
// screen device (a 1600 x 1200 back buffer) and onto the text trace; the
// trace also with the Windows fonts, whose texts are text records. Beside
// the trace stands plain code that formats the same records with
// std::to_chars into one reserved buffer (the limit of the trace); beside
// the screen stands plain QPainter drawing the primitives of the same
// trace (the limit of the screen).
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "bench/benchumgebung.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/kerneltext.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "graphics/zufall.h"
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/testsupport.h"
#include "profiles/bohrprofilzeichnen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

namespace
{

std::vector<std::unique_ptr<rks>>& profile()
{
    static std::vector<std::unique_ptr<rks>> liste;
    if (!liste.empty())
        return liste;
    const int codes[][4] = {
        {10, 0, 20, 0}, {20, 30, 10, 0}, {30, 40, 20, 0}, {40, 50, 30, 60}, {80, 0, 0, 0}};
    const char* texte[] = {"Ton", "Schluff + Sand", "Sand + Kies", "Kies, Steine", "Mutterboden"};
    for (int n = 1; n <= kProfileMax; ++n) {
        auto p = neuesrks(n);
        p->xpos = float(1 + 0.8 * (n - 1));
        p->myhoehe = 125;
        p->hoehetext = QStringLiteral("125.00");
        p->bez = QStringLiteral("BS %1").arg(n);
        p->bohrbreite = 0.5f;
        reserviereschichten(*p, kSchichtenMax);
        for (int i = 1; i <= kSchichtenMax; ++i) {
            lag& s = p->lage(i);
            s.tiefe = 0.1f * i;
            const int k = (i + n) % 5;
            for (int c = 0; c < 4; ++c)
                s.bodart[c + 1] = codes[k][c];
            s.ftxt = QString::fromUtf8(texte[k]);
            s.dtxt11 = QStringLiteral("schwach schluffig");
            s.dtxt2l = QStringLiteral("braun, steif");
            s.myzweihauptbodenartenvonhand = JA;
        }
        p->schct = kSchichtenMax;
        p->gwpruhe = 3.0f;
        p->gwpruhe_str = QStringLiteral("3.00 12.05.2024");
        p->gwpang = 4.2f;
        p->gwpang_str = QStringLiteral("4.20");
        p->gwpnb = 3.5f;
        p->gwpnb_str = QStringLiteral("3.50");
        p->txtct1 = 20;
        for (int i = 1; i <= 20; ++i)
            p->txtli1[i] = pr{1.2f * i, 5, i % 4, 0, 0, 0, 0, QStringLiteral("P%1").arg(i)};
        p->konct = 10;
        for (int i = 1; i <= 10; ++i)
            p->kon[i] = {2.0f * i, 2.0f * i + 1.5f, (i % 2) ? 4 : 9};
        liste.push_back(std::move(p));
    }
    return liste;
}

void setUp()
{
    bench::setUpWindow();
    textausgabeanmelden();
    stifteanlegen();
    profildarstellungstartwerte();
    massstabx = massstaby = 200;
    for (int i = 2; i <= 9; ++i)
        farbtabelle[size_t(i)] = {quint8(150 + 10 * i), quint8(200 - 5 * i), quint8(120 + 3 * i)};
}

void zeichnen()
{
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen)
        zeichensaetzeanlegen();
    static const bool boden = ladezeichensatz(true, 2, QStringLiteral("Boden.stz"));
    benchmark::DoNotOptimize(boden);
    pspace(0, 1.4, 0, 1);
    cspace(0, 1.4, 0, 1);
    map(0, 83.16, 70, 129.4);
    randomSeed = 4711;
    for (auto& p : profile())
        zeichneprofil(0, *p, false);
}

void BM_ProfilesScreen(benchmark::State& state)
{
    setUp();
    bench::screenRun(state, zeichnen);
}

/// The lines of one trace of a drawing of the profiles.
QStringList spurzeilen(void (*zeichnung)())
{
    setUp();
    TextTraceDevice trace;
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
    zeichnung();
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    setzekerneltext(nullptr);
    return trace.lines();
}

/// The primitives of the trace in window pixels, mapped as the screen maps
/// device units: pens, lines (already cut by the kernel), fills and texts.
platform::PlainDrawing primitive()
{
    const QStringList zeilen = spurzeilen(zeichnen); // the stroke fonts, as on the screen
    return bench::primitiveDerSpur(zeilen, bench::Bildabbildung::jetzt());
}

/// Plain QPainter drawing the primitives of the same trace onto a back
/// buffer of the same size, cleared white in each step as the screen row's.
/// "differing" counts the pixels in which its picture and the kernel's
/// differ (every second row and column).
void BM_PlainQPainterOfTheSamePrimitives(benchmark::State& state)
{
    const platform::PlainDrawing d = primitive();
    platform::Canvas canvas;
    canvas.resize(bench::kFensterbreite, bench::kFensterhoehe);
    for (auto _ : state) {
        platform::drawPrimitivesPlainly(canvas, d);
        benchmark::DoNotOptimize(&canvas);
        benchmark::ClobberMemory();
    }
    platform::Canvas kernel;
    kernel.resize(bench::kFensterbreite, bench::kFensterhoehe);
    {
        setUp();
        auto painter = std::make_unique<platform::Painter>(kernel);
        ausgabedc = painter.get();
        grinit(QString(), int(OutputDevice::Screen), false, 297, 1);
        zeichnen();
        ausgabedc = nullptr;
        setzekerneltext(nullptr);
    }
    state.counters["steps"] = double(d.steps.size());
    state.counters["differing"] = bench::unterschiedlichepixel(canvas, kernel);
}

void BM_ProfilesTrace(benchmark::State& state)
{
    setUp();
    bench::traceRun(state, zeichnen);
}

/// The same drawing with the Windows fonts: every text is a text record.
void zeichnenmitwindowsschriften()
{
    setwindowsschriften(true);
    zeichnen();
    setwindowsschriften(false);
}

void BM_ProfilesTraceWindowsFonts(benchmark::State& state)
{
    setUp();
    bench::traceRun(state, zeichnenmitwindowsschriften);
}

/// One field of a trace record: an integer, a number with decimals, or the
/// rest of the line as it stands (a quoted text or a file name).
struct Feld {
    enum Art { Ganz, Dezimal, Rest } art = Ganz;
    long long ganz = 0; ///< the integer
    double wert = 0;    ///< the number with decimals
    int stellen = 0;    ///< its count of decimals
    std::string rest;   ///< the rest of the line
};

/// One trace record: its keyword and its fields.
struct Satz {
    std::string wort;         ///< the keyword
    std::vector<Feld> felder; ///< the fields after it
};

/// The records of one trace of the profiles, read back from the trace's
/// lines: with the stroke fonts or, with `windows`, the Windows fonts.
std::vector<Satz> saetze(bool windows)
{
    std::vector<Satz> r;
    for (const QString& zeile : spurzeilen(windows ? zeichnenmitwindowsschriften : zeichnen)) {
        const std::string z = zeile.toStdString();
        Satz s;
        size_t a = z.find(' ');
        s.wort = z.substr(0, a);
        while (a != std::string::npos) {
            const size_t b = a + 1, e = z.find(' ', b);
            const std::string t = z.substr(b, e == std::string::npos ? e : e - b);
            Feld f;
            const bool zahl = !t.empty() && t.find_first_not_of("-0123456789.") == std::string::npos;
            if (!zahl) {
                f.art = Feld::Rest;
                f.rest = z.substr(b);
                s.felder.push_back(std::move(f));
                break;
            }
            const size_t punkt = t.find('.');
            if (punkt == std::string::npos) {
                std::from_chars(t.data(), t.data() + t.size(), f.ganz);
            } else {
                f.art = Feld::Dezimal;
                f.stellen = int(t.size() - punkt - 1);
                std::from_chars(t.data(), t.data() + t.size(), f.wert);
            }
            s.felder.push_back(std::move(f));
            a = e;
        }
        r.push_back(std::move(s));
    }
    return r;
}

/// Plain code: the same records formatted with std::to_chars into one
/// reserved buffer; argument 0 the stroke-font trace's records (peer of
/// `BM_ProfilesTrace`), 1 the Windows-font trace's.
void BM_PlainFormatterOfTheSameRecords(benchmark::State& state)
{
    const std::vector<Satz> liste = saetze(state.range(0) != 0);
    std::string puffer;
    puffer.reserve(size_t(1) << 20);
    for (auto _ : state) {
        puffer.clear();
        char b[400];
        for (const Satz& s : liste) {
            puffer += s.wort;
            for (const Feld& f : s.felder) {
                puffer += ' ';
                if (f.art == Feld::Rest) {
                    puffer += f.rest;
                    continue;
                }
                const auto e = f.art == Feld::Ganz
                                   ? std::to_chars(b, b + sizeof b, f.ganz)
                                   : std::to_chars(b, b + sizeof b, f.wert, std::chars_format::fixed, f.stellen);
                puffer.append(b, e.ptr);
            }
            puffer += '\n';
        }
        benchmark::DoNotOptimize(puffer.data());
        benchmark::ClobberMemory();
    }
    state.counters["records"] = double(liste.size());
}

} // namespace

BENCHMARK(BM_ProfilesScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQPainterOfTheSamePrimitives)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfilesTrace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfilesTraceWindowsFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFormatterOfTheSameRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QUOR_BENCHMARK_MAIN()
