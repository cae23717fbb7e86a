// The icon toolbar, the status bar and the routines the object editors share,
// checked where they meet the user: which button stays pressed after a click,
// which tooltip and which picture a button shows, when the settings dialog
// makes the toolbar anew and when it leaves it alone, what a status part
// shows at its length and in English, how an abbreviation line fills the
// texts of a layer at their length limits, and what the two label routines
// draw.
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "base/globale.h"
#include "base/sprachdienste.h"
#include "base/translate.h"
#include "dialogs/smarty.h"
#include "dialogs/statusbar.h"
#include "dialogtest.h"
#include "graphics/kerneltext.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "platform/canvas.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildaten.h"
#include "tests/graphics/kerneltest.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using dialogtest::DialogTest;
using platform::ModalRequest;
using platform::TemplateDialog;

namespace
{

// Two null icons count as different, so a true result also proves that both pictures exist. A
// misspelt picture name therefore cannot make a comparison pass with nothing on either side.
bool gleichesbild(const platform::ToolIcon& a, const platform::ToolIcon& b)
{
    if (a.isNull() || b.isNull() || a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

/// A picture of one colour.
platform::ToolIcon einfarbig(int w, int h, quint32 rgb)
{
    platform::Canvas c;
    c.resize(w, h);
    c.clear(rgb);
    return platform::ToolIcon::fromCanvas(c);
}

/// Records what reaches the client window.
class Client : public platform::ClientHandler
{
  public:
    // Entries keep the order of arrival. The tests compare the list as a whole or by its size, so
    // a message too many fails as surely as a missing one.
    std::vector<QString> ereignisse;
    void command(int id) override { ereignisse.push_back(QStringLiteral("command %1").arg(id)); }
    void keyDown(int vk) override { ereignisse.push_back(QStringLiteral("key %1").arg(vk)); }
};

// Tooltips of the buttons that sechs() adds, in the same order: button m shows entry m - 1. A
// change to the order there needs the same change here.
const QStringList kSechsTipps{QStringLiteral("Datei laden"),        QStringLiteral("Drucken"),
                              QStringLiteral("Drucker einstellen"), QStringLiteral("\"entzoomen\""),
                              QStringLiteral("Zoom (-)"),           QStringLiteral("Zoom (+)")};

/// A frame window with its own toolbar and status bar, as the program makes
/// them (status parts weighted 150, 100, 100, 70).
class LeisteZeileFixture : public DialogTest
{
  protected:
    // Makes the window only. Toolbar and status bar wait for leistenmachen(), so that a test can
    // first put a translator or other screen measures in place.
    void SetUp() override
    {
        DialogTest::SetUp();
        fenster = std::make_unique<platform::FrameWindow>(QStringLiteral("Rahmen"), &rahmen, &client);
        // The program's globals point into objects this fixture owns. They have to be cleared in
        // TearDown before or together with their owners, or the next test would start with
        // dangling pointers.
        hhauptfenster = fenster.get();
        hclientfenster = &fenster->client();
        standarddialogaktiv = false;
    }
    /// Makes toolbar and status bar (after a translator, when a test wants one).
    void leistenmachen()
    {
        leiste = std::make_unique<tsmarty>(QStringLiteral("Prog"), fenster.get(), 3);
        smarty = leiste.get();
        leistestatus = std::make_unique<tstatusbar>(fenster.get(), 4, QStringLiteral("Prog"));
        statusbar = leistestatus.get();
        // Only parts 1 and 4 get a weight of their own; parts 2 and 3 stay at 100, which makes the
        // sum of 420 that the width tests divide by. The weights are set before init, which lays
        // the parts out.
        statusbar->setzebreite(1, 150);
        statusbar->setzebreite(4, 70);
        statusbar->init();
    }
    void TearDown() override
    {
        // The globals go first, then the two bars, and the frame last, because both bars were
        // built on the frame's pointer. The base class ends its own set-up after everything of
        // this fixture is gone.
        smarty = nullptr;
        statusbar = nullptr;
        leiste.reset();
        leistestatus.reset();
        hclientfenster = nullptr;
        hhauptfenster = nullptr;
        fenster.reset();
        dateidialogaktiv = false;
        standarddialogaktiv = false;
        DialogTest::TearDown();
    }
    // Button numbers 1 to 6 follow the order of these calls, not the picture numbers passed first.
    // Button 4 sends a key press (27, Escape) where the others send commands.
    void sechs()
    {
        leiste->setikon(2, tsmarty::WM_COMMAND, 102, 0);
        leiste->setikon(4, tsmarty::WM_COMMAND, 111, 0);
        leiste->setikon(5, tsmarty::WM_COMMAND, 110, 0);
        leiste->setikon(7, tsmarty::WM_KEYDOWN, 27, 0);
        leiste->setikon(14, tsmarty::WM_COMMAND, 9997, 0);
        leiste->setikon(15, tsmarty::WM_COMMAND, 9998, 0);
        leiste->createdone();
    }
    /// Answers the settings dialog: `handeln` on it, then `knopf` (an empty
    /// caption: Escape).
    void einstellungen(std::function<void(TemplateDialog&)> handeln, const QString& knopf)
    {
        // The answer is queued before the dialog opens, because setikonleiste is expected to
        // return only once the dialog is closed. Callers read the results right after it, and
        // their lambdas may hold references to local variables for the same reason.
        platform::queueResponder([=](ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            EXPECT_EQ(d.title(), QStringLiteral("Symbolleiste / Statusleiste"));
            handeln(d);
            if (knopf.isEmpty())
                d.pressEscape();
            else
                d.click(antwort::knopf(d, knopf));
            return 0;
        });
        leiste->setikonleiste();
    }
    // These four give the number of a control, found by its caption. The field for the popup's
    // columns has no caption to search for; the tests reach it as popup(d) + 1, so it must stay
    // the control right after this one.
    static int popup(TemplateDialog& d) { return antwort::knopf(d, QStringLiteral("als &Popupfenster mit")); }
    static int horizontal(TemplateDialog& d) { return antwort::knopf(d, QStringLiteral("&Horizontale Leiste")); }
    static int aus(TemplateDialog& d) { return antwort::knopf(d, QStringLiteral("A&usschalten")); }
    static int status(TemplateDialog& d) { return antwort::knopf(d, QStringLiteral("S&tatusleiste anzeigen")); }

    platform::FrameHandler rahmen;
    Client client;
    std::unique_ptr<platform::FrameWindow> fenster;
    std::unique_ptr<tsmarty> leiste;
    std::unique_ptr<tstatusbar> leistestatus;
};

} // namespace

// ---------------------------------------------------------------------------
// Buttons: pressed state, pictures, tooltips

class LeisteZeilePruefKnopf : public LeisteZeileFixture
{
  protected:
    void SetUp() override
    {
        LeisteZeileFixture::SetUp();
        leistenmachen();
    }
};

// Each button is clicked twice, once released outside and once on it. After each click all six are
// looked at, so a click that changes a neighbour is found too.
TEST_F(LeisteZeilePruefKnopf, APlainButtonIsUpAgainAfterEveryClick)
{
    sechs();
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    ASSERT_NE(w, nullptr);
    for (int n = 1; n <= 6; ++n) {
        for (bool drinnen : {false, true}) {
            w->simulateClick(n, drinnen);
            for (int m = 1; m <= 6; ++m) {
                EXPECT_FALSE(w->buttonInverted(m)) << "after a click on " << n << ", button " << m;
                EXPECT_TRUE(w->buttonEnabled(m)) << "after a click on " << n << ", button " << m;
                EXPECT_EQ(w->controlTooltip(m), kSechsTipps[m - 1]) << "after a click on " << n;
            }
        }
    }
    // Twelve clicks were made, but the six released outside send nothing, which leaves six
    // messages.
    EXPECT_EQ(client.ereignisse.size(), 6u);
}

// Group 1 has three members and behaves like a set of radio buttons, while group 2 has one member
// and behaves like a switch. The test walks through both and watches that neither disturbs the
// other.
TEST_F(LeisteZeilePruefKnopf, AGroupOfThreeKeepsExactlyTheLastChosenDown)
{
    const int a = leiste->setikon(14, tsmarty::WM_COMMAND, 1, 0);
    const int b = leiste->setikon(15, tsmarty::WM_COMMAND, 2, 0);
    const int c = leiste->setikon(16, tsmarty::WM_COMMAND, 3, 0);
    const int d = leiste->setikon(13, tsmarty::WM_COMMAND, 4, 0);
    leiste->addgroup(1, a);
    leiste->addgroup(1, b);
    leiste->addgroup(1, c);
    leiste->addgroup(2, d); // d stands in two groups: only its first entry follows the clicks
    leiste->addgroup(3, d);
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    ASSERT_NE(w, nullptr);

    // Reads the group's own bookkeeping, while buttonInverted asks the window. The two are kept
    // apart in the toolbar, so the test checks both after a click that should move the pressed
    // state.
    auto unten = [&] {
        return std::vector<bool>{leiste->gruppenmitgliedunten(1, 1), leiste->gruppenmitgliedunten(1, 2),
                                 leiste->gruppenmitgliedunten(1, 3)};
    };
    const std::vector<bool> keiner{false, false, false}, nura{true, false, false}, nurb{false, true, false},
        nurc{false, false, true};
    EXPECT_EQ(unten(), keiner);
    w->simulateClick(a, true);
    EXPECT_EQ(unten(), nura);
    w->simulateClick(c, true); // c goes down, a comes up, b stays up
    EXPECT_EQ(unten(), nurc);
    EXPECT_TRUE(w->buttonInverted(c));
    EXPECT_FALSE(w->buttonInverted(a));
    EXPECT_FALSE(w->buttonInverted(b));
    w->simulateClick(c, true); // down in a group of three: stays down
    EXPECT_EQ(unten(), nurc);
    w->simulateClick(b, false); // released outside: nothing changes
    EXPECT_EQ(unten(), nurc);
    EXPECT_FALSE(w->buttonInverted(b));
    w->simulateClick(b, true);
    EXPECT_EQ(unten(), nurb);
    EXPECT_TRUE(w->buttonInverted(b));
    EXPECT_FALSE(w->buttonInverted(c));

    w->simulateClick(d, true);
    EXPECT_TRUE(leiste->gruppenmitgliedunten(2, 1));
    EXPECT_FALSE(leiste->gruppenmitgliedunten(3, 1));
    EXPECT_TRUE(w->buttonInverted(d));
    EXPECT_EQ(unten(), nurb) << "another group is not touched";
    // A lone member comes up again on the second click, unlike a pressed button in the group of
    // three, which stays down when it is clicked again.
    w->simulateClick(d, true);
    EXPECT_FALSE(leiste->gruppenmitgliedunten(2, 1));
    EXPECT_FALSE(leiste->gruppenmitgliedunten(3, 1));
    EXPECT_FALSE(w->buttonInverted(d));

    // Command 3 stands here twice: a click on the button that is already down changes no state but
    // is still sent. The click on b that was released outside is missing.
    EXPECT_EQ(client.ereignisse,
              (std::vector<QString>{QStringLiteral("command 1"), QStringLiteral("command 3"),
                                    QStringLiteral("command 3"), QStringLiteral("command 2"),
                                    QStringLiteral("command 4"), QStringLiteral("command 4")}));
}

// Two calls with nearly the same name differ in more than the text. setikontext leaves the numbers
// of the report and next-page buttons unrecorded and gives no switched-off picture; setikontxt
// does both, so code that asks for those buttons by role finds only the ones added with it.
TEST_F(LeisteZeilePruefKnopf, TextedIconWithoutBookkeepingHasNoSwitchedOffPicture)
{
    using platform::ToolIcon;
    // setikontext: the picture only, with the caller's text.
    const int prot = leiste->setikontext(12, tsmarty::WM_COMMAND, 500, 0, QStringLiteral("Bericht"));
    const int seite = leiste->setikontext(19, tsmarty::WM_COMMAND, 501, 0, QStringLiteral("Weiter"));
    // 0 means that no such button is known; real button numbers begin at 1.
    EXPECT_EQ(leiste->getprotokollbuttonnr(), 0);
    EXPECT_EQ(leiste->getnaechsteseitebuttonnr(), 0);
    EXPECT_EQ(leiste->text(prot, 1), QStringLiteral("Bericht"));
    EXPECT_TRUE(gleichesbild(leiste->bildvon(seite), ToolIcon::builtin(QStringLiteral("SMIKONNAECHSTESEITE"))))
        << "no switched-off picture, so the page button starts with its normal one";
    // setikontxt: like setikon, with the caller's text.
    const int prot2 = leiste->setikontxt(12, tsmarty::WM_COMMAND, 502, 0, QStringLiteral("Bericht 2"));
    const int seite2 = leiste->setikontxt(19, tsmarty::WM_COMMAND, 503, 0, QStringLiteral("Weiter 2"));
    EXPECT_EQ(leiste->getprotokollbuttonnr(), prot2);
    EXPECT_EQ(leiste->getnaechsteseitebuttonnr(), seite2);
    EXPECT_EQ(leiste->text(prot2, 1), QStringLiteral("Bericht 2"));
    // The next-page button shows its switched-off picture from the start. It needs aktivierebutton
    // further down before its normal picture appears and before the click on it is made.
    EXPECT_TRUE(gleichesbild(leiste->bildvon(seite2), ToolIcon::builtin(QStringLiteral("SMIKONNAECHSTESEITEDIS"))));

    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->controlTooltip(prot), QStringLiteral("Bericht"));
    EXPECT_EQ(w->controlTooltip(seite2), QStringLiteral("Weiter 2"));
    // Both buttons are switched off, but only prot2 has a second picture to change to. prot is
    // disabled in the window and goes on showing its normal one.
    leiste->aktivierebutton(prot, false);
    leiste->aktivierebutton(prot2, false);
    EXPECT_FALSE(w->buttonEnabled(prot));
    EXPECT_TRUE(gleichesbild(leiste->bildvon(prot), ToolIcon::builtin(QStringLiteral("SMIKONPROT"))));
    EXPECT_TRUE(gleichesbild(leiste->bildvon(prot2), ToolIcon::builtin(QStringLiteral("SMIKONPROTDIS"))));
    // Back on: the normal pictures, and the click goes through.
    leiste->aktivierebutton(prot, true);
    leiste->aktivierebutton(seite2, true);
    EXPECT_TRUE(gleichesbild(leiste->bildvon(seite2), ToolIcon::builtin(QStringLiteral("SMIKONNAECHSTESEITE"))));
    w->simulateClick(prot, true);
    w->simulateClick(seite2, true);
    EXPECT_EQ(client.ereignisse,
              (std::vector<QString>{QStringLiteral("command 500"), QStringLiteral("command 503")}));
}

// Four buttons are added, one of them without a picture and one with a built-in picture. The test
// follows what this mixture does to numbering, size, places and texts.
TEST_F(LeisteZeilePruefKnopf, OwnPicturesSizeTheToolbarAndCarryTheirOwnTextsOnly)
{
    const platform::ToolIcon rot = einfarbig(32, 20, 0xff0000);
    const platform::ToolIcon grau = einfarbig(32, 20, 0x808080);
    const int eigen = leiste->setownikon(tsmarty::WM_COMMAND, 700, 0, rot, grau);
    // A button without pictures still uses up a number, so the next one added is 3. It gets no
    // place in the window, though, as the geometry checks below show.
    const int ohnebild = leiste->setownikon(tsmarty::WM_COMMAND, 701, 0, platform::ToolIcon(), platform::ToolIcon());
    const int laden = leiste->setikon(2, tsmarty::WM_COMMAND, 102, 0);
    const int mittext = leiste->setownikontxt(tsmarty::WM_COMMAND, 702, 0, rot, QStringLiteral("Eigenes"),
                                              platform::ToolIcon());
    EXPECT_EQ(eigen, 1);
    EXPECT_EQ(ohnebild, 2);
    EXPECT_EQ(laden, 3);
    EXPECT_EQ(mittext, 4);
    for (int s = 1; s <= 4; ++s)
        EXPECT_TRUE(leiste->text(eigen, s).isEmpty()) << s;
    EXPECT_EQ(leiste->text(mittext, 1), QStringLiteral("Eigenes"));

    // Form and column count are set before createikons, which makes the window from them.
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    leiste->spalten = 3;
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    ASSERT_NE(w, nullptr);
    // The first button with a picture gives every button its size: 32 by 20.
    const int kopf = platform::screenMetrics().captionHeight;
    // With three columns this is 96 + 5 + 12 = 113 pixels.
    EXPECT_EQ(w->width(), 3 * 32 + 5 + 12);
    // Room for two rows is expected, although the three visible buttons all stand in the first one
    // at y = 0.
    EXPECT_EQ(w->height(), kopf + 2 * 20 + 3);
    int x = -1, y = -1, bw = 0, bh = 0;
    EXPECT_FALSE(w->buttonGeometry(ohnebild, x, y, bw, bh)) << "a button without a picture is not shown";
    // Button 3 stands in the second place, at x = 32, because button 2 has no picture and is
    // passed over. The place of a button must therefore not be worked out from its number.
    ASSERT_TRUE(w->buttonGeometry(laden, x, y, bw, bh));
    EXPECT_EQ(x, 32);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(bw, 32);
    EXPECT_EQ(bh, 20);
    ASSERT_TRUE(w->buttonGeometry(mittext, x, y, bw, bh));
    EXPECT_EQ(x, 64);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(w->controlTooltip(eigen).isEmpty());
    EXPECT_EQ(w->controlTooltip(laden), QStringLiteral("Datei laden"));
    EXPECT_EQ(w->controlTooltip(mittext), QStringLiteral("Eigenes"));

    // The caller's switched-off picture is shown while the button is off.
    leiste->aktivierebutton(eigen, false);
    EXPECT_TRUE(gleichesbild(leiste->bildvon(eigen), grau));
    leiste->aktivierebutton(mittext, false);
    EXPECT_TRUE(gleichesbild(leiste->bildvon(mittext), rot)) << "no switched-off picture given";
    leiste->aktivierebutton(eigen, true);
    EXPECT_TRUE(gleichesbild(leiste->bildvon(eigen), rot));
    w->simulateClick(eigen, true);
    EXPECT_EQ(client.ereignisse, std::vector<QString>{QStringLiteral("command 700")});
}

// ---------------------------------------------------------------------------
// Tooltips and status texts through the program's translator

class LeisteZeilePruefSprache : public LeisteZeileFixture
{
  protected:
    void SetUp() override
    {
        LeisteZeileFixture::SetUp();
        daten = platform::newTestFolder();
        platform::setDataFolderForTests(daten);
        // The name has to match the one given to ttranslate below. Lines come in pairs, German
        // after "D:" and English after "F:". The entry for "neu" is there on purpose: with only
        // three characters it must be left alone when a text is translated in parts.
        QFile f(daten + QStringLiteral("Units.vrd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("D:Datei laden\nF:Load file\n"
                "D:Drucken\nF:Print\n"
                "D:Punkt\nF:point\n"
                "D:Bitte\nF:Please\n"
                "D:neu\nF:new\n");
        // Closed before the translator is made, so that the whole text is on disk when it is read.
        f.close();
        // The translator in place before the test is kept and put back in TearDown.
        vorher = translate;
        translate = new ttranslate(QStringLiteral("Units"));
        ASSERT_TRUE(translate->vorhanden());
        translate->schalter_dialog_uebersetzen = 1;
        // The hooks through which the program's start-up lets the layers
        // below reach its translator.
        Sprachdienste& d = sprachdienste();
        // A language number other than the three named ones gives the German text back unchanged,
        // so a caller gets a usable text for German too.
        d.uebersetze = [](const QString& deutsch, int nr) {
            switch (nr) {
            case SPRACHE_ENGLISCH:
                return uebersetzeenglisch(deutsch);
            case SPRACHE_SPANISCH:
                return uebersetzespanisch(deutsch);
            case SPRACHE_RUSSISCH:
                return uebersetzerussisch(deutsch);
            default:
                return deutsch;
            }
        };
        // The 5 is the length from which parts of a text are looked up. The status bar test
        // depends on it.
        d.dialogtext = [](const QString& text) { return uebersetzetext(text, 5, kDialogtext); };
        d.ganzerdialogtext = uebersetzedialogtext;
        d.aktivesprache = [] { return translate->welchespracheistaktiv(); };
        d.spanischoderrussisch = [] { return translate->spanishavailable() || translate->russianavailable(); };
        d.dialogtexteuebersetzt = [] { return translate->schalter_dialog_uebersetzengesetzt(); };
    }
    void TearDown() override
    {
        // The hooks go before the translator is deleted, because several of them read the global
        // translate. In the other order a late call would run into a deleted object.
        sprachdienste() = Sprachdienste{};
        delete translate;
        translate = vorher;
        uebersetzungsdateien.clear();
        platform::setDataFolderForTests(QString());
        LeisteZeileFixture::TearDown();
    }
    QString daten;
    ttranslate* vorher = nullptr;
};

TEST_F(LeisteZeilePruefSprache, TooltipsTakeWholeTextTranslationsMadeWhenTheButtonIsAdded)
{
    // Buttons added while dialog texts are German still learn their English text.
    translate->schalter_dialog_uebersetzen = 0;
    leistenmachen();
    sechs();
    // "Punkt" alone has an entry, "Punkt setzen" has none. A tooltip is looked up as a whole, so
    // nothing of it is translated.
    const int eigen = leiste->setikontxt(3, tsmarty::WM_COMMAND, 120, 0, QStringLiteral("Punkt setzen"));
    EXPECT_EQ(leiste->text(1, 1), QStringLiteral("Datei laden"));
    EXPECT_EQ(leiste->text(1, 2), QStringLiteral("Load file"));
    EXPECT_EQ(leiste->text(2, 2), QStringLiteral("Print"));
    EXPECT_EQ(leiste->text(3, 2), QStringLiteral("Drucker einstellen")) << "no entry: the German text";
    EXPECT_EQ(leiste->text(eigen, 2), QStringLiteral("Punkt setzen")) << "tooltips are not translated in parts";
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 0) << "the English variant puts the switch back";

    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->controlTooltip(1), QStringLiteral("Datei laden"));
    translate->schalter_dialog_uebersetzen = 1;
    // Brings the open window to the language that is now on. The English texts are at hand because
    // they were learned when the buttons were added, while the switch was still off.
    leiste->dochangealltooltips();
    EXPECT_EQ(w->controlTooltip(1), QStringLiteral("Load file"));
    EXPECT_EQ(w->controlTooltip(2), QStringLiteral("Print"));
    EXPECT_EQ(w->controlTooltip(4), QStringLiteral("\"entzoomen\""));
    EXPECT_EQ(w->controlTooltip(eigen), QStringLiteral("Punkt setzen"));
    // A toolbar made anew in English shows English at once.
    leiste->fensterzerstoeren();
    // The form is changed as well, so the new window is a popup and the language is seen to hold
    // for that form too.
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    leiste->createikons(12, 0);
    ASSERT_NE(leiste->fenster(), nullptr);
    EXPECT_EQ(leiste->fenster()->controlTooltip(1), QStringLiteral("Load file"));
    translate->schalter_dialog_uebersetzen = 0;
    leiste->dochangealltooltips();
    EXPECT_EQ(leiste->fenster()->controlTooltip(2), QStringLiteral("Drucken"));
}

