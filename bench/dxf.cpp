// DXF export and the fill triangulation: the triangulator on 500 to 7,000
// random points, mesh knots and corners of a wavy layer polygon, beside the
// former plain scan over all points on the same points (it must give the
// same triangles); the ear clipping of the fills (a wavy round polygon and
// a flat layer) beside mapbox earcut on the same corners (where its Python
// module is installed; it must cut them into as many triangles of the same
// area in all); and the export of a maximal sheet (100,000 lines, 10,000
// texts, 150 layer polygons of 5,000 corners) into a DXF file beside
// ezdxf's R12 writer with the same entities (it must write as many lines
// and texts, and SOLIDs of the same area, within 0.1 %: each cuts the
// polygons its own way).
#include "base/globale.h"
#include "dxf/dxfausgabe.h"
#include "dxf/ohrenschnitt.h"
#include "dxf/plotisos.h"
#include "graphics/dateigeraete.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/testsupport.h"
#include "tests/dxf/autonetzscan.h"
#include "bench/benchumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <unordered_set>
#include <vector>

namespace
{

struct Punkte {
    std::vector<double> x, y;
};

Punkte zufallspunkte(int n)
{
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> d(0, 100000);
    Punkte p{std::vector<double>(size_t(n) + 1), std::vector<double>(size_t(n) + 1)};
    for (int i = 1; i <= n; ++i) {
        p.x[size_t(i)] = std::round(d(zufall));
        p.y[size_t(i)] = std::round(d(zufall));
    }
    return p;
}

// Corners of a wavy closed outline in device units, like a layer polygon.
Punkte wellenpolygon(int n, double cx = 7000, double cy = 7000, double r = 3000)
{
    Punkte p{std::vector<double>(size_t(n) + 1), std::vector<double>(size_t(n) + 1)};
    for (int i = 1; i <= n; ++i) {
        const double w = 2 * M_PI * i / n;
        const double rr = r * (1 + 0.2 * std::sin(17 * w));
        p.x[size_t(i)] = std::round(cx + rr * std::cos(w));
        p.y[size_t(i)] = std::round(cy + rr * std::sin(w));
    }
    return p;
}

// Exact repeats go first (found by hashing), as a caller does: a repeat
// leaves the net empty.
Punkte ohnewiederholungen(Punkte p)
{
    struct Ort {
        size_t operator()(const std::pair<double, double>& o) const
        {
            return std::hash<double>()(o.first) * 31 ^ std::hash<double>()(o.second);
        }
    };
    std::unordered_set<std::pair<double, double>, Ort> gesehen;
    size_t n = 0;
    for (size_t i = 1; i < p.x.size(); ++i)
        if (gesehen.insert({p.x[i] + 0.0, p.y[i] + 0.0}).second) {
            ++n;
            p.x[n] = p.x[i];
            p.y[n] = p.y[i];
        }
    p.x.resize(n + 1);
    p.y.resize(n + 1);
    return p;
}

/// The triangulator on the points beside the former plain scan over all
/// points (checked first to give the same triangles).
void triangulate(benchmark::State& state, const Punkte& roh, const QString& was)
{
    const Punkte p = ohnewiederholungen(roh);
    const int n = int(p.x.size()) - 1;
    std::vector<qint32> inz(3 * size_t(2 * n) + 1), boa(size_t(2 * n) + 1);
    tiso iso;
    iso.mitautonetzhinweisen = 6;
    qint32 kel = 0;
    const bool ok = iso.autonetz(kel, n, 2 * n, inz.data(), p.x.data(), p.y.data(), boa.data());
    const autonetzscan::Ergebnis scan = autonetzscan::Scan(p.x, p.y, 2 * n).lauf();
    bench::mussgelteneinmal(ok && scan.ok && scan.inz.size() == size_t(3 * kel) &&
                                std::equal(scan.inz.begin(), scan.inz.end(), inz.begin() + 1),
                            QStringLiteral("%1 (%2 points): the former scan gives the triangulator's %3 triangles")
                                .arg(was)
                                .arg(n)
                                .arg(kel));
    bench::nebeneinander(
        state,
        [&] {
            kel = 0;
            if (!iso.autonetz(kel, n, 2 * n, inz.data(), p.x.data(), p.y.data(), boa.data()))
                state.SkipWithError("triangulation failed");
            benchmark::DoNotOptimize(kel);
        },
        {{"former_scan", [&] {
              const autonetzscan::Ergebnis e = autonetzscan::Scan(p.x, p.y, 2 * n).lauf();
              benchmark::DoNotOptimize(e.inz.data());
          }}});
    state.counters["points"] = n;
    state.counters["triangles"] = kel;
}

// A regular mesh of knots in row order, as an iso-line plot's table: every
// apex search meets exact ties.
Punkte gitterpunkte(int n)
{
    const int seite = int(std::sqrt(double(n)));
    Punkte p{{0}, {0}};
    for (int i = 0; i < seite * seite; ++i) {
        p.x.push_back(10.0 * (i % seite));
        p.y.push_back(10.0 * (i / seite));
    }
    return p;
}

void BM_AutonetzRandom(benchmark::State& state)
{
    triangulate(state, zufallspunkte(int(state.range(0))), QStringLiteral("random points"));
}
void BM_AutonetzMesh(benchmark::State& state)
{
    triangulate(state, gitterpunkte(int(state.range(0))), QStringLiteral("mesh knots"));
}
void BM_AutonetzLayerPolygon(benchmark::State& state)
{
    triangulate(state, wellenpolygon(int(state.range(0))), QStringLiteral("a layer polygon"));
}
// A small layer polygon: its corners lie one or two device units apart, so
// many are collinear and the apex search meets exact ties.
void BM_AutonetzDenseLayerPolygon(benchmark::State& state)
{
    triangulate(state, wellenpolygon(int(state.range(0)), 7000, 7000, 1000), QStringLiteral("a dense layer polygon"));
}

/// The corners of a wavy layer polygon as the DXF fill receives them.
void fuellungsecken(int n, std::vector<double>& x, std::vector<double>& y)
{
    x.clear();
    y.clear();
    for (int i = 0; i < n; ++i) {
        const double w = 2 * M_PI * i / n;
        const double rr = 60 * (1 + 0.2 * std::sin(17 * w));
        x.push_back(100 + rr * std::cos(w));
        y.push_back(100 + rr * std::sin(w));
    }
}

/// The corners of a flat layer of a section, 50 times wider than high,
/// with wavy top and bottom.
void flacheecken(int n, std::vector<double>& x, std::vector<double>& y)
{
    x.clear();
    y.clear();
    const int halb = n / 2;
    for (int i = 0; i < halb; ++i) {
        const double u = 1000.0 * i / (halb - 1);
        x.push_back(u);
        y.push_back(3 * std::sin(u / 23));
    }
    for (int i = halb - 1; i >= 0; --i) {
        const double u = 1000.0 * i / (halb - 1);
        x.push_back(u);
        y.push_back(20 + 3 * std::sin(u / 17));
    }
}

using Ecken = void (*)(int, std::vector<double>&, std::vector<double>&);

/// The area of a triangle.
double dreiecksflaeche(double ax, double ay, double bx, double by, double cx, double cy)
{
    return std::fabs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2;
}

/// The ear clipping of the corners beside mapbox earcut on the same corners
/// (C++ behind its Python module, its processor time taken inside Python,
/// as the CPU column of the program's figure); earcut must give as many
/// triangles of the same area in all. A note when the module is not
/// installed.
void ohrenschnitt(benchmark::State& state, Ecken eckenvon)
{
    std::vector<double> x, y;
    eckenvon(int(state.range(0)), x, y);
    std::vector<Dreieck> d;
    double flaeche = 0;
    for (const Dreieck& t : ohrenschneiden(x, y))
        flaeche += dreiecksflaeche(x[size_t(t[0])], y[size_t(t[0])], x[size_t(t[1])], y[size_t(t[1])],
                                   x[size_t(t[2])], y[size_t(t[2])]);
    QString ecken;
    for (size_t i = 0; i < x.size(); ++i)
        ecken += QStringLiteral("%1 %2\n").arg(x[i], 0, 'g', 17).arg(y[i], 0, 'g', 17);
    const QString skript = QStringLiteral(R"(
import sys, time
try:
    import numpy as np, mapbox_earcut as e
except ImportError:
    print('none'); sys.exit(0)
p = np.array([[float(v) for v in l.split()] for l in sys.stdin if l.strip()])
r = np.array([len(p)], dtype=np.uint32)
t = e.triangulate_float64(p, r).reshape(-1, 3)
a = sum(abs((p[j][0]-p[i][0])*(p[k][1]-p[i][1]) - (p[k][0]-p[i][0])*(p[j][1]-p[i][1])) / 2 for i, j, k in t)
n = 0; s = time.process_time()
while True:
    e.triangulate_float64(p, r); n += 1
    if time.process_time() - s > 0.5: break
print((time.process_time() - s) / n * 1000, len(t), repr(a))
)");
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), skript});
    py.write(ecken.toLatin1());
    py.closeWriteChannel();
    py.waitForFinished(60000);
    const QStringList aus = QString::fromLatin1(py.readAllStandardOutput()).trimmed().split(u' ');
    const size_t dreiecke = ohrenschneiden(x, y).size();
    double earcutms = -1;
    if (aus.size() == 3) {
        bench::mussgelteneinmal(aus[1].toULongLong() == dreiecke && std::fabs(aus[2].toDouble() - flaeche) <= 1e-9 * flaeche,
                                QStringLiteral("%1 corners: earcut cuts them into the ear clipping's %2 triangles, "
                                               "their areas %3 and %4 in all")
                                    .arg(x.size())
                                    .arg(dreiecke)
                                    .arg(aus[2])
                                    .arg(flaeche, 0, 'g', 17));
        earcutms = aus[0].toDouble();
    } else {
        std::printf("note: python3-mapbox-earcut is not installed; no earcut figure in this run\n");
    }
    for (auto _ : state) {
        d = ohrenschneiden(x, y);
        benchmark::DoNotOptimize(d.data());
    }
    state.counters["triangles"] = double(d.size());
    if (earcutms >= 0)
        state.counters["earcut_cpu_ms"] = earcutms;
}

