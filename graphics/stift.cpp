/*
 * Sets pens, fills polygons and clips for the current output device, and keeps the pen and
 * fill-colour tables behind them. setzestift passes a table entry to setzestiftdirekt, which
 * stores the current pen, converts its width to pixels and tells the device. An area is built with
 * initpoly and addpoly, then goes to fuellepoly to be painted or to clippoly to limit later
 * drawing. addpoly stores device coordinates, and for the printer the y axis is turned over only
 * in those last two. Further functions fill the colour table with ramps and edit both tables by
 * dialog.
 */
#include "graphics/stift.h"

#include "base/farbdialog.h"
#include "base/farbverlauf.h"
#include "base/translate.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/schraff.h"
#include "platform/application.h"
#include "platform/painter.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <vector>

// Both tables have one element more than they have entries, so entry n sits at index n and index 0
// fails the number checks.
std::array<rstifttype_ext, kPenTableSize + 1> stifttabelle;
std::array<rcolor_ext, kFillColourTableSize + 1> farbtabelle;
qint32 aktstiftnr = 1;
quint8 stiftrot = 0, stiftgruen = 0, stiftblau = 0;
float stiftbreite = 0.2f;
// Holds the number newpene was last given; after a reset to 0, the next call with another number
// sets the pen again.
qint32 letztenewpene = 0;

namespace
{

bool g_kernelstift = false; // a kernel pen was made on the current drawing context

quint32 rgb(quint8 r, quint8 g, quint8 b) { return (quint32(r) << 16) | (quint32(g) << 8) | b; }

// The table entries are numbered from 1; other numbers are not in the table.
bool stiftnummergueltig(qint32 n) { return n >= 1 && n <= kPenTableSize; }
bool farbnummergueltig(qint32 n) { return n >= 1 && n <= kFillColourTableSize; }

bool painterdevice()
{
    return ausgabegeraet == int(OutputDevice::Screen) || ausgabegeraet == int(OutputDevice::Printer);
}

} // namespace

void kernelstartwerte()
{
    for (rstifttype_ext& s : stifttabelle)
        s = rstifttype_ext{};
    for (rcolor_ext& f : farbtabelle)
        f = rcolor_ext{255, 255, 255};
    aktstiftnr = 1;
    stiftbreite = 0.2f;
    stiftrot = stiftgruen = stiftblau = 0;
    textfaktor = 1.0;
    metadateiausgabe = false;
    seitenversatzpixelx = 0;
    seitenversatzpixely = 0;
    setDrawingObjectsReleaser(kernelzeichenobjektevergessen);
}

void setzestift(qint32 n)
{
    if (!stiftnummergueltig(n))
        return;
    aktstiftnr = n;
    const rstifttype_ext& s = stifttabelle[n];
    setzestiftdirekt(s.r, s.g, s.b, s.penwidth);
}

// aktstiftnr is left alone, so holestift and holestiftbreite keep reporting the table entry and
// not a pen set directly here.
void setzestiftdirekt(quint8 r, quint8 g, quint8 b, float breite)
{
    stiftrot = r;
    stiftgruen = g;
    stiftblau = b;
    stiftbreite = breite;
    parallelstriche = 0;
    letztenewpene = 0;
    // A width of 0.2 with geraetfaktor 6000, bezugshoehe 200 and formatfaktor 1 gives 0.2 * 6000 /
    // 200 = 6, and on the screen 3 at bildvergroesserung 2.
    double w = double(breite) * geraetfaktor / bezugshoehe / formatfaktor;
    if (ausgabegeraet == int(OutputDevice::Screen))
        w /= bildvergroesserung;
    qint32 pixel = 0;
    if (!kernelrunden(w, pixel) || pixel < 0)
        pixel = 0;
    // The pen is made on every device: screen and printer share ausgabedc,
    // and the file devices ignore it.
    if (ausgabedc) {
        ausgabedc->setPen(pixel, rgb(r, g, b));
        g_kernelstift = true;
    }
    if (const auto geraet = aktuellesgeraet())
        if (KernelDevice* d = kernelgeraet(*geraet))
            d->penChanged();
}

