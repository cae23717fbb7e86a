// An engineer's working day with the program, driven only through its
// commands, with every dialog it shows answered as the user would: a new
// sheet with boreholes, a well, a CPT read from a delimited file, a legend,
// a table and a layer polygon; save, reopen, print, DXF and XML; then edits
// with undo, appending a second document and copying objects from one
// document into another. Each step checks what the user sees and that
// nothing entered is lost on the way.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/eingabewerkzeug.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/kopfeditor.h"
#include "cad/objekt.h"
#include "cad/undoliste.h"
#include "cad/werkzeugfenster.h"
#include "cpt/asciilesen.h"
#include "cpt/drucksondierung.h"
#include "dialogs/diajobu.h"
#include "dxf/minicaddxf.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "legends/allgemeinlegende.h"
#include "legends/tabelle.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/printer.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "profiles/schichteneingabe.h"
#include "sep/sep.h"
#include "sheet/schichtpolygone.h"
#include "tests/support/protokoll.h"
#include "tests/support/sitzungsrunde.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace
{

using platform::TemplateDialog;

QByteArray dateibytes(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void schreibedatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

/// Types `text` into the field right after the label `label`.
void tippe(TemplateDialog& d, const QString& label, const QString& text)
{
    const int id = steuerelement(d, label);
    ASSERT_NE(id, 0) << "no label " << label.toStdString() << " in " << d.title().toStdString();
    EXPECT_TRUE(d.typeText(id + 1, text)) << label.toStdString();
}

/// The file name without its folder.
QString nurname(const QString& pfad) { return QFileInfo(pfad).fileName(); }

class TagesablaufPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ASSERT_TRUE(sep);
        ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used: " << verlauf(p);
        platform::clearResponders();
        druckerdevnames().reset();
        programmabbauen();
    }

    void befehl(int id) { hclientfenster->sendCommand(id); }
    void malen()
    {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }

    /// A new borehole (305) or well (306) through its editor: basic data,
    /// then (for boreholes) the layers typed as SEP short texts.
    void neuesprofil(int kommando, const QString& bez, const QString& hoehe, const QString& x,
                     const QStringList& kurztexte)
    {
        // The chooser: its fourth entry makes a new one.
        platform::queueResponder([this](platform::ModalRequest& r) {
            TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            EXPECT_TRUE(d.click(104));
            return 0;
        });
        antworten(&p, QStringLiteral("&Grunddaten"));
        antworten(&p, QStringLiteral("&OK"), [=](TemplateDialog& d) {
            tippe(d, QStringLiteral("Bezeichnung:"), bez);
            tippe(d, kommando == 305 ? QStringLiteral("Höhe:") : QStringLiteral("Höhe [m]:"), hoehe);
            if (kommando == 305)
                tippe(d, QStringLiteral("x:"), x);
        });
        if (!kurztexte.isEmpty()) {
            antworten(&p, QStringLiteral("&Schichten"));
            platform::queueResponder([kurztexte](platform::ModalRequest& r) {
                EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
                TemplateDialog& w = *static_cast<TemplateDialog*>(r.object);
                EXPECT_TRUE(w.isChecked(idSepKuerzel)) << "new layers take SEP short texts";
                for (int i = 0; i < kurztexte.size(); ++i) {
                    if (i > 0)
                        w.click(idNaechste);
                    w.typeText(idKuerzelzeile, kurztexte[i]);
                    w.click(idInterpretieren);
                }
                w.click(idOk);
                return 0;
            });
        }
        antworten(&p, QStringLiteral("fe&rtig"));
        platform::queueResponder([](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            static_cast<TemplateDialog*>(r.object)->click(102); // "zur &Menüleiste"
            return 0;
        });
        befehl(kommando);
    }

    /// The CPT "DS 1" read from a semicolon-separated file through the
    /// import form; the depth of the file is taken as the CPT's depth.
    void cptausdatei()
    {
        const QString datei = ordner + QStringLiteral("ds1.csv");
        schreibedatei(datei, "Tiefe;Spitze;Mantel\r\n0.20;1.5;0.02\r\n0.40;3.25;0.04\r\n0.60;6.0;0.09\r\n"
                             "0.80;8.5;0.12\r\n");
        antworten(&p, QStringLiteral("&neue"));
        antworten(&p, QStringLiteral("&Grunddaten"));
        antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
            const int id = steuerelement(d, QStringLiteral("Bezeichnung:"));
            if (id)
                d.typeText(id + 1, QStringLiteral("DS 1"));
        });
        antworten(&p, QStringLiteral("Me&sswerte einlesen"));
        dateiwahl(&p, datei);
        platform::queueResponder([this](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            TemplateDialog& f = *static_cast<TemplateDialog*>(r.object);
            Gezeigt g;
            g.titel = f.title();
            p.push_back(g);
            f.click(idAsciiLeerzeichen + 2); // ";"
            f.click(idAsciiTest);
            EXPECT_EQ(f.text(idAsciiErgebnis + 1), QStringLiteral("1.500"));
            f.click(idAsciiOk);
            return 0;
        });
        antworten(&p, QStringLiteral("ja")); // take the deepest depth
        antworten(&p, QStringLiteral("&fertig"));
        antworten(&p, QStringLiteral("&zur Menüleiste"));
        befehl(309);
    }

    /// The general legend switched on with a heading.
    void legende(const QString& ueberschrift)
    {
        antworten(&p, QStringLiteral("Allgemein (Dateiname)"));
        antworten(&p, QStringLiteral("&OK"), [ueberschrift](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Allgemein (Werte in mm)"));
            const int an = steuerelement(d, QStringLiteral("Legende \"Allgemein\" darstellen"));
            ASSERT_NE(an, 0);
            if (!d.isChecked(an))
                d.click(an);
            tippe(d, QStringLiteral("Überschrift:"), ueberschrift);
        });
        befehl(2002);
    }

    /// A new table named `name`.
    void tabelle(const QString& name)
    {
        antworten(&p, QStringLiteral("&neue"));
        antworten(&p, QStringLiteral("&Grunddaten"));
        const QString vorgabe = QStringLiteral("Tabelle %1").arg(handletab->anztabellen + 1);
        antworten(&p, QStringLiteral("&OK"), [name, vorgabe](TemplateDialog& d) {
            const int id = steuerelement(d, vorgabe);
            ASSERT_NE(id, 0) << "no name field " << vorgabe.toStdString();
            d.typeText(id, name);
        });
        antworten(&p, QStringLiteral("&fertig"));
        antworten(&p, QStringLiteral("zur &Menüleiste"));
        befehl(311);
    }

    /// A layer polygon digitised with four clicks on the sheet and closed
    /// with Enter.
    void polygon()
    {
        antworten(&p, QStringLiteral("OK"));
        befehl(601);
        ASSERT_TRUE(schichtpolygone->istaktiv());
        const Eingabewerkzeug& w = eingabewerkzeug();
        for (auto [x, y] : {std::pair{150, 300}, std::pair{350, 300}, std::pair{350, 420}, std::pair{150, 420}}) {
            w.bewegung(x, y);
            w.linksunten(x, y);
            w.linksoben(x, y);
        }
        antworten(&p, QStringLiteral("OK"));
        hclientfenster->sendKeyDown(13);
        malen();
    }

    /// Two texts typed into the title block with its text tool.
    void kopftexte()
    {
        befehl(407);
        ASSERT_TRUE(kopfcad->aktiv());
        malen();
        auto& kopf = *static_cast<tkopcad*>(kopfcad);
        kopfcad->werkzeugfenster()->fenster().simulateClick(121, true);
        const double b = kopf.kopfbreiteinmm > 0 ? kopf.kopfbreiteinmm : 297;
        double y = 20;
        for (const QString& t : {QStringLiteral("Bauvorhaben Nordstraße 12"), QStringLiteral("Anlage 2.1")}) {
            antworten(&p, QStringLiteral("&OK"), [t](TemplateDialog& d) {
                EXPECT_TRUE(d.title().startsWith(QStringLiteral("Neuer Text"))) << d.title().toStdString();
                d.typeText(d.ids().front(), t);
            });
            hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::LeftDown, kopfcad->realzupixx(b - 150),
                                      kopfcad->realzupixy(y));
            hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::LeftUp, kopfcad->realzupixx(b - 150),
                                      kopfcad->realzupixy(y));
            y += 15;
        }
        befehl(407);
        EXPECT_FALSE(kopfcad->aktiv());
        EXPECT_EQ(kopftextliste(), (QStringList{QStringLiteral("Anlage 2.1"), QStringLiteral("Bauvorhaben Nordstraße 12")}));
    }

    /// The title block's texts, sorted.
    static QStringList kopftextliste()
    {
        QStringList l;
        for (qint32 i = 0; i < kopfcad->CObjektliste.count(); ++i) {
            const tobjekt_mincad& o = *kopfcad->CObjektliste.get(i);
            if (!o.geloescht && o.texte)
                l << o.texte->s_s_t;
        }
        l.sort();
        return l;
    }

    /// Everything of the day's sheet up to the first save, as `datei`.
    void tagesblatt(const QString& datei)
    {
        ASSERT_TRUE(keindokument);
        befehl(101);
        ASSERT_FALSE(keindokument);
        EXPECT_TRUE(datengesichert);
        EXPECT_TRUE(nurname(dokumentname).startsWith(QStringLiteral("Noname"))) << dokumentname.toStdString();
        EXPECT_EQ(hhauptfenster->title(), nurname(dokumentname));
        malen();

        sitzung::klicken(QStringLiteral("&OK"), QStringLiteral("A0-Höhe"));
        befehl(318);
        EXPECT_EQ(blatthoehe, 841);
        EXPECT_FALSE(datengesichert);

        neuesprofil(305, QStringLiteral("BK 1"), QStringLiteral("101.50"), QStringLiteral("10"),
                    {QStringLiteral("1.20/qh/fS;u2/f/br"), QStringLiteral("3.50//S///kos5")});
        neuesprofil(305, QStringLiteral("BK 2"), QStringLiteral("100.80"), QStringLiteral("40"),
                    {QStringLiteral("0.80/qh/fS;u2/f/br"), QStringLiteral("2.60//S///kos5"),
                     QStringLiteral("4.00//G")});
        neuesprofil(306, QStringLiteral("BR 1"), QStringLiteral("100.20"), QString(), {});
        malen();
        cptausdatei();
        legende(QStringLiteral("Baugrund Nordstraße"));
        tabelle(QStringLiteral("Wassergehalte"));
        polygon();
        kopftexte();
        ASSERT_EQ(platform::pendingResponders(), 0) << verlauf(p);

        dateiwahl(&p, datei);
        befehl(105);
        EXPECT_TRUE(QFile::exists(datei));
        EXPECT_EQ(dokumentname, datei);
        EXPECT_TRUE(datengesichert);
        EXPECT_EQ(hhauptfenster->title(), nurname(datei));
    }

    /// What the user entered, as the program holds it.
    void inhaltpruefen(const char* wo)
    {
        SCOPED_TRACE(wo);
        EXPECT_EQ(blatthoehe, 841);
        ASSERT_EQ(anzbohrprofile, 3);
        EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BK 1"));
        EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BK 2"));
        EXPECT_EQ(bohrprofile[3]->bez, QStringLiteral("BR 1"));
        EXPECT_EQ(bohrprofile[3]->bohrung_brunnen, 1);
        EXPECT_FLOAT_EQ(bohrprofile[1]->myhoehe, 101.5f);
        EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 40.0f);
        ASSERT_EQ(bohrprofile[1]->schct, 2);
        ASSERT_EQ(bohrprofile[2]->schct, 3);
        EXPECT_FLOAT_EQ(bohrprofile[2]->lage(3).tiefe, 4.0f);
        EXPECT_EQ(bohrprofile[1]->sepdat->getsep(2), QStringLiteral("3.50//S///kos5"));
        EXPECT_EQ(bohrprofile[2]->sepdat->getsep(3), QStringLiteral("4.00//G"));
        EXPECT_FALSE(bohrprofile[1]->lage(1).ftxt.isEmpty()) << "the short text was interpreted";
        ASSERT_EQ(drucksondierung->cptct, 1);
        const cpt& c = *drucksondierung->slot(1);
        ASSERT_EQ(c.anzwerte, 4);
        EXPECT_FLOAT_EQ(c.tiefe[1], 0.2f);
        EXPECT_FLOAT_EQ(c.druck[2], 3.25f);
        EXPECT_FLOAT_EQ(c.reib[4], 0.12f);
        EXPECT_FLOAT_EQ(c.szt, 0.8f);
        EXPECT_EQ(allgemeinlegende->boollegende, 5);
        EXPECT_EQ(allgemeinlegende->ueberschrift.trimmed(), QStringLiteral("Baugrund Nordstraße"));
        ASSERT_EQ(handletab->anztabellen, 1);
        EXPECT_EQ(handletab->tabelle(1).myname.trimmed(), QStringLiteral("Wassergehalte"));
        ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
        EXPECT_EQ(schichtpolygone->polygon(1).anzpkte, 4);
        EXPECT_EQ(kopftextliste(), (QStringList{QStringLiteral("Anlage 2.1"), QStringLiteral("Bauvorhaben Nordstraße 12")}));
    }

    /// The document as the writer gives it now.
    QByteArray stand()
    {
        QString tmp = ordner + QStringLiteral("stand.kzq");
        QFile::remove(tmp);
        const bool gesichert = datengesichert;
        const QString name = dokumentname;
        EXPECT_TRUE(kzqdateispeichern(0, true, false, false, true, tmp));
        datengesichert = gesichert;
        dokumentname = name;
        return dateibytes(tmp);
    }

    QString ordner;
    Protokoll p;
};

} // namespace

