/*
 * Builds a dialog window of Qt widgets from a template and runs it modally, leaving the decisions
 * to a DialogProcedure. Commands from the widgets pass through notify, which drops them while the
 * program itself changes a control or once the dialog has ended. The procedure reads and writes
 * the controls by id and closes the dialog with end. runTemplateDialog builds the dialog, lets
 * initDialog fill it, then executes it or has a waiting responder answer. Methods such as click,
 * typeText and dragItem imitate the user and lead to the same procedure calls.
 */
#include "platform/templatedialog.h"

#include "platform/canvas.h"
#include "platform/canvas_p.h"
#include "platform/fonts.h"
#include "platform/keys.h"
#include "platform/paintrecording_p.h"
#include "platform/screen.h"
#include "platform/templatedialog_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>

namespace platform
{
namespace
{

int g_openDialogs = 0;

// The replacement measure is a function-local static, built on first use, so it is ready however
// early it is asked for. The separate flag below is needed because an empty function is a setting
// of its own: measureDialogText then answers nullopt instead of measuring with the real font.
std::function<std::optional<int>(const QString&)>& testMeasure()
{
    static std::function<std::optional<int>(const QString&)> f;
    return f;
}
bool g_testMeasureSet = false;

// a * b / c rounded to the nearest integer, halves away from zero, as the
// system's dialog-unit mapping does.
int mulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    // Doubling the magnitude and adding c rounds to nearest before the division truncates. For 5 *
    // 6 / 4, which is 7.5, (30 * 2 + 4) / 8 gives 8. The sign is put back afterwards, so -5 gives
    // -8. c must be positive.
    const long long q = (std::llabs(p) * 2 + c) / (2LL * c);
    return static_cast<int>(p < 0 ? -q : q);
}

// Base units beyond 8 and 16 are cut down, so a larger system font does not enlarge the dialogs.
// The lower bound of 1 keeps the divisor in measureDialogText from being zero.
int cappedBaseX() { return std::clamp(screenMetrics().dialogBaseWidth, 1, 8); }
int cappedBaseY() { return std::clamp(screenMetrics().dialogBaseHeight, 1, 16); }

// A radio button that only the engine checks: a click notifies and leaves
// the state alone.
class EngineRadioButton : public QRadioButton
{
  public:
    using QRadioButton::QRadioButton;

  protected:
    // QAbstractButton calls this on a click before it emits clicked. Doing nothing keeps the old
    // state, so the button changes when the procedure calls setChecked.
    void nextCheckState() override {}
};

// Static texts show "&x" as the mnemonic letter and "&&" as one "&".
QString withoutMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // Stepping to the next character and copying it unseen handles both forms: "&Open" gives
        // "Open", and in "A&&B" the second ampersand is copied and not taken as a new mark, giving
        // "A&B". An ampersand at the very end has nothing after it and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

int qtKeyFor(int vk)
{
    switch (vk) {
    case VK_END:
        return Qt::Key_End;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_UP:
        return Qt::Key_Up;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_DELETE:
        return Qt::Key_Delete;
    case VK_BACK:
        return Qt::Key_Backspace;
    default:
        break;
    }
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    return 0;
}

// The reverse of qtKeyFor, for keys that reach a hooked control. The two are not strict inverses:
// Key_Enter also becomes VK_RETURN and would come back as Key_Return. A key without a code here
// gives 0, which hookedKey drops without telling the procedure.
int vkFor(int key)
{
    switch (key) {
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Backspace:
        return VK_BACK;
    default:
        break;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    return 0;
}

// Both the window and measureDialogText take their font from here, so the widths measured for a
// layout belong to the font shown. The style hint steers Qt to a sans serif face when the named
// one is not installed.
QFont dialogFont(DialogFont which)
{
    QFont font(which == DialogFont::Arial9 ? QStringLiteral("Arial") : QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(which == DialogFont::Arial9 ? 9 : 8);
    return font;
}

// A waste bin drawn in the button's text colour.
QIcon wasteBinIcon(const QColor& colour)
{
    constexpr int n = 24;
    QPixmap pixmap(n, n);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.5));
    p.drawLine(QPointF(4, 6), QPointF(20, 6)); // lid
    p.drawRect(QRectF(9.5, 3, 5, 3));          // handle
    const QPointF body[] = {{6, 8}, {18, 8}, {16.5, 21}, {7.5, 21}};
    p.drawPolygon(body, 4);
    for (double x : {9.5, 12.0, 14.5})
        p.drawLine(QPointF(x, 10.5), QPointF(x, 18.5));
    return QIcon(pixmap);
}

// What a drag inside a template dialog carries: the process, the dialog,
// the list and the entry, so that nothing from elsewhere is taken.
const QString kDragFormat = QStringLiteral("application/x-quor-dialog-entry");

// Holds back notify while a method changes a control itself, so the procedure gets no command for
// its own changes. It counts instead of setting a flag, so that a nested use does not lift the
// outer one early, and the destructor lifts it on an early return too.
struct Silent {
    explicit Silent(TemplateDialogImpl* d) : d(d) { ++d->silent; }
    ~Silent() { --d->silent; }
    TemplateDialogImpl* d;
};

} // namespace

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. At base units 8 and 16 both come to 2 pixels, so 50 units make 100.
int dialogUnitsToPixelsX(int units) { return mulDiv(units, cappedBaseX(), 4); }
int dialogUnitsToPixelsY(int units) { return mulDiv(units, cappedBaseY(), 8); }

// --- window -----------------------------------------------------------------

TemplateDialogWindow::TemplateDialogWindow(TemplateDialogImpl* owner, QWidget* parent)
    : QDialog(parent), owner_(owner)
{
}

