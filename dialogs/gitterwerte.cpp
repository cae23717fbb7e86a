/*
 * Sorts the rows of a grid by the number in column 1, swaps two value columns, and asks the user
 * which two to swap. The question only fills in a and b; the caller passes them on to the swap.
 * Both swaps work directly on the cell texts.
 */
#include "dialogs/gitterwerte.h"

#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "platform/gridform.h"

#include <algorithm>

bool gitterzeilensortieren(platform::GridForm& f, const Tiefenleser& tiefe)
{
    // Starts from 0, so a cell for which tiefe sets nothing sorts as 0.
    auto zahl = [&](int g) {
        double d = 0;
        tiefe(f.cell(g, 1), d);
        return d;
    };
    bool bewegt = false;
    // An exchange sort from row 2 on; rows 0 and 1 and column 0 stay put. Cells are read again for
    // each comparison because a swap changes row p.
    for (int p = 2; p < f.rowCount(); ++p)
        for (int q = p + 1; q < f.rowCount(); ++q)
            if (zahl(q) < zahl(p)) {
                for (int c = 1; c < f.columnCount(); ++c) {
                    const QString x = f.cell(p, c);
                    f.setCell(p, c, f.cell(q, c));
                    f.setCell(q, c, x);
                }
                bewegt = true;
            }
    return bewegt;
}

void gitterspaltentauschen(platform::GridForm& f, int a, int b, int abzeile)
{
    for (int g = abzeile; g < f.rowCount(); ++g) {
        // Value columns count from 1 and sit one further right in the grid: a = 1 is column 2.
        const QString x = f.cell(g, a + 1);
        f.setCell(g, a + 1, f.cell(g, b + 1));
        f.setCell(g, b + 1, x);
    }
}

bool spaltentauschenwaehlen(int wertspalten, int& a, int& b, int& mituberschrift)
{
    QString liste;
    for (int c = 1; c <= wertspalten; ++c)
        liste += intzutext(c, 2) + QLatin1Char('|');
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Spalten tauschen"));
    d.add(0, 0, QStringLiteral("Spalte A"), 1);
    const int ea = d.addcombo(120, 0, liste, 60, 120, std::clamp(a, 1, wertspalten), 1);
    d.add(0, 32, QStringLiteral("Spalte B"), 1);
    const int eb = d.addcombo(120, 32, liste, 60, 120, std::clamp(b, 1, wertspalten), 1);
    const int mit =
        d.add(0, 64, QStringLiteral("Ü&berschriften auch tauschen"), d.setze56(mituberschrift == 5));
    d.add(0, 104, QStringLiteral("&OK        "), 8);
    // "Abbruch" is an ordinary button; the close box ends the dialog as OK
    // does, with what it shows.
    const int abbruch = d.add(150, 104, QStringLiteral("&Abbruch   "), 9);
    d.setzeabbruchliest();
    // On cancel a, b and mituberschrift keep their old values.
    if (const int knopf = d.doit(); knopf == abbruch || knopf < 1)
        return false;
    a = std::clamp(d.getlistcombosel(ea), 1, wertspalten);
    b = std::clamp(d.getlistcombosel(eb), 1, wertspalten);
    mituberschrift = d.getbool56(mit);
    return true;
}
