#pragma once
// The base of the 3-D plot library: a value surface over the plane, given on
// a triangle net (the caller's arrays) or on a rectangular tile grid
// interpolated from that net, seen from an eye in perspective or in
// parallel projection, with its visible surfaces painted back to front.
//
// Arrays are 1-based. The caller's net: point i is x_[i], y_[i] with the
// value potdreidee[i]; triangle k holds its three point numbers in entries
// 3k-2, 3k-1 and 3k of inzdreid. The object keeps pointers to them and never
// frees them. The grid (xrect, yrect, zrect, inzrect) is the object's own.
#include "base/zahlen.h"
#include "graphics/dcl.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

/// Entries of the point and flag arrays of the plot library.
constexpr int kIsoMaxPoints = 15000;
/// Most triangles a net or grid may hold (the triangle array has three times
/// as many entries).
constexpr int kIsoMaxTriangles = 15000;
/// Entries of the front of the triangulator.
constexpr int kIsoMaxFront = 15000;
/// Most closed edges one point may have.
constexpr int kIsoMaxNeighbours = 100;
/// Most entries of the surface list (visible triangles and walls).
constexpr int kMaxFlaechen = 15000;
/// Highest index of the class-boundary and iso-level arrays (0..100).
constexpr int kMaxKlassen = 100;

class tdiajobu;

/// A homogeneous point (x, y, z, w).
using point3d = std::array<double, 4>;
/// A 4 x 4 matrix, by rows.
using matrix3d = std::array<double, 16>;
/// Class boundaries or levels, entries 0..100.
using thlf3d = std::array<double, kMaxKlassen + 1>;

/// Plane and bounding box of one net triangle.
struct relem3d {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0; ///< the triangle's bounding box
    double haa = 0, hbb = 0, hcc = 0;             ///< the plane value = haa·x + hbb·y + hcc
    bool hbool = false;                           ///< the plane has been computed
};

/// x·x' + y·y' + z·z' of two points.
double skalarprodukt(const point3d& a, const point3d& b);
/// The cross product a × b (w = 1).
point3d kreuzprodukt(const point3d& a, const point3d& b);
/// Divides x, y and z by the length; false (and p unchanged) for a zero or
/// non-finite length.
bool normieren(point3d& p);
/// The 4 x 4 product C[i][j] = Σk A[i][k]·B[k][j].
matrix3d matrixprodukt(const matrix3d& a, const matrix3d& b);
/// The row vector p times the matrix: out[j] = Σk p[k]·M[k][j].
point3d punktmalmatrix(const point3d& p, const matrix3d& m);
/// a − b with w = 1.
point3d punktdifferenz(const point3d& a, const point3d& b);
/// Twice the signed area of three plane points, positive when they run
/// counter-clockwise.
double doppelflaeche(double x1, double x2, double x3, double y1, double y2, double y3);
/// The 3-D picture: net, tile grid, eye, projection and painting.
class t3d
{
  public:
    /// Kind of surface held.
    enum class System {
        null__,    ///< none
        rechtecke, ///< the tile grid
        dreiecke,  ///< the triangle net itself
    };

    t3d();
    virtual ~t3d() = default;

    // Virtual operations ----------------------------------------------------
    /// Saves the eye and the zero plane into the "alt" members.
    virtual void putalteaugwerte();
    /// The default eye from the extents.
    virtual void calcaugwerte();
    /// Hook before a picture is drawn (empty here).
    virtual void graph3dinit() {}
    /// Hook for the labels of points (empty here).
    virtual void punktebeschriften() {}
    /// Forgets the grid edge flags and the kind.
    virtual void setzeflagsbrfalse();

