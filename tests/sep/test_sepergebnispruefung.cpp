// What a layer gets out of its SEP short text: the samples field with its
// depths, materials and kinds, the long texts A1, A2 and B, the code
// numbers, the soil group and the groundwater levels; the options and
// dialogs that change these results (and change nothing when cancelled);
// the catalogue search of the soil legend; and the table that assigns the
// SEP fields to the long texts, with its block in the document.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/quorseptexte.h"
#include "sep/quorseptextedialog.h"
#include "sep/sep.h"
#include "sep/sepmenue.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using platform::TemplateDialog;

// GoogleTest finds this printer by looking in the namespace of QString, which is the global one.
// It therefore has to stand outside the unnamed namespace below; inside it, a failed comparison
// would no longer show the text in quotes.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

// The parameter order differs from the field order: sku comes last here but is the second field of
// rusepkurz. Without it the abbreviation itself serves as the short form, so eintrag("G", "Kies",
// 40) gives G, G, Kies, 40 and '-'.
rusepkurz eintrag(const char* sk, const char* sl, int code = 0, char spal = '-', const char* sku = nullptr)
{
    return rusepkurz{QString::fromUtf8(sk), QString::fromUtf8(sku ? sku : sk), QString::fromUtf8(sl), code,
                     QLatin1Char(spal)};
}

/// A small catalogue of our own: every abbreviation the cases below use.
SepKatalog kleinerkatalog()
{
    // The codes given here come back as expected numbers in the tests, for instance 31 for fS and
    // 60 for f. Entries without a code get 0 and add nothing to the code numbers, so changing a
    // code here means changing those expectations too.
    SepKatalog k;
    auto& t = k.tabellen;
    t[size_t(SepTabelle::strati)] = {eintrag("qh", "Holozän")};
    t[size_t(SepTabelle::petroh)] = {eintrag("fS", "Feinsand", 31), eintrag("G", "Kies", 40),
                                     eintrag("U", "Schluff", 50)};
    t[size_t(SepTabelle::petron)] = {eintrag("u", "schluffig", 51), eintrag("g", "kiesig", 41)};
    t[size_t(SepTabelle::petroa)] = {eintrag("k3", "stark kalkhaltig")};
    t[size_t(SepTabelle::genese)] = {eintrag("f", "fluviatil", 60)};
    t[size_t(SepTabelle::farben)] = {eintrag("br", "braun"), eintrag("gr", "grau")};
    // The character at the end decides where an addition shows up. SU and ST carry 'h' and come
    // back as the soil group, while feu with 'c' does not; the groundwater abbreviations carry
    // '3'.
    t[size_t(SepTabelle::zusaetze)] = {eintrag("feu", "feucht", 0, 'c'),     eintrag("gw", "Grundwasser", 0, '3'),
                                       eintrag("gwr", "Ruhewasser", 0, '3'), eintrag("wsp", "Wasserspiegel", 0, '3'),
                                       eintrag("SU", "SU", 0, 'h'),          eintrag("ST", "ST", 0, 'h')};
    t[size_t(SepTabelle::proben)] = {eintrag("kp", "Kernprobe"), eintrag("bgp", "Beutelprobe"),
                                     eintrag("so", "Sonderprobe"), eintrag("bog", "gestörte Probe"),
                                     eintrag("wp", "Wasserprobe")};
    return k;
}

/// An interpreter on the small catalogue with an assignment table of its own.
class SepErgebnisPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // GoogleTest builds a new fixture for each test, so options changed in one test do not
        // reach the next. The callback looks into the fixture's own table at the time of the call,
        // which is why a later zeilesetzen works without setting the callback again.
        s->katalogsetzen(kleinerkatalog());
        s->zuordnung = [this](int r, int p) { return zuordnung.gettextnr(r, p); };
    }
    void TearDown() override
    {
        // Answers are queued before the dialog they belong to opens. One left over means that a
        // dialog the test counted on did not appear. The check is an EXPECT, so the queue is still
        // emptied afterwards and cannot answer a dialog of the next test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    std::vector<SepFehler> deuten(const char* kurztext, int alt = NEIN)
    {
        // An empty list means the short text was read without an error. The second argument
        // chooses how code numbers are given out: JA takes the old method, NEIN follows the
        // assignment table.
        return s->interpretiere(QString::fromUtf8(kurztext), alt);
    }
    /// The three sample columns of sample n with generous limits.
    QStringList spalten(int n) const
    {
        // The limit of 200 characters per column is far above the length of the texts used here,
        // so nothing is cut and the tests see the whole columns. Samples are counted from 1.
        QString a, b, c;
        s->getspalte456(n, a, b, c, 200, 200, 200);
        return {a, b, c};
    }
    int art(int n) const
    {
        // Starts at -1 because 0 is a real answer, meaning no kind. If getprobenart left the
        // variable alone, the result would differ from both 0 and the kinds 1 to 3.
        int a = -1;
        s->getprobenart(n, a);
        return a;
    }
    void zeilesetzen(int r, std::vector<int> felder)
    {
        // Writes the whole row of seven places, so nothing of an earlier setting is left behind:
        // {sdFarbe, sdNebenboden} becomes these two followed by five zeros. Rows 1, 2 and 3 stand
        // for A1, A2 and B; values after the seventh are ignored.
        for (int i = 1; i <= 7; ++i)
            zuordnung.settextnr(r, i, i <= int(felder.size()) ? felder[size_t(i - 1)] : 0);
    }

    std::unique_ptr<tsep> s = std::make_unique<tsep>();
    // Separate from the program's own table QuorSepTexte, which the document tests further down
    // use. Changes made here stay within one test.
    TQuorSepTexte zuordnung;
};

SepFehler fehler(const char* kategorie, const QString& meldung)
{
    // Builds the complete error, so that one comparison covers the category as well as the
    // message.
    return SepFehler{QString::fromUtf8(kategorie), meldung};
}

} // namespace

// Samples field -------------------------------------------------------------------

TEST_F(SepErgebnisPruefung, RangeWithRemarkMaterialAndKind)
{
    // Has to be set before the short text is read, since the upper depth is put into the results,
    // or left out of them, during the interpretation.
    s->probentextmit2tiefen = JA;
    // The slashes separate depth, unit, soils, genesis, colour, additions and samples; the four in
    // a row leave genesis, colour and additions empty. In the sample, 1.5-2.4 is the range, the
    // bracket holds a remark, 2 is the material Lockergestein and kp the kind Kernprobe.
    EXPECT_TRUE(deuten("3.0/qh/fS////1.5-2.4 (Kern),2(kp)").empty());
    EXPECT_EQ(s->aktanzproben, 1);
    // Samples count from 1. Slot 0 holds the lower depth, slot 1 the remark with its leading blank
    // and brackets, slot 2 the material with the kind in brackets, and slot 3 the upper depth.
    EXPECT_EQ(s->proben_erg[1][0], QStringLiteral("2.40"));
    EXPECT_EQ(s->proben_erg[1][1], QStringLiteral(" (Kern)"));
    EXPECT_EQ(s->proben_erg[1][2], QStringLiteral("Lockergestein (Kernprobe)"));
    EXPECT_EQ(s->proben_erg[1][3], QStringLiteral("1.50"));
    EXPECT_EQ(art(1), 2);
    // The columns are put together differently from the raw slots: the kind and the remark lose
    // their brackets, and the range in brackets follows the remark.
    EXPECT_EQ(spalten(1), (QStringList{"Lockergestein Kernprobe", "Kern (1.50-2.40)", "2.40"}));

    // Without both depths the range keeps only its lower depth.
    s->probentextmit2tiefen = NEIN;
    EXPECT_TRUE(deuten("3.0/qh/fS////1.5-2.4 (Kern),2(kp)").empty());
    EXPECT_TRUE(s->proben_erg[1][3].isEmpty());
    EXPECT_EQ(spalten(1), (QStringList{"Lockergestein Kernprobe", "Kern", "2.40"}));

    // The remark needs no blank before it and loses its quotes.
    for (const char* probe : {"1.5-2.4(Kern),2(kp)", "1.5-2.4 ('Kern'),2(kp)"}) {
        // The layer depth is written with a decimal comma here, so this loop also checks that 3,0
        // is read without an error like 3.0.
        EXPECT_TRUE(s->interpretiere(QStringLiteral("3,0/qh/fS////") + QString::fromUtf8(probe), NEIN).empty())
            << probe;
        EXPECT_EQ(s->proben_erg[1][1].toStdString(), " (Kern)") << probe;
        EXPECT_EQ(s->proben_erg[1][0].toStdString(), "2.40") << probe;
    }

    // Each column is cut to its limit; outside the samples read all is empty.
    QString a, b, c;
    // The limits count characters, without regard to words: 5 turns "Lockergestein Kernprobe" into
    // "Locke", 2 turns "Kern" into "Ke" and 3 turns "2.40" into "2.4".
    s->getspalte456(1, a, b, c, 5, 2, 3);
    EXPECT_EQ((QStringList{a, b, c}), (QStringList{"Locke", "Ke", "2.4"}));
    EXPECT_EQ(spalten(2), (QStringList{"", "", ""}));
    EXPECT_EQ(art(2), 0);
}

