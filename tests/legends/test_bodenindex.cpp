// The soil identification chart, the qc and Rf colour legends of the CPTs
// and the table legend: classification of readings, colour lookup, blocks
// and files in every version they accept, and golden traces of drawings.
#include "tests/profiles/logtest.h"

#include "cpt/bodleg.h"
#include "cpt/drucksondierung.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "legends/bodenindex.h"
#include "legends/cptlegende.h"

#include <cmath>

using logtest::expectGolden;
using logtest::LogTest;

namespace
{

// Turns a list of lines into the line source that the block readers take. The list and pos are
// held by reference, so both must outlive the reader. The tests therefore keep shortened lists in
// named variables. pos ends at the number of lines consumed, which is how a test sees that a block
// was read exactly to its last line.
Zeilenleser leser(const QStringList& zeilen, int& pos)
{
    // Making a reader rewinds pos, so one variable can serve several reads in a row.
    pos = 0;
    return [&zeilen, &pos](QString& s) {
        // At the end of the list s and pos stay as they are. A block that is too short thus
        // reaches the code under test as a failed read, not as empty lines.
        if (pos >= zeilen.size())
            return false;
        s = zeilen[pos++];
        return true;
    };
}

/// fs of a reading with this Rf (%) and qc.
double fs(double rf, double qc) { return rf * qc / 100; }

// Gives each test its own chart and its own two legends behind the shared pointers. The legends
// work with the chart: loading an old qc legend block rewrites bodenindex->lagerungpoly, so the
// chart has to exist in tests that look only at a legend.
class Bodenindex : public LogTest
{
  protected:
    void SetUp() override
    {
        // The base is set up first and taken down last, so the three objects live entirely within
        // it.
        LogTest::SetUp();
        bodenindex = new tbodenindex;
        cptlegende = new tcptlegende;
        rflegende = new trflegende;
    }
    void TearDown() override
    {
        // Deleted in the reverse order of their creation, then set to null so that no pointer to a
        // deleted object is left for the next test.
        delete rflegende;
        delete cptlegende;
        delete bodenindex;
        rflegende = nullptr;
        cptlegende = nullptr;
        bodenindex = nullptr;
        LogTest::TearDown();
    }
    /// The box of a legend on an A3 sheet drawn at its own scale (1 mm = 1 unit).
    template <class T> void blatt(T& o)
    {
        // The pair 1.4 · 297 = 415.8 wide and 297 high is passed twice. The equal pairs are what
        // make one unit one millimetre.
        o.initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    }
    cpt c;
};

} // namespace

