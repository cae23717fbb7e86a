// The imports of other programs' files and the ENTEC export as a user
// reaches them: commands 810, 107 and 811 through the dispatcher and the
// probing editor's "ASCII-Daten lesen", with their dialogs answered by
// responders, over small fixture files; and the readers' rules on their own.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "exchange/austausch.h"
#include "exchange/bptimport.h"
#include "exchange/entecexport.h"
#include "exchange/hmpimport.h"
#include "exchange/smartwork.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "tests/sep/sep_testhilfe.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString kDaten = QStringLiteral(QUOR_TEST_DATA_DIR "/exchange/");

class Austausch : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
};

/// Clicks the builder control with this caption.
void knopf(const QString& text)
{
    platform::queueResponder([text](platform::ModalRequest& r) {
        EXPECT_NE(buildersteuerungohneblanks(text), 0) << text.toStdString();
        EXPECT_TRUE(antwort::vorlage(r).click(100 + buildersteuerungohneblanks(text))) << text.toStdString();
        return 0;
    });
}

/// Acts in a dialog like a person.
void handeln(std::function<void(platform::TemplateDialog&)> f)
{
    platform::queueResponder([f](platform::ModalRequest& r) {
        f(antwort::vorlage(r));
        return 0;
    });
}

/// Chooses files in the next file dialog (none: cancel).
void dateien(const QStringList& namen)
{
    platform::queueResponder([namen](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = namen;
        return namen.isEmpty() ? 0 : 1;
    });
}

/// Answers the SEP interpreter's error box of a layer and keeps its title.
void sepbox(QStringList& titel)
{
    platform::queueResponder([&titel](platform::ModalRequest& r) {
        titel << r.title;
        return 1;
    });
}

QString septext(int profil, int schicht) { return bohrprofile[profil]->sepdat->getsep(schicht); }

/// A profile made by hand for the export and the question "Hinzu laden?".
void profilanlegen(const QString& bez, float hoehe)
{
    const int n = anzbohrprofile + 1;
    ASSERT_TRUE(bohrprofile[n] || erzeugerks(n));
    setzerksgrundwerte(*bohrprofile[n]);
    bohrprofile[n]->bez = bez;
    bohrprofile[n]->myhoehe = hoehe;
    bohrprofile[n]->hoehetext = QString::number(hoehe); // the layout pass takes the height from it
    anzbohrprofile = n;
}

} // namespace

// BPT ---------------------------------------------------------------------------------

TEST_F(Austausch, BptFilesBecomeProfilesWithTheirLayerTexts)
{
    importmehreredateien = JA;
    knopf(QStringLiteral("&OK"));
    dateien({kDaten + QStringLiteral("B1.bpt"), kDaten + QStringLiteral("B2.bpt")});
    // "braun" was written as "bn", which the shipped catalogue does not
    // know: every brown layer raised the SEP interpreter's error box and
    // lost its colour. It is written as the catalogue's "br" now, and no
    // box comes up.
    QString bericht;
    antwort::meldung(&bericht, 1);
    datengesichert = true;
    befehlausfuehren(810);

    EXPECT_TRUE(bericht.startsWith(QStringLiteral("2 Bohrungen gelesen!"))) << bericht.toStdString();
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_FALSE(datengesichert);
    const rks& b1 = *bohrprofile[1];
    EXPECT_EQ(b1.bez, QStringLiteral("B 1"));
    EXPECT_EQ(b1.hoehetext, QStringLiteral("100.00 mNHN"));
    EXPECT_FLOAT_EQ(b1.xpos, 4.0f);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 14.0f);
    ASSERT_EQ(b1.schct, 3) << "the record cut short by the end of the file is not read";
    EXPECT_EQ(septext(1, 1), QStringLiteral("2.50//S,U,'mit Steinen'//gr"));
    EXPECT_EQ(septext(1, 2), QStringLiteral("4.00//U,#;s4,g,h2,'Holzstücke'//br/kos2"))
        << "OEM text converted";
    const lag& braun = b1.lage(2);
    EXPECT_TRUE((braun.ftxt + braun.dtxt11 + braun.dtxt2l).contains(QStringLiteral("braun")))
        << "the colour arrives in the layer's long texts";
    EXPECT_EQ(septext(1, 3), QStringLiteral("6.00//A,S,#//'hell braun'"));
    EXPECT_FLOAT_EQ(b1.lage(3).tiefe, 6.0f) << "the layer is interpreted";
    // The water level goes into the first layer only, after the consistency.
    EXPECT_EQ(septext(2, 1), QStringLiteral("2.00//S,#///kos3,gwr(1.50,'angebohrt')"));
    EXPECT_EQ(septext(2, 2), QStringLiteral("4.00//U,#//'braun '"));
    // Lower edge one below the deepest level reached, right border after the last one.
    EXPECT_DOUBLE_EQ(unterebildrand, 45.0);
}

