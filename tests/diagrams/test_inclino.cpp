// The inclinometer diagrams as data: defaults and letters, the document
// block (round trip, empty flag, append past 30, older lines, damaged
// counts), the clipboard body, deleting, the value file reader, the fitting
// of the axes after an import, the rotation and the pens file.
#include "base/klemmbrett.h"
#include "base/wertebereich.h"
#include "diagrams/inclino.h"
#include "graphics/stift.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/support/heapbytes.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace
{

class Inclino : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }

    /// Diagram n with a few measurements of its own.
    void fuellen(int n)
    {
        twerte_inclino& r = m.rec(n);
        r.g = {.links = 2.0 * n, .oben = 100, .doben = 0.5, .breite = 3, .hoehe = 8};
        r.minmesswert = -4;
        r.maxmesswert = 6;
        r.dmesswert = 0.25;
        r.textunter = QStringLiteral("unten#zwei");
        r.mitmesswerten = 5;
        r.boolrechts = 6;
        r.diagrammnamezusatz = QStringLiteral("Zusatz ") + QString::number(n);
        r.deltatiefe = 0.25;
        r.alpha = 30;
        r.rmag_buchstaben = 17;
        r.stifta[2] = {0.4f, 10, 20, 30, 0};
        r.darstb[3] = 6;
        r.messwertbezeichnung[1] = QStringLiteral("Nullmessung");
        for (int k : {1, 3}) {
            r.anzwerteab[k] = 5 + k;
            for (int i = 1; i <= r.anzwerteab[k]; ++i) {
                r.mwaa[k][size_t(i)] = 0.1f * float(i * k);
                r.mwbb[k][size_t(i)] = -0.37f * float(i);
            }
        }
    }

    QByteArray geschrieben(bool leer = false)
    {
        Speicherziel z;
        m.speichern(z, leer);
        return z.daten();
    }

    tinclino m;
};