// QDialog calls this for Escape. It does not go on to QDialog::reject, which would close the
// window; the procedure gets the cancel command and decides whether to call end.
void TemplateDialogWindow::reject() { owner_->procedure.command(*owner_->outer, kCancelCommand); }

void TemplateDialogWindow::closeEvent(QCloseEvent* event)
{
    // The dialog ends only when its procedure says so.
    event->ignore();
    if (!owner_->ended && owner_->description.closeBox)
        owner_->procedure.command(*owner_->outer, kCancelCommand);
}

void TemplateDialogWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        owner_->procedure.rightButtonDown(*owner_->outer);
    QDialog::mousePressEvent(event);
}

bool TemplateDialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    // hookKeys and watchLeaving install this same filter, so a widget may come here for either
    // reason; the flags in its entry decide which calls are made.
    if (event->type() == QEvent::FocusOut && !owner_->ended) {
        // Only a move to another control of this dialog counts: another
        // window coming to the front or a popup leaves the control as it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (const ControlEntry& e : owner_->controls) {
                // The watched object may be the line edit inside an editable combo, as
                // watchLeaving puts the filter there, so a child widget counts as its control.
                if (e.leaveWatched && e.widget &&
                    (e.widget == watched || e.widget->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
                    owner_->procedure.controlLeft(*owner_->outer, e.control.id);
                    break;
                }
            }
        }
    }
    if (event->type() == QEvent::KeyPress) {
        for (const ControlEntry& e : owner_->controls) {
            if (e.hooked && e.widget == watched) {
                auto* key = static_cast<QKeyEvent*>(event);
                // The procedure sees the key before the control does. The event is not consumed
                // here, so the control still handles it afterwards.
                owner_->hookedKey(e.control.id, key->key(), key->modifiers());
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- drag and drop ------------------------------------------------------------

DragListWidget::DragListWidget(TemplateDialogImpl* owner, int id, QWidget* parent)
    : QListWidget(parent), owner_(owner), id_(id)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
}

int DragListWidget::itemHeight() const
{
    // The first row stands for the height of the others, and an empty list falls back on the
    // font's height. The lower bound of 1 keeps dropEvent from dividing by zero.
    const int h = count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
    return std::max(1, h);
}

int DragListWidget::topRow() const
{
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

// Replaces the base class's drag, which would itself remove the entry from the list after a
// successful move. The result of exec is not used, because the procedure's drop is in charge of
// the move.
void DragListWidget::startDrag(Qt::DropActions)
{
    const int row = currentRow();
    if (row < 0 || owner_->ended)
        return;
    // The procedure changes the lists itself when the drop arrives; the
    // drag only carries which entry it is.
    auto* drag = new QDrag(this);
    drag->setMimeData(owner_->dragData(id_, row));
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

namespace
{
// Entering and moving over a target ask the procedure alike.
void judgeDrag(TemplateDialogImpl* owner, int id, QDragMoveEvent* event)
{
    if (owner->accepts(id, event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void takeDrop(TemplateDialogImpl* owner, int id, QDropEvent* event, int row)
{
    if (owner->dropped(id, event->mimeData(), row)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}
} // namespace

void DragListWidget::dragEnterEvent(QDragEnterEvent* event) { judgeDrag(owner_, id_, event); }
void DragListWidget::dragMoveEvent(QDragMoveEvent* event) { judgeDrag(owner_, id_, event); }

void DragListWidget::dropEvent(QDropEvent* event)
{
    // With row 3 at the top, rows 16 pixels high and a drop at y 40, 40 / 16 is 2.5, so the row is
    // 3 + 2 = 5. Rounding down keeps both halves of a row together. A drop on the empty space
    // below the entries gives a row past the last one, so the procedure must be ready for such a
    // value.
    const int row = topRow() + int(std::floor(event->position().y() / itemHeight()));
    takeDrop(owner_, id_, event, std::max(0, row));
}

void DragListWidget::mousePressEvent(QMouseEvent* event)
{
    // The base goes first so that the new selection stands when the procedure is called. If the
    // press changed the row, currentRowChanged has already notified, so the procedure can get two
    // commands for one press.
    QListWidget::mousePressEvent(event);
    // A press on the list counts also when the selection stays as it was.
    owner_->notify(id_);
}

DropButton::DropButton(TemplateDialogImpl* owner, int id, const QString& text, QWidget* parent)
    : QPushButton(text, parent), owner_(owner), id_(id)
{
    setAcceptDrops(true);
}

void DropButton::dragEnterEvent(QDragEnterEvent* event) { judgeDrag(owner_, id_, event); }
void DropButton::dragMoveEvent(QDragMoveEvent* event) { judgeDrag(owner_, id_, event); }
void DropButton::dropEvent(QDropEvent* event) { takeDrop(owner_, id_, event, 0); }

DropEdit::DropEdit(TemplateDialogImpl* owner, int id, const QString& text, QWidget* parent)
    : QLineEdit(text, parent), owner_(owner), id_(id)
{
    setAcceptDrops(true);
}

void DropEdit::dragEnterEvent(QDragEnterEvent* event) { judgeDrag(owner_, id_, event); }
void DropEdit::dragMoveEvent(QDragMoveEvent* event) { judgeDrag(owner_, id_, event); }
// A line edit passes the horizontal pixel position of the drop where a list passes a row, so the
// procedure has to read the value by the kind of target.
void DropEdit::dropEvent(QDropEvent* event) { takeDrop(owner_, id_, event, int(std::floor(event->position().x()))); }

SwatchWidget::SwatchWidget(QWidget* parent, quint32 rgb) : QWidget(parent), rgb_(rgb) {}

void SwatchWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(QColor::fromRgb(rgb_));
    // A rectangle outlined with a one pixel pen covers one pixel more than its size in each
    // direction. Drawing it one smaller keeps the right and bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// --- implementation ---------------------------------------------------------

TemplateDialogImpl::TemplateDialogImpl(TemplateDialog* o, const DialogTemplate& desc, DialogProcedure& proc)
    : outer(o), procedure(proc), description(desc)
{
    window = new TemplateDialogWindow(this, QApplication::activeWindow());
    window->setWindowTitle(desc.title);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (desc.closeBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    window->setWindowFlags(flags);
    pointSize = desc.font == DialogFont::Arial9 ? 9 : 8;
    window->setFont(dialogFont(desc.font));
    window->setFixedSize(dialogUnitsToPixelsX(desc.cx), dialogUnitsToPixelsY(desc.cy));

    controls.reserve(desc.controls.size());
    for (const DialogControl& c : desc.controls) {
        ControlEntry e;
        e.control = c;
        e.pixels = {dialogUnitsToPixelsX(c.x), dialogUnitsToPixelsY(c.y), dialogUnitsToPixelsX(c.cx),
                    dialogUnitsToPixelsY(c.cy)};
        const int id = c.id;
        QWidget* w = nullptr;
        switch (c.type) {
        case DialogControlType::Text: {
            auto* label = new QLabel(withoutMnemonic(c.text), window);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
            break;
        }
        case DialogControlType::Edit:
            if (c.multiLine) {
                auto* edit = new QPlainTextEdit(window);
                QString t = c.text;
                // The text edit works with a single \n between lines, and text() gives \r\n back.
                // The text goes in before the signals are connected, so this first filling calls
                // nothing in the procedure.
                t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                edit->setPlainText(t);
                QObject::connect(edit, &QPlainTextEdit::textChanged, window, [this, id] { notify(id); });
                // This handler and the next test ended but not silent, so changing a multi-line
                // field from the program can still lead to selectionChanged, also from within the
                // procedure.
                QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, window, [this, id] {
                    if (!ended)
                        procedure.selectionChanged(*outer, id);
                });
                QObject::connect(edit, &QPlainTextEdit::selectionChanged, window, [this, id] {
                    if (!ended)
                        procedure.selectionChanged(*outer, id);
                });
                w = edit;
            } else {
                auto* edit = c.dragDrop && !c.password ? new DropEdit(this, id, c.text, window)
                                                       : new QLineEdit(c.text, window);
                if (c.password)
                    edit->setEchoMode(QLineEdit::Password);
                edit->setCursorPosition(0);
                QObject::connect(edit, &QLineEdit::textEdited, window, [this, id] { notify(id); });
                w = edit;
            }
            break;
        case DialogControlType::CheckBox: {
            auto* box = new QCheckBox(c.text, window);
            // The box has already changed when clicked arrives, so the procedure reads the new
            // state with isChecked.
            QObject::connect(box, &QCheckBox::clicked, window, [this, id] { notify(id); });
            w = box;
            break;
        }
        case DialogControlType::RadioButton: {
            auto* radio = new EngineRadioButton(c.text, window);
            // Qt would otherwise clear the other radio buttons of the same parent on its own. As
            // the controls here all have the window as parent, separate groups would disturb one
            // another. The procedure sets and clears the buttons itself.
            radio->setAutoExclusive(false);
            QObject::connect(radio, &QRadioButton::clicked, window, [this, id] { notify(id); });
            w = radio;
            break;
        }
        case DialogControlType::PushButton:
        case DialogControlType::DefaultButton: {
            QPushButton* button =
                c.dragDrop ? new DropButton(this, id, c.text, window) : new QPushButton(c.text, window);
            if (c.picture == DialogPicture::WasteBin) {
                button->setText(QString());
                button->setToolTip(withoutMnemonic(c.text));
                button->setIcon(wasteBinIcon(button->palette().color(QPalette::ButtonText)));
                button->setIconSize(QSize(24, 24));
                button->setFlat(true);
            }
            // In a QDialog an auto-default button becomes the default while it has the focus.
            // Switching that off keeps Enter with the button that the template names.
            button->setAutoDefault(false);
            button->setDefault(c.type == DialogControlType::DefaultButton);
            QObject::connect(button, &QPushButton::clicked, window, [this, id] { notify(id); });
            w = button;
            break;
        }
        case DialogControlType::ListBox: {
            QListWidget* list = c.dragDrop ? new DragListWidget(this, id, window) : new QListWidget(window);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            QObject::connect(list, &QListWidget::currentRowChanged, window, [this, id] { notify(id); });
            QObject::connect(list, &QListWidget::itemDoubleClicked, window, [this, id] {
                if (silent == 0 && !ended)
                    procedure.doubleClick(*outer, id);
            });
            w = list;
            break;
        }
        case DialogControlType::DropDownList:
        case DialogControlType::DropDownCombo: {
            auto* combo = new QComboBox(window);
            if (c.type == DialogControlType::DropDownCombo) {
                combo->setEditable(true);
                // Without this, Enter in the text field would add the typed text to the list as an
                // entry.
                combo->setInsertPolicy(QComboBox::NoInsert);
                QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, window,
                                 [this, id] { notify(id); });
            }
            QObject::connect(combo, &QComboBox::currentIndexChanged, window, [this, id] { notify(id); });
            // The height in the template includes the dropped-down list.
            e.pixels.height = std::min(e.pixels.height, combo->sizeHint().height());
            w = combo;
            break;
        }
        case DialogControlType::HScrollBar:
        case DialogControlType::VScrollBar:
            w = new QScrollBar(c.type == DialogControlType::HScrollBar ? Qt::Horizontal : Qt::Vertical,
                               window);
            break;
        case DialogControlType::GroupBox:
            w = new QGroupBox(c.text, window);
            break;
        case DialogControlType::Anchor:
            // An anchor gets no widget, yet its entry still holds a place, by which setSwatch and
            // setBitmap put their pictures. Hence the tests for a null widget in the methods
            // below.
            break;
        }
        if (w) {
            w->setGeometry(e.pixels.x, e.pixels.y, e.pixels.width, e.pixels.height);
            w->setFocusPolicy(c.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            if (c.type == DialogControlType::GroupBox) {
                // The frame is a sibling of the controls it surrounds, not their parent, so it
                // must let the mouse through and take no focus.
                w->setFocusPolicy(Qt::NoFocus);
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
            }
        }
        e.widget = w;
        index.insert(id, int(controls.size()));
        controls.push_back(e);
    }
    // Frames stay behind the controls they surround.
    for (ControlEntry& e : controls)
        if (e.control.type == DialogControlType::GroupBox && e.widget)
            e.widget->lower();
    orderTabs();
}

// Gives null for an id that the template does not have, so callers test the result. The pointer
// holds as long as nothing is added to controls.
ControlEntry* TemplateDialogImpl::entry(int id)
{
    auto it = index.constFind(id);
    return it == index.cend() ? nullptr : &controls[size_t(*it)];
}

const ControlEntry* TemplateDialogImpl::entry(int id) const
{
    auto it = index.constFind(id);
    return it == index.cend() ? nullptr : &controls[size_t(*it)];
}

void TemplateDialogImpl::focusFirst()
{
    // Typing goes to the first field; a dialog without one starts on its
    // first control that Tab reaches.
    const ControlEntry* first = nullptr;
    for (const ControlEntry& e : controls) {
        // The flags in the entry are read, not the widget's state, because a widget does not count
        // as visible until its window is shown, and runTemplateDialog calls this before that.
        if (!e.widget || !e.control.tabStop || !e.enabled || !e.visible)
            continue;
        if (e.control.type == DialogControlType::Edit) {
            first = &e;
            break;
        }
        if (!first)
            first = &e;
    }
    if (first)
        first->widget->setFocus(Qt::OtherFocusReason);
}

void TemplateDialogImpl::notify(int id)
{
    if (silent > 0 || ended)
        return;
    procedure.command(*outer, id);
}

void TemplateDialogImpl::hookedKey(int id, int qtKey, Qt::KeyboardModifiers modifiers)
{
    const int vk = vkFor(qtKey);
    if (vk == 0 || ended)
        return;
    procedure.keyDown(*outer, id, vk, modifiers.testFlag(Qt::ShiftModifier));
}

QMimeData* TemplateDialogImpl::dragData(int sourceId, int index) const
{
    auto* data = new QMimeData;
    // The four fields are the process id, this object's address, the source id and the entry,
    // parted by blanks: "4711 93824 12 3" is entry 3 of list 12. dragSource reads them in the same
    // order. The caller owns the result: startDrag hands it to QDrag, dragItem holds it in a
    // unique_ptr.
    data->setData(kDragFormat, QStringLiteral("%1 %2 %3 %4")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(reinterpret_cast<quintptr>(this))
                                   .arg(sourceId)
                                   .arg(index)
                                   .toLatin1());
    return data;
}

bool TemplateDialogImpl::dragSource(const QMimeData* data, int& sourceId, int& index) const
{
    if (!data || !data->hasFormat(kDragFormat))
        return false;
    const QList<QByteArray> parts = data->data(kDragFormat).split(' ');
    // The address is compared and never followed, so data from another process or another open
    // dialog is simply turned down.
    if (parts.size() != 4 || parts[0].toLongLong() != QCoreApplication::applicationPid() ||
        parts[1].toULongLong() != reinterpret_cast<quintptr>(this))
        return false;
    bool okId = false, okIndex = false;
    // Both outputs are written before the checks are through, so a caller must not use them when
    // the answer is false.
    sourceId = parts[2].toInt(&okId);
    index = parts[3].toInt(&okIndex);
    const ControlEntry* source = entry(sourceId);
    return okId && okIndex && source && source->control.dragDrop && index >= 0 &&
           index < outer->itemCount(sourceId);
}

bool TemplateDialogImpl::accepts(int targetId, const QMimeData* data)
{
    int sourceId = 0, index = 0;
    const ControlEntry* target = entry(targetId);
    if (ended || !target || !target->enabled || !dragSource(data, sourceId, index))
        return false;
    return procedure.dragOver(*outer, targetId, sourceId, index);
}

bool TemplateDialogImpl::dropped(int targetId, const QMimeData* data, int row)
{
    int sourceId = 0, index = 0;
    // accepts asks the procedure's dragOver once more, so a drop is judged by the state at this
    // moment and not by an earlier move. dragSource runs again because accepts keeps the source
    // and index to itself.
    if (!accepts(targetId, data) || !dragSource(data, sourceId, index))
        return false;
    procedure.drop(*outer, targetId, sourceId, index, row);
    return true;
}

// --- TemplateDialog -----------------------------------------------------------

TemplateDialog::TemplateDialog(const DialogTemplate& description, DialogProcedure& procedure)
    : d(new TemplateDialogImpl(this, description, procedure))
{
}

TemplateDialog::~TemplateDialog()
{
    // Controls may signal while they are torn down; nothing reaches the
    // procedure any more.
    ++d->silent;
    // The window goes first, as its widgets and its event filter still reach the implementation
    // through owner_ while they are destroyed.
    delete d->window;
    delete d;
}

// Buttons and frames give their text with the mnemonic ampersands in it, while a label lost them
// when it was set: "&Name" reads back as "&Name" from a check box and as "Name" from a static
// text. A list box or scroll bar gives an empty string.
QString TemplateDialog::text(int id) const
{
    const ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return {};
    QWidget* w = e->widget;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        QString t = edit->toPlainText();
        t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return t;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    return {};
}

void TemplateDialog::setText(int id, const QString& text)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return;
    Silent s(d);
    QWidget* w = e->widget;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        QString t = text;
        // The pair must go first: in "a\r\nb", replacing the \r alone would leave two line breaks.
        // The second replacement then catches a lone \r.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        edit->setPlainText(t);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable())
            combo->setEditText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(withoutMnemonic(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(text);
    }
}

bool TemplateDialog::isChecked(int id) const
{
    const ControlEntry* e = d->entry(id);
    auto* button = e ? qobject_cast<QAbstractButton*>(e->widget) : nullptr;
    return button && button->isCheckable() && button->isChecked();
}

void TemplateDialog::setChecked(int id, bool checked)
{
    ControlEntry* e = d->entry(id);
    auto* button = e ? qobject_cast<QAbstractButton*>(e->widget) : nullptr;
    if (!button || !button->isCheckable())
        return;
    Silent s(d);
    button->setChecked(checked);
}

void TemplateDialog::addItem(int id, const QString& entry)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return;
    // An empty combo selects the first entry added to it and emits currentIndexChanged; Silent
    // keeps that from the procedure.
    Silent s(d);
    if (auto* list = qobject_cast<QListWidget*>(e->widget))
        list->addItem(entry);
    else if (auto* combo = qobject_cast<QComboBox*>(e->widget))
        combo->addItem(entry);
}

void TemplateDialog::clearItems(int id)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return;
    Silent s(d);
    if (auto* list = qobject_cast<QListWidget*>(e->widget))
        list->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(e->widget))
        combo->clear();
}

QString TemplateDialog::itemText(int id, int index) const
{
    const ControlEntry* e = d->entry(id);
    if (!e || !e->widget || index < 0)
        return {};
    if (auto* list = qobject_cast<QListWidget*>(e->widget))
        return index < list->count() ? list->item(index)->text() : QString();
    if (auto* combo = qobject_cast<QComboBox*>(e->widget))
        return index < combo->count() ? combo->itemText(index) : QString();
    return {};
}

int TemplateDialog::itemCount(int id) const
{
    const ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return 0;
    if (auto* list = qobject_cast<QListWidget*>(e->widget))
        return list->count();
    if (auto* combo = qobject_cast<QComboBox*>(e->widget))
        return combo->count();
    return 0;
}

int TemplateDialog::currentIndex(int id) const
{
    const ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return -1;
    if (auto* list = qobject_cast<QListWidget*>(e->widget)) {
        // The selection is asked and not the current row, because a list can have a current row
        // that is not selected.
        const QList<QListWidgetItem*> sel = list->selectedItems();
        return sel.isEmpty() ? -1 : list->row(sel.first());
    }
    // With "10" chosen at index 2 and "12" typed over it, the combo itself still says 2, but the
    // two texts differ and the answer is -1.
    if (auto* combo = qobject_cast<QComboBox*>(e->widget)) {
        // An editable combo whose text no longer is an entry has no selection.
        if (combo->isEditable() && combo->currentIndex() >= 0 &&
            combo->itemText(combo->currentIndex()) != combo->currentText())
            return -1;
        return combo->currentIndex();
    }
    return -1;
}

void TemplateDialog::setCurrentIndex(int id, int index)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return;
    Silent s(d);
    if (auto* list = qobject_cast<QListWidget*>(e->widget)) {
        // An index out of range clears the choice. Both steps count: currentIndex goes by the
        // selection, startDrag by the current row.
        if (index < 0 || index >= list->count()) {
            list->clearSelection();
            list->setCurrentRow(-1);
        } else {
            list->setCurrentRow(index);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(e->widget)) {
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
}

void TemplateDialog::setEnabled(int id, bool enabled)
{
    ControlEntry* e = d->entry(id);
    if (!e)
        return;
    e->enabled = enabled;
    if (e->widget)
        e->widget->setEnabled(enabled);
}

bool TemplateDialog::isEnabled(int id) const
{
    const ControlEntry* e = d->entry(id);
    return e && e->enabled;
}

void TemplateDialog::setVisible(int id, bool visible)
{
    ControlEntry* e = d->entry(id);
    if (!e)
        return;
    e->visible = visible;
    if (e->widget)
        e->widget->setVisible(visible);
    if (e->painted)
        e->painted->setVisible(visible);
}

bool TemplateDialog::isVisible(int id) const
{
    const ControlEntry* e = d->entry(id);
    return e && e->visible;
}

void TemplateDialog::setFocus(int id)
{
    ControlEntry* e = d->entry(id);
    if (e && e->widget && e->enabled)
        e->widget->setFocus(Qt::OtherFocusReason);
}

int TemplateDialog::focusId() const
{
    const QWidget* f = d->window->focusWidget();
    if (!f)
        return 0;
    for (const ControlEntry& e : d->controls)
        if (e.widget && (e.widget == f || e.widget->isAncestorOf(f)))
            return e.control.id;
    return 0;
}

namespace
{
QLineEdit* lineEditOf(QWidget* w)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit;
    // lineEdit() is null for a combo that cannot be edited, so callers treat it like a control
    // without text to select.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return nullptr;
}
} // namespace

void TemplateDialog::setSelection(int id, int start, int length)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return;
    if (QLineEdit* edit = lineEditOf(e->widget)) {
        edit->setSelection(start, length);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(e->widget)) {
        QTextCursor c = edit->textCursor();
        // The first call sets the anchor and the second moves the cursor away from it, which spans
        // the selection. Positions in a multi-line field count a line break as one character,
        // though text() returns it as two: in "ab\r\ncd" the c is at 3 here and at 4 in the string
        // from text().
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    }
}

int TemplateDialog::selectionStart(int id) const
{
    const ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return 0;
    // QLineEdit::selectionStart gives -1 when nothing is selected. The cursor position is returned
    // then, so that an empty selection still has a place.
    if (QLineEdit* edit = lineEditOf(e->widget))
        return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(e->widget))
        return edit->textCursor().selectionStart();
    return 0;
}

int TemplateDialog::selectionLength(int id) const
{
    const ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return 0;
    if (QLineEdit* edit = lineEditOf(e->widget))
        return edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(e->widget))
        return edit->textCursor().selectionEnd() - edit->textCursor().selectionStart();
    return 0;
}

int TemplateDialog::cursorPosition(int id) const
{
    const ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return 0;
    if (QLineEdit* edit = lineEditOf(e->widget))
        return edit->cursorPosition();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(e->widget))
        return edit->textCursor().position();
    return 0;
}

void TemplateDialog::setCursorPosition(int id, int position)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return;
    if (QLineEdit* edit = lineEditOf(e->widget)) {
        edit->deselect();
        edit->setCursorPosition(position);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(e->widget)) {
        QTextCursor c = edit->textCursor();
        c.setPosition(std::clamp(position, 0, int(edit->toPlainText().size())));
        edit->setTextCursor(c);
    }
}

