// The interpretation run against the shipped German catalogue, looked at
// from the caller's side: depth fields in their accepted and refused forms,
// bracket and quote errors that end the run at their field while the fields
// before them keep their texts, prefixed words written into the field they
// stand in, the three-line layout's limits, the soil group cut to its length,
// the catalogue lists of the forms, the legend texts at the edges of the
// entry numbers and the groundwater abbreviations taken from the options.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/schichttexte.h"
#include "sep_testhilfe.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace septest;

namespace
{

std::string fehlerliste(const std::vector<SepFehler>& f)
{
    std::string s;
    for (const SepFehler& e : f)
        s += "[" + str(e.kategorie) + ": " + str(e.meldung) + "] ";
    return s;
}

} // namespace

// ---------------------------------------------------------------------------
// The run
// ---------------------------------------------------------------------------

TEST(SepKatalogPruefungLauf, DepthFieldInItsAcceptedAndRefusedForms)
{
    struct Fall {
        const char* kurztext;
        bool lesbar;
        float tiefe;
        const char* tiefestr;
    };
    const Fall faelle[] = {
        {"1e1//S", true, 10.f, "10.00"},     // an exponent
        {"+2//S", true, 2.f, "2.00"},        // a sign
        {" 1,25 //S", true, 1.25f, "1.25"},  // comma and blanks around the field
        {"-0,5//S", true, 0.5f, "0.50"},     // the absolute value
        {"12.345//S", true, 12.345f, "12.35"},
        {"2.5m//S", false, 0.f, "0.00"},     // a unit behind the number
        {"2..5//S", false, 0.f, "0.00"},
        {"//S", false, 0.f, "0.00"},         // an empty depth
        {"1 2//S", false, 0.f, "0.00"},      // a blank inside the number
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kurztext);
        Interpreter s;
        const std::vector<SepFehler> fehler = s->interpretiere(QString::fromUtf8(f.kurztext), NEIN);
        if (f.lesbar) {
            EXPECT_TRUE(fehler.empty()) << fehlerliste(fehler);
            // The rest of the text is interpreted.
            EXPECT_EQ(str(s->getlangtextsoloquor(1)), "Sand");
        } else {
            ASSERT_EQ(fehler.size(), 1u) << fehlerliste(fehler);
            EXPECT_EQ(str(fehler[0].kategorie), "Tiefen");
            EXPECT_EQ(str(fehler[0].meldung), "Fehlerhafte Schicht-Tiefenangabe !");
            // A depth error ends the run before the petrography.
            EXPECT_EQ(str(s->getlangtextsoloquor(1)), "");
        }
        EXPECT_FLOAT_EQ(s->gettiefe(), f.tiefe);
        EXPECT_EQ(str(s->gettiefestr()), f.tiefestr);
    }
}

TEST(SepKatalogPruefungLauf, BracketOrQuoteErrorEndsTheRunAtItsFieldAndKeepsTheFieldsBefore)
{
    struct Fall {
        const char* kurztext;
        const char* meldung;
        const char* hauptboden; ///< A1: main soils
        const char* nebenboden; ///< B: secondary soils
        const char* genese;
        const char* farbe;
        const char* zusatz_c; ///< the column-c text of the additions
    };
    const Fall faelle[] = {
        {"2/qh/S;u/(f/gr/feu", "Klammerung in \"Genese\" fehlerhaft !", "Sand", "schluffig", "", "", ""},
        {"2/qh/S;u/f/gr)/feu", "Klammerung in \"Farbe\" fehlerhaft !", "Sand", "schluffig", "fluviatil", "", ""},
        {"2/qh/S;u/f/'gr/feu", "Hochkomma in \"Farbe\" fehlerhaft !", "Sand", "schluffig", "fluviatil", "", ""},
        {"2/qh/S;u/f/gr/feu(", "Klammerung in \"Zusätze\" fehlerhaft !", "Sand", "schluffig", "fluviatil", "grau",
         ""},
        {"2/qh/S;u/f/gr/feu,()", "Klammerung in \"Zusätze\" fehlerhaft !", "Sand", "schluffig", "fluviatil",
         "grau", ""},
        // Empty brackets fail, and in the secondary part the main word is named.
        {"2/qh/S;u()/f/gr/feu", "Klammerung in \"Petrographie Hauptgemenge\" fehlerhaft !", "", "", "", "", ""},
        {"2/qh/S;u'/f/gr/feu", "Hochkomma in \"Petrographie Hauptgemenge\" fehlerhaft !", "", "", "", "", ""},
        // The check counts pairs, not their order.
        {"2/qh/S;u)g(/f/gr/feu", nullptr, "Sand", nullptr, "fluviatil", "grau", "feucht"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kurztext);
        Interpreter s;
        const std::vector<SepFehler> fehler = s->interpretiere(QString::fromUtf8(f.kurztext), NEIN);
        if (f.meldung) {
            ASSERT_EQ(fehler.size(), 1u) << fehlerliste(fehler);
            const bool hochkomma = QString::fromUtf8(f.meldung).startsWith(QStringLiteral("Hochkomma"));
            EXPECT_EQ(str(fehler[0].kategorie), hochkomma ? "Hochkomma" : "Klammerung");
            EXPECT_EQ(str(fehler[0].meldung), f.meldung);
        } else {
            EXPECT_TRUE(fehler.empty()) << fehlerliste(fehler);
        }
        EXPECT_EQ(str(s->sstrati), "Holozän");
        EXPECT_EQ(str(s->getlangtextsoloquor(1)), f.hauptboden);
        if (f.nebenboden)
            EXPECT_EQ(str(s->getlangtextsoloquor(3)), f.nebenboden);
        EXPECT_EQ(str(s->sgenese), f.genese);
        EXPECT_EQ(str(s->sfarbe), f.farbe);
        EXPECT_EQ(str(s->azusatz[cccc]), f.zusatz_c);
    }
}

