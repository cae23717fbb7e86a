#pragma once
// Pens, fill colours, filled polygons and the kernel clip polygon.
//
// Pens come from the numbered pen table (setzestift) or are given directly
// (setzestiftdirekt); a table pen of width 0 turns thick lines into parallel
// hair strokes (newpene). Filled polygons are built in user coordinates into
// a caller-owned point list (initpoly, addpoly) and filled without outline
// (fuellepoly). One clip polygon can be installed (clippoly): strokes are
// then clipped to its inside, and on screen and printer fills too.
#include "graphics/dcl.h"

#include <QString>

#include <array>

/// The pen table, entries 1..101 (index 0 unused).
extern std::array<rstifttype_ext, kPenTableSize + 1> stifttabelle;
/// The fill-colour table, entries 1..100 (index 0 unused).
extern std::array<rcolor_ext, kFillColourTableSize + 1> farbtabelle;

extern qint32 aktstiftnr;                      ///< the last setzestift number
extern quint8 stiftrot, stiftgruen, stiftblau; ///< colour of the current pen
extern float stiftbreite;                      ///< width of the current pen in sheet millimetres
extern qint32 letztenewpene;                   ///< the last newpene argument (0 after a pen change)

/// Start values of the kernel's tables: every pen 0.2 mm black, every fill
/// colour white, pen 1 current. Called once at start-up.
void kernelstartwerte();

/// Selects pen-table entry n (1..101; other numbers are ignored).
void setzestift(qint32 n);
/// Selects a one-off pen of that colour and width (sheet millimetres).
void setzestiftdirekt(quint8 r, quint8 g, quint8 b, float breite);
/// Colour and width of pen-table entry aktstiftnr.
void holestift(quint8& r, quint8& g, quint8& b, float& breite);
/// Width of pen-table entry aktstiftnr.
float holestiftbreite();
/// Thick-line stroke count for a width-0 table pen, else re-selection of the pen.
void newpene(qint32 n);
/// Keeps the current colour and changes the width.
void newpenbreite(float breite);

/// Empties the point list.
void initpoly(tfillpoly& liste);
/// Appends a user point (mapped to device units, window pixels on the screen).
void addpoly(tfillpoly& liste, double x, double y);
/// Fills the polygon with fill-colour entry n, without outline.
void fuellepoly(tfillpoly& liste, qint32 n);

/// Installs the list as the kernel clip polygon (fuellmodus 1 alternate, 2 winding).
bool clippoly(const tfillpoly& liste, qint32 fuellmodus);
/// Re-applies the stored plot space and empties the clip polygon.
void clipzuruecksetzen();
/// Number of points of the clip polygon.
qint32 clipanzahl();
/// Point i of the clip polygon; false when i is outside 1..clipanzahl.
bool clippunkt(qint32 i, double& x, double& y);
/// Multiplies both values by 0.01 (hundredths of a millimetre to millimetres).
void skalierehundertstel(double& a, double& b);

/// Offers a stroke in the device's own units to the clip polygon: true when
/// the clip polygon is active and has drawn the inside pieces itself.
bool clippolygonuebernimmt(double x1, double y1, double x2, double y2);
/// Forgets the kernel's pen and clip objects on the drawing context (the
/// context is going away).
void kernelzeichenobjektevergessen();
/// Empties the clip polygon (rechteckclipping is left as it is).
void clippolygonleeren();
/// Clips a screen point list to the recorded metafile window (metafile mode).
void metafilepolygonclippen(tfillpoly& liste);

/// Fills entries 1..n (n raised to 2, cut to 100) of the fill-colour table
/// with the HSV ramp from the first to the second colour (built in
/// ascending hue), reversed when umkehren is set.
void setzefarbverlauf(bool umkehren, quint8 r1, quint8 g1, quint8 b1, quint8 r2, quint8 g2, quint8 b2, qint32 n);
/// Fills entries 1..n (n raised to 2, cut to 100) of the fill-colour table
/// with a rainbow from red over green to blue, reversed when umkehren is set.
void setzeregenbogenfarben(bool umkehren, qint32 n);
/// Exchanges entries a and b (1..100) of the fill-colour table; other
/// numbers are ignored.
void tauschefuellfarben(qint32 a, qint32 b);
/// The colour dialog on fill colour n (1..100), captioned as farbdialog
/// says; on OK entry n holds the chosen colour. True on OK.
bool farbdialogfuellfarbe(qint32 n, const QString& name, int ohnetitel);
/// The colour dialog on the colour of pen n (1..101), always captioned
/// "Farbe: " + the name (translated unless `unuebersetzt` is set); the pen's
/// width stays. True on OK.
bool farbdialogstift(qint32 n, const QString& name, int unuebersetzt);
