// A second look at how the interpreter reads abbreviations and builds its
// texts, over a small catalogue of our own: which intensity digit is taken,
// what stays in a text when a lookup fails, how two main soils are joined
// when something stands between them, the four code slots of a group, colour
// words composed from their parts, the column that decides each consistency
// bit and which column text an addition lands in, free texts in the short
// text and behind a groundwater mark, the length limit of a joined text, and
// a second catalogue file read over a larger one.
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "sep_testhilfe.h"

#include <QFile>

using namespace septest;

namespace
{

rusepkurz eintrag(const char* kurz, const char* lang, int code = 0, char spalte = '-', const char* ausgabe = nullptr)
{
    rusepkurz e;
    e.sk = QString::fromUtf8(kurz);
    e.sku = QString::fromUtf8(ausgabe ? ausgabe : kurz);
    e.sl = QString::fromUtf8(lang);
    e.code = code;
    e.spal = QLatin1Char(spalte);
    return e;
}

std::vector<rusepkurz>& tabelle(SepKatalog& k, SepTabelle t) { return k.tabellen[size_t(t)]; }

SepKatalog eigenerkatalog()
{
    SepKatalog k;
    tabelle(k, SepTabelle::strati) = {eintrag("qh", "Holozän")};
    tabelle(k, SepTabelle::petroh) = {eintrag("S", "Sand", 30),  eintrag("G", "Kies", 40),
                                      eintrag("T", "Ton", 10),   eintrag("U", "Schluff", 20),
                                      eintrag("fS", "Feinsand", 31), eintrag("Nn", "Nullboden", 0)};
    // "x4" carries a digit in its own key.
    tabelle(k, SepTabelle::petron) = {eintrag("u", "schluffig", 20), eintrag("g", "kiesig", 40),
                                      eintrag("s", "sandig", 30), eintrag("x4", "vierig", 44)};
    tabelle(k, SepTabelle::petroa) = {eintrag("kf", "kalkfrei"), eintrag("k", "kalkhaltig"),
                                      eintrag("k4", "sehr stark kalkhaltig")};
    tabelle(k, SepTabelle::genese) = {eintrag("f", "fluviatil", 91)};
    // The short keys come last so that the longer ones are tried first.
    tabelle(k, SepTabelle::farben) = {eintrag("br", "braun"), eintrag("gr", "grau"), eintrag("h", "hell")};
    tabelle(k, SepTabelle::zusaetze) = {
        eintrag("feu", "feucht", 0, 'c'),       eintrag("wu", "mit Wurzeln", 0, 'b'),
        eintrag("bv", "leicht zu bohren", 0, 'd'), eintrag("GU", "GU", 0, 'h'),
        eintrag("gwr", "Ruhewasser", 0, '3'),   eintrag("gws", "Wasser angestiegen", 0, '3'),
        eintrag("xd2", "Bohrfortschritt", 0, 'd'), eintrag("zz", "ohne Spalte", 0, '-'),
        eintrag("Zb", "grosses B", 0, 'B'),     eintrag("Zx", "Spalte x", 0, 'x'),
    };
    tabelle(k, SepTabelle::proben) = {eintrag("kp", "Kernprobe")};
    return k;
}

/// An interpreter over the catalogue above (or a changed copy of it) with its
/// own assignment table at the defaults.
struct Eigener {
    std::unique_ptr<tsep> s = std::make_unique<tsep>();
    TQuorSepTexte zuordnung;
    explicit Eigener(const SepKatalog& k = eigenerkatalog())
    {
        s->katalogsetzen(k);
        s->zuordnung = [this](int r, int p) { return zuordnung.gettextnr(r, p); };
    }
    tsep* operator->() { return s.get(); }
};

std::string fehlertext(const std::vector<SepFehler>& f)
{
    std::string t;
    for (const SepFehler& e : f)
        t += "[" + str(e.kategorie) + ": " + str(e.meldung) + "] ";
    return t;
}

std::string fehlend(const char* kuerzel) { return std::string("Kürzel \"") + kuerzel + "\" nicht vorhanden!"; }

/// The codes of a group as the callers get them: a kept slot ("#") as 0.
std::vector<int> gruppe(tsep& s, int g)
{
    std::vector<int> v;
    for (int i = 1; i <= s.k1234[size_t(g)]; ++i)
        v.push_back(std::max(0, s.i1234[size_t(g)][size_t(i)]));
    return v;
}

} // namespace

