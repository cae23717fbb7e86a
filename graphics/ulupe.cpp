/*
 * Turns mouse input in the client window into a zoom or into an output of a marked area as a
 * metafile, to the clipboard, a file or the printer. Two flags decide what the next press does:
 * fuerzwischenablage alone means area output, together with a nonzero fuerautolupe it means a zoom
 * by 2 at the clicked point, and without it a [Strg] drag marks a zoom rectangle. A press sets the
 * anchor corner, moves redraw the rubber rectangle, and the release acts on it. On release
 * wmlbuttonupfuerzwischenablage2 has to run before wmlbuttonup, because the latter clears
 * limausunten, without which no area is output. The area output changes the global view for the
 * time of drawing and puts it back before a dialog opens.
 */
#include "graphics/ulupe.h"

#include "base/dateidialoge.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/lupe.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogtexte.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/metadatei.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "platform/painter.h"
#include "platform/picture.h"
#include "platform/window.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

tlupe* lupe = nullptr;

namespace
{

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3; the result is the same size for
// drags in either direction.
int rund(double x) { return int(std::lround(x)); }

/// The information box of an area print that failed.
void druckenfehlgeschlagen()
{
    meldungsdialog(Meldungsart::Information,
                   uebersetzedialogtext(QStringLiteral("Drucken fehlgeschlagen !")));
}

/// The view as an area output finds it, put back afterwards.
struct Ansicht {
    // The initialisers read the globals, so merely creating an Ansicht takes the snapshot. It has
    // to be created before the first of these globals is changed.
    double verg = vergroesserung;
    int h = hori, v = verti, xl = xlinksunten, yl = ylinksunten;
    void zurueck() const
    {
        vergroesserung = verg;
        hori = h;
        verti = v;
        xlinksunten = xl;
        ylinksunten = yl;
    }
};

} // namespace

// For the area files only the folder of this name counts: bereichausgeben replaces the file name
// by an Image name before it writes.
tlupe::tlupe() { myplname = QDir::currentPath() + QStringLiteral("/Metafile.emf"); }

// The folder is put directly before the name, so it has to end with its separator. Gaps are filled
// first: with Image0 and Image2 present the result is Image1. An empty result means that all names
// from 0 to 999 are taken.
QString freierbildname(const QString& ordner)
{
    for (int i = 0; i <= 999; ++i) {
        const QString name = ordner + QStringLiteral("Image") + QString::number(i) + QStringLiteral(".emf");
        if (!QFile::exists(name))
            return name;
    }
    return {};
}

// Changes no zoom state itself; the choice goes back as a code: 0 for a dialog not left with OK,
// 9997 for shrinking, 9998 for enlarging.
int tlupe::info()
{
    tdiajobu& d = *mydiajobu;
    d.init(hclientfenster, QStringLiteral("Lupe"));
    const QStringList zeilen = {
        QStringLiteral("Eine Lupe in beliebiger Größe erzeugen Sie, indem Sie"),
        QStringLiteral("bei gedrückter [Strg]-Taste und gedrückter linker"),
        QStringLiteral("Maustaste den Lupenausschnitt kennzeichnen."),
        QStringLiteral("Alternativ kann um den Faktor 2 vergrößert"),
        QStringLiteral("oder verkleinert werden. Diese beiden Funktionen"),
        QStringLiteral("erreichen Sie auch mit den entsprechenden Symbolen"),
        QStringLiteral("in der Symbolleiste."),
    };
    int y = 0;
    for (const QString& z : zeilen) {
        d.add(0, y, z, 1);
        y += 28;
    }
    // After the seven text lines y is 196, so the two choices stand at 224, with an empty row
    // above them, and OK at 280.
    const int groesser = d.add(0, y + 28, QStringLiteral("ver&größern"), 5);
    const int kleiner = d.add(200, y + 28, QStringLiteral("ver&kleinern"), 6);
    d.nureiner(1, 1, groesser, kleiner);
    const int ok = d.add(0, y + 84, QStringLiteral("&OK        "), 8);
    if (d.doit() != ok)
        return 0;
    return d.getbool(kleiner) ? 9997 : 9998;
}

