// Commands run in states their authors may not have had in mind:
//   (a) the program just started, with no document;
//   (b) a new, empty document ("Neu");
//   (c) a document holding one profile of one layer and nothing else;
//   (d) a document whose objects are there but show nothing: a profile with
//       no name, no height text and a layer of no depth and no width, every
//       named text size 0 and every named pen 0 wide.
// In the empty state only the empty state's own commands act; every other
// command, key and click on the sheet leaves the program empty and shows
// nothing. In the other states every command of the table runs twice from
// the state: once with every dialog cancelled, once with every dialog
// accepted as it stands; after each the sheet paints, and the document read
// back from its bytes saves as the same bytes. A cancelled command leaves
// the document as it was. Commands that need objects the state lacks say so
// in their own message. The sheet's tools get clicks on empty ground.
//
// The sweep runs one test per state and answer.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/quorstif.h"
#include "platform/folders.h"
#include "platform/gridform.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/korpusprogramm.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{

using platform::ModalKind;
using platform::TemplateDialog;

// --- answering dialogs ------------------------------------------------------

using rundgang::bricht;
using rundgang::istknopf;
using rundgang::schliesst;

/// Cancels a template dialog: its cancel button, else Escape, else another
/// closing button.
void abbrechen(TemplateDialog& d)
{
    for (int c : d.ids())
        if (!d.isEnded() && istknopf(d.type(c)) && bricht(d.text(c)) && d.isEnabled(c))
            d.click(c);
    if (!d.isEnded())
        d.pressEscape();
    for (int c : d.ids())
        if (!d.isEnded() && istknopf(d.type(c)) && schliesst(d.text(c)) && d.isEnabled(c))
            d.click(c);
}

/// Accepts a template dialog as it stands: its default button when that
/// closes it without cancelling, else its "OK" or "fertig"; cancelled when
/// it has none.
void annehmen(TemplateDialog& d)
{
    for (int c : d.ids())
        if (!d.isEnded() && d.type(c) == platform::DialogControlType::DefaultButton && schliesst(d.text(c)) &&
            !bricht(d.text(c)) && d.isEnabled(c) && d.isVisible(c))
            d.click(c);
    for (int c : d.ids())
        if (!d.isEnded() && istknopf(d.type(c)) && schliesst(d.text(c)) && !bricht(d.text(c)) &&
            d.isEnabled(c) && d.isVisible(c))
            d.click(c);
    if (!d.isEnded())
        abbrechen(d);
}

enum class Antwort { Abbruch, Annehmen };

/// What a command showed, in order.
struct Gesehen {
    ModalKind art;
    QString titel;
    QString text;
};

/// Queues answers for everything modal a command may show: every dialog
/// cancelled, or every dialog accepted (message boxes with their first
/// button); the platform's own dialogs (files, colours, fonts, printers) and
/// popup menus are cancelled either way. After a run of accepted dialogs the
/// rest is cancelled, so that an editor that comes back after OK ends.
std::shared_ptr<std::vector<Gesehen>> antworten(Antwort antwort)
{
    auto gesehen = std::make_shared<std::vector<Gesehen>>();
    constexpr int kAnnehmen = 12, kAlle = 60;
    for (int i = 0; i < kAlle; ++i)
        platform::queueResponder([gesehen, antwort, i](platform::ModalRequest& r) {
            Gesehen g{r.kind, r.title, r.text};
            const bool ja = antwort == Antwort::Annehmen && i < kAnnehmen;
            if (r.kind == ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<TemplateDialog*>(r.object);
                if (!d.title().isEmpty())
                    g.titel = d.title();
                gesehen->push_back(g);
                ja ? annehmen(d) : abbrechen(d);
                return 0;
            }
            gesehen->push_back(g);
            switch (r.kind) {
            case ModalKind::MessageBox:
                return ja ? 1 : int(r.buttons.size());
            case ModalKind::Form:
                if (r.object)
                    static_cast<platform::GridForm*>(r.object)->pressCloseBox();
                return 0;
            default:
                return 0;
            }
        });
    return gesehen;
}

QString beschreiben(const std::vector<Gesehen>& g)
{
    QStringList s;
    for (const Gesehen& e : g)
        s << QStringLiteral("[%1 / %2]").arg(e.titel, QString(e.text).left(80));
    return s.join(QLatin1Char(' '));
}

// --- the states -------------------------------------------------------------

enum class Zustand { Neu, EinProfil, Unsichtbar };

