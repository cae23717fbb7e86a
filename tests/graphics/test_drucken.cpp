// Printing: the tiling of a large sheet over several pages, the print
// dialog's checks and its way back to the dialog, the job written as a PDF
// (checked with pdfinfo and pdftoppm), an abort in the middle of a job and
// failures that must be reported.
#include "ausgabetest.h"

#include "base/dateidienste.h"
#include "base/fenster.h"
#include "graphics/drucken.h"
#include "graphics/kerneltext.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/modeless.h"
#include "platform/testsupport.h"
#include "tests/support/verweise.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

using namespace ausgabetest;

namespace
{

class Drucken : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kernelstartwerte();
        ordner = QDir::cleanPath(platform::newTestFolder());
        pdf = ordner + QStringLiteral("/druck.pdf");
        platform::PrinterSetup s; // A4 with 5 mm borders: a printable area of 200 x 287 mm
        s.pdfFile = pdf;
        s.resolution = 300;
        druckerdevnames() = s;
        druckzoom = 1.0;
        ueberlappungx = 0;
        ueberlappungy = 0;
        dateidialogaktiv = false;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        druckerdevnames().reset();
        ausgabegeraet = 0;
        EXPECT_FALSE(standarddialogaktiv);
        EXPECT_EQ(abbruchfenster, nullptr);
    }

    Ausgabeergebnis drucken(Testszene& szene, bool leise = false)
    {
        int geraet = 0;
        const Ausgabeergebnis e =
            druckegraphik([&](const QString& n, bool f) { szene(n, f); }, geraet, QString(), szene.breite,
                          szene.hoehe, QStringLiteral("test.kzq"), leise);
        EXPECT_EQ(geraet, 0);
        EXPECT_EQ(ausgabegeraet, 0);
        return e;
    }

    QString ordner, pdf;
};

QString ok() { return QStringLiteral("&OK        "); }

} // namespace

TEST(Kacheln, CountsAndOrigins)
{
    struct Fall {
        double z, w, h, bw, bh, ox, oy;
        int nx, ny;
    };
    // The exact fit (400 mm on 200 mm) takes two tiles across, not a third
    // blank one; a millimetre more needs the third.
    const Fall faelle[] = {
        {1.0, 400, 280, 200, 287, 0, 0, 2, 1},    {1.0, 401, 280, 200, 287, 0, 0, 3, 1},
        {0.4975, 400, 280, 200, 287, 0, 0, 1, 1}, {1.0, 400, 300, 200, 287, 0, 0, 2, 2},
        {1.0, 400, 280, 200, 287, 20, 0, 3, 1},   {2.0, 100, 100, 200, 287, 0, 0, 1, 1},
        {1.0, 0, 0, 200, 287, 0, 0, 1, 1},
    };
    for (const Fall& f : faelle) {
        const Kacheln k = kachelnberechnen(f.z, f.w, f.h, f.bw, f.bh, f.ox, f.oy);
        EXPECT_EQ(k.nx, f.nx) << f.w << " at zoom " << f.z;
        EXPECT_EQ(k.ny, f.ny) << f.h << " at zoom " << f.z;
    }
    // Page 1 is the top left tile; the rows run downwards from the top of
    // a picture 500 mm high, each 282 mm (the page less the overlap) below
    // the one before.
    double x = 0, y = 0;
    seitenursprung(2, 3, 200, 287, 10, 5, 500, x, y);
    EXPECT_DOUBLE_EQ(x, 190);
    EXPECT_DOUBLE_EQ(y, 213);
    seitenursprung(5, 3, 200, 287, 10, 5, 500, x, y);
    EXPECT_DOUBLE_EQ(x, 190);
    EXPECT_DOUBLE_EQ(y, -69);
    // A picture lower than the page stands at its top.
    seitenursprung(1, 1, 200, 287, 0, 0, 140, x, y);
    EXPECT_DOUBLE_EQ(y, -147);
    EXPECT_DOUBLE_EQ(einpasszoom(400, 280, 200, 287), 0.4975);
    EXPECT_DOUBLE_EQ(einpasszoom(100, 100, 200, 287), 1.0);
}

