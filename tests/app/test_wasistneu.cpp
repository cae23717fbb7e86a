// The what's-new box: command 806 after the start-up, paging between the
// pages, the one-line page, and the "Nicht mehr anzeigen" switch kept in the
// per-user store.
#include "app/befehl.h"
#include "app/shell.h"
#include "app/wasistneu.h"
#include "base/translate.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

using Dialog = platform::TemplateDialog;

// Runs the release-history box without a user. A test fills a box with lines, or uses the
// program's own through command 806, queues one responder for each dialog it expects and only then
// opens the box, because the call returns after the last page has been answered. The responders
// record what a page shows and click a control; the checks follow once the call is back.
// Responders are used up in the order they were queued, so that order is the expected path through
// the pages, and the tear-down demands that none is left.
class Wasistneu : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Comes before programmstarten, so that the program already starts with this test's new
        // folder.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlohnedokument(101);
    }
    void TearDown() override
    {
        // A responder left over means that an expected page or message never opened. Clearing them
        // keeps it from answering a dialog of the next test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
};

/// One page as the box shows it.
struct Seite {
    QString titel;
    QStringList zeilen;
    bool zurueck = false, vor = false;
};

/// Answers the next page: keeps what it shows, then clicks control `knopf`
/// (a builder number), or presses Escape for 0.
void seite(Seite* s, int zeilen, int knopf, int zurueckid)
{
    // Captures by copy, since the responder runs after seite has returned. Only the pointer s is
    // copied, so the caller's Seite must live until the box is closed.
    platform::queueResponder([=](platform::ModalRequest& r) {
        auto& w = *static_cast<Dialog*>(r.object);
        s->titel = r.title;
        // A control's id is 100 plus its builder number and the lines are numbered first, so 2
        // lines are read from 101 and 102.
        for (int i = 1; i <= zeilen; ++i)
            s->zeilen << w.text(100 + i);
        // Back and forward are neighbours: zurueckid 3 gives 103 for back and 104 for forward.
        // Both are read before the click, which may end the page.
        s->zurueck = w.isEnabled(100 + zurueckid);
        s->vor = w.isEnabled(101 + zurueckid);
        if (knopf == 0)
            w.pressEscape();
        else
            w.click(100 + knopf);
        return 0;
    });
}

} // namespace

TEST_F(Wasistneu, MenuCommandShowsTheHistoryFromTheNewestPage)
{
    ASSERT_TRUE(wasistneu);
    ASSERT_EQ(wasistneu->seiten(), 98) << "one page per release";
    Seite neueste, vorige;
    // Lines 1 and 2, buttons 3 back, 4 forward, 5 close.
    seite(&neueste, 2, 3, 3);
    // Button 3 on page 98 leads back to page 97, where button 5 closes the box, so two responders
    // cover the whole run.
    seite(&vorige, 2, 5, 3);
    befehlausfuehren(806);
    EXPECT_EQ(neueste.titel, QStringLiteral("Was ist neu ? (Nr 98 von 98)"));
    EXPECT_EQ(neueste.zeilen, (QStringList{QStringLiteral("01.11.2021 Version 12.00"),
                                           QStringLiteral(" - smartwork Import")}));
    EXPECT_TRUE(neueste.zurueck);
    EXPECT_FALSE(neueste.vor);
    EXPECT_EQ(vorige.titel, QStringLiteral("Was ist neu ? (Nr 97 von 98)"));
    EXPECT_EQ(vorige.zeilen, (QStringList{QStringLiteral("15.06.2021 Version 11.29"),
                                          QStringLiteral("- Allgemeine Kosmetik")}));
    EXPECT_TRUE(vorige.vor);
}

TEST_F(Wasistneu, PagingStartsAtTheNewestPage)
{
    twasistneu box(QStringLiteral("Testprogramm"), QStringLiteral("7"));
    box.whatsnew(true); // no page: nothing shown
    box.myadd(QStringLiteral("01.01.2020  Version 1"));
    box.myadd(QStringLiteral(" - eins"));
    // Starts the next page: the two lines before it stay on page 1, the line after it goes to page
    // 2.
    box.neuer();
    box.myadd(QStringLiteral("01.01.2021  Version 2"));
    ASSERT_EQ(box.seiten(), 2);
    Seite neu, alt, wieder;
    // Page 2 has one line: 1 line, 2 cosmetic, 3 back, 4 forward, 5 close.
    seite(&neu, 2, 3, 3);
    // Page 1: 1, 2 lines, 3 back, 4 forward.
    seite(&alt, 2, 4, 3);
    // Button 0 presses Escape, which ends the box after the walk 2, 1, 2.
    seite(&wieder, 2, 0, 3);
    box.whatsnew(true);
    EXPECT_EQ(neu.titel, QStringLiteral("Was ist neu ? (Nr 2 von 2)"));
    // Only one line was added to this page; the second is supplied by the box.
    EXPECT_EQ(neu.zeilen, (QStringList{QStringLiteral("01.01.2021  Version 2"), QStringLiteral("- Allgemeine Kosmetik")}));
    EXPECT_TRUE(neu.zurueck);
    EXPECT_FALSE(neu.vor);
    EXPECT_EQ(alt.titel, QStringLiteral("Was ist neu ? (Nr 1 von 2)"));
    EXPECT_FALSE(alt.zurueck);
    EXPECT_TRUE(alt.vor);
    EXPECT_EQ(wieder.titel, QStringLiteral("Was ist neu ? (Nr 2 von 2)"));
}

