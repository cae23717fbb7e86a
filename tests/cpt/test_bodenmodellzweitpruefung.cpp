// The soil identification chart once more, from what the user does with
// its files and what the CPT drawing asks of it: polygon files written by
// hand (line ends, number forms, a count line without its last TAB), odd
// values written and read back, files holding no polygons or no points,
// file dialogs cancelled in every editor, a file loaded through the
// overview and then undone, redone and saved with the document, a polygon
// loaded in its editor carried by the settings file into a program started
// afresh; and the model's answers at its edges: the colour of a step of
// the Rf diagram, the information text, polygon comparison and copy, the
// density test for qc not above 0, and the block's switches and counts.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "legends/bodenindex.h"
#include "platform/application.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace
{

using namespace cpttest;

constexpr int kEinstSpeichern = 509;
constexpr int kEinstLaden = 510;

const QString kDiagramm = QStringLiteral("Bodenidentifikations-Diagramm");
const QString kZeigen = QStringLiteral("&darstellen + Drucksondierung einfärben");
const QString kUebersicht = QStringLiteral("Polygonzüge ändern");
const QString kLagerung = QStringLiteral("Polygon Lagerungsdichte");

/// fs of a reading with this Rf (%) and qc.
double fsvon(double rf, double qc) { return rf * qc / 100.0; }

void polygonsetzen(rbodpoly& p, const QString& name, const Punkte& punkte, double alpha = 1.0,
                   rcolor_ext farbe = {192, 192, 192})
{
    p.bodname = name;
    p.alpha_es = alpha;
    p.bodr = farbe.r;
    p.bodg = farbe.g;
    p.bodb = farbe.b;
    p.apyr.leeren();
    for (const auto& [x, y] : punkte)
        p.apyr.add(x, y);
}

Zeilenleser leser(const QStringList& zeilen, int& pos)
{
    pos = 0;
    return [&zeilen, &pos](QString& s) {
        if (pos >= zeilen.size())
            return false;
        s = zeilen[pos++];
        return true;
    };
}

/// All twenty polygons equal to `vorher`, but for those in `ausser`.
::testing::AssertionResult gleichbis(const std::array<rbodpoly, kMaxBodenpolygone + 1>& vorher,
                                     std::initializer_list<int> ausser = {})
{
    for (int i = 1; i <= 20; ++i) {
        if (std::find(ausser.begin(), ausser.end(), i) != ausser.end())
            continue;
        if (!tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], vorher[size_t(i)]))
            return ::testing::AssertionFailure() << "polygon " << i << " (" << s(bodenindex->bodpoly[size_t(i)].bodname)
                                                 << ") changed";
    }
    return ::testing::AssertionSuccess();
}

/// A file dialog that notes the name it offers and is cancelled.
void dateiabbrechen(QStringList& angeboten)
{
    platform::queueResponder([&angeboten](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind == platform::ModalKind::FileDialog && r.object) {
            const auto& f = *static_cast<platform::FileDialogRequest*>(r.object);
            angeboten << QDir(f.directory).filePath(f.fileText);
        } else if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            static_cast<TemplateDialog*>(r.object)->pressEscape();
        }
        return 0;
    });
}

class BodenModellZweit : public CptFall
{
  protected:
    void diagramm()
    {
        bodenindex->edit();
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
    }
    /// The files in the test's folder.
    QStringList dateien() const { return QDir(ordner).entryList(QDir::Files); }
};

using BodenModellZweitDatei = BodenModellZweit;
using BodenModellZweitDokument = BodenModellZweit;
using BodenModellZweitModell = BodenModellZweit;

} // namespace

// ---------------------------------------------------------------------------
// Polygon files from elsewhere

