// DXF fills cover their polygon exactly. The old fill triangulated the
// corners and kept the triangles whose centroid tested inside; a test ray
// through a corner dropped triangles, so a regular octagon kept 4 of its 6
// triangles and a concave layer polygon lost a sixth of its area. Now each
// polygon is cut into triangles by ear clipping, and ezdxf, reading the
// SOLIDs back, finds the whole polygon covered once and nothing outside it.
#include "dxf/ohrenschnitt.h"
#include "dxftest.h"

#include <QFileInfo>
#include <QProcess>
#include <cmath>

using dxftest::DxfTest;

namespace
{

/// Reads the SOLIDs of a DXF file and compares them with the polygon given
/// as "x,y" pairs in a second file: prints the polygon's area, the SOLIDs'
/// total area, the share of sample points inside the polygon that one
/// SOLID covers, and the number of samples covered twice or outside.
constexpr char kAbdeckung[] = R"(
import sys, random
try:
    import ezdxf
except ImportError:
    sys.exit(77)
doc = ezdxf.readfile(sys.argv[1])
poly = [tuple(map(float, z.split(','))) for z in open(sys.argv[2]).read().split()]
def flaeche(p):
    return abs(sum(p[i][0] * p[(i + 1) % len(p)][1] - p[(i + 1) % len(p)][0] * p[i][1] for i in range(len(p)))) / 2
def innen(p, x, y):
    c = False
    j = len(p) - 1
    for i in range(len(p)):
        xi, yi = p[i]; xj, yj = p[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c
dreiecke = []
for e in doc.modelspace().query('SOLID'):
    v = [(e.dxf.vtx0.x, e.dxf.vtx0.y), (e.dxf.vtx1.x, e.dxf.vtx1.y), (e.dxf.vtx2.x, e.dxf.vtx2.y), (e.dxf.vtx3.x, e.dxf.vtx3.y)]
    # A SOLID is the triangles 0,1,2 and 1,3,2.
    for t in ((v[0], v[1], v[2]), (v[1], v[3], v[2])):
        if flaeche(list(t)) > 0:
            dreiecke.append(t)
def indreieck(t, x, y):
    (ax, ay), (bx, by), (cx, cy) = t
    d1 = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
    d2 = (cx - bx) * (y - by) - (cy - by) * (x - bx)
    d3 = (ax - cx) * (y - cy) - (ay - cy) * (x - cx)
    return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)
boxen = [(min(p[0] for p in t), max(p[0] for p in t), min(p[1] for p in t), max(p[1] for p in t)) for t in dreiecke]
xs = [p[0] for p in poly]; ys = [p[1] for p in poly]
random.seed(7)
innenpunkte = einmal = doppelt = aussen = 0
for _ in range(int(sys.argv[3])):
    x = random.uniform(min(xs), max(xs)); y = random.uniform(min(ys), max(ys))
    n = sum(1 for t, b in zip(dreiecke, boxen) if b[0] <= x <= b[1] and b[2] <= y <= b[3] and indreieck(t, x, y))
    if innen(poly, x, y):
        innenpunkte += 1
        einmal += n == 1
        doppelt += n > 1
    else:
        aussen += n > 0
print(flaeche(poly), sum(flaeche(list(t)) for t in dreiecke), einmal / max(innenpunkte, 1), doppelt, aussen)
)";

std::optional<QString> ezdxf(const QStringList& args, int& rc)
{
    if (!QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromLatin1(kAbdeckung)} + args);
    if (!p.waitForFinished(300000))
        return std::nullopt;
    rc = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

struct Fall {
    const char* name;
    std::vector<std::pair<double, double>> ecken; ///< device units (1427 = 29.7 mm)
    int stichproben;                              ///< sample points of the coverage test
};

std::vector<std::pair<double, double>> achteck()
{
    std::vector<std::pair<double, double>> e;
    for (int i = 0; i < 8; ++i)
        e.emplace_back(5000 + 3000 * std::cos(i * M_PI / 4), 5000 + 3000 * std::sin(i * M_PI / 4));
    return e;
}

