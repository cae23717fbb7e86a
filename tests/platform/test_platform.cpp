// The platform layer's core: code pages, the per-user store, key state, the
// modal runner and the recording of painters.
#include "platform/canvas.h"
#include "platform/canvas_p.h"
#include "platform/encoding.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/keys.h"
#include "platform/messagebox.h"
#include "platform/modal.h"
#include "platform/painter.h"
#include "platform/picture.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "tests/support/verweise.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int mappingCount()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    return int(maps.readAll().count('\n'));
}

// The back buffer's memory is mapped on its own for the larger sizes: every
// size is white after a resize, takes colour and lines to its last pixel,
// and hands its memory back when it is resized again.
TEST(Canvas, EverySizeIsWhiteDrawableToItsEndsAndGivesItsMemoryBack)
{
    struct Fall {
        int w, h;
    };
    // Below, at and above the size from which the buffer is mapped on its
    // own (2 MB), a last line that is not a whole page, a single pixel.
    const Fall faelle[] = {{1, 1}, {723, 725}, {724, 724}, {1024, 512}, {782, 741}, {1999, 1501}, {4000, 300}};
    platform::Canvas canvas;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.w << "x" << f.h);
        canvas.resize(f.w, f.h);
        ASSERT_EQ(canvas.width(), f.w);
        ASSERT_EQ(canvas.height(), f.h);
        for (auto [x, y] : {std::pair{0, 0}, {f.w - 1, 0}, {0, f.h - 1}, {f.w - 1, f.h - 1}, {f.w / 2, f.h / 2}})
            EXPECT_EQ(canvas.pixel(x, y), 0xFFFFFFu) << x << "," << y;
        {
            platform::Painter p(canvas);
            p.setPen(1, 0x000000);
            p.line(0, f.h - 1, f.w, f.h - 1);
        }
        EXPECT_EQ(canvas.pixel(f.w - 1, f.h - 1), 0u);
        EXPECT_EQ(canvas.pixel(0, f.h - 1), 0u);
        canvas.clear(0x123456);
        EXPECT_EQ(canvas.pixel(f.w - 1, f.h - 1), 0x123456u);
        EXPECT_EQ(canvas.pixel(0, 0), 0x123456u);
    }
    // Resizing again and again leaves no mapping behind.
    canvas.resize(1999, 1501);
    const int vorher = mappingCount();
    for (int i = 0; i < 60; ++i)
        canvas.resize(1999 + i % 3, 1501);
    EXPECT_LE(mappingCount(), vorher + 2);
}

// Memory made ahead for a raster (a shown window's first back buffer) gives
// the same raster as memory made at the resize, when it is large enough and
// when it is not; a small raster leaves it for the next large one; it is
// taken once, and nothing of it stays mapped.
TEST(Canvas, MemoryMadeAheadGivesTheSameRaster)
{
    struct Fall {
        int vorausW, vorausH; // made ahead
        int w, h;             // then the resizes, in this order
        int w2, h2;
    };
    const Fall faelle[] = {
        {1920, 1080, 1903, 937, 1903, 937},   // the view of a maximised window, then the same again
        {1920, 1080, 1920, 1080, 1999, 1501}, // exactly its size, then larger
        {1000, 600, 1999, 1501, 1024, 512},   // too small for the first, not kept for the second
        {1920, 1080, 500, 300, 1024, 600},    // a small raster first, the large one takes it
    };
    auto malen = [](platform::Canvas& c) {
        platform::Painter p(c);
        p.setPen(1, 0x204080);
        p.line(0, 0, c.width(), c.height());
        p.line(0, c.height() - 1, c.width(), c.height() - 1);
    };
    const int vorher = mappingCount();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.vorausW << "x" << f.vorausH << " -> " << f.w << "x" << f.h);
        platform::Canvas voraus, gewoehnlich;
        platform::prepareRaster(f.vorausW, f.vorausH);
        for (auto [w, h] : {std::pair{f.w, f.h}, std::pair{f.w2, f.h2}}) {
            voraus.resize(w, h);
            gewoehnlich.resize(w, h);
            ASSERT_EQ(voraus.width(), w);
            ASSERT_EQ(voraus.height(), h);
            EXPECT_EQ(voraus.impl()->image, gewoehnlich.impl()->image);
            EXPECT_EQ(voraus.pixel(w - 1, h - 1), 0xFFFFFFu);
            malen(voraus);
            malen(gewoehnlich);
            EXPECT_EQ(voraus.impl()->image, gewoehnlich.impl()->image);
        }
    }
    // Made ahead and never taken: a second request changes nothing, and the
    // resize that finally comes takes the first.
    platform::prepareRaster(1920, 1080);
    platform::prepareRaster(4000, 3000);
    {
        platform::Canvas c;
        c.resize(1920, 1080);
        EXPECT_EQ(c.pixel(1919, 1079), 0xFFFFFFu);
    }
    EXPECT_LE(mappingCount(), vorher + 2);
}

