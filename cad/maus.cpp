// The editor's mouse handlers: converting window pixels to drawing points,
// snapping them to line ends and the grid, the rubber bands shown while a
// tool drags, the right drags of lines, texts and pictures, the double
// click's dialogs and the coordinate read-out of the status bar.
//
// Rubber bands are drawn straight onto the client window's canvas in the
// not-xor raster mode, so drawing a shape a second time erases it.
#include "cad/editor.h"

#include "base/fenster.h"
#include "base/geometrie.h"
#include "base/globale.h"
#include "base/blatt.h"
#include "base/zahlen.h"
#include "cad/bezier.h"
#include "cad/diagramm.h"
#include "cad/dialogobjekt.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/statusbar.h"
#include "graphics/bittmap.h"
#include "graphics/ghost.h"
#include "graphics/schraff.h"
#include "graphics/stift.h"
#include "platform/application.h"
#include "platform/painter.h"
#include "platform/window.h"

#include <cmath>
#include <limits>
#include <memory>

namespace
{

/// Window pixels per device unit of the standard magnification.
double ansichtfaktor()
{
    // A zero standard magnification gives factor 0 instead of a division by zero. The pixel
    // distances are then 0 too, so the strict comparison in punktfangen catches nothing.
    return vergroesserungstandard != 0 ? vergroesserung / vergroesserungstandard : 0.0;
}

/// Tools that draw with a rubber band: line, x/y line, rectangle, circle,
/// polyline and special symbol.
bool zeichnetband(MCtartcad a)
{
    switch (a) {
    case MCtartcad::MCsololinie_:
    case MCtartcad::MCxlinie_:
    case MCtartcad::MCylinie_:
    case MCtartcad::MCrechteck_:
    case MCtartcad::MCkreis_:
    case MCtartcad::MCpolyline_:
    case MCtartcad::MCspezial_:
        return true;
    default:
        return false;
    }
}

/// Tools whose points are captured and rounded to the grid.
bool fangwerkzeug(MCtartcad a) { return zeichnetband(a) || a == MCtartcad::MCknotmove_; }

void cursorsetzen(platform::Cursor c)
{
    if (platform::currentCursor() != c)
        platform::setCursor(c);
}

/// The vertex tool's cursor: the X key moves in x only, the Y key in y only.
platform::Cursor knotencursor()
{
    // The X key is asked first, so with both keys held the cursor shows the horizontal move.
    if (nurhorizontalbewegen())
        return platform::Cursor::SizeWE;
    if (nurvertikalbewegen())
        return platform::Cursor::SizeNS;
    return platform::Cursor::SizeAll;
}

/// Direct drawing on the client window for the length of one handler: the
/// kernel is set up for the screen and the editor's mapping, pen 101 takes
/// the current pen (or the given width), and the raster mode is not-xor.
/// Nothing is drawn without a client window or while a paint runs.
class Direktzeichnen
{
  public:
    explicit Direktzeichnen(tmincad& e, float breite = -1)
    {
        // When a paint already owns ausgabedc, painter stays null. That null is the mark by which
        // the destructor and gummimodus know that there is nothing to restore.
        if (!hclientfenster || ausgabedc)
            return;
        painter = std::make_unique<platform::Painter>(hclientfenster->canvas());
        ausgabedc = painter.get();
        // The pen number has to be read before setzestift(101) replaces it, because the destructor
        // selects it again.
        altstift = aktstiftnr;
        grinit(QString(), 0, true, bezugsblatthoehe, blattfaktor);
        e.initghost(false);
        // The pen is copied, so a width passed by the caller changes entry 101 of the table and
        // not the editor's own pen. The clamp keeps the index valid: aktstift 0 uses pen 1, and a
        // number above kMincadStifte uses the last pen.
        rstifttype_ext s = e.stifte[size_t(std::clamp(e.aktstift, 1, kMincadStifte))];
        // A negative width, the default, keeps the pen's own width. A width of 0 counts as given.
        if (breite >= 0)
            s.penwidth = breite;
        stifttabelle[101] = s;
        setzestift(101);
        // A new context starts in copy mode whatever the kernel remembers.
        zeichenmodus = -32000;
        setzezeichenmodus(3);
    }
    ~Direktzeichnen()
    {
        if (!painter)
            return;
        // Mode and pen are put back while ausgabedc still points to the painter. The pointer is
        // cleared before the painter is destroyed, so it never refers to a dead object, and the
        // canvas is shown after the painter has finished with it.
        setzezeichenmodus(1);
        setzestift(altstift);
        ausgabedc = nullptr;
        painter.reset();
        hclientfenster->showCanvas();
    }
    Direktzeichnen(const Direktzeichnen&) = delete;
    Direktzeichnen& operator=(const Direktzeichnen&) = delete;

    bool aktiv() const { return painter != nullptr; }
    /// Back to pen 101 in not-xor after an object was drawn in copy mode.
    void gummimodus()
    {
        // Called after objekterzeugen or a copy-mode drawing, since a band drawn in another mode
        // or pen would not erase the earlier one.
        if (!painter)
            return;
        setzestift(101);
        setzezeichenmodus(3);
    }

  private:
    std::unique_ptr<platform::Painter> painter;
    qint32 altstift = 1;
};

} // namespace

// Coordinates ----------------------------------------------------------------------------

double tmincad::pixelzurealx(int px) const
{
    // Scroll position and client offset are added in pixels, then the factor, the device origin
    // xpp1 and the scale are applied. With factor 1, px 120, hori 30, clientlinks 0, xpp1 50, fakx
    // 0.5 and xma 10 the result is (150 - 50) * 0.5 + 10 = 60.
    return (ansichtfaktor() * (double(px) + hori - clientlinks) - xpp1) * fakx + xma;
}

