/*
 * Turns texts into the measures a dialog control needs and adjusts templates and edits of an open
 * dialog. While controls are added, captions yield widths and initial numbers yield decimals and
 * exponent digits; template building then picks control types and scales boxes. With the dialog
 * open, edits are cut to length or have a typed expression replaced by its value. The functions
 * share no state and work on what the caller passes.
 */
#include "dialogs/dialoghelpers.h"

#include "base/ausdruck.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "platform/application.h"
#include "platform/screen.h"

#include <cstdlib>

namespace dialoghelpers
{

QString ohneendblanks(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString ohnemnemonic(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // Skipping the mark and then copying whatever follows keeps the second of a pair, and a
        // lone mark at the end survives: "A&&B&" gives "A&B&".
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

int beschriftungsbreite(const QString& text)
{
    const int w = std::max(1, platform::screenMetrics().dialogBaseWidth);
    // The factor is 1 up to a base width of 8 and shrinks above it: at 16, "&Save" counts 4
    // characters and gives 0.5 * 4 * 8 = 16.
    const double f = double(std::min(8, w)) / w;
    int laenge = int(text.size());
    if (text.contains(QLatin1Char('&')))
        --laenge;
    return gerade(f * laenge * 8);
}

void zahlformat(const QString& text, int& kommastellen, int& myexpoformat)
{
    QString t = text.trimmed().toLower();
    const int e = int(t.lastIndexOf(QLatin1Char('e')));
    if (e >= 0) {
        qint32 exponent = 0;
        if (!textzuint(t.mid(e + 1), exponent, true))
            exponent = 0;
        // The sign is dropped, so "1e-05" gives 5; an unreadable exponent gives 0, which still
        // selects exponent form.
        myexpoformat = std::abs(exponent);
        t = t.left(t.indexOf(QLatin1Char('e')));
    }
    int punkt = int(t.indexOf(QLatin1Char('.')));
    if (punkt < 0)
        punkt = int(t.indexOf(QLatin1Char(',')));
    // Without a point or comma `kommastellen` keeps the caller's value.
    if (punkt >= 0)
        kommastellen = int(t.size()) - punkt - 1;
}

void skalieren(platform::DialogTemplate& t, double sx, double sy)
{
    for (platform::DialogControl& d : t.controls) {
        d.x = gerade(d.x * sx);
        d.cx = gerade(d.cx * sx);
        d.y = gerade(d.y * sy);
        d.cy = gerade(d.cy * sy);
    }
}

void textkuerzen(platform::TemplateDialog& dlg, int id, int laenge, int lesegrenze)
{
    // `lesegrenze` must exceed `laenge`, or the shortened copy never counts as too long.
    const QString text = dlg.text(id).left(lesegrenze);
    if (text.size() <= laenge)
        return;
    dlg.setText(id, text.left(std::max(0, laenge)));
    const int fokus = dlg.focusId();
    if (fokus != 0)
        dlg.setCursorPosition(fokus, int(dlg.text(fokus).size()));
    platform::beep();
}

bool ausdruckeinsetzen(platform::TemplateDialog& dlg, int id, const QString& text, int kommastellen,
                       int myexpoformat, int (*pruefe)(const QString&))
{
    QString wert;
    // Exponent digits add to the precision, -1 counting as none: 2 decimals and 3 exponent digits
    // ask for 5.
    berechneausdruck(text, quint8(std::clamp(kommastellen + std::max(0, myexpoformat), 0, 255)), false, wert);
    // `pruefe` returns 0 for a valid number; on failure the edit stays untouched.
    if (wert.isEmpty() || pruefe(wert) != 0)
        return false;
    double v = 0;
    if (myexpoformat >= 0 && textzureal(wert, v, false))
        wert = realzutextexp(kommastellen, v);
    dlg.setText(id, wert);
    dlg.setCursorPosition(id, int(wert.size()));
    return true;
}

// `anheben` is written only for edits, so the caller must initialise it.
bool grundsteuerung(int art, bool radio, platform::DialogControl& d, int& anheben)
{
    using platform::DialogControlType;
    switch (art) {
    case 1:
        d.type = DialogControlType::Text;
        return true;
    case 2:
    case 3:
    case 4:
        d.type = DialogControlType::Edit;
        d.tabStop = true;
        anheben = 2;
        return true;
    case 5:
    case 6:
        d.type = radio ? DialogControlType::RadioButton : DialogControlType::CheckBox;
        d.tabStop = true;
        return true;
    case 7:
    case 9:
        d.type = DialogControlType::PushButton;
        d.tabStop = true;
        return true;
    case 8:
        d.type = DialogControlType::DefaultButton;
        d.tabStop = true;
        return true;
    default:
        return false;
    }
}

} // namespace dialoghelpers

platform::DialogControl formsteuerung(int id, platform::DialogControlType type, const QString& text, int x, int y,
                                      int cx, int cy)
{
    platform::DialogControl c;
    c.id = id;
    c.type = type;
    c.text = text.isEmpty() ? text : uebersetzedialogtext(text);
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.tabStop = type != platform::DialogControlType::Text && type != platform::DialogControlType::GroupBox;
    return c;
}
