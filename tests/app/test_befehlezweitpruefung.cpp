// The commands as the user sends them from the menus, the toolbar and the
// keys, once more from the user's side: the empty state's commands and what
// they leave behind (the menu bar, the title, the recent files), the
// document's file commands with their cancel and failure paths, the editor
// switches, and the commands that take an undo step and how undo takes
// them back.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "dialogs/smarty.h"
#include "graphics/schriften.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/toolbar.h"
#include "platform/userstore.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

class BefehleZweit : public ::testing::Test
{
  protected:
    void SetUp() override { platform::setConfigFolderForTests(platform::newTestFolder()); }
    void TearDown() override
    {
        for (auto& [id, op] : gesichert)
            befehlersetzen(id, op);
        gesichert.clear();
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        platform::keyState().clear();
        programmabbauen();
    }
    void start()
    {
        programmstarten({});
        hclientfenster->paintPending();
    }
    /// A copy of the demo document under `name` in a folder of its own.
    QString demokopie(const QString& name = QStringLiteral("demo.kzq"))
    {
        const QString pfad = platform::newTestFolder() + name;
        QFile::remove(pfad);
        EXPECT_TRUE(QFile::copy(kDemo, pfad));
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
        return pfad;
    }
    /// The recent-file list as the next start reads it.
    void speichereListe(const QStringList& eintraege)
    {
        platform::UserStore store(QStringLiteral("VRD-Software"), kProgrammname);
        store.writeString(QStringLiteral("Kennung"), kProgrammname + QStringLiteral("#####"));
        for (int i = 0; i < eintraege.size(); ++i)
            store.writeString(QStringLiteral("Datei") + QString::number(i + 1), eintraege[i]);
    }
    /// Opens `pfad` with the load command.
    void laden(const QString& pfad)
    {
        antwort::dateiwaehlen(pfad);
        hclientfenster->sendCommand(102);
        ASSERT_EQ(platform::pendingResponders(), 0);
        ASSERT_FALSE(keindokument);
        hclientfenster->paintPending();
    }
    const platform::MenuItem* punkt(int id)
    {
        for (const auto& p : hhauptfenster->menuBar())
            for (const auto& item : p.items)
                if (item.id == id)
                    return &item;
        return nullptr;
    }
    QString punkttext(int id)
    {
        const platform::MenuItem* p = punkt(id);
        return p ? p->text : QString();
    }
    /// The document as its file would hold it, after the paint that follows.
    QByteArray stand()
    {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        return dokumentbytes();
    }
    /// An editing step the user makes: the sheet format dialog with a
    /// height of the user's own.
    void blatthoeheaendern(double hoehe)
    {
        platform::queueResponder([hoehe](platform::ModalRequest& r) {
            auto& d = antwort::fenster(r);
            const int box = antwort::steuerung(d, QStringLiteral("selbstdefiniert [mm]:"));
            if (!d.isChecked(box))
                d.click(box);
            EXPECT_TRUE(d.typeText(box + 1, QString::number(hoehe, 'f', 2)));
            d.click(steuerelement(d, QStringLiteral("&OK")));
            return 0;
        });
        hclientfenster->sendCommand(318);
        ASSERT_EQ(platform::pendingResponders(), 0);
    }
    void aufzeichnen(std::initializer_list<int> ids)
    {
        for (int id : ids)
            gesichert[id] = befehlersetzen(id, [this, id] { angekommen.push_back(id); });
    }

    std::map<int, std::function<void()>> gesichert;
    std::vector<int> angekommen;
};

// ---------------------------------------------------------------------------
// The empty state

using BefehleZweitLeer = BefehleZweit;

