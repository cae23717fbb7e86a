// Menus and commands: both menu bars with their ids and greying, the
// recent files, the command table behind the client window, the context
// menu and the command keys.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "platform/desktop.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "platform/window.h"
#include "sep/sep.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace
{

/// The program needs its stroke fonts at start; a test's own data folder
/// gets copies of the shipped ones (and no translation table).
void schriftenkopieren(const QString& ordner)
{
    // QFile::copy does not overwrite, so the target folder has to be new. The name is appended
    // straight to ordner, which must therefore already end in a separator.
    for (const char* name : {"STANDARD.STZ", "Boden.stz"})
        QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/data/") + QLatin1String(name), ordner + QLatin1String(name));
}

// The program keeps its state in globals that outlive one test, so each test gets new folders,
// starts the program itself and leaves teardown to the fixture. SetUp deliberately does not start
// it: recent files, the data folder and the system language have to be in place before start()
// reads them.
class Befehle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ohneTabelle = platform::newTestFolder();
        schriftenkopieren(ohneTabelle);
        platform::setDataFolderForTests(ohneTabelle); // no translation table unless a test writes one
    }
    void start(const QStringList& args = {})
    {
        programmstarten(args);
        hclientfenster->paintPending();
    }
    // Takes the program from the empty state to an open document, where the same ids mean other
    // things. The ASSERT leaves only this helper; a failure marks the test as failed but returns
    // to the test body.
    void mitDokument()
    {
        start();
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
    }
    void TearDown() override
    {
        // Comes first because the recorders hold this fixture's address or references to a test's
        // locals. None of them may stay in the command table once the test is over.
        for (auto& [id, op] : gesichert)
            befehlersetzen(id, op);
        platform::clearResponders();
        platform::keyState().clear();
        programmabbauen();
        platform::setDataFolderForTests(QString());
        // Undoes the 1033 that englischeTabelle sets, so a later test does not inherit it.
        platform::setSystemLanguageIdForTests(1031);
    }
    /// Replaces every row's operation by a recorder of the id that arrived.
    void aufzeichnen()
    {
        // Call this at most once per test: befehlersetzen hands back the operation it replaces, so
        // a second call would store the recorders in gesichert and TearDown would put those back.
        for (const Befehlszeile& z : befehlstabelle()) {
            // A copy for the lambda, which runs long after the loop's reference z has gone.
            const int id = z.id;
            gesichert[id] = befehlersetzen(id, [this, id] {
                angekommen.push_back(id);
                // Pushed together with the id, so index k in both vectors belongs to the same
                // call. True means dokumentwirdgelesen was already cleared when the operation
                // began.
                vorbereitet.push_back(!dokumentwirdgelesen);
            });
        }
    }
    // Separators are listed too, since they carry ids of their own. at() throws if the bar has no
    // menu at that index.
    std::vector<int> ids(int menu)
    {
        std::vector<int> r;
        for (const auto& item : hhauptfenster->menuBar().at(menu).items)
            r.push_back(item.id);
        return r;
    }
    // Searches the whole bar and returns the first item with this id, or nullptr. The pointer
    // leads into the menu bar itself, so fetch it again after a command that changes the bar, as
    // 101 does in the empty state.
    const platform::MenuItem* punkt(int id)
    {
        for (const auto& p : hhauptfenster->menuBar())
            for (const auto& item : p.items)
                if (item.id == id)
                    return &item;
        return nullptr;
    }
    // Creates an empty file, enough for an entry that only has to exist on disk. Each call asks
    // for a new folder, so keep the returned path instead of building it again.
    QString datei(const QString& name)
    {
        const QString pfad = platform::newTestFolder() + name;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return pfad;
    }
    // Has to run before start(), which reads the list. Keys count from 1 and the list from 0:
    // eintraege[0] is stored as Datei1 and turns up as dateiliste[0].
    void speichereListe(const QStringList& eintraege)
    {
        platform::UserStore store(QStringLiteral("VRD-Software"), kProgrammname);
        store.writeString(QStringLiteral("Kennung"), kProgrammname + QStringLiteral("#####"));
        for (int i = 0; i < eintraege.size(); ++i)
            store.writeString(QStringLiteral("Datei") + QString::number(i + 1), eintraege[i]);
    }
    // Call before start(); a program already running has its table and language settled.
    void englischeTabelle()
    {
        platform::setDataFolderForTests(QStringLiteral(QUOR_SOURCE_DIR "/data"));
        platform::setSystemLanguageIdForTests(1033);
    }

    QString ohneTabelle;
    // The operation each replaced row had before, by id. A test that calls befehlersetzen itself
    // must store the result here too, or TearDown cannot restore the row.
    std::map<int, std::function<void()>> gesichert;
    std::vector<int> angekommen;
    std::vector<bool> vorbereitet;
};