TEST_F(Drucken, WideSheetIsTiledOverPagesOfThePdf)
{
    Testszene szene;
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(zeigt(QStringLiteral("Ausgabegerät [mm]   x = 200 ; y = 287")));
        EXPECT_TRUE(zeigt(QStringLiteral("Bild [mm]   x = 400.0 ; y = 280.0")));
        EXPECT_TRUE(zeigt(QStringLiteral("Ausgabe von 2 Seiten (2 nebeneinander)")));
        klicken(w, ok());
    });
    ASSERT_EQ(drucken(szene), Ausgabeergebnis::Fertig);
    EXPECT_EQ(szene.gemalt, 1) << "the sheet is drawn once for both its pages";
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no part file is left";

    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(pdfseiten(*info), 2) << info->constData();
    EXPECT_TRUE(info->contains("595 x 842 pts (A4)")) << info->constData();

    // The picture's upper edge lies on the upper edge of the printable area
    // (5 mm from the top of the page); the second page starts 200 mm
    // further right in the picture.
    constexpr int dpi = 50;
    platform::Canvas s1, s2;
    ASSERT_TRUE(pdfseite(s1, pdf, 1, dpi, ordner));
    ASSERT_TRUE(pdfseite(s2, pdf, 2, dpi, ordner));
    EXPECT_EQ(pixelmm(s1, 40, 257, dpi), 0xff0000u);
    EXPECT_EQ(pixelmm(s2, 40, 257, dpi), 0x0000ffu);
    EXPECT_EQ(pixelmm(s2, 175, 67, dpi), 0x00a000u);
    EXPECT_EQ(pixelmm(s1, 175, 67, dpi), 0xffffffu);
    EXPECT_EQ(pixelmm(s1, 100, 289, dpi), 0xffffffu) << "the 7 mm below the picture stay empty";
}

TEST_F(Drucken, ChangedZoomShowsTheDialogAgainAndFitGivesOnePage)
{
    Testszene szene;
    antworten([](platform::TemplateDialog& w) {
        eintippen(w, QStringLiteral("Zoomfaktor:"), QStringLiteral("0.6"));
        klicken(w, ok());
    });
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(zeigt(QStringLiteral("Ausgabe von 2 Seiten (2 nebeneinander)"))); // 240 x 168 mm
        klicken(w, QStringLiteral("ein&passen  "));
    });
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(zeigt(QStringLiteral("Es wird 1 Seite ausgegeben.")));
        EXPECT_EQ(w.text(100 + nummer(QStringLiteral("Zoomfaktor:")) + 1).trimmed(), QStringLiteral("0.497"));
        klicken(w, ok());
    });
    ASSERT_EQ(drucken(szene), Ausgabeergebnis::Fertig);
    EXPECT_DOUBLE_EQ(druckzoom, 0.4975);
    EXPECT_EQ(szene.gemalt, 1);
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (info) {
        EXPECT_EQ(pdfseiten(*info), 1) << info->constData();
    }
}