TEST_F(Inclino, DefaultsLettersAndPens)
{
    const auto farbenvorher = farbtabelle;
    tinclino neu;
    EXPECT_EQ(farbtabelle, farbenvorher);
    EXPECT_EQ(neu.anzinklinometer, 0);
    EXPECT_TRUE(neu.gesichert());
    const twerte_inclino& r = neu.rec(1);
    EXPECT_EQ(r.bucha[1], QStringLiteral("A"));
    EXPECT_EQ(r.buchb[13], QStringLiteral("Z"));
    EXPECT_EQ(r.bucha[14], QStringLiteral("AA"));
    EXPECT_EQ(r.buchb[14], QStringLiteral("BB"));
    EXPECT_EQ(r.bucha[30], QStringLiteral("GGG"));
    EXPECT_EQ(neu.rec(2).bucha[1], QStringLiteral("III"));
    EXPECT_EQ(neu.rec(2).buchb[1], QStringLiteral("JJJ"));
    EXPECT_EQ(neu.rec(30).bucha[30], QStringLiteral("EEE")); // the counter runs on: 899 mod 13 is 2
    const rstifttype_ext a1 = r.stifta[1], b30 = r.stiftb[30];
    EXPECT_EQ((std::array<int, 3>{a1.r, a1.g, a1.b}), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ((std::array<int, 3>{b30.r, b30.g, b30.b}), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(a1.penwidth, 1.0f);
    EXPECT_EQ(r.messwertbezeichnung[30], QStringLiteral("30. Messung"));
    EXPECT_EQ(neu.rec(7).diagrammname1, QStringLiteral("Inklinometer 7"));
    EXPECT_EQ(r.messname, QStringLiteral("Messkanalauslenkung w [cm]"));
    EXPECT_EQ(r.g.breite, 4);
    EXPECT_EQ(r.g.hoehe, 10);
    EXPECT_EQ(r.dhoehe, 1);
}

TEST_F(Inclino, ClearingOneKeepsPensLettersAndNames)
{
    fuellen(1);
    m.rec(1).bucha[4] = QStringLiteral("Q");
    m.messwerteloeschensolo(1);
    const twerte_inclino& r = m.rec(1);
    EXPECT_EQ(r.stifta[2].penwidth, 0.4f);
    EXPECT_EQ(r.bucha[4], QStringLiteral("Q"));
    EXPECT_EQ(r.messwertbezeichnung[1], QStringLiteral("Nullmessung"));
    EXPECT_EQ(r.boolrechts, 6);
    EXPECT_EQ(r.anzwerteab[1], 0);
    EXPECT_EQ(r.mwaa[1][1], 0);
    EXPECT_EQ(r.minmesswert, -5);
    EXPECT_EQ(r.textunter, QString());
    EXPECT_EQ(r.diagrammname1, QStringLiteral("Inklinometer 1"));
}

// The values of a measurement take storage when they are written: 30
// diagrams with room for every value would be 3.6 MB at every start. A value
// never written reads 0; clearing gives the storage back and reads 0 again.
TEST_F(Inclino, ValuesTakeStorageOnlyWhenWritten)
{
    std::unique_ptr<tinclino> neu;
    EXPECT_LT(heapbytesleft([&neu] { neu = std::make_unique<tinclino>(); }), 512 * 1024);
    twerte_inclino& r = neu->rec(30);
    EXPECT_EQ(std::as_const(r).mwaa[30][kMaxInclinowerte], 0.0f);
    EXPECT_LT(heapbytesleft([&neu] {
                  for (int n = 1; n <= kMaxDiagramme; ++n)
                      neu->rec(n).g.selek = true;
                  Speicherziel z;
                  neu->anzinklinometer = kMaxDiagramme;
                  neu->speichern(z, false);
              }),
              512 * 1024)
        << "selecting and writing every diagram reads values without making room for them";
    EXPECT_EQ(r.mwbb[2][7], 0.0f);
    r.anzwerteab[2] = 7;
    r.mwbb[2][7] = -1.5f;
    const twerte_inclino kopie = r;
    EXPECT_EQ(kopie.mwbb[2][7], -1.5f);
    EXPECT_EQ(kopie.mwbb[2][6], 0.0f);
    EXPECT_EQ(kopie.mwaa[2][7], 0.0f);
    neu->messwerteloeschensolo(30);
    EXPECT_EQ(r.anzwerteab[2], 0);
    EXPECT_EQ(std::as_const(r).mwbb[2][7], 0.0f);
    EXPECT_EQ(kopie.mwbb[2][7], -1.5f) << "a copy keeps its own values";
}

// Writing, reading and writing again gives the same bytes; every field
// comes back and nothing is selected.
TEST_F(Inclino, BlockRoundTrip)
{
    m.anzinklinometer = 2;
    fuellen(1);
    fuellen(2);
    m.rec(2).g.selek = true;
    m.rec(1).mwaa[1][500] = 9; // beyond the count: not written
    const QByteArray erst = geschrieben();
    EXPECT_TRUE(m.save);

    tinclino b;
    Speicherquelle q(erst);
    b.laden(q, false);
    ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_TRUE(q.amende());
    ASSERT_EQ(b.anzinklinometer, 2);
    Speicherziel z;
    b.speichern(z, false);
    EXPECT_EQ(z.daten(), erst);
    const twerte_inclino& r = b.rec(2);
    EXPECT_FALSE(r.g.selek);
    EXPECT_EQ(b.maxbez, 15);
    EXPECT_EQ(r.stifta[2].penwidth, 0.4f);
    EXPECT_EQ(r.stifta[2].b, 30);
    EXPECT_EQ(r.darstb[3], 6);
    EXPECT_EQ(r.anzwerteab[3], 8);
    EXPECT_EQ(r.mwbb[3][8], -0.37f * 8);
    EXPECT_EQ(r.textunter, QStringLiteral("unten#zwei"));
    EXPECT_EQ(r.diagrammnamezusatz, QStringLiteral("Zusatz 2"));
    EXPECT_EQ(r.alpha, 30);
    EXPECT_EQ(r.deltatiefe, 0.25);
    EXPECT_EQ(r.rmag_buchstaben, 17);
    EXPECT_EQ(r.g.doben, 0.5);
    EXPECT_EQ(r.messwertbezeichnung[1], QStringLiteral("Nullmessung"));

    // Layout of the first lines and of the pens.
    const QList<QByteArray> zeilen = erst.split('\n');
    EXPECT_EQ(zeilen[0], "15\r");
    EXPECT_EQ(zeilen[2], "2\r");
    EXPECT_EQ(zeilen[6], "10 20 30  4.00000005960464E-0001\r");
    EXPECT_EQ(zeilen[64], "A\tNullmessung\t\r");
    EXPECT_EQ(zeilen[65], "B\t5\t5\r");
}

TEST_F(Inclino, EmptyFlagWritesNoDiagrams)
{
    m.anzinklinometer = 1;
    fuellen(1);
    m.save = false;
    const QByteArray leer = geschrieben(true);
    EXPECT_EQ(leer, "15\r\n25\r\n0\r\n");
    EXPECT_FALSE(m.save);
    tinclino b;
    b.anzinklinometer = 3;
    Speicherquelle q(leer);
    b.laden(q, false);
    EXPECT_TRUE(q.ok());
    EXPECT_EQ(b.anzinklinometer, 0);
}

// Five diagrams appended to 28: two are taken, three read over, and the
// line after the block is where it should be.
TEST_F(Inclino, AppendPastThirtyStaysInStep)
{
    m.anzinklinometer = 5;
    for (int n = 1; n <= 5; ++n)
        fuellen(n);
    const QByteArray block = geschrieben() + "danach\r\n";
    tinclino b;
    b.anzinklinometer = 28;
    Speicherquelle q(block);
    b.laden(q, true);
    ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_EQ(b.anzinklinometer, 30);
    EXPECT_EQ(b.rec(29).diagrammnamezusatz, QStringLiteral("Zusatz 1"));
    EXPECT_EQ(b.rec(30).diagrammnamezusatz, QStringLiteral("Zusatz 2"));
    EXPECT_EQ(q.zeile(), QStringLiteral("danach"));
}

// Older blocks: a depth line without "#", letter lines without tabs and a
// switches line without tab keep the defaults of the missing fields.
TEST_F(Inclino, OlderLinesKeepTheirDefaults)
{
    m.anzinklinometer = 1;
    fuellen(1);
    QList<QByteArray> z = geschrieben().split('\n');
    z[64] = "X\r";  // letter A without name
    z[65] = "Y\r";  // letter B without switches
    z[125] = "5\r"; // values labelled, letters at their default
    const int tiefe = 3 + 1 + 60 + 60 + 1 + 1 + 1 + 7;
    ASSERT_TRUE(z[tiefe].contains('#'));
    z[tiefe] = "1.0\r";
    tinclino b;
    Speicherquelle q(z.join('\n'));
    b.laden(q, false);
    ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
    const twerte_inclino& r = b.rec(1);
    EXPECT_EQ(r.bucha[1], QStringLiteral("X"));
    EXPECT_EQ(r.messwertbezeichnung[1], QStringLiteral("1. Messung"));
    EXPECT_EQ(r.buchb[1], QStringLiteral("Y"));
    EXPECT_EQ(r.darsta[1], 5);
    EXPECT_EQ(r.mitmesswerten, 5);
    EXPECT_EQ(r.mitbuchstaben, 6);
    EXPECT_EQ(r.dhoehe, 1);
    EXPECT_EQ(r.rmag_messwerte, 20);
    EXPECT_EQ(r.rmag_achsen, 25);
    EXPECT_EQ(r.deltatiefe, 0.5);
    EXPECT_EQ(r.alpha, 0);
    EXPECT_EQ(r.rmag_buchstaben, 20);
}

// A value count beyond the rows keeps the first 500, reads over the rest
// and says so; a negative count or a line that is no number fails the read.
TEST_F(Inclino, DamagedCounts)
{
    m.anzinklinometer = 1;
    fuellen(1);
    const QByteArray gut = geschrieben();
    QList<QByteArray> z = gut.split('\n');
    const int zaehler = 3 + 1 + 60 + 60 + 1 + 1 + 1 + 7 + 1 + 1 + 1; // count of measurement 1
    ASSERT_EQ(z[zaehler], "6\r");
    {
        QList<QByteArray> lang = z;
        lang[zaehler] = "501\r";
        QList<QByteArray> werte;
        for (int i = 0; i < 501 * 2 - 12; ++i)
            werte << " 1.00000000000000E+0000\r";
        for (int i = 0; i < werte.size(); ++i)
            lang.insert(zaehler + 1, werte[i]);
        tinclino b;
        Speicherquelle q(lang.join('\n') + "danach\r\n");
        b.laden(q, false);
        ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
        EXPECT_EQ(b.rec(1).anzwerteab[1], kMaxInclinowerte);
        EXPECT_TRUE(q.gekuerzt());
        ASSERT_EQ(q.meldungen().size(), 1u);
        EXPECT_EQ(q.meldungen()[0].text, QStringLiteral("Zu viele Messwerte !!|"));
        EXPECT_EQ(q.zeile(), QStringLiteral("danach"));
    }
    for (const QByteArray& schlecht : {QByteArray("-1\r"), QByteArray("x\r")}) {
        QList<QByteArray> k = z;
        k[zaehler] = schlecht;
        tinclino b;
        Speicherquelle q(k.join('\n'));
        b.laden(q, false);
        EXPECT_FALSE(q.ok()) << schlecht.constData();
    }
    QList<QByteArray> stift = z;
    stift[4] = "rot 0 0 1\r";
    tinclino b;
    Speicherquelle q(stift.join('\n'));
    b.laden(q, false);
    EXPECT_FALSE(q.ok());
}

TEST_F(Inclino, ClipboardCopyAndPaste)
{
    m.anzinklinometer = 1;
    fuellen(1);
    m.rec(1).anzwerteab[30] = kMaxInclinowerte;
    tklemmbrett ck;
    m.putklemmbrett(1, ck);

    tinclino b;
    b.anzinklinometer = 1;
    b.rec(2).rmag_achsen = 33;
    ASSERT_TRUE(b.getklemmbrett(ck));
    ASSERT_EQ(b.anzinklinometer, 2);
    const twerte_inclino& r = b.rec(2);
    EXPECT_TRUE(r.g.selek);
    EXPECT_EQ(r.rmag_achsen, 33); // not part of the body
    EXPECT_EQ(r.textunter, QStringLiteral("unten#zwei"));
    EXPECT_EQ(r.anzwerteab[30], kMaxInclinowerte);
    EXPECT_EQ(r.mwbb[3][8], -0.37f * 8);
    EXPECT_EQ(r.stifta[2].penwidth, 0.4f);
    EXPECT_EQ(r.alpha, 30);

    // A full set refuses the paste with the error box.
    b.anzinklinometer = kMaxDiagramme;
    QString text;
    platform::queueResponder([&](platform::ModalRequest& q) {
        text = q.text;
        return 1;
    });
    tklemmbrett ck2;
    m.putklemmbrett(1, ck2);
    EXPECT_FALSE(b.getklemmbrett(ck2));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Zu viele Diagramme !!"))) << text.toStdString();
    EXPECT_EQ(b.anzinklinometer, kMaxDiagramme);
}

TEST_F(Inclino, ClipboardWithTooManyValuesIsRefused)
{
    m.anzinklinometer = 1;
    fuellen(1);
    m.rec(1).anzwerteab[2] = kMaxInclinowerte + 1; // a damaged body
    tklemmbrett ck;
    m.putklemmbrett(1, ck);
    tinclino b;
    b.anzinklinometer = 0;
    platform::queueResponder([](platform::ModalRequest&) { return 1; });
    EXPECT_FALSE(b.getklemmbrett(ck));
    EXPECT_EQ(b.anzinklinometer, 0);
    EXPECT_EQ(b.rec(1).textunter, QString());
}

// The display switches (5 yes, 6 no) of a block or clipboard body that holds
// another number take their default, and a note names the value.
TEST_F(Inclino, SwitchesOutsideFiveAndSixTakeTheirDefault)
{
    struct Fall {
        const char* name;
        std::function<int&(twerte_inclino&)> feld;
        int vorgabe;
    };
    const std::vector<Fall> faelle = {
        {"darsta", [](twerte_inclino& r) -> int& { return r.darsta[2]; }, 5},
        {"darstb", [](twerte_inclino& r) -> int& { return r.darstb[30]; }, 5},
        {"mitmesswerten", [](twerte_inclino& r) -> int& { return r.mitmesswerten; }, 6},
        {"mitbuchstaben", [](twerte_inclino& r) -> int& { return r.mitbuchstaben; }, 6},
        {"booldianame", [](twerte_inclino& r) -> int& { return r.booldianame; }, 5},
        {"boolrechts", [](twerte_inclino& r) -> int& { return r.boolrechts; }, 5},
        {"booltiefe", [](twerte_inclino& r) -> int& { return r.booltiefe; }, 5},
    };
    const auto genannt = [](const QStringList& hinweise, const char* name) {
        return hinweise.filter(QStringLiteral(" für %1 (").arg(QLatin1String(name))).size() == 1;
    };
    for (const Fall& f : faelle)
        for (const int falsch : {0, 7, -1, 1000}) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(falsch));
            m.anzinklinometer = 1;
            fuellen(1);
            f.feld(m.rec(1)) = falsch;

            tinclino b;
            Speicherquelle q(geschrieben() + "ENDE\r\n");
            b.laden(q, false);
            ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
            EXPECT_EQ(f.feld(b.rec(1)), f.vorgabe);
            QStringList hinweise;
            for (const Blockmeldung& meldung : q.meldungen())
                hinweise << meldung.titel + QLatin1Char(':') + meldung.text;
            EXPECT_TRUE(genannt(hinweise.filter(QStringLiteral("Hinweis:")), f.name))
                << hinweise.join('/').toStdString();
            EXPECT_EQ(q.zeile(), QStringLiteral("ENDE"));

            tklemmbrett ck;
            m.putklemmbrett(1, ck);
            QStringList notiert;
            {
                Bereichshinweise empfaenger([&notiert](const QString& h) { notiert << h; });
                tinclino c;
                ASSERT_TRUE(c.getklemmbrett(ck));
                EXPECT_EQ(f.feld(c.rec(1)), f.vorgabe);
            }
            EXPECT_TRUE(genannt(notiert, f.name)) << notiert.join('/').toStdString();
        }
}

