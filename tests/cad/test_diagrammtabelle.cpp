// Diagrams and tables of the free drawing: the golden trace and the text
// form of a drawing with every diagram form and table layout, the drawing's
// edge cases, and the dialogs and the values form answered by responders
// (value pairs pasted from the clipboard, column exchange, cancel).
#include "base/globale.h"
#include "cad/diagramm.h"
#include "cad/tabellecadwerte.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textroutinen.h"
#include "platform/clipboard.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/cad/cadtest.h"
#include "tests/support/dialogantworten.h"

#include <QTemporaryDir>

using namespace cadtest;

namespace
{

tucollecmesswert diagramm(qint32 form, double links, double oben)
{
    tucollecmesswert d;
    d.a.artdesdiagramms = form;
    d.myname = QStringLiteral("Form ") + QString::number(form);
    d.links = links;
    d.oben = oben;
    d.breite = 30;
    d.tiefe = 30;
    return d;
}

/// Every diagram form and table layout, side by side.
void diagrammeundtabellen(TObjektliste& liste)
{
    // Bars on a linear axis from -10 to 10, with value labels; one bar
    // lies above the frame and ends the bars after it.
    tucollecmesswert balken = diagramm(1, 10, 190);
    balken.min_xmesswert = -10;
    balken.max_xmesswert = 10;
    balken.d_xmesswert = 2.5;
    balken.a.mitmesswerten = 5;
    balken.anzwerte = 5;
    balken.mwy = {0, 2, 8, 15, -1, 20};
    balken.mwx = {0, -5, 4, 9.5, 3, 7};
    liste.adddiagrammmit(balken);
    // Bars on a logarithmic axis 0.01 .. 1000.
    tucollecmesswert logbalken = diagramm(1, 60, 190);
    logbalken.a.logarithmisch = 1;
    logbalken.max_xmesswert = 1000;
    logbalken.anzwerte = 3;
    logbalken.mwy = {0, 5, 10, 25};
    logbalken.mwx = {0, 0.5, 40, 900};
    liste.adddiagrammmit(logbalken);
    // A line of values leaving the frame, written as stored: tiefe -30.
    tucollecmesswert linie = diagramm(2, 110, 160);
    linie.tiefe = -30;
    linie.a.booltiefe = 6;
    linie.dtiefe = 3;
    linie.anzwerte = 4;
    linie.mwy = {0, 0, 10, 20, 29};
    linie.mwx = {0, 5, 25, 12, 18};
    liste.adddiagrammmit(linie);
    // x-y line and x-y line with its regression line.
    for (qint32 form : {3, 4}) {
        tucollecmesswert xy = diagramm(form, form == 3 ? 10 : 60, 120);
        xy.max_xmesswert = 4;
        xy.d_xmesswert = 1;
        xy.max_ymesswert = 8;
        xy.d_ymesswert = 2;
        xy.anzwerte = 4;
        xy.mwx = {0, 1, 2, 3, 3.5};
        xy.mwy = {0, 2, 4.5, 5.5, 7.5};
        xy.ymessname = QStringLiteral("y [kN]");
        liste.adddiagrammmit(xy);
    }
    // Tables: equal rows with a title; rows at their depths (a thin second
    // row) without depth column, second headings and title.
    tucollectabelle gleich;
    gleich.myname = QStringLiteral("Kornverteilung");
    gleich.xleg = 110;
    gleich.yleg = 110;
    gleich.anzspalten = 4;
    gleich.a.zeiligkeit = 3;
    gleich.tabzeile[2].wert[1] = QStringLiteral("ein langer Text");
    liste.addtabellemit(gleich);
    tucollectabelle tief;
    tief.myname = QString();
    tief.xleg = 10;
    tief.yleg = 60;
    tief.a.tiefenorientiert = 5;
    tief.a.mittiefen = 6;
    tief.a.stellen = 0;
    tief.tabzeile[1].tiefe = 1;
    tief.tabzeile[2].tiefe = 1.2;
    tief.tabzeile[3].tiefe = 4;
    for (QString& s : tief.tabuberschrift2)
        s.clear();
    liste.addtabellemit(tief);
}

class Diagrammtabelle : public CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        pspace(0.05, 0.95, 0.05, 0.95);
        map(0, 200, 0, 200);
        trace.clear();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        CadTest::TearDown();
    }
    QString zeichne(tobjekt_mincad& o)
    {
        trace.clear();
        o.zeichne(1, 1, 1);
        return trace.text();
    }
    QString zeichne(const tucollecmesswert& d)
    {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_diagramm_);
        *o.diagramm = d;
        return zeichne(o);
    }
};

} // namespace

