// The editor of the dynamic probings as the user meets it: command 308
// with every dialog and box answered in turn. What ends up in the probing
// table is checked, that "Abbruch" drops the working copy, and that what
// the editor stored survives saving and loading the document.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/statusbar.h"
#include "graphics/quorstif.h"
#include "platform/clipboard.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/rammeditor.h"
#include "tests/support/dialogantworten.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <limits>

using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

// The selection dialog and the basic data dialog carry the same title, so a run tells them apart
// by the order of the steps alone. A step queued in the wrong place may therefore pass the title
// check and fail later, at a control that is not there.
const QString kAuswahl = QStringLiteral("Rammsondierung");
// The blank at the end makes this a prefix: "Rammsondierung: RS 2" matches it, while the bare
// "Rammsondierung" of the other two dialogs does not.
const QString kMenue = QStringLiteral("Rammsondierung: ");
const QString kGrunddaten = QStringLiteral("Rammsondierung");
const QString kSchlag = QStringLiteral("Schlagzahlen Rammsondierung");
const QString kUeberschrift = QStringLiteral("Text Schlagzahlen ändern");

/// One step of a command: the dialog it expects (a title ending in a blank
/// is a prefix, an empty title any dialog, else the whole title) and what
/// the user does there.
struct Schritt {
    QString titel;
    // Works on the dialog directly, by typing and clicking, and has to leave it through a button;
    // its effect is read from the probing table afterwards.
    std::function<void(TemplateDialog&)> tun;
};

/// A box the program showed.
struct Box {
    QString titel;
    QString text;
    // Captions as the program passed them on. They may hold blanks and "|", which a comparison has
    // to strip first.
    QStringList knoepfe;
    /// The lines of the text, each without blanks at its ends, joined by "|".
    QString zeilen() const
    {
        // Breaks the text at runs of "|", CR and LF, so a box compares equal however its lines
        // were separated: "A \r\n|  B" gives "A|B".
        QStringList z;
        for (const QString& l : text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts))
            if (!l.trimmed().isEmpty())
                z << l.trimmed();
        return z.join(QLatin1Char('|'));
    }
};

// A test fills the probing table, queues the steps of the user, and then runs the command. While
// the command runs, every modal the program opens lands in route(), which answers boxes and colour
// dialogs from their own queues and hands other dialogs to the next step. Steps that stay unused
// and dialogs without a step both count as failures, so the queue also pins down the exact order
// of dialogs. The checks on the table follow after the run.
class RammEditorPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Responders go first, so that none left in the queue can answer a dialog of the program
        // start. The config folder is switched before programmstarten, which keeps whatever the
        // start reads or writes there inside a new test folder.
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        // The editor offers the clipboard for reading, so every test begins with an empty one
        // instead of what an earlier test copied.
        platform::clipboardSetText(QString());
    }
    void TearDown() override
    {
        // Queued responders hold the fixture's this pointer and must be gone before the fixture is
        // destroyed after TearDown.
        platform::clearResponders();
        programmabbauen();
    }

    // The document ---------------------------------------------------------------

    /// Probing slot nr in use, named `name`, blow count k at step k for the
    /// first `werte` steps.
    lrs& sondierung(int nr, const QString& name, int werte = 0)
    {
        // EXPECT instead of ASSERT, because the ASSERT macros need a function that returns void
        // and this one hands back the slot.
        EXPECT_TRUE(erzeugelrs(nr));
        lrs& q = *rammsondierungen[nr];
        // Puts the slot back to its defaults, so tests that call this again for the same number in
        // a loop start each round alike. Steps without a value hold -1 from here on.
        setzelrsgrundwerte(q);
        q.bezz = name;
        q.hoehetext = QStringLiteral("100.00");
        q.myhoehe = 100;
        // The table counts from 1. As each count equals its step number, a value that was shifted,
        // cut off or taken from another block shows at once.
        for (int i = 1; i <= werte; ++i)
            q.sztab[i] = i;
        // The count only grows: setting up slot 1 again while three probings exist leaves it at 3.
        // Slots are meant to be filled from 1 upwards without gaps.
        if (anzrammsondierungen < nr)
            anzrammsondierungen = nr;
        keindokument = false;
        return q;
    }

    // Steps ------------------------------------------------------------------------

    void schritt(const QString& titel, std::function<void(TemplateDialog&)> f)
    {
        // Only queues the step. The function runs later, inside ausfuehren(), so anything it
        // captures by reference must still be alive then.
        schritte.push_back({titel, std::move(f)});
    }
    /// Clicks item n of the selection dialog (2 to the menu bar, 3 new,
    /// k + 3 probing k).
    void auswahl(int n)
    {
        // Controls have the ids 101, 102 and so on in the order they were built, and item 1 is the
        // heading. Probing 2 is thus item 5 with id 105, and probing 100 is item 103 with id 203.
        schritt(kAuswahl, [n](TemplateDialog& d) { EXPECT_TRUE(d.click(100 + n)) << "item " << n; });
    }
    /// In the editor menu: `vorher`, then the button `text`.
    void menue(const QString& text, std::function<void(TemplateDialog&)> vorher = {})
    {
        // What vorher types is in the controls before the button ends the menu. The menu's own
        // fields are taken over with whichever button is pressed, unless that is "Abbruch", so
        // they can be set on the way to any sub-dialog.
        schritt(kMenue, [this, text, vorher](TemplateDialog& d) {
            if (vorher)
                vorher(d);
            klick(d, text);
        });
    }
    void grunddaten(std::function<void(TemplateDialog&)> vorher, const QString& knopf = QStringLiteral("&OK      "))
    {
        // With an empty vorher the dialog is left as it came up. The blanks in the caption of the
        // button do not matter, since id() trims both sides.
        schritt(kGrunddaten, [this, vorher, knopf](TemplateDialog& d) {
            if (vorher)
                vorher(d);
            klick(d, knopf);
        });
    }

    /// Runs command `befehl`; every step must be used.
    void ausfuehren(int befehl = 308)
    {
        // How many dialogs and boxes a run brings is not known beforehand, so the same responder
        // is queued far more often than needed.
        for (int i = 0; i < 400; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) { return route(r); });
        befehlausfuehren(befehl);
        // Surplus responders must not stay behind: several tests call the undo command directly
        // afterwards, outside of this method.
        platform::clearResponders();
        // A step left over means that a dialog the test counted on never came. Without this check
        // such a run could pass on table values that were right before it began.
        EXPECT_TRUE(schritte.empty()) << schritte.size() << " dialog steps were not reached, next: "
                                      << (schritte.empty() ? std::string() : schritte.front().titel.toStdString());
        EXPECT_TRUE(farben.empty()) << "a colour dialog did not come";
        // The queues are emptied so that a failed run does not push its leftovers into the next
        // one. The records boxen, titel and farbtitel stay, because the tests read them after the
        // run; they grow over several runs unless a test clears them.
        schritte.clear();
        boxantworten.clear();
        farben.clear();
    }

    // Answers one modal. For boxes and colour dialogs the return value is the answer; for other
    // dialogs the step has already acted on the dialog itself and 0 is returned. Boxes are sorted
    // out first, so they never use up a step and need no entry in the queue.
    int route(platform::ModalRequest& r)
    {
        // Some boxes arrive as template dialogs and are known by their title alone. A real dialog
        // with one of these titles would be recorded as a box and its step would be left over.
        static const QStringList kastentitel{QStringLiteral("Information"), QStringLiteral("Fehler"),
                                             QStringLiteral("Bestätigen"), QStringLiteral("Hinweis"),
                                             QStringLiteral("Warnung"), QStringLiteral("Achtung")};
        if (r.kind == platform::ModalKind::MessageBox ||
            (r.kind == platform::ModalKind::TemplateDialog && kastentitel.contains(r.title))) {
            boxen.push_back({r.title, r.text, r.buttons});
            if (!boxantworten.empty()) {
                const int a = boxantworten.front();
                boxantworten.pop_front();
                return a;
            }
            // Without a queued answer the first button is pressed, which is "weiter" in a message
            // and "ja" in a question. A test that wants "nein" has to queue a 2.
            return 1;
        }
        if (r.kind == platform::ModalKind::ColorDialog) {
            auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
            // A colour dialog needs a colour queued beforehand. Without one the run is marked as
            // failed and the dialog is answered with 0.
            if (farben.empty() || !f) {
                ADD_FAILURE() << "an unexpected colour dialog " << r.title.toStdString();
                return 0;
            }
            // Caption and modal title are joined, so a test finds the wording whichever of the two
            // carries it.
            farbtitel << f->caption + r.title;
            f->rgb = farben.front();
            farben.pop_front();
            return 1;
        }
        // The cast below relies on this check: from here on the object is a template dialog.
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "unexpected modal kind " << int(r.kind) << " " << r.title.toStdString() << " / "
                          << r.text.toStdString();
            return 0;
        }
        auto& d = *static_cast<TemplateDialog*>(r.object);
        const QString t = d.title().isEmpty() ? r.title : d.title();
        titel << t;
        if (schritte.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << t.toStdString();
            // Escape lets the program leave the dialog, so the command can come to an end after
            // the failure has been noted.
            d.pressEscape();
            return 0;
        }
        // The step is moved out and removed before it runs. A step may therefore change the queue
        // itself, as the one for the lone minus sign does when it drops its successor.
        Schritt s = std::move(schritte.front());
        schritte.pop_front();
        // "Rammsondierung: " accepts "Rammsondierung:   RS 7", whereas "Rammsondierung" has to be
        // the whole title. An empty title is tested first and lets any dialog through.
        const bool passt =
            s.titel.isEmpty() || (s.titel.endsWith(QLatin1Char(' ')) ? t.startsWith(s.titel) : t == s.titel);
        if (!passt) {
            ADD_FAILURE() << "dialog \"" << t.toStdString() << "\" came where \"" << s.titel.toStdString()
                          << "\" was expected";
            d.pressEscape();
            return 0;
        }
        s.tun(d);
        return 0;
    }

    // Controls of the open builder dialog ---------------------------------------------

    /// Command id of the n-th control of the builder whose text is `text`,
    /// blanks at both ends aside; 0 and a failure when there is none.
    static int id(const QString& text, int n = 1)
    {
        // Reads the captions from the builder's global object, so it gives useful ids only while a
        // step runs on an open builder dialog. The "&" of a caption counts in the comparison.
        // Since n is lowered only when the text matches, n = 2 finds the second control with that
        // caption.
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == text.trimmed() && --n == 0)
                return 100 + i;
        ADD_FAILURE() << "no control \"" << text.toStdString() << "\"";
        return 0;
    }
    /// The n-th edit after the control `label`.
    static int feld(TemplateDialog& d, const QString& label, int n = 1)
    {
        const int l = id(label);
        bool danach = false;
        // Goes through the controls in dialog order and counts edits once the label has been
        // passed. The next label does not stop the count, so an n that is too large reaches fields
        // that belong to later labels.
        for (int i : d.ids()) {
            if (i == l)
                danach = true;
            else if (danach && d.type(i) == DialogControlType::Edit && --n == 0)
                return i;
        }
        ADD_FAILURE() << "no edit after \"" << label.toStdString() << "\"";
        return 0;
    }
    static void klick(TemplateDialog& d, const QString& text)
    {
        const int i = id(text);
        // An id of 0 means that id() has already reported the missing caption; clicking would only
        // add a second failure.
        if (i)
            EXPECT_TRUE(d.click(i)) << "could not click " << text.toStdString();
    }
    static void tippen(TemplateDialog& d, const QString& label, const QString& text, int n = 1)
    {
        const int i = feld(d, label, n);
        if (i)
            EXPECT_TRUE(d.typeText(i, text)) << "could not type into the field of " << label.toStdString();
    }
    static void setzen(TemplateDialog& d, const QString& text, bool an)
    {
        const int i = id(text);
        // A click toggles a box, so it is given only when the state differs from the wanted one.
        // Clicking regardless would undo a setting that was already right.
        if (i && d.isChecked(i) != an)
            d.click(i);
    }
    /// The edits of the blow-count dialog, in order.
    static std::vector<int> zahlfelder(TemplateDialog& d)
    {
        // In a block starting at step s, entry k of the result belongs to step s + k: in the block
        // from 41 to 50 m, which starts at step 401, entry 98 is step 499.
        std::vector<int> f;
        for (int i : d.ids())
            if (d.type(i) == DialogControlType::Edit)
                f.push_back(i);
        return f;
    }

    bool boxmit(const QString& text) const
    {
        for (const Box& b : boxen)
            if (b.text.contains(text))
                return true;
        return false;
    }
    std::string boxenliste() const
    {
        std::string s;
        for (const Box& b : boxen)
            s += "{" + b.titel.toStdString() + ": " + b.text.toStdString() + "} ";
        return s;
    }

    std::deque<Schritt> schritte;
    // Button numbers from 1, used in the order the boxes appear. Boxes without a question use up
    // an entry too, so they have to be counted in.
    std::deque<int> boxantworten;
    // Colours as 0xRRGGBB, one for each colour dialog expected in the run.
    std::deque<quint32> farben;
    std::vector<Box> boxen;
    QStringList titel;
    QStringList farbtitel;
};

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace

