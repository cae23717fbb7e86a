#pragma once
// The triangulator of the plot library: an advancing front that, for every
// open edge, takes the point seeing the edge under the largest angle, so the
// net comes out close to a Delaunay triangulation of the convex hull of the
// points. The DXF writer cuts filled polygons of more than four corners with
// it.
//
// Sections: array types - t3d (the members the triangulator uses) - tnetz -
// tiso.
//
// Arrays are 1-based and belong to the caller: point i is x[i], y[i];
// triangle k holds its three point numbers in entries 3k-2, 3k-1 and 3k; the
// flag of triangle k is boa[k]. The object keeps pointers to them during a
// run and afterwards and never frees them. Every triangle is stored
// counter-clockwise as (a, b, c): a->b is the front edge it grew from and c
// lies on its left.
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

/// Entries of the point and flag arrays of the plot library.
constexpr int kIsoMaxPoints = 15000;
/// Most triangles a net may hold (the triangle array has three times as
/// many entries).
constexpr int kIsoMaxTriangles = 15000;
/// Entries of the front.
constexpr int kIsoMaxFront = 15000;
/// Most closed edges one point may have.
constexpr int kIsoMaxNeighbours = 100;

/// The data of a 3-D picture; here only the members the triangulator uses.
class t3d
{
  public:
    t3d();
    virtual ~t3d() = default;

    qint32 kkn = 0;              ///< number of points
    const double* x_ = nullptr;  ///< point x values, 1-based (caller's)
    const double* y_ = nullptr;  ///< point y values, 1-based (caller's)
    qint32* inzdreid = nullptr;  ///< triangles, three point numbers each, 1-based (caller's)
    qint32* boa = nullptr;       ///< one flag per triangle, 1-based (caller's)
    qint32 kel = 0;              ///< number of triangles
    qint32 maxkel = 0;           ///< capacity of inzdreid and boa in triangles, as the caller states it
    std::vector<qint32> ifl1;    ///< front edge starts (the first edge of the front is the last entry)
    std::vector<qint32> ifl2;    ///< front edge ends, in step with ifl1
    qint32 aktlinien = 0;        ///< number of edges in the front
    double eindrittel = 1.0 / 3; ///< one third, the centroid factor of the overlap test
};

/// The mesh plot; here only the chain link between t3d and tiso.
class tnetz : public t3d
{
};

/// The iso-line plot with its triangulator.
class tiso : public tnetz
{
  public:
    /// Cuts the points 1..newkkn of px_, py_ into triangles appended to pinz
    /// and flagged 1 in boa_. newkel: triangles already in pinz on entry (0
    /// for a new net), the total on return. nmaxkel: the capacity of pinz and
    /// boa_ in triangles; the run never writes beyond it. True when the run
    /// completed.
    virtual bool autonetz(qint32& newkel, qint32 newkkn, qint32 nmaxkel, qint32* pinz, const double* px_,
                          const double* py_, qint32* boa_);
    /// Shape quality of the net: the largest and mean ratio of circumradius
    /// to inradius, shown in a box (sc != 0: OK only; sc = 0: with a cancel
    /// button). False when no triangle has a positive area and inradius, or
    /// on cancel.
    bool radienverhaeltnis(qint32 sc);
    /// Circumradius R, inradius r and signed area A of a triangle; R and r
    /// are left unchanged when A is not positive.
    static void dreiecksradien(double& R, double& r, double& A, double x1, double x2, double x3, double y1,
                               double y2, double y3);

    qint32 mitautonetzhinweisen = 5; ///< 5: messages and abort poll on; any other value: a silent run
    bool autonetzmitdia = true;      ///< an interactive run ends with the quality report
    double rarifest = 20.0;          ///< radius-ratio threshold of the border clean-up

  private:
    using Dreieck = std::array<qint32, 3>;
    /// Outcome of the apex search.
    enum class Spitze {
        Keine,    ///< no apex (or a tie whose triangle overlaps): nothing grows
        Gefunden, ///< the front grows by the two new edges (with or without a new triangle)
        Voll,     ///< the triangle array is full: the run fails
    };
    bool netzaufbauen();
    bool frontschritt();
    Spitze spitzesuchen(qint32 a, qint32 b, qint32& c);
    bool dreieckueberlappt(const Dreieck& t, qint32 von, qint32 bis) const;
    bool innachbarn(qint32 p, qint32 q) const;
    void fehler(const QString& text) const;
    /// Part 1 of the status bar in an interactive run.
    void status(const QString& text) const;
    bool hinweise() const { return mitautonetzhinweisen == 5; }

    /// Closed edges of each point during a run: up to 100 neighbours each.
    std::vector<std::array<qint32, kIsoMaxNeighbours>> ll_;
    std::vector<qint32> llanz_; // entries used in each list of ll_
    bool ergaenzen_ = false;    // extend mode: new triangles must not overlap any old one
    qint32 kelstart_ = 0;       // triangles present when the run started
    qint32 kapazitaet_ = 0;     // most triangles this run may store
    bool abgebrochen_ = false;  // the user stopped the run
};