// Only "&Datei" and "&Info" exist without a document: every other id, from
// the document's menu, its "&Info" items, the editors or the zoom buttons,
// does nothing at all - no box, no dialog, no document.
TEST_F(BefehleZweitLeer, DocumentCommandsDoNothingWithoutADocument)
{
    start();
    const QString name = dokumentname;
    const QString titel = hhauptfenster->title();
    for (int id : {103, 105, 107, 109, 110, 111, 113, 115, 199, 203, 204, 205, 301, 302, 304, 318, 406, 407, 503,
                   801, 802, 807, 2002, 9997, 9998, 9999}) {
        SCOPED_TRACE(id);
        const int piepser = platform::beepCount();
        hclientfenster->sendCommand(id); // a box or dialog would fail here
        EXPECT_TRUE(keindokument);
        EXPECT_EQ(hhauptfenster->menuBar().size(), 2u);
        EXPECT_EQ(dokumentname, name);
        EXPECT_EQ(hhauptfenster->title(), titel);
        EXPECT_EQ(platform::beepCount(), piepser);
    }
    EXPECT_TRUE(hhauptfenster->isVisible());
}

TEST_F(BefehleZweitLeer, ExitEndsAtOnceWithoutAQuestion)
{
    start();
    hclientfenster->sendCommand(104); // a question would fail here
    EXPECT_FALSE(hhauptfenster->isVisible());
}

// A load cancelled in the file dialog, a file of the wrong kind and a
// damaged file: the program stays empty with its menus, its name and its
// recent files.
TEST_F(BefehleZweitLeer, LoadThatFailsLeavesTheEmptyState)
{
    const QString ordner = platform::newTestFolder();
    const QString fremd = ordner + QStringLiteral("fremd.kzq");
    {
        QFile f(fremd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Einkaufszettel\r\nBrot\r\n");
    }
    const QString kaputt = ordner + QStringLiteral("kaputt.kzq");
    {
        QFile quelle(kDemo);
        ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
        QByteArray b = quelle.readAll();
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b.left(b.indexOf("\r\n", b.size() / 3))); // ends a third of the way in
    }
    const QString alt = demokopie();
    speichereListe({alt});
    start();
    const QString name = dokumentname;
    struct Fall {
        const char* name;
        QString datei;
        bool meldung;
    };
    for (const Fall& f : {Fall{"cancelled", QString(), false}, Fall{"foreign file", fremd, true},
                          Fall{"damaged file", kaputt, true}}) {
        SCOPED_TRACE(f.name);
        Protokoll p;
        dateiwahl(&p, f.datei);
        if (f.meldung)
            antworten(&p, QString());
        hclientfenster->sendCommand(102);
        hclientfenster->paintPending();
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
        if (f.meldung) {
            ASSERT_EQ(p.size(), 2u) << verlauf(p);
            EXPECT_EQ(p[1].titel, QStringLiteral("Fehler")) << p[1].alles();
        }
        EXPECT_TRUE(keindokument);
        EXPECT_EQ(hhauptfenster->menuBar().size(), 2u);
        EXPECT_EQ(dokumentname, name);
        EXPECT_EQ(dateiliste[0], alt);
        EXPECT_EQ(punkttext(106), QStringLiteral("&1 ") + alt);
        EXPECT_EQ(punkt(107), nullptr);
    }
    // The foreign file says why.
    Protokoll p;
    dateiwahl(&p, fremd);
    antworten(&p, QString());
    hclientfenster->sendCommand(102);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Datei nicht vom geeigneten Typ !"))) << p[1].alles();
}

// The second recent file opens the document: the document's menu bar, the
// file's name in the title, and the file first in the recent list, which
// now starts at 115.
TEST_F(BefehleZweitLeer, RecentFileOpensTheDocumentAndMovesToTheTop)
{
    const QString a = demokopie(QStringLiteral("erste.kzq"));
    const QString b = demokopie(QStringLiteral("zweite.kzq"));
    speichereListe({a, b});
    start();
    ASSERT_EQ(punkttext(107), QStringLiteral("&2 ") + b);
    hclientfenster->sendCommand(107); // no question: nothing is unsaved
    hclientfenster->paintPending();
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_FALSE(keindokument);
    EXPECT_EQ(dokumentname, b);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("zweite.kzq"));
    ASSERT_EQ(hhauptfenster->menuBar().size(), 3u);
    EXPECT_EQ(punkttext(115), QStringLiteral("&1 ") + b);
    EXPECT_EQ(punkttext(116), QStringLiteral("&2 ") + a);
    ASSERT_NE(smarty->fenster(), nullptr) << "the toolbar comes with the document";

    // The open dialog now starts at the file just opened.
    QString vorschlag;
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        vorschlag = static_cast<platform::FileDialogRequest*>(r.object)->fileText;
        return 0;
    });
    const QByteArray vorher = stand();
    hclientfenster->sendCommand(102);
    EXPECT_TRUE(QFileInfo(vorschlag).absolutePath() == QFileInfo(b).absolutePath() ||
                vorschlag.startsWith(QFileInfo(b).absolutePath()))
        << vorschlag.toStdString();
    EXPECT_EQ(stand(), vorher) << "a cancelled load changes nothing";
    EXPECT_EQ(dokumentname, b);
}

