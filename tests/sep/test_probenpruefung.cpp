// The samples field of a layer's SEP short text, checked from the user's
// side: depths at the layer's own depth and at the edges of the number
// format, bad numbers, remarks that hold dashes or digits, sample kinds
// joined by dashes with unknown or unlisted ones among them, empty parts,
// results that must not survive into the next layer, the sample part of
// the long texts, and the samples a layer puts beside its log, kept through
// the profile's blocks of the document file.
#include "base/globale.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "profiles/profilbloecke.h"
#include "profiles/profildaten.h"
#include "profiles/schichttexte.h"
#include "sep/blockzeilen.h"
#include "sep/quorseptexte.h"
#include "sep/sep.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
[[maybe_unused]] static void PrintTo(const SepFehler& f, std::ostream* os)
{
    *os << f.kategorie.toStdString() << ": " << f.meldung.toStdString();
}

namespace
{

rusepkurz eintrag(const char* sk, const char* sl, int code = 0, char spal = '-')
{
    return rusepkurz{QString::fromUtf8(sk), QString::fromUtf8(sk), QString::fromUtf8(sl), code,
                     QLatin1Char(spal)};
}

/// A catalogue of our own. "og" is a sample kind whose abbreviation is a
/// piece of the disturbed list "bog, bgp" without being one of its entries.
SepKatalog probenkatalog()
{
    SepKatalog k;
    auto& t = k.tabellen;
    t[size_t(SepTabelle::strati)] = {eintrag("qh", "Holozän")};
    t[size_t(SepTabelle::petroh)] = {eintrag("S", "Sand", 30), eintrag("G", "Kies", 40)};
    t[size_t(SepTabelle::petron)] = {eintrag("u", "schluffig", 51)};
    t[size_t(SepTabelle::genese)] = {eintrag("f", "fluviatil", 60)};
    t[size_t(SepTabelle::farben)] = {eintrag("br", "braun")};
    t[size_t(SepTabelle::zusaetze)] = {eintrag("feu", "feucht", 0, 'c')};
    t[size_t(SepTabelle::proben)] = {eintrag("kp", "Kernprobe"),   eintrag("bgp", "Beutelprobe"),
                                     eintrag("so", "Sonderprobe"), eintrag("bog", "gestörte Probe"),
                                     eintrag("wp", "Wasserprobe"), eintrag("og", "Oberflächenprobe")};
    return k;
}

SepFehler fehler(const char* kategorie, const char* meldung)
{
    return SepFehler{QString::fromUtf8(kategorie), QString::fromUtf8(meldung)};
}

std::string fehlertext(const std::vector<SepFehler>& e)
{
    std::string s;
    for (const SepFehler& f : e)
        s += f.kategorie.toStdString() + ": " + f.meldung.toStdString() + "; ";
    return s;
}

class ProbenPruef : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s->katalogsetzen(probenkatalog());
        s->zuordnung = [this](int r, int p) { return zuordnung.gettextnr(r, p); };
    }

    std::vector<SepFehler> deuten(const QString& kurztext) { return s->interpretiere(kurztext, NEIN); }
    /// The layer "tiefe/qh/S////proben".
    std::vector<SepFehler> proben(const char* tiefe, const char* probentext)
    {
        return deuten(QString::fromUtf8(tiefe) + QStringLiteral("/qh/S////") + QString::fromUtf8(probentext));
    }
    QStringList spalten(int n) const
    {
        QString a, b, c;
        s->getspalte456(n, a, b, c, 200, 200, 200);
        return {a, b, c};
    }
    int art(int n) const
    {
        int a = -1;
        s->getprobenart(n, a);
        return a;
    }
    void zeilesetzen(int r, std::vector<int> felder)
    {
        for (int i = 1; i <= 7; ++i)
            zuordnung.settextnr(r, i, i <= int(felder.size()) ? felder[size_t(i - 1)] : 0);
    }

    std::unique_ptr<tsep> s = std::make_unique<tsep>();
    TQuorSepTexte zuordnung;
};

} // namespace

// ---------------------------------------------------------------------------
// Depths