// --- Drawing and text form ------------------------------------------------------------

TEST_F(Diagrammtabelle, GoldenTraceAndTextFormOfEveryDiagramFormAndTableLayout)
{
    TObjektliste liste;
    diagrammeundtabellen(liste);
    trace.clear();
    for (qint32 i = 0; i < liste.count(); ++i)
        liste.get(i)->zeichne(1, 1, 1);
    expectGolden(QStringLiteral("diagramme_tabellen.trace"), trace.text());
    // The kernel is left as the drawing found it.
    EXPECT_EQ(strichart, 0);
    EXPECT_EQ(holectrori(), 0);
    EXPECT_TRUE(rechteckclipping);
    EXPECT_EQ(aktstiftnr, 1);

    // The text form after drawing (the depth diagram stored its normalised
    // frame, the tables their sizes) reads back to the same bytes.
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt")), b = dir.filePath(QStringLiteral("b.txt"));
    const QByteArray erst = zeichnungsbytes(liste, a);
    QFile fixture(datenpfad(QStringLiteral("diagramme_tabellen.txt")));
    if (qEnvironmentVariableIsSet("QUOR_UPDATE_GOLDENS")) {
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fixture.write(erst);
        fixture.close();
    }
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(fixture.readAll(), erst);
    TObjektliste gelesen;
    TextFileReader f;
    ASSERT_TRUE(f.open(datenpfad(QStringLiteral("diagramme_tabellen.txt"))));
    ASSERT_TRUE(lieszeichnung(f, gelesen)) << f.errorString().toStdString();
    EXPECT_EQ(zeichnungsbytes(gelesen, b), erst);
    // What was read draws the same picture.
    const QString bild = trace.text();
    trace.clear();
    for (qint32 i = 0; i < gelesen.count(); ++i)
        gelesen.get(i)->zeichne(1, 1, 1);
    const QStringList neu = trace.lines(), alt = bild.split(QLatin1Char('\n'));
    qsizetype i = 0;
    while (i < neu.size() && i < alt.size() && neu[i] == alt[i])
        ++i;
    EXPECT_EQ(trace.text(), bild) << "first difference at line " << i + 1 << ": "
                                  << neu.value(i).toStdString() << " / " << alt.value(i).toStdString();
}

// The y name follows the values; a block of an older writer without it
// reads with the default name, and the next object still reads.
TEST_F(Diagrammtabelle, YNameIsStoredAndOlderBlocksWithoutItStillRead)
{
    TObjektliste liste;
    tucollecmesswert xy = diagramm(3, 10, 100);
    xy.ymessname = QStringLiteral("Setzung [cm]");
    liste.adddiagrammmit(xy);
    liste.addtabellemit(tucollectabelle());
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("a.txt"));
    QByteArray bytes = zeichnungsbytes(liste, datei);
    ASSERT_TRUE(bytes.contains("\r\n15\r\n")) << "count 15 + 0 values";
    for (bool alt : {false, true}) {
        if (alt) {
            bytes.replace("\r\n15\r\n", "\r\n14\r\n");
            bytes.replace("Setzung [cm]\r\n", "");
        }
        QFile g(datei);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(bytes);
        g.close();
        TObjektliste gelesen;
        TextFileReader f;
        ASSERT_TRUE(f.open(datei));
        ASSERT_TRUE(lieszeichnung(f, gelesen)) << f.errorString().toStdString();
        ASSERT_EQ(gelesen.count(), 2);
        EXPECT_EQ(gelesen.get(0)->diagramm->ymessname, alt ? QStringLiteral("Messwert y") : xy.ymessname);
        EXPECT_TRUE(gelesen.get(1)->isttabelle());
    }
}

