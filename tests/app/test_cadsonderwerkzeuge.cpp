// The free drawing's trim and break tools, the special symbols and the
// settings box as the user reaches them: the tool-window buttons after
// command 406.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/werkzeugfenster.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/support/editorprogramm.h"
#include "tests/support/dialogantworten.h"

#include <gtest/gtest.h>

namespace
{

// Clicks buttons of the free drawing's tool window and checks what each click leaves in the shared
// editor object mincad: the current tool, its sub-mode and the inverted button. The fixture lets
// its base class set up the editor, then keeps the editor's tool window for the tests. Clicks that
// open a modal box need their answers queued beforehand, because the box runs inside the click.
class Cadsonderwerkzeuge : public editorprogramm::EditorTest
{
  protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the next line could use an editor that was never set up.
        if (HasFatalFailure())
            return;
        fenster = mincad->werkzeugfenster();
        ASSERT_NE(fenster, nullptr);
    }
    Werkzeugfenster* fenster = nullptr;
};

} // namespace

TEST_F(Cadsonderwerkzeuge, TrimAndBreakButtonsChooseTheirTools)
{
    fenster->fenster().simulateClick(116, true);
    EXPECT_EQ(mincad->artcad, MCtartcad::MCTrimmen_);
    EXPECT_EQ(mincad->binintrimmenknacken, 1);
    EXPECT_TRUE(fenster->fenster().buttonInverted(116));
    // Starting from 6, a value other than the expected 5, shows that the click on 115 itself
    // changes this field.
    mincad->beitrimmendialogzeigen = 6;
    fenster->fenster().simulateClick(115, true);
    EXPECT_EQ(mincad->artcad, MCtartcad::MCKnacken_);
    EXPECT_EQ(mincad->binintrimmenknacken, 2);
    EXPECT_EQ(mincad->beitrimmendialogzeigen, 5);
    EXPECT_TRUE(fenster->fenster().buttonInverted(115));
}

TEST_F(Cadsonderwerkzeuge, SpecialFunctionsChooseTheSymbolTool)
{
    // Cancel leaves the tool as it was.
    antwort::druecken(QStringLiteral("Spezialfunktionen"), QStringLiteral("&Abbruch"));
    fenster->fenster().simulateClick(142, true);
    EXPECT_EQ(mincad->artcad, MCtartcad::MCsololinie_);
    EXPECT_FALSE(fenster->fenster().buttonInverted(142));

    // Two boxes follow one click, so the answers are queued in the order the boxes appear: first
    // the choice of symbol, then that symbol's own box.
    antwort::druecken(QStringLiteral("Spezialfunktionen"), QStringLiteral("&Fundament"));
    antwort::druecken(QStringLiteral("Fundament"), QStringLiteral("&OK"));
    fenster->fenster().simulateClick(142, true);
    EXPECT_EQ(mincad->artcad, MCtartcad::MCspezial_);
    EXPECT_EQ(mincad->welchespezialfunktion, 5);
    EXPECT_TRUE(fenster->fenster().buttonInverted(142));
    EXPECT_FALSE(fenster->fenster().buttonInverted(110));
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::Cross);

    // The symbol is built along the drawn line as one undo step.
    mincad->linie_mincad.x1 = 10;
    mincad->linie_mincad.y1 = 20;
    mincad->linie_mincad.x2 = 30;
    mincad->linie_mincad.y2 = 40;
    // Counting from the current number makes the check independent of objects already in the list;
    // the whole symbol must add exactly one entry.
    const qint32 vorher = mincad->CObjektliste.count();
    // The end points are set directly instead of by mouse, from (10, 20) to (30, 40), and the
    // symbol kind is still the 5 chosen by the click above.
    EXPECT_TRUE(mincad->spezialsymbolerzeugen());
    EXPECT_EQ(mincad->CObjektliste.count(), vorher + 1);
    EXPECT_FALSE(mincad->objektesave);
}

TEST_F(Cadsonderwerkzeuge, SettingsBoxFromItsButton)
{
    // The callback presses the option inside the open box, which is then closed with OK.
    antwort::druecken(QStringLiteral("Version"), QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        d.click(antwort::knopf(d, QStringLiteral("&dx und dy")));
    });
    fenster->fenster().simulateClick(141, true);
    EXPECT_EQ(mincad->mitzusatzkoordangabe, 3 + 4);
}
