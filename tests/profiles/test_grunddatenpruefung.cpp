// The basic data of a borehole profile and of a well, the further
// groundwater levels and the label settings of one profile, driven through
// the profile editor (commands 305 and 306) as the user meets them: every
// field through "&OK", what "&Abbruch" and Escape leave behind, the refused
// inputs with their exact messages, the undo steps, the document file and
// what the sheet shows afterwards.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/bytevergleich.h"
#include "tests/profiles/profil_testhilfe.h"
#include "tests/profiles/befehlsweg.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/goldentrace.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

// Titles that SetUp's istkasten lets through as dialogs of the commands. A builder dialog with
// another title, such as "Fehler" or "Symbole für weitere GWs", counts as a box and is collected
// in kaesten. A new dialog that a test answers through dialog() therefore needs its title here,
// spelled exactly as the window shows it, because contains() compares whole strings.
const QStringList kDialogtitel{QStringLiteral("Bohrprofil"),
                               QStringLiteral("Brunnen"),
                               QStringLiteral("weitere Grundwasserstände"),
                               QStringLiteral("Tiefenbeschriftung"),
                               QStringLiteral("Texteinstellungen"),
                               QStringLiteral("Bezeichnung / Höhe"),
                               QStringLiteral("Für alle Bodenprofile")};

/// The program with a new document whose profiles are filled in directly.
/// Every box and dialog a command shows is answered by the queued steps
/// of Befehlsweg; builder dialogs other than the commands' own are boxes.
class GrunddatenPruefDialog : public ::testing::Test, public Befehlsweg
{
  protected:
    // The order matters: the responders are cleared and the configuration folder points to a new
    // test folder before programmstarten runs, so the start meets neither answers nor settings of
    // an earlier test.
    void SetUp() override
    {
        // Every builder dialog but the ones of the commands is a box.
        istkasten = [](const QString& titel) { return !kDialogtitel.contains(titel); };
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ordner = platform::newTestFolder() + QLatin1Char('/');
        // These three globals are saved only after the program has started, so TearDown puts back
        // the values the start left behind. Tests overwrite them directly or through the dialogs,
        // for example 0.33 and 0.66 as distance presets or 10 as coordinate system.
        vorher_abstd1 = txtabstd1standard;
        vorher_abstd2 = txtabstd2standard;
        vorher_koordinaten = koordinatensystem;
    }
    // The responders go first so that nothing queued by a test answers during the teardown. The
    // globals live as long as the process and would otherwise carry a test's values into the next
    // one.
    void TearDown() override
    {
        platform::clearResponders();
        txtabstd1standard = vorher_abstd1;
        txtabstd2standard = vorher_abstd2;
        koordinatensystem = vorher_koordinaten;
        programmabbauen();
    }

    /// Profiles 1..n with values of their own; the numbers in `brunnen` are
    /// wells. Levels and heights are plain numbers, no identifiers are set,
    /// so that leaving the editor unchanged changes nothing.
    static void profileanlegen(int n, std::initializer_list<int> brunnen = {})
    {
        // Profiles are numbered from 1. A failing ASSERT leaves only this helper, not the calling
        // test, and anzbohrprofile is then not set to n.
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(erzeugerks(i));
            rks& p = *bohrprofile[i];
            profiltest::fuellen(p, i, 3, 2);
            p.myguid.clear();
            // Text and number are stored separately and have to agree: profile 1 gets "101.40" and
            // 101.4, profile 2 gets "102.40" and 102.4. Tests compare the text literally, so the
            // two decimals count.
            p.hoehetext = QStringLiteral("%1.40").arg(100 + i);
            p.myhoehe = float(100 + i) + 0.4f;
            // For these two levels only the numbers are set here. The tests also expect the texts
            // "2.30" and "2.80" in gwpnb_str and gwpang_str, which must come from the filling
            // above; a change on one side needs the same change on the other.
            p.gwpnb = 2.3f;
            p.gwpang = 2.8f;
            p.gwpruhe_str = QStringLiteral("2.10");
            p.gwpruhe = 2.1f;
            p.verfuellhoehetext = QStringLiteral("101.25");
            p.verfuellhoehe = 101.25f;
        }
        // Runs after the general filling because it overrides parts of it. The numbers in brunnen
        // must lie in 1..n, as the profiles are used without a check.
        for (int b : brunnen) {
            bohrprofile[b]->bohrung_brunnen = 1;
            bohrprofile[b]->bohrbreite = 0.8f; // a well is as wide as its widest layer
            // In these switches 6 stands for off and 5 for on, as the tests show: hoehenaufokverf
            // is 5 after its box was ticked and 6 after it was cleared.
            bohrprofile[b]->ausbaudarstellen = 6;
            bohrprofile[b]->hoehenaufokverf = 6;
        }
        for (int i = 1; i <= n; ++i)
            if (bohrprofile[i]->bohrung_brunnen == 0)
                bohrprofile[i]->hoehenaufokverf = 6;
        // The count is raised last, when the profiles exist and are filled. With the two flags the
        // result is an open document without unsaved changes, which is the starting point of the
        // tests.
        anzbohrprofile = n;
        keindokument = false;
        datengesichert = true;
    }

    /// Profile k alone on the sheet's world window, which starts at level
    /// 0: three layers down to 4.37 m, no side texts, no consistencies, no
    /// backfill or casing; the sheet traced once so that the next trace
    /// starts from the clip of later paints.
    static void zumzeichnen(int k)
    {
        // Needs a profile that already has three layers, since lage(3) is changed further down.
        // Switches such as unten_auf and artabshoeherks are left alone, so a test sets them
        // itself.
        rks& p = *bohrprofile[k];
        // The level is chosen to go with the end depth below: 12.00 - 4.37 = 7.63 is the absolute
        // height that the depth label test looks for. Changing one of the two numbers means
        // changing the texts expected there.
        p.hoehetext = QStringLiteral("12.00");
        p.myhoehe = 12.0f;
        p.hoeheversatz = 0;
        p.xpos = 10.0f;
        p.konct = 0;
        p.txtct1 = p.txtct2 = 0;
        p.anzverfuell = p.anzausbau = 0;
        p.verfuelldarstellen = p.ausbaudarstellen = 6;
        p.lage(3).tiefe = 4.37f; // the end depth, found nowhere else
        szenentrace();
    }

    // Steps ---------------------------------------------------------------

    /// Opens the editor menu of the k-th entry of the selection (command
    /// 305, or 306 for wells), presses `button` (after `immenue` acted on
    /// the menu) and lets `schritte` answer what it opens; then "fe&rtig"
    /// and "zur &Menüleiste".
    void immenue(int k, const QString& button, std::function<void()> schritte, bool brunnen = false,
                 std::function<void(TemplateDialog&)> immenue = {})
    {
        // The calls up to ausfuehren only queue answers, in the order in which the program will
        // ask for them; the command at the end then uses them up. k counts from 1 within the
        // selection of the command, so k = 1 is entry 5. For wells it counts wells only: with
        // profiles 1 and 2 of which 2 is a well, k = 1 opens profile 2.
        eintrag(4 + k);
        // Inside this lambda immenue is the std::function parameter, which hides the method of the
        // same name. It runs before the button is looked up, so it can tick boxes of the menu
        // first; an empty function is skipped.
        dialog([button, immenue](TemplateDialog& d) {
            if (immenue)
                immenue(d);
            // The search yields the number of the control, or 0 when there is none with this text.
            // The dialog knows the control under 100 plus that number, so number 3 is clicked as
            // 103.
            const int n = buildersteuerungohneblanks(button);
            ASSERT_NE(n, 0) << "no control " << button.toStdString() << " in " << d.title().toStdString();
            d.click(100 + n);
        });
        // Called before the command starts, so code placed directly in schritte sees the state
        // before the dialog. Checks on an open dialog belong into the functions passed to
        // dialog(). Those may capture locals of the test by reference, because ausfuehren below
        // works off the queue before this method returns.
        schritte();
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(brunnen ? 306 : 305);
    }
    /// The basic data of the k-th profile (or well).
    void grunddaten(int k, std::function<void()> schritte, bool brunnen = false,
                    std::function<void(TemplateDialog&)> immenue_ = {})
    {
        // The parameter carries an underscore so that the name immenue still means the method
        // here.
        immenue(k, QStringLiteral("&Grunddaten"), std::move(schritte), brunnen, std::move(immenue_));
    }

    /// Saves the document, starts a new one and loads it back.
    void speichernundladen(const QString& name)
    {
        // Each path is queued before the command that asks for it, once for saving and once for
        // loading. The check for zero profiles in between proves that what is found afterwards
        // came out of the file and is not left over in memory. A failing ASSERT ends only this
        // helper, which is why callers check anzbohrprofile again.
        const QString pfad = ordner + name;
        dateien.push_back(pfad);
        ausfuehren(105);
        ASSERT_TRUE(QFile::exists(pfad));
        ausfuehren(101);
        ASSERT_EQ(anzbohrprofile, 0);
        dateien.push_back(pfad);
        ausfuehren(102);
    }

    /// Undoes until the document is `soll` again, at most `hoechstens`
    /// steps; the number of steps taken.
    int zurueckbis(const QByteArray& soll, int hoechstens = 2)
    {
        // Returns 0 when the document already equals soll, and hoechstens when the limit was
        // reached, whether or not the last step hit the target. Callers therefore compare the
        // bytes themselves and use the number only to redo as many steps as were undone.
        int schritte = 0;
        while (schritte < hoechstens && dokumentbytes() != soll) {
            ausfuehren(201);
            ++schritte;
        }
        return schritte;
    }

    // Keeps the order in which the boxes came, so comparing the list with an expected one checks
    // number, order and wording together.
    QStringList kastentexte() const
    {
        QStringList l;
        for (const Kasten& k : kaesten)
            l << k.text;
        return l;
    }

    // Controls ------------------------------------------------------------

    static int id(TemplateDialog& w, const QString& text, int n = 1) { return antwort::steuerung(w, text, n); }
    /// The first edit after the n-th control whose text starts with `anfang`.
    static int feld(TemplateDialog& w, const QString& anfang, int n = 1)
    {
        // Relies on ids() listing a label before its edit. The prefix has to be long enough to be
        // unique: "Breite:" with its colon does not match "Breite des Ausbaus [m]:". Group boxes
        // are skipped so that a frame title is not taken for a label. Because && stops early, n
        // goes down only on a real match, so "GW-Stand:" with n = 2 ends at the second such label.
        const std::vector<int> ids = w.ids();
        for (size_t i = 0; i < ids.size(); ++i)
            if (w.type(ids[i]) != DialogControlType::GroupBox && w.text(ids[i]).trimmed().startsWith(anfang) &&
                --n == 0) {
                // Takes the next edit however many other controls stand in between, such as a unit
                // text or an information button.
                for (size_t j = i + 1; j < ids.size(); ++j)
                    if (w.type(ids[j]) == DialogControlType::Edit)
                        return ids[j];
                // Only the n-th label counts. If no edit follows it, the search ends and the
                // failure below is reported instead of trying a later label.
                break;
            }
        // ADD_FAILURE marks the test as failed but goes on, so the caller continues with 0 as
        // control number.
        ADD_FAILURE() << "no edit after " << anfang.toStdString() << " in " << w.title().toStdString();
        return 0;
    }
    static double zahl(TemplateDialog& w, int c)
    {
        return w.text(c).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    // A click toggles the box, so it is made only if the state differs from the wanted one. Tests
    // that click directly rely on knowing the state beforehand.
    static void setzen(TemplateDialog& w, const QString& text, bool an)
    {
        const int c = id(w, text);
        if (w.isChecked(c) != an)
            w.click(c);
        EXPECT_EQ(w.isChecked(c), an) << text.toStdString();
    }
    static QStringList rahmen(TemplateDialog& w)
    {
        QStringList l;
        for (int c : w.ids())
            if (w.type(c) == DialogControlType::GroupBox)
                l << w.text(c).trimmed();
        return l;
    }
    // The buttons come in the order of ids(), which lets a test pair them with a list of expected
    // texts. An edit whose content is just "?" would be counted too, so call this while no field
    // holds that text.
    static std::vector<int> fragen(TemplateDialog& w)
    {
        std::vector<int> l;
        for (int c : w.ids())
            if (w.type(c) != DialogControlType::GroupBox && w.type(c) != DialogControlType::Text &&
                w.text(c).trimmed() == QStringLiteral("?"))
                l.push_back(c);
        return l;
    }
    // Compares the whole trimmed text, unlike feld, which accepts a beginning. hat(w, "Breite:")
    // is therefore false even if a label "Breite der Verfüllung [m]:" is there. Group boxes are
    // searched as well.
    static bool hat(TemplateDialog& w, const QString& text)
    {
        for (int c : w.ids())
            if (w.text(c).trimmed() == text.trimmed())
                return true;
        return false;
    }

    // Ends with a slash, so a file name can be appended directly.
    QString ordner;
    // Values of the global presets and of the coordinate system as found by SetUp, written back by
    // TearDown.
    double vorher_abstd1 = 0, vorher_abstd2 = 0;
    int vorher_koordinaten = 0;
};

