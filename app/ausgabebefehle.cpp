#include "app/ausgabebefehle.h"

#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "graphics/ausgabe.h"
#include "graphics/blattformat.h"
#include "graphics/ghost.h"

#include <QFileInfo>

namespace
{

ptrprocallesdarstellen g_szene;

/// The sheet and its frame, when no scene paint is given.
void nurblattrahmen(const QString& plotname, bool fett)
{
    grinit(plotname, plotgeraet, fett, bezugsblatthoehe, blattfaktor);
    relrandlinks = blattrandlinks / blatthoehe;
    relrandrechts = blattrandrechts / blatthoehe;
    relrandoben = blattrandoben / blatthoehe;
    relrandunten = blattrandunten / blatthoehe;
    relblattbreite = ganzeblattbreite() / blatthoehe;
    pspace(0, relblattbreite, 0, 1);
    map(0, relblattbreite * blatthoehe, 0, blatthoehe);
    zeichneblattrahmen();
    grende();
}

QString jobname() { return QFileInfo(dokumentname).fileName(); }

} // namespace

double ganzeblattbreite() { return rechterrand * 1000 / holemassstabx() + blattrandlinks + blattrandrechts; }

void ausgabebefehleeintragen(ptrprocallesdarstellen szene)
{
    g_szene = szene ? std::move(szene) : ptrprocallesdarstellen(nurblattrahmen);
    standarddruckerholen();
    setzeblattformatdienste({{}, [] { datengesichert = false; }});
    befehlersetzen(109, [] { druckereinrichten(); });
    befehlersetzen(110, [] {
        graphikausgabe(g_szene, plotgeraet, ausgabemuster, jobname(), ausgabedateiname, blatthoehe,
                       ganzeblattbreite());
    });
    befehlersetzen(199, [] {
        druckegraphik(g_szene, plotgeraet, QString(), ganzeblattbreite(), blatthoehe, jobname(), true);
    });
    befehlersetzen(318, [] { blattformatbearbeiten(); });
}
