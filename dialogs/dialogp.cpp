/*
 * Describes a dialog as numbered items in one record, turns that record into a platform template
 * and runs it modally. A caller starts with tdialoginit, adds items, frames and groups, has
 * tdialoganordnen fit the box around them, and then calls tdialogdoit. While the dialog is open,
 * Prozedur answers clicks and grid keys; closing through an item of art 8 or 9 checks the fields
 * and writes texts and check states back into the same record. The caption lives outside the
 * record in g_titel, so one dialog can be described at a time.
 */
#include "dialogs/dialogp.h"

#include "base/dateiliste.h"

#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/dialoghelpers.h"
#include "dialogs/dialogtexte.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"

#include <algorithm>

using namespace dialoghelpers;

namespace
{

tdialog g_dialog;
bool g_laeuft = false;
QString g_titel;         // the caption of the dialog being described
QString g_standardtitel; // the caption without tdialogtitel

// At least 1, because tdialoganordnen divides by it.
int basisbreite() { return std::max(1, platform::screenMetrics().dialogBaseWidth); }

/// The font of the record dialogs: Arial where the system's language is
/// not a West-European one.
platform::DialogFont schrift()
{
    return keinwesteuropsprache() ? platform::DialogFont::Arial9 : platform::DialogFont::SansSerif8;
}

// A zero in the first slot switches the whole group off, whatever the later slots hold. The range
// test on n is needed because the cast wraps: 256 would become 0 and match an empty slot.
bool ingruppe(const std::array<std::uint8_t, 9>& g, int n)
{
    if (g[0] == 0)
        return false;
    return std::find(g.begin(), g.end(), std::uint8_t(n)) != g.end() && n >= 1 && n <= 255;
}

/// The dialog procedure of the record engine.
class Prozedur : public platform::DialogProcedure
{
  public:
    explicit Prozedur(tdialog& d) : d(d) {}

    bool initDialog(platform::TemplateDialog& dlg) override
    {
        // The starting state comes from art, not from sch, so writing sch after tdialogadd does
        // not change what is shown.
        for (int i = 1; i <= d.anz; ++i) {
            if (d.a[size_t(i)].art == 5)
                dlg.setChecked(100 + i, true);
            else if (d.a[size_t(i)].art == 6)
                dlg.setChecked(100 + i, false);
        }
        // tdialogdefdeltaedit stores its limits unchecked; they are clamped here, where anz is
        // final, because keyDown relies on them.
        d.deltaeditfirst = std::max(d.deltaeditfirst, 1);
        d.deltaeditlast = std::min(d.deltaeditlast, d.anz);
        if (d.deltaedit > 1)
            for (int i = 1; i <= d.anz; ++i)
                if (eingabe(i))
                    dlg.hookKeys(100 + i);
        // Swatches.
        const int w = std::min(8, dialogbasisbreite), h = std::min(16, dialogbasishoehe);
        for (int i = 1; i <= d.anz; ++i) {
            const rdialog& c = d.a[size_t(i)];
            // With laengestr 5, w 8 and h 16 the swatch is 36 by 20. The colour is packed as
            // 0xRRGGBB, so 255, 128, 0 gives 0xFF8000.
            if (c.art == 10)
                dlg.setSwatch(100 + i, 0, 0, c.laengestr * w - 4, (3 * h) / 2 - 4,
                              (quint32(c.r) << 16) | (quint32(c.g) << 8) | c.b);
        }
        // A dialog of only check boxes and buttons starts on its default button.
        bool nurknoepfe = d.anz > 0;
        // The last item with art 8 wins. A single label or edit field clears nurknoepfe, and then
        // no focus is set here.
        int standard = 0;
        for (int i = 1; i <= d.anz; ++i) {
            const int art = d.a[size_t(i)].art;
            nurknoepfe = nurknoepfe && art >= 5 && art <= 9;
            if (art == 8)
                standard = i;
        }
        if (nurknoepfe && standard > 0) {
            dlg.setFocus(100 + standard);
            return false;
        }
        return true;
    }

