#pragma once
// Layer polygons: closed polygons between the borehole logs that show soil
// bodies, filled with a colour, soil signatures, a soil pattern or a
// hatching, outlined and labelled at their centroid; and the mouse tools
// that digitise and edit them.
//
// Contents:
//   1. limits and messages
//   2. one polygon (rschichtpolygon)
//   3. the services the application attaches (Polygondienste)
//   4. the polygon list with its block, dialog, drawing and editing
//      (tschichtpolygone; the editing is in schichtpolygoneditor.cpp)
#include "base/zahlen.h"
#include "graphics/dcl.h"
#include "sep/blockzeilen.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// 1. Limits -----------------------------------------------------------------------

/// Most layer polygons of a document.
constexpr int kSchichtpolygoneMax = 150;
/// Most points of one layer polygon.
constexpr int kPolygonpunkteMax = 5000;
/// Least hatching width the polygon dialog takes (length unit).
constexpr double kSchraffbreiteMin = 0.1;
/// Hatching width of a new polygon (length unit).
constexpr double kSchraffbreiteStandard = 2.0;
/// Polygons that digitising may fill; the last slot stays free for the next one.
constexpr int kSchichtpolygoneDigitalisierbar = kSchichtpolygoneMax - 1;

/// Reported when a document block or a paste brings more polygons than the
/// model can hold.
inline const QString kZuVielePolygone = QStringLiteral("Zu viele Schichtpolygone !|");
/// Reported when digitising reaches the point limit, and when a pasted
/// polygon has more points than a polygon can hold.
inline const QString kZuVielePunkte = QStringLiteral("Zu viele Polygonpunkte !|");
/// Reported when no further polygon can be digitised.
inline const QString kKeineWeiteren = QStringLiteral("Keine weiteren Schichtpolygone mehr möglich !|");
/// Reported when a tool needs polygons and none exist.
inline const QString kKeinePolygone = QStringLiteral("Keine Schichtpolygone vorhanden !|");

// 2. One polygon --------------------------------------------------------------------

/// The values of a layer polygon besides its points.
struct rschichtpolygonwerte {
    int anzpkte = 0;                     ///< points in use
    double imagtxt = 35.0;               ///< text size of both texts, tenths of a millimetre
    double schraffbreite = kSchraffbreiteStandard;          ///< strip width of signatures and patterns, length unit
    float undodx = 0;                    ///< x offset of the last move
    float undody = 0;                    ///< y offset of the last move
    bool selek = false;                  ///< selected by the selection tool
    QString txt1;                        ///< first text line
    QString txt2;                        ///< second text line
    rcolor_ext rcol{225, 225, 225};      ///< fill colour
    rstifttype_ext stift{0.2f, 0, 0, 0}; ///< outline pen; a negative width means no outline
    OneBased<int, 4> bodart{}; ///< soil codes 1..4 (pattern 901..999, hatching 801..899, signature up to 800)
};

/// The x or the y values of a polygon's points, numbered 1..5000. The
/// storage grows as points are written, so a record holds only as many as
/// it has used (150 records of 5000 points would take 12 MB); a point never
/// written reads 0.
class Polygonkoordinaten
{
  public:
    double& operator[](int i)
    {
        pruefen(i);
        if (size_t(i) > w_.size())
            w_.resize(size_t(i), 0.0);
        return w_[size_t(i - 1)];
    }
    double operator[](int i) const
    {
        pruefen(i);
        return size_t(i) <= w_.size() ? w_[size_t(i - 1)] : 0.0;
    }
    /// Room for n points, so that writing them allocates once.
    void reservieren(int n) { w_.reserve(size_t(std::clamp(n, 0, kPolygonpunkteMax))); }
    /// Points 1..n back to 0; the room stays.
    void nullen(int n) { std::fill_n(w_.begin(), std::min(size_t(std::max(n, 0)), w_.size()), 0.0); }

  private:
    static void pruefen(int i)
    {
        if (i < 1 || i > kPolygonpunkteMax)
            qFatal("polygon point %d outside 1..%d", i, kPolygonpunkteMax);
    }
    std::vector<double> w_; ///< point i is w_[i - 1]
};

/// One layer polygon; always taken as closed (the last point joins the first).
struct rschichtpolygon : rschichtpolygonwerte {
    Polygonkoordinaten x; ///< x of the points (world)
    Polygonkoordinaten y; ///< y of the points (world heights)
    /// Back to a new polygon's values, with the points in use zeroed. The
    /// points beyond anzpkte are never read (the editors leave old ones
    /// there too), so they are left as they are.
    void leeren();
};

