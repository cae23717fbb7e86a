// The DXF writer: the file of a small scene byte for byte, the entity forms
// and their options, white fills, clipping and triangulated fills, texts in
// the declared code page, and write errors.
#include "dxftest.h"

#include "base/blatt.h"
#include "base/farbverlauf.h"
#include "dxf/dxffarbe.h"
#include "tests/support/heapbytes.h"

#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <csignal>
#include <set>
#include <sys/resource.h>

using dxftest::DxfTest;
using dxftest::fuelle;
using dxftest::kleineSzene;
using dxftest::linie;
using dxftest::text;

namespace
{

QByteArray golden(const QString& name)
{
    QFile f(QStringLiteral(QUOR_TEST_DATA_DIR "/dxf/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void updateGolden(const QString& name, const QByteArray& bytes)
{
    QFile f(QStringLiteral(QUOR_TEST_DATA_DIR "/dxf/") + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Group code / value pairs of the entity lines, by entity.
QList<QList<QByteArray>> entitaeten(const QList<QByteArray>& e)
{
    QList<QList<QByteArray>> r;
    for (qsizetype i = 0; i + 1 < e.size(); i += 2) {
        if (e[i] == "  0")
            r.append(QList<QByteArray>());
        if (!r.isEmpty())
            r.back() << e[i] << e[i + 1];
    }
    return r;
}

// The value after the first group code `code` in an entity's pairs.
QByteArray wert(const QList<QByteArray>& ent, const char* code)
{
    for (qsizetype i = 0; i + 1 < ent.size(); i += 2)
        if (ent[i] == code)
            return ent[i + 1];
    return "<none>";
}

} // namespace

TEST_F(DxfTest, SmallSceneMatchesTheGoldenFile)
{
    const DxfExportResult r = exportiere(QStringLiteral("szene.dxf"), kleineSzene);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    const QByteArray datei = bytes(QStringLiteral("szene.dxf"));
    if (qEnvironmentVariableIsSet("QUOR_UPDATE_GOLDENS"))
        updateGolden(QStringLiteral("szene.dxf"), datei);
    EXPECT_EQ(datei, golden(QStringLiteral("szene.dxf")));
    EXPECT_EQ(r.anzahlen.texte, 1); // the stroke-font text arrives as its strokes
    EXPECT_EQ(r.anzahlen.verworfen, 0);
}

TEST_F(DxfTest, LineColoursTypesAndWidths)
{
    struct Fall {
        const char* name;
        quint8 r, g, b;
        float breite;
        qint32 strich;
        qint32 stiftbreiten, alle1farbig;
        const char* art;
        const char* farbe; // "<none>": no colour group
        const char* typ;
        const char* breitenwert;
    };
    const Fall faelle[] = {
        {"black takes the layer colour", 0, 0, 0, 0.0f, 0, 5, 6, "LINE", "<none>", "DURCHGEZOGEN", "<none>"},
        {"red", 255, 0, 0, 0.0f, 0, 5, 6, "LINE", "1", "DURCHGEZOGEN", "<none>"},
        {"all in the default colour", 255, 0, 0, 0.0f, 0, 5, 5, "LINE", "<none>", "DURCHGEZOGEN", "<none>"},
        {"grey", 128, 128, 128, 0.0f, 0, 5, 6, "LINE", "251", "DURCHGEZOGEN", "<none>"},
        {"light grey", 235, 235, 235, 0.0f, 0, 5, 6, "LINE", "254", "DURCHGEZOGEN", "<none>"},
        {"dashed", 0, 0, 0, 0.0f, 1, 5, 6, "LINE", "<none>", "GESTRICHELT", "<none>"},
        {"dash-dot", 0, 0, 0, 0.0f, 2, 5, 6, "LINE", "<none>", "STRICHPUNKT", "<none>"},
        {"dotted", 0, 0, 0, 0.0f, 3, 5, 6, "LINE", "<none>", "PUNKT", "<none>"},
        {"other kinds are solid", 0, 0, 0, 0.0f, 4, 5, 6, "LINE", "<none>", "DURCHGEZOGEN", "<none>"},
        {"a pen width gives a polyline", 0, 0, 0, 0.5f, 0, 5, 6, "POLYLINE", "<none>", "DURCHGEZOGEN",
         " 0.050"},
        {"widths switched off", 0, 0, 0, 0.5f, 0, 6, 6, "LINE", "<none>", "DURCHGEZOGEN", "<none>"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        writer->mitstiftbreiten = f.stiftbreiten;
        writer->allelinien1farbig = f.alle1farbig;
        ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("l.dxf")), 210, 297));
        writer->DxfLinie(0, 0, 14270, 7135, f.r, f.g, f.b, f.breite, f.strich);
        ASSERT_TRUE(writer->closeplot());
        const auto e = entitaeten(entities(QStringLiteral("l.dxf")));
        ASSERT_FALSE(e.isEmpty());
        EXPECT_EQ(e[0][1], f.art);
        EXPECT_EQ(wert(e[0], " 62"), f.farbe);
        EXPECT_EQ(wert(e[0], "6"), f.typ);
        EXPECT_EQ(wert(e[0], " 40"), f.breitenwert);
        EXPECT_EQ(wert(e[0], " 41"), f.breitenwert);
        if (QByteArray(f.art) == "LINE") {
            EXPECT_EQ(e.size(), 1);
            EXPECT_EQ(wert(e[0], "10"), "0.00000000");
            EXPECT_EQ(wert(e[0], " 11"), "297.00000000");
            EXPECT_EQ(wert(e[0], " 21"), "148.50000000");
        } else {
            ASSERT_EQ(e.size(), 4); // POLYLINE, two VERTEX, SEQEND
            EXPECT_EQ(e[1][1], "VERTEX");
            EXPECT_EQ(wert(e[2], "10"), "297.00000000");
            EXPECT_EQ(e[3][1], "SEQEND");
        }
    }
}

TEST_F(DxfTest, ColourNumbers)
{
    EXPECT_EQ(dxffarbe(7), (rcolor_ext{0, 0, 0}));
    EXPECT_EQ(dxffarbe(8), (rcolor_ext{0, 0, 0}));
    EXPECT_EQ(dxffarbe(255), (rcolor_ext{255, 255, 255}));
    EXPECT_EQ(dxffarbe(10), (rcolor_ext{242, 0, 0}));
    EXPECT_EQ(dxffarbe(240), (rcolor_ext{242, 0, 59}));
    EXPECT_EQ(dxffarbe(248), (rcolor_ext{35, 17, 22}));
    EXPECT_EQ(dxffarbe(1), (rcolor_ext{255, 0, 0}));
    EXPECT_EQ(dxffarbe(251), (rcolor_ext{190, 190, 190}));
    for (int n : {19, 249, 0, 256, -1})
        EXPECT_EQ(dxffarbe(n), (rcolor_ext{0, 0, 0})) << n;
    // The columns run once round the colour circle: hues rise along each.
    for (int c = 0; c <= 8; ++c) {
        double letzte = -1;
        for (int e = 1; e <= 24; ++e) {
            const rcolor_ext f = dxffarbe(10 * e + c);
            double h, s, v;
            rgbzuhsv(f.r, f.g, f.b, h, s, v);
            EXPECT_GT(h, letzte) << 10 * e + c;
            letzte = h;
        }
    }
    // Every colour number that has a colour of its own finds itself.
    for (int n = 1; n <= 255; ++n) {
        const rcolor_ext f = dxffarbe(n);
        if (f == rcolor_ext{0, 0, 0})
            continue;
        const int gefunden = writer->dxffarbnummer(1, f.r, f.g, f.b);
        EXPECT_EQ(dxffarbe(gefunden), f) << n;
    }
    EXPECT_EQ(writer->dxffarbnummer(1, 0, 0, 0), 19);
    writer->textnr = 7;
    writer->flaechenr = 8;
    EXPECT_EQ(writer->dxffarbnummer(2, 0, 0, 0), 7);
    EXPECT_EQ(writer->dxffarbnummer(3, 0, 0, 0), 8);
    EXPECT_EQ(writer->dxffarbnummer(4, 0, 0, 0), -1);
    // Hue differences are not wrapped: a red just below 360 degrees stays
    // far from pure red.
    EXPECT_EQ(writer->dxffarbnummer(3, 235, 235, 235), 254);
}

TEST_F(DxfTest, HsvConversionAndRamps)
{
    double h, s, v;
    rgbzuhsv(255, 0, 0, h, s, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(v, 1);
    rgbzuhsv(0, 0, 255, h, s, v);
    EXPECT_EQ(h, 240);
    rgbzuhsv(128, 128, 128, h, s, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    quint8 r = 1, g = 2, b = 3;
    hsvzurgb(360, 1, 1, r, g, b); // outside the circle: unchanged
    EXPECT_EQ(r, 1);
    hsvzurgb(120, 2, 1, r, g, b); // saturation cut to 1
    EXPECT_EQ((rcolor_ext{r, g, b}), (rcolor_ext{0, 255, 0}));
    rcolor_ext f;
    holeverlaufsfarbe(0, 0, 255, 255, 0, 0, 0, 3, f);
    EXPECT_EQ(f, (rcolor_ext{0, 0, 255}));
    holeverlaufsfarbe(0, 0, 255, 255, 0, 0, 8, 3, f);
    EXPECT_EQ(f, (rcolor_ext{255, 0, 0}));
    holeverlaufsfarbe(0, 0, 255, 255, 0, 0, 2, 3, f); // blue to red runs back through green
    EXPECT_EQ(f, (rcolor_ext{0, 255, 0}));
}

TEST_F(DxfTest, SolidsOfThreeAndFourCorners)
{
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("s.dxf")), 210, 297));
    clipxmin = clipymin = 0;
    clipxmax = clipymax = 14270;
    tfillpoly p;
    // A closed list: the repeated first point goes, also from the caller's list.
    p.anz = 4;
    p.poly[1] = {0, 0};
    p.poly[2] = {1427, 0};
    p.poly[3] = {0, 1427};
    p.poly[4] = {0, 0};
    writer->DxfSolid(p, {255, 0, 0});
    EXPECT_EQ(p.anz, 3);
    // A quadrilateral is written in the order 1, 2, 4, 3.
    p.anz = 4;
    p.poly[1] = {0, 0};
    p.poly[2] = {1427, 0};
    p.poly[3] = {1427, 1427};
    p.poly[4] = {0, 1427};
    writer->DxfSolid(p, {0, 0, 0});
    // Entirely outside the plot space: nothing.
    p.anz = 3;
    p.poly[1] = {20000, 20000};
    p.poly[2] = {21000, 20000};
    p.poly[3] = {21000, 21000};
    writer->DxfSolid(p, {0, 0, 0});
    // Two points: nothing.
    p.anz = 2;
    writer->DxfSolid(p, {0, 0, 0});
    ASSERT_TRUE(writer->closeplot());
    const auto e = entitaeten(entities(QStringLiteral("s.dxf")));
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0], (QList<QByteArray>{"  0", "SOLID",      "  8", "VRDFUELLUNG", " 62", "1",
                                       " 10", "0.00000000", " 20", "0.00000000",  " 11", "29.70000000",
                                       " 21", "0.00000000", " 12", "0.00000000",  " 22", "29.70000000",
                                       " 13", "0.00000000", " 23", "29.70000000"}));
    EXPECT_EQ(wert(e[1], " 62"), "19");
    EXPECT_EQ(wert(e[1], " 12"), "0.00000000"); // p4
    EXPECT_EQ(wert(e[1], " 22"), "29.70000000");
    EXPECT_EQ(wert(e[1], " 13"), "29.70000000"); // p3
    EXPECT_EQ(wert(e[1], " 23"), "29.70000000");
}

