#pragma once
// The magnifier: Ctrl and a dragged rectangle zoom the view to it; the
// zoom-in and zoom-out commands make the next click zoom by 2 around the
// clicked point; in area mode the dragged rectangle goes out as a metafile
// to the clipboard, into a file or to the printer. The rubber rectangle is
// drawn into the client window's back buffer in NOT-XOR mode, so drawing it
// twice erases it. The wheel zoom lives with the wheel (base/lupe.h).
#include "graphics/drucken.h"

#include <QString>

/// The magnifier and area output of the client window.
class tlupe
{
  public:
    tlupe();

    /// The "Lupe" box; the command to send afterwards: 9998 zoom in, 9997
    /// zoom out, 0 when the box was not confirmed.
    int info();
    /// Version 2 also offers the printer for the area output.
    void setversion2(bool nvers) { ichbinversion2 = nvers; }
    /// The next left click zooms in (or out) by 2; false with a beep when
    /// the zoom is already at its limit.
    bool initautolupe(double aktzoom, bool vergroessern);
    /// Starts the area mode after the info box (when it is shown); false
    /// when the box was cancelled. `statustext` is status bar part 1 now.
    bool infozwischenablage(const QString& statustext);
    /// Sets or ends the area mode (and drops a pending click zoom); the
    /// status text to give back when the area mode proper ends is returned
    /// in `alterstatustext` (null: leave the bar alone).
    void setzefuerzwischenablage(bool b, QString* alterstatustext = nullptr);
    bool bininzwischenablage() const { return fuerzwischenablage; }

    /// Left button down; true when the magnifier took it.
    bool wmlbuttondown(int xmo, int ymo, bool ctrl, bool shift);
    /// Mouse move; true when the magnifier took it. `statustext` receives
    /// the area-mode status text (with the area's size while dragging).
    bool wmmousemove(int xmo, int ymo, QString* statustext = nullptr);
    /// Left button up outside area mode: a click zoom or the rectangle zoom;
    /// true when the view changed.
    bool wmlbuttonup(int xmo, int ymo, double& aktzoom);
    /// Left button up in area mode: outputs the area; true when handled.
    bool wmlbuttonupfuerzwischenablage2(int xmo, int ymo, const ptrprocallesdarstellen& paint,
                                        const QString& plotname, double& aktzoom, double nblatthoehe,
                                        double nblattbreite);

    /// Sheet millimetres of a client pixel.
    static void pixelzumm(int xp, int yp, double& xmm, double& ymm);

    // State (the switches are 5 yes / 6 no) ---------------------------------
    bool proportional = false;       ///< the rubber rectangle keeps the window's proportions
    bool ichbinversion2 = false;     ///< area output also offers the printer
    bool limausunten = false;        ///< a rectangle is being dragged
    bool kannhoeheermitteln = false; ///< the sheet size is known (mm sizes can be shown)
    bool fuerzwischenablage = false; ///< area mode (or a pending click zoom) is on
    double dxp_dyp = -1.0;           ///< proportion of the rubber rectangle; -1: the window's
    int artdruckteilbereich = 1;     ///< area print: 1 fit, 2 zoom factor, 3 to scale
    int druckezentriert = 5;         ///< centre the printed area
    int druckemitrahmen = 5;         ///< frame the printed area
    int teilbereichdrucken = 6;      ///< area output to the printer
    int fuerautolupe = 0;            ///< pending click zoom: 1 in, -1 out, 0 none
    int infozwischenablageanzeigen = 5; ///< show the area-mode info box
    int alsdatei = 6;                ///< area output to a file
    int xmaus1 = 0, ymaus1 = 0, xmaus2 = 0, ymaus2 = 0; ///< corners of the rectangle, client pixels
    double zoomdruckteilbereich = 1.0; ///< zoom of the area print, 0.1..1.0
    double myblatthoehe = 1.0, myblattbreite = 1.0; ///< sheet values of the area release
    QString myoldstatusbartext;      ///< status bar part 1 before the area mode
    QString mystatusbartext;         ///< the area-mode status text
    QString myplname;                ///< file of the area output

  private:
    void zeichnegummirechteck();
    void zoomumpunkt(int x, int y, double& aktzoom);
    void bereichausgeben(const ptrprocallesdarstellen& paint, const QString& plotname, double& aktzoom);
    /// Prints the area drawn into the metafile `bilddatei`.
    void bereichdrucken(const QString& bilddatei, const QString& plotname, double breitemm, double hoehemm);
    void dateiinfo(bool geschrieben);
};

/// The first "Image<i>.emf" (i = 0 .. 999) that does not exist in `ordner`
/// (with its trailing delimiter); empty when all exist.
QString freierbildname(const QString& ordner);

/// The program's one magnifier (start-up row 30); null before.
extern tlupe* lupe;