double tmincad::pixelzurealy(int py) const
{
    // Window rows count downwards and drawing y upwards, so py is subtracted from the client
    // height. With factor 1, height 600, verti and clientoben 0, ypp1 50, faky 0.5 and yma 0, row
    // 100 gives 225 and row 200 gives 175.
    return (ansichtfaktor() * (double(clienthoehe) + verti - py - clientoben) - ypp1) * faky + yma;
}

// The way back from pixelzurealx, fed with the same mapping values; a change to one needs the same
// change in the other. The result is a whole pixel, which is why the handlers keep the exact point
// separately in xmaus2double and its companions.
qint32 tmincad::realzupixx(double x) const
{
    return realzupixelx(x, xma, fakx, xpp1, vergroesserungstandard, vergroesserung, hori, clientlinks);
}

qint32 tmincad::realzupixy(double y) const
{
    return realzupixely(y, yma, faky, ypp1, vergroesserungstandard, vergroesserung, verti, clientoben,
                        clienthoehe);
}

// A distance needs no offsets, just factor and scale: with factor 1 and fakx 0.5, 4 pixels are 2
// drawing units. The sign of n does not matter.
double tmincad::pixelweitex(int n) const { return std::abs(ansichtfaktor() * n) * fakx; }

double tmincad::pixelweitey(int n) const { return std::abs(ansichtfaktor() * n) * faky; }

// Snapping -------------------------------------------------------------------------------

bool tmincad::linienendenfinden(double& xneu, double& yneu, double& abstd, double x, double y)
{
    // The search does not stop at the first hit. The point and abstd found so far are handed on to
    // the next object, so the caller must start abstd with a large value, as punktfangen does with
    // 1e20.
    bool gefunden = false;
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        // The object whose vertex is being moved is left out, so that the vertex is not caught by
        // its own line ends. KNobjektnr counts from 1; with 0 (none chosen) the comparison gives
        // -1 and skips nothing.
        if (artcad == MCtartcad::MCknotmove_ && i == KNobjektnr - 1)
            continue;
        if (CObjektliste.get(i)->linienendenfinden(xneu, yneu, abstd, x, y, mx_mx, my_my,
                                                   mincad_ebenen_darstellen_bits))
            gefunden = true;
    }
    return gefunden;
}

// With a grid of 5, 12.4 becomes 10, 12.5 becomes 10 (2.5 goes to 2) and 17.5 becomes 20 (3.5 goes
// to 4). A grid of 0 or less returns the value unchanged, which also avoids dividing by zero.
double tmincad::rasterrunden(double wert, double raster)
{
    // Round to nearest, a half to the even neighbour (the default rounding mode).
    return raster > 0 ? std::nearbyint(wert / raster) * raster : wert;
}

// Turns a mouse pixel into a drawing point and changes px, py, x and y in place. A caught line end
// takes precedence over the grid. The result is true just for a caught line end; a point rounded
// to the grid returns false although it has changed.
bool tmincad::punktfangen(int& px, int& py, bool zweiter, double& x, double& y)
{
    x = pixelzurealx(px);
    y = pixelzurealy(py);
    bool nurx = false, nury = false; // the X or Y key holds the band
    // The keys matter for the second point of a single line or of a polyline that is not a curve;
    // a negative AktBeziernr means no curve is being drawn.
    if (zweiter && (artcad == MCtartcad::MCsololinie_ || (artcad == MCtartcad::MCpolyline_ && AktBeziernr < 0))) {
        if (nurvertikalbewegen()) {
            px = bininsenkrechte > 0 ? xmaus2 : xmaus1;
            nury = true;
        } else if (nurhorizontalbewegen()) {
            py = bininsenkrechte > 0 ? ymaus2 : ymaus1;
            nurx = true;
        }
    }
    // Other tools, such as text or pictures, leave here with the plain converted point already
    // stored in x and y.
    if (!fangwerkzeug(artcad))
        return false;
    if (einfangen) {
        // The tolerance is a box of xyfang pixels to each side, tested per axis and strictly. With
        // xyfang 8 and 0.5 units per pixel, an end 3.9 units away in x passes the x test and one 4
        // units away does not.
        double xn = 0, yn = 0, abstd = 1e20;
        if (linienendenfinden(xn, yn, abstd, x, y) && std::abs(x - xn) < pixelweitex(xyfang) &&
            std::abs(y - yn) < pixelweitey(xyfang)) {
            // With an axis held, the line end supplies the free coordinate, and the held one comes
            // from the first point of the band.
            x = nury ? pixelzurealx(xmaus1) : xn;
            y = nurx ? pixelzurealy(ymaus1) : yn;
            // The pixels are derived again from the caught point, so the band ends where the new
            // object will end.
            px = realzupixx(x);
            py = realzupixy(y);
            return true;
        }
    }
    if (mitraster == 5) {
        x = rasterrunden(x, xraster);
        y = rasterrunden(y, yraster);
        px = realzupixx(x);
        py = realzupixy(y);
    }
    return false;
}

// Feedback -------------------------------------------------------------------------------

void tmincad::zeichnekreis(int x1, int y1, int x2, int y2)
{
    // The operands become double before the subtraction, so distant points cannot overflow an int.
    const double r = std::hypot(double(x2) - x1, double(y2) - y1);
    const double grenze = std::numeric_limits<qint32>::max();
    // A circle whose extent leaves the 32-bit range is not drawn, because the rounded corners
    // below must fit an int.
    if (std::abs(x1 - r) >= grenze || std::abs(x1 + r) >= grenze || std::abs(y1 - r) >= grenze ||
        std::abs(y1 + r) >= grenze)
        return;
    // The circle as a polygon fine enough for the screen.
    const int n = std::clamp(int(r), 12, 180);
    // The corner count follows the radius in pixels: radius 5 gives 12 corners, 100 gives 100 and
    // 500 gives 180. The walk starts right of the centre and its last step, k = n, comes back
    // there, which closes the circle. The same input gives the same corners, as erasing by a
    // second drawing requires.
    int xa = int(std::lround(x1 + r)), ya = y1;
    for (int k = 1; k <= n; ++k) {
        const double a = 2 * M_PI * k / n;
        const int xb = int(std::lround(x1 + r * std::cos(a))), yb = int(std::lround(y1 - r * std::sin(a)));
        gdilinie(xa, ya, xb, yb);
        xa = xb;
        ya = yb;
    }
}

