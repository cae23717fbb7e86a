/*
 * Runs the modal form in which the layers of one profile are entered, one layer at a time. The
 * form works directly on the caller's profile, so what a button has stored stays there, whichever
 * way the dialog ends. The fields are filled from layer `isch`; the buttons that move on, insert
 * or accept first read the depth, then store the fields, then change `isch` and show the new
 * layer. The count `a.schct` may include a last layer that has no depth yet, and storing or
 * cancelling takes it off again. The catalogue list feeds the edits by double click or drag, with
 * the insert position worked out by a free function at the end.
 */
#include "profiles/schichteneingabe.h"

#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"
#include "platform/application.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "profiles/profilszene.h"
#include "profiles/schichttexte.h"
#include "sep/sep.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::DialogControl;
using platform::DialogControlType;
using platform::DialogTemplate;
using platform::TemplateDialog;

namespace
{

/// Longest short text line.
constexpr int kKuerzelzeileMax = 253;
/// Longest long text and short text.
constexpr int kLangtextMax = 110;
/// Longest soil group.
constexpr int kGruppeMax = 45;
/// Longest code field.
constexpr int kCodeMax = 5;
/// Distance that no drop point reaches.
constexpr int kKeinAbstand = 32000;
/// The x of a double click: right of any text.
constexpr int kGanzRechts = 10001;

// Builds one control in dialog units. An empty caption skips the translation, and static texts and
// group boxes are left out of the tab order.
DialogControl control(int id, DialogControlType type, const QString& text, int x, int y, int cx, int cy)
{
    DialogControl c;
    c.id = id;
    c.type = type;
    c.text = text.isEmpty() ? text : uebersetzedialogtext(text);
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.tabStop = type != DialogControlType::Text && type != DialogControlType::GroupBox;
    return c;
}

DialogTemplate vorlage()
{
    using T = DialogControlType;
    DialogTemplate t;
    t.title = uebersetzedialogtext(QStringLiteral("Schichteneingabe"));
    t.cx = 292;
    t.cy = 312;
    // The `drop` flag is set on the list and on the four edits that `dragOver` accepts as targets;
    // keep the two places in step when a target is added.
    auto add = [&](int id, T type, const char* text, int x, int y, int cx, int cy, bool drop = false) {
        DialogControl c = control(id, type, QString::fromUtf8(text), x, y, cx, cy);
        c.dragDrop = drop;
        t.controls.push_back(c);
    };
    add(idSepVrdLabel, T::Text, "SEP-Kürzel:", 8, 8, 60, 10);
    add(idKuerzelzeile, T::Edit, "", 70, 6, 214, 12, true);
    add(idArtKuerzel, T::GroupBox, "Art Kürzel", 8, 22, 90, 40);
    add(idSepKuerzel, T::RadioButton, "SEP", 14, 34, 40, 10);
    add(idVrdKuerzel, T::RadioButton, "VRD", 14, 46, 40, 10);
    add(idHilfeSepVrd, T::PushButton, "Hilfe", 60, 34, 30, 14);
    add(idInterpretieren, T::PushButton, "Kürzel &interpretieren", 104, 26, 80, 14);
    add(idTiefeLabel, T::Text, "Tiefe [m]:", 190, 28, 40, 10);
    add(idTiefe, T::Edit, "", 232, 26, 52, 12);
    add(idTiefendimLabel, T::Text, "", 190, 40, 94, 10);
    add(idBreiteLabel, T::Text, "Breite [m]:", 190, 54, 40, 10);
    add(idBreite, T::Edit, "", 232, 52, 52, 12);
    add(idSepGruppe, T::GroupBox, "SEP-Gruppe", 8, 66, 276, 28);
    const char* radios[] = {"Laminor.", "Pet. h", "Pet. n", "Genese", "Farben", "Zusätze"};
    // Relies on the six radio ids being consecutive and in catalogue order, because `spalte` turns
    // the id back into a column number. The x runs 14, 59, 104 up to 239, so the last button ends
    // at 283, just inside the group box that ends at 284.
    for (int k = 0; k < 6; ++k)
        add(idRadioStrati + k, T::RadioButton, radios[k], 14 + k * 45, 78, 44, 10);
    add(idListe, T::ListBox, "", 8, 98, 276, 52, true);
    add(idLangtexte, T::GroupBox, "Langtexte:", 8, 152, 276, 56);
    add(idTextA1Label, T::Text, "Text A1:", 14, 164, 40, 10);
    add(idTextA1, T::Edit, "", 60, 162, 218, 12, true);
    add(idTextA2Label, T::Text, "Text A2:", 14, 178, 40, 10);
    add(idTextA2, T::Edit, "", 60, 176, 218, 12, true);
    add(idTextBLabel, T::Text, "Text B:", 14, 192, 40, 10);
    add(idTextB, T::Edit, "", 60, 190, 218, 12, true);
    add(idKurztextLabel, T::Text, "Kurztext:", 8, 214, 50, 10);
    add(idKurztext, T::Edit, "", 60, 212, 224, 12);
    add(idBodengruppeLabel, T::Text, "Bodengruppe:", 8, 228, 50, 10);
    add(idBodengruppe, T::Edit, "", 60, 226, 224, 12);
    add(idCodes, T::PushButton, "&Codes:", 8, 242, 44, 14);
    // The code ids must be consecutive too: the form reaches code k as `idCode1 + k - 1`. The
    // fields start at x 58, 90, 122 and 154.
    for (int k = 0; k < 4; ++k)
        add(idCode1 + k, T::Edit, "", 58 + k * 32, 243, 28, 12);
    add(idZweiHauptbodenarten, T::CheckBox, "Bodenfarben der zwei Hauptbodenarten verwenden", 8, 260, 220, 10);
    add(idInfoZweiHb, T::PushButton, "?", 232, 258, 16, 14);
    add(idSchicht, T::GroupBox, "Schicht:", 8, 274, 204, 32);
    add(idVorherige, T::PushButton, "&vorherige", 14, 286, 46, 14);
    add(idNaechste, T::DefaultButton, "&nächste", 62, 286, 46, 14);
    add(idLoeschen, T::PushButton, "&löschen", 110, 286, 46, 14);
    add(idEinfuegen, T::PushButton, "&einfügen", 158, 286, 46, 14);
    add(idOk, T::PushButton, "&OK", 216, 288, 32, 14);
    add(idAbbruch, T::PushButton, "&Abbruch", 252, 288, 32, 14);
    return t;
}

/// A translated information box after a beep.
void hinweis(const QString& text)
{
    platform::beep();
    meldungsbox(QStringLiteral("Information"), text + QLatin1Char('|'), QStringLiteral("   OK   |"), 0, 1);
}

/// The running form.
class Form : public platform::DialogProcedure
{
  public:
    Form(rks& p, int nr, int anfsch, int schalter) : a(p), irks(nr), isch(anfsch), schalter(schalter) {}

