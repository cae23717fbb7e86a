// The platform layer's core: code pages, the per-user store, key state and
// the modal runner.
#include "platform/canvas.h"
#include "platform/encoding.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/messagebox.h"
#include "platform/modal.h"
#include "platform/painter.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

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

} // namespace
