// The multi-level gauge model: defaults, the document record in its current
// and older forms, the clipboard block, hit tests, moving with undo, layer
// swaps, copying and deleting within the gauge table.
#include "pegel_testhilfe.h"

#include "base/blatt.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "profiles/signaturen.h"
#include "tests/support/wertersetzen.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{

// The tests work on the program's own gauge table mehrfachpegel, whose slots live on from one test
// to the next in the same process. The reset before a test gives it default values to start from,
// and the one after it leaves nothing behind for others. The two helpers turn a gauge into its
// record and back, so that whole gauges can be compared as bytes.
class Pegel : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running; the bodies dereference slots
        // of the table without asking whether the objects exist.
        ASSERT_TRUE(pegelobjekteanlegen());
        pegelzuruecksetzen();
    }
    void TearDown() override { pegelzuruecksetzen(); }

    /// The record of a gauge as written.
    static QByteArray geschrieben(const tpegel& g)
    {
        Speicherziel z;
        g.save(z);
        return z.daten();
    }
    /// Reads a record into gauge g.
    static QString gelesen(tpegel& g, const QByteArray& daten, int version = 51)
    {
        // The error text goes back to the caller, which can then name its own case; an empty
        // string means success. The check for the end catches a reader that takes too few lines
        // and would leave the rest to whatever is read next.
        Speicherquelle q(daten);
        g.load(q, version);
        EXPECT_TRUE(q.amende()) << "the record must be read to its end";
        return q.fehler();
    }
};