// A status text, unlike a tooltip, is also translated piece by piece. In "Bitte Punkt neu wählen"
// the first two words are found, "neu" is too short to be looked up, and "wählen" is long enough
// but has no entry. Numbers and signs pass through unchanged.
TEST_F(LeisteZeilePruefSprache, StatusTextsAreTranslatedInPartsOfFiveCharactersOrMore)
{
    leistenmachen();
    struct Fall {
        const char* text;
        int nichtuebersetzen;
        const char* gezeigt;
    };
    const Fall faelle[] = {
        {"Drucken", 0, "Print"},                                  // a whole entry
        {"Bitte Punkt neu wählen", 0, "Please point neu wählen"}, // "neu" is shorter than five
        {"Bitte Punkt neu wählen", 1, "Bitte Punkt neu wählen"},  // the caller says no
        {"Datei laden und Drucken", 0, "Load file und Print"},
        {"x/y = 12.500  /  3.000", 0, "x/y = 12.500  /  3.000"},
    };
    for (const Fall& f : faelle) {
        statusbar->setzetext(QString::fromUtf8(f.text), 1, f.nichtuebersetzen);
        EXPECT_EQ(statusbar->holetext(1), QString::fromUtf8(f.gezeigt)) << f.text;
        // The bar's own memory and the part shown in the window are asked separately, since the
        // translated text has to reach both.
        EXPECT_EQ(hhauptfenster->statusText(1), QString::fromUtf8(f.gezeigt)) << f.text;
    }
    // Dialog texts switched to German: the status bar stays German too.
    translate->schalter_dialog_uebersetzen = 0;
    statusbar->setzetext(QStringLiteral("Bitte Punkt neu wählen"), 2, 0);
    EXPECT_EQ(statusbar->holetext(2), QStringLiteral("Bitte Punkt neu wählen"));
}

