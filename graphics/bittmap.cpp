/*
 * Keeps a picture file and its rectangle in the drawing together, from loading through the text
 * block to output. Pixels enter through ladedatei, which also sets the pixel size, the file name
 * and the saved flag; load, mycopybitmap and the dialog rely on it. load reads place and switches
 * first and then fetches the file, and save writes the same fields in the same order. paint
 * converts the rectangle with the kernel's global scale factors, draws it or hands a record to a
 * file device, and leaves the kernel's current position as it was.
 */
#include "graphics/bittmap.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/dateihaken.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/stift.h"
#include "platform/folders.h"
#include "platform/painter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

QString letztebildendung;
qint32 standardmitrahmen = NEIN;
qint32 standardtransparent = JA;
double standardbildbreite = 5.0;

namespace
{

// A metafile picture of the enhanced kind; the old Windows kind has no
// player here and is refused with a message by the loader.
bool istmetadatei(const QString& datei)
{
    const QString ext = extensionPart(datei).toLower();
    return ext == QLatin1String(".emf") || ext == QLatin1String(".wmf");
}

qint32 runde(double v)
{
    qint32 r = 0;
    if (!kernelrunden(v, r))
        r = v < 0 ? INT32_MIN : INT32_MAX;
    return r;
}

// The saved current position of the kernel, put back after a picture.
struct PositionSichern {
    // The initialisers take the values when the object is created and the destructor writes them
    // back, so paint may return anywhere without moving the kernel's position.
    long double xa = xaktuell, ya = yaktuell;
    double xl = xletzt, yl = yletzt;
    ~PositionSichern()
    {
        xaktuell = xa;
        yaktuell = ya;
        xletzt = xl;
        yletzt = yl;
    }
};

// Pixel column and row of a device point on the screen or the printer, as
// the picture placement computes them.
double bildpixelx(double dx)
{
    if (ausgabegeraet == int(OutputDevice::Printer))
        return dx - seitenversatzpixelx + 1;
    return dx / bildvergroesserung - (hori - clientlinks);
}
// Device y grows upwards and pixel rows downwards, hence the subtraction: on the screen, with
// clienthoehe 600, magnification 2 and verti equal to clientoben, device y 200 lands in row 500.
double bildpixely(double dy)
{
    if (ausgabegeraet == int(OutputDevice::Printer))
        return geraetpixelhoehe - dy + seitenversatzpixely - 1;
    return clienthoehe - dy / bildvergroesserung + (verti - clientoben);
}

// Limits drawing to a user rectangle (mapped linearly, whatever the axis
// types), with a pixel of slack on every side; replaces the current clip.
void bildclipsetzen(double cx1, double cy1, double cx2, double cy2)
{
    if (metadateiausgabe || !ausgabedc)
        return;
    if (cx1 > cx2)
        std::swap(cx1, cx2);
    if (cy1 > cy2)
        std::swap(cy1, cy2);
    cx1 = std::clamp(cx1, std::min(xweltmin, xweltmax), std::max(xweltmin, xweltmax));
    cx2 = std::clamp(cx2, std::min(xweltmin, xweltmax), std::max(xweltmin, xweltmax));
    cy1 = std::clamp(cy1, std::min(yweltmin, yweltmax), std::max(yweltmin, yweltmax));
    cy2 = std::clamp(cy2, std::min(yweltmin, yweltmax), std::max(yweltmin, yweltmax));
    const double l = bildpixelx((cx1 - xweltmin) * xfaktor + xgeraetlinks);
    const double r = bildpixelx((cx2 - xweltmin) * xfaktor + xgeraetlinks);
    const double u = bildpixely((cy1 - yweltmin) * yfaktor + ygeraetunten);
    const double o = bildpixely((cy2 - yweltmin) * yfaktor + ygeraetunten);
    const qint32 links = std::max(1, runde(std::min(l, r)) - 1);
    const qint32 oben = std::max(1, runde(std::min(o, u)) - 1);
    const qint32 rechts = runde(std::max(l, r)) + 1;
    const qint32 unten = runde(std::max(o, u)) + 1;
    ausgabedc->setClipRect(links, oben, rechts + 1, unten + 1);
}

void zeichenfensterclip()
{
    setzeclipbereich(zeichenfenster.links, zeichenfenster.oben, zeichenfenster.breite, zeichenfenster.hoehe);
}

} // namespace

