#pragma once
// The move tool: one press-drag-release moves one object (a profile, a
// probing, a gauge, a CPT, a table, a diagram, a measuring rod or a legend)
// or everything on the sheet, after one undo snapshot; then the tool
// switches itself off. Without Shift held at the press an object moves
// horizontally only (legends always both ways); moving everything follows
// Shift (horizontal only) and Ctrl (vertical only, by shifting the
// picture's lower edge level).
#include "base/eingabemodus.h"
#include "sheet/blattobjekte.h"

/// The move tool (one for the program's run).
class Verschiebewerkzeug : public Eingabemodus
{
  public:
    /// Switches the tool on for one object (was 1) or everything (was 2);
    /// with `mit` a dialog explains it first (false when cancelled).
    bool info(bool mit, int was);
    /// Switches the tool off.
    void reset();
    /// True while the tool is on.
    bool aktiv() const;
    /// Draws the drag box (or the outlines of everything) at the current offset (scene paint).
    void kastenzeichnen() const;

    bool linksunten(int x, int y) override;
    bool mausbewegt(int x, int y) override;
    bool linksoben(int x, int y) override;
    bool tasteloslassen(int vk) override;
    bool bleibtbeibefehl(int id) const override { return id == 201; }
    void beendet() override;

    bool alleobjekte = true;   ///< moves everything (else one object)
    int xy_x_y = 0;            ///< everything: 0 both directions, 1 horizontal only, 2 vertical only
    bool shifttastegedrueckt = false; ///< Shift was down at the press
    bool blimausunten = false; ///< the left button went down while the tool was on
    bool gefunden = false;     ///< one object: the press found an object
    Verschiebefund fund;       ///< the object found
    double x0 = 0, y0 = 0;     ///< press point (world, or sheet millimetres for a legend)
    double dx = 0, dy = 0;     ///< current drag offset

  private:
    /// The point under the pixel in the unit of the found object.
    void punkt(int x, int y, double& px, double& py) const;
};

/// The program's move tool.
Verschiebewerkzeug& verschiebewerkzeug();