// 3. Services ------------------------------------------------------------------------

/// What the polygons need of the application; each optional.
struct Polygondienste {
    std::function<void()> undospeichern;            ///< takes an undo snapshot of the document
    std::function<void()> geaendert;                ///< marks the document unsaved
    std::function<void()> neuzeichnen;              ///< invalidates the whole client window
    std::function<void(const QString&)> statustext; ///< part 3 of the status bar
    std::function<bool()> messlattenkasten;         ///< a measuring rod draws its horizontal lines
    /// Opens direct drawing on the client window (false: there is none).
    std::function<bool()> direktbeginnen;
    /// Ends direct drawing and shows the result.
    std::function<void()> direktbeenden;
    std::function<void(bool sichtbar, int nr)>
        formzeigen;                     ///< shows/hides the digitising form captioned "Polygon " + nr
    std::function<void()> mausmodusaus; ///< sets the sheet's mouse mode back to none
};
/// The services attached by the start-up.
extern Polygondienste polygondienste;

// 4. The polygon list ------------------------------------------------------------------

/// Editing modes of the mouse tools.
enum class Polygonmodus {
    neuesprofil_ = 0,             ///< digitise new polygons
    profileditieren_ = 1,         ///< click into a polygon opens its dialog
    profilloeschen_ = 2,          ///< click into a polygon deletes it
    punkteverschieben_ = 3,       ///< drag single points
    punkteeditieren_ = 4,         ///< edit a point by value
    punkteeinfuegenloeschen_ = 5, ///< insert (left) and delete (right) points
};

/// The sheet mapping handed over by the scene paint and the mode starts.
struct Polygonabbildung {
    double xpa = 0, ypa = 0, xpb = 1, ypb = 1; ///< plot space
    double xma = 0, yma = 0, xmb = 1, ymb = 1; ///< world rectangle
    double verh = 1;                           ///< sheet factor
    double pel = 1;                            ///< reference sheet height
};

/// All layer polygons of the document and the state of their editing.
class tschichtpolygone
{
  public:
    tschichtpolygone();

    // Data and list operations ----------------------------------------------------
    /// Empties the list and the editing (new document).
    void nullen();
    int getanzschichtpolygone() const { return anzschpolygone; }
    /// Polygon nr (1..150).
    rschichtpolygon& polygon(int nr) { return (*satz)[nr]; }
    const rschichtpolygon& polygon(int nr) const { return (*satz)[nr]; }
    /// Sets the number in use (0..150; for tests and the clipboard).
    void setzeanzahl(int n);

    /// The document block.
    void save(Zeilenziel& f) const;
    /// Reads the document block; appends with `anhaengen`. Polygons beyond
    /// 150 are read over with the "Zu viele" message; false after an error.
    bool load(Zeilenquelle& f, bool anhaengen);
    /// The clipboard body of polygon nr.
    void putklemmbrett(int nr, Zeilenziel& ck) const;
    /// Reads a clipboard body as a new selected polygon. A full list or a
    /// polygon of too many points takes nothing, with the "Zu viele" message;
    /// false then.
    bool getklemmbrett(Zeilenquelle& ck);

    bool selektieren(double xm, double ym);
    bool istdrin(double xm, double ym);
    void deselektieren();
    void allesmarkieren();
    bool istselektiert(int nr) const;
    void griffezeichnen(double dx, double dy) const;
    void adddxdy(double dx, double dy);
    void doundo();
    void nullundo();
    bool undogeht() const;
    void allexsetzen(double rx);
    void spiegeln(double xm);
    void umrisszeichnen(double rx, double ry) const;
    void loeschen(int nr);
    /// Removes all after a question; false when there were none or cancelled.
    bool alleloeschen();
    /// Moves polygon von to place nach (drawing order).
    void polygonumordnen(int von, int nach);
    /// The fill colour from code 1 of polygon nr.
    void fuellfarbeauscode(int nr);
    /// The polygon dialog; true after OK or an arrangement button, and after
    /// a cancel of an existing polygon that a button's pass had changed.
    bool edit(bool firsttime, int nr);

    void getwertevonmain(const Polygonabbildung& a) { abb = a; }
    /// Draws every polygon; false when the user aborted with a right click.
    bool paint(const Polygonabbildung& a);