void holestift(quint8& r, quint8& g, quint8& b, float& breite)
{
    const rstifttype_ext& s = stifttabelle[stiftnummergueltig(aktstiftnr) ? aktstiftnr : 1];
    r = s.r;
    g = s.g;
    b = s.b;
    breite = s.penwidth;
}

float holestiftbreite() { return stifttabelle[stiftnummergueltig(aktstiftnr) ? aktstiftnr : 1].penwidth; }

void newpene(qint32 n)
{
    // Asks the table entry, not stiftbreite; with width 0 the number goes to parallelstriche and
    // no pen is made.
    if (holestiftbreite() == 0.0f) {
        parallelstriche = n;
        letztenewpene = 0;
        return;
    }
    parallelstriche = 0;
    if (n != letztenewpene)
        setzestift(aktstiftnr);
    // Must come after setzestift, which sets letztenewpene to 0. Calling newpene(3) twice in a row
    // thus sets the pen at most once.
    letztenewpene = n;
}

void newpenbreite(float breite)
{
    parallelstriche = 0;
    letztenewpene = 0;
    setzestiftdirekt(stiftrot, stiftgruen, stiftblau, breite);
}

void initpoly(tfillpoly& liste) { liste.anz = 0; }

void addpoly(tfillpoly& liste, double x, double y)
{
    const std::optional<OutputDevice> geraet = aktuellesgeraet();
    if (!geraet)
        return;
    // A full list drops further points without a sign to the caller, as do the failed conversions
    // below.
    if (liste.anz + 1 > kMaxFillPoints)
        return;
    const double gx = geraetx(x), gy = geraety(y);
    qint32 px, py;
    if (!kernelrunden(gx, px) || !kernelrunden(gy, py))
        return;
    if (*geraet == OutputDevice::Screen) {
        // Fills and texts share this mapping to window pixels.
        qint32 rx, ry;
        if (!kernelrunden(px * rundungsfaktor * pixelfaktor, rx) ||
            !kernelrunden(py * rundungsfaktor * pixelfaktor, ry))
            return;
        // The sums run in 64 bits so that they cannot overflow before the range test. Y is turned
        // over: clienthoehe 600, verti 0, ry 200 and clientoben 20 give wy 380.
        const qint64 wx = qint64(rx) + clientlinks - hori;
        const qint64 wy = qint64(clienthoehe) + verti - ry - clientoben;
        if (wx < INT32_MIN || wx > INT32_MAX || wy < INT32_MIN || wy > INT32_MAX)
            return;
        px = qint32(wx);
        py = qint32(wy);
    }
    // Points occupy indices 1 to anz, so the counter rises first.
    ++liste.anz;
    liste.poly[liste.anz] = {px, py};
}

void fuellepoly(tfillpoly& liste, qint32 n)
{
    const std::optional<OutputDevice> geraet = aktuellesgeraet();
    if (!geraet || liste.anz <= 0)
        return;
    liste.anz = std::min(liste.anz, qint32(kMaxFillPoints));
    const rcolor_ext farbe = radiermodus            ? rcolor_ext{255, 255, 255}
                             : farbnummergueltig(n) ? farbtabelle[n]
                                                    : rcolor_ext{255, 255, 255};
    switch (*geraet) {
    case OutputDevice::Screen:
    case OutputDevice::Printer: {
        if (metadateiausgabe && *geraet == OutputDevice::Screen) {
            // A metafile has no clip region: the kernel cuts the polygon to
            // the recorded window itself.
            metafilepolygonclippen(liste);
            if (liste.anz == 0)
                return;
        }
        if (*geraet == OutputDevice::Printer)
            for (qint32 i = 1; i <= liste.anz; ++i) {
                // Converts the caller's own list, so it has to be built anew before it is used
                // again. With geraetpixelhoehe 1000 and no page offset, y = 0 becomes 999.
                liste.poly[i].x = liste.poly[i].x - seitenversatzpixelx + 1;
                liste.poly[i].y = geraetpixelhoehe + seitenversatzpixely - liste.poly[i].y - 1;
            }
        if (ausgabedc) {
            // One kept buffer for every fill: the kernel draws one at a time.
            static std::vector<QPoint> punkte;
            punkte.clear();
            for (qint32 i = 1; i <= liste.anz; ++i)
                punkte.emplace_back(liste.poly[i].x, liste.poly[i].y);
            ausgabedc->fillPolygon(punkte.data(), int(punkte.size()), rgb(farbe.r, farbe.g, farbe.b));
        }
        // Also zeroes parallelstriche and letztenewpene, so after a fill a repeated newpene number
        // sets the pen again.
        setzestiftdirekt(stiftrot, stiftgruen, stiftblau, stiftbreite);
        return;
    }
    case OutputDevice::Dxf:
    case OutputDevice::PlotFile:
    case OutputDevice::TextTrace:
    case OutputDevice::DrawingCapture:
        if (KernelDevice* d = kernelgeraet(*geraet))
            d->fill(liste, farbe);
        return;
    }
}

