#pragma once
// The toolbar window: a row or block of picture buttons, shown either as a
// bar across the top of the frame window's client area or as a small tool
// window floating over the frame. Where the buttons go, what their pictures
// are and what a click means is decided by the caller; this layer shows
// them and reports clicks.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace platform
{

class Canvas;
class FrameWindow;
class ToolIconImpl;
class ToolbarWindowImpl;

/// Edge length in pixels of the built-in toolbar pictures.
constexpr int kToolIconSize = 26;

/// A picture for a toolbar button (shared, cheap to copy).
class ToolIcon
{
  public:
    ToolIcon();
    ~ToolIcon();
    ToolIcon(const ToolIcon&);
    ToolIcon& operator=(const ToolIcon&);

    /// One of the built-in pictures by its resource name ("SMIKONNEU" …,
    /// "SMARTYSYMBOL1"); null when there is no picture of that name.
    static ToolIcon builtin(const QString& name);
    /// The names of all built-in pictures.
    static std::vector<QString> builtinNames();
    /// A copy of a canvas as a picture.
    static ToolIcon fromCanvas(const Canvas& canvas);

    bool isNull() const;
    int width() const;
    int height() const;
    /// Colour of one pixel as 0xRRGGBB (0 outside or when null).
    quint32 pixel(int x, int y) const;
    /// Writes the picture as a PNG file.
    bool savePng(const QString& path) const;

    const ToolIconImpl* impl() const { return d.get(); }

  private:
    std::shared_ptr<const ToolIconImpl> d;
};

/// Receives what the user does with the toolbar window.
class ToolbarHandler
{
  public:
    virtual ~ToolbarHandler() = default;
    /// The mouse was pressed on button `id` and released inside it.
    virtual void buttonReleased(int id) {}
    /// Double click on the toolbar's background.
    virtual void backgroundDoubleClicked() {}
    /// The user closed the floating window with its close box.
    virtual void closedByUser() {}
};

/// Something that shows tooltips for its controls (the toolbar window, the
/// dialogs built at run time).
class TooltipHost
{
  public:
    virtual ~TooltipHost() = default;
    /// Sets (or, with an empty text, removes) the tooltip of control `id`;
    /// false when there is no such control.
    virtual bool setControlTooltip(int id, const QString& text) = 0;
    virtual QString controlTooltip(int id) const = 0;
    /// Enables or disables control `id`; false when there is no such control.
    virtual bool setControlEnabled(int id, bool enabled) = 0;
};

/// The toolbar window with its buttons.
class ToolbarWindow : public TooltipHost
{
  public:
    /// Bar form (popup false): a bar `width` x `height` at the top of the
    /// frame's client area, above the client window. Popup form: a tool
    /// window whose outer size is `width` x `height` (title bar included),
    /// titled `title`, with a close box when `closeBox` is set, placed at the
    /// frame's top right corner inside its menu bar and scroll bar.
    ToolbarWindow(FrameWindow& frame, ToolbarHandler* handler, bool popup, const QString& title, int width,
                  int height, bool closeBox);
    /// Destroys the window (the handler hears nothing of it).
    ~ToolbarWindow() override;
    ToolbarWindow(const ToolbarWindow&) = delete;
    ToolbarWindow& operator=(const ToolbarWindow&) = delete;

    /// Adds a picture button `id` at (x, y) in the window's client area.
    void addButton(int id, int x, int y, int width, int height, const ToolIcon& icon);
    /// Replaces the picture of a button.
    void setButtonIcon(int id, const ToolIcon& icon);
    /// Draws the button inverted (a group member that is down).
    void setButtonInverted(int id, bool inverted);
    bool buttonInverted(int id) const;
    bool buttonEnabled(int id) const;
    /// The picture as shown now, including inversion (tests).
    ToolIcon buttonImage(int id) const;
    /// Position and size of a button in the window's client area; false
    /// when there is no such button.
    bool buttonGeometry(int id, int& x, int& y, int& width, int& height) const;

    bool setControlTooltip(int id, const QString& text) override;
    QString controlTooltip(int id) const override;
    bool setControlEnabled(int id, bool enabled) override;

    /// Moves the popup into the lower right corner of the frame's client
    /// window (inside its scroll bar and frame), keeping its size.
    void placeAtClientLowerRight();
    /// Sets the popup's title.
    void setTitle(const QString& title);

    bool isPopup() const;
    bool isVisible() const;
    /// Position of the window (the popup on the screen, the bar in the frame).
    int x() const;
    int y() const;
    /// Outer size as given when the window was made.
    int width() const;
    int height() const;
    QString title() const;
    /// True when the popup has a close box.
    bool hasCloseBox() const;

    /// Tests: the mouse pressed on a button and released inside or outside it.
    void simulateClick(int id, bool releaseInside);
    /// Tests: a double click on the background.
    void simulateBackgroundDoubleClick();
    /// Tests: the close box of the popup.
    void simulateCloseBox();

    ToolbarWindowImpl* impl() const { return d; }

  private:
    ToolbarWindowImpl* d;
};

} // namespace platform
