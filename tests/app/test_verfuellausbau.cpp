// The backfill and casing layer editors as a user reaches them: the profile
// editor's "Verf&üllung" and "Aus&bau" buttons through command 305 with test
// responders.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "base/texte.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/goldentrace.h"

#include <gtest/gtest.h>

using platform::TemplateDialog;

namespace
{

// Drives the real program through its dialogs. A test first queues one responder for each dialog
// or message box it expects, then runs the command, which uses them up in the order queued. The
// stored profile records are checked once the command has returned. The program is started and
// torn down for each test, so profiles made in one test are absent from the next.
class Verfuellausbau : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder has to be set before programmstarten, so that start-up already works with the
        // new test folder.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
    }
    void TearDown() override
    {
        // A responder left over means that an expected dialog did not open. The count is taken
        // before clearResponders, which would otherwise hide it.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
};

// Item numbers of the backfill editor (profiles) and of the casing editor.
enum Verf { vTiefe = 6, vTextA = 10, vTextB = 12, vCode1 = 14, vAbbruch = 18, vVorherige = 20, vNaechste = 21,
            vLoeschen = 22, vEinfuegen = 23, vFertig = 24 };
// Both sets of numbers are positions within their own editor, and the dialog's control id is 100 +
// item. The sets are not interchangeable: "fertig" is item 24 in the backfill editor but 20 here.
enum Ausb { aTiefe = 6, aText = 8, aNaechste = 17, aFertig = 20 };

/// Acts on the open dialog, which must not be an error box.
void imDialog(std::function<void(TemplateDialog&)> handeln)
{
    // The handler is captured by value because it runs when the dialog opens, after this function
    // has returned.
    antwort::imDialog([handeln](TemplateDialog& w) {
        // An error box that comes up out of turn would otherwise take the steps meant for the
        // editor.
        EXPECT_NE(w.title(), QStringLiteral("Fehler"));
        handeln(w);
    });
}

// Queues one button press. The item number is reported if the dialog does not accept the click.
void klick(int item)
{
    imDialog([item](TemplateDialog& w) { EXPECT_TRUE(w.click(100 + item)) << item; });
}

/// A layer: depth and text typed, then the button.
void schicht(int tiefe, const QString& wert, int text, const QString& t, int knopf)
{
    // Everything is captured by copy, since the strings passed by reference may be gone by the
    // time the dialog opens.
    imDialog([=](TemplateDialog& w) {
        w.typeText(100 + tiefe, wert);
        w.typeText(100 + text, t);
        w.click(100 + knopf);
    });
}

/// Runs command 305 on profile 1 (made when there is none) and presses the
/// editor menu's button with this caption; `danach` queues the editor's steps.
void imEditor(const QString& button, std::function<void()> danach)
{
    // Read while queueing, before the command runs, because the number of dialogs to answer
    // depends on it: a new profile brings two more, for the basic data and the name.
    const bool neu = anzbohrprofile == 0;
    imDialog([neu](TemplateDialog& w) { w.click(neu ? 104 : 105); });
    if (neu) {
        // A new profile gets its name first.
        imDialog([](TemplateDialog& w) {
            // Control i of mydiajobu has the dialog id 100 + i. Searching by caption keeps the
            // test independent of the control's position in the menu.
            for (int i = 1; i <= mydiajobu->getanza(); ++i)
                if (mydiajobu->control(i).stri.trimmed() == QStringLiteral("&Grunddaten"))
                    w.click(100 + i);
        });
        imDialog([](TemplateDialog& w) {
            w.typeText(102, QStringLiteral("B 1"));
            // The button pressed is the last control but one: with 12 controls that would be id
            // 111.
            w.click(100 + mydiajobu->getanza() - 1);
        });
    }
    imDialog([button](TemplateDialog& w) {
        // The button is enabled only while its layers are shown: the box
        // beside it is ticked first, as the user would.
        QString zeigen;
        if (button == QStringLiteral("Verf&üllung"))
            zeigen = QStringLiteral("&Verfüllung darstellen");
        else if (button == QStringLiteral("Aus&bau"))
            zeigen = QStringLiteral("Ausba&u darstellen");
        // Skipped for buttons that need no box, where zeigen stays empty. A box already ticked is
        // left alone, as another click would take the tick away and disable the button again.
        for (int i = 1; i <= mydiajobu->getanza() && !zeigen.isEmpty(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == zeigen && !w.isChecked(100 + i))
                w.click(100 + i);
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == button) {
                EXPECT_TRUE(w.click(100 + i)) << button.toStdString();
                // Leaving at the first match means the failure below is reached when no control
                // has the caption.
                return;
            }
        ADD_FAILURE() << button.toStdString();
    });
    // Called now and not while the editor is open: it just queues its responders, which must stand
    // between the button press above and the "fe&rtig" step below.
    danach();
    imDialog([](TemplateDialog& w) {
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == QStringLiteral("fe&rtig"))
                w.click(100 + i);
    });
    imDialog([](TemplateDialog& w) { w.click(102); }); // "zur &Menüleiste"
    // All answers are queued by now. The command works through them and returns when the last
    // dialog is closed, so a caller can check the profile straight after imEditor.
    befehlausfuehren(305);
}

} // namespace

