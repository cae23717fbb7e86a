#pragma once
// Dialog pieces that the editors of the diagram kinds share: the chooser of
// a diagram and the rows of the box in the base-data dialog.
#include "diagrams/diagrammrahmen.h"

#include <QString>
#include <QStringList>

class tdiajobu;

/// A text padded with blanks to n characters (never cut).
QString aufgefuellt(const QString& s, int n);
/// A name cut or padded to exactly n characters.
QString festelaenge(const QString& s, int n);
/// A real as the base-data dialogs show it (width 10, 3 decimals).
QString dialogzahl(double v);

/// What the chooser of an editor returned.
constexpr int kWahlEnde = -1; ///< closed or "zur &Menüleiste ": the editor ends
constexpr int kWahlNeu = 0;   ///< "&neues    "
/// The chooser of a diagram editor titled `titel`: the text, the default
/// button "zur &Menüleiste ", "&neues    " and one button per diagram name
/// in three columns. kWahlEnde, kWahlNeu or the number of the diagram.
int diagrammwaehlen(const QString& titel, const QString& text, const QStringList& namen);

/// The edits of the box rows of a base-data dialog: x, height, height
/// offset, width, depth and depth spacing, each in the length unit.
struct Geometriezeilen {
    int links = 0, oben = 0, doben = 0, breite = 0, hoehe = 0, dhoehe = 0; ///< their control numbers

    /// Adds the six rows to d, each 26 below y (y moves on).
    Geometriezeilen(tdiajobu& d, int& y, const Diagrammgeometrie& g, double dhoehe);
    /// Takes the edited box; a depth spacing that is not positive would
    /// never end the depth grid, so it is refused and the former one stays.
    void lesen(const tdiajobu& d, Diagrammgeometrie& g, double& dhoehe) const;
};
