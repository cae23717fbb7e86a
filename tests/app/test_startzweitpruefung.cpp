// The frame and the start as the user meets them, on the paths the other
// frame tests leave aside: the key messages that other windows send to the
// view, keys pressed while a sheet input or the area mode of the magnifier
// is on, legends left unsaved at the exit question, the mouse held by the
// view between press and release, the standard zoom that the start takes
// from the screen's height, and a document named on the command line as it
// comes up.
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/smarty.h"
#include "dialogs/statusbar.h"
#include "graphics/ulupe.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenindex.h"
#include "legends/bodkonlegende.h"
#include "legends/cptlegende.h"
#include "legends/lrslegende.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "sheet/vierpunkte.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/korpusprogramm.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
const QString kLeerhinweis = QStringLiteral("Menüeintrag \"Datei / neu\" wählen");

class StartZweit : public korpus::ProgrammTest
{
  protected:
    void TearDown() override
    {
        platform::keyState().clear();
        korpus::ProgrammTest::TearDown();
    }
    void neu()
    {
        hclientfenster->paintPending();
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
        hclientfenster->paintPending();
    }
    /// A copy of the demo document, opened with the load command.
    void demoladen()
    {
        pfad = platform::newTestFolder() + QStringLiteral("demo.kzq");
        QFile::remove(pfad);
        ASSERT_TRUE(QFile::copy(kDemo, pfad));
        antwort::dateiwaehlen(pfad);
        hclientfenster->sendCommand(102);
        ASSERT_EQ(platform::pendingResponders(), 0);
        ASSERT_FALSE(keindokument);
        hclientfenster->paintPending();
    }
    /// The view scrolled down a little and zoomed in, painted so that it has
    /// settled.
    void verschobenundgezoomt()
    {
        bildzoom = 2.0;
        vergroesserung = vergroesserungstandard / bildzoom;
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        hclientfenster->sendScroll(false, platform::SB_LINEDOWN, 0);
        hclientfenster->sendScroll(true, platform::SB_LINEDOWN, 0);
        hclientfenster->paintPending();
        ASSERT_NE(verti, 0);
        ASSERT_NE(hori, 0);
    }
    /// Where the view stands, to come back to it.
    struct Ansicht {
        int hori, verti, xlinksunten, ylinksunten;
        double bildzoom, vergroesserung;
    };
    static Ansicht ansicht()
    {
        return {hori, verti, xlinksunten, ylinksunten, bildzoom, vergroesserung};
    }
    static void zurueck(const Ansicht& a)
    {
        hori = a.hori;
        verti = a.verti;
        xlinksunten = a.xlinksunten;
        ylinksunten = a.ylinksunten;
        bildzoom = a.bildzoom;
        vergroesserung = a.vergroesserung;
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        ASSERT_EQ(verti, a.verti);
        ASSERT_EQ(hori, a.hori);
    }
    static void mitctrl(const std::function<void()>& f)
    {
        platform::keyState().set(platform::VK_CONTROL, true);
        f();
        platform::keyState().set(platform::VK_CONTROL, false);
    }

    QString pfad;
};

// ---------------------------------------------------------------------------
// Key messages sent to the view by other windows

