// The menus as the user meets them: the empty state's "Datei" menu with its
// recent files, the document menu after a load, a document named on the
// command line, the exit question and its answers, the commands that end or
// keep the selection, the title bar and the toolbar's commands.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/smarty.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/toolbar.h"
#include "platform/userstore.h"
#include "platform/window.h"
#include "sheet/auswahl.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

/// What one box showed.
struct Box {
    QString titel;
    QString text;
    QStringList knoepfe;
};

class MenuePruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
    }
    void TearDown() override
    {
        for (auto& [id, op] : gesichert)
            befehlersetzen(id, op);
        platform::keyState().clear();
        platform::clearResponders();
        programmabbauen();
        platform::setDataFolderForTests(QString());
    }
    void start(const QStringList& args = {})
    {
        programmstarten(args);
        hclientfenster->paintPending();
    }
    /// A copy of the demo document in the test's folder.
    QString dokument(const QString& name)
    {
        const QString pfad = ordner + name;
        QFile::remove(pfad);
        EXPECT_TRUE(QFile::copy(kDemo, pfad));
        return pfad;
    }
    QString textdatei(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = ordner + name;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    /// The recent-file list as the previous run left it.
    void speichereListe(const QStringList& eintraege)
    {
        platform::UserStore store(QStringLiteral("VRD-Software"), kProgrammname);
        store.writeString(QStringLiteral("Kennung"), kProgrammname + QStringLiteral("#####"));
        for (int i = 0; i < eintraege.size(); ++i)
            store.writeString(QStringLiteral("Datei") + QString::number(i + 1), eintraege[i]);
    }
    std::vector<int> ids(size_t menu)
    {
        std::vector<int> r;
        if (menu < hhauptfenster->menuBar().size())
            for (const auto& item : hhauptfenster->menuBar().at(menu).items)
                r.push_back(item.id);
        return r;
    }
    const platform::MenuItem* punkt(int id)
    {
        for (const auto& p : hhauptfenster->menuBar())
            for (const auto& item : p.items)
                if (item.id == id)
                    return &item;
        return nullptr;
    }
    /// The recent files the "Datei" menu shows after its separator, by id.
    std::map<int, QString> letzteDateien(int separator)
    {
        std::map<int, QString> r;
        for (const auto& item : hhauptfenster->menuBar().at(0).items)
            if (item.id > separator)
                r[item.id] = item.text;
        return r;
    }
    /// Replaces every row's operation by a recorder of the id that arrived.
    void aufzeichnen()
    {
        for (const Befehlszeile& z : befehlstabelle()) {
            const int id = z.id;
            gesichert[id] = befehlersetzen(id, [this, id] { angekommen.push_back(id); });
        }
    }
    /// Queues an answer for the next box: records it and presses button
    /// `nr`, or Escape for 0.
    void boxantwort(std::optional<Box>& gesehen, int nr)
    {
        platform::queueResponder([&gesehen, nr](platform::ModalRequest& r) {
            Box b;
            b.titel = r.title;
            b.text = r.text;
            b.knoepfe = r.buttons;
            gesehen = b;
            if (nr == 0) {
                antwort::fenster(r).pressEscape();
                return 0;
            }
            return nr;
        });
    }

    QString ordner;
    std::map<int, std::function<void()>> gesichert;
    std::vector<int> angekommen;
};

// ---------------------------------------------------------------------------
// Recent files in both menus

