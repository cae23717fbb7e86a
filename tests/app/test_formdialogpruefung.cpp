// The document-wide settings dialogs, driven through their menu commands as
// a user drives them: "Darstellungsform" (501 / 2009), the soil colour
// editor (515), "Statistik" (315), "Blatt" (2001), "Schriftgrößen" (504),
// "Grundwasser einstellen" (506 / 2010), "Stifte ändern" (505) and
// "Geländelinie einstellen" (507). Each test checks what the dialog shows,
// what a confirmed, cancelled or escaped dialog leaves in the document, the
// undo steps it takes, and what comes back after the document has been
// saved and loaded again.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "app/einstellungsdialoge.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "graphics/blattformat.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Dialog = platform::TemplateDialog;
using platform::DialogControlType;

// Turns a QString into UTF-8 bytes, so captions with umlauts can be streamed into gtest messages.
std::string s(const QString& t) { return t.toStdString(); }

// Brings a check box to a wanted state by clicking only when the state differs, because a second
// click would flip it back. A control number of 0, meaning the caption was not found, fails here
// before the click. The ASSERT leaves this helper alone, so the caller runs on.
void ankreuzen(Dialog& d, int id, bool an)
{
    ASSERT_NE(id, 0);
    if (d.isChecked(id) != an)
        d.click(id);
}

/// Answers the next template dialog after checking its title.
void imDialog(const QString& titel, std::function<void(Dialog&)> tun)
{
    // The answer is queued now and runs later, inside the command that opens the dialog, so it has
    // to be queued before `befehlausfuehren`. The lambda copies `titel` and `tun`. Whatever `tun`
    // itself captured by reference must still be alive while the command runs.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " / " << s(r.text);
        // The cast below is valid for a template dialog request alone. Any other request, or one
        // without an object, is answered with 0 after the failure has been recorded.
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 0;
        auto& d = *static_cast<Dialog*>(r.object);
        // The dialog's own title counts first. The title of the request stands in when that one is
        // empty.
        EXPECT_EQ(d.title().isEmpty() ? r.title : d.title(), titel);
        // `tun` must also end the dialog. The callers in these tests finish with a button press or
        // Escape.
        tun(d);
        return 0;
    });
}

/// Answers the next colour dialog with `rgb`, or cancels it.
void farbe(std::optional<quint32> rgb, QString* kopf = nullptr)
{
    // Queued like the dialog answers, so the order of the calls in a test has to match the order
    // in which the command opens its windows. `kopf` is written during the command and must
    // outlive it.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        // The caption is taken before the cancel branch, so a cancelled colour dialog reports it
        // too.
        if (kopf)
            *kopf = q.caption;
        // No colour means cancel: the request keeps its own `rgb` and the answer is 0. With a
        // colour the answer is 1, which the tests see as a confirmed choice.
        if (!rgb)
            return 0;
        // The value is packed as 0xRRGGBB. For example 0x0A0B0C arrives in the tables as red 0x0A,
        // green 0x0B and blue 0x0C.
        q.rgb = *rgb;
        return 1;
    });
}

/// The controls of a kind, top to bottom, left to right.
std::vector<int> vonoben(Dialog& d, DialogControlType art)
{
    std::vector<int> ids;
    for (int id : d.ids())
        if (d.type(id) == art)
            ids.push_back(id);
    // Two controls share a row only when their y values are exactly equal. Then x decides. The
    // tests address edits by their position in this order, so a changed dialog layout shifts their
    // indexes.
    std::sort(ids.begin(), ids.end(), [&d](int a, int b) {
        const auto ra = d.rect(a), rb = d.rect(b);
        return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
    });
    return ids;
}

/// The button whose caption, as read, is `text`; 0 and a failure when none.
int knopfmit(Dialog& d, const QString& text)
{
    // Both captions pass through `lesbar` before they are compared, so callers can hand over the
    // text with its "&" as it stands in the dialog template. The first match in the order of
    // `ids()` wins.
    for (int id : d.ids())
        if ((d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) &&
            lesbar(d.text(id)) == lesbar(text))
            return id;
    ADD_FAILURE() << "no button " << s(text) << " in " << s(d.title());
    return 0;
}

/// The words of a result dialog's rows, top to bottom (texts of one row from
/// left to right, split at blanks).
std::vector<QStringList> reihenwoerter(Dialog& d)
{
    // Keyed by the y position. The map iterates in ascending order, which gives the rows from top
    // to bottom without a separate sort.
    std::map<int, std::vector<std::pair<int, QString>>> reihen;
    for (int id : d.ids()) {
        const auto t = d.type(id);
        // Buttons, frames and blank texts would add rows or words that are no part of the result
        // table.
        if (t == DialogControlType::PushButton || t == DialogControlType::DefaultButton ||
            t == DialogControlType::GroupBox || d.text(id).trimmed().isEmpty())
            continue;
        reihen[d.rect(id).y].push_back({d.rect(id).x, d.text(id)});
    }
    std::vector<QStringList> aus;
    for (auto& [y, teile] : reihen) {
        // Compared by x alone, so the texts of a row are ordered by position and not by content.
        std::sort(teile.begin(), teile.end(), [](auto& a, auto& b) { return a.first < b.first; });
        QStringList w;
        // Splitting at blanks makes the comparison independent of how the numbers are padded.
        // "0.00 -  5.00 m" and "0.00 - 5.00 m" give the same words.
        for (auto& [x, t] : teile)
            w << t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        aus.push_back(w);
    }
    return aus;
}

// Gives each test a started program with an empty test folder as its configuration and clears the
// shared global state afterwards. The dialogs work on global variables, so the tests set these
// directly, run a command with queued answers and read the same variables again.
class FormDialogPruefung : public ::testing::Test
{
  protected:
    // The configuration folder is set before `programmstarten`, so the start already runs against
    // the test folder. The snapshot services are entered before the first document command, since
    // the undo checks depend on them. The document counts as saved at the end, so a test can see
    // when a dialog changes that.
    void SetUp() override
    {
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
        datengesichert = true;
    }
    // Checks the queue before emptying it: an answer left over means that a window the test
    // expected never opened. The counters and the length unit are globals that outlive a test, so
    // they go back to zero before the program is taken down. The terrain line test, for one,
    // leaves feet behind.
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        schnappschussdienste = {};
        anzbohrprofile = 0;
        anzrammsondierungen = 0;
        laengeneinheit = 0;
        programmabbauen();
    }
    // Number of undo steps, or -1 while there is no undo object. The tests compare it with a value
    // taken earlier, because the document may already hold steps.
    static int undoschritte() { return rueckgaengig ? rueckgaengig->anzahlundo() : -1; }

    // Saves through command 104 with one queued file name. The ASSERTs end this helper but not the
    // test that calls it, so callers wrap it in `ASSERT_NO_FATAL_FAILURE`. Otherwise a test would
    // go on to load a file that was never written.
    void speichern(const QString& pfad)
    {
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(104);
        ASSERT_EQ(platform::pendingResponders(), 0) << "the save asks for the name only";
        platform::clearResponders();
        ASSERT_TRUE(QFileInfo::exists(pfad));
    }
    // Loads through command 102. The document is marked as saved first, and the file name is the
    // single answer queued, so the load has no unsaved changes to ask about. The checks here are
    // EXPECTs, so a failure does not stop the caller.
    void laden(const QString& pfad)
    {
        datengesichert = true;
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(102);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    // Creates borehole profile `i` with one layer per entry of `tiefen`. The entries are depths
    // below the top and not thicknesses: {2, 12.3} is a profile 12.3 deep. `anzbohrprofile` is not
    // touched, so the caller has to set it once all its profiles exist.
    static void profil(int i, std::vector<float> tiefen)
    {
        ASSERT_TRUE(erzeugerks(i));
        rks& p = *bohrprofile[i];
        // Set before the early return, so an empty list leaves a profile with no layers at all.
        // The statistics tests need exactly that case.
        p.schct = 0;
        if (tiefen.empty())
            return;
        ASSERT_TRUE(reserviereschichten(p, int(tiefen.size())));
        p.schct = int(tiefen.size());
        // Layers count from 1 and the vector from 0, hence the shift by one.
        for (int k = 1; k <= p.schct; ++k)
            p.lage(k).tiefe = tiefen[size_t(k - 1)];
    }
    // Creates probing `i` with `lesungen` readings of 7, followed by -1 for "no reading" up to the
    // end of the table. Filling the whole table keeps stray values from being counted. A reading
    // stands for 0.1 of depth, so 95 readings are 9.5 deep. The caller sets `anzrammsondierungen`.
    static void sondierung(int i, int lesungen)
    {
        ASSERT_TRUE(erzeugelrs(i));
        for (int k = 1; k <= kSchlagzahlenMax; ++k)
            rammsondierungen[i]->sztab[k] = k <= lesungen ? 7 : -1;
    }

    QString ordner;
};

// --- "Darstellungsform" ------------------------------------------------------------

/// One check box of the dialog, its switch and the value it starts with in
/// the tests below (chosen so that flipping every box in this order stores
/// every one of them).
struct Schalter {
    // The caption in UTF-8, with its "&". It has to be decoded with `fromUtf8`, since some
    // captions hold umlauts.
    const char* text;
    // Points at the global switch itself, so one loop can set and check all the boxes.
    int* wert;
    int start;
};

