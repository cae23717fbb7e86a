// The DXF import once more, where the existing checks stop: elements the
// file hides (frozen or switched-off layers, paper space, another
// extrusion) take no part in the drawing nor in the extent the report
// shows; the fit and both edge moves applied to every kind of object that
// comes in, and to nothing that was there before, whether the file is added
// or replaces the drawing; the fitted drawing through undo, redo and the
// document's save and open; files that bring nothing, seen through the
// editor's command; an import after the undo list is full; and the drawing
// without layers, which keeps no undo step.
//
// Suites:
//   DxfImportZweitVerborgen - hidden elements and the extent of the report
//   DxfImportZweitEditor    - the sheet editor's command with its dialogs
//   DxfImportZweitDatei     - the fitted import through the document
#include "dxfimporttest.h"

#include "base/zahlen.h"
#include "cad/undoliste.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

using dxfimporttest::DxfImportTest;
using dxfimporttest::nurentities;
using dxfimporttest::paare;

namespace
{

std::string zeige(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

QString z(double v) { return QString::number(std::abs(v) < 1e-9 ? 0.0 : v, 'g', 9); }

/// One line per object that is not deleted: kind, points, text height and
/// text; polygons with their corners sorted (the corner order of a solid is
/// no concern of the user's).
QStringList abbild(const TObjektliste& liste)
{
    QStringList r;
    for (qint32 i = 0; i < liste.count(); ++i) {
        const tobjekt_mincad& o = *liste.get(i);
        if (o.geloescht)
            continue;
        if (o.linie) {
            const tlinie_mincad& l = *o.linie;
            r << QStringLiteral("L%1 %2,%3 %4,%5").arg(l.tuep).arg(z(l.x1), z(l.y1), z(l.x2), z(l.y2));
        } else if (o.texte) {
            const ttexte_mincad& t = *o.texte;
            r << QStringLiteral("T %1,%2 h %3 [%4]").arg(z(t.x1), z(t.y1), QString::number(t.gross, 'g', 6), t.s_s_t);
        } else if (o.polyg) {
            QStringList ecken;
            for (qint32 k = 1; k <= o.polyg->pyg.getanz(); ++k)
                ecken << z(o.polyg->pyg.getxwert(k)) + QLatin1Char(',') + z(o.polyg->pyg.getywert(k));
            // A closing corner that repeats the first adds nothing.
            if (ecken.size() > 1 && ecken.front() == ecken.back())
                ecken.removeLast();
            ecken.sort();
            r << QStringLiteral("P ") + ecken.join(QLatin1Char(' '));
        } else {
            r << QStringLiteral("? %1").arg(int(o.art));
        }
    }
    return r;
}

/// A filled SOLID with the four corners in DXF order (the third and fourth
/// crossed over).
QByteArray solid(const char* ebene, std::array<const char*, 8> p, QByteArray extra = {})
{
    return paare({{0, "SOLID"}, {8, ebene}, {10, p[0]}, {20, p[1]}, {11, p[2]}, {21, p[3]}, {12, p[4]},
                  {22, p[5]}, {13, p[6]}, {23, p[7]}}) +
           extra;
}

/// Line, circle, text and solid spanning 100..140 x 50..100: twice as high
/// a share of a 200 x 100 frame as wide, so the height decides a fit by 2.
const QByteArray kPlan = nurentities(
    paare({{0, "LINE"}, {8, "0"}, {10, "100"}, {20, "50"}, {11, "140"}, {21, "60"}}) +
    paare({{0, "CIRCLE"}, {8, "0"}, {10, "120"}, {20, "70"}, {40, "5"}}) +
    paare({{0, "TEXT"}, {8, "0"}, {10, "104"}, {20, "100"}, {40, "4"}, {1, "Sand"}}) +
    solid("0", {"110", "52", "130", "52", "110", "56", "130", "56"}));

} // namespace

// Hidden elements and the extent ---------------------------------------------------------------

class DxfImportZweitVerborgen : public DxfImportTest
{
  protected:
    void SetUp() override
    {
        DxfImportTest::SetUp();
        imp.mitabbruchdialog = false;
        imp.trace_und_solid_alslinien = 6; // solids as filled polygons
    }
};

TEST_F(DxfImportZweitVerborgen, HiddenElementsOfEveryKindAreLeftOutOfTheDrawingAndTheExtent)
{
    // Far away from the visible ones, on a frozen layer, a switched-off
    // layer, in paper space or in another plane: if any of them came in or
    // widened the extent, the report would show 1000 or -1000.
    const QByteArray tabelle =
        paare({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "EIS"}, {62, "3"},
               {70, "1"}, {0, "LAYER"}, {2, "AUS"}, {62, "-2"}, {70, "0"}, {0, "ENDTAB"}, {0, "ENDSEC"}});
    QByteArray verborgen;
    for (const auto& [ebene, extra] : std::vector<std::pair<const char*, QByteArray>>{
             {"EIS", {}}, {"AUS", {}}, {"0", paare({{67, "1"}})}, {"0", paare({{210, "0"}, {220, "1"}})}}) {
        verborgen += paare({{0, "LINE"}, {8, ebene}, {10, "1000"}, {20, "1000"}, {11, "-1000"}, {21, "-1000"}}) +
                     extra;
        verborgen += paare({{0, "CIRCLE"}, {8, ebene}, {10, "1000"}, {20, "0"}, {40, "3"}}) + extra;
        verborgen += paare({{0, "TEXT"}, {8, ebene}, {10, "-1000"}, {20, "0"}, {40, "2"}, {1, "weg"}}) + extra;
        verborgen += solid(ebene, {"0", "-1000", "1", "-1000", "0", "1000", "1", "1000"}, extra);
    }
    const QByteArray sichtbar =
        paare({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "5"}}) +
        paare({{0, "CIRCLE"}, {8, "0"}, {10, "20"}, {20, "10"}, {40, "2"}}) +
        paare({{0, "TEXT"}, {8, "0"}, {10, "-4"}, {20, "30"}, {40, "2"}, {1, "Kies"}}) +
        solid("0", {"5", "-3", "8", "-3", "5", "-1", "8", "-1"});
    // Hidden ones before, between and after the visible ones.
    const QByteArray daten = tabelle +
                             nurentities(verborgen + sichtbar.left(sichtbar.indexOf("0\r\nTEXT")) + verborgen +
                                         sichtbar.mid(sichtbar.indexOf("0\r\nTEXT")) + verborgen);
    ASSERT_TRUE(importiere(daten));
    ASSERT_EQ(meldungen.size(), 1) << "only the report: " << zeige(meldungen);
    EXPECT_EQ(zeige(abbild(liste)), "L0 0,0 10,5\n"
                                    "L" + std::to_string(liste.get(1)->linie->tuep) + " 20,10 22,10\n"
                                    "T -4,30 h 2 [Kies]\n"
                                    "P 5,-1 5,-3 8,-1 8,-3")
        << "the circle is a circle object through (22, 10)";
    for (const char* t : {"x(min) = -4.0000", "x(max) = 22.0000", "y(min) = -3.0000", "y(max) = 30.0000"})
        EXPECT_TRUE(bericht.contains(QString::fromUtf8(t))) << t << " in " << zeige(bericht);
}