// ---------------------------------------------------------------------------
// The settings dialog: what it makes anew, what it keeps

class LeisteZeilePruefDialog : public LeisteZeileFixture
{
  protected:
    // Tests in this group begin with six buttons in a bar, three popup columns set and the status
    // bar on. Expected values such as spalten == 3 after a cancelled change rest on this.
    void SetUp() override
    {
        LeisteZeileFixture::SetUp();
        leistenmachen();
        sechs();
        leiste->createikons(12, 0);
        ASSERT_NE(leiste->fenster(), nullptr);
    }
    /// Marks the shown window: a window made anew shows the stored text.
    void markieren() { leiste->changebzeichnung(1, QStringLiteral("Marke")); }
    // Also false when there is no window at all. The tests that expect a toolbar made anew
    // therefore check fenster() for null as well, or a toolbar that had vanished would pass.
    bool markiert() const
    {
        return leiste->fenster() && leiste->fenster()->controlTooltip(1) == QStringLiteral("Marke");
    }
};

// Goes from bar to bar, bar to popup, popup to the same popup, and popup to bar. Only the second
// and fourth step change anything, so only they may replace the window.
TEST_F(LeisteZeilePruefDialog, OkMakesTheToolbarAnewOnlyWhenFormOrPopupColumnsChange)
{
    markieren();
    einstellungen([](TemplateDialog&) {}, QStringLiteral("&OK"));
    EXPECT_TRUE(markiert()) << "bar kept: the window stays";
    EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_LEISTE);

    einstellungen(
        [](TemplateDialog& d) {
            // The popup button comes before the typing, because the column field is enabled only
            // while the popup form is chosen.
            d.click(popup(d));
            d.typeText(popup(d) + 1, QStringLiteral("3"));
        },
        QStringLiteral("&OK"));
    EXPECT_FALSE(markiert()) << "bar to popup: made anew";
    ASSERT_NE(leiste->fenster(), nullptr);
    EXPECT_TRUE(leiste->fenster()->isPopup());
    EXPECT_EQ(leiste->fenster()->controlTooltip(1), QStringLiteral("Datei laden"));

    // The window is a new one and carries the stored text, so it has to be marked again before the
    // next step can tell whether it was kept.
    markieren();
    einstellungen([](TemplateDialog& d) { d.typeText(popup(d) + 1, QStringLiteral("3")); }, QStringLiteral("&OK"));
    EXPECT_TRUE(markiert()) << "popup with the same columns: the window stays";

    // Back to the bar: made anew again.
    einstellungen([](TemplateDialog& d) { d.click(horizontal(d)); }, QStringLiteral("&OK"));
    EXPECT_FALSE(markiert());
    ASSERT_NE(leiste->fenster(), nullptr);
    EXPECT_FALSE(leiste->fenster()->isPopup());
}