TEST_F(Befehle, EmptyStateBarWithRecentFiles)
{
    const QString a = datei(QStringLiteral("a.kzq"));
    speichereListe({a});
    start();
    ASSERT_EQ(hhauptfenster->menuBar().size(), 2u);
    // Separators use up numbers: 103 and 105 are lines, so the first recent file gets 106. With a
    // second file stored, 107 would follow.
    EXPECT_EQ(ids(0), (std::vector<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(ids(1), (std::vector<int>{201, 202, 203}));
    EXPECT_TRUE(punkt(103)->separator);
    EXPECT_TRUE(punkt(105)->separator);
    EXPECT_EQ(punkt(106)->text, QStringLiteral("&1 ") + a);
    EXPECT_EQ(punkt(101)->text.trimmed(), QStringLiteral("&Neu"));
    // Stays 9 with a single file stored, so it is not the number of entries in use.
    EXPECT_EQ(dateilistenlaenge, 9);
}

TEST_F(Befehle, DocumentBarIdsGreyingAndTitle)
{
    const QString a = datei(QStringLiteral("a.kzq"));
    speichereListe({a});
    mitDokument();
    ASSERT_EQ(hhauptfenster->menuBar().size(), 3u);
    std::vector<int> erwartet;
    for (int id = 101; id <= 115; ++id)
        erwartet.push_back(id);
    // With a document open the File menu is longer, and the recent files begin at 115 instead of
    // 106, which is now a separator. An id therefore has to be read together with the state it is
    // sent in.
    EXPECT_EQ(ids(0), erwartet);
    for (int id : {106, 108, 112, 114})
        EXPECT_TRUE(punkt(id)->separator) << id;
    for (int id : {101, 103, 104, 105, 107})
        EXPECT_FALSE(punkt(id)->enabled) << id;
    for (int id : {102, 109, 110, 111, 113})
        EXPECT_TRUE(punkt(id)->enabled) << id;
    EXPECT_EQ(punkt(115)->text, QStringLiteral("&1 ") + a);
    // The Edit menu: item i sends 200 + i.
    EXPECT_EQ(hhauptfenster->menuBar()[1].title.trimmed(), QStringLiteral("&Bearbeiten"));
    EXPECT_EQ(ids(1), (std::vector<int>{201, 202, 203, 204, 205, 206, 207, 208, 209, 210}));
    EXPECT_EQ(ids(2), (std::vector<int>{301})); // no table: no language item
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("Noname0.kzq"));
}

TEST_F(Befehle, GreyedItemCannotBeChosenButItsCommandRuns)
{
    mitDokument();
    aufzeichnen();
    // Greying is enforced only on the way through the menu item: triggerMenuItem refuses and
    // returns false, while sendCommand below reaches the operation directly.
    EXPECT_FALSE(hhauptfenster->triggerMenuItem(104));
    EXPECT_TRUE(angekommen.empty());
    hclientfenster->sendCommand(104);
    EXPECT_EQ(angekommen, (std::vector<int>{104}));
    EXPECT_TRUE(hhauptfenster->triggerMenuItem(110));
    EXPECT_EQ(angekommen.back(), 110);
}

TEST_F(Befehle, EveryRowReachesItsHandlerAfterThePreparation)
{
    mitDokument();
    aufzeichnen();
    std::vector<int> erwartet;
    for (const Befehlszeile& z : befehlstabelle()) {
        // Both are set again for every row, so each command has to reset them itself and cannot
        // profit from the one before.
        dokumentwirdgelesen = true;
        eingabemodus = 1;
        hclientfenster->sendCommand(z.id);
        erwartet.push_back(z.id);
        EXPECT_EQ(eingabemodus, 0) << z.id;
    }
    EXPECT_EQ(angekommen, erwartet);
    for (size_t k = 0; k < vorbereitet.size(); ++k)
        EXPECT_TRUE(vorbereitet[k]) << angekommen[k];

    angekommen.clear();
    hclientfenster->sendCommand(301);
    hclientfenster->sendCommand(302);
    // The Info menu's ids are not rows of their own here: 301 arrives as 403 and 302 as 807.
    EXPECT_EQ(angekommen, (std::vector<int>{403, 807}));

    angekommen.clear();
    dokumentwirdgelesen = true;
    // Ids that reach no operation, among them a separator (106), zero, a negative number and one
    // far too large.
    for (int id : {106, 708, 2007, 2011, 0, -5, 100000})
        hclientfenster->sendCommand(id);
    EXPECT_TRUE(angekommen.empty());
    EXPECT_FALSE(dokumentwirdgelesen); // the preparation still ran
}

TEST_F(Befehle, VariantsWithoutOperationRunTheirMainRow)
{
    mitDokument();
    std::vector<int> gelaufen;
    gesichert[203] = befehlersetzen(203, [&] { gelaufen.push_back(203); });
    // An empty operation makes 2012 a row with nothing to run, so the command falls back to its
    // main row 203.
    gesichert[2012] = befehlersetzen(2012, {});
    hclientfenster->sendCommand(2012);
    EXPECT_EQ(gelaufen, (std::vector<int>{203}));
}

TEST_F(Befehle, ExitCommandAsksAndNeinKeepsRunning)
{
    mitDokument();
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("Bestätigen"));
        // A responder's result is the button's position counted from 1: 2 is "nein", which keeps
        // the window open, and 1 further down is "ja". Each queued responder answers one modal.
        return 2;
    });
    hclientfenster->sendCommand(113);
    EXPECT_TRUE(hhauptfenster->isVisible());
    platform::queueResponder([](platform::ModalRequest&) { return 1; });
    hclientfenster->sendCommand(113);
    EXPECT_FALSE(hhauptfenster->isVisible());
}

