// The soil identification chart as the user meets it: readings on the
// edges and corners of polygons of one's own, outside every polygon and
// with qc not above 0, overlapping polygons, the density polygon; the chart
// block in the document and the settings file and the three polygon files,
// also damaged, cut short or with umlauts in the names; the chart dialog,
// the polygon editors and the overview with their cancel paths and undo;
// the move tool; and what the drawing puts where on its logarithmic qc axis.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/einstellungen.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "legends/bodenindex.h"
#include "legends/cptlegende.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sheet/blattobjekte.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/profiles/logtest.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{

using namespace cpttest;

/// fs of a reading with this Rf (%) and qc.
double fsvon(double rf, double qc) { return rf * qc / 100.0; }

// Replaces the whole record: name, alpha, colour and points. A caller who leaves out the last
// arguments gets alpha 1 and grey 192/192/192, the same values an empty polygon has after
// nullen(). The chart's gesichert flag is not touched here, so a test that needs an unsaved chart
// has to clear it itself.
void polygonsetzen(rbodpoly& p, const QString& name, const Punkte& punkte, double alpha = 1.0,
                   rcolor_ext farbe = {192, 192, 192})
{
    p.bodname = name;
    p.alpha_es = alpha;
    p.bodr = farbe.r;
    p.bodg = farbe.g;
    p.bodb = farbe.b;
    // The old points have to go first because add() appends: four new points set on the default
    // polygon 3 would otherwise leave ten.
    p.apyr.leeren();
    for (const auto& [x, y] : punkte)
        p.apyr.add(x, y);
}

// The overload for a bare point list, used for the density polygon. That one has no name or alpha,
// and its colour sits apart in lagerungpolyfarbe, which stays as it is here.
void polygonsetzen(tschraff& p, const Punkte& punkte)
{
    p.leeren();
    for (const auto& [x, y] : punkte)
        p.add(x, y);
}

// Turns a list of lines into the line source that blockladen() reads from. Both arguments are held
// by reference, so the list and pos must outlive the returned reader. Afterwards pos is the number
// of lines taken, which lets a test check where the reading stopped.
Zeilenleser leser(const QStringList& zeilen, int& pos)
{
    pos = 0;
    return [&zeilen, &pos](QString& s) {
        // At the end of the list the reader answers false and leaves s as it was; pos then stays
        // at the list's size.
        if (pos >= zeilen.size())
            return false;
        s = zeilen[pos++];
        return true;
    };
}

/// The point numbers a polygon editor page shows (its static texts that are numbers).
std::vector<int> gezeigtepunkte(TemplateDialog& d)
{
    // The pattern must match the whole trimmed text, so "   6 Punkte ändern" does not pass as a
    // point number. It is static because the function runs for many dialog pages and the
    // expression need be built just once.
    static const QRegularExpression zahl(QStringLiteral("^\\d+$"));
    std::vector<int> r;
    // The numbers come out in the order of d.ids(), and the tests compare them with ascending
    // lists. The order of the controls on the page is therefore checked too, not just which points
    // are shown.
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text && zahl.match(d.text(id).trimmed()).hasMatch())
            r.push_back(d.text(id).trimmed().toInt());
    return r;
}

/// The n-th edit (1: Rf, 2: qc) of the row of point `nr` in a polygon editor.
int punktfeld(TemplateDialog& d, int nr, int n)
{
    // 0 stands for "not found", both for the row here and for the result, so the search relies on
    // real controls having other numbers.
    int zeile = 0;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text && d.text(id).trimmed() == QString::number(nr)) {
            // The first static text that equals the number marks the row. Edits are passed over by
            // their type, so a coordinate that happens to read the same is not mistaken for a
            // point number.
            zeile = id;
            break;
        }
    // EXPECT rather than ASSERT, because gtest's fatal assertions can be used only in functions
    // that return void.
    EXPECT_NE(zeile, 0) << "no row " << nr << " in " << s(d.title());
    // Relies on the edits of a row having higher ids than its number text. The countdown comes
    // last in the condition, so it runs only for edits behind the row: with n = 2 the first such
    // edit brings n to 1 and the second to 0, and that one is returned.
    for (int id : d.ids())
        if (id > zeile && d.type(id) == DialogControlType::Edit && --n == 0)
            return id;
    return 0;
}