// The standards are taken over at this moment only; later changes to them leave existing pictures
// alone. rh has no standard and keeps its class default.
tbittmap::tbittmap(const QString& name)
{
    dateipfad = platform::startFolder() + name + letztebildendung + QLatin1Char('/');
    dateiname = dateipfad;
    rb = standardbildbreite;
    mitrahmen = standardmitrahmen;
    bitmaptransparent = standardtransparent;
}

// Turns the upper-left corner about the centre; angle 0 returns the stored value without rounding
// errors. For rx 0, ry 10, rb 4, rh 2 and 90 degrees the centre is (2, 9) and the corner goes to
// (1, 7).
double tbittmap::getx1() const
{
    if (winkel == 0)
        return rx;
    const double a = winkel * M_PI / 180, cx = rx + rb / 2, cy = ry - rh / 2;
    return cx + (rx - cx) * std::cos(a) - (ry - cy) * std::sin(a);
}

double tbittmap::gety1() const
{
    if (winkel == 0)
        return ry;
    const double a = winkel * M_PI / 180, cx = rx + rb / 2, cy = ry - rh / 2;
    return cy + (rx - cx) * std::sin(a) + (ry - cy) * std::cos(a);
}

// The opposite corner, lower right before turning. In the example at getx1 it moves from (4, 8) to
// (3, 11), so after a turn the second corner may lie above the first.
double tbittmap::getx2() const
{
    if (winkel == 0)
        return rx + rb;
    const double a = winkel * M_PI / 180, cx = rx + rb / 2, cy = ry - rh / 2;
    return cx + (rx + rb - cx) * std::cos(a) - (ry - rh - cy) * std::sin(a);
}

double tbittmap::gety2() const
{
    if (winkel == 0)
        return ry - rh;
    const double a = winkel * M_PI / 180, cx = rx + rb / 2, cy = ry - rh / 2;
    return cy + (rx + rb - cx) * std::sin(a) + (ry - rh - cy) * std::cos(a);
}

void tbittmap::deleteoldobjects() { bild = platform::Picture(); }

bool tbittmap::gesichert() const { return geladen() ? bittmapsave : true; }

// The corners may come in either order, since bildclipsetzen sorts them. paint clears mitclippen
// after use, so the rectangle must be set again for the next one.
void tbittmap::setzecliprechteck(double nx1, double ny1, double nx2, double ny2)
{
    xci1 = nx1;
    yci1 = ny1;
    xci2 = nx2;
    yci2 = ny2;
    mitclippen = true;
}

void tbittmap::getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const
{
    // The box passed in must already hold valid bounds, as it is only widened. Both corners go
    // through min and max because turning can swap their order.
    if (!istselektiert())
        return;
    for (double x : {getx1(), getx2()}) {
        xsel1 = std::min(xsel1, x);
        xsel2 = std::max(xsel2, x);
    }
    for (double y : {gety1(), gety2()}) {
        ysel1 = std::min(ysel1, y);
        ysel2 = std::max(ysel2, y);
    }
}

bool tbittmap::ladedatei(const QString& datei, qint32 seite, qint32 dpi)
{
    fehler.clear();
    // A refused file returns before the old picture is freed, so that one stays loaded; a failure
    // while decoding further down leaves the picture empty.
    if (!dateivorhanden(datei) || !platform::isLoadablePictureFile(datei, &fehler)) {
        if (fehler.isEmpty())
            fehler = QStringLiteral("Datei nicht vorhanden");
        return false;
    }
    setzesanduhr(1);
    deleteoldobjects();
    platform::PictureLoad geladen;
    if (bindxfdwg(datei)) {
        // No renderer for drawings is built in: they never load.
        anz_pdf_pages = 1;
        geladen.error = QStringLiteral("DXF/DWG-Zeichnungen werden nicht unterstützt");
    } else if (binpdf(datei)) {
        anz_pdf_pages = platform::pdfPageCount(datei);
        // seite 0 or 1 and a file of one page all lead to page 1. akt_pdf_page is left to the
        // callers here, unlike in the branch below, which resets it.
        const qint32 s = anz_pdf_pages >= 2 && seite >= 2 ? seite : 1;
        geladen = platform::loadPdfPage(datei, s, kPdfStandardDpi);
    } else {
        anz_pdf_pages = 0;
        akt_pdf_page = 1;
        binwmf = istmetadatei(datei);
        geladen = binwmf ? platform::loadMetafilePicture(datei) : platform::loadRasterPicture(datei);
    }
    if (geladen.picture.isNull()) {
        fehler = geladen.error;
        bild = platform::Picture();
    } else {
        bild = geladen.picture;
        dateiname = datei;
        dateipfad = datei;
    }
    letztebildendung = extensionPart(datei);
    breite = bild.width();
    hoehe = bild.height();
    // Set even though the picture may differ from the one before: a caller that means the load as
    // an edit has to clear it afterwards, as positioniere does.
    bittmapsave = true;
    setzesanduhr(0);
    return breite > 0 && hoehe > 0;
}

