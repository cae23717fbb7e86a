// "Darstellungsform" (501) and the soil colour editor (515) control by
// control, as the user meets them: what each field shows when the dialog
// opens, which switch enables which field, what the next opening shows
// after OK, Cancel and Escape, refused levels, the density check and the
// old colour division that follow a confirmation, the colour button that
// stores before it opens the colour dialog, the repaint, the background on
// the sheet, every colour button of the editor and the colour file it
// writes.
#include "app/befehl.h"
#include "app/bodenfarben.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/stift.h"
#include "platform/canvas.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Dialog = platform::TemplateDialog;
using platform::DialogControlType;

// gtest streams std::string, so QString values pass through here before they go into a failure
// message.
std::string s(const QString& t) { return t.toStdString(); }

// Brings message texts to plain line feeds, so comparisons don't depend on which line end the
// dialog text uses.
QString zeilen(QString t)
{
    // The pair is replaced before the single carriage return; in the other order each "\r\n" would
    // end up as two line feeds.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

/// Answers the next builder dialog after checking its title.
void imDialog(const QString& titel, std::function<void(Dialog&)> tun)
{
    // The responder runs later, while the command has its dialog open, so `titel` and `tun` are
    // captured by value. Answers are used in the order they are queued, which is why each test
    // queues its whole sequence before it calls befehlausfuehren.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " / " << s(r.text);
        // EXPECT_EQ only records a failure and goes on. This second check keeps the cast below
        // from treating another kind of request as a dialog.
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 0;
        auto& d = *static_cast<Dialog*>(r.object);
        // The dialog's own title is compared when it has one, otherwise the title carried by the
        // request.
        EXPECT_EQ(d.title().isEmpty() ? r.title : d.title(), titel);
        tun(d);
        return 0;
    });
}

/// Answers the next colour dialog: notes its caption and start colour and
/// picks `rgb` (0xRRGGBB), or cancels it.
void farbe(std::optional<quint32> rgb, QString* kopf = nullptr, quint32* start = nullptr)
{
    // `kopf` and `start` are copied as pointers and written when the colour dialog opens, so the
    // caller's variables must still exist while the command runs.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        if (kopf)
            *kopf = q.caption;
        if (start)
            *start = q.rgb;
        // Without a colour the request stays untouched and 0 is returned, which stands for Cancel;
        // the 1 further down stands for OK with the colour in q.rgb.
        if (!rgb)
            return 0;
        q.rgb = *rgb;
        return 1;
    });
}

// Unlike trimmed(), this keeps leading blanks, so text that is wrongly shifted to the right still
// fails a comparison.
QString ohnerechteblanks(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// Packs a table colour the way the colour dialog request holds it: {0x10, 0x20, 0x30} becomes
// 0x102030. Red and green are widened before the shift so that no bits are lost.
quint32 rgbvon(const rcolor_ext& c) { return (quint32(c.r) << 16) | (quint32(c.g) << 8) | c.b; }

/// The push button whose caption, as read, is `text`; 0 when none.
int knopfmit(Dialog& d, const QString& text)
{
    // Both captions pass through lesbar before they are compared, and the first matching button in
    // the order of d.ids() wins.
    for (int id : d.ids())
        if ((d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) &&
            lesbar(d.text(id)) == lesbar(text))
            return id;
    return 0;
}

// Brings a box to the wanted state through a click, as a user would, and leaves it alone when it
// is already there. Repeating the call with the same `an` therefore changes nothing.
void ankreuzen(Dialog& d, int id, bool an)
{
    // A fatal assertion leaves just this helper; the calling code carries on after it.
    ASSERT_NE(id, 0);
    if (d.isChecked(id) != an)
        d.click(id);
}

// Common ground for both dialogs: each test gets a fresh configuration folder and a newly started
// program. The tests write straight to global variables, so TearDown has to put back what could
// leak into the next test.
class FormFarbPruefBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The trailing slash lets tests append a bare file name to `ordner`.
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        // The folder is set before programmstarten, so the program start already sees the test
        // folder.
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
        // Keeps the colour table as it stands after the start. The editor tests overwrite entries
        // 1 to 100, and TearDown writes this copy back.
        tabelle = farbtabelle;
        // Set after the start-up commands, so that a test can tell from this flag whether its own
        // command marked the document as changed.
        datengesichert = true;
    }
    void TearDown() override
    {
        // The count is read before clearResponders empties the queue. A leftover answer means that
        // a dialog or question the test expected did not appear.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        schnappschussdienste = {};
        anzbohrprofile = 0;
        anzrammsondierungen = 0;
        laengeneinheit = 0;
        farbtabelle = tabelle;
        programmabbauen();
    }
    // Gives -1 while there is no undo object. Tests compare a value taken before a command with
    // one taken after it, so the absolute number doesn't matter.
    static int undoschritte() { return rueckgaengig ? rueckgaengig->anzahlundo() : -1; }
    static int gemalt()
    {
        // Outstanding painting is done first, so the count includes a repaint that was merely
        // requested. A reading taken before a command is thus a settled baseline for the reading
        // after it.
        hclientfenster->paintPending();
        return platform::paintCount(*hclientfenster);
    }

    QString ordner;
    // One element more than the table size because entries are addressed from 1; the tests leave
    // element 0 alone.
    std::array<rcolor_ext, kFillColourTableSize + 1> tabelle{};
};

// ---------------------------------------------------------------------------
// "Darstellungsform"

/// A check box of the dialog and its switch.
struct Kasten {
    // The caption includes its ampersand and is UTF-8, hence the QString::fromUtf8 at each use.
    // `wert` points at the global switch itself, so writing through it changes the program's state
    // directly.
    const char* text;
    int* wert;
};

const std::vector<Kasten>& kaesten()
{
    // Built on the first call and shared afterwards. grundwerte, ansicht and the opening test all
    // loop over it, so a box added here is reset, compared and checked along with the others.
    static const std::vector<Kasten> k = {
        {"&Hintergrundfarbe", &hintergrundfarbeein},
        {"&Farbfüllung für Profile", &farbfuellungprofile},
        {"mit &Schneidkanten", &mitschneidkanten},
        {"mit &Plotkanten", &mitplotkanten},
        {"&MINCAD-Elemente zuerst zeichnen", &mincadzuerst},
        {"Hintergrund unter Text löschen", &textuntergrundloeschen},
        {"Schlagzahlen > max. Schlagzahl beschriften", &schlagzahluebermaxbeschriften},
        {"Grundwasser bei Rammsondierungen eintragen", &grundwasserbeirammsondierungen},
        {"Bohrprofilte&xte eintragen", &bohrprofiltexteeintragen},
        {"Tiefen eintragen", &tiefeneintragen},
        {"&Konsistenzen eintragen", &konsistenzeneintragen},
        {"S&ignaturen eintragen", &signatureneintragen},
        {"Lagerungsdichten nach DIN 4023:2006-02", &lagerungsdichtedin},
        {"Lockere Lagerung mit \"Hohlkreis\" (nicht DIN-konform)", &lockerelagerunghohlkreis},
        {"Messlatten &vor Schichtpolygonen zeichnen", &messlattenvorschichtpolygonen},
        {"&Benennung auf", &benennungauf},
        {"&Höhenangabe auf", &hoehenangabeauf},
        {"Bodenfarben der zwei Hauptbodenarten verwenden", &bodenfarbenhauptbodenarten},
    };
    return k;
}

// These repeat captions from kaesten() for the boxes that tests address one by one. A caption
// changed in the dialog has to be changed in both places.
const QString kHg = QStringLiteral("&Hintergrundfarbe");
const QString kKons = QStringLiteral("&Konsistenzen eintragen");
const QString kDin = QStringLiteral("Lagerungsdichten nach DIN 4023:2006-02");
const QString kHohl = QStringLiteral("Lockere Lagerung mit \"Hohlkreis\" (nicht DIN-konform)");
const QString kBen = QStringLiteral("&Benennung auf");
const QString kHoe = QStringLiteral("&Höhenangabe auf");
const QString kMincad = QStringLiteral("&MINCAD-Elemente zuerst zeichnen");
const QString kFarbteilung = QStringLiteral("Bodenfarben der zwei Hauptbodenarten verwenden");