void TemplateDialog::editAction(int id, EditAction action)
{
    ControlEntry* e = d->entry(id);
    // Works on multi-line fields alone. There is no Silent here, so a change made by undo, cut,
    // paste or clear reaches the procedure as if it had been typed.
    auto* edit = e ? qobject_cast<QPlainTextEdit*>(e->widget) : nullptr;
    if (!edit || d->ended)
        return;
    switch (action) {
    case EditAction::Undo:
        edit->undo();
        break;
    case EditAction::Cut:
        edit->cut();
        break;
    case EditAction::Copy:
        edit->copy();
        break;
    case EditAction::Paste:
        edit->paste();
        break;
    case EditAction::Clear:
        edit->textCursor().removeSelectedText();
        break;
    case EditAction::SelectAll:
        edit->selectAll();
        break;
    }
}

bool TemplateDialog::canUndo(int id) const
{
    const ControlEntry* e = d->entry(id);
    const auto* edit = e ? qobject_cast<const QPlainTextEdit*>(e->widget) : nullptr;
    // setPlainText empties the undo history, so right after setText or typeText there is nothing
    // to undo.
    return edit && edit->document()->isUndoAvailable();
}

void TemplateDialog::setToolTip(int id, const QString& text)
{
    ControlEntry* e = d->entry(id);
    if (e && e->widget)
        e->widget->setToolTip(text);
}