// New sheet, everything entered through the editors, saved, closed and
// opened again: nothing is lost, and saving it again gives the same bytes.
TEST_F(TagesablaufPruefung, SheetBuiltThroughTheEditorsSurvivesSaveCloseAndReopen)
{
    const QString datei = ordner + QStringLiteral("nordstrasse.kzq");
    ASSERT_NO_FATAL_FAILURE(tagesblatt(datei));
    inhaltpruefen("as entered");
    const QByteArray gespeichert = dateibytes(datei);
    ASSERT_TRUE(gespeichert.startsWith("QUOR-Dtszv 51")) << gespeichert.left(40).toStdString();

    // Close: "Neu" on a saved document asks nothing and empties the sheet.
    p.clear();
    befehl(101);
    EXPECT_TRUE(p.empty()) << verlauf(p);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(drucksondierung->cptct, 0);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);

    // Reopen.
    dateiwahl(&p, datei);
    befehl(102);
    malen();
    EXPECT_EQ(dokumentname, datei);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(hhauptfenster->title(), nurname(datei));
    inhaltpruefen("reopened");

    // Saved again under another name: byte for byte the same document.
    const QString zweite = ordner + QStringLiteral("nordstrasse2.kzq");
    dateiwahl(&p, zweite);
    befehl(105);
    ASSERT_TRUE(QFile::exists(zweite));
    EXPECT_TRUE(dateibytes(zweite) == gespeichert) << "the reopened document differs from the one saved";
    EXPECT_EQ(hhauptfenster->title(), nurname(zweite));
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
}

