// The autosave dialog control by control, the autosave's count of seconds as
// the user meets it (off, switched on, cancelled, saved), the autosave of the
// empty program, and the emptying of the document by "Neu" and by loading
// another document: what is left of the old one, and what a profile slot
// holds afterwards. The maximum-sizes box after "Neu".
#include "app/autosave.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlenspeicher.h"
#include "diagrams/messlatte.h"
#include "dialogs/diajobu.h"
#include "legends/tabelle.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/pegel.h"
#include "profiles/profildaten.h"
#include "sheet/schichtpolygone.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace
{

using platform::TemplateDialog;

// Path of the example in the source tree. The tests copy it before opening, so a save never writes
// to the example itself.
const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
// The caption of the check box, with the ampersand of its shortcut key. The id of the box is
// looked up by this text, so it must match the dialog's caption character for character.
const QString kBox = QStringLiteral("Au&tosave nach [Minuten]:");

// Calls the autosave's tick directly n times, so no real time has to pass. One call counts as one
// second: an interval of 300 is over after ticks(300), and the write comes with the next call.
void ticks(int n)
{
    for (int i = 0; i < n; ++i)
        autosavetick();
}

/// Opens the autosave dialog (502) and lets `handeln` work on it with the
/// ids of the check box and the minutes field; `handeln` closes it.
void autosavedialogbedienen(std::function<void(TemplateDialog&, int box, int feld)> handeln)
{
    // Set inside the responder and checked after the command. Without it a dialog that never
    // opened would skip the expectations in `handeln`, and the test would pass unnoticed.
    bool gekommen = false;
    // The responder has to be queued before the command is sent, because the dialog is answered
    // while sendCommand is still running. That is also why the flag can be captured by reference.
    platform::queueResponder([&gekommen, handeln](platform::ModalRequest& r) {
        gekommen = true;
        auto& d = antwort::fenster(r);
        // Ids are looked up by caption instead of being written down. The minutes field is taken
        // as the id right after the box, so a control inserted between the two in the dialog
        // breaks every test that uses this helper.
        const int box = builderfeld(kBox);
        handeln(d, box, box + 1);
        return 0;
    });
    hclientfenster->sendCommand(502);
    EXPECT_TRUE(gekommen) << "the autosave dialog did not come";
}

/// What the autosave dialog shows when it opens; closed with Escape.
struct Autosaveanzeige {
    // Whether the box is checked, whether the minutes field takes input, and the field's text as
    // it stands, with the leading blank of a one-digit number.
    bool an = false;
    bool feldaktiv = false;
    QString minuten;
};
Autosaveanzeige autosaveanzeige()
{
    Autosaveanzeige a;
    autosavedialogbedienen([&a](TemplateDialog& d, int box, int feld) {
        a.an = d.isChecked(box);
        a.feldaktiv = d.isEnabled(feld);
        a.minuten = d.text(feld);
        // Leaving with Escape makes this a pure reading: the setting and the running count stay as
        // they were, so a test may call it between two steps.
        d.pressEscape();
    });
    return a;
}

// Sets the box to `an`, types the minutes and confirms with OK. A null `minuten` leaves the field
// as the dialog filled it, while an empty string that is not null would be typed and would clear
// the field.
void autosaveschalten(bool an, const QString& minuten)
{
    autosavedialogbedienen([=](TemplateDialog& d, int box, int feld) {
        // A click toggles the box, so it is made just when the state differs. It comes before the
        // typing because the minutes field is disabled while the box is cleared.
        if (d.isChecked(box) != an)
            d.click(box);
        if (!minuten.isNull())
            d.typeText(feld, minuten);
        d.click(builderfeld(QStringLiteral("&OK")));
    });
}

// Starts the program on a private copy of the demo with a configuration folder of its own, so each
// test begins with the default setting: autosave off, 300 seconds. RuecksetzPruefDokument builds
// on the same start.
class RuecksetzPruefAutosave : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Must come before programmstarten, which would otherwise start with whatever setting an
        // earlier test had stored.
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, datei));
        // QFile::copy takes over the permissions of the source. From a read-only source tree the
        // copy would be read-only too, and the test that saves the document could not write it.
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        programmstarten({datei});
        ASSERT_FALSE(keindokument);
    }
    void TearDown() override
    {
        // An answer still queued means that a dialog the test expected never came. It is checked
        // before clearResponders, which would wipe the evidence and keeps a leftover from
        // answering a dialog of the next test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
    QString ordner;
    QString datei;
};

