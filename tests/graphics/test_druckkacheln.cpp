// The printed tiles of sheets of every shape, taken as the user takes them:
// the print dialog answered (zoom, overlaps, orientation, fit, page range),
// the job written to a PDF, every page rasterised by pdftoppm. The sheet is
// a grid of coloured cells, so that each point of a page tells which point
// of the sheet it shows: a page that shows the wrong part of the sheet (a
// wrong order, a row counted from the bottom, a sheet at the page's bottom
// edge, an overlap not honoured, a gap or a doubled strip at a seam) shows
// the wrong colours. Further: what lies on a seam appears on both pages, a
// page holds nothing it cannot show, and the PDF replaces its target only
// when it is complete.
#include "ausgabetest.h"

#include "graphics/bittmap.h"
#include "graphics/drucken.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/canvas.h"
#include "platform/modeless.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace ausgabetest;

namespace
{

/// Side of the grid's cells in sheet mm.
constexpr double kZelle = 10;

/// The colour of cell (i, j), i counted from the sheet's left edge and j
/// from its lower edge: neighbours differ clearly in red or green.
quint32 zellfarbe(int i, int j)
{
    const quint32 r = 30 + quint32(i * 53 % 190), g = 30 + quint32(j * 79 % 190), b = (i + j) % 2 ? 40 : 200;
    return r << 16 | g << 8 | b;
}

/// A sheet of breite x hoehe mm, one user unit a millimetre, covered by the
/// grid of cells.
struct Zellenblatt {
    double breite = 0, hoehe = 0;
    int gemalt = 0;
    void operator()(const QString& n, bool f)
    {
        grinit(n, ausgabegeraet, f, 297, hoehe / 297);
        pspace(0, breite / hoehe, 0, 1);
        map(0, breite, 0, hoehe);
        for (int i = 0; i * kZelle < breite; ++i)
            for (int j = 0; j * kZelle < hoehe; ++j) {
                const quint32 c = zellfarbe(i, j);
                fuellerechteckrgb(quint8(c >> 16), quint8(c >> 8), quint8(c), 0, i * kZelle, j * kZelle,
                                  std::min(breite, (i + 1) * kZelle), std::min(hoehe, (j + 1) * kZelle));
            }
        grende();
        ++gemalt;
    }
};

QString ok() { return QStringLiteral("&OK        "); }

/// Queues n responders that note what the user sees: each message box by
/// its title and text (and answers it), each showing of the print dialog
/// as "the print dialog" (and cancels it).
void ansehen(QStringList& gesehen, int n)
{
    for (int i = 0; i < n; ++i)
        platform::queueResponder([&gesehen](platform::ModalRequest& r) {
            if (r.title != QStringLiteral("Drucken")) {
                gesehen << r.title + QStringLiteral(": ") + r.text;
                return 1;
            }
            gesehen << QStringLiteral("the print dialog");
            static_cast<platform::TemplateDialog*>(r.object)->click(100 +
                                                                    nummer(QStringLiteral("&Abbruch   ")));
            return 0;
        });
}

bool aehnlich(quint32 a, quint32 b, int toleranz = 12)
{
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int(a >> s & 0xff) - int(b >> s & 0xff)) > toleranz)
            return false;
    return true;
}

class Druckkacheln : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kernelstartwerte();
        ordner = QDir::cleanPath(platform::newTestFolder());
        pdf = ordner + QStringLiteral("/druck.pdf");
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
        dateidialogaktiv = false;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        druckerdevnames().reset();
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
        ausgabegeraet = 0;
        EXPECT_FALSE(standarddialogaktiv);
        EXPECT_EQ(abbruchfenster, nullptr);
    }

    /// A PDF printer of that paper (upright size) and border.
    void drucker(double papierbreite, double papierhoehe, double rand, int ausrichtung = 1)
    {
        platform::PrinterSetup s;
        s.pdfFile = pdf;
        s.resolution = 150;
        s.paperWidthMm = papierbreite;
        s.paperHeightMm = papierhoehe;
        s.marginMm = rand;
        s.orientation = ausrichtung;
        druckerdevnames() = s;
    }

    Ausgabeergebnis drucken(const ptrprocallesdarstellen& blatt, double breite, double hoehe)
    {
        int geraet = 0;
        const Ausgabeergebnis e =
            druckegraphik(blatt, geraet, QString(), breite, hoehe, QStringLiteral("kacheln.kzq"), false);
        EXPECT_EQ(geraet, 0);
        return e;
    }

    QString ordner, pdf;
};

} // namespace

