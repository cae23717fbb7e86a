// Layer texts: laying out the line modes, drawing left and right of the
// column, the fit test, and a layer's SEP short text applied to the layer.
#include "logtest.h"

#include "profiles/schichttexte.h"
#include "sep/sep.h"

#include <array>
#include <iterator>

using logtest::LogTest;

TEST(Teileschichttext, LineModes)
{
    qint32 n = 0;
    double h = 0;
    // Mode 102 with an empty B has one line.
    teileschichttext(QStringLiteral("Sand"), QStringLiteral("feucht"), QString(), n, h, 102, 50, 6, 6, 1, 1,
                     1);
    EXPECT_EQ(n, 1);
    EXPECT_DOUBLE_EQ(h, 1 + 1.2);
    // ",," becomes ", " and lines break only after a blank or comma beyond 20 characters.
    teileschichttext(QStringLiteral("Mittelsand,"), QStringLiteral("schwach schluffig"),
                     QStringLiteral("braun"), n, h, 103, 20, 6, 5, 2, 1, 1);
    EXPECT_EQ(textzeilen[1], QStringLiteral("Mittelsand,  schwach "));
    EXPECT_EQ(textzeilen[2], QStringLiteral("schluffig, braun"));
    EXPECT_EQ(n, 2);
    EXPECT_DOUBLE_EQ(h, 0.2 + 1.2 * 2 * 2);
    // Mode 104: A1 alone on line 1.
    teileschichttext(QStringLiteral("Ton"), QStringLiteral("steif"), QStringLiteral("grau"), n, h, 104, 50, 5,
                     6, 2, 1, 1);
    EXPECT_EQ(textzeilen[1], QStringLiteral("Ton"));
    EXPECT_EQ(textzeilen[2], QStringLiteral("steif, grau"));
    EXPECT_DOUBLE_EQ(h, 1 + 1.2 * (2 + 1) + 1);
    // More than 20 lines lose the rest.
    QString lang;
    for (int i = 0; i < 40; ++i)
        lang += QStringLiteral("wort ");
    teileschichttext(lang, QString(), QString(), n, h, 103, 1, 6, 6, 1, 1, 1);
    EXPECT_EQ(n, kTextzeilenMax);
    // Other modes leave count and height alone.
    n = 7;
    h = 3;
    teileschichttext(QStringLiteral("x"), QString(), QString(), n, h, 99, 50, 6, 6, 1, 1, 1);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(h, 3);
    // No lines: the fit test is true for any two levels.
    for (QString& z : textzeilen)
        z.clear();
    EXPECT_TRUE(textpasst(1.0, 1.001));
}

// The line breaking of the running modes gives the lines of the plain rule,
// character by character: a line takes characters until a blank or comma
// makes it longer than the stroke limit; past the last line the rest is lost.
TEST(Teileschichttext, LinesAsTheCharacterByCharacterRule)
{
    auto schlicht = [](const QString& a1, const QString& a2, const QString& b, quint8 modus, int anschlaege) {
        std::array<QString, kTextzeilenMax + 1> z;
        QString puffer;
        int zeile = 1;
        if (modus == 104) {
            z[1] = a1;
            zeile = 2;
        } else {
            puffer = a1;
        }
        for (const QString* t : {&a2, &b}) {
            if (t->isEmpty())
                continue;
            if (!puffer.isEmpty())
                puffer += QStringLiteral(", ");
            puffer += *t;
        }
        for (int i = 1; i < puffer.size(); ++i)
            if (puffer[i] == u',' && puffer[i - 1] == u',')
                puffer[i] = u' ';
        for (QChar c : puffer) {
            if (zeile > kTextzeilenMax)
                break;
            z[size_t(zeile)] += c;
            if ((c == u' ' || c == u',') && z[size_t(zeile)].size() > anschlaege)
                ++zeile;
        }
        return z;
    };
    const QString woerter[] = {QStringLiteral("Sand"),
                               QStringLiteral("schwach schluffig"),
                               QStringLiteral(","),
                               QStringLiteral(" "),
                               QStringLiteral("Kies,"),
                               QStringLiteral("x"),
                               QString(),
                               QStringLiteral("sehr  locker"),
                               QStringLiteral(",,"),
                               QStringLiteral("Ton, steif")};
    quint32 saat = 3u;
    auto wuerfel = [&](int n) {
        saat = saat * 2654435761u + 7u;
        return int((saat >> 16) % quint32(n));
    };
    auto text = [&] {
        QString t;
        for (int k = wuerfel(12); k > 0; --k)
            t += woerter[wuerfel(int(std::size(woerter)))];
        return t;
    };
    for (int fall = 0; fall < 3000; ++fall) {
        const QString a1 = text(), a2 = text(), b = text();
        const quint8 modus = fall % 2 == 0 ? 103 : 104;
        const int anschlaege = fall % 5 == 0 ? wuerfel(3) : wuerfel(40);
        qint32 n = 0;
        double h = 0;
        teileschichttext(a1, a2, b, n, h, modus, quint8(anschlaege), 6, 6, 1, 1, 1);
        const auto erwartet = schlicht(a1, a2, b, modus, anschlaege);
        for (int z = 1; z <= kTextzeilenMax; ++z)
            ASSERT_EQ(textzeilen[size_t(z)], erwartet[size_t(z)]) << fall << " line " << z;
    }
}

