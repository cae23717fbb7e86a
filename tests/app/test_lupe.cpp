// The magnifier as the user reaches it: Ctrl and a dragged rectangle zoom
// the view to it, the zoom commands make the next click zoom by 2, and the
// area mode puts the dragged area on the clipboard or into an EMF file that
// never replaces an existing one.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/lupenanschluss.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/ulupe.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/picture.h"
#include "base/dateien.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace
{

int nummer(const QString& text)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri.trimmed() == text.trimmed())
            return i;
    return 0;
}

/// Queues a dialog answer: the controls labelled `texte` are clicked in turn.
void klicken(const QStringList& texte)
{
    platform::queueResponder([texte](platform::ModalRequest& r) {
        auto* w = static_cast<platform::TemplateDialog*>(r.object);
        for (const QString& t : texte) {
            EXPECT_NE(nummer(t), 0) << t.toStdString();
            w->click(100 + nummer(t));
        }
        return 0;
    });
}

/// A drag of the left button from (x1, y1) to (x2, y2).
void ziehen(int x1, int y1, int x2, int y2)
{
    lupelinksunten(x1, y1);
    lupemausbewegt((x1 + x2) / 2, (y1 + y2) / 2);
    lupemausbewegt(x2, y2);
    lupelinksoben(x2, y2);
}

class Lupe : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        blattrahmeneintragen();
        keindokument = false;
        clientlinks = clientoben = 0;
        clientbreite = 800;
        clienthoehe = 600;
        vergroesserungstandard = vergroesserung = 10.0;
        bildzoom = 1.0;
        hori = verti = xlinksunten = ylinksunten = 0;
        blatthoehe = bezugsblatthoehe = 297;
        blattfaktor = 1;
        rechterrand = 38.7;
        massstabx = 100;
        lupeanlegen();
        lupe->myplname = ordner + QStringLiteral("Metafile.emf");
        platform::keyState().clear();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        platform::keyState().clear();
        lupefreigeben();
        keindokument = true;
    }
    QString ordner;
};

} // namespace

