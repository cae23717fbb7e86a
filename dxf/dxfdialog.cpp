// The DXF export settings dialog.
#include "dxf/autocad.h"

#include "base/fenster.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "dxf/dxffarbe.h"

#include <algorithm>

namespace
{
// May be empty: the dialog tests it before calling, and a colour button then only shows the form
// again.
DxfColourDialog g_farbdialog;
} // namespace

void setzedxffarbdialog(DxfColourDialog dialog) { g_farbdialog = std::move(dialog); }

// Each pass of the loop builds the form anew from the members, so whatever one pass stored appears
// in the next. Only OK with a valid factor returns true; a colour button stores the fields,
// changes its colour and goes round again. Cancelling skips reading the controls of the current
// pass, while values stored by earlier passes stay.
bool toutdxf::dxfdodialog()
{
    // A negative number means that no white has been set yet. It must be replaced here because
    // dxffarbe looks the number up for the button below.
    if (weissnr < 0)
        weissnr = dxffarbnummer(3, 235, 235, 235);
    // The factor is edited in a local copy, so a refused entry never reaches the member yet is
    // shown again for correction.
    double faktor = faktorschriftgroesse;
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(hclientfenster, QStringLiteral("DXF-Export einstellen"), 0);
        int y = 0;
        // Stays 0 when the world-coordinate box is not offered; reading back tests this and leaves
        // inweltkoordinaten alone.
        int welt = 0;
        if (habeweltkoordinaten) {
            welt = d.add(0, y, QStringLiteral("&Koordinaten in Weltkoordinaten ausgeben"),
                         d.setze56(inweltkoordinaten == 5));
            y += 32;
        }
        // Yes/no members hold 5 for yes and 6 for no; setze56 and getbool56 convert between these
        // and the check box.
        const int oem =
            d.add(0, y, QStringLiteral("Texte im &OEM-Format ausgeben"), d.setze56(alsanifontausgeben == 5));
        y += 32;
        d.add(0, y, QStringLiteral("Faktor Schriftgröße [-]:"), 1);
        const int fak = d.add(200, y, realzutext(7, 4, faktor), 4);
        y += 32;
        const int stift =
            d.add(0, y, QStringLiteral("Linien &mit Stiftbreiten ausgeben"), d.setze56(mitstiftbreiten == 5));
        y += 56;
        // Remembers the top of the group, since the frame is added only after its controls.
        int rahmen = y;
        const rcolor_ext w = dxffarbe(weissnr);
        const int weissknopf = d.addfarbbutton(0, y, QStringLiteral("\"&Weiße Farbflächen\""), 9,
                                               QStringLiteral("DDD"), w.r, w.g, w.b);
        // The list entries follow the order of tweissefuellung but count from 1: value 0 selects
        // entry 1, and value 3 or more selects entry 4. Reading back subtracts the 1 again.
        const int behandlung =
            d.addcombo(240, y + 8, QStringLiteral("ausfüllen|auschalten|einfrieren|nicht behandeln|"), 120,
                       200, std::min<int>(weissefarbflaechenfuellen, 3) + 1);
        d.addumrahmung(0, rahmen, 48, y + 8, QStringLiteral("Behandlung \"weißer\" Farbflächen:"));
        d.setzeaktiv(weissknopf, weissefarbflaechenfuellen != nichtdarstellen_);
        d.swapaktivlistcombo(behandlung, 1, 3, weissknopf);
        y += 56;
        const rcolor_ext l = dxffarbe(liniennr);
        const int linienknopf = d.addfarbbutton(0, y, QStringLiteral("Standard-&Linienfarbe"), 9,
                                                QStringLiteral("DDD"), l.r, l.g, l.b);
        const int allelinien =
            d.add(250, y + 8, QStringLiteral("&für alle"), d.setze56(allelinien1farbig == 5));
        y += 36;
        const rcolor_ext t = dxffarbe(textnr);
        const int textknopf = d.addfarbbutton(0, y, QStringLiteral("Standard-&Textfarbe  "), 9,
                                              QStringLiteral("DDD"), t.r, t.g, t.b);
        const int alletexte =
            d.add(250, y + 8, QStringLiteral("fü&r alle"), d.setze56(alletexte1farbig == 5));
        y += 64;
        rahmen = y;
        d.add(0, y, QStringLiteral("x [m]:"), 1);
        const int xoff = d.add(50, y, realzutext(20, 3, xoffset), 3);
        y += 28;
        d.add(0, y, QStringLiteral("y [m]:"), 1);
        const int yoff = d.add(50, y, realzutext(20, 3, yoffset), 3);
        d.addumrahmung(0, rahmen, 40, y + 8, QStringLiteral("Offset für x-und y-Koordinaten"));
        y += 56;
        const int ok = d.add(0, y, QStringLiteral("&OK      "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch "), 7);
        const int knopf = d.doit();
        // Any result of 0 or less counts as a cancel too.
        if (knopf == abbruch || knopf <= 0)
            return false;

        if (welt)
            inweltkoordinaten = d.getbool56(welt);
        alsanifontausgeben = d.getbool56(oem);
        mitstiftbreiten = d.getbool56(stift);
        // The clamp keeps the cast within the four listed choices, even if the selection comes
        // back as 0.
        weissefarbflaechenfuellen = tweissefuellung(std::clamp(d.getlistcombosel(behandlung) - 1, 0, 3));
        allelinien1farbig = d.getbool56(allelinien);
        alletexte1farbig = d.getbool56(alletexte);
        d.getdoub(fak, faktor);
        d.getdoub(xoff, xoffset);
        d.getdoub(yoff, yoffset);
        // Zero passes, a negative factor does not. The other fields are already stored by now, so
        // the form returns with them as entered.
        if (faktor < 0.0) {
            meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Faktor < 0.0 !|"),
                              QStringLiteral("OK      |"), 1, 1);
            continue;
        }
        faktorschriftgroesse = faktor;
        if (knopf == ok)
            return true;

        // A colour button: choose the colour, then show the dialog again.
        qint32* nummer = nullptr;
        // Kind of colour handed to dxffarbnummer: 1 for lines, 2 for texts, 3 for white, the same
        // 3 as in the default at the top.
        qint32 art = 0;
        QString name;
        if (knopf == linienknopf) {
            nummer = &liniennr, art = 1, name = QStringLiteral("Linienfarbe");
        } else if (knopf == textknopf) {
            nummer = &textnr, art = 2, name = QStringLiteral("Textfarbe");
        } else if (knopf == weissknopf) {
            nummer = &weissnr, art = 3, name = QStringLiteral("Weißer Hintergrund");
        }
        // A button that is neither OK nor one of the three colours just brings the form back.
        if (!nummer)
            continue;
        // The chooser starts from the current colour, and the number changes only when it reports
        // success. On the next pass the button shows the colour that dxffarbe gives for the stored
        // number, not the chosen components themselves.
        rcolor_ext f = dxffarbe(*nummer);
        if (g_farbdialog && g_farbdialog(f.r, f.g, f.b, name))
            *nummer = dxffarbnummer(art, f.r, f.g, f.b);
    }
}
