// The interpretation of SEP short texts against the shipped catalogue.
#include "base/globale.h"
#include "sep/sepfehlerdialog.h"
#include "sep_testhilfe.h"

#include "platform/modal.h"

#include <optional>
#include <random>

using namespace septest;

namespace
{

using Fehlerliste = std::vector<std::pair<const char*, const char*>>;

std::string fehlertext(const std::vector<SepFehler>& f)
{
    std::string s;
    for (const SepFehler& e : f)
        s += "[" + str(e.kategorie) + ": " + str(e.meldung) + "] ";
    return s;
}

void erwartefehler(const std::vector<SepFehler>& ist, const Fehlerliste& soll, const std::string& fall)
{
    ASSERT_EQ(ist.size(), soll.size()) << fall << ": " << fehlertext(ist);
    for (size_t i = 0; i < soll.size(); ++i) {
        EXPECT_EQ(str(ist[i].kategorie), soll[i].first) << fall;
        EXPECT_EQ(str(ist[i].meldung), soll[i].second) << fall;
    }
}

} // namespace

// One short text with everything it should give under the default options.
struct Langtextfall {
    const char* kurztext;
    float tiefe;
    const char* a1;
    const char* a2;
    const char* b;
    const char* sktxt;
    std::array<int, 4> codes; // getcodenummern under the new code method
    Fehlerliste fehler;
};

TEST(SepInterpret, TableOfShortTexts)
{
    const Langtextfall faelle[] = {
        // The worked example: depth, unit, fine sand with weakly silty
        // secondary part, genesis, brownish grey, moist, one bag sample.
        {"2.40/qh/fS;u2/f/br=gr/feu/1.5-2.4,2(bgp)",
         2.4f,
         "Feinsand",
         "bräunlich grau",
         "schwach schluffig",
         "qh, fS, u', f, br, gr, feu",
         {31, 20, 0, 0},
         {}},
        {"3,5//S,G;u,s2",
         3.5f,
         "Sand + Kies",
         "",
         "schluffig, schwach sandig",
         "S, G, u, s'",
         {30, 40, 20, 30},
         {}},
        {"-1.2//T;fs4,g1",
         1.2f,
         "Ton",
         "",
         "stark feinsandig, sehr schwach kiesig",
         "T, f@s, g'",
         {10, 31, 40, 0},
         {}},
        {"4.1//mS,gS,fG;g//hbr,dgr",
         4.1f,
         "Mittelsand + Grobsand + Feinkies",
         "hellbraun, dunkelgrau",
         "kiesig",
         "mS, gS, fG, g, hbr, dgr",
         {32, 33, 41, 40},
         {}},
        {"2/qw/Mg;s,g,x/gm/rt=br/kos3,wf3",
         2.f,
         "Geschiebemergel",
         "rötlich braun",
         "sandig, kiesig, steinig",
         "qw, Mg, s, g, x, gm, rt, br, kos3, wf3",
         {400, 30, 40, 50},
         {}},
        {"3.5", 3.5f, "", "", "", "", {0, 0, 0, 0}, {}},
        // A run that stops early leaves the short text untidied.
        {"1.0/zz/S",
         1.f,
         "",
         "",
         "",
         ",",
         {0, 0, 0, 0},
         {{"Stratigraphie", "Kürzel \"zz\" nicht vorhanden!"}}},
        {"", 0.f, "", "", "", "", {0, 0, 0, 0}, {{"Tiefen", "Fehlerhafte Schicht-Tiefenangabe !"}}},
        {"abc/qh/S", 0.f, "", "", "", "", {0, 0, 0, 0}, {{"Tiefen", "Fehlerhafte Schicht-Tiefenangabe !"}}},
        {"2,5.1/qh/S", 0.f, "", "", "", "", {0, 0, 0, 0}, {{"Tiefen", "Fehlerhafte Schicht-Tiefenangabe !"}}},
        {"nan/qh/S", 0.f, "", "", "", "", {0, 0, 0, 0}, {{"Tiefen", "Fehlerhafte Schicht-Tiefenangabe !"}}},
        // The same missing abbreviation twice in one field is listed once,
        // in another field again; the petrography does not stop the run.
        {"2/qh/S,QQ,QQ;QQ/QQ/gr",
         2.f,
         "Sand",
         "grau",
         "",
         "qh, S, gr",
         {30, 0, 0, 0},
         {{"Petrographie Hauptgemenge", "Kürzel \"QQ\" nicht vorhanden!"},
          {"Petrographie Nebengemenge", "Kürzel \"QQ\" nicht vorhanden!"},
          {"Genese", "Kürzel \"QQ\" nicht vorhanden!"}}},
        // A blank before the comma belongs to the abbreviation.
        {"2//fS ,G",
         2.f,
         "+ Kies",
         "",
         "",
         "G",
         {40, 0, 0, 0},
         {{"Petrographie Hauptgemenge", "Kürzel \"fS \" nicht vorhanden!"}}},
        // A bracket error ends the run; petrography errors carry the main word.
        {"2//S;(u/f/gr",
         2.f,
         "",
         "",
         "",
         ",",
         {0, 0, 0, 0},
         {{"Klammerung", "Klammerung in \"Petrographie Hauptgemenge\" fehlerhaft !"}}},
        {"2/(qh/S",
         2.f,
         "",
         "",
         "",
         "",
         {0, 0, 0, 0},
         {{"Klammerung", "Klammerung in \"Stratigraphie\" fehlerhaft !"}}},
        {"2//S//gr/'nass",
         2.f,
         "Sand",
         "grau",
         "",
         ",, S , ,, gr ,",
         {30, 0, 0, 0},
         {{"Hochkomma", "Hochkomma in \"Zusätze\" fehlerhaft !"}}},
        // A composed colour whose rest has no match is reported once.
        {"2//S//hbrxx",
         2.f,
         "Sand",
         "hellbraun",
         "",
         "S",
         {30, 0, 0, 0},
         {{"Farbe", "Kürzel \"xx\" nicht vorhanden!"}}},
        // Brackets, free texts, dashes, prefixed words in other fields.
        {"2//S(G),'sehr fest'-T;u/S:qh",
         2.f,
         "Sand (Kies), sehr fest - Ton",
         "",
         "schluffig",
         "S, G - T, u, qh",
         {30, 40, 10, 20},
         {}},
        // An empty field in the middle leaves no empty piece in the short text.
        {"2/qh/S//gr", 2.f, "Sand", "grau", "", "qh, S, gr", {30, 0, 0, 0}, {}},
        // A prefixed word is looked up in its own table but written into the
        // field it stands in.
        {"2//S//S:qh", 2.f, "Sand", "Holozän", "", "S, qh", {30, 0, 0, 0}, {}},
        {"2.5/qh/S$", 2.5f, "Sand", "", "", "qh, S", {30, 0, 0, 0}, {}},
        {"2//^s,^t;k3",
         2.f,
         "Sandstein + Tonstein",
         "",
         "stark kalkhaltig",
         "^s, ^t, k3",
         {240, 260, 0, 0},
         {}},
    };
    for (const Langtextfall& f : faelle) {
        Interpreter s;
        const std::vector<SepFehler> fehler = s->interpretiere(QString::fromUtf8(f.kurztext), NEIN);
        erwartefehler(fehler, f.fehler, f.kurztext);
        EXPECT_FLOAT_EQ(s->gettiefe(), f.tiefe) << f.kurztext;
        EXPECT_EQ(str(s->getlangtextsoloquor(1)), f.a1) << f.kurztext;
        EXPECT_EQ(str(s->getlangtextsoloquor(2)), f.a2) << f.kurztext;
        EXPECT_EQ(str(s->getlangtextsoloquor(3)), f.b) << f.kurztext;
        QString kurz;
        s->getkurztext(kurz);
        EXPECT_EQ(str(kurz), f.sktxt) << f.kurztext;
        std::array<int, 4> codes{};
        s->getcodenummern(codes[0], codes[1], codes[2], codes[3]);
        EXPECT_EQ(codes, f.codes) << f.kurztext;
    }
}