TEST_F(SepErgebnisPruefung, DepthFormsOfOneSample)
{
    struct Fall {
        const char* probe;
        const char* unten;
        const char* oben; // with both depths
    };
    s->probentextmit2tiefen = JA;
    // Depths come back with at least two decimals, and a third one is kept, as in 2.125. A leading
    // minus neither makes the number negative nor starts a range. Equal bounds are accepted, an
    // upper depth of 0 gives "0.00" and not an empty text, and a sample may lie exactly at the
    // layer depth of 3.0.
    for (const Fall f : {Fall{"2.5", "2.50", ""}, Fall{"-2.5", "2.50", ""}, Fall{"2.125", "2.125", ""},
                         Fall{"1", "1.00", ""}, Fall{"2.0-2.0", "2.00", "2.00"}, Fall{"0-3", "3.00", "0.00"},
                         Fall{"3", "3.00", ""}, Fall{" 1.5-2.5 ", "2.50", "1.50"}}) {
        SCOPED_TRACE(f.probe);
        const QString text = QStringLiteral("3.0/qh/fS////") + QString::fromUtf8(f.probe);
        const auto e = s->interpretiere(text, NEIN);
        EXPECT_TRUE(e.empty()) << (e.empty() ? "" : e[0].meldung.toStdString());
        EXPECT_EQ(s->aktanzproben, 1);
        EXPECT_EQ(s->proben_erg[1][0], QString::fromUtf8(f.unten));
        EXPECT_EQ(s->proben_erg[1][3], QString::fromUtf8(f.oben));
        EXPECT_EQ(art(1), 0) << "no kind given";
    }
}

TEST_F(SepErgebnisPruefung, SampleErrorsNameTheSampleAndStopReading)
{
    struct Fall {
        const char* proben; // in a layer 2 m deep
        const char* kategorie;
        QString meldung;
    };
    const QString hk = QStringLiteral("\"");
    // The messages are compared exactly, including the blank that some have before the "!" and
    // others do not. The number in the categories "Proben 1" and "Proben 2" is not the sample
    // number, as both cases have a single sample: 1 goes with a bad material, 2 with an unknown
    // kind. Materials 0 and 10 are refused.
    for (const Fall& f : {
             Fall{"1.5-2.5", "Proben", "Zweite Zahl > als Schichttiefe bei Probe 1 !"},
             Fall{"2.5", "Proben", "Probentiefe > als Schichttiefe bei Probe 1!"},
             Fall{"x", "Proben", "Probentiefe bei Probe 1 fehlerhaft!"},
             Fall{"a-1", "Proben", "Erste Zahl bei Probe 1 fehlerhaft !"},
             Fall{"1-b", "Proben", "Zweite Zahl bei Probe 1 fehlerhaft !"},
             Fall{"1.5-1.0", "Proben", "Erste Zahl > zweite Zahl bei Probe 1"},
             Fall{"0.5;1.0;2.5", "Proben", "Probentiefe > als Schichttiefe bei Probe 3!"},
             Fall{"1.0,x(kp)", "Proben 1", "Fehlerhafte Angabe des Probenmaterials"},
             Fall{"1.0,0(kp)", "Proben 1", "Fehlerhafte Angabe des Probenmaterials"},
             Fall{"1.0,10(kp)", "Proben 1", "Fehlerhafte Angabe des Probenmaterials"},
             Fall{"1.0,2(kx)", "Proben 2", "Kürzel " + hk + "kx" + hk + " nicht vorhanden!"},
             Fall{"1.0 (a)(b)", "Proben", "Zu viele Klammern hinter Tiefenangabe"},
             Fall{"1.0,2(kp)(so)", "Proben", "Zu viele Klammern hinter Tiefenangabe"},
             Fall{"1.0 (a", "Klammerung", "Klammerung in " + hk + "Proben" + hk + " fehlerhaft !"},
             Fall{"1.0 'a", "Hochkomma", "Hochkomma in " + hk + "Proben" + hk + " fehlerhaft !"},
         }) {
        SCOPED_TRACE(f.proben);
        const auto e = s->interpretiere(QStringLiteral("2.0/qh/fS////") + QString::fromUtf8(f.proben), NEIN);
        // An ASSERT, because the next line reads e[0], which must not be touched when the list is
        // empty. Exactly one error also shows that reading stopped at the first fault.
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0], fehler(f.kategorie, f.meldung));
        EXPECT_NEAR(s->gettiefe(), 2.0, 1e-6) << "the layer itself stays read";
        EXPECT_EQ(s->getlangtextsoloquor(1), QStringLiteral("Feinsand"));
    }
    // Samples read before the faulty one keep their results.
    deuten("2.0/qh/fS////0.5,2(kp);1.0;2.5");
    // In a layer 2 m deep the third sample at 2.5 is at fault. The two before it are already
    // stored, and the first keeps its kind as well as its depth.
    EXPECT_EQ(s->proben_erg[1][0], QStringLiteral("0.50"));
    EXPECT_EQ(s->proben_erg[1][2], QStringLiteral("Lockergestein (Kernprobe)"));
    EXPECT_EQ(art(1), 2);
    EXPECT_EQ(s->proben_erg[2][0], QStringLiteral("1.00"));
}

TEST_F(SepErgebnisPruefung, NineSamplesAreReadATenthIsTooMany)
{
    QString neun;
    // Gives "0.5;1.0;" and so on up to "4.5;", with a separator at the end. That last ";" does not
    // count as a tenth, empty sample; it also lets the second text below append its tenth sample
    // directly.
    for (int i = 1; i <= 9; ++i)
        neun += QStringLiteral("%1;").arg(i * 0.5, 0, 'f', 1);
    EXPECT_TRUE(s->interpretiere(QStringLiteral("9.0/qh/fS////") + neun, NEIN).empty());
    EXPECT_EQ(s->aktanzproben, 9);
    EXPECT_EQ(spalten(9).at(2), QStringLiteral("4.50"));

    const auto e = s->interpretiere(QStringLiteral("9.0/qh/fS////") + neun + QStringLiteral("5.0,2(kp)"), NEIN);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0], fehler("Proben", QStringLiteral("Zu viele Proben !")));
    // The count stays at nine. The tenth sample has a depth, a material and a kind of its own, so
    // that a trace of it in the results could be recognised.
    EXPECT_EQ(s->aktanzproben, 9);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(spalten(i).at(2), QStringLiteral("%1").arg(i * 0.5, 0, 'f', 2)) << i;
    // The tenth sample left no trace anywhere.
    EXPECT_FALSE(s->getprobentext().contains(QStringLiteral("5.00")));
    EXPECT_FALSE(s->getprobentext().contains(QStringLiteral("Kernprobe")));
}

