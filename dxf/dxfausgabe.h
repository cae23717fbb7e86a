#pragma once
// The DXF writer as the plotting kernel's device 2, and the export of the
// sheet into a DXF file: the output command hands over the file name, the
// sheet size and a callback that replays the scene paint; the strokes, texts
// and fills of that paint land in the file.
#include "dxf/autocad.h"
#include "graphics/geraet.h"

#include <QString>

#include <functional>

/// Passes the kernel's primitives, with the current pen, to a DXF writer.
class DxfKernelDevice : public KernelDevice
{
  public:
    explicit DxfKernelDevice(toutdxf& writer) : writer_(writer) {}
    /// True while the writer's file is open.
    bool beginPicture() override;
    void line(double x1, double y1, double x2, double y2) override;
    void fill(tfillpoly& liste, rcolor_ext farbe) override;
    void text(double x, double y, const QString& text, const QString& fontname, double height,
              double angle) override;

  private:
    toutdxf& writer_;
};

/// Outcome of a DXF export.
struct DxfExportResult {
    bool ok = false;   ///< the file is complete and in place
    QString fehler;    ///< the message for the "Fehler" box ("|"-ended lines) when not ok
    DxfEntityCounts anzahlen; ///< entities written
};

/// Writes the sheet into the DXF file `datei` with the program's writer
/// outdxf and its current settings: starts the file, makes device 2 the
/// kernel's output device, runs `szenezeichnen` (which starts its picture
/// with grinit on device 2 and draws the sheet), restores the device and
/// finishes the file. A file that cannot be written completely is not left
/// in place of the previous one.
DxfExportResult dxfblattschreiben(const QString& datei, double blattbreitemm, double blatthoehemm,
                                  const std::function<void()>& szenezeichnen);
/// The same with a given writer (tests, benchmarks).
DxfExportResult dxfblattschreiben(toutdxf& writer, const QString& datei, double blattbreitemm,
                                  double blatthoehemm, const std::function<void()>& szenezeichnen);
