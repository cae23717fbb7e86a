// A second look at the small drawing routines of the borehole log and the
// side-text columns: the weathering rectangle's hatchings, the wet and dense
// packing symbols by both density rules, the main soil kinds read from the
// long text, and in the side-text columns the sample symbols, the common
// underline, the leader's three strokes, the frame's corners, the pen and
// the order the column is left in.
#include "logtest.h"
#include "textspur.h"

#include "graphics/stift.h"
#include "profiles/schichttexte.h"
#include "profiles/seitentexte.h"
#include "profiles/symbole.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

/// One stroke in world units.
struct Strich {
    double x1, y1, x2, y2;
};

/// The trace of a log picture read back in world units.
class SeitenTextZweitBasis : public textspur::Basis
{
  protected:
    QList<Strich> striche() const
    {
        QList<Strich> r;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("line ")))
                continue;
            const QStringList f = z.split(u' ');
            r.append({wx(f[1]), wy(f[2]), wx(f[3]), wy(f[4])});
        }
        return r;
    }
  public:
    /// A fill: its colour and its points in world units.
    struct Fuellung {
        QString farbe;
        std::vector<std::pair<double, double>> punkte;
    };

  protected:
    QList<Fuellung> fuellungen() const
    {
        QList<Fuellung> r;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("fill ")))
                continue;
            const QStringList f = z.split(u' ');
            Fuellung g;
            g.farbe = f[1] + u' ' + f[2] + u' ' + f[3];
            const int n = f[4].toInt();
            for (int i = 0; i < n; ++i)
                g.punkte.emplace_back(wx(f[5 + 2 * i]), wy(f[6 + 2 * i]));
            r << g;
        }
        return r;
    }
    bool hatStrich(double x1, double y1, double x2, double y2, double tol = 0.006) const
    {
        for (const Strich& s : striche()) {
            const bool hin = std::abs(s.x1 - x1) <= tol && std::abs(s.y1 - y1) <= tol &&
                             std::abs(s.x2 - x2) <= tol && std::abs(s.y2 - y2) <= tol;
            const bool rueck = std::abs(s.x1 - x2) <= tol && std::abs(s.y1 - y2) <= tol &&
                               std::abs(s.x2 - x1) <= tol && std::abs(s.y2 - y1) <= tol;
            if (hin || rueck)
                return true;
        }
        return false;
    }
    QList<textspur::Text> texte() const { return spurtexte(false); }
    QList<textspur::Text> finde(const QString& t) const
    {
        QList<textspur::Text> r;
        for (const textspur::Text& g : texte())
            if (g.text.trimmed() == t)
                r << g;
        return r;
    }
    QString alletexte() const
    {
        QStringList r;
        for (const textspur::Text& g : texte())
            r << g.text;
        return r.join(QStringLiteral(" | "));
    }
    QString spur() const { return trace.text(); }
};

// Symbols of the consistency band ---------------------------------------------------

class SeitenTextZweitSymbole : public SeitenTextZweitBasis
{
  protected:
    void SetUp() override
    {
        SeitenTextZweitBasis::SetUp();
        setzesignaturbasis(10, 100);
        sigk.teilbreite = 1.0;
    }
};

/// The offsets (y - x, or y + x) of the hatching strokes of one direction.
std::vector<double> schraffurabstaende(const QList<Strich>& s, double richtung)
{
    std::vector<double> c;
    for (const Strich& t : s) {
        const double dx = t.x2 - t.x1, dy = t.y2 - t.y1;
        if (std::abs(dx) < 0.02 || std::abs(std::abs(dy / dx) - 1) > 0.05 || dy / dx * richtung < 0)
            continue;
        const double k = (t.y1 + t.y2) / 2 - richtung * (t.x1 + t.x2) / 2;
        if (std::none_of(c.begin(), c.end(), [k](double v) { return std::abs(v - k) < 0.01; }))
            c.push_back(k);
    }
    std::sort(c.begin(), c.end());
    std::vector<double> d;
    for (size_t i = 1; i < c.size(); ++i)
        d.push_back((c[i] - c[i - 1]) / std::sqrt(2.0));
    return d;
}

