// The settings dialogs as the user reaches them: each command through the
// dispatcher with test responders, its values in the document, cancel
// without effect, one undo step per confirmation, and the document written,
// read and written identical after a change.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/einstellungsdialoge.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"

#include <gtest/gtest.h>
#include <functional>

namespace
{

using Dialog = platform::TemplateDialog;

// Gives each test a started program with a new, empty document that counts as saved. Tests queue
// their answers first and then run a command, because the dialog is answered while
// befehlausfuehren is still running.
class Einstellungsdialoge : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Set before the program starts, so that the start already works with the new folder.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
        // Set by hand so that a later false can be put down to the dialog under test.
        datengesichert = true;
    }
    void TearDown() override
    {
        // An answer left over means that a dialog or box the test counted on never appeared.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
    /// Answers the next builder dialog with `tun`, after checking its title.
    static void antwort(const QString& titel, std::function<void(Dialog&)> tun)
    {
        // Answers are used up in the order they are queued, so a test must queue them in the order
        // its dialogs open. Titel and tun are captured by value because the answer runs after this
        // function has returned.
        platform::queueResponder([=](platform::ModalRequest& r) {
            EXPECT_EQ(r.title, titel);
            tun(*static_cast<Dialog*>(r.object));
            return 0;
        });
    }
    /// Answers the next message box, keeping its text.
    static void meldung(QString* text)
    {
        // Writes through the caller's pointer, so the string has to live until the command has
        // run.
        platform::queueResponder([=](platform::ModalRequest& r) {
            *text = r.text;
            return 1;
        });
    }
    // -1 stands for no undo object at all, which keeps that case apart from an empty undo list.
    static int undoschritte() { return myrueckgaengig ? myrueckgaengig->anzahlundo() : -1; }
    static bool imkontextmenue(int id)
    {
        for (const KontextGruppe& g : kontextmenuedefinition())
            for (int b : g.befehle)
                if (b == id)
                    return true;
        return false;
    }
};

/// Control ids (100 + the builder's number) of the dialogs.
namespace blatt
{
constexpr int unten = 102, rechts = 103, selbst = 104, a4 = 105, mx = 111, my = 113, ok = 114, abbruch = 115;
}
namespace groesse
{
constexpr int bezeichnung = 104, hoehen = 106, a1 = 108, a2 = 110, tiefen = 114, ok = 120, abbruch = 119;
}
namespace gw
{
constexpr int farbig = 101, farbe = 103, breite = 105, nur = 106, plus = 107, ausbau = 108, ok = 109,
              abbruch = 110;
}
namespace gl
{
constexpr int zeigen = 101, links = 103, rechts = 105, ok = 106, abbruch = 107;
}
namespace st
{
// Row 0 is the standard pen with button 104 and width 128; row 1, the cutting edges, has button
// 106 and width 129.
constexpr int standard = 104, fertig = 127, breite1 = 128; // row k: button 104 + 2k, width 128 + k
}

// A click toggles the box, so it is only made when the state differs. Calling this twice with the
// same value is harmless.
void setze(Dialog& w, int id, bool an)
{
    if (w.isChecked(id) != an)
        w.click(id);
}

} // namespace

TEST_F(Einstellungsdialoge, CommandsAreInTheDispatcherAndTheContextMenu)
{
    // 2010 is missing from this list because it is a toolbar variant; it is tried below by running
    // it.
    for (int id : {2001, 504, 505, 506, 507})
        EXPECT_TRUE(imkontextmenue(id)) << id;
    // The toolbar variant 2010 runs the groundwater dialog.
    antwort(QStringLiteral("Grundwasser einstellen"), [](Dialog& w) { w.click(gw::abbruch); });
    // The queued answer checks the title, and TearDown would find it unused if the command opened
    // nothing.
    befehlausfuehren(2010);
}

