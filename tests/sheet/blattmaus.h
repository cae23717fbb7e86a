// The sheet-tool program driven with the mouse and the keys at world
// points, documents saved and loaded through the file dialog, and the
// program's block on the clipboard.
#pragma once

#include "app/befehl.h"
#include "base/klemmbrett.h"
#include "base/fenster.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "sheet/abbildung.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/support/dialogantworten.h"

#include <QByteArray>
#include <QFile>
#include <QPoint>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

namespace blattmaus
{

/// The lines of the program's block on the clipboard (empty without one).
inline QStringList ablage()
{
    tklemmbrett ck;
    if (!ck.lesen())
        return {};
    return ck.zeichenketten;
}

/// Puts these lines on the clipboard as the program's own block.
inline void ablagesetzen(const QStringList& zeilen)
{
    tklemmbrett ck;
    ck.zeichenketten = zeilen;
    ASSERT_TRUE(ck.schreiben(false));
}

class Mausprogramm : public Blattprogramm
{
  protected:
    using M = platform::ClientWindow::MouseEvent;

    QPoint pixel(double x, double y)
    {
        int px = 0, py = 0;
        EXPECT_TRUE(weltzupixel(x, y, px, py)) << x << " " << y;
        return {px, py};
    }
    /// The world point the pixel nearest to (x, y) stands for.
    Blattpunkt welt(double x, double y)
    {
        const QPoint q = pixel(x, y);
        Blattpunkt b;
        EXPECT_TRUE(pixelzuwelt(q.x(), q.y(), b));
        return b;
    }
    void maus(M e, double x, double y)
    {
        const QPoint q = pixel(x, y);
        hclientfenster->sendMouse(e, q.x(), q.y());
    }
    void klick(double x, double y)
    {
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
    }
    void taste(int vk, std::initializer_list<int> gehalten = {})
    {
        for (int k : gehalten)
            platform::keyState().set(k, true);
        hclientfenster->sendKeyDown(vk);
        for (int k : gehalten)
            platform::keyState().set(k, false);
    }
    QByteArray speichern(const QString& name)
    {
        antwort::dateiwaehlen(ordner + name);
        befehlausfuehren(105);
        QFile f(ordner + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void laden(const QString& name)
    {
        antwort::dateiwaehlen(ordner + name);
        befehlausfuehren(102);
    }
};

} // namespace blattmaus