    bool initDialog(TemplateDialog& d) override
    {
        w = &d;
        // Must precede `texteeinsetzen`, which fills the list through `sepmodus`: with no column
        // chosen by then, `sepmodus` would fall back to "Zusätze".
        d.setChecked(idRadioPetH, true);
        d.setVisible(idHilfeSepVrd, false);
        d.setToolTip(idListe, uebersetzedialogtext(QStringLiteral("Doppelklick übernimmt nach Kürzel")));
        d.setToolTip(idSepGruppe, uebersetzedialogtext(QStringLiteral("steuert Anzeige im Listenfenster")));
        texteeinsetzen();
        return false;
    }

    void command(TemplateDialog& d, int id) override
    {
        switch (id) {
        case idSepKuerzel:
            sepmodus(true);
            break;
        case idVrdKuerzel:
            sepmodus(false);
            break;
        case idRadioStrati:
        case idRadioPetH:
        case idRadioPetN:
        case idRadioGenese:
        case idRadioFarben:
        case idRadioZusaetze:
            // The radios are switched by hand, and before the list is refilled, since
            // `listefuellen` asks them which catalogue to show.
            for (int r = idRadioStrati; r <= idRadioZusaetze; ++r)
                d.setChecked(r, r == id);
            listefuellen();
            break;
        case idInterpretieren:
            interpretieren();
            break;
        case idTiefe:
            // Warns but stores nothing; an empty field passes without a message. The value is read
            // again when a button needs it.
            if (!d.text(idTiefe).trimmed().isEmpty() && !zahl(d.text(idTiefe)))
                hinweis(QStringLiteral("Fehler bei Tiefenangabe !!"));
            break;
        case idBreite:
            // The width field is visible for well construction layers alone, so other layers must
            // not raise this message.
            if (schalter == 1 && !d.text(idBreite).trimmed().isEmpty() && !zahl(d.text(idBreite)))
                hinweis(QStringLiteral("Fehler bei Breitenangabe !!"));
            break;
        case idCodes: {
            QString text;
            codenummerninfo(text);
            meldungsbox(QStringLiteral("Information"), text + QLatin1Char('|'), QStringLiteral("   OK   |"), 0, 1);
            break;
        }
        case idInfoZweiHb:
            zweihauptbodenarteninfo();
            break;
        case idNaechste:
            naechste();
            break;
        case idVorherige:
            vorherige();
            break;
        case idOk:
            tiefelesen();
            // A layer without a positive depth is accepted if it is the last one counted, because
            // `texteholen` then drops it. With 5 layers, layer 5 at depth 0 closes the form and
            // leaves 4, while layer 3 at depth 0 is refused. An unreadable depth is refused even
            // on the last layer, so a typing slip does not delete it.
            if (akttiefe > 0 || (a.schct == isch && !tiefeunlesbar)) {
                texteholen();
                d.end(1);
            } else {
                hinweis(QStringLiteral("aktuelle Schichttiefe <= 0.0 !!"));
            }
            break;
        case idAbbruch:
        case platform::kCancelCommand:
            // `naechste` counts a new layer before it has a depth. Leaving the form at that point
            // must take it off the count again, or the profile would end with an empty layer.
            if (a.schct > 0 && !(a.lage(a.schct).tiefe > 0))
                --a.schct;
            d.end(2);
            break;
        case idEinfuegen:
            einfuegen();
            break;
        case idLoeschen:
            loeschen();
            break;
        default:
            if (id >= idCode1 && id <= idCode4) {
                qint32 c = 0;
                if (!d.text(id).trimmed().isEmpty() && !bodencodeausfeld(d.text(id), c))
                    hinweis(QStringLiteral("Fehler bei Codenummer !!"));
            }
            break;
        }
    }

