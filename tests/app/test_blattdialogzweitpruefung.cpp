// The sheet, text size, groundwater, pen and terrain-line dialogs once more,
// along the paths a user takes less often: margins wider than the paper, a
// paper width chosen together with a new scale, Escape in every dialog, undo
// of each pass of the dialogs that loop through a colour dialog, label
// placements that hold no numbers and the texts the text size editor shows.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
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
#include "profiles/profildaten.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace
{

using Dialog = platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

// A click toggles the box, so it is sent only when the present state differs from `an`; an
// unconditional click would switch off a box that is already on.
void setze(Dialog& w, int id, bool an)
{
    if (w.isChecked(id) != an)
        w.click(id);
}

/// Answers the next builder or record dialog with `tun`, after checking its
/// title.
void antwort(const QString& titel, std::function<void(Dialog&)> tun)
{
    // The responder runs later, when a command opens the dialog and `antwort` has long returned.
    // It therefore captures title and action by value. Lambdas passed in as `tun` that capture by
    // reference need locals that live until the command has run.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " / " << s(r.text);
        // EXPECT does not stop the lambda, so the wrong kind of box has to leave here before
        // `r.object` is cast to a dialog it is not.
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 0;
        auto& d = *static_cast<Dialog*>(r.object);
        // The request's own title stands in when the dialog object has none.
        EXPECT_EQ(s(d.title().isEmpty() ? r.title : d.title()), s(titel));
        tun(d);
        return 0;
    });
}

/// Answers the next colour dialog: `rgb` chosen, or cancelled when empty.
void farbwahl(std::optional<quint32> rgb)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        if (!rgb)
            return 0;
        // The value is read as 0xRRGGBB: 0x102030 arrives in a pen as {0x10, 0x20, 0x30}.
        q.rgb = *rgb;
        return 1;
    });
}

namespace blatt
{
// What is typed into `unten` and `rechts` ends in `unterebildrand` and `rechterrand`, `mx` and
// `my` in the two scales. `selbst` is checked while `rechterrandformat` is 0, that is, while the
// width is the user's own.
constexpr int unten = 102, rechts = 103, selbst = 104, mx = 111, my = 113, ok = 114;
}
namespace groesse
{
// The ids go up in steps of two because the row text of a field has the id just below it: field
// 118 belongs to text 117.
constexpr int feld[8] = {104, 106, 108, 110, 112, 114, 116, 118};
constexpr int ok = 120;
} // namespace groesse
namespace gw
{
constexpr int farbig = 101, farbe = 103, breite = 105, ok = 109;
}
namespace st
{
constexpr int fertig = 127, breite1 = 128; // the width of row k is breite1 + k - 1
}

// Each test runs against a freshly started program with a new document that counts as saved. The
// values under test are globals, so a test sets those it relies on before it opens a dialog. The
// aliases below share this fixture and merely group the tests by name.
class BlattDialogZweit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder has to be set before the program starts, so that the start already works with
        // the empty test folder and not with a user's settings.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
        // Set last, after the new document exists, so that a later false value comes from the
        // command under test.
        datengesichert = true;
    }
    void TearDown() override
    {
        // This check must stand before the clearing, which would otherwise hide an answer whose
        // dialog never opened.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        schnappschussdienste = {};
        laengeneinheit = 0;
        programmabbauen();
    }
    // Gives -1 while there is no undo store. The tests compare with a count taken beforehand, so
    // they do not depend on how many steps a new document starts with.
    static int undoschritte() { return myrueckgaengig ? myrueckgaengig->anzahlundo() : -1; }
    static void profil(int i)
    {
        // A failed ASSERT leaves just this helper, not the calling test. It also needs a function
        // that returns void.
        ASSERT_TRUE(erzeugerks(i));
        // The maximum keeps the count right when the same index is made again, as in the loop over
        // the placements, where `profil(1)` runs once per case.
        anzbohrprofile = std::max(anzbohrprofile, i);
    }
};

using BlattDialogZweitBlatt = BlattDialogZweit;
using BlattDialogZweitAbbruch = BlattDialogZweit;
using BlattDialogZweitSchrift = BlattDialogZweit;
using BlattDialogZweitSchleife = BlattDialogZweit;

