// The interpreter over a corpus generated from the shipped catalogues: every
// abbreviation in each field where it may stand, with and without intensity
// digits, in brackets, beside others, behind a table prefix and in samples,
// under rotating options, by the old and the new code method, with the German
// and the English catalogue. Every result a caller can fetch is pinned in
// tests/data/sep/korpus.txt.gz, one line per text and method, so that work on
// the interpreter's speed cannot change a result unnoticed. A second file,
// tests/data/sep/korpus-token.txt.gz, pins texts that walk the token rules
// themselves (blanks, numbers, prefixes, separators and free texts in every
// field) under every option set. Only a deliberate change rewrites the files:
// QUOR_UPDATE_GOLDENS=1 (tools/update_golden_traces.sh).
#include "base/globale.h"
#include "sep_testhilfe.h"

#include <QStringList>

#include <zlib.h>

using namespace septest;

namespace
{

const char* const kGolden = QUOR_TEST_DATA_DIR "/sep/korpus.txt.gz";
const char* const kGoldenToken = QUOR_TEST_DATA_DIR "/sep/korpus-token.txt.gz";

// The corpus -----------------------------------------------------------------------------

/// Builds the texts from templates: %t the layer depth, %k the abbreviation,
/// %q an intensity digit 1..5 (the template is used once without and five
/// times with a digit), %o another entry of the same table, %p a sample depth
/// within the layer.
class Korpus
{
  public:
    explicit Korpus(const tsep& s) : s_(s) {}

    QStringList texte()
    {
        struct Tabelle {
            const tusepkurz& eintraege;
            int anzahl;
            std::vector<const char*> muster;
        };
        const Tabelle tabellen[] = {
            {s_.strati,
             s_.anzstrati,
             {"%t/%k/S/f/gr/feu", "%t/%k%q/S", "%t/(%k),qh/S;u2", "%t/qh,%k-%o/G", "%t//S//S:%k",
              "%t//S///S:%k,feu", "%t/P:%k/S"}},
            {s_.petroh,
             s_.anzpetroh,
             {"%t//%k", "%t//%k%q", "%t//S,%k;u", "%t//%k(G);t2", "%t//G;%k", "%t/P:%k/S", "%t//T,%k,%o",
              "%t/qh/%k,'fest'-%o;u%q/f/br/feu", "%t//S//P:%k"}},
            {s_.petron,
             s_.anzpetron,
             {"%t//S;%k", "%t//S;%k%q", "%t//%k", "%t//S;u,%k4(%o)", "%t//S//P:%k", "%t//G;%k%q,%o2"}},
            {s_.petroa, s_.anzpetroa, {"%t//S;%k", "%t//S;%k%q", "%t//^s;%k,u2", "%t//^t,%k/%o"}},
            {s_.genese,
             s_.anzgenese,
             {"%t///%k", "%t/qh/S/%k%q/gr", "%t///(%k),%o", "%t//S//G:%k", "%t//S//G:%k%q"}},
            {s_.farben,
             s_.anzfarben,
             {"%t////%k", "%t////%k%q", "%t////%k=%o", "%t////h%k", "%t////%k%o", "%t////%k-%o",
              "%t//S///F:%k", "%t////%kxx", "%t////d%k=%o%q"}},
            {s_.zusaetze,
             s_.anzzusaetze,
             {"%t/////%k", "%t/////%k%q", "%t//S///%k,gwr,2.5,'Ruhe'", "%t/////(%k)", "%t//S;%k",
              "%t//S;%k%q", "%t//S//Z:%k", "%t/////%k,%o%q-feu", "%t//S///gws,%k,1.20,'angebohrt',%k%q"}},
            {s_.proben,
             s_.anzproben,
             {"%t//S/////%p,2(%k)", "%t//S/////%p-%t(Kern),%n(%k-bgp);%p,%k", "%t//S/////%p,%k",
              "%t//S/////-%p,%n(%k)(kp)", "%t//S/////%p,%n(%k),x"}},
        };
        for (const Tabelle& t : tabellen) {
            const int anzahl = std::clamp(t.anzahl, 0, kSepMaxEintraege);
            for (int i = 1; i <= anzahl; ++i) {
                const QString k = t.eintraege[size_t(i)].sk;
                // Another entry of the table, for compositions and neighbours.
                const QString o = t.eintraege[size_t(i % anzahl + 1)].sk;
                for (const char* m : t.muster)
                    einsetzen(QString::fromUtf8(m), k, o);
            }
        }
        // The built-in end-of-hole addition and texts that test the run's
        // own rules rather than one abbreviation.
        for (const char* m :
             {"%t/////et",
              "%t//S///feu,et",
              "",
              "%t",
              "%t/",
              "abc/qh/S",
              "-%t//T;fs4,g1",
              "%t//S,,G;;u",
              "%t//S;(u/f/gr",
              "%t/(qh/S",
              "%t//S//gr/'nass",
              "%t//fS ,G",
              "%t//S(G),'sehr fest'-T;u/S:qh",
              "%t/qh/S$/f",
              "%t//#;#/f",
              "%t//S,#,G,#,U;#,u,#",
              "%t/qh/S/f/br=gr/feu/%p;%p;%p;%p;%p;%p;%p;%p;%p;%p",
              "%t//S/////%p-0.1",
              "%t//S/////99",
              "%t//S/////%p(a)(b)",
              "%t//S/////%p,12(kp)",
              "%t//S/////%p,2((kp)",
              "%t//S/////x,2(kp)",
              "%t//S/////%p-x,2(kp)",
              "%t//S///gwr,1.5,gwa,2.5,'artesisch'",
              "%t//S///gwf,3.5,'gefallen',gwg,4.5,gw,5.5,gws,6.5,gwr,7.5",
              "%t//S;u,u,u,u,u,s,s,t,g,x,h,o/gm,f,a/gr,br,ws,bl,ge/kos3,wf3,ld2,vw3,klg,apl,TA,UL/%p,2(kp)"})
            einsetzen(QString::fromUtf8(m), QString(), QString());
        return texte_;
    }

