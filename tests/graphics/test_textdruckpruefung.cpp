// Line printouts checked from the user's side: the "Drucken" dialog and its
// sub-dialogs driven through responders, the pages read back from the text
// file, the result window and the printer's PDF, and the ".DRK" page
// settings file written and read as files.
#include "ausgabetest.h"

#include "base/globale.h"
#include "base/translate.h"
#include "graphics/drucken.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/textdruck.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::TemplateDialog;
using namespace ausgabetest;

namespace
{

const QString kSpool = QStringLiteral("PMET____.___");

QStringList dateizeilen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot open %1>").arg(datei)};
    QString s = QString::fromUtf8(f.readAll());
    s.remove(QLatin1Char('\r'));
    QStringList z = s.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

void rohschreiben(const QString& datei, const QByteArray& bytes)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

/// The edit that follows the text `label`.
int feld(TemplateDialog& d, const QString& label)
{
    bool gefunden = false;
    for (int id : d.ids()) {
        if (gefunden && d.type(id) == platform::DialogControlType::Edit)
            return id;
        if (d.type(id) == platform::DialogControlType::Text && d.text(id).trimmed() == label.trimmed())
            gefunden = true;
    }
    ADD_FAILURE() << "no field after " << label.toStdString() << " in " << d.title().toStdString();
    return 0;
}

void tippen(TemplateDialog& d, const QString& label, const QString& wert)
{
    if (const int id = feld(d, label))
        d.typeText(id, wert);
}

/// The "Drucken" dialog: `vorher` does its part, then `knopf` is pressed.
void drucken(const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
{
    antwort::druecken(QStringLiteral("Drucken"), knopf, std::move(vorher));
}

/// Every message box up to the next "Drucken" dialog is recorded and
/// confirmed; that dialog is cancelled.
void meldungenbisabbruch(QStringList& meldungen)
{
    platform::queueResponder([&meldungen](platform::ModalRequest& r) {
        if (r.kind == platform::ModalKind::TemplateDialog && r.title == QStringLiteral("Drucken")) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
            return 0;
        }
        meldungen << r.title + QStringLiteral(": ") + r.text;
        meldungenbisabbruch(meldungen);
        return 1;
    });
}

/// Page texts of a PDF, each as its non-empty lines trimmed.
std::vector<QStringList> pdfseitentexte(const QString& pdf)
{
    std::vector<QStringList> seiten;
    const auto out = werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!out)
        return seiten;
    QStringList teile = QString::fromUtf8(*out).split(QLatin1Char('\f'));
    if (!teile.isEmpty() && teile.last().trimmed().isEmpty())
        teile.removeLast();
    for (const QString& t : teile) {
        QStringList z;
        for (const QString& zeile : t.split(QLatin1Char('\n')))
            if (!zeile.trimmed().isEmpty())
                z << zeile.trimmed();
        seiten.push_back(z);
    }
    return seiten;
}

class TextDruckPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        pdf = ordner + QStringLiteral("liste.pdf");
        ausgabetest::beispielseite(pdf);
        muster = ordner + QStringLiteral("*.txt");
        name = ordner + QStringLiteral("liste.txt");
    }

    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        druckerdevnames().reset();
        ausgabegeraet = 0;
        QFile::remove(platform::privateTempFolder() + kSpool);
    }

    /// Opens a printout to the text file `datei` through the dialog.
    bool indatei(const QString& datei, std::function<void(TemplateDialog&)> vorher = {})
    {
        drucken(QStringLiteral("&Datei"), std::move(vorher));
        antwort::dateiwaehlen(datei);
        return textdruckstarten(muster, name);
    }

    /// Opens a printout to the printer (the PDF) through the dialog.
    bool aufdrucker(std::function<void(TemplateDialog&)> vorher = {})
    {
        drucken(QStringLiteral("D&rucker"), std::move(vorher));
        antwort::meldung(static_cast<QString*>(nullptr), 1); // "Drucker bereit ?": ja
        return textdruckstarten(muster, name);
    }

    static void schreibezeilen(const QString& stamm, int von, int bis)
    {
        for (int i = von; i <= bis; ++i)
            textdruckzeile(stamm + QString::number(i), true);
    }

    QString ordner, pdf, muster, name;
};

} // namespace

// --- Pages ------------------------------------------------------------------------

// Every "#" of a header or footer text takes the page number; a "#" or a
// lone "." in a line of the list itself is printed as it is.
TEST_F(TextDruckPruefung, HashAndDotAreOnlyPlaceholdersInHeaderAndFooter)
{
    druckzeilenproseite = 12;
    druckrandoben = 0;
    druckrandunten = 0;
    druckrandlinks = 2;
    druckseitenoffset = 4;
    kopffusstexte = {QString(), QStringLiteral("# / #"), QString(), QString(), QString(), QString(),
                     QStringLiteral("S.#-#")};
    const QString datei = ordner + QStringLiteral("zeichen.txt");
    ASSERT_TRUE(indatei(datei));
    textdruckzeile(QStringLiteral("Nr. #"), true);
    textdruckzeile(QStringLiteral("."), true);
    textdruckbeenden(QStringLiteral("Liste"));
    const QStringList z = dateizeilen(datei);
    ASSERT_EQ(z.size(), 12);
    EXPECT_EQ(z[0], QStringLiteral("  5 / 5"));
    EXPECT_EQ(z[1], QStringLiteral("  Nr. #"));
    EXPECT_EQ(z[2], QStringLiteral("  ."));
    EXPECT_EQ(z[11], QStringLiteral("  S.5-5"));
}

