/*
 * Runs the modal grid in which one drawing table is edited. setzeakttab has to name the table
 * before zeigen, which fills the grid from it and then gets the buttons back through buttonClicked
 * while the form runs. The grid cells hold the working text and m_uberschrift1 and m_uberschrift2
 * the working headings, so sorting and exchanging leave the table alone. OK checks the depths
 * first, then copies cells and headings into the table and sorts it.
 */
#include "cad/tabellecadwerte.h"

#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/objekt.h"
#include "dialogs/gitterwerte.h"
#include "platform/messagebox.h"

#include <algorithm>

namespace
{

/// The form's messages: untranslated, with the error symbol and one button.
void fehlermeldung(const QString& text)
{
    platform::messageBox(QStringLiteral("Fehler"), text, {QStringLiteral("Abbrechen")}, 1, 1,
                         platform::MessageIcon::Error);
}

} // namespace

TTUCollecabellenwerte& TUCollecabellenwerte()
{
    static TTUCollecabellenwerte form;
    return form;
}

void TTUCollecabellenwerte::setzeakttab(tucollectabelle& myctabelle)
{
    // The address is kept and no copy is made, so the table has to outlive the next zeigen.
    ctabelle = &myctabelle;
    aktspalte1 = 1;
    aktspalte2 = 2;
    mituberschrift = 5;
}

bool TTUCollecabellenwerte::zeigen()
{
    if (!ctabelle)
        return false;
    // The captions stand in the order of Knopf, because buttonClicked switches on the index of the
    // button.
    platform::GridForm form(uebersetzedialogtext(QStringLiteral("Tabellenwerte")),
                            {QStringLiteral("&OK"), uebersetzedialogtext(QStringLiteral("&Abbruch")),
                             uebersetzedialogtext(QStringLiteral("&Zeilen sortieren")),
                             uebersetzedialogtext(QStringLiteral("S&palten tauschen"))},
                            OKButton, 2, 1);
    // The handlers reach the grid through m_form. It points to a local object, so it is set before
    // boedeneinfuegen and cleared as soon as the form has ended.
    m_form = &form;
    changedaten = false;
    boedeneinfuegen();
    platform::ModalRequest request;
    const int ergebnis = platform::runGridForm(form, *this, request);
    m_form = nullptr;
    return ergebnis == 1;
}

void TTUCollecabellenwerte::boedeneinfuegen()
{
    const tucollectabelle& t = *ctabelle;
    platform::GridForm& f = *m_form;
    const int zeilen = std::clamp(t.anzzeilen, 0, kMaxTabellenzeilen);
    const int spalten = std::clamp(t.anzspalten, 1, kMaxTabellenspalten);
    // Two heading rows and one column of row numbers are added. A table of 3 rows and 4 columns
    // gives a grid of 5 by 5, with table row r in grid row r + 1.
    f.setSize(zeilen + 2, spalten + 1);
    f.setColumnWidth(0, 24);
    for (int c = 1; c <= spalten; ++c)
        f.setColumnWidth(c, 88);
    m_uberschrift1 = t.tabuberschrift1;
    m_uberschrift2 = t.tabuberschrift2;
    for (int c = 1; c <= spalten; ++c) {
        f.setCell(0, c, t.tabuberschrift1[size_t(c - 1)]);
        f.setCell(1, c, t.tabuberschrift2[size_t(c - 1)]);
    }
    for (int r = 1; r <= zeilen; ++r) {
        f.setCell(r + 1, 0, QString::number(r));
        f.setCell(r + 1, 1, realzutext(6, 3, t.tabzeile[size_t(r)].tiefe));
        for (int c = 2; c <= spalten; ++c)
            f.setCell(r + 1, c, t.tabzeile[size_t(r)].wert[size_t(c - 2)]);
    }
}