// Layers typed at 2.0, 1.0 and 3.5 must be stored as 1.0, 2.0 and 3.5, each keeping its own text.
// Later runs edit the same profile, so every step builds on the layers the one before has left.
TEST_F(Verfuellausbau, BackfillLayersAreEnteredCheckedAndSorted)
{
    QString meldung;
    imEditor(QStringLiteral("Verf&üllung"), [&] {
        imDialog([](TemplateDialog& w) {
            EXPECT_TRUE(w.title().startsWith(QStringLiteral("\"Verfülldaten\" "))) << w.title().toStdString();
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 1")));
            w.click(100 + vNaechste); // depth 0
        });
        // Queued between the refused step and the next entry, because the box opens in between.
        // The layer was not accepted, so the following entry still fills layer 1.
        antwort::meldung(&meldung, 1);
        schicht(vTiefe, QStringLiteral("2.0"), vTextA, QStringLiteral("Kies"), vNaechste);
        schicht(vTiefe, QStringLiteral("1.0"), vTextA, QStringLiteral("Ton"), vNaechste);
        // This layer uses the second text field, which is stored in dtxt1, whereas vTextA goes to
        // ftxt.
        schicht(vTiefe, QStringLiteral("3.5"), vTextB, QStringLiteral("Sand"), vFertig);
    });
    EXPECT_EQ(meldung, QStringLiteral("aktuelle Schichttiefe <= 0.0 !!"));
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.anzverfuell, 3);
    // The reference is kept over the later editor runs, so the checks below rely on the editor
    // changing this record in place.
    const tverfuellausbau& v = *p.verfuell;
    EXPECT_FLOAT_EQ(v[1].tiefe, 1.0f);
    EXPECT_EQ(v[1].ftxt, QStringLiteral("Ton"));
    EXPECT_FLOAT_EQ(v[2].tiefe, 2.0f);
    EXPECT_EQ(v[2].ftxt, QStringLiteral("Kies"));
    EXPECT_FLOAT_EQ(v[3].tiefe, 3.5f);
    EXPECT_EQ(v[3].dtxt1, QStringLiteral("Sand"));
    EXPECT_FALSE(datengesichert);

    // Cancel drops what was typed on the layer shown and keeps the others;
    // deleting the first layer moves the rest up.
    imEditor(QStringLiteral("Verf&üllung"), [&] {
        // Removes "Ton" at 1.0, after which "Kies" at 2.0 is the layer shown. The cancel that
        // follows discards 9.0 and "weg" but does not bring the deleted layer back.
        klick(vLoeschen);
        schicht(vTiefe, QStringLiteral("9.0"), vTextA, QStringLiteral("weg"), vAbbruch);
    });
    ASSERT_EQ(p.anzverfuell, 2);
    EXPECT_EQ(v[1].ftxt, QStringLiteral("Kies"));
    EXPECT_FLOAT_EQ(v[1].tiefe, 2.0f);

    // Insert before layer 1, then delete down to nothing.
    imEditor(QStringLiteral("Verf&üllung"), [&] {
        // Two layers are left, at 2.0 and 3.5. The inserted one gets 0.5 and therefore stays first
        // when sorted.
        klick(vEinfuegen);
        schicht(vTiefe, QStringLiteral("0.5"), vTextA, QStringLiteral("neu"), vFertig);
    });
    ASSERT_EQ(p.anzverfuell, 3);
    EXPECT_EQ(v[1].ftxt, QStringLiteral("neu"));
    imEditor(QStringLiteral("Verf&üllung"), [&] {
        klick(vLoeschen);
        klick(vLoeschen);
        klick(vLoeschen);
        // The third deletion leaves no layer, yet the editor stays open on an empty layer 1.
        // Finishing there must store a count of 0, not one blank layer.
        imDialog([](TemplateDialog& w) {
            EXPECT_EQ(w.text(100 + vTextA).trimmed(), QString()) << "layer 1 is shown cleared";
            w.click(100 + vFertig);
        });
    });
    EXPECT_EQ(p.anzverfuell, 0);
}