TEST_F(MenuePruefung, RecentFilesKeepTheirPlacesAndIdsAcrossTheEmptyAndTheDocumentMenu)
{
    // X and Y have gone since the last run, Z and W are there: loading the
    // list leaves Y, a gap, Z and W.
    const QString x = ordner + QStringLiteral("x.kzq");
    const QString y = ordner + QStringLiteral("y.kzq");
    const QString z = dokument(QStringLiteral("z.kzq"));
    const QString w = dokument(QStringLiteral("w.kzq"));
    speichereListe({x, y, z, w});
    start();
    ASSERT_TRUE(keindokument);
    EXPECT_EQ(dateiliste[0], y);
    EXPECT_TRUE(dateiliste[1].isEmpty());
    EXPECT_EQ(dateiliste[2], z);
    EXPECT_EQ(dateiliste[3], w);

    // Empty state: the separator is 105 and entry i has id 105 + i; the gap
    // takes no item but keeps the ids of the entries after it.
    ASSERT_NE(punkt(105), nullptr);
    EXPECT_TRUE(punkt(105)->separator);
    auto leer = letzteDateien(105);
    ASSERT_EQ(leer.size(), 3u);
    ASSERT_TRUE(leer.count(106) && leer.count(108) && leer.count(109));
    EXPECT_TRUE(leer[106].startsWith(QLatin1Char('&')) && leer[106].endsWith(QLatin1Char(' ') + y)) << leer[106].toStdString();
    EXPECT_TRUE(leer[108].startsWith(QLatin1Char('&')) && leer[108].endsWith(QLatin1Char(' ') + z)) << leer[108].toStdString();
    EXPECT_TRUE(leer[109].startsWith(QLatin1Char('&')) && leer[109].endsWith(QLatin1Char(' ') + w)) << leer[109].toStdString();
    for (const auto& [id, text] : leer)
        EXPECT_TRUE(punkt(id)->enabled) << id;

    // Choosing Y from the menu: it has gone, the box says so and nothing changes.
    std::optional<Box> box;
    boxantwort(box, 1);
    EXPECT_TRUE(hhauptfenster->triggerMenuItem(106));
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->titel, QStringLiteral("Fehler"));
    EXPECT_EQ(box->text.split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Datei"), y, QStringLiteral("existiert nicht !")}));
    EXPECT_TRUE(keindokument);
    EXPECT_EQ(hhauptfenster->menuBar().size(), 2u);
    EXPECT_EQ(hhauptfenster->title(), kProgrammname);

    // Choosing Z opens it without a question: the empty state ends.
    EXPECT_TRUE(hhauptfenster->triggerMenuItem(108));
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_FALSE(keindokument);
    hclientfenster->paintPending();
    EXPECT_EQ(dokumentname, z);
    EXPECT_EQ(kzqdateimuster, z);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("z.kzq"));
    ASSERT_EQ(hhauptfenster->menuBar().size(), 3u);
    ASSERT_NE(smarty->fenster(), nullptr) << "the toolbar comes with the document";

    // Z went to the top, the entries above it moved down; the gap stays.
    EXPECT_EQ(dateiliste[0], z);
    EXPECT_EQ(dateiliste[1], y);
    EXPECT_TRUE(dateiliste[2].isEmpty());
    EXPECT_EQ(dateiliste[3], w);
    // Document menu: 13 items, separator 114, entry i has id 114 + i.
    ASSERT_NE(punkt(114), nullptr);
    EXPECT_TRUE(punkt(114)->separator);
    auto voll = letzteDateien(114);
    ASSERT_EQ(voll.size(), 3u);
    ASSERT_TRUE(voll.count(115) && voll.count(116) && voll.count(118));
    EXPECT_TRUE(voll[115].endsWith(QLatin1Char(' ') + z)) << voll[115].toStdString();
    EXPECT_TRUE(voll[116].endsWith(QLatin1Char(' ') + y)) << voll[116].toStdString();
    EXPECT_TRUE(voll[118].endsWith(QLatin1Char(' ') + w)) << voll[118].toStdString();

    // The list the next run finds is the one the menu showed.
    programmende();
    platform::UserStore store(QStringLiteral("VRD-Software"), kProgrammname);
    EXPECT_EQ(store.readString(QStringLiteral("Kennung")), kProgrammname + QStringLiteral("#####"));
    EXPECT_EQ(store.readString(QStringLiteral("Datei1")), z);
    EXPECT_EQ(store.readString(QStringLiteral("Datei2")), y);
    EXPECT_EQ(store.readString(QStringLiteral("Datei3")), QString());
    EXPECT_EQ(store.readString(QStringLiteral("Datei4")), w);
}

