#pragma once
// The polygon of the drawing system: up to 5000 points in user (map)
// coordinates with its geometry (area, perimeter, centroid, point-in-polygon,
// distances, intersections, self-intersection test, bounding box), node
// editing, moving, rotating and mirroring. The hatchings, fills and frames
// build on it.
//
// Point list convention: the arrays have cmaxanz + 1 slots (0..cmaxanz);
// slot 0 mirrors the last point, so that side i (i = 1..anz) runs from point
// i - 1 to point i and side 1 is the closing side. Every side walk refreshes
// slot 0 itself.
#include <QChar>
#include <QtGlobal>

#include "base/geometrie.h"

#include <cmath>
#include <array>
#include <vector>

class tbittmap;
struct rcolor_ext;

/// Most points a polygon may hold.
constexpr int kMaxPolygonPoints = 5000;

/// Line style of a hatching.
struct tschraffstrichelung {
    qint32 artst = 0;  ///< dash kind for setstrichelung
    qint32 neig = 0;   ///< angle in degrees
    float lstrich = 0; ///< dash length, sheet millimetres
    double abstd = 0;  ///< line spacing, sheet millimetres
    double dabstd = 0; ///< offset of the line family, sheet millimetres
};

/// A symbol of straight strokes on an integer raster (origin lower left).
struct tschraffsymbol {
    qint32 anzs = 0;                    ///< number of strokes
    qint32 xra = 0, yra = 0;            ///< raster width and height
    std::vector<qint32> x1, y1, x2, y2; ///< stroke k from (x1[k], y1[k]) to (x2[k], y2[k]), 1-based
};

/// Signed area of a triangle: the three x values, then the three y values.
double dreiecksflaeche(double x1, double x2, double x3, double y1, double y2, double y3);
/// True when x lies strictly between xa and xb and y strictly between ya and yb.
bool punktzwischen(double x, double xa, double xb, double y, double ya, double yb);

/// A polygon of up to 5000 points.
class tschraff
{
  public:
    /// An empty polygon with room for 4 points.
    tschraff();
    virtual ~tschraff() = default;

    virtual void init();
    /// Back to the state of a newly made polygon, keeping the memory of its
    /// arrays for the next one.
    void leeren();
    virtual qint32 getanz() const { return anz; }
    /// Appends a point; the new count, or 0 when 5000 points are held.
    virtual qint32 add(double xaa, double yaa);
    /// Stores the shared-origin box and sets gleicherursprung.
    virtual void setzegleichenursprung(double nx1, double ny1, double nx2, double ny2);
    /// Area centroid; false when the area is exactly 0.
    virtual bool calcschwerpunkt(double& xs, double& ys);
    /// Signed area, positive for counter-clockwise points.
    virtual double calcflaeche();
    /// Sum of the side lengths; the closing side only with mitfirst.
    virtual double calcumfang(bool mitfirst);
    /// More than 2 points and the last equals the first exactly.
    virtual bool geschlossen() const;
    /// Replaces the points by an elliptic arc (radians) of anzteile pieces.
    virtual void makekreis(double xm, double ym, double rx, double ry, double phia, double phie,
                           qint32 anzteile);
    /// Point-in-polygon test; auchy adds the vertical vote.
    virtual bool punktistdrin(double xs, double ys, bool auchy);
    /// Some point lies closer than eps to (xs, ys).
    virtual bool punktistpolypkt(double xs, double ys, double eps) const;
    /// (xs, ys) lies on the outline within eps.
    virtual bool punktliegtaufpoly(double xs, double ys, double eps);
    /// Distance from a point to the outline.
    virtual double calcpunktabstand(double xs, double ys);
    /// Where a segment enters and leaves the polygon (0 none, 1..4 the cases).
    virtual qint32 schnittpunkt(double x1, double y1, double x2, double y2, double& xs1, double& ys1,
                                double& xs2, double& ys2);
    virtual void setzeclippen(bool nclippen) { mitclippen = nclippen; }
    /// Draws the parts of a segment inside the polygon; false (nothing
    /// drawn) while rechteckclipping is set or with fewer than 3 points.
    virtual bool myverbinde(double x1, double y1, double x2, double y2);
    /// Draws one inside piece.
    virtual void verbindeab(double x1, double y1, double x2, double y2);
    /// True when the crossings (xs[k], ys[k]) of the stroke (x1, y1)-(x2, y2)
    /// with the sides touch each other (a vertex, a side the stroke runs
    /// along) or one of the stroke's ends (an end on the outline): then
    /// their number no longer tells in from out, and the pieces come from
    /// `randstuecke`.
    static bool schnitteamrand(const double* xs, const double* ys, qint32 n, double x1, double y1, double x2,
                               double y2);
    /// The inside pieces of the stroke from its crossings, for strokes
    /// `schnitteamrand` picks: the crossings and both ends in their order
    /// along the stroke (points closer than the tolerances taken as one),
    /// and of the spans between them those whose middle lies inside, joined
    /// where they meet. Each piece runs in the direction of rising x (of
    /// rising y on a vertical stroke), as the paired crossings do.
    std::vector<std::array<double, 4>> randstuecke(const double* xs, const double* ys, qint32 n, double x1,
                                                   double y1, double x2, double y2);