// ---------------------------------------------------------------------------
// Selection dialog, "fertig" and "Abbruch"
// ---------------------------------------------------------------------------

TEST_F(RammEditorPruefung, SelectionListsTheProbingsWithNamesCutToFifteen)
{
    // Four probings are the smallest number that fills a row of three and begins a second one. The
    // second name is longer than the list can show.
    sondierung(1, QStringLiteral("RS 1"));
    sondierung(2, QStringLiteral("Sondierung Nordhang West"));
    sondierung(3, QStringLiteral("C"));
    sondierung(4, QStringLiteral("D"));
    schritt(kAuswahl, [](TemplateDialog& d) {
        EXPECT_EQ(d.text(101).trimmed(), QStringLiteral("Editor Rammsondierung"));
        EXPECT_EQ(d.text(102).trimmed(), QStringLiteral("zur &Menüleiste"));
        EXPECT_TRUE(d.isDefaultButton(102));
        EXPECT_EQ(d.text(103).trimmed(), QStringLiteral("&neue"));
        EXPECT_EQ(d.text(104).trimmed(), QStringLiteral("RS 1"));
        // Compared without trimming: "Sondierung Nord" is exactly the first 15 characters of the
        // full name, 10 for the word, 1 blank and 4 more.
        EXPECT_EQ(d.text(105), QStringLiteral("Sondierung Nord"));
        EXPECT_EQ(d.text(107).trimmed(), QStringLiteral("D"));
        // Three per row: the fourth starts the second row below the first.
        const auto r1 = d.rect(104), r2 = d.rect(105), r4 = d.rect(107);
        EXPECT_GT(r2.x, r1.x);
        EXPECT_EQ(r4.x, r1.x);
        EXPECT_GT(r4.y, r1.y);
        d.click(102);
    });
    ausfuehren();
    EXPECT_EQ(anzrammsondierungen, 4);
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("Sondierung Nordhang West")) << "the list cuts, not the name";
}

TEST_F(RammEditorPruefung, NewProbingWithBasicDataIsStoredByFertig)
{
    // Set to true by hand, so that the false at the end proves that storing the probing marks the
    // document as changed.
    datengesichert = true;
    QString statusimmenue;
    auswahl(3);
    menue(QStringLiteral("&Grunddaten            "), [&](TemplateDialog& d) {
        // The text has to be picked up while the menu is open, because the status bar is empty
        // again once the command has ended.
        statusimmenue = statusbar->holetext(1);
        // A new probing starts with a blank name.
        EXPECT_EQ(d.title().trimmed(), QStringLiteral("Rammsondierung:"));
    });
    grunddaten([](TemplateDialog& d) {
        // Blanks on both sides show which of them survive. Those in front stay and also appear in
        // the title, those behind are removed.
        tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("  RS 7   "));
        tippen(d, QStringLiteral("Höhe:"), QStringLiteral("112.35"));
        tippen(d, QStringLiteral("Höhenversatz [m]:"), QStringLiteral("-1.5"));
        tippen(d, QStringLiteral("x [m]:"), QStringLiteral("42.25"));
        tippen(d, QStringLiteral("Tiefe [m]:"), QStringLiteral("7.5"));
        tippen(d, QStringLiteral("Breite [m]:"), QStringLiteral("3.25"));
        tippen(d, QStringLiteral("maximale Schlagzahl:"), QStringLiteral("60"));
        tippen(d, QStringLiteral("Delta Schlagzahl:"), QStringLiteral("20"));
        tippen(d, QStringLiteral("Grundwasser [m]:"), QStringLiteral("2.75"));
    });
    menue(QStringLiteral("&fertig  "), [&](TemplateDialog& d) {
        // Three blanks stand after the colon: one from the fixed part of the title and the two the
        // name begins with.
        EXPECT_TRUE(d.title().startsWith(QStringLiteral("Rammsondierung:   RS 7"))) << d.title().toStdString();
        EXPECT_TRUE(statusbar->holetext(1).startsWith(QStringLiteral("Rammsondierung:   RS 7")))
            << statusbar->holetext(1).toStdString();
    });
    // After "fertig" the editor goes back to the selection, so the command ends only with this
    // further click to the menu bar.
    auswahl(2);
    ausfuehren();
    EXPECT_TRUE(statusimmenue.startsWith(QStringLiteral("Rammsondierung: "))) << statusimmenue.toStdString();
    EXPECT_TRUE(statusbar->holetext(1).isEmpty()) << "the status bar is cleared when the editor ends";
    ASSERT_EQ(anzrammsondierungen, 1);
    const lrs& q = *rammsondierungen[1];
    EXPECT_EQ(q.bezz, QStringLiteral("  RS 7")) << "only trailing blanks are removed";
    EXPECT_EQ(q.hoehetext, QStringLiteral("112.35"));
    EXPECT_FLOAT_EQ(q.myhoehe, 112.35f);
    EXPECT_FLOAT_EQ(q.hoeheversatz, -1.5f);
    EXPECT_FLOAT_EQ(q.xpos, 42.25f);
    EXPECT_FLOAT_EQ(q.szt, 7.5f);
    EXPECT_FLOAT_EQ(q.szb, 3.25f);
    EXPECT_EQ(q.szmax, 60);
    EXPECT_EQ(q.schlagdelta, 20);
    EXPECT_FLOAT_EQ(q.gwfuerlegende, 2.75f);
    EXPECT_FALSE(datengesichert);
}

TEST_F(RammEditorPruefung, AbbruchDropsEverythingChangedSinceTheProbingWasChosen)
{
    // Every way of changing the probing is used once below: a text and a box in the menu, fields
    // of the basic data, and a blow count. All of them have to vanish together.
    lrs& q = sondierung(1, QStringLiteral("RS 1"), 5);
    q.textunter = QStringLiteral("alt");
    datengesichert = true;
    auswahl(4);
    menue(QStringLiteral("&Grunddaten            "), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Text unter Sondierung:"), QStringLiteral("neu"));
        setzen(d, QStringLiteral("Diagramm &nach links "), true);
    });
    grunddaten([](TemplateDialog& d) {
        tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("Umbenannt"));
        tippen(d, QStringLiteral("Tiefe [m]:"), QStringLiteral("9.9"));
    });
    menue(QStringLiteral("Schlagzahlen  0 - &10 m"));
    schritt(kSchlag, [](TemplateDialog& d) {
        d.typeText(zahlfelder(d)[0], QStringLiteral("33"));
        klick(d, QStringLiteral("&OK     "));
    });
    // "Abbruch" in the menu ends the whole command. No selection step follows, and if that dialog
    // did come, route() would report it as unexpected.
    menue(QStringLiteral("&Abbruch "));
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 1);
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.bezz, QStringLiteral("RS 1"));
    EXPECT_EQ(n.textunter, QStringLiteral("alt"));
    // These switches are stored as 5 for on and 6 for off. The box was ticked in the menu, so a 5
    // here would mean that the working copy got through.
    EXPECT_EQ(n.lrsnachlinks, 6);
    // The depth of 5 m is the default from the setup; the 9.9 typed above was confirmed with OK in
    // the basic data but reached the working copy only.
    EXPECT_FLOAT_EQ(n.szt, 5.0f);
    EXPECT_EQ(n.sztab[1], 1);
    EXPECT_TRUE(statusbar->holetext(1).isEmpty());
}

