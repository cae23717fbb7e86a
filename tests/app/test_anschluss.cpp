// What the program's start-up connects: every service hook is set, every
// document and settings block whose owner exists is attached (and only the
// listed ones are not), and the commands whose code exists run through the
// dispatcher.
#include "exchange/austausch.h"
#include "profiles/rammeditor.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "cad/editor.h"
#include "dxf/autocad.h"
#include "graphics/dateigeraete.h"
#include "app/dokumentwerte.h"
#include "profiles/bohrprofilzeichnen.h"
#include "profiles/objektroutinen.h"
#include "app/offenezeilen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/fenster.h"
#include "cpt/cpteditor.h"
#include "cpt/cptzeichnen.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/boden.h"
#include "graphics/schraffur.h"
#include "graphics/schriften.h"
#include "platform/fonts.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profileditor.h"
#include "sep/quorseptexte.h"
#include "sep/sep.h"
#include "sep/quorseptextedialog.h"
#include "sep/sepmenue.h"
#include "sheet/schichtpolygone.h"
#include "graphics/ergebnisfenster.h"

#include <QFile>
#include <QProcess>
#include "platform/filedialog.h"

#include "exchange/bimtabellen.h"
#include "sheet/homogenber.h"
#include <gtest/gtest.h>

namespace
{

class Anschluss : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->paintPending();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
    void mitDokument()
    {
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
    }
};

bool angeschlossen(const Blockfunktionen& b)
{
    return b.schreiben || b.lesen || b.fehlt || b.vorlesen || b.nachlesen || b.zuruecksetzen;
}

/// Clicks the builder control with this text in a template dialog.
int klicke(platform::ModalRequest& r, const QString& text)
{
    EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
    auto& w = *static_cast<platform::TemplateDialog*>(r.object);
    for (int k = 1; k <= mydiajobu->getanza(); ++k)
        if (mydiajobu->control(k).stri == text) {
            w.click(100 + k);
            return 0;
        }
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

} // namespace

TEST_F(Anschluss, EveryServiceHookIsSetByTheStartUp)
{
    EXPECT_TRUE(dokumentdienste.rueckgaengigleeren);
    EXPECT_TRUE(dokumentdienste.rueckgaengigspeichern);
    EXPECT_TRUE(dokumentdienste.rueckgaengigverwerfen);
    EXPECT_TRUE(dokumentdienste.fremdinterpretieren);
    EXPECT_TRUE(schnappschussdienste.schreiben);
    EXPECT_TRUE(schnappschussdienste.lesen);
    EXPECT_TRUE(schnappschussdienste.dokumentdateiaktiv);
    EXPECT_TRUE(szenendienste.zufallsgeneratorsetzen);
    EXPECT_TRUE(szenendienste.dxfresetwerte);
    EXPECT_TRUE(szenendienste.dxfuebergebewerte);
    EXPECT_TRUE(szenendienste.setzeweltkoordinaten);
    EXPECT_TRUE(tableEditorUndoSnapshot);
    EXPECT_TRUE(mincaddxfeinstellen);
    EXPECT_TRUE(mincaddxfdateiwaehlen);
    EXPECT_TRUE(mincaddxfladen);
    EXPECT_TRUE(mincadauswahlrahmen);
    ASSERT_TRUE(sep);
    EXPECT_TRUE(sep->graphiktext);
    EXPECT_TRUE(sep->graphikenglisch);
    EXPECT_TRUE(seplistenausgabegesetzt());
    ASSERT_TRUE(rahmenfuellfarbe);
    hintergrundfarbeein = JA;
    hintergrundfarbe = {1, 2, 3};
    EXPECT_EQ(rahmenfuellfarbe(), (rcolor_ext{1, 2, 3}));
    hintergrundfarbeein = NEIN;
    EXPECT_EQ(rahmenfuellfarbe(), (rcolor_ext{255, 255, 255}));
    EXPECT_TRUE(messlattenkasten);
    // The platform's own dialogs translate through the program's table.
    EXPECT_TRUE(platform::hasDialogTextTranslator());
    EXPECT_TRUE(profileditordienste.undospeichern);
    EXPECT_TRUE(profileditordienste.ungesichert);
    EXPECT_TRUE(profileditordienste.gesichert);
    EXPECT_TRUE(profileditordienste.neuzeichnen);
    EXPECT_TRUE(profileditordienste.statustext);
    EXPECT_TRUE(profileditordienste.dokumentpfad);
    EXPECT_TRUE(profileditordienste.einprofilspeichern);
    EXPECT_TRUE(szenendienste.schichtpolygonevorhanden);
    for (bool gesetzt : {bool(polygondienste.undospeichern), bool(polygondienste.geaendert),
                         bool(polygondienste.neuzeichnen), bool(polygondienste.statustext),
                         bool(polygondienste.messlattenkasten), bool(polygondienste.direktbeginnen),
                         bool(polygondienste.direktbeenden), bool(polygondienste.formzeigen),
                         bool(polygondienste.mausmodusaus)})
        EXPECT_TRUE(gesetzt);
    // The imports and exports of other programs' files.
    for (bool gesetzt : {bool(austauschdienste.undospeichern), bool(austauschdienste.ungesichert),
                         bool(austauschdienste.neuzeichnen), bool(rammeditordienste.hmpdateilesen),
                         bool(rammeditordienste.hmptexteaendern)})
        EXPECT_TRUE(gesetzt);
    // The XML exporter, whose pool gives the built-in zone sets their GUIDs.
    EXPECT_TRUE(bim);
    EXPECT_TRUE(homogenstandardguid);
    // The CPT editor's services and the legends the CPT drawing asks (the
    // qc and Rf legends and the soil chart replace theirs when they attach).
    const Cptlegendendienste& l = cptlegendendienste();
    for (bool gesetzt : {bool(cptdienste().undospeichern), bool(cptdienste().dokumentgeaendert),
                         bool(cptdienste().neuzeichnen), bool(cptdienste().statustext),
                         bool(l.qclegende.mymitlegende), bool(l.qclegende.paintfarbflaeche),
                         bool(l.rflegende.mymitlegende), bool(l.rflegende.paintfarbflaeche),
                         bool(l.bodenindex.mymitlegende), bool(l.bodenindex.paintfarbflaeche),
                         bool(l.getbodpolyname), bool(l.getbodpolyalpha), bool(l.tabellezeichnen)})
        EXPECT_TRUE(gesetzt);
    // The tables under the CPT diagrams are drawn by the table legend.
    const auto* tabelle = l.tabellezeichnen.target<void (*)(const Cpttabelle&)>();
    ASSERT_NE(tabelle, nullptr);
    EXPECT_EQ(*tabelle, &cpttabellezeichnen);
    // Set by the kinds that own them once they exist: the profile editor's
    // basic-data, backfill, casing, label-setting and copy-to-all dialogs
    // (issue 28); the free drawing's world export (issue 48);
    // the Mini-CAD undo lists of a snapshot (issue 48).
}

