// The DXF file the writer makes, read as a CAD program reads it: the tables
// line for line, the entity forms with their group codes in order, the
// number formats at their rounding edges and for large survey coordinates,
// the nearest palette colour of any RGB colour and the palette's shade
// columns, fills of four corners that are not convex, and what the
// program's own DXF import makes of the written file (colours, line types,
// pen widths, texts in either code page, fills).
#include "dxfimporttest.h"
#include "dxftest.h"

#include "base/farbverlauf.h"
#include "dxf/autocad.h"
#include "dxf/dxffarbe.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"
#include "tests/support/schreibsperren.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

using dxftest::DxfTest;

namespace
{

/// One entity: its type and the group-code / value lines after it, as written.
struct Satz {
    QByteArray typ;
    QList<QByteArray> zeilen; ///< code, value, code, value ... (the "  0" pair included)
    QByteArray wert(const char* code, int n = 1) const
    {
        for (qsizetype i = 0; i + 1 < zeilen.size(); i += 2)
            if (zeilen[i] == code && --n == 0)
                return zeilen[i + 1];
        return "<none>";
    }
};

std::vector<Satz> saetze(const QList<QByteArray>& e)
{
    std::vector<Satz> r;
    for (qsizetype i = 0; i + 1 < e.size(); i += 2) {
        if (e[i].trimmed() == "0")
            r.push_back({e[i + 1], {}});
        if (!r.empty())
            r.back().zeilen << e[i] << e[i + 1];
    }
    return r;
}

/// Device units to sheet units on an A4 sheet (14270 device units per sheet height).
double blatt(double geraet) { return geraet * 297.0 / 14270.0; }

QByteArray acht(double v) { return QByteArray::number(v, 'f', 8); }

/// Saves and restores the plot space the writer clips its fills to.
struct Clip {
    double alt[4];
    Clip(double xmax, double ymax)
        : alt{clipxmin, clipxmax, clipymin, clipymax}
    {
        clipxmin = clipymin = 0;
        clipxmax = xmax;
        clipymax = ymax;
    }
    ~Clip()
    {
        clipxmin = alt[0];
        clipxmax = alt[1];
        clipymin = alt[2];
        clipymax = alt[3];
    }
};

/// The triangles a SOLID fills: corners 10, 11, 12, 13 as (0, 1, 2) and (1, 3, 2).
using Dreieck = std::array<std::pair<double, double>, 3>;
std::vector<Dreieck> solidflaechen(const Satz& s)
{
    auto p = [&](const char* x, const char* y) { return std::pair{s.wert(x).toDouble(), s.wert(y).toDouble()}; };
    const auto a = p(" 10", " 20"), b = p(" 11", " 21"), c = p(" 12", " 22"), d = p(" 13", " 23");
    return {Dreieck{a, b, c}, Dreieck{b, d, c}};
}

bool imdreieck(const Dreieck& t, double x, double y)
{
    auto seite = [&](int i, int j) {
        return (t[j].first - t[i].first) * (y - t[i].second) - (t[j].second - t[i].second) * (x - t[i].first);
    };
    const double d1 = seite(0, 1), d2 = seite(1, 2), d3 = seite(2, 0);
    if (d1 == 0 && d2 == 0 && d3 == 0)
        return false; // no area
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

bool impolygon(const std::vector<std::pair<double, double>>& p, double x, double y)
{
    bool drin = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const auto [xi, yi] = p[i];
        const auto [xj, yj] = p[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            drin = !drin;
    }
    return drin;
}

} // namespace

// ---------------------------------------------------------------------------
// The file's frame: header and tables

class DxfSchreibPruefungTabellen : public DxfTest
{
};

TEST_F(DxfSchreibPruefungTabellen, TablesStandLineForLineWithTheLayerColoursChosen)
{
    writer->liniennr = 1;
    writer->textnr = 2;
    writer->flaechenr = 250;
    writer->weissnr = 9;
    writer->weissefarbflaechenfuellen = einfrieren_;
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("t.dxf")), 210, 297));
    ASSERT_TRUE(writer->closeplot());
    QList<QByteArray> z = lines(QStringLiteral("t.dxf"));

    // The header: the version; a code-page variable beside it does no harm
    // as long as it names the code page the texts are written in.
    const QList<QByteArray> kopf = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009"};
    ASSERT_GE(z.size(), kopf.size());
    EXPECT_EQ(z.mid(0, kopf.size()), kopf);
    qsizetype i = kopf.size();
    if (z.value(i + 1) == "$DWGCODEPAGE") {
        EXPECT_EQ(z.value(i + 3), "ANSI_1252");
        i += 4;
    }
    EXPECT_EQ(z.mid(i, 2), (QList<QByteArray>{"  0", "ENDSEC"}));
    i += 2;

    const QByteArray X = "<value>"; // computed view values, checked below
    const QList<QByteArray> tabellen = {
        "  0", "SECTION", "  2", "TABLES",
        // viewport
        "  0", "TABLE", "  2", "VPORT", " 70", "     2", "  0", "VPORT", "  2", "*ACTIVE", " 70", "     0", " 10", "0.0",
        " 20", "0.0", " 11", "1.0", " 21", "1.0", " 12", X, " 22", X, " 13", "0.0", " 23", "0.0", " 14", "1.0", " 24",
        "1.0", " 15", "0.0", " 25", "0.0", " 16", "0.0", " 26", "0.0", " 36", "1.0", " 17", "0.0", " 27", "0.0", " 37",
        "0.0", " 40", X, " 41", X, " 42", "50.0", " 43", "0.0", " 44", "0.0", " 50", "0.0", " 51", "0.0", " 71",
        "     0", " 72", "   100", " 73", "     1", " 74", "     1", " 75", "     0", " 76", "     0", " 77", "     0",
        " 78", "     0", "  0", "ENDTAB",
        // text styles
        "  0", "TABLE", "  2", "STYLE", "  70", "     2", "  0", "STYLE", "  2", "STANDARD", "  70", "   0", "  40",
        "  0.0", "  41", "   0.75", "  50", "   0.0", "  71", "   0", "  42", "   3.5", "  3", "romans", "  4", "", "  0",
        "STYLE", "  2", "GREEKS", "  70", "   64", "  40", "  0.0", "  41", "   0.75", "  50", "   0.0", "  71", "   0",
        "  42", "   3.5", "  3", "greeks", "  4", "", "  0", "ENDTAB",
        // line types
        "  0", "TABLE", "  2", "LTYPE", "  70", "     4", "  0", "LTYPE", "  2", "DURCHGEZOGEN", "  70", "   64", "  3",
        "Durchgezogene Linie", "  72", "   65", "  73", "   0", "  40", "   0", "  0", "LTYPE", "  2", "GESTRICHELT",
        "  70", "   64", "  3", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __", "  72", "   65", "  73", "   2",
        "  40", "   10.0", "  49", "   5.0", "  49", "   -5.0", "  0", "LTYPE", "  2", "STRICHPUNKT", "  70", "   64",
        "  3", "__ . __ . __ . __ . __ . __ . __ . __ . __ . __", "  72", "   65", "  73", "   4", "  40", "   1.0",
        "  49", "   0.5", "  49", "   -0.25", "  49", "   0.0", "  49", "   -0.25", "  0", "LTYPE", "  2", "PUNKT",
        "  70", "   64", "  3", QByteArray(47, '.'), "  72", "   65", "  73", "   2", "  40", "   0.25", "  49", "   0.0",
        "  49", "   -0.25", "  0", "ENDTAB",
        // layers: their colours as chosen, the white one frozen
        "  0", "TABLE", "  2", "LAYER", "  70", "     4", "  0", "LAYER", "  2", "VRDLINIE", "  70", "   0", "  62",
        "   1", "  6", "DURCHGEZOGEN", "  0", "LAYER", "  2", "VRDTEXT", "  70", "   0", "  62", "   2", "  6",
        "DURCHGEZOGEN", "  0", "LAYER", "  2", "VRDFUELLUNG", "  70", "   0", "  62", "   250", "  6", "DURCHGEZOGEN",
        "  0", "LAYER", "  2", "WEISSERHINTERGRUND", "  70", "   1", "  62", "   9", "  6", "DURCHGEZOGEN", "  0",
        "ENDTAB", "  0", "ENDSEC",
        // the entities follow, none here
        "  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"};
    ASSERT_EQ(z.size() - i, tabellen.size()) << "lines after the header";
    QList<QByteArray> werte;
    for (qsizetype k = 0; k < tabellen.size(); ++k) {
        if (tabellen[k] == X) {
            werte << z[i + k];
            continue;
        }
        EXPECT_EQ(z[i + k], tabellen[k]) << "line " << i + k + 1 << " (after \"" << z[i + k - 1].toStdString()
                                         << "\")";
    }
    // Without a world mapping the view shows world 0..10 in x and y.
    ASSERT_EQ(werte.size(), 4);
    static const QRegularExpression neun(QStringLiteral("^-?\\d+\\.\\d{9}$"));
    for (const QByteArray& w : werte)
        EXPECT_TRUE(neun.match(QString::fromLatin1(w)).hasMatch()) << w.toStdString();
    EXPECT_EQ(werte[0], "5.000000000");
    EXPECT_EQ(werte[1], "5.000000000");
    EXPECT_NEAR(werte[2].toDouble() * werte[3].toDouble(), std::hypot(10.0, 10.0), 1e-6);
}

