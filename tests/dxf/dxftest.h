#pragma once
// Shared set-up of the DXF writer tests: a fresh kernel, a fresh writer and
// a private folder; scenes are drawn through the kernel on device 2 onto an
// A4 sheet whose user units are sheet millimetres.
#include "base/globale.h"
#include "dxf/dxfausgabe.h"
#include "graphics/dateigeraete.h"
#include "graphics/ghost.h"
#include "graphics/kerneltext.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dxftest
{

class DxfTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kernelstartwerte();
        textausgabeanmelden();
        dateigeraeteanmelden();
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        clientbreite = 400;
        clienthoehe = 300;
        ordner = platform::newTestFolder();
        writer = std::make_unique<toutdxf>();
    }
    void TearDown() override
    {
        ausgabegeraet = 0;
        setzekerneltext(nullptr);
    }

    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    /// Draws the scene into `name` on an A4 sheet (user units: sheet mm).
    DxfExportResult exportiere(const QString& name, const std::function<void()>& szene)
    {
        return dxfblattschreiben(*writer, pfad(name), 210, 297, [&] {
            grinit(QString(), int(OutputDevice::Dxf), false, 297, 1);
            pspace(0, 210.0 / 297, 0, 1);
            map(0, 210, 0, 297);
            cspace(0, 210.0 / 297, 0, 1);
            szene();
        });
    }

    /// The file's bytes.
    QByteArray bytes(const QString& name) const
    {
        QFile f(pfad(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }

    /// The file's lines (CR LF ended).
    QList<QByteArray> lines(const QString& name) const
    {
        QList<QByteArray> z = bytes(name).split('\n');
        if (!z.isEmpty() && z.back().isEmpty())
            z.pop_back();
        for (QByteArray& l : z) {
            EXPECT_TRUE(l.endsWith('\r'));
            l.chop(1);
        }
        return z;
    }

    /// The lines of the ENTITIES section (between its header and ENDSEC).
    QList<QByteArray> entities(const QString& name) const
    {
        const QList<QByteArray> z = lines(name);
        const qsizetype a = z.indexOf("ENTITIES");
        EXPECT_GE(a, 0);
        QList<QByteArray> e = z.mid(a + 1);
        e.resize(std::max<qsizetype>(0, e.size() - 4)); // "  0" ENDSEC "  0" EOF
        return e;
    }

    QString ordner;
    std::unique_ptr<toutdxf> writer;
};

/// The device point of a user point.
inline std::pair<double, double> geraetpunkt(double x, double y) { return {geraetx(x), geraety(y)}; }

/// Types a text at user point (x, y) through the kernel: in the stroke
/// font of slot 1, or in slot 0's Windows font.
inline void text(double x, double y, const QString& t, bool windows, double groesse = 20, double winkel = 0)
{
    setwindowsschriften(windows);
    ctrmag(groesse);
    ctrori(winkel);
    positn(x, y);
    typecsdirekt(t);
    setwindowsschriften(false);
    ctrori(0);
}

/// A filled polygon of user points with fill colour n.
inline void fuelle(std::initializer_list<std::pair<double, double>> punkte, qint32 n)
{
    tfillpoly p;
    initpoly(p);
    for (const auto& [x, y] : punkte)
        addpoly(p, x, y);
    fuellepoly(p, n);
}

inline void linie(double x1, double y1, double x2, double y2)
{
    positn(x1, y1);
    join(x2, y2);
}

/// The sheet of the golden file: lines of several pens and colours, a
/// stroke-font and a Windows-font text, fills of 3, 4 and 12 corners and a
/// white box.
inline void kleineSzene()
{
    setzestiftdirekt(0, 0, 0, 0.0f);
    linie(10, 10, 200, 10);
    setzestiftdirekt(255, 0, 0, 0.5f);
    linie(10, 20, 200, 20);
    setzestiftdirekt(128, 128, 128, 0.0f);
    linie(10, 30, 100, 60);
    setzestiftdirekt(0, 0, 255, 0.0f);
    setstrichelung(1, 20.0);
    linie(10, 40, 60, 40);
    setstrichelung(0, 2.0);
    setzestiftdirekt(0, 0, 0, 0.0f);
    text(20, 100, QStringLiteral("B 1"), false);
    setzestiftdirekt(0, 128, 0, 0.0f);
    text(20, 120, QStringLiteral("Wasserstand über Gelände"), true, 35, 90);
    farbtabelle[1] = {255, 255, 0};
    farbtabelle[2] = {0, 0, 0};
    farbtabelle[3] = {200, 100, 50};
    farbtabelle[4] = {255, 255, 255};
    fuelle({{18, 95}, {70, 95}, {70, 105}, {18, 105}}, 4); // a white box behind the first text
    fuelle({{20, 150}, {60, 150}, {40, 180}}, 1);
    fuelle({{80, 150}, {120, 150}, {120, 190}, {80, 190}}, 2);
    // A 12-corner star: concave, so triangles of its hull outside it drop out.
    std::vector<std::pair<double, double>> stern;
    for (int i = 0; i < 12; ++i) {
        const double r = i % 2 ? 15 : 30, w = i * M_PI / 6;
        stern.push_back({150 + r * std::cos(w), 220 + r * std::sin(w)});
    }
    tfillpoly p;
    initpoly(p);
    for (const auto& [x, y] : stern)
        addpoly(p, x, y);
    fuellepoly(p, 3);
}

} // namespace dxftest
