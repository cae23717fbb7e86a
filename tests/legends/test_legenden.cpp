// The soil and consistency legend, the soil-type list, the general legend
// and the text legend: golden traces of their drawings, the choice and
// order of their entries, their blocks in every version they accept, and
// their files.
#include "tests/profiles/logtest.h"

#include "base/blatt.h"
#include "graphics/zeichensatz.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/textlegende.h"
#include "profiles/profildarstellung.h"

using logtest::expectGolden;
using logtest::LogTest;

namespace
{

/// A line reader over a list of lines.
Zeilenleser leser(const QStringList& zeilen, int& pos)
{
    pos = 0;
    return [&zeilen, &pos](QString& s) {
        if (pos >= zeilen.size())
            return false;
        s = zeilen[pos++];
        return true;
    };
}

/// The characters typed on the trace, joined (texts typed with a Windows font).
QString textinhalt(const TextTraceDevice& trace)
{
    QString r;
    for (const QString& z : trace.lines())
        if (z.startsWith(QStringLiteral("text "))) {
            const int a = int(z.indexOf(u'"'));
            r += z.mid(a + 1, z.size() - a - 2);
        } else if (!r.endsWith(u'|')) {
            r += u'|';
        }
    return r;
}

rkurz& kuerzel(int m) { return kurztabelle[m - kKuerzelMin]; }

class Legenden : public LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        altkuerzel = anzkuerzel;
        legende = std::make_unique<tbodkonlegende>();
        // The drawing area of the picture: 41.58 m over 1.4 sheet heights at 1:100.
        legende->initgrundwerte(0, 75, 41.58, 104.7, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    }
    void TearDown() override
    {
        for (int i = 1; i <= kProfileMax; ++i)
            bohrprofile[i].reset();
        anzbohrprofile = 0;
        anzkuerzel = altkuerzel;
        lagerungsdichtedin = NEIN;
        delete Bodenlegende;
        Bodenlegende = nullptr;
        delete textmemo;
        textmemo = nullptr;
        LogTest::TearDown();
    }

    /// Puts a profile with these layer codes (described by abbreviations) into slot nr.
    void profilsetzen(int nr, std::initializer_list<std::pair<float, std::array<int, 4>>> lagen)
    {
        bohrprofile[nr] = profil(5.0 * nr, lagen);
        for (int i = 1; i <= bohrprofile[nr]->schct; ++i)
            bohrprofile[nr]->sepdat->setzemitsepkurz(i, NEIN);
        anzbohrprofile = std::max(anzbohrprofile, nr);
    }

    /// Abbreviation entries 1..n with these codes and long texts.
    void kuerzelsetzen(std::initializer_list<std::pair<int, const char*>> eintraege)
    {
        int m = 0;
        for (const auto& [code, lang] : eintraege) {
            rkurz& k = kuerzel(++m);
            k = rkurz{};
            k.code = code;
            k.sl = QString::fromUtf8(lang);
            k.sku = QStringLiteral("K%1").arg(code);
            k.sk = k.sku;
        }
        anzkuerzel = m;
    }

    std::unique_ptr<tbodkonlegende> legende;
    int altkuerzel = 0;
};

QStringList texte(const std::vector<rbodenarteintrag>& liste)
{
    QStringList t;
    for (const rbodenarteintrag& e : liste)
        t << e.text;
    return t;
}

} // namespace

TEST_F(Legenden, SoilLegendOfANewDocumentShowsElevenConsistencies)
{
    legende->paint();
    EXPECT_DOUBLE_EQ(legende->lhoehe, 11 * 7.0 + 15) << "eleven consistency rows of 7 mm";
    EXPECT_GE(legende->lbreite, 30.0);
    expectGolden(QStringLiteral("bodkonlegende_standard"), trace.text(), QStringLiteral("legends"));

    legende->mitlegende = NEIN;
    trace.clear();
    legende->paint();
    EXPECT_TRUE(trace.text().isEmpty()) << "a hidden legend draws nothing";
}