    // Data, view and grids ----------------------------------------------------
    /// The pen of net lines.
    void setzenetzstift(const rstifttype_ext& nstift);
    void holexybild3d(double& xm13d, double& ym13d, double& xm23d, double& ym23d) const;
    void gebexybild3d(double xm13d, double ym13d, double xm23d, double ym23d);
    /// Solves aaa · s = bbb by Cramer's rule into bbb; false (with a message)
    /// when the system is singular.
    bool loesen();
    /// The plane of net triangle i into elem[i].
    void h_parameter(qint32 i);
    /// Bounding boxes of all net triangles; the planes are computed later.
    void flaechenrect();
    /// The net's value at (x0, y0) from the first triangle holding the
    /// point; false when none does.
    bool datenscirect1(double x0, double y0, double& hpot);
    /// The same from the last triangle holding it; missingvalue outside.
    bool datenscirect2(double x0, double y0, double& hpot);
    /// The grid file: the net's values on a rectangular grid written as a
    /// text file, in matrix or list form, after its dialog and the save
    /// dialog. True when a file was written.
    bool scigraph(qint32 newkel, qint32 newkkn, qint32* pinz, const double* px_, const double* py_,
                  const double* pot_);
    /// Projects the grid into xytr and the feet on the zero plane into
    /// xytrun; false (with a message) on a bad eye or too many points.
    bool koordwandeln();
    /// Projects one point with the current eye; false when it lies in the
    /// eye's plane (perspective), then (xa, ya) = (xminrect, yminrect).
    bool perspecwerteberechnen(double xe, double ye, double ze, double& xa, double& ya);
    /// The surface on the net itself.
    bool initdreieck(const QString& newwertname, qint32 newkel, qint32 newkkn, qint32* pinz, const double* px_,
                     const double* py_, const double* pot_, double newxp1, double newyp1, double newxp2,
                     double newyp2);
    /// The same without the set-up of extents and eye, then edge flags,
    /// projection and sort.
    bool updatedreieck(const QString& newwertname, qint32 newkel, qint32 newkkn, qint32* pinz, const double* px_,
                       const double* py_, const double* pot_, double newxp1, double newyp1, double newxp2,
                       double newyp2);
    /// The surface on a tile grid interpolated from the net; forgridkrig:
    /// the grid members already hold a grid.
    bool initrechteck(bool forgridkrig, const QString& newwertname, qint32 newkel, qint32 newkkn, qint32* pinz,
                      const double* px_, const double* py_, const double* pot_, double newxp1, double newyp1,
                      double newxp2, double newyp2);
    /// The same without the set-up of extents and eye, then edge flags,
    /// projection and sort.
    bool updaterechteck(bool forgridkrig, const QString& newwertname, qint32 newkel, qint32 newkkn, qint32* pinz,
                        const double* px_, const double* py_, const double* pot_, double newxp1, double newyp1,
                        double newxp2, double newyp2);
    void setze_ichbingeoelektrik(bool nichbingeoelektrik) { ichbingeoelektrik = nichbingeoelektrik; }

    // Hidden surfaces and painting -------------------------------------------
    /// Edge flags strichrect of the grid triangles (1 = boundary edge).
    void polycheckrect();
    /// Visible triangles and walls into the surface list, sorted far to
    /// near at the end; false when the list overflows or the user cancels.
    bool flaechensortieren();
    /// Wall entries for two edges of every grid triangle, sorted.
    bool waendesortierenrect();
    /// Sorts the surface list by rad, ascending.
    void sortieren();
    /// Fills the polygon xx/yy[1..anz] (user coordinates) in fill colour col.
    void farbfuellung(qint32 anz, qint32 col);
    /// Fills one triangle in the value classes hl[0..nhl].
    void farbabfrage(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2,
                     double y3, qint32 nhl, const thlf3d& hl);
    /// The projected window from the box of the grid.
    void bild_ko_3d();
    /// The box dialog; on OK the window follows the new box. False on cancel.
    bool bild3daendern();
    /// The label dialog (grid values, point names, colour-bar size).
    void rectbeschriftung();
    /// Box limits of the grid; draws the box's lower edges.
    void paintquader(double& zmin, double& zmax, double& xmin, double& xmax, double& ymin, double& ymax);
    /// Draws the upper rectangle of the box.
    void paintquadersecond(double zmin, double zmax, double xmin, double xmax, double ymin, double ymax);
    /// Draws the picture, after the settings dialog when quest is set.
    /// False after a cancel, a failure or a right click.
    bool flaechendarstellen(bool quest, qint32 nifblk, qint32 nifrot);

    /// Checks a caller's net: counts within the limits and every corner
    /// number within 1..nkkn.
    static bool netzgueltig(qint32 nkel, qint32 nkkn, const qint32* pinz, const double* px_, const double* py_);

    // Members -----------------------------------------------------------------
    QString wertname;                     ///< name of the value
    System dreideesystem = System::null__; ///< kind of surface held
    std::vector<double> xx, yy;           ///< polygon corners of fills, 1-based
    std::array<std::array<long double, 3>, 3> aaa{}; ///< 3 x 3 system of the plane
    std::array<long double, 3> bbb{};                ///< its right side, then the solution
    std::vector<quint8> booldreid;        ///< per grid point: it lies in the net

    const qint32* indfe3 = nullptr;       ///< optional value per grid triangle carried into the surface list (caller's)
    const qint32* boafe3 = nullptr;       ///< optional material per grid triangle carried into the surface list (caller's)
    std::vector<qint32> iflby4;           ///< per surface: indfe3 of its triangle (while indfe3 is present)
    std::vector<qint32> iflboa;           ///< per surface: boafe3 of its triangle (while boafe3 is present)
    qint32* boa = nullptr;                ///< material or flag per net triangle (caller's, may be absent)
    const double* x_ = nullptr;           ///< point x values (caller's)
    const double* y_ = nullptr;           ///< point y values (caller's)
    const double* z_ = nullptr;           ///< point elevations (caller's, iso-line plots)
    const double* potdreidee = nullptr;   ///< value per point (caller's)
    qint32* inzdreid = nullptr;           ///< net triangles, three point numbers each (caller's)

