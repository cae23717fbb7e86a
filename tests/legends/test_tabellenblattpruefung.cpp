// Sheet tables as the user meets them: the drawn layout worked out by hand
// from the text sizes (band heights, column widths, the grid lines of rows
// and columns, a name too wide for its table, a row lower than a text
// line), heat-extraction figures with their rounding through command 311,
// the generator and the values form, and the limit of 20 tables when a
// document is loaded.
#include "tests/profiles/logtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "legends/tabelle.h"
#include "legends/tabellenwerte.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/blockzeilen.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "sheet/abbildung.h"
#include "sheet/auswahl.h"
#include "sheet/blattobjekte.h"
#include "tests/sheet/blattansicht.h"
#include "tests/legends/tabellenantworten.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using platform::TemplateDialog;
using namespace tabellenantwort;

std::string s(const QString& t) { return t.toStdString(); }

// ---------------------------------------------------------------------------
// Trace helpers

struct Strich
{
    double x1, y1, x2, y2;
};

std::vector<Strich> striche(const QString& text)
{
    std::vector<Strich> v;
    for (const QString& z : text.split(QLatin1Char('\n'))) {
        const QStringList f = z.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() == 5 && f[0] == QStringLiteral("line"))
            v.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
    }
    return v;
}

/// The distinct values of `werte`, merged when closer than `tol`, ascending.
std::vector<double> verschieden(std::vector<double> werte, double tol = 1.5)
{
    std::sort(werte.begin(), werte.end());
    std::vector<double> r;
    for (double w : werte)
        if (r.empty() || w - r.back() > tol)
            r.push_back(w);
    return r;
}

class TabellenBlattPruefungBild : public logtest::LogTest
{
  protected:
    /// A table at x 10, top 100 + 0.5, two value columns, rows 1.0 and 2.5 deep.
    static void fuellen(ttabelle& t)
    {
        t.xleg = 10;
        t.yleg = 100;
        t.dyleg = 0.5;
        t.anzspalten = 3;
        t.anzzeilen = 2;
        t.myname = QStringLiteral("Wassergehalt");
        t.tabuberschrift1[1] = QStringLiteral("w");
        t.tabuberschrift2[1] = QStringLiteral("[%]");
        t.tabuberschrift1[2] = QStringLiteral("Bodenart");
        t.tabuberschrift2[2] = QStringLiteral("[-]");
        t.tabzeile[1] = {1.0, {QStringLiteral("12.5"), QStringLiteral("Schluff, tonig")}};
        t.tabzeile[2] = {2.5, {QStringLiteral("8.25"), QStringLiteral("Sand")}};
    }

    /// Widths worked out by hand: the widest text of each column plus a "W".
    std::vector<double> breitenvonhand(const ttabelle& t)
    {
        ctrmag(t.rmagtab);
        std::vector<double> b;
        double b0 = 0.00001;
        for (int r = 1; r <= t.anzzeilen; ++r)
            b0 = std::max(b0, textbreite(t.gettiefentext(t.tabzeile[size_t(r)].tiefe)));
        b0 = std::max({b0, textbreite(t.tabuberschrift1[0]), textbreite(t.tabuberschrift2[0])});
        b.push_back(b0 + textbreite(QStringLiteral("W")));
        for (int c = 1; c < t.anzspalten; ++c) {
            double bc = std::max({0.00001, textbreite(t.tabuberschrift1[size_t(c)]),
                                  textbreite(t.tabuberschrift2[size_t(c)])});
            for (int r = 1; r <= t.anzzeilen; ++r)
                bc = std::max(bc, textbreite(t.tabzeile[size_t(r)].wert[size_t(c - 1)]));
            b.push_back(bc + textbreite(QStringLiteral("W")));
        }
        return b;
    }
};

