// Text output checked stroke by stroke on the text trace: umlauts, sharp s,
// degree and other signs of the standard font placed where the font file
// puts them (upright and turned), a hand-made font read and typed with its
// letter spacing, empty texts, texts of 255 characters, the alignments and
// line feeds across the text direction, the placement test of the character
// space, the Windows-font advance rules, and the named pens and text sizes
// with their lines in the settings file.
#include "kerneltest.h"

#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "graphics/kerneltext.h"
#include "graphics/quorstif.h"
#include "graphics/schriften.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/support/protokoll.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

using kerneltest::KernelTest;

namespace
{

/// Round half to even, as the kernel rounds device units.
qint32 runden(double v) { return qint32(std::nearbyint(v)); }

/// A line record with its two ends in a fixed order (the direction a stroke
/// is drawn in is not seen on the sheet).
QString strecke(qint32 ax, qint32 ay, qint32 bx, qint32 by)
{
    if (std::pair(bx, by) < std::pair(ax, ay)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    return QStringLiteral("%1 %2 %3 %4").arg(ax).arg(ay).arg(bx).arg(by);
}

class TextAusgabePruefSpur : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        textausgabeanmelden();
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        ASSERT_TRUE(ladezeichensatz(true, 2, QStringLiteral("Boden.stz")));
        textsteuerzeichen = u'@';
        texthintergrundloeschen = JA;
        textfaktor = 1;
    }
    void TearDown() override
    {
        textfaktor = 1;
        setzeunsichtbar(false);
        setwindowsschriften(false);
        if (aktzeichensatz != 1)
            choosecharset(1);
        ctrori(0);
        setzekerneltext(nullptr);
        KernelTest::TearDown();
    }

    /// A picture on the trace, user units = device units, the character
    /// space over the whole sheet.
    void start()
    {
        traceStart();
        pspace(0, 1.4, 0, 1);
        cspace(0, 1.4, 0, 1);
        map(0, 1.4 * geraetfaktor, 0, geraetfaktor);
        trace.clear();
    }

    /// The trace's line records, each with its ends in a fixed order.
    QStringList striche() const
    {
        QStringList l;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("line ")))
                continue;
            const QStringList f = z.split(u' ');
            l << strecke(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
        }
        return l;
    }

    /// The strokes a stroke-font text must leave when typed from (x, y) in
    /// the current slot, size and direction, worked out from the font's
    /// table: each character at its rounded position, its strokes scaled,
    /// turned by the whole-degree direction, and the position moved by the
    /// width plus the letter spacing. Returns the position after the text.
    std::pair<double, double> erwartet(const QString& t, double x, double y, QStringList& l) const
    {
        const t_char_vec& z = *zeichensatz(aktzeichensatz);
        const double f = zeichenfaktor;
        for (const QChar ch : t) {
            const tzeichen& c = z.c[size_t(stzcode(ch))];
            const qint32 px = runden(x), py = runden(y);
            for (const tstrich& s : c.striche) {
                if (gedreht == 0) {
                    l << strecke(runden(s.x1 * f + px), runden(s.y1 * f + py), runden(s.x2 * f + px),
                                 runden(s.y2 * f + py));
                } else {
                    auto ende = [&](double X, double Y) {
                        return std::pair(px + runden(X * textcos * f) - runden(Y * textsin * f),
                                         py + runden(Y * textcos * f) + runden(X * textsin * f));
                    };
                    const auto a = ende(s.x1, s.y1), b = ende(s.x2, s.y2);
                    l << strecke(a.first, a.second, b.first, b.second);
                }
            }
            if (ch.unicode() != textsteuerzeichen) {
                x += (c.breite + z.sperrung) * f * textcos;
                y += (c.breite + z.sperrung) * f * textsin;
            }
        }
        return {x, y};
    }

    /// Width of a stroke-font text along its direction in device units.
    double breite(const QString& t) const
    {
        const t_char_vec& z = *zeichensatz(aktzeichensatz);
        double s = 0;
        for (const QChar ch : t)
            if (ch.unicode() != textsteuerzeichen)
                s += (z.c[size_t(stzcode(ch))].breite + z.sperrung) * zeichenfaktor;
        return s;
    }
};

// ---------------------------------------------------------------------------
// Special characters of German texts