// Through the sheet editor's command --------------------------------------------------------------

/// The running program with the sheet's editor shown on a frame of
/// 200 x 100 drawing units; the import adapter's settings given back at the
/// end.
class DxfImportZweitBasis : public editorprogramm::EditorTest
{
  protected:
    void vordemeditor() override
    {
        tminicaddxf& d = minicaddxf();
        schalter = {d.dxfvoll, d.dxfunten, d.dxflinks, d.trace_und_solid_alslinien};
        faktor = d.faktorschriftgroesse;
        version = mincadversion;
        d.trace_und_solid_alslinien = 6;
        d.faktorschriftgroesse = 1;
    }
    void nachdemeditor() override
    {
        mincad->initgrundwerte(QString(), 0, 0, 0, 200, 100, 0, 0, 2, 1, 1.0, 1.0, 420, 297, 6, false);
    }
    void TearDown() override
    {
        tminicaddxf& d = minicaddxf();
        d.dxfvoll = schalter[0];
        d.dxfunten = schalter[1];
        d.dxflinks = schalter[2];
        d.trace_und_solid_alslinien = schalter[3];
        d.faktorschriftgroesse = faktor;
        mincadversion = version;
        editorprogramm::EditorTest::TearDown();
    }

    static QString datei(const QByteArray& inhalt, const QString& name = QStringLiteral("plan.dxf"))
    {
        const QString pfad = QDir(platform::newTestFolder()).filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }

    /// A drawing of a line and a text, saved, without undo steps.
    void zeichnung(double x0 = 10)
    {
        mincad->CObjektliste.Clear();
        linie(x0, 10, x0 + 40, 30);
        text(x0 + 20, 30, QStringLiteral("Bestand"));
        mincad->CUndoliste.Clear();
        mincad->CRedoliste.Clear();
        mincad->objektesave = true;
    }

    struct Wahl {
        int wie = 0;                                  ///< "Wie laden ?": 1 neu, 2 hinzu (0: not asked)
        bool voll = false, unten = false, links = false; ///< the report's three switches
        QString knopf = QStringLiteral("&OK");        ///< the report's button (empty: Escape)
    };

    /// Command 131: the question answered as `w` says, the settings closed
    /// by OK, the file chosen; what follows (the report or a box) is
    /// answered and recorded in `gezeigt` ("title: texts"), the report's
    /// texts in `bericht`; whether the editor paints during the report in
    /// `malteimbericht`.
    void importieren(const QString& name, const Wahl& w)
    {
        gezeigt.clear();
        bericht.clear();
        malteimbericht = true;
        if (w.wie > 0)
            platform::queueResponder([this, w](platform::ModalRequest& r) {
                gezeigt << r.title + QStringLiteral(": ") + r.text;
                return w.wie;
            });
        antwort::druecken(QStringLiteral("DXF-Import einstellen"), QStringLiteral("&OK"));
        antwort::dateiwaehlen(name);
        platform::queueResponder([this, w](platform::ModalRequest& r) {
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
                gezeigt << r.title + QStringLiteral(": ") + r.text;
                return 1;
            }
            auto& d = *static_cast<platform::TemplateDialog*>(r.object);
            QStringList texte;
            for (int id : d.ids())
                texte << d.text(id);
            gezeigt << d.title() + QStringLiteral(": ") + texte.join(u'|');
            const int loeschen = antwort::knopf(d, QStringLiteral("A&lle löschen"));
            if (loeschen == 0) { // a box made by the dialog builder
                for (int id : d.ids())
                    if (d.type(id) == platform::DialogControlType::PushButton ||
                        d.type(id) == platform::DialogControlType::DefaultButton) {
                        d.click(id);
                        return 0;
                    }
                d.pressEscape();
                return 0;
            }
            bericht = texte;
            anfangs.clear();
            for (const char* t : {"DXF-Daten voll einpassen", "DXF-Daten an unteren Bildrand",
                                  "DXF-Daten an linken Bildrand"})
                anfangs += d.isChecked(antwort::steuerung(d, QString::fromUtf8(t))) ? u'x' : u'-';
            malteimbericht = !mincad->binindxfdia;
            d.setChecked(antwort::steuerung(d, QStringLiteral("DXF-Daten voll einpassen")), w.voll);
            d.setChecked(antwort::steuerung(d, QStringLiteral("DXF-Daten an unteren Bildrand")), w.unten);
            d.setChecked(antwort::steuerung(d, QStringLiteral("DXF-Daten an linken Bildrand")), w.links);
            if (w.knopf.isEmpty())
                d.pressEscape();
            else
                d.click(antwort::knopf(d, w.knopf));
            return 0;
        });
        mincad->werkzeugbefehl(131);
        EXPECT_EQ(platform::pendingResponders(), 0) << zeige(gezeigt);
        platform::clearResponders();
        EXPECT_FALSE(mincad->binindxfdia) << "the editor paints again after the import";
    }

    /// Saves the document under a new name, starts a new one and opens the
    /// saved one again.
    void speichernundoeffnen()
    {
        const QString dok = QDir(platform::newTestFolder()).filePath(QStringLiteral("plan.kzq"));
        const Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
        ASSERT_TRUE(QFile::exists(dok)) << verlauf(s);
        befehlbeantwortet(kNeu, QString(), 3);
        EXPECT_TRUE(abbild(mincad->CObjektliste).isEmpty());
        const Protokoll o = befehlbeantwortet(kOeffnen, dok, 3);
        EXPECT_FALSE(keindokument) << verlauf(o);
    }

    /// What the file kPlan becomes fitted into the frame and moved to its
    /// lower-left corner: (x, y) -> ((x - 100) * 2, (y - 50) * 2); the text
    /// height 4 * 2 divided by the drawing's larger scale.
    static QStringList geplant(qint32 kreisart)
    {
        const double m = std::max(mincad->mx_mx, mincad->my_my);
        return {QStringLiteral("L0 0,0 80,20"), QStringLiteral("L%1 40,40 50,40").arg(kreisart),
                QStringLiteral("T 8,100 h %1 [Sand]").arg(QString::number(m > 0 ? 8 / m : 8, 'g', 6)),
                QStringLiteral("P 20,12 20,4 60,12 60,4")};
    }

    /// The kind of the circle object of the first circle in the list.
    static qint32 kreisart()
    {
        for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i) {
            const tobjekt_mincad& o = *mincad->CObjektliste.get(i);
            if (!o.geloescht && o.linie && o.linie->tuep != 0)
                return o.linie->tuep;
        }
        return -1;
    }

    std::array<qint32, 4> schalter{};
    double faktor = 1;
    qint32 version = 2;
    QStringList gezeigt;
    QStringList bericht;
    bool malteimbericht = false;
    QString anfangs; // the report's three switches when it opened: "x" ticked, "-" not
};