TEST_F(MenuePruefung, ARecentFileChosenWithADocumentOpenReplacesItOrLeavesItWhole)
{
    const QString a = dokument(QStringLiteral("a.kzq"));
    const QString b = dokument(QStringLiteral("b.kzq"));
    speichereListe({b, a});
    start({a});
    ASSERT_FALSE(keindokument);
    EXPECT_EQ(dateiliste[0], a);
    EXPECT_EQ(dateiliste[1], b);
    ASSERT_TRUE(punkt(115) && punkt(116));
    EXPECT_TRUE(punkt(115)->text.endsWith(QLatin1Char(' ') + a));
    EXPECT_TRUE(punkt(116)->text.endsWith(QLatin1Char(' ') + b));

    // The second entry: a saved document is replaced without a question.
    EXPECT_TRUE(hhauptfenster->triggerMenuItem(116));
    EXPECT_EQ(platform::pendingResponders(), 0);
    hclientfenster->paintPending();
    EXPECT_EQ(dokumentname, b);
    EXPECT_EQ(kzqdateimuster, b);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("b.kzq"));
    EXPECT_TRUE(punkt(115)->text.endsWith(QLatin1Char(' ') + b)) << punkt(115)->text.toStdString();
    EXPECT_TRUE(punkt(116)->text.endsWith(QLatin1Char(' ') + a)) << punkt(116)->text.toStdString();

    // Cases where the chosen entry cannot be read: the open document, its
    // name, title and saved state stay as they were.
    const QByteArray vorher = dokumentbytes();
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        QString meldung; ///< start of the box's text
    };
    const Fall faelle[] = {
        {"gone", [&] { QFile::remove(a); }, QStringLiteral("Datei\n") + a + QStringLiteral("\nexistiert nicht")},
        {"not a document",
         [&] {
             QFile::remove(a);
             textdatei(QStringLiteral("a.kzq"), "Notizen zur Baustelle\r\nkein Dokument\r\n");
         },
         QStringLiteral("Datei nicht vom geeigneten Typ !")},
        {"a folder",
         [&] {
             QFile::remove(a);
             QDir().mkpath(a);
         },
         QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorbereiten();
        std::vector<Box> boxen;
        for (int i = 0; i < 3; ++i)
            platform::queueResponder([&boxen](platform::ModalRequest& r) {
                boxen.push_back({r.title, r.text, r.buttons});
                return 1;
            });
        EXPECT_TRUE(hhauptfenster->triggerMenuItem(116));
        platform::clearResponders();
        ASSERT_EQ(boxen.size(), 1u) << "one box says why";
        EXPECT_EQ(boxen[0].titel, QStringLiteral("Fehler"));
        if (!f.meldung.isEmpty())
            EXPECT_TRUE(boxen[0].text.startsWith(f.meldung)) << boxen[0].text.toStdString();
        hclientfenster->paintPending();
        EXPECT_FALSE(keindokument);
        EXPECT_EQ(dokumentname, b);
        EXPECT_EQ(hhauptfenster->title(), QStringLiteral("b.kzq"));
        EXPECT_TRUE(datengesichert);
        EXPECT_EQ(dokumentbytes(), vorher) << "the open document must stay whole";
        EXPECT_EQ(hhauptfenster->menuBar().size(), 3u);
    }
}

TEST_F(MenuePruefung, ARecentFileThatCannotBeReadLeavesTheEmptyStateWhole)
{
    start();
    QList<QByteArray> zeilen = dokumentbytes().split('\n');
    ASSERT_GT(zeilen.size(), 12);
    for (int i = 3; i < zeilen.size(); ++i)
        zeilen[i] = "kaputt\r";
    // (A folder in the list counts as gone: the start drops it.)
    const QStringList eintraege{textdatei(QStringLiteral("fremd.kzq"), "Notizen\r\n"),
                                textdatei(QStringLiteral("leer.kzq"), ""), textdatei(QStringLiteral("kaputt.kzq"), zeilen.join('\n'))};
    programmabbauen();
    speichereListe(eintraege);
    start();
    const QString name = dokumentname;
    for (int i = 0; i < eintraege.size(); ++i) {
        SCOPED_TRACE(eintraege[i].toStdString());
        ASSERT_TRUE(keindokument);
        const auto liste = dateiliste;
        int boxen = 0;
        for (int k = 0; k < 3; ++k)
            platform::queueResponder([&boxen](platform::ModalRequest&) {
                ++boxen;
                return 1;
            });
        EXPECT_TRUE(hhauptfenster->triggerMenuItem(106 + i));
        platform::clearResponders();
        EXPECT_EQ(boxen, 1) << "one box says why";
        hclientfenster->paintPending();
        EXPECT_TRUE(keindokument) << "nothing was read";
        EXPECT_EQ(dokumentname, name);
        EXPECT_EQ(hhauptfenster->title(), kProgrammname);
        EXPECT_EQ(hhauptfenster->menuBar().size(), 2u);
        EXPECT_EQ(smarty->fenster(), nullptr);
        EXPECT_EQ(dateiliste, liste);
        if (!keindokument)
            return; // the rest of the entries are not in the empty menu any more
    }
}

TEST_F(MenuePruefung, ARecentPathWithAnAmpersandShowsAsItIsAndOpens)
{
    const QString a = dokument(QStringLiteral("Müller & Söhne.kzq"));
    speichereListe({a});
    start();
    const platform::MenuItem* p = punkt(106);
    ASSERT_NE(p, nullptr);
    // What the menu shows: a single "&" marks the mnemonic, "&&" shows one "&".
    QString gezeigt;
    for (int i = 0; i < p->text.size(); ++i) {
        if (p->text[i] == QLatin1Char('&')) {
            if (i + 1 < p->text.size() && p->text[i + 1] == QLatin1Char('&'))
                gezeigt += QLatin1Char('&'), ++i;
            continue;
        }
        gezeigt += p->text[i];
    }
    EXPECT_EQ(gezeigt.toStdString(), (QStringLiteral("1 ") + a).toStdString())
        << "item text " << p->text.toStdString();
    EXPECT_TRUE(hhauptfenster->triggerMenuItem(106));
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_FALSE(keindokument);
    hclientfenster->paintPending();
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("Müller & Söhne.kzq"));
}