TEST(SepInterpret, WorkedExampleInDetail)
{
    Interpreter s;
    ASSERT_TRUE(s->interpretiere(QStringLiteral("2.40/qh/fS;u2/f/br=gr/feu/1.5-2.4,2(bgp)"), JA).empty());
    EXPECT_EQ(str(s->sstrati), "Holozän");
    EXPECT_EQ(str(s->sgenese), "fluviatil");
    EXPECT_EQ(str(s->azusatz[cccc]), "feucht");
    // The old code method puts every code into one list.
    EXPECT_EQ(s->geti1(), 31);
    EXPECT_EQ(s->geti2(), 20);
    EXPECT_EQ(s->geti3(), 0);
    QString t;
    s->gettiefestr(t);
    EXPECT_EQ(str(t), "2.40");
    QString sp1, sp2, sp3;
    s->getspalte456(1, sp1, sp2, sp3, 100, 100, 100);
    EXPECT_EQ(str(sp1), "Lockergestein Beutelprobe");
    EXPECT_EQ(str(sp2), "");
    EXPECT_EQ(str(sp3), "2.40");
    int art = -1;
    s->getprobenart(1, art);
    EXPECT_EQ(art, 3);
    EXPECT_EQ(str(s->getprobentext()), "2.40,Lockergestein (Beutelprobe)");
    EXPECT_EQ(str(s->getstrati()), "qh");
    EXPECT_EQ(str(s->getpetro()), "fS;u2");
    EXPECT_EQ(str(s->getfarbe()), "br=gr");
    // The same text with all three option-dependent layouts.
    s.zuordnung.settextnr(1, 1, sdStrati);
    s.zuordnung.settextnr(1, 2, sdHauptboden);
    s.zuordnung.settextnr(1, 3, sdGenese);
    s.zuordnung.settextnr(2, 2, sdZusaetze);
    s.zuordnung.settextnr(3, 2, sdProben);
    EXPECT_EQ(str(s->getlangtextsoloquor(1)), "Holozän + Feinsand + fluviatil");
    EXPECT_EQ(str(s->getlangtextsoloquor(2)), "bräunlich grau, feucht");
    EXPECT_EQ(str(s->getlangtextsoloquor(3)), "schwach schluffig, 2.40 Lockergestein Beutelprobe");
}

TEST(SepInterpret, JoiningTwoMainSoils)
{
    const std::pair<int, const char*> faelle[] = {
        {0, "Sand, Kies"}, {1, "Sand + Kies"}, {2, "Sand und Kies"}, {3, "Sand / Kies"}};
    for (const auto& [option, erwartet] : faelle) {
        Interpreter s;
        s->hauptbodenmitundtrennen = option;
        ASSERT_TRUE(s->interpretiere(QStringLiteral("1//S,G"), NEIN).empty());
        EXPECT_EQ(str(s->spetroh), erwartet) << option;
    }
    Interpreter s;
    s->hauptbodenmitundtrennen = 2;
    s->graphikenglisch = [] { return true; };
    s->interpretiere(QStringLiteral("1//S,G"), NEIN);
    EXPECT_EQ(str(s->spetroh), "Sand and Kies");
}

TEST(SepInterpret, LookupsFollowChangesOfTheCatalogue)
{
    Interpreter s;
    ASSERT_TRUE(s->interpretiere(QStringLiteral("1//S"), NEIN).empty());
    EXPECT_EQ(str(s->spetroh), "Sand");
    int sand = 0;
    for (int i = 1; i <= s->anzpetroh; ++i)
        if (s->petroh[size_t(i)].sk == QStringLiteral("S"))
            sand = i;
    ASSERT_GT(sand, 0);

    // The editor's way: an entry renamed in place, then announced.
    s->petroh[size_t(sand)].sk = QStringLiteral("Sa");
    s->katalogveraendert();
    EXPECT_FALSE(s->interpretiere(QStringLiteral("1//S"), NEIN).empty()) << "the old abbreviation is gone";
    ASSERT_TRUE(s->interpretiere(QStringLiteral("1//Sa"), NEIN).empty());
    EXPECT_EQ(str(s->spetroh), "Sand");

    // Unannounced: a renamed hit is noticed, and a new count rebuilds too.
    s->petroh[size_t(sand)].sk = QStringLiteral("S");
    EXPECT_FALSE(s->interpretiere(QStringLiteral("1//Sa"), NEIN).empty());
    s->petroh[size_t(s->anzpetroh + 1)] = s->petroh[size_t(sand)];
    s->petroh[size_t(s->anzpetroh + 1)].sk = QStringLiteral("Zz");
    ++s->anzpetroh;
    ASSERT_TRUE(s->interpretiere(QStringLiteral("1//Zz"), NEIN).empty());
    EXPECT_EQ(str(s->spetroh), "Sand");

    // Among equal abbreviations the first in table order answers, as the
    // scan did.
    s->petroh[size_t(s->anzpetroh)].sl = QStringLiteral("Zweiter");
    s->petroh[size_t(sand)].sk = QStringLiteral("Zz");
    s->katalogveraendert();
    ASSERT_TRUE(s->interpretiere(QStringLiteral("1//Zz"), NEIN).empty());
    EXPECT_EQ(str(s->spetroh), "Sand");
}