// The form stays popup throughout, so here the column count alone decides that a new window is
// made: from 3 to 2, then from 2 to 6.
TEST_F(LeisteZeilePruefDialog, PopupColumnsChangedMakeTheWindowAnew)
{
    einstellungen(
        [](TemplateDialog& d) {
            d.click(popup(d));
            d.typeText(popup(d) + 1, QStringLiteral("3"));
        },
        QStringLiteral("&OK"));
    ASSERT_NE(leiste->fenster(), nullptr);
    markieren();
    einstellungen([](TemplateDialog& d) { d.typeText(popup(d) + 1, QStringLiteral("2")); }, QStringLiteral("&OK"));
    EXPECT_EQ(leiste->spalten, 2);
    ASSERT_NE(leiste->fenster(), nullptr);
    EXPECT_FALSE(markiert());
    // With the built-in pictures a button is 26 wide: 2 * 26 + 5 + 12 = 69. The 5 and 12 are the
    // same additions as for buttons of other sizes.
    EXPECT_EQ(leiste->fenster()->width(), 2 * 26 + 5 + 12);
    // Columns above the buttons are cut to their number, and that too is new.
    markieren();
    einstellungen([](TemplateDialog& d) { d.typeText(popup(d) + 1, QStringLiteral("99")); }, QStringLiteral("&OK"));
    // 99 is cut to the six buttons there are. Because 6 differs from the former 2, the window is
    // replaced; its width becomes 6 * 26 + 17 = 173.
    EXPECT_EQ(leiste->spalten, 6);
    ASSERT_NE(leiste->fenster(), nullptr);
    EXPECT_FALSE(markiert());
    EXPECT_EQ(leiste->fenster()->width(), 6 * 26 + 5 + 12);
}

// The typed 2 counts only if the popup form is still chosen at OK. Here the bar is chosen last, so
// the old 3 stays. On the way the test also checks that the three forms exclude each other.
TEST_F(LeisteZeilePruefDialog, ColumnsTypedAndThenLeftForTheBarAreNotTaken)
{
    einstellungen(
        [](TemplateDialog& d) {
            d.click(popup(d));
            EXPECT_TRUE(d.isEnabled(popup(d) + 1));
            d.typeText(popup(d) + 1, QStringLiteral("2"));
            d.click(horizontal(d));
            EXPECT_FALSE(d.isChecked(popup(d)));
            EXPECT_FALSE(d.isEnabled(popup(d) + 1));
            // Off: the same.
            d.click(aus(d));
            EXPECT_FALSE(d.isChecked(horizontal(d)));
            EXPECT_FALSE(d.isEnabled(popup(d) + 1));
            d.click(horizontal(d));
            EXPECT_FALSE(d.isChecked(aus(d)));
        },
        QStringLiteral("&OK"));
    EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_LEISTE);
    EXPECT_EQ(leiste->spalten, 3);
}

TEST_F(LeisteZeilePruefDialog, EscapeLeavesToolbarAndStatusBarAsTheyWere)
{
    // This text is a tracer. Switching the status bar off and on again empties its parts, so if
    // Escape had let such a change through, even briefly, the text would be gone.
    statusbar->setzetext(QStringLiteral("Profil B1"), 3, 1);
    markieren();
    einstellungen(
        [](TemplateDialog& d) {
            d.click(aus(d));
            d.click(status(d));
        },
        QString());
    EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_LEISTE);
    EXPECT_EQ(leiste->spalten, 3);
    EXPECT_TRUE(markiert());
    EXPECT_TRUE(statusbar->aktiv());
    EXPECT_EQ(statusbar->holetext(3), QStringLiteral("Profil B1"));
    // The next opening shows the old state again.
    bool leistean = false, ausan = true, statusan = false;
    einstellungen(
        [&](TemplateDialog& d) {
            // The three variables start with the opposite of what is expected, so the checks below
            // would also fail if this answer never ran.
            leistean = d.isChecked(horizontal(d));
            ausan = d.isChecked(aus(d));
            statusan = d.isChecked(status(d));
        },
        QStringLiteral("&Abbruch"));
    EXPECT_TRUE(leistean);
    EXPECT_FALSE(ausan);
    EXPECT_TRUE(statusan);
}

TEST_F(LeisteZeilePruefDialog, StatusBarSwitchedBackOnHasItsWeightsAndEmptyParts)
{
    // Kept to compare with the bar that is switched on again later, since the weights must survive
    // its absence.
    const std::vector<int> kanten = hhauptfenster->statusParts();
    ASSERT_EQ(kanten.size(), 4u);
    statusbar->setzetext(QStringLiteral("Profil B1"), 3, 1);
    einstellungen([](TemplateDialog& d) { d.click(status(d)); }, QStringLiteral("&OK"));
    EXPECT_FALSE(statusbar->aktiv());
    EXPECT_EQ(statusbar->gethoehe(), 0);
    EXPECT_TRUE(statusbar->holetext(3).isEmpty());
    // While the bar is off a text is dropped, not saved for later; the loop at the end finds the
    // part still empty after switching on.
    statusbar->setzetext(QStringLiteral("weg"), 1, 1);
    EXPECT_TRUE(statusbar->holetext(1).isEmpty());
    EXPECT_TRUE(leiste->fenster() != nullptr) << "the toolbar is not touched";
    // Starts as true so that the later check for false cannot pass unless the dialog was really
    // asked.
    bool statusan = true;
    einstellungen(
        [&](TemplateDialog& d) {
            statusan = d.isChecked(status(d));
            d.click(status(d));
        },
        QStringLiteral("&OK"));
    EXPECT_FALSE(statusan);
    EXPECT_TRUE(statusbar->aktiv());
    EXPECT_GT(statusbar->gethoehe(), 0);
    EXPECT_EQ(hhauptfenster->statusParts(), kanten);
    for (int t = 1; t <= 4; ++t)
        EXPECT_TRUE(statusbar->holetext(t).isEmpty()) << t;
}