class DxfImportZweitEditor : public DxfImportZweitBasis
{
};

TEST_F(DxfImportZweitEditor, AddedAndFittedTheNewObjectsMoveTheDrawingBeforeStays)
{
    // Added beside a drawing, the report shows the file's extent alone and
    // the frame; fit and both edges act on the line, the circle, the text
    // and the filled solid that came in, and on nothing that was there.
    zeichnung();
    const QStringList vorher = abbild(mincad->CObjektliste);
    ASSERT_DOUBLE_EQ(mincad->xma, 0);
    ASSERT_DOUBLE_EQ(mincad->yma, 0);
    ASSERT_DOUBLE_EQ(mincad->xmb, 200);
    ASSERT_DOUBLE_EQ(mincad->ymb, 100);
    importieren(datei(kPlan), {2, true, true, true});
    ASSERT_FALSE(gezeigt.isEmpty());
    EXPECT_TRUE(gezeigt[0].startsWith(QStringLiteral("DXF-Import: Wie laden ?"))) << zeige(gezeigt);
    EXPECT_FALSE(malteimbericht) << "no painting while the report is open";
    for (const QString& t :
         {QStringLiteral("x(min) = 100.0000"), QStringLiteral("x(max) = 140.0000"), QStringLiteral("y(min) = 50.0000"),
          QStringLiteral("y(max) = 100.0000"), QStringLiteral("x(min) = ") + realzutext(1, 4, mincad->xma),
          QStringLiteral("x(max) = ") + realzutext(1, 4, mincad->xmb),
          QStringLiteral("y(max) = ") + realzutext(1, 4, mincad->ymb)})
        EXPECT_TRUE(bericht.contains(t)) << t.toStdString() << " in\n" << zeige(bericht);

    QStringList soll = vorher;
    for (const QString& s : geplant(kreisart()))
        soll << s;
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(soll));
    EXPECT_FALSE(mincad->gesichert());
    ASSERT_EQ(mincad->CUndoliste.count(), 1);

    // Undo takes back the fitted objects, redo brings them back fitted.
    mincad->werkzeugbefehl(108);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(vorher));
    mincad->werkzeugbefehl(109);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(soll));
}

