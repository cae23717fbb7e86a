// Picture loading: raster files by their content, PDF pages at a resolution,
// enhanced metafiles, and the refusals (formats without a reader, files that
// are not regular files, damaged files); drawing a picture into a rectangle.
#include "platform/canvas.h"
#include "platform/metafile.h"
#include "platform/painter.h"
#include "platform/picture.h"
#include "platform/picture_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace
{

QString bild(const char* name)
{
    return QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/") + QLatin1String(name);
}
QString kaputt(const char* name)
{
    return QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/malformed/") + QLatin1String(name);
}

/// The file the code of `codecs` was loaded from.
QString modulDatei(const platform::detail::PictureCodecs* codecs)
{
    Dl_info info{};
    if (!codecs || !dladdr(reinterpret_cast<const void*>(*reinterpret_cast<void* const*>(codecs)), &info) ||
        !info.dli_fname)
        return QString();
    return QFile::decodeName(info.dli_fname);
}

} // namespace

TEST(Picture, RasterFilesAreReadByTheirContent)
{
    struct Fall {
        const char* datei;
        int breite, hoehe;
        quint32 pixel; // colour at (1, 1)
    };
    const Fall faelle[] = {
        {"schwarzweiss.png", 20, 10, 0x000000},
        {"rot.tif", 20, 10, 0xFF0000},
        {"rot_als_jpg.jpg", 20, 10, 0x000000}, // a PNG under a JPEG name
    };
    for (const Fall& f : faelle) {
        const platform::PictureLoad l = platform::loadRasterPicture(bild(f.datei));
        ASSERT_FALSE(l.picture.isNull()) << f.datei << ": " << l.error.toStdString();
        EXPECT_EQ(l.picture.kind(), platform::PictureKind::Raster);
        EXPECT_EQ(l.picture.width(), f.breite) << f.datei;
        EXPECT_EQ(l.picture.height(), f.hoehe) << f.datei;
        EXPECT_EQ(l.picture.pixel(1, 1), f.pixel) << f.datei;
    }
    // JPEG is lossy: the blue comes back close to pure blue.
    const platform::PictureLoad jpeg = platform::loadRasterPicture(bild("blau.jpg"));
    ASSERT_FALSE(jpeg.picture.isNull());
    const quint32 p = jpeg.picture.pixel(5, 5);
    EXPECT_LT(p >> 16, 16u);
    EXPECT_GT(p & 0xFF, 230u);
}

TEST(Picture, UnreadableInputIsRefusedWithAMessage)
{
    QTemporaryDir dir;
    struct Fall {
        QString pfad;
        const char* meldung; // part of the message
    };
    const Fall faelle[] = {
        {kaputt("bild.pcx"), "PCX"},
        {kaputt("text.png"), "Bildformat"},
        {kaputt("abgeschnitten.png"), "nicht lesbar"},
        {dir.path(), "keine gewöhnliche Datei"},
        {QStringLiteral("/dev/null"), "keine gewöhnliche Datei"},
        {dir.filePath(QStringLiteral("fehlt.png")), "nicht vorhanden"},
    };
    for (const Fall& f : faelle) {
        const platform::PictureLoad l = platform::loadRasterPicture(f.pfad);
        EXPECT_TRUE(l.picture.isNull()) << f.pfad.toStdString();
        EXPECT_TRUE(l.error.contains(QString::fromUtf8(f.meldung)))
            << f.pfad.toStdString() << ": " << l.error.toStdString();
    }
}

TEST(Picture, PdfPagesAreRenderedAtTheChosenResolution)
{
    int seiten = 0;
    EXPECT_EQ(platform::pdfPageCount(bild("seiten.pdf")), 2);
    const platform::PictureLoad zwei = platform::loadPdfPage(bild("seiten.pdf"), 2, 144, &seiten);
    ASSERT_FALSE(zwei.picture.isNull()) << zwei.error.toStdString();
    EXPECT_EQ(seiten, 2);
    EXPECT_EQ(zwei.picture.kind(), platform::PictureKind::PdfPage);
    EXPECT_EQ(zwei.picture.width(), 80); // 40 points at 144 dpi
    EXPECT_EQ(zwei.picture.pixel(10, 10), 0x0000FFu);
    // No resolution means 300 dpi.
    const platform::PictureLoad eins = platform::loadPdfPage(bild("seiten.pdf"), 1, 0);
    EXPECT_EQ(eins.picture.width(), 167);
    EXPECT_EQ(eins.picture.pixel(10, 10), 0xFF0000u);
    // A page beyond the last, and a file that is no PDF.
    EXPECT_TRUE(platform::loadPdfPage(bild("seiten.pdf"), 3, 72).picture.isNull());
    EXPECT_TRUE(platform::loadPdfPage(bild("schwarzweiss.png"), 1, 72, &seiten).picture.isNull());
    EXPECT_EQ(seiten, 0);
    EXPECT_EQ(platform::pdfPageCount(bild("fehlt.pdf")), 0);
}

