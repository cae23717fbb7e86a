// The title block where its other tests do not reach: the older ".KPF"
// versions a count suffix declares, with the values each of them stores or
// lacks; the refusal of a file of another kind and the buttons of that box;
// loading with the layer-less editor (version 1) and its own question;
// adding a file onto one layer and the undo steps around such a load; the
// layers drawn after the main graphic following the sheet width; and an
// empty title block saved and loaded again.
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "cad/objekt.h"
#include "tests/cad/schriftfeldtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace editorprogramm;
using M = platform::ClientWindow::MouseEvent;

namespace
{

using schriftfeldtest::ebenen;
using schriftfeldtest::kpf;
using schriftfeldtest::nachdatei;
using schriftfeldtest::objektbloecke;
using schriftfeldtest::schreibedatei;
using schriftfeldtest::sichtbare;
using schriftfeldtest::steuerungab;
using schriftfeldtest::zeilenbytes;
using schriftfeldtest::sichtbareobjekte;

QByteArray dateiinhalt(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

/// The texts of the text objects not deleted, in list order.
QStringList textinhalte(const tmincad& e)
{
    QStringList r;
    for (const tobjekt_mincad* o : sichtbareobjekte(e))
        if (o->isttext())
            r << o->texte->s_s_t;
    return r;
}

bool allesendlich(const tmincad& e)
{
    for (const tobjekt_mincad* o : sichtbareobjekte(e)) {
        if (o->linie && !(std::isfinite(o->linie->x1) && std::isfinite(o->linie->y1) &&
                          std::isfinite(o->linie->x2) && std::isfinite(o->linie->y2)))
            return false;
        if (o->texte && !(std::isfinite(o->texte->x1) && std::isfinite(o->texte->y1)))
            return false;
    }
    return true;
}

bool dateidialoggezeigt(const Protokoll& p)
{
    for (const Gezeigt& g : p)
        if (g.art == platform::ModalKind::FileDialog)
            return true;
    return false;
}

/// The program with the title block's editor shown (command 407) and the
/// sheet painted once, so that the title block knows the sheet's width.
class SchriftfeldZweit : public schriftfeldtest::Editorbasis
{
  protected:
    void SetUp() override
    {
        versionvorher = mincadversion;
        Editorbasis::SetUp();
    }
    void gestartet() override { randvorher = blattrandrechts; }
    void TearDown() override
    {
        mincadversion = versionvorher;
        Editorbasis::TearDown();
    }

    static void ziehen(int x1, int y1, int x2, int y2)
    {
        hclientfenster->sendMouse(M::LeftDown, x1, y1);
        hclientfenster->sendMouse(M::Move, (x1 + x2) / 2, (y1 + y2) / 2);
        hclientfenster->sendMouse(M::Move, x2, y2);
        hclientfenster->sendMouse(M::LeftUp, x2, y2);
    }

    /// The right margin of the sheet format (command 318) set to `wert`.
    static void rechterrand(double wert)
    {
        antwort::imDialog([wert](platform::TemplateDialog& d) {
            const int id = antwort::steuerung(d, QStringLiteral("rechts ="));
            EXPECT_TRUE(d.typeText(id + 1, QString::number(wert)));
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
        });
        hclientfenster->sendCommand(318);
        platform::clearResponders();
    }

    /// "laden" of the tool window (command 132): "OK" to the unsaved-data
    /// question when it comes, "Wie laden ?" answered by `knopf` (empty: the
    /// first button of the dialog of an empty title block), the open dialog
    /// by `datei`; boxes after it get their last button.
    void laden(Protokoll& p, const QString& knopf, const QString& datei)
    {
        if (!kopfcad->gesichert())
            antworten(&p, QStringLiteral("OK"));
        antworten(&p, knopf.isEmpty() ? QStringLiteral("OK") : knopf);
        dateiwahl(&p, datei);
        for (int i = 0; i < 2; ++i)
            antworten(&p, QString());
        kopfcad->werkzeugbefehl(132);
        platform::clearResponders();
    }

    /// "laden" of the layer dialog (command 143): "OK" to the unsaved-data
    /// question when it comes, then layer entry `wahl` (0-based) chosen in
    /// the load dialog and `knopf` pressed, the open dialog by `datei`.
    void ebenenladen(Protokoll& p, int wahl, const QString& knopf, const QString& datei)
    {
        antworten(&p, QStringLiteral("laden"));
        if (!kopfcad->gesichert())
            antworten(&p, QStringLiteral("OK"));
        antworten(&p, knopf, [wahl](platform::TemplateDialog& d) {
            EXPECT_TRUE(d.selectItem(antwort::liste(d), wahl));
        });
        dateiwahl(&p, datei);
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        kopfcad->werkzeugbefehl(143);
        platform::clearResponders();
    }

    double randvorher = 0;
    qint32 versionvorher = 3;
};

using SchriftfeldZweitAltdatei = SchriftfeldZweit;
using SchriftfeldZweitDatei = SchriftfeldZweit;
using SchriftfeldZweitVersioneins = SchriftfeldZweit;
using SchriftfeldZweitEbene = SchriftfeldZweit;
using SchriftfeldZweitBreite = SchriftfeldZweit;
using SchriftfeldZweitAnzeige = SchriftfeldZweit;

} // namespace

// Showing the title block -------------------------------------------------------------

// Switched from the sheet's drawing to the title block, the status bar shows
// the title block's drawing layer, not the sheet's.
TEST_F(SchriftfeldZweitAnzeige, TheStatusBarShowsTheTitleBlocksLayerWhenItIsShown)
{
    kopf().aktu_zeichenebene = 5;
    befehlausfuehren(406);
    ASSERT_TRUE(mincad->aktiv());
    mincad->aktu_zeichenebene = 2;
    const QString blatt = mincad->getebenentext();
    befehlausfuehren(407);
    ASSERT_TRUE(kopfcad->aktiv());
    EXPECT_EQ(kopfcad->werkzeugfenster()->fenster().title().toStdString(), "Kopf");
    const QString s = hhauptfenster->statusText(mincadstatusfeld);
    EXPECT_FALSE(s.isEmpty());
    EXPECT_EQ(s.toStdString(), kopfcad->getebenentext().toStdString());
    EXPECT_NE(s.toStdString(), blatt.toStdString());
}

// Older title-block files -------------------------------------------------------------

// Each older version stores a different set of values per text and line; what
// a version does not store takes its default. A count line "t.v" makes the
// lines of version v follow; texts of versions 1 and 2 carry an old pen
// number, from version 3 on they do not. Every file is written for a sheet
// 30 mm narrower than the one shown, so everything lands 30 mm further right.
TEST_F(SchriftfeldZweitAltdatei, EachVersionReadsItsOwnFieldsAndDefaultsTheRest)
{
    const QString w0 = QString::number(breite - 30);
    const struct {
        const char* name;
        QStringList zeilen;
        float penw;
        qint32 tuep;
        float strichellaenge;
        qint32 artstrichel;
    } faelle[] = {
        {"version 2 durch .2",
         {"KOPCAD0001", "1.2", w0, "10 20 4 2 3.5 90 1 2 3", "Projekt", "1", "30 5 60 5 3 7 8 9 1", "0 0 0", "0"},
         0.5f,
         tuep_rechteck,
         5.0f,
         0},
        {"version 3",
         {"KOPCAD0004", "1", w0, "10 20 4 3.5 90 1 2 3", "Projekt", "1", "30 5 60 5 0.7 7 8 9 3", "0 0 0",
          "0.2 0.35 0.5", "0"},
         0.7f,
         tuep_kreis,
         5.0f,
         0},
        {"version 4 durch .4",
         {"KOPCAD0003", "1.4", w0, "10 20 4 3.5 90 1 2 3", "Projekt", "1", "30 5 60 5 0.7 7 8 9 3 2.5 2", "0 0 0",
          "0.2 0.35 0.5", "0"},
         0.7f,
         tuep_kreis,
         2.5f,
         2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        dreiobjekte();
        const QString datei = pfad(QStringLiteral("alt.KPF"));
        schreibedatei(datei, zeilenbytes(f.zeilen));
        Protokoll p;
        laden(p, QStringLiteral("Neu laden"), datei);
        EXPECT_TRUE(nachdatei(p).empty()) << "no message for a good file; " << verlauf(p);
        const auto o = sichtbareobjekte(*kopfcad);
        ASSERT_EQ(o.size(), 2u) << verlauf(p);
        // The texts come first, then the lines.
        ASSERT_TRUE(o[0]->isttext());
        ASSERT_TRUE(o[1]->istlinie());
        const ttexte_mincad& t = *o[0]->texte;
        EXPECT_EQ(t.s_s_t.toStdString(), "Projekt");
        EXPECT_DOUBLE_EQ(t.x1, 40);
        EXPECT_DOUBLE_EQ(t.y1, 20);
        EXPECT_EQ(t.mytbits1, 4);
        EXPECT_FLOAT_EQ(t.gross, 3.5f);
        EXPECT_FLOAT_EQ(t.wink, 90.0f);
        EXPECT_EQ(std::tuple(t.ro, t.gr, t.bl), std::tuple(1, 2, 3));
        const tlinie_mincad& l = *o[1]->linie;
        EXPECT_DOUBLE_EQ(l.x1, 60);
        EXPECT_DOUBLE_EQ(l.x2, 90);
        EXPECT_DOUBLE_EQ(l.y1, 5);
        EXPECT_FLOAT_EQ(l.penw, f.penw);
        EXPECT_EQ(std::tuple(l.myrgb.r, l.myrgb.g, l.myrgb.b), std::tuple(7, 8, 9));
        EXPECT_EQ(l.tuep, f.tuep);
        EXPECT_FLOAT_EQ(l.strichellaenge, f.strichellaenge);
        EXPECT_EQ(l.artstrichel, f.artstrichel);
        EXPECT_EQ(l.mybits1, 0);
        EXPECT_FLOAT_EQ(l.rmag, 20.0f);
        EXPECT_TRUE(kopfcad->gesichert());
        EXPECT_EQ(kopfcad->CUndoliste.count(), 0);
        // Painted, nothing moves any more.
        malen();
        EXPECT_DOUBLE_EQ(o[1]->linie->x1, 60);
    }
}

// The oldest files store per text its alignment, an old pen number, the size
// and the direction; the lines come first in the drawing, then the texts,
// both in black and measured from the right edge.
TEST_F(SchriftfeldZweitAltdatei, TheOldestFilesKeepSizeDirectionAndAlignmentOfTheirTexts)
{
    kopfcad->nullsetzen();
    kopfcad->objektesave = true;
    const QString datei = pfad(QStringLiteral("alt0.KPF"));
    schreibedatei(datei, zeilenbytes({"KOPFDATEN", "1", "-", "-", "10 5 20 5 3", "2", "-", "-", "30 8 4 1 3.5 90",
                                      "Erster", "40 12 0 2 2 0", "Zweiter"}));
    Protokoll p;
    laden(p, QString(), datei);
    EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
    const auto o = sichtbareobjekte(*kopfcad);
    ASSERT_EQ(o.size(), 3u) << verlauf(p);
    ASSERT_TRUE(o[0]->istlinie());
    ASSERT_TRUE(o[1]->isttext() && o[2]->isttext());
    EXPECT_FLOAT_EQ(o[0]->linie->penw, 0.5f);
    EXPECT_EQ(std::tuple(o[0]->linie->myrgb.r, o[0]->linie->myrgb.g, o[0]->linie->myrgb.b), std::tuple(0, 0, 0));
    const ttexte_mincad& t = *o[1]->texte;
    EXPECT_EQ(t.s_s_t.toStdString(), "Erster");
    EXPECT_DOUBLE_EQ(t.x1, breite - 38);
    EXPECT_DOUBLE_EQ(t.y1, 8);
    EXPECT_EQ(t.mytbits1, 4);
    EXPECT_FLOAT_EQ(t.gross, 3.5f);
    EXPECT_FLOAT_EQ(t.wink, 90.0f);
    EXPECT_EQ(std::tuple(t.ro, t.gr, t.bl), std::tuple(0, 0, 0));
    EXPECT_EQ(o[2]->texte->s_s_t.toStdString(), "Zweiter");
    EXPECT_DOUBLE_EQ(o[2]->texte->x1, breite - 48);
}

// A file of another kind is refused by the tool window's "laden" with a box
// of one "OK" button; through the layer dialog an older title-block file is
// refused likewise. Neither changes the title block or its saved state.
TEST_F(SchriftfeldZweitDatei, FilesOfAnotherKindAreRefusedWithOneOKButton)
{
    dreiobjekte();
    const QByteArray vorher = objektbloecke(*kopfcad);
    const QString fremd = pfad(QStringLiteral("fremd.KPF"));
    schreibedatei(fremd, zeilenbytes({"MINCAD0005", "3", "1"}));
    const QString alt = pfad(QStringLiteral("alt1.KPF"));
    schreibedatei(alt, zeilenbytes({"KOPCAD0001", "0", QString::number(breite), "1", "30 5 60 5 3 7 8 9", "0 0 0",
                                    "0"}));
    const struct {
        const char* name;
        bool ueberebene;
        QString datei;
    } faelle[] = {
        {"fremde datei", false, fremd},
        {"fremde datei auf eine ebene", true, fremd},
        {"alte datei auf eine ebene", true, alt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Protokoll p;
        if (f.ueberebene)
            ebenenladen(p, 3, QStringLiteral("Neu laden"), f.datei);
        else
            laden(p, QStringLiteral("Neu laden"), f.datei);
        const std::vector<Gezeigt> m = nachdatei(p);
        ASSERT_FALSE(m.empty()) << verlauf(p);
        EXPECT_EQ(m[0].titel.toStdString(), "Fehler") << verlauf(p);
        EXPECT_TRUE(m[0].enthaelt(QStringLiteral("Datei ungeeignet !"))) << verlauf(p);
        EXPECT_EQ(m[0].knoepfe.join(u'/').toStdString(), "OK") << verlauf(p);
        EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), vorher.toStdString());
        EXPECT_TRUE(kopfcad->gesichert());
        EXPECT_EQ(kopf().aktu_zeichenebene, 1);
    }
}

// An empty title block saved through "speichern" is a file of the font table
// alone; loaded with "Neu laden" over a full title block it empties it, and
// saved again it is the same file.
TEST_F(SchriftfeldZweitDatei, AnEmptyTitleBlockSavedAndLoadedLeavesTheTitleBlockEmpty)
{
    kopfcad->nullsetzen();
    kopfcad->objektesave = false;
    const QString datei = pfad(QStringLiteral("leer.KPF"));
    Protokoll p;
    dateiwahl(&p, datei);
    kopfcad->werkzeugbefehl(133);
    platform::clearResponders();
    const QByteArray leer = dateiinhalt(datei);
    ASSERT_FALSE(leer.isEmpty()) << verlauf(p);
    EXPECT_TRUE(kopfcad->gesichert());
    const QStringList z = QString::fromLatin1(leer).split(QStringLiteral("\r\n"));
    EXPECT_EQ(z[0], QStringLiteral("KOPCAD0005"));
    qsizetype sechs = -1;
    for (qsizetype i = 2; i < z.size(); ++i)
        if (z[i].trimmed() == QStringLiteral("6") && z[i - 1].trimmed() == QStringLiteral("1")) {
            sechs = i;
            break;
        }
    EXPECT_GT(sechs, 0) << "the count 1 for the font table alone, then its head";

    dreiobjekte();
    p.clear();
    laden(p, QStringLiteral("Neu laden"), datei);
    EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
    EXPECT_EQ(sichtbare(*kopfcad), 0);
    EXPECT_TRUE(kopfcad->gesichert());
    malen();
    p.clear();
    const QString nochmal = pfad(QStringLiteral("nochmal.KPF"));
    dateiwahl(&p, nochmal);
    kopfcad->werkzeugbefehl(133);
    platform::clearResponders();
    EXPECT_EQ(dateiinhalt(nochmal), leer);
}

// The editor without layers ----------------------------------------------------------

// Without layers the title block asks "Wie laden ?" in a box of its own, only
// when it holds objects; whatever layers the file names, everything lands on
// layer 1.
TEST_F(SchriftfeldZweitVersioneins, WithoutLayersTheBoxAsksNewOrAddAndEverythingLandsOnLayerOne)
{
    mincadversion = 1;
    const QString datei = pfad(QStringLiteral("ebenen.KPF"));
    schreibedatei(datei, kpf(breite, {{2, false}, {5, true}}));

    // Empty: no question, straight to the file.
    kopfcad->nullsetzen();
    kopfcad->objektesave = true;
    Protokoll p;
    dateiwahl(&p, datei);
    for (int i = 0; i < 2; ++i)
        antworten(&p, QString());
    kopfcad->werkzeugbefehl(132);
    platform::clearResponders();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0].art, platform::ModalKind::FileDialog) << verlauf(p);
    EXPECT_TRUE(nachdatei(p).empty()) << verlauf(p);
    EXPECT_EQ(ebenen(*kopfcad), (std::vector<qint32>{1, 1})) << verlauf(p);

    const struct {
        const char* name;
        QString knopf;
        std::vector<qint32> soll;
        QStringList texte;
    } faelle[] = {
        {"abbruch", QStringLiteral("Abbruch"), {1, 4, 6}, {QStringLiteral("Bauvorhaben")}},
        {"neu", QStringLiteral("neu"), {1, 1}, {QStringLiteral("Anlage 5")}},
        {"hinzu", QStringLiteral("hinzu"), {1, 4, 6, 1, 1}, {QStringLiteral("Bauvorhaben"), QStringLiteral("Anlage 5")}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        dreiobjekte();
        p.clear();
        antworten(&p, f.knopf);
        dateiwahl(&p, datei);
        for (int i = 0; i < 2; ++i)
            antworten(&p, QString());
        kopfcad->werkzeugbefehl(132);
        platform::clearResponders();
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p[0].titel.toStdString(), "Bestätigen");
        EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Wie laden ?"))) << verlauf(p);
        EXPECT_EQ(p[0].knoepfe.join(u'/').toStdString(), "neu/hinzu/Abbruch");
        EXPECT_EQ(dateidialoggezeigt(p), f.knopf != QStringLiteral("Abbruch")) << verlauf(p);
        EXPECT_EQ(ebenen(*kopfcad), f.soll) << verlauf(p);
        EXPECT_EQ(textinhalte(*kopfcad), f.texte);
        EXPECT_TRUE(kopfcad->gesichert());
    }
}