// ---------------------------------------------------------------------------
// Status parts: widths and lengths

class LeisteZeilePruefStatus : public LeisteZeileFixture
{
  protected:
    // The screen measures are global and would reach the tests that follow, so the defaults are
    // put back here.
    void TearDown() override
    {
        platform::setScreenMetrics(platform::ScreenMetrics{});
        LeisteZeileFixture::TearDown();
    }
};

TEST_F(LeisteZeilePruefStatus, PartsDivideTheScreenWidthAndFewerPartsTakeItAll)
{
    platform::ScreenMetrics m = platform::screenMetrics();
    // Changed before leistenmachen, because init divides the width it finds at that moment.
    m.screenWidth = 1280;
    platform::setScreenMetrics(m);
    leistenmachen();
    // 150, 100, 100, 70 of 420: 457.1, 304.8, 304.8, 213.3.
    EXPECT_EQ(hhauptfenster->statusParts(), (std::vector<int>{457, 762, 1067, 1280}));
    // With two parts only their own weights count: 150 of 250 gives 1280 * 0.6 = 768, and the
    // second part reaches to the right edge.
    statusbar->setzeparts(2);
    EXPECT_EQ(hhauptfenster->statusParts(), (std::vector<int>{768, 1280}));
    // Init lays the bar out again with all its parts.
    statusbar->init();
    EXPECT_EQ(hhauptfenster->statusParts(), (std::vector<int>{457, 762, 1067, 1280}));
    // Switched off, nothing is laid out.
    statusbar->deinit();
    // Neither call has an effect while the bar is off: the window keeps the four edges from before
    // and does not go to three.
    statusbar->setzeparts(3);
    statusbar->init();
    EXPECT_EQ(hhauptfenster->statusParts().size(), 4u);
}

TEST_F(LeisteZeilePruefStatus, APartShowsAtMostFiveHundredCharacters)
{
    leistenmachen();
    QString lang;
    // The repeating alphabet makes each place recognisable, so a text cut at the wrong end or
    // shifted by one would be noticed.
    for (int i = 0; i < 1200; ++i)
        lang += QChar(u'a' + i % 26);
    for (int n : {0, 1, 499, 500, 501, 1200}) {
        // An old text is set first. For length 0 this shows that an empty text really replaces the
        // former one, and is not simply ignored.
        statusbar->setzetext(QStringLiteral("alt"), 2, 1);
        statusbar->setzetext(lang.left(n), 2, 1);
        EXPECT_EQ(statusbar->holetext(2), lang.left(std::min(n, 500))) << n;
    }
    // Each part holds its own text.
    statusbar->setzetext(QStringLiteral("eins"), 1, 1);
    statusbar->setzetext(QStringLiteral("vier"), 4, 1);
    EXPECT_EQ(statusbar->holetext(1), QStringLiteral("eins"));
    EXPECT_EQ(statusbar->holetext(4), QStringLiteral("vier"));
    EXPECT_EQ(statusbar->holetext(2), lang.left(500));
}

TEST_F(LeisteZeilePruefStatus, ABarWithoutPartsDropsEveryText)
{
    leistenmachen();
    // The new bar is built while the old one still exists, and the assignment then destroys the
    // old one. The global must be moved on straight away, because until then it points to the
    // destroyed bar.
    leistestatus = std::make_unique<tstatusbar>(fenster.get(), 0, QStringLiteral("Prog"));
    statusbar = leistestatus.get();
    EXPECT_EQ(statusbar->anzparts, 0);
    statusbar->init();
    // Part numbers begin at 1, so 0 is invalid for any bar. 1 and 2 are invalid here because the
    // bar has no parts.
    for (int t = 0; t <= 2; ++t) {
        statusbar->setzetext(QStringLiteral("weg"), t, 1);
        EXPECT_TRUE(statusbar->holetext(t).isEmpty()) << t;
    }
}

// ---------------------------------------------------------------------------
// Abbreviation lines at the length limits of the layer texts

class LeisteZeilePruefKuerzel : public DialogTest
{
  protected:
    // The abbreviation table is global and the tests overwrite it. The whole range is copied,
    // together with the number of entries in use, and put back in TearDown.
    void SetUp() override
    {
        DialogTest::SetUp();
        for (int i = 0; i <= kKuerzelMax - kKuerzelMin; ++i)
            gesichert[i] = kurztabelle[i];
        gesichertanz = anzkuerzel;
        leeren();
    }
    void TearDown() override
    {
        for (int i = 0; i <= kKuerzelMax - kKuerzelMin; ++i)
            kurztabelle[i] = gesichert[i];
        anzkuerzel = gesichertanz;
        DialogTest::TearDown();
    }
    static void leeren()
    {
        // Entries are numbered from kKuerzelMin, which lies at or below 0, while the array begins
        // at 0. That is why an entry e is found at e - kKuerzelMin here and in eintrag.
        for (int e = kKuerzelMin; e <= kKuerzelMax; ++e)
            kurztabelle[e - kKuerzelMin] = rkurz{};
        // The entries up to and including 0 hold the "#" placeholders. With the count at 0, the
        // first entry a test adds becomes number 1, just behind them.
        for (int e = kKuerzelMin; e <= 0; ++e)
            kurztabelle[e - kKuerzelMin].sk = QStringLiteral(",#,");
        anzkuerzel = 0;
    }
    // Adds one entry behind those in use. The caller has to stay within kKuerzelMax, and the order
    // of the calls matters where the same key is added twice.
    static void eintrag(const QString& key, const QString& lang, int code)
    {
        ++anzkuerzel;
        rkurz& k = kurztabelle[anzkuerzel - kKuerzelMin];
        k = rkurz{};
        // The search key stands between commas, as in the placeholders, and sku holds the bare
        // form.
        k.sk = QLatin1Char(',') + key + QLatin1Char(',');
        k.sku = key;
        k.sl = lang;
        k.code = code;
        // The length is kept in one byte, so it stops at 255 instead of wrapping round: 256 would
        // otherwise become 0.
        k.laengesl = quint8(std::min<qsizetype>(lang.size(), 255));
    }
    /// A long text of n characters beginning with `anfang`.
    static QString lang(const QString& anfang, int n) { return anfang + QString(n - anfang.size(), QChar(u'x')); }
    struct Ergebnis {
        QString haupt, dritt, zweit, zeile;
        // Starts at -1, because 0 is a valid result that means an empty slot. A code that was
        // never written can thus be told from an empty one.
        qint32 c[4] = {-1, -1, -1, -1};
        std::vector<int> codes() const { return {c[0], c[1], c[2], c[3]}; }
    };
    static Ergebnis deuten(const QString& text)
    {
        Ergebnis e;
        // The texts begin as "alt" so that an output the routine forgets to empty shows up in the
        // comparison.
        e.haupt = e.dritt = e.zweit = e.zeile = QStringLiteral("alt");
        interpretierekuerzel(text, e.haupt, e.dritt, e.zweit, e.zeile, e.c[0], e.c[1], e.c[2], e.c[3]);
        return e;
    }
    rkurz gesichert[kKuerzelMax - kKuerzelMin + 1];
    int gesichertanz = 0;
};