// Adds to CptFall an answer for boxes whose kind or wording the test does not want to fix
// beforehand. The tests below queue their answers first and then call the chart, since the modal
// dialogs run inside that call.
class BodenindexPruefung : public CptFall
{
  protected:
    /// Records the next box (any kind) and presses its first button.
    void jedebox(std::vector<Gezeigt>& boxen)
    {
        // One call answers one box, so a test that may meet two boxes calls this twice. The list
        // is captured by reference and filled later, when the box opens; it must still exist then.
        platform::queueResponder([&boxen](platform::ModalRequest& r) {
            Gezeigt g;
            g.titel = r.title;
            g.text = zeilen(r.text);
            boxen.push_back(g);
            // A template dialog may come without a list of buttons. The return value alone would
            // then press nothing, so the dialog itself is ended with Escape. The kind is tested
            // before the cast because object points to something else for other kinds of request.
            if (r.kind == platform::ModalKind::TemplateDialog && r.object && r.buttons.isEmpty())
                static_cast<TemplateDialog*>(r.object)->pressEscape();
            return 1;
        });
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Classification

// Polygons of one's own right of the default ones (Rf above 8):
//   11 "Quadrat"  Rf 10..12, qc 10..20, alpha 3
//   12 "Daneben"  Rf 11..13, qc 15..25, alpha 5 (overlaps 11 in Rf 11..12, qc 15..20)
//   13 "Null"     Rf 400..600, qc -1..1, alpha 7 (readings with qc not above 0)
// A reading on a border goes to the side of larger Rf and larger qc; inside
// two polygons the lower number wins.
TEST_F(BodenindexPruefung, ReadingsOnEdgesCornersAndInOverlapsOfOwnPolygons)
{
    // The corners run counter-clockwise as (Rf, qc) pairs. The three polygons have different
    // alphas, so the value returned by getalpha_es() shows by itself which polygon answered,
    // independently of the number.
    polygonsetzen(bodenindex->bodpoly[11], QStringLiteral("Quadrat"),
                  {{10, 10}, {12, 10}, {12, 20}, {10, 20}}, 3);
    polygonsetzen(bodenindex->bodpoly[12], QStringLiteral("Daneben"),
                  {{11, 15}, {13, 15}, {13, 25}, {11, 25}}, 5);
    // Reaches below zero so that qc 0 and -0.5 lie inside while -2 lies outside. The Rf range is
    // placed around 500, the value that fs 0.05 gives when qc is replaced by 0.01.
    polygonsetzen(bodenindex->bodpoly[13], QStringLiteral("Null"), {{400, -1}, {600, -1}, {600, 1}, {400, 1}},
                  7);
    // The expected number 0 together with alpha 0 means that no polygon holds the reading.
    struct Fall {
        const char* was;
        double rf, qc;
        int nr;
        double alpha;
    };
    // Example of the border rule: (12, 12) lies on the right edge of 11 and belongs to the side of
    // larger Rf, where nothing lies because 12 begins at qc 15; the result is 0. At (12, 17) the
    // same edge borders on the inside of 12, and the result is 12 with alpha 5.
    const Fall faelle[] = {
        {"inside", 10.5, 12, 11, 3},
        {"left edge", 10, 12, 11, 3},
        {"lower edge", 10.5, 10, 11, 3},
        {"lower left corner", 10, 10, 11, 3},
        {"upper edge", 10.5, 20, 0, 0},
        {"right edge below the neighbour", 12, 12, 0, 0},
        {"upper left corner", 10, 20, 0, 0},
        {"lower right corner", 12, 10, 0, 0},
        {"right edge beside the neighbour", 12, 17, 12, 5},
        {"upper right corner, inside the neighbour", 12, 20, 12, 5},
        {"inside both: the lower number", 11.5, 17, 11, 3},
        {"inside the neighbour only", 12.5, 22, 12, 5},
        {"neighbour's left edge above the square", 11, 22, 12, 5},
        {"between the default polygons and the own", 9, 15, 0, 0},
    };
    const cpt& c = messcpt(1, QStringLiteral("DS 1"), {});
    for (const Fall& f : faelle) {
        // Starts at -1, which is neither a hit nor the 0 of a miss. A call that left the number
        // unset would fail here instead of passing as "no polygon".
        int nr = -1;
        // The chart takes the sleeve value and not the ratio, so each case is converted first: Rf
        // 10.5 at qc 12 becomes fs 1.26. The edge cases thus also cover the way back from fs to
        // Rf.
        const double a = bodenindex->getalpha_es(c, nr, f.qc, fsvon(f.rf, f.qc));
        EXPECT_EQ(nr, f.nr) << f.was << ": Rf " << f.rf << " qc " << f.qc;
        EXPECT_DOUBLE_EQ(a, f.alpha) << f.was;
    }

    // qc not above 0 is divided as 0.01 (fs 0.05 gives Rf 500), and the
    // test point keeps the qc as it is.
    struct Null {
        double qc, fs;
        int nr;
    };
    // With 0.01 as divisor, fs 0.05 gives Rf 500 and fs 0.02 gives 200, which is left of the
    // polygon's 400. The case qc -2 has the right Rf but lies under the polygon's lower edge at
    // -1, so it shows that the test point was not lifted to 0.01.
    for (const Null& n :
         {Null{0, 0.05, 13}, Null{-0.5, 0.05, 13}, Null{-2, 0.05, 0}, Null{0, 0, 0}, Null{0, 0.02, 0}}) {
        int nr = -1;
        const double a = bodenindex->getalpha_es(c, nr, n.qc, n.fs);
        EXPECT_EQ(nr, n.nr) << "qc " << n.qc << " fs " << n.fs;
        EXPECT_DOUBLE_EQ(a, n.nr ? 7.0 : 0.0) << "qc " << n.qc << " fs " << n.fs;
    }

    // The density test refuses qc not above 0 even where its polygon lies.
    polygonsetzen(bodenindex->lagerungpoly, {{400, -1}, {600, -1}, {600, 1}, {400, 1}});
    // These are the same two readings that polygon 13 accepted above. The density polygon now
    // covers the same area, so the refusal can only come from the check of qc.
    EXPECT_FALSE(bodenindex->binlagerung(0, 0.05));
    EXPECT_FALSE(bodenindex->binlagerung(-0.5, 0.05));
    // The counterpart with qc above 0: 2.5 / 0.5 gives Rf 500, inside the polygon. It shows that
    // the two refusals above are not due to a polygon that was set wrongly.
    EXPECT_TRUE(bodenindex->binlagerung(0.5, 2.5)) << "Rf 500, qc 0.5";
    EXPECT_FALSE(bodenindex->binlagerung(0.5, 5)) << "Rf 1000";
}

// A polygon over the whole chart in a high number takes only what the
// lower-numbered default polygons leave; moved to number 1 it takes all.
TEST_F(BodenindexPruefung, APolygonOverEverythingTakesOnlyTheGapsBehindLowerNumbers)
{
    // Wider than the default polygons on all sides but Rf 0: they end at Rf 8 and lie between qc
    // 0.3 and 100, while this one goes to Rf 20 and from 0.05 to 2000.
    const Punkte alles = {{0, 0.05}, {20, 0.05}, {20, 2000}, {0, 2000}};
    // Alpha 0.5 occurs in none of the default polygons, so the second half of the test can tell
    // from alpha alone that this polygon answered.
    polygonsetzen(bodenindex->bodpoly[19], QStringLiteral("Rest"), alles, 0.5);
    const cpt& c = messcpt(1, QStringLiteral("DS 1"), {});
    struct Fall {
        double rf, qc;
        int nr;
    };
    // The first three readings lie in default polygons. The others lie in the gaps: (2.5, 20)
    // between polygons 4 and 6, Rf 9 right of the defaults, qc 0.1 under them and qc 500 over
    // them.
    for (const Fall& f : {Fall{0.3, 50, 1}, Fall{3, 1, 5}, Fall{5, 20, 7}, Fall{2.5, 20, 19}, Fall{9, 5, 19},
                          Fall{1, 0.1, 19}, Fall{1, 500, 19}}) {
        int nr = -1;
        bodenindex->getalpha_es(c, nr, f.qc, fsvon(f.rf, f.qc));
        EXPECT_EQ(nr, f.nr) << "Rf " << f.rf << " qc " << f.qc;
    }
    // The target comes first, the source second. Polygon 1 now covers the whole area, and since
    // lower numbers win, the readings that went to 5 and 7 above must go to 1.
    tbodenindex::copypoly(bodenindex->bodpoly[1], bodenindex->bodpoly[19]);
    for (const Fall& f : {Fall{0.3, 50, 1}, Fall{3, 1, 1}, Fall{5, 20, 1}}) {
        int nr = -1;
        EXPECT_DOUBLE_EQ(bodenindex->getalpha_es(c, nr, f.qc, fsvon(f.rf, f.qc)), 0.5);
        EXPECT_EQ(nr, 1) << "Rf " << f.rf << " qc " << f.qc;
    }
}

// ---------------------------------------------------------------------------
// Defaults

TEST_F(BodenindexPruefung, ResetGivesTheDefaultsExceptTheDensityColour)
{
    tbodenindex& b = *bodenindex;
    // Each field gets a value that differs from its default before the reset. A field that
    // nullen() left out would then keep the odd value and be noticed below.
    for (rbodpoly& p : b.bodpoly)
        polygonsetzen(p, QStringLiteral("anders"), {{1, 1}, {2, 2}}, 9, {1, 2, 3});
    polygonsetzen(b.lagerungpoly, {{5, 5}});
    // Deliberately not the default red. This colour must survive nullen(), which the check further
    // down relies on.
    b.lagerungpolyfarbe = rcolor_ext{0, 0, 200};
    b.mitlegende = b.treffereinzeichnen = 5;
    b.ueberschrift = b.sxachse = b.syachse = QStringLiteral("x");
    b.ro = b.gr = b.bl = 7;
    b.maghoeheueber = b.maghoeheachsen = b.maghoeheboeden = 1;
    b.maxspitze = b.maxreib = b.minspitze = b.minreib = 3;
    b.prozx1 = b.prozx2 = b.prozy1 = b.prozy2 = 0.3;
    b.links = b.oben = b.lbreite = b.lhoehe = 33;
    // Set last, so that the final issave() shows that the reset itself marks the chart as saved.
    b.gesichert = false;

    // The reset the document reader runs before every read.
    b.nullen();

    // Expected state of one named polygon. The table below is counted from 0 and the polygons from
    // 1, hence soll[i - 1] in the loop.
    struct Soll {
        const char* name;
        rcolor_ext farbe;
        double alpha;
        Punkte punkte;
    };
    // Neighbouring polygons repeat the corners of their common border: (0, 8), (0.5, 17) and (1,
    // 100) stand in the first two entries, in opposite order. Whoever moves such a corner has to
    // move it in the neighbour too, or a gap or an overlap opens between them.
    const Soll soll[] = {
        {"Kies", {255, 255, 0}, 6.0, {{0, 8}, {0.5, 17}, {1, 100}, {0, 100}}},
        {"Sand", {254, 138, 10}, 4.0, {{0, 3}, {0.2, 2}, {1, 6}, {1.65, 35}, {1, 100}, {0.5, 17}, {0, 8}}},
        {"Schluffiger Sand",
         {239, 160, 23},
         2.0,
         {{0.2, 2}, {0.7, 1}, {1.7, 5}, {2.2, 20}, {1.65, 35}, {1, 6}}},
        {"Sandiger Schluff",
         {224, 175, 34},
         1.75,
         {{0.7, 1}, {1.3, 0.6}, {2, 1.8}, {2.7, 12}, {2.2, 20}, {1.7, 5}}},
        {"Schluff",
         {209, 185, 43},
         1.5,
         {{1.3, 0.6}, {2.4, 0.3}, {3.3, 0.7}, {3.8, 2}, {4.3, 7}, {2.7, 12}, {2, 1.8}}},
        {"Mergelstein", {104, 153, 253}, 1.5, {{2.7, 12}, {4.3, 7}, {4.5, 35}, {3, 35}}},
        {"Tonstein", {155, 126, 254}, 1.5, {{4.3, 7}, {8, 7}, {8, 35}, {4.5, 35}}},
        {"Ton", {193, 0, 255}, 1.5, {{3.3, 0.7}, {8, 0.7}, {8, 7}, {4.3, 7}, {3.8, 2}}},
        {"Toniger Schluff", {162, 95, 62}, 1.5, {{2.7, 0.4}, {8, 0.4}, {8, 0.7}, {3.3, 0.7}}},
        {"Torf", {121, 95, 62}, 1.2, {{2.4, 0.3}, {8, 0.3}, {8, 0.4}, {2.7, 0.4}}},
    };
    // Numbers 1 to 10 are the named soils and 11 to 20 are free slots. Free slots have no points,
    // so they never take a reading until a test or the user gives them a shape.
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        rbodpoly& p = b.bodpoly[size_t(i)];
        if (i <= 10) {
            const Soll& z = soll[i - 1];
            EXPECT_EQ(p.bodname, QString::fromUtf8(z.name));
            EXPECT_EQ((rcolor_ext{p.bodr, p.bodg, p.bodb}), z.farbe);
            EXPECT_DOUBLE_EQ(p.alpha_es, z.alpha);
            EXPECT_TRUE(gleichepunkte(punktevon(p.apyr), z.punkte));
            // The sign of the area tells the direction. The polygon editor warns about an area not
            // above 0, so a default that ran the other way round would bring up that warning at
            // once.
            EXPECT_GT(p.apyr.calcflaeche(), 0) << "runs counter-clockwise";
        } else {
            EXPECT_TRUE(p.bodname.isEmpty());
            EXPECT_EQ((rcolor_ext{p.bodr, p.bodg, p.bodb}), (rcolor_ext{192, 192, 192}));
            EXPECT_DOUBLE_EQ(p.alpha_es, 1.0);
            EXPECT_EQ(p.apyr.getanz(), 0);
        }
    }
    EXPECT_TRUE(gleichepunkte(punktevon(b.lagerungpoly),
                              {{0, 1.6}, {0.2, 2}, {1, 6}, {1.65, 35}, {1.9, 100}, {0, 100}}));
    EXPECT_EQ(b.lagerungpolyfarbe, (rcolor_ext{0, 0, 200})) << "the density colour is not reset";
    // In this switch and the next 6 means off and 5 means on. After a reset the chart is hidden
    // and the readings are not marked.
    EXPECT_EQ(b.mitlegende, 6);
    EXPECT_EQ(b.treffereinzeichnen, 6);
    EXPECT_EQ(b.ueberschrift, QStringLiteral("Bodenidentifikations-Diagramm"));
    EXPECT_EQ(b.sxachse, QStringLiteral("Reibungsverhältnis Rf [%]"));
    EXPECT_EQ(b.syachse, QStringLiteral("Spitzenwiderstand qc [MN/m²]"));
    EXPECT_EQ((rcolor_ext{b.ro, b.gr, b.bl}), (rcolor_ext{255, 255, 255}));
    // A failure names only the index, counted from 0 along the rows: 11 is b.oben, for example.
    // The text heights are tenths of a millimetre (25 is shown as 2.5 in the chart dialog), while
    // the box is given in millimetres.
    const std::pair<double, double> werte[] = {
        {b.maghoeheueber, 25}, {b.maghoeheachsen, 15}, {b.maghoeheboeden, 15}, {b.maxspitze, 100},
        {b.maxreib, 8},        {b.minspitze, 0.1},     {b.minreib, 0},         {b.prozx1, 0.15},
        {b.prozx2, 0.05},      {b.prozy1, 0.15},       {b.prozy2, 0.15},       {b.oben, 280},
        {b.links, 150},        {b.lbreite, 120},       {b.lhoehe, 75}};
    for (size_t i = 0; i < std::size(werte); ++i)
        EXPECT_DOUBLE_EQ(werte[i].first, werte[i].second) << "value " << i;
    EXPECT_TRUE(b.issave());
}

// The three file dialogs first offer the default names in the working
// folder; a chosen file becomes the next default.
TEST_F(BodenindexPruefung, FileDialogsOfferTheDefaultNamesThenTheLastChoice)
{
    QStringList angebote;
    // Queues the answer to one file dialog and notes what it offered. An empty argument stands for
    // cancel.
    auto merken = [&angebote](const QString& waehlen) {
        // The chosen name is captured by value because the answer runs only later, when the
        // argument of this call is long gone. The list of offers is captured by reference, since
        // it is read after the dialogs.
        platform::queueResponder([&angebote, waehlen](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
            auto* f = static_cast<platform::FileDialogRequest*>(r.object);
            // Directory and file text are joined before the comparison, so the check does not
            // depend on how the dialog divides the path between the two. The bare file text is
            // kept behind the bar for the failure output.
            angebote << QDir::cleanPath(f->directory + QLatin1Char('/') + f->fileText) + QLatin1Char('|') +
                            f->fileText;
            if (waehlen.isEmpty())
                return 0;
            // The dialog's result travels in the request, so the file has to be entered before the
            // answer 1 is returned.
            f->selectedFiles = QStringList{waehlen};
            return 1;
        });
    };
    // Here and in the next two calls the dialog is cancelled; only the offered name matters. The
    // three calls cover the three kinds of file, each with its own ending.
    merken({});
    bodenindex->allepolysichern();
    merken({});
    EXPECT_FALSE(bodenindex->einzelpolyladen(3));
    merken({});
    bodenindex->lagerungsichern();
    // Fatal, because the next lines index the list.
    ASSERT_EQ(angebote.size(), 3);
    EXPECT_TRUE(angebote[0].contains(QStringLiteral("VRD-LAMINOR.idx"))) << s(angebote[0]);
    EXPECT_TRUE(angebote[1].contains(QStringLiteral("VRD-LAMINOR.eix"))) << s(angebote[1]);
    EXPECT_TRUE(angebote[2].contains(QStringLiteral("VRD-LAMINOR.vrd_lag"))) << s(angebote[2]);
    EXPECT_FALSE(QFile::exists(QDir(arbeitsverzeichnis).filePath(QStringLiteral("VRD-LAMINOR.idx"))))
        << "a cancelled save writes nothing";
    EXPECT_TRUE(a.boxen().empty());

    // Emptied so that the indices below start again at 0: the save dialog is entry 0, the load
    // dialog entry 1.
    angebote.clear();
    const QString idx = ordner + QStringLiteral("/eigene.idx");
    merken(idx);
    bodenindex->allepolysichern();
    // The load is cancelled as well. Its offer must be the name just used for saving, which shows
    // that saving and loading all polygons share one remembered name.
    merken({});
    EXPECT_FALSE(bodenindex->allepolyladen());
    ASSERT_EQ(angebote.size(), 2);
    EXPECT_TRUE(angebote[1].contains(QStringLiteral("eigene.idx"))) << s(angebote[1]);
    EXPECT_TRUE(QFile::exists(idx));
}

// ---------------------------------------------------------------------------
// Block and files

// All 22 value lines of the block as they are written, and a record's
// alpha with 5 decimals.
TEST_F(BodenindexPruefung, BlockValueLinesInTheirOrderAndForm)
{
    tbodenindex& b = *bodenindex;
    // The values changed here differ from the defaults and from one another, so two lines that
    // swapped places in the block would be noticed.
    b.mitlegende = 5;
    b.ueberschrift = QStringLiteral("Kopf");
    b.sxachse = QStringLiteral("Rf");
    b.syachse = QStringLiteral("qc");
    b.links = 12.5;
    b.oben = -3;
    b.ro = 10;
    b.gr = 20;
    b.bl = 30;
    b.bodpoly[4].alpha_es = 2.123456;
    // The upper edge is written before the left one: -3 stands in the fifth line and 12.5 in the
    // sixth. Real numbers keep a place for the sign, so a positive one begins with a blank. The
    // last of these lines is the number of records that follow.
    const QStringList z = b.blocksichern();
    const QStringList soll = {
        QStringLiteral("Kopf"),
        QStringLiteral("Rf"),
        QStringLiteral("qc"),
        QStringLiteral("5"),
        QStringLiteral("-3.00000000000000E+0000"),
        QStringLiteral(" 1.25000000000000E+0001"),
        QStringLiteral(" 1.20000000000000E+0002"),
        QStringLiteral(" 7.50000000000000E+0001"),
        QStringLiteral(" 2.50000000000000E+0001"),
        QStringLiteral(" 1.50000000000000E+0001"),
        QStringLiteral(" 1.50000000000000E+0001"),
        QStringLiteral("10 20 30"),
        QStringLiteral(" 1.00000000000000E-0001"),
        QStringLiteral(" 0.00000000000000E+0000"),
        QStringLiteral(" 1.00000000000000E+0002"),
        QStringLiteral(" 8.00000000000000E+0000"),
        QStringLiteral("6"),
        QStringLiteral(" 1.50000000000000E-0001"),
        QStringLiteral(" 5.00000000000000E-0002"),
        QStringLiteral(" 1.50000000000000E-0001"),
        QStringLiteral(" 1.50000000000000E-0001"),
        QStringLiteral("20"),
    };
    // Must hold before the index used further down, which goes past the value lines into the
    // records.
    ASSERT_GT(z.size(), soll.size());
    EXPECT_EQ(z.mid(0, int(soll.size())), soll);
    // A record has three lines (name, colour, count with alpha) and then one per point. Polygons 1
    // to 3 have 4, 7 and 6 points, so the fourth record begins at index 22 + 7 + 10 + 9 = 48, and
    // its count line is index 50. Alpha 2.123456 is rounded to 2.12346.
    EXPECT_EQ(z[22 + (3 + 4) + (3 + 7) + (3 + 6) + 2], QStringLiteral("6\t2.12346\t"))
        << "polygon 4's count line";
}

// A block that counts fewer than 20 records fills those and leaves the
// polygons above them as they were; the display values are all taken.
TEST_F(BodenindexPruefung, BlockOfFewerRecordsLeavesTheOtherPolygons)
{
    // A chart of its own serves as the source, so the global one keeps its defaults and can show
    // what the reading replaced and what it left.
    tbodenindex quelle;
    polygonsetzen(quelle.bodpoly[1], QStringLiteral("Eins"), {{1, 1}, {2, 1}, {2, 2}}, 2.5, {1, 2, 3});
    polygonsetzen(quelle.bodpoly[2], QStringLiteral("Zwei"), {{3, 1}, {4, 1}, {4, 2}}, 3.5, {4, 5, 6});
    quelle.ueberschrift = QStringLiteral("Quelle");
    quelle.treffereinzeichnen = 5;
    QStringList z = quelle.blocksichern();
    // Keep the value lines and the first two records only.
    int ende = 22;
    // Three points in each of the two records make 22 + 6 + 6 = 34 lines to keep. The length
    // follows from the same record layout that the writer uses and must change with it.
    for (int r = 1; r <= 2; ++r)
        ende += 3 + quelle.bodpoly[size_t(r)].apyr.getanz();
    z = z.mid(0, ende);
    // Index 21 is the last value line, the number of records. It has to agree with the shortened
    // list, or the reader would look for 20 records.
    z[21] = QStringLiteral("2");
    // A line that belongs to nothing. If the reader took one line too many, it would succeed and
    // only pos would show it.
    z << QStringLiteral("danach");

    // A copy of the polygons, taken before the read; numbers 3 to 20 are compared with it
    // afterwards.
    const auto vorher = bodenindex->bodpoly;
    int pos = 0;
    ASSERT_TRUE(bodenindex->blockladen(leser(z, pos)));
    EXPECT_EQ(pos, ende) << "the reader stops after the second record";
    EXPECT_EQ(bodenindex->ueberschrift, QStringLiteral("Quelle"));
    EXPECT_EQ(bodenindex->treffereinzeichnen, 5);
    EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[1], quelle.bodpoly[1]));
    EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[2], quelle.bodpoly[2]));
    for (int i = 3; i <= 20; ++i)
        EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], vorher[size_t(i)]))
            << "polygon " << i;
}

