// The picture object: PNG, JPEG, TIFF and PDF pictures placed, framed,
// clipped and made transparent on the screen canvas, the picture line of
// the text trace, and the picture block of the document.
#include "bildtest.h"
#include "kerneltest.h"

#include "base/dateien.h"
#include "base/dateihaken.h"
#include "dialogs/diajobu.h"
#include "graphics/bittmap.h"
#include "graphics/hilfen.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QTemporaryDir>

using kerneltest::KernelTest;

namespace
{

QString bilder() { return QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/"); }

int px(double x) { return int(30 + 3 * x); }
int py(double y) { return int(300 - (30 + 3 * y)); }

// A fresh screen picture (the previous painter is ended first).
#define NEUER_BILDSCHIRM()                                                                                   \
    do {                                                                                                     \
        ausgabedc = nullptr;                                                                                 \
        painter.reset();                                                                                     \
        screenStart();                                                                                       \
        bildraum();                                                                                          \
    } while (false)

// A picture at (10, 50) of 20 x 10 user units: pixels x 60..120, y 120..150.
void platziere(tbittmap& b, const QString& datei, qint32 seite = 1)
{
    ASSERT_TRUE(b.ladedatei(bilder() + datei, seite, 100)) << b.getfehler().toStdString();
    bildplatzieren(b);
}

QString blockText(tbittmap& b, const QString& pfad)
{
    TextFileWriter w;
    EXPECT_TRUE(w.open(pfad));
    b.save(w);
    EXPECT_TRUE(w.commit());
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll());
}

} // namespace

TEST_F(KernelTest, PicturesOfEveryKindArePlacedOnTheScreen)
{
    struct Fall {
        const char* datei;
        qint32 seite;
        quint32 farbe; // colour inside the picture
    };
    const Fall faelle[] = {
        {"rot.tif", 1, 0xFF0000},
        {"seiten.pdf", 2, 0x0000FF},
        {"eine_seite.pdf", 3, 0xFF0000}, // a page beyond a one-page file shows page 1
    };
    for (const Fall& f : faelle) {
        NEUER_BILDSCHIRM();
        tbittmap b(QStringLiteral("x"));
        platziere(b, QString::fromLatin1(f.datei), f.seite);
        b.paint(1);
        EXPECT_EQ(canvas.pixel(90, 135), f.farbe) << f.datei;
        EXPECT_EQ(canvas.pixel(58, 135), 0xFFFFFFu) << f.datei; // left of it
        EXPECT_EQ(canvas.pixel(90, 152), 0xFFFFFFu) << f.datei; // below it
        EXPECT_EQ(b.aktx, 60);
        EXPECT_EQ(b.akty, 120);
    }
    // A JPEG, lossy: nearly blue.
    NEUER_BILDSCHIRM();
    tbittmap j(QStringLiteral("x"));
    platziere(j, QStringLiteral("blau.jpg"));
    j.paint(1);
    EXPECT_GT(canvas.pixel(90, 135) & 0xFF, 230u);
    EXPECT_LT(canvas.pixel(90, 135) >> 16, 16u);
}

TEST_F(KernelTest, PicturesAreFramedClippedAndTransparent)
{
    screenStart();
    bildraum();
    // A green area under the right half of the picture.
    fuellerechteckrgb(0, 200, 0, 0, 10, 50, 30, 40);
    tbittmap b(QStringLiteral("x"));
    platziere(b, QStringLiteral("schwarzweiss.png"));
    b.setzebitmaptransparent(JA);
    b.setzemitrahmen(JA);
    b.paint(1);
    EXPECT_EQ(canvas.pixel(70, 135), 0x000000u);  // black half
    EXPECT_EQ(canvas.pixel(110, 135), 0x00C800u); // white half lets the green through
    EXPECT_EQ(canvas.pixel(60, 135), 0x000000u);  // the frame on the left edge

    NEUER_BILDSCHIRM();
    tbittmap c(QStringLiteral("x"));
    platziere(c, QStringLiteral("schwarzweiss.png"));
    c.setzecliprechteck(0, 60, 15, 0); // only x up to 15 of 10..30
    c.paint(1);
    EXPECT_EQ(canvas.pixel(70, 135), 0x000000u);
    EXPECT_EQ(canvas.pixel(80, 135), 0xFFFFFFu); // clipped away although black
    // The clip applied to that one paint only; afterwards the plot space holds.
    positn(0, 0);
    join(100, 0);
    EXPECT_EQ(canvas.pixel(px(80), py(0)), 0x000000u);
}

