// The free drawing and the title block as the user reaches them: commands
// 406 and 407 with the tool window, the document round trip, old title-block
// files, the title block following the sheet width, and the capture output
// read back into the editor.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "base/eingabemodus.h"
#include "base/globale.h"
#include "base/fenster.h"
#include "cad/kopfeditor.h"
#include "cad/werkzeugfenster.h"
#include "graphics/ausgabe.h"
#include "graphics/bittmap.h"
#include "graphics/dateigeraete.h"
#include "graphics/ghost.h"
#include "app/szene.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <memory>

#include <gtest/gtest.h>

namespace
{

using Cadanschluss = editorprogramm::ProgrammTest;
using editorprogramm::linienwerte;
using editorprogramm::textwerte;

/// Reads a title block from the lines given.
bool kopflesen(tkopcad& k, const QStringList& zeilen)
{
    QByteArray b;
    for (const QString& z : zeilen)
        b += z.toLatin1() + "\r\n";
    TextFileReader f;
    f.openBytes(b, QStringLiteral("kopf.kpf"));
    return k.load(f, false, true, false, false, false, false);
}

} // namespace

TEST_F(Cadanschluss, CommandsShowAndHideTheEditorsWithTheirToolWindows)
{
    befehlausfuehren(406);
    ASSERT_TRUE(mincad->aktiv());
    EXPECT_EQ(aktivermincad, mincad);
    EXPECT_EQ(aktivereingabemodus(), mincad);
    Werkzeugfenster* w = mincad->werkzeugfenster();
    ASSERT_NE(w, nullptr);
    // Version 3 with a status part: 45 buttons in 15 rows of 3.
    EXPECT_EQ(w->knoepfe(), 45);
    EXPECT_EQ(w->zeilen(), 15);
    EXPECT_EQ(w->fenster().title(), QStringLiteral("CAD"));
    EXPECT_TRUE(w->fenster().isVisible());
    EXPECT_EQ(w->fenster().controlTooltip(133), QStringLiteral("speichern"));
    // The line tool and pen 1 are pressed at the start.
    EXPECT_EQ(mincad->artcad, MCtartcad::MCsololinie_);
    EXPECT_TRUE(w->fenster().buttonInverted(110));
    EXPECT_TRUE(w->fenster().buttonInverted(134));

    // Buttons choose tools, pens and switches; the pressed states follow.
    const struct {
        int id;
        MCtartcad werkzeug;
    } werkzeuge[] = {{117, MCtartcad::MCrechteck_}, {118, MCtartcad::MCkreis_}, {114, MCtartcad::MCpolyline_},
                     {101, MCtartcad::MCbewegen_},  {121, MCtartcad::MCtext_}};
    for (const auto& f : werkzeuge) {
        w->fenster().simulateClick(f.id, true);
        EXPECT_EQ(mincad->artcad, f.werkzeug) << f.id;
        EXPECT_TRUE(w->fenster().buttonInverted(f.id)) << f.id;
        EXPECT_FALSE(w->fenster().buttonInverted(110)) << f.id;
    }
    w->fenster().simulateClick(135, true);
    EXPECT_EQ(mincad->aktstift, 2);
    EXPECT_TRUE(w->fenster().buttonInverted(135));
    EXPECT_FALSE(w->fenster().buttonInverted(134));
    w->fenster().simulateClick(126, true);
    EXPECT_TRUE(mincad->einfangen);
    EXPECT_TRUE(w->fenster().buttonInverted(126));
    // A command whose routine is not built yet does nothing.
    w->fenster().simulateClick(108, true);
    EXPECT_TRUE(mincad->aktiv());

    // The title block's command hides the sheet editor first.
    befehlausfuehren(407);
    EXPECT_FALSE(mincad->aktiv());
    EXPECT_EQ(mincad->werkzeugfenster(), nullptr);
    ASSERT_TRUE(kopfcad->aktiv());
    EXPECT_EQ(kopfcad->werkzeugfenster()->fenster().title(), QStringLiteral("Kopf"));
    // Other commands leave it active; its own command hides it.
    eingabemodusvorbefehl(403);
    EXPECT_TRUE(kopfcad->aktiv());
    befehlausfuehren(407);
    EXPECT_FALSE(kopfcad->aktiv());
    EXPECT_EQ(aktivermincad, nullptr);
    EXPECT_EQ(aktivereingabemodus(), nullptr);
}

