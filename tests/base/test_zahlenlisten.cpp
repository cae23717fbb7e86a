// Number lists and the binary file stream.
#include "base/bufstream.h"
#include "base/zahlenlisten.h"
#include "tests/support/schreibsperren.h"
#include "tests/support/verweise.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Zahlenlisten, Integers)
{
    TIntegerList l;
    EXPECT_EQ(l.MyAdd(5), 0);
    EXPECT_EQ(l.MyAdd(-2147483647 - 1), 1);
    EXPECT_EQ(l.MyGet(1), 5);
    EXPECT_EQ(l.MyGet(2), -2147483647 - 1);
    EXPECT_EQ(l.MyGet(0), 0);
    EXPECT_EQ(l.MyGet(3), 0);
    l.append(QStringLiteral("kein"));
    EXPECT_EQ(l.MyGet(3), 0);
    EXPECT_EQ(l.at(0), QStringLiteral("5"));
}

TEST(Zahlenlisten, Doubles)
{
    TDoubleList l;
    for (double d : {1.5, 2.5, 4.0})
        l.MyAdd(d);
    EXPECT_EQ(l.at(0), QStringLiteral(" 1.50000000000000E+0000"));
    EXPECT_EQ(l.MyGet(0), 0.0);
    EXPECT_EQ(l.MyGet(4), 0.0);
    EXPECT_EQ(l.MyGet(2), 2.5);
    EXPECT_EQ(l.MyGetDiff(1, 3), 2.5);
    EXPECT_EQ(l.MyGetDiff(3, 0), 0.0); // position 4 does not exist
    l.MyAdd(10.0);
    EXPECT_EQ(l.MyGetDiff(3, 0), 6.0);
    EXPECT_EQ(l.MyGetDiff(0, 2), 0.0);
    // More than 15 significant digits come back with 15.
    l.MyAdd(1.234567890123456789);
    EXPECT_EQ(l.MyGet(5), 1.23456789012346);
    l.MyAdd(std::nan(""));
    EXPECT_EQ(l.MyGet(6), 0.0);
    EXPECT_EQ(l.MyGetDiff(5, 6), 0.0);
}

namespace {
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(Bufstream, TypedWritesAndReads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.bin"));
    {
        tbufstream s(path, tbufstream::artneu, 1024);
        EXPECT_EQ(s.status, 2);
        EXPECT_EQ(s.name, path);
        EXPECT_EQ(s.intwrite(-2), 4);
        EXPECT_EQ(s.doubwrite(1.0), 8);
        const char raw[] = {'\xFF', '\xFF', 'x'};
        EXPECT_EQ(s.write(raw, 3), 3);
        EXPECT_EQ(s.getposition(), 15);
        EXPECT_EQ(s.status, 2);
        qint32 dummy = 0;
        EXPECT_EQ(s.intread(dummy), 0); // written, not readable
        EXPECT_EQ(s.status, 8);
    }
    EXPECT_EQ(contents(path), QByteArray::fromHex("FEFFFFFF000000000000F03FFFFF78"));

    tbufstream r(path, tbufstream::artlesen);
    qint32 i = 0;
    double d = 0;
    EXPECT_EQ(r.intread(i), 4);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(r.doubread(d), 8);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(r.intread2(i), 2);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.intread2(i), 1); // one byte left
    EXPECT_EQ(r.status, 8);
    EXPECT_EQ(i, -1);           // a short read leaves the variable alone
    EXPECT_TRUE(r.settoende());
    EXPECT_EQ(r.getposition(), 15);
    EXPECT_TRUE(r.setposition(4));
    EXPECT_EQ(r.doubread(d), 8);
    EXPECT_EQ(d, 1.0);
    EXPECT_FALSE(r.setposition(-1));
    EXPECT_EQ(r.write("a", 1), 0); // opened for reading
}

TEST(Bufstream, ExistingFileForWritingKeepsItsContents)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.bin"));
    {
        tbufstream s(path, tbufstream::artneu);
        s.intwrite(1);
        s.intwrite(2);
    }
    {
        tbufstream s(path, tbufstream::artschreiben);
        EXPECT_EQ(s.status, 2);
        EXPECT_TRUE(s.settoende());
        s.intwrite(3);
    }
    EXPECT_EQ(contents(path), QByteArray::fromHex("010000000200000003000000"));
}

