// The soil identification chart and the qc and Rf legends of the CPTs as a
// user reaches them in the running program: through the legend chooser
// (2002) with test responders, the unsaved-data query, the move tool's
// slots and the document round trip.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "cpt/cptzeichnen.h"
#include "cpt/drucksondierung.h"
#include "dialogs/diajobu.h"
#include "legends/bodenindex.h"
#include "legends/cptlegende.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sheet/blattobjekte.h"

#include "tests/support/buildersteuerung.h"
#include "tests/support/goldentrace.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{

using antwort::imDialog;

// Runs each test against the fully started program, so the tests work on the same global objects
// (chart, legends, view variables) that the commands use. Dialogs are answered by responders
// queued beforehand; a test queues them first and then runs the command or method that opens the
// dialogs.
class Bodenindexbefehle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder is set before the start, so that whatever the start-up reads from the
        // configuration comes from a fresh test folder.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
    }
    void TearDown() override
    {
        // The count is taken before the queue is cleared, as clearing would hide a dialog that
        // never opened. Clearing then keeps a leftover responder from answering a dialog of the
        // next test.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
};

// Gives the number of the control with this caption, 0 if there is none. The dialog's id for it is
// this number plus 100, which is why the callers add 100 before they click or type.
int control(const QString& text) { return buildersteuerungohneblanks(text); }

/// Clicks the control with this caption after an optional action.
void knopf(const QString& text, std::function<void(platform::TemplateDialog&)> vorher = {})
{
    // This only queues the answer; it runs when the dialog opens, after knopf has returned, so the
    // caption and the action are captured by value. The calls must stand in the order in which the
    // dialogs open.
    imDialog([text, vorher](platform::TemplateDialog& d) {
        if (vorher)
            vorher(d);
        ASSERT_NE(control(text), 0) << text.toStdString();
        EXPECT_TRUE(d.click(100 + control(text))) << text.toStdString();
        // The click has to end the dialog, so knopf suits closing buttons. Switches that leave the
        // dialog open are clicked with d.click in the action that runs before.
        EXPECT_TRUE(d.isEnded()) << text.toStdString() << " " << control(text);
    });
}

/// Types into the n-th control after the one with this caption.
void tippen(platform::TemplateDialog& d, const QString& text, int n, const QString& wert)
{
    ASSERT_NE(control(text), 0) << text.toStdString();
    // Counts on from the caption's own number: with the caption as control 7 and n = 1 the text
    // goes to id 108, the field right behind its label.
    d.typeText(100 + control(text) + n, wert);
}

/// The chooser's buttons: 4 the qc legend, 5 the Rf legend, 6 the chart.
void legende(int n)
{
    // Button n has the id 101 + n, so legende(4) clicks 105. This too is only queued and takes
    // effect when command 2002 opens the chooser.
    imDialog([n](platform::TemplateDialog& d) { d.click(101 + n); });
}

} // namespace

TEST_F(Bodenindexbefehle, StartUpAttachesTheChartAndTheLegends)
{
    ASSERT_TRUE(bodenindex && cptlegende && rflegende);
    // The CPT evaluation now classifies through the chart.
    cpt c;
    // Passed in as 0, so the 1 expected below must have been set by the call.
    int nr = 0;
    EXPECT_FLOAT_EQ(bodenindexdienste().getalpha_es(c, nr, 50, 0.15f), 6.0f);
    EXPECT_EQ(nr, 1);
    EXPECT_EQ(bodenindexdienste().polygonverwenden(), 5);
    rcolor_ext f;
    EXPECT_TRUE(cptklassenfarbe(Cptfarbgebung::Reibungsverhaeltnis, 0.3, 1.0, f));
    EXPECT_EQ(f, (rcolor_ext{255, 255, 0}));
    EXPECT_FALSE(cptfarbig(Cptfarbgebung::Spitzenwiderstand));
    const Cptlegendeneinstellungen& e = cptlegendeneinstellungen();
    EXPECT_TRUE(e.cptlegendeladen && e.cptlegendespeichern && e.rflegendeladen && e.rflegendespeichern);
    // The start must have registered a find function for the move tool with each of the three
    // sheet kinds; ClicksAndTheMoveToolFindTheBoxes calls two of them.
    for (Blattart a : {Blattart::Cptlegende, Blattart::Rflegende, Blattart::Bodenindex})
        EXPECT_TRUE(blattart(a).findenfuerverschieben);
}