// A code the document cannot keep is taken as 0, the code the document
// reader makes of it; the others stand as typed.
TEST_F(Verfuellausbau, BackfillCodesOutOfRangeAreTakenAsTheFileKeepsThem)
{
    imEditor(QStringLiteral("Verf&üllung"), [&] {
        imDialog([](TemplateDialog& w) {
            w.typeText(100 + vTiefe, QStringLiteral("2.0"));
            w.typeText(100 + vTextA, QStringLiteral("Kies"));
            w.typeText(100 + vCode1, QStringLiteral("-1"));
            w.typeText(100 + vCode1 + 1, QStringLiteral("1000"));
            w.typeText(100 + vCode1 + 2, QStringLiteral("999"));
            w.typeText(100 + vCode1 + 3, QStringLiteral("12"));
            w.click(100 + vFertig);
        });
    });
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.anzverfuell, 1);
    // In the order of the four code fields: -1 and 1000 become 0, while 999, the highest code
    // tried that is kept, and 12 stay.
    const std::array<qint32, 4> erwartet = {0, 0, 999, 12};
    EXPECT_EQ((*p.verfuell)[1].bodart.w, erwartet);
}

// The profile is filled to the limit directly, then the editor is asked for one layer more. It
// must show a message, stay on the last layer and leave the count unchanged.
TEST_F(Verfuellausbau, ThirtyOneLayersAreRefused)
{
    // An editor run without any entry, which serves to create profile 1 so that its record can be
    // filled below.
    imEditor(QStringLiteral("Verf&üllung"), [] { klick(vFertig); });
    rks& p = *bohrprofile[1];
    // Depths 1.0, 2.0 and so on are above 0 and already sorted, so stepping through them raises no
    // other message.
    for (int i = 1; i <= kVerfuellungenMax; ++i)
        (*p.verfuell)[i].tiefe = float(i);
    p.anzverfuell = kVerfuellungenMax;
    QString meldung;
    imEditor(QStringLiteral("Verf&üllung"), [&] {
        // Starting on layer 1, the first 29 presses lead to layer 30; the thirtieth asks for layer
        // 31 and is refused.
        for (int i = 1; i <= kVerfuellungenMax; ++i)
            klick(vNaechste);
        antwort::meldung(&meldung, 1);
        imDialog([](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 30"))) << w.title().toStdString();
            w.click(100 + vFertig);
        });
    });
    EXPECT_EQ(meldung, QStringLiteral("Zu viele Schichten !!"));
    EXPECT_EQ(p.anzverfuell, kVerfuellungenMax);
}

// With the casing top at 1.0, a layer at 0.5 is refused with a message. The editor then shows the
// same layer again with a corrected depth, which the user can overwrite.
TEST_F(Verfuellausbau, CasingLayerAboveTheCasingTopIsMovedBelowIt)
{
    imEditor(QStringLiteral("Verf&üllung"), [] { klick(vFertig); });
    rks& p = *bohrprofile[1];
    p.okausbau = 1.0f;
    QString meldung;
    imEditor(QStringLiteral("Aus&bau"), [&] {
        imDialog([](TemplateDialog& w) {
            EXPECT_TRUE(w.title().startsWith(QStringLiteral("Ausbaudaten "))) << w.title().toStdString();
            w.typeText(100 + aTiefe, QStringLiteral("0.5"));
            w.typeText(100 + aText, QStringLiteral("Sperrrohr"));
            w.click(100 + aNaechste);
        });
        antwort::meldung(&meldung, 1);
        imDialog([](TemplateDialog& w) {
            EXPECT_EQ(w.text(100 + aTiefe).trimmed(), QStringLiteral("1.00")) << "put just below the casing top";
            w.typeText(100 + aTiefe, QStringLiteral("3.0"));
            w.click(100 + aFertig);
        });
    });
    EXPECT_EQ(meldung, QStringLiteral("aktuelle Schichttiefe <= OK Ausbau !!"));
    ASSERT_EQ(p.anzausbau, 1);
    EXPECT_FLOAT_EQ((*p.ausbau)[1].tiefe, 3.0f);
    // The text was typed before the refusal and not again afterwards, so this also shows that the
    // correction keeps it.
    EXPECT_EQ((*p.ausbau)[1].ftxt, QStringLiteral("Sperrrohr"));
}