TEST_F(Druckkacheln, EveryPageShowsItsTileOfTheSheetWhateverItsShape)
{
    // Each case: the sheet, the paper, what the user does in the dialog
    // before the last showing (one step a showing: the orientation button,
    // the fit button, a zoom and overlaps typed and OK), what the last
    // showing tells, the page range chosen there, and the tiling the pages
    // must show.
    enum Schritte {
        Nichts,
        Quer,              // "Hoch&format "
        Einpassen,         // "ein&passen  "
        Werte,             // zoom and overlaps typed, OK
        WerteDannEinpassen // the values, then "ein&passen  "
    };
    struct Fall {
        const char* name;
        double breite, hoehe;    // the sheet, mm
        double papierb, papierh; // the paper upright, mm (5 mm borders)
        Schritte schritte;
        const char *zoom, *ox, *oy; // typed
        const char* geraet;         // "x = .. ; y = .." of "Ausgabegerät [mm]   "
        const char* seitentext;     // the page count's text
        int erste, letzte;          // page range typed (0: left as it is)
        double z, W, H, uex, uey;   // tiling the pages must show
        int nx, ny;
    };
    const double breitfit = 0.995 * 200.0 / 700.0, hochfit = 0.995 * 287.0 / 700.0;
    const char* const a4 = "x = 200 ; y = 287";
    // clang-format off
    const Fall faelle[] = {
        {"tall narrow sheet", 150, 700, 210, 297, Nichts, "", "", "", a4,
         "Ausgabe von 3 Seiten (1 nebeneinander)", 0, 0, 1, 200, 287, 0, 0, 1, 3},
        {"wide sheet", 700, 200, 210, 297, Nichts, "", "", "", a4,
         "Ausgabe von 4 Seiten (4 nebeneinander)", 0, 0, 1, 200, 287, 0, 0, 4, 1},
        {"sheet of exactly one page", 200, 287, 210, 297, Nichts, "", "", "", a4,
         "Es wird 1 Seite ausgegeben.", 0, 0, 1, 200, 287, 0, 0, 1, 1},
        {"sheet of exactly two by two pages", 400, 574, 210, 297, Nichts, "", "", "", a4,
         "Ausgabe von 4 Seiten (2 nebeneinander)", 0, 0, 1, 200, 287, 0, 0, 2, 2},
        {"small sheet at the top of its page", 120, 90, 210, 297, Nichts, "", "", "", a4,
         "Es wird 1 Seite ausgegeben.", 0, 0, 1, 200, 287, 0, 0, 1, 1},
        {"wide sheet fitted to one page", 700, 200, 210, 297, Einpassen, "", "", "", a4,
         "Es wird 1 Seite ausgegeben.", 0, 0, breitfit, 200, 287, 0, 0, 1, 1},
        {"tall sheet fitted to one page", 150, 700, 210, 297, Einpassen, "", "", "", a4,
         "Es wird 1 Seite ausgegeben.", 0, 0, hochfit, 200, 287, 0, 0, 1, 1},
        {"fit after overlaps", 700, 200, 210, 297, WerteDannEinpassen, "1", "20", "10", a4,
         "Es wird 1 Seite ausgegeben.", 0, 0, breitfit, 200, 287, 0, 0, 1, 1},
        {"overlaps", 420, 297, 210, 297, Werte, "1", "10", "15", a4,
         "Ausgabe von 6 Seiten (3 nebeneinander)", 0, 0, 1, 200, 287, 10, 15, 3, 2},
        {"zoom and overlaps", 600, 400, 210, 297, Werte, "0.5", "20", "30", a4,
         "Ausgabe von 2 Seiten (2 nebeneinander)", 0, 0, 0.5, 200, 287, 20, 30, 2, 1},
        {"zoomed down, three rows", 300, 900, 210, 297, Werte, "0.7", "0", "0", a4,
         "Ausgabe von 6 Seiten (2 nebeneinander)", 0, 0, 0.7, 200, 287, 0, 0, 2, 3},
        {"zoomed up", 150, 200, 210, 297, Werte, "2", "0", "0", a4,
         "Ausgabe von 4 Seiten (2 nebeneinander)", 0, 0, 2, 200, 287, 0, 0, 2, 2},
        {"page range in the middle", 420, 600, 210, 297, Nichts, "", "", "", a4,
         "Ausgabe von 9 Seiten (3 nebeneinander)", 4, 6, 1, 200, 287, 0, 0, 3, 3},
        {"the last page alone", 420, 600, 210, 297, Nichts, "", "", "", a4,
         "Ausgabe von 9 Seiten (3 nebeneinander)", 9, 9, 1, 200, 287, 0, 0, 3, 3},
        {"page range with overlaps", 420, 600, 210, 297, Werte, "1", "12", "8", a4,
         "Ausgabe von 9 Seiten (3 nebeneinander)", 5, 8, 1, 200, 287, 12, 8, 3, 3},
        {"landscape", 500, 300, 210, 297, Quer, "", "", "", "x = 287 ; y = 200",
         "Ausgabe von 4 Seiten (2 nebeneinander)", 0, 0, 1, 287, 200, 0, 0, 2, 2},
        {"A3 paper", 600, 841, 297, 420, Nichts, "", "", "", "x = 287 ; y = 410",
         "Ausgabe von 9 Seiten (3 nebeneinander)", 0, 0, 1, 287, 410, 0, 0, 3, 3},
    };
    // clang-format on
    if (!werkzeug(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}))
        GTEST_SKIP() << "pdftoppm is not installed";
    constexpr int dpi = 50;
    constexpr double rand = 5; // the PDF's border; the rasterizer puts it on whole points
    // Every case, then the cases of several rows once more with a memory
    // budget too small for a second page: the pages beyond the first come
    // from further drawings of the sheet and must show the same.
    std::vector<std::pair<const Fall*, qint64>> laeufe;
    for (const Fall& f : faelle)
        laeufe.emplace_back(&f, 0);
    for (const Fall& f : faelle)
        if (f.ny > 2)
            laeufe.emplace_back(&f, 48 * 1024);
    for (const auto& [fall, budget] : laeufe) {
        const Fall& f = *fall;
        SCOPED_TRACE(std::string(f.name) + (budget ? ", drawn in parts" : ""));
        QFile::remove(pdf);
        drucker(f.papierb, f.papierh, rand);
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
        Zellenblatt blatt{f.breite, f.hoehe};
        const auto werte = [&f] {
            antworten([&f](platform::TemplateDialog& w) {
                eintippen(w, QStringLiteral("Zoomfaktor:"), QString::fromLatin1(f.zoom));
                eintippen(w, QStringLiteral("Überlappung x [mm]:"), QString::fromLatin1(f.ox));
                eintippen(w, QStringLiteral("Überlappung y [mm]:"), QString::fromLatin1(f.oy));
                klicken(w, ok());
            });
        };
        const auto knopf = [](const QString& text) {
            antworten([text](platform::TemplateDialog& w) { klicken(w, text); });
        };
        switch (f.schritte) {
        case Nichts:
            break;
        case Quer:
            knopf(QStringLiteral("Hoch&format "));
            break;
        case Einpassen:
            knopf(QStringLiteral("ein&passen  "));
            break;
        case Werte:
            werte();
            break;
        case WerteDannEinpassen:
            werte();
            knopf(QStringLiteral("ein&passen  "));
            break;
        }
        antworten([&f](platform::TemplateDialog& w) {
            EXPECT_TRUE(zeigt(QStringLiteral("Ausgabegerät [mm]   ") + QString::fromUtf8(f.geraet)));
            EXPECT_TRUE(zeigt(QString::fromUtf8(f.seitentext)));
            const bool mehrere = f.nx * f.ny > 1;
            EXPECT_EQ(zeigt(QStringLiteral("Ausgabe der Seiten")), mehrere);
            EXPECT_EQ(zeigt(QStringLiteral("bis")), mehrere);
            if (f.erste) {
                eintippen(w, QStringLiteral("Ausgabe der Seiten"), QString::number(f.erste));
                eintippen(w, QStringLiteral("bis"), QString::number(f.letzte));
            }
            klicken(w, ok());
        });
        platform::setPageRecordingBudget(budget);
        const Ausgabeergebnis e = drucken(std::ref(blatt), f.breite, f.hoehe);
        platform::setPageRecordingBudget(0);
        ASSERT_EQ(e, Ausgabeergebnis::Fertig);
        const int erste = f.erste ? f.erste : 1, letzte = f.erste ? f.letzte : f.nx * f.ny;
        const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info);
        ASSERT_EQ(pdfseiten(*info), letzte - erste + 1) << info->constData();
        for (int seite = erste; seite <= letzte; ++seite) {
            platform::Canvas bild;
            ASSERT_TRUE(pdfseite(bild, pdf, seite - erste + 1, dpi, ordner)) << "page " << seite;
            const int spalte = (seite - 1) % f.nx, zeile = (seite - 1) / f.nx;
            // The sheet's point at (u, v) mm from the top left of the
            // printable area: the tiles start at the sheet's top left
            // corner and step by the page less the overlap.
            int falsch = 0, geprueft = 0, zellen = 0;
            QString erstes;
            for (double v = 0.75; v < f.H - 0.5; v += 1.5)
                for (double u = 0.75; u < f.W - 0.5; u += 1.5) {
                    const double x = ((f.W - f.uex) * spalte + u) / f.z;
                    const double y = f.hoehe - ((f.H - f.uey) * zeile + v) / f.z;
                    // Points within a millimetre of the paper of a cell's
                    // edge or the sheet's edge may take either colour.
                    const double nah = 1.0 / f.z;
                    const bool drin = x > nah && y > nah && x < f.breite - nah && y < f.hoehe - nah;
                    const bool draussen = x < -nah || y < -nah || x > f.breite + nah || y > f.hoehe + nah;
                    quint32 soll = 0xffffffu;
                    if (drin) {
                        const double rx = std::fmod(x, kZelle), ry = std::fmod(y, kZelle);
                        if (rx < nah || rx > kZelle - nah || ry < nah || ry > kZelle - nah)
                            continue;
                        soll = zellfarbe(int(x / kZelle), int(y / kZelle));
                        ++zellen;
                    } else if (!draussen)
                        continue;
                    ++geprueft;
                    const quint32 ist = pixelmm(bild, rand + u, rand + v, dpi);
                    if (!aehnlich(ist, soll)) {
                        if (falsch++ == 0)
                            erstes = QStringLiteral("(%1, %2) mm shows %3, the sheet's point (%4, %5) is %6")
                                         .arg(u)
                                         .arg(v)
                                         .arg(ist, 6, 16, QLatin1Char('0'))
                                         .arg(x)
                                         .arg(y)
                                         .arg(soll, 6, 16, QLatin1Char('0'));
                    }
                }
            EXPECT_GT(zellen, 0) << "page " << seite << " has no cell to look at";
            EXPECT_EQ(falsch, 0) << "page " << seite << ": " << falsch << " of " << geprueft
                                 << " points differ, the first at " << erstes.toStdString();
        }
        if (budget)
            EXPECT_EQ(blatt.gemalt > 1, letzte > erste) << "the budget does not part the drawing";
        else
            EXPECT_EQ(blatt.gemalt, 1) << "the sheet is drawn once for all its pages";
        EXPECT_NEAR(druckzoom, f.z, 1e-9);
        EXPECT_EQ(ueberlappungx, f.uex);
        EXPECT_EQ(ueberlappungy, f.uey);
    }
}