// Names and texts with umlauts, ß and a dash travel through the document
// in Windows-1252 and come back unchanged; the chart counts as saved.
TEST_F(BodenindexPruefung, DocumentKeepsUmlautsAndEveryPolygon)
{
    // Contains characters of both kinds: ö, ß and ü, which Latin-1 has as well, and the dash,
    // which Windows-1252 holds at 0x96.
    const QString name = QStringLiteral("Lößlehm – über Ton");
    polygonsetzen(bodenindex->bodpoly[4], name, {{1, 1}, {2, 1}, {2.5, 3}}, 0.75, {12, 34, 56});
    polygonsetzen(bodenindex->bodpoly[20], QStringLiteral("Zwanzig"), {{5, 50}, {6, 50}, {6, 60}, {5, 60}},
                  8);
    bodenindex->ueberschrift = QStringLiteral("Bodenübersicht");
    bodenindex->syachse = QStringLiteral("qc in MN/m²");
    polygonsetzen(bodenindex->lagerungpoly, {{0.1, 2}, {0.9, 2}, {0.5, 4}});
    bodenindex->lagerungpolyfarbe = rcolor_ext{9, 8, 7};
    bodenindex->maxspitze = 250;
    // Cleared so that the issave() at the end can come only from the reading of the document.
    bodenindex->gesichert = false;
    const auto polys = bodenindex->bodpoly;
    const QByteArray bytes = dokumentbytes();
    // The literal is split after \xfc because a hex escape swallows every hex digit that follows:
    // the "be" of "ber" would become part of the number. The same goes for the split in
    // "Bodenübersicht" below.
    EXPECT_TRUE(bytes.contains("L\xf6\xdflehm \x96 \xfc"
                               "ber Ton"))
        << "the name in Windows-1252";
    EXPECT_TRUE(bytes.contains("Boden\xfc"
                               "bersicht"));

    befehlausfuehren(101);
    // Reads from the bytes in memory, without a file. The comparisons below take their expected
    // values from the copy made before, not from the chart that is being read into.
    ASSERT_EQ(dokumentauslesen(bytes, QStringLiteral("a.kzq"), false).ausgang, Leseausgang::Gelesen);
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], polys[size_t(i)]))
            << "polygon " << i;
    EXPECT_EQ(bodenindex->bodpoly[4].bodname, name);
    EXPECT_EQ(bodenindex->ueberschrift, QStringLiteral("Bodenübersicht"));
    EXPECT_EQ(bodenindex->syachse, QStringLiteral("qc in MN/m²"));
    EXPECT_DOUBLE_EQ(bodenindex->maxspitze, 250);
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->lagerungpoly), {{0.1, 2}, {0.9, 2}, {0.5, 4}}));
    EXPECT_TRUE(bodenindex->issave());
    // Writing once more must give the very same bytes. This also covers the parts of the document
    // that are not compared field by field here.
    EXPECT_TRUE(dokumentbytes() == bytes);
}

// A document that ends inside the chart's polygon records is refused and
// the chart in memory stays as it was.
TEST_F(BodenindexPruefung, DocumentCutInsideTheChartBlockChangesNothing)
{
    // A name that serves as a marker: it is searched for in the written bytes to find the place of
    // the third record.
    bodenindex->bodpoly[3].bodname = QStringLiteral("Gespeichert");
    const QString pfad = ordner + QStringLiteral("/kurz.kzq");
    const QByteArray voll = dokumentbytes();
    // The line ends belong to the search text, so the match is a whole line and not a part of some
    // longer text.
    const qsizetype pos = voll.indexOf("\r\nGespeichert\r\n");
    ASSERT_GT(pos, 0);
    {
        // The inner block closes the file, and so writes it out, before it is read.
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The marker with its two line ends is 15 bytes long. 20 bytes from its start leave 5 of
        // the colour line, so the document ends at "239 1", in the middle of the third polygon
        // record.
        f.write(voll.left(pos + 20));
    }
    // The chart in memory is made different from the one in the file, in name and in points. Were
    // they equal, records 1 to 3 could be taken over without the comparison noticing it.
    bodenindex->bodpoly[3].bodname = QStringLiteral("im Speicher");
    bodenindex->bodpoly[3].apyr.add(7, 7);
    const auto vorher = bodenindex->bodpoly;
    std::vector<Gezeigt> boxen;
    // Two answers are queued because the number of messages is not what this test fixes. One that
    // is not needed is removed by clearResponders() after the call.
    jedebox(boxen);
    jedebox(boxen);
    QString name = pfad;
    EXPECT_FALSE(kzqdateiladen(true, true, true, false, name));
    platform::clearResponders();
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], vorher[size_t(i)]))
            << "polygon " << i;
}