TEST_F(ProbenPruef, SampleAtTheLayersOwnDepthIsAccepted)
{
    // The layer depth is kept as a single; a sample at exactly that depth
    // (as a single depth, as the end of a range, and as an empty range) is
    // no sample below the layer, whatever the binary value of the decimal.
    s->probentextmit2tiefen = JA;
    for (const char* t : {"0.1", "0.3", "0.7", "1.1", "2.3", "3.3", "4.1", "5.1", "7.7", "9.9", "12.34",
                          "33.3", "99.99", "123.45"}) {
        SCOPED_TRACE(t);
        const QString tiefe = QString::fromUtf8(t);
        const QString erwartet = QString::number(tiefe.toDouble(), 'f', 2);
        for (const QString& probe : {tiefe, QStringLiteral("-") + tiefe, QStringLiteral("0-") + tiefe,
                                     tiefe + QLatin1Char('-') + tiefe}) {
            SCOPED_TRACE(probe.toStdString());
            const auto e = deuten(tiefe + QStringLiteral("/qh/S////") + probe);
            EXPECT_TRUE(e.empty()) << fehlertext(e);
            EXPECT_EQ(s->aktanzproben, 1);
            EXPECT_EQ(s->proben_erg[1][0], erwartet);
        }
        // The layer depth written with a decimal comma is the same depth.
        QString komma = tiefe;
        komma.replace(QLatin1Char('.'), QLatin1Char(','));
        const auto e = deuten(komma + QStringLiteral("/qh/S////") + tiefe);
        EXPECT_TRUE(e.empty()) << fehlertext(e);
    }
}

TEST_F(ProbenPruef, DepthsAtTheEdgesOfTheirWrittenForm)
{
    struct Fall {
        const char* probe;
        const char* unten; // text 0
        const char* oben;  // text 3 (both depths kept)
    };
    s->probentextmit2tiefen = JA;
    for (const Fall f : {
             Fall{"0", "0.00", ""},
             Fall{"0.0001", "0.00", ""},     // rounds to 0.000, one trailing zero goes
             Fall{"0.001", "0.001", ""},     // a third decimal stays
             Fall{"2.9999", "3.00", ""},     // rounds up into the next whole metre
             Fall{"1.23456", "1.235", ""},   // many decimals: three are written
             Fall{"000.50", "0.50", ""},     // leading zeros
             Fall{"4096.25", "4096.25", ""}, // large depth, exact in binary
             Fall{"0.125-0.375", "0.375", "0.125"},
             Fall{"0-0", "0.00", "0.00"}, // an empty range at the top
             Fall{"4095.5-4096", "4096.00", "4095.50"},
         }) {
        SCOPED_TRACE(f.probe);
        const auto e = proben("5000", f.probe);
        EXPECT_TRUE(e.empty()) << fehlertext(e);
        ASSERT_EQ(s->aktanzproben, 1);
        EXPECT_EQ(s->proben_erg[1][0], QString::fromUtf8(f.unten));
        EXPECT_EQ(s->proben_erg[1][3], QString::fromUtf8(f.oben));
        EXPECT_EQ(spalten(1).at(2), QString::fromUtf8(f.unten));
    }
}