TEST_F(Diagrammtabelle, ExtentsAreNormalisedAndStayStored)
{
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_diagramm_);
    tucollecmesswert& d = *o.diagramm;
    d.tiefe = -10;
    d.breite = 0;
    zeichne(o);
    EXPECT_EQ(d.oben, 10);
    EXPECT_EQ(d.tiefe, 10);
    EXPECT_EQ(d.breite, 0.01);
    // Drawn again the same: the first drawing left nothing to normalise.
    const QString erst = zeichne(o);
    EXPECT_EQ(zeichne(o), erst);
}

// Without a positive y the regression has no line: form 4 draws exactly
// what form 3 draws (no dashed line, no "r =").
TEST_F(Diagrammtabelle, RegressionWithoutPositiveYDrawsNoLineAndNoLabel)
{
    tucollecmesswert d = diagramm(4, 10, 100);
    d.min_ymesswert = -10;
    d.max_ymesswert = 0;
    d.anzwerte = 3;
    d.mwx = {0, 1, 2, 3};
    d.mwy = {0, -2, -4, -6};
    const QString form4 = zeichne(d);
    EXPECT_FALSE(d.regressionberechnen());
    EXPECT_EQ(d.nregre, 0);
    d.a.artdesdiagramms = 3;
    EXPECT_EQ(zeichne(d), form4);
    // With positive values the line and label are there.
    d.mwy = {0, 2, 4, 6};
    d.min_ymesswert = 0;
    d.max_ymesswert = 8;
    const QString ohne = zeichne(d);
    d.a.artdesdiagramms = 4;
    EXPECT_NE(zeichne(d), ohne);
    ASSERT_TRUE(d.regressionberechnen());
    EXPECT_DOUBLE_EQ(d.bregre, 2);
    EXPECT_DOUBLE_EQ(d.korrel, 1);
}

TEST_F(Diagrammtabelle, AxesThatCannotBeDrawnLeaveOutGridAndData)
{
    for (qint32 form : {1, 2, 3}) {
        tucollecmesswert d = diagramm(form, 10, 100);
        d.anzwerte = 2;
        d.mwx = {0, 1, 2};
        d.max_xmesswert = d.min_xmesswert = 3;
        d.d_xmesswert = 0;
        d.dtiefe = 0;
        const QString t = zeichne(d);
        EXPECT_FALSE(t.contains(QStringLiteral("nan"))) << form;
        EXPECT_FALSE(t.contains(QLatin1Char('?'))) << form;
    }
}

TEST_F(Diagrammtabelle, TableSizesDepthTextsAndSort)
{
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_tabelle_);
    tucollectabelle& t = *o.tabelle;
    EXPECT_EQ(t.tabzahltext(1), QStringLiteral("1.00"));
    t.a.stellen = 0;
    EXPECT_EQ(t.tabzahltext(2.5), QStringLiteral("2"));
    EXPECT_EQ(t.tabzahltext(3.5), QStringLiteral("4"));

    // An empty title and no second headings: one heading line, no title band.
    t.myname = QStringLiteral("  ");
    for (QString& s : t.tabuberschrift2)
        s.clear();
    zeichne(o);
    ctrmag(t.rmagtab);
    EXPECT_DOUBLE_EQ(t.myhoehe, 1.75 * 1.2 * getzeichenhoehe());
    EXPECT_DOUBLE_EQ(t.mysumhoehe, t.myhoehe);
    EXPECT_DOUBLE_EQ(t.tabgettiefe(), 3 * t.mygetzeilenhoehe);

    // Depth-oriented: the table reaches down to the last depth.
    t.a.tiefenorientiert = 5;
    t.tabzeile[3].tiefe = 4;
    zeichne(o);
    EXPECT_EQ(t.tabgettiefe(), 4);

    // Sorting moves the texts with their depths; row 0 stays.
    t.tabzeile[0].tiefe = 0.5;
    t.tabzeile[1].tiefe = 3;
    t.tabzeile[2].tiefe = 1;
    t.tabzeile[3].tiefe = 2;
    EXPECT_FALSE(zeichne(o).contains(QLatin1Char('?'))) << "rows out of order draw without texts of no size";
    t.sortieren();
    EXPECT_EQ(t.tabzeile[0].tiefe, 0.5);
    EXPECT_EQ(t.tabzeile[1].tiefe, 1);
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("2/1"));
    EXPECT_EQ(t.tabzeile[3].wert[1], QStringLiteral("1/2"));

    // Hiding the depth column: the value columns start at xleg.
    t.a.mittiefen = 6;
    zeichne(o);
    EXPECT_NEAR(t.mybreite, t.breiten[1] + t.breiten[2], 1e-12);
}