// The settings file carries the chart block too; reading it leaves the
// chart's saved state alone.
TEST_F(BodenindexPruefung, SettingsFileCarriesTheChartWithoutTouchingItsSavedState)
{
    polygonsetzen(bodenindex->bodpoly[15], QStringLiteral("Fünfzehn"), {{1, 1}, {2, 1}, {2, 2}}, 1.25,
                  {3, 3, 3});
    bodenindex->sxachse = QStringLiteral("Rf in %");
    bodenindex->maxreib = 12;
    const auto polys = bodenindex->bodpoly;
    const QString datei = ordner + QStringLiteral("/einst.alg");
    // An empty string is the answer for success; otherwise the comparison prints the text that
    // came back.
    ASSERT_EQ(einstellungenschreiben(datei), QString());
    EXPECT_TRUE(bodenindex->issave()) << "writing the settings changes the saved state";

    // The reset comes first because it marks the chart as saved; the flag is cleared after it. In
    // the other order the last check would start from a saved chart.
    bodenindex->nullen();
    bodenindex->gesichert = false;
    // The name of the settings file is a global. It is pointed at the test's file only for the one
    // call and put back at once, so later tests read and write their usual file.
    const QString alt = einstellungsdateiname;
    einstellungsdateiname = datei;
    einstellungenladen();
    einstellungsdateiname = alt;
    EXPECT_EQ(bodenindex->bodpoly[15].bodname, QStringLiteral("Fünfzehn"));
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], polys[size_t(i)]))
            << "polygon " << i;
    EXPECT_EQ(bodenindex->sxachse, QStringLiteral("Rf in %"));
    EXPECT_DOUBLE_EQ(bodenindex->maxreib, 12);
    // It was unsaved before the read and must still be. A reader that simply shared the document's
    // way of reading would have set the flag.
    EXPECT_FALSE(bodenindex->issave());
}

// The ".idx" file keeps umlauts in Windows-1252; a file of three records
// replaces polygons 1 to 3 only; a file with a lower-case first line is
// not the program's.
TEST_F(BodenindexPruefung, AllPolygonsFileUmlautsFewerRecordsAndExactFirstLine)
{
    polygonsetzen(bodenindex->bodpoly[2], QStringLiteral("Kies, grobkörnig – weiß"), {{0, 3}, {1, 3}, {1, 9}},
                  4.5);
    // Taken after polygon 2 was renamed but before the files are read; numbers 4 to 20 are
    // compared with it once the file of three records is in.
    const auto vorher = bodenindex->bodpoly;
    const QString idx = ordner + QStringLiteral("/alle.idx");
    a.datei(idx);
    bodenindex->allepolysichern();
    // The check is made on the raw bytes, because reading the file back through the program could
    // hide an encoding that is wrong in both directions.
    const QByteArray bytes = lesen(idx);
    EXPECT_TRUE(bytes.contains("\r\nKies, grobk\xf6rnig \x96 wei\xdf\r\n")) << bytes.left(200).toStdString();
    // Overwritten so that the name found afterwards must have come from the file.
    bodenindex->bodpoly[2].bodname = QStringLiteral("x");
    a.datei(idx);
    EXPECT_TRUE(bodenindex->allepolyladen());
    EXPECT_EQ(bodenindex->bodpoly[2].bodname, QStringLiteral("Kies, grobkörnig – weiß"));

    // A file written elsewhere in Windows-1252 with three records.
    const QString drei = datei(ordner, QStringLiteral("drei.idx"),
                               "QUOR Kennung Alle Poly\r\n3\r\n"
                               "Gr\xfcnsand\r\n1 2 3\r\n3\t2.5\t\r\n 1 1\r\n 2 1\r\n 2 2\r\n"
                               "Zwei\r\n4 5 6\r\n0\t1.0\t\r\n"
                               "Drei\r\n7 8 9\r\n3\r\n 5 5\r\n 6 5\r\n 6 6\r\n");
    // Kept because record 3 brings no alpha; the value from before the read must still be there
    // afterwards.
    const double alpha3 = bodenindex->bodpoly[3].alpha_es;
    a.datei(drei);
    EXPECT_TRUE(bodenindex->allepolyladen());
    EXPECT_EQ(bodenindex->bodpoly[1].bodname, QStringLiteral("Grünsand"));
    EXPECT_DOUBLE_EQ(bodenindex->bodpoly[1].alpha_es, 2.5);
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->bodpoly[1].apyr), {{1, 1}, {2, 1}, {2, 2}}));
    EXPECT_EQ(bodenindex->bodpoly[2].bodname, QStringLiteral("Zwei"));
    // A count of 0 is a valid record: it empties the polygon, where the default had seven points.
    EXPECT_EQ(bodenindex->bodpoly[2].apyr.getanz(), 0);
    EXPECT_EQ(bodenindex->bodpoly[3].bodname, QStringLiteral("Drei"));
    EXPECT_EQ(bodenindex->bodpoly[3].bodb, 9);
    EXPECT_DOUBLE_EQ(bodenindex->bodpoly[3].alpha_es, alpha3) << "a count without TAB keeps alpha";
    for (int i = 4; i <= 20; ++i)
        EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], vorher[size_t(i)]))
            << "polygon " << i;
    EXPECT_TRUE(a.boxen().empty()) << a.alles();

    // A new copy, since polygons 1 to 3 have just changed. The refused file must leave this state
    // and not the one from the start of the test.
    const auto jetzt = bodenindex->bodpoly;
    // It differs from the accepted first line only in upper and lower case, so the refusal shows
    // that the comparison is exact.
    const QString klein = datei(ordner, QStringLiteral("klein.idx"), "quor kennung alle poly\r\n0\r\n");
    a = Lauf{};
    a.datei(klein);
    a.box(QStringLiteral("OK"));
    EXPECT_FALSE(bodenindex->allepolyladen());
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Datei ungeeignet !"));
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], jetzt[size_t(i)]))
            << "polygon " << i;
}

// One polygon into the last number, 20; a density file that ends early
// reports the read error and still counts as taken; one of the wrong kind
// changes nothing.
TEST_F(BodenindexPruefung, SinglePolygonIntoTwentyAndDensityFilesCutShortOrForeign)
{
    // The file of a single polygon has no count of records; the target number comes from the
    // caller, so the same file could go into any slot.
    const QString eix = datei(ordner, QStringLiteral("z.eix"),
                              "QUOR Kennung Einzel Poly\r\nL\xf6\xdf\r\n9 9 9\r\n3\t0.80000\t\r\n"
                              " 1.0 1.0\r\n 2.0 1.0\r\n 2.0 2.0\r\n");
    const auto vorher = bodenindex->bodpoly;
    a.datei(eix);
    EXPECT_TRUE(bodenindex->einzelpolyladen(20));
    EXPECT_EQ(bodenindex->bodpoly[20].bodname, QStringLiteral("Löß"));
    EXPECT_DOUBLE_EQ(bodenindex->bodpoly[20].alpha_es, 0.8);
    for (int i = 1; i <= 19; ++i)
        EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], vorher[size_t(i)]))
            << "polygon " << i;

    // Through the density editor: the message, and the chart is not left
    // changed and yet counted as saved.
    const QString kurz = datei(ordner, QStringLiteral("kurz.vrd_lag"),
                               "QUOR Kennung Lagerungsdichte Poly\r\n0 0 255\r\n4\r\n 2 10\r\n 4 10\r\n");
    // Kept so that the test can tell afterwards whether the short file changed the points at all.
    const Punkte vorherlag = punktevon(bodenindex->lagerungpoly);
    bodenindex->gesichert = true;
    // The answers stand in the order in which the user meets the windows: the editor with its load
    // button, the file dialog, the read error, and the editor again, which is then finished.
    a.dialog(QStringLiteral("Polygon Lagerungsdichte"), QStringLiteral("&laden"));
    a.datei(kurz);
    a.irgendeinebox();
    a.dialog(QStringLiteral("Polygon Lagerungsdichte"), QStringLiteral("&fertig"));
    bodenindex->vonhandlagerung();
    // No answer may be left over. One that is would mean that a window expected here never opened.
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    platform::clearResponders();
    auto b = a.boxen();
    ASSERT_GE(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Fehler beim Lesen der Datei !"));
    // Either outcome is allowed, nothing taken or a part taken. The colour counts too, because it
    // stands before the points in the file and may have been read in before the error: blue there
    // against the default red.
    const bool geaendert = !gleichepunkte(punktevon(bodenindex->lagerungpoly), vorherlag) ||
                           bodenindex->lagerungpolyfarbe != rcolor_ext{255, 0, 0};
    if (geaendert) {
        // The rule being kept: once any of the file has reached the chart, the chart must count as
        // changed, so that the user is not told it is saved.
        EXPECT_FALSE(bodenindex->issave()) << "a part read in, and the chart counts as saved";
    }

    // Recorded anew, as the short file may have altered both points and colour.
    const Punkte lag = punktevon(bodenindex->lagerungpoly);
    const rcolor_ext farbe = bodenindex->lagerungpolyfarbe;
    // The first line is that of a single-polygon file. The content behind it is well formed, so
    // the refusal rests on the first line alone.
    const QString fremd = datei(ordner, QStringLiteral("fremd.vrd_lag"),
                                "QUOR Kennung Einzel Poly\r\nx\r\n1 1 1\r\n3\r\n 1 1\r\n 2 1\r\n 2 2\r\n");
    a = Lauf{};
    a.datei(fremd);
    a.box(QStringLiteral("OK"));
    EXPECT_FALSE(bodenindex->lagerungladen());
    b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].text, QStringLiteral("Datei ungeeignet !"));
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->lagerungpoly), lag));
    EXPECT_EQ(bodenindex->lagerungpolyfarbe, farbe);
}

// Each writer reports a file it cannot write with "Fehler beim Schreiben
// der Datei !" and leaves the chart as it was.
TEST_F(BodenindexPruefung, WritersReportAFileTheyCannotWrite)
{
    // The folder in this path is never created, so opening the file for writing fails.
    const QString nirgends = ordner + QStringLiteral("/gibtsnicht/datei");
    struct Fall {
        const char* was;
        // Lets one loop run writers with different arguments; einzelpolysichern() needs a number,
        // the other two do not.
        std::function<void()> schreiben;
    };
    const Fall faelle[] = {
        {"idx", [] { bodenindex->allepolysichern(); }},
        {"eix", [] { bodenindex->einzelpolysichern(2); }},
        {"vrd_lag", [] { bodenindex->lagerungsichern(); }},
    };
    // The block text serves as a picture of the chart as it would be saved. It is compared after
    // all the failures, so one comparison covers names, colours, points and display values.
    const QStringList block = bodenindex->blocksichern();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        a = Lauf{};
        // The label of the case is also the file ending, so each writer gets a name of its own
        // kind.
        a.datei(nirgends + QLatin1Char('.') + QString::fromLatin1(f.was));
        a.irgendeinebox();
        f.schreiben();
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
        const auto b = a.boxen();
        ASSERT_EQ(b.size(), 1u) << a.alles();
        EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
        EXPECT_EQ(b[0].text, QStringLiteral("Fehler beim Schreiben der Datei !"));
    }
    // A disk that fills up half way through the file.
    a = Lauf{};
    const QString voll = ordner + QStringLiteral("/voll.idx");
    a.datei(voll);
    a.irgendeinebox();
    {
        // The limit object lives only within this inner block, so it is gone before the checks go
        // on. Here the file can be opened and the failure comes while writing, unlike in the cases
        // above.
        Dateigrenze grenze(200);
        // If the limit could not be set, the write would succeed and the missing message would
        // point in the wrong direction; so the test stops here.
        ASSERT_TRUE(grenze.ok());
        bodenindex->allepolysichern();
    }
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    platform::clearResponders();
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].text, QStringLiteral("Fehler beim Schreiben der Datei !"));
    EXPECT_EQ(bodenindex->blocksichern(), block);
}

// ---------------------------------------------------------------------------
// Editors

