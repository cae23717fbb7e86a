// DXF import: a file of 100,000 entities (lines, circles, arcs, texts,
// wide and bulged polylines, inserts of a block) read into a drawing. Beside
// it a plain reader of the same bytes: group codes and values as pairs, the
// numbers parsed with std::from_chars, the texts kept, the blocks' entities
// counted and each entity counted as the objects it makes (a polyline one
// per segment, an insert its block's); before anything is timed it must
// make as many objects as the import and find the import's texts. And the
// file read by ezdxf (where python3-ezdxf is installed; its time is taken
// inside Python, without the interpreter's start).
#include "bench/benchumgebung.h"
#include "cad/objektliste.h"
#include "dxf/minicaddxf.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace
{

// The entity kinds repeat in steps of six, so 100,000 gives 33,334 lines, 16,667 circles, 16,667
// texts, 16,666 polylines of two segments and 16,666 inserts of a block of four lines: 166,664
// objects in all. A change here or to the mix below changes that sum, which both readers must
// reach.
constexpr int kEntities = 100000;

/// The adapter without its report dialog.
class Import : public tminicaddxf
{
  public:
    void dxfmeldung() override {}
};

// One group as DXF writes it: the code on a line, its value on the next, both ended by CR LF.
QByteArray paar(int code, const QByteArray& wert) { return QByteArray::number(code) + "\r\n" + wert + "\r\n"; }

QByteArray zahl(double v) { return QByteArray::number(v, 'f', 4); }

/// The test file: a TABLES section with three layers, one block of four
/// elements, and the entities.
const QByteArray& datei()
{
    // Built once, on the first call, and kept until the program ends, so byte views into it stay
    // valid between runs.
    static const QByteArray d = [] {
        QByteArray s = paar(0, "SECTION") + paar(2, "TABLES") + paar(0, "TABLE") + paar(2, "LAYER");
        for (const char* l : {"A", "B", "C"})
            s += paar(0, "LAYER") + paar(2, l) + paar(62, "3") + paar(6, "CONTINUOUS");
        s += paar(0, "ENDTAB") + paar(0, "ENDSEC");
        // The blocks stand before the entities because the plain reader looks up a block's size at
        // the moment it meets an insert.
        s += paar(0, "SECTION") + paar(2, "BLOCKS") + paar(0, "BLOCK") + paar(2, "M") + paar(10, "0") + paar(20, "0");
        for (int i = 0; i < 4; ++i)
            s += paar(0, "LINE") + paar(8, "0") + paar(10, zahl(i)) + paar(20, "0") + paar(11, zahl(i + 1)) +
                 paar(21, "1");
        s += paar(0, "ENDBLK") + paar(0, "ENDSEC") + paar(0, "SECTION") + paar(2, "ENTITIES");
        for (int i = 0; i < kEntities; ++i) {
            // The products need 64 bits: 99,999 * 104729 is about 10.5 billion, beyond a 32-bit
            // int. The remainders scatter the entities repeatably; i = 1 gives x = 119, y = 849.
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
                // Each group 10 begins a new vertex, and the bulge 42 belongs to the vertex before
                // it, so the first segment is an arc and the second straight.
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

/// The plain reader: what it read of the file.
struct PlainDxf {
    qint64 objekte = 0;              ///< the objects the entities make
    std::vector<double> zahlen;      ///< every coordinate, size and angle
    // These views point into the bytes handed to plainlesen and own nothing; the buffer must
    // outlive them.
    std::vector<QByteArrayView> texte; ///< the texts of the TEXT entities
};

// Walks the file once as pairs of lines. Code 0 finishes the entity before it and begins the next;
// the other codes are judged by the entity (art) and section (abschnitt) current at that point.
void plainlesen(const QByteArray& d, PlainDxf& aus)
{
    aus.objekte = 0;
    // Clearing keeps the vectors' capacity, so repeated runs into the same object can reuse the
    // memory.
    aus.zahlen.clear();
    aus.texte.clear();
    QHash<QByteArrayView, qint64> bloecke; // entities of each block
    QByteArrayView abschnitt, art, block;
    qint64 ecken = 0;
    const char* p = d.constData();
    const char* const ende = p + d.size();
    auto zeile = [&]() {
        // With nothing left, the length is 0 and memchr finds nothing, so a code without a value
        // line yields an empty value instead of a read past the end.
        const char* e = static_cast<const char*>(std::memchr(p, '\n', size_t(ende - p)));
        if (!e)
            e = ende;
        QByteArrayView z(p, e - p);
        p = e < ende ? e + 1 : ende;
        // Trimming drops the CR and any padding; std::from_chars would not skip leading blanks.
        return z.trimmed();
    };
    auto abschliessen = [&] {
        // An open polyline of n vertices makes n - 1 segments: three here give two. The number is
        // known only once the next code 0 arrives.
        if (art == "LWPOLYLINE")
            aus.objekte += ecken - 1;
        ecken = 0;
    };
    while (p < ende) {
        const QByteArrayView c = zeile();
        const QByteArrayView wert = zeile();
        // Stays -1 when the line holds no number, and then no branch below takes the pair.
        int code = -1;
        std::from_chars(c.data(), c.data() + c.size(), code);
        if (code == 0) {
            // Must run before art is overwritten, since it asks whether the entity just ended was
            // a polyline. The ENDSEC after the last entity triggers it too.
            if (abschnitt == "ENTITIES")
                abschliessen();
            art = wert;
            // Entities, not the marks around them.
            const bool rahmen = wert == "SECTION" || wert == "ENDSEC" || wert == "BLOCK" || wert == "ENDBLK" || wert == "EOF";
            if (abschnitt == "BLOCKS" && !rahmen)
                ++bloecke[block];
            // Polylines are counted when they end and inserts when their block name is read, so
            // both are left out here.
            if (abschnitt == "ENTITIES" && !rahmen && wert != "LWPOLYLINE" && wert != "INSERT")
                ++aus.objekte;
        } else if (code == 2 && art == "SECTION") {
            // The section holds until the next one is named; ENDSEC does not clear it.
            abschnitt = wert;
        } else if (code == 2 && art == "BLOCK") {
            block = wert;
        } else if (code == 2 && art == "INSERT" && abschnitt == "ENTITIES") {
            // An insert of a block not met before adds 0.
            aus.objekte += bloecke.value(wert);
        } else if (code == 1 && art == "TEXT") {
            aus.texte.push_back(wert);
        } else if ((code >= 10 && code <= 21) || code == 40 || code == 50 || code == 42 || code == 43) {
            double v = 0;
            std::from_chars(wert.data(), wert.data() + wert.size(), v);
            aus.zahlen.push_back(v);
            if (code == 10 && art == "LWPOLYLINE")
                ++ecken;
        }
    }
}

void BM_DxfImport(benchmark::State& state)
{
    Import imp;
    imp.mitabbruchdialog = false;
    qint64 objekte = 0;
    PlainDxf plain;
    {
        // An untimed run of both readers for the comparison. Its scope ends before the timing,
        // which releases this list; z, declared later, goes before the list it points to.
        TObjektliste liste;
        tdxfzeichnung z;
        z.liste = &liste;
        imp.dxfdatenlesen(z, datei(), QStringLiteral("bench.dxf"));
        plainlesen(datei(), plain);
        std::vector<QByteArray> texte, plaintexte;
        for (qint32 i = 0; i < liste.count(); ++i)
            if (liste.get(i)->art == tcollecart::cl_text_)
                texte.push_back(liste.get(i)->texte->s_s_t.toLatin1());
        for (const QByteArrayView t : plain.texte)
            plaintexte.push_back(t.toByteArray());
        // The texts must agree in order as well as content. Two empty lists would also be equal,
        // hence the demand for at least one text.
        bench::mussgelteneinmal(liste.count() == plain.objekte && !texte.empty() && texte == plaintexte,
                                QStringLiteral("the plain reader makes the import's %1 objects of the %2 entities "
                                               "(%3) and finds its %4 texts")
                                    .arg(liste.count())
                                    .arg(kEntities)
                                    .arg(plain.objekte)
                                    .arg(texte.size()));
    }
    bench::nebeneinander(
        state,
        [&] {
            // A new list for each run, so the count is that of a single import.
            TObjektliste liste;
            tdxfzeichnung z;
            z.liste = &liste;
            imp.dxfdatenlesen(z, datei(), QStringLiteral("bench.dxf"));
            objekte = liste.count();
            benchmark::DoNotOptimize(objekte);
        },
        {{"plain_reader", [&] { plainlesen(datei(), plain); }}});
    state.counters["entities"] = kEntities;
    state.counters["objects"] = double(objekte);
    state.counters["MB"] = double(datei().size()) / 1e6;
}

void BM_PeerEzdxfReadfile(benchmark::State& state)
{
    const QString pfad = QDir(platform::newTestFolder()).filePath(QStringLiteral("bench.dxf"));
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(datei()) != datei().size()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    // Flushes the buffered bytes to disk before another process opens the file.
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
                                                      "print(time.perf_counter() - t, len(doc.modelspace()))\n"),
                 pfad});
        // Waits up to ten minutes. The script's exit code 77 for a missing ezdxf ends here like
        // any other failure, as a skipped benchmark.
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            fprintf(stderr, "%s\n", p.readAllStandardError().constData());
            state.SkipWithError("ezdxf is not installed or failed");
            return;
        }
        // The script prints the seconds and the entity count, parted by a blank. value() gives an
        // empty array for a missing piece, which reads as 0 and fails the check below.
        const QList<QByteArray> aus = p.readAllStandardOutput().trimmed().split(' ');
        // An insert is one entity in the modelspace, so this compares with 100,000 and not with
        // the number of objects.
        bench::mussgelteneinmal(aus.value(1).toLongLong() == kEntities,
                                QStringLiteral("ezdxf reads the file's %1 entities (%2)")
                                    .arg(kEntities)
                                    .arg(QString::fromLatin1(aus.value(1))));
        state.SetIterationTime(aus.value(0).toDouble());
    }
}

} // namespace

BENCHMARK(BM_DxfImport)->Unit(benchmark::kMillisecond)->UseManualTime();
// One iteration, as the library would otherwise repeat the Python run until its minimum time is
// reached.
BENCHMARK(BM_PeerEzdxfReadfile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

QUOR_BENCHMARK_MAIN()