TEST(SepKatalogPruefungLauf, PrefixedWordsAreLookedUpInTheirTableAndWrittenIntoTheirField)
{
    struct Fall {
        const char* kurztext;
        const char* strati;
        const char* genese;
        const char* farbe;
    };
    const Fall faelle[] = {
        {"2/F:gr/S", "grau", "", ""},            // a colour among the units
        {"2//S/P:T", "", "Ton", ""},             // a soil in the genesis
        {"2//S//G:gm", "", "", "Grundmoräne"},   // a genesis among the colours
        {"2//S//Z:feu", "", "", "feucht"},       // an addition among the colours
        {"2/qh,S:qp/S", "Holozän, Pleistozän", "", ""},
        {"2//S/f,F:rt/br", "", "fluviatil, rot", "braun"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kurztext);
        Interpreter s;
        const std::vector<SepFehler> fehler = s->interpretiere(QString::fromUtf8(f.kurztext), NEIN);
        EXPECT_TRUE(fehler.empty()) << fehlerliste(fehler);
        EXPECT_EQ(str(s->sstrati), f.strati);
        EXPECT_EQ(str(s->sgenese), f.genese);
        EXPECT_EQ(str(s->sfarbe), f.farbe);
        EXPECT_EQ(str(s->getlangtextsoloquor(1)), "Sand");
    }

    // The word must follow the prefix directly; the word looked up in the
    // wrong table or missing is reported under the field it stands in.
    Interpreter s;
    std::vector<SepFehler> fehler = s->interpretiere(QStringLiteral("2//S//S: qh"), NEIN);
    ASSERT_EQ(fehler.size(), 1u) << fehlerliste(fehler);
    EXPECT_EQ(str(fehler[0].kategorie), "Farbe");
    EXPECT_EQ(str(fehler[0].meldung), "Kürzel \" qh\" nicht vorhanden!");
    fehler = s->interpretiere(QStringLiteral("2//S/S:gr"), NEIN);
    ASSERT_EQ(fehler.size(), 1u) << fehlerliste(fehler);
    EXPECT_EQ(str(fehler[0].kategorie), "Genese");
    EXPECT_EQ(str(fehler[0].meldung), "Kürzel \"gr\" nicht vorhanden!");
}

TEST(SepKatalogPruefungLauf, OddTextsEndTheRunWithWellFormedResults)
{
    // Texts a user may type by mistake: the run ends, the depth and the main
    // soil are read, and every error that is listed says what and where.
    const QString viele = QStringLiteral("2//S;") + QStringLiteral("u,").repeated(300) + QStringLiteral("g");
    const QString langesWort = QStringLiteral("2//S;") + QString(400, QLatin1Char('x'));
    const QStringList texte{
        QStringLiteral("2//S//S:"),       QStringLiteral("2//S//="),          QStringLiteral("2//S//-"),
        QStringLiteral("2//S//=gr"),      QStringLiteral("2//S//,,,"),        QStringLiteral("2//S;;;u"),
        QStringLiteral("2//S///gwr,"),    QStringLiteral("2//S///gwr,1.2.3"), QStringLiteral("2//S///Z:"),
        QStringLiteral("2//S///,,,,"),    QStringLiteral("2//S//(gr)"),       QStringLiteral("2//S;u(,),g"),
        QStringLiteral("2//S\t;u"),       QStringLiteral("2//S;ü"),           QStringLiteral("2//S,P:"),
        QStringLiteral("2//S/G:/F:"),     QStringLiteral("2//S///'"),         QStringLiteral("2//S///''"),
        QStringLiteral("2//S//br=,="),    QStringLiteral("2//S/////"),        QStringLiteral("2//S////////"),
        QStringLiteral("2//S;u/f/gr/feu/1,2(kp)/3,2(kp)"),
        viele,                            langesWort,
    };
    for (const QString& t : texte) {
        SCOPED_TRACE(str(t.left(60)));
        Interpreter s;
        const std::vector<SepFehler> fehler = s->interpretiere(t, NEIN);
        EXPECT_FLOAT_EQ(s->gettiefe(), 2.f);
        EXPECT_TRUE(s->getlangtextsoloquor(1).startsWith(QStringLiteral("Sand"))) << str(s->getlangtextsoloquor(1));
        for (const SepFehler& f : fehler) {
            EXPECT_FALSE(f.kategorie.isEmpty()) << fehlerliste(fehler);
            EXPECT_FALSE(f.meldung.isEmpty()) << fehlerliste(fehler);
        }
        // No long text grows without bound.
        for (int k = 1; k <= 3; ++k)
            EXPECT_LE(s->getlangtextsoloquor(k).size(), 260) << k;
        // The same text again gives the same results.
        const QString a1 = s->getlangtextsoloquor(1), b = s->getlangtextsoloquor(3), kurz = s->getkurztext();
        const std::vector<SepFehler> wieder = s->interpretiere(t, NEIN);
        EXPECT_EQ(wieder.size(), fehler.size());
        EXPECT_EQ(str(s->getlangtextsoloquor(1)), str(a1));
        EXPECT_EQ(str(s->getlangtextsoloquor(3)), str(b));
        EXPECT_EQ(str(s->getkurztext()), str(kurz));
    }
}