int box(Dialog& d, const QString& text) { return antwort::steuerung(d, text); }
// The edit is taken to be the control with the next id after its check box. A control inserted
// between the two in the dialog would make this helper, and the two below it, address the wrong
// one.
int benennungsfeld(Dialog& d) { return box(d, kBen) + 1; }
int hoehenfeld(Dialog& d) { return box(d, kHoe) + 1; }
int textfeld(Dialog& d) { return antwort::steuerung(d, QStringLiteral("Text vor den Höhen:")) + 1; }
int waehlen(Dialog& d) { return antwort::knopf(d, QStringLiteral("&wählen")); }

/// What the dialog shows: every box (ticked, enabled), the four lists, the
/// three edits (text without the blanks around it, enabled) and the colour
/// button (enabled).
QStringList ansicht(Dialog& d)
{
    // Returned as readable lines, so that a failed comparison of two lists names the control that
    // differs.
    QStringList a;
    for (const Kasten& k : kaesten()) {
        const int id = box(d, QString::fromUtf8(k.text));
        a << QStringLiteral("%1 %2 %3")
                 .arg(QString::fromUtf8(k.text), d.isChecked(id) ? QStringLiteral("an") : QStringLiteral("aus"),
                      d.isEnabled(id) ? QStringLiteral("frei") : QStringLiteral("gesperrt"));
    }
    // The lists are counted from 1: fuellungsgrad, zufallsgenerator, stellentiefe and
    // laengeneinheit. The third shows stellentiefe less one as its index.
    for (int n = 1; n <= 4; ++n)
        a << QStringLiteral("Liste %1: %2").arg(n).arg(d.currentIndex(antwort::liste(d, n)));
    // Trimming makes a freshly typed value comparable with the one shown at the next opening: " m
    // NN " typed by the user and the stored "m NN" both appear here as "m NN".
    for (int id : {benennungsfeld(d), hoehenfeld(d), textfeld(d)})
        a << QStringLiteral("Feld \"%1\" %2").arg(d.text(id).trimmed(), d.isEnabled(id) ? "frei" : "gesperrt");
    a << QStringLiteral("wählen %1").arg(d.isEnabled(waehlen(d)) ? "frei" : "gesperrt");
    return a;
}

/// Which controls are enabled, by id.
std::map<int, bool> freigaben(Dialog& d)
{
    // Covers the whole dialog, so comparing the maps taken before and after a click reveals a side
    // effect on any control, not just on the ones a test names.
    std::map<int, bool> m;
    for (int id : d.ids())
        m[id] = d.isEnabled(id);
    return m;
}

// Fixture for the "Darstellungsform" tests. It adds a known set of document values and a borehole
// profile with one layer for the checks that follow OK.
class FormFarbPruefDialog : public FormFarbPruefBasis
{
  protected:
    /// A document-wide starting point away from the program's defaults.
    static void grundwerte()
    {
        // All switches go off first and a few are turned on afterwards, so the result doesn't
        // depend on what an earlier loop pass or command left behind.
        for (const Kasten& k : kaesten())
            *k.wert = NEIN;
        farbfuellungprofile = JA;
        konsistenzeneintragen = JA;
        lagerungsdichtedin = JA;
        lockerelagerunghohlkreis = JA;
        hoehenangabeauf = JA;
        fuellungsgrad = 2;
        zufallsgenerator = 5;
        stellentiefe = 2;
        laengeneinheit = 0;
        // Both level values are set although benennungauf stays off, so a test can see whether a
        // value behind an unticked box survives.
        benennungaufwert = 1.0;
        hoehenangabeaufwert = 2.0;
        textvorhoehen = QStringLiteral("NN");
        hintergrundfarbe = {255, 255, 210};
    }
    // Gives profile 1 a single layer with two soil codes, a text and the mark `flagge`. It uses
    // fatal assertions, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop when the setup
    // fails.
    static void profilmitschicht(int c1, int c2, const char* text, int flagge)
    {
        // The profile may exist from an earlier loop pass. It is then reused, and its layer values
        // are simply written again.
        if (!bohrprofile[1]) {
            ASSERT_TRUE(erzeugerks(1));
        }
        rks& p = *bohrprofile[1];
        // Storage for the layer must exist before lage(1) is written, so it is reserved when the
        // profile has no layer yet.
        if (p.schct < 1) {
            ASSERT_TRUE(reserviereschichten(p, 1));
        }
        p.schct = 1;
        p.lage(1).tiefe = 2.0f;
        p.lage(1).bodart[1] = c1;
        p.lage(1).bodart[2] = c2;
        p.lage(1).ftxt = QString::fromUtf8(text);
        p.lage(1).myzweihauptbodenartenvonhand = flagge;
        anzbohrprofile = 1;
    }
};

