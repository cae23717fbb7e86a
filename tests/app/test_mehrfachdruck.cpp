// The multi-file print (command 111): a list of documents printed in one
// job, each fitted to the page, and the current document put back as it was,
// also when it has no file, when it cannot be saved aside and when it cannot
// be loaded again.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentdatei.h"
#include "app/mehrfachdruck.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/abbruchdialog.h"
#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/mehrfachdruckblaetter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

/// Queues the multi-select open dialog choosing `namen`.
void dateienwaehlen(const QStringList& namen)
{
    platform::queueResponder([namen](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = namen;
        return 1;
    });
}

/// Queues a message box answer and records its text.
void meldung(QStringList& texte, int knopf = 1)
{
    platform::queueResponder([&texte, knopf](platform::ModalRequest& r) {
        texte << r.text.trimmed();
        return knopf;
    });
}

void schreibe(const QString& name, const QByteArray& daten)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

/// Rows of a page rendered in grey: true for each band (a fraction of the
/// page height) that holds a dark pixel.
std::vector<bool> dunkleBaender(const QString& pdf, int seite, const std::vector<double>& baender)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"),
                                         QString::number(seite), QStringLiteral("-r"), QStringLiteral("40"),
                                         QStringLiteral("-gray"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                         pdf});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QByteArray pgm = p.readAllStandardOutput();
    // "P5\n<w> <h>\n255\n" followed by w*h bytes.
    const QList<QByteArray> kopf = pgm.left(64).split('\n');
    std::vector<bool> dunkel(baender.size(), false);
    if (kopf.size() < 3 || kopf[0] != "P5")
        return dunkel;
    const QList<QByteArray> masse = kopf[1].split(' ');
    const int w = masse.value(0).toInt(), h = masse.value(1).toInt();
    const qsizetype anfang = kopf[0].size() + kopf[1].size() + kopf[2].size() + 3;
    if (pgm.size() < anfang + qsizetype(w) * h)
        return dunkel;
    for (size_t b = 0; b < baender.size(); ++b) {
        const int y0 = int(baender[b] * h);
        for (int y = y0; y < std::min(h, y0 + 3) && !dunkel[b]; ++y)
            for (int x = 0; x < w; ++x)
                if (uchar(pgm[anfang + qsizetype(y) * w + x]) < 128) {
                    dunkel[b] = true;
                    break;
                }
    }
    return dunkel;
}

/// A multi-file print whose temporary save or reload can be made to fail.
class Stoerdruck : public tmyallesdrucken
{
  public:
    bool speichernscheitert = false;
    QString nichtladbar; ///< loading this file fails
    bool myspeichern(const QString& name) override
    {
        return speichernscheitert ? false : tmyallesdrucken::myspeichern(name);
    }
    bool myeinlesen(int nr) override
    {
        if (!nichtladbar.isEmpty() && getname(nr) == nichtladbar)
            return false;
        return tmyallesdrucken::myeinlesen(nr);
    }
};

class Mehrfachdruck : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        // Three sheets, 183, 420 and 833 mm wide: fitted to a 200 x 287 mm
        // page they are about 285, 141 and 71 mm high. The current document:
        // never saved to a file, and unlike any of them.
        dateien = mehrfachdruckblaetter(ordner, {15.0, 38.7, 80.0});
        ASSERT_EQ(dateien.size(), 3);
        // The print target as a program start leaves it: an earlier test
        // of the same process may have chosen a PDF file to be asked for
        // again at each print.
        standarddruckerholen();
        setup.pdfFile = ordner + QStringLiteral("alle.pdf");
        setup.resolution = 150;
        druckerdevnames() = setup;
        allesdruckenanlegen();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        allesdruckenfreigeben();
        druckerdevnames().reset();
        dokumentregisterleeren();
        keindokument = true;
    }
    void unveraendert()
    {
        EXPECT_DOUBLE_EQ(rechterrand, 55.5);
        EXPECT_EQ(dokumentname, ordner + QStringLiteral("Noname1.kzq"));
        EXPECT_TRUE(datengesichert);
        EXPECT_FALSE(QFile::exists(dokumentname));
        EXPECT_TRUE(QDir(holetempverzeichnis()).entryList({QStringLiteral("Noname*")}).isEmpty())
            << "the document saved aside is deleted";
    }
    QString ordner;
    QStringList dateien;
    platform::PrinterSetup setup;
};

} // namespace