TEST_F(Bodenindex, ReadingsFallIntoTheirSoilPolygonIncludingEdgesAndCorners)
{
    // One reading as Rf in percent and qc, with the polygon number and the alpha expected for it.
    // Number 0 with alpha 0.0 means that no polygon holds the reading.
    struct Fall {
        double rf, qc;
        int nr;
        double alpha;
    };
    const Fall faelle[] = {
        {0.3, 50, 1, 6.0}, {0.3, 4, 2, 4.0},  {1.0, 4, 3, 2.0},    {2, 10, 4, 1.75}, {3, 1, 5, 1.5},
        {5, 20, 7, 1.5},   {0.5, 17, 2, 4.0}, {0, 8, 2, 4.0},      // shared corners go to larger Rf and qc
        {4.3, 7, 7, 1.5},  {8.5, 20, 0, 0.0}, {0.1, 0.05, 0, 0.0}, // outside every polygon
    };
    for (const Fall& f : faelle) {
        // Starts at a value that no case expects, so a result of 0 proves that the call wrote the
        // number itself.
        int nr = -1;
        // The method gets fs, not Rf, and has to form the ratio again: Rf 0.3 at qc 50 goes in as
        // fs 0.15 and comes back as 100 · 0.15 / 50 = 0.3. Edge cases such as Rf 0.5 at qc 17
        // therefore also test that this step doesn't push a reading off its edge.
        const double a = bodenindex->getalpha_es(c, nr, f.qc, fs(f.rf, f.qc));
        EXPECT_EQ(nr, f.nr) << "Rf " << f.rf << " qc " << f.qc;
        EXPECT_DOUBLE_EQ(a, f.alpha) << "Rf " << f.rf << " qc " << f.qc;
    }
    int nr = -1;
    // 100 · 0.05 / 0.01 = 500 percent lies outside the chart, so a reading without tip resistance
    // ends as "no polygon" and not in a division by zero.
    EXPECT_EQ(bodenindex->getalpha_es(c, nr, 0, 0.05), 0.0) << "qc 0 is taken as 0.01: Rf 500";
    EXPECT_EQ(nr, 0);

    // The area is signed, and a value above 0 shows at once that the polygon encloses something
    // and that its points run counter-clockwise. Entry 0 of bodpoly is left out because the
    // numbering starts at 1.
    for (int i = 1; i <= 10; ++i)
        EXPECT_GT(bodenindex->bodpoly[size_t(i)].apyr.calcflaeche(), 0) << "polygon " << i << " runs left";
    // Two polygons over the same area: the lower number wins.
    tbodenindex::copypoly(bodenindex->bodpoly[12], bodenindex->bodpoly[1]);
    bodenindex->bodpoly[12].alpha_es = 9;
    // The same reading as the first table row, fs 0.15. It now lies in polygons 1 and 12, and 12
    // would come back if a later match replaced an earlier one.
    EXPECT_EQ(bodenindex->polygonnummer(50, fs(0.3, 50)), 1);

    // The arguments are qc, then fs. At qc 10 the value 0.05 (Rf 0.5) lies inside the density
    // polygon and 0.3 (Rf 3) outside. The colour test further down relies on the same two
    // readings.
    EXPECT_FALSE(bodenindex->binlagerung(0, 0.1));
    EXPECT_TRUE(bodenindex->binlagerung(10, fs(0.5, 10)));
    EXPECT_FALSE(bodenindex->binlagerung(10, fs(3, 10)));
    // The getters accept numbers outside 1 to 20: the name is then empty and alpha is -1, a value
    // that can't be mistaken for a real factor.
    EXPECT_EQ(bodenindex->getbodpolyname(0), QString());
    EXPECT_EQ(bodenindex->getbodpolyname(21), QString());
    EXPECT_EQ(bodenindex->getbodpolyname(2), QStringLiteral("Sand"));
    EXPECT_EQ(bodenindex->getbodpolyalpha(21), -1.0);
}

TEST_F(Bodenindex, ComboTextListsPolygonsWithPoints)
{
    // The lines of the text are separated by a bare carriage return, without a line feed.
    const QChar cr(13);
    EXPECT_TRUE(bodenindex->getcombodiatext().startsWith(QStringLiteral("Es = alpha · qc") + cr + cr +
                                                         QStringLiteral("Kies:    alpha = 6.00") + cr));
    // Only the points are cleared, names and alpha values stay. That alone has to take a polygon
    // out of the list and leave the heading with its two line ends.
    for (rbodpoly& p : bodenindex->bodpoly)
        p.apyr.init();
    EXPECT_EQ(bodenindex->getcombodiatext(), QStringLiteral("Es = alpha · qc") + cr + cr);
}