TEST_F(Befehle, MissingRecentFileInTheEmptyStateSaysSoAndChangesNothing)
{
    const QString weg = platform::newTestFolder() + QStringLiteral("weg.kzq");
    const QString da = datei(QStringLiteral("da.kzq"));
    speichereListe({da});
    start();
    // Set in memory after start(), so the list is changed behind the running program. Command 106
    // is the first recent file here and so reads dateiliste[0].
    dateiliste[0] = weg; // deleted while the program runs
    dateiliste[1] = da;
    const QString name = dokumentname;
    platform::ModalRequest gezeigt;
    platform::queueResponder([&](platform::ModalRequest& r) {
        gezeigt = r;
        return 1;
    });
    hclientfenster->sendCommand(106);
    EXPECT_EQ(gezeigt.title, QStringLiteral("Fehler"));
    EXPECT_EQ(gezeigt.text.split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Datei"), weg, QStringLiteral("existiert nicht !")}));
    EXPECT_EQ(gezeigt.buttons, QStringList{QStringLiteral("OK      ")});
    EXPECT_TRUE(keindokument);
    EXPECT_EQ(dokumentname, name);
    EXPECT_EQ(dateiliste[0], weg);
    EXPECT_EQ(dateiliste[1], da);
}

TEST_F(Befehle, NewInTheEmptyStateNamesTheDocumentAndMarksItSaved)
{
    start();
    // Set to false first, so the true expected below can only come from the command.
    datengesichert = false;
    hclientfenster->sendCommand(101);
    EXPECT_FALSE(keindokument);
    EXPECT_TRUE(datengesichert);
    // dokumentname carries the folder as well, hence endsWith; the window title shows the file
    // name alone.
    EXPECT_TRUE(dokumentname.endsWith(QStringLiteral("Noname0.kzq")));
    EXPECT_EQ(hhauptfenster->menuBar().size(), 3u);
}

TEST_F(Befehle, AboutBoxFromBothStatesOpensTheSystemInformation)
{
    start();
    QString text;
    QStringList knoepfe;
    platform::queueResponder([&](platform::ModalRequest& r) {
        text = r.text;
        knoepfe = r.buttons;
        return 1;
    });
    // In the empty state 201 is the about box. With a document open 201 belongs to the Edit menu,
    // and the box is reached through 801 instead.
    hclientfenster->sendCommand(201);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Version 12.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("01.11.2021")));
    EXPECT_TRUE(text.contains(QStringLiteral("Drucksondierungen und Messwertdiagrammen")));
    ASSERT_EQ(knoepfe.size(), 2);
    EXPECT_EQ(knoepfe[1].remove(QLatin1Char('&')).trimmed(), QStringLiteral("System"));
    hclientfenster->sendCommand(101);
    QString zweiterTitel;
    // Answers are used in the order queued: this one presses the second button, "System", and the
    // next receives the box that opens from it. No pending responder afterwards proves that both
    // boxes appeared.
    platform::queueResponder([](platform::ModalRequest&) { return 2; });
    platform::queueResponder([&](platform::ModalRequest& r) {
        zweiterTitel = r.title;
        return 1;
    });
    hclientfenster->sendCommand(801);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(zweiterTitel, QStringLiteral("Info"));
}