// Only arms the zoom; it takes place in wmlbuttonup at the point clicked next. The sign of
// fuerautolupe carries the direction until then.
bool tlupe::initautolupe(double aktzoom, bool vergroessern)
{
    // The limits are those of the clamp in bereichausgeben, 0.4 and 16, with a little slack: a
    // zoom that arithmetic has left at 15.99995 counts as the largest already.
    if ((vergroessern && aktzoom >= 15.9999) || (!vergroessern && aktzoom <= 0.4001)) {
        platform::beep();
        return false;
    }
    fuerzwischenablage = true;
    fuerautolupe = vergroessern ? 1 : -1;
    return true;
}

// Arms the area mode. The dialog is skipped when it has been switched off, unless files are the
// target or Shift is held; the targets chosen last then stay in force. Leaving it without OK
// returns false and changes neither the settings nor the mode.
bool tlupe::infozwischenablage(const QString& statustext)
{
    const platform::KeyState& tasten = platform::keyState();
    if (infozwischenablageanzeigen == 5 || alsdatei == 5 || tasten.shift()) {
        tdiajobu& d = *mydiajobu;
        d.init(hclientfenster, QStringLiteral("Info"));
        QStringList zeilen = {
            QStringLiteral("Wenn Sie bei gedrückter linker Maustaste einen"),
            QStringLiteral("Bildschirmausschnitt kennzeichnen, wird der "),
            QStringLiteral("markierte Bereich im Metafile-Format in die"),
            QStringLiteral("Zwischenablage kopiert. Alternativ kann der"),
            QStringLiteral("markierte Bereich auch in eine Datei ausgegeben werden."),
        };
        if (ichbinversion2)
            zeilen << QStringLiteral("Weiterhin besteht auch die Möglichkeit,")
                   << QStringLiteral("den Ausschnitt auf einem Drucker auszugeben.");
        zeilen << QStringLiteral("Mit dieser Funktion können Sie Bereiche der Grafik sehr")
               << QStringLiteral("einfach in eine Textverarbeitung übernehmen.");
        int y = 0;
        for (const QString& z : zeilen) {
            d.add(0, y, z, 1);
            y += 28;
        }
        d.addumrahmung(0, 0, 50, y - 28, QStringLiteral("Info"));
        y += 28;
        // The clipboard has no flag of its own: it is what remains when neither file nor printer
        // is chosen. A 5 in teilbereichdrucken counts only with ichbinversion2, so without it the
        // clipboard is preselected.
        const bool zwischenablage = alsdatei != 5 && !(ichbinversion2 && teilbereichdrucken == 5);
        const int ra = d.add(0, y, QStringLiteral("&Zwischenablage"), zwischenablage ? 5 : 6);
        const int rd = d.add(200, y, QStringLiteral("&Datei  "), alsdatei == 5 ? 5 : 6);
        // 0 stands for "no printer button". The group then ends at the file button, and the
        // printer flag is set to 6 after OK.
        int rp = 0;
        if (ichbinversion2)
            rp = d.add(350, y, QStringLiteral("D&rucker  "), !zwischenablage && alsdatei != 5 ? 5 : 6);
        d.nureiner(1, 1, ra, rp ? rp : rd);
        d.addumrahmung(0, y, 50, y, QStringLiteral("Wohin ausgeben"));
        const int weiter =
            d.add(0, y + 56, QStringLiteral("Dieses &Info weiterhin anzeigen"), infozwischenablageanzeigen == 5 ? 5 : 6);
        const int ok = d.add(0, y + 112, QStringLiteral("&OK          "), 8);
        d.add(200, y + 112, QStringLiteral("&Abbruch     "), 7);
        if (d.doit() != ok)
            return false;
        alsdatei = d.getbool(rd) ? 5 : 6;
        teilbereichdrucken = rp && d.getbool(rp) ? 5 : 6;
        infozwischenablageanzeigen = d.getbool(weiter) ? 5 : 6;
    }
    // From here the next drag marks an area. The caller's status text is kept so that
    // setzefuerzwischenablage can hand it back when the mode is ended, and fuerautolupe is cleared
    // because a leftover value would turn the drag into a click zoom.
    fuerzwischenablage = true;
    mystatusbartext = QStringLiteral("Ausschnitt definieren");
    myoldstatusbartext = statustext;
    fuerautolupe = 0;
    return true;
}