TEST_F(Bodenindex, ChartBlockRoundTripsAndRefusesDamage)
{
    const QStringList z = bodenindex->blocksichern();
    ASSERT_EQ(
        z.size(), 22 + 10 * 0 + [&] {
            int n = 0;
            for (int i = 1; i <= 20; ++i)
                n += 3 + bodenindex->bodpoly[size_t(i)].apyr.getanz();
            return n;
        }());
    EXPECT_EQ(z[3], QStringLiteral("6"));
    // Reals are written with a place for the sign, fifteen digits and a four-digit exponent, here
    // for 280.
    EXPECT_EQ(z[4], QStringLiteral(" 2.80000000000000E+0002"));
    EXPECT_EQ(z[21], QStringLiteral("20"));
    EXPECT_EQ(z[22], QStringLiteral("Kies"));
    EXPECT_EQ(z[23], QStringLiteral("255 255 0"));
    EXPECT_EQ(z[24], QStringLiteral("4\t6.00000\t"));
    EXPECT_EQ(z[25], QStringLiteral(" 0.00000000000000E+0000  8.00000000000000E+0000"));
    EXPECT_EQ(z.mid(z.size() - 3),
              (QStringList{QString(), QStringLiteral("192 192 192"), QStringLiteral("0\t1.00000\t")}));

    // Changed values and polygons come back identical.
    bodenindex->mitlegende = 5;
    // These objects store 5 for on and 6 for off. ChartDrawing shows the effect for mitlegende.
    bodenindex->treffereinzeichnen = 5;
    bodenindex->ueberschrift = QStringLiteral("Diagramm");
    bodenindex->bodpoly[15].bodname = QStringLiteral("Fels");
    // One more point moves all lines behind polygon 15 down by one, so a reader that miscounted
    // the points would lose its place in the rest of the block.
    bodenindex->bodpoly[15].apyr.add(1, 2);
    const QStringList vorher = bodenindex->blocksichern();
    tbodenindex b;
    int pos = 0;
    ASSERT_TRUE(b.blockladen(leser(vorher, pos)));
    // Reading must stop exactly behind the block, since in a file other lines may follow it.
    EXPECT_EQ(pos, vorher.size());
    EXPECT_EQ(b.blocksichern(), vorher);

    // treffereinzeichnen other than 5 reads as 6; a record without alpha keeps the polygon's.
    QStringList alt = vorher;
    alt[16] = QStringLiteral("0");
    alt[24] = QStringLiteral("4");
    // 3.5 differs from the 6.00 in the saved block, so a kept value can be told from one that was
    // read or reset.
    b.bodpoly[1].alpha_es = 3.5;
    ASSERT_TRUE(b.blockladen(leser(alt, pos)));
    EXPECT_EQ(b.treffereinzeichnen, 6);
    EXPECT_EQ(b.bodpoly[1].alpha_es, 3.5);
    EXPECT_EQ(b.bodpoly[1].apyr.getanz(), 4);

    // Damaged blocks are refused and change nothing.
    const QStringList gut = b.blocksichern();
    struct Schaden {
        int zeile;
        const char* text;
    };
    // The cases are a polygon count above 20 and one below 0, text in place of a number, 5001
    // points for one polygon, a point with a single coordinate, and a line with too few numbers.
    for (const Schaden& s : {Schaden{21, "21"}, Schaden{21, "-1"}, Schaden{5, "abc"},
                             Schaden{24, "5001\t1.0\t"}, Schaden{25, "1.0"}, Schaden{11, "1 2"}}) {
        QStringList kaputt = vorher;
        kaputt[s.zeile] = QString::fromUtf8(s.text);
        QString fehler;
        EXPECT_FALSE(b.blockladen(leser(kaputt, pos), &fehler)) << s.zeile << " " << s.text;
        EXPECT_FALSE(fehler.isEmpty());
        EXPECT_EQ(b.blocksichern(), gut);
    }
    // Twenty polygons need at least 22 + 3 · 20 = 82 lines even without points, so 40 lines end in
    // the middle of the list.
    QStringList kurz = vorher.mid(0, 40);
    EXPECT_FALSE(b.blockladen(leser(kurz, pos)));
}