TEST(SepKatalogPruefungLauf, AnOpeningBracketEndsOnlySoilAndAdditionWords)
{
    struct Fall {
        const char* kurztext;
        std::vector<std::pair<const char*, const char*>> fehler;
        const char* a1;
    };
    const Fall faelle[] = {
        {"2//S(G)", {}, "Sand (Kies)"},
        {"2//S///feu(wu)", {}, "Sand"},
        {"2//S/f(gm)", {{"Genese", "Kürzel \"f(gm\" nicht vorhanden!"}}, "Sand"},
        // In the units the error ends the run before the petrography.
        {"2/qh(qp)/S", {{"Stratigraphie", "Kürzel \"qh(qp\" nicht vorhanden!"}}, ""},
        {"2/qh (qp)/S", {{"Stratigraphie", "Kürzel \"qh (qp\" nicht vorhanden!"}}, ""},
        {"2/qh,(qp)/S", {}, "Sand"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kurztext);
        Interpreter s;
        const std::vector<SepFehler> fehler = s->interpretiere(QString::fromUtf8(f.kurztext), NEIN);
        ASSERT_EQ(fehler.size(), f.fehler.size()) << fehlerliste(fehler);
        for (size_t i = 0; i < fehler.size(); ++i) {
            EXPECT_EQ(str(fehler[i].kategorie), f.fehler[i].first);
            EXPECT_EQ(str(fehler[i].meldung), f.fehler[i].second);
        }
        EXPECT_EQ(str(s->getlangtextsoloquor(1)), f.a1);
    }
}

TEST(SepKatalogPruefungLauf, EndOfHoleMarkIsAnAdditionOnlyAndWritesNothing)
{
    Interpreter s;
    std::vector<SepFehler> fehler = s->interpretiere(QStringLiteral("2//S///feu,et,wu"), NEIN);
    EXPECT_TRUE(fehler.empty()) << fehlerliste(fehler);
    EXPECT_EQ(str(s->azusatz[cccc]), "feucht");
    EXPECT_EQ(str(s->azusatz[bbbb]), "mit Wurzeln");
    EXPECT_EQ(str(s->azusatz[drei]), "");
    EXPECT_EQ(str(s->getzusatz()), "feu,et,wu");

    // Elsewhere "et" is an abbreviation like any other.
    fehler = s->interpretiere(QStringLiteral("2//S//et"), NEIN);
    ASSERT_EQ(fehler.size(), 1u) << fehlerliste(fehler);
    EXPECT_EQ(str(fehler[0].kategorie), "Farbe");
    EXPECT_EQ(str(fehler[0].meldung), "Kürzel \"et\" nicht vorhanden!");

    // A catalogue without any additions still knows it.
    SepKatalog k = s->katalog();
    k.tabellen[size_t(SepTabelle::zusaetze)].clear();
    s->katalogsetzen(k);
    ASSERT_EQ(s->getanzzusatz(), 0);
    fehler = s->interpretiere(QStringLiteral("2//S///et"), NEIN);
    EXPECT_TRUE(fehler.empty()) << fehlerliste(fehler);
    fehler = s->interpretiere(QStringLiteral("2//S///feu,et"), NEIN);
    ASSERT_EQ(fehler.size(), 1u) << fehlerliste(fehler);
    EXPECT_EQ(str(fehler[0].meldung), "Kürzel \"feu\" nicht vorhanden!");
}