TEST_F(SepErgebnisPruefung, OddSeparatorsInTheSamplesField)
{
    struct Fall {
        const char* proben;
        int anzahl;
        const char* letzte; // lower depth of the last sample
    };
    // The case with a further "/" carries 9.9, which is deeper than the layer of 3.0. If it were
    // read as part of the samples, an error would follow, so the empty error list shows that it
    // was cut off.
    for (const Fall f : {Fall{"1.0;", 1, "1.00"}, Fall{" 1.0 ; 2.0 ", 2, "2.00"},
                         Fall{"1.0/9.9", 1, "1.00"}, // cut before a further "/"
                         Fall{"1.0,2(kp),xyz;2.0", 2, "2.00"}}) {
        SCOPED_TRACE(f.proben);
        const auto e = s->interpretiere(QStringLiteral("3.0/qh/fS////") + QString::fromUtf8(f.proben), NEIN);
        EXPECT_TRUE(e.empty()) << (e.empty() ? "" : e[0].meldung.toStdString());
        EXPECT_EQ(s->aktanzproben, f.anzahl);
        // Samples are counted from 1, so the expected count is also the index of the last sample.
        EXPECT_EQ(s->proben_erg[size_t(f.anzahl)][0], QString::fromUtf8(f.letzte));
    }
    // A third comma part is ignored: the first sample keeps material and kind.
    deuten("3.0/qh/fS////1.0,2(kp),xyz;2.0");
    EXPECT_EQ(s->proben_erg[1][2], QStringLiteral("Lockergestein (Kernprobe)"));
    // An empty sample between two ";" is a sample without a depth.
    const auto e = deuten("3.0/qh/fS////1.0;;2.0");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0], fehler("Proben", QStringLiteral("Probentiefe bei Probe 2 fehlerhaft!")));
}

TEST_F(SepErgebnisPruefung, MaterialAndKindsDecideTheSampleKind)
{
    struct Fall {
        const char* probe;
        int art;
        const char* material; // text 2
    };
    // The result is 1 for special, 2 for cored, 3 for disturbed and 0 when the kind is in none of
    // the lists, as with wp. If several kinds are given, disturbed wins over cored (kp-bgp gives
    // 3) and cored over special (so-kp gives 2). Without a material digit, text 2 holds just the
    // kind in brackets.
    for (const Fall f : {Fall{"1.0,2(so)", 1, "Lockergestein (Sonderprobe)"},
                         Fall{"1.0,6(so-kp)", 2, "Wasser (Sonderprobe - Kernprobe)"},
                         Fall{"1.0,2(kp-bgp)", 3, "Lockergestein (Kernprobe - Beutelprobe)"},
                         Fall{"1.0,(bog)", 3, "(gestörte Probe)"}, Fall{"1.0,9(wp)", 0, "Kunstprodukte (Wasserprobe)"},
                         Fall{"1.0,1(kp)", 2, "Festgestein (Kernprobe)"}, Fall{"1.0,3", -1, ""}}) {
        SCOPED_TRACE(f.probe);
        const auto e = s->interpretiere(QStringLiteral("3.0/qh/fS////") + QString::fromUtf8(f.probe), NEIN);
        // A kind of -1 in the table is no result but marks the case that ends with an error. It
        // skips the checks below, which require an empty error list.
        if (f.art < 0) {
            // The digit alone is the material and is also looked up as a kind.
            ASSERT_EQ(e.size(), 1u);
            EXPECT_EQ(e[0], fehler("Proben 2", QStringLiteral("Kürzel \"3\" nicht vorhanden!")));
            EXPECT_EQ(s->proben_erg[1][2], QStringLiteral("Außerterrestrisches Mineral"));
            continue;
        }
        EXPECT_TRUE(e.empty()) << (e.empty() ? "" : e[0].meldung.toStdString());
        EXPECT_EQ(art(1), f.art);
        EXPECT_EQ(s->proben_erg[1][2], QString::fromUtf8(f.material));
    }
    // The kind lists are options: entries are compared trimmed.
    s->kurztextefuergestoerteprobe = QStringLiteral(" wp ,kp");
    // Takes kp out of the cored list. Sample 1 is now disturbed because of the list above, wp
    // changes from 0 to 3 for the same reason, and so keeps 1 because the special list was not
    // touched.
    s->kurztextefuergekernteprobe = QStringLiteral("xx");
    deuten("3.0/qh/fS////1.0,2(kp);2.0,2(wp);2.5,2(so)");
    EXPECT_EQ(art(1), 3);
    EXPECT_EQ(art(2), 3);
    EXPECT_EQ(art(3), 1);
}

TEST_F(SepErgebnisPruefung, AllSamplesAsOneText)
{
    // Samples are joined by ";" and their parts by ",", and the remark loses its leading blank.
    // The upper depth 1.5 does not appear, as the option for both depths is off by default. The
    // second sample has only a depth and leaves no empty commas behind.
    deuten("3.0/qh/fS////1.5-2.4 (Kern),2(kp);2.9");
    EXPECT_EQ(s->getprobentext(), QStringLiteral("2.40(Kern),Lockergestein (Kernprobe);2.90"));
}

// Interpretation results ----------------------------------------------------------

TEST_F(SepErgebnisPruefung, NothingInterpretedGivesEmptyResults)
{
    EXPECT_EQ(s->gettiefe(), 0.0f);
    EXPECT_TRUE(s->getkurztext().isEmpty());
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(s->getlangtextsoloquor(k).isEmpty()) << k;
    // The variables start at 9, and the text below at "x", so that the test notices a getter that
    // does not write its results when nothing has been interpreted.
    int a = 9, b = 9, c = 9, d = 9;
    s->getcodenummern(a, b, c, d);
    EXPECT_EQ(std::vector<int>({a, b, c, d, s->geti1(), s->geti2(), s->geti3(), s->geti4()}),
              std::vector<int>(8, 0));
    double t = 0;
    QString g = QStringLiteral("x");
    s->getgrundwasserruhe(t, g);
    // A depth of -1 means that no level was given, which keeps it apart from a level at 0 m.
    EXPECT_EQ(t, -1.0);
    EXPECT_TRUE(g.isEmpty());
    EXPECT_TRUE(s->getprobentext().isEmpty());
}