// --- "Blatt" --------------------------------------------------------------------------

TEST_F(BlattDialogZweitBlatt, SideMarginsWiderThanThePaperGiveTheEdgeMessage)
{
    // 150 + 100 mm of margins leave nothing of an A4 width: the right edge
    // would be negative.
    blattrandlinks = 150;
    blattrandrechts = 100;
    massstabx = massstaby = 100;
    antwort(QStringLiteral("Blatt"), [](Dialog& w) {
        w.click(antwort::steuerung(w, QStringLiteral("A4-Breite")));
        w.click(blatt::ok);
    });
    Protokoll p;
    // Queued after the dialog's answer because answers are used in the order in which the boxes
    // appear: first the sheet dialog, then the message, which is noted in `p`.
    antworten(&p, QString());
    befehlausfuehren(2001);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(s(p[0].titel), "Fehler");
    EXPECT_EQ(s(lesbar(p[0].text)), "rechter Rand <= 0 !!");
    EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("OK")});
    // A4 leaves 210 - 150 - 100 = -40 mm, which at scale 100 would put the edge at -4. The
    // expected 1.0 is thus a replacement value, while the paper choice and the scale stay as they
    // were.
    EXPECT_EQ(rechterrand, 1.0);
    EXPECT_EQ(rechterrandformat, 1);
    EXPECT_EQ(massstabx, 100.0);
}

TEST_F(BlattDialogZweitBlatt, ATypedSheetIsOneUndoStepAndRedoBringsItBack)
{
    unterebildrand = -10;
    rechterrand = 20;
    // Format 0 makes the dialog open with the own width checked and 20.00 in its field, which the
    // answer below relies on.
    rechterrandformat = 0;
    massstabx = 100;
    massstaby = 100;
    const int schritte = undoschritte();
    antwort(QStringLiteral("Blatt"), [](Dialog& w) {
        EXPECT_TRUE(w.isChecked(blatt::selbst));
        EXPECT_EQ(s(w.text(blatt::rechts).trimmed()), "20.00");
        w.typeText(blatt::unten, QStringLiteral("-3.5"));
        w.typeText(blatt::rechts, QStringLiteral("42.5"));
        w.typeText(blatt::mx, QStringLiteral("250"));
        w.typeText(blatt::my, QStringLiteral("50"));
        w.click(blatt::ok);
    });
    befehlausfuehren(2001);
    EXPECT_EQ(unterebildrand, -3.5);
    EXPECT_EQ(rechterrand, 42.5);
    EXPECT_EQ(rechterrandformat, 0);
    EXPECT_EQ(massstabx, 250.0);
    EXPECT_EQ(massstaby, 50.0);
    EXPECT_FALSE(datengesichert);
    // Four changed values make one step. The test ends here otherwise, since a single undo could
    // then not bring back all four.
    ASSERT_EQ(undoschritte(), schritte + 1);

    // Command 201 is undo and 202 redo.
    befehlausfuehren(201);
    EXPECT_EQ(unterebildrand, -10.0);
    EXPECT_EQ(rechterrand, 20.0);
    EXPECT_EQ(massstabx, 100.0);
    EXPECT_EQ(massstaby, 100.0);
    befehlausfuehren(202);
    EXPECT_EQ(unterebildrand, -3.5);
    EXPECT_EQ(rechterrand, 42.5);
    EXPECT_EQ(massstabx, 250.0);
    EXPECT_EQ(massstaby, 50.0);
}