TEST_F(Bodenindex, PolygonFilesRoundTripAndRefuseOtherKinds)
{
    bodenindex->bodpoly[5].bodname = QStringLiteral("Lehm");
    const QStringList alle = bodenindex->allepolyzeilen();
    const QStringList einzel = bodenindex->einzelpolyzeilen(5);
    const QStringList lag = bodenindex->lagerungzeilen();
    // The first line names the kind of file: all polygons, a single one, or the density polygon.
    EXPECT_EQ(alle[0], QStringLiteral("QUOR Kennung Alle Poly"));
    EXPECT_EQ(einzel[0], QStringLiteral("QUOR Kennung Einzel Poly"));
    EXPECT_EQ(lag.mid(0, 3), (QStringList{QStringLiteral("QUOR Kennung Lagerungsdichte Poly"),
                                          QStringLiteral("255 0 0"), QStringLiteral("6")}));

    tbodenindex b;
    int pos = 0;
    // The readers start behind the identification line, which the caller must already have taken
    // off. The three lists are named variables because the line source refers to them.
    const QStringList alleohne = alle.mid(1), einzelohne = einzel.mid(1), lagohne = lag.mid(1);
    ASSERT_TRUE(b.allepolyauszeilen(leser(alleohne, pos)));
    EXPECT_EQ(b.allepolyzeilen(), alle);
    // One polygon goes into polygon 7 only.
    ASSERT_TRUE(b.einzelpolyauszeilen(7, leser(einzelohne, pos)));
    EXPECT_EQ(b.bodpoly[7].bodname, QStringLiteral("Lehm"));
    EXPECT_EQ(b.bodpoly[6].bodname, QStringLiteral("Mergelstein"));
    EXPECT_EQ(b.bodpoly[8].bodname, QStringLiteral("Ton"));
    ASSERT_TRUE(b.lagerungauszeilen(leser(lagohne, pos)));
    EXPECT_EQ(b.lagerungzeilen(), lag);

    // A count above 20, or a record cut short, changes nothing.
    const QStringList vorher = b.allepolyzeilen();
    const QStringList zuviele{QStringLiteral("21")};
    EXPECT_FALSE(b.allepolyauszeilen(leser(zuviele, pos)));
    // The cut comes after the count and inside the records. Whatever was read up to there must not
    // have reached the polygons yet.
    const QStringList abgeschnitten = alleohne.mid(0, 10);
    EXPECT_FALSE(b.allepolyauszeilen(leser(abgeschnitten, pos)));
    EXPECT_EQ(b.allepolyzeilen(), vorher);
}

TEST_F(Bodenindex, PolygonChecksNameTheirFault)
{
    tschraff p;
    p.add(0, 0);
    p.add(1, 0);
    // Each fault adds a text ended by "|", and an empty result means that none was found. A
    // polygon needs at least three points.
    EXPECT_EQ(tbodenindex::polygonpruefen(p), QStringLiteral("Polygon besitzt nur 2 Aufpunkte !|"));
    p.add(1, 1);
    p.add(0, 1);
    EXPECT_EQ(tbodenindex::polygonpruefen(p), QString());
    tschraff r;
    // The unit square taken clockwise has the signed area -1, which brings both the area text and
    // the hint about the direction.
    for (auto [x, y] : {std::pair{0.0, 1.0}, {1.0, 1.0}, {1.0, 0.0}, {0.0, 0.0}})
        r.add(x, y);
    EXPECT_EQ(tbodenindex::polygonpruefen(r),
              QStringLiteral("Polygonfläche <= 0.0 !|Polygon vermutlich rechts herum orientiert.|"));
    tschraff x;
    // A bow tie: the edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1). x is reported as Rf and y
    // as qc. Only the beginning of the text is compared, so further texts may follow.
    for (auto [a, b] : {std::pair{0.0, 0.0}, {2.0, 2.0}, {2.0, 0.0}, {0.0, 2.0}})
        x.add(a, b);
    EXPECT_TRUE(tbodenindex::polygonpruefen(x).startsWith(
        QStringLiteral("Polygon besitzt eine Überschneidung bei|Rf = 1.000 und qc = 1.000")));
}

TEST_F(Bodenindex, QcLabelsFollowTheMaximum)
{
    // The labels run in steps of 1, 2 and 5 per decade, and the maximum itself still gets one. For
    // 150 the next step would be 200, so the last label is 100.
    bodenindex->maxspitze = 100;
    EXPECT_EQ(bodenindex->qcbeschriftungen(), (std::vector<double>{0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100}));
    bodenindex->maxspitze = 150;
    EXPECT_EQ(bodenindex->qcbeschriftungen().back(), 100);
    bodenindex->maxspitze = 1000;
    EXPECT_EQ(bodenindex->qcbeschriftungen().back(), 1000);
}