// The weathering rectangle: the outline from the band's inner to its outer
// offset over the interval; fresh rock has nothing inside, the weathered
// kinds are hatched both ways at 45 degrees, closer the more weathered:
// 2.4, 1.6 and 0.8 mm of paper apart, and nothing leaves the rectangle.
TEST_F(SeitenTextZweitSymbole, WeatheringRectangleHatchedCloserTheMoreWeathered)
{
    const struct {
        qint32 konart;
        double abstand; // hatch spacing in world units at 1:100, 0 for none
    } faelle[] = {{13, 0}, {14, 0.24}, {15, 0.16}, {16, 0.08}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.konart);
        start();
        konsistenzzeichnen(1, 0.5, 2.5, f.konart);
        const auto s = striche();
        // The outline: x from 11.15 to 11.30, y from 99.5 down to 97.5.
        EXPECT_TRUE(hatStrich(11.15, 99.5, 11.3, 99.5));
        EXPECT_TRUE(hatStrich(11.3, 99.5, 11.3, 97.5));
        EXPECT_TRUE(hatStrich(11.3, 97.5, 11.15, 97.5));
        EXPECT_TRUE(hatStrich(11.15, 97.5, 11.15, 99.5));
        for (const Strich& t : s)
            for (const auto& [x, y] : {std::pair{t.x1, t.y1}, std::pair{t.x2, t.y2}}) {
                EXPECT_GE(x, 11.15 - 0.006);
                EXPECT_LE(x, 11.3 + 0.006);
                EXPECT_GE(y, 97.5 - 0.006);
                EXPECT_LE(y, 99.5 + 0.006);
            }
        if (f.abstand == 0) {
            EXPECT_EQ(s.size(), 4) << spur().toStdString();
            continue;
        }
        for (double richtung : {1.0, -1.0}) {
            const auto d = schraffurabstaende(s, richtung);
            ASSERT_GE(d.size(), 3u) << "direction " << richtung << "\n" << spur().toStdString();
            for (double a : d)
                EXPECT_NEAR(a, f.abstand, 0.01) << "direction " << richtung;
        }
    }
}

/// Centres (world x, world y) of the black fills, each its points' mean.
std::vector<std::pair<double, double>> mitten(const QList<SeitenTextZweitBasis::Fuellung>& f)
{
    std::vector<std::pair<double, double>> r;
    for (const auto& g : f) {
        double x = 0, y = 0;
        for (const auto& [px, py] : g.punkte) {
            x += px;
            y += py;
        }
        r.emplace_back(x / double(g.punkte.size()), y / double(g.punkte.size()));
    }
    std::sort(r.begin(), r.end());
    return r;
}

