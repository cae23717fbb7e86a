// Sheet tables, a second look at what the other table tests leave out: the
// depth labels at their rounding edges and with heights below zero, the four
// fills of a drawn table each in its own colour and place (also when the
// table hangs from a height offset or its depth column is hidden), the
// outlines drawn while tables are dragged, the heat-extraction
// question answered "ja" and the generator then cancelled, and a new
// document that empties the list while the next table starts from the slot's
// last name and place.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "legends/tabelle.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/legends/tabellenantworten.h"
#include "tests/profiles/logtest.h"
#include "tests/support/protokoll.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using platform::TemplateDialog;
using tabellenantwort::ctl;
using tabellenantwort::druecken;

std::string s(const QString& t) { return t.toStdString(); }

// ---------------------------------------------------------------------------
// Depth labels

// Whole numbers round halves to the even neighbour also below zero and for
// the absolute height; four decimals are kept; any label form other than 0
// and 1 writes both; the height offset never enters the absolute height.
TEST(BlattTabZweitTiefentext, LabelsAtTheirRoundingEdges)
{
    struct Fall {
        int stellen, abshoehe;
        double yleg, dyleg, tiefe;
        const char* text;
    };
    const Fall faelle[] = {
        {0, 0, 100, 0, 0.5, "0"},
        {0, 0, 100, 0, 1.5, "2"},
        {0, 1, 0, 0, 2.5, "-2"},
        {0, 1, 0, 0, 3.5, "-4"},
        {0, 2, 1, 0, 1.5, "2 (0)"},
        {4, 0, 0, 0, 1.23456, "1.2346"},
        {2, 1, -5, 0, 2, "-7.00"},
        {0, 3, 10, 0, 1, "1 (9)"},
        {1, 2, 100, 3, 1, "1.0 (99.0)"},
        {3, 1, 100, -7.5, 0.25, "99.750"},
    };
    for (const Fall& f : faelle) {
        ttabelle t(1);
        t.stellen = f.stellen;
        t.abshoehe = f.abshoehe;
        t.yleg = f.yleg;
        t.dyleg = f.dyleg;
        EXPECT_EQ(s(t.gettiefentext(f.tiefe)), std::string(f.text))
            << "stellen " << f.stellen << " form " << f.abshoehe << " height " << f.yleg << " depth " << f.tiefe;
    }
}

// ---------------------------------------------------------------------------
// The drawing, read from the trace

double gx(double x) { return x * 1000.0 / 100.0 / 297.0 * 12768.0; }
double gy(double y) { return (y - 75.0) * 1000.0 / 100.0 / 297.0 * 12768.0; }
bool nahe(double a, double b, double tol = 2.5) { return std::abs(a - b) <= tol; }

struct Fuellung {
    int r = 0, g = 0, b = 0;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0; ///< the corners' extent in device units
};

class BlattTabZweitBild : public logtest::LogTest
{
  protected:
    std::vector<Fuellung> fuellungen() const
    {
        std::vector<Fuellung> v;
        for (const QString& z : trace.text().split(QLatin1Char('\n'))) {
            if (!z.startsWith(QStringLiteral("fill ")))
                continue;
            const QStringList f = z.split(u' ', Qt::SkipEmptyParts);
            Fuellung u;
            u.r = f[1].toInt();
            u.g = f[2].toInt();
            u.b = f[3].toInt();
            const int n = f[4].toInt();
            u.x0 = u.y0 = 1e300;
            u.x1 = u.y1 = -1e300;
            for (int i = 0; i < n; ++i) {
                const double x = f[5 + 2 * i].toDouble(), y = f[6 + 2 * i].toDouble();
                u.x0 = std::min(u.x0, x);
                u.x1 = std::max(u.x1, x);
                u.y0 = std::min(u.y0, y);
                u.y1 = std::max(u.y1, y);
            }
            v.push_back(u);
        }
        return v;
    }
    /// Lines of the trace as x1 y1 x2 y2.
    std::vector<std::array<double, 4>> linien() const
    {
        std::vector<std::array<double, 4>> v;
        for (const QString& z : trace.text().split(QLatin1Char('\n'))) {
            if (!z.startsWith(QStringLiteral("line ")))
                continue;
            const QStringList f = z.split(u' ', Qt::SkipEmptyParts);
            v.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
        }
        return v;
    }
    /// How many sides of the rectangle x l..r, y u..o (user units) the trace holds.
    int seiten(double l, double r, double u, double o) const
    {
        int n = 0;
        for (const auto& a : linien()) {
            if (nahe(a[0], a[2]) && (nahe(a[0], gx(l)) || nahe(a[0], gx(r))) &&
                nahe(std::min(a[1], a[3]), gy(u)) && nahe(std::max(a[1], a[3]), gy(o)))
                ++n;
            if (nahe(a[1], a[3]) && (nahe(a[1], gy(u)) || nahe(a[1], gy(o))) &&
                nahe(std::min(a[0], a[2]), gx(l)) && nahe(std::max(a[0], a[2]), gx(r)))
                ++n;
        }
        return n;
    }
    /// A table of two value columns and three rows hanging from 100 + offset.
    static void fuellen(ttabelle& t, double x, double versatz)
    {
        t.xleg = x;
        t.yleg = 100;
        t.dyleg = versatz;
        t.anzspalten = 3;
        t.anzzeilen = 3;
        t.myname = QStringLiteral("Wassergehalte");
        for (int r = 1; r <= 3; ++r) {
            t.tabzeile[size_t(r)].tiefe = 1.5 * r;
            t.tabzeile[size_t(r)].wert[0] = QStringLiteral("w%1").arg(r);
            t.tabzeile[size_t(r)].wert[1] = QStringLiteral("%1.5").arg(r * 7);
        }
    }
};

