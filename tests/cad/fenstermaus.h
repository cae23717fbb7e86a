#pragma once
// The sheet's drawing editor shown in the running program with its drawing
// window mapped one drawing unit per window pixel, and the mouse sent
// through the client window at drawing points.
//
// Contents:
//   M, kFenster, px, py - the mouse events, the window size, and the window
//                         pixel of a drawing point: pixel (px, py) is the
//                         drawing point (px, 256 - py)
//   FensterMausTest     - EditorTest that keeps the view's globals once the
//                         editor is shown and gives them back in TearDown;
//                         abbilden() maps the window, maus() sends
//                         a mouse event, klick() and ziehen() click and drag
//   Abgebildet          - FensterMausTest with the window mapped once the
//                         editor is shown, the editor in `e`, a fresh folder
//                         and double clicks; answers left over are dropped
#include "base/globale.h"
#include "cad/editor.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/editorprogramm.h"

#include <QString>
#include <array>
#include <cmath>

namespace fenstermaus
{

using M = platform::ClientWindow::MouseEvent;

/// Window height of the view: pixel (px, py) is the drawing point (px, 256 - py).
constexpr int kFenster = 256;

inline int px(double x) { return int(std::lround(x)); }
inline int py(double y) { return kFenster - int(std::lround(y)); }

/// The editor shown, the view's window rectangle, scroll offsets and scales
/// kept from the moment it is shown until TearDown. A fixture that overrides
/// nachdemeditor() calls this one first; its TearDown gives back its own
/// values and then calls FensterMausTest::TearDown().
class FensterMausTest : public editorprogramm::EditorTest
{
  protected:
    void nachdemeditor() override
    {
        fenstervorher = {clientlinks, clientoben, clienthoehe, hori, verti};
        vergroesserungvorher = vergroesserung;
        standardvorher = vergroesserungstandard;
    }
    void TearDown() override
    {
        clientlinks = fenstervorher[0];
        clientoben = fenstervorher[1];
        clienthoehe = fenstervorher[2];
        hori = fenstervorher[3];
        verti = fenstervorher[4];
        vergroesserung = vergroesserungvorher;
        vergroesserungstandard = standardvorher;
        EditorTest::TearDown();
    }

    /// One drawing unit per window pixel; drawing window 0..256 both ways.
    /// Mirrored, x runs from right to left.
    static void abbilden(bool gespiegelt = false)
    {
        clientlinks = clientoben = 0;
        clienthoehe = kFenster;
        hori = verti = 0;
        vergroesserungstandard = 12768;
        vergroesserung = 12768.0 / kFenster;
        mincad->initgrundwerte(QString(), 0, gespiegelt ? kFenster : 0, 0, gespiegelt ? 0 : kFenster,
                               kFenster, 0, 0, 1, 1, 1.0, 1, 297, 297, 6, gespiegelt);
    }
    /// Mouse event `art` at the drawing point (x, y) of the plain view.
    static void maus(M art, double x, double y)
    {
        abbilden();
        hclientfenster->sendMouse(art, px(x), py(y));
    }
    /// A left click at the drawing point (x, y).
    static void klick(double x, double y)
    {
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
    }
    /// Press at (x1, y1), move half way and on to (x2, y2), release there.
    static void ziehen(double x1, double y1, double x2, double y2)
    {
        maus(M::LeftDown, x1, y1);
        maus(M::Move, (x1 + x2) / 2, (y1 + y2) / 2);
        maus(M::Move, x2, y2);
        maus(M::LeftUp, x2, y2);
    }

  private:
    std::array<int, 5> fenstervorher{};
    double vergroesserungvorher = 0, standardvorher = 0;
};

/// The drawing window mapped as abbilden() does once the editor is shown;
/// the sheet's editor in `e`, a fresh folder in `ordner`.
class Abgebildet : public FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        abbilden();
        e = mincad;
        ordner = platform::newTestFolder();
    }
    void TearDown() override
    {
        platform::clearResponders();
        FensterMausTest::TearDown();
    }
    /// A double click at the drawing point (x, y).
    static void doppelklick(double x, double y)
    {
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
        maus(M::LeftDoubleClick, x, y);
        maus(M::LeftUp, x, y);
    }
    tobjekt_mincad& o(qint32 i) { return *e->CObjektliste.get(i); }

    tmincad* e = nullptr;
    QString ordner;
};

} // namespace fenstermaus