// The saved sheet printed to a PDF file on paper that takes it whole,
// written as DXF that the program's own DXF import reads back with the
// boreholes' names, and exported as XML with the two boreholes only.
TEST_F(TagesablaufPruefung, PrintDxfAndXmlOfTheDaysSheet)
{
    const QString datei = ordner + QStringLiteral("nordstrasse.kzq");
    ASSERT_NO_FATAL_FAILURE(tagesblatt(datei));
    const QByteArray vorher = dateibytes(datei);

    // Print to PDF: one page on paper larger than the A0-high sheet.
    const QString pdf = ordner + QStringLiteral("blatt.pdf");
    platform::PrinterSetup s;
    s.pdfFile = pdf;
    s.resolution = 100;
    s.paperWidthMm = 1400;
    s.paperHeightMm = 1000;
    druckerdevnames() = s;
    sitzung::klicken(QStringLiteral("&OK"));
    befehl(199);
    druckerdevnames().reset();
    ASSERT_TRUE(QFile::exists(pdf));
    const QByteArray pdfbytes = dateibytes(pdf);
    EXPECT_TRUE(pdfbytes.startsWith("%PDF"));
    const qsizetype seiten =
        QString::fromLatin1(pdfbytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")));
    EXPECT_EQ(seiten, 1);

    // On smaller paper (no unprintable border) the sheet is tiled: with zoom
    // z, nx = trunc(z * w / W) + 1 across and ny = trunc(z * h / H) + 1 down.
    const double breite = rechterrand * 1000 / holemassstabx() + blattrandrechts + blattrandlinks;
    ASSERT_DOUBLE_EQ(breite, 420.0) << "the A0-high sheet";
    const struct {
        const char* was;
        double papierbreite, papierhoehe, zoom;
        int seiten;
    } faelle[] = {
        {"A4, zoom 0.9: 378 x 757 mm on 210 x 297", 210, 297, 0.9, 2 * 3},
        {"A3, zoom 1: 420 x 841 mm on 297 x 420", 297, 420, 1.0, 2 * 3},
        {"A3 landscape, zoom 0.5: 210 x 420.5 mm on 420 x 297", 420, 297, 0.5, 1 * 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString kachelpdf = ordner + QStringLiteral("kacheln.pdf");
        QFile::remove(kachelpdf);
        platform::PrinterSetup k;
        k.pdfFile = kachelpdf;
        k.resolution = 50;
        k.marginMm = 0;
        k.paperWidthMm = f.papierbreite;
        k.paperHeightMm = f.papierhoehe;
        druckerdevnames() = k;
        druckzoom = f.zoom;
        ueberlappungx = ueberlappungy = 0;
        sitzung::klicken(QStringLiteral("&OK"));
        befehl(199);
        druckerdevnames().reset();
        const QByteArray kacheln = dateibytes(kachelpdf);
        EXPECT_EQ(QString::fromLatin1(kacheln).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))),
                  f.seiten);
    }
    druckzoom = 1.0;

    // DXF, read back by the program's own DXF import.
    const QString dxf = ordner + QStringLiteral("blatt.dxf");
    antworten(&p, QStringLiteral("&DXF-Datei"));
    antworten(&p, QStringLiteral("&OK"));
    dateiwahl(&p, dxf);
    befehl(110);
    ASSERT_TRUE(QFile::exists(dxf));
    TObjektliste liste;
    TUndoliste undo(true), redo(false);
    tdxfzeichnung z;
    z.liste = &liste;
    z.undo = &undo;
    z.redo = &redo;
    tminicaddxf& imp = minicaddxf();
    imp.dxfvoll = imp.dxfunten = imp.dxflinks = 6;
    antworten(&p, QStringLiteral("&OK"));
    ASSERT_TRUE(imp.dxfdateilesen(z, dxf));
    EXPECT_TRUE(imp.vollstaendiggeladen);
    QStringList texte;
    int linien = 0;
    for (qint32 i = 0; i < liste.count(); ++i) {
        const tobjekt_mincad& o = *liste.get(i);
        if (o.texte)
            texte << o.texte->s_s_t.trimmed();
        linien += o.linie ? 1 : 0;
    }
    EXPECT_GT(linien, 20);
    // The texts drawn in the sheet's fonts come back as texts (the stroke
    // font's texts come as lines).
    for (const char* t : {"Baugrund Nordstraße", "Datei: nordstrasse.kzq", "Wassergehalte"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t << " not in " << texte.join(QLatin1Char('|')).toStdString();

    // XML: the question counts the boreholes, the file dialog proposes the
    // document's name with ".xml", the closing note names the file.
    const QString xml = ordner + QStringLiteral("nordstrasse.xml");
    p.clear();
    antworten(&p, QStringLiteral("OK"));
    dateiwahl(&p, xml);
    antworten(&p, QString());
    befehl(705);
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("BIM-Daten als xml-Datei erzeugen?"))) << p[0].alles();
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Datei enthält 2 Bohrungen."))) << p[0].alles();
    EXPECT_EQ(p[1].vorschlag, QStringLiteral("nordstrasse.xml"));
    EXPECT_TRUE(p[2].enthaelt(QStringLiteral("erzeugt."))) << p[2].alles();
    EXPECT_TRUE(p[2].enthaelt(xml)) << p[2].alles();
    const QByteArray x = dateibytes(xml);
    ASSERT_TRUE(x.startsWith("\xEF\xBB\xBF<?xml")) << x.left(40).toStdString();
    EXPECT_TRUE(x.contains("<DrillingProfiles"));
    EXPECT_TRUE(x.contains("\"BK 1\""));
    EXPECT_TRUE(x.contains("\"BK 2\""));
    EXPECT_FALSE(x.contains("BR 1")) << "a well is no borehole of the export";
    EXPECT_TRUE(x.contains("document=\"Daten_DB:nordstrasse.kzq\"")) << x.left(600).toStdString();

    // None of the outputs changed the document's data: the same bytes when
    // saved again (a new borehole GUID from the export is allowed to make
    // it unsaved, but the boreholes themselves stay).
    inhaltpruefen("after the outputs");
    EXPECT_EQ(dokumentname, datei);
    if (datengesichert) {
        EXPECT_TRUE(stand() == vorher);
    }
}

