#pragma once
// The frame shared by the measurement diagrams of the sheet (measured-value,
// inclinometer and penetrologger diagrams).
//
// Contents:
//   1. Diagrammgeometrie: the box of one diagram and its selection and move
//      step, held in every diagram record
//   2. Diagrammdienste: what the diagrams need of the document (undo
//      snapshot, unsaved mark, repaint), set by the program's start-up
//   3. tdiagrammrahmen: the world and screen mapping, the hit tests, the
//      selection, moving, undo, mirroring, outlines and handles that every
//      diagram kind shares; a kind derives from it and supplies its records
//
// A diagram is a rectangle in the world coordinates of the profile section:
// x along the section, y the elevation. Its top edge lies at `oben` +
// `doben`, its depth extent `hoehe` reaches down from there. Every hit test
// compares strictly against the four edges, so a point on an edge hits
// nothing.
#include "graphics/hilfen.h"

#include <QString>
#include <functional>

/// Most diagrams of one kind.
constexpr int kMaxDiagramme = 30;

/// The box of one diagram, with its selection and last move step.
struct Diagrammgeometrie {
    double links = 0;   ///< x of the left edge
    double oben = 0;    ///< elevation of the top edge as entered ("Höhe")
    double doben = 0;   ///< height offset added to `oben`; vertical moves change only this
    double breite = 4;  ///< width in world x units
    double hoehe = 2;   ///< depth extent in world y units
    double undodx = 0;  ///< last horizontal move step (0 and 0: nothing to undo)
    double undody = 0;  ///< last vertical move step
    bool selek = false; ///< selected on the sheet

    /// Elevation of the upper edge.
    double obenkante() const { return oben + doben; }
    /// Elevation of the lower edge.
    double untenkante() const { return oben + doben - hoehe; }
    /// True when (x, y) lies strictly inside the box.
    bool enthaelt(double x, double y) const
    {
        return links < x && x < links + breite && untenkante() < y && y < obenkante();
    }
};

/// What the diagrams need of the document; set by the program's start-up,
/// members left empty do nothing.
struct Diagrammdienste {
    std::function<void()> undospeichern;     ///< one undo snapshot of the whole document
    std::function<void()> dokumentgeaendert; ///< the document is no longer saved
    std::function<void()> neuzeichnen;       ///< the sheet is painted again
};
/// The services in force.
Diagrammdienste& diagrammdienste();
/// A real read from a file as a single: values beyond the single range are
/// held at its ends (the conversion would otherwise be undefined).
float zusingle(double wert);

// signifikantestellen and kMaxGitterlinien come from graphics/hilfen.h.
/// The box of a diagram in the pen of the diagrams, over a white fill when
/// `weiss` (a measuring rod draws lines across the sheet).
void diagrammkasten(const Diagrammgeometrie& g, bool weiss);
/// The depth grid of a diagram: a line across the box every `dhoehe` from
/// its top down to its depth, labelled with the depth when `booltiefe` is 5,
/// left of the box when `boolrechts` is 5, else right of it. A spacing that
/// is not positive draws nothing.
void tiefengitter(const Diagrammgeometrie& g, double dhoehe, int boolrechts, int booltiefe);

/// Calls the service if it is set.
void diagrammundo();
void diagrammgeaendert();
void diagrammneuzeichnen();

/// The sheet's mapping as the scene paint hands it over before each paint.
struct Diagrammabbildung {
    double verhaelt = 1;                       ///< sheet factor
    double blbr = 0;                           ///< sheet width in millimetres
    double blho = 297;                         ///< sheet height in millimetres
    double xpa = 0, ypa = 0, xpb = 1, ypb = 1; ///< plot-space corners of the world window
    double xma = 0, yma = 0, xmb = 1, ymb = 1; ///< world coordinates of those corners
};

