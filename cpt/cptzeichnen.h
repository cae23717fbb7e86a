#pragma once
// What the CPT drawing needs besides the CPT itself: the placement of the
// seven diagrams of a CPT (shared by the drawing, the hit tests and the move
// boxes), the colour legends it asks for colour bands, and the table legend
// that draws the tables under the Es and cu diagrams.
//
// The qc and Rf colour legends and the soil identification chart belong to
// their own objects. Until start-up attaches them, the hooks of
// cptlegendendienste() answer "no legend in use"; the tables are always drawn
// by the table legend (cpttabellezeichnen).
#include "cpt/drucksondierung.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

// Placement ------------------------------------------------------------------------

/// The diagrams of a CPT, in the order of their placement and hit tests.
enum class Cptdiagramm { Qc, Fs, Rf, U, Es, Phi, Cu, Anzahl };

/// One diagram of a CPT: shown or not, its left edge and width in world x.
struct Cptdiagrammlage {
    bool gezeigt = false; ///< the diagram is shown
    double links = 0;     ///< left edge
    double breite = 0;    ///< width
    /// True when x lies strictly inside the diagram's width.
    bool enthaeltx(double x) const { return links < x && x < links + breite; }
};

/// Where the diagrams of one CPT stand.
struct Cptlage {
    double oben = 0;  ///< top height T = hoehe + dhoehe
    double unten = 0; ///< foot height B = T - szt
    std::array<Cptdiagrammlage, size_t(Cptdiagramm::Anzahl)> d; ///< the diagrams
    const Cptdiagrammlage& operator[](Cptdiagramm k) const { return d[size_t(k)]; }
};

/// The placement of c's diagrams. The qc area keeps its place (and its
/// entry, marked not shown) when qc itself is hidden.
Cptlage cptlage(const cpt& c);

/// The text of a tick value v on an axis with division d: whole numbers
/// for a whole division, else one or two decimals (`qc` tests the qc axis's
/// tighter tolerance).
QString cpttickwert(double v, double d, bool qc);

/// Width and gap of the Es and phi diagrams when shown, else 0.
double breitees(const cpt& c);
double abstandes(const cpt& c);
double breitephi(const cpt& c);
double abstandphi(const cpt& c);

// Colour legends and table legend -----------------------------------------------------

/// One colour legend as the drawing asks it.
struct Cptfarblegende {
    /// True while the legend colours the diagrams.
    std::function<bool()> mymitlegende;
    /// Colours one step between two readings (druck, mant: the values the
    /// drawing passes for this legend; tiefe: their depths).
    std::function<void(const cpt& c, double druck1, double druck2, double mant1, double mant2, double tiefe1,
                       double tiefe2)>
        paintfarbflaeche;
};

/// One cell of a table under a diagram.
struct Cpttabellenzelle {
    QString text;       ///< the cell text (may hold the inline escapes "\t" and "\e")
    int zeichensatz = 1; ///< character set number (1: the current one)
    int halbhoch = 0;   ///< 1 raises a header cell by half a line
    int farbwert = 0;   ///< above 0 writes a data cell in red
};

/// A table under a diagram as the drawing fills it: anchor, heading, the
/// heading of the mark column, the colours of the data rows and the rows
/// (rows 1 and 2 are the header rows).
struct Cpttabelle {
    double x = 0;                ///< anchor x: start of the heading line
    double y = 0;                ///< anchor y
    int systemfarbig = 0;        ///< mark per data row: 0 running number, 1 colour box
    QString bodenbezeichnung;    ///< heading of the mark column
    QString ueberschrift;        ///< heading line
    bool sonderzeichen = false;  ///< the heading holds inline escapes
    std::vector<rcolor_ext> farben; ///< colour of data row nr as entry nr - 1
    std::vector<std::vector<Cpttabellenzelle>> zeilen; ///< the rows
};

/// The legends the CPT drawing asks. Start-up sets the defaults, and the qc
/// legend, the Rf legend and the soil identification chart replace their
/// entries when they attach.
struct Cptlegendendienste {
    Cptfarblegende qclegende;  ///< colour bands of the qc diagrams
    Cptfarblegende rflegende;  ///< colour bands of the Rf diagrams
    Cptfarblegende bodenindex; ///< Rf bands by soil polygons (before the Rf legend)
    /// Name of soil polygon nr of the chart (Es table).
    std::function<QString(int nr)> getbodpolyname;
    /// Es factor alpha of soil polygon nr of the chart (Es table).
    std::function<double(int nr)> getbodpolyalpha;
    /// Draws a table under a diagram.
    std::function<void(const Cpttabelle&)> tabellezeichnen;
};
/// The hooks in force.
Cptlegendendienste& cptlegendendienste();
/// Sets the defaults: no legend colours anything, tables by cpttabellezeichnen.
void cptlegendendienstestandard();

/// Draws a table under a diagram through the table legend (tbodleg).
void cpttabellezeichnen(const Cpttabelle& t);