// The order matters, because some boxes unlock others. "Konsistenzen" starts off and is flipped on
// before "Lagerungsdichten nach DIN" is reached, which would be disabled otherwise. The colours of
// the two main soils start on and are flipped off, so the question that follows switching them on
// does not come up here.
std::vector<Schalter> darstellungsschalter()
{
    return {
        {"&Hintergrundfarbe", &hintergrundfarbeein, NEIN},
        {"&Farbfüllung für Profile", &farbfuellungprofile, JA},
        {"mit &Schneidkanten", &mitschneidkanten, JA},
        {"mit &Plotkanten", &mitplotkanten, NEIN},
        {"Hintergrund unter Text löschen", &textuntergrundloeschen, NEIN},
        {"Schlagzahlen > max. Schlagzahl beschriften", &schlagzahluebermaxbeschriften, JA},
        {"Grundwasser bei Rammsondierungen eintragen", &grundwasserbeirammsondierungen, NEIN},
        {"Bohrprofilte&xte eintragen", &bohrprofiltexteeintragen, JA},
        {"Tiefen eintragen", &tiefeneintragen, NEIN},
        {"&Konsistenzen eintragen", &konsistenzeneintragen, NEIN},
        {"S&ignaturen eintragen", &signatureneintragen, JA},
        {"Lagerungsdichten nach DIN 4023:2006-02", &lagerungsdichtedin, NEIN},
        {"Lockere Lagerung mit \"Hohlkreis\" (nicht DIN-konform)", &lockerelagerunghohlkreis, NEIN},
        {"Messlatten &vor Schichtpolygonen zeichnen", &messlattenvorschichtpolygonen, NEIN},
        {"&Benennung auf", &benennungauf, NEIN},
        {"&Höhenangabe auf", &hoehenangabeauf, JA},
        {"Bodenfarben der zwei Hauptbodenarten verwenden", &bodenfarbenhauptbodenarten, JA},
    };
}

// Writes the starting state straight into the globals, past the dialog and the undo stack. The
// values differ from what `darstellungaendern` enters, so each change can be seen, and so can one
// that is missing.
void darstellungstart()
{
    for (const Schalter& k : darstellungsschalter())
        *k.wert = k.start;
    mincadzuerst = JA;
    fuellungsgrad = 0;
    // -1 is shown as "immer neu", but confirming that entry stores 0. The start value therefore
    // tells a cancelled dialog from a confirmed one.
    zufallsgenerator = -1;
    stellentiefe = 2;
    laengeneinheit = 0;
    benennungaufwert = 1.0;
    hoehenangabeaufwert = 2.0;
    textvorhoehen = QStringLiteral("OK");
}

/// Flips every box, picks the last fill density, "V 17", three decimals,
/// feet, and types two levels and a height prefix with blanks around it.
void darstellungaendern(Dialog& d)
{
    for (const Schalter& k : darstellungsschalter()) {
        const int id = antwort::steuerung(d, QString::fromUtf8(k.text));
        ASSERT_NE(id, 0) << k.text;
        // A disabled box would not take the click. A wrong order in the table shows up here rather
        // than later as a puzzling wrong value.
        EXPECT_TRUE(d.isEnabled(id)) << k.text;
        d.click(id);
    }
    // The edit that belongs to a caption has the next control number, hence the `+ 1` in the lines
    // below.
    const int b = antwort::steuerung(d, QStringLiteral("&Benennung auf"));
    const int h = antwort::steuerung(d, QStringLiteral("&Höhenangabe auf"));
    // "Benennung auf" starts off and has just been flipped on, so its edit must accept text.
    // "Höhenangabe auf" has gone the other way, so -1.5 must not reach the document.
    EXPECT_TRUE(d.typeText(b + 1, QStringLiteral("7.25")));
    d.typeText(h + 1, QStringLiteral("-1.5")); // disabled now: the typing may be refused
    EXPECT_TRUE(d.typeText(antwort::steuerung(d, QStringLiteral("Text vor den Höhen:")) + 1, QStringLiteral("  NHN  ")));
    // The lists are picked by index. Entry 4 is "sehr stark", entry 17 is "V 17" because "immer
    // neu" sits at 0, entry 2 is three decimals, and entry 3 is "Feet".
    d.selectItem(antwort::liste(d, 1), 4);
    d.selectItem(antwort::liste(d, 2), 17);
    d.selectItem(antwort::liste(d, 3), 2);
    d.selectItem(antwort::liste(d, 4), 3);
}

// The counterpart of `darstellungaendern`: it expects what that function entered. It serves after
// the dialog, after redo and after loading, so the three stages are held to the same values.
void darstellunggeaendertpruefen(const char* wann)
{
    SCOPED_TRACE(wann);
    for (const Schalter& k : darstellungsschalter())
        EXPECT_EQ(*k.wert, k.start == JA ? NEIN : JA) << k.text;
    EXPECT_EQ(mincadzuerst, JA) << "the disabled box keeps its value";
    EXPECT_EQ(fuellungsgrad, 4);
    EXPECT_EQ(zufallsgenerator, 17);
    EXPECT_EQ(stellentiefe, 3);
    EXPECT_EQ(laengeneinheit, 3) << "Feet";
    EXPECT_EQ(benennungaufwert, 7.25);
    EXPECT_EQ(hoehenangabeaufwert, 2.0) << "the level of an unticked box stays";
    EXPECT_EQ(textvorhoehen, QStringLiteral("NHN")) << "blanks at both ends are trimmed";
}

// Expects the state set by `darstellungstart`. `zufallsgenerator` is left out, and the cancel test
// checks it on its own.
void darstellungstartpruefen(const char* wann)
{
    SCOPED_TRACE(wann);
    for (const Schalter& k : darstellungsschalter())
        EXPECT_EQ(*k.wert, k.start) << k.text;
    EXPECT_EQ(fuellungsgrad, 0);
    EXPECT_EQ(stellentiefe, 2);
    EXPECT_EQ(laengeneinheit, 0);
    EXPECT_EQ(benennungaufwert, 1.0);
    EXPECT_EQ(hoehenangabeaufwert, 2.0);
    EXPECT_EQ(textvorhoehen, QStringLiteral("OK"));
}

// Looks at the dialog from inside the queued answer, while it is open, and then confirms it to see
// two stored values. The boxes that are clicked on the way are really changed by the final "OK".
TEST_F(FormDialogPruefung, DisplayFormShowsItsListsFramesAndMiniCadHints)
{
    darstellungstart();
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) {
        const int mincad = antwort::steuerung(d, QStringLiteral("&MINCAD-Elemente zuerst zeichnen"));
        EXPECT_FALSE(d.isEnabled(mincad));
        EXPECT_TRUE(d.isChecked(mincad));
        QStringList texte, rahmen;
        // Sorts the captions into frames and all other controls, so a text that moved from one
        // kind to the other is noticed.
        for (int id : d.ids())
            (d.type(id) == DialogControlType::GroupBox ? rahmen : texte) << d.text(id).trimmed();
        EXPECT_TRUE(texte.contains(QStringLiteral("Jetzt in Mini-CAD für jede Ebene einstellbar"))) << s(texte.join("/"));
        EXPECT_TRUE(texte.contains(QStringLiteral("(Ebenendialog in Mini-CAD / Knopf \"Darstellung\")")))
            << s(texte.join("/"));
        EXPECT_TRUE(rahmen.contains(QStringLiteral("Ausgabe einstellen"))) << s(rahmen.join("/"));
        EXPECT_TRUE(rahmen.contains(QStringLiteral("Bodenprofile, Rammsondierungen, usw."))) << s(rahmen.join("/"));

        const auto eintraege = [&d](int liste) {
            QStringList l;
            for (int i = 0; i < d.itemCount(liste); ++i)
                l << d.itemText(liste, i);
            return l;
        };
        EXPECT_EQ(eintraege(antwort::liste(d, 1)),
                  (QStringList{"sehr schwach", "schwach", "mittel", "stark", "sehr stark"}));
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 1)), 0);
        // The expected list has 41 entries. "immer neu" is at index 0, which makes the index of "V
        // n" equal to n.
        QStringList zufall{QStringLiteral("immer neu")};
        for (int n = 1; n <= 40; ++n)
            zufall << QStringLiteral("V %1").arg(n);
        EXPECT_EQ(eintraege(antwort::liste(d, 2)), zufall);
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 2)), 0) << "-1 is shown as \"immer neu\"";
        EXPECT_EQ(eintraege(antwort::liste(d, 3)), (QStringList{"1", "2", "3"}));
        // Index 1 is the entry "2", the two decimals set by `darstellungstart`.
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 3)), 1);
        EXPECT_EQ(eintraege(antwort::liste(d, 4)), (QStringList{"Meter", "Yard (USA)", "Yard (UK)", "Feet"}));

        // Boxes that switch other controls on and off.
        const int hg = antwort::steuerung(d, QStringLiteral("&Hintergrundfarbe"));
        const int waehlen = antwort::knopf(d, QStringLiteral("&wählen"));
        ASSERT_NE(waehlen, 0);
        EXPECT_FALSE(d.isEnabled(waehlen)) << "no background colour to choose while the box is off";
        d.click(hg);
        EXPECT_TRUE(d.isEnabled(waehlen));
        const int b = antwort::steuerung(d, QStringLiteral("&Benennung auf"));
        const int h = antwort::steuerung(d, QStringLiteral("&Höhenangabe auf"));
        // The level edits follow their boxes: off for "Benennung auf", on for "Höhenangabe auf".
        // The stored level 2.0 is shown with two decimals.
        EXPECT_FALSE(d.isEnabled(b + 1));
        EXPECT_TRUE(d.isEnabled(h + 1));
        EXPECT_EQ(d.text(h + 1).trimmed(), QStringLiteral("2.00"));
        const int k = antwort::steuerung(d, QStringLiteral("&Konsistenzen eintragen"));
        const int din = antwort::steuerung(d, QStringLiteral("Lagerungsdichten nach DIN 4023:2006-02"));
        EXPECT_FALSE(d.isEnabled(din)) << "densities only with consistencies";
        d.click(k);
        EXPECT_TRUE(d.isEnabled(din));
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(501);
    // The value was -1 before, and the list entry was never touched. Confirming alone turns it
    // into 0.
    EXPECT_EQ(zufallsgenerator, 0) << "\"immer neu\" confirmed stores 0";
    EXPECT_EQ(hintergrundfarbeein, JA);
}

