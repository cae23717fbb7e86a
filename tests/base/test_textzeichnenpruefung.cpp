// Texts with inline escapes, the white box behind a text and the text of a
// dimension line, read off the text trace in a Windows-font slot: there a
// text is one record with its place, slot, direction and size.
#include "tests/graphics/kerneltest.h"

#include "graphics/kerneltext.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"

#include <cmath>

using kerneltest::KernelTest;

namespace
{

/// One `text` record of the trace.
struct Text {
    double x = 0, y = 0;
    int slot = -1;
    double richtung = 0, groesse = 0;
    QString zeichen;
};

QList<Text> texte(const QStringList& zeilen)
{
    QList<Text> r;
    for (const QString& z : zeilen) {
        if (!z.startsWith(QStringLiteral("text ")))
            continue;
        const qsizetype q = z.indexOf(u'"');
        const QStringList f = z.left(q).split(u' ', Qt::SkipEmptyParts);
        Text t;
        t.x = f[1].toDouble();
        t.y = f[2].toDouble();
        t.slot = f[3].toInt();
        t.richtung = f[4].toDouble();
        t.groesse = f[5].toDouble();
        t.zeichen = z.mid(q + 1, z.size() - q - 2);
        r << t;
    }
    return r;
}

class TextZeichnenPruefung : public KernelTest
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
        setwindowsschriften(true);
        setzezeichensatzschrift(3, QStringLiteral("Liberation Serif"));
        ASSERT_TRUE(istwindowsschrift(3));
        ctrmag(20);
        ctrori(0);
        ASSERT_NEAR(holectrmag(), 20, 0.01); // the slot switch adds a trace
        slot0 = aktzeichensatz;
        ASSERT_TRUE(istwindowsschrift(slot0));
        trace.clear();
    }
    void TearDown() override
    {
        setwindowsschriften(false);
        setzekerneltext(nullptr);
        KernelTest::TearDown();
    }
    /// One line feed and the width of a text at size m (size and place
    /// restored).
    double zeile(double m)
    {
        const double m0 = holectrmag();
        const long double x = xaktuell, y = yaktuell;
        ctrmag(m);
        positn(0, 0);
        linefd(-1);
        const double h = double(yaktuell);
        ctrmag(m0);
        xaktuell = x;
        yaktuell = y;
        return h;
    }
    double breite(const QString& t, double m)
    {
        const double m0 = holectrmag();
        ctrmag(m);
        double b = 0;
        holetextbreite(t, b);
        ctrmag(m0);
        return b;
    }
    QList<Text> gezeichnet(const QString& text, double x, double y)
    {
        trace.clear();
        positn(x, y);
        zeichnetext(text, true);
        return texte(trace.lines());
    }
    int slot0 = 0;
};

} // namespace

TEST_F(TextZeichnenPruefung, SuperscriptIsHalfALineUpAtTwoThirdsOfTheSize)
{
    const double l20 = zeile(20), wm = breite(QStringLiteral("m"), 20);
    for (const char* text : {"m\\h2\\e", "m\\h2"}) {
        SCOPED_TRACE(text);
        const QList<Text> t = gezeichnet(QString::fromLatin1(text), 3000, 3000);
        ASSERT_EQ(t.size(), 2) << trace.text().toStdString();
        EXPECT_EQ(t[0].zeichen, QStringLiteral("m"));
        EXPECT_NEAR(t[0].groesse, 20, 0.01);
        EXPECT_NEAR(t[0].y, 3000, 0.5);
        EXPECT_EQ(t[1].zeichen, QStringLiteral("2"));
        EXPECT_NEAR(t[1].groesse, 13, 0.01);
        EXPECT_EQ(t[1].slot, slot0);
        EXPECT_NEAR(t[1].x, 3000 + wm, 1);
        EXPECT_NEAR(t[1].y, 3000 + 0.5 * l20, 1);
        EXPECT_NEAR(holectrmag(), 20, 0.01);
        EXPECT_EQ(aktzeichensatz, slot0);
        EXPECT_NEAR(double(yaktuell), 3000, 1e-6) << "back on the line";
    }
    // Text after the end escape is on the line again at the full size.
    const QList<Text> t = gezeichnet(QStringLiteral("m\\h2\\ex"), 3000, 3000);
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[2].zeichen, QStringLiteral("x"));
    EXPECT_NEAR(t[2].groesse, 20, 0.01);
    EXPECT_NEAR(t[2].y, 3000, 0.5);
}