const QString kOK = QStringLiteral("&OK");
const QString kAbbruch = QStringLiteral("&Abbruch");

// The order is part of the expectation: the list index counts from 0, the stored koordinatensystem
// from 1. A stored 10 is shown as index 9, "DHDN GK 2", and choosing index 13, "WebMercator",
// stores 14.
const QStringList kKoordinatensysteme{
    QStringLiteral("UTM 32N ZONE"), QStringLiteral("UTM 33N ZONE"), QStringLiteral("DB REF GK 2"),
    QStringLiteral("DB REF GK 3"),  QStringLiteral("DB REF GK 4"),  QStringLiteral("DB REF GK 5"),
    QStringLiteral("UTM 32N"),      QStringLiteral("UTM 33N"),      QStringLiteral("UTM 38N"),
    QStringLiteral("DHDN GK 2"),    QStringLiteral("DHDN GK 3"),    QStringLiteral("DHDN GK 4"),
    QStringLiteral("DHDN GK 5"),    QStringLiteral("WebMercator")};

// bohrdatum holds a date as the number of days since 30 December 1899; 1 April 2021 gives 44287.
double tagezahl(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

/// The texts of a traced sheet, one line each: parts drawn one after the
/// other on the same baseline are joined.
QString bildtexte(const QString& trace)
{
    // Reads the third blank-separated field of a text line as its baseline y and takes the
    // characters between the first quote and the end of the line. For a line such as text 10 20
    // "4.37" y is 20, the first quote is at 11 and the length is 17, so mid(12, 4) returns 4.37.
    // Positions are dropped: two sheets with the same texts at other places give the same result.
    QStringList r;
    QString linie;
    bool imtext = false;
    for (const QString& z : trace.split(QLatin1Char('\n'))) {
        // Any other trace line ends the run of texts. Two texts on the same baseline with a line
        // or a fill drawn between them stay separate entries.
        if (!z.startsWith(QStringLiteral("text "))) {
            imtext = false;
            continue;
        }
        const QString y = z.section(QLatin1Char(' '), 2, 2);
        const int a = int(z.indexOf(QLatin1Char('"')));
        QString zeichen = z.mid(a + 1, z.size() - a - 2);
        // The trace writes a quote inside a text with a backslash in front; this turns it back
        // into the plain character.
        zeichen.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        // Joining matters for searches: a depth drawn as "4." and "37" would otherwise not be
        // found as "4.37". The test on isEmpty keeps last() from being called on an empty list.
        if (imtext && y == linie && !r.isEmpty())
            r.last() += zeichen;
        else
            r << zeichen;
        imtext = true;
        linie = y;
    }
    return r.join(QLatin1Char('\n'));
}

} // namespace

// ---------------------------------------------------------------------------
// Basic data of a borehole profile