// The first five entries of bezwi4 hold the x pixels of the fixed points and the next five the y
// pixels. With n = 3 the loop joins point 1 (entries 0 and 5) to 2 (1 and 6) and 2 to 3 (2 and 7).
// With n = 1 nothing is drawn, and the limit of 5 keeps the last index at 9.
void tmincad::bezierhilfslinien(int n)
{
    for (int i = 2; i <= std::min(n, 5); ++i)
        gdilinie(bezwi4[size_t(i - 2)], bezwi4[size_t(i + 3)], bezwi4[size_t(i - 1)], bezwi4[size_t(i + 4)]);
}

void tmincad::kurvenvorschau()
{
    // The preview is computed afresh from bezier_mincad on each call. The old curve must therefore
    // be erased before a control point changes, or the second drawing would follow a different
    // path and leave the first one on the screen.
    tschraff py;
    if (!bezierpolygon(bezier_mincad, py))
        return;
    for (qint32 i = 2; i <= py.getanz(); ++i)
        gdilinie(realzupixx(py.getxwert(i - 1)), realzupixy(py.getywert(i - 1)), realzupixx(py.getxwert(i)),
                 realzupixy(py.getywert(i)));
}

// Draws the band from the current state and changes none of it. Callers rely on pairs: one call
// with the old state erases, then xmaus1, xmaus2 or the curve points change, then another call
// draws. Changing the state first would leave remains of the old band.
void tmincad::gummiband()
{
    const int x1 = xmaus1, y1 = ymaus1, x2 = xmaus2, y2 = ymaus2;
    switch (artcad) {
    case MCtartcad::MCpolyline_:
        // AktBeziernr is negative for an ordinary polyline, 0 for a curve still without a point,
        // and otherwise the number of curve points fixed so far.
        if (AktBeziernr >= 1) {
            // The fixed curve points, then the curve or the band to the mouse.
            bezierhilfslinien(AktBeziernr);
            if (AktBeziernr >= 3)
                kurvenvorschau();
            else
                gdilinie(x1, y1, x2, y2);
        } else if (bininsenkrechte < 2 || KNobjektnr >= 1) {
            // At 1 the foot of the perpendicular is not computed yet, so nothing is drawn. The
            // first erasing call in mausbewegt thus leaves no mark; mausbewegt then finds the
            // foot, sets 2 and the band appears.
            if (bininsenkrechte != 1)
                gdilinie(x1, y1, x2, y2);
        }
        break;
    case MCtartcad::MCsololinie_:
        gdilinie(x1, y1, x2, y2);
        break;
    case MCtartcad::MCspezial_:
        // Functions 3 and 5 keep the band horizontal and 4 keeps it vertical. showkoord holds y or
        // x for the same numbers, so both places must change together.
        if (welchespezialfunktion == 3 || welchespezialfunktion == 5)
            gdilinie(x1, y1, x2, y1);
        else if (welchespezialfunktion == 4)
            gdilinie(x1, y1, x1, y2);
        else
            gdilinie(x1, y1, x2, y2);
        break;
    case MCtartcad::MCxlinie_:
        gdilinie(x1, y1, x2, y1);
        break;
    case MCtartcad::MCylinie_:
        gdilinie(x1, y1, x1, y2);
        break;
    case MCtartcad::MCrechteck_:
        gdilinie(x1, y1, x2, y1);
        gdilinie(x2, y1, x2, y2);
        gdilinie(x2, y2, x1, y2);
        gdilinie(x1, y2, x1, y1);
        break;
    case MCtartcad::MCkreis_:
        zeichnekreis(x1, y1, x2, y2);
        break;
    default:
        break;
    }
}

// Coordinate read-out -----------------------------------------------------------------------