TEST_F(BlattDialogZweitBlatt, PaperChosenWithANewScaleFitsOnceConfirmedAgain)
{
    // Whichever scale the first confirmation uses, confirming the same choice
    // once more makes the sheet exactly as wide as the paper at the new scale.
    blattrandlinks = 20;
    blattrandrechts = 10;
    massstabx = massstaby = 100;
    antwort(QStringLiteral("Blatt"), [](Dialog& w) {
        w.click(antwort::steuerung(w, QStringLiteral("A3-Breite")));
        w.typeText(blatt::mx, QStringLiteral("200"));
        w.click(blatt::ok);
    });
    befehlausfuehren(2001);
    EXPECT_EQ(massstabx, 200.0);
    EXPECT_EQ(rechterrandformat, 2);
    // A3 leaves 420 - 20 - 10 = 390 mm for the drawing, which is 39.0 at the old scale of 100 and
    // 78.0 at the new one of 200.
    EXPECT_TRUE(std::abs(rechterrand - 39.0) < 1e-9 || std::abs(rechterrand - 78.0) < 1e-9) << rechterrand;

    antwort(QStringLiteral("Blatt"), [](Dialog& w) {
        EXPECT_TRUE(w.isChecked(antwort::steuerung(w, QStringLiteral("A3-Breite"))));
        EXPECT_FALSE(w.isChecked(blatt::selbst));
        EXPECT_EQ(s(w.text(blatt::mx).trimmed()), "200.00");
        w.click(blatt::ok);
    });
    befehlausfuehren(2001);
    EXPECT_NEAR(rechterrand, 78.0, 1e-9);
    // The way back from the edge to the paper: 78 * 1000 / 200 = 390 mm, and with the margins 20 +
    // 10 it is 420 mm again.
    EXPECT_NEAR(rechterrand * 1000 / holemassstabx() + blattrandlinks + blattrandrechts, 420.0, 1e-9);
}

// --- Escape ----------------------------------------------------------------------------

TEST_F(BlattDialogZweitAbbruch, EscapeInEveryDialogLeavesTheDocumentAlone)
{
    profil(1);
    // Taken after the profile is made, so that the profile itself does not count as a change.
    const QByteArray vorher = dokumentbytes();
    const int schritte = undoschritte();
    struct Fall {
        int befehl;
        const char* titel;
        int feld;
    };
    const Fall faelle[] = {
        {2001, "Blatt", blatt::unten},
        {504, "Schriftgrößen", groesse::feld[0]},
        {506, "Grundwasser einstellen", gw::breite},
        {507, "Geländelinie einstellen", 103},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        antwort(QString::fromUtf8(f.titel), [f](Dialog& w) {
            // Something is typed before Escape, so that a dialog which stored its fields while
            // typing would be caught.
            w.typeText(f.feld, QStringLiteral("5"));
            w.pressEscape();
        });
        befehlausfuehren(f.befehl);
        EXPECT_EQ(platform::pendingResponders(), 0) << "Escape ends the dialog without a further box";
        // Drops an unused answer, so that a failure in one case does not answer the dialog of the
        // next.
        platform::clearResponders();
        EXPECT_EQ(dokumentbytes(), vorher);
        EXPECT_EQ(undoschritte(), schritte);
        EXPECT_TRUE(datengesichert);
    }
}

// --- "Schriftgrößen" ---------------------------------------------------------------------

TEST_F(BlattDialogZweitSchrift, TheEditorShowsItsHeadingsAndRowTexts)
{
    const char* zeilen[] = {
        "Editor Schriftgrößen",
        "Angaben in mm (in 0.5 mm Schritten)",
        "Schriftgröße Bezeichnungen (Profile und RS):",
        "Schriftgröße Höhenangabe (Profile und RS):",
        "Schriftgröße Text A1 (i.a. = 3 mm):",
        "Schriftgröße Text A2 und Text B (i.a.= 2 mm):",
        "Schriftgröße Text Verfüllung (i.a.= 2.5 mm):",
        "Schriftgröße Tiefenbeschriftung (i.a. 2 mm):",
        "Schriftgröße Texte links (i.a. 2 mm):",
        "Schriftgröße \"Homogenbereiche\":",
    };
    // Sizes are stored in tenths of a millimetre, so 25 has to show as 2.5 in the last field.
    schriftgroessehomogenbereiche = 25;
    antwort(QStringLiteral("Schriftgrößen"), [&](Dialog& w) {
        for (const char* z : zeilen)
            EXPECT_NE(steuerelement(w, QString::fromUtf8(z)), 0) << z;
        // Each size stands right of its row text.
        EXPECT_EQ(s(w.text(groesse::feld[7] - 1).trimmed()), "Schriftgröße \"Homogenbereiche\":");
        EXPECT_EQ(s(w.text(groesse::feld[7]).trimmed()), "2.5");
        w.pressEscape();
    });
    befehlausfuehren(504);
}

