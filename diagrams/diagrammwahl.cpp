/*
 * Shows the chooser in the global dialog object, which is reset and refilled on each call, and
 * translates the pressed button into a result.
 */
#include "diagrams/diagrammwahl.h"

#include "dialogs/dialogp.h"

QString festelaenge(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

QString aufgefuellt(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), false); }

int diagrammwahl(const QString& titel, const QString& text, const QString& neu, const QStringList& namen)
{
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogtitel(d, titel);
    tdialogadd(d, 20, 0, text, 1);
    const int menue = tdialogadd(d, 220, 0, QStringLiteral("zur &Menüleiste "), 8);
    const int neuknopf = tdialogadd(d, 400, 0, neu, 9);
    // Name buttons are numbered consecutively from here, so the offset from erster gives the
    // diagram: with erster 5, button 6 is number 2.
    const int erster = d.anz + 1;
    for (int k = 1; k <= namen.size(); ++k)
        tdialogadd(d, ((k - 1) % 3) * 150 + 20, ((k - 1) / 3) * 28 + 35, festelaenge(namen[k - 1], 15), 9, 1);
    tdialoganordnen(d);
    int knopf = 0;
    tdialogdoit(d, knopf);
    if (d.keincancelbutton || knopf == menue)
        return kWahlEnde;
    if (knopf == neuknopf)
        return kWahlNeu;
    if (knopf >= erster && knopf < erster + int(namen.size()))
        return knopf - erster + 1;
    // A button number matching none of the above, such as the initial 0, counts as closed.
    return kWahlEnde;
}