// A single-polygon file typed in a Linux editor: lines ended by LF alone,
// a count line without its closing TAB, points with several blanks between
// the numbers, without a leading blank, negative and in the scientific form.
// It goes into polygon 6 as written, and nothing else changes.
TEST_F(BodenModellZweitDatei, HandWrittenSinglePolygonFile)
{
    const QString eix = datei(ordner, QStringLiteral("hand.eix"),
                              "QUOR Kennung Einzel Poly\n"
                              "Mergel, hart\n"
                              "10 20 30\n"
                              "4\t2.5\n"
                              "0.5   17\n"
                              "-0.25 3.0\n"
                              " 1.5E+0001  2.0E+0001\n"
                              "2.0 30\n");
    const auto vorher = bodenindex->bodpoly;
    a.datei(eix);
    EXPECT_TRUE(bodenindex->einzelpolyladen(6));
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    platform::clearResponders();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    const rbodpoly& p = bodenindex->bodpoly[6];
    EXPECT_EQ(p.bodname, QStringLiteral("Mergel, hart"));
    EXPECT_EQ((rcolor_ext{p.bodr, p.bodg, p.bodb}), (rcolor_ext{10, 20, 30}));
    EXPECT_DOUBLE_EQ(p.alpha_es, 2.5);
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->bodpoly[6].apyr), {{0.5, 17}, {-0.25, 3}, {15, 20}, {2, 30}}));
    EXPECT_TRUE(gleichbis(vorher, {6}));
}

// Values far from the chart's usual ones go out in the long form and with
// alpha in 5 decimals, and come back from the file as they were.
TEST_F(BodenModellZweitDatei, OddValuesWrittenAndReadBack)
{
    struct Fall {
        double alpha;
        const char* zeile3;
    };
    const Fall faelle[] = {
        {0.123456, "3\t0.12346\t"},
        {1234.5, "3\t1234.50000\t"},
        {0.0, "3\t0.00000\t"},
        {-2.0, "3\t-2.00000\t"},
    };
    const Punkte punkte = {{-0.5, 0.001}, {123.456, 100000}, {0, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.alpha);
        rbodpoly p;
        polygonsetzen(p, QStringLiteral("Odd"), punkte, f.alpha, {0, 255, 7});
        const QStringList z = polygonzeilen(p);
        EXPECT_EQ(z, (QStringList{QStringLiteral("Odd"), QStringLiteral("0 255 7"), QString::fromLatin1(f.zeile3),
                                  QStringLiteral("-5.00000000000000E-0001  1.00000000000000E-0003"),
                                  QStringLiteral(" 1.23456000000000E+0002  1.00000000000000E+0005"),
                                  QStringLiteral(" 0.00000000000000E+0000  0.00000000000000E+0000")}));
    }
    EXPECT_EQ(punktzeile(1.5, -20), QStringLiteral(" 1.50000000000000E+0000 -2.00000000000000E+0001"))
        << "one blank before a negative y";

    // Through the file and back into another number.
    polygonsetzen(bodenindex->bodpoly[14], QStringLiteral("Odd"), punkte, 0.123456, {0, 255, 7});
    const QString eix = ordner + QStringLiteral("/odd.eix");
    a.datei(eix);
    bodenindex->einzelpolysichern(14);
    a.datei(eix);
    EXPECT_TRUE(bodenindex->einzelpolyladen(15));
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    platform::clearResponders();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->bodpoly[15].apyr), punkte));
    EXPECT_NEAR(bodenindex->bodpoly[15].alpha_es, 0.12346, 1e-9) << "alpha as written, 5 decimals";
    EXPECT_EQ(bodenindex->bodpoly[15].bodname, QStringLiteral("Odd"));
}

