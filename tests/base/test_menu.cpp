// The menu builder: ids, separators, padding, recent files, greying and
// check marks on a real frame window.
#include "base/dateiliste.h"
#include "base/globale.h"
#include "base/menu.h"
#include "base/translate.h"
#include "platform/folders.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// Defines menus in a tmenudefinition, builds them into the bar of a real frame window and reads
// ids, texts and flags back from that window. The calls follow a fixed order: menuinit, one
// menuhinzu per popup, then erstellemenuleiste, which uses up the records. The recent-file list,
// its length and the translator are globals, so the fixture resets them after each test.
class Menubauer : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fenster = std::make_unique<platform::FrameWindow>(QStringLiteral("T"), &rahmen, &client);
        dateilisteleeren();
        dateilistenlaenge = 9;
    }
    void TearDown() override
    {
        // menupunkthaken and menupunktaktiv take no window, so the built bar is remembered outside
        // it. It is forgotten here while the window still exists.
        menuleistevergessen();
        fenster.reset();
        dateilisteleeren();
        dateilistenlaenge = 4;
        delete translate;
        translate = nullptr;
        platform::setDataFolderForTests(QString());
    }
    /// The items of popup m (0-based) as built.
    const std::vector<platform::MenuItem>& punkte(int m) { return fenster->menuBar().at(m).items; }

    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    std::unique_ptr<platform::FrameWindow> fenster;
    tmenudefinition liste;
};

TEST_F(Menubauer, IdsSeparatorsAndRecentFiles)
{
    menuinit(liste); // the first definition of the run empties the recent files
    dateiliste[0] = QStringLiteral("/daten/a.kzq");
    dateiliste[2] = QStringLiteral("/daten/c.kzq"); // entry 2 is empty
    // Each piece takes an id, separators too: the four pieces become 101 to 104, with the lone S
    // as 103.
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|&Laden|S|&Beenden|"));
    menuhinzu(liste, QStringLiteral("&Info"), QStringLiteral("&Copyright|Sepa|&Hilfe|"));
    erstellemenuleiste(fenster.get(), liste);
    ASSERT_EQ(fenster->menuBar().size(), 2u);
    const auto& datei = punkte(0);
    ASSERT_EQ(datei.size(), 7u);
    // 105 is the separator put before the recent files. 106 and 108 belong to dateiliste[0] and
    // dateiliste[2]; the empty place between them uses up 107 without being shown.
    const int ids[] = {101, 102, 103, 104, 105, 106, 108};
    for (size_t k = 0; k < datei.size(); ++k)
        EXPECT_EQ(datei[k].id, ids[k]) << k;
    EXPECT_TRUE(datei[2].separator);
    EXPECT_TRUE(datei[4].separator);
    EXPECT_EQ(datei[5].text, QStringLiteral("&1 /daten/a.kzq"));
    EXPECT_EQ(datei[6].text, QStringLiteral("&2 /daten/c.kzq")); // numbered as shown, id by place
    EXPECT_TRUE(punkte(1)[1].separator);
    EXPECT_EQ(punkte(1)[1].id, 202);
    EXPECT_EQ(liste.anzahl, 0); // the records are freed
}

TEST_F(Menubauer, FirstDefinitionOfTheRunEmptiesTheRecentFiles)
{
    dateiliste[0] = QStringLiteral("/daten/a.kzq");
    menuinit(liste);
    EXPECT_TRUE(dateiliste[0].isEmpty());
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|"));
    erstellemenuleiste(fenster.get(), liste);
    dateiliste[0] = QStringLiteral("/daten/a.kzq");
    menuinit(liste); // later definitions keep them
    EXPECT_EQ(dateiliste[0], QStringLiteral("/daten/a.kzq"));
}