void clippolygonleeren() { kernelclippolygon().init(); }

bool clippoly(const tfillpoly& liste, qint32 fuellmodus)
{
    // Two points enclose no area: the clip in force stays, and the call counts as a success.
    if (liste.anz <= 2)
        return true;
    const qint32 anz = std::min(liste.anz, qint32(kMaxFillPoints));
    tschraff_ghost& clip = kernelclippolygon();
    clip.init();
    for (qint32 i = 1; i <= anz; ++i)
        clip.add(liste.poly[i].x, liste.poly[i].y);
    // As long as this is set, clippunktistdrin accepts every point, so the polygon would have no
    // effect there.
    rechteckclipping = false;
    const std::optional<OutputDevice> geraet = aktuellesgeraet();
    if (geraet)
        if (KernelDevice* d = kernelgeraet(*geraet))
            d->clipPolygonChanged(liste);
    if (metadateiausgabe || !painterdevice())
        return true;
    std::vector<QPoint> punkte;
    punkte.reserve(anz);
    if (ausgabegeraet == int(OutputDevice::Printer)) {
        // Replaces the raw points stored above by the same conversion fuellepoly makes for the
        // printer, here without changing the list.
        clip.init();
        for (qint32 i = 1; i <= anz; ++i) {
            const qint32 px = liste.poly[i].x - seitenversatzpixelx + 1;
            const qint32 py = geraetpixelhoehe + seitenversatzpixely - liste.poly[i].y - 1;
            clip.add(px, py);
            punkte.emplace_back(px, py);
        }
    } else {
        for (qint32 i = 1; i <= anz; ++i)
            punkte.emplace_back(liste.poly[i].x, liste.poly[i].y);
    }
    if (!ausgabedc)
        return false;
    return ausgabedc->setClipPolygon(punkte.data(), int(punkte.size()), fuellmodus == 2);
}

void clipzuruecksetzen()
{
    pspace(pspacewerte.x1, pspacewerte.x2, pspacewerte.y1, pspacewerte.y2);
    // An emptied polygon has fewer than three points, which clippunktistdrin reads as no limit.
    clippolygonleeren();
}

qint32 clipanzahl() { return kernelclippolygon().getanz(); }

bool clippunkt(qint32 i, double& x, double& y)
{
    tschraff_ghost& clip = kernelclippolygon();
    if (i < 1 || i > clip.getanz())
        return false;
    x = clip.getxwert(i);
    y = clip.getywert(i);
    return true;
}

void skalierehundertstel(double& a, double& b)
{
    a *= 0.01;
    b *= 0.01;
}

bool clippolygonuebernimmt(double x1, double y1, double x2, double y2)
{
    return kernelclippolygon().myverbinde(x1, y1, x2, y2);
}

void kernelzeichenobjektevergessen() { g_kernelstift = false; }

tschraff_ghost& kernelclippolygon()
{
    // One shared object, built on the first call, so every caller sees the same polygon.
    static tschraff_ghost clip;
    return clip;
}