// Filled circles of the packing symbols, by both density rules, over 0 to
// 0.62 m with a step of 1.5 mm (0.15 m): the steps lie at 0.075, 0.225,
// 0.375 and 0.525 m below the top. Each filled circle is one black fill of
// an octagon; the very dense packing by the old rule puts a middle circle
// between two steps only while three quarters of a step still fit; the DIN
// rule draws a line through the band instead.
TEST_F(SeitenTextZweitSymbole, FilledCirclesAndLinesOfDensePacking)
{
    const double schritte[] = {0.075, 0.225, 0.375, 0.525};
    struct Fall {
        const char* was;
        int din, hohl;
        qint32 konart;
        std::vector<double> kreisx; // x of the filled circles at every step
        std::vector<double> mittelx; // x of filled circles half a step below, where they fit
        double linie;                // x of a line from top to bottom, 0 for none
    };
    const Fall faelle[] = {
        {"sehr dicht, old rule", 6, 6, 12, {11.15, 11.35}, {11.25}, 0},
        {"sehr dicht, DIN", 5, 6, 12, {11.15, 11.35}, {}, 11.25},
        {"dicht, DIN", 5, 6, 11, {11.3}, {}, 11.15},
        {"sehr locker, DIN, filled", 5, 6, 8, {11.2}, {}, 0},
        {"sehr locker, DIN, hollow", 5, 5, 8, {}, {}, 0},
        {"locker, old rule, hollow", 6, 5, 9, {}, {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        lagerungsdichtedin = f.din;
        lockerelagerunghohlkreis = f.hohl;
        start();
        konsistenzzeichnen(1, 0.0, 0.62, f.konart);
        const auto fl = fuellungen();
        std::vector<std::pair<double, double>> soll;
        for (double g : schritte)
            for (double x : f.kreisx)
                soll.emplace_back(x, 100 - g);
        for (double g : {0.075, 0.225, 0.375})
            for (double x : f.mittelx)
                soll.emplace_back(x, 100 - g - 0.075);
        std::sort(soll.begin(), soll.end());
        const auto ist = mitten(fl);
        ASSERT_EQ(ist.size(), soll.size()) << spur().toStdString();
        for (size_t i = 0; i < ist.size(); ++i) {
            EXPECT_NEAR(ist[i].first, soll[i].first, 0.006) << i;
            EXPECT_NEAR(ist[i].second, soll[i].second, 0.006) << i;
        }
        for (const auto& g : fl) {
            EXPECT_EQ(g.farbe, QStringLiteral("0 0 0"));
            EXPECT_EQ(g.punkte.size(), 8u) << "an octagon";
        }
        if (f.linie != 0)
            EXPECT_TRUE(hatStrich(f.linie, 100, f.linie, 99.38)) << spur().toStdString();
        else
            for (const Strich& t : striche())
                EXPECT_FALSE(std::abs(t.x1 - t.x2) < 1e-3 && std::abs(t.y1 - t.y2) > 0.3) << "no line through";
    }
    lagerungsdichtedin = 6;
    lockerelagerunghohlkreis = 6;
}

// Wet soil: bowls of 1 mm radius 2 mm beside the column, the first a tenth
// of a step below the top, then one every step while half a step is left.
TEST_F(SeitenTextZweitSymbole, WetBowlsStartATenthOfAStepBelowTheTop)
{
    for (int din : {5, 6}) {
        SCOPED_TRACE(din);
        lagerungsdichtedin = din;
        start();
        konsistenzzeichnen(1, 0.0, 0.62, 7);
        std::vector<double> ebenen; // levels where a bowl's rim ends at x +- 1 mm
        for (const Strich& t : striche())
            for (const auto& [x, yb] : {std::pair{t.x1, t.y1}, std::pair{t.x2, t.y2}})
                if (const double y = yb; std::abs(x - 11.3) < 0.006 &&
                    std::none_of(ebenen.begin(), ebenen.end(), [y](double e) { return std::abs(e - y) < 0.01; }))
                    ebenen.push_back(y);
        std::sort(ebenen.begin(), ebenen.end(), std::greater<>());
        const double soll[] = {100 - 0.015, 100 - 0.165, 100 - 0.315, 100 - 0.465};
        ASSERT_EQ(ebenen.size(), 4u) << spur().toStdString();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(ebenen[i], soll[i], 0.006);
        // Only half of each octagon: four strokes per bowl, none filled.
        EXPECT_EQ(striche().size(), 16);
        EXPECT_TRUE(fuellungen().isEmpty());
        for (const Strich& t : striche()) {
            EXPECT_GE(std::min(t.x1, t.x2), 11.1 - 0.006);
            EXPECT_LE(std::max(t.x1, t.x2), 11.3 + 0.006);
        }
    }
    lagerungsdichtedin = 6;
}

// Main soil kinds ---------------------------------------------------------------------

// The second main kind from the long text's last word: blanks at the ends
// are trimmed first, the word must start with a capital A..Z; the value
// before the last step is what the long text left.
TEST(SeitenTextZweitHauptbodenarten, LastWordAfterTrimmingDecides)
{
    struct Fall {
        const char* ftxt;
        qint32 b1, b2;
        quint8 vonhand;
        int verwenden;
        qint32 h1, h2, vor;
    };
    const Fall faelle[] = {
        {"Sand, Kies   ", 30, 40, JA, NEIN, 3, 4, 4},
        {"   Kies", 30, 40, JA, NEIN, 3, 0, 0},
        {"Sand,  Kies", 30, 40, JA, NEIN, 3, 4, 4},
        {"Sand, \xc3\x96lschiefer", 30, 40, JA, NEIN, 3, 0, 0},
        {"Sand, Kies 2", 30, 40, JA, NEIN, 3, 0, 0},
        {"Sand, Kies", 30, 40, NEIN, NEIN, 3, 4, 4},
        {"Sand, Kies", 30, 40, NEIN, JA, 3, 0, 0},
        {"Sand, kiesig", 30, 40, JA, JA, 3, 4, 4},
        {"Sand, Kies", 30, 35, JA, NEIN, 3, 0, 3},
        {"Sand, Kies", 30, 5, JA, NEIN, 3, 0, 0},
        {"", 560, 0, JA, JA, 56, 0, 0},
    };
    const int alt = zweihauptbodenartenverwenden;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 %3 / %4 %5")
                         .arg(QString::fromUtf8(f.ftxt))
                         .arg(f.b1)
                         .arg(f.b2)
                         .arg(f.vonhand)
                         .arg(f.verwenden)
                         .toStdString());
        lag s;
        s.bodart[1] = f.b1;
        s.bodart[2] = f.b2;
        s.myzweihauptbodenartenvonhand = f.vonhand;
        s.ftxt = QString::fromUtf8(f.ftxt);
        zweihauptbodenartenverwenden = f.verwenden;
        qint32 h1 = -1, h2 = -1, vor = -1;
        bestimmehauptbodenarten(s, h1, h2, vor);
        EXPECT_EQ(h1, f.h1);
        EXPECT_EQ(h2, f.h2);
        EXPECT_EQ(vor, f.vor);
    }
    zweihauptbodenartenverwenden = alt;
}

