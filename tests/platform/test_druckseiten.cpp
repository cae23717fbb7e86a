// The pages of one drawing: the first page is drawn as the drawing goes,
// the others are kept in short lists and drawn after it. A kept page must
// come out as the very same page drawn directly: whatever its points (far
// off, negative, far apart from one another), its characters (below and
// far above the common letters) and its clips (a rectangle put back, a
// polygon, a drawing near a clip's edge). And the pages come out as when
// nothing is left out, every stroke drawn and every clip set as it comes.
#include "platform/fonts.h"
#include "platform/painter.h"
#include "platform/printer.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPoint>
#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace
{

/// Draws the same sheet whatever page it goes to (in the pixels of the
/// first page); `far` adds strokes and characters far off the pages.
void sheet(platform::Painter& p, bool far)
{
    platform::LogFont lf;
    lf.height = 40;
    for (int round = 0; round < 3; ++round) {
        // Lines: near, far off on every side (cannot reach a page, but are
        // kept beside near ones), and long ones across the pages.
        p.setPen(round + 1, 0x102030u * quint32(round + 1));
        p.line(100, 100 + round * 40, 2900, 140 + round * 40);
        if (far) {
            p.line(INT_MIN / 2 + round, -5, 200, 220);
            p.line(INT_MAX / 2, INT_MAX / 2, INT_MAX / 2 - 100, INT_MAX / 2 + round);
            p.line(-30000, 3000, 40000, 500 + round * 10);
        }
        // A clip rectangle, put back after another, with drawings deep
        // inside and at its edge.
        p.setClipRect(50, 50, 2800, 3800);
        p.line(300, 300, 2600, 3500);
        p.intersectClipRect(60, 61, 2700, 3700);
        const QPoint box[] = {{1200, 1200}, {1900, 1200}, {1900, 1400}, {1200, 1400}};
        p.fillPolygon(box, 4, 0xFFFFFFu);
        p.fillPolygon(box, 4, 0xE0C0A0u);
        p.line(400, 400, 500, 500 + round);
        p.setClipRect(50, 50, 2800, 3800);
        p.line(55, 40, 55, 3900);
        p.line(59, 40, 59, 3900);
        p.line(2690, 40, 2700, 3900);
        // Characters: common ones, ones below '@', umlauts, signs far above
        // and one beyond the first plane; upright and turned.
        std::vector<platform::CharacterPlace> places;
        const char32_t text[] = {U'A', U'z', U'0', U' ', U'!', U'\u00c4', U'\u00df', U'\u20ac', U'\u2126', U'Q'};
        int x = 1300 - round * 7;
        for (const char32_t c : text) {
            places.push_back({x, 1250 + round * 50, c});
            x += 30;
        }
        // A character far from the others, and one on the far side of the
        // sheet.
        places.push_back({2500, 3300, U'W'});
        if (far)
            places.push_back({-100000, 3300, U'V'});
        platform::drawCharacters(p, lf, places, 0x000000u);
        lf.escapement = 900;
        platform::drawCharacters(p, lf, places, 0x800000u);
        lf.escapement = 0;
        // A polygon clip and a fill through it, then no clip at all.
        const QPoint star[] = {{400, 2000}, {2600, 2300}, {600, 3500}, {1500, 1800}, {2300, 3500}};
        p.setClipPolygon(star, 5, false);
        const QPoint all[] = {{0, 1700}, {3000, 1700}, {3000, 3700}, {0, 3700}};
        p.fillPolygon(all, 4, 0x3060C0u);
        p.setClipPolygon(star, 5, false);
        p.line(0, 1700, 3000, 3700);
        p.clearClip();
        p.line(0, 3700, 3000, 1700);
    }
}

/// Prints `pages` of the sheet in one drawing into `pdf`.
bool drucke(const QString& pdf, const std::vector<platform::PrintPage>& pages, bool far = true)
{
    platform::PrinterSetup s;
    s.pdfFile = pdf;
    s.resolution = 150;
    platform::PrintJob job(s);
    if (!job.isValid() || !job.begin(QStringLiteral("Seiten")))
        return false;
    job.beginPages(pages);
    sheet(*job.painter(), far);
    if (job.finishPages() != int(pages.size()))
        return false;
    return job.end();
}

/// The pages of a PDF rasterised at 100 dpi.
std::optional<std::vector<QByteArray>> bilder(const QString& pdf, const QString& stamm)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), pdf, stamm});
    if (!p.waitForStarted())
        return std::nullopt;
    p.waitForFinished(-1);
    std::vector<QByteArray> r;
    const QFileInfo f(stamm);
    for (const QString& name : QDir(f.path()).entryList({f.fileName() + QStringLiteral("-*.ppm")}, QDir::Files,
                                                       QDir::Name)) {
        QFile b(f.path() + QLatin1Char('/') + name);
        if (b.open(QIODevice::ReadOnly))
            r.push_back(b.readAll());
    }
    return r;
}

} // namespace

