// Interpreting the short texts of a full document: 100 profiles of 250 layers
// (25,000 layer short texts), each followed by the getters a log layer reads,
// beside plain code that only splits the texts and looks their tokens up.
#include "base/globale.h"
#include "sep/quorseptexte.h"
#include "sep/sep.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

constexpr int kSchichten = 25000;

// Layer descriptions of the kind found in logs: with units, secondary
// components, intensities, composed colours, additions, groundwater and
// samples; a few carry mistakes, as real input does.
const char* const kMuster[] = {
    "/qh/Mu;s,h2/a/dbr/wf3,wu/",
    "/qh/fS,mS;u2,g1/f/hbr=gr/feu,ld2,SE/%1,2(bgp)",
    "/qw/Mg;s,g,x/gm/gr=br/kos3,wf3,TL/%1,2(kp)",
    "/qw/S,G;u/gf/hgr/na,ld3,gws,%d,'nach 1 h'/",
    "/t/T;u3,fs1/m/dgr=gn/kos4,apl,TA/%1,2(so)",
    "/qh/H;f,u2/mo/sw=br/flu,HN/",
    "/kro/^me;k3/m/hgr/vw3,klg,mb/%1,1(kp-bgp)",
    "/qp/Lö;fs2,k2/äo/ge=br/kos3,wf2,UL/%1,2(bog)",
    "/qh/A;Bs,s,g4/a/bu/tro,zi,bsr,gwr,%d,'Ruhe'/",
    "/qh/fS;u2/f/br=gr/feu/%1,2(bgp);%1(Kern),2(kp)",
    "/qh/QQ;u2/f/hbrxx/feu/",
};

QStringList schichttexte()
{
    QStringList texte;
    texte.reserve(kSchichten);
    const int muster = int(sizeof(kMuster) / sizeof(kMuster[0]));
    for (int i = 0; i < kSchichten; ++i) {
        const double tiefe = 0.3 + (i % 250) * 0.2;
        const QString t = QString::number(tiefe, 'f', 2);
        QString s = t + QString::fromUtf8(kMuster[i % muster]);
        s.replace(QStringLiteral("%1"), QString::number(tiefe - 0.1, 'f', 2));
        s.replace(QStringLiteral("%d"), QString::number(tiefe * 0.5, 'f', 2));
        texte << s;
    }
    return texte;
}

void BM_Schichtkurztexte(benchmark::State& state)
{
    tsep s;
    const SepDateiErgebnis e = s.ladenaus(QStringLiteral(QUOR_BENCH_DATA_DIR "/SEPKURZ.TXT"));
    if (!e.ok) {
        state.SkipWithError("catalogue not found");
        return;
    }
    TQuorSepTexte zuordnung;
    s.zuordnung = [&zuordnung](int r, int p) { return zuordnung.gettextnr(r, p); };
    const QStringList texte = schichttexte();
    size_t fehler = 0;
    for (auto _ : state) {
        for (const QString& text : texte) {
            fehler += s.interpretiere(text, NEIN).size();
            QString a1 = s.getlangtextsoloquor(1), a2 = s.getlangtextsoloquor(2),
                    b = s.getlangtextsoloquor(3);
            int c1, c2, c3, c4;
            s.getcodenummern(c1, c2, c3, c4);
            QString gruppe, kurz, gw;
            s.getgruppequor(gruppe, 45);
            s.getkurztext(kurz);
            double tief = 0;
            s.getgrundwasserruhe(tief, gw);
            QString p1, p2, p3;
            s.getspalte456(1, p1, p2, p3, 40, 40, 10);
            benchmark::DoNotOptimize(a1);
            benchmark::DoNotOptimize(c1);
            benchmark::DoNotOptimize(p1);
        }
    }
    state.counters["errors"] = double(fehler) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kSchichten);
}
BENCHMARK(BM_Schichtkurztexte)->Unit(benchmark::kMillisecond);

/// Plain code on the same texts: the fields split at "/", their tokens at
/// ",", ";", "=" and brackets, every token looked up in one hash of the
/// catalogue's abbreviations and its long text appended to the result. It
/// does no tidying, no intensities, samples or groundwater: the least a
/// lookup-based interpretation must do.
void BM_PlainSplitAndHashLookup(benchmark::State& state)
{
    tsep s;
    if (!s.ladenaus(QStringLiteral(QUOR_BENCH_DATA_DIR "/SEPKURZ.TXT")).ok) {
        state.SkipWithError("catalogue not found");
        return;
    }
    QHash<QString, QString> langtexte;
    const SepKatalog k = s.katalog();
    for (const auto& tabelle : k.tabellen)
        for (const rusepkurz& e : tabelle)
            langtexte.insert(e.sk, e.sl);
    const QStringList texte = schichttexte();
    size_t treffer = 0;
    for (auto _ : state) {
        for (const QString& text : texte) {
            QString ergebnis;
            ergebnis.reserve(128);
            for (const QStringView feld : QStringView(text).split(QLatin1Char('/'))) {
                qsizetype anfang = 0;
                for (qsizetype i = 0; i <= feld.size(); ++i) {
                    if (i < feld.size() && !QStringLiteral(",;=()").contains(feld[i]))
                        continue;
                    const QStringView token = feld.mid(anfang, i - anfang).trimmed();
                    anfang = i + 1;
                    const auto it = langtexte.constFind(token.toString());
                    if (it != langtexte.cend()) {
                        ergebnis += QLatin1Char(' ');
                        ergebnis += *it;
                        ++treffer;
                    }
                }
            }
            benchmark::DoNotOptimize(ergebnis);
        }
    }
    state.counters["found"] = double(treffer) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kSchichten);
}
BENCHMARK(BM_PlainSplitAndHashLookup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