TEST_F(LogTest, OneLineLeftOfTheColumnEndsAtItsStart)
{
    qint32 n = 0;
    double h = 0;
    teileschichttext(QStringLiteral("Sand"), QStringLiteral("kiesig"), QStringLiteral("braun"), n, h, 101, 50,
                     6, 6, 1, 1, 1);
    positn(20, 99);
    double x0 = 0, y0 = 0;
    holeposition(x0, y0);
    schichttextrand[1] = 1e20f;
    schreibeschichttext(n, 101, NEIN, 1, 30, 25);
    merketextrand(schichttextrand[1], false);
    double x = 0, y = 0;
    holeposition(x, y);
    EXPECT_LT(x, x0);
    EXPECT_NEAR(schichttextrand[1], x, 1e-4);
    // Measure the line drawn left: its three parts end exactly at x0.
    ctrmag(30);
    const double a1 = textbreite(QStringLiteral("Sand, "));
    ctrmag(25);
    const double rest = textbreite(QStringLiteral("kiesig, ")) + textbreite(QStringLiteral("braun"));
    EXPECT_NEAR(x0 - x, a1 + rest, 1e-6);
    // Switched off: nothing drawn.
    trace.clear();
    bohrprofiltexteeintragen = NEIN;
    schreibeschichttext(n, 101, JA, 1, 30, 25);
    EXPECT_TRUE(trace.lines().isEmpty());
}

// A layer whose Text A2 or B is empty reads as its other texts alone in
// every line mode: an empty text adds no ", " to the line it would join.
TEST_F(LogTest, EmptyTextsJoinNothingInAnyLineMode)
{
    struct Fall {
        const char *a1, *a2, *b;
    };
    const Fall faelle[] = {
        {"Sand", "kiesig", "braun"}, {"Sand", "", "braun"}, {"Sand", "kiesig", ""}, {"Sand", "", ""},
        {"", "kiesig", "braun"},     {"", "", "braun"},     {"", "kiesig", ""}};
    // The lines a mode draws, each joining its non-empty texts by ", ".
    auto verbunden = [](QStringList teile) {
        teile.removeAll(QString());
        return teile.join(QStringLiteral(", "));
    };
    texthintergrundloeschen = NEIN; // no white boxes between the pieces of a line
    for (const int modus : {101, 102, 103, 104}) {
        for (const Fall& f : faelle) {
            const QString a1 = QString::fromUtf8(f.a1), a2 = QString::fromUtf8(f.a2),
                          b = QString::fromUtf8(f.b);
            auto p = profil(5, {{2.0f, {30, 0, 0, 0}}});
            p->mehrzeilig = quint8(modus);
            p->maxanschlaege = 60;
            p->lage(1).ftxt = a1;
            p->lage(1).dtxt11 = a2;
            p->lage(1).dtxt2l = b;
            trace.clear();
            logtest::Textprotokoll t(trace);
            ASSERT_TRUE(zeichneprofil(0, *p, false));
            // The layer's lines: the texts made of its words.
            QStringList gezeichnet;
            for (const QString& z : t.texte())
                if (z.contains(QStringLiteral("Sand")) || z.contains(QStringLiteral("kiesig")) ||
                    z.contains(QStringLiteral("braun")))
                    gezeichnet << z.trimmed();
            QStringList erwartet;
            switch (modus) {
            case 101:
            case 103:
                erwartet << verbunden({a1, a2, b});
                break;
            case 102:
                erwartet << verbunden({a1, a2}) << b;
                break;
            case 104:
                erwartet << a1 << verbunden({a2, b});
                break;
            }
            erwartet.removeAll(QString());
            EXPECT_EQ(gezeichnet, erwartet)
                << "mode " << modus << ": \"" << f.a1 << "\" \"" << f.a2 << "\" \"" << f.b << "\"";
        }
    }
    // A log that shows the short text passes it alone: it is drawn as it is.
    for (const int modus : {101, 102, 103, 104}) {
        auto p = profil(5, {{2.0f, {30, 0, 0, 0}}});
        p->mehrzeilig = quint8(modus);
        p->maxanschlaege = 60;
        p->kurztextnehmen = JA;
        p->lage(1).sktxt1 = QStringLiteral("mS, u, br");
        trace.clear();
        logtest::Textprotokoll t(trace);
        ASSERT_TRUE(zeichneprofil(0, *p, false));
        EXPECT_TRUE(t.texte().contains(QStringLiteral("mS, u, br"))) << "mode " << modus;
    }
}