QString TemplateDialog::toolTip(int id) const
{
    const ControlEntry* e = d->entry(id);
    return e && e->widget ? e->widget->toolTip() : QString();
}

void TemplateDialog::setFont(int id, const LogFont& lf)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return;
    // The face and cell height as the drawing shows them, but smoothed:
    // this is a text to read on the screen, not a drawing to match.
    QFont font = fontForCell(lf, lf.height);
    font.setStyleStrategy(QFont::PreferDefault);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    e->widget->setFont(font);
}

void TemplateDialog::hookKeys(int id)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget || e->hooked)
        return;
    e->hooked = true;
    e->widget->installEventFilter(d->window);
}

void TemplateDialog::watchLeaving(int id)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget || e->leaveWatched)
        return;
    e->leaveWatched = true;
    // For an editable combo the filter sits on the line edit inside. leave sends its event to the
    // widget picked in the same way, so the two must agree.
    QWidget* w = lineEditOf(e->widget) ? lineEditOf(e->widget) : e->widget;
    w->installEventFilter(d->window);
}

void TemplateDialog::setSwatch(int id, int left, int top, int right, int bottom, quint32 rgb)
{
    ControlEntry* e = d->entry(id);
    if (!e)
        return;
    delete e->painted;
    auto* swatch = new SwatchWidget(d->window, rgb & 0xFFFFFF);
    // The rectangle is relative to the control's top left corner: with the control at x 100, left
    // 2 and right 22 give a widget at 102, 20 pixels wide. Reversed edges give a size of 0 instead
    // of a negative one.
    swatch->setGeometry(e->pixels.x + left, e->pixels.y + top, std::max(0, right - left),
                        std::max(0, bottom - top));
    swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    e->painted = swatch;
}

