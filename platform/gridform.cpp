/*
 * Keeps a grid of texts and a row of buttons as plain data and shows them in a Qt dialog while the
 * form runs. Setters change the data and then call a refresh hook, through which the window copies
 * the whole form into its widgets; what a person types goes the other way, straight into the
 * stored cells. Clicks in the window and calls from a test responder use the same form methods and
 * reach the handlers attached for the run. Closing stores a result, and the refresh then ends the
 * dialog with it.
 */
#include "platform/gridform.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace platform
{

// Negative fixed counts become 0. typeCell relies on this: its comparison with them also rejects
// negative rows and columns.
GridForm::GridForm(const QString& title, const QStringList& buttons, int defaultButton, int fixedRows,
                   int fixedColumns)
    : m_title(title), m_defaultButton(defaultButton), m_fixedRows(std::max(fixedRows, 0)),
      m_fixedColumns(std::max(fixedColumns, 0))
{
    for (const QString& b : buttons)
        m_buttons.push_back({b, true});
}

// The hook is set only while a GridFormView exists, so without a window the setters change just
// the data.
void GridForm::changed()
{
    if (m_refresh)
        m_refresh();
}

void GridForm::setTitle(const QString& title)
{
    m_title = title;
    changed();
}

void GridForm::setSize(int rows, int columns)
{
    m_rows = std::max(rows, 0);
    m_columns = std::max(columns, 0);
    m_cells.resize(size_t(m_rows));
    // Added rows arrive as empty lists and must be brought to the column count, because cell and
    // setCell check only m_rows and m_columns before indexing.
    for (QStringList& r : m_cells)
        r.resize(m_columns);
    // Only added columns get 64: widths {100, 30} grown to three columns become {100, 30, 64}. A
    // column cut off and added again starts at 64.
    m_widths.resize(size_t(m_columns), 64);
    changed();
}

QString GridForm::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return {};
    return m_cells[size_t(row)][column];
}

void GridForm::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return;
    m_cells[size_t(row)][column] = text;
    changed();
}

void GridForm::setColumnWidth(int column, int pixels)
{
    if (column >= 0 && column < m_columns)
        m_widths[size_t(column)] = std::max(pixels, 1);
    changed();
}

int GridForm::columnWidth(int column) const
{
    return column >= 0 && column < m_columns ? m_widths[size_t(column)] : 0;
}

QString GridForm::buttonText(int index) const
{
    return index >= 0 && index < buttonCount() ? m_buttons[size_t(index)].text : QString();
}

void GridForm::setButtonText(int index, const QString& text)
{
    if (index >= 0 && index < buttonCount())
        m_buttons[size_t(index)].text = text;
    changed();
}

bool GridForm::isButtonVisible(int index) const
{
    return index >= 0 && index < buttonCount() && m_buttons[size_t(index)].visible;
}

void GridForm::setButtonVisible(int index, bool visible)
{
    if (index >= 0 && index < buttonCount())
        m_buttons[size_t(index)].visible = visible;
    changed();
}

void GridForm::close(int result)
{
    // Both fields are set before changed(), because the refresh reads them to end the dialog. A
    // second close replaces the result.
    m_closed = true;
    m_result = result;
    changed();
}

bool GridForm::click(int index)
{
    // isButtonVisible is false for an index out of range, so this test guards the index as well.
    if (m_closed || !isButtonVisible(index))
        return false;
    if (m_procedure)
        m_procedure->buttonClicked(*this, index);
    return true;
}

bool GridForm::typeCell(int row, int column, const QString& text)
{
    if (m_closed || row < m_fixedRows || column < m_fixedColumns || row >= m_rows || column >= m_columns)
        return false;
    setCell(row, column, text);
    return true;
}

void GridForm::rightClick()
{
    if (!m_closed && m_procedure)
        m_procedure->rightClicked(*this);
}

void GridForm::pressCloseBox() { close(0); }

// --- The window -------------------------------------------------------------------