/// What the move tool learns from a hit.
struct Diagrammtreffer {
    int idia = 0;       ///< diagram hit (0: none)
    double x1 = 0;      ///< x of the mouse point
    double y1 = 0;      ///< lower edge, or (with Shift) y of the mouse point
    double dx = 0;      ///< box width
    double dy = 0;      ///< box height
    double dxdelta = 0; ///< left edge minus the mouse x
    double dydelta = 0; ///< (with Shift) lower edge minus the mouse y
};

/// The shared frame of a diagram kind: up to kMaxDiagramme diagrams,
/// numbered 1..anzahl().
class tdiagrammrahmen
{
  public:
    virtual ~tdiagrammrahmen() = default;

    /// Diagrams in use.
    virtual int anzahl() const = 0;
    /// The box of diagram nr (1..kMaxDiagramme).
    virtual Diagrammgeometrie& geometrie(int nr) = 0;
    const Diagrammgeometrie& geometrie(int nr) const
    {
        return const_cast<tdiagrammrahmen*>(this)->geometrie(nr);
    }
    /// The word of this kind in the status bar ("Messwertdiagramm ").
    virtual QString objektwort() const = 0;
    /// The editor of diagram nr (0: the chooser).
    virtual void welchesdiagramm(int nidia) = 0;
    /// The base-data dialog of diagram nr.
    virtual void grunddateneingabe(int nr) = 0;
    /// The values dialog of diagram nr.
    virtual void messwerteeingabe(int nr) = 0;

    /// True when saved; with no diagrams the kind counts as saved.
    bool gesichert();
    /// Takes the sheet's mapping (before every paint).
    void setzegrundwerte(const Diagrammabbildung& a);
    /// The screen mapping derived from the sheet's mapping.
    void calcxypp();
    /// A client pixel as a world point (after calcxypp).
    void mauszuwelt(int xmo, int ymo, double& x, double& y) const;
    /// Hit test of a click: in status mode the status bar names what lies
    /// under the mouse (getroffen: the body of a diagram); otherwise the
    /// values, base-data or editor dialog of the diagram opens. True when a
    /// diagram was found.
    bool finden(bool& getroffen, int xmo, int ymo, bool fuerstatus);
    /// Hit test of the move tool with the mapping it passes.
    Diagrammtreffer findenfuerverschieben(int xmo, int ymo, const Diagrammabbildung& a, bool shift);
    /// Toggles the selection of the first diagram holding (x, y); true when one did.
    bool selektieren(double x, double y);
    void deselektieren();
    void allesmarkieren();
    bool istselektiert(int nr) const;
    /// Moves every selected diagram and remembers the step.
    void adddxdy(double dx, double dy);
    /// Undoes the last move step of every diagram.
    void doundo();
    void nullundo();
    bool undogeht() const;
    /// Mirrors every diagram about the vertical axis at x = xm.
    void spiegeln(double xm);
    /// Adds rx to the left edge of every diagram.
    void allexsetzen(double rx);
    /// Outlines of every diagram shifted by (rx, ry), in the current pen.
    void boxzeichnen(double rx, double ry) const;
    /// Selection handles of every selected diagram shifted by (dx, dy).
    void griffezeichnen(double dx, double dy) const;

    void xsetzen(int nr, double xnew) { geometrie(nr).links = xnew; }
    double getxpos(int nr) const { return geometrie(nr).links; }
    double getoben(int nr) const { return geometrie(nr).oben; }
    double gethoehe(int nr) const { return geometrie(nr).hoehe; }
    double getdoben(int nr) const { return geometrie(nr).doben; }
    void obensetzen(int nr, double noben) { geometrie(nr).oben = noben; }
    void dobensetzen(int nr, double ndoben) { geometrie(nr).doben = ndoben; }

    Diagrammabbildung abb;                         ///< the sheet's mapping as last handed over
    double my_mx = 0, my_my = 0;                   ///< world units per sheet millimetre, x and y
    double xpp1 = 0, xpp2 = 0, ypp1 = 0, ypp2 = 0; ///< screen positions of the plot-space corners
    double fakx = 1, faky = 1;                     ///< world units per screen unit
    bool save = true;                              ///< no change since the last load or save

  private:
    void screenmapping(const Diagrammabbildung& a);
};