    // Hatchings, fills and outlines (graphics/schraffieren.cpp). Sizes are
    // sheet millimetres, angles degrees.
    /// Parallel lines anchored to the user origin, clipped to the polygon.
    virtual void schraffieren(double neig_grad, double abstd_mm, double dabstd_mm);
    /// One line clipped to the polygon.
    virtual void linie_zeichnen(double xa, double ya, double xb, double yb);
    /// The character c every abstdchar_mm along the hatch lines.
    virtual void charschraffieren(QChar c, double neig_grad, double abstd_mm, double abstdchar_mm,
                                  double dabstd_mm);
    /// The character c at random points, one per dichte_mm squared, size rmag.
    virtual void charzufallsschraffieren(QChar c, double dichte_mm, double rmag);
    /// The symbol every abstdchar_mm along the hatch lines.
    virtual void symbolschraffieren(const tschraffsymbol& sym, double symgroesse, double neig_grad,
                                    double abstd_mm, double abstdchar_mm, double dabstd_mm);
    /// The symbol on a rotated grid of square cells.
    virtual void symbolfuellen(const tschraffsymbol& sym, double symgroesse, double neig_grad);
    /// The symbol at random points.
    virtual void symbolzufallsschraffieren(const tschraffsymbol& sym, double symgroesse, double dichte_mm);
    /// The picture repeated edge to edge over the area.
    virtual void bitmapschraffieren(tbittmap& bittmapp);
    /// Line hatching without anchoring, clipped by the kernel clip polygon.
    virtual void schraffierenalt(double neig_grad, double abstd_mm, double dabstd_mm);
    /// Dashed line hatching.
    virtual void schraffierenmitstrichel(const tschraffstrichelung& nstrich);
    /// Dashed line hatching with dash length and spacing times fak.
    virtual void schraffierenmitstrichelklein(double fak, const tschraffstrichelung& nstrich);
    /// Closed outline.
    virtual void umrahmen();
    /// Closed outline moved by (rx, ry).
    virtual void verschieberahmen(double rx, double ry);
    /// Outline without the closing side.
    virtual void umrahmen_ohne_1();
    /// Solid fill in a colour.
    virtual void farbfuellen(rcolor_ext farbstift);
    virtual void farbfuellendirekt(quint8 nr, quint8 ng, quint8 nb);
    /// Solid fill in the colour of pen-table entry istift.
    virtual void farbfuellenmitstift(qint32 istift);
    /// Solid fill with fill-table entry ifarbe.
    virtual void farbfuellenmitfarbe(qint32 ifarbe);
    virtual double getxwert(qint32 i) const { return x[i]; }
    virtual double getywert(qint32 i) const { return y[i]; }
    virtual void setzexwert(qint32 i, double db) { x[i] = db; }
    virtual void setzeywert(qint32 i, double db) { y[i] = db; }
    /// Sets the count, growing the arrays when needed; always true.
    virtual bool setzeanz(qint32 inew);
    /// True when no two non-adjacent sides cross; else the crossing.
    virtual bool keineueberschneidung(double& xschn, double& yschn);
    /// Widens the caller's box by all points.
    virtual void getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const;
    virtual void add_dx_dy(double dx, double dy);
    /// Deletes point inr (a polygon keeps at least 3 points).
    virtual bool knotenloeschen(qint32 inr);
    /// Inserts the midpoint of the side ending at point inr before point inr.
    virtual bool knotenhinzufuegen(qint32 inr);
    /// Widens the caller's box by all points, y taken as y - abshoehe.
    virtual void minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax,
                                 double abshoehe) const;
    /// Rotates about (xm, ym); a positive angle turns clockwise.
    virtual void drehen(double xm, double ym, double drehwinkel_grad);
    /// Mirrors: 0 both coordinates, 1 only x, 2 only y (xm, ym twice the axis).
    virtual void spiegeln(double xm, double ym, qint32 x_oder_y);

  protected:
    /// Bounding box of the points, widened and replaced by the shared-origin
    /// box when set; sets the tolerances.
    void schraffurrahmen(double& xmin, double& xmax, double& ymin, double& ymax);
    /// Installs the polygon as the kernel clip polygon when mitclippen is
    /// set; true when the hatching must undo it at the end.
    bool kernelclipanlegen();
    /// Removes the kernel clip polygon a hatching installed.
    void kernelclipentfernen();
    /// One hatch segment through myverbinde with rechteckclipping cleared.
    void linie_zeichnen_ohne_rahmen(double xa, double ya, double xb, double yb);
    /// One line family as rows of characters (sym null) or symbols.
    void reihenschraffur(const tschraffsymbol* sym, QChar c, double symgroesse, double neig_grad,
                         double abstd_mm, double abstdchar_mm, double dabstd_mm);
    void zeichenaufstrecke(QChar c, double schritt);
    void symbolaufstrecke(const tschraffsymbol& sym, double symgroesse, double schritt);
    void symbolzeichnen(const tschraffsymbol& sym, double x, double y, double sx, double sy, double sinus,
                        double cosinus);
    /// Random scatter of a character (sym null) or a symbol.
    void zufallsschraffur(const tschraffsymbol* sym, QChar c, double symgroesse, double dichte_mm,
                          double rmag);
    /// Fills the polygon with fill-table entry n.
    void polygonfuellen(qint32 n);

    /// Copies the last point into slot 0.
    void letzterpunktnachnull();
    void nullepunkte();

  public:
    bool mitclippen = false;       ///< hatchings first install the polygon as clip polygon
    bool gleicherursprung = false; ///< hatchings use the shared-origin box
    qint32 cmaxanz = 4;            ///< capacity (usable slots 1..cmaxanz)
    qint32 anz = 0;                ///< number of points
    qint32 anzclip = 0;            ///< entries of the intersection list
    double epsx = 0, epsy = 0;     ///< tolerance for coincident intersection points
    double xclip1 = 0, yclip1 = 0, xclip2 = 0, yclip2 = 0; ///< the current hatch segment
    double xur1 = 0, xur2 = 0, yur1 = 0, yur2 = 0;         ///< the shared-origin box
    std::vector<double> xclip, yclip;                      ///< the intersection list, 1-based
    std::vector<double> x, y; ///< the points, 1-based; slot 0 copies the last point

    /// The box of points 1..anz.
    struct Punkterahmen {
        double xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20;
    };
    /// The sides of a large polygon by height: the polygon's height range
    /// cut into `baender` bands, band k holding in ascending order every
    /// side whose heights, widened by the intersection tolerance, meet the
    /// band's. No bands: every side is a candidate.
    struct Seitenbaender {
        int baender = 0;
        double unten = 0, hoehe = 0;  ///< the lowest band's lower bound, a band's height
        std::vector<qint32> anfang;   ///< band k's sides are seiten[anfang[k]] .. seiten[anfang[k + 1] - 1]
        std::vector<qint32> seiten;   ///< side numbers, band by band
        /// The band of height v, clamped to the bands.
        int band(double v) const
        {
            const double k = std::floor((v - unten) / hoehe);
            return k < 0 ? 0 : k >= baender ? baender - 1 : int(k);
        }
    };
    /// The angle terms of every side, kept for repeated inside tests and
    /// clipped strokes while the points stay the same.
    struct Seitenwinkel {
        std::vector<double> x, y;              ///< the points they were worked out for (slots 0..anz)
        std::vector<Geradenwinkel> seiten;     ///< side i (from point i-1 to i) at index i
        Punkterahmen rahmen;                   ///< the box of points 1..anz
        Seitenbaender baender;                 ///< the sides by height
    };

  private:
    Seitenwinkel seitenwinkel;
    /// The angle terms of the sides, worked out again when a point has changed.
    const Seitenwinkel& seitenwinkelholen();
    Punkterahmen punkterahmen() const;
    /// punktistdrin (of 3 points or more, slot 0 set) with the box and the
    /// sides' terms already at hand.
    bool punktistdrinmit(double xs, double ys, bool auchy, const Punkterahmen& r, const Seitenwinkel& seiten);
};

/// The kernel's clip polygon: its inside pieces go straight to the device,
/// in the device's own units.
class tschraff_ghost : public tschraff
{
  public:
    void verbindeab(double x1, double y1, double x2, double y2) override;
    /// True when rechteckclipping is set, or fewer than 3 points are held,
    /// or (xc, yc) lies inside.
    bool clippunktistdrin(double xc, double yc);
};

/// The kernel clip polygon.
tschraff_ghost& kernelclippolygon();