// The old text has to be fetched before the flags change, since they tell whether the area mode
// was on. A null text means it was not, so there is nothing to put back. As fuerautolupe is
// cleared in any case, passing true selects the area mode and not the click zoom.
void tlupe::setzefuerzwischenablage(bool b, QString* alterstatustext)
{
    // An empty status text before the area mode is given back as an empty
    // (not null) text, so that the bar is cleared of the area-mode text.
    if (alterstatustext)
        *alterstatustext = fuerzwischenablage && fuerautolupe == 0
                               ? (myoldstatusbartext.isNull() ? QStringLiteral("") : myoldstatusbartext)
                               : QString();
    fuerzwischenablage = b;
    fuerautolupe = 0;
    // A drag cut short takes its rubber rectangle off the screen.
    if (limausunten)
        zeichnegummirechteck();
    limausunten = false;
}

// Drawn in NotXor mode, so a second call with the same values takes the rectangle off again.
// Corners, proportional flag and window size must therefore not change between drawing and
// erasing, or lines stay behind on the canvas.
void tlupe::zeichnegummirechteck()
{
    if (!hclientfenster)
        return;
    int dx = xmaus2 - xmaus1, dy = ymaus2 - ymaus1;
    if (proportional) {
        // The side that is too short for the ratio is lengthened, keeping its direction. In a
        // window of 800 x 400 the ratio is 2: a drag of 100 x 80 is shown as 160 x 80, one of 300
        // x 80 as 300 x 150. This affects only the drawing; xmaus2 and ymaus2 keep the real mouse
        // position, and that is what the zoom receives.
        const double g = dxp_dyp > 0 ? dxp_dyp : double(std::max(1, clientbreite)) / std::max(1, clienthoehe);
        const double ady = std::max(1, std::abs(dy));
        if (std::abs(dx) / ady < g)
            dx = (dx < 0 ? -1 : 1) * rund(ady * g);
        else
            dy = (dy < 0 ? -1 : 1) * rund(std::abs(dx) / g);
    }
    platform::Painter p(hclientfenster->canvas());
    p.setRasterMode(platform::RasterMode::NotXor);
    p.setPen(0, 0x000000);
    const int x2 = xmaus1 + dx, y2 = ymaus1 + dy;
    p.line(xmaus1, ymaus1, x2, ymaus1);
    p.line(x2, ymaus1, x2, y2);
    p.line(x2, y2, xmaus1, y2);
    p.line(xmaus1, y2, xmaus1, ymaus1);
    hclientfenster->showCanvas();
}

bool tlupe::wmlbuttondown(int xmo, int ymo, bool ctrl, bool shift)
{
    // Outside the armed modes only [Strg] without Shift starts a drag; any other press is returned
    // as not taken.
    if (!fuerzwischenablage && !(ctrl && !shift))
        return false;
    // For the click zoom the press is swallowed without starting a rectangle; the work is done on
    // release.
    if (fuerzwischenablage && fuerautolupe != 0)
        return true;
    dxp_dyp = -1.0;
    // A zoom rectangle follows the window's proportions, since dxp_dyp of -1 selects the window's
    // ratio. An area for output may have any shape.
    proportional = !fuerzwischenablage;
    limausunten = true;
    xmaus1 = xmaus2 = xmo;
    ymaus1 = ymaus2 = ymo;
    // The rectangle has no extent yet, but it must be drawn: the first move begins by drawing the
    // old one again to erase it.
    zeichnegummirechteck();
    return true;
}