TEST(Datumstexte, NormalisedAndReadBack)
{
    EXPECT_EQ(datumstextnormieren(QStringLiteral("24-12,2021 10:30")), QStringLiteral("24.12.2021 10.30"));
    double tage = 0;
    ASSERT_TRUE(datumzeitlesen(QStringLiteral("24:12:2021"), tage));
    EXPECT_EQ(datumzeitzutext(tage), QStringLiteral("24.12.2021 00:00:00"));
    ASSERT_TRUE(datumzeitlesen(datumzeitzutext(tage + 0.4375), tage));
    EXPECT_EQ(datumzeitzutext(tage), QStringLiteral("24.12.2021 10:30:00"));
    EXPECT_FALSE(datumzeitlesen(QStringLiteral("gestern"), tage));
}

// --- Dialogs answered by responders ---------------------------------------------------

namespace
{

using antwort::druecken;
using antwort::meldung;

/// Types `text` into the edit that holds `alt` (blanks aside).
void tippe(platform::TemplateDialog& d, const QString& alt, const QString& text)
{
    for (int id = 101; id < 1000; ++id)
        if (d.text(id).trimmed() == alt.trimmed()) {
            d.typeText(id, text);
            return;
        }
    ADD_FAILURE() << "no edit holding " << alt.toStdString();
}

/// Acts on the next values form.
void werteform(std::function<void(platform::GridForm&)> f)
{
    platform::queueResponder([f](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::Form);
        f(*static_cast<platform::GridForm*>(r.object));
        return 0;
    });
}

struct Ergebnis {
    bool loeschen = false, alsstandard = false, getstandard = false;
    qint32 hinvor = -1;
};

template <class Objekt> Ergebnis bearbeiten(Objekt& o, bool neu)
{
    Ergebnis e;
    EXPECT_TRUE(o.myedit(neu, QStringLiteral("[m]"), QStringLiteral("[mNHN]"), e.loeschen, e.alsstandard,
                         e.getstandard, e.hinvor, 1, 6));
    return e;
}

} // namespace

TEST_F(Diagrammtabelle, DiagramDialogReadsSizesAndCancelRestoresSubDialogChanges)
{
    tucollecmesswert d;
    // A size of 12 mm is held at 9 mm; 2.25 mm goes to the even 22.
    for (const auto& fall : {std::pair{"12", 90}, std::pair{"2.25", 22}}) {
        const char* const getippt = fall.first;
        const int erwartet = fall.second;
        druecken(QStringLiteral("Diagramm: Diagramm"), QStringLiteral("&fertig"),
                 [=](platform::TemplateDialog& w) {
                     tippe(w, QStringLiteral("2.5"), QString::fromLatin1(getippt));
                 });
        bearbeiten(d, false);
        EXPECT_EQ(d.a.rmag, erwartet);
        d.a.rmag = 25;
    }

    // Dimensions and values changed in the sub-dialogs, then the outer
    // cancel: every value is back.
    const tucollecmesswert vorher = d;
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("A&bmessungen"));
    druecken(QStringLiteral("Messwertdiagramm: "), QStringLiteral("&OK"),
             [](platform::TemplateDialog& w) { tippe(w, QStringLiteral("10.000"), QStringLiteral("-4")); });
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&Werte ändern"));
    druecken(QStringLiteral("Diagramm"), QStringLiteral("0 Messwerte ändern"));
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        for (int id = 101; id < 200; ++id)
            if (w.text(id).trimmed() == QStringLiteral("1"))
                w.typeText(id, QStringLiteral("5"));
        w.click(antwort::knopf(w, QStringLiteral("&OK")));
        return 0;
    });
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&Abbruch"), [&d](platform::TemplateDialog&) {
        EXPECT_EQ(d.anzwerte, 5) << "the count changed in the values dialog";
        EXPECT_EQ(d.breite, -4) << "the width typed";
    });
    bearbeiten(d, false);
    EXPECT_EQ(d.anzwerte, vorher.anzwerte);
    EXPECT_EQ(d.breite, vorher.breite);
    EXPECT_EQ(d.tiefe, vorher.tiefe);

    // The cancel of a new diagram asks the caller to delete it.
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&Abbruch"));
    EXPECT_TRUE(bearbeiten(d, true).loeschen);
}

