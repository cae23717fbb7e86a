// The printed pages pinned over the demo and the generated corpus
// (tests/support/dokumentkorpus.h): every document is printed through the
// print command to a PDF at zoom 1.0, tiled over A4 pages, with the
// signatures' random sequence started the same way; every page is
// rasterised by pdftoppm at 100 dpi and its pixels are hashed. Work on the
// print path must leave every page as it is. The golden is
// tests/data/app/druckbild/dokument<k>.gz; QUOR_DRUCKBILDER=<folder> keeps the pages as
// PNG files for a look (tools/update_golden_traces.sh rewrites the golden).
//
// A second test joins the tiles of every document into one picture and
// finds in it, pixel for pixel, the same sheet printed on one page larger
// than the tiles together: every tile is a cut of the very same sheet, the tiles
// cover it without gap or overlap, and the soil signatures run on across
// the seams.
//
// The documents are shared out over several ctest entries that run side by
// side (QUOR_DRUCKBILD_TEIL=k/n takes every n-th document from the k-th).
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "graphics/schriften.h"
#include "graphics/zufall.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/korpusprogramm.h"
#include "tests/support/goldenkorpus.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cctype>
#include <cstring>
#include <optional>
#include <gtest/gtest.h>

namespace
{

constexpr int kDokumente = 2 * int(korpus::Form::Anzahl);

/// The pages of a PDF rasterised at `dpi`: each page's size and the hash of
/// its pixels (an empty list when pdftoppm is missing or fails).
struct Seite {
    int breite = 0, hoehe = 0;
    QByteArray hash;
};

std::optional<std::vector<Seite>> seitenbilder(const QString& pdf, int dpi, const QString& ordner,
                                               const QString& bilder, const QString& stamm)
{
    const QString ziel = ordner + QStringLiteral("/seite");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), pdf, ziel});
    if (!p.waitForStarted())
        return std::nullopt;
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return std::vector<Seite>{};
    QStringList dateien = QDir(ordner).entryList({QStringLiteral("seite-*.ppm")}, QDir::Files, QDir::Name);
    std::vector<Seite> seiten;
    for (const QString& name : dateien) {
        QFile f(ordner + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly))
            return std::vector<Seite>{};
        const QByteArray ppm = f.readAll();
        f.close();
        // "P6\n<w> <h>\n255\n" and the pixels.
        qsizetype a = 0;
        QList<QByteArray> kopf;
        while (kopf.size() < 4 && a < ppm.size()) {
            while (a < ppm.size() && std::isspace(uchar(ppm[a])))
                ++a;
            qsizetype e = a;
            while (e < ppm.size() && !std::isspace(uchar(ppm[e])))
                ++e;
            kopf << ppm.mid(a, e - a);
            a = e;
        }
        ++a;
        Seite s;
        s.breite = kopf.value(1).toInt();
        s.hoehe = kopf.value(2).toInt();
        s.hash = QCryptographicHash::hash(QByteArrayView(ppm.constData() + a, ppm.size() - a), QCryptographicHash::Md5).toHex().left(16);
        seiten.push_back(s);
        if (!bilder.isEmpty()) {
            QProcess k;
            k.start(QStringLiteral("convert"),
                    {f.fileName(), bilder + QStringLiteral("/%1-%2.png").arg(stamm).arg(seiten.size())});
            k.waitForFinished(60000);
        }
        QFile::remove(f.fileName());
    }
    return seiten;
}

class Druckbild : public korpus::ProgrammTest
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        druckerdevnames().reset();
        korpus::ProgrammTest::TearDown();
    }
};

/// Prints the document the program holds through the print command to `pdf`
/// (A4, 5 mm borders, 150 dpi, zoom 1.0, no overlap), the random sequence
/// started at 0.
void drucken(const QString& pdf)
{
    korpus::pdfdrucker(pdf);
    builderknopf(QStringLiteral("&OK"));
    befehlausfuehren(199);
}

/// The share of the corpus this run takes (QUOR_DRUCKBILD_TEIL=k/n).
void anteil(int& teil, int& teile) { goldenkorpus::anteil("QUOR_DRUCKBILD_TEIL", teil, teile); }

/// A page rasterised: its size and its pixels, three bytes each.
struct Raster {
    int breite = 0, hoehe = 0;
    QByteArray rgb;
    const char* pixel(int x, int y) const { return rgb.constData() + (qsizetype(y) * breite + x) * 3; }
    bool weiss(int x, int y) const
    {
        const char* p = pixel(x, y);
        return uchar(p[0]) == 255 && uchar(p[1]) == 255 && uchar(p[2]) == 255;
    }
};