// The polygon editor shows the polygon; its cancel takes none of the
// points typed.
TEST_F(BodenindexPruefung, PolygonEditorShowsThePolygonAndItsCancelTakesNoPoints)
{
    // The title is made of the number, two blanks and the name. The answers are matched against
    // it, so a test that changes the name in the editor must reckon with a new title on the next
    // page.
    const QString titel = QStringLiteral("Polygon-Nr. 3:  Schluffiger Sand");
    a.dialog(titel, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        EXPECT_EQ(d.title(), titel);
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Name:"))).trimmed(), QStringLiteral("Schluffiger Sand"));
        EXPECT_EQ(d.text(feld(d, QStringLiteral("alpha ="))).trimmed(), QStringLiteral("2.00"));
        // Compared without trimming, unlike most texts here, because the leading blanks are what
        // is being checked.
        bool genau = false;
        for (int id : d.ids())
            genau = genau || d.text(id) == QStringLiteral("   6 Punkte ändern");
        EXPECT_TRUE(genau) << "the count right-aligned in width 4";
        for (const char* t :
             {"Nr", "Rf [-]", "qc [MN/m²]", "Polygon links herum", "definieren !!!", "Polygon muss nicht",
              "geschlossen werden !", "s&peichern", "&laden", "&vor", "&zurück", "&fertig", "&Farbe", "? "})
            EXPECT_NE(knopfnr(d, QString::fromUtf8(t)), 0) << t;
        // Six points fit on one page, so the page shows all of them.
        EXPECT_EQ(gezeigtepunkte(d), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(d.text(punktfeld(d, 1, 1)).trimmed(), QStringLiteral("0.200"));
        EXPECT_EQ(d.text(punktfeld(d, 1, 2)).trimmed(), QStringLiteral("2.000"));
        EXPECT_EQ(d.text(punktfeld(d, 5, 1)).trimmed(), QStringLiteral("1.650"));
        // One Rf and one qc are changed, in different rows, so that cancel is checked for both
        // columns.
        d.typeText(punktfeld(d, 1, 1), QStringLiteral("0.9"));
        d.typeText(punktfeld(d, 2, 2), QStringLiteral("44"));
    });
    bodenindex->vonhand(3);
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->bodpoly[3].apyr),
                              {{0.2, 2}, {0.7, 1}, {1.7, 5}, {2.2, 20}, {1.65, 35}, {1, 6}}));
    // Still saved, because name and alpha were left as shown. Typing those would mark the chart as
    // changed even with cancel, as the next test shows.
    EXPECT_TRUE(bodenindex->issave());
}

// The name and alpha typed are taken whichever button ends the editor, so
// also with "&Abbruch " (a negative alpha as 0); only the chart dialog's
// cancel brings the old ones back.
TEST_F(BodenindexPruefung, PolygonEditorCancelKeepsTheTypedNameAndAlpha)
{
    a.dialog(QStringLiteral("Polygon-Nr. 3:  Schluffiger Sand"), QStringLiteral("&Abbruch"),
             [](TemplateDialog& d) {
                 // The blanks behind the name must be cut off; the expected name below has none.
                 d.typeText(feld(d, QStringLiteral("Name:")), QStringLiteral("Feinsand   "));
                 d.typeText(feld(d, QStringLiteral("alpha =")), QStringLiteral("-2"));
             });
    bodenindex->vonhand(3);
    const rbodpoly& p = bodenindex->bodpoly[3];
    EXPECT_EQ(p.bodname, QStringLiteral("Feinsand"));
    EXPECT_DOUBLE_EQ(p.alpha_es, 0.0);
    // The cancel button does not mean an unchanged chart here: name and alpha are different now,
    // so the chart has to count as unsaved.
    EXPECT_FALSE(bodenindex->issave());
}

// "&fertig" takes the points: an Rf below 0 becomes 0, a qc below the
// chart's least qc becomes that, a negative alpha 0; the information
// button explains alpha.
TEST_F(BodenindexPruefung, PolygonEditorTakesPointsAndRepairsThem)
{
    const QString titel = QStringLiteral("Polygon-Nr. 6:  Mergelstein");
    std::vector<Gezeigt> info;
    // No button is named, because the function itself ends the page after it has used the
    // information button.
    a.dialog(titel, QString(), [&](TemplateDialog& d) {
        d.typeText(feld(d, QStringLiteral("Name:")), QStringLiteral("Mergel   "));
        d.typeText(feld(d, QStringLiteral("alpha =")), QStringLiteral("-2"));
        // Three of the points are changed: Rf -1 is out of range, qc 0.01 lies below the chart's
        // least qc of 0.1, and Rf 3.25 is valid and must arrive as typed.
        d.typeText(punktfeld(d, 2, 1), QStringLiteral("-1"));
        d.typeText(punktfeld(d, 3, 2), QStringLiteral("0.01"));
        d.typeText(punktfeld(d, 4, 1), QStringLiteral("3.25"));
        // Has to be queued before the click, since the click is what brings up the box.
        jedebox(info);
        d.click(knopfnr(d, QStringLiteral("? ")));
        // The information button may end the page, which then opens again, or leave it open. In
        // the first case the closing answer is queued for the new page; in the second the button
        // is pressed right here.
        if (d.isEnded())
            a.dialog(titel, QStringLiteral("&fertig"));
        else
            d.click(knopfnr(d, QStringLiteral("&fertig")));
    });
    std::vector<Gezeigt> meldungen;
    bodenindex->vonhand(6);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_TRUE(info[0].text.contains(QStringLiteral("Für Berechnung des Steifemoduls Es")))
        << s(info[0].text);
    EXPECT_TRUE(info[0].text.contains(QStringLiteral("Es = alpha · qc"))) << s(info[0].text);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    // Point 2 goes from (4.3, 7) to (0, 7), point 3 from (4.5, 35) to (4.5, 0.1), point 4 from (3,
    // 35) to (3.25, 35). The shape still runs counter-clockwise, so no area warning follows and no
    // answer is queued for one.
    EXPECT_TRUE(
        gleichepunkte(punktevon(bodenindex->bodpoly[6].apyr), {{2.7, 12}, {0, 7}, {4.5, 0.1}, {3.25, 35}}));
    EXPECT_EQ(bodenindex->bodpoly[6].bodname, QStringLiteral("Mergel"));
    EXPECT_DOUBLE_EQ(bodenindex->bodpoly[6].alpha_es, 0.0) << "a negative alpha becomes 0";
    EXPECT_FALSE(bodenindex->issave());
}

// A polygon made up in the editor: the count first (its cancel changes
// nothing), then points typed clockwise: the area warning, and the
// polygon stays as typed.
TEST_F(BodenindexPruefung, PolygonTypedClockwiseIsWarnedAboutAndKept)
{
    // Polygon 14 has no name, so the title ends after the two blanks.
    const QString titel = QStringLiteral("Polygon-Nr. 14:  ");
    bool abgebrochen = false;
    a.dialog(titel, QStringLiteral("0 Punkte ändern"));
    // Answered by hand to look at the count dialog before it is cancelled. The flag proves that
    // the dialog came at all; without it the checks inside could be skipped unnoticed.
    platform::queueResponder([&abgebrochen](platform::ModalRequest& r) {
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            EXPECT_EQ(d.title(), QStringLiteral("Polygonpunkte"));
            EXPECT_NE(knopfnr(d, QStringLiteral("Anzahl Polygonpunkte")), 0);
            d.pressEscape();
            abgebrochen = true;
        }
        return 0;
    });
    // After the cancelled count the page must still be without points. Only then is the count
    // asked for again and set to 4.
    a.dialog(titel, QStringLiteral("0 Punkte ändern"),
             [](TemplateDialog& d) { EXPECT_TRUE(gezeigtepunkte(d).empty()); });
    a.zahl(QStringLiteral("4"));
    a.dialog(titel, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        EXPECT_EQ(gezeigtepunkte(d), (std::vector<int>{1, 2, 3, 4}));
        // Up, right, then down: the square is walked clockwise, which makes its area -1 and thus
        // fulfils the warning's "<= 0.0".
        const double p[][2] = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
        for (int i = 0; i < 4; ++i) {
            d.typeText(punktfeld(d, i + 1, 1), QString::number(p[i][0]));
            d.typeText(punktfeld(d, i + 1, 2), QString::number(p[i][1]));
        }
    });
    a.box(QStringLiteral("OK"));
    bodenindex->vonhand(14);
    EXPECT_TRUE(abgebrochen);
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_TRUE(b[0].titel.startsWith(titel)) << s(b[0].titel);
    EXPECT_EQ(b[0].text,
              QStringLiteral("Polygonfläche <= 0.0 !|Polygon vermutlich rechts herum orientiert."));
    // The warning only informs. The points are neither turned round nor thrown away.
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->bodpoly[14].apyr), {{1, 1}, {1, 2}, {2, 2}, {2, 1}}));
}

// Pages of 15 points: 31 points show 1-15, 16-30, then 17-31, which stays
// the last page; back gives 16-30 again.
TEST_F(BodenindexPruefung, PolygonEditorPagesStopAtBothEnds)
{
    // 31 is two full pages and one point more, the smallest number that needs a third page.
    Punkte viele;
    for (int i = 1; i <= 31; ++i)
        viele.emplace_back(i * 0.1, i);
    polygonsetzen(bodenindex->bodpoly[9], QStringLiteral("Viele"), viele);
    auto von = [](int a, int b) {
        std::vector<int> r;
        for (int i = a; i <= b; ++i)
            r.push_back(i);
        return r;
    };
    const QString titel = QStringLiteral("Polygon-Nr. 9:  Viele");
    // Each entry holds the page expected when the editor opens and the button then pressed. After
    // 16-30 the next page would begin at 31, so it is moved back to 31 - 15 + 1 = 17 to stay full.
    // From there back leads to 16-30 and not to 2-16, and on the first page back changes nothing.
    const std::pair<const char*, std::vector<int>> schritte[] = {
        {"&vor", von(1, 15)},     {"&vor", von(16, 30)},   {"&vor", von(17, 31)},  {"&zurück", von(17, 31)},
        {"&zurück", von(16, 30)}, {"&zurück", von(1, 15)}, {"&fertig", von(1, 15)}};
    for (const auto& [knopf, punkte] : schritte) {
        // A copy with a name of its own: a structured binding cannot be captured by a lambda in
        // C++17, and the page is shown only after this loop has ended, so the list must be held by
        // value.
        const std::vector<int> soll = punkte;
        a.dialog(titel, QString::fromUtf8(knopf),
                 [soll](TemplateDialog& d) { EXPECT_EQ(gezeigtepunkte(d), soll); });
    }
    a.box(QStringLiteral("OK")); // the points run across themselves
    bodenindex->vonhand(9);
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->bodpoly[9].apyr), viele)) << "paging changes no point";
}

