// The dialogs of the probing editor and of its boundary polygons, control
// by control: what each field shows when its dialog opens, which fields a
// switch enables click by click, what the next opening shows after OK and
// after Abbruch or Escape, undo per editing session, and what the sheet
// shows after "fertig" and after "Abbruch".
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
#include "profiles/grenzpolygone.h"
#include "profiles/profildaten.h"
#include "profiles/rammeditor.h"
#include "tests/profiles/profil_testhilfe.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/goldentrace.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

const QString kAuswahl = QStringLiteral("Rammsondierung");
// The name of the probing follows in the real title, hence the blank at the end, which route()
// takes as the sign of a prefix.
const QString kMenue = QStringLiteral("Rammsondierung: ");
// The selection and the basic-data dialog carry the same title, so route() cannot tell them apart.
// Which of the two is meant follows from the order of the steps alone.
const QString kGrunddaten = QStringLiteral("Rammsondierung");
const QString kSchlag = QStringLiteral("Schlagzahlen Rammsondierung");
const QString kUeberschrift = QStringLiteral("Text Schlagzahlen ändern");
const QString kPolygone = QStringLiteral("Grenzpolygon");
// The padding blanks do not matter for finding a button, since id() trims both sides. The "&" does
// matter and must stand where the dialog has it.
const QString kGrenzKnopf = QStringLiteral("Grenz&polygone         ");
const QString kDarstellen = QStringLiteral("Grenzpolygon darstellen ");
const QString kNichtEinfaerben = QStringLiteral("DPL nicht einfärben");
const QString kWerteAendern = QStringLiteral("Werte ändern    ");
const QString kFarbe = QStringLiteral("&Farbe");
const QString kPolyOk = QStringLiteral("&OK         ");
const QString kPolyAbbruch = QStringLiteral("&Abbruch    ");

// The number is part of the title, so a step for polygon 2 fails if the values of polygon 1 open
// instead.
QString wertetitel(int k) { return QStringLiteral("Grenzpolygon Nr. %1").arg(k); }

// One expected opening of a dialog and what is done in it. A dialog that comes back, for instance
// after a sub-dialog, needs a further step of its own.
struct Schritt {
    QString titel; // ending in a blank: a prefix; empty: any dialog
    std::function<void(TemplateDialog&)> tun;
};

// A message box that came up during a run, kept with its buttons so that a test can check it once
// the editor has closed.
struct Box {
    QString titel;
    QString text;
    QStringList knoepfe;
};