// Edits of several kinds in a row are each one undo step: undoing them all
// gives the saved document back, redo gives the edited one.
TEST_F(TagesablaufPruefung, EditsOfSeveralKindsUndoAndRedoInOrder)
{
    const QString datei = ordner + QStringLiteral("nordstrasse.kzq");
    ASSERT_NO_FATAL_FAILURE(tagesblatt(datei));
    befehl(101);
    dateiwahl(&p, datei);
    befehl(102);
    malen();
    const QByteArray geladen = stand();
    ASSERT_TRUE(geladen == dateibytes(datei));

    // 1: the legend's heading; 2: a second table; 3: the sheet format back
    // to the standard; 4: a second layer polygon.
    legende(QStringLiteral("Baugrund Südstraße"));
    const QByteArray nach1 = stand();
    tabelle(QStringLiteral("Kornverteilung"));
    const QByteArray nach2 = stand();
    sitzung::klicken(QStringLiteral("&OK"), QStringLiteral("A4-Höhe"));
    befehl(318);
    const QByteArray nach3 = stand();
    polygon();
    const QByteArray nach4 = stand();
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(handletab->anztabellen, 2);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    EXPECT_FALSE(nach1 == geladen);
    EXPECT_FALSE(nach2 == nach1);
    EXPECT_FALSE(nach4 == nach3);

    const QByteArray* schritte[] = {&nach3, &nach2, &nach1, &geladen};
    int n = 0;
    for (const QByteArray* soll : schritte) {
        befehl(201);
        malen();
        EXPECT_TRUE(stand() == *soll) << "after undo " << ++n;
    }
    EXPECT_EQ(handletab->anztabellen, 1);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    EXPECT_EQ(allgemeinlegende->ueberschrift.trimmed(), QStringLiteral("Baugrund Nordstraße"));
    inhaltpruefen("all undone");

    const QByteArray* vor[] = {&nach1, &nach2, &nach3, &nach4};
    n = 0;
    for (const QByteArray* soll : vor) {
        befehl(202);
        EXPECT_TRUE(stand() == *soll) << "after redo " << ++n;
    }
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    EXPECT_EQ(dokumentname, datei);
}

