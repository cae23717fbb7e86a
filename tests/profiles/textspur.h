// The texts beside a log read back from the log tests' text trace in world
// units, drawn with the Windows fonts and without soil signatures or column
// fills.
#pragma once

#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "profiles/bohrprofilzeichnen.h"
#include "profiles/profildarstellung.h"
#include "tests/profiles/logtest.h"

#include <QList>
#include <QString>

#include <cmath>

namespace textspur
{

/// Device units per world metre of the test sheet (1:100, 29.7 m high).
constexpr double kProMeter = 12768.0 / 29.7;

/// One text of the trace: place of its first character in world units,
/// its size and its characters.
struct Text {
    double x = 0, y = 0;
    double groesse = 0;
    QString text;
};

class Basis : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        setwindowsschriften(true);
        signatureneintragen = NEIN;
        farbfuellungprofile = NEIN;
    }
    void TearDown() override
    {
        profildarstellungstartwerte();
        profilvorgabenstartwerte();
        setwindowsschriften(false);
        LogTest::TearDown();
    }

    static double wx(const QString& s) { return s.toDouble() / kProMeter; }
    static double wy(const QString& s) { return s.toDouble() / kProMeter + 75.0; }

    /// The typed texts in drawing order; parts that follow each other
    /// without a gap on one baseline are one text (with `gleichegroesse`,
    /// only parts of the same size).
    QList<Text> spurtexte(bool gleichegroesse) const
    {
        QList<Text> r;
        bool imtext = false;
        QString linie;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text "))) {
                imtext = false;
                continue;
            }
            const QStringList f = z.split(u' ');
            const int a = int(z.indexOf(u'"'));
            QString zeichen = z.mid(a + 1, z.size() - a - 2);
            zeichen.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"),
                                                                                 QStringLiteral("\\"));
            const bool weiter = imtext && f[2] == linie &&
                                (!gleichegroesse || f[5].toDouble() == r.last().groesse) &&
                                std::abs(wx(f[1]) - (r.last().x + breite(r.last().text, r.last().groesse))) < 0.01;
            if (weiter)
                r.last().text += zeichen;
            else
                r.append({wx(f[1]), wy(f[2]), f[5].toDouble(), zeichen});
            imtext = true;
            linie = f[2];
        }
        return r;
    }

    /// Width of a text at the given size, in world x units.
    static double breite(const QString& t, double groesse)
    {
        ctrmag(groesse);
        return textbreite(t);
    }
    /// The y distance of one line feed at the given size.
    static double zeile(double groesse)
    {
        ctrmag(groesse);
        return std::abs(yabstand(1.0));
    }
};

} // namespace textspur