TEST_F(DxfSchreibPruefungTabellen, TheViewStaysANumberWhenTheWindowHasNoSize)
{
    // A minimised or not yet shown window has no width or height: the view
    // height and aspect must still be numbers a CAD program can read.
    const int alt[2] = {clientbreite, clienthoehe};
    const std::pair<int, int> fenster[] = {{0, 0}, {400, 0}, {0, 300}, {-400, -300}};
    static const QRegularExpression neun(QStringLiteral("^-?\\d+\\.\\d{9}$"));
    for (const auto& [w, h] : fenster) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        clientbreite = w;
        clienthoehe = h;
        ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("v.dxf")), 210, 297));
        ASSERT_TRUE(writer->closeplot());
        const QList<QByteArray> z = lines(QStringLiteral("v.dxf"));
        const qsizetype v = z.indexOf("*ACTIVE");
        ASSERT_GT(v, 0);
        for (const char* code : {" 40", " 41"}) {
            const qsizetype k = z.indexOf(code, v);
            ASSERT_GT(k, v);
            const QByteArray wert = z[k + 1];
            EXPECT_TRUE(neun.match(QString::fromLatin1(wert)).hasMatch()) << code << " \"" << wert.toStdString() << "\"";
            bool ok = false;
            const double d = wert.toDouble(&ok);
            EXPECT_TRUE(ok && std::isfinite(d) && d > 0) << code << " \"" << wert.toStdString() << "\"";
        }
    }
    // and with a size, the window's proportions
    clientbreite = 400;
    clienthoehe = 300;
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("v.dxf")), 210, 297));
    ASSERT_TRUE(writer->closeplot());
    const QList<QByteArray> z = lines(QStringLiteral("v.dxf"));
    EXPECT_EQ(z.value(z.indexOf(" 41", z.indexOf("*ACTIVE")) + 1), "1.333333333");
    clientbreite = alt[0];
    clienthoehe = alt[1];
}

// ---------------------------------------------------------------------------
// The entity forms

class DxfSchreibPruefungEntities : public DxfTest
{
};

TEST_F(DxfSchreibPruefungEntities, EachFormWithItsGroupCodesInOrder)
{
    writer->weissnr = 254;
    Clip clip(14270, 14270);
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("e.dxf")), 210, 297));
    // a red dashed line without pen width, a black one
    writer->DxfLinie(1427, 2854, 4281, 0, 255, 0, 0, 0.0f, 1);
    writer->DxfLinie(0, 1427, 1427, 1427, 0, 0, 0, 0.0f, 0);
    // a blue dash-dot line of 0.25 mm: a polyline of two vertices
    writer->DxfLinie(0, 0, 1427, 1427, 0, 0, 255, 0.25f, 2);
    // a green text in the Symbol font at 45 degrees, a black one
    writer->DxfTexte(1427, 1427, QStringLiteral("Ton"), QStringLiteral("Symbol"), 0, 255, 0, 4, 45);
    writer->DxfTexte(0, 2854, QStringLiteral("U"), QStringLiteral("Arial"), 0, 0, 0, 2, 0);
    // a white triangle
    tfillpoly p;
    p.anz = 3;
    p.poly[1] = {0, 0};
    p.poly[2] = {1427, 0};
    p.poly[3] = {1427, 2854};
    writer->DxfSolid(p, {255, 255, 255});
    ASSERT_TRUE(writer->closeplot());

    const QList<QByteArray> e = entities(QStringLiteral("e.dxf"));
    const QList<QList<QByteArray>> soll = {
        {"  0", "LINE", "  8", "VRDLINIE", " 62", "1", "6", "GESTRICHELT", "10", "29.70000000", " 20", "59.40000000",
         " 30", "0.0", " 11", "89.10000000", " 21", "0.00000000", " 31", " 0"},
        {"  0", "LINE", "  8", "VRDLINIE", "6", "DURCHGEZOGEN", "10", "0.00000000", " 20", "29.70000000", " 30", "0.0",
         " 11", "29.70000000", " 21", "29.70000000", " 31", " 0"},
        {"  0", "POLYLINE", "  8", "VRDLINIE", " 62", "5", "6", "STRICHPUNKT", " 66", "  1", " 40", " 0.025", " 41",
         " 0.025", " 10", " 0.0", " 20", " 0.0", " 30", " 0.0", " 70", "   0"},
        {"  0", "VERTEX", "  8", "VRDLINIE", " 62", "5", "6", "STRICHPUNKT", "10", "0.00000000", " 20", "0.00000000",
         " 30", "0.0"},
        {"  0", "VERTEX", "  8", "VRDLINIE", " 62", "5", "6", "STRICHPUNKT", "10", "29.70000000", " 20",
         "29.70000000", " 30", "0.0"},
        {"  0", "SEQEND"},
        {"  0", "TEXT", "  8", "VRDTEXT", " 62", "3", " 10", "29.70000000", " 20", "29.70000000", " 30", "0.0", " 40",
         "3.00000000", "  1", "Ton", " 50", " 4.50000000000000E+0001", " 72", "  0", " 73", "  0", "  7", "GREEKS"},
        {"  0", "TEXT", "  8", "VRDTEXT", " 10", "0.00000000", " 20", "59.40000000", " 30", "0.0", " 40",
         "1.50000000", "  1", "U", " 50", " 0.00000000000000E+0000", " 72", "  0", " 73", "  0", "  7", "STANDARD"},
        {"  0", "SOLID", "  8", "WEISSERHINTERGRUND", " 10", "0.00000000", " 20", "0.00000000", " 11", "29.70000000",
         " 21", "0.00000000", " 12", "29.70000000", " 22", "59.40000000", " 13", "29.70000000", " 23",
         "59.40000000"},
    };
    QList<QByteArray> alle;
    for (const auto& s : soll)
        alle += s;
    ASSERT_EQ(e.size(), alle.size()) << QByteArray(e.join('/')).toStdString();
    for (qsizetype k = 0; k < e.size(); ++k)
        EXPECT_EQ(e[k], alle[k]) << "line " << k << " of the entities";
}

