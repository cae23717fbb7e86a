#include "graphics/drucken.h"

#include "base/abbruchdialog.h"
#include "base/dateidialoge.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogtexte.h"
#include "dialogs/meldungsbox.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/zeichensatz.h"
#include "graphics/zufall.h"
#include "platform/application.h"
#include "platform/modeless.h"
#include "platform/painter.h"
#include "platform/window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
std::optional<platform::PrinterSetup> g_druckerdevnames;
/// The default printer is still to be asked for (standarddruckerholen).
bool g_standarddruckeroffen = false;
} // namespace

std::optional<platform::PrinterSetup>& druckerdevnames()
{
    if (g_standarddruckeroffen) {
        g_standarddruckeroffen = false;
        platform::PrinterSetup setup;
        if (platform::defaultPrinterSetup(setup))
            g_druckerdevnames = setup;
    }
    return g_druckerdevnames;
}
QString druckername;
QString druckerport;
bool hochformat = true;
int kopien = 1;
int maxkopien = 1;
bool druckabbruch = false;
platform::ModelessDialog* abbruchfenster = nullptr;
double ueberlappungx = 0.0, ueberlappungy = 0.0;
bool druckt = false;
QString pdfdruckmuster;

namespace
{

/// The printer context between the print dialog and the end of the job.
std::unique_ptr<platform::PrintJob> g_dc;
/// The kept PDF file came from the file dialog of a print without printer.
bool g_pdfjedesmal = false;
/// The abort box of the running job.
std::unique_ptr<platform::ModelessDialog> g_abbruchbox;

/// Control ids of the abort box.
constexpr int kDruckerText = 10;
constexpr int kAbbruchKnopf = 100;

/// A tile count: whole tiles, and a remainder below a millionth of a tile
/// (rounding of the sizes) needs no tile of its own.
int kachelzahl(double laenge, double seite)
{
    if (!(laenge > 0) || !(seite > 0))
        return 1;
    const double q = laenge / seite;
    if (!std::isfinite(q) || q > 1e6)
        return 1;
    return std::max(1, int(std::ceil(q - 1e-6)));
}

/// True when the tiles of a picture of that length step on from one to the
/// next by a page less the overlap and a count of them covers it: an overlap
/// as large as the page would leave one tile for the whole length, and a
/// step too small to count would do the same.
bool kachelnreichen(double laenge, double seite, double ueberlappung)
{
    const double schritt = seite - ueberlappung;
    if (!(laenge > seite))
        return true;
    return schritt > 0 && laenge / schritt <= 1e6;
}

class Abbruchbox : public platform::DialogProcedure
{
  public:
    void command(platform::TemplateDialog&, int id) override
    {
        if (id == kAbbruchKnopf || id == platform::kCancelCommand) {
            druckabbruch = true;
            if (abbruchfenster)
                abbruchfenster->hide();
        }
    }
};
Abbruchbox g_abbruchprozedur;

void abbruchboxerzeugen(const QString& titel = QStringLiteral("Ausgabe"))
{
    platform::DialogTemplate t;
    t.title = titel;
    t.closeBox = false;
    t.cx = 160;
    t.cy = 54;
    platform::DialogControl text;
    text.id = kDruckerText;
    text.type = platform::DialogControlType::Text;
    text.text = QStringLiteral("Drucker");
    text.x = 4;
    text.y = 8;
    text.cx = 152;
    text.cy = 12;
    t.controls.push_back(text);
    platform::DialogControl knopf;
    knopf.id = kAbbruchKnopf;
    knopf.type = platform::DialogControlType::DefaultButton;
    knopf.text = QStringLiteral("&abbrechen");
    knopf.x = 51;
    knopf.y = 30;
    knopf.cx = 58;
    knopf.cy = 14;
    knopf.tabStop = true;
    t.controls.push_back(knopf);
    g_abbruchbox = std::make_unique<platform::ModelessDialog>(t, g_abbruchprozedur, hclientfenster);
    g_abbruchbox->centreText(kDruckerText);
    abbruchfenster = g_abbruchbox.get();
}

void abbruchboxzerstoeren()
{
    abbruchfenster = nullptr;
    g_abbruchbox.reset();
}

void clientfreigeben(bool frei)
{
    if (hclientfenster)
        hclientfenster->setEnabled(frei);
}

/// The abort poll of a running job, between its pages and (through
/// pruefeabbruchrechtsklick) inside them: the waiting events are handed out,
/// the abort box's among them; the notice of a termination signal waits for
/// the event loop, and the job ends first. True when the job is to end.
bool abbruchpruefen()
{
    if (!druckabbruch && !platform::terminationRequested() &&
        (g_abbruchbox || (abbruchdialog2 && abbruchdialog2->binaktiv())))
        platform::processPendingEventsButTermination();
    if (platform::terminationRequested() ||
        (abbruchdialog2 && abbruchdialog2->binaktiv() && abbruchdialog2->babbrechen))
        druckabbruch = true;
    return druckabbruch;
}

QString zahl(int w, int d, double x) { return realzutext(w, d, x).trimmed(); }

bool gleich(double a, double b) { return std::fabs(a - b) < 0.001; }

} // namespace