TEST_F(Lupe, RectanglesAndClicksZoomAndScrollTheView)
{
    // A drag with Ctrl zooms to the rectangle (y upwards for the offsets);
    // the zoom stays within 0.4 .. 16 with a beep where it is cut. A pending
    // click zoom doubles or halves around the point.
    struct Fall {
        const char* was;
        int befehl; // 0: Ctrl drag; 9998/9997: the command, then a click
        double zoomvorher;
        int x1, y1, x2, y2;
        double zoom;
        int xl, yl;
        bool ton;
    };
    const Fall faelle[] = {
        {"quarter width at 1", 0, 1.0, 100, 150, 300, 300, 4.0, 400, 1200, false},
        {"quarter width at 8 is cut to 16", 0, 8.0, 100, 150, 300, 300, 16.0, 200, 600, true},
        {"dragged up and left", 0, 1.0, 300, 300, 100, 150, 4.0, 400, 1200, false},
        {"too wide: width follows the height", 0, 1.0, 0, 450, 800, 600, 4.0, 0, 0, false},
        {"click zoom in", 9998, 1.0, 400, 300, 400, 300, 2.0, 400, 300, false},
        {"click zoom out", 9997, 2.0, 400, 300, 400, 300, 1.0, 0, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        bildzoom = f.zoomvorher;
        vergroesserung = vergroesserungstandard / bildzoom;
        hori = verti = xlinksunten = ylinksunten = 0;
        const int toene = platform::beepCount();
        if (f.befehl) {
            befehlausfuehren(f.befehl);
        } else {
            platform::keyState().set(platform::VK_CONTROL, true);
        }
        ziehen(f.x1, f.y1, f.x2, f.y2);
        platform::keyState().clear();
        EXPECT_NEAR(bildzoom, f.zoom, 1e-9);
        EXPECT_NEAR(vergroesserung, vergroesserungstandard / f.zoom, 1e-9);
        EXPECT_EQ(xlinksunten, f.xl);
        EXPECT_EQ(ylinksunten, f.yl);
        EXPECT_EQ(hori, f.xl);
        EXPECT_EQ(verti, f.yl);
        EXPECT_EQ(platform::beepCount() > toene, f.ton);
        EXPECT_FALSE(lupe->fuerzwischenablage);
    }
}

TEST_F(Lupe, ZoomCommandsAtTheirLimitsAndTheInfoBox)
{
    // "verkleinern" at 0.4 beeps and changes nothing; a drag without Ctrl is
    // not the magnifier's.
    bildzoom = 0.4;
    const int toene = platform::beepCount();
    befehlausfuehren(9997);
    EXPECT_EQ(platform::beepCount(), toene + 1);
    EXPECT_FALSE(lupe->fuerzwischenablage);
    EXPECT_FALSE(lupelinksunten(10, 10));

    // The info box sends the chosen zoom command; any other command ends it.
    bildzoom = 1.0;
    klicken({QStringLiteral("ver&kleinern"), QStringLiteral("&OK        ")});
    befehlausfuehren(404);
    EXPECT_EQ(lupe->fuerautolupe, -1);
    befehlausfuehren(409);
    EXPECT_EQ(lupe->fuerautolupe, 0);
    EXPECT_FALSE(lupe->fuerzwischenablage);

    // The commands are in the context menu's view group.
    std::vector<int> ansicht;
    for (const KontextGruppe& g : kontextmenuedefinition())
        if (g.titel == QStringLiteral("Ansicht"))
            ansicht = g.befehle;
    for (int id : {404, 9997, 9998, 9999})
        EXPECT_NE(std::find(ansicht.begin(), ansicht.end(), id), ansicht.end()) << id;
}

TEST_F(Lupe, AreaGoesToAnEmfFileNeverOverAnExistingOne)
{
    // Image0 and Image1 exist: the area goes to Image2, the others stay.
    for (const char* n : {"Image0.emf", "Image1.emf"}) {
        QFile f(ordner + QString::fromLatin1(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    klicken({QStringLiteral("&Datei  "), QStringLiteral("&OK          ")});
    befehlausfuehren(9999);
    ASSERT_TRUE(lupe->fuerzwischenablage);
    klicken({QStringLiteral("&OK        ")}); // "erzeugt !"
    ziehen(100, 100, 400, 300);
    EXPECT_FALSE(lupe->fuerzwischenablage);
    const QString neu = ordner + QStringLiteral("Image2.emf");
    ASSERT_TRUE(QFile::exists(neu));
    EXPECT_EQ(lupe->myplname, neu);
    for (const char* n : {"Image0.emf", "Image1.emf"}) {
        QFile f(ordner + QString::fromLatin1(n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("alt"));
    }
    // The view is back as it was.
    EXPECT_DOUBLE_EQ(bildzoom, 1.0);
    EXPECT_EQ(xlinksunten, 0);
    EXPECT_DOUBLE_EQ(vergroesserung, 10.0);

    QProcess p;
    p.start(QStringLiteral("printemf"), {neu});
    if (!p.waitForStarted())
        GTEST_SKIP() << "printemf is missing";
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString liste = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(liste.contains(QStringLiteral("*HEADER*"))) << liste.left(400).toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("*EOF*")));
    // A 300 x 200 area of an 800 x 600 window, its height filling the
    // window: 900 x 600 pixels.
    EXPECT_TRUE(liste.contains(QStringLiteral("rclBounds\t\t: (0, 0) - (899, 599)"))) << liste.left(400).toStdString();
}

TEST_F(Lupe, AreaGoesToTheClipboardAndAClickAloneEndsTheMode)
{
    lupe->infozwischenablageanzeigen = 6; // no info box
    befehlausfuehren(9999);
    ASSERT_TRUE(lupe->fuerzwischenablage);
    lupelinksunten(50, 50);
    lupelinksoben(50, 50);
    EXPECT_FALSE(lupe->fuerzwischenablage) << "a click without a drag ends the mode";
    EXPECT_TRUE(QDir(ordner).entryList({QStringLiteral("Image*")}).isEmpty());

    befehlausfuehren(9999);
    ziehen(100, 100, 500, 400);
    EXPECT_FALSE(lupe->fuerzwischenablage);
    EXPECT_FALSE(platform::clipboardPicturePng().isEmpty());
    EXPECT_FALSE(platform::clipboardPictureEmf().isEmpty());
    EXPECT_DOUBLE_EQ(bildzoom, 1.0);
}

TEST_F(Lupe, AreaGoesToThePrinterOnOnePageFittedAndFramed)
{
    // The area print fits the area into the page: one page, no blank one,
    // the area's picture (the sheet frame) and the frame around it on it.
    const QString pdf = ordner + QStringLiteral("bereich.pdf");
    const QStringList tempvorher = QDir(holetempverzeichnis()).entryList(QDir::Files);
    klicken({QStringLiteral("D&rucker  "), QStringLiteral("&OK          ")});
    befehlausfuehren(9999);
    platform::queueResponder([pdf](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
        auto* s = static_cast<platform::PrinterSetup*>(r.object);
        s->printerName.clear();
        s->pdfFile = s->portName = pdf;
        s->resolution = 100;
        return 1;
    });
    klicken({QStringLiteral("&Voll einpassen"), QStringLiteral("&OK          ")}); // "Ausschnitt drucken"
    ziehen(100, 100, 500, 400);
    EXPECT_FALSE(lupe->fuerzwischenablage);
    EXPECT_DOUBLE_EQ(bildzoom, 1.0);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(platform::pdfPageCount(pdf), 1);
    EXPECT_EQ(QDir(holetempverzeichnis()).entryList(QDir::Files), tempvorher) << "the metafile in between is deleted";
    druckerdevnames().reset();
}
