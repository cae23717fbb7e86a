// The basic-data dialogs of profiles and wells as a user reaches them: the
// profile editor's "&Grunddaten" button, through commands 305 and 306 with
// test responders, and the document round trip of what was entered.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "tests/support/buildersteuerung.h"

#include <QFile>
#include <memory>

#include <gtest/gtest.h>

using antwort::fenster;
using antwort::imDialog;
using platform::TemplateDialog;

namespace
{

// Every test queues its answers first, in the order the dialogs will open, and then runs command
// 305 or 306, which uses them up. Expectations inside a responder therefore run during the
// command, and those after it look at what the command left in the global profile list.
class Profilgrunddaten : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder is redirected before the program starts, so that start-up already works with
        // the new test folder.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ordner = platform::newTestFolder() + QLatin1Char('/');
    }
    void TearDown() override
    {
        // This has to run before the queue is cleared. A dialog that never opened would leave its
        // responder, and the expectations inside it, unexecuted, and the test could otherwise
        // still pass.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
    QString ordner;
};

/// The command id of the field right after the label with this text.
int feld(const char* label)
{
    // Control numbers count from 1 and 0 means that the label was not found. If the label is
    // control 7, its own id is 107 and that of the field behind it 108. The lookup is made from
    // inside a responder, while the dialog in question is open.
    const int n = buildersteuerungohneblanks(QString::fromUtf8(label));
    EXPECT_NE(n, 0) << label;
    return 100 + n + 1;
}

void tippe(TemplateDialog& w, const char* label, const QString& text) { w.typeText(feld(label), text); }

void klick(TemplateDialog& w, const char* text)
{
    const int n = buildersteuerungohneblanks(QString::fromUtf8(text));
    // The assertion leaves only this helper: no click is sent, but the calling responder carries
    // on.
    ASSERT_NE(n, 0) << text;
    w.click(100 + n);
}

/// Opens the basic data of a new profile (305) or well (306); the closing
/// steps back to the menu bar are queued by `schliessen`.
void neuesprofil() { buildereintrag(4); }
void grunddaten() { builderknopf(QStringLiteral("&Grunddaten")); }
void schliessen()
{
    // Queue these two steps after the answers for all dialogs of the run, since responders are
    // taken in order.
    builderknopf(QStringLiteral("fe&rtig"));
    buildereintrag(2); // "zur &Menüleiste"
}

QByteArray inhalt(const QString& pfad)
{
    // Opened without text mode, so that the comparison sees the bytes as they are on disk.
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST_F(Profilgrunddaten, ValuesReachTheProfileAndSurviveTheDocumentRoundTrip)
{
    neuesprofil();
    grunddaten();
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil"));
        // The trailing blanks are typed on purpose; the stored name is expected without them.
        tippe(w, "Bezeichnung:", QStringLiteral("BS 7   "));
        // A decimal comma must be read as a number, giving 101.5, while the text is kept as typed,
        // with its comma.
        tippe(w, "Höhe:", QStringLiteral("101,5"));
        tippe(w, "x:", QStringLiteral("12.5"));
        tippe(w, "Breite:", QStringLiteral("0.005"));
        tippe(w, "Bohrende:", QStringLiteral("3.20"));
        tippe(w, "angebohrt:", QStringLiteral("2.80"));
        w.typeText(100 + buildersteuerungohneblanks(QStringLiteral("Breite der Verfüllung [m]:")) + 1,
                   QStringLiteral("0.005"));
        klick(w, "&OK");
    });
    schliessen();
    befehlausfuehren(305);

    ASSERT_EQ(anzbohrprofile, 1);
    // The list counts from 1, so the only profile is in slot 1.
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.bez, QStringLiteral("BS 7"));
    EXPECT_FLOAT_EQ(p.myhoehe, 101.5f);
    EXPECT_EQ(p.hoehetext, QStringLiteral("101,5"));
    EXPECT_FLOAT_EQ(p.xpos, 12.5f);
    EXPECT_FLOAT_EQ(p.bohrbreite, 0.01f) << "a width of 0.005 becomes 0.01";
    EXPECT_FLOAT_EQ(p.verfuellbreite, 0.0f) << "a backfill width of 0.005 becomes 0";
    EXPECT_FLOAT_EQ(p.gwpnb, 3.2f);
    EXPECT_EQ(p.gwpnb_str, QStringLiteral("3.20"));
    EXPECT_FLOAT_EQ(p.gwpang, 2.8f);
    EXPECT_FLOAT_EQ(p.gwpruhe, -1.0f) << "an untouched level stays none";

    QString a = ordner + QStringLiteral("a.kzq"), b = ordner + QStringLiteral("b.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, a));
    // Emptying the document first ensures that the values checked next come from the file.
    dokumentzuruecksetzen();
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, a));
    ASSERT_EQ(anzbohrprofile, 1);
    // The profile is fetched from the list again because p refers to the object from before the
    // reset.
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BS 7"));
    EXPECT_EQ(bohrprofile[1]->gwpnb_str, QStringLiteral("3.20"));
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, b));
    // Saving the loaded document again must give the same bytes. This also catches saved values
    // that loading drops or alters and that no expectation here names.
    EXPECT_EQ(inhalt(a), inhalt(b));
}

