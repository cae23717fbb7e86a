// The program's toolbar, status bar and clipboard watcher after start-up.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/clipboa.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "dialogs/smarty.h"
#include "dialogs/statusbar.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <map>

namespace
{

// Runs each test against a complete program, started from a fresh configuration folder and taken
// down afterwards. The tests act on it as a user would, by commands sent to the client window and
// clicks on the toolbar, and read the outcome from shared globals such as hori, verti and the tool
// and status bar objects. The toolbar has no window until command 101 has opened a document, so a
// test that clicks a button sends that command first.
class Ikonleiste : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder is set before the start so that programmstarten already works with it.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->paintPending();
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }
};

TEST_F(Ikonleiste, TheButtonsAppearWhenTheEmptyStateEnds)
{
    ASSERT_NE(smarty, nullptr);
    ASSERT_NE(statusbar, nullptr);
    ASSERT_NE(zwischenablagebeobachter, nullptr);
    EXPECT_TRUE(zwischenablagebeobachter->beobachtet());
    EXPECT_TRUE(statusbar->aktiv());
    EXPECT_EQ(statusbar->anzparts, 4);
    EXPECT_EQ(smarty->anzikons, 8); // the six of the bar, then undo and redo
    EXPECT_EQ(smarty->getundobuttonnr(), 7);
    EXPECT_EQ(smarty->getredobuttonnr(), 8);
    EXPECT_EQ(smarty->fenster(), nullptr); // no toolbar in the empty state
    EXPECT_EQ(smarty->text(4, 1), QStringLiteral("\"entzoomen\""));

    // Command 101 ends the empty state: keindokument turns false and the toolbar gets its window.
    hclientfenster->sendCommand(101);
    ASSERT_FALSE(keindokument);
    ASSERT_NE(smarty->fenster(), nullptr);
    EXPECT_FALSE(smarty->fenster()->isPopup());
    EXPECT_EQ(smarty->gethoehe(), 28);
}

TEST_F(Ikonleiste, TheResetButtonResetsTheView)
{
    hclientfenster->sendCommand(101);
    // Both offsets start away from 0, so the zeros below have to come from the click.
    hori = 120;
    verti = 40;
    smarty->fenster()->simulateClick(4, true);
    EXPECT_EQ(hori, 0);
    EXPECT_EQ(verti, 0);
}

TEST_F(Ikonleiste, EveryButtonsTooltipNamesTheCommandItSends)
{
    // The two printer buttons carried their pictures' names: "Drucken" on the
    // multi-file print and "Drucker einstellen" on the output dialog. Each
    // button is clicked here; its tooltip must name the command that reaches
    // the dispatcher (the command's own name; the zoom commands by the
    // toolbar's names for them), and the button that sends no command resets
    // the view.
    hclientfenster->sendCommand(101);
    ASSERT_NE(smarty->fenster(), nullptr);
    int angekommen = 0;
    std::vector<std::pair<int, std::function<void()>>> gesichert;
    std::map<int, QString> namen;
    // The ids are copied out first, so that no entry is replaced while the table is being walked.
    std::vector<int> ids;
    for (const Befehlszeile& z : befehlstabelle()) {
        ids.push_back(z.id);
        namen[z.id] = z.text;
    }
    // Each command is swapped for a recorder that just stores its id; befehlersetzen hands back
    // the previous function, which is kept for the end.
    for (int id : ids)
        gesichert.emplace_back(id, befehlersetzen(id, [&angekommen, id] { angekommen = id; }));
    namen[9997] = QStringLiteral("Zoom (-)");
    namen[9998] = QStringLiteral("Zoom (+)");
    // 0 stands for a click after which no command arrived.
    namen[0] = QStringLiteral("\"entzoomen\"");

    for (int nr = 1; nr <= smarty->anzikons; ++nr) {
        smarty->aktivierebutton(nr, true);
        // Cleared on each pass, or a button that sends nothing would be credited with the command
        // of the button before it.
        angekommen = 0;
        hori = 50;
        smarty->fenster()->simulateClick(nr, true);
        const QString tipp = smarty->fenster()->controlTooltip(nr);
        // An unknown id has to stop here: operator[] would insert an empty name for it, and every
        // tooltip contains that.
        ASSERT_TRUE(namen.count(angekommen)) << "button " << nr << " sent command " << angekommen;
        EXPECT_TRUE(tipp.contains(namen[angekommen], Qt::CaseInsensitive))
            << "button " << nr << " shows \"" << tipp.toStdString() << "\" but sends command " << angekommen
            << " (\"" << namen[angekommen].toStdString() << "\")";
        if (angekommen == 0) {
            EXPECT_EQ(hori, 0) << "button " << nr << " sends no command and does not reset the view";
        }
    }
    // The recorders hold a reference to the local angekommen, so the real functions go back before
    // it ends.
    for (auto& [id, op] : gesichert)
        befehlersetzen(id, op);
}

TEST_F(Ikonleiste, StatusPartsCanBeWrittenAndRead)
{
    statusbar->setzetext(QStringLiteral("Objekt: Bohrprofil 1"), 3, 1);
    EXPECT_EQ(statusbar->holetext(3), QStringLiteral("Objekt: Bohrprofil 1"));
    EXPECT_EQ(hhauptfenster->statusText(3), QStringLiteral("Objekt: Bohrprofil 1"));
}

TEST_F(Ikonleiste, ClipboardErrorsShowTheProgramsBox)
{
    platform::setClipboardWritesFailForTests(true);
    QString titel, text;
    platform::queueResponder([&](platform::ModalRequest& r) {
        titel = r.title;
        text = r.text;
        return 1;
    });
    tklemmbrett k;
    k.plusint(1);
    EXPECT_FALSE(k.schreiben(false));
    // Writing must work again before the second half, where kopieren has to succeed.
    platform::setClipboardWritesFailForTests(false);
    EXPECT_EQ(titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(text.contains(QStringLiteral("Klemmbrett"))) << text.toStdString();

    platform::queueResponder([&](platform::ModalRequest& r) {
        titel = r.title;
        text = r.text;
        return 1;
    });
    ttextklemmbrett t;
    t.init();
    t.add(QStringLiteral("Zeile"), 0);
    EXPECT_TRUE(t.kopieren(true));
    EXPECT_EQ(titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(text.contains(QStringLiteral("Ins Klemmbrett kopiert."))) << text.toStdString();
}

} // namespace