const char* zustandname(Zustand z)
{
    switch (z) {
    case Zustand::Neu:
        return "Neu";
    case Zustand::EinProfil:
        return "EinProfil";
    case Zustand::Unsichtbar:
        return "Unsichtbar";
    }
    return "";
}

/// One profile of one layer, 2 m deep, on an otherwise new document.
void einprofilanlegen()
{
    ASSERT_TRUE(erzeugerks(1));
    rks& p = *bohrprofile[1];
    p.bez = QStringLiteral("B 1");
    p.xpos = 5.0f;
    p.myhoehe = 100.0f;
    p.hoehetext = QStringLiteral("100.00");
    ASSERT_TRUE(reserviereschichten(p, 1));
    p.schct = 1;
    p.lage(1).tiefe = 2.0f;
    anzbohrprofile = 1;
}

/// The profile with nothing to show: no name, no height text, its layer
/// without depth and width; every named text size 0 and every named pen 0 wide.
void unsichtbarmachen()
{
    einprofilanlegen();
    rks& p = *bohrprofile[1];
    p.bez.clear();
    p.hoehetext.clear();
    p.myhoehe = 0.0f;
    p.bohrbreite = 0.0f;
    p.lage(1).tiefe = 0.0f;
    p.lage(1).sdm = 0.0f;
    for (int i = 1; i <= kNamedFontCount; ++i)
        if (schriften[i])
            schriften[i]->setrmag(0.0);
    for (int i = 1; i <= kNamedPenCount; ++i)
        if (stifte[i])
            stifte[i]->setbreite(0.0f);
}

// Commands that change the document on the way to their first dialog, or
// with none at all, as the program means them to: a cancel does not take
// that back.
const std::map<int, const char*>& aendernohnefrage()
{
    static const std::map<int, const char*> t = {
        {101, "a new document resets everything, without a question"},
        {406, "showing the drawing editor loads its character sets into the font list"},
        {407, "showing the title-block editor loads its character sets into the font list"},
        {703, "finding whether zones exist switches the zone display on for every borehole, "
              "before the explanation of the four-point picking is shown"},
    };
    return t;
}

// What a command that needs objects the state lacks must say first.
struct Erwartet {
    int befehl;
    std::set<Zustand> zustaende;
    const char* text;
};
const std::vector<Erwartet>& fehlmeldungen()
{
    static const std::vector<Erwartet> t = {
        {602, {Zustand::Neu, Zustand::EinProfil, Zustand::Unsichtbar}, "Keine Schichtpolygone vorhanden !"},
        {603, {Zustand::Neu, Zustand::EinProfil, Zustand::Unsichtbar}, "Keine Schichtpolygone vorhanden !"},
        {604, {Zustand::Neu, Zustand::EinProfil, Zustand::Unsichtbar}, "Keine Schichtpolygone vorhanden !"},
        {606, {Zustand::Neu, Zustand::EinProfil, Zustand::Unsichtbar}, "Keine Schichtpolygone vorhanden !"},
        {607, {Zustand::Neu, Zustand::EinProfil, Zustand::Unsichtbar}, "Keine Schichtpolygone vorhanden !"},
        {608, {Zustand::Neu, Zustand::EinProfil, Zustand::Unsichtbar}, "Keine Schichtpolygone vorhanden !"},
        {705, {Zustand::Neu}, "enthält keine Bohrungen!"},
        {811, {Zustand::Neu}, "Keine Bohrprofile vorhanden !"},
    };
    return t;
}

// Known faults of the sweep, each with a test of its own below. Key: state,
// answer and command as "Neu/Abbruch/602".
const std::map<QString, const char*>& bekanntefehler()
{
    static const std::map<QString, const char*> t = {};
    return t;
}

class LeerPruefung : public korpus::ProgrammTest
{
  protected:
    void SetUp() override
    {
        korpus::ProgrammTest::SetUp();
        ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("zustand.kzq");
        platform::setModelessShowObserver([](TemplateDialog&) {});
        hclientfenster->paintPending();
    }
    void TearDown() override
    {
        platform::setModelessShowObserver({});
        platform::keyState().clear();
        korpus::ProgrammTest::TearDown();
    }

    /// Builds the state once from the empty program; its bytes are kept for
    /// the resets.
    void zustandbauen(Zustand z)
    {
        zustand = z;
        hclientfenster->sendCommand(kNeu);
        ASSERT_FALSE(keindokument);
        if (z == Zustand::EinProfil)
            einprofilanlegen();
        else if (z == Zustand::Unsichtbar)
            unsichtbarmachen();
        zustandsbytes = dokumentstand();
    }

