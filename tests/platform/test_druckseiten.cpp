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

/// The pages of a PDF rasterised at `dpi`.
std::optional<std::vector<QByteArray>> bilder(const QString& pdf, const QString& stamm, int dpi = 100)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), pdf, stamm});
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

/// Texts of every kind a sheet prints: faces (one the system lacks),
/// heights, weights, slants and colours; the letters and signs of the
/// Latin pages, characters beyond them and ones a face lacks, characters
/// that are no letter of their own, between lines and fills; upright,
/// turned and underlined; on cell references off the pixel grid of the
/// text before.
void textsheet(platform::Painter& p)
{
    struct Art {
        const char* face;
        int height, weight;
        bool italic;
        quint32 rgb;
    };
    const Art arten[] = {
        {"Arial", 40, 400, false, 0x000000u},          {"Arial", 17, 700, false, 0x0000C0u},
        {"Times New Roman", 33, 400, true, 0x802000u}, {"Courier New", 25, 400, false, 0x000000u},
        {"Arial", -46, 400, false, 0x006000u},         {"Kein Zeichensatz", 21, 400, false, 0x000000u},
        {"Arial", 93, 700, true, 0x000000u},           {"Times New Roman", 11, 400, false, 0x404040u},
    };
    std::vector<char32_t> zeichen;
    for (char32_t c = 0x20; c <= 0x17F; ++c)
        zeichen.push_back(c);
    for (const char32_t c :
         {U'\u20ac', U'\u2126', U'\u0301', U'\u00ad', U'\t', U'\u200d', U'\U0001D11E', U'\u4e2d'})
        zeichen.push_back(c);
    int y = 60;
    int art = 0;
    for (const Art& a : arten) {
        platform::LogFont lf;
        lf.faceName = QString::fromLatin1(a.face);
        lf.height = a.height;
        lf.weight = a.weight;
        lf.italic = a.italic ? 1 : 0;
        const int schritt = std::abs(a.height) * 2 / 3 + 1;
        for (int variante = 0; variante < 3; ++variante) {
            lf.escapement = variante == 1 ? 900 : 0;
            lf.underline = variante == 2 ? 1 : 0;
            std::vector<platform::CharacterPlace> places;
            int x = 40 + art * 3 + variante;
            for (size_t i = 0; i < zeichen.size(); ++i) {
                places.push_back({x, y + int(i % 3), zeichen[i]});
                x += schritt;
                if (x > 2000 || i + 1 == zeichen.size()) {
                    platform::drawCharacters(p, lf, places, a.rgb);
                    places.clear();
                    // A line and a fill between two texts.
                    p.setPen(1 + art % 3, 0x3030A0u);
                    p.line(40, y + std::abs(a.height) + 2, 2000, y + std::abs(a.height) + 2);
                    const QPoint box[] = {{2050, y}, {2100, y}, {2100, y + 20}, {2050, y + 20}};
                    p.fillPolygon(box, 4, 0xC0A080u);
                    x = 40 + art * 3 + variante;
                    y += std::abs(a.height) * (variante == 1 ? 3 : 1) + 8;
                }
            }
        }
        ++art;
    }
}

} // namespace

TEST(Druckseiten, TextsPrintAsRunsOfGlyphsAsWhenEachCharacterIsLaidOutByItself)
{
    // Two tiles, one drawn as the drawing goes and one kept for after it;
    // rasterised finely enough that a baseline moved by a fraction of a
    // printer pixel shows.
    const QString ordner = platform::newTestFolder();
    std::vector<platform::PrintPage> kacheln(2);
    kacheln[0].below = true;
    kacheln[1].shiftY = 1600;
    kacheln[1].above = true;
    std::optional<std::vector<QByteArray>> seiten[2];
    for (int laeufe = 0; laeufe < 2; ++laeufe) {
        platform::setPrintedTextRuns(laeufe == 1);
        platform::PrinterSetup s;
        s.pdfFile = ordner + QStringLiteral("texte%1.pdf").arg(laeufe);
        s.resolution = 150;
        platform::PrintJob job(s);
        bool ok = job.isValid() && job.begin(QStringLiteral("Texte"));
        if (ok) {
            job.beginPages(kacheln);
            textsheet(*job.painter());
            ok = job.finishPages() == 2 && job.end();
        }
        platform::setPrintedTextRuns(true);
        ASSERT_TRUE(ok);
        seiten[laeufe] = bilder(s.pdfFile, ordner + QStringLiteral("texte%1").arg(laeufe), 400);
        if (!seiten[laeufe])
            GTEST_SKIP() << "pdftoppm is not installed";
    }
    ASSERT_EQ(seiten[0]->size(), 2u);
    ASSERT_EQ(seiten[1]->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const QByteArray& b = (*seiten[1])[i];
        EXPECT_GT(b.size() - b.count(char(255)), 100000) << "page " << i + 1 << " shows too little";
        EXPECT_TRUE((*seiten[0])[i] == b) << "page " << i + 1;
    }
}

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