TEST_F(MenuePruefung, TwoFilesWhoseNamesDifferOnlyInCaseStayTwoEntries)
{
    // On this system "A.kzq" and "a.kzq" are two files; opening one must not
    // take the other out of the list.
    const QString gross = dokument(QStringLiteral("A.kzq"));
    const QString klein = dokument(QStringLiteral("a.kzq"));
    speichereListe({gross});
    start();
    antwort::dateiwaehlen(klein);
    hclientfenster->sendCommand(102);
    ASSERT_FALSE(keindokument);
    EXPECT_EQ(dateiliste[0].toStdString(), klein.toStdString());
    EXPECT_EQ(dateiliste[1].toStdString(), gross.toStdString());
    auto voll = letzteDateien(114);
    EXPECT_EQ(voll.size(), 2u);
}

TEST_F(MenuePruefung, ATenthDocumentPushesTheOldestOutOfTheMenu)
{
    QStringList neun;
    for (int i = 1; i <= 9; ++i)
        neun << dokument(QStringLiteral("d%1.kzq").arg(i));
    speichereListe(neun);
    const QString neu = dokument(QStringLiteral("neu.kzq"));
    start();
    auto leer = letzteDateien(105);
    ASSERT_EQ(leer.size(), 9u);
    EXPECT_EQ(leer.begin()->first, 106);
    EXPECT_EQ(leer.rbegin()->first, 114);
    EXPECT_TRUE(leer[114].endsWith(QLatin1Char(' ') + neun[8])) << leer[114].toStdString();

    antwort::dateiwaehlen(neu);
    EXPECT_TRUE(hhauptfenster->triggerMenuItem(102));
    ASSERT_FALSE(keindokument);
    auto voll = letzteDateien(114);
    ASSERT_EQ(voll.size(), 9u);
    EXPECT_EQ(voll.begin()->first, 115);
    EXPECT_EQ(voll.rbegin()->first, 123);
    EXPECT_TRUE(voll[115].endsWith(QLatin1Char(' ') + neu)) << voll[115].toStdString();
    for (int i = 1; i < 9; ++i)
        EXPECT_TRUE(voll[115 + i].endsWith(QLatin1Char(' ') + neun[i - 1])) << voll[115 + i].toStdString();
    for (const auto& [id, text] : voll)
        EXPECT_FALSE(text.endsWith(QLatin1Char(' ') + neun[8])) << "the oldest has dropped out";
    // The last entry of the full menu opens.
    EXPECT_TRUE(hhauptfenster->triggerMenuItem(123));
    EXPECT_EQ(dokumentname, neun[7]);
    EXPECT_TRUE(punkt(115)->text.endsWith(QLatin1Char(' ') + neun[7]));
}

TEST_F(MenuePruefung, LoadingOverUnsavedWorkAsksOnceAndACancelAnywhereKeepsTheWork)
{
    const QString a = dokument(QStringLiteral("a.kzq"));
    const QString b = dokument(QStringLiteral("b.kzq"));
    speichereListe({a, b});
    start({a});
    ASSERT_FALSE(keindokument);
    const QString frage1 = QStringLiteral("Aktuelle Profildaten noch nicht gesichert !");
    struct Fall {
        const char* name;
        int befehl;      ///< the menu item chosen
        int antwort;     ///< button of the question: 1 "ja", 2 "Abbruch", 0 Escape
        bool dateidialog; ///< a file dialog follows (cancelled)
    };
    const Fall faelle[] = {
        {"Laden, Abbruch", 102, 2, false},
        {"Laden, Escape", 102, 0, false},
        {"Laden, ja, file dialog cancelled", 102, 1, true},
        {"recent file, Abbruch", 116, 2, false},
        {"recent file, Escape", 116, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        datengesichert = false;
        const QByteArray arbeit = dokumentbytes();
        std::optional<Box> box;
        boxantwort(box, f.antwort);
        if (f.dateidialog)
            antwort::dateiwaehlen(QString());
        EXPECT_TRUE(hhauptfenster->triggerMenuItem(f.befehl));
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        ASSERT_TRUE(box.has_value());
        EXPECT_TRUE(box->text.startsWith(frage1)) << box->text.toStdString();
        EXPECT_EQ(dokumentname, a);
        EXPECT_FALSE(datengesichert);
        EXPECT_EQ(dokumentbytes(), arbeit);
        EXPECT_EQ(hhauptfenster->title(), QStringLiteral("a.kzq"));
        EXPECT_TRUE(punkt(115)->text.endsWith(QLatin1Char(' ') + a));
    }
    // "ja" to the recent file: the other document opens under its name.
    std::optional<Box> box;
    boxantwort(box, 1);
    EXPECT_TRUE(hhauptfenster->triggerMenuItem(116));
    EXPECT_EQ(platform::pendingResponders(), 0);
    hclientfenster->paintPending();
    EXPECT_EQ(dokumentname, b);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("b.kzq"));
}