// The dialog ------------------------------------------------------------------------

TEST_F(RuecksetzPruefAutosave, TheMinutesFieldFollowsTheBoxAndEachOpeningShowsWhatWasLastConfirmed)
{
    // The document's bytes before the dialog is first used. The end of the test compares against
    // them to show that the setting is kept outside the document.
    const QByteArray dokument = dokumentstand();
    ASSERT_TRUE(datengesichert);

    // At first: off, five minutes in a field of two places, not to be typed in.
    autosavedialogbedienen([](TemplateDialog& d, int box, int feld) {
        EXPECT_FALSE(d.isChecked(box));
        EXPECT_EQ(d.text(feld), QStringLiteral(" 5")) << "300 seconds as minutes, two places wide";
        EXPECT_FALSE(d.isEnabled(feld)) << "the minutes can only be typed while the box is checked";
        // Three clicks starting from a cleared box: checked, cleared, checked. The last one leaves
        // the field enabled, which the typing below needs.
        for (bool an : {true, false, true}) {
            d.click(box);
            EXPECT_EQ(d.isChecked(box), an);
            EXPECT_EQ(d.isEnabled(feld), an) << "after a click that " << (an ? "checked" : "cleared") << " the box";
        }
        d.typeText(feld, QStringLiteral("3"));
        d.click(builderfeld(QStringLiteral("&Abbruch")));
    });
    EXPECT_EQ(autosaveaktiv, NEIN) << "\"Abbruch\" changes nothing";
    EXPECT_EQ(autosaveintervall, 300);

    // Escape is a cancel too.
    autosavedialogbedienen([](TemplateDialog& d, int box, int feld) {
        d.click(box);
        d.typeText(feld, QStringLiteral("7"));
        d.pressEscape();
    });
    EXPECT_EQ(autosaveaktiv, NEIN) << "Escape changes nothing";
    EXPECT_EQ(autosaveintervall, 300);
    Autosaveanzeige a = autosaveanzeige();
    EXPECT_FALSE(a.an);
    EXPECT_FALSE(a.feldaktiv);
    EXPECT_EQ(a.minuten.trimmed(), QStringLiteral("5")) << "the cancelled minutes are not shown again";

    // OK with the box checked: on, and the next opening shows it so.
    autosaveschalten(true, QStringLiteral("3"));
    EXPECT_EQ(autosaveaktiv, JA);
    // Minutes are typed and seconds are stored: 3 * 60 = 180.
    EXPECT_EQ(autosaveintervall, 180);
    a = autosaveanzeige();
    EXPECT_TRUE(a.an);
    EXPECT_TRUE(a.feldaktiv);
    EXPECT_EQ(a.minuten, QStringLiteral(" 3"));

    // Two-digit minutes fill the field.
    autosaveschalten(true, QStringLiteral("45"));
    EXPECT_EQ(autosaveintervall, 2700);
    EXPECT_EQ(autosaveanzeige().minuten, QStringLiteral("45"));

    // OK with the box cleared: off, the minutes stay as they were.
    autosaveschalten(false, QString());
    EXPECT_EQ(autosaveaktiv, NEIN);
    // Still 45 * 60 = 2700. With the box cleared the field is not taken over, so the user finds
    // the old minutes again when switching on later.
    EXPECT_EQ(autosaveintervall, 2700);
    a = autosaveanzeige();
    EXPECT_FALSE(a.an);
    EXPECT_FALSE(a.feldaktiv);
    EXPECT_EQ(a.minuten, QStringLiteral("45"));

    // None of it is a change of the document.
    EXPECT_EQ(dokumentstand(), dokument);
    EXPECT_TRUE(datengesichert) << "the autosave setting is no unsaved change of the document";
    EXPECT_TRUE(allesgesichert());
}

