// The sheet format, the hatching table, the soil patterns and the named pens
// as the user meets them in the running program: "Blattformat" (318),
// "Stifte ändern" (505), the bitmap editor (516) and the hatching editor
// (517) answered as a person would, the document saved and opened again by
// a program started anew, the settings file saved and loaded (509, 510),
// and the ".srf" and ".bit" files the program reads at start and through
// its editors, good, damaged and over their limits.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/einstellungen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sheet/abbildung.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/blattformat.h"
#include "graphics/boden.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "graphics/quorstif.h"
#include "graphics/schraffur.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/printer.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/sheet/blattansicht.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"
#include "tests/graphics/tabelleneditor.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

using platform::TemplateDialog;
using tabelleneditor::an;
using tabelleneditor::bodenzeile;
using tabelleneditor::feldnach;
using tabelleneditor::s;
using tabelleneditor::schraffurzeile;
using tabelleneditor::zeilenknopf;

namespace
{

// Command numbers as handed to befehlausfuehren, which runs them as the menu would; kNeu goes to
// befehlohnedokument instead, because at that moment no document is open yet.
constexpr int kNeu = 101;
constexpr int kOeffnen = 102;
constexpr int kSpeichernunter = 105;
constexpr int kRueckgaengig = 201;
constexpr int kBlattformat = 318;
constexpr int kStifte = 505;
constexpr int kEinstellungenspeichern = 509;
constexpr int kEinstellungenladen = 510;
constexpr int kBitmaps = 516;
constexpr int kSchraffuren = 517;

// The picture the pattern tests copy into their folders. Entries that have loaded it are expected
// to be 8 wide and 4 high, so a width of 8 stands for "loaded" and 0 for "no picture" throughout
// the tests below.
const QString kKachel = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");

/// The lines of a text file, without their line ends.
QStringList zeilen(const QByteArray& daten)
{
    // Latin-1 turns each byte into exactly one character, so the byte 0xfc in a table file
    // compares equal to the "ü" of a QString. Splitting at the line feed leaves the carriage
    // return on each line, which is why it is cut off afterwards.
    QStringList z = QString::fromLatin1(daten).split(QLatin1Char('\n'));
    for (QString& l : z)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // The line feed that ends the file leaves one empty piece behind it. Just that one is dropped,
    // so sizes count real lines: a hatching file gives 52. A blank line before it stays, and the
    // ".bit" test needs this, since its last line is the empty picture name of entry 99.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// The control that reads `text`; a failure when there is none.
int knopf(TemplateDialog& d, const QString& text)
{
    // A function that returns a value cannot use the ASSERT macros, so a missing control is
    // recorded as a failure and 0 is returned; the caller goes on with 0 as the control number.
    const int id = steuerelement(d, text);
    EXPECT_NE(id, 0) << "no control " << s(text) << " in " << s(d.title());
    return id;
}

/// Answers the next colour dialog with `rgb` (0: cancels it).
void farbe(quint32 rgb, QString* titel = nullptr)
{
    // Responders are used up in the order they were queued, so this call must stand between the
    // answer that opens the colour dialog and the answer for the dialog that comes back after it.
    // `titel` is written only when the dialog runs and must still exist then. As 0 means cancel,
    // black cannot be chosen through this helper.
    platform::queueResponder([rgb, titel](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " " << s(r.text);
        // EXPECT_EQ does not leave the function. Without this return a dialog of another kind
        // would have its object cast to a ColorDialogRequest.
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        // The request belongs to the running dialog: the caption is read from it and the chosen
        // colour written back into it. The result 1 then means accepted, 0 cancelled.
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        if (titel)
            *titel = q.caption;
        if (rgb == 0)
            return 0;
        q.rgb = rgb;
        return 1;
    });
}

/// The program started with a configuration folder (the program folder)
/// of the test's own and a new, empty document.
class Blattformatpruefung : public ::testing::Test
{
  protected:
    // The order matters: the folders exist first, then the configuration folder is set, then
    // vorbereiten lays files into it, and only then does the program start and read them. A
    // fixture whose files have to be there at the start overrides vorbereiten, not SetUp.
    void SetUp() override
    {
        // Two separate folders: one the program takes for its own, one for the documents and table
        // files a test writes. Both get a closing slash because file names are simply appended to
        // them.
        programmordner = platform::newTestFolder();
        if (!programmordner.endsWith(QLatin1Char('/')))
            programmordner += QLatin1Char('/');
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        platform::setConfigFolderForTests(programmordner);
        // SetUp runs on the finished object, so this call reaches the override of a derived
        // fixture; from a constructor it would not.
        vorbereiten();
        // What the start shows is noted and closed.
        for (int i = 0; i < 4; ++i)
            antworten(&start, QString());
        // Up to four boxes at the start are noted in `start`. The answers left over are cleared at
        // once, or they would answer the first dialogs of the test itself and would count as
        // unused in TearDown.
        programmstarten({});
        platform::clearResponders();
        laeuft = true;
        if (!mitdokument())
            return;
        // The tests that only look at what the start has read end SetUp before this line, so that
        // a new document cannot touch the tables.
        befehlohnedokument(kNeu);
        ASSERT_FALSE(keindokument);
        // The fresh document counts as saved, so a test can tell from datengesichert turning false
        // that a command has marked it as changed.
        datengesichert = true;
    }
    void TearDown() override
    {
        // The check comes before the clearing. An answer still queued means that a dialog the test
        // expected never appeared, which would otherwise go unnoticed. Tests that queue answers
        // for boxes that may or may not come therefore clear the queue themselves after the
        // command.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        if (laeuft)
            programmabbauen();
    }
    /// Files the program finds in its folder at start (before SetUp starts it).
    virtual void vorbereiten() {}
    /// A new document is begun after the start.
    virtual bool mitdokument() { return true; }

    /// "Speichern unter" into `name` of the test's folder; the file's bytes.
    QByteArray speichern(const QString& name)
    {
        // The answer has to be queued before the command runs, because the command asks for the
        // file name in a modal dialog and returns only when everything is done. The file is read
        // back from disk, so the tests see the bytes as written.
        antwort::dateiwaehlen(ordner + name);
        befehlausfuehren(kSpeichernunter);
        EXPECT_TRUE(datengesichert) << "the save did not succeed";
        return lies(ordner + name);
    }
    /// Ends the program and starts it anew with the document `name`; the
    /// boxes shown at start are noted.
    Protokoll neustart(const QString& name, bool mussoeffnen = true)
    {
        // Answers from before must not reach the boxes of the new start. The program is then taken
        // down and started with the full path as its argument. A test that expects the document
        // may be refused passes false for `mussoeffnen` and looks at keindokument itself.
        platform::clearResponders();
        programmabbauen();
        // Kept in step with the program, so that TearDown takes it down only when it is running.
        laeuft = false;
        Protokoll p;
        for (int i = 0; i < 4; ++i)
            antworten(&p, QString());
        programmstarten({ordner + name});
        laeuft = true;
        platform::clearResponders();
        if (mussoeffnen)
            EXPECT_FALSE(keindokument) << "the document was not opened";
        return p;
    }
    /// The sheet dialog answered by `wie`; every box after it is noted and
    /// closed, and a dialog shown again is cancelled.
    Protokoll blattformat(const std::function<void(TemplateDialog&)>& wie, const QString& schliessen)
    {
        // `wie` fills in the dialog and `schliessen` names the button that ends it. Both go into
        // one queued answer, and the command then runs to its end before the notes are returned.
        Protokoll p;
        antworten(&p, schliessen, wie);
        befehlausfuehren(kBlattformat);
        return p;
    }

    // Both folder names end in a slash. `start` keeps the boxes seen during SetUp, for the
    // fixtures that lay a damaged or incomplete file into the program folder.
    QString programmordner, ordner;
    bool laeuft = false;
    Protokoll start;
};

/// The boxes among what was shown: neither file nor colour dialogs nor the
/// dialogs of the commands themselves.
std::vector<Gezeigt> boxen(const Protokoll& p)
{
    // The commands' own dialogs are told apart by their exact titles. "Info Schraffuren" is not in
    // the list and so counts as a box. What remains is what the program said of its own accord, so
    // an empty result means that it raised no objection.
    static const QStringList dialoge{QStringLiteral("Blattformat"), QStringLiteral("Schraffuren"),
                                     QStringLiteral("Bitmaps"), QString::fromUtf8("Stifte ändern")};
    std::vector<Gezeigt> b;
    for (const Gezeigt& g : p)
        if (g.art != platform::ModalKind::FileDialog && g.art != platform::ModalKind::ColorDialog &&
            !dialoge.contains(g.titel))
            b.push_back(g);
    return b;
}

} // namespace

// --- The sheet format ----------------------------------------------------------

TEST_F(Blattformatpruefung, EveryPaperSizeGivesItsHeightAndFactorAndCanBeUndone)
{
    struct Fall {
        const char* knopf;
        double hoehe;
    };
    // A3 and A4 give the same height of 297, so the height alone does not tell which one was
    // chosen. The order puts different heights next to each other, which lets the undo steps at
    // the end be told apart: from A2 (420) back to A3 (297), then to A0 (841).
    const Fall faelle[] = {{"A1-Höhe", 594}, {"A4-Höhe", 297}, {"A0-Höhe", 841}, {"A3-Höhe", 297}, {"A2-Höhe", 420}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        // Set again in each round, since the round before has left it false and the check below
        // would then prove nothing.
        datengesichert = true;
        // The count is taken before the dialog, so that each confirmed choice is seen to add
        // exactly one undo step, however many there are already.
        const int schritte = rueckgaengig->anzahlundo();
        const Protokoll p = blattformat(
            [&f](TemplateDialog& d) { d.click(knopf(d, QString::fromUtf8(f.knopf))); }, QStringLiteral("&OK"));
        EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
        EXPECT_DOUBLE_EQ(blatthoehe, f.hoehe);
        EXPECT_DOUBLE_EQ(blattfaktor, f.hoehe / 297.0);
        EXPECT_FALSE(datengesichert) << "the changed sheet is not marked unsaved";
        EXPECT_EQ(rueckgaengig->anzahlundo(), schritte + 1);
    }
    // The next opening shows the choice and the height it stands for.
    blattformat(
        [](TemplateDialog& d) {
            // The last round chose A2, and the sheet was confirmed with it. This opening is
            // cancelled and must add no undo step, otherwise the first undo below would not lead
            // to 297.
            EXPECT_TRUE(d.isChecked(knopf(d, QStringLiteral("A2-Höhe"))));
            EXPECT_FALSE(d.isChecked(knopf(d, QStringLiteral("selbstdefiniert [mm]:"))));
        },
        QStringLiteral("&Abbruch"));

    // Undo takes the sheet back one choice at a time.
    befehlausfuehren(kRueckgaengig);
    // The first undo takes back A2 and leaves the 297 of A3; the second takes back A3 and leaves
    // the 841 of A0, with the factor 841 / 297 restored along with the height.
    EXPECT_DOUBLE_EQ(blatthoehe, 297);
    befehlausfuehren(kRueckgaengig);
    EXPECT_DOUBLE_EQ(blatthoehe, 841);
    EXPECT_DOUBLE_EQ(blattfaktor, 841.0 / 297.0);
}

// Compares the sheet values and also the whole document as bytes, so that a change in a value not
// named here shows as well.
TEST_F(Blattformatpruefung, CancelChangesNothingWhateverWasTyped)
{
    const QByteArray vorher = dokumentbytes();
    const int schritte = rueckgaengig->anzahlundo();
    const Protokoll p = blattformat(
        [](TemplateDialog& d) {
            d.click(knopf(d, QStringLiteral("A0-Höhe")));
            d.typeText(feldnach(d, QStringLiteral("links =")), QStringLiteral("40"));
            // 99 lies above the limit of 50 for a margin. Cancelled, it must not even be checked:
            // the test expects no refusal box.
            d.typeText(feldnach(d, QStringLiteral("oben =")), QStringLiteral("99"));
            // The lower fold mark is on in a new document, so this click switches it off in the
            // dialog; mitknickunten must still be JA afterwards.
            d.click(knopf(d, QStringLiteral("unten  [mm]:")));
        },
        QStringLiteral("&Abbruch"));
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
    EXPECT_DOUBLE_EQ(blatthoehe, 297);
    EXPECT_DOUBLE_EQ(blattrandlinks, 25);
    EXPECT_EQ(mitknickunten, JA);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(rueckgaengig->anzahlundo(), schritte);
    EXPECT_EQ(dokumentbytes(), vorher);
}

// The first part runs one typed height per dialog, the second mixes good and bad values in a
// single one. A value out of range is refused on its own and does not hold back the others, unlike
// text that is no number, which stops the whole dialog.
TEST_F(Blattformatpruefung, TypedHeightsAndMarginsOutOfRangeAreRefusedOneByOne)
{
    struct Fall {
        const char* name;
        const char* hoehe;
        bool angenommen;
    };
    const Fall faelle[] = {{"104.9 too small", "104.9", false}, {"105 the smallest", "105", true},
                           {"2400 the largest", "2400", true},   {"2400.01 too large", "2400.01", false},
                           {"a negative height", "-297", false}, {"a height in between", "1000.5", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The old height differs from round to round, because accepted values stay. It runs 297,
        // 297, 105, 2400, 2400, 2400 at the start of the rounds, so 2400.01 and -297 must both
        // leave 2400 standing.
        const double alt = blatthoehe;
        Protokoll p;
        antworten(&p, QStringLiteral("&OK"), [&f](TemplateDialog& d) {
            // From the second round on the user-defined choice may already be set. The click must
            // then leave it set, which the check that the edit is enabled confirms before anything
            // is typed.
            d.click(knopf(d, QStringLiteral("selbstdefiniert [mm]:")));
            EXPECT_TRUE(d.isEnabled(feldnach(d, QStringLiteral("selbstdefiniert [mm]:"))));
            d.typeText(feldnach(d, QStringLiteral("selbstdefiniert [mm]:")), QString::fromLatin1(f.hoehe));
        });
        // Queued for accepted heights too, where no box appears and the answer stays unused; hence
        // the clearing after the command, which keeps TearDown from reporting it.
        antworten(&p, QString()); // the refusal, when there is one
        befehlausfuehren(kBlattformat);
        platform::clearResponders();
        if (f.angenommen) {
            EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
            EXPECT_DOUBLE_EQ(blatthoehe, QString::fromLatin1(f.hoehe).toDouble());
            // The factor is the height divided by 297 in the user-defined case as well, for
            // example 2400 / 297 for the largest sheet.
            EXPECT_DOUBLE_EQ(blattfaktor, blatthoehe / 297.0);
        } else {
            EXPECT_EQ(boxen(p).size(), 1u) << verlauf(p);
            EXPECT_DOUBLE_EQ(blatthoehe, alt) << "the old height is kept";
            EXPECT_DOUBLE_EQ(blattfaktor, alt / 297.0);
        }
    }

    // The refusal's words, and the margins of the same run: each in range is
    // applied, each out of range refused with its own box.
    blatthoehe = 297;
    // The rounds above left 1000.5, so the second part puts back height and factor together; set
    // singly they would contradict each other.
    blattfaktor = 1;
    Protokoll p;
    // Each limit is tried from one side: 104.9 is refused, 50 taken, 50.01 refused, 0 taken and
    // -0.01 refused. That makes three boxes, in the order of the fields: height, right margin,
    // lower margin.
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(knopf(d, QStringLiteral("selbstdefiniert [mm]:")));
        d.typeText(feldnach(d, QStringLiteral("selbstdefiniert [mm]:")), QStringLiteral("104.9"));
        d.typeText(feldnach(d, QStringLiteral("links =")), QStringLiteral("50"));
        d.typeText(feldnach(d, QStringLiteral("rechts =")), QStringLiteral("50.01"));
        d.typeText(feldnach(d, QStringLiteral("oben =")), QStringLiteral("0"));
        d.typeText(feldnach(d, QStringLiteral("unten =")), QStringLiteral("-0.01"));
    });
    for (int i = 0; i < 3; ++i)
        antworten(&p, QString());
    befehlausfuehren(kBlattformat);
    platform::clearResponders();
    EXPECT_DOUBLE_EQ(blatthoehe, 297);
    EXPECT_DOUBLE_EQ(blattrandlinks, 50);
    EXPECT_DOUBLE_EQ(blattrandrechts, 8);
    EXPECT_DOUBLE_EQ(blattrandoben, 0);
    EXPECT_DOUBLE_EQ(blattrandunten, 8);
    const auto b = boxen(p);
    ASSERT_EQ(b.size(), 3u) << verlauf(p);
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    // Only the first three texts are compared, as these hold the message; the buttons are checked
    // for all three boxes further down.
    EXPECT_EQ(b[0].texte.mid(0, 3), (QStringList{QStringLiteral("Blatthöhe zu klein oder zu groß !"),
                                       QStringLiteral("(min = 105.00 mm)  bzw. (max = 2400.00 mm)"),
                                       QStringLiteral("Alte Blatthöhe  wird beibehalten.")}))
        << verlauf(p);
    EXPECT_EQ(b[1].texte.mid(0, 3), (QStringList{QStringLiteral("Blattrand rechts zu klein oder zu groß !"),
                                       QStringLiteral("(min = 0) bzw. (max = 50 mm)"),
                                       QStringLiteral("Alter Wert wird beibehalten.")}))
        << verlauf(p);
    EXPECT_EQ(b[2].texte.value(0), QStringLiteral("Blattrand unten zu klein oder zu groß !")) << verlauf(p);
    for (const Gezeigt& g : b)
        EXPECT_EQ(g.knoepfe, QStringList{QStringLiteral("OK")}) << g.alles();
    // The refused height leaves the user-defined choice for the next opening.
    blattformat(
        [](TemplateDialog& d) {
            // Though 104.9 was refused, the choice of a user-defined height was taken over. Its
            // edit shows the height that is really in force, with two decimals.
            EXPECT_TRUE(d.isChecked(knopf(d, QStringLiteral("selbstdefiniert [mm]:"))));
            EXPECT_EQ(d.text(feldnach(d, QStringLiteral("selbstdefiniert [mm]:"))).trimmed(),
                      QStringLiteral("297.00"));
        },
        QStringLiteral("&Abbruch"));
}

