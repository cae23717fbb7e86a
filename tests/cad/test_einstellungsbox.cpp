// The drawing editor's information and settings box: the values it stores,
// its buttons by layer version, the new symbol file with the polygons'
// symbols matched by name, and the statistics of a drawing.
#include "base/dateihaken.h"
#include "base/translate.h"
#include "cad/editor.h"
#include "dialogs/diajobu.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/testsupport.h"
#include "tests/cad/editortest.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <memory>

using namespace objektdialogtest;

namespace
{

// Fixture for the settings box. A test first queues its answers with imdialog and
// antwort::dateiwaehlen, then opens the box through werkzeugbefehl(141) or einstellungendialog.
// The queued lambda works the controls while the box is open, then the named button is pressed, so
// the checks on the editor's values come after that call.
class Einstellungsbox : public editortest::EditorTest
{
  protected:
    void TearDown() override
    {
        // These settings live outside the editor object, so a value left by one test would reach
        // the next one.
        mincadversion = 3;
        grafikdateiensuchen = 5;
        // The source set by a test may hold a reference to that test's local table, which is gone
        // once the test body ends, so it has to be replaced here.
        setPictureFormatSource({});
        EditorTest::TearDown();
    }
    // Adds a triangle with the given hatching and symbol number and returns its index in the
    // object list, which p() takes.
    qint32 polygon(quint8 schraffieren, qint32 symbolnr)
    {
        tpolygon_mincad p;
        initpolygon(p);
        p.pyg.add(0, 0);
        p.pyg.add(1, 0);
        p.pyg.add(1, 1);
        p.schraffieren = schraffieren;
        p.symbolnr = symbolnr;
        return ed->CObjektliste.addpolygon(p);
    }
    // Reads the polygon out of the list on each call, so a check after the dialog sees what the
    // dialog changed.
    const tpolygon_mincad& p(qint32 i) const { return *ed->CObjektliste.get(i)->polyg; }
};

} // namespace

TEST_F(Einstellungsbox, StatisticsPressStoresTheValuesFirst)
{
    // Two lines, one rectangle and one deleted text.
    tlinie_mincad l;
    initlinie(l);
    ed->CObjektliste.addline(l);
    ed->CObjektliste.addline(l);
    // The same record is added a third time as a rectangle; it still counts as a line object,
    // hence 3 lines below.
    l.tuep = tuep_rechteck;
    ed->CObjektliste.addline(l);
    ttexte_mincad t;
    inittext(t);
    // The deleted text must appear neither in the total nor in the text count: 3 objects, 0 texts.
    ed->CObjektliste.get(ed->CObjektliste.addtext(t))->geloescht = true;

    imdialog(
        QStringLiteral("Version: 9.00 / 10.01.2019"),
        [](TemplateDialog& d) {
            // Only "&Länge" and "&Winkel": the first two are ticked at first.
            for (const char* k : {"&Objektname", "&x und y", "&Länge", "&Winkel"})
                d.click(steuerung(d, QString::fromUtf8(k)));
            // The chosen row is the number of decimals: row 3 gives anzkoordstellen 3, and row 0
            // of the second list gives anzwinkstellen 0.
            d.selectItem(auswahl(d, QStringLiteral("0")), 3);
            d.selectItem(auswahl(d, QStringLiteral("0"), 2), 0);
            d.click(steuerung(d, QStringLiteral("Nach Einfügen Objekte etwas &verschieben")));
            d.click(
                steuerung(d, QStringLiteral("Verschobene Grafik-Dateien im Ordner der CAD-Datei suchen")));
        },
        QStringLiteral("&Statistik"));
    // Filled by reference while the second dialog is open, so it has to outlive the werkzeugbefehl
    // call below.
    QStringList statistik;
    imdialog(
        QStringLiteral("Statistik"),
        [&statistik](TemplateDialog& d) {
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::Text)
                    statistik << d.text(id);
        },
        QStringLiteral("&OK"));
    ed->werkzeugbefehl(141);
    // The ticks are bits of one number. It starts at 3 = 1 + 2; the four clicks clear those two
    // and set 8 and 16, which makes 24.
    EXPECT_EQ(ed->mitzusatzkoordangabe, 24);
    EXPECT_EQ(ed->anzkoordstellen, 3);
    EXPECT_EQ(ed->anzwinkstellen, 0);
    EXPECT_EQ(ed->einfuegenundverschieben, 5);
    EXPECT_EQ(ed->bildimmerneuaufbauen, 5);
    // The click moved this from 5, the value TearDown restores, to 6.
    EXPECT_EQ(grafikdateiensuchen, 6);
    // Stops the test here on a wrong count, since the checks below index up to 7.
    ASSERT_EQ(statistik.size(), 8);
    EXPECT_EQ(statistik[0], QStringLiteral("3 Objekte insgesamt"));
    EXPECT_EQ(statistik[1], QStringLiteral("3 Linien-Objekte"));
    EXPECT_EQ(statistik[2], QStringLiteral("0 Text-Objekte"));
    EXPECT_EQ(statistik[7], QStringLiteral("0 Diagramm-Objekte"));
}