// The sizes of the bands and the columns as the drawing stores them, worked
// out from the character heights and text widths, and the grid lines of the
// trace at the heights of the bands and rows and at the column borders.
TEST_F(TabellenBlattPruefungBild, BandsColumnsAndGridLinesWorkedOutByHand)
{
    ttabelle t(1);
    fuellen(t);
    ctrmag(t.rmagueb);
    const double namenhoehe = 1.4 * getzeichenhoehe();
    ctrmag(t.rmagtab);
    const double h = 1.2 * getzeichenhoehe();
    const std::vector<double> b = breitenvonhand(t);
    setzestift(1);
    t.paint();

    EXPECT_NEAR(t.myhoehe, 3.5 * h, 1e-9);
    EXPECT_NEAR(t.mysumhoehe, 3.5 * h + namenhoehe, 1e-9);
    ASSERT_EQ(b.size(), 3u);
    for (size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(t.breiten[c], b[c], 1e-9) << "column " << c;
    EXPECT_NEAR(t.mybreite, b[0] + b[1] + b[2], 1e-9);

    // Horizontal lines over the whole width: name band top and bottom,
    // heading band bottom (the body's top) and the lower edge of every row.
    const std::vector<Strich> v = striche(trace.text());
    double laengste = 0;
    for (const Strich& l : v)
        if (std::abs(l.y1 - l.y2) < 0.5)
            laengste = std::max(laengste, std::abs(l.x2 - l.x1));
    ASSERT_GT(laengste, 0.0);
    const double k = laengste / t.mybreite; // device units per metre
    std::vector<double> ys;
    for (const Strich& l : v)
        if (std::abs(l.y1 - l.y2) < 0.5 && std::abs(l.x2 - l.x1) > 0.97 * laengste)
            ys.push_back(l.y1);
    std::vector<double> d = verschieden(ys);
    const double T = 100.5;
    std::vector<double> w{T - 2.5, T - 1.0, T, T + t.myhoehe, T + t.mysumhoehe};
    ASSERT_EQ(d.size(), w.size()) << trace.text().left(2000).toStdString();
    if (d.front() > d.back() || std::abs((d[1] - d[0]) - 1.5 * k) > std::abs((d[1] - d[0]) - (w[4] - w[3]) * k))
        std::reverse(d.begin(), d.end());
    for (size_t i = 1; i < d.size(); ++i)
        EXPECT_NEAR(std::abs(d[i] - d[0]) / k, w[i] - w[0], 2.0 / k + 1e-3) << "line " << i;

    // Vertical lines from the heading band's top down to the body's lower
    // edge: at X and at X + b0, X + b0 + b1, X + b0 + b1 + b2.
    const double spanne = (t.myhoehe + 2.5) * k;
    std::vector<double> xs;
    for (const Strich& l : v)
        if (std::abs(l.x1 - l.x2) < 0.5 && std::abs(std::abs(l.y2 - l.y1) - spanne) < 2.5)
            xs.push_back(l.x1);
    const std::vector<double> sx = verschieden(xs);
    ASSERT_EQ(sx.size(), 4u);
    const double rand[] = {0, b[0], b[0] + b[1], b[0] + b[1] + b[2]};
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NEAR((sx[i] - sx[0]) / k, rand[i], 2.0 / k + 1e-3) << "border " << i;
}

// A name wider than 0.9 of the table is drawn smaller so that it takes 0.9
// of the width, centred; a short name keeps its size and stays inside.
TEST_F(TabellenBlattPruefungBild, ANameWiderThanTheTableIsDrawnToNineTenths)
{
    for (const bool lang : {true, false}) {
        SCOPED_TRACE(lang ? "long name" : "short name");
        ttabelle t(1);
        fuellen(t);
        t.myname = lang ? QStringLiteral("Kornverteilung, Wassergehalt und Glühverlust der Proben aus BS 1")
                        : QStringLiteral("BS");
        setzestift(1);
        trace.clear();
        t.paint();
        const std::vector<Strich> v = striche(trace.text());
        // The band in device units: the lines along the full width give the
        // scale and the band's lower and upper edges.
        double laengste = 0;
        for (const Strich& l : v)
            if (std::abs(l.y1 - l.y2) < 0.5)
                laengste = std::max(laengste, std::abs(l.x2 - l.x1));
        const double k = laengste / t.mybreite;
        std::vector<double> ys, xl;
        for (const Strich& l : v)
            if (std::abs(l.y1 - l.y2) < 0.5 && std::abs(l.x2 - l.x1) > 0.97 * laengste) {
                ys.push_back(l.y1);
                xl.push_back(std::min(l.x1, l.x2));
            }
        const std::vector<double> d = verschieden(ys);
        ASSERT_GE(d.size(), 3u);
        const double links = *std::min_element(xl.begin(), xl.end());
        // The name band is the outermost gap of height mysumhoehe - myhoehe.
        const double band = (t.mysumhoehe - t.myhoehe) * k;
        double u = 0, o = 0;
        if (std::abs((d.back() - d[d.size() - 2]) - band) < std::abs((d[1] - d[0]) - band)) {
            u = d[d.size() - 2];
            o = d.back();
        } else {
            u = d[0];
            o = d[1];
        }
        double xmin = 1e300, xmax = -1e300;
        for (const Strich& l : v) {
            const bool imband = std::min(l.y1, l.y2) > u + 0.5 && std::max(l.y1, l.y2) < o - 0.5;
            if (imband) {
                xmin = std::min({xmin, l.x1, l.x2});
                xmax = std::max({xmax, l.x1, l.x2});
            }
        }
        ASSERT_LT(xmin, xmax) << "the name is written in its band";
        const double breite = (xmax - xmin) / k;
        const double mitte = ((xmin + xmax) / 2 - links) / k;
        EXPECT_NEAR(mitte, 0.5 * t.mybreite, 0.03 * t.mybreite) << "centred";
        if (lang)
            EXPECT_NEAR(breite, 0.9 * t.mybreite, 0.05 * t.mybreite) << "the long name takes 0.9 of the width";
        else
            EXPECT_LT(breite, 0.5 * t.mybreite);
    }
}

// A row lower than a text line has its texts drawn smaller so that they stay
// in the row; the row below is drawn at the full size again.
TEST_F(TabellenBlattPruefungBild, ALowRowKeepsItsTextsInsideAndTheNextRowIsFullSize)
{
    ttabelle t(1);
    fuellen(t);
    t.vertikalzentrieren = 5;
    t.anzzeilen = 3;
    t.tabzeile[1] = {1.0, {QStringLiteral("11"), QStringLiteral("Ton")}};
    t.tabzeile[2] = {1.08, {QStringLiteral("22"), QStringLiteral("Ton")}};
    t.tabzeile[3] = {3.0, {QStringLiteral("33"), QStringLiteral("Sand")}};
    setzestift(1);
    t.paint();
    const std::vector<Strich> v = striche(trace.text());
    double laengste = 0;
    for (const Strich& l : v)
        if (std::abs(l.y1 - l.y2) < 0.5)
            laengste = std::max(laengste, std::abs(l.x2 - l.x1));
    const double k = laengste / t.mybreite;
    std::vector<double> ys;
    for (const Strich& l : v)
        if (std::abs(l.y1 - l.y2) < 0.5 && std::abs(l.x2 - l.x1) > 0.97 * laengste)
            ys.push_back(l.y1);
    std::vector<double> d = verschieden(ys, 0.5);
    // Ascending world heights: T-3.0, T-1.08, T-1.0, T, ... ; the lines of
    // the low row are the pair 0.08 m apart.
    double a = 0, c = 0;
    bool gefunden = false;
    for (size_t i = 1; i < d.size(); ++i)
        if (std::abs((d[i] - d[i - 1]) / k - 0.08) < 2.0 / k) {
            a = d[i - 1];
            c = d[i];
            gefunden = true;
        }
    ASSERT_TRUE(gefunden) << "the lines of the low row";
    // Strokes of texts that start inside the low row end inside it.
    int imniedrigen = 0;
    for (const Strich& l : v) {
        const bool gitter = std::abs(l.x1 - l.x2) < 0.5 || std::abs(l.y1 - l.y2) < 0.5;
        if (gitter && (std::abs(l.x2 - l.x1) > 0.97 * laengste || std::abs(l.y2 - l.y1) > (c - a) + 2))
            continue;
        const bool drin1 = l.y1 > a + 0.5 && l.y1 < c - 0.5;
        const bool drin2 = l.y2 > a + 0.5 && l.y2 < c - 0.5;
        if (drin1 || drin2) {
            ++imniedrigen;
            EXPECT_GE(std::min(l.y1, l.y2), a - 1.0);
            EXPECT_LE(std::max(l.y1, l.y2), c + 1.0);
        }
    }
    EXPECT_GT(imniedrigen, 0) << "the low row's texts are drawn";
    // The row of 1.92 m below it: its strokes reach a full text height.
    ctrmag(t.rmagtab);
    const double voll = getzeichenhoehe();
    double ymin = 1e300, ymax = -1e300;
    const double unten = std::min(a, c) - (3.0 - 1.08) * k * (a < c ? 1 : -1);
    const double lo = std::min(unten, std::min(a, c)), hi = std::max(unten, std::min(a, c));
    for (const Strich& l : v) {
        const bool gitter = std::abs(l.x1 - l.x2) < 0.5 || std::abs(l.y1 - l.y2) < 0.5;
        if (gitter && (std::abs(l.x2 - l.x1) > 0.97 * laengste || std::abs(l.y2 - l.y1) > 0.5 * voll * k))
            continue;
        if (std::min(l.y1, l.y2) > lo + 1 && std::max(l.y1, l.y2) < hi - 1) {
            ymin = std::min({ymin, l.y1, l.y2});
            ymax = std::max({ymax, l.y1, l.y2});
        }
    }
    ASSERT_LT(ymin, ymax);
    EXPECT_GT((ymax - ymin) / k, 0.5 * voll) << "the next row is drawn at the full size";
}

// The depth column is as wide as its widest label in every label form, the
// absolute height being taken from the table's height without its offset;
// a blank name leaves no name band.
TEST_F(TabellenBlattPruefungBild, TheDepthColumnFitsEveryLabelForm)
{
    struct Fall
    {
        int abshoehe, stellen;
        const char* etikett; // label of depth 2.5 below the height 100
    };
    const Fall faelle[] = {{0, 2, "2.50"}, {1, 2, "97.50"}, {2, 0, "2 (98)"}, {2, 4, "2.5000 (97.5000)"}, {1, 0, "98"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.etikett);
        ttabelle t(1);
        fuellen(t);
        t.myname = QStringLiteral("   ");
        t.abshoehe = f.abshoehe;
        t.stellen = f.stellen;
        EXPECT_EQ(t.gettiefentext(2.5), QString::fromLatin1(f.etikett));
        const std::vector<double> b = breitenvonhand(t);
        ctrmag(t.rmagtab);
        EXPECT_GE(b[0], textbreite(QString::fromLatin1(f.etikett)));
        setzestift(1);
        trace.clear();
        t.paint();
        EXPECT_NEAR(t.breiten[0], b[0], 1e-9);
        EXPECT_NEAR(t.mybreite, b[0] + b[1] + b[2], 1e-9);
        EXPECT_NEAR(t.mysumhoehe, t.myhoehe, 1e-12) << "no name band for a blank name";
    }
}

// A heat-extraction table with depth and thickness columns: the depth
// column is as wide as "Summe" followed by "WWW" at least; the sum row
// hangs 1.8 character heights below the body.
TEST_F(TabellenBlattPruefungBild, TheSumRowOfAHeatTableHangsBelowTheBody)
{
    ttabelle e(2);
    e.xleg = 20;
    e.yleg = 100;
    e.binerdwaerme = 5;
    e.erdwaermekoepfe();
    e.anzzeilen = 2;
    e.tabzeile[1] = {1.5, {QStringLiteral("1.50"), QStringLiteral("20.0"), QStringLiteral("30.0")}};
    e.tabzeile[2] = {4.0, {QStringLiteral("2.50"), QStringLiteral("20.0"), QStringLiteral("50.0")}};
    ctrmag(e.rmagtab);
    const double s = 1.8 * getzeichenhoehe();
    const double summe = textbreite(QStringLiteral("SummeWWW")) + textbreite(QStringLiteral("W"));
    setzestift(1);
    e.paint();
    EXPECT_GE(e.breiten[0], summe - 1e-9);
    EXPECT_NEAR(e.getsummeentzugsleistung(), 80.0, 1e-9);
    const std::vector<Strich> v = striche(trace.text());
    double laengste = 0;
    for (const Strich& l : v)
        if (std::abs(l.y1 - l.y2) < 0.5)
            laengste = std::max(laengste, std::abs(l.x2 - l.x1));
    const double k = laengste / e.mybreite;
    std::vector<double> ys;
    for (const Strich& l : v)
        if (std::abs(l.y1 - l.y2) < 0.5 && std::abs(l.x2 - l.x1) > 0.97 * laengste)
            ys.push_back(l.y1);
    const std::vector<double> d = verschieden(ys);
    // Heights: T-4.0-s, T-4.0, T-1.5, T, T+myhoehe, T+mysumhoehe.
    ASSERT_EQ(d.size(), 6u);
    const bool auf = d[1] - d[0] < d[5] - d[4] + 0.5 && std::abs((d[1] - d[0]) / k - s) < std::abs((d[5] - d[4]) / k - s);
    const double luecke = auf ? (d[1] - d[0]) / k : (d[5] - d[4]) / k;
    EXPECT_NEAR(luecke, s, 2.0 / k + 1e-3) << "the sum row is 1.8 character heights high";
}

// ---------------------------------------------------------------------------
// Through command 311

void werteform(std::function<void(platform::GridForm&)> f)
{
    platform::queueResponder([f](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::Form) << s(r.title);
        if (r.kind == platform::ModalKind::Form)
            f(*static_cast<platform::GridForm*>(r.object));
        return 0;
    });
}

class TabellenBlattPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
        ordner = platform::newTestFolder();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not asked for";
        platform::clearResponders();
        programmabbauen();
    }

    void aktion(int nr, const QString& knopf, std::function<void()> danach = {})
    {
        druecken(QStringLiteral("Tabellen"),
                 nr == 0 ? QStringLiteral("&neue") : handletab->tabelle(nr).myname.trimmed().left(15));
        druecken(QStringLiteral("Tabelle: "), knopf);
        if (danach)
            danach();
    }
    void ende()
    {
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
        befehlausfuehren(311);
    }
    void neuetabellen(int n)
    {
        for (int i = 0; i < n; ++i) {
            druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
            druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        }
        druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
        befehlausfuehren(311);
    }

    void bohrung(std::initializer_list<float> tiefen)
    {
        ASSERT_TRUE(erzeugerks(1));
        anzbohrprofile = 1;
        rks& p = *bohrprofile[1];
        ASSERT_TRUE(reserviereschichten(p, int(tiefen.size())));
        p.schct = int(tiefen.size());
        int i = 0;
        for (float t : tiefen)
            p.lage(++i).tiefe = t;
        p.xpos = 5;
        p.myhoehe = 100;
        p.hoeheversatz = 0;
        p.hoehetext = QStringLiteral("100.00");
        p.bez = QStringLiteral("B 1");
    }

    QString ordner;
};

