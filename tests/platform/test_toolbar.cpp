// The toolbar window inside the frame: the bar form keeps the client window
// below it; the popup is a separate window; clipboard listeners come and go.
#include "platform/clipboard.h"
#include "platform/screen.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "platform/window_p.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QStyle>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

class Knopfzaehler : public platform::ToolbarHandler
{
  public:
    int klicks = 0;
    int geschlossen = 0;
    void buttonReleased(int) override { ++klicks; }
    void closedByUser() override { ++geschlossen; }
};

TEST(Toolbar, BarSitsAboveTheClientWindow)
{
    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    platform::FrameWindow fenster(QStringLiteral("Test"), &rahmen, &client);
    fenster.showMaximized();
    Knopfzaehler zaehler;
    {
        platform::ToolbarWindow leiste(fenster, &zaehler, false, QStringLiteral("Leiste"), 1932, 28, false);
        leiste.addButton(1, 0, 0, 26, 26, platform::ToolIcon::builtin(QStringLiteral("SMIKONLOAD")));
        QApplication::processEvents();
        const QWidget* clientWidget = fenster.impl()->client;
        EXPECT_GE(clientWidget->geometry().top(), 28);
        // The bar does not force the frame wider than the screen.
        EXPECT_LT(fenster.impl()->minimumSizeHint().width(), 1932);
        leiste.simulateClick(1, true);
        EXPECT_EQ(zaehler.klicks, 1);
    }
    QApplication::processEvents();
    EXPECT_LT(fenster.impl()->client->geometry().top(), 28);
    EXPECT_EQ(zaehler.geschlossen, 0);
}

// The picture the style gives a horizontal bar's overflow button, as `button`
// shows it.
QImage overflowArrow(const QToolButton* button)
{
    return button ? button->icon().pixmap(16).toImage() : QImage();
}

TEST(Toolbar, MenuBarAndBarKeepTheStylesOverflowArrow)
{
    // The menu bar and the bar of the frame show the style's own overflow
    // arrow, however the start makes them; the menu bar's arrow appears when
    // the frame is too narrow for its menus.
    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    platform::FrameWindow fenster(QStringLiteral("Test"), &rahmen, &client);
    std::vector<platform::MenuPopup> menus;
    for (const char* titel : {"&Datei", "&Bearbeiten", "&Ansicht", "&Einstellungen", "&Info"})
        menus.push_back({QString::fromUtf8(titel), {{1, QStringLiteral("Eintrag")}}});
    fenster.setMenuBar(menus);
    fenster.showMaximized();
    Knopfzaehler zaehler;
    platform::ToolbarWindow leiste(fenster, &zaehler, false, QStringLiteral("Leiste"), 1932, 28, false);
    leiste.addButton(1, 0, 0, 26, 26, platform::ToolIcon::builtin(QStringLiteral("SMIKONLOAD")));
    QApplication::processEvents();

    const QImage erwartet =
        QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
    ASSERT_FALSE(erwartet.isNull());
    auto* menuPfeil = fenster.impl()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    auto* leistenPfeil = fenster.impl()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(menuPfeil, nullptr);
    ASSERT_NE(leistenPfeil, nullptr);
    EXPECT_EQ(overflowArrow(menuPfeil), erwartet);
    EXPECT_EQ(overflowArrow(leistenPfeil), erwartet);
    EXPECT_FALSE(menuPfeil->isVisible());

    fenster.impl()->showNormal();
    fenster.impl()->setMinimumSize(0, 0);
    fenster.impl()->resize(120, 300);
    QApplication::processEvents();
    EXPECT_TRUE(menuPfeil->isVisible());
    EXPECT_EQ(overflowArrow(menuPfeil), erwartet);
}

/// Counts the paint events each widget receives while it lives.
class Malzaehler : public QObject
{
  public:
    Malzaehler() { qApp->installEventFilter(this); }
    ~Malzaehler() override { qApp->removeEventFilter(this); }
    QHash<QObject*, int> paints;
    int alle() const
    {
        int n = 0;
        for (int p : paints)
            n += p;
        return n;
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints[o];
        return false;
    }
};