// The editor runs modally, so a test first queues its steps, then calls ausfuehren(), and route()
// plays the steps back as the dialogs open. The queued functions run long after the line that
// queued them: what they capture by reference must live until ausfuehren() has returned. Checks on
// the document come after that call.
class RammDlgPruefBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        // The folder is set before the program starts, so that the start already works with the
        // empty test folder and not with settings from elsewhere.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        platform::clipboardSetText(QString());
    }
    void TearDown() override
    {
        // Queued responders hold a pointer to this fixture, so none may be left when the test
        // ends.
        platform::clearResponders();
        programmabbauen();
    }

    /// Probing slot nr in use with every field away from its default.
    lrs& gefuellt(int nr, int werte = 40)
    {
        EXPECT_TRUE(erzeugelrs(nr));
        lrs& q = *rammsondierungen[nr];
        // The defaults go in first and the test values on top. The other way round the defaults
        // would wipe out what the tests compare with.
        setzelrsgrundwerte(q);
        profiltest::fuellen(q, nr, werte);
        // The count is raised but not lowered: filling slot 1 after slot 2 leaves it at 2.
        if (anzrammsondierungen < nr)
            anzrammsondierungen = nr;
        keindokument = false;
        return q;
    }
    /// A plain probing: top 100, 4 m deep, blow count 10 down to 4 m.
    lrs& schlicht(int nr, const QString& name)
    {
        EXPECT_TRUE(erzeugelrs(nr));
        lrs& q = *rammsondierungen[nr];
        setzelrsgrundwerte(q);
        q.bezz = name;
        // The height is kept twice, as text and as number. Both are set here, since writing one
        // field does not change the other.
        q.hoehetext = QStringLiteral("100.00");
        q.myhoehe = 100;
        q.szt = 4.0f;
        // One entry stands for 0.1 m and the index starts at 1, so 40 entries reach down to the 4
        // m of szt.
        for (int i = 1; i <= 40; ++i)
            q.sztab[i] = 10;
        if (anzrammsondierungen < nr)
            anzrammsondierungen = nr;
        keindokument = false;
        return q;
    }

    // Steps ----------------------------------------------------------------------

    void schritt(const QString& titel, std::function<void(TemplateDialog&)> f)
    {
        // Nothing runs yet. The order of these calls in a test is the order in which the dialogs
        // have to open.
        schritte.push_back({titel, std::move(f)});
    }
    // Item n of the selection is control 100 + n. The tests use item 4 to open the first probing
    // and item 2 to leave the editor.
    void auswahl(int n)
    {
        schritt(kAuswahl, [n](TemplateDialog& d) { EXPECT_TRUE(d.click(100 + n)) << "item " << n; });
    }
    // Queues one opening of the menu that ends with a click on the given button. "vorher" runs in
    // the same opening before the click, so what it types or switches is still in the controls
    // when the button is handled.
    void menue(const QString& text, std::function<void(TemplateDialog&)> vorher = {})
    {
        schritt(kMenue, [text, vorher](TemplateDialog& d) {
            if (vorher)
                vorher(d);
            klick(d, text);
        });
    }
    // Escape ends the whole editor and not just the menu, so no selection step may follow, unlike
    // after fertig().
    void menueescape(std::function<void(TemplateDialog&)> vorher = {})
    {
        schritt(kMenue, [vorher](TemplateDialog& d) {
            if (vorher)
                vorher(d);
            d.pressEscape();
        });
    }
    // "fertig" leads from the menu back to the selection dialog, which has to be left as well.
    // Both steps are needed to end a session that stores.
    void fertig()
    {
        menue(QStringLiteral("&fertig  "));
        auswahl(2);
    }

    // Runs one editor session with the queued steps; command 308 opens the probing editor. The
    // call returns when the editor has closed, so by then all its dialogs have gone through
    // route().
    void ausfuehren(int befehl = 308)
    {
        // Each responder serves one modal request, and their number is not known beforehand. 300
        // is far more than the scenarios here need; the rest is cleared after the run.
        for (int i = 0; i < 300; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) { return route(r); });
        befehlausfuehren(befehl);
        platform::clearResponders();
        // A step left over means that its dialog never came. The title at the front names the
        // first one missing, which is where the run left the expected path.
        EXPECT_TRUE(schritte.empty()) << schritte.size() << " dialog steps were not reached, next: "
                                      << (schritte.empty() ? std::string() : schritte.front().titel.toStdString());
        EXPECT_TRUE(farben.empty()) << "a colour dialog did not come";
        // The queues are emptied even after a failure, so that a second run in the same test does
        // not start with old steps. "boxen" is not emptied: it gathers the messages of all runs of
        // a test.
        schritte.clear();
        farben.clear();
        boxantworten.clear();
    }

    // Answers one modal request. Message boxes are recorded and answered, colour dialogs get the
    // next colour, and a template dialog must be the one the next step expects. Message boxes use
    // up no step, so a test need not queue one for them.
    int route(platform::ModalRequest& r)
    {
        // A message box may also arrive as a template dialog and is then known by its title alone.
        // None of these titles can therefore serve as the title of a step.
        static const QStringList kastentitel{QStringLiteral("Information"), QStringLiteral("Fehler"),
                                             QStringLiteral("Bestätigen"), QStringLiteral("Hinweis"),
                                             QStringLiteral("Warnung"), QStringLiteral("Achtung")};
        if (r.kind == platform::ModalKind::MessageBox ||
            (r.kind == platform::ModalKind::TemplateDialog && kastentitel.contains(r.title))) {
            boxen.push_back({r.title, r.text, r.buttons});
            // Prepared answers are used up in order; without one the first button is taken. With
            // the buttons "ja" and "nein", 1 means "ja" and 2 means "nein".
            if (!boxantworten.empty()) {
                const int a = boxantworten.front();
                boxantworten.pop_front();
                return a;
            }
            return 1;
        }
        if (r.kind == platform::ModalKind::ColorDialog) {
            auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
            if (farben.empty() || !f) {
                ADD_FAILURE() << "an unexpected colour dialog";
                return 0;
            }
            // The colour goes back through the request object, while the return value 1 says that
            // the dialog was accepted.
            f->rgb = farben.front();
            farben.pop_front();
            return 1;
        }
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "unexpected modal kind " << int(r.kind) << " " << r.title.toStdString();
            return 0;
        }
        auto& d = *static_cast<TemplateDialog*>(r.object);
        // The dialog's own title goes first; the one in the request is a fallback for a dialog
        // without a title.
        const QString t = d.title().isEmpty() ? r.title : d.title();
        if (schritte.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << t.toStdString();
            // Escape gets the unexpected dialog out of the way, so that the run can go on to its
            // end and report the failure.
            d.pressEscape();
            return 0;
        }
        // The step leaves the queue before it runs. If its click brings up a further dialog at
        // once, that request already finds the following step at the front.
        Schritt s = std::move(schritte.front());
        schritte.pop_front();
        // "Rammsondierung: " accepts "Rammsondierung: RS 1", because it ends in a blank.
        // "Rammsondierung" does not accept that title, as it has to match exactly.
        const bool passt =
            s.titel.isEmpty() || (s.titel.endsWith(QLatin1Char(' ')) ? t.startsWith(s.titel) : t == s.titel);
        if (!passt) {
            ADD_FAILURE() << "dialog \"" << t.toStdString() << "\" came where \"" << s.titel.toStdString()
                          << "\" was expected";
            d.pressEscape();
            return 0;
        }
        s.tun(d);
        // The value has no meaning for a template dialog here: the step has already ended it with
        // a click or with Escape.
        return 0;
    }

    // Controls -------------------------------------------------------------------

    static int id(const QString& text, int n = 1)
    {
        // Looks through the control list of the dialog built last; the number in the dialog is the
        // position plus 100, so position 3 gives 103. Numbers must be fetched inside the step that
        // uses them, since the next dialog has another list. n picks among controls of the same
        // text and counts down on matches alone.
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == text.trimmed() && --n == 0)
                return 100 + i;
        // 0 stands for "not found". The callers test for it and leave out the click or the typing,
        // so the missing text is reported once and no other control is touched.
        ADD_FAILURE() << "no control \"" << text.toStdString() << "\"";
        return 0;
    }
    // A label has no link to its field, so the field is found by position: the n-th edit behind
    // the label, with other kinds of control skipped. This holds as long as the dialog lists a
    // label before its field.
    static int feldnach(TemplateDialog& d, int nach, int n = 1)
    {
        bool danach = false;
        for (int i : d.ids()) {
            if (i == nach)
                danach = true;
            else if (danach && d.type(i) == DialogControlType::Edit && --n == 0)
                return i;
        }
        ADD_FAILURE() << "no edit after control " << nach;
        return 0;
    }
    // n counts the edits behind the first control with this label and not the labels. "Überschrift
    // 2:" with n = 2 gives the second of the two fields that follow it.
    static int feld(TemplateDialog& d, const QString& label, int n = 1)
    {
        const int l = id(label);
        return l ? feldnach(d, l, n) : 0;
    }
    static QString inhalt(TemplateDialog& d, const QString& label, int n = 1)
    {
        const int i = feld(d, label, n);
        return i ? d.text(i) : QStringLiteral("<none>");
    }
    // Here n counts the controls with the same text, unlike in feld(). In the polygon dialog, n is
    // thereby the number of the polygon.
    static void klick(TemplateDialog& d, const QString& text, int n = 1)
    {
        const int i = id(text, n);
        if (i) {
            EXPECT_TRUE(d.click(i)) << "could not click " << text.toStdString();
        }
    }
    static void tippen(TemplateDialog& d, const QString& label, const QString& text, int n = 1)
    {
        const int i = feld(d, label, n);
        if (i) {
            EXPECT_TRUE(d.typeText(i, text)) << "could not type into the field of " << label.toStdString();
        }
    }
    // Also false when the control does not exist, but then id() has already reported a failure. A
    // check for "not ticked" can therefore not succeed unnoticed on a misspelt text.
    static bool an(TemplateDialog& d, const QString& text, int n = 1)
    {
        const int i = id(text, n);
        return i && d.isChecked(i);
    }
    static bool frei(TemplateDialog& d, const QString& text, int n = 1)
    {
        const int i = id(text, n);
        return i && d.isEnabled(i);
    }
    // The edits in the order of the dialog's list, counted from 0. The value dialog of a polygon
    // has four per row, from, to, and the two blow counts, so row r starts at index 4 * (r - 1).
    static std::vector<int> edits(TemplateDialog& d)
    {
        std::vector<int> f;
        for (int i : d.ids())
            if (d.type(i) == DialogControlType::Edit)
                f.push_back(i);
        return f;
    }
    /// The edit of "Text t" in the group of polygon k.
    static int textfeld(TemplateDialog& d, int k, int t)
    {
        // Each polygon's group has a "Text 1" and a "Text 2" of its own, so the k-th label of that
        // text belongs to polygon k.
        const int l = id(QStringLiteral("Text %1").arg(t), k);
        return l ? feldnach(d, l) : 0;
    }
    // The caption of this button starts with the current number of rows, as in "2 Werte ändern",
    // so it cannot be looked up by a fixed text. The plain "Werte ändern" of the polygon dialog is
    // left out.
    static int anzahlknopf()
    {
        for (int i = 1; i <= mydiajobu->getanza(); ++i) {
            const QString s = mydiajobu->control(i).stri.trimmed();
            if (s.endsWith(QStringLiteral("Werte ändern")) && s != QStringLiteral("Werte ändern"))
                return 100 + i;
        }
        ADD_FAILURE() << "no count button";
        return 0;
    }

    std::string boxenliste() const
    {
        std::string s;
        for (const Box& b : boxen)
            s += "{" + b.titel.toStdString() + ": " + b.text.toStdString() + "} ";
        return s;
    }

    // Taken from the front by route(); must be empty when a run ends.
    std::deque<Schritt> schritte;
    std::deque<int> boxantworten;
    // Colours for the colour dialogs of a run, as 0xRRGGBB. Unlike a missing answer for a message
    // box, a missing colour is a failure, and so is one that was not used.
    std::deque<quint32> farben;
    std::vector<Box> boxen;
};

// The derived fixtures add nothing. They sort the tests into groups for the menu and its dialogs,
// the polygons and the sheet.
class RammDlgPruefDialog : public RammDlgPruefBasis
{
};
class RammDlgPruefGrenzen : public RammDlgPruefBasis
{
};
class RammDlgPruefBlatt : public RammDlgPruefBasis
{
};