// Scroll offset and window origin are added in pixels, then the sum is scaled, with y turned to
// point upwards. The callers here use only differences, in which the offsets cancel out: 100
// pixels at a vergroesserung of 4 give 400 * 297 / 12768, about 9.3 mm.
void tlupe::pixelzumm(int xp, int yp, double& xmm, double& ymm)
{
    xmm = (xp + hori - clientlinks) * vergroesserung * 297.0 / 12768.0;
    ymm = (clienthoehe - yp + verti - clientoben) * vergroesserung * 297.0 / 12768.0;
}

// While a mode is armed each move is reported as taken, even without a change; otherwise only a
// move that redraws the rectangle is.
bool tlupe::wmmousemove(int xmo, int ymo, QString* statustext)
{
    bool genommen = false;
    if (fuerzwischenablage) {
        genommen = true;
        if (fuerautolupe == 0 && statustext) {
            *statustext = mystatusbartext;
            // The size is shown only once kannhoeheermitteln is set, which an area release does.
            // It is measured to the new mouse position, as xmaus2 and ymaus2 are brought up to
            // date only further down.
            if (kannhoeheermitteln && limausunten) {
                double x1, y1, x2, y2;
                pixelzumm(xmaus1, ymaus1, x1, y1);
                pixelzumm(xmo, ymo, x2, y2);
                *statustext += QStringLiteral("  ") + realzutext(0, 1, std::fabs(x2 - x1)).trimmed() +
                               QStringLiteral(" / ") + realzutext(0, 1, std::fabs(y2 - y1)).trimmed() +
                               QStringLiteral(" mm");
            }
        }
    }
    // The old rectangle is erased with the old corner before the new corner is stored and drawn.
    // Skipping moves to the same point avoids needless flicker.
    if (limausunten && (xmo != xmaus2 || ymo != ymaus2)) {
        zeichnegummirechteck();
        xmaus2 = xmo;
        ymaus2 = ymo;
        zeichnegummirechteck();
        genommen = true;
    }
    return genommen;
}

// The rectangle is centred on the click and measures half the window for enlarging, twice the
// window for shrinking. With 800 x 600 that is 400 x 300 or 1600 x 1200. The direction has to be
// read from fuerautolupe before it is cleared.
void tlupe::zoomumpunkt(int x, int y, double& aktzoom)
{
    const double f = fuerautolupe > 0 ? 0.5 : 2.0;
    const int b = rund(clientbreite * f / 2), h = rund(clienthoehe * f / 2);
    fuerautolupe = 0;
    zoomaufrechteck(x - b, y - h, x + b, y + h, aktzoom, false);
}

// Does the two kinds of zoom and returns whether one was done. A release in the area mode does
// nothing here except end the drag.
bool tlupe::wmlbuttonup(int xmo, int ymo, double& aktzoom)
{
    bool getan = false;
    if (fuerzwischenablage && fuerautolupe != 0) {
        zoomumpunkt(xmo, ymo, aktzoom);
        fuerzwischenablage = false;
        getan = true;
    } else if (limausunten && !fuerzwischenablage) {
        // A click without a drag zooms to a rectangle of 2 pixels, which
        // is the largest zoom.
        zeichnegummirechteck();
        // Stored only after the erasing call above, which needs the corner the rectangle was last
        // drawn with.
        xmaus2 = xmo;
        ymaus2 = ymo;
        zoomaufrechteck(xmaus1, ymaus1, xmaus2, ymaus2, aktzoom, false);
        getan = true;
    }
    limausunten = false;
    return getan;
}