// Loading onto one layer --------------------------------------------------------------

// "Hinzu laden" onto layer 4 keeps what layer 4 holds and puts every object of
// the file there, whatever layer the file gave it; the other layers and the
// drawing layer stay.
TEST_F(SchriftfeldZweitEbene, AddingOntoALayerKeepsItsObjectsAndPutsTheFilesThere)
{
    dreiobjekte();
    const QByteArray vorher = objektbloecke(*kopfcad);
    const QString datei = pfad(QStringLiteral("neu.KPF"));
    schreibedatei(datei, kpf(breite - 50, {{2, false}, {7, true}}));
    Protokoll p;
    ebenenladen(p, 3, QStringLiteral("Hinzu laden"), datei);
    EXPECT_TRUE(nachdatei(p).empty() || !nachdatei(p)[0].enthaelt(QStringLiteral("Datei ungeeignet"))) << verlauf(p);
    EXPECT_EQ(ebenen(*kopfcad), (std::vector<qint32>{1, 4, 6, 4, 4})) << verlauf(p);
    EXPECT_TRUE(objektbloecke(*kopfcad).startsWith(vorher)) << "the open objects stay, in front";
    EXPECT_EQ(kopf().aktu_zeichenebene, 1) << "the drawing layer is given back";
    EXPECT_EQ(textinhalte(*kopfcad).join(u',').toStdString(), "Bauvorhaben,Anlage 7");
    // The file's objects keep their distance from the right edge.
    malen();
    const auto o = sichtbareobjekte(*kopfcad);
    ASSERT_EQ(o.size(), 5u);
    ASSERT_TRUE(o[3]->istlinie());
    EXPECT_DOUBLE_EQ(o[3]->linie->x1, breite - 150);
    EXPECT_DOUBLE_EQ(o[4]->texte->x1, breite - 125);
}

