// Text drawing above the kernel as it lands on the device: escapes that are
// no escapes, aligned escaped texts, the box round a text, the height of a
// text line and the dimension line with its text.
#include "kerneltest.h"

#include "graphics/kerneltext.h"
#include "graphics/schriften.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "graphics/dateigeraete.h"
#include "graphics/stift.h"
#include "platform/testsupport.h"

#include <QFile>

#include <cmath>

using kerneltest::KernelTest;

namespace
{

/// Stroke-font text on the trace; user units are device units.
class GeometriePruefungText : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        textausgabeanmelden();
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        textsteuerzeichen = u'@';
        texthintergrundloeschen = JA;
        traceStart();
        deviceUnits();
        ctrmag(20);
        ctrori(0);
        trace.clear();
    }
    void TearDown() override
    {
        setzekerneltext(nullptr);
        KernelTest::TearDown();
    }

    /// What typing the text plainly at (x, y) puts on the trace.
    QStringList getippt(const QString& text, double x, double y)
    {
        trace.clear();
        positn(x, y);
        typecsdirekt(text);
        const QStringList r = trace.lines();
        trace.clear();
        return r;
    }
    /// What zeichnetext (untranslated) puts on the trace at (x, y).
    QStringList gezeichnet(const QString& text, double x, double y)
    {
        trace.clear();
        positn(x, y);
        zeichnetext(text, true);
        const QStringList r = trace.lines();
        trace.clear();
        return r;
    }
    double breite(const QString& text)
    {
        double b = 0;
        holetextbreite(text, b);
        return b;
    }
};

} // namespace

// ---------------------------------------------------------------- escapes

TEST_F(GeometriePruefungText, BackslashesThatOpenNoEscapeAreTyped)
{
    const struct {
        const char* text;
        const char* getippt;
    } faelle[] = {
        {"\\", "\\"},         // a lone backslash
        {"a\\xb", "a\\xb"},   // unknown letter
        {"\\0z", "\\0z"},     // 0 is no character set
        {"ab\\", "ab\\"},     // trailing backslash
        {"\\Hx", "\\Hx"},     // escapes are lower case
    };
    const double m0 = holectrmag();
    for (const auto& f : faelle) {
        EXPECT_EQ(gezeichnet(QString::fromLatin1(f.text), 3000, 3000),
                  getippt(QString::fromLatin1(f.getippt), 3000, 3000))
            << f.text;
        EXPECT_DOUBLE_EQ(holectrmag(), m0) << f.text;
        EXPECT_EQ(aktzeichensatz, 1) << f.text;
    }
}

TEST_F(GeometriePruefungText, ABackslashAheadOfAnEscapeIsTypedAndTheEscapeStillWorks)
{
    // "\\h2\e": the first backslash is typed, then "\h" raises the 2.
    const double m0 = holectrmag();
    trace.clear();
    positn(3000, 3000);
    typecsdirekt(QStringLiteral("\\"));
    zeichnetext(QStringLiteral("\\h2\\e"), true);
    const QStringList getrennt = trace.lines();
    const double xgetrennt = double(xaktuell);
    EXPECT_EQ(gezeichnet(QStringLiteral("\\\\h2\\e"), 3000, 3000), getrennt);
    EXPECT_NEAR(double(xaktuell), xgetrennt, 1e-6);
    EXPECT_NEAR(double(yaktuell), 3000, 1e-6);
    EXPECT_DOUBLE_EQ(holectrmag(), m0);
}

TEST_F(GeometriePruefungText, SubscriptAndSetChangesComeBackAtTheEnd)
{
    // A text ending inside a subscript returns to the line and the size.
    const double m0 = holectrmag();
    gezeichnet(QStringLiteral("H\\t2"), 3000, 3000);
    EXPECT_NEAR(double(yaktuell), 3000, 1e-6);
    EXPECT_DOUBLE_EQ(holectrmag(), m0);
    // "\e" without a level before it moves nothing.
    gezeichnet(QStringLiteral("ab\\ecd"), 3000, 3000);
    EXPECT_NEAR(double(yaktuell), 3000, 1e-6);
    EXPECT_NEAR(double(xaktuell), 3000 + breite(QStringLiteral("abcd")), 1e-6);
}