void tmincad::showkoord(int px, int py)
{
    if (!fbinaktiv || (artcad == MCtartcad::MCbewegen_ && lbuttonunten && MoveSelKn >= 1))
        return;
    double xa = pixelzurealx(xmaus1), ya = pixelzurealy(ymaus1);
    double x = pixelzurealx(px), y = pixelzurealy(py);
    // The start point comes from whole pixels and may be slightly off the grid; rounding again
    // gives the read-out the grid value.
    if (mitraster == 5) {
        xa = rasterrunden(xa, xraster);
        ya = rasterrunden(ya, yraster);
        x = rasterrunden(x, xraster);
        y = rasterrunden(y, yraster);
    }
    const bool spezial = artcad == MCtartcad::MCspezial_;
    if (artcad == MCtartcad::MCxlinie_ || (spezial && (welchespezialfunktion == 3 || welchespezialfunktion == 5)))
        y = ya;
    if (artcad == MCtartcad::MCylinie_ || (spezial && welchespezialfunktion == 4))
        x = xa;
    auto zahl = [this](double v) { return realzutext(1, anzkoordstellen, v); };
    QString text;
    // mitzusatzkoordangabe is a sum of bits: 1 the object name, 2 the position, 4 the differences,
    // 8 the distance, 16 the angle. A value of 6 shows position and differences.
    if (mitzusatzkoordangabe & 1)
        text += objektname();
    if (mitzusatzkoordangabe & 2) {
        QString xtext = zahl(x);
        if (x_als_datum == 5) {
            xtext = datumzeitzutext(x);
            // A time of midnight is dropped, leaving the date alone; the ending is nine characters
            // long with its leading space.
            if (xtext.endsWith(QStringLiteral(" 00:00:00")))
                xtext.chop(9);
        }
        text += QStringLiteral(" x/y") + getkoordtext() + QStringLiteral(": ") + xtext + QStringLiteral(" / ") +
                zahl(y);
    }
    // Differences, distance and angle need a start point, so they appear just while a band is
    // being drawn.
    if (mitzusatzkoordangabe > 0 && (lbuttonunten || fpolyline) && zeichnetband(artcad)) {
        const bool rechteck = artcad == MCtartcad::MCrechteck_;
        if (mitzusatzkoordangabe & 4)
            text += (rechteck ? QStringLiteral(" B:") : QStringLiteral(" dx:")) + zahl(x - xa) +
                    (rechteck ? QStringLiteral(" H:") : QStringLiteral(" dy:")) + zahl(y - ya);
        if (mitzusatzkoordangabe & 8)
            text += (artcad == MCtartcad::MCkreis_ ? QStringLiteral(" D:") : QStringLiteral(" L:")) +
                    zahl(std::hypot(x - xa, y - ya));
        // The angle lies between -180 and 180 degrees, counted from the x axis: 10 right and 10 up
        // gives 45, 10 left gives 180. The special symbols show it even without bit 16, as long as
        // some bit is set.
        if ((mitzusatzkoordangabe & 16) || spezial)
            text += QStringLiteral(" W:") +
                    realzutext(1, anzwinkstellen, std::atan2(y - ya, x - xa) * 180 / M_PI) + QStringLiteral("°");
    }
    if (statusbar)
        statusbar->setzetext(text, 1, 1);
}

// Handlers -------------------------------------------------------------------------------

bool tmincad::mausbewegt(int x, int y)
{
    if (!fbinaktiv || ctrlgedrueckt())
        return false;
    // The read-out comes before the tool checks, so it also follows the mouse for the tools that
    // return right after it.
    showkoord(x, y);
    if (artcad == MCtartcad::MCTrimmen_ || artcad == MCtartcad::MCKnacken_)
        return false;
    if (ohneshifttaste == 5 && !lbuttonunten && artcad == MCtartcad::MCbewegen_)
        auswahlschweben(x, y);
    // KNobjektnr is checked against the list because it is a number counted from 1 and the list is
    // accessed by index.
    if (ohneshifttaste == 5 && !lbuttonunten && artcad == MCtartcad::MCknotmove_ && KNobjektnr >= 1 &&
        KNobjektnr <= CObjektliste.count()) {
        // Over a vertex of the chosen object the cursor tells how it will move.
        qint32 inr = 0;
        if (CObjektliste.get(KNobjektnr - 1)
                ->punktfinden(inr, pixelzurealx(x), pixelzurealy(y), pixelweitex(4), pixelweitey(4),
                              mincad_ebenen_darstellen_bits)) {
            cursorsetzen(knotencursor());
            return true;
        }
        cursorsetzen(platform::Cursor::Arrow);
    }
    if (zeichnetband(artcad) && (lbuttonunten || fpolyline || ohneshifttaste == 5 || mincadshiftgedrueckt()))
        cursorsetzen(platform::Cursor::Cross);

    // The move tool is not among the snapping tools, so its drag stores the plain mouse point; a
    // dragged vertex is caught and rounded. The second point has to be stored before ziehenbewegen
    // runs, which itself receives the raw pixels.
    if (lbuttonunten && (artcad == MCtartcad::MCbewegen_ || artcad == MCtartcad::MCknotmove_)) {
        int px = x, py = y;
        double rx = 0, ry = 0;
        punktfangen(px, py, true, rx, ry);
        xmaus2 = px;
        ymaus2 = py;
        xmaus2double = rx;
        ymaus2double = ry;
        ziehenbewegen(x, y);
        return true;
    }
    if ((lbuttonunten || fpolyline) && zeichnetband(artcad)) {
        // One object covers erasing and redrawing, so the canvas is shown once, when the block
        // ends.
        Direktzeichnen d(*this);
        gummiband(); // erases the previous band
        int px = x, py = y;
        double rx = 0, ry = 0;
        const bool kurvenende = artcad == MCtartcad::MCpolyline_ && AktBeziernr >= 3;
        punktfangen(px, py, !kurvenende, rx, ry);
        xmaus2 = px;
        ymaus2 = py;
        xmaus2double = rx;
        ymaus2double = ry;
        if (kurvenende) {
            // bezier_mincad.xy holds four x values followed by four y values, so 3 and 7 are the
            // curve's end point. It follows the mouse once three points are fixed, and may change
            // here because the old curve is already erased.
            bezier_mincad.xy[3] = rx;
            bezier_mincad.xy[7] = ry;
        }
        // For a perpendicular the mouse is the free end and the start moves: its foot on the
        // helper line is computed again for each mouse position and becomes the band's first
        // point.
        if (artcad == MCtartcad::MCpolyline_ && bininsenkrechte >= 1 && KNobjektnr >= 1) {
            double xf = rx, yf = ry;
            lotfusspunkt(hilfsenkx1, hilfsenky1, hilfsenkx2, hilfsenky2, rx, ry, xf, yf, winkelsenkrechte);
            xmaus1 = realzupixx(xf);
            ymaus1 = realzupixy(yf);
            xmaus1double = xf;
            ymaus1double = yf;
            bininsenkrechte = 2;
        }
        gummiband();
        return true;
    }
    if (rbuttonunten) {
        rechtsziehen(x, y);
        return true;
    }
    return false;
}

