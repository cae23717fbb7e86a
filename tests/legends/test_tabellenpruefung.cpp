// Tables on the sheet driven the way a user works with them: the table
// editor of command 311 with its base-data, headings and heat-extraction
// dialogs answered, the values form filled in, copy and paste through the
// Edit commands, and the document written as the save command writes it,
// then loaded and appended through the file commands. Figures of the heat-extraction table are worked out by hand.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "legends/tabelle.h"
#include "legends/tabellenwerte.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sheet/blattobjekte.h"
#include "tests/legends/legendendialog.h"
#include "tests/profiles/logtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <gtest/gtest.h>

namespace
{

using legendendialog::waehlen;

using platform::TemplateDialog;

// Failure messages are streamed into a std::ostream, which takes std::string but not QString;
// toStdString gives UTF-8, so umlauts come through.
std::string s(const QString& t) { return t.toStdString(); }

/// The id of the control whose text, blanks aside, is `text`; 0 when none.
int ctl(TemplateDialog& d, const QString& text)
{
    // The first match in the order of d.ids() wins. Group boxes are passed over, so that a frame's
    // caption is not taken for the control meant. Blanks are trimmed on both sides, but the
    // ampersand of a keyboard shortcut counts: "&OK" has to be asked for as "&OK".
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
            return id;
    // 0 stands for "not found", so callers can test the result as a condition, as druecken does
    // before it clicks.
    return 0;
}

/// The first control of kind `art` after the label `text`; 0 and a failure when none.
int nach(TemplateDialog& d, const QString& text,
         platform::DialogControlType art = platform::DialogControlType::Edit)
{
    // The label is looked up with ctl, so the same rules on blanks, ampersands and group boxes
    // hold here.
    const int label = ctl(d, text);
    if (label == 0) {
        ADD_FAILURE() << "no label " << s(text) << " in " << s(d.title());
        return 0;
    }
    // Relies on control ids growing in the order of the dialog: the edit or list that belongs to a
    // label has a higher id than the label. Controls of another kind in between are skipped, so a
    // wrong `art` silently lands on a later control instead of failing.
    for (int id : d.ids())
        if (id > label && d.type(id) == art)
            return id;
    ADD_FAILURE() << "nothing after " << s(text);
    return 0;
}

/// Presses `knopf` in the next dialog, whose title starts with `titel`, after `vorher`.
void druecken(const QString& titel, const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
{
    // The responder runs later, when a command opens the dialog and druecken has long returned, so
    // title, button and callback are captured by copy. Answers are used up in the order they were
    // queued, which is why the tests queue a whole session before starting the command.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " / " << s(r.text);
        // An unexpected kind of window has no TemplateDialog behind r.object, so the cast below
        // must not be reached. The expectation has already recorded the failure; 1 answers the
        // window so that the command can run on.
        if (r.kind != platform::ModalKind::TemplateDialog)
            return 1;
        TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
        // The title of the dialog object is preferred; the title of the request stands in when the
        // dialog has none of its own.
        const QString t = d.title().isEmpty() ? r.title : d.title();
        EXPECT_TRUE(t.startsWith(titel)) << s(t) << " where " << s(titel) << " was expected";
        if (vorher)
            vorher(d);
        // The callback may have ended the dialog itself, and then there is no button left to
        // press.
        if (d.isEnded())
            return 0;
        // The button is looked up after the callback has run, and a wrong caption is reported by
        // name, together with the dialog it was sought in.
        const int id = ctl(d, knopf);
        EXPECT_NE(id, 0) << "no button " << s(knopf) << " in " << s(t);
        if (id)
            d.click(id);
        // The outcome was set by the click on the button; the number returned here carries no
        // choice.
        return 0;
    });
}

/// Answers the next box with its button `nr`, noting title and text.
void box(Protokoll& p, int nr = 1)
{
    // The log is held by reference and written when the box appears, so it must outlive the
    // command that shows the box. `nr` is copied because the caller's argument is gone by then.
    platform::queueResponder([&p, nr](platform::ModalRequest& r) {
        // The entry is written before the kind is checked, so an unexpected window also counts in
        // p.size() and shows up in the printed course of events.
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        for (const QString& b : r.buttons)
            g.knoepfe << lesbar(b);
        p.push_back(g);
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            // A box of the dialog builder: its nr-th button.
            auto& d = *static_cast<TemplateDialog*>(r.object);
            // Buttons are counted from 1 in id order. The increment stands last in the condition,
            // so edits and labels do not raise the count: with nr = 2 the second button is
            // clicked, whatever stands between the two.
            int n = 0;
            for (int id : d.ids())
                if ((d.type(id) == platform::DialogControlType::PushButton ||
                     d.type(id) == platform::DialogControlType::DefaultButton) &&
                    ++n == nr) {
                    d.click(id);
                    break;
                }
            return 0;
        }
        EXPECT_EQ(r.kind, platform::ModalKind::MessageBox) << s(r.title) << " " << s(r.text);
        // For a message box the return value is itself the answer: the number of the button,
        // counted from 1.
        return nr;
    });
}

/// Acts on the next values form.
void werteform(std::function<void(platform::GridForm&)> f)
{
    // The callback has to close the form itself with OKButton or CanButton, as nothing here does
    // it afterwards. Boxes and dialogs that a click inside the callback opens take the answers
    // queued behind this one.
    platform::queueResponder([f](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::Form) << s(r.title);
        if (r.kind == platform::ModalKind::Form)
            f(*static_cast<platform::GridForm*>(r.object));
        return 0;
    });
}

/// Answers whatever comes next, up to n times: files with `datei`, boxes
/// with their first button (noted), dialogs with their default button.
void allesbejahen(Protokoll& p, const QString& datei, int n = 12)
{
    // Queues n answers at once, because the number of windows a load or save shows is not known
    // beforehand. What is left over must be removed with clearResponders, or it answers later
    // windows and TearDown reports it.
    for (int i = 0; i < n; ++i)
        platform::queueResponder([&p, datei](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            p.push_back(g);
            switch (r.kind) {
            case platform::ModalKind::FileDialog:
                // The chosen file is handed back through the request object, and the 1 returned
                // below stands for accepting it. Each queued answer gives the same file.
                static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{datei};
                return 1;
            case platform::ModalKind::TemplateDialog: {
                auto& d = *static_cast<TemplateDialog*>(r.object);
                // The first default button is clicked. A dialog without one is left as it is, and
                // 0 is returned.
                for (int id : d.ids())
                    if (d.type(id) == platform::DialogControlType::DefaultButton) {
                        d.click(id);
                        break;
                    }
                return 0;
            }
            default:
                return 1;
            }
        });
}

/// How many boxes and dialogs (not file dialogs) were shown.
int worte(const Protokoll& p)
{
    // The comparison adds 1 or 0. File dialogs are left out because they belong to a normal load
    // or save; a result above 0 therefore means that the user was told or asked something.
    int n = 0;
    for (const Gezeigt& g : p)
        n += g.art != platform::ModalKind::FileDialog;
    return n;
}

// True as soon as one logged window contains the text, wherever it stands in the sequence.
bool gezeigt(const Protokoll& p, const QString& text)
{
    for (const Gezeigt& g : p)
        if (g.enthaelt(text))
            return true;
    return false;
}

// Gives each test a freshly started program with a new document and a folder of its own. Tests
// follow one pattern: aktion and druecken queue the answers first, then ende or befehlausfuehren
// runs the command that uses them up, and last the table is read back through handletab.
class Tabellenpruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The settings folder is redirected before programmstarten, so that the start already
        // works with the new folder and not with settings an earlier test has left.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        // Command 101 starts a new document, which holds no tables.
        befehlausfuehren(101);
        // Marks the new document as saved; tests that change a table can then expect this global
        // to be false afterwards.
        datengesichert = true;
        ordner = platform::newTestFolder();
    }
    void TearDown() override
    {
        // Catches the opposite of an unexpected window: a question the test prepared for and the
        // program did not ask. The check has to come before clearResponders, which sets the number
        // back to 0.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not asked for";
        platform::clearResponders();
        programmabbauen();
    }

    /// In the editor's list: the button of table nr (0: "&neue"), then
    /// `knopf` in the action menu; `danach` queues what that action shows.
    void aktion(int nr, const QString& knopf, std::function<void()> danach = {})
    {
        // The list's button for a table carries the first 15 characters of its name. The name is
        // read now, while queueing, and not when the list opens: the table must already exist
        // under that name, and renaming it between aktion and the run would make the button
        // unfindable.
        druecken(QStringLiteral("Tabellen"),
                 nr == 0 ? QStringLiteral("&neue") : handletab->tabelle(nr).myname.trimmed().left(15));
        // Only the start of the title is compared, so this fits the action menu of whichever table
        // was chosen.
        druecken(QStringLiteral("Tabelle: "), knopf);
        // Called at once and not when the action is run, so its answers line up directly behind
        // the two presses above. For the same reason a callback that captures by reference is fine
        // here.
        if (danach)
            danach();
    }
    /// Leaves the action menu and the list, then runs command 311 with
    /// everything queued.
    void ende()
    {
        // After an action the editor comes back to the action menu, so leaving takes two presses:
        // first out of the menu, then out of the list. Actions that close the editor themselves
        // must be run with command 311 alone, or these two answers stay behind.
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
        befehlausfuehren(311);
    }

    /// A new table through the editor with the base-data dialog answered by `grunddaten`.
    void neuetabelle(std::function<void(TemplateDialog&)> grunddaten)
    {
        // An empty `grunddaten` means that the dialog is confirmed as it opens, which gives a
        // table with the default values: one row and one value column beside the depth.
        aktion(0, QStringLiteral("&Grunddaten"),
               [grunddaten] { druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), grunddaten); });
        ende();
    }

    /// Borehole 1 with layers down to the depths given.
    void bohrung(std::initializer_list<float> tiefen, double x, double hoehe, double versatz)
    {
        // The ASSERT macros leave this helper, not the test that called it. The borehole has to be
        // created before the entry in bohrprofile is used, and its layers reserved before lage
        // writes to them.
        ASSERT_TRUE(erzeugerks(1));
        anzbohrprofile = 1;
        rks& p = *bohrprofile[1];
        ASSERT_TRUE(reserviereschichten(p, int(tiefen.size())));
        p.schct = int(tiefen.size());
        int i = 0;
        // Layers count from 1, hence the increment before use: {0.8, 2.3, 7.0} goes to lage(1),
        // lage(2) and lage(3). The values are depths of the lower edges and should rise; a layer's
        // thickness is the difference to the one above.
        for (float t : tiefen)
            p.lage(++i).tiefe = t;
        p.xpos = x;
        // Height and offset are what the heat generator takes over into yleg and dyleg of the
        // table; xpos is the base for its xleg.
        p.myhoehe = hoehe;
        p.hoeheversatz = versatz;
        p.hoehetext = QString::number(hoehe, 'f', 2);
        p.bez = QStringLiteral("B 7");
    }

    /// Writes the document as the save command writes it, under `name`.
    QString speichern(const QString& name)
    {
        // The name is appended without a separator, so `ordner` is taken to end with one.
        const QString datei = ordner + name;
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The same bytes that the tests compare as a snapshot of the document; whatever
        // dokumentbytes writes is therefore covered by both kinds of check.
        f.write(dokumentbytes());
        f.close();
        return datei;
    }

    /// Loads (102) or appends (103) the file through the command, answering
    /// every box with its first button; what was shown comes back.
    Protokoll laden(const QString& datei, int befehl = 102)
    {
        Protokoll p;
        // The answers are queued before the command starts and hold a reference to the local p.
        allesbejahen(p, datei);
        befehlausfuehren(befehl);
        // Drops the answers that were not needed. This must happen before the return, because they
        // refer to p, which ends with this call.
        platform::clearResponders();
        return p;
    }

    // New for each test, so a file name such as "voll.kzq" cannot meet a file of another test.
    QString ordner;
};

