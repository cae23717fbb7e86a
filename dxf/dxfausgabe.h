#pragma once
// The DXF writer behind the plotting kernel's device 2, and the export of the
// sheet into a DXF file: the output command hands over the file name, the
// sheet size and a callback that replays the scene paint; the strokes,
// Windows-font texts and fills of that paint land in the file.
#include "dxf/autocad.h"
#include "graphics/dxfgeraet.h"

#include <QString>

#include <functional>

/// Connects a DXF writer to the kernel's DXF device.
class DxfWriterLink : public DxfKernelWriter
{
  public:
    explicit DxfWriterLink(toutdxf& writer) : writer_(writer) {}
    bool getinit() override { return writer_.getinit(); }
    void DxfLinie(double x1, double y1, double x2, double y2, quint8 r, quint8 g, quint8 b, float penwidth,
                  qint32 artstrichel) override;
    void DxfTexte(double x, double y, const QString& txt, const QString& fontname, quint8 r, quint8 g,
                  quint8 b, double height, double angle) override;
    /// The writer may drop the closing point and clip the list, so it works
    /// on a copy of the kernel's list.
    void DxfSolid(const tfillpoly& py, rcolor_ext rc) override;

  private:
    toutdxf& writer_;
};

/// Outcome of a DXF export.
struct DxfExportResult {
    bool ok = false;          ///< the file is complete and in place
    QString fehler;           ///< the message for the "Fehler" box ("|"-ended lines) when not ok
    DxfEntityCounts anzahlen; ///< entities written
    QString ohneplatz;        ///< characters of the texts the file's code page could not hold
};

/// Writes the sheet into the DXF file `datei` with the program's writer
/// outdxf and its current settings: starts the file, connects the writer to
/// the kernel, makes device 2 the output device, runs `szenezeichnen` (which
/// starts its picture with grinit on device 2 and draws the sheet), restores
/// the device and finishes the file. A file that cannot be written
/// completely is not left in place of the previous one.
DxfExportResult dxfblattschreiben(const QString& datei, double blattbreitemm, double blatthoehemm,
                                  const std::function<void()>& szenezeichnen);
/// Hands the sheet's world mapping to outdxf as the scene paint does on every
/// paint, after it has computed the margins: world x 0..rechterrand and y
/// from unterebildrand over the drawing area's height at the vertical scale
/// lie on paper x relrandlinks..relblattbreite and y relrandunten..1 - relrandoben.
void dxfweltabbildunguebergeben();
/// The same with a given writer (tests, benchmarks).
DxfExportResult dxfblattschreiben(toutdxf& writer, const QString& datei, double blattbreitemm,
                                  double blatthoehemm, const std::function<void()>& szenezeichnen);