TEST_F(Drucken, WrongValuesAreRefusedAndCancelReportsTheAbort)
{
    Testszene szene;
    QStringList meldungen;
    // Overlap above half the zoomed width, then pages 2 to 1.
    antworten([](platform::TemplateDialog& w) {
        eintippen(w, QStringLiteral("Überlappung x [mm]:"), QStringLiteral("200.1"));
        klicken(w, ok());
    });
    meldungerwarten(meldungen);
    antworten([](platform::TemplateDialog& w) {
        eintippen(w, QStringLiteral("Ausgabe der Seiten"), QStringLiteral("2"));
        w.typeText(100 + nummer(QStringLiteral("bis")) + 1, QStringLiteral("1"));
        klicken(w, ok());
    });
    meldungerwarten(meldungen);
    antworten([](platform::TemplateDialog& w) { klicken(w, QStringLiteral("&Abbruch   ")); });
    meldungerwarten(meldungen);
    EXPECT_EQ(drucken(szene), Ausgabeergebnis::Abgebrochen);
    EXPECT_EQ(meldungen, (QStringList{QStringLiteral("Hinweis: Fehlerhafte Eingabe !"),
                                      QStringLiteral("Hinweis: Fehlerhafte Eingabe !"),
                                      QStringLiteral("Hinweis: Ausgabe abgebrochen !")}));
    EXPECT_EQ(szene.gemalt, 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(Drucken, WithoutPrinterTheFileDialogAsksForThePdfAndCancelEnds)
{
    // Cancelling the file dialog ends the print as the print dialog's cancel does.
    druckerdevnames().reset();
    Testszene szene;
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        return 0;
    });
    EXPECT_EQ(drucken(szene, true), Ausgabeergebnis::Abgebrochen);
    EXPECT_FALSE(druckerdevnames().has_value());
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    QStringList meldungen;
    meldungerwarten(meldungen);
    EXPECT_EQ(drucken(szene, false), Ausgabeergebnis::Abgebrochen);
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Hinweis: Ausgabe abgebrochen !")});
}

TEST_F(Drucken, AbortInTheMiddleLeavesNothingPrinted)
{
    // Three pages, drawn by one drawing of the sheet; the user presses the
    // abort box's button while it goes. The job stops and is dropped: no
    // PDF, no part file, and the result is not "done".
    Testszene szene;
    szene.breite = 401;
    bool boxsahdrucker = false;
    szene.waehrend = [&](int n) {
        ASSERT_NE(abbruchfenster, nullptr);
        EXPECT_TRUE(abbruchfenster->isVisible());
        boxsahdrucker = abbruchfenster->dialog().text(10) == QStringLiteral("PDF");
        if (n == 1)
            abbruchfenster->dialog().click(100);
    };
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(zeigt(QStringLiteral("Ausgabe von 3 Seiten (3 nebeneinander)")));
        klicken(w, ok());
    });
    EXPECT_EQ(drucken(szene), Ausgabeergebnis::Abgebrochen);
    EXPECT_TRUE(boxsahdrucker);
    EXPECT_EQ(szene.gemalt, 1);
    EXPECT_TRUE(druckabbruch);
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(Drucken, PageRangeAndFailureToWrite)
{
    Testszene szene;
    szene.breite = 401;
    antworten([](platform::TemplateDialog& w) {
        eintippen(w, QStringLiteral("Ausgabe der Seiten"), QStringLiteral("2"));
        klicken(w, ok());
    });
    ASSERT_EQ(drucken(szene), Ausgabeergebnis::Fertig);
    EXPECT_EQ(szene.gemalt, 1) << "pages 2 and 3 are drawn by one drawing of the sheet";
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (info) {
        EXPECT_EQ(pdfseiten(*info), 2) << info->constData();
    }

    // A PDF that cannot be written is reported and not taken as printed.
    druckerdevnames()->pdfFile = ordner + QStringLiteral("/fehlt/druck.pdf");
    antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
    QStringList meldungen;
    meldungerwarten(meldungen);
    EXPECT_EQ(drucken(szene), Ausgabeergebnis::Fehler);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Fehler: Der Druck ist fehlgeschlagen !")));
}