TEST_F(Einstellungsdialoge, CancelChangesNothingAndTakesNoSnapshot)
{
    // The written bytes stand for the whole document, so a changed value is noticed without naming
    // each one, provided it is written to the document.
    const QByteArray vorher = dokumentbytes();
    const int schritte = undoschritte();
    struct Fall {
        int befehl;
        const char* titel;
        int abbruch;
        int feld;
    };
    // Each row names a field to type into, so that the cancel has an edit to drop; cancelling an
    // untouched dialog would prove little.
    for (const Fall f : {Fall{2001, "Blatt", blatt::abbruch, blatt::unten},
                         Fall{504, "Schriftgrößen", groesse::abbruch, groesse::bezeichnung},
                         Fall{506, "Grundwasser einstellen", gw::abbruch, gw::breite},
                         Fall{507, "Geländelinie einstellen", gl::abbruch, gl::links}}) {
        SCOPED_TRACE(f.befehl);
        antwort(QString::fromUtf8(f.titel), [f](Dialog& w) {
            w.typeText(f.feld, QStringLiteral("7"));
            w.click(f.abbruch);
        });
        // The same steps run for all four commands, and the comparison after the loop covers them
        // together.
        befehlausfuehren(f.befehl);
    }
    // The pen dialog has no cancel button: Escape drops the edits.
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) {
        w.typeText(st::breite1, QStringLiteral("1.5"));
        w.pressEscape();
    });
    befehlausfuehren(505);
    EXPECT_EQ(dokumentbytes(), vorher);
    EXPECT_EQ(undoschritte(), schritte);
    EXPECT_TRUE(datengesichert);
}

TEST_F(Einstellungsdialoge, SheetDialogPaperWidthAndCorrections)
{
    // The margins are in millimetres and enter the paper width expected below.
    blattrandlinks = 20;
    blattrandrechts = 10;
    massstabx = massstaby = 100;
    laengeneinheit = 0;
    const int schritte = undoschritte();
    antwort(QStringLiteral("Blatt"), [](Dialog& w) {
        w.click(blatt::a4);
        w.click(blatt::ok);
    });
    befehlausfuehren(2001);
    // A4 is 210 mm wide. Less the margins of 20 and 10 mm that leaves 180 mm, which at a scale of
    // 1:100 stands for 18 m.
    EXPECT_DOUBLE_EQ(rechterrand, 18.0);
    // The choice of A4 is stored beside the width, and the next showing ticks its A4 button from
    // it.
    EXPECT_EQ(rechterrandformat, 1);
    EXPECT_EQ(undoschritte(), schritte + 1);
    EXPECT_FALSE(datengesichert);

    QString text;
    antwort(QStringLiteral("Blatt"), [](Dialog& w) {
        EXPECT_TRUE(w.isChecked(blatt::a4));
        // Switches from A4 to a width entered by hand, which is why the format is back at 0
        // afterwards.
        w.click(blatt::selbst);
        w.typeText(blatt::rechts, QStringLiteral("-4"));
        w.click(blatt::ok);
    });
    // Queued after the dialog because the box only comes once OK has been clicked. The -4 is
    // replaced by 1.0 rather than refused.
    meldung(&text);
    befehlausfuehren(2001);
    EXPECT_EQ(rechterrand, 1.0);
    EXPECT_EQ(rechterrandformat, 0);
    EXPECT_EQ(text, QStringLiteral("rechter Rand <= 0 !! "));

    // Only the horizontal scale is out of range here: 0.5 is raised to 1.0, while 200 and the
    // width 30 are taken as typed, with a single message.
    int meldungen = 0;
    antwort(QStringLiteral("Blatt"), [](Dialog& w) {
        w.typeText(blatt::rechts, QStringLiteral("30"));
        w.typeText(blatt::mx, QStringLiteral("0.5"));
        w.typeText(blatt::my, QStringLiteral("200"));
        w.click(blatt::ok);
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        ++meldungen;
        text = r.text;
        return 1;
    });
    befehlausfuehren(2001);
    EXPECT_EQ(massstabx, 1.0);
    EXPECT_EQ(massstaby, 200.0);
    EXPECT_EQ(rechterrand, 30.0);
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(text, QStringLiteral("Maßstäbe < 1.0 !! "));

    // Takes back the last confirmation alone, so the scale returns to the 100 it had before this
    // third dialog.
    befehlausfuehren(201);
    EXPECT_EQ(massstabx, 100.0) << "undo restores the scales";
}