// Every control opens on the document's value, and each switch enables only
// its own fields; two opposite documents and an out-of-range seed.
TEST_F(FormFarbPruefDialog, OpensOnTheDocumentsValuesInEveryControl)
{
    // 26 letters and four digits make 30 characters, five more than the field takes; the expected
    // text ends at "y".
    const QString lang30 = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234");
    struct Fall {
        // `zufall` is the stored seed and `zufallseintrag` the list index it should show. The last
        // four strings are the stored prefix, the prefix as shown, and the two level texts.
        const char* was;
        bool an;     // every box ticked (else every box unticked)
        int fuellung, zufall, zufallseintrag, stellen, einheit;
        double benennung, hoehe;
        QString vorhoehen, feld, benennungstext, hoehentext;
    };
    // The levels are expected with two decimals in all three rows, although stellentiefe is 3, 1
    // and 2: the display of these edits does not follow that setting. In the last row the seed -7
    // should select index 0.
    const Fall faelle[] = {
        {"everything on", true, 3, 23, 23, 3, 2, -3.75, 1234.5, QStringLiteral("NN+"),
         QStringLiteral("NN+").leftJustified(25, QLatin1Char(' ')), QStringLiteral("-3.75"), QStringLiteral("1234.50")},
        {"everything off", false, 0, 40, 40, 1, 3, 0.0, 12.0, lang30, lang30.left(25), QStringLiteral("0.00"),
         QStringLiteral("12.00")},
        {"a seed below the list", true, 4, -7, 0, 2, 1, 5.0, -0.5, QString(), QString(25, QLatin1Char(' ')),
         QStringLiteral("5.00"), QStringLiteral("-0.50")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        for (const Kasten& k : kaesten())
            *k.wert = f.an ? JA : NEIN;
        fuellungsgrad = f.fuellung;
        zufallsgenerator = f.zufall;
        stellentiefe = f.stellen;
        laengeneinheit = f.einheit;
        benennungaufwert = f.benennung;
        hoehenangabeaufwert = f.hoehe;
        textvorhoehen = f.vorhoehen;
        const int schritte = undoschritte();
        // `f` may be captured by reference because befehlausfuehren opens and closes the dialog
        // within the same loop pass.
        imDialog(QStringLiteral("Darstellungsform"), [&f](Dialog& d) {
            for (const Kasten& k : kaesten())
                EXPECT_EQ(d.isChecked(box(d, QString::fromUtf8(k.text))), f.an) << k.text;
            EXPECT_FALSE(d.isEnabled(box(d, kMincad))) << "the Mini-CAD order is set in the Mini-CAD";
            EXPECT_EQ(d.isEnabled(waehlen(d)), f.an);
            // With all boxes on or all off, a dependent control simply follows `an`. Which switch
            // really governs which control is separated in the click-by-click test below.
            EXPECT_EQ(d.isEnabled(box(d, kDin)), f.an) << "densities only with consistencies";
            EXPECT_EQ(d.isEnabled(box(d, kHohl)), f.an) << "the hollow circle only with densities";
            EXPECT_EQ(d.isEnabled(benennungsfeld(d)), f.an);
            EXPECT_EQ(d.isEnabled(hoehenfeld(d)), f.an);
            EXPECT_TRUE(d.isEnabled(textfeld(d)));
            // Switches without dependants are always free.
            for (const char* t : {"&Farbfüllung für Profile", "mit &Schneidkanten", "mit &Plotkanten",
                                  "Tiefen eintragen", "S&ignaturen eintragen", "Bohrprofilte&xte eintragen"})
                EXPECT_TRUE(d.isEnabled(box(d, QString::fromUtf8(t)))) << t;
            EXPECT_EQ(d.currentIndex(antwort::liste(d, 1)), f.fuellung);
            EXPECT_EQ(d.currentIndex(antwort::liste(d, 2)), f.zufallseintrag);
            // The list index starts at 0 and the stored value at 1, so stellentiefe 3 selects
            // index 2.
            EXPECT_EQ(d.currentIndex(antwort::liste(d, 3)), f.stellen - 1);
            EXPECT_EQ(d.currentIndex(antwort::liste(d, 4)), f.einheit);
            EXPECT_EQ(d.text(benennungsfeld(d)).trimmed(), f.benennungstext);
            EXPECT_EQ(d.text(hoehenfeld(d)).trimmed(), f.hoehentext);
            // Trailing blanks are removed on both sides, so the check holds whether or not the
            // edit returns the padding. The row with an empty prefix compares two empty strings.
            EXPECT_EQ(ohnerechteblanks(d.text(textfeld(d))), ohnerechteblanks(f.feld))
                << "the height prefix cut to 25 characters";
            d.click(knopfmit(d, QStringLiteral("&Abbruch")));
        });
        befehlausfuehren(501);
        EXPECT_EQ(undoschritte(), schritte);
        EXPECT_TRUE(datengesichert);
        // For the seed -7 this shows that index 0 was a matter of display: the out-of-range value
        // is still in the document after Cancel.
        EXPECT_EQ(zufallsgenerator, f.zufall) << "a cancelled dialog stores nothing";
        EXPECT_EQ(textvorhoehen, f.vorhoehen);
        for (const Kasten& k : kaesten())
            EXPECT_EQ(*k.wert, f.an ? JA : NEIN) << k.text;
    }
}

// Starts with consistencies off but densities ticked, a combination that the all-on and all-off
// documents above cannot show. Nothing is confirmed, so the test concerns the enabling alone.
TEST_F(FormFarbPruefDialog, EachSwitchEnablesItsFieldsClickByClick)
{
    grundwerte();
    konsistenzeneintragen = NEIN; // densities switched off, though ticked
    lagerungsdichtedin = JA;
    lockerelagerunghohlkreis = NEIN;
    hoehenangabeauf = NEIN;
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) {
        // The ids are looked up once and used for the whole dialog, because clicks change the
        // state of controls and not their numbering.
        const int hg = box(d, kHg), w = waehlen(d), ben = box(d, kBen), hoe = box(d, kHoe), kons = box(d, kKons),
                  din = box(d, kDin), hohl = box(d, kHohl), mincad = box(d, kMincad);
        ASSERT_NE(w, 0);
        EXPECT_FALSE(d.isEnabled(din));

        // Background colour: the button follows the box, the box alone.
        EXPECT_FALSE(d.isEnabled(w));
        // Clicked on and off again, so that a button that is enabled but not disabled again would
        // be noticed.
        d.click(hg);
        EXPECT_TRUE(d.isEnabled(w));
        d.click(hg);
        EXPECT_FALSE(d.isEnabled(w));

        // Each level edit follows its own box only.
        EXPECT_FALSE(d.isEnabled(ben + 1));
        EXPECT_FALSE(d.isEnabled(hoe + 1));
        // The two boxes are switched in overlapping order (first on, second on, first off), so an
        // edit that follows the wrong box fails at one of the steps.
        d.click(ben);
        EXPECT_TRUE(d.isEnabled(ben + 1));
        EXPECT_FALSE(d.isEnabled(hoe + 1));
        d.click(hoe);
        EXPECT_TRUE(d.isEnabled(hoe + 1));
        d.click(ben);
        EXPECT_FALSE(d.isEnabled(ben + 1));
        EXPECT_TRUE(d.isEnabled(hoe + 1));

        // Consistencies -> densities -> hollow circle.
        d.click(kons);
        // The density box was ticked from the start, so turning consistencies on satisfies both
        // conditions at once, and the hollow circle becomes free without a click on the density
        // box.
        EXPECT_TRUE(d.isEnabled(din));
        EXPECT_TRUE(d.isChecked(din)) << "the density box keeps its tick while it was off";
        EXPECT_TRUE(d.isEnabled(hohl));
        d.click(din);
        EXPECT_FALSE(d.isEnabled(hohl));
        d.click(din);
        EXPECT_TRUE(d.isEnabled(hohl));
        // The density box is unticked while it is still enabled, then consistencies go off. When
        // consistencies come back, the density box is free but unticked, so the hollow circle must
        // stay disabled.
        d.click(din);
        d.click(kons);
        EXPECT_FALSE(d.isEnabled(din));
        EXPECT_FALSE(d.isEnabled(hohl)) << "neither switch on";
        d.click(kons);
        EXPECT_TRUE(d.isEnabled(din));
        EXPECT_FALSE(d.isEnabled(hohl)) << "consistencies on, densities still off";

        // Boxes without dependants enable and disable nothing.
        for (const char* t : {"&Farbfüllung für Profile", "mit &Schneidkanten", "mit &Plotkanten",
                              "Hintergrund unter Text löschen", "Schlagzahlen > max. Schlagzahl beschriften",
                              "Grundwasser bei Rammsondierungen eintragen", "Bohrprofilte&xte eintragen",
                              "Tiefen eintragen", "S&ignaturen eintragen",
                              "Messlatten &vor Schichtpolygonen zeichnen",
                              "Bodenfarben der zwei Hauptbodenarten verwenden"}) {
            // Taken anew for each box, because the clicked boxes stay flipped. Each comparison
            // thus isolates the effect of a single click.
            const auto vorher = freigaben(d);
            d.click(box(d, QString::fromUtf8(t)));
            EXPECT_EQ(freigaben(d), vorher) << t;
        }
        EXPECT_FALSE(d.isEnabled(mincad));
        d.click(knopfmit(d, QStringLiteral("&Abbruch")));
    });
    antworten(nullptr, QString()); // may the hollow circle ask: nothing is stored anyway
    befehlausfuehren(501);
    // Cancel need not lead to a question. An answer left in the queue would make TearDown report a
    // failure, so it is removed here.
    platform::clearResponders();
}