// ---------------------------------------------------------------------------
// The document named on the command line

TEST_F(MenuePruefung, ACommandLineDocumentThatCannotBeReadLeavesTheEmptyProgramAsItWas)
{
    const QString da = dokument(QStringLiteral("da.kzq"));
    speichereListe({da});
    struct Fall {
        const char* name;
        QString pfad;
        int boxen; ///< most boxes it may show
    };
    QDir().mkpath(ordner + QStringLiteral("ordner.kzq"));
    const Fall faelle[] = {
        {"missing", ordner + QStringLiteral("fehlt.kzq"), 1},
        {"not a document", textdatei(QStringLiteral("fremd.kzq"), "Irgendein Text\r\n"), 1},
        {"empty file", textdatei(QStringLiteral("leer.kzq"), ""), 1},
        {"a folder", ordner + QStringLiteral("ordner.kzq"), 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        int gezeigt = 0;
        for (int i = 0; i < 3; ++i)
            platform::queueResponder([&gezeigt](platform::ModalRequest&) {
                ++gezeigt;
                return 1;
            });
        start({f.pfad});
        platform::clearResponders();
        EXPECT_LE(gezeigt, f.boxen);
        EXPECT_TRUE(keindokument);
        EXPECT_EQ(hhauptfenster->title(), kProgrammname);
        EXPECT_EQ(hhauptfenster->statusText(1), kLeerstatustext);
        ASSERT_EQ(hhauptfenster->menuBar().size(), 2u);
        EXPECT_EQ(ids(1), (std::vector<int>{201, 202, 203}));
        EXPECT_EQ(smarty->fenster(), nullptr);
        EXPECT_EQ(dateiliste[0], da) << "a file that was not read does not enter the list";
        EXPECT_NE(dokumentname, f.pfad);
        auto leer = letzteDateien(105);
        ASSERT_EQ(leer.size(), 1u);
        EXPECT_TRUE(leer.begin()->second.endsWith(QLatin1Char(' ') + da));
        // The empty program still works: "Neu" makes a document.
        hclientfenster->sendCommand(101);
        EXPECT_FALSE(keindokument);
        programmabbauen();
    }
}

TEST_F(MenuePruefung, ACommandLineDocumentOpensWithTheDocumentMenuAndGoesToTheTopOfTheList)
{
    const QString a = dokument(QStringLiteral("a.kzq"));
    const QString b = dokument(QStringLiteral("b.kzq"));
    const QString c = dokument(QStringLiteral("c.kzq"));
    speichereListe({a, b, c});
    start({c});
    ASSERT_FALSE(keindokument);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("c.kzq"));
    EXPECT_TRUE(hhauptfenster->statusText(1).isEmpty()) << hhauptfenster->statusText(1).toStdString();
    ASSERT_EQ(hhauptfenster->menuBar().size(), 3u);
    EXPECT_EQ(hhauptfenster->menuBar()[0].title, QStringLiteral("&Datei"));
    ASSERT_FALSE(ids(2).empty());
    EXPECT_EQ(ids(2).front(), 301);
    EXPECT_NE(smarty->fenster(), nullptr);
    auto voll = letzteDateien(114);
    ASSERT_EQ(voll.size(), 3u);
    EXPECT_TRUE(voll[115].endsWith(QLatin1Char(' ') + c)) << voll[115].toStdString();
    EXPECT_TRUE(voll[116].endsWith(QLatin1Char(' ') + a)) << voll[116].toStdString();
    EXPECT_TRUE(voll[117].endsWith(QLatin1Char(' ') + b)) << voll[117].toStdString();
    // Ctrl+N and Ctrl+O belong to the empty state only.
    aufzeichnen();
    platform::keyState().set(platform::VK_CONTROL, true);
    hclientfenster->sendKeyDown('N');
    hclientfenster->sendKeyDown('O');
    platform::keyState().set(platform::VK_CONTROL, false);
    EXPECT_TRUE(angekommen.empty()) << angekommen.front();
    EXPECT_EQ(dokumentname, c);
}

