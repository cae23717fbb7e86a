// The shipped stroke font is taken from the data folder only. A file named
// STANDARD.STZ in the folder the program runs in used to replace it.
#include "graphics/zeichensatz.h"
#include "platform/folders.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Zeichensatzort, ABareFontNameNeverComesFromTheWorkingFolder)
{
    const QString ordner = platform::newTestFolder();
    QFile fremd(ordner + QStringLiteral("STANDARD.STZ"));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.write("kein Zeichensatz");
    fremd.close();
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ordner));
    const QString gefunden = stzdateisuchen(QStringLiteral("STANDARD.STZ"));
    QDir::setCurrent(vorher);
    EXPECT_EQ(gefunden, platform::findDataFile(QStringLiteral("STANDARD.STZ")));
    EXPECT_NE(QFileInfo(gefunden).absolutePath(), QFileInfo(ordner).absolutePath());
    // A name with a folder is taken as given.
    EXPECT_EQ(stzdateisuchen(ordner + QStringLiteral("STANDARD.STZ")), ordner + QStringLiteral("STANDARD.STZ"));
}