// "Neu" of the empty state names the document "Noname" plus the first free
// number in the document folder: a second program run beside a saved
// Noname0 gets Noname1.
TEST_F(BefehleZweitLeer, NewTakesTheFirstFreeNonameOfTheFolder)
{
    start();
    hclientfenster->sendCommand(101);
    ASSERT_FALSE(keindokument);
    const QString erster = dokumentname;
    ASSERT_TRUE(erster.endsWith(QStringLiteral("Noname0.kzq"))) << erster.toStdString();
    // Save: the file does not exist yet, so the save dialog asks; take
    // the Noname file it proposes.
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{erster};
        return 1;
    });
    hclientfenster->sendCommand(104);
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_TRUE(QFile::exists(erster));
    programmabbauen();
    start();
    hclientfenster->sendCommand(101);
    EXPECT_EQ(QFileInfo(dokumentname).fileName(), QStringLiteral("Noname1.kzq"));
    EXPECT_EQ(QFileInfo(dokumentname).absolutePath(), QFileInfo(erster).absolutePath());
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("Noname1.kzq"));
    QFile::remove(erster);
}

// ---------------------------------------------------------------------------
// File commands with a document

using BefehleZweitDatei = BefehleZweit;

// "Neu" with a loaded, edited document asks nothing, keeps the document's
// name and title, empties its profiles and probings and marks it saved; the
// document-wide settings such as the sheet height stay.
TEST_F(BefehleZweitDatei, NewOnALoadedDocumentEmptiesItAndKeepsItsName)
{
    const QString pfad = demokopie();
    start();
    laden(pfad);
    ASSERT_GT(anzbohrprofile, 0);
    ASSERT_GT(anzrammsondierungen, 0);
    blatthoeheaendern(500);
    ASSERT_FALSE(datengesichert);
    hclientfenster->sendCommand(101);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(dokumentname, pfad);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("demo.kzq"));
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(anzrammsondierungen, 0);
    EXPECT_EQ(blatthoehe, 500.0);
    // Saving the new document writes it under the kept name.
    hclientfenster->sendCommand(104);
    hclientfenster->sendCommand(101); // nothing to lose: no question
    laden(pfad);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(blatthoehe, 500.0);
}

// A recent file while the document holds unsaved work: the question comes
// first; "Abbruch" keeps everything, "ja" opens the file.
TEST_F(BefehleZweitDatei, RecentFileOverUnsavedWorkAsksFirst)
{
    const QString pfad = demokopie();
    const QString andere = demokopie(QStringLiteral("andere.kzq"));
    speichereListe({andere});
    start();
    laden(pfad);
    ASSERT_EQ(punkttext(116), QStringLiteral("&2 ") + andere);
    blatthoeheaendern(500);
    const QByteArray bearbeitet = stand();

    Protokoll p;
    antworten(&p, QStringLiteral("Abbruch"));
    hclientfenster->sendCommand(116);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Aktuelle Profildaten noch nicht gesichert !"))) << p[0].alles();
    EXPECT_EQ(stand(), bearbeitet);
    EXPECT_EQ(dokumentname, pfad);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("demo.kzq"));
    EXPECT_EQ(dateiliste[0], pfad);
    EXPECT_EQ(dateiliste[1], andere);

    antworten(nullptr, QStringLiteral("ja"));
    hclientfenster->sendCommand(116);
    EXPECT_EQ(dokumentname, andere);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("andere.kzq"));
    EXPECT_EQ(punkttext(115), QStringLiteral("&1 ") + andere);
    EXPECT_EQ(punkttext(116), QStringLiteral("&2 ") + pfad);
    EXPECT_NE(stand(), bearbeitet);
}