// A file of all polygons that holds none changes nothing and counts as
// read; a density file of no points leaves the density polygon empty, takes
// its colour, and no reading is dense any more.
TEST_F(BodenModellZweitDatei, FilesHoldingNoPolygonsOrNoPoints)
{
    const QString idx = datei(ordner, QStringLiteral("leer.idx"), "QUOR Kennung Alle Poly\r\n0\r\n");
    const QString lag =
        datei(ordner, QStringLiteral("leer.vrd_lag"), "QUOR Kennung Lagerungsdichte Poly\r\n1 2 3\r\n0\r\n");
    const auto vorher = bodenindex->bodpoly;
    ASSERT_TRUE(bodenindex->binlagerung(10, fsvon(0.5, 10))) << "inside the default density polygon";
    a.datei(idx);
    EXPECT_TRUE(bodenindex->allepolyladen());
    a.datei(lag);
    EXPECT_TRUE(bodenindex->lagerungladen());
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    platform::clearResponders();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    EXPECT_TRUE(gleichbis(vorher));
    EXPECT_EQ(bodenindex->lagerungpoly.getanz(), 0);
    EXPECT_EQ(bodenindex->lagerungpolyfarbe, (rcolor_ext{1, 2, 3}));
    EXPECT_FALSE(bodenindex->binlagerung(10, fsvon(0.5, 10)));
    EXPECT_FALSE(bodenindex->binlagerung(50, fsvon(0.1, 50)));
}

// Every file button of the three editors with its file dialog cancelled:
// no file is written, nothing is read, no box comes, the editor comes
// again, and the next dialog offers the same name as the cancelled one.
TEST_F(BodenModellZweitDatei, CancelledFileDialogsInEveryEditor)
{
    const auto vorher = bodenindex->bodpoly;
    const Punkte lag = punktevon(bodenindex->lagerungpoly);
    struct Fall {
        const char* was;
        QString titel;
        QString speichern;
        QString ende;
        std::function<void()> oeffnen;
    };
    const Fall faelle[] = {
        {"polygon editor", QStringLiteral("Polygon-Nr. 7:  Tonstein"), QStringLiteral("s&peichern"),
         QStringLiteral("&fertig"), [] { bodenindex->vonhand(7); }},
        {"density editor", kLagerung, QStringLiteral("s&peichern"), QStringLiteral("&fertig"),
         [] { bodenindex->vonhandlagerung(); }},
        {"overview", kUebersicht, QStringLiteral("&speichern"), QStringLiteral("&OK"),
         [] { bodenindex->polyaendern(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        a = Lauf{};
        QStringList angeboten;
        a.dialog(f.titel, f.speichern);
        dateiabbrechen(angeboten);
        a.dialog(f.titel, QStringLiteral("&laden"));
        dateiabbrechen(angeboten);
        a.dialog(f.titel, f.speichern);
        dateiabbrechen(angeboten);
        a.dialog(f.titel, f.ende);
        f.oeffnen();
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
        EXPECT_TRUE(a.boxen().empty()) << a.alles();
        ASSERT_EQ(angeboten.size(), 3);
        EXPECT_EQ(angeboten[2], angeboten[0]) << "the save dialog after a cancel offers the same name";
    }
    EXPECT_TRUE(dateien().isEmpty()) << s(dateien().join(QLatin1Char(',')));
    EXPECT_FALSE(QFile::exists(arbeitsverzeichnis + QStringLiteral("VRD-LAMINOR.idx")));
    EXPECT_FALSE(QFile::exists(arbeitsverzeichnis + QStringLiteral("VRD-LAMINOR.eix")));
    EXPECT_FALSE(QFile::exists(arbeitsverzeichnis + QStringLiteral("VRD-LAMINOR.vrd_lag")));
    EXPECT_TRUE(gleichbis(vorher));
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->lagerungpoly), lag));
}