/// The fields of a probing that the menu and the basic-data dialog edit.
void gleichefelder(const lrs& a, const lrs& b)
{
    // Numbers are compared with a small tolerance, because they may have gone through a text field
    // and back. Captions are compared without the blanks at their ends, while switches and counts
    // must match exactly.
    EXPECT_EQ(a.bezz, b.bezz);
    EXPECT_EQ(a.hoehetext, b.hoehetext);
    EXPECT_NEAR(a.myhoehe, b.myhoehe, 1e-4);
    EXPECT_NEAR(a.hoeheversatz, b.hoeheversatz, 1e-5);
    EXPECT_NEAR(a.xpos, b.xpos, 1e-5);
    EXPECT_NEAR(a.szt, b.szt, 1e-5);
    EXPECT_NEAR(a.tiefedelta, b.tiefedelta, 1e-5);
    EXPECT_NEAR(a.szb, b.szb, 1e-5);
    EXPECT_EQ(a.szmax, b.szmax);
    EXPECT_EQ(a.schlagdelta, b.schlagdelta);
    EXPECT_NEAR(a.gwfuerlegende, b.gwfuerlegende, 1e-5);
    EXPECT_EQ(a.lrsmitbez, b.lrsmitbez);
    EXPECT_EQ(a.lrsbez_zereli, b.lrsbez_zereli);
    EXPECT_EQ(a.lrsmithoe, b.lrsmithoe);
    EXPECT_EQ(a.lrs_pos_vonhand, b.lrs_pos_vonhand);
    EXPECT_NEAR(a.pos_bez_mm_ueber_ok, b.pos_bez_mm_ueber_ok, 1e-5);
    EXPECT_NEAR(a.pos_hoehe_mm_ueber_ok, b.pos_hoehe_mm_ueber_ok, 1e-5);
    EXPECT_EQ(a.tiefelireoh, b.tiefelireoh);
    EXPECT_EQ(a.artabshoehe, b.artabshoehe);
    EXPECT_EQ(a.lrsnachlinks, b.lrsnachlinks);
    EXPECT_EQ(a.schraflrs, b.schraflrs);
    EXPECT_EQ(a.mittabelle, b.mittabelle);
    EXPECT_EQ(a.anzzeilentabelle, b.anzzeilentabelle);
    EXPECT_NEAR(a.rmagtab, b.rmagtab, 1e-4);
    EXPECT_NEAR(a.tababstand, b.tababstand, 1e-5);
    EXPECT_EQ(a.tabuebe1.trimmed(), b.tabuebe1.trimmed());
    EXPECT_EQ(a.tabuebe21.trimmed(), b.tabuebe21.trimmed());
    EXPECT_EQ(a.tabuebe22.trimmed(), b.tabuebe22.trimmed());
    EXPECT_EQ(a.textunter.trimmed(), b.textunter.trimmed());
    EXPECT_EQ(a.txtschlagzahlen.trimmed(), b.txtschlagzahlen.trimmed());
    // ASSERT stops at the first blow count that differs, instead of reporting up to 501 of them.
    // It leaves this helper and not the calling test.
    for (int i = 1; i <= 501; ++i)
        ASSERT_EQ(a.sztab[i], b.sztab[i]) << "blow count " << i;
    EXPECT_TRUE(grenzpolygonegleich(a.grenz, b.grenz));
}

/// Equal traces, or the first lines where they part.
::testing::AssertionResult gleichesbild(const QString& a, const QString& b)
{
    if (a == b)
        return ::testing::AssertionSuccess();
    const QStringList x = a.split(u'\n'), y = b.split(u'\n');
    qsizetype i = 0;
    // Skips the common beginning. If one trace is just the start of the other, i ends at the
    // shorter length and that side shows nothing in the message.
    while (i < x.size() && i < y.size() && x[i] == y[i])
        ++i;
    // Four lines from the first difference on are enough to see what was drawn, without printing
    // two whole traces.
    auto ab = [i](const QStringList& l) { return l.mid(i, 4).join(QStringLiteral(" / ")).toStdString(); };
    return ::testing::AssertionFailure() << "the pictures part at line " << i + 1 << " of " << x.size() << "/"
                                         << y.size() << ": " << ab(x) << "  <>  " << ab(y);
}

} // namespace

// ---------------------------------------------------------------------------
// The editor menu
// ---------------------------------------------------------------------------

// The menu opens with the probing's own values in every field and switch;
// "fertig" without touching anything leaves every value as it was.
TEST_F(RammDlgPruefDialog, MenuShowsTheStoredValuesAndFertigAloneChangesNothing)
{
    lrs& q = gefuellt(1);
    // Switches are stored as 5 for on and 6 for off. This one is set to off so that the menu has
    // to show both states and not ticks alone.
    q.schraflrs = 6;
    // A copy and not a reference: q refers to the probing in the document, which the run is about
    // to work on.
    const lrs vorher = q;
    auswahl(4);
    menue(QStringLiteral("&fertig  "), [](TemplateDialog& d) {
        EXPECT_EQ(d.title().trimmed(), QStringLiteral("Rammsondierung: DPH 1 Nord"));
        EXPECT_TRUE(an(d, QStringLiteral("Diagramm &nach links ")));
        EXPECT_FALSE(an(d, QStringLiteral("Diagramm &schraffieren ")));
        EXPECT_TRUE(an(d, QStringLiteral("&zusätzlich als Tabelle")));
        EXPECT_EQ(inhalt(d, QStringLiteral("Anzahl Zeilen:")).trimmed(), QStringLiteral("60"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("  1.8"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Abstand [m]:")), QStringLiteral("  1.5"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Überschrift 1:")).trimmed(), QStringLiteral("Tiefe [m]"));
        // Heading 2 consists of two fields, the letter and its lowered index; the second argument
        // tells them apart.
        EXPECT_EQ(inhalt(d, QStringLiteral("Überschrift 2:"), 1).trimmed(), QStringLiteral("N"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Überschrift 2:"), 2).trimmed(), QStringLiteral("10"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Text unter Sondierung:")).trimmed(),
                  QStringLiteral("DPH nach DIN EN ISO 22476-2"));
        // The labels contain umlauts in UTF-8, which is why they are converted with fromUtf8().
        for (const char* t : {"Anzahl Zeilen:", "Schriftgröße [mm]:", "Abstand [m]:", "Überschrift 1:",
                              "Überschrift 2:", "(tiefgestellt)", "&Hintergrundfarbe"})
            EXPECT_TRUE(frei(d, QString::fromUtf8(t))) << t << ": the table is ticked";
        EXPECT_TRUE(d.isDefaultButton(id(QStringLiteral("&fertig  "))));
    });
    // Leaves the selection dialog. fertig() would queue both steps, but it has no place for the
    // checks above.
    auswahl(2);
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 1);
    gleichefelder(*rammsondierungen[1], vorher);
}

