// The print does not depend on the view: the same document printed after
// the screen showed it from the top at the standard zoom, zoomed in and
// scrolled to the middle, or zoomed out and scrolled to the far corner,
// gives the very same pages (rasterised at 100 dpi), the signatures'
// random sequence started the same way each time. And the print set-up
// command chooses the paper of the next print.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "graphics/zufall.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/korpusprogramm.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace
{

class Druckansicht : public korpus::ProgrammTest
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        druckerdevnames().reset();
        bildzoom = bildzoomstandard;
        vergroesserung = vergroesserungstandard / bildzoom;
        korpus::ProgrammTest::TearDown();
    }
};

/// The hashes of the pages of a PDF rasterised at 100 dpi; nothing when
/// pdftoppm is missing.
std::optional<QList<QByteArray>> seiten(const QString& pdf, const QString& ordner)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), pdf, ordner + "/seite"});
    if (!p.waitForStarted())
        return std::nullopt;
    p.waitForFinished(600000);
    QList<QByteArray> hashes;
    for (const QString& name :
         QDir(ordner).entryList({QStringLiteral("seite-*.ppm")}, QDir::Files, QDir::Name)) {
        QFile f(ordner + QLatin1Char('/') + name);
        if (f.open(QIODevice::ReadOnly))
            hashes << QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
        f.close();
        f.remove();
    }
    return hashes;
}

} // namespace

TEST_F(Druckansicht, ThePagesDoNotDependOnTheScreensView)
{
    struct Ansicht {
        const char* name;
        double zoom;
        double x, y; // share of the largest scroll offset
    };
    const Ansicht ansichten[] = {
        {"the top at the standard zoom", 1.0, 0.0, 1.0},
        {"zoomed in, the middle", 4.0, 0.5, 0.5},
        {"zoomed out, the lower right corner", 0.4, 1.0, 0.0},
        {"zoomed in, the lower left corner", 2.5, 0.0, 0.0},
    };
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    for (const int k : {int(korpus::Form::Demo), int(korpus::Form::Polygone), int(korpus::Form::Zeichnung)}) {
        ASSERT_TRUE(korpus::dokument(k));
        keindokument = false;
        std::optional<QList<QByteArray>> erste;
        for (const Ansicht& a : ansichten) {
            SCOPED_TRACE(std::string(korpus::formname(k)) + ", " + a.name);
            bildzoom = a.zoom;
            vergroesserung = vergroesserungstandard / a.zoom;
            // The largest offsets, from a paint asked for beyond them; then
            // the view asked for, painted (with a random sequence of its own).
            xlinksunten = ylinksunten = std::numeric_limits<int>::max() / 2;
            hclientfenster->invalidate();
            hclientfenster->paintPending();
            if (a.zoom > 1) {
                EXPECT_GT(hori, 0) << "the view cannot scroll";
                EXPECT_GT(verti, 0) << "the view cannot scroll";
            }
            xlinksunten = int(a.x * hori);
            ylinksunten = int(a.y * verti);
            randomSeed = 12345;
            hclientfenster->invalidate();
            hclientfenster->paintPending();

            const QString pdf = ordner + QStringLiteral("/ansicht.pdf");
            korpus::pdfdrucker(pdf);
            const int h = hori, v = verti;
            builderknopf(QStringLiteral("&OK"));
            befehlausfuehren(199);
            ASSERT_TRUE(QFile::exists(pdf));
            // The screen shows what it showed before.
            EXPECT_EQ(bildzoom, a.zoom);
            hclientfenster->paintPending();
            EXPECT_EQ(hori, h);
            EXPECT_EQ(verti, v);
            const auto bilder = seiten(pdf, ordner);
            QFile::remove(pdf);
            if (!bilder)
                GTEST_SKIP() << "pdftoppm is not installed";
            ASSERT_FALSE(bilder->isEmpty());
            if (!erste)
                erste = bilder;
            else
                EXPECT_EQ(*bilder, *erste) << "the pages differ from those printed from the first view";
        }
    }
}