TEST_F(Cadanschluss, LayerStepsWrapAround)
{
    befehlausfuehren(406);
    mincad->aktu_zeichenebene = 20;
    mincad->werkzeugbefehl(144);
    EXPECT_EQ(mincad->aktu_zeichenebene, 1);
    mincad->werkzeugbefehl(145);
    EXPECT_EQ(mincad->aktu_zeichenebene, 20);
    befehlausfuehren(406);
}

TEST_F(Cadanschluss, DocumentRoundTripKeepsBothDrawingsAndSnapshotsMarkNothingSaved)
{
    mincad->CObjektliste.addline(linienwerte(10, 95, 20, 98));
    mincad->CObjektliste.addtext(textwerte(12, 96, QStringLiteral("Baugrube")));
    tpolygon_mincad p;
    initpolygon(p);
    p.pyg.add(30, 95);
    p.pyg.add(35, 97);
    p.pyg.add(32, 99);
    mincad->CObjektliste.addpolygon(p);
    mincad->CObjektliste.get(2)->ebene = 7;
    mincad->mincad_zuzerst_zuletzt_bits = 0x40;
    kopfcad->CObjektliste.addline(linienwerte(300, 5, 410, 5));
    kopfcad->CObjektliste.addtext(textwerte(305, 10, QStringLiteral("Projekt")));
    static_cast<tkopcad*>(kopfcad)->kopfbreiteinmm = 420;
    mincad->objektesave = false;
    kopfcad->objektesave = false;

    // A silent write (snapshot, autosave) marks nothing saved and keeps the
    // editors' undo lists.
    mincad->CUndoliste.addneuesobjekt(false, 0, mincad->CObjektliste, mincad->CRedoliste);
    const QByteArray erst = dokumentbytes();
    EXPECT_FALSE(mincad->gesichert());
    EXPECT_FALSE(kopfcad->gesichert());
    EXPECT_EQ(mincad->CUndoliste.count(), 1);

    const Leseergebnis e = dokumentauslesen(erst, QStringLiteral("rund.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    ASSERT_EQ(mincad->CObjektliste.count(), 3);
    EXPECT_EQ(mincad->CObjektliste.get(1)->texte->s_s_t, QStringLiteral("Baugrube"));
    EXPECT_EQ(mincad->CObjektliste.get(2)->ebene, 7);
    EXPECT_EQ(mincad->CObjektliste.get(2)->polyg->pyg.getanz(), 3);
    EXPECT_EQ(mincad->mincad_zuzerst_zuletzt_bits, 0x40);
    ASSERT_EQ(kopfcad->CObjektliste.count(), 2);
    EXPECT_EQ(kopfcad->CObjektliste.get(0)->linie->x2, 410);
    EXPECT_EQ(dokumentbytes(), erst);
}

TEST_F(Cadanschluss, EmptyTextsOfTheDrawingKeepTheirLinesInTheDocument)
{
    // The drawing's block holds empty lines (a table with an empty cell or
    // heading, a diagram without a name): each stays a line of the
    // document, or its reader would go out of step.
    tucollectabelle t;
    t.myname = QString();
    t.anzspalten = 3;
    t.anzzeilen = 2;
    t.tabuberschrift1[1] = QString();
    t.tabzeile[1].wert[0] = QString();
    t.tabzeile[2].wert[1] = QStringLiteral("GP 2");
    mincad->CObjektliste.addtabellemit(t);
    tucollecmesswert d;
    d.myname = QString();
    d.xmessname = QString();
    mincad->CObjektliste.adddiagrammmit(d);
    mincad->CObjektliste.addtext(textwerte(12, 96, QStringLiteral("danach")));

    const QByteArray erst = dokumentbytes();
    const Leseergebnis e = dokumentauslesen(erst, QStringLiteral("leer.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
    ASSERT_EQ(mincad->CObjektliste.count(), 3);
    ASSERT_TRUE(mincad->CObjektliste.get(0)->isttabelle());
    EXPECT_EQ(mincad->CObjektliste.get(0)->tabelle->tabzeile[2].wert[1], QStringLiteral("GP 2"));
    EXPECT_EQ(mincad->CObjektliste.get(2)->texte->s_s_t, QStringLiteral("danach"));
    EXPECT_EQ(dokumentbytes(), erst);
}

TEST_F(Cadanschluss, OldTitleBlockFilesAreRead)
{
    tkopcad k(QStringLiteral("test"), 3);
    k.kopfbreiteinmm = 297;
    // "KOPFDATEN": x measured from the right edge.
    ASSERT_TRUE(kopflesen(k, {"KOPFDATEN", "1", "-", "-", "10 5 20 5 2", "1", "-", "-", "30 8 0 1 3 0",
                              "Projekt"}));
    ASSERT_EQ(k.CObjektliste.count(), 2);
    EXPECT_DOUBLE_EQ(k.CObjektliste.get(0)->linie->x1, 279);
    EXPECT_DOUBLE_EQ(k.CObjektliste.get(0)->linie->x2, 269);
    EXPECT_FLOAT_EQ(k.CObjektliste.get(0)->linie->penw, 0.35f);
    EXPECT_DOUBLE_EQ(k.CObjektliste.get(1)->texte->x1, 259);
    EXPECT_EQ(k.CObjektliste.get(1)->texte->s_s_t, QStringLiteral("Projekt"));

    // "KOPCAD0004" whose text count declares version 5: lines with bits and size.
    ASSERT_TRUE(kopflesen(k, {"KOPCAD0004", "0.5", "297", "1", "1 2 3 4 0.5 255 0 0 1 2.5 1 7 15", "0 0 0",
                              "0.2 0.35 0.5", "0"}));
    ASSERT_EQ(k.CObjektliste.count(), 1);
    EXPECT_EQ(k.CObjektliste.get(0)->linie->mybits1, 7);
    EXPECT_FLOAT_EQ(k.CObjektliste.get(0)->linie->rmag, 15);
    EXPECT_EQ(k.CObjektliste.get(0)->linie->tuep, 1);

    // Version 5 written for 297 read at 420 moves 123 mm to the right.
    tkopcad a(QStringLiteral("test"), 3);
    a.CObjektliste.addline(linienwerte(200, 5, 290, 5));
    a.kopfbreiteinmm = 297;
    TextFileWriter w;
    w.openMemory();
    a.save(w, false);
    TextFileReader f;
    const QByteArray block = w.takeBytes();
    f.openBytes(block, QStringLiteral("a.kpf"));
    tkopcad b(QStringLiteral("test"), 3);
    b.CObjektliste.addline(linienwerte(0, 0, 1, 1));
    b.kopfbreiteinmm = 420;
    ASSERT_TRUE(b.load(f, true, true, false, false, false, false));
    ASSERT_EQ(b.CObjektliste.count(), 2);
    EXPECT_DOUBLE_EQ(b.CObjektliste.get(1)->linie->x1, 323);
    // Read in place of the drawing it keeps the file's width and moves with
    // the next paint.
    f.openBytes(block, QStringLiteral("a.kpf"));
    ASSERT_TRUE(b.load(f, false, true, false, false, false, false));
    ASSERT_EQ(b.CObjektliste.count(), 1);
    EXPECT_DOUBLE_EQ(b.CObjektliste.get(0)->linie->x1, 200);
    EXPECT_DOUBLE_EQ(b.kopfbreiteinmm, 297);

    // A file of another kind is refused and the drawing stays.
    EXPECT_FALSE(kopflesen(b, {"MINCAD0005", "3"}));
    EXPECT_EQ(b.CObjektliste.count(), 1);
    // Loading an old file into a layer is refused.
    QByteArray alt = "KOPCAD0003\r\n0\r\n297\r\n0\r\n0 0 0\r\n0.2 0.35 0.5\r\n0\r\n";
    TextFileReader g;
    g.openBytes(alt, QStringLiteral("alt.kpf"));
    EXPECT_FALSE(b.load(g, false, true, true, true, false, false));
    EXPECT_EQ(b.CObjektliste.count(), 1);
}

TEST_F(Cadanschluss, TitleBlockFollowsTheSheetWidthOnceEvenOnHiddenLayers)
{
    tkopcad k(QStringLiteral("test"), 3);
    k.kopfbreiteinmm = 420;
    k.CObjektliste.addline(linienwerte(400, 5, 410, 5));
    k.CObjektliste.addline(linienwerte(380, 5, 390, 5));
    k.CObjektliste.get(1)->ebene = 3;
    k.mincad_ebenen_darstellen_bits &= ~(1 << 2);
    grinit(QString(), 20, true, bezugsblatthoehe, blattfaktor);
    k.initgrundwerte(QString(), 20, 0, 0, 297, 210, 0, 0, 297.0 / 210, 1, 1, 1, 297, 210, 6, false);
    // The width is recorded before anything is drawn: a paint ended by the
    // abort poll after the first object cannot leave the rest behind.
    k.paint_zuerst();
    EXPECT_DOUBLE_EQ(k.kopfbreiteinmm, 297);
    EXPECT_DOUBLE_EQ(k.CObjektliste.get(0)->linie->x1, 277);
    EXPECT_DOUBLE_EQ(k.CObjektliste.get(1)->linie->x1, 257);
    k.paint_zuletzt();
    k.paint(1);
    EXPECT_DOUBLE_EQ(k.CObjektliste.get(0)->linie->x1, 277);
    grende();
}

TEST_F(Cadanschluss, CaptureOutputIsReadBackWithItsKindsAndPens)
{
    // The free drawing on layer 7, kept on capture.
    mincad->CObjektliste.addline(linienwerte(10, 95, 20, 98));
    mincad->CObjektliste.addline(linienwerte(10, 96, 25, 96));
    mincad->CObjektliste.addtext(textwerte(12, 96, QStringLiteral("Baugrube")));
    tpolygon_mincad p;
    initpolygon(p);
    p.pyg.add(30, 95);
    p.pyg.add(35, 97);
    p.pyg.add(32, 99);
    p.myschraffstift = {0.3f, 0, 0, 255, 0};
    p.myumrisstift = {0.7f, 255, 0, 0, 0};
    mincad->CObjektliste.addpolygon(p);
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        mincad->CObjektliste.get(i)->ebene = 7;
    kopfcad->CObjektliste.addline(linienwerte(300, 5, 410, 5));

    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    auto zeile = [&puffer](const QString& z) { puffer.write(z.toLatin1() + "\r\n"); };
    zeile(QStringLiteral("MINCAD0005"));
    {
        TextFileWriter w;
        w.openMemory();
        mincad->savestandardwerte(w);
        puffer.write(w.takeBytes());
    }
    zeile(QStringLiteral("-9876"));
    mincadebenenerhalten = 5;
    mincaderfassungsversion = 3;
    setzemincaddatei(&puffer);
    const int vorher = plotgeraet;
    plotgeraet = 40;
    allesplotten(QString(), true);
    plotgeraet = vorher;
    setzemincaddatei(nullptr);
    ausgabegeraet = 0;
    zeile(QStringLiteral("0"));
    mincadebenenerhalten = 6;

    tmincad zurueck(QStringLiteral("zurueck"), 3);
    TextFileReader f;
    f.openBytes(puffer.data(), QStringLiteral("erfasst.mcd"));
    zurueck.kommeausladen = true;
    ASSERT_TRUE(zurueck.load(f, false, true, false, false, false, false)) << zurueck.meldung.toStdString();
    int linien = 0, texte = 0, polygone = 0, kopf = 0;
    for (qint32 i = 0; i < zurueck.CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = *zurueck.CObjektliste.get(i);
        if (o.ebene != 7) {
            kopf += o.istlinie() ? 1 : 0;
            continue;
        }
        linien += o.istlinie();
        texte += o.isttext();
        polygone += o.istpolygon();
        if (o.istpolygon()) {
            // The pens come back where they were.
            EXPECT_EQ(o.polyg->myumrisstift.r, 255);
            EXPECT_EQ(o.polyg->myschraffstift.b, 255);
            EXPECT_EQ(o.polyg->pyg.getanz(), 3);
        }
        if (o.isttext()) {
            EXPECT_EQ(o.texte->s_s_t, QStringLiteral("Baugrube"));
        }
    }
    EXPECT_EQ(linien, 2);
    EXPECT_EQ(texte, 1);
    EXPECT_EQ(polygone, 1);
    EXPECT_GE(kopf, 1); // the title block and the sheet's own lines
}

TEST_F(Cadanschluss, DxfImportButtonReadsAFileIntoTheShownDrawing)
{
    const QString datei = platform::newTestFolder() + QStringLiteral("/linie.dxf");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n"
                "11\r\n20\r\n21\r\n10\r\n0\r\nTEXT\r\n8\r\n0\r\n10\r\n1\r\n20\r\n2\r\n40\r\n2\r\n"
                "1\r\nBaugrube\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
    }
    hclientfenster->sendCommand(406);
    ASSERT_EQ(mincad->CObjektliste.count(), 0);
    // The import's settings come first, then the file.
    antwort::druecken(QStringLiteral("DXF-Import einstellen"), QStringLiteral("&OK"));
    antwort::dateiwaehlen(datei);
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK          ")));
        return 0;
    });
    mincad->werkzeugbefehl(131);
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_EQ(mincad->CObjektliste.count(), 2);
    EXPECT_TRUE(mincad->CObjektliste.get(0)->istlinie());
    EXPECT_TRUE(mincad->CObjektliste.get(1)->isttext());
    EXPECT_GT(mincad->CUndoliste.count(), 0) << "the import is undone in one step";
}

TEST_F(Cadanschluss, DxfImportOpenDialogStartsWithTheFileChosenLast)
{
    // Every DXF import's open dialog started in the program folder with an
    // empty name, even right after a file had been chosen. It starts with
    // the file chosen last now, in the free drawing and in the title block,
    // which share the one DXF reader.
    const QString ordner1 = platform::newTestFolder(), ordner2 = platform::newTestFolder();
    const QString eins = QDir(ordner1).filePath(QStringLiteral("eins.dxf"));
    const QString zwei = QDir(ordner2).filePath(QStringLiteral("zwei.dxf"));
    for (const QString& datei : {eins, zwei}) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n"
                "11\r\n20\r\n21\r\n10\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
    }
    struct Start {
        QString ordner, name;
    };
    // One import through the editor's button: "hinzu" when asked how to
    // load, the settings, the file dialog (its start kept), the report.
    const auto importieren = [](tmincad& editor, const QString& datei) {
        if (editor.CObjektliste.count() > 0)
            antwort::meldung(nullptr, 2); // "hinzu"
        antwort::druecken(QStringLiteral("DXF-Import einstellen"), QStringLiteral("&OK"));
        auto start = std::make_shared<Start>();
        platform::queueResponder([datei, start](platform::ModalRequest& m) {
            EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
            auto& r = *static_cast<platform::FileDialogRequest*>(m.object);
            start->ordner = r.directory;
            start->name = r.fileText;
            r.selectedFiles = QStringList{datei};
            return 1;
        });
        platform::queueResponder([](platform::ModalRequest& r) {
            auto& w = *static_cast<platform::TemplateDialog*>(r.object);
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK          ")));
            return 0;
        });
        editor.werkzeugbefehl(131);
        EXPECT_EQ(platform::pendingResponders(), 0);
        return *start;
    };
    const auto gleicherordner = [](const QString& a, const QString& b) {
        return QDir::cleanPath(a) == QDir::cleanPath(b);
    };

    hclientfenster->sendCommand(406);
    importieren(*mincad, eins);
    ASSERT_EQ(mincad->CObjektliste.count(), 1);
    const Start zweiter = importieren(*mincad, eins);
    EXPECT_TRUE(gleicherordner(zweiter.ordner, ordner1)) << zweiter.ordner.toStdString();
    EXPECT_EQ(zweiter.name.toStdString(), eins.toStdString());
    EXPECT_EQ(mincad->CObjektliste.count(), 2);

    // The title block's import starts where the sheet's left off, and the
    // sheet's next one where the title block's left off.
    hclientfenster->sendCommand(407);
    ASSERT_TRUE(kopfcad->aktiv());
    const Start kopf = importieren(*kopfcad, zwei);
    EXPECT_TRUE(gleicherordner(kopf.ordner, ordner1)) << kopf.ordner.toStdString();
    EXPECT_EQ(kopf.name.toStdString(), eins.toStdString());
    hclientfenster->sendCommand(406);
    ASSERT_TRUE(mincad->aktiv());
    const Start blatt = importieren(*mincad, eins);
    EXPECT_TRUE(gleicherordner(blatt.ordner, ordner2)) << blatt.ordner.toStdString();
    EXPECT_EQ(blatt.name.toStdString(), zwei.toStdString());
}