TEST_F(Blattformatpruefung, TextThatIsNoNumberIsRefusedBeforeAnythingIsApplied)
{
    // `offen` is set after the click on OK. If the dialog refuses by staying open it becomes true,
    // and the answer then closes the dialog with Abbruch.
    Protokoll p;
    bool offen = false;
    antworten(&p, QStringLiteral("&Abbruch"), [&offen](TemplateDialog& d) {
        d.click(knopf(d, QStringLiteral("selbstdefiniert [mm]:")));
        d.typeText(feldnach(d, QStringLiteral("selbstdefiniert [mm]:")), QStringLiteral("600"));
        d.typeText(feldnach(d, QStringLiteral("links =")), QStringLiteral("zwanzig"));
        d.click(knopf(d, QStringLiteral("&OK")));
        // The user gives up once the dialog has said no.
        offen = !d.isEnded();
    });
    for (int i = 0; i < 2; ++i)
        antworten(&p, QString());
    befehlausfuehren(kBlattformat);
    platform::clearResponders();
    // Either way of refusing will do: the dialog stays open, or a box appears. What counts is that
    // the text is not swallowed silently.
    EXPECT_TRUE(offen || !boxen(p).empty()) << "the text was taken without a word: " << verlauf(p);
    EXPECT_DOUBLE_EQ(blattrandlinks, 25);
    // The 600 typed beside it is a valid height. It must still not be applied, since the bad text
    // in another field stops the dialog as a whole.
    EXPECT_DOUBLE_EQ(blatthoehe, 297) << "nothing of a refused dialog is applied";
    EXPECT_TRUE(datengesichert);
}

// Takes values that differ from those of a new document, so that a value lost in the file shows as
// a default after the restart. The margins 0 and 50 are the two limits, which must pass through
// reading as well.
TEST_F(Blattformatpruefung, SheetMarginsAndFoldMarksSurviveSaveAndReopen)
{
    blattformat(
        [](TemplateDialog& d) {
            d.click(knopf(d, QStringLiteral("A1-Höhe")));
            d.typeText(feldnach(d, QStringLiteral("unten  [mm]:")), QStringLiteral("150"));
            // The right fold mark is off at first and its edit cannot be used until the box is
            // clicked. The lower one is already on, so its value is typed directly.
            d.click(knopf(d, QStringLiteral("rechts  [mm]:")));
            d.typeText(feldnach(d, QStringLiteral("rechts  [mm]:")), QStringLiteral("210.5"));
            d.typeText(feldnach(d, QStringLiteral("links =")), QStringLiteral("30"));
            d.typeText(feldnach(d, QStringLiteral("rechts =")), QStringLiteral("12.5"));
            d.typeText(feldnach(d, QStringLiteral("oben =")), QStringLiteral("0"));
            d.typeText(feldnach(d, QStringLiteral("unten =")), QStringLiteral("50"));
        },
        QStringLiteral("&OK"));
    ASSERT_DOUBLE_EQ(blatthoehe, 594);
    ASSERT_EQ(mitknickrechts, JA);
    // The two outlines are set as globals here, not through the dialog, and must be written and
    // read like the rest. They get opposite values, so that mixing them up would show.
    mitschneidkanten = NEIN;
    mitplotkanten = JA;
    const QByteArray erst = speichern(QStringLiteral("blatt.kzq"));
    ASSERT_FALSE(erst.isEmpty());

    const Protokoll p = neustart(QStringLiteral("blatt.kzq"));
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
    EXPECT_DOUBLE_EQ(blatthoehe, 594);
    EXPECT_DOUBLE_EQ(blattfaktor, 2.0);
    EXPECT_DOUBLE_EQ(blattrandlinks, 30);
    EXPECT_DOUBLE_EQ(blattrandrechts, 12.5);
    EXPECT_DOUBLE_EQ(blattrandoben, 0);
    EXPECT_DOUBLE_EQ(blattrandunten, 50);
    EXPECT_EQ(mitknickunten, JA);
    EXPECT_DOUBLE_EQ(knickunten, 150);
    EXPECT_EQ(mitknickrechts, JA);
    EXPECT_DOUBLE_EQ(knickrechts, 210.5);
    EXPECT_EQ(mitschneidkanten, NEIN);
    EXPECT_EQ(mitplotkanten, JA);

    // The dialog opens on the sheet as it was read, and OK without a change
    // keeps it.
    blattformat(
        [](TemplateDialog& d) {
            // The user-defined edit shows the sheet height also when it came from a paper size,
            // here the 594 of A1.
            EXPECT_EQ(d.text(feldnach(d, QStringLiteral("selbstdefiniert [mm]:"))).trimmed(),
                      QStringLiteral("594.00"));
            EXPECT_EQ(d.text(feldnach(d, QStringLiteral("rechts =")))
                          .trimmed(),
                      QStringLiteral("12.50"));
            EXPECT_TRUE(d.isChecked(knopf(d, QStringLiteral("rechts  [mm]:"))));
        },
        QStringLiteral("&OK"));
    // OK without a change writes every field back through its text. 210.5 survives this because
    // the dialog's two decimals are enough for it.
    EXPECT_DOUBLE_EQ(blatthoehe, 594);
    EXPECT_DOUBLE_EQ(knickrechts, 210.5);

    // Written again, the document is the same.
    const QByteArray wieder = speichern(QStringLiteral("wieder.kzq"));
    // Compared with == inside EXPECT_TRUE, so that a difference prints the message and not two
    // whole documents.
    EXPECT_TRUE(wieder == erst) << "the reopened document is written differently";
}