TEST_F(TextZeichnenPruefung, SubscriptAndTheChangeBetweenBothLevels)
{
    const double l20 = zeile(20), l13 = zeile(13);
    // Subscript: 0.15 of a line down at the full size.
    QList<Text> t = gezeichnet(QStringLiteral("H\\t2\\eO"), 3000, 3000);
    ASSERT_EQ(t.size(), 3) << trace.text().toStdString();
    EXPECT_NEAR(t[1].groesse, 13, 0.01);
    EXPECT_NEAR(t[1].y, 3000 - 0.15 * l20, 1);
    EXPECT_NEAR(t[2].y, 3000, 0.5);
    EXPECT_NEAR(t[2].groesse, 20, 0.01);
    // Superscript straight after subscript: 0.15 and 0.5 lines up.
    t = gezeichnet(QStringLiteral("\\t\\hx"), 3000, 3000);
    ASSERT_EQ(t.size(), 1) << trace.text().toStdString();
    EXPECT_NEAR(t[0].groesse, 13, 0.01);
    EXPECT_NEAR(t[0].y, 3000 - 0.15 * l20 + 0.65 * l13, 1);
    EXPECT_NEAR(holectrmag(), 20, 0.01);
}

TEST_F(TextZeichnenPruefung, CharacterSetEscapesTypeInTheirSlotAndReturnAtTheEnd)
{
    const QList<Text> t = gezeichnet(QStringLiteral("x\\3abc"), 3000, 3000);
    ASSERT_EQ(t.size(), 2) << trace.text().toStdString();
    EXPECT_EQ(t[0].slot, slot0);
    EXPECT_EQ(t[1].slot, 3);
    EXPECT_EQ(t[1].zeichen, QStringLiteral("abc"));
    EXPECT_NEAR(t[1].y, 3000, 0.5);
    EXPECT_EQ(aktzeichensatz, slot0) << "the slot in force before";
    EXPECT_NEAR(holectrmag(), 20, 0.1);

    // "\e" ends the slot change before the end of the text.
    // Characters before a further backslash are typed one by one.
    const QList<Text> u = gezeichnet(QStringLiteral("\\3ab\\ecd"), 3000, 3000);
    ASSERT_EQ(u.size(), 3) << trace.text().toStdString();
    EXPECT_EQ(u[0].slot, 3);
    EXPECT_EQ(u[1].slot, 3);
    EXPECT_EQ(u[0].zeichen + u[1].zeichen, QStringLiteral("ab"));
    EXPECT_EQ(u[2].slot, slot0);
    EXPECT_EQ(u[2].zeichen, QStringLiteral("cd"));
}

