// The CPTs of a maximal document: 20 CPTs of 7000 readings written, read
// and evaluated (Es, phi, cu). Beside each figure, plain code doing the same
// work on bare arrays: printf/strtod for the numbers, a bare loop for the
// formulas.
#include "cpt/drucksondierung.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

struct Maximal {
    tdrucksondierung d;
    QByteArray bytes;
    std::string plain;

    Maximal()
    {
        for (int nr = 1; nr <= kMaxCpts; ++nr) {
            d.cptanlegen(nr);
            cpt& c = *d.slot(nr);
            c.bez = QStringLiteral("DS %1").arg(nr);
            c.mitporenwasserdruck = kCptJa;
            c.anzwerte = kMaxMesswerte;
            for (int i = 1; i <= kMaxMesswerte; ++i) {
                c.tiefe[size_t(i)] = 0.01f * float(i);
                c.druck[size_t(i)] = 2.0f + float(i % 300) * 0.05f;
                c.reib[size_t(i)] = 0.01f + float(i % 70) * 0.001f;
                c.pwdr[size_t(i)] = 0.1f;
            }
        }
        d.cptct = kMaxCpts;
        Speicherziel z;
        d.cptspeichern(z, false);
        bytes = z.daten();
        plain = plainschreiben();
    }

    std::string plainschreiben() const
    {
        std::string s;
        char puffer[128];
        for (int nr = 1; nr <= kMaxCpts; ++nr) {
            const cpt& c = *d.slot(nr);
            for (int i = 1; i <= c.anzwerte; ++i) {
                const int n = std::snprintf(puffer, sizeof puffer, "% .14E % .14E % .14E % .14E\r\n",
                                            double(c.tiefe[size_t(i)]), double(c.druck[size_t(i)]),
                                            double(c.reib[size_t(i)]), double(c.pwdr[size_t(i)]));
                s.append(puffer, size_t(n));
            }
        }
        return s;
    }
};

Maximal& maximal()
{
    static Maximal m;
    return m;
}

void BM_CptSchreiben(benchmark::State& state)
{
    Maximal& m = maximal();
    for (auto _ : state) {
        Speicherziel z;
        m.d.cptspeichern(z, false);
        benchmark::DoNotOptimize(z.daten().data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * m.bytes.size());
}
BENCHMARK(BM_CptSchreiben)->Unit(benchmark::kMillisecond);

void BM_CptSchreibenPlain(benchmark::State& state)
{
    Maximal& m = maximal();
    for (auto _ : state) {
        std::string s = m.plainschreiben();
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(m.plain.size()));
}
BENCHMARK(BM_CptSchreibenPlain)->Unit(benchmark::kMillisecond);

void BM_CptLesen(benchmark::State& state)
{
    Maximal& m = maximal();
    tdrucksondierung ziel;
    for (auto _ : state) {
        Speicherquelle q(m.bytes);
        if (!ziel.cpteinlesen(q, false, 51))
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * m.bytes.size());
}
BENCHMARK(BM_CptLesen)->Unit(benchmark::kMillisecond);

void BM_CptLesenPlain(benchmark::State& state)
{
    Maximal& m = maximal();
    std::vector<float> werte(size_t(kMaxCpts) * kMaxMesswerte * 4);
    for (auto _ : state) {
        const char* p = m.plain.c_str();
        char* ende = nullptr;
        for (float& w : werte) {
            w = float(std::strtod(p, &ende));
            p = ende;
        }
        benchmark::DoNotOptimize(werte.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(m.plain.size()));
}
BENCHMARK(BM_CptLesenPlain)->Unit(benchmark::kMillisecond);

void BM_CptAuswerten(benchmark::State& state)
{
    Maximal& m = maximal();
    bodenindexdienstestandard();
    for (auto _ : state) {
        for (int nr = 1; nr <= kMaxCpts; ++nr) {
            const cpt& c = *m.d.slot(nr);
            m.d.berechnesteifemodul(c);
            m.d.berechnereibungswinkel(c);
            m.d.berechnescherfestigkeit(c);
        }
        benchmark::DoNotOptimize(m.d.eslf->data());
    }
}
BENCHMARK(BM_CptAuswerten)->Unit(benchmark::kMillisecond);

void BM_CptAuswertenPlain(benchmark::State& state)
{
    Maximal& m = maximal();
    std::vector<float> aus(kMaxMesswerte + 1);
    for (auto _ : state) {
        for (int nr = 1; nr <= kMaxCpts; ++nr) {
            const cpt& c = *m.d.slot(nr);
            for (int i = 1; i <= c.anzwerte; ++i) {
                const double qc = c.druck[size_t(i)], fs = c.reib[size_t(i)];
                const double rf = fs * 100 / (qc > 0 ? qc : 0.01);
                double alpha = 1;
                for (int j = 1; j <= c.anzrfes; ++j)
                    if (rf > c.bisfaktabrfes[size_t(j - 1)].bis && rf <= c.bisfaktabrfes[size_t(j)].bis) {
                        alpha = c.bisfaktabrfes[size_t(j)].faktor;
                        break;
                    }
                aus[size_t(i)] = float(alpha * qc);
            }
            for (int i = 1; i <= c.anzwerte; ++i) {
                const double qc = std::min(double(c.druck[size_t(i)]), 28.0);
                aus[size_t(i)] = qc >= 4.99 ? float(std::atan(0.15 * std::log(qc) + 0.4) * 180 / M_PI) : 0.0f;
            }
            for (int i = 1; i <= c.anzwerte; ++i) {
                const double cu = (c.druck[size_t(i)] - c.tiefe[size_t(i)] * 10.0 / 1000) / 20 * 1000;
                aus[size_t(i)] = cu > 0 ? float(cu) : 0.0f;
            }
        }
        benchmark::DoNotOptimize(aus.data());
    }
}
BENCHMARK(BM_CptAuswertenPlain)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