    // Editing (schichtpolygoneditor.cpp) -------------------------------------------
    bool neuesprofileingeben(bool mitdialog, const Polygonabbildung& a, int niflil);
    bool einenediterienloeschen(bool fueredit, const Polygonabbildung& a, int niflil);
    bool einenpunktverschieben(bool mitinfo, const Polygonabbildung& a, int niflil);
    bool einenpunkteditieren(const Polygonabbildung& a, int niflil);
    bool einenpunkteinfuegenloeschen(const Polygonabbildung& a, int niflil);

    bool wmlbuttondown(int xmo, int ymo);
    bool wmmousemove(int xmo, int ymo);
    bool wmlbuttonup(int xmo, int ymo);
    bool wmrbuttondown(int xmo, int ymo);
    bool wmlbuttondblclk(int xmo, int ymo);
    bool finden(int xmo, int ymo);
    bool wmkeydown(int taste);

    /// Converts a client pixel into a world point.
    void getxmm1ymm1(double& x, double& y, int xmo, int ymo);
    void deinit() { aktiv = false; }
    bool istaktiv() const { return aktiv; }
    Polygonmodus modus() const { return fuerwas; }
    int digitalisiert() const { return anz; }
    int aktuellesprofil() const { return aktprofilnr; }
    /// Erases the line being digitised and forgets it.
    void aktloeschen();
    /// Redraws the line being digitised after a scene paint.
    void repaint();
    /// Stores the digitised polygon ("übernehmen", Return).
    void uebernehmeprofil();
    /// Ends digitising ("Abbruch" of the form).
    void abbrechen();

    int aufschichteinrasten = 5; ///< snap to layer boundaries (5 on, 6 off)
    int aufprofileinrasten = 5;  ///< snap to points of other polygons (5 on, 6 off)
    int grosscursor = 6;         ///< the large cross-hair (5) widens the snap tolerance

  private:
    /// Snaps a press position; true when it was snapped.
    bool einfangen(double& xmm1, double& ymm1);
    void calcanfwerte();
    bool punktverschiebwmlbuttondown(int xmo, int ymo);
    bool punktverschiebwmmousemove(int xmo, int ymo);
    bool editwmlbuttondown(int xmo, int ymo);
    bool insertwmlbuttondown(int xmo, int ymo);
    bool deletewmrbuttondown(int xmo, int ymo);
    /// Direct drawing with pen `stift` in not-xor mode; false when none is possible.
    bool graphinit(int stift);
    void graphende();
    /// The digitised line from point 1 to point n and on to (xe, ye).
    void digitlinie(int n, double xe, double ye);
    /// The polygon under a world point, from the last to the first; 0 none.
    int trefferpolygon(double x, double y) const;
    bool modusstarten(Polygonmodus m, const Polygonabbildung& a, int niflil);
    /// The nearest point of all polygons (imin, kmin); false when none.
    bool naechsterpunkt(double x, double y);
    void snapshot();
    void geaendert();
    void neuzeichnen();

    std::unique_ptr<OneBased<rschichtpolygon, kSchichtpolygoneMax>> satz; ///< the 150 records
    int anzschpolygone = 0;                                               ///< polygons in use
    Polygonabbildung abb; ///< mapping of the last paint or mode start

    Polygonmodus fuerwas = Polygonmodus::neuesprofil_; ///< the active editing mode
    bool aktiv = false;                                ///< a mode is active
    int anz = 0;                                       ///< points digitised so far
    Polygonkoordinaten pxx, pyy;                   ///< digitised points / saved points for take-back
    int aktprofilnr = 1;                           ///< record being digitised
    int iflil = 2;                                 ///< rubber-band pen
    int xmoi = 0, ymoi = 0, xmo1 = 0, ymo1 = 0;    ///< press position and last mouse position
    int imin = 0, kmin = 0;                        ///< picked polygon and point
    bool habepunktgeloescht = false;               ///< the last step of mode 5 deleted a point
    bool blimausunten = false;                     ///< left button down in mode 3
    bool bhabeundowerte = false;                   ///< a one-step take-back is possible
    bool bmausbewegt = false;                      ///< the mouse moved while dragging
    double xakt = 0, yakt = 0;                     ///< end of the rubber band
    double xundo = 0, yundo = 0;                   ///< press / take-back point
    double xur = 0, yur = 0;                       ///< world point of the last event
    double x1 = 0, y1 = 0;                         ///< previous drag position
    double xpp1 = 0, ypp1 = 0, xpp2 = 0, ypp2 = 0; ///< plot space in view units
    double fakx = 1, faky = 1;                     ///< world units per view unit
    bool direkt = false;                           ///< direct drawing is open
};

/// The one polygon list (created by the start-up; null before).
extern tschichtpolygone* schichtpolygone;
