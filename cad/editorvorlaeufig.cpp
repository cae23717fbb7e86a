// Provisional bodies of the editor operations whose parts are still being
// written. Each part removes its own group from this file when it defines
// the operations in its own file.
#include "cad/editor.h"

// ---- mouse input (cad/maus.cpp) ----
bool tmincad::mausbewegt(int, int) { return false; }
bool tmincad::linksunten(int, int) { return false; }
bool tmincad::linksoben(int, int) { return false; }
bool tmincad::linksdoppelklick(int, int) { return false; }
bool tmincad::rechtsunten(int, int) { return false; }
double tmincad::pixelzurealx(int) const { return 0; }
double tmincad::pixelzurealy(int) const { return 0; }
bool tmincad::linienendenfinden(double&, double&, double&, double, double) { return false; }
void tmincad::objekterzeugen() {}
void tmincad::objektbearbeiten(qint32, bool) {}
void tmincad::zeichnekreis(int, int, int, int) {}
void tmincad::lotfusspunkt(double, double, double, double, double x, double y, double& xf, double& yf)
{
    xf = x;
    yf = y;
}
void tmincad::showkoord(int, int) {}
// ---- end of mouse input ----

// ---- selecting and transforming (cad/auswahl.cpp) ----
void tmincad::auswahlaufheben()
{
    for (qint32 i = 0; i < CObjektliste.count(); ++i)
        CObjektliste.get(i)->janein = 0;
    KNobjektnr = 0;
    AktBeziernr = -1;
    es_ist_was_selektiert = false;
}
void tmincad::auswahlpruefen() {}
bool tmincad::auswahlklick(int, int) { return false; }
void tmincad::auswahlschweben(int, int) {}
void tmincad::ziehenbeginnen(int, int) {}
void tmincad::ziehenbewegen(int, int) {}
bool tmincad::ziehenbeenden(int, int) { return false; }
void tmincad::changerechteckzupoly(qint32) {}
void tmincad::changekreiszupoly(qint32) {}
// ---- end of selecting and transforming ----

// ---- edit commands, clipboard and keys (cad/bearbeiten.cpp, cad/zwischenablage.cpp, cad/tasten.cpp) ----
bool tmincad::rechtsoben(int, int) { return false; }
bool tmincad::tastedrueck(int) { return false; }
bool tmincad::undoausfuehren() { return false; }
bool tmincad::redoausfuehren() { return false; }
bool tmincad::auswahlloeschen(bool& etwasgeloescht)
{
    etwasgeloescht = false;
    return false;
}
void tmincad::aendereitems() {}
bool tmincad::klemmbrettspeichern(bool) { return false; }
bool tmincad::klemmbrettladen() { return false; }
// ---- end of edit commands, clipboard and keys ----

// ---- layers, pens, grid, settings and the add interface (cad/ebenen.cpp, cad/stifte.cpp) ----
// ---- end of layers, pens, grid, settings ----

// ---- text tool and view (cad/textwerkzeug.cpp, cad/ansicht.cpp) ----
void tmincad::neuertext(int, int) {}
bool tmincad::textfinden(int, int, bool) { return false; }
void tmincad::zoomeobjekte() {}
// ---- end of text tool and view ----

// ---- trim, break, perpendicular and special symbols (cad/trimmen.cpp, cad/spezial.cpp) ----
// ---- end of trim, break, perpendicular and special symbols ----