TEST_F(TextZeichnenPruefung, WhatIsNoEscapeIsTypedAsItStands)
{
    const struct {
        const char* text;
        const char* getippt;
    } faelle[] = {
        {"", ""},
        {"\\", "\\"},
        {"a\\", "a\\"},
        {"\\q\\", "\\q\\"},
        {"\\z3", "\\z3"},
        {"5\\0", "5\\0"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const QList<Text> t = gezeichnet(QString::fromLatin1(f.text), 3000, 3000);
        QString alles;
        for (const Text& x : t) {
            EXPECT_EQ(x.slot, slot0);
            EXPECT_NEAR(x.groesse, 20, 0.01);
            EXPECT_NEAR(x.y, 3000, 0.5);
            alles += x.zeichen;
        }
        // The trace escapes a backslash by a backslash.
        EXPECT_EQ(alles.replace(QStringLiteral("\\\\"), QStringLiteral("\\")), QString::fromLatin1(f.getippt));
        EXPECT_NEAR(double(xaktuell), 3000 + breite(QString::fromLatin1(f.getippt), 20), 0.05);
    }
}

TEST_F(TextZeichnenPruefung, AlignedTextsAreMeasuredWithoutTheirEscapes)
{
    const double w = breite(QStringLiteral("m2"), 20);
    const QString text = QStringLiteral("m\\h2\\e");
    trace.clear();
    positn(5000, 3000);
    zeichnetextmitte(text, true);
    QList<Text> t = texte(trace.lines());
    ASSERT_FALSE(t.isEmpty());
    EXPECT_NEAR(t[0].x, 5000 - w / 2, 1);
    trace.clear();
    positn(5000, 3000);
    zeichnetextrechts(text, true);
    t = texte(trace.lines());
    ASSERT_FALSE(t.isEmpty());
    EXPECT_NEAR(t[0].x, 5000 - w, 1);
    EXPECT_NEAR(holectrmag(), 20, 0.01);
}

TEST_F(TextZeichnenPruefung, WhiteBoxCornersAroundTheTextWithoutEscapes)
{
    const double l = zeile(20), ww = breite(QStringLiteral("w"), 20), w = breite(QStringLiteral("m2"), 20);
    trace.clear();
    positn(5000, 3000);
    zeichnetextweissunuebersetzt(QStringLiteral("m\\h2\\e"));
    const QStringList z = trace.lines();
    const QStringList fills = z.filter(QStringLiteral("fill "));
    ASSERT_EQ(fills.size(), 1) << z.join(u'\n').toStdString();
    const QStringList f = fills[0].split(u' ');
    ASSERT_EQ(f.mid(1, 3), (QStringList{QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255")}));
    const int n = f[4].toInt();
    ASSERT_GE(n, 4);
    const double erwartet[4][2] = {
        {5000 - ww / 4, 3000 - 0.28 * l},
        {5000 - ww / 4, 3000 + 1.17 * l},
        {5000 + w + ww / 2, 3000 + 1.17 * l},
        {5000 + w + ww / 2, 3000 - 0.28 * l},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(f[5 + 2 * i].toDouble(), erwartet[i][0], 1) << "corner " << i;
        EXPECT_NEAR(f[6 + 2 * i].toDouble(), erwartet[i][1], 1) << "corner " << i;
    }
    const QList<Text> t = texte(z);
    ASSERT_EQ(t.size(), 2);
    EXPECT_NEAR(t[0].x, 5000, 0.5);
    EXPECT_NEAR(t[0].y, 3000, 0.5);
}

TEST_F(TextZeichnenPruefung, DimensionTextPlaceByMode)
{
    // A long horizontal line: the text fits and is centred on its middle,
    // above the line in mode 0, below it in 1 and 2, on it in other modes.
    const QString text = QStringLiteral("12 m");
    const double l = zeile(20), w = breite(text, 20);
    const struct {
        int modus;
        double zeilen; // lines down from the line
    } faelle[] = {{0, -0.35}, {1, 0.5}, {2, 1.5}, {3, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.modus);
        trace.clear();
        zeichnemasslinie(false, false, false, 1000, 3000, 9000, 3000, 100, 0.5, f.modus, 0, 0, 0, text);
        const QList<Text> t = texte(trace.lines());
        ASSERT_EQ(t.size(), 1) << trace.text().toStdString();
        EXPECT_EQ(t[0].zeichen, text);
        EXPECT_NEAR(t[0].groesse, 20, 0.01);
        EXPECT_DOUBLE_EQ(t[0].richtung, 0);
        EXPECT_NEAR(t[0].x, 5000 - w / 2, 1);
        EXPECT_NEAR(t[0].y, 3000 - f.zeilen * l, 1);
        EXPECT_NEAR(holectrmag(), 20, 0.01);
    }
}

TEST_F(TextZeichnenPruefung, DimensionTextThatDoesNotFitIsMadeSmallerOrTurned)
{
    const QString text = QStringLiteral("Bemaßungstext lang");
    const double w = breite(text, 20);
    const double m0 = holectrmag();
    double s = 50;
    auto ziehe = [&](double laenge, int modus) {
        trace.clear();
        zeichnemasslinie(false, false, false, 1000, 3000, 1000 + laenge, 3000, s, 0.5, modus, 0, 0, 0, text);
        EXPECT_DOUBLE_EQ(holectrmag(), m0) << "size restored";
        EXPECT_DOUBLE_EQ(holectrori(), 0) << "direction restored";
        return texte(trace.lines());
    };
    // Room for three quarters of the text: size 15, in line.
    for (int modus : {0, 1}) {
        SCOPED_TRACE(modus);
        const double rand = modus == 1 ? 2.8 * s : 1.4 * s;
        const QList<Text> t = ziehe(0.75 * w + rand, modus);
        ASSERT_EQ(t.size(), 1) << trace.text().toStdString();
        EXPECT_NEAR(t[0].groesse, 15, 0.01);
        EXPECT_DOUBLE_EQ(t[0].richtung, 0);
    }
    // Mode 1 with room for a third even with the smaller margin: size 10,
    // turned by -90 degrees across the line (0.8 L is far above a line).
    {
        const double laenge = w / 3 + 1.4 * s;
        const QList<Text> t = ziehe(laenge, 1);
        ASSERT_EQ(t.size(), 1) << trace.text().toStdString();
        EXPECT_NEAR(t[0].groesse, 10, 0.01);
        EXPECT_NEAR(std::fmod(t[0].richtung + 360, 360), 270, 0.001);
    }
    // Mode 1 where the text is less than half the room with the wide
    // margin but fits with the narrow one: as it was, in line.
    {
        s = w / 2.5;
        const double laenge = w + 1.4 * s + 5; // 20 (L - 2.8 s) / w below 10
        const QList<Text> t = ziehe(laenge, 1);
        s = 50;
        ASSERT_EQ(t.size(), 1) << trace.text().toStdString();
        EXPECT_NEAR(t[0].groesse, 20, 0.01);
        EXPECT_DOUBLE_EQ(t[0].richtung, 0);
    }
    // Modes 0 and 2: turned by +90 degrees; the size stays while the room
    // is more than a line, else shrinks to it.
    const double h = getzeichenhoehe();
    for (int modus : {0, 2}) {
        SCOPED_TRACE(modus);
        QList<Text> t = ziehe(w / 3 + 1.4 * s, modus);
        ASSERT_EQ(t.size(), 1) << trace.text().toStdString();
        EXPECT_NEAR(t[0].groesse, 20, 0.01);
        EXPECT_NEAR(t[0].richtung, 90, 0.001);
        t = ziehe(0.75 * h + 1.4 * s, modus);
        ASSERT_EQ(t.size(), 1) << trace.text().toStdString();
        EXPECT_NEAR(t[0].groesse, 15, 0.01);
        EXPECT_NEAR(t[0].richtung, 90, 0.001);
        // Too little room even for size 10: no text.
        EXPECT_TRUE(ziehe(0.4 * h + 1.4 * s, modus).isEmpty()) << trace.text().toStdString();
    }
}