TEST_F(SepErgebnisPruefung, LongTextsFollowTheAssignment)
{
    // In "u2" the digit is the intensity, so 2 gives "schwach schluffig". The "=" between two
    // colours makes the first one a shade of the second: br=gr becomes "bräunlich grau".
    const char* text = "2.40/qh/fS,G;u2/f/br=gr/feu/1.5-2.4,2(bgp)";
    ASSERT_TRUE(deuten(text).empty());
    // The default table: A1 main soils, A2 colours, B secondary soils.
    EXPECT_EQ(s->getlangtextsoloquor(1), QStringLiteral("Feinsand + Kies"));
    EXPECT_EQ(s->getlangtextsoloquor(2), QStringLiteral("bräunlich grau"));
    EXPECT_EQ(s->getlangtextsoloquor(3), QStringLiteral("schwach schluffig"));

    // A1 with units, main soils, genesis, additions and samples; B empty.
    zeilesetzen(1, {sdStrati, sdHauptboden, sdGenese, sdZusaetze, sdProben});
    zeilesetzen(2, {sdFarbe, sdNebenboden});
    zeilesetzen(3, {});
    struct Fall {
        int trenner;
        const char* a1;
    };
    // The option chooses the joiner between units, main soils and genesis: 0 gives a comma, 1 a
    // plus, 2 "und" and 3 a slash. Additions and samples follow after a comma whatever the option
    // says, and so does the secondary soil behind the colour in A2.
    for (const Fall f : {Fall{0, "Holozän, Feinsand, Kies, fluviatil, feucht, 2.40 Lockergestein Beutelprobe"},
                         Fall{1, "Holozän + Feinsand + Kies + fluviatil, feucht, 2.40 Lockergestein Beutelprobe"},
                         Fall{2, "Holozän und Feinsand und Kies und fluviatil, feucht, 2.40 Lockergestein Beutelprobe"},
                         Fall{3, "Holozän / Feinsand / Kies / fluviatil, feucht, 2.40 Lockergestein Beutelprobe"}}) {
        SCOPED_TRACE(f.trenner);
        s->hauptbodenmitundtrennen = f.trenner;
        ASSERT_TRUE(deuten(text).empty());
        EXPECT_EQ(s->getlangtextsoloquor(1), QString::fromUtf8(f.a1));
        EXPECT_EQ(s->getlangtextsoloquor(2), QStringLiteral("bräunlich grau, schwach schluffig"));
        EXPECT_TRUE(s->getlangtextsoloquor(3).isEmpty());
    }
    // With both depths the samples carry the range instead of a leading depth.
    s->hauptbodenmitundtrennen = 0;
    s->probentextmit2tiefen = JA;
    zeilesetzen(1, {sdProben});
    ASSERT_TRUE(deuten(text).empty());
    // (column 2 of a sample without a remark is the range with its leading blank)
    EXPECT_EQ(spalten(1), (QStringList{"Lockergestein Beutelprobe", " (1.50-2.40)", "2.40"}));
    // The two blanks before the bracket are intended. One of them belongs to the range itself, as
    // column 2 above shows, so trimming it in one place changes the long text too.
    EXPECT_EQ(s->getlangtextsoloquor(1), QStringLiteral("Lockergestein Beutelprobe  (1.50-2.40)"));
}

TEST_F(SepErgebnisPruefung, CodeNumbersInAssignmentOrderAndByTheOldMethod)
{
    // The codes are 31 for fS, 40 for G, 51 for u, 41 for g and 60 for f. The second fS adds
    // nothing, as a code counts once within its group: the default table gives 31 and 40 from A1,
    // nothing for the colour in A2, and 51 and 41 from B.
    const char* text = "2.40/qh/fS,G,fS;u2,g/f/br";
    struct Fall {
        // Field numbers as stored in the table: 1 main soils, 2 secondary soils, 3 colour, 4
        // genesis. The fields 5, 6 and 7 bring no codes, just like the colour.
        std::vector<int> a1, a2, b;
        std::vector<int> codes;
    };
    for (const Fall& f : {
             Fall{{1}, {3}, {2}, {31, 40, 51, 41}},             // the default table; genesis nowhere
             Fall{{4, 1}, {}, {}, {60, 31, 40, 0}},             // genesis first
             Fall{{2}, {1}, {}, {51, 41, 31, 40}},              // secondary soils before main soils
             Fall{{3, 5, 6, 7}, {3}, {}, {0, 0, 0, 0}},          // no field with codes
             Fall{{1}, {1}, {}, {31, 40, 31, 40}},              // a group in two texts is listed twice
         }) {
        zeilesetzen(1, f.a1);
        zeilesetzen(2, f.a2);
        zeilesetzen(3, f.b);
        ASSERT_TRUE(deuten(text, NEIN).empty());
        // Starts at -9 so that a place that was not written shows up. Places without a code must
        // be set to 0, as the case that starts with the genesis expects for its fourth number.
        int c[4] = {-9, -9, -9, -9};
        s->getcodenummern(c[0], c[1], c[2], c[3]);
        EXPECT_EQ(std::vector<int>(c, c + 4), f.codes) << ::testing::PrintToString(f.a1);
    }
    // The old method puts every code into one list, each code once, at most four.
    zeilesetzen(1, {1, 4});
    zeilesetzen(2, {2});
    // By the order of the table the result would be 31, 40, 60, 51, as genesis stands in A1 before
    // the secondary soils. The old method takes main soils, then secondary soils, then genesis, so
    // 60 would be the fifth code and drops out. In the next text there is room, and 60 follows 40.
    ASSERT_TRUE(deuten(text, JA).empty());
    EXPECT_EQ(std::vector<int>({s->geti1(), s->geti2(), s->geti3(), s->geti4()}),
              (std::vector<int>{31, 40, 51, 41}));
    ASSERT_TRUE(deuten("2.40/qh/G/f", JA).empty());
    EXPECT_EQ(std::vector<int>({s->geti1(), s->geti2(), s->geti3(), s->geti4()}), (std::vector<int>{40, 60, 0, 0}));
    // Genesis codes are only collected while genesis stands in a long text.
    zeilesetzen(1, {1});
    zeilesetzen(2, {3});
    ASSERT_TRUE(deuten("2.40/qh/G/f", JA).empty());
    // The table now names neither secondary soils nor genesis. The second place stays 0 although
    // the short text still has the genesis f, whose code is 60.
    EXPECT_EQ(s->geti2(), 0);
}

TEST_F(SepErgebnisPruefung, SoilGroupAdditionsFieldAndLime)
{
    ASSERT_TRUE(deuten("2.0/qh/fS/f/br/feu,SU,ST").empty());
    QString gruppe;
    // The group collects the additions marked 'h', joined by a blank; feu is left out. The limit
    // cuts by characters without trimming, so 3 leaves "SU " with its blank.
    s->getgruppequor(gruppe, 45);
    EXPECT_EQ(gruppe, QStringLiteral("SU ST"));
    s->getgruppequor(gruppe, 3);
    EXPECT_EQ(gruppe, QStringLiteral("SU "));

    // "et" is always an addition and is dropped from the raw field.
    ASSERT_TRUE(deuten("2.0/qh/fS/f/br/feu, et").empty());
    EXPECT_EQ(s->getzusatz(), QStringLiteral("feu"));
    EXPECT_EQ(s->getlangtextsoloquor(1), QStringLiteral("Feinsand"));

    // The lime mark stands in the soil field behind a comma, like a further soil, but is found in
    // another catalogue table. Here k3 gives two plus signs.
    ASSERT_TRUE(deuten("2.0/qh/fS,k3/f/br").empty());
    QString kalk;
    s->getkalkgehalt(kalk);
    EXPECT_EQ(kalk, QStringLiteral("++"));
    ASSERT_TRUE(deuten("2.0/qh/fS/f/br").empty());
    // The variable still holds "++" from the call above, so the getter has to clear it when the
    // layer has no lime.
    s->getkalkgehalt(kalk);
    EXPECT_TRUE(kalk.isEmpty()) << "nothing is carried over from the run before";
}

