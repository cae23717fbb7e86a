// The copy-to-all form as a user reaches it: "&für alle" in the selection
// dialog of command 305, with test responders; one undo brings all back.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/fuerallebodenprofile.h"
#include "profiles/profildaten.h"
#include "profiles/profileinstellungen.h"
#include "tests/support/buildersteuerung.h"

#include <gtest/gtest.h>

using antwort::imDialog;
using platform::TemplateDialog;

namespace
{

class Fuerallebodenprofile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        // Two borehole profiles and a well.
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(erzeugerks(i));
            bohrprofile[i]->bez = QStringLiteral("B %1").arg(i);
            bohrprofile[i]->gwabstdvomprofil = 0.5f;
            bohrprofile[i]->maxanschlaege = 50;
        }
        bohrprofile[3]->bohrung_brunnen = 1;
        anzbohrprofile = 3;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
};

/// Types into the edit after a label and presses the button after the edit.
void anwenden(const QString& label, const QString& wert)
{
    imDialog([label, wert](TemplateDialog& w) {
        const int n = buildersteuerungohneblanks(label);
        ASSERT_NE(n, 0) << label.toStdString();
        w.typeText(100 + n + 1, wert);
        w.click(100 + n + 2);
    });
}

/// Opens the form through command 305; `schritte` queues its steps.
void form(std::function<void()> schritte)
{
    imDialog([](TemplateDialog& w) { w.click(103); }); // "&für alle"
    schritte();
    imDialog(
        [](TemplateDialog& w) { w.click(100 + buildersteuerungohneblanks(QStringLiteral("&Schließen"))); });
    imDialog([](TemplateDialog& w) { w.click(102); }); // "zur &Menüleiste"
    befehlausfuehren(305);
}

} // namespace

TEST_F(Fuerallebodenprofile, ValueReachesEveryEntryAndOneUndoBringsAllBack)
{
    QStringList meldungen;
    form([&] {
        anwenden(QStringLiteral("Abstand Grundwasser [m]:"), QStringLiteral("2.5"));
        antwort::meldung(meldungen);
    });
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!")});
    for (int i = 1; i <= 3; ++i)
        EXPECT_FLOAT_EQ(bohrprofile[i]->gwabstdvomprofil, 2.5f) << i << ": wells too";
    EXPECT_DOUBLE_EQ(gwabstdvomprofilstandard, 2.5);
    EXPECT_FALSE(datengesichert);

    befehlausfuehren(201);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FLOAT_EQ(bohrprofile[i]->gwabstdvomprofil, 0.5f) << i;
}

TEST_F(Fuerallebodenprofile, CharactersPerLineAreLimitedAndBadNumbersApplyNothing)
{
    QStringList meldungen;
    form([&] {
        anwenden(QStringLiteral("Anzahl Anschläge bei mehrzeilig:"), QStringLiteral("300"));
        antwort::meldung(meldungen);
        imDialog([&](TemplateDialog& w) {
            const int n = buildersteuerungohneblanks(QStringLiteral("Anzahl Anschläge bei mehrzeilig:"));
            EXPECT_EQ(w.text(100 + n + 1).trimmed(), QStringLiteral("255"));
            w.typeText(100 + n + 1, QStringLiteral("viel"));
            w.click(100 + n + 2);
        });
        antwort::meldung(meldungen);
        anwenden(QStringLiteral("Höhenversatz [m]"), QStringLiteral("x"));
        antwort::meldung(meldungen);
    });
    ASSERT_EQ(meldungen.size(), 3);
    EXPECT_EQ(meldungen[1], QStringLiteral("Fehlerhafte Angabe bei Anschlägen !!"));
    EXPECT_EQ(meldungen[2], QStringLiteral("Fehlerhafte Angabe bei Höhenversatz !!"));
    EXPECT_EQ(bohrprofile[1]->maxanschlaege, 255);
    EXPECT_EQ(bohrprofile[2]->maxanschlaege, 255);
    EXPECT_EQ(bohrprofile[3]->maxanschlaege, 50) << "wells keep theirs";
    EXPECT_FLOAT_EQ(bohrprofile[1]->hoeheversatz, 0.0f);
}

// Escape and the close box used to show the form again; they close it as
// "&Schließen" does, keeping the page-1 presets as the boxes show them and
// changing no profile.
TEST_F(Fuerallebodenprofile, EscapeClosesAsSchliessenAndKeepsThePresets)
{
    kurztextnehmenstandard = 6;
    bodengruppenehmenstandard = 5;
    homogenbereichnehmenstandard = 6;
    bohrprofile[1]->kurztextnehmen = 6;
    imDialog([](TemplateDialog& w) { w.click(103); }); // "&für alle"
    imDialog([](TemplateDialog& w) {
        for (const char* box :
             {"&Kurztexte eintragen", "&Bodengruppe eintragen", "Homogenbereiche eintragen"}) {
            const int n = buildersteuerungohneblanks(QString::fromUtf8(box));
            ASSERT_NE(n, 0) << box;
            w.click(100 + n);
        }
        w.pressEscape();
    });
    imDialog([](TemplateDialog& w) { w.click(102); }); // the selection dialog again: "zur &Menüleiste"
    befehlausfuehren(305);
    EXPECT_EQ(kurztextnehmenstandard, 5);
    EXPECT_EQ(bodengruppenehmenstandard, 6);
    EXPECT_EQ(homogenbereichnehmenstandard, 5);
    EXPECT_EQ(bohrprofile[1]->kurztextnehmen, 6) << "closing applies nothing";
}

// Presets finer than the form's fields show reach every profile whole when
// applied as shown, and closing the form leaves them as they were.
TEST_F(Fuerallebodenprofile, PresetsAppliedAsShownKeepTheirExactValue)
{
    gwabstdvomprofilstandard = 0.125;
    hoeheversatzstandard = 0.345;
    artbezeichnunghoehestandard = QStringLiteral("2 #3.25#2.75#");
    const double bezmm = bezeichnunghoehemm(artbezeichnunghoehestandard, 2);
    const double hoehemm = bezeichnunghoehemm(artbezeichnunghoehestandard, 3);
    QStringList meldungen;
    auto alsgezeigt = [&](const char* label) {
        imDialog([label](TemplateDialog& w) {
            const int n = buildersteuerungohneblanks(QString::fromUtf8(label));
            ASSERT_NE(n, 0) << label;
            w.click(100 + n + 2);
        });
        antwort::meldung(meldungen);
    };
    form([&] {
        alsgezeigt("Abstand Grundwasser [m]:");
        alsgezeigt("Höhenversatz [m]");
    });
    EXPECT_EQ(meldungen.size(), 2);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(bohrprofile[i]->gwabstdvomprofil, 0.125f) << i;
        EXPECT_EQ(bohrprofile[i]->hoeheversatz, 0.345f) << i;
    }
    EXPECT_EQ(gwabstdvomprofilstandard, 0.125);
    EXPECT_EQ(hoeheversatzstandard, 0.345);
    EXPECT_DOUBLE_EQ(bezeichnunghoehemm(artbezeichnunghoehestandard, 2), bezmm);
    EXPECT_DOUBLE_EQ(bezeichnunghoehemm(artbezeichnunghoehestandard, 3), hoehemm);
}