void BM_FuellungOhrenschnitt(benchmark::State& state) { ohrenschnitt(state, fuellungsecken); }
void BM_FuellungOhrenschnittFlach(benchmark::State& state) { ohrenschnitt(state, flacheecken); }

constexpr int kLines = 100000;
constexpr int kTexts = 10000;
constexpr int kPolygons = 150;
constexpr int kPolygonPoints = 5000;

void maximalesBlatt(int polygone)
{
    grinit(QString(), int(OutputDevice::Dxf), false, 297, 1);
    pspace(0, 1.33, 0, 1);
    map(0, 1330, 0, 1000);
    for (int i = 0; i < kLines; ++i) {
        setzestiftdirekt(quint8(i % 7 * 40), 0, quint8(i % 3 * 100), i % 2 ? 0.3f : 0.0f);
        const double x = double((qint64(i) * 7919) % 1300), y = double((qint64(i) * 104729) % 980);
        positn(x, y);
        join(x + 12, y + 7);
    }
    cspace(0, 1.33, 0, 1);
    setwindowsschriften(true);
    // The texts stay clear of the edges of the character space: none is cut
    // there into pieces.
    for (int i = 0; i < kTexts; ++i) {
        const double x = double((qint64(i) * 7919) % 1100 + 1), y = double((qint64(i) * 104729) % 980 + 1);
        positn(x, y);
        typecsdirekt(QStringLiteral("Schluff, schwach tonig, steif %1").arg(i));
    }
    setwindowsschriften(false);
    static tfillpoly liste;
    for (int p = 0; p < polygone; ++p) {
        farbtabelle[2] = {quint8(p), 120, 200};
        initpoly(liste);
        const double cx = 100 + (p * 37) % 1100, cy = 100 + (p * 53) % 800, r = 60 + p % 40;
        for (int i = 0; i < kPolygonPoints; ++i) {
            const double w = 2 * M_PI * i / kPolygonPoints;
            const double rr = r * (1 + 0.2 * std::sin(17 * w));
            addpoly(liste, cx + rr * std::cos(w), cy + rr * std::sin(w));
        }
        fuellepoly(liste, 2);
    }
}

