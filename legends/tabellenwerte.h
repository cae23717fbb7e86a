#pragma once
// The values form of the tables: the depths and cells of one table in a
// grid, with sorting, column swapping and, for a heat-extraction table,
// the specific extraction alone with a factor for every row.
#include "legends/tabelle.h"
#include "platform/gridform.h"

#include <QString>

class ttabelle;

/// The values form (one for the whole run).
class TTabellenwerte : public platform::GridFormProcedure
{
  public:
    /// The buttons of the form, in order.
    enum Knopf { OKButton, CanButton, SortButton, Spaltentauschen, WerteChangeButton };

    TTabellenwerte();
    /// The table to edit next and its mode.
    void setzeakttab(int nakttab, bool nichbinerwaerme, bool nmitmaechtigkeit);
    /// The mode as the base-data dialog sets it.
    void setze_erdwaerme(bool nichbinerwaerme, bool nmitmaechtigkeit);
    /// Shows the form on the table set last; true when it closed with OK.
    bool zeigen();

    /// Fills the grid from the table.
    void tabellefuellen();
    /// Checks the grid and writes it into the table; false on an input error.
    bool tabellelesen();

    void buttonClicked(platform::GridForm& form, int index) override;
    void rightClicked(platform::GridForm& form) override;

    bool mitmaechtigkeit = false;  ///< the table has a thickness column
    bool ichbinerwaerme = false;   ///< heat-extraction mode
    bool changedaten = false;      ///< something was changed while the form was open
    int spalte_entzugsleistung = 2; ///< column of the specific extraction, the depth column counted as 1
    int aktspalte1 = 1, aktspalte2 = 2; ///< the value columns of the last swap
    int mituberschrift = 5;        ///< swap the headings too (5 yes, 6 no)
    int akttab = 1;                ///< the table being edited
    QString sneuerfaktor = QStringLiteral("1.0"); ///< the last factor

  private:
    ttabelle& tab() const;
    /// The depth check of every data row; false (with the message) on the first bad one.
    bool tiefenpruefen();
    void ok();
    void abbruch();
    void sortieren();
    void spaltentauschen();
    void werteaendern();
    void FormShow();

    platform::GridForm* m_form = nullptr; ///< the form while it is shown
    /// The table's rows as they were when the form opened, given back when
    /// it is cancelled; held only while the form is shown.
    std::unique_ptr<Tabellenzeilen> m_vorher;
};

/// The program's values form.
TTabellenwerte& tabellenwerte();