    /// Back to the state: "Neu", and for the states with objects the state's
    /// bytes read in; empty undo lists.
    void zuruecksetzen()
    {
        hclientfenster->sendCommand(kNeu);
        if (zustand != Zustand::Neu) {
            const Leseergebnis e = dokumentauslesen(zustandsbytes, datei, false);
            ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
        }
        keindokument = false;
        eingabemodus = 0;
        rueckgaengig->init();
        datengesichert = true;
    }

    /// What is wrong after a command: the sheet does not paint, the document
    /// does not read back or does not save again as read. One line each.
    QStringList nachpruefen(const QString& weg)
    {
        QStringList f;
        if (keindokument)
            f << weg + QStringLiteral(": the document is gone");
        const int gemalt = platform::paintCount(*hclientfenster);
        const QByteArray nach = dokumentstand();
        if (platform::paintCount(*hclientfenster) <= gemalt)
            f << weg + QStringLiteral(": the sheet does not paint");
        const Leseergebnis e = dokumentauslesen(nach, datei, false);
        if (e.ausgang != Leseausgang::Gelesen) {
            f << weg + QStringLiteral(": the document does not read back: ") + e.fehler;
            return f;
        }
        const QByteArray wieder = dokumentstand();
        if (ohneendblanks(wieder) != ohneendblanks(nach))
            f << weg + QStringLiteral(": the document read back saves other bytes: ") +
                     QString::fromStdString(gleich(wieder, nach).message());
        return f;
    }

    Zustand zustand = Zustand::Neu;
    QByteArray zustandsbytes;
    QString ordner, datei;
};

/// The commands the sweep runs: the table's, less those that end the
/// program, print on paper or open the manual and the web pages.
std::vector<int> befehle()
{
    std::vector<int> ids;
    for (const Befehlszeile& z : befehlstabelle())
        if (z.ausfuehren && !rundgang::ausgelassen().contains(z.id))
            ids.push_back(z.id);
    return ids;
}

// ---------------------------------------------------------------------------
// (a) The empty program

// Ids of the empty state's own commands (its "Datei" and "Info" menus).
const std::set<int> kLeerbefehle = {101, 102, 104, 105, 106, 107, 108, 109,
                                    110, 111, 112, 113, 114, 201, 202, 203};