// ---------------------------------------------------------------------------
// Base data

TEST_F(Tabellenpruefung, BaseDataTypedIntoANewTableReachTheTable)
{
    // The fields are found by their visible labels, so a renamed label fails here with a message
    // and does not write into the wrong field.
    neuetabelle([](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("Wassergehalte BK 3"));
        d.typeText(nach(d, QStringLiteral("x [m]:")), QStringLiteral("12.5"));
        d.typeText(nach(d, QStringLiteral("Höhe [m]:")), QStringLiteral("100"));
        d.typeText(nach(d, QStringLiteral("Höhenversatz [m]:")), QStringLiteral("-2"));
        d.click(ctl(d, QStringLiteral("+ a&bs. Höhe")));
        d.typeText(nach(d, QStringLiteral("Schriftgröße (Tabelle) [mm]:")), QStringLiteral("0.05"));
        d.typeText(nach(d, QStringLiteral("Schriftgröße (Bezeichnung) [mm]:")), QStringLiteral("4.2"));
        waehlen(d, nach(d, QStringLiteral("Stellen (Tiefe):"), platform::DialogControlType::DropDownList),
                QStringLiteral("0"));
        waehlen(d, nach(d, QStringLiteral("Anzahl Zeilen:"), platform::DialogControlType::DropDownList),
                QStringLiteral("5"));
        waehlen(d, nach(d, QStringLiteral("Anzahl Spalten:"), platform::DialogControlType::DropDownList),
                QStringLiteral("3"));
        d.click(ctl(d, QStringLiteral("Texte vertikal zentrieren")));
    });
    // Asserted, because tabelle(1) below has no meaning if the editor did not create the table.
    ASSERT_EQ(handletab->anztabellen, 1);
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.myname, QStringLiteral("Wassergehalte BK 3"));
    EXPECT_DOUBLE_EQ(t.xleg, 12.5);
    EXPECT_DOUBLE_EQ(t.yleg, 100.0);
    EXPECT_DOUBLE_EQ(t.dyleg, -2.0);
    // The height switch is stored as 2 when it is on.
    EXPECT_EQ(t.abshoehe, 2);
    EXPECT_DOUBLE_EQ(t.rmagtab, 1.0) << "a text size below 0.1 mm becomes 0.1 mm";
    // Text sizes are stored in tenths of a millimetre: 4.2 mm becomes 42, and the smallest size of
    // 0.1 mm becomes the 1.0 checked above.
    EXPECT_DOUBLE_EQ(t.rmagueb, 42.0);
    EXPECT_EQ(t.stellen, 0);
    EXPECT_EQ(t.anzzeilen, 5);
    EXPECT_EQ(t.anzspalten, 4) << "three value columns and the depth column";
    // Switches of this kind are stored as 5 for on and 6 for off; the same pair returns in
    // binerdwaerme, mittiefen and mitmaechtigkeit.
    EXPECT_EQ(t.vertikalzentrieren, 5);
    // New rows read as a new table's rows, sorted by depth.
    EXPECT_DOUBLE_EQ(t.tabzeile[5].tiefe, 5.0);
    // The indexes of cells and headings differ by one. wert counts value columns from 0, while
    // heading 0 belongs to the depth column; wert[2] in row 5 is thus the third value column,
    // "5/3", and its heading is tabuberschrift1[3].
    EXPECT_EQ(t.tabzeile[5].wert[2], QStringLiteral("5/3"));
    EXPECT_EQ(t.tabuberschrift1[3], QStringLiteral("Spalte 3"));
    // The depth label of 2.5 m with 0 decimals and the height: halves go to the even neighbour.
    EXPECT_EQ(t.gettiefentext(2.5), QStringLiteral("2 (98)"));
    EXPECT_FALSE(datengesichert);
}

// Abbruch leaves the table and the saved mark as they were; a colour button
// applies what was typed before it, and a cancelled colour keeps the colour.
TEST_F(Tabellenpruefung, CancelledBaseDataChangeNothingButAColourButtonApplies)
{
    neuetabelle({});
    datengesichert = true;
    // Comparing the whole document catches a change in whatever field is written, not just in the
    // ones typed below.
    const QByteArray vorher = dokumentbytes();
    aktion(1, QStringLiteral("&Grunddaten"), [] {
        druecken(QStringLiteral("Grunddaten: Tabelle 1"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("verworfen"));
            d.typeText(nach(d, QStringLiteral("x [m]:")), QStringLiteral("99"));
            waehlen(d, nach(d, QStringLiteral("Anzahl Zeilen:"), platform::DialogControlType::DropDownList),
                    QStringLiteral("7"));
            // Switching this on brings a question once the dialog is confirmed. No answer is
            // queued for it, because Abbruch has to leave before that point.
            d.click(ctl(d, QStringLiteral("Tabelle VDI 4640")));
        });
    });
    ende();
    EXPECT_TRUE(dokumentbytes() == vorher) << "Abbruch changed the table";
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Tabelle 1"));
    // 6 is the value for off: the click on the heat switch was dropped together with the typed
    // texts.
    EXPECT_EQ(handletab->tabelle(1).binerdwaerme, 6);

    // The colour button: the name typed before it stays, the colour dialog is
    // cancelled, then the reopened dialog is left with Abbruch.
    aktion(1, QStringLiteral("&Grunddaten"), [] {
        // The colour button ends this dialog, the colour dialog follows, and then the base data
        // open once more. The three answers have to be queued in just that order.
        druecken(QStringLiteral("Grunddaten: Tabelle 1"), QStringLiteral("Farbe &Tabelle"), [](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("Sieblinien"));
        });
        platform::queueResponder([](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title);
            // A colour is filled in although the dialog is cancelled with 0. If the result were
            // taken without looking at the answer, this value would turn up in rctab.
            if (r.kind == platform::ModalKind::ColorDialog)
                static_cast<platform::ColorDialogRequest*>(r.object)->rgb = 0x112233;
            return 0;
        });
        // The title already carries the new name, which shows that the name reached the table when
        // the colour button was pressed and not when the dialog was finally left. Abbruch
        // therefore does not take it back.
        druecken(QStringLiteral("Grunddaten: Sieblinien"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
            EXPECT_EQ(d.text(nach(d, QStringLiteral("Bezeichnung:"))), QStringLiteral("Sieblinien"))
                << "the dialog opens again with the present values";
        });
    });
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Sieblinien"));
    // 240, 240, 240 is the fill a new table starts with.
    EXPECT_EQ(handletab->tabelle(1).rctab, (rcolor_ext{240, 240, 240})) << "a cancelled colour dialog keeps the colour";
}