// The file output starts a fresh file: a longer file of that name loses its
// old lines, and the name chosen in the save dialog is handed back to the
// caller.
TEST_F(TextDruckPruefung, FileOutputReplacesAnOlderFileAndHandsBackItsName)
{
    QDir().mkpath(ordner + QStringLiteral("unter"));
    const QString datei = ordner + QStringLiteral("unter/protokoll.txt");
    QByteArray alt;
    for (int i = 0; i < 100; ++i)
        alt += "alte Zeile\r\n";
    rohschreiben(datei, alt);
    ASSERT_TRUE(indatei(datei));
    EXPECT_EQ(QFileInfo(name).absoluteFilePath(), QFileInfo(datei).absoluteFilePath());
    EXPECT_EQ(textdruckziel, kTextdruckDatei);
    textdruckzeile(QStringLiteral("neu"), true);
    textdruckbeenden(QStringLiteral("Liste"));
    const QStringList z = dateizeilen(datei);
    EXPECT_EQ(z.size(), 20);
    EXPECT_FALSE(z.join('\n').contains(QStringLiteral("alte Zeile")));
    EXPECT_EQ(z[4], QStringLiteral("   neu"));
}

// Two printouts one after the other each begin at page 1 with the page
// format of their own time.
TEST_F(TextDruckPruefung, ASecondPrintoutStartsAfreshAtPageOne)
{
    const QString eins = ordner + QStringLiteral("eins.txt");
    const QString zwei = ordner + QStringLiteral("zwei.txt");
    ASSERT_TRUE(indatei(eins));
    schreibezeilen(QStringLiteral("a"), 1, 20); // ends in the middle of page 2
    textdruckbeenden(QStringLiteral("Liste"));
    ASSERT_TRUE(indatei(zwei));
    schreibezeilen(QStringLiteral("b"), 1, 2);
    textdruckbeenden(QStringLiteral("Liste"));
    const QStringList z = dateizeilen(zwei);
    ASSERT_EQ(z.size(), 20);
    EXPECT_EQ(z[2], QStringLiteral("   Kopf A"));
    EXPECT_EQ(z[4], QStringLiteral("   b1"));
    EXPECT_EQ(z[5], QStringLiteral("   b2"));
    EXPECT_EQ(z[17], QStringLiteral("   Seite 1"));
    EXPECT_EQ(dateizeilen(eins).size(), 40);
}

// --- The printer ------------------------------------------------------------------

// The page range typed in the dialog holds for the printer too: of four
// pages only pages 2 and 3 reach the PDF, with their own numbers.
TEST_F(TextDruckPruefung, PrinterPrintsOnlyThePagesOfTheRange)
{
    ASSERT_TRUE(aufdrucker([](TemplateDialog& d) {
        tippen(d, QStringLiteral("von Seite Nr."), QStringLiteral("2"));
        tippen(d, QStringLiteral("bis Seite Nr."), QStringLiteral("3"));
    }));
    schreibezeilen(QStringLiteral("Zeile "), 1, 52);
    EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(pdfseiten(*info), 2);
    const std::vector<QStringList> seiten = pdfseitentexte(pdf);
    ASSERT_EQ(seiten.size(), 2u);
    QStringList s2{QStringLiteral("Kopf A"), QStringLiteral("Kopf B")};
    for (int i = 14; i <= 26; ++i)
        s2 << QStringLiteral("Zeile %1").arg(i);
    s2 << QStringLiteral("Seite 2");
    EXPECT_EQ(seiten[0], s2);
    EXPECT_EQ(seiten[1].value(seiten[1].size() - 1), QStringLiteral("Seite 3"));
    EXPECT_EQ(seiten[1][2], QStringLiteral("Zeile 27"));
}

// A second printer printout counts only its own lines: one short page
// after a printout of three pages is one page.
TEST_F(TextDruckPruefung, ASecondPrinterPrintoutCountsOnlyItsOwnPages)
{
    ASSERT_TRUE(aufdrucker());
    schreibezeilen(QStringLiteral("Zeile "), 1, 30);
    ASSERT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
    const QString zweite = ordner + QStringLiteral("zweite.pdf");
    ASSERT_TRUE(druckerdevnames().has_value());
    druckerdevnames()->pdfFile = zweite;
    ASSERT_TRUE(aufdrucker());
    schreibezeilen(QStringLiteral("Kurz "), 1, 3);
    ASSERT_TRUE(textdruckbeenden(QStringLiteral("Kurz")));
    const auto info1 = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    const auto info2 = werkzeug(QStringLiteral("pdfinfo"), {zweite});
    if (!info1 || !info2)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(pdfseiten(*info1), 3);
    EXPECT_EQ(pdfseiten(*info2), 1);
    const std::vector<QStringList> seiten = pdfseitentexte(zweite);
    ASSERT_FALSE(seiten.empty());
    EXPECT_EQ(seiten[0],
              (QStringList{QStringLiteral("Kopf A"), QStringLiteral("Kopf B"), QStringLiteral("Kurz 1"),
                           QStringLiteral("Kurz 2"), QStringLiteral("Kurz 3"), QStringLiteral("Seite 1")}));
}

// --- The window -------------------------------------------------------------------