TEST_F(Menubauer, ItemsArePaddedAndTheLastPieceNeedsItsBar)
{
    menuinit(liste);
    menuhinzu(liste, QStringLiteral("&Einstellungen"), QStringLiteral("&A|&Bbb|Rest ohne Strich"));
    ASSERT_EQ(liste.menues[1]->anzknoepfe, 2);
    // Pieces are counted from 1. One leading space is added and the text is filled to the width of
    // the title: "&Einstellungen" has 14 characters, so " &A" gets 11 spaces.
    EXPECT_EQ(liste.menues[1]->knoepfe[1], QStringLiteral(" &A           "));
    EXPECT_EQ(liste.menues[1]->knoepfe[2], QStringLiteral(" &Bbb         "));
    EXPECT_EQ(liste.menues[1]->knoepfe[1].size(), QStringLiteral("&Einstellungen").size());
    // The definition holds a backslash and a t as two characters; the build turns them into a real
    // tab.
    menuhinzu(liste, QStringLiteral("&X"), QStringLiteral("&Speichern\\tCtrl+S|"));
    erstellemenuleiste(fenster.get(), liste);
    EXPECT_EQ(punkte(1)[0].text, QStringLiteral(" &Speichern\tCtrl+S"));
}

TEST_F(Menubauer, EmptyMenuGivesAnEmptyPopup)
{
    menuinit(liste);
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|"));
    menuhinzu(liste, QString(), QString());
    menuhinzu(liste, QStringLiteral("&Info"), QStringLiteral("&Aktualisieren|"));
    erstellemenuleiste(fenster.get(), liste);
    ASSERT_EQ(fenster->menuBar().size(), 3u);
    EXPECT_TRUE(punkte(1).empty());
    // The empty popup still occupies place 2, so the ids of the next one start at 301.
    EXPECT_EQ(punkte(2)[0].id, 301);
}

TEST_F(Menubauer, GreyingAndCheckMarksBeforeAndAfterTheBuild)
{
    menuinit(liste);
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|&Laden|&Mehr|"));
    // Greying works on the definition and is carried into the build, while a check mark needs the
    // finished bar.
    menupunktaus(liste, 1, 1);
    menupunkthaken(liste, 1, 2, true); // no bar yet: no effect
    erstellemenuleiste(fenster.get(), liste);
    EXPECT_FALSE(punkte(0)[0].enabled);
    EXPECT_FALSE(punkte(0)[1].checked);
    EXPECT_FALSE(fenster->triggerMenuItem(101)); // greyed: cannot be chosen
    menupunkthaken(liste, 1, 2, true);
    menupunktaktiv(liste, 1, 3, false);
    EXPECT_TRUE(punkte(0)[1].checked);
    EXPECT_FALSE(punkte(0)[2].enabled);
    menupunktaktiv(liste, 1, 1, true);
    EXPECT_TRUE(punkte(0)[0].enabled);
}

TEST_F(Menubauer, SecondBuildWithoutNewDefinitionDoesNothing)
{
    menuinit(liste);
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|"));
    erstellemenuleiste(fenster.get(), liste);
    // Clearing the bar by hand makes a second build visible: any popup found afterwards would come
    // from it.
    fenster->setMenuBar({});
    erstellemenuleiste(fenster.get(), liste);
    EXPECT_TRUE(fenster->menuBar().empty());
}

TEST_F(Menubauer, TitlesAndItemsAreTranslated)
{
    const QString daten = platform::newTestFolder();
    platform::setDataFolderForTests(daten);
    QFile f(daten + QStringLiteral("Units.vrd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("D:&Datei\nF:&File\nD:&Neu|\nF:&New|\nD:&A|&B|\nF:&X|&Y|\n");
    f.close();
    // Translation happens inside menuhinzu, so the translator must exist before the menus are
    // defined.
    translate = new ttranslate(QStringLiteral("Units"));
    menuinit(liste);
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|&Laden|"));
    menuhinzu(liste, QStringLiteral("&Z"), QStringLiteral("&A|&B|"));
    EXPECT_EQ(liste.menues[1]->titel, QStringLiteral("&File"));
    // "&Neu|" is found as a single piece. The width is now that of " &Laden", 7 characters, which
    // is more than the 5 of "&File".
    EXPECT_EQ(liste.menues[1]->knoepfe[1], QStringLiteral(" &New  "));
    EXPECT_EQ(liste.menues[1]->knoepfe[2], QStringLiteral(" &Laden"));
    // Here the whole item string "&A|&B|" has an entry, so both pieces change together.
    EXPECT_EQ(liste.menues[2]->knoepfe[1], QStringLiteral(" &X"));
    EXPECT_EQ(liste.menues[2]->knoepfe[2], QStringLiteral(" &Y"));
}

} // namespace