// The limit counts the two long texts without the " + " between them: 50 + 57 = 107 still joins
// and gives 110 characters in all. Length and first letter decide only where the text goes; the
// codes are 10 and 20 in each case.
TEST_F(LeisteZeilePruefKuerzel, ASecondMainSoilJoinsOnlyWithinOneHundredAndSevenCharacters)
{
    struct Fall {
        int laenge1, laenge2;
        const char* anfang2;
        bool verbunden;
    };
    const Fall faelle[] = {
        {50, 57, "K", true},    // 107 together: joined
        {50, 58, "K", false},   // 108: a second text
        {1, 106, "K", true},
        {100, 8, "K", false},
        {10, 10, "Ätz", false}, // "Ä" is no capital from A to Z
        {10, 10, "k", false},
        {10, 10, "Z", true},
    };
    for (const Fall& f : faelle) {
        leeren();
        const QString l1 = lang(QStringLiteral("H"), f.laenge1);
        const QString l2 = lang(QString::fromUtf8(f.anfang2), f.laenge2);
        eintrag(QStringLiteral("H"), l1, 10);
        // The key is "K" in every row, and only the long text begins with "Ä", "k" or "Z". The
        // rule about the capital letter is thus tested on the long text and not on the
        // abbreviation.
        eintrag(QStringLiteral("K"), l2, 20);
        const Ergebnis e = deuten(QStringLiteral("H K"));
        SCOPED_TRACE(std::to_string(f.laenge1) + " + " + std::to_string(f.laenge2) + " " + f.anfang2);
        EXPECT_EQ(e.codes(), (std::vector<int>{10, 20, 0, 0}));
        if (f.verbunden) {
            EXPECT_EQ(e.haupt, l1 + QStringLiteral(" + ") + l2);
            EXPECT_TRUE(e.zweit.isEmpty());
        } else {
            EXPECT_EQ(e.haupt, l1);
            EXPECT_EQ(e.zweit, l2);
        }
        EXPECT_TRUE(e.dritt.isEmpty());
        EXPECT_EQ(e.zeile, QStringLiteral("H K"));
    }
}

// The 82 characters already there plus the new text may reach 108, not counting the separator. 82
// + 26 = 108 stays and makes 110 with ", ", while 82 + 27 = 109 goes to the third text.
TEST_F(LeisteZeilePruefKuerzel, TheFourthTextMovesToTheThirdLineBeyondOneHundredAndEight)
{
    // Slot 2 and 3 make the second text of 60 + 2 + 20 = 82 characters.
    struct Fall {
        int laenge4;
        bool dritte;
    };
    for (const Fall f : {Fall{26, false}, Fall{27, true}}) {
        leeren();
        eintrag(QStringLiteral("S"), QStringLiteral("Sand"), 30);
        // The long texts begin with small letters, so that slot 2 goes into the second text and
        // does not join "Sand" as a second main soil.
        eintrag(QStringLiteral("a"), lang(QStringLiteral("a"), 60), 1);
        eintrag(QStringLiteral("b"), lang(QStringLiteral("b"), 20), 2);
        eintrag(QStringLiteral("c"), lang(QStringLiteral("c"), f.laenge4), 3);
        const Ergebnis e = deuten(QStringLiteral("S a b c"));
        SCOPED_TRACE(f.laenge4);
        const QString zweit = lang(QStringLiteral("a"), 60) + QStringLiteral(", ") + lang(QStringLiteral("b"), 20);
        EXPECT_EQ(e.haupt, QStringLiteral("Sand"));
        EXPECT_EQ(e.codes(), (std::vector<int>{30, 1, 2, 3}));
        if (f.dritte) {
            EXPECT_EQ(e.zweit, zweit);
            EXPECT_EQ(e.dritt, lang(QStringLiteral("c"), f.laenge4));
        } else {
            EXPECT_EQ(e.zweit, zweit + QStringLiteral(", ") + lang(QStringLiteral("c"), f.laenge4));
            EXPECT_TRUE(e.dritt.isEmpty());
        }
    }
}

TEST_F(LeisteZeilePruefKuerzel, FifthAndSixthJoinTheThirdTextOrAreDropped)
{
    // The second text holds 60 + 2 + 20 = 82 characters before slot 4.
    struct Fall {
        int laenge4, laenge5, laenge6;
        std::vector<int> zweit; // slots whose long texts end up in the second text (after 2 and 3)
        std::vector<int> dritt; // slots whose long texts make the third text
    };
    // In the fourth row the second text has only 82 + 2 + 5 = 89 characters and would have room
    // for 10 more. Slot 5 goes to the third text all the same: slots 5 and 6 are never put into
    // the second one. A text that does not fit is dropped whole, and the next one is still tried.
    const Fall faelle[] = {
        {27, 81, 1, {}, {4, 5}},   // 27 + 81 = 108 fits; then 110 + 1 does not
        {27, 82, 1, {}, {4, 6}},   // 27 + 82 does not fit and is dropped; 27 + 1 does
        {27, 0, 1, {}, {4, 6}},    // an empty long text adds nothing
        {5, 10, 20, {4}, {5, 6}},  // slot 4 joined the second text; slot 5 starts the third
        {26, 108, 1, {4}, {5}},    // a third text of 108 takes no more
    };
    for (const Fall& f : faelle) {
        leeren();
        eintrag(QStringLiteral("S"), QStringLiteral("Sand"), 30);
        eintrag(QStringLiteral("a"), lang(QStringLiteral("a"), 60), 1);
        eintrag(QStringLiteral("b"), lang(QStringLiteral("b"), 20), 2);
        // Long texts by slot number, so the rows above can name slots and the expected texts can
        // be put together from them.
        std::map<int, QString> l;
        l[4] = lang(QStringLiteral("d"), f.laenge4);
        // An empty text needs its own branch, because lang always returns at least the letter it
        // begins with.
        l[5] = f.laenge5 ? lang(QStringLiteral("e"), f.laenge5) : QString();
        l[6] = lang(QStringLiteral("f"), f.laenge6);
        eintrag(QStringLiteral("d"), l[4], 3);
        eintrag(QStringLiteral("e"), l[5], 4);
        eintrag(QStringLiteral("f"), l[6], 5);
        const Ergebnis e = deuten(QStringLiteral("S a b d e f"));
        SCOPED_TRACE(std::to_string(f.laenge4) + " " + std::to_string(f.laenge5) + " " + std::to_string(f.laenge6));
        QStringList zweit{lang(QStringLiteral("a"), 60), lang(QStringLiteral("b"), 20)};
        for (int k : f.zweit)
            zweit << l[k];
        QStringList dritt;
        for (int k : f.dritt)
            dritt << l[k];
        EXPECT_EQ(e.haupt, QStringLiteral("Sand"));
        EXPECT_EQ(e.zweit, zweit.join(QStringLiteral(", ")));
        EXPECT_EQ(e.dritt, dritt.join(QStringLiteral(", ")));
        // Only the first four slots have a code to return, so the 4 and 5 of the last two entries
        // appear nowhere.
        EXPECT_EQ(e.codes(), (std::vector<int>{30, 1, 2, 3}));
        // The line keeps each abbreviation, even one whose long text was dropped for lack of room.
        EXPECT_EQ(e.zeile, QStringLiteral("S a b d e f"));
    }
}