// Messages 2050 and 2051 carry a key: the view does with them what it does
// with the key pressed, in the empty state and with a document.
TEST_F(StartZweit, TheKeyMessagesOfOtherWindowsActAsTheKeysThemselves)
{
    hclientfenster->paintPending();
    for (int nachricht : {2050, 2051}) {
        SCOPED_TRACE(nachricht);
        // N without Ctrl does nothing; Ctrl+O asks for a file, and the
        // cancelled dialog leaves the program empty.
        clientnachricht(nachricht, 'N');
        EXPECT_TRUE(keindokument);
        Protokoll p;
        dateiwahl(&p, QString());
        mitctrl([&] { clientnachricht(nachricht, 'O'); });
        EXPECT_EQ(platform::pendingResponders(), 0) << "Ctrl+O asks for the document to load";
        platform::clearResponders();
        EXPECT_TRUE(keindokument);
    }
    mitctrl([] { clientnachricht(2051, 'N'); });
    ASSERT_FALSE(keindokument) << "Ctrl+N by message makes the new document";
    hclientfenster->paintPending();
    EXPECT_EQ(hhauptfenster->menuBar().size(), 3u);

    // With the document: the page key by message scrolls as the key does,
    // from the same place.
    verschobenundgezoomt();
    const Ansicht start = ansicht();
    hclientfenster->sendKeyDown(platform::VK_NEXT);
    hclientfenster->paintPending();
    const int vgetastet = verti, hgetastet = hori;
    ASSERT_NE(vgetastet, start.verti) << "Page Down scrolls the view";
    zurueck(start);
    clientnachricht(2050, platform::VK_NEXT);
    hclientfenster->paintPending();
    EXPECT_EQ(verti, vgetastet);
    EXPECT_EQ(hori, hgetastet);

    // F2 by message repaints and leaves the view; Escape by message goes
    // back to the top left corner at the standard zoom.
    const int h = hori, v = verti;
    int gemalt = platform::paintCount(*hclientfenster);
    clientnachricht(2051, platform::VK_F2);
    hclientfenster->paintPending();
    EXPECT_GT(platform::paintCount(*hclientfenster), gemalt);
    EXPECT_EQ(hori, h);
    EXPECT_EQ(verti, v);
    EXPECT_EQ(bildzoom, 2.0);

    clientnachricht(2050, platform::VK_ESCAPE);
    EXPECT_EQ(hori, 0);
    EXPECT_EQ(verti, 0);
    EXPECT_EQ(bildzoom, bildzoomstandard);
    EXPECT_DOUBLE_EQ(vergroesserung, vergroesserungstandard / bildzoomstandard);
    gemalt = platform::paintCount(*hclientfenster);
    hclientfenster->paintPending();
    EXPECT_GT(platform::paintCount(*hclientfenster), gemalt);

    // With the document, Ctrl+N by message makes no new document.
    const QString name = dokumentname;
    mitctrl([] { clientnachricht(2050, 'N'); });
    EXPECT_EQ(dokumentname, name);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// ---------------------------------------------------------------------------
// Keys and commands while a sheet input or the area mode is on

// The magnifier's area mode (the dragged rectangle goes out as a picture)
// ends with any key that is not part of its gestures and with any command
// other than the magnifier's own; the view is then back to normal clicks.
TEST_F(StartZweit, AKeyOrACommandEndsTheAreaModeOfTheMagnifier)
{
    neu();
    ASSERT_NE(lupe, nullptr);
    struct Fall {
        const char* name;
        std::function<void()> tun;
    };
    const Fall faelle[] = {
        {"a letter", [] { hclientfenster->sendKeyDown('A'); }},
        {"F2", [] { hclientfenster->sendKeyDown(platform::VK_F2); }},
        {"Page Down", [] { hclientfenster->sendKeyDown(platform::VK_NEXT); }},
        {"a key by message", [] { clientnachricht(2051, 'K'); }},
        {"a command without a row", [] { hclientfenster->sendCommand(2015); }},
        {"undo with nothing to undo", [] { hclientfenster->sendCommand(201); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        lupe->setzefuerzwischenablage(true);
        ASSERT_TRUE(lupe->bininzwischenablage());
        f.tun();
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        EXPECT_FALSE(lupe->bininzwischenablage());
    }
}

/// Starts the zone assignment by four clicked points (command 703): the
/// question whether to show the zones is answered "ja", the explanation
/// with "OK". True when the picking runs.
bool vierpunktestarten(Protokoll& p)
{
    for (int i = 0; i < 2; ++i)
        platform::queueResponder([&p](platform::ModalRequest& r) {
            Gezeigt g;
            g.titel = r.title;
            g.text = r.text;
            p.push_back(g);
            if (r.kind == platform::ModalKind::MessageBox)
                return 1;
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                if (const int ok = antwort::knopf(d, QStringLiteral("&OK")))
                    d.click(ok);
            }
            return 0;
        });
    hclientfenster->sendCommand(703);
    platform::clearResponders();
    return vier().aktiv && aktivereingabemodus() == &vier();
}

// While the four corners are being clicked, any key ends the picking and
// drops the corners clicked so far; the key then does what it does in the
// view: Escape still brings the view back to the top left at the standard
// zoom, Page Down still scrolls.
TEST_F(StartZweit, AKeyDuringTheFourPointPickEndsItAndStillActsOnTheView)
{
    demoladen();
    struct Fall {
        const char* name;
        int taste;
    };
    const Fall faelle[] = {{"Escape", platform::VK_ESCAPE}, {"Page Down", platform::VK_NEXT}};
    verschobenundgezoomt();
    const Ansicht start = ansicht();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        zurueck(start);
        Protokoll p;
        ASSERT_TRUE(vierpunktestarten(p)) << verlauf(p);
        vier().anz = 2;
        hclientfenster->paintPending();
        const int v = verti;
        hclientfenster->sendKeyDown(f.taste);
        hclientfenster->paintPending();
        EXPECT_EQ(vier().anz, 0);
        EXPECT_FALSE(vier().aktiv);
        EXPECT_EQ(aktivereingabemodus(), nullptr);
        EXPECT_EQ(eingabemodus, 0);
        if (f.taste == platform::VK_ESCAPE) {
            EXPECT_EQ(hori, 0);
            EXPECT_EQ(verti, 0);
            EXPECT_EQ(bildzoom, bildzoomstandard);
        } else {
            EXPECT_NE(verti, v) << "Page Down scrolls";
            // The view was not at its lower edge: from the same place the
            // key alone scrolls.
            zurueck(start);
            hclientfenster->sendKeyDown(platform::VK_NEXT);
            hclientfenster->paintPending();
            EXPECT_NE(verti, start.verti);
        }
    }
}

// The picking ends with a plain letter too: no corner is left over for the
// next start, and the document stays as it was.
TEST_F(StartZweit, AnyKeyEndsTheFourPointPickWithoutTouchingTheDocument)
{
    demoladen();
    Protokoll p;
    ASSERT_TRUE(vierpunktestarten(p)) << verlauf(p);
    const QByteArray vorher = dokumentbytes();
    const int undos = rueckgaengig->anzahlundo();
    vier().anz = 3;
    hclientfenster->sendKeyDown('X');
    EXPECT_EQ(vier().anz, 0);
    EXPECT_FALSE(vier().aktiv);
    EXPECT_EQ(aktivereingabemodus(), nullptr);
    EXPECT_EQ(dokumentbytes(), vorher);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);

    // Started again, it begins with no corner.
    Protokoll q;
    ASSERT_TRUE(vierpunktestarten(q)) << verlauf(q);
    EXPECT_EQ(vier().anz, 0);
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
    EXPECT_FALSE(vier().aktiv);
}