TEST_F(DxfSchreibPruefungEntities, NumbersAtTheirRoundingEdgesAndSurveyCoordinates)
{
    // The text angle in its 23-character exponent form also when the
    // mantissa rounds up to ten.
    struct Winkel {
        double grad;
        const char* text;
    };
    const Winkel winkel[] = {
        {9.999999999999998, " 1.00000000000000E+0001"},  {-9.999999999999998, "-1.00000000000000E+0001"},
        {9.999999999999995, " 9.99999999999999E+0000"},
        {99.99999999999999, " 1.00000000000000E+0002"},  {0.09999999999999999, " 1.00000000000000E-0001"},
        {1e-5, " 1.00000000000000E-0005"},               {270, " 2.70000000000000E+0002"},
        {-180, "-1.80000000000000E+0002"},               {12.5, " 1.25000000000000E+0001"},
    };
    // Coordinates of Gauss-Krueger or UTM size stay in fixed-point form.
    writer->xoffset = 32500000.5;
    writer->yoffset = 5800000.25;
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("z.dxf")), 210, 297));
    for (const Winkel& w : winkel)
        writer->DxfTexte(1427, 1427, QStringLiteral("W"), QString(), 0, 0, 0, 2, w.grad);
    writer->DxfLinie(1427, 2854, 14270, 0, 0, 0, 0, 0.0f, 0);
    ASSERT_TRUE(writer->closeplot());
    const std::vector<Satz> s = saetze(entities(QStringLiteral("z.dxf")));
    ASSERT_EQ(s.size(), std::size(winkel) + 1);
    for (size_t i = 0; i < std::size(winkel); ++i) {
        EXPECT_EQ(s[i].wert(" 50"), winkel[i].text) << winkel[i].grad;
        EXPECT_EQ(s[i].wert(" 50").size(), 23) << winkel[i].grad;
    }
    static const QRegularExpression festpunkt(QStringLiteral("^-?\\d+\\.\\d{8}$"));
    const Satz& l = s.back();
    for (const char* code : {"10", " 20", " 11", " 21"})
        EXPECT_TRUE(festpunkt.match(QString::fromLatin1(l.wert(code))).hasMatch()) << code << " " << l.wert(code).toStdString();
    EXPECT_EQ(l.wert("10"), "32500030.20000000");
    EXPECT_EQ(l.wert(" 20"), "5800059.65000000");
    EXPECT_EQ(l.wert(" 11"), "32500297.50000000");
    EXPECT_EQ(l.wert(" 21"), "5800000.25000000");
    EXPECT_EQ(s[0].wert(" 10"), "32500030.20000000");
}

TEST_F(DxfSchreibPruefungEntities, ControlCharactersInATextLeaveTheValueLineReadable)
{
    // Texts read from other programs' files may carry control characters: a
    // NUL ends the line for C readers, form feed and the DOS end-of-file
    // mark cut it for others. The value line keeps its visible characters
    // and holds no control character.
    QString t = QStringLiteral("Sand");
    t += QChar(0);
    t += QStringLiteral("kies");
    t += QChar(0x1a);
    t += QStringLiteral(" schluffig");
    t += QChar(0x0c);
    t += QChar(0x01);
    t += QStringLiteral("!");
    ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("k.dxf")), 210, 297));
    writer->DxfTexte(0, 0, t, QString(), 0, 0, 0, 2, 0);
    ASSERT_TRUE(writer->closeplot());
    const QByteArray b = bytes(QStringLiteral("k.dxf"));
    const std::vector<Satz> s = saetze(entities(QStringLiteral("k.dxf")));
    ASSERT_EQ(s.size(), 1u) << b.toStdString();
    const QByteArray wert = s[0].wert("  1");
    for (char c : wert)
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "control character " << int(c) << " in \"" << wert.toStdString() << "\"";
    for (const char* teil : {"Sand", "kies", " schluffig", "!"})
        EXPECT_TRUE(wert.contains(teil)) << wert.toStdString();
    EXPECT_FALSE(b.contains('\0'));
    EXPECT_FALSE(b.contains('\x1a'));
}

// ---------------------------------------------------------------------------
// Where the file goes

class DxfSchreibPruefungDatei : public DxfTest
{
};

TEST_F(DxfSchreibPruefungDatei, AFileThatMayBeWrittenInAFolderThatTakesNoNewFiles)
{
    // A project folder in which the existing export may be overwritten but
    // no file may be made.
    const QString projekt = pfad(QStringLiteral("Projekt Größe"));
    ASSERT_TRUE(QDir().mkpath(projekt));
    const QString ziel = QDir(projekt).filePath(QStringLiteral("Schnitt ä.dxf"));
    {
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("  0\r\nEOF\r\n");
    }
    if (!unveraenderlich(projekt, true))
        GTEST_SKIP() << "the file system has no immutable flag";
    const bool ok = writer->Initplot(ziel, 210, 297);
    if (ok) {
        writer->DxfLinie(0, 0, 1427, 1427, 255, 0, 0, 0.0f, 0);
        writer->closeplot();
    }
    const QStringList inhalt = QDir(projekt).entryList(QDir::Files | QDir::Hidden);
    unveraenderlich(projekt, false);
    // A file is only ever replaced whole, so a folder that takes no new file refuses the save and keeps it.
    EXPECT_FALSE(ok);
    EXPECT_EQ(writer->fehlertext(),
              QStringLiteral("Kann Datei |") + ziel + QStringLiteral("|nicht öffnen !|"));
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("  0\r\nEOF\r\n"));
    EXPECT_EQ(inhalt, QStringList{QStringLiteral("Schnitt ä.dxf")});
}

TEST_F(DxfSchreibPruefungDatei, ALinkedNameWritesTheFileItLinksTo)
{
    // The chosen name is a link to the file in the project folder: the
    // export reaches that file and the link stays.
    const QString ablage = pfad(QStringLiteral("ablage"));
    ASSERT_TRUE(QDir().mkpath(ablage));
    const QString echt = QDir(ablage).filePath(QStringLiteral("echt.dxf"));
    const QString verweis = pfad(QStringLiteral("verweis.dxf"));
    {
        QFile f(echt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    ASSERT_TRUE(QFile::link(echt, verweis));
    ASSERT_TRUE(writer->Initplot(verweis, 210, 297)) << writer->fehlertext().toStdString();
    writer->DxfLinie(0, 0, 1427, 1427, 255, 0, 0, 0.0f, 0);
    ASSERT_TRUE(writer->closeplot()) << writer->fehlertext().toStdString();
    EXPECT_TRUE(QFileInfo(verweis).isSymLink()) << "the link was replaced by a file";
    QFile f(echt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("  0\r\nEOF\r\n")) << "the linked file was not written";
}

TEST_F(DxfSchreibPruefungDatei, AnOverwrittenFileKeepsItsPermissions)
{
    // A file the group may write stays writable for the group.
    const QString geteilt = pfad(QStringLiteral("geteilt.dxf"));
    {
        QFile f(geteilt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    const QFileDevice::Permissions gruppe = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::WriteGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(geteilt, gruppe));
    ASSERT_TRUE(writer->Initplot(geteilt, 210, 297)) << writer->fehlertext().toStdString();
    ASSERT_TRUE(writer->closeplot()) << writer->fehlertext().toStdString();
    EXPECT_EQ(int(QFile::permissions(geteilt) & 0xF0FF), int(gruppe & 0xF0FF));
    EXPECT_TRUE(bytes(QStringLiteral("geteilt.dxf")).endsWith("  0\r\nEOF\r\n"));
}

TEST_F(DxfSchreibPruefungDatei, AStartedFileThatIsNeverClosedLeavesNoStrayFiles)
{
    // An export started again before the last one was closed (its paint
    // broke off): the second file is written whole, and nothing but the
    // chosen files stays in the folder.
    const QString ablage = pfad(QStringLiteral("zweimal"));
    ASSERT_TRUE(QDir().mkpath(ablage));
    const QString a = QDir(ablage).filePath(QStringLiteral("a.dxf")), b = QDir(ablage).filePath(QStringLiteral("b.dxf"));
    ASSERT_TRUE(writer->Initplot(a, 210, 297));
    writer->DxfLinie(0, 0, 1427, 1427, 255, 0, 0, 0.0f, 0);
    ASSERT_TRUE(writer->Initplot(b, 210, 297));
    writer->DxfLinie(0, 0, 2854, 2854, 0, 0, 255, 0.0f, 0);
    ASSERT_TRUE(writer->closeplot()) << writer->fehlertext().toStdString();
    EXPECT_FALSE(writer->getinit());
    const QStringList da = QDir(ablage).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : da)
        EXPECT_TRUE(n == QStringLiteral("a.dxf") || n == QStringLiteral("b.dxf")) << n.toStdString();
    QFile f(b);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.startsWith("  0\r\nSECTION\r\n"));
    EXPECT_TRUE(inhalt.endsWith("  0\r\nEOF\r\n"));
    EXPECT_TRUE(inhalt.contains("\r\n 62\r\n5\r\n"));
    EXPECT_FALSE(inhalt.contains("\r\n 62\r\n1\r\n")) << "the first file's line ended in the second";
}

// ---------------------------------------------------------------------------
// Read by another DXF library

namespace
{

/// ezdxf's reading of a DXF file: the audit's errors and fixes, the entities
/// by type and layer, the text values decoded as its header says, line
/// types and layers the entities name that are missing from the tables.
constexpr char kEzdxfLesen[] = R"(
import sys, json
try:
    import ezdxf
except ImportError:
    sys.exit(77)
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
zahl = {}
texte = []
fehlend = []
layer = set(l.dxf.name for l in doc.layers)
ltypen = set(l.dxf.name for l in doc.linetypes)
for e in doc.modelspace():
    k = e.dxftype() + '/' + e.dxf.layer
    zahl[k] = zahl.get(k, 0) + 1
    if e.dxf.layer not in layer:
        fehlend.append('layer ' + e.dxf.layer)
    lt = e.dxf.get('linetype', 'BYLAYER')
    if lt not in ('BYLAYER', 'BYBLOCK') and lt not in ltypen:
        fehlend.append('linetype ' + lt)
    if e.dxftype() == 'TEXT':
        texte.append(e.dxf.text)
print(json.dumps({'fehler': len(auditor.errors), 'meldungen': [str(x.message) for x in auditor.errors],
                  'zahl': zahl, 'texte': texte, 'fehlend': fehlend, 'encoding': doc.encoding}))
)";

std::optional<QJsonObject> ezdxflesen(const QString& datei)
{
    if (!QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kEzdxfLesen), datei});
    if (!p.waitForFinished(120000) || p.exitCode() == 77)
        return std::nullopt;
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace

