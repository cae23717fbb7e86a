#pragma once
// The homogeneous-zone legend: a framed block of text lines on the sheet
// under a heading, per zone set in use its abbreviation and heading and
// below them its classes (all of them, or only those some layer is given),
// optionally in each set's colour. It is drawn only while a layer has a
// zone class. It lays out, places and hits its lines as the general legend
// does, whose routines it takes over.
#include "legends/allgemeinlegende.h"

#include <QString>
#include <vector>

/// The homogeneous-zone legend.
class thomogenlegende : public tallgemeinlegende
{
  public:
    /// One used class: zone set and class number ((0, 0) holds no pair).
    struct rhomobereich {
        qint32 bereich = 0; ///< zone set 1..15
        qint32 klasse = 0;  ///< class number
    };

    thomogenlegende() { null(); }

    qint32 nurvorhandene_nehmen = 5;       ///< 5: only classes used by layers; 6: all classes
    qint32 mitfarben = 6;                  ///< 5: each set drawn in its colour 2
    std::vector<rhomobereich> homobereich; ///< the used classes, entry 0 holds no pair

    /// The defaults: shown, anchor (100, 50), size 2 mm, used classes only, no colours.
    void null();
    /// Fields 2..9 of the line, each followed by a TAB.
    QString save();
    /// Reads fields 2..9 of the whole line (field 1 belongs to the caller).
    void load(const QString& s);
    /// True when a layer of a profile has a zone class.
    static bool homosvorhanden();
    /// Collects the used (set, class) pairs, doubles cleared, by class number.
    void vorhandeneklassenermitteln();
    /// Draws the legend when shown and a layer has a zone class.
    void paint();
    /// Click test: on a hit (with or without Shift) the legend's own dialog; true on a hit.
    bool finden(qint32 xmo, qint32 ymo);
    /// Hit test of the move tool; no hit while the legend is not drawn.
    void findenfuerverschieben(qint32& ileg, double& x1, double& y1, double& dx, double& dy, double& dxdelta,
                               double& dydelta, qint32 xmo, qint32 ymo, double nxpa, double nxpb, double nypa,
                               double nypb, double nxma, double nxmb, double nyma, double nymb);
    /// The dialog; true after OK.
    bool edit();
};

/// The one legend (made at start-up).
extern thomogenlegende* homogenlegende;