TEST(SepInterpret, AbbreviationsInSeveralTablesAnswerByTableAndColumn)
{
    // "Xy2" twice among the additions (column h first, then column c) and
    // once among the colours; "Zq" a main soil and a secondary soil.
    Interpreter s;
    SepKatalog k = s->katalog();
    auto eintrag = [](const char* kurz, const char* lang, QChar spalte, int code = 0) {
        rusepkurz e;
        e.sk = e.sku = QString::fromUtf8(kurz);
        e.sl = QString::fromUtf8(lang);
        e.spal = spalte;
        e.code = code;
        return e;
    };
    auto& zusaetze = k.tabellen[size_t(SepTabelle::zusaetze)];
    zusaetze.push_back(eintrag("Xy2", "Gruppe", QLatin1Char('h')));
    zusaetze.push_back(eintrag("Xy2", "Zustand", QLatin1Char('c')));
    k.tabellen[size_t(SepTabelle::farben)].push_back(eintrag("Xy2", "farbig", QLatin1Char('-')));
    k.tabellen[size_t(SepTabelle::petroh)].push_back(eintrag("Zq", "Haupt", QLatin1Char('-'), 77));
    k.tabellen[size_t(SepTabelle::petron)].push_back(eintrag("Zq", "neben", QLatin1Char('-'), 78));
    s->katalogsetzen(k);

    struct Fall {
        const char* kurztext;
        const char *haupt, *neben, *farbe, *spalte_c, *spalte_h;
    } const faelle[] = {
        // A secondary soil word that is an addition of column b or c takes
        // that addition, keeps its digit and gives no intensity.
        {"1//S;Xy2", "Sand", "Zustand", "", "", ""},
        // In the additions the first entry in table order answers.
        {"1/////Xy2", "", "", "", "", "Gruppe"},
        {"1////Xy2", "", "", "farbig", "", ""},
        // Main soils are searched before secondary soils, in both fields.
        {"1//Zq;Zq", "Haupt", "Haupt", "", "", ""},
        {"1//Zq2", "schwach Haupt", "", "", "", ""},
    };
    for (const Fall& f : faelle) {
        ASSERT_TRUE(s->interpretiere(QString::fromUtf8(f.kurztext), NEIN).empty()) << f.kurztext;
        EXPECT_EQ(str(s->spetroh.trimmed()), f.haupt) << f.kurztext;
        EXPECT_EQ(str(s->spetron.trimmed()), f.neben) << f.kurztext;
        EXPECT_EQ(str(s->sfarbe.trimmed()), f.farbe) << f.kurztext;
        EXPECT_EQ(str(s->azusatz[cccc].trimmed()), f.spalte_c) << f.kurztext;
        EXPECT_EQ(str(s->azusatz[hhhh].trimmed()), f.spalte_h) << f.kurztext;
    }
}

TEST(SepInterpret, IntensityMarks)
{
    struct Fall {
        const char* kurztext;
        int zweistriche, stern;
        const char* neben;
        const char* sktxt;
    };
    const Fall faelle[] = {
        {"1//S;u2", NEIN, NEIN, "schwach schluffig", "S, u'"},
        {"1//S;u1", NEIN, NEIN, "sehr schwach schluffig", "S, u'"},
        {"1//S;u1", JA, NEIN, "sehr schwach schluffig", "S, u''"},
        {"1//S;g4", NEIN, NEIN, "stark kiesig", "S, @g"},
        {"1//S;gs5", NEIN, NEIN, "sehr stark grobsandig", "S, g@s"},
        {"1//S;g4", NEIN, JA, "stark kiesig", "S, g*"},
        {"1//S;u3", NEIN, NEIN, "mittel schluffig", "S, u"},
        {"1//S;k3", NEIN, NEIN, "stark kalkhaltig", "S, k3"},
    };
    for (const Fall& f : faelle) {
        Interpreter s;
        s->geringmit2strichen = f.zweistriche;
        s->qualitaet_ohneueberstrich = f.stern;
        ASSERT_TRUE(s->interpretiere(QString::fromUtf8(f.kurztext), NEIN).empty()) << f.kurztext;
        EXPECT_EQ(str(s->spetron), f.neben) << f.kurztext;
        QString k;
        s->getkurztext(k);
        EXPECT_EQ(str(k), f.sktxt) << f.kurztext;
    }
}

TEST(SepInterpret, EveryAdditionTakesAnIntensityDigit)
{
    // The digit is taken off an addition that is not itself in the catalogue
    // and the rest is looked up: "feu4" is strongly moist, in every catalogue
    // language. Abbreviations with digits of their own are left out (a
    // second digit would be read first).
    for (const char* katalog : {"SEPKURZ.TXT", "SEPKURZ-e.TXT"}) {
        Interpreter s(katalog);
        ASSERT_GT(s->anzzusaetze, 50) << katalog;
        const QString woerter[6] = {{},           s->txtsehrschwach, s->txtschwach,
                                    s->txtmittel, s->txtstark,       s->txtsehrstark};
        for (int i = 1; i <= s->anzzusaetze; ++i) {
            const rusepkurz z = s->zusaetze[size_t(i)];
            if (std::any_of(z.sk.cbegin(), z.sk.cend(), [](QChar c) { return c.isDigit(); }))
                continue;
            for (int q = 1; q <= 5; ++q) {
                const QString text = QStringLiteral("2//S///") + z.sk + QString::number(q);
                const std::vector<SepFehler> fehler = s->interpretiere(text, NEIN);
                EXPECT_TRUE(fehler.empty()) << katalog << " " << str(text) << ": " << fehlertext(fehler);
                const QString spalten =
                    QStringList(s->azusatz.cbegin(), s->azusatz.cend()).join(QLatin1Char('|'));
                EXPECT_TRUE(spalten.contains(woerter[q] + QLatin1Char(' ') + z.sl))
                    << katalog << " " << str(text) << ": " << str(spalten);
            }
        }
    }
    Interpreter s;
    ASSERT_TRUE(s->interpretiere(QStringLiteral("2//S///feu4,wu2"), NEIN).empty());
    EXPECT_EQ(str(s->azusatz[cccc]), "stark feucht");
    EXPECT_EQ(str(s->azusatz[bbbb]), "schwach mit Wurzeln");
    EXPECT_EQ(str(s->getkurztext()), "S, fe@u, wu'");
}