// ---------------------------------------------------------------------------
// The exit question

// Every legend keeps its own saved state: one that was changed while the
// document itself counts as saved is named in the exit question as unsaved
// profile data; after "speichern unter" the question has nothing to name.
TEST_F(StartZweit, AnUnsavedLegendIsNamedInTheExitQuestionUntilTheDocumentIsSaved)
{
    demoladen();
    const QString profil = QStringLiteral("Profildaten noch nicht gesichert !");
    const QString frage = QStringLiteral("Wollen Sie wirklich abbrechen ?");
    const auto zeilen = [](const Gezeigt& g) {
        return g.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
    };
    struct Fall {
        const char* name;
        bool* gesichert;
    };
    const Fall faelle[] = {
        {"soil and consistency legend", &bodkonlegende->gesichert},
        {"general legend", &allgemeinlegende->gesichert},
        {"probing legend", &lrslegende->gesichert},
        {"CPT legend", &cptlegende->gesichert},
        {"soil index", &bodenindex->gesichert},
        {"Rf legend", &rflegende->gesichert},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(datengesichert);
        *f.gesichert = false;
        Protokoll p;
        antworten(&p, QStringLiteral("nein"));
        EXPECT_FALSE(hhauptfenster->requestClose());
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(zeilen(p[0]), (QStringList{profil, frage})) << p[0].alles();
        EXPECT_TRUE(hhauptfenster->isVisible());
        EXPECT_FALSE(*f.gesichert) << "\"nein\" keeps the legend as it was";

        const QString neu = platform::newTestFolder() + QStringLiteral("gesichert%1.kzq").arg(++n);
        antwort::dateiwaehlen(neu);
        hclientfenster->sendCommand(105);
        ASSERT_TRUE(QFile::exists(neu));
        EXPECT_TRUE(*f.gesichert);
        Protokoll q;
        antworten(&q, QStringLiteral("nein"));
        EXPECT_FALSE(hhauptfenster->requestClose());
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(zeilen(q[0]), QStringList{frage}) << q[0].alles();
    }
}

// ---------------------------------------------------------------------------
// The mouse

