#pragma once
// The iso-line plot: a value given at the points of a triangle net drawn in
// colour classes with labelled iso lines and a colour bar, with the area and
// volume of the value surface; and its triangulator.
//
// The triangulator of the plot library is an advancing front that, for every
// open edge, takes the point seeing the edge under the largest angle, so the
// net comes out close to a Delaunay triangulation of the convex hull of the
// points. A grid over the points (dxf/netzgitter.h) finds the start pair,
// the apexes and the overlaps that a scan over all points would find.
//
// Arrays are 1-based and belong to the caller: point i is x[i], y[i];
// triangle k holds its three point numbers in entries 3k-2, 3k-1 and 3k; the
// flag of triangle k is boa[k]. The object keeps pointers to them during a
// run and afterwards and never frees them. Every triangle is stored
// counter-clockwise as (a, b, c): a->b is the front edge it grew from and c
// lies on its left.
#include "dxf/plotnetz.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

class Netzgitter;

/// Area, surface area and volumes of a value surface over a triangle net.
struct Volumenbericht {
    double grundflaeche = 0;     ///< ground area (signed triangle areas)
    double oberflaeche = 0;      ///< area of the surface in (x, y, value) space
    double volumenplus = 0;      ///< volume where the value is positive
    double volumenminus = 0;     ///< volume where the value is negative (not positive)
    double volumen = 0;          ///< net volume
    bool mitausgleich = false;   ///< the values span a range, so a balance level was searched
    double ausgleichswert = 0;   ///< level at which positive and negative volumes balance best
    double differenzvolumen = 0; ///< remaining net volume at that level (absolute)
};

/// The iso-line plot with its triangulator.
class tiso : public tnetz
{
  public:
    tiso();

    // Iso lines, colour fills, area and volume -------------------------------
    /// Takes the net, the elevations and the values, then the settings
    /// dialog; true on OK (a cancel restores the settings).
    bool initflaechenfarben(qint32 newsicker, const QString& newwertname, qint32 newkel, qint32 newkkn,
                            qint32* pinz, const double* px_, const double* py_, const double* pz_,
                            const double* pot_, qint32* boa_);
    /// Takes the net, the elevations and the values (no dialog).
    void initflaechenfarbennachladen(qint32 newsicker, const QString& newwertname, qint32 newkel, qint32 newkkn,
                                     qint32* pinz, const double* px_, const double* py_, const double* pz_,
                                     const double* pot_, qint32* boa_);
    /// Takes new array pointers only.
    void updateflaechenfarben(qint32* pinz, const double* px_, const double* py_, const double* pz_,
                              const double* pot_, qint32* boa_);
    /// hminfarb and hmaxfarb from the values of all triangle corners.
    void minmaxbestimmen();
    /// Draws the picture: class fills, net, iso lines with labels, seepage
    /// line, colour bar, outline and axes (sc = 0). False when stopped by a
    /// right click.
    bool flaechenfarben(double newxp1, double newyp1, double newxp2, double newyp2, double newxm1, double newym1,
                        double newxm2, double newym2, qint32 nifblk, qint32 sc);
    /// Iso lines of the levels hll[1..nhl] through one triangle.
    void abfrage(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2, double y3,
                 qint32 nhl, bool sickerlinie);
    /// The same with the corners ordered h1 >= h2 >= h3.
    void zeichnen(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2, double y3,
                  qint32 nhl, bool sickerlinie);
    /// The label dialog: iso-line labels, their format and the colour-bar
    /// text size.
    void beschriftung(bool binfarbleiste);
    /// Text size of the colour bar.
    virtual double getctrmagleisteflaechenfarben() const { return imag_farbleiste; }
    /// Area and volume of the values pot_ over the triangles 1..newkel (an
    /// empty report for a net beyond the limits).
    Volumenbericht volumenberechnen(qint32 newkel, qint32* pinz, const double* px_, const double* py_,
                                    const double* pot_);
    /// volumenberechnen, shown in the report box "Fläche und Volumen".
    Volumenbericht volumenflaeche(qint32 newkel, qint32* pinz, const double* px_, const double* py_,
                                  const double* pot_);
    void setze_ichbininstationaer_true() { ichbininstationaer = true; }
    /// Signed area of a triangle, positive counter-clockwise.
    static double dreiecksflaeche(double x1, double x2, double x3, double y1, double y2, double y3);

