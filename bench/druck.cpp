// What the user waits for when the sheet is printed: the program's print
// command writing a PDF at 150 dpi, zoom 1.0, tiled over A4 pages, of two
// documents made from the demo (tests/support/dokumentkorpus.h): the
// maximal profile section and the maximal document with every kind.
//
// Beside it, in the same run:
// - the screen paint of the same document with the whole sheet in a
//   1600 x 1200 window (every primitive drawn once);
// - a bare QPainter on QPdfWriter drawing the same primitives page by page
//   (the kernel's text trace of the sheet, mapped to each page's printer
//   pixels as the print maps them, each page given what reaches it).
// Before anything is timed, the peer's PDF is checked against the
// program's: the same number of pages, and each page rasterised at 30 dpi
// differs in few pixels (the texts differ in their glyph placing).
//
// Counters: pages, the PDF's size in MB; for the peer the share of pixels
// that differ; for the print the resident memory of the loaded document,
// its peak while loading, and the peak over the prints above the loaded
// document (the goal: at most 50 MiB).
#include "app/ausgabebefehle.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "dialogs/diajobu.h"
#include "graphics/drucken.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/zufall.h"
#include "platform/canvas.h"
#include "platform/modal.h"
#include "platform/painter.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dokumentkorpus.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QSize>

#include <cmath>
#include <cstdlib>

namespace
{

enum Dokument {
    Profilteil = 0, ///< the demo with 100 logs of 250 layers and 100 probings of 501 blow counts
    Allearten = 1,  ///< the maximal document with every kind
};

constexpr int kDpi = 150;

QString ordner()
{
    static const QString o = platform::newTestFolder();
    return o;
}

void programm(int art)
{
    static int gehalten = -1;
    if (gehalten == art)
        return;
    if (gehalten < 0)
        programmstarten({});
    const bool ok = art == Profilteil ? korpus::profilteil() : korpus::maximaldokument();
    if (!ok)
        std::abort();
    gehalten = art;
    keindokument = false;
}

platform::PrinterSetup einrichtung(const QString& pdf)
{
    platform::PrinterSetup s;
    s.pdfFile = pdf;
    s.resolution = kDpi;
    return s;
}

/// The program's print of the held document to `pdf`; false when it failed.
bool programmdruck(const QString& pdf)
{
    druckerdevnames() = einrichtung(pdf);
    druckzoom = 1.0;
    ueberlappungx = ueberlappungy = 0;
    randomSeed = 0;
    // The print dialog is confirmed as it stands.
    platform::queueResponder([](platform::ModalRequest& r) {
        auto* w = static_cast<platform::TemplateDialog*>(r.object);
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == QStringLiteral("&OK")) {
                w->click(100 + i);
                break;
            }
        return 0;
    });
    const Ausgabeergebnis e =
        druckegraphik(szenenausgabe, plotgeraet, QString(), ganzeblattbreite(), blatthoehe, QStringLiteral("bench"), true);
    platform::clearResponders();
    return e == Ausgabeergebnis::Fertig && QFile::exists(pdf);
}

/// The pages of a PDF as grey pictures at `dpi` (pdftoppm); empty when it fails.
std::vector<QByteArray> graubilder(const QString& pdf, int dpi, int& breite, int& hoehe)
{
    const QString stamm = ordner() + QStringLiteral("/grau");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi), pdf, stamm});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return {};
    std::vector<QByteArray> r;
    const QStringList dateien = QDir(ordner()).entryList({QStringLiteral("grau-*.pgm")}, QDir::Files, QDir::Name);
    for (const QString& d : dateien) {
        QFile f(ordner() + QLatin1Char('/') + d);
        f.open(QIODevice::ReadOnly);
        const QByteArray pgm = f.readAll();
        f.close();
        f.remove();
        const QList<QByteArray> kopf = pgm.left(64).split('\n');
        if (kopf.size() < 3)
            return {};
        const QList<QByteArray> masse = kopf[1].split(' ');
        breite = masse.value(0).toInt();
        hoehe = masse.value(1).toInt();
        const qsizetype anfang = kopf[0].size() + kopf[1].size() + kopf[2].size() + 3;
        r.push_back(pgm.mid(anfang));
    }
    return r;
}

