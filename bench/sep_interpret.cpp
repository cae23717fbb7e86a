// Interpreting the short texts of a full document: 100 profiles of 250 layers
// (25,000 distinct layer short texts), each followed by the getters a log
// layer reads, beside plain code doing the least a lookup-based
// interpretation must do: the fields split at "/", their tokens at ",",
// ";", "=", blanks and brackets, each token without its intensity digits
// looked up in its field's table (through a hash of views of the
// abbreviations, so nothing is allocated per text or token) and its long
// text appended to a result kept from text to text (the first colour of a
// composed one as its adjective). Before anything is timed the long texts
// the plain code finds for each text must stand in the program's
// interpretation of that text (its long texts and column texts, umlauts
// aside).
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "sep/quorseptexte.h"
#include "sep/sep.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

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

/// 25,000 distinct texts: each pattern at its own depth.
QStringList schichttexte()
{
    QStringList texte;
    texte.reserve(kSchichten);
    const int muster = int(sizeof(kMuster) / sizeof(kMuster[0]));
    for (int i = 0; i < kSchichten; ++i) {
        const double tiefe = 0.3 + 0.01 * i;
        QString s = QString::number(tiefe, 'f', 2) + QString::fromUtf8(kMuster[i % muster]);
        s.replace(QStringLiteral("%1"), QString::number(tiefe - 0.1, 'f', 2));
        s.replace(QStringLiteral("%d"), QString::number(tiefe * 0.5, 'f', 2));
        texte << s;
    }
    return texte;
}

/// The interpreter with the catalogue, as the program holds it.
struct Interpreter {
    tsep s;
    TQuorSepTexte zuordnung;
    bool ok = false;
    Interpreter()
    {
        ok = s.ladenaus(QStringLiteral(QUOR_BENCH_DATA_DIR "/SEPKURZ.TXT")).ok;
        s.zuordnung = [this](int r, int p) { return zuordnung.gettextnr(r, p); };
    }
};

/// What a log layer reads after the interpretation of its text; `alles`
/// collects the texts when given.
size_t interpretieren(tsep& s, const QString& text, QString* alles = nullptr)
{
    const size_t fehler = s.interpretiere(text, NEIN).size();
    QString a1 = s.getlangtextsoloquor(1), a2 = s.getlangtextsoloquor(2), b = s.getlangtextsoloquor(3);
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
    if (alles) {
        QString t1, t2, t3;
        s.getlangtextquor(t1, t2, t3, 1000, 1000, 1000);
        *alles = a1 + u'|' + a2 + u'|' + b + u'|' + t1 + u'|' + t2 + u'|' + t3 + u'|' + s.getprobentext() + u'|' +
                 s.getstrati() + u'|' + s.getgenese() + u'|' + s.getfarbe() + u'|' + s.getzusatz() + u'|' + gw;
        for (int k = 1; k <= 9; ++k) {
            s.getspalte456(k, p1, p2, p3, 1000, 1000, 1000);
            *alles += u'|' + p1 + u'|' + p2;
        }
        QString z1, z2, z3, z4;
        s.getspalteab(z1, z2, z3, z4, 1000);
        *alles += u'|' + z1 + z2 + z3 + z4;
        for (auto spalte : {&tsep::getspaltec, &tsep::getspalted, &tsep::getspaltee, &tsep::getspaltef, &tsep::getspalteg}) {
            (s.*spalte)(z1, z2, 1000);
            *alles += u'|' + z1 + z2;
        }
        s.getspalteh(z1, 1000);
        *alles += u'|' + z1;
        std::array<QString, 9> zeilen;
        s.getspalte3(zeilen, 1000);
        for (const QString& z : zeilen)
            *alles += u'|' + z;
    }
    return fehler;
}

/// The plain lookup: a hash per field of views of its table's
/// abbreviations (the first entry of each), the long texts found appended
/// to one result (the first colour of a composed one with "lich"). Field 2 holds units, field 3 the main components (before
/// ";") and the secondary ones, 4 the genesis, 5 the colours, 6 the
/// additions, 7 the samples.
class PlainLookup
{
  public:
    explicit PlainLookup(const SepKatalog& k) : m_katalog(k)
    {
        for (size_t t = 0; t < m_katalog.tabellen.size(); ++t)
            for (const rusepkurz& e : m_katalog.tabellen[t])
                if (!e.sk.isEmpty() && !m_hash[t].contains(QStringView(e.sk)))
                    m_hash[t].insert(QStringView(e.sk), &e.sl);
        m_ergebnis.reserve(4096);
    }

