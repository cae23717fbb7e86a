// What the controls of a template dialog show, measured on their widgets in
// the font and style they are drawn with; the tab order and the pictures.
#include "platform/templatedialog.h"
#include "platform/templatedialog_p.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace platform
{
namespace
{

PixelRect pixelRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Width of a caption whose "&x" marks a mnemonic ("&&" is one "&").
int captionWidth(const QFontMetrics& fm, const QString& text)
{
    return fm.size(Qt::TextShowMnemonic, text).width();
}

QString withoutMark(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// The widest of a list's or combo's entries.
void widestEntry(const QFontMetrics& fm, const QStringList& entries, ShownControl& s)
{
    for (const QString& t : entries) {
        const int w = fm.horizontalAdvance(t);
        if (w > s.textWidth || s.text.isEmpty()) {
            s.textWidth = std::max(s.textWidth, w);
            s.text = t;
        }
    }
}

void measureLabel(QLabel* label, const QRect& g, ShownControl& s)
{
    const QFontMetrics fm = label->fontMetrics();
    s.text = label->text();
    const QSize size = fm.size(0, s.text);
    s.textWidth = size.width();
    s.textRoom = label->contentsRect().width();
    int x = g.x();
    if (label->alignment() & Qt::AlignHCenter)
        x += (g.width() - s.textWidth) / 2;
    else if (label->alignment() & Qt::AlignRight)
        x += g.width() - s.textWidth;
    s.ink = {x, g.y(), s.textWidth, std::min(size.height(), g.height())};
    if (s.text.isEmpty())
        s.ink = {g.x(), g.y(), 0, 0};
}

void measureCheck(QAbstractButton* box, bool radio, const QRect& g, ShownControl& s)
{
    const QFontMetrics fm = box->fontMetrics();
    QStyleOptionButton opt;
    opt.initFrom(box);
    opt.text = box->text();
    QStyle* st = box->style();
    const QRect contents =
        st->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, box);
    const QRect mark =
        st->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, box);
    s.text = withoutMark(box->text());
    s.textWidth = captionWidth(fm, box->text());
    s.textRoom = contents.width();
    QRect ink = mark;
    if (!s.text.trimmed().isEmpty())
        ink |= QRect(contents.x(), contents.y() + (contents.height() - fm.height()) / 2, s.textWidth,
                     fm.height());
    s.ink = pixelRect(ink.translated(g.topLeft()));
}

void measureButton(QPushButton* button, const QRect& g, ShownControl& s)
{
    s.textRoom = g.width();
    if (!button->icon().isNull())
        return; // a picture, its caption is the tooltip
    const QFontMetrics fm = button->fontMetrics();
    s.text = withoutMark(button->text());
    s.textWidth = captionWidth(fm, button->text());
    // The frame and margins the style puts around a caption.
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text.clear();
    opt.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
    const int rand =
        button->style()->sizeFromContents(QStyle::CT_PushButton, &opt, QSize(0, fm.height()), button).width();
    s.textRoom = g.width() - rand;
}

// A line edit keeps two pixels on each side and one for the caret.
constexpr int kLineEditMargin = 2;

void measureEdit(QLineEdit* edit, const QRect& g, ShownControl& s)
{
    const QFontMetrics fm = edit->fontMetrics();
    if (edit->echoMode() == QLineEdit::Normal)
        s.text = edit->text();
    s.textWidth = fm.horizontalAdvance(s.text);
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    const QMargins m = edit->textMargins();
    s.textRoom = r.width() - m.left() - m.right() - 2 * kLineEditMargin - 1;
    (void)g;
}

void measureCombo(QComboBox* combo, ShownControl& s)
{
    const QFontMetrics fm = combo->fontMetrics();
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    if (combo->isEditable())
        entries << combo->currentText();
    widestEntry(fm, entries, s);
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    opt.subControls = QStyle::SC_All;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    // The shown entry keeps a pixel on each side; an edit its own margins.
    s.textRoom = field.width() - (combo->isEditable() ? 2 * kLineEditMargin + 1 : 2);
}

void measureList(QListWidget* list, const QRect& g, ShownControl& s)
{
    const QFontMetrics fm = list->fontMetrics();
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    widestEntry(fm, entries, s);
    QStyle* st = list->style();
    const int textMargin = st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int scroll = list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                           ? 0
                           : st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    s.textRoom = g.width() - 2 * list->frameWidth() - scroll - 2 * textMargin;
}

void measureGroup(QGroupBox* group, const QRect& g, ShownControl& s)
{
    const QFontMetrics fm = group->fontMetrics();
    s.text = withoutMark(group->title());
    s.textWidth = captionWidth(fm, group->title());
    s.textRoom = g.width();
    // A frame paints its title; its border only surrounds the others.
    s.ink = {g.x(), g.y(), 0, 0};
    if (s.text.isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(group);
    opt.text = group->title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label =
        group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
    // The title starts a margin in from the left edge; the same margin on
    // the right keeps it off the frame's corner.
    s.textRoom = g.width() - 2 * std::max(0, label.x());
    s.ink = {g.x() + label.x(), g.y() + label.y(), s.textWidth, label.height()};
    const QRect frame =
        group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, group);
    s.box = pixelRect(frame.translated(g.topLeft()));
}

/// Two controls share a row when their tops lie closer together than half
/// the lower one's height.
bool sameRow(const QRect& a, const QRect& b)
{
    return 2 * std::abs(a.y() - b.y()) < std::min(a.height(), b.height());
}

QRect qrect(const PixelRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// Inks that share no more than a border (cells of a table) do not overlap.
constexpr int kSharedBorder = 2;

bool overlap(const PixelRect& a, const PixelRect& b)
{
    const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSharedBorder && h > kSharedBorder;
}

} // namespace

void TemplateDialogImpl::place(ControlEntry& e, int dx, int dy, int dwidth, int dheight)
{
    e.pixels.x += dx;
    e.pixels.y += dy;
    e.pixels.width += dwidth;
    e.pixels.height += dheight;
    if (e.widget)
        e.widget->setGeometry(e.pixels.x, e.pixels.y, e.pixels.width, e.pixels.height);
    if (e.painted)
        e.painted->move(e.painted->pos() + QPoint(dx, dy));
}

QRect TemplateDialogImpl::area(const ControlEntry& e) const
{
    if (e.widget)
        return e.widget->geometry();
    if (e.painted)
        return e.painted->geometry();
    return QRect(e.pixels.x, e.pixels.y, 0, 0);
}

void TemplateDialogImpl::widen(int x0, int d, const ControlEntry* except)
{
    for (ControlEntry& e : controls) {
        if (&e == except)
            continue;
        const QRect r = area(e);
        if (r.x() >= x0)
            place(e, d, 0, 0, 0);
        else if (e.control.type == DialogControlType::GroupBox && r.x() + r.width() >= x0)
            place(e, 0, 0, d, 0);
    }
    window->setFixedSize(window->width() + d, window->height());
}

void TemplateDialogImpl::lower(int y0, int d, const ControlEntry* except)
{
    for (ControlEntry& e : controls) {
        if (&e == except)
            continue;
        const QRect r = area(e);
        if (r.y() >= y0)
            place(e, 0, d, 0, 0);
        else if (e.control.type == DialogControlType::GroupBox && r.y() + r.height() >= y0)
            place(e, 0, 0, 0, d);
    }
    window->setFixedSize(window->width(), window->height() + d);
}

bool TemplateDialogImpl::separate(int gap)
{
    std::vector<std::pair<ControlEntry*, ShownControl>> shownNow;
    for (ControlEntry& e : controls)
        if ((e.widget || e.painted) && e.visible)
            shownNow.emplace_back(&e, shown(e));
    // Two controls that paint over each other: the right one moves right
    // when they share a row, else the lower one moves down.
    for (size_t i = 0; i < shownNow.size(); ++i)
        for (size_t j = i + 1; j < shownNow.size(); ++j) {
            const auto* a = &shownNow[i];
            const auto* b = &shownNow[j];
            if (!overlap(a->second.ink, b->second.ink))
                continue;
            const PixelRect &ia = a->second.ink, &ib = b->second.ink;
            if (sameRow(qrect(ia), qrect(ib)) && ia.x != ib.x) {
                if (ib.x < ia.x)
                    std::swap(a, b);
                const QRect rb = area(*b->first);
                if (rb.x() > area(*a->first).x()) {
                    widen(rb.x(), a->second.ink.x + a->second.ink.width + gap - b->second.ink.x, nullptr);
                    return true;
                }
            }
            if (b->second.ink.y < a->second.ink.y)
                std::swap(a, b);
            const QRect rb = area(*b->first);
            if (rb.y() > area(*a->first).y()) {
                lower(rb.y(), a->second.ink.y + a->second.ink.height + gap / 2 - b->second.ink.y, nullptr);
                return true;
            }
        }
    // A control stands inside a frame or outside it, never across its
    // border. One that starts inside and reaches across the right border
    // widens the frame. One that reaches across the lower border belongs
    // below the frame's rows: the frame ends above it, or, where the frame's
    // rows reach further down, it moves down. A frame whose upper border
    // crosses a control moves down below it.
    auto inside = [](const PixelRect& a, const PixelRect& b) {
        return a.x >= b.x - kSharedBorder && a.y >= b.y - kSharedBorder &&
               a.x + a.width <= b.x + b.width + kSharedBorder &&
               a.y + a.height <= b.y + b.height + kSharedBorder;
    };
    for (auto& [fe, f] : shownNow) {
        if (f.type != DialogControlType::GroupBox)
            continue;
        const PixelRect& fb = f.box;
        const int unten = fb.y + fb.height, rechts = fb.x + fb.width;
        for (auto& [ce, c] : shownNow) {
            // Another frame counts by its title, or by its top line when it
            // has none; one inside this frame or around it is no matter.
            PixelRect k = c.ink;
            if (c.type == DialogControlType::GroupBox) {
                if (ce == fe || inside(c.box, fb) || inside(fb, c.box) || !overlap(c.box, fb) ||
                    c.box.y <= fb.y)
                    continue;
                if (c.text.isEmpty())
                    k = {c.box.x, c.box.y, c.box.width, 1};
                if (k.y + k.height <= unten + kSharedBorder)
                    k.height = unten + kSharedBorder + 1 - k.y; // it reaches below this frame
            } else if (!overlap(k, fb) || inside(k, fb)) {
                continue;
            }
            const int mitte = k.y + k.height / 2;
            if (k.x + k.width > rechts + kSharedBorder && k.x >= fb.x && mitte >= fb.y && mitte < unten) {
                widen(rechts, k.x + k.width + gap - rechts, nullptr);
                return true;
            }
            if (k.y + k.height > unten + kSharedBorder && k.y > fb.y) {
                int letzte = fb.y;
                for (const auto& [de, d] : shownNow)
                    if (d.type != DialogControlType::GroupBox && inside(d.ink, fb))
                        letzte = std::max(letzte, d.ink.y + d.ink.height);
                if (letzte + gap / 2 <= k.y)
                    place(*fe, 0, 0, 0, k.y - gap / 2 - unten);
                else
                    lower(area(*ce).y(), unten + gap / 2 - k.y, fe);
                return true;
            }
            if (k.y < fb.y - kSharedBorder) {
                lower(area(*fe).y(), k.y + k.height + gap / 2 - fb.y, ce);
                return true;
            }
        }
    }
    return false;
}

void TemplateDialogImpl::fit()
{
    window->ensurePolished();
    const int gap = dialogUnitsToPixelsX(3);
    // 1. A control narrower than its text grows to the right.
    for (ControlEntry& e : controls) {
        const ShownControl s = shown(e);
        if (e.widget && s.textWidth > s.textRoom)
            place(e, 0, 0, s.textWidth - s.textRoom, 0);
    }
    // 2. Controls that now paint over each other or across a frame move
    // apart, one step at a time: what stands right of a grown control in
    // its row moves right, and with it everything from there on, so that
    // columns stay columns.
    for (int runde = 0; runde < 4 * int(controls.size()) + 1 && separate(gap); ++runde) {
    }
    // 3. The client area holds every control with a margin, and the title
    // bar holds the title.
    int right = 0, bottom = 0;
    for (const ControlEntry& e : controls) {
        if (!e.widget && !e.painted)
            continue;
        const ShownControl s = shown(e);
        const PixelRect r = s.type == DialogControlType::GroupBox ? pixelRect(area(e)) : s.ink;
        if (r.width <= 0 && r.height <= 0)
            continue;
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    const int width = std::max({window->width(), right + gap, outer->titleWidth()});
    const int height = std::max(window->height(), bottom + gap);
    window->setFixedSize(width, height);
    // 4. Tab goes through the controls in reading order.
    orderTabs();
}

void TemplateDialogImpl::orderTabs()
{
    std::vector<const ControlEntry*> rest;
    for (const ControlEntry& e : controls)
        if (e.widget && (e.widget->focusPolicy() & Qt::TabFocus))
            rest.push_back(&e);
    // Rows from the top: a row takes every control that shares it with the
    // row's highest control; within a row, left to right.
    std::stable_sort(rest.begin(), rest.end(),
                     [](const ControlEntry* a, const ControlEntry* b) { return a->pixels.y < b->pixels.y; });
    std::vector<const ControlEntry*> order;
    while (!rest.empty()) {
        const QRect first = qrect(rest.front()->pixels);
        std::vector<const ControlEntry*> row, others;
        for (const ControlEntry* e : rest)
            (sameRow(first, qrect(e->pixels)) ? row : others).push_back(e);
        std::stable_sort(row.begin(), row.end(), [](const ControlEntry* a, const ControlEntry* b) {
            return a->pixels.x < b->pixels.x;
        });
        order.insert(order.end(), row.begin(), row.end());
        rest = std::move(others);
    }
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->widget, order[i]->widget);
}

ShownControl TemplateDialogImpl::shown(const ControlEntry& e) const
{
    ShownControl s;
    s.id = e.control.id;
    s.type = e.control.type;
    s.enabled = e.enabled;
    s.visible = e.visible;
    QWidget* w = e.widget;
    if (!w) {
        if (e.painted)
            s.box = s.ink = pixelRect(e.painted->geometry());
        else
            s.box = s.ink = {e.pixels.x, e.pixels.y, 0, 0};
        return s;
    }
    w->ensurePolished();
    const QRect g = w->geometry();
    s.box = s.ink = pixelRect(g);
    s.textRoom = g.width();
    s.tabStop = (w->focusPolicy() & Qt::TabFocus) != 0;
    if (auto* label = qobject_cast<QLabel*>(w))
        measureLabel(label, g, s);
    else if (auto* radio = qobject_cast<QRadioButton*>(w))
        measureCheck(radio, true, g, s);
    else if (auto* box = qobject_cast<QCheckBox*>(w))
        measureCheck(box, false, g, s);
    else if (auto* button = qobject_cast<QPushButton*>(w))
        measureButton(button, g, s);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        measureEdit(edit, g, s);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        measureCombo(combo, s);
    else if (auto* list = qobject_cast<QListWidget*>(w))
        measureList(list, g, s);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        measureGroup(group, g, s);
    // Multi-line edits wrap their lines, scroll bars show no text.
    return s;
}

std::vector<ShownControl> TemplateDialog::shownControls() const
{
    d->window->ensurePolished();
    std::vector<ShownControl> out;
    for (const ControlEntry& e : d->controls)
        if (e.widget || e.painted)
            out.push_back(d->shown(e));
    return out;
}

std::vector<int> TemplateDialog::tabChain() const
{
    std::vector<int> out;
    QWidget* start = d->window;
    int schritte = 0;
    for (QWidget* w = start->nextInFocusChain(); w && w != start && schritte < 100000;
         w = w->nextInFocusChain(), ++schritte) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(start))
            continue;
        for (const ControlEntry& e : d->controls) {
            if (e.widget && (e.widget == w || e.widget->isAncestorOf(w))) {
                if (e.visible && (out.empty() || out.back() != e.control.id))
                    out.push_back(e.control.id);
                break;
            }
        }
    }
    return out;
}

int TemplateDialog::titleWidth() const
{
    // Window managers draw the title in a bold face, with the window's icon
    // at the left and up to three buttons (minimise, maximise, close) at
    // the right, each about as wide as the bar is high, and a margin on
    // each side.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int bar = d->window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, d->window);
    return QFontMetrics(font).horizontalAdvance(d->window->windowTitle()) + 5 * bar;
}

bool TemplateDialog::savePicture(const QString& path) const
{
    d->window->ensurePolished();
    return d->window->grab().save(path, "PNG");
}

} // namespace platform