// Deleting diagram 1 of 2 keeps the former second; the freed place has no
// values but keeps its other settings for a later new diagram.
TEST_F(Inclino, DeleteMovesDown)
{
    m.anzinklinometer = 2;
    fuellen(1);
    fuellen(2);
    m.loeschen(1);
    EXPECT_EQ(m.anzinklinometer, 1);
    EXPECT_EQ(m.rec(1).diagrammnamezusatz, QStringLiteral("Zusatz 2"));
    const twerte_inclino& frei = m.rec(2);
    EXPECT_EQ(frei.anzwerteab[1], 0);
    EXPECT_EQ(frei.mwaa[1][1], 0);
    EXPECT_EQ(frei.diagrammnamezusatz, QStringLiteral("Zusatz 2"));
    EXPECT_EQ(frei.stifta[2].penwidth, 0.4f);
}

TEST_F(Inclino, ValueFileLines)
{
    const QStringList zeilen = {
        QStringLiteral("Tiefe\tx\ty\tA\tz\tB\tw"),  QString(),
        QStringLiteral("0.5\t0\t0\t1.5\t0\t-2\t0"), QStringLiteral("1.5\t0\t0\t2.5\t0\t-3"),
        QStringLiteral("\t0\t0\t3\t0\t4"),          QStringLiteral("nur A\t0\t0\t3\t0\tkein B"),
    };
    const Inclinoimport e = inclinowertelesen(zeilen);
    EXPECT_EQ(e.anzahl, 3);
    EXPECT_EQ(e.a[1], 1.5f);
    EXPECT_EQ(e.b[2], -3.0f);
    EXPECT_EQ(e.a[3], 3.0f);
    EXPECT_TRUE(e.mitdelta);
    EXPECT_EQ(e.deltatiefe, 1.5);  // the depth of the second line taken
    EXPECT_EQ(e.letztetiefe, 1.5); // the third line has no depth
    EXPECT_FALSE(e.gekuerzt);

    // A line without tabs is that text in every field.
    const Inclinoimport eins = inclinowertelesen({QStringLiteral("2.25")});
    EXPECT_EQ(eins.anzahl, 1);
    EXPECT_EQ(eins.a[1], 2.25f);
    EXPECT_EQ(eins.b[1], 2.25f);
    EXPECT_EQ(eins.letztetiefe, 2.25);

    // No qualifying line: nothing taken.
    EXPECT_EQ(inclinowertelesen({QStringLiteral("a\tb\tc\td")}).anzahl, 0);

    // More lines than a measurement holds: the first 500 are kept and the
    // reader says so.
    QStringList viele;
    for (int i = 0; i < 600; ++i)
        viele << QStringLiteral("%1\t0\t0\t%2\t0\t1").arg(i * 0.5).arg(i);
    const Inclinoimport v = inclinowertelesen(viele);
    EXPECT_EQ(v.anzahl, kMaxInclinowerte);
    EXPECT_TRUE(v.gekuerzt);
    EXPECT_EQ(v.a[500], 499.0f);
    EXPECT_EQ(v.letztetiefe, 249.5);
}