TEST_F(RammEditorPruefung, FertigThenUndoGivesTheProbingBack)
{
    sondierung(1, QStringLiteral("RS 1"), 3);
    auswahl(4);
    menue(QStringLiteral("&Grunddaten            "));
    grunddaten([](TemplateDialog& d) { tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("RS 1a")); });
    menue(QStringLiteral("Schlagzahlen  0 - &10 m"));
    schritt(kSchlag, [](TemplateDialog& d) {
        // Entry 1 of the first block is step 2, which the setup filled with 2.
        d.typeText(zahlfelder(d)[1], QStringLiteral("40"));
        klick(d, QStringLiteral("&OK     "));
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1a"));
    EXPECT_EQ(rammsondierungen[1]->sztab[2], 40);
    // Command 201 is undo. One call has to take back the whole visit to the editor, the name from
    // the basic data as well as the blow count from the other dialog.
    befehlausfuehren(201);
    ASSERT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1"));
    EXPECT_EQ(rammsondierungen[1]->sztab[2], 2);
}

TEST_F(RammEditorPruefung, AHundredAndFirstProbingIsRefused)
{
    for (int i = 1; i <= 100; ++i)
        sondierung(i, QStringLiteral("RS %1").arg(i));
    // No step follows, since the refusal ends the command without bringing the selection back.
    auswahl(3);
    ausfuehren();
    EXPECT_EQ(anzrammsondierungen, 100);
    ASSERT_EQ(boxen.size(), 1u) << boxenliste();
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(boxen[0].zeilen(), QStringLiteral("Zu viele Rammsondierungen !!"));
    // The refused probing must not have been written over the last slot in use.
    EXPECT_EQ(rammsondierungen[100]->bezz, QStringLiteral("RS 100"));

    // Duplicating the hundredth is refused the same way; the editor ends.
    boxen.clear();
    // Item 103 is probing 100, the last in the list, which would need slot 101 for its copy.
    auswahl(103);
    menue(QStringLiteral("&duplizieren           "));
    ausfuehren();
    EXPECT_EQ(anzrammsondierungen, 100);
    ASSERT_EQ(boxen.size(), 1u) << boxenliste();
    EXPECT_EQ(boxen[0].zeilen(), QStringLiteral("Zu viele Rammsondierungen !!"));
    EXPECT_EQ(rammsondierungen[100]->bezz, QStringLiteral("RS 100"));
}

// ---------------------------------------------------------------------------
// Basic data
// ---------------------------------------------------------------------------

TEST_F(RammEditorPruefung, BasicDataLimitsWhatIsTaken)
{
    struct Fall {
        const char* label;
        const char* eingabe;
        std::function<double(const lrs&)> feld;
        double erwartet;
    };
    // Depth and width are held at 0.1 or more, both maximum and delta of the blow counts at 1 or
    // more, groundwater at 0 or more. The depth step is rounded to one decimal with halves going
    // to the even digit, so 0.25 gives 0.2 and 0.35 gives 0.4. The minimum applies to the rounded
    // value: 0.04 becomes 0.0 and then 0.1.
    const std::vector<Fall> faelle{
        {"Tiefe [m]:", "0", [](const lrs& q) { return q.szt; }, 0.1},
        {"Tiefe [m]:", "-3", [](const lrs& q) { return q.szt; }, 0.1},
        {"Breite [m]:", "0.05", [](const lrs& q) { return q.szb; }, 0.1},
        {"Delta Tiefe [m]:", "0.04", [](const lrs& q) { return q.tiefedelta; }, 0.1},
        {"Delta Tiefe [m]:", "0.26", [](const lrs& q) { return q.tiefedelta; }, 0.3},
        {"Delta Tiefe [m]:", "0.25", [](const lrs& q) { return q.tiefedelta; }, 0.2},
        {"Delta Tiefe [m]:", "0.35", [](const lrs& q) { return q.tiefedelta; }, 0.4},
        {"Delta Tiefe [m]:", "2", [](const lrs& q) { return q.tiefedelta; }, 2.0},
        {"maximale Schlagzahl:", "0", [](const lrs& q) { return q.szmax; }, 1},
        {"maximale Schlagzahl:", "-7", [](const lrs& q) { return q.szmax; }, 1},
        {"Delta Schlagzahl:", "0", [](const lrs& q) { return q.schlagdelta; }, 1},
        {"Delta Schlagzahl:", "15", [](const lrs& q) { return q.schlagdelta; }, 15},
        {"Grundwasser [m]:", "-2", [](const lrs& q) { return q.gwfuerlegende; }, 0},
        {"Grundwasser [m]:", "0", [](const lrs& q) { return q.gwfuerlegende; }, 0},
    };
    sondierung(1, QStringLiteral("RS 1"));
    // One probing goes through all the cases without being set up again. That works because each
    // case looks just at the field it has typed.
    for (const Fall& f : faelle) {
        const QString label = QString::fromUtf8(f.label), eingabe = QString::fromLatin1(f.eingabe);
        auswahl(4);
        menue(QStringLiteral("&Grunddaten            "));
        grunddaten([=](TemplateDialog& d) { tippen(d, label, eingabe); });
        menue(QStringLiteral("&fertig  "));
        auswahl(2);
        ausfuehren();
        // The fields hold float values and the expected ones are double, so 0.1 would not compare
        // as equal without a tolerance.
        EXPECT_NEAR(f.feld(*rammsondierungen[1]), f.erwartet, 1e-5) << f.label << " " << f.eingabe;
    }
}

TEST_F(RammEditorPruefung, BasicDataAbbruchTakesNothingAndPenWidthIsProgramWide)
{
    sondierung(1, QStringLiteral("RS 1"));
    // The pen is used through its pointer below, so a missing one has to stop the test here.
    ASSERT_TRUE(stifte[2]);
    auswahl(4);
    menue(QStringLiteral("&Grunddaten            "));
    grunddaten(
        [](TemplateDialog& d) {
            tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("weg"));
            tippen(d, QStringLiteral("Tiefe [m]:"), QStringLiteral("12"));
            // The pen width is shown among the basic data but belongs to stifte[2], which is no
            // part of the probing. Dropping the working copy would not restore it, so the dialog's
            // own "Abbruch" must already keep it back.
            tippen(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.9"));
        },
        QStringLiteral("&Abbruch "));
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1"));
    EXPECT_FLOAT_EQ(rammsondierungen[1]->szt, 5.0f);
    // Only the rejected value is ruled out, which keeps the check independent of the width the
    // program starts with.
    EXPECT_NE(stifte[2]->getbreite(), 0.9f);

    auswahl(4);
    menue(QStringLiteral("&Grunddaten            "));
    grunddaten([](TemplateDialog& d) { tippen(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.75")); });
    menue(QStringLiteral("&Grunddaten            "));
    // The dialog is opened a second time within the same visit: the width has to be in force as
    // soon as OK is pressed, before "fertig".
    grunddaten([](TemplateDialog& d) {
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Stiftbreite [mm]:"))).trimmed(), QStringLiteral("0.75"));
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    EXPECT_FLOAT_EQ(stifte[2]->getbreite(), 0.75f);
}

TEST_F(RammEditorPruefung, HeightThatIsNoNumberIsAskedForAgain)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    q.hoehetext = QStringLiteral("100.00");
    auswahl(4);
    menue(QStringLiteral("&Grunddaten            "));
    grunddaten([](TemplateDialog& d) {
        tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("RS 9"));
        // The text does not begin with a number, so no level can be read from it. Name and depth
        // are valid and have to outlive the refusal.
        tippen(d, QStringLiteral("Höhe:"), QStringLiteral("ca. 98"));
        tippen(d, QStringLiteral("Tiefe [m]:"), QStringLiteral("8"));
    });
    // Shown again with the values taken so far.
    grunddaten([](TemplateDialog& d) {
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Bezeichnung:"))).trimmed(), QStringLiteral("RS 9"));
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Tiefe [m]:"))).trimmed().toDouble(), 8.0);
        // A decimal comma and words behind the number are allowed. The text is stored as typed,
        // while the level is read from its beginning: "98,5 m NN" gives 98.5.
        tippen(d, QStringLiteral("Höhe:"), QStringLiteral("98,5 m NN"));
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    // One box for the first attempt and none for the corrected one.
    ASSERT_EQ(boxen.size(), 1u) << boxenliste();
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(boxen[0].zeilen(), QStringLiteral("Eingabefehler bei y-Ordinate !!"));
    ASSERT_FALSE(boxen[0].knoepfe.isEmpty());
    EXPECT_EQ(boxen[0].knoepfe[0].trimmed().remove(u'|'), QStringLiteral("weiter"));
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.bezz, QStringLiteral("RS 9"));
    EXPECT_EQ(n.hoehetext, QStringLiteral("98,5 m NN"));
    EXPECT_FLOAT_EQ(n.myhoehe, 98.5f);
    EXPECT_FLOAT_EQ(n.szt, 8.0f);
}

TEST_F(RammEditorPruefung, DepthLabelCaptionsFollowTheDiagramSide)
{
    // The first of the three depth-label boxes means "away from the
    // diagram": with the diagram to the left it reads "rechts".
    struct Fall {
        qint32 nachlinks;
        // Position of the ticked box: 0 for the first, 1 for the second, 2 for "ohne". The stored
        // number thus means a place relative to the diagram, not a fixed left or right.
        qint32 tiefelireoh;
        const char* erster;
        const char* zweiter;
        const char* waehlen;
        qint32 ergebnis;
    };
    // In the first case the diagram points to the left, so the boxes read "rechts", "links",
    // "ohne"; a click on "links" is the second box and stores 1. In the second case the diagram
    // points to the right, "links" comes first, and the same click stores 0.
    for (const Fall& f : {Fall{5, 0, "&rechts", "&links", "&links", 1}, Fall{6, 1, "&links", "&rechts", "&links", 0},
                          Fall{5, 1, "&rechts", "&links", "&ohne", 2}, Fall{6, 2, "&links", "&rechts", "&rechts", 1}}) {
        lrs& q = sondierung(1, QStringLiteral("RS 1"));
        q.lrsnachlinks = f.nachlinks;
        q.tiefelireoh = f.tiefelireoh;
        const QString erster = QString::fromLatin1(f.erster), zweiter = QString::fromLatin1(f.zweiter),
                      waehlen = QString::fromLatin1(f.waehlen);
        auswahl(4);
        menue(QStringLiteral("&Grunddaten            "));
        grunddaten([=](TemplateDialog& d) {
            const int a = id(erster), b = id(zweiter), o = id(QStringLiteral("&ohne"));
            // ASSERT leaves only this step when a caption is missing. The dialog is then not
            // closed by a click here.
            ASSERT_TRUE(a && b && o);
            EXPECT_LT(a, b) << f.nachlinks;
            EXPECT_LT(b, o);
            // The ticked one is the stored value.
            const int stand[] = {std::min(a, b), std::max(a, b), o};
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(d.isChecked(stand[k]), k == f.tiefelireoh) << f.nachlinks << "/" << f.tiefelireoh << " " << k;
            d.click(id(waehlen));
        });
        menue(QStringLiteral("&fertig  "));
        auswahl(2);
        ausfuehren();
        EXPECT_EQ(rammsondierungen[1]->tiefelireoh, f.ergebnis) << f.nachlinks << " " << f.waehlen;
    }
}

TEST_F(RammEditorPruefung, LabelPlacementAndLevelKinds)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    // By hand is off, so the two distances are present in the probing but their fields must be
    // locked.
    q.lrs_pos_vonhand = 6;
    q.pos_bez_mm_ueber_ok = 21.0;
    q.pos_hoehe_mm_ueber_ok = 13.0;
    auswahl(4);
    menue(QStringLiteral("&Grunddaten            "));
    grunddaten([](TemplateDialog& d) {
        const int bez = feld(d, QStringLiteral("Bezeichnung [mm] über OK RS:"));
        const int hoe = feld(d, QStringLiteral("Höhe [mm] über OK RS:"));
        EXPECT_FALSE(d.isEnabled(bez)) << "by hand is off";
        EXPECT_FALSE(d.isEnabled(hoe));
        // This tick has to come before the typing, because it is what unlocks the two fields.
        klick(d, QStringLiteral("Lage von Höhe + Bezeichnung von Hand"));
        EXPECT_TRUE(d.isEnabled(bez));
        EXPECT_TRUE(d.isEnabled(hoe));
        d.typeText(bez, QStringLiteral("30.5"));
        d.typeText(hoe, QStringLiteral("18"));
        setzen(d, QStringLiteral("mit Bezeichnung "), false);
        // The list counts from 0 and the stored value from 1, so entry 2 is stored as 3 in
        // lrsbez_zereli.
        d.selectItem(antwort::liste(d), 2); // "links"
        // "nur abs. Höhe" and "+ abs. Höhe" exclude each other.
        klick(d, QStringLiteral("&nur abs. Höhe"));
        klick(d, QStringLiteral("+ a&bs. Höhe"));
        EXPECT_FALSE(d.isChecked(id(QStringLiteral("&nur abs. Höhe"))));
        EXPECT_TRUE(d.isChecked(id(QStringLiteral("+ a&bs. Höhe"))));
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.lrs_pos_vonhand, 5);
    EXPECT_DOUBLE_EQ(n.pos_bez_mm_ueber_ok, 30.5);
    EXPECT_DOUBLE_EQ(n.pos_hoehe_mm_ueber_ok, 18.0);
    EXPECT_EQ(n.lrsmitbez, 6);
    // The box for the height was not touched and keeps its 5, while the one for the name has gone
    // to 6.
    EXPECT_EQ(n.lrsmithoe, 5);
    EXPECT_EQ(n.lrsbez_zereli, 3);
    // 1 stands for "nur abs. Höhe", 2 for "+ abs. Höhe" and 0 for neither. The later click wins,
    // hence the 2.
    EXPECT_EQ(n.artabshoehe, 2);

    // Untick both kinds: 0. Values typed while "by hand" is ticked and then
    // unticked again are not taken.
    auswahl(4);
    menue(QStringLiteral("&Grunddaten            "));
    grunddaten([](TemplateDialog& d) {
        klick(d, QStringLiteral("+ a&bs. Höhe"));
        EXPECT_FALSE(d.isChecked(id(QStringLiteral("+ a&bs. Höhe"))));
        EXPECT_FALSE(d.isChecked(id(QStringLiteral("&nur abs. Höhe"))));
        // By hand is still ticked from the first visit, so the field takes the text. The click
        // after it unticks the box, and with that the 99 must be ignored and 30.5 stay.
        d.typeText(feld(d, QStringLiteral("Bezeichnung [mm] über OK RS:")), QStringLiteral("99"));
        klick(d, QStringLiteral("Lage von Höhe + Bezeichnung von Hand"));
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    EXPECT_EQ(rammsondierungen[1]->artabshoehe, 0);
    EXPECT_EQ(rammsondierungen[1]->lrs_pos_vonhand, 6);
    EXPECT_DOUBLE_EQ(rammsondierungen[1]->pos_bez_mm_ueber_ok, 30.5);
}

// ---------------------------------------------------------------------------
// The table settings of the menu
// ---------------------------------------------------------------------------

TEST_F(RammEditorPruefung, TableSettingsOnlyWhileTheTableIsTicked)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    q.mittabelle = 6;
    // These are captions, so the loops check that the labels are locked along with their fields.
    // Two of the fields themselves are looked at separately.
    const QStringList tabellensteuerungen{QStringLiteral("Anzahl Zeilen:"), QStringLiteral("Schriftgröße [mm]:"),
                                          QStringLiteral("Abstand [m]:"), QStringLiteral("Überschrift 1:"),
                                          QStringLiteral("Überschrift 2:"), QStringLiteral("(tiefgestellt)"),
                                          QStringLiteral("&Hintergrundfarbe")};
    auswahl(4);
    menue(QStringLiteral("&fertig  "), [&](TemplateDialog& d) {
        for (const QString& t : tabellensteuerungen)
            EXPECT_FALSE(d.isEnabled(id(t))) << t.toStdString();
        EXPECT_FALSE(d.isEnabled(feld(d, QStringLiteral("Anzahl Zeilen:"))));
        // Two edits follow this label, one for the heading itself and one for its lowered part;
        // the second has to be locked as well.
        EXPECT_FALSE(d.isEnabled(feld(d, QStringLiteral("Überschrift 2:"), 2)));
        klick(d, QStringLiteral("&zusätzlich als Tabelle"));
        for (const QString& t : tabellensteuerungen)
            EXPECT_TRUE(d.isEnabled(id(t))) << t.toStdString();
        // Typed while ticked, then unticked: nothing of it is taken.
        tippen(d, QStringLiteral("Anzahl Zeilen:"), QStringLiteral("77"));
        tippen(d, QStringLiteral("Überschrift 1:"), QStringLiteral("Teufe"));
        // The state of the box at the moment the menu is left decides. It is off again, so both
        // typed values have to be dropped although their fields were open when they were typed.
        klick(d, QStringLiteral("&zusätzlich als Tabelle"));
        EXPECT_FALSE(d.isEnabled(id(QStringLiteral("Anzahl Zeilen:"))));
    });
    auswahl(2);
    ausfuehren();
    EXPECT_EQ(rammsondierungen[1]->mittabelle, 6);
    // 50 rows is the default of a fresh probing.
    EXPECT_EQ(rammsondierungen[1]->anzzeilentabelle, 50);
    EXPECT_NE(rammsondierungen[1]->tabuebe1, QStringLiteral("Teufe"));
}

TEST_F(RammEditorPruefung, TableSettingsAreLimitedAndTaken)
{
    // The size is typed in mm and stored as tenths of a mm: 2.5 becomes 25 and 3.5 becomes 35.
    // Below 1.0 the stored value is raised, so "0" and "-4" end at the same 1.0 that "0.1" gives
    // directly. The row count is held between 3 and 999, which turns 2 into 3 and 5000 into 999.
    struct Fall {
        const char* zeilen;
        const char* groesse;
        qint32 anz;
        float rmag;
    };
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    // The table has to be switched on, as its settings are not taken otherwise.
    q.mittabelle = 5;
    for (const Fall& f : {Fall{"2", "0", 3, 1.0f}, Fall{"5000", "2.5", 999, 25.0f}, Fall{"3", "-4", 3, 1.0f},
                          Fall{"999", "0.1", 999, 1.0f}, Fall{"40", "3.5", 40, 35.0f}}) {
        const QString zeilen = QString::fromLatin1(f.zeilen), groesse = QString::fromLatin1(f.groesse);
        auswahl(4);
        menue(QStringLiteral("&fertig  "), [=](TemplateDialog& d) {
            EXPECT_TRUE(d.isChecked(id(QStringLiteral("&zusätzlich als Tabelle"))));
            tippen(d, QStringLiteral("Anzahl Zeilen:"), zeilen);
            tippen(d, QStringLiteral("Schriftgröße [mm]:"), groesse);
            tippen(d, QStringLiteral("Abstand [m]:"), QStringLiteral("2.5"));
            tippen(d, QStringLiteral("Überschrift 1:"), QStringLiteral("Teufe [m]"));
            // The heading and its lowered part share one label, so they are told apart by the
            // number of the edit behind it. They end up in tabuebe21 and tabuebe22.
            tippen(d, QStringLiteral("Überschrift 2:"), QStringLiteral("N"), 1);
            tippen(d, QStringLiteral("Überschrift 2:"), QStringLiteral("10"), 2);
            tippen(d, QStringLiteral("Text unter Sondierung:"), QStringLiteral("abgebrochen bei 6 m"));
            setzen(d, QStringLiteral("Diagramm &schraffieren "), false);
            setzen(d, QStringLiteral("Diagramm &nach links "), true);
        });
        auswahl(2);
        ausfuehren();
        const lrs& n = *rammsondierungen[1];
        EXPECT_EQ(n.anzzeilentabelle, f.anz) << f.zeilen;
        EXPECT_NEAR(n.rmagtab, f.rmag, 1e-4) << f.groesse;
        EXPECT_FLOAT_EQ(n.tababstand, 2.5f);
        // Headings and texts are compared without outer blanks, so filling them up to a fixed
        // width would not count as a difference.
        EXPECT_EQ(n.tabuebe1.trimmed(), QStringLiteral("Teufe [m]"));
        EXPECT_EQ(n.tabuebe21.trimmed(), QStringLiteral("N"));
        EXPECT_EQ(n.tabuebe22.trimmed(), QStringLiteral("10"));
        EXPECT_EQ(n.textunter.trimmed(), QStringLiteral("abgebrochen bei 6 m"));
        EXPECT_EQ(n.schraflrs, 6);
        EXPECT_EQ(n.lrsnachlinks, 5);
    }
    // The size field shows the stored size in mm.
    rammsondierungen[1]->rmagtab = 35.0f;
    auswahl(4);
    menue(QStringLiteral("&Abbruch "), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Schriftgröße [mm]:"))).trimmed(), QStringLiteral("3.5"));
    });
    ausfuehren();
}

TEST_F(RammEditorPruefung, TableColourComesFromTheColourDialog)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    q.mittabelle = 5;
    farben.push_back(0x102030);
    auswahl(4);
    // The colour dialog comes while the command is in this menu, and route() answers it from
    // farben. Afterwards the menu is shown again, which is why a second menu step follows.
    menue(QStringLiteral("&Hintergrundfarbe"));
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(farbtitel.size(), 1);
    EXPECT_TRUE(farbtitel[0].contains(QStringLiteral("Tabellenfarbe"))) << farbtitel[0].toStdString();
    const rcolor_ext& c = rammsondierungen[1]->tabcol;
    // The highest byte of 0x102030 is red, the lowest blue. Three different bytes make a swap of
    // the channels visible.
    EXPECT_EQ(int(c.r), 0x10);
    EXPECT_EQ(int(c.g), 0x20);
    EXPECT_EQ(int(c.b), 0x30);
}

// ---------------------------------------------------------------------------
// Blow counts by hand
// ---------------------------------------------------------------------------

TEST_F(RammEditorPruefung, BlowCountBlocksShowTheirTenMetres)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    // The marked steps are the first and last of the first and of the fifth block, plus step 501,
    // which lies behind the last block. A block that began one step too early or too late would
    // show a wrong number at its edge.
    q.sztab[1] = 7;
    q.sztab[100] = 123;
    q.sztab[401] = 12;
    q.sztab[500] = 4;
    q.sztab[501] = 77;
    auswahl(4);
    menue(QStringLiteral("Schlagzahlen  0 - &10 m"));
    schritt(kSchlag, [](TemplateDialog& d) {
        const auto f = zahlfelder(d);
        ASSERT_EQ(f.size(), 100u);
        // Counts are shown right-aligned in three places, so these comparisons keep the blanks. A
        // step holding -1 shows an empty field.
        EXPECT_EQ(d.text(f[0]), QStringLiteral("  7"));
        EXPECT_TRUE(d.text(f[1]).trimmed().isEmpty()) << d.text(f[1]).toStdString();
        EXPECT_EQ(d.text(f[99]), QStringLiteral("123"));
        // A missing label makes id() report a failure and return 0, so the comparison only repeats
        // that result.
        EXPECT_NE(id(QStringLiteral(" 0- 1 m")), 0);
        EXPECT_NE(id(QStringLiteral(" 9-10 m")), 0);
        EXPECT_NE(id(QStringLiteral("Schlagzahlen von RS 1 ändern")), 0);
        // Ten per row: field 11 lies below field 1.
        EXPECT_EQ(d.rect(f[10]).x, d.rect(f[0]).x);
        EXPECT_GT(d.rect(f[10]).y, d.rect(f[0]).y);
        EXPECT_GT(d.rect(f[1]).x, d.rect(f[0]).x);
        klick(d, QStringLiteral("&Abbruch"));
    });
    menue(QStringLiteral("Schlagzahlen 41 - &50 m"));
    schritt(kSchlag, [](TemplateDialog& d) {
        const auto f = zahlfelder(d);
        ASSERT_EQ(f.size(), 100u) << "value 501 is never shown";
        EXPECT_EQ(d.text(f[0]), QStringLiteral(" 12"));
        EXPECT_EQ(d.text(f[99]), QStringLiteral("  4"));
        EXPECT_NE(id(QStringLiteral("40-41 m")), 0);
        EXPECT_NE(id(QStringLiteral("49-50 m")), 0);
        d.typeText(f[0], QStringLiteral("21"));
        // Emptying the field of step 499 removes its value, which is stored as -1 and not as 0,
        // since 0 is a count of its own.
        d.typeText(f[98], QStringLiteral(""));
        d.typeText(f[99], QStringLiteral("9"));
        klick(d, QStringLiteral("&OK     "));
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.sztab[401], 21);
    EXPECT_EQ(n.sztab[499], -1);
    EXPECT_EQ(n.sztab[500], 9);
    EXPECT_EQ(n.sztab[501], 77) << "value 501 keeps its content";
    EXPECT_EQ(n.sztab[1], 7);
    EXPECT_EQ(n.sztab[100], 123);
}

TEST_F(RammEditorPruefung, BlowCountsTypedAreTakenOrRefusedButNeverMisread)
{
    // Whole numbers, blanks and an empty field are plain.
    sondierung(1, QStringLiteral("RS 1"), 10);
    auswahl(4);
    menue(QStringLiteral("Schlagzahlen 11 - &20 m"));
    schritt(kSchlag, [](TemplateDialog& d) {
        const auto f = zahlfelder(d);
        ASSERT_EQ(f.size(), 100u);
        // The block begins at step 101, so these five entries go to steps 101 to 105. An empty
        // field and a typed 0 have to stay apart: the one gives -1, the other 0.
        d.typeText(f[0], QStringLiteral("5"));
        d.typeText(f[1], QStringLiteral(" 14 "));
        d.typeText(f[2], QStringLiteral(""));
        d.typeText(f[3], QStringLiteral("0"));
        d.typeText(f[4], QStringLiteral("999"));
        klick(d, QStringLiteral("&OK     "));
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.sztab[101], 5);
    EXPECT_EQ(n.sztab[102], 14);
    EXPECT_EQ(n.sztab[103], -1);
    EXPECT_EQ(n.sztab[104], 0);
    EXPECT_EQ(n.sztab[105], 999);
    EXPECT_TRUE(boxen.empty()) << boxenliste();

    // A lone minus sign means "no value", as an empty field does.
    bool abgewiesen = false;
    auswahl(4);
    menue(QStringLiteral("Schlagzahlen  0 - &10 m"));
    schritt(kSchlag, [](TemplateDialog& d) {
        d.typeText(zahlfelder(d)[0], QStringLiteral("-"));
        klick(d, QStringLiteral("&OK     "));
    });
    // The empty title accepts whichever dialog comes next. If the minus was refused, that is the
    // blow-count dialog again; if it was accepted, it is already the menu.
    schritt(QStringLiteral(""), [&](TemplateDialog& d) {
        if (d.title() == kSchlag) { // refused: clear the field by hand
            abgewiesen = true;
            d.typeText(zahlfelder(d)[0], QString());
            klick(d, QStringLiteral("&OK     "));
        } else {
            // The menu has come, so this step presses "fertig" itself and takes the waiting menu
            // step out of the queue, where it would otherwise be left over. Its own entry was
            // removed before it was called, so the front really is that next step.
            schritte.pop_front();
            klick(d, QStringLiteral("&fertig  "));
        }
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    EXPECT_FALSE(abgewiesen) << "a lone minus was refused: " << boxenliste();
    EXPECT_EQ(rammsondierungen[1]->sztab[1], -1);
    // The neighbouring step shows that the rest of the block was stored unchanged.
    EXPECT_EQ(rammsondierungen[1]->sztab[2], 2);

    // "1.5" must not silently become 15, nor "12a" 12: what is no whole
    // number is refused with a message and can be corrected.
    for (const char* falsch : {"1.5", "12a"}) {
        // Boxes of earlier runs are still in the record and have to go, so that the search below
        // sees the message of this run.
        boxen.clear();
        const QString t = QString::fromLatin1(falsch);
        auswahl(4);
        menue(QStringLiteral("Schlagzahlen  0 - &10 m"));
        schritt(kSchlag, [t](TemplateDialog& d) {
            d.typeText(zahlfelder(d)[0], t);
            klick(d, QStringLiteral("&OK     "));
        });
        schritt(kSchlag, [t](TemplateDialog& d) {
            // The dialog comes back with the refused text in place, so the user can correct it
            // instead of typing it again.
            EXPECT_EQ(d.text(zahlfelder(d)[0]), t) << "what was typed stays";
            d.typeText(zahlfelder(d)[0], QStringLiteral("3"));
            klick(d, QStringLiteral("&OK     "));
        });
        menue(QStringLiteral("&fertig  "));
        auswahl(2);
        ausfuehren();
        // The message has to quote what was typed, so the user can find the field among a hundred.
        EXPECT_TRUE(boxmit(t)) << falsch << ": " << boxenliste();
        EXPECT_EQ(rammsondierungen[1]->sztab[1], 3) << falsch;
    }
}

TEST_F(RammEditorPruefung, ClearingABlockAsksAndTouchesOnlyThatBlock)
{
    // 250 counts reach from the block before, through the whole block to be cleared, into the
    // block behind it. That way both edges can be checked.
    sondierung(1, QStringLiteral("RS 1"), 250);
    auswahl(4);
    menue(QStringLiteral("Schlagzahlen 11 - &20 m"));
    // "nein" keeps the values.
    schritt(kSchlag, [](TemplateDialog& d) {
        d.typeText(zahlfelder(d)[0], QStringLiteral("66"));
        klick(d, QStringLiteral("Schlagzahlen &löschen "));
    });
    schritt(kSchlag, [](TemplateDialog& d) {
        const auto f = zahlfelder(d);
        // The question was answered with "nein". Step 102 still shows its value, and the dialog is
        // open again rather than closed.
        EXPECT_EQ(d.text(f[1]).trimmed(), QStringLiteral("102"));
        klick(d, QStringLiteral("Schlagzahlen &löschen "));
    });
    schritt(kSchlag, [](TemplateDialog& d) {
        for (int i : zahlfelder(d))
            EXPECT_TRUE(d.text(i).trimmed().isEmpty()) << d.text(i).toStdString();
        // Entry 5 is step 106, the only value of the block that is expected afterwards.
        d.typeText(zahlfelder(d)[5], QStringLiteral("8"));
        klick(d, QStringLiteral("&OK     "));
    });
    // The first question gets "nein", the second "ja". The answers have to be in place before
    // ausfuehren(), which empties this queue at its end.
    boxantworten = {2, 1};
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(boxen.size(), 2u) << boxenliste();
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(boxen[0].zeilen(), QStringLiteral("Sind Sie sicher ?"));
    const lrs& n = *rammsondierungen[1];
    for (int i = 101; i <= 200; ++i)
        EXPECT_EQ(n.sztab[i], i == 106 ? 8 : -1) << i;
    EXPECT_EQ(n.sztab[100], 100);
    EXPECT_EQ(n.sztab[201], 201);
    EXPECT_EQ(n.sztab[250], 250);

    // Clearing and then "Abbruch" stores nothing.
    auswahl(4);
    menue(QStringLiteral("Schlagzahlen 21 - &30 m"));
    // No answer is queued for this run, so the question gets the first button and the block is
    // cleared in the dialog. "Abbruch" must then keep the clearing out of the probing.
    schritt(kSchlag, [](TemplateDialog& d) { klick(d, QStringLiteral("Schlagzahlen &löschen ")); });
    schritt(kSchlag, [](TemplateDialog& d) { klick(d, QStringLiteral("&Abbruch")); });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    EXPECT_EQ(rammsondierungen[1]->sztab[201], 201);
}

// ---------------------------------------------------------------------------
// Blow counts from the clipboard
// ---------------------------------------------------------------------------

TEST_F(RammEditorPruefung, ClipboardIsReadAsItIsWhenTheMenuIsBuilt)
{
    sondierung(1, QStringLiteral("RS 1"), 20);
    // Neither line is a number, so reading has to end with a message and leave the counts alone.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("Schlagzahlen\r\nkeine\r\n")));
    auswahl(4);
    menue(QStringLiteral("Klemmbrett lesen      "));
    // Copied while the menu is up: the menu was built before, so this
    // reading still sees the old content...
    menue(QStringLiteral("&Überschrift           "), [](TemplateDialog&) {
        platform::clipboardSetText(QStringLiteral("4\r\n0.5\r\n2.5\r\n3.5\r\n1.5\r\n"));
    });
    schritt(kUeberschrift, [](TemplateDialog& d) { klick(d, QStringLiteral("&OK        ")); });
    // ... and the menu built after it sees the new one.
    menue(QStringLiteral("Klemmbrett lesen      "));
    menue(QStringLiteral("Klemmbrett lesen      "));
    // The three answers belong to the error message, to a first offer that is declined, and to a
    // second one that is accepted. Had the declined offer already taken the values, the later
    // checks would not notice; they rest on the accepted one.
    boxantworten = {1, 2, 1};
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(boxen.size(), 3u) << boxenliste();
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(boxen[0].zeilen(), QStringLiteral("Klemmbrett enthält inkompatible Daten !"));
    EXPECT_EQ(boxen[1].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(boxen[1].zeilen(), QStringLiteral("5 Werte vorhanden.|Jetzt einlesen ?"));
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.sztab[1], 4);
    // The rows 0.5, 2.5, 3.5 and 1.5 become 0, 2, 4 and 2. Rounding halves upwards would give 1,
    // 3, 4 and 2.
    EXPECT_EQ(n.sztab[2], 0) << "halves go to the even neighbour";
    EXPECT_EQ(n.sztab[3], 2);
    EXPECT_EQ(n.sztab[4], 4);
    EXPECT_EQ(n.sztab[5], 2);
    for (int i = 6; i <= 20; ++i)
        EXPECT_EQ(n.sztab[i], -1) << "the values there before are gone: " << i;
}

TEST_F(RammEditorPruefung, ClipboardOfMoreThanFiveHundredRowsFillsEveryStep)
{
    sondierung(1, QStringLiteral("RS 1"));
    QString text;
    // More rows than the table has steps. The remainder by 97 gives neighbouring rows different
    // values, so a shift by one row would be seen.
    for (int i = 1; i <= 600; ++i)
        text += QString::number(i % 97) + QStringLiteral("\r\n");
    ASSERT_TRUE(platform::clipboardSetText(text));
    auswahl(4);
    menue(QStringLiteral("Klemmbrett lesen      "));
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(boxen.size(), 1u) << boxenliste();
    // The count in the question is limited to the 501 steps that exist; the remaining 99 rows are
    // dropped.
    EXPECT_TRUE(boxen[0].text.startsWith(QStringLiteral("501 Werte vorhanden."))) << boxenliste();
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.sztab[1], 1);
    EXPECT_EQ(n.sztab[97], 0);
    // 500 leaves 15 and 501 leaves 16, so the last step holds the value of its own row and not
    // that of row 600.
    EXPECT_EQ(n.sztab[500], 500 % 97);
    EXPECT_EQ(n.sztab[501], 501 % 97);
}

TEST_F(RammEditorPruefung, ClipboardInfoButtonExplainsTheFormat)
{
    sondierung(1, QStringLiteral("RS 1"));
    auswahl(4);
    menue(QStringLiteral("&Abbruch "), [](TemplateDialog& d) {
        const int k = id(QStringLiteral("Klemmbrett lesen      "));
        int info = 0;
        // The button has no caption of its own beyond "?", so it is found by its place: the first
        // one behind the button for reading the clipboard.
        for (int i : d.ids())
            if (i > k && d.text(i).trimmed() == QStringLiteral("?")) {
                info = i;
                break;
            }
        ASSERT_NE(info, 0);
        // The info box leaves the menu open, which is why "Abbruch" can still be pressed in the
        // same step.
        d.click(info);
    });
    ausfuehren();
    ASSERT_EQ(boxen.size(), 1u) << boxenliste();
    EXPECT_TRUE(boxen[0].text.contains(QStringLiteral("Schlagzahlen zeilenweise (1 Wert pro Zeile)")));
    EXPECT_TRUE(boxen[0].text.contains(QStringLiteral("in Excel oder einem Texteditor eingeben,")));
    EXPECT_TRUE(boxen[0].text.contains(QStringLiteral("markieren und ins Klemmbrett kopieren.")));
}

// ---------------------------------------------------------------------------
// Caption of the blow-count axis
// ---------------------------------------------------------------------------

TEST_F(RammEditorPruefung, CaptionForAllReachesEveryProbingAtOnce)
{
    for (int i = 1; i <= 3; ++i)
        sondierung(i, QStringLiteral("RS %1").arg(i)).txtschlagzahlen = QStringLiteral("alt %1").arg(i);
    auswahl(5);
    // "Abbruch" in the caption dialog changes nothing.
    menue(QStringLiteral("&Überschrift           "));
    schritt(kUeberschrift, [](TemplateDialog& d) {
        for (int i : d.ids())
            if (d.type(i) == DialogControlType::Edit) {
                EXPECT_EQ(d.text(i).trimmed(), QStringLiteral("alt 2"));
                // This text must be gone when the dialog is opened the second time, which shows
                // that its "Abbruch" did not reach even the working copy.
                d.typeText(i, QStringLiteral("verworfen"));
            }
        klick(d, QStringLiteral("&Abbruch   "));
    });
    menue(QStringLiteral("&Überschrift           "));
    schritt(kUeberschrift, [](TemplateDialog& d) {
        for (int i : d.ids())
            if (d.type(i) == DialogControlType::Edit) {
                EXPECT_EQ(d.text(i).trimmed(), QStringLiteral("alt 2")) << "Abbruch took nothing";
                d.typeText(i, QStringLiteral("Schläge je 10 cm  "));
            }
        // "für alle" writes into all slots of the table at once and past the working copy. The
        // "Abbruch" in the menu that follows therefore cannot take it back, for probing 2 as
        // little as for the others.
        klick(d, QStringLiteral("&für alle  "));
    });
    // The whole editing of probing 2 is then dropped.
    menue(QStringLiteral("&Abbruch "));
    ausfuehren();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(rammsondierungen[i]->txtschlagzahlen, QStringLiteral("Schläge je 10 cm  ")) << i;

    // Plain OK: only the working copy.
    auswahl(4);
    menue(QStringLiteral("&Überschrift           "));
    schritt(kUeberschrift, [](TemplateDialog& d) {
        for (int i : d.ids())
            if (d.type(i) == DialogControlType::Edit)
                d.typeText(i, QStringLiteral("nur RS 1"));
        klick(d, QStringLiteral("&OK        "));
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    EXPECT_EQ(rammsondierungen[1]->txtschlagzahlen, QStringLiteral("nur RS 1"));
    EXPECT_EQ(rammsondierungen[2]->txtschlagzahlen, QStringLiteral("Schläge je 10 cm  "));
}

// ---------------------------------------------------------------------------
// Duplicate and delete
// ---------------------------------------------------------------------------

TEST_F(RammEditorPruefung, DuplicateTakesTheWorkingCopyIntoTheNewSlot)
{
    lrs& q = sondierung(1, QStringLiteral("RS 1"), 30);
    q.textunter = QStringLiteral("alt");
    sondierung(2, QStringLiteral("RS 2"));
    auswahl(4);
    // The text goes into the working copy as the menu is left, before the copy is made. It must
    // turn up in the new probing and not in the one that was duplicated.
    menue(QStringLiteral("&duplizieren           "),
          [](TemplateDialog& d) { tippen(d, QStringLiteral("Text unter Sondierung:"), QStringLiteral("neu")); });
    // The basic data of the copy: it still shows the working copy's name.
    grunddaten([](TemplateDialog& d) {
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Bezeichnung:"))).trimmed(), QStringLiteral("RS 1"));
        tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("RS 1 Kopie"));
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 3);
    const lrs& alt = *rammsondierungen[1];
    EXPECT_EQ(alt.bezz, QStringLiteral("RS 1"));
    EXPECT_EQ(alt.textunter, QStringLiteral("alt")) << "the original keeps the state it had when chosen";
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("RS 2"));
    const lrs& neu = *rammsondierungen[3];
    EXPECT_EQ(neu.bezz, QStringLiteral("RS 1 Kopie"));
    EXPECT_EQ(neu.textunter.trimmed(), QStringLiteral("neu"));
    EXPECT_EQ(neu.sztab[30], 30);
    // The copy takes over exactly the 30 counts; the first step behind them has no value.
    EXPECT_EQ(neu.sztab[31], -1);

    // Duplicate, then "Abbruch": the copy stays, named "NEU".
    auswahl(5);
    menue(QStringLiteral("&duplizieren           "));
    // The name typed here belongs to the working copy and is dropped with it, whereas the new slot
    // was filled at the moment of duplicating.
    grunddaten([](TemplateDialog& d) { tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("anders")); });
    menue(QStringLiteral("&Abbruch "));
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 4);
    // Names are filled up to 25 characters: 3 letters and 22 blanks.
    EXPECT_EQ(rammsondierungen[4]->bezz, QStringLiteral("NEU") + blanks(22));
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("RS 2"));
}

TEST_F(RammEditorPruefung, DeleteAsksAndMovesTheOthersDown)
{
    // The counts end at step 10, 20 and 30, so each probing can be told by its data and not just
    // by its name.
    for (int i = 1; i <= 3; ++i)
        sondierung(i, QStringLiteral("RS %1").arg(i), i * 10);
    // "nein" keeps it.
    auswahl(5);
    boxantworten = {2};
    menue(QStringLiteral("&löschen               "));
    // After "nein" the menu comes back; after "ja", further below, the selection does.
    menue(QStringLiteral("&Abbruch "));
    ausfuehren();
    ASSERT_EQ(boxen.size(), 1u) << boxenliste();
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(boxen[0].zeilen(), QStringLiteral("Rammsondierung RS 2 wirklich löschen ?"));
    EXPECT_EQ(anzrammsondierungen, 3);

    // "ja" deletes the middle one; the menu does not come back and the
    // working copy is not stored over the one that moved down.
    auswahl(5);
    menue(QStringLiteral("&löschen               "), [](TemplateDialog& d) {
        // Gives the working copy a change that is still open when the probing is deleted. If it
        // were stored on the way out, it would land in slot 2, which by then holds RS 3.
        tippen(d, QStringLiteral("Text unter Sondierung:"), QStringLiteral("geändert"));
    });
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 2);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1"));
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("RS 3"));
    // The blow counts have to move down together with the name.
    EXPECT_EQ(rammsondierungen[2]->sztab[30], 30);
    EXPECT_TRUE(rammsondierungen[2]->textunter.trimmed().isEmpty());
    EXPECT_FALSE(datengesichert);
}

TEST_F(RammEditorPruefung, SlotOfTheDeletedLastProbingIsReusedWithItsSettings)
{
    sondierung(1, QStringLiteral("RS 1"));
    // The last probing is the one to delete, so nothing moves down and the contents of its slot
    // stay where they are.
    lrs& q = sondierung(2, QStringLiteral("RS 2"), 40);
    q.szmax = 80;
    q.mittabelle = 5;
    // Both values differ from what a new probing gets, which are 0 and 6, so the reset of this
    // part can be seen.
    q.grenz[1].anzahll = 2;
    q.grenz[1].darstellen = 5;
    auswahl(5);
    menue(QStringLiteral("&löschen               "));
    auswahl(3); // new: takes slot 2 again
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 2);
    const lrs& n = *rammsondierungen[2];
    EXPECT_EQ(n.bezz, blanks(25)) << "a new probing starts with a blank name";
    EXPECT_EQ(n.szmax, 80) << "the slot keeps its settings";
    EXPECT_EQ(n.mittabelle, 5);
    // ASSERT stops at the first wrong step instead of reporting up to 501 of them.
    for (int i = 1; i <= 501; ++i)
        ASSERT_EQ(n.sztab[i], -1) << i;
    // The name, the blow counts and these entries are cleared for a new probing, while settings
    // such as the maximum and the table are carried over from the deleted one.
    EXPECT_EQ(n.grenz[1].anzahll, 0);
    EXPECT_EQ(n.grenz[1].darstellen, 6);
}

// ---------------------------------------------------------------------------
// What the editor stored survives the document file
// ---------------------------------------------------------------------------

TEST_F(RammEditorPruefung, EditedProbingSurvivesSavingAndLoading)
{
    // Nearly every setting is given a value other than its default below. A field left out when
    // writing or reading would come back as the default and be noticed.
    lrs& q = sondierung(1, QStringLiteral("RS 1"));
    q.mittabelle = 5;
    // Has to be copied before the run, because the menu looks at the clipboard when it is built.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("3\r\n5\r\n8\r\n13\r\n")));
    farben.push_back(0xC0B0A0);
    auswahl(4);
    // The table settings are typed on the way to the basic data, which relies on the menu taking
    // its fields over with this button as it does with "fertig".
    menue(QStringLiteral("&Grunddaten            "), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Anzahl Zeilen:"), QStringLiteral("25"));
        tippen(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("2.5"));
        tippen(d, QStringLiteral("Abstand [m]:"), QStringLiteral("1.5"));
        tippen(d, QStringLiteral("Überschrift 1:"), QStringLiteral("Tiefe u. GOK"));
        tippen(d, QStringLiteral("Überschrift 2:"), QStringLiteral("N"), 1);
        tippen(d, QStringLiteral("Überschrift 2:"), QStringLiteral("10"), 2);
        tippen(d, QStringLiteral("Text unter Sondierung:"), QStringLiteral("Abbruch Hindernis"));
        setzen(d, QStringLiteral("Diagramm &nach links "), true);
        setzen(d, QStringLiteral("Diagramm &schraffieren "), false);
    });
    grunddaten([](TemplateDialog& d) {
        tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("DPH 3 Süd"));
        tippen(d, QStringLiteral("Höhe:"), QStringLiteral("87.25"));
        tippen(d, QStringLiteral("Höhenversatz [m]:"), QStringLiteral("0.5"));
        tippen(d, QStringLiteral("x [m]:"), QStringLiteral("12.5"));
        tippen(d, QStringLiteral("Tiefe [m]:"), QStringLiteral("6"));
        tippen(d, QStringLiteral("Delta Tiefe [m]:"), QStringLiteral("0.5"));
        tippen(d, QStringLiteral("Breite [m]:"), QStringLiteral("2.5"));
        tippen(d, QStringLiteral("maximale Schlagzahl:"), QStringLiteral("30"));
        tippen(d, QStringLiteral("Delta Schlagzahl:"), QStringLiteral("5"));
        tippen(d, QStringLiteral("Grundwasser [m]:"), QStringLiteral("1.75"));
        // Comes before the two distances, whose fields are locked until this box is ticked.
        klick(d, QStringLiteral("Lage von Höhe + Bezeichnung von Hand"));
        tippen(d, QStringLiteral("Bezeichnung [mm] über OK RS:"), QStringLiteral("25.5"));
        tippen(d, QStringLiteral("Höhe [mm] über OK RS:"), QStringLiteral("15.5"));
        d.selectItem(antwort::liste(d), 1);
        klick(d, QStringLiteral("&nur abs. Höhe"));
        klick(d, QStringLiteral("&ohne"));
    });
    menue(QStringLiteral("Klemmbrett lesen      "));
    menue(QStringLiteral("&Hintergrundfarbe"));
    menue(QStringLiteral("&Überschrift           "));
    schritt(kUeberschrift, [](TemplateDialog& d) {
        for (int i : d.ids())
            if (d.type(i) == DialogControlType::Edit)
                d.typeText(i, QStringLiteral("Schläge / 10 cm"));
        klick(d, QStringLiteral("&OK        "));
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 1);
    // A copy by value: the slot itself is reset and filled anew below, so a reference would end up
    // comparing it with itself.
    const lrs vorher = *rammsondierungen[1];
    EXPECT_EQ(vorher.bezz, QStringLiteral("DPH 3 Süd"));
    EXPECT_EQ(vorher.tiefelireoh, 2);
    EXPECT_EQ(vorher.sztab[4], 13);

    keindokument = false;
    const QByteArray bytes = dokumentbytes();
    // Slot and count are wiped after the bytes have been made. What is found after loading can
    // then have come only from the file.
    setzelrsgrundwerte(*rammsondierungen[1]);
    anzrammsondierungen = 0;
    ASSERT_EQ(dokumentauslesen(bytes, QStringLiteral("ramm.kzq"), false).ausgang, Leseausgang::Gelesen);
    ASSERT_EQ(anzrammsondierungen, 1);
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.bezz, vorher.bezz);
    EXPECT_EQ(n.hoehetext.trimmed(), QStringLiteral("87.25"));
    EXPECT_FLOAT_EQ(n.myhoehe, 87.25f);
    EXPECT_FLOAT_EQ(n.hoeheversatz, 0.5f);
    EXPECT_FLOAT_EQ(n.xpos, 12.5f);
    EXPECT_FLOAT_EQ(n.szt, 6.0f);
    EXPECT_FLOAT_EQ(n.tiefedelta, 0.5f);
    EXPECT_FLOAT_EQ(n.szb, 2.5f);
    EXPECT_EQ(n.szmax, 30);
    EXPECT_EQ(n.schlagdelta, 5);
    EXPECT_FLOAT_EQ(n.gwfuerlegende, 1.75f);
    EXPECT_EQ(n.lrs_pos_vonhand, 5);
    EXPECT_DOUBLE_EQ(n.pos_bez_mm_ueber_ok, 25.5);
    EXPECT_DOUBLE_EQ(n.pos_hoehe_mm_ueber_ok, 15.5);
    EXPECT_EQ(n.lrsbez_zereli, 2);
    EXPECT_EQ(n.artabshoehe, 1);
    EXPECT_EQ(n.tiefelireoh, 2);
    EXPECT_EQ(n.lrsnachlinks, 5);
    EXPECT_EQ(n.schraflrs, 6);
    EXPECT_EQ(n.mittabelle, 5);
    EXPECT_EQ(n.anzzeilentabelle, 25);
    // 2.5 mm was typed, stored as 25 tenths.
    EXPECT_FLOAT_EQ(n.rmagtab, 25.0f);
    EXPECT_FLOAT_EQ(n.tababstand, 1.5f);
    EXPECT_EQ(n.tabuebe1.trimmed(), QStringLiteral("Tiefe u. GOK"));
    EXPECT_EQ(n.tabuebe21.trimmed(), QStringLiteral("N"));
    EXPECT_EQ(n.tabuebe22.trimmed(), QStringLiteral("10"));
    EXPECT_EQ(n.textunter.trimmed(), QStringLiteral("Abbruch Hindernis"));
    EXPECT_EQ(n.txtschlagzahlen.trimmed(), QStringLiteral("Schläge / 10 cm"));
    EXPECT_EQ(int(n.tabcol.r), 0xC0);
    EXPECT_EQ(int(n.tabcol.g), 0xB0);
    EXPECT_EQ(int(n.tabcol.b), 0xA0);
    // Covers all steps, including 501, which the dialogs for typing do not reach.
    for (int i = 1; i <= 501; ++i)
        ASSERT_EQ(n.sztab[i], vorher.sztab[i]) << i;
}