TEST(Druckseiten, AKeptPageComesOutAsThePageDrawnDirectly)
{
    const QString ordner = platform::newTestFolder();
    // Four tiles of the sheet, each bordering on its neighbours.
    std::vector<platform::PrintPage> kacheln(4);
    for (int i = 0; i < 4; ++i) {
        platform::PrintPage& k = kacheln[size_t(i)];
        k.shiftX = (i % 2) * 1100;
        k.shiftY = (i / 2) * 1600;
        k.left = i % 2 == 1;
        k.right = i % 2 == 0;
        k.above = i / 2 == 1;
        k.below = i / 2 == 0;
    }
    ASSERT_TRUE(drucke(ordner + QStringLiteral("alle.pdf"), kacheln));
    const auto alle = bilder(ordner + QStringLiteral("alle.pdf"), ordner + QStringLiteral("alle"));
    if (!alle)
        GTEST_SKIP() << "pdftoppm is not installed";
    ASSERT_EQ(alle->size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        // The same tile as the first page of a drawing of its own.
        const QString pdf = ordner + QStringLiteral("kachel%1.pdf").arg(i);
        ASSERT_TRUE(drucke(pdf, {kacheln[i]}));
        const auto eine = bilder(pdf, ordner + QStringLiteral("kachel%1").arg(i));
        ASSERT_TRUE(eine && eine->size() == 1u);
        EXPECT_TRUE((*alle)[i] == eine->front()) << "tile " << i + 1 << " differs when kept for after the drawing";
        // The tile shows something of the sheet.
        const QByteArray& b = eine->front();
        EXPECT_GT(b.size() - b.count(char(255)), 1000) << "tile " << i + 1;
    }
}

TEST(Druckseiten, PagesComeOutAsWhenNothingIsLeftOut)
{
    const QString ordner = platform::newTestFolder();
    std::vector<platform::PrintPage> kacheln(2);
    kacheln[0].right = true;
    kacheln[1].shiftX = 1100;
    kacheln[1].left = true;
    std::optional<std::vector<QByteArray>> seiten[2];
    for (int alles = 0; alles < 2; ++alles) {
        platform::setLeaveOutHiddenStrokes(alles == 0);
        const QString stamm = ordner + QStringLiteral("alles%1").arg(alles);
        const bool ok = drucke(stamm + QStringLiteral(".pdf"), kacheln, false);
        platform::setLeaveOutHiddenStrokes(true);
        ASSERT_TRUE(ok);
        seiten[alles] = bilder(stamm + QStringLiteral(".pdf"), stamm);
        if (!seiten[alles])
            GTEST_SKIP() << "pdftoppm is not installed";
    }
    ASSERT_EQ(seiten[0]->size(), 2u);
    ASSERT_EQ(seiten[1]->size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE((*seiten[0])[i] == (*seiten[1])[i]) << "page " << i + 1;
}

TEST(Druckseiten, TilesOfOneRowOrColumnShowWhatIsDrawnWithoutClip)
{
    // A sheet one tile high (or wide): each tile is cut where it borders on
    // its neighbour and open on the other sides. A line drawn without a
    // clip across all tiles shows on each.
    const QString ordner = platform::newTestFolder();
    for (int spalte = 0; spalte < 2; ++spalte) {
        std::vector<platform::PrintPage> kacheln(2);
        if (spalte == 0) {
            kacheln[0].right = kacheln[1].left = true;
            kacheln[1].shiftX = 1100;
        } else {
            kacheln[0].below = kacheln[1].above = true;
            kacheln[1].shiftY = 1600;
        }
        platform::PrinterSetup s;
        s.pdfFile = ordner + QStringLiteral("reihe%1.pdf").arg(spalte);
        s.resolution = 150;
        platform::PrintJob job(s);
        ASSERT_TRUE(job.isValid() && job.begin(QStringLiteral("Reihe")));
        job.beginPages(kacheln);
        platform::Painter& p = *job.painter();
        p.clearClip();
        p.setPen(12, 0x000000u);
        p.line(100, 100, 2100, 3000);
        ASSERT_EQ(job.finishPages(), 2);
        ASSERT_TRUE(job.end());
        const auto seiten = bilder(s.pdfFile, ordner + QStringLiteral("reihe%1").arg(spalte));
        if (!seiten)
            GTEST_SKIP() << "pdftoppm is not installed";
        ASSERT_EQ(seiten->size(), 2u);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_GT((*seiten)[i].count(char(0)), 300)
                << (spalte ? "column" : "row") << ", tile " << i + 1 << " lacks the line";
    }
}