TEST_F(DxfTest, WhiteFillHandling)
{
    struct Fall {
        tweissefuellung art;
        const char* tabellengroesse;
        int solids;
        const char* flag;
        const char* farbe;
    };
    const Fall faelle[] = {
        {ausfuellen_, "     4", 1, "   0", "   254"},
        {auschalten_, "     4", 1, "   0", "   -254"},
        {einfrieren_, "     4", 1, "   1", "   254"},
        {nichtdarstellen_, "     3", 0, nullptr, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.art));
        writer->weissefarbflaechenfuellen = f.art;
        writer->weissnr = 254;
        const DxfExportResult r = exportiere(QStringLiteral("w.dxf"), [] {
            farbtabelle[4] = {255, 255, 255};
            fuelle({{10, 10}, {50, 10}, {30, 40}}, 4);
        });
        ASSERT_TRUE(r.ok);
        const QList<QByteArray> z = lines(QStringLiteral("w.dxf"));
        const qsizetype tabelle = z.indexOf("LAYER");
        ASSERT_GT(tabelle, 0);
        EXPECT_EQ(z[tabelle + 2], f.tabellengroesse);
        const qsizetype layer = z.indexOf("WEISSERHINTERGRUND");
        const auto e = entitaeten(entities(QStringLiteral("w.dxf")));
        EXPECT_EQ(e.size(), f.solids);
        if (!f.flag) {
            EXPECT_EQ(layer, -1);
            continue;
        }
        EXPECT_EQ(z[layer + 2], f.flag);
        EXPECT_EQ(z[layer + 4], f.farbe);
        EXPECT_EQ(wert(e[0], "  8"), "WEISSERHINTERGRUND");
        EXPECT_EQ(wert(e[0], " 62"), "<none>");
    }
}