// Runs over the whole grid before boedenlesen stores anything, so that a bad depth in a late row
// cannot leave the table half written.
bool TTUCollecabellenwerte::tiefenpruefen()
{
    platform::GridForm& f = *m_form;
    for (int g = 2; g < f.rowCount(); ++g) {
        double d = 0;
        if (!textzureal(f.cell(g, 1), d)) {
            fehlermeldung(QStringLiteral("Eingabefehler (Tiefe) in Zeile ") + QString::number(g - 1));
            return false;
        }
    }
    return true;
}

bool TTUCollecabellenwerte::boedenlesen()
{
    if (!tiefenpruefen())
        return false;
    tucollectabelle& t = *ctabelle;
    platform::GridForm& f = *m_form;
    for (int g = 2; g < f.rowCount(); ++g) {
        tucollectabzeile& z = t.tabzeile[size_t(g - 1)];
        // A depth left as shown keeps its digits beyond the three shown.
        double d = z.tiefe;
        feldzahl(f.cell(g, 1), z.tiefe, 3, d);
        changedaten = changedaten || d != z.tiefe;
        z.tiefe = d;
        for (int c = 2; c < f.columnCount(); ++c) {
            QString& zelle = z.wert[size_t(c - 2)];
            // The comparison has to come before the assignment below it, which overwrites the old
            // text.
            changedaten = changedaten || f.cell(g, c) != zelle;
            zelle = f.cell(g, c);
        }
    }
    return true;
}

void TTUCollecabellenwerte::buttonClicked(platform::GridForm& form, int index)
{
    switch (index) {
    case OKButton:
        OKButtonClick();
        break;
    case CanButton:
        form.close(2);
        break;
    case SortButton:
        SortButtonClick();
        break;
    case Spaltentauschen:
        SpaltentauschenClick();
        break;
    default:
        break;
    }
}

void TTUCollecabellenwerte::OKButtonClick()
{
    if (!boedenlesen())
        return;
    tucollectabelle& t = *ctabelle;
    if (t.tabuberschrift1 != m_uberschrift1 || t.tabuberschrift2 != m_uberschrift2)
        changedaten = true;
    t.tabuberschrift1 = m_uberschrift1;
    t.tabuberschrift2 = m_uberschrift2;
    // Comes after the cells are stored, so that the sorting works on the new depths.
    t.sortieren();
    m_form->close(1);
}

void TTUCollecabellenwerte::SortButtonClick()
{
    if (tiefenpruefen() &&
        gitterzeilensortieren(*m_form, [](const QString& t, double& d) { return textzureal(t, d); }))
        changedaten = true;
}

void TTUCollecabellenwerte::SpaltentauschenClick()
{
    if (!tiefenpruefen())
        return;
    // The depth column takes no part in the exchange. With anzspalten 2 one value column remains
    // and there is nothing to exchange.
    const int wertspalten = std::clamp(ctabelle->anzspalten, 1, kMaxTabellenspalten) - 1;
    if (wertspalten <= 1) {
        fehlermeldung(QStringLiteral("Nichts zum tauschen! Nur eine Spalte vorhanden !"));
        return;
    }
    if (!spaltentauschenwaehlen(wertspalten, aktspalte1, aktspalte2, mituberschrift))
        return;
    if (aktspalte1 == aktspalte2) {
        fehlermeldung(QStringLiteral("Nichts zum Tauschen! Angegebene Spaltennumern sind gleich !"));
        return;
    }
    // The headings change in the grid and in the form's copy; the table
    // takes them with OK.
    if (mituberschrift == 5) {
        // Heading 0 belongs to the depth, so value column 1 has its heading at index 1 and the
        // number needs no shift.
        std::swap(m_uberschrift1[size_t(aktspalte1)], m_uberschrift1[size_t(aktspalte2)]);
        std::swap(m_uberschrift2[size_t(aktspalte1)], m_uberschrift2[size_t(aktspalte2)]);
    }
    gitterspaltentauschen(*m_form, aktspalte1, aktspalte2, mituberschrift == 5 ? 0 : 2);
    changedaten = true;
}