// A spool file an earlier run left behind does not leak into the window:
// the window shows only this printout's lines.
TEST_F(TextDruckPruefung, TheWindowShowsNothingOfAnOldSpoolFile)
{
    QByteArray alt;
    for (int i = 0; i < 200; ++i)
        alt += "ALTER SPOOL\r\n";
    rohschreiben(platform::privateTempFolder() + kSpool, alt);
    QString gezeigt;
    drucken(QStringLiteral("&Fenster"));
    platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        gezeigt = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    EXPECT_TRUE(textdrucklisten({QStringLiteral("eins"), QStringLiteral("zwei")}, QStringLiteral("Liste")));
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("   zwei"))) << gezeigt.toStdString();
    EXPECT_FALSE(gezeigt.contains(QStringLiteral("ALTER SPOOL")));
}

// --- The dialog -------------------------------------------------------------------

// "Abbruch" takes nothing typed or ticked in the dialog: neither the page
// range nor the offset nor the orientation.
TEST_F(TextDruckPruefung, AbbruchTakesNothingFromTheDialog)
{
    const int vorher = druckerdevnames()->orientation;
    drucken(QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("von Seite Nr."), QStringLiteral("3"));
        tippen(d, QStringLiteral("bis Seite Nr."), QStringLiteral("4"));
        tippen(d, QStringLiteral("Offset für Seitennummer:"), QStringLiteral("7"));
        tippen(d, QStringLiteral("Schriftgröße (pts):"), QStringLiteral("12"));
        d.click(antwort::steuerung(d, QStringLiteral("&Querformat")));
    });
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(druckvonseite, 1);
    EXPECT_EQ(druckbisseite, 99);
    EXPECT_EQ(druckseitenoffset, 0);
    EXPECT_EQ(druckschriftgroesse, 8);
    EXPECT_TRUE(druckerhochformat);
    ASSERT_TRUE(druckerdevnames().has_value());
    EXPECT_EQ(druckerdevnames()->orientation, vorher);
    EXPECT_EQ(textdruckziel, kTextdruckDrucker);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A font size read from a file is taken as it is, shown so in the dialog,
// and cut to 20 once the dialog is closed by a choice.
TEST_F(TextDruckPruefung, AFontSizeFromAFileIsCutWhenTheDialogCloses)
{
    druckschriftgroesse = 30;
    QString gezeigt;
    drucken(QStringLiteral("&Fenster"),
            [&gezeigt](TemplateDialog& d) { gezeigt = d.text(feld(d, QStringLiteral("Schriftgröße (pts):"))); });
    ASSERT_TRUE(textdruckstarten(muster, name));
    textdruckbeenden(QStringLiteral("Liste"));
    loeschetextdruckspool();
    EXPECT_EQ(gezeigt.trimmed(), QStringLiteral("30"));
    EXPECT_EQ(druckschriftgroesse, 20);
}

// The header fields take at most 100 characters; a longer text held is
// shown cut to 100.
TEST_F(TextDruckPruefung, HeaderFieldsHoldAtMostHundredCharacters)
{
    kopffusstexte[2] = QString(120, QLatin1Char('k'));
    QString gezeigt;
    drucken(QStringLiteral("&Kopf-/Fußtext"));
    antwort::druecken(QStringLiteral("Kopftexte und Fußtext"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        gezeigt = d.text(feld(d, QStringLiteral("Kopftext 2:")));
        tippen(d, QStringLiteral("Kopftext 1:"), QString(130, QLatin1Char('x')));
    });
    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(gezeigt.size(), 100);
    EXPECT_EQ(kopffusstexte[1].trimmed(), QString(100, QLatin1Char('x')));
    EXPECT_LE(kopffusstexte[2].size(), 100);
}

// --- The settings file --------------------------------------------------------------

// Header texts with umlauts survive a save and a load; a file an older
// installation wrote in the Windows code page is read with its umlauts.
TEST_F(TextDruckPruefung, UmlautsInTheSettingsFile)
{
    const QString datei = ordner + QStringLiteral("umlaut.DRK");
    kopffusstexte[1] = QStringLiteral("Bohrprofile Süd – Größe");
    kopffusstexte[6] = QStringLiteral("  Fußzeile Seite #  ");
    const auto gespeichert = kopffusstexte;
    drucken(QStringLiteral("&speichern"));
    antwort::dateiwaehlen(datei);
    drucken(QStringLiteral("&laden"), [](TemplateDialog&) { kopffusstexte = {}; });
    antwort::dateiwaehlen(datei);
    QStringList meldungen;
    meldungenbisabbruch(meldungen);
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('|').toStdString();
    EXPECT_EQ(kopffusstexte, gespeichert);

    const QString ansi = ordner + QStringLiteral("ansi.DRK");
    rohschreiben(ansi, QByteArray("DRUCKER (neu)\r\n9\r\n40\r\n2\r\n1\r\n1\r\n6\r\nBohrung S\xFC"
                                  "d\r\nSchichtenverzeichnis Stra\xDF"
                                  "e\r\n\r\n\r\n\r\nSeite #\r\n"));
    ASSERT_TRUE(textdruckeinstellungendateilesen(ansi));
    EXPECT_EQ(kopffusstexte[1], QStringLiteral("Bohrung Süd"));
    EXPECT_EQ(kopffusstexte[2], QStringLiteral("Schichtenverzeichnis Straße"));
    EXPECT_EQ(druckzeilenproseite, 40);
}