TEST_F(DxfTest, ConcaveFillKeepsTheTrianglesInsideOnly)
{
    // A U shape of eight corners: the hull triangles across the gap have
    // their centroid outside and are not written.
    std::vector<std::pair<double, double>> u = {{0, 0},   {90, 0},  {90, 90}, {60, 90},
                                                {60, 30}, {30, 30}, {30, 90}, {0, 90}};
    const DxfExportResult r = exportiere(QStringLiteral("u.dxf"), [&] {
        farbtabelle[5] = {0, 0, 255};
        tfillpoly p;
        initpoly(p);
        for (const auto& [x, y] : u)
            addpoly(p, x, y);
        fuellepoly(p, 5);
    });
    ASSERT_TRUE(r.ok);
    const auto e = entitaeten(entities(QStringLiteral("u.dxf")));
    ASSERT_EQ(e.size(), r.anzahlen.fuellungen);
    // Every corner is an input corner, no triangle is written twice, and
    // every centroid lies inside the U.
    std::set<std::vector<QByteArray>> gesehen;
    for (const auto& s : e) {
        EXPECT_EQ(s[1], "SOLID");
        EXPECT_EQ(wert(s, " 12"), wert(s, " 13"));
        std::vector<QByteArray> ecken = {wert(s, " 10") + ' ' + wert(s, " 20"),
                                         wert(s, " 11") + ' ' + wert(s, " 21"),
                                         wert(s, " 12") + ' ' + wert(s, " 22")};
        double sx = 0, sy = 0;
        for (const QByteArray& k : ecken) {
            const QList<QByteArray> xy = k.split(' ');
            const double x = xy[0].toDouble() / 297 * 297, y = xy[1].toDouble();
            sx += x / 3;
            sy += y / 3;
            bool eingabe = false;
            for (const auto& [ux, uy] : u)
                eingabe |= std::abs(ux - x) < 0.05 && std::abs(uy - y) < 0.05;
            EXPECT_TRUE(eingabe) << k.toStdString();
        }
        EXPECT_FALSE(sx > 30.1 && sx < 59.9 && sy > 30.1) << "triangle across the gap";
        std::sort(ecken.begin(), ecken.end());
        EXPECT_TRUE(gesehen.insert(ecken).second) << "triangle written twice";
    }
    EXPECT_EQ(e.size(), 6);
}

