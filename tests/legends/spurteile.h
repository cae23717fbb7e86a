/*
 * Turns the lines of a text trace into values a test can compare. Three readers each pick one kind
 * of record by its leading word and return segments, bounding boxes with colour, or texts, in
 * trace order and device units. Expected world positions go the other way, through px and py into
 * device units, where nahe compares them with a tolerance. py depends on fensterunten, which must
 * match the window the trace was drawn with. The unnamed namespace gives each including source
 * file its own copy of that variable.
 */
#pragma once
// Reading the text trace of logtest::LogTest back: its line segments, fills
// and texts, and the trace window's device units of world positions.
#include "base/zahlen.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

inline std::string s(const QString& t) { return t.toStdString(); }

// The trace window: world x 0 .. 41.58 over 1.4 plot units, world y y0 ..
// y0 + 29.7 over one plot unit, 12768 device units each.
inline double fensterunten = 75.0;
// Both axes have the same scale, as 1.4 * 29.7 = 41.58: about 429.9 device units per world unit.
// With fensterunten at 75, py(75) is 0 and py(104.7) is 12768.
inline double px(double x) { return x * 1.4 * 12768.0 / 41.58; }
inline double py(double y) { return (y - fensterunten) * 12768.0 / 29.7; }

// The default of 1.6 device units is under 0.004 world units; it leaves room for the trace holding
// whole numbers while px and py give fractions.
inline bool nahe(double a, double b, double tol = 1.6) { return std::abs(a - b) <= tol; }

struct Strecke {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool punkt() const { return nahe(x1, x2, 0.5) && nahe(y1, y2, 0.5); }
};

/// The segment runs from (ax, ay) to (bx, by) in world units, either way round.
inline bool ist(const Strecke& l, double ax, double ay, double bx, double by)
{
    // Both ends must match in the same direction; a mix of the two directions does not count.
    const bool vor = nahe(l.x1, px(ax)) && nahe(l.y1, py(ay)) && nahe(l.x2, px(bx)) && nahe(l.y2, py(by));
    const bool rueck = nahe(l.x1, px(bx)) && nahe(l.y1, py(by)) && nahe(l.x2, px(ax)) && nahe(l.y2, py(ay));
    return vor || rueck;
}

inline QString zeigen(const std::vector<Strecke>& l)
{
    QStringList r;
    for (const Strecke& x : l)
        r << QStringLiteral("(%1 %2 %3 %4)").arg(x.x1).arg(x.y1).arg(x.x2).arg(x.y2);
    return r.join(QLatin1Char(' '));
}

struct Flaeche {
    int r = 0, g = 0, b = 0;
    // The limits start the wrong way round so that the first point sets all four. A fill without
    // points keeps xmin above xmax.
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    rcolor_ext farbe() const { return {quint8(r), quint8(g), quint8(b)}; }
    QString farbtext() const { return QStringLiteral("%1 %2 %3").arg(r).arg(g).arg(b); }
};

struct Text {
    int x = 0, y = 0;
    double groesse = 0;
    QString text;
};

inline std::vector<Strecke> linienaus(const QStringList& z)
{
    std::vector<Strecke> r;
    for (const QString& l : z) {
        if (!l.startsWith(QStringLiteral("line ")))
            continue;
        const QStringList f = l.split(u' ');
        // A coordinate that is no number, such as the trace's "?", reads as 0 here.
        r.push_back({f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()});
    }
    return r;
}

inline std::vector<Flaeche> flaechenaus(const QStringList& z)
{
    std::vector<Flaeche> r;
    for (const QString& l : z) {
        if (!l.startsWith(QStringLiteral("fill ")))
            continue;
        const QStringList f = l.split(u' ');
        Flaeche a;
        a.r = f[1].toInt();
        a.g = f[2].toInt();
        a.b = f[3].toInt();
        const int n = f[4].toInt();
        for (int k = 0; k < n; ++k) {
            // Points start at field 5: in "fill 255 0 7 2 12345 -67890 ..." n is 2, and the second
            // point is in fields 7 and 8.
            const double x = f[5 + 2 * k].toDouble(), y = f[6 + 2 * k].toDouble();
            a.xmin = std::min(a.xmin, x);
            a.xmax = std::max(a.xmax, x);
            a.ymin = std::min(a.ymin, y);
            a.ymax = std::max(a.ymax, y);
        }
        r.push_back(a);
    }
    return r;
}

inline std::vector<Text> texteaus(const QStringList& z)
{
    std::vector<Text> r;
    for (const QString& l : z) {
        if (!l.startsWith(QStringLiteral("text ")))
            continue;
        const QStringList f = l.split(u' ');
        const int a = int(l.indexOf(u'"'));
        // Cut from the whole line, not from the split fields, so blanks in the text survive. The
        // length leaves out the opening quote and the closing one at the end of the line.
        QString t = l.mid(a + 1, l.size() - a - 2);
        t.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        r.push_back({f[1].toInt(), f[2].toInt(), f[5].toDouble(), t});
    }
    return r;
}

} // namespace