TEST_F(Profilgrunddaten, TextThatIsNoNumberKeepsTheOldValueAndCancelRestoresBoth)
{
    neuesprofil();
    grunddaten();
    imDialog([](TemplateDialog& w) {
        tippe(w, "Höhe:", QStringLiteral("50.25"));
        tippe(w, "Ruhe:", QStringLiteral("4.5"));
        klick(w, "&OK");
    });
    grunddaten();
    imDialog([](TemplateDialog& w) {
        tippe(w, "Höhe:", QStringLiteral("hoch"));
        tippe(w, "Ruhe:", QStringLiteral("tief"));
        klick(w, "&OK");
    });
    QString meldung1, meldung2;
    // The two messages are queued in the order in which the fields are checked: height first, then
    // groundwater. Their texts are filled in while the command runs, so they are compared only
    // after it.
    antwort::meldung(&meldung1, 1);
    antwort::meldung(&meldung2, 1);
    // No button step is queued before this responder, because the dialog comes back by itself
    // after the messages.
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.text(feld("Höhe:")).trimmed(), QStringLiteral("hoch")) << "the typed text is shown again";
        EXPECT_FLOAT_EQ(bohrprofile[1]->myhoehe, 50.25f);
        EXPECT_EQ(bohrprofile[1]->hoehetext, QStringLiteral("50.25"));
        klick(w, "&Abbruch");
    });
    schliessen();
    befehlausfuehren(305);
    EXPECT_EQ(meldung1, QStringLiteral("Eingabefehler bei Höhe !!"));
    EXPECT_EQ(meldung2, QStringLiteral("Eingabefehler bei Grundwasser (Ruhe) !!"));
    const rks& p = *bohrprofile[1];
    EXPECT_FLOAT_EQ(p.myhoehe, 50.25f);
    EXPECT_EQ(p.hoehetext, QStringLiteral("50.25"));
    EXPECT_FLOAT_EQ(p.gwpruhe, 4.5f);
    EXPECT_EQ(p.gwpruhe_str, QStringLiteral("4.5"));
}

TEST_F(Profilgrunddaten, RenamingClearsTheIdentifierAndCancelChangesNothing)
{
    neuesprofil();
    schliessen();
    befehlausfuehren(305);
    // This reference is used across all later runs, so the test relies on the editor changing the
    // profile in place.
    rks& p = *bohrprofile[1];
    p.bez = QStringLiteral("B 1");
    p.myguid = QStringLiteral("{1234}");
    const double datum = p.bohrdatum;

    buildereintrag(5); // the profile
    grunddaten();
    imDialog([](TemplateDialog& w) {
        tippe(w, "Bezeichnung:", QStringLiteral("B 2"));
        tippe(w, "x:", QStringLiteral("99"));
        klick(w, "&Abbruch");
    });
    // Nothing is typed on this second visit. Had the cancelled name "B 2" been kept, pressing OK
    // now would count as renaming and clear the identifier.
    grunddaten();
    imDialog([](TemplateDialog& w) { klick(w, "&OK"); });
    schliessen();
    befehlausfuehren(305);
    EXPECT_EQ(p.myguid, QStringLiteral("{1234}")) << "saved unchanged";
    EXPECT_FLOAT_EQ(p.xpos, 0.0f) << "cancel took nothing";
    EXPECT_DOUBLE_EQ(p.bohrdatum, datum) << "the date shown reads back as the same day";

    buildereintrag(5);
    grunddaten();
    // The first responder writes the date shown and the second reads it. Both hold a copy of the
    // pointer, so the string lives as long as either needs it.
    auto gezeigt = std::make_shared<QString>();
    imDialog([gezeigt](TemplateDialog& w) {
        *gezeigt = w.text(feld("Bohrdatum:"));
        tippe(w, "Bezeichnung:", QStringLiteral("B 2"));
        tippe(w, "Bohrdatum:", QStringLiteral("kein Datum"));
        klick(w, "&OK");
    });
    antwort::meldung(nullptr, 1); // "Fehlerhaftes Datum"
    imDialog([gezeigt](TemplateDialog& w) {
        EXPECT_EQ(w.text(feld("Bohrdatum:")).trimmed(), QStringLiteral("kein Datum"));
        // The leading blanks check that a date is accepted with white space in front.
        tippe(w, "Bohrdatum:", QStringLiteral("  ") + *gezeigt);
        klick(w, "&OK");
    });
    schliessen();
    befehlausfuehren(305);
    EXPECT_EQ(p.bez, QStringLiteral("B 2"));
    EXPECT_TRUE(p.myguid.isEmpty()) << "a renamed profile is another borehole";
}

