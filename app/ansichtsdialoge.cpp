/*
 * Fills the dialogs for the screen display switches and the view zoom, runs them and writes the
 * accepted values into global view settings. The numbers returned by the add calls are kept to
 * recognise the closing button and to read the fields back. Any button that does not accept leaves
 * the settings as they were. Choosing a zoom only sets values; the command around it repaints and
 * then sets the scroll ranges.
 */
#include "app/ansichtsdialoge.h"

#include "app/einstellungsdialoge.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/scroll.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungsbox.h"
#include "platform/window.h"
#include "profiles/profildarstellung.h"

#include <array>

namespace
{

/// Smallest and largest zoom of the view.
constexpr double kZoomMin = 0.4;
constexpr double kZoomMax = 16.0;

/// A preset button of the zoom dialog.
struct Zoomstufe {
    const char* text; ///< its caption
    double zoom;      ///< the zoom it sets
};
constexpr std::array<Zoomstufe, 8> kZoomstufen = {{
    {"0.4", 0.4},
    {"0.6", 0.6},
    {"0.8", 0.8},
    {"1.0", 1.0},
    {"1.5", 1.5},
    {"2.5", 2.5},
    {"4.0", 4.0},
    {"8.0", 8.0},
}};

} // namespace

void darstellungeinstellen()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Einstellen"));
    const int signaturen =
        d.add(0, 0, QStringLiteral("&Bildschirmdarstellung mit Bodensignaturen"), bildschirmsignaturen);
    const int mincad = mincadschalterhinzufuegen(d, 28);
    const int zoom = d.add(0, 96, QStringLiteral("Nach Laden Bildschirm&zoom auf \"1,0\" zurücksetzen"),
                           zoomnachladenzuruecksetzen);
    const int ok = d.add(0, 132, QStringLiteral("&OK       "), 8);
    d.add(150, 132, QStringLiteral("&Abbruch  "), 7);
    if (d.doit() != ok)
        return;
    // The old values are taken just before they are overwritten, so the view repaints only on a
    // real change. The zoom reset switch does not count here, as it alters nothing on the screen
    // now.
    const int signaturenvorher = bildschirmsignaturen;
    const int mincadvorher = mincadzuerst;
    bildschirmsignaturen = d.getbool56(signaturen);
    // A switch that is inactive in the dialog is not read back, so mincadzuerst keeps its value.
    if (d.nristaktiv(mincad))
        mincadzuerst = d.getbool56(mincad);
    zoomnachladenzuruecksetzen = d.getbool56(zoom);
    if ((bildschirmsignaturen != signaturenvorher || mincadzuerst != mincadvorher) && hclientfenster)
        hclientfenster->invalidate();
}

bool bildzoomwaehlen()
{
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogadd(d, 0, 0, QStringLiteral("aktuellen Bildzoom von"), 1);
    const int feld = tdialogadd(d, 220, 0, realzutext(7, 3, bildzoom), 3);
    const int nehmen = tdialogadd(d, 350, 0, QStringLiteral("&nehmen "), 8);
    int erster = 0;
    for (size_t i = 0; i < kZoomstufen.size(); ++i) {
        const int nr = tdialogadd(d, 50 * int(i), 30, QLatin1String(kZoomstufen[i].text), 9);
        if (i == 0)
            erster = nr;
    }
    tdialogadd(d, 150, 60, QStringLiteral("&Abbruch   "), 7);
    tdialoganordnen(d);
    tdialogtitel(d, QStringLiteral("Bildzoom"));
    int knopf = 0;
    tdialogdoit(d, knopf);
    // This counts on the presets having consecutive numbers, so nothing may be added between them:
    // the button three after the first gives 3, which is zoom 1.0.
    const int stufe = knopf - erster;
    if (knopf != nehmen && (stufe < 0 || stufe >= int(kZoomstufen.size())))
        return false;
    // The typed zoom is checked whichever button closed the dialog.
    double wert = 0;
    // The range test is written as a negation so that a NaN fails it too. With 20 typed, even a
    // click on the preset 1.0 ends in the message and changes nothing.
    if (!textzureal(d.a[size_t(feld)].stri, wert) || !(wert >= kZoomMin && wert <= kZoomMax)) {
        meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Zoomfaktor < 0.4 bzw. > 16.0 !|"),
                    QStringLiteral(" OK |"), 0, 1);
        return false;
    }
    bildzoom = knopf == nehmen ? wert : kZoomstufen[size_t(stufe)].zoom;
    bildzoomstandard = bildzoom;
    // The zoom divides the standard value: zoom 2.5 leaves 0.4 of it, zoom 0.4 makes it 2.5 times
    // as large.
    vergroesserung = vergroesserungstandard / bildzoom;
    xlinksunten = ylinksunten = hori = verti = 0;
    return true;
}

void bildzoombefehl()
{
    // The dialog is asked first, so a zoom is taken over even without a client window; only the
    // repaint and scroll bars are then skipped.
    if (!bildzoomwaehlen() || !hclientfenster)
        return;
    hclientfenster->invalidate();
    berechnescrollbereiche(hclientfenster, xlinksunten, ylinksunten, aktuellescrolleingaben());
}