// The next opening shows what OK stored, and neither what Cancel nor what
// Escape dropped.
TEST_F(FormFarbPruefDialog, NextOpeningShowsWhatOkStoredNotWhatCancelOrEscapeDropped)
{
    grundwerte();
    // Filled by the first responder and read by the later ones, which run inside separate
    // commands; the shared pointer lets every queued function hold the same list.
    auto gezeigt = std::make_shared<QStringList>();
    imDialog(QStringLiteral("Darstellungsform"), [gezeigt](Dialog& d) {
        d.click(box(d, kHg));
        d.click(box(d, QStringLiteral("mit &Plotkanten")));
        d.click(box(d, QStringLiteral("Tiefen eintragen")));
        // benennungauf is off in grundwerte, so the box is ticked first to enable its edit. The
        // box for the height level is on already.
        d.click(box(d, kBen));
        EXPECT_TRUE(d.typeText(benennungsfeld(d), QStringLiteral("-12.50")));
        EXPECT_TRUE(d.typeText(hoehenfeld(d), QStringLiteral("7.25")));
        EXPECT_TRUE(d.typeText(textfeld(d), QStringLiteral(" m NN ")));
        d.selectItem(antwort::liste(d, 1), 4);
        d.selectItem(antwort::liste(d, 2), 40);
        d.selectItem(antwort::liste(d, 3), 0);
        d.selectItem(antwort::liste(d, 4), 2);
        *gezeigt = ansicht(d);
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(501);
    EXPECT_EQ(fuellungsgrad, 4);
    EXPECT_EQ(zufallsgenerator, 40);
    EXPECT_EQ(stellentiefe, 1);
    EXPECT_EQ(laengeneinheit, 2);
    EXPECT_EQ(textvorhoehen, QStringLiteral("m NN"));
    // Levels such as -12.5 and 7.25 are exact in binary, so an exact comparison is enough.
    EXPECT_EQ(benennungaufwert, -12.5);
    EXPECT_EQ(hoehenangabeaufwert, 7.25);

    // Each pass first compares the dialog with what the confirmed one showed, so it also judges
    // the pass before it. The last pass, "again", exists to see what Escape left behind.
    for (const char* wie : {"OK", "&Abbruch", "Escape", "again"}) {
        SCOPED_TRACE(wie);
        const QString w = QString::fromUtf8(wie);
        imDialog(QStringLiteral("Darstellungsform"), [gezeigt, w](Dialog& d) {
            EXPECT_EQ(ansicht(d), *gezeigt);
            // These two passes change nothing: "OK" confirms the unchanged values, and "again"
            // just closes the dialog.
            if (w == QStringLiteral("again") || w == QStringLiteral("OK")) {
                d.click(knopfmit(d, w == QStringLiteral("OK") ? QStringLiteral("&OK") : QStringLiteral("&Abbruch")));
                return;
            }
            d.click(box(d, kHg));
            d.click(box(d, QStringLiteral("S&ignaturen eintragen")));
            EXPECT_TRUE(d.typeText(benennungsfeld(d), QStringLiteral("99.00")));
            d.typeText(textfeld(d), QStringLiteral("weg"));
            // The dropped choices differ from the stored 40 and 2, so a value that slipped through
            // would show both in the next comparison and in the checks after the loop.
            d.selectItem(antwort::liste(d, 2), 0);
            d.selectItem(antwort::liste(d, 4), 0);
            if (w == QStringLiteral("Escape"))
                d.pressEscape();
            else
                d.click(knopfmit(d, w));
        });
        befehlausfuehren(501);
    }
    EXPECT_EQ(zufallsgenerator, 40);
    EXPECT_EQ(laengeneinheit, 2);
    EXPECT_EQ(hintergrundfarbeein, JA);
    EXPECT_EQ(signatureneintragen, NEIN);
}

// Refused levels name their edit and keep the dialog with every other value
// as the user left it; a level behind an unticked box is not checked.
TEST_F(FormFarbPruefDialog, RefusedLevelsNameTheirEditAndKeepTheDialog)
{
    grundwerte();
    // grundwerte has turned the height level on; with this one on as well, OK has to check both
    // edits.
    benennungauf = JA;
    const int schritte = undoschritte();
    Protokoll p;
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) {
        const int sig = box(d, QStringLiteral("S&ignaturen eintragen"));
        // Unrelated controls are changed before the faulty level, to show that a refused OK
        // neither resets nor stores them.
        d.click(sig);
        d.selectItem(antwort::liste(d, 1), 4);
        EXPECT_TRUE(d.typeText(benennungsfeld(d), QStringLiteral("abc")));
        EXPECT_TRUE(d.typeText(textfeld(d), QStringLiteral("HN")));
        d.click(knopfmit(d, QStringLiteral("&OK")));
        EXPECT_FALSE(d.isEnded()) << "not a number: the dialog stays";
        EXPECT_TRUE(d.isChecked(sig));
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 1)), 4);
        EXPECT_EQ(d.text(textfeld(d)), QStringLiteral("HN"));

        // With a valid first level the check reaches the second edit. 1e39 lies above the limit of
        // 1E38 named in the message.
        EXPECT_TRUE(d.typeText(benennungsfeld(d), QStringLiteral("-0.5")));
        EXPECT_TRUE(d.typeText(hoehenfeld(d), QStringLiteral("1e39")));
        d.click(knopfmit(d, QStringLiteral("&OK")));
        EXPECT_FALSE(d.isEnded()) << "too large: the dialog stays";
        EXPECT_TRUE(d.isChecked(sig));
        d.click(knopfmit(d, QStringLiteral("&Abbruch")));
    });
    // Queued after the dialog's answer because the messages appear while that answer is still
    // running: each refused OK opens one, and it takes the next answer in the queue.
    antworten(&p, QString());
    antworten(&p, QString());
    befehlausfuehren(501);
    // Fatal, because the checks below index both entries.
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Reelle Zahl"));
    EXPECT_EQ(zeilen(p[0].text).trimmed(), QStringLiteral("Eingabefehler in Eingabebox Nr. 1 !\nReelle Zahl erwartet !"));
    EXPECT_EQ(p[1].titel, QStringLiteral("Reelle Zahl"));
    EXPECT_EQ(zeilen(p[1].text).trimmed(),
              QStringLiteral("Eingabefehler in Eingabebox Nr. 2 !\nZahl ist zu groß (maximal 1E38)"));
    // The dialog was cancelled after two refused confirmations, so the document must still hold
    // the values of grundwerte: neither attempt may have stored a part.
    EXPECT_EQ(signatureneintragen, NEIN);
    EXPECT_EQ(fuellungsgrad, 2);
    EXPECT_EQ(benennungaufwert, 1.0);
    EXPECT_EQ(hoehenangabeaufwert, 2.0);
    EXPECT_EQ(textvorhoehen, QStringLiteral("NN"));
    EXPECT_EQ(undoschritte(), schritte);
    EXPECT_TRUE(datengesichert);

    // An expression is worked out and shown first; zero and negative levels
    // are taken; garbage behind an unticked box is neither checked nor read.
    p.clear();
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) {
        // An expression takes two confirmations. The first OK replaces "2*3" by 6 and keeps the
        // dialog open; the second one accepts the number shown.
        EXPECT_TRUE(d.typeText(benennungsfeld(d), QStringLiteral("2*3")));
        // Typed while the edit is still enabled and then shut off by the next click. The stored
        // level must stay at 2.0, and no error message is expected for "x".
        EXPECT_TRUE(d.typeText(hoehenfeld(d), QStringLiteral("x")));
        d.click(box(d, kHoe));
        d.click(knopfmit(d, QStringLiteral("&OK")));
        ASSERT_FALSE(d.isEnded()) << "the result is shown for confirmation";
        EXPECT_DOUBLE_EQ(d.text(benennungsfeld(d)).trimmed().toDouble(), 6.0) << s(d.text(benennungsfeld(d)));
        d.click(knopfmit(d, QStringLiteral("&OK")));
        EXPECT_TRUE(d.isEnded());
    });
    befehlausfuehren(501);
    platform::clearResponders();
    EXPECT_EQ(benennungaufwert, 6.0);
    EXPECT_EQ(hoehenangabeauf, NEIN);
    EXPECT_EQ(hoehenangabeaufwert, 2.0);

    // Plain numbers end the dialog at the first OK, unlike the expression before. benennungauf is
    // still on from that run, so the edit is enabled without another click.
    for (const char* wert : {"0", "-250.75"}) {
        imDialog(QStringLiteral("Darstellungsform"), [wert](Dialog& d) {
            EXPECT_TRUE(d.typeText(benennungsfeld(d), QString::fromUtf8(wert)));
            d.click(knopfmit(d, QStringLiteral("&OK")));
            EXPECT_TRUE(d.isEnded()) << wert;
        });
        befehlausfuehren(501);
        EXPECT_EQ(benennungaufwert, QString::fromUtf8(wert).toDouble());
    }
}