// The three messages of the polygon files as the user meets them: each in
// a box titled "Fehler" with the one button "OK      |", each with a beep,
// and each shown once.
TEST_F(BodenModellZweitDatei, ErrorBoxesBeepAndCarryTheirButton)
{
    const QString fremd = datei(ordner, QStringLiteral("fremd.eix"), "QUOR Kennung Alle Poly\r\n0\r\n");
    const QString kurz = datei(ordner, QStringLiteral("kurz.vrd_lag"),
                               "QUOR Kennung Lagerungsdichte Poly\r\n1 2 3\r\n3\r\n 1 1\r\n");
    const QString nirgends = ordner + QStringLiteral("/fehlt/x.idx");
    struct Fall {
        const char* was;
        QString pfad;
        QString text;
        std::function<void()> tun;
    };
    const Fall faelle[] = {
        {"foreign file", fremd, QStringLiteral("Datei ungeeignet !|"), [] { bodenindex->einzelpolyladen(3); }},
        {"file cut short", kurz, QStringLiteral("Fehler beim Lesen der Datei !|"),
         [] { bodenindex->lagerungladen(); }},
        {"file not writable", nirgends, QStringLiteral("Fehler beim Schreiben der Datei !|"),
         [] { bodenindex->allepolysichern(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        a = Lauf{};
        a.datei(f.pfad);
        std::vector<platform::ModalRequest> boxen;
        platform::queueResponder([&boxen](platform::ModalRequest& r) {
            boxen.push_back(r);
            return 1;
        });
        const int piepser = platform::beepCount();
        f.tun();
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen[0].title, QStringLiteral("Fehler"));
        EXPECT_EQ(zeilen(boxen[0].text), zeilen(f.text));
        EXPECT_TRUE(boxen[0].text.trimmed().startsWith(f.text.left(f.text.size() - 1))) << s(boxen[0].text);
        ASSERT_EQ(boxen[0].buttons.size(), 1) << s(boxen[0].buttons.join(QLatin1Char('/')));
        EXPECT_TRUE(boxen[0].buttons[0].startsWith(QStringLiteral("OK      "))) << s(boxen[0].buttons[0]);
        EXPECT_EQ(platform::beepCount() - piepser, 1);
    }
}

// Point counts at the edges of a single-polygon file: 5000 points, the
// editor's largest count, are all read; a count above it or below 0 must
// not leave the chart with a polygon the editor cannot hold, nor touch any
// other polygon.
TEST_F(BodenModellZweitDatei, PointCountsAtTheirEdges)
{
    struct Fall {
        int anzahl;
        int punkte;
    };
    const Fall faelle[] = {{5000, 5000}, {5001, 5001}, {-3, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anzahl);
        QByteArray inhalt = "QUOR Kennung Einzel Poly\r\nViel\r\n6 6 6\r\n" + QByteArray::number(f.anzahl) +
                            "\t2.00000\t\r\n";
        for (int i = 0; i < f.punkte; ++i)
            inhalt += " " + QByteArray::number(double(i) / 1000) + " " + QByteArray::number(10 + i % 7) + "\r\n";
        const QString pfad = datei(ordner, QStringLiteral("p%1.eix").arg(f.anzahl + 10), inhalt);
        polygonsetzen(bodenindex->bodpoly[4], QStringLiteral("Vorher"), {{1, 1}, {2, 1}, {2, 2}});
        const auto vorher = bodenindex->bodpoly;
        a = Lauf{};
        a.datei(pfad);
        if (f.anzahl == 5000) {
            EXPECT_TRUE(bodenindex->einzelpolyladen(4));
            EXPECT_EQ(bodenindex->bodpoly[4].apyr.getanz(), 5000);
            EXPECT_EQ(bodenindex->bodpoly[4].bodname, QStringLiteral("Viel"));
            EXPECT_DOUBLE_EQ(bodenindex->bodpoly[4].apyr.getxwert(5000), 4.999);
            EXPECT_TRUE(a.boxen().empty()) << a.alles();
        } else {
            // Whatever the program makes of it, it may tell the user.
            platform::queueResponder([](platform::ModalRequest&) { return 1; });
            bodenindex->einzelpolyladen(4);
            EXPECT_GE(bodenindex->bodpoly[4].apyr.getanz(), 0);
            EXPECT_LE(bodenindex->bodpoly[4].apyr.getanz(), 5000);
        }
        platform::clearResponders();
        EXPECT_TRUE(gleichbis(vorher, {4}));
    }
}

// ---------------------------------------------------------------------------
// Loaded polygons in the document, its undo and the settings file

// Polygons loaded through the overview inside the chart dialog: the
// overview shows the new names at once; the chart and the document count as
// changed; two undo steps bring the default polygons back, two redo steps
// the loaded ones; and they come back from the saved document.
TEST_F(BodenModellZweitDokument, OverviewLoadIsUndoneRedoneAndSaved)
{
    const QString idx = datei(ordner, QStringLiteral("zwei.idx"),
                              "QUOR Kennung Alle Poly\r\n2\r\n"
                              "Eins\r\n1 2 3\r\n3\t2.50000\t\r\n 9 1\r\n 10 1\r\n 10 2\r\n"
                              "Zwei\r\n4 5 6\r\n4\t3.00000\t\r\n 9 3\r\n 10 3\r\n 10 4\r\n 9 4\r\n");
    const auto vorher = bodenindex->bodpoly;
    a.dialog(kDiagramm, QStringLiteral("&Polygone"), [](TemplateDialog& d) { ankreuzen(d, kZeigen, true); });
    a.dialog(kUebersicht, QStringLiteral("&laden"));
    a.datei(idx);
    a.dialog(kUebersicht, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_NE(knopfnr(d, QStringLiteral("Eins")), 0) << "the loaded name on its button";
        EXPECT_NE(knopfnr(d, QStringLiteral("Zwei")), 0);
        EXPECT_EQ(knopfnr(d, QStringLiteral("Kies")), 0) << "the old name is gone";
    });
    a.dialog(kDiagramm, QStringLiteral("&OK"));
    diagramm();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    ASSERT_EQ(bodenindex->bodpoly[1].bodname, QStringLiteral("Eins")) << a.alles();
    EXPECT_EQ(bodenindex->bodpoly[2].bodname, QStringLiteral("Zwei"));
    EXPECT_TRUE(gleichbis(vorher, {1, 2}));
    EXPECT_FALSE(bodenindex->issave());
    EXPECT_FALSE(allesgesichert());
    const auto geladen = bodenindex->bodpoly;

    befehlausfuehren(kRueckgaengig);
    befehlausfuehren(kRueckgaengig);
    EXPECT_TRUE(gleichbis(vorher)) << "after two undo steps";
    EXPECT_EQ(bodenindex->mitlegende, 6);
    befehlausfuehren(kWiederholen);
    befehlausfuehren(kWiederholen);
    EXPECT_TRUE(gleichbis(geladen)) << "after two redo steps";
    EXPECT_EQ(bodenindex->mitlegende, 5);

    // The saved document read over polygons changed meanwhile.
    const QByteArray bytes = dokumentbytes();
    polygonsetzen(bodenindex->bodpoly[1], QStringLiteral("anders"), {{1, 1}, {2, 1}, {2, 2}});
    bodenindex->bodpoly[2].apyr.leeren();
    ASSERT_EQ(dokumentauslesen(bytes, QStringLiteral("a.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_TRUE(gleichbis(geladen));
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->bodpoly[2].apyr), {{9, 3}, {10, 3}, {10, 4}, {9, 4}}));
    EXPECT_DOUBLE_EQ(bodenindex->bodpoly[1].alpha_es, 2.5);
    EXPECT_TRUE(bodenindex->mymitlegende());
    EXPECT_TRUE(bodenindex->issave());
}

// A polygon loaded in its editor and a heading typed in the chart dialog
// are written into the settings file; a program started afresh takes them
// from there, and the chart still counts as saved.
TEST_F(BodenModellZweitDokument, PolygonLoadedInItsEditorTravelsThroughTheSettings)
{
    const QString eix = datei(ordner, QStringLiteral("lehm.eix"),
                              "QUOR Kennung Einzel Poly\r\nAuelehm\r\n90 80 70\r\n3\t1.25000\t\r\n"
                              " 9 50\r\n 10 50\r\n 10 60\r\n");
    a.dialog(kDiagramm, QStringLiteral("&Polygone"), [](TemplateDialog& d) {
        ankreuzen(d, kZeigen, true);
        eingeben(d, QStringLiteral("Überschrift:"), QStringLiteral("Böden am Hang"));
    });
    a.dialog(kUebersicht, QStringLiteral("Schluff"));
    a.dialog(QStringLiteral("Polygon-Nr. 5:  "), QStringLiteral("&laden"));
    a.datei(eix);
    a.dialog(QStringLiteral("Polygon-Nr. 5:  Auelehm"), QStringLiteral("&fertig"));
    a.dialog(kUebersicht, QStringLiteral("&OK"));
    a.dialog(kDiagramm, QStringLiteral("&OK"));
    diagramm();
    ASSERT_EQ(bodenindex->bodpoly[5].bodname, QStringLiteral("Auelehm")) << a.alles();
    const auto polys = bodenindex->bodpoly;

    const QString einst = ordner + QStringLiteral("/boden.alg");
    antwort::dateiwaehlen(einst);
    befehlausfuehren(kEinstSpeichern);
    platform::clearResponders();
    ASSERT_TRUE(QFile::exists(einst));
    programmabbauen();
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({});
    befehlausfuehren(kNeu);
    datengesichert = true;
    ASSERT_EQ(bodenindex->bodpoly[5].bodname, QStringLiteral("Schluff"));
    antwort::dateiwaehlen(einst);
    befehlausfuehren(kEinstLaden);
    platform::clearResponders();

    EXPECT_TRUE(gleichbis(polys));
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->bodpoly[5].apyr), {{9, 50}, {10, 50}, {10, 60}}));
    EXPECT_EQ(bodenindex->ueberschrift, QStringLiteral("Böden am Hang"));
    EXPECT_TRUE(bodenindex->mymitlegende());
    EXPECT_TRUE(bodenindex->issave());
    // The loaded polygon now classifies readings of the CPTs.
    cpt c;
    int nr = -1;
    EXPECT_DOUBLE_EQ(bodenindex->getalpha_es(c, nr, 55, fsvon(9.5, 55)), 1.25);
    EXPECT_EQ(nr, 5);
}