Kacheln kachelnberechnen(double z, double w, double h, double bw, double bh, double ox, double oy)
{
    return {kachelzahl(z * w, bw - ox), kachelzahl(z * h, bh - oy)};
}

void seitenursprung(int i, int nx, double bw, double bh, double ox, double oy, double bildhoehe, double& x,
                    double& y)
{
    // The pages run as a reader takes them: the top row first, left to
    // right. The rows hang from the picture's top edge, so that the top of
    // the sheet stands at the top of the first page and a last row that the
    // sheet does not fill is empty at its bottom.
    const int spalte = (i - 1) % std::max(1, nx);
    const int zeile = (i - 1) / std::max(1, nx);
    x = bw * spalte - spalte * ox;
    y = bildhoehe - bh - (bh - oy) * zeile;
}

double einpasszoom(double w, double h, double bw, double bh)
{
    if (!(w > 0) || !(h > 0))
        return 1.0;
    return std::min(1.0, std::min(bw / w, bh / h) * 0.995);
}

std::unique_ptr<platform::PrintJob> erzeugedruckerdc()
{
    const auto& drucker = druckerdevnames();
    if (!drucker)
        return nullptr;
    auto dc = std::make_unique<platform::PrintJob>(*drucker);
    druckername = drucker->printerName.isEmpty() ? dc->deviceName() : drucker->printerName;
    druckerport = drucker->printerName.isEmpty() ? drucker->pdfFile : drucker->portName;
    if (!dc->isValid())
        return nullptr;
    return dc;
}

void pruefedrucker(const platform::PrintJob& dc, QString& warnung)
{
    geraetpixelbreite = dc.pixelWidth();
    geraetpixelhoehe = dc.pixelHeight();
    geraetmmbreite = dc.mmWidth();
    geraetmmhoehe = dc.mmHeight();
    geraetaspekt = dc.aspect();
    warnung.clear();
}

void liesdruckereinstellung()
{
    const auto& drucker = druckerdevnames();
    if (!drucker)
        return;
    hochformat = drucker->orientation != 2;
    kopien = drucker->copies;
    if (kopien <= 0)
        kopien = 1;
    if (kopien > kMaxKopien)
        kopien = kMaxKopien;
    // A print system's queue makes copies whatever its location says; a PDF
    // file is one copy.
    maxkopien = platform::printerMaxCopies(*drucker);
    maxkopien = std::clamp(maxkopien, 1, kMaxKopien);
    kopien = std::min(kopien, maxkopien);
}

void setzequerformat()
{
    if (auto& drucker = druckerdevnames())
        drucker->orientation = 2;
}

void setzehochformat()
{
    if (auto& drucker = druckerdevnames())
        drucker->orientation = 1;
}

void setzekopien()
{
    if (auto& drucker = druckerdevnames())
        drucker->copies = kopien;
}

QString holedruckername() { return druckerdevnames().value_or(platform::PrinterSetup{}).printerName; }

bool druckereinrichten()
{
    platform::PrinterSetup setup = druckerdevnames().value_or(platform::PrinterSetup{});
    standarddialogaktiv = true;
    const bool ok = platform::printerSetupDialog(setup, QStringLiteral("Druckereinrichtung"));
    standarddialogaktiv = false;
    if (ok) {
        druckerdevnames() = setup;
        g_pdfjedesmal = false;
    }
    return ok;
}