// Layers down to 0.35, 1.0 and 2.2 m at 22.5 W/m: thickness 0.35, 0.65 and
// 1.20 m, extraction 7.875 -> "7.9", 14.625 -> "14.6", 27.0 -> "27.0"; the
// sum of the shown figures is 49.5. A specific extraction typed as 2*15 in the
// values form for the second layer gives 19.5 W and a sum of 54.4.
TEST_F(TabellenBlattPruefung, HeatFiguresRoundedAsShownAndSummedFromTheCells)
{
    bohrung({0.35f, 1.0f, 2.2f});
    druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("22.5"));
        });
    });
    ende();
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzzeilen, 3);
    ASSERT_EQ(t.anzspalten, 4);
    const char* dicke[] = {"0.35", "0.65", "1.20"};
    const char* entzug[] = {"7.9", "14.6", "27.0"};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QString::fromLatin1(dicke[r - 1]));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[1], QStringLiteral("22.5"));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[2], QString::fromLatin1(entzug[r - 1]));
    }
    EXPECT_NEAR(t.getsummeentzugsleistung(), 49.5, 1e-9);
    EXPECT_DOUBLE_EQ(t.xleg, 9.0);
    EXPECT_DOUBLE_EQ(t.yleg, 100.0);

    // The values form shows the specific extraction right-aligned in 10
    // characters; 30 typed for layer 2.
    QString gezeigt;
    aktion(1, QStringLiteral("&Werte ändern"), [&gezeigt] {
        werteform([&gezeigt](platform::GridForm& f) {
            gezeigt = f.cell(3, 2);
            f.typeCell(3, 2, QStringLiteral("2*15"));
            f.click(TTabellenwerte::OKButton);
        });
    });
    ende();
    EXPECT_EQ(gezeigt, QStringLiteral("      22.5"));
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("0.65"));
    EXPECT_EQ(t.tabzeile[2].wert[1], QStringLiteral("30.0"));
    EXPECT_EQ(t.tabzeile[2].wert[2], QStringLiteral("19.5"));
    EXPECT_EQ(t.tabzeile[1].wert[2], QStringLiteral("7.9"));
    EXPECT_NEAR(t.getsummeentzugsleistung(), 54.4, 1e-9);
    EXPECT_FALSE(datengesichert);
}