TEST_F(Diagrammtabelle, ValuesDialogPastesPairsFromTheClipboard)
{
    tucollecmesswert d;
    d.a.artdesdiagramms = 3;
    // Three pairs separated by semicolons: confirmed, they are taken.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("1;10\r\n2;20\r\n3;30\r\n")));
    QString frage;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("Klemmbrett lesen"));
    meldung(&frage, 1);
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"), [](platform::TemplateDialog& w) {
        EXPECT_NE(antwort::knopf(w, QStringLiteral("3 Messwerte ändern")), 0);
    });
    d.wertedialog();
    EXPECT_EQ(frage, QStringLiteral("3 Wertepaare vorhanden.\nJetzt einlesen ?"));
    ASSERT_EQ(d.anzwerte, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(d.mwx[size_t(i)], i);
        EXPECT_EQ(d.mwy[size_t(i)], 10 * i);
    }

    // A single line is refused and nothing changes.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("7;70\r\n")));
    QString fehler;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("Klemmbrett lesen"));
    meldung(&fehler, 1);
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&Abbruch"));
    d.wertedialog();
    EXPECT_EQ(fehler, QStringLiteral("Klemmbrett enthält inkompatible Daten !"));
    EXPECT_EQ(d.anzwerte, 3);
    EXPECT_EQ(d.mwx[1], 1);

    // Values typed on the page are sorted by y when the dialog ends.
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"),
             [](platform::TemplateDialog& w) { tippe(w, QStringLiteral("10.0000"), QStringLiteral("50")); });
    d.wertedialog();
    EXPECT_EQ(d.mwy[3], 50);
    EXPECT_EQ(d.mwx[3], 1);
}

TEST_F(Diagrammtabelle, ValuesFormSwapsSortsAndCancelLeavesTheTableWithItsHeadings)
{
    tucollectabelle t;
    t.tabzeile[1].tiefe = 3;
    const tucollectabelle vorher = t;

    // Exchange with headings, then cancel: nothing of the table changes.
    werteform([](platform::GridForm& f) {
        ASSERT_EQ(f.rowCount(), 5);
        ASSERT_EQ(f.columnCount(), 4);
        EXPECT_EQ(f.cell(2, 1), QStringLiteral(" 3.000"));
        EXPECT_EQ(f.cell(4, 0), QStringLiteral("3"));
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        EXPECT_EQ(f.cell(0, 2), QStringLiteral("Spalte 2"));
        EXPECT_EQ(f.cell(2, 3), QStringLiteral("1/1"));
        f.click(TTUCollecabellenwerte::CanButton);
    });
    druecken(QStringLiteral("Spalten tauschen"), QStringLiteral("&OK"));
    EXPECT_FALSE(t.wertedialogzeigen());
    EXPECT_EQ(t.tabuberschrift1, vorher.tabuberschrift1);
    EXPECT_EQ(t.tabzeile, vorher.tabzeile);

    // A depth that is no number keeps the form open; "2,5" is a number;
    // the row sort moves the texts; OK takes the exchanged headings and
    // sorts the table.
    QString fehler;
    werteform([](platform::GridForm& f) {
        f.typeCell(3, 1, QStringLiteral("x"));
        f.click(TTUCollecabellenwerte::OKButton);
        EXPECT_FALSE(f.isClosed());
        f.typeCell(3, 1, QStringLiteral("2,5"));
        f.click(TTUCollecabellenwerte::SortButton);
        EXPECT_EQ(f.cell(2, 1).trimmed(), QStringLiteral("2,5"));
        EXPECT_EQ(f.cell(2, 0), QStringLiteral("1"));
        EXPECT_EQ(f.cell(3, 2), QStringLiteral("1/1"));
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        f.click(TTUCollecabellenwerte::OKButton);
    });
    meldung(&fehler, 1);
    druecken(QStringLiteral("Spalten tauschen"), QStringLiteral("&OK"));
    EXPECT_TRUE(t.wertedialogzeigen());
    EXPECT_EQ(fehler, QStringLiteral("Eingabefehler (Tiefe) in Zeile 2"));
    EXPECT_EQ(t.tabuberschrift1[1], vorher.tabuberschrift1[2]);
    EXPECT_EQ(t.tabuberschrift1[2], vorher.tabuberschrift1[1]);
    EXPECT_EQ(t.tabzeile[1].tiefe, 2.5);
    EXPECT_EQ(t.tabzeile[2].tiefe, 3);
    EXPECT_EQ(t.tabzeile[2].wert[1], QStringLiteral("1/1"));
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("1/2"));

    // Only one value column: nothing to exchange.
    t.anzspalten = 2;
    werteform([](platform::GridForm& f) {
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        f.click(TTUCollecabellenwerte::CanButton);
    });
    meldung(&fehler, 1);
    t.wertedialogzeigen();
    EXPECT_EQ(fehler, QStringLiteral("Nichts zum tauschen! Nur eine Spalte vorhanden !"));
}