// A second document appended to the first adds its objects after the
// present ones, keeps the first one's name, leaves the result unsaved and
// is one undo step.
TEST_F(TagesablaufPruefung, AppendingASecondDocumentAddsItsObjects)
{
    const QString datei = ordner + QStringLiteral("nordstrasse.kzq");
    ASSERT_NO_FATAL_FAILURE(tagesblatt(datei));
    const QString zweite = ordner + QStringLiteral("zweite.kzq");
    ASSERT_TRUE(QFile::copy(datei, zweite));
    const QByteArray vorher = stand();

    p.clear();
    dateiwahl(&p, zweite);
    befehl(103);
    malen();
    EXPECT_EQ(p.size(), 1u) << "a saved document is appended to without a question: " << verlauf(p);
    EXPECT_EQ(dokumentname, datei);
    EXPECT_EQ(hhauptfenster->title(), nurname(datei));
    EXPECT_FALSE(datengesichert) << "the combined document is in no file";
    ASSERT_EQ(anzbohrprofile, 6);
    EXPECT_EQ(bohrprofile[4]->bez, QStringLiteral("BK 1"));
    EXPECT_EQ(bohrprofile[5]->schct, 3);
    EXPECT_EQ(bohrprofile[5]->sepdat->getsep(3), QStringLiteral("4.00//G"));
    EXPECT_EQ(bohrprofile[6]->bohrung_brunnen, 1);
    EXPECT_EQ(drucksondierung->cptct, 2);
    if (drucksondierung->cptct == 2) {
        EXPECT_EQ(drucksondierung->slot(2)->anzwerte, 4);
    }
    EXPECT_EQ(handletab->anztabellen, 2);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 2);

    befehl(201);
    EXPECT_TRUE(stand() == vorher) << "one undo takes the append back";
    inhaltpruefen("append undone");
}