    std::vector<double> xrect, yrect, zrect; ///< grid points and their values, 1-based
    std::vector<qint32> inzrect;             ///< grid triangles, three point numbers each
    std::vector<relem3d> elem;               ///< per net triangle: box and plane
    std::array<std::vector<qint8>, 5> strichrect; ///< entries 1..3: edge flags of grid triangles; 4: shared-edge count
    thlf3d hlf{};                            ///< class boundaries 0..nhl

    std::vector<double> intensen;            ///< per surface: shading intensity 0..1
    std::vector<double> rad;                 ///< per surface: distance to the eye
    quint8 rot1 = 255, gruen1 = 0, blau1 = 0;       ///< colour 1
    quint8 rot2 = 0, gruen2 = 0, blau2 = 255;       ///< colour 2
    quint8 rotrect = 192, gruenrect = 192, blaurect = 192; ///< wall colour
    qint32 mittextautoinanlge = 5;           ///< 5: the info lines are drawn; 6: handed over in dreidtext1/2
    QString dreidtext1, dreidtext2;          ///< the two info lines when not drawn

    point3d xyzm{}, vpn{}, vup{}, cop{}, vrp{}, vpnshade{}, uu{}, vv{}; ///< view vectors
    matrix3d tt{}, rot{}, viewmat{};         ///< translation, rotation and their product
    std::array<std::vector<double>, 3> xytr;   ///< [1], [2]: projected x and y per grid point
    std::array<std::vector<double>, 3> xytrun; ///< [1], [2]: projected feet on the zero plane

    std::vector<qint32> ifl0;                ///< per surface: grid triangle number, or 0 / -1 for a wall
    std::vector<qint32> ifl1;                ///< per surface: first corner (the triangulator's front starts)
    std::vector<qint32> ifl2;                ///< per surface: second corner (the triangulator's front ends)
    std::vector<qint32> ifl3;                ///< per surface: third corner

    qint32 kel = 0;        ///< number of net triangles
    qint32 kelrect = 0;    ///< number of grid triangles
    qint32 kkn = 0;        ///< number of net points
    qint32 kknrect = 0;    ///< number of grid points
    qint32 ifblk = 1;      ///< pen of lines
    qint32 ifrot = 2;      ///< pen of the axis marks

    qint32 pflarectbeschriften = 6; ///< yes/no 5/6: write the grid values
    qint32 wertrectbeschriften = 6; ///< yes/no 5/6: write the point names
    qint32 mitdreieckrect = 6;      ///< yes/no 5/6: draw the tiles' diagonals
    qint32 startmitblau = 6;        ///< yes/no 5/6: colour scale reversed
    qint32 mitschatten = 6;         ///< yes/no 5/6: shade between colour 1 and 2
    qint32 mitquader = 6;           ///< yes/no 5/6: draw the surrounding box
    qint32 mitnetz = 5;             ///< yes/no 5/6: draw the net lines
    qint32 mitwaende = 5;           ///< yes/no 5/6: walls down to the zero plane
    qint32 artproj = 5;             ///< 5 perspective, 6 parallel
    qint32 artprojalt = 5;          ///< saved projection

    qint32 anzuexlx = 15, anzuexly = 15; ///< grid-file divisions
    qint32 anzux = 40, anzuy = 40;       ///< tiles in x and y
    qint32 anzuxalt = 0, anzuyalt = 0;   ///< tiles of the last accepted grid
    qint32 aaaaws = 2;                   ///< label decimals
    qint32 anzcolfla = 16;               ///< number of colours
    qint32 anzflaechen = 0;              ///< entries of the surface list
    qint32 maxkel = 0;                   ///< capacity of inzdreid and boa in triangles (triangulator)
    qint32 aktlinien = 0;                ///< number of edges in the triangulator's front
    double eindrittel = 1.0 / 3;         ///< one third, the triangulator's centroid factor

    bool rechteckmitdialog = true; ///< the set-up shows its dialogs (tiles, eye)
    bool flag_sbrarect = false;    ///< grid edge flags are valid