// Values typed into the menu are kept while a sub-dialog is open and shown
// again when the menu comes back; Escape in the menu then leaves the editor
// as "Abbruch" does: nothing reaches the document.
TEST_F(RammDlgPruefDialog, MenuKeepsTypedValuesAcrossSubDialogsAndEscapeDropsThem)
{
    lrs& q = gefuellt(1);
    const lrs vorher = q;
    // Set by hand before the run, so that a store would show: it would turn the flag to false.
    datengesichert = true;
    auswahl(4);
    // All four changes happen in one opening, right before the button for the caption is clicked.
    // The next opening of the menu must show them again.
    menue(QStringLiteral("&Überschrift           "), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Text unter Sondierung:"), QStringLiteral("vorläufig"));
        tippen(d, QStringLiteral("Anzahl Zeilen:"), QStringLiteral("12"));
        klick(d, QStringLiteral("Diagramm &nach links "));
        klick(d, QStringLiteral("Diagramm &schraffieren "));
    });
    // Escape here drops the input of the caption dialog alone. The values waiting in the menu have
    // to survive it.
    schritt(kUeberschrift, [](TemplateDialog& d) { d.pressEscape(); });
    menue(QStringLiteral("&Grunddaten            "), [&vorher](TemplateDialog& d) {
        EXPECT_EQ(inhalt(d, QStringLiteral("Text unter Sondierung:")).trimmed(), QStringLiteral("vorläufig"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Anzahl Zeilen:")).trimmed(), QStringLiteral("12"));
        EXPECT_FALSE(an(d, QStringLiteral("Diagramm &nach links ")));
        // One click has turned the switch over, so the tick must be the opposite of the stored
        // value: 5 before means no tick now.
        EXPECT_EQ(an(d, QStringLiteral("Diagramm &schraffieren ")), vorher.schraflrs != 5);
        // The table switched off: its fields go grey, the values stay.
        klick(d, QStringLiteral("&zusätzlich als Tabelle"));
        tippen(d, QStringLiteral("Text unter Sondierung:"), QStringLiteral("zweiter Stand"));
    });
    // The depth labels follow the diagram's side as the menu left it.
    schritt(kGrunddaten, [](TemplateDialog& d) {
        // The dialog orders these two boxes by the side of the diagram. The order of their control
        // numbers thus shows which side it took from the menu.
        const int r = id(QStringLiteral("&rechts")), l = id(QStringLiteral("&links"));
        EXPECT_LT(l, r) << "the diagram no longer to the left: the first box reads \"links\"";
        d.pressEscape();
    });
    menueescape([](TemplateDialog& d) {
        EXPECT_EQ(inhalt(d, QStringLiteral("Text unter Sondierung:")).trimmed(), QStringLiteral("zweiter Stand"));
        EXPECT_FALSE(an(d, QStringLiteral("&zusätzlich als Tabelle")));
        EXPECT_FALSE(frei(d, QStringLiteral("Anzahl Zeilen:")));
        // The field itself is asked here. frei() with a label would answer for the label, so both
        // are checked, the label "Anzahl Zeilen:" above and this edit.
        EXPECT_FALSE(d.isEnabled(feld(d, QStringLiteral("Überschrift 1:"))));
    });
    ausfuehren();
    ASSERT_EQ(anzrammsondierungen, 1);
    gleichefelder(*rammsondierungen[1], vorher);
    EXPECT_TRUE(datengesichert) << "nothing was stored";
    // The first field of the status bar must not show a message either after a dropped session.
    EXPECT_TRUE(statusbar->holetext(1).isEmpty());
}

// Escape in the selection dialog leaves the editor; nothing is created.
TEST_F(RammDlgPruefDialog, EscapeInTheSelectionLeavesEverythingAsItWas)
{
    gefuellt(1);
    const lrs vorher = *rammsondierungen[1];
    datengesichert = true;
    schritt(kAuswahl, [](TemplateDialog& d) { d.pressEscape(); });
    ausfuehren();
    EXPECT_EQ(anzrammsondierungen, 1);
    gleichefelder(*rammsondierungen[1], vorher);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(statusbar->holetext(1).isEmpty());
}

// ---------------------------------------------------------------------------
// Basic data
// ---------------------------------------------------------------------------

// Every field and switch of the basic data shows the stored value; OK
// without a change takes them back unchanged.
TEST_F(RammDlgPruefDialog, BasicDataShowsEveryStoredValueAndOkAloneKeepsThem)
{
    lrs& q = gefuellt(1);
    ASSERT_TRUE(stifte[2]);
    // The pen width is edited in this dialog but belongs to the pen and not to the probing.
    // gleichefelder() does not see it, so it is checked separately at the end.
    stifte[2]->setbreite(0.35f);
    const lrs vorher = q;
    auswahl(4);
    menue(QStringLiteral("&Grunddaten            "));
    schritt(kGrunddaten, [](TemplateDialog& d) {
        EXPECT_EQ(inhalt(d, QStringLiteral("Bezeichnung:")).trimmed(), QStringLiteral("DPH 1 Nord"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Höhe:")).trimmed(), QStringLiteral("100.15 mNHN"));
        // Compared without trimming where the layout of a number counts: the blanks in front and
        // the decimals are part of what the field must show.
        EXPECT_EQ(inhalt(d, QStringLiteral("Höhenversatz [m]:")), QStringLiteral("  0.25"));
        EXPECT_EQ(inhalt(d, QStringLiteral("x [m]:")), QStringLiteral(" 41.00"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Tiefe [m]:")), QStringLiteral("  4.00"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Delta Tiefe [m]:")), QStringLiteral("   0.5"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Breite [m]:")), QStringLiteral("  3.50"));
        EXPECT_EQ(inhalt(d, QStringLiteral("maximale Schlagzahl:")).trimmed(), QStringLiteral("50"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Delta Schlagzahl:")).trimmed(), QStringLiteral("5"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Stiftbreite [mm]:")), QStringLiteral(" 0.35"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Grundwasser [m]:")), QStringLiteral("  2.40"));
        EXPECT_FALSE(an(d, QStringLiteral("mit Bezeichnung ")));
        const int liste = antwort::liste(d);
        ASSERT_NE(liste, 0);
        // The number of entries is asserted first, because the entries are read by index below.
        ASSERT_EQ(d.itemCount(liste), 3);
        EXPECT_EQ(d.itemText(liste, 0), QStringLiteral("mittig"));
        EXPECT_EQ(d.itemText(liste, 2), QStringLiteral("links"));
        EXPECT_EQ(d.currentIndex(liste), 1) << "\"rechts\"";
        EXPECT_TRUE(an(d, QStringLiteral("mit Höhe ")));
        EXPECT_TRUE(an(d, QStringLiteral("Lage von Höhe + Bezeichnung von Hand")));
        const int bez = feld(d, QStringLiteral("Bezeichnung [mm] über OK RS:"));
        const int hoe = feld(d, QStringLiteral("Höhe [mm] über OK RS:"));
        EXPECT_TRUE(d.isEnabled(bez) && d.isEnabled(hoe)) << "by hand is ticked";
        EXPECT_EQ(d.text(bez), QStringLiteral(" 25.0"));
        EXPECT_EQ(d.text(hoe), QStringLiteral(" 15.5"));
        // Diagram to the left: "rechts" (0) first, "links" (1) second.
        const int r = id(QStringLiteral("&rechts")), l = id(QStringLiteral("&links"));
        EXPECT_LT(r, l);
        EXPECT_FALSE(d.isChecked(r));
        EXPECT_TRUE(d.isChecked(l));
        // Of the three choices for the absolute height just the last may be ticked, as it is the
        // stored one.
        EXPECT_FALSE(an(d, QStringLiteral("&ohne")));
        EXPECT_FALSE(an(d, QStringLiteral("&nur abs. Höhe")));
        EXPECT_TRUE(an(d, QStringLiteral("+ a&bs. Höhe")));
        EXPECT_TRUE(d.isDefaultButton(id(QStringLiteral("&OK      "))));
        // By hand off and on again: the fields follow each click.
        klick(d, QStringLiteral("Lage von Höhe + Bezeichnung von Hand"));
        // The numbers in "bez" and "hoe" stay valid here, since a click on this switch enables or
        // greys the fields without building the dialog anew.
        EXPECT_FALSE(d.isEnabled(bez) || d.isEnabled(hoe));
        klick(d, QStringLiteral("Lage von Höhe + Bezeichnung von Hand"));
        EXPECT_TRUE(d.isEnabled(bez) && d.isEnabled(hoe));
        klick(d, QStringLiteral("&OK      "));
    });
    fertig();
    ausfuehren();
    EXPECT_TRUE(boxen.empty()) << boxenliste();
    gleichefelder(*rammsondierungen[1], vorher);
    EXPECT_FLOAT_EQ(stifte[2]->getbreite(), 0.35f);
}

// The next opening shows what OK took, not what Abbruch or Escape dropped.
TEST_F(RammDlgPruefDialog, BasicDataReopensWithWhatOkTook)
{
    schlicht(1, QStringLiteral("RS 1"));
    auswahl(4);
    menue(QStringLiteral("&Grunddaten            "));
    schritt(kGrunddaten, [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Tiefe [m]:"), QStringLiteral("7.25"));
        // The inputs that OK does not take as typed: 0.26 comes back as 0.3, as the field has one
        // decimal, a largest blow count of 0 is raised to 1, and the name loses the blanks at its
        // end.
        tippen(d, QStringLiteral("Delta Tiefe [m]:"), QStringLiteral("0.26"));
        tippen(d, QStringLiteral("maximale Schlagzahl:"), QStringLiteral("0"));
        tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("RS 1 neu   "));
        klick(d, QStringLiteral("&OK      "));
    });
    menue(QStringLiteral("&Grunddaten            "), [](TemplateDialog& d) {
        // The title follows the new name as soon as OK has taken it, before "fertig" stores
        // anything in the document.
        EXPECT_TRUE(d.title().startsWith(QStringLiteral("Rammsondierung: RS 1 neu"))) << d.title().toStdString();
    });
    schritt(kGrunddaten, [](TemplateDialog& d) {
        EXPECT_EQ(inhalt(d, QStringLiteral("Tiefe [m]:")), QStringLiteral("  7.25"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Delta Tiefe [m]:")), QStringLiteral("   0.3"));
        EXPECT_EQ(inhalt(d, QStringLiteral("maximale Schlagzahl:")).trimmed(), QStringLiteral("1"));
        EXPECT_EQ(inhalt(d, QStringLiteral("Bezeichnung:")).trimmed(), QStringLiteral("RS 1 neu"));
        tippen(d, QStringLiteral("Tiefe [m]:"), QStringLiteral("9"));
        klick(d, QStringLiteral("&Abbruch "));
    });
    menue(QStringLiteral("&Grunddaten            "));
    schritt(kGrunddaten, [](TemplateDialog& d) {
        EXPECT_EQ(inhalt(d, QStringLiteral("Tiefe [m]:")), QStringLiteral("  7.25")) << "after Abbruch";
        tippen(d, QStringLiteral("Tiefe [m]:"), QStringLiteral("11"));
        // This text would be no valid height. It is typed so that the test notices if Escape reads
        // the fields after all: a message box would come up or the next opening would show it.
        tippen(d, QStringLiteral("Höhe:"), QStringLiteral("keine Zahl"));
        d.pressEscape();
    });
    menue(QStringLiteral("&Grunddaten            "));
    schritt(kGrunddaten, [](TemplateDialog& d) {
        EXPECT_EQ(inhalt(d, QStringLiteral("Tiefe [m]:")), QStringLiteral("  7.25")) << "after Escape";
        EXPECT_EQ(inhalt(d, QStringLiteral("Höhe:")).trimmed(), QStringLiteral("100.00"));
        klick(d, QStringLiteral("&Abbruch "));
    });
    fertig();
    ausfuehren();
    EXPECT_TRUE(boxen.empty()) << "Escape reads nothing, so no height message: " << boxenliste();
    const lrs& n = *rammsondierungen[1];
    EXPECT_FLOAT_EQ(n.szt, 7.25f);
    // The rounded 0.3 is stored, and not the 0.26 that was typed.
    EXPECT_NEAR(n.tiefedelta, 0.3f, 1e-5);
    EXPECT_EQ(n.szmax, 1);
    EXPECT_EQ(n.bezz, QStringLiteral("RS 1 neu"));
    EXPECT_FLOAT_EQ(n.myhoehe, 100.0f);
}

// ---------------------------------------------------------------------------
// Blow counts and caption
// ---------------------------------------------------------------------------

// The block dialog reopens with what OK took; Escape takes nothing typed.
TEST_F(RammDlgPruefDialog, BlowCountBlockReopensWithWhatOkTookAndEscapeTakesNothing)
{
    lrs& q = schlicht(1, QStringLiteral("RS 1"));
    // This block begins at 20 m with entry 201, so field f[k] belongs to entry 201 + k: f[50] is
    // entry 251 and f[99] is entry 300, the first and last entries being the ones most easily
    // missed.
    q.sztab[201] = 4;
    q.sztab[300] = 88;
    auswahl(4);
    menue(QStringLiteral("Schlagzahlen 21 - &30 m"));
    schritt(kSchlag, [](TemplateDialog& d) {
        const auto f = edits(d);
        ASSERT_EQ(f.size(), 100u);
        EXPECT_EQ(d.text(f[0]), QStringLiteral("  4"));
        EXPECT_EQ(d.text(f[99]), QStringLiteral(" 88"));
        // An entry without a blow count holds -1 and is shown blank. A count of 0 is a real value
        // and is shown as "0"; the inputs below check that the two are kept apart in both
        // directions.
        EXPECT_TRUE(d.text(f[50]).trimmed().isEmpty()) << "no value";
        EXPECT_NE(id(QStringLiteral("20-21 m")), 0);
        EXPECT_NE(id(QStringLiteral("29-30 m")), 0);
        EXPECT_TRUE(d.isDefaultButton(id(QStringLiteral("&OK     "))));
        d.typeText(f[0], QStringLiteral("17"));
        d.typeText(f[99], QString());
        d.typeText(f[50], QStringLiteral("0"));
        klick(d, QStringLiteral("&OK     "));
    });
    menue(QStringLiteral("Schlagzahlen 21 - &30 m"));
    schritt(kSchlag, [](TemplateDialog& d) {
        const auto f = edits(d);
        ASSERT_EQ(f.size(), 100u);
        EXPECT_EQ(d.text(f[0]), QStringLiteral(" 17"));
        EXPECT_EQ(d.text(f[50]), QStringLiteral("  0"));
        EXPECT_TRUE(d.text(f[99]).trimmed().isEmpty());
        // Two kinds of change are dropped here: a new number over the 17 and a number in a field
        // that had none.
        d.typeText(f[0], QStringLiteral("99"));
        d.typeText(f[1], QStringLiteral("5"));
        d.pressEscape();
    });
    menue(QStringLiteral("Schlagzahlen 21 - &30 m"));
    schritt(kSchlag, [](TemplateDialog& d) {
        const auto f = edits(d);
        ASSERT_EQ(f.size(), 100u);
        EXPECT_EQ(d.text(f[0]), QStringLiteral(" 17")) << "after Escape";
        EXPECT_TRUE(d.text(f[1]).trimmed().isEmpty());
        // "Schlagzahlen löschen" asked with "ja"/"nein"; "nein" keeps them.
        klick(d, QStringLiteral("Schlagzahlen &löschen "));
    });
    // After "nein" the block dialog comes back and needs a step of its own. The question itself
    // needs none, since route() answers it from "boxantworten".
    schritt(kSchlag, [](TemplateDialog& d) {
        EXPECT_EQ(d.text(edits(d)[0]), QStringLiteral(" 17"));
        klick(d, QStringLiteral("&Abbruch"));
    });
    // May be set after the steps, as nothing runs before ausfuehren(). 2 is the second button,
    // "nein".
    boxantworten = {2};
    fertig();
    ausfuehren();
    ASSERT_EQ(boxen.size(), 1u) << boxenliste();
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Bestätigen"));
    ASSERT_EQ(boxen[0].knoepfe.size(), 2) << boxen[0].knoepfe.join(u'|').toStdString();
    // A button text may contain a "|", which is no part of the word to compare.
    EXPECT_EQ(boxen[0].knoepfe[0].trimmed().remove(u'|'), QStringLiteral("ja"));
    EXPECT_EQ(boxen[0].knoepfe[1].trimmed().remove(u'|'), QStringLiteral("nein"));
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.sztab[201], 17);
    // The 5 typed into this field was dropped with Escape, so the entry still has no value.
    EXPECT_EQ(n.sztab[202], -1);
    EXPECT_EQ(n.sztab[251], 0);
    EXPECT_EQ(n.sztab[300], -1);
    EXPECT_EQ(n.sztab[40], 10) << "other blocks untouched";
}

// The caption dialog shows the caption; Escape keeps it; a text longer than
// 50 characters is cut at 50 and "für alle" carries it to every probing.
TEST_F(RammDlgPruefDialog, CaptionReopensAsTakenAndForAllTakesAtMostFifty)
{
    // schlicht() returns the probing in the document itself, so the caption can be set on its
    // result. The two captions differ, to show afterwards that the second one was replaced too.
    schlicht(1, QStringLiteral("RS 1")).txtschlagzahlen = QStringLiteral("N10");
    schlicht(2, QStringLiteral("RS 2")).txtschlagzahlen = QStringLiteral("alt");
    const QString lang = QStringLiteral("Schlagzahl N10 je 10 cm Eindringung, Spitze 15 cm² - Rammbär 50 kg");
    // Guards the test's own input: with a shorter text the cut at 50 would not be tried at all.
    ASSERT_GT(lang.size(), 50);
    datengesichert = true;
    auswahl(4);
    menue(QStringLiteral("&Überschrift           "));
    schritt(kUeberschrift, [](TemplateDialog& d) {
        const auto f = edits(d);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(d.text(f[0]).trimmed(), QStringLiteral("N10"));
        EXPECT_TRUE(d.isDefaultButton(id(QStringLiteral("&OK        "))));
        d.typeText(f[0], QStringLiteral("verworfen"));
        d.pressEscape();
    });
    menue(QStringLiteral("&Überschrift           "));
    schritt(kUeberschrift, [lang](TemplateDialog& d) {
        const auto f = edits(d);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(d.text(f[0]).trimmed(), QStringLiteral("N10")) << "Escape took nothing";
        d.typeText(f[0], lang);
        // The editor was opened for probing 1, yet this button also has to change probing 2.
        klick(d, QStringLiteral("&für alle  "));
    });
    menue(QStringLiteral("&Überschrift           "));
    schritt(kUeberschrift, [lang](TemplateDialog& d) {
        // The probing being edited must hold the cut text as well, and not the long one until it
        // is stored.
        EXPECT_EQ(d.text(edits(d)[0]), lang.left(50));
        klick(d, QStringLiteral("&Abbruch   "));
    });
    fertig();
    ausfuehren();
    EXPECT_EQ(rammsondierungen[1]->txtschlagzahlen, lang.left(50));
    EXPECT_EQ(rammsondierungen[2]->txtschlagzahlen, lang.left(50));
    // The flag was true before the run, so false shows that the change was recorded as unsaved.
    EXPECT_FALSE(datengesichert);
}

// ---------------------------------------------------------------------------
// Undo: one step per editing session
// ---------------------------------------------------------------------------

// Two sessions, each with several changes: each undo takes back one whole
// session, redo brings it again.
TEST_F(RammDlgPruefDialog, EachSessionIsOneUndoStep)
{
    // 6 is off, so the single click in session A turns the table on and must store 5.
    schlicht(1, QStringLiteral("RS 1")).mittabelle = 6;
    // Session A: name and table switch.
    auswahl(4);
    // The switch belongs to the menu and the name to a dialog below it. Both changes still have to
    // end up in the same undo step.
    menue(QStringLiteral("&Grunddaten            "),
          [](TemplateDialog& d) { klick(d, QStringLiteral("&zusätzlich als Tabelle")); });
    schritt(kGrunddaten, [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("RS A"));
        klick(d, QStringLiteral("&OK      "));
    });
    fertig();
    ausfuehren();
    // The undo checks below make sense only if both sessions really stored something, so this is
    // an ASSERT.
    ASSERT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS A"));
    // Session B: blow counts and a polygon.
    auswahl(4);
    menue(QStringLiteral("Schlagzahlen  0 - &10 m"));
    schritt(kSchlag, [](TemplateDialog& d) {
        // The first field of the block from 0 to 10 m is entry 1.
        d.typeText(edits(d)[0], QStringLiteral("31"));
        klick(d, QStringLiteral("&OK     "));
    });
    menue(kGrenzKnopf);
    schritt(kPolygone, [](TemplateDialog& d) {
        // The second box of this text, so polygon 2.
        klick(d, kDarstellen, 2);
        klick(d, kPolyOk);
    });
    fertig();
    ausfuehren();
    ASSERT_EQ(rammsondierungen[1]->sztab[1], 31);
    ASSERT_EQ(rammsondierungen[1]->grenz[2].darstellen, 5);

    // Command 201 takes one step back and command 202 brings it again. The two sessions lie on the
    // undo list as B over A.
    befehlausfuehren(201);
    // Asserted before the slot is read, because undo works on the list of probings.
    ASSERT_EQ(anzrammsondierungen, 1);
    // The probing is read through the table after each command and not through a reference kept
    // from before, since undo may put another object into the slot.
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS A")) << "first undo: session A stays";
    EXPECT_EQ(rammsondierungen[1]->mittabelle, 5);
    EXPECT_EQ(rammsondierungen[1]->sztab[1], 10) << "session B is gone as a whole";
    EXPECT_EQ(rammsondierungen[1]->grenz[2].darstellen, 6);
    befehlausfuehren(201);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 1"));
    EXPECT_EQ(rammsondierungen[1]->mittabelle, 6);
    befehlausfuehren(202);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS A"));
    // The first redo brings back session A alone, so the blow count from session B must still be
    // the old one.
    EXPECT_EQ(rammsondierungen[1]->sztab[1], 10);
    befehlausfuehren(202);
    EXPECT_EQ(rammsondierungen[1]->sztab[1], 31);
    EXPECT_EQ(rammsondierungen[1]->grenz[2].darstellen, 5);
}

// ---------------------------------------------------------------------------
// The dialog of the three polygons
// ---------------------------------------------------------------------------

// Polygon 1 from both switches off, click by click: which fields each state
// enables, the colour following both switches; polygon 2 is not touched by
// any of it. The next opening shows what OK took.
TEST_F(RammDlgPruefGrenzen, TwoSwitchesSteerTheFieldsClickByClick)
{
    lrs& q = schlicht(1, QStringLiteral("RS 1"));
    // Polygon 2 starts with the line on and without the exemption. With these other values it
    // would show it if a click for polygon 1 reached the wrong group.
    q.grenz[2].darstellen = 5;
    q.grenz[2].nichteinfaerben = 6;
    // One row of the table: the click to make, then the ticks of the two switches, then which of
    // the four kinds of control must be enabled.
    struct Stand {
        const char* klick; // nullptr: the state at opening
        bool da, ne;
        bool werte, schalter, farbe, texte;
    };
    // The rows follow three rules: the values and the second switch are free while "darstellen" is
    // on; the colour needs both switches on; the texts need "darstellen" on and the exemption off.
    // In the fourth row everything is grey but the exemption keeps its tick, and the fifth row
    // shows that it counts again at once.
    const Stand staende[] = {
        {nullptr, false, false, false, false, false, false},
        {"darstellen", true, false, true, true, false, true},
        {"einfaerben", true, true, true, true, true, false},
        {"darstellen", false, true, false, false, false, false},
        {"darstellen", true, true, true, true, true, false},
        {"einfaerben", true, false, true, true, false, true},
        {"einfaerben", true, true, true, true, true, false},
    };
    auswahl(4);
    menue(kGrenzKnopf);
    // The table is captured by reference. That works because it lives in the test until after
    // ausfuehren().
    schritt(kPolygone, [&staende](TemplateDialog& d) {
        for (const Stand& s : staende) {
            // Puts the click that led to the state into each failure message, since all rows run
            // through the same checks.
            SCOPED_TRACE(s.klick ? s.klick : "opening");
            if (s.klick)
                klick(d, QString::fromLatin1(s.klick) == QStringLiteral("darstellen") ? kDarstellen : kNichtEinfaerben,
                      1);
            EXPECT_EQ(an(d, kDarstellen, 1), s.da);
            EXPECT_EQ(an(d, kNichtEinfaerben, 1), s.ne);
            // This switch must stay free in each state, otherwise a polygon once switched off
            // could not be switched on again.
            EXPECT_TRUE(frei(d, kDarstellen, 1));
            EXPECT_EQ(frei(d, kWerteAendern, 1), s.werte) << "Werte ändern";
            EXPECT_EQ(frei(d, kNichtEinfaerben, 1), s.schalter) << "DPL nicht einfärben";
            EXPECT_EQ(frei(d, kFarbe, 1), s.farbe) << "Farbe";
            EXPECT_EQ(d.isEnabled(textfeld(d, 1, 1)), s.texte) << "Text 1";
            EXPECT_EQ(d.isEnabled(textfeld(d, 1, 2)), s.texte) << "Text 2";
            // Polygon 2, a line in use, keeps its own state.
            EXPECT_TRUE(frei(d, kWerteAendern, 2));
            EXPECT_TRUE(frei(d, kNichtEinfaerben, 2));
            EXPECT_FALSE(frei(d, kFarbe, 2));
            EXPECT_TRUE(d.isEnabled(textfeld(d, 2, 1)));
        }
        EXPECT_TRUE(d.isDefaultButton(id(kPolyOk)));
        // OK is clicked in the state of the last row, with both switches on, which is what the
        // next opening has to show.
        klick(d, kPolyOk);
    });
    menue(kGrenzKnopf);
    schritt(kPolygone, [](TemplateDialog& d) {
        EXPECT_TRUE(an(d, kDarstellen, 1)) << "next opening";
        EXPECT_TRUE(an(d, kNichtEinfaerben, 1));
        EXPECT_TRUE(frei(d, kFarbe, 1));
        EXPECT_FALSE(d.isEnabled(textfeld(d, 1, 1)));
        // Changed and dropped with Abbruch: the next opening shows the OK state.
        klick(d, kNichtEinfaerben, 1);
        // Abbruch must also drop a change to a polygon that no earlier step had touched.
        klick(d, kDarstellen, 3);
        klick(d, kPolyAbbruch);
    });
    menue(kGrenzKnopf);
    schritt(kPolygone, [](TemplateDialog& d) {
        EXPECT_TRUE(an(d, kNichtEinfaerben, 1)) << "after Abbruch";
        EXPECT_FALSE(an(d, kDarstellen, 3));
        klick(d, kPolyOk);
    });
    fertig();
    ausfuehren();
    const tgrenz& g = rammsondierungen[1]->grenz;
    EXPECT_EQ(g[1].darstellen, 5);
    EXPECT_EQ(g[1].nichteinfaerben, 5);
    EXPECT_EQ(g[2].darstellen, 5);
    EXPECT_EQ(g[2].nichteinfaerben, 6);
    EXPECT_EQ(g[3].darstellen, 6);
}

// What is typed and switched in the polygon dialog survives its rebuild
// after "Werte ändern" and "Farbe"; the value dialog already follows a
// switch changed just before; Escape then takes back everything, rows and
// colour included.
TEST_F(RammDlgPruefGrenzen, TypedStateSurvivesTheRebuildAndEscapeTakesAllBack)
{
    lrs& q = schlicht(1, QStringLiteral("RS 1"));
    rgrenz& g1 = q.grenz[1];
    g1.darstellen = 5;
    g1.nichteinfaerben = 6;
    // Rows are counted from 1. This one runs from 1 to 2 m with blow counts from 5 to 15.
    g1.anzahll = 1;
    g1.von[1] = 1.0f, g1.bis[1] = 2.0f, g1.szvon[1] = 5, g1.szbis[1] = 15;
    g1.text1 = QStringLiteral("locker");
    q.grenz[2].darstellen = 5;
    q.grenz[2].polystift = {1, 2, 3};
    // Copied before the session, because the comparison at the end needs all three polygons as
    // they were.
    const tgrenz vorher = q.grenz;
    datengesichert = true;
    // The answer for the one colour dialog below, which route() serves without a step. Its bytes
    // 33, 66 and 99 must come back as the three parts of the pen colour.
    farben.push_back(0x336699);

    auswahl(4);
    menue(kGrenzKnopf);
    schritt(kPolygone, [](TemplateDialog& d) {
        d.typeText(textfeld(d, 1, 2), QStringLiteral("dicht"));
        d.typeText(textfeld(d, 2, 1), QStringLiteral("zwei"));
        klick(d, kNichtEinfaerben, 2);
        // This button closes the polygon dialog. The texts and the switch of both groups must be
        // read before that, or they would be lost when the dialog is built again.
        klick(d, kWerteAendern, 2);
    });
    // Polygon 2 was switched to exempting just before: no blow counts.
    schritt(wertetitel(2), [](TemplateDialog& d) {
        EXPECT_TRUE(d.click(anzahlknopf()));
    });
    schritt(QStringLiteral("Werte"), [](TemplateDialog& d) {
        bool prompt = false;
        // The prompt has no fixed number in this dialog, so all controls are searched for it.
        for (int i : d.ids())
            prompt = prompt || d.text(i).contains(QStringLiteral("Anzahl Werte"));
        EXPECT_TRUE(prompt) << "the prompt \"Anzahl Werte\"";
        const auto f = edits(d);
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(d.text(f[0]).trimmed(), QStringLiteral("0"));
        d.typeText(f[0], QStringLiteral("1"));
        // Control 103 accepts the number of rows.
        EXPECT_TRUE(d.click(103));
    });
    schritt(wertetitel(2), [](TemplateDialog& d) {
        // One row gives four edits. The depths stay free, while the two blow counts are grey for a
        // polygon with the exemption.
        const auto f = edits(d);
        ASSERT_EQ(f.size(), 4u);
        EXPECT_TRUE(d.isEnabled(f[0]) && d.isEnabled(f[1]));
        EXPECT_FALSE(d.isEnabled(f[2]) || d.isEnabled(f[3])) << "the switch was read before the value dialog";
        d.typeText(f[0], QStringLiteral("0.5"));
        d.typeText(f[1], QStringLiteral("1.5"));
        klick(d, QStringLiteral("&fertig "));
    });
    schritt(kPolygone, [](TemplateDialog& d) {
        EXPECT_EQ(d.text(textfeld(d, 1, 1)).trimmed(), QStringLiteral("locker"));
        EXPECT_EQ(d.text(textfeld(d, 1, 2)).trimmed(), QStringLiteral("dicht")) << "kept across the rebuild";
        EXPECT_TRUE(an(d, kNichtEinfaerben, 2));
        EXPECT_TRUE(frei(d, kFarbe, 2));
        // Closes and rebuilds the polygon dialog once more, this time around the colour dialog.
        klick(d, kFarbe, 2);
    });
    schritt(kPolygone, [](TemplateDialog& d) {
        EXPECT_EQ(d.text(textfeld(d, 1, 2)).trimmed(), QStringLiteral("dicht")) << "kept after the colour";
        EXPECT_TRUE(an(d, kNichtEinfaerben, 2));
        // "aktlrs" is the working copy of the editor. Colour and row are checked there while the
        // dialog is open, so that the later check of the document proves that Escape removed them
        // and not that they never arrived.
        EXPECT_EQ(aktlrs.grenz[2].polystift, (rcolor_ext{0x33, 0x66, 0x99}));
        EXPECT_EQ(aktlrs.grenz[2].anzahll, 1);
        // The row and the colour came from dialogs that were accepted. Escape in the polygon
        // dialog above them must still take them back.
        d.pressEscape();
    });
    // Escape restored the working copy: the next opening shows the old state.
    menue(kGrenzKnopf);
    schritt(kPolygone, [](TemplateDialog& d) {
        EXPECT_TRUE(d.text(textfeld(d, 1, 2)).trimmed().isEmpty());
        EXPECT_FALSE(an(d, kNichtEinfaerben, 2));
        klick(d, kPolyAbbruch);
    });
    fertig();
    ausfuehren();
    const tgrenz& n = rammsondierungen[1]->grenz;
    EXPECT_TRUE(grenzpolygonegleich(n, vorher));
    EXPECT_EQ(n[2].polystift, (rcolor_ext{1, 2, 3}));
    // Polygon 2 had no row before the session, so the accepted count of 1 must be gone again.
    EXPECT_EQ(n[2].anzahll, 0);
    EXPECT_EQ(n[1].text2.trimmed(), QString());
}

// The row count at its limits: 0 rows and the largest, 10; a cancelled
// count dialog keeps the count and the rows typed before; Escape in the
// value dialog reads no row.
TEST_F(RammDlgPruefGrenzen, RowCountAtItsLimitsAndCancelledCountOrValues)
{
    lrs& q = schlicht(1, QStringLiteral("RS 1"));
    q.grenz[1].darstellen = 5;
    q.grenz[1].nichteinfaerben = 6;
    q.grenz[1].anzahll = 2;
    // Row j runs from j to j + 0.5 m with blow counts from j to 10 * j, so row 2 holds 2.0, 2.5, 2
    // and 20.
    for (int j = 1; j <= 2; ++j)
        q.grenz[1].von[j] = float(j), q.grenz[1].bis[j] = float(j) + 0.5f, q.grenz[1].szvon[j] = j,
        q.grenz[1].szbis[j] = 10 * j;

    // Queues an accepted count dialog. The text is captured by value, because the step runs long
    // after this function has returned.
    auto anzahl = [this](const QString& text) {
        schritt(QStringLiteral("Werte"), [text](TemplateDialog& d) {
            const auto f = edits(d);
            ASSERT_FALSE(f.empty());
            d.typeText(f[0], text);
            EXPECT_TRUE(d.click(103));
        });
    };

    auswahl(4);
    menue(kGrenzKnopf);
    schritt(kPolygone, [](TemplateDialog& d) { klick(d, kWerteAendern, 1); });
    // Row 1 typed, then the count dialog cancelled.
    schritt(wertetitel(1), [](TemplateDialog& d) {
        // Field 0 is the upper depth of row 1. It must be read when the count button is clicked,
        // as the value dialog is rebuilt afterwards.
        d.typeText(edits(d)[0], QStringLiteral("0.75"));
        EXPECT_TRUE(d.click(anzahlknopf()));
    });
    schritt(QStringLiteral("Werte"), [](TemplateDialog& d) {
        d.typeText(edits(d)[0], QStringLiteral("7"));
        d.pressEscape();
    });
    schritt(wertetitel(1), [](TemplateDialog& d) {
        const auto f = edits(d);
        // Two rows of four fields. With the dropped 7 there would be 28.
        EXPECT_EQ(f.size(), 8u) << "the count stays 2";
        // Taking off the 100 turns the control number back into a position in the control list,
        // where the caption can be read.
        EXPECT_EQ(mydiajobu->control(anzahlknopf() - 100).stri.trimmed(), QStringLiteral("2 Werte ändern"));
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(d.text(f[0]), QStringLiteral("  0.75")) << "the row typed before is kept";
        EXPECT_TRUE(d.click(anzahlknopf()));
    });
    anzahl(QStringLiteral("10"));
    schritt(wertetitel(1), [](TemplateDialog& d) {
        const auto f = edits(d);
        ASSERT_EQ(f.size(), 40u) << "ten rows of four";
        EXPECT_EQ(mydiajobu->control(anzahlknopf() - 100).stri.trimmed(), QStringLiteral("10 Werte ändern"));
        EXPECT_TRUE(id(QStringLiteral("10")) != 0) << "row number 10";
        // Row 10 starts at field 4 * 9 = 36, so fields 36 to 39 are its two depths and its two
        // blow counts.
        d.typeText(f[36], QStringLiteral("3.5"));
        d.typeText(f[37], QStringLiteral("3.9"));
        d.typeText(f[38], QStringLiteral("40"));
        d.typeText(f[39], QStringLiteral("45"));
        klick(d, QStringLiteral("&fertig "));
    });
    schritt(kPolygone, [](TemplateDialog& d) { klick(d, kWerteAendern, 1); });
    // Escape in the value dialog: what is typed is not read.
    schritt(wertetitel(1), [](TemplateDialog& d) {
        const auto f = edits(d);
        ASSERT_EQ(f.size(), 40u);
        EXPECT_EQ(d.text(f[36]), QStringLiteral("  3.50"));
        EXPECT_EQ(d.text(f[39]), QStringLiteral(" 45"));
        // Typed over the stored 3.5 and then dropped; the check of von[10] after the run would
        // show it.
        d.typeText(f[36], QStringLiteral("0.1"));
        d.pressEscape();
    });
    // Escape closed just the value dialog. OK here still stores the ten rows taken before.
    schritt(kPolygone, [](TemplateDialog& d) { klick(d, kPolyOk); });
    fertig();
    ausfuehren();
    {
        // The reference lives in a block of its own, so that it is not used after the second
        // session, which stores the probing again.
        const rgrenz& g = rammsondierungen[1]->grenz[1];
        ASSERT_EQ(g.anzahll, 10);
        EXPECT_FLOAT_EQ(g.von[1], 0.75f);
        EXPECT_FLOAT_EQ(g.von[10], 3.5f) << "Escape read nothing";
        EXPECT_FLOAT_EQ(g.bis[10], 3.9f);
        EXPECT_EQ(g.szvon[10], 40);
        EXPECT_EQ(g.szbis[10], 45);
    }

    // Down to no rows: the value dialog has no row fields, the polygon no rows.
    auswahl(4);
    menue(kGrenzKnopf);
    schritt(kPolygone, [](TemplateDialog& d) { klick(d, kWerteAendern, 1); });
    schritt(wertetitel(1), [](TemplateDialog& d) { EXPECT_TRUE(d.click(anzahlknopf())); });
    anzahl(QStringLiteral("0"));
    schritt(wertetitel(1), [](TemplateDialog& d) {
        // Without rows the dialog still has to open and offer its count button, or the rows could
        // not be added again.
        EXPECT_TRUE(edits(d).empty());
        EXPECT_EQ(mydiajobu->control(anzahlknopf() - 100).stri.trimmed(), QStringLiteral("0 Werte ändern"));
        klick(d, QStringLiteral("&fertig "));
    });
    schritt(kPolygone, [](TemplateDialog& d) { klick(d, kPolyOk); });
    fertig();
    ausfuehren();
    EXPECT_EQ(rammsondierungen[1]->grenz[1].anzahll, 0);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->grenz[1].von[10], 3.5f) << "the dropped rows keep their values";
}

// ---------------------------------------------------------------------------
// The sheet
// ---------------------------------------------------------------------------

// The sheet shows the probing as stored: an editing session dropped with
// "Abbruch" leaves the picture as it was; "fertig" puts the new line of a
// boundary polygon and the new name on it; undo brings the old picture back.
TEST_F(RammDlgPruefBlatt, SheetShowsWhatFertigStoredAndNothingOfAbbruch)
{
    lrs& q = schlicht(1, QStringLiteral("RS 1"));
    // With a scale up to 40 blows and 4 m of depth, the polygon row drawn below, from 5 to 35
    // blows and from 1 to 3 m, lies within the diagram.
    q.szb = 4.0f;
    q.szmax = 40;
    q.xpos = 10.0f;
    // Within the sheet's world window, which starts at level 0.
    q.myhoehe = 12.0f;
    q.hoehetext = QStringLiteral("12.00");
    // The editor ends with the sheet's layout pass, and a first paint
    // starts from another clip rectangle than later ones: the picture to
    // compare with is the second paint after an editor run that changed
    // nothing.
    schritt(kAuswahl, [](TemplateDialog& d) { d.pressEscape(); });
    ausfuehren();
    szenentrace();
    const QString vorher = szenentrace();
    ASSERT_FALSE(vorher.isEmpty());
    // Counts the trace entries that begin with "line ", at the very start or after a line break.
    // The same word inside another entry does not count.
    auto linien = [](const QString& t) { return t.count(QRegularExpression(QStringLiteral("(^|\n)line "))); };

    // Queues the same changes for both runs and leaves out the end, so that the caller decides
    // between "Abbruch" and "fertig". It must be called again before each run, because the steps
    // are used up.
    auto bearbeiten = [this] {
        auswahl(4);
        menue(QStringLiteral("&Grunddaten            "));
        schritt(kGrunddaten, [](TemplateDialog& d) {
            tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("RS 9"));
            klick(d, QStringLiteral("&OK      "));
        });
        menue(kGrenzKnopf);
        schritt(kPolygone, [](TemplateDialog& d) {
            // Switched on first, since "Werte ändern" is grey while the polygon is off.
            klick(d, kDarstellen, 1);
            klick(d, kWerteAendern, 1);
        });
        // The polygon has no rows yet and thus no fields. The count has to be raised to 1 before
        // anything can be typed.
        schritt(wertetitel(1), [](TemplateDialog& d) { EXPECT_TRUE(d.click(anzahlknopf())); });
        schritt(QStringLiteral("Werte"), [](TemplateDialog& d) {
            d.typeText(edits(d)[0], QStringLiteral("1"));
            EXPECT_TRUE(d.click(103));
        });
        schritt(wertetitel(1), [](TemplateDialog& d) {
            const auto f = edits(d);
            ASSERT_EQ(f.size(), 4u);
            d.typeText(f[0], QStringLiteral("1.0"));
            d.typeText(f[1], QStringLiteral("3.0"));
            d.typeText(f[2], QStringLiteral("5"));
            d.typeText(f[3], QStringLiteral("35"));
            klick(d, QStringLiteral("&fertig "));
        });
        schritt(kPolygone, [](TemplateDialog& d) { klick(d, kPolyOk); });
    };

    bearbeiten();
    // "Abbruch" leaves the editor at once, so unlike with fertig() no step for the selection
    // dialog follows.
    menue(QStringLiteral("&Abbruch "));
    ausfuehren();
    EXPECT_TRUE(gleichesbild(szenentrace(), vorher)) << "Abbruch leaves the sheet as it was";

    bearbeiten();
    fertig();
    ausfuehren();
    const QString nachher = szenentrace();
    // Makes sure that the session changed the picture at all; otherwise the comparison after the
    // undo would prove nothing.
    EXPECT_FALSE(gleichesbild(nachher, vorher));
    // A lower bound and not an exact number, as the other changes may alter the count of lines
    // too.
    EXPECT_GE(linien(nachher), linien(vorher) + 1) << "the polygon's row is drawn as a line";

    // One undo must be enough: name, switch and row belong to one session, and the run ended with
    // "Abbruch" may not have left a step of its own.
    befehlausfuehren(201);
    EXPECT_TRUE(gleichesbild(szenentrace(), vorher)) << "undo gives the old picture back";
}