class DxfSchreibPruefungFremd : public DxfTest
{
};

TEST_F(DxfSchreibPruefungFremd, EzdxfReadsTheSheetInBothCodePagesAndInWorldCoordinates)
{
    // The small sheet with umlauts, degree and plus-minus signs in Windows-font
    // texts, written in the ANSI and in the OEM code page and in world
    // coordinates with survey offsets: ezdxf finds nothing to mend, every
    // entity on a layer and in a line type of the tables, as many entities
    // per layer as the writer counted, and the ANSI texts as they were typed.
    const QStringList texte = {QStringLiteral("Größe ±5 °C"), QStringLiteral("Ø 12 µm"),
                               QStringLiteral("Wasserstand über Gelände")};
    struct Fall {
        const char* name;
        qint32 oem;
        bool welt;
    };
    for (const Fall& f : {Fall{"ANSI", 6, false}, Fall{"OEM", 5, false}, Fall{"world", 6, true}}) {
        SCOPED_TRACE(f.name);
        writer->alsanifontausgeben = f.oem;
        writer->weissnr = 254;
        if (f.welt) {
            writer->uebergebewerte(0, 100, 300, 100 + 2 * 0.8 * 297, 0.1, 0.1, 1.1, 0.9, 297);
            writer->inweltkoordinaten = 5;
            writer->xoffset = 3500000;
            writer->yoffset = 5700000;
        }
        const QString name = QStringLiteral("fremd_%1.dxf").arg(QString::fromLatin1(f.name));
        const DxfExportResult r = exportiere(name, [&] {
            dxftest::kleineSzene();
            setzestiftdirekt(0, 0, 255, 0.35f);
            for (qsizetype i = 0; i < texte.size(); ++i)
                dxftest::text(30, 250 - 12 * i, texte[i], true, 25, 15.0 * double(i));
            setstrichelung(2, 10.0);
            dxftest::linie(10, 280, 150, 280);
            setstrichelung(3, 10.0);
            dxftest::linie(10, 285, 150, 285);
            setstrichelung(0, 2.0);
        });
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        const auto gelesen = ezdxflesen(pfad(name));
        if (!gelesen)
            GTEST_SKIP() << "python3-ezdxf is not installed";
        const QJsonObject& j = *gelesen;
        EXPECT_EQ(j[QStringLiteral("fehler")].toInt(), 0)
            << QJsonDocument(j[QStringLiteral("meldungen")].toArray()).toJson().toStdString();
        EXPECT_TRUE(j[QStringLiteral("fehlend")].toArray().isEmpty())
            << QJsonDocument(j[QStringLiteral("fehlend")].toArray()).toJson().toStdString();
        const QJsonObject zahl = j[QStringLiteral("zahl")].toObject();
        EXPECT_EQ(zahl[QStringLiteral("LINE/VRDLINIE")].toInt() + zahl[QStringLiteral("POLYLINE/VRDLINIE")].toInt(),
                  r.anzahlen.linien);
        EXPECT_EQ(zahl[QStringLiteral("TEXT/VRDTEXT")].toInt(), r.anzahlen.texte);
        EXPECT_EQ(zahl[QStringLiteral("SOLID/VRDFUELLUNG")].toInt(), r.anzahlen.fuellungen);
        EXPECT_EQ(zahl[QStringLiteral("SOLID/WEISSERHINTERGRUND")].toInt(), r.anzahlen.weissflaechen);
        EXPECT_GT(r.anzahlen.weissflaechen, 0);
        // ezdxf knows the Windows code pages only: OEM texts it cannot decode
        if (f.oem == 5)
            continue;
        QStringList gelesenetexte;
        for (const QJsonValue& t : j[QStringLiteral("texte")].toArray())
            gelesenetexte << t.toString();
        for (const QString& t : texte)
            EXPECT_TRUE(gelesenetexte.contains(t))
                << t.toStdString() << " not in " << gelesenetexte.join(u'|').toStdString() << " (encoding "
                << j[QStringLiteral("encoding")].toString().toStdString() << ")";
    }
}

// ---------------------------------------------------------------------------
// Colour numbers

class DxfSchreibPruefungFarben : public DxfTest
{
};

