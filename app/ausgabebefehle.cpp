/*
 * Registers the printer, output, print and sheet format commands and supplies the scene paint that
 * output and printing replay. The paint is stored once at registration, while sheet size, job name
 * and file patterns are read each time a command runs. Both of these commands first let the file
 * patterns follow the document's folder.
 */
#include "app/ausgabebefehle.h"

#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "dxf/autocad.h"
#include "dxf/dxfausgabe.h"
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
    // Margins and width become fractions of the sheet height, which counts as 1: a sheet 420 wide
    // and 297 high gets a relative width of about 1.414. The map call then restores sheet units
    // for drawing.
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

// Output and PDF-print dialogs open in the folder of the last document until
// the user has chosen a folder of their own for them.
void ausgabeordnerfolgen()
{
    const QString ordner = folderPart(kzqdateimuster);
    if (ordner.isEmpty())
        return;
    // A pattern still pointing at the working directory counts as not chosen by the user. Only its
    // folder is exchanged; the file part stays.
    if (folderPart(ausgabemuster) == arbeitsverzeichnis)
        ausgabemuster = ordner + filePart(ausgabemuster);
    // Unlike the output pattern, this one is replaced whole, so a file name in it gives way to
    // *.pdf.
    if (pdfdruckmuster.isEmpty() || folderPart(pdfdruckmuster) == arbeitsverzeichnis)
        pdfdruckmuster = ordner + QStringLiteral("*.pdf");
}

} // namespace

// Converts the right edge to sheet millimetres through the x scale, which must not be zero: 50 at
// scale 100 gives 500, and margins of 10 each make 520.
double ganzeblattbreite() { return rechterrand * 1000 / holemassstabx() + blattrandlinks + blattrandrechts; }

void ausgabebefehleeintragen(ptrprocallesdarstellen szene)
{
    // An empty function is replaced by the frame paint, so the commands below have something
    // callable to hand on.
    g_szene = szene ? std::move(szene) : ptrprocallesdarstellen(nurblattrahmen);
    standarddruckerholen();
    setzeblattformatdienste({[] {
                                 if (myrueckgaengig)
                                     myrueckgaengig->undospeichern(true);
                             },
                             [] { datengesichert = false; }});
    setzedxfausgabe(
        {[] { return outdxf.dxfdodialog(); },
         [](const QString& datei, double breite, double hoehe, const std::function<void()>& szene) {
             const DxfExportResult e = dxfblattschreiben(datei, breite, hoehe, szene);
             return DxfAusgabeergebnis{e.ok, e.fehler, e.ohneplatz};
         }});
    befehlersetzen(109, [] { druckereinrichten(); });
    befehlersetzen(110, [] {
        ausgabeordnerfolgen();
        graphikausgabe(g_szene, plotgeraet, ausgabemuster, jobname(), ausgabedateiname, blatthoehe,
                       ganzeblattbreite());
    });
    befehlersetzen(199, [] {
        ausgabeordnerfolgen();
        // Width comes before height here, the reverse of the order in the output call above.
        druckegraphik(g_szene, plotgeraet, QString(), ganzeblattbreite(), blatthoehe, jobname(), true);
    });
    befehlersetzen(318, [] { blattformatbearbeiten(); });
}

void szenenausgabe(const QString& plotname, bool fett)
{
    // The profiles are checked before they are drawn, as for the screen.
    profilepruefen(false);
    allesplotten(plotname, fett);
}

void blattrahmeneintragen()
{
    Szenenfunktionen f;
    f.zeichnen = [](const Szenenkontext&) {
        zeichneblattrahmen();
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Blattrahmen, std::move(f));
}
