// The command that scales and shifts the drawing's objects (all of them, or
// the selected ones) in one undo step.
#include "cad/editor.h"

#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/dialoghilfen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogaktiv.h"
#include "dialogs/meldungsbox.h"
#include "platform/application.h"

namespace
{

/// Smallest and largest factor of the scaling command.
constexpr double kMinZoomfaktor = 0.1;
// Both limits are themselves accepted: the dialog refuses only a factor below 0.1 or above 5.0.
constexpr double kMaxZoomfaktor = 5.0;

/// The list of what the factor applies to (entry x_oder_y + 1).
const QString kAnwenden = QStringLiteral("gar nicht|x-Koordinaten|y-Koordinaten|x- und y-Koordinaten|");

} // namespace

// Returns false with the drawing untouched when a dialog is already open, when there are no
// objects or when the dialog is left without OK. True means that the settings were accepted, not
// that a coordinate changed: the list also offers to apply the factor to neither axis.
bool tmincad::zoomeobjekte()
{
    if (dialogaktiv() || standarddialogaktiv) {
        platform::beep();
        return false;
    }
    if (keineobjekte()) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Keine Objekte !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    // The dialog keeps what was typed until the factor is accepted.
    double faktor = zoomfaktor, fx = zoomx, fy = zoomy, dx = xmove, dy = ymove;
    // In mitte and schrift 5 stands for on and 6 for off. achsen is a bit mask from 0 to 3: bit 0
    // for x, bit 1 for y.
    qint32 mitte = zoomobjektmitte, achsen = x_oder_y, schrift = zoomchar;
    tdiajobu& d = *mydiajobu;
    // A refused factor brings the dialog up again, filled from the locals, so the other entries
    // need not be typed again.
    for (;;) {
        QString titel = uebersetzedialogtext(QStringLiteral("Objekte vergrößern / verkleinern"));
        if (es_ist_was_selektiert)
            titel = uebersetzedialogtext(QStringLiteral("Selektierte ")) + titel;
        d.init(nullptr, titel, 1);
        d.add(0, 0, QStringLiteral("Zoomfaktor:"), 1);
        const int efaktor = d.add(150, 0, realzutext(10, 4, faktor), 3);
        const int eobjektmitte = d.add(0, 64, QStringLiteral("um &Objektmitte"), mitte == 5 ? 5 : 6);
        const int efesterpunkt =
            d.add(0, 92, QStringLiteral("um &festen Punkt mit x und y"), mitte == 5 ? 6 : 5);
        d.nureiner(1, 1, eobjektmitte, efesterpunkt);
        const int lx = d.add(0, 120, QStringLiteral("x:"), 1);
        const int ex = d.add(50, 120, realzutext(10, 3, fx), 3);
        const int ly = d.add(200, 120, QStringLiteral("y:"), 1);
        const int ey = d.add(250, 120, realzutext(10, 3, fy), 3);
        for (int n : {lx, ex, ly, ey})
            d.setzeswapaktiv(n, efesterpunkt, mitte != 5);
        d.addumrahmung(0, 64, objektdialog::kRahmenbreite, 120, QStringLiteral("Um welchen Punkt zoomen"));
        d.add(0, 184, QStringLiteral("x:"), 1);
        const int edx = d.add(50, 184, realzutext(10, 3, dx), 3);
        d.add(200, 184, QStringLiteral("y:"), 1);
        const int edy = d.add(250, 184, realzutext(10, 3, dy), 3);
        d.addumrahmung(0, 184, objektdialog::kRahmenbreite, 184, QStringLiteral("Verschiebung "));
        // The clamp keeps a stored value outside 0 to 3 on the list. Entries count from 1: achsen
        // 2 selects entry 3, the y coordinates, and reading back subtracts the 1 again.
        const int eachsen =
            d.addcombo(0, 248, uebersetzedialogtext(kAnwenden), 200, 120, std::clamp(achsen, 0, 3) + 1, 1);
        const int eschrift =
            d.add(0, 276, QStringLiteral("Zoomfaktor auch auf Schriftgrößen anwenden"), schrift == 5 ? 5 : 6);
        d.addumrahmung(0, 248, objektdialog::kRahmenbreite, 276, QStringLiteral("anwenden auf: "));
        const int ok = d.add(0, 340, QStringLiteral("&OK        "), 8);
        d.add(150, 340, QStringLiteral("&Abbruch   "), 7);
        if (d.doit() != ok)
            return false;
        d.getdoub(efaktor, faktor);
        mitte = d.getbool(eobjektmitte) ? 5 : 6;
        d.getdoub(ex, fx);
        d.getdoub(ey, fy);
        d.getdoub(edx, dx);
        d.getdoub(edy, dy);
        achsen = std::clamp(d.getcombo(eachsen) - 1, 0, 3);
        schrift = d.getbool56(eschrift);
        // The lower limit also catches zero and negative factors, which would collapse or mirror
        // the objects.
        if (faktor < kMinZoomfaktor)
            meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Zoomfaktor < 0.1 !|"),
                              QStringLiteral("OK      |"), 0, 1);
        else if (faktor > kMaxZoomfaktor)
            meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Zoomfaktor > 5.0 !|"),
                              QStringLiteral("OK      |"), 0, 1);
        else
            break;
    }
    // The members change only from here on, so a cancelled dialog leaves the earlier settings for
    // the next call.
    zoomobjektmitte = mitte;
    zoomx = fx;
    zoomy = fy;
    zoomfaktor = faktor;
    xmove = dx;
    ymove = dy;
    x_oder_y = achsen;
    zoomchar = schrift;

    // Must be fixed before the centre is computed: that marks all objects for a while, and
    // auswahlaufheben then resets the selection state.
    const bool alle = !es_ist_was_selektiert;
    if (zoomobjektmitte == 5) {
        // The centre of the frame around the objects concerned.
        if (alle)
            for (qint32 i = 0; i < CObjektliste.count(); ++i)
                CObjektliste.get(i)->janein = 1;
        initghost(true);
        getpaint_sel_umriss();
        // With edges at 10 and 30 the centre is 20. It replaces the typed point, so the next
        // dialog shows it; if the edges come back crossed, the typed point stays in use.
        if (xsel1 <= xsel2 && ysel1 <= ysel2) {
            zoomx = (xsel1 + xsel2) / 2;
            zoomy = (ysel1 + ysel2) / 2;
        }
        // Takes back the temporary marks; a selection made by the user is kept.
        if (alle)
            auswahlaufheben();
    }
    // The mask 1 gives x, 2 gives y, 3 both and 0 neither.
    const bool inx = (x_oder_y & 1) != 0, iny = (x_oder_y & 2) != 0;
    const double textfaktor = zoomchar == 5 ? zoomfaktor : 1.0;
    bool erster = true;
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        // Deleted objects remain in the list under their index, so they have to be skipped here.
        // janein counts only if there was a selection.
        if (o.geloescht || (!alle && o.janein != 1))
            continue;
        if (inx)
            o.myzoomx(zoomx, zoomfaktor, xmove);
        if (iny)
            o.myzoomy(zoomy, zoomfaktor, ymove);
        if (inx || iny) {
            // The first entry passes false and the later ones true, which ties them into one undo
            // step. An axis left out is recorded with factor 1 and shift 0, so its typed shift has
            // no effect either.
            CUndoliste.addgezoomtandbewegt(!erster, i, inx ? zoomx : 0, inx ? zoomfaktor : 1, inx ? xmove : 0,
                                           iny ? zoomy : 0, iny ? zoomfaktor : 1, iny ? ymove : 0, textfaktor,
                                           CObjektliste, CRedoliste);
            erster = false;
        }
        if (zoomchar == 5)
            o.myzoomchar(zoomfaktor, x_oder_y);
    }
    objektesave = false;
    // Has to follow the loop: it takes the selection frame anew from the changed objects, or
    // clears the selection state if none is marked, before the repaint.
    auswahlpruefen();
    aendereitems();
    neuzeichnen();
    return true;
}