// The overview lists the names in buttons of 20 characters; its cancel
// does not undo what a polygon editor did meanwhile.
TEST_F(BodenindexPruefung, OverviewCancelKeepsWhatTheEditorsChanged)
{
    bodenindex->bodpoly[11].bodname = QStringLiteral("Elf");
    a.dialog(QStringLiteral("Polygonzüge ändern"), QString(), [](TemplateDialog& d) {
        // Names of different lengths, and one that was set just now. The comparison trims the
        // texts because the buttons pad them.
        for (const char* n : {"Kies", "Torf", "Elf", "Toniger Schluff"}) {
            bool da = false;
            for (int id : d.ids())
                da = da || (d.type(id) == DialogControlType::PushButton &&
                            d.text(id).trimmed() == QString::fromUtf8(n));
            EXPECT_TRUE(da) << n;
        }
        for (const char* k : {"&OK", "&Abbruch", "&speichern", "&laden"})
            EXPECT_NE(knopfnr(d, QString::fromUtf8(k)), 0) << k;
        // The full name has to match: "Tonstein" and "Toniger Schluff" begin with the same
        // letters. The next answer expects number 8 and would not fit either of those.
        d.click(knopfnr(d, QStringLiteral("Ton")));
    });
    a.dialog(QStringLiteral("Polygon-Nr. 8:  Ton"), QStringLiteral("&fertig"),
             [](TemplateDialog& d) { d.typeText(feld(d, QStringLiteral("Name:")), QStringLiteral("Klei")); });
    // The overview opens again after the editor and must already show the new name; only then is
    // it cancelled.
    a.dialog(QStringLiteral("Polygonzüge ändern"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        bool da = false;
        for (int id : d.ids())
            da = da || d.text(id).trimmed() == QStringLiteral("Klei");
        EXPECT_TRUE(da) << "the new name on its button";
    });
    bodenindex->polyaendern();
    EXPECT_EQ(bodenindex->bodpoly[8].bodname, QStringLiteral("Klei"));
    // Since the new name stays, the chart counts as changed although the overview ended with
    // cancel.
    EXPECT_FALSE(bodenindex->issave());
}

// The density polygon's editor has no name or alpha; its warnings carry
// the title "Fehler"; its colour button edits the outline colour.
TEST_F(BodenindexPruefung, DensityPolygonEditor)
{
    const QString titel = QStringLiteral("Polygon Lagerungsdichte");
    a.dialog(titel, QStringLiteral("&Farbe"), [](TemplateDialog& d) {
        // 0 means that no control has this text, which is what is expected here.
        EXPECT_EQ(knopfnr(d, QStringLiteral("Name:")), 0);
        EXPECT_EQ(knopfnr(d, QStringLiteral("alpha =")), 0);
        EXPECT_EQ(gezeigtepunkte(d), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    });
    QString farbtitel;
    // The dialog must start with the present outline colour, red by default. Red is the high byte:
    // 0x00A0B0 comes back as 0, 0xA0, 0xB0.
    platform::queueResponder([&farbtitel](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
        farbtitel = f->caption + QLatin1Char('|') + r.title;
        EXPECT_EQ(f->rgb, 0xFF0000u);
        f->rgb = 0x00A0B0;
        return 1;
    });
    // The count goes from 6 down to 2. That cuts off the points at the end, and the first two stay
    // as they were.
    a.dialog(titel, QStringLiteral("6 Punkte ändern"));
    a.zahl(QStringLiteral("2"));
    a.dialog(titel, QStringLiteral("&fertig"));
    a.box(QStringLiteral("OK"));
    bodenindex->vonhandlagerung();
    EXPECT_TRUE(farbtitel.contains(QStringLiteral("Lagerungsdichte"))) << s(farbtitel);
    EXPECT_EQ(bodenindex->lagerungpolyfarbe, (rcolor_ext{0, 0xA0, 0xB0}));
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Polygon besitzt nur 2 Aufpunkte !"));
    // Two points make no area, yet the polygon is kept after the message, as with the polygon
    // typed clockwise.
    EXPECT_TRUE(gleichepunkte(punktevon(bodenindex->lagerungpoly), {{0, 1.6}, {0.2, 2}}));
    EXPECT_FALSE(bodenindex->issave());
}

// The chart dialog: its fields wait for the tick; what it repairs; the
// background colour and its cancel.
TEST_F(BodenindexPruefung, ChartDialogEnablesRepairsAndCancelsTheBackground)
{
    const QString titel = QStringLiteral("Bodenidentifikations-Diagramm");
    a.dialog(titel, QStringLiteral("&Hintergrundfarbe"), [](TemplateDialog& d) {
        const int haken = knopfnr(d, QStringLiteral("&darstellen + Drucksondierung einfärben"));
        ASSERT_NE(haken, 0);
        // The chart is hidden after the start, so the tick is missing and the fields that depend
        // on it are disabled.
        EXPECT_FALSE(d.isChecked(haken));
        const QString abhaengig[] = {QStringLiteral("&Polygone"), QStringLiteral("Polygon Lagerungsdichte"),
                                     QStringLiteral("&Hintergrundfarbe"),
                                     QStringLiteral("&Messwerte eintragen")};
        for (const QString& k : abhaengig)
            EXPECT_FALSE(d.isEnabled(knopfnr(d, k))) << s(k);
        EXPECT_FALSE(d.isEnabled(feld(d, QStringLiteral("Überschrift:"))));
        EXPECT_FALSE(d.isEnabled(feld(d, QStringLiteral("max qc [MN/m²]:"))));
        // The two buttons that end the dialog must not depend on the tick, or a hidden chart could
        // not be left as it is.
        EXPECT_TRUE(d.isEnabled(knopfnr(d, QStringLiteral("&OK"))));
        EXPECT_TRUE(d.isEnabled(knopfnr(d, QStringLiteral("&Abbruch"))));
        d.click(haken);
        for (const QString& k : abhaengig)
            EXPECT_TRUE(d.isEnabled(knopfnr(d, k))) << s(k);
        EXPECT_TRUE(d.isEnabled(feld(d, QStringLiteral("Überschrift:"))));
        EXPECT_EQ(d.text(feld(d, QStringLiteral("max qc [MN/m²]:"))).trimmed(), QStringLiteral("100.0"));
        EXPECT_EQ(d.text(feld(d, QStringLiteral("max Rf [-]:"))).trimmed(), QStringLiteral("8.00"));
        // Shown in millimetres while the chart holds 25, that is tenths. The 4.5 typed below
        // therefore has to arrive as 45.
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Schriftgröße Überschrift [mm]:"))).trimmed().toDouble(),
                  2.5);
        eingeben(d, QStringLiteral("Überschrift:"), QStringLiteral("Übersicht   "));
        // Below the least qc of 0.1. A logarithmic axis needs a maximum above its minimum, so the
        // value is replaced by 0.1 + 1 = 1.1.
        eingeben(d, QStringLiteral("max qc [MN/m²]:"), QStringLiteral("0.05"));
        eingeben(d, QStringLiteral("Schriftgröße Überschrift [mm]:"), QStringLiteral("-1"));
        eingeben(d, QStringLiteral("Schriftgröße Böden [mm]:"), QStringLiteral("4.5"));
    });
    QString farbtitel;
    platform::queueResponder([&farbtitel](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
        farbtitel = f->caption + QLatin1Char('|') + r.title;
        f->rgb = 0x102030;
        return 1;
    });
    tbodenindex* b = bodenindex;
    // The second showing of the dialog. The colour button has already moved the typed values into
    // the chart, repaired, and the fields now show the repaired ones. This is what makes the
    // cancel below worth testing.
    a.dialog(titel, QStringLiteral("&Abbruch"), [b](TemplateDialog& d) {
        // Taken on the way: the values read, the colour chosen.
        EXPECT_EQ(b->ueberschrift, QStringLiteral("Übersicht"));
        EXPECT_DOUBLE_EQ(b->maxspitze, 1.1) << "a maximum not above the minimum becomes minimum + 1";
        EXPECT_DOUBLE_EQ(b->maghoeheueber, 0);
        EXPECT_DOUBLE_EQ(b->maghoeheboeden, 45);
        EXPECT_EQ((rcolor_ext{b->ro, b->gr, b->bl}), (rcolor_ext{0x10, 0x20, 0x30}));
        EXPECT_EQ(d.text(feld(d, QStringLiteral("max qc [MN/m²]:"))).trimmed(), QStringLiteral("1.1"));
    });
    bodenindex->edit();
    EXPECT_TRUE(farbtitel.contains(QStringLiteral("Hintergrund"))) << s(farbtitel);
    // Cancel has to undo more than the last showing: the chart goes back to its state before
    // edit() was called, including the colour picked in between and the tick.
    EXPECT_EQ(bodenindex->ueberschrift, QStringLiteral("Bodenidentifikations-Diagramm"));
    EXPECT_DOUBLE_EQ(bodenindex->maxspitze, 100);
    EXPECT_DOUBLE_EQ(bodenindex->maghoeheueber, 25);
    EXPECT_DOUBLE_EQ(bodenindex->maghoeheboeden, 15);
    EXPECT_EQ((rcolor_ext{bodenindex->ro, bodenindex->gr, bodenindex->bl}), (rcolor_ext{255, 255, 255}));
    EXPECT_EQ(bodenindex->mitlegende, 6);
    EXPECT_TRUE(bodenindex->issave());
}

// OK without a change keeps the chart saved; OK with changes is one step
// of the document's undo.
TEST_F(BodenindexPruefung, ChartDialogOkIsOneUndoStep)
{
    const QString titel = QStringLiteral("Bodenidentifikations-Diagramm");
    // The dialog formats the values as text and reads them back. If that changed any of them, the
    // plain OK would already mark the chart as unsaved.
    a.dialog(titel, QStringLiteral("&OK"));
    bodenindex->edit();
    EXPECT_TRUE(bodenindex->issave()) << "nothing changed";

    // Three changes of different kinds: a switch, a text and a number. They are made in one dialog
    // so that the step back can be checked for all three at once.
    a.dialog(titel, QStringLiteral("&OK"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("&darstellen + Drucksondierung einfärben"), true);
        eingeben(d, QStringLiteral("Überschrift:"), QStringLiteral("Neu"));
        eingeben(d, QStringLiteral("links:"), QStringLiteral("40"));
    });
    bodenindex->edit();
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    EXPECT_EQ(bodenindex->ueberschrift, QStringLiteral("Neu"));
    EXPECT_DOUBLE_EQ(bodenindex->links, 40);
    EXPECT_TRUE(bodenindex->mymitlegende());
    EXPECT_FALSE(bodenindex->issave());

    // Run once only. If each value had been recorded as a step of its own, one of the three checks
    // below would still find the new value.
    befehlausfuehren(201);
    EXPECT_EQ(bodenindex->ueberschrift, QStringLiteral("Bodenidentifikations-Diagramm"));
    EXPECT_DOUBLE_EQ(bodenindex->links, 150);
    EXPECT_FALSE(bodenindex->mymitlegende());
}