TEST_F(Druckkacheln, WhatLiesOnASeamIsOnBothPagesAndAPageHoldsOnlyWhatItCanShow)
{
    // A sheet of 400 x 574 mm on printable areas of exactly 200 x 287 mm
    // (borders of 12 points): 2 x 2 pages, the seams at x = 200 and at
    // y = 287 mm of the sheet. A fill, a fill on the corner where four
    // pages meet, texts of both kinds and a picture lie across the seams;
    // strokes 4 mm wide lie with their middle 1 mm beyond a seam, so that
    // a millimetre of them reaches the neighbouring page. A picture
    // and a text of a face used nowhere else lie wholly on one page: the
    // other pages do not carry them.
    const double rand = 12 * 25.4 / 72;
    drucker(200 + 2 * rand, 287 + 2 * rand, rand);
    druckerdevnames()->resolution = 300;
    const double breite = 400, hoehe = 574;
    // The stroke font, in case no picture of this process made it yet.
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
        ASSERT_TRUE(zeichensaetzeanlegen());
    }
    platform::Canvas gruen;
    gruen.resize(40, 28);
    gruen.clear(0x00c000u);
    const QString bilddatei = ordner + QStringLiteral("/gruen.png");
    ASSERT_TRUE(gruen.savePng(bilddatei));
    tbittmap quer(QStringLiteral("x")), allein(QStringLiteral("y"));
    for (tbittmap* b : {&quer, &allein}) {
        ASSERT_TRUE(b->ladedatei(bilddatei, 1, 100)) << b->getfehler().toStdString();
        b->setzemitrahmen(NEIN);
        b->setzebitmaptransparent(NEIN);
        b->putrb(20);
        b->putrh(14);
    }
    quer.putrx(60); // y 280..294: across the seam between rows
    quer.putry(294);
    allein.putrx(300); // wholly on page 4
    allein.putry(100);
    const auto blatt = [&](const QString& n, bool f) {
        grinit(n, ausgabegeraet, f, 297, hoehe / 297);
        pspace(0, breite / hoehe, 0, 1);
        map(0, breite, 0, hoehe);
        fuellerechteckrgb(255, 0, 0, 0, 190, 500, 210, 520);
        fuellerechteckrgb(0, 160, 0, 0, 195, 282, 205, 292);
        setzestiftdirekt(0, 0, 255, 4.0f);
        positn(201, 400);
        join(201, 450);
        positn(199, 330);
        join(199, 360);
        positn(50, 286);
        join(150, 286);
        positn(250, 288);
        join(350, 288);
        setzestiftdirekt(0, 0, 0, 0.5f);
        setwindowsschriften(true);
        setzezeichensatzschrift(0, QStringLiteral("Arial"));
        ctrmag(60);
        positn(187, 100);
        typecs(QStringLiteral("WWWWWW"), true);
        setwindowsschriften(false);
        positn(190, 50);
        typecs(QStringLiteral("WWWWWW"), true);
        quer.paint(1);
        allein.paint(1);
        setwindowsschriften(true);
        setzezeichensatzschrift(0, QStringLiteral("Courier New"));
        positn(300, 450);
        typecs(QStringLiteral("Nur auf Seite 2"), true);
        // Texts placed on page 4 that run back over the seam onto page 3:
        // one ending at its place, one turned upside down.
        setzezeichensatzschrift(0, QStringLiteral("Arial"));
        positn(210, 150);
        tcsend(QStringLiteral("WWWWWW"), true);
        setwindowsschriften(false);
        positn(210, 200);
        ctrori(180);
        typecs(QStringLiteral("WWWWWW"), true);
        ctrori(0);
        grende();
    };
    // Once as one drawing, once with a memory budget too small for a second
    // page, so that pages 2 to 4 come from drawings of their own.
    for (const qint64 budget : {qint64(0), qint64(48 * 1024)}) {
        SCOPED_TRACE(budget ? "drawn in parts" : "one drawing");
        antworten([](platform::TemplateDialog& w) {
            EXPECT_TRUE(zeigt(QStringLiteral("Ausgabe von 4 Seiten (2 nebeneinander)")));
            klicken(w, ok());
        });
        platform::setPageRecordingBudget(budget);
        const Ausgabeergebnis e = drucken(blatt, breite, hoehe);
        platform::setPageRecordingBudget(0);
        ASSERT_EQ(e, Ausgabeergebnis::Fertig);
        if (!werkzeug(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}))
            GTEST_SKIP() << "pdftoppm is not installed";
        constexpr int dpi = 300;
        platform::Canvas seiten[4];
        for (int s = 0; s < 4; ++s)
            ASSERT_TRUE(pdfseite(seiten[s], pdf, s + 1, dpi, ordner)) << "page " << s + 1;
        // The pixel of page s (1-based) at the sheet's point (x, y).
        const auto punkt = [&](int s, double x, double y) {
            const int spalte = (s - 1) % 2, zeile = (s - 1) / 2;
            const double u = x - 200 * spalte, v = hoehe - y - 287 * zeile;
            EXPECT_TRUE(u >= 0 && u < 200 && v >= 0 && v < 287)
                << "(" << x << ", " << y << ") is not on page " << s;
            return pixelmm(seiten[s - 1], rand + u, rand + v, dpi);
        };
        const auto farbig = [](quint32 p, quint32 soll) { return aehnlich(p, soll, 60); };
        struct Probe {
            const char* was;
            int seite;
            double x, y;
            quint32 farbe;
        };
        const Probe proben[] = {
            {"fill across the seam", 1, 195, 510, 0xff0000u},
            {"fill across the seam", 2, 205, 510, 0xff0000u},
            {"fill on the corner", 1, 197.5, 289.5, 0x00a000u},
            {"fill on the corner", 2, 202.5, 289.5, 0x00a000u},
            {"fill on the corner", 3, 197.5, 284.5, 0x00a000u},
            {"fill on the corner", 4, 202.5, 284.5, 0x00a000u},
            {"stroke beyond the right edge", 1, 199.6, 425, 0x0000ffu},
            {"stroke beyond the right edge", 2, 201, 425, 0x0000ffu},
            {"stroke beyond the left edge", 2, 200.4, 345, 0x0000ffu},
            {"stroke beyond the left edge", 1, 199, 345, 0x0000ffu},
            {"stroke beyond the lower edge", 1, 100, 287.4, 0x0000ffu},
            {"stroke beyond the lower edge", 3, 100, 286, 0x0000ffu},
            {"stroke beyond the upper edge", 4, 300, 286.6, 0x0000ffu},
            {"stroke beyond the upper edge", 2, 300, 288, 0x0000ffu},
            {"picture across the seam", 1, 70, 289, 0x00c000u},
            {"picture across the seam", 3, 70, 284, 0x00c000u},
            {"picture on its page", 4, 310, 93, 0x00c000u},
        };
        for (const Probe& p : proben) {
            const quint32 ist = punkt(p.seite, p.x, p.y);
            EXPECT_TRUE(farbig(ist, p.farbe)) << p.was << " on page " << p.seite << ": " << std::hex << ist;
        }
        // The letter across the seam leaves its two parts on the two pages
        // (the next letter begins more than 1.3 mm beyond the seam).
        const auto tinte = [&](int s, double x1, double x2, double y1, double y2) {
            int n = 0;
            for (double y = y1; y < y2; y += 0.1)
                for (double x = x1; x < x2; x += 0.1)
                    n += (punkt(s, x, y) & 0xffffffu) < 0x404040u;
            return n;
        };
        EXPECT_GT(tinte(3, 198, 200, 95, 110), 5) << "the Windows text's letter before the seam";
        EXPECT_GT(tinte(4, 200, 201.3, 95, 110), 5) << "the Windows text's letter after the seam";
        EXPECT_GT(tinte(3, 198, 200, 45, 60), 5) << "the stroke text's letter before the seam";
        EXPECT_GT(tinte(4, 200, 201.3, 45, 60), 5) << "the stroke text's letter after the seam";
        EXPECT_GT(tinte(3, 185, 200, 145, 160), 100) << "the Windows text ending beyond the seam";
        EXPECT_GT(tinte(3, 185, 200, 185, 200), 100) << "the turned stroke text starting beyond the seam";

        // A page carries the pictures and faces of what can reach its paper.
        const auto bilder = [&](int s) {
            const auto liste = werkzeug(QStringLiteral("pdfimages"),
                                        {QStringLiteral("-list"), QStringLiteral("-f"), QString::number(s),
                                         QStringLiteral("-l"), QString::number(s), pdf});
            // Two heading lines, then one line an image.
            return liste ? int(liste->trimmed().split('\n').size()) - 2 : -1;
        };
        const auto schriften = [&](int s) {
            const auto liste =
                werkzeug(QStringLiteral("pdffonts"), {QStringLiteral("-f"), QString::number(s),
                                                      QStringLiteral("-l"), QString::number(s), pdf});
            return liste ? QString::fromLatin1(*liste) : QString();
        };
        if (!werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-v")}))
            GTEST_SKIP() << "pdfimages is not installed";
        EXPECT_EQ(bilder(1), 1);
        EXPECT_EQ(bilder(2), 0);
        EXPECT_EQ(bilder(3), 1);
        EXPECT_EQ(bilder(4), 1);
        const QString mono = QStringLiteral("Mono");
        EXPECT_TRUE(schriften(2).contains(mono)) << schriften(2).toStdString();
        for (int s : {1, 3, 4})
            EXPECT_FALSE(schriften(s).contains(mono)) << "page " << s << ": " << schriften(s).toStdString();
    }
}