TEST(SepKatalogPruefungLauf, TheProfileMarkAndSurplusFields)
{
    // Only the first "$" is taken away; a second one stays in its field.
    Interpreter s;
    std::vector<SepFehler> fehler = s->interpretiere(QStringLiteral("2/qh/S/f$/gr"), NEIN);
    EXPECT_TRUE(fehler.empty()) << fehlerliste(fehler);
    EXPECT_EQ(str(s->sgenese), "fluviatil");
    fehler = s->interpretiere(QStringLiteral("2/qh/S$/f$/gr"), NEIN);
    ASSERT_EQ(fehler.size(), 1u) << fehlerliste(fehler);
    EXPECT_EQ(str(fehler[0].kategorie), "Genese");
    EXPECT_EQ(str(fehler[0].meldung), "Kürzel \"f$\" nicht vorhanden!");
    EXPECT_EQ(str(s->getlangtextsoloquor(1)), "Sand");

    // Whatever stands behind a seventh "/" is not read.
    fehler = s->interpretiere(QStringLiteral("2//S////1,2(kp)/xx,yy/zz"), NEIN);
    EXPECT_TRUE(fehler.empty()) << fehlerliste(fehler);
    EXPECT_EQ(s->aktanzproben, 1);
}

TEST(SepKatalogPruefungLauf, MissingAbbreviationsInEveryFieldAfterTheUnitsAreCollectedInFieldOrder)
{
    Interpreter s;
    const std::vector<SepFehler> fehler =
        s->interpretiere(QStringLiteral("2/qh/S,Qa;u,qb/f,qc/gr,zz/feu,qe"), NEIN);
    ASSERT_EQ(fehler.size(), 5u) << fehlerliste(fehler);
    const char* const kategorien[] = {"Petrographie Hauptgemenge", "Petrographie Nebengemenge", "Genese", "Farbe",
                                      "Zusätze"};
    const char* const kuerzel[] = {"Qa", "qb", "qc", "zz", "qe"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(str(fehler[i].kategorie), kategorien[i]);
        EXPECT_EQ(str(fehler[i].meldung), std::string("Kürzel \"") + kuerzel[i] + "\" nicht vorhanden!");
    }
    // Everything found is there all the same.
    EXPECT_EQ(str(s->getlangtextsoloquor(1)), "Sand");
    EXPECT_EQ(str(s->getlangtextsoloquor(3)), "schluffig");
    EXPECT_EQ(str(s->sgenese), "fluviatil");
    EXPECT_EQ(str(s->sfarbe), "grau");
    EXPECT_EQ(str(s->azusatz[cccc]), "feucht");

    // An unknown unit ends the run before the petrography, whatever follows.
    const std::vector<SepFehler> zwei = s->interpretiere(QStringLiteral("2/qh,Qz/S,Qa/f/gr"), NEIN);
    ASSERT_EQ(zwei.size(), 1u) << fehlerliste(zwei);
    EXPECT_EQ(str(zwei[0].meldung), "Kürzel \"Qz\" nicht vorhanden!");
    EXPECT_EQ(str(s->getlangtextsoloquor(1)), "");
    EXPECT_EQ(str(s->sfarbe), "");
}

TEST(SepKatalogPruefungLauf, GroundwaterKindsFollowTheAbbreviationsOfTheOptions)
{
    Interpreter s;
    s->gwruhestr_ = QStringLiteral("schw");
    ASSERT_TRUE(s->interpretiere(QStringLiteral("3//S///schw,2.5"), NEIN).empty());
    double t = 0;
    QString text;
    s->getgrundwasserruhe(t, text);
    EXPECT_NEAR(t, 2.5, 1e-6);
    EXPECT_EQ(str(text), "2.50 ");
    // "gwr" is an addition like any other now: no level at rest.
    ASSERT_TRUE(s->interpretiere(QStringLiteral("3//S///gwr,1.5"), NEIN).empty());
    s->getgrundwasserruhe(t, text);
    EXPECT_EQ(t, -1);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(str(s->azusatz[drei]), "Ruhewasserspiegel, 1.5");

    // Every kind through the common getter, numbered as the getters are.
    Interpreter u;
    ASSERT_TRUE(u->interpretiere(QStringLiteral("9//S///gws,1.1,gwa,2.2,gwf,3.3,gwg,4.4"), NEIN).empty());
    const struct {
        int art;
        double tiefe;
        const char* text;
    } arten[] = {{gwangest, 1.1, "1.10 "}, {gwarte, 2.2, "2.20 "}, {gwgefal, 3.3, "3.30 "},
                 {gwgesp, 4.4, "4.40 "},   {gwruhe, -1, ""},        {gwende, -1, ""}};
    for (const auto& a : arten) {
        SCOPED_TRACE(a.art);
        u->getgrundwasserallgemein(a.art, t, text);
        EXPECT_NEAR(t, a.tiefe, 1e-6);
        EXPECT_EQ(str(text), a.text);
    }
}