// The count of texts in line 7: more than 6 is cut to 6 (the texts read
// are the first six), 0 reads none and keeps every text, a negative count
// reads none either; the page values are read in each case.
TEST_F(TextDruckPruefung, TheCountOfTextsInTheSettingsFile)
{
    struct Fall {
        const char* anzahl;
        int texte; // lines of text in the file after line 7
        std::array<const char*, 6> erwartet;
    };
    const Fall faelle[] = {
        {"9", 9, {"T1", "T2", "T3", "T4", "T5", "T6"}},
        {"6", 6, {"T1", "T2", "T3", "T4", "T5", "T6"}},
        {"0", 6, {"Kopf A", "Kopf B", "", "", "", "Seite #"}},
        {"-3", 6, {"Kopf A", "Kopf B", "", "", "", "Seite #"}},
        {"1", 1, {"T1", "Kopf B", "", "", "", "Seite #"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anzahl);
        SetUp();
        QByteArray inhalt = "DRUCKER (neu)\r\n11\r\n33\r\n4\r\n3\r\n1\r\n";
        inhalt += QByteArray(f.anzahl) + "\r\n";
        for (int i = 1; i <= f.texte; ++i)
            inhalt += "T" + QByteArray::number(i) + "\r\n";
        const QString datei = ordner + QStringLiteral("anzahl.DRK");
        rohschreiben(datei, inhalt);
        EXPECT_TRUE(textdruckeinstellungendateilesen(datei));
        EXPECT_EQ(druckschriftgroesse, 11);
        EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
                  (std::array<int, 4>{33, 4, 3, 1}));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(kopffusstexte[i + 1], QString::fromLatin1(f.erwartet[i])) << "text " << i + 1;
    }
}

// A settings file that ends early, holds no numbers or margins larger than
// the page does not leave an unusable page format: at least 10 lines a
// page, and a printout still ends with its line on a page.
TEST_F(TextDruckPruefung, ABrokenSettingsFileLeavesAUsablePageFormat)
{
    const QByteArray faelle[] = {
        "DRUCKER (neu)\r\n10\r\n",
        "DRUCKER (neu)\r\n",
        "DRUCKER (neu)\r\nzehn\r\nviele\r\nx\r\ny\r\nz\r\n6\r\n",
        "DRUCKER (neu)\r\n10\r\n40\r\n-5\r\n-2\r\n-9\r\n6\r\n\r\n\r\n\r\n\r\n\r\n\r\n",
        "DRUCKER (neu)\r\n10\r\n12\r\n0\r\n30\r\n30\r\n6\r\n\r\n\r\n\r\n\r\n\r\n\r\n",
    };
    int n = 0;
    for (const QByteArray& inhalt : faelle) {
        SCOPED_TRACE(n++);
        SetUp();
        const QString datei = ordner + QStringLiteral("kaputt.DRK");
        rohschreiben(datei, inhalt);
        for (int i = 0; i < 3; ++i)
            antwort::meldung(static_cast<QString*>(nullptr), 1);
        textdruckeinstellungendateilesen(datei);
        platform::clearResponders();
        EXPECT_GE(druckzeilenproseite, 10);
        // A printout to a file still ends and puts its line on a page.
        const QString aus = ordner + QStringLiteral("aus.txt");
        textdruckziel = kTextdruckDatei;
        ASSERT_TRUE(textdruckoeffnen(aus));
        textdruckzeile(QStringLiteral("Inhalt"), true);
        textdruckbeenden(QStringLiteral("Liste"));
        const QStringList z = dateizeilen(aus);
        EXPECT_TRUE(z.join('\n').contains(QStringLiteral("Inhalt")));
    }
}

// --- More of the dialog ---------------------------------------------------------------

// The dialog's frames and its default button: Enter sends the printout to
// the window.
TEST_F(TextDruckPruefung, TheDialogOffersItsChoicesWithTheWindowAsDefault)
{
    QStringList rahmen;
    QString standard;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        EXPECT_EQ(r.title, QStringLiteral("Drucken"));
        for (int id : d.ids()) {
            if (d.type(id) == platform::DialogControlType::GroupBox)
                rahmen << d.text(id).trimmed();
            if (d.type(id) == platform::DialogControlType::DefaultButton)
                standard = d.text(id);
        }
        d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
        return 0;
    });
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_TRUE(rahmen.contains(QStringLiteral("Druckereinstellungen"))) << rahmen.join('|').toStdString();
    EXPECT_TRUE(rahmen.contains(QStringLiteral("Ausgabe der Seiten"))) << rahmen.join('|').toStdString();
    EXPECT_TRUE(rahmen.contains(QStringLiteral("Ausgabe auf:"))) << rahmen.join('|').toStdString();
    EXPECT_EQ(standard.trimmed(), QStringLiteral("&Fenster"));
}

// The info box of the header dialog says, line by line, how the texts work.
TEST_F(TextDruckPruefung, TheHeaderInfoBoxText)
{
    drucken(QStringLiteral("&Kopf-/Fußtext"));
    antwort::druecken(QStringLiteral("Kopftexte und Fußtext"), QStringLiteral("&Info"));
    QStringList info;
    antwort::druecken(QStringLiteral("Info"), QStringLiteral("&OK"), [&info](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Text)
                info << d.text(id).trimmed();
    });
    antwort::druecken(QStringLiteral("Kopftexte und Fußtext"), QStringLiteral("&Abbruch"));
    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(info, (QStringList{QStringLiteral("Es werden nur Texte gedruckt, die mindestens ein"),
                                 QStringLiteral("Zeichen enthalten."),
                                 QStringLiteral("Ein einzelner Punkt (.) in einer Zeile erzeugt"),
                                 QStringLiteral("eine Leerzeile."),
                                 QStringLiteral("Das Zeichen \"#\" ist ein Platzhalter für die"),
                                 QStringLiteral("aktuelle Seitennummer."),
                                 QStringLiteral("Es sind maximal 100 Anschläge zulässig."),
                                 QStringLiteral("Ein Offset ist einstellbar (s. Hauptdialog).")}));
}