void TemplateDialog::setBitmap(int id, const Canvas* picture)
{
    ControlEntry* e = d->entry(id);
    if (!e || !picture || !picture->impl())
        return;
    delete e->painted;
    const QImage& image = picture->impl()->image;
    auto* label = new QLabel(d->window);
    label->setPixmap(QPixmap::fromImage(image));
    // The picture stands on the control's upper edge: with the control at y 120 and an image 40
    // pixels high, it covers 80 to 119. The control's own width and height play no part.
    label->setGeometry(e->pixels.x, e->pixels.y - image.height(), image.width(), image.height());
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    e->painted = label;
}

void TemplateDialog::sendCommand(int id)
{
    if (!d->ended)
        d->procedure.command(*this, id);
}

void TemplateDialog::end(int result)
{
    if (d->ended)
        return;
    d->ended = true;
    d->result = result;
    // Outside exec there is no event loop to leave. During initDialog or under a responder only
    // the flag and the result are set, and runTemplateDialog looks at them afterwards.
    if (d->executing)
        d->window->done(result);
}

bool TemplateDialog::isEnded() const { return d->ended; }
int TemplateDialog::result() const { return d->result; }

bool TemplateDialog::click(int id)
{
    ControlEntry* e = d->entry(id);
    auto* button = e ? qobject_cast<QAbstractButton*>(e->widget) : nullptr;
    if (!button || !button->isEnabled() || !e->visible || d->ended)
        return false;
    // click() runs the clicked handler before it returns, so the procedure may have ended the
    // dialog by then. True means that the button was pressed, not that the dialog closed.
    button->click();
    return true;
}

