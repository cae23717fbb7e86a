#pragma once
// Inside the platform layer: the widgets behind a TemplateDialog.
#include "platform/templatedialog.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace platform
{

/// The window of a template dialog: turns Escape, the close box and right
/// clicks into calls of the dialog procedure.
class TemplateDialogWindow : public QDialog
{
  public:
    explicit TemplateDialogWindow(TemplateDialogImpl* owner, QWidget* parent);

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TemplateDialogImpl* owner_;
};

/// A filled rectangle with a black outline (colour swatches).
class SwatchWidget : public QWidget
{
  public:
    SwatchWidget(QWidget* parent, quint32 rgb);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    quint32 rgb_;
};

/// A list box that drags its entries and takes drops (controls marked
/// `dragDrop`); drops are judged and carried out by the dialog procedure.
class DragListWidget : public QListWidget
{
  public:
    DragListWidget(TemplateDialogImpl* owner, int id, QWidget* parent);
    /// Height of one entry in pixels (at least 1).
    int itemHeight() const;
    /// The entry shown in the top row.
    int topRow() const;

  protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    TemplateDialogImpl* owner_;
    int id_;
};

/// A push button that takes drops (controls marked `dragDrop`).
class DropButton : public QPushButton
{
  public:
    DropButton(TemplateDialogImpl* owner, int id, const QString& text, QWidget* parent);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    TemplateDialogImpl* owner_;
    int id_;
};

/// A single-line edit that takes drops (controls marked `dragDrop`); the
/// drop's x in pixels reaches the procedure as its `row`.
class DropEdit : public QLineEdit
{
  public:
    DropEdit(TemplateDialogImpl* owner, int id, const QString& text, QWidget* parent);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    TemplateDialogImpl* owner_;
    int id_;
};

/// One control: its description, its widget (none for anchors) and what is
/// painted at its place.
struct ControlEntry {
    DialogControl control;      ///< as described
    QWidget* widget = nullptr;  ///< owned by the window
    QWidget* painted = nullptr; ///< swatch or bitmap shown at the control's origin
    PixelRect pixels;           ///< geometry in pixels
    bool hooked = false;        ///< keys go to the procedure first
    bool leaveWatched = false;  ///< the focus leaving it goes to the procedure
    bool enabled = true;        ///< enabled state (kept also for anchors)
    bool visible = true;        ///< shown; a hidden control takes no input
};

class TemplateDialogImpl
{
  public:
    TemplateDialogImpl(TemplateDialog* outer, const DialogTemplate& description, DialogProcedure& procedure);

    ControlEntry* entry(int id);
    const ControlEntry* entry(int id) const;
    /// Calls the procedure unless the program itself is changing a control.
    void notify(int id);
    /// Hands a key press of a hooked control to the procedure.
    void hookedKey(int id, int qtKey, Qt::KeyboardModifiers modifiers);
    /// What a drag of entry `index` of list `sourceId` carries.
    QMimeData* dragData(int sourceId, int index) const;
    /// Reads the source of a drag; false when it did not start in this dialog.
    bool dragSource(const QMimeData* data, int& sourceId, int& index) const;
    /// Asks the procedure whether `targetId` takes the drag.
    bool accepts(int targetId, const QMimeData* data);
    /// Hands a drop at list row `row` to the procedure.
    bool dropped(int targetId, const QMimeData* data, int row);
    /// What control `e` shows, measured on its widget.
    ShownControl shown(const ControlEntry& e) const;
    /// Fits the laid-out dialog to what its controls show: a control
    /// narrower than its text grows, controls that would paint over each
    /// other move apart, the dialog grows to hold them and its title; then
    /// Tab follows the reading order. Where everything fits, nothing moves.
    void fit();
    /// Tab goes through the controls top to bottom, left to right in a row.
    void orderTabs();
    /// Puts the focus on the first field, or on the first control Tab
    /// reaches when there is none.
    void focusFirst();
    /// Moves control `e` by (dx, dy) and makes it larger by (dwidth, dheight).
    void place(ControlEntry& e, int dx, int dy, int dwidth, int dheight);
    /// Opens a column `d` pixels wide at x0: controls from x0 on move right,
    /// frames across x0 grow, the dialog grows; `except` stays as it is.
    void widen(int x0, int d, const ControlEntry* except);
    /// Opens a row `d` pixels high at y0 likewise.
    void lower(int y0, int d, const ControlEntry* except);
    /// Moves apart one pair of controls that paint over each other, or a
    /// control and a frame whose border it crosses; false when there is none.
    bool separate(int gap);
    /// Where a control's widget, or what is painted at its place, lies.
    QRect area(const ControlEntry& e) const;

    TemplateDialog* outer;
    DialogProcedure& procedure;
    DialogTemplate description;
    TemplateDialogWindow* window = nullptr; ///< owned by this object
    std::vector<ControlEntry> controls;
    QMap<int, int> index; ///< id -> position in controls
    int silent = 0;       ///< > 0 while the program changes controls itself
    bool ended = false;
    int result = 0;
    bool executing = false; ///< the real modal loop runs
    int pointSize = 8;
};

} // namespace platform