TEST(SepKatalogPruefungLauf, GroundwaterDepthAndTextComeFromTheTokensBehindTheMark)
{
    const QString lang = QStringLiteral("Wasser ").repeated(21) + QStringLiteral("Ende"); // 151 characters
    struct Fall {
        QString kurztext;
        double tiefe;
        QString text;
    };
    const Fall faelle[] = {
        // A free text ahead of the depth is no groundwater text.
        {QStringLiteral("3//S///gwr,'nach Regen',2.0"), 2.0, QStringLiteral("2.00 ")},
        // Only the first free text behind the depth is.
        {QStringLiteral("3//S///gwr,1.0,'a','b'"), 1.0, QStringLiteral("1.00 a")},
        // The first depth of a kind stays.
        {QStringLiteral("3//S///gwr,1.0,gwr,2.0"), 1.0, QStringLiteral("1.00 ")},
        // A long remark is kept whole.
        {QStringLiteral("3//S///gwr,1.25,'") + lang + QStringLiteral("'"), 1.25, QStringLiteral("1.25 ") + lang},
        // A mark without a depth is no level.
        {QStringLiteral("3//S///gwr,'trocken'"), -1, QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(str(f.kurztext));
        Interpreter s;
        const std::vector<SepFehler> fehler = s->interpretiere(f.kurztext, NEIN);
        EXPECT_TRUE(fehler.empty()) << fehlerliste(fehler);
        double t = 0;
        QString text;
        s->getgrundwasserruhe(t, text);
        EXPECT_NEAR(t, f.tiefe, 1e-6);
        EXPECT_EQ(str(text), str(f.text));
    }
    // A number without a mark before it sets no level.
    Interpreter s;
    ASSERT_TRUE(s->interpretiere(QStringLiteral("3//S///feu,2.0"), NEIN).empty());
    for (int art = gwruhe; art <= gwgesp; ++art) {
        double t = 0;
        QString text;
        s->getgrundwasserallgemein(art, t, text);
        EXPECT_EQ(t, -1) << art;
    }
}

// ---------------------------------------------------------------------------
// Results
// ---------------------------------------------------------------------------

TEST(SepKatalogPruefungErgebnis, ThreeLineLayoutKeepsGenesisAndAdditionsWithinLineTwo)
{
    Interpreter s;
    ASSERT_TRUE(s->interpretiere(QStringLiteral("2/qh/^tf;u/gm/gr/GU,feu,wu"), NEIN).empty());
    QString z1, z2, z3;
    // Line 1 keeps whole words only.
    s->getlangtextquor(z1, z2, z3, 20, 110, 110);
    EXPECT_EQ(str(z1), "verfestigte");
    EXPECT_EQ(str(z2), "grau");
    EXPECT_EQ(str(z3), "schluffig");

    // Genesis in line 2 ahead of the colours; a genesis of the line's length
    // or more is left out, the colours stay.
    s->langtxtmitgenese = JA;
    s->getlangtextquor(z1, z2, z3, 110, 110, 110);
    EXPECT_EQ(str(z1), "verfestigte vulkanische Asche");
    EXPECT_EQ(str(z2), "Grundmoräne, grau");
    s->getlangtextquor(z1, z2, z3, 110, 11, 110);
    EXPECT_EQ(str(z2), "grau");

    // Additions in line 2: the columns b, c, d and 3, never the soil group.
    s->langtxtmitgenese = NEIN;
    s->langtxtmitzusatz = JA;
    s->getlangtextquor(z1, z2, z3, 110, 110, 110);
    EXPECT_FALSE(z2.contains(QStringLiteral("GU"))) << str(z2);
    EXPECT_EQ(str(z2), "mit Wurzeln, feucht, grau");

    // The units ahead of the main soils in line 1.
    s->langtxtmitzusatz = NEIN;
    s->langtxtmitstrati = JA;
    s->getlangtextquor(z1, z2, z3, 110, 110, 110);
    EXPECT_EQ(str(z1), "Holozän, verfestigte vulkanische Asche");
}

TEST(SepKatalogPruefungErgebnis, SoilGroupAndRawFieldsAsTheCallersGetThem)
{
    Interpreter s;
    ASSERT_TRUE(s->interpretiere(QStringLiteral("2/ qh,qp /S;u2/ f /br=gr/GU*,ST,feu, et"), NEIN).empty());
    const struct {
        int laenge;
        const char* gruppe;
    } gruppen[] = {{45, "GU* ST"}, {3, "GU*"}, {5, "GU* S"}, {0, ""}};
    for (const auto& g : gruppen) {
        QString t;
        s->getgruppequor(t, g.laenge);
        EXPECT_EQ(str(t), g.gruppe) << g.laenge;
    }
    EXPECT_EQ(str(s->getstrati()), "qh,qp");
    EXPECT_EQ(str(s->getpetro()), "S;u2");
    EXPECT_EQ(str(s->getgenese()), "f");
    EXPECT_EQ(str(s->getfarbe()), "br=gr");
    EXPECT_EQ(str(s->getzusatz()), "GU*,ST,feu");
}

TEST(SepKatalogPruefungErgebnis, CatalogueListsOfTheForms)
{
    Interpreter s;
    EXPECT_EQ(s->getanzstrati(), 47);
    EXPECT_EQ(s->getanzpetroh(), 67);
    EXPECT_EQ(s->getanzpetron(), 20);
    EXPECT_EQ(s->getanzgenese(), 27);
    EXPECT_EQ(s->getanzfarben(), 20);
    EXPECT_EQ(s->getanzzusatz(), 96);
    EXPECT_EQ(str(s->getstratialles(2)), "qh (Holozän)");
    EXPECT_EQ(str(s->getpetrohalles(44)), "^kg (Konglomerat)");
    EXPECT_EQ(s->getpetrohcode(67), 400);
    EXPECT_EQ(str(s->getpetronkurz(15)), "hu");
    EXPECT_EQ(s->getpetroncode(19), 200);
    EXPECT_EQ(str(s->getgeneselang(15)), "äolisch");
    EXPECT_EQ(s->getgenesecode(5), 400);
    EXPECT_EQ(str(s->getfarbealles(20)), "d (dunkel)");
    EXPECT_EQ(str(s->getzusatzalles(96)), "pg (Pegel eingebaut)");
    EXPECT_EQ(str(s->getzusatzlang(63)), "GU*");
}

TEST(SepKatalogPruefungErgebnis, LegendTextsAtTheEdgesOfTheEntryNumbers)
{
    Interpreter s;
    const struct {
        int nummer, lang, kurz;
        const char* text;
    } faelle[] = {
        {7, JA, JA, "Sand (S)"},
        {7, NEIN, JA, "S"},
        {67, JA, NEIN, "Geschiebemergel"},
        {10001, JA, JA, "tonig (t)"},
        {10020, JA, JA, "mit Fremdbestandteilen (a)"},
        {-1, JA, JA, "anthropogen (a)"},
        {-27, NEIN, NEIN, "vul"},
        {0, JA, JA, " ()"},   // genesis entry 0: empty texts
        {0, JA, NEIN, ""},
        {10501, JA, JA, ""}, // beyond every table
        {99999, JA, JA, ""},
        {-501, JA, JA, ""},
        {501, JA, JA, ""},
    };
    for (const auto& f : faelle) {
        QString t = QStringLiteral("alt");
        s->getextforlegende(123, f.nummer, f.lang, f.kurz, t);
        EXPECT_EQ(str(t), f.text) << f.nummer << " " << f.lang << f.kurz;
    }

    // What the search hands back is what the text getter gives for it.
    const struct {
        const char* kurztext;
        int code;
        int nummer;
    } suchen[] = {{"2/qh/Mg;s/gm", 400, 67}, {"2/qh/S;s/gm", 400, -5}, {"2//S;hu", 80, 10015}};
    for (const auto& f : suchen) {
        int code = -7, nummer = -7;
        QString text;
        s->searchforlegende(true, f.code, JA, JA, code, nummer, text, QString::fromUtf8(f.kurztext));
        EXPECT_EQ(nummer, f.nummer) << f.kurztext;
        EXPECT_EQ(code, f.code) << f.kurztext;
        QString wieder;
        s->getextforlegende(0, nummer, JA, JA, wieder);
        EXPECT_EQ(str(wieder), str(text)) << f.kurztext;
    }
    // Nothing found: the text is emptied, code and number are left alone.
    int code = -7, nummer = -7;
    QString text = QStringLiteral("alt");
    s->searchforlegende(true, 30, JA, JA, code, nummer, text, QStringLiteral("2//Sl;u"));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(code, -7);
    EXPECT_EQ(nummer, -7);
}

// ---------------------------------------------------------------------------
// The catalogue the program reads at start-up
// ---------------------------------------------------------------------------

namespace
{

void schreibedatei(const QString& pfad, const QByteArray& b)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << str(pfad);
    f.write(b);
}

/// A data folder holding the shipped files, the German catalogue replaced
/// by `deutsch` (none when empty) and the English one by `englisch`.
QString datenordner(const QByteArray& deutsch, const QByteArray& englisch)
{
    QString ordner = platform::newTestFolder();
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    const QDir quelle(QStringLiteral(QUOR_SOURCE_DIR "/data"));
    for (const QString& name : quelle.entryList(QDir::Files)) {
        if (name.startsWith(QStringLiteral("SEPKURZ"), Qt::CaseInsensitive))
            continue;
        QFile::copy(quelle.filePath(name), ordner + name);
    }
    if (!deutsch.isEmpty())
        schreibedatei(ordner + QStringLiteral("SEPKURZ.TXT"), deutsch);
    if (!englisch.isEmpty())
        schreibedatei(ordner + QStringLiteral("SEPKURZ-e.TXT"), englisch);
    return ordner;
}

/// The shipped catalogue cut off in the middle of the additions block.
QByteArray abgeschnitten(const char* name)
{
    const QByteArray ganz = dateiinhalt(datenpfad(name));
    const qsizetype stelle = ganz.indexOf("\r\nwu\r\n");
    EXPECT_GT(stelle, 0);
    return ganz.left(stelle + 6);
}

} // namespace