TEST_F(Austausch, BptCancelAfterNeinAndADamagedFileLeaveTheDocument)
{
    profilanlegen(QStringLiteral("BK 1"), 10);
    datengesichert = true;
    // "nein" (replace), then the file dialog cancelled: nothing is cleared.
    knopf(QStringLiteral("&OK"));
    antwort::meldung(nullptr, 2);
    dateien({});
    befehlausfuehren(810);
    EXPECT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BK 1"));

    // A file shorter than its header: the message, nothing changes.
    knopf(QStringLiteral("&OK"));
    antwort::meldung(nullptr, 2);
    dateien({kDaten + QStringLiteral("kurz.bpt")});
    QString meldung, bericht;
    antwort::meldung(&meldung, 1);
    antwort::meldung(&bericht, 1);
    befehlausfuehren(810);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Datei ungeeignet !"))) << meldung.toStdString();
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("0 Bohrungen gelesen!")));
    EXPECT_EQ(anzbohrprofile, 1);
    EXPECT_TRUE(datengesichert);
}

TEST_F(Austausch, BptRefusalsEndTheirTextBeforeTheFileNameWhichAppearsOnce)
{
    const QString ordner = platform::newTestFolder();
    // 251 layer records, one more than a profile holds.
    const QString viele = ordner + QStringLiteral("viele.bpt");
    {
        QFile f(viele);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 12; ++i)
            f.write(i == 3 ? "100\r\n" : "x\r\n");
        for (int k = 0; k <= kSchichtenMax; ++k)
            f.write(QByteArray::number(99.9 - k * 0.1, 'f', 2) + QByteArray(11, '\t').replace('\t', "\r\n") +
                    "\r\n");
    }
    // A file beyond the size the imports read (sparse: it costs no space).
    const QString gross = ordner + QStringLiteral("gross.bpt");
    {
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kImportdateiMaxBytes + 1));
    }
    struct Fall {
        QString datei;
        const char* meldung;
    };
    const Fall faelle[] = {
        {kDaten + QStringLiteral("kurz.bpt"), "Datei ungeeignet !"},
        {viele, "Zu viele Schichten !!"},
        {ordner + QStringLiteral("fehlt.bpt"), "Datei kann nicht gelesen werden:"},
        {QDir(ordner).absolutePath(), "Datei kann nicht gelesen werden:"},
        {gross, "Datei zu groß:"},
    };
    for (const Fall& f : faelle) {
        knopf(QStringLiteral("&OK"));
        dateien({f.datei});
        QString meldung;
        antwort::meldung(&meldung, 1);
        antwort::meldung(nullptr, 1); // "0 Bohrungen gelesen!"
        datengesichert = true;
        befehlausfuehren(810);
        // Lines of the box: the message, the file name, nothing after it.
        const QString erwartet =
            QString::fromUtf8(f.meldung) + QLatin1Char('\n') + f.datei + QLatin1Char('\n');
        EXPECT_EQ((meldung.trimmed() + QLatin1Char('\n')).toStdString(), erwartet.toStdString());
        EXPECT_EQ(meldung.count(f.datei), 1) << meldung.toStdString();
        EXPECT_EQ(anzbohrprofile, 0);
    }
}

TEST_F(Austausch, BptTooManyBoreholesIsRefusedAndTheFilesBeforeCount)
{
    for (int i = 0; i < kProfileMax - 1; ++i)
        profilanlegen(QStringLiteral("P"), 0);
    importmehreredateien = JA;
    knopf(QStringLiteral("&OK"));
    antwort::meldung(nullptr, 1); // ja: add
    dateien({kDaten + QStringLiteral("B1.bpt"), kDaten + QStringLiteral("B2.bpt")});
    QString meldung, bericht;
    antwort::meldung(&meldung, 1);
    antwort::meldung(&bericht, 1);
    befehlausfuehren(810);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Zu viele Bohrungen!")));
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("1 Bohrungen gelesen!")));
    EXPECT_EQ(anzbohrprofile, kProfileMax);
}

