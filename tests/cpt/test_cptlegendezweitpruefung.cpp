// The qc and Rf colour legends once more, from what the user gets out of
// them: the Rf legend's start values and the qc legend's consistency ramp,
// class colours at the edges of the lookup (qc at or below 0, unsorted
// rows, bounds next to 999, the Rf legend's second column), the legend
// block in the older and newer layouts (the density line without points or
// without TAB, fewer rows than ten, rows without text), the legend file's
// rows and its file dialogs with their cancel paths, a new document, and on
// the sheet where the fills and the colour bands of a CPT begin and end.
#include "base/farbverlauf.h"
#include "base/globale.h"
#include "graphics/stift.h"
#include "legends/bodenindex.h"
#include "legends/cptlegende.h"
#include "tests/cpt/cptlayouttest.h"
#include "tests/cpt/cptnutzer.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using cpttest::CptFall;
using cpttest::datei;
using cpttest::s;

/// Reads `z` as a legend block of version `v`; `pos` is where it stopped.
bool lies(tcptlegende& l, const QStringList& z, int v, int& pos, QString* fehler = nullptr)
{
    pos = 0;
    return l.laden(
        [&z, &pos](QString& t) {
            if (pos >= z.size())
                return false;
            t = z[pos++];
            return true;
        },
        v, fehler);
}

/// The points of the chart's density polygon.
cpttest::Punkte dichtepolygon() { return cpttest::punktevon(bodenindex->lagerungpoly); }

/// The density polygon a legend block without points gives the chart.
const cpttest::Punkte kErsatzpolygon{{0, 1.6}, {0.15, 2}, {1, 6}, {1.5, 40}, {1.75, 100}, {0, 100}};

/// A three-point density polygon, unlike every form a block may set.
void fremdespolygon()
{
    bodenindex->lagerungpoly.leeren();
    bodenindex->lagerungpoly.add(0.3, 3);
    bodenindex->lagerungpoly.add(0.6, 30);
    bodenindex->lagerungpoly.add(0.1, 60);
    bodenindex->lagerungpolyfarbe = rcolor_ext{40, 50, 60};
}

std::string farbe(const rcolor_ext& f)
{
    return std::to_string(f.r) + "," + std::to_string(f.g) + "," + std::to_string(f.b);
}

class CptLegendeZweit : public CptFall
{
};

} // namespace

// ---------------------------------------------------------------------------
// Start values and colour lookup

using CptLegendeZweitKlassen = CptLegendeZweit;