// Umlauts, sharp s, degree, micro, plus-minus, the superscripts and the euro
// sign are typed with the strokes of their own entries, upright, turned by
// whole and by broken angles, and below half a degree upright again.
TEST_F(TextAusgabePruefSpur, SpecialCharactersAreDrawnWithTheirOwnStrokesAtEveryDirection)
{
    start();
    const QString text = QStringLiteral("ÄÖÜäöüß°µ±²³€ 12,5°C");
    for (const double richtung : {0.0, 30.0, 90.0, 200.0, 301.5, 0.4}) {
        SCOPED_TRACE(richtung);
        ctrori(richtung);
        ctrmag(25);
        trace.clear();
        const double x0 = 6000.4, y0 = 6000.6;
        positn(x0, y0);
        QStringList soll;
        const auto [xe, ye] = erwartet(text, x0, y0, soll);
        typecsdirekt(text);
        ASSERT_FALSE(soll.isEmpty());
        EXPECT_EQ(striche(), soll);
        EXPECT_NEAR(double(xaktuell), xe, 1e-6);
        EXPECT_NEAR(double(yaktuell), ye, 1e-6);
    }
    // Each special character has strokes of its own: none is drawn as the
    // replacement "?".
    ctrori(0);
    QStringList frage;
    erwartet(QStringLiteral("?"), 0, 0, frage);
    for (const QChar c : QStringLiteral("ÄÖÜäöüß°µ±²³€")) {
        QStringList l;
        erwartet(QString(c), 0, 0, l);
        EXPECT_NE(l, frage) << int(c.unicode());
    }
}

// A text of 255 characters is typed whole: every character's strokes in
// turn, ending where the sum of the widths says, also turned.
TEST_F(TextAusgabePruefSpur, ATextOf255CharactersIsTypedWhole)
{
    start();
    QString text;
    const QString stuecke = QStringLiteral("Schluff, tonig, schwach feinsandig; Grundwasser 2,5 m ü. NN; Ø 10°; ß ");
    while (text.size() < 255)
        text += stuecke;
    text.truncate(255);
    ASSERT_EQ(text.size(), 255);
    for (const double richtung : {0.0, 12.0}) {
        SCOPED_TRACE(richtung);
        ctrori(richtung);
        ctrmag(20);
        trace.clear();
        positn(800, 800);
        QStringList soll;
        const auto [xe, ye] = erwartet(text, 800, 800, soll);
        typecsdirekt(text);
        EXPECT_EQ(striche().size(), soll.size());
        EXPECT_EQ(striche(), soll);
        EXPECT_NEAR(double(xaktuell), xe, 1e-5);
        EXPECT_NEAR(double(yaktuell), ye, 1e-5);
        // The same text right-aligned ends where it started, centred half
        // its width further.
        positn(900, 900);
        tcsenddirekt(text);
        EXPECT_NEAR(double(xaktuell), 900, 1e-5);
        EXPECT_NEAR(double(yaktuell), 900, 1e-5);
        positn(900, 900);
        tcscendirekt(text);
        EXPECT_NEAR(double(xaktuell), 900 + (xe - 800) / 2, 1e-5);
        EXPECT_NEAR(double(yaktuell), 900 + (ye - 800) / 2, 1e-5);
    }
}

// ---------------------------------------------------------------------------
// Empty texts and texts that are not typed

TEST_F(TextAusgabePruefSpur, EmptyTextsDrawNothingAndStayPutButTheBoxIsAlwaysDrawn)
{
    start();
    ctrmag(20);
    ctrori(30);
    texthintergrundloeschen = JA;
    struct Fall {
        const char* was;
        void (*tippen)();
    };
    const Fall faelle[] = {
        {"typecs", [] { typecsdirekt(QString()); }},
        {"tcscen", [] { tcscendirekt(QString()); }},
        {"tcsend", [] { tcsenddirekt(QString()); }},
        {"typecshinterlegt", [] { typecshinterlegtdirekt(QString()); }},
        {"tcscenhinterlegt", [] { tcscenhinterlegtdirekt(QString()); }},
        {"tcsendhinterlegt", [] { tcsendhinterlegtdirekt(QString()); }},
    };
    for (const Fall& f : faelle) {
        trace.clear();
        positn(5000, 5000);
        f.tippen();
        EXPECT_TRUE(trace.lines().filter(QStringLiteral("line ")).isEmpty()) << f.was;
        EXPECT_TRUE(trace.lines().filter(QStringLiteral("fill ")).isEmpty()) << f.was;
        EXPECT_NEAR(double(xaktuell), 5000, 1e-9) << f.was;
        EXPECT_NEAR(double(yaktuell), 5000, 1e-9) << f.was;
    }
    // The wide box is drawn for an empty text too, and the position is back
    // at the start.
    trace.clear();
    positn(5000, 5000);
    typecskastendirekt(QString(), false);
    EXPECT_EQ(trace.lines().filter(QStringLiteral("fill 255 255 255")).size(), 1);
    EXPECT_NEAR(double(xaktuell), 5000, 1e-6);
    EXPECT_NEAR(double(yaktuell), 5000, 1e-6);
    // A Windows text that is empty does not move either.
    setwindowsschriften(true);
    ctrmag(20);
    positn(5000, 5000);
    typecsdirekt(QString());
    tcsenddirekt(QString());
    tcscendirekt(QString());
    EXPECT_NEAR(double(xaktuell), 5000, 1e-9);
    EXPECT_NEAR(double(yaktuell), 5000, 1e-9);
}