TEST(Bpt, ConvertersAndCleaning)
{
    EXPECT_EQ(bpthauptbodenart(QStringLiteral("kt")), QStringLiteral("^kr"));
    EXPECT_EQ(bpthauptbodenart(QStringLiteral("G")), QStringLiteral("G")) << "case-sensitive, else unchanged";
    EXPECT_EQ(bptnebenbodenart(QStringLiteral("o")), QStringLiteral("h"));
    EXPECT_EQ(bptkonsistenz(QStringLiteral("ws")), QStringLiteral("kos2-kos3"));
    EXPECT_EQ(bptkonsistenz(QStringLiteral("A")), QString());
    bool erkannt = true;
    EXPECT_EQ(bptfarbe(QStringLiteral("Braun"), erkannt), QStringLiteral("Braun"));
    EXPECT_FALSE(erkannt);
    EXPECT_EQ(bptfarbe(QStringLiteral("'dunkel-grau'"), erkannt), QStringLiteral("dgr"));
    EXPECT_TRUE(erkannt);
    EXPECT_EQ(bptfarbtext(QStringLiteral("braun [alt]"), true), QStringLiteral("braun "));
    EXPECT_EQ(bptfarbtext(QStringLiteral("braun [alt]"), false), QStringLiteral("braun [alt]"));
    EXPECT_EQ(bptfarbtext(QStringLiteral("$x$grau++Rest"), true), QStringLiteral("grauRest"));
    EXPECT_EQ(bptzusatztext(QStringLiteral("grau+,mit  Kies,+"), true), QStringLiteral("mit Kies"));
}

TEST(Bpt, EveryCodeItWritesIsInTheShippedCatalogues)
{
    // A code the catalogue lacks costs the layer its value and raises the
    // interpreter's error box for every layer that uses it. Each row of
    // every table is put into a one-layer file in the field it comes from,
    // and the layer text the import writes is interpreted with the German
    // and the English catalogue. (The smartwork import writes the codes of
    // its file as they stand, the EDAS/HMP import only blow counts, the
    // ENTEC export long texts: the BPT import alone has tables of its own.)
    struct Feld {
        std::span<const BptUmsetzung> tabelle;
        int feld; ///< field of the layer record (1-based)
    };
    const Feld felder[] = {{bpthauptbodenarttabelle(), 2}, {bptnebenbodenarttabelle(), 4},
                           {bptnebenbodenarttabelle(), 5}, {bptnebenbodenarttabelle(), 7},
                           {bptkonsistenztabelle(), 11},   {bptfarbtabelle(), 12}};
    for (const char* katalog : {"SEPKURZ.TXT", "SEPKURZ-e.TXT"}) {
        septest::Interpreter interpreter(katalog);
        for (const Feld& f : felder) {
            for (const BptUmsetzung& z : f.tabelle) {
                QStringList zeilen(12);
                zeilen[3] = QStringLiteral("100");
                QStringList satz(12);
                satz[0] = QStringLiteral("99");
                satz[1] = QStringLiteral("s");
                satz[4] = QStringLiteral("u"); // a secondary type before the weak ones
                satz[f.feld - 1] = QString::fromLatin1(z.bpt);
                zeilen << satz;
                BptBohrung b;
                QString fehler;
                ASSERT_TRUE(bptlesen(zeilen, true, b, fehler)) << fehler.toStdString();
                ASSERT_EQ(b.schichttexte.size(), 1);
                const QString text = b.schichttexte.first();
                SCOPED_TRACE(std::string(katalog) + " " + z.bpt + " -> " + text.toStdString());
                EXPECT_TRUE(text.contains(QString::fromLatin1(z.sep)));
                for (const SepFehler& e : interpreter->interpretiere(text, NEIN))
                    ADD_FAILURE() << e.kategorie.toStdString() << ": " << e.meldung.toStdString();
            }
        }
    }
}

