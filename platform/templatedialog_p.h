#pragma once
// Inside the platform layer: the widgets behind a TemplateDialog.
#include "platform/templatedialog.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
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

/// One control: its description, its widget (none for anchors) and what is
/// painted at its place.
struct ControlEntry {
    DialogControl control;      ///< as described
    QWidget* widget = nullptr;  ///< owned by the window
    QWidget* painted = nullptr; ///< swatch or bitmap shown at the control's origin
    PixelRect pixels;           ///< geometry in pixels
    bool hooked = false;        ///< keys go to the procedure first
    bool enabled = true;        ///< enabled state (kept also for anchors)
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
