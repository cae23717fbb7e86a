#include "app/dienste.h"

#include "app/dokumentwerte.h"
#include "app/rueckgaengig.h"
#include "app/szene.h"
#include "base/globale.h"
#include "base/translate.h"
#include "cad/editor.h"
#include "dxf/autocad.h"
#include "dxf/minicaddxf.h"
#include "graphics/dateigeraete.h"
#include "graphics/schraffur.h"
#include "platform/modal.h"
#include "profiles/objektroutinen.h"

void diensteanmelden()
{
    // The scene paint hands every picture's mapping to the DXF writer, so
    // that the export can be written in world coordinates and its view
    // frames the sheet, and to the binary plot file's header.
    szenendienste.dxfresetwerte = [] { outdxf.resetwerte(); };
    szenendienste.dxfuebergebewerte = [](const traum4& papier, const traum4& welt, double blatthoehe, double,
                                         double) {
        outdxf.uebergebewerte(welt.x1, welt.y1, welt.x2, welt.y2, papier.x1, papier.y1, papier.x2, papier.y2,
                              blatthoehe);
    };
    szenendienste.setzeweltkoordinaten = [](const traum4& welt) {
        setzeweltkoordinaten(welt.x1, welt.x2, welt.y1, welt.y2);
    };
    // The DXF dialog's colour buttons open the colour dialog with the
    // program's custom colours.
    setzedxffarbdialog([](quint8& r, quint8& g, quint8& b, const QString& name) {
        return tabellenfarbewaehlen(name, r, g, b);
    });
    // Framed labels are filled with the sheet's background when it is on.
    rahmenfuellfarbe = []() -> rcolor_ext {
        return hintergrundfarbeein == JA ? hintergrundfarbe : rcolor_ext{255, 255, 255};
    };
    // The platform's own file, colour, font and printer dialogs speak the
    // program's language, as the system's own dialogs would.
    platform::setDialogTextTranslator([](const QString& text) { return uebersetzedialogtext(text); });
    // "DXF-Import" of the free drawing and the title block: the import's
    // settings, then its open dialog (shared by both editors, so that each
    // starts with the file chosen last), then the chosen file read into the
    // editor's own list, with one undo group.
    mincaddxfeinstellen = [] { return minicaddxfeinstellen(); };
    mincaddxfdateiwaehlen = [](QString& datei) { return minicaddxfdateiwaehlen(datei); };
    mincaddxfladen = [](tmincad& e, const QString& datei) {
        tdxfzeichnung z;
        z.liste = &e.CObjektliste;
        z.undo = &e.CUndoliste;
        z.redo = &e.CRedoliste;
        z.xma = e.xma, z.yma = e.yma, z.xmb = e.xmb, z.ymb = e.ymb;
        z.mx_mx = e.mx_mx, z.my_my = e.my_my;
        z.binindxfdia = &e.binindxfdia;
        return minicaddxfladen(z, datei);
    };
    // An edit in the hatching or soil-pattern editor can be undone.
    tableEditorUndoSnapshot = [] {
        if (rueckgaengig)
            rueckgaengig->tuebeides();
    };
}