// The dialog opens on every stored field; "&Abbruch" and Escape after
// retyping every one of them leave the document as it was and take no undo
// step.
TEST_F(GrunddatenPruefDialog, OpensOnEveryStoredFieldAndCancelOrEscapeKeepsThem)
{
    // Two profiles, and only the second gets the special values, so a dialog that opened on the
    // wrong profile would show other contents.
    profileanlegen(2);
    rks& p = *bohrprofile[2];
    p.bez = QStringLiteral("B 2/2021");
    p.hoeheversatz = -0.75f;
    p.xpos = 12.25f;
    p.bohrbreite = 1.5f;
    p.profilnachrechts = 5;
    p.gwabstdvomprofil = 0.125f;
    p.okausbau = 0.5f;
    p.ausbaubreite = 0.4f;
    p.verfuellbreite = 1.2f;
    p.unten_auf = 5;
    p.bimrechtswert = 32601227.25;
    p.bimhochwert = 5796713.5;
    p.bohrdatum = tagezahl(QDate(2021, 4, 1));
    // The coordinate system is a global and no field of the profile, so the test checks it after
    // the dialog in addition to the document bytes.
    koordinatensystem = 10;
    // Taken after the last direct change. The following ASSERT makes sure that no undo step exists
    // yet; otherwise the check at the end could not blame one on the cancelled dialog.
    const QByteArray vorher = dokumentbytes();
    ASSERT_FALSE(myrueckgaengig->undogeht());

    // Used for both ways of leaving the dialog. As it begins by comparing the fields with the
    // original values, its second run also proves that the first cancelled one stored nothing.
    const auto ansehenundaendern = [](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil"));
        EXPECT_EQ(w.text(feld(w, QStringLiteral("Bezeichnung:"))).trimmed(), QStringLiteral("B 2/2021"));
        // Heights and water levels are kept as texts and compared literally, "102.40" with its
        // last zero. The other measures are stored as numbers, so zahl compares them by value and
        // leaves their format open.
        EXPECT_EQ(w.text(feld(w, QStringLiteral("Höhe:"))).trimmed(), QStringLiteral("102.40"));
        EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("Höhenversatz:"))), -0.75, 1e-9);
        EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("x:"))), 12.25, 1e-9);
        EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("Breite:"))), 1.5, 1e-9);
        EXPECT_TRUE(w.isChecked(id(w, QStringLiteral("nach &rechts"))));
        EXPECT_EQ(w.text(feld(w, QStringLiteral("Bohrende:"))).trimmed(), QStringLiteral("2.30"));
        EXPECT_EQ(w.text(feld(w, QStringLiteral("angebohrt:"))).trimmed(), QStringLiteral("2.80"));
        EXPECT_EQ(w.text(feld(w, QStringLiteral("Ruhe:"))).trimmed(), QStringLiteral("2.10"));
        EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("Abstand:"))), 0.125, 1e-9);
        EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("Oberkante des Ausbaus [m u. OK Gelände]:"))), 0.5, 1e-9);
        EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("Breite des Ausbaus [m]:"))), 0.4, 1e-9);
        EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("Breite der Verfüllung [m]:"))), 1.2, 1e-9);
        EXPECT_TRUE(w.isChecked(id(w, QStringLiteral("Profil unten nicht schließen"))));
        const int liste = antwort::liste(w);
        ASSERT_EQ(w.itemCount(liste), kKoordinatensysteme.size());
        for (int i = 0; i < kKoordinatensysteme.size(); ++i)
            EXPECT_EQ(w.itemText(liste, i).trimmed(), kKoordinatensysteme[i]) << i;
        EXPECT_EQ(w.currentIndex(liste), 9) << "the 1-based choice 10";
        // The tolerance leaves room for a display with two decimals, whose rounding is at most
        // 0.005 off. The fields typed later in the other test are compared more tightly, as there
        // the stored value itself is read.
        EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("Rechtswert [m]:"))), 32601227.25, 0.006);
        EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("Hochwert [m]:"))), 5796713.5, 0.006);
        // The date field has to begin with three blanks. The day itself is compared in the short
        // format of the system locale, because the test must pass on machines with different date
        // formats.
        const QString datum = w.text(feld(w, QStringLiteral("Bohrdatum:")));
        EXPECT_TRUE(datum.startsWith(QStringLiteral("   "))) << datum.toStdString();
        EXPECT_EQ(datum.trimmed(), QLocale::system().toString(QDate(2021, 4, 1), QLocale::ShortFormat));
        const QStringList rahmentitel = rahmen(w);
        for (const char* r : {"Bezeichnung und Position", "Grundwasser [m]", "Ausbau + Verfüllung", "Profil unten",
                              "Geographische Position"})
            EXPECT_TRUE(rahmentitel.contains(QString::fromUtf8(r))) << r << " in " << rahmentitel.join('/').toStdString();

        // Every field changed, then thrown away.
        w.typeText(feld(w, QStringLiteral("Bezeichnung:")), QStringLiteral("anders"));
        // 7.5 is a valid entry in each of these fields and differs from the values stored before,
        // so a field that slipped through would change the document bytes.
        for (const char* f : {"Höhe:", "Höhenversatz:", "x:", "Breite:", "Bohrende:", "angebohrt:", "Ruhe:",
                              "Abstand:", "Oberkante des Ausbaus", "Breite des Ausbaus", "Breite der Verfüllung",
                              "Rechtswert", "Hochwert"})
            w.typeText(feld(w, QString::fromUtf8(f)), QStringLiteral("7.5"));
        w.click(id(w, QStringLiteral("nach &rechts")));
        w.click(id(w, QStringLiteral("Profil unten nicht schließen")));
        // Index 2 would be stored as 3; the check for koordinatensystem 10 after the dialog would
        // notice it.
        w.selectItem(liste, 2);
        w.typeText(feld(w, QStringLiteral("Bohrdatum:")),
                   QLocale::system().toString(QDate(2019, 3, 15), QLocale::ShortFormat));
    };
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Abbruch");
        grunddaten(2, [&] {
            dialog([&](TemplateDialog& w) {
                ansehenundaendern(w);
                if (escape)
                    w.pressEscape();
                else
                    w.click(id(w, kAbbruch));
            });
        });
        // No box may appear, which also means that leaving changed entries behind is not
        // questioned.
        EXPECT_TRUE(kaesten.empty()) << kastentexte().join('/').toStdString();
        EXPECT_TRUE(gleich(dokumentbytes(), vorher));
        EXPECT_EQ(koordinatensystem, 10);
        EXPECT_FALSE(myrueckgaengig->undogeht()) << "a cancelled dialog leaves no undo step";
    }
}

