// The pages of one drawing: the first page is drawn as the drawing goes,
// the others are kept in short lists and drawn after it.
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