void tmincad::rechtsziehen(int x, int y)
{
    int px = x, py = y;
    double rx = 0, ry = 0;
    punktfangen(px, py, false, rx, ry);
    Direktzeichnen d(*this);
    // Object numbers count from 1 and 0 means none; a number outside the list gives null, and the
    // drag then changes nothing.
    auto neu = [&](qint32 nr) -> tobjekt_mincad* {
        return nr >= 1 && nr <= CObjektliste.count() ? CObjektliste.get(nr - 1) : nullptr;
    };
    if (zeichnetband(artcad)) {
        tobjekt_mincad* o = neu(aktlinie);
        if (!o || !o->istlinie())
            return;
        // The object is drawn with 3 while it still has its old coordinates and with 1 after they
        // changed. Altering the coordinates first would make the first call work at the wrong
        // place.
        setzezeichenmodus(1);
        o->zeichne(mx_mx, my_my, 3);
        tlinie_mincad& l = *o->linie;
        // The offsets were taken at the press, so the line keeps length and direction. A line from
        // x 10 to 30 pressed at 15 has offsets 5 and -15; with the mouse at 40 it runs from 35 to
        // 55. Without verschieben one end is set instead, chosen separately for x and y.
        if (verschieben) {
            l.x1 = rx - xaktlinie1;
            l.y1 = ry - yaktlinie1;
            l.x2 = rx - xaktlinie2;
            l.y2 = ry - yaktlinie2;
        } else {
            (linieanfendx ? l.x1 : l.x2) = rx;
            (linieanfendy ? l.y1 : l.y2) = ry;
        }
        o->zeichne(mx_mx, my_my, 1);
    } else if (artcad == MCtartcad::MCtext_) {
        tobjekt_mincad* o = neu(akttext);
        if (!o || !o->isttext())
            return;
        setzezeichenmodus(1);
        initghost(true);
        o->zeichne(mx_mx, my_my, 3);
        o->texte->x1 = rx - xakttext;
        o->texte->y1 = ry - yakttext;
        o->zeichne(mx_mx, my_my, 1);
    } else if (artcad == MCtartcad::MCbitmap_) {
        tobjekt_mincad* o = neu(aktbitmap);
        if (!o || !o->istbitmap())
            return;
        tbittmap& b = *o->bittmapp;
        setzeradiermodus(true);
        // The old frame has to be removed before position or size changes, since verschieberahmen
        // works from the picture's current values.
        b.verschieberahmen(0, 0, verhaelt);
        setzeradiermodus(false);
        if (verschieben) {
            b.putrx(rx - xakttext);
            b.putry(ry - yakttext);
        } else {
            // The corner at rx/ry stays and the mouse sets the size, with the height counted
            // downwards. For a corner at 20/100 and the mouse at 70/60 the width is 50 and the
            // height 40.
            b.putrb(rx - b.getrx());
            b.putrh(b.getry() - ry);
        }
        d.gummimodus();
        setzezeichenmodus(1);
        b.verschieberahmen(0, 0, verhaelt);
        bildneuzeichnen = true;
    } else {
        return;
    }
    d.gummimodus();
    // Reached when an object was really changed; the early returns leave the saved state alone.
    objektesave = false;
    xmaus2 = px;
    ymaus2 = py;
}

bool tmincad::linksunten(int x, int y)
{
    const Undoknoepfe knoepfe(*this);
    lbuttonunten = horizontalverschieben = vertikalverschieben = false;
    if (!fbinaktiv)
        return false;
    // A left press during a right drag is swallowed so that it cannot start a second action.
    if (rbuttonunten)
        return true;
    // This click ends the perpendicular: the line is created from the band's two points before the
    // state is cleared, and the vertex tool comes back.
    if (artcad == MCtartcad::MCpolyline_ && bininsenkrechte > 0) {
        if (KNobjektnr > 0)
            objekterzeugen();
        bininsenkrechte = 0;
        setzeartcad(MCtartcad::MCknotmove_);
        return true;
    }
    if (auswahlklick(x, y))
        return true;
    const bool ctrl = ctrlgedrueckt();
    // A press acts when something is selected, a polyline is running, or the tool works without
    // Shift or has Shift held; in the last two cases Ctrl must be up. Otherwise false leaves the
    // press to the caller.
    if (!(es_ist_was_selektiert || fpolyline || (ohneshifttaste == 5 && !ctrl) ||
          (mincadshiftgedrueckt() && !ctrl)))
        return false;

    if (zeichnetband(artcad)) {
        // The band in progress is drawn again from the press point on.
        Direktzeichnen d(*this);
        if (fpolyline)
            gummiband();
        lbuttonunten = true;
        int px = x, py = y;
        double rx = 0, ry = 0;
        punktfangen(px, py, false, rx, ry);
        // A running polyline keeps the start point that linksoben set at the last release, and a
        // perpendicular keeps its foot.
        if (!fpolyline && bininsenkrechte == 0) {
            xmaus1 = px;
            ymaus1 = py;
            xmaus1double = rx;
            ymaus1double = ry;
        }
        xmaus2 = px;
        ymaus2 = py;
        xmaus2double = rx;
        ymaus2double = ry;
        if (artcad == MCtartcad::MCpolyline_) {
            // The first press of a curve fixes point 1, in pixels for the helper lines and in
            // drawing units for the curve itself.
            if (AktBeziernr == 0) {
                AktBeziernr = 1;
                bezwi4[0] = px;
                bezwi4[5] = py;
                bezier_mincad.xy[0] = rx;
                bezier_mincad.xy[4] = ry;
            }
            fpolyline = true;
        }
        // The band is drawn even with no length yet, so that the erasing call of the next mouse
        // move has something to cancel.
        gummiband();
        cursorsetzen(platform::Cursor::Cross);
        return true;
    }
    switch (artcad) {
    case MCtartcad::MCtext_:
        if (!(ohneshifttaste == 5 && textfinden(x, y, false)))
            neuertext(x, y);
        return true;
    case MCtartcad::MCbitmap_:
        bildsetzen(x, y);
        return true;
    case MCtartcad::MCtabelle_:
    case MCtartcad::MCdiagramm_:
        tabellediagrammsetzen(x, y);
        return true;
    case MCtartcad::MCbewegen_:
    case MCtartcad::MCknotmove_:
        if (artcad == MCtartcad::MCknotmove_)
            cursorsetzen(knotencursor());
        lbuttonunten = true;
        fpolyline = false;
        // Both points start equal, so a release without movement is recognised in linksoben as
        // having no length.
        xmaus1 = xmaus2 = x;
        ymaus1 = ymaus2 = y;
        xmaus1double = xmaus2double = pixelzurealx(x);
        ymaus1double = ymaus2double = pixelzurealy(y);
        ziehenbeginnen(x, y);
        return true;
    case MCtartcad::MCTrimmen_:
    case MCtartcad::MCKnacken_:
        // Without this flag linksoben would leave at its first check and not treat the release as
        // its own.
        lbuttonunten = true;
        fpolyline = false;
        return true;
    default:
        return false;
    }
}