// Height labels with a prefix that keeps its leading blanks and values at the
// edges of the sign rule.
TEST(SeitenTextZweitHoehentext, PrefixKeptAsGivenAndTheSignAtItsEdges)
{
    EXPECT_EQ(bildehoehentext(QStringLiteral(" OK"), QStringLiteral("1.00"), 1.0f), QStringLiteral(" OK +1.00"));
    EXPECT_EQ(bildehoehentext(QStringLiteral("OK"), QStringLiteral("0.00"), 0.001f), QStringLiteral("OK +0.00"));
    EXPECT_EQ(bildehoehentext(QStringLiteral("OK"), QStringLiteral("0.00"), -0.0f), QStringLiteral("OK 0.00"));
    EXPECT_EQ(bildehoehentext(QStringLiteral("OK"), QStringLiteral("x"), INFINITY), QStringLiteral("OK +x"));
    EXPECT_EQ(bildehoehentext(QStringLiteral("OK"), QStringLiteral("x"), -INFINITY), QStringLiteral("OK x"));
    EXPECT_EQ(bildehoehentext(QString(), QStringLiteral(""), 3.0f), QString());
}

TEST(SeitenTextZweitSchichtohnetext, OnlyTheTextsOfTheChosenKindCount)
{
    lag s;
    s.ftxt = QStringLiteral("Sand");
    EXPECT_FALSE(schichtohnetext(s, false));
    EXPECT_TRUE(schichtohnetext(s, true));
    s.sktxt1 = QStringLiteral("S");
    EXPECT_FALSE(schichtohnetext(s, true));
    s.ftxt.clear();
    EXPECT_TRUE(schichtohnetext(s, false));
}

// Side-text columns -------------------------------------------------------------------

class SeitenTextZweitSpalte : public SeitenTextZweitBasis
{
  protected:
    /// A new picture whose texts are typed as text lines.
    void start()
    {
        SeitenTextZweitBasis::start();
        setwindowsschriften(true);
    }
    double zh() { return zeile(schriftgroessetextelinks); }
    double ww() { return breite(QStringLiteral("w"), schriftgroessetextelinks); }
    double b(const QString& t) { return breite(t, schriftgroessetextelinks); }

    /// Draws column 1 of p with the given switches; distance 1 m, so the
    /// reference x is 11 for a bare column at 12.
    void zeichne(rks& p, quint8 unterstreichen, qint32 wertart, quint8 ausrichtung, quint8 rahmen = NEIN,
                 quint8 fuellen = NEIN, rcolor_ext textfarbe = {0, 0, 0})
    {
        zeichnetextelinks(false, p, unterstreichen, p.txtct1, quint8(wertart), ausrichtung, rahmen, fuellen,
                          {255, 255, 0}, textfarbe, 1.0, p.txtli1);
    }
};