TEST_F(Legenden, ConsistencyEntriesFollowTheTableAndTheDinNaming)
{
    profilsetzen(1, {{1.0f, {10, 0, 0, 0}}});
    rks& p = *bohrprofile[1];
    p.konct = 3;
    p.kon[1] = {0, 1, 4};
    p.kon[2] = {1, 2, 34};
    p.kon[3] = {2, 3, 0}; // no entry of the table
    legende->mitallekon = NEIN;
    legende->mitvorhkon = JA;
    auto wahl = legende->konsistenzwahl();
    std::vector<int> gesetzt;
    for (int i = 0; i < kKonsistenzeintraege; ++i)
        if (wahl[size_t(i)])
            gesetzt.push_back(i + 1);
    EXPECT_EQ(gesetzt, (std::vector<int>{5, 6})) << "\"steif - halbfest\" above \"steif\"";

    // DIN naming: four density entries, "sehr locker" joins "locker".
    legende->mitvorhkon = NEIN;
    legende->mitallelag = JA;
    lagerungsdichtedin = JA;
    lockerelagerunghohlkreis = NEIN;
    wahl = legende->konsistenzwahl();
    gesetzt.clear();
    for (int i = 0; i < kKonsistenzeintraege; ++i)
        if (wahl[size_t(i)])
            gesetzt.push_back(i + 1);
    EXPECT_EQ(gesetzt, (std::vector<int>{13, 14, 15, 16}));
    setwindowsschriften(true);
    legende->paint();
    setwindowsschriften(false);
    EXPECT_TRUE(textinhalt(trace).contains(QStringLiteral("locker bis sehr locker"))) << textinhalt(trace).toStdString();
}

TEST_F(Legenden, SoilTypesAreCollectedOnceFilteredAndSorted)
{
    kuerzelsetzen({{30, "Sand"}, {10, "Ton"}, {20, "Schluff"}, {20, "schluffig"}, {40, "kiesig"}, {50, "Kies"}});
    profilsetzen(1, {{1.0f, {30, 0, 40, 0}}, {2.0f, {10, 0, 0, 0}}, {3.0f, {30, 0, 0, 0}}});
    profilsetzen(2, {{1.5f, {20, 0, 0, 0}}, {2.5f, {40, 50, 0, 0}}});
    legende->mitvorhhptbod = JA;
    int auf = JA;
    legende->bodenaufsteigend = &auf;
    // Main soils only: slots 1 and 2; each code once; abbreviations in descending code order.
    EXPECT_EQ(texte(legende->bodenarten()),
              (QStringList{QStringLiteral("Kies"), QStringLiteral("Sand"), QStringLiteral("Schluff"),
                           QStringLiteral("Ton")}))
        << "\"kiesig\" (lower case) is withdrawn while secondary soils are off";
    // Secondary soils on: code 40 in slot 3 too, "kiesig" no longer withdrawn; ascending.
    legende->mitvorhnebbod = JA;
    legende->mitkurztext = JA;
    auf = NEIN;
    EXPECT_EQ(texte(legende->bodenarten()),
              (QStringList{QStringLiteral("Ton (K10)"), QStringLiteral("Schluff (K20)"), QStringLiteral("Sand (K30)"),
                           QStringLiteral("kiesig (K40)"), QStringLiteral("Kies (K50)")}));
    // With long text off the abbreviation text stands alone; both off: nothing drawn.
    legende->mitlangtext = NEIN;
    EXPECT_EQ(legende->bodenarten().front().text, QStringLiteral("K10"));
    legende->mitvorhhptbod = legende->mitvorhnebbod = NEIN;
    EXPECT_TRUE(legende->bodenarten().empty());
}

TEST_F(Legenden, GoldenSoilLegendWithManySoilKindsInColumns)
{
    kuerzelsetzen({{10, "Ton"}, {20, "Schluff"}, {30, "Sand"}, {40, "Kies"}, {50, "Steine"}, {60, "Fels"},
                   {70, "Mudde"}, {80, "Auffüllung"}});
    profilsetzen(1, {{1.0f, {10, 20, 0, 0}}, {2.0f, {30, 40, 0, 0}}, {3.0f, {50, 60, 0, 0}},
                     {4.0f, {70, 80, 0, 0}}});
    legende->mitvorhhptbod = JA;
    legende->anzsaeulen = 3;
    legende->ro = 250;
    legende->paint();
    EXPECT_DOUBLE_EQ(legende->lhoehe, 11 * 7.0 + 15) << "the consistencies are taller than 3 rows";
    expectGolden(QStringLiteral("bodkonlegende_spalten"), trace.text(), QStringLiteral("legends"));
    // Eight soil columns in three legend columns of 3, 3 and 2, filled from the top down.
    // Abbreviation entries stand in descending code order: the last drawn is the lowest code.
    EXPECT_EQ(legende->eigen->lage(1).ftxt, QStringLiteral("Ton"));
    EXPECT_EQ(legende->eigen->lage(1).bodart[1], 10);
    const double p = legende->lbreite;
    EXPECT_GT(p, 3 * 1.5 * legende->saubreite);
    EXPECT_GE(legende->eigen->myhoehe, (legende->oben - 10 - 1 * 1.3 * 7) * legende->my_my - 1e-3);
}