// Makes every change of `darstellungaendern` and then leaves by the cancel button, and in a second
// round by Escape, which the empty string stands for. Values, undo steps and the saved flag must
// all be as before.
TEST_F(FormDialogPruefung, DisplayFormCancelAndEscapeChangeNothing)
{
    for (const char* wie : {"&Abbruch", ""}) {
        SCOPED_TRACE(wie);
        darstellungstart();
        datengesichert = true;
        const int schritte = undoschritte();
        imDialog(QStringLiteral("Darstellungsform"), [wie](Dialog& d) {
            darstellungaendern(d);
            if (*wie)
                d.click(knopfmit(d, QString::fromUtf8(wie)));
            else
                d.pressEscape();
        });
        befehlausfuehren(501);
        // Drops answers left over from a failed round, so that they do not answer the windows of
        // the next one.
        platform::clearResponders();
        darstellungstartpruefen("after a cancelled dialog");
        EXPECT_EQ(zufallsgenerator, -1);
        EXPECT_EQ(undoschritte(), schritte);
        EXPECT_TRUE(datengesichert);
    }
}

// Every value of the dialog is stored by one confirmation (the toolbar's
// variant of the command opens the same dialog), is one undo step, and
// comes back with the document.
TEST_F(FormDialogPruefung, DisplayFormEveryValueIsOneUndoStepAndComesBackWithTheDocument)
{
    // Undo and redo run before the save, so the file holds the redone values and the last check
    // compares them with what was typed.
    darstellungstart();
    const int schritte = undoschritte();
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) {
        darstellungaendern(d);
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(2009);
    darstellunggeaendertpruefen("after the dialog");
    EXPECT_FALSE(datengesichert);
    // All the boxes, lists and texts of one confirmation count as a single step, so one undo has
    // to bring back the whole starting state.
    EXPECT_EQ(undoschritte(), schritte + 1);

    befehlausfuehren(kRueckgaengig);
    darstellungstartpruefen("after undo");
    befehlausfuehren(kWiederholen);
    darstellunggeaendertpruefen("after redo");

    const QString datei = ordner + QStringLiteral("darstellung.kzq");
    ASSERT_NO_FATAL_FAILURE(speichern(datei));
    // Puts the starting values back into the globals before loading. Without this the check below
    // would pass even if the load restored nothing.
    darstellungstart();
    laden(datei);
    darstellunggeaendertpruefen("after the document was saved and loaded");
}

// Switching on the colours of the two main soils brings up a question about the old colour
// division. After "OK" the test compares each layer with a table of cases. The ten layers are
// spread over two profiles, so the walk has to go beyond the first.
TEST_F(FormDialogPruefung, DisplayFormOldColourDivisionMarksExactlyTheLayersThatPass)
{
    // `c1` and `c2` are the layer's first two soil codes, `text` its description. `start` and
    // `erwartet` are the layer's mark before and after.
    struct Fall {
        const char* was;
        int c1, c2;
        const char* text;
        int start, erwartet;
    };
    // In these cases a layer is marked when its codes fall into different tens and its last word
    // starts with a plain capital. 32 and 45 give 3 and 4 and pass, 32 and 35 both give 3 and do
    // not. The second code must be at least 10: 5 with 12 passes, 12 with 5 does not. A mark that
    // is already set stays even if the layer fails the test.
    const Fall faelle[] = {
        {"two groups, capital last word", 32, 45, "Sand, schluffig Ton", NEIN, JA},
        {"blanks around the text", 45, 32, "  Ton, sandig   Sand  ", NEIN, JA},
        {"same group", 32, 35, "Sand Kies", NEIN, NEIN},
        {"last word in lower case", 32, 45, "Sand, schluffig ton", NEIN, NEIN},
        {"last word with an umlaut", 32, 45, "Sand Öl", NEIN, NEIN},
        {"no blank", 32, 45, "Sand,Ton", NEIN, NEIN},
        {"no second soil", 32, 0, "Sand Ton", NEIN, NEIN},
        {"first code below 10", 5, 12, "x Y", NEIN, JA},
        {"second code below 10", 12, 5, "x Y", NEIN, NEIN},
        {"already marked stays", 32, 35, "Sand Kies", JA, JA},
    };
    const int anzahl = int(std::size(faelle));
    ASSERT_NO_FATAL_FAILURE(profil(1, std::vector<float>(5, 1.0f)));
    ASSERT_NO_FATAL_FAILURE(profil(2, std::vector<float>(size_t(anzahl - 5), 2.0f)));
    anzbohrprofile = 2;
    // Maps case 0 to 4 onto layers 1 to 5 of the first profile, and case 5 to 9 onto layers 1 to 5
    // of the second. For example case 7 is layer 3 of profile 2.
    const auto schicht = [](int i) -> lag& { return i < 5 ? bohrprofile[1]->lage(i + 1) : bohrprofile[2]->lage(i - 4); };
    for (int i = 0; i < anzahl; ++i) {
        lag& l = schicht(i);
        l.bodart[1] = faelle[i].c1;
        l.bodart[2] = faelle[i].c2;
        l.ftxt = QString::fromUtf8(faelle[i].text);
        l.myzweihauptbodenartenvonhand = faelle[i].start;
    }
    // The switch has to be off beforehand, so that ticking the box is a real change.
    bodenfarbenhauptbodenarten = NEIN;
    Protokoll p;
    imDialog(QStringLiteral("Darstellungsform"), [](Dialog& d) {
        ankreuzen(d, antwort::steuerung(d, QStringLiteral("Bodenfarben der zwei Hauptbodenarten verwenden")), true);
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    // Queued after the dialog's answer, because the question appears once the dialog has been
    // confirmed.
    antworten(&p, QStringLiteral("OK"));
    befehlausfuehren(501);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Alte Farbteilung übernehmen ?"))) << verlauf(p);
    EXPECT_EQ(bodenfarbenhauptbodenarten, JA);
    for (int i = 0; i < anzahl; ++i)
        EXPECT_EQ(schicht(i).myzweihauptbodenartenvonhand, faelle[i].erwartet) << faelle[i].was;
}

// --- Soil colour editor ------------------------------------------------------------

void farbmuster()
{
    // Fills entries 1 to 100 with colours that are all different, since red is the entry's own
    // number. Blue wraps at 256: entry 100 gets 300 - 256 = 44. Entry 0 is not touched.
    for (int n = 1; n <= 100; ++n)
        farbtabelle[size_t(n)] = rcolor_ext{quint8(n), quint8(200 - n), quint8(3 * n)};
}

// Runs the editor three times in one document: closed at once, with a cancelled colour, and with
// two new colours. Each run starts from the undo count of the one before, and the two undos at the
// end must lead back to the original table.
TEST_F(FormDialogPruefung, SoilColourEditorEndeCancelledColourAndUndo)
{
    farbmuster();
    const auto vorher = farbtabelle;
    int schritte = undoschritte();

    // "Ende" at once: nothing.
    imDialog(QStringLiteral("Farben ändern"), [](Dialog& d) {
        int knoepfe = 0;
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
                ++knoepfe;
        // The count includes "&Ende" itself.
        EXPECT_EQ(knoepfe, 51);
        d.click(knopfmit(d, QStringLiteral("&Ende")));
    });
    befehlausfuehren(515);
    EXPECT_EQ(undoschritte(), schritte);
    EXPECT_EQ(farbtabelle, vorher);

    // A colour dialog cancelled still takes an undo step; the colour stays.
    QString kopf;
    // Three answers for one run: press the soil's button, cancel the colour dialog, close the
    // editor. The editor is still there after the colour dialog, so it needs its own last answer.
    builderknopf(QStringLiteral("Gesch-Merg"));
    farbe(std::nullopt, &kopf);
    builderknopf(QStringLiteral("&Ende"));
    befehlausfuehren(515);
    // The button has a short caption, while the colour dialog names the soil in full.
    EXPECT_EQ(kopf, QStringLiteral("Farbe: Geschiebemergel"));
    EXPECT_EQ(undoschritte(), schritte + 1);
    EXPECT_EQ(farbtabelle, vorher);
    schritte = undoschritte();

    // Two colours in one run: two steps; the editor shows the new swatch.
    builderknopf(QStringLiteral("Außenstr."));
    farbe(0x0A0B0Cu);
    builderknopf(QStringLiteral("Lößlehm"));
    farbe(0x332211u);
    // Filled while the editor is still open, just before "&Ende" is pressed, so it shows what the
    // editor displays and not merely what the table holds.
    rcolor_ext feld{};
    builderknopf(QStringLiteral("&Ende"), [&feld](Dialog&) {
        const int n = buildersteuerungohneblanks(QStringLiteral("Außenstr."));
        // The swatch is the control directly before its button. The number must be above 1 for `n
        // - 1` to be a valid control.
        ASSERT_GT(n, 1);
        const rdiajobu& c = mydiajobu->control(n - 1);
        feld = {c.r, c.g, c.b};
    });
    befehlausfuehren(515);
    EXPECT_EQ(feld, (rcolor_ext{0x0A, 0x0B, 0x0C}));
    // The snapshot of the first press equals the one left by the cancelled
    // colour above and is folded into it.
    EXPECT_EQ(undoschritte(), schritte + 1);
    auto erwartet = vorher;
    // "Außenstr." belongs to entry 56 and "Lößlehm" to entry 13. The whole table is compared, so a
    // colour written to a neighbouring entry is found as well.
    erwartet[56] = {0x0A, 0x0B, 0x0C};
    erwartet[13] = {0x33, 0x22, 0x11};
    EXPECT_EQ(farbtabelle, erwartet);
    befehlausfuehren(kRueckgaengig);
    auto halb = vorher;
    halb[56] = {0x0A, 0x0B, 0x0C};
    EXPECT_EQ(farbtabelle, halb) << "one undo takes back the last colour only";
    // The second undo restores the snapshot taken at the cancelled colour, which is the state
    // before either colour was chosen.
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(farbtabelle, vorher);
}

// The chooser of the palette paints a rainbow into the table when it is
// made; a cancelled palette must give back the table exactly as it was.
TEST_F(FormDialogPruefung, SoilColourPaletteCancelledKeepsAllHundredEntries)
{
    farbmuster();
    const auto vorher = farbtabelle;
    // Queues the palette button, then the chooser's answer, then "&Ende", in the order in which
    // the windows appear.
    builderknopf(QStringLiteral("&Palette"));
    QStringList chooser;
    antwort::imDialog([&chooser](Dialog& d) {
        chooser << d.title();
        // Leaves by the cancel button if the chooser has one, and otherwise by Escape. Both have
        // to count as cancelled.
        const int abbruch = antwort::knopf(d, QStringLiteral("&Abbruch"));
        if (abbruch)
            d.click(abbruch);
        else
            d.pressEscape();
    });
    builderknopf(QStringLiteral("&Ende"));
    befehlausfuehren(515);
    // Exactly one chooser must have opened. Without this check the table would also stay the same
    // if the button did nothing.
    EXPECT_EQ(chooser, QStringList{QStringLiteral("Farben")});
    // Compared one by one, so a failure names the entry that changed.
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(farbtabelle[size_t(n)], vorher[size_t(n)]) << "entry " << n;
}

// --- "Statistik" ---------------------------------------------------------------------

/// Answers the input dialog: `tun` types, then `knopf` is pressed. The
/// limits shown (both columns, top to bottom) are added to `grenzen`.
void statistikeingabe(const QString& knopf, std::function<void(Dialog&, const std::vector<int>&)> tun = {},
                      std::vector<QString>* grenzen = nullptr, int* geoeffnet = nullptr)
{
    // The pointers are written while the command runs and must outlive it. A null pointer or an
    // empty `tun` means that this part is not wanted.
    platform::queueResponder([=](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        EXPECT_EQ(d.title(), QStringLiteral("Statistik"));
        if (geoeffnet)
            ++*geoeffnet;
        // The edits by column: limits of boreholes, their prices, limits of
        // probings, their prices.
        std::map<int, std::vector<std::pair<int, int>>> spalten;
        // The columns are told apart by their exact x position, and the map puts them from left to
        // right.
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                spalten[d.rect(id).x].push_back({d.rect(id).y, id});
        // After sorting, index 0 to 2 are the borehole limits, 3 to 6 their prices, 7 to 9 the
        // probing limits and 10 to 13 their prices. The tests rely on these numbers.
        std::vector<int> ids;
        for (auto& [x, liste] : spalten) {
            std::sort(liste.begin(), liste.end());
            for (auto& [y, id] : liste)
                ids.push_back(id);
        }
        EXPECT_EQ(ids.size(), 14u);
        // Reading or typing by index is done only with the full set of 14 edits, since a missing
        // one would shift all those behind it.
        if (ids.size() == 14 && grenzen)
            for (int i : {0, 1, 2, 7, 8, 9})
                grenzen->push_back(d.text(ids[size_t(i)]).trimmed());
        if (tun && ids.size() == 14)
            tun(d, ids);
        // An empty button name stands for Escape.
        if (knopf.isEmpty())
            d.pressEscape();
        else
            d.click(knopfmit(d, knopf));
        return 0;
    });
}

// Answers one result window: copies its title and its rows, then closes it with "&OK". The targets
// belong to the test and must live until the command has returned.
void statistikergebnis(QString* titel, std::vector<QStringList>* reihen)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        *titel = d.title();
        *reihen = reihenwoerter(d);
        d.click(knopfmit(d, QStringLiteral("&OK")));
        return 0;
    });
}