TEST_F(ProbenPruef, BadNumbersGiveTheirMessageAndNoSample)
{
    // In a layer 3 m deep. Each case is one sample, then a good one that
    // must not be read any more.
    struct Fall {
        const char* probe;
        const char* meldung;
    };
    for (const Fall f : {
             Fall{"nan", "Probentiefe bei Probe 1 fehlerhaft!"},
             Fall{"-nan", "Probentiefe bei Probe 1 fehlerhaft!"},
             Fall{"inf", "Probentiefe bei Probe 1 fehlerhaft!"},
             Fall{"0x1", "Probentiefe bei Probe 1 fehlerhaft!"},
             Fall{"1.5.5", "Probentiefe bei Probe 1 fehlerhaft!"},
             Fall{"1 5", "Probentiefe bei Probe 1 fehlerhaft!"},
             Fall{"-", "Probentiefe bei Probe 1 fehlerhaft!"},
             Fall{"(Kern)", "Probentiefe bei Probe 1 fehlerhaft!"}, // a remark without a depth
             Fall{",2(kp)", "Probentiefe bei Probe 1 fehlerhaft!"}, // a material without a depth
             Fall{"nan-1", "Erste Zahl bei Probe 1 fehlerhaft !"},
             Fall{"1-nan", "Zweite Zahl bei Probe 1 fehlerhaft !"},
             Fall{"1-inf", "Zweite Zahl bei Probe 1 fehlerhaft !"},
             Fall{"1.0-", "Zweite Zahl bei Probe 1 fehlerhaft !"},
             Fall{"1.0--2.0", "Erste Zahl > zweite Zahl bei Probe 1"}, // lower depth negative
             Fall{"2.5-0.5", "Erste Zahl > zweite Zahl bei Probe 1"},  // given lower first
             Fall{"0-3.01", "Zweite Zahl > als Schichttiefe bei Probe 1 !"},
             Fall{"3.001", "Probentiefe > als Schichttiefe bei Probe 1!"},
             Fall{"-3.5", "Probentiefe > als Schichttiefe bei Probe 1!"},
         }) {
        SCOPED_TRACE(f.probe);
        const auto e = proben("3", (std::string(f.probe) + ";1.0,2(kp)").c_str());
        ASSERT_EQ(e.size(), 1u) << fehlertext(e);
        EXPECT_EQ(e[0], fehler("Proben", f.meldung));
        EXPECT_TRUE(s->proben_erg[1][0].isEmpty()) << s->proben_erg[1][0].toStdString();
        EXPECT_TRUE(s->proben_erg[2][0].isEmpty()) << "reading stopped at the faulty sample";
        EXPECT_EQ(art(2), 0);
        EXPECT_FALSE(s->getprobentext().contains(QStringLiteral("Kernprobe")));
        EXPECT_EQ(s->getlangtextsoloquor(1), QStringLiteral("Sand")) << "the layer itself is kept";
    }
    // Overflowing numbers are no depths either; whichever message names
    // them, no sample is taken.
    for (const char* probe : {"1e999", "0-1e999"}) {
        SCOPED_TRACE(probe);
        const auto e = proben("3", probe);
        ASSERT_EQ(e.size(), 1u) << fehlertext(e);
        EXPECT_EQ(e[0].kategorie, QStringLiteral("Proben"));
        EXPECT_TRUE(s->proben_erg[1][0].isEmpty()) << s->proben_erg[1][0].toStdString();
    }
}

// ---------------------------------------------------------------------------
// Remarks

TEST_F(ProbenPruef, RemarkWithDashesOrDigitsLeavesTheDepthAlone)
{
    struct Fall {
        const char* probe;
        const char *unten, *oben, *bemerkung; // texts 0, 3, 1
        const char* spalte2;
    };
    s->probentextmit2tiefen = JA;
    for (const Fall f : {
             Fall{"1.0 (Kern-2)", "1.00", "", " (Kern-2)", "Kern-2"},
             Fall{"1.0(2.5)", "1.00", "", " (2.5)", "2.5"}, // a number in the remark is no depth
             Fall{"-1.0 (9-9)", "1.00", "", " (9-9)", "9-9"},
             Fall{"0.5-1.0 (a-b)", "1.00", "0.50", " (a-b)", "a-b (0.50-1.00)"},
             Fall{"1.0 ( Kern B )", "1.00", "", " ( Kern B )", " Kern B "},
         }) {
        SCOPED_TRACE(f.probe);
        const auto e = proben("2", f.probe);
        EXPECT_TRUE(e.empty()) << fehlertext(e);
        ASSERT_EQ(s->aktanzproben, 1);
        EXPECT_EQ(s->proben_erg[1][0], QString::fromUtf8(f.unten));
        EXPECT_EQ(s->proben_erg[1][3], QString::fromUtf8(f.oben));
        EXPECT_EQ(s->proben_erg[1][1], QString::fromUtf8(f.bemerkung));
        EXPECT_EQ(spalten(1).at(1), QString::fromUtf8(f.spalte2));
        EXPECT_TRUE(spalten(1).at(0).isEmpty());
    }
    // A ";" inside a remark splits the sample and leaves its brackets
    // unpaired; a "," inside it starts the material part too early.
    auto e = proben("2", "1.0 (a;b),2(kp)");
    ASSERT_EQ(e.size(), 1u) << fehlertext(e);
    EXPECT_EQ(e[0], fehler("Klammerung", "Klammerung in \"Proben\" fehlerhaft !"));
    EXPECT_TRUE(s->proben_erg[1][0].isEmpty());
    e = proben("2", "1.0 (a,b),2(kp)");
    ASSERT_EQ(e.size(), 1u) << fehlertext(e);
    EXPECT_EQ(e[0], fehler("Proben 1", "Fehlerhafte Angabe des Probenmaterials"));
    EXPECT_EQ(s->proben_erg[1][0], QStringLiteral("1.00"));
    EXPECT_EQ(art(1), 0);
}