// ===========================================================================
// Intensity digits

TEST(SepKatalogZweitKuerzel, IntensityDigitIsChosenInDigitOrderAndItsWordStaysWhenTheLookupFails)
{
    struct Fall {
        const char* kurztext;
        const char* haupt;
        const char* neben;
        const char* genese;
        const char* farbe;
        const char* sktxt;
        const char* fehlerkategorie; // "" when the run has no error
        const char* fehlt;
    };
    const Fall faelle[] = {
        // The digits are tried 1, 2, 3, 4, 5: in "x42" the 2 is the intensity
        // and "x4" the abbreviation.
        {"1//S;x42", "Sand", "schwach vierig", "", "", "S, x4'", "", ""},
        // A plain key with a digit of its own: the digit is still taken off.
        {"1//S;x4", "Sand", "stark", "", "", "S", "Petrographie Nebengemenge", "x"},
        // The word of the digit is written although nothing is found behind it.
        {"1//S;qq2", "Sand", "schwach", "", "", "S", "Petrographie Nebengemenge", "qq"},
        {"1//S2", "schwach Sand", "", "", "", "S'", "", ""},
        // An addition of column d is no soil word: its digit is an intensity.
        {"1//S;xd2", "Sand", "schwach", "", "", "S", "Petrographie Nebengemenge", "xd"},
        // A soil word that is an addition of column b takes its digit off,
        // writes the word and its long text, and nothing into the short text.
        {"1//S;wu2", "Sand", "schwach mit Wurzeln", "", "", "S", "", ""},
        {"1//S/f2", "Sand", "", "schwach fluviatil", "", "S, f'", "", ""},
        {"1//S//gr4", "Sand", "", "", "stark grau", "S, g@r", "", ""},
        {"1//S//gr1", "Sand", "", "", "sehr schwach grau", "S, gr'", "", ""},
        // A rock property that matches exactly keeps its digit.
        {"1//S;k4", "Sand", "sehr stark kalkhaltig", "", "", "S, k4", "", ""},
    };
    for (const Fall& f : faelle) {
        Eigener s;
        const std::vector<SepFehler> fehler = s->interpretiere(QString::fromUtf8(f.kurztext), NEIN);
        EXPECT_EQ(str(s->spetroh), f.haupt) << f.kurztext;
        EXPECT_EQ(str(s->spetron), f.neben) << f.kurztext;
        EXPECT_EQ(str(s->sgenese), f.genese) << f.kurztext;
        EXPECT_EQ(str(s->sfarbe), f.farbe) << f.kurztext;
        EXPECT_EQ(str(s->getkurztext()), f.sktxt) << f.kurztext;
        if (*f.fehlerkategorie == 0) {
            EXPECT_TRUE(fehler.empty()) << f.kurztext << ": " << fehlertext(fehler);
        } else {
            ASSERT_EQ(fehler.size(), 1u) << f.kurztext << ": " << fehlertext(fehler);
            EXPECT_EQ(str(fehler[0].kategorie), f.fehlerkategorie) << f.kurztext;
            EXPECT_EQ(str(fehler[0].meldung), fehlend(f.fehlt)) << f.kurztext;
        }
    }
}

// ===========================================================================
// Two main soils

TEST(SepKatalogZweitKuerzel, MainSoilSeparatorReplacesOnlyACommaDirectlyBeforeTheMainSoil)
{
    struct Fall {
        const char* kurztext;
        const char* haupt;
        const char* neben;
    };
    for (int option : {1, 2, 3}) {
        const Fall faelle[] = {
            // An intensity word between the comma and the second main soil:
            // the comma stays a comma.
            {"1//S,G2", "Sand, schwach Kies", ""},
            // A bracket between them: likewise.
            {"1//S,(G)", "Sand, (Kies)", ""},
            // Main soils in the secondary part are joined by a comma.
            {"1//S;u,G", "Sand", "schluffig, Kies"},
        };
        for (const Fall& f : faelle) {
            Eigener s;
            s->hauptbodenmitundtrennen = option;
            const std::vector<SepFehler> fehler = s->interpretiere(QString::fromUtf8(f.kurztext), NEIN);
            EXPECT_TRUE(fehler.empty()) << f.kurztext << ": " << fehlertext(fehler);
            EXPECT_EQ(str(s->spetroh), f.haupt) << option << " " << f.kurztext;
            EXPECT_EQ(str(s->spetron), f.neben) << option << " " << f.kurztext;
        }
    }
    // Three main soils: every comma in the main part is replaced.
    Eigener s;
    s->hauptbodenmitundtrennen = 3;
    s->interpretiere(QStringLiteral("1//S,G,T"), NEIN);
    EXPECT_EQ(str(s->spetroh), "Sand / Kies / Ton");
}