TEST_F(RammEditorPruefung, TableRowCountsTheEditorAcceptsSurviveTheFile)
{
    // The editor takes 3..999 rows; what it takes must come back from the
    // document file unchanged.
    for (const char* zeilen : {"3", "4", "999"}) {
        lrs& q = sondierung(1, QStringLiteral("RS 1"));
        q.mittabelle = 5;
        const QString z = QString::fromLatin1(zeilen);
        auswahl(4);
        menue(QStringLiteral("&fertig  "), [z](TemplateDialog& d) { tippen(d, QStringLiteral("Anzahl Zeilen:"), z); });
        auswahl(2);
        ausfuehren();
        // Makes sure the editor stored the count, so a difference further down can be blamed on
        // the file.
        ASSERT_EQ(rammsondierungen[1]->anzzeilentabelle, z.toInt());
        keindokument = false;
        const QByteArray bytes = dokumentbytes();
        // Another count is put in before loading. Without it, a file that left the row count
        // untouched would pass.
        rammsondierungen[1]->anzzeilentabelle = 50;
        ASSERT_EQ(dokumentauslesen(bytes, QStringLiteral("ramm.kzq"), false).ausgang, Leseausgang::Gelesen);
        ASSERT_EQ(anzrammsondierungen, 1);
        EXPECT_EQ(rammsondierungen[1]->anzzeilentabelle, z.toInt()) << "rows " << zeilen << " after loading";
    }
}