TEST(Bpt, TooManyLayersAreRefused)
{
    QStringList zeilen;
    for (int i = 0; i < 12; ++i)
        zeilen << (i == 3 ? QStringLiteral("100") : QStringLiteral("x"));
    for (int k = 0; k <= kSchichtenMax; ++k)
        for (int i = 0; i < 12; ++i)
            zeilen << (i == 0 ? QString::number(99 - k * 0.1) : QString());
    BptBohrung b;
    QString fehler;
    EXPECT_FALSE(bptlesen(zeilen, true, b, fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Zu viele Schichten")));
    zeilen.resize(12 + 12 * kSchichtenMax);
    EXPECT_TRUE(bptlesen(zeilen, true, b, fehler));
    EXPECT_EQ(b.schichttexte.size(), kSchichtenMax);
}

// smartwork ---------------------------------------------------------------------------

TEST_F(Austausch, SmartworkBoreholesAndProbings)
{
    importmehreredateien = JA;
    knopf(QStringLiteral("&OK"));
    dateien({kDaten + QStringLiteral("bohrungen.txt"), kDaten + QStringLiteral("sondierungen.txt")});
    QStringList sepfehler;
    sepbox(sepfehler); // additions the shipped catalogue does not know
    sepbox(sepfehler);
    QString b1, b2;
    antwort::meldung(&b1, 1);
    antwort::meldung(&b2, 1);
    befehlausfuehren(107);
    EXPECT_TRUE(b1.startsWith(QStringLiteral("2 Bohrungen gelesen!")));
    EXPECT_TRUE(b2.startsWith(QStringLiteral("2 Rammsondierungen gelesen!")));

    ASSERT_EQ(anzbohrprofile, 2);
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.bez, QStringLiteral("BK 7"));
    EXPECT_EQ(p.hoehetext, QStringLiteral("52.30 mNHN"));
    EXPECT_DOUBLE_EQ(p.bimrechtswert, 601000.5);
    EXPECT_DOUBLE_EQ(p.bimhochwert, 5796000.25);
    ASSERT_EQ(p.schct, 3) << "the file's last line is a layer too";
    EXPECT_EQ(septext(1, 1), QStringLiteral("2.50/q/S;u,/f/gr/kos3/"));
    EXPECT_EQ(septext(1, 2), QStringLiteral("4.00//U;,///kos3,Wurzeln/P1"));
    EXPECT_EQ(septext(1, 3), QStringLiteral("5.00//T;,///Steine mit Größe/")) << "UTF-8 decoded";
    EXPECT_EQ(bohrprofile[2]->schct, 2);

    ASSERT_EQ(anzrammsondierungen, 2);
    const lrs& a = *rammsondierungen[1];
    const lrs& b = *rammsondierungen[2];
    EXPECT_EQ(a.bezz, QStringLiteral("A"));
    EXPECT_EQ(a.sztab[1], 1) << "the first line of a probing is not taken";
    EXPECT_EQ(a.sztab[5], 5);
    EXPECT_EQ(a.sztab[6], -1);
    EXPECT_FLOAT_EQ(a.szt, 1.0f);
    EXPECT_EQ(b.sztab[1], 10);
    EXPECT_EQ(b.sztab[11], 20) << "the last line is data, an empty line after it is no error";
    EXPECT_FLOAT_EQ(b.szt, 2.0f);
    EXPECT_FLOAT_EQ(b.myhoehe, 49.5f);
    EXPECT_FLOAT_EQ(b.xpos, 14.0f);
    // The last file was a probing file: the probings are placed.
    EXPECT_DOUBLE_EQ(unterebildrand, 49.5 - 2 - 1);
}

TEST_F(Austausch, SmartworkDamagedFilesChangeNothing)
{
    struct Fall {
        const char* datei;
        const char* meldung;
    } faelle[] = {
        {"sondierungen_lesefehler.txt", "Lesefehler in Datei:"},
        {"B1.bpt", "Datei ungeeignet !"},
        {"fehlt.txt", "Datei kann nicht gelesen werden:"},
    };
    for (const Fall& f : faelle) {
        knopf(QStringLiteral("&OK"));
        dateien({kDaten + QString::fromLatin1(f.datei)});
        QString meldung;
        antwort::meldung(&meldung, 1);
        datengesichert = true;
        befehlausfuehren(107);
        EXPECT_TRUE(meldung.contains(QString::fromLatin1(f.meldung))) << f.datei << ": " << meldung.toStdString();
        EXPECT_LE(meldung.count(QString::fromLatin1(f.datei)), 1) << "the file is named once at most";
        EXPECT_EQ(anzrammsondierungen, 0) << f.datei;
        EXPECT_TRUE(datengesichert) << f.datei;
    }
}

TEST(Smartwork, ReaderRules)
{
    const QString kopf = QStringLiteral("smartworkGEO_RKB_Export_1.0\r\nx\r\n");
    SmartworkDatei d;
    QString fehler;
    // A first data line without a borehole number is a read error.
    EXPECT_FALSE(smartworklesen(importzeilen((kopf + QStringLiteral("\t\tx\tBK\r\n")).toLatin1()),
                                QStringLiteral("f.txt"), d, fehler));
    EXPECT_EQ(fehler, QStringLiteral("Lesefehler in Datei:f.txt"));
    // 251 layer lines of one borehole are more than a profile takes.
    QString viele = kopf;
    for (int i = 0; i <= kSchichtenMax; ++i)
        viele += QStringLiteral("\t\t7\tBK\r\n");
    EXPECT_FALSE(smartworklesen(importzeilen(viele.toLatin1()), QStringLiteral("f.txt"), d, fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Zu viele Schichten")));
    // 502 blow counts of one probing.
    QString rs = QStringLiteral("smartworkGEO_RS_Export_1.0\r\nx\r\n");
    for (int i = 0; i <= kSchlagzahlenMax + 1; ++i)
        rs += QStringLiteral("A\t\t\t\t\t3\t50\r\n");
    EXPECT_FALSE(smartworklesen(importzeilen(rs.toLatin1()), QStringLiteral("f.txt"), d, fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Zu viele Schlagzahlen")));
    // Additions in fields 30 only; samples without their quotes.
    QStringList f(31);
    f[11] = QStringLiteral("1.0");
    f[29] = QStringLiteral("Wurzeln");
    f[20] = QStringLiteral("\"P1\"");
    EXPECT_EQ(smartworkschichttext(f.join(QLatin1Char('\t'))), QStringLiteral("1.0//;,///Wurzeln/P1"));
}

// EDAS / HMP ----------------------------------------------------------------------------

TEST(Hmp, ReadersFollowTheFileRules)
{
    QStringList hmp = {QStringLiteral("HMP_PROSON20"), QStringLiteral("<data>")};
    for (int i = 0; i < 600; ++i)
        hmp << QStringLiteral(" 7 ");
    hmp << QStringLiteral("x") << QStringLiteral("</data>") << QStringLiteral("5");
    EXPECT_TRUE(isthmpdatei(hmp));
    const std::vector<qint32> s = hmpschlaege(hmp);
    ASSERT_EQ(s.size(), 601u);
    EXPECT_EQ(s[0], 7);
    EXPECT_EQ(s[600], 0) << "a line that is no whole number counts 0";

    // Every probing is listed, also after one with more than 500 blow counts.
    QStringList edas = {QStringLiteral("Bohrloch: A")};
    for (int i = 0; i < 700; ++i)
        edas << QStringLiteral("4");
    edas << QStringLiteral("Messung Ende") << QStringLiteral("Bohrloch: B") << QStringLiteral("2");
    const std::vector<EdasSondierung> liste = edassondierungen(edas);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].anzahl, 700);
    EXPECT_EQ(liste[1].name, QStringLiteral("B"));
    EXPECT_EQ(edaswerte(edas, 1).schlaege.size(), 700u);
    EXPECT_EQ(edastiefe(23), 3);
    EXPECT_EQ(edastiefe(30), 3);
}

TEST_F(Austausch, EdasBlowCountsReachTheProbingThroughTheEditor)
{
    // Editor: new probing, "ASCII-Daten lesen", the start dialog, the file,
    // the first probing (no blow counts: error and the list again), the
    // second, the results; then "fertig" and back to the menu bar.
    handeln([](platform::TemplateDialog& d) { d.click(103); }); // "&neue"
    knopf(QStringLiteral("AS&CII-Daten lesen"));
    knopf(QStringLiteral("&OK"));
    dateien({kDaten + QStringLiteral("edas.txt")});
    knopf(QStringLiteral("&OK"));
    QString fehler;
    antwort::meldung(&fehler, 1);
    QStringList ergebnis;
    handeln([&ergebnis](platform::TemplateDialog& d) {
        const int liste = buildersteuerungohneblanks(QStringLiteral("DPL 1 (Anzahl = 0)|DPH 2 (Anzahl = 23)|"));
        EXPECT_NE(liste, 0);
        d.selectItem(100 + liste, 1);
        d.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
    });
    handeln([&ergebnis](platform::TemplateDialog& d) {
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).art == 1)
                ergebnis << mydiajobu->control(i).stri;
        d.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
    });
    knopf(QStringLiteral("&fertig"));
    handeln([](platform::TemplateDialog& d) { d.click(102); }); // "zur Menüleiste"
    befehlausfuehren(308);

    EXPECT_TRUE(fehler.contains(QStringLiteral("DPL 1"))) << fehler.toStdString();
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("Anzahl Schlagzahlen: 23")));
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("Anzahl Stangenwechsel: 2")));
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("Vorloch: 0.0")));
    EXPECT_FALSE(ergebnis.join(QLatin1Char('#')).contains(QStringLiteral("Gewicht"))) << "63.5 kg is no number";
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("Fallhöhe: 50.0")));
    ASSERT_EQ(anzrammsondierungen, 1);
    const lrs& q = *rammsondierungen[1];
    EXPECT_EQ(q.bezz, QStringLiteral("DPH 2"));
    EXPECT_FLOAT_EQ(q.szt, 3.0f);
    EXPECT_EQ(q.sztab[1], 3);
    EXPECT_EQ(q.sztab[23], 24);
    EXPECT_EQ(q.sztab[24], -1);
}