// The move tool takes the chart by its box and sets its left and lower
// edge; a hidden chart is not found.
TEST_F(BodenindexPruefung, MoveToolTakesTheChartByItsBox)
{
    // The sheet and window geometry is held in globals. They are put back at the end of the test
    // by position, so the order in these two arrays and in the last lines must stay the same.
    const int altint[] = {hori, verti, clientlinks, clientoben, clienthoehe};
    const double altreal[] = {vergroesserung, vergroesserungstandard, blatthoehe, relblattbreite};
    hori = verti = clientlinks = clientoben = 0;
    // The sheet height of 297 mm is spread over 12768 units, about 43 per millimetre, with no
    // offset or scroll. That makes a mouse position easy to derive from a sheet position.
    clienthoehe = 12768;
    vergroesserung = vergroesserungstandard = 1;
    blatthoehe = 297;
    relblattbreite = 1.4;
    // Converts a length in millimetres. For heights the result is taken from 12768 below, because
    // the sheet counts upwards and the window downwards.
    auto pixel = [](double mm) { return qint32(std::lround(mm * 12768 / 297)); };
    bodenindex->mitlegende = 5;
    bodenindex->initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    Verschiebefund v;
    const Blattobjektart& art = blattart(Blattart::Bodenindex);
    ASSERT_TRUE(art.findenfuerverschieben);
    // The box covers 150 to 270 mm across and 205 to 280 mm up. 145 is 5 mm left of it at a height
    // that would fit, so only the horizontal check can refuse.
    EXPECT_FALSE(art.findenfuerverschieben(0, 0, pixel(145), 12768 - pixel(240), false, v))
        << "left of the box";
    EXPECT_FALSE(art.findenfuerverschieben(0, 0, pixel(200), 12768 - pixel(285), false, v))
        << "above the box";
    // The point (260, 210) is inside, near the lower right corner.
    ASSERT_TRUE(art.findenfuerverschieben(0, 0, pixel(260), 12768 - pixel(210), false, v));
    EXPECT_DOUBLE_EQ(v.x, 150);
    // The found height is the lower edge, while the chart stores the upper one: 280 - 75 = 205.
    EXPECT_DOUBLE_EQ(v.y, 205);
    EXPECT_DOUBLE_EQ(v.breite, 120);
    EXPECT_DOUBLE_EQ(v.hoehe, 75);
    EXPECT_TRUE(v.millimeter);
    ASSERT_TRUE(v.verschieben);
    // The arguments are distances: 150 - 20 = 130 and 280 + 10 = 290. The upper edge moves along
    // with the lower one, so the height stays 75.
    v.verschieben(-20, 10);
    EXPECT_DOUBLE_EQ(bodenindex->links, 130);
    EXPECT_DOUBLE_EQ(bodenindex->oben, 290);
    EXPECT_DOUBLE_EQ(bodenindex->lhoehe, 75);
    // The box now covers 130 to 250 and 215 to 290 mm, so the point asked for lies inside it. That
    // it is not found is due to the switch alone.
    bodenindex->mitlegende = 6;
    EXPECT_FALSE(art.findenfuerverschieben(0, 0, pixel(200), 12768 - pixel(250), false, v)) << "hidden";

    hori = altint[0];
    verti = altint[1];
    clientlinks = altint[2];
    clientoben = altint[3];
    clienthoehe = altint[4];
    vergroesserung = altreal[0];
    vergroesserungstandard = altreal[1];
    blatthoehe = altreal[2];
    relblattbreite = altreal[3];
}

// ---------------------------------------------------------------------------
// Drawing

namespace
{

/// A text on the trace with the white box written just before it (if any).
struct Bildtext {
    // Position as the trace gives it, in device units; the angle is in degrees, 90 for text
    // written upwards.
    double x = 0, y = 0, winkel = 0;
    QString text;
    // The four edges are set only when this is true; otherwise they stay 0.
    bool kasten = false;
    double kx1 = 0, ky1 = 0, kx2 = 0, ky2 = 0;
    // The trace holds no text width, so the centre is taken from the white box. Without a box
    // there is only the starting point, which for left-aligned text is its left end.
    double mitte() const { return kasten ? (kx1 + kx2) / 2 : x; }
};

/// Sheet millimetres to device units of the trace (A3 at 1 mm = 1 mm).
double dev(double mm) { return mm / 297.0 * 12768.0; }

// Draws the chart into a text trace and takes that apart: malen() fills texte and fuellungen, and
// the tests compare them with positions worked out by xrf() and yqc(). A test that changes the
// chart has to call malen() again.
class BodenindexPruefungBild : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        // Set before the program starts, so the start finds a fresh folder and not the settings of
        // whoever runs the tests.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        LogTest::SetUp();
        // The chart is hidden after the start. Without this, there would be nothing to look at in
        // the trace.
        bodenindex->mitlegende = 5;
    }
    void TearDown() override
    {
        LogTest::TearDown();
        // Counted before the list is cleared, otherwise the check would always find 0. The
        // teardown runs in the reverse order of the setup, the program last.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        programmabbauen();
    }
    void malen()
    {
        // Fixes the sheet at 297 mm height and 1.4 times that in width, the geometry that dev()
        // assumes. It has to run before paint().
        bodenindex->initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
        // Several tests draw twice. The old lines and lists are dropped so that the second look
        // does not find anything from the first drawing.
        trace.clear();
        logtest::Textprotokoll p(trace);
        bodenindex->paint();
        texte.clear();
        fuellungen.clear();
        QStringList vorige;
        for (const QString& z : trace.lines()) {
            if (z.startsWith(QStringLiteral("fill ")))
                fuellungen << z;
            if (z.startsWith(QStringLiteral("text "))) {
                const QStringList f = z.split(u' ');
                Bildtext t;
                t.x = f[1].toDouble();
                t.y = f[2].toDouble();
                t.winkel = f[4].toDouble();
                // The text itself may contain blanks, so it is not taken from the split parts but
                // from the first quotation mark on. The length leaves out both marks: in a line of
                // 36 characters with the mark at 30 it is 36 - 30 - 2 = 4.
                const int a = int(z.indexOf(u'"'));
                t.text = z.mid(a + 1, z.size() - a - 2);
                // Only the line directly before the text counts. A white fill further back belongs
                // to another label and must not be taken for this one's box.
                if (!vorige.isEmpty() && vorige.last().startsWith(QStringLiteral("fill 255 255 255 5 "))) {
                    const QStringList k = vorige.last().split(u' ');
                    t.kasten = true;
                    // The corner coordinates begin at part 5 as x, y pairs. The first corner gives
                    // the left and lower edge, the second corner's y the upper edge and the third
                    // corner's x the right edge.
                    t.kx1 = k[5].toDouble();
                    t.ky1 = k[6].toDouble();
                    t.kx2 = k[9].toDouble();
                    t.ky2 = k[8].toDouble();
                }
                texte.push_back(t);
            }
            vorige << z;
        }
    }
    std::vector<Bildtext> alle(const QString& text) const
    {
        // Keeps the drawing order, and the same text may occur several times: "1" and "2" label
        // both axes.
        std::vector<Bildtext> r;
        for (const Bildtext& t : texte)
            if (t.text == text)
                r.push_back(t);
        return r;
    }
    /// The one text reading `text` (a failure when there is none or more).
    Bildtext einer(const QString& text) const
    {
        const auto r = alle(text);
        EXPECT_EQ(r.size(), 1u) << s(text);
        // An empty entry is returned after a failure, so the test carries on to its other checks
        // instead of reading from an empty list.
        return r.empty() ? Bildtext{} : r.front();
    }
    /// Inner diagram of the default box: x 168..264 mm, y 216.25..268.75 mm.
    static double xrf(double rf) { return dev(168 + rf * 96 / 8.001); }
    // The inner height is 75 mm less 15 % above and below, that is 52.5 mm. The range from 0.1 to
    // 100 has three decades, so each takes 17.5 mm: qc 10 lies at 216.25 + 2 * 17.5 = 251.25 mm.
    static double yqc(double qc) { return dev(216.25 + 17.5 * std::log10(qc / 0.1)); }

    // Texts in the order in which they were drawn, which the test of the names relies on.
    std::vector<Bildtext> texte;
    QStringList fuellungen;
};

} // namespace

// The qc axis is logarithmic (the decades equally apart, 2 at log 2 of a
// decade), the Rf axis linear; the labels stand at their values.
TEST_F(BodenindexPruefungBild, AxesLogarithmicInQcAndLinearInRf)
{
    malen();
    auto hoehe = [this](const char* t) {
        // qc labels stand left of the diagram
        for (const Bildtext& b : alle(QString::fromLatin1(t)))
            if (b.x < dev(168))
                return b.y;
        ADD_FAILURE() << "no qc label " << t;
        return 0.0;
    };
    // The checks use differences between labels, so the half line by which a label stands below
    // its value drops out. The tolerance of 3 units is about 0.07 mm.
    const double dekade = dev(17.5);
    EXPECT_NEAR(hoehe("10") - hoehe("1"), dekade, 3);
    EXPECT_NEAR(hoehe("100") - hoehe("10"), dekade, 3);
    EXPECT_NEAR(hoehe("1") - hoehe("0.1"), dekade, 3);
    // log10(2) is 0.301, which puts the 2 about 5.3 mm above the 1. On a linear axis it would lie
    // much closer to it.
    EXPECT_NEAR(hoehe("2") - hoehe("1"), dekade * std::log10(2.0), 3);
    EXPECT_NEAR(hoehe("50") - hoehe("10"), dekade * std::log10(5.0), 3);
    // Half a line below its value, right-aligned on a white box just left of the axis.
    const Bildtext zehn = [&] {
        for (const Bildtext& b : alle(QStringLiteral("10")))
            if (b.x < dev(168))
                return b;
        return Bildtext{};
    }();
    // Fatal, since the following checks read the edges of the box.
    ASSERT_TRUE(zehn.kasten);
    EXPECT_LT(zehn.y, yqc(10));
    EXPECT_GT(zehn.ky2, yqc(10) - 5) << "the box reaches up to the value's height";
    EXPECT_LT(zehn.kx2, dev(168) + 1);
    EXPECT_GT(zehn.kx2, dev(168) - dev(4));

    // The counterpart of hoehe: numbers such as 1 and 2 are on both axes, and here the one below
    // the diagram is meant.
    auto rflabel = [this](int rf) {
        // Rf labels stand below the diagram
        for (const Bildtext& b : alle(QString::number(rf)))
            if (b.y < dev(216.25))
                return b;
        ADD_FAILURE() << "no Rf label " << rf;
        return Bildtext{};
    };
    for (int rf = 0; rf <= 8; ++rf) {
        const Bildtext t = rflabel(rf);
        EXPECT_NEAR(t.mitte(), xrf(rf), dev(0.6)) << "Rf " << rf;
        EXPECT_LT(t.y, dev(216.25)) << "below the axis";
    }
    // The axis ends at the chart's largest Rf, 8, so there must be no label beyond it.
    EXPECT_TRUE(alle(QStringLiteral("9")).empty());
    const Bildtext drei = rflabel(3), sieben = rflabel(7);
    // Both labels are a single digit and equally wide, so their starting points are as far apart
    // as their centres. This allows a much closer tolerance than the check of the centres above.
    EXPECT_NEAR(sieben.x - drei.x, xrf(7) - xrf(3), 2);
}