void expectFuellung(const Fuellung& f, rcolor_ext farbe, double l, double r, double u, double o, const char* was)
{
    EXPECT_EQ(f.r, farbe.r) << was;
    EXPECT_EQ(f.g, farbe.g) << was;
    EXPECT_EQ(f.b, farbe.b) << was;
    EXPECT_TRUE(nahe(f.x0, gx(l)) && nahe(f.x1, gx(r))) << was << ": x " << f.x0 << ".." << f.x1 << " where "
                                                        << gx(l) << ".." << gx(r) << " was expected";
    EXPECT_TRUE(nahe(f.y0, gy(u)) && nahe(f.y1, gy(o))) << was << ": y " << f.y0 << ".." << f.y1 << " where "
                                                        << gy(u) << ".." << gy(o) << " was expected";
}

// Each of the four fills in its own colour over its own part of the table:
// the depth column, the heading band, the value columns and the name band,
// with the table hanging from its height plus the offset. Hidden, the depth
// column has no fill and the value columns' fill starts at the table's
// left edge.
TEST_F(BlattTabZweitBild, EachFillHasItsOwnColourAndPlace)
{
    ttabelle t(1);
    fuellen(t, 10, -2.5);
    t.rcbez = {200, 10, 20};
    t.rcueb = {30, 200, 40};
    t.rctab = {50, 60, 200};
    t.rctie = {250, 250, 70};
    setzestift(1);
    t.paint();

    const double x = 10, oben = 97.5, unten = 97.5 - 4.5;
    const double b0 = t.breiten[0], w = t.mybreite;
    ASSERT_GT(b0, 0.1);
    ASSERT_GT(w, b0);
    std::vector<Fuellung> f = fuellungen();
    ASSERT_EQ(f.size(), 4u) << s(trace.text().left(600));
    // The kernel fills in the order depth column, heading band, value columns, name band.
    expectFuellung(f[0], t.rctie, x, x + b0, unten, oben, "depth column");
    expectFuellung(f[1], t.rcueb, x, x + w, oben, oben + t.myhoehe, "heading band");
    expectFuellung(f[2], t.rctab, x + b0, x + w, unten, oben, "value columns");
    expectFuellung(f[3], t.rcbez, x, x + w, oben + t.myhoehe, oben + t.mysumhoehe, "name band");
    // The band's lower side is also the heading band's top line.
    EXPECT_GE(seiten(x, x + w, oben + t.myhoehe, oben + t.mysumhoehe), 4) << "the name band is outlined";

    t.mittiefen = 6;
    trace.clear();
    t.paint();
    f = fuellungen();
    ASSERT_EQ(f.size(), 3u);
    for (const Fuellung& u : f)
        EXPECT_FALSE(u.r == 250 && u.g == 250 && u.b == 70) << "a hidden depth column has no fill";
    const double w2 = t.mybreite;
    expectFuellung(f[0], t.rcueb, x, x + w2, oben, oben + t.myhoehe, "heading band, depth hidden");
    expectFuellung(f[1], t.rctab, x, x + w2, unten, oben, "value columns, depth hidden");
    expectFuellung(f[2], t.rcbez, x, x + w2, oben + t.myhoehe, oben + t.mysumhoehe, "name band, depth hidden");
}

// While tables are dragged, every table (selected or not) is outlined from
// the lower edge of its body to the top of its name band (its heading band
// when it has no name), shifted by the drag, with its height offset.
TEST_F(BlattTabZweitBild, OutlinesCoverBodyAndBothBands)
{
    thandletab h;
    fuellen(h.tabelle(1), 5, 0);
    fuellen(h.tabelle(2), 15, 1.5);
    h.tabelle(2).myname.clear();
    h.anztabellen = 2;
    setzestift(1);
    h.paint();
    const ttabelle& a = h.tabelle(1);
    const ttabelle& b = h.tabelle(2);
    ASSERT_GT(a.mysumhoehe, a.myhoehe);
    ASSERT_DOUBLE_EQ(b.mysumhoehe, b.myhoehe) << "no name, no name band";

    trace.clear();
    h.boxzeichnen(2, -1);
    EXPECT_EQ(seiten(7, 7 + a.mybreite, 100 - 4.5 - 1, 100 + a.mysumhoehe - 1), 4) << s(trace.text());
    EXPECT_EQ(seiten(17, 17 + b.mybreite, 101.5 - 4.5 - 1, 101.5 + b.mysumhoehe - 1), 4) << s(trace.text());
}