TEST_F(Inclino, AxesFitImportedValues)
{
    struct Fall {
        std::vector<float> a, b;
        double min, max, d; // axis before
        double nmin, nmax, nd;
    };
    const Fall faelle[] = {
        {{-3.2f, 1}, {2.5f}, -5, 5, 2, -5, 5, 2},  // lo -4, hi 4: the axis stays
        {{7.5f}, {0}, -5, 5, 2, -5, 8, 4},         // hi 8
        {{7.5f}, {-1}, -5, 5, 2, -8, 8, 4},        // symmetric: -8..8
        {{0.3f}, {0.2f}, 0, 0.5, 0.1, -1, 1, 0.5}, // a maximum below 2 keeps a positive spacing
        {{-3}, {3}, -1, 1, 1, -4, 4, 2},           // whole values go one beyond
    };
    for (const Fall& f : faelle) {
        twerte_inclino r;
        r.minmesswert = f.min;
        r.maxmesswert = f.max;
        r.dmesswert = f.d;
        Inclinoreihe a{}, b{};
        const int n = int(std::max(f.a.size(), f.b.size()));
        for (size_t i = 0; i < f.a.size(); ++i)
            a[i + 1] = f.a[i];
        for (size_t i = 0; i < f.b.size(); ++i)
            b[i + 1] = f.b[i];
        inclinoachsenanpassen(r, a, b, n, 12.5);
        EXPECT_EQ(r.minmesswert, f.nmin) << f.a[0];
        EXPECT_EQ(r.maxmesswert, f.nmax) << f.a[0];
        EXPECT_EQ(r.dmesswert, f.nd) << f.a[0];
        EXPECT_EQ(r.g.hoehe, 12.5);
    }
}