// A number the user mistypes is refused with a word, the dialog stays open,
// and nothing of it reaches the table.
TEST_F(Tabellenpruefung, MistypedNumbersInTheBaseDataAreRefusedWithAWord)
{
    neuetabelle({});
    // Taken after the table exists, so that the comparison at the end speaks of the refused input
    // alone.
    const QByteArray vorher = dokumentbytes();
    Protokoll p;
    bool offen = false;
    aktion(1, QStringLiteral("&Grunddaten"), [&] {
        // druecken is not used here because the dialog must be looked at after the click on &OK
        // and then left another way. Capturing by reference works, as `offen` and `p` live until
        // ende has run the command.
        platform::queueResponder([&](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            if (r.kind != platform::ModalKind::TemplateDialog)
                return 1;
            TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
            d.typeText(nach(d, QStringLiteral("x [m]:")), QStringLiteral("zwölf"));
            // The click does not return before the error box has been answered. The answer queued
            // by box(p) further down is thus used up while this responder is still running.
            d.click(ctl(d, QStringLiteral("&OK")));
            offen = !d.isEnded();
            // Leaves by Abbruch if the dialog is still there; a dialog that has closed must not be
            // clicked again.
            if (offen) {
                d.typeText(nach(d, QStringLiteral("x [m]:")), QStringLiteral("1"));
                d.click(ctl(d, QStringLiteral("&Abbruch")));
            }
            return 0;
        });
        box(p);
    });
    ende();
    EXPECT_TRUE(offen) << "OK closed the dialog over a number it cannot read";
    // Exactly one box: the user gets a single message for a single wrong number.
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// Switching "Tabelle VDI 4640" on asks first; "nein" leaves an ordinary
// table, "ja" runs the generator.
TEST_F(Tabellenpruefung, SwitchingTheHeatTableOnAsksAndNoKeepsAnOrdinaryTable)
{
    neuetabelle({});
    Protokoll p;
    aktion(1, QStringLiteral("&Grunddaten"), [&p] {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"),
                 [](TemplateDialog& d) { d.click(ctl(d, QStringLiteral("Tabelle VDI 4640"))); });
        // The question comes after the base-data dialog has closed, so its answer is queued behind
        // the press on &OK.
        antworten(&p, QStringLiteral("nein"));
    });
    ende();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].text.startsWith(QStringLiteral("Überschriften gemäß VDI 4640 erzeugen ?"))) << s(p[0].text);
    EXPECT_EQ(handletab->tabelle(1).binerdwaerme, 6);
    // The depth column and one value column, as in a table that was left alone.
    EXPECT_EQ(handletab->tabelle(1).anzspalten, 2);

    // "ja" without a borehole: the generator keeps the rows and applies the layout.
    p.clear();
    // Three windows follow each other: the base data, the question, and after "ja" the generator's
    // own dialog. The row count chosen here is in place before the generator works on the rows.
    aktion(1, QStringLiteral("&Grunddaten"), [&p] {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& d) {
            waehlen(d, nach(d, QStringLiteral("Anzahl Zeilen:"), platform::DialogControlType::DropDownList),
                    QStringLiteral("2"));
            d.click(ctl(d, QStringLiteral("Tabelle VDI 4640")));
        });
        antworten(&p, QStringLiteral("ja"));
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"));
    });
    ende();
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.binerdwaerme, 5);
    // Depth, thickness, specific extraction and extraction.
    EXPECT_EQ(t.anzspalten, 4);
    ASSERT_EQ(t.anzzeilen, 2);
    EXPECT_DOUBLE_EQ(t.tabzeile[2].tiefe, 2.0) << "no borehole: the depths stay";
    // Without layers the thickness comes from the table's own depths: row 1 lies at 1.0 m, so 1.0
    // - 0 = "1.00". With the default of 20.0 W/m each of the two rows gives 1.00 x 20.0 = 20.0 W,
    // which makes the 40.0 W below.
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("1.00"));
    EXPECT_EQ(t.tabzeile[2].wert[1], QStringLiteral("20.0"));
    EXPECT_EQ(t.tabzeile[2].wert[2], QStringLiteral("20.0"));
    EXPECT_DOUBLE_EQ(t.getsummeentzugsleistung(), 40.0);
    // The hours per year in the name come from the list in the generator's dialog, whose preset is
    // 1.800 h/a.
    EXPECT_EQ(t.myname, QStringLiteral("Entzugsleistung VDI 4640 (1.800 h/a)"));
    EXPECT_DOUBLE_EQ(t.xleg, 1.0) << "no borehole: the position stays";
}

// ---------------------------------------------------------------------------
// Heat extraction

// Layers down to 0.8, 2.3 and 7.0 m, 45 W/m, 2400 h/a, 2.5 m beside the
// borehole: thicknesses 0.80, 1.50, 4.70 m; extraction 36.0, 67.5, 211.5 W;
// 315.0 W in all.
TEST_F(Tabellenpruefung, HeatExtractionFromABoreholeWorkedOutByHand)
{
    // The last three arguments are position x = 20, height 98.5 and offset 1.5; all three turn up
    // again in the table's position below.
    bohrung({0.8f, 2.3f, 7.0f}, 20, 98.5, 1.5);
    neuetabelle({});
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Position in [m] neben der Bohrung:")), QStringLiteral("2.5"));
            d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("45"));
            waehlen(d, antwort::liste(d, 2), QStringLiteral("2.400 h/a"));
        });
    });
    ende();
    // The reference stays in use through the two later runs of the editor, which change this table
    // in place and add or delete none.
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.binerdwaerme, 5);
    EXPECT_EQ(t.vertikalzentrieren, 5);
    ASSERT_EQ(t.anzspalten, 4);
    ASSERT_EQ(t.anzzeilen, 3);
    const QStringList kopf1{QStringLiteral("Tiefe"), QStringLiteral("Mächtigkeit"), QStringLiteral("Spez. Entzugsleistung"),
                            QStringLiteral("Entzugsleistung")};
    const QStringList kopf2{QStringLiteral("[m]"), QStringLiteral("[m]"), QStringLiteral("[W/m]"), QStringLiteral("[W]")};
    // Heading index 0 is the depth column, so c runs over all four columns, while the cells below
    // have three entries per row.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(t.tabuberschrift1[size_t(c)], kopf1[c]);
        EXPECT_EQ(t.tabuberschrift2[size_t(c)], kopf2[c]);
    }
    const char* dicke[] = {"0.80", "1.50", "4.70"};
    const char* entzug[] = {"36.0", "67.5", "211.5"};
    const double tiefe[] = {0.8, 2.3, 7.0};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        // Layer depths are floats. 2.3f differs from 2.3 by about 5e-8, so a comparison of doubles
        // needs this tolerance; the cell texts are rounded and can be compared exactly.
        EXPECT_NEAR(t.tabzeile[size_t(r)].tiefe, tiefe[r - 1], 1e-6);
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QString::fromLatin1(dicke[r - 1]));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[1], QStringLiteral("45.0"));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[2], QString::fromLatin1(entzug[r - 1]));
    }
    EXPECT_NEAR(t.getsummeentzugsleistung(), 315.0, 1e-9);
    EXPECT_EQ(t.myname, QStringLiteral("Entzugsleistung VDI 4640 (2.400 h/a)"));
    // Borehole position plus the distance typed: 20 + 2.5 = 22.5.
    EXPECT_DOUBLE_EQ(t.xleg, 22.5);
    // Height and height offset are taken over from the borehole as they are, 98.5 and 1.5.
    EXPECT_DOUBLE_EQ(t.yleg, 98.5);
    EXPECT_DOUBLE_EQ(t.dyleg, 1.5);

    // Once more without the thickness column and with a negative default:
    // the default becomes 0.
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("-5"));
            // The click turns the thickness column off. The cells move one place to the left:
            // wert[0] is now the specific extraction and wert[1] the extraction in W.
            d.click(ctl(d, QStringLiteral("Tabelle mit Mächtigkeit der Schichten")));
        });
    });
    ende();
    EXPECT_EQ(t.anzspalten, 3);
    EXPECT_EQ(t.tabuberschrift1[1], QStringLiteral("Spez. Entzugsleistung"));
    EXPECT_EQ(t.tabuberschrift1[2], QStringLiteral("Entzugsleistung"));
    for (int r = 1; r <= 3; ++r) {
        // The 45.0 of the first run is gone: with the switch for existing values left as it is,
        // the generator writes its default over them.
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QStringLiteral("0.0")) << r;
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[1], QStringLiteral("0.0")) << r;
    }
    EXPECT_DOUBLE_EQ(t.getsummeentzugsleistung(), 0.0);

    // Abbruch in the generator leaves the table as it was.
    const QByteArray vorher = dokumentbytes();
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("70"));
            d.click(ctl(d, QStringLiteral("Tabelle mit Mächtigkeit der Schichten")));
        });
    });
    ende();
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// The generator rerun with "overwrite existing values" off after the
// borehole's last layer went down to 8.0 m: the specific extraction the
// user typed stays, the thickness follows the layers, and the extraction
// in W, thickness times specific extraction, follows both: a kept figure
// of 211.5 W under 5.70 m at 45 W/m would be a wrong sum on the sheet.
TEST_F(Tabellenpruefung, KeptSpecificExtractionStillGivesThicknessTimesValue)
{
    bohrung({0.8f, 2.3f, 7.0f}, 20, 98.5, 0);
    neuetabelle({});
    // First run, with overwriting left as preset: 45 W/m in each row, from which the two changes
    // below depart.
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("45"));
        });
    });
    ende();
    // Row 2 gets 30 W/m in the values form.
    aktion(1, QStringLiteral("&Werte ändern"), [] {
        werteform([](platform::GridForm& f) {
            // Two heading rows and three value rows. Grid row = table row + 1, so row 3 of the
            // grid is row 2 of the table.
            ASSERT_EQ(f.rowCount(), 5);
            // Grid column 1 holds the depth and column 2 the specific extraction.
            f.typeCell(3, 2, QStringLiteral("30"));
            f.click(TTabellenwerte::OKButton);
        });
    });
    ende();
    const ttabelle& t = handletab->tabelle(1);
    // OK has brought the typed "30" into the form with one decimal.
    ASSERT_EQ(t.tabzeile[2].wert[1], QStringLiteral("30.0"));
    EXPECT_EQ(t.tabzeile[2].wert[2], QStringLiteral("45.0")) << "1.5 m at 30 W/m";

    // Changes the borehole behind the table's back; the table learns of it when the generator runs
    // again.
    bohrprofile[1]->lage(3).tiefe = 8.0f;
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            const int box8 = ctl(d, QStringLiteral("Vorhandene Werte für Entzugsleistung auf Standardwert setzen"));
            ASSERT_NE(box8, 0);
            // A click flips the switch, so it is made only when the switch is on. That way the
            // test ends with it off, whatever the dialog remembers from the last run.
            if (d.isChecked(box8))
                d.click(box8);
        });
    });
    ende();
    EXPECT_NEAR(t.tabzeile[3].tiefe, 8.0, 1e-6);
    // 8.0 - 2.3 = 5.70; before the change it was 7.0 - 2.3 = 4.70.
    EXPECT_EQ(t.tabzeile[3].wert[0], QStringLiteral("5.70"));
    EXPECT_EQ(t.tabzeile[2].wert[1], QStringLiteral("30.0")) << "the typed value stays";
    EXPECT_EQ(t.tabzeile[3].wert[1], QStringLiteral("45.0"));
    EXPECT_EQ(t.tabzeile[3].wert[2], QStringLiteral("256.5")) << "5.70 m at 45 W/m";
    // Rows of 0.80 x 45, 1.50 x 30 and 5.70 x 45 make 337.5 W.
    EXPECT_NEAR(t.getsummeentzugsleistung(), 36.0 + 45.0 + 256.5, 1e-9);
}