// Without the thickness column a depth typed into the values form moves the
// extraction along: layer 2 made 1.5 m thick (depth 1.85) at 22.5 W/m gives
// 33.75 -> "33.8"; layer 3 shrinks to 0.35 m -> 7.875 -> "7.9".
TEST_F(TabellenBlattPruefung, DepthsTypedIntoTheValuesFormMoveTheExtraction)
{
    bohrung({0.35f, 1.0f, 2.2f});
    druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("22.5"));
            d.click(ctl(d, QStringLiteral("Tabelle mit Mächtigkeit der Schichten")));
        });
    });
    ende();
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzspalten, 3);
    aktion(1, QStringLiteral("&Werte ändern"), [] {
        werteform([](platform::GridForm& f) {
            f.typeCell(3, 1, QStringLiteral("1.85"));
            f.click(TTabellenwerte::OKButton);
        });
    });
    ende();
    EXPECT_NEAR(t.tabzeile[2].tiefe, 1.85, 1e-9);
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("7.9"));
    EXPECT_EQ(t.tabzeile[2].wert[1], QStringLiteral("33.8"));
    EXPECT_EQ(t.tabzeile[3].wert[1], QStringLiteral("7.9"));
    EXPECT_NEAR(t.getsummeentzugsleistung(), 49.6, 1e-9);
}

// Depths typed out of order into the values form of a heat table and OK
// pressed at once (without "&Zeilen sortieren"): the table comes out sorted,
// and every row's thickness and extraction belong to the sorted rows: 2, 3
// and 3 m at 20 W/m give 40, 60 and 60 W, never a negative thickness.
TEST_F(TabellenBlattPruefung, UnsortedDepthsConfirmedWithOkGiveTheThicknessOfTheSortedRows)
{
    bohrung({1.5f, 4.0f, 10.0f});
    druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"),
           [] { druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK")); });
    ende();
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzspalten, 4);
    aktion(1, QStringLiteral("&Werte ändern"), [] {
        werteform([](platform::GridForm& f) {
            f.typeCell(2, 1, QStringLiteral("5"));
            f.typeCell(3, 1, QStringLiteral("2"));
            f.typeCell(4, 1, QStringLiteral("8"));
            f.click(TTabellenwerte::OKButton);
            EXPECT_TRUE(f.isClosed());
        });
    });
    ende();
    const double tiefe[] = {2, 5, 8};
    const char* dicke[] = {"2.00", "3.00", "3.00"};
    const char* entzug[] = {"40.0", "60.0", "60.0"};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_DOUBLE_EQ(t.tabzeile[size_t(r)].tiefe, tiefe[r - 1]);
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QString::fromLatin1(dicke[r - 1]));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[2], QString::fromLatin1(entzug[r - 1]));
    }
    EXPECT_NEAR(t.getsummeentzugsleistung(), 160.0, 1e-9);
}

/// Answers the factor box of "Werte ändern" with `faktor`.
void faktor(const QString& wert)
{
    druecken(QStringLiteral("Bestätigen"), QStringLiteral("&OK"), [wert](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Edit)
                d.typeText(id, wert);
    });
}