// No size, a position beyond the integer range, or the invisible switch:
// nothing is drawn; only invisible text moves on.
TEST_F(TextAusgabePruefSpur, TextsWithoutSizeFarOffOrInvisibleDrawNothing)
{
    start();
    ctrmag(0);
    positn(5000, 5000);
    typecsdirekt(QStringLiteral("Hß"));
    EXPECT_TRUE(striche().isEmpty());
    EXPECT_NEAR(double(xaktuell), 5000, 1e-9);
    ctrmag(-10);
    typecsdirekt(QStringLiteral("Hß"));
    EXPECT_TRUE(striche().isEmpty());
    EXPECT_NEAR(double(xaktuell), 5000, 1e-9);

    ctrmag(20);
    for (const auto& [x, y] : {std::pair{3.0e9, 5000.0}, {5000.0, -2147483647.0}, {-4.0e12, 5000.0}}) {
        trace.clear();
        positn(x, y);
        typecsdirekt(QStringLiteral("Hß"));
        EXPECT_TRUE(striche().isEmpty()) << x << ", " << y;
        EXPECT_NEAR(double(xaktuell), x, std::fabs(x) * 1e-12) << x << ", " << y;
        EXPECT_NEAR(double(yaktuell), y, std::fabs(y) * 1e-12) << x << ", " << y;
    }

    trace.clear();
    positn(5000, 5000);
    setzeunsichtbar(true);
    typecsdirekt(QStringLiteral("Hß"));
    setzeunsichtbar(false);
    EXPECT_TRUE(striche().isEmpty());
    EXPECT_NEAR(double(xaktuell), 5000 + breite(QStringLiteral("Hß")), 1e-6);
}

// ---------------------------------------------------------------------------
// The character space

// A stroke character is typed only when its rounded position lies inside
// the character space less one line height on the right, and no lower than
// half a line height below it; a character left out still moves on.
TEST_F(TextAusgabePruefSpur, CharactersAreLeftOutAtTheEdgesOfTheCharacterSpaceButMoveOn)
{
    start();
    ASSERT_TRUE(cspace(0.2, 0.6, 0.2, 0.6));
    ctrmag(20);
    const double h = zeichenhoehe;
    const double w = breite(QStringLiteral("H"));
    const double xmin = zeichenxmin, xmax = zeichenxmax, ymin = zeichenymin;
    const double ymitte = (zeichenymin + zeichenymax) / 2, xmitte = (xmin + xmax) / 2;
    struct Fall {
        const char* was;
        double x, y;
        bool gezeichnet;
    };
    const Fall faelle[] = {
        {"on the left edge", std::floor(xmin), ymitte, false},
        {"just right of the left edge", std::floor(xmin) + 1, ymitte, true},
        {"a line height from the right edge", std::ceil(xmax - h), ymitte, false},
        {"just inside that", std::ceil(xmax - h) - 1, ymitte, true},
        {"half a line below the bottom", xmitte, std::floor(ymin - h / 2), false},
        {"just above that", xmitte, std::floor(ymin - h / 2) + 1, true},
        {"in the middle", xmitte, ymitte, true},
    };
    for (const Fall& f : faelle) {
        trace.clear();
        positn(f.x, f.y);
        typenc(u'H');
        EXPECT_EQ(!striche().isEmpty(), f.gezeichnet) << f.was;
        EXPECT_NEAR(double(xaktuell), f.x + w, 1e-6) << f.was;
        EXPECT_NEAR(double(yaktuell), f.y, 1e-9) << f.was;
    }
}

// ---------------------------------------------------------------------------
// A font of our own