TEST_F(DxfSchreibPruefungFarben, ShadeColumnsRunAlongTheirHsvRamp)
{
    // Column c of the palette: 24 steps from its first to its last colour,
    // hue, saturation and value interpolated linearly, each byte rounded.
    const int anfang[9][3] = {{242, 0, 0},   {245, 122, 122}, {158, 0, 0}, {159, 79, 79}, {122, 0, 0},
                              {122, 61, 61}, {73, 0, 0},      {73, 36, 36}, {35, 17, 17}};
    const int ende[9][3] = {{242, 0, 59},   {245, 122, 152}, {158, 0, 39}, {159, 79, 99}, {121, 0, 30},
                            {122, 61, 76},  {73, 0, 18},     {73, 36, 45}, {35, 17, 22}};
    auto hsv = [](const int f[3], double& h, double& s, double& v) {
        const double r = f[0], g = f[1], b = f[2];
        const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
        v = mx / 255;
        s = mx > 0 ? (mx - mn) / mx : 0;
        if (mx == mn)
            h = 0;
        else if (mx == r)
            h = 60 * (g - b) / (mx - mn);
        else if (mx == g)
            h = 60 * (2 + (b - r) / (mx - mn));
        else
            h = 60 * (4 + (r - g) / (mx - mn));
        if (h < 0)
            h += 360;
    };
    auto rgb = [](double h, double s, double v) {
        const double c = v * s, hh = h / 60, x = c * (1 - std::abs(std::fmod(hh, 2) - 1)), m = v - c;
        double r = 0, g = 0, b = 0;
        if (hh < 1)
            r = c, g = x;
        else if (hh < 2)
            r = x, g = c;
        else if (hh < 3)
            g = c, b = x;
        else if (hh < 4)
            g = x, b = c;
        else if (hh < 5)
            r = x, b = c;
        else
            r = c, b = x;
        return std::array<double, 3>{255 * (r + m), 255 * (g + m), 255 * (b + m)};
    };
    for (int c = 0; c <= 8; ++c) {
        double h1, s1, v1, h2, s2, v2;
        hsv(anfang[c], h1, s1, v1);
        hsv(ende[c], h2, s2, v2);
        ASSERT_EQ(h1, 0);
        ASSERT_GT(h2, 300);
        for (int e = 1; e <= 24; ++e) {
            const int n = 10 * e + c;
            const rcolor_ext f = dxffarbe(n);
            const std::array<int, 3> ist = {f.r, f.g, f.b};
            if (e == 1) {
                EXPECT_EQ(ist, (std::array<int, 3>{anfang[c][0], anfang[c][1], anfang[c][2]})) << n;
                continue;
            }
            if (e == 24) {
                EXPECT_EQ(ist, (std::array<int, 3>{ende[c][0], ende[c][1], ende[c][2]})) << n;
                continue;
            }
            const double t = (e - 1) / 23.0;
            const auto soll = rgb(h1 + t * (h2 - h1), s1 + t * (s2 - s1), v1 + t * (v2 - v1));
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(ist[size_t(k)], soll[size_t(k)], 1.0)
                    << "number " << n << " component " << k << ": " << int(f.r) << "," << int(f.g) << ","
                    << int(f.b);
        }
        // the column's ninth neighbour has no colour
        EXPECT_EQ(dxffarbe(10 * (c + 1) + 9), (rcolor_ext{0, 0, 0}));
    }
}

TEST_F(DxfSchreibPruefungFarben, NearestNumberByTheWeightedHsvDistance)
{
    // The palette in HSV, then for each colour: an exact match first, else
    // the smallest |dh| / 240 + |ds| + |dv| with the hue difference not
    // taken round the circle, the lowest number on ties.
    std::array<std::array<double, 3>, 256> tafel{};
    for (int i = 1; i <= 255; ++i) {
        const rcolor_ext f = dxffarbe(i);
        rgbzuhsv(f.r, f.g, f.b, tafel[size_t(i)][0], tafel[size_t(i)][1], tafel[size_t(i)][2]);
    }
    auto erwartet = [&](quint8 r, quint8 g, quint8 b) {
        double h, s, v;
        rgbzuhsv(r, g, b, h, s, v);
        for (int i = 1; i <= 255; ++i)
            if (tafel[size_t(i)][0] == h && tafel[size_t(i)][1] == s && tafel[size_t(i)][2] == v)
                return i;
        int best = 0;
        double d = 1e20;
        for (int i = 1; i <= 255; ++i) {
            const double di =
                std::abs(h - tafel[size_t(i)][0]) / 240 + std::abs(s - tafel[size_t(i)][1]) + std::abs(v - tafel[size_t(i)][2]);
            if (di < d)
                d = di, best = i;
        }
        return best;
    };
    std::vector<std::array<quint8, 3>> farben;
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                farben.push_back({quint8(r), quint8(g), quint8(b)});
    std::mt19937 zufall(20261216);
    for (int i = 0; i < 1500; ++i)
        farben.push_back({quint8(zufall() & 255), quint8(zufall() & 255), quint8(zufall() & 255)});
    // reds just below 360 degrees lie far from pure red
    farben.push_back({255, 0, 20});
    farben.push_back({250, 0, 60});
    farben.push_back({128, 128, 128});
    int fehler = 0;
    for (const auto& [r, g, b] : farben) {
        if (r == 0 && g == 0 && b == 0)
            continue;
        for (qint32 art : {1, 3}) {
            const int ist = writer->dxffarbnummer(art, r, g, b), soll = erwartet(r, g, b);
            if (ist != soll && ++fehler <= 20)
                ADD_FAILURE() << "(" << int(r) << ", " << int(g) << ", " << int(b) << ") kind " << art << ": " << ist
                              << " instead of " << soll;
        }
    }
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(writer->dxffarbnummer(1, 128, 128, 128), 251);
    EXPECT_EQ(writer->dxffarbnummer(1, 255, 0, 20), erwartet(255, 0, 20));
    EXPECT_NE(writer->dxffarbnummer(1, 255, 0, 20), 1);

    // Black is the kind's default colour, whatever was matched just before.
    writer->liniennr = 7;
    writer->textnr = 33;
    writer->flaechenr = 250;
    writer->weissnr = 254;
    const std::pair<qint32, qint32> schwarz[] = {{1, 7}, {2, 33}, {3, 250}, {2, 33}, {1, 7}, {4, 254}, {3, 250}};
    for (const auto& [art, nummer] : schwarz) {
        EXPECT_EQ(writer->dxffarbnummer(art, 0, 0, 0), nummer) << "kind " << art;
        EXPECT_EQ(writer->dxffarbnummer(art, 255, 0, 0), 1) << "kind " << art;
    }
}

// ---------------------------------------------------------------------------
// Fills of four corners

class DxfSchreibPruefungFuellung : public DxfTest
{
};

TEST_F(DxfSchreibPruefungFuellung, ADartOfFourCornersIsFilledWithoutItsNotch)
{
    // An arrow head: barbs, notch and tip. Its SOLIDs must cover the dart
    // once and nothing of the notch, whichever corner the list starts with
    // and in either direction; the closing point of a closed list goes.
    const std::vector<std::pair<qint32, qint32>> dart = {{1000, 1000}, {6000, 4000}, {11000, 1000}, {6000, 11000}};
    Clip clip(14270, 14270);
    for (int richtung : {1, -1})
        for (int start = 0; start < 4; ++start)
            for (bool geschlossen : {false, true}) {
                std::vector<std::pair<qint32, qint32>> ecken;
                for (int k = 0; k < 4; ++k)
                    ecken.push_back(dart[size_t(((start + richtung * k) % 4 + 4) % 4)]);
                SCOPED_TRACE(testing::Message() << "direction " << richtung << ", starting at corner " << start
                                                << (geschlossen ? ", closed" : ""));
                ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("d.dxf")), 210, 297));
                tfillpoly p;
                p.anz = 0;
                for (const auto& [x, y] : ecken)
                    p.poly[++p.anz] = {x, y};
                if (geschlossen)
                    p.poly[++p.anz] = p.poly[1];
                writer->DxfSolid(p, {0, 0, 255});
                ASSERT_TRUE(writer->closeplot());
                EXPECT_EQ(p.anz, 4);
                std::vector<Dreieck> flaechen;
                for (const Satz& s : saetze(entities(QStringLiteral("d.dxf")))) {
                    EXPECT_EQ(s.typ, "SOLID");
                    EXPECT_EQ(s.wert(" 62"), "5");
                    for (const Dreieck& t : solidflaechen(s))
                        flaechen.push_back(t);
                }
                ASSERT_FALSE(flaechen.empty());
                std::vector<std::pair<double, double>> poly;
                for (const auto& [x, y] : ecken)
                    poly.push_back({blatt(x), blatt(y)});
                int doppelt = 0, fehlt = 0, aussen = 0;
                for (double x = 10.123; x < 240; x += 3.7)
                    for (double y = 10.071; y < 240; y += 3.3) {
                        int n = 0;
                        for (const Dreieck& t : flaechen)
                            n += imdreieck(t, x, y);
                        if (impolygon(poly, x, y)) {
                            doppelt += n > 1;
                            fehlt += n == 0;
                        } else
                            aussen += n > 0;
                    }
                EXPECT_EQ(aussen, 0) << "samples filled outside the dart (in its notch)";
                EXPECT_EQ(fehlt, 0) << "samples of the dart left empty";
                EXPECT_EQ(doppelt, 0) << "samples filled twice";
            }
}