TEST_F(Mehrfachdruck, ThreeDocumentsPrintToOnePdfAndTheCurrentDocumentComesBack)
{
    builderknopf(QStringLiteral("&Hinzufügen    "));
    dateienwaehlen(dateien);
    builderknopf(QStringLiteral("&Drucken       "));
    builderknopf(QStringLiteral("&OK        ")); // the settings: fit every file
    befehlausfuehren(111);
    unveraendert();
    EXPECT_EQ(plotgeraet, 0);
    ASSERT_TRUE(QFile::exists(setup.pdfFile));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {setup.pdfFile});
    if (!info.waitForStarted())
        GTEST_SKIP() << "pdfinfo is missing";
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+3\\n")));

    // Each page holds its own sheet, hanging from the page's top edge: all
    // reach the band at 20 % of the page, only the narrow first sheet
    // reaches down to 90 %.
    const std::vector<double> baender = {0.2, 0.9};
    EXPECT_EQ(dunkleBaender(setup.pdfFile, 1, baender), (std::vector<bool>{true, true}));
    EXPECT_EQ(dunkleBaender(setup.pdfFile, 2, baender), (std::vector<bool>{true, false}));
    EXPECT_EQ(dunkleBaender(setup.pdfFile, 3, baender), (std::vector<bool>{true, false}));
}

TEST_F(Mehrfachdruck, OneZoomForAllTilesEachSheet)
{
    // A 420 x 297 mm sheet at zoom 1.0 on 200 x 287 mm pages: 3 x 2 pages.
    builderknopf(QStringLiteral("&Hinzufügen    "));
    dateienwaehlen({dateien[1]});
    builderknopf(QStringLiteral("&Drucken       "));
    platform::queueResponder([](platform::ModalRequest& r) {
        auto* w = static_cast<platform::TemplateDialog*>(r.object);
        // The check box and the zoom edit sit either side of "Zoomfaktor:".
        const int zoomtext = buildersteuerung(QStringLiteral("Zoomfaktor:"));
        EXPECT_TRUE(w->click(100 + zoomtext - 1));
        EXPECT_TRUE(w->typeText(100 + zoomtext + 1, QStringLiteral("1.000")));
        w->click(100 + buildersteuerung(QStringLiteral("&OK        ")));
        return 0;
    });
    const double zoom = druckzoom;
    druckzoom = 1.0;
    befehlausfuehren(111);
    druckzoom = zoom;
    unveraendert();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {setup.pdfFile});
    if (!info.waitForStarted())
        GTEST_SKIP() << "pdfinfo is missing";
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString aus = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(aus.contains(QRegularExpression("Pages:\\s+6\\n"))) << aus.toStdString();
}

TEST_F(Mehrfachdruck, FailedSaveAsideStopsBeforeThePrintAndFailedReloadKeepsTheDocument)
{
    Stoerdruck druck;
    druck.hinzufuegen(dateien);
    int geraet = 0;

    // The current document cannot be saved aside: nothing is printed.
    druck.speichernscheitert = true;
    QStringList texte;
    builderknopf(QStringLiteral("&Drucken       "));
    meldung(texte);
    druck.editmulti(szenenausgabe, geraet, QStringLiteral("job"), dokumentname);
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Ausgabe abgebrochen")));
    EXPECT_FALSE(QFile::exists(setup.pdfFile));
    unveraendert();

    // The print runs, but the document saved aside cannot be loaded again:
    // the user is told, and the document is the one from before, not the
    // last one printed.
    druck.speichernscheitert = false;
    druck.nichtladbar = holetempverzeichnis() + QStringLiteral("Noname0.kzq");
    texte.clear();
    builderknopf(QStringLiteral("&Drucken       "));
    builderknopf(QStringLiteral("&OK        "));
    meldung(texte);
    druck.editmulti(szenenausgabe, geraet, QStringLiteral("job"), dokumentname);
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].contains(QStringLiteral("kann nicht wieder geladen werden")));
    EXPECT_TRUE(QFile::exists(setup.pdfFile));
    unveraendert();
}

