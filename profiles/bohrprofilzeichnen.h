#pragma once
// The borehole log on the sheet: the layer column with colour fills, soil
// patterns, hatchings and soil signatures, name and height text, outline,
// terrain line, groundwater marks, depth labels with leaders, layer texts,
// soil groups, the text below, the side-text columns and the consistency
// band; in the well style the annotations of the well.
#include <QString>
#include <QtGlobal>

#include <functional>

struct rks;

/// Paints soil pattern (901..999) or hatching-table entry (801..899) code
/// over a box of the column: pass 1 or 2, the half (0 whole, 1 left,
/// 2 right), the box in world coordinates (x1, y1 upper left, x2, y2 lower
/// right, the width also as world y units), whether signatures are drawn
/// now and whether the layer is colour-filled. False after an abort.
struct tmusteraufruf {
    qint32 code = 0;           ///< the layer's soil code (801..899 or 901..999)
    bool durchgang1 = true;    ///< the first of the two pattern passes
    qint32 haelfte = 0;        ///< 0 whole part, 1 left half, 2 right half
    double x1 = 0, y1 = 0;     ///< upper left corner (world)
    double x2 = 0, y2 = 0;     ///< lower right corner (world)
    double breitey = 0;        ///< the part width converted into world y units
    bool signaturen = false;   ///< signatures are drawn now
    bool farbgefuellt = false; ///< the layer is colour-filled
};
/// Paints the soil patterns and hatchings of the log; unset, the soil
/// pattern table and the hatching table do it (tests put their own here).
extern std::function<bool(const tmusteraufruf&)> bodenmustermalen;
/// One zone set as the log's zone column needs it.
struct Homogensatz {
    QString uberschrift;           ///< heading, written over the column
    QString kuerzel;               ///< abbreviation, before the class number
    qint32 anzahl = 0;             ///< number of classes (steps of the colour ramp)
    quint8 r0 = 0, g0 = 0, b0 = 0; ///< colour of class 1
    quint8 r1 = 0, g1 = 0, b1 = 0; ///< colour of the last class
};
/// The zone set k (1..15) when it exists and is in use; set by the zone
/// definitions' start-up (unset: logs draw no zone column).
extern std::function<bool(int k, Homogensatz& satz)> homogensatzholen;

/// Paints one pattern call through bodenmustermalen, or the tables when
/// that is unset. False after an abort.
bool bodenmusteraufrufen(const tmusteraufruf& a);
/// The y distance of n line feeds at the current size (the position stays).
double yabstand(double n);
/// Width at the current size of the depth-label template of a column whose
/// top lies at `hoehe`: "1" and "88.88", the height with every digit an "8",
/// or both, by the label kind (0 depth, 1 height, 2 both).
double tiefenetikettbreite(qint32 art, double hoehe);
/// Whether a measuring rod of the sheet wants white boxes behind the
/// columns; unset means no.
extern std::function<bool()> messlattenkasten;

/// Draws one profile as a log: mode 0 borehole profile, 1 well; legende for
/// the sample logs of the soil legend. False when the user aborted.
bool zeichneprofil(qint32 modus, rks& p, bool legende);
