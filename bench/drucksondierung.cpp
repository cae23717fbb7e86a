// The CPTs of a maximal document: 20 CPTs of 7000 readings written, read
// and evaluated (Es, phi, cu). Beside each figure plain code doing the same
// work, checked to give the same result before anything is timed: the
// readings formatted with std::to_chars into the program's number form
// (the block's other lines copied as they stand; it must give the
// program's bytes), the program's bytes parsed with std::from_chars (it
// must read every reading the program read), and bare loops of the same
// formulas (they must give the same values).
#include "bench/benchumgebung.h"
#include "bench/klartext.h"
#include "cpt/drucksondierung.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

struct Maximal {
    tdrucksondierung d;
    QByteArray bytes;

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
    }
};

Maximal& maximal()
{
    static Maximal m;
    return m;
}

/// Plain code writing the block: the lines other than the readings copied
/// from the program's bytes, each reading line formatted with
/// std::to_chars (15 significant digits, the exponent widened to four).
class PlainSchreiber
{
  public:
    explicit PlainSchreiber(const Maximal& m) : m_m(m)
    {
        // The pieces of the block between the reading lines: 9 lines of the
        // block's head, then for each CPT 26 lines of its head, its
        // readings, and its Es(Rf) table.
        const QByteArray& b = m.bytes;
        qsizetype pos = 0;
        auto zeilen = [&](int n) {
            for (int i = 0; i < n; ++i)
                pos = b.indexOf('\n', pos) + 1;
        };
        qsizetype stueck = 0;
        zeilen(9);
        for (int nr = 1; nr <= m.d.cptct; ++nr) {
            zeilen(26);
            m_stuecke.push_back({stueck, pos - stueck});
            zeilen(m.d.slot(nr)->anzwerte);
            stueck = pos;
            zeilen(1 + m.d.slot(nr)->anzrfes);
        }
        m_stuecke.push_back({stueck, b.size() - stueck});
        m_puffer.resize(size_t(b.size()) + 64);
    }

    void schreiben()
    {
        char* p = m_puffer.data();
        for (int nr = 1; nr <= m_m.d.cptct; ++nr) {
            const auto [ab, laenge] = m_stuecke[size_t(nr - 1)];
            std::memcpy(p, m_m.bytes.constData() + ab, size_t(laenge));
            p += laenge;
            const cpt& c = *m_m.d.slot(nr);
            for (int i = 1; i <= c.anzwerte; ++i) {
                p = zahl(p, c.tiefe[size_t(i)]);
                *p++ = ' ';
                p = zahl(p, c.druck[size_t(i)]);
                *p++ = ' ';
                p = zahl(p, c.reib[size_t(i)]);
                *p++ = ' ';
                p = zahl(p, c.pwdr[size_t(i)]);
                *p++ = '\r';
                *p++ = '\n';
            }
        }
        const auto [ab, laenge] = m_stuecke.back();
        std::memcpy(p, m_m.bytes.constData() + ab, size_t(laenge));
        p += laenge;
        m_laenge = size_t(p - m_puffer.data());
        benchmark::DoNotOptimize(m_puffer.data());
    }

    bool gleich() const { return QByteArrayView(m_puffer.data(), qsizetype(m_laenge)) == m_m.bytes; }

  private:
    static char* zahl(char* p, float w) { return bench::plainreal23(p, double(w)); }

    const Maximal& m_m;
    std::vector<std::pair<qsizetype, qsizetype>> m_stuecke; ///< the bytes before each CPT's readings, and the rest
    std::string m_puffer;
    size_t m_laenge = 0;
};

void BM_CptSchreiben(benchmark::State& state)
{
    Maximal& m = maximal();
    PlainSchreiber plain(m);
    plain.schreiben();
    bench::mussgelteneinmal(plain.gleich(),
                            QStringLiteral("plain to_chars formatting of the 140,000 readings gives the CPT block's "
                                           "%1 bytes")
                                .arg(m.bytes.size()));
    bench::nebeneinander(
        state,
        [&m] {
            Speicherziel z;
            m.d.cptspeichern(z, false);
            benchmark::DoNotOptimize(z.daten().data());
        },
        {{"plain_to_chars", [&plain] { plain.schreiben(); }}});
    state.SetBytesProcessed(int64_t(state.iterations()) * m.bytes.size());
}
BENCHMARK(BM_CptSchreiben)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_CptLesen(benchmark::State& state)
{
    Maximal& m = maximal();
    tdrucksondierung ziel;
    bench::Klartext k;
    {
        Speicherquelle q(m.bytes);
        const bool ok = ziel.cpteinlesen(q, false, 51);
        bench::klartextlesen(m.bytes, k);
        std::vector<float> gelesen, plain;
        for (int nr = 1; nr <= ziel.cptct; ++nr) {
            const cpt& c = *ziel.slot(nr);
            for (int i = 1; i <= c.anzwerte; ++i)
                gelesen.insert(gelesen.end(), {c.tiefe[size_t(i)], c.druck[size_t(i)], c.reib[size_t(i)], c.pwdr[size_t(i)]});
        }
        for (const double w : k.zahlen)
            plain.push_back(float(w));
        bench::mussgelteneinmal(ok && ziel.cptct == kMaxCpts && bench::teilfolge(plain, gelesen),
                                QStringLiteral("plain from_chars parsing of the CPT block's %1 bytes reads the %2 "
                                               "values of the program's %3 readings")
                                    .arg(m.bytes.size())
                                    .arg(gelesen.size())
                                    .arg(gelesen.size() / 4));
    }
    bench::nebeneinander(
        state,
        [&] {
            Speicherquelle q(m.bytes);
            if (!ziel.cpteinlesen(q, false, 51))
                state.SkipWithError("read failed");
        },
        {{"plain_from_chars", [&] { bench::klartextlesen(m.bytes, k); }}});
    state.SetBytesProcessed(int64_t(state.iterations()) * m.bytes.size());
}
BENCHMARK(BM_CptLesen)->Unit(benchmark::kMillisecond)->UseManualTime();