// ---------------------------------------------------------------------------
// Material and sample kinds

TEST_F(ProbenPruef, KindsJoinedByDashesTheLastOneFoundDecides)
{
    struct Fall {
        const char* probe;
        int art;
    };
    for (const Fall f : {
             Fall{"1.0,2(so-wp)", 0}, // the last kind is in no list
             Fall{"1.0,2(wp-so)", 1}, Fall{"1.0,2(so-kp-bgp)", 3}, Fall{"1.0,2(bgp-so)", 1},
             Fall{"1.0,2(og)", 0},   // a piece of "bog" is not "bog"
             Fall{"1.0,2(bog-)", 3}, // a trailing dash adds no kind
         }) {
        SCOPED_TRACE(f.probe);
        const auto e = proben("3", f.probe);
        EXPECT_TRUE(e.empty()) << fehlertext(e);
        EXPECT_EQ(art(1), f.art);
        EXPECT_TRUE(s->proben_erg[1][2].startsWith(QStringLiteral("Lockergestein")))
            << s->proben_erg[1][2].toStdString();
    }

    // An unknown kind is reported; the kinds around it still count, and
    // reading goes on with the next sample.
    const auto e = proben("3", "1.0,2(so-xx);2.0,2(kp);2.5,6(KP)");
    ASSERT_EQ(e.size(), 2u) << fehlertext(e);
    EXPECT_EQ(e[0], fehler("Proben 2", "Kürzel \"xx\" nicht vorhanden!"));
    EXPECT_EQ(e[1], fehler("Proben 2", "Kürzel \"KP\" nicht vorhanden!")) << "abbreviations keep their case";
    EXPECT_EQ(s->aktanzproben, 3);
    EXPECT_EQ(art(1), 1);
    EXPECT_TRUE(s->proben_erg[1][2].contains(QStringLiteral("Sonderprobe")));
    EXPECT_FALSE(s->proben_erg[1][2].contains(QStringLiteral("xx")));
    EXPECT_EQ(art(2), 2);
    EXPECT_EQ(spalten(2), (QStringList{"Lockergestein Kernprobe", "", "2.00"}));
    EXPECT_EQ(art(3), 0);
    EXPECT_EQ(s->proben_erg[3][0], QStringLiteral("2.50"));
    EXPECT_TRUE(s->proben_erg[3][2].startsWith(QStringLiteral("Wasser")))
        << s->proben_erg[3][2].toStdString();
    EXPECT_FALSE(s->proben_erg[3][2].contains(QStringLiteral("KP")));

    // The kind lists decide by whole entries; an abbreviation that only
    // begins or ends like one of them is not in the list.
    s->kurztextefuersonderprobe = QStringLiteral("sox");
    s->kurztextefuergekernteprobe = QStringLiteral("k,p");
    s->kurztextefuergestoerteprobe = QStringLiteral("xbgp, bo");
    ASSERT_TRUE(proben("3", "1.0,2(so);1.5,2(kp);2.0,2(bgp);2.5,2(bog)").empty());
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(art(n), 0) << n;
}