    thlf3d hll{};                             ///< iso-line levels, entries 1..n
    thlf3d hlk{};                             ///< per level: 1.0 once a label position was recorded
    thlf3d xhl{}, yhl{};                      ///< per level: label position in user coordinates
    std::array<qint32, kMaxKlassen + 1> ihl{}; ///< per level: label positions recorded
    qint32 ungesaettigt = 6;                  ///< yes/no 5/6: lines and fills in the unsaturated zone too
    qint32 boolnetz = 6;                      ///< yes/no 5/6: draw the net
    qint32 boollinien = 6;                    ///< yes/no 5/6: draw iso lines
    qint32 boolumriss = 5;                    ///< yes/no 5/6: draw the outline
    qint32 sicker = 0;                        ///< 1: values are groundwater potentials (seepage rules)
    bool mitautominmax = false;               ///< value range found automatically (settings dialog)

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
    /// Draws one iso-line piece of level k from P to Q.
    void isoliniestueck(double xP, double yP, double hP, double xQ, double yQ, double hQ, qint32 k,
                        bool sickerlinie);
    /// Records the midpoint of a drawn piece as a label position of level k.
    void beschriftungsort(double x1, double y1, double x2, double y2, qint32 k);
    /// A level as label text; breiteexp: the width added to |aaaaws| in the
    /// exponent form.
    QString stufentext(double wert, qint32 breiteexp) const;
    /// Fills triangle k, in seepage mode only its saturated part.
    void dreieckfuellen(qint32 k, qint32 nhl);

    bool ichbininstationaer = false; ///< the picture belongs to a time-dependent series

    using Dreieck = std::array<qint32, 3>;
    /// Outcome of the apex search.
    enum class Spitze {
        Keine,    ///< no apex (or a tie whose triangle overlaps): nothing grows
        Gefunden, ///< the front grows by the two new edges (with or without a new triangle)
        Voll,     ///< the triangle array is full: the run fails
    };
    bool netzaufbauen();
    bool frontschritt();
    /// bedingt: set to the number of a deferred tie flag (see offen_) when
    /// the front may grow only if that flag turns out off.
    Spitze spitzesuchen(qint32 a, qint32 b, qint32& c, qint32& bedingt);
    /// True when the deferred tie flag number k is on, so the two front
    /// edges pushed under it were never pushed (scans once, then remembers).
    bool bedingungan(qint32 k);
    /// Drops the front edges whose deferred tie flag is on.
    void frontbereinigen();
    /// The apex of a->b by a scan over all points (0: none), and whether a
    /// point measured the same as the best at its turn (the tie flag).
    qint32 spitzescan(qint32 a, qint32 b, bool& gleichstand) const;
    /// The overlap test against the triangles von..bis through the grid
    /// where it holds them, else by a scan.
    bool ueberlappt(const Dreieck& t, qint32 von, qint32 bis) const;
    bool dreieckueberlappt(const Dreieck& t, qint32 von, qint32 bis) const;
    /// The centroid of t and the points a thousandth of the way from each
    /// corner to it: the samples of the overlap test.
    void overlapproben(const Dreieck& t, double (&proben)[4][2]) const;
    /// Sine at a of the angle between a->b and a->p.
    double sinusbeia(qint32 a, qint32 b, qint32 p) const;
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
    Netzgitter* gitter_ = nullptr; // the run's point grid, when the coordinates allow one
    // A tie flag whose outcome makes no triangle either way is decided only
    // when an edge pushed under it comes up unclosed: per deferred flag the
    // edge a->b and its state (-1 unknown, 0 off, 1 on).
    std::vector<std::array<qint32, 3>> offen_;
    std::vector<qint32> frontbedingung_; // per front entry: its deferred flag, 0 for none
};