TEST_F(Mehrfachdruck, UnsavedDataRefuseAndTheListKeepsItsLimitsAndOrder)
{
    QStringList texte;
    datengesichert = false;
    meldung(texte);
    befehlausfuehren(111);
    EXPECT_EQ(texte, QStringList{QStringLiteral("Aktuelle Daten noch nicht gesichert !")});
    datengesichert = true;

    // 498 entries and 3 more: slots 499 and 500 fill, the third is dropped.
    tmyallesdrucken& d = *allesdrucken;
    d.hinzufuegen(QStringList(498, dateien[0]));
    texte.clear();
    meldung(texte);
    d.hinzufuegen({dateien[1], dateien[2], dateien[0]});
    EXPECT_EQ(d.anzahl(), 500);
    EXPECT_EQ(d.getname(500), dateien[2]);
    EXPECT_EQ(texte, QStringList{QStringLiteral("Maximale Anzahl von Dateien = 500")});

    d.alleloeschen();
    d.hinzufuegen(dateien);
    d.loeschen(2);
    EXPECT_EQ(d.anzahl(), 2);
    EXPECT_EQ(d.getname(1), dateien[0]);
    EXPECT_EQ(d.getname(2), dateien[2]);
}

TEST_F(Mehrfachdruck, OnlyAnExactIdentificationLineIsValid)
{
    const QByteArray rest = "\r\n1\r\n";
    const struct {
        const char* name;
        QByteArray inhalt; // empty: no file
        bool gueltig;
    } faelle[] = {
        {"genau.kzq", kKzqKennung.toLatin1() + rest, true},
        {"lf.kzq", kKzqKennung.toLatin1() + "\n1\n", true},
        {"sv.kzq", "SV" + kKzqKennung.toLatin1() + rest, false},
        {"blank.kzq", kKzqKennung.toLatin1() + " " + rest, false},
        {"fremd.kzq", "Irgendwas" + rest, false},
        {"fehlt.kzq", QByteArray(), false},
    };
    for (const auto& f : faelle) {
        const QString name = ordner + QString::fromLatin1(f.name);
        if (!f.inhalt.isEmpty())
            schreibe(name, f.inhalt);
        EXPECT_EQ(allesdrucken->istgueltig(name), f.gueltig) << f.name;
    }
    QStringList texte;
    meldung(texte);
    allesdrucken->hinzufuegen({ordner + QStringLiteral("sv.kzq")});
    EXPECT_EQ(allesdrucken->anzahl(), 0);
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].endsWith(QStringLiteral("ungeeignet !")));
}

TEST_F(Mehrfachdruck, TheAbortDialogNamesPrinterAndFileAndItsButtonEndsTheRunInsideAPage)
{
    // The abort box showed only the file, and its button was heard between
    // pages only. Now line 1 names the printer and line 2 the file, and a
    // press while a page is drawn ends the run in that page: nothing is
    // printed and the current document comes back.
    tmyallesdrucken& d = *allesdrucken;
    d.hinzufuegen(dateien);
    QStringList zeilen;
    int gemalt = 0;
    bool gehoert = false;
    const auto malen = [&](const QString& n, bool f) {
        ++gemalt;
        ASSERT_NE(abbruchdialog2, nullptr);
        zeilen << abbruchdialog2->gethwnd()->title() << abbruchdialog2->holetext(1) << abbruchdialog2->holetext(2);
        allesplotten(n, f);
        // A long page: the press comes in while it is drawn, and the abort
        // poll of its loops hears it.
        // The press may be handed out only after the box has gone (another
        // test's events, in a run of several suites): then it presses nothing.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                if (platform::ModelessDialog* box = abbruchdialog2 ? abbruchdialog2->gethwnd() : nullptr)
                    box->dialog().click(kAbbruchKnopf);
            },
            Qt::QueuedConnection);
        QElapsedTimer t;
        t.start();
        while (!gehoert && t.elapsed() < 10000)
            gehoert = pruefeabbruchrechtsklick();
    };
    builderknopf(QStringLiteral("&Drucken       "));
    builderknopf(QStringLiteral("&OK        "));
    int geraet = 0;
    d.editmulti(malen, geraet, QStringLiteral("Quor"), dokumentname);
    EXPECT_EQ(gemalt, 1);
    EXPECT_TRUE(gehoert) << "the press was not heard inside the page";
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("Mehrere Dateien drucken"), QStringLiteral("PDF"), dateien[0]}));
    EXPECT_FALSE(QFile::exists(setup.pdfFile));
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral(".alle.pdf*"), QStringLiteral("alle.pdf*")},
                                     QDir::Files | QDir::Hidden),
              QStringList())
        << "a part of the PDF is left";
    EXPECT_FALSE(abbruchdialog2->binaktiv());
    unveraendert();
}