// ===========================================================================
// Code numbers

TEST(SepKatalogZweitKuerzel, EachCodeGroupHoldsFourPositiveCodesInTheOrderFound)
{
    struct Fall {
        const char* kurztext;
        int methode;
        std::vector<int> g1, g2;
    };
    const Fall faelle[] = {
        {"1//S,G,T,U,fS", NEIN, {30, 40, 10, 20}, {}},
        {"1//S,G,T,U,#", NEIN, {30, 40, 10, 20}, {}},
        // A main soil without a code leaves no slot.
        {"1//Nn,S", NEIN, {30}, {}},
        {"1//S;u,g,s,x42", NEIN, {30}, {20, 40, 30, 44}},
        {"1//S;#", NEIN, {30}, {0}},
        // The old method puts every code into the first group, each once.
        {"1//S,G;u,g,s", JA, {30, 40, 20}, {}},
        {"1//S;#", JA, {30, 0}, {}},
        {"1//S,G,T;u,x42", JA, {30, 40, 10, 20}, {}},
    };
    for (const Fall& f : faelle) {
        Eigener s;
        const std::vector<SepFehler> fehler = s->interpretiere(QString::fromUtf8(f.kurztext), f.methode);
        EXPECT_TRUE(fehler.empty()) << f.kurztext << ": " << fehlertext(fehler);
        EXPECT_EQ(gruppe(*s.s, 1), f.g1) << f.kurztext << " " << f.methode;
        EXPECT_EQ(gruppe(*s.s, 2), f.g2) << f.kurztext << " " << f.methode;
        EXPECT_EQ(s->k1234[3], 0) << f.kurztext;
    }

    // Genesis counts only while it stands in a long text; the old method
    // puts its code into the first group too.
    for (int methode : {NEIN, JA}) {
        Eigener s;
        s->interpretiere(QStringLiteral("1//S/f"), methode);
        EXPECT_EQ(gruppe(*s.s, 1), std::vector<int>{30}) << methode;
        EXPECT_EQ(s->k1234[3], 0) << methode;
        s.zuordnung.settextnr(3, 2, sdGenese);
        s->interpretiere(QStringLiteral("1//S/f"), methode);
        if (methode == JA) {
            EXPECT_EQ(gruppe(*s.s, 1), (std::vector<int>{30, 91}));
            EXPECT_EQ(s->k1234[3], 0);
        } else {
            EXPECT_EQ(gruppe(*s.s, 1), std::vector<int>{30});
            EXPECT_EQ(gruppe(*s.s, 3), std::vector<int>{91});
        }
    }
}

// ===========================================================================
// Colours

TEST(SepKatalogZweitKuerzel, ColourWordsAreComposedFromTheirPartsOrTheRestIsReportedOnce)
{
    struct Fall {
        const char* kurztext;
        int mitfarbe;
        const char* farbe;
        const char* sktxt;
        const char* fehlt; // "" when the run has no error
    };
    const Fall faelle[] = {
        {"1//S//hbrgr", JA, "hellbraungrau", "S, hbrgr", ""},
        {"1//S//br,hgr", JA, "braun, hellgrau", "S, br, hgr", ""},
        {"1//S//br=gr", JA, "bräunlich grau", "S, br, gr", ""},
        {"1//S//hbrgr", NEIN, "hellbraungrau", "S", ""},
        // Without colours in the short text a dash between them leaves nothing.
        {"1//S//br-gr/feu", NEIN, "braun - grau", "S, feu", ""},
        // The part found stays in the long text; the short text gets nothing
        // of the word, and only the rest is named.
        {"1//S//brxq", JA, "braun", "S", "xq"},
        {"1//S//brxq,gr", JA, "braun, grau", "S, gr", "xq"},
        // Abbreviations are compared with their case.
        {"1//S//BR", JA, "", "S", "BR"},
    };
    for (const Fall& f : faelle) {
        Eigener s;
        s->sktxtmitfarbe = f.mitfarbe;
        const std::vector<SepFehler> fehler = s->interpretiere(QString::fromUtf8(f.kurztext), NEIN);
        EXPECT_EQ(str(s->sfarbe), f.farbe) << f.kurztext;
        EXPECT_EQ(str(s->getkurztext()), f.sktxt) << f.kurztext;
        if (*f.fehlt == 0) {
            EXPECT_TRUE(fehler.empty()) << f.kurztext << ": " << fehlertext(fehler);
        } else {
            ASSERT_EQ(fehler.size(), 1u) << f.kurztext << ": " << fehlertext(fehler);
            EXPECT_EQ(str(fehler[0].kategorie), "Farbe") << f.kurztext;
            EXPECT_EQ(str(fehler[0].meldung), fehlend(f.fehlt)) << f.kurztext;
        }
    }
}