/// A small ".STZ" font: letter spacing 5, descender 10, x-height 20,
/// ascender 20; "A" two strokes and 30 wide, "M" 60 wide without strokes,
/// every other character 10 wide without strokes.
QByteArray kleinerzeichensatz()
{
    QByteArray b;
    auto wert = [&b](qint16 v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    for (qint16 v : {12, 7, 83, 5, 10, 20, 20})
        wert(v);
    for (int code = 1; code <= 255; ++code) {
        if (code == 'A') {
            wert(2);
            wert(30);
            for (qint16 v : {0, 10, 15, 50, 15, 50, 30, 10})
                wert(v);
        } else {
            wert(0);
            wert(code == 'M' ? 60 : 10);
        }
    }
    return b;
}

// The font read into a slot measures its heights from the baseline; its
// letter spacing is added to every advance, its widest character is the
// cell of gspace, and its full height is the line of linefd. Read into the
// current slot, the size is applied anew with its own capital height.
TEST_F(TextAusgabePruefSpur, AHandMadeFontIsReadAndTypedWithItsSpacingAndHeights)
{
    const int slot = 24;
    const t_char_vec vorher = *zeichensatz(slot);
    const QString pfad = platform::newTestFolder() + QStringLiteral("/klein.stz");
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kleinerzeichensatz());
    }
    start();
    ASSERT_TRUE(ladezeichensatz(true, slot, QStringLiteral("STANDARD.STZ")));
    ASSERT_TRUE(choosecharset(slot));
    ctrmag(20);
    // Read into the current slot: the size stays, its factor follows the
    // new capital height (40 font units).
    ASSERT_TRUE(ladezeichensatz(true, slot, pfad));
    const t_char_vec& z = *zeichensatz(slot);
    EXPECT_EQ(z.charname, pfad);
    EXPECT_EQ(z.sperrung, 5);
    EXPECT_EQ(z.versalhoehe, 40);
    EXPECT_EQ(z.maxhoehe, 50);
    EXPECT_EQ(z.maxbreite, 60);
    const double f = geraetfaktor * 0.1 / 40 * 20 / 297.0 * 0.75;
    EXPECT_NEAR(zeichenfaktor, f, f * 1e-4);
    ctrmag(20);
    EXPECT_NEAR(zeichenfaktor, f, 1e-12);
    EXPECT_NEAR(zeichenhoehe, 50 * f, 1e-9);

    // "AxA": the strokes of A from the baseline up to the capital height,
    // each advance the width plus 5.
    positn(2000, 3000);
    typecsdirekt(QStringLiteral("AxA"));
    const double x2 = 2000 + (30 + 5) * f + (10 + 5) * f;
    const QStringList soll = {
        strecke(2000, 3000, runden(2000 + 15 * f), runden(3000 + 40 * f)),
        strecke(runden(2000 + 15 * f), runden(3000 + 40 * f), runden(2000 + 30 * f), 3000),
        strecke(runden(x2), 3000, runden(runden(x2) + 15 * f), runden(3000 + 40 * f)),
        strecke(runden(runden(x2) + 15 * f), runden(3000 + 40 * f), runden(runden(x2) + 30 * f), 3000),
    };
    EXPECT_EQ(striche(), soll);
    EXPECT_NEAR(double(xaktuell), x2 + 35 * f, 1e-6);
    EXPECT_NEAR(textbreite(QStringLiteral("AxA")), 85 * f, 1e-6);

    // gspace moves by the widest character plus the spacing, linefd by the
    // full height, both along and across the text direction.
    ctrori(90);
    ctrmag(20);
    positn(2000, 3000);
    gspace(2);
    EXPECT_NEAR(double(xaktuell), 2000, 1e-6);
    EXPECT_NEAR(double(yaktuell), 3000 + 2 * 65 * f, 1e-6);
    linefd(1);
    EXPECT_NEAR(double(xaktuell), 2000 + 50 * f, 1e-6);
    ctrori(0);

    ASSERT_TRUE(choosecharset(1));
    *zeichensaetze[size_t(slot)] = vorher;
}

// ---------------------------------------------------------------------------
// Alignment and line feeds