// Writes an expected row as plain text and splits it just as `reihenwoerter` splits the dialog's
// rows.
QStringList woerter(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// A small document counted by hand, limits 5, 10, 15: profiles 12.3 deep,
// exactly 5 deep, 20 deep and one without layers; probings with 95
// readings and without readings.
TEST_F(FormDialogPruefung, StatisticsOfASmallDocumentCountedByHand)
{
    // The depth of a profile is that of its last layer, so the first layer's 2.0 plays no part in
    // the result.
    ASSERT_NO_FATAL_FAILURE(profil(1, {2.0f, 12.3f}));
    ASSERT_NO_FATAL_FAILURE(profil(2, {5.0f}));
    ASSERT_NO_FATAL_FAILURE(profil(3, {7.0f, 20.0f}));
    ASSERT_NO_FATAL_FAILURE(profil(4, {}));
    anzbohrprofile = 4;
    ASSERT_NO_FATAL_FAILURE(sondierung(1, 95));
    ASSERT_NO_FATAL_FAILURE(sondierung(2, 0));
    anzrammsondierungen = 2;
    laengeneinheit = 0;

    const auto eintragen = [](bool voll) {
        // The outer lambda fixes the full-metre switch and hands back the action for one opening
        // of the dialog, so the same values can be typed in both rounds.
        return [voll](Dialog& d, const std::vector<int>& e) {
            // In the order of the sorted edits: limits and prices of the boreholes, then limits
            // and prices of the probings.
            const char* werte[] = {"5", "10", "15", "40", "50", "60", "70", "5", "10", "15", "30", "32", "34", "36"};
            for (size_t i = 0; i < 14; ++i)
                EXPECT_TRUE(d.typeText(e[i], QString::fromLatin1(werte[i])));
            std::vector<int> boxen;
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::CheckBox)
                    boxen.push_back(id);
            ASSERT_EQ(boxen.size(), 2u);
            // The left box belongs to the boreholes and the right one to the probings.
            std::sort(boxen.begin(), boxen.end(), [&d](int a, int b) { return d.rect(a).x < d.rect(b).x; });
            EXPECT_EQ(lesbar(d.text(boxen[0])), QStringLiteral("volle Meter abrechnen"));
            ankreuzen(d, boxen[0], voll);
            ankreuzen(d, boxen[1], false);
        };
    };
    QString tb1, tr1, tb2, tr2;
    std::vector<QStringList> b1, r1, b2, r2;
    // The command loops: input, borehole result, probing result, and back to the input until it is
    // cancelled. Two full rounds and a cancel make seven answers.
    statistikeingabe(QStringLiteral("&OK"), eintragen(false));
    statistikergebnis(&tb1, &b1);
    statistikergebnis(&tr1, &r1);
    statistikeingabe(QStringLiteral("&OK"), eintragen(true));
    statistikergebnis(&tb2, &b2);
    statistikergebnis(&tr2, &r2);
    statistikeingabe(QStringLiteral("&Abbruch"));
    befehlausfuehren(315);

    EXPECT_EQ(tb1, QStringLiteral("Statistik: 4 Bohrprofile"));
    EXPECT_EQ(tr1, QStringLiteral("Statistik: 2 Rammsondierungen"));
    // The depths are 12.3, 5, 20 and 0. Up to 5 each of the first three gives 5, so 15. From 5 to
    // 10 it is 5 + 0 + 5 = 10, from 10 to 15 it is 2.3 + 0 + 5 = 7.3, and beyond 15 the deepest
    // adds 5. The profile that ends exactly on the limit adds nothing to the next range. The costs
    // are 600 + 500 + 438 + 350 = 1888.
    const std::vector<QStringList> bohr = {
        woerter("4 Bohrprofile"),
        woerter("von - bis lfd. m Preis / m Kosten"),
        woerter("0.00 - 5.00 m 15.00 40.00 600.00"),
        woerter("5.00 - 10.00 m 10.00 50.00 500.00"),
        woerter("10.00 - 15.00 m 7.30 60.00 438.00"),
        woerter("> 15.00 m 5.00 70.00 350.00"),
        woerter("Summe 37.30 1888.00"),
    };
    EXPECT_EQ(b1, bohr);
    // 95 readings are 9.5 m: 5 m at 30 and 4.5 m at 32, which makes 150 + 144 = 294. The probing
    // without readings adds nothing but is still counted in the heading.
    const std::vector<QStringList> ramm = {
        woerter("2 Rammsondierungen"),
        woerter("von - bis lfd. m Preis / m Kosten"),
        woerter("0.00 - 5.00 m 5.00 30.00 150.00"),
        woerter("5.00 - 10.00 m 4.50 32.00 144.00"),
        woerter("10.00 - 15.00 m 0.00 34.00 0.00"),
        woerter("> 15.00 m 0.00 36.00 0.00"),
        woerter("Summe 9.50 294.00"),
    };
    EXPECT_EQ(r1, ramm);

    // Full metres for the boreholes only: 12.3 counts as 13.
    EXPECT_EQ(tb2, QStringLiteral("Statistik: 4 Bohrprofile"));
    // With 13 in place of 12.3 the third range grows from 7.3 to 3 + 5 = 8 and costs 480 instead
    // of 438. The sum rises by 42 to 1930. The other depths are whole metres already.
    const std::vector<QStringList> voll = {
        woerter("4 Bohrprofile (volle Meter abgerechnet)"),
        woerter("von - bis lfd. m Preis / m Kosten"),
        woerter("0.00 - 5.00 m 15.00 40.00 600.00"),
        woerter("5.00 - 10.00 m 10.00 50.00 500.00"),
        woerter("10.00 - 15.00 m 8.00 60.00 480.00"),
        woerter("> 15.00 m 5.00 70.00 350.00"),
        woerter("Summe 38.00 1930.00"),
    };
    EXPECT_EQ(b2, voll);
    EXPECT_EQ(r2, ramm) << "the probings keep their own switch";
    EXPECT_EQ(bohrvollemeter, JA) << "the switch stays for the next run";
    EXPECT_EQ(rammvollemeter, NEIN);
}