bool druckzielsichern(const QString& vorschlag)
{
    // A PDF file chosen here is asked for again at the next print (proposed
    // again); one chosen in the set-up dialog is kept as the printer is.
    if (const auto& drucker = druckerdevnames();
        drucker && (!drucker->printerName.isEmpty() || (!drucker->pdfFile.isEmpty() && !g_pdfjedesmal)))
        return true;
    QString muster = pdfdruckmuster.isEmpty() ? arbeitsverzeichnis + QStringLiteral("*.pdf") : pdfdruckmuster;
    QString stamm = vorschlag.mid(std::max(vorschlag.lastIndexOf(u'/'), vorschlag.lastIndexOf(u'\\')) + 1);
    if (const qsizetype punkt = stamm.lastIndexOf(u'.'); punkt > 0)
        stamm.truncate(punkt);
    QString name = (stamm.isEmpty() ? QStringLiteral("Druck") : stamm) + QStringLiteral(".pdf");
    if (!dateispeicherndialog(muster, name))
        return false;
    g_pdfjedesmal = true;
    pdfdruckmuster = folderPart(name) + QStringLiteral("*.pdf");
    platform::PrinterSetup setup = druckerdevnames().value_or(platform::PrinterSetup{});
    setup.printerName.clear();
    setup.pdfFile = name;
    setup.portName = name;
    druckerdevnames() = setup;
    return true;
}

void standarddruckerholen()
{
    g_standarddruckeroffen = true;
    g_pdfjedesmal = false;
}

