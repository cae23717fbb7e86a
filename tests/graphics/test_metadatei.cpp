// Metafile output: the view drawn into an .emf file (its header checked by
// our own reader and its records listed by printemf) and onto the clipboard
// as EMF with a PNG of the same size beside it.
#include "ausgabetest.h"

#include "base/fenster.h"
#include "graphics/kerneltext.h"
#include "graphics/metadatei.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/clipboard.h"
#include "platform/screen.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QtEndian>

using namespace ausgabetest;

namespace
{

class Metadatei : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kernelstartwerte();
        platform::setScreenMetrics(platform::ScreenMetrics{}); // 1920 x 1080 pixels, 508 x 286 mm
        clientlinks = 0;
        clientoben = 0;
        clientbreite = 800;
        clienthoehe = 400;
        hori = 0;
        verti = 0;
        vergroesserung = 12768.0 / 400;
        ordner = QDir::cleanPath(platform::newTestFolder());
        platform::setClipboardWritesFailForTests(false);
        // Windows-font texts of the view become text records.
        textausgabeanmelden();
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
    }
    void TearDown() override
    {
        setzekerneltext(nullptr);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        platform::setClipboardWritesFailForTests(false);
        EXPECT_FALSE(metadateiausgabe);
        EXPECT_FALSE(dateidialogaktiv);
        EXPECT_EQ(ausgabedc, nullptr);
    }
    QString ordner;
};

/// A small view: a blue diagonal and a red rectangle.
void szene(const QString& name, bool fett)
{
    grinit(name, 0, fett, 297, 1);
    pspace(0.1, 1.9, 0.1, 0.9);
    cspace(0.1, 1.9, 0.1, 0.9);
    map(0, 100, 0, 50);
    setzestiftdirekt(0, 0, 255, 0.5f);
    positn(0, 0);
    join(100, 50);
    fuellerechteckrgb(255, 0, 0, 0, 10, 10, 40, 30);
    grende();
}

/// The same view with a Windows-font text.
void szenemittext(const QString& name, bool fett)
{
    szene(name, fett);
    setwindowsschriften(true);
    ctrmag(40);
    positn(60, 20);
    typecsdirekt(QStringLiteral("Äb"));
    setwindowsschriften(false);
}

quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 i32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

/// The record types of an EMF in order; empty when the structure is broken.
std::vector<quint32> satzarten(const QByteArray& emf)
{
    std::vector<quint32> arten;
    int at = 0;
    while (at + 8 <= emf.size()) {
        const quint32 art = u32(emf, at), groesse = u32(emf, at + 4);
        if (groesse < 8 || groesse % 4 != 0 || at + int(groesse) > emf.size())
            return {};
        arten.push_back(art);
        at += int(groesse);
    }
    return at == emf.size() ? arten : std::vector<quint32>{};
}

} // namespace

TEST_F(Metadatei, FileHoldsTheViewAsAValidEmf)
{
    const QString datei = ordner + QStringLiteral("/bild.emf");
    bool ok = false;
    metadateiausgeben(szene, datei, MetadateiDatei, ok);
    ASSERT_TRUE(ok);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray emf = f.readAll();

    // Header: the bounds are the client area, the frame its size on the
    // screen in 1/100 mm, the reference device the screen, the description "VRD".
    ASSERT_GE(emf.size(), 108);
    EXPECT_EQ(u32(emf, 0), 1u);
    EXPECT_EQ(u32(emf, 40), 0x464D4520u) << "signature \" EMF\"";
    EXPECT_EQ(u32(emf, 48), quint32(emf.size())) << "nBytes";
    EXPECT_EQ(i32(emf, 8), 0);
    EXPECT_EQ(i32(emf, 16), 799);
    EXPECT_EQ(i32(emf, 20), 399);
    EXPECT_EQ(i32(emf, 32), 800 * 508 * 100 / 1920);
    EXPECT_EQ(i32(emf, 36), 400 * 286 * 100 / 1080);
    EXPECT_EQ(i32(emf, 72), 1920);
    EXPECT_EQ(i32(emf, 76), 1080);
    EXPECT_EQ(i32(emf, 80), 508);
    EXPECT_EQ(i32(emf, 84), 286);
    const quint32 ndesc = u32(emf, 60), offdesc = u32(emf, 64);
    ASSERT_GE(ndesc, 3u);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + offdesc), 3),
              QStringLiteral("VRD"));

    const std::vector<quint32> arten = satzarten(emf);
    ASSERT_FALSE(arten.empty()) << "records are not 4-aligned or overrun the file";
    EXPECT_EQ(u32(emf, 52), quint32(arten.size())) << "nRecords";
    EXPECT_EQ(arten.back(), 14u) << "EOF last";
    auto hat = [&](quint32 art) { return std::find(arten.begin(), arten.end(), art) != arten.end(); };
    EXPECT_TRUE(hat(9)) << "SETWINDOWEXTEX";
    EXPECT_TRUE(hat(38)) << "CREATEPEN";
    EXPECT_TRUE(hat(39)) << "CREATEBRUSHINDIRECT";
    EXPECT_TRUE(hat(54)) << "LINETO";
    EXPECT_TRUE(hat(3)) << "POLYGON";

    const auto liste = werkzeug(QStringLiteral("printemf"), {datei});
    if (!liste)
        GTEST_SKIP() << "printemf is not installed";
    const QString text = QString::fromLatin1(*liste);
    for (const char* satz : {"*HEADER*", "*SETWINDOWEXTEX*", "*CREATEPEN*", "*MOVETOEX*", "*LINETO*",
                             "*CREATEBRUSHINDIRECT*", "*POLYGON*", "*EOF*"})
        EXPECT_TRUE(text.contains(QLatin1String(satz))) << satz << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("ERROR"), Qt::CaseInsensitive)) << text.toStdString();
    // LibreOffice and Inkscape would render it as well; they are not part of
    // the test machine's tools, so that check is left to a manual run.
}