namespace
{
/// Clicks the record dialog item with this caption.
void recordklick(TemplateDialog& w, const QString& text)
{
    // Record dialogs keep their items in `dialog`, builder dialogs in mydiajobu. The helper has to
    // suit the dialog that is open, or it searches the wrong list.
    for (int i = 1; i <= dialog->anz; ++i)
        if (dialog->a[size_t(i)].stri.trimmed() == text) {
            w.click(100 + i);
            return;
        }
    ADD_FAILURE() << text.toStdString();
}
/// Clicks the builder control with this caption.
void builderklick(TemplateDialog& w, const QString& text)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri.trimmed() == text) {
            w.click(100 + i);
            return;
        }
    ADD_FAILURE() << text.toStdString();
}
} // namespace

// The display settings of depth labels and layer texts (they share the
// editor setup of this file).
TEST_F(Verfuellausbau, DepthAndTextSettingsReachTheProfileAndCancelChangesNothing)
{
    imEditor(QStringLiteral("Einst. Tie&fen"), [] {
        imDialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Tiefenbeschriftung"));
            recordklick(w, QStringLiteral("+ a&bs. Höhe"));
            recordklick(w, QStringLiteral("Tiefenbeschriftung &links"));
            recordklick(w, QStringLiteral("&OK"));
        });
    });
    rks& p = *bohrprofile[1];
    EXPECT_EQ(p.artabshoeherks, 2);
    // 5 is the value of JA, which the golden test below expects after the same click.
    EXPECT_EQ(p.tiefelinks, 5);
    EXPECT_EQ(p.texteeng, 5) << "labels left of the column put the texts close";

    imEditor(QStringLiteral("&Einst. Texte"), [] {
        imDialog([](TemplateDialog& w) {
            builderklick(w, QStringLiteral("mehrzeilig"));
            for (int i = 1; i <= mydiajobu->getanza(); ++i)
                if (mydiajobu->control(i).stri.trimmed() == QStringLiteral("Anzahl Buchstaben ="))
                    w.typeText(100 + i + 1, QStringLiteral("300"));
            builderklick(w, QStringLiteral("&OK"));
        });
    });
    EXPECT_EQ(p.mehrzeilig, 103);
    // 300 was typed, and 255 is what gets stored.
    EXPECT_EQ(p.maxanschlaege, 255);

    imEditor(QStringLiteral("&Einst. Texte"), [] {
        imDialog([](TemplateDialog& w) {
            builderklick(w, QStringLiteral("einzeilig"));
            builderklick(w, QStringLiteral("&Abbruch"));
        });
    });
    // "einzeilig" was clicked before the cancel, so the value from the run before must still
    // stand.
    EXPECT_EQ(p.mehrzeilig, 103);
}

TEST_F(Verfuellausbau, NameAndHeightLabelDistancesAreStoredRelativeToTheTextSize)
{
    // The size counts in tenths of a millimetre: 35 is 3.5 mm, so the 7.0 mm typed below is stored
    // as 7.0 / 3.5 = 2.000.
    schriftgroessebezeichnung = 35;
    imEditor(QStringLiteral("Einst. Be&zeichnung/Höhe"), [] {
        imDialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Bezeichnung / Höhe"));
            for (int i = 1; i <= mydiajobu->getanza(); ++i)
                if (mydiajobu->control(i).stri.trimmed() == QStringLiteral("Bezeichnung [mm] über OK Profil:"))
                    w.typeText(100 + i + 1, QStringLiteral("7.0"));
            builderklick(w, QStringLiteral("&OK"));
        });
    });
    EXPECT_EQ(getteilstring(bohrprofile[1]->artbezeichnunghoehe, 2, u'#'), QStringLiteral("2.000"));
}

// Distances finer than the dialog's one decimal are kept when it is merely
// confirmed.
TEST_F(Verfuellausbau, NameAndHeightLabelDistancesLeftAsShownAreKept)
{
    schriftgroessebezeichnung = 35;
    schriftgroessehoehen = 20;
    // Profile 1 stands before the editor opens, with distances finer than
    // the dialog shows.
    ASSERT_TRUE(erzeugerks(1));
    setzerksgrundwerte(*bohrprofile[1]);
    bohrprofile[1]->bez = QStringLiteral("B 1");
    // With a count of 1, imEditor takes the path for an existing profile and skips the naming
    // dialogs.
    anzbohrprofile = 1;
    // At 3.5 mm text size, 1.234 is 4.319 mm, which one decimal shows as 4.3. Converting that back
    // would give 1.229, so a field left untouched must not be written back from its shown value.
    bohrprofile[1]->artbezeichnunghoehe = QStringLiteral("2 #1.234#0.777#");
    imEditor(QStringLiteral("Einst. Be&zeichnung/Höhe"), [] {
        imDialog([](TemplateDialog& w) { builderklick(w, QStringLiteral("&OK")); });
    });
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QStringLiteral("2 #1.234#0.777#"));
}