// A recent file that has gone while a document is open: the reader says so,
// and the document keeps its contents and its name.
TEST_F(BefehleZweitDatei, MissingRecentFileKeepsTheOpenDocumentAndItsName)
{
    const QString pfad = demokopie();
    const QString weg = demokopie(QStringLiteral("weg.kzq"));
    speichereListe({weg});
    start();
    laden(pfad);
    ASSERT_EQ(punkttext(116), QStringLiteral("&2 ") + weg);
    ASSERT_TRUE(QFile::remove(weg));
    const QByteArray vorher = stand();
    Protokoll p;
    antworten(&p, QString());
    hclientfenster->sendCommand(116);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(p[0].texte.mid(0, 3), (QStringList{QStringLiteral("Datei"), weg, QStringLiteral("existiert nicht!")}))
        << p[0].alles();
    EXPECT_EQ(dokumentname, pfad);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("demo.kzq"));
    EXPECT_EQ(stand(), vorher);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(dateiliste[0], pfad);
}

// "Speichern unter": the title, the recent list and the saved state follow
// the new file; a cancelled dialog leaves all of it, and the old file is
// untouched either way.
TEST_F(BefehleZweitDatei, SaveAsRenamesTheDocumentEverywhereAndCancelLeavesIt)
{
    const QString pfad = demokopie();
    start();
    laden(pfad);
    blatthoeheaendern(500);
    const QByteArray alteDatei = [&] {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();

    dateiwahl(nullptr, QString());
    hclientfenster->sendCommand(105);
    EXPECT_EQ(dokumentname, pfad);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("demo.kzq"));

    const QString neu = platform::newTestFolder() + QStringLiteral("kopie.kzq");
    Protokoll p;
    dateiwahl(&p, neu);
    hclientfenster->sendCommand(105);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].vorschlag, QStringLiteral("demo.kzq"));
    ASSERT_TRUE(QFile::exists(neu));
    EXPECT_EQ(dokumentname, neu);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("kopie.kzq"));
    EXPECT_EQ(punkttext(115), QStringLiteral("&1 ") + neu);
    EXPECT_EQ(punkttext(116), QStringLiteral("&2 ") + pfad);
    QFile alt(pfad);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), alteDatei);

    // What was saved comes back as it was.
    const QByteArray gespeichert = stand();
    hclientfenster->sendCommand(101);
    laden(neu);
    EXPECT_EQ(stand(), gespeichert);
}

// "&Hinzuladen" keeps the name, leaves the document unsaved, and one undo
// gives back the document as it was before.
TEST_F(BefehleZweitDatei, AppendIsOneUndoStepAndKeepsTheName)
{
    const QString pfad = demokopie();
    const QString zweite = demokopie(QStringLiteral("zweite.kzq"));
    start();
    laden(pfad);
    const QByteArray vorher = stand();
    Protokoll p;
    dateiwahl(&p, zweite);
    hclientfenster->sendCommand(103);
    platform::clearResponders();
    const QByteArray danach = stand();
    ASSERT_NE(danach, vorher) << verlauf(p);
    EXPECT_EQ(dokumentname, pfad);
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("demo.kzq"));
    EXPECT_FALSE(datengesichert);

    hclientfenster->sendCommand(201);
    EXPECT_EQ(stand(), vorher);
    hclientfenster->sendCommand(202);
    EXPECT_EQ(stand(), danach);
}

// ---------------------------------------------------------------------------
// Editors, the font and the edit commands

using BefehleZweitSchalter = BefehleZweit;