TEST_F(RammEditorPruefung, CancelledHeightCorrectionKeepsHeightAndLevelTogether)
{
    // A height that is no number, then "Abbruch" in the dialog shown
    // again: the probing must not end up with its old height text but a
    // level of 0.
    sondierung(1, QStringLiteral("RS 1"));
    ASSERT_FLOAT_EQ(rammsondierungen[1]->myhoehe, 100.0f);
    auswahl(4);
    menue(QStringLiteral("&Grunddaten            "));
    grunddaten([](TemplateDialog& d) { tippen(d, QStringLiteral("Höhe:"), QStringLiteral("")); });
    // The dialog shown after the refusal is left as it is, without a correction.
    grunddaten({}, QStringLiteral("&Abbruch "));
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(boxen.size(), 1u) << boxenliste();
    EXPECT_EQ(boxen[0].zeilen(), QStringLiteral("Eingabefehler bei y-Ordinate !!"));
    const lrs& n = *rammsondierungen[1];
    float zahl = -1;
    bool ok = false;
    {
        // Reads the number from the stored text on its own: comma to point, then the part before
        // the first blank. "100.00" gives 100, and "98,5 m NN" would give 98.5. The level is
        // compared with this result, so text and level have to agree whatever the editor decided
        // to keep.
        QString t = n.hoehetext.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        zahl = t.section(QLatin1Char(' '), 0, 0).toFloat(&ok);
    }
    ASSERT_TRUE(ok) << n.hoehetext.toStdString();
    EXPECT_FLOAT_EQ(n.myhoehe, zahl) << "height text \"" << n.hoehetext.toStdString() << "\" but level "
                                     << n.myhoehe;
    // Agreement alone is not enough; the probing must also have kept its old level.
    EXPECT_FLOAT_EQ(n.myhoehe, 100.0f);
}