// The height prefix holds at most 25 characters, trimmed at both ends.
TEST_F(FormFarbPruefDialog, HeightPrefixIsTrimmedAndHoldsAtMostTwentyFiveCharacters)
{
    // The letters A to Y, exactly 25 characters. Adding "Z1234" gives 30, of which the first 25
    // must remain.
    const QString z25 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    const struct {
        QString getippt, erwartet;
    } faelle[] = {
        {QStringLiteral("   NHN +  "), QStringLiteral("NHN +")},
        {QString(), QString()},
        {QStringLiteral("     "), QString()},
        {z25, z25},
        {z25 + QStringLiteral("Z1234"), z25},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(s(f.getippt));
        // A different value beforehand shows that an empty result was really stored and is not
        // left over from the previous row.
        textvorhoehen = QStringLiteral("alt");
        imDialog(QStringLiteral("Darstellungsform"), [&f](Dialog& d) {
            d.typeText(textfeld(d), f.getippt);
            d.click(knopfmit(d, QStringLiteral("&OK")));
        });
        befehlausfuehren(501);
        EXPECT_EQ(textvorhoehen, f.erwartet);
    }
}

// The density check follows the confirmation only when consistencies and
// densities are on and the hollow circle is off; switches behind an
// unticked box keep their values.
TEST_F(FormFarbPruefDialog, DensityCheckAndDensitySwitchesFollowTheirEnablingBoxes)
{
    // `klicks` are captions clicked in this order before OK. `kons`, `din` and `hohl` are the
    // stored switches expected afterwards.
    struct Fall {
        const char* was;
        int hohlstart;
        std::vector<QString> klicks;
        const char* antwort; // the answer to the DIN question; null: none asked
        int kons, din, hohl;
        int code8; // the code of the "sehr locker" interval afterwards
    };
    // "ja" turns code 8 into 9 and leaves the hollow circle off; "nein" keeps 8 and switches the
    // circle back on. In the last two rows a box is clicked and then disabled by its governing
    // box, so its click is discarded: densities stay JA in the one, the hollow circle stays NEIN
    // in the other.
    const Fall faelle[] = {
        {"hollow circle switched off, merge", JA, {kHohl}, "ja", JA, JA, NEIN, 9},
        {"hollow circle switched off, keep", JA, {kHohl}, "nein", JA, JA, JA, 8},
        {"hollow circle off before, asked again", NEIN, {}, "nein", JA, JA, JA, 8},
        {"hollow circle switched on: no question", NEIN, {kHohl}, nullptr, JA, JA, JA, 8},
        {"densities clicked, then consistencies off", NEIN, {kDin, kKons}, nullptr, NEIN, JA, NEIN, 8},
        {"hollow circle clicked, then densities off", NEIN, {kHohl, kDin}, nullptr, JA, NEIN, NEIN, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Run for every row, because the confirmed dialog of the previous row has changed these
        // switches.
        grundwerte();
        lockerelagerunghohlkreis = f.hohlstart;
        if (!bohrprofile[1]) {
            ASSERT_TRUE(erzeugerks(1));
        }
        // Two adjoining intervals with the codes 8 and 9, counted from 1. They are written again
        // for each row because an accepted merge changes the first one.
        bohrprofile[1]->kon[1] = konsz{0.0f, 1.0f, 8};
        bohrprofile[1]->kon[2] = konsz{1.0f, 2.0f, 9};
        bohrprofile[1]->konct = 2;
        anzbohrprofile = 1;
        const std::vector<QString> klicks = f.klicks;
        imDialog(QStringLiteral("Darstellungsform"), [klicks](Dialog& d) {
            for (const QString& k : klicks)
                d.click(box(d, k));
            d.click(knopfmit(d, QStringLiteral("&OK")));
        });
        Protokoll p;
        // Queued just for rows that expect the question, after the dialog's answer because the
        // question follows the confirmation.
        if (f.antwort)
            antworten(&p, QString::fromUtf8(f.antwort));
        befehlausfuehren(501);
        if (f.antwort) {
            EXPECT_EQ(p.size(), 1u) << verlauf(p);
            // A blank entry takes the place of an unrecorded question, so p[0] can be read and the
            // remaining checks still report their own failures.
            if (p.empty())
                p.emplace_back();
            EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
            // The sentence is looked up piece by piece, so the position of its line breaks does
            // not matter.
            for (const char* zeile : {"DIN 4023 unterscheidet nicht zwischen den Lagerungsdichten",
                                      "\"locker\" und \"sehr locker\". Definiert ist nur die Lagerungsdichte",
                                      "\"locker bis sehr locker\". Alternativ kann ein nicht DIN-konformer "
                                      "\"Hohlkreis\"",
                                      "für lockere Lagerung verwendet werden. Korrigieren?"})
                EXPECT_TRUE(p[0].enthaelt(QString::fromUtf8(zeile))) << zeile << " in " << p[0].alles();
        }
        EXPECT_EQ(platform::pendingResponders(), 0) << "no question was asked";
        platform::clearResponders();
        EXPECT_EQ(konsistenzeneintragen, f.kons);
        EXPECT_EQ(lagerungsdichtedin, f.din);
        EXPECT_EQ(lockerelagerunghohlkreis, f.hohl);
        EXPECT_EQ(bohrprofile[1]->kon[1].konart, f.code8);
        // The second interval already has the code that a merge assigns, so it must be 9 in every
        // row.
        EXPECT_EQ(bohrprofile[1]->kon[2].konart, 9);
    }
}

// The old colour division is offered only when the switch is turned on, and
// applied only after OK; undo takes it back with the switch.
TEST_F(FormFarbPruefDialog, OldColourDivisionOnlyAfterSwitchingOnAndConfirming)
{
    // `ankreuzen` is the state the box should have at OK and not a click: "left on" starts with JA
    // and needs none. `flagge` is the layer mark expected at the end.
    struct Fall {
        const char* was;
        int start;
        bool ankreuzen;
        int antwort; // button of the question (1 OK, 2 Cancel); 0: none asked
        int flagge;
    };
    // Cancelling the question declines the marks but not the switch: in the first row
    // bodenfarbenhauptbodenarten still becomes JA while the layer keeps NEIN.
    const Fall faelle[] = {
        {"switched on, cancelled", NEIN, true, 2, NEIN},
        {"switched off", JA, false, 0, NEIN},
        {"left on", JA, true, 0, NEIN},
        {"left off", NEIN, false, 0, NEIN},
        {"switched on, confirmed", NEIN, true, 1, JA},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        grundwerte();
        bodenfarbenhauptbodenarten = f.start;
        // Sets the mark back to NEIN for each row, so a JA at the end must come from this row's
        // confirmation.
        ASSERT_NO_FATAL_FAILURE(profilmitschicht(32, 45, "Sand, schluffig Ton", NEIN));
        const bool an = f.ankreuzen;
        imDialog(QStringLiteral("Darstellungsform"), [an](Dialog& d) {
            ankreuzen(d, box(d, kFarbteilung), an);
            d.click(knopfmit(d, QStringLiteral("&OK")));
        });
        QString frage;
        if (f.antwort)
            antwort::meldung(&frage, f.antwort);
        befehlausfuehren(501);
        if (f.antwort) {
            EXPECT_TRUE(frage.contains(QStringLiteral("Alte Farbteilung übernehmen ?"))) << s(frage);
        }
        EXPECT_EQ(platform::pendingResponders(), 0) << "no question was asked";
        platform::clearResponders();
        EXPECT_EQ(bodenfarbenhauptbodenarten, an ? JA : NEIN);
        EXPECT_EQ(bohrprofile[1]->lage(1).myzweihauptbodenartenvonhand, f.flagge);
        if (f.flagge == JA) {
            // A single undo has to restore the switch and the layer mark together, so both changes
            // must belong to the same step.
            befehlausfuehren(kRueckgaengig);
            EXPECT_EQ(bodenfarbenhauptbodenarten, NEIN);
            // Checked before the profile is read again, because undo restores the document's
            // profiles.
            ASSERT_GE(anzbohrprofile, 1);
            EXPECT_EQ(bohrprofile[1]->lage(1).myzweihauptbodenartenvonhand, NEIN) << "undo takes the marks back";
        }
    }
}

// "wählen" stores every value and takes the undo step before the colour
// dialog; the dialog comes back with the stored values, and a later Cancel
// keeps them.
TEST_F(FormFarbPruefDialog, ChooseButtonStoresFirstAndCancelAfterwardsKeepsIt)
{
    grundwerte();
    signatureneintragen = JA;
    tiefeneintragen = JA;
    // Taken before the command, so that the check for exactly one more step below covers both
    // passes of the dialog.
    const int schritte = undoschritte();
    QString kopf;
    quint32 start = 0;
    // "wählen" ends this pass, so the command needs three answers in this order: the dialog, the
    // colour dialog, and the dialog opened again.
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) {
        d.click(box(d, kHg));
        d.click(box(d, QStringLiteral("S&ignaturen eintragen")));
        d.selectItem(antwort::liste(d, 1), 3);
        d.selectItem(antwort::liste(d, 2), 17);
        d.click(waehlen(d));
    });
    farbe(0x102030u, &kopf, &start);
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) {
        EXPECT_TRUE(d.isChecked(box(d, kHg)));
        EXPECT_TRUE(d.isEnabled(waehlen(d)));
        EXPECT_FALSE(d.isChecked(box(d, QStringLiteral("S&ignaturen eintragen"))));
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 1)), 3);
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 2)), 17);
        // Changed in the second pass and then cancelled. It separates what the button had already
        // stored from what Cancel may still drop.
        d.click(box(d, QStringLiteral("Tiefen eintragen")));
        d.click(knopfmit(d, QStringLiteral("&Abbruch")));
    });
    befehlausfuehren(501);
    EXPECT_EQ(kopf, QStringLiteral("Farbe: Hintergrund"));
    // The colour dialog must open on the current background {255, 255, 210}, and 210 is 0xD2.
    EXPECT_EQ(start, 0xFFFFD2u);
    EXPECT_EQ(hintergrundfarbeein, JA);
    EXPECT_EQ(signatureneintragen, NEIN);
    EXPECT_EQ(fuellungsgrad, 3);
    EXPECT_EQ(zufallsgenerator, 17);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{0x10, 0x20, 0x30}));
    EXPECT_EQ(tiefeneintragen, JA) << "the cancelled second pass stores nothing";
    EXPECT_FALSE(datengesichert);
    // One step for the whole command: the button's pass adds it, and the cancelled pass after it
    // adds none.
    EXPECT_EQ(undoschritte(), schritte + 1);

    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(hintergrundfarbeein, NEIN);
    EXPECT_EQ(signatureneintragen, JA);
    EXPECT_EQ(fuellungsgrad, 2);

    // The colour dialog cancelled: the values are stored all the same, the
    // colour stays, and the dialog opens on the colour kept.
    hintergrundfarbe = {255, 255, 210};
    datengesichert = true;
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) {
        d.click(box(d, kHg));
        d.click(box(d, QStringLiteral("mit &Plotkanten")));
        d.click(waehlen(d));
    });
    farbe(std::nullopt, nullptr, &start);
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) { d.pressEscape(); });
    befehlausfuehren(501);
    EXPECT_EQ(start, 0xFFFFD2u);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{255, 255, 210}));
    // Undo had turned this switch off, so JA can only come from the pass that ended with "wählen",
    // although no colour was picked.
    EXPECT_EQ(hintergrundfarbeein, JA);
    EXPECT_EQ(mitplotkanten, JA);
    EXPECT_FALSE(datengesichert);
}