// Takes the release only if a drag in the area mode is under way, otherwise false leaves it to
// wmlbuttonup. The mode ends after one area, whether or not the output succeeded.
bool tlupe::wmlbuttonupfuerzwischenablage2(int xmo, int ymo, const ptrprocallesdarstellen& paint,
                                           const QString& plotname, double& aktzoom, double nblatthoehe,
                                           double nblattbreite)
{
    if (!limausunten || !fuerzwischenablage || fuerautolupe != 0)
        return false;
    zeichnegummirechteck();
    // Cleared before the output starts, so that a mouse move or an end of the mode handled while
    // its dialogs are open draws no rectangle.
    limausunten = false;
    xmaus2 = xmo;
    ymaus2 = ymo;
    kannhoeheermitteln = true;
    myblatthoehe = nblatthoehe;
    myblattbreite = nblattbreite;
    bereichausgeben(paint, plotname, aktzoom);
    fuerzwischenablage = false;
    return true;
}

void tlupe::bereichausgeben(const ptrprocallesdarstellen& paint, const QString& plotname, double& aktzoom)
{
    if (xmaus1 == xmaus2 || ymaus1 == ymaus2)
        return; // a click without a drag ends the mode without output
    double x1mm, y1mm, x2mm, y2mm;
    pixelzumm(xmaus1, ymaus1, x1mm, y1mm);
    pixelzumm(xmaus2, ymaus2, x2mm, y2mm);
    const double breitemm = std::fabs(x2mm - x1mm), hoehemm = std::fabs(y2mm - y1mm);

    // The area, y upwards, becomes the window's height.
    const int x1 = std::min(xmaus1, xmaus2), x2 = std::max(xmaus1, xmaus2);
    // Mouse y counts downwards, the scroll position upwards. In a window 600 high, a drag from 100
    // to 250 becomes the range 350 to 500.
    const int y1 = std::min(clienthoehe - ymaus1, clienthoehe - ymaus2);
    const int y2 = std::max(clienthoehe - ymaus1, clienthoehe - ymaus2);
    // At least 2 pixels each way keeps the divisions below away from tiny values.
    const double w = std::max(2, x2 - x1), h = std::max(2, y2 - y1);
    const Ansicht vorher;
    const double zoomvorher = aktzoom;
    // The zoom at which the area fills the window's height: at zoom 1, a height of 150 in a window
    // of 600 gives 4. A height of 20 would need 30 and is held at 16, so the area then fills only
    // part of the height.
    const double z = std::clamp(aktzoom * clienthoehe / h, 0.4, 16.0);
    // Old scale over new scale, so it must be computed before vergroesserung is overwritten. It
    // carries scroll positions over to the new zoom: with a ratio of 4, position 100 and an area
    // starting at pixel 50 the new position is 600.
    const double verhaeltnis = vergroesserung / (vergroesserungstandard / z);
    vergroesserung = vergroesserungstandard / z;
    hori = xlinksunten = std::max(0, rund((xlinksunten + x1) * verhaeltnis));
    verti = ylinksunten = std::max(0, rund((ylinksunten + y1) * verhaeltnis));
    aktzoom = z;
    metafilehoehenfaktor = rund(h);
    // The area's share of the window's width over its share of the height. An area of 400 x 150 in
    // a window of 800 x 600 gives 0.5 / 0.25 = 2; an area shaped like the window gives 1.
    metafilebreitenfaktor = (w / std::max(1, clientbreite)) / (h / std::max(1, clienthoehe));

    // Restores the zoom too, which belongs to the caller and is not part of Ansicht. Each branch
    // calls it right after writing, so that a repaint behind a dialog shows the user's view;
    // repeating it at the end changes nothing.
    auto zurueck = [&] {
        vorher.zurueck();
        aktzoom = zoomvorher;
    };
    bool ok = false;
    if (ichbinversion2 && teilbereichdrucken == 5) {
        // A metafile that cannot be written is reported as the failed print
        // it is; the printer is not asked for.
        const QString temp = holetempdateiname();
        if (!temp.isEmpty())
            metadateiausgeben(paint, temp, MetadateiDateiBereich, ok, false);
        zurueck();
        if (!ok) {
            druckenfehlgeschlagen();
        } else {
            // The area files' name stays as it was: the print's metafile
            // is no file of the user's.
            bereichdrucken(temp, plotname, breitemm, hoehemm);
        }
        // Only now, because bereichdrucken reads the picture from this file.
        if (!temp.isEmpty())
            QFile::remove(temp);
    } else if (alsdatei == 5) {
        // Never over an existing file: the first free Image name, or a
        // question when all thousand are taken.
        QString name = freierbildname(folderPart(myplname));
        bool schreiben = true;
        if (name.isEmpty()) {
            name = folderPart(myplname) + QStringLiteral("Image0.emf");
            schreiben = meldungsboxmitton(QStringLiteral("Bestätigen"),
                                          QStringLiteral("Datei|") + name +
                                              QStringLiteral("|existiert bereits. Überschreiben ?|"),
                                          QStringLiteral("ja      |nein    |"), 0, 1) == 1;
        }
        // Stored before writing, because dateiinfo takes the name from here for its message, for
        // renaming and for deleting.
        myplname = name;
        if (schreiben)
            metadateiausgeben(paint, myplname, MetadateiDateiBereich, ok);
        zurueck();
        if (schreiben)
            dateiinfo(ok);
    } else {
        metadateiausgeben(paint, QString(), MetadateiZwischenablageBereich, ok);
        zurueck();
    }
    zurueck();
    if (hclientfenster)
        hclientfenster->invalidate();
}