// The thickness column switched on in the base data: a specific extraction
// that does not read becomes 1.0, right-aligned in 10 characters.
TEST_F(Tabellenpruefung, ThicknessColumnSwitchedOnRebuildsTheHeatColumns)
{
    bohrung({2.0f, 5.0f}, 0, 100, 0);
    neuetabelle({});
    // The thickness column is on by preset; this click turns it off, so that the table starts with
    // three columns and the base data have something to switch on.
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.click(ctl(d, QStringLiteral("Tabelle mit Mächtigkeit der Schichten")));
        });
    });
    ende();
    // Not const, because the test writes two cells directly below.
    ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzspalten, 3);
    ASSERT_EQ(t.tabzeile[1].wert[0], QStringLiteral("20.0"));
    // 3.0 m at the default of 20 W/m. Without a thickness column the extraction is worked out all
    // the same.
    ASSERT_EQ(t.tabzeile[2].wert[1], QStringLiteral("60.0"));
    // The headings dialog lets the user rename the columns but not the cells;
    // a cell that does not read comes from an older file.
    t.tabzeile[1].wert[0] = QStringLiteral("abc");
    // A readable value without decimals beside the unreadable one: it has to survive as 25 and be
    // shown in the common format.
    t.tabzeile[2].wert[0] = QStringLiteral("25");

    aktion(1, QStringLiteral("&Grunddaten"), [] {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& d) {
            const int b = ctl(d, QStringLiteral("Tabelle mit Schichtmächtigkeit"));
            // The switch can be used because this is a heat table, and its state shows what the
            // generator was told.
            EXPECT_TRUE(d.isEnabled(b));
            EXPECT_FALSE(d.isChecked(b));
            d.click(b);
        });
    });
    ende();
    // The inserted column pushes the others right: specific extraction moves from wert[0] to
    // wert[1], extraction from wert[1] to wert[2].
    ASSERT_EQ(t.anzspalten, 4);
    EXPECT_EQ(t.tabuberschrift1[1], QStringLiteral("Mächtigkeit"));
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("2.00"));
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("       1.0"));
    // 2.00 m at the substitute 1.0 W/m. The text "abc" has left neither a zero nor an empty cell
    // in the sum.
    EXPECT_EQ(t.tabzeile[1].wert[2], QStringLiteral("2.0"));
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("3.00"));
    EXPECT_EQ(t.tabzeile[2].wert[1], QStringLiteral("      25.0"));
    EXPECT_EQ(t.tabzeile[2].wert[2], QStringLiteral("75.0"));
    // 2.00 x 1.0 + 3.00 x 25.0 = 2 + 75.
    EXPECT_DOUBLE_EQ(t.getsummeentzugsleistung(), 77.0);
}

// The values form of a heat table: a bad specific extraction is named with
// its row and nothing stays after Abbruch; a bad factor says "Fehler"; the
// factor 0.5 halves the values and OK works out the extraction again; the
// column-swap button shows the VDI 4640 information.
TEST_F(Tabellenpruefung, ValuesFormOfAHeatTable)
{
    bohrung({1.5f, 4.0f, 10.0f}, 0, 100, 0);
    neuetabelle({});
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"),
           [] { druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK")); });
    ende();
    const ttabelle& t = handletab->tabelle(1);
    // Snapshot of the generated table with 20.0 W/m in each row, against which the cancelled
    // session is compared.
    const QByteArray vorher = dokumentbytes();

    Protokoll p;
    bool offen = false;
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        werteform([&offen](platform::GridForm& f) {
            // The form offers just the depth and the specific extraction of a heat table, plus the
            // leading column 0. Thickness and extraction are worked out and cannot be typed.
            ASSERT_EQ(f.columnCount(), 3);
            EXPECT_EQ(f.cell(0, 2), QStringLiteral("Spez. Entzugsleistung"));
            EXPECT_EQ(f.cell(2, 2), QStringLiteral("      20.0"));
            // Row 1 gets a good value and row 2 a bad one, so OK has already accepted 55 when it
            // meets "viel". This is what makes the comparison after Abbruch worth something.
            f.typeCell(2, 2, QStringLiteral("55"));
            f.typeCell(3, 2, QStringLiteral("viel"));
            f.click(TTabellenwerte::OKButton);
            // The error box has been answered by now; the form must still be open for the user to
            // correct the cell.
            offen = !f.isClosed();
            f.click(TTabellenwerte::CanButton);
        });
        // Queued behind the form, but used up during its callback, when OKButton meets the bad
        // cell.
        box(p);
    });
    ende();
    EXPECT_TRUE(offen);
    ASSERT_EQ(p.size(), 1u);
    // The row is counted as the user sees it in the table: grid row 3 is row 2.
    EXPECT_EQ(p[0].text, QStringLiteral("Eingabefehler (Entzugsleistung) in Zeile 2"));
    EXPECT_TRUE(dokumentbytes() == vorher) << "Abbruch takes back the rows written before the bad one";

    p.clear();
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        // Clicks in this callback open four windows in turn: the factor dialog, the error box, the
        // factor dialog again and the information box. The answers below are queued in that order.
        werteform([](platform::GridForm& f) {
            f.click(TTabellenwerte::WerteChangeButton); // "zwei": Fehler
            // The unreadable factor has left the cells as they were.
            EXPECT_EQ(f.cell(2, 2).trimmed(), QStringLiteral("20.0"));
            f.click(TTabellenwerte::WerteChangeButton); // 0.5
            // 20.0 x 0.5 = 10.0. The change is shown in the form at once, while the extraction in
            // W follows with OK.
            EXPECT_EQ(f.cell(2, 2).trimmed(), QStringLiteral("10.0"));
            EXPECT_EQ(f.cell(4, 2).trimmed(), QStringLiteral("10.0"));
            f.click(TTabellenwerte::Spaltentauschen);
            f.click(TTabellenwerte::OKButton);
        });
        // The dialog has a title that other questions use too, so its edit is found by kind and
        // not by a label.
        druecken(QStringLiteral("Bestätigen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::Edit)
                    d.typeText(id, QStringLiteral("zwei"));
        });
        box(p);
        druecken(QStringLiteral("Bestätigen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::Edit) {
                    EXPECT_EQ(d.text(id), QStringLiteral("zwei")) << "the last factor is offered again";
                    d.typeText(id, QStringLiteral("0.5"));
                }
        });
        box(p);
    });
    ende();
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[0].text, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[1].text.contains(QStringLiteral("Tabelle 2 VDI 4640 Blatt 2"))) << s(p[1].text);
    EXPECT_TRUE(p[1].text.contains(QStringLiteral("Kies, Sand, wasserführend"))) << s(p[1].text);
    EXPECT_TRUE(p[1].text.contains(QStringLiteral("70-85 W/m"))) << s(p[1].text);
    // Thicknesses of 1.5, 2.5 and 6.0 m at 10 W/m each, together 100 W.
    const char* entzug[] = {"15.0", "25.0", "60.0"};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[1], QStringLiteral("10.0")) << r;
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[2], QString::fromLatin1(entzug[r - 1])) << r;
    }
    EXPECT_DOUBLE_EQ(t.getsummeentzugsleistung(), 100.0);
    EXPECT_FALSE(datengesichert);
}