// Centred and right-aligned texts are the plain text typed from half or the
// whole width back along the direction; the line feed moves across the
// direction by the line height times the text factor, downwards for
// positive counts.
TEST_F(TextAusgabePruefSpur, AlignedTextsAndLineFeedsFollowTheDirection)
{
    start();
    const QString text = QStringLiteral("Gelände 12,5°");
    for (const double richtung : {0.0, 30.0, 90.0, 180.0, 247.0}) {
        SCOPED_TRACE(richtung);
        ctrori(richtung);
        ctrmag(20);
        const double b = breite(text);
        const double c = textcos, s = textsin;
        for (const double anteil : {0.5, 1.0}) {
            trace.clear();
            positn(8000, 6000);
            if (anteil == 0.5)
                tcscendirekt(text);
            else
                tcsenddirekt(text);
            QStringList soll;
            const auto [xe, ye] = erwartet(text, 8000 - anteil * b * c, 6000 - anteil * b * s, soll);
            EXPECT_EQ(striche(), soll) << anteil;
            EXPECT_NEAR(double(xaktuell), xe, 1e-6) << anteil;
            EXPECT_NEAR(double(yaktuell), ye, 1e-6) << anteil;
        }
        for (const double faktor : {1.0, 1.5}) {
            textfaktor = faktor;
            for (const double n : {1.0, -1.0, 0.5}) {
                positn(8000, 6000);
                linefd(n);
                EXPECT_NEAR(double(xaktuell), 8000 + n * faktor * zeichenhoehe * s, 1e-6) << n << " " << faktor;
                EXPECT_NEAR(double(yaktuell), 6000 - n * faktor * zeichenhoehe * c, 1e-6) << n << " " << faktor;
                positn(8000, 6000);
                linefdhalb(n);
                EXPECT_NEAR(double(yaktuell), 6000 - n / 2 * faktor * zeichenhoehe * c, 1e-6) << n;
            }
        }
        textfaktor = 1;
    }
}

// The width of a text in user units with different scales across and up
// and a text factor: |s / xfaktor * tf * |cos| + tf * s / yfaktor * |sin||.
TEST_F(TextAusgabePruefSpur, TextWidthInUserUnitsWeighsBothScalesByTheDirection)
{
    start();
    map(0, 1.4 * geraetfaktor / 2, 0, geraetfaktor / 4); // 2 device units across, 4 up
    ctrmag(20);
    const QString text = QStringLiteral("Höhe ü. NN");
    for (const double richtung : {0.0, 30.0, 90.0, 135.0}) {
        ctrori(richtung);
        const double s = breite(text);
        for (const double tf : {1.0, 1.5}) {
            textfaktor = tf;
            const double soll = std::fabs(s / xfaktor * tf * std::fabs(textcos) + tf * s / yfaktor * std::fabs(textsin));
            EXPECT_NEAR(textbreite(text), soll, 1e-9) << richtung << " " << tf;
            double b = 0;
            holetextbreite(text, b);
            EXPECT_NEAR(b, soll, 1e-9) << richtung << " " << tf;
        }
        textfaktor = 1;
    }
    ctrori(0);
}

// ---------------------------------------------------------------------------
// Windows fonts and switching sets

// The Windows rules: gspace counts widths of the digit 8, gspaceprop takes
// the text factor and skips the control character, linefd goes by the
// ascent; the stroke rule of gspaceprop takes no text factor.
TEST_F(TextAusgabePruefSpur, WindowsAdvanceRulesDifferFromTheStrokeRules)
{
    start();
    textfaktor = 1.5;
    ctrmag(20);
    const double wstrich = breite(QStringLiteral("W"));
    positn(3000, 3000);
    gspaceprop(u'W', 2);
    EXPECT_NEAR(double(xaktuell), 3000 + 2 * wstrich, 1e-6);

    setwindowsschriften(true);
    ASSERT_EQ(aktzeichensatz, 0);
    ctrmag(20);
    const tschriftmetrik& m = schriftmetriken[0];
    ASSERT_GT(m.breitenteiler, 0);
    const double u = geraetfaktor * 0.1 * 20 / 297.0 / 72 / m.breitenteiler;
    for (const double richtung : {0.0, 30.0}) {
        SCOPED_TRACE(richtung);
        ctrori(richtung);
        ctrmag(20);
        const double c = textcos, s = textsin;
        positn(3000, 3000);
        gspaceprop(u'W', 2);
        EXPECT_NEAR(double(xaktuell), 3000 + 1.5 * 2 * m.zeichenbreiten[u'W'] * u * c, 1e-6);
        EXPECT_NEAR(double(yaktuell), 3000 + 1.5 * 2 * m.zeichenbreiten[u'W'] * u * s, 1e-6);
        positn(3000, 3000);
        gspaceprop(u'@', 1);
        EXPECT_NEAR(double(xaktuell), 3000, 1e-9);
        textfaktor = 1;
        positn(3000, 3000);
        gspace(3);
        EXPECT_NEAR(double(xaktuell), 3000 + 3 * m.zeichenbreiten[u'8'] * u * c, 1e-6);
        EXPECT_NEAR(double(yaktuell), 3000 + 3 * m.zeichenbreiten[u'8'] * u * s, 1e-6);
        textfaktor = 1.5;
        positn(3000, 3000);
        linefd(1);
        EXPECT_NEAR(double(xaktuell), 3000 + 1.5 * m.aszentwert * u * s, 1e-6);
        EXPECT_NEAR(double(yaktuell), 3000 - 1.5 * m.aszentwert * u * c, 1e-6);
    }
    ctrori(0);
    textfaktor = 1;
    // Umlauts and signs advance by their measured widths.
    ctrmag(20);
    const QString text = QStringLiteral("Ä°ß±µ");
    double summe = 0;
    for (const QChar ch : text)
        summe += m.zeichenbreiten[ch.unicode()] * u;
    positn(3000, 3000);
    typecsdirekt(text);
    EXPECT_NEAR(double(xaktuell), 3000 + summe, 1e-6);
}