TEST(Picture, EnhancedMetafilesArePlayedBack)
{
    const platform::PictureLoad l = platform::loadMetafilePicture(bild("rot.emf"));
    ASSERT_FALSE(l.picture.isNull()) << l.error.toStdString();
    EXPECT_EQ(l.picture.kind(), platform::PictureKind::Metafile);
    EXPECT_EQ(l.picture.width(), 38); // 10 mm at 96 dpi
    EXPECT_EQ(l.picture.height(), 19);
    platform::Canvas c;
    c.resize(60, 40);
    {
        platform::Painter p(c);
        p.drawPicture(l.picture, 0, 0, 40, 20, false, true);
    }
    EXPECT_EQ(c.pixel(20, 10), 0xFF0000u);
    EXPECT_EQ(c.pixel(50, 30), 0xFFFFFFu);
    // The old Windows metafile has no player here.
    EXPECT_TRUE(platform::loadMetafilePicture(kaputt("bild.pcx")).picture.isNull());
}

TEST(Picture, DrawingStretchesMirrorsAndLetsWhiteThrough)
{
    const platform::Picture sw = platform::loadRasterPicture(bild("schwarzweiss.png")).picture;
    ASSERT_FALSE(sw.isNull());
    platform::Canvas c;
    c.resize(100, 50);
    c.clear(0x00FF00);
    {
        platform::Painter p(c);
        // Opaque, stretched to 40 x 20: black left half, white right half.
        p.drawPicture(sw, 0, 0, 40, 20, false, false);
        // Transparent, mirrored: the white half (now on the left) lets the
        // green through, the black half (now on the right) stays black.
        p.drawPicture(sw, 90, 25, -40, 20, true, false);
    }
    EXPECT_EQ(c.pixel(5, 5), 0x000000u);
    EXPECT_EQ(c.pixel(35, 5), 0xFFFFFFu);
    EXPECT_EQ(c.pixel(55, 35), 0x00FF00u);
    EXPECT_EQ(c.pixel(85, 35), 0x000000u);
    EXPECT_EQ(c.pixel(95, 35), 0x00FF00u); // outside the rectangle
}

// In a metafile a see-through picture is an AND copy of its own pixels:
// its white stays white, so that the copy lets the drawing under it show
// where the metafile is played.
TEST(Picture, ASeeThroughPictureGoesIntoAMetafileAsAnAndCopyOfItsPixels)
{
    const platform::Picture sw = platform::loadRasterPicture(bild("schwarzweiss.png")).picture;
    ASSERT_FALSE(sw.isNull());
    platform::MetafileRecorder r(100, 50, 2646, 1323, QStringLiteral("Test"));
    ASSERT_TRUE(r.isValid());
    r.painter()->drawPicture(sw, 10, 10, 40, 20, true, false);
    const QByteArray emf = r.finish();
    // The EMR_STRETCHDIBITS record: its raster operation and its pixels.
    const auto le = [&emf](qsizetype i) { return qFromLittleEndian<quint32>(emf.constData() + i); };
    qsizetype kopie = -1;
    for (qsizetype i = 0; i + 8 <= emf.size() && le(i + 4) >= 8; i += le(i + 4))
        if (le(i) == 81) {
            kopie = i;
            break;
        }
    ASSERT_GE(kopie, 0) << "no picture copy in the metafile";
    EXPECT_EQ(le(kopie + 68), 0x008800C6u) << "not an AND copy";
    const qsizetype bits = kopie + le(kopie + 56), laenge = le(kopie + 60);
    ASSERT_LE(bits + laenge, emf.size());
    int weiss = 0, schwarz = 0;
    for (qsizetype i = bits; i + 3 <= bits + laenge; i += 3) {
        weiss += emf.mid(i, 3) == QByteArray(3, char(0xFF));
        schwarz += emf.mid(i, 3) == QByteArray(3, char(0));
    }
    EXPECT_GT(weiss, 0) << "the picture's white did not stay white";
    EXPECT_GT(schwarz, 0);
}