// Objects selected in one document, copied, and pasted into a second,
// new document arrive with their data.
TEST_F(TagesablaufPruefung, ObjectsCopiedFromOneDocumentArePastedIntoAnother)
{
    const QString datei = ordner + QStringLiteral("nordstrasse.kzq");
    ASSERT_NO_FATAL_FAILURE(tagesblatt(datei));
    malen();
    befehl(208);
    befehl(204);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    platform::clearResponders();

    // The second document: a new, empty one.
    befehl(101);
    ASSERT_EQ(anzbohrprofile, 0);
    ASSERT_EQ(drucksondierung->cptct, 0);
    malen();
    befehl(205);
    malen();
    EXPECT_FALSE(datengesichert);
    ASSERT_EQ(anzbohrprofile, 3);
    QStringList namen;
    for (int i = 1; i <= anzbohrprofile; ++i)
        namen << bohrprofile[i]->bez;
    namen.sort();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("BK 1"), QStringLiteral("BK 2"), QStringLiteral("BR 1")}));
    for (int i = 1; i <= anzbohrprofile; ++i)
        if (bohrprofile[i]->bez == QStringLiteral("BK 2")) {
            ASSERT_EQ(bohrprofile[i]->schct, 3);
            EXPECT_FLOAT_EQ(bohrprofile[i]->lage(3).tiefe, 4.0f);
            EXPECT_EQ(bohrprofile[i]->sepdat->getsep(3), QStringLiteral("4.00//G"));
        }
    ASSERT_EQ(drucksondierung->cptct, 1);
    EXPECT_EQ(drucksondierung->slot(1)->anzwerte, 4);
    EXPECT_FLOAT_EQ(drucksondierung->slot(1)->druck[2], 3.25f);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 1);

    // Paste is one undo step.
    befehl(201);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(drucksondierung->cptct, 0);
}