TEST_F(DxfTest, TextsKeepOneLineAndTheirUmlauts)
{
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("t.dxf")), 210, 297));
    writer->DxfTexte(0, 0, QStringLiteral("Schluff,\r\nfeinsandig\n"), QStringLiteral("SYMBOL"), 0, 0, 0, 2,
                     0);
    writer->DxfTexte(0, 0, QStringLiteral("Geschiebemergel, weich (Größe)"), QString(), 255, 0, 0, 2, 90);
    ASSERT_TRUE(writer->closeplot());
    const auto e = entitaeten(entities(QStringLiteral("t.dxf")));
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(wert(e[0], "  1"), "Schluff,feinsandig");
    EXPECT_EQ(wert(e[0], "  7"), "GREEKS");
    EXPECT_EQ(wert(e[0], " 50"), " 0.00000000000000E+0000");
    EXPECT_EQ(wert(e[0], " 40"), "1.50000000");
    EXPECT_EQ(wert(e[1], "  1"), "Geschiebemergel, weich (Gr\xf6\xdf"
                                 "e)"); // Windows-1252
    EXPECT_EQ(wert(e[1], "  7"), "STANDARD");
    EXPECT_EQ(wert(e[1], " 62"), "1");
    EXPECT_EQ(wert(e[1], " 50"), " 9.00000000000000E+0001");
    EXPECT_TRUE(lines(QStringLiteral("t.dxf")).contains("ANSI_1252"));

    // The OEM option writes the values in CP850 and says so in the header.
    writer->alsanifontausgeben = 5;
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("t.dxf")), 210, 297));
    writer->DxfTexte(0, 0, QStringLiteral("Größe"), QString(), 0, 0, 0, 2, 0);
    ASSERT_TRUE(writer->closeplot());
    EXPECT_EQ(wert(entitaeten(entities(QStringLiteral("t.dxf")))[0], "  1"), "Gr\x94\xe1"
                                                                             "e");
    EXPECT_TRUE(lines(QStringLiteral("t.dxf")).contains("ANSI_850"));
}