    void rightButtonDown(platform::TemplateDialog& dlg) override
    {
        if (d.dgwparam >= 1)
            dlg.sendCommand(100 + d.dgwparam);
    }

    void command(platform::TemplateDialog& dlg, int id) override
    {
        if (id == platform::kCancelCommand) {
            // This path bypasses schliessen, so fields and check boxes are not read back; an item
            // with art 7 ends the dialog the same way.
            dlg.end(abbruchknopf(d.a, d.anz, d.keincancelbutton));
            return;
        }
        const int n = id - 100;
        if (n < 1 || n > d.anz)
            return;
        rdialog& c = d.a[size_t(n)];
        switch (c.art) {
        case 7:
            dlg.end(n);
            return;
        case 4:
            textkuerzen(dlg, id, c.laengestr, 1000);
            return;
        case 5:
        case 6:
            schalter(dlg, n);
            return;
        case 8:
        case 9:
            schliessen(dlg, n);
            return;
        default:
            return;
        }
    }

    void keyDown(platform::TemplateDialog& dlg, int id, int vk, bool shift) override
    {
        // With Shift held the keys keep their usual meaning of extending the selection inside the
        // field.
        if (d.deltaedit <= 0 || shift)
            return;
        const int n = id - 100, F = d.deltaeditfirst, L = d.deltaeditlast, dd = d.deltaedit;
        // The one place that moves the focus: a target outside the grid or one that is not an edit
        // field is ignored, so the searches below may stop on an unsuitable item. Selecting the
        // whole text lets typing replace it.
        auto gehe = [&](int j) {
            if (j >= F && j <= L && eingabe(j)) {
                dlg.setFocus(100 + j);
                dlg.setSelection(100 + j, 0, int(dlg.text(100 + j).size()));
            }
        };
        switch (vk) {
        case platform::VK_END:
            // The remainder of n - F by dd is the column. With F = 1 and dd = 3, item 4 is in
            // column 0 and jumps to 4 + 2 = 6; in the last column nothing happens. Items that are
            // not edit fields are skipped backwards.
            if (n + 1 <= L && ((n - F) % dd) != dd - 1) {
                int j = n + (dd - 1 - (n - F) % dd);
                while (j > F && !eingabe(j))
                    --j;
                gehe(j);
            }
            break;
        case platform::VK_HOME:
            if (n - 1 >= F) {
                // Subtracting the column gives the row's first item: with F = 1 and dd = 3, item 6
                // is in column 2 and goes to 4.
                int j = n - (n - F) % dd;
                while (j < L && !eingabe(j))
                    ++j;
                gehe(j);
            }
            break;
        case platform::VK_NEXT:
            if (n + dd <= L) {
                int j = n;
                // Whole rows are added, so the column is kept: with L = 9 and dd = 3, item 2 goes
                // through 5 to 8. There is no search for a neighbour if that item is not an edit
                // field.
                while (j + dd <= L)
                    j += dd;
                gehe(j);
            }
            break;
        case platform::VK_PRIOR:
            if (n - dd >= F) {
                int j = n;
                while (j - dd >= F)
                    j -= dd;
                gehe(j);
            }
            break;
        case platform::VK_DOWN:
            if (n + dd <= L) {
                // Starts one row down in the same column and then searches forward, possibly into
                // later columns or rows. When no row is left below, vorbutton is clicked instead,
                // if set.
                int j = n + dd;
                while (j < L && !eingabe(j))
                    ++j;
                gehe(j);
            } else if (d.vorbutton > 0) {
                dlg.sendCommand(100 + d.vorbutton);
            }
            break;
        case platform::VK_UP:
            if (n - dd >= F) {
                int j = n - dd;
                while (j > F && !eingabe(j))
                    --j;
                gehe(j);
            } else if (d.zurbutton > 0) {
                dlg.sendCommand(100 + d.zurbutton);
            }
            break;
        case platform::VK_LEFT:
            // The field is left only with the cursor at its start and nothing selected, so Left
            // still works inside the text. As gehe selects the text it arrives at, the next Left
            // does not leave a filled field at once.
            if (n - 1 >= F && dlg.cursorPosition(id) == 0 && dlg.selectionLength(id) == 0) {
                int j = n - 1;
                while (j > F && !eingabe(j))
                    --j;
                gehe(j);
            }
            break;
        case platform::VK_RIGHT:
            if (n + 1 <= L && dlg.selectionLength(id) == 0 &&
                dlg.cursorPosition(id) == int(dlg.text(id).size())) {
                int j = n + 1;
                while (j < L && !eingabe(j))
                    ++j;
                gehe(j);
            }
            break;
        default:
            break;
        }
    }