TEST_F(Cadanschluss, DxfImportDecodesTheUnicodeEscapesOfTexts)
{
    // Characters outside a file's code page arrive as "\U+XXXX" escapes
    // (ezdxf writes "\U+0001f600" beyond the 16-bit range); they stayed in
    // the drawing as they stood ("Reibungswinkel \U+03c6' = 30°"). Texts,
    // texts of blocks and attributes come out with their characters now,
    // next to the "%%" codes, and keep them through the document.
    const QString datei = QDir(platform::newTestFolder()).filePath(QStringLiteral("zeichen.dxf"));
    const char* skript = R"(
import sys
try:
    import ezdxf
except ImportError:
    sys.exit(77)
doc = ezdxf.new(sys.argv[2])
msp = doc.modelspace()
msp.add_text("Reibungswinkel \u03c6' = 30°", dxfattribs={"insert": (0, 0)})
msp.add_text("%%c100 \u03b3 = 19 kN/m\u00b3 \u2264 \u03c3", dxfattribs={"insert": (0, 10)})
msp.add_text("Smiley \U0001F600 Ende", dxfattribs={"insert": (0, 20)})
blk = doc.blocks.new("KOPF")
blk.add_text("Block \u0416", dxfattribs={"insert": (0, 0)})
blk.add_attdef("WERT", (0, 5))
ref = msp.add_blockref("KOPF", (50, 50))
ref.add_attrib("WERT", "\u0394h = 2 m", (50, 55))
doc.saveas(sys.argv[1])
)";
    const QStringList erwartet = {
        QStringLiteral("Reibungswinkel φ' = 30°"), QStringLiteral("Ø100 γ = 19 kN/m³ ≤ σ"),
        QStringLiteral("Smiley \U0001F600 Ende"), QStringLiteral("Block Ж"), QStringLiteral("Δh = 2 m")};
    for (const char* version : {"R12", "R2000"}) {
        SCOPED_TRACE(version);
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QString::fromUtf8(skript), datei, QString::fromLatin1(version)});
        ASSERT_TRUE(p.waitForFinished(120000));
        if (p.exitCode() == 77)
            GTEST_SKIP() << "python3-ezdxf is not installed";
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            ASSERT_TRUE(f.readAll().contains("\\U+03c6")) << "the file holds the escapes";
        }

        hclientfenster->sendCommand(406);
        mincad->CObjektliste.Clear();
        antwort::druecken(QStringLiteral("DXF-Import einstellen"), QStringLiteral("&OK"));
        antwort::dateiwaehlen(datei);
        platform::queueResponder([](platform::ModalRequest& r) {
            auto& w = *static_cast<platform::TemplateDialog*>(r.object);
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK          ")));
            return 0;
        });
        mincad->werkzeugbefehl(131);
        EXPECT_EQ(platform::pendingResponders(), 0);
        const auto texte = [] {
            QStringList t;
            for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
                if (mincad->CObjektliste.get(i)->isttext() && !mincad->CObjektliste.get(i)->geloescht)
                    t << mincad->CObjektliste.get(i)->texte->s_s_t;
            t.sort();
            return t.join(QLatin1Char('|')).toStdString();
        };
        QStringList soll = erwartet;
        soll.sort();
        EXPECT_EQ(texte(), soll.join(QLatin1Char('|')).toStdString());

        const QByteArray erst = dokumentbytes();
        const Leseergebnis e = dokumentauslesen(erst, QStringLiteral("zeichen.kzq"), false);
        ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
        EXPECT_EQ(texte(), soll.join(QLatin1Char('|')).toStdString())
            << "the characters survive the document";
        hclientfenster->sendCommand(406);
    }
}

TEST_F(Cadanschluss, DxfImportCancelledInItsSettingsChangesNothing)
{
    // The file dialog used to come before the settings: "Abbruch" there
    // came after the file was chosen. The settings come first now, and
    // "Abbruch" in them ends the command before any file is asked for, even
    // when the drawing was to be replaced.
    hclientfenster->sendCommand(406);
    mincad->CObjektliste.addline(linienwerte(10, 10, 20, 20));
    mincad->objektesave = true;
    QString frage;
    antwort::meldung(&frage, 1); // "neu"
    antwort::druecken(QStringLiteral("DXF-Import einstellen"), QStringLiteral("&Abbruch"));
    mincad->werkzeugbefehl(131);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_TRUE(frage.startsWith(QStringLiteral("Wie laden ?"))) << frage.toStdString();
    ASSERT_EQ(mincad->CObjektliste.count(), 1);
    EXPECT_FALSE(mincad->CObjektliste.get(0)->geloescht);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    EXPECT_TRUE(mincad->gesichert());
}