/// True when ghostscript can be started.
bool ghostscriptda()
{
    QProcess p;
    p.start(QStringLiteral("gs"), {QStringLiteral("-v")});
    if (!p.waitForStarted())
        return false;
    p.waitForFinished();
    return true;
}

/// Every page of a PDF rasterised at `dpi` by ghostscript, without
/// smoothing (empty when that fails). (pdftoppm draws a glyph that a clip
/// cuts in another shape than the whole glyph.)
std::vector<Raster> raster(const QString& pdf, int dpi, const QString& ordner)
{
    const QString ziel = ordner + QStringLiteral("/raster-%03d.ppm");
    QProcess p;
    p.start(QStringLiteral("gs"),
            {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dNOPAUSE"),
             QStringLiteral("-dBATCH"), QStringLiteral("-sDEVICE=ppmraw"), QStringLiteral("-r%1").arg(dpi),
             QStringLiteral("-dTextAlphaBits=1"), QStringLiteral("-dGraphicsAlphaBits=1"),
             QStringLiteral("-sOutputFile=") + ziel, pdf});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return {};
    std::vector<Raster> seiten;
    for (const QString& name :
         QDir(ordner).entryList({QStringLiteral("raster-*.ppm")}, QDir::Files, QDir::Name)) {
        QFile f(ordner + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray ppm = f.readAll();
        f.close();
        f.remove();
        // "P6", the width, the height and 255, with comments between
        // them, then one blank and the pixels.
        qsizetype a = 0;
        QList<QByteArray> kopf;
        while (kopf.size() < 4 && a < ppm.size()) {
            while (a < ppm.size() && std::isspace(uchar(ppm[a])))
                ++a;
            if (a < ppm.size() && ppm[a] == '#') {
                while (a < ppm.size() && ppm[a] != '\n')
                    ++a;
                continue;
            }
            qsizetype e = a;
            while (e < ppm.size() && !std::isspace(uchar(ppm[e])))
                ++e;
            kopf << ppm.mid(a, e - a);
            a = e;
        }
        Raster r;
        r.breite = kopf.value(1).toInt();
        r.hoehe = kopf.value(2).toInt();
        r.rgb = ppm.mid(a + 1);
        if (kopf.value(0) != "P6" || r.rgb.size() != qsizetype(r.breite) * r.hoehe * 3)
            return {};
        seiten.push_back(std::move(r));
    }
    return seiten;
}

} // namespace

TEST_F(Druckbild, EveryPageOfTheCorpusPrintsAsPinned)
{
    int teil = 0, teile = 1;
    anteil(teil, teile);
    const QString bilder = qEnvironmentVariable("QUOR_DRUCKBILDER");
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    for (int k = teil; k < kDokumente; k += teile) {
        QByteArray text;
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        keindokument = false;
        const QString pdf = ordner + QStringLiteral("/druck%1.pdf").arg(k);
        drucken(pdf);
        ASSERT_TRUE(QFile::exists(pdf)) << "document " << k << " was not printed";
        const auto seiten = seitenbilder(pdf, 100, ordner, bilder, QStringLiteral("dokument%1").arg(k));
        if (!seiten)
            GTEST_SKIP() << "pdftoppm is not installed";
        ASSERT_FALSE(seiten->empty()) << "pdftoppm cannot read the PDF of document " << k;
        text += "### document " + QByteArray::number(k) + ": " + korpus::formname(k) +
                (k >= int(korpus::Form::Anzahl) ? " with edge values" : "") + ", " +
                QByteArray::number(seiten->size()) + " pages\n";
        for (size_t i = 0; i < seiten->size(); ++i) {
            const Seite& s = (*seiten)[i];
            text += "page " + QByteArray::number(i + 1) + ' ' + QByteArray::number(s.breite) + " x " +
                    QByteArray::number(s.hoehe) + ' ' + s.hash + '\n';
        }
        QFile::remove(pdf);
        goldenkorpus::vergleichen(QStringLiteral("app/druckbild"), QStringLiteral("dokument%1").arg(k), text,
                                  {"### ", "page "});
    }
}