// "&Zeilen sortieren" in a heat table's values form with the depths 5, 2, 8
// and 10, 20, 30 W/m: rows 2 / 5 / 8 m, thicknesses 2, 3, 3 m, extraction
// 40, 30, 90 W, 160 W in all. An empty depth is named with its row; undo
// gives back the table the generator made.
TEST_F(Tabellenpruefung, SortingAHeatTableInTheValuesFormAndUndo)
{
    bohrung({1.5f, 4.0f, 10.0f}, 0, 100, 0);
    neuetabelle({});
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"),
           [] { druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK")); });
    ende();
    const ttabelle& t = handletab->tabelle(1);
    // Snapshot before the values form opens; undo at the end has to give back exactly these bytes.
    const QByteArray erzeugt = dokumentbytes();

    Protokoll p;
    aktion(1, QStringLiteral("&Werte ändern"), [&p] {
        werteform([](platform::GridForm& f) {
            const char* tiefe[] = {"5", "2", "8"};
            const char* wert[] = {"10", "20", "30"};
            // Grid rows 2 to 4 are table rows 1 to 3, and g - 2 is the index into the two arrays.
            for (int g = 2; g <= 4; ++g) {
                f.typeCell(g, 1, QString::fromLatin1(tiefe[g - 2]));
                f.typeCell(g, 2, QString::fromLatin1(wert[g - 2]));
            }
            // The empty depth makes the first press on SortButton fail with the box; after 2 is
            // typed in, the second press sorts.
            f.typeCell(3, 1, QString());
            f.click(TTabellenwerte::SortButton);
            f.typeCell(3, 1, QStringLiteral("2"));
            f.click(TTabellenwerte::SortButton);
            // The form shows depths with three decimals. The 20.0 that was typed beside the 2 has
            // moved up together with it, so whole rows are exchanged and not just the depth
            // column.
            EXPECT_EQ(f.cell(2, 1).trimmed(), QStringLiteral("2.000"));
            EXPECT_EQ(f.cell(2, 2).trimmed(), QStringLiteral("20.0"));
            EXPECT_EQ(f.cell(4, 1).trimmed(), QStringLiteral("8.000"));
            f.click(TTabellenwerte::OKButton);
        });
        box(p);
    });
    ende();
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].text, QStringLiteral("Eingabefehler (Tiefe) in Zeile 2"));
    // Differences of the sorted depths: 2 - 0, 5 - 2 and 8 - 5. Taken in the order typed, the
    // second one would be negative.
    const char* dicke[] = {"2.00", "3.00", "3.00"};
    const char* spez[] = {"20.0", "10.0", "30.0"};
    // 2 x 20, 3 x 10 and 3 x 30 W.
    const char* entzug[] = {"40.0", "30.0", "90.0"};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QString::fromLatin1(dicke[r - 1]));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[1], QString::fromLatin1(spez[r - 1]));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[2], QString::fromLatin1(entzug[r - 1]));
    }
    EXPECT_DOUBLE_EQ(t.getsummeentzugsleistung(), 160.0);
    EXPECT_FALSE(datengesichert);

    // Command 201 is undo. A single step takes back the whole visit to the form: typing, sorting
    // and recalculation.
    befehlausfuehren(201);
    EXPECT_TRUE(dokumentbytes() == erzeugt) << "undo gives back the table before the values form";
    // 10.0 - 4.0 = 6.0 m at 20 W/m. The table is fetched anew, so that the check does not depend
    // on the older reference after an undo.
    EXPECT_EQ(handletab->tabelle(1).tabzeile[3].wert[2], QStringLiteral("120.0"));
}

// ---------------------------------------------------------------------------
// Values form of an ordinary table

TEST_F(Tabellenpruefung, SwappingColumnsRefusesNonsenseAndAbbruchKeepsOnlyTheHeadings)
{
    // A new table has a single value column, so there is nothing to swap it with.
    neuetabelle({});
    Protokoll p;
    aktion(1, QStringLiteral("&Werte ändern"), [&p] {
        werteform([](platform::GridForm& f) {
            f.click(TTabellenwerte::Spaltentauschen);
            f.click(TTabellenwerte::CanButton);
        });
        box(p);
    });
    ende();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].text, QStringLiteral("Nichts zum tauschen! Nur eine Spalte vorhanden !"));

    // Three value columns, two rows.
    aktion(1, QStringLiteral("&Grunddaten"), [] {
        // Changes the existing table, so the new rows and columns get the usual texts such as
        // "1/3", which the checks at the end look for.
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& d) {
            waehlen(d, nach(d, QStringLiteral("Anzahl Zeilen:"), platform::DialogControlType::DropDownList),
                    QStringLiteral("2"));
            waehlen(d, nach(d, QStringLiteral("Anzahl Spalten:"), platform::DialogControlType::DropDownList),
                    QStringLiteral("3"));
        });
    });
    ende();
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzspalten, 4);
    p.clear();
    aktion(1, QStringLiteral("&Werte ändern"), [&p] {
        werteform([](platform::GridForm& f) {
            // Markers in row 1, in the first and the third value column. They are typed and not
            // yet taken into the table when the columns are swapped.
            f.typeCell(2, 2, QStringLiteral("a"));
            f.typeCell(2, 4, QStringLiteral("c"));
            // The two clicks take their answers from the queue below: first 2 and 2 with the
            // refusing box, then 1 and 3.
            f.click(TTabellenwerte::Spaltentauschen); // equal numbers
            f.click(TTabellenwerte::Spaltentauschen); // 1 and 3 with headings
            EXPECT_EQ(f.cell(2, 2), QStringLiteral("c"));
            EXPECT_EQ(f.cell(2, 4), QStringLiteral("a"));
            // Row 0 of the grid is the first heading line, and the form shows the swap there too.
            EXPECT_EQ(f.cell(0, 2), QStringLiteral("Spalte 3"));
            f.click(TTabellenwerte::CanButton);
        });
        druecken(QStringLiteral("Spalten tauschen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            waehlen(d, antwort::liste(d, 1), QStringLiteral("2|"));
            waehlen(d, antwort::liste(d, 2), QStringLiteral("2|"));
        });
        box(p);
        druecken(QStringLiteral("Spalten tauschen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            waehlen(d, antwort::liste(d, 1), QStringLiteral("1|"));
            waehlen(d, antwort::liste(d, 2), QStringLiteral("3|"));
            EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("Ü&berschriften auch tauschen"))));
        });
    });
    ende();
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].text, QStringLiteral("Nichts zum Tauschen! Angegebene Spaltennumern sind gleich !"));
    // Headings go straight to the table when columns are swapped, while cells are given back on
    // Abbruch.
    EXPECT_EQ(t.tabuberschrift1[1], QStringLiteral("Spalte 3")) << "swapped headings stay after Abbruch";
    EXPECT_EQ(t.tabuberschrift1[3], QStringLiteral("Spalte 1"));
    // Neither the typed "a" nor the swapped "c" is left: the cell reads as it did before the form
    // opened.
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("1/1")) << "Abbruch gives the cells back";
    EXPECT_EQ(t.tabzeile[1].wert[2], QStringLiteral("1/3"));
}

// Headings as long as the headings dialog takes (100 characters) and
// longer ones read from a file: OK without touching them must not cut them
// short without a word.
TEST_F(Tabellenpruefung, HeadingsDialogDoesNotCutLongHeadingsSilently)
{
    neuetabelle({});
    // The phrase has 37 characters, so four of them make 148, below the cut at 150 and well above
    // the 100 the dialog takes. The text ends in a blank, which has to come through the file as
    // well.
    const QString lang = QStringLiteral("Wassergehalt nach DIN EN ISO 17892-1 ").repeated(4).left(150);
    ttabelle& t = handletab->tabelle(1);
    // Written as a file would hold them, then read back in.
    t.tabuberschrift1[1] = lang;
    const QString datei = speichern(QStringLiteral("lang.kzq"));
    datengesichert = true;
    laden(datei);
    ASSERT_EQ(handletab->anztabellen, 1);
    // Makes sure that the file itself kept the whole heading, so that a shorter one at the end can
    // come from the dialog alone.
    ASSERT_EQ(handletab->tabelle(1).tabuberschrift1[1], lang);

    Protokoll p;
    aktion(1, QStringLiteral("&Spaltenüberschriften"), [&p] {
        // Takes either course: the headings dialog is confirmed untouched, while a message box is
        // logged as the word to the user and answered with its first button.
        platform::queueResponder([&p](platform::ModalRequest& r) {
            if (r.kind != platform::ModalKind::TemplateDialog) {
                Gezeigt g;
                g.text = r.text;
                p.push_back(g);
                return 1;
            }
            TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
            EXPECT_EQ(d.title(), QStringLiteral("Spaltenüberschriften"));
            d.click(ctl(d, QStringLiteral("&OK")));
            return 0;
        });
    });
    ende();
    // Depending on which course was taken, some of the queued answers may be left over.
    platform::clearResponders();
    // Both outcomes are accepted: the heading is still whole, or something was said about it.
    EXPECT_TRUE(handletab->tabelle(1).tabuberschrift1[1] == lang || !p.empty())
        << "the heading was cut to " << handletab->tabelle(1).tabuberschrift1[1].size() << " characters without a word";
}

// A name longer than the base-data edit takes (250 characters), read from a
// file: OK in the base data must not cut it short without a word.
TEST_F(Tabellenpruefung, BaseDataDoNotCutALongNameSilently)
{
    neuetabelle({});
    // 46 characters eight times are 368, cut to 300 and so past the 250 of the edit.
    const QString lang = QStringLiteral("Bohrung 17, Kornverteilung und Wassergehalte; ").repeated(8).left(300);
    // Set directly, because the dialog's own edit could not take a name of this length.
    handletab->tabelle(1).myname = lang;
    const QString datei = speichern(QStringLiteral("name.kzq"));
    datengesichert = true;
    laden(datei);
    // The name must have come through the file whole before the dialog is judged.
    ASSERT_EQ(handletab->tabelle(1).myname, lang);

    Protokoll p;
    // The list's button is found by the start of the long name, "Bohrung 17, Kor".
    aktion(1, QStringLiteral("&Grunddaten"), [&p] {
        platform::queueResponder([&p](platform::ModalRequest& r) {
            if (r.kind != platform::ModalKind::TemplateDialog) {
                Gezeigt g;
                g.text = r.text;
                p.push_back(g);
                return 1;
            }
            TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
            d.click(ctl(d, QStringLiteral("&OK")));
            return 0;
        });
    });
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    platform::clearResponders();
    // As with the headings: either the name is whole or the user was told.
    EXPECT_TRUE(handletab->tabelle(1).myname == lang || !p.empty())
        << "the name was cut to " << handletab->tabelle(1).myname.size() << " characters without a word";
}