TEST_F(Druckansicht, ThePrintSetUpCommandChoosesThePaperOfTheNextPrint)
{
    // The print set-up command keeps what its dialog chose: the next print
    // offers that paper and orientation and prints on it; a cancelled set-up
    // keeps the choice before it.
    ASSERT_TRUE(korpus::dokument(int(korpus::Form::Demo)));
    keindokument = false;
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    const QString pdf = ordner + QStringLiteral("/quer.pdf");
    for (const bool nehmen : {true, false}) {
        platform::queueResponder([&pdf, nehmen](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
            auto* s = static_cast<platform::PrinterSetup*>(r.object);
            s->printerName.clear();
            s->pdfFile = nehmen ? pdf : pdf + QStringLiteral(".nicht");
            s->paperWidthMm = nehmen ? 210 : 297;
            s->paperHeightMm = nehmen ? 297 : 420;
            s->marginMm = 5;
            s->resolution = 150;
            s->orientation = nehmen ? 2 : 1;
            return nehmen ? 1 : 0;
        });
        befehlausfuehren(109);
        EXPECT_EQ(platform::pendingResponders(), 0);
    }
    ASSERT_TRUE(druckerdevnames().has_value());
    EXPECT_EQ(druckerdevnames()->orientation, 2);
    EXPECT_EQ(druckerdevnames()->pdfFile, pdf);
    builderknopf(QStringLiteral("&OK"), [](platform::TemplateDialog&) {
        EXPECT_NE(buildersteuerung(QStringLiteral("Quer&format ")), 0);
        EXPECT_NE(buildersteuerung(QStringLiteral("Ausgabegerät [mm]   x = 287 ; y = 200")), 0);
    });
    randomSeed = 0;
    befehlausfuehren(199);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".nicht")));
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.error() == QProcess::FailedToStart)
        GTEST_SKIP() << "pdfinfo is not installed";
    const QByteArray info = p.readAllStandardOutput();
    EXPECT_TRUE(info.contains("842 x 595 pts")) << info.constData();
}

TEST_F(Druckansicht, TheDocumentFittedToOnePageStandsAtItsTop)
{
    // The demo's sheet, fitted to one page by "ein&passen", hangs from the
    // top of the printable area: its cut edge is the first ink below the
    // page's upper border, and the page below the sheet stays white.
    ASSERT_TRUE(korpus::dokument(int(korpus::Form::Demo)));
    keindokument = false;
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    platform::PrinterSetup s;
    s.pdfFile = ordner + QStringLiteral("/eingepasst.pdf");
    s.resolution = 150;
    druckerdevnames() = s;
    druckzoom = 1.0;
    ueberlappungx = ueberlappungy = 0;
    builderknopf(QStringLiteral("ein&passen"));
    builderknopf(QStringLiteral("&OK"), [](platform::TemplateDialog&) {
        EXPECT_NE(buildersteuerung(QStringLiteral("Es wird 1 Seite ausgegeben.")), 0);
    });
    befehlausfuehren(199);
    const double z = druckzoom;
    EXPECT_NEAR(z, 0.995 * std::min(200 / ganzeblattbreite(), 287 / blatthoehe), 1e-9);
    ASSERT_TRUE(QFile::exists(s.pdfFile));
    // The page at 100 dpi as grey values, one row a line of bytes.
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                                         s.pdfFile, ordner + QStringLiteral("/seite")});
    if (!p.waitForStarted())
        GTEST_SKIP() << "pdftoppm is not installed";
    p.waitForFinished(600000);
    QFile f(ordner + QStringLiteral("/seite-1.pgm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pgm = f.readAll();
    // "P5\n<w> <h>\n255\n" and the pixels.
    const QList<QByteArray> kopf = pgm.left(40).split('\n');
    ASSERT_GE(kopf.size(), 3);
    const int w = kopf[1].split(' ').value(0).toInt(), h = kopf[1].split(' ').value(1).toInt();
    const qsizetype beginn = pgm.size() - qsizetype(w) * h;
    ASSERT_GT(w, 0);
    int oben = -1, unten = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (uchar(pgm[beginn + qsizetype(y) * w + x]) < 200) {
                if (oben < 0)
                    oben = y;
                unten = y;
                break;
            }
    ASSERT_GE(oben, 0) << "the page is empty";
    const double mm = 25.4 / 100;
    EXPECT_NEAR(oben * mm, 5, 1) << "the sheet does not start at the top of the printable area";
    EXPECT_NEAR((unten + 1) * mm, 5 + z * blatthoehe, 1) << "the sheet does not end where its height ends";
}

TEST_F(Druckansicht, TheOutputCommandsPrinterPrintsTheSamePagesAsThePrintCommand)
{
    // "Ausgabe" / "&Drucker" and the print command replay the same scene on
    // the same printer: the same pages.
    ASSERT_TRUE(korpus::dokument(int(korpus::Form::Demo)));
    keindokument = false;
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    std::optional<QList<QByteArray>> bilder[2];
    for (int weg = 0; weg < 2; ++weg) {
        const QString pdf = ordner + QStringLiteral("/weg%1.pdf").arg(weg);
        korpus::pdfdrucker(pdf);
        if (weg == 1)
            builderknopf(QStringLiteral("&Drucker"));
        builderknopf(QStringLiteral("&OK"));
        befehlausfuehren(weg == 0 ? 199 : 110);
        ASSERT_TRUE(QFile::exists(pdf)) << weg;
        bilder[weg] = seiten(pdf, ordner);
        if (!bilder[weg])
            GTEST_SKIP() << "pdftoppm is not installed";
    }
    ASSERT_GT(bilder[0]->size(), 1);
    EXPECT_EQ(*bilder[1], *bilder[0]);
}