/// Pixels of the client window in colour `rgb`.
int pixelmit(quint32 rgb)
{
    // Reads the canvas as it was last painted; callers bring it up to date with gemalt() first.
    const platform::Canvas& c = hclientfenster->canvas();
    int n = 0;
    // Every second pixel in both directions is sampled, about a quarter of the window, so the
    // result is a number of samples and not of pixels. The mask drops the top byte before the
    // colours are compared.
    for (int y = 0; y < c.height(); y += 2)
        for (int x = 0; x < c.width(); x += 2)
            n += (c.pixel(x, y) & 0xFFFFFFu) == rgb;
    return n;
}

// OK repaints the sheet, which then shows the background colour; Cancel and
// Escape leave the window unpainted.
TEST_F(FormFarbPruefDialog, OkRepaintsWithTheBackgroundCancelAndEscapeDoNot)
{
    grundwerte();
    // The same colour as `hg`, once as a table colour and once packed. The check that no sample
    // has it at the start makes later hits meaningful.
    hintergrundfarbe = {0x12, 0xEE, 0x34};
    const quint32 hg = 0x12EE34u;
    int bisher = gemalt();
    EXPECT_EQ(pixelmit(hg), 0);
    for (bool escape : {false, true}) {
        imDialog(QStringLiteral("Darstellungsform"), [escape](Dialog& d) {
            // The box is ticked before leaving, so the dialog has a change that would alter the
            // sheet if it were stored.
            d.click(box(d, kHg));
            if (escape)
                d.pressEscape();
            else
                d.click(knopfmit(d, QStringLiteral("&Abbruch")));
        });
        befehlausfuehren(501);
        EXPECT_EQ(gemalt(), bisher) << (escape ? "Escape" : "Abbruch");
    }
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) {
        d.click(box(d, kHg));
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(501);
    // This call also carries out the pending painting, so it has to come before pixelmit looks at
    // the canvas.
    EXPECT_GT(gemalt(), bisher);
    EXPECT_GT(pixelmit(hg), 100) << "the sheet is filled with the background colour";

    // A new baseline, since the repaint just checked has raised the count. The second OK switches
    // the background off again and must paint as well.
    bisher = gemalt();
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) {
        d.click(box(d, kHg));
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(501);
    EXPECT_GT(gemalt(), bisher);
    EXPECT_EQ(pixelmit(hg), 0) << "switched off again";
}

// ---------------------------------------------------------------------------
// The soil colour editor

/// A named entry of the fill-colour table: its button and the name in the
/// colour dialog's caption.
struct Farbeintrag {
    // `nr` is the index into farbtabelle and `kurz` the button caption padded with blanks to ten
    // characters. `lang` is what follows "Farbe: " in the caption of the colour dialog.
    int nr;
    const char* kurz;
    const char* lang;
};

// The order is that of the buttons in the dialog; the column checks and the click sequence rely on
// it. Entries 41 to 49 and those above 56 have no button, and the editor test expects them to stay
// unchanged.
const Farbeintrag kEintraege[] = {
    {1, "Ton       ", "Ton"},
    {2, "Schluff   ", "Schluff"},
    {3, "Sand      ", "Sand"},
    {4, "Kies      ", "Kies"},
    {5, "Steine    ", "Steine"},
    {6, "Blöcke    ", "Blöcke"},
    {7, "Torf      ", "Torf"},
    {8, "Mutterb.  ", "Mutterboden"},
    {9, "Auffüll.  ", "Auffüllung"},
    {10, "Mudde     ", "Mudde"},
    {11, "Hanglehm  ", "Hanglehm"},
    {12, "Gesch.Lehm", "Geschiebelehm"},
    {13, "Lößlehm   ", "Lößlehm"},
    {14, "Klei      ", "Klei"},
    {15, "Hangschutt", "Hangschutt"},
    {16, "Löß       ", "Löß"},
    {17, "Wiesenkalk", "Wiesenkalk"},
    {18, "Bänderton ", "Bänderton"},
    {19, "Vulk Asche", "Vulkanische Asche"},
    {20, "Braunkohle", "Braunkohle"},
    {21, "Fels      ", "Fels"},
    {22, "Fels verw.", "Fels verwittert"},
    {23, "Konglomera", "Konglomerat"},
    {24, "Sandstein ", "Sandstein"},
    {25, "Schluffst.", "Schluffstein"},
    {26, "Tonstein  ", "Tonstein"},
    {27, "Mergelst. ", "Mergelstein"},
    {28, "Kalkstein ", "Kalkstein"},
    {29, "Dolomitst.", "Dolomitstein"},
    {30, "Kreidest. ", "Kreidestein"},
    {31, "Kalktuff  ", "Kalktuff"},
    {32, "Anhydrit  ", "Anhydrit"},
    {33, "Gips      ", "Gips"},
    {34, "Salzgest. ", "Salzgestein"},
    {35, "v.v. Asche", "verfest. vulk. Asche"},
    {36, "Steinkohle", "Steinkohle"},
    {37, "Quarzit   ", "Quarzit"},
    {38, "Granit    ", "Granit"},
    {39, "Glimmersch", "Glimmerschiefer"},
    {40, "Gesch-Merg", "Geschiebemergel"},
    {50, "Filterrohr", "Filterrohr"},
    {51, "Vertikal..", "Vertikal"},
    {52, "Horizontal", "Horizontal"},
    {53, "Kreuz.....", "Kreuz"},
    {54, "Deckel    ", "Deckel"},
    {55, "Sumpf     ", "Sumpf"},
    {56, "Außenstr. ", "Außenstrich"},
};