TEST(SepKatalogPruefungStart, ACatalogueThatCannotBeUsedIsNotUsedSilently)
{
    const QByteArray gut = dateiinhalt(datenpfad("SEPKURZ.TXT"));
    ASSERT_FALSE(gut.isEmpty());
    QByteArray zuviele = gut;
    zuviele.replace("96  Zus", "501  Zus");
    QByteArray fremd = gut;
    fremd.replace(0, 11, "SEP-Kurzel ");
    struct Fall {
        const char* was;
        QByteArray inhalt;
        bool brauchbar;
    };
    const Fall faelle[] = {
        {"the shipped catalogue", gut, true},
        {"no catalogue", QByteArray(), false},
        {"cut off inside the additions", abgeschnitten("SEPKURZ.TXT"), false},
        {"a count above 500", zuviele, false},
        {"a foreign first line", fremd, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        platform::setConfigFolderForTests(platform::newTestFolder());
        platform::setDataFolderForTests(datenordner(f.inhalt, QByteArray()));
        Protokoll start;
        for (int i = 0; i < 4; ++i)
            antworten(&start, QString());
        programmstarten({});
        platform::clearResponders();
        ASSERT_TRUE(sep);

        bohrprofile[1] = neuesrks(1);
        anzbohrprofile = 1;
        rks& p = *bohrprofile[1];
        p.bez = QStringLiteral("B 1");
        ASSERT_TRUE(reserviereschichten(p, 1));
        p.schct = 1;
        p.lage(1).tiefe = 2.f;
        Protokoll schicht;
        for (int i = 0; i < 3; ++i)
            antworten(&schicht, QString());
        interpretiereschicht(p, 1, QStringLiteral("2//S;u//gr/feu"));
        platform::clearResponders();

        if (f.brauchbar) {
            EXPECT_TRUE(start.empty()) << verlauf(start);
            EXPECT_TRUE(schicht.empty()) << verlauf(schicht);
            EXPECT_EQ(str(p.lage(1).ftxt), "Sand");
            EXPECT_EQ(str(p.lage(1).dtxt2l), "schluffig");
        } else {
            // The user learns of it, at the start or at the latest when a
            // layer is interpreted, and no half-read table answers instead.
            bool gesagt = false;
            for (const Protokoll* pr : {&start, &schicht})
                for (const Gezeigt& g : *pr)
                    gesagt = gesagt || g.enthaelt(QStringLiteral("SEPKURZ")) ||
                             g.enthaelt(QStringLiteral("ungeeignet"));
            EXPECT_TRUE(gesagt) << verlauf(start) << " / " << verlauf(schicht);
            EXPECT_EQ(str(p.lage(1).ftxt), "");
            EXPECT_EQ(sep->getanzpetroh(), 0);
        }
        programmabbauen();
    }
    platform::setDataFolderForTests(QString());
}

TEST(SepKatalogPruefungStart, EnglishCatalogueCutOffLeavesNoHalfEnglishTables)
{
    const QString alterOrdner = programmverzeichnis;
    const QByteArray deutsch = dateiinhalt(datenpfad("SEPKURZ.TXT"));
    platform::setDataFolderForTests(datenordner(deutsch, abgeschnitten("SEPKURZ-e.TXT")));
    programmverzeichnis = platform::newTestFolder();
    tsep s;
    s.sepkuerzelinenglisch = JA;
    const SepDateiErgebnis e = s.sepdateiladen(0);
    if (e.ok) {
        // Read whole: then it is the German catalogue, all of it.
        EXPECT_EQ(str(s.getpetrohlang(8)), "Feinsand");
        EXPECT_EQ(s.getanzzusatz(), 96);
        EXPECT_EQ(str(s.getzusatzlang(96)), "Pegel eingebaut");
    } else {
        EXPECT_FALSE(e.meldung.isEmpty());
        EXPECT_NE(str(s.getpetrohlang(8)), "fine sand");
    }
    // The language switch back and forth leaves a whole catalogue too.
    s.sepkuerzelinenglisch = NEIN;
    s.sepdateineuladen();
    EXPECT_EQ(str(s.getpetrohlang(8)), "Feinsand");
    EXPECT_EQ(s.getanzzusatz(), 96);
    s.sepkuerzelinenglisch = JA;
    const SepDateiErgebnis w = s.sepdateineuladen();
    if (!w.ok)
        EXPECT_FALSE(w.meldung.isEmpty());
    // Whichever language is in use, all of its tables are.
    const bool englisch = s.getpetrohlang(8) == QStringLiteral("fine sand");
    EXPECT_EQ(s.getanzzusatz(), 96);
    EXPECT_EQ(str(s.getzusatzlang(96)), englisch ? "standpipe installed" : "Pegel eingebaut");
    platform::setDataFolderForTests(QString());
    programmverzeichnis = alterOrdner;
}

// ---------------------------------------------------------------------------
// The menu "SEP-Kürzel" and what its dialogs change in a layer
// ---------------------------------------------------------------------------

namespace
{

/// The edit field that follows the text `label` in the dialog.
int feldnach(platform::TemplateDialog& d, const QString& label)
{
    bool nach = false;
    for (int id : d.ids()) {
        const auto t = d.type(id);
        if (!nach && t == platform::DialogControlType::Text && lesbar(d.text(id)) == lesbar(label))
            nach = true;
        else if (nach && t == platform::DialogControlType::Edit)
            return id;
    }
    ADD_FAILURE() << "no field after " << str(label) << " in " << str(d.title());
    return 0;
}

class SepKatalogPruefungMenue : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        platform::setDataFolderForTests(QString());
        programmstarten({});
        schnappschussdiensteeintragen();
        ASSERT_TRUE(sep);
        ASSERT_EQ(sep->getanzpetroh(), 67) << "the shipped catalogue is read at start-up";
        bohrprofile[1] = neuesrks(1);
        anzbohrprofile = 1;
        rks& p = *bohrprofile[1];
        p.bez = QStringLiteral("B 2");
        ASSERT_TRUE(reserviereschichten(p, 3));
        p.schct = 3;
        for (int i = 1; i <= 3; ++i)
            p.lage(i).tiefe = float(i);
        datengesichert = true;
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    /// One dialog of the menu: `knopf` in the menu, `handeln` in the dialog
    /// that opens, which is left with `ende`; then the menu is left.
    void immenue(const QString& knopf, const QString& titel, std::function<void(platform::TemplateDialog&)> handeln,
                 const QString& ende)
    {
        antworten(&p, knopf);
        antworten(&p, ende, [titel, handeln](platform::TemplateDialog& d) {
            EXPECT_EQ(str(d.title()), str(titel));
            handeln(d);
        });
        antworten(&p, QStringLiteral("&fertig"));
        befehlausfuehren(513);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
    }

    /// Interprets layer n; the error dialogs it shows land in `fehler`.
    void schicht(int n, const QString& kurztext)
    {
        fehler.clear();
        for (int i = 0; i < 3; ++i)
            antworten(&fehler, QString());
        interpretiereschicht(*bohrprofile[1], n, kurztext);
        platform::clearResponders();
    }

    Protokoll p, fehler;
};

} // namespace