TEST_F(SepErgebnisPruefung, GroundwaterLevelsFromTheAdditions)
{
    // A groundwater abbreviation is followed by its depth as the next addition, and a text in
    // quotes after that belongs to the same level. So gw gets 1.20, while gwr gets 2.35 with the
    // remark, which loses its quotes in the result.
    ASSERT_TRUE(deuten("4.0/qh/fS/f/br/gw,1.20,gwr,2.35,'nach Bohrende'").empty());
    double t = 0;
    QString text;
    s->getgrundwasserende(t, text);
    EXPECT_NEAR(t, 1.20, 1e-6);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1.20"))) << text.toStdString();
    s->getgrundwasserruhe(t, text);
    EXPECT_NEAR(t, 2.35, 1e-6);
    EXPECT_EQ(text, QStringLiteral("2.35 nach Bohrende"));
    for (int art : {gwangest, gwarte, gwgefal, gwgesp}) {
        // Set again in every round, since the previous call has already emptied the text;
        // otherwise a getter that writes nothing would go unnoticed from the second kind on.
        text = QStringLiteral("x");
        s->getgrundwasserallgemein(art, t, text);
        EXPECT_EQ(t, -1.0) << art;
        EXPECT_TRUE(text.isEmpty()) << art;
    }
    // The next run starts without levels.
    ASSERT_TRUE(deuten("4.0/qh/fS/f/br/feu").empty());
    s->getgrundwasserruhe(t, text);
    EXPECT_EQ(t, -1.0);

    // The abbreviation of a kind is an option.
    s->gwruhestr_ = QStringLiteral("wsp");
    ASSERT_TRUE(deuten("4.0/qh/fS/f/br/wsp,3.10").empty());
    s->getgrundwasserruhe(t, text);
    EXPECT_NEAR(t, 3.10, 1e-6);
    // The catalogue still knows gwr, so there is no error. Yet the depth behind it is not taken as
    // water at rest, because that kind now listens to wsp.
    ASSERT_TRUE(deuten("4.0/qh/fS/f/br/gwr,2.35").empty());
    s->getgrundwasserruhe(t, text);
    EXPECT_EQ(t, -1.0) << "\"gwr\" no longer marks water at rest";
}

TEST_F(SepErgebnisPruefung, ThreeLineLayoutKeepsWholeWordsAndCutsColours)
{
    ASSERT_TRUE(deuten("2.40/qh/fS,G;u2/f/br=gr").empty());
    QString z1, z2, z3;
    s->getlangtextquor(z1, z2, z3, 100, 100, 100);
    EXPECT_EQ(z1, QStringLiteral("Feinsand + Kies"));
    EXPECT_EQ(z2, QStringLiteral("bräunlich grau"));
    EXPECT_EQ(z3, QStringLiteral("schwach schluffig"));

    s->getlangtextquor(z1, z2, z3, 12, 9, 100);
    EXPECT_EQ(z1, QStringLiteral("Feinsand +")) << "only whole words";
    EXPECT_EQ(z2, QStringLiteral("bräunlich"));
    // The cut colours stay cut for the assigned long texts.
    EXPECT_EQ(s->getlangtextsoloquor(2), QStringLiteral("bräunlich"));

    // Units at the start of line 1, genesis in line 2.
    s->langtxtmitstrati = JA;
    s->langtxtmitgenese = JA;
    ASSERT_TRUE(deuten("2.40/qh/fS,G;u2/f/br=gr").empty());
    s->getlangtextquor(z1, z2, z3, 100, 100, 100);
    EXPECT_EQ(z1, QStringLiteral("Holozän, Feinsand + Kies"));
    EXPECT_EQ(z2, QStringLiteral("fluviatil, bräunlich grau"));
}

// Options and their dialogs ----------------------------------------------------------

TEST_F(SepErgebnisPruefung, ShortTextDialogChangesTheResultCancelChangesNothing)
{
    const char* text = "3.0/qh/fS////1.5-2.4,2(kp)";
    // Used for both showings. The check before the click shows that the dialog opens with the box
    // clear, the second time as well, so the cancelled click was not kept anywhere.
    const auto probentiefen = [](TemplateDialog& d) {
        const int box = antwort::steuerung(d, QStringLiteral("Probentext mit beiden Tiefen"));
        EXPECT_FALSE(d.isChecked(box));
        d.click(box);
    };
    // Queues the answer before the dialog is opened: title, button, and what to do before the
    // button is pressed. The call of einstellungenquor then uses it up, so the order of the two
    // lines must stay.
    antwort::druecken(QStringLiteral("SEP-Kürzel (Kurztexte)"), QStringLiteral("&Abbruch"), probentiefen);
    EXPECT_FALSE(einstellungenquor(*s));
    EXPECT_EQ(s->probentextmit2tiefen, NEIN);
    deuten(text);
    EXPECT_TRUE(s->proben_erg[1][3].isEmpty());

    antwort::druecken(QStringLiteral("SEP-Kürzel (Kurztexte)"), QStringLiteral("&OK"), probentiefen);
    EXPECT_TRUE(einstellungenquor(*s));
    EXPECT_EQ(s->probentextmit2tiefen, JA);
    deuten(text);
    EXPECT_EQ(s->proben_erg[1][3], QStringLiteral("1.50"));
}

TEST_F(SepErgebnisPruefung, IntensityWordsGoIntoTheLongTexts)
{
    const QString titel = QStringLiteral("Texte: Qualitäten");
    // The label is found by its text, and the input field is the control with the next number.
    // Putting another control between the two in the dialog would break this step.
    const auto feld = [](TemplateDialog& d) { return antwort::steuerung(d, QStringLiteral("schwach:")) + 1; };
    antwort::druecken(titel, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_EQ(d.text(feld(d)), QStringLiteral("schwach"));
        d.setText(feld(d), QStringLiteral("leicht"));
    });
    EXPECT_TRUE(qualitaetenbearbeiten(*s));
    ASSERT_TRUE(deuten("2.0/qh/fS;u2").empty());
    EXPECT_EQ(s->getlangtextsoloquor(3), QStringLiteral("leicht schluffig"));

    // Changed, reset, then cancelled: the words of before stay.
    antwort::druecken(titel, QStringLiteral("Zurücksetzen"),
                      [&](TemplateDialog& d) { d.setText(feld(d), QStringLiteral("kaum")); });
    antwort::druecken(titel, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        EXPECT_EQ(d.text(feld(d)), QStringLiteral("schwach"));
    });
    EXPECT_FALSE(qualitaetenbearbeiten(*s));
    EXPECT_EQ(s->txtschwach, QStringLiteral("leicht"));
    ASSERT_TRUE(deuten("2.0/qh/fS;u2").empty());
    EXPECT_EQ(s->getlangtextsoloquor(3), QStringLiteral("leicht schluffig"));
}

TEST_F(SepErgebnisPruefung, SampleListsDialogOkAndCancel)
{
    const QString titel = QStringLiteral("Zuordnung Kurztexte/Proben");
    const auto gestoert = [](TemplateDialog& d) { return antwort::steuerung(d, QStringLiteral("Gestörte Probe:")) + 1; };
    // The typed kp would make a cored sample count as disturbed. The kind 2 below therefore shows,
    // in a result and not just in the option, that the cancel had no effect.
    antwort::druecken(titel, QStringLiteral("&Abbruch"),
                      [&](TemplateDialog& d) { d.setText(gestoert(d), QStringLiteral("kp")); });
    probenzuordnen(*s);
    EXPECT_EQ(s->kurztextefuergestoerteprobe, QStringLiteral("bog, bgp"));
    deuten("3.0/qh/fS////1.0,2(kp)");
    EXPECT_EQ(art(1), 2);

    antwort::druecken(titel, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_EQ(d.text(gestoert(d)), QStringLiteral("bog, bgp"));
        d.setText(gestoert(d), QStringLiteral("bog, bgp, wp"));
    });
    EXPECT_TRUE(probenzuordnen(*s));
    deuten("3.0/qh/fS////1.0,2(wp)");
    // The kind wp is in none of the default lists and gave 0 in the test of sample kinds; as part
    // of the accepted list it now gives 3.
    EXPECT_EQ(art(1), 3);
}

