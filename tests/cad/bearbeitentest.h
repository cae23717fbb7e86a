#pragma once
// The running program with the sheet's drawing editor shown (command 406)
// and a drawing frame of 200 x 100 drawing units, for the tests of the edit
// commands, the keys and the clipboard.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/textform.h"
#include "cad/werkzeugfenster.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/toolbar.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace bearbeitentest
{

/// A message text as the message box shows it: "|" ends each line.
inline QString zeilen(QString text)
{
    if (text.endsWith(u'|'))
        text.chop(1);
    return text.replace(u'|', u'\n');
}

class BearbeitenTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        for (qint32 s = 0; s < kZeichensatzAnzahl; ++s)
            vorher[size_t(s)] = zeichensatz(s) && zeichensatz(s)->charsetgeladen;
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
        // No block of an earlier test on the clipboard (the two-program
        // test passes its block on through it).
        if (!qEnvironmentVariableIsSet("QUOR_MINCAD_ROLLE"))
            platform::clipboardSetText(QString());
        befehlausfuehren(406);
        ASSERT_TRUE(mincad && mincad->aktiv() && mincad->werkzeugfenster());
        rahmen(*mincad, 200, 100);
        neuzeichnungen = 0;
        altesneuzeichnen = mincadneuzeichnen;
        mincadneuzeichnen = [this] { ++neuzeichnungen; };
    }
    void TearDown() override
    {
        platform::keyState().clear();
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        // The repaint counter belongs to this test object: later tests must
        // not call into it.
        mincadneuzeichnen = std::move(altesneuzeichnen);
        programmabbauen();
        // The program's start and the editor load fonts into free slots;
        // the other tests of this folder expect the slots as they were.
        for (qint32 s = 2; s < kZeichensatzAnzahl; ++s)
            if (!vorher[size_t(s)])
                gibzeichensatzfrei(s);
        // Likewise the question for missing pictures that the start installs.
        setzegrafiksucher({});
    }

    /// Maps the drawing frame 0..breite x 0..hoehe onto the sheet.
    static void rahmen(tmincad& e, double breite, double hoehe)
    {
        e.initgrundwerte(QString(), 0, 0, 0, breite, hoehe, 0, 0, breite / 100, hoehe / 100, 1.0, 1.0, 420, 297,
                         6, false);
    }
    /// The tool window's button `id` clicked.
    static void knopf(int id, tmincad& e = *mincad) { e.werkzeugfenster()->fenster().simulateClick(id, true); }
    static bool freigegeben(int id, tmincad& e = *mincad)
    {
        return e.werkzeugfenster()->fenster().buttonEnabled(id);
    }
    /// The select tool with the objects (0-based) selected.
    static void auswaehlen(std::initializer_list<qint32> nummern, tmincad& e = *mincad)
    {
        knopf(101, e);
        for (qint32 i : nummern)
            e.CObjektliste.get(i)->janein = 1;
        e.es_ist_was_selektiert = nummern.size() > 0;
        e.getpaint_sel_umriss();
        e.aendereitems();
    }
    static tobjekt_mincad& objekt(qint32 i, tmincad& e = *mincad) { return *e.CObjektliste.get(i); }
    static qint32 linie(double x1, double y1, double x2, double y2, tmincad& e = *mincad)
    {
        tlinie_mincad l;
        initlinie(l);
        l.x1 = x1;
        l.y1 = y1;
        l.x2 = x2;
        l.y2 = y2;
        return e.CObjektliste.addline(l);
    }
    static qint32 text(double x, double y, const QString& s, quint8 slot = 1, tmincad& e = *mincad)
    {
        ttexte_mincad t;
        inittext(t);
        t.x1 = x;
        t.y1 = y;
        t.s_s_t = s;
        t.chsetnr = slot;
        return e.CObjektliste.addtext(t);
    }
    /// Holds a key down while the object lives.
    struct Taste {
        explicit Taste(int vk) : vk_(vk) { platform::keyState().set(vk_, true); }
        ~Taste() { platform::keyState().set(vk_, false); }
        Taste(const Taste&) = delete;
        Taste& operator=(const Taste&) = delete;
        int vk_;
    };

    int neuzeichnungen = 0; ///< repaints asked for by the editor
    std::function<void()> altesneuzeichnen; ///< the repaint hook before this test
    std::array<bool, kZeichensatzAnzahl> vorher{}; ///< font slots loaded before the program started
};

} // namespace bearbeitentest
