#pragma once
// The sheet the drawing tests of the diagrams draw on.
#include "base/blatt.h"
#include "diagrams/diagrammrahmen.h"
#include "graphics/ghost.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <gtest/gtest.h>

/// The test sheet: 41.58 by 29.7 metres on 1.4 by 1 plot units of a 297 mm
/// sheet, the same scale across and down; sets the sheet's right edge and
/// returns the mapping the scene paint hands the diagrams.
inline Diagrammabbildung testblatt()
{
    rechterrand = 41.58;
    Diagrammabbildung a;
    a.blho = 297;
    a.xpb = 1.4;
    a.xmb = 41.58;
    a.yma = 75;
    a.ymb = 104.7;
    return a;
}

/// What a click on a diagram opened: the dialog's title and the text of its
/// first control (the dialog is closed with Escape).
struct Klickdialog {
    bool gefunden = false; ///< a diagram was hit
    QString titel;         ///< title of the dialog that opened
    QString erste;         ///< text of its first control
};

/// Clicks at the world point (x, y) on the diagrams of `f` (after calcxypp).
inline Klickdialog klicken(tdiagrammrahmen& f, double x, double y)
{
    Klickdialog k;
    qint32 px = 0, py = 0;
    EXPECT_TRUE(bildschirmpixel(geraetx(x), geraety(y), px, py));
    platform::queueResponder([&k](platform::ModalRequest& r) {
        k.titel = r.title;
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        k.erste = d.text(101);
        d.pressEscape();
        return 0;
    });
    bool getroffen = false;
    k.gefunden = f.finden(getroffen, px, py, false);
    platform::clearResponders();
    return k;
}