// Switching sets mid-way: the soil font types its own glyphs, the standard
// font its own, each with the size in force; a slot that is not loaded is
// refused and the text goes on in the set before.
TEST_F(TextAusgabePruefSpur, SwitchingCharacterSetsTypesEachSetsOwnGlyphs)
{
    start();
    ctrmag(20);
    positn(2000, 2000);
    QStringList soll;
    auto [x, y] = erwartet(QStringLiteral("U1"), 2000, 2000, soll);
    typecsdirekt(QStringLiteral("U1"));
    ASSERT_TRUE(choosecharset(2));
    ctrmag(20);
    std::tie(x, y) = erwartet(QStringLiteral("UKS"), x, y, soll);
    typecsdirekt(QStringLiteral("UKS"));
    QString titel, meldung;
    platform::queueResponder([&](platform::ModalRequest& r) {
        titel = r.title;
        meldung = r.text;
        return 1;
    });
    EXPECT_FALSE(choosecharset(23));
    EXPECT_EQ(titel, QStringLiteral("Fehler"));
    while (meldung.endsWith(u'|'))
        meldung.chop(1);
    EXPECT_EQ(meldung, QStringLiteral("Zeichensatz 23 nicht geladen !"));
    EXPECT_EQ(aktzeichensatz, 2);
    ASSERT_TRUE(choosecharset(1));
    ctrmag(20);
    std::tie(x, y) = erwartet(QStringLiteral("U"), x, y, soll);
    typecsdirekt(QStringLiteral("U"));
    EXPECT_EQ(striche(), soll);
    EXPECT_NEAR(double(xaktuell), x, 1e-6);
    // The soil U is not the letter U.
    QStringList boden, buchstabe;
    ASSERT_TRUE(choosecharset(2));
    ctrmag(20);
    erwartet(QStringLiteral("U"), 0, 0, boden);
    ASSERT_TRUE(choosecharset(1));
    ctrmag(20);
    erwartet(QStringLiteral("U"), 0, 0, buchstabe);
    EXPECT_NE(boden, buchstabe);
}

// ---------------------------------------------------------------------------
// Named pens and text sizes

TEST(TextAusgabePruefStifte, PenLinesHoldTheWidthInTheLongRealForm)
{
    struct Fall {
        quint8 r, g, b;
        float breite;
        const char* zeile;
    };
    const Fall faelle[] = {
        {0, 0, 0, 0.4f, "0 0 0  4.00000005960464E-0001"},
        {255, 128, 7, 0.35f, "255 128 7  3.49999994039536E-0001"},
        {1, 2, 3, 0.0f, "1 2 3  0.00000000000000E+0000"},
        {10, 20, 30, 10.0f, "10 20 30  1.00000000000000E+0001"},
        {0, 0, 255, 1.5f, "0 0 255  1.50000000000000E+0000"},
        {9, 9, 9, 0.1f, "9 9 9  1.00000001490116E-0001"},
        {9, 9, 9, 0.05f, "9 9 9  5.00000007450581E-0002"},
        {9, 9, 9, 100.0f, "9 9 9  1.00000000000000E+0002"},
    };
    for (const Fall& f : faelle) {
        tquorstift stift(QStringLiteral("Bohrprofil"));
        stift.uebergebe(f.r, f.g, f.b, f.breite);
        EXPECT_EQ(stift.save(), QString::fromLatin1(f.zeile));
        // Read back, the pen is the same to the bit.
        tquorstift zurueck(QStringLiteral("Ausbau"));
        ASSERT_TRUE(zurueck.load(stift.save())) << f.zeile;
        EXPECT_EQ(zurueck.getfarbe(), stift.getfarbe()) << f.zeile;
        EXPECT_EQ(zurueck.getbreite(), f.breite) << f.zeile;
        EXPECT_EQ(zurueck.name, QStringLiteral("Ausbau"));
    }
    // Any spacing and any real notation.
    const struct {
        const char* zeile;
        rcolor_ext farbe;
        float breite;
    } lesarten[] = {
        {"\t7   8\t9  .5", {7, 8, 9}, 0.5f},
        {"7 8 9 5E-1 und mehr", {7, 8, 9}, 0.5f},
        {"7 8 9 +2.25", {7, 8, 9}, 2.25f},
        {"256 511 1024 1", {0, 255, 0}, 1.0f},
    };
    for (const auto& l : lesarten) {
        tquorstift stift(QStringLiteral("Gelände"));
        ASSERT_TRUE(stift.load(QString::fromLatin1(l.zeile))) << l.zeile;
        EXPECT_EQ(stift.getfarbe(), l.farbe) << l.zeile;
        EXPECT_EQ(stift.getbreite(), l.breite) << l.zeile;
    }
}

