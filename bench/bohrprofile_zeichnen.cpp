// Painting the largest profile section a document can hold: 100 borehole
// logs of 250 layers each, with colour fills, soil signatures, layer texts,
// depth labels, groundwater marks, side texts and consistencies, onto the
// screen device (a 1920 x 1080 back buffer) and onto the text trace; the
// trace also with the Windows fonts, whose texts are text records. Beside
// the screen stands plain QPainter drawing the same picture, beside the
// trace plain code that formats the same records with std::to_chars (see
// bench/benchumgebung.h; each peer must give the program's pixels or bytes
// before anything is timed).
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

#include <memory>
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
    bench::screenPair(state, QStringLiteral("100 logs of 250 layers"), setUp, zeichnen);
}

void BM_ProfilesTrace(benchmark::State& state)
{
    bench::tracePair(state, QStringLiteral("100 logs of 250 layers"), setUp, zeichnen);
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
    bench::tracePair(state, QStringLiteral("100 logs of 250 layers in Windows fonts"), setUp,
                     zeichnenmitwindowsschriften);
}

} // namespace

BENCHMARK(BM_ProfilesScreen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ProfilesTrace)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ProfilesTraceWindowsFonts)->Unit(benchmark::kMillisecond)->UseManualTime();

QUOR_BENCHMARK_MAIN()
