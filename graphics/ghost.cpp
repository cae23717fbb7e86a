#include "graphics/ghost.h"

#include "base/blatt.h"
#include "base/fenster.h"
#include "base/geometrie.h"
#include "base/globale.h"
#include "graphics/geraet.h"
#include "graphics/kerneltext.h"
#include "graphics/schraff.h"
#include "graphics/stift.h"
#include "platform/painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

qint32 geraetfaktor = 12768;
double bezugshoehe = 297.0;
double formatfaktor = 1.0;
double rundungsfaktor = 1.0;
double geraetaspekt = 1.0;
double pixelfaktor = 1.0;
double bildvergroesserung = 1.0;
double textfaktor = 1.0;
double metafilebreitenfaktor = 1.0;
qint32 geraetpixelbreite = 0, geraetpixelhoehe = 0;
qint32 geraetmmbreite = 0, geraetmmhoehe = 0;
double seitenversatzx = 0, seitenversatzy = 0;
qint32 seitenversatzpixelx = 0, seitenversatzpixely = 0;
qint32 druckflaechebreite = 0, druckflaechehoehe = 0;
double druckzoom = 1.0;
QString ausgabedateiname;
bool fettschrift = false;
bool zeichenausgabe = false;
int weltkoordinatenausgeben = JA;

traum4 pspacewerte;
traum4 cspacewerte;
traum4 mapwerte;
double xweltmin = 0, xweltmax = 1, yweltmin = 0, yweltmax = 1;
qint32 achsenartx = 0, achsenarty = 0;
double xfaktor = 1, yfaktor = 1;
double xgeraetlinks = 0, xgeraetrechts = 0, ygeraetunten = 0, ygeraetoben = 0;
double clipxmin = 0, clipxmax = 0, clipymin = 0, clipymax = 0;
double zeichenxmin = 0, zeichenxmax = 0, zeichenymin = 0, zeichenymax = 0;
tpixelfenster plotfenster;
tpixelfenster zeichenfenster;
tpixelrechteck zeichenrect;
bool zeichenrauminnen = false;

long double xaktuell = 0, yaktuell = 0;
double xletzt = 0, yletzt = 0;
qint32 strichart = 0;
double strichlaenge = 5.0;
qint32 strichzaehler = 0;
double strichrest = 1.0;
bool stiftunten = true;
qint32 parallelstriche = 0;
double strichabstand = 0;
bool unsichtbar = false;
bool radiermodus = false;
bool rechteckclipping = true;

double textrichtung = 0;
double textcos = 1, textsin = 0;
double zeichenvergroesserung = 20;
double zeichenfaktor = 0;
double zeichenhoehe = 0;