// The settings are saved while the sheet is A0 and loaded while it is A2. Were the height part of
// the settings file, the result would be 841 and not 420.
TEST_F(Blattformatpruefung, TheSettingsFileLeavesTheSheetAlone)
{
    blattformat([](TemplateDialog& d) { d.click(knopf(d, QStringLiteral("A0-Höhe"))); }, QStringLiteral("&OK"));
    const QString datei = ordner + QStringLiteral("eigen.alg");
    antwort::dateiwaehlen(datei);
    befehlausfuehren(kEinstellungenspeichern);
    ASSERT_TRUE(QFile::exists(datei));
    blattformat([](TemplateDialog& d) { d.click(knopf(d, QStringLiteral("A2-Höhe"))); }, QStringLiteral("&OK"));
    Protokoll p;
    dateiwahl(&p, datei);
    befehlausfuehren(kEinstellungenladen);
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
    EXPECT_DOUBLE_EQ(blatthoehe, 420);
    EXPECT_DOUBLE_EQ(blattfaktor, 420.0 / 297.0);
}

// --- The hatching table ----------------------------------------------------------

TEST_F(Blattformatpruefung, HatchingsEditedInTheEditorTravelWithTheDocument)
{
    Protokoll p;
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        // The first argument of `an` is the column's x position in the dialog and the second the
        // row: 110 is the angle, 160 the spacing, 310 the pen width. If the dialog's layout moves,
        // these numbers have to follow.
        d.typeText(an(110, schraffurzeile(1)), QStringLiteral("45"));  // angle
        d.typeText(an(160, schraffurzeile(1)), QStringLiteral("0"));   // spacing: at least 1
        d.typeText(an(310, schraffurzeile(1)), QStringLiteral("12"));  // pen width: at most 9.9
        d.typeText(an(160, schraffurzeile(3)), QStringLiteral("250")); // spacing: at most 99
        EXPECT_TRUE(d.selectItem(antwort::liste(d, 2), 3));           // entry 2 dotted
        // This button ends the first round of the editor. The colour dialog follows, then the
        // editor opens again, so the answers are queued in that order: editor, colour, editor.
        d.click(zeilenknopf(d, QStringLiteral("Füllfarbe"), schraffurzeile(4)));
    });
    // 0x0a141e holds one colour part per byte, which gives 10, 20 and 30 for entry 4.
    farbe(0x0a141e);
    antworten(&p, QStringLiteral("&fertig"));
    befehlausfuehren(kSchraffuren);
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
    EXPECT_EQ(schraffur.neig[1], 45);
    // Values out of range are pulled to the nearest limit without a box: spacing 0 becomes 1 and
    // 250 becomes 99, while the pen width 12 becomes 9.9.
    EXPECT_EQ(schraffur.abstd[1], 1);
    EXPECT_FLOAT_EQ(schraffur.ipenw[1], 9.9f);
    EXPECT_EQ(schraffur.abstd[3], 99);
    EXPECT_EQ(schraffur.artstrichel[2], 3);
    EXPECT_EQ(schraffur.r[4], 10);
    EXPECT_EQ(schraffur.g[4], 20);
    EXPECT_EQ(schraffur.b[4], 30);
    // A colour chosen in the editor is what area code 804 fills with.
    quint8 r = 0, g = 0, b = 0;
    schraffur.holergb(4, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{10, 20, 30}));

    const QByteArray erst = speichern(QStringLiteral("schraffur.kzq"));
    const QStringList z = zeilen(erst);
    // The block: the count 50, then the entries in the settings-file form.
    const qsizetype i = z.indexOf(QStringLiteral("4 9.90 0 45 1 0 225 225 225"));
    // A line holds length, pen width, kind, angle, spacing, offset and the three colour parts.
    // Entry 1 is found by its changed values, after which entry k stands at i + k - 1. The
    // assertion keeps z[i - 1], the count, within the list.
    ASSERT_GT(i, 0) << "entry 1 is not written as its line";
    EXPECT_EQ(z[i - 1].trimmed(), QStringLiteral("50"));
    EXPECT_EQ(z.value(i + 1), QStringLiteral("4 0.20 3 0 4 0 225 225 225"));
    EXPECT_EQ(z.value(i + 3), QStringLiteral("4 0.50 3 0 4 0 10 20 30"));
    EXPECT_EQ(z.value(i + 49), QStringLiteral("4 0.20 1 40 4 0 225 225 225"));

    // A program started anew with the document has the document's table, not
    // its own.
    neustart(QStringLiteral("schraffur.kzq"));
    // The new start puts the program's own table in place first, so these values show that the
    // document's table replaces it, down to entry 50.
    EXPECT_EQ(schraffur.neig[1], 45);
    EXPECT_EQ(schraffur.abstd[1], 1);
    EXPECT_FLOAT_EQ(schraffur.ipenw[1], 9.9f);
    EXPECT_EQ(schraffur.artstrichel[2], 3);
    EXPECT_EQ(schraffur.abstd[3], 99);
    EXPECT_EQ(schraffur.r[4], 10);
    EXPECT_EQ(schraffur.neig[50], 40);
}

TEST_F(Blattformatpruefung, TheEditorSavesAndLoadsHatchingFiles)
{
    // Entry 7 gets values in four different columns, so that columns swapped in writing or reading
    // would be noticed.
    schraffur.neig[7] = 75;
    schraffur.dabstd[7] = 3;
    schraffur.laengestrichel[7] = 12;
    schraffur.r[7] = 1;
    const QString datei = ordner + QStringLiteral("eigene.srf");
    Protokoll p;
    antworten(&p, QStringLiteral("&speichern"));
    dateiwahl(&p, datei);
    antworten(&p, QStringLiteral("&fertig"));
    befehlausfuehren(kSchraffuren);
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
    const QStringList z = zeilen(lies(datei));
    // Title, headings and 50 entries make 52 lines. Entry k therefore stands at z[k + 1], entry 7
    // at z[8].
    ASSERT_EQ(z.size(), 52) << s(z.join(QLatin1Char('|')));
    EXPECT_EQ(z[0], QStringLiteral("SCHRAFFUREN fuer QUOR"));
    EXPECT_EQ(z[1].trimmed(), kSchraffurKopf);
    EXPECT_EQ(z[2], QStringLiteral("4 0.20 0 0 4 0 225 225 225"));
    EXPECT_EQ(z[8], QStringLiteral("12 0.20 2 75 4 3 1 225 225"));

    // Changed in the program, then loaded back from the file.
    schraffur.neig[7] = 5;
    // Three values are changed after the save, one of them in the last entry. Loading must bring
    // all of them back, spacing 77 to 4, so the whole table is replaced and not merely entry 7.
    schraffur.r[7] = 200;
    schraffur.abstd[50] = 77;
    Protokoll q;
    antworten(&q, QStringLiteral("&laden"));
    dateiwahl(&q, datei);
    // The editor opens again after loading. Its edits must show the new table, because fertig
    // would otherwise carry stale texts back into it.
    antworten(&q, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        // The first page shows what was read.
        EXPECT_EQ(d.text(an(110, schraffurzeile(7))).trimmed(), QStringLiteral("75"));
    });
    befehlausfuehren(kSchraffuren);
    EXPECT_TRUE(boxen(q).empty()) << verlauf(q);
    EXPECT_EQ(schraffur.neig[7], 75);
    EXPECT_EQ(schraffur.r[7], 1);
    EXPECT_EQ(schraffur.abstd[50], 4);
}

// Each file fails in another way: wrong title, nothing at all, a letter in a number, missing
// columns, one entry too many. For all of them the same must hold: exactly one box, and a table
// that is untouched.
TEST_F(Blattformatpruefung, DamagedHatchingFilesAreRefusedAndTheTableStays)
{
    const QByteArray kopf = "SCHRAFFUREN fuer QUOR\r\nLänge  Stbr  Art Winkel Abstd dAbstd r    g    b\r\n";
    QByteArray einundfuenfzig = kopf;
    for (int i = 0; i < 51; ++i)
        einundfuenfzig += "6 0.30 1 15 5 1 9 9 9\r\n";
    struct Fall {
        const char* name;
        QByteArray inhalt;
    };
    const Fall faelle[] = {
        {"another kind of file", "BITMAPS für QUOR\r\n255  255  255  5\r\n\r\n"},
        {"an empty file", ""},
        {"a letter for a number", kopf + "6 0.30 1 x5 5 1 9 9 9\r\n"},
        {"a line cut short", kopf + "6 0.30 1 15\r\n"},
        {"51 entries", einundfuenfzig},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // nullen puts the defaults back, and the angle 33 is a mark that none of the files holds.
        // A table half read from "6 0.30 1 15 5 1 9 9 9" would show 15 for it, and colour 9 where
        // 225 belongs.
        schraffur.nullen();
        schraffur.neig[1] = 33;
        const QString datei = ordner + QStringLiteral("kaputt.srf");
        schreibe(datei, f.inhalt);
        Protokoll p;
        antworten(&p, QStringLiteral("&laden"));
        dateiwahl(&p, datei);
        antworten(&p, QString()); // the refusal
        antworten(&p, QStringLiteral("&fertig"));
        befehlausfuehren(kSchraffuren);
        platform::clearResponders();
        const auto b = boxen(p);
        ASSERT_EQ(b.size(), 1u) << "one refusal: " << verlauf(p);
        // For 51 entries only the number of boxes is checked, not their wording.
        if (f.inhalt != einundfuenfzig)
            EXPECT_TRUE(b[0].enthaelt(QStringLiteral("Datei ungeeignet !"))) << b[0].alles();
        EXPECT_EQ(schraffur.neig[1], 33);
        EXPECT_EQ(schraffur.ipenw[1], 0.2f);
        EXPECT_EQ(schraffur.r[1], 225);
        EXPECT_EQ(schraffur.abstd[2], 4);
    }
}

// Starts the program with a good hatching file in its folder and begins no document, so the tests
// see the table just as the start left it.
class Blattformatpruefungmitsrf : public Blattformatpruefung
{
  protected:
    void vorbereiten() override
    {
        // Only two entries are given, the second with a negative angle. The columns are length,
        // pen width, kind, angle, spacing, offset and colour, as the heading line names them.
        schreibe(programmordner + QStringLiteral("VRD-LAMINORViewer.srf"),
                 "SCHRAFFUREN fuer QUOR\r\nLänge  Stbr  Art Winkel Abstd dAbstd r    g    b\r\n"
                 "8 0.35 2 60 6 2 10 20 30\r\n"
                 "5 1.00 3 -15 7 0 40 50 60\r\n");
    }
    bool mitdokument() override { return false; }
};