/// Shows a form and keeps it and its texts in step.
class GridFormView : public QDialog
{
  public:
    explicit GridFormView(GridForm& form) : m_form(form)
    {
        auto* layout = new QVBoxLayout(this);
        m_table = new QTableWidget(this);
        m_table->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_table, &QWidget::customContextMenuRequested, this, [this] { m_form.rightClick(); });
        // Qt also sends itemChanged for what fill() sets, hence the m_filling test. The text is
        // stored without setCell, which would refill the whole table from inside this signal.
        connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            if (m_filling)
                return;
            if (item->row() < m_form.m_rows && item->column() < m_form.m_columns)
                m_form.m_cells[size_t(item->row())][item->column()] = item->text();
        });
        m_table->horizontalHeader()->hide();
        m_table->verticalHeader()->hide();
        m_table->verticalHeader()->setDefaultSectionSize(20);
        layout->addWidget(m_table);
        auto* row = new QHBoxLayout;
        for (int i = 0; i < form.buttonCount(); ++i) {
            auto* b = new QPushButton(this);
            b->setDefault(i == form.m_defaultButton);
            // Pressing a button takes the focus from a cell being edited,
            // which hands its text to the form first.
            connect(b, &QPushButton::clicked, this, [this, i] { m_form.click(i); });
            row->addWidget(b);
            m_buttons.push_back(b);
        }
        layout->addLayout(row);
        resize(640, 277);
        m_form.m_refresh = [this] { fill(); };
        fill();
    }
    // The hook captures this window; left in place, the next setter called on the form would reach
    // a destroyed object.
    ~GridFormView() override { m_form.m_refresh = nullptr; }

  protected:
    // Replaces QDialog::reject so that the form itself is marked closed; its refresh then reaches
    // done(0) through fill().
    void reject() override
    {
        // Escape and the close box end the form without a handler.
        m_form.pressCloseBox();
    }

  private:
    void fill()
    {
        if (m_form.m_closed) {
            done(m_form.m_result);
            return;
        }
        m_filling = true;
        setWindowTitle(m_form.m_title);
        m_table->setRowCount(m_form.m_rows);
        m_table->setColumnCount(m_form.m_columns);
        for (int r = 0; r < m_form.m_rows; ++r)
            for (int c = 0; c < m_form.m_columns; ++c) {
                // item() is null for a cell that has none yet. The table owns the items, and later
                // refills reuse them.
                QTableWidgetItem* item = m_table->item(r, c);
                if (!item) {
                    item = new QTableWidgetItem;
                    m_table->setItem(r, c, item);
                }
                item->setText(m_form.cell(r, c));
                // With one fixed row and one fixed column, cells (0, 3) and (2, 0) are fixed and
                // (1, 1) can be edited. The fixed counts never change after construction, so a
                // background once set need not be taken back.
                const bool fixed = r < m_form.m_fixedRows || c < m_form.m_fixedColumns;
                item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
                if (fixed)
                    item->setBackground(palette().button());
            }
        for (int c = 0; c < m_form.m_columns; ++c)
            m_table->setColumnWidth(c, m_form.columnWidth(c));
        // Both button lists have the same length and order, since the form gets its buttons only
        // in its constructor.
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            m_buttons[i]->setText(m_form.m_buttons[i].text);
            m_buttons[i]->setVisible(m_form.m_buttons[i].visible);
        }
        m_filling = false;
    }

    GridForm& m_form;
    QTableWidget* m_table = nullptr;
    std::vector<QPushButton*> m_buttons;
    bool m_filling = false; // the program is filling the table
};

int runGridForm(GridForm& form, GridFormProcedure& procedure, ModalRequest& request)
{
    form.m_procedure = &procedure;
    // Detaches the handlers on every way out, exceptions included, so the form keeps no pointer to
    // a procedure that may end after this call.
    struct Ende {
        GridForm& f;
        ~Ende() { f.m_procedure = nullptr; }
    } ende{form};
    request.kind = ModalKind::Form;
    request.object = &form;
    if (request.title.isEmpty())
        request.title = form.title();
    // Hidden buttons are listed too, so in a list that starts empty the positions match the
    // indexes click() takes.
    for (int i = 0; i < form.buttonCount(); ++i)
        request.buttons << form.buttonText(i);
    const bool answeredByResponder = pendingResponders() > 0;
    const int answer = runModal(
        request,
        [&]() {
            GridFormView view(form);
            view.exec();
            return form.isClosed() ? form.result() : 0;
        },
        -1);
    if (!answeredByResponder)
        return answer;
    // After a responder the form's own state decides and runModal's answer is not used: if it
    // clicks a button whose handler calls close(5), the result is 5.
    if (form.isClosed())
        return form.result();
    reportModalFailure(QStringLiteral("form \"%1\" is still open after its responder").arg(form.title()));
    return -1;
}

} // namespace platform
