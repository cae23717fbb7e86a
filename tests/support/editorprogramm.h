#pragma once
// The running program with its drawing editors, as the tests of the editors
// reach them.
//
// Contents:
//   linienwerte, textwerte - a line and a text record with the defaults
//   zeilen                 - a message text as the message box shows it
//   ProgrammTest           - the program started with a new document; its
//                            TearDown gives back every global it touched
//   EditorTest             - the same with the sheet's drawing editor shown
//                            (command 406)
//   BearbeitenTest         - the editor on a frame of 200 x 100 drawing
//                            units, its repaints counted, the clipboard empty
//   ProgrammEditorTest     - the editor's drawing window mapped onto the
//                            sheet in millimetres
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/kopfeditor.h"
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
#include "tests/support/dialogantworten.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace editorprogramm
{

using antwort::liste;
using antwort::steuerung;

/// A line from (x1, y1) to (x2, y2) with the editor's defaults otherwise.
inline tlinie_mincad linienwerte(double x1, double y1, double x2, double y2)
{
    tlinie_mincad l;
    initlinie(l);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

/// A text at (x, y) in font slot `slot` with the defaults otherwise (3 mm).
inline ttexte_mincad textwerte(double x, double y, const QString& s, quint8 slot = 1)
{
    ttexte_mincad t;
    inittext(t);
    t.x1 = x;
    t.y1 = y;
    t.s_s_t = s;
    t.chsetnr = slot;
    return t;
}

/// A message text as the message box shows it: "|" ends each line.
inline QString zeilen(QString text)
{
    if (text.endsWith(u'|'))
        text.chop(1);
    return text.replace(u'|', u'\n');
}

/// The program started with a new document; no responder is left over at
/// the end. The start installs the editors' hooks and loads fonts: TearDown
/// gives the hooks back as they were before the test (a test's own repaint
/// counter must never outlive it), frees the font slots the test loaded and
/// releases the keys.
class ProgrammTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        for (qint32 s = 0; s < kZeichensatzAnzahl; ++s)
            schriftenvorher[size_t(s)] = zeichensatz(s) && zeichensatz(s)->charsetgeladen;
        neuzeichnenvorher = mincadneuzeichnen;
        aktivgeaendertvorher = mincadaktivgeaendert;
        auswahlrahmenvorher = mincadauswahlrahmen;
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
        ASSERT_TRUE(mincad && kopfcad);
    }
    void TearDown() override
    {
        platform::keyState().clear();
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
        mincadneuzeichnen = std::move(neuzeichnenvorher);
        mincadaktivgeaendert = std::move(aktivgeaendertvorher);
        mincadauswahlrahmen = std::move(auswahlrahmenvorher);
        // The start installs the question for missing pictures; before it
        // there is none.
        setzegrafiksucher({});
        // The other tests of a folder expect the font slots as they were.
        for (qint32 s = 2; s < kZeichensatzAnzahl; ++s)
            if (!schriftenvorher[size_t(s)])
                gibzeichensatzfrei(s);
    }

    /// Appends a line or a text to the editor's list; its 0-based index.
    static qint32 linie(double x1, double y1, double x2, double y2, tmincad& e = *mincad)
    {
        return e.CObjektliste.addline(linienwerte(x1, y1, x2, y2));
    }
    static qint32 text(double x, double y, const QString& s, quint8 slot = 1, tmincad& e = *mincad)
    {
        return e.CObjektliste.addtext(textwerte(x, y, s, slot));
    }
    /// A line 20 x 5 from (x, y) or a text at (30, 30) on layer `ebene`; its 0-based index.
    static qint32 linieauf(qint32 ebene, double x = 10, double y = 10)
    {
        return aufebene(linie(x, y, x + 20, y + 5), ebene);
    }
    static qint32 textauf(qint32 ebene, const QString& s = QStringLiteral("T"))
    {
        return aufebene(text(30, 30, s), ebene);
    }
    /// Object i (0-based) of the editor.
    static tobjekt_mincad& objekt(qint32 i, tmincad& e = *mincad) { return *e.CObjektliste.get(i); }
    /// Moves object i (0-based) of the sheet's editor to layer `ebene`; i.
    static qint32 aufebene(qint32 i, qint32 ebene)
    {
        objekt(i).ebene = ebene;
        return i;
    }
    /// The editor's undo of its last step.
    static bool undo(tmincad& e = *mincad)
    {
        return e.CUndoliste.undo(e.mx_mx, e.my_my, e.CObjektliste, e.CRedoliste);
    }

    /// The tool window's button `id` clicked, or asked whether it is enabled.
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
    /// Holds a key down while the object lives.
    struct Taste {
        explicit Taste(int vk) : vk_(vk) { platform::keyState().set(vk_, true); }
        ~Taste() { platform::keyState().set(vk_, false); }
        Taste(const Taste&) = delete;
        Taste& operator=(const Taste&) = delete;
        int vk_; ///< the key held
    };

  private:
    std::array<bool, kZeichensatzAnzahl> schriftenvorher{}; ///< font slots loaded before the program started
    std::function<void()> neuzeichnenvorher;                ///< the repaint hook before the test
    std::function<void()> aktivgeaendertvorher;             ///< the active-editor hook before the test
    std::function<void(tmincad&, int)> auswahlrahmenvorher; ///< the selection-frame hook before the test
};