QByteArray zeilen(const QStringList& z)
{
    // join puts the separator between the elements only, so the last line gets its line end here.
    return (z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

/// A part record of the given offset line and one layer (width, depth).
QStringList teil(int n, const QString& dxzeile, double breite = 0.5, double tiefe = 2.0)
{
    // Four lines open a part: layer count, top, shown switch and offset. Eight lines follow per
    // layer: text, second text, short-text switch, SEP line, width, depth and two soil codes. The
    // depth grows with the layer number, so two layers at the default depth end at 2.0 and 4.0.
    // With n = 0 just the four opening lines remain.
    QStringList z{QString::number(n), QStringLiteral("0.0"), QStringLiteral("5"), dxzeile};
    for (int j = 1; j <= n; ++j)
        z << QStringLiteral("Text") << QString() << QStringLiteral("6") << QStringLiteral("S,g")
          << QString::number(breite) << QString::number(tiefe * j) << QStringLiteral("30")
          << QStringLiteral("0");
    return z;
}

} // namespace

TEST_F(Pegel, NewGaugeShowsItsEmptyBackfillAndHidesItsCasings)
{
    tpegel& g = *mehrfachpegel[3];
    EXPECT_EQ(g.nummerdespegels, 3);
    EXPECT_EQ(g.verfuellwerte.darstellen, 5);
    EXPECT_EQ(g.verfuellwerte.anzahlschichten, 0);
    // Widths are preset for layers that are not counted yet, up to the last one of the table.
    EXPECT_EQ(g.verfuellwerte.width[15], 3.5f);
    EXPECT_EQ(g.verfuellwerte.width[0], 0.5f);
    for (int k = 1; k <= kPegelAusbauten; ++k) {
        EXPECT_EQ(g.ausbauwerte[size_t(k)].darstellen, 6);
        EXPECT_EQ(g.ausbauwerte[size_t(k)].width[1], 0.5f);
    }
    EXPECT_EQ(g.okausbaudarstellen, 6);
    EXPECT_TRUE(g.hoehetext.startsWith(QStringLiteral("0.00 ")));
    // Without layers the greatest width is 0.01 and not 0; the preset 3.5 of layer 15 does not
    // count, because the part has no layers.
    EXPECT_DOUBLE_EQ(g.maxverfuellbreite(), 0.01);
    EXPECT_EQ(anzpegelobjekte, kPegelMax);
}

// Comparing the second writing with the first finds a field that is written but lost or altered on
// reading. The single values checked at the end tie the record to what was filled in, which a
// comparison of two writings alone cannot do.
TEST_F(Pegel, RecordWritesReadsAndWritesIdentical)
{
    tpegel& a = *mehrfachpegel[1];
    pegeltest::fuellen(a, 12.0f);
    const QByteArray erst = geschrieben(a);
    const QList<QByteArray> z = erst.split('\n');
    // Splitting at the line feed leaves the carriage return on each piece. The seventh line holds
    // two switches between "#" signs: 2 is artabshoehe, 5 is okausbaudarstellen.
    EXPECT_EQ(z[6], QByteArray("2 # 5 # \r"));
    EXPECT_TRUE(z[10].startsWith('#')) << "the offset is written in its current form";
    tpegel& b = *mehrfachpegel[2];
    EXPECT_EQ(gelesen(b, erst), QString());
    EXPECT_EQ(geschrieben(b), erst);
    EXPECT_EQ(b.ausbauwerte[2].texte[3], QStringLiteral("Sumpf"));
    EXPECT_EQ(b.ausbauwerte[1].dxrksm, -0.5f);
    EXPECT_EQ(b.verfuellwerte.bodenart[3][2], 20);
}

// Each case changes the lines in front of the parts. A switch that cannot be read falls back to
// its default, 0 for artabshoehe and 6 for okausbaudarstellen, without making the record an error.
TEST_F(Pegel, OlderRecordsAreReadAsTheirVersionsWroteThem)
{
    // The offset in its current form keeps the conversion of older offsets out of these cases.
    const QString leer = QStringLiteral("#0.0");
    struct Fall {
        const char* was;
        int version;
        QStringList kopf;
        int artabshoehe, okausbau;
        float versatz;
        QString hoehetext;
    };
    // The four lines that all the cases share: name, lower text, x and height.
    const QStringList basis{QStringLiteral("P1"), QStringLiteral("unten"), QStringLiteral("3.0"),
                            QStringLiteral("100.0")};
    const std::vector<Fall> faelle = {
        {"both fields with #", 51, basis + QStringList{"0.25", "100.00 m", "0 # 6 # "}, 0, 6, 0.25f,
         "100.00 m"},
        {"one number, no #", 51, basis + QStringList{"0.25", "100.00 m", "2"}, 2, 6, 0.25f, "100.00 m"},
        {"no number, no #", 51, basis + QStringList{"0.25", "100.00 m", "x"}, 0, 6, 0.25f, "100.00 m"},
        {"a # field that is no number", 51, basis + QStringList{"0", "h", "1 # x # "}, 1, 6, 0.0f, "h"},
        {"version 35: no offset line", 35, basis + QStringList{"99.50 m", "1 # 5 # "}, 1, 5, 0.0f, "99.50 m"},
    };
    for (const Fall& f : faelle) {
        QStringList z = f.kopf;
        // Five empty parts complete the record, the four casings and then the backfill; without
        // them the reader would run out of lines.
        for (int k = 1; k <= 5; ++k)
            z << teil(0, leer);
        tpegel& g = *mehrfachpegel[1];
        // The same slot serves all the cases. Without the reset, a field the reader leaves alone,
        // such as the offset in version 35, could show the value of an earlier case.
        g.zeroalles();
        EXPECT_EQ(gelesen(g, zeilen(z), f.version), QString()) << f.was;
        EXPECT_EQ(g.artabshoehe, f.artabshoehe) << f.was;
        EXPECT_EQ(g.okausbaudarstellen, f.okausbau) << f.was;
        EXPECT_EQ(g.hoeheversatz, f.versatz) << f.was;
        EXPECT_EQ(g.hoehetext, f.hoehetext) << f.was;
        EXPECT_EQ(g.xpos, 3.0f) << f.was;
    }
}

TEST_F(Pegel, OffsetsWithoutHashAreConvertedWithTheBackfillWidth)
{
    // Backfill width 2.0, casing width 0.5, stored offset 3.0: 3.0 - 1.0 - 0.25.
    QStringList z{QStringLiteral("P"),       QString(),           QStringLiteral("0"),
                  QStringLiteral("0"),       QStringLiteral("0"), QStringLiteral("0.00"),
                  QStringLiteral("0 # 6 # ")};
    // The backfill is the last of the five parts, so the width that the conversion of the casings
    // needs is known only after the whole record has been read.
    z << teil(1, QStringLiteral("3.0"), 0.5) << teil(1, QStringLiteral("#  3.0"), 0.5)
      << teil(0, QStringLiteral("0")) << teil(0, QStringLiteral("#0")) << teil(2, QStringLiteral("#0"), 2.0);
    tpegel& g = *mehrfachpegel[1];
    EXPECT_EQ(gelesen(g, zeilen(z)), QString());
    EXPECT_FLOAT_EQ(g.ausbauwerte[1].dxrksm, 1.75f);
    EXPECT_FLOAT_EQ(g.ausbauwerte[2].dxrksm, 3.0f) << "the current form stays";
    EXPECT_FLOAT_EQ(g.ausbauwerte[3].dxrksm, -1.25f) << "an empty casing: 0 - 1.0 - 0.25";
    EXPECT_EQ(g.verfuellwerte.anzahlschichten, 2);
    EXPECT_FLOAT_EQ(g.verfuellwerte.depth[2], 4.0f);
}

// Sixteen layers are one more than the table holds. The count must be refused before layers are
// stored, or the sixteenth would be written behind the arrays.
TEST_F(Pegel, PartWithMoreLayersThanTheTableIsAnError)
{
    QStringList z{QStringLiteral("P"),       QString(),           QStringLiteral("0"),
                  QStringLiteral("0"),       QStringLiteral("0"), QStringLiteral("0.00"),
                  QStringLiteral("0 # 6 # ")};
    z << teil(16, QStringLiteral("#0"));
    // The helper gelesen does not fit here: it expects the record to be read to its end, and the
    // reader stops early on this one.
    Speicherquelle q(zeilen(z));
    mehrfachpegel[1]->load(q, 51);
    EXPECT_FALSE(q.ok());
    EXPECT_EQ(mehrfachpegel[1]->ausbauwerte[1].anzahlschichten, 0) << "nothing beyond the table was taken";
}

TEST_F(Pegel, ClipboardBlockCarriesEveryValueAndSelects)
{
    tpegel& a = *mehrfachpegel[1];
    pegeltest::fuellen(a, 4.0f);
    tklemmbrett ck;
    a.putklemmbrett(ck);
    tpegel& b = *mehrfachpegel[2];
    // Taking the block over also selects the gauge, as a pasted object is the one to be moved
    // next.
    ASSERT_TRUE(b.getklemmbrett(ck));
    EXPECT_TRUE(b.istselektiert());
    EXPECT_EQ(geschrieben(b), geschrieben(a));

    // A single value satisfies the name and nothing after it, so the reader runs out at the second
    // value.
    tklemmbrett kurz;
    kurz.plusstr(QStringLiteral("nur der Name"));
    EXPECT_FALSE(mehrfachpegel[3]->getklemmbrett(kurz)) << "a block that ends early is reported";
}

TEST_F(Pegel, HitTestsAreStrictAndTryTheCasingsFirst)
{
    tpegel& g = *mehrfachpegel[1];
    pegeltest::fuellen(g, 10.0f);
    // H = 100.5; backfill layer 1 spans x 10..12, y 99.5..100.5.
    Pegeltreffer m;
    // The point lies inside backfill layer 1. The hit reports the distance from the pointer back
    // to the gauge's left edge, -0.2 here, and the depth of 8.0 that puts the lower end at 100.5 -
    // 8.0 = 92.5.
    EXPECT_TRUE(g.gefunden(false, 10.2, 100.0, m, false));
    EXPECT_DOUBLE_EQ(m.dxdelta, 10.0 - 10.2);
    EXPECT_FLOAT_EQ(float(m.dx), 2.4f);
    EXPECT_DOUBLE_EQ(m.dy, 8.0);
    EXPECT_NEAR(m.y1, 92.5, 1e-6);
    // Edges do not count as inside, neither the left side at x = 10 nor the boundary at 99.5
    // between two layers.
    EXPECT_FALSE(g.gefunden(false, 10.0, 100.0, m, false)) << "on the left edge";
    EXPECT_FALSE(g.gefunden(false, 10.2, 99.5, m, false)) << "on a layer boundary";
    // With the last argument true, the vertical distance is taken from the lower end: 92.5 - 100.0
    // = -7.5.
    EXPECT_TRUE(g.gefunden(false, 10.2, 100.0, m, true));
    EXPECT_NEAR(m.dydelta, 92.5 - 100.0, 1e-6);
    EXPECT_DOUBLE_EQ(m.maxdepth, 8.0);

    // Casing 2: axis at 10 + 1 + 0.5 = 11.5, top 101, layer 1 down to 99.
    bool getroffen = false;
    QString status;
    // The callback writes into a local variable, so it has to be taken out again before this test
    // returns.
    pegeldienste.statustext = [&](const QString& s) { status = s; };
    // At x = 11.5 the point lies in casing 2 and in the backfill behind it; the status text names
    // the casing because the casings are tried first.
    EXPECT_TRUE(g.gefundenfuerstatus(getroffen, 11.5, 100.0));
    EXPECT_TRUE(getroffen);
    EXPECT_EQ(status, QStringLiteral("GWM 7: Ausbau 2 Schicht-Nr. 1"));
    // The flag is cleared by hand because the next checks want to see it left false: they hit the
    // gauge, but not one of its layers.
    getroffen = false;
    // Within the gauge's width, a point above the top at 100.5 stands for the basic data and one
    // below the lower end at 92.5 for the gauge as a whole. At x = 20 there is no hit at all.
    EXPECT_TRUE(g.gefundenfuerstatus(getroffen, 10.2, 101.0));
    EXPECT_FALSE(getroffen);
    EXPECT_EQ(status, QStringLiteral("Grunddaten von GWM 7"));
    EXPECT_TRUE(g.gefundenfuerstatus(getroffen, 10.2, 90.0));
    EXPECT_EQ(status, QStringLiteral("GWM 7 bearbeiten"));
    EXPECT_FALSE(g.gefundenfuerstatus(getroffen, 20.0, 90.0));
    pegeldienste.statustext = nullptr;

    // A hidden part takes no hits, so the click goes through to backfill layer 1, which spans y
    // 99.5 to 100.5.
    g.ausbauwerte[2].darstellen = 6;
    EXPECT_TRUE(g.selektieren(11.5, 100.3)) << "the backfill lies under the hidden casing";
    EXPECT_TRUE(g.istselektiert());
    EXPECT_TRUE(g.istdrin(11.5, 100.3));
    EXPECT_FALSE(g.selektieren(30, 100));
}

// The undo must not ask for the selection again: the user may have deselected the gauge after
// moving it. It goes back one move, after which undogeht is false.
TEST_F(Pegel, UndoTakesTheLastMoveBackEvenWhenDeselected)
{
    tpegel& g = *mehrfachpegel[1];
    pegeltest::fuellen(g, 10.0f);
    // This move must neither shift the gauge nor count as the one to be undone.
    g.adddxdy(1.0, 2.0);
    EXPECT_EQ(g.xpos, 10.0f) << "an unselected gauge does not move";
    g.allesmarkieren();
    g.adddxdy(1.5, -0.5);
    EXPECT_TRUE(g.undogeht());
    g.deselektieren();
    g.doundo();
    EXPECT_EQ(g.xpos, 10.0f);
    // The height offset is back at the value it had before the move of -0.5.
    EXPECT_EQ(g.hoeheversatz, 0.5f);
    EXPECT_FALSE(g.undogeht());
}

// The values of gauge 3 move into slot 2, while the slot keeps its number and its SEP object. Only
// the lines inside that object are replaced.
TEST_F(Pegel, DeletingMovesTheFollowingDownAndKeepsNumbersAndSepObjects)
{
    anzmehrfachpegel = 3;
    for (int i = 1; i <= 3; ++i)
        pegeltest::fuellen(*mehrfachpegel[size_t(i)], float(i), QStringLiteral("P%1").arg(i));
    mehrfachpegel[3]->verfuellwerte.sepdaten()->setzesep(QStringLiteral("0.30/Mu"), 1);
    // The address is taken before the deletion, to tell an object that was kept from one that was
    // exchanged.
    const tsepdat* eigenes = mehrfachpegel[2]->verfuellwerte.sepdaten();
    pegelloeschen(2);
    EXPECT_EQ(anzmehrfachpegel, 2);
    EXPECT_EQ(mehrfachpegel[2]->bez, QStringLiteral("P3"));
    EXPECT_EQ(mehrfachpegel[2]->nummerdespegels, 2);
    EXPECT_EQ(mehrfachpegel[2]->verfuellwerte.sepdat.get(), eigenes)
        << "each gauge keeps its own SEP objects";
    EXPECT_EQ(mehrfachpegel[2]->verfuellwerte.sepdat->getsep(1), QStringLiteral("0.30/Mu"));
    // Slot 3 is no longer counted, but it would show the old values again as soon as a new gauge
    // took it.
    EXPECT_EQ(mehrfachpegel[3]->bez, QString()) << "the last gauge in use is reset";
    EXPECT_EQ(mehrfachpegel[3]->verfuellwerte.anzahlschichten, 0);
}

// The swap exchanges text, depth, width and soil codes 1 and 2 of the two layers. The depths go
// along, so after it layer 1 ends at 2.0 and layer 2 at 1.0.
TEST_F(Pegel, LayerSwapLeavesCodesThreeAndFour)
{
    rausbauwerte& t = mehrfachpegel[1]->verfuellwerte;
    pegeltest::schicht(t, 1, 1.0f, 2.0f, QStringLiteral("A"), 10, 20);
    pegeltest::schicht(t, 2, 2.0f, 3.0f, QStringLiteral("B"), 30, 40);
    // The third code is set on layer 1 alone, so a swap that took it along would show.
    t.bodenart[1][3] = 7;
    mehrfachpegel[1]->changeschicht(t, 1, 2);
    EXPECT_EQ(t.texte[1], QStringLiteral("B"));
    EXPECT_EQ(t.depth[1], 2.0f);
    EXPECT_EQ(t.width[2], 2.0f);
    EXPECT_EQ(t.bodenart[1][1], 30);
    EXPECT_EQ(t.bodenart[1][3], 7);
}

TEST_F(Pegel, WidthCheckNarrowsTooWideAndWidensEmptyLayers)
{
    // At 1:100 a quarter millimetre of paper is 0.025 m, and 320 such cells make the limit of 8 m.
    massstabx = massstaby = 100;
    tpegel& g = *mehrfachpegel[1];
    pegeltest::fuellen(g, 0.0f);
    // 12.0 / 0.025 = 480 cells is over the limit and is cut to 8 * 0.99 = 7.92. The zero width
    // below is raised to 8 * 0.1 = 0.8.
    g.verfuellwerte.width[2] = 12.0f; // 120 mm of paper
    g.ausbauwerte[1].width[2] = 0.0f;
    setzesignaturbasis(g.xpos, g.hoehe);
    EXPECT_TRUE(g.durchchecken());
    EXPECT_NEAR(g.verfuellwerte.width[2], 320 * 0.025 * 0.99, 1e-5);
    EXPECT_NEAR(g.ausbauwerte[1].width[2], 320 * 0.025 * 0.1, 1e-5);
    // 2.0 m are 80 cells, so this layer is left as it was.
    EXPECT_EQ(g.verfuellwerte.width[1], 2.0f);
}

// The clipboard takes the switches into their sets as the document does:
// a shown part only with 5, short texts off only with 6.
TEST_F(Pegel, ClipboardSwitchesOutsideTheirSetsAreTakenIn)
{
    tpegel& a = *mehrfachpegel[1];
    pegeltest::fuellen(a, 4.0f);
    tklemmbrett ck;
    a.putklemmbrett(ck);
    // Line 8 is the casing tops' switch; each part then starts with its
    // count, top, shown switch; a layer's short-text switch is its third line.
    ck.zeichenketten[7] = QStringLiteral("2147483647");
    ck.zeichenketten[8 + 2] = QStringLiteral("-1");
    // The third line of layer 1 is addressed below, which exists only when the part has a layer;
    // with none, that index would fall into the next part.
    const int n1 = ck.zeichenketten[8].toInt();
    ASSERT_GT(n1, 0);
    // Index 8 starts the part, 4 skips its opening lines and 2 leads to the third line of its
    // first layer. The value 127 is not 6 and is therefore taken as 5.
    ck.zeichenketten[8 + 4 + 2] = QStringLiteral("127");
    tpegel& b = *mehrfachpegel[2];
    ASSERT_TRUE(b.getklemmbrett(ck));
    EXPECT_EQ(b.okausbaudarstellen, 6);
    EXPECT_EQ(b.ausbauwerte[1].darstellen, 6);
    EXPECT_EQ(b.ausbauwerte[1].mitsepkurz[1], 5);
}

// A layer's soil codes lie in 0..999: a record with one outside is read to
// its end, the code becomes 0 (none) and a note names it; the clipboard
// takes such a code as 0 too.
TEST_F(Pegel, SoilCodesOutsideTheirRangeBecomeNone)
{
    tpegel& a = *mehrfachpegel[1];
    pegeltest::fuellen(a, 12.0f);
    a.ausbauwerte[2].bodenart[1][2] = 30;
    // The record is written twice with one code changed in between, 30 and then 901, so the two
    // differ just where the wrong value has to go. Both codes are within the range.
    const QList<QByteArray> x = zeilenohneenden(geschrieben(a));
    a.ausbauwerte[2].bodenart[1][2] = 901;
    const QList<QByteArray> y = zeilenohneenden(geschrieben(a));
    for (const char* falsch : {"1000", "-1", "2147483647", "-2147483648"}) {
        tpegel& b = *mehrfachpegel[2];
        Speicherquelle q(wertersetzt(x, y, falsch).join("\r\n") + "\r\n");
        b.load(q, 51);
        ASSERT_TRUE(q.ok()) << falsch << ": " << q.fehler().toStdString();
        EXPECT_TRUE(q.amende()) << falsch;
        EXPECT_EQ(b.ausbauwerte[2].bodenart[1][2], 0) << falsch;
        // Fatal, because the next checks read the first note.
        ASSERT_EQ(q.meldungen().size(), 1u) << falsch;
        EXPECT_EQ(q.meldungen()[0].titel, QStringLiteral("Hinweis"));
        EXPECT_TRUE(q.meldungen()[0].text.contains(QStringLiteral(" für bodenart (0..999)"))) << falsch;
    }

    tklemmbrett ck;
    a.putklemmbrett(ck);
    // Gauge a still holds the 901 from above, which serves as the mark to find the code in the
    // block.
    const qsizetype i = ck.zeichenketten.indexOf(QStringLiteral("901"));
    ASSERT_GE(i, 0);
    ck.zeichenketten[i] = QStringLiteral("2147483647");
    tpegel& c = *mehrfachpegel[3];
    ASSERT_TRUE(c.getklemmbrett(ck));
    EXPECT_EQ(c.ausbauwerte[2].bodenart[1][2], 0);
}

// A part makes its SEP object when it is first asked for. Made late, it must
// hold what one made with the gauge would hold: empty lines, the flag of the
// part's last reset on its 15 lines and 6 beyond, and the default file name
// with the gauge's number; a part given the lines of a part that never made
// its object keeps its own object with those lines.
TEST_F(Pegel, SepObjectsMadeWhenAskedHoldTheLinesOfAResetPart)
{
    const int vorher = mitsepstandard;
    // The standard flag is JA while the gauges are reset and NEIN afterwards. An object that read
    // the flag when it is made, instead of the one from the reset, would fail the check on its
    // first 15 lines.
    mitsepstandard = JA;
    // Gauges of their own: the program's gauge slots keep what earlier tests
    // in this process made in them.
    tpegel a(1);
    tpegel b(2);
    a.zeroalles();
    b.zeroalles();
    mitsepstandard = NEIN; // changed after the reset: the reset's flag holds
    // The lambda asks for the object and so makes it where there is none yet. A fatal check inside
    // leaves the lambda alone, so the flag is still restored at the end of the test.
    auto pruefen = [](tpegel& g) {
        const tsepdat* d = g.verfuellwerte.sepdaten();
        ASSERT_NE(d, nullptr);
        for (int i = 1; i <= kSepZeilenMax; ++i) {
            EXPECT_EQ(d->getsep(i), QString()) << i;
            EXPECT_EQ(d->holemitsep(i), i <= kPegelSchichtenMax ? JA : NEIN) << i;
        }
        // The number is filled to three digits, so gauge 2 gets a name ending in "002.IG".
        EXPECT_EQ(d->dateiname, programmverzeichnis + programmname +
                                    QStringLiteral("%1.IG").arg(g.nummerdespegels, 3, 10, QLatin1Char('0')));
    };
    tsepdat* eigenes = b.verfuellwerte.sepdaten();
    eigenes->setzesep(QStringLiteral("0.30/Mu"), 1);
    eigenes->setzemitsepkurz(20, JA);
    b.verfuellwerte = a.verfuellwerte;
    EXPECT_EQ(b.verfuellwerte.sepdat.get(), eigenes);
    // This has to be checked before pruefen(a), which makes the object.
    EXPECT_EQ(a.verfuellwerte.sepdat, nullptr) << "copying does not make the source's object";
    pruefen(b);
    pruefen(a);
    mitsepstandard = vorher;
}