TEST(Konsistenzcode, MasksLastMatchWins)
{
    EXPECT_EQ(konsistenzcode(0), 0);
    EXPECT_EQ(konsistenzcode(0x80), 1);
    EXPECT_EQ(konsistenzcode(0x01), 7);
    EXPECT_EQ(konsistenzcode(0x20 | 0x40), 23);
    EXPECT_EQ(konsistenzcode(0x10 | 0x20), 34);
    EXPECT_EQ(konsistenzcode(0x08 | 0x04), 56);
    EXPECT_EQ(konsistenzcode(0x200 | 0x1000), 12);
    EXPECT_EQ(konsistenzcode(0x10000), 16);
}

TEST(Bereinigekonsistenzen, DropsCodeZeroAndClosesGaps)
{
    auto p = neuesrks(1);
    p->konct = 4;
    p->kon[1] = {0, 1, 0};
    p->kon[2] = {1, 2, 4};
    p->kon[3] = {2, 3, 0};
    p->kon[4] = {3, 4, 5};
    bereinigekonsistenzen(*p);
    EXPECT_EQ(p->konct, 2);
    EXPECT_EQ(p->kon[1].konart, 4);
    EXPECT_EQ(p->kon[2].konart, 5);
    EXPECT_EQ(p->kon[3], (konsz{0, 0, 0}));
}

namespace
{

/// The shipped catalogue in the global interpreter for the test's life.
struct GlobalInterpreter {
    std::unique_ptr<tsep> s = std::make_unique<tsep>();
    tsep* alt = sep;
    GlobalInterpreter()
    {
        EXPECT_TRUE(s->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        s->altecodenummernvergabe = 5;
        sep = s.get();
    }
    ~GlobalInterpreter() { sep = alt; }
};

} // namespace

TEST(Interpretiereschicht, TextsCodesGroundwaterAndSamples)
{
    GlobalInterpreter gi;
    auto p = neuesrks(1);
    reserviereschichten(*p, 2);
    p->schct = 2;
    p->lage(2).tiefe = 5;
    p->gwpnb = 9;
    p->gwpnb_str = QStringLiteral("9.00 alt");
    EXPECT_TRUE(interpretiereschicht(*p, 1, QStringLiteral("2.40/qh/fS;u2/f/br=gr/feu/1.5-2.4,2(bgp)")));
    const lag& s = p->lage(1);
    EXPECT_FLOAT_EQ(s.tiefe, 2.4f);
    EXPECT_EQ(s.ftxt, QStringLiteral("Feinsand"));
    EXPECT_EQ(s.bodart[1], 31);
    EXPECT_EQ(s.bodart[2], 20);
    ASSERT_EQ(p->txtct1, 1);
    EXPECT_FLOAT_EQ(p->txtli1[1].tiefe, 2.4f);
    EXPECT_EQ(p->txtli1[1].artderprobe, 3);
    // A second run reuses the sample at the same depth.
    interpretiereschicht(*p, 1, QStringLiteral("2.40/qh/fS;u2/f/br=gr/feu/1.5-2.4,2(bgp)"));
    EXPECT_EQ(p->txtct1, 1);
    // Groundwater in the text replaces the level; a level not given stays.
    interpretiereschicht(*p, 1, QStringLiteral("2.40//S///gwr,2.35,'nach 2 Tagen'"));
    EXPECT_FLOAT_EQ(p->gwpruhe, 2.35f);
    EXPECT_EQ(p->gwpruhe_str, QStringLiteral("2.35 nach 2 Tagen"));
    EXPECT_FLOAT_EQ(p->gwpnb, 9.0f);
    EXPECT_EQ(p->gwpnb_str, QStringLiteral("9.00 alt"));
}

TEST(Interpretiereschicht, ConsistencyFollowsTheLayer)
{
    GlobalInterpreter gi;
    auto p = neuesrks(1);
    reserviereschichten(*p, 2);
    p->schct = 2;
    p->lage(1).tiefe = 2.0f;
    p->lage(2).tiefe = 4.0f;
    p->konct = 2;
    p->kon[1] = {0.0f, 2.0f, 5};
    p->kon[2] = {2.0f, 4.0f, 4};
    // The depth moves from 2.0 to 2.5: the interval below now starts at 2.5.
    interpretiereschicht(*p, 1, QStringLiteral("2.5//S///kos5"));
    EXPECT_EQ(p->konct, 3);
    EXPECT_EQ(p->kon[1].konart, 0); // the old interval of the layer, dropped later
    EXPECT_EQ(p->kon[2], (konsz{2.5f, 4.0f, 4}));
    EXPECT_EQ(p->kon[3], (konsz{0.0f, 2.5f, 2}));
    bereinigekonsistenzen(*p);
    EXPECT_EQ(p->konct, 2);
    // Without consistency the layer's interval goes and the gap closes.
    interpretiereschicht(*p, 1, QStringLiteral("2.5//S"));
    ASSERT_EQ(p->konct, 1);
    EXPECT_EQ(p->kon[1], (konsz{2.5f, 4.0f, 4}));
}
