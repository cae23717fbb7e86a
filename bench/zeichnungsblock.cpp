// The free drawing of a whole document: a document of 25,000 lines and
// 25,000 texts at decimal coordinates, saved and loaded through the
// document's own save and load as the program does them. Beside each figure
// plain code doing the same work, checked first: the drawing's objects
// written with std::to_chars into one buffer in the file's form (the lines
// before and after them copied as they stand; it must give the program's
// bytes), and the program's bytes split into lines, their numbers parsed
// with std::from_chars and the other lines decoded (it must read every
// coordinate and text the program read). A second peer of the save encodes
// the document's lines, already formatted, into one buffer.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "bench/klartext.h"
#include "cad/editor.h"
#include "platform/encoding.h"
#include "platform/testsupport.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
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

/// Plain code writing the document: the bytes before and after the
/// drawing's objects copied, each object's lines formatted with to_chars
/// (head line, kind line, the line of numbers, a text's characters).
class PlainSchreiber
{
  public:
    explicit PlainSchreiber(const QByteArray& dokument) : m_dokument(dokument)
    {
        m_puffer.resize(size_t(dokument.size()) + 1024);
        // Where the objects stand: the first one's lines, found in the file.
        const qsizetype objekte = objektewiedergeben(m_puffer.data()) - m_puffer.data();
        const qsizetype erstes = objektlaenge(0);
        m_ab = dokument.indexOf(QByteArrayView(m_puffer.data(), erstes));
        m_bis = m_ab < 0 ? -1 : m_ab + objekte;
    }

    void schreiben()
    {
        char* p = m_puffer.data();
        if (m_ab < 0 || m_bis > m_dokument.size())
            return;
        std::memcpy(p, m_dokument.constData(), size_t(m_ab));
        p = objektewiedergeben(p + m_ab);
        std::memcpy(p, m_dokument.constData() + m_bis, size_t(m_dokument.size() - m_bis));
        p += m_dokument.size() - m_bis;
        m_laenge = size_t(p - m_puffer.data());
        benchmark::DoNotOptimize(m_puffer.data());
    }

    bool gleich() const { return QByteArrayView(m_puffer.data(), qsizetype(m_laenge)) == m_dokument; }

  private:
    static char* zeile(char* p) { return *p++ = '\r', *p++ = '\n', p; }
    static char* ascii(char* p, const char* t)
    {
        const size_t n = std::strlen(t);
        std::memcpy(p, t, n);
        return p + n;
    }
    /// The object at `i` in the file's form at `p`; returns its end.
    static char* objekt(char* p, const tobjekt_mincad& o)
    {
        p = bench::plainganz(p, qint32(o.art));
        p = ascii(p, " & ");
        p = zeile(bench::plainganz(p, o.ebene));
        if (o.art == tcollecart::cl_linie_) {
            const tlinie_mincad& l = *o.linie;
            p = zeile(ascii(p, "1"));
            for (const double w : {l.x1, l.y1, l.x2, l.y2}) {
                p = bench::plainreal23(p, w);
                *p++ = ' ';
            }
            p = bench::plainfest(p, l.penw, 5);
            for (const int w : {int(l.myrgb.r), int(l.myrgb.g), int(l.myrgb.b), int(l.tuep)}) {
                *p++ = ' ';
                p = bench::plainganz(p, w);
            }
            *p++ = ' ';
            p = bench::plainfest(p, l.strichellaenge, 2);
            *p++ = ' ';
            p = bench::plainganz(p, l.artstrichel);
            *p++ = ' ';
            p = bench::plainganz(p, l.mybits1);
            *p++ = ' ';
            return zeile(bench::plainreal23(p, l.rmag));
        }
        const ttexte_mincad& t = *o.texte;
        p = zeile(ascii(p, "2"));
        p = bench::plainfest(p, t.x1, 4);
        *p++ = ' ';
        p = bench::plainfest(p, t.y1, 4);
        *p++ = ' ';
        p = bench::plainganz(p, t.mytbits1);
        *p++ = ' ';
        p = bench::plainfest(p, t.gross, 2);
        *p++ = ' ';
        p = bench::plainreal23(p, t.wink);
        for (const int w : {int(t.ro), int(t.gr), int(t.bl), int(t.chsetnr)}) {
            *p++ = ' ';
            p = bench::plainganz(p, w);
        }
        p = zeile(p);
        platform::writeCp1252(t.s_s_t, p);
        return zeile(p + t.s_s_t.size());
    }
    static char* objektewiedergeben(char* p)
    {
        const TObjektliste& l = mincad->CObjektliste;
        for (qint32 i = 0; i < l.count(); ++i)
            p = objekt(p, *l.get(i));
        return p;
    }
    static qsizetype objektlaenge(qint32 i)
    {
        char t[4096];
        return objekt(t, *mincad->CObjektliste.get(i)) - t;
    }

    const QByteArray& m_dokument;
    std::string m_puffer;
    qsizetype m_ab = -1, m_bis = -1; ///< where the objects' lines start and end in the file
    size_t m_laenge = 0;
};

void BM_DocumentSave(benchmark::State& state)
{
    const QByteArray& b = dokument();
    PlainSchreiber formatierer(b);
    formatierer.schreiben();
    const std::vector<QString> zeilen = bench::zeilenvon(b);
    QByteArray plain;
    bench::klartextschreiben(zeilen, plain);
    bench::mussgelteneinmal(formatierer.gleich() && plain == b,
                            QStringLiteral("plain to_chars writing of the drawing's %1 objects, and plain encoding of "
                                           "the document's %2 lines, give its %3 bytes")
                                .arg(mincad->CObjektliste.count())
                                .arg(zeilen.size())
                                .arg(b.size()));
    bench::nebeneinander(
        state,
        [] {
            const QByteArray neu = dokumentbytes();
            benchmark::DoNotOptimize(neu.data());
        },
        {{"plain_to_chars", [&] { formatierer.schreiben(); }},
         {"plain_line_encoder", [&] { bench::klartextschreiben(zeilen, plain); }}});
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

QUOR_PROGRAMM_BENCHMARK_MAIN()