/// The peer's pages: the text trace of the sheet mapped to each page's
/// printer pixels as the print maps them; a page gets the pens and clips
/// and what may reach it.
std::vector<platform::PlainDrawing> peerseiten()
{
    // The printer's page values, as the print dialog reads them.
    platform::PrintJob dc(einrichtung(ordner() + QStringLiteral("/leer.pdf")));
    const int pw = dc.pixelWidth(), ph = dc.pixelHeight();
    const double mw = dc.mmWidth(), mh = dc.mmHeight();
    const double breite = ganzeblattbreite(), hoehe = blatthoehe;
    const Kacheln k = kachelnberechnen(1.0, breite, hoehe, mw, mh, 0, 0);

    TextTraceDevice trace;
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    plotgeraet = int(OutputDevice::TextTrace);
    randomSeed = 0;
    allesplotten(QString(), true);
    const double spurfaktor = geraetfaktor;
    plotgeraet = 0;
    ausgabegeraet = 0;
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    const QStringList zeilen = trace.lines();

    const double druckfaktor = std::round(ph * blattfaktor * bezugsblatthoehe * 1.0 / mh);
    std::vector<platform::PlainDrawing> seiten;
    for (int i = 1; i <= k.seiten(); ++i) {
        double sx = 0, sy = 0;
        seitenursprung(i, k.nx, mw, mh, 0, 0, hoehe, sx, sy);
        bench::Bildabbildung a;
        a.pixelfaktor = druckfaktor / spurfaktor;
        a.breitenfaktor = druckfaktor / bezugsblatthoehe / blattfaktor;
        const int spx = int(std::lround(sx / mw * pw)), spy = int(std::lround(sy / mh * ph));
        a.links = 1 - spx;
        a.hoehe = ph + spy - 1;
        const platform::PlainDrawing alles = bench::primitiveDerSpur(zeilen, a);
        // What reaches the page, with a generous border for pens and glyphs.
        platform::PlainDrawing d;
        d.texts = alles.texts;
        d.fonts = alles.fonts;
        const QRect seite(-64, -64, pw + 128, ph + 128);
        for (const platform::PlainStep& s : alles.steps) {
            int n = 0;
            switch (s.kind) {
            case platform::PlainStep::Line:
                n = 2;
                break;
            case platform::PlainStep::Fill:
            case platform::PlainStep::ClipPolygon:
                n = s.count;
                break;
            case platform::PlainStep::Text:
            case platform::PlainStep::ClipRect:
                n = s.kind == platform::PlainStep::Text ? 1 : 2;
                break;
            case platform::PlainStep::Pen:
                break;
            }
            QRect box;
            for (int j = 0; j < n; ++j)
                box = box.united(QRect(alles.points[size_t(s.first + j)], QSize(1, 1)));
            if (s.kind == platform::PlainStep::Text)
                box.adjust(-4 * s.width, -4 * s.width, 4 * s.width, 4 * s.width);
            const bool immer = s.kind == platform::PlainStep::Pen || s.kind == platform::PlainStep::ClipRect ||
                               s.kind == platform::PlainStep::ClipPolygon;
            if (!immer && !box.intersects(seite))
                continue;
            platform::PlainStep t = s;
            t.first = int(d.points.size());
            for (int j = 0; j < n; ++j)
                d.points.push_back(alles.points[size_t(s.first + j)]);
            d.steps.push_back(t);
        }
        seiten.push_back(std::move(d));
    }
    return seiten;
}

/// A line of /proc/self/status in MiB ("VmRSS", "VmHWM"); -1 when unknown.
double statusmib(const char* feld)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(feld) + ':';
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(name))
            return zeile.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

/// Starts the peak resident size anew at the present size (false when the
/// kernel does not allow it).
bool spitzezuruecksetzen()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

void BM_ProgramPrintToPdf(benchmark::State& state)
{
    programm(int(state.range(0)));
    const QString pdf = ordner() + QStringLiteral("/programm.pdf");
    // The memory the loaded document takes, and the peak while printing
    // above it (the peak is started anew once the document is loaded).
    const double dokumentspitze = statusmib("VmHWM");
    const double dokument = statusmib("VmRSS");
    const bool spitzeneu = spitzezuruecksetzen();
    for (auto _ : state) {
        if (!programmdruck(pdf)) {
            state.SkipWithError("the print failed");
            return;
        }
    }
    state.counters["doc_MiB"] = dokument;
    state.counters["doc_peak_MiB"] = dokumentspitze;
    if (spitzeneu)
        state.counters["print_peak_above_doc_MiB"] = statusmib("VmHWM") - dokument;
    int b = 0, h = 0;
    state.counters["pages"] = double(graubilder(pdf, 10, b, h).size());
    state.counters["MB"] = double(QFileInfo(pdf).size()) / 1e6;
}