TEST_F(Legenden, SoilLegendBlockInEveryVersion)
{
    legende->ueberschrift = QStringLiteral("Zeichenerklärung");
    legende->anzsaeulen = 4;
    legende->mitallelag = JA;
    legende->mitvorhlag = JA;
    legende->mitalleverwitterung = JA;
    legende->mitvorhverwitterung = JA;
    legende->maghoeheueber = 25;
    legende->vorhandenenehmen = NEIN;
    legende->ro = 1;
    const QStringList block = legende->blockspeichern();
    ASSERT_EQ(block.size(), 20);
    EXPECT_EQ(block[8], QStringLiteral("5\t5\t5\t"));
    EXPECT_EQ(block[19], QStringLiteral("1  255  255"));

    struct Fall {
        int version;
        bool einstellungen;
        double heading;
        quint8 verwitterung;
    } faelle[] = {{51, false, 25, JA}, {44, false, 25, JA}, {13, true, 25, NEIN}};
    for (const Fall& f : faelle) {
        tbodkonlegende b;
        int pos = 0;
        ASSERT_TRUE(b.blockladen(leser(block, pos), f.version, f.einstellungen)) << f.version;
        EXPECT_EQ(pos, 20);
        EXPECT_EQ(b.maghoeheueber, f.heading);
        EXPECT_EQ(b.mitalleverwitterung, f.verwitterung) << f.version << f.einstellungen;
        EXPECT_EQ(b.mitvorhlag, JA);
        if (!f.einstellungen) {
            EXPECT_EQ(b.blockspeichern(), block) << "written back unchanged";
        }
    }
    // Before version 44 lines 8 and 9 are missing; before 28 the heading size too.
    QStringList alt = block;
    alt.removeAt(8);
    alt.removeAt(7);
    alt.removeAt(2);
    tbodkonlegende b;
    int pos = 0;
    ASSERT_TRUE(b.blockladen(leser(alt, pos), 27, false));
    EXPECT_EQ(pos, 17);
    EXPECT_EQ(b.maghoeheueber, 35.0);
    EXPECT_EQ(b.mitallelag, NEIN);
    EXPECT_EQ(b.vorhandenenehmen, NEIN);

    // A foreign first line hides the legend and reads nothing more; no rows per column become one.
    QStringList fremd{QStringLiteral("etwas anderes")};
    ASSERT_TRUE(b.blockladen(leser(fremd, pos), 51, false));
    EXPECT_EQ(b.mitlegende, NEIN);
    QStringList null = block;
    null[3] = QStringLiteral("0");
    ASSERT_TRUE(b.blockladen(leser(null, pos), 51, false));
    EXPECT_EQ(b.anzsaeulen, 1);
    QStringList kaputt = block;
    kaputt[12] = QStringLiteral("keine Zahl");
    EXPECT_FALSE(b.blockladen(leser(kaputt, pos), 51, false));
}

