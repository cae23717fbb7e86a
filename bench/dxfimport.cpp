// DXF import: a file of 100,000 entities (lines, circles, arcs, texts,
// wide and bulged polylines, inserts of a block) read into a drawing. Beside
// it the same file split into its group-code and value lines by plain code,
// and read by ezdxf (where python3-ezdxf is installed; its time is taken
// inside Python, without the interpreter's start).
#include "dxf/minicaddxf.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr int kEntities = 100000;

/// The adapter without its report dialog.
class Import : public tminicaddxf
{
  public:
    void dxfmeldung() override {}
};

QByteArray paar(int code, const QByteArray& wert) { return QByteArray::number(code) + "\r\n" + wert + "\r\n"; }

QByteArray zahl(double v) { return QByteArray::number(v, 'f', 4); }

/// The test file: a TABLES section with three layers, one block of four
/// elements, and the entities.
const QByteArray& datei()
{
    static const QByteArray d = [] {
        QByteArray s = paar(0, "SECTION") + paar(2, "TABLES") + paar(0, "TABLE") + paar(2, "LAYER");
        for (const char* l : {"A", "B", "C"})
            s += paar(0, "LAYER") + paar(2, l) + paar(62, "3") + paar(6, "CONTINUOUS");
        s += paar(0, "ENDTAB") + paar(0, "ENDSEC");
        s += paar(0, "SECTION") + paar(2, "BLOCKS") + paar(0, "BLOCK") + paar(2, "M") + paar(10, "0") + paar(20, "0");
        for (int i = 0; i < 4; ++i)
            s += paar(0, "LINE") + paar(8, "0") + paar(10, zahl(i)) + paar(20, "0") + paar(11, zahl(i + 1)) +
                 paar(21, "1");
        s += paar(0, "ENDBLK") + paar(0, "ENDSEC") + paar(0, "SECTION") + paar(2, "ENTITIES");
        for (int i = 0; i < kEntities; ++i) {
            const double x = double((qint64(i) * 7919) % 1300), y = double((qint64(i) * 104729) % 980);
            const QByteArray layer = QByteArray(1, char('A' + i % 3));
            switch (i % 6) {
            case 0:
            case 1:
                s += paar(0, "LINE") + paar(8, layer) + paar(10, zahl(x)) + paar(20, zahl(y)) + paar(30, "0") +
                     paar(11, zahl(x + 12)) + paar(21, zahl(y + 7)) + paar(31, "0");
                break;
            case 2:
                s += paar(0, "CIRCLE") + paar(8, layer) + paar(10, zahl(x)) + paar(20, zahl(y)) + paar(40, "3");
                break;
            case 3:
                s += paar(0, "TEXT") + paar(8, layer) + paar(10, zahl(x)) + paar(20, zahl(y)) + paar(40, "2.5") +
                     paar(1, "Schluff, schwach tonig " + QByteArray::number(i));
                break;
            case 4:
                s += paar(0, "LWPOLYLINE") + paar(100, "AcDbEntity") + paar(8, layer) + paar(100, "AcDbPolyline") +
                     paar(90, "3") + paar(70, "0") + paar(43, "0.3") +
                     paar(10, zahl(x)) + paar(20, zahl(y)) + paar(42, "0.4") + paar(10, zahl(x + 5)) +
                     paar(20, zahl(y)) + paar(10, zahl(x + 5)) + paar(20, zahl(y + 5));
                break;
            default:
                s += paar(0, "INSERT") + paar(8, layer) + paar(2, "M") + paar(10, zahl(x)) + paar(20, zahl(y)) +
                     paar(50, "30");
                break;
            }
        }
        return s + paar(0, "ENDSEC") + paar(0, "EOF");
    }();
    return d;
}

void BM_DxfImport(benchmark::State& state)
{
    Import imp;
    imp.mitabbruchdialog = false;
    qint64 objekte = 0;
    for (auto _ : state) {
        TObjektliste liste;
        tdxfzeichnung z;
        z.liste = &liste;
        imp.dxfdatenlesen(z, datei(), QStringLiteral("bench.dxf"));
        objekte = liste.count();
        benchmark::DoNotOptimize(objekte);
    }
    state.counters["entities"] = kEntities;
    state.counters["objects"] = double(objekte);
    state.counters["MB"] = double(datei().size()) / 1e6;
}

/// Plain code doing the least of the same work: the lines split and every
/// group code turned into a number.
void BM_PlainLineSplitting(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray& d = datei();
        qint64 summe = 0;
        qsizetype a = 0;
        bool code = true;
        while (a < d.size()) {
            qsizetype e = d.indexOf('\n', a);
            if (e < 0)
                e = d.size();
            const QByteArray zeile = d.mid(a, e - a).trimmed();
            if (code)
                summe += zeile.toInt();
            code = !code;
            a = e + 1;
        }
        benchmark::DoNotOptimize(summe);
    }
}

void BM_PeerEzdxfReadfile(benchmark::State& state)
{
    const QString pfad = QDir(platform::newTestFolder()).filePath(QStringLiteral("bench.dxf"));
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(datei()) != datei().size()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    f.close();
    if (!QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable()) {
        state.SkipWithError("no python3");
        return;
    }
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import sys, time\ntry:\n    import ezdxf\nexcept ImportError:\n"
                                                      "    sys.exit(77)\nt = time.perf_counter()\n"
                                                      "doc = ezdxf.readfile(sys.argv[1])\n"
                                                      "print(time.perf_counter() - t)\n"),
                 pfad});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            fprintf(stderr, "%s\n", p.readAllStandardError().constData());
            state.SkipWithError("ezdxf is not installed or failed");
            return;
        }
        state.SetIterationTime(p.readAllStandardOutput().trimmed().toDouble());
    }
}

} // namespace

BENCHMARK(BM_DxfImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLineSplitting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerEzdxfReadfile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    platform::initTestEnvironment(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    platform::closeTestEnvironment();
    return 0;
}