TEST_F(Druckbild, TheTilesOfEveryDocumentJoinIntoTheSheetPrintedOnOnePage)
{
    // Tiles used to overlap at their seams (a tile drew a pixel or two into
    // its border, and left the first pixel of its printable area blank),
    // and the signatures' random sequence ran on from page to page: a
    // signature across a seam stood in two different places on its two
    // pages. Now every tile is a cut of the very same sheet. The sheet is
    // printed tiled at zoom 1 and once more on a single page larger than
    // the tiles together; both are rasterised at the printer's resolution
    // (by ghostscript, without smoothing), and each tile, laid where its
    // origin puts it, must show the large page's pixels inside its
    // printable area and nothing beyond a side that borders on another
    // tile.
    constexpr int dpi = 150;
    // Borders of 12 points, 25 pixels: the printable areas start on whole
    // pixels of the raster (a PDF page takes its borders in whole points).
    constexpr double rand = 12 * 25.4 / 72;
    int teil = 0, teile = 1;
    anteil(teil, teile);
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    if (!ghostscriptda())
        GTEST_SKIP() << "ghostscript is not installed";
    for (int k = teil; k < kDokumente; k += teile) {
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        keindokument = false;
        const double breite = ganzeblattbreite(), hoehe = blatthoehe;
        // The sheet tiled over pages of A4's width whose printable area is
        // 288 mm high, a whole number of millimetres: a larger page of such
        // a height gives the sheet the same scale. The scale of the print
        // is noted.
        platform::PrinterSetup a4;
        a4.pdfFile = ordner + QStringLiteral("/kacheln.pdf");
        a4.resolution = dpi;
        a4.marginMm = rand;
        a4.paperHeightMm = 288 + 2 * rand;
        qint32 faktor = 0;
        const auto drucken = [&](const platform::PrinterSetup& s) {
            druckerdevnames() = s;
            druckzoom = 1.0;
            ueberlappungx = ueberlappungy = 0;
            randomSeed = 0;
            builderknopf(QStringLiteral("&OK"));
            return druckegraphik(
                [&](const QString& n, bool f) {
                    szenenausgabe(n, f);
                    faktor = geraetfaktor;
                },
                plotgeraet, QString(), breite, hoehe, QStringLiteral("t"), true);
        };
        ASSERT_EQ(drucken(a4), Ausgabeergebnis::Fertig) << "document " << k;
        const qint32 kachelfaktor = faktor;
        platform::PrintJob seite(a4);
        const int w = seite.pixelWidth(), h = seite.pixelHeight(), wmm = seite.mmWidth(),
                  hmm = seite.mmHeight();
        const Kacheln kacheln = kachelnberechnen(1.0, breite, hoehe, wmm, hmm, 0, 0);
        ASSERT_GT(kacheln.seiten(), 1) << "document " << k << " fits on one page";

        // One page larger than the tiles together, whose printer pixels
        // give the sheet the same scale and put its top on the same pixel
        // row (the sheet's top stands at the top of page 1 and of the
        // large page).
        const auto oberkante = [&](int pixel, int mm) { return pixel + rundeint((hoehe - mm) / mm * pixel); };
        platform::PrinterSetup gross = a4;
        gross.pdfFile = ordner + QStringLiteral("/gross.pdf");
        gross.paperWidthMm = 2 * rand + kacheln.nx * wmm + 10;
        bool gefunden = false;
        for (int d = 0; d <= 800 && !gefunden; ++d) {
            gross.paperHeightMm = 2 * rand + kacheln.ny * 288 + (d % 2 ? 1 : -1) * (d / 2) * 0.005;
            // The set-up takes its paper upright and turns it.
            gross.orientation = gross.paperWidthMm > gross.paperHeightMm ? 2 : 1;
            platform::PrintJob g(gross);
            gefunden =
                g.mmHeight() > 0 &&
                rundeint(g.pixelHeight() * blattfaktor * bezugsblatthoehe / g.mmHeight()) == kachelfaktor &&
                oberkante(g.pixelHeight(), g.mmHeight()) == oberkante(h, hmm);
        }
        ASSERT_TRUE(gefunden) << "no large page gives the tiles' scale";
        ASSERT_EQ(drucken(gross), Ausgabeergebnis::Fertig) << "document " << k;
        ASSERT_EQ(faktor, kachelfaktor);
        platform::PrintJob grosseseite(gross);
        const int ghmm = grosseseite.mmHeight(), gh = grosseseite.pixelHeight();

        const std::vector<Raster> kachelbilder = raster(a4.pdfFile, dpi, ordner);
        const std::vector<Raster> grossbild = raster(gross.pdfFile, dpi, ordner);
        ASSERT_EQ(int(kachelbilder.size()), kacheln.seiten()) << "document " << k;
        ASSERT_EQ(grossbild.size(), 1u) << "document " << k;
        const Raster& g = grossbild[0];
        const int r0 = rundeint(rand / 25.4 * dpi);
        // The large page's origin in its own pixels, as the print maps it.
        double gx = 0, gy = 0;
        seitenursprung(1, 1, grosseseite.mmWidth(), ghmm, 0, 0, hoehe, gx, gy);
        const qint64 gversatzy = rundeint(gy / ghmm * gh);
        // Pixels of a tile that differ from the large page, and pixels
        // drawn beyond a side where the tile borders on another.
        qint64 verglichen = 0, vereinzelt = 0, gehaeuft = 0, uebrig = 0;
        QString wo;
        for (int i = 1; i <= kacheln.seiten(); ++i) {
            const Raster& b = kachelbilder[size_t(i - 1)];
            const int spalte = (i - 1) % kacheln.nx, zeile = (i - 1) / kacheln.nx;
            double sx = 0, sy = 0;
            seitenursprung(i, kacheln.nx, wmm, hmm, 0, 0, hoehe, sx, sy);
            // A sheet point at device (x, y) stands at (x - vx + 1, h + vy - y - 1)
            // on the tile and at (x + 1, gh + gversatzy - y - 1) on the large page.
            const qint64 vx = rundeint(sx / wmm * w), vy = rundeint(sy / hmm * h);
            const qint64 dx = vx, dy = gh + gversatzy - h - vy;
            const auto anders = [&](int x, int y) {
                const qint64 X = x + dx, Y = y + dy;
                return X >= 0 && Y >= 0 && X < g.breite && Y < g.hoehe &&
                       std::memcmp(b.pixel(x, y), g.pixel(int(X), int(Y)), 3) != 0;
            };
            for (int y = 0; y < b.hoehe; ++y)
                for (int x = 0; x < b.breite; ++x) {
                    const bool links = spalte > 0 && x < r0, rechts = spalte < kacheln.nx - 1 && x >= r0 + w;
                    const bool oben = zeile > 0 && y < r0, unten = zeile < kacheln.ny - 1 && y >= r0 + h;
                    if (links || rechts || oben || unten) {
                        if (b.weiss(x, y))
                            continue;
                        // The rasterizer may ink the pixel just beyond a
                        // clip's edge, which lies on the border of two
                        // pixels: there the large page must have ink too.
                        const bool kante = (!links || x == r0 - 1) && (!rechts || x == r0 + w) &&
                                           (!oben || y == r0 - 1) && (!unten || y == r0 + h);
                        const qint64 X = x + dx, Y = y + dy;
                        uebrig += !(kante && X >= 0 && Y >= 0 && X < g.breite && Y < g.hoehe &&
                                    !g.weiss(int(X), int(Y)));
                        continue;
                    }
                    // (Beyond an outer side the tile may show the border of
                    // the sheet's drawing, as the large page does.)
                    if (x < r0 || x >= r0 + w || y < r0 || y >= r0 + h)
                        continue;
                    ++verglichen;
                    if (!anders(x, y))
                        continue;
                    // The rasterizer computes the large page in larger
                    // numbers: now and then a pixel on the edge of a stroke
                    // or fill falls the other way. Such a pixel stands
                    // alone; a seam, a gap or a misplaced signature makes
                    // differing pixels lie together.
                    bool allein = true;
                    for (int v = -1; v <= 1 && allein; ++v)
                        for (int u = -1; u <= 1 && allein; ++u)
                            if ((u || v) && x + u >= r0 && x + u < r0 + w && y + v >= r0 && y + v < r0 + h)
                                allein = !anders(x + u, y + v);
                    ++(allein ? vereinzelt : gehaeuft);
                    if (!allein && wo.isEmpty())
                        wo = QStringLiteral("page %1, pixel %2, %3").arg(i).arg(x - r0).arg(y - r0);
                }
        }
        EXPECT_EQ(gehaeuft, 0) << "document " << k << ": " << gehaeuft << " of " << verglichen
                               << " pixels of the tiles differ from the sheet on one page, the first at "
                               << wo.toStdString();
        EXPECT_LE(vereinzelt, verglichen / 100000)
            << "document " << k << ": " << vereinzelt << " of " << verglichen << " pixels differ alone";
        EXPECT_EQ(uebrig, 0)
            << "document " << k << ": " << uebrig
            << " pixels drawn beyond the tiles' printable areas where they border on each other";
        QFile::remove(a4.pdfFile);
        QFile::remove(gross.pdfFile);
    }
}