TEST_F(RammEditorPruefung, UndoBringsADeletedProbingBack)
{
    for (int i = 1; i <= 3; ++i)
        sondierung(i, QStringLiteral("RS %1").arg(i), i * 10);
    // Deleting the first one moves both others down, so undo has to put every slot back and not
    // just add one at the end.
    auswahl(4);
    menue(QStringLiteral("&löschen               "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 2);
    befehlausfuehren(201);
    ASSERT_EQ(anzrammsondierungen, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(rammsondierungen[i]->bezz, QStringLiteral("RS %1").arg(i));
        EXPECT_EQ(rammsondierungen[i]->sztab[i * 10], i * 10);
        // The step behind the last count must be empty, which rules out counts left over from a
        // longer probing that stood in the slot for a while.
        EXPECT_EQ(rammsondierungen[i]->sztab[i * 10 + 1], -1);
    }
}

TEST_F(RammEditorPruefung, DirectEditingOpensTheMenuAndReturnsAfterFertig)
{
    sondierung(1, QStringLiteral("RS 1"));
    sondierung(2, QStringLiteral("RS 2"));
    menue(QStringLiteral("&fertig  "), [](TemplateDialog& d) {
        EXPECT_TRUE(d.title().startsWith(QStringLiteral("Rammsondierung: RS 2"))) << d.title().toStdString();
        tippen(d, QStringLiteral("Text unter Sondierung:"), QStringLiteral("direkt"));
    });
    // The editor is called directly here and not through a command, so the responders are set up
    // by hand the way ausfuehren() does it.
    for (int i = 0; i < 20; ++i)
        platform::queueResponder([this](platform::ModalRequest& r) { return route(r); });
    // The second argument skips the selection. The menu of probing 2 opens at once and "fertig"
    // returns to the caller, so there is no selection step before or after.
    editorrammsondierung(2, true);
    platform::clearResponders();
    EXPECT_TRUE(schritte.empty());
    EXPECT_EQ(rammsondierungen[2]->textunter.trimmed(), QStringLiteral("direkt"));
    EXPECT_TRUE(rammsondierungen[1]->textunter.trimmed().isEmpty());
    EXPECT_FALSE(datengesichert);
}

TEST_F(RammEditorPruefung, LargeCountsAreNeitherWrappedNorCut)
{
    // From the clipboard: no wrapped-around or negative count may appear.
    sondierung(1, QStringLiteral("RS 1"));
    // The second and third rows lie outside what 32 bits can hold, while the plain rows around
    // them show that reading goes on in order.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("5\r\n1e12\r\n-3e10\r\n7\r\n")));
    auswahl(4);
    menue(QStringLiteral("Klemmbrett lesen      "));
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.sztab[1], 5);
    for (int i = 2; i <= 3; ++i)
        EXPECT_TRUE(n.sztab[i] == -1 || n.sztab[i] >= 1000000) << i << ": " << n.sztab[i] << " " << boxenliste();
    EXPECT_NE(n.sztab[3], std::numeric_limits<qint32>::min());

    // Typed: a field takes at most six characters, and what it shows is
    // what is stored.
    boxen.clear();
    auswahl(4);
    menue(QStringLiteral("Schlagzahlen  0 - &10 m"));
    schritt(kSchlag, [](TemplateDialog& d) {
        d.typeText(zahlfelder(d)[0], QStringLiteral("99999999999"));
        EXPECT_LE(d.text(zahlfelder(d)[0]).size(), 6) << d.text(zahlfelder(d)[0]).toStdString();
        // Typing replaces the content of the field, so just these six digits are stored.
        d.typeText(zahlfelder(d)[0], QStringLiteral("123456"));
        klick(d, QStringLiteral("&OK     "));
    });
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    EXPECT_EQ(rammsondierungen[1]->sztab[1], 123456) << boxenliste();
}