// Special, core and disturbed samples are drawn as the letters s, r and o of
// the soil character set between the text and its value, half a "w" on each
// side; a sample kind without a symbol keeps that room but draws nothing,
// and a text without a sample has one "w" before its value.
TEST_F(SeitenTextZweitSpalte, SampleSymbolsStandBetweenTextAndValue)
{
    struct Fall {
        qint32 art;
        const char* zeichen; // expected symbol text in the soil set, empty for none
    };
    const Fall faelle[] = {{0, ""}, {1, "s   "}, {2, "r   "}, {3, "o   "}, {4, ""}};
    QStringList glyphen;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
        p->txtct1 = 1;
        p->txtli1[1] = pr{1.5f, 5, f.art, 0, 0, 0, 0, QStringLiteral("KP1")};
        start();
        zeichne(*p, NEIN, 0, 0);
        const auto t = finde(QStringLiteral("KP1"));
        const auto v = finde(QStringLiteral("1.50"));
        ASSERT_EQ(t.size(), 1) << alletexte().toStdString();
        ASSERT_EQ(v.size(), 1) << alletexte().toStdString();
        EXPECT_NEAR(t[0].x, 11.0, 0.01);
        // The symbol's strokes stand between the text and the value; the
        // value follows after half a "w", the symbol's width and half a "w".
        const double ende = t[0].x + b(QStringLiteral("KP1"));
        const QString zeichen = QString::fromUtf8(f.zeichen);
        double symbolbreite = 0;
        if (!zeichen.isEmpty()) {
            choosecharset(2);
            symbolbreite = b(zeichen);
            choosecharset(1);
        }
        const auto s = striche();
        EXPECT_EQ(s.isEmpty(), zeichen.isEmpty()) << spur().toStdString();
        for (const Strich& st : s) {
            EXPECT_GE(std::min(st.x1, st.x2), ende + 0.5 * ww() - 0.006);
            EXPECT_LE(std::max(st.x1, st.x2), v[0].x + 0.006);
            EXPECT_GE(std::min(st.y1, st.y2), 98.5 - 0.006);
        }
        EXPECT_NEAR(v[0].x, ende + ww() + symbolbreite, 0.01) << spur().toStdString();
        glyphen << QString();
        for (const Strich& st : s)
            glyphen.last() += QStringLiteral("%1 %2 %3 %4;")
                                  .arg(qRound((st.x1 - t[0].x) * 1000))
                                  .arg(qRound(st.y1 * 1000))
                                  .arg(qRound((st.x2 - t[0].x) * 1000))
                                  .arg(qRound(st.y2 * 1000));
        // The box reaches from the text's start to the value's end.
        EXPECT_NEAR(p->txtli1[1].xk1, 11.0, 0.01);
        EXPECT_NEAR(p->txtli1[1].xk4, v[0].x + b(QStringLiteral("1.50")), 0.01);
    }
    // Three different symbols.
    EXPECT_NE(glyphen[1], glyphen[2]);
    EXPECT_NE(glyphen[2], glyphen[3]);
    EXPECT_NE(glyphen[1], glyphen[3]);
}

// With underlining every text gets one underline of the same length: the
// widest measuring text (the label, "88" before it for a sample), from the
// reference x to the right for left-aligned columns, centred on it, or to
// the left of it for right-aligned ones.
TEST_F(SeitenTextZweitSpalte, CommonUnderlineByAlignment)
{
    for (int ausrichtung = 0; ausrichtung <= 2; ++ausrichtung) {
        SCOPED_TRACE(ausrichtung);
        auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
        p->txtct1 = 2;
        p->txtli1[1] = pr{1.0f, 5, 2, 0, 0, 0, 0, QStringLiteral("Kernprobe KP 12")};
        p->txtli1[2] = pr{3.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("W")};
        start();
        zeichne(*p, JA, 0, quint8(ausrichtung));
        const double maxw = b(QStringLiteral("881.00 Kernprobe KP 12"));
        double links = 11.0, rechts = 11.0 + maxw;
        if (ausrichtung == 1) {
            links = 11.0 - maxw / 2;
            rechts = 11.0 + maxw / 2;
        } else if (ausrichtung == 2) {
            links = 11.0 - maxw;
            rechts = 11.0;
        }
        for (double y : {99.0, 97.0})
            EXPECT_TRUE(hatStrich(links, y, rechts, y)) << "underline at " << y << "\n" << spur().toStdString();
    }
}

// A pushed text's leader: from its start point a fifth of a "w" outwards,
// then slanting to 0.7 "w" out at the true depth, then one "w" further at
// that depth; outwards is to the left for left-aligned columns, to the
// right otherwise, and a centred column starts at half the underline right
// of the reference.
TEST_F(SeitenTextZweitSpalte, LeaderOfAPushedTextHasThreeStrokes)
{
    for (int ausrichtung = 0; ausrichtung <= 2; ++ausrichtung) {
        SCOPED_TRACE(ausrichtung);
        auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
        p->txtct1 = 2;
        p->txtli1[1] = pr{2.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("A")};
        p->txtli1[2] = pr{2.02f, 6, 0, 0, 0, 0, 0, QStringLiteral("B")};
        start();
        zeichne(*p, NEIN, 0, quint8(ausrichtung));
        const double s = ausrichtung == 0 ? -1 : 1;
        const double y = 98.0 - 1.3 * zh(); // where B is placed
        const double x0 = 11.0;
        EXPECT_TRUE(hatStrich(x0, y, x0 + s * 0.2 * ww(), y)) << spur().toStdString();
        EXPECT_TRUE(hatStrich(x0 + s * 0.2 * ww(), y, x0 + s * 0.7 * ww(), 97.98)) << spur().toStdString();
        EXPECT_TRUE(hatStrich(x0 + s * 0.7 * ww(), 97.98, x0 + s * 1.7 * ww(), 97.98)) << spur().toStdString();
        EXPECT_EQ(striche().size(), 3) << "only B's leader";
    }
}