/// The started program with the sheet's drawing editor shown by command 406
/// and its tool window open.
class EditorTest : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        if (HasFatalFailure())
            return;
        vordemeditor();
        befehlausfuehren(406);
        ASSERT_TRUE(mincad->aktiv() && mincad->werkzeugfenster());
        nachdemeditor();
    }
    /// What a fixture does between the start and showing the editor, and
    /// once the editor is shown.
    virtual void vordemeditor() {}
    virtual void nachdemeditor() {}
};

/// The editor on a drawing frame of 200 x 100 drawing units, for the edit
/// commands, the keys and the clipboard; its repaints are counted.
class BearbeitenTest : public EditorTest
{
  protected:
    void vordemeditor() override
    {
        // No block of an earlier test on the clipboard (the two-program
        // test passes its block on through it).
        if (!qEnvironmentVariableIsSet("QUOR_MINCAD_ROLLE"))
            platform::clipboardSetText(QString());
    }
    void nachdemeditor() override
    {
        rahmen(*mincad, 200, 100);
        neuzeichnungen = 0;
        mincadneuzeichnen = [this] { ++neuzeichnungen; };
    }

    /// Maps the drawing frame 0..breite x 0..hoehe onto the sheet.
    static void rahmen(tmincad& e, double breite, double hoehe)
    {
        e.initgrundwerte(QString(), 0, 0, 0, breite, hoehe, 0, 0, breite / 100, hoehe / 100, 1.0, 1.0, 420, 297,
                         6, false);
    }

    int neuzeichnungen = 0; ///< repaints asked for by the editor
};

/// Drawing units are sheet millimetres on an A4 landscape sheet.
constexpr double kBreite = 297, kHoehe = 210;

/// The editor with its drawing window mapped onto the sheet in millimetres.
class ProgrammEditorTest : public EditorTest
{
  protected:
    void nachdemeditor() override
    {
        e = mincad;
        abbilden(false);
    }
    /// The drawing window covers the sheet from x0 on; mirrored, x runs
    /// from right to left.
    void abbilden(bool gespiegelt, double x0 = 0)
    {
        const double b = kBreite / kHoehe;
        e->initgrundwerte(QString(), 1, x0 + (gespiegelt ? kBreite : 0), 0, x0 + (gespiegelt ? 0 : kBreite),
                          kHoehe, 0, 0, b, 1, 1.0, 1.0, kBreite, kHoehe, 6, gespiegelt);
    }

    tmincad* e = nullptr; ///< the sheet's editor
};

} // namespace editorprogramm