// A line drawn on layer 4 is an undo step; replacing layer 4 from a file
// removes the line. Undo and redo afterwards must leave the file's objects
// on layer 4, the other layers as they were, and a title block that saves
// and loads.
TEST_F(SchriftfeldZweitEbene, UndoAfterALayerWasReplacedLeavesTheLoadedObjects)
{
    dreiobjekte();
    ziehen(200, 300, 300, 320);
    ASSERT_EQ(sichtbare(*kopfcad), 4);
    objekt(3, *kopfcad).ebene = 4;
    ASSERT_GT(kopfcad->CUndoliste.count(), 0);
    ASSERT_FALSE(kopfcad->gesichert());

    const QString datei = pfad(QStringLiteral("ebene.KPF"));
    schreibedatei(datei, kpf(breite, {{2, false}, {7, true}}));
    Protokoll p;
    ebenenladen(p, 3, QStringLiteral("Neu laden"), datei);
    EXPECT_EQ(ebenen(*kopfcad), (std::vector<qint32>{1, 6, 4, 4})) << verlauf(p);
    EXPECT_FALSE(kopfcad->gesichert()) << "the drawn line was never saved; loading onto a layer saves nothing";
    const QByteArray geladen = objektbloecke(*kopfcad);

    for (int i = 0; i < 3; ++i) {
        if (freigegeben(108, *kopfcad))
            knopf(108, *kopfcad);
    }
    malen();
    EXPECT_TRUE(allesendlich(*kopfcad));
    EXPECT_EQ(textinhalte(*kopfcad).join(u',').toStdString(), "Anlage 7") << "the file's text stays";
    EXPECT_EQ(ebenen(*kopfcad), (std::vector<qint32>{1, 6, 4, 4}));
    for (int i = 0; i < 3; ++i) {
        if (freigegeben(109, *kopfcad))
            knopf(109, *kopfcad);
    }
    malen();
    EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), geladen.toStdString());

    // Saved and loaded again, the same title block.
    const QString kopie = pfad(QStringLiteral("kopie.KPF"));
    p.clear();
    dateiwahl(&p, kopie);
    kopfcad->werkzeugbefehl(133);
    platform::clearResponders();
    ASSERT_TRUE(QFileInfo::exists(kopie)) << verlauf(p);
    kopfcad->nullsetzen();
    kopfcad->objektesave = true;
    p.clear();
    antworten(&p, QStringLiteral("OK"),
              [](platform::TemplateDialog& d) { d.click(steuerungab(d, QStringLiteral("Ebenen übernehmen"))); });
    dateiwahl(&p, kopie);
    for (int i = 0; i < 2; ++i)
        antworten(&p, QString());
    kopfcad->werkzeugbefehl(132);
    platform::clearResponders();
    EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), geladen.toStdString()) << verlauf(p);
}