TEST(SepInterpret, LimeMarksConsistencyBitsAndSoilGroup)
{
    struct Fall {
        const char* kurztext;
        const char* kalk;
        int konsistenz;
        const char* gruppe;
    };
    const Fall faelle[] = {
        {"1//S;kf", "O", 0, ""},
        {"1//S;k", "+", 0, ""},
        {"1//S;k1", "+", 0, ""},
        {"1//S;k2", "+", 0, ""},
        {"1//S;k3", "++", 0, ""},
        {"1//S;k4", "+++", 0, ""},
        {"1//S///kos1", "", 0x4, ""},
        {"1//S///kos3,kos4", "", 0x10 | 0x20, ""},
        {"1//S///kos5", "", 0x40, ""},
        {"1//S///wf5", "", 0x1, ""},
        {"1//S///flu", "", 0x2, ""},
        {"1//S///klgs", "", 0x80, ""},
        {"1//S///ld2,ld5", "", 0x200 | 0x1000, ""},
        {"1//S///vwu", "", 0x2000, ""},
        {"1//S///vw2", "", 0x4000, ""},
        {"1//S///vw3", "", 0x8000, ""},
        {"1//S///vw4", "", 0x8000, ""},
        {"1//S///vw5", "", 0x10000, ""},
        {"1//S///GU*,ST", "", 0, "GU* ST"},
        {"1//S///kos2,TM", "", 0x8, "TM"},
    };
    for (const Fall& f : faelle) {
        Interpreter s;
        ASSERT_TRUE(s->interpretiere(QString::fromUtf8(f.kurztext), NEIN).empty()) << f.kurztext;
        QString kalk, gruppe;
        s->getkalkgehalt(kalk);
        s->getgruppequor(gruppe, 45);
        EXPECT_EQ(str(kalk), f.kalk) << f.kurztext;
        EXPECT_EQ(s->getkonsistenz(), f.konsistenz) << f.kurztext;
        EXPECT_EQ(str(gruppe), f.gruppe) << f.kurztext;
    }
}

TEST(SepInterpret, CodeNumbers)
{
    // A main soil twice is recorded once; "#" keeps a slot given out as 0.
    Interpreter s;
    s->interpretiere(QStringLiteral("1//S,S,#;#,u"), NEIN);
    EXPECT_EQ(s->geti1(), 30);
    EXPECT_EQ(s->geti2(), 0);
    EXPECT_EQ(s->geti3(), 0);
    int c[4];
    s->getcodenummern(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{30, 0, 0, 20}));

    // A group placed in two long texts is listed twice; genesis codes count
    // only while genesis stands in the assignment.
    Interpreter t;
    t->interpretiere(QStringLiteral("1//Mg;s/gm"), NEIN);
    t->getcodenummern(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{400, 30, 0, 0}));
    t.zuordnung.settextnr(2, 2, sdHauptboden);
    t.zuordnung.settextnr(3, 2, sdGenese);
    t->interpretiere(QStringLiteral("1//Mg;s/gm"), NEIN);
    t->getcodenummern(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{400, 400, 30, 400}));

    // Without main soil, secondary soil and genesis in the assignment: no codes.
    TQuorSepTexte leer;
    for (int r = 1; r <= 3; ++r)
        leer.remove(r, 1);
    leer.add(1, sdFarbe);
    t->zuordnung = [&leer](int r, int p) { return leer.gettextnr(r, p); };
    t->interpretiere(QStringLiteral("1//Mg;s/gm"), NEIN);
    t->getcodenummern(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(t->geti1(), 400); // the old list does not depend on the assignment
}

TEST(SepInterpret, GroundwaterLevels)
{
    Interpreter s;
    ASSERT_TRUE(s->interpretiere(QStringLiteral("3//S///gwr,2.35,'nach 2 Tagen',gw,1.8"), NEIN).empty());
    double t = 0;
    QString text;
    s->getgrundwasserruhe(t, text);
    EXPECT_NEAR(t, 2.35, 1e-6);
    EXPECT_EQ(str(text), "2.35 nach 2 Tagen");
    s->getgrundwasserende(t, text);
    EXPECT_NEAR(t, 1.8, 1e-6);
    EXPECT_EQ(str(text), "1.80 ");
    for (auto getter : {&tsep::getgrundwasserangest, &tsep::getgrundwasserarte, &tsep::getgrundwassergefal,
                        &tsep::getgrundwassergesp}) {
        (s.s.get()->*getter)(t, text);
        EXPECT_EQ(t, -1);
        EXPECT_TRUE(text.isEmpty());
    }
    EXPECT_EQ(str(s->azusatz[drei]), "Ruhewasserspiegel, 2.35, nach 2 Tagen, Grundwasser, 1.8");
}

TEST(SepInterpret, AdditionsFieldGetters)
{
    Interpreter s;
    ASSERT_TRUE(s->interpretiere(QStringLiteral("5//S///kos4, et"), NEIN).empty());
    EXPECT_EQ(str(s->getzusatz()), "kos4");
    EXPECT_EQ(str(s->azusatz[cccc]), "halbfest");
}