TEST_F(DxfImportZweitEditor, ReplacedWithTheFitOnTheOldDrawingComesBackWhereItWas)
{
    // The old drawing lies far outside the frame. Replaced by the file with
    // every switch on, its deleted objects must neither widen the report's
    // extent nor be fitted: two undo steps bring it back unmoved.
    zeichnung(5000);
    const QStringList vorher = abbild(mincad->CObjektliste);
    importieren(datei(kPlan), {1, true, true, true});
    ASSERT_EQ(gezeigt.size(), 2) << zeige(gezeigt);
    for (const char* t : {"x(min) = 100.0000", "x(max) = 140.0000", "y(min) = 50.0000", "y(max) = 100.0000"})
        EXPECT_TRUE(bericht.contains(QString::fromUtf8(t))) << t << " in\n" << zeige(bericht);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(geplant(kreisart())));
    ASSERT_EQ(mincad->CUndoliste.count(), 2);
    mincad->werkzeugbefehl(108);
    EXPECT_TRUE(abbild(mincad->CObjektliste).isEmpty()) << zeige(abbild(mincad->CObjektliste));
    mincad->werkzeugbefehl(108);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(vorher));
}

TEST_F(DxfImportZweitEditor, FilesThatBringNothingShowABoxAndNoReport)
{
    // Nothing counted, or everything hidden: a box instead of the report.
    // Added, the drawing stays and no undo step is made; replaced, the
    // drawing is gone and its one undo step brings it back.
    const QString leer = datei(QByteArray(), QStringLiteral("leer.dxf"));
    const QString verborgen = datei(
        paare({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "EIS"}, {62, "1"},
               {70, "1"}, {0, "ENDTAB"}, {0, "ENDSEC"}}) +
            nurentities(paare({{0, "LINE"}, {8, "EIS"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "5"}}) +
                        paare({{0, "TEXT"}, {8, "EIS"}, {10, "0"}, {20, "0"}, {40, "2"}, {1, "weg"}})),
        QStringLiteral("verborgen.dxf"));
    const struct {
        const char* name;
        QString datei;
        int wie;
        const char* box;
    } faelle[] = {
        {"empty file, added", leer, 2, "DXF-Import: Keine DXF-Befehle gelesen !"},
        {"empty file, replacing", leer, 1, "DXF-Import: Keine DXF-Befehle gelesen !"},
        {"all hidden, added", verborgen, 2, "DXF-Import: Keine Zeichnugselemente gelesen !"},
        {"all hidden, replacing", verborgen, 1, "DXF-Import: Keine Zeichnugselemente gelesen !"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        zeichnung();
        const QStringList vorher = abbild(mincad->CObjektliste);
        importieren(f.datei, {f.wie});
        ASSERT_EQ(gezeigt.size(), 2) << zeige(gezeigt);
        EXPECT_TRUE(gezeigt[1].startsWith(QString::fromUtf8(f.box))) << zeige(gezeigt);
        EXPECT_TRUE(bericht.isEmpty()) << "no report: " << zeige(bericht);
        if (f.wie == 2) {
            EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(vorher));
            EXPECT_EQ(mincad->CUndoliste.count(), 0);
        } else {
            EXPECT_TRUE(abbild(mincad->CObjektliste).isEmpty());
            EXPECT_FALSE(mincad->gesichert());
            ASSERT_EQ(mincad->CUndoliste.count(), 1);
            mincad->werkzeugbefehl(108);
            EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(vorher));
        }
    }
}