// The end of the day: the exit question names what is unsaved, "nein"
// keeps everything, and the saved file comes back from the recent-files
// list.
TEST_F(TagesablaufPruefung, TheExitQuestionNamesWhatIsUnsavedAndNeinKeepsEverything)
{
    const QString datei = ordner + QStringLiteral("nordstrasse.kzq");
    ASSERT_NO_FATAL_FAILURE(tagesblatt(datei));

    auto beenden = [this]() -> Gezeigt {
        p.clear();
        antworten(&p, QStringLiteral("nein"));
        befehl(113);
        EXPECT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_FALSE(keindokument);
        return p.empty() ? Gezeigt{} : p.front();
    };
    // The box's lines, its buttons aside.
    auto zeilen = [](const Gezeigt& g) {
        QStringList z;
        for (const QString& t : g.texte)
            if (!g.knoepfe.contains(lesbar(t)) && !t.trimmed().isEmpty())
                z << t.trimmed();
        return z.join(QLatin1Char('/')).toStdString();
    };
    const QString profil = QStringLiteral("Profildaten noch nicht gesichert !");
    const QString kopf = QStringLiteral("Kopfdaten  noch  nicht gesichert !");
    const QString frage = QStringLiteral("Wollen Sie wirklich abbrechen ?");

    // Everything saved, the title block with it: only the question.
    Gezeigt g = beenden();
    EXPECT_EQ(g.titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(g.knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")})) << g.alles();
    EXPECT_EQ(zeilen(g), frage.toStdString()) << "a saved document has nothing unsaved";

    // A changed legend.
    legende(QStringLiteral("Baugrund Südstraße"));
    g = beenden();
    EXPECT_EQ(zeilen(g), (profil + u'/' + frage).toStdString());
    EXPECT_EQ(allgemeinlegende->ueberschrift.trimmed(), QStringLiteral("Baugrund Südstraße"));

    // And a new text in the title block.
    befehl(407);
    malen();
    auto& k = *static_cast<tkopcad*>(kopfcad);
    kopfcad->werkzeugfenster()->fenster().simulateClick(121, true);
    const double b = k.kopfbreiteinmm > 0 ? k.kopfbreiteinmm : 297;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("Blatt 2")); });
    hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::LeftDown, kopfcad->realzupixx(b - 100),
                              kopfcad->realzupixy(60));
    hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::LeftUp, kopfcad->realzupixx(b - 100),
                              kopfcad->realzupixy(60));
    befehl(407);
    EXPECT_TRUE(kopftextliste().contains(QStringLiteral("Blatt 2")));
    g = beenden();
    EXPECT_EQ(zeilen(g), (profil + u'/' + kopf + u'/' + frage).toStdString());

    // Saved: nothing unsaved any more.
    befehl(104);
    EXPECT_TRUE(datengesichert);
    g = beenden();
    EXPECT_EQ(zeilen(g), frage.toStdString()) << "after saving nothing is unsaved";

    // A new sheet, and the day's file again from the top of the recent files.
    befehl(101);
    EXPECT_EQ(anzbohrprofile, 0);
    p.clear();
    befehl(115);
    EXPECT_TRUE(p.empty()) << verlauf(p);
    EXPECT_EQ(dokumentname, datei);
    EXPECT_EQ(hhauptfenster->title(), nurname(datei));
    EXPECT_EQ(anzbohrprofile, 3);
    EXPECT_EQ(allgemeinlegende->ueberschrift.trimmed(), QStringLiteral("Baugrund Südstraße"));
    EXPECT_TRUE(kopftextliste().contains(QStringLiteral("Blatt 2")));
}

// "Neu" on a sheet with unsaved work must not throw it away unseen: either
// the program asks first, or the work can be taken back with undo.
TEST_F(TagesablaufPruefung, NewOnAnUnsavedSheetDoesNotLoseTheWorkUnasked)
{
    befehl(101);
    neuesprofil(305, QStringLiteral("BK 7"), QStringLiteral("99.00"), QStringLiteral("10"),
                {QStringLiteral("2.00//S///kos5")});
    ASSERT_EQ(anzbohrprofile, 1);
    ASSERT_FALSE(datengesichert);
    p.clear();
    antworten(&p, QStringLiteral("nein"));
    befehl(101);
    if (p.empty()) {
        platform::clearResponders();
        befehl(201);
        EXPECT_EQ(anzbohrprofile, 1) << "\"Neu\" threw away an unsaved borehole without a question, and undo "
                                        "does not bring it back";
    } else {
        EXPECT_EQ(anzbohrprofile, 1) << "the borehole stays when the question is answered with nein";
    }
}