bool tbittmap::ladefuerklemmbrett()
{
    dateipfad = dateiname;
    if (!dateivorhanden(dateiname))
        return false;
    ladedatei(dateiname, 1, 100);
    return true;
}

void tbittmap::loesche()
{
    deleteoldobjects();
    dateiname.clear();
    dateigroesse = 0;
    bittmapsave = true;
}

void tbittmap::save(TextFileWriter& t)
{
    if (!geladen()) {
        t.writeLine(QStringLiteral("0"));
        bittmapsave = true;
        return;
    }
    t.writeLine(QStringLiteral("3"));
    t.writeLine(dateiname);
    // load picks the meaning of this seventh number by the same test on the file name, so the two
    // have to be changed together.
    const qint32 letzter = bindxfdwg(dateiname) ? dpi_dxf_dwg : akt_pdf_page;
    t.writeLine(fileRealText(rx) + QStringLiteral("  ") + fileRealText(ry) + QStringLiteral("  ") +
                fileRealText(rb) + QStringLiteral("  ") + fileRealText(rh) + QLatin1Char(' ') +
                QString::number(bitmaptransparent) + QLatin1Char(' ') + QString::number(mitrahmen) +
                QLatin1Char(' ') + QString::number(letzter));
    bittmapsave = true;
}

// Must consume the same lines as load: the count alone for an empty block, otherwise name and
// place too. The picture itself is left alone, whereas load frees it even when it skips.
bool tbittmap::dummyload(TextFileReader& t)
{
    QString zeile;
    if (!t.readLine(zeile))
        return false;
    qint32 anzahl = 0;
    if (!parseFileInt(zeile, anzahl)) {
        t.setError(QStringLiteral("Bildblock: Anzahl erwartet"));
        return false;
    }
    if (anzahl > 0)
        return t.readLine(zeile) && t.readLine(zeile);
    return true;
}

QString bilddateiimordner(const QString& ordner, const QString& gespeichert)
{
    // Only the last part of the stored name survives: "alt/plan.png" is sought as "plan.png" in
    // ordner. "." and ".." are refused as they name folders.
    const QString name = filePart(gespeichert).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || ordner.isEmpty())
        return QString();
    const QString pfad = platform::findFileIgnoringCase(ordner, name);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return QString();
    return pfad;
}

