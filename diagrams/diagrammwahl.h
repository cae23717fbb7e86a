#pragma once
// The chooser that opens the editor of a diagram kind: a button for a new
// diagram and one for each diagram by name, three to a row.
#include <QString>
#include <QStringList>

/// What the chooser gives besides a diagram number.
enum Diagrammwahl : int {
    kWahlEnde = 0, ///< closed, or "zur Menüleiste"
    kWahlNeu = -1, ///< the new-diagram button
};

/// Shows the chooser titled `titel` with the text `text`, the new-diagram
/// button `neu` and the diagrams' names (cut or padded to 15 characters);
/// the number (1-based) of the diagram chosen, or kWahlEnde / kWahlNeu.
int diagrammwahl(const QString& titel, const QString& text, const QString& neu, const QStringList& namen);

/// A name cut or padded to exactly n characters.
QString festelaenge(const QString& s, int n);
/// A name padded with blanks to n characters (never cut).
QString aufgefuellt(const QString& s, int n);