TEST_F(Bodenindex, LegendColoursByClass)
{
    rcolor_ext f;
    // Density polygon decides: inside density, outside consistency.
    EXPECT_TRUE(cptlegende->cptfarbefuer(10, 0.05, f));
    EXPECT_EQ(f, (rcolor_ext{235, 255, 0}));
    EXPECT_TRUE(cptlegende->cptfarbefuer(10, 0.3, f));
    EXPECT_EQ(f, (rcolor_ext{0, 47, 94}));
    // With both switches off the density column is left alone in charge. The Rf of 10 percent in
    // the next call, which would otherwise mean consistency, then has no influence.
    cptlegende->polygonverwenden = 6;
    cptlegende->konsistenzverwenden = 6;
    EXPECT_TRUE(cptlegende->cptfarbefuer(3.0, 0.3, f));
    EXPECT_EQ(f, (rcolor_ext{255, 0, 0})) << "the bound belongs to its class";
    // Just above the last bound no class applies. The call returns false and also sets white, so f
    // doesn't keep the colour of the reading before.
    EXPECT_FALSE(cptlegende->cptfarbefuer(300.0001, 0.3, f));
    EXPECT_EQ(f, (rcolor_ext{255, 255, 255}));
    // Without the polygon but with consistencies on, the limit Rf(g) decides. At qc 10 an fs of
    // 0.2 gives exactly 2.0, and 0.199 gives 1.99.
    cptlegende->konsistenzverwenden = 5;
    EXPECT_TRUE(cptlegende->cptfarbefuer(10, fs(2.0, 10), f));
    EXPECT_EQ(f, (rcolor_ext{0, 47, 94})) << "Rf = Rf(g) takes the consistency column";
    EXPECT_TRUE(cptlegende->cptfarbefuer(10, fs(1.99, 10), f));
    EXPECT_EQ(f, (rcolor_ext{235, 255, 0}));

    // The Rf legend classes its first argument directly: 0.5 still belongs to one class, 0.51 to
    // the next, and 950 lies above all of them.
    EXPECT_TRUE(rflegende->cptfarbefuer(0.5, 1, f));
    EXPECT_EQ(f, (rcolor_ext{255, 255, 0}));
    EXPECT_TRUE(rflegende->cptfarbefuer(0.51, 1, f));
    EXPECT_EQ(f, (rcolor_ext{255, 130, 0}));
    EXPECT_FALSE(rflegende->cptfarbefuer(950, 1, f));

    // The consistency ramp between "breiig" and "halbfest".
    EXPECT_EQ(cptlegende->cptfarbe[1].rcol2, (rcolor_ext{213, 234, 255}));
    EXPECT_EQ(cptlegende->cptfarbe[4].rcol2, (rcolor_ext{0, 85, 170}));
}