TEST_F(Austausch, HmpFileAndTableTextsThroughTheEditor)
{
    handeln([](platform::TemplateDialog& d) { d.click(103); });
    knopf(QStringLiteral("AS&CII-Daten lesen"));
    knopf(QStringLiteral("&OK"));
    dateien({kDaten + QStringLiteral("hmp.txt")});
    QString frage;
    antwort::meldung(&frage, 1);
    knopf(QStringLiteral("Te&xte ändern"));
    handeln([](platform::TemplateDialog& d) {
        // Item 4 is the edit of text 1 (after the two buttons and its label).
        EXPECT_EQ(d.text(103), QStringLiteral(" 1 m"));
        d.setText(104, QStringLiteral("Kies"));
        d.click(101);
    });
    knopf(QStringLiteral("&fertig"));
    handeln([](platform::TemplateDialog& d) { d.click(102); });
    datengesichert = true;
    befehlausfuehren(308);
    EXPECT_TRUE(frage.startsWith(QStringLiteral("23 Schläge gelesen."))) << frage.toStdString();
    ASSERT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(rammsondierungen[1]->sztab[23], 23 % 9 == 0 ? 9 : (22 % 9) + 1);
    EXPECT_EQ(rammsondierungen[1]->sztab[24], -1);
    EXPECT_EQ(rammsondierungen[1]->lrstxte[1].toStdString(), "Kies      ");
    EXPECT_FALSE(datengesichert);
}