// Every field typed in reaches the profile through "&OK"; the casing slots
// beyond those in use move to the new top of the casing; the file brings
// everything back; undo returns to the document before the dialog and redo
// brings the entries back.
TEST_F(GrunddatenPruefDialog, EveryFieldThroughOkUndoAndTheFile)
{
    profileanlegen(2);
    // Starts from 1, so both the new choice 14 and the return to 1 after undo can be told apart.
    koordinatensystem = 1;
    const QByteArray vorher = dokumentbytes();
    // A copy of the values and no reference, since a reference would follow a change of profile 1
    // and the comparison below could not fail. The two casing depths on the next line are copied
    // for the same reason.
    const rkswerte anderes = *bohrprofile[1];
    const float ausbau1 = (*bohrprofile[2]->ausbau)[1].tiefe, ausbau2 = (*bohrprofile[2]->ausbau)[2].tiefe;
    grunddaten(2, [&] {
        dialog([](TemplateDialog& w) {
            // The blanks test the trimming: the two in front stay and the three at the end go, so
            // "  KB 12 neu" is stored.
            w.typeText(feld(w, QStringLiteral("Bezeichnung:")), QStringLiteral("  KB 12 neu   "));
            w.typeText(feld(w, QStringLiteral("Höhe:")), QStringLiteral("87.65"));
            w.typeText(feld(w, QStringLiteral("Höhenversatz:")), QStringLiteral("-1.25"));
            w.typeText(feld(w, QStringLiteral("x:")), QStringLiteral("44.5"));
            w.typeText(feld(w, QStringLiteral("Breite:")), QStringLiteral("2.25"));
            setzen(w, QStringLiteral("nach &rechts"), true);
            w.typeText(feld(w, QStringLiteral("Bohrende:")), QStringLiteral("3.75"));
            // Entered with a comma on purpose: the text has to be stored as typed, "4,5", while
            // the number becomes 4.5. The next level, -1, shows that a negative one is accepted
            // too.
            w.typeText(feld(w, QStringLiteral("angebohrt:")), QStringLiteral("4,5"));
            w.typeText(feld(w, QStringLiteral("Ruhe:")), QStringLiteral("-1"));
            w.typeText(feld(w, QStringLiteral("Abstand:")), QStringLiteral("0.375"));
            w.typeText(feld(w, QStringLiteral("Oberkante des Ausbaus")), QStringLiteral("1.75"));
            w.typeText(feld(w, QStringLiteral("Breite des Ausbaus")), QStringLiteral("0.6"));
            w.typeText(feld(w, QStringLiteral("Breite der Verfüllung")), QStringLiteral("0.9"));
            setzen(w, QStringLiteral("Profil unten nicht schließen"), false);
            w.selectItem(antwort::liste(w), 13);
            w.typeText(feld(w, QStringLiteral("Rechtswert")), QStringLiteral("412345.75"));
            w.typeText(feld(w, QStringLiteral("Hochwert")), QStringLiteral("5712345.25"));
            w.typeText(feld(w, QStringLiteral("Bohrdatum:")),
                       QStringLiteral("   ") + QLocale::system().toString(QDate(2019, 3, 15), QLocale::ShortFormat) +
                           QStringLiteral("  "));
            w.click(id(w, kOK));
        });
    });
    EXPECT_TRUE(kaesten.empty()) << kastentexte().join('/').toStdString();
    // Fetches the profile anew on each call, because it runs again after undo, redo and loading,
    // and a reference taken earlier might then point to an object that no longer exists.
    const auto pruefen = [&] {
        const rks& p = *bohrprofile[2];
        EXPECT_EQ(p.bez, QStringLiteral("  KB 12 neu"));
        EXPECT_EQ(p.hoehetext, QStringLiteral("87.65"));
        EXPECT_FLOAT_EQ(p.myhoehe, 87.65f);
        EXPECT_FLOAT_EQ(p.hoeheversatz, -1.25f);
        EXPECT_FLOAT_EQ(p.xpos, 44.5f);
        EXPECT_FLOAT_EQ(p.bohrbreite, 2.25f);
        EXPECT_EQ(p.profilnachrechts, 5);
        EXPECT_EQ(p.gwpnb_str, QStringLiteral("3.75"));
        EXPECT_FLOAT_EQ(p.gwpnb, 3.75f);
        EXPECT_EQ(p.gwpang_str, QStringLiteral("4,5"));
        EXPECT_FLOAT_EQ(p.gwpang, 4.5f);
        EXPECT_EQ(p.gwpruhe_str, QStringLiteral("-1"));
        EXPECT_FLOAT_EQ(p.gwpruhe, -1.0f);
        EXPECT_FLOAT_EQ(p.gwabstdvomprofil, 0.375f);
        EXPECT_FLOAT_EQ(p.okausbau, 1.75f);
        EXPECT_FLOAT_EQ(p.ausbaubreite, 0.6f);
        EXPECT_FLOAT_EQ(p.verfuellbreite, 0.9f);
        EXPECT_EQ(p.unten_auf, 6);
        EXPECT_EQ(koordinatensystem, 14);
        EXPECT_NEAR(p.bimrechtswert, 412345.75, 1e-6);
        EXPECT_NEAR(p.bimhochwert, 5712345.25, 1e-6);
        EXPECT_DOUBLE_EQ(p.bohrdatum, tagezahl(QDate(2019, 3, 15)));
        // The two loops of expectations depend on this count: slots 1 and 2 are in use and keep
        // their depth, while slots from 3 to kAusbautenMax take the new okausbau of 1.75. If the
        // count were different, the limit between both groups would be wrong, hence ASSERT.
        ASSERT_EQ(p.anzausbau, 2);
        EXPECT_FLOAT_EQ((*p.ausbau)[1].tiefe, ausbau1) << "casing layers in use keep their depth";
        EXPECT_FLOAT_EQ((*p.ausbau)[2].tiefe, ausbau2);
        for (int i = 3; i <= kAusbautenMax; ++i)
            EXPECT_FLOAT_EQ((*p.ausbau)[i].tiefe, 1.75f) << "unused casing slot " << i;
        // The other profile is not touched.
        EXPECT_EQ(bohrprofile[1]->bez, anderes.bez);
        EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, anderes.xpos);
        EXPECT_FLOAT_EQ(bohrprofile[1]->okausbau, anderes.okausbau);
    };
    pruefen();
    const QByteArray nachher = dokumentbytes();

    // Allows for one or two undo steps per dialog and remembers how many it took, so that the redo
    // loop goes forward by the same number.
    const int schritte = zurueckbis(vorher);
    EXPECT_TRUE(gleich(dokumentbytes(), vorher)) << "undo does not reach the document before the dialog";
    EXPECT_EQ(koordinatensystem, 1);
    for (int i = 0; i < schritte; ++i)
        ausfuehren(202);
    EXPECT_TRUE(gleich(dokumentbytes(), nachher)) << "redo does not bring the entries back";

    // Comes after redo, so the saved document contains the entries. pruefen then looks at the
    // loaded profile, including the unused casing slots.
    speichernundladen(QStringLiteral("grunddaten.kzq"));
    ASSERT_EQ(anzbohrprofile, 2);
    pruefen();
}

// Heights and levels that are no numbers are reported one by one in the
// order of the dialog; the dialog comes back showing what was typed, and
// the record keeps its texts until valid ones are confirmed.
TEST_F(GrunddatenPruefDialog, LevelsThatAreNoNumbersAreReportedInOrderAndTheDialogReturns)
{
    profileanlegen(1);
    grunddaten(1, [&] {
        // Four wrong texts in one pass must give four messages. The valid 9 for x is typed only
        // here; the last line of the test finds it in the record, so valid entries survive the
        // refused passes.
        dialog([](TemplateDialog& w) {
            w.typeText(feld(w, QStringLiteral("Höhe:")), QStringLiteral("NN+3"));
            w.typeText(feld(w, QStringLiteral("Bohrende:")), QStringLiteral("trocken"));
            w.typeText(feld(w, QStringLiteral("angebohrt:")), QStringLiteral("?"));
            w.typeText(feld(w, QStringLiteral("Ruhe:")), QStringLiteral("1.2.3"));
            w.typeText(feld(w, QStringLiteral("x:")), QStringLiteral("9"));
            w.click(id(w, kOK));
        });
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil"));
            EXPECT_EQ(w.text(feld(w, QStringLiteral("Höhe:"))).trimmed(), QStringLiteral("NN+3"));
            EXPECT_EQ(w.text(feld(w, QStringLiteral("Bohrende:"))).trimmed(), QStringLiteral("trocken"));
            EXPECT_EQ(w.text(feld(w, QStringLiteral("angebohrt:"))).trimmed(), QStringLiteral("?"));
            EXPECT_EQ(w.text(feld(w, QStringLiteral("Ruhe:"))).trimmed(), QStringLiteral("1.2.3"));
            // Read while the dialog is open again: the typed texts stand in the fields, but the
            // record still has the old ones.
            const rks& p = *bohrprofile[1];
            EXPECT_EQ(p.hoehetext, QStringLiteral("101.40")) << "the stored text stays";
            EXPECT_EQ(p.gwpnb_str, QStringLiteral("2.30"));
            EXPECT_EQ(p.gwpang_str, QStringLiteral("2.80"));
            EXPECT_EQ(p.gwpruhe_str, QStringLiteral("2.10"));
            // Only one text left wrong.
            w.typeText(feld(w, QStringLiteral("Höhe:")), QStringLiteral("99.5"));
            w.typeText(feld(w, QStringLiteral("Bohrende:")), QStringLiteral("5"));
            w.typeText(feld(w, QStringLiteral("angebohrt:")), QStringLiteral("6"));
            w.click(id(w, kOK));
        });
        // Ruhe was still "1.2.3" in the second pass, which adds one more message before this third
        // pass corrects it.
        dialog([](TemplateDialog& w) {
            w.typeText(feld(w, QStringLiteral("Ruhe:")), QStringLiteral("7.25"));
            w.click(id(w, kOK));
        });
    });
    // Four messages from the first pass and one from the second. It is an ASSERT because the loop
    // below indexes five boxes.
    ASSERT_EQ(kaesten.size(), 5u);
    const char* soll[] = {"Eingabefehler bei Höhe !!", "Eingabefehler bei Grundwasser (Bohrende) !!",
                          "Eingabefehler bei Grundwasser (angebohrt) !!", "Eingabefehler bei Grundwasser (Ruhe) !!",
                          "Eingabefehler bei Grundwasser (Ruhe) !!"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(kaesten[i].titel, QStringLiteral("Fehler")) << i;
        EXPECT_EQ(kaesten[i].text, QString::fromUtf8(soll[i])) << i;
    }
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.hoehetext, QStringLiteral("99.5"));
    EXPECT_FLOAT_EQ(p.myhoehe, 99.5f);
    EXPECT_FLOAT_EQ(p.gwpnb, 5.0f);
    EXPECT_FLOAT_EQ(p.gwpang, 6.0f);
    EXPECT_EQ(p.gwpruhe_str, QStringLiteral("7.25"));
    EXPECT_FLOAT_EQ(p.gwpruhe, 7.25f);
    EXPECT_FLOAT_EQ(p.xpos, 9.0f);
}