bool tbittmap::load(TextFileReader& t, bool laden, double dx, const QString& ordner)
{
    deleteoldobjects();
    QString zeile;
    if (!t.readLine(zeile))
        return false;
    qint32 anzahl = 0;
    if (!parseFileInt(zeile, anzahl)) {
        t.setError(QStringLiteral("Bildblock: Anzahl erwartet"));
        return false;
    }
    if (anzahl <= 0)
        return true;
    if (!laden)
        return t.readLine(zeile) && t.readLine(zeile);
    if (!t.readLine(dateiname))
        return false;
    bitmaptransparent = JA;
    mitrahmen = NEIN;
    anz_pdf_pages = 0;
    akt_pdf_page = 1;
    dpi_dxf_dwg = 100;
    if (!t.readLine(zeile))
        return false;
    const QStringList teile = blanktabgetrennt(zeile);
    // The first number of the block fixes the count: 1 needs four values, 2 adds transparency and
    // frame, 3 and above also page or resolution. What a shorter block lacks keeps the defaults
    // set above.
    const int noetig = anzahl == 1 ? 4 : anzahl == 2 ? 6 : 7;
    double werte[4] = {0, 0, 0, 0};
    qint32 ganze[3] = {0, 0, 0};
    bool gut = teile.size() >= noetig;
    // gut in the loop conditions stops at the first bad value and also keeps a line that is too
    // short from being indexed past its end.
    for (int i = 0; gut && i < 4; ++i)
        gut = parseFileReal(teile[i], werte[i]);
    for (int i = 4; gut && i < noetig; ++i)
        gut = parseFileInt(teile[i], ganze[i - 4]);
    if (!gut) {
        t.setError(QStringLiteral("Bildblock: Lage und Größe erwartet"));
        return false;
    }
    rx = werte[0] + dx;
    ry = werte[1];
    rb = werte[2];
    rh = werte[3];
    if (anzahl >= 2) {
        bitmaptransparent = ganze[0];
        mitrahmen = ganze[1];
    }
    if (anzahl >= 3) {
        if (bindxfdwg(dateiname))
            dpi_dxf_dwg = ganze[2];
        else
            akt_pdf_page = ganze[2];
    }
    dateipfad = dateiname;
    // The stored name is only a hint: its file name is looked up in the
    // document's folder, so that a document cannot make the program open an
    // arbitrary path. The stored page is shown, not the first one.
    keinmalen = true;
    const QString suchordner = ordner.isEmpty() ? letzterlesepfad : ordner;
    const QString gefunden = bilddateiimordner(suchordner, dateiname);
    // Kept aside because ladedatei sets akt_pdf_page to 1 for raster pictures and metafiles; the
    // stored value is put back below.
    const qint32 seite = akt_pdf_page;
    if (!gefunden.isEmpty()) {
        ladedatei(gefunden, seite, dpi_dxf_dwg);
    } else if (meldungsbox(QStringLiteral("Fehler"),
                           QStringLiteral("Grafik-Datei|") + dateiname +
                               QStringLiteral("|nicht gefunden !|") + QStringLiteral("Neues Verzeichnis ?|"),
                           QStringLiteral("ja      |nein     |"), 0, 1) == 1) {
        QString pfad = dateipfad, name = dateiname;
        if (grafikdateioeffnendialog(pfad, name))
            ladedatei(name, seite, dpi_dxf_dwg);
    }
    akt_pdf_page = seite;
    // Has to be reached on every path once the flag is set, otherwise paint would stay silent for
    // this picture. The result is true even when no file was found: the block was well formed and
    // reading can go on.
    keinmalen = false;
    return true;
}

void tbittmap::rahmen()
{
    if (!geladen())
        return;
    zeichnerechteck(0, rx, rx + rb, ry - rh, ry);
}

void tbittmap::verschieberahmen(double drx, double dry, double verh)
{
    if (!geladen())
        return;
    zeichnerechteck(0, rx + drx, rx + drx + verh * rb, ry - rh + dry, ry + dry);
}

// The flag drops only the clip to the picture's own rectangle; one set by setzecliprechteck still
// applies.
void tbittmap::paintfuerquor(qint32 ebene)
{
    fuerquor = true;
    paint(ebene);
    fuerquor = false;
}