/// The peer of the export: ezdxf's R12 writer (through /usr/bin/python3)
/// writing the maximal sheet's entities with `polygone` polygons: the same
/// lines and texts, and the same wavy polygons cut by ezdxf's own earcut
/// into SOLIDs. Timed inside Python, without the interpreter's start. Its
/// time in milliseconds, the entities it wrote and the area of its SOLIDs
/// in user units; false when ezdxf is not installed.
bool ezdxf(int polygone, double& ms, qint64& entities, double& flaeche)
{
    const QString datei = QDir(platform::newTestFolder()).filePath(QStringLiteral("peer.dxf"));
    const QString skript = QStringLiteral(R"(
import math, sys, time
try:
    from ezdxf.addons import r12writer
    from ezdxf.math.triangulation import mapbox_earcut_2d
    from ezdxf.math import Vec2
except ImportError:
    print('none'); sys.exit(0)
lines, texts, polygons, points = %1, %2, %3, %4
t = time.perf_counter()
n = 0
f = 0.0
with r12writer(sys.argv[1]) as dxf:
    for i in range(lines):
        x = float((i * 7919) % 1300); y = float((i * 104729) % 980)
        dxf.add_line((x, y), (x + 12, y + 7), layer='VRDLINIE', color=1 + i % 7)
        n += 1
    for i in range(texts):
        x = float((i * 7919) % 1100 + 1); y = float((i * 104729) % 980 + 1)
        dxf.add_text('Schluff, schwach tonig, steif %d' % i, insert=(x, y), height=2.5, layer='VRDTEXT')
        n += 1
    for p in range(polygons):
        cx = 100 + (p * 37) % 1100; cy = 100 + (p * 53) % 800; r = 60 + p % 40
        ecken = []
        for i in range(points):
            w = 2 * math.pi * i / points
            rr = r * (1 + 0.2 * math.sin(17 * w))
            ecken.append(Vec2(cx + rr * math.cos(w), cy + rr * math.sin(w)))
        for a, b, c in mapbox_earcut_2d(ecken):
            dxf.add_solid([a, b, c, c], layer='VRDFUELLUNG', color=5)
            n += 1
            f += abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2
print((time.perf_counter() - t) * 1000, n, repr(f))
)")
                                 .arg(kLines)
                                 .arg(kTexts)
                                 .arg(polygone)
                                 .arg(kPolygonPoints);
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), skript, datei});
    py.waitForFinished(600000);
    const QStringList teile = QString::fromLatin1(py.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (teile.size() != 3)
        return false;
    ms = teile[0].toDouble();
    entities = teile[1].toLongLong();
    flaeche = teile[2].toDouble();
    return true;
}