// The widths: the column never gets narrower than 0.01, a backfill of 0.01
// or less is none.
TEST_F(GrunddatenPruefDialog, ColumnAndBackfillWidthsAtTheirLimits)
{
    profileanlegen(1);
    // No backfill layers: a backfill width of none is no fault of the sheet.
    bohrprofile[1]->anzverfuell = 0;
    bohrprofile[1]->verfuelldarstellen = 6;
    struct Fall {
        const char* breite;
        float sollbreite;
        const char* verfuellung;
        float sollverfuellung;
    };
    // Each row pairs a column width with a backfill width. "0" and "-2" are raised to 0.01, while
    // 0.011 is just above the limit and stays. For the backfill 0.01 and -1 become 0, and again
    // 0.011 stays. The rows run one after the other on the same profile, each starting from the
    // result of the row before.
    const Fall faelle[] = {
        {"0.01", 0.01f, "0.01", 0.0f},    {"0", 0.01f, "0.011", 0.011f}, {"-2", 0.01f, "-1", 0.0f},
        {"0.011", 0.011f, "0.02", 0.02f}, {"3.5", 3.5f, "2.75", 2.75f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.breite << " " << f.verfuellung);
        grunddaten(1, [&] {
            dialog([&f](TemplateDialog& w) {
                w.typeText(feld(w, QStringLiteral("Breite:")), QString::fromUtf8(f.breite));
                w.typeText(feld(w, QStringLiteral("Breite der Verfüllung")), QString::fromUtf8(f.verfuellung));
                w.click(id(w, kOK));
            });
        });
        EXPECT_FLOAT_EQ(bohrprofile[1]->bohrbreite, f.sollbreite);
        EXPECT_FLOAT_EQ(bohrprofile[1]->verfuellbreite, f.sollverfuellung);
    }
}

// Each information button shows its own text and the dialog goes on with
// what was typed before it.
TEST_F(GrunddatenPruefDialog, InformationButtonsShowTheirTextsAndKeepTheTypedValues)
{
    profileanlegen(1);
    // In the order of the buttons in the dialog. The last two belong to different buttons but have
    // the same wording, so both entries are needed.
    const QStringList soll{
        QStringLiteral("Die Bohrung wird um den Höhenversatz vertikal verschoben dargestellt"),
        QStringLiteral("x = Position der Bohrung von linken Rand der Grafik\n"
                       "Breite = Breite der Bohrung in der grafischen Darstellung\n"
                       "\"nach rechts\": Bei Aktivierung des Schalters werden die Bohrprofiltexte und Tiefen\n"
                       "rechts vom Profil dargestellt. Ansonsten links."),
        QStringLiteral("Bei Aktivierung wird das Bodenprofil unten nicht geschlossen\n"
                       "und die Tiefe wird nicht geschrieben.\n"
                       "Damit kann angedeutet werden, dass die unterste Schicht tiefer reicht."),
        QStringLiteral("Nur für BIM-Export"),
        QStringLiteral("Nur für BIM-Export"),
    };
    // One information button per pass: where the box leaves the dialog
    // open, the next one is pressed in the same pass.
    int naechste = 0;
    // Declared as a std::function first so that the lambda can name itself and queue itself again.
    // It captures naechste and soll's neighbours by reference, which works because grunddaten has
    // finished the command before they go out of scope.
    std::function<void(TemplateDialog&)> schritt;
    schritt = [&](TemplateDialog& w) {
        // Looked up again in each pass, since a reopened dialog is a new object with its own
        // controls.
        const std::vector<int> f = fragen(w);
        EXPECT_EQ(f.size(), 5u);
        if (naechste == 0)
            w.typeText(feld(w, QStringLiteral("x:")), QStringLiteral("17.5"));
        else
            EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("x:"))), 17.5, 1e-9) << "after information " << naechste;
        while (naechste < int(f.size()) && naechste < 5) {
            // The counter goes up before the click takes effect, so a pass that follows continues
            // with the next button and does not press the same one twice.
            w.click(f[size_t(naechste++)]);
            // If the button closed the dialog, the step is put at the front of the queue, ahead of
            // anything queued behind it, and so answers the dialog when it comes back. If the
            // dialog stayed open, the loop simply presses the next button.
            if (w.isEnded()) {
                dialoge.push_front(schritt);
                return;
            }
        }
        w.click(id(w, kOK));
    };
    grunddaten(1, [&] { dialog([&](TemplateDialog& w) { schritt(w); }); });
    QStringList gezeigt;
    // A box text uses a bar as line separator. Splitting there, trimming and dropping blank lines
    // leaves only the wording, so the padding of the box does not influence the comparison.
    for (const Kasten& k : kaesten) {
        QStringList zeilen = k.text.split(QLatin1Char('|'));
        for (QString& z : zeilen)
            z = z.trimmed();
        zeilen.removeAll(QString());
        gezeigt << zeilen.join(QLatin1Char('\n'));
    }
    EXPECT_EQ(gezeigt, soll);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 17.5f);
}

// ---------------------------------------------------------------------------
// Further groundwater levels