TEST_F(Bodenindexbefehle, TheCptDrawingAsksTheLegendsAndTheChart)
{
    const Cptlegendendienste& d = cptlegendendienste();
    struct Fall {
        const char* name;
        quint8* schalter;         // the switch that turns the colouring on (5) or off (6)
        const Cptfarblegende* f;  // the drawing's entry
    };
    // The two legends have a colouring switch of their own, cptfarbig, beside mitlegende, which
    // shows the box. For the chart, showing and colouring hang on the same switch, mitlegende.
    for (const Fall& fall : {Fall{"qc", &cptlegende->cptfarbig, &d.qclegende},
                             Fall{"Rf", &rflegende->cptfarbig, &d.rflegende},
                             Fall{"chart", &bodenindex->mitlegende, &d.bodenindex}}) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(fall.f->mymitlegende && fall.f->paintfarbflaeche);
        *fall.schalter = 5;
        EXPECT_TRUE(fall.f->mymitlegende());
        *fall.schalter = 6;
        EXPECT_FALSE(fall.f->mymitlegende());
    }
    // The name is changed after the start-up, so the service has to read the live chart and not a
    // copy made when it was attached.
    bodenindex->bodpoly[3].bodname = QStringLiteral("Feinsand");
    EXPECT_EQ(d.getbodpolyname(3), QStringLiteral("Feinsand"));
    EXPECT_DOUBLE_EQ(d.getbodpolyalpha(3), bodenindex->getbodpolyalpha(3));
}

TEST_F(Bodenindexbefehle, ChartDialogShowsTheChartAndMarksItUnsaved)
{
    // Switched on first, so that the 6 found at the end can only come from showing the chart.
    rflegende->cptfarbig = 5;
    rflegende->mitlegende = 5;
    legende(6);
    knopf(QStringLiteral("&OK      "), [](platform::TemplateDialog& d) {
        d.click(100 + control(QStringLiteral("&darstellen + Drucksondierung einfärben")));
        // With the minimum at 0, a maximum of -2 is not above it, so 0 + 0.1 = 0.1 is stored.
        tippen(d, QStringLiteral("max Rf [-]:"), 1, QStringLiteral("-2"));
        tippen(d, QStringLiteral("Schriftgröße Achsen [mm]:"), 1, QStringLiteral("9"));
    });
    // Nothing may count as unsaved before the command; otherwise the last checks would not show
    // that the dialog's changes caused it.
    ASSERT_TRUE(allesgesichert());
    befehlausfuehren(2002);
    EXPECT_EQ(bodenindex->mitlegende, 5);
    EXPECT_DOUBLE_EQ(bodenindex->maxreib, 0.1) << "a maximum not above the minimum becomes minimum + 0.1";
    EXPECT_DOUBLE_EQ(bodenindex->maghoeheachsen, 50);
    EXPECT_FALSE(bodenindex->issave());
    EXPECT_FALSE(allesgesichert()) << "the unsaved-data query asks the chart";
    EXPECT_EQ(rflegende->cptfarbig, 6) << "showing the chart switches the Rf colouring off";
}

TEST_F(Bodenindexbefehle, ChartDialogCancelRestoresPolygonsEditedMeanwhile)
{
    // The answers follow the dialogs as they open: chooser, chart dialog, polygon overview, editor
    // of polygon 1, then the overview and the chart dialog once more as the inner ones close.
    legende(6);
    knopf(QStringLiteral("&Polygone "), [](platform::TemplateDialog& d) {
        d.click(100 + control(QStringLiteral("&darstellen + Drucksondierung einfärben")));
    });
    knopf(QStringLiteral("Kies"));
    // The polygon editor: a new name and a qc of 0 (stored as the minimum).
    knopf(QStringLiteral("&fertig  "), [](platform::TemplateDialog& d) {
        tippen(d, QStringLiteral("Name:"), 1, QStringLiteral("Grobkies"));
        // The control captioned 1 is the row number of the first point; the second control behind
        // it holds the point's y value, the qc, read back below with getywert(1).
        tippen(d, QStringLiteral("1"), 2, QStringLiteral("0"));
    });
    knopf(QStringLiteral("&OK      "), [](platform::TemplateDialog&) {
        // The edits are already in the global chart while the chart dialog is still open.
        // Cancelling that dialog therefore has to put the former polygons back, not merely drop
        // its own fields.
        EXPECT_EQ(bodenindex->bodpoly[1].bodname, QStringLiteral("Grobkies"));
        EXPECT_DOUBLE_EQ(bodenindex->bodpoly[1].apyr.getywert(1), 0.1);
    });
    knopf(QStringLiteral("&Abbruch  "));
    befehlausfuehren(2002);
    EXPECT_EQ(bodenindex->bodpoly[1].bodname, QStringLiteral("Kies"));
    EXPECT_DOUBLE_EQ(bodenindex->bodpoly[1].apyr.getywert(1), 8);
    EXPECT_EQ(bodenindex->mitlegende, 6);
    EXPECT_TRUE(bodenindex->issave());
}