class TextAusgabePruefStiftKlammer : public KernelTest
{
};

// setze keeps the kernel's table pen, not the pen drawn with: a bracket of
// the same pen inside another gives the table pen back at once, and so
// does the outer one.
TEST_F(TextAusgabePruefStiftKlammer, TheSamePenNestedGivesTheTablePenBack)
{
    traceStart();
    stifttabelle[3] = {0.3f, 1, 2, 3, 0};
    setzestift(3);
    tquorstift a(QStringLiteral("Verfüllung"));
    a.uebergebe(200, 100, 50, 0.7f);
    a.setze();
    EXPECT_EQ(stiftrot, 200);
    a.setze();
    EXPECT_EQ(stiftrot, 200);
    a.setzeprev();
    EXPECT_EQ(stiftrot, 1);
    EXPECT_EQ(stiftgruen, 2);
    EXPECT_FLOAT_EQ(stiftbreite, 0.3f);
    a.setzeprev();
    EXPECT_EQ(stiftrot, 1);
    EXPECT_EQ(aktstiftnr, 3);
    // A single bracket gives the table pen back.
    tquorstift b(QStringLiteral("Ausbau"));
    setzestift(3);
    b.uebergebe(9, 9, 9, 1.0f);
    b.setze();
    b.setzeprev();
    EXPECT_EQ(stiftrot, 1);
    EXPECT_EQ(stiftblau, 3);
    EXPECT_FLOAT_EQ(stiftbreite, 0.3f);
}

class TextAusgabePruefSchriften : public TextAusgabePruefSpur
{
};

// The seven named text sizes are found by their names; other names find
// none.
TEST_F(TextAusgabePruefSchriften, NamedTextSizesAreFoundByTheirNamesOnly)
{
    schriftenanlegen();
    const QString namen[] = {QStringLiteral("Bezeichnung"), QStringLiteral("Höhen"),   QStringLiteral("Text A1"),
                             QStringLiteral("Text A2"),     QStringLiteral("Verfüllung"), QStringLiteral("Tiefen"),
                             QStringLiteral("Texte links")};
    for (int i = 0; i < 7; ++i) {
        tquorschrift* s = quorschrift(namen[i]);
        ASSERT_NE(s, nullptr) << namen[i].toStdString();
        EXPECT_EQ(s->name, namen[i]);
        EXPECT_EQ(s, schriften[size_t(i + 1)].get());
        EXPECT_EQ(s->getrmag(), 35.0);
        EXPECT_EQ(s->myfontnr, 0);
        EXPECT_EQ(s->nlfweight, 400);
        EXPECT_EQ(s->nlfitalic, 0);
    }
    for (const QString& fremd : {QStringLiteral("Unbekannt"), QString(), QStringLiteral("Text A3"),
                                 QStringLiteral("Bohrprofil")})
        EXPECT_EQ(quorschrift(fremd), nullptr) << fremd.toStdString();
}