// ---------------------------------------------------------------------------
// The model at its edges

// One step of a CPT's Rf diagram takes the colour of the polygon of its
// first reading, whatever the second; a first reading outside every
// polygon (also one with qc 0, taken at Rf 500) draws nothing.
TEST_F(BodenModellZweitModell, RfStepTakesTheColourOfItsFirstReading)
{
    struct Fall {
        const char* was;
        double q1, f1, q2, f2;
        std::optional<rcolor_ext> farbe;
    };
    const Fall faelle[] = {
        {"gravel over clay", 50, fsvon(0.3, 50), 2, fsvon(5, 2), rcolor_ext{255, 255, 0}},
        {"clay over gravel", 2, fsvon(5, 2), 50, fsvon(0.3, 50), rcolor_ext{193, 0, 255}},
        {"first outside", 50, fsvon(9, 50), 50, fsvon(0.3, 50), std::nullopt},
        {"first with qc 0", 0, 0.05, 50, fsvon(0.3, 50), std::nullopt},
        {"shared corner goes to sand", 17, fsvon(0.5, 17), 50, fsvon(0.3, 50), rcolor_ext{254, 138, 10}},
    };
    TextTraceDevice trace;
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
    setzestift(1);
    cpt c;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        pspace(0.2, 0.4, 0.2, 0.6);
        map(0, 20, 10, 0);
        trace.clear();
        bodenindex->paintfarbflaeche(c, f.q1, f.q2, f.f1, f.f2, 1, 2);
        std::vector<rcolor_ext> fuellungen;
        for (const QString& z : trace.lines())
            if (z.startsWith(QStringLiteral("fill "))) {
                const QStringList t = z.split(QLatin1Char(' '));
                fuellungen.push_back({quint8(t[1].toInt()), quint8(t[2].toInt()), quint8(t[3].toInt())});
            }
        if (f.farbe) {
            ASSERT_EQ(fuellungen.size(), 1u) << s(trace.text());
            EXPECT_EQ(fuellungen[0], *f.farbe);
        } else {
            EXPECT_TRUE(fuellungen.empty()) << s(trace.text());
        }
    }
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    ausgabegeraet = 0;
}