// All three groups reach their own fields without trailing blanks;
// "&Info" shows the symbol letters; "&Abbruch" of the further levels keeps
// them; a wrong text in group 1 and group 3 is reported by its own message.
TEST_F(GrunddatenPruefDialog, FurtherLevelsEveryGroupCancelInfoAndMessages)
{
    profileanlegen(1);
    // The three groups use the same labels, so the group number g serves as the count for feld: g
    // = 3 finds the third "Text davor:" and the third "GW-Stand:".
    const auto feldergruppe = [](TemplateDialog& w, int g, const QString& davor, const QString& stand) {
        w.typeText(feld(w, QStringLiteral("Text davor:"), g), davor);
        w.typeText(feld(w, QStringLiteral("GW-Stand:"), g), stand);
    };
    grunddaten(1, [&] {
        // The further levels are reached from the basic data, so the queue has to follow the
        // nesting: basic data, further levels, and the basic data once more.
        dialog([](TemplateDialog& w) { w.click(id(w, QStringLiteral("&weitere"))); });
        dialog([&](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("weitere Grundwasserstände"));
            const QStringList r = rahmen(w);
            for (const char* g : {"Grundwasser 1", "Grundwasser 2", "Grundwasser 3"})
                EXPECT_TRUE(r.contains(QString::fromUtf8(g))) << g;
            EXPECT_EQ(w.text(feld(w, QStringLiteral("Text davor:"), 1)).trimmed(), QStringLiteral("art."));
            EXPECT_EQ(w.text(feld(w, QStringLiteral("GW-Stand:"), 2)).trimmed(), QStringLiteral("3.05"));
            w.click(id(w, QStringLiteral("&Info")));
        });
        // After the information the dialog returns as a new pass and needs a step of its own.
        // Groups 1 and 3 get texts that are no numbers, group 2 a valid one with trailing blanks.
        dialog([&](TemplateDialog& w) {
            feldergruppe(w, 1, QStringLiteral("W   "), QStringLiteral("x1"));
            feldergruppe(w, 2, QStringLiteral("P"), QStringLiteral("4.5  "));
            feldergruppe(w, 3, QStringLiteral(" B  "), QStringLiteral("tief"));
            w.click(id(w, kOK));
        });
        dialog([&](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("weitere Grundwasserstände")) << "the further levels again";
            w.typeText(feld(w, QStringLiteral("GW-Stand:"), 1), QStringLiteral("3.5"));
            w.typeText(feld(w, QStringLiteral("GW-Stand:"), 3), QStringLiteral("5.25   "));
            w.click(id(w, kOK));
        });
        // Confirming the further levels leads back to the basic data, which need their own "&OK"
        // before the editor menu is reached.
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil")) << "the basic data again";
            w.click(id(w, kOK));
        });
    });
    // One information box and two messages. Group 2 adds none, and the second confirmation adds
    // none either.
    ASSERT_EQ(kaesten.size(), 3u);
    EXPECT_EQ(kaesten[0].titel, QStringLiteral("Symbole für weitere GWs"));
    const QString info = kaesten[0].text;
    for (const char* z : {"Wenn Sie beim \"Text davor\" einen", "der nachfolgenden Buchstaben an-,",
                          "geben, werden Symbole gezeichnet.", "Q ==> GW versickert", "P ==> GW angestiegen",
                          "B ==> GW angebohrt", "R ==> Ruhe-GW", "W ==> GW nach Bohrende"})
        EXPECT_TRUE(info.contains(QString::fromUtf8(z))) << z;
    EXPECT_EQ(kaesten[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(kaesten[1].text, QStringLiteral("Eingabefehler bei Grundwasser 1 !!"));
    EXPECT_EQ(kaesten[2].text, QStringLiteral("Eingabefehler bei Grundwasser 3 !!"));
    const auto pruefen = [] {
        const rks& p = *bohrprofile[1];
        // Only blanks at the end are cut: "W   " becomes "W", but " B  " keeps its leading blank
        // and becomes " B".
        EXPECT_EQ(p.gwartedavor_str, QStringLiteral("W"));
        EXPECT_EQ(p.gwarte_str, QStringLiteral("3.5"));
        EXPECT_FLOAT_EQ(p.gwarte, 3.5f);
        EXPECT_EQ(p.gwgefaldavor_str, QStringLiteral("P"));
        EXPECT_EQ(p.gwgefal_str, QStringLiteral("4.5"));
        EXPECT_FLOAT_EQ(p.gwgefal, 4.5f);
        EXPECT_EQ(p.gwgespdavor_str, QStringLiteral(" B"));
        EXPECT_EQ(p.gwgesp_str, QStringLiteral("5.25"));
        EXPECT_FLOAT_EQ(p.gwgesp, 5.25f);
    };
    pruefen();

    // Changed and thrown away.
    kaesten.clear();
    const QByteArray vorher = dokumentbytes();
    grunddaten(1, [&] {
        dialog([](TemplateDialog& w) { w.click(id(w, QStringLiteral("&weitere"))); });
        dialog([&](TemplateDialog& w) {
            for (int g = 1; g <= 3; ++g)
                feldergruppe(w, g, QStringLiteral("R"), QStringLiteral("9"));
            w.click(id(w, kAbbruch));
        });
        // The basic data are confirmed although the further levels were cancelled. The bytes must
        // still be the same, so neither the thrown-away entries nor the confirmation itself may
        // alter the document.
        dialog([](TemplateDialog& w) { w.click(id(w, kOK)); });
    });
    EXPECT_TRUE(kaesten.empty());
    EXPECT_TRUE(gleich(dokumentbytes(), vorher));
    pruefen();

    speichernundladen(QStringLiteral("weitere.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    pruefen();
}

// "&weitere" does not open the further levels while a height of the basic
// data is wrong: the message comes and the basic data return.
TEST_F(GrunddatenPruefDialog, FurtherLevelsDoNotOpenAfterAnInputError)
{
    profileanlegen(1);
    grunddaten(1, [&] {
        dialog([](TemplateDialog& w) {
            // The wrong level is typed into the basic data, so the message has to name the field
            // there; the second step then checks by the title which dialog came up.
            w.typeText(feld(w, QStringLiteral("Bohrende:")), QStringLiteral("unten"));
            w.click(id(w, QStringLiteral("&weitere")));
        });
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil"));
            w.click(id(w, kAbbruch));
        });
    });
    EXPECT_EQ(kastentexte(), QStringList{QStringLiteral("Eingabefehler bei Grundwasser (Bohrende) !!")});
}

// ---------------------------------------------------------------------------
// What the sheet shows

// "Profil unten nicht schließen" leaves the depth of the profile's end
// unwritten; "nach &rechts" moves the layer texts to the other side.
TEST_F(GrunddatenPruefDialog, OpenBottomAndRightTextsChangeTheDrawnLog)
{
    profileanlegen(1);
    rks& p = *bohrprofile[1];
    // Both switches start as off because the test clicks the boxes directly, and a click toggles:
    // from 6 to 5.
    p.unten_auf = 6;
    p.profilnachrechts = 6;
    zumzeichnen(1);
    const QString geschlossen = bildtexte(szenentrace());
    // Proves that the depth is drawn in the first place. Without this the later check that it is
    // absent would also pass on an empty sheet.
    ASSERT_TRUE(geschlossen.contains(QStringLiteral("4.37"))) << "the end depth is written:\n" << geschlossen.toStdString();
    grunddaten(1, [&] {
        dialog([](TemplateDialog& w) {
            w.click(id(w, QStringLiteral("Profil unten nicht schließen")));
            w.click(id(w, kOK));
        });
    });
    ASSERT_EQ(bohrprofile[1]->unten_auf, 5);
    // The whole trace is kept in addition to the texts, because the next step moves texts without
    // having to change their wording, and bildtexte drops the positions.
    const QString offenbild = szenentrace();
    const QString offen = bildtexte(szenentrace());
    EXPECT_FALSE(offen.contains(QStringLiteral("4.37"))) << "the end depth is not written";
    EXPECT_NE(offen, geschlossen);

    grunddaten(1, [&] {
        dialog([](TemplateDialog& w) {
            w.click(id(w, QStringLiteral("nach &rechts")));
            w.click(id(w, kOK));
        });
    });
    ASSERT_EQ(bohrprofile[1]->profilnachrechts, 5);
    EXPECT_NE(szenentrace(), offenbild) << "the layer texts moved";
}

// ---------------------------------------------------------------------------
// Basic data of a well

namespace
{
class GrunddatenPruefBrunnen : public GrunddatenPruefDialog
{
};
} // namespace

// The groundwater frame follows the menu's "&Höhen auf OK Verfüllung" box,
// every field reaches the well through "&OK", wrong heights and levels are
// reported by their own messages, and the file brings it all back.
TEST_F(GrunddatenPruefBrunnen, EveryFieldTheFrameTitleAndTheMessages)
{
    // Profile 2 is the only well, so it is entry 1 in the selection of command 306, and profile 1
    // serves as the untouched neighbour.
    profileanlegen(2, {2});
    for (const bool okverf : {true, false}) {
        SCOPED_TRACE(okverf);
        grunddaten(
            1,
            [&] {
                dialog([okverf](TemplateDialog& w) {
                    EXPECT_EQ(w.title(), QStringLiteral("Brunnen"));
                    const QStringList r = rahmen(w);
                    EXPECT_TRUE(r.contains(okverf ? QStringLiteral("Grundwasser [m u. OK Verfüllung]")
                                                  : QStringLiteral("Grundwasser [m u. OK Brunnen]")))
                        << r.join('/').toStdString();
                    EXPECT_TRUE(r.contains(QStringLiteral("Verfüllung")));
                    EXPECT_FALSE(hat(w, QStringLiteral("Breite:"))) << "a well has no column width";
                    EXPECT_FALSE(hat(w, QStringLiteral("Bohrdatum:")));
                    EXPECT_EQ(w.text(feld(w, QStringLiteral("Höhe der Verfüllung [m]:"))).trimmed(),
                              QStringLiteral("101.25"));
                    // The dialog is cancelled, yet the switch checked below has changed: the box
                    // belongs to the editor menu and not to this dialog, so "&Abbruch" does not
                    // take it back.
                    w.click(id(w, QStringLiteral("&Abbruch")));
                });
            },
            true,
            [okverf](TemplateDialog& m) { setzen(m, QStringLiteral("&Höhen auf OK Verfüllung"), okverf); });
        EXPECT_EQ(bohrprofile[2]->hoehenaufokverf, okverf ? 5 : 6);
    }

    grunddaten(
        1,
        [&] {
            // Five wrong texts in one pass. The name, x, the offset and the distance are valid and
            // are not typed again in the second pass, so finding them in the record shows that the
            // refused dialog came back with them.
            dialog([](TemplateDialog& w) {
                w.typeText(feld(w, QStringLiteral("Bezeichnung:")), QStringLiteral("GWM 4   "));
                w.typeText(feld(w, QStringLiteral("Höhe [m]:")), QStringLiteral("hoch"));
                w.typeText(feld(w, QStringLiteral("x [m]:")), QStringLiteral("61.5"));
                w.typeText(feld(w, QStringLiteral("Höhenversatz:")), QStringLiteral("0.75"));
                w.typeText(feld(w, QStringLiteral("Bohrende:")), QStringLiteral("a"));
                w.typeText(feld(w, QStringLiteral("angebohrt:")), QStringLiteral("b"));
                w.typeText(feld(w, QStringLiteral("Ruhe:")), QStringLiteral("c"));
                w.typeText(feld(w, QStringLiteral("Abstand:")), QStringLiteral("0.625"));
                w.typeText(feld(w, QStringLiteral("Höhe der Verfüllung [m]:")), QStringLiteral("d"));
                w.click(id(w, kOK));
            });
            dialog([](TemplateDialog& w) {
                EXPECT_EQ(w.title(), QStringLiteral("Brunnen"));
                w.typeText(feld(w, QStringLiteral("Höhe [m]:")), QStringLiteral("80.5"));
                w.typeText(feld(w, QStringLiteral("Bohrende:")), QStringLiteral("1.5"));
                w.typeText(feld(w, QStringLiteral("angebohrt:")), QStringLiteral("2.5"));
                w.typeText(feld(w, QStringLiteral("Ruhe:")), QStringLiteral("1.25"));
                w.typeText(feld(w, QStringLiteral("Höhe der Verfüllung [m]:")), QStringLiteral("79.75"));
                w.click(id(w, kOK));
            });
        },
        true);
    ASSERT_EQ(kaesten.size(), 5u);
    // The first and the last message have the same text: one belongs to the height of the well,
    // the other to the height of the backfill. Only the order tells them apart.
    const char* soll[] = {"Eingabefehler bei Höhe !!", "Eingabefehler bei Grundwasser (Bohrende) !!",
                          "Eingabefehler bei Grundwasser (angebohrt) !!", "Eingabefehler bei Grundwasser (Ruhe) !!",
                          "Eingabefehler bei Höhe !!"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(kaesten[i].titel, QStringLiteral("Fehler")) << i;
        EXPECT_EQ(kaesten[i].text, QString::fromUtf8(soll[i])) << i;
    }
    const auto pruefen = [] {
        const rks& p = *bohrprofile[2];
        EXPECT_EQ(p.bohrung_brunnen, 1);
        EXPECT_EQ(p.bez, QStringLiteral("GWM 4"));
        EXPECT_EQ(p.hoehetext, QStringLiteral("80.5"));
        EXPECT_FLOAT_EQ(p.myhoehe, 80.5f);
        EXPECT_FLOAT_EQ(p.xpos, 61.5f);
        EXPECT_FLOAT_EQ(p.hoeheversatz, 0.75f);
        EXPECT_FLOAT_EQ(p.gwpnb, 1.5f);
        EXPECT_FLOAT_EQ(p.gwpang, 2.5f);
        EXPECT_EQ(p.gwpruhe_str, QStringLiteral("1.25"));
        EXPECT_FLOAT_EQ(p.gwpruhe, 1.25f);
        EXPECT_FLOAT_EQ(p.gwabstdvomprofil, 0.625f);
        EXPECT_EQ(p.verfuellhoehetext, QStringLiteral("79.75"));
        EXPECT_FLOAT_EQ(p.verfuellhoehe, 79.75f);
        EXPECT_EQ(bohrprofile[1]->bohrung_brunnen, 0);
        EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BK 1 Süd")) << "the profile is not touched";
    };
    pruefen();
    speichernundladen(QStringLiteral("brunnen.kzq"));
    ASSERT_EQ(anzbohrprofile, 2);
    pruefen();
}

// "&Abbruch" and Escape of the well's basic data change nothing.
TEST_F(GrunddatenPruefBrunnen, CancelAndEscapeKeepTheWell)
{
    profileanlegen(1, {1});
    const QByteArray vorher = dokumentbytes();
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        grunddaten(
            1,
            [&] {
                dialog([escape](TemplateDialog& w) {
                    // 3 is valid in each of these fields, so only the way of leaving the dialog
                    // can keep the entries out of the record.
                    for (const char* f : {"Bezeichnung:", "Höhe [m]:", "x [m]:", "Höhenversatz:", "Bohrende:",
                                          "angebohrt:", "Ruhe:", "Abstand:", "Höhe der Verfüllung"})
                        w.typeText(feld(w, QString::fromUtf8(f)), QStringLiteral("3"));
                    if (escape)
                        w.pressEscape();
                    else
                        w.click(id(w, kAbbruch));
                });
            },
            true);
        EXPECT_TRUE(gleich(dokumentbytes(), vorher));
        EXPECT_FALSE(myrueckgaengig->undogeht());
    }
}