TEST_F(Inclino, Rotation)
{
    const double pi = 3.14159265358979323846;
    EXPECT_EQ(tinclino::umrechnenw(2, 1, 0), 2);
    EXPECT_EQ(tinclino::umrechnenv(2, 1, 0), 1);
    EXPECT_NEAR(tinclino::umrechnenw(2, 1, pi / 6), 2.2320508, 1e-7);
    EXPECT_NEAR(tinclino::umrechnenv(2, 1, pi / 6), -0.1339746, 1e-7);
    EXPECT_NEAR(tinclino::umrechnenw(2, 1, pi / 2), 1, 1e-12);
    EXPECT_NEAR(tinclino::umrechnenv(2, 1, pi / 2), -2, 1e-12);
}

// The pens file: 271 lines that load into another diagram exactly; a file
// with a different identification line or a damaged one leaves the pens.
TEST_F(Inclino, PensFile)
{
    const QString ordner = platform::newTestFolder();
    const QString name = ordner + QStringLiteral("/Stifte.incli_vrd");
    fuellen(1);
    m.rec(1).stiftb[30] = {2.75f, 1, 2, 3, 0};
    QString fehler;
    ASSERT_TRUE(m.stiftedateischreiben(1, name, fehler)) << fehler.toStdString();
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    f.close();
    ASSERT_EQ(zeilen.size(), kStiftezeilen + 1); // the last line ends too
    EXPECT_EQ(zeilen[0], "Inklinomter Stifte 01\r");
    EXPECT_EQ(zeilen[1], "0\r");
    EXPECT_EQ(zeilen[3], "255\r");
    EXPECT_EQ(zeilen[4], " 1.00000000000000E+0000\r");
    EXPECT_EQ(zeilen[270], " 2.75000000000000E+0000\r");
    EXPECT_EQ(zeilen[269], "3\r"); // blue of pen B twice
    EXPECT_EQ(zeilen[268], "3\r");

    bool erkannt = false;
    ASSERT_TRUE(m.stiftedateilesen(5, name, erkannt, fehler));
    EXPECT_TRUE(erkannt);
    for (int k = 1; k <= kMaxMessungen; ++k) {
        EXPECT_EQ(std::memcmp(&m.rec(5).stifta[k], &m.rec(1).stifta[k], 4 + 3), 0) << k;
        EXPECT_EQ(std::memcmp(&m.rec(5).stiftb[k], &m.rec(1).stiftb[k], 4 + 3), 0) << k;
    }

    // One letter wrong in the identification line: not read, no error.
    QList<QByteArray> anders = zeilen;
    anders[0] = "Inklinometer Stifte 01\r";
    const QString name2 = ordner + QStringLiteral("/anders.incli_vrd");
    QFile f2(name2);
    ASSERT_TRUE(f2.open(QIODevice::WriteOnly));
    f2.write(anders.join('\n'));
    f2.close();
    ASSERT_TRUE(m.stiftedateilesen(6, name2, erkannt, fehler));
    EXPECT_FALSE(erkannt);
    EXPECT_EQ(m.rec(6).stifta[2].penwidth, 1.0f);

    // Cut short: an error, and the pens stay as they were.
    QList<QByteArray> kurz = zeilen.mid(0, 100);
    const QString name3 = ordner + QStringLiteral("/kurz.incli_vrd");
    QFile f3(name3);
    ASSERT_TRUE(f3.open(QIODevice::WriteOnly));
    f3.write(kurz.join('\n'));
    f3.close();
    EXPECT_FALSE(m.stiftedateilesen(7, name3, erkannt, fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(m.rec(7).stifta[2].penwidth, 1.0f);
    EXPECT_EQ(m.rec(7).stifta[1].b, 255);
}

} // namespace