TEST_F(ProbenPruef, EmptyAndSpacedMaterialParts)
{
    struct Fall {
        const char* probe;
        const char* text2;
        int art;
    };
    for (const Fall f : {
             Fall{"1.0,", "", 0},
             Fall{"1.0,,2(kp)", "", 0}, // the material stands behind a second ","
             Fall{"1.0 , 2 (kp) ", "Lockergestein (Kernprobe)", 2},
             Fall{"1.0,2 (so)", "Lockergestein (Sonderprobe)", 1},
             Fall{"1.0,9(bog),4(kp)", "Kunstprodukte (gestörte Probe)", 3},
         }) {
        SCOPED_TRACE(f.probe);
        const auto e = proben("3", f.probe);
        EXPECT_TRUE(e.empty()) << fehlertext(e);
        EXPECT_EQ(s->aktanzproben, 1);
        EXPECT_EQ(s->proben_erg[1][0], QStringLiteral("1.00"));
        EXPECT_EQ(s->proben_erg[1][2], QString::fromUtf8(f.text2));
        EXPECT_EQ(art(1), f.art);
    }
    // A material that is no digit from 1 to 9 stops the reading; the sample
    // keeps its depth, the following one is not read.
    for (const char* probe : {"1.0,-1(kp);2.0", "1.0,22(kp);2.0", "1.0,S(kp);2.0", "1.0,2 2(kp);2.0",
                              "1.0,2kp;2.0", "1.0,nan(kp);2.0", "1.0,2.5(kp);2.0"}) {
        SCOPED_TRACE(probe);
        const auto e = proben("3", probe);
        ASSERT_EQ(e.size(), 1u) << fehlertext(e);
        EXPECT_EQ(e[0], fehler("Proben 1", "Fehlerhafte Angabe des Probenmaterials"));
        EXPECT_EQ(s->proben_erg[1][0], QStringLiteral("1.00"));
        EXPECT_TRUE(s->proben_erg[1][2].isEmpty());
        EXPECT_EQ(art(1), 0);
        EXPECT_TRUE(s->proben_erg[2][0].isEmpty());
    }
}

TEST_F(ProbenPruef, MaterialWordsAndMessagesAreTranslated)
{
    // Material words are texts drawn on the sheet; categories and messages
    // are dialog texts.
    s->graphiktext = [](const QString& t) { return QStringLiteral("[") + t + QStringLiteral("]"); };
    s->dialogtext = [](const QString& t) { return QStringLiteral("<") + t + QStringLiteral(">"); };
    auto e = proben("3", "1.0,2(kp);1.5,8");
    ASSERT_EQ(e.size(), 1u) << fehlertext(e);
    EXPECT_EQ(e[0].kategorie, QStringLiteral("<Proben 2>"));
    EXPECT_TRUE(e[0].meldung.contains(QStringLiteral("\"8\""))) << e[0].meldung.toStdString();
    EXPECT_EQ(s->proben_erg[1][2], QStringLiteral("[Lockergestein] (Kernprobe)"));
    EXPECT_EQ(s->proben_erg[2][2], QStringLiteral("[organische Stoffe]"));

    QString zehn;
    for (int i = 1; i <= 10; ++i)
        zehn += QStringLiteral("0.%1;").arg(i - 1);
    e = proben("3", zehn.toUtf8().constData());
    ASSERT_EQ(e.size(), 1u) << fehlertext(e);
    EXPECT_EQ(e[0], (SepFehler{QStringLiteral("<Proben>"), QStringLiteral("<Zu viele Proben !>")}));
    e = proben("3", "1.0,0");
    ASSERT_EQ(e.size(), 1u) << fehlertext(e);
    EXPECT_EQ(e[0], (SepFehler{QStringLiteral("<Proben 1>"),
                               QStringLiteral("<Fehlerhafte Angabe des Probenmaterials>")}));
    // A message with the sample's number keeps the number untranslated.
    e = proben("3", "0.5;4");
    ASSERT_EQ(e.size(), 1u) << fehlertext(e);
    EXPECT_EQ(e[0].kategorie, QStringLiteral("<Proben>"));
    const QString vorn = QStringLiteral("<Probentiefe > als Schichttiefe bei Probe >");
    EXPECT_TRUE(e[0].meldung.startsWith(vorn)) << e[0].meldung.toStdString();
    EXPECT_TRUE(e[0].meldung.mid(vorn.size()).startsWith(QLatin1Char('2'))) << e[0].meldung.toStdString();
}

// ---------------------------------------------------------------------------
// Nine samples