TEST_F(SepKatalogPruefungMenue, EachGroundwaterRowSetsItsOwnKindInALayer)
{
    // Rows in the dialog's order and the kind each stands for.
    const struct {
        const char* zeile;
        const char* kuerzel;
        int art;
    } zeilen[] = {{"1) GW (Grundwasserstand):", "schw", gwende}, {"2) GW artesisch:", "wz", gwarte},
                  {"3) GW gefallen bis:", "vs", gwgefal},       {"4) GW gespannt:", "bt", gwgesp},
                  {"5) GW in Ruhe:", "abb", gwruhe},           {"6) GW angestiegen:", "vf", gwangest}};
    immenue(
        QStringLiteral("Gr&undwasser"), QStringLiteral("Zuordnung Kurztexte/Grundwasser"),
        [&](platform::TemplateDialog& d) {
            for (const auto& z : zeilen)
                d.typeText(feldnach(d, QString::fromUtf8(z.zeile)), QString::fromUtf8(z.kuerzel));
        },
        QStringLiteral("&OK"));
    // Each of these column-3 additions of the catalogue now sets the level
    // of its row's kind.
    schicht(2, QStringLiteral("2//S///schw,1.1,wz,1.2,vs,1.3,bt,1.4,abb,1.5,vf,1.6"));
    EXPECT_TRUE(fehler.empty()) << verlauf(fehler);
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.zeile);
        double t = 0;
        QString text;
        sep->getgrundwasserallgemein(z.art, t, text);
        const double soll = 1.0 + 0.1 * (&z - zeilen + 1);
        EXPECT_NEAR(t, soll, 1e-4);
    }
    // The abbreviations of before set nothing now.
    schicht(3, QStringLiteral("3//S///gw,2.1,gwr,2.2,gws,2.3"));
    EXPECT_TRUE(fehler.empty()) << verlauf(fehler);
    for (const auto& z : zeilen) {
        double t = 0;
        QString text;
        sep->getgrundwasserallgemein(z.art, t, text);
        EXPECT_LT(t, 0) << z.zeile;
    }
}

TEST_F(SepKatalogPruefungMenue, EachIntensityRowNamesItsOwnDigitInALayer)
{
    const char* const zeilen[] = {"sehr schwach:", "schwach:", "mittel:", "stark:", "sehr stark:"};
    const char* const woerter[] = {"kaum", "etwas", "halb", "recht", "ganz"};
    immenue(
        QStringLiteral("&Qualitäten"), QStringLiteral("Texte: Qualitäten"),
        [&](platform::TemplateDialog& d) {
            for (int i = 0; i < 5; ++i)
                d.typeText(feldnach(d, QString::fromUtf8(zeilen[i])), QString::fromUtf8(woerter[i]));
        },
        QStringLiteral("&OK"));
    schicht(1, QStringLiteral("1//S;u1,g2,t3,fs4,x5"));
    EXPECT_TRUE(fehler.empty()) << verlauf(fehler);
    EXPECT_EQ(str(bohrprofile[1]->lage(1).ftxt), "Sand");
    EXPECT_EQ(str(bohrprofile[1]->lage(1).dtxt2l), "kaum schluffig, etwas kiesig, halb tonig, recht feinsandig, ganz steinig");
}