// The drawing editor and the title-block editor are never on together:
// switching one on switches the other off, and the same command again
// switches its editor off.
TEST_F(BefehleZweitSchalter, DrawingAndTitleBlockEditorsTakeTurns)
{
    start();
    hclientfenster->sendCommand(101);
    ASSERT_NE(mincad, nullptr);
    ASSERT_NE(kopfcad, nullptr);
    struct Schritt {
        int befehl;
        bool zeichnung, kopf;
    };
    const Schritt schritte[] = {
        {406, true, false}, {407, false, true}, {406, true, false}, {406, false, false},
        {407, false, true}, {407, false, false},
    };
    int n = 0;
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(testing::Message() << "step " << ++n << " command " << s.befehl);
        hclientfenster->sendCommand(s.befehl);
        hclientfenster->paintPending();
        EXPECT_EQ(mincad->aktiv(), s.zeichnung);
        EXPECT_EQ(kopfcad->aktiv(), s.kopf);
    }
}

// The font of the Windows texts: a changed font is one undo step that undo
// takes back; the same font again leaves no undo step.
TEST_F(BefehleZweitSchalter, FontCommandIsAnUndoStepOnlyWhenTheFontChanged)
{
    const QString pfad = demokopie();
    start();
    laden(pfad);
    const QString alt = schriftarten[0]->faceName;
    const QString anders = alt == QStringLiteral("Liberation Serif") ? QStringLiteral("Liberation Sans")
                                                                     : QStringLiteral("Liberation Serif");
    const int undos = rueckgaengig->anzahlundo();

    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FontDialog);
        return 1; // OK, nothing chosen
    });
    hclientfenster->sendCommand(503);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_FALSE(rueckgaengig->undogeht());

    platform::queueResponder([anders](platform::ModalRequest& r) {
        static_cast<platform::LogFont*>(r.object)->faceName = anders;
        return 1;
    });
    hclientfenster->sendCommand(503);
    ASSERT_EQ(schriftarten[0]->faceName, anders);
    EXPECT_TRUE(rueckgaengig->undogeht());
    hclientfenster->sendCommand(201);
    EXPECT_EQ(schriftarten[0]->faceName, alt);
}

// Select all and cut empties the sheet of its objects; undo brings them
// back, and paste after undo gives them a second time.
TEST_F(BefehleZweitSchalter, CutIsUndoneAndPasteIsAnUndoStepOfItsOwn)
{
    const QString pfad = demokopie();
    start();
    laden(pfad);
    const QByteArray vorher = stand();
    hclientfenster->sendCommand(208);
    hclientfenster->sendCommand(203);
    platform::clearResponders();
    const QByteArray ausgeschnitten = stand();
    ASSERT_NE(ausgeschnitten, vorher) << "the cut took the selected objects away";
    EXPECT_FALSE(datengesichert);

    hclientfenster->sendCommand(201);
    EXPECT_EQ(stand(), vorher);
    hclientfenster->sendCommand(205);
    platform::clearResponders();
    const QByteArray eingefuegt = stand();
    EXPECT_NE(eingefuegt, vorher);
    hclientfenster->sendCommand(201);
    EXPECT_EQ(stand(), vorher) << "undo takes back the paste alone";
}

// The selection made by "select all" lasts through the edit commands and
// their variants and the zoom commands, but any other command, even one
// that does nothing, ends it first: a cut after it cuts nothing.
TEST_F(BefehleZweitSchalter, OtherCommandsEndTheSelectionTheCutVariantKeepsIt)
{
    const QString pfad = demokopie();
    start();
    laden(pfad);
    const QByteArray vorher = stand();
    hclientfenster->sendCommand(208);
    hclientfenster->sendCommand(708); // no command of its own
    hclientfenster->sendCommand(203);
    platform::clearResponders();
    EXPECT_EQ(stand(), vorher) << "nothing was selected any more";

    hclientfenster->sendCommand(208);
    hclientfenster->sendCommand(9997); // zoom out: waits for a click on the sheet
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
    hclientfenster->sendCommand(2012);
    platform::clearResponders();
    EXPECT_NE(stand(), vorher) << "the cut variant cut the selection";
    hclientfenster->sendCommand(201);
    EXPECT_EQ(stand(), vorher);
}

