#pragma once
// Shared set-up of the DXF writer tests: a fresh kernel, a fresh writer and
// a private folder; scenes are drawn through the kernel on device 2 onto an
// A4 sheet whose user units are sheet millimetres.
#include "base/globale.h"
#include "dxf/dxfausgabe.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <gtest/gtest.h>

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
        clientbreite = 400;
        clienthoehe = 300;
        ordner = platform::newTestFolder();
        writer = std::make_unique<toutdxf>();
    }
    void TearDown() override { ausgabegeraet = 0; }

    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    /// Draws the scene into `name` on an A4 sheet (user units: sheet mm).
    DxfExportResult exportiere(const QString& name, const std::function<void()>& szene)
    {
        return dxfblattschreiben(*writer, pfad(name), 210, 297, [&] {
            grinit(QString(), int(OutputDevice::Dxf), false, 297, 1);
            pspace(0, 210.0 / 297, 0, 1);
            map(0, 210, 0, 297);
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

/// Types a text at user point (x, y) the way the kernel hands texts to a
/// file device.
inline void text(double x, double y, const QString& t, const QString& font, double groesse = 20,
                 double winkel = 0)
{
    const auto [gx, gy] = geraetpunkt(x, y);
    if (KernelDevice* d = kernelgeraet(OutputDevice::Dxf))
        d->text(gx, gy, t, font, 0.1 * groesse / formatfaktor, winkel);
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

} // namespace dxftest