TEST_F(RuecksetzPruefAutosave, RefusedMinutesKeepTheDialogOpenAndChangeNothing)
{
    // One refused input with the message it must bring up. Only the beginning is compared, so the
    // largest number itself is not fixed here.
    struct Fall {
        const char* eingabe;
        const char* anfang; ///< the message up to the largest number
    };
    // The first two texts have a blank before the exclamation mark and the third has none. They
    // are compared character by character, so the entries must not be made alike.
    const Fall faelle[] = {
        {"abc", "Eingabefehler in Eingabebox Nr. 1 !\nZahl ist zu groß (maximal  "},
        {"", "Eingabefehler in Eingabebox Nr. 1 !\nZahl ist zu groß (maximal  "},
        {"99999999999", "Eingabefehler in Eingabebox Nr. 1!\nZahl ist zu groß (maximal  "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        QString titel, text;
        int meldungen = 0;
        QString nachher;
        bool nochan = false;
        autosavedialogbedienen([&](TemplateDialog& d, int box, int feld) {
            // Each round opens a new dialog with the box cleared, since the round before ended
            // with "Abbruch". One click therefore always checks it.
            d.click(box);
            d.typeText(feld, QLatin1String(f.eingabe));
            // The message box opens while the click on OK is being handled, so its answer must be
            // queued inside the outer responder and before that click.
            platform::queueResponder([&](platform::ModalRequest& r) {
                ++meldungen;
                titel = r.title;
                text = r.text;
                return 1;
            });
            d.click(builderfeld(QStringLiteral("&OK")));
            // Still open, as the user left it.
            nachher = d.text(feld);
            nochan = d.isChecked(box);
            // The refused OK has left the dialog open, so it must be closed here before the
            // responder returns.
            d.click(builderfeld(QStringLiteral("&Abbruch")));
        });
        EXPECT_EQ(meldungen, 1);
        EXPECT_EQ(titel, QStringLiteral("Ganze Zahl"));
        // The pairs are replaced first and single carriage returns after them. The other way
        // round, each pair would become two line feeds and the comparison with the expected text
        // would fail.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(f.anfang))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral(")"))) << text.toStdString();
        EXPECT_EQ(nachher, QLatin1String(f.eingabe)) << "the refused text stays in the field";
        EXPECT_TRUE(nochan) << "the box keeps its state";
        EXPECT_EQ(autosaveaktiv, NEIN);
        EXPECT_EQ(autosaveintervall, 300);
    }
}

// The first OK replaces "2*3" by its result 6 and keeps the dialog open, so the user sees the
// number before it counts. The second OK finds a plain number and takes it: 6 * 60 = 360 seconds.
TEST_F(RuecksetzPruefAutosave, AnExpressionIsShownWorkedOutAndTakenWithTheSecondOk)
{
    QString gezeigt;
    bool zuerstoffen = false;
    autosavedialogbedienen([&](TemplateDialog& d, int box, int feld) {
        d.click(box);
        d.typeText(feld, QStringLiteral("2*3"));
        d.click(builderfeld(QStringLiteral("&OK")));
        gezeigt = d.text(feld).trimmed();
        // Has to be read between the two clicks. After the second one the setting has changed and
        // the moment can no longer be checked.
        zuerstoffen = autosaveaktiv == NEIN && autosaveintervall == 300;
        d.click(builderfeld(QStringLiteral("&OK")));
    });
    EXPECT_EQ(gezeigt, QStringLiteral("6"));
    EXPECT_TRUE(zuerstoffen) << "nothing is taken before the second OK";
    EXPECT_EQ(autosaveaktiv, JA);
    EXPECT_EQ(autosaveintervall, 360);
}

TEST_F(RuecksetzPruefAutosave, ZeroNegativeAndJunkInADisabledFieldAreHandledAsTheBoxSays)
{
    // A refused text in a field the user then disables is not looked at.
    autosavedialogbedienen([&](TemplateDialog& d, int box, int feld) {
        d.click(box);
        d.typeText(feld, QStringLiteral("abc"));
        d.click(box);
        ASSERT_FALSE(d.isEnabled(feld));
        // No answer for a message box is queued here: the "abc" in the disabled field must not
        // bring one up, and OK must close the dialog at once.
        d.click(builderfeld(QStringLiteral("&OK")));
    });
    EXPECT_EQ(autosaveaktiv, NEIN);
    EXPECT_EQ(autosaveintervall, 300);

    // The smallest interval is a minute.
    struct Fall {
        // The minutes as typed and the seconds that must result from them.
        const char* eingabe;
        int sekunden;
    };
    // 0, -1 and -32767 are all raised to 60 seconds, while 2 gives 2 * 60 = 120. The last case
    // shows that the lower bound does not hold on to larger values.
    for (const Fall f : {Fall{"0", 60}, Fall{"-1", 60}, Fall{"-32767", 60}, Fall{"2", 120}}) {
        SCOPED_TRACE(f.eingabe);
        autosaveschalten(true, QLatin1String(f.eingabe));
        EXPECT_EQ(autosaveaktiv, JA);
        EXPECT_EQ(autosaveintervall, f.sekunden);
    }
    EXPECT_EQ(autosaveanzeige().minuten, QStringLiteral(" 2"));
}

// The count of seconds ----------------------------------------------------------------

TEST_F(RuecksetzPruefAutosave, TheFirstWriteComesOnTheTickAfterTheIntervalCountedFromSwitchingOn)
{
    const QByteArray dokument = dokumentstand();
    // The file's existence is the sign of a write throughout this test, so it is removed before
    // each section. A file left from before would look like a new write.
    QFile::remove(autosavedateiname);
    // Off, the seconds are not counted at all.
    ticks(1000);
    EXPECT_FALSE(QFile::exists(autosavedateiname)) << "written while off";

    autosaveschalten(true, QStringLiteral("5"));
    ASSERT_EQ(autosaveintervall, 300);
    // The write comes when the count goes beyond the interval, not when it reaches it: 300 calls
    // write nothing, the 301st does. The 1000 calls made while off must not have been added, or
    // the file would appear within these 300.
    ticks(300);
    EXPECT_FALSE(QFile::exists(autosavedateiname)) << "the seconds while off were counted";
    ticks(1);
    ASSERT_TRUE(QFile::exists(autosavedateiname)) << "not written on the 301st tick";
    EXPECT_TRUE(gleich(lies(autosavedateiname), dokument));

    // Confirming the dialog on again starts the count afresh.
    QFile::remove(autosavedateiname);
    // 200 calls before the OK and 300 after it make 500. Had the count gone on, the file would
    // have appeared at the 101st call after the OK.
    ticks(200);
    autosaveschalten(true, QString());
    ticks(300);
    EXPECT_FALSE(QFile::exists(autosavedateiname)) << "OK did not start the count again";
    ticks(1);
    EXPECT_TRUE(QFile::exists(autosavedateiname));

    // A cancelled dialog leaves the count running.
    QFile::remove(autosavedateiname);
    ticks(200);
    autosavedialogbedienen([](TemplateDialog& d, int, int) { d.click(builderfeld(QStringLiteral("&Abbruch"))); });
    // 200 + 101 = 301, so the write falls on the last of these calls if the cancelled dialog left
    // the count alone.
    ticks(101);
    EXPECT_TRUE(QFile::exists(autosavedateiname)) << "\"Abbruch\" started the count again";

    // Saving the document starts it again.
    QFile::remove(autosavedateiname);
    ticks(200);
    // Saving makes the autosave unnecessary for a full interval. As above, a count that went on
    // would write at the 101st of the next 300 calls.
    hclientfenster->sendCommand(kSpeichern);
    ASSERT_TRUE(datengesichert);
    ticks(300);
    EXPECT_FALSE(QFile::exists(autosavedateiname)) << "saving did not start the count again";
    ticks(1);
    EXPECT_TRUE(QFile::exists(autosavedateiname));

    // Switched off in the middle: nothing more is written.
    QFile::remove(autosavedateiname);
    ticks(200);
    autosaveschalten(false, QString());
    // 200 + 500 = 700 calls, more than two whole intervals, so a count still running would have
    // written by now.
    ticks(500);
    EXPECT_FALSE(QFile::exists(autosavedateiname));
}

// An interval stored by an earlier run that is no whole number of minutes.
class RuecksetzPruefAutosaveGespeichert : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        {
            // Stores the settings under the program's name before programmstarten reads them. The
            // values are read back by position, so their order matters; the 90.0 is the one that
            // comes back as the interval in seconds.
            tmyregistry zahlen(kProgrammname, QString());
            for (double w : {1.0, 6.0, 5.0, 90.0, 5.0})
                zahlen.wertesetzen(w);
            ASSERT_TRUE(zahlen.schreiben());
        }
        const QString datei = platform::newTestFolder() + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, datei));
        programmstarten({datei});
        ASSERT_FALSE(keindokument);
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
};

