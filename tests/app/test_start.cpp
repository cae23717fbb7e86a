// Start-up and shutdown of the program: the empty state, the command-line
// document, the stored numbers and the close question.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/dateidialoge.h"
#include "base/dateidienste.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlenspeicher.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/picture.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "platform/window.h"
#include "tests/support/dialogantworten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

/// Starts the program for one test and takes it down afterwards.
class Programm : public ::testing::Test {
protected:
    void SetUp() override { platform::setConfigFolderForTests(platform::newTestFolder()); }
    void start(const QStringList& args = {})
    {
        programmstarten(args);
        hclientfenster->paintPending();
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }
};

void speichereZahlen(const std::vector<double>& werte)
{
    tmyregistry store(kProgrammname, QString());
    for (double w : werte)
        store.wertesetzen(w);
    ASSERT_TRUE(store.schreiben());
}

TEST_F(Programm, StartsInTheEmptyState)
{
    start();
    EXPECT_TRUE(keindokument);
    EXPECT_EQ(programmname, QStringLiteral("VRD-LAMINORViewer"));
    EXPECT_EQ(hhauptfenster->statusText(1), QStringLiteral("Menüeintrag \"Datei / neu\" wählen"));
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("VRD-LAMINORViewer"));
    ASSERT_EQ(hhauptfenster->menuBar().size(), 2u);
    EXPECT_EQ(hhauptfenster->menuBar()[0].title, QStringLiteral("&Datei"));
    EXPECT_EQ(hhauptfenster->menuBar()[1].title, QStringLiteral("&Info"));
    EXPECT_TRUE(hhauptfenster->isVisible());
    EXPECT_TRUE(hhauptfenster->isMaximized());
    EXPECT_EQ(hhauptfenster->statusParts().size(), 4u);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(dokumentname.endsWith(QStringLiteral("Noname0.kzq")));
}

TEST_F(Programm, StatusPartsDivideTheScreenWidthByWeight)
{
    start();
    // Weights 150, 100, 100 and 70 of a 1920 pixel screen.
    EXPECT_EQ(hhauptfenster->statusParts(), (std::vector<int>{686, 1143, 1600, 1920}));
}