TEST_F(Bodenindex, LegendBlocksReadEveryVersion)
{
    cptlegende->mitlegende = 5;
    cptlegende->qc_werte_eintragen = 5;
    // The blank at the end must survive, so the reader may not trim the text it finds behind the
    // colour.
    cptlegende->cptfarbe[7].cpttxtleg1 = QStringLiteral("mit Leerzeichen ");
    const QStringList z = cptlegende->sichern();
    EXPECT_EQ(z[0], QStringLiteral("CPT-Legende für DS-Datei"));
    EXPECT_TRUE(z[2].startsWith(QStringLiteral("5\t6\t5\t255\t0\t0\t6\t0.00000\t1.60000\t")))
        << z[2].toStdString();
    EXPECT_TRUE(z[2].endsWith(QStringLiteral("\t5\t")));
    EXPECT_EQ(z[7], QStringLiteral("5  5"));
    EXPECT_EQ(z[14], QStringLiteral("10"));
    EXPECT_EQ(z[15], QStringLiteral(" 3.00000000000000E+0000 255 0 0 sehr locker"));
    // Fifteen head lines, of which the last holds the number of classes, and three lines for each
    // of the ten classes.
    EXPECT_EQ(z.size(), 15 + 30);

    tcptlegende b;
    int pos = 0;
    // The version isn't part of the block. The caller passes it, and it decides which lines the
    // reader expects.
    ASSERT_TRUE(b.laden(leser(z, pos), 51));
    EXPECT_EQ(pos, z.size());
    EXPECT_EQ(b.sichern(), z);
    EXPECT_EQ(b.cptfarbe[7].cpttxtleg1, QStringLiteral("mit Leerzeichen "));

    // Version 26 to 32: bounds, no consistency texts and colours, five rows.
    QStringList v30 = z.mid(0, 13);
    for (int i = 1; i <= 5; ++i)
        v30 << z[15 + 3 * (i - 1)] << QStringLiteral(" 7.00000000000000E+0000");
    tcptlegende c30;
    // A marker that the file can't contain. If it survives, the reader left the missing column
    // alone instead of emptying it.
    c30.cptfarbe[1].cpttxtleg2 = QStringLiteral("vorher");
    ASSERT_TRUE(c30.laden(leser(v30, pos), 30));
    EXPECT_EQ(pos, v30.size());
    EXPECT_EQ(c30.cptfarbe[1].cptbis2, 7.0);
    EXPECT_EQ(c30.cptfarbe[1].cpttxtleg2, QStringLiteral("vorher"));
    EXPECT_EQ(c30.konsistenzverwenden, 5) << "Rf(g) 2.0 is below 999";

    // Version 21 to 25: line 3 without TAB, no Rf(g); the bounds are copied.
    QStringList v22 = z.mid(0, 12);
    v22[2] = QStringLiteral("5");
    for (int i = 1; i <= 5; ++i)
        v22 << z[15 + 3 * (i - 1)];
    tcptlegende c22;
    ASSERT_TRUE(c22.laden(leser(v22, pos), 22));
    EXPECT_EQ(pos, v22.size());
    EXPECT_EQ(c22.mitlegende, 5);
    // A missing Rf(g) becomes 999, and that value also switches the consistencies off. This is the
    // counterpart of the 2.0 read from the version 30 block.
    EXPECT_EQ(c22.grenzreibverh, 999.0);
    EXPECT_EQ(c22.konsistenzverwenden, 6);
    EXPECT_EQ(c22.cptfarbe[2].cptbis2, 8.0);
    EXPECT_EQ(c22.cptfarbe[2].rcol2, (rcolor_ext{255, 96, 125}));
    // The legend being loaded is a separate object, yet the load reaches through the shared
    // pointer and changes the chart.
    ASSERT_EQ(bodenindex->lagerungpoly.getanz(), 6) << "the chart's density polygon gets its older form";
    EXPECT_EQ(bodenindex->lagerungpoly.getywert(4), 40.0);

    // A wrong first line is a read error, never a silent misalignment; so
    // are counts beyond the model.
    tcptlegende d;
    const QStringList vorher = d.sichern();
    QStringList fremd = z;
    fremd[0] = QStringLiteral("LRS-Legende für QUOR-Datei");
    QString fehler;
    EXPECT_FALSE(d.laden(leser(fremd, pos), 51, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("LRS-Legende")));
    QStringList zuviele = z;
    // The classes have ten rows, so a count of 11 has to be refused before a row is stored.
    zuviele[14] = QStringLiteral("11");
    EXPECT_FALSE(d.laden(leser(zuviele, pos), 51, &fehler));
    EXPECT_EQ(fehler, QStringLiteral("Zu viele Klassen !|"));
    EXPECT_EQ(d.sichern(), vorher);
}

TEST_F(Bodenindex, LegendFileTakesEitherLegend)
{
    rflegende->cptfarbig = 5;
    const QStringList z = rflegende->solozeilen();
    // Three head lines and six lines for each of the ten classes.
    EXPECT_EQ(z.size(), 3 + 60);
    int pos = 0;
    // Unlike the polygon readers, this one takes the identification line too and checks it. The
    // file doesn't say which legend wrote it, so the Rf classes land in the qc legend unchanged.
    ASSERT_TRUE(cptlegende->soloauszeilen(leser(z, pos)));
    EXPECT_EQ(cptlegende->solozeilen(), z);
    EXPECT_EQ(cptlegende->cptfarbe[1].cpttxtleg1, QStringLiteral("Kies"));
    QStringList fremd = z;
    fremd[0] = QStringLiteral("CPT fuer Solodatei");
    EXPECT_FALSE(rflegende->soloauszeilen(leser(fremd, pos)));
    QStringList zuviele = z;
    zuviele[2] = QStringLiteral("11");
    EXPECT_FALSE(rflegende->soloauszeilen(leser(zuviele, pos)));
}