TEST_F(Blattformatpruefungmitsrf, TheProgramsHatchingFileIsReadSilentlyAtStart)
{
    EXPECT_EQ(schraffur.neig[1], 60);
    EXPECT_EQ(schraffur.abstd[1], 6);
    EXPECT_EQ(schraffur.dabstd[1], 2);
    EXPECT_EQ(schraffur.laengestrichel[1], 8);
    EXPECT_EQ(schraffur.artstrichel[1], 2);
    EXPECT_FLOAT_EQ(schraffur.ipenw[1], 0.35f);
    EXPECT_EQ(schraffur.r[1], 10);
    EXPECT_EQ(schraffur.neig[2], -15);
    EXPECT_EQ(schraffur.b[2], 60);
    // The entries the file does not have keep their defaults.
    EXPECT_EQ(schraffur.neig[3], 0);
    // Defaults differ from entry to entry, kind 2 for entry 3 and angle 40 for entry 50, so a
    // table merely filled with zeros would not pass.
    EXPECT_EQ(schraffur.artstrichel[3], 2);
    EXPECT_EQ(schraffur.neig[50], 40);
}

// Starts the program with a file whose first entry is good and whose second is not: "1,00" has a
// comma where the format wants a point.
class Blattformatpruefungmitkaputtersrf : public Blattformatpruefung
{
  protected:
    void vorbereiten() override
    {
        schreibe(programmordner + QStringLiteral("VRD-LAMINORViewer.srf"),
                 "SCHRAFFUREN fuer QUOR\r\nLänge  Stbr  Art Winkel Abstd dAbstd r    g    b\r\n"
                 "8 0.35 2 60 6 2 10 20 30\r\n"
                 "5 1,00 3 -15 7 0 40 50 60\r\n");
    }
    bool mitdokument() override { return false; }
};

// The first entry of the file could be read as it stands, with angle 60 and colour 10. It must not
// be taken, because the table is read whole or not at all. The program may keep quiet about it; if
// it does show a box, that box must be the usual refusal.
TEST_F(Blattformatpruefungmitkaputtersrf, ADamagedHatchingFileAtStartLeavesTheDefaults)
{
    // The program started; the table is not half read.
    EXPECT_EQ(schraffur.neig[1], 0);
    EXPECT_EQ(schraffur.abstd[1], 4);
    EXPECT_EQ(schraffur.r[1], 225);
    EXPECT_EQ(schraffur.neig[2], 0);
    for (const Gezeigt& g : boxen(start))
        EXPECT_TRUE(g.enthaelt(QStringLiteral("Datei ungeeignet !"))) << g.alles();
}

// --- The soil patterns -----------------------------------------------------------

TEST_F(Blattformatpruefung, SoilPatternsChosenInTheEditorTravelWithTheDocument)
{
    const QString muster = boden.musterordner();
    // The pattern folder need not exist in a new program folder, so it is made before the picture
    // is copied into it.
    ASSERT_TRUE(QDir().mkpath(muster));
    ASSERT_TRUE(QFile::copy(kKachel, muster + QStringLiteral("Lehm.png")));
    Protokoll p;
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        // A click on the picture column, x 250, opens the file dialog and ends this round of the
        // editor; the next answer meets the editor reopened with the chosen name.
        d.click(an(250, bodenzeile(1))); // the picture of entry 1
    });
    dateiwahl(&p, muster + QStringLiteral("Lehm.png"));
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        // Control numbers in the dialog are the index in mydiajobu plus 100, hence the
        // subtraction. The name is shown in small letters and filled up with blanks, though the
        // file is called "Lehm.png".
        EXPECT_EQ(mydiajobu->control(an(250, bodenzeile(1)) - 100).stri, QStringLiteral("lehm.png     "));
        d.click(an(130, bodenzeile(2))); // entry 2 stretched
        d.click(zeilenknopf(d, QStringLiteral("Farbe"), bodenzeile(3)));
    });
    farbe(0x6e7882);
    antworten(&p, QStringLiteral("&fertig"));
    befehlausfuehren(kBitmaps);
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
    ASSERT_EQ(boden.dateiname[1], QStringLiteral("lehm.png"));
    EXPECT_EQ(boden.breite[1], 8);
    // NEIN means that the picture is stretched, JA that it is repeated as a pattern. In the files
    // this is the last number of the colour line, 6 for stretched and 5 for repeated.
    EXPECT_EQ(boden.muster[2], NEIN);
    EXPECT_EQ(boden.r[3], 0x6e);
    EXPECT_EQ(boden.g[3], 0x78);
    EXPECT_EQ(boden.b[3], 0x82);

    const QByteArray erst = speichern(QStringLiteral("boden.kzq"));
    const QStringList z = zeilen(erst);
    const qsizetype i = z.indexOf(QStringLiteral("lehm.png"));
    // An entry takes two lines, colours and then picture name. With the name of entry 1 at i, its
    // colours stand at i - 1, the count 99 at i - 2, and the colours of entries 2 and 3 at i + 1
    // and i + 3.
    ASSERT_GT(i, 1) << "the picture name is not in the document";
    EXPECT_EQ(z[i - 2].trimmed(), QStringLiteral("99"));
    EXPECT_EQ(z[i - 1], QStringLiteral("255  255  255  5"));
    EXPECT_EQ(z.value(i + 1), QStringLiteral("255  255  255  6"));
    EXPECT_EQ(z.value(i + 3), QStringLiteral("110  120  130  5"));

    // Opened by a program started anew: the picture is found again (its file
    // is "Lehm.png"), and the patterns and colours are the document's.
    const Protokoll q = neustart(QStringLiteral("boden.kzq"));
    EXPECT_TRUE(boxen(q).empty()) << verlauf(q);
    EXPECT_EQ(boden.dateiname[1], QStringLiteral("lehm.png"));
    // The document holds only the name, so a width of 8 shows that the picture file itself was
    // found and read again.
    EXPECT_EQ(boden.breite[1], 8) << "the picture was not loaded again";
    EXPECT_EQ(boden.hoehe[1], 4);
    EXPECT_EQ(boden.muster[2], NEIN);
    EXPECT_EQ(boden.r[3], 0x6e);
    quint8 r = 0, g = 0, b = 0;
    boden.holergb(3, r, g, b);
    EXPECT_EQ(g, 0x78);

    // With the picture gone the document still opens; the entry loses its
    // picture and nothing else.
    ASSERT_TRUE(QFile::remove(muster + QStringLiteral("Lehm.png")));
    // The document must still open, as neustart checks by default. The name may come back empty or
    // marked with a star; width 0 is what tells that no picture is loaded, while muster and
    // colours are kept.
    neustart(QStringLiteral("boden.kzq"));
    EXPECT_EQ(boden.breite[1], 0);
    EXPECT_TRUE(boden.getdateiname(1).trimmed().isEmpty() || boden.getdateiname(1).contains(QLatin1Char('*')))
        << s(boden.getdateiname(1));
    EXPECT_EQ(boden.muster[2], NEIN);
    EXPECT_EQ(boden.r[3], 0x6e);
}