// A formula with an exponent and an index in turn ("m" raised 2, lowered 3)
// must end on the line it started on, at the size it started with, so that
// the text after it stays on the line: the moves down on the way into the
// index and the move up on its end have to add up to the half line the
// exponent went up.
TEST_F(GeometriePruefungText, ExponentThenIndexEndsOnTheLine)
{
    const double m0 = holectrmag();
    gezeichnet(QStringLiteral("m\\h2\\t3\\e"), 3000, 3000);
    EXPECT_NEAR(double(yaktuell), 3000, 1e-6) << "line height " << zeichenhoehe;
    EXPECT_DOUBLE_EQ(holectrmag(), m0);
    // The same in a turned text: the line lies across the text.
    ctrori(90);
    const double m90 = holectrmag();
    gezeichnet(QStringLiteral("m\\h2\\t3\\e"), 3000, 3000);
    EXPECT_NEAR(double(xaktuell), 3000, 1e-6);
    EXPECT_DOUBLE_EQ(holectrori(), 90);
    EXPECT_DOUBLE_EQ(holectrmag(), m90);
}

TEST_F(GeometriePruefungText, AlignedTextsEndWhereAsked)
{
    const double w = breite(QStringLiteral("Tiefe"));
    positn(5000, 4000);
    zeichnetextrechts(QStringLiteral("Tiefe"), true);
    EXPECT_NEAR(double(xaktuell), 5000, 1e-6);
    positn(5000, 4000);
    zeichnetextmitteunuebersetzt(QStringLiteral("Tiefe"));
    EXPECT_NEAR(double(xaktuell), 5000 + w / 2, 1e-6);
    // A character-set escape takes no room: "\1" is the set in use.
    positn(5000, 4000);
    zeichnetextrechts(QStringLiteral("Tie\\1fe"), true);
    EXPECT_NEAR(double(xaktuell), 5000, 0.01 * w);
    EXPECT_EQ(aktzeichensatz, 1);
}

// ---------------------------------------------------------------- white box

TEST_F(GeometriePruefungText, WhiteBoxSitsBehindTheTextAndLeavesTheFillTableAsItWas)
{
    farbtabelle[1].r = 10;
    farbtabelle[1].g = 20;
    farbtabelle[1].b = 30;
    positn(4000, 4000);
    zeichnetextweissunuebersetzt(QStringLiteral("Tiefe"));
    const QStringList z = trace.lines();
    const QStringList fills = z.filter(QStringLiteral("fill "));
    ASSERT_EQ(fills.size(), 1) << z.join(u'\n').toStdString();
    EXPECT_TRUE(fills[0].startsWith(QStringLiteral("fill 255 255 255"))) << fills[0].toStdString();
    // The box comes first, the strokes of the text after it.
    EXPECT_TRUE(z.first().startsWith(QStringLiteral("fill "))) << z.join(u'\n').toStdString();
    EXPECT_EQ(farbtabelle[1].r, 10);
    EXPECT_EQ(farbtabelle[1].g, 20);
    EXPECT_EQ(farbtabelle[1].b, 30);
    farbtabelle[1].r = farbtabelle[1].g = farbtabelle[1].b = 255;
    // The text itself is drawn from the start position as without the box.
    EXPECT_EQ(z.mid(1), getippt(QStringLiteral("Tiefe"), 4000, 4000));
}

// ---------------------------------------------------------------- text box