// Types limits that are not positive or not ascending, answers one message for each correction and
// reads the limits from the dialog when it comes back. The second dialog is cancelled, yet the
// corrected limits must also be in the globals, since they were stored by the first.
TEST_F(FormDialogPruefung, StatisticsLimitsAreCorrectedOneMessageEachAndShownAgain)
{
    struct Fall {
        const char* was;
        const char* bohr[3];
        const char* ramm[3];
        int meldungen;
        double erwb[3], erwr[3];
    };
    // A first limit that is not positive becomes 1, and a later one that does not exceed its
    // predecessor becomes the predecessor plus 1. Three zeros turn into 1, 2, 3 with three
    // messages. In 10, 5, 20 only the 5 changes, to 11. In -2, 4, 4 the first becomes 1 and the
    // last 5, so there are two messages.
    const Fall faelle[] = {
        {"all zero", {"0", "0", "0"}, {"5", "10", "15"}, 3, {1, 2, 3}, {5, 10, 15}},
        {"second below first", {"5", "10", "15"}, {"10", "5", "20"}, 1, {5, 10, 15}, {10, 11, 20}},
        {"negative first, third equal", {"-2", "4", "4"}, {"1", "2", "2.5"}, 2, {1, 4, 5}, {1, 2, 2.5}},
    };
    ASSERT_NO_FATAL_FAILURE(profil(1, {3.0f}));
    anzbohrprofile = 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Protokoll p;
        std::vector<QString> gezeigt;
        int eingaben = 0;
        statistikeingabe(QStringLiteral("&OK"), [&f](Dialog& d, const std::vector<int>& e) {
            for (size_t i = 0; i < 3; ++i) {
                d.typeText(e[i], QString::fromLatin1(f.bohr[i]));
                // The probing limits start at index 7, behind the three limits and four prices of
                // the boreholes.
                d.typeText(e[7 + i], QString::fromLatin1(f.ramm[i]));
            }
        }, nullptr, &eingaben);
        // As many answers as corrections are expected. One too few or too many would shift the
        // answer meant for the second input dialog.
        for (int i = 0; i < f.meldungen; ++i)
            antworten(&p, QString());
        statistikeingabe(QStringLiteral("&Abbruch"), {}, &gezeigt, &eingaben);
        befehlausfuehren(315);
        platform::clearResponders();
        ASSERT_EQ(int(p.size()), f.meldungen) << verlauf(p);
        for (const Gezeigt& g : p) {
            EXPECT_TRUE(g.enthaelt(QStringLiteral("Fehlerhafte Eingabe wurde korrigiert!"))) << g.alles();
            EXPECT_TRUE(g.enthaelt(QStringLiteral("Fehler"))) << g.alles();
        }
        EXPECT_EQ(eingaben, 2) << "no result between: the dialog comes back at once";
        ASSERT_EQ(gezeigt.size(), 6u);
        // `gezeigt` holds the three borehole limits first and the probing limits behind them.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(gezeigt[i].toDouble(), f.erwb[i]) << "borehole limit " << i + 1;
            EXPECT_DOUBLE_EQ(gezeigt[3 + i].toDouble(), f.erwr[i]) << "probing limit " << i + 1;
        }
        EXPECT_DOUBLE_EQ(bohrgrenze1, f.erwb[0]);
        EXPECT_DOUBLE_EQ(bohrgrenze2, f.erwb[1]);
        EXPECT_DOUBLE_EQ(bohrgrenze3, f.erwb[2]);
        EXPECT_DOUBLE_EQ(rammgrenze1, f.erwr[0]);
        EXPECT_DOUBLE_EQ(rammgrenze2, f.erwr[1]);
        EXPECT_DOUBLE_EQ(rammgrenze3, f.erwr[2]);
    }
}

// Checks singular and plural in the titles, and the totals at two extremes: a profile without
// layers, and twelve probings of which only the third has any readings.
TEST_F(FormDialogPruefung, StatisticsTitlesForOneAndForMany)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {}));
    anzbohrprofile = 1;
    for (int i = 1; i <= 12; ++i)
        ASSERT_NO_FATAL_FAILURE(sondierung(i, i == 3 ? 501 : 0));
    anzrammsondierungen = 12;
    // Set directly, because the input dialog is confirmed here without typing anything. They have
    // to be valid and ascending, or a correction message would come up that no answer is queued
    // for.
    bohrgrenze1 = rammgrenze1 = 5;
    bohrgrenze2 = rammgrenze2 = 10;
    bohrgrenze3 = rammgrenze3 = 15;
    // With full metres the expected 50.1 would be rounded up, so the switch must be off whatever
    // was set before.
    rammvollemeter = NEIN;
    QString tb, tr;
    std::vector<QStringList> b, r;
    statistikeingabe(QStringLiteral("&OK"));
    statistikergebnis(&tb, &b);
    statistikergebnis(&tr, &r);
    // Escape has to end the loop just as the cancel button does in the other tests.
    statistikeingabe(QString());
    befehlausfuehren(315);
    EXPECT_EQ(tb, QStringLiteral("Statistik: 1 Bohrprofil"));
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.back().mid(0, 2), (QStringList{"Summe", "0.00"})) << "a profile without layers adds nothing";
    EXPECT_EQ(tr, QStringLiteral("Statistik: 12 Rammsondierungen"));
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back().mid(0, 2), (QStringList{"Summe", "50.10"})) << "all 501 readings are 50.1";
}

// --- "Blatt" and "Schriftgrößen" --------------------------------------------------------

void blattantwort(std::function<void(Dialog&, const std::vector<int>&)> tun, const QString& knopf)
{
    imDialog(QStringLiteral("Blatt"), [=](Dialog& d) {
        // From top to bottom the four edits are the lower edge, the typed right edge, the x scale
        // and the y scale. The tests use them as `e[0]` to `e[3]`.
        const auto edits = vonoben(d, DialogControlType::Edit);
        EXPECT_EQ(edits.size(), 4u);
        if (edits.size() == 4 && tun)
            tun(d, edits);
        if (knopf.isEmpty())
            d.pressEscape();
        else
            d.click(knopfmit(d, knopf));
    });
}

// Walks through the sheet dialog in one document: cancelled twice, confirmed with a paper width
// and undone, and confirmed twice with faulty values. The steps build on each other, so their
// order cannot be changed freely.
TEST_F(FormDialogPruefung, SheetPaperWidthFaultsCancelAndUndo)
{
    laengeneinheit = 0;
    blattrandlinks = 20;
    blattrandrechts = 10;
    massstabx = 100;
    massstaby = 50;
    unterebildrand = -4;
    rechterrand = 7;
    // 0 stands for the typed right edge. The paper widths A4 and A3 are stored as 1 and 2.
    rechterrandformat = 0;
    const int schritte = undoschritte();

    // Cancel and Escape: nothing.
    for (const char* wie : {"&Abbruch", ""}) {
        blattantwort([](Dialog& d, const std::vector<int>& e) {
            d.typeText(e[0], QStringLiteral("-99"));
            // Picking a paper width before cancelling makes sure that the click alone does not
            // store a new right edge.
            d.click(antwort::steuerung(d, QStringLiteral("A0-Breite")));
        }, QString::fromUtf8(wie));
        befehlausfuehren(2001);
        platform::clearResponders();
    }
    EXPECT_EQ(rechterrand, 7);
    EXPECT_EQ(unterebildrand, -4);
    EXPECT_EQ(rechterrandformat, 0);
    EXPECT_EQ(undoschritte(), schritte);

    // A4 with margins of 20 and 10 mm at 1:100 in metres.
    blattantwort([](Dialog& d, const std::vector<int>& e) {
        EXPECT_TRUE(d.isEnabled(e[1])) << "the typed edge is on while \"selbstdefiniert\" is ticked";
        EXPECT_EQ(d.text(e[1]).trimmed(), QStringLiteral("7.00"));
        const int a4 = antwort::steuerung(d, QStringLiteral("A4-Breite"));
        d.click(a4);
        EXPECT_TRUE(d.isChecked(a4));
        EXPECT_FALSE(d.isChecked(antwort::steuerung(d, QStringLiteral("selbstdefiniert [m]:")))) << "one box only";
        EXPECT_FALSE(d.isEnabled(e[1]));
        d.typeText(e[0], QStringLiteral("-12.5"));
    }, QStringLiteral("&OK"));
    befehlausfuehren(2001);
    // A4 is 210 mm wide. Less the margins of 20 and 10 mm that leaves 180 mm, and at 1:100 this is
    // 18 m in nature. The difference is not tested for exact equality, because the value is
    // computed in floating point.
    EXPECT_NEAR(rechterrand, 18.0, 1e-9);
    EXPECT_EQ(rechterrandformat, 1);
    EXPECT_EQ(unterebildrand, -12.5);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(undoschritte(), schritte + 1);
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(rechterrand, 7);
    EXPECT_EQ(unterebildrand, -4);

    // A negative typed edge and one scale below 1: two messages.
    Protokoll p;
    blattantwort([](Dialog& d, const std::vector<int>& e) {
        // Sets the box whatever the previous step left behind, because the edge can be typed only
        // while it is ticked.
        ankreuzen(d, antwort::steuerung(d, QStringLiteral("selbstdefiniert [m]:")), true);
        EXPECT_TRUE(d.typeText(e[1], QStringLiteral("-3")));
        EXPECT_TRUE(d.typeText(e[2], QStringLiteral("0.5")));
        EXPECT_TRUE(d.typeText(e[3], QStringLiteral("200")));
    }, QStringLiteral("&OK"));
    antworten(&p, QString());
    antworten(&p, QString());
    befehlausfuehren(2001);
    // Both faulty values become 1: the edge of -3 and the scale of 0.5. The valid y scale of 200
    // is kept. The message about the edge comes before the one about the scales.
    EXPECT_EQ(rechterrand, 1);
    EXPECT_EQ(rechterrandformat, 0);
    EXPECT_EQ(massstabx, 1);
    EXPECT_EQ(massstaby, 200);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("rechter Rand <= 0 !!"))) << p[0].alles();
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Maßstäbe < 1.0 !!"))) << p[1].alles();

    // Both scales below 1: still one message.
    p.clear();
    blattantwort([](Dialog& d, const std::vector<int>& e) {
        d.typeText(e[2], QStringLiteral("0"));
        d.typeText(e[3], QStringLiteral("-5"));
    }, QStringLiteral("&OK"));
    // One answer suffices, since the edge is valid now and both scales share one message. A second
    // message would find the queue empty.
    antworten(&p, QString());
    befehlausfuehren(2001);
    EXPECT_EQ(massstabx, 1);
    EXPECT_EQ(massstaby, 1);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Maßstäbe < 1.0 !!")));
}

// Answers the text size dialog in the same way as `blattantwort`, with eight edits. Their order
// from top to bottom is the order of the assignments in `schriftstart`.
void schriftantwort(std::function<void(Dialog&, const std::vector<int>&)> tun, const QString& knopf)
{
    imDialog(QStringLiteral("Schriftgrößen"), [=](Dialog& d) {
        const auto edits = vonoben(d, DialogControlType::Edit);
        EXPECT_EQ(edits.size(), 8u);
        if (edits.size() == 8 && tun)
            tun(d, edits);
        if (knopf.isEmpty())
            d.pressEscape();
        else
            d.click(knopfmit(d, knopf));
    });
}