// A picture name in a document is only a name within the pattern folder. Each case leads to a
// real, readable picture elsewhere, so width 0 cannot come from a file that is not there.
TEST_F(Blattformatpruefung, ADocumentCannotMakeThePatternsReadFilesOutsideTheirFolder)
{
    const QString muster = boden.musterordner();
    ASSERT_TRUE(QDir().mkpath(muster));
    ASSERT_TRUE(QFile::copy(kKachel, muster + QStringLiteral("ton.png")));
    ASSERT_TRUE(QFile::copy(kKachel, programmordner + QStringLiteral("geheim.png")));
    // Only the name is set, no picture is loaded; that is enough to get the line into the
    // document, where the cases below exchange it.
    boden.dateiname[1] = QStringLiteral("ton.png");
    const QByteArray gut = speichern(QStringLiteral("gut.kzq"));
    ASSERT_TRUE(gut.contains("\r\nton.png\r\n") || gut.contains("\nton.png\n"));
    struct Fall {
        const char* name;
        QString eintrag;
    };
    const Fall faelle[] = {
        {"a way up", QStringLiteral("../geheim.png")},
        {"a full path", programmordner + QStringLiteral("geheim.png")},
        {"a way up from inside", QStringLiteral("./../geheim.png")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QByteArray daten = gut;
        // Replacing from the line feed to the carriage return makes sure that the whole line is
        // meant and not a part of a longer name. The line ends themselves stay as they were.
        daten.replace("\nton.png\r", "\n" + f.eintrag.toLatin1() + "\r");
        schreibe(ordner + QStringLiteral("fremd.kzq"), daten);
        neustart(QStringLiteral("fremd.kzq"));
        EXPECT_EQ(boden.breite[1], 0) << "a picture outside the pattern folder was loaded";
        EXPECT_TRUE(boden.cbitmap[1] == nullptr) << "a picture outside the pattern folder was loaded";
    }
}

// Lays a definition file and one picture into the program folder before the start. Of its three
// entries the first has its picture, the second names one that does not exist, and the third has
// none.
class Blattformatpruefungmitbit : public Blattformatpruefung
{
  protected:
    void vorbereiten() override
    {
        // The folder is spelled out from programmordner, as the program has not started yet when
        // this runs.
        const QString muster = programmordner + QStringLiteral("BITMAPS/");
        QDir().mkpath(muster);
        QFile::copy(kKachel, muster + QStringLiteral("ton.png"));
        // This older form has no version in its title and no colours: each entry is the number 6
        // or 5 and then the name. TON.PNG is written in capitals while the file is ton.png, so
        // finding it must not depend on the case.
        schreibe(programmordner + QStringLiteral("VRD-LAMINORViewer.bit"),
                 "BITMAPS f\xfcr QUOR-Programm\r\n"
                 "6\r\nTON.PNG\r\n"
                 "5\r\nfehlt.png\r\n"
                 "5\r\n\r\n");
    }
    bool mitdokument() override { return false; }
};

TEST_F(Blattformatpruefungmitbit, TheDefinitionFileIsReadAtStartAndMissingPicturesAreNamed)
{
    EXPECT_EQ(boden.dateiname[1], QStringLiteral("ton.png"));
    EXPECT_EQ(boden.breite[1], 8);
    EXPECT_EQ(boden.muster[1], NEIN);
    EXPECT_EQ(boden.r[1], 255) << "a format-1 file holds no colours";
    // For the missing picture both the width and the name are cleared, so a name left in the table
    // always belongs to a picture that was loaded.
    EXPECT_EQ(boden.breite[2], 0);
    EXPECT_TRUE(boden.dateiname[2].isEmpty()) << s(boden.dateiname[2]);
    EXPECT_EQ(boden.muster[3], JA);
    const auto b = boxen(start);
    // Exactly one box: the empty name of entry 3 is not a missing picture and must not be
    // reported.
    ASSERT_EQ(b.size(), 1u) << verlauf(start);
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(b[0].enthaelt(QStringLiteral("Bitmap-Datei:"))) << b[0].alles();
    EXPECT_TRUE(b[0].enthaelt(QStringLiteral("fehlt.png"))) << b[0].alles();
    EXPECT_TRUE(b[0].enthaelt(QStringLiteral("nicht vorhanden!"))) << b[0].alles();
}

// Three parts that build on each other: the table is saved, changed and loaded back from the same
// file, and then that file is overwritten with unsuitable content that must leave the loaded table
// alone.
TEST_F(Blattformatpruefung, TheBitmapEditorSavesAndLoadsDefinitionFiles)
{
    const QString muster = boden.musterordner();
    ASSERT_TRUE(QDir().mkpath(muster));
    ASSERT_TRUE(QFile::copy(kKachel, muster + QStringLiteral("sand.png")));
    // ladebitmap fetches the picture and the name is set separately, so both are needed to give
    // the entry the state the editor would leave.
    ASSERT_TRUE(boden.ladebitmap(false, 5, muster + QStringLiteral("sand.png")));
    boden.dateiname[5] = QStringLiteral("sand.png");
    boden.r[5] = 1;
    boden.g[5] = 2;
    boden.b[5] = 3;
    boden.muster[6] = NEIN;
    const QString datei = ordner + QStringLiteral("eigen.bit");
    Protokoll p;
    antworten(&p, QStringLiteral("&speichern"));
    dateiwahl(&p, datei);
    antworten(&p, QStringLiteral("&fertig"));
    befehlausfuehren(kBitmaps);
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
    const QStringList z = zeilen(lies(datei));
    // One title line and two lines for each of the 99 entries. The colours of entry k stand at
    // z[2k - 1] and its name at z[2k], so entry 5 is at 9 and 10 and the colours of entry 6 at 11.
    ASSERT_EQ(z.size(), 1 + 2 * 99);
    EXPECT_EQ(z[0], QString::fromUtf8("BITMAPS für QUOR Version 4.0"));
    EXPECT_EQ(z[9], QStringLiteral("1  2  3  5"));
    EXPECT_EQ(z[10], QStringLiteral("sand.png"));
    EXPECT_EQ(z[11], QStringLiteral("255  255  255  6"));

    // Loaded back: the table is the file's, and every entry it reads starts
    // white.
    boden.r[5] = 99;
    boden.muster[6] = JA;
    // Entry 7 is white in the file. That 42 goes back to 255 shows that entries which were not
    // edited are replaced as well.
    boden.r[7] = 42;
    Protokoll q;
    antworten(&q, QStringLiteral("&laden"));
    dateiwahl(&q, datei);
    antworten(&q, QStringLiteral("&fertig"));
    befehlausfuehren(kBitmaps);
    EXPECT_TRUE(boxen(q).empty()) << verlauf(q);
    EXPECT_EQ(boden.r[5], 1);
    EXPECT_EQ(boden.breite[5], 8);
    EXPECT_EQ(boden.muster[6], NEIN);
    EXPECT_EQ(boden.r[7], 255);

    // A file of another kind, or with more entries than there are, is refused.
    QByteArray zuviele = "BITMAPS f\xfcr QUOR Version 4.0\r\n";
    // 100 entries, one more than the table holds, each with the colour 7. If the file were read up
    // to the limit before being refused, entry 5 would show 7 and not 1.
    for (int i = 0; i < 100; ++i)
        zuviele += "7  7  7  5\r\n\r\n";
    for (const QByteArray& inhalt : {QByteArray("SCHRAFFUREN fuer QUOR\r\n"), zuviele}) {
        schreibe(datei, inhalt);
        boden.r[5] = 1;
        Protokoll k;
        antworten(&k, QStringLiteral("&laden"));
        dateiwahl(&k, datei);
        antworten(&k, QString());
        antworten(&k, QStringLiteral("&fertig"));
        befehlausfuehren(kBitmaps);
        platform::clearResponders();
        const auto b = boxen(k);
        ASSERT_EQ(b.size(), 1u) << verlauf(k);
        EXPECT_TRUE(b[0].enthaelt(QStringLiteral("Datei ungeeignet !"))) << b[0].alles();
        EXPECT_EQ(boden.r[5], 1) << "the table changed";
        // The pictures must survive the refusal too: freeing them before the file has been checked
        // would leave entries with a name and no picture.
        EXPECT_EQ(boden.breite[5], 8) << "the pictures were freed";
    }
}

// --- The named pens and text sizes -----------------------------------------------

namespace
{

/// The width edit of row k of "Stifte ändern" (rows 1..12).
int breitenfeld(TemplateDialog& d, int k)
{
    // The dialog's edits carry no label of their own, so they are counted in the order of the
    // control numbers; the k-th one belongs to row k. With no such row a failure is recorded and 0
    // returned.
    int n = 0;
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Edit && ++n == k)
            return id;
    ADD_FAILURE() << "no width edit " << k;
    return 0;
}

/// The eleven lines of the named pens in a document: the first run of
/// eleven lines that each hold a colour and a real.
QStringList stiftzeilen(const QStringList& z)
{
    // Three whole numbers and then a real with a blank or minus in front, 14 decimals and a
    // four-digit exponent. The width is a float written with more digits than it holds, so 0.4
    // appears as " 4.00000005960464E-0001".
    static const QRegularExpression stift(QStringLiteral("^\\d+ \\d+ \\d+ [ -]\\d\\.\\d{14}E[+-]\\d{4}$"));
    // The block is recognised by its form alone, as the document has no heading for it: the first
    // place where eleven such lines follow each other. The bound i + 11 lets the last possible
    // block still be tried.
    for (qsizetype i = 0; i + 11 <= z.size(); ++i) {
        bool alle = true;
        for (qsizetype k = i; k < i + 11 && alle; ++k)
            alle = stift.match(z[k]).hasMatch();
        if (alle)
            return z.mid(i, 11);
    }
    ADD_FAILURE() << "no block of eleven pen lines";
    // Eleven empty strings and not an empty list, so that callers indexing up to 10 fail in their
    // comparison and do not reach past the end.
    return QStringList(11, QString());
}

} // namespace

// Follows the pens through the dialog, the document and the settings file. The rows of the dialog
// are not the pen numbers: row 2 is pen 10, the cut edges, and row 3 is pen 6, the sheet border.
// In the document pen k is line k - 1 of the block.
TEST_F(Blattformatpruefung, PensWriteTheirLinesAndComeBackFromDocumentAndSettings)
{
    // A fresh document carries the eleven pens, black, 0.4 mm, the cut edges
    // 0.2 mm.
    const QStringList frisch = stiftzeilen(zeilen(speichern(QStringLiteral("frisch.kzq"))));
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(frisch[i], i == 9 ? QStringLiteral("0 0 0  2.00000002980232E-0001")
                                    : QStringLiteral("0 0 0  4.00000005960464E-0001"))
            << "pen " << i + 1;

    // Cut edges red and 0.35 mm wide, the sheet border 1 mm; a colour dialog
    // cancelled changes nothing.
    QString kopf;
    // Each colour button ends the pen dialog, which opens again after the colour dialog. The queue
    // therefore alternates: pens, colour, pens, cancelled colour, pens.
    antwort::imDialog([](TemplateDialog& d) {
        d.typeText(breitenfeld(d, 2), QStringLiteral("0.35"));
        d.click(knopf(d, QStringLiteral("&Schneidkanten")));
    });
    farbe(0xff0000, &kopf);
    antwort::imDialog([](TemplateDialog& d) {
        // The width typed before the colour dialog must still be there when the pens are shown
        // again.
        EXPECT_EQ(d.text(breitenfeld(d, 2)).trimmed(), QStringLiteral("0.35"));
        d.typeText(breitenfeld(d, 3), QStringLiteral("1"));
        d.click(knopf(d, QStringLiteral("&Blattrand")));
    });
    farbe(0);
    antwort::imDialog([](TemplateDialog& d) { d.click(knopf(d, QStringLiteral("&fertig"))); });
    befehlausfuehren(kStifte);
    EXPECT_EQ(kopf, QStringLiteral("Farbe: Schneidkanten"));
    EXPECT_EQ(stifte[10]->getfarbe(), (rcolor_ext{255, 0, 0}));
    EXPECT_FLOAT_EQ(stifte[10]->getbreite(), 0.35f);
    EXPECT_EQ(stifte[6]->getfarbe(), (rcolor_ext{0, 0, 0})) << "a cancelled colour dialog changed the pen";
    // Cancelling the colour dialog drops only the colour; the width typed in the same round is
    // kept.
    EXPECT_FLOAT_EQ(stifte[6]->getbreite(), 1.0f);
    EXPECT_FALSE(datengesichert);

    // The text sizes go with the document into the named fonts.
    schriftgroessetiefen = 27.0;
    schriftgroessebezeichnung = 55.0;
    const QStringList z = stiftzeilen(zeilen(speichern(QStringLiteral("stifte.kzq"))));
    // 0.35 as a float is slightly less than 0.35, and the 14 decimals show it. The text compared
    // must therefore be that of the float, not of the typed number.
    EXPECT_EQ(z[9], QStringLiteral("255 0 0  3.49999994039536E-0001")) << "the cut-edge pen's line";
    EXPECT_EQ(z[5], QStringLiteral("0 0 0  1.00000000000000E+0000")) << "the sheet border's line";

    neustart(QStringLiteral("stifte.kzq"));
    EXPECT_EQ(stifte[10]->getfarbe(), (rcolor_ext{255, 0, 0}));
    EXPECT_FLOAT_EQ(stifte[10]->getbreite(), 0.35f);
    EXPECT_FLOAT_EQ(stifte[6]->getbreite(), 1.0f);
    EXPECT_FLOAT_EQ(stifte[1]->getbreite(), 0.4f);
    EXPECT_EQ(quorschrift(QStringLiteral("Tiefen"))->getrmag(), 27.0);
    EXPECT_EQ(quorschrift(QStringLiteral("Bezeichnung"))->getrmag(), 55.0);

    // Through the settings file as well.
    const QString datei = ordner + QStringLiteral("stifte.alg");
    antwort::dateiwaehlen(datei);
    befehlausfuehren(kEinstellungenspeichern);
    // Both pens are overwritten between saving and loading, so the old values can come only from
    // the settings file.
    stifte[10]->uebergebe(1, 2, 3, 0.1f);
    stifte[6]->setbreite(0.5f);
    Protokoll q;
    dateiwahl(&q, datei);
    befehlausfuehren(kEinstellungenladen);
    EXPECT_TRUE(boxen(q).empty()) << verlauf(q);
    EXPECT_EQ(stifte[10]->getfarbe(), (rcolor_ext{255, 0, 0}));
    EXPECT_FLOAT_EQ(stifte[10]->getbreite(), 0.35f);
    EXPECT_FLOAT_EQ(stifte[6]->getbreite(), 1.0f);
}

TEST_F(Blattformatpruefung, HatchingsComeBackFromTheSettingsFile)
{
    // Values in three columns of an entry in the middle of the table give it a line that occurs
    // nowhere else in the file.
    schraffur.neig[12] = 88;
    schraffur.ipenw[12] = 0.75f;
    schraffur.g[12] = 17;
    const QString datei = ordner + QStringLiteral("schraffur.alg");
    antwort::dateiwaehlen(datei);
    befehlausfuehren(kEinstellungenspeichern);
    const QStringList z = zeilen(lies(datei));
    const qsizetype i = z.indexOf(QStringLiteral("4 0.75 3 88 4 0 225 17 225"));
    // With entry 12 at i, entry 1 stands at i - 11 and the count 50 at i - 12; the assertion makes
    // sure that this index exists.
    ASSERT_GT(i, 11) << "entry 12 is not in the settings file";
    EXPECT_EQ(z[i - 12].trimmed(), QStringLiteral("50"));
    schraffur.nullen();
    Protokoll q;
    dateiwahl(&q, datei);
    befehlausfuehren(kEinstellungenladen);
    EXPECT_TRUE(boxen(q).empty()) << verlauf(q);
    EXPECT_EQ(schraffur.neig[12], 88);
    EXPECT_FLOAT_EQ(schraffur.ipenw[12], 0.75f);
    EXPECT_EQ(schraffur.g[12], 17);
}

// --- Documents from elsewhere ------------------------------------------------------