// Cut everything, paste it back, paste it once more beside it: the sheet's
// objects come back whole, the first ones stay as they were, and undo
// walks back to the saved document.
TEST_F(TagesablaufPruefung, CutPasteAndASecondPasteKeepEveryObject)
{
    const QString datei = ordner + QStringLiteral("nordstrasse.kzq");
    ASSERT_NO_FATAL_FAILURE(tagesblatt(datei));
    malen();
    const QByteArray gespeichert = stand();

    befehl(208);
    befehl(203);
    malen();
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(drucksondierung->cptct, 0);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    EXPECT_FALSE(datengesichert);

    befehl(205);
    malen();
    ASSERT_EQ(anzbohrprofile, 3);
    QStringList namen;
    for (int i = 1; i <= anzbohrprofile; ++i)
        namen << bohrprofile[i]->bez;
    namen.sort();
    EXPECT_EQ(namen.join(u'|'), QStringLiteral("BK 1|BK 2|BR 1"));
    EXPECT_EQ(drucksondierung->cptct, 1);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 1);

    // A second paste adds a copy; the first set stays as it was.
    QStringList vorher;
    for (int i = 1; i <= anzbohrprofile; ++i)
        vorher << bohrprofile[i]->bez + u' ' + QString::number(bohrprofile[i]->schct) + u' ' +
                      QString::number(bohrprofile[i]->xpos);
    befehl(205);
    malen();
    ASSERT_EQ(anzbohrprofile, 6);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(bohrprofile[i]->bez + u' ' + QString::number(bohrprofile[i]->schct) + u' ' +
                      QString::number(bohrprofile[i]->xpos),
                  vorher[i - 1]);
    EXPECT_EQ(drucksondierung->cptct, 2);
    if (drucksondierung->cptct == 2) {
        EXPECT_EQ(drucksondierung->slot(2)->anzwerte, 4);
        EXPECT_FLOAT_EQ(drucksondierung->slot(2)->reib[4], 0.12f);
    }
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 2);

    // Three steps back: the saved document.
    for (int i = 0; i < 3; ++i)
        befehl(201);
    EXPECT_TRUE(stand() == gespeichert) << "undo of paste, paste and cut";
    inhaltpruefen("cut and pastes undone");
}

// The first "Speichern" of a new sheet asks for the name, proposing the
// "Noname" file; a cancel writes nothing and keeps the sheet unsaved; after
// the save the title shows the file and undo has nothing left to take back.
TEST_F(TagesablaufPruefung, FirstSaveOfANewSheetAsksForTheName)
{
    befehl(101);
    const QString noname = dokumentname;
    ASSERT_TRUE(nurname(noname).startsWith(QStringLiteral("Noname")));
    ASSERT_TRUE(noname.endsWith(QStringLiteral(".kzq")));
    EXPECT_FALSE(QFile::exists(noname));
    neuesprofil(305, QStringLiteral("BK 3"), QStringLiteral("98.00"), QStringLiteral("20"),
                {QStringLiteral("1.00/qh/fS;u2/f/br"), QStringLiteral("2.50//S///kos5")});
    ASSERT_FALSE(datengesichert);

    p.clear();
    dateiwahl(&p, QString());
    befehl(104);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].art, platform::ModalKind::FileDialog);
    EXPECT_EQ(p[0].vorschlag, nurname(noname));
    EXPECT_FALSE(QFile::exists(noname)) << "a cancelled save writes nothing";
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(dokumentname, noname);
    EXPECT_EQ(anzbohrprofile, 1);

    const QString datei = ordner + QStringLiteral("bk3.kzq");
    dateiwahl(&p, datei);
    befehl(104);
    ASSERT_TRUE(QFile::exists(datei));
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(dokumentname, datei);
    EXPECT_EQ(hhauptfenster->title(), nurname(datei));

    // Undo after the save: nothing left, nothing changes.
    const QByteArray gespeichert = dateibytes(datei);
    befehl(201);
    EXPECT_EQ(anzbohrprofile, 1);
    EXPECT_TRUE(stand() == gespeichert);
    EXPECT_TRUE(datengesichert);

    // A second save writes the same file again without asking.
    p.clear();
    befehl(104);
    EXPECT_TRUE(p.empty()) << verlauf(p);
    EXPECT_TRUE(dateibytes(datei) == gespeichert);
}