// The settings file dialogs follow the file last saved: after "speichern"
// into another folder, "laden" opens in that folder.
TEST_F(TextDruckPruefung, TheSettingsDialogsFollowTheLastFile)
{
    const QString unter = ordner + QStringLiteral("formate/");
    QDir().mkpath(unter);
    druckeinstellungenmuster = ordner + QStringLiteral("*.DRK");
    druckeinstellungendatei = ordner + QStringLiteral("VIREROVOV.DRK");
    drucken(QStringLiteral("&speichern"));
    antwort::dateiwaehlen(unter + QStringLiteral("breit.DRK"));
    QString ordnervorschlag, namensvorschlag;
    drucken(QStringLiteral("&laden"));
    platform::queueResponder([&](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        auto* r = static_cast<platform::FileDialogRequest*>(m.object);
        ordnervorschlag = r->directory;
        namensvorschlag = r->fileText;
        return 0;
    });
    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_TRUE(QFile::exists(unter + QStringLiteral("breit.DRK")));
    EXPECT_EQ(QDir::cleanPath(ordnervorschlag), QDir::cleanPath(unter));
    EXPECT_TRUE(namensvorschlag.endsWith(QStringLiteral("breit.DRK")) ||
                namensvorschlag.endsWith(QStringLiteral("*.DRK")))
        << namensvorschlag.toStdString();
}

// A printout to a file proposes, the next time, the file chosen the time
// before.
TEST_F(TextDruckPruefung, TheNextFilePrintoutProposesTheLastFile)
{
    const QString unter = ordner + QStringLiteral("listen/");
    QDir().mkpath(unter);
    ergebnisdateimuster = ordner + QStringLiteral("*.txt");
    ergebnisdateiname = ordner + QStringLiteral("ergebnis.txt");
    drucken(QStringLiteral("&Datei"));
    antwort::dateiwaehlen(unter + QStringLiteral("erste.txt"));
    EXPECT_TRUE(textdrucklisten({QStringLiteral("a")}, QStringLiteral("Liste")));
    QString ordnervorschlag, namensvorschlag;
    drucken(QStringLiteral("&Datei"));
    platform::queueResponder([&](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        auto* r = static_cast<platform::FileDialogRequest*>(m.object);
        ordnervorschlag = r->directory;
        namensvorschlag = r->fileText;
        return 0;
    });
    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdrucklisten({QStringLiteral("b")}, QStringLiteral("Liste")));
    EXPECT_EQ(QDir::cleanPath(ordnervorschlag), QDir::cleanPath(unter));
    EXPECT_TRUE(namensvorschlag.endsWith(QStringLiteral("erste.txt"))) << namensvorschlag.toStdString();
    EXPECT_EQ(dateizeilen(unter + QStringLiteral("erste.txt")).value(4), QStringLiteral("   a"));
}

// --- Lines ---------------------------------------------------------------------------

// A long line of a list reaches the file whole, and so does the window.
TEST_F(TextDruckPruefung, ALongLineIsNotCut)
{
    QString lang;
    for (int i = 0; i < 60; ++i)
        lang += QStringLiteral("W%1 ").arg(i, 3, 10, QLatin1Char('0'));
    lang = lang.trimmed(); // 299 characters
    const QString datei = ordner + QStringLiteral("lang.txt");
    ASSERT_TRUE(indatei(datei));
    textdruckzeile(lang, true);
    textdruckbeenden(QStringLiteral("Liste"));
    EXPECT_EQ(dateizeilen(datei).value(4), QStringLiteral("   ") + lang);

    QString gezeigt;
    drucken(QStringLiteral("&Fenster"));
    platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        gezeigt = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    EXPECT_TRUE(textdrucklisten({lang}, QStringLiteral("Liste")));
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("   ") + lang));
}

