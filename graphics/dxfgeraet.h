#pragma once
// The DXF output device (2) of the plotting kernel. The kernel does not
// write DXF itself: it hands lines, solids and Windows-font texts to the DXF
// writer through this interface, which the DXF writer implements and
// registers. Stroke-font texts reach it as their strokes.
#include "graphics/dcl.h"

#include <QString>

/// What the kernel calls on the DXF writer. Coordinates are device units
/// (the kernel's DXF factor per plot unit, origin lower left).
class DxfKernelWriter
{
  public:
    virtual ~DxfKernelWriter() = default;
    /// True when a DXF file has been started.
    virtual bool getinit() = 0;
    /// One line in the pen's colour, width (sheet millimetres) and dash kind.
    virtual void DxfLinie(double x1, double y1, double x2, double y2, quint8 r, quint8 g, quint8 b,
                          float penwidth, qint32 artstrichel) = 0;
    /// A text of a Windows font at (x, y); height = ctrmag * 0.1 / formatfaktor,
    /// angle in degrees.
    virtual void DxfTexte(double x, double y, const QString& txt, const QString& fontname, quint8 r, quint8 g,
                          quint8 b, double height, double angle) = 0;
    /// A filled polygon (point list in device units, unclipped).
    virtual void DxfSolid(const tfillpoly& py, rcolor_ext rc) = 0;
};

/// Registers the DXF writer (null: none; the device then draws nothing).
/// Not owned.
void setzedxfschreiber(DxfKernelWriter* schreiber);
/// The registered DXF writer, or null.
DxfKernelWriter* dxfschreiber();
/// A Windows-font text at (x, y) on the DXF device, in the current slot's
/// face, the current pen, size and direction (nothing without a started
/// DXF file).
void dxftext(double x, double y, const QString& text);