TEST_F(Druckbild, LeavingOutWhatCannotReachAPageChangesNoPrintedPixel)
{
    // The print leaves out strokes, fills and texts that cannot reach the
    // pages it prints. Pages 2 and 3 of every document, printed once so and
    // once with everything handed to the PDF, which clips it to the page,
    // must have the same pixels (rasterised at the printer's resolution by
    // ghostscript, without smoothing, so that no pixel is a matter of
    // rounding). With two pages of a sheet most of what it holds is left
    // out, much of it cut by a page's edge. (The free drawing with edge
    // values stays out: handed to the PDF whole, its shapes of a
    // kilometre's size take minutes to flatten.)
    if (!ghostscriptda())
        GTEST_SKIP() << "ghostscript is not installed";
    int teil = 0, teile = 1;
    anteil(teil, teile);
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    for (int k = teil; k < kDokumente; k += teile) {
        if (k == int(korpus::Form::Anzahl) + int(korpus::Form::Zeichnung))
            continue;
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        keindokument = false;
        std::vector<Raster> seiten[2];
        for (int alles = 0; alles < 2; ++alles) {
            platform::setLeaveOutHiddenStrokes(alles == 0);
            const QString pdf = ordner + QStringLiteral("/auslassen%1.pdf").arg(alles);
            korpus::pdfdrucker(pdf);
            builderknopf(QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
                // "Ausgabe der Seiten" <from> "bis" <to>.
                const int n = buildersteuerungerwartet(QStringLiteral("Ausgabe der Seiten"));
                ASSERT_EQ(mydiajobu->control(n + 2).stri, QStringLiteral("bis"));
                d.setText(100 + n + 1, QStringLiteral("2"));
                d.setText(100 + n + 3, QStringLiteral("3"));
            });
            befehlausfuehren(199);
            platform::setLeaveOutHiddenStrokes(true);
            ASSERT_TRUE(QFile::exists(pdf)) << "document " << k << " was not printed";
            seiten[alles] = raster(pdf, 150, ordner);
            QFile::remove(pdf);
        }
        ASSERT_EQ(seiten[0].size(), 2u) << "document " << k;
        ASSERT_EQ(seiten[1].size(), seiten[0].size()) << "document " << k;
        for (size_t i = 0; i < seiten[0].size(); ++i) {
            const Raster &a = seiten[0][i], &b = seiten[1][i];
            ASSERT_EQ(a.breite, b.breite);
            ASSERT_EQ(a.hoehe, b.hoehe);
            qint64 anders = 0;
            for (qsizetype j = 0; j < a.rgb.size(); j += 3)
                anders += std::memcmp(a.rgb.constData() + j, b.rgb.constData() + j, 3) != 0;
            EXPECT_EQ(anders, 0) << "document " << k << ", page " << i + 2;
        }
    }
}

