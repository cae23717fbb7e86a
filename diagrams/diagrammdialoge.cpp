/*
 * Builds and evaluates the dialog parts that diagram editors share. The loop shows the chooser,
 * turns a pressed button into a diagram number and passes that to the caller's callbacks until one
 * of them or the user ends it. The geometry rows are built first and keep their control numbers,
 * with which the edits are read back later.
 */
#include "diagrams/diagrammdialoge.h"

#include "base/dateiliste.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"

QString aufgefuellt(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), false); }

QString festelaenge(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

QString dialogzahl(double v) { return realzutext(10, 3, v); }

int diagrammwaehlen(const QString& titel, const QString& text, const QStringList& namen, const QString& neu)
{
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogtitel(d, titel);
    tdialogadd(d, 20, 0, text, 1);
    const int menue = tdialogadd(d, 220, 0, QStringLiteral("zur &Menüleiste "), 8);
    const int neuknopf = tdialogadd(d, 400, 0, neu, 9);
    // The name buttons take the control numbers from here on, so no other control may be added
    // before the loop ends. With erster 5, button 7 is diagram 3.
    const int erster = d.anz + 1;
    // Three to a row: k = 5 lands at x = 170, y = 63.
    for (int k = 1; k <= namen.size(); ++k)
        tdialogadd(d, ((k - 1) % 3) * 150 + 20, ((k - 1) / 3) * 28 + 35, festelaenge(namen[k - 1], 15), 9, 1);
    tdialoganordnen(d);
    int knopf = 0;
    tdialogdoit(d, knopf);
    if (d.keincancelbutton || knopf == menue)
        return kWahlEnde;
    if (knopf == neuknopf)
        return kWahlNeu;
    if (knopf >= erster && knopf < erster + namen.size())
        return knopf - erster + 1;
    return kWahlEnde;
}

bool diagrammwahlschleife(const QString& titel, const QString& text, const QString& neu,
                          const std::function<QStringList()>& namen, const std::function<int()>& anlegen,
                          const std::function<bool(int&)>& bearbeiten)
{
    bool gewaehlt = false;
    for (;;) {
        // The names are fetched anew on each pass, so diagrams added or renamed meanwhile show up.
        const int wahl = diagrammwaehlen(titel, text, namen(), neu);
        if (wahl == kWahlEnde)
            break;
        int nr = wahl == kWahlNeu ? anlegen() : wahl;
        if (nr < 1)
            break;
        // Set before editing, so the result is true even if bearbeiten ends the loop at once.
        gewaehlt = true;
        if (!bearbeiten(nr))
            break;
    }
    return gewaehlt;
}

Geometriezeilen::Geometriezeilen(tdiajobu& d, int& y, const Diagrammgeometrie& g, double tiefe)
{
    // Closes the bracket that each row label opens.
    const QString einheit = holeeinheitkurz() + QStringLiteral("]");
    auto zeile = [&](const QString& label, double wert) {
        // Advances before placing: y = 100 puts the rows at 126 to 256 and leaves y at the last
        // one.
        y += 26;
        d.add(0, y, label + einheit, 1);
        return d.add(200, y, dialogzahl(wert), 3);
    };
    links = zeile(QStringLiteral("x ["), g.links);
    oben = zeile(QStringLiteral("Höhe  ["), g.oben);
    doben = zeile(QStringLiteral("Höhenversatz  ["), g.doben);
    breite = zeile(QStringLiteral("Diagrammbreite ["), g.breite);
    hoehe = zeile(QStringLiteral("Diagrammtiefe ["), g.hoehe);
    dhoehe = zeile(QStringLiteral("Delta Tiefe ["), tiefe);
}

void Geometriezeilen::lesen(const tdiajobu& d, Diagrammgeometrie& g, double& tiefe, bool tiefewiegetippt) const
{
    d.getdoub(links, g.links);
    d.getdoub(oben, g.oben);
    d.getdoub(doben, g.doben);
    d.getdoub(breite, g.breite);
    d.getdoub(hoehe, g.hoehe);
    // Read into a copy so that a refused entry leaves tiefe alone: 0 typed over 0.5 keeps 0.5
    // unless tiefewiegetippt.
    double neu = tiefe;
    d.getdoub(dhoehe, neu);
    if (neu > 0 || tiefewiegetippt)
        tiefe = neu;
}