// Following the sheet width ------------------------------------------------------------

// Objects on layers drawn after the main graphic follow a change of the
// sheet width like all others, shown or hidden, and only once.
TEST_F(SchriftfeldZweitBreite, LayersDrawnAfterTheMainGraphicFollowTheWidthOnce)
{
    kopfcad->nullsetzen();
    const struct {
        qint32 ebene;
        double x;
    } objekte[] = {{1, 150}, {4, 130}, {6, 110}, {7, 90}};
    for (const auto& o : objekte)
        objekt(linie(breite - o.x, 5, breite - o.x + 10, 30, *kopfcad), *kopfcad).ebene = o.ebene;
    text(breite - 60, 12, QStringLiteral("Anlage"), 1, *kopfcad);
    objekt(4, *kopfcad).ebene = 4;
    kopf().set_mincad_zuzerst_zuletzt_bits((1 << 3) | (1 << 5)); // layers 4 and 6 after the main graphic
    kopfcad->mincad_ebenen_darstellen_bits &= ~((1 << 5) | (1 << 6)); // layers 6 and 7 hidden
    kopfcad->objektesave = true;
    malen();
    const QByteArray vorher = objektbloecke(*kopfcad);

    rechterrand(randvorher + 40);
    malen();
    const double b2 = kopf().kopfbreiteinmm;
    ASSERT_DOUBLE_EQ(b2, breite + 40);
    for (qint32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(objekte[i].ebene);
        EXPECT_DOUBLE_EQ(objekt(i, *kopfcad).linie->x1, b2 - objekte[i].x);
        EXPECT_DOUBLE_EQ(objekt(i, *kopfcad).linie->x2, b2 - objekte[i].x + 10);
    }
    EXPECT_DOUBLE_EQ(objekt(4, *kopfcad).texte->x1, b2 - 60);
    malen();
    malen();
    for (qint32 i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(objekt(i, *kopfcad).linie->x1, b2 - objekte[i].x) << objekte[i].ebene;

    rechterrand(randvorher);
    malen();
    EXPECT_DOUBLE_EQ(kopf().kopfbreiteinmm, breite);
    EXPECT_EQ(objektbloecke(*kopfcad).toStdString(), vorher.toStdString());
}