TEST_F(Druckbild, PagesBeyondTheMemoryBudgetComeOutAsFromOneDrawing)
{
    // The sheet is drawn once for all its pages; the pages whose lists do
    // not fit the memory budget are drawn by a further drawing of the
    // sheet. With a budget that keeps about two pages a drawing, a document
    // of 12 pages takes several drawings, and each page must come out as
    // when one drawing kept them all (signatures across the seams too).
    int teil = 0, teile = 1;
    anteil(teil, teile);
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    for (const int k : {0, 8}) {
        if (k % teile != teil)
            continue;
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        keindokument = false;
        std::optional<std::vector<Seite>> seiten[2];
        for (int knapp = 0; knapp < 2; ++knapp) {
            platform::setPageRecordingBudget(knapp ? 64 * 1024 : 0);
            const QString pdf = ordner + QStringLiteral("/budget%1.pdf").arg(knapp);
            drucken(pdf);
            platform::setPageRecordingBudget(0);
            ASSERT_TRUE(QFile::exists(pdf)) << "document " << k << " was not printed";
            seiten[knapp] = seitenbilder(pdf, 100, ordner, QString(), QString());
            QFile::remove(pdf);
            if (!seiten[knapp])
                GTEST_SKIP() << "pdftoppm is not installed";
        }
        ASSERT_EQ(seiten[0]->size(), 12u) << "document " << k;
        ASSERT_EQ(seiten[1]->size(), seiten[0]->size()) << "document " << k;
        for (size_t i = 0; i < seiten[0]->size(); ++i)
            EXPECT_EQ((*seiten[1])[i].hash, (*seiten[0])[i].hash) << "document " << k << ", page " << i + 1;
    }
}
