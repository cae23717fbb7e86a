// The free drawing as a user draws in it: command 406 shows the editor, the
// mouse reaches it through the client window, the line drawn is one undo
// step at the place the view maps the pixels to, and the document keeps it.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "cad/editor.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <gtest/gtest.h>

namespace
{

class Cadmaus : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->sendCommand(101);
        ASSERT_TRUE(mincad);
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
    void maus(platform::ClientWindow::MouseEvent e, int x, int y) { hclientfenster->sendMouse(e, x, y); }
};

TEST_F(Cadmaus, LineDrawnThroughTheClientWindowIsOneUndoStepAndStaysInTheDocument)
{
    using M = platform::ClientWindow::MouseEvent;
    befehlausfuehren(406);
    ASSERT_TRUE(mincad->aktiv());
    ASSERT_EQ(aktivereingabemodus(), mincad);
    EXPECT_EQ(mincad->artcad, MCtartcad::MCsololinie_);
    // A paint gives the editor the sheet's mapping.
    hclientfenster->invalidate();
    hclientfenster->paintPending();

    maus(M::LeftDown, 200, 300);
    maus(M::Move, 260, 330);
    maus(M::Move, 320, 350);
    maus(M::LeftUp, 320, 350);
    ASSERT_EQ(mincad->CObjektliste.count(), 1);
    const tlinie_mincad& l = *mincad->CObjektliste.get(0)->linie;
    EXPECT_DOUBLE_EQ(l.x1, mincad->pixelzurealx(200));
    EXPECT_DOUBLE_EQ(l.y1, mincad->pixelzurealy(300));
    EXPECT_DOUBLE_EQ(l.x2, mincad->pixelzurealx(320));
    EXPECT_DOUBLE_EQ(l.y2, mincad->pixelzurealy(350));
    EXPECT_NE(l.x1, l.x2);
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    EXPECT_FALSE(mincad->gesichert());

    // A click on the spot adds nothing.
    maus(M::LeftDown, 100, 100);
    maus(M::LeftUp, 100, 100);
    EXPECT_EQ(mincad->CObjektliste.count(), 1);

    // The document written and read back holds the line; written again, the same bytes.
    const QByteArray erst = dokumentbytes();
    const Leseergebnis e = dokumentauslesen(erst, QStringLiteral("linie.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    ASSERT_EQ(mincad->CObjektliste.count(), 1);
    EXPECT_DOUBLE_EQ(mincad->CObjektliste.get(0)->linie->x2, mincad->pixelzurealx(320));
    EXPECT_EQ(dokumentbytes(), erst);
}

} // namespace