TEST_F(Diagrammtabelle, TableDialogCancelRestoresBaseDataHeadingsAndValues)
{
    tucollectabelle t;
    const tucollectabelle vorher = t;
    druecken(QStringLiteral("Tabelle: Tabelle"), QStringLiteral("&Grunddaten"));
    druecken(QStringLiteral("Grunddaten: Tabelle"), QStringLiteral("&OK"), [](platform::TemplateDialog& w) {
        tippe(w, QStringLiteral("Tabelle"), QStringLiteral("Wassergehalt"));
    });
    druecken(QStringLiteral("Tabelle: Wassergehalt"), QStringLiteral("&Spaltenüberschriften"));
    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&OK"),
             [](platform::TemplateDialog& w) { tippe(w, QStringLiteral("[m]"), QStringLiteral("[cm]")); });
    druecken(QStringLiteral("Tabelle: Wassergehalt"), QStringLiteral("&Werte ändern"));
    werteform([](platform::GridForm& f) {
        f.typeCell(2, 2, QStringLiteral("neu"));
        f.click(TTUCollecabellenwerte::OKButton);
    });
    druecken(QStringLiteral("Tabelle: Wassergehalt"), QStringLiteral("&Abbruch"),
             [&t](platform::TemplateDialog&) {
                 EXPECT_EQ(t.tabuberschrift2[0], QStringLiteral("[cm]"));
                 EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("neu"));
             });
    bearbeiten(t, false);
    EXPECT_EQ(t.myname, vorher.myname);
    EXPECT_EQ(t.tabuberschrift2, vorher.tabuberschrift2);
    EXPECT_EQ(t.tabzeile, vorher.tabzeile);

    // "&fertig" of an existing table hands back the layer choice.
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"), [](platform::TemplateDialog& w) {
        for (int id = 101; id < 200; ++id)
            if (w.itemCount(id) >= 5)
                w.selectItem(id, 2);
    });
    EXPECT_EQ(bearbeiten(t, false).hinvor, 2);
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&löschen"));
    EXPECT_TRUE(bearbeiten(t, false).loeschen);
}

// On a time axis the x position is a date text: untouched it keeps its
// value exactly, typed with other separators it is read, and a text that
// is no date keeps the old value with "Datum fehlerhaft".
TEST_F(Diagrammtabelle, DatePositionInTheBaseDataDialog)
{
    tucollectabelle t;
    t.xleg = 44554.123456789;
    const double alt = t.xleg;
    const QString text = datumzeitzutext(alt);
    auto grunddaten = [&](const QString& getippt, QString* fehler = nullptr) {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [=](platform::TemplateDialog& w) {
            if (!getippt.isEmpty())
                tippe(w, text, getippt);
        });
        if (fehler)
            meldung(fehler, 1);
        t.grunddatendialog(QStringLiteral("[-]"), QStringLiteral("[m]"), 5);
    };
    grunddaten(QString());
    EXPECT_EQ(t.xleg, alt);
    QString fehler;
    grunddaten(QStringLiteral("gestern"), &fehler);
    EXPECT_EQ(t.xleg, alt);
    EXPECT_TRUE(fehler.contains(QStringLiteral("Datum fehlerhaft")));
    grunddaten(QStringLiteral("24-12-2021 10:30"));
    EXPECT_EQ(datumzeitzutext(t.xleg), QStringLiteral("24.12.2021 10:30:00"));
}