TEST(SepInterpret, Samples)
{
    struct Fall {
        const char* kurztext;
        int zweitiefen;
        int anzahl;
        const char* text0;   // lower depth of sample 1
        const char* spalte2; // column 2 of sample 1
        const char* spalte1; // column 1 of sample 1
        int art;
        Fehlerliste fehler;
    };
    const Fall faelle[] = {
        {"3//S////2.5", NEIN, 1, "2.50", "", "", 0, {}},
        {"3//S////-2.5", NEIN, 1, "2.50", "", "", 0, {}},
        {"3//S////2.125", NEIN, 1, "2.125", "", "", 0, {}},
        {"3//S////2.0-2.0", JA, 1, "2.00", " (2.00-2.00)", "", 0, {}},
        {"3//S////1.5-2.4(Kern),2(kp)", JA, 1, "2.40", "Kern (1.50-2.40)", "Lockergestein Kernprobe", 2, {}},
        {"3//S////1.5-2.4(Kern),2(kp)", NEIN, 1, "2.40", "Kern", "Lockergestein Kernprobe", 2, {}},
        {"3//S////1,(so-kp)", NEIN, 1, "1.00", "", "Sonderprobe - Kernprobe", 2, {}},
        {"3//S////1,2(kp),xyz", NEIN, 1, "1.00", "", "Lockergestein Kernprobe", 2, {}},
        {"3//S////1,(up)", NEIN, 1, "1.00", "", "ungestörte Probe", 0, {}},
        {"3//S////1;2,(so)", NEIN, 2, "1.00", "", "", 0, {}},
        {"3//S////1,2",
         NEIN,
         1,
         "1.00",
         "",
         "Lockergestein",
         0,
         {{"Proben 2", "Kürzel \"2\" nicht vorhanden!"}}},
        {"3//S////1,(qq)", NEIN, 1, "1.00", "", "", 0, {{"Proben 2", "Kürzel \"qq\" nicht vorhanden!"}}},
        {"2//S////1.5-2.5",
         NEIN,
         1,
         "",
         "",
         "",
         0,
         {{"Proben", "Zweite Zahl > als Schichttiefe bei Probe 1 !"}}},
        {"2//S////2.5", NEIN, 1, "", "", "", 0, {{"Proben", "Probentiefe > als Schichttiefe bei Probe 1!"}}},
        {"2//S////x", NEIN, 1, "", "", "", 0, {{"Proben", "Probentiefe bei Probe 1 fehlerhaft!"}}},
        {"2//S////x-1", NEIN, 1, "", "", "", 0, {{"Proben", "Erste Zahl bei Probe 1 fehlerhaft !"}}},
        {"2//S////1-x", NEIN, 1, "", "", "", 0, {{"Proben", "Zweite Zahl bei Probe 1 fehlerhaft !"}}},
        {"2//S////1.5-1", NEIN, 1, "", "", "", 0, {{"Proben", "Erste Zahl > zweite Zahl bei Probe 1"}}},
        {"2//S////1,0(kp)",
         NEIN,
         1,
         "1.00",
         "",
         "",
         0,
         {{"Proben 1", "Fehlerhafte Angabe des Probenmaterials"}}},
        {"2//S////1(a)(b)",
         NEIN,
         1,
         "1.00",
         "",
         "",
         0,
         {{"Proben", "Zu viele Klammern hinter Tiefenangabe"}}},
        {"2//S////1(a", NEIN, 1, "", "", "", 0, {{"Klammerung", "Klammerung in \"Proben\" fehlerhaft !"}}},
        {"3//S////0.1;0.2;0.3;0.4;0.5;0.6;0.7;0.8;0.9;1.0",
         NEIN,
         9,
         "0.10",
         "",
         "",
         0,
         {{"Proben", "Zu viele Proben !"}}},
        // A layer depth that a single cannot hold exactly: a sample at that
        // depth is not below the layer.
        {"2.3//S////1.3-2.3", NEIN, 1, "2.30", "", "", 0, {}},
    };
    for (const Fall& f : faelle) {
        Interpreter s;
        s->probentextmit2tiefen = f.zweitiefen;
        erwartefehler(s->interpretiere(QString::fromUtf8(f.kurztext), NEIN), f.fehler, f.kurztext);
        EXPECT_EQ(s->aktanzproben, f.anzahl) << f.kurztext;
        QString sp1, sp2, sp3;
        s->getspalte456(1, sp1, sp2, sp3, 100, 100, 100);
        EXPECT_EQ(str(sp3), f.text0) << f.kurztext;
        EXPECT_EQ(str(sp2), f.spalte2) << f.kurztext;
        EXPECT_EQ(str(sp1), f.spalte1) << f.kurztext;
        int art = -1;
        s->getprobenart(1, art);
        EXPECT_EQ(art, f.art) << f.kurztext;
    }
}

TEST(SepInterpret, BracketCheck)
{
    const std::tuple<const char*, bool, int> faelle[] = {
        {"", true, 0},    {"abc", true, 0},    {"(a)", true, 0}, {"(a)(b)", true, 0},  {")a(", true, 0},
        {"()", false, 1}, {"((a))", false, 1}, {"(a", false, 1}, {"a)", false, 1},     {"(", false, 1},
        {"'x'", true, 0}, {"'x", false, 2},    {"''", false, 2}, {"'a' (b)", true, 0}, {"(a) 'b", false, 2},
    };
    for (const auto& [text, ok, art] : faelle) {
        int ist = 0;
        EXPECT_EQ(tsep::checkklammernusw(ist, QString::fromLatin1(text)), ok) << text;
        if (!ok) {
            EXPECT_EQ(ist, art) << text;
        }
    }
}

namespace
{

// The check as it was written first (copies, string searches), kept to
// show that the allocation-free check answers alike.
bool klammernwiefrueher(int& art, const QString& text)
{
    struct Paar {
        QChar auf, zu;
        int art;
    };
    const Paar paare[2] = {{QLatin1Char('('), QLatin1Char(')'), 1}, {QLatin1Char('\''), QLatin1Char('\''), 2}};
    for (const Paar& p : paare) {
        QString s = text;
        if (s.isEmpty())
            continue;
        const QString leer = QString(p.auf) + p.zu;
        const QString doppeltauf = QString(p.auf) + p.auf;
        const QString doppeltzu = QString(p.zu) + p.zu;
        for (;;) {
            if (s.contains(leer) || s.contains(doppeltauf) || s.contains(doppeltzu)) {
                art = p.art;
                return false;
            }
            bool aufweg = false, zuweg = false;
            qsizetype pos = s.indexOf(p.auf);
            if (pos >= 0) {
                s.remove(pos, 1);
                aufweg = true;
            }
            if (s.isEmpty()) {
                art = p.art;
                return false;
            }
            pos = s.indexOf(p.zu);
            if (pos >= 0) {
                s.remove(pos, 1);
                zuweg = true;
            }
            if (aufweg != zuweg) {
                art = p.art;
                return false;
            }
            if (!(aufweg && !s.isEmpty()))
                break;
        }
    }
    return true;
}

} // namespace

