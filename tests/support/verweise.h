#pragma once
// Names that are symbolic links, for the tests of the writers that write a
// file beside their target and rename it over the target: a save through a
// link writes the file the link leads to, and the link stays.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

/// One name that leads by links to a file in another folder.
struct Verweisfall {
    const char* art;   ///< what kind of link it is
    QString name;      ///< the name the writer is given
    QString datei;     ///< the file it leads to (its folder's real name)
    QStringList links; ///< the links on the way, which must stay links
    bool vorhanden;    ///< the file is there before (with the old content)
};

/// Makes in the empty folder `ordner` the folders "projekt" and "ablage"
/// and one case of each kind of link from "projekt" to a file of its own
/// in "ablage": absolute, relative with "..", a chain of two, dangling (the
/// file is not there yet), and a relative link reached through a linked
/// folder, whose ".." leaves the folder the folder link leads to. The files
/// that are there hold `alt`.
inline std::vector<Verweisfall> verweisfaelle(const QString& ordner, const QByteArray& alt)
{
    const QString basis = QFileInfo(ordner).canonicalFilePath() + QLatin1Char('/');
    const QString projekt = basis + QStringLiteral("projekt/");
    const QString ablage = basis + QStringLiteral("ablage/");
    QDir().mkpath(projekt);
    QDir().mkpath(ablage + QStringLiteral("tief"));
    QFile::link(ablage + QStringLiteral("a.dat"), projekt + QStringLiteral("a.dat"));
    QFile::link(QStringLiteral("../ablage/b.dat"), projekt + QStringLiteral("b.dat"));
    QFile::link(QStringLiteral("c2.dat"), projekt + QStringLiteral("c.dat"));
    QFile::link(ablage + QStringLiteral("c.dat"), projekt + QStringLiteral("c2.dat"));
    QFile::link(QStringLiteral("../ablage/d.dat"), projekt + QStringLiteral("d.dat"));
    QFile::link(ablage + QStringLiteral("tief"), projekt + QStringLiteral("sicht"));
    QFile::link(QStringLiteral("../e.dat"), ablage + QStringLiteral("tief/e.dat"));
    std::vector<Verweisfall> faelle = {
        {"an absolute link",
         projekt + QStringLiteral("a.dat"),
         ablage + QStringLiteral("a.dat"),
         {projekt + QStringLiteral("a.dat")},
         true},
        {"a relative link",
         projekt + QStringLiteral("b.dat"),
         ablage + QStringLiteral("b.dat"),
         {projekt + QStringLiteral("b.dat")},
         true},
        {"a chain of two links",
         projekt + QStringLiteral("c.dat"),
         ablage + QStringLiteral("c.dat"),
         {projekt + QStringLiteral("c.dat"), projekt + QStringLiteral("c2.dat")},
         true},
        {"a dangling link",
         projekt + QStringLiteral("d.dat"),
         ablage + QStringLiteral("d.dat"),
         {projekt + QStringLiteral("d.dat")},
         false},
        {"a relative link in a linked folder",
         projekt + QStringLiteral("sicht/e.dat"),
         ablage + QStringLiteral("e.dat"),
         {ablage + QStringLiteral("tief/e.dat")},
         true},
    };
    for (const Verweisfall& f : faelle) {
        if (!f.vorhanden)
            continue;
        QFile d(f.datei);
        if (d.open(QIODevice::WriteOnly))
            d.write(alt);
    }
    return faelle;
}

/// After every case of `faelle` (made in `ordner`) was written: each link
/// is still a link, and no part file is left beside a file or a link.
inline void verweisebleiben(const std::vector<Verweisfall>& faelle, const QString& ordner)
{
    for (const Verweisfall& f : faelle)
        for (const QString& l : f.links)
            EXPECT_TRUE(QFileInfo(l).isSymLink()) << f.art << ": " << l.toStdString() << " was replaced";
    const auto eintraege = [](const QString& o) {
        return QDir(o)
            .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
            .join(QLatin1Char(' '));
    };
    EXPECT_EQ(eintraege(ordner + QStringLiteral("/projekt")),
              QStringLiteral("a.dat b.dat c.dat c2.dat d.dat"));
    EXPECT_EQ(eintraege(ordner + QStringLiteral("/ablage")), QStringLiteral("a.dat b.dat c.dat d.dat e.dat"));
}