bool tmincad::linksoben(int x, int y)
{
    const Undoknoepfe knoepfe(*this);
    if (!fbinaktiv || (!lbuttonunten && !fpolyline))
        return false;
    if (!fpolyline)
        cursorsetzen(platform::Cursor::Arrow);
    const bool laenge = xmaus1 != xmaus2 || ymaus1 != ymaus2;
    bool kurvefertig = false;
    if (zeichnetband(artcad) && lbuttonunten) {
        Direktzeichnen d(*this);
        gummiband(); // the last band goes; the new object or curve state replaces it
        if (!laenge) {
            // A release on the press point makes nothing.
        } else if (artcad == MCtartcad::MCpolyline_ && AktBeziernr >= 0) {
            // The first release after the press raises the count to 2 and stores point 2 at index
            // 1; the next stores point 3 at index 2. From then on the end point follows the mouse,
            // and the release that reaches 4 completes the curve.
            ++AktBeziernr;
            if (AktBeziernr < 4) {
                int px = xmaus2, py = ymaus2;
                double rx = 0, ry = 0;
                punktfangen(px, py, false, rx, ry);
                const size_t k = size_t(AktBeziernr - 1);
                bezwi4[k] = px;
                bezwi4[k + 5] = py;
                bezier_mincad.xy[k] = rx;
                bezier_mincad.xy[k + 4] = ry;
                if (AktBeziernr == 3) {
                    // The end point starts on point 3, so the preview drawn right after this
                    // release has a defined end before the mouse moves.
                    bezier_mincad.xy[3] = rx;
                    bezier_mincad.xy[7] = ry;
                }
                xmaus2 = px;
                ymaus2 = py;
            } else {
                // The end point is not computed here; it is the one the last mouse move left in
                // bezier_mincad.
                kurveanhaengen();
                kurvefertig = true;
            }
        } else {
            objekterzeugen();
            d.gummimodus();
        }
        // The release point becomes the start of the next segment. This must follow
        // objekterzeugen, which comes after the band's old points.
        if (laenge) {
            xmaus1 = xmaus2;
            ymaus1 = ymaus2;
            xmaus1double = pixelzurealx(xmaus1);
            ymaus1double = pixelzurealy(ymaus1);
        }
        // The curve's fixed points stay visible; a polyline's band starts
        // again at the release point.
        if (!kurvefertig && artcad == MCtartcad::MCpolyline_)
            gummiband();
    }
    if (lbuttonunten && (artcad == MCtartcad::MCbewegen_ || artcad == MCtartcad::MCknotmove_)) {
        const bool handled = ziehenbeenden(x, y);
        if (!handled && artcad == MCtartcad::MCbewegen_ && !es_ist_was_selektiert && laenge)
            objekterzeugen();
    }
    if (kurvefertig) {
        fpolyline = false;
        lbuttonunten = false;
        neuzeichnen();
    } else {
        // A polyline keeps fpolyline set, so its band follows the mouse with the button up until a
        // right click ends it.
        if (artcad != MCtartcad::MCpolyline_)
            fpolyline = false;
        lbuttonunten = false;
    }
    return true;
}

void tmincad::kurveanhaengen()
{
    if (zeichnungvoll())
        return;
    // The undo entry needs the index at which the list stored the curve, so it can be made only
    // after the object is added.
    const qint32 i = CObjektliste.addbezier(bezier_mincad);
    CUndoliste.addneuesobjekt(false, i, CObjektliste, CRedoliste);
    aendereitems();
    objektesave = false;
    AktBeziernr = 0;
}