TEST_F(Einstellungsbox, CancelKeepsEverything)
{
    imdialog(
        QStringLiteral("Version"), [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("&Länge"))); },
        QStringLiteral("&Abbruch"));
    ed->einstellungendialog();
    // 3 is the starting value with the first two boxes ticked; a stored click on "&Länge" would
    // have added its bit.
    EXPECT_EQ(ed->mitzusatzkoordangabe, 3);
}

TEST_F(Einstellungsbox, TitleAndButtonsFollowTheLayerVersion)
{
    // For layer 2 the title also depends on whether the picture formats include PDF, so that
    // version stands here twice. Layer 1 has neither the symbol nor the save button, and its OK
    // button sits higher, at 392 instead of 496.
    const struct {
        qint32 version;
        bool pdf;
        const char* titel;
        bool knoepfe;
        int okzeile;
    } faelle[] = {{1, true, "Version: 6.00 / 16.11.2001", false, 392},
                  {2, true, "Version: 8.00 / 16.10.2017", true, 496},
                  {2, false, "Version: 7.10 / 17.02.2010", true, 496},
                  {3, false, "Version: 9.00 / 10.01.2019", true, 496}};
    for (const auto& f : faelle) {
        mincadversion = f.version;
        setPictureFormatSource([&f] { return PictureFormats{f.pdf, false}; });
        imdialog(
            QString::fromUtf8(f.titel),
            [&f](TemplateDialog& d) {
                EXPECT_EQ(d.title(), QString::fromUtf8(f.titel));
                // One match is enough to set this, so false for layer 1 proves that both buttons
                // are absent.
                bool symbole = false;
                for (int id : d.ids())
                    symbole |= rein(d.text(id)) == QStringLiteral("Neue Symbol-Datei laden") ||
                               rein(d.text(id)) == QStringLiteral("&Speichern");
                EXPECT_EQ(symbole, f.knoepfe) << f.version;
            },
            QStringLiteral("&OK"));
        ed->einstellungendialog();
        // Stays -1 if no OK button is found, which then fails the comparison instead of passing
        // unnoticed.
        int okzeile = -1;
        // Controls are numbered from 1, and the job still holds them after the dialog has closed.
        for (int n = 1; n <= mydiajobu->getanza(); ++n)
            if (mydiajobu->control(n).stri.trimmed() == QStringLiteral("&OK"))
                okzeile = mydiajobu->control(n).y;
        EXPECT_EQ(okzeile, f.okzeile) << f.version;
    }
}

TEST_F(Einstellungsbox, ANewSymbolFileKeepsThePolygonsSymbolsByName)
{
    cadtest::testsymbole(); // "Kreuz", "Strich"
    // Symbol numbers count from 1 in the list of two: 1 is "Kreuz", 2 is "Strich", and 7 lies
    // beyond its end.
    const qint32 kreuz = polygon(4, 1), strich = polygon(5, 2), linien = polygon(1, 2), fremd = polygon(6, 7);
    imdialog(QStringLiteral("Version"), nullptr, QStringLiteral("Neue Symbol-Datei laden"));
    // The file answer must be queued before the box opens, because the button press asks for it at
    // once.
    antwort::dateiwaehlen(cadtest::datenpfad(QStringLiteral("symbole_umgestellt.syb")));
    ed->einstellungendialog();
    EXPECT_EQ(symbolliste().count(), 3);
    // "Kreuz" moved from place 1 to place 3.
    EXPECT_EQ(p(kreuz).symbolnr, 3);
    EXPECT_EQ(p(kreuz).schraffieren, 4);
    // "Strich" is missing: the polygon loses its symbol hatching.
    EXPECT_EQ(p(strich).symbolnr, 0);
    EXPECT_EQ(p(strich).schraffieren, 0);
    // Without a symbol hatching the number is cleared, the hatching kept.
    EXPECT_EQ(p(linien).symbolnr, 0);
    EXPECT_EQ(p(linien).schraffieren, 1);
    // A number beyond the former list finds nothing.
    EXPECT_EQ(p(fremd).symbolnr, 0);
    EXPECT_EQ(p(fremd).schraffieren, 0);

    // A cancelled file choice changes nothing.
    imdialog(QStringLiteral("Version"), nullptr, QStringLiteral("Neue Symbol-Datei laden"));
    // An empty name stands for the cancelled choice.
    antwort::dateiwaehlen(QString());
    ed->einstellungendialog();
    EXPECT_EQ(p(kreuz).symbolnr, 3);
    // The symbol list is shared and TearDown leaves it alone, so the test puts the known symbols
    // back itself.
    cadtest::testsymbole();
}