TEST_F(RuecksetzPruefAutosaveGespeichert, NinetySecondsShowAsOneMinuteAndStayUntilConfirmedOn)
{
    // Shows that the stored values were taken in the expected order. If not, nothing below would
    // say anything about the 90 seconds.
    ASSERT_EQ(autosaveaktiv, JA);
    ASSERT_EQ(autosaveintervall, 90);
    const Autosaveanzeige a = autosaveanzeige();
    EXPECT_TRUE(a.an);
    EXPECT_TRUE(a.feldaktiv);
    // 90 / 60 is cut down to 1 and not rounded to 2. The display loses the half minute, but the
    // stored 90 stays until OK with the box checked writes the shown minute back.
    EXPECT_EQ(a.minuten, QStringLiteral(" 1"));
    EXPECT_EQ(autosaveintervall, 90) << "Escape";

    // Until then the autosave keeps to the 90 seconds.
    QFile::remove(autosavedateiname);
    // The same rule as with whole minutes: 90 calls write nothing, the 91st does.
    ticks(90);
    EXPECT_FALSE(QFile::exists(autosavedateiname));
    ticks(1);
    EXPECT_TRUE(QFile::exists(autosavedateiname)) << "not written after 90 seconds";

    // Confirmed off: still 90.
    autosaveschalten(false, QString());
    EXPECT_EQ(autosaveaktiv, NEIN);
    EXPECT_EQ(autosaveintervall, 90);
    // Confirmed on with the minute as shown: 60.
    autosaveschalten(true, QString());
    EXPECT_EQ(autosaveaktiv, JA);
    EXPECT_EQ(autosaveintervall, 60);
    QFile::remove(autosavedateiname);
    ticks(60);
    EXPECT_FALSE(QFile::exists(autosavedateiname));
    ticks(1);
    EXPECT_TRUE(QFile::exists(autosavedateiname));
}