// setze makes the font's slot current unless the current slot is the same
// Windows font, and takes its size only when the kernel's differs by more
// than 0.05.
TEST_F(TextAusgabePruefSchriften, SetzeChangesSlotAndSizeOnlyWhenTheyDiffer)
{
    initschriften();
    start();
    tquorschrift s(QStringLiteral("Tiefen"));
    s.setrmag(25);
    // From the stroke font: the Windows slot 0 and the size.
    ctrmag(20);
    ASSERT_EQ(aktzeichensatz, 1);
    s.setze();
    EXPECT_EQ(aktzeichensatz, 0);
    EXPECT_NEAR(holectrmag(), 25, 1e-9);
    // Sizes within 0.05 stay.
    ctrmag(25.04);
    s.setze();
    EXPECT_DOUBLE_EQ(holectrmag(), 25.04);
    ctrmag(24.96);
    s.setze();
    EXPECT_DOUBLE_EQ(holectrmag(), 24.96);
    ctrmag(25.06);
    s.setze();
    EXPECT_DOUBLE_EQ(holectrmag(), 25);
    // Another slot with the same face is the same font: it stays current.
    setzezeichensatzschrift(6, QStringLiteral("Arial"));
    ASSERT_TRUE(choosecharset(6));
    s.setze();
    EXPECT_EQ(aktzeichensatz, 6);
    // Another face is not.
    setzezeichensatzschrift(6, QStringLiteral("Courier New"));
    ASSERT_TRUE(choosecharset(1));
    ASSERT_TRUE(choosecharset(6));
    s.setze();
    EXPECT_EQ(aktzeichensatz, 0);
    ASSERT_TRUE(choosecharset(1));
    initschriften();
}

// ---------------------------------------------------------------------------
// The pens in the settings file

class TextAusgabePruefDatei : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(u'/'))
            ordner += u'/';
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        befehlohnedokument(101);
        ASSERT_FALSE(keindokument);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
    Protokoll befehl(int id, const QString& datei)
    {
        Protokoll p;
        dateiwahl(&p, datei);
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        befehlausfuehren(id);
        platform::clearResponders();
        return p;
    }
    QString ordner;
};

// All eleven pens go into the settings file as eleven lines in their order
// and come back from it, each to the bit; a pen line written by hand in
// another notation is read too.
TEST_F(TextAusgabePruefDatei, TheElevenPensTravelThroughTheSettingsFileInTheirOrder)
{
    const float breiten[] = {0.13f, 0.25f, 0.35f, 0.5f, 0.7f, 1.0f, 1.4f, 2.0f, 0.05f, 0.18f, 3.5f};
    for (int i = 1; i <= kNamedPenCount; ++i)
        stifte[size_t(i)]->uebergebe(quint8(i * 20), quint8(255 - i), quint8(i), breiten[i - 1]);
    QStringList zeilen;
    for (int i = 1; i <= kNamedPenCount; ++i)
        zeilen << stifte[size_t(i)]->save();
    EXPECT_EQ(zeilen[0], QStringLiteral("20 254 1  1.29999995231628E-0001"));

    const QString datei = ordner + QStringLiteral("stifte.alg");
    const Protokoll s = befehl(509, datei);
    ASSERT_EQ(s.size(), 1u) << verlauf(s);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> roh = f.readAll().split('\n');
    f.close();
    QStringList inhalt;
    for (const QByteArray& z : roh)
        inhalt << QString::fromLatin1(z.endsWith('\r') ? z.chopped(1) : z);
    const qsizetype erste = inhalt.indexOf(zeilen[0]);
    ASSERT_GE(erste, 0);
    ASSERT_LE(erste + kNamedPenCount, inhalt.size());
    EXPECT_EQ(inhalt.mid(erste, kNamedPenCount), zeilen);

    for (int i = 1; i <= kNamedPenCount; ++i)
        stifte[size_t(i)]->null();
    const Protokoll l = befehl(510, datei);
    ASSERT_EQ(l.size(), 1u) << verlauf(l);
    for (int i = 1; i <= kNamedPenCount; ++i) {
        EXPECT_EQ(stifte[size_t(i)]->getfarbe(), (rcolor_ext{quint8(i * 20), quint8(255 - i), quint8(i)})) << i;
        EXPECT_EQ(stifte[size_t(i)]->getbreite(), breiten[i - 1]) << i;
    }
    EXPECT_EQ(stifte[7]->name, QStringLiteral("Gelände"));

    // The "Gelände" line in another hand.
    const QByteArray ende = roh[erste + 6].endsWith('\r') ? QByteArray("\r") : QByteArray();
    roh[erste + 6] = QByteArray("  300\t2   3  .75 ") + ende;
    {
        QFile g(datei);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(roh.join('\n'));
    }
    const Protokoll l2 = befehl(510, datei);
    EXPECT_EQ(l2.size(), 1u) << verlauf(l2);
    EXPECT_EQ(stifte[7]->getfarbe(), (rcolor_ext{44, 2, 3}));
    EXPECT_EQ(stifte[7]->getbreite(), 0.75f);
    EXPECT_EQ(stifte[8]->getbreite(), breiten[7]);
}

} // namespace