TEST_F(DxfTest, WorldCoordinatesAndOffsets)
{
    // A sheet 297 mm high whose drawn part (paper 0.1..1.1 across, 0.1..0.9
    // up) shows world x 0..300 and y 100..575.2: 300/297 world units per
    // sheet unit across, 2 upwards. Each axis takes its own scale (x used
    // to take the vertical one).
    writer->uebergebewerte(0, 100, 300, 100 + 2 * 0.8 * 297, 0.1, 0.1, 1.1, 0.9, 297);
    EXPECT_DOUBLE_EQ(writer->myhilfsfaktor, 2);
    EXPECT_DOUBLE_EQ(writer->myhilfsfaktorx, 300.0 / 297);
    writer->xoffset = 1000;
    writer->yoffset = -50;
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("welt.dxf")), 210, 297));
    // Device (0, 0) is paper (0, 0): world x -30 and y 40.6, plus the offsets.
    writer->DxfLinie(0, 0, 14270, 14270, 0, 0, 0, 0.5f, 0);
    writer->DxfTexte(0, 0, QStringLiteral("A"), QString(), 0, 0, 0, 2, 0);
    ASSERT_TRUE(writer->closeplot());
    const auto e = entitaeten(entities(QStringLiteral("welt.dxf")));
    ASSERT_EQ(e.size(), 5);
    EXPECT_EQ(wert(e[1], "10"), "970.00000000");
    EXPECT_EQ(wert(e[1], " 20"), "-9.40000000");
    EXPECT_EQ(wert(e[2], "10"), "1270.00000000"); // one sheet height across: 300 world units
    EXPECT_EQ(wert(e[2], " 20"), "584.60000000"); // and upwards 594
    // The view is centred on the drawn part: x 1000 + (-30 + 330) / 2, y
    // -50 + (40.6 + 634.6) / 2.
    const QList<QByteArray> z = lines(QStringLiteral("welt.dxf"));
    EXPECT_EQ(z[z.indexOf(" 12") + 1], "1150.000000000");
    EXPECT_EQ(z[z.indexOf(" 22") + 1], "287.600000000");
    EXPECT_EQ(wert(e[0], " 40"), " 0.010");     // 0.01 * 0.5 mm * 2
    EXPECT_EQ(wert(e[4], " 40"), "3.00000000"); // 0.75 * 2 * 2

    // Sheet coordinates on request: 297 units per sheet height, and the
    // world origin of the mapping still shifts them.
    writer->inweltkoordinaten = 6;
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("welt.dxf")), 210, 297));
    writer->DxfLinie(0, 0, 14270, 14270, 0, 0, 0, 0.5f, 0);
    ASSERT_TRUE(writer->closeplot());
    const auto b = entitaeten(entities(QStringLiteral("welt.dxf")));
    EXPECT_EQ(wert(b[2], "10"), "1267.00000000");
    EXPECT_EQ(wert(b[2], " 20"), "287.60000000");
    EXPECT_EQ(wert(b[0], " 40"), " 0.050");

    // A mapping that gives no finite scale is not taken.
    toutdxf frisch;
    frisch.uebergebewerte(0, 0, 10, 10, 0.5, 0.5, 0.5, 0.5, 297);
    EXPECT_FALSE(frisch.habeweltkoordinaten);
    EXPECT_EQ(frisch.mstx, 1);
}

TEST_F(DxfTest, ClosePlotWithoutAFileDoesNothing)
{
    EXPECT_TRUE(writer->closeplot());
    writer->DxfLinie(0, 0, 1, 1, 0, 0, 0, 0, 0); // ignored while closed
    EXPECT_FALSE(writer->getinit());
}