// Sizes are stored in tenths of a millimetre and shown in millimetres, so 60 appears as "6.0" and
// 25 as "2.5".
void schriftstart()
{
    schriftgroessebezeichnung = 60;
    schriftgroessehoehen = 30;
    schriftgroessetexta1 = 30;
    schriftgroessetexta2 = 20;
    schriftgroesseverfuellung = 25;
    schriftgroessetiefen = 20;
    schriftgroessetextelinks = 20;
    schriftgroessehomogenbereiche = 20;
}

// Runs four sets of inputs from the same starting sizes, each followed by an undo, and then the
// two ways of cancelling. Several corrections in one confirmation bring a single message.
TEST_F(FormDialogPruefung, TextSizesRangesCorrectionsAndCancel)
{
    struct Fall {
        const char* was;
        const char* eingabe[8];
        bool meldung;
        double erwartet[8];
    };
    // The second and third rows give the ranges in tenths: 20 to 100, 20 to 60, three times 0 to
    // 60, 10 to 30, 10 to 40 and 15 to 40. Outside values move to the nearer bound. In the last
    // row all values are within range, but text A2 may not exceed text A1, so its 3.0 is lowered
    // to 2.0 and stored as 20. An input such as 2.3 is kept as 23 and not rounded to a step.
    const Fall faelle[] = {
        {"in range, not snapped", {"2.3", "2", "6", "0", "0", "1", "4", "1.5"}, false, {23, 20, 60, 0, 0, 10, 40, 15}},
        {"above the maxima", {"12", "7", "6.5", "6.1", "9", "3.5", "4.2", "5"}, true, {100, 60, 60, 60, 60, 30, 40, 40}},
        {"below the minima", {"1", "0.5", "-1", "-2", "-0.5", "0.9", "0", "1"}, true, {20, 20, 0, 0, 0, 10, 10, 15}},
        {"text A2 above text A1", {"6", "3", "2.0", "3.0", "2.5", "2", "2", "2"}, true, {60, 30, 20, 20, 25, 20, 20, 20}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        schriftstart();
        datengesichert = true;
        Protokoll p;
        schriftantwort([&f](Dialog& d, const std::vector<int>& e) {
            EXPECT_EQ(d.text(e[0]).trimmed(), QStringLiteral("6.0"));
            EXPECT_EQ(d.text(e[4]).trimmed(), QStringLiteral("2.5"));
            for (size_t i = 0; i < 8; ++i)
                EXPECT_TRUE(d.typeText(e[i], QString::fromLatin1(f.eingabe[i])));
        }, QStringLiteral("&OK"));
        // The answer is queued only when a correction is expected. An unexpected message would
        // find no answer, and a missing one shows in the size of `p`.
        if (f.meldung)
            antworten(&p, QString());
        befehlausfuehren(504);
        platform::clearResponders();
        // In the order of the dialog's edits, so input, expected value and result share an index.
        const double ist[8] = {schriftgroessebezeichnung, schriftgroessehoehen,     schriftgroessetexta1,
                               schriftgroessetexta2,      schriftgroesseverfuellung, schriftgroessetiefen,
                               schriftgroessetextelinks,  schriftgroessehomogenbereiche};
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(ist[i], f.erwartet[i], 1e-9) << "size " << i + 1;
        EXPECT_EQ(p.size(), f.meldung ? 1u : 0u) << verlauf(p);
        if (!p.empty())
            EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Eingabewert(e) korrigiert !!"))) << p[0].alles();
        EXPECT_FALSE(datengesichert);
        // One undo must return to the sizes of `schriftstart`. Three of the eight are checked as
        // samples.
        befehlausfuehren(kRueckgaengig);
        EXPECT_EQ(schriftgroessebezeichnung, 60) << "undo";
        EXPECT_EQ(schriftgroessetexta1, 30) << "undo";
        EXPECT_EQ(schriftgroessehomogenbereiche, 20) << "undo";
    }

    // Cancel and Escape change nothing.
    for (const char* wie : {"&Abbruch", ""}) {
        schriftstart();
        datengesichert = true;
        const int schritte = undoschritte();
        schriftantwort([](Dialog& d, const std::vector<int>& e) {
            for (int id : e)
                d.typeText(id, QStringLiteral("4"));
        }, QString::fromUtf8(wie));
        befehlausfuehren(504);
        platform::clearResponders();
        EXPECT_EQ(schriftgroessebezeichnung, 60);
        EXPECT_EQ(schriftgroessetexta2, 20);
        EXPECT_EQ(undoschritte(), schritte);
        EXPECT_TRUE(datengesichert);
    }
}

// A placement string holds a leading number and two distances, first for the caption and then for
// the heights, counted in multiples of the text size. When a size changes, its multiple is
// rescaled so that the distance on paper stays the same.
TEST_F(FormDialogPruefung, TextSizesRescaleLabelPlacementsAndComeBackWithTheDocument)
{
    schriftstart();
    ASSERT_NO_FATAL_FAILURE(profil(1, {2.0f}));
    ASSERT_NO_FATAL_FAILURE(profil(2, {3.0f}));
    anzbohrprofile = 2;
    // The second profile holds "x" in place of a number, to see what the rescaling makes of
    // unreadable text.
    bohrprofile[1]->artbezeichnunghoehe = QStringLiteral("1 #3.0#2.0#");
    bohrprofile[2]->artbezeichnunghoehe = QStringLiteral("2 #x#1.5#");
    artbezeichnunghoehestandard = QStringLiteral("1 #3.0#2.0#");

    // Only the depth labels: no placement changes.
    schriftantwort([](Dialog& d, const std::vector<int>& e) { d.typeText(e[5], QStringLiteral("3")); },
                   QStringLiteral("&OK"));
    befehlausfuehren(504);
    // The strings still read "3.0" and not "3.000", which shows that they were not even rewritten.
    EXPECT_EQ(schriftgroessetiefen, 30);
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QStringLiteral("1 #3.0#2.0#"));
    EXPECT_EQ(bohrprofile[2]->artbezeichnunghoehe, QStringLiteral("2 #x#1.5#"));
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("1 #3.0#2.0#"));

    // Captions 6.0 -> 3.0 mm: the caption distance doubles in multiples.
    schriftantwort([](Dialog& d, const std::vector<int>& e) { d.typeText(e[0], QStringLiteral("3.0")); },
                   QStringLiteral("&OK"));
    befehlausfuehren(504);
    EXPECT_EQ(schriftgroessebezeichnung, 30);
    // 3.0 times 6.0 mm are 18 mm, and with 3.0 mm captions that takes a multiple of 6. The height
    // distance keeps its value but is written with three decimals like the other. The standard
    // placement is rescaled along with the profiles.
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("1 #6.000#2.000#"));
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QStringLiteral("1 #6.000#2.000#"));
    EXPECT_EQ(bohrprofile[2]->artbezeichnunghoehe, QStringLiteral("2 #0.000#1.500#")) << "not a number: 0";

    // Heights 3.0 -> 6.0 mm: the height distance halves.
    schriftantwort([](Dialog& d, const std::vector<int>& e) { d.typeText(e[1], QStringLiteral("6")); },
                   QStringLiteral("&OK"));
    befehlausfuehren(504);
    // 2.0 times 3.0 mm are 6 mm, which is a multiple of 1 at 6.0 mm. The caption distance is not
    // changed this time.
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QStringLiteral("1 #6.000#1.000#"));
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(schriftgroessehoehen, 30);
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QStringLiteral("1 #6.000#2.000#")) << "undo";

    const QString datei = ordner + QStringLiteral("schrift.kzq");
    ASSERT_NO_FATAL_FAILURE(speichern(datei));
    schriftstart();
    // Emptied, along with the sizes reset above, so that the values checked below can come from
    // the file alone.
    bohrprofile[1]->artbezeichnunghoehe.clear();
    laden(datei);
    EXPECT_EQ(schriftgroessebezeichnung, 30);
    EXPECT_EQ(schriftgroessetiefen, 30);
    EXPECT_EQ(schriftgroesseverfuellung, 25);
    ASSERT_GE(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QStringLiteral("1 #6.000#2.000#"));
}

// --- Groundwater, pens and terrain line ---------------------------------------------------

