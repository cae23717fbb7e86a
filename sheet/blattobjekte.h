#pragma once
// The object kinds of the sheet as the sheet tools see them. Each kind
// attaches, to the row that is its own, the routines it has of one common
// vocabulary (select at a point, is selected, select all, deselect, hit test
// of the selection, draw handles, move by an offset, clipboard body, delete,
// mirror, height offsets, hit test for the move tool). The selection tool,
// the object clipboard, the move tool, the mirror dialog and the alignment
// walk the rows in their own fixed orders and reach the kinds only through
// these routines; a kind that attached nothing is simply left out.
//
// World points are in the length unit (x along the section, y a height);
// pixel points are client-window pixels as the mouse gives them.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class tklemmbrett;

/// The rows of the sheet's object kinds, in the order of the clipboard.
enum class Blattart {
    Bohrprofile,       ///< borehole profiles and wells
    Rammsondierungen,  ///< dynamic probings
    Messlatte1,        ///< measuring rod 1
    Messlatte2,        ///< measuring rod 2
    Drucksondierungen, ///< CPTs
    Pegel,             ///< multi-level gauges
    Messwerte,         ///< measured-value diagrams
    Inclino,           ///< inclinometer diagrams
    Penetro,           ///< penetrologger diagrams
    Tabellen,          ///< tables on the sheet
    Schichtpolygone,   ///< layer polygons
    Bodkonlegende,     ///< soil and consistency legend
    Lrslegende,        ///< probing legend
    Cptlegende,        ///< CPT legend
    Rflegende,         ///< friction-ratio legend
    Allgemeinlegende,  ///< general legend
    Homogenlegende,    ///< homogeneous-zone legend
    Bodenindex,        ///< soil-identification legend
    Textlegende,       ///< text legend
    Mincad,            ///< free drawing (moved with everything only)
    Anzahl             ///< number of rows (not a kind)
};

/// What the move tool found under the press: its drag box and how to move it.
struct Verschiebefund {
    double x = 0, y = 0;           ///< lower left corner of the drag box
    double breite = 0, hoehe = 0;  ///< size of the drag box
    bool millimeter = false;       ///< box and move in sheet millimetres (legends), else world units
    bool senkrecht = false;        ///< moves vertically also without Shift (legends)
    QString name;                  ///< shown in the status bar while the pointer rests on it (legends)
    /// Moves the object by the drag distance (dy is 0 unless it moves vertically).
    std::function<void(double dx, double dy)> verschieben;
};

/// One entry of the alignment: an object's x, top and base level and how to set its x.
struct Ausrichteintrag {
    double x = 0;     ///< left x
    double oben = 0;  ///< top level
    double unten = 0; ///< base level
    std::function<void(double x)> setzex; ///< puts the object's left x (null: the object is not moved)
};

/// The routines one kind attaches; every one is optional.
struct Blattobjektart {
    /// Header lines of the kind's clipboard blocks (a kind writes its own header before each body).
    QStringList klemmbrettkoepfe;
    /// Toggles the selection of every object of the kind under the world point.
    std::function<void(double x, double y)> selektieren;
    /// True when a selected object lies under the world point (or the pixel point).
    std::function<bool(double x, double y, int px, int py)> istdrin;
    std::function<void()> deselektieren;      ///< clears the selection of every object
    std::function<void()> allesmarkieren;     ///< selects every object (shown ones only where a kind hides)
    std::function<bool()> istwasselektiert;   ///< an object of the kind is selected
    /// Draws the handles of the selected objects shifted by (dx, dy) (screen only).
    std::function<void(double dx, double dy)> griffezeichnen;
    /// Moves the selected objects by (dx, dy); dy changes their height offsets.
    std::function<void(double dx, double dy)> adddxdy;
    /// Appends header and body of every selected object.
    std::function<void(tklemmbrett&)> putklemmbrett;
    /// Reads the body after header line `kopf` into a new, selected object;
    /// false when it was refused or broken (the paste ends there).
    std::function<bool(const QString& kopf, tklemmbrett&)> getklemmbrett;
    /// Removes the selected objects (a kind may hide instead).
    std::function<void()> loeschen;
    /// The move tool's hit test at the world point (and pixel point).
    std::function<bool(double x, double y, int px, int py, bool shift, Verschiebefund&)> findenfuerverschieben;
    /// Shifts every object by e in x (moving everything).
    std::function<void(double e)> allexsetzen;
    /// Outlines of every object shifted by (dx, dy) (moving everything).
    std::function<void(double dx, double dy)> boxzeichnen;
    /// Mirrors every object about the vertical line at x = achse; with
    /// `auchseiten` profiles turn their texts and probings their depth labels too.
    std::function<void(double achse, bool auchseiten)> spiegeln;
    /// Number of objects that carry a height offset.
    std::function<int()> hoehenversatzzahl;
    /// Appends the alignment entries of the kind's objects.
    std::function<void(std::vector<Ausrichteintrag>&, bool mitmesslatten)> sammeln;
};

/// Attaches the routines of a kind to its row (replacing what was there).
void blattarteintragen(Blattart art, Blattobjektart f);
/// The routines of a row (empty when nothing is attached).
const Blattobjektart& blattart(Blattart art);
/// Forgets every attachment (program end, tests).
void blattartenvergessen();
