#pragma once
// The two colour legends of the CPTs: the qc legend colours the cone
// resistance diagram by density classes (cohesionless soils) and, when
// wanted, consistency classes (cohesive soils), both chosen by qc; the Rf
// legend colours the friction-ratio diagram by soil classes chosen by Rf.
// Each is a box on the sheet with its dialogs, its block in the document and
// settings file, and (from the class dialog) a legend file of its own.
//
// Contents:
//   1. limits and the class row
//   2. tcptlegende (the qc legend) and trflegende (the Rf legend)
//   3. the instances
#include "legends/legendenhilfen.h"

#include <QString>
#include <QStringList>
#include <array>

struct cpt;

// 1. Limits and the class row -----------------------------------------------------------

/// Class rows of a legend (rows 1..10).
constexpr int kCptKlassen = 10;
/// A bound at or above this switches its row off ("keine Auswertung").
constexpr double kCptKeineAuswertung = 999.0;

/// One class row: a first class (density in the qc legend, soil in the Rf
/// legend) and a consistency class.
struct rcptklasse {
    double cptbis1 = kCptKeineAuswertung; ///< upper bound of the first class (qc MN/m², or Rf %)
    double cptbis2 = kCptKeineAuswertung; ///< upper bound of the consistency class (qc MN/m²)
    QString cpttxtleg1;                   ///< legend text of the first class
    QString cpttxtleg2;                   ///< legend text of the consistency class
    rcolor_ext rcol1{255, 255, 255};      ///< colour of the first class
    rcolor_ext rcol2{255, 255, 255};      ///< colour of the consistency class
    bool operator==(const rcptklasse&) const = default;
};

// 2. The legends ----------------------------------------------------------------------------

/// The qc legend (and the base of the Rf legend).
class tcptlegende : public tlegendenrechteck
{
  public:
    tcptlegende();
    virtual ~tcptlegende() = default;
    tcptlegende(const tcptlegende&) = delete;
    tcptlegende& operator=(const tcptlegende&) = delete;

    /// Hides the legend.
    void zuruecksetzen() { mitlegende = 6; }
    /// Document reset: colouring and box off, saved.
    void nullen()
    {
        cptfarbig = 6;
        mitlegende = 6;
        gesichert = true;
    }
    bool issave() const { return gesichert; }
    /// True while the diagram is coloured by this legend.
    bool mymitlegende() const { return cptfarbig == 5; }
    /// The class colour of a reading (qc = druck, fs = mant; the Rf legend
    /// takes Rf in druck); false, with white, when no class applies.
    virtual bool cptfarbefuer(double druck, double mant, rcolor_ext& farbe) const;
    /// Colours one step of a diagram between two readings when the
    /// colouring is on; the second (deeper) reading decides the colour.
    void paintfarbflaeche(const cpt& a, double druck1, double druck2, double mant1, double mant2,
                          double tiefe1, double tiefe2) const;

    /// Draws the legend box when it is shown; stores the automatic size.
    void paint();
    /// Click test at client pixel (xmo, ymo): the legend dialog, with Shift
    /// the class dialog (repainting after OK); true on a hit.
    bool finden(qint32 xmo, qint32 ymo);
    /// The legend dialog "Drucksondierung"; true unless cancelled.
    bool edit();
    /// The class dialog of the legend's kind; true unless cancelled.
    virtual bool cpteinstellen();

    /// The legend's block (document and settings file).
    QStringList sichern() const;
    /// Reads the block, version V of the document (−1: settings file). A
    /// first line that is not the legend's identification, or a line that
    /// cannot be read, is an error (fehler says which) and leaves the
    /// legend as it was.
    bool laden(const Zeilenleser& zeile, int version, QString* fehler = nullptr);
    /// The legend file's lines.
    QStringList solozeilen() const;
    /// Takes the legend file's lines; false (nothing changed) when it is none.
    bool soloauszeilen(const Zeilenleser& zeile);
    /// The legend file through the save and open dialogs.
    void solosave();
    void soloload();
    /// Sorts the rows ascending by their first bound (whole rows).
    void klassensortieren();

    QString sp_rf;     ///< the quantity's name (dialog titles)
    QString sp_rf_txt; ///< its short name (labels)
    QString kennunglegende = QStringLiteral("CPT-Legende für DS-Datei"); ///< first line of the block
    QString kennungsolodatei = QStringLiteral("CPT für Solodatei");      ///< first line of the legend file
    QString ueberschrift;                                                ///< heading
    quint8 cptfarbig = 6;                                                ///< the diagram is coloured (5/6)
    quint8 konsistenzverwenden = 6;      ///< consistency classes are used (5/6)
    quint8 polygonverwenden = 5;         ///< the chart's density polygon decides density or consistency (5/6)
    quint8 erlaeuterung_rf = 6;          ///< the two group headings are shown (5/6)
    quint8 qc_werte_eintragen = 6;       ///< each class's bound is shown (5/6)
    double grenzreibverh = 2.0;          ///< limit friction ratio Rf(g) in %
    bool gesichert = true;               ///< saved
    quint8 hoeheautomatisch = 5;         ///< the height follows the contents (5/6)
    quint8 breiteautomatisch = 5;        ///< the width follows the contents (5/6)
    quint8 ro = 255, gr = 255, bl = 255; ///< background colour
    double maghoeheueber = 25;           ///< heading size (tenths of a mm)
    double maghoeherest = 25;            ///< size of the rest (tenths of a mm)
    std::array<rcptklasse, kCptKlassen + 1> cptfarbe;    ///< class rows 1..10 (0 unused)
    std::array<rcptklasse, kCptKlassen + 1> tmpcptfarbe; ///< copy taken when the legend dialog opens
    QString solopfad, soloname;                          ///< pattern and name of the legend file

  protected:
    /// The colour of the first row of a column whose bound is at least the
    /// value and below 999 (column 1 or 2); false when there is none.
    bool klassensuche(int spalte, double wert, rcolor_ext& farbe) const;
    /// The shown rows in drawing order: row numbers 1..10 of the first
    /// column, 11..20 for the consistency rows.
    std::vector<int> gezeigtezeilen() const;
};

/// The Rf legend.
class trflegende : public tcptlegende
{
  public:
    trflegende();
    bool cptfarbefuer(double druck, double mant, rcolor_ext& farbe) const override;
    bool cpteinstellen() override;
    /// Colouring and box off (the chart switches it off when it is shown).
    void setzedisable()
    {
        cptfarbig = 6;
        mitlegende = 6;
    }
};

// 3. Instances --------------------------------------------------------------------------------

/// The qc legend and the Rf legend (made at start-up).
extern tcptlegende* cptlegende;
extern trflegende* rflegende;