TEST_F(LeisteZeilePruefKuerzel, FourHashesHoldSlotsAndAFifthIsNoKey)
{
    eintrag(QStringLiteral("S"), QStringLiteral("Sand"), 30);
    eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10);
    // The placeholders fill the four slots that carry codes, each with 0. "S" and "T" thus become
    // the fifth and sixth and end up in the third text, joined by a comma although both begin with
    // a capital.
    Ergebnis e = deuten(QStringLiteral("# # # # S T"));
    EXPECT_EQ(e.codes(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(e.haupt.isEmpty());
    EXPECT_TRUE(e.zweit.isEmpty());
    EXPECT_EQ(e.dritt, QStringLiteral("Sand, Ton"));

    // The fifth "#" finds no entry left and takes no slot, so "S" is still the fifth and not the
    // sixth.
    e = deuten(QStringLiteral("# # # # # S"));
    EXPECT_EQ(e.codes(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(e.dritt, QStringLiteral("Sand"));

    // "#" in front: the main soil moves to the second slot.
    e = deuten(QStringLiteral("# S T"));
    // "T" is now in slot 3, which always belongs to the second text, so its capital letter no
    // longer matters.
    EXPECT_EQ(e.codes(), (std::vector<int>{0, 30, 10, 0}));
    // The empty main text still takes the joint of a second main soil.
    EXPECT_EQ(e.haupt, QStringLiteral(" + Sand"));
    EXPECT_EQ(e.zweit, QStringLiteral("Ton"));
    // The "#" is taken out of the line but the blank behind it stays, hence the leading space.
    EXPECT_EQ(e.zeile, QStringLiteral(" S T"));
}

// The codes follow the order in the text and not the order of the table: "fS S" gives 31, 30 and
// "S   fS" gives 30, 31. Extra blanks between or behind the abbreviations take no slot.
TEST_F(LeisteZeilePruefKuerzel, KeysMatchWholeAbbreviationsAndEachEntryOneOccurrence)
{
    eintrag(QStringLiteral("S"), QStringLiteral("Sand"), 30);
    eintrag(QStringLiteral("fS"), QStringLiteral("Feinsand"), 31);
    eintrag(QStringLiteral("S"), QStringLiteral("Sand zwei"), 32); // the same key a second time
    struct Fall {
        const char* text;
        std::vector<int> codes;
        const char* haupt;
        const char* zweit;
    };
    // In "S S S" each of the two entries for "S" takes one occurrence. For the third no entry is
    // left, so it adds neither text nor code.
    const Fall faelle[] = {
        {"fS", {31, 0, 0, 0}, "Feinsand", ""},
        {"fS S", {31, 30, 0, 0}, "Feinsand + Sand", ""},
        {"S   fS   ", {30, 31, 0, 0}, "Sand + Feinsand", ""},
        {"S S", {30, 32, 0, 0}, "Sand + Sand zwei", ""}, // the second entry finds the second S
        {"S S S", {30, 32, 0, 0}, "Sand + Sand zwei", ""},
        {"s", {0, 0, 0, 0}, "", ""}, // keys are case-sensitive
        {"", {0, 0, 0, 0}, "", ""},
    };
    for (const Fall& f : faelle) {
        const Ergebnis e = deuten(QString::fromUtf8(f.text));
        EXPECT_EQ(e.codes(), f.codes) << f.text;
        EXPECT_EQ(e.haupt, QString::fromUtf8(f.haupt)) << f.text;
        EXPECT_EQ(e.zweit, QString::fromUtf8(f.zweit)) << f.text;
        EXPECT_TRUE(e.dritt.isEmpty()) << f.text;
    }
    // Nothing known: every output is emptied, the line too.
    const Ergebnis nichts = deuten(QStringLiteral("Q"));
    // deuten filled each text with "alt" beforehand, so an empty one shows that the routine
    // cleared it.
    EXPECT_TRUE(nichts.zeile.isEmpty());
    EXPECT_TRUE(nichts.haupt.isEmpty());
}

// ---------------------------------------------------------------------------
// The two label routines as they land on the trace

class LeisteZeilePruefBeschriftung : public kerneltest::KernelTest
{
  protected:
    // Brings text output to a known state: fonts loaded, size 20, direction 0. Widths and
    // positions in the tests are measured at this size unless a test sets another.
    void SetUp() override
    {
        KernelTest::SetUp();
        textausgabeanmelden();
        // The fonts are loaded only if an earlier test has not done so already; they are not
        // released in TearDown.
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        // None of the labels used here contains this sign, so "#" and "+" reach the label routines
        // as ordinary characters.
        textsteuerzeichen = u'@';
        alterhintergrund = texthintergrundloeschen;
        // Clearing the background behind text is switched off, so that the one fill the frame test
        // counts is that of the frame.
        texthintergrundloeschen = NEIN;
        alterahmenfarbe = rahmenfuellfarbe;
        traceStart();
        deviceUnits();
        ctrmag(20);
        ctrori(0);
        // Removes what the set-up itself wrote to the trace.
        trace.clear();
    }
    // Takes back the text hook that textausgabeanmelden put into the kernel, after the frame
    // colour and the background switch have their old values again.
    void TearDown() override
    {
        rahmenfuellfarbe = alterahmenfarbe;
        texthintergrundloeschen = alterhintergrund;
        setzekerneltext(nullptr);
        KernelTest::TearDown();
    }
    // Drawing moves the current point, so it is set anew for each label. The trace is emptied
    // before and after, which makes two results comparable line by line.
    QStringList hoch(const QString& text, int ausrichtung, double groesse, double x, double y)
    {
        trace.clear();
        positn(x, y);
        zeichnetexthoch(text, ausrichtung, groesse);
        const QStringList r = trace.lines();
        trace.clear();
        return r;
    }
    // Gives the output to compare with: the text typed directly from the given point. It takes no
    // size and uses the one last set, so a caller must set ctrmag first whenever it differs from
    // the size given to hoch.
    QStringList getippt(const QString& text, double x, double y)
    {
        trace.clear();
        positn(x, y);
        typecsdirekt(text);
        const QStringList r = trace.lines();
        trace.clear();
        return r;
    }
    // Measures at the size set at that moment; a width taken before a call of ctrmag does not fit
    // the text drawn after it.
    double breite(const QString& t)
    {
        double b = 0;
        holetextbreite(t, b);
        return b;
    }
    int alterhintergrund = 0;
    std::function<rcolor_ext()> alterahmenfarbe;
};

// Alignment 3 starts the text at the point, 2 ends it there and 1 centres it. Each is proved by
// typing the same text at the shifted start: for a width of 300, at x = 4000, 3700 and 3850.
TEST_F(LeisteZeilePruefBeschriftung, OnePartLabelStandsWhereItsAlignmentSays)
{
    const QString t = QStringLiteral("B12");
    const double w = breite(t);
    ASSERT_GT(w, 0);
    EXPECT_EQ(hoch(t, 3, 20, 4000, 3000), getippt(t, 4000, 3000));
    EXPECT_EQ(hoch(t, 2, 20, 4000, 3000), getippt(t, 4000 - w, 3000));
    EXPECT_EQ(hoch(t, 1, 20, 4000, 3000), getippt(t, 4000 - w / 2, 3000));
    // An unknown alignment draws nothing at all, with one part or two, rather than falling back to
    // one of the three.
    for (int falsch : {0, 4, -1, 99}) {
        EXPECT_TRUE(hoch(t, falsch, 20, 4000, 3000).isEmpty()) << falsch;
        EXPECT_TRUE(hoch(QStringLiteral("B1#2"), falsch, 20, 4000, 3000).isEmpty()) << falsch;
    }
}

TEST_F(LeisteZeilePruefBeschriftung, TwoPartLabelPutsTheFirstAboveAtFullAndTheSecondOnTheLineAtHalfSize)
{
    // Where the first part starts: 1.9 lines of half the size up.
    ctrmag(15);
    // The start of the first part is found by moving the pen itself: at size 15, half of 30, it
    // goes 1.9 lines up from the label's point. This way the test needs no line height of its own.
    positn(4000, 3000);
    linefd(-1.9);
    const double qx = double(xaktuell), qy = double(yaktuell);
    ASSERT_GT(qy, 3000) << "the first part stands above the line";
    for (int a : {1, 2, 3}) {
        SCOPED_TRACE(a);
        ctrmag(30);
        const QStringList oben = hoch(QStringLiteral("B 12"), a, 30, qx, qy);
        ctrmag(15);
        const QStringList unten = hoch(QStringLiteral("+47,5"), a, 15, 4000, 3000);
        ASSERT_FALSE(oben.isEmpty());
        ASSERT_FALSE(unten.isEmpty());
        // A size that neither part uses. If the routine relied on the current size and not on the
        // one it is given, the output would differ.
        ctrmag(7);
        const QStringList beide = hoch(QStringLiteral("B 12#+47,5"), a, 30, 4000, 3000);
        // Also fixes the order, the upper part before the lower one.
        EXPECT_EQ(beide, oben + unten);
        EXPECT_DOUBLE_EQ(holectrmag(), 30) << "the full size is left set";
    }
    // Only the first "#" splits; the rest is typed as it stands at half size.
    const QStringList zweiteilig = hoch(QStringLiteral("A#b#c"), 3, 30, 4000, 3000);
    // getippt uses the current size, so it is set before each part: 30 for the upper and 15 for
    // the lower.
    ctrmag(30);
    const QStringList oben = getippt(QStringLiteral("A"), qx, qy);
    ctrmag(15);
    const QStringList unten = getippt(QStringLiteral("b#c"), 4000, 3000);
    EXPECT_EQ(zweiteilig, oben + unten);
}

// The expected box is worked out from measured widths and one line height, so the test does not
// depend on the size of a particular font.
TEST_F(LeisteZeilePruefBeschriftung, FramedLabelFillsABoxRoundTheTextAndLeavesTheFillTable)
{
    const QString t = QStringLiteral("GW 3,20");
    const double tw = breite(t);
    const double ww = breite(QStringLiteral("w"));
    // One line forward lowers y, so from 0 the result is negative; the sign is turned to get a
    // positive height.
    positn(0, 0);
    linefd(1);
    const double zeile = -double(yaktuell); // one line downwards
    ASSERT_GT(zeile, 0);
    // An unusual colour that neither case fills with. If the frame borrowed this table entry for
    // its fill and did not put it back, the checks at the end would show it.
    farbtabelle[1] = rcolor_ext{10, 20, 30};

    struct Fall {
        bool haken;
        int r, g, b;
    };
    for (const Fall f : {Fall{false, 255, 255, 255}, Fall{true, 200, 180, 40}}) {
        SCOPED_TRACE(f.haken);
        // Without a hook the frame is filled white, otherwise with the colour the hook returns.
        rahmenfuellfarbe = f.haken ? std::function<rcolor_ext()>([] { return rcolor_ext{200, 180, 40}; })
                                   : std::function<rcolor_ext()>();
        trace.clear();
        positn(5000, 4000);
        zeichnetextmitrahmen(t);
        const QStringList z = trace.lines();
        EXPECT_NEAR(double(xaktuell), 5000 + tw, 1.0) << "the text ends where it would without a frame";
        const QStringList fills = z.filter(QRegularExpression(QStringLiteral("^fill ")));
        ASSERT_EQ(fills.size(), 1) << z.join(u'\n').toStdString();
        // A fill line in the trace holds the word itself, then red, green, blue, the number of
        // points and their x, y pairs. The number is thus at index 4 and point i begins at 5 + 2 *
        // i.
        const QStringList f0 = fills[0].split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(f0.mid(1, 3), (QStringList{QString::number(f.r), QString::number(f.g), QString::number(f.b)}));
        const int n = f0[4].toInt();
        ASSERT_GE(n, 4);
        double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
        for (int i = 0; i < n; ++i) {
            const double x = f0[5 + 2 * i].toDouble(), y = f0[6 + 2 * i].toDouble();
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
        }
        // Beyond the text the box reaches a quarter of a "w" to the left, half a "w" to the right,
        // 0.05 of a line down and 1.4 lines up. The tolerance of 1.5 leaves room for rounding of
        // the coordinates.
        EXPECT_NEAR(xmin, 5000 - ww / 4, 1.5);
        EXPECT_NEAR(xmax, 5000 + tw + ww / 2, 1.5);
        EXPECT_NEAR(ymin, 4000 - 0.05 * zeile, 1.5);
        EXPECT_NEAR(ymax, 4000 + 1.4 * zeile, 1.5);
        // The frame comes first, the text last, typed as it stands.
        const QStringList text = getippt(t, 5000, 4000);
        // The trace must be longer than the text alone, or there would be nothing of the frame in
        // front of it.
        ASSERT_GE(z.size(), text.size() + 1);
        EXPECT_EQ(z.mid(z.size() - text.size()), text);
        EXPECT_LT(z.indexOf(fills[0]), z.size() - text.size());
        EXPECT_EQ(farbtabelle[1].r, 10);
        EXPECT_EQ(farbtabelle[1].g, 20);
        EXPECT_EQ(farbtabelle[1].b, 30);
    }
    farbtabelle[1] = rcolor_ext{255, 255, 255};
}

// ---------------------------------------------------------------------------
// In the program: command 409 and the layout that follows it

class LeisteZeilePruefProgramm : public ::testing::Test
{
  protected:
    // These tests run the whole program instead of single windows. The empty configuration folder
    // is set before the start, so that no settings of an earlier run are read, and command 101
    // then provides the document the tests need.
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
    }
    void TearDown() override
    {
        // An answer still waiting means that a dialog the test expected never opened.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
    // Changes the settings by the program's own command, so that the layout following the dialog
    // runs too. The answer is queued first and confirms with OK after the caller's changes.
    void befehl409(std::function<void(TemplateDialog&)> handeln)
    {
        antwort::imDialog([handeln](TemplateDialog& d) {
            handeln(d);
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
        });
        hclientfenster->sendCommand(409);
    }
};

TEST_F(LeisteZeilePruefProgramm, ClientWindowFillsWhatToolbarAndStatusBarLeave)
{
    ASSERT_NE(statusbar, nullptr);
    ASSERT_NE(smarty, nullptr);
    // The height that toolbar, client window and status bar share. Each step below compares with
    // it, so the window must keep its size during the test.
    const int flaeche = hhauptfenster->clientAreaHeight();
    ASSERT_GT(flaeche, 0);
    auto s = [](TemplateDialog& d) { return antwort::knopf(d, QStringLiteral("S&tatusleiste anzeigen")); };

    befehl409([&](TemplateDialog& d) {
        d.click(antwort::knopf(d, QStringLiteral("&Horizontale Leiste")));
        // A click on the form already chosen can take the tick away. The second click puts it
        // back, so the bar is on whichever state the program started with.
        if (!d.isChecked(antwort::knopf(d, QStringLiteral("&Horizontale Leiste"))))
            d.click(antwort::knopf(d, QStringLiteral("&Horizontale Leiste")));
        if (d.isChecked(s(d)))
            d.click(s(d));
    });
    EXPECT_FALSE(statusbar->aktiv());
    EXPECT_EQ(smarty->gethoehe(), 28);
    // The client window begins right below the 28 pixels of the bar. With a height of 600 and no
    // status bar it would get 572.
    EXPECT_EQ(statusbar->clientoben(), 28);
    EXPECT_EQ(statusbar->clienthoehe(), flaeche - 28);

    befehl409([&](TemplateDialog& d) {
        d.click(antwort::knopf(d, QStringLiteral("als &Popupfenster mit")));
        // The step before left the status bar off, so this one click switches it on.
        d.click(s(d));
    });
    EXPECT_TRUE(statusbar->aktiv());
    ASSERT_NE(smarty->fenster(), nullptr);
    EXPECT_TRUE(smarty->fenster()->isPopup());
    // A popup floats above the window and takes no room from it; only the status bar is
    // subtracted.
    EXPECT_EQ(statusbar->clientoben(), 0);
    EXPECT_EQ(statusbar->clienthoehe(), flaeche - statusbar->gethoehe());
    // The program's weights survive the switch: 150, 100, 100, 70 of the screen.
    const int bw = platform::screenMetrics().screenWidth;
    const std::vector<int> kanten = hhauptfenster->statusParts();
    ASSERT_EQ(kanten.size(), 4u);
    // Edges are sums of rounded widths, not rounded sums. The last one is therefore checked
    // against the edge before it and may differ from the screen width by a pixel or so.
    EXPECT_EQ(kanten[0], int(std::nearbyint(150.0 / 420 * bw)));
    EXPECT_EQ(kanten[3], kanten[2] + int(std::nearbyint(70.0 / 420 * bw)));

    // The status bar is not touched here and stays on from the step before, so the layout is the
    // same as with the popup.
    befehl409([&](TemplateDialog& d) { d.click(antwort::knopf(d, QStringLiteral("A&usschalten"))); });
    EXPECT_EQ(smarty->fenster(), nullptr);
    EXPECT_EQ(statusbar->clientoben(), 0);
    EXPECT_EQ(statusbar->clienthoehe(), flaeche - statusbar->gethoehe());
}

TEST_F(LeisteZeilePruefProgramm, FramedLabelsTakeTheSheetBackgroundWhileItIsOn)
{
    // The program's start puts this hook in place. Without it frames are filled white, as the
    // label test above shows.
    ASSERT_TRUE(bool(rahmenfuellfarbe));
    const int ein = hintergrundfarbeein;
    const rcolor_ext farbe = hintergrundfarbe;
    // The hook reads the two globals at each call, so a change takes effect at once. Both are put
    // back at the end because they would outlast the test.
    hintergrundfarbeein = JA;
    hintergrundfarbe = rcolor_ext{12, 34, 56};
    EXPECT_EQ(rahmenfuellfarbe(), (rcolor_ext{12, 34, 56}));
    hintergrundfarbeein = NEIN;
    EXPECT_EQ(rahmenfuellfarbe(), (rcolor_ext{255, 255, 255}));
    hintergrundfarbeein = ein;
    hintergrundfarbe = farbe;
}