TEST_F(Mehrfachdruck, TheJobIsTitledAfterTheProgramAndTheFiles)
{
    // The job reached the print queue as "VRD-LAMINORViewerMULTIPRINT".
    struct Titel : tmyallesdrucken {
        using tallesdrucken::druckauftragstitel;
    } d;
    d.hinzufuegen(dateien);
    EXPECT_EQ(d.druckauftragstitel(QStringLiteral("Quor")),
              QStringLiteral("Quor: blatt1.kzq, blatt2.kzq, blatt3.kzq"));
    d.hinzufuegen(QStringList(100, dateien[0]));
    const QString lang = d.druckauftragstitel(QStringLiteral("Quor"));
    EXPECT_LE(lang.size(), 210);
    EXPECT_TRUE(lang.endsWith(QStringLiteral(", … (103)"))) << lang.toStdString();
}

TEST_F(Mehrfachdruck, TheZoomTakesInputOnlyWhileTheSheetsAreNotFitted)
{
    // "Zoomfaktor:" must be enabled only while "automatisch einpassen" is
    // unticked: a zoom typed while every sheet is fitted would be ignored.
    builderknopf(QStringLiteral("&Hinzufügen    "));
    dateienwaehlen({dateien[0]});
    builderknopf(QStringLiteral("&Drucken       "));
    bool anfangs = true, danach = false, wieder = true;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto* w = static_cast<platform::TemplateDialog*>(r.object);
        const int zoomtext = buildersteuerung(QStringLiteral("Zoomfaktor:"));
        const int haken = buildersteuerungohneblanks(QStringLiteral("automatisch ein&passen"));
        EXPECT_TRUE(w->isChecked(100 + haken));
        anfangs = w->isEnabled(100 + zoomtext + 1);
        w->click(100 + haken);
        danach = w->isEnabled(100 + zoomtext + 1);
        w->click(100 + haken);
        wieder = w->isEnabled(100 + zoomtext + 1);
        w->click(100 + buildersteuerung(QStringLiteral("&Abbruch   ")));
        return 0;
    });
    QStringList texte;
    meldung(texte);
    befehlausfuehren(111);
    EXPECT_FALSE(anfangs) << "the zoom takes input while the sheets are fitted";
    EXPECT_TRUE(danach);
    EXPECT_FALSE(wieder) << "ticked again, the zoom still takes input";
    EXPECT_EQ(texte, QStringList{QStringLiteral("Ausgabe abgebrochen !")});
    unveraendert();
}

TEST_F(Mehrfachdruck, ThePaperOfThePrinterSetUpIsThePaperOfEveryPage)
{
    // "D&rucker" of the list: Letter chosen there is what the settings name
    // and what every page of the run is printed on.
    builderknopf(QStringLiteral("&Hinzufügen    "));
    dateienwaehlen(dateien);
    builderknopf(QStringLiteral("D&rucker       "));
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
        auto* s = static_cast<platform::PrinterSetup*>(r.object);
        s->paperWidthMm = 215.9;
        s->paperHeightMm = 279.4;
        return 1;
    });
    builderknopf(QStringLiteral("&Drucken       "));
    QString geraet;
    builderknopf(QStringLiteral("&OK        "), [&](platform::TemplateDialog&) {
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.startsWith(QStringLiteral("Ausgabegerät [mm]")))
                geraet = mydiajobu->control(i).stri;
    });
    befehlausfuehren(111);
    unveraendert();
    ASSERT_TRUE(druckerdevnames().has_value());
    EXPECT_DOUBLE_EQ(druckerdevnames()->paperWidthMm, 215.9);
    EXPECT_DOUBLE_EQ(druckerdevnames()->paperHeightMm, 279.4);
    // Letter less its 5 mm borders, not A4's 200 x 287.
    const QRegularExpressionMatch g =
        QRegularExpression(QStringLiteral("^Ausgabegerät \\[mm\\]   x = (\\d+) ; y = (\\d+)$")).match(geraet);
    ASSERT_TRUE(g.hasMatch()) << geraet.toStdString();
    EXPECT_NEAR(g.captured(1).toDouble(), 205.9, 1.0);
    EXPECT_NEAR(g.captured(2).toDouble(), 269.4, 1.0);

    ASSERT_TRUE(QFile::exists(setup.pdfFile));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("3"), setup.pdfFile});
    if (!info.waitForStarted())
        GTEST_SKIP() << "pdfinfo is missing";
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString aus = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(aus.contains(QRegularExpression("Pages:\\s+3\\n"))) << aus.toStdString();
    for (int seite = 1; seite <= 3; ++seite)
        EXPECT_TRUE(aus.contains(QRegularExpression(
            QStringLiteral("Page\\s+%1 size:\\s+612(\\.\\d+)? x 792(\\.\\d+)? pts").arg(seite))))
            << aus.toStdString();
}