// "Werte ändern" multiplies what the grid shows at that moment: 30 typed for
// the first layer and the factor 3 give 90 W/m there and 60 W/m below; OK
// works out the extraction from them. A factor typed as an expression (3/2)
// is worked out like every other number typed into the form.
TEST_F(TabellenBlattPruefung, TheFactorMultipliesTheValuesJustTyped)
{
    bohrung({1.5f, 4.0f, 10.0f});
    druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"),
           [] { druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK")); });
    ende();
    const ttabelle& t = handletab->tabelle(1);
    QString gezeigt1, gezeigt2;
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        werteform([&](platform::GridForm& f) {
            f.typeCell(2, 2, QStringLiteral("30"));
            f.click(TTabellenwerte::WerteChangeButton);
            gezeigt1 = f.cell(2, 2);
            gezeigt2 = f.cell(3, 2);
            f.click(TTabellenwerte::OKButton);
        });
        faktor(QStringLiteral("3"));
    });
    ende();
    EXPECT_EQ(gezeigt1, QStringLiteral("      90.0"));
    EXPECT_EQ(gezeigt2, QStringLiteral("      60.0"));
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("90.0"));
    EXPECT_EQ(t.tabzeile[1].wert[2], QStringLiteral("135.0"));
    EXPECT_EQ(t.tabzeile[2].wert[2], QStringLiteral("150.0"));
    EXPECT_EQ(t.tabzeile[3].wert[2], QStringLiteral("360.0"));
    EXPECT_NEAR(t.getsummeentzugsleistung(), 645.0, 1e-9);

    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        werteform([&](platform::GridForm& f) {
            f.click(TTabellenwerte::WerteChangeButton);
            gezeigt1 = f.cell(2, 2);
            f.click(TTabellenwerte::OKButton);
        });
        faktor(QStringLiteral("3/2"));
    });
    // A "Fehler" box for the factor would meet the editor's answers queued
    // by ende() and fail there; the grid would still show 90.0.
    ende();
    EXPECT_EQ(gezeigt1, QStringLiteral("     135.0")) << "the factor 3/2 was not taken";
    EXPECT_EQ(t.tabzeile[1].wert[2], QStringLiteral("202.5"));
}