// The headings dialog: what is typed reaches both heading lines on OK,
// Abbruch leaves them.
TEST_F(Tabellenpruefung, HeadingsTypedOrCancelled)
{
    neuetabelle([](TemplateDialog& d) {
        waehlen(d, nach(d, QStringLiteral("Anzahl Spalten:"), platform::DialogControlType::DropDownList),
                QStringLiteral("2"));
    });
    // Builds the callback for druecken. The texts are copied into it, because it runs later, when
    // the temporary list given as argument is gone.
    auto tippen = [](const QStringList& texte) {
        return [texte](TemplateDialog& d) {
            int n = 0;
            // The edits come column by column, first and second heading line in turn. The bound on
            // n keeps the index inside `texte`; the count afterwards shows whether there were six
            // edits.
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::Edit && n < texte.size())
                    d.typeText(id, texte[n++]);
            EXPECT_EQ(n, 6) << "two edits for each of three columns";
        };
    };
    const QStringList texte{QStringLiteral("Teufe"), QStringLiteral("[m u. GOK]"), QStringLiteral("Wassergehalt"),
                            QStringLiteral("[%]"), QStringLiteral("Glühverlust"), QStringLiteral("[%]")};
    // Queued by hand and not with aktion, because the action menu comes back after the headings
    // dialog and the second visit starts from there, without passing through the list.
    druecken(QStringLiteral("Tabellen"), QStringLiteral("Tabelle 1"));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Spaltenüberschriften"));
    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&Abbruch"),
             tippen({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                     QStringLiteral("e"), QStringLiteral("f")}));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Spaltenüberschriften"));
    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&OK"), tippen(texte));
    ende();
    const ttabelle& t = handletab->tabelle(1);
    for (int c = 0; c < 3; ++c) {
        // Even entries are first lines, odd ones second lines: for c = 1 these are "Wassergehalt"
        // and "[%]".
        EXPECT_EQ(t.tabuberschrift1[size_t(c)], texte[2 * c]);
        EXPECT_EQ(t.tabuberschrift2[size_t(c)], texte[2 * c + 1]);
    }
}

// Deleting asks by name; "nein" keeps the table, "ja" moves the later ones
// down. Duplicating copies every row and opens the copy's base data.
TEST_F(Tabellenpruefung, DeleteAsksAndDuplicateCopiesEveryRow)
{
    // Three runs of the editor, one table each, so that the second has a neighbour on both sides
    // when it is deleted.
    for (const char* name : {"Erste", "Zweite", "Dritte"})
        neuetabelle([name](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QString::fromUtf8(name));
            waehlen(d, nach(d, QStringLiteral("Anzahl Zeilen:"), platform::DialogControlType::DropDownList),
                    QStringLiteral("30"));
        });
    // A marker in the last row shows later whether rows are moved and copied right to the end.
    handletab->tabelle(3).tabzeile[30].wert[0] = QStringLiteral("Ende");
    Protokoll p;
    // After "nein" the action menu of the same table is shown again, so the second attempt starts
    // with &löschen and not in the list.
    aktion(2, QStringLiteral("&löschen"), [&p] {
        antworten(&p, QStringLiteral("nein"));
        druecken(QStringLiteral("Tabelle: Zweite"), QStringLiteral("&löschen"));
        antworten(&p, QStringLiteral("ja"));
    });
    befehlausfuehren(311); // "ja" ends the editor
    ASSERT_EQ(handletab->anztabellen, 2);
    // The list is opened anew, and "Dritte" now stands in the second place.
    druecken(QStringLiteral("Tabellen"), QStringLiteral("Dritte"));
    druecken(QStringLiteral("Tabelle: Dritte"), QStringLiteral("&duplizieren"));
    // The copy starts with the name of its model, as the title shows, and gets its own name in
    // this dialog.
    druecken(QStringLiteral("Grunddaten: Dritte"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("Dritte Kopie"));
    });
    ende();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].text.startsWith(QStringLiteral("Tabelle: Zweite wirklich löschen ?"))) << s(p[0].text);
    ASSERT_EQ(handletab->anztabellen, 3);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Erste"));
    // The table moved down as a whole: name here and last row in the next line.
    EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Dritte"));
    EXPECT_EQ(handletab->tabelle(2).tabzeile[30].wert[0], QStringLiteral("Ende"));
    EXPECT_EQ(handletab->tabelle(3).myname, QStringLiteral("Dritte Kopie"));
    EXPECT_EQ(handletab->tabelle(3).anzzeilen, 30);
    EXPECT_EQ(handletab->tabelle(3).tabzeile[30].wert[0], QStringLiteral("Ende"));
}

// A file whose table holds more rows than a table can: the load ends with
// a word, and no table with those rows is left behind.
TEST_F(Tabellenpruefung, AFileWithTooManyRowsIsRefusedWithAWord)
{
    neuetabelle([](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("Zeilenprobe"));
    });
    // Split at the line feed alone, so each piece keeps its carriage return; joining with a line
    // feed later gives back the same file.
    QList<QByteArray> zeilen = dokumentbytes().split('\n');
    int name = -1;
    for (int i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].startsWith("Zeilenprobe"))
            name = i;
    // Above 0 and not merely found, because the line before it is read and replaced next.
    ASSERT_GT(name, 0);
    // Guards the assumption the test rests on: a new table has one row, and its count stands
    // directly above the name.
    ASSERT_EQ(zeilen[name - 1].trimmed(), QByteArray("1")) << "the row count stands before the name";
    // 251 is one more than a table holds. The carriage return is put back by hand, since the whole
    // piece is replaced. The rows themselves are not added, just the count is raised.
    zeilen[name - 1] = "251\r";
    const QString datei = ordner + QStringLiteral("zeilen.kzq");
    {
        // The inner block closes the file, and so writes it out, before it is loaded.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zeilen.join('\n'));
    }
    befehlausfuehren(101);
    // Marked as saved, so that nothing about unsaved changes can be the word counted below.
    datengesichert = true;
    const Protokoll p = laden(datei);
    EXPECT_GT(worte(p), 0) << "the load ended without a word: " << verlauf(p);
    for (int i = 1; i <= handletab->anztabellen; ++i)
        EXPECT_LE(handletab->tabelle(i).anzzeilen, 250);
}

// Empty cells and headings, a blank name and characters beyond the file's
// code page, typed by the user and saved with the save command: loaded
// again, every cell stands in its place; what the file cannot hold is kept
// or named, never changed without a word.
TEST_F(Tabellenpruefung, EmptyCellsAndForeignCharactersSurviveTheSaveCommand)
{
    neuetabelle([](TemplateDialog& d) {
        waehlen(d, nach(d, QStringLiteral("Anzahl Zeilen:"), platform::DialogControlType::DropDownList),
                QStringLiteral("3"));
        waehlen(d, nach(d, QStringLiteral("Anzahl Spalten:"), platform::DialogControlType::DropDownList),
                QStringLiteral("3"));
    });
    // Mixes characters that common 8-bit Western code pages have, such as the degree sign, with
    // the Greek letter and the sign for "greater or equal", which they lack.
    const QString griechisch = QStringLiteral("φ' = 32,5° ≥ c'");
    aktion(1, QStringLiteral("&Werte ändern"), [&griechisch] {
        werteform([&griechisch](platform::GridForm& f) {
            // Grid row r + 1 and column c + 1 stand for row r and value column c. The empty cells
            // thus land in row 1, column 1 and row 2, column 3, each with filled neighbours that
            // would show a shift.
            f.typeCell(2, 2, QString());
            f.typeCell(2, 3, QStringLiteral("b1"));
            f.typeCell(3, 2, griechisch);
            f.typeCell(3, 4, QString());
            f.typeCell(4, 3, QStringLiteral("c2"));
            f.click(TTabellenwerte::OKButton);
        });
    });
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Spaltenüberschriften"));
    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        int n = 0;
        // The fourth edit is the second heading line of the first value column, after two edits
        // for the depth column; it is tabuberschrift2[1] below.
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Edit && ++n == 4)
                d.typeText(id, QString());
    });
    ende();
    // The second table follows the first in the file, so a line lost or gained among the empty
    // cells would spoil it too.
    neuetabelle([](TemplateDialog& d) { d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("   ")); });
    ASSERT_EQ(handletab->anztabellen, 2);

    const QString datei = ordner + QStringLiteral("leer.kzq");
    Protokoll beimsichern;
    // Six answers are plenty for the file dialog and possible warnings; the log is kept, because a
    // warning here is one of the two accepted outcomes.
    allesbejahen(beimsichern, datei, 6);
    befehlausfuehren(104);
    // Unused answers go before the load, which queues its own.
    platform::clearResponders();
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(beimsichern);

    befehlausfuehren(101);
    datengesichert = true;
    const Protokoll p = laden(datei);
    ASSERT_EQ(handletab->anztabellen, 2) << verlauf(p);
    // Trimmed, because the test asks that the name is still blank and not how many blanks came
    // back.
    EXPECT_EQ(handletab->tabelle(2).myname.trimmed(), QString());
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzspalten, 4);
    ASSERT_EQ(t.anzzeilen, 3);
    EXPECT_EQ(t.tabzeile[1].wert[0], QString());
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("b1"));
    EXPECT_EQ(t.tabzeile[2].wert[2], QString());
    // The last filled cell stands where it was typed, so the empty ones before it have kept their
    // lines in the file.
    EXPECT_EQ(t.tabzeile[3].wert[1], QStringLiteral("c2"));
    EXPECT_DOUBLE_EQ(t.tabzeile[3].tiefe, 3.0);
    EXPECT_EQ(t.tabuberschrift2[1], QString());
    EXPECT_EQ(t.tabuberschrift1[2], QStringLiteral("Spalte 2"));
    // The cell either came back unchanged or the save command showed something besides the file
    // dialog.
    EXPECT_TRUE(t.tabzeile[2].wert[0] == griechisch || worte(beimsichern) > 0)
        << "the cell came back as \"" << s(t.tabzeile[2].wert[0]) << "\" and nothing was said: "
        << verlauf(beimsichern);
}