void BM_ScreenPaintOfTheWholeSheet(benchmark::State& state)
{
    programm(int(state.range(0)));
    platform::Canvas canvas;
    canvas.resize(bench::kFensterbreite, bench::kFensterhoehe);
    auto painter = std::make_unique<platform::Painter>(canvas);
    const int ch = clienthoehe, cb = clientbreite, h = hori, v = verti, cl = clientlinks, co = clientoben;
    const double vg = vergroesserung;
    platform::Painter* vorher = ausgabedc;
    clientlinks = clientoben = hori = verti = 0;
    clientbreite = bench::kFensterbreite;
    clienthoehe = bench::kFensterhoehe;
    const double einheiten = 12768.0 * blattfaktor;
    vergroesserung = std::max(einheiten * ganzeblattbreite() / blatthoehe / bench::kFensterbreite,
                              einheiten / bench::kFensterhoehe);
    ausgabedc = painter.get();
    for (auto _ : state) {
        canvas.clear(0xFFFFFF);
        randomSeed = 0;
        plotgeraet = 0;
        allesplotten(QString(), true);
    }
    ausgabedc = vorher;
    clienthoehe = ch, clientbreite = cb, hori = h, verti = v, clientlinks = cl, clientoben = co;
    vergroesserung = vg;
}

void BM_BareQPdfWriterOfTheSamePrimitives(benchmark::State& state)
{
    programm(int(state.range(0)));
    const std::vector<platform::PlainDrawing> seiten = peerseiten();
    const QString pdf = ordner() + QStringLiteral("/peer.pdf");
    const QString programmpdf = ordner() + QStringLiteral("/vergleich.pdf");
    platform::PdfPages layout;
    layout.resolution = kDpi;
    // The peer's pages against the program's, before anything is timed.
    if (!platform::writePrimitivesAsPdf(pdf, layout, seiten) || !programmdruck(programmpdf)) {
        state.SkipWithError("a PDF could not be written");
        return;
    }
    int b1 = 0, h1 = 0, b2 = 0, h2 = 0;
    const std::vector<QByteArray> peer = graubilder(pdf, 30, b1, h1);
    const std::vector<QByteArray> prog = graubilder(programmpdf, 30, b2, h2);
    if (peer.empty() || peer.size() != prog.size() || b1 != b2 || h1 != h2) {
        state.SkipWithError("the peer's pages are not the program's");
        return;
    }
    double anders = 0, alle = 0;
    for (size_t i = 0; i < peer.size(); ++i)
        for (qsizetype j = 0; j < peer[i].size() && j < prog[i].size(); ++j) {
            anders += std::abs(int(uchar(peer[i][j])) - int(uchar(prog[i][j]))) > 96;
            ++alle;
        }
    const double anteil = alle > 0 ? anders / alle : 1.0;
    // Within 3 % of the pixels: lines and fills lie where they lie, texts
    // are placed a little differently.
    if (anteil > 0.03) {
        state.SkipWithError("the peer's pages differ from the program's in more than 3 % of the pixels");
        return;
    }
    const double vorher = statusmib("VmRSS");
    const bool spitzeneu = spitzezuruecksetzen();
    for (auto _ : state) {
        if (!platform::writePrimitivesAsPdf(pdf, layout, seiten)) {
            state.SkipWithError("the PDF could not be written");
            return;
        }
    }
    state.counters["pages"] = double(seiten.size());
    state.counters["MB"] = double(QFileInfo(pdf).size()) / 1e6;
    state.counters["differing"] = anteil;
    if (spitzeneu)
        state.counters["peak_above_MiB"] = statusmib("VmHWM") - vorher;
}

} // namespace

// Argument 0: the maximal profile section; 1: the maximal document with every kind.
// Three prints each: a single print's time moves by a tenth between runs.
BENCHMARK(BM_ProgramPrintToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ScreenPaintOfTheWholeSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareQPdfWriterOfTheSamePrimitives)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    platform::initTestEnvironment(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    if (hclientfenster)
        programmabbauen();
    platform::closeTestEnvironment();
    return 0;
}