// ===========================================================================
// Additions: columns and consistency bits

TEST(SepKatalogZweitKuerzel, ConsistencyBitsFollowTheColumnOfTheAddition)
{
    struct Fall {
        const char* kuerzel;
        char spalte;
        int bits;
    };
    const Fall faelle[] = {
        {"wf5", 'c', 1},     {"wf5", '3', 1},         {"wf5", 'b', 0},     {"flu", 'c', 2},
        {"flu", 'b', 0},     {"kos2", 'c', 8},        {"kos2", 'b', 0},    {"klgx", 'b', 128},
        {"klgx", 'd', 0},    {"ld3", 'b', 1024},      {"ld3", '3', 0},     {"vw4", 'c', 32768},
        {"vwu", 'h', 0},     {"vw5", 'b', 65536},     {"ld1", 'c', 256},
    };
    for (const Fall& f : faelle) {
        SepKatalog k = eigenerkatalog();
        tabelle(k, SepTabelle::zusaetze).push_back(eintrag(f.kuerzel, "Zustand", 0, f.spalte));
        Eigener s(k);
        const QString text = QStringLiteral("1//S///") + QString::fromUtf8(f.kuerzel);
        const std::vector<SepFehler> fehler = s->interpretiere(text, NEIN);
        EXPECT_TRUE(fehler.empty()) << str(text) << ": " << fehlertext(fehler);
        EXPECT_EQ(s->getkonsistenz(), f.bits) << f.kuerzel << " in column " << f.spalte;
    }
}

TEST(SepKatalogZweitKuerzel, AnAdditionWritesIntoTheColumnOfItsLetterOrIntoNone)
{
    struct Fall {
        const char* zusatz;
        std::array<const char*, 6> spalten; // kein, b, c, d, h, 3
        const char* sktxt;
    };
    const Fall faelle[] = {
        {"feu,wu,bv,GU,gwr", {"", "mit Wurzeln", "feucht", "leicht zu bohren", "GU", "Ruhewasser"},
         "S, feu, wu, bv, GU, gwr"},
        // Letters other than the five lower-case ones give no column: the
        // addition is accepted, in the short text, and written nowhere.
        {"zz", {"", "", "", "", "", ""}, "S, zz"},
        {"Zb", {"", "", "", "", "", ""}, "S, Zb"},
        {"Zx", {"", "", "", "", "", ""}, "S, Zx"},
        // Whatever follows such an addition is written nowhere either, until
        // an addition with a column comes.
        {"zz,2.5,feu,3", {"", "", "feucht, 3", "", "", ""}, "S, zz, feu"},
        // The end-of-hole mark has no column and no text.
        {"feu,et", {"", "", "feucht", "", "", ""}, "S, feu"},
    };
    for (const Fall& f : faelle) {
        Eigener s;
        const QString text = QStringLiteral("1//S///") + QString::fromUtf8(f.zusatz);
        const std::vector<SepFehler> fehler = s->interpretiere(text, NEIN);
        EXPECT_TRUE(fehler.empty()) << str(text) << ": " << fehlertext(fehler);
        for (int sp = 0; sp < 6; ++sp)
            EXPECT_EQ(str(s->azusatz[size_t(sp)]), f.spalten[size_t(sp)]) << str(text) << " column " << sp;
        EXPECT_EQ(str(s->getkurztext()), f.sktxt) << str(text);
    }
}

