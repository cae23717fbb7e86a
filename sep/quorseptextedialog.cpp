// The dialog in which the user assigns the SEP data fields to the long
// texts A1, A2 and B: a list of the seven fields, one list per long text,
// a waste bin, and drag and drop between them.
#include "sep/quorseptextedialog.h"
#include "base/translate.h"
#include "dialogs/dialoghelpers.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "sep/quorseptexte.h"

#include <algorithm>
#include <vector>

using platform::DialogControl;
using platform::DialogControlType;
using platform::DialogPicture;
using platform::DialogTemplate;
using platform::TemplateDialog;

namespace
{

// The radio buttons and text lists need consecutive ids in the order A1, A2, B, because ids are
// computed from the row number here and turned back into it by subtraction.
constexpr int idRadio(int inr) { return idRadioTextA1 + inr - 1; }
constexpr int idText(int inr) { return idTextA1 + inr - 1; }
/// The long text of a text list, 0 for any other control.
int textVon(int id)
{
    // The 0 serves as "no text list" throughout the form. The table methods take the same 0 for
    // the data-field list and refuse it as a row.
    return id >= idTextA1 && id < idTextA1 + TQuorSepTexte::kZeilen ? id - idTextA1 + 1 : 0;
}

DialogTemplate vorlage()
{
    DialogTemplate t;
    t.title = uebersetzedialogtext(QStringLiteral("Zuordnung Sep zu Langtexten definieren"));
    t.cx = 332;
    t.cy = 146;
    t.controls.push_back(
        formsteuerung(idLabel1, DialogControlType::Text, QStringLiteral("SEP-Datenfelder:"), 8, 6, 76, 10));
    DialogControl felder = formsteuerung(idSepDatenfeld, DialogControlType::ListBox, {}, 8, 18, 76, 96);
    // The data-field list, the waste bin and the three text lists carry this flag; dragOver and
    // drop tell them apart by id.
    felder.dragDrop = true;
    t.controls.push_back(felder);
    t.controls.push_back(
        formsteuerung(idAddButton, DialogControlType::PushButton, QStringLiteral(">>"), 90, 50, 24, 14));
    DialogControl korb =
        formsteuerung(idPapierkorb, DialogControlType::PushButton, QStringLiteral("Papierkorb"), 90, 88, 24, 20);
    korb.dragDrop = true;
    korb.picture = DialogPicture::WasteBin;
    t.controls.push_back(korb);
    const QString namen[] = {QStringLiteral("Text A1"), QStringLiteral("Text A2"), QStringLiteral("Text B")};
    for (int inr = 1; inr <= TQuorSepTexte::kZeilen; ++inr) {
        // The columns start at 120, 190 and 260. Each is 64 wide, so the last ends at 324 within
        // the width of 332.
        const int x = 120 + (inr - 1) * 70;
        t.controls.push_back(
            formsteuerung(idRadio(inr), DialogControlType::RadioButton, namen[inr - 1], x, 6, 64, 10));
        DialogControl liste = formsteuerung(idText(inr), DialogControlType::ListBox, {}, x, 18, 64, 96);
        liste.dragDrop = true;
        t.controls.push_back(liste);
    }
    t.controls.push_back(
        formsteuerung(idOKButton, DialogControlType::DefaultButton, QStringLiteral("&OK"), 8, 124, 50, 14));
    t.controls.push_back(
        formsteuerung(idCanButton, DialogControlType::PushButton, QStringLiteral("&Abbruch"), 64, 124, 50, 14));
    t.controls.push_back(formsteuerung(idStandardButton, DialogControlType::PushButton, QStringLiteral("&Standard"),
                                 218, 124, 50, 14));
    t.controls.push_back(
        formsteuerung(idInfoButton, DialogControlType::PushButton, QStringLiteral("&Info"), 274, 124, 50, 14));
    return t;
}

/// The information box of the form: ten lines and "&OK".
class InfoBox : public platform::DialogProcedure
{
  public:
    // Both the button and the cancel command close the box; other commands are ignored.
    void command(TemplateDialog& dialog, int id) override
    {
        if (id == idOKButton || id == platform::kCancelCommand)
            dialog.end(1);
    }
};

void zeigeinfo()
{
    static const char* const zeilen[] = {
        "Links stehen die SEP-Datenfelder, rechts die Langtexte A1, A2 und B.",
        "Wählen Sie mit \"Text A1\", \"Text A2\" oder \"Text B\" den Langtext, den Sie bearbeiten.",
        "Mit \">>\" oder einem Doppelklick hängen Sie das gewählte Datenfeld an diesen Langtext an.",
        "Jedes Datenfeld steht in einem Langtext höchstens einmal, kann aber in mehreren stehen.",
        "Ein Klick auf den Papierkorb oder die Taste \"Entf\" entfernt den gewählten Eintrag.",
        "Die Reihenfolge in einer Liste ist die Reihenfolge im Langtext.",
        "Beim Interpretieren der SEP-Kurztexte werden die Langtexte",
        "aus der gewählten Auswahl in der gewählten Reihenfolge gebildet.",
        "\"Standard\" stellt die ursprüngliche Zuordnung wieder her.",
        "Drag und Drop funktioniert auch !!!",
    };
    DialogTemplate t;
    t.title = uebersetzedialogtext(QStringLiteral("Info"));
    t.cx = 330;
    // The 10 is the number of text lines and has to follow the array above. The lines advance y
    // from 6 to 116, the button then reaches from 122 to 136, and the height is 144.
    t.cy = 10 * 11 + 34;
    int y = 6;
    int id = 1;
    for (const char* z : zeilen) {
        DialogControl c = formsteuerung(id++, DialogControlType::Text, QString::fromUtf8(z), 8, y, 314, 10);
        t.controls.push_back(c);
        y += 11;
    }
    t.controls.push_back(formsteuerung(idOKButton, DialogControlType::DefaultButton, QStringLiteral("&OK        "),
                                 140, y + 6, 50, 14));
    InfoBox box;
    platform::ModalRequest request;
    request.text = QString::fromUtf8(zeilen[0]);
    // Takes the label from the last control, so the button must be the last one pushed.
    request.buttons = {t.controls.back().text};
    platform::runTemplateDialog(t, box, request, {idOKButton});
}

/// The running form: keeps the lists in step with the table.
class SepTexteForm : public platform::DialogProcedure
{
  public:
    // The form edits the caller's table directly. OK therefore has nothing to copy back, while
    // cancel has to restore the copy taken in initDialog.
    explicit SepTexteForm(TQuorSepTexte& tabelle) : t(tabelle) {}