// The Rf legend starts with its five soil classes, the unused rows at 999
// in green, the second column a copy of the first without texts, its box
// right of the qc legend's and its colouring and box off. The qc legend's
// consistency rows 2 and 3 are steps 3 and 2 of the four-step ramp from
// "breiig" to "halbfest".
TEST_F(CptLegendeZweitKlassen, RfLegendStartValuesAndTheConsistencyRamp)
{
    trflegende r;
    struct Zeile {
        double bis;
        const char* text;
        rcolor_ext farbe;
    };
    const Zeile soll[] = {{0.5, "Kies", {255, 255, 0}},
                          {1.4, "Sand", {255, 130, 0}},
                          {4.0, "Schluff", {66, 128, 66}},
                          {10.0, "Ton", {193, 0, 255}},
                          {900.0, "Torf", {96, 64, 64}}};
    for (int i = 1; i <= kCptKlassen; ++i) {
        const rcptklasse& k = r.cptfarbe[size_t(i)];
        SCOPED_TRACE("row " + std::to_string(i));
        if (i <= 5) {
            EXPECT_EQ(k.cptbis1, soll[i - 1].bis);
            EXPECT_EQ(k.cpttxtleg1, QString::fromUtf8(soll[i - 1].text));
            EXPECT_EQ(k.rcol1, soll[i - 1].farbe) << farbe(k.rcol1);
        } else {
            EXPECT_EQ(k.cptbis1, 999.0);
            EXPECT_TRUE(k.cpttxtleg1.isEmpty());
            EXPECT_EQ(k.rcol1, (rcolor_ext{0, 255, 0})) << farbe(k.rcol1);
        }
        EXPECT_EQ(k.cptbis2, k.cptbis1);
        EXPECT_EQ(k.rcol2, k.rcol1);
        EXPECT_TRUE(k.cpttxtleg2.isEmpty());
    }
    EXPECT_EQ(r.sp_rf, QStringLiteral("Reibungsverhältnis"));
    EXPECT_EQ(r.sp_rf_txt, QStringLiteral("Rf"));
    EXPECT_EQ(r.ueberschrift, QStringLiteral("Legende Reibungsverhältnis"));
    EXPECT_EQ(r.links, 90);
    EXPECT_EQ(r.oben, 45);
    EXPECT_EQ(r.lbreite, 45);
    EXPECT_EQ(r.lhoehe, 80);
    EXPECT_EQ(r.maghoeheueber, 25);
    EXPECT_EQ(r.maghoeherest, 25);
    EXPECT_EQ(r.cptfarbig, 6);
    EXPECT_EQ(r.mitlegende, 6);
    EXPECT_FALSE(r.mymitlegende());
    EXPECT_EQ((rcolor_ext{r.ro, r.gr, r.bl}), (rcolor_ext{255, 255, 255}));

    tcptlegende q;
    EXPECT_EQ(q.ueberschrift, QStringLiteral("Legende Spitzenwiderstand"));
    EXPECT_EQ(q.sp_rf, QStringLiteral("Spitzenwiderstand qc"));
    EXPECT_EQ(q.links, 30);
    EXPECT_EQ(q.oben, 45);
    EXPECT_EQ(q.grenzreibverh, 2.0);
    rcolor_ext stufe2, stufe3;
    holeverlaufsfarbe(213, 234, 255, 0, 85, 170, 2, 4, stufe2);
    holeverlaufsfarbe(213, 234, 255, 0, 85, 170, 3, 4, stufe3);
    EXPECT_EQ(q.cptfarbe[2].rcol2, stufe3) << farbe(q.cptfarbe[2].rcol2) << " \"weich\" is the third step";
    EXPECT_EQ(q.cptfarbe[3].rcol2, stufe2) << farbe(q.cptfarbe[3].rcol2) << " \"steif\" is the second step";
    EXPECT_NE(stufe2, stufe3);
}