    double x3dmin = 0, y3dmin = 0, z3dmin = 0, x3dmax = 0, y3dmax = 0, z3dmax = 0; ///< extents of the grid
    double x3dmitte = 0, y3dmitte = 0, z3dmitte = 0; ///< middles of the extents
    double missingvalue = 0;                         ///< grid value outside the net
    double xp1 = 0, xp2 = 1, yp1 = 0, yp2 = 1;       ///< plot space
    double hminfarb = 0, hmaxfarb = 0;               ///< value range of the colours
    double x1m3d = 0, x2m3d = 1.0, y1m3d = 0, y2m3d = 1.0; ///< projected window
    double xmin3d = 0, xmax3d = 0, ymin3d = 0, ymax3d = 0, zmin3d = 0, zmax3d = 0; ///< box
    double imag_pflarect = 20.0, imag_wertrect = 20.0; ///< text sizes of grid values and names, ×10 in mm
    double imag_farbleiste = 35.0;                     ///< text size of the colour bar, ×10 in mm
    double xminrect = 0, yminrect = 0, xmaxrect = 0, ymaxrect = 0; ///< grid window
    double hnull = 0, xaug = 0, yaug = 0, zaug = 0;                 ///< zero plane and eye
    double hnullalt = 0, xaugalt = 0, yaugalt = 0, zaugalt = 0;     ///< saved zero plane and eye

    bool ichbingeoelektrik = false;  ///< labels are powers of ten
    bool netzstiftgesetzt = false;   ///< netzstift is set
    rstifttype_ext netzstift;        ///< pen of net lines

    QString scigpfad;  ///< filter of the grid file dialog
    QString scigname;  ///< grid file name

  protected:
    /// Controls of the value-range and colour groups of a settings dialog.
    struct Farbgruppen {
        int emin = 0, emax = 0, extrem = 0; ///< range edits and the extreme-values button
        int wand = -1;                      ///< wall colour button (3-D picture only)
        int farbe1 = 0, farbe2 = 0;         ///< the two colour buttons
        int anzahl = 0, folge = 0;          ///< colour count and reversed order
    };
    /// Adds the groups "Isolinienwerte" and "Farbfüllungen" from y on (y
    /// ends below them); bild3d: the 3-D picture's labels and wall colour.
    Farbgruppen farbgruppenzeigen(tdiajobu& d, int& y, bool bild3d);
    /// Reads the groups back.
    void farbgruppenlesen(tdiajobu& d, const Farbgruppen& g);
    /// Runs the colour dialog of a pressed colour button.
    void farbknopf(const Farbgruppen& g, int knopf);
    /// Takes a caller's net and values; a net beyond the limits or with a
    /// corner outside its points is refused with a message.
    bool netzuebernehmen(qint32 newkel, qint32 newkkn, qint32* pinz, const double* px_, const double* py_,
                         const double* pot_);
    /// Widens the given limits to the corners of the grid triangles.
    void gitterausdehnung(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin,
                          double& zmax) const;
    /// Distance measure of a plane point to the eye for the surface sort.
    double augenabstand(double x, double y) const;
    /// Ends a surface list: the question when it is empty, else the sort.
    bool listeabschliessen();
    /// Shows a beeping "Fehler" box.
    static void fehlerbox(const QString& text, const QString& knopf);
    /// Extents of the grid, their middles, the zero plane and the default eye.
    void augesetzen();
    /// Builds vpn, vv, uu and viewmat from the eye and xyzm; false when the
    /// eye sits at xyzm or straight above it.
    bool sichtaufbauen();
    /// Projects (x, y, z) through viewmat; false for a point in the eye's plane.
    bool projizieren(double x, double y, double z, double& xa, double& ya) const;
    /// Edge flags of a net (entries 1..3: 1 = outline) and shared-edge
    /// counts (entry 4) of triangles 1..n; with material set only triangles
    /// of equal material are compared and the first matching edge of a pair
    /// counts, else every matching edge of every pair.
    static void randkanten(qint32 n, const qint32* inz, const qint32* material, bool jedekante,
                           std::array<std::vector<qint8>, 5>& strich);

    /// The colour bar of n classes in a map of 0..1 by 0..n + 1: boxes in
    /// fill colours 1..n and the labels of the classes' middle values (10 to
    /// that power for geoelectrics) that keep 1.5 text lines apart.
    void farbleiste(qint32 n, const std::function<QString(double)>& beschriftung);

  private:
    /// The settings dialog of the picture; false on cancel.
    bool einstellungsdialog();
    /// The message of settings the picture refuses, or nothing.
    QString einstellungsfehler() const;
    /// The projected window from the box's eight corners, widened by 2 %.
    void fensterausquader();
    /// The eye dialog; rechteck: the tile grid's labels. False on cancel.
    bool augendialog(bool rechteck);
    /// The tile-count dialog of the grid. False on cancel.
    bool kacheldialog();
    /// Draws a polyline through projected box corners.
    void quaderlinie(std::initializer_list<std::array<double, 3>> punkte);
    bool wandeintragen(qint32 d, qint32 e, double rad0);

    QString name_zusatz = QStringLiteral("N"); // name prefix of the grid file's list lines
    qint32 xy_ausgeben = 6;                     // yes/no 5/6: the grid file lists x and y
    qint32 name_ausgeben = 6;                   // yes/no 5/6: the grid file lists point names
};