TEST_F(Befehle, ContextMenuHoldsOnlyCommandsThatExist)
{
    mitDokument();
    const auto gruppen = kontextmenuedefinition();
    for (const KontextGruppe& g : gruppen)
        for (int id : g.befehle) {
            const auto& t = befehlstabelle();
            const auto z =
                std::find_if(t.begin(), t.end(), [id](const Befehlszeile& b) { return b.id == id; });
            // Must be fatal, because the next line dereferences z.
            ASSERT_NE(z, t.end());
            EXPECT_TRUE(bool(z->ausfuehren)) << id;
        }
    // Once a command's owner fills in its row it is offered in its group.
    aufzeichnen();
    // After aufzeichnen every row has an operation, so the groups now come out at full length.
    std::map<QString, std::vector<int>> nachTitel;
    for (const KontextGruppe& g : kontextmenuedefinition())
        nachTitel[g.titel] = g.befehle;
    EXPECT_EQ(nachTitel[QStringLiteral("Datei")], (std::vector<int>{103, 104, 105, 107}));
    EXPECT_EQ(nachTitel[QStringLiteral("Bearbeiten")].front(), 201);
    EXPECT_EQ(nachTitel[QStringLiteral("Homogenbereiche")], (std::vector<int>{701, 702, 703, 704, 705}));
    EXPECT_EQ(nachTitel.size(), 8u);
    const auto& info = nachTitel[QStringLiteral("Info")];
    // 807 has a recorder by now and is still left out, so it is the absent table that keeps it
    // away, not an empty row.
    EXPECT_EQ(std::count(info.begin(), info.end(), 807), 0); // no table: no language settings
}

