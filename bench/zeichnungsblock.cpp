// The free drawing of a whole document: a document of 25,000 lines and
// 25,000 texts at decimal coordinates, saved and loaded through the
// document's own save and load as the program does them. Beside each figure
// plain code doing the same work on the same lines, checked first: the
// document's lines encoded one after the other into one buffer (it must
// give the program's bytes), and the program's bytes split into lines,
// their numbers parsed with std::from_chars and the other lines decoded
// (it must read every coordinate and text the program read).
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "bench/klartext.h"
#include "cad/editor.h"
#include "platform/testsupport.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

constexpr int kLinien = 25000;
constexpr int kTexte = 25000;

/// The document, made once in the program's free-drawing editor; its bytes.
const QByteArray& dokument()
{
    static const QByteArray bytes = [] {
        programmstarten({});
        dokumentzuruecksetzen();
        TObjektliste& l = mincad->CObjektliste;
        for (int i = 0; i < kLinien; ++i) {
            tlinie_mincad li;
            li.x1 = double((qint64(i) * 7919) % 130000) / 100, li.y1 = double((qint64(i) * 104729) % 98000) / 100;
            li.x2 = li.x1 + 12.34, li.y2 = li.y1 + 7.89;
            li.tuep = i % 5;
            li.myrgb = {quint8(i % 256), quint8(i * 7 % 256), 0};
            l.addline(li);
        }
        for (int i = 0; i < kTexte; ++i) {
            ttexte_mincad t;
            t.x1 = double((qint64(i) * 7919) % 130000) / 100 + 0.5, t.y1 = double((qint64(i) * 104729) % 98000) / 100;
            t.s_s_t = QStringLiteral("Schluff, schwach tonig, steif %1").arg(i);
            t.chsetnr = quint8(i % 2);
            l.addtext(t);
        }
        keindokument = false;
        return dokumentbytes();
    }();
    return bytes;
}

/// The coordinates and texts of the drawing as the program holds it.
void zeichnungswerte(std::vector<double>& zahlen, std::vector<QString>& texte)
{
    const TObjektliste& l = mincad->CObjektliste;
    for (qint32 i = 0; i < l.count(); ++i) {
        const tobjekt_mincad& o = *l.get(i);
        if (o.art == tcollecart::cl_linie_) {
            zahlen.insert(zahlen.end(), {o.linie->x1, o.linie->y1, o.linie->x2, o.linie->y2});
        } else if (o.art == tcollecart::cl_text_) {
            zahlen.insert(zahlen.end(), {o.texte->x1, o.texte->y1});
            texte.push_back(o.texte->s_s_t);
        }
    }
}

void BM_DocumentSave(benchmark::State& state)
{
    const QByteArray& b = dokument();
    const std::vector<QString> zeilen = bench::zeilenvon(b);
    QByteArray plain;
    bench::klartextschreiben(zeilen, plain);
    bench::mussgelteneinmal(plain == b, QStringLiteral("plain encoding of the document's %1 lines gives its %2 bytes")
                                            .arg(zeilen.size())
                                            .arg(b.size()));
    bench::nebeneinander(
        state,
        [] {
            const QByteArray neu = dokumentbytes();
            benchmark::DoNotOptimize(neu.data());
        },
        {{"plain_encoder", [&] { bench::klartextschreiben(zeilen, plain); }}});
    state.SetBytesProcessed(int64_t(state.iterations()) * b.size());
}

void BM_DocumentLoad(benchmark::State& state)
{
    const QByteArray& b = dokument();
    bench::Klartext k;
    {
        const bool gelesen = dokumentauslesen(b, QStringLiteral("bench.kzq"), false).ausgang == Leseausgang::Gelesen;
        bench::klartextlesen(b, k);
        std::vector<double> zahlen;
        std::vector<QString> texte;
        zeichnungswerte(zahlen, texte);
        bench::mussgelteneinmal(gelesen && mincad->CObjektliste.count() == kLinien + kTexte &&
                                    bench::teilfolge(k.zahlen, zahlen) && bench::teilfolge(k.texte, texte),
                                QStringLiteral("plain from_chars parsing of the document's %1 bytes reads the %2 "
                                               "coordinates and %3 texts the program read")
                                    .arg(b.size())
                                    .arg(zahlen.size())
                                    .arg(texte.size()));
    }
    bench::nebeneinander(
        state,
        [&] {
            if (dokumentauslesen(b, QStringLiteral("bench.kzq"), false).ausgang != Leseausgang::Gelesen)
                state.SkipWithError("read failed");
        },
        {{"plain_parser", [&] { bench::klartextlesen(b, k); }}},
        // The load replaces the document: emptying the one before is not
        // the load's work.
        [] { dokumentzuruecksetzen(); });
    state.SetBytesProcessed(int64_t(state.iterations()) * b.size());
}

} // namespace

BENCHMARK(BM_DocumentSave)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DocumentLoad)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    platform::initTestEnvironment(argc, argv, bench::kBildschirmbreite, bench::kBildschirmhoehe);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    if (hclientfenster)
        programmabbauen();
    platform::closeTestEnvironment();
    return 0;
}
