#pragma once
// The soil and consistency legend: a framed box on the sheet with a column
// of consistency, density and weathering entries and, to its right, the
// soil types of the document as small log columns one layer high, in
// several columns of a chosen number of rows. The columns are drawn by the
// log drawing itself through a profile record the legend keeps for it.
//
// Contents:
//   1. the fixed table of consistency entries
//   2. tbodkonlegende: box, block, drawing, dialogs
//   3. the one instance and what it needs from the shell
#include "legends/legendenhilfen.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <array>
#include <vector>

struct rks;

// 1. Consistency entries ------------------------------------------------------------

/// Number of entries of the consistency table.
constexpr int kKonsistenzeintraege = 20;
/// Most soil types the legend collects.
constexpr int kBodenartenMax = 1000;

/// One entry of the consistency table.
struct rkonsistenzeintrag {
    const char* text; ///< the German text (drawn through the drawing-text translation)
    int gruppe;       ///< 0 consistency, 1 density, 2 weathering
    qint32 code;      ///< the consistency code found in the profiles and drawn
};
/// The table, entries 1..20 at index 0..19.
extern const rkonsistenzeintrag konsistenzeintraege[kKonsistenzeintraege];

// 2. The legend -----------------------------------------------------------------------

/// One soil type of the legend.
struct rbodenarteintrag {
    qint32 code = 0;  ///< soil code; negated for a catalogue entry
    qint32 zeile = 0; ///< catalogue row (or list place), or the abbreviation-table entry
    QString text;     ///< the legend text
};

/// The soil and consistency legend.
class tbodkonlegende : public tlegendenrechteck
{
  public:
    tbodkonlegende();
    ~tbodkonlegende();
    tbodkonlegende(const tbodkonlegende&) = delete;
    tbodkonlegende& operator=(const tbodkonlegende&) = delete;

    /// Switches the display on or off.
    void switchen() { mitlegende = mitlegende == 5 ? 6 : 5; }
    bool issave() const { return gesichert; }
    /// Click test at client pixel (xmo, ymo): on a hit the dialog; true on a hit.
    bool finden(qint32 xmo, qint32 ymo);
    /// The 20 lines of the block.
    QStringList blockspeichern() const;
    /// Reads the block of a document (fuereinstellungen false) or of the
    /// settings file of the given version. A first line that is not the
    /// identification hides the legend and reads nothing more. False when a
    /// line of the block cannot be read (the values read so far stay).
    bool blockladen(const Zeilenleser& zeile, int version, bool fuereinstellungen);

    /// Draws the legend when it is shown; stores the automatic size.
    void paint();
    /// The legend dialog; true when some pass took values over.
    bool edit();
    /// The consistency dialog; true with OK.
    bool konsistenzeneinstellen();
    /// The soil-type dialog; true with OK.
    bool bodenarteneinstellen();

    // Layout helpers (also read by the tests) ---------------------------------------
    /// Flags of the shown consistency entries (index 0..19).
    std::array<bool, kKonsistenzeintraege> konsistenzwahl() const;
    /// The soil types in the order they are drawn (with the ordering applied).
    std::vector<rbodenarteintrag> bodenarten() const;

    QString kennunglegende = QStringLiteral("Legende für QUOR-Datei"); ///< identification line of the block
    QString ueberschrift;        ///< heading
    std::unique_ptr<rks> eigen;  ///< the legend's own profile record for one column
    qint32 anzsaeulen = 7;       ///< soil columns stacked in one legend column
    quint8 vorhandenenehmen = 5; ///< soil types from the profiles (5) or from the user's list (6)
    quint8 mitvorhhptbod = 6;    ///< main soils of the profiles (5/6)
    quint8 mitvorhnebbod = 6;    ///< secondary soils of the profiles (5/6)
    quint8 mitlangtext = 5;      ///< soil texts with the long text (5/6)
    quint8 mitkurztext = 6;      ///< soil texts with the short text (5/6)
    quint8 hoeheauto = 5;        ///< height computed when drawn (5/6)
    quint8 breiteauto = 5;       ///< width computed when drawn (5/6)
    quint8 mitallekon = 5;       ///< all consistency entries (5/6)
    quint8 mitvorhkon = 6;       ///< consistency entries found in the profiles (5/6)
    quint8 mitallelag = 6;       ///< all density entries (5/6)
    quint8 mitvorhlag = 6;       ///< density entries found in the profiles (5/6)
    quint8 mitalleverwitterung = 6; ///< all weathering entries (5/6)
    quint8 mitvorhverwitterung = 6; ///< weathering entries found in the profiles (5/6)
    quint8 ro = 255, gr = 255, bl = 255; ///< background colour of the box
    bool gesichert = true;       ///< its data are saved
    double maghoeheueber = 35.0; ///< heading size in tenths of a mm
    double saubreite = 10.0;     ///< width of a soil column in mm
    double sauhoehe = 7.0;       ///< height of a soil column in mm
    double konhoehe = 7.0;       ///< height of a consistency entry in mm
    int* bodenaufsteigend;       ///< "Böden au&fsteigend sortieren" (5/6), the document's

  private:
    int eigenaufsteigend = 5; // the switch while the shell has not attached its own
};

// 3. Instance and services ------------------------------------------------------------

/// The one legend (made at start-up).
extern tbodkonlegende* bodkonlegende;

/// What the legends need of the shell; each optional.
struct Legendendienste {
    std::function<void()> undospeichern;        ///< undo snapshot before a change
    std::function<void()> ungesichert;          ///< marks the document unsaved
    std::function<void()> neuzeichnen;          ///< invalidates the client window
    std::function<void(const QString&)> status; ///< part 1 of the status bar
    std::function<QString()> dokumentname;      ///< path of the current document
};
extern Legendendienste legendendienste;