// The zone assignment's question answered with OK: the zone display comes
// on for the boreholes, the document is unsaved, and one undo takes it back.
TEST_F(BefehleZweitSchalter, ZoneDisplaySwitchedOnIsOneUndoStep)
{
    const QString pfad = demokopie();
    start();
    laden(pfad);
    int bohrung = 0;
    for (int i = 1; i <= anzbohrprofile && !bohrung; ++i)
        if (bohrprofile[i] && bohrprofile[i]->bohrung_brunnen == 0)
            bohrung = i;
    ASSERT_NE(bohrung, 0) << "the demo holds a borehole";
    // The display switched off for that borehole, saved as the user's file.
    bohrprofile[bohrung]->homogenbereichnehmen = 6;
    antwort::dateiwaehlen(pfad);
    hclientfenster->sendCommand(104);
    platform::clearResponders();
    hclientfenster->sendCommand(101);
    laden(pfad);
    ASSERT_EQ(bohrprofile[bohrung]->homogenbereichnehmen, 6);
    const QByteArray vorher = stand();

    Protokoll p;
    auto ersterknopf = [&p](platform::ModalRequest& r) {
        Gezeigt g;
        g.titel = r.title;
        g.text = r.text;
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<platform::TemplateDialog*>(r.object);
            for (int c : d.ids()) {
                g.texte << d.text(c);
                const auto t = d.type(c);
                if (t == platform::DialogControlType::PushButton || t == platform::DialogControlType::DefaultButton)
                    g.knoepfe << lesbar(d.text(c));
            }
            p.push_back(g);
            for (int c : d.ids())
                if (d.type(c) == platform::DialogControlType::PushButton ||
                    d.type(c) == platform::DialogControlType::DefaultButton) {
                    d.click(c);
                    break;
                }
            return 0;
        }
        p.push_back(g);
        return 1;
    };
    platform::queueResponder(ersterknopf);
    platform::queueResponder(ersterknopf);
    hclientfenster->sendCommand(704);
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Darstellung \"Homogenbereiche\" aktivieren?"))) << p[1].alles();
    EXPECT_EQ(bohrprofile[bohrung]->homogenbereichnehmen, 5);
    EXPECT_FALSE(datengesichert);
    const QByteArray danach = stand();
    EXPECT_NE(danach, vorher);
    hclientfenster->sendCommand(201);
    EXPECT_EQ(stand(), vorher);
    hclientfenster->sendCommand(202);
    EXPECT_EQ(stand(), danach);
}

// The six buttons of the toolbar: load, print several files, output, the
// view reset and the two zoom buttons.
TEST_F(BefehleZweitSchalter, ToolbarButtonsSendTheirCommands)
{
    start();
    hclientfenster->sendCommand(101);
    ASSERT_NE(smarty->fenster(), nullptr);
    auto knopfmit = [](int id, quint32 nachricht) {
        for (int nr = 1; nr <= smarty->anzikons; ++nr)
            if (smarty->msg[nr - 1] == nachricht && smarty->wparam[nr - 1] == id)
                return nr;
        return 0;
    };
    aufzeichnen({102, 110, 111, 9997, 9998});
    for (int id : {102, 111, 110, 9997, 9998}) {
        SCOPED_TRACE(id);
        const int nr = knopfmit(id, tsmarty::WM_COMMAND);
        ASSERT_NE(nr, 0);
        smarty->aktivierebutton(nr, true);
        smarty->fenster()->simulateClick(nr, true);
        ASSERT_FALSE(angekommen.empty());
        EXPECT_EQ(angekommen.back(), id);
    }
    const int esc = knopfmit(platform::VK_ESCAPE, tsmarty::WM_KEYDOWN);
    ASSERT_NE(esc, 0);
    hori = 90;
    verti = 30;
    bildzoom = 2.0;
    smarty->aktivierebutton(esc, true);
    smarty->fenster()->simulateClick(esc, true);
    EXPECT_EQ(hori, 0);
    EXPECT_EQ(verti, 0);
    EXPECT_EQ(bildzoom, bildzoomstandard);
}

} // namespace