TEST_F(KernelTest, TinyPicturesAreDrawnFourPixelsWide)
{
    screenStart();
    bildraum();
    tbittmap b(QStringLiteral("x"));
    platziere(b, QStringLiteral("rot.tif"));
    for (double breite : {1.0, -1.0}) { // 3 and -3 pixels
        b.putrb(breite);
        b.paint(1);
        EXPECT_EQ(b.aktbreite, 4);
    }
}

TEST_F(KernelTest, PicturesGoToTheTraceAsOneLine)
{
    traceStart();
    bildraum();
    trace.clear();
    tbittmap b(QStringLiteral("x"));
    platziere(b, QStringLiteral("seiten.pdf"), 2);
    b.setzeaktpdfpage(2);
    b.paint(1);
    ASSERT_EQ(trace.lines().size(), 1);
    const QStringList f = trace.lines().first().split(QLatin1Char(' '));
    EXPECT_EQ(f.mid(0, 8).join(QLatin1Char(' ')).toStdString(), "picture 2554 7661 2554 1277 6 6 2");
    EXPECT_TRUE(trace.lines().first().endsWith(QStringLiteral("seiten.pdf")));
}

TEST_F(KernelTest, PictureBlockRoundTripKeepsThePdfPage)
{
    QTemporaryDir dir;
    tbittmap b(QStringLiteral("x"));
    platziere(b, QStringLiteral("seiten.pdf"), 2);
    b.setzeaktpdfpage(2);
    b.setzemitrahmen(JA);
    const QString erster = blockText(b, dir.filePath(QStringLiteral("a.txt")));
    EXPECT_TRUE(erster.startsWith(QStringLiteral("3\r\n") + bilder() + QStringLiteral("seiten.pdf\r\n")));
    EXPECT_TRUE(erster.endsWith(QStringLiteral(" 6 5 2\r\n"))) << erster.toStdString();

    // Read back: the stored page is shown, not page 1.
    TextFileReader r;
    ASSERT_TRUE(r.open(dir.filePath(QStringLiteral("a.txt"))));
    tbittmap c(QStringLiteral("y"));
    ASSERT_TRUE(c.load(r, true, 0, bilder()));
    ASSERT_TRUE(c.geladen());
    EXPECT_EQ(c.getaktpdfpage(), 2);
    EXPECT_EQ(c.getbild().pixel(5, 5), 0x0000FFu);
    EXPECT_TRUE(sindgleich(b, c));
    EXPECT_EQ(blockText(c, dir.filePath(QStringLiteral("b.txt"))).toStdString(), erster.toStdString());

    // A block of count 1 keeps the defaults transparent and no frame; dx shifts it.
    TextFileReader r1;
    r1.openBytes(QByteArrayLiteral("1\r\nC:\\Daten\\rot.tif\r\n1.5 2 3 4\r\n"), QStringLiteral("t"));
    tbittmap d(QStringLiteral("z"));
    ASSERT_TRUE(d.load(r1, true, 10, bilder()));
    EXPECT_TRUE(d.geladen()); // found by its name in the given folder
    EXPECT_EQ(d.getbitmaptransparent(), JA);
    EXPECT_EQ(d.getmitrahmen(), NEIN);
    EXPECT_DOUBLE_EQ(d.getrx(), 11.5);
}

TEST_F(KernelTest, PictureBlockNamesAreLookedUpInTheDocumentFolderOnly)
{
    // A stored path pointing elsewhere is not opened; the name is looked up
    // in the given folder, and when it is not there the user is asked.
    TextFileReader r;
    r.openBytes(QByteArrayLiteral("2\r\n/etc/passwd\r\n1 2 3 4 5 6\r\n"), QStringLiteral("t"));
    QString frage;
    platform::queueResponder([&frage](platform::ModalRequest& m) {
        frage = m.text;
        return 2; // "nein"
    });
    tbittmap b(QStringLiteral("x"));
    ASSERT_TRUE(b.load(r, true, 0, bilder()));
    EXPECT_FALSE(b.geladen());
    EXPECT_TRUE(frage.contains(QStringLiteral("nicht gefunden"))) << frage.toStdString();

    // Malformed values end the block with a message in the reader.
    TextFileReader m;
    m.openBytes(QByteArrayLiteral("3\r\nrot.tif\r\n1 zwei 3\r\n"), QStringLiteral("t"));
    EXPECT_FALSE(b.load(m, true, 0, bilder()));
    EXPECT_TRUE(m.hasError());
}