    bool initDialog(TemplateDialog& dialog) override
    {
        // Filled in code order without gaps, so list row + 1 is the field code. feldVon and
        // hinzufuegen depend on this.
        for (int feld = sdHauptboden; feld <= sdProben; ++feld)
            dialog.addItem(idSepDatenfeld, uebersetzedialogtext(TQuorSepTexte::feldname(feld)));
        dialog.setCurrentIndex(idSepDatenfeld, 0);
        for (int inr = 1; inr <= TQuorSepTexte::kZeilen; ++inr)
            fuellen(dialog, inr, -1);
        // weristaktiv is a public member, so it is brought into 1..3 before it selects a row of
        // the table.
        if (t.weristaktiv < 1 || t.weristaktiv > TQuorSepTexte::kZeilen)
            t.weristaktiv = 1;
        aktivieren(dialog, t.weristaktiv);
        // Taken before the user can edit anything. The copy covers the table alone, not the active
        // text.
        t.sichern();
        for (int inr = 1; inr <= TQuorSepTexte::kZeilen; ++inr)
            dialog.hookKeys(idText(inr));
        dialog.setFocus(idSepDatenfeld);
        return false;
    }

    void command(TemplateDialog& dialog, int id) override
    {
        if (id >= idRadioTextA1 && id < idRadioTextA1 + TQuorSepTexte::kZeilen) {
            aktivieren(dialog, id - idRadioTextA1 + 1);
        } else if (const int inr = textVon(id)) {
            // A command from a text list also makes its text the active one, so the following ">>"
            // or waste bin click applies to the list the user last worked in.
            aktivieren(dialog, inr);
        } else if (id == idAddButton) {
            hinzufuegen(dialog);
        } else if (id == idPapierkorb) {
            // A click on the bin removes the selected entry of the active text; a drop on it goes
            // through drop instead.
            entfernen(dialog, t.weristaktiv);
        } else if (id == idOKButton) {
            dialog.end(1);
        } else if (id == idCanButton || id == platform::kCancelCommand) {
            t.zuruecksetzen();
            dialog.end(0);
        } else if (id == idStandardButton) {
            // Uses the plain default, without the interpreter options. The saved copy is not
            // touched, so cancel still undoes this step too.
            t.standard(false);
            for (int inr = 1; inr <= TQuorSepTexte::kZeilen; ++inr)
                fuellen(dialog, inr, -1);
            // standard() has set the active text back to 1; this brings the radio buttons into
            // line.
            aktivieren(dialog, t.weristaktiv);
        } else if (id == idInfoButton) {
            zeigeinfo();
        }
    }