  private:
    void einsetzen(const QString& muster, const QString& k, const QString& o)
    {
        const bool mitziffer = muster.contains(QStringLiteral("%q"));
        for (int q = 0; q <= (mitziffer ? 5 : 0); ++q) {
            ++n_;
            // Depths from 0.50 to 10.25 m, some written with a comma.
            const double tiefe = 0.5 + (n_ % 40) * 0.25;
            QString t = QString::number(tiefe, 'f', 2);
            if (n_ % 11 == 0)
                t.replace(QLatin1Char('.'), QLatin1Char(','));
            QString text = muster;
            text.replace(QStringLiteral("%t"), t);
            text.replace(QStringLiteral("%p"), QString::number(tiefe * ((n_ % 5) + 1) / 6.0, 'f', 2));
            text.replace(QStringLiteral("%n"), QString::number(n_ % 9 + 1));
            text.replace(QStringLiteral("%q"), q == 0 ? QString() : QString::number(q));
            text.replace(QStringLiteral("%k"), k);
            text.replace(QStringLiteral("%o"), o);
            texte_ << text;
        }
    }

    const tsep& s_;
    QStringList texte_;
    int n_ = 0;
};

/// Seven sets of options; text n is read under set n % 7. Every set starts
/// from the defaults.
void optionensetzen(tsep& s, TQuorSepTexte& z, int satz)
{
    tsep standard;
    s.langtxtmitstrati = standard.langtxtmitstrati;
    s.langtxtmitgenese = standard.langtxtmitgenese;
    s.langtxtmitzusatz = standard.langtxtmitzusatz;
    s.hauptbodenmitundtrennen = standard.hauptbodenmitundtrennen;
    s.sktxtmitgeteilt = standard.sktxtmitgeteilt;
    s.sktxtmitstrati = standard.sktxtmitstrati;
    s.sktxtmitgenese = standard.sktxtmitgenese;
    s.sktxtmitfarbe = standard.sktxtmitfarbe;
    s.sktxtmitzusatz = standard.sktxtmitzusatz;
    s.sktxtmitfreiemtext = standard.sktxtmitfreiemtext;
    s.geringmit2strichen = standard.geringmit2strichen;
    s.qualitaet_ohneueberstrich = standard.qualitaet_ohneueberstrich;
    s.probentextmit2tiefen = standard.probentextmit2tiefen;
    z.standard(false);
    switch (satz) {
    case 1:
        s.sktxtmitgeteilt = JA;
        s.geringmit2strichen = JA;
        s.hauptbodenmitundtrennen = 0;
        break;
    case 2:
        s.qualitaet_ohneueberstrich = JA;
        s.hauptbodenmitundtrennen = 2;
        s.sktxtmitfreiemtext = JA;
        s.probentextmit2tiefen = JA;
        break;
    case 3:
        s.sktxtmitstrati = s.sktxtmitgenese = s.sktxtmitfarbe = s.sktxtmitzusatz = NEIN;
        s.hauptbodenmitundtrennen = 3;
        break;
    case 4:
        s.langtxtmitstrati = s.langtxtmitgenese = s.langtxtmitzusatz = JA;
        s.sktxtmitgeteilt = JA;
        s.sktxtmitfarbe = NEIN;
        break;
    case 5:
        // Units, main soils and genesis in A1 (genesis codes are then kept),
        // additions in A2, samples behind the secondary soils in B.
        z.settextnr(1, 1, sdStrati);
        z.settextnr(1, 2, sdHauptboden);
        z.settextnr(1, 3, sdGenese);
        z.settextnr(2, 2, sdZusaetze);
        z.settextnr(3, 2, sdProben);
        s.probentextmit2tiefen = JA;
        break;
    case 6:
        s.sktxtmitgeteilt = JA;
        s.sktxtmitfarbe = NEIN;
        s.geringmit2strichen = JA;
        s.qualitaet_ohneueberstrich = JA;
        s.sktxtmitfreiemtext = JA;
        break;
    default:
        break;
    }
}

// One result line ----------------------------------------------------------------------

/// Tabs and line ends inside a value would break the line layout.
QString wert(QString s)
{
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return s;
}

/// Everything the callers fetch after interpreting `text` by `methode`.
QString ergebniszeile(tsep& s, const QString& text, int satz, int methode)
{
    QStringList f;
    f << wert(text) << QString::number(satz) << QString::number(methode);
    QStringList fehler;
    for (const SepFehler& e : s.interpretiere(text, methode))
        fehler << e.kategorie + QStringLiteral(": ") + e.meldung;
    f << QStringLiteral("E=") + wert(fehler.join(QStringLiteral(" ; ")));
    f << QStringLiteral("T=") + s.gettiefestr() << QStringLiteral("K=") + wert(s.getkurztext());
    f << QStringLiteral("L=") + wert(s.getlangtextsoloquor(1)) + QLatin1Char('~') +
             wert(s.getlangtextsoloquor(2)) + QLatin1Char('~') + wert(s.getlangtextsoloquor(3));
    f << QStringLiteral("F=") + wert(s.sstrati) + QLatin1Char('~') + wert(s.spetroh) + QLatin1Char('~') +
             wert(s.spetron) + QLatin1Char('~') + wert(s.sgenese) + QLatin1Char('~') + wert(s.sfarbe);
    QStringList spalten;
    for (const QString& z : s.azusatz)
        spalten << wert(z);
    f << QStringLiteral("Z=") + spalten.join(QLatin1Char('~'));
    int c[4] = {};
    s.getcodenummern(c[0], c[1], c[2], c[3]);
    f << QStringLiteral("C=%1,%2,%3,%4/%5,%6,%7,%8")
             .arg(c[0])
             .arg(c[1])
             .arg(c[2])
             .arg(c[3])
             .arg(s.geti1())
             .arg(s.geti2())
             .arg(s.geti3())
             .arg(s.geti4());
    QString gruppe, kalk;
    s.getgruppequor(gruppe, 45);
    s.getkalkgehalt(kalk);
    f << QStringLiteral("H=") + wert(gruppe) + QLatin1Char('~') + QString::number(s.getkonsistenz()) +
             QLatin1Char('~') + kalk;
    QStringList gw;
    for (int art = 1; art <= 6; ++art) {
        double tief = 0;
        QString t;
        s.getgrundwasserallgemein(art, tief, t);
        if (tief >= 0)
            gw << QString::number(art) + QLatin1Char(':') + wert(t);
    }
    f << QStringLiteral("W=") + gw.join(QLatin1Char('~'));
    QStringList proben;
    for (int n = 1; n <= s.aktanzproben && n <= 9; ++n) {
        QString p1, p2, p3;
        s.getspalte456(n, p1, p2, p3, 40, 40, 10);
        int art = 0;
        s.getprobenart(n, art);
        proben << wert(p1) + QLatin1Char('^') + wert(p2) + QLatin1Char('^') + wert(p3) + QLatin1Char('^') +
                      QString::number(art);
    }
    f << QStringLiteral("P=") + QString::number(s.aktanzproben) + QLatin1Char('~') +
             proben.join(QLatin1Char('~')) + QLatin1Char('~') + wert(s.getprobentext());
    f << QStringLiteral("R=") + wert(s.getstrati()) + QLatin1Char('~') + wert(s.getpetro()) +
             QLatin1Char('~') + wert(s.getgenese()) + QLatin1Char('~') + wert(s.getfarbe()) +
             QLatin1Char('~') + wert(s.getzusatz());
    QString a, b, c3, d;
    s.getspalteab(a, b, c3, d, 30);
    std::array<QString, 9> drei;
    s.getspalte3(drei, 30);
    QStringList dreizeilen;
    for (const QString& z : drei)
        dreizeilen << wert(z);
    f << QStringLiteral("S=") + wert(a) + QLatin1Char('~') + wert(b) + QLatin1Char('~') + wert(c3) +
             QLatin1Char('~') + wert(d) + QLatin1Char('~') + dreizeilen.join(QLatin1Char('~'));
    // Last: the three-line layout shortens the stored colour text.
    QString z1, z2, z3;
    s.getlangtextquor(z1, z2, z3, 110, 110, 110);
    f << QStringLiteral("Q=") + wert(z1) + QLatin1Char('~') + wert(z2) + QLatin1Char('~') + wert(z3);
    return f.join(QLatin1Char('\t'));
}

/// The result lines of one catalogue: every text by both methods.
QStringList korpuszeilen(const char* katalog, bool englisch)
{
    Interpreter s(katalog);
    s->sepkuerzelinenglisch = englisch ? JA : NEIN;
    s->graphikenglisch = [englisch] { return englisch; };
    QStringList zeilen;
    zeilen << QStringLiteral("# ") + QString::fromLatin1(katalog);
    const QStringList texte = Korpus(*s.s).texte();
    for (qsizetype n = 0; n < texte.size(); ++n) {
        const int satz = int(n % 7);
        optionensetzen(*s.s, s.zuordnung, satz);
        for (const int methode : {NEIN, JA})
            zeilen << ergebniszeile(*s.s, texte[n], satz, methode);
    }
    return zeilen;
}

/// Texts that walk the token rules rather than the catalogue: blanks and tabs
/// around and inside tokens, numbers and prefixes in every field, separators
/// in a row, free texts in every field, intensity digits in odd places,
/// brackets where a word does not stop at them, and the layer descriptions of
/// the interpretation benchmark.
const char* const kTokenfaelle[] = {
    "%t/ qh , qp /  fS , mS ; u2 , g1 / f / br = gr / feu , ld2 /",
    "%t/\tqh,\tqp\t/fS\t;\tu/f\t/br\t/feu\t/",
    "%t/q h/f S;u 2/f/b r/f eu/",
    "%t/qh,2.5,qp/fS,3,mS;u,4.75x/f,1.5/br,2/feu,7a,0.5.5/",
    "%t/12qh/3fS;5u/8f/9br/",
    "%t/Z:feu,F:br,G:f,P:fS/S:qh;Z:ld2/S:qp,F:gr/P:u,Z:kos3/S:qh,G:f,P:u/",
    "%t/S:,P:/P:;Z:/G:/F:=/Z:/",
    "%t/S:/P:/G:/F:/Z:/",
    "%t/s:qh/p:fS/g:f/f:br/z:feu/",
    "%t/,,qh,,/,,fS,,;,,u,,/,,f,,/,,br,,/,,feu,,/",
    "%t/-qh-/-fS-;-u-/-f-/-br-/-feu-/",
    "%t/=qh=/=fS=;=u/=f/=br==gr/=feu=/",
    "%t/qh-qp,q/fS-mS,gS;u-s,g/f-a/br-gr,hbr=gr/feu-nas,ld2-ld3/",
    "%t/'frei, mit (Klammer)'/'frei';'neben'/'gen'/'far=be'/'zu-satz'/",
    "%t/qh'x'/fS'x';u'y'/f'z'/br'w'/feu'v'/",
    "%t/qh(qp)/fS(mS);u(s)/f(a)/br(gr)/feu(nas)/",
    "%t/(qh)(qp)/(fS)(mS);(u)(s)/(f)(a)/(br)(gr)/(feu)(nas)/",
    "%t/qh)/fS)/f)/br)/feu)/",
    "%t/qh1/fS12;u23,s34,g45/f51/br6/feu0,ld23/",
    "%t/qh7/fS9;u0/f8/br9=gr6/",
    "%t/1/2;3/4/5/1,2,3/",
    "%t/#/#(#);#,#/#/#/#/",
    "%t//S;u/f/hbrxx=grgr/wf3,wf5,flu,kos1,kos5,ld1,ld5,klg,klg2,vwu,vw2,vw3,vw4,vw5/",
    "%t//S;k,k1,k2,k3,k4,kf/",
    "%t//S;u/f/br/gw,1,gws,2,gwr,3,gwa,4,gwf,5,gwg,6,'a',7,'b'/",
    "%t//S;u/f/br/'vorher',gws,1.25,'nachher',gwr,'ohne Tiefe'/",
    "%t//S;u/f/br/feu,et,(et),et2/",
    "%t/qh /S ;u /f /br /feu /",
    "%t/ / ; / / / /",
    "%t/qh,'a'/S,'b''c'/f/br/feu/",
    "%t/\u00e4qh/\u00dcS;\u00f6u/f/br/feu/",
    "%t/qh/fS;u2/f/hbr=gr/feu,ld2,SE/%p(bgp)",
    "%t/qw/Mg;s,g,x/gm/gr=br/kos3,wf3,TL/%p,2(kp)",
    "%t/qw/S,G;u/gf/hgr/na,ld3,gws,%p,'nach 1 h'/",
    "%t/t/T;u3,fs1/m/dgr=gn/kos4,apl,TA/%p,2(so)",
    "%t/qh/H;f,u2/mo/sw=br/flu,HN/",
    "%t/kro/^me;k3/m/hgr/vw3,klg,mb/%p,1(kp-bgp)",
    "%t/qp/L\u00f6;fs2,k2/\u00e4o/ge=br/kos3,wf2,UL/%p,2(bog)",
    "%t/qh/A;Bs,s,g4/a/bu/tro,zi,bsr,gwr,%p,'Ruhe'/",
    "%t/qh/fS;u2/f/br=gr/feu/%p,2(bgp);%p(Kern),2(kp)",
    "%t/qh/QQ;u2/f/hbrxx/feu/",
};

/// The token texts, each once as it stands and once with a plain unit: an
/// error in the geological units stops the run, so that the second reading
/// reaches its later fields.
QStringList tokentexte()
{
    QStringList texte;
    int n = 0;
    for (const char* muster : kTokenfaelle) {
        ++n;
        const double tiefe = 0.5 + (n % 40) * 0.25;
        QString text = QString::fromUtf8(muster);
        text.replace(QStringLiteral("%t"), QString::number(tiefe, 'f', 2));
        text.replace(QStringLiteral("%p"), QString::number(tiefe / 2, 'f', 2));
        QStringList felder = text.split(QLatin1Char('/'));
        felder[1] = QStringLiteral("qh");
        texte << text << felder.join(QLatin1Char('/'));
    }
    return texte;
}

/// The result lines of the token texts under every option set, by both
/// methods, with one catalogue.
QStringList tokenzeilen(const char* katalog, bool englisch)
{
    Interpreter s(katalog);
    s->sepkuerzelinenglisch = englisch ? JA : NEIN;
    s->graphikenglisch = [englisch] { return englisch; };
    QStringList zeilen;
    zeilen << QStringLiteral("# ") + QString::fromLatin1(katalog);
    for (const QString& t : tokentexte()) {
        for (int satz = 0; satz < 7; ++satz) {
            optionensetzen(*s.s, s.zuordnung, satz);
            for (const int methode : {NEIN, JA})
                zeilen << ergebniszeile(*s.s, t, satz, methode);
        }
    }
    return zeilen;
}

// The golden files ------------------------------------------------------------------------

bool gzschreiben(const char* pfad, const QByteArray& inhalt)
{
    gzFile f = gzopen(pfad, "wb9");
    if (!f)
        return false;
    const bool ok = gzwrite(f, inhalt.constData(), unsigned(inhalt.size())) == int(inhalt.size());
    return gzclose(f) == Z_OK && ok;
}

bool gzlesen(const char* pfad, QByteArray& inhalt)
{
    gzFile f = gzopen(pfad, "rb");
    if (!f)
        return false;
    char puffer[65536];
    int n = 0;
    while ((n = gzread(f, puffer, sizeof puffer)) > 0)
        inhalt.append(puffer, n);
    return gzclose(f) == Z_OK && n == 0;
}

/// Compares the result lines with the golden file (or rewrites it on request).
void mitgoldenvergleichen(const char* pfad, const QStringList& zeilen)
{
    const QByteArray jetzt = zeilen.join(QLatin1Char('\n')).toUtf8() + '\n';
    if (qEnvironmentVariableIsSet("QUOR_UPDATE_GOLDENS")) {
        ASSERT_TRUE(gzschreiben(pfad, jetzt));
        return;
    }
    QByteArray golden;
    ASSERT_TRUE(gzlesen(pfad, golden)) << "missing golden " << pfad << " (run tools/update_golden_traces.sh)";
    if (golden == jetzt)
        return;
    // Each differing line names its short text, its option set and method.
    const QList<QByteArray> g = golden.split('\n');
    const QList<QByteArray> j = jetzt.split('\n');
    EXPECT_EQ(g.size(), j.size()) << "the corpus has another number of texts";
    int gezeigt = 0;
    for (qsizetype i = 0; i < std::min(g.size(), j.size()) && gezeigt < 20; ++i) {
        if (g[i] == j[i])
            continue;
        ++gezeigt;
        ADD_FAILURE() << "line " << i + 1 << " differs:\n  golden: " << g[i].toStdString()
                      << "\n  now:    " << j[i].toStdString();
    }
}

} // namespace