    void doubleClick(TemplateDialog&, int id) override
    {
        // The x lies beyond the text, so in SEP mode the entry goes to the end of the line,
        // followed by a comma, just like a drop to the right of the text.
        if (id == idListe)
            dragkurzausfuehren(kGanzRechts);
    }

    bool dragOver(TemplateDialog&, int targetId, int sourceId, int) override
    {
        return sourceId == idListe && (targetId == idKuerzelzeile || targetId == idTextA1 ||
                                       targetId == idTextA2 || targetId == idTextB);
    }

    void drop(TemplateDialog&, int targetId, int sourceId, int, int x) override
    {
        if (sourceId != idListe)
            return;
        if (targetId == idKuerzelzeile)
            dragkurzausfuehren(x);
        else
            draglangausfuehren(targetId, x);
    }

  private:
    rks& a;                ///< the profile being edited
    int irks;              ///< its number in the table
    int isch;              ///< the layer shown
    int schalter;          ///< 1 = well construction layers
    double akttiefe = 0;   ///< depth read by the last button
    /// The depth field held a text that is no number: the last layer is then
    /// not dropped as an empty one, the button refuses.
    bool tiefeunlesbar = false;
    TemplateDialog* w = nullptr; ///< the running dialog

    /// A depth or width as the layer keeps it: a single real, so a number
    /// beyond its range counts as no number (it would be kept as infinite).
    static bool einfachzahl(const QString& t, double& v)
    {
        return textzureal(t, v) && zahlbereich(v);
    }
    static bool zahlbereich(double v) { return std::abs(v) <= double(std::numeric_limits<float>::max()); }
    static bool zahl(const QString& t)
    {
        double v = 0;
        return einfachzahl(t, v);
    }
    bool sep_an() const { return w->isChecked(idSepKuerzel); }
    /// The selected radio of the catalogue column (0..5), -1 when none.
    int spalte() const
    {
        for (int r = idRadioStrati; r <= idRadioZusaetze; ++r)
            if (w->isChecked(r))
                return r - idRadioStrati;
        return -1;
    }

    // Switches between the SEP catalogue and the abbreviation table. The two radios are set first
    // because `listefuellen` asks `sep_an`, and a column is chosen if none is, as the SEP list
    // would otherwise stay empty.
    void sepmodus(bool an)
    {
        w->setChecked(idSepKuerzel, an);
        w->setChecked(idVrdKuerzel, !an);
        w->setEnabled(idSepGruppe, an);
        for (int r = idRadioStrati; r <= idRadioZusaetze; ++r)
            w->setEnabled(r, an);
        if (an && spalte() < 0)
            w->setChecked(idRadioZusaetze, true);
        listefuellen();
    }

    void listefuellen()
    {
        w->clearItems(idListe);
        if (!sep_an()) {
            // Row i stands for table number i, and the table is stored from `kKuerzelMin` on,
            // hence the shifted index. The clamp keeps a bad count inside the table;
            // `tabelleneintrag` must use the same bounds so that a row leads back to its entry.
            for (int i = 0; i < std::clamp(anzkuerzel, 0, kKuerzelMax + 1); ++i) {
                const rkurz& k = kurztabelle[i - kKuerzelMin];
                QString eintrag = k.sk + QStringLiteral(" (") + k.sl + QLatin1Char(')');
                // Commas are taken out of the display string, which is a copy; the table itself is
                // unchanged.
                w->addItem(idListe, eintrag.remove(u','));
            }
            return;
        }
        if (!sep)
            return;
        const int s = spalte();
        // Column -1 gives a count of 0 and so an empty list. The catalogues count from 1 while
        // list rows count from 0, which is why the drop methods ask `katalog` for row + 1.
        const int n = s == 0 ? sep->getanzstrati() : s == 1 ? sep->getanzpetroh() : s == 2 ? sep->getanzpetron()
                    : s == 3 ? sep->getanzgenese() : s == 4 ? sep->getanzfarben() : s == 5 ? sep->getanzzusatz() : 0;
        for (int i = 1; i <= n; ++i)
            w->addItem(idListe, s == 0 ? sep->getstratialles(i) : s == 1 ? sep->getpetrohalles(i)
                                : s == 2 ? sep->getpetronalles(i) : s == 3 ? sep->getgenesealles(i)
                                : s == 4 ? sep->getfarbealles(i) : sep->getzusatzalles(i));
    }