// Sizes finer than the dialog's one decimal are kept by a merely confirmed
// dialog, and so are the labels placed from them.
TEST_F(Einstellungsdialoge, ConfirmedTextSizesKeepTheirExactValue)
{
    // Profiles are numbered from 1, and the count has to be set by hand after one is created.
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    bohrprofile[1]->artbezeichnunghoehe = QStringLiteral("1 #3.0#2.0#");
    artbezeichnunghoehestandard = QStringLiteral("1 #3.0#2.0#");
    // Sizes are held in tenths of a millimetre, so 34.5 is 3.45 mm and the dialog shows it rounded
    // as 3.5.
    schriftgroessebezeichnung = 34.5;
    schriftgroessehoehen = 27.25;
    schriftgroessetiefen = 23.45;
    antwort(QStringLiteral("Schriftgrößen"), [](Dialog& w) {
        EXPECT_EQ(w.text(groesse::bezeichnung).trimmed(), QStringLiteral("3.5"));
        w.click(groesse::ok);
    });
    befehlausfuehren(504);
    // Reading the shown text back would have turned 34.5 into 35; an untouched field must leave
    // the stored value alone.
    EXPECT_EQ(schriftgroessebezeichnung, 34.5);
    EXPECT_EQ(schriftgroessehoehen, 27.25);
    EXPECT_EQ(schriftgroessetiefen, 23.45);
    // The label placement depends on the caption size, so it may not be rewritten either when that
    // size has not really changed.
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QStringLiteral("1 #3.0#2.0#"));
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("1 #3.0#2.0#"));

    // A size typed is taken as typed, also one close to the value shown.
    antwort(QStringLiteral("Schriftgrößen"), [](Dialog& w) {
        w.typeText(groesse::tiefen, QStringLiteral("2"));
        w.click(groesse::ok);
    });
    befehlausfuehren(504);
    EXPECT_EQ(schriftgroessetiefen, 20.0);
    // Only the field that was typed into changes; the others keep their finer values even though
    // OK was clicked.
    EXPECT_EQ(schriftgroessehoehen, 27.25);
}

TEST_F(Einstellungsdialoge, TextSizesAreClampedAndPlacementsFollow)
{
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    bohrprofile[1]->artbezeichnunghoehe = QStringLiteral("1 #3.0#2.0#");
    artbezeichnunghoehestandard = QStringLiteral("1 #3.0#2.0#");
    // 60 tenths are 6 mm, the starting point for the factor in the placements below.
    schriftgroessebezeichnung = 60;

    // Caption 6 -> 3 mm rewrites the placements; 2.3 mm is kept as 23.
    antwort(QStringLiteral("Schriftgrößen"), [](Dialog& w) {
        EXPECT_EQ(w.text(groesse::bezeichnung).trimmed(), QStringLiteral("6.0"));
        w.typeText(groesse::bezeichnung, QStringLiteral("3"));
        w.typeText(groesse::tiefen, QStringLiteral("2.3"));
        w.typeText(groesse::a1, QStringLiteral("3"));
        w.typeText(groesse::a2, QStringLiteral("2"));
        w.click(groesse::ok);
    });
    befehlausfuehren(504);
    EXPECT_EQ(schriftgroessebezeichnung, 30.0);
    // Compared with a tolerance, since 2.3 has no exact binary form and is multiplied by ten.
    EXPECT_DOUBLE_EQ(schriftgroessetiefen, 23.0);
    // The caption shrinks from 60 to 30, so the first number is multiplied by 60 / 30 = 2 and 3.0
    // becomes 6.000. The second keeps its value and is merely written with three decimals.
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QStringLiteral("1 #6.000#2.000#"));
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("1 #6.000#2.000#"));
    EXPECT_FALSE(datengesichert);

    // 12 mm captions become 10 mm; A2 above A1 is lowered; one message.
    QString text;
    antwort(QStringLiteral("Schriftgrößen"), [](Dialog& w) {
        w.typeText(groesse::bezeichnung, QStringLiteral("12"));
        w.typeText(groesse::a1, QStringLiteral("2"));
        w.typeText(groesse::a2, QStringLiteral("3"));
        w.click(groesse::ok);
    });
    // One answer is queued although two values get corrected, because the dialog reports them
    // together.
    meldung(&text);
    befehlausfuehren(504);
    EXPECT_EQ(schriftgroessebezeichnung, 100.0);
    EXPECT_EQ(schriftgroessetexta1, 20.0);
    // A2 may not exceed A1: 3 mm was typed against 2 mm, so both end up at 20 tenths.
    EXPECT_EQ(schriftgroessetexta2, 20.0);
    EXPECT_EQ(text, QStringLiteral("Eingabewert(e) korrigiert !!"));

    // Only the depth size changes: the placements stay as they are.
    const QString art = bohrprofile[1]->artbezeichnunghoehe;
    antwort(QStringLiteral("Schriftgrößen"), [](Dialog& w) {
        w.typeText(groesse::tiefen, QStringLiteral("3"));
        w.click(groesse::ok);
    });
    befehlausfuehren(504);
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, art);

    // Text that holds no numbers counts as zero and still comes back in the regular form with
    // three decimals.
    EXPECT_EQ(bezeichnungumrechnen(QStringLiteral("x#y#"), 1, 1), QStringLiteral("0 #0.000#0.000#"));
}