TEST_F(Druckkacheln, ThePdfReplacesItsTargetOnlyWhenComplete)
{
    // The target holds an earlier print. While the pages are drawn it is
    // still that print, and the new one is written beside it; an abort, and
    // a print that cannot be put in place, leave it as it was and leave no
    // other file behind. A print that ends well replaces it.
    drucker(210, 297, 5);
    const QByteArray alt = "%PDF-1.4 an earlier print\n";
    const auto schreiben = [](const QString& datei, const QByteArray& inhalt) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    const auto inhalt = [](const QString& datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto dateien = [&] {
        return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    schreiben(pdf, alt);
    Zellenblatt zellen{401, 280};
    int abbrechen = 1; // the drawing of the sheet in which the user aborts (0: none)
    QStringList waehrend;
    QByteArray zielwaehrend;
    const auto blatt = [&](const QString& n, bool f) {
        zellen(n, f);
        zielwaehrend = inhalt(pdf);
        waehrend = dateien();
        if (zellen.gemalt == abbrechen) {
            ASSERT_NE(abbruchfenster, nullptr);
            abbruchfenster->dialog().click(100);
        }
    };
    antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
    EXPECT_EQ(drucken(blatt, 401, 280), Ausgabeergebnis::Abgebrochen);
    EXPECT_EQ(zielwaehrend, alt) << "the target changed while the pages were drawn";
    EXPECT_EQ(waehrend.size(), 2) << waehrend.join(QLatin1Char(' ')).toStdString()
                                  << ": the print is not written beside its target";
    EXPECT_EQ(inhalt(pdf), alt);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("druck.pdf")});

    // The same when the abort comes in a later drawing of the sheet, after
    // the first page has gone to the part file.
    zellen.gemalt = 0;
    abbrechen = 2;
    antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
    platform::setPageRecordingBudget(48 * 1024);
    EXPECT_EQ(drucken(blatt, 401, 280), Ausgabeergebnis::Abgebrochen);
    platform::setPageRecordingBudget(0);
    EXPECT_EQ(zellen.gemalt, 2);
    EXPECT_EQ(zielwaehrend, alt);
    EXPECT_EQ(inhalt(pdf), alt);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("druck.pdf")});

    // A target that is a folder cannot be replaced: the print fails and is
    // reported, the folder and its file stay, and no part file is left.
    const QString ziel = ordner + QStringLiteral("/ordner.pdf");
    ASSERT_TRUE(QDir().mkpath(ziel));
    schreiben(ziel + QStringLiteral("/drin.txt"), "bleibt");
    druckerdevnames()->pdfFile = ziel;
    abbrechen = 0;
    antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
    QStringList meldungen;
    meldungerwarten(meldungen);
    EXPECT_EQ(drucken(blatt, 401, 280), Ausgabeergebnis::Fehler);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Fehler: "))) << meldungen[0].toStdString();
    EXPECT_EQ(inhalt(ziel + QStringLiteral("/drin.txt")), "bleibt");
    EXPECT_EQ(dateien(), (QStringList{QStringLiteral("druck.pdf"), QStringLiteral("ordner.pdf")}));
    EXPECT_EQ(inhalt(pdf), alt);

    // A print that ends well takes the target's place.
    druckerdevnames()->pdfFile = pdf;
    antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
    EXPECT_EQ(drucken(blatt, 401, 280), Ausgabeergebnis::Fertig);
    EXPECT_EQ(zielwaehrend, alt);
    EXPECT_TRUE(inhalt(pdf).startsWith("%PDF"));
    EXPECT_NE(inhalt(pdf), alt);
    EXPECT_EQ(dateien(), (QStringList{QStringLiteral("druck.pdf"), QStringLiteral("ordner.pdf")}));
    if (const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf})) {
        EXPECT_EQ(pdfseiten(*info), 3) << info->constData();
    }
}

