// The capture form of the drawing objects: on the drawing capture (device
// 40) an object writes itself into the capture file instead of being drawn.
// The form is the object's text form with its points in capture units
// (sheet millimetres or world coordinates), its head line with the layer
// only when layers are kept, the text's count line plain, and one more line
// with the layer. The polygon's pens stand in the order the reader expects
// (hatching pen, then outline pen), so that a captured polygon comes back
// with its pens where they were.
#include "base/dateien.h"
#include "cad/objektliste.h"
#include "graphics/ausgabe.h"
#include "graphics/bittmap.h"
#include "graphics/dateigeraete.h"
#include "graphics/zeichensatz.h"
#include "platform/encoding.h"

bool tobjekt_mincad::erfassungschreiben()
{
    if (geloescht || !mincaderfassungoffen())
        return true;
    if (art == tcollecart::cl_bitmap_ || art == tcollecart::cl_nichts_ || art == tcollecart::cl_fonts_)
        return false; // pictures write themselves when drawn
    if (art == tcollecart::cl_diagramm_)
        diagramm->a.idmy01 = diagramm->a.idmy02 = diagramm->a.idmy03 = diagramm->a.idmy04 = -1;
    tobjekt_mincad kopie;
    kopie.setzeart(art);
    kopiereobjektwerte(*this, kopie, true);
    kopie.ebene = ebene;
    auto punkt = [](double& x, double& y) {
        double X = 0, Y = 0;
        erfassungspunkt(x, y, X, Y);
        x = X;
        y = Y;
    };
    switch (art) {
    case tcollecart::cl_linie_:
        punkt(kopie.linie->x1, kopie.linie->y1);
        punkt(kopie.linie->x2, kopie.linie->y2);
        break;
    case tcollecart::cl_text_:
        punkt(kopie.texte->x1, kopie.texte->y1);
        break;
    case tcollecart::cl_poly_:
        for (qint32 i = 1; i <= kopie.polyg->pyg.getanz(); ++i) {
            double x = kopie.polyg->pyg.getxwert(i), y = kopie.polyg->pyg.getywert(i);
            punkt(x, y);
            kopie.polyg->pyg.setzexwert(i, x);
            kopie.polyg->pyg.setzeywert(i, y);
        }
        break;
    case tcollecart::cl_bezier_:
        for (size_t k = 0; k < 4; ++k)
            punkt(kopie.bezier->xy[k], kopie.bezier->xy[k + 4]);
        break;
    case tcollecart::cl_tabelle_:
        punkt(kopie.tabelle->xleg, kopie.tabelle->yleg);
        break;
    case tcollecart::cl_diagramm_: {
        const tucollecmesswert& d = *diagramm;
        tucollecmesswert& k = *kopie.diagramm;
        double xl = d.links, yo = d.oben;
        double xr = d.links + d.breite, yr = d.oben;
        double xu = d.links, yu = d.oben - d.tiefe;
        double xd = d.links, yd = d.oben - d.dtiefe;
        punkt(xl, yo);
        punkt(xr, yr);
        punkt(xu, yu);
        punkt(xd, yd);
        k.links = xl;
        k.oben = yo;
        k.breite = xr - xl;
        k.tiefe = yo - yu;
        k.dtiefe = yo - yd;
        break;
    }
    case tcollecart::cl_bitmap_:
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        break;
    }
    TextFileWriter w;
    w.openMemory();
    kopie.mywrite(w);
    QList<QByteArray> zeilen = w.takeBytes().split('\n');
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    const bool mitebene = mincaderfassungsversion >= 2 && mincadebenenerhalten == 5;
    const QString ebenentext = mitebene ? QString::number(ebene) : QStringLiteral("1");
    for (int i = 0; i < zeilen.size(); ++i) {
        QByteArray z = zeilen[i];
        if (z.endsWith('\r'))
            z.chop(1);
        QString t = platform::fromCp1252(z);
        if (i == 0)
            t = mitebene ? QString::number(int(art)) + QStringLiteral(" & ") + ebenentext : QString::number(int(art));
        else if (i == 1 && art == tcollecart::cl_text_)
            t = QStringLiteral("2");
        else if (i == 3 && art == tcollecart::cl_text_)
            t = texte->s_s_t.isEmpty() ? QStringLiteral("   ") : texte->s_s_t;
        mincadzeile(t);
    }
    mincadzeile(ebenentext);
    return true;
}
