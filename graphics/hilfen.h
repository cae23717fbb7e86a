#pragma once
// Small composite figures built from the kernel's primitives, so that they
// reach every output device: dots, rectangle outlines and filled rectangles
// with or without an open side, rounded rectangles and arcs, the selection
// handles of the editors (screen only), end bars and filled arrowheads of
// dimension lines, the border of the plot space and labelled axes.
#include <QString>
#include <QtGlobal>

#include <span>
#include <utility>

/// positn(x, y) then join(x, y).
void punkt(double x, double y);
/// Outline of a rectangle; art 0 all four sides, 1..4 open at the lower,
/// upper, left or right side.
void zeichnerechteck(qint32 art, double x1, double x2, double y1, double y2);
/// Fills the rectangle with fill entry n, without outline (note the corner order).
void fuellerechteck(qint32 n, double x1, double y1, double x2, double y2);
/// Fills the four-cornered area through a, b, c and d (user units) with fill
/// entry n, without outline.
void fuelleviereck(qint32 n, double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);
/// Fills the polygon through the points (user units, taken as given: the
/// last is not joined to the first again) with fill entry n, without
/// outline. For small polygons drawn often: one buffer serves every call.
void fuellepunkte(qint32 n, std::span<const std::pair<double, double>> punkte);
/// Before a box (x1, y1)..(x2, y2) is filled with fuellepunkte and outlined
/// with the current pen: true when nothing of either can show on the screen
/// or the printed page. The pen is then set again as the fill would have
/// set it, and the caller only moves to where its outline ends. False for
/// a dashed or erasing pen and while a metafile is written, where drawing
/// leaves more behind.
bool gefuelltenkastenauslassen(double x1, double y1, double x2, double y2);
/// A path of moves and strokes with the current pen whose points all lie
/// in the box (x1, y1)..(x2, y2). When nothing drawn in the box can show on
/// the screen or the printed page (and the pen is solid, not erasing, and
/// no metafile is written), the path draws nothing: it keeps its last
/// point and, at its end, moves there, which is all its strokes would
/// leave behind.
class Strichpfad
{
  public:
    Strichpfad(double x1, double y1, double x2, double y2);
    ~Strichpfad();
    Strichpfad(const Strichpfad&) = delete;
    Strichpfad& operator=(const Strichpfad&) = delete;
    void positn(double x, double y);
    void join(double x, double y);

  private:
    /// Draws with zeichnen (positn or join), or keeps the point.
    void weiter(double x, double y, void (*zeichnen)(double, double));
    bool verdeckt_;
    bool bewegt_ = false;
    double x_ = 0, y_ = 0;
};
/// fuellerechteck, then the outline of kind art with the current pen.
void fuellerechteckmitrand(qint32 n, qint32 art, double x1, double y1, double x2, double y2);
/// The same in a given colour (fill entry 1 is borrowed and restored).
void fuellerechteckrgb(quint8 r, quint8 g, quint8 b, qint32 art, double x1, double y1, double x2, double y2);
/// Elliptic arc of n straight pieces (angles in radians).
void bogen(qint32 n, double cx, double cy, double rx, double ry, double w1, double w2);
/// Rectangle with rounded corners; f is the ratio of the x to the y scale.
void zeichnerundrechteck(qint32 n, double x1, double x2, double y1, double y2, double f);
/// Four hollow handles of w by h pixels outside the corners of a box (screen only).
void zeichnegriffe(qint32 w, qint32 h, double x, double y, double breite, double hoehe);
/// One filled handle of w by h pixels centred on (x, y) (screen only).
void zeichnegriff(qint32 w, qint32 h, double x, double y);
/// A bar of half-length s across each end of the segment.
void endstriche(double x1, double y1, double x2, double y2, double s);
/// join(x, y) with a filled arrowhead at (x, y) in the colour (r, g, b).
void joinpfeil(bool umriss, bool begrenzen, quint8 r, double x, double y, double laenge, double breite,
               quint8 g, quint8 b, bool querstrich);
/// Outline of the current plot space (no dashes).
void border();
/// The x and y axes of the user window with ticks, labels and titles.
void zeichneachsen(const QString& titelx, const QString& titely);
/// The label of an axis tick t for the step (used by zeichneachsen).
QString achsenbeschriftung(double t, double schritt);

/// The decimals worth writing of a label of z: of its first four decimals
/// the last one that is not 0, counting from the fourth down to the second;
/// else 1.
int signifikantestellen(double z);
/// The label of a grid line of a logarithmic axis at v: exponent form far
/// from 1, as many decimals as v needs below 1, a whole number above.
QString logachsenlabel(double v);
/// Most grid lines in one direction of a diagram: a document may hold a
/// spacing so small that the lines would never end.
constexpr int kMaxGitterlinien = 1000;