// Copy and paste of a table filled to its limits, with a long cell.
// Depths finer than the values form's three decimals stay exact when the
// form is confirmed without typing; a depth typed is taken as typed.
TEST_F(Tabellenpruefung, DepthsOnlyLookedAtInTheValuesFormKeepTheirDigits)
{
    neuetabelle([](TemplateDialog& d) {
        waehlen(d, nach(d, QStringLiteral("Anzahl Zeilen:"), platform::DialogControlType::DropDownList),
                QStringLiteral("3"));
    });
    ttabelle& t = handletab->tabelle(1);
    // Written directly, as a depth typed into the form would not test what happens to digits the
    // form does not show.
    t.tabzeile[1].tiefe = 1.23456;
    // Shown with three decimals this reads 2.000, so reading the cell back on OK would turn it
    // into 2.0.
    t.tabzeile[2].tiefe = 2.00049;
    t.tabzeile[3].tiefe = 3.5;
    aktion(1, QStringLiteral("&Werte ändern"), [] {
        werteform([](platform::GridForm& f) {
            // Grid row 4 is row 3. It is the one depth really typed, so OK has to tell it apart
            // from the two that were just displayed.
            f.typeCell(4, 1, QStringLiteral("3.75"));
            f.click(TTabellenwerte::OKButton);
        });
    });
    ende();
    // Compared exactly and without tolerance, since the stored number must not have passed through
    // its text.
    EXPECT_EQ(handletab->tabelle(1).tabzeile[1].tiefe, 1.23456);
    EXPECT_EQ(handletab->tabelle(1).tabzeile[2].tiefe, 2.00049);
    EXPECT_EQ(handletab->tabelle(1).tabzeile[3].tiefe, 3.75);
}

// Fills a table to 250 rows and 20 value columns, puts marked cells near its end and copies it
// with the Edit commands. The copy is checked first at the marked cells, then row by row against
// its model.
TEST_F(Tabellenpruefung, ALargeTableComesThroughTheClipboardWhole)
{
    neuetabelle([](TemplateDialog& d) {
        waehlen(d, nach(d, QStringLiteral("Anzahl Zeilen:"), platform::DialogControlType::DropDownList),
                QStringLiteral("250"));
        waehlen(d, nach(d, QStringLiteral("Anzahl Spalten:"), platform::DialogControlType::DropDownList),
                QStringLiteral("20"));
    });
    // 39 characters a hundred times, so a single cell of 3900 characters.
    const QString lang = QStringLiteral("Kies, sandig, schwach schluffig, grau; ").repeated(100);
    aktion(1, QStringLiteral("&Werte ändern"), [&lang] {
        werteform([&lang](platform::GridForm& f) {
            // Grid row 200 and column 5 are row 199 and the fourth value column, wert[3].
            f.typeCell(200, 5, lang);
            // The very last cell, row 250 and wert[19], with blanks on both sides that must not be
            // trimmed.
            f.typeCell(251, 21, QStringLiteral("  letzte  "));
            f.click(TTabellenwerte::OKButton);
        });
    });
    ende();
    const Blattobjektart& art = blattart(Blattart::Tabellen);
    // Command 204 copies what is marked, so the table has to be marked first. The mark is taken
    // off again before command 205 pastes.
    art.allesmarkieren();
    befehlausfuehren(204);
    art.deselektieren();
    Protokoll p;
    befehlausfuehren(205);
    ASSERT_EQ(handletab->anztabellen, 2);
    const ttabelle& a = handletab->tabelle(1);
    const ttabelle& k = handletab->tabelle(2);
    EXPECT_EQ(k.anzzeilen, 250);
    EXPECT_EQ(k.anzspalten, 21);
    EXPECT_EQ(k.tabzeile[199].wert[3], lang);
    EXPECT_EQ(k.tabzeile[250].wert[19], QStringLiteral("  letzte  "));
    bool gleich = true;
    // Compares whole rows, including row 0, and stops at the first difference, so one fault does
    // not give 250 messages.
    for (int r = 0; r <= 250 && gleich; ++r)
        gleich = k.tabzeile[size_t(r)] == a.tabzeile[size_t(r)];
    EXPECT_TRUE(gleich);
}

// ---------------------------------------------------------------------------
// Limits

TEST_F(Tabellenpruefung, TheTwentyFirstTableIsRefusedInTheEditor)
{
    // Each new table opens its action menu, and &fertig leads back to the list. The whole series
    // therefore runs inside the one call of command 311 below.
    for (int i = 1; i <= 20; ++i) {
        druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    }
    Protokoll p;
    // No answer for leaving the list is queued behind this one: the editor ends after the refusal.
    druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
    box(p);
    befehlausfuehren(311);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[0].text.startsWith(QStringLiteral("Zu viele Tabellen !!"))) << s(p[0].text);
    EXPECT_EQ(handletab->anztabellen, 20);
    EXPECT_EQ(handletab->tabelle(20).myname, QStringLiteral("Tabelle 20"));

    // Duplicating the 20th table: the same word, still 20.
    p.clear();
    // The refusal comes before the copy's base data would open, so a box is the one answer needed.
    aktion(20, QStringLiteral("&duplizieren"), [&p] { box(p); });
    befehlausfuehren(311);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].text.startsWith(QStringLiteral("Zu viele Tabellen !!"))) << s(p[0].text);
    EXPECT_EQ(handletab->anztabellen, 20);

    // Pasting a copy of every table: refused, still 20.
    const Blattobjektart& art = blattart(Blattart::Tabellen);
    art.allesmarkieren();
    befehlausfuehren(204);
    art.deselektieren();
    p.clear();
    // More answers than the 20 tables on the clipboard, so that a message per table could be
    // answered too and would show in the count.
    for (int i = 0; i < 25; ++i)
        antworten(&p, QString());
    befehlausfuehren(205);
    platform::clearResponders();
    EXPECT_TRUE(gezeigt(p, QStringLiteral("Zu viele Tabellen !!"))) << verlauf(p);
    // The paste stops at the first table that does not fit, and does not repeat the word for the
    // other 19.
    EXPECT_EQ(p.size(), 1u) << "one word for one paste: " << verlauf(p);
    EXPECT_EQ(handletab->anztabellen, 20);
}

// Appending a document whose tables would make more than 20: the reader
// says "Zu viele Tabellen !|" and the present document keeps its tables.
TEST_F(Tabellenpruefung, AppendingPastTwentyTablesIsRefusedWithAWord)
{
    for (int i = 1; i <= 12; ++i) {
        druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    }
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    ASSERT_EQ(handletab->anztabellen, 12);
    const QString datei = speichern(QStringLiteral("zwoelf.kzq"));
    // The document is appended to itself: 12 and 12 would make 24.
    const Protokoll p = laden(datei, 103);
    EXPECT_TRUE(gezeigt(p, QStringLiteral("Zu viele Tabellen !"))) << verlauf(p);
    // The refusal concerns the whole file. The eight tables that would still fit are not taken
    // either.
    EXPECT_EQ(handletab->anztabellen, 12) << verlauf(p);
    EXPECT_EQ(handletab->tabelle(12).myname, QStringLiteral("Tabelle 12"));
}

// Appending up to exactly 20 tables is allowed: 10 and 10.
TEST_F(Tabellenpruefung, AppendingUpToTwentyTablesIsAllowed)
{
    for (int i = 1; i <= 10; ++i) {
        druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    }
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    ASSERT_EQ(handletab->anztabellen, 10);
    // A marker in the last table before saving. The appended tables come after the present ones in
    // their order, so table 10 of the file must turn up as table 20.
    handletab->tabelle(10).tabzeile[1].wert[0] = QStringLiteral("zehn");
    const QString datei = speichern(QStringLiteral("zehn.kzq"));
    const Protokoll p = laden(datei, 103);
    EXPECT_EQ(handletab->anztabellen, 20) << verlauf(p);
    // Exactly 20 is still within the limit, so the word must not be said.
    EXPECT_FALSE(gezeigt(p, QStringLiteral("Zu viele Tabellen"))) << verlauf(p);
    EXPECT_EQ(handletab->tabelle(20).tabzeile[1].wert[0], QStringLiteral("zehn"));
}

// ---------------------------------------------------------------------------
// Round trips

