#pragma once
// The plotting kernel: one global, stateful drawing machine through which
// every object of the sheet is drawn on the screen, the printer and into the
// output files.
//
// Sections: coordinate spaces and device state - picture start - spaces and
// mapping - position and lines - switches - helpers for the other kernel
// files.
//
// Coordinates travel from user coordinates (the caller's map window) through
// the axis type to device units (integers, origin lower left, y up;
// geraetfaktor device units per plot unit, one plot unit being the sheet
// height) and on to the device: window pixels on the screen, printer pixels
// on the printer, or a file device (graphics/geraet.h).
#include "base/globale.h"
#include "base/zahlen.h"
#include "graphics/dcl.h"

#include <QString>

#include <limits>

enum class OutputDevice : int;
class KernelDevice;

/// Four values of a space or window in the order x1, x2, y1, y2.
struct traum4 {
    double x1 = 0; ///< left (or first x)
    double x2 = 1; ///< right (or second x)
    double y1 = 0; ///< lower (or first y)
    double y2 = 1; ///< upper (or second y)
};

/// A pixel rectangle given by its left and top edge, width and height.
struct tpixelfenster {
    qint32 links = 0;  ///< left edge
    qint32 oben = 0;   ///< top edge
    qint32 breite = 0; ///< width
    qint32 hoehe = 0;  ///< height
};

/// A pixel rectangle given by its four edges.
struct tpixelrechteck {
    qint32 left = 0;   ///< left edge
    qint32 top = 0;    ///< top edge
    qint32 right = 0;  ///< right edge
    qint32 bottom = 0; ///< lower edge
};

// Device and sheet --------------------------------------------------------
extern qint32 geraetfaktor;          ///< device units per plot unit
extern double bezugshoehe;           ///< sheet millimetres per plot unit at formatfaktor 1 (297)
extern double formatfaktor;          ///< size factor of the sheet
extern double rundungsfaktor;        ///< formatfaktor * 12768 / geraetfaktor
extern double geraetaspekt;          ///< stretch of x plot units (printer aspect, else 1)
extern double pixelfaktor;           ///< window pixels per device unit (1 / vergroesserung at grinit)
extern double bildvergroesserung;    ///< vergroesserung at grinit
extern double textfaktor;            ///< size factor of texts off the screen
extern double metafilebreitenfaktor; ///< width factor of the metafile window
extern qint32 geraetpixelbreite, geraetpixelhoehe;      ///< printer page in pixels
extern qint32 geraetmmbreite, geraetmmhoehe;            ///< printer page in millimetres
extern double seitenversatzx, seitenversatzy;           ///< origin of the printed page in device millimetres
extern qint32 seitenversatzpixelx, seitenversatzpixely; ///< the same in printer pixels
/// The printed tiles together, in printer pixels from the top left of the
/// page the kernel draws in: a tiled print draws its sheet in the pixels of
/// its first tile, and the plot and character windows are kept within all
/// tiles, not within that one page. 0: the page alone.
extern qint32 druckflaechebreite, druckflaechehoehe;
/// The printer pixels of a page offset of `mm` device millimetres on a
/// printable area `geraetmm` millimetres and `geraetpixel` pixels long, as
/// the device switch computes seitenversatzpixelx and seitenversatzpixely.
qint32 seitenversatzpixel(double mm, qint32 geraetmm, qint32 geraetpixel);
extern double druckzoom;            ///< zoom of the printed picture
extern QString ausgabedateiname;    ///< output file of the binary plot file (grinit)
extern bool fettschrift;            ///< stroke-font characters are drawn thick
extern bool zeichenausgabe;         ///< a character record is being written (line writers skip strokes)
extern int weltkoordinatenausgeben; ///< drawing capture in world coordinates (5) or sheet millimetres (6)

// Spaces and mapping ------------------------------------------------------
extern traum4 pspacewerte;                            ///< plot space as last given to pspace
extern traum4 cspacewerte;                            ///< character space as last given to cspace
extern traum4 mapwerte;                               ///< user window as last given to map or mapyl
extern double xweltmin, xweltmax, yweltmin, yweltmax; ///< corrected user window
extern qint32 achsenartx, achsenarty; ///< axis types: 0 linear, 1 log, 2 square root, 3 fourth root
extern double xfaktor, yfaktor;       ///< device units per transformed user unit
extern double xgeraetlinks, xgeraetrechts, ygeraetunten, ygeraetoben; ///< plot space in device units
extern double clipxmin, clipxmax, clipymin, clipymax;                 ///< clip rectangle of strokes (sorted)
extern double zeichenxmin, zeichenxmax, zeichenymin,
    zeichenymax;                     ///< character space in device units (sorted)