TEST_F(ProbenPruef, NineSamplesWithEverythingAndATenthIsRefused)
{
    s->probentextmit2tiefen = JA;
    QStringList neun;
    for (int i = 1; i <= 9; ++i)
        neun << QStringLiteral("%1-%2 (P%3),%3(kp-so)").arg(i - 1).arg(i).arg(i);
    const QString feld = neun.join(QLatin1Char(';'));
    auto e = deuten(QStringLiteral("9/qh/S////") + feld);
    EXPECT_TRUE(e.empty()) << fehlertext(e);
    ASSERT_EQ(s->aktanzproben, 9);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->proben_erg[size_t(i)][0], QStringLiteral("%1.00").arg(i));
        EXPECT_EQ(s->proben_erg[size_t(i)][3], QStringLiteral("%1.00").arg(i - 1));
        EXPECT_EQ(s->proben_erg[size_t(i)][1], QStringLiteral(" (P%1)").arg(i));
        EXPECT_EQ(art(i), 1);
    }
    EXPECT_EQ(spalten(9), (QStringList{"Kunstprodukte Kernprobe - Sonderprobe", "P9 (8.00-9.00)", "9.00"}));

    // A tenth sample, even a faulty one, is refused as one too many; the
    // nine stay as they were.
    for (const char* zehnte : {"9,2(kp)", "x", "99", "9,0(zz)"}) {
        SCOPED_TRACE(zehnte);
        e = deuten(QStringLiteral("9/qh/S////") + feld + QLatin1Char(';') + QString::fromUtf8(zehnte));
        ASSERT_EQ(e.size(), 1u) << fehlertext(e);
        EXPECT_EQ(e[0], fehler("Proben", "Zu viele Proben !"));
        EXPECT_EQ(s->aktanzproben, 9);
        EXPECT_EQ(s->proben_erg[9][0], QStringLiteral("9.00"));
        EXPECT_EQ(art(9), 1);
    }
    // A further "/" ends the field: what follows is no tenth sample.
    e = deuten(QStringLiteral("9/qh/S////") + feld + QStringLiteral("/9,2(kp)"));
    EXPECT_TRUE(e.empty()) << fehlertext(e);
    EXPECT_EQ(s->aktanzproben, 9);
}

// ---------------------------------------------------------------------------
// Nothing of an earlier layer

TEST_F(ProbenPruef, NoSampleOfAnEarlierLayerSurvives)
{
    s->probentextmit2tiefen = JA;
    const char* dreiproben = "3/qh/S////0.5-1.0 (A),2(kp);1.5,6(wp);2.0-3.0,1(so)";
    ASSERT_TRUE(deuten(QString::fromUtf8(dreiproben)).empty());
    ASSERT_EQ(s->aktanzproben, 3);
    ASSERT_EQ(art(3), 1);

    auto leer = [this](const char* wie) {
        SCOPED_TRACE(wie);
        EXPECT_EQ(s->aktanzproben, 0);
        for (int n = 1; n <= 9; ++n) {
            EXPECT_EQ(spalten(n), (QStringList{"", "", ""})) << n;
            EXPECT_EQ(art(n), 0) << n;
        }
        EXPECT_TRUE(s->getprobentext().isEmpty()) << s->getprobentext().toStdString();
    };

    // A layer with fewer samples keeps nothing of the earlier ones.
    ASSERT_TRUE(deuten(QStringLiteral("3/qh/S////2.5")).empty());
    EXPECT_EQ(s->aktanzproben, 1);
    EXPECT_EQ(spalten(1), (QStringList{"", "", "2.50"}));
    EXPECT_EQ(art(1), 0);
    for (int n = 2; n <= 9; ++n) {
        EXPECT_EQ(spalten(n), (QStringList{"", "", ""})) << n;
        EXPECT_EQ(art(n), 0) << n;
    }

    // Layers whose run stops before the samples field have no samples, even
    // when their own samples field is empty or unread.
    const char* abgebrochen[] = {
        "3/qh/S",         // no samples field
        "x/qh/S////1.0",  // depth field unreadable: nothing is read
        "/qh/S////1.0",   // empty depth
        "3/qx/S////1.0",  // unknown geological unit
        "3/qh/S(////1.0", // brackets in the petrography
        "3/qh/S////",     // an empty samples field
    };
    for (const char* t : abgebrochen) {
        ASSERT_TRUE(deuten(QString::fromUtf8(dreiproben)).empty());
        deuten(QString::fromUtf8(t));
        leer(t);
    }
}

