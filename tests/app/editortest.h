#pragma once
// The sheet editor as a user reaches it: the program started, a new
// document, the editor shown with command 406, and its tool-window buttons
// pressed; a small drawing on chosen layers.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/werkzeugfenster.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dialogantworten.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace editortest
{

class EditorTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->sendCommand(101);
        befehlausfuehren(406);
        ASSERT_TRUE(mincad && mincad->aktiv());
        ASSERT_NE(mincad->werkzeugfenster(), nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }

    /// Presses a button of the editor's tool window.
    static void knopf(int id) { mincad->werkzeugfenster()->fenster().simulateClick(id, true); }

    /// Appends a line or a text on layer `ebene`; its 0-based index.
    static qint32 linie(qint32 ebene, double x = 10, double y = 10)
    {
        tlinie_mincad l;
        initlinie(l);
        l.x1 = x;
        l.y1 = y;
        l.x2 = x + 20;
        l.y2 = y + 5;
        const qint32 i = mincad->CObjektliste.addline(l);
        mincad->CObjektliste.get(i)->ebene = ebene;
        return i;
    }
    static qint32 text(qint32 ebene, const QString& s = QStringLiteral("T"))
    {
        ttexte_mincad t;
        inittext(t);
        t.x1 = 30;
        t.y1 = 30;
        t.s_s_t = s;
        t.chsetnr = 1;
        const qint32 i = mincad->CObjektliste.addtext(t);
        mincad->CObjektliste.get(i)->ebene = ebene;
        return i;
    }
    static tobjekt_mincad& objekt(qint32 i) { return *mincad->CObjektliste.get(i); }
};

/// The id of the check box or edit whose text (blanks aside) is `text`.
inline int steuerung(platform::TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
            return id;
    ADD_FAILURE() << "no control " << text.toStdString() << " in " << d.title().toStdString();
    return 0;
}

/// The id of the n-th drop-down list of the dialog.
inline int liste(platform::TemplateDialog& d, int n = 1)
{
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::DropDownList && --n == 0)
            return id;
    ADD_FAILURE() << "no list " << n << " in " << d.title().toStdString();
    return 0;
}

} // namespace editortest