TEST_F(Druckkacheln, AnOverlapThatLeavesATileNoStepIsRefused)
{
    // The overlaps may reach half the zoomed picture; on a picture more
    // than twice as large as the paper that is more than the paper itself.
    // Such an overlap used to be taken: the tiles then had no step, the
    // dialog offered one column (or row) of pages and the rest of the sheet
    // was left unprinted. Now an overlap as large as the paper is refused
    // like any wrong input, and the dialog comes back.
    drucker(210, 297, 5);
    Zellenblatt blatt{420, 600};
    struct Fall {
        const char *ox, *oy;
    };
    const Fall faelle[] = {{"200", "0"}, {"205", "0"}, {"0", "287"}, {"0", "299"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.ox) + " x " + f.oy);
        // What the user sees after typing the overlaps: each message, and
        // each showing of the dialog (which is cancelled).
        QStringList gesehen;
        antworten([&f](platform::TemplateDialog& w) {
            eintippen(w, QStringLiteral("Überlappung x [mm]:"), QString::fromLatin1(f.ox));
            eintippen(w, QStringLiteral("Überlappung y [mm]:"), QString::fromLatin1(f.oy));
            klicken(w, ok());
        });
        ansehen(gesehen, 3);
        EXPECT_EQ(drucken(std::ref(blatt), blatt.breite, blatt.hoehe), Ausgabeergebnis::Abgebrochen);
        EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Hinweis: Fehlerhafte Eingabe !"),
                                        QStringLiteral("the print dialog"),
                                        QStringLiteral("Hinweis: Ausgabe abgebrochen !")}));
        EXPECT_EQ(ueberlappungx, 0);
        EXPECT_EQ(ueberlappungy, 0);
        platform::clearResponders();
    }
    // An overlap below the page is taken: 420 mm in steps of 50 mm take 9
    // tiles across.
    antworten([](platform::TemplateDialog& w) {
        eintippen(w, QStringLiteral("Überlappung x [mm]:"), QStringLiteral("150"));
        klicken(w, ok());
    });
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(zeigt(QStringLiteral("Ausgabe von 27 Seiten (9 nebeneinander)")));
        klicken(w, QStringLiteral("&Abbruch   "));
    });
    QStringList meldungen;
    meldungerwarten(meldungen);
    EXPECT_EQ(drucken(std::ref(blatt), blatt.breite, blatt.hoehe), Ausgabeergebnis::Abgebrochen);
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Hinweis: Ausgabe abgebrochen !")});
    EXPECT_EQ(blatt.gemalt, 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(Druckkacheln, AnotherPaperChosenInTheDialogRetilesTheSheet)
{
    // "Drucker einstellen / wechseln": a cancelled set-up keeps the paper;
    // A3 chosen there makes the dialog count the tiles of the new paper, and
    // the pages come out on it.
    drucker(210, 297, 5);
    Zellenblatt blatt{560, 800};
    // Each showing checks what it tells and presses the set-up button; the
    // set-up offers A3 and is cancelled, then taken.
    for (const bool nehmen : {false, true}) {
        platform::queueResponder([](platform::ModalRequest& r) {
            EXPECT_TRUE(zeigt(QStringLiteral("Ausgabegerät [mm]   x = 200 ; y = 287")));
            EXPECT_TRUE(zeigt(QStringLiteral("Ausgabe von 9 Seiten (3 nebeneinander)")));
            static_cast<platform::TemplateDialog*>(r.object)->click(
                100 + nummer(QStringLiteral("Drucker einstellen / wechseln")));
            return 0;
        });
        platform::queueResponder([nehmen](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
            auto* s = static_cast<platform::PrinterSetup*>(r.object);
            s->paperWidthMm = 297;
            s->paperHeightMm = 420;
            return nehmen ? 1 : 0;
        });
    }
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(zeigt(QStringLiteral("Ausgabegerät [mm]   x = 287 ; y = 410")));
        EXPECT_TRUE(zeigt(QStringLiteral("Ausgabe von 4 Seiten (2 nebeneinander)")));
        klicken(w, ok());
    });
    ASSERT_EQ(drucken(std::ref(blatt), blatt.breite, blatt.hoehe), Ausgabeergebnis::Fertig);
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(pdfseiten(*info), 4) << info->constData();
    EXPECT_TRUE(info->contains("842 x 1191 pts (A3)")) << info->constData();
}