// ---------------------------------------------------------------------------
// Through the program

class BlattTabZweitProgramm : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not asked for";
        platform::clearResponders();
        programmabbauen();
    }
    /// In the editor's list the button of table nr (0: "&neue"), then `knopf`.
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
    /// Sets the edit after the label `text`.
    static void setzen(TemplateDialog& d, const QString& text, const QString& wert)
    {
        const int id = tabellenantwort::nach(d, text);
        if (id)
            d.setText(id, wert);
    }
};

// "Tabelle VDI 4640" switched on and the question answered "ja", but the
// generator left with Abbruch: the table stays an ordinary table with its
// columns, headings and cells; the base data typed in the same pass stay.
TEST_F(BlattTabZweitProgramm, TheHeatQuestionAnsweredYesButTheGeneratorCancelled)
{
    aktion(0, QStringLiteral("&Grunddaten"),
           [] { druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK")); });
    ende();
    ASSERT_EQ(handletab->anztabellen, 1);
    const ttabelle vorher = handletab->tabelle(1);

    Protokoll p;
    aktion(1, QStringLiteral("&Grunddaten"), [&p] {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& d) {
            setzen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("Versuch"));
            d.click(ctl(d, QStringLiteral("Tabelle VDI 4640")));
        });
        antworten(&p, QStringLiteral("ja"));
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&Abbruch"));
    });
    ende();

    ASSERT_EQ(p.size(), 1u);
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.binerdwaerme, 6) << "the generator was cancelled";
    EXPECT_EQ(t.myname, QStringLiteral("Versuch"));
    EXPECT_EQ(t.anzspalten, vorher.anzspalten);
    EXPECT_EQ(t.anzzeilen, vorher.anzzeilen);
    for (int c = 0; c < vorher.anzspalten; ++c) {
        EXPECT_EQ(t.tabuberschrift1[size_t(c)], vorher.tabuberschrift1[size_t(c)]) << c;
        EXPECT_EQ(t.tabuberschrift2[size_t(c)], vorher.tabuberschrift2[size_t(c)]) << c;
    }
    EXPECT_EQ(t.tabzeile[1], vorher.tabzeile[1]);

    // The next opening shows the box unticked.
    bool angehakt = true;
    aktion(1, QStringLiteral("&Grunddaten"), [&angehakt] {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&Abbruch"), [&angehakt](TemplateDialog& d) {
            angehakt = d.isChecked(ctl(d, QStringLiteral("Tabelle VDI 4640")));
        });
    });
    ende();
    EXPECT_FALSE(angehakt);
}

// A new document empties the table list and nothing of the tables is drawn
// or stored any more; the next new table takes slot 1 again and starts with
// the last name and x of that slot, everything else at its defaults.
TEST_F(BlattTabZweitProgramm, ANewDocumentEmptiesTheListAndTheSlotKeepsNameAndX)
{
    aktion(0, QStringLiteral("&Grunddaten"), [] {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& d) {
            setzen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("Pegelstände"));
            setzen(d, QStringLiteral("x [m]:"), QStringLiteral("7.25"));
            setzen(d, QStringLiteral("Höhe [m]:"), QStringLiteral("55"));
            setzen(d, QStringLiteral("Höhenversatz [m]:"), QStringLiteral("-3"));
            setzen(d, QStringLiteral("Schriftgröße (Tabelle) [mm]:"), QStringLiteral("4.0"));
        });
    });
    ende();
    ASSERT_EQ(handletab->anztabellen, 1);
    handletab->tabelle(1).anzzeilen = 3;
    handletab->tabelle(1).tabzeile[3].wert[0] = QStringLiteral("alt");
    handletab->tabelle(1).rctab = {1, 2, 3};
    handletab->tabelle(1).selek = true;
    ASSERT_DOUBLE_EQ(handletab->tabelle(1).xleg, 7.25);

    datengesichert = true;
    befehlausfuehren(101);
    EXPECT_EQ(handletab->anztabellen, 0);
    EXPECT_FALSE(handletab->istselektiert(1)) << "the reset table is no longer selected";

    QString titel;
    druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"),
             [&titel](TemplateDialog& d) { titel = d.title(); });
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    ASSERT_EQ(handletab->anztabellen, 1);
    EXPECT_EQ(titel, QStringLiteral("Tabelle: Pegelstände"));
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.myname, QStringLiteral("Pegelstände"));
    EXPECT_DOUBLE_EQ(t.xleg, 7.25);
    EXPECT_DOUBLE_EQ(t.yleg, 0);
    EXPECT_DOUBLE_EQ(t.dyleg, 0);
    EXPECT_DOUBLE_EQ(t.rmagtab, 25);
    EXPECT_EQ(t.anzzeilen, 1);
    EXPECT_EQ(t.anzspalten, 2);
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("1/1"));
    EXPECT_EQ(t.tabzeile[3].wert[0], QStringLiteral("3/1")) << "rows beyond the count are reset as well";
    EXPECT_EQ(t.rctab, (rcolor_ext{240, 240, 240}));
    EXPECT_FALSE(t.selek);
}

} // namespace