  private:
    // Art 2 is a whole number, 3 a real number and 4 free text; the bounds test lets callers pass
    // numbers outside the record.
    bool eingabe(int i) const
    {
        return i >= 1 && i <= d.anz && d.a[size_t(i)].art >= 2 && d.a[size_t(i)].art <= 4;
    }

    // Applies the partner rules first and the two groups afterwards, so the group rule has the
    // last word. A click that unchecked a group member is undone, so a group cannot be emptied by
    // clicking; the other checked members are then cleared.
    void schalter(platform::TemplateDialog& dlg, int n)
    {
        partnerregeln(dlg, d.a[size_t(n)], d.anz, dlg.isChecked(100 + n));
        for (const auto* g : {&d.nn, &d.kk}) {
            if (!ingruppe(*g, n))
                continue;
            if (!dlg.isChecked(100 + n))
                dlg.setChecked(100 + n, true);
            for (std::uint8_t m : *g)
                if (m != 0 && m != n && m <= d.anz && dlg.isChecked(100 + m))
                    dlg.setChecked(100 + m, false);
        }
    }

    // Reads the items back in order and ends the dialog only if all number fields pass. On the
    // first failure it returns with the dialog still open; items before that one have already been
    // stored in the record, later ones have not.
    void schliessen(platform::TemplateDialog& dlg, int n)
    {
        int k = 0;
        for (int i = 1; i <= d.anz; ++i) {
            rdialog& c = d.a[size_t(i)];
            const int id = 100 + i;
            if (c.art == 5 || c.art == 6) {
                c.sch = dlg.isChecked(id);
                continue;
            }
            if (!eingabe(i))
                continue;
            // Counts edit fields, not items, for the message: if items 1 and 3 are labels and 2
            // and 4 are fields, an error in item 4 is reported as number 2.
            ++k;
            const QString text = dlg.text(id).left(1000);
            const QString anfang = dialogganzuebersetzen(QStringLiteral("Eingabefehler in Eingabebox Nr. ")) +
                                   QString::number(k) + QStringLiteral(" !");
            if (c.art == 4) {
                c.stri = text;
                c.stri.remove(QLatin1Char('\n'));
                continue;
            }
            const bool ganz = c.art == 2;
            const int pruefung = ganz ? pruefeint(text) : pruefereal(text);
            const QString titel = ganz ? QStringLiteral("Ganze Zahl") : QStringLiteral("Reelle Zahl");
            if (pruefung == 0) {
                c.stri = text;
                continue;
            }
            if (pruefung == 2) {
                platform::beep();
                meldungok(titel,
                          anfang + QStringLiteral(" Zahl ist zu groß (maximal ") +
                              (ganz ? QStringLiteral("32767)") : QStringLiteral("1E38)")),
                          platform::MessageIcon::Information);
                return;
            }
            // Text that is neither a valid number nor too large is tried as an expression. If that
            // succeeds the dialog still stays open, and a further click on the button checks the
            // field again.
            if (ganz ? ausdruckeinsetzen(dlg, id, text, 0, -1, pruefeint)
                     : ausdruckeinsetzen(dlg, id, text, c.kommastellen, c.myexpoformat, pruefereal))
                return;
            platform::beep();
            meldungok(titel, anfang, platform::MessageIcon::Information);
            return;
        }
        dlg.end(n);
    }