TEST_F(MenuePruefung, ARelativeCommandLinePathEntersTheListAsAPathThatWorksFromElsewhere)
{
    dokument(QStringLiteral("rel.kzq"));
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ordner));
    start({QStringLiteral("rel.kzq")});
    QDir::setCurrent(vorher);
    ASSERT_FALSE(keindokument);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("rel.kzq"));
    EXPECT_TRUE(QFileInfo(dateiliste[0]).isAbsolute()) << dateiliste[0].toStdString();
    EXPECT_EQ(QFileInfo(dateiliste[0]).canonicalFilePath(), QFileInfo(ordner + QStringLiteral("rel.kzq")).canonicalFilePath());
    // The next run, started elsewhere, finds it in the menu and opens it.
    programmende();
    programmabbauen();
    start();
    auto leer = letzteDateien(105);
    ASSERT_EQ(leer.size(), 1u) << "the entry survived the start in another folder";
    EXPECT_TRUE(hhauptfenster->triggerMenuItem(106));
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_FALSE(keindokument);
}

// ---------------------------------------------------------------------------
// Commands of the empty state

TEST_F(MenuePruefung, CtrlOInTheEmptyStateLoadsOrStaysEmptyWhenTheDialogIsCancelled)
{
    const QString a = dokument(QStringLiteral("a.kzq"));
    start();
    platform::keyState().set(platform::VK_CONTROL, true);
    antwort::dateiwaehlen(QString());
    hclientfenster->sendKeyDown('O');
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_TRUE(keindokument);
    EXPECT_EQ(hhauptfenster->menuBar().size(), 2u);
    EXPECT_EQ(smarty->fenster(), nullptr);

    antwort::dateiwaehlen(a);
    hclientfenster->sendKeyDown('O');
    platform::keyState().set(platform::VK_CONTROL, false);
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_FALSE(keindokument);
    hclientfenster->paintPending();
    EXPECT_EQ(dokumentname, a);
    EXPECT_EQ(dateiliste[0], a);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("a.kzq"));
    EXPECT_EQ(hhauptfenster->menuBar().size(), 3u);
    EXPECT_TRUE(punkt(115) && punkt(115)->text.endsWith(QLatin1Char(' ') + a));
    EXPECT_NE(smarty->fenster(), nullptr);
}