// After a failure a new name can be chosen, but nothing is written again: the next area output
// takes the folder from it. After a success the file can be renamed or deleted.
void tlupe::dateiinfo(bool geschrieben)
{
    if (!geschrieben) {
        const int k = meldungsboxmitton(QStringLiteral("Fehler"),
                                        QStringLiteral("Kann Datei|") + myplname +
                                            QStringLiteral("|nicht erzeugen !|Neues Verzeichnis wählen ?|"),
                                        QStringLiteral("ja      |nein    |"), 0, 1);
        if (k == 1) {
            QString muster = folderPart(myplname) + QStringLiteral("*.emf");
            QString name = myplname;
            if (dateispeicherndialog(muster, name))
                myplname = name;
        }
        return;
    }
    tdiajobu& d = *mydiajobu;
    d.init(hclientfenster, QStringLiteral("Info"));
    d.add(0, 0, QStringLiteral("Datei:"), 1);
    d.add(0, 28, myplname, 1, 1);
    d.add(0, 56, QStringLiteral("erzeugt !"), 1);
    d.add(0, 112, QStringLiteral("&OK        "), 8);
    const int umbenennen = d.add(150, 112, QStringLiteral("&umbenennen"), 9);
    const int loeschen = d.add(300, 112, QStringLiteral("&löschen   "), 9);
    const int r = d.doit();
    if (r == loeschen) {
        // The name is kept, and with it the folder; the freed number is available again for the
        // next area.
        QFile::remove(myplname);
    } else if (r == umbenennen) {
        QString muster = folderPart(myplname) + QStringLiteral("*.emf");
        QString neu = myplname;
        // The save dialog asks before it lets an existing file be replaced.
        if (!dateispeicherndialog(muster, neu) || neu.compare(myplname, Qt::CaseInsensitive) == 0)
            return;
        // Copy first, then remove: the original goes only once the copy has succeeded. A name
        // differing only in case was turned away above, since on a file system that ignores case
        // both names mean one file, and the removal would delete it.
        if (!kopieredatei(myplname, neu) || !QFile::remove(myplname)) {
            meldungsboxmitton(QStringLiteral("Info"), QStringLiteral("Umbenennen nicht gelungen!|"),
                              QStringLiteral("OK      |"), 0, 1);
            return;
        }
        myplname = neu;
    }
}

