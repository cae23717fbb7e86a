#pragma once
// The scene paint: the whole sheet drawn object kind by object kind, on the
// screen and on every output target, and the plausibility pass before it.
//
// Contents:
//   1. what a painting object receives (Szenenkontext)
//   2. the paint registry: one row per object kind, in paint order
//   3. services of other parts the paint calls (random generator, DXF world
//      values, plot-file header, Mini-CAD world export)
//   4. allesplotten, profilepruefen and the empty-state picture
//
// The order in which the kinds are drawn decides what covers what, so it is
// kept in one place: allesplotten walks the rows of Szenenobjekt in a fixed
// order. Object kinds do not add rows; they attach their routines to the row
// that is theirs. A kind that has attached nothing is simply absent from the
// picture.
#include "graphics/ghost.h"

#include <QString>
#include <functional>

// 1. Context -------------------------------------------------------------------

/// What every paint routine receives.
struct Szenenkontext {
    QString dateiname;       ///< output file of file devices (passed to grinit)
    int geraet = 0;          ///< the output device (plotgeraet)
    bool flag = true;        ///< the caller's flag, passed to grinit
    traum4 welt;             ///< world rectangle of the drawing area (x1, x2, y1, y2)
    traum4 papier;           ///< its plot space on the sheet (fractions of the sheet height)
    bool weltexport = false; ///< a Mini-CAD file export in world coordinates is running
};

// 2. Paint registry ---------------------------------------------------------------

/// The object kinds of the sheet, in the order of their rows.
enum class Szenenobjekt {
    Blattrahmen, ///< sheet frame with fold marks (whole sheet, before everything)
    Klemmbrett,  ///< object clipboard: vorbereiten takes the mapping; zeichnen draws the selection marks
    Mincad,      ///< free drawing: geteilt, zeichnenzuerst / zeichnenzuletzt, or zeichnen whole
    Kopfcad,     ///< title block: vorbereiten, zeichnenzuerst / zeichnenzuletzt or zeichnen; always on top
    Messlatte1,  ///< measuring rod 1
    Messlatte2,  ///< measuring rod 2
    Schichtpolygone,   ///< layer polygons: vorbereiten, zeichnen (false aborts), nachzeichnen (digitising)
    Messwerte,         ///< measured-value diagrams: vorbereiten, zeichnen
    Inclino,           ///< inclinometer diagrams
    Penetro,           ///< penetrologger diagrams
    Rammsondierungen,  ///< dynamic probings: anzahl, zeichnennr (probing and its value table)
    Tabellen,          ///< tables on the sheet
    Bohrprofile,       ///< borehole profiles and wells: anzahl, zeichnennr (false aborts)
    Drucksondierungen, ///< CPTs
    Pegel,             ///< multi-level gauges: anzahl, zeichnennr
    Bodkonlegende,     ///< soil and consistency legend (whole sheet)
    Allgemeinlegende,  ///< general legend
    Homogenlegende,    ///< homogeneous-zone legend
    Lrslegende,        ///< probing legend
    Cptlegende,        ///< CPT legend
    Rflegende,         ///< friction-ratio legend
    Bodenindex,        ///< soil index chart
    Textlegende,       ///< text legend
    Anzahl             ///< number of rows (not a kind)
};

/// The routines an object kind attaches to its row; every one is optional.
struct Szenenfunktionen {
    /// Receives the current mapping and geometry before it draws
    /// (initgrundwerte, setzegrundwerte, getwertevonmain).
    std::function<void(const Szenenkontext&)> vorbereiten;
    /// Draws the kind; false aborts the picture where the kind may abort it.
    std::function<bool(const Szenenkontext&)> zeichnen;
    /// True when the kind splits its drawing into a first and a last part.
    std::function<bool()> geteilt;
    /// The part drawn under everything (with the split).
    std::function<bool(const Szenenkontext&)> zeichnenzuerst;
    /// The part drawn over everything (with the split).
    std::function<bool(const Szenenkontext&)> zeichnenzuletzt;
    /// Redraws what is being entered (the polygon being digitised).
    std::function<void(const Szenenkontext&)> nachzeichnen;
    /// Records of a numbered kind in use.
    std::function<int()> anzahl;
    /// Draws record nr (1-based); false aborts the picture.
    std::function<bool(const Szenenkontext&, int nr)> zeichnennr;
    /// The kind's part of the plausibility pass; with meldungen each repair
    /// is reported (through pruefmeldung).
    std::function<void(bool meldungen)> pruefen;
};

/// Attaches a kind's routines to its row (replacing earlier ones).
void szenenobjekteintragen(Szenenobjekt objekt, Szenenfunktionen funktionen);
/// The routines attached to a row (empty ones when none are).
const Szenenfunktionen& szenenfunktionen(Szenenobjekt objekt);
/// Removes every attached routine and service (tests start empty).
void szenenregisterleeren();

// 3. Services -----------------------------------------------------------------

/// Routines of other parts that the paint calls; each optional.
struct Szenendienste {
    /// Resets the random generator of the soil signatures to a seed.
    std::function<void(int seed)> zufallsgeneratorsetzen;
    /// Switches the DXF writer's world coordinates off (toutdxf::resetwerte).
    std::function<void()> dxfresetwerte;
    /// Hands the DXF writer paper and world rectangles, the sheet height and
    /// the scales and switches its world coordinates on (toutdxf::uebergebewerte).
    std::function<void(const traum4& papier, const traum4& welt, double blatthoehe, double massstabx,
                       double massstaby)>
        dxfuebergebewerte;
    /// Stores the world rectangle for the binary plot file's header.
    std::function<void(const traum4& welt)> setzeweltkoordinaten;
    /// True while a Mini-CAD file export in world coordinates is running.
    std::function<bool()> mincadweltexport;
    /// True when at least one layer polygon exists.
    std::function<bool()> schichtpolygonevorhanden;
};
/// The services attached by other parts.
extern Szenendienste szenendienste;

// 4. Paint and plausibility pass ----------------------------------------------

/// Paints the sheet on the device `plotgeraet`; `dateiname` and `flag` are
/// passed to grinit. False when the drawing was aborted (right click during
/// probings or profiles, or a kind returning false): the picture then ends
/// and the kinds not yet drawn are left out.
bool allesplotten(const QString& dateiname, bool flag);

/// True while allesplotten runs. The abort poll between probings and
/// profiles lets other events through, among them a paint of the window;
/// that paint must not start a second picture inside the first, whose
/// kernel state and back buffer it would share.
bool szenelaeuft();

/// The plausibility pass before drawing: CPTs, gauges and profiles check and
/// repair their data, scales below 1 become 1. With `meldungen` each repair
/// is reported in a box; the repair is made either way.
void profilepruefen(bool meldungen);

/// One repair message of the plausibility pass: shown only with
/// `meldungen`, in the beeping message box "Fehler"; `breite` selects the
/// button of the width messages.
void pruefmeldung(bool meldungen, const QString& text, bool breite);

/// The world rectangle of the drawing area and its plot space, from the
/// sheet's geometry.
void zeichenbereich(traum4& welt, traum4& papier);