// ===========================================================================
// Free texts and groundwater

TEST(SepKatalogZweitKuerzel, FreeTextInTheShortTextHasNoQuotesAndNoIntensityMark)
{
    for (int mitfrei : {JA, NEIN}) {
        Eigener s;
        s->sktxtmitfreiemtext = mitfrei;
        const std::vector<SepFehler> fehler = s->interpretiere(QStringLiteral("1//S;u2,'gut 2 m'"), NEIN);
        EXPECT_TRUE(fehler.empty()) << fehlertext(fehler);
        EXPECT_EQ(str(s->spetron), "schwach schluffig, gut 2 m");
        EXPECT_EQ(str(s->getkurztext()), mitfrei == JA ? "S, u', gut 2 m" : "S, u'") << mitfrei;
    }
}

TEST(SepKatalogZweitKuerzel, GroundwaterTakesTheFirstNumberAndTheFirstFreeTextBehindADepth)
{
    struct Fall {
        const char* zusatz;
        float ruhe;
        const char* ruhetext;
        float angest;
        const char* angesttext;
    };
    const Fall faelle[] = {
        // A free text before the depth is no groundwater text.
        {"gwr,'vorher',2.5", 2.5f, "", -1, ""},
        {"gwr,2.5,'nach 1 Tag','danach'", 2.5f, "nach 1 Tag", -1, ""},
        {"gwr,2.5,3.5", 2.5f, "", -1, ""},
        // A number that is none keeps the depth open for the next one.
        {"gwr,1.2.3", -1, "", -1, ""},
        {"gwr,1.2.3,4", 4.f, "", -1, ""},
        {"gwr,2,gws,3,'t'", 2.f, "", 3.f, "t"},
        // The text of a mark is taken once.
        {"gws,3,'a',gws,'b'", -1, "", 3.f, "a"},
    };
    for (const Fall& f : faelle) {
        Eigener s;
        const QString text = QStringLiteral("1//S///") + QString::fromUtf8(f.zusatz);
        const std::vector<SepFehler> fehler = s->interpretiere(text, NEIN);
        EXPECT_TRUE(fehler.empty()) << str(text) << ": " << fehlertext(fehler);
        EXPECT_FLOAT_EQ(s->grundwassertiefe[gwruhe], f.ruhe) << str(text);
        EXPECT_EQ(str(s->grundwasserstr[gwruhe]), f.ruhetext) << str(text);
        EXPECT_FLOAT_EQ(s->grundwassertiefe[gwangest], f.angest) << str(text);
        EXPECT_EQ(str(s->grundwasserstr[gwangest]), f.angesttext) << str(text);
    }
}

TEST(SepKatalogZweitKuerzel, OnlyAnAdditionOfTheRemarksColumnSetsAGroundwaterMarkAndTheLaterOptionWins)
{
    // The rest-water abbreviation filed under the consistency column.
    SepKatalog k = eigenerkatalog();
    for (rusepkurz& e : tabelle(k, SepTabelle::zusaetze))
        if (e.sk == QStringLiteral("gwr"))
            e.spal = QLatin1Char('c');
    Eigener falsch(k);
    EXPECT_TRUE(falsch->interpretiere(QStringLiteral("1//S///gwr,2.5,'x'"), NEIN).empty());
    for (int art = nogw; art < gwdummy; ++art) {
        EXPECT_FLOAT_EQ(falsch->grundwassertiefe[size_t(art)], -1) << art;
        EXPECT_TRUE(falsch->grundwasserstr[size_t(art)].isEmpty()) << art;
    }
    // Free texts always go to the remarks column.
    EXPECT_EQ(str(falsch->azusatz[cccc]), "Ruhewasser, 2.5");
    EXPECT_EQ(str(falsch->azusatz[drei]), "x");

    // The same abbreviation for water encountered and water at rest: the
    // rest water, tested later, takes it.
    Eigener s;
    s->gwruhestr_ = QStringLiteral("gws");
    EXPECT_TRUE(s->interpretiere(QStringLiteral("1//S///gws,1.5"), NEIN).empty());
    EXPECT_FLOAT_EQ(s->grundwassertiefe[gwruhe], 1.5f);
    EXPECT_FLOAT_EQ(s->grundwassertiefe[gwangest], -1);
}