TEST_F(MenuePruefung, IdsTheEmptyStateDoesNotKnowDoNothing)
{
    const QString a = dokument(QStringLiteral("a.kzq"));
    speichereListe({a});
    start();
    const auto menu = hhauptfenster->menuBar();
    const QString name = dokumentname;
    // 103 and 105 are separators here; 110 .. 123 and the document's commands
    // have no meaning without a document; 115 is no recent file here.
    for (int id : {0, 100, 103, 105, 107, 110, 111, 113, 115, 116, 204, 301, 302, 403, 801, 2001, 9997, 9998,
                   9999, -1, 100000}) {
        SCOPED_TRACE(id);
        hclientfenster->sendCommand(id); // a box or dialog here fails the test
        EXPECT_TRUE(keindokument);
        EXPECT_TRUE(hhauptfenster->isVisible());
        EXPECT_EQ(dokumentname, name);
    }
    hclientfenster->paintPending();
    EXPECT_EQ(hhauptfenster->title(), kProgrammname);
    ASSERT_EQ(hhauptfenster->menuBar().size(), menu.size());
    EXPECT_EQ(ids(0), (std::vector<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(dateiliste[0], a);
    // The wheel does nothing either.
    const double zoom = bildzoom;
    clientnachricht(2052, 120);
    clientnachricht(2052, -120);
    EXPECT_EQ(bildzoom, zoom);
    // "Beenden" ends at once, without a question.
    hclientfenster->sendCommand(104);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_FALSE(hhauptfenster->isVisible());
}

// ---------------------------------------------------------------------------
// The exit question

TEST_F(MenuePruefung, TheExitQuestionWithUnsavedWorkAndItsThreeAnswers)
{
    struct Fall {
        const char* name;
        bool schliessen; ///< the window's close box, else "Beenden" (113)
        int antwort;     ///< 1 "ja", 2 "nein", 0 Escape
        bool endet;
    };
    const Fall faelle[] = {
        {"Beenden, ja", false, 1, true},   {"Beenden, nein", false, 2, false},
        {"Beenden, Escape", false, 0, false}, {"close box, ja", true, 1, true},
        {"close box, nein", true, 2, false},  {"close box, Escape", true, 0, false},
    };
    const QString a = dokument(QStringLiteral("a.kzq"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        start({a});
        ASSERT_FALSE(keindokument);
        datengesichert = false;
        const QByteArray arbeit = dokumentbytes();
        std::optional<Box> box;
        boxantwort(box, f.antwort);
        if (f.schliessen)
            EXPECT_EQ(hhauptfenster->requestClose(), f.endet);
        else
            EXPECT_TRUE(hhauptfenster->triggerMenuItem(113));
        EXPECT_EQ(platform::pendingResponders(), 0);
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->titel, QStringLiteral("Bestätigen"));
        EXPECT_EQ(box->text, QStringLiteral("Profildaten noch nicht gesichert !\nWollen Sie wirklich abbrechen ?"));
        EXPECT_EQ(box->knoepfe, (QStringList{QStringLiteral("ja      "), QStringLiteral("nein    ")}));
        EXPECT_EQ(hhauptfenster->isVisible(), !f.endet);
        if (!f.endet) {
            EXPECT_FALSE(datengesichert);
            EXPECT_EQ(dokumentbytes(), arbeit) << "the unsaved work is still there";
            EXPECT_EQ(dokumentname, a);
        }
        programmabbauen();
    }
}

// ---------------------------------------------------------------------------
// Commands with a document: which end the selection and which keep it

TEST_F(MenuePruefung, EditCommandsAndTheZoomCommandsKeepTheSelectionOthersEndIt)
{
    start({dokument(QStringLiteral("a.kzq"))});
    ASSERT_FALSE(keindokument);
    aufzeichnen();
    // Nothing selected after the load: nothing to cut, copy, delete or move.
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_FALSE(auswahl().istwasselektiert());
    for (int id : {203, 204, 206, 207})
        EXPECT_TRUE(punkt(id) && !punkt(id)->enabled) << id;
    auswahl().allesmarkieren();
    ASSERT_TRUE(auswahl().istwasselektiert()) << "the demo has objects to select";

    const int behalten[] = {201, 202, 203, 204, 205, 206, 207, 208, 2011, 2012, 2013, 2014, 9997, 9998, 9999};
    for (int id : behalten) {
        auswahl().allesmarkieren();
        hclientfenster->sendCommand(id);
        EXPECT_TRUE(auswahl().istwasselektiert()) << "command " << id << " must keep the selection";
    }
    const int beenden[] = {101, 102, 109, 110, 111, 200, 209, 210, 301, 302, 305, 403, 501, 601, 701, 801, 2001,
                           2003, 2010, 106, 708};
    for (int id : beenden) {
        auswahl().allesmarkieren();
        hclientfenster->sendCommand(id);
        EXPECT_FALSE(auswahl().istwasselektiert()) << "command " << id << " must end the selection";
    }
    // The Edit items follow: cut, copy, delete and move are offered while
    // something is selected and greyed as soon as a command ends the selection.
    auswahl().allesmarkieren();
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    for (int id : {203, 204, 206, 207})
        EXPECT_TRUE(punkt(id) && punkt(id)->enabled) << id;
    hclientfenster->sendCommand(2001);
    for (int id : {203, 204, 206, 207})
        EXPECT_TRUE(punkt(id) && !punkt(id)->enabled) << id;
    angekommen.pop_back();

    // Every command above reached its own row (301 and 302 as 403 and 807);
    // ids without a row reached none.
    std::vector<int> erwartet;
    for (int id : behalten)
        if (id != 2011)
            erwartet.push_back(id);
    for (int id : beenden) {
        if (id == 200 || id == 106 || id == 708)
            continue;
        erwartet.push_back(id == 301 ? 403 : id == 302 ? 807 : id);
    }
    EXPECT_EQ(angekommen, erwartet);
}

TEST_F(MenuePruefung, TheInfoMenuWithoutATranslationTableOffersOnlyTheZoomDialog)
{
    // A data folder with the stroke fonts and no translation table.
    const QString daten = platform::newTestFolder();
    for (const char* name : {"STANDARD.STZ", "Boden.stz"})
        QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/data/") + QLatin1String(name), daten + QLatin1String(name));
    platform::setDataFolderForTests(daten);
    start({dokument(QStringLiteral("a.kzq"))});
    ASSERT_FALSE(keindokument);
    ASSERT_EQ(hhauptfenster->menuBar().size(), 3u);
    EXPECT_EQ(hhauptfenster->menuBar()[2].title, QStringLiteral("&Info"));
    EXPECT_EQ(ids(2), (std::vector<int>{301}));
    EXPECT_EQ(punkt(301)->text.trimmed(), QStringLiteral("&Aktualisieren"));
    // The language settings sent anyway show nothing (a box would fail here).
    hclientfenster->sendCommand(302);
    hclientfenster->sendCommand(807);
    EXPECT_EQ(ids(2), (std::vector<int>{301}));
    // "Aktualisieren" opens the zoom dialog; Escape leaves the zoom as it was.
    const double zoom = bildzoom;
    int dialoge = 0;
    platform::queueResponder([&dialoge](platform::ModalRequest& r) {
        ++dialoge;
        if (r.kind == platform::ModalKind::TemplateDialog && r.object)
            static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
        return 0;
    });
    EXPECT_TRUE(hhauptfenster->triggerMenuItem(301));
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(bildzoom, zoom);
}

// ---------------------------------------------------------------------------
// The toolbar

TEST_F(MenuePruefung, TheToolbarOffersLoadPrintOutputResetAndZoomInThisOrder)
{
    start({dokument(QStringLiteral("a.kzq"))});
    ASSERT_FALSE(keindokument);
    ASSERT_NE(smarty->fenster(), nullptr);
    aufzeichnen();
    // 0 stands for the button that sends no command but resets the view.
    std::vector<int> gesendet;
    for (int nr = 1; nr <= smarty->anzikons; ++nr) {
        smarty->aktivierebutton(nr, true);
        hori = 77;
        verti = 33;
        const size_t vorher = angekommen.size();
        smarty->fenster()->simulateClick(nr, true);
        if (angekommen.size() > vorher) {
            EXPECT_EQ(angekommen.size(), vorher + 1) << "button " << nr;
            gesendet.push_back(angekommen.back());
        } else if (hori == 0 && verti == 0)
            gesendet.push_back(0);
        else
            gesendet.push_back(-nr);
    }
    // The six commands of the bar, each on one button, in the bar's order.
    std::vector<int> sechs;
    for (int c : gesendet)
        if (c == 102 || c == 111 || c == 110 || c == 0 || c == 9997 || c == 9998)
            sechs.push_back(c);
    EXPECT_EQ(sechs, (std::vector<int>{102, 111, 110, 0, 9997, 9998}));
    for (int c : gesendet)
        EXPECT_GE(c, 0) << "button " << -c << " does nothing";
}

TEST_F(MenuePruefung, TheToolbarsLoadButtonAsksBeforeUnsavedWorkIsReplaced)
{
    const QString a = dokument(QStringLiteral("a.kzq"));
    const QString b = dokument(QStringLiteral("b.kzq"));
    start({a});
    ASSERT_NE(smarty->fenster(), nullptr);
    datengesichert = false;
    const QByteArray arbeit = dokumentbytes();
    int laden = 0;
    for (int nr = 1; nr <= smarty->anzikons && !laden; ++nr)
        if (smarty->fenster()->controlTooltip(nr).contains(QStringLiteral("Laden"), Qt::CaseInsensitive))
            laden = nr;
    ASSERT_NE(laden, 0);
    // "Abbruch" keeps the work; the file dialog does not come.
    std::optional<Box> box;
    boxantwort(box, 2);
    smarty->fenster()->simulateClick(laden, true);
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(box->text.split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Aktuelle Profildaten noch nicht gesichert !"),
                           QStringLiteral("Wollen Sie dennoch eine neue Datei einlesen ?")}));
    EXPECT_EQ(dokumentname, a);
    EXPECT_EQ(dokumentbytes(), arbeit);
    EXPECT_FALSE(datengesichert);
    // "ja", then the file: the other document is open under its name.
    boxantwort(box, 1);
    antwort::dateiwaehlen(b);
    smarty->fenster()->simulateClick(laden, true);
    EXPECT_EQ(platform::pendingResponders(), 0);
    hclientfenster->paintPending();
    EXPECT_EQ(dokumentname, b);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("b.kzq"));
    EXPECT_EQ(dateiliste[0], b);
    EXPECT_TRUE(punkt(115) && punkt(115)->text.endsWith(QLatin1Char(' ') + b));
}