// The empty program ----------------------------------------------------------------------

TEST(RuecksetzPruefLeer, TheEmptyProgramsAutosaveIsAnEmptyDocument)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({});
    // This test has no fixture and so no TearDown. The destructor also runs when a failed ASSERT
    // leaves the test early, so the program is torn down in any case.
    struct Abbau {
        ~Abbau()
        {
            platform::clearResponders();
            programmabbauen();
        }
    } abbau;
    ASSERT_TRUE(keindokument);
    ASSERT_TRUE(autosavemoeglich);
    // Set directly and not through the dialog: this test is about what is written, not about how
    // the autosave is switched on.
    autosaveaktiv = JA;
    autosaveintervall = 60;
    QFile::remove(autosavedateiname);
    ticks(60);
    EXPECT_FALSE(QFile::exists(autosavedateiname));
    ticks(1);
    ASSERT_TRUE(QFile::exists(autosavedateiname)) << "the empty program wrote no autosave";
    EXPECT_TRUE(keindokument) << "the autosave does not make a document";

    // Opened, it is a document without objects.
    const QString kopie = platform::newTestFolder() + QStringLiteral("leer.kzq");
    // The autosave is opened under a name of its own, as a user would open a document, so the file
    // the autosave writes to does not itself become the open document.
    ASSERT_TRUE(QFile::copy(autosavedateiname, kopie));
    antwort::dateiwaehlen(kopie);
    hclientfenster->sendCommand(kOeffnen);
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_FALSE(keindokument) << "the autosave of the empty program does not open";
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(anzrammsondierungen, 0);
    EXPECT_EQ(anzmehrfachpegel, 0);
    EXPECT_EQ(handletab->anztabellen, 0);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
}

// Emptying the document ---------------------------------------------------------------------