TEST(SepKatalogZweitKuerzel, TheLastRockPropertySetsTheLimeMark)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"1//S;kf,k4", "+++"}, {"1//S;k4,kf", "O"}, {"1//k", "+"}, {"1//S;k4,u", "+++"}};
    for (const auto& [kurztext, kalk] : faelle) {
        Eigener s;
        EXPECT_TRUE(s->interpretiere(QString::fromUtf8(kurztext), NEIN).empty()) << kurztext;
        QString k;
        s->getkalkgehalt(k);
        EXPECT_EQ(str(k), kalk) << kurztext;
    }
}

// ===========================================================================
// Length of a joined text

TEST(SepKatalogZweitKuerzel, JoiningCountsTheSeparatorAsGivenAgainstTheLimit)
{
    struct Fall {
        int laenge;
        const char* modus;
        int danach;
    };
    const Fall faelle[] = {
        // 244 + 3 + 4 = 251: refused, although ", " would make 250.
        {244, " , ", 244},
        {243, " , ", 249},
        // Glue: 246 + 1 + 4 = 251 refused; 245 + 1 + 4 = 250 taken.
        {246, "°", 246},
        {245, "°", 249},
        {246, " ", 246},
        {245, " ", 250},
    };
    for (const Fall& f : faelle) {
        QString ziel(f.laenge, QLatin1Char('x'));
        tsep::incst(ziel, QString::fromUtf8(f.modus), QStringLiteral("abcd"));
        EXPECT_EQ(ziel.size(), f.danach) << f.laenge << " '" << f.modus << "'";
        EXPECT_EQ(ziel.size() > f.laenge, ziel.endsWith(QStringLiteral("abcd"))) << f.laenge << " " << f.modus;
    }
}

// ===========================================================================
// A second catalogue file read over the first

TEST(SepKatalogZweitDatei, SmallerCatalogueReadOverALargerOneHidesTheRestAndKeepsBlanksInItsTexts)
{
    tsep s;
    ASSERT_TRUE(s.ladenaus(datenpfad("SEPKURZ.TXT")).ok);
    ASSERT_TRUE(s.interpretiere(QStringLiteral("1/qh/fS;u2/f/gr/feu"), NEIN).empty());

    ASSERT_TRUE(s.ladenaus(fixturpfad("kurz.txt")).ok);
    EXPECT_EQ(s.getanzpetroh(), 2);
    EXPECT_EQ(s.getanzstrati(), 0);
    // Entries beyond the new counts are never looked up.
    const std::vector<SepFehler> fehler = s.interpretiere(QStringLiteral("1//S,fS;u/f/gr/feu,kos3"), NEIN);
    std::vector<std::string> gemeldet;
    for (const SepFehler& e : fehler)
        gemeldet.push_back(str(e.kategorie) + ": " + str(e.meldung));
    EXPECT_EQ(gemeldet, (std::vector<std::string>{
                            "Petrographie Hauptgemenge: " + fehlend("fS"),
                            "Petrographie Nebengemenge: " + fehlend("u"),
                            "Genese: " + fehlend("f"),
                            "Farbe: " + fehlend("gr"),
                            "Zusätze: " + fehlend("feu"),
                        }));
    EXPECT_EQ(str(s.spetroh), "Sand");
    // The long text keeps the blanks inside it; the column line "cc" gives c.
    EXPECT_EQ(str(s.azusatz[cccc]), "sehr  steif");
    EXPECT_EQ(gruppe(s, 1), std::vector<int>{30});

    // Saved now, the file holds the new counts only, not the hidden entries.
    const QString pfad = platform::newTestFolder() + QStringLiteral("gespeichert.txt");
    ASSERT_TRUE(s.speichernnach(pfad).ok);
    SepKatalog wieder;
    ASSERT_TRUE(sepkatalogdateilesen(pfad, wieder).ok);
    std::vector<size_t> anzahlen;
    for (const auto& t : wieder.tabellen)
        anzahlen.push_back(t.size());
    EXPECT_EQ(anzahlen, (std::vector<size_t>{0, 2, 0, 0, 0, 0, 1, 0}));
}

