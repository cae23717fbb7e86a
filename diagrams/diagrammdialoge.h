#pragma once
// Dialog pieces that the editors of the diagram kinds share: the chooser of
// a diagram and the rows of the box in the base-data dialog.
#include "diagrams/diagrammrahmen.h"

#include <QString>
#include <QStringList>
#include <functional>

class tdiajobu;

/// A text padded with blanks to n characters (never cut).
QString aufgefuellt(const QString& s, int n);
/// A name cut or padded to exactly n characters.
QString festelaenge(const QString& s, int n);
/// A real as the base-data dialogs show it (width 10, 3 decimals).
QString dialogzahl(double v);

/// What the chooser of an editor returned.
constexpr int kWahlEnde = -1; ///< closed or "zur &Menüleiste ": the editor ends
constexpr int kWahlNeu = 0;   ///< the new-diagram button
/// The chooser of a diagram editor titled `titel`: the text, the default
/// button "zur &Menüleiste ", the new-diagram button `neu` and one button
/// per diagram name (cut or padded to 15 characters) in three columns.
/// kWahlEnde, kWahlNeu or the number (1-based) of the diagram.
int diagrammwaehlen(const QString& titel, const QString& text, const QStringList& namen,
                    const QString& neu = QStringLiteral("&neues    "));
/// The chooser loop of a diagram editor: shows the chooser (see
/// diagrammwaehlen) with the names `namen` gives until it is closed. The
/// new-diagram button calls `anlegen`, which makes the diagram and returns
/// its number (0 when there is no room: the loop ends); a diagram's button
/// and a new diagram call `bearbeiten` on its number (false: the loop ends).
/// True when a diagram was opened.
bool diagrammwahlschleife(const QString& titel, const QString& text, const QString& neu,
                          const std::function<QStringList()>& namen, const std::function<int()>& anlegen,
                          const std::function<bool(int&)>& bearbeiten);

/// The edits of the box rows of a base-data dialog: x, height, height
/// offset, width, depth and depth spacing, each in the length unit.
struct Geometriezeilen {
    int links = 0, oben = 0, doben = 0, breite = 0, hoehe = 0, dhoehe = 0; ///< their control numbers

    /// Adds the six rows to d, each 26 below y (y moves on).
    Geometriezeilen(tdiajobu& d, int& y, const Diagrammgeometrie& g, double dhoehe);
    /// Takes the edited box. A depth spacing that is not positive is taken
    /// as typed where `tiefewiegetippt` (the drawing then leaves the depth
    /// grid out), else it is refused and the former one stays.
    void lesen(const tdiajobu& d, Diagrammgeometrie& g, double& dhoehe, bool tiefewiegetippt) const;
};