class RuecksetzPruefDokument : public RuecksetzPruefAutosave
{
  protected:
    /// The fields of a profile record that a fresh record holds.
    static void wiefrisch(const rks& p, const rks& frisch)
    {
        // Values with a default are compared with a record made fresh, so a changed default needs
        // no edit here. The counts are compared with a plain 0, which would also catch a fresh
        // record that is not empty.
        EXPECT_EQ(p.bez, frisch.bez);
        EXPECT_EQ(p.schct, 0);
        EXPECT_EQ(p.konct, 0);
        EXPECT_EQ(p.txtct1, 0);
        EXPECT_EQ(p.txtct2, 0);
        EXPECT_EQ(p.anzverfuell, 0);
        EXPECT_EQ(p.anzausbau, 0);
        EXPECT_EQ(p.hoehetext, frisch.hoehetext);
        EXPECT_EQ(p.textunter, frisch.textunter);
        EXPECT_EQ(p.xpos, frisch.xpos);
        EXPECT_EQ(p.myhoehe, frisch.myhoehe);
        EXPECT_EQ(p.gwpnb, frisch.gwpnb);
        EXPECT_EQ(p.gwpruhe, frisch.gwpruhe);
        EXPECT_EQ(p.bohrung_brunnen, frisch.bohrung_brunnen);
        EXPECT_EQ(p.bimrechtswert, frisch.bimrechtswert);
        EXPECT_EQ(p.bimhochwert, frisch.bimhochwert);
        EXPECT_EQ(p.selek, false);
    }
    static void wiefrisch(const lrs& q, const lrs& frisch)
    {
        EXPECT_EQ(q.bezz, frisch.bezz);
        EXPECT_EQ(q.hoehetext, frisch.hoehetext);
        EXPECT_EQ(q.textunter, frisch.textunter);
        EXPECT_EQ(q.xpos, frisch.xpos);
        EXPECT_EQ(q.myhoehe, frisch.myhoehe);
        EXPECT_EQ(q.szmax, frisch.szmax);
        EXPECT_EQ(q.selek, false);
        // The blow counts are numbered from 1, so index 0 is left out. The loop stops at the first
        // difference, since one failure for each wrong entry would bury the message.
        for (int i = 1; i <= kSchlagzahlenMax; ++i)
            if (q.sztab[i] != frisch.sztab[i]) {
                ADD_FAILURE() << "blow count " << i << " is " << q.sztab[i] << ", a fresh probing has "
                              << frisch.sztab[i];
                break;
            }
    }
};

TEST_F(RuecksetzPruefDokument, NeuSetsEveryRecordBackAndHidesTheRods)
{
    // Kept in locals because "Neu" sets both counters to 0, while the loops below still have to
    // visit the slots that were in use.
    const int profile = anzbohrprofile, sondierungen = anzrammsondierungen;
    // With a demo that lacked these objects the test would pass without showing anything, so their
    // presence is a condition and not an expectation.
    ASSERT_GT(profile, 0);
    ASSERT_GT(sondierungen, 0);
    ASSERT_GT(schichtpolygone->getanzschichtpolygone(), 0);
    ASSERT_EQ(messlatte1->darstellen, JA) << "the demo shows its measuring rods";
    ASSERT_EQ(messlatte2->darstellen, JA);
    // The addresses of the records, to tell a record that was reset in place from one that was
    // replaced. The slots are numbered from 1 and the vector from 0, hence the i - 1 further down.
    std::vector<const rks*> vorher;
    for (int i = 1; i <= profile; ++i)
        vorher.push_back(bohrprofile[i].get());
    std::vector<const lrs*> sondvorher;
    for (int i = 1; i <= sondierungen; ++i)
        sondvorher.push_back(rammsondierungen[i].get());

    hclientfenster->sendCommand(kNeu);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(anzrammsondierungen, 0);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    EXPECT_EQ(handletab->anztabellen, 0);

    // Both rods back to their defaults: hidden and unselected.
    const tmesslatte neu;
    for (const tmesslatte* m : {messlatte1, messlatte2}) {
        EXPECT_EQ(m->darstellen, neu.darstellen);
        EXPECT_EQ(m->txt, neu.txt);
        EXPECT_EQ(m->x, neu.x);
        EXPECT_EQ(m->unten, neu.unten);
        EXPECT_EQ(m->oben, neu.oben);
        EXPECT_EQ(m->anzahlstellen, neu.anzahlstellen);
    }

    // The records stay and hold the values of fresh ones.
    for (int i = 1; i <= profile; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(bohrprofile[i]) << "profile record " << i << " was freed";
        EXPECT_EQ(bohrprofile[i].get(), vorher[size_t(i - 1)]) << "the record is kept for reuse";
        wiefrisch(*bohrprofile[i], *neuesrks(i));
    }
    // "Neu" may reset the records that exist but must not make new ones. A slot that was never
    // used stays null, so code that walks all slots has to test each one before using it.
    for (int i = profile + 1; i <= kProfileMax; ++i)
        EXPECT_FALSE(bohrprofile[i]) << "a record was made in empty slot " << i;
    lrs frisch;
    // One fresh probing serves for all slots, whereas the profiles above are compared with a fresh
    // record made for the slot's own number.
    setzelrsgrundwerte(frisch);
    for (int i = 1; i <= sondierungen; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(rammsondierungen[i]) << "probing record " << i << " was freed";
        EXPECT_EQ(rammsondierungen[i].get(), sondvorher[size_t(i - 1)]);
        wiefrisch(*rammsondierungen[i], frisch);
    }
    for (int i = sondierungen + 1; i <= kSondierungenMax; ++i)
        EXPECT_FALSE(rammsondierungen[i]) << "a record was made in empty probing slot " << i;

    // The box still states the gauges made at start-up, not those in use.
    EXPECT_EQ(anzmehrfachpegel, 0);
    // Asked while no gauge is in use, so the 20 in the box cannot come from anzmehrfachpegel,
    // which is 0 here.
    const Protokoll p = befehlbeantwortet(kMaximalwerte, QString(), 1);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Anzahl Mehrfachpegel = 20"))) << p[0].alles();
}