bool druckdialog(int& erste, int& letzte, int& nebeneinander, double breite, double hoehe)
{
    druckabbruch = false;
    setzesanduhr(1);
    loeschegdiobjekte();
    g_dc = erzeugedruckerdc();
    setzesanduhr(0);
    if (!g_dc)
        return false;
    QString warnung;
    pruefedrucker(*g_dc, warnung);
    double z = druckzoom, ox = ueberlappungx, oy = ueberlappungy;
    erste = 1;
    tdiajobu& d = *mydiajobu;
    for (;;) {
        const double z0 = z, ox0 = ox, oy0 = oy;
        const Kacheln k = kachelnberechnen(z, breite, hoehe, geraetmmbreite, geraetmmhoehe, ox, oy);
        const int seiten = k.seiten();
        letzte = seiten;
        liesdruckereinstellung();

        d.init(hclientfenster, QStringLiteral("Drucken"));
        d.add(0, 0, QStringLiteral("Ausgabegerät: ") + druckername, 1, 1);
        d.add(0, 28,
              QStringLiteral("Ausgabegerät [mm]   x = ") + QString::number(geraetmmbreite) +
                  QStringLiteral(" ; y = ") + QString::number(geraetmmhoehe),
              1, 1);
        d.add(0, 56,
              QStringLiteral("Bild [mm]   x = ") + zahl(0, 1, breite) + QStringLiteral(" ; y = ") +
                  zahl(0, 1, hoehe),
              1, 1);
        d.addumrahmung(0, 0, 50, 56, QStringLiteral("Blattgrößen"));
        const int einrichten = d.add(0, 112, QStringLiteral("Drucker einstellen / wechseln"), 9);
        const int format =
            d.add(250, 112, hochformat ? QStringLiteral("Hoch&format ") : QStringLiteral("Quer&format "), 9);
        d.addumrahmung(0, 112, 50, 112, QStringLiteral("Drucker"));
        d.add(0, 168, QStringLiteral("Zoomfaktor:"), 1);
        const int zoom = d.add(200, 168, realzutext(6, 3, z), 3);
        const int einpassen = d.add(300, 168, QStringLiteral("ein&passen  "), 9);
        d.addtooltiptxt(einpassen, QStringLiteral("Zoomfaktor für 1 Seite"));
        d.add(0, 196, QStringLiteral("Überlappung x [mm]:"), 1);
        const int uex = d.add(200, 196, realzutext(6, 1, ox), 3);
        d.add(0, 224, QStringLiteral("Überlappung y [mm]:"), 1);
        const int uey = d.add(200, 224, realzutext(6, 1, oy), 3);
        if (seiten == 1)
            d.add(0, 252, QStringLiteral("Es wird 1 Seite ausgegeben."), 1);
        else
            d.add(0, 252,
                  QStringLiteral("Ausgabe von ") + QString::number(seiten) + QStringLiteral(" Seiten (") +
                      QString::number(k.nx) + QStringLiteral(" nebeneinander)"),
                  1);
        int von = 0, bis = 0;
        if (seiten > 1) {
            d.add(0, 280, QStringLiteral("Ausgabe der Seiten"), 1);
            von = d.add(200, 280, QString::number(erste).rightJustified(4), 2);
            d.add(260, 280, QStringLiteral("bis"), 1);
            bis = d.add(300, 280, QString::number(letzte).rightJustified(4), 2);
        }
        d.addumrahmung(0, 168, 50, seiten > 1 ? 280 : 252, QStringLiteral("Ausgabe einstellen"));
        const int ykopien = seiten > 1 ? 336 : 308;
        int kopienfeld = 0;
        if (maxkopien < 2)
            d.add(0, ykopien, QString::number(kopien), 1, 1);
        else
            kopienfeld = d.add(0, ykopien, QString::number(kopien).rightJustified(4), 2);
        d.addumrahmung(0, ykopien, 50, ykopien, QStringLiteral("Anzahl Kopien"));
        d.add(0, ykopien + 56, QStringLiteral("&OK        "), 8);
        const int abbruch = d.add(150, ykopien + 56, QStringLiteral("&Abbruch   "), 7);
        const int r = d.doit();

        if (r == einrichten) {
            if (druckereinrichten()) {
                g_dc = erzeugedruckerdc();
                if (!g_dc)
                    return false;
                pruefedrucker(*g_dc, warnung);
                liesdruckereinstellung();
            }
            continue;
        }
        if (r == abbruch || r <= 0) {
            g_dc.reset();
            return false;
        }
        d.getdoub(zoom, z);
        d.getdoub(uex, ox);
        d.getdoub(uey, oy);
        if (seiten > 1) {
            d.getint(von, erste);
            d.getint(bis, letzte);
        } else {
            erste = 1;
            letzte = 1;
        }
        const bool gueltig =
            z >= 0.1 && z <= 2.0 && ox >= 0 && ox <= breite * z * 0.5 && oy >= 0 && oy <= hoehe * z * 0.5 &&
            kachelnreichen(breite * z, geraetmmbreite, ox) && kachelnreichen(hoehe * z, geraetmmhoehe, oy) &&
            double(kachelzahl(breite * z, geraetmmbreite - ox)) * kachelzahl(hoehe * z, geraetmmhoehe - oy) <=
                std::numeric_limits<int>::max() &&
            erste >= 1 && erste <= seiten && letzte >= 1 && letzte <= seiten && letzte >= erste;
        if (!gueltig) {
            meldungsboxmitton(QStringLiteral("Hinweis"), QStringLiteral("Fehlerhafte Eingabe !|"),
                              QStringLiteral("  OK  |"), 0, 1);
            // Shown again with the values it was shown with: a refused
            // overlap could leave no room for any tile.
            z = z0;
            ox = ox0;
            oy = oy0;
            continue;
        }
        // A value the user left alone keeps the precision the dialog's few
        // decimals cannot show (the fit zoom 0.4975 shown as 0.497).
        if (gleich(z, z0))
            z = z0;
        if (gleich(ox, ox0))
            ox = ox0;
        if (gleich(oy, oy0))
            oy = oy0;
        if (kopienfeld) {
            int neu = kopien;
            d.getint(kopienfeld, neu);
            if (!kopienuebernehmen(neu, g_dc))
                return false;
        }
        if (r == einpassen) {
            z = einpasszoom(breite, hoehe, geraetmmbreite, geraetmmhoehe);
            ox = 0;
            oy = 0;
            continue;
        }
        if (r == format) {
            if (!formatwechseln(g_dc))
                return false;
            continue;
        }
        if (z != z0 || ox != ox0 || oy != oy0)
            continue; // shown again with the page count of the new values
        druckzoom = z;
        ueberlappungx = ox;
        ueberlappungy = oy;
        nebeneinander = kachelnberechnen(z, breite, hoehe, geraetmmbreite, geraetmmhoehe, ox, oy).nx;
        abbruchboxanzeigen(druckername);
        return true;
    }
}

