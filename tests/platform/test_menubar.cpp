// The frame's menu bar made again and again (after every load, save and
// language change): the menus of the bar before go, and a choice whose
// command makes the bar anew runs to its end.
#include "platform/window.h"
#include "platform/window_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

namespace
{

/// Three popups as the document's bar has them: items, a separator, an
/// empty popup.
std::vector<platform::MenuPopup> leiste(int runde)
{
    std::vector<platform::MenuPopup> menus;
    menus.push_back(
        {QStringLiteral("&Datei"),
         {{101, QStringLiteral("&Neu")},
          {102, QStringLiteral("&Laden")},
          {103, QString(), true},
          {104, QStringLiteral("&") + QString::number(runde) + QStringLiteral(" /daten/a.kzq")}}});
    menus.push_back({QString(), {}});
    menus.push_back({QStringLiteral("&Info"), {{301, QStringLiteral("&Aktualisieren")}}});
    return menus;
}

/// What the event loop does between two commands: objects whose deletion was
/// asked for are deleted.
void ereignisschleife() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

/// Rebuilds the bar of its frame whenever an item is chosen, as saving does.
class NeuerAufbau : public platform::ClientHandler
{
  public:
    platform::FrameWindow* fenster = nullptr;
    std::vector<int> befehle;
    void command(int id) override
    {
        befehle.push_back(id);
        fenster->setMenuBar(leiste(int(befehle.size())));
    }
};

TEST(MenuBar, RebuildsLeaveOneMenuPerPopup)
{
    // Every rebuild left the bar's menus behind: the bar's actions were
    // cleared, but the menus made for them stayed its children, with their
    // actions (20 loads left 62 menus with 547 actions). Now the bar holds
    // one menu per popup however often it is made, and nothing else grows.
    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    platform::FrameWindow fenster(QStringLiteral("Test"), &rahmen, &client);
    QMenuBar* bar = fenster.impl()->menuBar();
    int objekte = -1;
    for (int runde = 1; runde <= 5; ++runde) {
        fenster.setMenuBar(leiste(runde));
        ereignisschleife();
        EXPECT_EQ(bar->findChildren<QMenu*>().size(), 3) << "rebuild " << runde;
        EXPECT_EQ(bar->actions().size(), 3) << "rebuild " << runde;
        const int jetzt = int(fenster.impl()->findChildren<QObject*>().size());
        if (runde > 1) {
            EXPECT_EQ(jetzt, objekte) << "rebuild " << runde;
        }
        objekte = jetzt;
    }
    // The items of the last bar are the ones that answer.
    EXPECT_TRUE(fenster.triggerMenuItem(301));
    ASSERT_EQ(fenster.menuBar().size(), 3u);
    EXPECT_EQ(fenster.menuBar()[0].items[3].text, QStringLiteral("&5 /daten/a.kzq"));
}

TEST(MenuBar, AChoiceThatRebuildsTheBarRunsToItsEnd)
{
    // Saving from the menu makes the bar anew while the chosen item's menu
    // is still handling the choice, by key or by click: its menu must
    // outlive that.
    platform::FrameHandler rahmen;
    NeuerAufbau client;
    platform::FrameWindow fenster(QStringLiteral("Test"), &rahmen, &client);
    client.fenster = &fenster;
    fenster.setMenuBar(leiste(0));
    fenster.showMaximized();
    QApplication::processEvents();
    for (int runde = 1; runde <= 4; ++runde) {
        QMenuBar* bar = fenster.impl()->menuBar();
        QMenu* datei = bar->actions().at(0)->menu();
        ASSERT_NE(datei, nullptr);
        datei->popup(QPoint(10, 10));
        QApplication::processEvents();
        QAction* laden = datei->actions().at(1);
        if (runde % 2 == 1) {
            datei->setActiveAction(laden);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(datei, &enter);
        } else {
            // A click, delivered to the menu's window as the window system
            // delivers it.
            ASSERT_NE(datei->windowHandle(), nullptr);
            const QPoint mitte = datei->actionGeometry(laden).center();
            for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent klick(art, QPointF(mitte), QPointF(datei->mapToGlobal(mitte)), Qt::LeftButton,
                                  art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier);
                QCoreApplication::sendEvent(datei->windowHandle(), &klick);
            }
        }
        QApplication::processEvents();
        ereignisschleife();
        ASSERT_EQ(client.befehle.size(), size_t(runde));
        EXPECT_EQ(client.befehle.back(), 102);
        EXPECT_EQ(bar->findChildren<QMenu*>().size(), 3);
    }
}

} // namespace