TEST_F(GeometriePruefungText, TextBoxCornersForEachAlignment)
{
    const double h = zeichenhoehe;
    const double ww = zeichenbreite(u'w');
    const double b = breite(QStringLiteral("Abc"));
    ASSERT_GT(h, 0);
    double x1, y1, x2, y2, x3, y3, x4, y4;
    for (int ausrichtung : {0, 1, 2}) {
        holetextrahmen(QStringLiteral("Abc"), ausrichtung, 5000, 4000, x1, y1, x2, y2, x3, y3, x4, y4);
        const double x0 = 5000 - (ausrichtung == 1 ? b / 2 : ausrichtung == 2 ? b : 0);
        // Lower left 0.3 lines below and half a "w" before the text.
        EXPECT_NEAR(x1, x0 - ww / 2, 1e-6) << ausrichtung;
        EXPECT_NEAR(y1, 4000 - 0.3 * h, 1e-6) << ausrichtung;
        EXPECT_NEAR(x2, x1, 1e-6) << ausrichtung;
        EXPECT_NEAR(y2, y1 + 1.4 * h, 1e-6) << ausrichtung;
        EXPECT_NEAR(x3, x0 + b + ww / 2, 1e-6) << ausrichtung;
        EXPECT_NEAR(y3, y2, 1e-6) << ausrichtung;
        EXPECT_NEAR(x4, x3, 1e-6) << ausrichtung;
        EXPECT_NEAR(y4, y1, 1e-6) << ausrichtung;
    }
    EXPECT_TRUE(trace.lines().isEmpty()); // nothing drawn

    // Turned by 90 degrees the box stands upright: its long side runs up.
    ctrori(90);
    const double h90 = zeichenhoehe, ww90 = zeichenbreite(u'w'), b90 = breite(QStringLiteral("Abc"));
    holetextrahmen(QStringLiteral("Abc"), 0, 5000, 4000, x1, y1, x2, y2, x3, y3, x4, y4);
    EXPECT_NEAR(std::hypot(x4 - x1, y4 - y1), b90 + ww90, 1e-6);
    EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1), 1.4 * h90, 1e-6);
    EXPECT_NEAR(x4, x1, 1e-6);
    EXPECT_GT(y4, y1);
    EXPECT_DOUBLE_EQ(holectrori(), 90);
    ctrori(0);

    // Escapes are measured as characters in the box.
    double e1, f1, e2, f2, e3, f3, e4, f4;
    const double ww0 = zeichenbreite(u'w'), bh = breite(QStringLiteral("a\\hb"));
    holetextrahmen(QStringLiteral("a\\hb"), 0, 0, 0, e1, f1, e2, f2, e3, f3, e4, f4);
    EXPECT_NEAR(e3 - e1, bh + ww0, 1e-6);
}

TEST_F(GeometriePruefungText, LineHeightIsOneLineFeedInUserUnits)
{
    EXPECT_NEAR(getzeichenhoehe(), zeichenhoehe, 1e-9);
    positn(3000, 3000);
    linefd(1);
    EXPECT_NEAR(3000 - double(yaktuell), getzeichenhoehe(), 1e-6);
    // Twice the device units per user unit in y: the same line is half as
    // many user units.
    map(0, geraetfaktor, 0, geraetfaktor / 2);
    EXPECT_NEAR(getzeichenhoehe(), zeichenhoehe / 2, 1e-9);
    // A y axis running downwards still gives a positive height.
    map(0, geraetfaktor, geraetfaktor, 0);
    EXPECT_NEAR(getzeichenhoehe(), zeichenhoehe, 1e-9);
}

// ---------------------------------------------------------------- dimension line

TEST_F(GeometriePruefungText, DimensionLineOfNoLengthDrawsNothing)
{
    const double m0 = holectrmag();
    zeichnemasslinie(true, true, true, 2000, 2000, 2000, 2000, 100, 0.5, 0, 0, 0, 0, QStringLiteral("5 m"));
    EXPECT_TRUE(trace.lines().isEmpty()) << trace.text().toStdString();
    EXPECT_DOUBLE_EQ(holectrmag(), m0);
    EXPECT_DOUBLE_EQ(holectrori(), 0);
}

