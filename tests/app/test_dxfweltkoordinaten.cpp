// The sheet written as DXF in world coordinates through the output command:
// a known point of the drawing comes back at its world position when the
// sheet's horizontal and vertical scales differ. The new sheet is 1:100
// across and 1:50 down; x was scaled with the vertical scale, so a profile
// 30 m to the right of another landed 15 m to its right.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{

struct Punkt {
    double x, y;
};

/// The corners of every LINE, SOLID and polyline vertex of the file, read
/// as group-code pairs (x codes 10..13, each followed by its y code).
std::vector<Punkt> eckpunkte(const QString& datei)
{
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> z = f.readAll().split('\n');
    std::vector<Punkt> punkte;
    bool entities = false;
    for (qsizetype i = 0; i + 3 < z.size(); i += 2) {
        const QByteArray code = z[i].trimmed(), wert = z[i + 1].trimmed();
        if (code == "2" && wert == "ENTITIES")
            entities = true;
        const int c = code.toInt();
        if (entities && c >= 10 && c <= 13 && z[i + 2].trimmed().toInt() == c + 10)
            punkte.push_back({wert.toDouble(), z[i + 3].trimmed().toDouble()});
    }
    return punkte;
}

/// ezdxf's view of the same corners, or nothing when it is not installed.
std::optional<std::vector<Punkt>> ezdxfpunkte(const QString& datei)
{
    constexpr char kSkript[] = R"(
import sys
try:
    import ezdxf
except ImportError:
    sys.exit(77)
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    t = e.dxftype()
    if t == "LINE":
        pts = [e.dxf.start, e.dxf.end]
    elif t == "SOLID":
        pts = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
    elif t == "POLYLINE":
        pts = [v.dxf.location for v in e.vertices]
    else:
        pts = []
    for p in pts:
        print(p[0], p[1])
)";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kSkript), datei});
    EXPECT_TRUE(p.waitForFinished(120000));
    if (p.exitCode() == 77 || p.error() == QProcess::FailedToStart)
        return std::nullopt;
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<Punkt> punkte;
    for (const QByteArray& zeile : p.readAllStandardOutput().split('\n'))
        if (const QList<QByteArray> w = zeile.split(' '); w.size() == 2)
            punkte.push_back({w[0].toDouble(), w[1].toDouble()});
    return punkte;
}

bool enthaelt(const std::vector<Punkt>& punkte, Punkt q)
{
    for (const Punkt& p : punkte)
        if (std::abs(p.x - q.x) < 0.005 && std::abs(p.y - q.y) < 0.005)
            return true;
    return false;
}

} // namespace

TEST(DxfWeltkoordinaten, AProfileLiesAtItsWorldPositionWhenTheScalesDiffer)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({});
    befehlausfuehren(101);
    ASSERT_EQ(massstabx, 100.0) << "the new sheet's scales";
    ASSERT_EQ(massstaby, 50.0);
    laengeneinheit = 0; // metres
    // Two profiles 30 m apart, 2 m deep, their tops in the middle of the
    // drawn heights.
    const double ytop =
        holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000 + unterebildrand;
    const double top = std::round((unterebildrand + ytop) / 2);
    ASSERT_GE(rechterrand, 35.0) << "room for both profiles";
    const double x[2] = {4, 34};
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(erzeugerks(i));
        rks& p = *bohrprofile[i];
        p.bez = QStringLiteral("B %1").arg(i);
        p.xpos = float(x[i - 1]);
        p.myhoehe = float(top);
        p.hoehetext = QString::number(top);
        ASSERT_TRUE(reserviereschichten(p, 1));
        p.schct = 1;
        p.lage(1).tiefe = 2;
    }
    anzbohrprofile = 2;
    keindokument = false;
    hclientfenster->invalidate();
    hclientfenster->paintPending();

    const QString datei = platform::newTestFolder() + QStringLiteral("/welt.dxf");
    antwort::druecken(QString(), QStringLiteral("&DXF-Datei"));
    antwort::druecken(QString(), QStringLiteral("&OK")); // world coordinates are the default
    antwort::dateiwaehlen(datei);
    befehlausfuehren(110);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_TRUE(QFile::exists(datei));

    // The outline of each column: its upper left and lower right corner.
    const std::vector<Punkt> punkte = eckpunkte(datei);
    const auto ezdxf = ezdxfpunkte(datei);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        for (const Punkt q : {Punkt{x[i], top}, Punkt{x[i] + 1, top - 2}}) {
            EXPECT_TRUE(enthaelt(punkte, q)) << q.x << ", " << q.y;
            if (ezdxf) {
                EXPECT_TRUE(enthaelt(*ezdxf, q)) << "ezdxf: " << q.x << ", " << q.y;
            }
        }
    }
    programmabbauen();
}