TEST_F(LeerPruefung, EmptyProgramRefusesEveryCommandThatIsNotItsOwn)
{
    std::set<int> ids;
    for (const Befehlszeile& z : befehlstabelle())
        ids.insert(z.id);
    for (int id = 101; id <= 123; ++id)
        ids.insert(id);
    for (int id = 2001; id <= 2015; ++id)
        ids.insert(id);
    for (int id : {199, 9997, 9998, 9999, 0, -1, 65535})
        ids.insert(id);
    const QString name = dokumentname;
    QStringList fehler;
    for (int id : ids) {
        if (kLeerbefehle.count(id))
            continue;
        auto gesehen = antworten(Antwort::Abbruch);
        hclientfenster->sendCommand(id);
        platform::clearResponders();
        hclientfenster->paintPending();
        const QString w = QString::number(id);
        if (!gesehen->empty())
            fehler << w + QStringLiteral(": showed ") + beschreiben(*gesehen);
        if (!keindokument)
            fehler << w + QStringLiteral(": a document appeared");
        if (hhauptfenster->menuBar().size() != 2u)
            fehler << w + QStringLiteral(": the menu bar changed");
        if (dokumentname != name)
            fehler << w + QStringLiteral(": the document name changed");
        if (eingabemodus != 0)
            fehler << w + QStringLiteral(": a sheet input started");
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(hhauptfenster->statusText(1), kLeerstatustext);
    EXPECT_EQ(hhauptfenster->title(), kProgrammname);
}

TEST_F(LeerPruefung, EmptyProgramsOwnCommandsCancelledOrClosedLeaveItEmpty)
{
    // Load cancelled, and the about box closed: still no document.
    struct Fall {
        int id;
        ModalKind art;
    };
    for (const Fall& f : {Fall{102, ModalKind::FileDialog}, Fall{201, ModalKind::TemplateDialog}}) {
        SCOPED_TRACE(f.id);
        for (Antwort a : {Antwort::Abbruch, Antwort::Annehmen}) {
            auto gesehen = antworten(a);
            hclientfenster->sendCommand(f.id);
            platform::clearResponders();
            ASSERT_FALSE(gesehen->empty());
            EXPECT_EQ(gesehen->front().art, f.art) << beschreiben(*gesehen).toStdString();
            EXPECT_TRUE(keindokument);
            EXPECT_EQ(hhauptfenster->menuBar().size(), 2u);
        }
    }
    // A recent-file slot with nothing in it opens nothing.
    for (int id = 106; id <= 114; ++id) {
        SCOPED_TRACE(id);
        auto gesehen = antworten(Antwort::Annehmen);
        hclientfenster->sendCommand(id);
        platform::clearResponders();
        EXPECT_TRUE(keindokument);
        EXPECT_EQ(hhauptfenster->menuBar().size(), 2u);
    }
}

/// Keys and mouse input on the sheet, as a user tries them.
void tastenundklicks(platform::ClientWindow& w, bool mitctrl)
{
    using E = platform::ClientWindow::MouseEvent;
    const int b = std::max(w.width(), 40), h = std::max(w.height(), 40);
    const std::vector<std::pair<int, int>> punkte = {{b / 2, h / 2}, {2, h - 2}, {b - 2, 2}, {b / 3, h / 4}};
    for (const auto& [x, y] : punkte) {
        w.sendMouse(E::Move, x, y);
        w.sendMouse(E::LeftDown, x, y);
        w.sendMouse(E::Move, x + 15, y + 10);
        w.sendMouse(E::LeftUp, x + 15, y + 10);
        w.sendMouse(E::LeftDown, x, y);
        w.sendMouse(E::LeftUp, x, y);
        w.sendMouse(E::LeftDoubleClick, x, y);
        w.sendMouse(E::LeftUp, x, y);
        w.sendMouse(E::RightDown, x, y);
        w.sendMouse(E::RightUp, x, y);
    }
    for (int vk : std::initializer_list<int>{int(platform::VK_DELETE),
                                             int(platform::VK_BACK),
                                             int(platform::VK_RETURN),
                                             int(platform::VK_SPACE),
                                             int(platform::VK_LEFT),
                                             int(platform::VK_UP),
                                             int(platform::VK_RIGHT),
                                             int(platform::VK_DOWN),
                                             int(platform::VK_PRIOR),
                                             int(platform::VK_NEXT),
                                             int(platform::VK_HOME),
                                             int(platform::VK_END),
                                             int(platform::VK_INSERT),
                                             int(platform::VK_F1),
                                             int(platform::VK_F2),
                                             int(platform::VK_F3),
                                             int(platform::VK_TAB),
                                             'A',
                                             'Z',
                                             '1'}) {
        w.sendKeyDown(vk);
        w.sendKeyUp(vk);
    }
    if (mitctrl) {
        platform::keyState().set(platform::VK_CONTROL, true);
        for (int vk : std::initializer_list<int>{'S', 'Z', 'Y', 'X', 'C', 'V', 'A', 'P'}) {
            w.sendKeyDown(vk);
            w.sendKeyUp(vk);
        }
        platform::keyState().set(platform::VK_CONTROL, false);
    }
    w.sendKeyDown(platform::VK_ESCAPE);
    w.sendKeyUp(platform::VK_ESCAPE);
    clientnachricht(2052, 120);
    clientnachricht(2052, -120);
}

TEST_F(LeerPruefung, EmptyProgramTakesKeysClicksAndTheWheelWithoutADocumentOrABox)
{
    auto gesehen = antworten(Antwort::Abbruch);
    tastenundklicks(*hclientfenster, true);
    const bool nichtsgezeigt = gesehen->empty();
    platform::clearResponders();
    EXPECT_TRUE(nichtsgezeigt) << beschreiben(*gesehen).toStdString();
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_TRUE(keindokument);
    EXPECT_EQ(hhauptfenster->menuBar().size(), 2u);
    EXPECT_EQ(hhauptfenster->statusText(1), kLeerstatustext);
    EXPECT_EQ(eingabemodus, 0);
}

// ---------------------------------------------------------------------------
// (b) to (d): every command from each state, cancelled and accepted

struct Lauf {
    Zustand zustand;
    Antwort antwort;
};

std::string laufname(const testing::TestParamInfo<Lauf>& i)
{
    return std::string(zustandname(i.param.zustand)) +
           (i.param.antwort == Antwort::Abbruch ? "_Abbruch" : "_Annehmen");
}

class LeerPruefungRundgang : public LeerPruefung, public testing::WithParamInterface<Lauf>
{
};

TEST_P(LeerPruefungRundgang, EveryCommandKeepsTheSheetPaintingAndTheDocumentWhole)
{
    const Lauf lauf = GetParam();
    ASSERT_NO_FATAL_FAILURE(zustandbauen(lauf.zustand));
    const QString zname = QString::fromLatin1(zustandname(lauf.zustand));
    const QString aname =
        lauf.antwort == Antwort::Abbruch ? QStringLiteral("Abbruch") : QStringLiteral("Annehmen");
    QStringList fehler;
    int gelaufen = 0, gezeigt = 0;
    for (int id : befehle()) {
        const QString weg = zname + QLatin1Char('/') + aname + QLatin1Char('/') + QString::number(id);
        if (bekanntefehler().count(weg))
            continue;
        ASSERT_NO_FATAL_FAILURE(zuruecksetzen());
        const QByteArray vor = dokumentstand();
        auto gesehen = antworten(lauf.antwort);
        hclientfenster->sendCommand(id);
        platform::clearResponders();
        ++gelaufen;
        if (!gesehen->empty())
            ++gezeigt;
        QStringList f;
        // A cancelled command leaves the document as it was.
        const QByteArray nach = dokumentstand();
        if (lauf.antwort == Antwort::Abbruch && !aendernohnefrage().count(id) && nach != vor)
            f << weg + QStringLiteral(": cancelled, yet the document changed: ") +
                     QString::fromStdString(gleich(nach, vor).message());
        f << nachpruefen(weg);
        // What the state lacks is said first.
        for (const Erwartet& e : fehlmeldungen())
            if (e.befehl == id && e.zustaende.count(lauf.zustand)) {
                const QString soll = QString::fromUtf8(e.text);
                if (gesehen->empty() || !gesehen->front().text.contains(soll))
                    f << weg + QStringLiteral(": \"") + soll + QStringLiteral("\" expected first, shown: ") +
                             beschreiben(*gesehen);
            }
        fehler << f;
    }
    EXPECT_GT(gelaufen, 50);
    EXPECT_GT(gezeigt, 50) << "most commands show a dialog or a box";
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n"
                                  << fehler.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Zustaende, LeerPruefungRundgang,
                         testing::Values(Lauf{Zustand::Neu, Antwort::Abbruch},
                                         Lauf{Zustand::Neu, Antwort::Annehmen},
                                         Lauf{Zustand::EinProfil, Antwort::Abbruch},
                                         Lauf{Zustand::EinProfil, Antwort::Annehmen},
                                         Lauf{Zustand::Unsichtbar, Antwort::Abbruch},
                                         Lauf{Zustand::Unsichtbar, Antwort::Annehmen}),
                         laufname);

// ---------------------------------------------------------------------------
// The sheet's tools on empty ground

// Tools that may leave something on the sheet where they were clicked.
const std::map<int, const char*>& zeichnendewerkzeuge()
{
    static const std::map<int, const char*> t = {
        {601, "digitising a layer polygon takes the clicked points"},
        {321, "moving all objects moves every object by a drag begun anywhere"},
        {406, "the drawing editor's tool draws where it is clicked"},
        {407, "the title-block editor's tool draws where it is clicked"},
    };
    return t;
}

TEST_F(LeerPruefung, SheetToolsClickedOnEmptyGroundOfANewDocumentChangeNothingAndKeepItWhole)
{
    ASSERT_NO_FATAL_FAILURE(zustandbauen(Zustand::Neu));
    // Selection, the movers, magnifier, zoom out and in, area copy, the
    // layer-polygon tools, the zone tools and the two drawing editors.
    const std::vector<int> werkzeuge = {209, 320, 321, 404, 9997, 9998, 9999, 601,
                                        606, 607, 608, 703, 704,  406,  407};
    QStringList fehler;
    for (int id : werkzeuge) {
        const QString weg = QStringLiteral("Neu/tool %1").arg(id);
        ASSERT_NO_FATAL_FAILURE(zuruecksetzen());
        const QByteArray vor = dokumentstand();
        auto gesehen = antworten(Antwort::Annehmen);
        hclientfenster->sendCommand(id);
        tastenundklicks(*hclientfenster, false);
        platform::clearResponders();
        // Leave the editors again.
        if (id == 406 || id == 407) {
            auto zu = antworten(Antwort::Abbruch);
            hclientfenster->sendCommand(id);
            platform::clearResponders();
        }
        const QByteArray nach = dokumentstand();
        if (!zeichnendewerkzeuge().count(id) && nach != vor)
            fehler << weg + QStringLiteral(": clicks on empty ground changed the document: ") +
                          QString::fromStdString(gleich(nach, vor).message());
        fehler << nachpruefen(weg);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

} // namespace