TEST_F(Legenden, UserSoilListTextsCodesAndBlocks)
{
    TBodenlegende b;
    b.aktliststr = {QStringLiteral(" S (Sand) "), QStringLiteral("Mu"), QStringLiteral("G (Kies)")};
    b.aktlistcode = {QStringLiteral("30"), QStringLiteral("x"), QStringLiteral("40")};
    b.aktivieren();
    struct {
        int lang, kurz;
        const char* text1;
        const char* text2;
    } faelle[] = {{JA, NEIN, "Sand", ""}, {NEIN, JA, "S", "Mu"}, {JA, JA, "S (Sand)", "Mu"}, {NEIN, NEIN, "S (Sand)", "Mu"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(b.getaktliststr(1, f.lang, f.kurz), QString::fromUtf8(f.text1));
        EXPECT_EQ(b.getaktliststr(2, f.lang, f.kurz), QString::fromUtf8(f.text2));
    }
    EXPECT_EQ(b.getaktlistcode(1), 30);
    EXPECT_EQ(b.getaktlistcode(2), 0) << "not a number";
    EXPECT_EQ(b.getaktlistcode(4), 0);

    // Block: count, then list text, stored text, code.
    const QStringList block = b.save();
    ASSERT_EQ(block.size(), 10);
    TBodenlegende c;
    int pos = 0;
    ASSERT_TRUE(c.load(leser(block, pos), false));
    EXPECT_EQ(c.save(), block);
    ASSERT_TRUE(c.load(leser(QStringList{QStringLiteral("0")}, pos), true));
    EXPECT_EQ(c.getaktlistcount(), 3) << "skipping keeps the list";
    QStringList zuviel{QString::number(kBodenlegendeMax + 1)};
    EXPECT_FALSE(c.load(leser(zuviel, pos), false));
    EXPECT_EQ(c.getaktlistcount(), 3);

    // The legend list of the form: one entry per catalogue entry, moves, removal, file lines.
    EXPECT_FALSE(c.eintraguebernehmen(QStringLiteral(" S (Sand) "), QStringLiteral("30"))) << "text and code listed";
    EXPECT_TRUE(c.eintraguebernehmen(QStringLiteral(" S (Sand) "), QStringLiteral("31")));
    c.verschieben(0, 99);
    EXPECT_EQ(c.legendenwerte.last(), QStringLiteral(" S (Sand) "));
    EXPECT_EQ(c.legendencode.last(), QStringLiteral("30"));
    EXPECT_TRUE(c.entfernen(3));
    EXPECT_FALSE(c.entfernen(3));
    const QStringList datei = c.dateizeilen();
    EXPECT_EQ(datei.first(), QStringLiteral("QUORBodenartlegende"));
    TBodenlegende d;
    EXPECT_TRUE(d.dateiauszeilen(datei));
    EXPECT_EQ(d.legendenwerte, c.legendenwerte);
    EXPECT_EQ(d.getaktlistcount(), 0) << "a loaded file is stored only with OK";
    QStringList falsch = datei;
    falsch[0] = QStringLiteral("QUORBodenart");
    EXPECT_FALSE(d.dateiauszeilen(falsch));
}

TEST_F(Legenden, UserSoilListDrawsItsEntriesInOrderButSkipsCodeZero)
{
    Bodenlegende = new TBodenlegende;
    Bodenlegende->aktliststr = {QStringLiteral("S (Sand)"), QStringLiteral("X (kaputt)"), QStringLiteral("T (Ton)")};
    Bodenlegende->aktlistcode = {QStringLiteral("30"), QStringLiteral("?"), QStringLiteral("10")};
    legende->vorhandenenehmen = NEIN;
    legende->mitallekon = NEIN;
    legende->paint();
    EXPECT_DOUBLE_EQ(legende->lhoehe, 3 * 7.0 * 1.3 + 15) << "the entry without a code counts for the size";
    EXPECT_FALSE(trace.text().contains(QStringLiteral("kaputt"))) << "but is not drawn";
    EXPECT_EQ(legende->eigen->lage(1).ftxt, QStringLiteral("Ton")) << "the last drawn is the list's last";
}

TEST_F(Legenden, GoldenGeneralLegendInTwoColumns)
{
    tallgemeinlegende a;
    a.initgrundwerte(0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    a.paint();
    EXPECT_TRUE(trace.text().isEmpty()) << "hidden by default";
    a.boollegende = JA;
    a.ueberschrift = QStringLiteral("Projekt Nord");
    a.anzzeilen = 1;
    a.mitdateinamen = 2;
    a.myrgb = {250, 240, 230};
    legendendienste.dokumentname = [] { return QStringLiteral("/nicht/da/demo.kzq"); };
    a.paint();
    expectGolden(QStringLiteral("allgemeinlegende_spalten"), trace.text(), QStringLiteral("legends"));
    // The second column starts at the first one's right edge, level with the heading.
    EXPECT_GT(a.xleghilf, a.xleg);
    EXPECT_EQ(zeilen(QStringLiteral("fill")).size(), 1);

    // Short name, date and time: four lines in two columns of two.
    a.anzzeilen = 2;
    a.mitdateinamen = 1;
    a.mitdatumuhrzeit = 3;
    trace.clear();
    setwindowsschriften(true);
    a.paint();
    const QString t = textinhalt(trace);
    EXPECT_TRUE(t.contains(QStringLiteral("Datei: demo.kzq"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Datum: "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Uhrzeit: "))) << t.toStdString();
    // A heading of blanks writes no line.
    a.ueberschrift = QStringLiteral("   ");
    a.mitdatumuhrzeit = 0;
    a.mitdateinamen = 0;
    trace.clear();
    a.paint();
    setwindowsschriften(false);
    legendendienste.dokumentname = nullptr;
    EXPECT_TRUE(textinhalt(trace).remove(u'|').isEmpty());

    // The block, and moving by the box's lower left corner.
    tallgemeinlegende b;
    int pos = 0;
    const QStringList block = a.save();
    EXPECT_EQ(block[8], QStringLiteral("0\t250\t240\t230\t"));
    ASSERT_TRUE(b.load(leser(block, pos)));
    EXPECT_EQ(b.blockzeilen(), block);
    double x = 0, y = 0;
    a.getxy(x, y);
    const double xalt = a.xleg, yalt = a.yleg;
    a.xysetzen(x, y);
    EXPECT_DOUBLE_EQ(a.xleg, xalt);
    EXPECT_DOUBLE_EQ(a.yleg, yalt);
}

TEST_F(Legenden, GoldenTextLegendAndItsBlock)
{
    textmemo = new Ttextmemo;
    textmemo->zeilen = {QStringLiteral("Freier Text 1"), QStringLiteral("  eingerückt")};
    ttextlegende t;
    t.boollegende = JA;
    t.ueberschrift = QStringLiteral("Zeichen");
    t.probensymbol[2].darstellen = JA;
    t.anzzeilen = 5;
    const double alt[] = {blatthoehe, relrandlinks, relrandrechts, rechterrand};
    blatthoehe = 297;
    relrandlinks = relrandrechts = 0.05;
    rechterrand = 41.58;
    t.paint();
    blatthoehe = alt[0];
    relrandlinks = alt[1];
    relrandrechts = alt[2];
    rechterrand = alt[3];
    expectGolden(QStringLiteral("textlegende"), trace.text(), QStringLiteral("legends"));
    // Heading and four groundwater entries fill the first column; the rest starts a second.
    EXPECT_GT(t.xleghilf, t.xleg);

    const QStringList block = t.save();
    EXPECT_EQ(block[9], QStringLiteral("5 2 # 6 # 1 # s # "));
    EXPECT_EQ(block[14], QStringLiteral("5 3 # 5 # 2 # r # "));
    EXPECT_EQ(block.size(), 9 + 25 + 3);
    ttextlegende u;
    textmemo->zeilen.clear();
    int pos = 0;
    ASSERT_TRUE(u.load(leser(block, pos)));
    EXPECT_EQ(u.save(), block);
    EXPECT_EQ(textmemo->zeilen.size(), 2);

    // Line a: a field that is no number leaves its value; without "#" no sample part.
    QStringList b2 = block;
    b2[9] = QStringLiteral("x 4 # 5 # y # q # ");
    b2[19] = QStringLiteral("6 1");
    ASSERT_TRUE(u.load(leser(b2, pos)));
    EXPECT_EQ(u.gwsymbol[1].darstellen, JA);
    EXPECT_EQ(u.gwsymbol[1].art, 4);
    EXPECT_EQ(u.probensymbol[1].darstellen, JA);
    EXPECT_EQ(u.probensymbol[1].art, 1);
    EXPECT_EQ(u.probensymbol[1].zch, QChar(u'q'));
    EXPECT_EQ(u.probensymbol[3].darstellen, NEIN) << "samples start from their defaults";
    EXPECT_EQ(u.gwsymbol[3].darstellen, NEIN);
    // More than five groundwater entries: the extra ones are read and dropped.
    QStringList b3 = block.mid(0, 9 + 25);
    b3[8] = QStringLiteral("6");
    b3 << QStringLiteral("5 1") << QStringLiteral("1") << QStringLiteral("2") << QStringLiteral("3")
       << QStringLiteral("R") << QStringLiteral("1") << QStringLiteral("nur eine");
    ASSERT_TRUE(u.load(leser(b3, pos)));
    EXPECT_EQ(textmemo->zeilen, QStringList{QStringLiteral("nur eine")});
    QStringList b4 = block;
    b4[8] = QStringLiteral("100000");
    EXPECT_FALSE(u.load(leser(b4, pos)));
}