TEST_F(Wasistneu, SwitchedOffVersionIsRememberedAndNotShownAgain)
{
    {
        // The block ends this box before the store is read, so the check below holds even for a
        // value written as late as the destructor.
        twasistneu box(QStringLiteral("Testprogramm"), QStringLiteral("7"));
        box.myadd(QStringLiteral("a"));
        box.myadd(QStringLiteral("b"));
        // 1, 2 lines, 3 "Nicht mehr anzeigen", 4 back, 5 forward, 6 close.
        platform::queueResponder([](platform::ModalRequest& r) {
            auto& w = *static_cast<Dialog*>(r.object);
            // The switch leaves the page open, so the same responder must still click close.
            w.click(103);
            w.click(106);
            return 0;
        });
        box.whatsnew(false);
        // 5 stands for switched off, 6 for still to be shown, as the box for version 8 reports
        // below.
        EXPECT_EQ(box.nichtmehrangezeigt(), 5);
    }
    platform::UserStore store(QStringLiteral("VRD-Software"), QStringLiteral("Testprogramm"));
    // The version itself is stored, not a mere yes or no. That is why a box for version 7 stays
    // shut while one for version 8 is due again.
    EXPECT_EQ(store.readString(QStringLiteral("Wasistneu")), QStringLiteral("7"));
    twasistneu gleich(QStringLiteral("Testprogramm"), QStringLiteral("7"));
    gleich.myadd(QStringLiteral("a"));
    gleich.whatsnew(false); // no responder: the box must not open
    EXPECT_EQ(gleich.nichtmehrangezeigt(), 5);
    twasistneu andere(QStringLiteral("Testprogramm"), QStringLiteral("8"));
    EXPECT_EQ(andere.nichtmehrangezeigt(), 6);
}

TEST_F(Wasistneu, TranslatorModeCopiesEveryPageOldestFirst)
{
    platform::UserStore store(QStringLiteral("VRD-Software"), QStringLiteral("Testprogramm"));
    // Set before the box is made, so that it counts whether the box reads it when constructed or
    // when shown.
    store.writeInt(kUebersetzermodus, 1);
    twasistneu box(QStringLiteral("Testprogramm"), QStringLiteral("7"));
    box.myadd(QStringLiteral("01.01.2020 Version 1"));
    box.myadd(QStringLiteral(" - eins"));
    box.neuer();
    box.myadd(QStringLiteral("01.01.2021 Version 2"));
    // Page 2: 1 line, 2 cosmetic, 3 back, 4 forward, 5 close, 6 clipboard.
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = *static_cast<Dialog*>(r.object);
        EXPECT_EQ(w.text(106).trimmed(), QStringLiteral("Ins Klemmbrett"));
        w.click(106);
        return 0;
    });
    QString bestaetigung;
    // Queued second, as the confirmation comes after the clipboard button was clicked on the page.
    platform::queueResponder([&](platform::ModalRequest& r) {
        bestaetigung = r.text;
        return 1;
    });
    box.whatsnew(true);
    EXPECT_TRUE(bestaetigung.contains(QStringLiteral("Ins Klemmbrett kopiert.")))
        << bestaetigung.toStdString();
    // Splitting at either line end and dropping empty parts leaves blank lines out of the
    // comparison; the order and the leading space of " - eins" still count.
    EXPECT_EQ(
        platform::clipboardText().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts),
        (QStringList{QStringLiteral("01.01.2020 Version 1"), QStringLiteral(" - eins"),
                     QStringLiteral("01.01.2021 Version 2")}))
        << "the cosmetic line is the box's, not the history's";
    store.writeInt(kUebersetzermodus, 0);
}

TEST_F(Wasistneu, OldVersionNoticeComesOnceWithBothAddresses)
{
    twasistneu box(QStringLiteral("Testprogramm"), QStringLiteral("7"));
    box.neueversionvorhanden(false);
    box.myadd(QStringLiteral("01.01.2021 Version 2"));
    QString hinweis;
    // The notice comes ahead of the box, so its responder has to be queued first.
    platform::queueResponder([&](platform::ModalRequest& r) {
        hinweis = r.text;
        return 1;
    });
    // The newer version makes the box due without the menu.
    platform::queueResponder([](platform::ModalRequest& r) {
        // 1 line, 2 cosmetic, 3 "Nicht mehr anzeigen", 4 back, 5 forward, 6 close.
        static_cast<Dialog*>(r.object)->click(106);
        return 0;
    });
    box.whatsnew(false);
    EXPECT_TRUE(hinweis.startsWith(QStringLiteral("Sie arbeiten mit einer alten Programmversion!")))
        << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains(QStringLiteral("/versionen")));
    EXPECT_TRUE(hinweis.contains(QStringLiteral("/download")));
    // Once shown the notice is no longer due; the box still is, as long as
    // it was not switched off.
    platform::queueResponder([](platform::ModalRequest& r) {
        // EXPECT does not stop the responder, so the kind is tested again before the cast: for a
        // plain message the object could not be used as a template dialog.
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << "no second notice";
        if (r.kind == platform::ModalKind::TemplateDialog)
            static_cast<Dialog*>(r.object)->click(106);
        return 0;
    });
    box.whatsnew(false);
}