TEST_F(BlattDialogZweitSchrift, PlacementsAreRescaledFieldByField)
{
    // Caption and height sizes before and after (tenths of a mm), the
    // placement of a profile before and after the editor.
    struct Fall {
        const char* was;
        const char* bez;
        const char* hoe;
        double bezalt, hoealt;
        const char* vorher;
        const char* nachher;
    };
    // A distance is multiplied by old size / new size, so that the product of both stays the same.
    // Captions from 3 to 6 mm turn 3.0 into 3.0 * 30 / 60 = 1.500; in the last case 6.0 becomes
    // 6.0 * 20 / 30 = 4.000. The leading number is kept, a distance that is no number becomes 0,
    // and a text without separators gives zeros throughout.
    const Fall faelle[] = {
        {"only the heights double", "3", "4", 30, 20, "1 #3.0#2.0#", "1 #3.000#1.000#"},
        {"captions 3 -> 6 mm", "6", "2", 30, 20, "1 #3.0#2.0#", "1 #1.500#2.000#"},
        {"a caption distance that is no number", "6", "2", 30, 20, "2 #x#1.5#", "2 #0.000#1.500#"},
        {"a placement that holds nothing", "6", "2", 30, 20, "", "0 #0.000#0.000#"},
        {"a placement without separators", "6", "2", 30, 20, "abc", "0 #0.000#0.000#"},
        {"both sizes change", "4", "3", 20, 20, "3 #2.0#6.0#", "3 #1.000#4.000#"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        profil(1);
        bohrprofile[1]->artbezeichnunghoehe = QString::fromLatin1(f.vorher);
        // The standard placement gets the same text as the profile's, since the editor has to
        // rescale both.
        artbezeichnunghoehestandard = QString::fromLatin1(f.vorher);
        schriftgroessebezeichnung = f.bezalt;
        schriftgroessehoehen = f.hoealt;
        antwort(QStringLiteral("Schriftgrößen"), [f](Dialog& w) {
            w.typeText(groesse::feld[0], QString::fromLatin1(f.bez));
            w.typeText(groesse::feld[1], QString::fromLatin1(f.hoe));
            w.click(groesse::ok);
        });
        befehlausfuehren(504);
        EXPECT_EQ(platform::pendingResponders(), 0) << "no correction message";
        platform::clearResponders();
        EXPECT_EQ(s(bohrprofile[1]->artbezeichnunghoehe), f.nachher);
        EXPECT_EQ(s(artbezeichnunghoehestandard), f.nachher);
    }
}

TEST_F(BlattDialogZweitSchrift, TextA2FollowsATextA1OfZeroWithOneMessage)
{
    schriftgroessetexta1 = 30;
    schriftgroessetexta2 = 20;
    antwort(QStringLiteral("Schriftgrößen"), [](Dialog& w) {
        w.typeText(groesse::feld[2], QStringLiteral("0"));
        w.typeText(groesse::feld[3], QStringLiteral("2.5"));
        w.click(groesse::ok);
    });
    Protokoll p;
    antworten(&p, QString());
    befehlausfuehren(504);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(s(p[0].titel), "Fehler");
    EXPECT_EQ(s(lesbar(p[0].text)), "Eingabewert(e) korrigiert !!");
    EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(schriftgroessetexta1, 0.0);
    // The 2.5 typed for text A2 is not kept beside a text A1 of 0; both end at 0 with a single
    // message.
    EXPECT_EQ(schriftgroessetexta2, 0.0);
    // The next opening shows what was stored.
    antwort(QStringLiteral("Schriftgrößen"), [](Dialog& w) {
        EXPECT_EQ(s(w.text(groesse::feld[3]).trimmed()), "0.0");
        w.pressEscape();
    });
    befehlausfuehren(504);
}

// --- dialogs that loop through a colour dialog -------------------------------------------

TEST_F(BlattDialogZweitSchleife, GroundwaterColourPassAndOKAreTwoUndoSteps)
{
    profil(1);
    grundwasserfarbig = NEIN;
    grundwasserstiftbreite = 0.5f;
    // Three different channel values, so that a mix-up of channels would show after the second
    // undo.
    grundwasserfarbe = {1, 2, 3};
    const int schritte = undoschritte();
    antwort(QStringLiteral("Grundwasser einstellen"), [](Dialog& w) {
        setze(w, gw::farbig, true);
        w.typeText(gw::breite, QStringLiteral("1.5"));
        // The colour button ends this pass and stores the width of 1.5 typed before it. The dialog
        // then opens again, hence the queue of dialog, colour, dialog.
        w.click(gw::farbe);
    });
    farbwahl(0x00C000u);
    antwort(QStringLiteral("Grundwasser einstellen"), [](Dialog& w) {
        EXPECT_TRUE(w.isChecked(gw::farbig));
        EXPECT_EQ(s(w.text(gw::breite).trimmed()), "1.50");
        w.typeText(gw::breite, QStringLiteral("0.8"));
        w.click(gw::ok);
    });
    befehlausfuehren(506);
    EXPECT_EQ(grundwasserfarbig, JA);
    // The width is a float, and 0.8 has no exact float value, so the comparison needs a tolerance.
    EXPECT_NEAR(grundwasserstiftbreite, 0.8, 1e-6);
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{0, 0xC0, 0}));
    ASSERT_EQ(undoschritte(), schritte + 2);

    // The first undo goes back to what the colour pass left.
    befehlausfuehren(201);
    EXPECT_EQ(grundwasserfarbig, JA);
    EXPECT_NEAR(grundwasserstiftbreite, 1.5, 1e-6);
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{0, 0xC0, 0}));
    // The second one to the values before the dialog.
    befehlausfuehren(201);
    EXPECT_EQ(grundwasserfarbig, NEIN);
    EXPECT_NEAR(grundwasserstiftbreite, 0.5, 1e-6);
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{1, 2, 3}));
}

