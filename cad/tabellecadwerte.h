#pragma once
// The values form of the tables of the free drawing: the depths and cells
// of one table in a grid, with sorting by depth and exchanging two value
// columns. The form changes the table only when it closes with OK; a cancel
// or the close box leaves the table as it was, headings included.
#include "platform/gridform.h"

#include <QString>
#include <array>

struct tucollectabelle;

/// The values form (one for the whole run).
class TTUCollecabellenwerte : public platform::GridFormProcedure
{
  public:
    /// The buttons of the form, in order.
    enum Knopf { OKButton, CanButton, SortButton, Spaltentauschen };

    /// The table to edit next; the exchange choices start at 1, 2 and
    /// headings too.
    void setzeakttab(tucollectabelle& myctabelle);
    /// Shows the form on that table; true when it closed with OK.
    bool zeigen();

    void buttonClicked(platform::GridForm& form, int index) override;

    bool changedaten = false;           ///< the form changed the table or reordered the grid
    int aktspalte1 = 1, aktspalte2 = 2; ///< the value columns of the last exchange (from 1)
    int mituberschrift = 5;             ///< exchange the headings too (5 yes, 6 no)

  private:
    /// Fills the grid from the table.
    void boedeneinfuegen();
    /// Checks the depths and writes the grid into the table; false (with
    /// the message) on a depth that is no number.
    bool boedenlesen();
    /// The depth check of every row.
    bool tiefenpruefen();
    void OKButtonClick();
    void SortButtonClick();
    void SpaltentauschenClick();

    tucollectabelle* ctabelle = nullptr;  ///< the table being edited
    platform::GridForm* m_form = nullptr; ///< the form while it is shown
    /// The headings as the grid shows them; they reach the table with OK.
    std::array<QString, 8> m_uberschrift1{}, m_uberschrift2{};
};

/// The program's values form of the free drawing's tables.
TTUCollecabellenwerte& TUCollecabellenwerte();