TEST_F(Einstellungsdialoge, GroundwaterDialogStoresClampsAndMarksUnsaved)
{
    struct Fall {
        const char* breite;
        bool nur, plus;
        double erwartet;
        int modus;
    };
    // The width is limited to 0 to 2: 3.5 becomes 2.0, -1 becomes 0.0 and 0.7 stays. The mode is 2
    // with the plus box, 1 with the other box and 0 with neither.
    for (const Fall f : {Fall{"3.5", false, true, 2.0, 2}, Fall{"-1", true, false, 0.0, 1},
                         Fall{"0.7", false, false, 0.7, 0}}) {
        SCOPED_TRACE(f.breite);
        // Set again in each pass, or the check for an unsaved document would already be met by the
        // pass before.
        datengesichert = true;
        const int schritte = undoschritte();
        antwort(QStringLiteral("Grundwasser einstellen"), [f](Dialog& w) {
            // Both boxes are switched off first, so that a pass does not depend on what the
            // previous one stored.
            setze(w, gw::nur, false);
            setze(w, gw::plus, false);
            setze(w, gw::nur, f.nur);
            setze(w, gw::plus, f.plus);
            w.typeText(gw::breite, QString::fromLatin1(f.breite));
            w.click(gw::ok);
        });
        befehlausfuehren(506);
        EXPECT_DOUBLE_EQ(grundwasserstiftbreite, f.erwartet);
        EXPECT_EQ(grundwasserhoehenangabe, f.modus);
        EXPECT_FALSE(datengesichert) << "the values are part of the document";
        EXPECT_EQ(undoschritte(), schritte + 1);
    }
    // The colour button stores the edits first; a cancelled colour dialog
    // returns to the dialog with them.
    antwort(QStringLiteral("Grundwasser einstellen"), [](Dialog& w) {
        setze(w, gw::farbig, true);
        w.typeText(gw::breite, QStringLiteral("1.25"));
        w.click(gw::farbe);
    });
    // 0 cancels the colour dialog. It sits between two answers for the settings dialog because
    // that one is shown again afterwards.
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    antwort(QStringLiteral("Grundwasser einstellen"), [](Dialog& w) {
        EXPECT_EQ(w.text(gw::breite).trimmed(), QStringLiteral("1.25"));
        w.click(gw::abbruch);
    });
    befehlausfuehren(506);
    // The second showing was cancelled, yet these edits remain: the colour button had already
    // stored them.
    EXPECT_EQ(grundwasserfarbig, JA);
    EXPECT_DOUBLE_EQ(grundwasserstiftbreite, 1.25);
}

