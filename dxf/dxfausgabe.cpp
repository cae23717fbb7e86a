/*
 * Lets the plotting kernel draw into a DXF file by forwarding its line, text and fill calls to a
 * toutdxf. An export opens the file first, then installs a DxfWriterLink as the kernel's writer,
 * switches the output device and runs the scene callback, whose strokes arrive through that link.
 * The writer and the device are globals, so both are put back before the file is closed.
 */
#include "dxf/dxfausgabe.h"

#include "base/blatt.h"
#include "base/globale.h"
#include "graphics/dateigeraete.h"
#include "graphics/geraet.h"

#include <algorithm>
#include <memory>

void DxfWriterLink::DxfLinie(double x1, double y1, double x2, double y2, quint8 r, quint8 g, quint8 b,
                             float penwidth, qint32 artstrichel)
{
    writer_.DxfLinie(x1, y1, x2, y2, r, g, b, penwidth, artstrichel);
}

void DxfWriterLink::DxfTexte(double x, double y, const QString& txt, const QString& fontname, quint8 r,
                             quint8 g, quint8 b, double height, double angle)
{
    writer_.DxfTexte(x, y, txt, fontname, r, g, b, height, angle);
}

void DxfWriterLink::DxfSolid(const tfillpoly& py, rcolor_ext rc)
{
    // One work list for all fills (it is 40 kB); only the used points are copied.
    static const std::unique_ptr<tfillpoly> kopie = std::make_unique<tfillpoly>();
    // Clamping keeps the copy within the polygon limit. One entry more than the count is copied
    // because entry 0 comes along: with anz = 3, entries 0 to 3 are taken.
    kopie->anz = std::clamp(py.anz, 0, qint32(maxpolygonpunkte));
    std::copy_n(py.poly.begin(), size_t(kopie->anz) + 1, kopie->poly.begin());
    writer_.DxfSolid(*kopie, rc);
}

void dxfweltabbildunguebergeben()
{
    // The fourth argument is the world y of the drawing area's top. With margins of 0.1 each, a
    // sheet height of 500 and a scale of 100 it lies 0.8 * 500 / 1000 * 100 = 40 above
    // unterebildrand.
    outdxf.uebergebewerte(0, unterebildrand, rechterrand,
                          unterebildrand +
                              holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000,
                          relrandlinks, relrandunten, relblattbreite, 1 - relrandoben, blatthoehe);
}

DxfExportResult dxfblattschreiben(const QString& datei, double blattbreitemm, double blatthoehemm,
                                  const std::function<void()>& szenezeichnen)
{
    return dxfblattschreiben(outdxf, datei, blattbreitemm, blatthoehemm, szenezeichnen);
}

DxfExportResult dxfblattschreiben(toutdxf& writer, const QString& datei, double blattbreitemm,
                                  double blatthoehemm, const std::function<void()>& szenezeichnen)
{
    DxfExportResult ergebnis;
    // A failed start returns before any global is touched, with ok still false.
    if (!writer.Initplot(datei, blattbreitemm, blatthoehemm)) {
        ergebnis.fehler = writer.fehlertext();
        return ergebnis;
    }
    if (!kernelgeraet(OutputDevice::Dxf))
        dateigeraeteanmelden();
    DxfWriterLink link(writer);
    // The link lives on this function's stack, so the previous writer must be back in place before
    // returning, or the kernel would keep a dangling pointer.
    DxfKernelWriter* vorher = dxfschreiber();
    setzedxfschreiber(&link);
    const int altesgeraet = ausgabegeraet;
    ausgabegeraet = int(OutputDevice::Dxf);
    if (szenezeichnen)
        szenezeichnen();
    ausgabegeraet = altesgeraet;
    setzedxfschreiber(vorher);
    // Counts and unplaceable characters are reported even when closing the file fails.
    ergebnis.anzahlen = writer.anzahlen();
    ergebnis.ohneplatz = writer.ohneplatz();
    ergebnis.ok = writer.closeplot();
    if (!ergebnis.ok)
        ergebnis.fehler = writer.fehlertext();
    return ergebnis;
}