// The values form closed with its close box after "Werte ändern" has
// written the grid into the table: either the table is as it was when the
// form opened, or the document is marked as changed; a changed table in a
// document that counts as saved would be lost without a question.
TEST_F(TabellenBlattPruefung, TheCloseBoxLeavesNoUnnoticedChange)
{
    bohrung({1.5f, 4.0f, 10.0f});
    druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"),
           [] { druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK")); });
    ende();
    const ttabelle& t = handletab->tabelle(1);
    const QString vorher = t.tabzeile[1].wert[1] + QLatin1Char('|') + t.tabzeile[1].wert[2];
    datengesichert = true;
    aktion(1, QStringLiteral("&Werte ändern"), [] {
        werteform([](platform::GridForm& f) {
            f.typeCell(2, 2, QStringLiteral("55"));
            f.click(TTabellenwerte::WerteChangeButton);
            f.pressCloseBox();
        });
        faktor(QStringLiteral("2"));
    });
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    // The editor's own undo snapshot and redraw do not mark the document.
    befehlausfuehren(311);
    const QString nachher = t.tabzeile[1].wert[1] + QLatin1Char('|') + t.tabzeile[1].wert[2];
    EXPECT_TRUE(nachher == vorher || !datengesichert)
        << "table row 1 went from " << s(vorher) << " to " << s(nachher) << " and the document still counts as saved";
}

// Loading a document that holds 21 tables: the reader says "Zu viele
// Tabellen !" and does not leave more than 20 tables; the open document's
// tables are not lost.
TEST_F(TabellenBlattPruefung, ADocumentOfTwentyOneTablesIsRefusedWithAWord)
{
    neuetabellen(20);
    ASSERT_EQ(handletab->anztabellen, 20);
    QByteArray bytes = dokumentbytes();
    // The table block is last: the count line, then 20 blocks of 21 lines
    // (15 fixed lines, 2 heading lines per column, 1 + 1 lines per row).
    QList<QByteArray> z = bytes.split('\n');
    while (!z.isEmpty() && z.last().trimmed().isEmpty())
        z.removeLast();
    ASSERT_GT(z.size(), 421);
    const qsizetype zaehler = z.size() - 421;
    ASSERT_EQ(z[zaehler].trimmed(), QByteArray("20"));
    z[zaehler] = "21\r";
    QList<QByteArray> block = z.mid(z.size() - 21);
    block[6] = "Tabelle 21\r";
    z.append(block);
    QFile f(ordner + QStringLiteral("einundzwanzig.kzq"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(z.join('\n') + "\n");
    f.close();

    for (const int befehl : {102, 103}) {
        SCOPED_TRACE(befehl);
        // The open document: 3 tables, one of them named.
        befehlausfuehren(101);
        neuetabellen(3);
        handletab->tabelle(2).myname = QStringLiteral("Meine Tabelle");
        datengesichert = true;
        Protokoll p;
        for (int i = 0; i < 12; ++i)
            platform::queueResponder([&p, datei = f.fileName()](platform::ModalRequest& r) {
                Gezeigt g;
                g.art = r.kind;
                g.titel = r.title;
                g.text = r.text;
                p.push_back(g);
                if (r.kind == platform::ModalKind::FileDialog) {
                    static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{datei};
                    return 1;
                }
                return 1;
            });
        befehlausfuehren(befehl);
        platform::clearResponders();
        bool wort = false;
        for (const Gezeigt& g : p)
            wort = wort || g.enthaelt(QStringLiteral("Zu viele Tabellen !"));
        EXPECT_TRUE(wort) << verlauf(p);
        EXPECT_LE(handletab->anztabellen, 20);
        EXPECT_EQ(handletab->anztabellen, 3) << "the open document keeps its tables";
        if (handletab->anztabellen >= 2) {
            EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Meine Tabelle"));
        }
    }
}

// Deleting the middle one of three tables through the editor: the third
// moves down with its rows; a new table then gets the freed slot 3 and
// starts with the name and x position that slot held.
TEST_F(TabellenBlattPruefung, DeletingTheMiddleTableMovesTheLastDown)
{
    neuetabellen(3);
    handletab->tabelle(3).myname = QStringLiteral("Dritte");
    handletab->tabelle(3).anzzeilen = 2;
    handletab->tabelle(3).tabzeile[2] = {4.5, {QStringLiteral("unten")}};
    handletab->tabelle(2).myname = QStringLiteral("Zweite");
    Protokoll p;
    aktion(2, QStringLiteral("&löschen"), [&p] { antworten(&p, QStringLiteral("ja")); });
    datengesichert = true;
    befehlausfuehren(311);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].text.startsWith(QStringLiteral("Tabelle: Zweite wirklich löschen ?"))) << s(p[0].text);
    ASSERT_EQ(handletab->anztabellen, 2);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Tabelle 1"));
    EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Dritte"));
    EXPECT_EQ(handletab->tabelle(2).anzzeilen, 2);
    EXPECT_EQ(handletab->tabelle(2).tabzeile[2].wert[0], QStringLiteral("unten"));
    EXPECT_DOUBLE_EQ(handletab->tabelle(2).xleg, 3.0);

    neuetabellen(1);
    ASSERT_EQ(handletab->anztabellen, 3);
    EXPECT_EQ(handletab->tabelle(3).anzzeilen, 1);
    EXPECT_EQ(handletab->tabelle(3).tabzeile[1].wert[0], QStringLiteral("1/1"));
}


// A heat table without thickness column, with a hidden depth column, the
// absolute height beside the depth, no decimals, own colours and sizes and
// cells with leading blanks, copied and pasted with the edit commands: the
// pasted table's document block is the block of the original.
TEST_F(TabellenBlattPruefung, APastedHeatTableIsTheOriginalInEveryStoredField)
{
    bohrung({0.35f, 1.0f, 2.2f});
    druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.click(ctl(d, QStringLiteral("Tabelle mit Mächtigkeit der Schichten")));
        });
    });
    ende();
    ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.binerdwaerme, 5);
    ASSERT_EQ(t.mitmaechtigkeit, 6);
    t.mittiefen = 6;
    t.abshoehe = 2;
    t.stellen = 0;
    t.rmagueb = 42;
    t.rmagtab = 18;
    t.rcbez = {1, 2, 3};
    t.rcueb = {4, 5, 6};
    t.rctab = {7, 8, 9};
    t.rctie = {10, 11, 12};
    t.tabzeile[2].wert[0] = QStringLiteral("   12.5");
    t.dyleg = -0.75;

    auto block = [](const ttabelle& x) {
        Speicherziel z;
        x.save(z);
        return QString::fromLatin1(z.daten());
    };
    const Blattobjektart& art = blattart(Blattart::Tabellen);
    art.allesmarkieren();
    befehlausfuehren(204);
    art.deselektieren();
    befehlausfuehren(205);
    platform::clearResponders();
    ASSERT_EQ(handletab->anztabellen, 2);
    const ttabelle& k = handletab->tabelle(2);
    // The clipboard carries numbers with 9 decimals: the depths agree to
    // that, every other line exactly.
    const QStringList a = block(k).split(QStringLiteral("\r\n")), b = block(t).split(QStringLiteral("\r\n"));
    ASSERT_EQ(a.size(), b.size()) << s(block(k));
    for (qsizetype i = 0; i < a.size(); ++i) {
        bool zahl = false;
        const double x = a[i].toDouble(&zahl);
        if (zahl && a[i].contains(QLatin1Char('E')))
            EXPECT_NEAR(x, b[i].toDouble(), 1e-8) << "line " << i + 1;
        else
            EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
    }
    EXPECT_EQ(k.binerdwaerme, 5);
    EXPECT_EQ(k.mitmaechtigkeit, 6);
    EXPECT_EQ(k.mittiefen, 6);
    EXPECT_EQ(k.tabzeile[2].wert[0], QStringLiteral("   12.5"));
    EXPECT_NEAR(k.getsummeentzugsleistung(), t.getsummeentzugsleistung(), 1e-9);
    EXPECT_EQ(k.gettiefentext(2.5), QStringLiteral("2 (98)")) << "depth 2.5 below 100: halves to the even neighbour";
}