TEST_F(Einstellungsdialoge, TerrainLineKeepsLengthsWhileOffAndUndoRestores)
{
    // The terrain line travels inside the profile records of the document.
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    // Starts switched on, so that the first dialog can store lengths and the second has something
    // to switch off.
    gelaendeliniedarstellen = JA;
    gelaendelinielinks = 1.0;
    gelaendelinierechts = 2.0;
    antwort(QStringLiteral("Geländelinie einstellen"), [](Dialog& w) {
        w.typeText(gl::links, QStringLiteral("-2"));
        w.typeText(gl::rechts, QStringLiteral("4.5"));
        w.click(gl::ok);
    });
    befehlausfuehren(507);
    // -2 is raised to 0 while 4.5 is kept. No message box is queued for this correction.
    EXPECT_EQ(gelaendelinielinks, 0.0);
    EXPECT_EQ(gelaendelinierechts, 4.5);
    EXPECT_FALSE(datengesichert);

    antwort(QStringLiteral("Geländelinie einstellen"), [](Dialog& w) {
        // Typed only to be discarded: the 0.0 from the first dialog must survive because the box
        // is unticked on confirming.
        w.typeText(gl::links, QStringLiteral("9"));
        setze(w, gl::zeigen, false);
        w.click(gl::ok);
    });
    befehlausfuehren(507);
    EXPECT_EQ(gelaendeliniedarstellen, NEIN);
    EXPECT_EQ(gelaendelinielinks, 0.0) << "an unticked box keeps the lengths";
    befehlausfuehren(201);
    EXPECT_EQ(gelaendeliniedarstellen, JA) << "undo restores the switch";
    // 202 redoes the step, so that the round trip below carries the changed value and not the
    // restored one.
    befehlausfuehren(202);
    ASSERT_EQ(gelaendeliniedarstellen, NEIN);

    // Round trip of the document with the changed values.
    const QByteArray erst = dokumentbytes();
    // Clears the values first, so that what is checked after reading comes from the bytes and not
    // from what was still in memory.
    dokumentzuruecksetzen();
    const Leseergebnis e = dokumentauslesen(erst, QStringLiteral("g.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    EXPECT_EQ(gelaendeliniedarstellen, NEIN);
    EXPECT_EQ(gelaendelinierechts, 4.5);
    // Writing once more must give the same bytes, which also covers values that have no check of
    // their own here.
    EXPECT_EQ(dokumentbytes(), erst);
}

TEST_F(Einstellungsdialoge, PensStoreWidthsPerPassAndEscapeDropsOnlyTheLast)
{
    // The widths live in two places: row 0 of the dialog edits stifttabelle[1], row 1 edits the
    // pen object stifte[10], which has to exist.
    ASSERT_TRUE(stifte[10]);
    stifttabelle[1].penwidth = 0.2f;
    stifte[10]->setbreite(0.3f);
    const int schritte = undoschritte();
    // Pass 1: width of the standard pen, then its colour button (colour
    // dialog cancelled); pass 2: cutting-edge width typed, then Escape.
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) {
        w.typeText(st::breite1, QStringLiteral("0.75"));
        w.click(st::standard);
    });
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) {
        EXPECT_EQ(w.text(st::breite1).trimmed(), QStringLiteral("0.75"));
        w.typeText(st::breite1 + 1, QStringLiteral("1.5"));
        w.pressEscape();
    });
    befehlausfuehren(505);
    // The first pass was stored when its colour button was clicked, so the later Escape cannot
    // take it back; the 1.5 typed in the second pass is lost.
    EXPECT_FLOAT_EQ(stifttabelle[1].penwidth, 0.75f);
    EXPECT_FLOAT_EQ(stifte[10]->getbreite(), 0.3f);
    // Two passes through the dialog still make one undo step for the one command.
    EXPECT_EQ(undoschritte(), schritte + 1);

    // The same edit as before, but ended with the finish button, which stores it.
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) {
        w.typeText(st::breite1 + 1, QStringLiteral("1.5"));
        w.click(st::fertig);
    });
    befehlausfuehren(505);
    EXPECT_FLOAT_EQ(stifte[10]->getbreite(), 1.5f);
    EXPECT_FALSE(datengesichert);
}

namespace df
{
constexpr int zufall = 116, konsistenz = 119, din = 121, stellen = 131, farbteilung = 132, einheit = 135,
              vortext = 129, abbruch = 136, ok = 137;
}

TEST_F(Einstellungsdialoge, DisplayFormStoresListsAndMarksOldColourDivision)
{
    EXPECT_TRUE(imkontextmenue(501));
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    rks& p = *bohrprofile[1];
    // Space for three layers is reserved before the loop below fills layers 1 to 3.
    ASSERT_TRUE(reserviereschichten(p, 3));
    p.schct = 3;
    struct Schicht {
        int c1, c2;
        const char* text;
        int erwartet;
    };
    // The first and third rows have the same codes and differ only in "Ton" and "ton", so the text
    // decides and its capital letter matters. The middle row has another second code and stays
    // unmarked.
    const Schicht schichten[] = {{32, 45, "Sand, schluffig Ton", JA},
                                 {32, 35, "Sand Kies", NEIN},
                                 {32, 45, "Sand, schluffig ton", NEIN}};
    for (int i = 1; i <= 3; ++i) {
        lag& l = p.lage(i);
        l.bodart[1] = schichten[i - 1].c1;
        l.bodart[2] = schichten[i - 1].c2;
        l.ftxt = QString::fromUtf8(schichten[i - 1].text);
        l.myzweihauptbodenartenvonhand = NEIN;
    }
    // Off at first, so that ticking the box is a real change and brings up the question answered
    // below.
    bodenfarbenhauptbodenarten = NEIN;
    zufallsgenerator = -1;
    const int schritte = undoschritte();
    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) {
        EXPECT_EQ(w.currentIndex(df::zufall), 0) << "-1 is shown as \"immer neu\"";
        // Entry 17 of the list is stored as 17, whereas entry 0 stands for the stored value -1.
        w.selectItem(df::zufall, 17);
        // This list counts from one less than the stored value: entry 2 becomes stellentiefe 3.
        // The unit below is stored as its entry number.
        w.selectItem(df::stellen, 2);
        w.selectItem(df::einheit, 3);
        // The blanks around the text are there to be cut off; "NHN" is what gets stored.
        w.typeText(df::vortext, QStringLiteral("  NHN  "));
        setze(w, df::farbteilung, true);
        w.click(df::ok);
    });
    platform::queueResponder([](platform::ModalRequest&) { return 1; }); // "Alte Farbteilung übernehmen ?"
    // 2009 opens the same dialog as 501, which is used for the cancel further down.
    befehlausfuehren(2009);
    EXPECT_EQ(zufallsgenerator, 17);
    EXPECT_EQ(stellentiefe, 3);
    EXPECT_EQ(laengeneinheit, 3);
    EXPECT_EQ(textvorhoehen, QStringLiteral("NHN"));
    EXPECT_EQ(bodenfarbenhauptbodenarten, JA);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(p.lage(i).myzweihauptbodenartenvonhand, schichten[i - 1].erwartet) << i;
    EXPECT_EQ(undoschritte(), schritte + 1);
    EXPECT_FALSE(datengesichert);

    // Cancel leaves everything as it is.
    datengesichert = true;
    // Entry 0 would store -1, so a cancel that failed to drop the edit would show in the value 17
    // checked below.
    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) {
        w.selectItem(df::zufall, 0);
        w.click(df::abbruch);
    });
    befehlausfuehren(501);
    EXPECT_EQ(zufallsgenerator, 17);
    EXPECT_TRUE(datengesichert);
    // Put back by hand, so that the unit chosen here does not stay set in the global for later
    // tests.
    laengeneinheit = 0;
}

