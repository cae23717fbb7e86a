// Load and save of the largest profile section a document can hold: 100
// profiles of 250 layers and 100 probings of 501 blow counts. Beside each
// figure plain code doing the same work on the same lines, checked first:
// the lines encoded one after the other into one buffer (it must give the
// program's bytes), and the bytes split into lines, their numbers parsed
// with std::from_chars and the other lines decoded (it must read every
// layer depth and blow count the program read).
#include "bench/benchumgebung.h"
#include "bench/klartext.h"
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
    const std::vector<QString> zeilen = bench::zeilenvon(m.bytes);
    QByteArray plain;
    bench::klartextschreiben(zeilen, plain);
    bench::mussgelteneinmal(plain == m.bytes, QStringLiteral("plain encoding of the %1 lines gives the profiles' %2 bytes")
                                                  .arg(zeilen.size())
                                                  .arg(m.bytes.size()));
    bench::nebeneinander(
        state,
        [&m] {
            QByteArray b = m.schreiben();
            benchmark::DoNotOptimize(b.data());
        },
        {{"plain_encoder", [&] { bench::klartextschreiben(zeilen, plain); }}});
    state.SetBytesProcessed(int64_t(state.iterations()) * m.bytes.size());
}
BENCHMARK(BM_ProfileSpeichern)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ProfileLaden(benchmark::State& state)
{
    Maximal& m = maximal();
    std::vector<std::unique_ptr<rks>> ziel;
    for (int i = 1; i <= kProfileMax; ++i)
        ziel.push_back(neuesrks(i));
    std::vector<lrs> sondierungen(kSondierungenMax);
    auto lesen = [&] {
        Speicherquelle q(m.bytes);
        for (auto& p : ziel)
            profileinlesen(q, *p, kProfilblockversion);
        for (lrs& s : sondierungen)
            lrseinlesen(q, s, kProfilblockversion);
        for (auto& p : ziel)
            profiltexteinlesen(q, *p, kProfilblockversion);
        return q.ok();
    };
    bench::Klartext k;
    {
        const bool ok = lesen();
        bench::klartextlesen(m.bytes, k);
        std::vector<float> plain, gelesen;
        for (const double w : k.zahlen)
            plain.push_back(float(w));
        for (const auto& p : ziel)
            for (int i = 1; i <= p->schct; ++i)
                gelesen.push_back(p->lage(i).tiefe);
        for (const lrs& s : sondierungen)
            for (int i = 1; i <= kSchlagzahlenMax && s.sztab[i] >= 0; ++i)
                gelesen.push_back(s.sztab[i]);
        bench::mussgelteneinmal(ok && bench::teilfolge(plain, gelesen),
                                QStringLiteral("plain from_chars parsing of the profiles' %1 bytes reads the %2 layer "
                                               "depths and blow counts the program read")
                                    .arg(m.bytes.size())
                                    .arg(gelesen.size()));
    }
    bench::nebeneinander(
        state,
        [&] {
            if (!lesen())
                state.SkipWithError("read failed");
        },
        {{"plain_parser", [&] { bench::klartextlesen(m.bytes, k); }}});
    state.SetBytesProcessed(int64_t(state.iterations()) * m.bytes.size());
}
BENCHMARK(BM_ProfileLaden)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

QUOR_BENCHMARK_MAIN()
