// The homogeneous-zone legend: golden traces of its drawing (used classes
// only, every class, columns), the collection of the used classes, its line
// in the document and the settings, and the move tool's hit test.
#include "profiles/profildaten.h"
#include "sheet/homogenber.h"
#include "sheet/homogenlegende.h"
#include "graphics/zeichensatz.h"
#include "tests/profiles/logtest.h"

#include <gtest/gtest.h>

using logtest::expectGolden;
using logtest::LogTest;

namespace
{

/// The characters typed on the trace with a Windows font, joined.
QString textinhalt(const TextTraceDevice& trace)
{
    QString r;
    for (const QString& z : trace.lines())
        if (z.startsWith(QStringLiteral("text "))) {
            // The text sits between the first quote and the closing one that ends the line. For
            // `text 1 2 "ab"`, a is 9 and the size 13, so 13 - 9 - 2 = 2 characters are taken.
            const int a = int(z.indexOf(u'"'));
            r += z.mid(a + 1, z.size() - a - 2);
        }
    return r;
}

class Homogenlegende : public LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // The global points at the fixture's own member, so TearDown must clear it before zonen is
        // destroyed.
        homogenber = &zonen;
        // Set 1 classes 3 and 1 (twice), set 2 class 2 (set 2 is not in use).
        for (int i = 1; i <= 2; ++i) {
            erzeugerks(i);
            setzerksgrundwerte(*bohrprofile[i]);
            reserviereschichten(*bohrprofile[i], 2);
            bohrprofile[i]->schct = 2;
        }
        anzbohrprofile = 2;
        // The index of homoklassennr is the set and its value the class; 0 means no class.
        bohrprofile[1]->lage(1).homoklassennr[1] = 3;
        bohrprofile[1]->lage(2).homoklassennr[1] = 1;
        bohrprofile[2]->lage(1).homoklassennr[1] = 1;
        bohrprofile[2]->lage(2).homoklassennr[2] = 2;
        legende.initgrundwerte(0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    }
    void TearDown() override
    {
        // Profiles are global, so every slot is emptied; otherwise layers and classes would leak
        // into the next test.
        for (int i = 1; i <= kProfileMax; ++i)
            bohrprofile[i].reset();
        anzbohrprofile = 0;
        homogenber = nullptr;
        LogTest::TearDown();
    }
    thomogenber zonen;
    thomogenlegende legende;
};

} // namespace

TEST_F(Homogenlegende, UsedClassesAreCollectedOnceInClassOrder)
{
    legende.vorhandeneklassenermitteln();
    std::vector<std::pair<int, int>> paare;
    for (const auto& r : legende.homobereich)
        if (r.bereich != 0)
            paare.emplace_back(r.bereich, r.klasse);
    // Sorting goes by class number before set, so class 2 of set 2 stands between classes 1 and 3
    // of set 1. The collection also takes sets not in use; the painted legend leaves them out.
    EXPECT_EQ(paare, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {1, 3}}));
    EXPECT_TRUE(thomogenlegende::homosvorhanden());
}

TEST_F(Homogenlegende, GoldenUsedClassesAllClassesAndColumns)
{
    legende.paint();
    expectGolden(QStringLiteral("homogenlegende_vorhandene"), trace.text(), QStringLiteral("sheet"));
    trace.clear();
    // These switches hold 5 for on and 6 for off, so 6 here lists every class of the sets in use.
    legende.nurvorhandene_nehmen = 6;
    legende.anzzeilen = 3;
    legende.mitfarben = 5;
    legende.paint();
    expectGolden(QStringLiteral("homogenlegende_alle_spalten"), trace.text(), QStringLiteral("sheet"));

    // The lines themselves, typed with a Windows font.
    trace.clear();
    legende.nurvorhandene_nehmen = 5;
    // Only with Windows fonts does the trace hold the "text" lines that textinhalt reads. The
    // switch outlives the fixture's objects, so it is turned back right after painting.
    setwindowsschriften(true);
    legende.paint();
    setwindowsschriften(false);
    const QString nur = textinhalt(trace);
    // Lines are joined without a separator: the space before E1) belongs to the class line, and
    // the backslashes are the trace's escaping of the heading's quotes.
    EXPECT_TRUE(nur.startsWith(QStringLiteral("\\\"Homogenbereiche\\\"E Erdarbeiten E1) Erd 1 E3) Erd 3")))
        << nur.toStdString();
    EXPECT_FALSE(nur.contains(QStringLiteral("Rammarbeiten"))) << "set 2 is not in use";
    trace.clear();
    legende.nurvorhandene_nehmen = 6;
    setwindowsschriften(true);
    legende.paint();
    setwindowsschriften(false);
    // Listing all classes puts a dash in place of the abbreviation and number, and Erd 2 appears
    // though no layer holds it.
    EXPECT_TRUE(textinhalt(trace).contains(QStringLiteral("E Erdarbeiten - Erd 1 - Erd 2")));
}

TEST_F(Homogenlegende, NothingIsDrawnOrHitWithoutAClassAndTheLineRoundTrips)
{
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            for (int f = 1; f <= kHomogenklassenMax; ++f)
                bohrprofile[i]->lage(j).homoklassennr[f] = 0;
    legende.paint();
    EXPECT_TRUE(trace.text().isEmpty());
    // Starting from 7 shows that the call itself resets ileg to 0.
    qint32 ileg = 7;
    double x1 = 0, y1 = 0, dx = 0, dy = 0, ddx = 0, ddy = 0;
    legende.xllegende = 0;
    legende.xrlegende = legende.yolegende = 400;
    legende.yulegende = 0;
    legende.findenfuerverschieben(ileg, x1, y1, dx, dy, ddx, ddy, 10, 10, 0, 1.4, 0, 1, 0, 1.4 * 297, 0, 297);
    EXPECT_EQ(ileg, 0) << "the move tool never takes a legend that is not drawn";

    const QString standard = legende.save();
    // The fields are size, visibility switch, x, y, lines per column, heading, used classes only,
    // and colours.
    EXPECT_EQ(standard, QStringLiteral("20.000\t5\t100.0000\t50.0000\t10\t\"Homogenbereiche\"\t5\t6\t"));
    legende.ueberschrift = QStringLiteral("Zonen");
    legende.anzzeilen = 4;
    legende.mitfarben = 5;
    const QString zeile = legende.save();
    thomogenlegende b;
    // load expects one field ahead of what save writes, hence the prefix.
    b.load(QStringLiteral("3\t") + zeile);
    EXPECT_EQ(b.save(), zeile);
    // Five x fields cover size to lines per column, which puts Z in the heading's place.
    b.load(QStringLiteral("3\tx\tx\tx\tx\tx\tZ\tx\tx\t"));
    EXPECT_EQ(b.imag_leg, 20.0) << "a field that is no number keeps the default";
    EXPECT_EQ(b.ueberschrift, QStringLiteral("Z"));
}