TEST(SepInterpret, BracketCheckAnswersAsTheFormerCheck)
{
    std::mt19937 z(23);
    const QString zeichen = QStringLiteral("()'a, ");
    for (int lauf = 0; lauf < 20000; ++lauf) {
        QString text;
        for (int n = int(z() % 12); n > 0; --n)
            text += zeichen.at(qsizetype(z() % zeichen.size()));
        int artneu = 0, artalt = 0;
        ASSERT_EQ(tsep::checkklammernusw(artneu, text), klammernwiefrueher(artalt, text)) << text.toStdString();
        ASSERT_EQ(artneu, artalt) << text.toStdString();
    }
}

TEST(SepInterpret, JoiningAndTidyingRules)
{
    struct Fall {
        const char* ziel;
        const char* modus;
        const char* text;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {"", " ", "Sand", "Sand"},
        {"Sand", " ", "", "Sand"},
        {"Sand", " , ", "Kies", "Sand, Kies"},
        {"Sand", " ", "(Kies", "Sand (Kies"},
        {"Sand (Kies", " ", ")", "Sand (Kies)"},
        {"Sand (", " ", "Kies", "Sand (Kies"},
        {"Sand -", " ", "Kies", "Sand - Kies"},
        {"hell", "°", "braun", "hellbraun"},
        {"grau ,", "°", "hell", "grau , hell"},
        {"braun", "°", "lich", "bräunlich"},
        {"rot", "°", "lich", "rötlich"},
        {"blau", "°", "lich", "bläulich"},
        {"schwarz", "°", "lich", "schwärzlich"},
        {"grau", "°", "lich", "gräulich"},
    };
    for (const Fall& f : faelle) {
        QString z = QString::fromUtf8(f.ziel);
        tsep::incst(z, QString::fromUtf8(f.modus), QString::fromUtf8(f.text));
        EXPECT_EQ(str(z), f.ergebnis) << f.ziel << " + " << f.text;
    }
    // The long texts stop at 250 characters; a piece that would pass it is
    // dropped whole.
    QString lang(245, QLatin1Char('x'));
    tsep::incst(lang, QStringLiteral(" "), QStringLiteral("abcd"));
    EXPECT_EQ(lang.size(), 250);
    tsep::incst(lang, QStringLiteral(" "), QStringLiteral("a"));
    EXPECT_EQ(lang.size(), 250);

    const std::pair<const char*, const char*> aufraeumen[] = {
        {"  Sand , Kies ,, Ton ,", "Sand, Kies, Ton"},
        {", , Sand", "Sand"},
        {"", ""},
        {",,,", ""},
    };
    for (const auto& [roh, ziel] : aufraeumen) {
        QString t = QString::fromLatin1(roh);
        tsep::versaeubern(t);
        EXPECT_EQ(str(t), ziel) << roh;
    }

    tsep s;
    const std::tuple<int, int, const char*, const char*> kurz[] = {
        {JA, JA, "qh / fS ; u' / f /", "qh/ fS; u'/ f /"},
        {JA, NEIN, "qh ,, fS ,, u' ,", "qh, fS, u'"},
        {NEIN, NEIN, ", S ,, - ,", "S"},
        {JA, JA, "/ , fS ;, u", "/, fS; u"},
        {JA, NEIN, ", ; S", "S"},
    };
    for (const auto& [farbe, geteilt, roh, ziel] : kurz) {
        s.sktxtmitfarbe = farbe;
        s.sktxtmitgeteilt = geteilt;
        // The run tidies a short text without separators with the long-text rules too.
        QString t = QString::fromLatin1(roh);
        s.sktxtversaeubern(t);
        if (geteilt != JA)
            tsep::versaeubern(t);
        EXPECT_EQ(str(t), ziel) << roh;
    }
}