TEST_F(GeometriePruefungText, DimensionLineArrowsAreCutToAQuarterWithFlagB)
{
    // 400 units long, heads asked for 150: with flag B they are cut to 100
    // and reach from each end 100 inwards; without it 150.
    auto kopfspanne = [&](bool b) {
        trace.clear();
        zeichnemasslinie(false, b, false, 1000, 2000, 1400, 2000, 150, 0.5, 0, 255, 0, 0, QString());
        // The filled heads: x range of the fill records.
        double lo = 1e9, hi = -1e9;
        for (const QString& z : trace.lines().filter(QStringLiteral("fill "))) {
            const QStringList f = z.split(u' ');
            // After "fill r g b index" come the points.
            for (int i = 5; i + 1 < f.size(); i += 2) {
                bool ok = false;
                const double x = f[i].toDouble(&ok);
                if (ok && x > 1000 + 1 && x < 1400 - 1) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        }
        return std::make_pair(lo, hi);
    };
    const double m0 = holectrmag();
    const auto geschnitten = kopfspanne(true);
    EXPECT_NEAR(geschnitten.first, 1100, 2) << trace.text().toStdString();
    EXPECT_NEAR(geschnitten.second, 1300, 2);
    const auto ungeschnitten = kopfspanne(false);
    EXPECT_NEAR(ungeschnitten.first, 1150, 2) << trace.text().toStdString();
    EXPECT_NEAR(ungeschnitten.second, 1250, 2);
    EXPECT_DOUBLE_EQ(holectrmag(), m0);
}

TEST_F(GeometriePruefungText, DimensionTextThatCannotBeShownLeavesSizeAndDirection)
{
    // Mode 1 on a line far shorter than one character: the text does not
    // fit at size 10 and 0.8 L is below the character height: no text.
    const QString text = QStringLiteral("Ein sehr langer Text zur Bemaßung");
    const double m0 = holectrmag();
    zeichnemasslinie(false, false, false, 2000, 2000, 2010, 2000, 2, 0.5, 1, 0, 0, 0, text);
    const QStringList z = trace.lines();
    EXPECT_TRUE(z.filter(QStringLiteral("text ")).isEmpty());
    EXPECT_DOUBLE_EQ(holectrmag(), m0);
    EXPECT_DOUBLE_EQ(holectrori(), 0);
    // Without a text the same line draws only its line and heads: the
    // text-less drawing is what was drawn.
    trace.clear();
    zeichnemasslinie(false, false, false, 2000, 2000, 2010, 2000, 2, 0.5, 1, 0, 0, 0, QString());
    EXPECT_EQ(trace.lines(), z);

    // Modes 0 and 2 on a short line turn the text by 90 degrees; the
    // direction afterwards is the one before, also from a turned start.
    for (int modus : {0, 2}) {
        ctrori(30);
        const double m30 = holectrmag();
        trace.clear();
        zeichnemasslinie(false, false, false, 2000, 2000, 2300, 2000, 10, 0.5, modus, 0, 0, 0, text);
        EXPECT_DOUBLE_EQ(holectrori(), 30) << modus;
        EXPECT_DOUBLE_EQ(holectrmag(), m30) << modus;
    }
    ctrori(0);
}

TEST_F(GeometriePruefungText, DimensionTextThatFitsIsCentredOnTheLine)
{
    // A long line: the text fits at the size in force and is centred on the
    // middle (x 5000), drawn with a white box.
    const QString text = QStringLiteral("12 m");
    const double w = breite(text);
    const double m0 = holectrmag();
    const int hintergrund = texthintergrundloeschen;
    trace.clear();
    zeichnemasslinie(false, false, false, 1000, 3000, 9000, 3000, 100, 0.5, 0, 0, 0, 0, text);
    const QStringList z = trace.lines();
    EXPECT_FALSE(z.filter(QStringLiteral("fill 255 255 255")).isEmpty()) << z.join(u'\n').toStdString();
    // The strokes of the text lie within its width round the middle.
    double lo = 1e9, hi = -1e9;
    for (const QString& s : z.filter(QStringLiteral("line "))) {
        const QStringList f = s.split(u' ');
        const double xa = f[1].toDouble(), ya = f[2].toDouble(), xb = f[3].toDouble(), yb = f[4].toDouble();
        if (ya == 3000 && yb == 3000)
            continue; // the dimension line itself
        if (std::abs(xa - 5000) < w && std::abs(xb - 5000) < w) {
            lo = std::min({lo, xa, xb});
            hi = std::max({hi, xa, xb});
        }
    }
    ASSERT_LT(lo, hi) << z.join(u'\n').toStdString();
    EXPECT_NEAR((lo + hi) / 2, 5000, w * 0.15);
    EXPECT_LE(hi - lo, w + 1);
    EXPECT_DOUBLE_EQ(holectrmag(), m0);
    EXPECT_DOUBLE_EQ(holectrori(), 0);
    EXPECT_EQ(texthintergrundloeschen, hintergrund);
}

TEST_F(GeometriePruefungText, FlagCAddsAnOpenHeadAtTheSecondPoint)
{
    trace.clear();
    zeichnemasslinie(false, false, false, 1000, 2000, 1400, 2000, 50, 0.5, 0, 0, 0, 0, QString());
    const QStringList ohne = trace.lines();
    trace.clear();
    zeichnemasslinie(false, false, true, 1000, 2000, 1400, 2000, 50, 0.5, 0, 0, 0, 0, QString());
    const QStringList mit = trace.lines();
    ASSERT_GT(mit.size(), ohne.size()) << mit.join(u'\n').toStdString();
    // What flag C adds are strokes at (1400, 2000), no longer than a
    // character is high.
    const double h = getzeichenhoehe();
    int amende = 0;
    for (const QString& z : mit) {
        if (ohne.contains(z) || !z.startsWith(QStringLiteral("line ")))
            continue;
        const QStringList f = z.split(u' ');
        const double xa = f[1].toDouble(), ya = f[2].toDouble(), xb = f[3].toDouble(), yb = f[4].toDouble();
        EXPECT_LE(std::hypot(xb - xa, yb - ya), h + 1) << z.toStdString();
        if (std::hypot(xa - 1400, ya - 2000) < 1.5 || std::hypot(xb - 1400, yb - 2000) < 1.5)
            ++amende;
    }
    EXPECT_GE(amende, 1) << mit.join(u'\n').toStdString();
}

// ---------------------------------------------------------------- fills on the plot file

namespace
{

/// The fill records of the plot file in the colour (r, g, b): their points.
std::vector<std::vector<std::pair<qint32, qint32>>> flaechenin(const QByteArray& d, quint8 r, quint8 g, quint8 b)
{
    auto i32 = [&](qsizetype pos) {
        quint32 v = 0;
        for (int k = 0; k < 4; ++k)
            v |= quint32(quint8(d[pos + k])) << (8 * k);
        return qint32(v);
    };
    std::vector<std::vector<std::pair<qint32, qint32>>> r_;
    for (qsizetype pos = 0; pos + 15 <= d.size(); ++pos) {
        if (i32(pos) != 4 || i32(pos + 4) != 0)
            continue;
        const qint32 n = i32(pos + 8);
        if (n < 0 || n > 5000 || quint8(d[pos + 12]) != r || quint8(d[pos + 13]) != g || quint8(d[pos + 14]) != b ||
            pos + 15 + 8 * qsizetype(n) > d.size())
            continue;
        std::vector<std::pair<qint32, qint32>> punkte;
        for (qint32 k = 0; k < n; ++k)
            punkte.emplace_back(i32(pos + 15 + 8 * k), i32(pos + 19 + 8 * k));
        r_.push_back(punkte);
    }
    return r_;
}

class GeometriePruefungPlotdatei : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        textausgabeanmelden();
        dateigeraeteanmelden();
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        cadstreamoffen = false;
        weltkoordinatengesetzt = false;
    }
    void TearDown() override
    {
        plotdateischliessen();
        setzekerneltext(nullptr);
        KernelTest::TearDown();
    }
};

} // namespace