TEST_F(KernelTest, UnreadablePicturesAreRefusedWithTheirFormat)
{
    tbittmap b(QStringLiteral("x"));
    EXPECT_FALSE(b.ladedatei(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/malformed/bild.pcx"), 1, 100));
    EXPECT_TRUE(b.getfehler().contains(QStringLiteral("PCX")));
    EXPECT_FALSE(b.geladen());
    EXPECT_FALSE(b.ladedatei(bilder() + QStringLiteral("zeichnung.dxf"), 1, 100));
}

TEST(Bittmap, CornersTurnAboutTheCentre)
{
    tbittmap b(QStringLiteral("x"));
    b.putrx(0);
    b.putry(10);
    b.putrb(20);
    b.putrh(10);
    EXPECT_DOUBLE_EQ(b.getx2(), 20);
    EXPECT_DOUBLE_EQ(b.gety2(), 0);
    b.putwinkel(180);
    EXPECT_NEAR(b.getx1(), 20, 1e-9);
    EXPECT_NEAR(b.gety1(), 0, 1e-9);
    double x1 = 5, y1 = 5, x2 = 6, y2 = 6;
    b.getrahmen(x1, y1, x2, y2); // not selected: unchanged
    EXPECT_EQ(x1, 5);
    EXPECT_EQ(x2, 6);
}

namespace
{

platform::TemplateDialog& grafikdialog(platform::ModalRequest& r)
{
    EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
    return *static_cast<platform::TemplateDialog*>(r.object);
}

int steuerelement(const QString& text)
{
    for (int k = 1; k <= mydiajobu->getanza(); ++k)
        if (mydiajobu->control(k).stri == text)
            return k;
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

platform::Responder dateiwahl(const QString& pfad)
{
    return [pfad](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {pfad};
        return 1;
    };
}

class Bilddialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        setPictureFormatSource([] { return PictureFormats{true, false}; });
    }
    void TearDown() override
    {
        setPictureFormatSource({});
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
};

} // namespace

TEST_F(Bilddialog, ANewPdfPictureTakesItsPageAndSize)
{
    tbittmap b(QStringLiteral("x"));
    b.putrb(20);
    platform::queueResponder(dateiwahl(bilder() + QStringLiteral("seiten.pdf")));
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& w = grafikdialog(r);
        w.setText(100 + steuerelement(QStringLiteral("Breite:")) + 1, QStringLiteral("40"));
        w.selectItem(100 + steuerelement(QStringLiteral("1|2|")), 1); // page 2
        w.click(100 + steuerelement(QStringLiteral("&OK      ")));
        return 0;
    });
    qint32 hinvor = -1;
    ASSERT_TRUE(b.positioniere(hinvor, 1));
    EXPECT_EQ(hinvor, 0);
    EXPECT_DOUBLE_EQ(b.getrb(), 40);
    EXPECT_DOUBLE_EQ(b.getrh(), 40); // a square page
    EXPECT_EQ(b.getaktpdfpage(), 2);
    EXPECT_EQ(b.getbild().pixel(5, 5), 0x0000FFu);
    EXPECT_FALSE(b.gesichert());
}

TEST_F(Bilddialog, CancelRestoresAndUnreadableFilesAreRefused)
{
    tbittmap b(QStringLiteral("x"));
    platziere(b, QStringLiteral("rot.tif"));
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& w = grafikdialog(r);
        w.setText(100 + steuerelement(QStringLiteral("Breite:")) + 1, QStringLiteral("99"));
        w.click(100 + steuerelement(QStringLiteral("&Abbruch ")));
        return 0;
    });
    qint32 hinvor = 0;
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    EXPECT_DOUBLE_EQ(b.getrb(), 20);
    EXPECT_TRUE(b.geladen());

    tbittmap c(QStringLiteral("y"));
    platform::queueResponder(dateiwahl(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/malformed/bild.pcx")));
    QString meldung;
    platform::queueResponder([&meldung](platform::ModalRequest& r) {
        meldung = r.text;
        return 1;
    });
    EXPECT_FALSE(c.positioniere(hinvor, 1));
    EXPECT_FALSE(c.geladen());
    EXPECT_TRUE(meldung.contains(QStringLiteral("hat kein gültiges Grafikformat"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("PCX"))) << meldung.toStdString();
}