TEST_F(SepErgebnisPruefung, GroundwaterDialogRefusesBadEntriesAndCancelKeepsAll)
{
    const QString titel = QStringLiteral("Zuordnung Kurztexte/Grundwasser");
    const auto ruhe = [](TemplateDialog& d) { return antwort::steuerung(d, QStringLiteral("5) GW in Ruhe:")) + 1; };
    const auto artesisch = [](TemplateDialog& d) {
        return antwort::steuerung(d, QStringLiteral("2) GW artesisch:")) + 1;
    };
    struct Fall {
        const char* ruhe;
        QString meldung;
    };
    // The numbers in the messages are those in front of the labels, so water at rest is number 5.
    // The entry gw clashes with the abbreviation of number 1. A blank and an "ü" are refused
    // alike, since only plain letters from a to z count.
    for (const Fall& f : {Fall{"123", "GW Nr. 5: Zahlen nicht zulässig!"},
                          Fall{"gw", "GW Nr. 1 und GW Nr. 5 sind gleich !"},
                          Fall{"gw r", "GW Nr. 5: Nur Buchstaben \"a-z\" und \"A-Z\" zulässig!"},
                          Fall{"grün", "GW Nr. 5: Nur Buchstaben \"a-z\" und \"A-Z\" zulässig!"}}) {
        SCOPED_TRACE(f.ruhe);
        // One call of grundwasserzuordnen uses up the three answers in this order: OK with the bad
        // entry, the message box, then Abbruch in the dialog that is shown again. Starting from
        // "gwr" in every round also shows that the round before left nothing behind.
        antwort::druecken(titel, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            EXPECT_EQ(d.text(ruhe(d)), QStringLiteral("gwr"));
            // This entry would be acceptable by itself. It is there to show that a refusal of
            // field 5 also keeps the other fields from being taken over one by one.
            d.setText(artesisch(d), QStringLiteral("art"));
            d.setText(ruhe(d), QString::fromUtf8(f.ruhe));
        });
        QString box;
        antwort::meldung(&box, 1);
        // Shown again with what was typed, then cancelled.
        antwort::druecken(titel, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            EXPECT_EQ(d.text(ruhe(d)), QString::fromUtf8(f.ruhe));
            EXPECT_EQ(d.text(artesisch(d)), QStringLiteral("art"));
        });
        EXPECT_FALSE(grundwasserzuordnen(*s));
        // Strips the "|" marks and the outer blanks from the recorded box text, so that just the
        // message is compared.
        EXPECT_EQ(box.remove(QLatin1Char('|')).trimmed(), f.meldung);
        EXPECT_EQ(s->gwruhestr_, QStringLiteral("gwr"));
        EXPECT_EQ(s->gwartestr_, QStringLiteral("gwa")) << "nothing is taken after a refusal";
    }
    // Accepted: the new abbreviation marks water at rest.
    antwort::druecken(titel, QStringLiteral("&OK"), [&](TemplateDialog& d) { d.setText(ruhe(d), QStringLiteral("wsp")); });
    EXPECT_TRUE(grundwasserzuordnen(*s));
    ASSERT_TRUE(deuten("4.0/qh/fS/f/br/wsp,3.10").empty());
    double t = 0;
    QString text;
    s->getgrundwasserruhe(t, text);
    EXPECT_NEAR(t, 3.10, 1e-6);
}

TEST_F(SepErgebnisPruefung, OptionsBlockVersionsGateTheLaterLines)
{
    tsep quelle;
    // These values differ from the defaults, so that after loading one can tell a line that was
    // read from one that was skipped for its version.
    quelle.kurztextefuersonderprobe = QStringLiteral("s1, s2");
    quelle.gwgespstr_ = QStringLiteral("gsp");
    quelle.txtsehrstark = QStringLiteral("enorm");
    quelle.probentextmit2tiefen = JA;
    const QString pfad = platform::newTestFolder() + QStringLiteral("/optionen.txt");
    {
        TextFileWriter f;
        ASSERT_TRUE(f.open(pfad));
        quelle.einstspeichern(f);
        ASSERT_TRUE(f.commit());
    }
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray bytes = datei.readAll();
    EXPECT_TRUE(bytes.startsWith("QUORKURZ V 1 00\r\n"));
    // Counts the line ends, the heading included. A new line in the block changes this number and
    // needs a version limit in einstladen, so that older documents can still be read.
    EXPECT_EQ(bytes.count('\n'), 24);
    struct Fall {
        int version;
        const char* sonder, *gesp, *sehrstark;
        int zweitiefen;
    };
    // The same bytes are loaded as if they came from documents of different versions. The words
    // for the intensities and the option for both depths count from version 5, the special sample
    // list from 12 and gwgespstr_ from 13; below that the default stays. The pairs 4 and 5, 11 and
    // 12, 12 and 13 lie on either side of these limits.
    for (const Fall f : {Fall{4, "so", "gwg", "sehr stark", NEIN}, Fall{5, "so", "gwg", "enorm", JA},
                         Fall{11, "so", "gwg", "enorm", JA}, Fall{12, "s1, s2", "gwg", "enorm", JA},
                         Fall{13, "s1, s2", "gsp", "enorm", JA}}) {
        SCOPED_TRACE(f.version);
        tsep ziel;
        // Set to JA beforehand, because version 4 expects NEIN: the loader has to reset this
        // option for old documents and may not simply leave it as it is.
        ziel.probentextmit2tiefen = JA;
        TextFileReader r;
        r.openBytes(bytes, QStringLiteral("optionen"));
        ziel.einstladen(r, f.version);
        EXPECT_FALSE(r.hasError());
        EXPECT_EQ(ziel.kurztextefuersonderprobe, QString::fromUtf8(f.sonder));
        EXPECT_EQ(ziel.gwgespstr_, QString::fromUtf8(f.gesp));
        EXPECT_EQ(ziel.txtsehrstark, QString::fromUtf8(f.sehrstark));
        EXPECT_EQ(ziel.probentextmit2tiefen, f.zweitiefen);
    }
}

// Catalogue search for legends ---------------------------------------------------------

