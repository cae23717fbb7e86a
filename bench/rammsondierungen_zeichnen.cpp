// Painting the most dynamic probings a document can hold: 100 probings of
// 501 blow counts each, coloured by the density classes, with the staircase,
// grids, labels, overflow labels, groundwater and value tables, onto the
// screen device (a 1920 x 1080 back buffer) beside plain QPainter drawing
// the same picture, and onto the text trace beside plain code formatting
// the same records (see bench/benchumgebung.h; each peer must give the
// program's pixels or bytes before anything is timed).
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
#include "legends/lrslegende.h"
#include "legends/rammsondierung.h"
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

std::vector<lrs>& sondierungen()
{
    static std::vector<lrs> liste;
    if (!liste.empty())
        return liste;
    for (int n = 1; n <= kSondierungenMax; ++n) {
        lrs q;
        setzelrsgrundwerte(q);
        q.bezz = QStringLiteral("DPL %1").arg(n);
        q.myhoehe = 125;
        q.hoehetext = QStringLiteral("125.00");
        q.xpos = float(1 + 0.8 * (n - 1));
        q.szb = 0.6f;
        q.szt = 50.1f;
        q.gwfuerlegende = 20.0f;
        q.mittabelle = JA;
        q.anzzeilentabelle = 100;
        q.txtschlagzahlen = QStringLiteral("Schlagzahlen je 10 cm");
        for (int i = 1; i <= kSchlagzahlenMax; ++i)
            q.sztab[i] = (i * 7 + n * 3) % 55;
        liste.push_back(q);
    }
    return liste;
}

tlrslegende& legende()
{
    static tlrslegende l;
    return l;
}

void setUp()
{
    bench::setUpWindow();
    textausgabeanmelden();
    stifteanlegen();
    profildarstellungstartwerte();
    massstabx = massstaby = 200;
}

void zeichnen()
{
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen)
        zeichensaetzeanlegen();
    pspace(0, 1.4, 0, 1);
    cspace(0, 1.4, 0, 1);
    map(0, 83.16, 70, 129.4);
    const Rammschalter s{JA, JA, JA, &legende()};
    for (lrs& q : sondierungen()) {
        zeichnerammsondierung(q, s);
        zeichnelrstabelle(q);
    }
}

void BM_ProbingsScreen(benchmark::State& state)
{
    bench::screenPair(state, QStringLiteral("100 probings of 501 blow counts"), setUp, zeichnen);
}

void BM_ProbingsTrace(benchmark::State& state)
{
    bench::tracePair(state, QStringLiteral("100 probings of 501 blow counts"), setUp, zeichnen);
}

} // namespace

BENCHMARK(BM_ProbingsScreen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ProbingsTrace)->Unit(benchmark::kMillisecond)->UseManualTime();

QUOR_BENCHMARK_MAIN()