TEST_F(DxfSchreibPruefungFuellung, ListsWithoutThreeDistinctCornersWriteNothing)
{
    // Fewer than three distinct corners, after the closing point has gone
    // and repeated corners have been taken out, or corners on one straight
    // line: no SOLID, and nothing else either.
    struct Fall {
        const char* name;
        std::vector<std::pair<qint32, qint32>> ecken;
        qint32 anzdanach; ///< the caller's count afterwards
    };
    const std::vector<Fall> faelle = {
        {"two corners", {{1000, 1000}, {3000, 1000}}, 2},
        {"there and back, closed", {{1000, 1000}, {3000, 1000}, {1000, 1000}}, 2},
        {"one corner six times", {{2000, 2000}, {2000, 2000}, {2000, 2000}, {2000, 2000}, {2000, 2000}, {2000, 2000}}, 5},
        {"two corners, repeated", {{1000, 1000}, {1000, 1000}, {3000, 3000}, {3000, 3000}, {1000, 1000}, {3000, 3000}}, 6},
        {"on a line, closed", {{1000, 1000}, {2000, 2000}, {2000, 2000}, {3000, 3000}, {4000, 4000}, {5000, 5000}, {1000, 1000}}, 6},
    };
    Clip clip(14270, 14270);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("n.dxf")), 210, 297));
        tfillpoly p;
        p.anz = 0;
        for (const auto& [x, y] : f.ecken)
            p.poly[++p.anz] = {x, y};
        writer->DxfSolid(p, {255, 0, 0});
        ASSERT_TRUE(writer->closeplot());
        EXPECT_EQ(p.anz, f.anzdanach);
        EXPECT_TRUE(entities(QStringLiteral("n.dxf")).isEmpty())
            << QByteArray(entities(QStringLiteral("n.dxf")).join('/')).toStdString();
        EXPECT_EQ(writer->anzahlen().fuellungen, 0);
    }
}

TEST_F(DxfSchreibPruefungFuellung, WhiteFillsOfManyCornersStayOnTheWhiteLayer)
{
    // A white hexagon with a notch: its triangles all go to the white layer
    // without a colour of their own and cover it; left out, nothing of it
    // is written.
    const std::vector<std::pair<qint32, qint32>> ecken = {{1000, 1000}, {5000, 1000}, {5000, 5000},
                                                          {3000, 2500}, {1000, 5000}, {500, 3000}};
    std::vector<std::pair<double, double>> poly;
    for (const auto& [x, y] : ecken)
        poly.push_back({blatt(x), blatt(y)});
    double soll = 0;
    for (size_t i = 0; i < poly.size(); ++i)
        soll += poly[i].first * poly[(i + 1) % poly.size()].second - poly[(i + 1) % poly.size()].first * poly[i].second;
    soll = std::abs(soll) / 2;
    Clip clip(14270, 14270);
    for (tweissefuellung art : {ausfuellen_, auschalten_, einfrieren_, nichtdarstellen_}) {
        SCOPED_TRACE(int(art));
        writer->weissefarbflaechenfuellen = art;
        writer->weissnr = 254;
        ASSERT_TRUE(writer->Initplot(pfad(QStringLiteral("w.dxf")), 210, 297));
        tfillpoly p;
        p.anz = 0;
        for (const auto& [x, y] : ecken)
            p.poly[++p.anz] = {x, y};
        writer->DxfSolid(p, {255, 255, 255});
        ASSERT_TRUE(writer->closeplot());
        const std::vector<Satz> s = saetze(entities(QStringLiteral("w.dxf")));
        if (art == nichtdarstellen_) {
            EXPECT_TRUE(s.empty());
            continue;
        }
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(qint64(s.size()), writer->anzahlen().weissflaechen);
        double summe = 0;
        for (const Satz& x : s) {
            EXPECT_EQ(x.typ, "SOLID");
            EXPECT_EQ(x.wert("  8"), "WEISSERHINTERGRUND");
            EXPECT_EQ(x.wert(" 62"), "<none>");
            for (const Dreieck& t : solidflaechen(x))
                summe += std::abs((t[1].first - t[0].first) * (t[2].second - t[0].second) -
                                  (t[1].second - t[0].second) * (t[2].first - t[0].first)) / 2;
        }
        EXPECT_NEAR(summe, soll, 1e-6 * soll);
    }
}

// ---------------------------------------------------------------------------
// The settings dialog

class DxfSchreibPruefungDialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::ScreenMetrics m;
        m.dialogBaseWidth = 8;
        m.dialogBaseHeight = 16;
        platform::setScreenMetrics(m);
        holedialogeinheiten();
        platform::setDialogTextMeasureForTests(nullptr);
        dateidialogaktiv = false;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        platform::resetDialogTextMeasure();
        setzedxffarbdialog(nullptr);
    }

    /// The control with this caption, blanks aside; with `danach` the one created next.
    static int id(platform::TemplateDialog& w, const QString& text, bool danach = false)
    {
        const std::vector<int> ids = w.ids();
        for (size_t i = 0; i < ids.size(); ++i)
            if (w.text(ids[i]).trimmed() == text.trimmed())
                return danach && i + 1 < ids.size() ? ids[i + 1] : ids[i];
        ADD_FAILURE() << "no control " << text.toStdString();
        return -1;
    }
    static void antworte(const std::function<void(platform::TemplateDialog&)>& wie)
    {
        platform::queueResponder([wie](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            if (r.kind == platform::ModalKind::TemplateDialog)
                wie(*static_cast<platform::TemplateDialog*>(r.object));
            return 0;
        });
    }
    toutdxf writer;
};

TEST_F(DxfSchreibPruefungDialog, WhatAColourButtonPassReadStaysWhenTheNextShowingIsCancelled)
{
    // White areas left out: the list shows "nicht behandeln" and the white
    // colour button is off. A pass closed by a colour button reads every
    // setting back; cancelling the dialog shown next keeps what it read.
    writer.weissefarbflaechenfuellen = nichtdarstellen_;
    writer.weissnr = 254;
    QString farbtitel;
    setzedxffarbdialog([&](quint8& r, quint8& g, quint8& b, const QString& name) {
        farbtitel = name;
        r = 0, g = 0, b = 255;
        return true;
    });
    const QString weiss = QStringLiteral("\"&Weiße Farbflächen\"");
    antworte([&](platform::TemplateDialog& w) {
        const int liste = id(w, weiss, true);
        EXPECT_EQ(w.currentIndex(liste), 3);
        EXPECT_EQ(w.itemText(liste, 3), QStringLiteral("nicht behandeln"));
        EXPECT_FALSE(w.isEnabled(id(w, weiss)));
        w.click(id(w, QStringLiteral("&für alle")));
        w.click(id(w, QStringLiteral("Linien &mit Stiftbreiten ausgeben")));
        w.setText(id(w, QStringLiteral("x [m]:"), true), QStringLiteral("250"));
        w.selectItem(liste, 1);
        EXPECT_TRUE(w.isEnabled(id(w, weiss)));
        w.click(id(w, QStringLiteral("Standard-&Textfarbe")));
    });
    antworte([&](platform::TemplateDialog& w) {
        // shown again with what was read
        EXPECT_TRUE(w.isChecked(id(w, QStringLiteral("&für alle"))));
        EXPECT_EQ(w.currentIndex(id(w, weiss, true)), 1);
        EXPECT_TRUE(w.isEnabled(id(w, weiss)));
        w.click(id(w, QStringLiteral("&Abbruch")));
    });
    EXPECT_FALSE(writer.dxfdodialog());
    EXPECT_EQ(farbtitel, QStringLiteral("Textfarbe"));
    EXPECT_EQ(writer.textnr, 5);
    EXPECT_EQ(writer.allelinien1farbig, 5);
    EXPECT_EQ(writer.mitstiftbreiten, 6);
    EXPECT_EQ(writer.xoffset, 250);
    EXPECT_EQ(writer.weissefarbflaechenfuellen, auschalten_);
    EXPECT_EQ(writer.liniennr, 19);
}