// ---------------------------------------------------------------------------
// The mouse

class TabellenBlattPruefungMaus : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlausfuehren(101);
        blattansichtsetzen();
        platform::clipboardSetText(QString());
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        platform::keyState().clear();
        schnappschussdienste = {};
        programmabbauen();
    }
    void maus(platform::ClientWindow::MouseEvent e, double x, double y)
    {
        int px = 0, py = 0;
        ASSERT_TRUE(weltzupixel(x, y, px, py)) << x << " " << y;
        hclientfenster->sendMouse(e, px, py);
    }
    void klick(double x, double y, bool shift = false)
    {
        if (shift)
            platform::keyState().set(platform::VK_LSHIFT, true);
        maus(platform::ClientWindow::MouseEvent::LeftDown, x, y);
        maus(platform::ClientWindow::MouseEvent::LeftUp, x, y);
        if (shift)
            platform::keyState().set(platform::VK_LSHIFT, false);
    }
    /// Table nr at x, its body from height 20 down to 15, its bands 1 high
    /// (the sizes a drawing leaves).
    static void tabelle(int nr, double x, const QString& name)
    {
        ttabelle& t = handletab->tabelle(nr);
        t.xleg = x;
        t.yleg = 20;
        t.dyleg = 0;
        t.myname = name;
        t.anzzeilen = 2;
        t.tabzeile[1] = {2.0, {name + QStringLiteral(" oben")}};
        t.tabzeile[2] = {5.0, {name + QStringLiteral(" unten")}};
        t.mybreite = 4;
        t.myhoehe = 0.7;
        t.mysumhoehe = 1.0;
        handletab->anztabellen = std::max(handletab->anztabellen, nr);
    }
};

// Tables picked with the mouse (a click and a Shift click in their bodies;
// a click in a heading band picks nothing) and deleted with the edit
// command: the picked tables go, the others move down with their rows in
// their order; cutting and pasting the remaining middle one puts it back
// last, where it stood.
TEST_F(TabellenBlattPruefungMaus, PickedTablesAreDeletedAndTheOthersKeepTheirOrder)
{
    tabelle(1, 2, QStringLiteral("Eins"));
    tabelle(2, 10, QStringLiteral("Zwei"));
    tabelle(3, 18, QStringLiteral("Drei"));
    tabelle(4, 26, QStringLiteral("Vier"));
    auswahl().info(false);
    klick(12, 20.5); // heading band of table 2
    EXPECT_FALSE(handletab->istselektiert(2)) << "the heading band does not pick";
    klick(4, 17);
    klick(20, 16, true);
    ASSERT_TRUE(handletab->istselektiert(1));
    ASSERT_FALSE(handletab->istselektiert(2));
    ASSERT_TRUE(handletab->istselektiert(3));
    ASSERT_FALSE(handletab->istselektiert(4));
    datengesichert = true;
    befehlausfuehren(206);
    ASSERT_EQ(handletab->anztabellen, 2);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Zwei"));
    EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Vier"));
    EXPECT_EQ(handletab->tabelle(1).tabzeile[2].wert[0], QStringLiteral("Zwei unten"));
    EXPECT_EQ(handletab->tabelle(2).tabzeile[2].wert[0], QStringLiteral("Vier unten"));
    EXPECT_DOUBLE_EQ(handletab->tabelle(1).xleg, 10.0);
    EXPECT_DOUBLE_EQ(handletab->tabelle(2).xleg, 26.0);

    // Cut the first remaining one and paste it: it comes back last at x 10.
    handletab->tabelle(1).mybreite = handletab->tabelle(2).mybreite = 4;
    handletab->deselektieren();
    klick(12, 17);
    ASSERT_TRUE(handletab->istselektiert(1));
    befehlausfuehren(203);
    ASSERT_EQ(handletab->anztabellen, 1);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Vier"));
    befehlausfuehren(205);
    platform::clearResponders();
    ASSERT_EQ(handletab->anztabellen, 2);
    EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Zwei"));
    EXPECT_DOUBLE_EQ(handletab->tabelle(2).xleg, 10.0);
    EXPECT_EQ(handletab->tabelle(2).tabzeile[1].wert[0], QStringLiteral("Zwei oben"));
    EXPECT_TRUE(handletab->istselektiert(2));
    EXPECT_FALSE(handletab->istselektiert(1));
}

} // namespace