// Class colours at the lookup's edges. qc at or below 0 is divided by 0.01
// for Rf; the rows are tried in their order, not by size; a bound just
// below 999 still counts, 999 and more never; a value above every bound of
// its column stays white.
TEST_F(CptLegendeZweitKlassen, QcLegendLookupAtItsEdges)
{
    struct Fall {
        const char* name;
        std::function<void(tcptlegende&)> einstellen;
        double qc, fs;
        bool gefunden;
        rcolor_ext farbe;
    };
    const auto grenze = [](tcptlegende& l) {
        l.polygonverwenden = 6;
        l.konsistenzverwenden = 5;
    };
    const auto nurdichte = [](tcptlegende& l) {
        l.polygonverwenden = 6;
        l.konsistenzverwenden = 6;
    };
    const Fall faelle[] = {
        {"qc 0 with friction: Rf 10 takes the consistency column", grenze, 0, 0.001, true, {213, 234, 255}},
        {"negative qc without friction: Rf 0 takes the density column", grenze, -1, 0, true, {255, 0, 0}},
        {"rows tried in their order, the first fitting one wins",
         [&](tcptlegende& l) {
             nurdichte(l);
             l.cptfarbe[1].cptbis1 = 20;
             l.cptfarbe[2].cptbis1 = 5;
         },
         3, 0.01, true, {255, 0, 0}},
        {"a bound of 998.99 counts",
         [&](tcptlegende& l) {
             nurdichte(l);
             for (int i = 1; i <= 5; ++i)
                 l.cptfarbe[size_t(i)].cptbis1 = 999;
             l.cptfarbe[3].cptbis1 = 998.99;
         },
         500, 0.5, true, {235, 255, 0}},
        {"bounds of 999 and 1000 never count",
         [&](tcptlegende& l) {
             nurdichte(l);
             for (int i = 1; i <= 5; ++i)
                 l.cptfarbe[size_t(i)].cptbis1 = 999;
             l.cptfarbe[1].cptbis1 = 1000;
         },
         1, 0.01, false, {255, 255, 255}},
        {"outside the density polygon above every consistency bound", {}, 600, 30, false, {255, 255, 255}},
        {"Rf just below Rf(g) 0.5 takes the density column",
         [&](tcptlegende& l) {
             grenze(l);
             l.grenzreibverh = 0.5;
         },
         10, 0.0499, true, {235, 255, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tcptlegende l;
        if (f.einstellen)
            f.einstellen(l);
        rcolor_ext ist{1, 2, 3};
        EXPECT_EQ(l.cptfarbefuer(f.qc, f.fs, ist), f.gefunden);
        EXPECT_EQ(ist, f.farbe) << farbe(ist);
    }
}

// The Rf legend looks Rf up in its first column only, whatever its second
// column holds and whatever options it carries from the qc legend, and
// takes no notice of the second value.
TEST_F(CptLegendeZweitKlassen, RfLegendLooksUpItsFirstColumnOnly)
{
    trflegende r;
    for (int i = 1; i <= kCptKlassen; ++i) {
        r.cptfarbe[size_t(i)].cptbis2 = 0.01;
        r.cptfarbe[size_t(i)].rcol2 = rcolor_ext{9, 9, 9};
    }
    for (quint8 polygon : {quint8(5), quint8(6)})
        for (quint8 konsistenz : {quint8(5), quint8(6)}) {
            r.polygonverwenden = polygon;
            r.konsistenzverwenden = konsistenz;
            r.grenzreibverh = 0;
            SCOPED_TRACE("polygon " + std::to_string(polygon) + " consistency " + std::to_string(konsistenz));
            rcolor_ext f;
            EXPECT_TRUE(r.cptfarbefuer(0.5, 1000, f));
            EXPECT_EQ(f, (rcolor_ext{255, 255, 0})) << farbe(f);
            EXPECT_TRUE(r.cptfarbefuer(3, 0, f));
            EXPECT_EQ(f, (rcolor_ext{66, 128, 66})) << farbe(f);
            EXPECT_TRUE(r.cptfarbefuer(900, 5, f));
            EXPECT_EQ(f, (rcolor_ext{96, 64, 64})) << farbe(f);
            EXPECT_FALSE(r.cptfarbefuer(900.01, 5, f));
            EXPECT_EQ(f, (rcolor_ext{255, 255, 255})) << farbe(f);
        }
}

// ---------------------------------------------------------------------------
// The legend block

using CptLegendeZweitBlock = CptLegendeZweit;

// Line 3 of the block: with no density points the chart gets the block's
// own six-point polygon and the field after the count is not taken as
// "qc-Werte eintragen"; without a TAB the whole line is the show switch and
// everything else of the line falls back; with points they replace the
// chart's polygon.
TEST_F(CptLegendeZweitBlock, DensityLineWithoutPointsOrWithoutTab)
{
    struct Fall {
        const char* name;
        QString zeile;
        quint8 mit, erlaeut, polygon, qcwerte;
        rcolor_ext farbe;
        cpttest::Punkte punkte;
    };
    const Fall faelle[] = {
        {"no points", QStringLiteral("5\t5\t5\t1\t2\t3\t0\t5\t"), 5, 5, 5, 6, {1, 2, 3}, kErsatzpolygon},
        {"no TAB", QStringLiteral("5"), 5, 6, 6, 6, {255, 0, 0}, kErsatzpolygon},
        {"three points",
         QStringLiteral("6\t6\t6\t9\t8\t7\t3\t0.10000\t1.00000\t0.50000\t2.00000\t0.20000\t9.00000\t5\t"),
         6,
         6,
         6,
         5,
         {9, 8, 7},
         {{0.1, 1}, {0.5, 2}, {0.2, 9}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tcptlegende vorlage;
        QStringList z = vorlage.sichern();
        z[2] = f.zeile;
        z << QStringLiteral("nächster Block");
        fremdespolygon();
        tcptlegende l;
        l.erlaeuterung_rf = l.qc_werte_eintragen = 5;
        l.polygonverwenden = 5;
        int pos = 0;
        ASSERT_TRUE(lies(l, z, 51, pos));
        EXPECT_EQ(pos, z.size() - 1) << "the next block's line is left alone";
        EXPECT_EQ(l.mitlegende, f.mit);
        EXPECT_EQ(l.erlaeuterung_rf, f.erlaeut);
        EXPECT_EQ(l.polygonverwenden, f.polygon);
        EXPECT_EQ(l.qc_werte_eintragen, f.qcwerte);
        EXPECT_EQ(bodenindex->lagerungpolyfarbe, f.farbe) << farbe(bodenindex->lagerungpolyfarbe);
        EXPECT_TRUE(cpttest::gleichepunkte(dichtepolygon(), f.punkte));
    }
}

// A block of the newest layout (document or settings file) that counts
// fewer than ten rows sets only those; the others keep what the legend
// had. A row line without text (no blank after the colour) gives an empty
// text, in either column.
TEST_F(CptLegendeZweitBlock, FewerRowsAndRowsWithoutText)
{
    tcptlegende vorlage;
    vorlage.cptfarbe[2].cpttxtleg1 = QStringLiteral("Zeile zwei");
    vorlage.cptfarbe[2].cpttxtleg2 = QStringLiteral("Konsistenz zwei");
    QStringList z = vorlage.sichern().mid(0, 15 + 9);
    z[14] = QStringLiteral("3");
    // Row 2 without texts and without the blanks before them.
    z[15 + 3] = QStringLiteral(" 8.00000000000000E+0000 1 2 3");
    z[15 + 5] = QStringLiteral("4 5 6");
    z << QStringLiteral("nächster Block");
    for (int version : {51, 33, -1}) {
        SCOPED_TRACE("version " + std::to_string(version));
        tcptlegende l;
        for (int i = 1; i <= kCptKlassen; ++i) {
            l.cptfarbe[size_t(i)].cpttxtleg1 = QStringLiteral("alt %1").arg(i);
            l.cptfarbe[size_t(i)].cptbis2 = 100 + i;
        }
        int pos = 0;
        ASSERT_TRUE(lies(l, z, version, pos));
        EXPECT_EQ(pos, z.size() - 1);
        EXPECT_EQ(l.cptfarbe[1].cpttxtleg1, QStringLiteral("sehr locker"));
        EXPECT_EQ(l.cptfarbe[2].cpttxtleg1, QString());
        EXPECT_EQ(l.cptfarbe[2].cpttxtleg2, QString());
        EXPECT_EQ(l.cptfarbe[2].rcol1, (rcolor_ext{1, 2, 3}));
        EXPECT_EQ(l.cptfarbe[2].rcol2, (rcolor_ext{4, 5, 6}));
        EXPECT_EQ(l.cptfarbe[3].cpttxtleg2, QStringLiteral("steif"));
        for (int i = 4; i <= kCptKlassen; ++i) {
            EXPECT_EQ(l.cptfarbe[size_t(i)].cpttxtleg1, QStringLiteral("alt %1").arg(i)) << i;
            EXPECT_EQ(l.cptfarbe[size_t(i)].cptbis2, 100 + i) << i;
        }
        EXPECT_TRUE(l.issave());
    }
}

// Documents before version 26 copy the first column into the consistency
// column for all ten rows, not only for the five they hold; documents of
// version 26 to 32 switch consistency on exactly when Rf(g) lies below
// 998.999.
TEST_F(CptLegendeZweitBlock, OlderLayouts)
{
    tcptlegende vorlage;
    const QStringList neu = vorlage.sichern();
    {
        QStringList v22 = neu.mid(0, 12);
        v22[2] = QStringLiteral("6");
        for (int i = 1; i <= 5; ++i)
            v22 << neu[15 + 3 * (i - 1)];
        tcptlegende l;
        l.cptfarbe[7].cptbis1 = 40;
        l.cptfarbe[7].cptbis2 = 50;
        l.cptfarbe[7].rcol1 = rcolor_ext{1, 2, 3};
        l.cptfarbe[7].rcol2 = rcolor_ext{4, 5, 6};
        int pos = 0;
        ASSERT_TRUE(lies(l, v22, 22, pos));
        EXPECT_EQ(pos, v22.size());
        EXPECT_EQ(l.cptfarbe[7].cptbis2, 40);
        EXPECT_EQ(l.cptfarbe[7].rcol2, (rcolor_ext{1, 2, 3})) << farbe(l.cptfarbe[7].rcol2);
        EXPECT_EQ(l.cptfarbe[5].cptbis2, 300);
        EXPECT_EQ(l.cptfarbe[5].rcol2, (rcolor_ext{0, 255, 0}));
    }
    struct Fall {
        const char* grenze;
        quint8 konsistenz;
    };
    for (const Fall& f : {Fall{" 9.98998000000000E+0002", 5}, Fall{" 9.98999000000000E+0002", 6},
                          Fall{" 9.99000000000000E+0002", 6}, Fall{" 0.00000000000000E+0000", 5}}) {
        SCOPED_TRACE(f.grenze);
        QStringList v30 = neu.mid(0, 13);
        v30[12] = QString::fromLatin1(f.grenze);
        for (int i = 1; i <= 5; ++i)
            v30 << neu[15 + 3 * (i - 1)] << neu[15 + 3 * (i - 1) + 1];
        tcptlegende l;
        l.konsistenzverwenden = f.konsistenz == 5 ? 6 : 5;
        int pos = 0;
        ASSERT_TRUE(lies(l, v30, 30, pos));
        EXPECT_EQ(pos, v30.size());
        EXPECT_EQ(l.konsistenzverwenden, f.konsistenz);
    }
}

// ---------------------------------------------------------------------------
// The legend file and its file dialogs

using CptLegendeZweitDatei = CptLegendeZweit;

namespace
{

/// Answers the next file dialog with `pfad` (empty: cancel), noting the
/// file it offered at its start.
void dateidialog(const QString& pfad, QString* angeboten = nullptr)
{
    platform::queueResponder([pfad, angeboten](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::FileDialog || !r.object)
            return 0;
        auto& q = *static_cast<platform::FileDialogRequest*>(r.object);
        if (angeboten)
            *angeboten = QDir::cleanPath(QDir(q.directory).filePath(q.fileText));
        if (pfad.isEmpty())
            return 0;
        q.selectedFiles = QStringList{pfad};
        return 1;
    });
}

/// Queues an answer that must not be used: what comes is noted.
void nichtsmehr(QStringList& gezeigt)
{
    platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
        gezeigt << r.title + QStringLiteral(": ") + r.text;
        return 1;
    });
}

} // namespace

// The first file dialog offers "VRD-LAMINOR.vrd_cpt" in the working folder;
// cancelling it reads nothing and says nothing. A file saved elsewhere is
// offered by the next dialog, also after a cancelled save.
TEST_F(CptLegendeZweitDatei, FileDialogsStartFromTheLastChoiceAndCancelDoesNothing)
{
    const std::array<rcptklasse, kCptKlassen + 1> vorher = cptlegende->cptfarbe;
    QString angeboten;
    QStringList gezeigt;
    dateidialog(QString(), &angeboten);
    nichtsmehr(gezeigt);
    cptlegende->soloload();
    EXPECT_EQ(platform::pendingResponders(), 1) << "nothing after a cancelled open: " << s(gezeigt.join('|'));
    platform::clearResponders();
    EXPECT_EQ(QFileInfo(angeboten).fileName(), QStringLiteral("VRD-LAMINOR.vrd_cpt")) << s(angeboten);
    EXPECT_EQ(QDir::cleanPath(QFileInfo(angeboten).absolutePath()),
              QDir::cleanPath(QFileInfo(arbeitsverzeichnis).absoluteFilePath()))
        << s(angeboten) << " / " << s(arbeitsverzeichnis);
    EXPECT_EQ(cptlegende->cptfarbe, vorher);

    const QString pfad = ordner + QStringLiteral("/eigen.vrd_cpt");
    dateidialog(pfad);
    cptlegende->solosave();
    ASSERT_TRUE(QFileInfo::exists(pfad));

    dateidialog(QString(), &angeboten);
    cptlegende->solosave();
    EXPECT_EQ(angeboten, QDir::cleanPath(pfad)) << "the save dialog starts from the file just saved";
    dateidialog(QString(), &angeboten);
    nichtsmehr(gezeigt);
    cptlegende->soloload();
    EXPECT_EQ(platform::pendingResponders(), 1) << s(gezeigt.join('|'));
    platform::clearResponders();
    EXPECT_EQ(angeboten, QDir::cleanPath(pfad)) << "a cancelled save keeps the last choice";
    EXPECT_EQ(cptlegende->cptfarbe, vorher);
}

// The legend file holds, after its identification, the colouring switch
// and "10", six lines a row: both bounds in the long form, both colours,
// both texts; unused rows at 999 with empty texts.
TEST_F(CptLegendeZweitDatei, RowsOfTheLegendFile)
{
    const QString pfad = ordner + QStringLiteral("/zeilen.vrd_cpt");
    dateidialog(pfad);
    cptlegende->solosave();
    const QList<QByteArray> z = cpttest::crlfzeilen(pfad);
    ASSERT_EQ(z.size(), 3 + 6 * kCptKlassen);
    EXPECT_EQ(z[1], QByteArray("6"));
    EXPECT_EQ(z[2], QByteArray("10"));
    const QList<QByteArray> zeile1{" 3.00000000000000E+0000", " 5.00000000000000E-0001", "255 0 0",
                                   "213 234 255", "sehr locker", "breiig"};
    const QList<QByteArray> zeile10{" 9.99000000000000E+0002", " 9.99000000000000E+0002", "255 255 255",
                                    "255 255 255", "", ""};
    EXPECT_EQ(z.mid(3, 6), zeile1);
    EXPECT_EQ(z.mid(3 + 6 * 9, 6), zeile10);
}

// A legend file counting no rows only switches the colouring; one that is
// no legend file is refused with "Fehler" / "Datei ungeeignet !" and its
// one button "OK", and leaves the legend as it was.
TEST_F(CptLegendeZweitDatei, FileWithoutRowsAndFileRefused)
{
    const std::array<rcptklasse, kCptKlassen + 1> vorher = cptlegende->cptfarbe;
    const QString leer = datei(ordner, QStringLiteral("leer.vrd_cpt"), "CPT f\xfcr Solodatei\r\n5\r\n0\r\n");
    QStringList gezeigt;
    dateidialog(leer);
    nichtsmehr(gezeigt);
    cptlegende->soloload();
    EXPECT_EQ(platform::pendingResponders(), 1) << s(gezeigt.join('|'));
    platform::clearResponders();
    EXPECT_EQ(cptlegende->cptfarbig, 5);
    EXPECT_EQ(cptlegende->cptfarbe, vorher);

    tcptlegende andere;
    QByteArray block;
    for (const QString& l : andere.sichern())
        block += l.toLatin1() + "\r\n";
    const QString fremd = datei(ordner, QStringLiteral("block.vrd_cpt"), block);
    cpttest::Lauf a;
    dateidialog(fremd);
    a.box(QStringLiteral("OK"));
    cptlegende->soloload();
    EXPECT_EQ(platform::pendingResponders(), 0);
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Datei ungeeignet !"));
    EXPECT_EQ(b[0].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(cptlegende->cptfarbig, 5);
    EXPECT_EQ(cptlegende->cptfarbe, vorher);
}

// ---------------------------------------------------------------------------
// A new document

using CptLegendeZweitDokument = CptLegendeZweit;

// The legends' colouring and classes are settings of the user, not data of
// the drawing: a new document resets the CPTs but leaves both legends, with
// their colouring, their boxes and their classes, as they were.
TEST_F(CptLegendeZweitDokument, NewDocumentKeepsTheLegends)
{
    for (tcptlegende* l : {cptlegende, static_cast<tcptlegende*>(rflegende)}) {
        l->cptfarbig = 5;
        l->mitlegende = 5;
        l->cptfarbe[1].cpttxtleg1 = QStringLiteral("eigene Klasse");
        l->cptfarbe[1].cptbis1 = 0.25;
    }
    datengesichert = true;
    befehlausfuehren(101);
    for (tcptlegende* l : {cptlegende, static_cast<tcptlegende*>(rflegende)}) {
        SCOPED_TRACE(s(l->sp_rf));
        EXPECT_EQ(l->cptfarbig, 5);
        EXPECT_EQ(l->mitlegende, 5);
        EXPECT_TRUE(l->mymitlegende());
        EXPECT_TRUE(l->issave());
        EXPECT_EQ(l->cptfarbe[1].cpttxtleg1, QStringLiteral("eigene Klasse"));
        EXPECT_EQ(l->cptfarbe[1].cptbis1, 0.25);
    }
}

// ---------------------------------------------------------------------------
// Fills and colour bands on the sheet

namespace
{

class CptLegendeZweitZeichnen : public cptlayouttest::Zeichenbasis
{
  protected:
    void SetUp() override
    {
        Zeichenbasis::SetUp();
        zeigen(*c, {Cptdiagramm::Qc, Cptdiagramm::Fs});
        drucksondierung->reibungfarbig = kCptJa;
        drucksondierung->reibrot = 1;
        drucksondierung->reibgruen = 2;
        drucksondierung->reibblau = 3;
        cptlegende->cptfarbig = 5;
        cptlegende->polygonverwenden = 6;
        cptlegende->konsistenzverwenden = 6;
    }
    void lesungen(const std::vector<std::array<float, 3>>& w)
    {
        c->anzwerte = int(w.size());
        for (size_t i = 0; i < w.size(); ++i) {
            c->tiefe[i + 1] = w[i][0];
            c->druck[i + 1] = w[i][1];
            c->reib[i + 1] = w[i][2];
            c->pwdr[i + 1] = 0;
        }
    }
    /// The fills of the trace in colour `f`.
    int fuellungen(rcolor_ext f) const
    {
        const QString kopf = QStringLiteral("fill %1 %2 %3 ").arg(f.r).arg(f.g).arg(f.b);
        int n = 0;
        for (const QString& z : trace.lines())
            n += z.startsWith(kopf) ? 1 : 0;
        return n;
    }
};

} // namespace

// The fs fills start with the pair that reaches the first reading below
// the sheet's upper edge (104.7), the qc bands one pair later, with the
// first reading on the sheet; both end after the pair whose deeper reading
// lies at or below the lower edge (75) or with the last reading down to the
// CPT's depth. Drawing borrows fill colour 1 and gives it back.
TEST_F(CptLegendeZweitZeichnen, FillsAndBandsBeginAndEndWithTheSheet)
{
    struct Fall {
        const char* name;
        double hoehe;
        float tiefe;
        std::vector<float> tiefen;
        int fs, qc;
    };
    const Fall faelle[] = {
        {"first reading above the sheet", 106, 6, {0.5f, 1.5f, 2.5f, 3.5f}, 3, 2},
        {"all readings on the sheet", 100, 6, {0.5f, 1.5f, 2.5f, 3.5f}, 3, 3},
        {"through the lower edge", 80, 10, {2, 4, 6, 8}, 2, 2},
        {"down to the CPT's depth", 100, 2.5f, {0.5f, 1.5f, 2.5f, 3.5f}, 2, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        c->hoehe = f.hoehe;
        c->szt = f.tiefe;
        std::vector<std::array<float, 3>> w;
        for (float t : f.tiefen)
            w.push_back({t, 10, 0.1f});
        lesungen(w);
        farbtabelle[1] = rcolor_ext{7, 8, 9};
        zeichnen();
        EXPECT_EQ(fuellungen({1, 2, 3}), f.fs) << s(trace.text().left(3000));
        EXPECT_EQ(fuellungen({235, 255, 0}), f.qc) << "qc bands \"mitteldicht\"";
        EXPECT_EQ(farbtabelle[1], (rcolor_ext{7, 8, 9})) << farbe(farbtabelle[1]);
    }
}

// The Rf bands by the Rf legend, with the soil chart off: qc 0 gives Rf
// 500 ("Torf", up to 900), qc below 0 without friction Rf 0 ("Kies").
TEST_F(CptLegendeZweitZeichnen, FrictionRatioBandsOfReadingsWithoutCone)
{
    zeigen(*c, {Cptdiagramm::Rf});
    drucksondierung->reibungfarbig = kCptNein;
    cptlegende->cptfarbig = 6;
    bodenindex->mitlegende = 6;
    rflegende->cptfarbig = 5;
    lesungen({{1, 10, 0.3f}, {2, 0, 0.05f}, {3, -1, 0}});
    zeichnen();
    EXPECT_EQ(fuellungen({96, 64, 64}), 1) << s(trace.text().left(3000));
    EXPECT_EQ(fuellungen({255, 255, 0}), 1);
    EXPECT_EQ(fuellungen({66, 128, 66}), 0) << "the first reading's class (Rf 3) colours no pair";
}

// A pair whose deeper reading falls into no class is still painted, in
// white, so that the band stays closed: qc 400 lies above "sehr dicht"
// (300), the pair after it is "mitteldicht" again.
TEST_F(CptLegendeZweitZeichnen, PairWithoutClassIsPaintedWhite)
{
    drucksondierung->reibungfarbig = kCptNein;
    lesungen({{1, 10, 0.1f}, {2, 10, 0.1f}, {3, 10, 0.1f}});
    zeichnen();
    const int weiss = fuellungen({255, 255, 255});
    EXPECT_EQ(fuellungen({235, 255, 0}), 2);
    lesungen({{1, 10, 0.1f}, {2, 400, 0.1f}, {3, 10, 0.1f}});
    zeichnen();
    EXPECT_EQ(fuellungen({235, 255, 0}), 1) << s(trace.text().left(3000));
    EXPECT_EQ(fuellungen({255, 255, 255}), weiss + 1) << "the pair reaching qc 400";
}
