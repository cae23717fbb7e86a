#pragma once
// What the legends share: the conversion of a client pixel into sheet
// millimetres for their hit tests, and the line readers of their blocks.
#include "base/wertebereich.h"
#include "base/zahlen.h"

#include <QString>
#include <QtGlobal>
#include <functional>

class DialogBuilder;

/// Gives the next line of a block; false when there is none.
using Zeilenleser = std::function<bool(QString&)>;

/// The sheet point (x, y) in mm under client pixel (xmo, ymo), for a
/// picture whose plot space pxa..pxb, pya..pyb (scaled to device units by
/// faktor × 12768 / vergroesserungstandard) shows the map mxa..mxb,
/// mya..myb. False when the scale is degenerate.
bool legendenblattpunkt(double faktor, qint32 xmo, qint32 ymo, double pxa, double pxb, double pya, double pyb,
                        double mxa, double mxb, double mya, double myb, double& x, double& y);

/// The width of a text at the current character size in millimetres on a
/// sheet `blatthoehe` mm high, worked out from the advances of its
/// characters in device units alone. It does not depend on the plot space
/// or the map in force, so a legend that sizes its box by it gets the same
/// size whatever box it held before (measured in a map made from its own
/// box, the size would change in its last digits from one paint to the
/// next). 0 on a sheet without height.
double textbreiteaufblatt(const QString& text, double blatthoehe);
/// The height of n lines (the distance linefd(n) moves) at the current
/// character size in millimetres on a sheet `blatthoehe` mm high, likewise
/// independent of the plot space and the map.
double zeilenhoeheaufblatt(double n, double blatthoehe);

/// Keeps the kernel's plot space, character space, map, character size and
/// fill entry 100 while a legend draws, and puts them back at its end.
class Kernelzustand
{
  public:
    Kernelzustand();
    ~Kernelzustand();
    Kernelzustand(const Kernelzustand&) = delete;
    Kernelzustand& operator=(const Kernelzustand&) = delete;

  private:
    double px1, px2, py1, py2, cx1, cx2, cy1, cy2, mx1, mx2, my1, my2, groesse;
    rcolor_ext fuellung100;
};

/// Reads a line holding one real; false when there is none or it is no number.
bool liesreell(const Zeilenleser& zeile, double& wert);
/// Reads a line holding one whole number; false when there is none or it is no number.
bool liesganz(const Zeilenleser& zeile, qint32& wert);

/// The frame of a legend whose text lines grow from an anchor: the anchor
/// and the box the last drawing found. The general and the text legend
/// are placed and hit through it.
struct tlegendenkasten {
    double xleg = 50.0, yleg = 50.0; ///< anchor: the baseline start of the first line
    double xllegende = 50.0, xrlegende = 50.0; ///< left and right edge of the box (last drawing)
    double yulegende = 50.0, yolegende = 50.0; ///< lower and upper edge of the box (last drawing)
    double legrandlinks = 0.0, legrandoben = 0.0; ///< box edge minus anchor, left and top
    double xleghilf = 50.0;          ///< left edge of the column being filled
    double xmax = 0.0, ymax = 0.0;   ///< end point of the last line written

    /// Moves the legend so that the lower left corner of its box is (nx, ny).
    void xysetzen(double nx, double ny);
    /// The lower left corner of the box of the last drawing.
    void getxy(double& nx, double& ny) const
    {
        nx = xllegende;
        ny = yulegende;
    }
    /// True when the sheet point lies strictly inside the box.
    bool imkasten(double x, double y) const
    {
        return xllegende < x && x < xrlegende && yulegende < y && y < yolegende;
    }
    /// Hit test of the move tool at client pixel (xmo, ymo) with the tool's
    /// plot space (nxpa..nypb) and map (nxma..nymb): on a hit of the shown
    /// box itab is 1 and the point, the offsets to the lower left corner and
    /// the box size are returned; otherwise itab is 0.
    void kastenverschieben(bool gezeigt, qint32& itab, double& x1, double& y1, double& dx, double& dy,
                           double& dxdelta, double& dydelta, qint32 xmo, qint32 ymo, double nxpa, double nxpb,
                           double nypa, double nypb, double nxma, double nxmb, double nyma, double nymb) const;
    /// Grows the box to the current kernel position (the end of an entry).
    void wachsen();
    /// Outlines the box with the named pen "Legendeumrahmung".
    void rahmenzeichnen() const;
    /// Fills the box with an RGB colour through fill entry 100, which keeps it.
    void kastenfuellen(quint8 r, quint8 g, quint8 b) const;
};