// A PDF printed to a name that is a symbolic link used to take the link's
// place and leave the file it led to as it was. The link now stays and the
// file it leads to is the new PDF.
TEST_F(Drucken, APdfPrintedThroughALinkIsTheFileTheLinkLeadsTo)
{
    Testszene szene;
    szene.breite = 150;
    szene.hoehe = 100;
    const std::vector<Verweisfall> faelle = verweisfaelle(ordner, "alt");
    for (const Verweisfall& f : faelle) {
        druckerdevnames()->pdfFile = f.name;
        antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
        EXPECT_EQ(drucken(szene), Ausgabeergebnis::Fertig) << f.art;
        QFile d(f.datei);
        ASSERT_TRUE(d.open(QIODevice::ReadOnly)) << f.art;
        EXPECT_TRUE(d.readAll().startsWith("%PDF-")) << f.art;
    }
    verweisebleiben(faelle, ordner);
}

TEST_F(Drucken, APageHoldsOnlyWhatCanReachItsPaper)
{
    // Every page of a tiled print used to carry the whole sheet, clipped:
    // a sheet whose drawing lies on the second tile wrote it into the first
    // page as well. Now each page holds what can reach its paper. (With the
    // leaving out switched off the first page carries it all again, which
    // shows what the check would catch.)
    Testszene szene;
    szene.breite = 400;
    const auto zeichnung = [&](const QString& n, bool f) {
        szene(n, f);
        grinit(n, ausgabegeraet, f, 297, szene.hoehe / 297);
        pspace(0, szene.breite / szene.hoehe, 0, 1);
        map(0, szene.breite, 0, szene.hoehe);
        // Strokes, dashed strokes, fills and texts, all on the second tile.
        for (int i = 0; i < 400; ++i) {
            setstrichelung(i % 3, 2.0);
            positn(220 + i % 150, 20 + i % 200);
            join(380 - i % 150, 250 - i % 200);
            fuellerechteckrgb(0, 0, 255, 0, 300 + i % 50, 100, 301 + i % 50, 101);
            setwindowsschriften(i % 2 == 0);
            positn(230, 30 + i % 200);
            typecs(QStringLiteral("Schicht %1").arg(i), true);
        }
        grende();
    };
    const auto seitengroessen = [&](bool auslassen) {
        platform::setLeaveOutHiddenStrokes(auslassen);
        antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
        int geraet = 0;
        EXPECT_EQ(druckegraphik(zeichnung, geraet, QString(), szene.breite, szene.hoehe, QStringLiteral("t"), false),
                  Ausgabeergebnis::Fertig);
        platform::setLeaveOutHiddenStrokes(true);
        std::vector<qint64> groessen;
        for (int s = 1; s <= 2; ++s) {
            const QString seite = ordner + QStringLiteral("/seite%1.pdf").arg(s);
            if (!werkzeug(QStringLiteral("qpdf"), {QStringLiteral("--empty"), QStringLiteral("--pages"), pdf,
                                                    QString::number(s), QStringLiteral("--"), seite}))
                return std::vector<qint64>{};
            groessen.push_back(QFileInfo(seite).size());
        }
        return groessen;
    };
    const std::vector<qint64> voll = seitengroessen(false);
    const std::vector<qint64> ausgelassen = seitengroessen(true);
    if (voll.empty() || ausgelassen.empty())
        GTEST_SKIP() << "qpdf is not installed";
    ASSERT_EQ(voll.size(), 2u);
    ASSERT_EQ(ausgelassen.size(), 2u);
    // The whole sheet on the first page, as before.
    EXPECT_GT(voll[0], voll[1] / 2);
    // Only the first tile's square on the first page now; the second page
    // is what it was.
    EXPECT_LT(ausgelassen[0], ausgelassen[1] / 5) << ausgelassen[0] << " against " << ausgelassen[1];
}

