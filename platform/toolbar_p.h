#pragma once
// Inside the platform layer: the widgets behind the toolbar window.
#include "platform/toolbar.h"

#include <QAbstractButton>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QWidget>

class QToolBar;

namespace platform
{

class ToolIconImpl
{
  public:
    QImage image;
};

/// One owner-drawn picture button.
class ToolbarButtonWidget : public QAbstractButton
{
  public:
    ToolbarButtonWidget(QWidget* parent, int id);
    int id;
    QImage image;
    bool inverted = false;
    /// The picture as drawn now: inverted once while pressed and once more
    /// when it is a group member that is down.
    QImage shownImage() const;

  protected:
    void paintEvent(QPaintEvent*) override;
};

/// The client area of the toolbar window: background and buttons.
class ToolbarSurface : public QWidget
{
  public:
    ToolbarSurface(ToolbarWindowImpl* owner);

  protected:
    void mouseDoubleClickEvent(QMouseEvent*) override;

  private:
    ToolbarWindowImpl* owner_;
};

/// The floating form's window.
class ToolbarPopup : public QWidget
{
  public:
    ToolbarPopup(ToolbarWindowImpl* owner, QWidget* parent);

  protected:
    void closeEvent(QCloseEvent*) override;

  private:
    ToolbarWindowImpl* owner_;
};

class ToolbarWindowImpl
{
  public:
    ToolbarHandler* handler = nullptr;
    bool popup = false;
    bool closeBox = false;
    bool destroying = false;
    int width = 0;
    int height = 0;
    QString title;
    QPointer<QWidget> frame;
    QPointer<QToolBar> barHolder; ///< the bar form's place in the frame
    QPointer<ToolbarPopup> popupWindow;
    ToolbarSurface* surface = nullptr;
    QMap<int, ToolbarButtonWidget*> buttons;

    void released(int id);
};

} // namespace platform
