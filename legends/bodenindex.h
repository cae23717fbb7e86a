#pragma once
// The soil identification chart: up to 20 soil polygons over friction ratio
// Rf (%, linear, x) and cone resistance qc (MN/m², logarithmic, y), each
// with a name, a colour and the factor alpha of Es = alpha · qc, and the
// density polygon of cohesionless soils. The chart classifies CPT readings,
// stands on the sheet as a box, keeps a block in the document and settings
// file and its polygons in files of their own, and has its editors.
//
// Contents:
//   1. limits and the polygon record
//   2. tbodenindex: model and classification, block and files, drawing and
//      hit tests, editors
//   3. the one instance
#include "graphics/schraff.h"
#include "legends/legendenhilfen.h"

#include <QString>
#include <QStringList>
#include <array>

struct cpt;

// 1. Limits and the polygon record ---------------------------------------------------

/// Soil polygons of the chart (numbered 1..20).
constexpr int kMaxBodenpolygone = 20;
/// Most points the polygon editor lets a polygon have.
constexpr int kMaxBodenpolygonpunkte = 5000;

/// One soil polygon of the chart.
struct rbodpoly {
    QString bodname;       ///< soil name shown in the chart and in tables
    quint8 bodr = 192;     ///< fill colour: red
    quint8 bodg = 192;     ///< green
    quint8 bodb = 192;     ///< blue
    tschraff apyr;         ///< the polygon, points (Rf, qc), closed implicitly
    double alpha_es = 1.0; ///< factor alpha of Es = alpha · qc
};

// 2. The chart -------------------------------------------------------------------------

/// The soil identification chart.
class tbodenindex : public tlegendenrechteck
{
  public:
    /// The defaults (nullen) and the files in the working folder.
    tbodenindex();

    // Model and classification ------------------------------------------------------

    /// All values and polygons back to their defaults; saved.
    void nullen();
    /// Hides the chart.
    void zuruecksetzen() { mitlegende = 6; }
    void setzedisable() { mitlegende = 6; }
    /// True while the chart is shown (the CPT drawing then colours the Rf
    /// diagram by soil polygons).
    bool mymitlegende() const { return mitlegende == 5; }
    bool issave() const { return gesichert; }
    /// The Shift-click action: nothing to set, always true.
    bool einstellen() { return true; }
    /// Copies name, colour, alpha and points of b into a.
    static void copypoly(rbodpoly& a, const rbodpoly& b);
    /// Name, colour and alpha equal and the points equal within 0.001.
    static bool polygleich(const rbodpoly& a, const rbodpoly& b);
    /// The alpha of the first soil polygon holding the reading (qc = druck,
    /// fs = mant) and its number in nr; 0.0 and 0 when none holds it.
    double getalpha_es(const cpt& a, int& nr, double druck, double mant);
    /// The number (1..20) of the first soil polygon holding the reading, 0 when none.
    int polygonnummer(double druck, double mant);
    /// True when the reading lies inside the density polygon (false for qc <= 0).
    bool binlagerung(double druck, double mant);
    /// Colours one step of a CPT's Rf diagram (depths tiefe1..tiefe2, in the
    /// caller's map: x depth, y Rf) with the colour of the first reading's polygon.
    void paintfarbflaeche(const cpt& a, double druck1, double druck2, double mant1, double mant2,
                          double tiefe1, double tiefe2);
    /// Name of polygon i; empty outside 1..20.
    QString getbodpolyname(int i) const;
    /// Alpha of polygon i; -1.0 outside 1..20.
    double getbodpolyalpha(int i) const;
    /// "Es = alpha · qc", two line breaks, then each polygon with points and its alpha.
    QString getcombodiatext() const;

    // Block and files -----------------------------------------------------------------

    /// The chart block: 22 lines of values, then the 20 polygon records.
    QStringList blocksichern() const;
    /// Reads the chart block; false (with the reason in fehler) when a line
    /// cannot be read or the record count is above 20.
    bool blockladen(const Zeilenleser& zeile, QString* fehler = nullptr);
    /// The ".idx" file's lines.
    QStringList allepolyzeilen() const;
    /// The ".eix" file's lines of polygon n.
    QStringList einzelpolyzeilen(int n) const;
    /// The ".vrd_lag" file's lines.
    QStringList lagerungzeilen() const;
    /// Reads an ".idx", ".eix" (into polygon n) or ".vrd_lag" file's lines;
    /// false with nothing changed when it is not such a file or is broken.
    bool allepolyauszeilen(const Zeilenleser& zeile);
    bool einzelpolyauszeilen(int n, const Zeilenleser& zeile);
    bool lagerungauszeilen(const Zeilenleser& zeile);
    /// The file commands of the editors: save dialog, write, or open
    /// dialog, read. The readers return true when a file was taken.
    void allepolysichern();
    bool allepolyladen();
    void einzelpolysichern(int n);
    bool einzelpolyladen(int n);
    void lagerungsichern();
    bool lagerungladen();