// The information text lists every polygon holding points in number order,
// also one without a name, and leaves out a named one without points.
TEST_F(BodenModellZweitModell, InformationTextListsPolygonsWithPointsOnly)
{
    const QChar cr(13);
    polygonsetzen(bodenindex->bodpoly[11], QString(), {{9, 1}, {10, 1}, {10, 2}}, 1.0);
    polygonsetzen(bodenindex->bodpoly[12], QStringLiteral("Ohne Punkte"), {}, 3.0);
    polygonsetzen(bodenindex->bodpoly[20], QStringLiteral("Fels"), {{9, 50}, {10, 50}, {10, 60}}, 12.5);
    bodenindex->bodpoly[3].apyr.leeren();
    const QString t = bodenindex->getcombodiatext();
    QString soll = QStringLiteral("Es = alpha · qc") + cr + cr;
    const char* const namen[] = {"Kies", "Sand", nullptr, "Sandiger Schluff", "Schluff", "Mergelstein",
                                 "Tonstein", "Ton", "Toniger Schluff", "Torf"};
    const char* const alphas[] = {"6.00", "4.00", nullptr, "1.75", "1.50", "1.50", "1.50", "1.50", "1.50", "1.20"};
    for (int i = 0; i < 10; ++i)
        if (namen[i])
            soll += QString::fromUtf8(namen[i]) + QStringLiteral(":    alpha = ") + QString::fromLatin1(alphas[i]) + cr;
    soll += QStringLiteral(":    alpha = 1.00") + cr;
    soll += QStringLiteral("Fels:    alpha = 12.50") + cr;
    EXPECT_EQ(t, soll);
}