    /// The abbreviation (kurz) or long text of catalogue entry i of the column shown.
    QString katalog(int i, bool kurz) const
    {
        if (!sep)
            return {};
        switch (spalte()) {
        case 0: return kurz ? sep->getstratikurz(i) : sep->getstratilang(i);
        case 1: return kurz ? sep->getpetrohkurz(i) : sep->getpetrohlang(i);
        case 2: return kurz ? sep->getpetronkurz(i) : sep->getpetronlang(i);
        case 3: return kurz ? sep->getgenesekurz(i) : sep->getgeneselang(i);
        case 4: return kurz ? sep->getfarbekurz(i) : sep->getfarbelang(i);
        case 5: return kurz ? sep->getzusatzkurz(i) : sep->getzusatzlang(i);
        default: return {};
        }
    }

    /// The abbreviation-table entry of list row i (0-based), null outside.
    static const rkurz* tabelleneintrag(int i)
    {
        return i >= 0 && i < std::clamp(anzkuerzel, 0, kKuerzelMax + 1) ? &kurztabelle[i - kKuerzelMin] : nullptr;
    }

    // Inserts before character `posi`, counted from 1, so length + 1 appends. In "ab,cd" position
    // 4 is index 3: inserting "X," gives "ab,X,cd". The clamp catches positions outside the text.
    void einfuegenbei(int id, int posi, const QString& text)
    {
        QString t = w->text(id);
        t.insert(std::clamp(posi - 1, 0, int(t.size())), text);
        setzen(id, t);
    }

    /// Sets an edit's text within its limit, focused with the cursor at the end.
    void setzen(int id, const QString& t)
    {
        // The abbreviation line may hold 253 characters, the long texts 110; what an insertion
        // pushes past the limit is cut off at the end.
        const int grenze = id == idKuerzelzeile ? kKuerzelzeileMax : kLangtextMax;
        w->setText(id, t.left(grenze));
        w->setFocus(id);
        w->setCursorPosition(id, int(w->text(id).size()));
    }

    // Takes the selected list row into the abbreviation line. In SEP mode it goes in at the
    // separator nearest to x; in VRD mode x is ignored and the entry is appended with a comma
    // behind it.
    void dragkurzausfuehren(int x)
    {
        const int i = w->currentIndex(idListe);
        if (i < 0)
            return;
        if (sep_an()) {
            int posi = 0;
            QString s_1;
            const QString t = w->text(idKuerzelzeile);
            // The callback measures the first n characters as the control draws them, so `getposi`
            // can compare text positions with the drop point without knowing the font.
            getposi(t, x, false, posi, s_1, [&](int n) { return w->textWidth(idKuerzelzeile, t.left(n)); });
            einfuegenbei(idKuerzelzeile, posi, katalog(i + 1, true) + s_1);
        } else if (const rkurz* k = tabelleneintrag(i)) {
            setzen(idKuerzelzeile, w->text(idKuerzelzeile) + QString(k->sk).remove(u',') + QLatin1Char(','));
        }
    }

    // Takes the long text of the selected row into one of the text edits. A comma and a blank go
    // in front unless the edit is blank: "Kies" dropped to the right of "Sand" gives "Sand, Kies"
    // in SEP mode. VRD mode appends whatever x is and adds a closing comma.
    void draglangausfuehren(int id, int x)
    {
        const int i = w->currentIndex(idListe);
        if (i < 0)
            return;
        const QString t = w->text(id);
        const QString vor = t.trimmed().isEmpty() ? QString() : QStringLiteral(", ");
        if (sep_an()) {
            int posi = 0;
            QString s_1;
            getposi(t, x, true, posi, s_1, [&](int n) { return w->textWidth(id, t.left(n)); });
            einfuegenbei(id, posi, vor + katalog(i + 1, false) + s_1);
        } else if (const rkurz* k = tabelleneintrag(i)) {
            setzen(id, t + vor + QString(k->sl).remove(u',') + QLatin1Char(','));
        }
    }

