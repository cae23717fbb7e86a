#include "dxf/dxfausgabe.h"

#include "base/globale.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"

bool DxfKernelDevice::beginPicture() { return writer_.getinit(); }

void DxfKernelDevice::line(double x1, double y1, double x2, double y2)
{
    writer_.DxfLinie(x1, y1, x2, y2, stiftrot, stiftgruen, stiftblau, stiftbreite, strichart);
}

void DxfKernelDevice::fill(tfillpoly& liste, rcolor_ext farbe) { writer_.DxfSolid(liste, farbe); }

void DxfKernelDevice::text(double x, double y, const QString& text, const QString& fontname, double height,
                           double angle)
{
    writer_.DxfTexte(x, y, text, fontname, stiftrot, stiftgruen, stiftblau, height, angle);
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
    if (!writer.Initplot(datei, blattbreitemm, blatthoehemm)) {
        ergebnis.fehler = writer.fehlertext();
        return ergebnis;
    }
    DxfKernelDevice geraet(writer);
    KernelDevice* vorher = kernelgeraet(OutputDevice::Dxf);
    setzekernelgeraet(OutputDevice::Dxf, &geraet);
    const int altesgeraet = ausgabegeraet;
    ausgabegeraet = int(OutputDevice::Dxf);
    if (szenezeichnen)
        szenezeichnen();
    ausgabegeraet = altesgeraet;
    setzekernelgeraet(OutputDevice::Dxf, vorher);
    ergebnis.anzahlen = writer.anzahlen();
    ergebnis.ok = writer.closeplot();
    if (!ergebnis.ok)
        ergebnis.fehler = writer.fehlertext();
    return ergebnis;
}