    // The caller's record, not a copy: this is how results reach the caller.
    tdialog& d;
};

} // namespace

tdialog* dialog = &g_dialog;

void tdialogstandardtitel(const QString& titel) { g_standardtitel = titel; }
bool tdialoglaeuft() { return g_laeuft; }

// Must come before the other calls, since it also resets the caption and the links between items.
// Texts, kinds and positions in the slots are left over from the last dialog until tdialogadd
// overwrites them; setting anz to 0 puts them out of use.
void tdialoginit(tdialog& d)
{
    d.edit_zusatzbreite = 0;
    d.keincancelbutton = false;
    d.dgwparam = d.anz = d.anzumrahmung = 0;
    d.xb1 = d.yb1 = d.xb2 = d.yb2 = 0;
    d.deltaedit = d.deltaeditlast = 0;
    d.vorbutton = d.zurbutton = 0;
    d.deltaeditfirst = 1;
    g_titel = g_standardtitel;
    d.darfnachwmpaint = d.darfnachwmpaint_global;
    d.nn.fill(0);
    d.kk.fill(0);
    for (rdialog& c : d.a) {
        c.verkn = c.verknoder = c.invverknoder = 0;
        c.istlang = false;
        c.kommastellen = 0;
        c.r = c.g = c.b = 0;
        c.myexpoformat = -1;
    }
}

// Call it after tdialoginit, which puts the standard caption back.
void tdialogtitel(tdialog&, const QString& text, int sc)
{
    g_titel = sc == 0 ? dialogganzuebersetzen(text) : text;
}

int tdialogadd(tdialog& d, int x, int y, const QString& text, int art, int sc)
{
    const int hoehe = platform::screenMetrics().fullScreenClientHeight;
    // Small screens shrink the layout: at a client height of 299, x = 120 becomes 120 * 300 / 400
    // = 90. The box margins added below are not scaled.
    if (hoehe < 399) {
        x = gerade(x * (hoehe + 1) / 400.0);
        y = gerade(y * (hoehe + 1) / 400.0);
    }
    if (d.anz >= kMaxRecordItems)
        return 0; // the record is full: the item is dropped
    ++d.anz;
    rdialog& c = d.a[size_t(d.anz)];
    c.lang_kurz_laenge = 0;
    QString t = text;
    // The text of edit fields is data, so it is not translated.
    if (sc == 0 && art != 2 && art != 3 && art != 4)
        t = dialogganzuebersetzen(t);
    // Kinds 15 and 16 are check boxes without a label. They turn into 5 and 6 before the next
    // test, which leaves them with a single blank as text.
    if (art == 15 || art == 16) {
        t.clear();
        art -= 10;
    }
    c.art = art;
    if (art == 5 || art == 6) {
        t = QLatin1Char(' ') + t.trimmed();
        c.sch = art == 5;
    }
    c.stri = t;
    c.x = x;
    c.y = y;
    // The box reaches 8 left of the anchor, 22 above and 3 below: y = 40 gives 18 to 43.
    c.x1 = x - 8;
    c.y1 = y - 22;
    c.y2 = y + 3;
    c.x2 = x + beschriftungsbreite(t) + d.edit_zusatzbreite + 8;
    if (art == 5 || art == 6)
        c.x2 += 16;
    if (art == 3)
        zahlformat(t, c.kommastellen, c.myexpoformat);
    c.laengestr = int(t.size());
    return d.anz;
}