/// The lines, texts and the area of the SOLIDs (in the file's units) of a
/// DXF file, read by plain code.
struct DxfInhalt {
    qint64 linien = 0, texte = 0, solids = 0;
    double flaeche = 0;
};
DxfInhalt dxfinhalt(const QString& datei)
{
    DxfInhalt d;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return d;
    const QList<QByteArray> z = f.readAll().split('\n');
    double x[3] = {}, y[3] = {};
    bool solid = false;
    auto abschliessen = [&] {
        if (solid)
            d.flaeche += std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])) / 2;
        solid = false;
    };
    for (qsizetype i = 0; i + 1 < z.size(); i += 2) {
        const int code = z[i].trimmed().toInt();
        const QByteArray wert = z[i + 1].trimmed();
        if (code == 0) {
            abschliessen();
            // A wide line is a polyline of its own.
            d.linien += wert == "LINE" || wert == "POLYLINE" || wert == "LWPOLYLINE";
            d.texte += wert == "TEXT";
            solid = wert == "SOLID";
            d.solids += solid;
        } else if (solid && code >= 10 && code <= 12) {
            x[code - 10] = wert.toDouble();
        } else if (solid && code >= 20 && code <= 22) {
            y[code - 20] = wert.toDouble();
        }
    }
    abschliessen();
    return d;
}