// ---------------------------------------------------------------------------
// Label settings of one profile

namespace
{
class GrunddatenPruefEinstellungen : public GrunddatenPruefDialog
{
};
// Button texts of the editor menu, as immenue looks them up. kTexte is the beginning of
// kTexteLinks, so a search has to compare the whole text to tell the two buttons apart.
const QString kTiefen = QStringLiteral("Einst. Tie&fen");
const QString kTexte = QStringLiteral("&Einst. Texte");
const QString kTexteLinks = QStringLiteral("&Einst. Texte links");
const QString kBezHoehe = QStringLiteral("Einst. Be&zeichnung/Höhe");
} // namespace

// The character count of the line modes is held to 0..255.
TEST_F(GrunddatenPruefEinstellungen, CharacterCountIsHeldToItsRange)
{
    profileanlegen(1);
    struct Fall {
        const char* text;
        int soll;
    };
    // 300 and 256 are cut to 255, -5 and -1 are raised to 0, and 17 passes unchanged. The order
    // makes each expected value differ from the one before, so a dialog that stored nothing would
    // fail from the second row on.
    const Fall faelle[] = {{"300", 255}, {"-5", 0}, {"256", 255}, {"17", 17}, {"-1", 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        immenue(1, kTexte, [&] {
            dialog([&f](TemplateDialog& w) {
                w.typeText(feld(w, QStringLiteral("Anzahl Buchstaben =")), QString::fromUtf8(f.text));
                w.click(id(w, kOK));
            });
        });
        EXPECT_EQ(bohrprofile[1]->maxanschlaege, f.soll);
    }
}

// A well's dialogs have no box for left depth labels, for texts close to
// the column or for the name and height; confirming them switches both off.
TEST_F(GrunddatenPruefEinstellungen, WellDialogsLackTheProfileBoxesAndSwitchThemOff)
{
    profileanlegen(1, {1});
    rks& p = *bohrprofile[1];
    // Both switches are set to on although a well has no boxes for them; only then can the test
    // see that confirming turns them off.
    p.tiefelinks = 5;
    p.texteeng = 5;
    p.artabshoeherks = 0;
    immenue(
        1, kTiefen,
        [&] {
            dialog([](TemplateDialog& w) {
                EXPECT_EQ(w.title(), QStringLiteral("Tiefenbeschriftung"));
                EXPECT_FALSE(hat(w, QStringLiteral("Tiefenbeschriftung &links")));
                // Stores 1 in artabshoeherks, which was 0 before, so the test also knows that this
                // "&OK" took effect.
                w.click(id(w, QStringLiteral("&nur abs. Höhe")));
                w.click(id(w, kOK));
            });
        },
        true, [](TemplateDialog& m) { EXPECT_EQ(buildersteuerungohneblanks(kBezHoehe), 0); });
    // The depth dialog switches off only its own box; texteeng is still 5 here and falls to 6
    // through the text dialog. The menu check above also expects the search for the name and
    // height button to return 0, so a well has no such button.
    EXPECT_EQ(p.tiefelinks, 6);
    EXPECT_EQ(p.texteeng, 5) << "the depth dialog leaves the close texts";
    EXPECT_EQ(p.artabshoeherks, 1);
    immenue(
        1, kTexte,
        [&] {
            dialog([](TemplateDialog& w) {
                EXPECT_FALSE(hat(w, QStringLiteral("eng ans Profil")));
                w.click(id(w, kOK));
            });
        },
        true);
    EXPECT_EQ(p.texteeng, 6);
}

// "&Abbruch" and Escape of each of the four dialogs, after every box was
// changed, leave the profile and the presets as they were and take no undo
// step.
TEST_F(GrunddatenPruefEinstellungen, CancelAndEscapeOfEveryDialogKeepEverything)
{
    profileanlegen(1);
    const QByteArray vorher = dokumentbytes();
    // Set after the bytes were taken. The presets are globals, so they are compared separately,
    // and the byte comparison at the same time demands that they do not show up in the document.
    txtabstd1standard = 0.33;
    txtabstd2standard = 0.66;
    // Pairs a menu button with the changes to make in the dialog it opens, so that one loop covers
    // the four dialogs with both ways of leaving.
    struct Fall {
        QString knopf;
        std::function<void(TemplateDialog&)> aendern;
    };
    const Fall faelle[] = {
        {kTiefen,
         [](TemplateDialog& w) {
             w.click(id(w, QStringLiteral("&nur abs. Höhe")));
             w.click(id(w, QStringLiteral("Tiefenbeschriftung &links")));
         }},
        {kTexte,
         [](TemplateDialog& w) {
             w.click(id(w, QStringLiteral("einzeilig")));
             w.typeText(feld(w, QStringLiteral("Anzahl Buchstaben =")), QStringLiteral("9"));
             w.click(id(w, QStringLiteral("eng ans Profil")));
         }},
        {kTexteLinks,
         [](TemplateDialog& w) {
             // The dialog holds two columns of side texts with equal labels; the last argument
             // chooses the column.
             w.typeText(feld(w, QStringLiteral("Abstand vom linken Profilrand"), 1), QStringLiteral("3"));
             w.typeText(feld(w, QStringLiteral("Abstand vom linken Profilrand"), 2), QStringLiteral("4"));
             w.click(id(w, QStringLiteral("&rechtsbündig"), 1));
             w.click(id(w, QStringLiteral("&Unterstreichen"), 2));
             w.click(id(w, QStringLiteral("mit &Rahmen"), 1));
         }},
        {kBezHoehe,
         [](TemplateDialog& w) {
             w.selectItem(antwort::liste(w), 2);
             w.typeText(feld(w, QStringLiteral("Bezeichnung [mm] über OK Profil:")), QStringLiteral("30"));
         }},
    };
    for (const Fall& f : faelle)
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.knopf.toStdString() << (escape ? " Escape" : " Abbruch"));
            immenue(1, f.knopf, [&] {
                dialog([&](TemplateDialog& w) {
                    f.aendern(w);
                    if (escape)
                        w.pressEscape();
                    else
                        w.click(id(w, kAbbruch));
                });
            });
            EXPECT_TRUE(gleich(dokumentbytes(), vorher));
            EXPECT_DOUBLE_EQ(txtabstd1standard, 0.33);
            EXPECT_DOUBLE_EQ(txtabstd2standard, 0.66);
            EXPECT_FALSE(myrueckgaengig->undogeht());
        }
    EXPECT_TRUE(kaesten.empty()) << kastentexte().join('/').toStdString();
}