TEST_F(Drucken, TheAbortButtonIsHeardWhileAPageIsDrawn)
{
    // The abort box was only looked at between pages: a long page ran to
    // its end before the button was heard. Now the abort poll of long loops
    // hears it inside the page, and the job is dropped.
    bool gehoert = false;
    int gemalt = 0;
    const auto lang = [&](const QString&, bool) {
        ++gemalt;
        ASSERT_NE(abbruchfenster, nullptr);
        // The press comes in while the page is being drawn.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { abbruchfenster->dialog().click(100); }, Qt::QueuedConnection);
        QElapsedTimer t;
        t.start();
        while (!gehoert && t.elapsed() < 10000)
            gehoert = pruefeabbruchrechtsklick();
    };
    antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
    int geraet = 0;
    EXPECT_EQ(druckegraphik(lang, geraet, QString(), 401, 280, QStringLiteral("t"), false), Ausgabeergebnis::Abgebrochen);
    EXPECT_TRUE(gehoert);
    EXPECT_EQ(gemalt, 1);
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Outside a print the poll is the right click's again.
    EXPECT_FALSE(pruefeabbruchrechtsklick());
}

TEST_F(Drucken, TilesRunFromTheTopLeftAndJoinWithoutGapOrOverlap)
{
    // Page 1 used to be the bottom left tile with the rows running upwards,
    // and a sheet on one page stood at the page's bottom edge: printed, the
    // stack came in the wrong order with nearly empty strips first. Now the
    // top row comes first, left to right, the rows hang from the sheet's
    // top, and the tiles still cover the sheet without gap or overlap.
    // A sheet of 401 x 300 mm, black all over with a red corner at its top
    // left, on 200 x 287 mm: 3 x 2 pages.
    const double breite = 401, hoehe = 300;
    const auto blatt = [&](const QString& n, bool f) {
        grinit(n, ausgabegeraet, f, 297, hoehe / 297);
        pspace(0, breite / hoehe, 0, 1);
        map(0, breite, 0, hoehe);
        fuellerechteckrgb(0, 0, 0, 0, 0, 0, breite, hoehe);
        fuellerechteckrgb(255, 0, 0, 0, 0, hoehe - 20, 20, hoehe);
        grende();
    };
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(zeigt(QStringLiteral("Ausgabe von 6 Seiten (3 nebeneinander)")));
        klicken(w, ok());
    });
    int geraet = 0;
    ASSERT_EQ(druckegraphik(blatt, geraet, QString(), breite, hoehe, QStringLiteral("t"), false),
              Ausgabeergebnis::Fertig);
    if (!werkzeug(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}))
        GTEST_SKIP() << "pdftoppm is not installed";
    // The drawn part of each page, in mm from the printable area's top
    // left, along the row and the column through the page's middle.
    constexpr int dpi = 300;
    const double mm = 25.4 / dpi;
    const auto dunkel = [](quint32 p) { return ((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) < 3 * 128; };
    double breiten[3] = {}, hoehen[2] = {};
    for (int s = 1; s <= 6; ++s) {
        platform::Canvas seite;
        ASSERT_TRUE(pdfseite(seite, pdf, s, dpi, ordner));
        const int spalte = (s - 1) % 3, zeile = (s - 1) / 3;
        // The last column is 1 mm wide: its middle row is looked at there.
        const int xmitte = spalte == 2 ? int(5.5 / mm) : seite.width() / 2;
        const int ymitte = zeile == 1 ? int(11 / mm) : seite.height() / 2;
        int links = seite.width(), rechts = -1, oben = seite.height(), unten = -1;
        for (int x = 0; x < seite.width(); ++x)
            if (dunkel(seite.pixel(x, ymitte)))
                links = std::min(links, x), rechts = std::max(rechts, x);
        for (int y = 0; y < seite.height(); ++y)
            if (dunkel(seite.pixel(xmitte, y)))
                oben = std::min(oben, y), unten = std::max(unten, y);
        ASSERT_GE(rechts, 0) << "page " << s << " is empty";
        ASSERT_GE(unten, 0) << "page " << s << " is empty";
        // Every tile's drawing starts at the printable area's top left
        // (whose border the PDF holds in whole points, and the rasterizer
        // rounds).
        EXPECT_NEAR(links * mm, 5, 3 * mm) << "page " << s;
        EXPECT_NEAR(oben * mm, 5, 3 * mm) << "page " << s;
        if (zeile == 0)
            breiten[spalte] = (rechts + 1 - links) * mm;
        if (spalte == 0)
            hoehen[zeile] = (unten + 1 - oben) * mm;
    }
    // Across: 200 + 200 + 1 mm; down: 287 + 13 mm, give or take the
    // rasterizer's rounding of the edges. (The corpus test of the printed
    // pages joins tiles pixel for pixel: Druckbild.TheTiles*.)
    constexpr double rand = 0.5;
    EXPECT_NEAR(breiten[0], 200, rand);
    EXPECT_NEAR(breiten[1], 200, rand);
    EXPECT_NEAR(breiten[2], 1, rand);
    EXPECT_NEAR(hoehen[0], 287, rand);
    EXPECT_NEAR(hoehen[1], 13, rand);
    EXPECT_GE(breiten[0] + breiten[1] + breiten[2], breite - 2 * mm);
    EXPECT_LE(breiten[0] + breiten[1] + breiten[2], breite + 3 * rand);
    EXPECT_GE(hoehen[0] + hoehen[1], hoehe - 2 * mm);
    EXPECT_LE(hoehen[0] + hoehen[1], hoehe + 2 * rand);
    // The sheet's top left corner is on page 1.
    platform::Canvas erste;
    ASSERT_TRUE(pdfseite(erste, pdf, 1, 50, ordner));
    EXPECT_EQ(pixelmm(erste, 10, 10, 50), 0xff0000u);
}