std::vector<std::pair<double, double>> stern(int n)
{
    std::vector<std::pair<double, double>> e;
    for (int i = 0; i < n; ++i) {
        const double r = (i % 2 == 0) ? 6000 : 4500 + 1000 * std::sin(i * 0.01);
        e.emplace_back(7000 + r * std::cos(2 * M_PI * i / n), 7000 + r * std::sin(2 * M_PI * i / n));
    }
    return e;
}

} // namespace

TEST_F(DxfTest, FillsCoverTheirPolygonExactlyAsEzdxfReadsThem)
{
    const std::vector<Fall> faelle = {
        {"octagon", achteck(), 4000},
        // A layer polygon between two boreholes: a notch from above and a
        // step, with collinear corners.
        {"concave", {{1000, 1000}, {9000, 1000}, {9000, 6000}, {7000, 6000}, {7000, 3000}, {6000, 3000},
                     {5000, 3000}, {5000, 7000}, {3000, 7000}, {3000, 5000}, {1000, 5000}},
         4000},
        {"5000 corners", stern(maxpolygonpunkte), 1500},
    };
    for (const Fall& f : faelle) {
        const QString datei = pfad(QString::fromLatin1(f.name) + QStringLiteral(".dxf"));
        ASSERT_TRUE(writer->Initplot(datei, 210, 297));
        clipxmin = clipymin = 0;
        clipxmax = clipymax = 14270;
        tfillpoly p;
        p.anz = qint32(f.ecken.size());
        QString ecken;
        for (size_t i = 0; i < f.ecken.size(); ++i) {
            // The device works in whole units.
            p.poly[i + 1] = {qint32(std::lround(f.ecken[i].first)), qint32(std::lround(f.ecken[i].second))};
            ecken += QStringLiteral("%1,%2\n")
                         .arg(writer->dxfx(p.poly[i + 1].x), 0, 'f', 8)
                         .arg(writer->dxfy(p.poly[i + 1].y), 0, 'f', 8);
        }
        writer->DxfSolid(p, {255, 0, 0});
        ASSERT_TRUE(writer->closeplot());
        QFile e(pfad(QString::fromLatin1(f.name) + QStringLiteral(".txt")));
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        e.write(ecken.toLatin1());
        e.close();

        int rc = -1;
        const auto out = ezdxf({datei, e.fileName(), QString::number(f.stichproben)}, rc);
        if (!out || rc == 77)
            GTEST_SKIP() << "python3-ezdxf is not installed";
        ASSERT_EQ(rc, 0) << out->toStdString();
        const QStringList w = out->trimmed().split(QLatin1Char(' '));
        ASSERT_EQ(w.size(), 5) << out->toStdString();
        EXPECT_NEAR(w[1].toDouble() / w[0].toDouble(), 1.0, 1e-6) << f.name << ": area of the SOLIDs";
        EXPECT_EQ(w[2].toDouble(), 1.0) << f.name << ": share of the polygon covered once";
        EXPECT_EQ(w[3], QStringLiteral("0")) << f.name << ": samples covered twice";
        EXPECT_EQ(w[4], QStringLiteral("0")) << f.name << ": samples covered outside the polygon";
    }
}

TEST(Ohrenschnitt, DegenerateOutlinesGiveNoEmptyOrStrayTriangles)
{
    // Repeated and collinear corners add no triangle; a square with a
    // corner on an edge still gives two triangles of positive area.
    const std::vector<double> x = {0, 1, 2, 2, 2, 0, 0};
    const std::vector<double> y = {0, 0, 0, 0, 2, 2, 0};
    const auto d = ohrenschneiden(x, y);
    double flaeche = 0;
    for (const Dreieck& t : d) {
        const double a = (x[size_t(t[1])] - x[size_t(t[0])]) * (y[size_t(t[2])] - y[size_t(t[0])]) -
                         (y[size_t(t[1])] - y[size_t(t[0])]) * (x[size_t(t[2])] - x[size_t(t[0])]);
        EXPECT_GT(a, 0);
        flaeche += a / 2;
    }
    EXPECT_DOUBLE_EQ(flaeche, 4.0);
    EXPECT_TRUE(ohrenschneiden({0, 1}, {0, 1}).empty());
    // A figure eight (self-intersecting) ends without hanging.
    EXPECT_FALSE(ohrenschneiden({0, 2, 0, 2}, {0, 2, 2, 0}).empty());
}