/// Bare loops of the three formulas, each over every reading of every CPT
/// into its own array: Es from the Es(Rf) table, phi after the first
/// formula up to the Rf limit, cu from the limit on.
struct PlainAuswertung {
    std::vector<float> es, phi, cu;

    static float ergebnis(long double x)
    {
        return !std::isfinite(double(x)) || x < 0 || x > 3.0e38L ? 0.0f : float(x);
    }

    void rechnen(const tdrucksondierung& d)
    {
        es.clear();
        phi.clear();
        cu.clear();
        for (int nr = 1; nr <= d.cptct; ++nr) {
            const cpt& c = *d.slot(nr);
            for (int i = 1; i <= c.anzwerte; ++i) {
                const float qc = c.druck[size_t(i)], fs = c.reib[size_t(i)];
                const long double rf = double(fs * 100.0L / (qc > 0 ? qc : 0.01L));
                long double alpha = 1.0L;
                for (int j = 1; j <= c.anzrfes; ++j)
                    if (rf > c.bisfaktabrfes[size_t(j - 1)].bis && rf <= c.bisfaktabrfes[size_t(j)].bis) {
                        alpha = c.bisfaktabrfes[size_t(j)].faktor;
                        break;
                    }
                const long double e = alpha * qc;
                es.push_back(std::isfinite(double(e)) && std::fabs(double(e)) <= 3.0e38 ? float(e) : 0.0f);
            }
            for (int i = 1; i <= c.anzwerte; ++i) {
                const float qc = c.druck[size_t(i)], fs = c.reib[size_t(i)];
                long double p = 0;
                if (double(fs * 100.0L / (qc > 0 ? qc : 0.01L)) <= double(c.rf_grenz_phi)) {
                    const long double q = std::min(qc > 0 ? (long double)qc : 0.001L, 28.0L);
                    if (q >= 4.99L)
                        p = std::atan(0.15L * std::log(q) + 0.4L) * 180.0L / 3.14159265358979323846L;
                }
                phi.push_back(ergebnis(p));
            }
            for (int i = 1; i <= c.anzwerte; ++i) {
                const float qc = c.druck[size_t(i)], fs = c.reib[size_t(i)];
                long double u = 0;
                if (double(fs * 100.0L / (qc > 0 ? qc : 0.01L)) >= double(c.rf_grenz_cu) && c.konus_fak_cu != 0) {
                    const long double q = qc > 0 ? qc : 0.001L;
                    u = (q - (long double)c.tiefe[size_t(i)] * c.gam_mittel_cu / 1000.0L) / c.konus_fak_cu * 1000.0L;
                }
                cu.push_back(ergebnis(u));
            }
        }
        benchmark::DoNotOptimize(cu.data());
    }
};

void BM_CptAuswerten(benchmark::State& state)
{
    Maximal& m = maximal();
    bodenindexdienstestandard();
    PlainAuswertung plain;
    plain.rechnen(m.d);
    size_t anders = 0, werte = 0;
    for (int nr = 1; nr <= m.d.cptct; ++nr) {
        const cpt& c = *m.d.slot(nr);
        const size_t ab = size_t(nr - 1) * size_t(c.anzwerte);
        for (int art = 0; art < 3; ++art) {
            (art == 0 ? m.d.berechnesteifemodul(c) : art == 1 ? m.d.berechnereibungswinkel(c) : m.d.berechnescherfestigkeit(c));
            const std::vector<float>& p = art == 0 ? plain.es : art == 1 ? plain.phi : plain.cu;
            for (int i = 1; i <= c.anzwerte; ++i, ++werte)
                anders += (*m.d.eslf)[size_t(i)] != p[ab + size_t(i - 1)];
        }
    }
    bench::mussgelteneinmal(anders == 0 && werte == plain.es.size() * 3,
                            QStringLiteral("bare loops of the formulas give the program's %1 values of Es, phi and "
                                           "cu (%2 differ)")
                                .arg(werte)
                                .arg(anders));
    bench::nebeneinander(
        state,
        [&m] {
            for (int nr = 1; nr <= kMaxCpts; ++nr) {
                const cpt& c = *m.d.slot(nr);
                m.d.berechnesteifemodul(c);
                m.d.berechnereibungswinkel(c);
                m.d.berechnescherfestigkeit(c);
            }
            benchmark::DoNotOptimize(m.d.eslf->data());
        },
        {{"plain_loops", [&] { plain.rechnen(m.d); }}});
}
BENCHMARK(BM_CptAuswerten)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

QUOR_BENCHMARK_MAIN()