TEST_F(Einstellungsdialoge, ColourButtonsOpenTheColourDialogOnTheirColour)
{
    ASSERT_TRUE(stifte[10]);
    hintergrundfarbeein = JA;
    grundwasserfarbig = JA;
    // Each pen and area gets different numbers, so a dialog that opens on the wrong colour is
    // recognised by its value.
    grundwasserfarbe = {1, 2, 3};
    stifttabelle[1].r = stifttabelle[1].g = stifttabelle[1].b = 0;
    stifte[10]->setfarbe({4, 5, 6});
    hintergrundfarbe = {7, 8, 9};
    struct Fall {
        int befehl;
        const char* titel;                 // of the settings dialog
        int knopf;                         // its colour button
        int schliessen;                    // the button that ends the second showing
        const char* kopf;                  // caption of the colour dialog
        quint32 vorher;                    // colour it opens on (0xRRGGBB)
        std::function<rcolor_ext()> farbe; // where the chosen colour must land
    };
    // The starting colours are packed with red in the top byte: {1, 2, 3} becomes 0x010203.
    const Fall faelle[] = {
        {506, "Grundwasser einstellen", gw::farbe, gw::abbruch, "", 0x010203,
         [] { return grundwasserfarbe; }},
        {505, "Stifte ändern", st::standard, st::fertig, "Farbe: Standard", 0x000000,
         [] {
             return rcolor_ext{stifttabelle[1].r, stifttabelle[1].g, stifttabelle[1].b};
         }},
        {505, "Stifte ändern", st::standard + 2, st::fertig, "Farbe: Schneidkanten", 0x040506,
         [] { return stifte[10]->getfarbe(); }},
        {501, "Darstellungsform", 103, df::abbruch, "Farbe: Hintergrund", 0x070809,
         [] { return hintergrundfarbe; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kopf);
        antwort(QString::fromUtf8(f.titel), [&f](Dialog& w) { w.click(f.knopf); });
        // Comes between the two showings of the settings dialog, so the three answers must stay in
        // this order. The reference to f is good for as long as faelle exists.
        platform::queueResponder([&f](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
            auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
            EXPECT_EQ(q.caption, QString::fromUtf8(f.kopf));
            EXPECT_EQ(q.rgb, f.vorher);
            // Three different channel values, so that swapped channels would be noticed.
            q.rgb = 0x405060;
            return 1;
        });
        // In the first and last rows this is the cancel button: the chosen colour must stay even
        // though the settings dialog is then cancelled.
        antwort(QString::fromUtf8(f.titel), [&f](Dialog& w) { w.click(f.schliessen); });
        befehlausfuehren(f.befehl);
        // Fetched through a function because the value is wanted after the command; a copy in the
        // table would still hold the starting colour.
        const rcolor_ext c = f.farbe();
        EXPECT_EQ(c.r, 0x40);
        EXPECT_EQ(c.g, 0x50);
        EXPECT_EQ(c.b, 0x60);
    }
}