// A filled area reaching beyond the clip area on every side (a hatched
// section seen through a smaller window) is written as the part it covers:
// the whole clip rectangle.
TEST_F(GeometriePruefungPlotdatei, AFillRoundTheWholeClipAreaIsWrittenAsTheClipArea)
{
    const QString pfad = platform::newTestFolder() + QStringLiteral("flaeche.cad");
    grinit(pfad, int(OutputDevice::PlotFile), false, 297, 1);
    ASSERT_TRUE(cadstreamoffen);
    pspace(0, 1, 0, 1);
    cspace(0, 1, 0, 1);
    map(0, geraetfaktor, 0, geraetfaktor);
    const double cx1 = clipxmin, cx2 = clipxmax, cy1 = clipymin, cy2 = clipymax;
    ASSERT_LT(cx1, cx2);
    ASSERT_LT(cy1, cy2);
    farbtabelle[9] = {1, 2, 3};
    tfillpoly gross;
    initpoly(gross);
    const double dx = cx2 - cx1, dy = cy2 - cy1;
    for (auto [x, y] : {std::pair{cx1 - dx, cy1 - dy}, {cx2 + dx, cy1 - dy}, {cx2 + dx, cy2 + dy}, {cx1 - dx, cy2 + dy}})
        addpoly(gross, qint32(x), qint32(y));
    fuellepoly(gross, 9);
    // For comparison a fill wholly inside, written as it is.
    farbtabelle[10] = {4, 5, 6};
    tfillpoly klein;
    initpoly(klein);
    for (auto [x, y] : {std::pair{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}})
        addpoly(klein, x, y);
    fuellepoly(klein, 10);
    ASSERT_TRUE(plotdateischliessen());

    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray daten = f.readAll();
    const auto innen = flaechenin(daten, 4, 5, 6);
    ASSERT_EQ(innen.size(), 1u);
    const qint32 v = kPlotversatz;
    EXPECT_EQ(innen[0], (std::vector<std::pair<qint32, qint32>>{
                            {1000 - v, 1000 - v}, {3000 - v, 1000 - v}, {3000 - v, 2000 - v}, {1000 - v, 2000 - v}}));
    const auto flaechen = flaechenin(daten, 1, 2, 3);
    ASSERT_EQ(flaechen.size(), 1u);
    const auto& p = flaechen[0];
    ASSERT_GE(p.size(), 4u);
    // Shoelace area and extent of what was written, back in device units.
    double flaeche = 0;
    qint32 xlo = INT_MAX, xhi = INT_MIN, ylo = INT_MAX, yhi = INT_MIN;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        flaeche += double(a.first) * b.second - double(b.first) * a.second;
        xlo = std::min(xlo, a.first + kPlotversatz);
        xhi = std::max(xhi, a.first + kPlotversatz);
        ylo = std::min(ylo, a.second + kPlotversatz);
        yhi = std::max(yhi, a.second + kPlotversatz);
    }
    EXPECT_NEAR(xlo, cx1, 1);
    EXPECT_NEAR(xhi, cx2, 1);
    EXPECT_NEAR(ylo, cy1, 1);
    EXPECT_NEAR(yhi, cy2, 1);
    EXPECT_NEAR(std::abs(flaeche) / 2, dx * dy, 0.01 * dx * dy);
}