TEST_F(Bodenindex, ClassSortMovesWholeRows)
{
    cptlegende->cptfarbe[1].cptbis1 = 10;
    cptlegende->cptfarbe[2].cptbis1 = 5;
    cptlegende->cptfarbe[3].cptbis1 = 20;
    // The rows are ordered by cptbis1, here 10, 5, 20 at the front. The texts of both columns have
    // to move with the bound, or "weich" would end up beside the wrong density.
    cptlegende->klassensortieren();
    EXPECT_EQ(cptlegende->cptfarbe[1].cptbis1, 5);
    EXPECT_EQ(cptlegende->cptfarbe[1].cpttxtleg1, QStringLiteral("locker"));
    EXPECT_EQ(cptlegende->cptfarbe[1].cpttxtleg2, QStringLiteral("weich"));
    EXPECT_EQ(cptlegende->cptfarbe[2].cpttxtleg1, QStringLiteral("sehr locker"));
    EXPECT_EQ(cptlegende->cptfarbe[3].cptbis1, 20);
}

TEST_F(Bodenindex, ChartDrawing)
{
    blatt(*bodenindex);
    bodenindex->mitlegende = 5;
    bodenindex->paint();
    expectGolden(QStringLiteral("bodenindex_standard"), trace.text(), QStringLiteral("legends"));
    bodenindex->mitlegende = 6;
    trace.clear();
    bodenindex->paint();
    EXPECT_TRUE(trace.text().isEmpty());
}

TEST_F(Bodenindex, LegendDrawings)
{
    blatt(*cptlegende);
    cptlegende->mitlegende = 5;
    cptlegende->konsistenzverwenden = 5;
    cptlegende->erlaeuterung_rf = 5;
    cptlegende->qc_werte_eintragen = 5;
    cptlegende->paint();
    // paint computes the automatic height, so lhoehe is meaningful only after the call.
    EXPECT_GT(cptlegende->lhoehe, 40);
    expectGolden(QStringLiteral("cptlegende_konsistenz"), trace.text(), QStringLiteral("legends"));

    trace.clear();
    blatt(*rflegende);
    rflegende->mitlegende = 5;
    rflegende->paint();
    expectGolden(QStringLiteral("rflegende_standard"), trace.text(), QStringLiteral("legends"));

    // The automatic height is 1.1 times (1.5 lines a row + 2 lines of
    // heading): five rows against none give 9.5 to 2; with every row off
    // only the frame and the heading are drawn.
    const double fuenf = rflegende->lhoehe;
    // A bound of 999 switches a row off.
    for (rcptklasse& k : rflegende->cptfarbe)
        k.cptbis1 = k.cptbis2 = 999;
    trace.clear();
    rflegende->paint();
    EXPECT_NEAR(fuenf / rflegende->lhoehe, 9.5 / 2, 1e-9);
    int fuellungen = 0;
    for (const QString& z : trace.lines())
        fuellungen += z.startsWith(QStringLiteral("fill")) ? 1 : 0;
    EXPECT_EQ(fuellungen, 1) << "the background, no class boxes";
}

TEST_F(Bodenindex, PaintFillsAStepInTheDeeperReadingsColour)
{
    cptlegende->paintfarbflaeche(c, 10, 10, 0.05, 0.05, 1, 2);
    EXPECT_TRUE(trace.text().isEmpty()) << "colouring off";
    cptlegende->cptfarbig = 5;
    // The fill borrows entry 1 of the shared colour table. It has to put the old colour back, or
    // later drawing with that entry would change colour.
    const rcolor_ext vorher = farbtabelle[1];
    cptlegende->paintfarbflaeche(c, 10, 2, 0.05, 0.01, 1, 2);
    EXPECT_EQ(farbtabelle[1], vorher);
    EXPECT_FALSE(trace.text().isEmpty());
}