TEST(Encoding, KnownCharactersOfBothCodePages)
{
    struct Fall {
        unsigned char byte;
        char16_t cp1252;
        char16_t cp850;
    };
    const Fall faelle[] = {
        {0x41, u'A', u'A'},      {0x80, 0x20AC, 0x00C7}, {0x81, 0x0081, 0x00FC}, {0x84, 0x201E, 0x00E4},
        {0x94, 0x201D, 0x00F6},  {0x9A, 0x0161, 0x00DC}, {0xDF, 0x00DF, 0x2580}, {0xE1, 0x00E1, 0x00DF},
        {0xF8, 0x00F8, 0x00B0},  {0xFC, 0x00FC, 0x00B3},
    };
    for (const Fall& f : faelle) {
        const QByteArray b(1, char(f.byte));
        EXPECT_EQ(platform::fromCp1252(b), QString(QChar(f.cp1252))) << int(f.byte);
        EXPECT_EQ(platform::fromCp850(b), QString(QChar(f.cp850))) << int(f.byte);
    }
}

TEST(Encoding, AllBytesRoundTrip)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(platform::toCp1252(platform::fromCp1252(all)), all);
    EXPECT_EQ(platform::toCp850(platform::fromCp850(all)), all);
    EXPECT_EQ(platform::toCp1252(QStringLiteral("Ä€\u4e2d")), QByteArray("\xC4\x80?"));
}

TEST(Encoding, FitsCp1252OnlyWhenNothingIsLost)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_TRUE(platform::fitsCp1252(platform::fromCp1252(all)));
    EXPECT_TRUE(platform::fitsCp1252(QString()));
    for (char16_t c : {u'\u0080', u'\u041F', u'\u4E2D', u'\uFFFD'})
        EXPECT_FALSE(platform::fitsCp1252(QStringLiteral("a?") + QChar(c))) << int(c);
}

TEST(Encoding, Utf8Check)
{
    EXPECT_TRUE(platform::isValidUtf8(QByteArray("Stra\xC3\x9F" "e")));
    EXPECT_FALSE(platform::isValidUtf8(QByteArray("Stra\xDF" "e")));
}

TEST(UserStore, TypedValuesAndMissingOrWrongType)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    platform::UserStore store(QStringLiteral("Firma"), QStringLiteral("Programm"));
    EXPECT_FALSE(store.readInt(QStringLiteral("zahl")).has_value());
    ASSERT_TRUE(store.writeInt(QStringLiteral("zahl"), -42));
    ASSERT_TRUE(store.writeString(QStringLiteral("text"), QStringLiteral("Grüße")));
    ASSERT_TRUE(store.writeBytes(QStringLiteral("roh"), QByteArray("\x00\x01\xFF", 3)));
    platform::UserStore wieder(QStringLiteral("Firma"), QStringLiteral("Programm"));
    EXPECT_EQ(wieder.readInt(QStringLiteral("zahl")), -42);
    EXPECT_EQ(wieder.readString(QStringLiteral("text")), QStringLiteral("Grüße"));
    EXPECT_EQ(wieder.readBytes(QStringLiteral("roh")), QByteArray("\x00\x01\xFF", 3));
    // The wrong type counts as missing.
    EXPECT_FALSE(wieder.readString(QStringLiteral("zahl")).has_value());
    EXPECT_FALSE(wieder.readInt(QStringLiteral("text")).has_value());
}

TEST(KeyState, LeftAndRightShiftAndLetters)
{
    platform::KeyState k;
    k.set(platform::VK_RSHIFT, true);
    EXPECT_TRUE(k.shift());
    EXPECT_TRUE(k.rightShift());
    EXPECT_FALSE(k.leftShift());
    k.set('X', true);
    EXPECT_TRUE(k.keyHeld('X'));
    EXPECT_FALSE(k.keyHeld('Y'));
    k.set(platform::VK_RSHIFT, false);
    EXPECT_FALSE(k.shift());
}