// A new file that a full disk cuts off is reported as failed when it is
// closed, and the file that was there before stays as it was.
TEST(Bufstream, NewFileCutOffByAFullDiskIsReportedAndTheOldOneStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.bin"));
    {
        QFile alt(path);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    bool geschlossen = true;
    {
        tbufstream s(path, tbufstream::artneu);
        const Dateigrenze grenze(4000);
        ASSERT_TRUE(grenze.ok());
        for (int i = 0; i < 5000; ++i) // small records, as the plot file writes them
            s.intwrite(i);
        geschlossen = s.schliessen();
    }
    EXPECT_FALSE(geschlossen);
    EXPECT_EQ(contents(path), QByteArray("alt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no cut-off copy is left";
}

// A new file replaces the one there whatever the length of its name (the
// file written beside it once got a name too long to make), keeps its
// permissions and, through a symbolic link, the link.
TEST(Bufstream, ReplacingKeepsPermissionsAndLinksEvenForTheLongestNames)
{
    QTemporaryDir dir;
    const QString lang = dir.filePath(QString(251, QLatin1Char('p')) + QStringLiteral(".bin"));
    const QString ziel = dir.filePath(QStringLiteral("ziel.bin"));
    const QString link = dir.filePath(QStringLiteral("link.bin"));
    for (const QString& p : {lang, ziel}) {
        QFile alt(p);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly)) << p.toStdString();
        alt.write("alt");
        alt.close();
        ASSERT_TRUE(alt.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    }
    ASSERT_TRUE(QFile::link(ziel, link));
    for (const QString& p : {lang, link}) {
        tbufstream s(p, tbufstream::artneu);
        EXPECT_EQ(s.intwrite(7), 4) << p.toStdString();
        EXPECT_TRUE(s.schliessen()) << p.toStdString();
    }
    for (const QString& p : {lang, ziel}) {
        EXPECT_EQ(contents(p), QByteArray::fromHex("07000000")) << p.toStdString();
        EXPECT_EQ(QFile::permissions(p), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                             QFile::WriteUser | QFile::ReadGroup);
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3)
        << "no part file is left";
}

// Only a link in the target's own folder used to be followed, and only one
// step: a chain of links, a relative link through a linked folder or a
// dangling one were replaced by a new file. Each link now stays and the
// file it leads to gets the new content.
TEST(Bufstream, ANewFileThroughAnyLinkWritesTheFileItLeadsTo)
{
    QTemporaryDir dir;
    const std::vector<Verweisfall> faelle = verweisfaelle(dir.path(), "alt");
    for (const Verweisfall& f : faelle) {
        tbufstream s(f.name, tbufstream::artneu);
        EXPECT_EQ(s.intwrite(7), 4) << f.art;
        EXPECT_TRUE(s.schliessen()) << f.art;
        EXPECT_EQ(contents(f.datei), QByteArray::fromHex("07000000")) << f.art;
    }
    verweisebleiben(faelle, dir.path());
    // Links in a circle lead to no file: nothing is written and they stay.
    const QString kreis = dir.filePath(QStringLiteral("kreis"));
    ASSERT_TRUE(QFile::link(QStringLiteral("kreis"), kreis));
    tbufstream s(kreis, tbufstream::artneu);
    s.intwrite(7);
    EXPECT_FALSE(s.schliessen());
    EXPECT_TRUE(QFileInfo(kreis).isSymLink());
}

TEST(Bufstream, FailedOpenIsHarmless)
{
    QTemporaryDir dir;
    {
        tbufstream s(dir.filePath(QStringLiteral("missing/plot.bin")), tbufstream::artneu);
        EXPECT_EQ(s.status, 8);
        EXPECT_EQ(s.intwrite(1), 0);
        EXPECT_EQ(s.getposition(), 0);
        EXPECT_FALSE(s.settoende());
    }
    tbufstream missing(dir.filePath(QStringLiteral("none.bin")), tbufstream::artlesen);
    EXPECT_EQ(missing.status, 8);
    tbufstream missingWrite(dir.filePath(QStringLiteral("none.bin")), tbufstream::artschreiben);
    EXPECT_EQ(missingWrite.status, 8);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.bin"))));
    tbufstream badKind(dir.filePath(QStringLiteral("x.bin")), 3);
    EXPECT_EQ(badKind.status, 8);
    double d = 0;
    EXPECT_EQ(badKind.doubread(d), 0);
}