TEST_F(Profilgrunddaten, FurtherLevelsWithInformationAndTheirMessages)
{
    neuesprofil();
    grunddaten();
    imDialog([](TemplateDialog& w) { klick(w, "&weitere"); });
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("weitere Grundwasserstände"));
        // The information appears as a message, after which the same dialog opens again for the
        // next responder.
        klick(w, "&Info");
    });
    QString info;
    antwort::meldung(&info, 1);
    imDialog([](TemplateDialog& w) {
        // The other fields are addressed by their distance from this one. If the label is control
        // 3, the text field is 104, its level 106 and the level of groundwater 2 is 110.
        const int davor1 = 100 + buildersteuerungohneblanks(QStringLiteral("Text davor:")) + 1;
        w.typeText(davor1, QStringLiteral("Q  "));
        w.typeText(davor1 + 2, QStringLiteral("5.5"));
        w.typeText(davor1 + 6, QStringLiteral("x"));
        klick(w, "&OK");
    });
    QString meldung;
    antwort::meldung(&meldung, 1);
    imDialog([](TemplateDialog& w) {
        const int davor1 = 100 + buildersteuerungohneblanks(QStringLiteral("Text davor:")) + 1;
        EXPECT_EQ(w.text(davor1 + 6).trimmed(), QStringLiteral("x"));
        // Only the rejected field is typed again; "Q" and 5.5 must survive the reopening, as the
        // final checks show.
        w.typeText(davor1 + 6, QStringLiteral("7"));
        klick(w, "&OK");
    });
    imDialog([](TemplateDialog& w) { klick(w, "&OK"); }); // the basic data again
    schliessen();
    befehlausfuehren(305);
    EXPECT_TRUE(info.contains(QStringLiteral("Q ==> GW versickert")));
    EXPECT_EQ(meldung, QStringLiteral("Eingabefehler bei Grundwasser 2 !!"));
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.gwartedavor_str, QStringLiteral("Q"));
    EXPECT_FLOAT_EQ(p.gwarte, 5.5f);
    EXPECT_FLOAT_EQ(p.gwgefal, 7.0f);
}

TEST_F(Profilgrunddaten, WellBasicDataWithTheBackfillLevel)
{
    neuesprofil();
    grunddaten();
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Brunnen"));
        bool titel = false;
        // The heading belongs to a frame, so it is searched for among the dialog's frames, which
        // count from 1 up to and including their number.
        for (int k = 1; k <= mydiajobu->anzahlrahmen(); ++k)
            titel = titel || mydiajobu->rahmen(k).txt.trimmed() == QStringLiteral("Grundwasser [m u. OK Brunnen]");
        EXPECT_TRUE(titel);
        tippe(w, "Bezeichnung:", QStringLiteral("GWM 9"));
        tippe(w, "Höhe [m]:", QStringLiteral("80.5"));
        tippe(w, "Höhe der Verfüllung [m]:", QStringLiteral("oben"));
        klick(w, "&OK");
    });
    QString meldung;
    antwort::meldung(&meldung, 1);
    imDialog([](TemplateDialog& w) {
        // Name and height are not typed again, so the values checked at the end must have been
        // carried over from the first attempt.
        tippe(w, "Höhe der Verfüllung [m]:", QStringLiteral("80.2"));
        klick(w, "&OK");
    });
    schliessen();
    befehlausfuehren(306);
    // The message stems from the backfill level "oben"; the well's own height, 80.5, was a valid
    // number.
    EXPECT_EQ(meldung, QStringLiteral("Eingabefehler bei Höhe !!"));
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.bohrung_brunnen, 1);
    EXPECT_EQ(p.bez, QStringLiteral("GWM 9"));
    EXPECT_FLOAT_EQ(p.myhoehe, 80.5f);
    EXPECT_FLOAT_EQ(p.verfuellhoehe, 80.2f);
    EXPECT_EQ(p.verfuellhoehetext, QStringLiteral("80.2"));
}
