// A long working session with the full program: round after round of load,
// paint, change, undo, save as, DXF, print and new document must leave the
// program's windows, menus, actions and timers as they were.
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "dialogs/smarty.h"
#include "dialogs/statusbar.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/sitzungsrunde.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace
{

class LangeSitzung : public ::testing::Test
{
  protected:
    void SetUp() override { platform::setConfigFolderForTests(platform::newTestFolder()); }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }
};

/// The classes whose count differs between two censuses, with both counts.
std::string unterschiede(const std::map<QString, int>& vorher, const std::map<QString, int>& nachher)
{
    std::ostringstream s;
    std::map<QString, std::pair<int, int>> alle;
    for (const auto& [k, n] : vorher)
        alle[k].first = n;
    for (const auto& [k, n] : nachher)
        alle[k].second = n;
    for (const auto& [k, p] : alle)
        if (p.first != p.second)
            s << k.toStdString() << ": " << p.first << " -> " << p.second << "\n";
    return s.str();
}

TEST_F(LangeSitzung, RoundsLeaveNoQtObjectsBehind)
{
    // Every rebuild of the menu bar (after each load, save and save as) left
    // the bar's menus with their actions behind: a session grew by about
    // 150 KB a round. Now the rounds leave the Qt objects as they were, and
    // the bar holds one menu per popup.
    const sitzung::Dateien d = sitzung::Dateien::anlegen();
    programmstarten({d.dokument});
    hclientfenster->paintPending();
    ASSERT_FALSE(keindokument);
    std::map<QString, int> vorher;
    for (int r = 1; r <= 4; ++r) {
        ASSERT_EQ(sitzung::runde(d).toStdString(), "") << "round " << r;
        const std::map<QString, int> zaehlung = platform::qtObjectCensus();
        // The first round makes what is made once (the print system, the
        // DXF writer's dialogs); from the second on nothing may grow.
        if (r >= 3) {
            EXPECT_TRUE(zaehlung == vorher) << "round " << r << " left behind:\n"
                                            << unterschiede(vorher, zaehlung);
        }
        vorher = zaehlung;
    }

    for (int i = 0; i < 5; ++i)
        menuneuaufbauen();
    const std::map<QString, int> zaehlung = platform::qtObjectCensus();
    ASSERT_TRUE(zaehlung.count(QStringLiteral("QMenu")));
    EXPECT_EQ(zaehlung.at(QStringLiteral("QMenu")), int(hhauptfenster->menuBar().size()));
}

/// Shows an editor with its command and hides it with the same command.
void zeigenundverbergen(int befehl, const tmincad* editor)
{
    hclientfenster->sendCommand(befehl);
    EXPECT_TRUE(editor && editor->aktiv()) << befehl;
    hclientfenster->sendCommand(befehl);
    EXPECT_FALSE(editor && editor->aktiv()) << befehl;
}

TEST_F(LangeSitzung, WindowsMadeAnewLeaveNothingBehind)
{
    // The same for what else the program makes anew while it runs: the
    // toolbar (each new document; a change of its form), the status bar, the
    // free-drawing and title-block editors' tool windows (each show and
    // hide) and the menu bar.
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    hclientfenster->paintPending();
    ASSERT_FALSE(keindokument);
    ASSERT_NE(smarty, nullptr);
    ASSERT_NE(statusbar, nullptr);
    struct Fall {
        const char* was;
        std::function<void()> tun;
    };
    const Fall faelle[] = {
        {"toolbar", [] { smarty->createikons(12, 0); }},
        {"toolbar as popup and back",
         [] {
             smarty->einstellunguebernehmen(true, 3, false, true);
             EXPECT_TRUE(smarty->fenster() && smarty->fenster()->isPopup());
             smarty->einstellunguebernehmen(false, 3, true, true);
             EXPECT_TRUE(smarty->fenster() && !smarty->fenster()->isPopup());
         }},
        {"status bar",
         [] {
             statusbar->deinit();
             statusbar->init();
         }},
        {"free-drawing editor", [] { zeigenundverbergen(406, mincad); }},
        {"title-block editor", [] { zeigenundverbergen(407, kopfcad); }},
        {"menu bar", [] { menuneuaufbauen(); }},
    };
    for (const Fall& f : faelle) {
        f.tun(); // what is made once
        const std::map<QString, int> vorher = platform::qtObjectCensus();
        for (int i = 0; i < 3; ++i)
            f.tun();
        const std::map<QString, int> nachher = platform::qtObjectCensus();
        EXPECT_TRUE(nachher == vorher) << f.was << " left behind:\n" << unterschiede(vorher, nachher);
    }
}

} // namespace
