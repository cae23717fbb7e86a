#pragma once
// A modal form that holds one grid of editable texts and a row of push
// buttons below it. The grid's first rows and first columns may be fixed
// (headings and row numbers: shown, not edited by a person). The program
// works on the form's texts; the real window shows them and writes back
// what a person types. Test responders receive the form (kind Form,
// `object` pointing at the GridForm) and act on it as a person would.
#include "platform/modal.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform
{

class GridForm;
class GridFormView;

/// What the program answers to what happens in its form.
class GridFormProcedure
{
  public:
    virtual ~GridFormProcedure() = default;
    /// Button `index` (0-based) was clicked.
    virtual void buttonClicked(GridForm& form, int index) {}
    /// The right mouse button went down on the grid.
    virtual void rightClicked(GridForm& form) {}
};

/// The form: its texts, sizes and buttons.
class GridForm
{
  public:
    /// `buttons`: the captions; `defaultButton` is pressed by Enter outside
    /// the grid; the close box ends the form with result 0 and calls nothing.
    GridForm(const QString& title, const QStringList& buttons, int defaultButton, int fixedRows, int fixedColumns);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }
    /// New size; texts inside the new size stay, new cells are empty.
    void setSize(int rows, int columns);
    /// A cell's text; empty outside the grid.
    QString cell(int row, int column) const;
    /// Sets a cell's text; ignored outside the grid.
    void setCell(int row, int column, const QString& text);
    void setColumnWidth(int column, int pixels);
    int columnWidth(int column) const;
    int buttonCount() const { return int(m_buttons.size()); }
    QString buttonText(int index) const;
    void setButtonText(int index, const QString& text);
    bool isButtonVisible(int index) const;
    void setButtonVisible(int index, bool visible);
    /// Ends the form; runGridForm returns `result`.
    void close(int result);
    bool isClosed() const { return m_closed; }
    int result() const { return m_result; }

    // What a person does (also used by test responders) -----------------------
    /// Clicks a visible button.
    bool click(int index);
    /// Types into a cell that is not fixed.
    bool typeCell(int row, int column, const QString& text);
    /// A right click on the grid.
    void rightClick();
    /// The close box: the form ends with result 0, no handler runs.
    void pressCloseBox();

  private:
    friend class GridFormView;
    friend int runGridForm(GridForm&, GridFormProcedure&, ModalRequest&);
    struct Button {
        QString text;        ///< caption
        bool visible = true; ///< shown
    };
    void changed();

    QString m_title;                ///< caption of the window
    std::vector<Button> m_buttons;  ///< the buttons in order
    int m_defaultButton = 0;        ///< the button Enter presses
    int m_fixedRows = 0;            ///< heading rows
    int m_fixedColumns = 0;         ///< heading columns
    int m_rows = 0;                 ///< rows of the grid
    int m_columns = 0;              ///< columns of the grid
    std::vector<QStringList> m_cells; ///< texts, row by row
    std::vector<int> m_widths;      ///< column widths in pixels
    bool m_closed = false;          ///< the form has ended
    int m_result = 0;               ///< its result
    GridFormProcedure* m_procedure = nullptr; ///< the handlers while it runs
    std::function<void()> m_refresh;          ///< the shown window takes the texts again
};

/// Runs the form modally through runModal (kind Form). A responder may act
/// on it and return; a form still open after its responder is a test
/// failure (result -1).
int runGridForm(GridForm& form, GridFormProcedure& procedure, ModalRequest& request);

} // namespace platform