bool tmincad::rechtsunten(int x, int y)
{
    const Undoknoepfe knoepfe(*this);
    rbuttonunten = false;
    if (!fbinaktiv)
        return false;
    // A right click gives up the perpendicular without making a line, and drops the chosen object
    // as well.
    if (artcad == MCtartcad::MCpolyline_ && bininsenkrechte > 0) {
        bininsenkrechte = 0;
        setzeartcad(MCtartcad::MCknotmove_);
        KNobjektnr = 0;
        neuzeichnen();
        return true;
    }
    if (lbuttonunten)
        return true;
    if (artcad == MCtartcad::MCknotmove_ && KNobjektnr > 0 && KNobjektnr <= CObjektliste.count()) {
        knotenrechtsklick(x, y);
        return true;
    }
    cursorsetzen(platform::Cursor::Arrow);
    if (fpolyline) {
        polylinebeenden();
        return true;
    }
    bildneuzeichnen = false;
    verschieben = false;
    // With a selection or a chosen object the click just clears it; picking something up takes
    // another press.
    if (es_ist_was_selektiert || KNobjektnr > 0) {
        auswahlaufheben();
        neuzeichnen();
        return true;
    }
    // A right drag moves the object unless Ctrl is held without Shift and ohneshifttaste is not 5;
    // then it reshapes the object.
    verschieben = !(ctrlgedrueckt() && !mincadshiftgedrueckt() && ohneshifttaste != 5);
    aktlinie = akttext = aktbitmap = aktpolygon = aktbezier = akttabelle = aktdiagramm = 0;
    int px = x, py = y;
    double rx = 0, ry = 0;
    punktfangen(px, py, false, rx, ry);
    xmaus2 = px;
    ymaus2 = py;
    if (zeichnetband(artcad)) {
        if (liniefinden(x, y, true) && aktlinie >= 1 && aktlinie <= CObjektliste.count() &&
            CObjektliste.get(aktlinie - 1)->istlinie()) {
            const tlinie_mincad& l = *CObjektliste.get(aktlinie - 1)->linie;
            xaktlinie1 = rx - l.x1;
            yaktlinie1 = ry - l.y1;
            xaktlinie2 = rx - l.x2;
            yaktlinie2 = ry - l.y2;
            x1old = l.x1;
            y1old = l.y1;
            x2old = l.x2;
            y2old = l.y2;
            // The old position is recorded at the press, before rechtsziehen alters the line, so
            // the whole drag is taken back in one step.
            CUndoliste.addoldpos(aktlinie - 1, l.x1, l.y1, l.x2, l.y2, CObjektliste, CRedoliste);
            rbuttonunten = true;
        }
        // A press on empty ground is left to the sheet (its context menu).
        return rbuttonunten;
    }
    switch (artcad) {
    case MCtartcad::MCbewegen_: {
        const qint32 nr = objektfinden(rx, ry, nullptr);
        if (nr <= 0)
            return false;
        objektbearbeiten(nr, false);
        neuzeichnen();
        return true;
    }
    case MCtartcad::MCtext_: {
        // The topmost text under the point is dragged; one undo step takes
        // it back to where it stood.
        if (!textfinden(x, y, true) || akttext < 1 || akttext > CObjektliste.count())
            return false;
        const tobjekt_mincad& o = *CObjektliste.get(akttext - 1);
        CUndoliste.addoldpos(akttext - 1, o.getx1(), o.gety1(), o.getx2(), o.gety2(), CObjektliste, CRedoliste);
        rbuttonunten = true;
        return true;
    }
    case MCtartcad::MCbitmap_: {
        const qint32 nr = objektfinden(rx, ry, &tobjekt_mincad::istbitmap);
        if (nr <= 0)
            return false;
        aktbitmap = nr;
        tbittmap& b = *CObjektliste.get(nr - 1)->bittmapp;
        xakttext = rx - b.getrx();
        yakttext = ry - b.getry();
        // For a picture the second pair holds width and height, not a corner. It must be read
        // before the lines below resize the picture.
        x1old = b.getrx();
        x2old = b.getrb();
        y1old = b.getry();
        y2old = b.getrh();
        if (!verschieben) {
            b.putrb(rx - b.getrx());
            b.putrh(b.getry() - ry);
        }
        CUndoliste.addoldpos(nr - 1, x1old, y1old, x2old, y2old, CObjektliste, CRedoliste);
        rbuttonunten = true;
        return true;
    }
    default:
        return false;
    }
}

// Returns the object's number counted from 1, or 0 for no hit. The search runs from the end of the
// list, so hits at index 2 and 5 give 6. A null art accepts every kind of object.
qint32 tmincad::objektfinden(double x, double y, bool (tobjekt_mincad::*art)() const)
{
    for (qint32 i = CObjektliste.count() - 1; i >= 0; --i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        if (art && !(o.*art)())
            continue;
        if (o.finden(x, y, mx_mx, my_my, xmb - xma, ymb - yma, mincad_ebenen_darstellen_bits))
            return i + 1;
    }
    return 0;
}

void tmincad::polylinebeenden()
{
    {
        // The inner block ends the direct drawing before the message box or the repaint below can
        // run.
        Direktzeichnen d(*this);
        gummiband();
    }
    bininsenkrechte = 0;
    if (artcad == MCtartcad::MCpolyline_ && AktBeziernr >= 0) {
        AktBeziernr = 0; // an unfinished curve is dropped
    } else if (farbpolynr >= 0 && farbpolynr < CObjektliste.count()) {
        // farbpolynr is the index of the first segment, and the segments reach to the end of the
        // list. With farbpolynr 4 and 7 objects there are 3 segments and so 4 points.
        const qint32 segmente = CObjektliste.count() - farbpolynr;
        if (segmente + 1 > kMaxPolygonPoints) {
            // Too long for one polygon: the segments stay as lines.
            meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Zu viele Polygonpunkte !|"),
                        QStringLiteral("OK      |"), 0, 1);
            // Moving the start index to the end of the list detaches these lines, so a later
            // polyline does not take them in.
            farbpolynr = CObjektliste.count();
            lbuttonunten = false;
            fpolyline = false;
            neuzeichnen();
            return;
        }
        if (segmente >= 2) {
            tpolygon_mincad p = polygon_mincad;
            p.pyg.init();
            // Each segment gives its start point and the last one also its end: a-b, b-c and c-d
            // become a, b, c, d.
            for (qint32 i = farbpolynr; i < CObjektliste.count(); ++i) {
                const tobjekt_mincad& o = *CObjektliste.get(i);
                if (o.istlinie())
                    p.pyg.add(o.linie->x1, o.linie->y1);
            }
            if (const tobjekt_mincad* l = CObjektliste.last(); l && l->istlinie())
                p.pyg.add(l->linie->x2, l->linie->y2);
            if (binpolygongeschlossen) {
                const size_t s = size_t(std::clamp(aktstift, 1, kMincadStifte));
                p.schliessen = 6;
                p.fuellen = 6;
                p.schraffieren = 0;
                p.mitumriss = 5;
                p.myumrisstift = stifte[s];
                p.rahmartst = aktartstrichel[s];
                p.rahmlstrich = aktstrichellaenge[s];
            }
            const qint32 i = CObjektliste.addpolygon(p);
            CUndoliste.addneuesobjekt(false, i, CObjektliste, CRedoliste);
            aendereitems();
            objektesave = false;
        }
        // The new polygon stands behind the segments and lies outside this range. With segments at
        // 4 to 6 and the polygon at 7, the indices 6, 5 and 4 go; counting down keeps the
        // remaining indices valid.
        for (qint32 i = farbpolynr + segmente - 1; i >= farbpolynr; --i)
            if (CObjektliste.get(i)->istlinie())
                CObjektliste.deleteindex(i);
        farbpolynr = CObjektliste.count();
    }
    lbuttonunten = false;
    fpolyline = false;
    neuzeichnen();
}