TEST(Modal, ResponderAnswersTheMessageBox)
{
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::MessageBox);
        EXPECT_EQ(r.title, QStringLiteral("Fehler"));
        EXPECT_EQ(r.buttons.size(), 2);
        return 2;
    });
    EXPECT_EQ(platform::messageBox(QStringLiteral("Fehler"), QStringLiteral("Text"),
                                   {QStringLiteral("ja"), QStringLiteral("nein")}, 1, 2),
              2);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(Folders, DataLookupIgnoresCaseAndRefusesPaths)
{
    const QString folder = platform::newTestFolder();
    QFile f(folder + QStringLiteral("Boden.stz"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(platform::findFileIgnoringCase(folder, QStringLiteral("BODEN.STZ")), folder + QStringLiteral("Boden.stz"));
    EXPECT_TRUE(platform::findFileIgnoringCase(folder, QStringLiteral("../Boden.stz")).isEmpty());
    EXPECT_TRUE(platform::findFileIgnoringCase(folder, QStringLiteral("fehlt.stz")).isEmpty());
}

TEST(Folders, PrivateTempFolderIsOwnerOnly)
{
    const QFileInfo info(platform::privateTempFolder());
    ASSERT_TRUE(info.isDir());
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

// A save through a symbolic link used to replace the link with a new file
// and leave the file it led to as it was. The file a save replaces is now
// the one the links lead to, as the system follows them.
TEST(Folders, TheFileAReplacementLandsOnIsWhereTheLinksLead)
{
    const QString ordner = platform::newTestFolder();
    for (const Verweisfall& f : verweisfaelle(ordner, "alt"))
        EXPECT_EQ(platform::replacementTarget(f.name), f.datei) << f.art;
    // A plain name is the file itself, a relative one from the start folder.
    const QString echt = QFileInfo(ordner).canonicalFilePath() + QStringLiteral("/ablage/a.dat");
    EXPECT_EQ(platform::replacementTarget(echt), echt);
    const QString neu = QFileInfo(ordner).canonicalFilePath() + QStringLiteral("/ablage/neu.dat");
    EXPECT_EQ(platform::replacementTarget(neu), neu);
    EXPECT_EQ(platform::replacementTarget(QDir::current().relativeFilePath(neu)), neu);
    // Links in a circle lead nowhere.
    ASSERT_TRUE(QFile::link(QStringLiteral("kreis2"), ordner + QStringLiteral("kreis1")));
    ASSERT_TRUE(QFile::link(QStringLiteral("kreis1"), ordner + QStringLiteral("kreis2")));
    EXPECT_EQ(platform::replacementTarget(ordner + QStringLiteral("kreis1")), QString());
}

// A run killed or cut off by a power failure leaves its private temporary
// folder (and the autosave in it) behind. The next run may take over such a
// folder only when it is this user's own, private, and no run holds its lock:
// never a running program's, another user's or one reached by a link.
TEST(Folders, OnlyPrivateFoldersOfEndedRunsAreVisited)
{
    const QString root = platform::newTestFolder();
    auto ordner = [&](const char* name, mode_t mode, bool sperrdatei) {
        const QString pfad = root + QString::fromLatin1(name);
        EXPECT_TRUE(QDir().mkdir(pfad));
        EXPECT_EQ(::chmod(QFile::encodeName(pfad).constData(), mode), 0);
        QFile inhalt(pfad + QStringLiteral("/Autosave1.kzq"));
        EXPECT_TRUE(inhalt.open(QIODevice::WriteOnly));
        if (sperrdatei) {
            QFile sperre(pfad + QStringLiteral("/sitzung.lock"));
            EXPECT_TRUE(sperre.open(QIODevice::WriteOnly));
        }
        return pfad;
    };
    const QString beendet = ordner("quor-beendet", 0700, true);
    const QString behalten = ordner("quor-behalten", 0700, true);
    const QString laeuft = ordner("quor-laeuft", 0700, true);
    const QString offen = ordner("quor-offen", 0755, true);
    const QString ohnesperre = ordner("quor-ohnesperre", 0700, false);
    const QString fremdername = ordner("anders-beendet", 0700, true);
    const QString fremd = ordner("quor-fremd", 0700, true);
    const bool fremdmoeglich =
        ::geteuid() == 0 && ::chown(QFile::encodeName(fremd).constData(), 12345, 12345) == 0;
    // A link to an ended folder elsewhere.
    const QString ziel = platform::newTestFolder() + QStringLiteral("quor-ziel");
    ASSERT_TRUE(QDir().mkdir(ziel));
    ::chmod(QFile::encodeName(ziel).constData(), 0700);
    QFile(ziel + QStringLiteral("/sitzung.lock")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(ziel, root + QStringLiteral("quor-link")));
    // A running program holds its lock.
    const int sperre =
        ::open(QFile::encodeName(laeuft + QStringLiteral("/sitzung.lock")).constData(), O_RDWR);
    ASSERT_GE(sperre, 0);
    ASSERT_EQ(::flock(sperre, LOCK_EX | LOCK_NB), 0);

    QStringList besucht;
    platform::visitEndedSessionFolders(root, [&](const QString& f) {
        besucht << f;
        return f == beendet + QLatin1Char('/');
    });
    besucht.sort();
    EXPECT_EQ(besucht, QStringList({beendet + QLatin1Char('/'), behalten + QLatin1Char('/')}));
    EXPECT_FALSE(QFileInfo::exists(beendet)) << "removed after the visit";
    for (const QString& f : {behalten, laeuft, offen, ohnesperre, fremdername, ziel})
        EXPECT_TRUE(QFileInfo::exists(f + QStringLiteral("/Autosave1.kzq")) ||
                    QFileInfo::exists(f + QStringLiteral("/sitzung.lock")))
            << f.toStdString();
    if (fremdmoeglich) {
        EXPECT_TRUE(QFileInfo::exists(fremd));
    }
    ::close(sperre);

    // The running program's lock ended with it.
    besucht.clear();
    platform::visitEndedSessionFolders(root, [&](const QString& f) {
        besucht << f;
        return false;
    });
    EXPECT_TRUE(besucht.contains(laeuft + QLatin1Char('/')));

    // This run's own folder is in use.
    const QString eigener = platform::privateTempFolder();
    bool eigenerbesucht = false;
    platform::visitEndedSessionFolders(platform::privateTempRoot(), [&](const QString& f) {
        eigenerbesucht = eigenerbesucht || f == eigener;
        return false;
    });
    EXPECT_FALSE(eigenerbesucht);
    EXPECT_TRUE(QFileInfo::exists(eigener + QStringLiteral("sitzung.lock")));
}

} // namespace

// The screen benchmarks hold the program's paint against a plain QPainter
// replaying what the painters sent to Qt. Every kind of call must reach the
// recording, or the replay draws another picture: pens, clips of every
// kind, raster modes, lines, fills, texts (turned, underlined, with a
// character the face lacks) and pictures.
TEST(PaintRecording, APlainReplayDrawsWhatThePaintersDrew)
{
    platform::Canvas canvas;
    canvas.resize(400, 300);
    const platform::PictureLoad bild =
        platform::loadRasterPicture(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"));
    ASSERT_FALSE(bild.picture.isNull());
    platform::PaintRecording aufnahme;
    aufnahme.start();
    {
        platform::Painter p(canvas);
        for (int i = 0; i < 3; ++i) {
            p.setPen(i * 2, 0x102030u * quint32(i + 1));
            p.line(10, 10 + 20 * i, 390, 290 - 20 * i);
        }
        const QPoint dreieck[] = {{50, 250}, {200, 40}, {350, 250}};
        p.fillPolygon(dreieck, 3, 0x80C040);
        p.setClipRect(20, 20, 380, 280);
        p.saveClip();
        p.intersectClipRect(100, 100, 300, 200);
        p.setPen(5, 0xFF0000);
        p.line(0, 150, 400, 150);
        p.restoreClip();
        p.setClipPolygon(dreieck, 3, true);
        p.line(0, 200, 400, 100);
        p.clearClip();
        p.setRasterMode(platform::RasterMode::NotXor);
        p.line(0, 0, 400, 300);
        p.setRasterMode(platform::RasterMode::Copy);
        platform::LogFont schrift;
        schrift.height = 18;
        std::vector<platform::CharacterPlace> zeichen;
        for (const char32_t c : {U'S', U'a', U'n', U'd', U'\u4E2D', U'!'})
            zeichen.push_back({30 + 12 * int(zeichen.size()), 60, c});
        platform::drawCharacters(p, schrift, zeichen, 0x0000FF);
        schrift.escapement = 300;
        schrift.underline = 1;
        platform::drawCharacters(p, schrift, zeichen, 0x000000);
        p.drawPicture(bild.picture, 300, 20, 60, -40, true, false);
        p.drawPicture(bild.picture, 250, 200, 40, 40, false, true);
    }
    aufnahme.stop();
    {
        // Nothing after the end of the recording is recorded.
        platform::Canvas anderes;
        anderes.resize(10, 10);
        platform::Painter p(anderes);
        p.line(0, 0, 1, 1);
    }
    EXPECT_EQ(aufnahme.characters(), 12);
    EXPECT_EQ(aufnahme.lines(), 6);
    EXPECT_EQ(aufnahme.fills(), 1);
    platform::Canvas nachgemalt;
    nachgemalt.resize(400, 300);
    platform::replayPlainly(nachgemalt, aufnahme);
    EXPECT_EQ(platform::differingPixels(nachgemalt, canvas), 0);
    // A canvas that differs shows it.
    canvas.clear(0xFFFFFF);
    EXPECT_GT(platform::differingPixels(nachgemalt, canvas), 1000);
}
