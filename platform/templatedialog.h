#pragma once
// Modal dialogs built at run time from a list of controls placed in dialog
// units. The dialog engines above describe a dialog, hand it to
// runTemplateDialog together with their dialog procedure, and get back the
// value the procedure ended the dialog with.
//
// Contents:
//   DialogControlType, DialogControl, DialogTemplate  - the description
//   dialogUnitsToPixelsX/Y                            - the unit conversion
//   DialogProcedure                                   - what the engine answers
//   TemplateDialog                                    - the running dialog
//   runTemplateDialog                                 - the modal run
//   measureDialogText                                 - text widths for layout
//   ShownControl                                      - what a control shows, measured
//
// Every notification of a control reaches the procedure as command(id): a
// click of a button or check box, a change the user types into an edit or
// an editable combo, a selection the user makes in a list or combo. Changes
// the program makes itself (setText, setChecked, setCurrentIndex ...) send
// nothing. Escape and the close box send command(2).
//
// List boxes, push buttons and single-line edits marked `dragDrop` take part
// in drag and drop inside their dialog: such a list starts a drag of its
// entries by itself and takes drops, such a button or edit takes drops. The procedure decides what a
// drop may do (dragOver) and what it does (drop); nothing moves by itself.
#include "platform/modal.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace platform
{

class Canvas;
struct LogFont;

/// The command id that Escape and the close box send.
constexpr int kCancelCommand = 2;

/// The kinds of control a template can hold.
enum class DialogControlType {
    Text,          ///< left-aligned static text
    Edit,          ///< single-line edit with border (or multi-line, or password)
    CheckBox,      ///< automatic check box
    RadioButton,   ///< radio button that the engine checks; a click does not change it
    PushButton,    ///< push button
    DefaultButton, ///< default push button (Enter presses it)
    ListBox,       ///< list box with border and vertical scroll bar
    DropDownList,  ///< drop-down list, not editable
    DropDownCombo, ///< editable drop-down combo box
    HScrollBar,    ///< horizontal scroll bar, shown only
    VScrollBar,    ///< vertical scroll bar, shown only
    GroupBox,      ///< frame with a title
    Anchor,        ///< a control of no size: only its position is used (swatches, bitmaps, spacers)
};

/// Pictures a push button can show in place of its caption.
enum class DialogPicture {
    None,     ///< the caption
    WasteBin, ///< a waste bin (the caption becomes the button's tooltip)
};

/// One control of a template; positions and sizes in dialog units.
struct DialogControl {
    int id = 0;                                       ///< command id of the control
    DialogControlType type = DialogControlType::Text; ///< what it is
    QString text;           ///< caption, label or initial edit text ("\r\n" or "\n" between lines)
    int x = 0;              ///< left edge
    int y = 0;              ///< upper edge
    int cx = 0;             ///< width
    int cy = 0;             ///< height (for combos: including the dropped-down list)
    bool multiLine = false; ///< an edit with several lines (Enter starts a new line)
    bool password = false;  ///< an edit that hides its characters
    bool tabStop = false;   ///< reached with the Tab key
    bool dragDrop = false;  ///< a list that drags its entries and takes drops, or a button or edit that takes drops
    DialogPicture picture = DialogPicture::None; ///< what a push button shows
};

/// The two dialog fonts.
enum class DialogFont {
    SansSerif8, ///< the plain sans-serif dialog font at 8 points
    Arial9,     ///< Arial at 9 points
};

/// A whole dialog: caption, size of its client area and its controls.
struct DialogTemplate {
    QString title;                            ///< caption
    bool closeBox = true;                     ///< the caption has a close box
    int cx = 0;                               ///< width of the client area in dialog units
    int cy = 0;                               ///< height of the client area in dialog units
    DialogFont font = DialogFont::SansSerif8; ///< font of every control
    std::vector<DialogControl> controls;      ///< in creation order (group boxes stay behind the others)
};

/// Dialog units to pixels, with the base units of screenMetrics() capped
/// at 8 (width) and 16 (height): a horizontal dialog unit is a quarter of
/// the base width, a vertical one an eighth of the base height.
int dialogUnitsToPixelsX(int units);
int dialogUnitsToPixelsY(int units);

/// A rectangle in pixels of the dialog's client area.
struct PixelRect {
    int x = 0;      ///< left edge
    int y = 0;      ///< upper edge
    int width = 0;  ///< width
    int height = 0; ///< height
};

class TemplateDialog;

/// The dialog procedure: the engine's answers to what happens in its dialog.
class DialogProcedure
{
  public:
    virtual ~DialogProcedure() = default;
    /// The controls exist, nothing is shown yet. True puts the focus on the
    /// first control with a tab stop; false leaves the focus where the
    /// procedure put it.
    virtual bool initDialog(TemplateDialog& dialog) { return true; }
    /// A control notified, or Escape / the close box (kCancelCommand).
    virtual void command(TemplateDialog& dialog, int id) {}
    /// The right mouse button went down on the dialog's background.
    virtual void rightButtonDown(TemplateDialog& dialog) {}
    /// A key went down in a control whose keys are hooked (hookKeys). The
    /// control handles the key afterwards in any case.
    virtual void keyDown(TemplateDialog& dialog, int id, int vk, bool shift) {}
    /// The focus left a control whose leaving is watched (watchLeaving) for
    /// another control of the dialog.
    virtual void controlLeft(TemplateDialog& dialog, int id) {}
    /// An entry of a list box was double-clicked (it is selected by then).
    virtual void doubleClick(TemplateDialog& dialog, int id) {}
    /// The selection or the caret of a multi-line edit moved (by the
    /// keyboard, the mouse or the program).
    virtual void selectionChanged(TemplateDialog& dialog, int id) {}
    /// Entry `sourceIndex` (0-based) of list `sourceId` is dragged over
    /// control `targetId`; true lets it be dropped there.
    virtual bool dragOver(TemplateDialog& dialog, int targetId, int sourceId, int sourceIndex)
    {
        return false;
    }
    /// It was dropped. `row` is the list row under the drop point: its y
    /// divided by the item height, counted from the first entry (it may lie
    /// beyond the last entry); 0 for a button; for an edit the drop point's
    /// x in pixels from the edit's left edge.
    virtual void drop(TemplateDialog& dialog, int targetId, int sourceId, int sourceIndex, int row) {}
};

/// What a control shows on the screen, measured on its widget in the font
/// and style it is drawn with (pixels of the dialog's client area).
struct ShownControl {
    int id = 0;                                       ///< command id
    DialogControlType type = DialogControlType::Text; ///< what it is
    PixelRect box;        ///< the control's rectangle (an anchor's painted swatch or picture)
    PixelRect ink;        ///< what paints: a text's lines, a check mark and its caption; else the box
    QString text;         ///< the text it shows: a caption without its mnemonic mark, an edit's
                          ///< text, the widest entry of a list
    int textWidth = 0;    ///< pixels that text takes
    int textRoom = 0;     ///< pixels the control leaves for its text
    bool tabStop = false; ///< the Tab key can reach it
    bool enabled = true;  ///< takes input
    bool visible = true;  ///< shown
};

class TemplateDialogImpl;

/// A dialog built from a template while it runs. Controls are addressed by
/// their ids; an unknown id is ignored (getters give empty values).
class TemplateDialog
{
  public:
    TemplateDialog(const DialogTemplate& description, DialogProcedure& procedure);
    ~TemplateDialog();
    TemplateDialog(const TemplateDialog&) = delete;
    TemplateDialog& operator=(const TemplateDialog&) = delete;

    // What the program does --------------------------------------------------
    /// Text of a control; lines of a multi-line edit are separated by CR LF.
    QString text(int id) const;
    /// Sets the text (CR LF or LF between lines of a multi-line edit).
    void setText(int id, const QString& text);
    bool isChecked(int id) const;
    void setChecked(int id, bool checked);
    /// Appends an entry to a list box or combo box.
    void addItem(int id, const QString& entry);
    /// Removes every entry of a list box or combo box.
    void clearItems(int id);
    /// Text of entry `index` (0-based) of a list or combo; empty outside.
    QString itemText(int id, int index) const;
    int itemCount(int id) const;
    /// Selected entry of a list or combo, 0-based; -1 when none.
    int currentIndex(int id) const;
    void setCurrentIndex(int id, int index);
    void setEnabled(int id, bool enabled);
    bool isEnabled(int id) const;
    /// Shows or hides a control; a hidden control takes no clicks or typing.
    void setVisible(int id, bool visible);
    bool isVisible(int id) const;
    /// Moves the focus to a control.
    void setFocus(int id);
    /// The control that has (or will have, while hidden) the focus; 0 = none.
    int focusId() const;
    /// Selection of an edit: start and length; the caret position.
    void setSelection(int id, int start, int length);
    int selectionStart(int id) const;
    int selectionLength(int id) const;
    int cursorPosition(int id) const;
    void setCursorPosition(int id, int position);
    /// The edit commands of a multi-line edit, as its own keys do them.
    enum class EditAction { Undo, Cut, Copy, Paste, Clear, SelectAll };
    void editAction(int id, EditAction action);
    /// True when the multi-line edit can undo a change.
    bool canUndo(int id) const;
    void setToolTip(int id, const QString& text);
    QString toolTip(int id) const;
    /// Shows the text of control `id` in the font `lf` at its cell height
    /// (lf.height pixels); the other controls keep the dialog font.
    void setFont(int id, const LogFont& lf);
    /// Keys pressed in the control go to DialogProcedure::keyDown first.
    void hookKeys(int id);
    /// The focus leaving the control is told to DialogProcedure::controlLeft.
    void watchLeaving(int id);
    /// A filled rectangle (0xRRGGBB, black outline) at the given pixel
    /// offsets from the control's origin: left, top, right, bottom.
    void setSwatch(int id, int left, int top, int right, int bottom, quint32 rgb);
    /// A picture whose lower-left corner sits at the control's origin; the
    /// picture is not owned and must live while the dialog runs.
    void setBitmap(int id, const Canvas* picture);
    /// Sends a command as if control `id` had notified (synchronous).
    void sendCommand(int id);
    /// Ends the dialog; runTemplateDialog returns `result`.
    void end(int result);
    bool isEnded() const;
    int result() const;

    // What a person does (also used by test responders) -----------------------
    /// Clicks a button or check box; nothing happens when it is disabled.
    bool click(int id);
    /// Replaces an edit's or editable combo's text as typing would.
    bool typeText(int id, const QString& text);
    /// Chooses an entry (0-based) of a list or combo.
    bool selectItem(int id, int index);
    /// Presses a key (virtual-key number) in a control, through the hook.
    bool pressKey(int id, int vk, bool shift = false);
    /// The focus leaves control `id` for another control (Tab or a click).
    bool leave(int id);
    /// Escape or the close box.
    void pressEscape();
    /// A right click on the dialog's background.
    void rightClick();
    /// Double-clicks entry `index` of a list box (selecting it first).
    bool doubleClickItem(int id, int index);
    /// Drags entry `sourceIndex` of a drag-and-drop list onto control
    /// `targetId`, at list row `row` of a target list (at x = `row` pixels
    /// of a target edit), through the same
    /// handlers as a drag with the mouse. True when the target took the drop.
    bool dragItem(int sourceId, int sourceIndex, int targetId, int row = 0);

    /// Replaces the caption.
    void setTitle(const QString& title);

    // What the dialog looks like ---------------------------------------------
    /// Width in pixels of `text` in the font of control `id` (0 when unknown).
    int textWidth(int id, const QString& text) const;
    QString title() const;
    bool hasCloseBox() const;
    /// Size of the client area in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    QString fontFamily() const;
    int fontPointSize() const;
    /// Ids of the controls in creation order.
    std::vector<int> ids() const;
    /// Type of a control (Anchor for an unknown id).
    DialogControlType type(int id) const;
    /// Geometry of a control in pixels (its origin for anchors).
    PixelRect rect(int id) const;
    /// Where a swatch or bitmap is drawn, in pixels; empty when there is none.
    PixelRect paintedRect(int id) const;
    bool isMultiLine(int id) const;
    bool isPassword(int id) const;
    bool isDefaultButton(int id) const;
    /// Whether a push button shows a picture instead of its caption.
    bool showsPicture(int id) const;
    /// Every control as it shows, in creation order (anchors only where
    /// something is painted at their place).
    std::vector<ShownControl> shownControls() const;
    /// The controls the Tab key visits, in order, from the first one the
    /// focus chain of the widgets reaches (enabled and shown ones only).
    std::vector<int> tabChain() const;
    /// Pixels the caption needs in a title bar: its text in a bold face,
    /// the window's icon and the bar's buttons.
    int titleWidth() const;
    /// Writes a picture of the dialog's client area (PNG); false when it
    /// cannot be written.
    bool savePicture(const QString& path) const;

    TemplateDialogImpl* impl() const { return d; }

  private:
    TemplateDialogImpl* d;
};

/// Builds the dialog, calls the procedure's initDialog and runs the dialog
/// modally through runModal (kind TemplateDialog, `object` pointing at the
/// TemplateDialog). `request` carries the title, a text and the button
/// labels the engine wants a responder to see; `buttonIds` are the ids of
/// those buttons. A responder may act on the dialog (set values, click a
/// button) and return its result; when the dialog is still open after the
/// responder, a returned k in 1..buttonIds.size() clicks button k, and a
/// dialog still open after that is a test failure (result -1).
int runTemplateDialog(const DialogTemplate& description, DialogProcedure& procedure, ModalRequest& request,
                      const std::vector<int>& buttonIds);

/// Width of a text as the dialogs show it, for the dialog layout: pixels
/// of the dialog font `font`, scaled to a screen whose base units are 8 x 16
/// (the layout's caller units). Empty when the text cannot be measured.
std::optional<int> measureDialogText(const QString& text, DialogFont font = DialogFont::SansSerif8);
/// Tests install a fixed measure (or an empty function for "no screen").
void setDialogTextMeasureForTests(std::function<std::optional<int>(const QString&)> measure);
/// Back to the real measure.
void resetDialogTextMeasure();

/// Number of template dialogs running now (nested runs count each).
int openTemplateDialogCount();

} // namespace platform