namespace
{

/// The document's bytes with line `alt` (the first whole line that reads so)
/// replaced by the lines `neu`.
QByteArray ersetzt(const QByteArray& daten, const QString& alt, const QStringList& neu)
{
    // Splitting at the line feed and joining with it again gives back all other bytes unchanged,
    // including the end of the file. The carriage returns stay on the pieces and are left out only
    // for the comparison.
    QList<QByteArray> z = daten.split('\n');
    for (qsizetype i = 0; i < z.size(); ++i) {
        QByteArray l = z[i];
        if (l.endsWith('\r'))
            l.chop(1);
        if (QString::fromLatin1(l) == alt) {
            z.removeAt(i);
            // Inserted from last to first at the same place, which leaves the new lines in their
            // given order. Each gets its own carriage return; the line feed comes from the join.
            for (qsizetype k = neu.size() - 1; k >= 0; --k)
                z.insert(i, neu[k].toLatin1() + "\r");
            return z.join('\n');
        }
    }
    // Without this failure a test would go on with the undamaged document and its later checks
    // would mean nothing.
    ADD_FAILURE() << "no line " << s(alt);
    return daten;
}

} // namespace

// A document may be refused as a whole or opened with a height in the range the dialog accepts,
// 105 to 2400. Both are right; what must not happen is that the written height is simply taken
// over.
TEST_F(Blattformatpruefung, ASheetHeightOutOfRangeInADocumentIsNotTaken)
{
    blattformat(
        [](TemplateDialog& d) {
            // 1234.5 is no paper size, so its line in the document, " 1.23450000000000E+0003", can
            // be found and exchanged without doubt.
            d.click(knopf(d, QStringLiteral("selbstdefiniert [mm]:")));
            d.typeText(feldnach(d, QStringLiteral("selbstdefiniert [mm]:")), QStringLiteral("1234.5"));
        },
        QStringLiteral("&OK"));
    ASSERT_DOUBLE_EQ(blatthoehe, 1234.5);
    const QByteArray gut = speichern(QStringLiteral("gut.kzq"));
    ASSERT_TRUE(zeilen(gut).contains(QStringLiteral(" 1.23450000000000E+0003")));
    for (const char* hoehe : {" 0.00000000000000E+0000", "-2.97000000000000E+0002", " 1.00000000000000E+0009"}) {
        SCOPED_TRACE(hoehe);
        schreibe(ordner + QStringLiteral("fremd.kzq"),
                 ersetzt(gut, QStringLiteral(" 1.23450000000000E+0003"), {QString::fromLatin1(hoehe)}));
        neustart(QStringLiteral("fremd.kzq"), false);
        if (keindokument)
            continue; // refused as a whole
        // The sheet is painted as the program shows it.
        hclientfenster->invalidate();
        // invalidate only marks the window; the painting happens here. The sheet factor is used in
        // it, so a factor of zero, or one that is not finite, would have its effect at this point.
        hclientfenster->paintPending();
        EXPECT_TRUE(std::isfinite(blattfaktor));
        EXPECT_GT(blattfaktor, 0.0);
        EXPECT_GE(blatthoehe, 105.0) << "the sheet took a height the program never accepts";
        EXPECT_LE(blatthoehe, 2400.0) << "the sheet took a height the program never accepts";
    }
}