TEST(SepKorpus, ResultsOfTheGeneratedCorpusAreUnchanged)
{
    QStringList zeilen = korpuszeilen("SEPKURZ.TXT", false);
    zeilen << korpuszeilen("SEPKURZ-e.TXT", true);
    mitgoldenvergleichen(kGolden, zeilen);
}

TEST(SepKorpus, ResultsOfTheTokenTextsAreUnchanged)
{
    QStringList zeilen = tokenzeilen("SEPKURZ.TXT", false);
    zeilen << tokenzeilen("SEPKURZ-e.TXT", true);
    mitgoldenvergleichen(kGoldenToken, zeilen);
}

// One interpreter reads text after text and keeps its working buffers from
// one to the next: whatever a text leaves behind must not reach the next.
// Long texts with every field, samples and groundwater alternate with the
// generated corpus read backwards (short, broken and empty texts among
// them), under changing options and methods, and every result is compared
// with an interpreter that reads only that text.
TEST(SepKorpus, EachTextAnswersAsInAFreshInterpreter)
{
    for (const bool englisch : {false, true}) {
        const char* katalog = englisch ? "SEPKURZ-e.TXT" : "SEPKURZ.TXT";
        Interpreter s(katalog);
        s->sepkuerzelinenglisch = englisch ? JA : NEIN;
        s->graphikenglisch = [englisch] { return englisch; };
        const SepKatalog k = s->katalog();
        const QStringList token = tokentexte();
        const QStringList korpus = Korpus(*s.s).texte();
        QStringList texte;
        for (qsizetype i = 0; i < korpus.size(); i += 3)
            texte << token[(i / 3) % token.size()] << korpus[korpus.size() - 1 - i];

        int abweichungen = 0;
        for (qsizetype n = 0; n < texte.size() && abweichungen < 20; ++n) {
            const int satz = int(n % 7);
            const int methode = (n / 7) % 2 ? JA : NEIN;
            optionensetzen(*s.s, s.zuordnung, satz);
            const QString weiter = ergebniszeile(*s.s, texte[n], satz, methode);

            tsep frisch;
            TQuorSepTexte zuordnung;
            frisch.katalogsetzen(k);
            frisch.sepkuerzelinenglisch = s->sepkuerzelinenglisch;
            frisch.graphikenglisch = s->graphikenglisch;
            frisch.zuordnung = [&zuordnung](int r, int p) { return zuordnung.gettextnr(r, p); };
            optionensetzen(frisch, zuordnung, satz);
            const QString allein = ergebniszeile(frisch, texte[n], satz, methode);
            if (weiter != allein) {
                ++abweichungen;
                ADD_FAILURE() << katalog << " text " << n << " after \""
                              << (n > 0 ? str(texte[n - 1]) : std::string())
                              << "\":\n  fresh:  " << str(allein) << "\n  reused: " << str(weiter);
            }
        }
    }
}