// A table filled to its limits through the dialogs and the values form
// (250 rows, 20 value columns, a long cell, leading blanks, umlauts),
// saved and loaded with the file commands: everything comes back.
TEST_F(Tabellenpruefung, AFullTableComesBackFromTheFile)
{
    neuetabelle([](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Bezeichnung:")), QStringLiteral("Prüfwerte Ü-Zone"));
        waehlen(d, nach(d, QStringLiteral("Anzahl Zeilen:"), platform::DialogControlType::DropDownList),
                QStringLiteral("250"));
        waehlen(d, nach(d, QStringLiteral("Anzahl Spalten:"), platform::DialogControlType::DropDownList),
                QStringLiteral("20"));
    });
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzzeilen, 250);
    ASSERT_EQ(t.anzspalten, 21);
    const QString lang = QStringLiteral("Schluff, stark tonig, schwach feinsandig, steif; ").repeated(60);
    // Gives the text for a cell by the row it was typed into and its value column, both from 1. It
    // is used twice, for filling the form and for checking the loaded table, so the expected texts
    // need no second list.
    auto zelle = [&lang](int r, int c) -> QString {
        if (r == 7 && c == 3)
            return lang;
        if (r == 8 && c == 1)
            return QStringLiteral("   3,5 %");
        if (c == 20)
            return QStringLiteral("äöüß µ %1").arg(r);
        return QStringLiteral("%1·%2").arg(r).arg(c);
    };
    aktion(1, QStringLiteral("&Werte ändern"), [&zelle] {
        werteform([&zelle](platform::GridForm& f) {
            // 250 rows plus two heading rows; 20 value columns plus the depth and column 0.
            ASSERT_EQ(f.rowCount(), 252);
            ASSERT_EQ(f.columnCount(), 22);
            for (int r = 1; r <= 250; ++r) {
                // Depths fall from 62.5 in row 1 to 0.25 in row 250, so OK has to turn the whole
                // table round. Multiples of 0.25 are exact in binary and fit into the form's three
                // decimals.
                f.typeCell(r + 1, 1, QString::number(0.25 * (251 - r)));
                for (int c = 1; c <= 20; ++c)
                    f.typeCell(r + 1, c + 1, zelle(r, c));
            }
            f.click(TTabellenwerte::OKButton);
        });
    });
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Spaltenüberschriften"));
    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        // 21 columns with two lines each are 42 edits, numbered K1 to K42. With 90 letters behind
        // the number they stay below the 100 characters an edit takes.
        int n = 0;
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Edit)
                d.typeText(id, QStringLiteral("K%1 ").arg(++n) + QString(90, QLatin1Char('x')));
    });
    ende();
    // Sorted by depth on OK: row r holds what was typed into row 251-r.
    ASSERT_DOUBLE_EQ(t.tabzeile[1].tiefe, 0.25);
    ASSERT_EQ(t.tabzeile[244].wert[2], lang) << "row 7 typed, row 244 after sorting";
    // Snapshot for the last check, taken when the rows are already sorted.
    const QByteArray vorher = dokumentbytes();

    const QString datei = speichern(QStringLiteral("voll.kzq"));
    befehlausfuehren(101);
    datengesichert = true;
    // The document must really be empty before the load, or the old table could pass for the
    // loaded one.
    ASSERT_EQ(handletab->anztabellen, 0);
    const Protokoll p = laden(datei);
    ASSERT_EQ(handletab->anztabellen, 1) << verlauf(p);
    const ttabelle& u = handletab->tabelle(1);
    EXPECT_EQ(u.myname, QStringLiteral("Prüfwerte Ü-Zone"));
    ASSERT_EQ(u.anzzeilen, 250);
    ASSERT_EQ(u.anzspalten, 21);
    for (int r = 1; r <= 250; ++r) {
        // Row 1 holds 0.25 m and row 250 holds 62.5 m, the order in which the rows were written.
        EXPECT_DOUBLE_EQ(u.tabzeile[size_t(r)].tiefe, 0.25 * r);
        for (int c = 1; c <= 20; ++c)
            if (u.tabzeile[size_t(r)].wert[size_t(c - 1)] != zelle(251 - r, c)) {
                ADD_FAILURE() << "row " << r << " column " << c << ": "
                              << s(u.tabzeile[size_t(r)].wert[size_t(c - 1)].left(80));
                // Ends the outer loop as well, so one shifted cell is reported once and not in the
                // thousands of cells after it. The text is cut to 80 characters because one of
                // them has 2940.
                r = 251;
                break;
            }
    }
    // Typed into row 8, so row 251 - 8 = 243 after sorting.
    EXPECT_EQ(u.tabzeile[243].wert[0], QStringLiteral("   3,5 %")) << "leading blanks stay";
    // Column 20 has the edits 2 x 20 + 1 = 41 and 42. The second line is "K42 " with 90 letters,
    // 94 characters in all.
    EXPECT_EQ(u.tabuberschrift1[20].left(4), QStringLiteral("K41 "));
    EXPECT_EQ(u.tabuberschrift2[20].size(), 94);
    // Covers whatever the file holds beside the cells, and shows that loading and saving again
    // changes nothing.
    EXPECT_TRUE(dokumentbytes() == vorher) << "the loaded document writes the same bytes";
}

// A heat table survives the file with its switches and its sum.
TEST_F(Tabellenpruefung, AHeatTableComesBackFromTheFileWithItsSum)
{
    bohrung({0.8f, 2.3f, 7.0f}, 20, 98.5, 1.5);
    neuetabelle({});
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("45"));
        });
    });
    // The action menu is back after the generator, so the base data are queued straight behind it,
    // without another aktion.
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Grunddaten"));
    druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"),
             [](TemplateDialog& d) { d.click(ctl(d, QStringLiteral("Tiefens&palte darstellen"))); });
    ende();
    // 6 is off: the click has hidden the depth column, which is shown by preset. The depths
    // themselves stay in the table.
    ASSERT_EQ(handletab->tabelle(1).mittiefen, 6);
    const QString datei = speichern(QStringLiteral("waerme.kzq"));
    befehlausfuehren(101);
    datengesichert = true;
    laden(datei);
    ASSERT_EQ(handletab->anztabellen, 1);
    const ttabelle& u = handletab->tabelle(1);
    EXPECT_EQ(u.binerdwaerme, 5);
    EXPECT_EQ(u.mitmaechtigkeit, 5);
    EXPECT_EQ(u.vertikalzentrieren, 5);
    EXPECT_EQ(u.mittiefen, 6);
    // 36.0 + 67.5 + 211.5 W, with the depth column hidden.
    EXPECT_NEAR(u.getsummeentzugsleistung(), 315.0, 1e-9);
    EXPECT_EQ(u.tabzeile[3].wert[2], QStringLiteral("211.5"));
    EXPECT_DOUBLE_EQ(u.dyleg, 1.5);
}

// Copy and paste through the Edit commands: the copy stands where the
// original stood, is selected and holds every row, also beyond row 21.
TEST_F(Tabellenpruefung, CopyAndPasteThroughTheEditCommands)
{
    neuetabelle([](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("x [m]:")), QStringLiteral("7.25"));
        d.typeText(nach(d, QStringLiteral("Höhenversatz [m]:")), QStringLiteral("0.5"));
        waehlen(d, nach(d, QStringLiteral("Anzahl Zeilen:"), platform::DialogControlType::DropDownList),
                QStringLiteral("30"));
    });
    aktion(1, QStringLiteral("&Werte ändern"), [] {
        werteform([](platform::GridForm& f) {
            // Grid row 31 is row 30, the last one; its leading blanks also have to come through
            // the clipboard.
            f.typeCell(31, 2, QStringLiteral("  unten"));
            f.click(TTabellenwerte::OKButton);
        });
    });
    ende();
    const Blattobjektart& art = blattart(Blattart::Tabellen);
    art.allesmarkieren();
    befehlausfuehren(204);
    // Takes the mark off the first table, so that a mark found after pasting was set by the paste.
    art.deselektieren();
    befehlausfuehren(205);
    platform::clearResponders();
    ASSERT_EQ(handletab->anztabellen, 2);
    const ttabelle& k = handletab->tabelle(2);
    // The pasted table is selected and the first one is not, so a following edit command acts on
    // the copy.
    EXPECT_TRUE(k.selek);
    EXPECT_FALSE(handletab->tabelle(1).selek);
    EXPECT_DOUBLE_EQ(k.xleg, 7.25);
    EXPECT_DOUBLE_EQ(k.dyleg, 0.5);
    EXPECT_EQ(k.anzzeilen, 30);
    EXPECT_EQ(k.tabzeile[30].wert[0], QStringLiteral("  unten"));
    EXPECT_EQ(k.myname, QStringLiteral("Tabelle 1"));
}

// ---------------------------------------------------------------------------
// Drawing

class Tabellenbild : public logtest::LogTest
{
  protected:
    // Counts the lines of the drawing log that begin with "fill". The log grows with each paint,
    // so trace.clear has to come before a paint that is to be counted alone.
    int fuellungen() const
    {
        int n = 0;
        for (const QString& z : trace.text().split(QLatin1Char('\n')))
            n += z.startsWith(QStringLiteral("fill"));
        return n;
    }
};

// A long cell widens its column to the whole text instead of being cut; a
// hidden depth column takes no width and no fill; rows out of depth order
// are drawn without stopping the drawing.
TEST_F(Tabellenbild, ColumnsFollowTheirTextsAndAHiddenDepthColumnTakesNoRoom)
{
    // The table stands on its own and is not entered in handletab; paint needs just the object and
    // the pen set below.
    ttabelle t(1);
    t.xleg = 10;
    t.yleg = 100;
    t.anzspalten = 3;
    t.anzzeilen = 2;
    // A row is its depth followed by its cells; two cells are enough for the three columns, as the
    // depth is one of them.
    t.tabzeile[1] = {1.0, {QStringLiteral("kurz"), QStringLiteral("x")}};
    t.tabzeile[2] = {2.0, {QStringLiteral("kurz"), QStringLiteral("Schluff, tonig, steif; ").repeated(20)}};
    setzestift(1);
    t.paint();
    // 460 characters against the four of "kurz". The widths are worked out by paint, so they must
    // not be read before it.
    EXPECT_GT(t.breiten[2], 20 * t.breiten[1]) << "the long cell's column holds the whole text";
    EXPECT_NEAR(t.mybreite, t.breiten[0] + t.breiten[1] + t.breiten[2], 1e-9);
    EXPECT_EQ(fuellungen(), 4);

    t.mittiefen = 6;
    // Without this the fills of the first drawing would be counted along with the second.
    trace.clear();
    t.paint();
    // A hidden column keeps a tiny width instead of 0, and mybreite leaves it out.
    EXPECT_DOUBLE_EQ(t.breiten[0], 0.00001);
    EXPECT_NEAR(t.mybreite, t.breiten[1] + t.breiten[2], 1e-9);
    EXPECT_EQ(fuellungen(), 3) << "no fill for a hidden depth column";

    // Rows out of order (a row of negative height) and a heat table without rows.
    t.tabzeile[2].tiefe = 0.5;
    // The second row now lies at 0.5 m, above the first at 1.0 m. What counts is that the drawing
    // comes to its end, so the check below asks for no fixed number of fills.
    trace.clear();
    t.paint();
    EXPECT_GT(fuellungen(), 0);
    ttabelle e(2);
    e.binerdwaerme = 5;
    // Sets up the heat table's headings first; the rows are then taken away, which leaves a table
    // that consists of its head.
    e.erdwaermekoepfe();
    e.anzzeilen = 0;
    trace.clear();
    e.paint();
    EXPECT_EQ(fuellungen(), 4);
    // The columns still get a width from their headings when there are no cells to measure.
    EXPECT_GT(e.mybreite, 0.0);
}

} // namespace

