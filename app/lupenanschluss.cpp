/*
 * Connects one global magnifier object to its commands and to the client window's mouse events.
 * Each handler passes the event on and turns the answer into a repaint, new scroll ranges or a
 * status text. While no document is open, mouse events are left to others.
 */
#include "app/lupenanschluss.h"

#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/scroll.h"
#include "dialogs/statusbar.h"
#include "graphics/ulupe.h"
#include "platform/keys.h"
#include "platform/window.h"

namespace
{

void statustext(const QString& text)
{
    if (statusbar)
        statusbar->setzetext(text, 1, 0);
}

void zoomgeaendert()
{
    if (!hclientfenster)
        return;
    hclientfenster->invalidate();
    berechnescrollbereiche(hclientfenster, xlinksunten, ylinksunten, aktuellescrolleingaben());
}

} // namespace

void lupeanlegen()
{
    delete lupe;
    lupe = new tlupe;
    lupe->setversion2(true);
    befehlersetzen(404, [] {
        if (!lupe)
            return;
        // A result other than 0 is itself a command number, which is run at once.
        if (const int befehl = lupe->info())
            befehlausfuehren(befehl);
    });
    befehlersetzen(9997, [] {
        if (lupe)
            lupe->initautolupe(bildzoom, false);
    });
    befehlersetzen(9998, [] {
        if (lupe)
            lupe->initautolupe(bildzoom, true);
    });
    befehlersetzen(9999, [] {
        if (lupe && lupe->infozwischenablage(statusbar ? statusbar->holetext(1) : QString()))
            statustext(lupe->mystatusbartext);
    });
}

void lupefreigeben()
{
    // The handlers are emptied before the object goes, so none of the four commands stays attached
    // to a freed magnifier.
    for (int id : {404, 9997, 9998, 9999})
        befehlersetzen(id, {});
    delete lupe;
    lupe = nullptr;
}

void lupebeenden(int befehl)
{
    // The magnifier's own commands must not end the mode they control. The default 0 counts as a
    // foreign command, so a call without an argument ends it.
    if (!lupe || (befehl >= 9997 && befehl <= 9999) || befehl == 404)
        return;
    if (!lupe->fuerzwischenablage && !lupe->limausunten)
        return;
    // Null and empty differ here: a null text means there is nothing to restore, while an empty
    // one is written and clears the field.
    QString alt;
    lupe->setzefuerzwischenablage(false, &alt);
    if (!alt.isNull())
        statustext(alt);
}

bool lupelinksunten(int x, int y)
{
    if (!lupe || keindokument)
        return false;
    const platform::KeyState& tasten = platform::keyState();
    return lupe->wmlbuttondown(x, y, tasten.ctrl(), tasten.shift());
}

bool lupemausbewegt(int x, int y)
{
    if (!lupe || keindokument)
        return false;
    QString text;
    const bool genommen = lupe->wmmousemove(x, y, &text);
    if (!text.isEmpty())
        statustext(text);
    return genommen;
}

bool lupelinksoben(int x, int y)
{
    if (!lupe || keindokument)
        return false;
    // Taken before the call below, so that the later test rests on the mode as it was when the
    // button was released.
    const bool bereich = lupe->fuerzwischenablage && lupe->fuerautolupe == 0;
    if (lupe->wmlbuttonupfuerzwischenablage2(x, y, szenenausgabe, plotdateiname, bildzoom, blatthoehe,
                                             ganzeblattbreite())) {
        statustext(lupe->myoldstatusbartext);
        if (hclientfenster)
            hclientfenster->invalidate();
        return true;
    }
    if (bereich) {
        // A click without a drag ends the area mode without output.
        lupebeenden();
        return true;
    }
    if (lupe->wmlbuttonup(x, y, bildzoom)) {
        zoomgeaendert();
        return true;
    }
    return false;
}