TEST_F(RammEditorPruefung, UndoTakesBackWhatWasWrittenIntoTheTableAtOnce)
{
    for (int i = 1; i <= 2; ++i)
        sondierung(i, QStringLiteral("RS %1").arg(i)).txtschlagzahlen = QStringLiteral("alt %1").arg(i);
    auswahl(4);
    menue(QStringLiteral("&Überschrift           "));
    schritt(kUeberschrift, [](TemplateDialog& d) {
        for (int i : d.ids())
            if (d.type(i) == DialogControlType::Edit)
                d.typeText(i, QStringLiteral("neu"));
        klick(d, QStringLiteral("&für alle  "));
    });
    menue(QStringLiteral("&duplizieren           "));
    // The basic data that follow the duplicating are confirmed unchanged; what matters is the copy
    // already standing in slot 3.
    grunddaten({});
    // Neither the caption for all nor the new slot belongs to the working copy, so both outlast
    // this "Abbruch". That leaves undo as the way back for them.
    menue(QStringLiteral("&Abbruch "));
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 3);
    EXPECT_EQ(rammsondierungen[2]->txtschlagzahlen.trimmed(), QStringLiteral("neu"));
    // A single undo has to cover both writes: the slot added by duplicating and the captions of
    // the two older probings.
    befehlausfuehren(201);
    ASSERT_EQ(anzrammsondierungen, 2) << "undo takes the copy back";
    EXPECT_EQ(rammsondierungen[1]->txtschlagzahlen, QStringLiteral("alt 1"));
    EXPECT_EQ(rammsondierungen[2]->txtschlagzahlen, QStringLiteral("alt 2"));
}

