// The text legend through the running program: legend files read and
// written line by line, and the program started with a new document and a
// folder for files.
#pragma once

#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace textlegendetest
{

/// The lines of a file read as Latin-1, without their line ends.
inline QStringList dateizeilen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList z = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : z)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// Writes the lines as Latin-1, each ending in CR LF.
inline void dateischreiben(const QString& datei, const QStringList& zeilen)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(zeilen.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

inline const QString kLegendenknopf = QStringLiteral("GW-Symbole, Proben + Freie Te&xte");

/// The program started with a new document in a settings folder of its
/// own, with a fresh folder for files ending in "/".
class Programm : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not asked for";
        platform::clearResponders();
        programmabbauen();
    }
    /// The legend chooser, then the text legend's button.
    void waehlen() { antworten(&p, kLegendenknopf); }

    Protokoll p;
    QString ordner;
};

} // namespace textlegendetest