// ---------------------------------------------------------------------------
// The title bar

TEST_F(MenuePruefung, TheTitleFollowsTheDocumentsFileName)
{
    start();
    EXPECT_EQ(hhauptfenster->title(), kProgrammname);
    hclientfenster->sendCommand(101);
    hclientfenster->paintPending();
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("Noname0.kzq"));
    // Saving under a name with blanks and umlauts shows that name at once.
    const QString pfad = ordner + QStringLiteral("Bohrungen Süd 2.kzq");
    antwort::dateiwaehlen(pfad);
    hclientfenster->sendCommand(105);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("Bohrungen Süd 2.kzq"));
    EXPECT_TRUE(punkt(115) && punkt(115)->text.endsWith(QLatin1Char(' ') + pfad));
    hclientfenster->paintPending();
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("Bohrungen Süd 2.kzq"));
    // A Save As whose dialog is cancelled changes neither.
    antwort::dateiwaehlen(QString());
    hclientfenster->sendCommand(105);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(dokumentname, pfad);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("Bohrungen Süd 2.kzq"));
    // "Neu" (sent although greyed) keeps the document's name.
    hclientfenster->sendCommand(101);
    hclientfenster->paintPending();
    EXPECT_EQ(dokumentname, pfad);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("Bohrungen Süd 2.kzq"));
}

} // namespace