TEST_F(Einstellungsbox, SaveAndLoadTheSettingsFile)
{
    const QString datei = platform::newTestFolder() + QStringLiteral("/einstellungen.vrd_mcd_ini");
    imdialog(
        QStringLiteral("Version"),
        [](TemplateDialog& d) { d.selectItem(auswahl(d, QStringLiteral("0")), 5); },
        QStringLiteral("&Speichern"));
    antwort::dateiwaehlen(datei);
    ed->werkzeugbefehl(141);
    // Saving also takes the box's values into the editor, not just into the file.
    EXPECT_EQ(ed->anzkoordstellen, 5);
    EXPECT_TRUE(QFile::exists(datei));
    // Loading stores the box's values first, then reads the file over them.
    imdialog(
        QStringLiteral("Version"),
        [](TemplateDialog& d) { d.selectItem(auswahl(d, QStringLiteral("0")), 1); },
        QStringLiteral("&Laden"));
    antwort::dateiwaehlen(datei);
    ed->einstellungendialog();
    // Row 1 was stored on the press, then the file's 5 replaced it; 1 here would mean that the
    // file was not read.
    EXPECT_EQ(ed->anzkoordstellen, 5);
}

namespace
{

/// The same box with the shipped English table.
class EinstellungsboxEnglisch : public Einstellungsbox
{
  protected:
    void SetUp() override
    {
        Einstellungsbox::SetUp();
        // Language and data folder have to be set before the translation object is built, as it
        // picks its table from them. 1033 is the Windows id for US English, 1031 the one for
        // German.
        platform::setSystemLanguageIdForTests(1033);
        platform::setDataFolderForTests(QStringLiteral(QUOR_SOURCE_DIR "/data"));
        translate = new ttranslate(QStringLiteral("Units"));
        ASSERT_EQ(translate->welchespracheistaktiv(), 2);
    }
    void TearDown() override
    {
        delete translate;
        // The pointer is global, so it is cleared to keep later code from using the deleted
        // object.
        translate = nullptr;
        uebersetzungsdateien.clear();
        platform::setDataFolderForTests(QString());
        platform::setSystemLanguageIdForTests(1031);
        Einstellungsbox::TearDown();
    }
    /// The texts of every control of the dialog (edits aside).
    static QStringList texte(TemplateDialog& d)
    {
        QStringList t;
        for (int id : d.ids())
            if (d.type(id) != platform::DialogControlType::Edit && !d.text(id).isEmpty())
                t << rein(d.text(id));
        return t;
    }
};

} // namespace

TEST_F(EinstellungsboxEnglisch, TheBoxesSpeakEnglish)
{
    tlinie_mincad l;
    initlinie(l);
    ed->CObjektliste.addline(l);
    QStringList box, statistik, symbole, trimmen;
    // Both answers are queued up front, because the single einstellungendialog call opens the box
    // and then the statistics.
    imdialog(
        QStringLiteral("Version"), [&box](TemplateDialog& d) { box = texte(d); },
        QStringLiteral("&Statistics"));
    imdialog(
        QStringLiteral("Statistics"), [&statistik](TemplateDialog& d) { statistik = texte(d); },
        QStringLiteral("&OK"));
    ed->einstellungendialog();
    EXPECT_TRUE(box.contains(QStringLiteral("Status bar with:"))) << box.join(u'/').toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("Load new symbol file")));
    EXPECT_TRUE(box.contains(QStringLiteral("Look for moved picture files in the folder of the CAD file")));
    EXPECT_TRUE(statistik.contains(QStringLiteral("1 objects in total")))
        << statistik.join(u'/').toStdString();
    EXPECT_TRUE(statistik.contains(QStringLiteral("1 line objects")));

    imdialog(
        QStringLiteral("Special functions"), [&symbole](TemplateDialog& d) { symbole = texte(d); },
        QStringLiteral("&Cancel"));
    EXPECT_FALSE(ed->spezialfunktionen());
    EXPECT_TRUE(symbole.contains(QStringLiteral("&North arrow"))) << symbole.join(u'/').toStdString();

    ed->beitrimmendialogzeigen = 5;
    // This local index hides the fixture's p() for the rest of the test.
    const qint32 p = polygon(1, 1);
    // The line starts inside the triangle at (0.5, 0.2) and ends outside at (3, 0.2), so it
    // crosses the edge x = 1 at (1, 0.2) and there is something to trim.
    const qint32 linie = ed->CObjektliste.addline([] {
        tlinie_mincad n;
        initlinie(n);
        n.x1 = 0.5;
        n.y1 = 0.2;
        n.x2 = 3;
        n.y2 = 0.2;
        return n;
    }());
    imdialog(
        QStringLiteral("Confirm"), [&trimmen](TemplateDialog& d) { trimmen = texte(d); },
        QStringLiteral("&Cancel"));
    // The trim call takes numbers counted from 1, the list returns indexes from 0, hence the + 1.
    // Cancelling the question makes it return false.
    EXPECT_FALSE(ed->linieanpolygontrimmen(p + 1, linie + 1, QStringLiteral("Polygon"),
                                           QStringLiteral("auf Polygon")));
    EXPECT_TRUE(trimmen.contains(QStringLiteral("Trim line at polygon"))) << trimmen.join(u'/').toStdString();
    EXPECT_TRUE(trimmen.contains(QStringLiteral("Keep showing this dialog")));
}