/// The box of a legend placed by its upper left corner in sheet millimetres
/// with a width and a height (the soil and the ram-sounding legend), with
/// the scene's mapping it was last given.
struct tlegendenrechteck {
    quint8 mitlegende = 6;       ///< the legend is shown (5/6)
    double verhaelt = 1.0;       ///< sheet factor handed over by the scene
    double breiteinmm = 420, hoeheinmm = 297; ///< sheet size in mm
    double mx_mx = 1, my_my = 1; ///< scene world units per sheet millimetre in x and y
    double xma = 0, yma = 0, xmb = 1, ymb = 1; ///< the box in sheet mm
    double xpa = 0, ypa = 0, xpb = 1, ypb = 1; ///< the box in plot-space units
    double oben = 84.0;          ///< upper edge in sheet mm
    double links = 30.0;         ///< left edge in sheet mm
    double lbreite = 45.0;       ///< width in mm
    double lhoehe = 80.0;        ///< height in mm

    /// Takes the scene's mapping (world range xm, plot space xp), the sheet
    /// factor and the sheet size in mm.
    void initgrundwerte(double xm1, double ym1, double xm2, double ym2, double xp1, double yp1, double xp2,
                        double yp2, double verhaeltnis, double blattbreite, double blatthoehe);
    /// Moves the box so that its lower left corner is (nx, ny).
    void xysetzen(double nx, double ny)
    {
        links = nx;
        oben = ny + lhoehe;
    }
    /// The lower left corner of the box.
    void getxy(double& nx, double& ny) const
    {
        nx = links;
        ny = oben - lhoehe;
    }
    /// True when the sheet point (x, y) in mm lies strictly inside the shown box.
    bool istdrin(double x, double y) const
    {
        return mitlegende != 6 && links < x && x < links + lbreite && oben - lhoehe < y && y < oben;
    }

    /// The sheet point under client pixel (xmo, ymo) through the box's own
    /// frame; true when the shown box holds it.
    bool getroffen(qint32 xmo, qint32 ymo);
    /// Hit test of the move tool at client pixel (xmo, ymo) with the tool's
    /// plot space (nxpa..nypb) and map (nxma..nymb): on a hit of the shown
    /// box ileg is 1 and the point, the offsets to the lower left corner and
    /// the box size are returned; otherwise ileg is 0. False when the scale
    /// of the shown box is degenerate.
    bool findenfuerverschieben(qint32& ileg, double& x1, double& y1, double& dx, double& dy, double& dxdelta,
                               double& dydelta, qint32 xmo, qint32 ymo, double nxpa, double nxpb, double nypa,
                               double nypb, double nxma, double nxmb, double nyma, double nymb) const;

    /// The controls of the box rows of a legend dialog.
    struct Boxzeilen {
        int li, br, brauto; ///< "links:", "Breite:" and its "automatisch" switch
        int ob, ho, hoauto; ///< "oben:", "Höhe:" and its "automatisch" switch
    };
    /// Adds the box rows at y 56 and 84 to a legend dialog, numbers `stellen` wide.
    Boxzeilen boxzeilenanlegen(DialogBuilder& d, int stellen, quint8 breiteauto, quint8 hoeheauto) const;
    /// Takes the box rows back: the switches, the left and the upper edge,
    /// and the width and height that are not automatic.
    void boxzeilenlesen(const DialogBuilder& d, const Boxzeilen& z, quint8& breiteauto, quint8& hoeheauto);

    /// Keeps a box taken from a dialog on the sheet: width and height above
    /// 1 mm, the upper left corner between 0 and the sheet's size.
    void boxbegrenzen();

  protected:
    /// The box values in mm and plot units from links, oben, lbreite, lhoehe.
    void boxwerte();
};