namespace
{

// Screen and plot-file device units per plot unit at formatfaktor 1.
constexpr double kScreenUnits = 12768.0;
// DXF device units per plot unit at formatfaktor 1.
constexpr double kDxfUnits = 14270.0;

// The text services whose first set-up has run. Services registered later
// (the program's own, after a first picture drawn with the defaults) get
// their set-up at the next grinit.
const KernelTextServices* kerneleingerichtet = nullptr;

// The axis transform of one axis: f(v), with v replaced by its substitute.
double achsenwert(qint32 art, double& v, double weltmin)
{
    switch (art) {
    case 1:
        if (v <= 0)
            v = weltmin;
        return std::log(v);
    case 2:
        if (v < 0)
            v = 0;
        return std::sqrt(v);
    case 3:
        if (v < 0)
            v = 0;
        return viertewurzel(v);
    default:
        return v;
    }
}

// The inverse of the axis transform.
double achseninvers(qint32 art, double v)
{
    switch (art) {
    case 1:
        return std::exp(v);
    case 2:
        return v * v;
    case 3:
        return v * v * v * v;
    default:
        return v;
    }
}

double fxmin()
{
    double v = xweltmin;
    return achsenwert(achsenartx, v, xweltmin);
}

double fymin()
{
    double v = yweltmin;
    return achsenwert(achsenarty, v, yweltmin);
}

// Rounds to an integer, saturating at the 32-bit range (pixel windows are
// clamped afterwards anyway).
qint32 rundesaettigt(double wert)
{
    if (std::isnan(wert))
        return 0;
    return rundeint(wert);
}

// A device rectangle as a pixel window, clamped to the drawable area.
tpixelfenster pixelfensterberechnen(double x1, double x2, double y1, double y2, double dx1, double dx2,
                                    double dy1, double dy2)
{
    qint64 links, oben, rechts, unten, w, h;
    if (ausgabegeraet == int(OutputDevice::Printer)) {
        links = qint64(rundesaettigt(dx1)) - seitenversatzpixelx - 1;
        oben = qint64(geraetpixelhoehe) + seitenversatzpixely - rundesaettigt(dy2) - 1;
        rechts = qint64(rundesaettigt(dx2)) - seitenversatzpixelx + 1;
        unten = qint64(geraetpixelhoehe) + seitenversatzpixely - rundesaettigt(dy1) + 1;
        w = druckflaechebreite > 0 ? druckflaechebreite : geraetpixelbreite;
        h = druckflaechehoehe > 0 ? druckflaechehoehe : geraetpixelhoehe;
    } else {
        const double s = formatfaktor * kScreenUnits * pixelfaktor;
        links = qint64(rundesaettigt(x1 * geraetaspekt * s)) + clientlinks - hori;
        oben = qint64(clienthoehe) + verti - rundesaettigt(y2 * s) - clientoben;
        rechts = qint64(rundesaettigt(x2 * geraetaspekt * s)) + clientlinks - hori;
        unten = qint64(clienthoehe) + verti - rundesaettigt(y1 * s) - clientoben;
        w = clientbreite;
        h = clienthoehe;
    }
    links = std::clamp<qint64>(links, 0, w);
    rechts = std::clamp<qint64>(rechts, 0, w);
    oben = std::clamp<qint64>(oben, 0, h);
    unten = std::clamp<qint64>(unten, 0, h);
    tpixelfenster f;
    f.links = qint32(links);
    f.oben = qint32(oben);
    f.breite = qint32(std::abs(rechts - links) + 1);
    f.hoehe = qint32(std::abs(unten - oben) + 1);
    return f;
}

bool innerhalb(const tpixelfenster& z, const tpixelfenster& p)
{
    return z.links >= p.links && qint64(z.links) + z.breite <= qint64(p.links) + p.breite &&
           z.oben >= p.oben && qint64(z.oben) + z.hoehe <= qint64(p.oben) + p.hoehe;
}

// The device switch of grinit.
void geraeteumschaltung()
{
    seitenversatzpixelx = 0;
    seitenversatzpixely = 0;
    const std::optional<OutputDevice> geraet = aktuellesgeraet();
    if (!geraet)
        return;
    switch (*geraet) {
    case OutputDevice::Screen:
    case OutputDevice::TextTrace:
        geraetfaktor = rundesaettigt(formatfaktor * kScreenUnits);
        if (KernelDevice* d = kernelgeraet(*geraet))
            d->beginPicture();
        break;
    case OutputDevice::Dxf:
        setzesanduhr(1);
        if (KernelDevice* d = kernelgeraet(*geraet); d && d->beginPicture())
            geraetfaktor = rundesaettigt(formatfaktor * kDxfUnits);
        break;
    case OutputDevice::PlotFile:
        geraetfaktor = rundesaettigt(formatfaktor * kScreenUnits);
        if (KernelDevice* d = kernelgeraet(*geraet))
            d->beginPicture();
        break;
    case OutputDevice::Printer:
        if (geraetmmhoehe != 0)
            geraetfaktor =
                rundesaettigt(geraetpixelhoehe * formatfaktor * bezugshoehe * druckzoom / geraetmmhoehe);
        seitenversatzpixelx = seitenversatzpixel(seitenversatzx, geraetmmbreite, geraetpixelbreite);
        seitenversatzpixely = seitenversatzpixel(seitenversatzy, geraetmmhoehe, geraetpixelhoehe);
        break;
    case OutputDevice::DrawingCapture:
        geraetfaktor = rundesaettigt(formatfaktor * 100.0 * bezugshoehe);
        setzesanduhr(0);
        if (KernelDevice* d = kernelgeraet(*geraet))
            d->beginPicture();
        break;
    }
    if (geraetfaktor == 0)
        geraetfaktor = 1; // a zero sheet factor would make every later division fail
}

// The dash element i: its length factor and whether the pen is down.
void strichelement(qint32 i, double& k, bool& unten)
{
    if (strichart == 1) {
        const bool gerade = i % 2 == 0;
        k = gerade ? 1.3 : 0.7;
        unten = gerade;
    } else if (strichart == 2) {
        switch (i % 4) {
        case 0:
            k = 0.9, unten = true;
            break;
        case 1:
            k = 0.5, unten = false;
            break;
        case 2:
            k = 0.1, unten = true;
            break;
        default:
            k = 0.5, unten = false;
            break;
        }
    } else {
        const bool gerade = i % 2 == 0;
        k = gerade ? 0.1 : 0.5;
        unten = gerade;
    }
}

bool parallelerlaubt()
{
    return parallelstriche > 1 && ausgabegeraet != int(OutputDevice::PlotFile) &&
           ausgabegeraet != int(OutputDevice::DrawingCapture);
}

// One stroke of a join with its parallel strokes, clipped to the plot space.
void linienstueck(qint32 x1, qint32 x2, qint32 y1, qint32 y2)
{
    strecke(x1, x2, y1, y2, clipxmin, clipxmax, clipymin, clipymax);
    if (parallelerlaubt())
        parallelstrecken(x1, y1, x2, y2, clipxmin, clipxmax, clipymin, clipymax);
}

// True when the clip polygon is on and may take strokes over (without a
// polygon of three points it takes nothing over).
bool clippolygonan() { return !rechteckclipping && kernelclippolygon().getanz() >= 3; }

// A metafile keeps no clip: the kernel cuts a stroke to the frame. A stroke
// beside the frame whose pen reaches into it is cut to the frame widened by
// half the pen's width; false when nothing of it can show.
bool metadateistrecke(qint32& px1, qint32& px2, qint32& py1, qint32& py2)
{
    const qint32 b = rundesaettigt(clientbreite * metafilebreitenfaktor), h = clienthoehe;
    qint32 x1 = px1, x2 = px2, y1 = py1, y2 = py2;
    if (clipstrecke(px1, px2, py1, py2, 0, b, 0, h))
        return true;
    const qint64 r = ausgabedc ? (ausgabedc->penWidth() + 1) / 2 : 0;
    const auto weit = [](qint64 v) {
        return qint32(
            std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    };
    if (r <= 0 || !clipstrecke(x1, x2, y1, y2, weit(-r), weit(b + r), weit(-r), weit(h + r)))
        return false;
    px1 = x1;
    px2 = x2;
    py1 = y1;
    py2 = y2;
    return true;
}

// One stroke between two device points on the screen.
void bildschirmstrecke(bool polygon, qint32 x1, qint32 x2, qint32 y1, qint32 y2)
{
    qint32 px1, py1, px2, py2;
    if (!bildschirmpixel(x1, y1, px1, py1) || !bildschirmpixel(x2, y2, px2, py2))
        return;
    if (metadateiausgabe && !metadateistrecke(px1, px2, py1, py2))
        return;
    if (polygon && clippolygonuebernimmt(px1, py1, px2, py2))
        return;
    gdilinie(px1, py1, px2, py2);
    if (radiermodus) {
        // Drawn again in not-xor, the line turns white.
        setzezeichenmodus(3);
        gdilinie(px1, py1, px2, py2);
        setzezeichenmodus(1);
    }
}

// One stroke between two device points on the printed page.
void druckstrecke(bool polygon, qint32 x1, qint32 x2, qint32 y1, qint32 y2)
{
    const qint64 px1 = qint64(x1) - seitenversatzpixelx + 1, px2 = qint64(x2) - seitenversatzpixelx + 1;
    const qint64 py1 = qint64(geraetpixelhoehe) + seitenversatzpixely - y1 - 1;
    const qint64 py2 = qint64(geraetpixelhoehe) + seitenversatzpixely - y2 - 1;
    constexpr qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    if (std::min({px1, px2, py1, py2}) < lo || std::max({px1, px2, py1, py2}) > hi)
        return;
    if (polygon) {
        // The pieces the clip polygon lets through lie on the stroke: where
        // the stroke cannot reach the page, none of them can.
        if (ausgabedc && !ausgabedc->mayShow(int(std::min(px1, px2)), int(std::min(py1, py2)),
                                             int(std::max(px1, px2)), int(std::max(py1, py2))))
            return;
        if (clippolygonuebernimmt(double(px1), double(py1), double(px2), double(py2)))
            return;
    }
    gdilinie(int(px1), int(py1), int(px2), int(py2));
}

// Outcode of a point for clipstrecke.
int aussencode(qint64 x, qint64 y, qint64 xmin, qint64 xmax, qint64 ymin, qint64 ymax)
{
    int c = 0;
    if (x < xmin)
        c |= 1;
    else if (x > xmax)
        c |= 2;
    if (y < ymin)
        c |= 4;
    else if (y > ymax)
        c |= 8;
    return c;
}

} // namespace

qint32 seitenversatzpixel(double mm, qint32 geraetmm, qint32 geraetpixel)
{
    return geraetmm != 0 ? rundesaettigt(mm / geraetmm * geraetpixel) : 0;
}

double geraetxachse(double& x) { return xgeraetlinks + (achsenwert(achsenartx, x, xweltmin) - fxmin()) * xfaktor; }

double geraetyachse(double& y) { return ygeraetunten + (achsenwert(achsenarty, y, yweltmin) - fymin()) * yfaktor; }

bool bildschirmverdeckt(double x1, double y1, double x2, double y2)
{
    if (achsenartx != 0 || achsenarty != 0)
        return false;
    return geraetkastenverdeckt(geraetx(x1), geraety(y1), geraetx(x2), geraety(y2));
}

bool geraetkastenverdeckt(double x1, double y1, double x2, double y2)
{
    const std::optional<OutputDevice> geraet = aktuellesgeraet();
    if (!ausgabedc || parallelerlaubt())
        return false;
    qint32 ax, ay, bx, by;
    if (geraet == OutputDevice::Screen) {
        // The window's pixels, which a metafile of the view records too.
        if (!bildschirmpixel(x1, y1, ax, ay) || !bildschirmpixel(x2, y2, bx, by))
            return false;
    } else if (geraet == OutputDevice::Printer) {
        // The page's pixels as strecke maps them.
        const auto seitenpixel = [](double x, double y, qint32& px, qint32& py) {
            return kernelrunden(x - seitenversatzpixelx + 1, px) &&
                   kernelrunden(double(geraetpixelhoehe) + seitenversatzpixely - y - 1, py);
        };
        if (!seitenpixel(x1, y1, ax, ay) || !seitenpixel(x2, y2, bx, by))
            return false;
    } else {
        return false;
    }
    // A pixel more each side for the rounding of the points on the way.
    auto weiter = [](qint64 v) {
        return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    return !ausgabedc->mayShow(weiter(qint64(std::min(ax, bx)) - 1), weiter(qint64(std::min(ay, by)) - 1),
                               weiter(qint64(std::max(ax, bx)) + 1), weiter(qint64(std::max(ay, by)) + 1));
}

void grinit(const QString& dateiname, qint32 geraet, bool fett, double bezug, double faktor)
{
    if (kerneleingerichtet != &kerneltext()) {
        kerneleingerichtet = &kerneltext();
        kerneltext().ersteinrichtung();
    }
    ausgabegeraet = geraet;
    texthintergrundloeschen = NEIN;
    rechteckclipping = true;
    unsichtbar = false;
    clippolygonleeren();
    if (geraet == int(OutputDevice::Screen))
        textfaktor = 1.0;
    if (geraet != int(OutputDevice::Printer))
        geraetaspekt = 1.0;
    ausgabedateiname = dateiname;
    fettschrift = fett;
    bezugshoehe = bezug;
    formatfaktor = faktor;
    achsenartx = 0;
    achsenarty = 0;
    kerneltext().standardschrift();
    geraeteumschaltung();
    setstrichelung(0, 5.0);
    radiermodus = false;
    setzezeichenmodus(1);
    zeichenausgabe = false;
    rundungsfaktor = formatfaktor * kScreenUnits / geraetfaktor;
    bildvergroesserung = vergroesserung;
    pixelfaktor = 1.0 / vergroesserung;
    xweltmin = 0;
    yweltmin = 0;
    xweltmax = 1;
    yweltmax = 1;
    kerneltext().grinittext();
    pspace(0.1, 0.95, 0.1, 0.95);
    map(0, 1, 0, 1);
    positn(-10, -10);
    cspace(0, 10, 0, 10);
    kerneltext().richtung(0);
    newpene(1);
}

void grende() {}

void objektbeginnt(int art, int nummer)
{
    if (const auto g = aktuellesgeraet())
        if (KernelDevice* d = kernelgeraet(*g))
            d->objectBegins(art, nummer);
}

bool pspace(double x1, double x2, double y1, double y2)
{
    pspacewerte = {x1, x2, y1, y2};
    xgeraetlinks = geraetfaktor * (x1 * geraetaspekt);
    xgeraetrechts = geraetfaktor * (x2 * geraetaspekt);
    ygeraetunten = geraetfaktor * y1;
    ygeraetoben = geraetfaktor * y2;
    xfaktor = (xgeraetrechts - xgeraetlinks) / (xweltmax - xweltmin);
    yfaktor = (ygeraetoben - ygeraetunten) / (yweltmax - yweltmin);
    clipxmin = std::min(xgeraetlinks, xgeraetrechts);
    clipxmax = std::max(xgeraetlinks, xgeraetrechts);
    clipymin = std::min(ygeraetunten, ygeraetoben);
    clipymax = std::max(ygeraetunten, ygeraetoben);
    plotfenster =
        pixelfensterberechnen(x1, x2, y1, y2, xgeraetlinks, xgeraetrechts, ygeraetunten, ygeraetoben);
    setzeclipbereich(plotfenster.links, plotfenster.oben, plotfenster.breite, plotfenster.hoehe);
    clippolygonleeren();
    if (const auto g = aktuellesgeraet())
        if (KernelDevice* d = kernelgeraet(*g))
            d->clipRectChanged(rundesaettigt(clipxmin), rundesaettigt(clipymin), rundesaettigt(clipxmax),
                               rundesaettigt(clipymax));
    zeichenrauminnen = innerhalb(zeichenfenster, plotfenster);
    return zeichenrauminnen;
}

bool cspace(double x1, double x2, double y1, double y2)
{
    cspacewerte = {x1, x2, y1, y2};
    const double dx1 = x1 * geraetaspekt * geraetfaktor, dx2 = x2 * geraetaspekt * geraetfaktor;
    const double dy1 = y1 * geraetfaktor, dy2 = y2 * geraetfaktor;
    zeichenxmin = std::min(dx1, dx2);
    zeichenxmax = std::max(dx1, dx2);
    zeichenymin = std::min(dy1, dy2);
    zeichenymax = std::max(dy1, dy2);
    zeichenfenster = pixelfensterberechnen(x1, x2, y1, y2, dx1, dx2, dy1, dy2);
    zeichenrect = {zeichenfenster.links, zeichenfenster.oben, zeichenfenster.links + zeichenfenster.breite,
                   zeichenfenster.oben + zeichenfenster.hoehe};
    if (zeichenrect.bottom < zeichenrect.top)
        std::swap(zeichenrect.top, zeichenrect.bottom);
    if (metadateiausgabe) {
        zeichenrect.left = 0;
        zeichenrect.right = rundesaettigt(clientbreite * metafilebreitenfaktor);
    }
    zeichenrauminnen = innerhalb(zeichenfenster, plotfenster);
    return zeichenrauminnen;
}

void map(double x1, double x2, double y1, double y2)
{
    achsenartx = 0;
    achsenarty = 0;
    mapallgemein(x1, x2, y1, y2);
}

void mapyl(double x1, double x2, double y1, double y2)
{
    achsenartx = 0;
    achsenarty = 1;
    mapallgemein(x1, x2, y1, y2);
}

void mapallgemein(double x1, double x2, double y1, double y2)
{
    mapwerte = {x1, x2, y1, y2};
    if (achsenartx >= 1 && x1 <= 0)
        x1 = 1e-9;
    if (achsenarty >= 1 && y1 <= 0)
        y1 = 1e-9;
    if (x1 == x2)
        x2 = x1 + 0.01;
    if (y1 == y2)
        y2 = y1 + 0.01;
    xweltmin = x1;
    xweltmax = x2;
    yweltmin = y1;
    yweltmax = y2;
    double a = xweltmax, b = xweltmin;
    xfaktor = (xgeraetrechts - xgeraetlinks) /
              (achsenwert(achsenartx, a, xweltmin) - achsenwert(achsenartx, b, xweltmin));
    a = yweltmax, b = yweltmin;
    yfaktor = (ygeraetoben - ygeraetunten) /
              (achsenwert(achsenarty, a, yweltmin) - achsenwert(achsenarty, b, yweltmin));
}

void holepspace(double& x1, double& x2, double& y1, double& y2)
{
    x1 = pspacewerte.x1, x2 = pspacewerte.x2, y1 = pspacewerte.y1, y2 = pspacewerte.y2;
}

void holecspace(double& x1, double& x2, double& y1, double& y2)
{
    x1 = cspacewerte.x1, x2 = cspacewerte.x2, y1 = cspacewerte.y1, y2 = cspacewerte.y2;
}

void holemap(double& x1, double& x2, double& y1, double& y2)
{
    x1 = mapwerte.x1, x2 = mapwerte.x2, y1 = mapwerte.y1, y2 = mapwerte.y2;
}

void holemassstab(double& mx, double& my)
{
    mx = std::abs((mapwerte.x2 - mapwerte.x1) / (pspacewerte.x2 - pspacewerte.x1) / formatfaktor /
                  bezugshoehe * 1000);
    my = std::abs((mapwerte.y2 - mapwerte.y1) / (pspacewerte.y2 - pspacewerte.y1) / formatfaktor /
                  bezugshoehe * 1000);
}

double pixelzuweltx(qint32 pixel, double vergr, double versatz)
{
    const double s = vergroesserungstandard;
    const double r = formatfaktor * pspacewerte.x1 * kScreenUnits / s;
    const double q = formatfaktor * pspacewerte.x2 * kScreenUnits / s;
    return xweltmin + ((pixel + versatz - clientlinks) * vergr / s - r) * (xweltmax - xweltmin) / (q - r);
}

double pixelzuwelty(qint32 pixel, double vergr, double versatz)
{
    const double s = vergroesserungstandard;
    const double r = formatfaktor * pspacewerte.y1 * kScreenUnits / s;
    const double q = formatfaktor * pspacewerte.y2 * kScreenUnits / s;
    return yweltmin +
           ((clienthoehe - pixel + versatz - clientoben) * vergr / s - r) * (yweltmax - yweltmin) / (q - r);
}

namespace
{

/// The lengths of the dash elements of one stroke, each computed once: a
/// pattern has at most four element lengths, and every element of the same
/// length k has the same steps (k times the stroke's unit step).
class Elementlaengen
{
  public:
    double operator()(double k, double elx, double ely)
    {
        for (int i = 0; i < anzahl_; ++i)
            if (k_[i] == k)
                return laenge_[i];
        const double l = std::hypot(elx, ely);
        if (anzahl_ < kPlaetze) {
            k_[anzahl_] = k;
            laenge_[anzahl_] = l;
            ++anzahl_;
        }
        return l;
    }

  private:
    static constexpr int kPlaetze = 4;
    double k_[kPlaetze] = {};
    double laenge_[kPlaetze] = {};
    int anzahl_ = 0;
};

/// The walk of join over a stroke of which nothing shows, as far as its
/// elements are whole: the same steps in the same order as the drawing walk
/// (the pattern's place, the way gone and the point reached come out to the
/// last bit the same), on local copies and with the elements' steps worked
/// out once. It stops before an element that the stroke's end cuts or that
/// has no length: the drawing walk goes on from there.
void ganzeelementegehen(double laenge, double schrittx, double schritty, double& px, double& py,
                        double& gegangen)
{
    if (strichrest != 1.0 || strichzaehler < 0)
        return;
    struct Element {
        bool unten;
        double elx, ely, laenge;
    };
    // strichelement repeats every 2 or 4 elements.
    Element muster[4];
    for (qint32 i = 0; i < 4; ++i) {
        double k;
        strichelement(i, k, muster[i].unten);
        muster[i].elx = k * schrittx;
        muster[i].ely = k * schritty;
        muster[i].laenge = std::hypot(muster[i].elx, muster[i].ely);
    }
    qint32 zaehler = strichzaehler;
    bool unten = stiftunten;
    double x = px, y = py, weg = gegangen;
    while (laenge > weg) {
        const Element& e = muster[zaehler % 4];
        if (!(e.laenge > 0) || !(laenge >= weg + e.laenge))
            break;
        weg += e.laenge;
        unten = e.unten;
        zaehler = zaehler >= 32765 ? 0 : zaehler + 1;
        x += e.elx;
        y += e.ely;
    }
    strichzaehler = zaehler;
    stiftunten = unten;
    px = x;
    py = y;
    gegangen = weg;
}

} // namespace

void positn(double x, double y)
{
    strichzaehler = 0;
    strichrest = 1.0;
    stiftunten = true;
    const double gx = geraetx(x);
    const double gy = geraety(y);
    xletzt = x;
    yletzt = y;
    xaktuell = gx;
    yaktuell = gy;
}

void join(double x, double y)
{
    double xa = xletzt, ya = yletzt;
    const double sx = geraetx(xa), sy = geraety(ya);
    const double ex = geraetx(x), ey = geraety(y);
    qint32 b, c, d, e;
    // A start or end beyond the 32-bit device range draws nothing but still moves.
    if (kernelrunden(sx, b) && kernelrunden(sy, d) && kernelrunden(ex, c) && kernelrunden(ey, e)) {
        if (strichart == 0) {
            linienstueck(b, c, d, e);
        } else {
            const double dx = double(c) - b, dy = double(e) - d;
            const double laenge = std::sqrt(dx * dx + dy * dy);
            if (laenge > 0) {
                const double u = geraetfaktor / bezugshoehe * strichlaenge;
                const double schrittx = dx * u / laenge, schritty = dy * u / laenge;
                // A stroke of which nothing can show on the screen only walks
                // its elements: the pattern's place goes on as if drawn. (An
                // erasing stroke also switches the drawing mode: it is drawn.)
                // (A device unit more each side: the elements' ends are
                // rounded on the way.)
                const bool verdeckt =
                    !radiermodus && geraetkastenverdeckt(std::min(b, c) - 1.0, std::min(d, e) - 1.0,
                                                         std::max(b, c) + 1.0, std::max(d, e) + 1.0);
                Elementlaengen elementlaenge;
                double px = b, py = d, gegangen = 0;
                bool ganzegegangen = false;
                while (laenge > gegangen) {
                    // Hidden, the whole elements after the first (which may
                    // be the rest of one cut before) go the quick way.
                    if (verdeckt && !ganzegegangen && strichrest == 1.0) {
                        ganzegegangen = true;
                        ganzeelementegehen(laenge, schrittx, schritty, px, py, gegangen);
                        continue;
                    }
                    double k;
                    bool unten;
                    strichelement(strichzaehler, k, unten);
                    stiftunten = unten;
                    strichzaehler = strichzaehler >= 32765 ? 0 : strichzaehler + 1;
                    const double elx = k * schrittx, ely = k * schritty;
                    double tx = strichrest * elx, ty = strichrest * ely;
                    // A whole element (the rest 1) has its element's length.
                    const double j = strichrest == 1.0 ? elementlaenge(k, elx, ely) : std::hypot(tx, ty);
                    if (j <= 0)
                        break;
                    gegangen += j;
                    if (laenge >= gegangen) {
                        strichrest = 1.0;
                    } else {
                        // The element is cut at the segment's end; the rest
                        // continues on the next join.
                        tx = c - px;
                        ty = e - py;
                        strichrest = std::hypot(elx - tx, ely - ty) / elementlaenge(k, elx, ely) -
                                     (1.0 - strichrest);
                        strichzaehler = std::max(0, strichzaehler - 1);
                    }
                    qint32 r1, r2, r3, r4;
                    if (stiftunten && !verdeckt && kernelrunden(px, r1) && kernelrunden(px + tx, r2) &&
                        kernelrunden(py, r3) && kernelrunden(py + ty, r4))
                        linienstueck(r1, r2, r3, r4);
                    px += tx;
                    py += ty;
                }
            }
        }
    }
    xletzt = x;
    yletzt = y;
    xaktuell = ex;
    yaktuell = ey;
}

void holeposition(double& x, double& y)
{
    // Linear axes, the usual case: the axis minimum is the world minimum and
    // the inverse is the value itself.
    if (linearachse(achsenartx) && linearachse(achsenarty)) {
        x = (double(xaktuell) - xgeraetlinks) / xfaktor + xweltmin;
        y = (double(yaktuell) - ygeraetunten) / yfaktor + yweltmin;
        return;
    }
    const double vx = (double(xaktuell) - xgeraetlinks) / xfaktor + fxmin();
    const double vy = (double(yaktuell) - ygeraetunten) / yfaktor + fymin();
    x = achseninvers(achsenartx, vx);
    y = achseninvers(achsenarty, vy);
}

void linefd(double n)
{
    const double m = n * textfaktor * kerneltext().zeilenhoehe();
    xaktuell += m * textsin;
    yaktuell -= m * textcos;
}

void linefdhalb(double n) { linefd(n / 2); }

void setstrichelung(qint32 art, double laenge)
{
    strichart = art;
    strichlaenge = laenge;
    strichzaehler = 0;
    strichrest = 1.0;
    stiftunten = true;
}

void dyp_strich(double a, double b) { strichabstand = geraetfaktor * std::abs(a - b) / 2 / formatfaktor; }

void setzeunsichtbar(bool an) { unsichtbar = an; }

void setzeradiermodus(bool an) { radiermodus = an; }

bool clipstrecke(qint32& x1, qint32& x2, qint32& y1, qint32& y2, qint32 xmin, qint32 xmax, qint32 ymin,
                 qint32 ymax)
{
    auto code = [&](qint64 x, qint64 y) { return aussencode(x, y, xmin, xmax, ymin, ymax); };
    // Halving rounds toward zero, as integer division does.
    auto mitte = [](qint64 a, qint64 b) { return (a + b) / 2; };
    int a = code(x1, y1), b = code(x2, y2);
    if (a == 0 && b == 0)
        return true;
    if (a & b)
        return false;
    const int m = code(mitte(x1, x2), mitte(y1, y2));
    if ((m & a) && (m & b))
        return false;
    auto naehern = [&](qint64 ox, qint64 oy, qint64 ix, qint64 iy, qint32& rx, qint32& ry) {
        qint64 mx = mitte(ox, ix), my = mitte(oy, iy);
        while ((mx != ox || my != oy) && (mx != ix || my != iy)) {
            if (code(mx, my) & code(ox, oy))
                ox = mx, oy = my;
            else
                ix = mx, iy = my;
            mx = mitte(ox, ix);
            my = mitte(oy, iy);
        }
        rx = qint32(mx);
        ry = qint32(my);
    };
    if (a != 0)
        naehern(x1, y1, x2, y2, x1, y1);
    if (b != 0)
        naehern(x2, y2, x1, y1, x2, y2);
    a = code(x1, y1);
    b = code(x2, y2);
    if (a == 0 && b == 0)
        return true;
    return (a & b) == 0;
}

void strecke(qint32 x1, qint32 x2, qint32 y1, qint32 y2, double xmin, double xmax, double ymin, double ymax)
{
    // Invisible output only moves the position, on every device: the callers
    // measure extents with it.
    if (unsichtbar)
        return;
    // The screen, where most strokes go, needs neither a kernel device nor
    // the clip rectangle in device units.
    if (ausgabegeraet == int(OutputDevice::Screen)) {
        bildschirmstrecke(clippolygonan(), x1, x2, y1, y2);
        return;
    }
    if (ausgabegeraet == int(OutputDevice::Printer)) {
        druckstrecke(clippolygonan(), x1, x2, y1, y2);
        return;
    }
    tstreckenziel ziel;
    if (streckenziel(xmin, xmax, ymin, ymax, ziel))
        strecke(ziel, x1, x2, y1, y2);
}

bool streckenziel(double xmin, double xmax, double ymin, double ymax, tstreckenziel& ziel)
{
    const std::optional<OutputDevice> geraet = aktuellesgeraet();
    if (!geraet)
        return false;
    ziel.geraet = *geraet;
    ziel.datei = kernelgeraet(*geraet);
    // Without a polygon of three points the clip polygon takes nothing over.
    ziel.polygon = clippolygonan();
    if (*geraet != OutputDevice::Screen && *geraet != OutputDevice::Printer) {
        ziel.xmin = rundesaettigt(xmin);
        ziel.xmax = rundesaettigt(xmax);
        ziel.ymin = rundesaettigt(ymin);
        ziel.ymax = rundesaettigt(ymax);
    }
    return true;
}

void strecke(const tstreckenziel& ziel, qint32 x1, qint32 x2, qint32 y1, qint32 y2)
{
    if (unsichtbar)
        return;
    switch (ziel.geraet) {
    case OutputDevice::Screen:
        bildschirmstrecke(ziel.polygon, x1, x2, y1, y2);
        return;
    case OutputDevice::Printer:
        druckstrecke(ziel.polygon, x1, x2, y1, y2);
        return;
    case OutputDevice::Dxf:
    case OutputDevice::PlotFile:
    case OutputDevice::TextTrace:
    case OutputDevice::DrawingCapture: {
        // Most strokes lie wholly inside: they need no clipping.
        const bool innen = x1 >= ziel.xmin && x1 <= ziel.xmax && x2 >= ziel.xmin && x2 <= ziel.xmax &&
                           y1 >= ziel.ymin && y1 <= ziel.ymax && y2 >= ziel.ymin && y2 <= ziel.ymax;
        if (!innen && !clipstrecke(x1, x2, y1, y2, ziel.xmin, ziel.xmax, ziel.ymin, ziel.ymax))
            return;
        if (ziel.polygon && clippolygonuebernimmt(x1, y1, x2, y2))
            return;
        if (ziel.datei)
            ziel.datei->line(x1, y1, x2, y2);
        return;
    }
    }
}

void parallelstrecken(qint32 x1, qint32 y1, qint32 x2, qint32 y2, double xmin, double xmax, double ymin,
                      double ymax)
{
    const qint32 n = parallelstriche;
    if (n <= 1)
        return;
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    const double abstand = strichabstand / 1000.0;
    double nx, ny;
    if (dx != 0) {
        const double q = -dy / dx;
        const double s = 1.0 / std::sqrt(q * q + 1) * abstand;
        nx = q * s;
        ny = s;
    } else if (dy != 0) {
        const double q = -dx / dy;
        const double s = 1.0 / std::sqrt(q * q + 1) * abstand;
        nx = s;
        ny = q * s;
    } else {
        return;
    }
    qint32 ax = x1, ay = y1, bx = x2, by = y2;
    for (qint32 i = 2; i <= n; ++i) {
        const double k = (i % 2 == 0) ? i / 2 : -(i / 2);
        qint32 nax, nay, nbx, nby;
        if (!kernelrunden(x1 + k * nx, nax) || !kernelrunden(y1 + k * ny, nay) ||
            !kernelrunden(x2 + k * nx, nbx) || !kernelrunden(y2 + k * ny, nby))
            return;
        if (i % 2 == 0) {
            strecke(ax, nax, ay, nay, xmin, xmax, ymin, ymax);
            strecke(nax, nbx, nay, nby, xmin, xmax, ymin, ymax);
        } else {
            strecke(bx, nbx, by, nby, xmin, xmax, ymin, ymax);
            strecke(nbx, nax, nby, nay, xmin, xmax, ymin, ymax);
        }
        ax = nax, ay = nay, bx = nbx, by = nby;
    }
}