/// The button whose caption is `text`, the blanks that pad it aside (the
/// dialog shows captions without them); 0 when none.
int genau(Dialog& d, const QString& text)
{
    // The padding is trimmed on both sides, but the ampersand stays part of the comparison.
    // Otherwise the caption must match exactly.
    for (int id : d.ids())
        if ((d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) &&
            d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

/// The colour the swatch in front of the colour button `kurz` shows: the
/// builder's control before the button.
std::optional<quint32> feldfarbe(const QString& kurz)
{
    // The colour comes from the builder's own control list and not from the platform dialog, so
    // this is called while the dialog is open. An index of 1 or less means there is no button with
    // a control in front of it.
    const int n = buildersteuerungohneblanks(kurz);
    if (n <= 1)
        return std::nullopt;
    const rdiajobu& c = mydiajobu->control(n - 1);
    return rgbvon(rcolor_ext{c.r, c.g, c.b});
}

// Start colours that differ for each entry, since red equals the number: entry 40 gets {40, 215,
// 24}, as 280 & 0xFF is 24. For entries 1 to 100 neufarbe has red values from 150 to 249, so an
// old colour can't be mistaken for a new one.
rcolor_ext altfarbe(int n) { return rcolor_ext{quint8(n), quint8(255 - n), quint8((n * 7) & 0xFF)}; }
rcolor_ext neufarbe(int n) { return rcolor_ext{quint8(250 - n), quint8(n + 3), quint8(0x99)}; }

using FormFarbPruefEditor = FormFarbPruefBasis;

// The dialog as it opens: its four buttons, no way to cancel, and the 47
// colour buttons in three columns, each showing its entry's colour; each
// button opens the colour dialog on its own entry under its long name and
// changes that entry only; the next pass shows the new colours.
TEST_F(FormFarbPruefEditor, EveryColourButtonShowsAndChangesItsOwnEntry)
{
    // Every entry gets its own colour, so a button wired to a neighbouring entry shows up in its
    // swatch and in the start colour of its dialog.
    for (int n = 1; n <= 100; ++n)
        farbtabelle[size_t(n)] = altfarbe(n);
    const auto vorher = farbtabelle;
    const int anzahl = int(std::size(kEintraege));

    imDialog(QStringLiteral("Farben ändern"), [](Dialog& d) {
        EXPECT_FALSE(d.hasCloseBox());
        const int ende = genau(d, QStringLiteral("&Ende      "));
        ASSERT_NE(ende, 0);
        EXPECT_TRUE(d.isDefaultButton(ende));
        for (const char* t : {"&laden     ", "&speichern ", "&Palette   "})
            EXPECT_NE(genau(d, QString::fromUtf8(t)), 0) << t;
        EXPECT_EQ(antwort::knopf(d, QStringLiteral("&Abbruch")), 0) << "the editor has no cancel button";
        EXPECT_EQ(d.rect(genau(d, QStringLiteral("&laden     "))).y, d.rect(ende).y);

        // The positions are stored in the order of kEintraege, so an index below is the place in
        // that table and not the entry number.
        std::vector<platform::PixelRect> lage;
        for (const Farbeintrag& e : kEintraege) {
            const int id = genau(d, QString::fromUtf8(e.kurz));
            EXPECT_NE(id, 0) << e.kurz;
            lage.push_back(d.rect(id));
            const auto f = feldfarbe(QString::fromUtf8(e.kurz));
            ASSERT_TRUE(f.has_value()) << e.kurz << ": no swatch before the button";
            EXPECT_EQ(*f, rgbvon(altfarbe(e.nr))) << e.kurz;
        }
        // Entries 1-16, 17-32 and 33-40 with 50-56 in three columns, each
        // top to bottom below the row of buttons.
        auto spalte = [&lage](int von, int bis) {
            // Compares each button with the first of its column for the left edge and with the one
            // before it for the height.
            for (int i = von + 1; i <= bis; ++i) {
                EXPECT_EQ(lage[size_t(i)].x, lage[size_t(von)].x) << i;
                EXPECT_GT(lage[size_t(i)].y, lage[size_t(i - 1)].y) << i;
            }
        };
        // The 47 buttons split into 16, 16 and 15.
        spalte(0, 15);
        spalte(16, 31);
        spalte(32, 46);
        EXPECT_LT(lage[0].x, lage[16].x);
        EXPECT_LT(lage[16].x, lage[32].x);
        EXPECT_EQ(lage[0].y, lage[16].y);
        EXPECT_EQ(lage[0].y, lage[32].y);
        EXPECT_GT(lage[0].y, d.rect(ende).y);
        // Ends the first pass with the button for entry 1. The loop below queues what follows from
        // it.
        d.click(genau(d, QString::fromUtf8(kEintraege[0].kurz)));
    });
    auto koepfe = std::make_shared<QStringList>();
    auto starts = std::make_shared<std::vector<quint32>>();
    // Queues two answers per entry: the colour dialog, then the editor opened again, where the
    // next button is clicked. With the first pass that makes 95 answers, all used up by the one
    // command below.
    for (int i = 0; i < anzahl; ++i) {
        const Farbeintrag e = kEintraege[i];
        platform::queueResponder([e, koepfe, starts](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << e.kurz;
            if (r.kind != platform::ModalKind::ColorDialog)
                return 0;
            auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
            *koepfe << q.caption;
            starts->push_back(q.rgb);
            // The new colour depends on the entry, so a result stored under another number is
            // noticed in the swatch and in the final table.
            q.rgb = rgbvon(neufarbe(e.nr));
            return 1;
        });
        // After the last colour there is no further button; that pass checks all swatches together
        // and leaves with "Ende".
        const bool letzter = i + 1 == anzahl;
        const QString naechster = letzter ? QString() : QString::fromUtf8(kEintraege[i + 1].kurz);
        imDialog(QStringLiteral("Farben ändern"), [naechster, letzter, e](Dialog& d) {
            if (!letzter) {
                // The swatch of the entry just changed shows its new colour.
                const auto f = feldfarbe(QString::fromUtf8(e.kurz));
                // A swatch that isn't found counts as 0, which matches none of the new colours
                // because their blue part is 0x99.
                EXPECT_EQ(f.value_or(0), rgbvon(neufarbe(e.nr))) << e.kurz;
                d.click(genau(d, naechster));
                return;
            }
            for (const Farbeintrag& x : kEintraege)
                EXPECT_EQ(feldfarbe(QString::fromUtf8(x.kurz)).value_or(0),
                          rgbvon(neufarbe(x.nr)))
                    << x.kurz;
            d.click(genau(d, QStringLiteral("&Ende      ")));
        });
    }
    befehlausfuehren(515);
    // Fatal, because the loop below indexes both lists up to `anzahl`.
    ASSERT_EQ(koepfe->size(), size_t(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        EXPECT_EQ((*koepfe)[i], QStringLiteral("Farbe: ") + QString::fromUtf8(kEintraege[i].lang));
        EXPECT_EQ((*starts)[size_t(i)], rgbvon(altfarbe(kEintraege[i].nr))) << kEintraege[i].kurz;
    }
    // Starts from the old table and replaces just the 47 entries with buttons, so the final
    // comparison also covers the entries that no button may touch.
    auto erwartet = vorher;
    for (const Farbeintrag& e : kEintraege)
        erwartet[size_t(e.nr)] = neufarbe(e.nr);
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(farbtabelle[size_t(n)], erwartet[size_t(n)]) << "entry " << n;
}

// "Ende" at once: no undo step, no paint. After an action the editor's end
// repaints the sheet, also when the action was cancelled. Escape does
// nothing in a dialog without a close box: the editor stays until "Ende".
TEST_F(FormFarbPruefEditor, EndeAtOnceLeavesNoStepAndNoPaintAfterAnActionItRepaints)
{
    for (int n = 1; n <= 100; ++n)
        farbtabelle[size_t(n)] = altfarbe(n);
    const auto vorher = farbtabelle;
    // Read after the table was filled, so painting still due at that point is not blamed on the
    // editor.
    int bisher = gemalt();
    const int schritte = undoschritte();
    imDialog(QStringLiteral("Farben ändern"), [](Dialog& d) {
        d.pressEscape();
        EXPECT_FALSE(d.isEnded()) << "no close box: Escape does nothing";
        d.click(genau(d, QStringLiteral("&Ende      ")));
    });
    befehlausfuehren(515);
    EXPECT_EQ(gemalt(), bisher);
    EXPECT_EQ(undoschritte(), schritte);
    EXPECT_EQ(farbtabelle, vorher);
    EXPECT_TRUE(datengesichert);

    bisher = gemalt();
    // One action that ends without a result: the button for entry 7, a cancelled colour dialog,
    // then "Ende". The table must stay as it was, yet a repaint is expected.
    imDialog(QStringLiteral("Farben ändern"), [](Dialog& d) { d.click(genau(d, QStringLiteral("Torf      "))); });
    QString kopf;
    quint32 start = 0;
    farbe(std::nullopt, &kopf, &start);
    imDialog(QStringLiteral("Farben ändern"), [](Dialog& d) { d.click(genau(d, QStringLiteral("&Ende      "))); });
    befehlausfuehren(515);
    EXPECT_EQ(kopf, QStringLiteral("Farbe: Torf"));
    EXPECT_EQ(start, rgbvon(altfarbe(7)));
    EXPECT_GT(gemalt(), bisher) << "the loop ran an action: the sheet is painted again";
    EXPECT_EQ(farbtabelle, vorher);
    EXPECT_TRUE(datengesichert) << "the editor leaves the saved state alone";
}

/// The colour file of a table, without line-end characters.
QString farbdateitext(const std::array<rcolor_ext, kFillColourTableSize + 1>& t)
{
    // Two header lines are followed by one line per entry. Each channel is right-aligned to four
    // characters, so {0, 10, 200} becomes "   0  10 200".
    QString a = QStringLiteral("RIZIRIZ\n100\n");
    for (int n = 1; n <= 100; ++n)
        a += QStringLiteral("%1%2%3\n")
                 .arg(int(t[size_t(n)].r), 4)
                 .arg(int(t[size_t(n)].g), 4)
                 .arg(int(t[size_t(n)].b), 4);
    return a;
}

// "speichern" writes all 100 entries over a longer file, and the next save
// dialog starts at the file just written; a cancelled save writes nothing.
TEST_F(FormFarbPruefEditor, SaveWritesAllHundredEntriesAndTheNextSaveStartsThere)
{
    for (int n = 1; n <= 100; ++n)
        farbtabelle[size_t(n)] = altfarbe(n);
    // White, black and a mix of one, two and three digits test the column widths. Entry 100 is the
    // last line of the file, and entry 41 has no button but must be saved all the same.
    farbtabelle[1] = {255, 255, 255};
    farbtabelle[41] = {0, 0, 0};
    farbtabelle[100] = {0, 10, 200};
    const auto vorher = farbtabelle;
    const QString ziel = ordner + QStringLiteral("eigene farben.col");
    {
        // The inner scope closes the file before the editor writes to it.
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 300 lines of old text are far longer than the 102 short lines of a colour file, so a
        // save that did not cut the file would leave some of them at the end.
        for (int i = 0; i < 300; ++i)
            f.write("alter Inhalt einer längeren Datei\r\n");
    }
    // Copied now because the save changes farbdateiname; the first save dialog is compared with
    // this value.
    const QString vorschlag = farbdateiname;
    EXPECT_TRUE(vorschlag.endsWith(programmname + QStringLiteral(".col"))) << s(vorschlag);

    std::vector<platform::FileDialogRequest> dialoge;
    // Queues the answer to one file dialog; an empty `wahl` cancels it. Each request is collected
    // in `dialoge`, which is held by reference and therefore has to outlive the command.
    auto dateidialog = [&dialoge](const QString& wahl) {
        platform::queueResponder([&dialoge, wahl](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
            if (r.kind != platform::ModalKind::FileDialog)
                return 0;
            auto& f = *static_cast<platform::FileDialogRequest*>(r.object);
            // Copied before a file is selected, so the record holds what the program asked for and
            // not the test's answer.
            dialoge.push_back(f);
            if (wahl.isEmpty())
                return 0;
            f.selectedFiles = QStringList{wahl};
            return 1;
        });
    };
    const QString speichern = QStringLiteral("&speichern ");
    // Three passes through the editor: a save to `ziel`, a second save that is cancelled, and
    // "Ende". The file dialogs are queued between them in the order in which they open.
    imDialog(QStringLiteral("Farben ändern"), [speichern](Dialog& d) { d.click(genau(d, speichern)); });
    dateidialog(ziel);
    imDialog(QStringLiteral("Farben ändern"), [speichern](Dialog& d) { d.click(genau(d, speichern)); });
    dateidialog(QString());
    imDialog(QStringLiteral("Farben ändern"), [](Dialog& d) { d.click(genau(d, QStringLiteral("&Ende      "))); });
    befehlausfuehren(515);

    ASSERT_EQ(dialoge.size(), 2u);
    EXPECT_EQ(dialoge[0].mode, platform::FileDialogMode::Save);
    const auto name = [](const platform::FileDialogRequest& f) {
        // The suggestion may carry a path or be a bare name, so just the name is compared. When no
        // file name can be split off, the text itself is used and appears in the failure message.
        return QFileInfo(f.fileText).fileName().isEmpty() ? f.fileText : QFileInfo(f.fileText).fileName();
    };
    EXPECT_EQ(name(dialoge[0]), QFileInfo(vorschlag).fileName()) << s(dialoge[0].fileText);
    EXPECT_EQ(name(dialoge[1]), QStringLiteral("eigene farben.col")) << s(dialoge[1].fileText);
    // Compared as absolute paths, so a different spelling of the same location does not count as a
    // difference. The cancelled second save must not have changed the name either.
    EXPECT_EQ(QFileInfo(farbdateiname).absoluteFilePath(), QFileInfo(ziel).absoluteFilePath());

    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString inhalt = QString::fromLatin1(f.readAll());
    // farbdateitext has plain line feeds, so carriage returns are removed before the comparison.
    inhalt.remove(QLatin1Char('\r'));
    // Two header lines and 100 entries.
    EXPECT_EQ(inhalt.count(QLatin1Char('\n')), 102);
    EXPECT_EQ(inhalt, farbdateitext(vorher));
    EXPECT_TRUE(inhalt.contains(QStringLiteral("\n 255 255 255\n"))) << "white";
    EXPECT_EQ(farbtabelle, vorher);
    EXPECT_TRUE(datengesichert);
}

} // namespace