TEST_F(SepErgebnisPruefung, LegendSearchHitsAndMisses)
{
    SepKatalog k = kleinerkatalog();
    auto& t = k.tabellen;
    // The positions in this list are the numbers expected below, so entries must not be reordered.
    // The last argument is the short form, which differs from the abbreviation for G5, ^U and *T.
    // The code 31 occurs twice, so the word in the short text has to decide between fS and mS.
    t[size_t(SepTabelle::petroh)] = {eintrag("fS", "Feinsand", 31, '-', "fS"), eintrag("G5", "Kies", 40, '-', "Gr"),
                                     eintrag("^U", "Schluff", 50, '-', "U"), eintrag("*T", "Ton", 60, '-', "T"),
                                     eintrag("mS", "Mittelsand", 31, '-', "mS")};
    t[size_t(SepTabelle::petron)] = {eintrag("fS", "feinsandig", 31, '-', "fs"), eintrag("u", "schluffig", 51)};
    t[size_t(SepTabelle::genese)] = {eintrag("f", "fluviatil", 70)};
    s->katalogsetzen(k);

    struct Fall {
        const char* kurztext;
        bool neben;
        int code;
        // A positive number is the position among the main soils, counted from 1. Secondary soils
        // add 10000, so u as the second entry gets 10002, and genesis counts downwards from -1.
        int nummer; // 0: nothing found
        const char* text; // long and short form
    };
    for (const Fall f : {
             Fall{"1.0/qh/fS;u", true, 31, 1, "Feinsand (fS)"},     // the main soil wins
             Fall{"1.0/qh/mS", true, 31, 5, "Mittelsand (mS)"},     // the first entry whose word occurs
             Fall{"1.0/qh/G", true, 40, 2, "Kies (Gr)"},            // a trailing 5 is dropped
             Fall{"1.0/qh/^U", true, 50, 3, "Schluff (U)"},         // "^" on both sides
             Fall{"1.0/qh/*T", true, 60, 4, "Ton (T)"},             // "*" on both sides
             Fall{"1.0/qh/(G)", true, 40, 2, "Kies (Gr)"},          // brackets count as blanks
             Fall{"1.0/qh/U;G,fS", true, 40, 2, "Kies (Gr)"},       // so do ";" and ","
             Fall{"1.0/qh/U;u", true, 51, 10002, "schluffig (u)"},  // only the secondary soil has 51
             Fall{"1.0/qh/U;u", false, 51, 0, ""},                  // secondary soils not searched
             Fall{"1.0/qh/U/f", true, 70, -1, "fluviatil (f)"},     // genesis
             Fall{"1.0/qh/fSx", true, 31, 0, ""},                   // inside a longer word
             Fall{"1.0/qh/GS", true, 40, 0, ""},
             Fall{"1.0/qh/fS", true, 99, 0, ""},                    // no entry with that code
         }) {
        SCOPED_TRACE(f.kurztext);
        // These starting values show what a miss does: the code and the number stay untouched at
        // -7, whereas the text "alt" is emptied. A caller must not take the number for valid
        // without checking the text.
        int code = -7, nummer = -7;
        QString text = QStringLiteral("alt");
        s->searchforlegende(f.neben, f.code, JA, JA, code, nummer, text, QString::fromUtf8(f.kurztext));
        EXPECT_EQ(text, QString::fromUtf8(f.text));
        if (f.nummer == 0) {
            EXPECT_EQ(code, -7);
            EXPECT_EQ(nummer, -7);
            continue;
        }
        EXPECT_EQ(code, f.code);
        EXPECT_EQ(nummer, f.nummer);
        // Fetched again by the number, in the three forms.
        s->getextforlegende(0, nummer, JA, JA, text);
        EXPECT_EQ(text, QString::fromUtf8(f.text));
        // Takes the expected text apart: "Kies (Gr)" gives "Kies" before the bracket and "Gr)"
        // behind it, from which chopped removes the closing bracket.
        const QString lang = QString::fromUtf8(f.text).section(QStringLiteral(" ("), 0, 0);
        const QString kurz = QString::fromUtf8(f.text).section(QStringLiteral(" ("), 1).chopped(1);
        s->getextforlegende(0, nummer, JA, NEIN, text);
        EXPECT_EQ(text, lang);
        s->getextforlegende(0, nummer, NEIN, JA, text);
        EXPECT_EQ(text, kurz);
        // With neither form asked for, the short form is given, the same as when it alone is asked
        // for.
        s->getextforlegende(0, nummer, NEIN, NEIN, text);
        EXPECT_EQ(text, kurz);
    }
    QString text;
    s->getextforlegende(0, 0, JA, JA, text);
    // The number 0 belongs to no entry. Both forms are empty, but the blank and the brackets
    // around the short form remain.
    EXPECT_EQ(text, QStringLiteral(" ()"));
    // These numbers lie beyond the lists on the main soil, secondary soil and genesis side, up to
    // the largest int. The text must be emptied without reading outside a table.
    for (int nr : {10501, 501, -501, 2147483647}) {
        text = QStringLiteral("x");
        s->getextforlegende(0, nr, JA, NEIN, text);
        EXPECT_TRUE(text.isEmpty()) << nr;
    }
}

// The assignment table ------------------------------------------------------------------

namespace
{

std::function<bool(QString&)> zeilenquelle(const QStringList& zeilen, int* gelesen)
{
    // The position is shared because std::function may be copied; copies of the source then go on
    // from the same line instead of starting again. The caller's counter is reached by pointer and
    // has to live as long as the source is used.
    auto pos = std::make_shared<int>(0);
    return [zeilen, pos, gelesen](QString& z) {
        if (*pos >= zeilen.size())
            return false;
        z = zeilen[(*pos)++];
        *gelesen = *pos;
        return true;
    };
}

QStringList blockzeilen(int r, int p, const std::vector<int>& werte)
{
    // The form of the block: number of rows, number of places, then the values row by row, one per
    // line. The sizes are not compared with the number of values, which lets the tests below build
    // blocks that are too short.
    QStringList z{QString::number(r), QString::number(p)};
    for (int w : werte)
        z << QString::number(w);
    return z;
}

std::vector<int> tabelle(const TQuorSepTexte& t)
{
    std::vector<int> v;
    // Lays the table out row by row as 21 values, the same order as in the block, so that row r,
    // place i stands at index (r - 1) * 7 + i - 1.
    for (int r = 1; r <= 3; ++r)
        for (int i = 1; i <= 7; ++i)
            v.push_back(t.gettextnr(r, i));
    return v;
}

} // namespace

TEST_F(SepErgebnisPruefung, AssignmentBlockKeepsEveryValue)
{
    TQuorSepTexte t;
    // No row starts with a 0, since loading closes leading gaps and the values would not come back
    // as written. The third row ends in zeros, which have to survive as well.
    const std::vector<int> werte{5, 1, 4, 2, 3, 6, 7, 7, 6, 5, 4, 3, 2, 1, 2, 7, 0, 0, 0, 0, 0};
    for (int r = 1; r <= 3; ++r)
        for (int i = 1; i <= 7; ++i)
            t.settextnr(r, i, werte[size_t((r - 1) * 7 + i - 1)]);
    QStringList z;
    t.save(z);
    EXPECT_EQ(z, blockzeilen(3, 7, werte));

    TQuorSepTexte u;
    int gelesen = 0;
    ASSERT_TRUE(u.load(zeilenquelle(z + QStringList{"weiter"}, &gelesen), false));
    // Two sizes and 21 values make 23 lines. The line "weiter" must remain unread, as in a
    // document it would belong to whatever follows the block.
    EXPECT_EQ(gelesen, 23);
    EXPECT_EQ(tabelle(u), werte);

    // With the read-over flag the block is consumed and the table stays.
    TQuorSepTexte v;
    const std::vector<int> vorher = tabelle(v);
    gelesen = 0;
    v.load(zeilenquelle(z + QStringList{"weiter"}, &gelesen), true);
    EXPECT_EQ(gelesen, 23);
    EXPECT_EQ(tabelle(v), vorher);
}