TEST_F(DxfTest, AFileThatCannotBeStartedIsReported)
{
    const QString name = pfad(QStringLiteral("fehlt/x.dxf"));
    const DxfExportResult r = dxfblattschreiben(*writer, name, 210, 297, [] { FAIL() << "scene painted"; });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fehler, QStringLiteral("Kann Datei |") + name + QStringLiteral("|nicht öffnen !|"));
    EXPECT_FALSE(writer->getinit());
    EXPECT_EQ(ausgabegeraet, 0);
}

TEST_F(DxfTest, AWriteErrorIsReportedAndKeepsThePreviousFile)
{
    // A full disk used to leave a cut-off file that counted as a finished
    // export; now the export fails and the previous file stays. The file
    // size limit stands in for the full disk.
    const QString name = pfad(QStringLiteral("voll.dxf"));
    {
        QFile alt(name);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    struct rlimit vorher {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
    auto altersignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit klein = vorher;
    klein.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
    const DxfExportResult r = dxfblattschreiben(*writer, name, 210, 297, [&] {
        for (int i = 0; i < 2000; ++i)
            writer->DxfLinie(i, 0, i, 1000, 0, 0, 0, 0, 0);
    });
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, altersignal);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(
        r.fehler.startsWith(QStringLiteral("Kann Datei |") + name + QStringLiteral("|nicht schreiben !|")))
        << r.fehler.toStdString();
    EXPECT_EQ(bytes(QStringLiteral("voll.dxf")), "alt");
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("voll.dxf")}); // no leftovers
}

TEST_F(DxfTest, NonNumbersAreNotWritten)
{
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("n.dxf")), 210, 297));
    writer->DxfLinie(0, 0, std::nan(""), 1, 0, 0, 0, 0, 0);
    writer->DxfTexte(0, 0, QStringLiteral("x"), QString(), 0, 0, 0, INFINITY, 0);
    ASSERT_TRUE(writer->closeplot());
    EXPECT_TRUE(entities(QStringLiteral("n.dxf")).isEmpty());
    EXPECT_EQ(writer->anzahlen().verworfen, 2);
}

TEST_F(DxfTest, WhiteAreasHaveAColourWithoutTheDialog)
{
    // Without a run of the export dialog the white layer used to get the
    // colour -1, which switches it off; it takes the dialog's proposal now.
    ASSERT_EQ(writer->weissnr, -1);
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("w.dxf")), 210, 297));
    ASSERT_TRUE(writer->closeplot());
    const QList<QByteArray> z = lines(QStringLiteral("w.dxf"));
    EXPECT_EQ(z[z.indexOf("WEISSERHINTERGRUND") + 4], "   254");
}

TEST_F(DxfTest, TheSheetMappingOfTheScenePaint)
{
    // A4 upright, 1:50 in y (metres), drawing area 0.1..0.9 of the height,
    // world y from 90 m: one sheet height (297 mm) is 14.85 m.
    const double alt[] = {blatthoehe,     relrandlinks, relrandunten,   relrandoben,
                          relblattbreite, rechterrand,  unterebildrand, massstaby};
    blatthoehe = 297;
    relrandlinks = 0.1, relrandunten = 0.1, relrandoben = 0.1, relblattbreite = 0.6;
    rechterrand = 7.5;
    unterebildrand = 90;
    massstaby = 50;
    laengeneinheit = 0;
    outdxf.resetwerte();
    dxfweltabbildunguebergeben();
    EXPECT_TRUE(outdxf.habeweltkoordinaten);
    EXPECT_NEAR(outdxf.myhilfsfaktor, 0.05, 1e-12);
    EXPECT_NEAR(outdxf.yunten, 90 - 0.1 * 14.85, 1e-9);
    EXPECT_NEAR(outdxf.xlinks, -0.1 * 297 * 7.5 / 0.5 / 297, 1e-9);
    outdxf.resetwerte();
    EXPECT_FALSE(outdxf.habeweltkoordinaten);
    blatthoehe = alt[0], relrandlinks = alt[1], relrandunten = alt[2], relrandoben = alt[3];
    relblattbreite = alt[4], rechterrand = alt[5], unterebildrand = alt[6], massstaby = alt[7];
}

// The writer lives from the program's start to its end: it must not hold the
// plot library's 3-D and iso nets (some MB) that no DXF output needs.
TEST(DxfWriter, HoldsNoLargeStorageBeforeAnOutput)
{
    std::unique_ptr<toutdxf> w;
    const long long belegt = heapbytesleft([&w] { w = std::make_unique<toutdxf>(); });
    EXPECT_LT(belegt, 256 * 1024);
}