TEST_F(Anschluss, ExactlyTheListedRowsAreUnattached)
{
    for (int i = 0; i < int(Dokumentblock::Anzahl); ++i) {
        const auto block = Dokumentblock(i);
        const bool gelistet = !offenerblockname(block).isEmpty();
        EXPECT_NE(angeschlossen(dokumentblockfunktionen(block)), gelistet)
            << "document block " << i
            << (gelistet ? " is attached: delete its line in app/offenezeilen.cpp"
                         : " has no owner attached and is not listed in app/offenezeilen.cpp");
    }
    for (int i = 0; i < int(Satzart::Anzahl); ++i) {
        bool gelistet = false;
        for (const Offenerdokumentsatz& o : offenedokumentsaetze())
            gelistet = gelistet || o.satzart == i;
        EXPECT_NE(bool(satztabelle(Satzart(i)).lesen), gelistet) << "record table " << i;
    }
    for (int i = 0; i < int(Zeilentext::Anzahl); ++i) {
        bool gelistet = false;
        for (const Offenerdokumentsatz& o : offenedokumentsaetze())
            gelistet = gelistet || o.zeilentext == i;
        EXPECT_NE(bool(zeilentextfunktionen(Zeilentext(i)).laden), gelistet) << "count-line text " << i;
    }
    for (int i = 0; i < int(Einstellungsblock::Anzahl); ++i) {
        bool gelistet = false;
        for (const Offenereinstellungsblock& o : offeneeinstellungsbloecke())
            gelistet = gelistet || int(o.block) == i;
        const Einstellungsblockfunktionen& f = einstellungsblockfunktionen(Einstellungsblock(i));
        EXPECT_NE(f.schreiben || f.lesen, gelistet) << "settings block " << i;
    }
    EXPECT_FALSE(zeichensatzname1().isEmpty());
}

TEST_F(Anschluss, AFileHoldingABlockThatCannotBeReadYetIsRefusedByName)
{
    // Five class lines more than the file layout holds after line 6 (the
    // probing legend's own classes are read now): the read falls out of step,
    // the file is refused with a message and the document stays.
    mitDokument();
    QStringList z = QString::fromLatin1(dokumentbytes()).split(QStringLiteral("\r\n"));
    for (int k = 5; k >= 1; --k)
        z.insert(6, QStringLiteral("%1 255 0 0 Klasse %1").arg(k));
    const QString name = platform::newTestFolder() + QStringLiteral("fremd.kzq");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(z.join(QStringLiteral("\r\n")).toLatin1());
    f.close();
    QString gesehen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        gesehen = r.text;
        return 1;
    });
    QString n = name;
    const QString vorher = dokumentname;
    EXPECT_FALSE(kzqdateiladen(false, true, true, false, n));
    EXPECT_FALSE(gesehen.isEmpty());
    EXPECT_EQ(dokumentname, vorher);
}