TEST_F(Druckkacheln, TheDialogTakesValuesUpToTheirLimitsAndRefusesThoseBeyond)
{
    // A sheet of 300 x 500 mm: 2 x 2 pages at zoom 1. The zoom may lie
    // between 0.1 and 2, the overlaps between 0 and half the zoomed sheet
    // (150 and 250 mm), the pages between 1 and 4. A value taken brings
    // the dialog back with the new count; a value refused brings the
    // message first. Each run ends with "Abbruch".
    drucker(210, 297, 5);
    Zellenblatt blatt{300, 500};
    struct Fall {
        const char* feld;
        const char* wert;
        bool genommen;
    };
    const Fall faelle[] = {
        {"Zoomfaktor:", "0.1", true},
        {"Zoomfaktor:", "0.099", false},
        {"Zoomfaktor:", "2", true},
        {"Zoomfaktor:", "2.001", false},
        {"Zoomfaktor:", "0", false},
        {"Zoomfaktor:", "-1", false},
        {"Überlappung x [mm]:", "150", true},
        {"Überlappung x [mm]:", "150.1", false},
        {"Überlappung x [mm]:", "-0.1", false},
        {"Überlappung y [mm]:", "250", true},
        {"Überlappung y [mm]:", "250.1", false},
        {"Überlappung y [mm]:", "-0.1", false},
        {"Ausgabe der Seiten", "0", false},
        {"bis", "5", false},
        {"Ausgabe der Seiten", "5", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " " + f.wert);
        antworten([&f](platform::TemplateDialog& w) {
            EXPECT_TRUE(zeigt(QStringLiteral("Ausgabe von 4 Seiten (2 nebeneinander)")));
            eintippen(w, QString::fromUtf8(f.feld), QString::fromLatin1(f.wert));
            klicken(w, ok());
        });
        QStringList gesehen;
        ansehen(gesehen, 3);
        EXPECT_EQ(drucken(std::ref(blatt), blatt.breite, blatt.hoehe), Ausgabeergebnis::Abgebrochen);
        QStringList erwartet{QStringLiteral("the print dialog"),
                             QStringLiteral("Hinweis: Ausgabe abgebrochen !")};
        if (!f.genommen)
            erwartet.prepend(QStringLiteral("Hinweis: Fehlerhafte Eingabe !"));
        EXPECT_EQ(gesehen, erwartet);
        platform::clearResponders();
        EXPECT_EQ(druckzoom, 1.0);
        EXPECT_EQ(ueberlappungx, 0);
        EXPECT_EQ(ueberlappungy, 0);
    }
    EXPECT_EQ(blatt.gemalt, 0);
}