void tbittmap::paint(qint32 ebene)
{
    if (keinmalen || !geladen())
        return;
    PositionSichern position;
    // Converts an old-form width once and stores the result: rb 4 with mymx 2 becomes 8, and the
    // flag keeps the next paint from doubling it again.
    if (neuesbitmapformat == 0) {
        rb *= mymx;
        neuesbitmapformat = 1;
    }
    positn(rx, ry);
    const std::optional<OutputDevice> geraet = aktuellesgeraet();
    if (!geraet) {
        mitclippen = false;
        return;
    }
    switch (*geraet) {
    case OutputDevice::Screen:
        aktx = runde(double(xaktuell) / bildvergroesserung - (hori - clientlinks));
        akty = runde(clienthoehe - double(yaktuell) / bildvergroesserung + (verti - clientoben));
        aktbreite = runde(yfaktor * rb / bildvergroesserung);
        akthoehe = runde(yfaktor * rh / bildvergroesserung);
        break;
    case OutputDevice::Printer:
        aktx = runde(double(xaktuell) - seitenversatzpixelx);
        akty = runde(geraetpixelhoehe - double(yaktuell) + seitenversatzpixely - 1);
        aktbreite = runde(yfaktor * rb);
        akthoehe = runde(yfaktor * rh);
        break;
    case OutputDevice::PlotFile:
    case OutputDevice::TextTrace:
    case OutputDevice::DrawingCapture: {
        // File devices get position and size unrounded, with the file name and page instead of
        // pixels. kernelgeraet may yield null, and then nothing is written.
        KernelPicture p;
        p.x = double(xaktuell);
        p.y = double(yaktuell);
        p.plotbreite = mymx != 0 ? yfaktor * rb / mymx : 0;
        p.plothoehe = yfaktor * rh;
        p.rb = rb;
        p.rh = rh;
        p.transparent = bitmaptransparent;
        p.mitrahmen = mitrahmen;
        p.ebene = ebene;
        p.dateiname = dateiname;
        p.pdf = binpdf(dateiname);
        p.dxfdwg = bindxfdwg(dateiname);
        p.seite = akt_pdf_page;
        p.seiten = anz_pdf_pages;
        p.dpi = dpi_dxf_dwg;
        if (KernelDevice* d = kernelgeraet(*geraet))
            d->picture(p);
        mitclippen = false;
        return;
    }
    case OutputDevice::Dxf:
        mitclippen = false;
        return;
    }
    if (std::abs(aktbreite) < 5)
        aktbreite = 4;
    if (std::abs(akthoehe) < 5)
        akthoehe = 4;
    bool geclippt = false;
    // A clip set for this paint wins over the picture's own rectangle. geclippt records that the
    // window clip has to be put back.
    if (mitclippen) {
        bildclipsetzen(xci1, yci1, xci2, yci2);
        geclippt = true;
    } else if (!fuerquor) {
        bildclipsetzen(rx, ry, rx + rb, ry - rh);
        geclippt = true;
    }
    geclippt = geclippt && !metadateiausgabe;
    if (ausgabedc) {
        // aktbreite was computed with yfaktor and is corrected to the x scale here: 200 pixels at
        // xfaktor 30 and yfaktor 20 become 300.
        const qint32 w = runde(aktbreite * xfaktor / yfaktor);
        const bool transparent = bitmaptransparent == JA;
        ausgabedc->drawPicture(bild, aktx, akty, w, akthoehe, transparent, binwmf && !transparent);
    }
    if (mitrahmen == JA) {
        // The frame is drawn under the window clip instead of the picture's; the pen is read first
        // and restored after.
        if (geclippt) {
            zeichenfensterclip();
            geclippt = false;
        }
        quint8 r, g, b;
        float w;
        holestift(r, g, b, w);
        setzestiftdirekt(0, 0, 0, 0.2f);
        rahmen();
        setzestiftdirekt(r, g, b, w);
    }
    if (geclippt)
        zeichenfensterclip();
    mitclippen = false;
}

void mycopybitmap(tbittmap& dest, const tbittmap& source)
{
    // Copied first because ladedatei sets the name only on success, so dest gets it even if the
    // file cannot be read.
    dest.dateiname = source.dateiname;
    if (bindxfdwg(source.dateiname))
        dest.ladedatei(source.dateiname, 1, source.dpi_dxf_dwg);
    else if (binpdf(source.dateiname))
        dest.ladedatei(source.dateiname, source.akt_pdf_page, 100);
    else
        dest.ladedatei(source.dateiname, 1, 100);
    // These must follow the load, which overwrites dateipfad and may reset akt_pdf_page. winkel,
    // the selection and the clip rectangle are not copied.
    dest.rx = source.rx;
    dest.ry = source.ry;
    dest.rh = source.rh;
    dest.rb = source.rb;
    dest.dateipfad = source.dateipfad;
    dest.mymx = source.mymx;
    dest.bitmaptransparent = source.bitmaptransparent;
    dest.mitrahmen = source.mitrahmen;
    if (pictureFormats().pdf) {
        dest.akt_pdf_page = source.akt_pdf_page;
        if (pictureFormats().dxfDwg)
            dest.dpi_dxf_dwg = source.dpi_dxf_dwg;
    }
}

// Compares exactly, without tolerance, the fields that mycopybitmap copies except dateipfad; a new
// field belongs in both functions.
bool sindgleich(const tbittmap& a, const tbittmap& b)
{
    if (a.dateiname != b.dateiname || a.rx != b.rx || a.ry != b.ry || a.rh != b.rh || a.rb != b.rb ||
        a.mymx != b.mymx || a.bitmaptransparent != b.bitmaptransparent || a.mitrahmen != b.mitrahmen)
        return false;
    if (pictureFormats().pdf) {
        if (a.akt_pdf_page != b.akt_pdf_page)
            return false;
        if (pictureFormats().dxfDwg && a.dpi_dxf_dwg != b.dpi_dxf_dwg)
            return false;
    }
    return true;
}

// Judged by the name alone; the content of the file plays no part.
bool binpdf(const QString& dateiname) { return extensionPart(dateiname).toLower() == QLatin1String(".pdf"); }

bool bindxfdwg(const QString& dateiname)
{
    const QString e = extensionPart(dateiname).toLower();
    return e == QLatin1String(".dxf") || e == QLatin1String(".dwg");
}