TEST_F(Verfuellausbau, SideTextSettingsChangeThePresetsAndCanGoToAllProfiles)
{
    imEditor(QStringLiteral("Verf&üllung"), [] { klick(vFertig); });
    ASSERT_TRUE(erzeugerks(2));
    anzbohrprofile = 2;
    bohrprofile[2]->bez = QStringLiteral("B 2");
    QString frage;
    imEditor(QStringLiteral("&Einst. Texte links"), [&] {
        imDialog([](TemplateDialog& w) {
            for (int i = 1; i <= mydiajobu->getanza(); ++i)
                if (mydiajobu->control(i).stri.startsWith(QStringLiteral("Abstand vom linken Profilrand"))) {
                    w.typeText(100 + i + 1, QStringLiteral("2.5"));
                    // The caption is matched by its beginning, so the search stops at the first
                    // hit and leaves later controls alone.
                    break;
                }
            builderklick(w, QStringLiteral("&zentriert"));
            builderklick(w, QStringLiteral("&für alle"));
        });
        // The question comes up after "&für alle" and is answered with 1. The settings dialog then
        // needs a further responder, which closes it with OK.
        platform::queueResponder([&frage](platform::ModalRequest& r) {
            frage = r.text;
            return 1;
        });
        imDialog([](TemplateDialog& w) { builderklick(w, QStringLiteral("&OK")); });
    });
    EXPECT_EQ(frage, QStringLiteral("Einstellungen für alle übernehmen ?"));
    EXPECT_DOUBLE_EQ(bohrprofile[1]->txtabstd1, 2.5);
    EXPECT_DOUBLE_EQ(txtabstd1standard, 2.5) << "the preset of new profiles";
    EXPECT_EQ(bohrprofile[1]->txtlmr1, 1);
    EXPECT_DOUBLE_EQ(bohrprofile[2]->txtabstd1, 2.5) << "copied to the other profile";
}

// The log drawn before and after its depth labels are set to the left and
// with the absolute height added, through the editor's "Einst. Tie&fen".
TEST_F(Verfuellausbau, GoldenLogBeforeAndAfterTheDepthLabelSettings)
{
    befehlohnedokument(101);
    unterebildrand = 95.0; // the drawing area starts below the log's foot
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    rks& p = *bohrprofile[1];
    p.bez = QStringLiteral("BK 1");
    p.hoehetext = QStringLiteral("104.20 mNHN");
    // Text and number are set separately and have to state the same height; the groundwater level
    // below is given twice in the same way.
    p.myhoehe = 104.2f;
    p.xpos = 5.0f;
    p.gwpruhe_str = QStringLiteral("3.40");
    p.gwpruhe = 3.4f;
    const struct {
        float tiefe;
        const char* text;
        int code;
    } schichten[] = {
        {0.3f, "Mutterboden", 80}, {2.6f, "Schluff, feinsandig", 20}, {4.8f, "Sand, mittelkörnig", 32}};
    // Space for the layers is reserved before the count is set and lage(k) is used.
    ASSERT_TRUE(reserviereschichten(p, 3));
    p.schct = 3;
    for (int k = 1; k <= 3; ++k) {
        lag& l = p.lage(k);
        l.tiefe = schichten[k - 1].tiefe;
        l.ftxt = QString::fromUtf8(schichten[k - 1].text);
        l.bodart[1] = schichten[k - 1].code;
    }
    // Both settings start at values other than those the dialog will set, so each click has
    // something to change.
    p.artabshoeherks = 0;
    p.tiefelinks = NEIN;
    const QString vorher = szenentrace();
    expectgoldentrace(QStringLiteral("app"), QStringLiteral("profil_tiefen_vorher"), vorher);

    imEditor(QStringLiteral("Einst. Tie&fen"), [] {
        imDialog([](TemplateDialog& w) {
            recordklick(w, QStringLiteral("+ a&bs. Höhe"));
            recordklick(w, QStringLiteral("Tiefenbeschriftung &links"));
            recordklick(w, QStringLiteral("&OK"));
        });
    });
    ASSERT_EQ(p.tiefelinks, JA);
    const QString nachher = szenentrace();
    // Guards against two reference traces that are equal: both golden comparisons could then pass
    // although the settings had no effect on the drawing.
    EXPECT_NE(nachher, vorher);
    expectgoldentrace(QStringLiteral("app"), QStringLiteral("profil_tiefen_nachher"), nachher);
}