int tdialogaddlang(tdialog& d, int x, int y, const QString& text, int art, int breite, int laenge, int sc)
{
    const int nr = tdialogadd(d, x, y, text, art, sc);
    // Nothing was added, and slot 0 is not an item, so it must not be written.
    if (nr == 0)
        return 0;
    rdialog& c = d.a[size_t(nr)];
    // The given width replaces the one taken from the text: 20 characters make the box end at c.x
    // + 168.
    c.x2 = c.x + breite * 8 + 8;
    c.lang_kurz_laenge = breite;
    c.istlang = true;
    c.laengestr = std::min(laenge, 253);
    return nr;
}

void tdialogaddumrahmung(tdialog& d, int x, int y, int breite, int yunten, const QString& titel, int sc)
{
    if (d.anzumrahmung >= kMaxRecordFrames)
        return; // no room for another frame
    ++d.anzumrahmung;
    rumrahmung& r = d.umrahmung[size_t(d.anzumrahmung)];
    r.txt = sc == 0 ? dialogganzuebersetzen(titel) : titel;
    // The frame lies 4 outside the box of an item at x, and its top is 22 above the box of an item
    // at y.
    r.xl = x - 12;
    r.yo = y - 44;
    r.xr = x + breite * 8 + 8;
    r.yu = yunten + 10;
}

void tdialogsetzefarbe(tdialog& d, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (d.anz < 1)
        return;
    rdialog& c = d.a[size_t(d.anz)];
    c.r = r;
    c.g = g;
    c.b = b;
}

void tdialogverkn(tdialog& d, int i1, int i2)
{
    // Checked against the array, not against anz, so two items can be linked before they are
    // added; tdialogadd leaves the link alone.
    if (i1 < 1 || i1 > kMaxRecordItems || i2 < 1 || i2 > kMaxRecordItems)
        return;
    d.a[size_t(i1)].verknoder = i2;
    d.a[size_t(i2)].verknoder = i1;
}

void tdialognureiner(tdialog& d, const std::array<int, 9>& items)
{
    // The slots are bytes, so a number such as 300 is stored as 0 instead of wrapping to 44. The
    // first entry must be a real item, because ingruppe takes a zero there as an empty group.
    for (size_t i = 0; i < items.size(); ++i)
        d.nn[i] = items[i] >= 1 && items[i] <= 255 ? std::uint8_t(items[i]) : 0;
}

void tdialogdefdeltaedit(tdialog& d, int first, int last, int delta)
{
    d.deltaeditfirst = first;
    d.deltaeditlast = last;
    d.deltaedit = delta;
}

void tdialogdarfwmpaint(tdialog& d, bool darf) { d.darfnachwmpaint = darf; }

void tdialoganordnen(tdialog& d)
{
    const int w = basisbreite();
    // Converts measured widths to caller units: with w = 10 the factor is 0.8, so a text measured
    // as 100 counts as 80, plus 24 of room.
    const double f = double(std::min(8, w)) / w;
    // Measuring an empty text tells whether measuring works at all; if not, widths are estimated
    // at 8 per character.
    const bool kontext = platform::measureDialogText(QString()).has_value();
    if (kontext) {
        for (int i = 1; i <= d.anz; ++i) {
            rdialog& c = d.a[size_t(i)];
            if (c.art != 1 && c.art != 5 && c.art != 6)
                continue;
            if (const std::optional<int> e = platform::measureDialogText(c.stri.left(255), schrift()))
                c.x2 = c.x + gerade(f * *e) + 3 * std::min(8, w);
        }
    }
    const platform::ScreenMetrics& m = platform::screenMetrics();
    int minx = m.fullScreenClientWidth, miny = m.fullScreenClientHeight, maxx = 0, maxy = 0;
    for (int i = 1; i <= d.anz; ++i) {
        const rdialog& c = d.a[size_t(i)];
        minx = std::min(minx, c.x);
        miny = std::min(miny, c.y);
        maxy = std::max(maxy, c.y);
        if ((c.art == 1 || c.art == 5 || c.art == 6) && kontext)
            maxx = std::max(maxx, c.x2);
        else if (c.istlang)
            maxx = std::max(maxx, c.x + c.lang_kurz_laenge * 8);
        else
            maxx = std::max(maxx, c.x + int(c.stri.size()) * 8);
    }
    // Frames have to be counted in before the margin of 16 is added on each side.
    rahmeneinschliessen(d.umrahmung, d.anzumrahmung, minx, miny, maxx, maxy);
    minx -= 16;
    miny -= 16;
    maxx += 16;
    maxy += 16;
    d.xb1 = d.yb1 = 20;
    // Items from 100 to 300 give minx 84 and maxx 316, so xb2 is 252.
    d.xb2 = maxx - minx + 20;
    d.yb2 = maxy - miny + 20;
    verschieben(d.a, d.anz, d.umrahmung, d.anzumrahmung, minx, miny);
}