TEST_F(Druckkacheln, TheOverlapOfNeighbouringPagesShowsTheSameDrawing)
{
    // With an overlap, the strip where two neighbouring pages overlap shows
    // the same part of the sheet on both, pixel for pixel: the second page
    // starts exactly the overlap before the first one ends. Across (a wide
    // sheet, 10 mm) and down (a tall sheet, 15 mm); the pages are
    // rasterised at the printer's resolution without smoothing, so that a
    // printer pixel is a raster pixel.
    const double rand = 12 * 25.4 / 72;
    constexpr int dpi = 300;
    struct Fall {
        const char* name;
        double breite, hoehe;
        const char *ox, *oy;
        int seiten;
        bool quer; // neighbours side by side (else one above the other)
    };
    const Fall faelle[] = {
        {"across", 420, 280, "10", "0", 3, true},
        {"down", 190, 560, "0", "15", 3, false},
    };
    if (!werkzeug(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}))
        GTEST_SKIP() << "pdftoppm is not installed";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        drucker(200 + 2 * rand, 287 + 2 * rand, rand);
        druckerdevnames()->resolution = dpi;
        ueberlappungx = ueberlappungy = 0;
        // Thin slanting lines, fills and texts all over the sheet.
        const auto blatt = [&f](const QString& n, bool fett) {
            grinit(n, ausgabegeraet, fett, 297, f.hoehe / 297);
            pspace(0, f.breite / f.hoehe, 0, 1);
            map(0, f.breite, 0, f.hoehe);
            for (int i = 0; i < 60; ++i) {
                setzestiftdirekt(quint8(i * 37), quint8(i * 91), quint8(i * 13), 0.1f + 0.05f * (i % 7));
                positn(0, i * f.hoehe / 60);
                join(f.breite, f.hoehe - i * f.hoehe / 60 * 0.7);
                fuellerechteckrgb(quint8(200 - i), 120, quint8(i * 4), 0, i * f.breite / 60, i * f.hoehe / 60,
                                  i * f.breite / 60 + 3.3, i * f.hoehe / 60 + 2.1);
            }
            setzestiftdirekt(0, 0, 0, 0.2f);
            for (double y = 5; y < f.hoehe; y += 9)
                for (double x = 2; x < f.breite; x += 37) {
                    positn(x, y);
                    typecs(QStringLiteral("Überlappung"), true);
                }
            grende();
        };
        antworten([&f](platform::TemplateDialog& w) {
            eintippen(w, QStringLiteral("Überlappung x [mm]:"), QString::fromLatin1(f.ox));
            eintippen(w, QStringLiteral("Überlappung y [mm]:"), QString::fromLatin1(f.oy));
            klicken(w, ok());
        });
        antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
        ASSERT_EQ(drucken(blatt, f.breite, f.hoehe), Ausgabeergebnis::Fertig);
        std::vector<std::unique_ptr<platform::Canvas>> seiten;
        for (int s = 1; s <= f.seiten; ++s) {
            const QString stamm = ordner + QStringLiteral("/roh%1").arg(s);
            ASSERT_TRUE(werkzeug(QStringLiteral("pdftoppm"),
                                 {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                  QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                                  QStringLiteral("no"), QStringLiteral("-f"), QString::number(s),
                                  QStringLiteral("-l"), QString::number(s), QStringLiteral("-singlefile"),
                                  pdf, stamm}));
            seiten.push_back(std::make_unique<platform::Canvas>());
            ASSERT_TRUE(seiten.back()->load(stamm + QStringLiteral(".png")));
        }
        // The printable area in raster pixels: from the border (12 points,
        // 50 pixels) over 200 x 287 mm.
        const int r0 = 50, w = int(200 / 25.4 * dpi), h = int(287 / 25.4 * dpi);
        const double ueberlappung =
            (f.quer ? QString::fromLatin1(f.ox) : QString::fromLatin1(f.oy)).toDouble();
        const int schritt = int(std::lround(((f.quer ? 200 : 287) - ueberlappung) / 25.4 * dpi));
        for (int s = 1; s < f.seiten; ++s) {
            const platform::Canvas &a = *seiten[size_t(s - 1)], &b = *seiten[size_t(s)];
            // The shift of the next page that matches best, near the
            // page less the overlap (the printer rounds to its pixels).
            int besterfehler = INT_MAX, bester = 0, tinte = 0;
            for (int d = schritt - 4; d <= schritt + 4; ++d) {
                int fehler = 0, t = 0;
                const int lang = (f.quer ? w : h) - d;
                for (int i = 2; i < lang - 2; ++i)
                    for (int j = 2; j < (f.quer ? h : w) - 2; j += 3) {
                        const quint32 pa = f.quer ? a.pixel(r0 + d + i, r0 + j) : a.pixel(r0 + j, r0 + d + i);
                        const quint32 pb = f.quer ? b.pixel(r0 + i, r0 + j) : b.pixel(r0 + j, r0 + i);
                        fehler += pa != pb;
                        t += pa != 0xffffffu;
                    }
                if (fehler < besterfehler)
                    besterfehler = fehler, bester = d, tinte = t;
            }
            EXPECT_GT(tinte, 200) << "the overlap of pages " << s << " and " << s + 1 << " is empty";
            EXPECT_EQ(besterfehler, 0) << "pages " << s << " and " << s + 1 << " differ in " << besterfehler
                                       << " pixels of their overlap at best (a shift of " << bester
                                       << " pixels, the overlap wants " << schritt << ")";
            EXPECT_LE(std::abs(bester - schritt), 2) << "pages " << s << " and " << s + 1;
        }
    }
}

TEST_F(Druckkacheln, EachPageReachesTheFileWhenItIsDone)
{
    // The pages go out as they are drawn, not all at the end: with a
    // memory budget too small for a second page, the sheet is drawn once a
    // page, and at each drawing after the first the part file beside the
    // target has grown by the page done before it (every page full of
    // cells, more than the file's buffer).
    drucker(210, 297, 5);
    Zellenblatt zellen{400, 574};
    std::vector<qint64> groessen;
    const auto blatt = [&](const QString& n, bool f) {
        zellen(n, f);
        qint64 groesse = 0;
        for (const QFileInfo& i : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden))
            groesse += i.size();
        groessen.push_back(groesse);
    };
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(zeigt(QStringLiteral("Ausgabe von 4 Seiten (2 nebeneinander)")));
        klicken(w, ok());
    });
    platform::setPageRecordingBudget(48 * 1024);
    const Ausgabeergebnis e = drucken(blatt, zellen.breite, zellen.hoehe);
    platform::setPageRecordingBudget(0);
    ASSERT_EQ(e, Ausgabeergebnis::Fertig);
    ASSERT_EQ(groessen.size(), 4u);
    for (size_t i = 1; i < groessen.size(); ++i)
        EXPECT_GT(groessen[i], groessen[i - 1]) << "the file did not grow before drawing " << i + 1;
}

