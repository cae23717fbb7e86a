// The drawing editor's keys (layer stepping, vertex delete and insert, the
// clipboard, undo and redo, delete) and the right-button release.
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/dialogobjekt.h"
#include "cad/editor.h"
#include "dialogs/statusbar.h"
#include "platform/keys.h"
#include "platform/window.h"

#include <cmath>

namespace
{

constexpr int kF11 = 122; // next layer
constexpr int kF12 = 123; // previous layer

/// Steps the value by `schritt` and wraps it within lo..hi.
qint32 umlaufend(qint32 wert, int schritt, qint32 lo, qint32 hi)
{
    const qint32 n = wert + schritt;
    if (n > hi)
        return lo;
    if (n < lo)
        return hi;
    return n;
}

} // namespace

bool tmincad::tastedrueck(int vk)
{
    const Undoknoepfe knoepfe(*this);
    if (!getaktiv() || !fenster)
        return false;
    const bool shift = mincadshiftgedrueckt();

    // Layer keys: the drawing layer, with Shift the selection layer. They do
    // not end the handling.
    if ((vk == kF11 || vk == kF12) && mincadstatusfeld > 0 && statusbar) {
        const int schritt = vk == kF11 ? 1 : -1;
        if (!shift || ebenengekoppelt) {
            aktu_zeichenebene = zeichenebene = umlaufend(aktu_zeichenebene, schritt, 1, kMincadEbenen);
            if (ebenengekoppelt)
                aktu_auswahlebene = auswahlebene = aktu_zeichenebene;
            ebenentextzeigen();
        } else {
            aktu_auswahlebene = auswahlebene = umlaufend(aktu_auswahlebene, schritt, 0, kMincadEbenen);
            ebenentextzeigen();
            bool warwas = false;
            for (qint32 i = 0; i < CObjektliste.count(); ++i) {
                warwas = warwas || CObjektliste.get(i)->janein != 0;
                CObjektliste.get(i)->janein = 0;
            }
            if (warwas || es_ist_was_selektiert) {
                es_ist_was_selektiert = false;
                neuzeichnen();
            }
        }
    }

    // Delete and Insert over a vertex of the object chosen in the vertex tool.
    if ((vk == platform::VK_DELETE || vk == platform::VK_INSERT) && artcad == MCtartcad::MCknotmove_ &&
        !lbuttonunten && KNobjektnr >= 1 && KNobjektnr <= CObjektliste.count() && hclientfenster) {
        int px = 0, py = 0;
        hclientfenster->cursorPos(px, py);
        const double x = pixelzurealx(px), y = pixelzurealy(py);
        const double fang =
            std::abs(vergroesserung / (vergroesserungstandard != 0 ? vergroesserungstandard : 1) * xyfang);
        const qint32 nr = KNobjektnr - 1;
        tobjekt_mincad& o = *CObjektliste.get(nr);
        qint32 knoten = 0;
        if (o.punktfinden(knoten, x, y, std::abs(fang * fakx), std::abs(fang * faky),
                          mincad_ebenen_darstellen_bits)) {
            KNknotnr = knoten;
            double kx = 0, ky = 0;
            o.getxyknot(knoten, kx, ky);
            bool getan = false;
            if (vk == platform::VK_DELETE) {
                getan = deleteknot(o, knoten);
                if (getan)
                    CUndoliste.addknotdelete(knoten, nr, kx, ky, CObjektliste, CRedoliste);
            } else {
                getan = insertknot(o, knoten);
                if (getan)
                    CUndoliste.addknotinsert(knoten, nr, CObjektliste, CRedoliste);
            }
            if (getan) {
                objektesave = false;
                aendereitems();
                neuzeichnen();
            }
            return true;
        }
    }

    const platform::KeyState& tasten = platform::keyState();
    // Ctrl: the clipboard and select all. The keys are taken here so that
    // the sheet's own clipboard commands do not run behind the editor.
    if (tasten.ctrl()) {
        switch (vk) {
        case 'X':
        case platform::VK_DELETE:
            klemmbrettspeichern(true);
            return true;
        case 'C':
        case platform::VK_INSERT:
            klemmbrettspeichern(false);
            return true;
        case 'V':
            klemmbrettladen();
            return true;
        case 'A':
            allesmarkieren();
            return true;
        default:
            return false;
        }
    }
    if (shift) {
        if (vk == platform::VK_INSERT)
            return klemmbrettladen();
        if (vk == platform::VK_DELETE)
            return klemmbrettspeichern(true);
        if (vk == platform::VK_BACK && tasten.alt())
            return redoausfuehren();
    } else if (vk == platform::VK_BACK && tasten.alt()) {
        return undoausfuehren();
    }
    if (vk == platform::VK_DELETE) {
        bool etwas = false;
        if (auswahlloeschen(etwas))
            return etwas;
        return objektuntercursorloeschen();
    }
    return false;
}

bool tmincad::rechtsoben(int, int)
{
    const Undoknoepfe knoepfe(*this);
    if (!fbinaktiv)
        return false;
    // During a left drag the right button is swallowed, its release as its
    // press: taking the selection away there would leave a move half done.
    if (lbuttonunten)
        return true;
    aendereitems();
    rbuttonunten = false;
    bool auswahlweg = false;
    for (qint32 i = 0; i < CObjektliste.count() && !auswahlweg; ++i)
        auswahlweg = CObjektliste.get(i)->janein == 1 && !CObjektliste.get(i)->geloescht;
    if (auswahlweg)
        auswahlaufheben();
    if (bildneuzeichnen) {
        // A picture was dragged: its frame is only outlined until now.
        bildneuzeichnen = false;
        neuzeichnen();
    } else if (aktlinie != 0 || akttext != 0 || auswahlweg) {
        // A dragged line or text, or a selection frame to take off the
        // screen: the window is drawn again.
        neuzeichnen();
    }
    return true;
}