TEST_F(Anschluss, Command503ChangesTheWindowsFontWithOneUndoStepOrNone)
{
    mitDokument();
    const int vorher = rueckgaengig->anzahlundo();
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FontDialog);
        static_cast<platform::LogFont*>(r.object)->faceName = QStringLiteral("Liberation Mono");
        return 1;
    });
    hclientfenster->sendCommand(503);
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(rueckgaengig->anzahlundo(), vorher + 1);

    // The same font again: the step is dropped.
    platform::queueResponder([](platform::ModalRequest&) { return 1; });
    hclientfenster->sendCommand(503);
    EXPECT_EQ(rueckgaengig->anzahlundo(), vorher + 1);

    // And undo brings the old font back.
    hclientfenster->sendCommand(201);
    EXPECT_NE(schriftarten[0]->faceName, QStringLiteral("Liberation Mono"));
}

TEST_F(Anschluss, Command503CancelledLeavesNoUndoStep)
{
    mitDokument();
    const int vorher = rueckgaengig->anzahlundo();
    const QString schrift = schriftarten[0]->faceName;
    const auto abbrechen = [] {
        platform::queueResponder([](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FontDialog);
            return 0;
        });
        hclientfenster->sendCommand(503);
    };
    abbrechen();
    EXPECT_EQ(schriftarten[0]->faceName, schrift);
    EXPECT_EQ(rueckgaengig->anzahlundo(), vorher);

    // After a real change of the font a cancelled dialog adds nothing, and
    // the first undo takes back that change.
    platform::queueResponder([](platform::ModalRequest& r) {
        static_cast<platform::LogFont*>(r.object)->faceName = QStringLiteral("Liberation Mono");
        return 1;
    });
    hclientfenster->sendCommand(503);
    ASSERT_EQ(rueckgaengig->anzahlundo(), vorher + 1);
    abbrechen();
    EXPECT_EQ(rueckgaengig->anzahlundo(), vorher + 1);
    hclientfenster->sendCommand(201);
    EXPECT_EQ(schriftarten[0]->faceName, schrift);
}

TEST_F(Anschluss, Commands513516And517OpenTheirEditors)
{
    mitDokument();
    // 513 opens the menu "SEP-Kürzel", whose "&Langtexte" opens the long-text assignment.
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("SEP-Kürzel"));
        return klicke(r, QStringLiteral("&Langtexte          "));
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_EQ(w.title(), QStringLiteral("Zuordnung Sep zu Langtexten definieren"));
        w.click(idCanButton);
        return 0;
    });
    platform::queueResponder([](platform::ModalRequest& r) { return klicke(r, QStringLiteral("&fertig             ")); });
    hclientfenster->sendCommand(513);

    QString titel;
    platform::queueResponder([&](platform::ModalRequest& r) {
        titel = r.title;
        return klicke(r, QStringLiteral("&fertig  "));
    });
    hclientfenster->sendCommand(516);
    EXPECT_EQ(titel, QStringLiteral("Bitmaps"));

    platform::queueResponder([&](platform::ModalRequest& r) {
        titel = r.title;
        return klicke(r, QStringLiteral("&fertig  "));
    });
    hclientfenster->sendCommand(517);
    EXPECT_EQ(titel, QStringLiteral("Schraffuren"));

    // All four stand in the context menu's settings group.
    for (const KontextGruppe& g : kontextmenuedefinition()) {
        if (g.titel == QStringLiteral("Einstellungen")) {
            for (int id : {503, 513, 516, 517})
                EXPECT_NE(std::find(g.befehle.begin(), g.befehle.end(), id), g.befehle.end()) << id;
        }
    }
}