// Lines handed over for translation are translated as drawn texts, entries
// of 5 characters and more also inside a line; lines marked untranslated
// and every line with the drawing switch off stay German.
TEST_F(TextDruckPruefung, LinesAreTranslatedAsDrawnTexts)
{
    const QString daten = platform::newTestFolder();
    platform::setDataFolderForTests(daten);
    platform::setConfigFolderForTests(platform::newTestFolder());
    {
        QFile f(daten + QStringLiteral("Units.vrd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("D:Bohrung\r\nF:Borehole\r\nD:Tiefe\r\nF:depth\r\nD:auf\r\nF:on\r\n");
    }
    ttranslate* vorher = translate;
    const QString altername = programmname;
    programmname = QStringLiteral("Testprogramm");
    translate = new ttranslate(QStringLiteral("Units"));
    translate->schalter_graphik_uebersetzen = 2;

    const QString datei = ordner + QStringLiteral("uebersetzt.txt");
    textdruckziel = kTextdruckDatei;
    druckrandlinks = 0;
    ASSERT_TRUE(textdruckoeffnen(datei));
    textdruckzeile(QStringLiteral("Bohrung"));
    textdruckzeile(QStringLiteral("Bohrung auf Tiefe"));
    textdruckzeile(QStringLiteral("Bohrung"), true);
    translate->schalter_graphik_uebersetzen = 0;
    textdruckzeile(QStringLiteral("Tiefe"));
    textdruckbeenden(QStringLiteral("Liste"));

    delete translate;
    translate = vorher;
    programmname = altername;
    platform::setDataFolderForTests(QString());
    platform::setConfigFolderForTests(QString());

    const QStringList z = dateizeilen(datei);
    ASSERT_GE(z.size(), 8);
    EXPECT_EQ(z.mid(4, 4), (QStringList{QStringLiteral("Borehole"), QStringLiteral("Borehole auf depth"),
                                        QStringLiteral("Bohrung"), QStringLiteral("Tiefe")}));
}

// The smallest page format (10 lines, margins 5, 4 and 4, as the lower
// bound sets it) with a header and a footer: the head and the margins leave
// no room for a text line. Every page of the file still has its 10 lines,
// and every printed page carries its own header, line and footer.
TEST_F(TextDruckPruefung, TheSmallestPageFormatWithAHeaderKeepsItsPages)
{
    druckzeilenproseite = 8;
    QStringList meldungen;
    antwort::meldung(meldungen, 1);
    pruefedruckzeilen();
    ASSERT_EQ(druckzeilenproseite, 10);
    ASSERT_EQ(druckrandoben, 4);
    ASSERT_EQ(druckrandunten, 4);
    kopffusstexte = {QString(), QStringLiteral("Kopf"), QString(), QString(), QString(), QString(),
                     QStringLiteral("Seite #")};
    const QString datei = ordner + QStringLiteral("klein.txt");
    ASSERT_TRUE(indatei(datei));
    schreibezeilen(QStringLiteral("Zeile "), 1, 3);
    textdruckbeenden(QStringLiteral("Liste"));
    const QStringList z = dateizeilen(datei);
    EXPECT_EQ(z.size() % 10, 0) << z.join('|').toStdString();

    ASSERT_TRUE(aufdrucker());
    schreibezeilen(QStringLiteral("Zeile "), 1, 3);
    EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    const std::vector<QStringList> seiten = pdfseitentexte(pdf);
    ASSERT_FALSE(seiten.empty());
    for (size_t i = 0; i < seiten.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(seiten[i].value(0), QStringLiteral("Kopf")) << seiten[i].join('|').toStdString();
        EXPECT_EQ(seiten[i].count(QStringLiteral("Kopf")), 1) << seiten[i].join('|').toStdString();
        EXPECT_EQ(seiten[i].value(seiten[i].size() - 1), QStringLiteral("Seite %1").arg(i + 1))
            << seiten[i].join('|').toStdString();
    }
    // The header stands at the same height on every printed page.
    const auto rahmen = werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(rahmen.has_value());
    static const QRegularExpression kopf(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>Kopf<"));
    QStringList hoehen;
    for (auto it = kopf.globalMatch(QString::fromUtf8(*rahmen)); it.hasNext();)
        hoehen << it.next().captured(1);
    ASSERT_FALSE(hoehen.isEmpty());
    for (const QString& h : hoehen)
        EXPECT_EQ(h.toStdString(), hoehen.first().toStdString()) << hoehen.join(' ').toStdString();
}

// The orientation boxes show the kept printer setting as it is when the
// dialog opens, even where the program's flag says otherwise.
TEST_F(TextDruckPruefung, TheOrientationBoxesShowTheKeptPrinterSetting)
{
    druckerdevnames()->orientation = 2;
    druckerhochformat = true;
    bool hoch = true, quer = false;
    drucken(QStringLiteral("&Fenster"), [&](TemplateDialog& d) {
        hoch = d.isChecked(antwort::steuerung(d, QStringLiteral("&Hochformat")));
        quer = d.isChecked(antwort::steuerung(d, QStringLiteral("&Querformat")));
    });
    ASSERT_TRUE(textdruckstarten(muster, name));
    textdruckbeenden(QStringLiteral("Liste"));
    loeschetextdruckspool();
    EXPECT_FALSE(hoch);
    EXPECT_TRUE(quer);
    EXPECT_FALSE(druckerhochformat);
    EXPECT_EQ(druckerdevnames()->orientation, 2);
}

// A very long line on the printer is one line of its page: the pages that
// follow keep their head at the top and their footer at the foot.
TEST_F(TextDruckPruefung, AVeryLongLineKeepsThePrintedPagesInStep)
{
    ASSERT_TRUE(aufdrucker());
    textdruckzeile(QString(1500, QLatin1Char('x')) + QStringLiteral(" Ende"), true);
    schreibezeilen(QStringLiteral("Zeile "), 2, 20);
    EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(pdfseiten(*info), 2);
    const std::vector<QStringList> seiten = pdfseitentexte(pdf);
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_EQ(seiten[0].value(seiten[0].size() - 1), QStringLiteral("Seite 1")) << seiten[0].join('|').toStdString();
    EXPECT_EQ(seiten[1].value(0), QStringLiteral("Kopf A")) << seiten[1].join('|').toStdString();
    EXPECT_EQ(seiten[1].value(2), QStringLiteral("Zeile 14")) << seiten[1].join('|').toStdString();
    EXPECT_EQ(seiten[1].value(seiten[1].size() - 1), QStringLiteral("Seite 2")) << seiten[1].join('|').toStdString();
}

// A settings file saved by an editor with a byte order mark is still one.
TEST_F(TextDruckPruefung, ASettingsFileWithAByteOrderMark)
{
    const QString datei = ordner + QStringLiteral("bom.DRK");
    rohschreiben(datei, QByteArray("\xEF\xBB\xBF"
                                   "DRUCKER (neu)\r\n10\r\n44\r\n6\r\n3\r\n1\r\n6\r\nGr\xC3\xB6\xC3\x9F"
                                   "e\r\n\r\n\r\n\r\n\r\nSeite #\r\n"));
    EXPECT_TRUE(textdruckeinstellungendateilesen(datei));
    EXPECT_EQ(druckzeilenproseite, 44);
    EXPECT_EQ(kopffusstexte[1], QStringLiteral("Größe"));
}

// Landscape chosen in the print set-up ("ändern") shows in the orientation
// boxes when the dialog comes back, and the page printed then has the
// orientation the ticked box says.
TEST_F(TextDruckPruefung, LandscapeFromThePrintSetUpShowsWhenTheDialogReturns)
{
    drucken(QStringLiteral("ä&ndern"));
    platform::queueResponder([this](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
        auto* s = static_cast<platform::PrinterSetup*>(r.object);
        s->printerName.clear();
        s->pdfFile = pdf;
        s->orientation = 2;
        return 1;
    });
    bool hoch = true, quer = false;
    ASSERT_TRUE(aufdrucker([&](TemplateDialog& d) {
        hoch = d.isChecked(antwort::steuerung(d, QStringLiteral("&Hochformat")));
        quer = d.isChecked(antwort::steuerung(d, QStringLiteral("&Querformat")));
    }));
    textdruckzeile(QStringLiteral("Zeile"), true);
    EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
    EXPECT_FALSE(hoch);
    EXPECT_TRUE(quer);
    EXPECT_EQ(druckerhochformat, hoch);
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    static const QRegularExpression groesse(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const auto m = groesse.match(QString::fromUtf8(*info));
    ASSERT_TRUE(m.hasMatch()) << info->toStdString();
    const bool pdfquer = m.captured(1).toDouble() > m.captured(2).toDouble();
    EXPECT_EQ(pdfquer, quer) << "the ticked box and the printed page disagree: " << m.captured(0).toStdString();
}

// Whatever sub-dialog a button opens, and however it ends, the "Drucken"
// dialog comes back with the font size, the page range and the offset as
// they were typed.
TEST_F(TextDruckPruefung, TheDialogKeepsWhatWasTypedAcrossItsSubDialogs)
{
    struct Fall {
        const char* knopf;
        std::function<void()> unterdialog;
    };
    const Fall faelle[] = {
        {"ä&ndern",
         [] {
             platform::queueResponder([](platform::ModalRequest& r) {
                 EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
                 return 0;
             });
         }},
        {"&laden", [] { antwort::dateiwaehlen(QString()); }},
        {"&speichern", [] { antwort::dateiwaehlen(QString()); }},
        {"S&eitenformat", [] { antwort::druecken(QStringLiteral("Ränder"), QStringLiteral("&Abbruch")); }},
        {"&Kopf-/Fußtext",
         [] { antwort::druecken(QStringLiteral("Kopftexte und Fußtext"), QStringLiteral("&OK")); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        SetUp();
        drucken(QString::fromUtf8(f.knopf), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("Schriftgröße (pts):"), QStringLiteral("12"));
            tippen(d, QStringLiteral("von Seite Nr."), QStringLiteral("2"));
            tippen(d, QStringLiteral("bis Seite Nr."), QStringLiteral("5"));
            tippen(d, QStringLiteral("Offset für Seitennummer:"), QStringLiteral("3"));
        });
        f.unterdialog();
        QStringList werte;
        drucken(QStringLiteral("&Abbruch"), [&werte](TemplateDialog& d) {
            for (const char* l : {"Schriftgröße (pts):", "von Seite Nr.", "bis Seite Nr.", "Offset für Seitennummer:"})
                werte << d.text(feld(d, QString::fromUtf8(l))).trimmed();
        });
        EXPECT_FALSE(textdruckstarten(muster, name));
        EXPECT_EQ(werte, (QStringList{QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("5"),
                                      QStringLiteral("3")}));
        EXPECT_EQ((std::array<int, 4>{druckschriftgroesse, druckvonseite, druckbisseite, druckseitenoffset}),
                  (std::array<int, 4>{12, 2, 5, 3}));
    }
}

// The page range counts the pages of the printout, not the numbers the
// offset makes: with offset 10, page 2 is the one printed as "Seite 12".
TEST_F(TextDruckPruefung, ThePageRangeCountsPagesNotPrintedNumbers)
{
    const QString datei = ordner + QStringLiteral("offset.txt");
    ASSERT_TRUE(indatei(datei, [](TemplateDialog& d) {
        tippen(d, QStringLiteral("von Seite Nr."), QStringLiteral("2"));
        tippen(d, QStringLiteral("bis Seite Nr."), QStringLiteral("2"));
        tippen(d, QStringLiteral("Offset für Seitennummer:"), QStringLiteral("10"));
    }));
    schreibezeilen(QStringLiteral("Zeile "), 1, 30);
    textdruckbeenden(QStringLiteral("Liste"));
    const QStringList z = dateizeilen(datei);
    ASSERT_EQ(z.size(), 20);
    EXPECT_EQ(z[4], QStringLiteral("   Zeile 14"));
    EXPECT_EQ(z[17], QStringLiteral("   Seite 12"));
}

// Blanks in header texts: a dot with blanks around it is an empty line,
// leading blanks stay and trailing ones go, two dots are text.
TEST_F(TextDruckPruefung, BlanksAroundHeaderTexts)
{
    kopffusstexte = {QString(),
                     QStringLiteral("  .  "),
                     QStringLiteral("  eingerückt  "),
                     QStringLiteral(".."),
                     QStringLiteral("#"),
                     QString(),
                     QStringLiteral("   .")};
    const QString datei = ordner + QStringLiteral("blanks.txt");
    ASSERT_TRUE(indatei(datei));
    textdruckzeile(QStringLiteral("x"), true);
    textdruckbeenden(QStringLiteral("Liste"));
    const QStringList z = dateizeilen(datei);
    ASSERT_EQ(z.size(), 20);
    EXPECT_EQ(z.mid(2, 5), (QStringList{QString(), QStringLiteral("     eingerückt"), QStringLiteral("   .."),
                                        QStringLiteral("   1"), QStringLiteral("   x")}));
    EXPECT_EQ(z[17], QString());
}

// Texts confirmed unchanged in the header dialog (its fields are filled
// with blanks to 100 characters) still take page numbers of three digits.
TEST_F(TextDruckPruefung, TextsConfirmedInTheHeaderDialogStillTakeLongPageNumbers)
{
    drucken(QStringLiteral("&Kopf-/Fußtext"));
    antwort::druecken(QStringLiteral("Kopftexte und Fußtext"), QStringLiteral("&OK"));
    const QString datei = ordner + QStringLiteral("nummer.txt");
    ASSERT_TRUE(indatei(datei, [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Offset für Seitennummer:"), QStringLiteral("998"));
    }));
    textdruckzeile(QStringLiteral("x"), true);
    textdruckbeenden(QStringLiteral("Liste"));
    const QStringList z = dateizeilen(datei);
    ASSERT_EQ(z.size(), 20);
    EXPECT_EQ(z[2], QStringLiteral("   Kopf A"));
    EXPECT_EQ(z[17], QStringLiteral("   Seite 999"));
}

// Small paper (50 x 60 mm) and a large font: the printer holds fewer lines
// than the page format needs. Whatever is offered and taken, every line of
// the list reaches the paper and every printed page carries its own head
// and footer.
TEST_F(TextDruckPruefung, SmallPaperKeepsHeadAndFooterOnEveryPrintedPage)
{
    druckerdevnames()->paperWidthMm = 60.0;
    druckerdevnames()->paperHeightMm = 50.0;
    QString frage;
    QStringList knoepfe;
    drucken(QStringLiteral("D&rucker"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Schriftgröße (pts):"), QStringLiteral("20"));
    });
    antwort::meldung(static_cast<QString*>(nullptr), 1); // "Drucker bereit ?"
    platform::queueResponder([&](platform::ModalRequest& r) {
        frage = r.text;
        for (const QString& k : r.buttons)
            knoepfe << k.trimmed();
        return 1; // "mit c Z/Seite drucken"
    });
    QStringList weitere; // any note that follows is confirmed
    for (int i = 0; i < 3; ++i)
        platform::queueResponder([&weitere](platform::ModalRequest& r) {
            weitere << r.title + QStringLiteral(": ") + r.text;
            return 1;
        });
    const bool offen = textdruckstarten(muster, name);
    platform::clearResponders();
    EXPECT_TRUE(frage.startsWith(QStringLiteral("Anzahl Zeilen / Seite"))) << frage.toStdString();
    if (!offen)
        return; // refused: nothing printed, nothing out of step
    EXPECT_GE(druckzeilenproseite, 1);
    schreibezeilen(QStringLiteral("Zeile "), 1, 4);
    EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    const std::vector<QStringList> seiten = pdfseitentexte(pdf);
    ASSERT_FALSE(seiten.empty());
    QStringList alle;
    for (size_t i = 0; i < seiten.size(); ++i) {
        SCOPED_TRACE(i + 1);
        alle << seiten[i];
        EXPECT_EQ(seiten[i].value(0), QStringLiteral("Kopf A")) << seiten[i].join('|').toStdString();
        EXPECT_EQ(seiten[i].value(seiten[i].size() - 1), QStringLiteral("Seite %1").arg(i + 1))
            << seiten[i].join('|').toStdString();
    }
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(alle.contains(QStringLiteral("Zeile %1").arg(i)))
            << knoepfe.join('|').toStdString() << " / " << weitere.join('|').toStdString() << " / lines a page "
            << druckzeilenproseite;
}

// Umlauts and signs beyond them reach the window and the printer as they
// were handed over (the spool file between keeps them).
TEST_F(TextDruckPruefung, SpecialCharactersReachWindowAndPrinter)
{
    const QString zeile = QStringLiteral("Größe ≤ 5 m² – µ €");
    QString gezeigt;
    drucken(QStringLiteral("&Fenster"));
    platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        gezeigt = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    EXPECT_TRUE(textdrucklisten({zeile}, QStringLiteral("Liste")));
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("   ") + zeile)) << gezeigt.toStdString();

    ASSERT_TRUE(aufdrucker());
    textdruckzeile(zeile, true);
    EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    const std::vector<QStringList> seiten = pdfseitentexte(pdf);
    ASSERT_EQ(seiten.size(), 1u);
    EXPECT_TRUE(seiten[0].contains(zeile)) << seiten[0].join('|').toStdString();
}