// The frame of a column: its top 1.4 lines above the first text or at the
// top of the log if that is higher, its left edge half a "w" left of the
// leftmost text, its right edge one "w" behind the last text (not the
// longest), its bottom at the
// last text or down to the base of the last layer.
TEST_F(SeitenTextZweitSpalte, FrameCornersFromTheTextsTheTopAndTheBase)
{
    struct Fall {
        const char* was;
        bool schichten;
        float t1, t2;
        double oben, unten; // expected levels, NAN: from the texts
    };
    const Fall faelle[] = {
        {"deep texts, layers to 6 m", true, 3.0f, 4.0f, 100.0, 94.0},
        {"texts below the base", true, 6.5f, 7.0f, 100.0, NAN},
        {"no layers", false, 3.0f, 4.0f, 100.0, NAN},
        {"first text above the top", true, -1.0f, 2.0f, NAN, 94.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto p = f.schichten ? profil(12, {{6.0f, {0, 0, 0, 0}}}) : profil(12, {});
        p->txtct1 = 2;
        p->txtli1[1] = pr{f.t1, 6, 0, 0, 0, 0, 0, QStringLiteral("Ein langer Text")};
        p->txtli1[2] = pr{f.t2, 6, 0, 0, 0, 0, 0, QStringLiteral("B")};
        start();
        zeichne(*p, NEIN, 0, 0, JA);
        const double oben = std::isnan(f.oben) ? 100.0 - f.t1 + 1.4 * zh() : f.oben;
        const double unten = std::isnan(f.unten) ? 100.0 - f.t2 + 0.2 * zh() : f.unten;
        const double links = 11.0 - 0.5 * ww();
        const double rechts = 11.0 + b(QStringLiteral("B")) + ww();
        EXPECT_TRUE(hatStrich(links, oben, rechts, oben)) << spur().toStdString();
        EXPECT_TRUE(hatStrich(rechts, oben, rechts, unten)) << spur().toStdString();
        EXPECT_TRUE(hatStrich(rechts, unten, links, unten)) << spur().toStdString();
        EXPECT_TRUE(hatStrich(links, unten, links, oben)) << spur().toStdString();
        EXPECT_TRUE(fuellungen().isEmpty());
    }
}

// With the fill alone the frame area is filled in the fill colour but not
// outlined, the texts are drawn before and again after the fill; with frame
// and fill the outline is drawn once, after the fill and before the texts
// on top.
TEST_F(SeitenTextZweitSpalte, FillWithoutFrameHasNoOutline)
{
    for (const quint8 rahmen : {NEIN, JA}) {
        SCOPED_TRACE(rahmen);
        auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
        p->txtct1 = 1;
        p->txtli1[1] = pr{2.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("KP")};
        start();
        zeichne(*p, NEIN, 0, 0, rahmen, JA);
        const QStringList z = trace.lines();
        int fuellung = -1, erstertext = -1, letztertext = -1, linien = 0, linienvorfuellung = 0;
        for (int i = 0; i < z.size(); ++i) {
            if (z[i].startsWith(QStringLiteral("fill 255 255 0")))
                fuellung = i;
            if (z[i].startsWith(QStringLiteral("text ")) && z[i].contains(QStringLiteral("KP"))) {
                if (erstertext < 0)
                    erstertext = i;
                letztertext = i;
            }
            if (z[i].startsWith(QStringLiteral("line "))) {
                ++linien;
                if (fuellung < 0)
                    ++linienvorfuellung;
            }
        }
        ASSERT_GE(fuellung, 0) << spur().toStdString();
        EXPECT_EQ(fuellungen().size(), 1);
        EXPECT_LT(erstertext, fuellung);
        EXPECT_GT(letztertext, fuellung);
        EXPECT_EQ(finde(QStringLiteral("KP")).size(), 2);
        EXPECT_EQ(linienvorfuellung, 0);
        EXPECT_EQ(linien, rahmen == JA ? 4 : 0) << spur().toStdString();
    }
}

// Texts, underlines and leaders are drawn with the text colour at 0.2 mm;
// afterwards the pen the caller had is current again, the character set is
// the first and the previous text level holds the last text's level.
TEST_F(SeitenTextZweitSpalte, TextColourThenTheCallersPenAgain)
{
    auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
    p->txtct1 = 2;
    p->txtli1[1] = pr{2.0f, 6, 1, 0, 0, 0, 0, QStringLiteral("A")};
    p->txtli1[2] = pr{2.02f, 6, 0, 0, 0, 0, 0, QStringLiteral("B")};
    start();
    setzestiftdirekt(200, 10, 20, 0.7f);
    trace.clear();
    zeichne(*p, JA, 0, 0, NEIN, NEIN, {0, 0, 255});
    const QStringList z = trace.lines();
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(z.first(), QStringLiteral("pen 0 0 255 0.200"));
    EXPECT_EQ(z.filter(QStringLiteral("pen ")).last(), QStringLiteral("pen 200 10 20 0.700"));
    trace.clear();
    positn(1, 80);
    join(2, 80);
    EXPECT_EQ(trace.lines().filter(QStringLiteral("pen ")).size(), 0) << "the caller's pen is current";
    // The first character set (the Windows font stands in for it here), not
    // the soil set of the sample symbol.
    EXPECT_EQ(aktzeichensatz, windowsschriftenan ? 0 : 1);
    EXPECT_NEAR(vorigetexttiefe, 2.0 + 1.3 * zh(), 1e-4);
}

// In the binary plot file the value stands one "w" further from the sample
// symbol than on the screen; the text itself starts at the same place.
TEST_F(SeitenTextZweitSpalte, PlotFilePutsOneMoreWBeforeTheValue)
{
    double anfang[2] = {0, 0}, ende[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
        p->txtct1 = 1;
        p->txtli1[1] = pr{1.5f, 5, 2, 0, 0, 0, 0, QStringLiteral("KP1")};
        if (k == 0) {
            start();
        } else {
            setzekernelgeraet(OutputDevice::PlotFile, &trace);
            grinit(QString(), int(OutputDevice::PlotFile), false, 297, 1);
            setzestift(1);
            pspace(0, 1.4, 0, 1);
            cspace(0, 1.4, 0, 1);
            map(0, 41.58, 75, 104.7);
            setwindowsschriften(true);
            trace.clear();
        }
        zeichne(*p, NEIN, 0, 0);
        anfang[k] = p->txtli1[1].xk1;
        ende[k] = p->txtli1[1].xk4;
        if (k == 1)
            setzekernelgeraet(OutputDevice::PlotFile, nullptr);
    }
    EXPECT_NEAR(anfang[1], anfang[0], 1e-3);
    EXPECT_NEAR(ende[1] - ende[0], ww(), 0.005);
}

// Compacting and sorting in place: blank texts go behind the others by
// exchange with the last entry in use, then a plain exchange sort by depth,
// which can change the order of entries at the same depth; box corners stay
// with their places, entries past the count are left alone, and the count is
// not changed.
TEST_F(SeitenTextZweitSpalte, CompactingAndSortingTheColumnInPlace)
{
    struct Fall {
        const char* was;
        std::vector<std::pair<float, const char*>> vorher;
        QStringList nachher;
    };
    const Fall faelle[] = {
        {"blank first", {{1.0f, " "}, {2.0f, "A"}, {2.0f, "B"}}, {"B", "A", " "}},
        {"same depth behind a shallower one", {{2.0f, "A"}, {2.0f, "B"}, {1.0f, "C"}}, {"C", "B", "A"}},
        {"blank in the middle", {{1.0f, "A"}, {0.5f, ""}, {3.0f, "B"}, {2.0f, "C"}}, {"A", "C", "B", ""}},
    };
    for (const bool legende : {true, false}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(QStringLiteral("%1, legend %2").arg(QString::fromUtf8(f.was)).arg(legende).toStdString());
            auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
            const int n = int(f.vorher.size());
            p->txtct1 = n;
            for (int i = 1; i <= n; ++i) {
                const auto& [t, s] = f.vorher[size_t(i - 1)];
                p->txtli1[i] = pr{t, 6, 0, double(i), double(i), double(i), double(i), QString::fromUtf8(s)};
            }
            p->txtli1[n + 1] = pr{0.1f, 6, 0, 0, 0, 0, 0, QStringLiteral("dahinter")};
            start();
            zeichnetextelinks(legende, *p, NEIN, n, 0, 0, NEIN, NEIN, {255, 255, 0}, {0, 0, 0}, 1.0, p->txtli1);
            QStringList ist;
            for (int i = 1; i <= n; ++i)
                ist << p->txtli1[i].txtli;
            EXPECT_EQ(ist, f.nachher);
            EXPECT_EQ(p->txtct1, n);
            EXPECT_EQ(p->txtli1[n + 1].txtli, QStringLiteral("dahinter"));
            EXPECT_FLOAT_EQ(p->txtli1[n + 1].tiefe, 0.1f);
            // A blank text in the last place is not drawn and that place's
            // box stays as it was.
            if (f.nachher.last().trimmed().isEmpty()) {
                EXPECT_EQ(p->txtli1[n].xk1, double(n));
                EXPECT_EQ(p->txtli1[n].yk4, double(n)) << "box of the blank text's place";
            }
            if (legende) {
                for (int i = 1; i <= n; ++i)
                    EXPECT_EQ(p->txtli1[i].xk1, double(i)) << "boxes stay in their places";
            }
            EXPECT_TRUE(finde(QStringLiteral("dahinter")).isEmpty());
        }
    }
}

