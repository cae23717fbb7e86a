#pragma once
// What the legends share: the conversion of a client pixel into sheet
// millimetres for their hit tests, and the line readers of their blocks.
#include <QString>
#include <QtGlobal>
#include <functional>

/// Gives the next line of a block; false when there is none.
using Zeilenleser = std::function<bool(QString&)>;

/// The sheet point (x, y) in mm under client pixel (xmo, ymo), for a
/// picture whose plot space pxa..pxb, pya..pyb (scaled to device units by
/// faktor × 12768 / vergroesserungstandard) shows the map mxa..mxb,
/// mya..myb. False when the scale is degenerate.
bool legendenblattpunkt(double faktor, qint32 xmo, qint32 ymo, double pxa, double pxb, double pya, double pyb,
                        double mxa, double mxb, double mya, double myb, double& x, double& y);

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
    /// Grows the box to the current kernel position (the end of an entry).
    void wachsen();
    /// Outlines the box with the named pen "Legendeumrahmung".
    void rahmenzeichnen() const;
    /// Fills the box with an RGB colour through fill entry 100, which keeps it.
    void kastenfuellen(quint8 r, quint8 g, quint8 b) const;
};