TEST_F(Bodenindexbefehle, PolygonEditorPagesAndReportsAShortPolygon)
{
    // A reference into the chart, so the count read at the end is that of the live polygon. The 20
    // points make up the whole polygon, as the caption of the count button further down shows.
    tschraff& p = bodenindex->bodpoly[11].apyr;
    for (int i = 1; i <= 20; ++i)
        p.add(i, i);
    imDialog([](platform::TemplateDialog& d) {
        EXPECT_NE(control(QStringLiteral("1")), 0);
        EXPECT_NE(control(QStringLiteral("15")), 0);
        EXPECT_EQ(control(QStringLiteral("16")), 0);
        d.click(100 + control(QStringLiteral("&vor     ")));
    });
    imDialog([](platform::TemplateDialog& d) {
        // A page holds 15 rows, and the last page is filled up instead of starting at 16: 20 - 15
        // + 1 = 6, so it shows the points 6 to 20.
        EXPECT_EQ(control(QStringLiteral("5")), 0);
        EXPECT_NE(control(QStringLiteral("6")), 0);
        EXPECT_NE(control(QStringLiteral("20")), 0);
        d.click(100 + control(QStringLiteral("20 Punkte ändern")));
    });
    // The point count becomes 2.
    imDialog([](platform::TemplateDialog& d) {
        d.typeText(102, QStringLiteral("2"));
        d.click(103);
    });
    // Cancelling here does not take back the new point count: the polygon keeps 2 points, the
    // chart counts as unsaved, and the message about the short polygon still comes.
    knopf(QStringLiteral("&Abbruch "));
    QString meldung;
    platform::queueResponder([&meldung](platform::ModalRequest& r) {
        meldung = r.text;
        return 1;
    });
    bodenindex->vonhand(11);
    EXPECT_EQ(p.getanz(), 2);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Polygon besitzt nur 2 Aufpunkte !")))
        << meldung.toStdString();
    EXPECT_FALSE(bodenindex->issave());
}

TEST_F(Bodenindexbefehle, QcClassDialogSortsAndClampsBounds)
{
    legende(4);
    knopf(QStringLiteral("&Werte      "), [](platform::TemplateDialog& d) {
        d.click(100 + control(QStringLiteral("Spitzenwiderstand qc-Legende &darstellen")));
    });
    knopf(QStringLiteral("&OK      "), [](platform::TemplateDialog& d) {
        // Pairs of the bound shown, by which the field is found, and the text typed over it. The
        // rows then sort as 1 (from -3, formerly 25), 5 (formerly 8), 10 (formerly 3), 20
        // (formerly 15) and 999 (from 1000, formerly 300), and the texts move with their bounds:
        // "dicht" of the 25 row ends up in row 1.
        const char* grenzen[][2] = {
            {"3.00", "10"}, {"8.00", "5"}, {"15.00", "20"}, {"25.00", "-3"}, {"300.00", "1000"}};
        for (const auto& [alt, neu] : grenzen) {
            ASSERT_NE(control(QString::fromUtf8(alt)), 0) << alt;
            d.typeText(100 + control(QString::fromUtf8(alt)), QString::fromUtf8(neu));
        }
    });
    knopf(QStringLiteral("&OK        "));
    befehlausfuehren(2002);
    // Rows sorted by bound with their texts and consistency entries.
    const auto& k = cptlegende->cptfarbe;
    EXPECT_EQ(cptlegende->mitlegende, 5);
    EXPECT_DOUBLE_EQ(k[1].cptbis1, 1.0) << "a negative bound becomes 1";
    EXPECT_EQ(k[1].cpttxtleg1, QStringLiteral("dicht"));
    EXPECT_EQ(k[1].cpttxtleg2, QStringLiteral("halbfest"));
    EXPECT_DOUBLE_EQ(k[2].cptbis1, 5.0);
    EXPECT_EQ(k[2].cpttxtleg1, QStringLiteral("locker"));
    EXPECT_DOUBLE_EQ(k[3].cptbis1, 10.0);
    EXPECT_EQ(k[3].cpttxtleg1, QStringLiteral("sehr locker"));
    EXPECT_DOUBLE_EQ(k[4].cptbis1, 20.0);
    EXPECT_DOUBLE_EQ(k[5].cptbis1, 999.0) << "above 998.9999 becomes 999 and hides the row";
    EXPECT_EQ(k[5].cpttxtleg1, QStringLiteral("sehr dicht"));
    EXPECT_FALSE(allesgesichert());
}