TEST_F(Metadatei, WindowsFontTextsBecomeTextRecords)
{
    // Each character is one EXTTEXTOUTW at its baseline point, in UTF-16,
    // with its advance, after a font record that names the Windows face.
    const QString datei = ordner + QStringLiteral("/text.emf");
    bool ok = false;
    metadateiausgeben(szenemittext, datei, MetadateiDatei, ok);
    ASSERT_TRUE(ok);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray emf = f.readAll();
    ASSERT_FALSE(satzarten(emf).empty());
    QString text, gesicht;
    int at = 0;
    while (at + 8 <= emf.size()) {
        const quint32 art = u32(emf, at), groesse = u32(emf, at + 4);
        if (art == 82 && gesicht.isEmpty()) {
            gesicht = QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + at + 12 + 28));
            EXPECT_LT(i32(emf, at + 12), 0) << "lfHeight: the em height";
        }
        if (art == 84) {
            const quint32 n = u32(emf, at + 44), offstring = u32(emf, at + 48), offdx = u32(emf, at + 72);
            ASSERT_EQ(n, 1u);
            ASSERT_LE(offdx + 4 * n, groesse);
            text += QChar(qFromLittleEndian<quint16>(emf.constData() + at + offstring));
            EXPECT_GT(u32(emf, at + offdx), 0u) << "advance";
        }
        at += int(groesse);
    }
    EXPECT_EQ(text, QStringLiteral("Äb"));
    EXPECT_EQ(gesicht, QStringLiteral("Arial"));
}

TEST_F(Metadatei, ClipboardGetsEmfAndPngOfTheSameSize)
{
    bool ok = false;
    metadateiausgeben(szene, QString(), MetadateiZwischenablage, ok);
    ASSERT_TRUE(ok);
    const QByteArray emf = platform::clipboardPictureEmf();
    ASSERT_FALSE(satzarten(emf).empty());
    // 800 x 400 pixels become a picture of 240 x 120 mm.
    EXPECT_EQ(i32(emf, 32), 24000);
    EXPECT_EQ(i32(emf, 36), 12000);
    int x = 0, y = 0;
    zwischenablageformat(800, 400, x, y);
    EXPECT_EQ(x, 24000);
    EXPECT_EQ(y, 12000);

    const QString pngdatei = ordner + QStringLiteral("/bild.png");
    QFile f(pngdatei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::clipboardPicturePng());
    f.close();
    platform::Canvas bild;
    ASSERT_TRUE(bild.load(pngdatei));
    EXPECT_EQ(bild.width(), 800);
    EXPECT_EQ(bild.height(), 400);
    // The red rectangle (user 10..40 x 10..30) lies at pixels 224..368 x 240..304.
    EXPECT_EQ(bild.pixel(300, 270), 0xff0000u);
    EXPECT_EQ(bild.pixel(700, 40), 0xffffffu);
}

TEST_F(Metadatei, FailuresAreReportedAndNotTakenAsDone)
{
    QStringList meldungen;
    platform::setClipboardWritesFailForTests(true);
    meldungerwarten(meldungen);
    bool ok = true;
    metadateiausgeben(szene, QString(), MetadateiZwischenablage, ok);
    EXPECT_FALSE(ok);

    meldungerwarten(meldungen);
    ok = true;
    metadateiausgeben(szene, ordner + QStringLiteral("/fehlt/bild.emf"), MetadateiDatei, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[0], QStringLiteral("Hinweis: Zwischenablage-Fehler !"));
    EXPECT_TRUE(meldungen[1].startsWith(QStringLiteral("Fehler: Fehler beim Schreiben von")))
        << meldungen[1].toStdString();
}