TEST_F(Programm, CommandLineDocumentWithBlanksOpensWithoutQuestion)
{
    // A document written by our own writer, in a folder whose name has a blank.
    start();
    const QByteArray inhalt = dokumentbytes();
    programmabbauen();
    const QString folder = platform::newTestFolder() + QStringLiteral("Meine Daten");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile datei(folder + QStringLiteral("/a.kzq"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
    datei.close();
    const QString halb = folder.left(folder.lastIndexOf(QLatin1Char(' ')));
    start({halb, QStringLiteral("Daten/a.kzq")});
    EXPECT_EQ(startdokument, folder + QStringLiteral("/a.kzq"));
    EXPECT_FALSE(keindokument);
    EXPECT_EQ(dokumentname, startdokument);
    EXPECT_EQ(dateiliste[0], startdokument);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("a.kzq"));
    // The document dialogs open in its folder from now on.
    EXPECT_EQ(dialogStartFolder(kzqdateimuster, true), folder + QStringLiteral("/"));
}

TEST_F(Programm, DemoDocumentOpensAtStartWithoutAnyMessage)
{
    // ./run.sh opens the demo: the full program must read it without a box
    // (a box without a queued responder fails this test).
    start({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    EXPECT_FALSE(keindokument);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("demo.kzq"));
}

TEST_F(Programm, DemoDocumentIsPaintedOnceAtStart)
{
    // The start-up shows the window maximised and reads the demo: the sheet
    // is painted once, after both, whatever the events in between.
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(keindokument);
    EXPECT_TRUE(hhauptfenster->isMaximized());
    EXPECT_EQ(platform::paintCount(*hclientfenster), 1);
    // The view changes its size while the window is shown and when the
    // toolbar fills after the demo is read: its back buffer is made once,
    // by the paint, not again at every size on the way.
    EXPECT_EQ(platform::canvasSizings(*hclientfenster), 1);
    // The paint shows the demo sheet in the maximised window's size.
    const platform::Canvas& c = hclientfenster->canvas();
    EXPECT_EQ(c.width(), hclientfenster->width());
    EXPECT_EQ(c.height(), hclientfenster->height());
    int nichtweiss = 0;
    for (int y = 0; y < c.height(); y += 4)
        for (int x = 0; x < c.width(); x += 4)
            nichtweiss += c.pixel(x, y) != 0xFFFFFF;
    EXPECT_GT(nichtweiss, 1000);
}

/// The shared objects mapped into this process whose path holds `teil`.
bool geladen(const char* teil)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(teil);
}

/// What a fresh process's start does up to the first painted demo sheet;
/// false when the demo was not read.
bool demoGestartetUndGemalt()
{
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    hclientfenster->paintPending();
    return !keindokument;
}

TEST_F(Programm, StartAsksThePrintSystemNothing)
{
    // Asking for the default printer loads the print system's plugin and may
    // wait for its server; the start used to do that twice before the first
    // paint. Now the first print asks. A fresh process shows what the start
    // alone loads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!demoGestartetUndGemalt())
                std::_Exit(2);
            std::_Exit(geladen("/printsupport/") ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Programm, StartLoadsNoImagePluginAndPicturesLoadAfterIt)
{
    // The style reads the overflow arrows of the menu bar and the toolbar
    // from PNG pictures of its own; with the image plugins in reach that
    // loaded all of them (ten, with their libraries) before the first paint,
    // only to ask each whether it reads PNG. The start needs none of them;
    // a picture read afterwards still finds them. A fresh process shows what
    // the start alone loads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!demoGestartetUndGemalt())
                std::_Exit(2);
            if (geladen("/imageformats/"))
                std::_Exit(1);
            const platform::PictureLoad jpeg = platform::loadRasterPicture(
                QStringLiteral(QUOR_SOURCE_DIR "/tests/data/graphics/bilder/blau.jpg"));
            std::_Exit(!jpeg.picture.isNull() && geladen("/imageformats/") ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

/// Starts the program with the demo up to its first painted sheet and
/// checks that none of the picture libraries is mapped then, and that a PDF
/// page, a PCX, a WMF and an EMF picture load afterwards. The exit code of
/// the first check that failed, 0 when all held.
int bilderNachDemStart()
{
    if (!demoGestartetUndGemalt())
        return 2;
    const char* const bibliotheken[] = {"poppler", "Magick", "libwmf", "emf2svg", "libuemf", "Qt6Svg"};
    for (const char* b : bibliotheken)
        if (geladen(b))
            return 10;
    const QString bilder = QStringLiteral(QUOR_SOURCE_DIR "/tests/data/graphics/bilder/");
    const platform::PictureLoad pdf = platform::loadPdfPage(bilder + QStringLiteral("eine_seite.pdf"), 1, 72);
    if (pdf.picture.isNull() || pdf.picture.kind() != platform::PictureKind::PdfPage)
        return 11;
    const platform::PictureLoad pcx = platform::loadRasterPicture(bilder + QStringLiteral("rot_blau.pcx"));
    if (pcx.picture.width() != 40 || pcx.picture.pixel(0, 10) != 0xFF0000 || pcx.picture.pixel(39, 10) != 0x0000FF)
        return 12;
    const platform::PictureLoad wmf = platform::loadMetafilePicture(bilder + QStringLiteral("rot_blau.wmf"));
    if (wmf.picture.isNull() || wmf.picture.kind() != platform::PictureKind::Metafile)
        return 13;
    const platform::PictureLoad emf = platform::loadMetafilePicture(bilder + QStringLiteral("rot.emf"));
    if (emf.picture.isNull() || emf.picture.kind() != platform::PictureKind::Metafile)
        return 14;
    return geladen("poppler") && geladen("Magick") && geladen("Qt6Svg") ? 0 : 15;
}

TEST_F(Programm, StartMapsNoPictureLibraryAndPicturesLoadAfterIt)
{
    // The libraries for PDF pages, the raster formats Qt lacks and the
    // metafiles (with everything they pull in) took a large share of the
    // start to map and relocate, and the start needs none of them. They
    // come with the first picture that does. A fresh process shows what the
    // start alone maps.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(bilderNachDemStart()), ::testing::ExitedWithCode(0), "");
}

TEST_F(Programm, UnreadableCommandLineDocumentStartsEmpty)
{
    const QString folder = platform::newTestFolder();
    QFile datei(folder + QStringLiteral("kaputt.kzq"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("keine Datei dieses Programms\r\n");
    datei.close();
    QString meldung;
    platform::queueResponder([&](platform::ModalRequest& r) {
        meldung = r.text;
        return 1;
    });
    start({folder + QStringLiteral("kaputt.kzq")});
    EXPECT_TRUE(keindokument);
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Datei nicht vom geeigneten Typ !")));
}

TEST_F(Programm, DamagedCommandLineDocumentIsReportedOverTheWindowAndStartsEmpty)
{
    start();
    QList<QByteArray> zeilen = dokumentbytes().split('\n');
    programmabbauen();
    ASSERT_GT(zeilen.size(), 12);
    for (int i = 3; i < zeilen.size(); ++i)
        zeilen[i] = "kaputt\r";
    const QString datei = platform::newTestFolder() + QStringLiteral("kaputt.kzq");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(zeilen.join('\n'));
    f.close();
    QString meldung;
    bool fenstersichtbar = false;
    platform::queueResponder([&](platform::ModalRequest& r) {
        meldung = r.text;
        fenstersichtbar = hhauptfenster && hhauptfenster->isVisible();
        return 1;
    });
    start({datei});
    EXPECT_TRUE(keindokument);
    EXPECT_TRUE(fenstersichtbar);
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Fehler beim Lesen der Datei"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("Das Programm startet ohne Dokument."))) << meldung.toStdString();
    EXPECT_FALSE(meldung.contains(QStringLiteral("bisherige")));
    EXPECT_NE(dokumentname, datei);
}

TEST_F(Programm, MissingCommandLineDocumentStartsEmpty)
{
    start({QStringLiteral("/nirgends/gibt/es/das.kzq")});
    EXPECT_TRUE(startdokument.isEmpty());
    EXPECT_TRUE(keindokument);
}

TEST_F(Programm, StoredNumbersOverrideFactoryValues)
{
    speichereZahlen({0.0, 5.0, 5.0, 123.6, 6.0});
    start();
    EXPECT_FALSE(rueckgaengigaktiv);
    EXPECT_EQ(zoomnachladenzuruecksetzen, JA);
    EXPECT_EQ(autosaveaktiv, JA);
    EXPECT_EQ(autosaveintervall, 124);
    // A stored 6.0 switches the screen signatures off: their factory value
    // is on, so leaving it would drop the user's choice.
    EXPECT_EQ(bildschirmsignaturen, NEIN);
}

TEST_F(Programm, AutosaveIntervalBelowOneMinuteKeepsTheFactoryValue)
{
    // A damaged stored interval of 0 made the autosave write on every tick.
    for (double stored : {0.0, 1.0, 59.0, -120.0}) {
        SCOPED_TRACE(stored);
        speichereZahlen({1.0, 6.0, 6.0, stored, 6.0});
        start();
        EXPECT_EQ(autosaveintervall, 300);
        programmabbauen();
    }
}

TEST_F(Programm, ZoomResetStaysOffForSix)
{
    speichereZahlen({1.0, 6.0, 6.0, 300.0, 6.0});
    start();
    EXPECT_TRUE(rueckgaengigaktiv);
    EXPECT_EQ(zoomnachladenzuruecksetzen, NEIN);
}

TEST_F(Programm, ExitWritesFiveNumbersInOrder)
{
    speichereZahlen({1.0, 6.0, 6.0, 300.0, 6.0});
    start();
    rueckgaengigaktiv = false;
    zoomnachladenzuruecksetzen = JA;
    autosaveaktiv = JA;
    autosaveintervall = 77;
    bildschirmsignaturen = NEIN;
    programmende();
    tmyregistry gelesen(kProgrammname, QString());
    ASSERT_TRUE(gelesen.wasvorhanden());
    EXPECT_EQ(gelesen.anzahlgelesen(), 5);
    const double erwartet[5] = {0.0, 5.0, 5.0, 77.0, 6.0};
    for (int i = 1; i <= 5; ++i) {
        double w = -1;
        ASSERT_TRUE(gelesen.getwert(i, w));
        EXPECT_EQ(w, erwartet[i - 1]) << "value " << i;
    }
    EXPECT_FALSE(hclientfenster->timerActive(16));
}

TEST_F(Programm, CloseInTheEmptyStateEndsWithoutQuestion)
{
    start();
    EXPECT_TRUE(hhauptfenster->requestClose());
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST_F(Programm, CloseWithDocumentAsksAndNeinKeepsRunning)
{
    start();
    hclientfenster->sendCommand(101);
    ASSERT_FALSE(keindokument);
    QString gefragt;
    QStringList knoepfe;
    platform::queueResponder([&](platform::ModalRequest& r) {
        gefragt = r.text;
        knoepfe = r.buttons;
        return 2;
    });
    EXPECT_FALSE(hhauptfenster->requestClose());
    EXPECT_TRUE(hhauptfenster->isVisible());
    EXPECT_EQ(gefragt, QStringLiteral("Wollen Sie wirklich abbrechen ?"));
    EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("ja      "), QStringLiteral("nein    ")}));
}

TEST_F(Programm, SessionEndWithUnsavedDataIsRefusedOnNein)
{
    start();
    hclientfenster->sendCommand(101);
    datengesichert = false;
    QString gefragt;
    platform::queueResponder([&](platform::ModalRequest& r) {
        gefragt = r.text;
        return 2;
    });
    EXPECT_FALSE(hhauptfenster->requestSessionEnd());
    EXPECT_TRUE(gefragt.startsWith(QStringLiteral("Profildaten noch nicht gesichert !")));
}

TEST_F(Programm, CtrlNInTheEmptyStateMakesANewDocument)
{
    start();
    hclientfenster->sendKeyDown('N');
    EXPECT_TRUE(keindokument); // N without Ctrl does nothing
    platform::keyState().set(platform::VK_CONTROL, true);
    hclientfenster->sendKeyDown('N');
    platform::keyState().set(platform::VK_CONTROL, false);
    EXPECT_FALSE(keindokument);
    hclientfenster->paintPending();
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("Noname0.kzq"));
}

TEST_F(Programm, EscapeResetsTheView)
{
    start();
    hclientfenster->sendCommand(101);
    hori = 40;
    verti = 30;
    bildzoomstandard = 1.0;
    bildzoom = 2.0;
    vergroesserung = 1.0;
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
    EXPECT_EQ(hori, 0);
    EXPECT_EQ(verti, 0);
    EXPECT_EQ(bildzoom, 1.0);
    EXPECT_EQ(vergroesserung, vergroesserungstandard);
}

} // namespace

namespace {

TEST_F(Programm, SaveAsAndLoadThroughTheMenuCommands)
{
    start();
    hclientfenster->sendCommand(101);
    ASSERT_FALSE(keindokument);
    const QString pfad = platform::newTestFolder() + QStringLiteral("blatt.kzq");
    antwort::dateiwaehlen(pfad);
    hclientfenster->sendCommand(105);
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readLine(), QByteArray("QUOR-Dtszv 51\r\n"));
    EXPECT_EQ(dokumentname, pfad);
    EXPECT_TRUE(datengesichert);

    // Loading it again asks nothing for a saved document, only for the file.
    dokumentname = freiernonamedateiname(pfad);
    antwort::dateiwaehlen(pfad);
    hclientfenster->sendCommand(102);
    EXPECT_EQ(dokumentname, pfad);
    EXPECT_EQ(dateiliste[0], pfad);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

} // namespace