// Headings and titles: the heading in the upper margin centred over the
// box, the Rf title below the Rf labels, the qc title written upwards left
// of the qc labels; an empty heading is left out.
TEST_F(BodenindexPruefungBild, HeadingAndAxisTitles)
{
    bodenindex->ueberschrift = QStringLiteral("Versuch Süd");
    bodenindex->sxachse = QStringLiteral("Rf-Achse");
    bodenindex->syachse = QStringLiteral("qc-Achse");
    malen();
    const Bildtext k = einer(QStringLiteral("Versuch Süd"));
    // The middle of the whole box, 150 + 120 / 2 = 210 mm, and not of the inner diagram, whose
    // margins differ left and right and whose middle is at 216.
    EXPECT_NEAR(k.mitte(), dev(210), dev(1));
    EXPECT_GT(k.y, dev(268.75));
    EXPECT_LT(k.y, dev(280));
    EXPECT_TRUE(k.kasten);
    // Centred at the middle of the Rf range: it starts a little left of it.
    const Bildtext x = einer(QStringLiteral("Rf-Achse"));
    EXPECT_LT(x.x, dev(168 + 48));
    EXPECT_GT(x.x, dev(168 + 48 - 6));
    // Compares with the label 4 because it stands at the middle of the axis, right above the
    // title. It occurs once, as the qc axis has no 4.
    EXPECT_LT(x.y, einer(QStringLiteral("4")).y);
    EXPECT_GT(x.y, dev(205));
    EXPECT_EQ(x.winkel, 0);
    // Upwards, centred at the geometric middle of the qc range (qc 3.16).
    const Bildtext y = einer(QStringLiteral("qc-Achse"));
    EXPECT_EQ(y.winkel, 90);
    // The middle of a logarithmic range is the root of the product of its ends: the root of 0.1 *
    // 100 is 3.16, which lies at 242.5 mm. The text runs upwards around this height and therefore
    // begins below it.
    EXPECT_LT(y.y, yqc(std::sqrt(10.0)));
    EXPECT_GT(y.y, yqc(std::sqrt(10.0)) - dev(6));
    EXPECT_LT(y.x, einer(QStringLiteral("0.1")).x) << "left of the qc labels";
    EXPECT_GT(y.x, dev(150));

    bodenindex->ueberschrift.clear();
    malen();
    // Anything horizontal above the diagram and longer than three characters would be a heading.
    // Shorter texts are let through so that an axis label near the top edge is not taken for one.
    for (const Bildtext& t : texte)
        EXPECT_FALSE(t.y > dev(268.75) && t.winkel == 0 && t.text.trimmed().size() > 3)
            << "a heading drawn: " << s(t.text);
}

// The background takes its colour; the polygons are filled in their
// colours from number 20 down to 1 (so 1 lies on top); a polygon of 2
// points is skipped; names stand at the centroids.
TEST_F(BodenindexPruefungBild, BackgroundPolygonFillsInOrderAndNamesAtCentroids)
{
    bodenindex->ro = 10;
    bodenindex->gr = 20;
    bodenindex->bl = 30;
    // Polygons 12 and 20 overlap in Rf 5 to 6 and lie over default polygons, so the order of the
    // fills decides what is seen.
    polygonsetzen(bodenindex->bodpoly[12], QStringLiteral("Zwölf"), {{5, 1}, {7, 1}, {7, 10}, {5, 10}}, 1,
                  {12, 12, 12});
    polygonsetzen(bodenindex->bodpoly[20], QStringLiteral("Zwanzig"), {{4, 2}, {6, 2}, {6, 20}, {4, 20}}, 1,
                  {20, 20, 20});
    // Two points have no area to fill. Its colour must be missing from the list below, and its
    // name from the texts.
    polygonsetzen(bodenindex->bodpoly[15], QStringLiteral("Strich"), {{1, 1}, {2, 2}}, 1, {15, 15, 15});
    malen();
    ASSERT_FALSE(fuellungen.isEmpty());
    EXPECT_TRUE(fuellungen[0].startsWith(QStringLiteral("fill 10 20 30 "))) << s(fuellungen[0]);
    const QStringList ersteecke = fuellungen[0].split(u' ');
    // The background begins at the lower left corner of the whole box, (150, 205), so it also
    // covers the margins where the labels stand.
    EXPECT_NEAR(ersteecke[5].toDouble(), dev(150), 2);
    EXPECT_NEAR(ersteecke[6].toDouble(), dev(205), 2);

    // The colours stand for the numbers 20, 12 and then 10 down to 1. This works because no two of
    // these polygons have the same colour.
    const std::vector<rcolor_ext> reihe = {{20, 20, 20},   {12, 12, 12},    {121, 95, 62},   {162, 95, 62},
                                           {193, 0, 255},  {155, 126, 254}, {104, 153, 253}, {209, 185, 43},
                                           {224, 175, 34}, {239, 160, 23},  {254, 138, 10},  {255, 255, 0}};
    std::vector<rcolor_ext> ist;
    for (const QString& z : fuellungen) {
        const QStringList f = z.split(u' ');
        const rcolor_ext c{quint8(f[1].toInt()), quint8(f[2].toInt()), quint8(f[3].toInt())};
        // White fills are the boxes behind the labels. They and the background are left out, so a
        // polygon used in this test must not have either colour.
        if (c == rcolor_ext{255, 255, 255} || c == rcolor_ext{10, 20, 30})
            continue;
        ist.push_back(c);
    }
    // The number is checked first and fatally, because the loop indexes both lists.
    ASSERT_EQ(ist.size(), reihe.size());
    for (size_t i = 0; i < reihe.size(); ++i)
        EXPECT_EQ(ist[i], reihe[i]) << "fill " << i;
    EXPECT_TRUE(alle(QStringLiteral("Strich")).empty());

    // Name of polygon 12 at its centroid (6, 5.5): centred there, half a line lower.
    const Bildtext z = einer(QStringLiteral("Zwölf"));
    // The centroid is computed from the values and not on the logarithmic scale: the middle of qc
    // 1 to 10 is 5.5 here, where the middle of the drawn area would be 3.16.
    EXPECT_NEAR(z.mitte(), xrf(6), dev(0.8));
    EXPECT_LT(z.y, yqc(5.5));
    EXPECT_GT(z.y, yqc(5.5) - dev(2));
    // The names come after all fills, from 20 down to 1.
    QStringList namen;
    // Picks three names that show the order; the axis labels between them are ignored.
    for (const Bildtext& t : texte)
        if (t.text == QStringLiteral("Zwanzig") || t.text == QStringLiteral("Zwölf") ||
            t.text == QStringLiteral("Kies"))
            namen << t.text;
    EXPECT_EQ(namen,
              (QStringList{QStringLiteral("Zwanzig"), QStringLiteral("Zwölf"), QStringLiteral("Kies")}));
}

// The density polygon is outlined in its colour, 0.4 mm wide, and only
// while the qc legend uses it; its label stands beside (0, 100) when that
// is a point of it, otherwise at its centroid.
TEST_F(BodenindexPruefungBild, DensityPolygonOutlineAndLabel)
{
    bodenindex->lagerungpolyfarbe = rcolor_ext{0, 0, 200};
    // 5 means that the qc legend uses the polygon; with 6, at the end of this test, both outline
    // and label must be gone.
    cptlegende->polygonverwenden = 5;
    malen();
    EXPECT_TRUE(trace.text().contains(QStringLiteral("pen 0 0 200 0.400")));
    // The default density polygon has (0, 100) as its last point, so this is the case with the
    // label beside that corner.
    Bildtext l = einer(QStringLiteral("Lagerungsdichte"));
    EXPECT_GT(l.x, dev(168)) << "right of (0, 100)";
    EXPECT_LT(l.x, dev(168) + dev(4));
    EXPECT_LT(l.y, yqc(100));
    EXPECT_GT(l.y, yqc(100) - dev(4));

    // The new shape lacks the point (0, 100), so the label has to move to the centroid, which for
    // this rectangle is (3, 15).
    polygonsetzen(bodenindex->lagerungpoly, {{2, 10}, {4, 10}, {4, 20}, {2, 20}});
    malen();
    l = einer(QStringLiteral("Lagerungsdichte"));
    EXPECT_NEAR(l.mitte(), xrf(3), dev(0.8)) << "centred at the centroid";
    EXPECT_LT(l.y, yqc(15));
    EXPECT_GT(l.y, yqc(15) - dev(2));
    // The outline runs along the polygon's lower edge (Rf 2..4 at qc 10).
    bool unterkante = false;
    // A pen line in the trace holds for the lines after it until the next pen. The flag follows
    // that, so an edge drawn in another colour at the same place does not count.
    bool imstift = false;
    for (const QString& z : trace.lines()) {
        if (z.startsWith(QStringLiteral("pen ")))
            imstift = z.startsWith(QStringLiteral("pen 0 0 200 "));
        else if (imstift && z.startsWith(QStringLiteral("line "))) {
            const QStringList f = z.split(u' ');
            // The line holds x and y of the start and then of the end. The ends are sorted by x,
            // because the direction in which the edge is drawn does not matter here.
            const double y1 = f[2].toDouble(), y2 = f[4].toDouble();
            const double x1 = std::min(f[1].toDouble(), f[3].toDouble()),
                         x2 = std::max(f[1].toDouble(), f[3].toDouble());
            unterkante = unterkante || (std::abs(y1 - yqc(10)) < 3 && std::abs(y2 - yqc(10)) < 3 &&
                                        std::abs(x1 - xrf(2)) < 3 && std::abs(x2 - xrf(4)) < 3);
        }
    }
    EXPECT_TRUE(unterkante);

    cptlegende->polygonverwenden = 6;
    malen();
    EXPECT_TRUE(alle(QStringLiteral("Lagerungsdichte")).empty());
    EXPECT_FALSE(trace.text().contains(QStringLiteral("pen 0 0 200 ")));
}

// Readings marked with "x" at (Rf, qc) of every CPT; each mark at its place.
TEST_F(BodenindexPruefungBild, ReadingsMarkedWhereTheyLie)
{
    // Slots 1 and 3 are filled and 2 is left out, so the drawing has to get past a number without
    // a CPT.
    ASSERT_TRUE(drucksondierung->cptanlegen(1));
    ASSERT_TRUE(drucksondierung->cptanlegen(3));
    drucksondierung->cptct = 3;
    cpt& c1 = *drucksondierung->slot(1);
    // Readings are counted from 1, so the single reading stands at index 1.
    c1.anzwerte = 1;
    c1.tiefe[1] = 1;
    c1.druck[1] = 10;
    c1.reib[1] = 0.4f; // Rf 4
    cpt& c3 = *drucksondierung->slot(3);
    c3.anzwerte = 2;
    c3.tiefe[1] = 1;
    c3.druck[1] = 1;
    c3.reib[1] = 0.06f; // Rf 6
    c3.tiefe[2] = 2;
    // qc 0 has no place on a logarithmic axis. The reading has to be left out, which is why three
    // readings are expected to give two marks.
    c3.druck[2] = 0;
    c3.reib[2] = 0.06f;
    bodenindex->treffereinzeichnen = 5;
    malen();
    auto x = alle(QStringLiteral("x"));
    ASSERT_EQ(x.size(), 2u);
    // Sorted from left to right, so the test does not depend on the order in which the CPTs are
    // drawn: Rf 4 comes first, Rf 6 second.
    std::sort(x.begin(), x.end(), [](const Bildtext& a, const Bildtext& b) { return a.x < b.x; });
    // An assumed width for the letter. The trace gives where the mark starts, and half the width
    // is added to come to its middle, with the whole width as tolerance.
    const double breite = dev(0.8);
    EXPECT_NEAR(x[0].x + breite / 2, xrf(4), breite) << "Rf 4";
    EXPECT_LT(x[0].y, yqc(10));
    EXPECT_GT(x[0].y, yqc(10) - dev(2));
    EXPECT_NEAR(x[1].x + breite / 2, xrf(6), breite) << "Rf 6";
    // This mark lies a whole decade, 17.5 mm, below the other one, so two marks with exchanged qc
    // would not pass.
    EXPECT_LT(x[1].y, yqc(1));
    EXPECT_GT(x[1].y, yqc(1) - dev(2));
}
