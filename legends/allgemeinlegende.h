#pragma once
// The general legend ("Allgemein"): a framed block of text lines on the
// sheet with an optional heading, the document's file name and the file's
// date and time. Lines are written one below the other from an anchor; after
// a set number of lines a new column starts right of the widest line so far.
#include "base/zahlen.h"
#include "legends/legendenhilfen.h"

#include <QString>
#include <QStringList>

/// The general legend.
class tallgemeinlegende : public tlegendenkasten
{
  public:
    tallgemeinlegende() { null(); }

    /// The defaults: hidden, anchor (50, 50), size 3 mm, file name short, frame.
    void null();
    /// The scene's plot-space box of the whole sheet, sheet factor and sheet size in mm.
    void initgrundwerte(double xp1, double yp1, double xp2, double yp2, double verhaeltnis, double blattbreite,
                        double blatthoehe);
    bool issave() const { return gesichert; }
    /// Writes one line (a blank line does not count).
    void schreibezeile(const QString& text);
    /// The dialog "Allgemein (Werte in mm)"; answers false.
    bool edit();
    /// Click test at client pixel (xmo, ymo): on a hit the dialog; true on a hit.
    bool finden(qint32 xmo, qint32 ymo);
    /// Hit test of the move tool (see tlegendenrechteck::findenfuerverschieben).
    void findenfuerverschieben(qint32& itab, double& x1, double& y1, double& dx, double& dy, double& dxdelta,
                               double& dydelta, qint32 xmo, qint32 ymo, double nxpa, double nxpb, double nypa,
                               double nypb, double nxma, double nxmb, double nyma, double nymb);
    /// Draws the legend when it is shown.
    void paint();
    /// The kernel set up for the legend's lines (mapping, pen 1, size) and
    /// the frame's upper left corner found from the anchor.
    void rahmenbeginnen();
    /// The nine lines of the block.
    QStringList save()
    {
        gesichert = true;
        return blockzeilen();
    }
    QStringList blockzeilen() const;
    /// Reads the block; false when a number line cannot be read.
    bool load(const Zeilenleser& zeile);

    double imag_leg = 30.0;     ///< character size in tenths of a mm
    double verhaelt = 1.0;      ///< sheet factor handed over by the scene
    double breiteinmm = 420, hoeheinmm = 297; ///< sheet size in mm
    double xma = 0, yma = 0, xmb = 1, ymb = 1; ///< the sheet's box in mm
    double xpa = 0, ypa = 0, xpb = 1, ypb = 1; ///< the same box in plot-space units
    bool gesichert = true;      ///< its data are saved
    qint32 mitrahmen = 5;       ///< frame drawn (5/6)
    qint32 mitdateinamen = 1;   ///< 0 no file name, 1 without folder, 2 full path
    qint32 mitdatumuhrzeit = 0; ///< 0 neither, 1 date, 2 time, 3 date and time
    qint32 anzzeilen = 10;      ///< lines per column
    qint32 izeile = 0;          ///< line within the current column while drawing
    qint32 boollegende = 6;     ///< the legend is shown (5/6)
    QString ueberschrift;       ///< heading
    rcolor_ext myrgb{255, 255, 255}; ///< background colour
};

/// The one legend (made at start-up).
extern tallgemeinlegende* allgemeinlegende;