    /// The long texts of the tokens of `text`, appended to the result,
    /// which holds them until the next text; the count of found tokens.
    int lesen(QStringView text)
    {
        m_ergebnis.resize(0);
        m_funde.clear();
        int feld = 0, gefunden = 0;
        bool nebenanteil = false;
        qsizetype anfang = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const QChar c = i < text.size() ? text[i] : QChar(u'/');
            const bool ende = c == u'/' || c == u',' || c == u';' || c == u'=' || c == u'(' || c == u')' || c == u' ';
            if (!ende)
                continue;
            QStringView token = text.sliced(anfang, i - anfang);
            anfang = i + 1;
            while (!token.isEmpty() && (token.back().isDigit() || token.back() == u'\''))
                token.chop(1);
            const int tabelle = feld == 1 ? 0 : feld == 2 ? (nebenanteil ? 2 : 1) : feld >= 3 && feld <= 6 ? feld + 1 : -1;
            if (!token.isEmpty() && tabelle >= 0) {
                const auto it = m_hash[size_t(tabelle)].constFind(token);
                if (it != m_hash[size_t(tabelle)].cend()) {
                    const qsizetype ab = m_ergebnis.size();
                    m_ergebnis += u' ';
                    m_ergebnis += **it;
                    // The first colour of a composed one becomes its adjective.
                    if (feld == 4 && c == u'=')
                        m_ergebnis += u"lich";
                    m_funde.push_back({ab + 1, m_ergebnis.size() - ab - 1});
                    ++gefunden;
                }
            }
            if (c == u';' && feld == 2)
                nebenanteil = true;
            if (c == u'/') {
                ++feld;
                nebenanteil = false;
            }
        }
        benchmark::DoNotOptimize(m_ergebnis.data());
        return gefunden;
    }

    /// The long texts found for the last text.
    std::vector<QStringView> funde() const
    {
        std::vector<QStringView> r;
        for (const auto& [ab, laenge] : m_funde)
            r.push_back(QStringView(m_ergebnis).sliced(ab, laenge));
        return r;
    }

  private:
    SepKatalog m_katalog;
    std::array<QHash<QStringView, const QString*>, kSepTabellen> m_hash;
    QString m_ergebnis;
    std::vector<std::pair<qsizetype, qsizetype>> m_funde;
};

void BM_Schichtkurztexte(benchmark::State& state)
{
    static Interpreter in;
    if (!in.ok) {
        state.SkipWithError("catalogue not found");
        return;
    }
    const QStringList texte = schichttexte();
    PlainLookup plain(in.s.katalog());
    {
        // Every long text the plain lookup finds stands in the program's
        // interpretation of the same text.
        // (Umlauts aside: the program puts them into composed colours.)
        const auto ohneumlaute = [](QString t) {
            return t.replace(u'ä', u'a').replace(u'ö', u'o').replace(u'ü', u'u');
        };
        size_t funde = 0, fehlend = 0;
        QString alles, erstes;
        for (const QString& text : texte) {
            interpretieren(in.s, text, &alles);
            alles = ohneumlaute(alles);
            plain.lesen(text);
            for (const QStringView f : plain.funde()) {
                ++funde;
                if (!alles.contains(ohneumlaute(f.toString()), Qt::CaseInsensitive)) {
                    if (qEnvironmentVariableIsSet("QUOR_BENCH_DEBUG") && fehlend < 40 && text.startsWith(u'0'))
                        std::fprintf(stderr, "%s | %s || %s\n", qPrintable(f.toString()), qPrintable(text), qPrintable(alles));
                    if (erstes.isEmpty())
                        erstes = f.toString() + QStringLiteral(" of ") + text;
                    ++fehlend;
                }
            }
        }
        QStringList verschieden = texte;
        verschieden.removeDuplicates();
        bench::mussgelteneinmal(fehlend == 0 && funde > size_t(kSchichten) && verschieden.size() == kSchichten,
                                QStringLiteral("the %1 long texts the plain lookup finds in the %2 distinct texts "
                                               "stand in the program's interpretations (%3 do not%4)")
                                    .arg(funde)
                                    .arg(verschieden.size())
                                    .arg(fehlend)
                                    .arg(erstes.isEmpty() ? QString() : QStringLiteral(", first ") + erstes));
    }
    size_t fehler = 0, gefunden = 0;
    bench::nebeneinander(
        state,
        [&] {
            for (const QString& text : texte)
                fehler += interpretieren(in.s, text);
        },
        {{"plain_lookup", [&] {
              for (const QString& text : texte)
                  gefunden += size_t(plain.lesen(text));
          }}});
    state.counters["errors"] = double(fehler) / double(state.iterations());
    state.counters["found"] = double(gefunden) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * kSchichten);
}
BENCHMARK(BM_Schichtkurztexte)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

QUOR_BENCHMARK_MAIN()