// The count says how many entries are valid, but the lines behind it are still there. The reader
// has to pass over 40 hatching lines and 94 patterns of two lines each to stay in step with what
// follows.
TEST_F(Blattformatpruefung, ShortTableBlocksInADocumentSkipTheirUnreadLines)
{
    // Marks on both sides of the two shortened counts: hatchings 10 and 11, patterns 5 and 6. The
    // first of each pair must arrive and the second must not.
    schraffur.neig[1] = 61;
    schraffur.neig[10] = 71;
    schraffur.neig[11] = 72;
    boden.r[1] = 11;
    boden.r[5] = 55;
    boden.r[6] = 66;
    // The pens come after both tables in the document. If reading got out of step by a single
    // line, pen 10 would not show these values.
    stifte[10]->uebergebe(1, 2, 3, 0.3f);
    const QByteArray gut = speichern(QStringLiteral("gut.kzq"));
    const QStringList z = zeilen(gut);
    // Each index is that of entry 1, found by its mark, so the count of the block is the line just
    // before it.
    const qsizetype h = z.indexOf(QStringLiteral("4 0.20 0 61 4 0 225 225 225"));
    const qsizetype b = z.indexOf(QStringLiteral("11  255  255  5"));
    ASSERT_GT(h, 0);
    ASSERT_GT(b, 0);
    ASSERT_EQ(z[h - 1].trimmed(), QStringLiteral("50"));
    ASSERT_EQ(z[b - 1].trimmed(), QStringLiteral("99"));

    // The counts say 10 and 5; the lines that follow are all still there.
    QStringList k = z;
    k[h - 1] = QStringLiteral("10");
    k[b - 1] = QStringLiteral("5");
    schreibe(ordner + QStringLiteral("kurz.kzq"), k.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    const Protokoll p = neustart(QStringLiteral("kurz.kzq"));
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
    EXPECT_EQ(schraffur.neig[1], 61);
    EXPECT_EQ(schraffur.neig[10], 71);
    EXPECT_NE(schraffur.neig[11], 72) << "a line beyond the count was read";
    EXPECT_EQ(boden.r[1], 11);
    EXPECT_EQ(boden.r[5], 55);
    EXPECT_NE(boden.r[6], 66) << "an entry beyond the count was read";
    // What follows the blocks is read in step.
    EXPECT_EQ(stifte[10]->getfarbe(), (rcolor_ext{1, 2, 3}));
    EXPECT_FLOAT_EQ(stifte[10]->getbreite(), 0.3f);
}

// The surplus must be reported, whether or not the document then opens. If it does, the pens
// behind the tables prove that the additional lines did not shift the reading.
TEST_F(Blattformatpruefung, TableBlocksOverTheirLimitsInADocumentAreNotMisread)
{
    schraffur.neig[1] = 61;
    boden.r[1] = 11;
    stifte[10]->uebergebe(1, 2, 3, 0.3f);
    const QByteArray gut = speichern(QStringLiteral("gut.kzq"));
    const QStringList z = zeilen(gut);
    const qsizetype h = z.indexOf(QStringLiteral("4 0.20 0 61 4 0 225 225 225"));
    const qsizetype b = z.indexOf(QStringLiteral("11  255  255  5"));
    ASSERT_GT(h, 0);
    ASSERT_GT(b, 0);
    struct Fall {
        const char* name;
        // Each case builds its lines from a fresh copy of z, so the indices h and b stay right
        // although the other case inserts lines.
        std::function<QStringList()> zeilen;
    };
    const Fall faelle[] = {
        {"60 hatchings",
         [&] {
             QStringList k = z;
             k[h - 1] = QStringLiteral("60");
             for (int i = 0; i < 10; ++i)
                 k.insert(h, QStringLiteral("9 0.30 1 5 5 0 1 1 1"));
             return k;
         }},
        {"100 soil patterns",
         [&] {
             QStringList k = z;
             k[b - 1] = QStringLiteral("100");
             // Name first, colours second, both at the same place: the colour line thus ends up
             // before the name, as an entry requires.
             k.insert(b, QStringLiteral("gross.png"));
             k.insert(b, QStringLiteral("7  7  7  5"));
             return k;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schreibe(ordner + QStringLiteral("zuviel.kzq"), f.zeilen().join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        const Protokoll p = neustart(QStringLiteral("zuviel.kzq"), false);
        EXPECT_FALSE(boxen(p).empty()) << "the surplus passed without a word";
        if (keindokument)
            continue;
        // Read at all, the document is read in step.
        EXPECT_EQ(stifte[10]->getfarbe(), (rcolor_ext{1, 2, 3})) << verlauf(p);
        EXPECT_FLOAT_EQ(stifte[10]->getbreite(), 0.3f);
    }
}

// A page has 12 rows and the last one is always full: 50 hatchings end with the page 39 to 50, and
// 99 patterns with 88 to 99. Asking for entry 45 therefore shows it in the middle of a page, not
// in the first row.
TEST_F(Blattformatpruefung, TableEditorsCanBeUndoneAndPageThroughAllEntries)
{
    // "Gehe zu Nr.:" 45 shows the last page, 39 to 50.
    antworten(nullptr, QStringLiteral("&Gehe zu Nr.:"), [](TemplateDialog& d) {
        d.typeText(feldnach(d, QStringLiteral("&Gehe zu Nr.:")), QStringLiteral("45"));
    });
    antworten(nullptr, QStringLiteral("&vor"), [](TemplateDialog& d) {
        EXPECT_EQ(mydiajobu->control(an(10, schraffurzeile(1)) - 100).stri.trimmed(), QStringLiteral("39"));
        EXPECT_EQ(mydiajobu->control(an(10, schraffurzeile(12)) - 100).stri.trimmed(), QStringLiteral("50"));
        // Row 12 of the last page is entry 50. The text is typed before "&vor" is pressed, so
        // turning the page must take it over.
        d.typeText(an(110, schraffurzeile(12)), QStringLiteral("77")); // entry 50
    });
    antworten(nullptr, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        // Forward from the last page stays on it.
        EXPECT_EQ(mydiajobu->control(an(10, schraffurzeile(12)) - 100).stri.trimmed(), QStringLiteral("50"));
    });
    befehlausfuehren(kSchraffuren);
    EXPECT_EQ(schraffur.neig[50], 77);

    // The bitmap editor's last page ends at 99.
    antworten(nullptr, QStringLiteral("&Gehe zu Nr.:"), [](TemplateDialog& d) {
        d.typeText(feldnach(d, QStringLiteral("&Gehe zu Nr.:")), QStringLiteral("99"));
    });
    antworten(nullptr, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        // The rows are labelled with the soil code, 900 plus the number of the pattern, so 999 is
        // entry 99 and 988 is entry 88.
        EXPECT_TRUE(steuerelement(d, QStringLiteral("999")) != 0) << "entry 99 is not shown";
        EXPECT_TRUE(steuerelement(d, QStringLiteral("988")) != 0) << "the last page does not start at 88";
        d.click(an(130, bodenzeile(12))); // entry 99 stretched
    });
    befehlausfuehren(kBitmaps);
    EXPECT_EQ(boden.muster[99], NEIN);

    // Undo takes back the bitmap editor, then the hatching editor.
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(boden.muster[99], JA);
    // The edits of the two editors are separate steps. After the first undo the hatching still has
    // its 77; only the second brings back the default of 40.
    EXPECT_EQ(schraffur.neig[50], 77);
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(schraffur.neig[50], 40);
}

// --- What a soil code paints --------------------------------------------------------

TEST_F(Blattformatpruefung, LayerCodesFillWithTheirHatchingOrPatternColour)
{
    blattansichtsetzen();
    farbfuellungprofile = JA;
    hintergrundfarbeein = NEIN;
    // Entry 5 of each table in a colour of its own; the hatching's lines far
    // apart.
    schraffur.r[5] = 10;
    schraffur.g[5] = 200;
    schraffur.b[5] = 30;
    // With the lines this far apart, hardly any sample point falls on one, and the pixels counted
    // show the fill colour.
    schraffur.abstd[5] = 99;
    boden.r[5] = 200;
    boden.g[5] = 20;
    boden.b[5] = 200;
    // A bore profile is created only if its place is still empty; the reference below needs an
    // existing object.
    if (!bohrprofile[1])
        erzeugerks(1);
    rks& p = *bohrprofile[1];
    setzerksgrundwerte(p);
    p.xpos = 5;
    p.bohrbreite = 3;
    p.myhoehe = 14;
    p.hoehetext = QStringLiteral("14");
    p.bez = QStringLiteral("BK 1");
    reserviereschichten(p, 4);
    p.schct = 4;
    // 805 is hatching 5 and 905 is pattern 5. 851 would be hatching 51, which the table does not
    // have, and 999 is the last pattern.
    const int codes[] = {805, 905, 851, 999};
    for (int j = 1; j <= 4; ++j) {
        // Layers are counted from 1 and `tiefe` is the lower end of a layer. With depths 1 to 4
        // each layer is one unit thick and lies between 14 - j + 1 and 14 - j.
        p.lage(j).tiefe = float(j);
        p.lage(j).ftxt = QString();
        p.lage(j).bodart[1] = codes[j - 1];
    }
    anzbohrprofile = 1;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const platform::Canvas& c = hclientfenster->canvas();
    // The pixels in the middle row of layer j inside the column.
    auto zaehle = [&](int j, quint32 farbe) {
        int n = 0;
        const double y = 14 - (j - 0.5);
        // 29 points between 5 and 8, the two edges of the column left out. For layer 2 they lie at
        // y = 12.5. Points that weltzupixel cannot place in the window are skipped.
        for (int k = 1; k < 30; ++k) {
            int px = 0, py = 0;
            if (!weltzupixel(5 + 3.0 * k / 30, y, px, py))
                continue;
            if (c.pixel(px, py) == farbe)
                ++n;
        }
        return n;
    };
    // The same colours as set above, one byte for each part: 10, 200, 30 and 200, 20, 200. More
    // than 10 of the 29 points must match, which leaves room for hatching lines and outlines.
    constexpr quint32 gruen = 0x0ac81e, lila = 0xc814c8;
    EXPECT_GT(zaehle(1, gruen), 10) << "code 805 does not fill with hatching 5's colour";
    EXPECT_EQ(zaehle(1, lila), 0);
    EXPECT_GT(zaehle(2, lila), 10) << "code 905 does not fill with pattern 5's colour";
    EXPECT_EQ(zaehle(2, gruen), 0);
    // Codes beyond the table's 50 entries paint nothing of either.
    EXPECT_EQ(zaehle(3, gruen) + zaehle(3, lila), 0);
    // Code 999 is pattern 99: white, as every fresh pattern.
    EXPECT_EQ(zaehle(4, gruen) + zaehle(4, lila), 0);
}

// Each case spoils one line of an otherwise good document. The marks 61, 11 and the pen 1 2 3 make
// these lines unique, so that the intended one is exchanged. Whether the document opens is left
// open, but a box must appear.
TEST_F(Blattformatpruefung, DamagedTableAndPenLinesInADocumentAreReported)
{
    schraffur.neig[1] = 61;
    boden.r[1] = 11;
    stifte[10]->uebergebe(1, 2, 3, 0.3f);
    const QByteArray gut = speichern(QStringLiteral("gut.kzq"));
    // 0.3 as a float is written with the digits it really has. The cases below search for exactly
    // this text, so its form is checked first.
    ASSERT_TRUE(zeilen(gut).contains(QStringLiteral("1 2 3  3.00000011920929E-0001")));
    struct Fall {
        const char* name;
        const char* zeile;
        const char* kaputt;
    };
    const Fall faelle[] = {
        {"a letter in a hatching", "4 0.20 0 61 4 0 225 225 225", "4 0.20 0 6x 4 0 225 225 225"},
        {"a soil colour cut short", "11  255  255  5", "11  255"},
        {"a pen without its width", "1 2 3  3.00000011920929E-0001", "1 2 3"},
        {"a pen width that is no number", "1 2 3  3.00000011920929E-0001", "1 2 3 breit"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schreibe(ordner + QStringLiteral("kaputt.kzq"),
                 ersetzt(gut, QString::fromLatin1(f.zeile), {QString::fromLatin1(f.kaputt)}));
        const Protokoll p = neustart(QStringLiteral("kaputt.kzq"), false);
        EXPECT_FALSE(boxen(p).empty()) << "the damaged document was read without a word";
    }
}

// The same rule as for documents, here for a ".bit" file loaded in the editor. Both the relative
// and the full path lead to an existing picture.
TEST_F(Blattformatpruefung, ADefinitionFileCannotNamePicturesOutsideThePatternFolder)
{
    const QString muster = boden.musterordner();
    ASSERT_TRUE(QDir().mkpath(muster));
    ASSERT_TRUE(QFile::copy(kKachel, programmordner + QStringLiteral("geheim.png")));
    ASSERT_TRUE(QFile::copy(kKachel, muster + QStringLiteral("ton.png")));
    const QString datei = ordner + QStringLiteral("fremd.bit");
    // The middle part stands in brackets so that each + has a QByteArray on one side; two plain
    // string literals cannot be added.
    schreibe(datei, "BITMAPS f\xfcr QUOR Version 4.0\r\n"
                    "1  2  3  5\r\n../geheim.png\r\n" +
                        ("4  5  6  5\r\n" + programmordner.toLatin1() + "geheim.png\r\n") +
                        "7  8  9  5\r\nton.png\r\n");
    Protokoll p;
    antworten(&p, QStringLiteral("&laden"));
    dateiwahl(&p, datei);
    for (int i = 0; i < 2; ++i)
        antworten(&p, QString());
    antworten(&p, QStringLiteral("&fertig"));
    befehlausfuehren(kBitmaps);
    platform::clearResponders();
    EXPECT_EQ(boden.breite[1], 0) << "a picture outside the pattern folder was loaded";
    EXPECT_EQ(boden.breite[2], 0) << "a picture outside the pattern folder was loaded";
    // An entry without its picture does not stop the reading: the third is loaded with its colours
    // and its picture.
    EXPECT_EQ(boden.breite[3], 8);
    EXPECT_EQ(boden.r[3], 7);
}

// The file dialog has a second meaning here: rejecting it does not leave the entry as it was but
// removes its picture. Width, bitmap and name all have to go together, while the colour stays.
TEST_F(Blattformatpruefung, APictureIsTakenFromAnEntryWithAufheben)
{
    const QString muster = boden.musterordner();
    ASSERT_TRUE(QDir().mkpath(muster));
    ASSERT_TRUE(QFile::copy(kKachel, muster + QStringLiteral("ton.png")));
    ASSERT_TRUE(boden.ladebitmap(false, 1, muster + QStringLiteral("ton.png")));
    boden.dateiname[1] = QStringLiteral("ton.png");
    boden.r[1] = 9;
    antworten(nullptr, QStringLiteral("&fertig"), [](TemplateDialog& d) { d.click(an(250, bodenzeile(1))); });
    platform::FileDialogRequest gezeigt;
    QString titel;
    platform::queueResponder([&gezeigt, &titel](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        titel = r.title;
        // The request is copied during the dialog, because its texts are compared only after the
        // command has ended.
        if (r.kind == platform::ModalKind::FileDialog)
            gezeigt = *static_cast<platform::FileDialogRequest*>(r.object);
        return 0; // "Aufheben"
    });
    antworten(nullptr, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        EXPECT_TRUE(mydiajobu->control(an(250, bodenzeile(1)) - 100).stri.trimmed().isEmpty())
            << s(mydiajobu->control(an(250, bodenzeile(1)) - 100).stri);
    });
    befehlausfuehren(kBitmaps);
    // The dialog says what its buttons do: cancelling it takes the picture away.
    EXPECT_EQ(gezeigt.caption, QStringLiteral("Grafik-Datei definieren")) << "window title " << s(titel);
    EXPECT_EQ(lesbar(gezeigt.acceptText), QStringLiteral("Zuordnen"));
    EXPECT_EQ(gezeigt.rejectText, QStringLiteral("Aufheben"));
    EXPECT_EQ(boden.breite[1], 0);
    EXPECT_TRUE(boden.cbitmap[1] == nullptr);
    EXPECT_TRUE(boden.dateiname[1].isEmpty()) << s(boden.dateiname[1]);
    EXPECT_EQ(boden.r[1], 9) << "the colour goes with the picture";
    // Saved, the entry has no picture name.
    const QStringList z = zeilen(speichern(QStringLiteral("ohne.kzq")));
    const qsizetype i = z.indexOf(QStringLiteral("9  255  255  5"));
    // The colour 9 finds the entry in the document. Its second line must still be there, only
    // empty, since every entry takes two lines.
    ASSERT_GT(i, 0);
    EXPECT_TRUE(z.value(i + 1).trimmed().isEmpty()) << s(z.value(i + 1));
}

// The info is a dialog of its own, after which the editor opens again. The notes must therefore
// hold three entries: editor, info, editor.
TEST_F(Blattformatpruefung, TheHatchingInfoExplainsTheColumns)
{
    Protokoll p;
    antworten(&p, QStringLiteral("&Info"));
    antworten(&p, QStringLiteral("&OK"));
    antworten(&p, QStringLiteral("&fertig"));
    befehlausfuehren(kSchraffuren);
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Info Schraffuren"));
    for (const char* zeile :
         {"Wink = Neigungswinkel der Schraffur [°]", "Abstd = Abstand zw. den Schraffurlinien [mm]",
          "Vers = Anfangsversatz der Schraffur [mm]", "Läng = Wiederhollänge einer Strichelung [mm]",
          "(nur maßgebend bei Art <> 0)", "Stbr = Stiftbreite der Schraffur [mm]"})
        EXPECT_TRUE(p[1].texte.contains(QString::fromUtf8(zeile))) << zeile << " in " << p[1].alles();
    EXPECT_EQ(p[2].titel, QStringLiteral("Schraffuren")) << "the editor comes back after the info";
}

// The failed save must leave the earlier file byte for byte, so the program may not destroy it
// before the new content is completely written.
TEST_F(Blattformatpruefung, AFullDiskKeepsTheGoodTableFileAndSaysSo)
{
    struct Fall {
        const char* name;
        int befehl;
        const char* titel;
        const char* datei;
    };
    const Fall faelle[] = {{"hatchings", kSchraffuren, "Schraffuren", "eigen.srf"},
                           {"soil patterns", kBitmaps, "Bitmaps", "eigen.bit"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = ordner + QString::fromLatin1(f.datei);
        // A good file first.
        antworten(nullptr, QStringLiteral("&speichern"));
        antwort::dateiwaehlen(datei);
        antworten(nullptr, QStringLiteral("&fertig"));
        befehlausfuehren(f.befehl);
        const QByteArray gut = lies(datei);
        // Well above the limit of 100 bytes set below, so that the second save cannot succeed by
        // chance.
        ASSERT_GT(gut.size(), 500);

        // Saved again onto a disk that takes no more than 100 bytes a file.
        std::optional<Dateigrenze> grenze;
        Protokoll p;
        antworten(&p, QStringLiteral("&speichern"));
        platform::queueResponder([&](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
            // The limit starts only when the file dialog is answered, just before the writing. In
            // an optional it can be set here and lifted again from another responder.
            grenze.emplace(100);
            EXPECT_TRUE(grenze->ok());
            p.push_back(Gezeigt{platform::ModalKind::FileDialog});
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{datei};
            return 1;
        });
        // It is not known beforehand how many boxes come, so four equal answers are queued. Each
        // notes what it sees and closes it; the unused ones are cleared before the variables they
        // refer to go out of scope.
        for (int i = 0; i < 4; ++i)
            platform::queueResponder([&p, &grenze, &f](platform::ModalRequest& r) {
                Gezeigt g;
                g.art = r.kind;
                g.titel = r.title;
                g.text = r.text;
                if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                    auto& d = *static_cast<TemplateDialog*>(r.object);
                    g.titel = d.title().isEmpty() ? r.title : d.title();
                    for (int id : d.ids())
                        g.texte << d.text(id);
                    p.push_back(g);
                    // When the editor itself appears again the save is over. The limit is lifted
                    // and the editor closed; any other dialog is a message and is ended with OK,
                    // or with its last control if it has no OK.
                    if (g.titel == QString::fromLatin1(f.titel)) {
                        grenze.reset();
                        d.click(steuerelement(d, QStringLiteral("&fertig")));
                    } else {
                        const int ok = steuerelement(d, QStringLiteral("OK"));
                        d.click(ok ? ok : d.ids().back());
                    }
                    return 0;
                }
                p.push_back(g);
                return 1;
            });
        befehlausfuehren(f.befehl);
        // Lifted here as well, in case the editor did not open again and the responder never got
        // to do it.
        grenze.reset();
        platform::clearResponders();
        EXPECT_TRUE(lies(datei) == gut) << "the good file was not kept: " << lies(datei).size() << " bytes";
        ASSERT_GE(p.size(), 3u) << verlauf(p);
        // The notes run editor, file dialog and then the message. If the editor stood in third
        // place, the program would have gone on without a word about the failure.
        EXPECT_NE(p[2].titel, QString::fromLatin1(f.titel)) << "the failed save was not reported: " << verlauf(p);
    }
}

TEST_F(Blattformatpruefung, TheHatchingEditorKeepsEveryColumnWithinItsRange)
{
    // The edit of entry k in the column titled `titel`.
    auto feld = [](const char* titel, int k) {
        // The edit is found through the heading of its column, whose x position it shares. This
        // works only while the dialog is open, since mydiajobu describes the dialog being shown;
        // the controls count from 1.
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri == QString::fromUtf8(titel))
                return an(mydiajobu->control(i).x, schraffurzeile(k));
        ADD_FAILURE() << "no column " << titel;
        return 0;
    };
    antworten(nullptr, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        // Row 5 goes below the limits and row 6 above them, while row 7 uses values that are just
        // allowed. The offset may be 0 to 99, the length 1 to 99, the spacing at least 1 and the
        // pen width at least 0.
        d.typeText(feld("Vers", 5), QStringLiteral("-5"));
        d.typeText(feld("Läng", 5), QStringLiteral("0"));
        d.typeText(feld("Stbr", 5), QStringLiteral("-1"));
        d.typeText(feld("Abstd", 5), QStringLiteral("-3"));
        d.typeText(feld("Vers", 6), QStringLiteral("100"));
        d.typeText(feld("Läng", 6), QStringLiteral("150"));
        d.typeText(feld("Wink", 6), QStringLiteral("400"));
        d.typeText(feld("Vers", 7), QStringLiteral("99"));
        d.typeText(feld("Läng", 7), QStringLiteral("1"));
        d.typeText(feld("Stbr", 7), QStringLiteral("0"));
    });
    befehlausfuehren(kSchraffuren);
    // Traced for row 5: offset -5 becomes 0, length 0 becomes 1, width -1 becomes 0 and spacing -3
    // becomes 1. In row 6 100 and 150 both become 99, and row 7 comes through unchanged.
    EXPECT_EQ(schraffur.dabstd[5], 0);
    EXPECT_EQ(schraffur.laengestrichel[5], 1);
    EXPECT_FLOAT_EQ(schraffur.ipenw[5], 0.0f);
    EXPECT_EQ(schraffur.abstd[5], 1);
    EXPECT_EQ(schraffur.dabstd[6], 99);
    EXPECT_EQ(schraffur.laengestrichel[6], 99);
    EXPECT_EQ(schraffur.neig[6], 400) << "the angle is not limited";
    EXPECT_EQ(schraffur.dabstd[7], 99);
    EXPECT_EQ(schraffur.laengestrichel[7], 1);
    EXPECT_FLOAT_EQ(schraffur.ipenw[7], 0.0f);
}