TEST_F(Befehle, RightClickOpensTheContextMenuAndRunsTheChoice)
{
    mitDokument();
    aufzeichnen();
    std::vector<platform::MenuPopup> gezeigt;
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::PopupMenu);
        // For a popup, r.object points to the caller's menus; they are copied so they can be
        // checked after the call has returned.
        gezeigt = *static_cast<std::vector<platform::MenuPopup>*>(r.object);
        // A popup returns the chosen command id, not a button position, and 0 when it is closed
        // without a choice.
        return 9998;
    });
    hclientfenster->sendRightUp(10, 10);
    ASSERT_FALSE(gezeigt.empty());
    EXPECT_EQ(gezeigt.front().title, QStringLiteral("Datei"));
    EXPECT_EQ(gezeigt.front().items.front().text, QStringLiteral("Hinzuladen"));
    EXPECT_EQ(angekommen, (std::vector<int>{9998}));

    // Nothing is offered while sheet input is pending or without a document;
    // a menu closed without a choice runs nothing.
    eingabemodus = 1;
    // No responder is queued here, so a menu opening in spite of the pending input would fail the
    // test.
    hclientfenster->sendRightUp(10, 10);
    eingabemodus = 0;
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    hclientfenster->sendRightUp(10, 10);
    EXPECT_EQ(angekommen.size(), 1u);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST_F(Befehle, NoContextMenuInTheEmptyState)
{
    start();
    hclientfenster->sendRightUp(10, 10); // a modal run here would fail the test
    EXPECT_TRUE(keindokument);
}

TEST_F(Befehle, CommandKeys)
{
    mitDokument();
    aufzeichnen();
    // Ctrl is read from the shared key state, not passed with the key, so it has to be set before
    // the presses and released before Delete.
    platform::keyState().set(platform::VK_CONTROL, true);
    for (int vk : {'S', 'Z', 'Y', 'X', 'C', 'V', 'Q'})
        hclientfenster->sendKeyDown(vk);
    platform::keyState().set(platform::VK_CONTROL, false);
    hclientfenster->sendKeyDown(platform::VK_DELETE);
    hclientfenster->sendKeyDown('S'); // without Ctrl: nothing
    // The ids arrive in the order of the presses: S gives 104, Z 201, Y 202, X 203, C 204 and V
    // 205.
    EXPECT_EQ(angekommen, (std::vector<int>{104, 201, 202, 203, 204, 205, 206}));
}

TEST_F(Befehle, TranslationTableMakesMenusEnglishAndOffersTheLanguageItem)
{
    englischeTabelle();
    start();
    hclientfenster->paintPending();
    EXPECT_EQ(hhauptfenster->statusText(1), QStringLiteral("Choose menu item \"File / New\""));
    EXPECT_EQ(hhauptfenster->menuBar()[0].title, QStringLiteral("&File"));
    EXPECT_EQ(punkt(102)->text.trimmed(), QStringLiteral("&Open"));
    hclientfenster->sendCommand(101);
    // Checked only after 101, because in the empty state's bar 105 is a separator.
    EXPECT_EQ(punkt(105)->text.trimmed(), QStringLiteral("Save &as"));
    // The loaded table adds 302; without one the same menu holds 301 alone.
    EXPECT_EQ(ids(2), (std::vector<int>{301, 302}));
    EXPECT_EQ(punkt(302)->text.trimmed(), QStringLiteral("&Language"));
    // Dialog texts too: the exit question.
    platform::ModalRequest frage;
    platform::queueResponder([&](platform::ModalRequest& r) {
        frage = r;
        return 2;
    });
    hclientfenster->sendCommand(113);
    EXPECT_EQ(frage.title, QStringLiteral("Confirm"));
    EXPECT_TRUE(frage.text.contains(QStringLiteral("Do you really want to quit?")))
        << frage.text.toStdString();
    ASSERT_EQ(frage.buttons.size(), 2);
    EXPECT_EQ(frage.buttons[0].trimmed(), QStringLiteral("yes"));
    EXPECT_EQ(frage.buttons[1].trimmed(), QStringLiteral("no"));
}