TEST_F(Anschluss, TheDemoExportsToDxfInWorldCoordinatesWithTheViewOnTheSheet)
{
    // The paint hands its mapping to the DXF writer, so the settings dialog
    // offers world coordinates, and the saved view frames the drawing.
    QString demo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, demo));
    keindokument = false;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_TRUE(weltkoordinatengesetzt) << "the paint stored the world rectangle";
    const QString datei = platform::newTestFolder() + QStringLiteral("demo.dxf");
    platform::queueResponder([](platform::ModalRequest& r) { return klicke(r, QStringLiteral("&DXF-Datei        ")); });
    bool weltangeboten = false;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        for (int k = 1; k <= mydiajobu->getanza(); ++k)
            if (mydiajobu->control(k).stri.trimmed() == QStringLiteral("&Koordinaten in Weltkoordinaten ausgeben")) {
                weltangeboten = true;
                if (!w.isChecked(100 + k))
                    w.click(100 + k);
            }
        return klicke(r, QStringLiteral("&OK      "));
    });
    platform::queueResponder([datei](platform::ModalRequest& m) {
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = {datei};
        return 1;
    });
    befehlausfuehren(110);
    EXPECT_TRUE(weltangeboten);
    ASSERT_TRUE(QFile::exists(datei));

    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys
try:
    import ezdxf
except ImportError:
    sys.exit(77)
doc = ezdxf.readfile(sys.argv[1])
v = doc.viewports.get('*ACTIVE')[0]
from ezdxf import bbox
b = bbox.extents(doc.modelspace())
print(v.dxf.center.x, v.dxf.center.y, v.dxf.height, b.extmin.x, b.extmax.x, b.extmin.y, b.extmax.y)
)"),
                                                  datei});
    ASSERT_TRUE(p.waitForFinished(120000));
    if (p.exitCode() == 77)
        GTEST_SKIP() << "ezdxf is not installed";
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    ASSERT_EQ(p.exitCode(), 0) << out.toStdString();
    const QStringList w = out.trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(w.size(), 7) << out.toStdString();
    const double mx = w[0].toDouble(), my = w[1].toDouble(), h = w[2].toDouble();
    const double x1 = w[3].toDouble(), x2 = w[4].toDouble(), y1 = w[5].toDouble(), y2 = w[6].toDouble();
    // World coordinates: metres along the section (0 .. rechterrand) and
    // heights, not sheet millimetres.
    EXPECT_LT(x1, 0.0) << out.toStdString(); // the sheet's left margin lies left of the section's start
    EXPECT_LT(x2 - x1, 200.0) << out.toStdString();
    // The view's centre lies on the drawing and its height takes it in.
    EXPECT_GT(mx, x1);
    EXPECT_LT(mx, x2);
    EXPECT_GT(my, y1);
    EXPECT_LT(my, y2);
    EXPECT_GE(h, (y2 - y1) * 0.9) << out.toStdString();
}

TEST_F(Anschluss, TheCatalogueListingShowsInTheResultWindow)
{
    // "&drucken" in the catalogue editor lists the table through the line
    // printout: the "Drucken" dialog sends it to the result window.
    ASSERT_TRUE(sep);
    const int anz = 3;
    const QStringList erwartet = seplistenzeilen(true, false, sep->farben, anz);
    ASSERT_FALSE(erwartet.isEmpty());
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        for (int id : d.ids())
            if (d.text(id).trimmed() == QStringLiteral("&Fenster"))
                d.click(id);
        return 0;
    });
    QString gezeigt;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        gezeigt = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    drucken(true, false, QStringLiteral("Farben"), anz, sep->farben);
    ASSERT_FALSE(gezeigt.isEmpty());
    for (const QString& zeile : erwartet)
        EXPECT_TRUE(gezeigt.contains(zeile.trimmed())) << zeile.toStdString();
}

TEST_F(Anschluss, AFailedLoadGivesTheDemoBackAsItWas)
{
    // The profiles and probings are moved aside during the load, not read
    // back: they come back as the same records, and the document writes the
    // same bytes as before.
    QString demo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, demo));
    ASSERT_GT(anzbohrprofile, 0);
    ASSERT_GT(anzrammsondierungen, 0);
    const QByteArray vorher = dokumentbytes();
    const rks* profil = bohrprofile[1].get();
    const lrs* sondierung = rammsondierungen[1].get();
    QList<QByteArray> zeilen = vorher.split('\n');
    zeilen[zeilen.size() / 3] = "x\r"; // inside the profiles
    for (const QByteArray& kaputt : {vorher.left(vorher.size() * 2 / 3), zeilen.join('\n')}) {
        const QString name = platform::newTestFolder() + QStringLiteral("kaputt.kzq");
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kaputt);
        f.close();
        QString titel;
        platform::queueResponder([&titel](platform::ModalRequest& r) {
            titel = r.title;
            return 1;
        });
        QString n = name;
        EXPECT_FALSE(kzqdateiladen(true, true, true, false, n));
        EXPECT_EQ(titel, QStringLiteral("Fehler"));
        EXPECT_TRUE(dokumentbytes() == vorher);
        EXPECT_EQ(bohrprofile[1].get(), profil);
        EXPECT_EQ(rammsondierungen[1].get(), sondierung);
    }
}
