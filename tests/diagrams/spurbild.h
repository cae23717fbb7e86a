// The diagrams drawn on the log tests' text trace, read back: the mapping
// of world points onto the trace, measured by drawing one line, and the
// texts typed on the trace.
#pragma once

#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "tests/profiles/logtest.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace spurbild
{

/// One text typed on the trace: its characters, where it starts, its
/// direction in degrees and its size in tenths of a millimetre.
struct Textstueck {
    QString s;
    double x = 0, y = 0, winkel = 0, groesse = 0;
};

class Basis : public logtest::LogTest
{
  protected:
    /// Two world points drawn give the trace's mapping; the trace is
    /// cleared again.
    void vermessen()
    {
        setzestift(1);
        positn(0, 80);
        join(40, 100);
        const QStringList l = zeilen(QStringLiteral("line"));
        ASSERT_FALSE(l.isEmpty());
        const QStringList f = l.last().split(u' ');
        x0 = f[1].toDouble();
        y0 = f[2].toDouble();
        ax = (f[3].toDouble() - x0) / 40;
        ay = (f[4].toDouble() - y0) / 20;
        trace.clear();
    }

    double gx(double x) const { return x0 + x * ax; }
    double gy(double y) const { return y0 + (y - 80) * ay; }

    std::vector<Textstueck> texte() const
    {
        std::vector<Textstueck> r;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text ")))
                continue;
            const QStringList f = z.split(u' ');
            const int a = int(z.indexOf(u'"'));
            Textstueck t;
            t.s = z.mid(a + 1, z.size() - a - 2);
            t.x = f[1].toDouble();
            t.y = f[2].toDouble();
            t.winkel = f[4].toDouble();
            t.groesse = f[5].toDouble();
            r.push_back(t);
        }
        return r;
    }
    std::optional<Textstueck> text(const QString& w) const
    {
        for (const Textstueck& t : texte())
            if (t.s == w)
                return t;
        return std::nullopt;
    }
    /// The texts typed at 90 degrees (the value axis labels), in order.
    QStringList senkrecht() const
    {
        QStringList r;
        for (const Textstueck& t : texte())
            if (std::abs(t.winkel - 90) < 0.01)
                r << t.s;
        return r;
    }

    double x0 = 0, y0 = 0, ax = 1, ay = 1;
};

} // namespace spurbild