TEST_F(ProbenPruef, SampleNumbersOutsideOneToNineGiveNothing)
{
    s->probentextmit2tiefen = JA;
    QStringList neun;
    for (int i = 1; i <= 9; ++i)
        neun << QStringLiteral("%1-%2 (P),2(so)").arg(i - 1).arg(i);
    ASSERT_TRUE(deuten(QStringLiteral("9/qh/S////") + neun.join(QLatin1Char(';'))).empty());
    for (int n : {-1, 0, 10, 11, 1000}) {
        SCOPED_TRACE(n);
        QString a = QStringLiteral("x"), b = QStringLiteral("x"), c = QStringLiteral("x");
        s->getspalte456(n, a, b, c, 25, 25, 25);
        EXPECT_EQ((QStringList{a, b, c}), (QStringList{"", "", ""}));
        EXPECT_EQ(art(n), 0);
    }
    // Limits of zero or below cut the texts away, not more; the range
    // stands behind the cut remark.
    QString a, b, c;
    s->getspalte456(1, a, b, c, 0, -1, 0);
    EXPECT_EQ((QStringList{a, b, c}), (QStringList{"", " (0.00-1.00)", ""}));
}

// ---------------------------------------------------------------------------
// The samples in the long texts

TEST_F(ProbenPruef, SamplePartOfTheLongTexts)
{
    zeilesetzen(1, {sdHauptboden});
    zeilesetzen(2, {});
    zeilesetzen(3, {sdProben});
    s->probentextmit2tiefen = NEIN;
    ASSERT_TRUE(proben("3", "1.0 (Kern),2(kp);1.5,6(wp);2.5,(so)").empty());
    EXPECT_EQ(s->getlangtextsoloquor(1), QStringLiteral("Sand"));
    EXPECT_EQ(s->getlangtextsoloquor(3),
              QStringLiteral("1.00 Lockergestein Kernprobe Kern, 1.50 Wasser Wasserprobe, 2.50 Sonderprobe"));

    // With both depths the depth moves behind the remark as the range.
    s->probentextmit2tiefen = JA;
    ASSERT_TRUE(proben("3", "0.5-1.0 (Kern),2(kp);2.0-2.5 (B),(so)").empty());
    EXPECT_EQ(s->getlangtextsoloquor(3),
              QStringLiteral("Lockergestein Kernprobe Kern (0.50-1.00), Sonderprobe B (2.00-2.50)"));

    // A sample error keeps the samples read before it in the long text.
    s->probentextmit2tiefen = NEIN;
    const auto e = proben("3", "1.0,2(kp);9.0,2(so)");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(s->getlangtextsoloquor(3), QStringLiteral("1.00 Lockergestein Kernprobe"));

    // All samples as one text.
    ASSERT_TRUE(proben("3", "1.0 (Kern),2(kp);1.5;2.5,(so)").empty());
    EXPECT_EQ(s->getprobentext(),
              QStringLiteral("1.00(Kern),Lockergestein (Kernprobe);1.50;2.50,(Sonderprobe)"));
}

// ---------------------------------------------------------------------------
// Beside the log and in the document

namespace
{

/// Our interpreter as the program's one for the test's life.
struct AlsProgrammInterpreter {
    tsep* alt = sep;
    explicit AlsProgrammInterpreter(tsep* s) { sep = s; }
    ~AlsProgrammInterpreter() { sep = alt; }
};

QByteArray profilbytes(rks& p)
{
    Speicherziel z;
    profilschreiben(z, p);
    profiltexteschreiben(z, p);
    return z.daten();
}

} // namespace