TEST_F(Befehle, GermanSystemStartsUntranslatedAndTheSwitchesAreKept)
{
    platform::setDataFolderForTests(QStringLiteral(QUOR_SOURCE_DIR "/data"));
    start();
    EXPECT_EQ(hhauptfenster->menuBar()[0].title, QStringLiteral("&Datei"));
    hclientfenster->sendCommand(101);
    EXPECT_EQ(ids(2), (std::vector<int>{301, 302})); // a table is loaded
    // Changed only in memory; programmende below writes it to the store, and the second start()
    // reads it back.
    translate->schalter_dialog_uebersetzen = 1;
    ASSERT_NE(sep, nullptr);
    sep->sepkuerzelinenglisch = JA; // the interpreter's flag is the one stored
    programmende();
    platform::UserStore store(QStringLiteral("VRD-Software"), kProgrammname);
    EXPECT_EQ(store.readInt(QStringLiteral("schalter_dialog_uebersetzen")), 1);
    EXPECT_EQ(store.readInt(QStringLiteral("Translate Kennung01QUORSV")), JA);
    EXPECT_EQ(store.readString(QStringLiteral("Kennung")), kProgrammname + QStringLiteral("#####"));
    programmabbauen();
    start();
    // The system language is still the German one, so the stored switch alone turns the menus
    // English.
    EXPECT_EQ(hhauptfenster->menuBar()[0].title, QStringLiteral("&File"));
    // The flag's full round trip: set on sep, stored by programmende, and read into this global by
    // the next start.
    EXPECT_EQ(sepkuerzelenglisch, JA);
}

TEST_F(Befehle, ContactPageFollowsTheDialogLanguage)
{
    platform::clearDesktopRequests();
    start();
    hclientfenster->sendCommand(203);
    ASSERT_EQ(platform::desktopRequests().size(), 1);
    EXPECT_TRUE(platform::desktopRequests().back().endsWith(QStringLiteral("/kontakt/")));
    programmabbauen();
    // Has to stand between programmabbauen and start(), as the table and language are taken up at
    // start.
    englischeTabelle();
    start();
    hclientfenster->sendCommand(101);
    hclientfenster->sendCommand(805);
    EXPECT_TRUE(platform::desktopRequests().back().endsWith(QStringLiteral("/en/contact/")));
    hclientfenster->sendCommand(804);
    // The list of requests survives the restart: one from 203 before it, then one each from 805
    // and 804.
    EXPECT_EQ(platform::desktopRequests().size(), 3);
    platform::clearDesktopRequests();
}

TEST_F(Befehle, WebAndContactPagesSayWhenNoBrowserIsFound)
{
    platform::clearDesktopRequests();
    platform::setNoDesktopOpenerForTests(true);
    start();
    // 203 in the empty state; 804 and 805 once a new document is open.
    for (int befehl : {203, 101, 804, 805}) {
        if (befehl == 101) {
            hclientfenster->sendCommand(befehl);
            continue;
        }
        QString text;
        platform::queueResponder([&](platform::ModalRequest& r) {
            text = r.text;
            return 1;
        });
        hclientfenster->sendCommand(befehl);
        EXPECT_EQ(platform::pendingResponders(), 0) << befehl;
        EXPECT_TRUE(text.contains(QStringLiteral("Kein Webbrowser gefunden !"))) << befehl;
        EXPECT_TRUE(text.contains(QStringLiteral("://"))) << befehl;
    }
    // TearDown does not reset this switch, so the test has to, or later tests would find no
    // browser either.
    platform::setNoDesktopOpenerForTests(false);
    platform::clearResponders();
    platform::clearDesktopRequests();
}

TEST_F(Befehle, HelpOpensTheManualOrSaysItIsMissing)
{
    platform::clearDesktopRequests();
    start();
    int meldungen = 0;
    platform::queueResponder([&](platform::ModalRequest&) {
        ++meldungen;
        return 1;
    });
    hclientfenster->sendCommand(202);
    // Whether the manual is found depends on the installation, so the sum is checked: either one
    // message or one desktop request, never both or neither.
    EXPECT_EQ(meldungen + platform::desktopRequests().size(), 1);
    // If the manual opened, the queued answer is still waiting and has to be removed.
    platform::clearResponders();
    platform::clearDesktopRequests();
}

} // namespace