extern tpixelfenster plotfenster;    ///< plot space as a pixel rectangle
extern tpixelfenster zeichenfenster; ///< character space as a pixel rectangle
extern tpixelrechteck zeichenrect;   ///< zeichenfenster by its edges (clip of Windows-font text)
extern bool zeichenrauminnen;        ///< zeichenfenster lies inside plotfenster

// Position, dashes and switches ---------------------------------------------
extern long double xaktuell, yaktuell; ///< current position in device units
extern double xletzt, yletzt;          ///< user point of the last positn or join
extern qint32 strichart;               ///< dash kind: 0 solid, 1 dashed, 2 dash-dot, else dotted
extern double strichlaenge;            ///< dash unit length in sheet millimetres
extern qint32 strichzaehler;           ///< index of the current dash element
extern double strichrest;              ///< fraction of the current dash element still to draw
extern bool stiftunten;                ///< the current dash element is drawn
extern qint32 parallelstriche;         ///< parallel strokes of a thick line (0 or 1: one)
extern double strichabstand;           ///< spacing of parallel strokes, thousandths of a device unit
extern bool unsichtbar;                ///< invisible switch: strokes only move the position
extern bool radiermodus;               ///< erase switch: screen strokes and fills turn white
extern bool rechteckclipping;          ///< clip to the plot space only (no clip polygon)

// Text state the lines and helpers read (set by the text routines) ----------
extern double textrichtung;          ///< text direction in degrees
extern double textcos, textsin;      ///< cosine and sine of the text direction
extern double zeichenvergroesserung; ///< current character size (ctrmag value)
extern double zeichenfaktor;         ///< device units per font unit
extern double zeichenhoehe;          ///< height of one text line in device units

// Picture start -------------------------------------------------------------
/// Starts a picture on device geraet with all kernel defaults.
void grinit(const QString& dateiname, qint32 geraet, bool fett, double bezug, double faktor);
/// Ends a picture; does nothing (files are closed by the output command).
void grende();
/// The scene paint starts object `nummer` (0: the whole kind) of row `art`;
/// the current device may note it (the text trace does, when asked to).
void objektbeginnt(int art, int nummer);

// Spaces and mapping ----------------------------------------------------------
/// Sets the plot space in plot units; returns zeichenrauminnen.
bool pspace(double x1, double x2, double y1, double y2);
/// Sets the character space in plot units; returns zeichenrauminnen.
bool cspace(double x1, double x2, double y1, double y2);
/// User window with both axes linear.
void map(double x1, double x2, double y1, double y2);
/// User window with a linear x and a logarithmic y axis.
void mapyl(double x1, double x2, double y1, double y2);
/// The user window with the axis types achsenartx and achsenarty as set.
void mapallgemein(double x1, double x2, double y1, double y2);
void holepspace(double& x1, double& x2, double& y1, double& y2);
void holecspace(double& x1, double& x2, double& y1, double& y2);
void holemap(double& x1, double& x2, double& y1, double& y2);
/// Current scales as 1:M denominators.
void holemassstab(double& mx, double& my);
/// User x under a window pixel column (linear whatever the axis type).
double pixelzuweltx(qint32 pixel, double vergr, double versatz);
/// User y under a window pixel row.
double pixelzuwelty(qint32 pixel, double vergr, double versatz);

// Position and lines --------------------------------------------------------
/// Moves without drawing and restarts the dash pattern.
void positn(double x, double y);
/// Straight line from the current position to (x, y).
void join(double x, double y);
/// The current position in user coordinates.
void holeposition(double& x, double& y);
/// Moves n text lines across the text direction (positive downwards).
void linefd(double n);
/// Moves n / 2 text lines.
void linefdhalb(double n);
/// Sets the dash kind and unit length and restarts the pattern.
void setstrichelung(qint32 art, double laenge);
/// Spacing of parallel strokes from a distance in plot units.
void dyp_strich(double a, double b);
void setzeunsichtbar(bool an);
void setzeradiermodus(bool an);
/// Clips an integer segment to a rectangle in place; true when some part is visible.
bool clipstrecke(qint32& x1, qint32& x2, qint32& y1, qint32& y2, qint32 xmin, qint32 xmax, qint32 ymin,
                 qint32 ymax);
