#pragma once
// The sheet's drawing editor as a user reaches it: the program started with
// a new document, the editor shown with command 406, its drawing window
// mapped onto the sheet in millimetres, and small makers of objects.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "cad/editor.h"
#include "cad/werkzeugfenster.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <gtest/gtest.h>

namespace programmeditortest
{

/// Drawing units are sheet millimetres on an A4 landscape sheet.
constexpr double kBreite = 297, kHoehe = 210;

/// The started program with the sheet editor shown; no responder is left
/// over at the end.
class ProgrammEditorTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->sendCommand(101);
        ASSERT_TRUE(mincad);
        befehlausfuehren(406);
        ASSERT_TRUE(mincad->aktiv());
        e = mincad;
        abbilden(false);
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
    /// The drawing window covers the sheet from x0 on; mirrored, x runs
    /// from right to left.
    void abbilden(bool gespiegelt, double x0 = 0)
    {
        const double b = kBreite / kHoehe;
        e->initgrundwerte(QString(), 1, x0 + (gespiegelt ? kBreite : 0), 0, x0 + (gespiegelt ? 0 : kBreite),
                          kHoehe, 0, 0, b, 1, 1.0, 1.0, kBreite, kHoehe, 6, gespiegelt);
    }
    tobjekt_mincad& linie(double x1, double y1, double x2, double y2)
    {
        tlinie_mincad l;
        initlinie(l);
        l.x1 = x1;
        l.y1 = y1;
        l.x2 = x2;
        l.y2 = y2;
        return *e->CObjektliste.get(e->CObjektliste.addline(l));
    }
    /// A left-aligned text of 3 mm in the standard font.
    tobjekt_mincad& text(double x, double y, const QString& s, qint32 ebene = 1)
    {
        ttexte_mincad t;
        inittext(t);
        t.x1 = x;
        t.y1 = y;
        t.s_s_t = s;
        t.gross = 3.0f;
        t.chsetnr = 1;
        tobjekt_mincad& o = *e->CObjektliste.get(e->CObjektliste.addtext(t));
        o.ebene = ebene;
        return o;
    }
    /// The editor's undo of its last step.
    bool undo() { return e->CUndoliste.undo(e->mx_mx, e->my_my, e->CObjektliste, e->CRedoliste); }

    tmincad* e = nullptr; ///< the sheet's editor
};

} // namespace programmeditortest