TEST_F(DxfImportZweitEditor, TheSwitchesChosenBeforeAlleLoeschenAreShownNextTime)
{
    // The report's switches are kept whichever button closes it: after
    // "A&lle löschen" the next report opens with them as they were left.
    mincad->CObjektliste.Clear();
    const QString name = datei(kPlan);
    for (const Wahl& w : {Wahl{0, true, false, true, QStringLiteral("A&lle löschen")},
                          Wahl{0, false, true, false, QStringLiteral("A&lle löschen")}}) {
        importieren(name, w);
        EXPECT_TRUE(abbild(mincad->CObjektliste).isEmpty());
        importieren(name, {0, false, false, false, QStringLiteral("A&lle löschen")});
        EXPECT_EQ(anfangs.toStdString(),
                  std::string(w.voll ? "x" : "-") + (w.unten ? "x" : "-") + (w.links ? "x" : "-"));
    }
}

TEST_F(DxfImportZweitEditor, EscapeOnTheReportKeepsWhatCameInAsOneStep)
{
    // Leaving the report with Escape is no "A&lle löschen": the objects
    // stay, with their one undo step, and the drawing is unsaved.
    minicaddxf().dxfvoll = minicaddxf().dxfunten = minicaddxf().dxflinks = 6;
    zeichnung();
    const QStringList vorher = abbild(mincad->CObjektliste);
    importieren(datei(kPlan), {2, false, false, false, QString()});
    ASSERT_FALSE(bericht.isEmpty()) << zeige(gezeigt);
    const QStringList nachher = abbild(mincad->CObjektliste);
    ASSERT_EQ(nachher.size(), vorher.size() + 4) << zeige(nachher);
    EXPECT_EQ(nachher.mid(0, vorher.size()), vorher);
    EXPECT_EQ(nachher[2], QStringLiteral("L0 100,50 140,60"));
    EXPECT_FALSE(mincad->gesichert());
    ASSERT_EQ(mincad->CUndoliste.count(), 1);
    mincad->werkzeugbefehl(108);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(vorher));
}

TEST_F(DxfImportZweitEditor, AnImportEndsWhatRedoCouldBringBackButAlleLoeschenDoesNot)
{
    // An import that keeps its objects is a new step: what was undone
    // before cannot be redone any more. Thrown away with "A&lle löschen"
    // it is no step, and redo still brings back what was undone.
    const QString eins = datei(nurentities(paare({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "1"}, {11, "5"}, {21, "1"}})),
                               QStringLiteral("eins.dxf"));
    const QString zwei = datei(nurentities(paare({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "2"}, {11, "5"}, {21, "2"}})),
                               QStringLiteral("zwei.dxf"));
    zeichnung();
    importieren(eins, {2});
    const QStringList miteins = abbild(mincad->CObjektliste);
    mincad->werkzeugbefehl(108);
    ASSERT_TRUE(freigegeben(109));

    importieren(zwei, {2, false, false, false, QStringLiteral("A&lle löschen")});
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_TRUE(freigegeben(109));
    mincad->werkzeugbefehl(109);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(miteins));

    mincad->werkzeugbefehl(108);
    importieren(zwei, {2});
    const QStringList mitzwei = abbild(mincad->CObjektliste);
    ASSERT_EQ(mitzwei.size(), 3) << zeige(mitzwei);
    EXPECT_EQ(mincad->CRedoliste.count(), 0);
    hclientfenster->invalidate();
    hclientfenster->paintPending(); // the repaint that follows the import
    EXPECT_FALSE(freigegeben(109));
    mincad->werkzeugbefehl(109);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(mitzwei));
}