TEST_F(SepErgebnisPruefung, AssignmentBlockTidyAndDamagedBlocks)
{
    // Leading gaps close, later gaps stay.
    TQuorSepTexte t;
    int gelesen = 0;
    ASSERT_TRUE(t.load(zeilenquelle(blockzeilen(3, 7, {0, 0, 5, 1, 0, 0, 0, 0, 3, 6, 0, 0, 0, 0, 3, 0, 6, 0, 0, 0, 0}),
                                    &gelesen),
                       false));
    // The first row moves up by two places and the second by one, while the gap in the third row,
    // 3, 0, 6, is kept because it lies behind a filled place.
    EXPECT_EQ(tabelle(t), (std::vector<int>{5, 1, 0, 0, 0, 0, 0, 3, 6, 0, 0, 0, 0, 0, 3, 0, 6, 0, 0, 0, 0}));
    // An add fills the first free place, behind a kept gap too.
    EXPECT_TRUE(t.add(3, sdProben));
    EXPECT_EQ(t.gettextnr(3, 2), int(sdProben));
    EXPECT_FALSE(t.add(3, sdFarbe)) << "already in the row";

    // A larger block is read whole; only its 3 x 7 part is kept.
    std::vector<int> gross;
    // Within the kept part place i holds (i % 7) + 1, so place 1 has 2 and place 7 has 1; the rest
    // is filled with 2. Place 7 of row 3 is the 23rd value of the block. A reader that took the
    // rows as seven wide would pick the 21st, a 6, and the check below would notice.
    for (int r = 1; r <= 4; ++r)
        for (int i = 1; i <= 8; ++i)
            gross.push_back(i <= 7 && r <= 3 ? (i % 7) + 1 : 2);
    TQuorSepTexte u;
    ASSERT_TRUE(u.load(zeilenquelle(blockzeilen(4, 8, gross) + QStringList{"weiter"}, &gelesen), false));
    EXPECT_EQ(gelesen, 2 + 32);
    EXPECT_EQ(u.gettextnr(1, 1), 2);
    EXPECT_EQ(u.gettextnr(3, 7), 1);

    // A block cut short or holding a word leaves the table as it was.
    for (const QStringList& kaputt :
         {blockzeilen(3, 7, {5, 1, 4}), blockzeilen(3, 7, {5, 1, 4, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0}) +
                                            QStringList{"x"}}) {
        TQuorSepTexte w;
        // Makes the table differ from the default, so that falling back to the default after a
        // damaged block would be noticed just like a half-filled table.
        w.settextnr(2, 2, sdProben);
        const std::vector<int> vorher = tabelle(w);
        // The first block ends after three of its 21 values, the second has a word as its last
        // value. Both faults appear after good values were read, so load may replace the table
        // only once the whole block is in.
        EXPECT_FALSE(w.load(zeilenquelle(kaputt, &gelesen), false));
        EXPECT_EQ(tabelle(w), vorher);
    }

    // A full row takes nothing more.
    TQuorSepTexte voll;
    for (int f = 1; f <= 7; ++f)
        voll.settextnr(1, f, f);
    EXPECT_FALSE(voll.add(1, sdFarbe));
    // The places behind the removed one move up: 1 to 7 becomes 2 to 7 with a 0 at the end.
    EXPECT_TRUE(voll.remove(1, 1));
    EXPECT_EQ(voll.gettextnr(1, 1), 2);
    EXPECT_EQ(voll.gettextnr(1, 7), 0);
}

// The table and the two document options in the document file ----------------------------------

class SepErgebnisPruefungDokument : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder has to be set before the program starts, so that the start works with a fresh
        // test folder. These tests use the program's global sep and QuorSepTexte, not objects of
        // their own, hence the check that sep exists.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ASSERT_TRUE(sep);
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }
};

TEST_F(SepErgebnisPruefungDokument, TableAndOptionsSurviveTheFileRoundTrip)
{
    const std::vector<int> werte{5, 1, 4, 7, 0, 0, 0, 3, 6, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0};
    for (int r = 1; r <= 3; ++r)
        for (int i = 1; i <= 7; ++i)
            QuorSepTexte.settextnr(r, i, werte[size_t((r - 1) * 7 + i - 1)]);
    sep->hauptbodenmitundtrennen = 3;
    sep->altecodenummernvergabe = NEIN;
    // Taken while the special values are in force. The same bytes serve for reading, for appending
    // and for the comparison with a second writing.
    const QByteArray bytes = dokumentbytes();

    // Changed in between, then read back: every value as written.
    QuorSepTexte.standard(false);
    sep->hauptbodenmitundtrennen = 1;
    sep->altecodenummernvergabe = JA;
    ASSERT_EQ(dokumentauslesen(bytes, QStringLiteral("zuordnung.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(tabelle(QuorSepTexte), werte);
    EXPECT_EQ(sep->hauptbodenmitundtrennen, 3);
    EXPECT_EQ(sep->altecodenummernvergabe, NEIN);
    // Writing again right after reading gives the same bytes, so this also covers values of the
    // document that are not checked one by one here.
    EXPECT_EQ(dokumentbytes(), bytes);

    // Appending a document reads its table over: the table held stays.
    QuorSepTexte.standard(false);
    const std::vector<int> gehalten = tabelle(QuorSepTexte);
    ASSERT_EQ(dokumentauslesen(bytes, QStringLiteral("zuordnung.kzq"), true).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(tabelle(QuorSepTexte), gehalten);
}

TEST_F(SepErgebnisPruefungDokument, AssignmentDialogFromTheMenuCancelAndOk)
{
    sep->katalogsetzen(kleinerkatalog());
    QuorSepTexte.standard(false);
    const QString menue = QStringLiteral("SEP-Kürzel");
    // Queues the answers for one pass: the menu opens the long text dialog, the dialog is worked
    // on, and the menu, shown again, is closed with "fertig". Only then does globalbearbeitenquor
    // start and use them up in this order.
    const auto langtexte = [&](bool ok) {
        antwort::druecken(menue, QStringLiteral("&Langtexte"));
        antwort::imDialog([ok](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Zuordnung Sep zu Langtexten definieren"));
            // Genesis to the end of A1, colour moved from A2 to B. (The
            // active text is kept from the dialog's last showing.)
            d.click(idRadioTextA1);
            // The list counts from 0, so entry 3 is field 4, the genesis. It goes into the text
            // that is active at that moment, which is why A1 is chosen first.
            d.selectItem(idSepDatenfeld, 3);
            d.click(idAddButton);
            // Drops the colour at position 0 of B, before the secondary soils already there. That
            // is why the accepted row reads 3, 2 and the long text B begins with "braun".
            EXPECT_TRUE(d.dragItem(idTextA1 + 1, 0, idTextA1 + 2, 0));
            d.click(ok ? idOKButton : idCanButton);
        });
        antwort::druecken(menue, QStringLiteral("&fertig"));
        globalbearbeitenquor(*sep);
    };
    const char* text = "2.40/qh/fS;u2/f/br";
    langtexte(false);
    // The default assignment: main soils in A1, colour in A2, secondary soils in B. Adding and
    // dragging inside the dialog must not reach the global table before OK.
    EXPECT_EQ(tabelle(QuorSepTexte), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(sep->interpretiere(QString::fromUtf8(text), NEIN).empty());
    EXPECT_EQ(sep->getlangtextsoloquor(1).toStdString(), "Feinsand");
    EXPECT_EQ(sep->getlangtextsoloquor(2).toStdString(), "braun");

    langtexte(true);
    EXPECT_EQ(tabelle(QuorSepTexte), (std::vector<int>{1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(sep->interpretiere(QString::fromUtf8(text), NEIN).empty());
    EXPECT_EQ(sep->getlangtextsoloquor(1).toStdString(), "Feinsand + fluviatil");
    EXPECT_EQ(sep->getlangtextsoloquor(2).toStdString(), "");
    EXPECT_EQ(sep->getlangtextsoloquor(3).toStdString(), "braun, schwach schluffig");
    int c[4];
    sep->getcodenummern(c[0], c[1], c[2], c[3]);
    // The codes follow the new assignment: 31 and 60 from A1, nothing from the empty A2, and 51
    // from B, where the colour brings none. The fourth place is filled with 0.
    EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{31, 60, 51, 0}));
}