TEST_F(Drucken, ThePaperChosenInTheSetUpIsKeptAndPrintedOn)
{
    // "Drucker einstellen / wechseln" from the print dialog: the paper and
    // orientation chosen there are kept in the printer set-up, the dialog
    // shows their printable area, and the PDF's page is that paper, not A4.
    const struct {
        const char* name;
        double breite, hoehe; // the paper upright, mm
        int ausrichtung;
        double geraetx, geraety; // the printable area the dialog names, mm
        double seitex, seitey;   // the page in points, as it lies
    } faelle[] = {
        {"A3", 297, 420, 1, 287, 410, 842, 1191},
        {"Letter", 215.9, 279.4, 2, 269.4, 205.9, 792, 612},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::PrinterSetup a4; // as the fixture's
        a4.pdfFile = pdf;
        a4.resolution = 300;
        druckerdevnames() = a4;
        QFile::remove(pdf);
        Testszene szene;
        szene.breite = 150;
        szene.hoehe = 100;
        QString vorher, nachher;
        const auto geraettext = [] {
            for (int i = 1; i <= mydiajobu->getanza(); ++i)
                if (mydiajobu->control(i).stri.startsWith(QStringLiteral("Ausgabegerät [mm]")))
                    return mydiajobu->control(i).stri;
            return QString();
        };
        antworten([&](platform::TemplateDialog& w) {
            vorher = geraettext();
            klicken(w, QStringLiteral("Drucker einstellen / wechseln"));
        });
        platform::queueResponder([&f](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
            auto* s = static_cast<platform::PrinterSetup*>(r.object);
            s->paperWidthMm = f.breite;
            s->paperHeightMm = f.hoehe;
            s->orientation = f.ausrichtung;
            return 1;
        });
        antworten([&](platform::TemplateDialog& w) {
            nachher = geraettext();
            klicken(w, ok());
        });
        ASSERT_EQ(drucken(szene), Ausgabeergebnis::Fertig);
        EXPECT_EQ(vorher, QStringLiteral("Ausgabegerät [mm]   x = 200 ; y = 287"));
        // Whole millimetres of the paper less its borders.
        const QRegularExpressionMatch g =
            QRegularExpression(QStringLiteral("^Ausgabegerät \\[mm\\]   x = (\\d+) ; y = (\\d+)$"))
                .match(nachher);
        ASSERT_TRUE(g.hasMatch()) << nachher.toStdString();
        EXPECT_NEAR(g.captured(1).toDouble(), f.geraetx, 1.0) << nachher.toStdString();
        EXPECT_NEAR(g.captured(2).toDouble(), f.geraety, 1.0) << nachher.toStdString();
        ASSERT_TRUE(druckerdevnames().has_value());
        EXPECT_DOUBLE_EQ(druckerdevnames()->paperWidthMm, f.breite);
        EXPECT_DOUBLE_EQ(druckerdevnames()->paperHeightMm, f.hoehe);
        EXPECT_EQ(druckerdevnames()->orientation, f.ausrichtung);
        EXPECT_EQ(druckerdevnames()->pdfFile, pdf);
        const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
        if (!info)
            continue;
        // "Page size:       612 x 792 pts (letter)"
        const QRegularExpression groesse(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
        const QRegularExpressionMatch m = groesse.match(QString::fromUtf8(*info));
        ASSERT_TRUE(m.hasMatch()) << info->constData();
        EXPECT_NEAR(m.captured(1).toDouble(), f.seitex, 1.5) << info->constData();
        EXPECT_NEAR(m.captured(2).toDouble(), f.seitey, 1.5) << info->constData();
    }
}

TEST_F(Drucken, TurningThePaperInThePrintDialogKeepsItsSize)
{
    // Letter, upright, turned across by the orientation button: the paper
    // stays Letter, only across.
    druckerdevnames()->paperWidthMm = 215.9;
    druckerdevnames()->paperHeightMm = 279.4;
    Testszene szene;
    szene.breite = 150;
    szene.hoehe = 100;
    QString nachher;
    antworten([](platform::TemplateDialog& w) { klicken(w, QStringLiteral("Hoch&format ")); });
    antworten([&](platform::TemplateDialog& w) {
        EXPECT_TRUE(zeigt(QStringLiteral("Quer&format ")));
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.startsWith(QStringLiteral("Ausgabegerät [mm]")))
                nachher = mydiajobu->control(i).stri;
        klicken(w, ok());
    });
    ASSERT_EQ(drucken(szene), Ausgabeergebnis::Fertig);
    const QRegularExpressionMatch g =
        QRegularExpression(QStringLiteral("^Ausgabegerät \\[mm\\]   x = (\\d+) ; y = (\\d+)$"))
            .match(nachher);
    ASSERT_TRUE(g.hasMatch()) << nachher.toStdString();
    EXPECT_NEAR(g.captured(1).toDouble(), 269.4, 1.0) << nachher.toStdString();
    EXPECT_NEAR(g.captured(2).toDouble(), 205.9, 1.0) << nachher.toStdString();
    EXPECT_DOUBLE_EQ(druckerdevnames()->paperWidthMm, 215.9);
    EXPECT_DOUBLE_EQ(druckerdevnames()->paperHeightMm, 279.4);
    EXPECT_EQ(druckerdevnames()->orientation, 2);
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_TRUE(info->contains("792 x 612 pts")) << info->constData();
}