// Everything that can be refused comes before the print job is begun, so cancelling a dialog
// leaves no started job behind.
void tlupe::bereichdrucken(const QString& bilddatei, const QString& plotname, double breitemm, double hoehemm)
{
    // With no printer set up the area goes to a PDF file the user names.
    if (!druckereinrichten() || !druckzielsichern(plotname))
        return;
    // Picture and printer are both fetched before the dialog: it shows the printer's page size,
    // and a failure is reported before the user has made any choices.
    const platform::PictureLoad bild = platform::loadMetafilePicture(bilddatei);
    std::unique_ptr<platform::PrintJob> dc = erzeugedruckerdc();
    if (!bild.error.isEmpty() || !dc) {
        druckenfehlgeschlagen();
        return;
    }
    const bool groessen = breitemm > 0 && hoehemm > 0;
    // Printing to scale needs the real size of the area. Without it the choice falls back to the
    // zoom factor, and the button for it is disabled below.
    if (!groessen && artdruckteilbereich == 3)
        artdruckteilbereich = 2;
    tdiajobu& d = *mydiajobu;
    d.init(hclientfenster, QStringLiteral("Ausschnitt drucken"));
    d.add(0, 0, dc->deviceName(), 1, 1);
    d.add(0, 28, dc->mmWidth() > dc->mmHeight() ? QStringLiteral("Querformat") : QStringLiteral("Hochformat"), 1);
    d.add(0, 56,
          QStringLiteral("Druckbreite / -höhe") + QStringLiteral(" = ") + realzutext(0, 1, dc->mmWidth()).trimmed() +
              QStringLiteral(" / ") + realzutext(0, 1, dc->mmHeight()).trimmed() + QStringLiteral(" mm"),
          1, 1);
    if (groessen)
        d.add(0, 84,
              QStringLiteral("Gewählte Auschnittsbreite / -höhe") + QStringLiteral(" = ") +
                  realzutext(0, 1, breitemm).trimmed() + QStringLiteral(" / ") +
                  realzutext(0, 1, hoehemm).trimmed() + QStringLiteral(" mm"),
              1, 1);
    d.addumrahmung(0, 0, 50, 84, QStringLiteral("Drucker"));
    const int voll = d.add(0, 140, QStringLiteral("&Voll einpassen"), artdruckteilbereich == 1 ? 5 : 6);
    const int mitzoom = d.add(0, 168, QStringLiteral("mit &Zoomfaktor"), artdruckteilbereich == 2 ? 5 : 6);
    const int zoom = d.add(250, 168, realzutext(7, 2, zoomdruckteilbereich), 3);
    const int massstab = d.add(0, 196, QStringLiteral("&Maßstäblich"), artdruckteilbereich == 3 ? 5 : 6);
    d.nureiner(1, 1, voll, massstab);
    d.swapaktiv(mitzoom, zoom);
    if (!groessen)
        d.setzeaktiv(massstab, false);
    d.addumrahmung(0, 140, 50, 196, QStringLiteral("Wie drucken ?"));
    const int zentriert = d.add(0, 252, QStringLiteral("A&usdruck zentrieren"), druckezentriert == 5 ? 5 : 6);
    const int rahmen = d.add(0, 280, QStringLiteral("&Rahmen drucken"), druckemitrahmen == 5 ? 5 : 6);
    const int ok = d.add(0, 336, QStringLiteral("&OK          "), 8);
    d.add(200, 336, QStringLiteral("&Abbruch     "), 7);
    if (d.doit() != ok)
        return;
    artdruckteilbereich = d.getbool(massstab) ? 3 : d.getbool(mitzoom) ? 2 : 1;
    d.getdoub(zoom, zoomdruckteilbereich);
    // A factor above 1 would exceed the fitted size and so the page: an input of 3 becomes 1, one
    // of 0.01 becomes 0.1.
    zoomdruckteilbereich = std::clamp(zoomdruckteilbereich, 0.1, 1.0);
    druckezentriert = d.getbool(zentriert) ? 5 : 6;
    druckemitrahmen = d.getbool(rahmen) ? 5 : 6;

    // The picture fitted into the page with its proportions.
    const double pw = dc->pixelWidth(), ph = dc->pixelHeight();
    // Starts from the full page height and goes by the width if that is too much. On a page of
    // 2000 x 3000 a picture of 400 x 200 would be 6000 wide, so it becomes 2000 x 1000.
    const double proportion = double(bild.picture.width()) / std::max(1, bild.picture.height());
    double hp = ph, wp = ph * proportion;
    if (wp > pw) {
        wp = pw;
        hp = pw / proportion;
    }
    if (artdruckteilbereich == 2) {
        wp *= zoomdruckteilbereich;
        hp *= zoomdruckteilbereich;
    } else if (artdruckteilbereich == 3) {
        // Compares the area's real height with the height the fitted picture would have on paper.
        // With 3000 pixels on 254 mm there are 300 dpi, so 1000 pixels print 84.7 mm high; an area
        // of 42.3 mm gives a factor of 0.5, and both sides are halved. Above 1 the area does not
        // fit at its real size, and after OK the fitted size is kept, with the reduction 1 /
        // factor named in the question.
        const double dpi = dc->mmHeight() > 0 ? ph * 25.4 / dc->mmHeight() : 600.0;
        const double gedruckt = hp / dpi * 25.4;
        const double faktor = hoehemm / gedruckt;
        if (faktor > 1.0) {
            // The box shows the lines that end in "|": the question's two
            // lines each take one.
            const int k =
                meldungsboxmitton(QStringLiteral("Hinweis"),
                                  QStringLiteral("Ausschnitt zu groß für maßstäbliches Drucken!") +
                                      QLatin1Char('|') + QStringLiteral("Um den Faktor") + QLatin1Char(' ') +
                                      realzutext(0, 4, 1.0 / faktor).trimmed() + QLatin1Char(' ') +
                                      QStringLiteral("verkleinert ausdrucken ?") + QLatin1Char('|'),
                                  QStringLiteral("OK      |Abbruch |"), 0, 1);
            if (k != 1)
                return;
        } else {
            wp *= faktor;
            hp *= faktor;
        }
    }
    // The size does not exceed the page at this point, so the margins do not become negative: a
    // width of 1000 on 2000 starts at 500.
    const int x = druckezentriert == 5 ? rund((pw - wp) / 2) : 0;
    const int y = druckezentriert == 5 ? rund((ph - hp) / 2) : 0;
    if (!dc->begin(programmname + QStringLiteral("_part"))) {
        druckenfehlgeschlagen();
        return;
    }
    platform::Painter* p = dc->painter();
    // The page outside the picture stays white: what the metafile holds
    // beyond its frame (texts reaching over the area's edge) is not printed.
    p->saveClip();
    p->intersectClipRect(x, y, x + rund(wp), y + rund(hp));
    p->drawPicture(bild.picture, x, y, rund(wp), rund(hp), false, true);
    p->restoreClip();
    // Drawn after the clip is lifted, because the lines run along the picture's edge and the clip
    // would cut off their outer half.
    if (druckemitrahmen == 5) {
        // A line of 0.4 mm in device pixels, at least 1: at 300 dpi it is 300 / 25.4 * 0.4 = 4.7,
        // rounded to 5.
        const int dicke = std::max(1, rund(ph * 25.4 / std::max(1, dc->mmHeight()) / 25.4 * 0.4));
        p->setPen(dicke, 0x000000);
        const int x2 = x + rund(wp), y2 = y + rund(hp);
        p->line(x, y, x2, y);
        p->line(x2, y, x2, y2);
        p->line(x2, y2, x, y2);
        p->line(x, y2, x, y);
    }
    if (!dc->end())
        druckenfehlgeschlagen();
}