    void zweihauptbodenarteninfo()
    {
        const char* zeilen[] = {
            "Bei aktiviertem Schalter werden die Bodenfarben der beiden Hauptbodenarten",
            "(Codekästen 1 und 2) verwendet (Farbteilung im Bodenprofil).",
            "Bei Deaktivierung des Schalters wird für die aktuelle Schicht nur die Bodenfarbe",
            "der ersten Hauptbodenart (Codekasten 1) verwendet.",
            "Eine generelle Deaktivierung der Farbteilung im Bodenprofil können Sie im",
            "Menüeintrag \"Einstellungen/Allgemein\" vornehmen."};
        QString text;
        for (int k = 0; k < 6; ++k) {
            text += uebersetzedialogtext(QString::fromUtf8(zeilen[k])) + QChar(13);
            // An extra line break after the second and fourth lines splits the text into three
            // paragraphs.
            if (k == 1 || k == 3)
                text += QChar(13);
        }
        // The lines were translated one by one above, so the box is told not to translate the
        // joined text again.
        meldungsbox(uebersetzedialogtext(QStringLiteral("Information")), text + QLatin1Char('|'),
                    QStringLiteral("   OK   |"), kMeldungUnuebersetzt, 1);
    }

    /// Reads the depth field into akttiefe and makes the layer part of the
    /// profile when its depth is positive.
    void tiefelesen()
    {
        const QString text = w->text(idTiefe);
        // Blank is kept apart from unreadable: a blank depth on the last layer means the layer may
        // go, while "3x" has to be corrected first.
        tiefeunlesbar = !einfachzahl(text, akttiefe) && !text.trimmed().isEmpty();
        if (tiefeunlesbar)
            akttiefe = 0;
        // Entering a positive depth turns the layer shown into a counted one. With 4 layers
        // counted and layer 5 shown, the count becomes 5.
        if (a.schct < isch && !(akttiefe <= 0))
            a.schct = isch;
    }

    /// Reads the depth; false (after the message) when it is not above 0.
    bool tiefepositiv()
    {
        tiefelesen();
        if (akttiefe > 0)
            return true;
        hinweis(QStringLiteral("aktuelle Schichttiefe <= 0.0 !!"));
        return false;
    }

    /// Room for one more layer; false (after the message) when there is none.
    bool platzfuereine()
    {
        // The limit is tested first, so no storage is requested beyond `kSchichtenMax`.
        if (a.schct + 1 <= kSchichtenMax && reserviereschichten(a, a.schct + 1))
            return true;
        hinweis(QStringLiteral("Zu viele Schichten !!"));
        return false;
    }

    // Refers to whatever row `isch` names at the moment. After `isch` has changed or the layers
    // have been sorted or shifted, an older reference stands for another layer, so fetch it anew.
    lag& schicht() { return a.lage(isch); }