TEST_F(Drucken, TextsThatCannotReachAPageLeaveItAndTheStateAsWhenAllIsDrawn)
{
    // Texts the printer cannot show on any page only move the position, as
    // on the screen: plain, centred and right-aligned texts, with and without
    // their white boxes, and the rows a drawing leaves out when told they
    // cannot show, all over a sheet of 3 x 2 pages, along the tiles' borders
    // and beyond the sheet. Printed with and without leaving out what cannot
    // show, every page is the same pixel for pixel, and every text leaves
    // the same position.
    textausgabeanmelden();
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
        ASSERT_TRUE(zeichensaetzeanlegen());
    }
    const double breite = 401, hoehe = 300;
    const auto blatt = [&](std::vector<double>* staende) {
        return [staende, breite, hoehe](const QString& n, bool f) {
            staende->clear();
            grinit(n, ausgabegeraet, f, 297, hoehe / 297);
            texthintergrundloeschen = JA;
            setwindowsschriften(true);
            pspace(0, breite / hoehe, 0, 1);
            cspace(-0.5, breite / hoehe + 0.5, -0.5, 1.5);
            map(0, breite, 0, hoehe);
            fuellerechteckrgb(220, 220, 255, 0, 150, 100, 250, 200);
            setzestiftdirekt(20, 40, 200, 0.3f);
            const QString texte[] = {QStringLiteral("Ton, schluffig, feinsandig"), QStringLiteral("W@x"),
                                     QStringLiteral("12,5")};
            int k = 0;
            for (const double x : {-60.0, -8.0, 3.0, 120.0, 196.0, 203.0, 290.0, 398.0, 404.0, 470.0})
                for (const double y : {-40.0, -3.0, 5.0, 150.0, 8.0, 11.0, 14.0, 280.0, 298.0, 306.0, 360.0}) {
                    ctrmag(80 + 20 * (k % 3));
                    const QString& t = texte[size_t(k % 3)];
                    positn(x, y);
                    switch (k++ % 6) {
                    case 0: typecsdirekt(t); break;
                    case 1: tcscendirekt(t); break;
                    case 2: tcsenddirekt(t); break;
                    case 3: typecshinterlegtdirekt(t); break;
                    case 4: tcscenhinterlegtdirekt(t); break;
                    default:
                        if (!textekoennennichtzeigen(x, y, x + 10, y, textbreite(t)))
                            tcscendirekt(t);
                        positn(x, y);
                        break;
                    }
                    staende->push_back(double(xaktuell));
                    staende->push_back(double(yaktuell));
                }
            setwindowsschriften(false);
            grende();
        };
    };
    struct Ende {
        ~Ende() { setzekerneltext(nullptr); }
    } ende;
    if (!werkzeug(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}))
        GTEST_SKIP() << "pdftoppm is not installed";
    const auto seiten = [&](bool auslassen, std::vector<double>& staende) {
        platform::setLeaveOutHiddenStrokes(auslassen);
        antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
        int geraet = 0;
        EXPECT_EQ(druckegraphik(blatt(&staende), geraet, QString(), breite, hoehe, QStringLiteral("t"), false),
                  Ausgabeergebnis::Fertig);
        platform::setLeaveOutHiddenStrokes(true);
        std::vector<std::vector<quint32>> bilder;
        for (int s = 1; s <= 6; ++s) {
            platform::Canvas seite;
            EXPECT_TRUE(pdfseite(seite, pdf, s, 100, ordner));
            std::vector<quint32> pixel;
            for (int y = 0; y < seite.height(); ++y)
                for (int x = 0; x < seite.width(); ++x)
                    pixel.push_back(seite.pixel(x, y));
            bilder.push_back(std::move(pixel));
        }
        return bilder;
    };
    std::vector<double> vollstaende, ausgelassenstaende;
    const auto voll = seiten(false, vollstaende);
    const auto ausgelassen = seiten(true, ausgelassenstaende);
    ASSERT_EQ(voll.size(), 6u);
    ASSERT_EQ(ausgelassen.size(), 6u);
    EXPECT_EQ(vollstaende, ausgelassenstaende);
    EXPECT_GT(vollstaende.size(), 200u);
    for (size_t s = 0; s < 6; ++s) {
        ASSERT_EQ(voll[s].size(), ausgelassen[s].size()) << "page " << s + 1;
        size_t anders = 0;
        for (size_t i = 0; i < voll[s].size(); ++i)
            anders += voll[s][i] != ausgelassen[s][i];
        EXPECT_EQ(anders, 0u) << "page " << s + 1;
        EXPECT_NE(std::count(voll[s].begin(), voll[s].end(), 0xFFFFFFu), qsizetype(voll[s].size()))
            << "page " << s + 1 << " is empty";
    }
}