/// Sends one stroke between two device points to the current device.
void strecke(qint32 x1, qint32 x2, qint32 y1, qint32 y2, double xmin, double xmax, double ymin, double ymax);
/// Where strokes go: the device, its kernel device and the clip rectangle of
/// the file devices in whole device units. The strokes of one text share it.
struct tstreckenziel {
    OutputDevice geraet{};                         ///< the current device
    KernelDevice* datei = nullptr;                 ///< its kernel device (none on the screen and the printer)
    qint32 xmin = 0, xmax = 0, ymin = 0, ymax = 0; ///< clip rectangle of the file devices
    bool polygon = true;                           ///< the clip polygon is on and may take strokes over
};
/// The target of strokes clipped to the rectangle on the current device;
/// false when there is no device.
bool streckenziel(double xmin, double xmax, double ymin, double ymax, tstreckenziel& ziel);
/// strecke to a target worked out before.
void strecke(const tstreckenziel& ziel, qint32 x1, qint32 x2, qint32 y1, qint32 y2);
/// The parallel strokes of a thick line (the main stroke is the caller's).
void parallelstrecken(qint32 x1, qint32 y1, qint32 x2, qint32 y2, double xmin, double xmax, double ymin,
                      double ymax);

// Helpers shared by the kernel files ------------------------------------------
/// Rounds half to even to a 32-bit integer; false when the value does not fit
/// (or is not a number). Every point the kernel draws passes here, so it
/// stays inline.
inline bool kernelrunden(double wert, qint32& ergebnis)
{
    // Every value strictly between these bounds rounds into the 32-bit range.
    constexpr double kGroesste = 2147483647.0;
    if (!(wert > -kGroesste - 1.5 && wert < kGroesste + 0.5))
        return false;
    ergebnis = qint32(rundeint64innen(wert));
    return true;
}
/// geraetx and geraety on an axis that is not linear.
double geraetxachse(double& x);
double geraetyachse(double& y);
/// True for an axis type that maps user units linearly (every type but 1..3).
inline bool linearachse(qint32 art) { return art < 1 || art > 3; }
/// Device x of a user x through the axis type; x becomes the substituted value.
inline double geraetx(double& x)
{
    // Every stroke end passes here: a linear axis, the usual case, is the
    // same sum without the axis function.
    if (linearachse(achsenartx))
        return xgeraetlinks + (x - xweltmin) * xfaktor;
    return geraetxachse(x);
}
/// Device y of a user y through the axis type; y becomes the substituted value.
inline double geraety(double& y)
{
    if (linearachse(achsenarty))
        return ygeraetunten + (y - yweltmin) * yfaktor;
    return geraetyachse(y);
}
/// Window pixel of a device point on the screen; false when it cannot be
/// rounded. Both ends of every stroke on the screen pass here, so it stays
/// inline.
inline bool bildschirmpixel(double x, double y, qint32& px, qint32& py)
{
    qint32 rx, ry;
    if (!kernelrunden(x * pixelfaktor, rx) || !kernelrunden(y * pixelfaktor, ry))
        return false;
    const qint64 gx = qint64(rx) + clientlinks - hori;
    const qint64 gy = qint64(clienthoehe) + verti - ry - clientoben;
    if (gx < std::numeric_limits<qint32>::min() || gx > std::numeric_limits<qint32>::max() ||
        gy < std::numeric_limits<qint32>::min() || gy > std::numeric_limits<qint32>::max())
        return false;
    px = qint32(gx);
    py = qint32(gy);
    return true;
}
/// True when the screen is the device and nothing drawn with the current
/// pen inside the user box (x1, y1)..(x2, y2) could show in the window: the
/// caller may then move instead of drawing. False on every other device,
/// with parallel strokes and on axes that are not linear.
bool bildschirmverdeckt(double x1, double y1, double x2, double y2);
/// bildschirmverdeckt for the device box (x1, y1)..(x2, y2) (any axes).
bool geraetkastenverdeckt(double x1, double y1, double x2, double y2);