// Reads the picture size from the text of the print dialog, before and after the sheet is changed.
// The width is compared only as a difference, so the test does not need to know the width of the
// drawing itself.
TEST_F(Blattformatpruefung, ThePrintDialogShowsTheSheetInItsFormat)
{
    // A printer that writes into a PDF file is set, so the result does not depend on the printers
    // of the machine.
    platform::PrinterSetup drucker;
    drucker.pdfFile = ordner + QStringLiteral("druck.pdf");
    drucker.paperWidthMm = 210;
    drucker.paperHeightMm = 297;
    drucker.resolution = 100;
    druckerdevnames() = drucker;
    druckzoom = 1.0;
    // "Bild [mm]   x = ... ; y = ..." of the print dialog, cancelled.
    auto bild = [] {
        QString texte;
        platform::queueResponder([&texte](platform::ModalRequest& r) {
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
                ADD_FAILURE() << "the print dialog was expected, not " << s(r.title) << " / " << s(r.text);
                return 0;
            }
            auto& d = *static_cast<TemplateDialog*>(r.object);
            // The texts are joined with a bar, and the pattern below does not let its search for x
            // pass one. A number from another control can therefore not be taken for the picture's
            // size.
            for (int id : d.ids())
                texte += d.text(id) + QLatin1Char('|');
            d.click(knopf(d, QStringLiteral("&Abbruch")));
            return 0;
        });
        befehlausfuehren(199);
        platform::clearResponders();
        static const QRegularExpression muster(
            QStringLiteral("Bild \\[mm\\][^|]*x\\s*=\\s*([0-9.,]+)\\s*;\\s*y\\s*=\\s*([0-9.,]+)"));
        const auto m = muster.match(texte);
        EXPECT_TRUE(m.hasMatch()) << s(texte);
        auto zahl = [](QString t) { return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
        return std::pair<double, double>{zahl(m.captured(1)), zahl(m.captured(2))};
    };
    const auto a4 = bild();
    EXPECT_NEAR(a4.second, 297, 0.5);
    blattformat(
        [](TemplateDialog& d) {
            d.click(knopf(d, QStringLiteral("A1-Höhe")));
            d.typeText(feldnach(d, QStringLiteral("links =")), QStringLiteral("30"));
            d.typeText(feldnach(d, QStringLiteral("rechts =")), QStringLiteral("12"));
        },
        QStringLiteral("&OK"));
    const auto a1 = bild();
    EXPECT_NEAR(a1.second, 594, 0.5) << "the picture does not have the sheet's height";
    // The left margin grows from 25 to 30 and the right one from 8 to 12, together 9 mm. The new
    // height must not add anything to the width.
    EXPECT_NEAR(a1.first - a4.first, 9, 0.5) << "the picture's width does not follow the margins";
    // The printer setup outlives the test, so it is taken back for the tests that follow.
    druckerdevnames().reset();
}

// A picture in a subfolder is refused as well, because an entry stores only a name and the folder
// is not part of it. The box names the folder in which the file has to lie.
TEST_F(Blattformatpruefung, ThePictureOfAnEntryMustLieInThePatternFolderItself)
{
    const QString muster = boden.musterordner();
    ASSERT_TRUE(QDir().mkpath(muster + QStringLiteral("unter")));
    ASSERT_TRUE(QFile::copy(kKachel, muster + QStringLiteral("unter/kies.png")));
    ASSERT_TRUE(QFile::copy(kKachel, muster + QStringLiteral("ton.png")));
    ASSERT_TRUE(boden.ladebitmap(false, 1, muster + QStringLiteral("ton.png")));
    boden.dateiname[1] = QStringLiteral("ton.png");
    Protokoll p;
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) { d.click(an(250, bodenzeile(1))); });
    dateiwahl(&p, muster + QStringLiteral("unter/kies.png"));
    antworten(&p, QString()); // the refusal
    antworten(&p, QStringLiteral("&fertig"));
    befehlausfuehren(kBitmaps);
    platform::clearResponders();
    const auto b = boxen(p);
    ASSERT_EQ(b.size(), 1u) << verlauf(p);
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].texte.value(0), QStringLiteral("Grafik-Datei muss im Ordner:")) << b[0].alles();
    EXPECT_TRUE(b[0].enthaelt(QStringLiteral("vorhanden sein"))) << b[0].alles();
    // Neither the bare name nor the one with its subfolder may get into the table; the bare one
    // would point to a file that does not exist in the pattern folder.
    EXPECT_NE(boden.dateiname[1], QStringLiteral("kies.png"));
    EXPECT_NE(boden.dateiname[1], QStringLiteral("unter/kies.png"));
}

// Spacing is the step from one hatching line to the next. With 0 or less a loop that advances by
// it would never reach its end, so such values from a document need a bound of their own.
TEST_F(Blattformatpruefung, AHatchingWithoutSpacingFromADocumentIsPaintedInBoundedTime)
{
    // Entry 5 with the spacing 0 and a negative one for entry 6, as a
    // document from elsewhere may carry them (the editor never gives them).
    schraffur.abstd[5] = 7;
    // 7 and 8 serve only to make the lines of entries 5 and 6 unique in the saved document; there
    // they are exchanged for the spacings 0 and -4.
    schraffur.abstd[6] = 8;
    const QByteArray gut = speichern(QStringLiteral("gut.kzq"));
    QByteArray daten = ersetzt(gut, QStringLiteral("4 0.20 0 0 7 0 225 225 225"),
                               {QStringLiteral("4 0.20 0 0 0 0 225 225 225")});
    daten = ersetzt(daten, QStringLiteral("4 0.20 1 0 8 0 225 225 225"), {QStringLiteral("4 0.20 1 0 -4 0 225 225 225")});
    schreibe(ordner + QStringLiteral("null.kzq"), daten);
    neustart(QStringLiteral("null.kzq"), false);
    if (keindokument)
        return; // refused as a whole
    blattansichtsetzen();
    if (!bohrprofile[1])
        erzeugerks(1);
    // The profile is set up only after the restart, so that it belongs to the running program and
    // its document.
    rks& p = *bohrprofile[1];
    setzerksgrundwerte(p);
    p.xpos = 5;
    p.bohrbreite = 3;
    p.myhoehe = 14;
    p.hoehetext = QStringLiteral("14");
    reserviereschichten(p, 2);
    p.schct = 2;
    p.lage(1).tiefe = 1;
    // Code 805 brings up the hatching with spacing 0 and 806 the one with -4, so both are painted.
    p.lage(1).bodart[1] = 805;
    p.lage(2).tiefe = 2;
    p.lage(2).bodart[1] = 806;
    anzbohrprofile = 1;
    // The paint ends (a hang fails the run), and the column is not black.
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const platform::Canvas& c = hclientfenster->canvas();
    int schwarz = 0, alle = 0;
    for (int j = 1; j <= 2; ++j)
        for (int k = 1; k < 30; ++k) {
            int px = 0, py = 0;
            // The row lies at 13.6 and 12.6, a little above the middle of each layer. At most 58
            // points are looked at; those not in the window do not count.
            if (!weltzupixel(5 + 3.0 * k / 30, 14 - (j - 0.6), px, py))
                continue;
            ++alle;
            if (c.pixel(px, py) == 0)
                ++schwarz;
        }
    EXPECT_GT(alle, 0);
    // Lines drawn on top of each other without a gap would fill the layer with the pen's colour.
    // Fewer than half of the points may be black, which still allows for single lines.
    EXPECT_LT(schwarz, alle / 2) << "the layers are painted solid black";
}
