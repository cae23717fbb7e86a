// Load and save of the largest profile section a document can hold: 100
// profiles of 250 layers and 100 probings of 501 blow counts.
#include "profiles/profilbloecke.h"
#include "tests/profiles/profil_testhilfe.h"

#include <benchmark/benchmark.h>

namespace
{

/// The profiles and probings of a maximal document, made once.
struct Maximal {
    std::vector<std::unique_ptr<rks>> profile;
    std::vector<lrs> sondierungen;
    QByteArray bytes;

    Maximal()
    {
        for (int i = 1; i <= kProfileMax; ++i) {
            profile.push_back(neuesrks(i));
            profiltest::fuellen(*profile.back(), i, kSchichtenMax, kSeitentexteMax);
        }
        sondierungen.resize(kSondierungenMax);
        for (int i = 0; i < kSondierungenMax; ++i) {
            setzelrsgrundwerte(sondierungen[size_t(i)]);
            profiltest::fuellen(sondierungen[size_t(i)], i + 1, kSchlagzahlenMax);
        }
        bytes = schreiben();
    }

    QByteArray schreiben()
    {
        Speicherziel z;
        for (auto& p : profile)
            profilschreiben(z, *p);
        for (lrs& q : sondierungen)
            lrsschreiben(z, q);
        for (auto& p : profile)
            profiltexteschreiben(z, *p);
        return z.daten();
    }
};

Maximal& maximal()
{
    static Maximal m;
    return m;
}

void BM_ProfileSpeichern(benchmark::State& state)
{
    Maximal& m = maximal();
    for (auto _ : state) {
        QByteArray b = m.schreiben();
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * m.bytes.size());
}
BENCHMARK(BM_ProfileSpeichern)->Unit(benchmark::kMillisecond);

void BM_ProfileLaden(benchmark::State& state)
{
    Maximal& m = maximal();
    std::vector<std::unique_ptr<rks>> ziel;
    for (int i = 1; i <= kProfileMax; ++i)
        ziel.push_back(neuesrks(i));
    std::vector<lrs> sondierungen(kSondierungenMax);
    for (auto _ : state) {
        Speicherquelle q(m.bytes);
        for (auto& p : ziel)
            profileinlesen(q, *p, kProfilblockversion);
        for (lrs& s : sondierungen)
            lrseinlesen(q, s, kProfilblockversion);
        for (auto& p : ziel)
            profiltexteinlesen(q, *p, kProfilblockversion);
        if (!q.ok())
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * m.bytes.size());
}
BENCHMARK(BM_ProfileLaden)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