TEST_F(BlattDialogZweitSchleife, PenColourPassAndFertigAreTwoUndoSteps)
{
    profil(1);
    // The pen is dereferenced from here on, so a null pointer has to end the test.
    ASSERT_TRUE(stifte[1]);
    stifte[1]->setbreite(0.3f);
    stifte[1]->setfarbe({7, 8, 9});
    constexpr int zeile = 4; // row of "&Bohrprofile"
    const int schritte = undoschritte();
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) {
        // Row 4 has its width in control 128 + 4 - 1 = 131.
        w.typeText(st::breite1 + zeile - 1, QStringLiteral("0.9"));
        w.click(antwort::knopf(w, QStringLiteral("&Bohrprofile")));
    });
    farbwahl(0x102030u);
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) {
        EXPECT_EQ(s(w.text(st::breite1 + zeile - 1).trimmed()), "0.90");
        w.typeText(st::breite1 + zeile - 1, QStringLiteral("1.1"));
        w.click(st::fertig);
    });
    befehlausfuehren(505);
    EXPECT_NEAR(stifte[1]->getbreite(), 1.1, 1e-6);
    EXPECT_EQ(stifte[1]->getfarbe(), (rcolor_ext{0x10, 0x20, 0x30}));
    EXPECT_FALSE(datengesichert);
    ASSERT_EQ(undoschritte(), schritte + 2);

    befehlausfuehren(201);
    // The width typed before the colour button and the chosen colour form one step, so the first
    // undo takes back just the 1.1 of the second pass.
    EXPECT_NEAR(stifte[1]->getbreite(), 0.9, 1e-6);
    EXPECT_EQ(stifte[1]->getfarbe(), (rcolor_ext{0x10, 0x20, 0x30}));
    befehlausfuehren(201);
    // The second undo restores width and colour together. The pen is fetched through `stifte[1]`
    // anew each time, so the checks hold no pointer across an undo.
    EXPECT_NEAR(stifte[1]->getbreite(), 0.3, 1e-6);
    EXPECT_EQ(stifte[1]->getfarbe(), (rcolor_ext{7, 8, 9}));
}

} // namespace