    void doubleClick(TemplateDialog& dialog, int id) override
    {
        if (id == idSepDatenfeld)
            hinzufuegen(dialog);
    }

    void keyDown(TemplateDialog& dialog, int id, int vk, bool) override
    {
        if (vk == platform::VK_DELETE && textVon(id))
            entfernen(dialog, t.weristaktiv);
    }

    bool dragOver(TemplateDialog& dialog, int ziel, int quelle, int eintrag) override
    {
        const int quellinr = textVon(quelle);
        // A drag out of a text makes that text the active one.
        if (quellinr && quellinr != t.weristaktiv)
            aktivieren(dialog, quellinr);
        // Only entries of a text can be removed, so a drag that starts in the data-field list is
        // refused here.
        if (ziel == idSepDatenfeld || ziel == idPapierkorb)
            return quellinr != 0;
        const int zielinr = textVon(ziel);
        // The same test is made again inside ablegen, so what the drag shows and what the drop
        // does agree.
        return zielinr && t.nimmtan(zielinr, feldVon(quelle, eintrag), quellinr);
    }

    void drop(TemplateDialog& dialog, int ziel, int quelle, int eintrag, int zeile) override
    {
        const int quellinr = textVon(quelle);
        if (ziel == idSepDatenfeld || ziel == idPapierkorb) {
            // The row number is kept as the selection, so the entry that moved up is selected
            // next. Removing row 2 of three leaves two entries, and fuellen caps the selection to
            // row 1.
            if (t.wegwerfen(quellinr, position(quellinr, eintrag)))
                fuellen(dialog, quellinr, eintrag);
            return;
        }
        const int zielinr = textVon(ziel);
        // Read before ablegen, because afterwards the dragged row may hold another field or none.
        const int feld = feldVon(quelle, eintrag);
        // List rows become table positions (a loaded table may hold a gap).
        const std::vector<int> pos = positionen(zielinr);
        // For a table row 3, 0, 2 the list shows two entries and pos is 1, 3. A drop on list row 1
        // therefore means position 3, and one below the entries means position 4, just after the
        // last used one.
        const int zielpos = zeile < int(pos.size()) ? pos[size_t(zeile)] : t.belegt(zielinr) + 1;
        // ablegen expects a row counted from 0 and adds 1 itself. The source position is 0 for the
        // data-field list, which has no row in the table.
        if (!t.ablegen(zielinr, zielpos - 1, feld, quellinr, quellinr ? position(quellinr, eintrag) : 0)) {
            platform::beep();
            return;
        }
        // A field moved between texts has left its source row, so that list is stale as well.
        // Within one text the refill below is enough.
        if (quellinr && quellinr != zielinr)
            fuellen(dialog, quellinr, -1);
        // The field is looked up again because its row after the drop can differ from the row
        // aimed at.
        fuellen(dialog, zielinr, zeileVon(zielinr, feld));
        aktivieren(dialog, zielinr);
    }