TEST(Picture, ThePictureModuleIsLoadedByItsAbsolutePathOnly)
{
    // A copy of the module in the current folder: a bare name or a relative
    // path must not reach it (nor anything a search path would find).
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_PICTURE_MODULE), dir.filePath(QStringLiteral("bildformate.so"))));
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QByteArray nichtbibliothek = QFile::encodeName(bild("kachel.png"));
    const QByteArray fehlt = QFile::encodeName(dir.filePath(QStringLiteral("fehlt.so")));
    const char* const abgelehnt[] = {"", "bildformate.so", "./bildformate.so", "libquor_bildformate.so",
                                     nichtbibliothek.constData(), fehlt.constData()};
    for (const char* pfad : abgelehnt) {
        QString fehler;
        EXPECT_EQ(platform::detail::loadPictureCodecs(pfad, fehler), nullptr) << pfad;
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Bildformate nicht verfügbar: "))) << fehler.toStdString();
    }
    QString fehler;
    EXPECT_NE(platform::detail::loadPictureCodecs(QUOR_PICTURE_MODULE, fehler), nullptr) << fehler.toStdString();
    ASSERT_TRUE(QDir::setCurrent(vorher));
}

TEST(Picture, AnInstalledProgramFindsTheModuleInstalledWithIt)
{
    // An installed copy looked for the module only in the build folder it was
    // built in: once that was gone, PDF pages, metafiles and EMF output
    // failed. Now <prefix>/lib/quor/ beside <prefix>/bin/ comes first, found
    // from the real path of the running program, then the build folder;
    // neither a search path nor the current folder.
    const QByteArray gebaut(QUOR_PICTURE_MODULE);
    const QString name = QFileInfo(QStringLiteral(QUOR_PICTURE_MODULE)).fileName();
    using Pfade = std::vector<QByteArray>;
    EXPECT_EQ(platform::detail::pictureModulePaths(QStringLiteral("/opt/quor/bin/quor")),
              (Pfade{QFile::encodeName(QStringLiteral("/opt/quor/lib/quor/") + name), gebaut}));
    for (const char* programm : {"", "quor", "bin/quor", "./quor"})
        EXPECT_EQ(platform::detail::pictureModulePaths(QString::fromLatin1(programm)), Pfade{gebaut})
            << programm;
    // The running program is named by its real path, whatever argv[0] says.
    EXPECT_EQ(platform::detail::runningExecutable(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());

    // An installed tree: the copy beside the program is the one loaded.
    QTemporaryDir praefix;
    ASSERT_TRUE(QDir().mkpath(praefix.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QDir().mkpath(praefix.filePath(QStringLiteral("lib/quor"))));
    const QString installiert = praefix.filePath(QStringLiteral("lib/quor/")) + name;
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_PICTURE_MODULE), installiert));
    const Pfade pfade = platform::detail::pictureModulePaths(praefix.filePath(QStringLiteral("bin/quor")));
    ASSERT_EQ(pfade.size(), 2u);
    EXPECT_EQ(QFile::decodeName(pfade[0]), installiert);
    QString fehler;
    const platform::detail::PictureCodecs* codecs = platform::detail::loadPictureCodecs(pfade, fehler);
    ASSERT_NE(codecs, nullptr) << fehler.toStdString();
    EXPECT_EQ(modulDatei(codecs), installiert);

    // What is there but does not load is passed over for the build folder's
    // copy; when nothing loads, the message says why the one that is there
    // failed.
    QTemporaryDir kaputtesPraefix;
    ASSERT_TRUE(QDir().mkpath(kaputtesPraefix.filePath(QStringLiteral("lib/quor"))));
    const QString keinModul = kaputtesPraefix.filePath(QStringLiteral("lib/quor/")) + name;
    ASSERT_TRUE(QFile::copy(bild("kachel.png"), keinModul));
    const Pfade mitBuild =
        platform::detail::pictureModulePaths(kaputtesPraefix.filePath(QStringLiteral("bin/quor")));
    codecs = platform::detail::loadPictureCodecs(mitBuild, fehler);
    ASSERT_NE(codecs, nullptr) << fehler.toStdString();
    EXPECT_EQ(modulDatei(codecs), QStringLiteral(QUOR_PICTURE_MODULE));
    fehler.clear();
    const Pfade ohneBuild{QFile::encodeName(keinModul),
                          QFile::encodeName(praefix.filePath(QStringLiteral("fehlt.so")))};
    EXPECT_EQ(platform::detail::loadPictureCodecs(ohneBuild, fehler), nullptr);
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Bildformate nicht verfügbar: "))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(keinModul)) << fehler.toStdString();
    fehler.clear();
    EXPECT_EQ(platform::detail::loadPictureCodecs(Pfade{}, fehler), nullptr);
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Bildformate nicht verfügbar"))) << fehler.toStdString();
}