TEST_F(FormDialogPruefung, GroundwaterWidthModesColourButtonAndCancel)
{
    // The height mode is 0 for none, 1 for "nur abs. Höhe" and 2 for "+ abs. Höhe". The test
    // starts with 1, so the later change to 2 has to untick one box and tick the other.
    grundwasserfarbig = JA;
    grundwasserfarbe = {10, 20, 30};
    grundwasserstiftbreite = 0.5;
    grundwasserhoehenangabe = 1;
    grundwasserabstichokausbau = NEIN;
    int schritte = undoschritte();

    // Cancel: nothing.
    imDialog(QStringLiteral("Grundwasser einstellen"), [](Dialog& d) {
        d.typeText(vonoben(d, DialogControlType::Edit).at(0), QStringLiteral("1.9"));
        d.click(knopfmit(d, QStringLiteral("&Abbruch")));
    });
    befehlausfuehren(506);
    EXPECT_EQ(grundwasserstiftbreite, 0.5);
    EXPECT_EQ(undoschritte(), schritte);

    // The colour button stores first; the cancelled colour dialog returns
    // to the dialog with the stored values; a later cancel keeps them.
    QString breite;
    bool beide = true, nur = true;
    // First of two openings within one command. It changes the width, the mode and the reference
    // of the groundwater tapping, and leaves through the colour button instead of "&OK".
    imDialog(QStringLiteral("Grundwasser einstellen"), [](Dialog& d) {
        const auto e = vonoben(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(d.text(e[0]).trimmed(), QStringLiteral("0.50"));
        EXPECT_TRUE(d.isChecked(antwort::steuerung(d, QStringLiteral("&nur abs. Höhe"))));
        d.typeText(e[0], QStringLiteral("3.5"));
        const int plus = antwort::steuerung(d, QStringLiteral("+ a&bs. Höhe"));
        d.click(plus);
        EXPECT_FALSE(d.isChecked(antwort::steuerung(d, QStringLiteral("&nur abs. Höhe")))) << "at most one";
        ankreuzen(d, antwort::steuerung(d, QStringLiteral("G&rundwasserabstich auf OK Ausbau beziehen")), true);
        d.click(antwort::knopf(d, QStringLiteral("&Grundwasserfarbe")));
    });
    // Sits between the two dialog answers, because the colour dialog opens after the first and the
    // settings dialog opens again after it.
    farbe(std::nullopt);
    imDialog(QStringLiteral("Grundwasser einstellen"), [&](Dialog& d) {
        breite = d.text(vonoben(d, DialogControlType::Edit).at(0)).trimmed();
        beide = d.isChecked(antwort::steuerung(d, QStringLiteral("+ a&bs. Höhe")));
        nur = d.isChecked(antwort::steuerung(d, QStringLiteral("&nur abs. Höhe")));
        // Typed and then cancelled, so 0.1 must not replace the 2.0 that was stored on the way to
        // the colour dialog.
        d.typeText(vonoben(d, DialogControlType::Edit).at(0), QStringLiteral("0.1"));
        d.click(knopfmit(d, QStringLiteral("&Abbruch")));
    });
    befehlausfuehren(506);
    EXPECT_EQ(breite, QStringLiteral("2.00")) << "3.5 is stored as 2.0 before the colour dialog";
    EXPECT_TRUE(beide);
    EXPECT_FALSE(nur);
    EXPECT_EQ(grundwasserstiftbreite, 2.0);
    EXPECT_EQ(grundwasserhoehenangabe, 2);
    EXPECT_EQ(grundwasserabstichokausbau, JA);
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{10, 20, 30}));
    // The whole command, with its stored first pass, its cancelled colour and its cancelled second
    // pass, takes one undo step.
    EXPECT_EQ(undoschritte(), schritte + 1);

    // Widths below 0, no mode, the colour off: its button is off too.
    struct Fall {
        const char* breite;
        bool nur, plus;
        double erwbreite;
        int erwmodus;
    };
    // A width of -1 is raised to 0, and 2 is still accepted as the upper bound. With neither box
    // ticked the mode is 0. The three rounds follow each other without a reset, so each starts
    // from the mode stored by the one before.
    const Fall faelle[] = {{"-1", false, false, 0.0, 0}, {"1.25", true, false, 1.25, 1}, {"2", false, true, 2.0, 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.breite);
        imDialog(QStringLiteral("Grundwasser einstellen"), [f](Dialog& d) {
            d.typeText(vonoben(d, DialogControlType::Edit).at(0), QString::fromLatin1(f.breite));
            // Done before the second box on purpose: ticking one box unticks the other, so the box
            // that shall be on has to be set last or find its partner already off.
            ankreuzen(d, antwort::steuerung(d, QStringLiteral("&nur abs. Höhe")), f.nur);
            ankreuzen(d, antwort::steuerung(d, QStringLiteral("+ a&bs. Höhe")), f.plus);
            const int farbig = antwort::steuerung(d, QStringLiteral("Grundwasser farbig darstellen"));
            ankreuzen(d, farbig, false);
            EXPECT_FALSE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Grundwasserfarbe"))));
            d.click(knopfmit(d, QStringLiteral("&OK")));
        });
        befehlausfuehren(2010);
        platform::clearResponders();
        EXPECT_DOUBLE_EQ(grundwasserstiftbreite, f.erwbreite);
        EXPECT_EQ(grundwasserhoehenangabe, f.erwmodus);
        EXPECT_EQ(grundwasserfarbig, NEIN);
    }

    // A colour chosen: stored, and undo takes back the whole pass.
    schritte = undoschritte();
    imDialog(QStringLiteral("Grundwasser einstellen"), [](Dialog& d) {
        // The colour button is disabled while this box is off, which is how the last round above
        // left it.
        ankreuzen(d, antwort::steuerung(d, QStringLiteral("Grundwasser farbig darstellen")), true);
        d.click(antwort::knopf(d, QStringLiteral("&Grundwasserfarbe")));
    });
    farbe(0x405060u);
    imDialog(QStringLiteral("Grundwasser einstellen"), [](Dialog& d) { d.click(knopfmit(d, QStringLiteral("&OK"))); });
    befehlausfuehren(506);
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{0x40, 0x50, 0x60}));
    EXPECT_EQ(grundwasserfarbig, JA);
    EXPECT_GE(undoschritte(), schritte + 1);
}

/// The rows of "Stifte ändern": button text and the pen's width.
struct Stiftzeile {
    // Caption in UTF-8, as it is looked up on the dialog's buttons.
    const char* knopf;
    // Returns a reference, so the test can also write starting widths through it. The pen is
    // looked up on each call and not kept, so the row stays valid if the pen object is replaced in
    // between.
    std::function<float&()> breite;
    std::function<rcolor_ext()> farbe;
};

std::vector<Stiftzeile> stiftzeilen()
{
    // Builds a row for one entry of `stifte`. The caption is still null here and is filled in by
    // the loop below.
    const auto benannt = [](int n) {
        return Stiftzeile{nullptr, [n]() -> float& { return stifte[size_t(n)]->myrc.penwidth; },
                          [n] { return stifte[size_t(n)]->getfarbe(); }};
    };
    // The standard pen lives in `stifttabelle` and not among the `stifte`, so its row is written
    // out by hand. `stifte[1]` is a different pen, that of the borehole profiles.
    std::vector<Stiftzeile> z = {
        {"&Standard", [] () -> float& { return stifttabelle[1].penwidth; },
         [] { return rcolor_ext{stifttabelle[1].r, stifttabelle[1].g, stifttabelle[1].b}; }},
    };
    // The order is that of the dialog from top to bottom, and the number is the index into
    // `stifte`. The two do not agree: the third row of the dialog, "Blattrand", is pen 6.
    const std::pair<const char*, int> reihe[] = {
        {"&Schneidkanten", 10}, {"&Blattrand", 6},         {"&Bohrprofile", 1},         {"&Verfüllungen", 8},
        {"&Ausbauten", 9},      {"&Rammsondierungen", 2},  {"&Drucksondierungen", 3},   {"&Messwertdiagramme", 4},
        {"&Mehrfachpegel", 5},  {"&Gelände", 7},           {"&Legenden", 11},
    };
    for (auto [text, n] : reihe) {
        Stiftzeile s = benannt(n);
        s.knopf = text;
        z.push_back(s);
    }
    return z;
}

// Tests the widths of all rows at once, then the colour of each row by itself, and finally what
// Escape drops after a colour button has already stored a pass.
TEST_F(FormDialogPruefung, PensEachRowReachesItsPenAndEscapeDropsOnlyItsOwnPass)
{
    const auto zeilen = stiftzeilen();
    // A different width for each row, from 0.1 to 1.2, so that two rows mixed up in the dialog
    // would be noticed.
    for (size_t k = 0; k < zeilen.size(); ++k)
        zeilen[k].breite() = 0.1f * float(k + 1);
    const int schritte = undoschritte();

    // Every row's width edit reaches its own pen.
    imDialog(QStringLiteral("Stifte ändern"), [&zeilen](Dialog& d) {
        const auto e = vonoben(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 12u);
        for (size_t k = 0; k < 12; ++k) {
            EXPECT_NEAR(d.text(e[k]).trimmed().toDouble(), 0.1 * double(k + 1), 1e-9) << zeilen[k].knopf;
            // Again different in each row, from 1.0 in the first to 3.75 in the last. Steps of a
            // quarter are exact in a float, and the last part of the test relies on these widths.
            d.typeText(e[k], QString::number(1.0 + 0.25 * double(k)));
        }
        d.click(antwort::knopf(d, QStringLiteral("&fertig")));
    });
    befehlausfuehren(505);
    for (size_t k = 0; k < 12; ++k)
        EXPECT_FLOAT_EQ(zeilen[k].breite(), float(1.0 + 0.25 * double(k))) << zeilen[k].knopf;
    EXPECT_EQ(undoschritte(), schritte + 1);
    EXPECT_FALSE(datengesichert);

    // The colour button of each row changes that row's colour only.
    for (size_t k = 0; k < zeilen.size(); ++k) {
        SCOPED_TRACE(zeilen[k].knopf);
        // Read anew in each round, because the rounds before have already changed the colours of
        // their rows.
        std::vector<rcolor_ext> vorher;
        for (const auto& z : zeilen)
            vorher.push_back(z.farbe());
        const QString text = QString::fromUtf8(zeilen[k].knopf);
        imDialog(QStringLiteral("Stifte ändern"), [text](Dialog& d) { d.click(antwort::knopf(d, text)); });
        // Multiplying scales the three bytes without a carry, since 12 times 3 is still below 256.
        // The fifth row for example gets 0x050A0F, which is 5, 10 and 15.
        farbe(quint32(0x010203u * quint32(k + 1)));
        imDialog(QStringLiteral("Stifte ändern"), [](Dialog& d) { d.click(antwort::knopf(d, QStringLiteral("&fertig"))); });
        befehlausfuehren(505);
        platform::clearResponders();
        for (size_t j = 0; j < zeilen.size(); ++j) {
            const quint8 m = quint8(k + 1);
            const rcolor_ext soll = j == k ? rcolor_ext{quint8(1 * m), quint8(2 * m), quint8(3 * m)} : vorher[j];
            EXPECT_EQ(zeilen[j].farbe(), soll) << "row " << j + 1;
        }
    }

    // Widths typed, a colour button (stores them), widths typed again, Escape.
    imDialog(QStringLiteral("Stifte ändern"), [](Dialog& d) {
        // Edit 3 is the row of the borehole profiles, pen 1, edit 0 is the standard pen and edit
        // 11 the legends, pen 11.
        const auto e = vonoben(d, DialogControlType::Edit);
        d.typeText(e[3], QStringLiteral("0.7"));
        d.typeText(e[0], QStringLiteral("0.35"));
        d.click(antwort::knopf(d, QStringLiteral("&Bohrprofile")));
    });
    farbe(std::nullopt);
    QString gezeigt;
    imDialog(QStringLiteral("Stifte ändern"), [&gezeigt](Dialog& d) {
        const auto e = vonoben(d, DialogControlType::Edit);
        gezeigt = d.text(e[3]).trimmed();
        d.typeText(e[3], QStringLiteral("1.9"));
        d.typeText(e[11], QStringLiteral("2.2"));
        // The edits 1.9 and 2.2 of this second pass are lost, while 0.7 and 0.35 were stored when
        // the colour button was pressed.
        d.pressEscape();
    });
    befehlausfuehren(505);
    EXPECT_EQ(gezeigt, QStringLiteral("0.70"));
    EXPECT_FLOAT_EQ(stifte[1]->getbreite(), 0.7f) << "the width stored by the colour pass stays";
    EXPECT_FLOAT_EQ(stifttabelle[1].penwidth, 0.35f);
    EXPECT_FLOAT_EQ(stifte[11]->getbreite(), float(1.0 + 0.25 * 11)) << "Escape drops its own pass";
    befehlausfuehren(kRueckgaengig);
    // 1.75 is 1.0 + 0.25 times 3, the width typed for this row in the first part of the test.
    EXPECT_FLOAT_EQ(stifte[1]->getbreite(), 1.75f) << "undo goes back to before the colour pass";
    EXPECT_FLOAT_EQ(stifttabelle[1].penwidth, 1.0f) << "undo";
}