namespace
{

// The tidying rules as they were written first: every pattern replaced by
// the library until none is left, one rule after the other. Kept to show
// that the tuned rules give the same texts.
void bisfest(QString& t, const char* alt, const char* neu)
{
    const QString a = QString::fromLatin1(alt), n = QString::fromLatin1(neu);
    while (t.contains(a))
        t.replace(a, n);
}

void versaeubernwiefrueher(QString& t)
{
    t = t.trimmed();
    if (t.isEmpty())
        return;
    while (t.contains(QStringLiteral(" , ")) || t.contains(QStringLiteral(",,"))) {
        t.replace(QStringLiteral(" , "), QStringLiteral(", "));
        t.replace(QStringLiteral(",,"), QStringLiteral(","));
    }
    while (t.endsWith(QLatin1Char(','))) {
        t.chop(1);
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
    }
    t = t.trimmed();
    while (t.startsWith(QLatin1Char(','))) {
        t.remove(0, 1);
        t = t.trimmed();
    }
}

void sktxtversaeubernwiefrueher(QString& t, int farbe, int geteilt)
{
    t = t.trimmed();
    if (t.isEmpty())
        return;
    if (farbe == NEIN)
        for (qsizetype pos; (pos = t.indexOf(QStringLiteral(" - "))) >= 0;)
            t.remove(pos + 1, 3);
    bisfest(t, ";,", geteilt == JA ? ";" : ",");
    bisfest(t, ",,", ",");
    bisfest(t, "/,", "/");
    bisfest(t, ",/", "/");
    while (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    bisfest(t, " / ", "/ ");
    bisfest(t, "/ /", "//");
    bisfest(t, " , ", ", ");
    bisfest(t, " ; ", "; ");
    t = t.trimmed();
    while (t.startsWith(QLatin1Char(',')))
        t.remove(0, 1);
    while (t.startsWith(QLatin1Char(';')))
        t.remove(0, 1);
}

} // namespace

// Texts made of the separators, blanks and a few letters, in runs, meet every
// rule in every order; each is tidied as the long texts and as the generated
// short text under each option pair.
TEST(SepInterpret, TidyingAnswersAsTheFormerRules)
{
    std::mt19937 z(41);
    const QString zeichen = QStringLiteral(" ,,  ,;/-ab\t");
    tsep s;
    for (int lauf = 0; lauf < 60000; ++lauf) {
        QString text;
        for (int n = int(z() % 28); n > 0; --n)
            text += zeichen.at(qsizetype(z() % zeichen.size()));
        QString neu = text, alt = text;
        tsep::versaeubern(neu);
        versaeubernwiefrueher(alt);
        ASSERT_EQ(str(neu), str(alt)) << "long text \"" << str(text) << "\"";
        for (const int farbe : {JA, NEIN}) {
            for (const int geteilt : {JA, NEIN}) {
                s.sktxtmitfarbe = farbe;
                s.sktxtmitgeteilt = geteilt;
                neu = alt = text;
                s.sktxtversaeubern(neu);
                sktxtversaeubernwiefrueher(alt, farbe, geteilt);
                ASSERT_EQ(str(neu), str(alt)) << "short text \"" << str(text) << "\" " << farbe << geteilt;
                // At the end of a run the long-text rules follow without split marks.
                neu = text;
                s.kurztextversaeubern(neu);
                if (geteilt != JA)
                    versaeubernwiefrueher(alt);
                ASSERT_EQ(str(neu), str(alt))
                    << "run's short text \"" << str(text) << "\" " << farbe << geteilt;
            }
        }
    }
}

// The colour umlaut as it was found first: each word of the list searched in
// the whole text, the first word of the list that stands anywhere wins.
TEST(SepInterpret, ColourUmlautAnswersAsTheWordByWordSearch)
{
    const char16_t* const woerter[] = {u"blaulich", u"rotlich", u"schwarzlich", u"graulich", u"braunlich"};
    const int stellen[] = {2, 1, 4, 2, 2};
    const QChar umlaute[] = {QChar(0x00E4), QChar(0x00F6), QChar(0x00E4), QChar(0x00E4), QChar(0x00E4)};
    const auto wiefrueher = [&](QString t) {
        for (int w = 0; w < 5; ++w) {
            const qsizetype pos = t.indexOf(QStringView(woerter[w]));
            if (pos >= 0) {
                t[pos + stellen[w]] = umlaute[w];
                break;
            }
        }
        return t;
    };
    const char* const stuecke[] = {"blau", "rot", "schwarz", "grau", "braun", "lich",
                                   "lich", " ",   "l",       "ich",  "x"};
    std::mt19937 z(5);
    for (int lauf = 0; lauf < 40000; ++lauf) {
        QString text;
        for (int n = int(z() % (lauf % 10 == 0 ? 60 : 8)); n > 0; --n)
            text += QLatin1String(stuecke[z() % std::size(stuecke)]);
        QString neu = text;
        tsep::farbeversaeubern(neu);
        ASSERT_EQ(str(neu), str(wiefrueher(text))) << str(text);
    }
}

TEST(SepInterpret, ShortTextWithFieldSeparators)
{
    Interpreter s;
    s->sktxtmitgeteilt = JA;
    ASSERT_TRUE(s->interpretiere(QStringLiteral("2.40/qh/fS;u2/f/br=gr/feu"), NEIN).empty());
    QString k;
    s->getkurztext(k);
    EXPECT_EQ(str(k), "qh/ fS; u'/ f/ br, gr/ feu /");

    // Without colours in the short text a dash left in the colour field goes.
    Interpreter t;
    t->sktxtmitfarbe = NEIN;
    ASSERT_TRUE(t->interpretiere(QStringLiteral("2//S//gr-br/kos3"), NEIN).empty());
    t->getkurztext(k);
    EXPECT_EQ(str(k), "S, kos3");
    EXPECT_EQ(str(t->sfarbe), "grau - braun");
}

TEST(SepInterpret, ThreeLineLayout)
{
    Interpreter s;
    ASSERT_TRUE(s->interpretiere(QStringLiteral("2/qh/fS,mS,gS;u,s2,g/f/hbr,dgr/kos3"), NEIN).empty());
    QString z1, z2, z3;
    s->getlangtextquor(z1, z2, z3, 110, 110, 110);
    EXPECT_EQ(str(z1), "Feinsand + Mittelsand + Grobsand");
    EXPECT_EQ(str(z2), "hellbraun, dunkelgrau");
    EXPECT_EQ(str(z3), "schluffig, schwach sandig, kiesig");
    // Whole words only in line 1; with the options genesis and additions go
    // into line 2, and the units start line 1.
    s->langtxtmitstrati = JA;
    s->langtxtmitgenese = JA;
    s->langtxtmitzusatz = JA;
    s->getlangtextquor(z1, z2, z3, 20, 110, 110);
    EXPECT_EQ(str(z1), "Holozän, Feinsand +");
    EXPECT_EQ(str(z2), "fluviatil, steif, hellbraun, dunkelgrau");
    // Colours longer than line 2 are cut, and stay cut.
    s->langtxtmitgenese = NEIN;
    s->langtxtmitzusatz = NEIN;
    s->getlangtextquor(z1, z2, z3, 110, 9, 110);
    EXPECT_EQ(str(z2), "hellbraun");
    EXPECT_EQ(str(s->sfarbe), "hellbraun");
    // Secondary soils too long for line 3 move up into line 2 where they fit.
    s->getlangtextquor(z1, z2, z3, 110, 40, 20);
    EXPECT_EQ(str(z2), "hellbraun, schluffig, schwach sandig");
    EXPECT_EQ(str(z3), "kiesig");
}

TEST(SepInterpret, EnglishCatalogue)
{
    Interpreter s("SEPKURZ-e.TXT");
    ASSERT_TRUE(s->interpretiere(QStringLiteral("2.40/qh/fS;u2/f/gr/feu"), NEIN).empty());
    EXPECT_EQ(str(s->getlangtextsoloquor(1)), "fine sand");
    EXPECT_EQ(str(s->getlangtextsoloquor(3)), "schwach silty");
    s->txtschwach = QStringLiteral("slightly");
    s->interpretiere(QStringLiteral("2.40/qh/fS;u2/f/gr/feu"), NEIN);
    EXPECT_EQ(str(s->getlangtextsoloquor(3)), "slightly silty");
}

TEST(SepInterpret, WithoutInterpretationEverythingIsEmpty)
{
    Interpreter s;
    EXPECT_EQ(s->gettiefe(), 0.f);
    QString a, b, c;
    s->getlangtextquor(a, b, c, 110, 110, 110);
    EXPECT_TRUE(a.isEmpty() && b.isEmpty() && c.isEmpty());
    EXPECT_EQ(s->geti1(), 0);
    double t = 0;
    s->getgrundwasserruhe(t, a);
    EXPECT_EQ(t, -1);
    EXPECT_TRUE(s->getprobentext().isEmpty());
}

TEST(SepInterpret, ResultsDoNotCarryOver)
{
    Interpreter s;
    s->interpretiere(QStringLiteral("2/qh/S;k3//gr/kos3,gwr,1.5/1,2(kp)"), NEIN);
    ASSERT_EQ(s->getkonsistenz(), 0x10);
    s->interpretiere(QStringLiteral("3//T"), NEIN);
    EXPECT_EQ(s->getkonsistenz(), 0);
    QString k;
    s->getkalkgehalt(k);
    EXPECT_TRUE(k.isEmpty());
    EXPECT_EQ(s->aktanzproben, 0);
    EXPECT_TRUE(s->sfarbe.isEmpty());
    EXPECT_TRUE(s->sstrati.isEmpty());
    double t = 0;
    s->getgrundwasserruhe(t, k);
    EXPECT_EQ(t, -1);
    EXPECT_EQ(str(s->getlangtextsoloquor(1)), "Ton");
}

// A free text cut in two by the ";" of the soil field is reported, but never
// under an abbreviation of the text read before.
TEST(SepInterpret, ErrorsDoNotNameTheAbbreviationsOfAnEarlierText)
{
    Interpreter s;
    EXPECT_TRUE(s->interpretiere(QStringLiteral("2/qh/S,kos3/f"), NEIN).empty());
    const std::vector<SepFehler> fehler = s->interpretiere(QStringLiteral("3//'fest;nass'"), NEIN);
    ASSERT_FALSE(fehler.empty());
    for (const SepFehler& f : fehler) {
        EXPECT_FALSE(f.meldung.contains(QStringLiteral("kos3"))) << str(f.meldung);
        EXPECT_FALSE(f.meldung.contains(QStringLiteral("\"f\""))) << str(f.meldung);
    }
}

TEST(SepInterpret, MissingCatalogueGivesOneClearMessage)
{
    // Without a catalogue every abbreviation used to be reported on its own;
    // now the run names the missing catalogue once.
    tsep s;
    const auto fehler = s.interpretiere(QStringLiteral("2//fS,G,U;u2,s/f/br=gr/feu,kos3/1,2(kp)"), NEIN);
    ASSERT_EQ(fehler.size(), 1u) << fehlertext(fehler);
    EXPECT_EQ(str(fehler[0].kategorie), "SEP-Kürzel");
    EXPECT_EQ(str(fehler[0].meldung),
              "Kürzeldatei \"SEPKURZ.TXT\" fehlt oder ist ungeeignet: keine Kürzel übersetzt !");
    EXPECT_FLOAT_EQ(s.gettiefe(), 2.f);
    // The parts that need no catalogue still work.
    EXPECT_TRUE(s.interpretiere(QStringLiteral("2/////et"), NEIN).empty());
    EXPECT_TRUE(s.interpretiere(QStringLiteral("2"), NEIN).empty());
}

// The category of an error is the field's word in the dialog language,
// translated once, whichever field or sample the unknown abbreviation is in.
TEST(SepInterpret, ErrorCategoriesAreTranslatedOnce)
{
    Interpreter s;
    s->dialogtext = [](const QString& t) { return QLatin1Char('<') + t + QLatin1Char('>'); };
    const struct {
        const char* text;
        const char* kategorie;
    } faelle[] = {
        {"2/qx", "<Stratigraphie>"},
        {"2//Sx", "<Petrographie Hauptgemenge>"},
        {"2//S;ux", "<Petrographie Nebengemenge>"},
        {"2//S/fx", "<Genese>"},
        {"2//S//brqq", "<Farbe>"},
        {"2//S///feux", "<Zusätze>"},
        {"2//S////1,2(xx)", "<Proben 2>"},
        {"2//S////1,12(kp)", "<Proben 1>"},
        {"2//S////3", "<Proben>"},
    };
    for (const auto& f : faelle) {
        const std::vector<SepFehler> fehler = s->interpretiere(QString::fromUtf8(f.text), NEIN);
        ASSERT_EQ(fehler.size(), 1u) << f.text << ": " << fehlertext(fehler);
        EXPECT_EQ(str(fehler[0].kategorie), f.kategorie) << f.text;
    }
}

TEST(SepInterpret, ErrorDialogLines)
{
    const std::vector<SepFehler> fehler = {
        {QStringLiteral("Tiefen"), QStringLiteral("Fehlerhafte Schicht-Tiefenangabe !")},
        {QStringLiteral("Farbe"), QStringLiteral("Kürzel \"xx\" nicht vorhanden!")}};
    const QStringList zeilen = sepfehlerzeilen(fehler);
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(str(zeilen[0]), "Folgende Fehler sind aufgetreten:");
    EXPECT_EQ(str(zeilen[1]), " 1) Tiefen: Fehlerhafte Schicht-Tiefenangabe !");
    EXPECT_EQ(str(zeilen[2]), " 2) Farbe: Kürzel \"xx\" nicht vorhanden!");

    QString titel, text;
    QStringList knoepfe;
    platform::queueResponder([&](platform::ModalRequest& r) {
        titel = r.title;
        text = r.text;
        knoepfe = r.buttons;
        return 1;
    });
    zeigesepfehler(QStringLiteral("B1 Schicht: 3"), fehler);
    EXPECT_EQ(str(titel), "B1 Schicht: 3");
    EXPECT_EQ(text, zeilen.join(QLatin1Char('\n')));
    EXPECT_EQ(knoepfe, QStringList{QStringLiteral("OK    ")});
    zeigesepfehler(QString(), {}); // nothing to show: no dialog
    EXPECT_EQ(platform::pendingResponders(), 0);

    // The callers' usual way: interpret, and show the errors under "Fehler"
    // when no caption is given.
    Interpreter s;
    platform::queueResponder([&](platform::ModalRequest& r) {
        titel = r.title;
        return 1;
    });
    EXPECT_FALSE(interpretiereundzeige(*s.s, QStringLiteral("x/qh/S"), NEIN, QString()));
    EXPECT_EQ(str(titel), "Fehler");
    EXPECT_TRUE(interpretiereundzeige(*s.s, QStringLiteral("1/qh/S"), NEIN, QString()));
    EXPECT_EQ(platform::pendingResponders(), 0);
}