bool TemplateDialog::typeText(int id, const QString& text)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget || !e->widget->isEnabled() || !e->visible || d->ended)
        return false;
    QWidget* w = e->widget;
    {
        // The block ends Silent before notify is called below, or notify would drop the call.
        // Inside it the widget's own change signals are held back, so the procedure gets one
        // command for the whole text.
        Silent s(d);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(text);
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
            QString t = text;
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            edit->setPlainText(t);
            edit->moveCursor(QTextCursor::End);
        } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
            combo->setEditText(text);
        } else {
            return false;
        }
    }
    d->notify(id);
    return true;
}

bool TemplateDialog::selectItem(int id, int index)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget || !e->widget->isEnabled() || !e->visible || d->ended)
        return false;
    if (index < 0 || index >= itemCount(id))
        return false;
    // setCurrentIndex is silent, so the command is sent by hand, also when the entry was chosen
    // already, like a press on a drag list.
    setCurrentIndex(id, index);
    d->notify(id);
    return true;
}

bool TemplateDialog::pressKey(int id, int vk, bool shift)
{
    ControlEntry* e = d->entry(id);
    const int key = qtKeyFor(vk);
    if (!e || !e->widget || !e->widget->isEnabled() || key == 0 || d->ended)
        return false;
    // The events carry no text, so a letter key reaches a key hook but types nothing. sendEvent
    // delivers at once and through the event filters, so a hook has been called when this method
    // returns.
    QKeyEvent press(QEvent::KeyPress, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(e->widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(e->widget, &release);
    return true;
}

bool TemplateDialog::leave(int id)
{
    ControlEntry* e = d->entry(id);
    if (!e || !e->widget || !e->widget->isEnabled() || d->ended)
        return false;
    QWidget* w = lineEditOf(e->widget) ? lineEditOf(e->widget) : e->widget;
    // The focus itself does not move. The tab reason is one that eventFilter counts as leaving; a
    // window change or a popup would be ignored.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
    return true;
}

void TemplateDialog::pressEscape()
{
    if (!d->ended)
        d->procedure.command(*this, kCancelCommand);
}

void TemplateDialog::rightClick()
{
    if (!d->ended)
        d->procedure.rightButtonDown(*this);
}

bool TemplateDialog::doubleClickItem(int id, int index)
{
    ControlEntry* e = d->entry(id);
    auto* list = e ? qobject_cast<QListWidget*>(e->widget) : nullptr;
    // selectItem calls the procedure, which may end the dialog, so ended is tested after it; the
    // double click is then not sent.
    if (!list || !selectItem(id, index) || d->ended)
        return false;
    emit list->itemDoubleClicked(list->item(index));
    return true;
}

bool TemplateDialog::dragItem(int sourceId, int sourceIndex, int targetId, int row)
{
    ControlEntry* source = d->entry(sourceId);
    ControlEntry* target = d->entry(targetId);
    auto* list = source ? dynamic_cast<DragListWidget*>(source->widget) : nullptr;
    if (!list || !target || !target->widget || !source->enabled || d->ended)
        return false;
    // Pressing the entry selects it, as the mouse does before it drags.
    if (!selectItem(sourceId, sourceIndex) || d->ended)
        return false;
    std::unique_ptr<QMimeData> data(d->dragData(sourceId, sourceIndex));
    QWidget* receiver = target->widget;
    QPointF at(receiver->width() / 2.0, receiver->height() / 2.0);
    if (auto* targetList = dynamic_cast<DragListWidget*>(target->widget)) {
        receiver = targetList->viewport();
        const int h = targetList->itemHeight();
        // The middle of the row is aimed at: row 5, with row 3 at the top and rows 16 pixels high,
        // gives 2 * 16 + 8 = 40, which dropEvent turns back into 5.
        at = QPointF(receiver->width() / 2.0, (row - targetList->topRow()) * h + h / 2.0);
    } else if (dynamic_cast<DropEdit*>(target->widget)) {
        at = QPointF(row, receiver->height() / 2.0);
    }
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &enter);
    // The drop is sent only after an accepted enter, as with the mouse. It then asks the procedure
    // again, so it can still be refused.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &drop);
    return drop.isAccepted();
}

void TemplateDialog::setTitle(const QString& title) { d->window->setWindowTitle(title); }

int TemplateDialog::textWidth(int id, const QString& text) const
{
    const ControlEntry* e = d->entry(id);
    if (!e || !e->widget)
        return 0;
    return e->widget->fontMetrics().horizontalAdvance(text);
}

QString TemplateDialog::title() const { return d->window->windowTitle(); }
bool TemplateDialog::hasCloseBox() const
{
    return d->window->windowFlags().testFlag(Qt::WindowCloseButtonHint);
}
int TemplateDialog::pixelWidth() const { return d->window->width(); }
int TemplateDialog::pixelHeight() const { return d->window->height(); }
QString TemplateDialog::fontFamily() const { return d->window->font().family(); }
int TemplateDialog::fontPointSize() const { return d->pointSize; }

std::vector<int> TemplateDialog::ids() const
{
    std::vector<int> out;
    for (const ControlEntry& e : d->controls)
        out.push_back(e.control.id);
    return out;
}

DialogControlType TemplateDialog::type(int id) const
{
    const ControlEntry* e = d->entry(id);
    return e ? e->control.type : DialogControlType::Anchor;
}

PixelRect TemplateDialog::rect(int id) const
{
    const ControlEntry* e = d->entry(id);
    // A combo's height is that of its closed box: 60 units in the template are 120 pixels at base
    // unit 16, but if the box wants 24, this gives 24.
    return e ? e->pixels : PixelRect{};
}

PixelRect TemplateDialog::paintedRect(int id) const
{
    const ControlEntry* e = d->entry(id);
    if (!e || !e->painted)
        return {};
    const QRect g = e->painted->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

bool TemplateDialog::isMultiLine(int id) const
{
    const ControlEntry* e = d->entry(id);
    return e && e->control.type == DialogControlType::Edit && e->control.multiLine;
}

bool TemplateDialog::isPassword(int id) const
{
    const ControlEntry* e = d->entry(id);
    auto* edit = e ? qobject_cast<QLineEdit*>(e->widget) : nullptr;
    return edit && edit->echoMode() == QLineEdit::Password;
}

bool TemplateDialog::isDefaultButton(int id) const
{
    const ControlEntry* e = d->entry(id);
    auto* button = e ? qobject_cast<QPushButton*>(e->widget) : nullptr;
    return button && button->isDefault();
}

bool TemplateDialog::showsPicture(int id) const
{
    const ControlEntry* e = d->entry(id);
    auto* button = e ? qobject_cast<QPushButton*>(e->widget) : nullptr;
    return button && !button->icon().isNull();
}

// --- the modal run ------------------------------------------------------------

int runTemplateDialog(const DialogTemplate& description, DialogProcedure& procedure, ModalRequest& request,
                      const std::vector<int>& buttonIds)
{
    struct Open {
        Open() { ++g_openDialogs; }
        ~Open() { --g_openDialogs; }
    } open;
    // In this case no dialog is built and the procedure is not called at all. The request still
    // goes through runModal with its kind and title filled in.
    if (cancelsAtOnce()) {
        request.kind = ModalKind::TemplateDialog;
        if (request.title.isEmpty())
            request.title = description.title;
        return runModal(
            request, [] { return -1; }, -1);
    }
    TemplateDialog dialog(description, procedure);
    TemplateDialogImpl* d = dialog.impl();
    // The answer tells whether the first control is to get the focus here; with false it stays
    // where the procedure put it.
    const bool focus = procedure.initDialog(dialog);
    d->fit();
    if (focus)
        d->focusFirst();
    request.kind = ModalKind::TemplateDialog;
    // The request now points at a local dialog, so the pointer must not be used after this
    // function returns.
    request.object = &dialog;
    if (request.title.isEmpty())
        request.title = description.title;
    if (dialog.isEnded())
        return dialog.result();

    // Read before runModal, so that it tells whether a responder was waiting when this run began.
    const bool answeredByResponder = pendingResponders() > 0;
    const int answer = runModal(
        request,
        [&]() {
            // While this is set, end closes the window and so brings exec to return. If exec comes
            // back without a call of end, the answer is -1.
            d->executing = true;
            d->window->exec();
            d->executing = false;
            return dialog.isEnded() ? dialog.result() : -1;
        },
        -1);
    if (!answeredByResponder)
        return answer;
    if (dialog.isEnded())
        return dialog.result();
    // Answers count from 1, so 2 presses buttonIds[1]; a value outside the list presses nothing.
    // The procedure may keep the dialog open after the click, hence the test that follows.
    if (answer >= 1 && answer <= int(buttonIds.size()))
        dialog.click(buttonIds[size_t(answer - 1)]);
    if (dialog.isEnded())
        return dialog.result();
    reportModalFailure(QStringLiteral("template dialog \"%1\" is still open after its responder (answer %2)")
                           .arg(description.title)
                           .arg(answer));
    return -1;
}

std::optional<int> measureDialogText(const QString& text, DialogFont font)
{
    if (g_testMeasureSet)
        return testMeasure() ? testMeasure()(text) : std::nullopt;
    // Font metrics need the application object. Without one there is no measure, and the caller
    // has to manage without a width.
    if (!qApp)
        return std::nullopt;
    // Measured in the font the dialogs show their texts in, then scaled to
    // the layout's units (a pixel each at base units of 8), so that a
    // label's box holds its text whatever the screen's base units are.
    const int px = QFontMetrics(dialogFont(font)).horizontalAdvance(text);
    // At a base unit of 8 the factor is 64 / 64 and the pixels stay as they are; at 6, 54 pixels
    // become 54 * 64 / 36 = 96.
    const int b = cappedBaseX();
    return int(std::lround(px * 64.0 / (b * b)));
}

void setDialogTextMeasureForTests(std::function<std::optional<int>(const QString&)> measure)
{
    testMeasure() = std::move(measure);
    g_testMeasureSet = true;
}

void resetDialogTextMeasure()
{
    testMeasure() = nullptr;
    g_testMeasureSet = false;
}

int openTemplateDialogCount() { return g_openDialogs; }

} // namespace platform
