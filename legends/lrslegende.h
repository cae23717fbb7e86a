#pragma once
// The ram-sounding legend: a framed box on the sheet with the density
// classes of the dynamic probings, the class table in which the probing
// diagram looks up the colour of every 10 cm step, the class dialog with its
// values file, and the legend's own block of the document and settings file.
//
// Contents:
//   1. the class table and its defaults
//   2. tlrslegende: box, drawing, blocks, dialogs
//   3. the one instance and the services it needs from the shell
#include "base/zahlen.h"
#include "legends/legendenhilfen.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// 1. Classes ---------------------------------------------------------------------

/// Number of density classes.
constexpr int kLrsKlassen = 5;
/// A class limit at or above this switches its column off.
constexpr qint32 kLrsKeineAuswertung = 999;

/// One density class.
struct rlrsfarbe {
    qint32 lrsbis1 = 0;  ///< upper blow count above the groundwater (inclusive)
    qint32 lrsbis2 = 0;  ///< upper blow count below the groundwater (inclusive)
    QString lrstxtleg;   ///< the class text
    quint8 lrsrot = 0;   ///< class colour: red
    quint8 lrsgruen = 0; ///< green
    quint8 lrsblau = 0;  ///< blue
};

// 2. The legend -------------------------------------------------------------------

/// The ram-sounding legend.
class tlrslegende : public tlegendenrechteck
{
  public:
    /// The defaults: five classes, hidden box at (30, 84), 45 by 80 mm.
    tlrslegende();
    // The switch pointers may point into the object itself: no copies.
    tlrslegende(const tlrslegende&) = delete;
    tlrslegende& operator=(const tlrslegende&) = delete;

    /// Hides the legend (the document reader calls it before the block).
    void zuruecksetzen() { mitlegende = 6; }
    bool issave() const { return gesichert; }
    /// Click test at client pixel (xmo, ymo): on a hit, with Shift the class
    /// dialog (repainting after OK), else the box dialog; true on a hit.
    bool finden(qint32 xmo, qint32 ymo);
    /// Hit test of the move tool (see tlegendenrechteck::findenfuerverschieben);
    /// a degenerate scale also puts the sheet factor back to 1.
    void findenfuerverschieben(qint32& ileg, double& x1, double& y1, double& dx, double& dy, double& dxdelta,
                               double& dydelta, qint32 xmo, qint32 ymo, double nxpa, double nxpb, double nypa,
                               double nypb, double nxma, double nxmb, double nyma, double nymb);

    /// Draws the legend when it is shown; stores the automatic size.
    void paint();
    /// The box dialog "Legende DPL"; true when something was taken over.
    bool edit();
    /// Writes the colour of a blow count into fill-colour entry 1 (white when no class matches).
    void getlrsfarbe(qint32 schlagzahl, bool uebergw) const;
    /// The colour of a blow count, or white when no class matches.
    rcolor_ext lrsfarbefuer(qint32 schlagzahl, bool uebergw) const;
    /// The class dialog "Farbe Rammsondierung"; true when left with OK.
    bool lrseinstellen();
    /// Writes and reads the values file through the file dialogs.
    void werte_lrs_speichern();
    void werte_lrs_laden();
    /// The values file's 31 lines.
    QStringList wertezeilen() const;
    /// Takes the classes from a values file's lines; false (classes unchanged) when it is none.
    bool werteauszeilen(const QStringList& zeilen);

    /// The legend's 11-line block.
    QStringList blockspeichern() const;
    /// Reads the block line by line through `zeile` (false: no line). A
    /// first line that is not the identification hides the legend and
    /// reads nothing more. False when a line of the block cannot be read.
    bool blockladen(const std::function<bool(QString&)>& zeile);
    void load(const std::function<bool(QString&)>& zeile)
    {
        blockladen(zeile);
        gesichert = true;
    }
    void save() { gesichert = true; }

    /// The class sort of the class dialog: whole classes by lrsbis1, then the lrsbis2 column alone.
    void klassensortieren();

    std::array<rlrsfarbe, kLrsKlassen + 1> lrsfarbe; ///< the classes 1..5 (index 0 unused)
    QString kennunglegende = QStringLiteral("LRS-Legende für QUOR-Datei"); ///< first line of the block
    QString kennungwerte_lrsname = QStringLiteral("Werte fuer LRS 01");     ///< first line of the values file
    QString ueberschrift;           ///< the heading
    quint8 hoeheautomatisch = 5;    ///< the height is computed when drawn (5/6)
    quint8 breiteautomatisch = 5;   ///< the width is computed when drawn (5/6)
    quint8 ro = 255, gr = 255, bl = 255; ///< background colour of the box
    bool gesichert = true;          ///< its data are saved
    double maghoeheueber = 35.0;    ///< heading size (tenths of a mm)
    double maghoeherest = 25.0;     ///< row size (tenths of a mm)
    int* lrsfarbig;                 ///< switch "Rammsondierung &farbig" (5/6), the shell's
    int* schlagzahleninlegende;     ///< switch "&Schlagzahlen in Legende" (5/6), the shell's
    QString wertedateimuster;       ///< file-dialog pattern of values files
    QString wertedateiname;         ///< the values file chosen last

  private:
    /// The sheet point of a client pixel through the plot space and map given; false when degenerate.
    bool blattpunkt(qint32 xmo, qint32 ymo, double pxa, double pxb, double pya, double pyb, double mxa,
                    double mxb, double mya, double myb, double& x, double& y) const;
    bool klassegezeigt(int i) const;
    int eigenfarbig = 6, eigenzahlen = 6; // the switches while the shell has not attached its own
};

// 3. Instance and services ---------------------------------------------------------

/// The one legend (made at start-up).
extern tlrslegende* lrslegende;

/// What the legend needs of the shell; each optional.
struct Lrslegendendienste {
    std::function<void()> undospeichern;      ///< undo snapshot before a change
    std::function<void()> ungesichert;        ///< marks the document unsaved
    std::function<void()> neuzeichnen;        ///< invalidates the client window
    std::function<void(const QString&)> status; ///< part 1 of the status bar
};
extern Lrslegendendienste lrslegendendienste;