TEST_F(DxfSchreibPruefungDialog, TheWorldSwitchUnshownKeepsItsStateAndAZeroFactorIsTaken)
{
    // Without a world mapping the dialog has no world switch; closing it
    // with OK leaves the switch as it was. A font factor of 0 is not below
    // 0 and is taken without a message.
    for (qint32 welt : {5, 6}) {
        SCOPED_TRACE(welt);
        writer.habeweltkoordinaten = false;
        writer.inweltkoordinaten = welt;
        antworte([](platform::TemplateDialog& w) {
            for (int i : w.ids())
                EXPECT_NE(w.text(i).trimmed(), QStringLiteral("&Koordinaten in Weltkoordinaten ausgeben"));
            w.setText(id(w, QStringLiteral("Faktor Schriftgröße [-]:"), true), QStringLiteral("0"));
            w.click(id(w, QStringLiteral("&OK")));
        });
        EXPECT_TRUE(writer.dxfdodialog());
        EXPECT_EQ(writer.inweltkoordinaten, welt);
        EXPECT_EQ(writer.faktorschriftgroesse, 0.0);
    }
}

// ---------------------------------------------------------------------------
// Read back by the program's own DXF import

class DxfSchreibPruefungRunde : public dxfimporttest::DxfImportTest
{
  protected:
    void SetUp() override
    {
        DxfImportTest::SetUp();
        kernelstartwerte();
        imp.mitabbruchdialog = false;
        imp.mitstandardfarbelinien = 6;
        imp.mitstandardfarbetexte = 6;
        imp.mitstandardfarbefuellung = 6;
        imp.trace_und_solid_alslinien = 6;
        imp.faktorschriftgroesse = 1.0;
    }
    QString datei(const QString& name) const { return QDir(ordner).filePath(name); }
    toutdxf writer;
};

TEST_F(DxfSchreibPruefungRunde, LinesComeBackWithTheirPaletteColoursLineTypesAndPenWidths)
{
    // One line in each colour of the palette (dash kinds 0 to 3 in turn), a
    // black one, and lines with pen widths of 0.5 mm (a thin polyline) and
    // 8 mm (a wide one, which the import fills).
    writer.weissnr = 254;
    Clip clip(14270, 14270);
    ASSERT_TRUE(writer.Initplot(datei(QStringLiteral("r.dxf")), 210, 297));
    struct Linie {
        double y;
        rcolor_ext farbe;
        qint32 strich;
    };
    std::vector<Linie> soll;
    for (int n = 1; n <= 255; ++n) {
        const rcolor_ext f = dxffarbe(n);
        if (f == rcolor_ext{0, 0, 0})
            continue;
        soll.push_back({50.0 * n, f, n % 4});
    }
    soll.push_back({13000, {0, 0, 0}, 0});
    for (const Linie& l : soll)
        writer.DxfLinie(100, l.y, 1527, l.y, l.farbe.r, l.farbe.g, l.farbe.b, 0.0f, l.strich);
    writer.DxfLinie(2000, 1000, 3427, 1000, 255, 0, 0, 0.5f, 1);
    writer.DxfLinie(2000, 3000, 3427, 3000, 0, 0, 255, 8.0f, 0);
    ASSERT_TRUE(writer.closeplot());

    ASSERT_TRUE(importiere(lies(datei(QStringLiteral("r.dxf"))))) << meldungen.join(u'/').toStdString();
    const auto linien = art(tcollecart::cl_linie_);
    ASSERT_EQ(linien.size(), soll.size() + 1);
    for (size_t i = 0; i < soll.size(); ++i) {
        const tlinie_mincad& l = *linien[i]->linie;
        SCOPED_TRACE(testing::Message() << "line " << i << " colour " << int(soll[i].farbe.r) << ","
                                        << int(soll[i].farbe.g) << "," << int(soll[i].farbe.b));
        EXPECT_EQ(l.myrgb, soll[i].farbe);
        EXPECT_EQ(l.artstrichel, soll[i].strich);
        EXPECT_NEAR(l.x1, blatt(100), 1e-6);
        EXPECT_NEAR(l.x2, blatt(1527), 1e-6);
        EXPECT_NEAR(l.y1, blatt(soll[i].y), 1e-6);
        EXPECT_NEAR(l.y2, blatt(soll[i].y), 1e-6);
    }
    // the thin polyline: one dashed red line of its width (0.1 x 0.5)
    const tlinie_mincad& d = *linien.back()->linie;
    EXPECT_EQ(d.myrgb, (rcolor_ext{255, 0, 0}));
    EXPECT_EQ(d.artstrichel, 1);
    EXPECT_NEAR(d.penw, 0.05, 1e-6);
    EXPECT_NEAR(d.x1, blatt(2000), 1e-6);
    EXPECT_NEAR(d.x2, blatt(3427), 1e-6);
    EXPECT_NEAR(d.y1, blatt(1000), 1e-6);
    // the wide one: a blue band 0.8 wide along the line
    const auto polygone = art(tcollecart::cl_poly_);
    ASSERT_EQ(polygone.size(), 1u);
    tpolygon_mincad& b = *polygone[0]->polyg;
    EXPECT_EQ(b.fuellfarbe, (rcolor_ext{0, 0, 255}));
    ASSERT_EQ(b.pyg.getanz(), 4);
    EXPECT_NEAR(std::abs(b.pyg.calcflaeche()), 0.8 * blatt(1427), 1e-6);
    for (qint32 k = 1; k <= 4; ++k)
        EXPECT_NEAR(std::abs(b.pyg.getywert(k) - blatt(3000)), 0.4, 1e-6) << k;
}