// Run in a process of its own: the profile and probing slots outlive a
// program torn down by an earlier test of the same process.
TEST(RuecksetzPruefStart, AStartWithoutADocumentMakesNoRecords)
{
    // In this style the child process runs the test binary anew and goes straight to this test. A
    // plain fork would inherit the slots filled by earlier tests, and they would be counted as
    // made by this start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::setConfigFolderForTests(platform::newTestFolder());
            programmstarten({});
            int gemacht = 0;
            for (int i = 1; i <= kProfileMax; ++i)
                if (bohrprofile[i]) {
                    // The exit code can only say yes or no. The slot numbers go to the child's
                    // stderr, which GoogleTest prints when the death test fails.
                    std::fprintf(stderr, "profile slot %d\n", i);
                    ++gemacht;
                }
            for (int i = 1; i <= kSondierungenMax; ++i)
                if (rammsondierungen[i]) {
                    std::fprintf(stderr, "probing slot %d\n", i);
                    ++gemacht;
                }
            const bool leer = keindokument && anzbohrprofile == 0 && anzrammsondierungen == 0;
            platform::clearResponders();
            programmabbauen();
            std::_Exit(gemacht == 0 && leer ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(RuecksetzPruefDokument, ADocumentLoadedOverALargerOneKeepsNothingOfIt)
{
    // An empty document of the user's own, saved beside the demo.
    hclientfenster->sendCommand(kNeu);
    const QString leer = ordner + QStringLiteral("leer.kzq");
    {
        // Written straight from the document's bytes, so no file dialog has to be answered. The
        // braces matter: the file is closed at their end, and without that the lies below could
        // miss bytes still in the buffer.
        QFile f(leer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dokumentstand());
    }
    const QByteArray leerbytes = lies(leer);

    // Back to the demo, then the empty document over it.
    antwort::dateiwaehlen(datei);
    hclientfenster->sendCommand(kOeffnen);
    ASSERT_EQ(platform::pendingResponders(), 0);
    ASSERT_GT(anzbohrprofile, 0);
    ASSERT_EQ(messlatte1->darstellen, JA);
    // The demo's number of profiles, needed again after the empty document has set the counter to
    // 0.
    const int profile = anzbohrprofile;
    antwort::dateiwaehlen(leer);
    hclientfenster->sendCommand(kOeffnen);
    ASSERT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(dokumentname, leer);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(anzrammsondierungen, 0);
    EXPECT_EQ(anzmehrfachpegel, 0);
    EXPECT_EQ(handletab->anztabellen, 0);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    EXPECT_NE(messlatte1->darstellen, JA) << "the demo's rod is still shown";
    EXPECT_NE(messlatte2->darstellen, JA);
    // Stronger than the counters above: the whole document must give the same bytes as the file it
    // was loaded from, so a leftover of the demo in any saved value shows up.
    EXPECT_TRUE(gleich(dokumentstand(), leerbytes));

    // And the demo read again over the empty one is the demo, whole.
    const QByteArray demo = [&] {
        // The reference is the document as it stands after loading, not the bytes of the demo
        // file. Both sides of the last comparison have thus been through the same loading and
        // writing.
        antwort::dateiwaehlen(datei);
        hclientfenster->sendCommand(kOeffnen);
        return dokumentstand();
    }();
    EXPECT_EQ(anzbohrprofile, profile);
    // A second round of empty document and demo. If either load left something behind or added to
    // what was there, the bytes would differ from those of the first round.
    antwort::dateiwaehlen(leer);
    hclientfenster->sendCommand(kOeffnen);
    antwort::dateiwaehlen(datei);
    hclientfenster->sendCommand(kOeffnen);
    EXPECT_TRUE(gleich(dokumentstand(), demo));
}

} // namespace
