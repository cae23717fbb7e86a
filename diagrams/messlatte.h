#pragma once
// The two measuring rods of the sheet: elevation scales of alternating black
// and white segments between a lower and an upper level, labelled with the
// levels, with a unit text on top and optional horizontal auxiliary lines
// across the picture.
//
// Contents:
//   1. tmesslatte: fields, editor, drawing, hit box, moving, blocks
//   2. the globals messlatte1 and messlatte2
//
// While a rod draws horizontal lines (`kastenzeichnen`), the other drawings
// of the sheet clear a white box behind themselves.
#include "sep/blockzeilen.h"

#include <QString>

class tklemmbrett;

/// Most segments a rod draws, and most horizontal lines: a tiny step would
/// otherwise make millions of them.
constexpr int kMaxLattensegmente = 10000;
/// The smallest step of the horizontal lines.
constexpr float kMinLattendelta = 0.000001f;

/// One measuring rod.
class tmesslatte
{
  public:
    tmesslatte() { nullen(); }

    /// Back to the defaults (hidden, not selected).
    void nullen();
    /// The editor dialog of rod n (1 or 2).
    void edit(int n);
    /// Outline shifted by (dx, dy) when shown, in the current pen.
    void boxzeichnen(double dx, double dy) const;
    /// Selection handles shifted by (dx, dy) when selected.
    void griffezeichnen(double dx, double dy) const;
    /// Moves the rod when shown and selected and remembers the step.
    void adddxdy(double dx, double dy);
    /// Undoes the last move step when shown.
    void doundo();
    void nullundo() { undodx = undody = 0; }
    bool undogeht() const { return undodx != 0 || undody != 0; }
    /// Writes the block (document and settings file).
    void save(Zeilenziel& f) const;
    /// Reads the block written by a document of format version v (999: the
    /// settings file).
    void load(Zeilenquelle& f, int v);
    /// Writes the clipboard body.
    void putklemmbrett(tklemmbrett& ck) const;
    /// Reads the clipboard body into this rod and selects it; a body cut
    /// short is refused with a message and leaves the rod as it was.
    bool getklemmbrett(tklemmbrett& ck);
    /// Draws the rod (nothing while hidden).
    void paint();
    /// When shown and (x, y) lies in the hit box: toggles the selection,
    /// forgets the move step, true.
    bool selektieren(double x, double y);
    /// Shown, selected and (x, y) in the hit box.
    bool istdrin(double x, double y) const;
    /// True while the rod draws horizontal lines.
    bool kastenzeichnen() const { return darstellen == 5 && mithorilinien == 5; }
    /// The label of level h.
    QString label(double h) const;

    int darstellen = 6;                  ///< 5: the rod is shown
    int anzahlstellen = 2;               ///< decimals of the level labels, 0..6
    int mithorilinien = 6;               ///< 5: horizontal auxiliary lines are drawn
    bool selek = false;                  ///< selected on the sheet
    QString txt;                         ///< unit text above the rod
    float hoeheversatz = 0;              ///< height offset added to every level; vertical moves change it
    float x = 2;                         ///< world x of the bar's left edge
    float oben = 10;                     ///< upper level
    float breite = 0.2f;                 ///< width of the bar in world x units
    float abstdlinks = 0;                ///< world x where the horizontal lines begin
    float abstdrechts = 0;               ///< distance of the lines' right end from the picture's right edge
    float undodx = 0;                    ///< last horizontal move step
    float undody = 0;                    ///< last vertical move step
    float unten = 2;                     ///< lower level
    float delta = 1;                     ///< segment height, step of labels and lines
    double schriftgroesse = 30;          ///< label size, tenths of a millimetre
    float penw = 0.2f;                   ///< pen width of the horizontal lines, millimetres
    quint8 ro = 192, gr = 192, bl = 192; ///< colour of the horizontal lines

  private:
    bool imkasten(double px, double py) const;
};

/// The two rods of the sheet (made at start-up).
extern tmesslatte* messlatte1;
extern tmesslatte* messlatte2;
/// True when either rod draws horizontal lines (drawings then clear a white
/// box behind themselves).
bool messlattenkastenzeichnen();