// Polygons count as equal while every coordinate differs by at most
// 0.001; a different name, colour, alpha or point count makes them
// different. A copy clears the target's points first.
TEST_F(BodenModellZweitModell, PolygonComparisonAndCopy)
{
    rbodpoly a1;
    polygonsetzen(a1, QStringLiteral("A"), {{1, 1}, {2, 1}, {2, 2}}, 2.0, {1, 2, 3});
    struct Fall {
        const char* was;
        std::function<void(rbodpoly&)> aendern;
        bool gleich;
    };
    const Fall faelle[] = {
        {"unchanged", [](rbodpoly&) {}, true},
        {"x within 0.001", [](rbodpoly& p) { p.apyr.setzexwert(2, 2.0009); }, true},
        {"y within 0.001", [](rbodpoly& p) { p.apyr.setzeywert(3, 1.9991); }, true},
        {"x beyond 0.001", [](rbodpoly& p) { p.apyr.setzexwert(2, 2.002); }, false},
        {"y beyond 0.001", [](rbodpoly& p) { p.apyr.setzeywert(1, 0.998); }, false},
        {"name", [](rbodpoly& p) { p.bodname = QStringLiteral("a"); }, false},
        {"colour", [](rbodpoly& p) { p.bodb = 4; }, false},
        {"alpha", [](rbodpoly& p) { p.alpha_es = 2.0001; }, false},
        {"one point more", [](rbodpoly& p) { p.apyr.add(1, 2); }, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        rbodpoly b;
        polygonsetzen(b, QStringLiteral("X"), {{7, 7}, {8, 8}, {9, 9}, {9, 7}, {5, 5}}, 9, {9, 9, 9});
        tbodenindex::copypoly(b, a1);
        EXPECT_TRUE(gleichepunkte(punktevon(b.apyr), {{1, 1}, {2, 1}, {2, 2}})) << "the copy's points";
        f.aendern(b);
        EXPECT_EQ(tbodenindex::polygleich(a1, b), f.gleich);
        EXPECT_EQ(tbodenindex::polygleich(b, a1), f.gleich);
    }
}

// A density polygon reaching below qc 0: readings with qc 0 or below are
// never dense, those above 0 inside it are; the number lookups outside
// 1..20 give an empty name and alpha -1.
TEST_F(BodenModellZweitModell, DensityTestAndLookupsOutsideTheNumbers)
{
    bodenindex->lagerungpoly.leeren();
    for (auto [x, y] : {std::pair{-1000.0, -10.0}, {1000.0, -10.0}, {1000.0, 10.0}, {-1000.0, 10.0}})
        bodenindex->lagerungpoly.add(x, y);
    EXPECT_FALSE(bodenindex->binlagerung(0, 0.01));
    EXPECT_FALSE(bodenindex->binlagerung(0, 0));
    EXPECT_FALSE(bodenindex->binlagerung(-1, 0.01));
    EXPECT_FALSE(bodenindex->binlagerung(-5, -0.02));
    EXPECT_TRUE(bodenindex->binlagerung(0.5, 0.005));
    EXPECT_TRUE(bodenindex->binlagerung(5, 0.1));

    for (int i : {-1, 0, 21, 1000}) {
        EXPECT_EQ(bodenindex->getbodpolyname(i), QString()) << i;
        EXPECT_EQ(bodenindex->getbodpolyalpha(i), -1.0) << i;
    }
    EXPECT_EQ(bodenindex->getbodpolyname(20), QString()) << "an empty polygon";
    EXPECT_EQ(bodenindex->getbodpolyalpha(20), 1.0);
    EXPECT_EQ(bodenindex->getbodpolyname(10), QStringLiteral("Torf"));
    EXPECT_EQ(bodenindex->getbodpolyalpha(10), 1.2);
}

// The block's switches: the readings mark is on only for 5, the chart is
// shown only for 5 and otherwise taken as it stands; a block counting no
// records takes every value and keeps all twenty polygons.
TEST_F(BodenModellZweitModell, BlockSwitchesAndABlockWithoutRecords)
{
    struct Fall {
        const char* mitlegende;
        const char* treffer;
        bool gezeigt;
        int trefferneu;
    };
    const Fall faelle[] = {
        {"5", "5", true, 5},
        {"6", "6", false, 6},
        {"6", "7", false, 6},
        {"6", "-1", false, 6},
        {"0", "1", false, 6},
    };
    polygonsetzen(bodenindex->bodpoly[13], QStringLiteral("Dreizehn"), {{9, 1}, {10, 1}, {10, 2}}, 4.0);
    const auto vorher = bodenindex->bodpoly;
    tbodenindex quelle;
    quelle.ueberschrift = QStringLiteral("Aus dem Block");
    quelle.maxspitze = 500;
    quelle.prozx1 = 0.2;
    QStringList z = quelle.blocksichern().mid(0, 22);
    z[21] = QStringLiteral("0");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.mitlegende) + " / " + f.treffer);
        z[3] = QString::fromLatin1(f.mitlegende);
        z[16] = QString::fromLatin1(f.treffer);
        int pos = 0;
        ASSERT_TRUE(bodenindex->blockladen(leser(z, pos)));
        EXPECT_EQ(pos, 22);
        EXPECT_EQ(bodenindex->mymitlegende(), f.gezeigt);
        EXPECT_EQ(bodenindex->treffereinzeichnen, f.trefferneu);
        EXPECT_EQ(bodenindex->ueberschrift, QStringLiteral("Aus dem Block"));
        EXPECT_DOUBLE_EQ(bodenindex->maxspitze, 500);
        EXPECT_DOUBLE_EQ(bodenindex->prozx1, 0.2);
        EXPECT_TRUE(gleichbis(vorher));
    }
}