TEST_F(DxfImportZweitEditor, AnImportAfterTheUndoListIsFullIsStillOneStepOfItsOwn)
{
    // More single-line imports than the undo list holds, then a file of 400
    // lines: the list keeps its limit, one undo takes back exactly the 400
    // lines and redo brings exactly them back.
    mincad->CObjektliste.Clear();
    mincad->CUndoliste.Clear();
    mincad->CRedoliste.Clear();
    const int einzelne = kMaxUndoSchritte + 3;
    for (int i = 0; i < einzelne; ++i) {
        const QByteArray y = QByteArray::number(i);
        importieren(datei(nurentities(paare({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, y.constData()}, {11, "1"},
                                             {21, y.constData()}}))),
                    {i == 0 ? 0 : 2});
        EXPECT_LE(mincad->CUndoliste.count(), kMaxUndoSchritte) << i;
    }
    const QStringList einzeln = abbild(mincad->CObjektliste);
    ASSERT_EQ(einzeln.size(), einzelne);
    QByteArray viele;
    for (int i = 0; i < 400; ++i) {
        const QByteArray x = QByteArray::number(1000 + i);
        viele += paare({{0, "LINE"}, {8, "0"}, {10, x.constData()}, {20, "0"}, {11, x.constData()}, {21, "9"}});
    }
    importieren(datei(nurentities(viele)), {2});
    const QStringList alle = abbild(mincad->CObjektliste);
    ASSERT_EQ(alle.size(), einzelne + 400);
    EXPECT_LE(mincad->CUndoliste.count(), kMaxUndoSchritte);

    mincad->werkzeugbefehl(108);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(einzeln));
    mincad->werkzeugbefehl(109);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(alle));
    // And the next undo after that takes back the last single line alone.
    mincad->werkzeugbefehl(108);
    mincad->werkzeugbefehl(108);
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(einzeln.mid(0, einzelne - 1)));
}

TEST_F(DxfImportZweitEditor, WithoutLayersReplacingEmptiesTheDrawingAndKeepsNoUndo)
{
    // In a drawing without layers "neu" throws the old drawing away for
    // good: what stays is the file's drawing, unsaved, or nothing after
    // "A&lle löschen", and there is no undo step either way.
    const QString name = datei(nurentities(paare({{0, "LINE"}, {8, "0"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}})));
    for (const QString knopf : {QStringLiteral("&OK"), QStringLiteral("A&lle löschen")}) {
        SCOPED_TRACE(knopf.toStdString());
        mincadversion = 1;
        zeichnung();
        importieren(name, {1, false, false, false, knopf});
        ASSERT_EQ(gezeigt.size(), 2) << zeige(gezeigt);
        EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), knopf == QStringLiteral("&OK") ? "L0 1,2 3,4" : "");
        EXPECT_EQ(mincad->CUndoliste.count(), 0);
        EXPECT_EQ(mincad->CRedoliste.count(), 0);
        if (knopf == QStringLiteral("&OK"))
            EXPECT_FALSE(mincad->gesichert());
        mincad->werkzeugbefehl(108);
        EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), knopf == QStringLiteral("&OK") ? "L0 1,2 3,4" : "");
    }
}

// Through the document ----------------------------------------------------------------------------

class DxfImportZweitDatei : public DxfImportZweitBasis
{
};

TEST_F(DxfImportZweitDatei, TheFittedImportIsWhatTheSavedDocumentHolds)
{
    // The document saved after a fitted import and opened again shows the
    // fitted objects beside the drawing that was there, not the file's
    // own coordinates.
    zeichnung();
    importieren(datei(kPlan), {2, true, true, true});
    const QStringList nachimport = abbild(mincad->CObjektliste);
    ASSERT_EQ(nachimport.size(), 6) << zeige(nachimport);
    EXPECT_FALSE(nachimport.join(u'|').contains(QStringLiteral("100,50"))) << zeige(nachimport);
    speichernundoeffnen();
    EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(nachimport));
}

TEST_F(DxfImportZweitDatei, ImportedObjectsLieOnTheDrawingLayerAlsoAfterOpening)
{
    // With layer 4 as the drawing layer, every object that comes in lies on
    // layer 4; the drawing before keeps its layer, and so does the document
    // saved and opened again.
    const qint32 ebenevorher = zeichenebene;
    zeichnung();
    mincad->aktu_zeichenebene = 4;
    zeichenebene = 4;
    importieren(datei(kPlan), {2});
    zeichenebene = ebenevorher;
    const auto ebenen = [] {
        QStringList r;
        for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
            if (!mincad->CObjektliste.get(i)->geloescht)
                r << QString::number(mincad->CObjektliste.get(i)->ebene);
        return r.join(u' ').toStdString();
    };
    EXPECT_EQ(ebenen(), "1 1 4 4 4 4");
    speichernundoeffnen();
    EXPECT_EQ(ebenen(), "1 1 4 4 4 4");
}
