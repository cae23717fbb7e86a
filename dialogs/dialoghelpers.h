#pragma once
// Pieces shared by the two dialog engines: the record engine (dialogp.cpp)
// and the class-based builder (dialogbuilder.cpp). Both keep their controls
// in slots 1..anz with the same coordinate fields (x1, x2, y1, y2 in caller
// units) and their frames in slots 1..anzumrahmung (xl, yo, xr, yu), so the
// layout steps below are templates over either slot type.
//
// Contents:
//   gerade, ohneendblanks, ohnemnemonic    - small text and number helpers
//   beschriftungsbreite, zahlformat        - what an added control takes from its text
//   rahmeneinschliessen, verschieben,
//   aufbildschirm, rahmensteuerungen,
//   skalieren                              - layout and template steps
//   schliessanfrage                        - what a test responder sees
//   grundsteuerung, leeresteuerung,
//   steuerungsbox                          - one control's template entry
//   abbruchknopf, textkuerzen, partnerregeln,
//   ausdruckeinsetzen                      - reactions of the open dialog
//   formsteuerung                          - one control of a form built directly
#include "platform/templatedialog.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace dialoghelpers
{

/// Nearest whole number, an exact half to the even neighbour.
inline int gerade(double v) { return static_cast<int>(std::nearbyint(v)); }

/// The text without its trailing blanks.
QString ohneendblanks(const QString& s);

/// A caption's mnemonic mark removed ("&&" stays one "&").
QString ohnemnemonic(const QString& text);

/// Width in caller units of a caption at the screen's dialog base width; a
/// mnemonic mark takes no room.
int beschriftungsbreite(const QString& text);

/// The decimals and the exponent digits a real-number field takes from its
/// initial text ("1.25": 2 decimals; "1.5E03": 1 decimal, 3 exponent
/// digits). `myexpoformat` stays as it is when the text has no exponent.
void zahlformat(const QString& text, int& kommastellen, int& myexpoformat);

/// Widens the box (minx, miny, maxx, maxy) to take in frames 1..anz; a
/// frame's title row lies above its box and does not count.
template <class Frames>
void rahmeneinschliessen(const Frames& r, int anz, int& minx, int& miny, int& maxx, int& maxy)
{
    for (int k = 1; k <= anz; ++k) {
        const auto& f = r[size_t(k)];
        minx = std::min(minx, f.xl);
        maxx = std::max(maxx, f.xr);
        miny = std::min(miny, f.yo + 16);
        maxy = std::max(maxy, f.yu);
    }
}

/// Moves the boxes of controls 1..anz and frames 1..anzrahmen by (-dx, -dy).
template <class Items, class Frames>
void verschieben(Items& a, int anz, Frames& r, int anzrahmen, int dx, int dy)
{
    for (int i = 1; i <= anz; ++i) {
        auto& c = a[size_t(i)];
        c.x1 -= dx;
        c.x2 -= dx;
        c.y1 -= dy;
        c.y2 -= dy;
    }
    for (int k = 1; k <= anzrahmen; ++k) {
        auto& f = r[size_t(k)];
        f.xl -= dx;
        f.xr -= dx;
        f.yo -= dy;
        f.yu -= dy;
    }
}

/// Squeezes a dialog box larger than the screen: a far edge (`xb2`, `yb2`)
/// beyond `breite` or `hoehe` becomes that size, and every control and
/// frame is scaled on that axis by the same factor.
template <class Items, class Frames>
void aufbildschirm(int& xb2, int& yb2, int breite, int hoehe, Items& a, int anz, Frames& r, int anzrahmen)
{
    if (xb2 > breite && xb2 > 0) {
        const double fx = double(breite) / xb2;
        xb2 = breite;
        for (int i = 1; i <= anz; ++i) {
            a[size_t(i)].x1 = gerade(a[size_t(i)].x1 * fx);
            a[size_t(i)].x2 = gerade(a[size_t(i)].x2 * fx);
        }
        for (int k = 1; k <= anzrahmen; ++k) {
            r[size_t(k)].xl = gerade(r[size_t(k)].xl * fx);
            r[size_t(k)].xr = gerade(r[size_t(k)].xr * fx);
        }
    }
    if (yb2 > hoehe && yb2 > 0) {
        const double fy = double(hoehe) / yb2;
        yb2 = hoehe;
        for (int i = 1; i <= anz; ++i) {
            a[size_t(i)].y1 = gerade(a[size_t(i)].y1 * fy);
            a[size_t(i)].y2 = gerade(a[size_t(i)].y2 * fy);
        }
        for (int k = 1; k <= anzrahmen; ++k) {
            r[size_t(k)].yo = gerade(r[size_t(k)].yo * fy);
            r[size_t(k)].yu = gerade(r[size_t(k)].yu * fy);
        }
    }
}

/// Adds a group box for each of frames 1..anz; frame k gets the id
/// `idbasis` + k (the ids after the controls').
template <class Frames>
void rahmensteuerungen(platform::DialogTemplate& t, const Frames& r, int anz, int idbasis)
{
    for (int k = 1; k <= anz; ++k) {
        const auto& f = r[size_t(k)];
        platform::DialogControl d;
        d.id = idbasis + k;
        d.type = platform::DialogControlType::GroupBox;
        d.text = f.txt;
        d.x = gerade((f.xl + 20) / 2.0);
        d.y = gerade((f.yo + 20) / 2.0);
        d.cx = gerade((f.xr - f.xl) / 2.0);
        d.cy = gerade((f.yu - f.yo) / 2.0);
        t.controls.push_back(d);
    }
}

/// The template type of the control kinds both engines build alike: 1 a
/// text, 2 to 4 an edit (`anheben` becomes 2, the units it stands above its
/// box), 5 and 6 a check box or, in a radio group (`radio`), a radio
/// button, 7 and 9 a push button, 8 the default button. Tab reaches all of
/// them but the text. False for any other kind, d and `anheben` untouched.
bool grundsteuerung(int art, bool radio, platform::DialogControl& d, int& anheben);

/// A control of a kind the engine does not build: an anchor with no text
/// and no size at the slot's place.
template <class Item> void leeresteuerung(platform::DialogControl& d, Item& c)
{
    d.type = platform::DialogControlType::Anchor;
    c.stri.clear();
    c.x2 = c.x1;
    c.y2 = c.y1;
}

/// Places control d on the box of slot c (caller units, two to a dialog
/// unit, after the 20 units of margin), `anheben` units higher and
/// `zusatzhoehe` units taller than the box.
template <class Item> void steuerungsbox(platform::DialogControl& d, const Item& c, int anheben, int zusatzhoehe)
{
    d.x = (c.x1 + 20) / 2;
    d.y = (c.y1 + 20 - anheben) / 2;
    d.cx = (c.x2 - c.x1) / 2;
    d.cy = (c.y2 - c.y1 + zusatzhoehe) / 2;
}

/// Scales the position and size of every control by the base-unit factors.
void skalieren(platform::DialogTemplate& t, double sx, double sy);

/// What a test responder sees of a dialog: its title, its texts (kind 1)
/// and its closing buttons (kinds 7 to 9) among controls 1..anz; the
/// buttons' command ids go to `knopfids`.
template <class Items>
platform::ModalRequest schliessanfrage(const QString& titel, const Items& a, int anz,
                                       std::vector<int>& knopfids)
{
    platform::ModalRequest request;
    request.title = titel;
    QStringList texte;
    for (int i = 1; i <= anz; ++i) {
        const auto& c = a[size_t(i)];
        if (c.art == 1 && !c.stri.isEmpty())
            texte << c.stri;
        if (c.art >= 7 && c.art <= 9) {
            request.buttons << ohnemnemonic(c.stri);
            knopfids.push_back(100 + i);
        }
    }
    request.text = texte.join(QLatin1Char('\n'));
    return request;
}

/// The result of Escape or the close box: the first cancel button (kind 7)
/// among controls 1..anz; without one, 1 and `keincancelbutton` set.
template <class Items> int abbruchknopf(const Items& a, int anz, bool& keincancelbutton)
{
    for (int i = 1; i <= anz; ++i)
        if (a[size_t(i)].art == 7)
            return i;
    keincancelbutton = true;
    return 1;
}

/// Cuts the text of edit `id` (read up to `lesegrenze` characters) to
/// `laenge` characters, with a beep, when it has grown longer.
void textkuerzen(platform::TemplateDialog& dlg, int id, int laenge, int lesegrenze);

/// The partner rules of a check box just clicked (`an`: its state now):
/// `verkn` takes the opposite state, `invverknoder` is checked and
/// `verknoder` cleared. Partners outside 1..anz are ignored.
template <class Item> void partnerregeln(platform::TemplateDialog& dlg, const Item& c, int anz, bool an)
{
    auto partner = [&](int p) { return p > 0 && p <= anz; };
    if (partner(c.verkn))
        dlg.setChecked(100 + c.verkn, !an);
    if (partner(c.invverknoder) && !dlg.isChecked(100 + c.invverknoder))
        dlg.setChecked(100 + c.invverknoder, true);
    if (partner(c.verknoder) && dlg.isChecked(100 + c.verknoder))
        dlg.setChecked(100 + c.verknoder, false);
}

/// Evaluates an expression typed into number edit `id`. When its value
/// passes `pruefe`, the edit shows it (in exponent form where
/// `myexpoformat` >= 0) for confirmation and the result is true; false when
/// the expression gives no valid number. Whole-number edits pass
/// `kommastellen` 0 and `myexpoformat` -1.
bool ausdruckeinsetzen(platform::TemplateDialog& dlg, int id, const QString& text, int kommastellen,
                       int myexpoformat, int (*pruefe)(const QString&));

} // namespace dialoghelpers

/// One control of a form built directly as a template (positions and sizes
/// in dialog units), its text through the dialog translation; every
/// control but texts and group boxes is reached with Tab.
platform::DialogControl formsteuerung(int id, platform::DialogControlType type, const QString& text, int x, int y,
                                      int cx, int cy);