TEST_F(Mehrfachdruck, AJobThatCannotBeCompletedIsReportedAndNothingIsLeft)
{
    // The PDF's folder is missing: the job cannot be written. The user is
    // told, as by the sheet's print, and the document comes back.
    druckerdevnames()->pdfFile = ordner + QStringLiteral("fehlt/alle.pdf");
    builderknopf(QStringLiteral("&Hinzufügen    "));
    dateienwaehlen(dateien);
    builderknopf(QStringLiteral("&Drucken       "));
    builderknopf(QStringLiteral("&OK        "));
    QStringList texte;
    platform::queueResponder([&texte](platform::ModalRequest& r) {
        texte << r.title + QStringLiteral(": ") + r.text.trimmed();
        return 1;
    });
    befehlausfuehren(111);
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Fehler: Der Druck ist fehlgeschlagen !")))
        << texte[0].toStdString();
    EXPECT_FALSE(QDir(ordner + QStringLiteral("fehlt")).exists());
    EXPECT_EQ(plotgeraet, 0);
    unveraendert();
}

TEST_F(Mehrfachdruck, TheAbortDialogFollowsTheFilesAsTheyPrint)
{
    // Line 1 keeps the printer's name, line 2 names each file in turn.
    tmyallesdrucken& d = *allesdrucken;
    d.hinzufuegen(dateien);
    QStringList zeile1, zeile2;
    const auto malen = [&](const QString& n, bool f) {
        ASSERT_NE(abbruchdialog2, nullptr);
        EXPECT_TRUE(abbruchdialog2->binaktiv());
        zeile1 << abbruchdialog2->holetext(1);
        zeile2 << abbruchdialog2->holetext(2);
        allesplotten(n, f);
    };
    builderknopf(QStringLiteral("&Drucken       "));
    builderknopf(QStringLiteral("&OK        "));
    int geraet = 0;
    d.editmulti(malen, geraet, QStringLiteral("Quor"), dokumentname);
    EXPECT_EQ(zeile1, QStringList(3, QStringLiteral("PDF")));
    EXPECT_EQ(zeile2, dateien);
    EXPECT_FALSE(abbruchdialog2->binaktiv());
    EXPECT_TRUE(QFile::exists(setup.pdfFile));
    unveraendert();
}

TEST_F(Mehrfachdruck, TurningThePaperInTheSettingsKeepsItsSize)
{
    // Letter turned across in the settings stays Letter.
    druckerdevnames()->paperWidthMm = 215.9;
    druckerdevnames()->paperHeightMm = 279.4;
    builderknopf(QStringLiteral("&Hinzufügen    "));
    dateienwaehlen({dateien[0]});
    builderknopf(QStringLiteral("&Drucken       "));
    builderknopf(QStringLiteral("Hoch&format "));
    builderknopf(QStringLiteral("&OK        "), [](platform::TemplateDialog&) {
        EXPECT_NE(buildersteuerung(QStringLiteral("Quer&format ")), 0);
    });
    befehlausfuehren(111);
    unveraendert();
    EXPECT_DOUBLE_EQ(druckerdevnames()->paperWidthMm, 215.9);
    EXPECT_DOUBLE_EQ(druckerdevnames()->paperHeightMm, 279.4);
    EXPECT_EQ(druckerdevnames()->orientation, 2);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {setup.pdfFile});
    if (!info.waitForStarted())
        GTEST_SKIP() << "pdfinfo is missing";
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString aus = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(
        aus.contains(QRegularExpression(QStringLiteral("Page size:\\s+792(\\.\\d+)? x 612(\\.\\d+)? pts"))))
        << aus.toStdString();
}