TEST_F(ProbenPruef, SamplesBesideTheLogAndThroughTheDocument)
{
    profilvorgabenstartwerte();
    profildokumentwertezuruecksetzen();
    AlsProgrammInterpreter als(s.get());
    s->altecodenummernvergabe = NEIN;
    s->probentextmit2tiefen = NEIN;

    auto p = neuesrks(1);
    p->bez = QStringLiteral("B 1");
    ASSERT_TRUE(reserviereschichten(*p, 3));
    p->schct = 3;
    for (int i = 1; i <= 3; ++i)
        p->lage(i).tiefe = float(i) * 2;

    EXPECT_TRUE(
        interpretiereschicht(*p, 1, QStringLiteral("2/qh/S////0.5 (Kern A),2(kp);1.25,3(so);2,6(bog)")));
    ASSERT_EQ(p->txtct1, 3);
    EXPECT_FLOAT_EQ(p->txtli1[1].tiefe, 0.5f);
    EXPECT_EQ(p->txtli1[1].txtli, QStringLiteral("Lockergestein Kernprobe Kern A"));
    EXPECT_EQ(p->txtli1[1].artderprobe, 2);
    EXPECT_FLOAT_EQ(p->txtli1[2].tiefe, 1.25f);
    // Each column is cut to 25 characters before the two are joined.
    EXPECT_EQ(p->txtli1[2].txtli, QStringLiteral("Außerterrestrisches Miner "));
    EXPECT_EQ(p->txtli1[2].artderprobe, 1);
    EXPECT_FLOAT_EQ(p->txtli1[3].tiefe, 2.0f);
    EXPECT_EQ(p->txtli1[3].txtli, QStringLiteral("Wasser gestörte Probe "));
    EXPECT_EQ(p->txtli1[3].artderprobe, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(p->txtli1[i].mittiefe, mittiefestandard) << i;

    // A layer of another profile whose depth cannot be read, and layers of
    // this one that stop at their geological unit or have no samples field,
    // take no sample, least of all those of the layer read before.
    auto q = neuesrks(2);
    q->bez = QStringLiteral("B 2");
    ASSERT_TRUE(reserviereschichten(*q, 1));
    q->schct = 1;
    QStringList gezeigt;
    for (int i = 0; i < 2; ++i)
        platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
            gezeigt << r.title + QLatin1Char('|') + r.text;
            return 0;
        });
    interpretiereschicht(*q, 1, QStringLiteral("zwei/qh/S////1.5,2(so)"));
    EXPECT_EQ(q->txtct1, 0) << q->txtli1[1].txtli.toStdString();
    interpretiereschicht(*p, 2, QStringLiteral("4/qx/S////3.0,2(kp)"));
    EXPECT_EQ(p->txtct1, 3);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_TRUE(gezeigt[0].startsWith(QStringLiteral("B 2 Schicht: 1|"))) << gezeigt[0].toStdString();
    EXPECT_TRUE(gezeigt[0].contains(QStringLiteral("1) Tiefen: Fehlerhafte Schicht-Tiefenangabe !")))
        << gezeigt[0].toStdString();
    EXPECT_TRUE(gezeigt[1].startsWith(QStringLiteral("B 1 Schicht: 2|"))) << gezeigt[1].toStdString();
    interpretiereschicht(*p, 3, QStringLiteral("6/qh/G"));
    EXPECT_EQ(p->txtct1, 3);
    EXPECT_EQ(p->txtli1[1].txtli, QStringLiteral("Lockergestein Kernprobe Kern A"));
    interpretiereschicht(*q, 1, QStringLiteral("2/qh/S////0.5,2(kp)"));
    ASSERT_EQ(q->txtct1, 1);
    EXPECT_EQ(q->txtli1[1].txtli, QStringLiteral("Lockergestein Kernprobe "));

    // The profile written and read back keeps every sample beside the log.
    const QByteArray bytes = profilbytes(*p);
    auto b = neuesrks(3);
    Speicherquelle quelle(bytes + "ENDE\r\n");
    ASSERT_TRUE(profileinlesen(quelle, *b, kProfilblockversion));
    ASSERT_TRUE(profiltexteinlesen(quelle, *b, kProfilblockversion));
    ASSERT_TRUE(quelle.ok()) << quelle.fehler().toStdString();
    ASSERT_EQ(b->txtct1, 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b->txtli1[i].tiefe, p->txtli1[i].tiefe);
        EXPECT_EQ(b->txtli1[i].txtli, p->txtli1[i].txtli);
        EXPECT_EQ(b->txtli1[i].artderprobe, p->txtli1[i].artderprobe);
        EXPECT_EQ(b->txtli1[i].mittiefe, p->txtli1[i].mittiefe);
    }
    EXPECT_EQ(b->lage(1).sktxt1, p->lage(1).sktxt1);
    EXPECT_EQ(profilbytes(*b), bytes);
    profildokumentwertezuruecksetzen();
}