TEST_F(Bodenindexbefehle, LegendDialogCancelRestoresClassesAndClampsTheBox)
{
    // A copy, not a reference, since the class dialog changes the live classes that are compared
    // with it later.
    const auto vorher = cptlegende->cptfarbe;
    legende(4);
    knopf(QStringLiteral("&Werte      "), [](platform::TemplateDialog& d) {
        d.click(100 + control(QStringLiteral("Spitzenwiderstand qc-Legende &darstellen")));
    });
    knopf(QStringLiteral("&OK      "), [](platform::TemplateDialog& d) {
        // The class dialog itself is closed with OK, so the 77 is accepted there; it is the cancel
        // of the outer legend dialog that must undo it together with the display switch.
        d.typeText(100 + control(QStringLiteral("3.00")), QStringLiteral("77"));
    });
    knopf(QStringLiteral("&Abbruch   "));
    befehlausfuehren(2002);
    EXPECT_EQ(cptlegende->cptfarbe, vorher);
    EXPECT_EQ(cptlegende->mitlegende, 6);

    legende(5);
    knopf(QStringLiteral("&OK        "), [](platform::TemplateDialog& d) {
        d.click(100 + control(QStringLiteral("Rf-Legende &darstellen")));
        tippen(d, QStringLiteral("oben:"), 1, QStringLiteral("5000"));
        tippen(d, QStringLiteral("Schriftgröße Rest [mm]:"), 1, QStringLiteral("0.5"));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(rflegende->mitlegende, 5);
    EXPECT_DOUBLE_EQ(rflegende->oben, rflegende->hoeheinmm) << "oben stops at the sheet height";
    EXPECT_DOUBLE_EQ(rflegende->maghoeherest, 10);
}

TEST_F(Bodenindexbefehle, RfClassDialogSwitchesTheChartOff)
{
    // The other direction of ChartDialogShowsTheChartAndMarksItUnsaved: the chart and the Rf
    // colouring exclude each other, and whichever is switched on last through its dialog turns the
    // other off.
    bodenindex->mitlegende = 5;
    legende(5);
    knopf(QStringLiteral("&Werte      "), [](platform::TemplateDialog& d) {
        d.click(100 + control(QStringLiteral("Rf-Legende &darstellen")));
    });
    knopf(QStringLiteral("&OK      "), [](platform::TemplateDialog& d) {
        d.click(100 + control(QStringLiteral("Reibungsverhältnis Rf &farbig")));
    });
    knopf(QStringLiteral("&OK        "));
    befehlausfuehren(2002);
    EXPECT_EQ(rflegende->cptfarbig, 5);
    EXPECT_EQ(bodenindex->mitlegende, 6);
}

TEST_F(Bodenindexbefehle, DocumentRoundTrip)
{
    bodenindex->mitlegende = 5;
    bodenindex->bodpoly[3].bodname = QStringLiteral("Feinsand");
    // The polygon starts with 6 points, so 7 are written. The count stays 7 after reading only if
    // the read replaces the points in memory; adding to them would give 14.
    bodenindex->lagerungpoly.add(0.5, 50);
    cptlegende->mitlegende = 5;
    cptlegende->cptfarbe[2].cpttxtleg2 = QStringLiteral("weich bis steif");
    rflegende->cptfarbig = 5;
    rflegende->links = 123.5;
    const QByteArray einmal = dokumentbytes();
    // Changed after writing, so that the values checked below must come from the file and not from
    // what was left in memory.
    bodenindex->bodpoly[3].bodname = QStringLiteral("anders");
    cptlegende->cptfarbe[2].cpttxtleg2.clear();
    rflegende->links = 1;
    ASSERT_EQ(dokumentauslesen(einmal, QStringLiteral("a.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(bodenindex->bodpoly[3].bodname, QStringLiteral("Feinsand"));
    EXPECT_EQ(bodenindex->lagerungpoly.getanz(), 7);
    EXPECT_EQ(cptlegende->cptfarbe[2].cpttxtleg2, QStringLiteral("weich bis steif"));
    EXPECT_DOUBLE_EQ(rflegende->links, 123.5);
    EXPECT_TRUE(dokumentbytes() == einmal);
    EXPECT_TRUE(allesgesichert());
}

TEST_F(Bodenindexbefehle, ClicksAndTheMoveToolFindTheBoxes)
{
    // A view in which a client pixel is a device unit and the sheet is A3.
    const int altint[] = {hori, verti, clientlinks, clientoben, clienthoehe};
    const double altreal[] = {vergroesserung, vergroesserungstandard, blatthoehe, relblattbreite};
    hori = verti = clientlinks = clientoben = 0;
    clienthoehe = 12768;
    vergroesserung = vergroesserungstandard = 1;
    blatthoehe = 297;
    relblattbreite = 1.4;
    // The sheet's 297 mm fill 12768 pixels, about 43 to a millimetre. Client y runs downwards, so
    // 12768 - pixel(250) is a point 250 mm above the lower edge.
    auto pixel = [](double mm) { return qint32(mm * 12768 / 297); };
    for (tlegendenrechteck* o :
         std::initializer_list<tlegendenrechteck*>{bodenindex, cptlegende, rflegende}) {
        // A hidden legend is not found by a click, so each is switched on before its box is looked
        // for.
        o->mitlegende = 5;
        o->initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    }
    // The chart's box: 150..270 mm across, 205..280 mm up.
    EXPECT_FALSE(bodenindex->finden(pixel(140), 12768 - pixel(250))) << "left of the box";
    platform::keyState().set(platform::VK_LSHIFT, true);
    // No answer is queued for this click, as it must not open a dialog. The one queued next is for
    // the class dialog of the qc legend.
    EXPECT_TRUE(bodenindex->finden(pixel(200), 12768 - pixel(250))) << "Shift: nothing to set, no dialog";
    knopf(QStringLiteral("&Abbruch "));
    EXPECT_TRUE(cptlegende->finden(pixel(50), 12768 - pixel(20))) << "Shift: the class dialog";
    // The key state is shared and stays set until it is released here; with Shift still down the
    // next click would not open the chart dialog.
    platform::keyState().set(platform::VK_LSHIFT, false);
    knopf(QStringLiteral("&Abbruch  "));
    EXPECT_TRUE(bodenindex->finden(pixel(200), 12768 - pixel(250))) << "the chart dialog";

    // The move tool takes the qc legend by its box and moves it.
    Verschiebefund v;
    ASSERT_TRUE(
        blattart(Blattart::Cptlegende).findenfuerverschieben(0, 0, pixel(50), 12768 - pixel(20), false, v));
    EXPECT_DOUBLE_EQ(v.x, 30);
    // v.y lies 80 below oben: 45 - 80 = -35. That 45 is the value of oben follows from the move
    // below, which takes it to 50.
    EXPECT_DOUBLE_EQ(v.y, 45 - 80);
    EXPECT_TRUE(v.millimeter);
    // Takes distances, not a target: links goes from 30 to 30 + 10 = 40 and oben from 45 to 45 + 5
    // = 50.
    v.verschieben(10, 5);
    EXPECT_DOUBLE_EQ(cptlegende->links, 40);
    EXPECT_DOUBLE_EQ(cptlegende->oben, 50);
    rflegende->mitlegende = 6;
    EXPECT_FALSE(
        blattart(Blattart::Rflegende).findenfuerverschieben(0, 0, pixel(100), 12768 - pixel(20), false, v))
        << "a hidden legend is not found";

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

TEST_F(Bodenindexbefehle, AForeignBlockWhereALegendBelongsIsAReadErrorWithItsLine)
{
    // Before, the legend was switched off and the reader went on inside the
    // foreign block; now the file is refused at that line and the document
    // stays as it was.
    cptlegende->ueberschrift = QStringLiteral("vorher");
    QByteArray datei = dokumentbytes();
    // The umlaut is written as the single byte 0xFC because the search runs over the document's
    // raw bytes; in UTF-8 it would be two bytes and not be found.
    const QByteArray kennung = "CPT-Legende f\xfcr DS-Datei";
    const qsizetype pos = datei.indexOf(kennung);
    ASSERT_GT(pos, 0);
    const int zeile = int(datei.left(pos).count('\n')) + 1;
    datei.replace(pos, kennung.size(), "LRS-Legende f\xfcr QUOR-Datei");
    // Differs from the "vorher" in the file, so a read that had taken over the heading before
    // failing would show.
    cptlegende->ueberschrift = QStringLiteral("geändert");
    const Leseergebnis e = dokumentauslesen(datei, QStringLiteral("a.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Fehler);
    EXPECT_EQ(e.fehlerzeile, zeile);
    EXPECT_TRUE(e.fehler.contains(QStringLiteral("LRS-Legende"))) << e.fehler.toStdString();
    EXPECT_EQ(cptlegende->ueberschrift, QStringLiteral("geändert"));
}

TEST_F(Bodenindexbefehle, PolygonFilesThroughTheOverview)
{
    const QString ordner = platform::newTestFolder();
    const QString idx = ordner + QStringLiteral("/alle.idx");
    const QString fremd = ordner + QStringLiteral("/einzel.idx");
    {
        QFile f(fremd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("QUOR Kennung Einzel Poly\r\nKies\r\n255 255 0\r\n0\t1.0\t\r\n");
    }
    // Answers the file dialog that a click on save or load opens, by entering the name as the
    // user's selection. It must be queued right behind the knopf that causes it.
    auto datei = [](const QString& name) {
        platform::queueResponder([name](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{name};
            return 1;
        });
    };
    QString meldung;
    // Saved, then polygon 1 renamed by hand, then the file loaded back; a
    // file of one polygon is refused.
    knopf(QStringLiteral("&speichern"));
    datei(idx);
    // The rename runs when the overview opens again after saving, just before the load button is
    // clicked, so the file still holds "Kies".
    knopf(QStringLiteral("&laden    "),
          [](platform::TemplateDialog&) { bodenindex->bodpoly[1].bodname = QStringLiteral("x"); });
    datei(idx);
    knopf(QStringLiteral("&laden    "), [](platform::TemplateDialog&) {
        EXPECT_EQ(bodenindex->bodpoly[1].bodname, QStringLiteral("Kies"));
        // Set by hand, so that issave() at the end tells about the refused file alone and not
        // about the load before it.
        bodenindex->gesichert = true;
    });
    datei(fremd);
    platform::queueResponder([&meldung](platform::ModalRequest& r) {
        meldung = r.text;
        return 1;
    });
    knopf(QStringLiteral("&OK      "));
    bodenindex->polyaendern();
    EXPECT_TRUE(meldung.contains(QStringLiteral("Datei ungeeignet !"))) << meldung.toStdString();
    EXPECT_TRUE(bodenindex->issave()) << "a refused file changes nothing";
    EXPECT_TRUE(QFile::exists(idx));
}

// The demo's CPT with the qc legend's colouring on: the legend's class
// colours fill the qc diagram, and only while the colouring is on.
TEST(CptFaerbung, TheQcLegendColoursTheDemoCpt)
{
    // Without the fixture, as the program has to start with the demo document; the test therefore
    // sets the folder and shuts the program down itself.
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    ASSERT_FALSE(keindokument);
    ASSERT_EQ(cptlegende->cptfarbig, 5);
    QStringList farben;
    for (const rcptklasse& k : cptlegende->cptfarbe)
        for (const rcolor_ext& f : {k.rcol1, k.rcol2})
            if (f != rcolor_ext{255, 255, 255})
                farben << QStringLiteral("fill %1 %2 %3 ").arg(f.r).arg(f.g).arg(f.b);
    ASSERT_FALSE(farben.isEmpty());
    // Takes a fresh trace at each call, so a changed switch shows. A line counts once for each
    // listed colour it matches, and a colour listed twice counts twice, so the results are meant
    // for comparison with each other only.
    auto klassenflaechen = [&farben] {
        int n = 0;
        for (const QString& zeile : szenentrace().split(u'\n'))
            for (const QString& f : farben)
                if (zeile.startsWith(f))
                    ++n;
        return n;
    };
    const int an = klassenflaechen();
    cptlegende->cptfarbig = 6;
    const int aus = klassenflaechen();
    // The legend box shows its colours either way; the bands come on top.
    EXPECT_GT(an, aus);
    programmabbauen();
}
