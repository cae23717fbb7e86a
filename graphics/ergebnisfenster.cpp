// The result window over a template dialog: the text field fills the
// window, the file and search commands are buttons below it.
#include "graphics/ergebnisfenster.h"

#include "dialogs/dialogtexte.h"
#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/translate.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/drucken.h"
#include "graphics/textdruck.h"
#include "platform/clipboard.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <initializer_list>

// Kept outside the window, so the next search dialog proposes the last text again, even in a
// window opened later.
QString ergebnissuchtext;

namespace
{

QString g_ladenmuster = QStringLiteral("*.txt");
// Empty until the first save, when speichern fills it from programmname; after that the name
// carries over to later saves and later windows.
QString g_speichernname;

/// Lines of the text field (the field separates them by CR LF).
QStringList zeilenvon(const platform::TemplateDialog& d)
{
    QString text = d.text(kErgebnisText);
    // Without this step the lines would keep a trailing CR, and the offsets in suche, which count
    // one character per line break, would be wrong. An empty field still gives one empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QLatin1Char('\n'));
}

/// The text's font: a fixed pitch, so that the columns of a printout stay
/// in line, at the kept height.
platform::LogFont fensterschrift()
{
    platform::LogFont lf;
    lf.faceName = QStringLiteral("Courier New");
    lf.height = ergebnisschrifthoehe;
    return lf;
}

// Reads the whole file into memory. When gut comes back false the list can still hold the lines
// read before the error, so callers test gut before they use it.
QStringList dateizeilen(const QString& datei, bool& gut)
{
    QStringList zeilen;
    TextFileReader f;
    gut = f.open(datei, TextEncoding::Utf8OrAnsi);
    while (gut && !f.atEnd())
        zeilen.append(f.readLine());
    // The first operand keeps a failed open reported as a failure; the second catches a read error
    // that ended the loop early.
    gut = gut && !f.hasError();
    return zeilen;
}

// The text lives in the edit field, not here: zeilen_ only supplies the first contents, and
// saving, printing and searching fetch the current, perhaps edited text through zeilenvon. Between
// commands the object keeps the font and the place of the last find.
class Ergebnisfenster : public platform::DialogProcedure
{
  public:
    explicit Ergebnisfenster(QStringList zeilen) : zeilen_(std::move(zeilen)) {}

    bool initDialog(platform::TemplateDialog& d) override
    {
        d.setFont(kErgebnisText, schrift_);
        d.setToolTip(kErgebnisSchrift, uebersetzedialogtext(QStringLiteral("Schriftart")));
        d.setText(kErgebnisText, zeilen_.join(QStringLiteral("\n")));
        d.setCursorPosition(kErgebnisText, 0);
        // The button states are queried from the field, so this follows the filling of the text.
        menuestand(d);
        return true;
    }

    void command(platform::TemplateDialog& d, int id) override
    {
        switch (id) {
        case kErgebnisLaden:
            laden(d);
            break;
        case kErgebnisSpeichern:
            speichern(d);
            break;
        case kErgebnisDrucken:
            // Printing goes ahead only after OK in the set-up dialog, and it takes the field's
            // present text, including edits not yet saved.
            if (druckereinrichten())
                textzeilendrucken(zeilenvon(d), programmname);
            break;
        case kErgebnisSuchen:
            suchen(d);
            break;
        case kErgebnisWeitersuchen:
            weitersuchen(d);
            break;
        case kErgebnisSchrift:
            schriftaendern(d);
            break;
        case kErgebnisRueckgaengig:
            // Undo only when the text can undo; the state is not updated
            // after it.
            if (d.canUndo(kErgebnisText))
                d.editAction(kErgebnisText, platform::TemplateDialog::EditAction::Undo);
            break;
        case kErgebnisAusschneiden:
        case kErgebnisKopieren:
        case kErgebnisEinfuegen:
        case kErgebnisLoeschen:
        case kErgebnisAllesMarkieren:
            // Cutting, pasting or selecting changes the selection, the undo state or the
            // clipboard, so the buttons are set anew right after the action.
            d.editAction(kErgebnisText, bearbeitung(id));
            menuestand(d);
            break;
        case kErgebnisText:
            menuestand(d);
            break;
        case kErgebnisBeenden:
        // Cancelling ends the dialog with the same result as the Beenden button, so the two ways
        // out look alike to the caller.
        case platform::kCancelCommand:
            d.end(kErgebnisBeenden);
            break;
        default:
            break;
        }
    }

  private:
    QStringList zeilen_;
    platform::LogFont schrift_ = fensterschrift(); ///< font of the text
    // Set by suche on a hit and put back to -1 by laden and suchen; menuestand enables
    // Weitersuchen from 0 upwards.
    int myselline_ = -1; ///< line of the last find; -1: none
    // Computed afresh on every call of suche, so edits made between two searches do not shift the
    // selection.
    int myselstart_ = 0; ///< text position of the start of the line searched

    void selectionChanged(platform::TemplateDialog& d, int id) override
    {
        if (id == kErgebnisText)
            menuestand(d);
    }