TEST(Toolbar, ButtonsPaintAgainOnlyWhenTheirStateChanges)
{
    // A bar made anew in a shown frame (every document load does it) marks
    // its fresh buttons as not inverted, switches some off, and gives
    // them their pictures again: what leaves a button's picture as it was
    // paints nothing at once, while the frame's layout is still pending. A
    // button whose inversion or picture changes shows it at once.
    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    platform::FrameWindow fenster(QStringLiteral("Test"), &rahmen, &client);
    fenster.showMaximized();
    QApplication::processEvents();
    Knopfzaehler zaehler;
    platform::ToolbarWindow leiste(fenster, &zaehler, false, QStringLiteral("Leiste"), 1932, 28, false);
    const platform::ToolIcon bild = platform::ToolIcon::builtin(QStringLiteral("SMIKONLOAD"));
    leiste.addButton(1, 0, 0, 26, 26, bild);
    leiste.addButton(2, 26, 0, 26, 26, bild);
    const Malzaehler gemalt;
    leiste.setButtonInverted(1, false);
    leiste.setButtonInverted(2, false);
    leiste.setControlEnabled(1, true);
    leiste.setButtonIcon(2, platform::ToolIcon::builtin(QStringLiteral("SMIKONLOAD")));
    EXPECT_EQ(gemalt.alle(), 0);
    EXPECT_TRUE(leiste.buttonEnabled(1));
    EXPECT_FALSE(leiste.buttonInverted(1));
    EXPECT_EQ(leiste.buttonImage(1).pixel(3, 3), bild.pixel(3, 3));

    leiste.setButtonInverted(2, true);
    EXPECT_TRUE(leiste.buttonInverted(2));
    EXPECT_EQ(leiste.buttonImage(2).pixel(3, 3), ~bild.pixel(3, 3) & 0xFFFFFFu);
    QObject* knopf2 = nullptr;
    for (auto* b : fenster.impl()->findChildren<QWidget*>())
        if (b->inherits("QAbstractButton") && b->geometry() == QRect(26, 0, 26, 26))
            knopf2 = b;
    ASSERT_NE(knopf2, nullptr);
    EXPECT_GE(gemalt.paints.value(knopf2), 1);

    // Switching a button off leaves its picture as it is (the caller gives
    // it the greyed one), so nothing is painted at once; another picture
    // shows at once.
    const int vorher = gemalt.alle();
    leiste.setControlEnabled(2, false);
    EXPECT_FALSE(leiste.buttonEnabled(2));
    EXPECT_EQ(gemalt.alle(), vorher);
    const platform::ToolIcon anderes = platform::ToolIcon::builtin(QStringLiteral("SMIKONSAVE"));
    ASSERT_FALSE(anderes.isNull());
    const int vorbild = gemalt.paints.value(knopf2);
    leiste.setButtonIcon(2, anderes);
    EXPECT_GT(gemalt.paints.value(knopf2), vorbild);
    EXPECT_EQ(leiste.buttonImage(2).pixel(3, 3), ~anderes.pixel(3, 3) & 0xFFFFFFu);
}

TEST(Toolbar, PopupIsItsOwnWindowAndReportsItsCloseBox)
{
    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    platform::FrameWindow fenster(QStringLiteral("Test"), &rahmen, &client);
    fenster.showMaximized();
    Knopfzaehler zaehler;
    platform::ToolbarWindow popup(fenster, &zaehler, true, QStringLiteral("VRD"), 95, 78, true);
    EXPECT_TRUE(popup.isVisible());
    // Inside the frame's top right corner: left of the scroll bar, below the
    // menu bar.
    const platform::ScreenMetrics& m = platform::screenMetrics();
    const QRect aussen = fenster.impl()->frameGeometry();
    EXPECT_EQ(popup.x() + 95, aussen.right() + 1 - (m.vScrollWidth + m.borderWidth + m.frameWidth));
    EXPECT_EQ(popup.y(), aussen.top() + m.captionHeight + m.borderHeight + m.frameHeight + m.menuHeight);
    EXPECT_TRUE(popup.hasCloseBox());
    popup.simulateCloseBox();
    EXPECT_EQ(zaehler.geschlossen, 1);
    EXPECT_FALSE(popup.isVisible());
}

TEST(Clipboard, ListenersHearChangesUntilRemoved)
{
    int n = 0;
    const int id = platform::addClipboardListener([&] { ++n; });
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("a")));
    EXPECT_TRUE(platform::clipboardHasText());
    EXPECT_FALSE(platform::clipboardHasBlock());
    EXPECT_EQ(n, 1);
    platform::removeClipboardListener(id);
    ASSERT_TRUE(platform::clipboardSetBlock(QByteArray("x\r\n")));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(platform::clipboardBlock().value(), QByteArray("x\r\n"));
}

} // namespace