// The settings of column 2 reach the column from the log drawing: its
// colour, underline and frame, and column 1 keeps its own.
TEST_F(SeitenTextZweitSpalte, EachColumnDrawnWithItsOwnSettings)
{
    auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
    p->txtct1 = 1;
    p->txtli1[1] = pr{2.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("Links")};
    p->txtabstd1 = 1.0;
    p->txtlmr1 = 0;
    p->txtuntstrich1 = NEIN;
    p->txtmitrahmen1 = NEIN;
    p->textli_1_txtfarbe = {10, 20, 30};
    p->txtct2 = 1;
    p->txtli2[1] = pr{3.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("Rechts")};
    p->txtabstd2 = 3.0;
    p->txtlmr2 = 2;
    p->txtuntstrich2 = JA;
    p->txtmitrahmen2 = JA;
    p->textli_2_txtfarbe = {40, 50, 60};
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const auto l = finde(QStringLiteral("Links"));
    const auto r = finde(QStringLiteral("Rechts"));
    ASSERT_EQ(l.size(), 1) << alletexte().toStdString();
    ASSERT_EQ(r.size(), 1) << alletexte().toStdString();
    EXPECT_NEAR(l[0].x, 11.0, 0.01);
    EXPECT_NEAR(r[0].x + b(QStringLiteral("Rechts")), 9.0, 0.01);
    // The pen before each text.
    const QStringList z = trace.lines();
    QString stift;
    for (const QString& zeile : z) {
        if (zeile.startsWith(QStringLiteral("pen ")))
            stift = zeile;
        if (zeile.startsWith(QStringLiteral("text ")) && zeile.contains(QStringLiteral("Links"))) {
            EXPECT_EQ(stift, QStringLiteral("pen 10 20 30 0.200"));
        }
        if (zeile.startsWith(QStringLiteral("text ")) && zeile.contains(QStringLiteral("Rechts"))) {
            EXPECT_EQ(stift, QStringLiteral("pen 40 50 60 0.200"));
        }
    }
    // Column 2 underlined to the left of its reference, column 1 not.
    EXPECT_TRUE(hatStrich(9.0 - b(QStringLiteral("Rechts")), 97.0, 9.0, 97.0)) << spur().toStdString();
    for (const Strich& s : striche())
        EXPECT_FALSE(std::abs(s.y1 - 98.0) < 0.006 && std::abs(s.y2 - 98.0) < 0.006 && s.x1 > 10.9 && s.x2 > 10.9 &&
                     s.x1 < 12.0 && s.x2 < 12.0)
            << "no underline under column 1";
    // The frame of column 2 only: its left edge half a "w" left of the text.
    const double rl = 9.0 - b(QStringLiteral("Rechts")) - 0.5 * ww();
    bool rahmen2 = false;
    for (const Strich& s : striche())
        if (std::abs(s.x1 - rl) < 0.006 && std::abs(s.x2 - rl) < 0.006 && std::abs(s.y1 - s.y2) > 1)
            rahmen2 = true;
    EXPECT_TRUE(rahmen2) << spur().toStdString();
    for (const Strich& s : striche())
        EXPECT_FALSE(std::abs(s.x1 - (11.0 - 0.5 * ww())) < 0.006 && std::abs(s.x2 - s.x1) < 1e-3)
            << "no frame round column 1";
}

} // namespace