    // Shows layer `isch` in the fields and overwrites what they held, so anything typed must be
    // stored before. Storage for one layer beyond it is requested first, up to the maximum.
    void texteeinsetzen()
    {
        if (!reserviereschichten(a, std::min(isch + 1, kSchichtenMax))) {
            --isch;
            hinweis(QStringLiteral("Zu viele Schichten !!"));
        }
        // Reached from `naechste` on the last possible layer, which raises both `isch` and the
        // count by one; both are set back to the maximum and that layer is shown again.
        if (isch > kSchichtenMax) {
            isch = kSchichtenMax;
            a.schct = kSchichtenMax;
            hinweis(QStringLiteral("Zu viele Schichten !!"));
        }
        isch = std::max(isch, 1);
        if (a.maxschct < isch)
            return;
        const lag& s = schicht();
        const QString zeile = a.sepdat ? a.sepdat->holesepfordia(isch) : QString();
        const bool mitsep = a.sepdat && a.sepdat->mitsepkurz(isch);
        if (mitsep) {
            // `leeren` hands this value to new SEP lines, so a layer inserted after showing a SEP
            // layer starts in SEP mode as well. Showing a VRD layer leaves the value alone;
            // `interpretieren` sets it either way, 5 for SEP and 6 for VRD.
            mitsepstandard = 5;
            w->setText(idKuerzelzeile, zeile.trimmed().left(kKuerzelzeileMax));
            w->setText(idSepVrdLabel, uebersetzedialogtext(QStringLiteral("SEP-Kürzel:")));
        } else {
            w->setText(idKuerzelzeile, zeile.left(kKuerzelzeileMax));
            w->setText(idSepVrdLabel, uebersetzedialogtext(QStringLiteral("VRD-Kürzel:")));
        }
        sepmodus(mitsep);
        w->setEnabled(idZweiHauptbodenarten, zweihauptbodenartenverwenden == 5);
        w->setChecked(idZweiHauptbodenarten, s.myzweihauptbodenartenvonhand == 5);
        const QString u = profileinheitkurz();
        w->setText(idTiefe, realzutext(6, stellentiefe, s.tiefe));
        const bool brunnen = schalter == 1;
        // Well construction layers have one text less: the second edit is relabelled "Text B" and
        // shows `dtxt2l`, and the real Text B edit is cleared and hidden. `texteholen` must read
        // the edits back by the same rule.
        if (brunnen) {
            w->setText(idTiefeLabel, uebersetzedialogtext(QStringLiteral("Tiefe")));
            w->setText(idTiefendimLabel, QStringLiteral("[") + u + uebersetzedialogtext(QStringLiteral(" u. OK Ausbau]")));
            w->setText(idBreiteLabel, uebersetzedialogtext(QStringLiteral("Breite [")) + u + QLatin1Char(']'));
            w->setText(idBreite, realzutext(5, 2, s.sdm));
            w->setText(idTextA2Label, uebersetzedialogtext(QStringLiteral("Text B:")));
            w->setText(idTextA2, s.dtxt2l.left(kLangtextMax));
            w->setText(idTextB, QString());
            w->setText(idBodengruppe, QString());
        } else {
            w->setText(idTiefeLabel, uebersetzedialogtext(QStringLiteral("Tiefe [")) + u + QStringLiteral("]:"));
            w->setText(idTiefendimLabel, QString());
            w->setText(idBreite, QString());
            w->setText(idTextA2Label, uebersetzedialogtext(QStringLiteral("Text A2:")));
            w->setText(idTextA2, s.dtxt11.left(kLangtextMax));
            w->setText(idTextB, s.dtxt2l.left(kLangtextMax));
            w->setText(idBodengruppe, s.gruppe.left(kGruppeMax));
        }
        for (int id : {idBreiteLabel, idBreite})
            w->setVisible(id, brunnen);
        for (int id : {idTextB, idTextBLabel, idBodengruppe, idBodengruppeLabel})
            w->setVisible(id, !brunnen);
        w->setText(idTextA1, s.ftxt.left(kLangtextMax));
        w->setText(idKurztext, s.sktxt1.left(kLangtextMax));
        // `bodart` counts the codes from 1, the control ids from 0.
        for (int k = 0; k < 4; ++k)
            w->setText(idCode1 + k, intzutext(s.bodart[k + 1], 3).left(kCodeMax));
        w->setTitle(uebersetzedialogtext(brunnen ? QStringLiteral("Ausbaudaten ") : QStringLiteral("Schichtdaten ")) +
                    a.bez.trimmed() + uebersetzedialogtext(QStringLiteral(" / Schicht-Nr. ")) +
                    QString::number(isch));
        w->setFocus(idKuerzelzeile);
        w->setCursorPosition(idKuerzelzeile, int(w->text(idKuerzelzeile).size()));
    }

    // Writes the fields into layer `isch`, then settles the count and sorts. The buttons check the
    // depth through `tiefelesen` before calling this; here an unreadable depth just beeps and is
    // stored as 0.
    void texteholen()
    {
        if (a.maxschct < isch)
            return;
        lag& s = schicht();
        const QString a1 = ohneendleer(w->text(idTextA1)).left(kLangtextMax);
        const QString a2 = ohneendleer(w->text(idTextA2)).left(kLangtextMax);
        const QString b = ohneendleer(w->text(idTextB)).left(kLangtextMax);
        const QString kurz = ohneendleer(w->text(idKurztext)).left(kLangtextMax);
        const QString gruppe = ohneendleer(w->text(idBodengruppe)).left(kGruppeMax);
        // A depth or width left as shown keeps its decimals beyond those shown.
        double t = 0;
        if (!feldzahl(w->text(idTiefe), s.tiefe, stellentiefe, t) || !zahlbereich(t)) {
            platform::beep();
            t = 0;
        }
        kenvec codes;
        for (int k = 1; k <= 4; ++k)
            bodencodeausfeld(w->text(idCode1 + k - 1), codes[k]);
        // The tick counts only while the box is enabled, that is while the general setting is 5.
        // Otherwise 6 is stored, whatever the box shows.
        s.myzweihauptbodenartenvonhand =
            w->isEnabled(idZweiHauptbodenarten) && w->isChecked(idZweiHauptbodenarten) ? 5 : 6;
        const bool brunnen = schalter == 1;
        if (brunnen) {
            double sdm = 0;
            if (!feldzahl(w->text(idBreite), s.sdm, 2, sdm) || !zahlbereich(sdm))
                sdm = 0;
            // The width is kept at 0.01 or more; an unreadable or too large entry becomes 0 above
            // and so ends as 0.01.
            s.sdm = std::max(float(sdm), 0.01f);
        }
        // Narrowed before the comparison, because the layer holds a single real: 0.1 as a double
        // differs from 0.1 as a float and would look like a change.
        const float tiefe = float(t);
        // Compares just the fields this kind of layer shows. For well construction, `dtxt11` and
        // `gruppe` are neither compared nor written, so the hidden, emptied edits cannot wipe
        // them.
        const bool anders = s.ftxt != a1 || (brunnen ? s.dtxt2l != a2 : s.dtxt11 != a2 || s.dtxt2l != b) ||
                            s.sktxt1 != kurz || (!brunnen && s.gruppe != gruppe) || s.bodart != codes ||
                            s.tiefe != tiefe;
        if (anders) {
            s.ftxt = a1;
            if (brunnen) {
                s.dtxt2l = a2;
            } else {
                s.dtxt11 = a2;
                s.dtxt2l = b;
                s.gruppe = gruppe;
            }
            s.sktxt1 = kurz;
            s.bodart = codes;
            s.tiefe = tiefe;
        }
        if (a.schct < isch && !(s.tiefe <= 0))
            a.schct = isch;
        werteendbehandeln();
    }