// The view holds the mouse from the left press to the release, so that a
// drag that leaves the window still ends in it; with and without a document.
TEST_F(StartZweit, TheViewHoldsTheMouseFromThePressToTheRelease)
{
    using E = platform::ClientWindow::MouseEvent;
    for (bool mitdokument : {false, true}) {
        SCOPED_TRACE(mitdokument ? "document" : "empty");
        if (mitdokument)
            neu();
        hclientfenster->paintPending();
        const int w = hclientfenster->width(), h = hclientfenster->height();
        EXPECT_FALSE(hclientfenster->mouseCaptured());
        hclientfenster->sendMouse(E::LeftDown, w / 2, h / 2);
        EXPECT_TRUE(hclientfenster->mouseCaptured());
        hclientfenster->sendMouse(E::Move, w + 40, h + 40);
        EXPECT_TRUE(hclientfenster->mouseCaptured()) << "outside the window the view still holds it";
        hclientfenster->sendMouse(E::LeftUp, w + 40, h + 40);
        EXPECT_FALSE(hclientfenster->mouseCaptured());
        EXPECT_EQ(platform::pendingResponders(), 0);
    }
    // A plain click on the sheet asks nothing and leaves the document saved.
    EXPECT_TRUE(datengesichert);
}

// ---------------------------------------------------------------------------
// The standard zoom from the screen

// The standard zoom is the whole part of 12768 over the usable screen
// height (the screen less border, menu and scroll-bar heights), plus 2; the
// view starts at it.
TEST(StartZweitBildschirm, TheStandardZoomFollowsTheUsableScreenHeight)
{
    const platform::ScreenMetrics vorher = platform::screenMetrics();
    struct Fall {
        int hoehe;       ///< full screen height
        double standard; ///< expected standard zoom
    };
    // Usable height = full height - 1 - 20 - 17.
    const Fall faelle[] = {
        {1080, 14.0}, // 1042: 12.25
        {806, 18.0},  // 768: 16.6
        {1102, 14.0}, // 1064: exactly 12
        {1103, 13.0}, // 1065: just below 12
        {2198, 7.0},  // 2160: 5.9
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.hoehe);
        platform::ScreenMetrics m = vorher;
        m.screenHeight = f.hoehe;
        m.borderHeight = 1;
        m.menuHeight = 20;
        m.hScrollHeight = 17;
        m.fullScreenClientHeight = f.hoehe - 63;
        platform::setScreenMetrics(m);
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->paintPending();
        EXPECT_DOUBLE_EQ(vergroesserungstandard, f.standard);
        EXPECT_DOUBLE_EQ(bildzoom, 1.0);
        EXPECT_DOUBLE_EQ(vergroesserung, f.standard);
        // A new document starts at it too, and Escape goes back to it.
        hclientfenster->sendCommand(101);
        bildzoom = 3.0;
        vergroesserung = vergroesserungstandard / bildzoom;
        hclientfenster->sendKeyDown(platform::VK_ESCAPE);
        EXPECT_DOUBLE_EQ(vergroesserung, f.standard / bildzoomstandard);
        platform::clearResponders();
        programmabbauen();
    }
    platform::setScreenMetrics(vorher);
}

// ---------------------------------------------------------------------------
// A document named on the command line

// The document comes up as if it had been loaded from the menu: the menu of
// a document, the toolbar, its file name in the title, no hint in the
// status bar, saved, and nothing to undo.
TEST(StartZweitBefehlszeile, TheNamedDocumentComesUpLikeALoadedOne)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    const QString pfad = platform::newTestFolder() + QStringLiteral("Baugrund 7.kzq");
    QFile::remove(pfad);
    ASSERT_TRUE(QFile::copy(kDemo, pfad));
    programmstarten({pfad});
    hclientfenster->paintPending();
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_FALSE(keindokument);
    EXPECT_EQ(dokumentname, pfad);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(rueckgaengig->anzahlundo(), 0);
    EXPECT_EQ(hhauptfenster->menuBar().size(), 3u);
    EXPECT_GT(smarty->anzikons, 0) << "the toolbar buttons of a document";
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("Baugrund 7.kzq"));
    EXPECT_NE(statusbar->holetext(1), kLeerhinweis);
    EXPECT_TRUE(hhauptfenster->isMaximized());

    // Closing it asks, as for any document; "nein" keeps it.
    Protokoll p;
    antworten(&p, QStringLiteral("nein"));
    EXPECT_FALSE(hhauptfenster->requestClose());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_FALSE(keindokument);

    platform::clearResponders();
    programmabbauen();
}

} // namespace