namespace
{

platform::DialogTemplate vorlage(tdialog& d)
{
    using platform::DialogControlType;
    const platform::ScreenMetrics& m = platform::screenMetrics();
    d.xb1 = std::max(d.xb1, 5);
    d.yb1 = std::max(d.yb1, 5);
    aufbildschirm(d.xb2, d.yb2, m.fullScreenClientWidth, m.fullScreenClientHeight, d.a, d.anz, d.umrahmung,
                  d.anzumrahmung);
    // The box grows by 3 on each side: 20 to 252 gives 238, and cx becomes (238 + 20) / 2 = 129.
    // Halving turns pixels into dialog units for an 8 by 16 base.
    const int breite = (d.xb2 + 3) - (d.xb1 - 3);
    const int hoehe = (d.yb2 + 3) - (d.yb1 - 3);
    const double sx = std::min(8, dialogbasisbreite) / 8.0, sy = std::min(16, dialogbasishoehe) / 16.0;
    platform::DialogTemplate t;
    t.title = g_titel;
    t.closeBox = true;
    t.cx = (breite + 20) / 2;
    t.cy = (hoehe + 20) / 2;
    t.font = schrift();
    d.editakt = 0;
    for (int i = 1; i <= d.anz && d.editakt == 0; ++i)
        if (d.a[size_t(i)].art >= 2 && d.a[size_t(i)].art <= 4)
            d.editakt = i;
    for (int n = 1; n <= d.anz; ++n) {
        rdialog& c = d.a[size_t(n)];
        platform::DialogControl k;
        k.id = 100 + n;
        int e = 0;
        if (!grundsteuerung(c.art, ingruppe(d.nn, n) || ingruppe(d.kk, n), k, e))
            leeresteuerung(k, c);
        k.text = ohneendblanks(c.stri);
        steuerungsbox(k, c, e, 0);
        t.controls.push_back(k);
    }
    // Frame numbering builds on the last item's id; command ignores ids above 100 + anz.
    rahmensteuerungen(t, d.umrahmung, d.anzumrahmung, 100 + d.anz);
    t.cx = gerade(t.cx * sx);
    t.cy = gerade(t.cy * sy);
    // Scaling comes last so that it covers the frames as well as the items.
    skalieren(t, sx, sy);
    return t;
}

} // namespace

// Blocks until the dialog ends. The caption and layout are fixed when vorlage builds the template,
// so they must be complete before this call; nr is the number passed to dlg.end.
void tdialogdoit(tdialog& d, int& nr)
{
    dateidialogaktiv = !d.darfnachwmpaint;
    const platform::DialogTemplate t = vorlage(d);
    std::vector<int> knopfids;
    platform::ModalRequest request = schliessanfrage(g_titel, d.a, d.anz, knopfids);
    g_laeuft = true;
    Prozedur prozedur(d);
    nr = platform::runTemplateDialog(t, prozedur, request, knopfids);
    g_laeuft = false;
    dateidialogaktiv = false;
    setzesanduhr(0);
}