    // Drawing and hit tests --------------------------------------------------------------

    /// Draws the chart when it is shown.
    void paint();
    /// Click test at client pixel (xmo, ymo): on a hit the chart dialog (with
    /// Shift: einstellen and a repaint); true on a hit.
    bool finden(qint32 xmo, qint32 ymo);
    /// The qc values labelled on the axis up to the qc maximum.
    std::vector<double> qcbeschriftungen() const;

    // Editors -----------------------------------------------------------------------------

    /// The chart dialog "Bodenidentifikations-Diagramm".
    void edit();
    /// The editor of soil polygon n.
    void vonhand(int n);
    /// The editor of the density polygon.
    void vonhandlagerung();
    /// The overview of all polygons "Polygonzüge ändern".
    void polyaendern();
    /// The first failed validity test of a polygon as a message, empty when it passes.
    static QString polygonpruefen(tschraff& p);

    std::array<rbodpoly, kMaxBodenpolygone + 1> bodpoly;    ///< soil polygons 1..20 (0 unused)
    std::array<rbodpoly, kMaxBodenpolygone + 1> tmpbodpoly; ///< copy taken when the chart dialog opens
    tschraff lagerungpoly;                                  ///< the density polygon (Rf, qc)
    rcolor_ext lagerungpolyfarbe{255, 0, 0};                ///< outline colour of the density polygon
    quint8 treffereinzeichnen = 6;           ///< readings of all CPTs marked in the chart (5/6)
    QString ueberschrift;                    ///< heading
    QString sxachse, syachse;                ///< titles of the Rf and the qc axis
    quint8 ro = 255, gr = 255, bl = 255;     ///< background colour
    double maghoeheueber = 25;               ///< heading size (tenths of a mm)
    double maghoeheachsen = 15;              ///< axis text size (tenths of a mm)
    double maghoeheboeden = 15;              ///< soil name size (tenths of a mm)
    double minreib = 0, maxreib = 8;         ///< Rf axis range (%)
    double minspitze = 0.1, maxspitze = 100; ///< qc axis range (MN/m²)
    double prozx1 = 0.15, prozx2 = 0.05;     ///< left and right margin as fractions of the box width
    double prozy1 = 0.15, prozy2 = 0.15;     ///< lower and upper margin as fractions of the box height
    QString bodapfad, bodaname;              ///< pattern and name of the all-polygons file
    QString bod1pfad, bod1name;              ///< pattern and name of the single-polygon file
    QString lagapfad, laganame;              ///< pattern and name of the density-polygon file
    QString kennungallepoly = QStringLiteral("QUOR Kennung Alle Poly");     ///< first line of ".idx" files
    QString kennungeinzelpoly = QStringLiteral("QUOR Kennung Einzel Poly"); ///< first line of ".eix" files
    QString kennungallelagerung =
        QStringLiteral("QUOR Kennung Lagerungsdichte Poly"); ///< first line of ".vrd_lag" files
    bool gesichert = true;                                   ///< the chart's data are saved

  private:
    bool polygonfenster(int n, tschraff& p, QString& name, quint8& r, quint8& g, quint8& b, double* alpha);
};

// 3. Instance ------------------------------------------------------------------------------

/// The one chart (made at start-up).
extern tbodenindex* bodenindex;

/// A polygon record's lines (name, colour, count with alpha, points).
QStringList polygonzeilen(const rbodpoly& p);
/// Reads a polygon record; false (p unchanged) when it is broken.
bool polygonlesen(const Zeilenleser& zeile, rbodpoly& p);
/// A point line: x and y in the long form with one blank between them.
QString punktzeile(double x, double y);
/// Reads n point lines into p (cleared first); false when one is broken or n is out of range.
bool punktelesen(const Zeilenleser& zeile, qint32 n, tschraff& p);
/// The text without blanks at its right end.
QString rechtsgetrimmt(QString t);