    // Takes the last layer off the count if it has no positive depth, one layer per call, and
    // counts the layer shown if it has one. With 5 layers and layer 5 at depth 0 the count becomes
    // 4 and stays there. The count is settled before the sort.
    void werteendbehandeln()
    {
        if (a.schct > 0 && a.schct <= a.maxschct && !(a.lage(a.schct).tiefe > 0))
            --a.schct;
        if (a.schct < isch && isch <= a.maxschct && !(a.lage(isch).tiefe <= 0))
            a.schct = isch;
        sortiereschichten(a);
    }

    // Unlike `vorherige`, this insists on a positive depth even for the last layer, since a
    // further layer is to follow it. From layer 5 of 5 it moves to layer 6 and counts it at once,
    // still without a depth of its own.
    void naechste()
    {
        if (!zahl(w->text(idTiefe))) {
            hinweis(QStringLiteral("Fehler bei Tiefenangabe !!"));
            return;
        }
        if (!tiefepositiv())
            return;
        texteholen();
        ++isch;
        if (a.schct < isch) {
            ++a.schct;
            if (a.schct < kSchichtenMax && a.sepdat)
                a.sepdat->setzemitsepkurz(a.schct + 1, mitsepstandard);
        }
        texteeinsetzen();
    }

    void vorherige()
    {
        if (isch <= 1) {
            platform::beep();
            return;
        }
        tiefelesen();
        // The same rule as for OK: stepping back from layer 5 of 5 with depth 0 drops that layer
        // and shows layer 4.
        if (akttiefe > 0 || (a.schct == isch && !tiefeunlesbar)) {
            texteholen();
            isch = std::max(isch - 1, 1);
            texteeinsetzen();
        } else {
            hinweis(QStringLiteral("aktuelle Schichttiefe <= 0.0 !!"));
        }
    }

    /// Layer n gets a fresh SEP line, empty texts and codes and depth 0.
    void leeren(int n)
    {
        if (a.sepdat)
            a.sepdat->sepaufnull(n, mitsepstandard);
        lag& s = a.lage(n);
        s.ftxt.clear();
        s.dtxt11.clear();
        s.dtxt2l.clear();
        s.sktxt1.clear();
        for (int k = 1; k <= 4; ++k)
            s.bodart[k] = 0;
        s.tiefe = 0;
    }

    // Puts an empty layer in front of the one shown. As the new row has depth 0 and is not the
    // last, the form lets the user move on or accept only after a positive depth is entered.
    void einfuegen()
    {
        if (!platzfuereine())
            return;
        if (!tiefepositiv())
            return;
        texteholen();
        // Asked again because reading the depth may have raised the count. With 4 layers counted
        // and layer 5 shown, the first check made room for 5, but now 6 are needed. A refusal here
        // leaves the stored fields in place.
        if (!platzfuereine())
            return;
        // Runs from the top down so that no row is overwritten before it has been copied. With 5
        // layers and `isch` 3, row 5 goes to 6, 4 to 5 and 3 to 4; then row 3 is emptied. The SEP
        // data must move in step, or abbreviations and texts would belong to different layers.
        for (int i = a.schct; i >= isch; --i) {
            a.lage(i + 1) = a.lage(i);
            if (a.sepdat)
                a.sepdat->copysep(i + 1, i);
        }
        leeren(isch);
        ++a.schct;
        texteeinsetzen();
    }

    // Removes the layer shown without storing the fields, since their content goes with it. With 5
    // layers and `isch` 3, row 4 goes to 3 and 5 to 4, row 5 is emptied, the count becomes 4 and
    // the former layer 4 is shown.
    void loeschen()
    {
        const int n = std::clamp(a.schct, 0, a.maxschct);
        // Upwards this time, the reverse of `einfuegen`, because the rows move down by one.
        for (int i = isch + 1; i <= n; ++i) {
            a.lage(i - 1) = a.lage(i);
            if (a.sepdat)
                a.sepdat->copysep(i - 1, i);
        }
        // At least 1, so that an empty profile still has row 1 to clear; the decrement below then
        // brings the count to 0. Clearing the vacated row keeps old texts from turning up when a
        // layer is added there later.
        a.schct = std::max(n, 1);
        if (a.schct <= a.maxschct)
            leeren(a.schct);
        --a.schct;
        if (a.schct < isch)
            isch = a.schct;
        isch = std::max(isch, 1);
        texteeinsetzen();
    }