Ausgabeergebnis druckegraphik(const ptrprocallesdarstellen& paint, int& plotgeraetvar,
                              const QString& plotname, double breite, double hoehe, const QString& jobname,
                              bool leise)
{
    int erste = 1, letzte = 1, nx = 1;
    // Without a printer the print is a PDF file; cancelling its file dialog
    // ends the print as cancelling the print dialog does.
    if (!druckzielsichern(jobname) || !druckdialog(erste, letzte, nx, breite, hoehe)) {
        if (!leise)
            meldungsboxmitton(QStringLiteral("Hinweis"), QStringLiteral("Ausgabe abgebrochen !|"),
                              QStringLiteral("OK      |"), 0, 1);
        return Ausgabeergebnis::Abgebrochen;
    }
    plotgeraetvar = int(OutputDevice::Printer);
    ausgabegeraet = int(OutputDevice::Printer);

    Ausgabeergebnis ergebnis = Ausgabeergebnis::Fertig;
    QString fehler;
    if (!g_dc->begin(jobname)) {
        fehler = g_dc->errorText();
        ergebnis = Ausgabeergebnis::Fehler;
    } else {
        ausgabedc = g_dc->painter();
        textfaktor = 1.0;
        // Windows-font texts come out too large on a pen plotter: its driver
        // asks for a scale (stroke fonts are drawn as lines and need none).
        const bool windowsschrift = aktzeichensatz == 0 || (aktzeichensatz == 1 && windowsschriftenan);
        if (druckername.trimmed().contains(QStringLiteral("HP Plotter")) && windowsschrift) {
            tdiajobu& d = *mydiajobu;
            d.init(hclientfenster, QStringLiteral("HP-Plotter"));
            d.add(0, 0, QStringLiteral("Skalierungsfaktor für Text = "), 1);
            const int feld = d.add(250, 0, realzutext(5, 2, 0.5), 3);
            d.add(0, 56, QStringLiteral("&OK        "), 8);
            double f = 0.5;
            if (d.doit() > 0)
                d.getdoub(feld, f);
            textfaktor = std::clamp(f, 0.2, 4.0);
        }
        // A long page asks the job's abort poll as it goes.
        setzeausgabeabbruch(abbruchpruefen);
        const Kacheln k = kachelnberechnen(druckzoom, breite, hoehe, geraetmmbreite, geraetmmhoehe,
                                           ueberlappungx, ueberlappungy);
        bool offen = true;
        const bool seitenfehler =
            !kachelndrucken(*g_dc, paint, plotname, k, erste, letzte, druckzoom * hoehe, offen);
        setzeausgabeabbruch({});
        textfaktor = 1.0;
        druckt = false;
        ausgabedc = nullptr;
        if (druckabbruch) {
            // An aborted job is dropped, not ended: no page of it is printed.
            g_dc->abort();
            ergebnis = Ausgabeergebnis::Abgebrochen;
        } else if (seitenfehler) {
            fehler = g_dc->errorText();
            g_dc->abort();
            ergebnis = Ausgabeergebnis::Fehler;
        } else if (!g_dc->end()) {
            fehler = g_dc->errorText();
            ergebnis = Ausgabeergebnis::Fehler;
        }
    }
    abbruchboxschliessen();

    g_dc.reset();
    loeschegdiobjekte();
    seitenversatzx = 0;
    seitenversatzy = 0;
    plotgeraetvar = int(OutputDevice::Screen);
    ausgabegeraet = int(OutputDevice::Screen);
    if (hclientfenster)
        hclientfenster->invalidate();
    if (ergebnis == Ausgabeergebnis::Fehler)
        meldungsboxmitton(uebersetzedialogtext(QStringLiteral("Fehler")),
                          uebersetzedialogtext(QStringLiteral("Der Druck ist fehlgeschlagen !")) +
                              QLatin1Char('|') + dialogteiluebersetzen(fehler) + QLatin1Char('|'),
                          QStringLiteral("OK      |"), kMeldungUnuebersetzt, 1);
    return ergebnis;
}