TEST_F(Druckkacheln, TheZoomScalesStrokesAndTextsWithTheSheet)
{
    // At zoom 2 everything on the sheet prints twice as large as at zoom 1:
    // a pen 1 mm wide, and the height of a text of either kind, measured on
    // the printed page.
    const double rand = 12 * 25.4 / 72;
    constexpr int dpi = 300;
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
        ASSERT_TRUE(zeichensaetzeanlegen());
    }
    if (!werkzeug(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}))
        GTEST_SKIP() << "pdftoppm is not installed";
    const double breite = 90, hoehe = 120;
    const auto blatt = [&](const QString& n, bool f) {
        grinit(n, ausgabegeraet, f, 297, hoehe / 297);
        pspace(0, breite / hoehe, 0, 1);
        map(0, breite, 0, hoehe);
        setzestiftdirekt(0, 0, 0, 1.0f);
        positn(10, 10);
        join(10, 50);
        setzestiftdirekt(0, 0, 0, 0.2f);
        setwindowsschriften(true);
        ctrmag(50);
        positn(20, 100);
        typecs(QStringLiteral("HHH"), true);
        setwindowsschriften(false);
        ctrmag(50);
        positn(20, 70);
        typecs(QStringLiteral("HHH"), true);
        grende();
    };
    // Width of the line, and heights of the two texts, in paper mm.
    struct Mass {
        double linie = 0, windows = 0, strich = 0;
    };
    const auto messen = [&](const char* zoom) {
        drucker(200 + 2 * rand, 287 + 2 * rand, rand);
        druckerdevnames()->resolution = dpi;
        druckzoom = 1.0;
        antworten([zoom](platform::TemplateDialog& w) {
            eintippen(w, QStringLiteral("Zoomfaktor:"), QString::fromLatin1(zoom));
            klicken(w, ok());
        });
        if (QString::fromLatin1(zoom).toDouble() != druckzoom)
            antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
        Mass m;
        if (drucken(blatt, breite, hoehe) != Ausgabeergebnis::Fertig)
            return m;
        platform::Canvas seite;
        if (!pdfseite(seite, pdf, 1, dpi, ordner))
            return m;
        const double z = QString::fromLatin1(zoom).toDouble();
        const double mm = 25.4 / dpi;
        // The sheet's point (x, y) on the page, in pixels.
        const auto px = [&](double x) { return int((rand + x * z) / mm); };
        const auto py = [&](double y) { return int((rand + (hoehe - y) * z) / mm); };
        const auto dunkel = [&](int x, int y) { return (seite.pixel(x, y) & 0xff) < 128; };
        int n = 0;
        for (int x = px(5); x < px(15); ++x)
            n += dunkel(x, py(30));
        m.linie = n * mm;
        const auto hoehe_ = [&](double y1, double y2) {
            int oben = INT_MAX, unten = -1;
            for (int y = py(y2); y <= py(y1); ++y)
                for (int x = px(19); x < px(60); ++x)
                    if (dunkel(x, y)) {
                        oben = std::min(oben, y);
                        unten = std::max(unten, y);
                        break;
                    }
            return unten < 0 ? 0.0 : (unten - oben + 1) * mm;
        };
        m.windows = hoehe_(95, 115);
        m.strich = hoehe_(65, 85);
        return m;
    };
    const Mass eins = messen("1"), zwei = messen("2");
    EXPECT_NEAR(eins.linie, 1.0, 0.15);
    EXPECT_NEAR(zwei.linie, 2.0, 0.15);
    ASSERT_GT(eins.windows, 1);
    ASSERT_GT(eins.strich, 1);
    EXPECT_NEAR(zwei.windows / eins.windows, 2, 0.1) << eins.windows << " mm and " << zwei.windows << " mm";
    EXPECT_NEAR(zwei.strich / eins.strich, 2, 0.1) << eins.strich << " mm and " << zwei.strich << " mm";
}

namespace
{

/// Which sides of a sheet exactly as large as the printable area show
/// their edge, drawn all round with a thin pen, on the printed page (at
/// 300 dpi): left, right, top, lower; for A4 with 5 mm borders, for
/// borders of whole points and for A3.
std::vector<std::array<bool, 4>> kantenamblattrand(const QString& ordner, const QString& pdf)
{
    struct Fall {
        double papierb, papierh, rand;
        double breite, hoehe;
    };
    const double punkte = 12 * 25.4 / 72;
    const Fall faelle[] = {
        {210, 297, 5, 200, 287},
        {200 + 2 * punkte, 287 + 2 * punkte, punkte, 200, 287},
        {297, 420, 5, 287, 410},
    };
    constexpr int dpi = 300;
    std::vector<std::array<bool, 4>> kanten;
    for (const Fall& f : faelle) {
        platform::PrinterSetup s;
        s.pdfFile = pdf;
        s.resolution = dpi;
        s.paperWidthMm = f.papierb;
        s.paperHeightMm = f.papierh;
        s.marginMm = f.rand;
        druckerdevnames() = s;
        const auto blatt = [&f](const QString& n, bool fett) {
            grinit(n, ausgabegeraet, fett, 297, f.hoehe / 297);
            pspace(0, f.breite / f.hoehe, 0, 1);
            map(0, f.breite, 0, f.hoehe);
            setzestiftdirekt(0, 0, 0, 0.2f);
            border();
            grende();
        };
        antworten([](platform::TemplateDialog& w) {
            EXPECT_TRUE(zeigt(QStringLiteral("Es wird 1 Seite ausgegeben.")));
            klicken(w, ok());
        });
        int geraet = 0;
        EXPECT_EQ(druckegraphik(blatt, geraet, QString(), f.breite, f.hoehe, QStringLiteral("t"), false),
                  Ausgabeergebnis::Fertig);
        platform::Canvas seite;
        if (!pdfseite(seite, pdf, 1, dpi, ordner)) {
            ADD_FAILURE() << "the page cannot be read";
            return {};
        }
        const auto dunkel = [&](int x, int y) { return (seite.pixel(x, y) & 0xff) < 160; };
        // Ink along the middle of each side, near where the edge must be.
        const double mm = 25.4 / dpi;
        const int links = int(f.rand / mm), oben = int(f.rand / mm);
        const int rechts = int((f.rand + f.breite) / mm), unten = int((f.rand + f.hoehe) / mm);
        const auto spalte = [&](int x0) {
            for (int x = x0 - 6; x <= x0 + 6; ++x)
                if (dunkel(x, (oben + unten) / 2))
                    return true;
            return false;
        };
        const auto zeile = [&](int y0) {
            for (int y = y0 - 6; y <= y0 + 6; ++y)
                if (dunkel((links + rechts) / 2, y))
                    return true;
            return false;
        };
        kanten.push_back({spalte(links), spalte(rechts), zeile(oben), zeile(unten)});
    }
    return kanten;
}

} // namespace

// The printer's rows are counted from the page height less one, so a line
// exactly on the top edge of a sheet as high as the printable area lies just
// above the page: its top edge is not asked for.
TEST_F(Druckkacheln, ASheetOfExactlyThePagesSizeShowsItsLeftRightAndLowerEdges)
{
    if (!werkzeug(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}))
        GTEST_SKIP() << "pdftoppm is not installed";
    const auto kanten = kantenamblattrand(ordner, pdf);
    ASSERT_EQ(kanten.size(), 3u);
    for (size_t i = 0; i < kanten.size(); ++i) {
        EXPECT_TRUE(kanten[i][0]) << "case " << i << ": the left edge";
        EXPECT_TRUE(kanten[i][1]) << "case " << i << ": the right edge";
        EXPECT_TRUE(kanten[i][3]) << "case " << i << ": the lower edge";
    }
}