void tschraff_ghost::verbindeab(double x1, double y1, double x2, double y2)
{
    const std::optional<OutputDevice> geraet = aktuellesgeraet();
    if (!geraet)
        return;
    switch (*geraet) {
    case OutputDevice::Screen:
    case OutputDevice::Printer: {
        qint32 a, b, c, d;
        if (!kernelrunden(x1, a) || !kernelrunden(y1, b) || !kernelrunden(x2, c) || !kernelrunden(y2, d)) {
            platform::beep();
            return;
        }
        gdilinie(a, b, c, d);
        return;
    }
    case OutputDevice::Dxf:
    case OutputDevice::PlotFile:
    case OutputDevice::TextTrace:
    case OutputDevice::DrawingCapture:
        if (unsichtbar)
            return;
        if (KernelDevice* dev = kernelgeraet(*geraet))
            dev->line(x1, y1, x2, y2);
        return;
    }
}

bool tschraff_ghost::clippunktistdrin(double xc, double yc)
{
    return rechteckclipping || getanz() < 3 || punktistdrin(xc, yc, false);
}

namespace
{

// Reverses entries 1..n of the fill-colour table.
void farbtabelleumkehren(qint32 n)
{
    // n must not exceed the table size; both callers clamp it first. Index 0 is skipped.
    std::reverse(farbtabelle.begin() + 1, farbtabelle.begin() + 1 + n);
}

} // namespace

void setzefarbverlauf(bool umkehren, quint8 r1, quint8 g1, quint8 b1, quint8 r2, quint8 g2, quint8 b2, qint32 n)
{
    // At least 2, because the ramp divides by n - 1.
    n = std::clamp(n, 2, kFillColourTableSize);
    double h1, s1, v1, h2, s2, v2;
    rgbzuhsv(r1, g1, b1, h1, s1, v1);
    rgbzuhsv(r2, g2, b2, h2, s2, v2);
    // The ramp runs in ascending hue; exchanged colours reverse it.
    const bool getauscht = h2 < h1;
    if (getauscht) {
        std::swap(h1, h2);
        std::swap(s1, s2);
        std::swap(v1, v2);
    }
    for (qint32 i = 1; i <= n; ++i) {
        rcolor_ext& f = farbtabelle[size_t(i)];
        // With hues 0 and 120 and n = 5 the entries get 0, 30, 60, 90 and 120. The ramp never
        // passes the end of the hue circle. The caps catch rounding errors above 1.
        hsvzurgb(h1 + (i - 1) * (h2 - h1) / (n - 1), std::min(s1 + (i - 1) * (s2 - s1) / (n - 1), 1.0),
                 std::min(v1 + (i - 1) * (v2 - v1) / (n - 1), 1.0), f.r, f.g, f.b);
    }
    // An exchanged ramp runs from the second colour to the first and has to be turned to give the
    // wanted order; a requested reversal and an exchange cancel out.
    if (umkehren != getauscht)
        farbtabelleumkehren(n);
}

void setzeregenbogenfarben(bool umkehren, qint32 n)
{
    n = std::clamp(n, 2, kFillColourTableSize);
    for (qint32 i = 1; i <= n; ++i) {
        rcolor_ext& f = farbtabelle[size_t(i)];
        hsvzurgb((i - 1) * 240.0 / (n - 1), 1, 1, f.r, f.g, f.b);
    }
    if (umkehren)
        farbtabelleumkehren(n);
}

void tauschefuellfarben(qint32 a, qint32 b)
{
    if (a < 1 || a > kFillColourTableSize || b < 1 || b > kFillColourTableSize)
        return;
    std::swap(farbtabelle[size_t(a)], farbtabelle[size_t(b)]);
}

bool farbdialogfuellfarbe(qint32 n, const QString& name, int ohnetitel)
{
    if (n < 1 || n > kFillColourTableSize)
        return false;
    rcolor_ext& f = farbtabelle[size_t(n)];
    return farbdialog(f.r, f.g, f.b, name, ohnetitel);
}

bool farbdialogstift(qint32 n, const QString& name, int unuebersetzt)
{
    if (n < 1 || n > kPenTableSize)
        return false;
    rstifttype_ext& s = stifttabelle[size_t(n)];
    // The word in front is translated in any case, the name only when unuebersetzt is 0.
    return farbdialogmitkopf(s.r, s.g, s.b,
                             uebersetzedialogtext(QStringLiteral("Farbe")) + QStringLiteral(": ") + (unuebersetzt != 0 ? name : uebersetzedialogtext(name)));
}