// A band in the map of a CPT diagram (value across, depth down) runs from
// the value 0 to the curve at both depths and stops at the value axis's end,
// for the qc legend and for the chart's colouring of the Rf diagram alike.
TEST_F(Bodenindex, BandsLieAcrossTheValueAxisAndStayInsideIt)
{
    cptlegende->cptfarbig = 5;
    // The points of the one fill a paint leaves on the trace.
    auto band = [&](const std::function<void()>& malen) {
        // Viewport and map are set anew for each band, so the points of different paints can be
        // compared. The value runs from 0 to 20 across, and the depth is mapped from 5 at the
        // bottom to 0 at the top.
        pspace(0.2, 0.4, 0.2, 0.6);
        map(0, 20, 5, 0);
        trace.clear();
        malen();
        std::vector<QPointF> p;
        for (const QString& z : trace.lines())
            if (z.startsWith(QStringLiteral("fill"))) {
                EXPECT_TRUE(p.empty()) << "one fill";
                const QStringList t = z.split(u' ');
                // Word 4 of a fill line is the number of points, and the x and y values follow in
                // pairs from word 5. A band of four points thus ends with word 12.
                for (int i = 0; i < t[4].toInt(); ++i)
                    p.emplace_back(t[5 + 2 * i].toDouble(), t[6 + 2 * i].toDouble());
            }
        return p;
    };
    auto rechts = [](const std::vector<QPointF>& p) {
        double r = 0;
        for (const QPointF& q : p)
            r = std::max(r, q.x());
        return r;
    };
    const std::vector<QPointF> qc = band([&] { cptlegende->paintfarbflaeche(c, 10, 20, 0.05, 0.01, 1, 2); });
    // 100 · 0.15 / 50 gives Rf 0.3, which lies in polygon 1 of the chart, so there is a colour to
    // fill with.
    const std::vector<QPointF> chart = band([&] { bodenindex->paintfarbflaeche(c, 50, 50, 0.15, 0.15, 1, 2); });
    for (const auto& p : {qc, chart}) {
        ASSERT_EQ(p.size(), 4u);
        // The upper edge lies at the first depth, the lower at the second.
        EXPECT_EQ(p[0].y(), p[1].y());
        EXPECT_EQ(p[2].y(), p[3].y());
        EXPECT_NE(p[0].y(), p[3].y());
        EXPECT_LT(p[0].x(), p[1].x());
    }
    // A reading beyond the axis's end is cut there.
    const std::vector<QPointF> zuweit =
        band([&] { cptlegende->paintfarbflaeche(c, 10, 30, 0.05, 0.01, 1, 2); });
    // The band for 20 already ends at the axis's end, so 30 must give the same right edge.
    EXPECT_DOUBLE_EQ(rechts(zuweit), rechts(qc));
}

TEST_F(Bodenindex, TableLegend)
{
    tbodleg t;
    t.init(10, 90, 0);
    for (const char* kopf : {"alpha", "Boden"}) {
        t.neuezeile();
        t.add(QString::fromUtf8(kopf), 1, 0, 0);
        t.add(QStringLiteral("Es"), 1, 0, 0);
    }
    for (int i = 1; i <= 3; ++i) {
        t.neuezeile();
        t.add(QString::number(i * 1.5), 1, 0, i == 2 ? 1 : 0);
        t.add(QStringLiteral("q\\tc\\e"), 1, 0, 0);
    }
    // paint hands back the extent of the drawn legend through these six references.
    double xr = 0, xl = 0, yo = 0, yu = 0, rl = 0, ro = 0;
    t.paint(xr, xl, yo, yu, rl, ro);
    expectGolden(QStringLiteral("tabellenlegende_nummern"), trace.text(), QStringLiteral("legends"));
    EXPECT_LT(rl, 0) << "the frame starts one w left of the anchor";
    EXPECT_GT(ro, 0) << "and 1.5 lines above it (y upwards)";
    EXPECT_DOUBLE_EQ(t.elementbreite, xr - xl);

    // Limits: 150 rows, colours 1..150 only, a legend without header rows draws nothing.
    tbodleg v;
    v.init(0, 0, 1);
    // Ten calls more than allowed. The surplus ones must add nothing, and the text added next goes
    // into the last row that exists.
    for (int i = 0; i < 160; ++i)
        v.neuezeile();
    EXPECT_EQ(v.anza, kBodlegMaxZeilen);
    v.add(QStringLiteral("x"), 1, 0, 0);
    EXPECT_EQ(v.mystr.back().size(), 1);
    // Both numbers lie just outside 1 to 150 and must be ignored, so entry 0 keeps its default
    // colour.
    v.deffarbe(0, {1, 2, 3});
    v.deffarbe(151, {1, 2, 3});
    EXPECT_EQ(v.bodenfarben[0], (rcolor_ext{}));
    tbodleg leer;
    leer.init(5, 5, 1);
    trace.clear();
    leer.paint(xr, xl, yo, yu, rl, ro);
    EXPECT_TRUE(trace.text().isEmpty());
}