    static platform::TemplateDialog::EditAction bearbeitung(int id)
    {
        using A = platform::TemplateDialog::EditAction;
        switch (id) {
        case kErgebnisAusschneiden:
            return A::Cut;
        case kErgebnisKopieren:
            return A::Copy;
        case kErgebnisEinfuegen:
            return A::Paste;
        case kErgebnisLoeschen:
            return A::Clear;
        // Of the ids that command passes in, only kErgebnisAllesMarkieren gets here; a new edit
        // command needs its own case, or it would select the whole text.
        default:
            return A::SelectAll;
        }
    }

    /// Which commands can act: paste while the clipboard holds text, undo
    /// while the text can undo, cut, copy and delete on a selection.
    void menuestand(platform::TemplateDialog& d)
    {
        d.setEnabled(kErgebnisWeitersuchen, myselline_ >= 0);
        d.setEnabled(kErgebnisEinfuegen, platform::clipboardHasText());
        d.setEnabled(kErgebnisRueckgaengig, d.canUndo(kErgebnisText));
        const bool auswahl = d.selectionLength(kErgebnisText) > 0;
        for (int id : {kErgebnisAusschneiden, kErgebnisKopieren, kErgebnisLoeschen})
            d.setEnabled(id, auswahl);
    }

    void laden(platform::TemplateDialog& d)
    {
        QString name;
        if (!dateioeffnendialog(g_ladenmuster, name))
            return;
        bool gut = false;
        const QStringList zeilen = dateizeilen(name, gut);
        // A file that cannot be read leaves the window and its (perhaps
        // edited) text as they were.
        if (!gut) {
            meldungsboxmitton(QStringLiteral("Fehler"),
                              QStringLiteral("Datei kann nicht gelesen werden:|") + name + QLatin1Char('|'),
                              QStringLiteral("OK      |"), 0, 1);
            return;
        }
        d.setText(kErgebnisText, zeilen.join(QStringLiteral("\n")));
        // The remembered line belonged to the replaced text, so Weitersuchen stays off until a new
        // search has found something.
        myselline_ = -1;
        menuestand(d);
    }

    void speichern(platform::TemplateDialog& d)
    {
        QString muster = QStringLiteral("*.txt");
        // Only the first save builds a proposal. The variable serves both as the proposal for the
        // dialog and as the name of the file written below.
        if (g_speichernname.isEmpty())
            g_speichernname = programmname + QStringLiteral(".txt");
        if (!dateispeicherndialog(muster, g_speichernname))
            return;
        TextFileWriter f;
        bool gut = oeffnetextschreiben(f, g_speichernname, TextEncoding::Utf8);
        if (gut) {
            for (const QString& z : zeilenvon(d))
                f.writeLine(z);
            // Success is decided here: gut takes the result of commit, so the message below covers
            // a failed open as well as a failed write.
            gut = f.commit();
        }
        if (!gut)
            meldungsboxmitton(uebersetzedialogtext(QStringLiteral("Fehler")), dialogteiluebersetzen(f.errorString()) + QStringLiteral("|"),
                              QStringLiteral("OK      |"), kMeldungUnuebersetzt, 1);
    }

    /// The font dialog; on OK the text takes the chosen font, and its
    /// height is kept for the next showing.
    void schriftaendern(platform::TemplateDialog& d)
    {
        // schrift_ is both the starting choice and the result of the dialog.
        if (!platform::fontDialog(schrift_, QStringLiteral("Schriftart"), true))
            return;
        d.setFont(kErgebnisText, schrift_);
        // Only the height outlives the window; the next one starts with Courier New again through
        // fensterschrift.
        ergebnisschrifthoehe = schrift_.height;
    }

    /// Searches the lines from `ab` on; the first line holding the text
    /// (in any case) gets its first occurrence selected.
    bool suche(platform::TemplateDialog& d, int ab)
    {
        const QStringList zeilen = zeilenvon(d);
        myselstart_ = 0;
        // Adds up the skipped lines plus one character for each break. With the lines "ab", "cde",
        // "fgh" and ab = 2 the start is 3 + 4 = 7, so a hit on "g" selects position 8. The size
        // test covers an ab past the end, as after a hit on the last line.
        for (int i = 0; i < ab && i < zeilen.size(); ++i)
            myselstart_ += int(zeilen[i].size()) + 1;
        for (int i = ab; i < zeilen.size(); ++i) {
            const qsizetype p = zeilen[i].indexOf(ergebnissuchtext, 0, Qt::CaseInsensitive);
            if (p >= 0) {
                d.setSelection(kErgebnisText, myselstart_ + int(p), int(ergebnissuchtext.size()));
                myselline_ = i;
                return true;
            }
            myselstart_ += int(zeilen[i].size()) + 1;
        }
        // A miss leaves myselline_ as it was: -1 after a new search, the last hit after
        // Weitersuchen, so pressing that again searches the same rest.
        meldungsbox(uebersetzedialogtext(QStringLiteral("Hinweis")),
                    QLatin1Char('"') + ergebnissuchtext + QStringLiteral("\"|") +
                        uebersetzedialogtext(QStringLiteral("nicht gefunden !")) + QLatin1Char('|'),
                    QStringLiteral("OK      |"), kMeldungUnuebersetzt, 1);
        return false;
    }