/// The export of the maximal sheet with `polygone` polygons; beside it, when
/// ezdxf is installed, its R12 writer on the same entities, checked first
/// to write as many entities.
void exportRun(benchmark::State& state, int polygone)
{
    kernelstartwerte();
    textausgabeanmelden();
    dateigeraeteanmelden();
    zeichensaetzeanlegen();
    clientbreite = 1600;
    clienthoehe = 1200;
    const QString datei = QDir(platform::newTestFolder()).filePath(QStringLiteral("maximal.dxf"));
    toutdxf writer;
    DxfExportResult r = dxfblattschreiben(writer, datei, 297 * 1.33, 297, [&] { maximalesBlatt(polygone); });
    const qint64 entities = r.anzahlen.linien + r.anzahlen.texte + r.anzahlen.fuellungen;
    double peerms = 0, peerflaeche = 0;
    qint64 peerentities = 0;
    const bool peer = ezdxf(polygone, peerms, peerentities, peerflaeche);
    if (peer) {
        // The export writes sheet millimetres: 1330 user units are 297 x 1.33 mm.
        const DxfInhalt d = dxfinhalt(datei);
        const double mass = 297 * 1.33 / 1330;
        const double flaeche = d.flaeche / (mass * mass);
        bench::mussgelteneinmal(
            r.ok && d.linien == kLines && d.texte == kTexts &&
                std::fabs(flaeche - peerflaeche) <= 1e-3 * std::max(1.0, peerflaeche),
            QStringLiteral("%1 polygons: ezdxf's R12 writer writes the export's %2 lines and %3 texts, and its "
                           "SOLIDs (%4, the export's %5) cover the same area within 0.1 %: %6 and %7")
                .arg(polygone)
                .arg(d.linien)
                .arg(d.texte)
                .arg(peerentities - kLines - kTexts)
                .arg(d.solids)
                .arg(peerflaeche, 0, 'f', 1)
                .arg(flaeche, 0, 'f', 1));
    } else {
        std::printf("note: ezdxf is not installed for /usr/bin/python3; no R12 writer figure in this run\n");
    }
    for (auto _ : state) {
        r = dxfblattschreiben(writer, datei, 297 * 1.33, 297, [&] { maximalesBlatt(polygone); });
        if (!r.ok)
            state.SkipWithError("export failed");
    }
    state.counters["entities"] = double(entities);
    state.counters["solids"] = double(r.anzahlen.fuellungen);
    state.counters["MB"] = double(QFileInfo(datei).size()) / 1e6;
    state.counters["entities/s"] =
        benchmark::Counter(double(entities), benchmark::Counter::kIsIterationInvariantRate);
    if (peer)
        state.counters["ezdxf_ms"] = peerms;
}

void BM_DxfExportLinesAndTexts(benchmark::State& state) { exportRun(state, 0); }
void BM_DxfExportMaximal(benchmark::State& state) { exportRun(state, kPolygons); }
void BM_DxfExportFewPolygons(benchmark::State& state) { exportRun(state, int(state.range(0))); }

} // namespace

BENCHMARK(BM_AutonetzRandom)->Arg(500)->Arg(2000)->Arg(7000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_AutonetzMesh)->Arg(500)->Arg(2000)->Arg(7000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_AutonetzLayerPolygon)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_AutonetzDenseLayerPolygon)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_FuellungOhrenschnitt)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FuellungOhrenschnittFlach)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfExportLinesAndTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfExportFewPolygons)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DxfExportMaximal)->Unit(benchmark::kMillisecond)->Iterations(1);

QUOR_BENCHMARK_MAIN()