TEST_F(DxfSchreibPruefungRunde, TextsAndFillsComeBackInEitherCodePage)
{
    const QString text = QStringLiteral("Größe ±5 °C, Ø 12 µm², Äußeres");
    struct Fall {
        const char* name;
        qint32 schreiben; ///< alsanifontausgeben: 5 writes OEM
        qint32 lesen;     ///< alsanifontlesen: 6 reads OEM
    };
    for (const Fall& f : {Fall{"ANSI", 6, 5}, Fall{"OEM", 5, 6}}) {
        SCOPED_TRACE(f.name);
        for (qint32 i = 0; i < liste.count(); ++i) // the first run's objects aside
            liste.get(i)->geloescht = true;
        writer.alsanifontausgeben = f.schreiben;
        imp.alsanifontlesen = f.lesen;
        Clip clip(14270, 14270);
        ASSERT_TRUE(writer.Initplot(datei(QStringLiteral("t.dxf")), 210, 297));
        writer.DxfTexte(1427, 2854, text, QString(), 0, 128, 0, 4, 0);
        writer.DxfTexte(1427, 4281, QStringLiteral("B 7"), QString(), 0, 0, 0, 8, 90);
        writer.DxfTexte(1427, 5708, QStringLiteral("schräg"), QString(), 255, 0, 0, 2, 33.5);
        // a coloured quadrilateral and a triangle
        tfillpoly p;
        p.anz = 4;
        p.poly[1] = {5000, 5000};
        p.poly[2] = {7854, 5000};
        p.poly[3] = {7854, 6427};
        p.poly[4] = {5000, 6427};
        writer.DxfSolid(p, {255, 255, 0});
        p.anz = 3;
        p.poly[1] = {9000, 5000};
        p.poly[2] = {10427, 5000};
        p.poly[3] = {9000, 7854};
        writer.DxfSolid(p, {0, 255, 255});
        ASSERT_TRUE(writer.closeplot());

        ASSERT_TRUE(importiere(lies(datei(QStringLiteral("t.dxf"))))) << meldungen.join(u'/').toStdString();
        const auto texte = art(tcollecart::cl_text_);
        ASSERT_EQ(texte.size(), 3u);
        const ttexte_mincad& a = *texte[0]->texte;
        EXPECT_EQ(a.s_s_t.trimmed(), text);
        EXPECT_EQ((rcolor_ext{a.ro, a.gr, a.bl}), dxffarbe(writer.dxffarbnummer(2, 0, 128, 0)));
        EXPECT_NEAR(a.x1, blatt(1427), 1e-6);
        EXPECT_NEAR(a.y1, blatt(2854), 1e-6);
        EXPECT_FLOAT_EQ(a.wink, 0);
        EXPECT_EQ(texte[1]->texte->s_s_t.trimmed(), QStringLiteral("B 7"));
        EXPECT_FLOAT_EQ(texte[1]->texte->wink, 90);
        EXPECT_EQ(texte[2]->texte->s_s_t.trimmed(), QStringLiteral("schräg"));
        EXPECT_FLOAT_EQ(texte[2]->texte->wink, 33.5f);
        EXPECT_EQ((rcolor_ext{texte[2]->texte->ro, texte[2]->texte->gr, texte[2]->texte->bl}),
                  (rcolor_ext{255, 0, 0}));
        // the heights keep their proportions: 4, 8 and 2 times the factor
        EXPECT_NEAR(texte[1]->texte->gross / a.gross, 2.0, 1e-4);
        EXPECT_NEAR(texte[2]->texte->gross / a.gross, 0.5, 1e-4);

        const auto polygone = art(tcollecart::cl_poly_);
        ASSERT_EQ(polygone.size(), 2u);
        EXPECT_EQ(polygone[0]->polyg->fuellfarbe, (rcolor_ext{255, 255, 0}));
        EXPECT_NEAR(std::abs(polygone[0]->polyg->pyg.calcflaeche()), blatt(2854) * blatt(1427), 1e-4);
        EXPECT_EQ(polygone[1]->polyg->fuellfarbe, (rcolor_ext{0, 255, 255}));
        EXPECT_NEAR(std::abs(polygone[1]->polyg->pyg.calcflaeche()), blatt(1427) * blatt(2854) / 2, 1e-4);
    }
}

TEST_F(DxfSchreibPruefungRunde, LightweightPolylinesOfConstantWidthOpenAndClosed)
{
    // A width below 0.51 gives lines of that pen width, a wider one filled
    // quadrilaterals; a closed polyline's closing side is always a
    // quadrilateral when it has a width.
    using dxfimporttest::nurentities;
    using dxfimporttest::paare;
    auto lw = [](const char* breite, bool zu) {
        QByteArray b = paare({{0, "LWPOLYLINE"}, {8, "0"}, {90, "4"}, {70, zu ? "1" : "0"}});
        if (breite)
            b += paare({{43, breite}});
        return b + paare({{10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}, {10, "0"}, {20, "10"}});
    };
    struct Fall {
        const char* name;
        QByteArray daten;
        size_t linien;
        float stift;
        size_t polygone;
        double flaeche; ///< of each polygon
    };
    const Fall faelle[] = {
        {"open, 0.3", lw("0.3", false), 3, 0.3f, 0, 0},
        {"open, 1.0", lw("1.0", false), 0, 0, 3, 10.0},
        {"closed, 0.3", lw("0.3", true), 3, 0.3f, 1, 3.0},
        {"closed, no width", lw(nullptr, true), 4, 0.2f, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (qint32 i = 0; i < liste.count(); ++i)
            liste.get(i)->geloescht = true;
        ASSERT_TRUE(importiere(nurentities(f.daten))) << meldungen.join(u'/').toStdString();
        const auto linien = art(tcollecart::cl_linie_);
        const auto polygone = art(tcollecart::cl_poly_);
        ASSERT_EQ(linien.size(), f.linien);
        ASSERT_EQ(polygone.size(), f.polygone);
        for (const tobjekt_mincad* l : linien)
            EXPECT_FLOAT_EQ(l->linie->penw, f.stift);
        for (const tobjekt_mincad* p : polygone) {
            EXPECT_EQ(p->polyg->pyg.getanz(), 4);
            EXPECT_NEAR(std::abs(p->polyg->pyg.calcflaeche()), f.flaeche, 1e-9);
            EXPECT_EQ(p->polyg->fuellen, 5);
        }
        if (QByteArray(f.name) == "closed, 0.3") {
            // the closing side from (0, 10) down to (0, 0)
            const tschraff& q = polygone[0]->polyg->pyg;
            const std::pair<double, double> soll[] = {{-0.15, 10}, {0.15, 10}, {0.15, 0}, {-0.15, 0}};
            for (qint32 k = 1; k <= 4; ++k) {
                EXPECT_NEAR(q.getxwert(k), soll[k - 1].first, 1e-9) << k;
                EXPECT_NEAR(q.getywert(k), soll[k - 1].second, 1e-9) << k;
            }
            // and the three lines are the other sides
            EXPECT_NEAR(linien[0]->linie->x1, 0, 1e-9);
            EXPECT_NEAR(linien[2]->linie->y2, 10, 1e-9);
            EXPECT_NEAR(linien[2]->linie->x2, 0, 1e-9);
        }
    }
}

TEST_F(DxfSchreibPruefungRunde, SurveyCoordinatesAndTextAnglesComeBackExactly)
{
    // World coordinates with offsets of a survey grid: the import reads the
    // eight decimals back to the millimetre's millionth, and the angles in
    // their exponent form with either sign.
    writer.weissnr = 254;
    writer.uebergebewerte(0, 100, 300, 100 + 2 * 0.8 * 297, 0.1, 0.1, 1.1, 0.9, 297);
    writer.xoffset = 32500000.5;
    writer.yoffset = 5800000.25;
    ASSERT_TRUE(writer.Initplot(datei(QStringLiteral("w.dxf")), 210, 297));
    std::vector<std::array<double, 4>> geschrieben; // line ends as the writer puts them
    for (int i = 0; i < 5; ++i) {
        const double x1 = 137 + 2011 * i, y1 = 53 + 997 * i, x2 = 14000 - 1733 * i, y2 = 7 + 2861 * i;
        writer.DxfLinie(x1, y1, x2, y2, 255, 0, 0, 0.0f, 0);
        geschrieben.push_back({writer.dxfx(x1), writer.dxfy(y1), writer.dxfx(x2), writer.dxfy(y2)});
    }
    const double winkel[] = {-45, 1e-5, 359.5, -0.25, 180};
    for (double w : winkel)
        writer.DxfTexte(5000, 5000, QStringLiteral("Pegel"), QString(), 0, 0, 0, 3, w);
    ASSERT_TRUE(writer.closeplot());
    for (const auto& g : geschrieben)
        ASSERT_GT(g[0], 32400000.0);

    ASSERT_TRUE(importiere(lies(datei(QStringLiteral("w.dxf"))))) << meldungen.join(u'/').toStdString();
    const auto linien = art(tcollecart::cl_linie_);
    ASSERT_EQ(linien.size(), geschrieben.size());
    for (size_t i = 0; i < linien.size(); ++i) {
        const tlinie_mincad& l = *linien[i]->linie;
        EXPECT_NEAR(l.x1, geschrieben[i][0], 1e-6) << i;
        EXPECT_NEAR(l.y1, geschrieben[i][1], 1e-6) << i;
        EXPECT_NEAR(l.x2, geschrieben[i][2], 1e-6) << i;
        EXPECT_NEAR(l.y2, geschrieben[i][3], 1e-6) << i;
    }
    const auto texte = art(tcollecart::cl_text_);
    ASSERT_EQ(texte.size(), std::size(winkel));
    for (size_t i = 0; i < texte.size(); ++i)
        EXPECT_FLOAT_EQ(texte[i]->texte->wink, float(winkel[i])) << i;
}