// After a colour dialog the fields of that pass are taken; a later
// "&Abbruch" keeps them and copies nothing to the other profiles, even
// when "&für alle" was confirmed before.
TEST_F(GrunddatenPruefEinstellungen, SideTextCancelAfterAColourKeepsThatPassAndCopiesNothing)
{
    profileanlegen(2);
    const rkswerte anderer = *bohrprofile[2];
    immenue(1, kTexteLinks, [&] {
        dialog([this](TemplateDialog& w) {
            // The answer must be queued before the click, since the question opens while the click
            // is being handled. 1 stands for "ja" and 2 for "nein".
            boxantworten.push_back(1); // "ja"
            w.click(id(w, QStringLiteral("&für alle")));
        });
        // Second pass: the distance of column 1 and the alignment of column 2 are changed before
        // the colour dialog opens, so both belong to the pass that is kept.
        dialog([this](TemplateDialog& w) {
            w.typeText(feld(w, QStringLiteral("Abstand vom linken Profilrand"), 1), QStringLiteral("3.5"));
            w.click(id(w, QStringLiteral("&zentriert"), 2));
            // The colour is queued ahead of the click for the same reason as the box answer.
            // 0x112233 is expected back as the components 0x11, 0x22 and 0x33, highest byte first.
            farben.push_back(0x112233u);
            w.click(id(w, QStringLiteral("Textfarbe"), 2));
        });
        // Third pass: 3.5 is still shown, and the 8 typed now is discarded, which leaves txtabstd2
        // at its 1.25.
        dialog([](TemplateDialog& w) {
            EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("Abstand vom linken Profilrand"), 1)), 3.5, 1e-9);
            w.typeText(feld(w, QStringLiteral("Abstand vom linken Profilrand"), 2), QStringLiteral("8"));
            w.click(id(w, kAbbruch));
        });
    });
    EXPECT_EQ(kastentexte(), QStringList{QStringLiteral("Einstellungen für alle übernehmen ?")});
    const rks& p = *bohrprofile[1];
    EXPECT_DOUBLE_EQ(p.txtabstd1, 3.5);
    EXPECT_EQ(p.txtlmr2, 1);
    EXPECT_EQ(p.textli_2_txtfarbe, (rcolor_ext{0x11, 0x22, 0x33}));
    EXPECT_DOUBLE_EQ(p.txtabstd2, 1.25) << "the last pass was cancelled";
    EXPECT_DOUBLE_EQ(txtabstd1standard, 3.5) << "the pass before the colour dialog set the preset";
    // The "ja" of the first pass has no effect without a final "&OK", so profile 2 must still
    // equal the copy taken at the start.
    const rks& q = *bohrprofile[2];
    EXPECT_DOUBLE_EQ(q.txtabstd1, anderer.txtabstd1);
    EXPECT_EQ(q.txtlmr2, anderer.txtlmr2);
    EXPECT_EQ(q.textli_2_txtfarbe, anderer.textli_2_txtfarbe);
}

// Answering "nein" to "&für alle" copies nothing; answering "ja" copies
// every side-text setting, but neither the open bottom nor the entries.
TEST_F(GrunddatenPruefEinstellungen, ForAllCopiesOnlyAfterYes)
{
    for (const int antwort : {2, 1}) {
        SCOPED_TRACE(antwort);
        // The first round has changed the document. Marking it as saved lets the second round
        // start a new one without a question about unsaved data.
        datengesichert = true;
        ausfuehren(101);
        profileanlegen(2);
        rks& q = *bohrprofile[2];
        q.unten_auf = 6;
        // Copied after unten_auf was set, so it holds the exact state of profile 2 before the
        // dialog.
        const rkswerte anderer = q;
        immenue(1, kTexteLinks, [&] {
            dialog([this, antwort](TemplateDialog& w) {
                boxantworten.push_back(antwort);
                w.click(id(w, QStringLiteral("&für alle")));
            });
            dialog([](TemplateDialog& w) {
                // These settings are made after the question was answered and still have to reach
                // profile 2 after "ja": the copy is made from the values confirmed with "&OK", not
                // from those at the time of the answer.
                w.typeText(feld(w, QStringLiteral("Abstand vom linken Profilrand"), 2), QStringLiteral("2.75"));
                w.click(id(w, QStringLiteral("&rechtsbündig"), 1));
                w.click(id(w, QStringLiteral("+ a&bs. Höhe"), 2));
                w.click(id(w, kOK));
            });
        });
        const rks& p = *bohrprofile[1];
        EXPECT_DOUBLE_EQ(p.txtabstd2, 2.75);
        EXPECT_EQ(p.txtlmr1, 2);
        EXPECT_EQ(p.arttxtabshoehe2, 2);
        // 2 is "nein", so profile 2 must equal its copy. With 1 it must carry the new values and
        // also the colours of profile 1, which were not touched in the dialog.
        if (antwort == 2) {
            EXPECT_DOUBLE_EQ(q.txtabstd2, anderer.txtabstd2);
            EXPECT_EQ(q.txtlmr1, anderer.txtlmr1);
            EXPECT_EQ(q.arttxtabshoehe2, anderer.arttxtabshoehe2);
        } else {
            EXPECT_DOUBLE_EQ(q.txtabstd2, 2.75);
            EXPECT_EQ(q.txtlmr1, 2);
            EXPECT_EQ(q.arttxtabshoehe2, 2);
            EXPECT_EQ(q.txtlifarbe1, p.txtlifarbe1);
            EXPECT_EQ(q.textli_2_txtfarbe, p.textli_2_txtfarbe);
        }
        EXPECT_EQ(q.unten_auf, 6) << "the open bottom is no side-text setting";
        EXPECT_EQ(q.txtli1[1].txtli, anderer.txtli1[1].txtli);
        EXPECT_EQ(q.txtct1, anderer.txtct1);
    }
}

// The label boxes reach the drawn log: plain depths against absolute
// heights, and the alignment of the name above the column.
TEST_F(GrunddatenPruefEinstellungen, DepthAndNameSettingsChangeTheDrawnLog)
{
    profileanlegen(1);
    rks& p = *bohrprofile[1];
    // 0 labels the layers with plain depths. This has to be set before the first trace, as the
    // test compares the sheet before and after the change to absolute heights.
    p.artabshoeherks = 0;
    p.unten_auf = 6;
    zumzeichnen(1);
    const QString tiefen = bildtexte(szenentrace());
    ASSERT_TRUE(tiefen.contains(QStringLiteral("4.37"))) << tiefen.toStdString();
    // 7.63 is the level of the profile's end, 12.00 - 4.37. It must be absent now so that finding
    // it after the dialog means something.
    EXPECT_FALSE(tiefen.contains(QStringLiteral("7.63"))) << "no absolute height yet";
    immenue(1, kTiefen, [&] {
        dialog([](TemplateDialog& w) {
            w.click(id(w, QStringLiteral("&nur abs. Höhe")));
            w.click(id(w, kOK));
        });
    });
    const QString hoehenbild = szenentrace();
    const QString hoehen = bildtexte(hoehenbild);
    EXPECT_TRUE(hoehen.contains(QStringLiteral("7.63"))) << "the end is labelled by its level";
    EXPECT_FALSE(hoehen.contains(QStringLiteral("4.37"))) << "and not by its depth";

    immenue(1, kBezHoehe, [&] {
        dialog([](TemplateDialog& w) {
            w.selectItem(antwort::liste(w), 2);
            w.click(id(w, kOK));
        });
    });
    // The list index 2 is stored as the leading "3" of the text, counted from 1.
    EXPECT_TRUE(p.artbezeichnunghoehe.startsWith(QStringLiteral("3 #")));
    // Compared by the whole trace, since a new alignment moves the name but leaves its wording as
    // it is.
    EXPECT_NE(szenentrace(), hoehenbild) << "the name is aligned left";
}