bool tmincad::linksdoppelklick(int x, int y)
{
    const Undoknoepfe knoepfe(*this);
    if (!fbinaktiv)
        return false;
    lbuttonunten = false;
    fpolyline = false;
    if (AktBeziernr > 0)
        AktBeziernr = 0;
    // Segments not yet joined to a polygon are removed, since the double click breaks off the
    // polyline. If the start index lies at or past the end, it is just set to the current end.
    if (farbpolynr >= 0 && farbpolynr < CObjektliste.count()) {
        for (qint32 i = CObjektliste.count() - 1; i >= farbpolynr; --i)
            if (CObjektliste.get(i)->istlinie())
                CObjektliste.deleteindex(i);
        farbpolynr = CObjektliste.count();
        neuzeichnen();
    } else if (farbpolynr >= 0) {
        farbpolynr = CObjektliste.count();
    }
    if (es_ist_was_selektiert)
        return true;
    const double rx = pixelzurealx(x), ry = pixelzurealy(y);
    if (artcad == MCtartcad::MCknotmove_) {
        // The vertex found last in list order within the pick tolerance.
        qint32 nr = 0, knoten = 0;
        for (qint32 i = 0; i < CObjektliste.count(); ++i) {
            const tobjekt_mincad& o = *CObjektliste.get(i);
            qint32 inr = 0;
            if ((o.istlinie() || o.istpolygon()) &&
                o.punktfinden(inr, rx, ry, pixelweitex(4), pixelweitey(4), mincad_ebenen_darstellen_bits)) {
                nr = i + 1;
                knoten = inr;
            }
        }
        if (nr == 0)
            return false;
        const qint32 ergebnis = knotendialog(nr, knoten);
        return ergebnis != knoten_nichts;
    }
    const qint32 nr = objektfinden(rx, ry, nullptr);
    if (nr == 0)
        return false;
    objektbearbeiten(nr, true);
    return true;
}

qint32 tmincad::knotendialog(qint32 nr, qint32 inr)
{
    const qint32 i = nr - 1;
    tobjekt_mincad& o = *CObjektliste.get(i);
    // The position is read before the dialog can change or delete the vertex, because the undo
    // entries for both need it.
    double xvor = 0, yvor = 0;
    o.getxyknot(inr, xvor, yvor);
    const qint32 ergebnis = editknot(o, nullptr, inr, koordtextx, koordtexty, x_als_datum);
    switch (ergebnis) {
    case knoten_bewegt:
        CUndoliste.addknotmove(inr, i, xvor, yvor, CObjektliste, CRedoliste);
        break;
    case knoten_eingefuegt:
        CUndoliste.addknotinsert(inr, i, CObjektliste, CRedoliste);
        break;
    case knoten_geloescht:
        CUndoliste.addknotdelete(inr, i, xvor, yvor, CObjektliste, CRedoliste);
        break;
    default:
        // Without a change there is no undo entry, no repaint and the document does not count as
        // modified.
        return ergebnis;
    }
    aendereitems();
    objektesave = false;
    neuzeichnen();
    return ergebnis;
}

void tmincad::knotenrechtsklick(int x, int y)
{
    // The caller must have checked that KNobjektnr lies in the list, as rechtsunten does.
    tobjekt_mincad& o = *CObjektliste.get(KNobjektnr - 1);
    const double rx = pixelzurealx(x), ry = pixelzurealy(y);
    // Vertices are tried first, so a click near a corner opens the vertex dialog and not the
    // perpendicular to the adjoining side.
    if (o.istlinie() || o.istpolygon() || o.istbezier()) {
        qint32 inr = 0;
        if (o.punktfinden(inr, rx, ry, pixelweitex(xyfang), pixelweitey(xyfang), mincad_ebenen_darstellen_bits)) {
            knotendialog(KNobjektnr, inr);
            return;
        }
    }
    if (mincadversion < 2)
        return;
    const double dx = xmb - xma, dy = ymb - yma;
    const qint32 bits = mincad_ebenen_darstellen_bits;
    qint32 seite = 0;
    bool gefunden = false;
    if (o.istrichtigelinie())
        gefunden = o.finden(rx, ry, mx_mx, my_my, dx, dy, bits);
    else if (o.istrechteck())
        gefunden = o.rechteckliniefinden(seite, rx, ry, dx, dy, bits);
    else if (o.istkreis())
        gefunden = o.kreisliniefinden(seite, rx, ry, mx_mx, my_my, dx, dy, bits);
    else if (o.istpolygon())
        gefunden = o.polyliniefinden(seite, rx, ry, dx, dy, bits);
    // bininsenkrechte is read after senkrechteerzeugen has run. Above 0 the perpendicular
    // continues as a band in mausbewegt; at 0 the drawing is repainted at once.
    if (gefunden && senkrechteerzeugen(KNobjektnr, seite) && bininsenkrechte == 0)
        neuzeichnen();
}