TEST_F(RammEditorPruefung, DeletingRightAfterDuplicatingDeletesTheCopy)
{
    sondierung(1, QStringLiteral("RS 1"), 10);
    sondierung(2, QStringLiteral("RS 2"), 20);
    auswahl(4);
    menue(QStringLiteral("&duplizieren           "));
    grunddaten({});
    // After duplicating, the menu works on the copy in slot 3 and no longer on probing 1. Deleting
    // has to follow that change, or the original would be lost and the copy would stay.
    menue(QStringLiteral("&löschen               "));
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 2) << boxenliste();
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1"));
    EXPECT_EQ(rammsondierungen[1]->sztab[10], 10);
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("RS 2"));
    EXPECT_EQ(rammsondierungen[2]->sztab[20], 20);
}

TEST_F(RammEditorPruefung, FileImportAndItsTextsGoIntoTheWorkingCopyOnly)
{
    sondierung(1, QStringLiteral("RS 1"));
    sondierung(2, QStringLiteral("RS 2"));
    // The two services are global and replaced by functions that refer to local variables, so the
    // old ones are kept to be put back before this test ends.
    const Rammeditordienste vorher = rammeditordienste;
    std::vector<int> nummern;
    rammeditordienste.hmpdateilesen = [&](lrs& p, int nr) {
        // File reading notes the number as it is and the editing of texts notes it negated, so one
        // list records both which service was called and for which probing.
        nummern.push_back(nr);
        p.sztab[1] = 17;
        p.sztab[2] = 19;
    };
    rammeditordienste.hmptexteaendern = [&](lrs& p, int nr) {
        nummern.push_back(-nr);
        p.lrstxte[1] = QStringLiteral("Gerät DPH");
    };
    // "Abbruch" drops what the file brought.
    auswahl(5);
    menue(QStringLiteral("AS&CII-Daten lesen     "));
    menue(QStringLiteral("Te&xte ändern          "));
    menue(QStringLiteral("&Abbruch "));
    ausfuehren();
    // The service wrote into the object it was given. Were that the slot itself and not the
    // working copy, the 17 would be here despite "Abbruch".
    EXPECT_EQ(rammsondierungen[2]->sztab[1], -1);
    EXPECT_TRUE(rammsondierungen[2]->lrstxte[1].isEmpty());
    // "fertig" stores it into the probing that was chosen.
    auswahl(5);
    menue(QStringLiteral("AS&CII-Daten lesen     "));
    menue(QStringLiteral("Te&xte ändern          "));
    menue(QStringLiteral("&fertig  "));
    auswahl(2);
    ausfuehren();
    rammeditordienste = vorher;
    // Two visits with two calls each, all for probing 2: the services get the number of the
    // probing that was chosen, in the order of the clicks.
    EXPECT_EQ(nummern, (std::vector<int>{2, -2, 2, -2}));
    EXPECT_EQ(rammsondierungen[2]->sztab[1], 17);
    EXPECT_EQ(rammsondierungen[2]->sztab[2], 19);
    EXPECT_EQ(rammsondierungen[2]->lrstxte[1], QStringLiteral("Gerät DPH"));
    EXPECT_EQ(rammsondierungen[1]->sztab[1], -1);
}