TEST_F(Austausch, TableTextsKeepTheirPaddingToTheFieldWidth)
{
    // Text 1 typed, then the dialog opened again and closed with OK; the
    // other texts were never touched.
    handeln([](platform::TemplateDialog& d) { d.click(103); }); // "&neue"
    knopf(QStringLiteral("Te&xte ändern"));
    handeln([](platform::TemplateDialog& d) {
        d.setText(104, QStringLiteral("Sand"));
        d.click(101);
    });
    knopf(QStringLiteral("Te&xte ändern"));
    handeln([](platform::TemplateDialog& d) {
        EXPECT_EQ(d.text(104).trimmed(), QStringLiteral("Sand"));
        d.click(101);
    });
    knopf(QStringLiteral("&fertig"));
    handeln([](platform::TemplateDialog& d) { d.click(102); });
    befehlausfuehren(308);
    ASSERT_EQ(anzrammsondierungen, 1);
    const QString leer(10, QLatin1Char(' '));
    EXPECT_EQ(rammsondierungen[1]->lrstxte[1].toStdString(), "Sand      ");
    for (int i = 2; i <= kSondierungstexte; ++i)
        EXPECT_EQ(rammsondierungen[1]->lrstxte[i].toStdString(), leer.toStdString()) << i;

    // The stored form holds the twenty texts at their width and reads back.
    QString name = platform::newTestFolder() + QStringLiteral("texte.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray zeilen = "\r\n" + QByteArray::number(kSondierungstexte) + "\r\nSand      \r\n" +
                              (leer.toLatin1() + "\r\n").repeated(kSondierungstexte - 1);
    EXPECT_TRUE(f.readAll().contains(zeilen));
    rammsondierungen[1]->lrstxte[1].clear();
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, name));
    EXPECT_EQ(rammsondierungen[1]->lrstxte[1].toStdString(), "Sand      ");
    EXPECT_EQ(rammsondierungen[1]->lrstxte[kSondierungstexte].toStdString(), leer.toStdString());
}