    // Turns the abbreviation line into the texts and codes of the layer and shows the result.
    // Texts typed by hand and not yet stored are lost, because the fields are reloaded from the
    // layer at the end.
    void interpretieren()
    {
        if (a.maxschct < isch)
            return;
        lag& s = schicht();
        const bool brunnen = schalter == 1;
        // Puts the typed depth and width into the layer, as the reload at the end would otherwise
        // bring back the old values. Unreadable entries become 0, and the width is raised to 0.01.
        auto masse = [&] {
            float t = 0;
            s.tiefe = textzusingle(w->text(idTiefe), t) ? t : 0.0f;
            if (brunnen) {
                float b = 0;
                s.sdm = std::max(textzusingle(w->text(idBreite), b) ? b : 0.0f, 0.01f);
            }
        };
        masse();
        const QString zeile = w->text(idKuerzelzeile).left(kKuerzelzeileMax);
        if (a.sepdat)
            a.sepdat->setzesep(zeile, isch);
        if (profileditordienste.ungesichert)
            profileditordienste.ungesichert();
        mitsepstandard = sep_an() ? 5 : 6;
        if (a.sepdat)
            a.sepdat->setzemitsepkurz(isch, mitsepstandard);
        masse();
        // The mode was written to the SEP data just above, so this follows the radio button.
        // Without SEP data the line is read as plain abbreviations, whichever radio is set.
        if (a.sepdat && a.sepdat->mitsepkurz(isch)) {
            interpretiereschicht(a, isch, zeile);
        } else {
            interpretierekuerzel(zeile, s.ftxt, s.dtxt11, s.dtxt2l, s.sktxt1, s.bodart[1], s.bodart[2],
                                 s.bodart[3], s.bodart[4]);
        }
        texteeinsetzen();
    }
};

} // namespace

// Finds where a dropped entry goes: `posi` counts from 1 and lies just behind the separator
// nearest to x, and `s_1` is what must follow the entry. With "ab,cd;ef" at 6 pixels a character
// and x = 20, the separators end at 18 and 36; the first is nearer, so `posi` is 4 and X gives
// "ab,X,cd;ef".
void getposi(const QString& t, int x, bool fuerlang, int& posi, QString& s_1, const std::function<int(int)>& breite)
{
    const int laenge = int(t.size());
    posi = laenge;
    const QString trenner = fuerlang ? QString() : QStringLiteral(",");
    // Right of the whole text means append; in the example above x = 50 exceeds the width of 48
    // and `posi` becomes 9.
    if (breite(laenge) < x) {
        s_1 = trenner;
        posi = laenge + 1;
        return;
    }
    int beste = 0;
    int abstand = kKeinAbstand;
    for (int i = 1; i <= laenge; ++i) {
        const QChar c = t[i - 1];
        // Blanks separate words in long texts only; in an abbreviation line they are no place to
        // insert.
        if (c != u',' && c != u';' && c != u'/' && !(fuerlang && c == u' '))
            continue;
        const int d = std::abs(breite(i) - x);
        // Strictly less, so of two separators equally far away the left one is kept.
        if (d < abstand) {
            abstand = d;
            beste = i;
        }
    }
    s_1.clear();
    // Without a separator the entry goes to the end and nothing follows it, even if x lies within
    // the text.
    if (beste == 0) {
        posi = laenge + 1;
        return;
    }
    posi = beste + 1;
    s_1 = trenner;
}

// Opens the form on layer `anfsch`, forced into the valid range, and returns once it is closed. A
// profile without layer storage is left alone. The form holds a reference to `p`, so its changes
// are already in the profile and the dialog's result is not needed.
void schichteneingabe(rks& p, int nr, int anfsch, int schalter)
{
    if (!p.schicht)
        return;
    Form form(p, nr, std::clamp(anfsch, 1, kSchichtenMax), schalter);
    platform::ModalRequest request;
    request.title = uebersetzedialogtext(QStringLiteral("Schichteneingabe"));
    request.text = p.bez.trimmed();
    request.buttons = {uebersetzedialogtext(QStringLiteral("&OK")), uebersetzedialogtext(QStringLiteral("&Abbruch"))};
    // The two ids stand in the same order as the captions in `request.buttons`.
    platform::runTemplateDialog(vorlage(), form, request, {idOk, idAbbruch});
}