  private:
    /// Table positions of the entries a text's list shows, in list order.
    std::vector<int> positionen(int inr) const
    {
        // Empty positions are left out, so list rows and table positions differ as soon as a row
        // has a gap. Every step from one to the other goes through this list.
        std::vector<int> pos;
        for (int i = 1; i <= t.getiende(); ++i)
            if (t.gettextnr(inr, i) != sdLeer)
                pos.push_back(i);
        return pos;
    }
    int position(int inr, int zeile) const
    {
        const std::vector<int> pos = positionen(inr);
        // Gives 0 for no selection or a row beyond the list. The table methods refuse position 0,
        // so such a row changes nothing.
        return zeile >= 0 && zeile < int(pos.size()) ? pos[size_t(zeile)] : 0;
    }
    int zeileVon(int inr, int feld) const
    {
        // The reverse of position(): finds the list row that shows a field, or -1, which fuellen
        // takes as no selection.
        const std::vector<int> pos = positionen(inr);
        for (size_t k = 0; k < pos.size(); ++k)
            if (t.gettextnr(inr, pos[k]) == feld)
                return int(k);
        return -1;
    }
    /// The data field a list entry stands for.
    int feldVon(int liste, int eintrag) const
    {
        if (liste == idSepDatenfeld)
            return eintrag + 1;
        // For a text list the row is first turned into a table position and the field is read
        // there; an invalid row ends as field 0.
        return t.gettextnr(textVon(liste), position(textVon(liste), eintrag));
    }

    /// Shows a text's row again and selects list row `auswahl` (none below 0).
    void fuellen(TemplateDialog& dialog, int inr, int auswahl)
    {
        const int id = idText(inr);
        dialog.clearItems(id);
        for (int p : positionen(inr))
            dialog.addItem(id, uebersetzedialogtext(TQuorSepTexte::feldname(t.gettextnr(inr, p))));
        // The cap keeps the selection within a list that has become shorter; for an empty list it
        // gives -1.
        dialog.setCurrentIndex(id, std::min(auswahl, dialog.itemCount(id) - 1));
    }

    void aktivieren(TemplateDialog& dialog, int inr)
    {
        t.weristaktiv = inr;
        // Sets all three buttons, so exactly one is checked even when the change came from a list
        // or a drag and not from a radio button.
        for (int k = 1; k <= TQuorSepTexte::kZeilen; ++k)
            dialog.setChecked(idRadio(k), k == inr);
    }

    void hinzufuegen(TemplateDialog& dialog)
    {
        const int inr = t.weristaktiv;
        // No selection is -1 and becomes field 0, which the next test turns into a beep.
        const int feld = dialog.currentIndex(idSepDatenfeld) + 1;
        // add refuses a field the text already holds, so choosing it a second time beeps and
        // leaves the list alone.
        if (feld < sdHauptboden || !t.add(inr, feld)) {
            platform::beep();
            return;
        }
        fuellen(dialog, inr, zeileVon(inr, feld));
    }

    void entfernen(TemplateDialog& dialog, int inr)
    {
        const int zeile = dialog.currentIndex(idText(inr));
        // The position is determined while list and table still agree; the list is refilled only
        // after the removal.
        if (zeile < 0 || !t.remove(inr, position(inr, zeile))) {
            platform::beep();
            return;
        }
        // Nothing stays selected, so a repeated click on the bin beeps until the user selects
        // another entry.
        fuellen(dialog, inr, -1);
    }

    TQuorSepTexte& t;
};

} // namespace

bool TQuorSepTexte::zeigen()
{
    // The form lives only for this call and refers to this table, so edits show in the table while
    // the dialog is still open.
    SepTexteForm form(*this);
    platform::ModalRequest request;
    request.text = uebersetzedialogtext(QStringLiteral("SEP-Datenfelder:"));
    request.buttons = {uebersetzedialogtext(QStringLiteral("&OK")),
                       uebersetzedialogtext(QStringLiteral("&Abbruch"))};
    // Only OK ends the dialog with 1. Cancel ends it with 0 after the table has been put back.
    return platform::runTemplateDialog(vorlage(), form, request, {idOKButton, idCanButton}) == 1;
}