// ENTEC -----------------------------------------------------------------------------------

TEST_F(Austausch, EntecExportWritesTheExpectedBytesWithoutCuttingCoordinates)
{
    profilanlegen(QStringLiteral("BK 1"), 120);
    rks& p = *bohrprofile[1];
    ASSERT_TRUE(reserviereschichten(p, 1));
    p.schct = 1;
    p.lage(1).tiefe = 2.5f;
    p.lage(1).ftxt = QStringLiteral("Sand");
    p.lage(1).dtxt11 = QStringLiteral("schwach schluffig");
    p.lage(1).dtxt2l = QStringLiteral("braun");
    p.sepdat->hochwert = QStringLiteral("5934567.12");
    profilanlegen(QStringLiteral("BK 2"), 98.765f);
    bohrprofile[2]->sepdat->hochwert.clear();
    bohrprofile[2]->sepdat->rechtswert.clear();

    const QString ziel = QDir(platform::newTestFolder()).filePath(QStringLiteral("aus.enc"));
    handeln([](platform::TemplateDialog& d) {
        // Row 1: name 8, northing 9, easting 10.
        EXPECT_EQ(d.text(109), QStringLiteral("5934567.12")) << "not cut to 7 characters";
        d.setText(110, QStringLiteral(" 32512345.67  "));
        d.click(104); // "&speichern"
    });
    dateien({ziel});
    datengesichert = true;
    befehlausfuehren(811);

    EXPECT_EQ(p.sepdat->rechtswert, QStringLiteral("32512345.67")) << "stored without its blanks";
    EXPECT_FALSE(datengesichert);
    QFile ist(ziel), soll(kDaten + QStringLiteral("entec_erwartet.enc"));
    ASSERT_TRUE(ist.open(QIODevice::ReadOnly));
    ASSERT_TRUE(soll.open(QIODevice::ReadOnly));
    EXPECT_EQ(ist.readAll().toStdString(), soll.readAll().toStdString());
}

TEST_F(Austausch, EntecPagesAndCancel)
{
    QString meldung;
    antwort::meldung(&meldung, 1);
    befehlausfuehren(811);
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Keine Bohrprofile vorhanden !")));

    for (int i = 1; i <= 10; ++i)
        profilanlegen(QStringLiteral("P%1").arg(i), 0);
    QStringList erste;
    auto seite = [&erste](int knopf, const QString& hoch = QString()) {
        handeln([&erste, knopf, hoch](platform::TemplateDialog& d) {
            erste << d.text(108);
            if (!hoch.isEmpty())
                d.setText(109, hoch);
            d.click(100 + knopf);
        });
    };
    seite(1, QStringLiteral("123")); // vor: taken
    seite(1);                        // vor again
    seite(3, QStringLiteral("999")); // Abbruch: not taken
    datengesichert = true;
    befehlausfuehren(811);
    EXPECT_EQ(erste, (QStringList{QStringLiteral("P1"), QStringLiteral("P4"), QStringLiteral("P4")}));
    EXPECT_EQ(bohrprofile[1]->sepdat->hochwert, QStringLiteral("123"));
    EXPECT_NE(bohrprofile[4]->sepdat->hochwert, QStringLiteral("999"));
    EXPECT_FALSE(datengesichert);
}

TEST_F(Austausch, CommandsAreInTheContextMenu)
{
    std::vector<int> gefunden;
    for (const KontextGruppe& g : kontextmenuedefinition())
        for (int id : g.befehle)
            if (id == 107 || id == 810 || id == 811)
                gefunden.push_back(id);
    EXPECT_EQ(gefunden, (std::vector<int>{107, 810, 811}));
    EXPECT_TRUE(bptimportmoeglich);
}