    void suchen(platform::TemplateDialog& d)
    {
        tdiajobu& b = *mydiajobu;
        b.init(nullptr, QStringLiteral("Suchen"));
        b.add(0, 0, QStringLiteral("Text:"), 1);
        const int feld = b.addlang(0, 28, ergebnissuchtext, 4, 40, 200);
        const int ok = b.add(0, 70, QStringLiteral("&OK       "), 8);
        b.add(150, 70, QStringLiteral("&Abbruch  "), 7);
        if (b.doit() != ok)
            return;
        const QString text = b.gettxt(feld);
        // Cancelling or an empty input keeps the previous search text and the last hit, so
        // Weitersuchen goes on as before.
        if (text.isEmpty())
            return;
        ergebnissuchtext = text;
        // Reset before the search, so that a miss leaves Weitersuchen disabled when menuestand
        // runs afterwards.
        myselline_ = -1;
        suche(d, 0);
        menuestand(d);
    }

    void weitersuchen(platform::TemplateDialog& d)
    {
        if (myselline_ < 0 || ergebnissuchtext.isEmpty())
            return;
        suche(d, myselline_ + 1);
    }
};

/// The result window's layout in dialog units.
platform::DialogTemplate fenstervorlage()
{
    using T = platform::DialogControlType;
    platform::DialogTemplate t;
    t.title = uebersetzedialogtext(QStringLiteral("Protokoll"));
    t.cx = 420;
    t.cy = 276;
    platform::DialogControl memo;
    memo.id = kErgebnisText;
    memo.type = T::Edit;
    memo.multiLine = true;
    memo.tabStop = true;
    memo.cx = 420;
    // The field ends at 236, which leaves 6 units above the first button row at 242.
    memo.cy = 236;
    t.controls.push_back(memo);
    struct Knopf {
        int id;
        const char* text;
    };
    // A row of buttons at height y, each `breite` wide with a gap of 4.
    auto reihe = [&t](std::initializer_list<Knopf> knoepfe, int y, int breite) {
        int x = 0;
        for (const Knopf& k : knoepfe) {
            platform::DialogControl c;
            c.id = k.id;
            c.type = k.id == kErgebnisBeenden ? T::DefaultButton : T::PushButton;
            // The literals hold umlauts, so they are decoded as UTF-8 before the translation looks
            // them up.
            c.text = uebersetzedialogtext(QString::fromUtf8(k.text));
            c.x = x;
            c.y = y;
            c.cx = breite;
            c.cy = 14;
            c.tabStop = true;
            t.controls.push_back(c);
            x += breite + 4;
        }
    };
    // Seven buttons of 56 with six gaps of 4 make 416 units, just inside the width of 420; an
    // eighth would need narrower buttons.
    reihe({{kErgebnisLaden, "&Laden"},
           {kErgebnisSpeichern, "&Speichern"},
           {kErgebnisDrucken, "&Drucken"},
           {kErgebnisSuchen, "Su&chen"},
           {kErgebnisWeitersuchen, "&Weitersuchen"},
           {kErgebnisSchrift, "Ä&ndern"},
           {kErgebnisBeenden, "&Beenden"}},
          242, 56);
    // Six buttons of 66 with five gaps of 4 also make 416, and the row ends at 258 + 14 = 272 of
    // the 276 units of height.
    reihe({{kErgebnisRueckgaengig, "&Rückgängig"},
           {kErgebnisAusschneiden, "&Ausschneiden"},
           {kErgebnisKopieren, "&Kopieren"},
           {kErgebnisEinfuegen, "&Einfügen"},
           {kErgebnisLoeschen, "&Löschen"},
           {kErgebnisAllesMarkieren, "Alles &markieren"}},
          258, 66);
    return t;
}

} // namespace

// Shows the spooled text output in the result window and returns once the window is closed. False
// means that the spool file could not be read and no window appeared.
bool uprintdateiladen()
{
    bool gut = false;
    QStringList zeilen = dateizeilen(textdruckspooldatei, gut);
    // The lines are already in memory, and the call stands before the test so that it also runs
    // after a failed read.
    loeschetextdruckspool();
    if (!gut) {
        meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Kann Fenster nicht darstellen !|"),
                    QStringLiteral("Abbrechen|"), 0, 1);
        return false;
    }
    // Drops blank lines at the end only: "a", "", "b", "", " " becomes "a", "", "b". A text of
    // nothing but blank lines opens an empty window.
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    Ergebnisfenster fenster(zeilen);
    const platform::DialogTemplate t = fenstervorlage();
    platform::ModalRequest r;
    r.kind = platform::ModalKind::TemplateDialog;
    r.title = t.title;
    r.text = QStringLiteral("Ergebnisfenster");
    platform::runTemplateDialog(t, fenster, r, {kErgebnisBeenden});
    // Cleared once a window has been shown; the failure path above returns without touching it.
    ergebnisfenstererlaubt = false;
    return true;
}