// Goes through the terrain line dialog cancelled, confirmed with a negative length and confirmed
// with the line switched off. The unit is feet, so the captions have to show [ft].
TEST_F(FormDialogPruefung, TerrainLineUntickedKeepsLengthsNegativeBecomesZero)
{
    // The document keeps the terrain line in its profiles' blocks.
    ASSERT_NO_FATAL_FAILURE(profil(1, {4.0f}));
    anzbohrprofile = 1;
    laengeneinheit = 3;
    gelaendeliniedarstellen = JA;
    gelaendelinielinks = 1.5;
    gelaendelinierechts = 2.5;
    const int schritte = undoschritte();

    // Cancel: nothing.
    imDialog(QStringLiteral("Geländelinie einstellen"), [](Dialog& d) {
        // The captions are padded with a different number of blanks before the "=", and they are
        // looked up exactly as they stand.
        EXPECT_NE(antwort::steuerung(d, QStringLiteral("Geländelinie (links) [ft]  =")), 0);
        EXPECT_NE(antwort::steuerung(d, QStringLiteral("Geländelinie (rechts) [ft] =")), 0);
        const auto e = vonoben(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(d.text(e[0]).trimmed(), QStringLiteral("1.5"));
        EXPECT_EQ(d.text(e[1]).trimmed(), QStringLiteral("2.5"));
        d.typeText(e[0], QStringLiteral("9"));
        d.click(knopfmit(d, QStringLiteral("&Abbruch")));
    });
    befehlausfuehren(507);
    EXPECT_EQ(gelaendelinielinks, 1.5);
    EXPECT_EQ(undoschritte(), schritte);

    // Ticked: -2 becomes 0.
    imDialog(QStringLiteral("Geländelinie einstellen"), [](Dialog& d) {
        const auto e = vonoben(d, DialogControlType::Edit);
        d.typeText(e[0], QStringLiteral("-2"));
        d.typeText(e[1], QStringLiteral("3.25"));
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(507);
    // The negative length is raised to 0 without a message. No answer is queued for one.
    EXPECT_EQ(gelaendelinielinks, 0.0);
    EXPECT_EQ(gelaendelinierechts, 3.25);
    EXPECT_EQ(undoschritte(), schritte + 1);

    // Unticked: the edits are off and the lengths keep their values.
    imDialog(QStringLiteral("Geländelinie einstellen"), [](Dialog& d) {
        const auto e = vonoben(d, DialogControlType::Edit);
        // Typed while the box is still ticked, because the edits are disabled afterwards. The new
        // lengths must be ignored, since the line is switched off by the time the dialog is
        // confirmed.
        d.typeText(e[0], QStringLiteral("4"));
        d.typeText(e[1], QStringLiteral("5"));
        const int box = antwort::steuerung(d, QStringLiteral("Geländelinie &darstellen"));
        ankreuzen(d, box, false);
        EXPECT_FALSE(d.isEnabled(e[0]));
        EXPECT_FALSE(d.isEnabled(e[1]));
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(507);
    EXPECT_EQ(gelaendeliniedarstellen, NEIN);
    EXPECT_EQ(gelaendelinielinks, 0.0);
    EXPECT_EQ(gelaendelinierechts, 3.25);
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(gelaendeliniedarstellen, JA) << "undo";
}

// The values of "Blatt", "Grundwasser einstellen", "Stifte ändern" and
// "Geländelinie einstellen" set through their dialogs come back with the
// document.
TEST_F(FormDialogPruefung, SheetGroundwaterPenAndTerrainValuesComeBackWithTheDocument)
{
    // One profile is needed, since the terrain line is kept in the profiles' blocks. All values go
    // in through the dialogs, are checked, saved, overwritten and loaded, and then checked again
    // by the same function.
    ASSERT_NO_FATAL_FAILURE(profil(1, {4.0f}));
    anzbohrprofile = 1;
    laengeneinheit = 0;
    blattrandlinks = 20;
    blattrandrechts = 10;
    blattantwort([](Dialog& d, const std::vector<int>& e) {
        d.typeText(e[0], QStringLiteral("-33.25"));
        d.typeText(e[2], QStringLiteral("250"));
        d.typeText(e[3], QStringLiteral("125"));
        // Together with the margins and the scale of 250 this decides the right edge, which the
        // dialog calculates itself.
        d.click(antwort::steuerung(d, QStringLiteral("A3-Breite")));
    }, QStringLiteral("&OK"));
    befehlausfuehren(2001);
    imDialog(QStringLiteral("Grundwasser einstellen"), [](Dialog& d) {
        ankreuzen(d, antwort::steuerung(d, QStringLiteral("Grundwasser farbig darstellen")), true);
        d.typeText(vonoben(d, DialogControlType::Edit).at(0), QStringLiteral("1.35"));
        ankreuzen(d, antwort::steuerung(d, QStringLiteral("+ a&bs. Höhe")), true);
        ankreuzen(d, antwort::steuerung(d, QStringLiteral("G&rundwasserabstich auf OK Ausbau beziehen")), true);
        // The colour button stores the values set above it, so the second opening needs no more
        // than "&OK".
        d.click(antwort::knopf(d, QStringLiteral("&Grundwasserfarbe")));
    });
    farbe(0x0077AAu);
    imDialog(QStringLiteral("Grundwasser einstellen"), [](Dialog& d) { d.click(knopfmit(d, QStringLiteral("&OK"))); });
    befehlausfuehren(506);
    imDialog(QStringLiteral("Stifte ändern"), [](Dialog& d) {
        const auto e = vonoben(d, DialogControlType::Edit);
        // Edit 10 is the row "Gelände", which is pen 7 in the checks below.
        d.typeText(e[10], QStringLiteral("0.65"));
        d.click(antwort::knopf(d, QStringLiteral("&Gelände")));
    });
    farbe(0x8090A0u);
    imDialog(QStringLiteral("Stifte ändern"), [](Dialog& d) { d.click(antwort::knopf(d, QStringLiteral("&fertig"))); });
    befehlausfuehren(505);
    imDialog(QStringLiteral("Geländelinie einstellen"), [](Dialog& d) {
        ankreuzen(d, antwort::steuerung(d, QStringLiteral("Geländelinie &darstellen")), true);
        const auto e = vonoben(d, DialogControlType::Edit);
        d.typeText(e[0], QStringLiteral("0.8"));
        d.typeText(e[1], QStringLiteral("1.2"));
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(507);

    EXPECT_EQ(rechterrandformat, 2);
    // Reads globals only and captures nothing, so the same expectations hold before the save and
    // after the load.
    const auto pruefen = [](const char* wann) {
        SCOPED_TRACE(wann);
        EXPECT_DOUBLE_EQ(unterebildrand, -33.25);
        EXPECT_DOUBLE_EQ(massstabx, 250);
        EXPECT_DOUBLE_EQ(massstaby, 125);
        // Compared with a small tolerance, unlike the sheet values, which must agree to double
        // precision.
        EXPECT_NEAR(grundwasserstiftbreite, 1.35, 1e-6);
        EXPECT_EQ(grundwasserhoehenangabe, 2);
        EXPECT_EQ(grundwasserfarbig, JA);
        EXPECT_EQ(grundwasserabstichokausbau, JA);
        EXPECT_EQ(grundwasserfarbe, (rcolor_ext{0x00, 0x77, 0xAA}));
        EXPECT_FLOAT_EQ(stifte[7]->getbreite(), 0.65f);
        EXPECT_EQ(stifte[7]->getfarbe(), (rcolor_ext{0x80, 0x90, 0xA0}));
        EXPECT_EQ(gelaendeliniedarstellen, JA);
        EXPECT_DOUBLE_EQ(gelaendelinielinks, 0.8);
        EXPECT_DOUBLE_EQ(gelaendelinierechts, 1.2);
    };
    pruefen("after the dialogs");
    // The right edge is remembered rather than worked out here. After loading it has to match this
    // value, and the test does not depend on the formula.
    const double rand = rechterrand;
    EXPECT_GT(rand, 0);

    const QString datei = ordner + QStringLiteral("einstellungen.kzq");
    ASSERT_NO_FATAL_FAILURE(speichern(datei));
    // From here on all the checked values are replaced by others, including the pen's width and
    // colour. A value that the file does not bring back is then seen at once.
    unterebildrand = 0;
    massstabx = massstaby = 1;
    rechterrand = 99;
    rechterrandformat = 0;
    grundwasserstiftbreite = 0;
    grundwasserhoehenangabe = 0;
    grundwasserfarbig = grundwasserabstichokausbau = NEIN;
    grundwasserfarbe = {1, 2, 3};
    stifte[7]->setbreite(0.1f);
    stifte[7]->setfarbe({0, 0, 0});
    gelaendeliniedarstellen = NEIN;
    gelaendelinielinks = gelaendelinierechts = 0;
    laden(datei);
    pruefen("after the document was saved and loaded");
    EXPECT_DOUBLE_EQ(rechterrand, rand);
}

} // namespace