TEST(SepKatalogZweitDatei, KeysAreReadWholeSoABlankAtTheirEndIsPartOfThem)
{
    SepKatalog k = eigenerkatalog();
    tabelle(k, SepTabelle::petroh).push_back(eintrag("mS ", "Mittelsand mit Blank", 32));
    tabelle(k, SepTabelle::farben).insert(tabelle(k, SepTabelle::farben).begin(), eintrag(" ro", "rot"));
    const QString pfad = platform::newTestFolder() + QStringLiteral("SEPKURZ.TXT");
    ASSERT_TRUE(sepkatalogdateischreiben(pfad, k).ok);
    tsep s;
    ASSERT_TRUE(s.ladenaus(pfad).ok);
    EXPECT_TRUE(s.interpretiere(QStringLiteral("1//mS ,S"), NEIN).empty());
    EXPECT_EQ(str(s.spetroh), "Mittelsand mit Blank + Sand");
    // Without the blank the key is not there.
    const std::vector<SepFehler> fehler = s.interpretiere(QStringLiteral("1//mS,S"), NEIN);
    ASSERT_EQ(fehler.size(), 1u) << fehlertext(fehler);
    EXPECT_EQ(str(fehler[0].meldung), fehlend("mS"));
    // A blank at the front of a key can never be typed: the field is trimmed
    // before each word.
    EXPECT_FALSE(s.interpretiere(QStringLiteral("1//S// ro"), NEIN).empty());
}

// ===========================================================================
// The language of the abbreviations chosen in the language dialog

namespace
{

using platform::TemplateDialog;

class SepKatalogZweitSprache : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        daten = platform::newTestFolder();
        for (const char* name : {"STANDARD.STZ", "Boden.stz", "SEPKURZ.TXT", "SEPKURZ-e.TXT"})
            ASSERT_TRUE(QFile::copy(datenpfad(name), daten + QLatin1String(name))) << name;
        platform::setDataFolderForTests(daten);
        platform::setSystemLanguageIdForTests(1033);
        // A translation table makes the translator present.
        QFile f(daten + QStringLiteral("Units.vrd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("D:&Datei\nF:&File\n");
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
        platform::setDataFolderForTests(QString());
        platform::setSystemLanguageIdForTests(1031);
    }
    void start()
    {
        programmstarten({});
        ASSERT_NE(sep, nullptr);
        hclientfenster->sendCommand(101); // a new document
        ASSERT_FALSE(keindokument);
    }
    /// Opens the language dialog, chooses the abbreviation list entry
    /// `eintrag` (0 German, 1 English) and presses `knopf`.
    void waehle(int eintrag, const QString& knopf, int* gezeigt = nullptr)
    {
        platform::queueResponder([=](platform::ModalRequest& r) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            int liste = 0;
            for (int id : d.ids())
                if (d.itemCount(id) == 2)
                    liste = id;
            if (gezeigt)
                *gezeigt = d.currentIndex(liste);
            d.selectItem(liste, eintrag);
            for (int id : d.ids())
                if (d.text(id).trimmed() == knopf)
                    d.click(id);
            return 0;
        });
        hclientfenster->sendCommand(807);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    std::string feinsand()
    {
        const std::vector<SepFehler> fehler = sep->interpretiere(QStringLiteral("1//fS"), NEIN);
        EXPECT_TRUE(fehler.empty());
        return str(sep->spetroh);
    }
    QString daten;
};

} // namespace

TEST_F(SepKatalogZweitSprache, ChosenLanguageIsReadAtOnceCancelKeepsItAndItIsThereAfterARestart)
{
    start();
    ASSERT_TRUE(sep->englischvorhanden);
    ASSERT_EQ(sep->sepkuerzelinenglisch, NEIN);
    EXPECT_EQ(feinsand(), "Feinsand");

    int gezeigt = -1;
    waehle(1, QStringLiteral("&OK"), &gezeigt);
    EXPECT_EQ(gezeigt, 0);
    EXPECT_EQ(sep->sepkuerzelinenglisch, JA);
    EXPECT_EQ(feinsand(), "fine sand");

    // Cancel after choosing German: the English catalogue stays.
    waehle(0, QStringLiteral("&Cancel"), &gezeigt);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(sep->sepkuerzelinenglisch, JA);
    EXPECT_EQ(feinsand(), "fine sand");

    programmende();
    programmabbauen();
    start();
    EXPECT_EQ(sep->sepkuerzelinenglisch, JA);
    EXPECT_EQ(feinsand(), "fine sand");

    waehle(0, QStringLiteral("&OK"), &gezeigt);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(feinsand(), "Feinsand");
}
