#pragma once
// The four-point picker: the user clicks the corners of a quadrilateral on
// the sheet one after another while rubber-band lines follow the pointer;
// a complete figure goes to the hook `tuewas`. The zone assignment (`tvier`)
// is the picker's one use: every borehole layer whose reference point lies
// inside the clicked quadrilateral gets the classes chosen in the group
// assignment dialog. It is an input mode of the client window: a right
// click starts the figure again, any key ends the mode.
#include "base/eingabemodus.h"

#include <vector>

/// The picker of a free quadrilateral.
class tfourknot
{
  public:
    virtual ~tfourknot() = default;

    int anz = 0;                 ///< corners clicked so far, 0..4
    double xxx[5] = {}, yyy[5] = {}; ///< corners P1..P4 in world coordinates (entry 0 unused)
    bool aktiv = false;          ///< picking is on
    bool seistreng = true;       ///< the corners must run counter-clockwise
    bool mitfenstertext = true;  ///< the pointer position is shown in the status bar
    int xmo1 = -1, ymo1 = -1;    ///< the last pointer position handled (client pixels)
    double xakt = 0, yakt = 0;   ///< end of the rubber band as last drawn
    double xur = 0, yur = 0;     ///< the pointer position in world coordinates

    /// Starts picking (the corners clicked so far stay).
    void info();
    void setzeseistreng(bool streng) { seistreng = streng; }
    /// Pointer moved; false when off or at the pixel handled last.
    bool wmmousemove(int xmo, int ymo);
    /// A left click takes the pointer's last position as the next corner; false when off.
    bool wmlbuttondown(int xmo, int ymo);
    /// A right click drops the corners; false when off.
    bool wmrbuttondown(int xmo, int ymo);
    /// Switches picking off.
    void deinit() { aktiv = false; }
    /// Whether (x, y) lies inside the quadrilateral P1..P4 (either corner order).
    bool istimviereck(double x, double y) const;
    /// Whether (x, y) lies strictly inside the counter-clockwise quadrilateral.
    bool istxyimviereck(double xt, double yt) const;
    /// Draws the rubber band in world coordinates (the scene's overlay).
    void gummibandzeichnen() const;

  protected:
    /// A figure is complete (corners in xxx, yyy; anz is 4).
    virtual void tuewas() {}

  private:
    void neuzeichnen() const;
};

/// The assignment of homogeneous-zone classes by four clicked points.
class tvier : public tfourknot, public Eingabemodus
{
  public:
    /// One collected layer.
    struct rrks_schicht {
        int rksnr = 0;  ///< profile number
        int schnr = 0;  ///< layer number
    };
    double xx[5] = {}, yy[5] = {};          ///< corners of the last completed quadrilateral
    std::vector<rrks_schicht> rks_schicht;  ///< the layers collected last

    tvier() { setzeseistreng(false); }
    /// Explanation dialog, then the mode starts with no corners; false when cancelled.
    bool infonew();

    bool mausbewegt(int x, int y) override { return wmmousemove(x, y); }
    bool linksunten(int x, int y) override { return wmlbuttondown(x, y); }
    bool rechtsunten(int x, int y) override { return wmrbuttondown(x, y); }
    /// Any key ends the mode.
    bool tastedrueck(int vk) override;
    void beendet() override;

  protected:
    void tuewas() override;
};

/// The program's zone assignment by four points.
tvier& vier();