bool kachelndrucken(platform::PrintJob& dc, const ptrprocallesdarstellen& paint, const QString& plotname,
                    const Kacheln& k, int erste, int letzte, double bildhoehe, bool& seiteoffen)
{
    const double bw = geraetmmbreite, bh = geraetmmhoehe;
    const int nx = std::max(1, k.nx), ny = std::max(1, k.ny);
    // The kernel draws in the pixels of page 1, the top left tile; a page's
    // pixels are those less its shift.
    double rx = 0, ry = 0;
    seitenursprung(1, nx, bw, bh, ueberlappungx, ueberlappungy, bildhoehe, rx, ry);
    const qint32 bx = seitenversatzpixel(rx, geraetmmbreite, geraetpixelbreite);
    const qint32 by = seitenversatzpixel(ry, geraetmmhoehe, geraetpixelhoehe);
    const auto seite = [&](int i) {
        double sx = 0, sy = 0;
        seitenursprung(i, nx, bw, bh, ueberlappungx, ueberlappungy, bildhoehe, sx, sy);
        platform::PrintPage p;
        p.shiftX = seitenversatzpixel(sx, geraetmmbreite, geraetpixelbreite) - bx;
        p.shiftY = by - seitenversatzpixel(sy, geraetmmhoehe, geraetpixelhoehe);
        const int spalte = (i - 1) % nx, zeile = (i - 1) / nx;
        p.left = spalte > 0;
        p.right = spalte < nx - 1;
        p.above = zeile > 0;
        p.below = zeile < ny - 1;
        return p;
    };
    // The plot and character windows stay within all tiles together.
    const platform::PrintPage ecke = seite(nx * ny);
    druckflaechebreite = std::max(0, ecke.shiftX) + geraetpixelbreite;
    druckflaechehoehe = std::max(0, ecke.shiftY) + geraetpixelhoehe;
    seitenversatzx = rx;
    seitenversatzy = ry;
    // The sheet is drawn once for all its pages, the first on the open page
    // as the drawing goes and the others kept for after it; the pages that
    // memory cannot keep are drawn by another drawing. Every drawing starts
    // the random sequence alike: the signatures of a tile join those of its
    // neighbours.
    const quint32 zufallsstart = randomSeed;
    dc.setAbortPoll(abbruchpruefen);
    bool ok = true;
    for (int i = erste; i <= letzte && !abbruchpruefen();) {
        if (!seiteoffen && !dc.newPage()) {
            ok = false;
            break;
        }
        seiteoffen = false;
        std::vector<platform::PrintPage> seiten;
        seiten.reserve(size_t(letzte - i + 1));
        for (int j = i; j <= letzte; ++j)
            seiten.push_back(seite(j));
        dc.beginPages(seiten);
        randomSeed = zufallsstart;
        druckt = true;
        ausgabedc = dc.painter();
        paint(plotname, true);
        if (druckabbruch)
            break;
        const int fertig = dc.finishPages();
        if (fertig <= 0) {
            ok = druckabbruch;
            break;
        }
        i += fertig;
    }
    // A press of the abort button while the last page was drawn ends the
    // job as well: it is looked at before the job is ended.
    if (ok && !druckabbruch)
        abbruchpruefen();
    dc.setAbortPoll({});
    druckflaechebreite = 0;
    druckflaechehoehe = 0;
    return ok;
}

bool abbruchboxpumpen() { return abbruchpruefen(); }

void abbruchboxanzeigen(const QString& geraet)
{
    abbruchboxerzeugen();
    g_abbruchbox->dialog().setText(kDruckerText, geraet);
    standarddialogaktiv = true;
    g_abbruchbox->show();
    clientfreigeben(false);
}

void abbruchboxschliessen()
{
    clientfreigeben(true);
    abbruchboxzerstoeren();
    standarddialogaktiv = false;
}

void ausgabeabbruchanmelden(bool an)
{
    setzeausgabeabbruch(an ? std::function<bool()>(abbruchpruefen) : nullptr);
}

bool kopienuebernehmen(int neu, std::unique_ptr<platform::PrintJob>& dc)
{
    neu = std::clamp(neu, 1, std::min(maxkopien, kMaxKopien));
    if (neu == kopien)
        return true;
    kopien = neu;
    setzekopien();
    dc = erzeugedruckerdc();
    if (!dc)
        return false;
    QString warnung;
    pruefedrucker(*dc, warnung);
    return true;
}

bool formatwechseln(std::unique_ptr<platform::PrintJob>& dc)
{
    if (hochformat)
        setzequerformat();
    else
        setzehochformat();
    dc = erzeugedruckerdc();
    if (!dc)
        return false;
    QString warnung;
    pruefedrucker(*dc, warnung);
    return true;
}
