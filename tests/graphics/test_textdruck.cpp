// Line printouts: the paging of lines into pages with margins, header and
// footer; the printer output as a PDF read back with pdftotext; the page
// settings file; the "Drucken" dialog; and the result window with search,
// search on and save, driven through responders.
#include "ausgabetest.h"

#include "base/dateien.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/textdruck.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>

using platform::TemplateDialog;

namespace
{

TemplateDialog& dlg(platform::ModalRequest& r)
{
    EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
    return *static_cast<TemplateDialog*>(r.object);
}

/// The id of the control whose trimmed text is `text`, 0 when none.
int idMitText(const TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

/// Records one message box and presses its button `knopf`.
void meldung(QStringList& protokoll, int knopf = 1)
{
    platform::queueResponder([&protokoll, knopf](platform::ModalRequest& r) {
        protokoll << r.title + QLatin1Char('/') + r.text;
        return knopf;
    });
}

QStringList dateilesen(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

class Textdruck : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        programmverzeichnis = ordner;
        druckzeilenproseite = 20;
        druckrandlinks = 0;
        druckrandoben = 0;
        druckrandunten = 0;
        kopffusstexte = {};
        druckvonseite = 1;
        druckbisseite = 99;
        druckseitenoffset = 0;
        druckschriftgroesse = 10;
        dateidialogaktiv = false;
        druckerdevnames().reset();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        druckerdevnames().reset();
        textdruckziel = kTextdruckDrucker;
    }

    /// The printout of `n` lines "Zeile i" into a file, read back.
    QStringList indatei(int n)
    {
        textdruckziel = kTextdruckDatei;
        const QString datei = ordner + QStringLiteral("aus.txt");
        EXPECT_TRUE(textdruckoeffnen(datei));
        for (int i = 1; i <= n; ++i)
            textdruckzeile(QStringLiteral("Zeile ") + QString::number(i), true);
        EXPECT_TRUE(textdruckbeenden(QStringLiteral("test")));
        return dateilesen(datei);
    }

    QString ordner;
};

TEST_F(Textdruck, PagesHoldMarginsHeaderAndFooter)
{
    // L = 20, 2 lines above and below, two header texts and a numbered footer.
    druckrandoben = 2;
    druckrandunten = 2;
    druckrandlinks = 3;
    kopffusstexte[1] = QStringLiteral("Kopf A   ");
    kopffusstexte[2] = QStringLiteral("Kopf B");
    kopffusstexte[6] = QStringLiteral("Seite #");
    const QStringList z = indatei(14);
    ASSERT_EQ(z.size(), 40);
    EXPECT_EQ(z[0], QString());
    EXPECT_EQ(z[1], QString());
    EXPECT_EQ(z[2], QStringLiteral("   Kopf A"));
    EXPECT_EQ(z[3], QStringLiteral("   Kopf B"));
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(z[3 + i], QStringLiteral("   Zeile ") + QString::number(i));
    EXPECT_EQ(z[17], QStringLiteral("   Seite 1"));
    EXPECT_EQ(z[18], QString());
    EXPECT_EQ(z[19], QString());
    // The 14th line opens page 2 with its head; the page is filled to 20 lines.
    EXPECT_EQ(z[22], QStringLiteral("   Kopf A"));
    EXPECT_EQ(z[24], QStringLiteral("   Zeile 14"));
    for (int i = 25; i < 37; ++i)
        EXPECT_EQ(z[i], QString()) << i;
    EXPECT_EQ(z[37], QStringLiteral("   Seite 2"));
    EXPECT_EQ(druckzeilenzahl, 0); // reset at every page end for the file output
}

TEST_F(Textdruck, PagingTable)
{
    struct Fall {
        int l, oben, unten, zeilen;
        QString kopf1, kopf2, fuss;
        int offset, von, bis;
        int erwarteteZeilen;
        int index;       // a line to look at
        QString erwartet; // its text
    };
    const Fall faelle[] = {
        // 12 lines a page, no margins, no texts: 11 lines and the (empty)
        // footer to a page, so 25 lines take three pages.
        {12, 0, 0, 25, {}, {}, {}, 0, 1, 99, 36, 10, QStringLiteral("Zeile 11")},
        {12, 0, 0, 25, {}, {}, {}, 0, 1, 99, 36, 12, QStringLiteral("Zeile 12")},
        {12, 0, 0, 25, {}, {}, {}, 0, 1, 99, 36, 11, QString()},
        {12, 0, 0, 25, {}, {}, {}, 0, 1, 99, 36, 24, QStringLiteral("Zeile 23")},
        // a header text "." is an empty line; "#" takes the page number plus the offset
        {10, 0, 0, 3, QStringLiteral("."), QStringLiteral("Blatt # von 9"), {}, 10, 1, 99, 10, 1,
         QStringLiteral("Blatt 11 von 9")},
        {10, 0, 0, 3, QStringLiteral("."), QStringLiteral("Blatt # von 9"), {}, 10, 1, 99, 10, 0, QString()},
        // only page 2 is written: its head shows its own number
        {10, 0, 0, 12, QStringLiteral("S. #"), {}, {}, 0, 2, 2, 10, 0, QStringLiteral("S. 2")},
        {10, 0, 0, 12, QStringLiteral("S. #"), {}, {}, 0, 2, 2, 10, 1, QStringLiteral("Zeile 9")},
        // a footer longer than 100 characters loses its "#" without a number
        {10, 1, 1, 2, {}, {}, QString(101, QLatin1Char('x')) + QLatin1Char('#'), 0, 1, 99, 10, 8,
         QString(101, QLatin1Char('x'))},
        {10, 1, 1, 2, {}, {}, QString(100, QLatin1Char('x')) + QLatin1Char('#'), 0, 1, 99, 10, 8,
         QString(100, QLatin1Char('x')) + QLatin1Char('1')},
    };
    for (const Fall& f : faelle) {
        druckzeilenproseite = f.l;
        druckrandoben = f.oben;
        druckrandunten = f.unten;
        kopffusstexte = {};
        kopffusstexte[1] = f.kopf1;
        kopffusstexte[2] = f.kopf2;
        kopffusstexte[6] = f.fuss;
        druckseitenoffset = f.offset;
        druckvonseite = f.von;
        druckbisseite = f.bis;
        const QStringList z = indatei(f.zeilen);
        ASSERT_EQ(z.size(), f.erwarteteZeilen) << f.l << " " << f.zeilen;
        EXPECT_EQ(z[f.index], f.erwartet) << f.l << " " << f.zeilen << " " << f.index;
    }
}

TEST_F(Textdruck, EmptyLinesOutsideThePageRangeDoNotCount)
{
    druckzeilenproseite = 10; // 9 lines and the footer
    druckvonseite = 2;
    textdruckziel = kTextdruckDatei;
    const QString datei = ordner + QStringLiteral("leer.txt");
    ASSERT_TRUE(textdruckoeffnen(datei));
    for (int i = 0; i < 20; ++i)
        textdruckleerzeile(); // page 1 lies outside: all dropped
    textdruckzeile(QStringLiteral("eins"), true);
    EXPECT_EQ(druckseite, 1);
    textdruckbeenden(QStringLiteral("t"));
    EXPECT_TRUE(dateilesen(datei).isEmpty() || dateilesen(datei) == QStringList{QString()});
}

// The page format leaves no room for a line of the list beside its margins,
// head and footer: pages grew a line longer than set, and the printer, which
// cuts its pages by the set number, printed them out of step. Now the lower
// margin gives way, then the upper one; every page keeps its 10 lines, its
// head, one line and its footer.
TEST_F(Textdruck, MarginsGiveWayWhereThePageHasNoRoomForALine)
{
    struct Fall {
        int oben, unten, koepfe;
        int erste; ///< index of the list line on each page
    };
    const Fall faelle[] = {
        {4, 4, 0, 4}, // room for one line: the margins as set
        {4, 4, 1, 5}, // the lower margin gives one line
        {4, 4, 3, 7}, // the lower margin gives three
        {4, 4, 5, 8}, // no lower margin, the upper one gives one
        {9, 0, 1, 8}, // the upper margin gives two
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.oben << " " << f.unten << " " << f.koepfe);
        druckzeilenproseite = 10;
        druckrandoben = f.oben;
        druckrandunten = f.unten;
        kopffusstexte = {};
        for (int i = 1; i <= f.koepfe; ++i)
            kopffusstexte[i] = QStringLiteral("K%1").arg(i);
        kopffusstexte[6] = QStringLiteral("S #");
        const QStringList z = indatei(3);
        ASSERT_EQ(z.size(), 30) << z.join('|').toStdString();
        for (int p = 0; p < 3; ++p) {
            const QStringList seite = z.mid(10 * p, 10);
            if (f.koepfe > 0)
                EXPECT_EQ(seite[f.erste - f.koepfe], QStringLiteral("K1"));
            EXPECT_EQ(seite[f.erste], QStringLiteral("Zeile %1").arg(p + 1));
            EXPECT_EQ(seite[f.erste + 1], QStringLiteral("S %1").arg(p + 1));
            EXPECT_EQ(seite.count(QString()), 10 - f.koepfe - 2) << seite.join('|').toStdString();
        }
    }
    // The settings themselves stay as they were set.
    EXPECT_EQ((std::array<int, 2>{druckrandoben, druckrandunten}), (std::array<int, 2>{9, 0}));
}

/// Answers the save dialog for the PDF file with `pfad` (empty: cancel),
/// keeping the folder and the name it proposed.
void pdfdateiantworten(const QString& pfad, QString* ordnervorschlag, QString* namensvorschlag)
{
    platform::queueResponder([=](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        auto* r = static_cast<platform::FileDialogRequest*>(m.object);
        *ordnervorschlag = r->directory;
        *namensvorschlag = r->fileText;
        if (pfad.isEmpty())
            return 0;
        r->selectedFiles = {pfad};
        return 1;
    });
}

// Without a printer the printout asks for the PDF file it goes to (the file
// output's name proposed beside it): a file of that name is never replaced
// unasked, and a cancelled question prints nothing.
TEST_F(Textdruck, PrinterWithoutPrinterAsksForThePdfFile)
{
    const QString vorhanden = ordner + QStringLiteral("liste.pdf");
    {
        QFile f(vorhanden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    QString ordnervorschlag, namensvorschlag;
    pdfdateiantworten(QString(), &ordnervorschlag, &namensvorschlag);
    textdruckziel = kTextdruckDrucker;
    EXPECT_FALSE(textdruckoeffnen(ordner + QStringLiteral("liste.txt")));
    EXPECT_EQ(QDir::cleanPath(ordnervorschlag), QDir::cleanPath(ordner));
    EXPECT_EQ(namensvorschlag, QStringLiteral("liste.pdf"));
    QFile f(vorhanden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kept"));
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("liste.pdf")});
}

TEST_F(Textdruck, PrinterWithoutPrinterWritesPdf)
{
    druckrandlinks = 2;
    kopffusstexte[1] = QStringLiteral("Liste");
    kopffusstexte[6] = QStringLiteral("Seite #");
    const QString pdf = ordner + QStringLiteral("gewaehlt.pdf");
    QString ordnervorschlag, namensvorschlag;
    pdfdateiantworten(pdf, &ordnervorschlag, &namensvorschlag);
    textdruckziel = kTextdruckDrucker;
    ASSERT_TRUE(textdruckoeffnen(ordner + QStringLiteral("liste.txt")));
    EXPECT_EQ(namensvorschlag, QStringLiteral("liste.pdf"));
    for (int i = 1; i <= 25; ++i)
        textdruckzeile(QStringLiteral("Zeile ") + QString::number(i), true);
    ASSERT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
    ASSERT_TRUE(QFile::exists(pdf));
    const auto text = ausgabetest::werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList seiten = QString::fromUtf8(*text).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(seiten.size(), 2);
    // 20 lines a page: header, 18 lines, footer.
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Zeile 18")));
    EXPECT_FALSE(seiten[0].contains(QStringLiteral("Zeile 19")));
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Seite 1")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Zeile 19")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Zeile 25")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Seite 2")));
}

TEST_F(Textdruck, SettingsFileRoundTripAndFaults)
{
    druckschriftgroesse = 11;
    druckzeilenproseite = 55;
    druckrandlinks = 4;
    druckrandoben = 3;
    druckrandunten = 1;
    for (int i = 1; i <= 6; ++i)
        kopffusstexte[i] = QStringLiteral("  Text ") + QString::number(i) + QStringLiteral("  ");
    const QString datei = ordner + QStringLiteral("A.DRK");
    ASSERT_TRUE(textdruckeinstellungendateischreiben(datei));
    const auto gespeichert = kopffusstexte;
    kopffusstexte = {};
    druckzeilenproseite = 30;
    ASSERT_TRUE(textdruckeinstellungendateilesen(datei));
    EXPECT_EQ(druckschriftgroesse, 11);
    EXPECT_EQ(druckzeilenproseite, 55);
    EXPECT_EQ(druckrandlinks, 4);
    EXPECT_EQ(druckrandoben, 3);
    EXPECT_EQ(druckrandunten, 1);
    EXPECT_EQ(kopffusstexte, gespeichert);

    // Seventh line 3: texts 1 to 3 read, texts 4 to 6 kept.
    QFile f(ordner + QStringLiteral("B.DRK"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("DRUCKER (neu)\r\n9\r\n8\r\n1\r\n1\r\n1\r\n3\r\nneu 1\r\nneu 2\r\nneu 3\r\nx\r\ny\r\nz\r\n");
    f.close();
    QStringList meldungen;
    meldung(meldungen); // 8 lines a page is too few
    ASSERT_TRUE(textdruckeinstellungendateilesen(ordner + QStringLiteral("B.DRK")));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zu wenig Druckzeilen")));
    EXPECT_EQ(druckzeilenproseite, 10);
    EXPECT_EQ(druckrandlinks, 5);
    EXPECT_EQ(druckrandoben, 4);
    EXPECT_EQ(druckrandunten, 4);
    EXPECT_EQ(kopffusstexte[3], QStringLiteral("neu 3"));
    EXPECT_EQ(kopffusstexte[4], gespeichert[4]);

    // A wrong first line: the note, nothing changes.
    QFile g(ordner + QStringLiteral("C.DRK"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("DRUCKER\r\n12\r\n");
    g.close();
    meldung(meldungen);
    EXPECT_FALSE(textdruckeinstellungendateilesen(ordner + QStringLiteral("C.DRK")));
    EXPECT_TRUE(meldungen.last().contains(QStringLiteral("ungeeignet")));
    EXPECT_EQ(druckschriftgroesse, 9);

    // No file at start: the default format.
    textdruckeinstellungenladen(QStringLiteral("FEHLT"), 60);
    EXPECT_EQ(druckzeilenproseite, 60);
    EXPECT_EQ(druckrandlinks, 10);
    EXPECT_EQ(druckrandoben, 2);
    EXPECT_EQ(druckrandunten, 2);
    EXPECT_EQ(druckvonseite, 1);
    EXPECT_EQ(druckbisseite, 99);
    EXPECT_EQ(druckseitenoffset, 0);
}

TEST_F(Textdruck, DruckenDialogCutsFontSizeAndReturnsAfterNo)
{
    QStringList meldungen;
    // First: font size 25, then "Drucker" answered with "nein".
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        d.setText(109, QStringLiteral("25")); // the font size field (9th control)
        d.click(idMitText(d, QStringLiteral("D&rucker")));
        return 0;
    });
    meldung(meldungen, 2);
    // Back in the dialog, the change kept: cancel.
    int gezeigt = 0;
    platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        gezeigt = d.text(109).trimmed().toInt();
        d.click(idMitText(d, QStringLiteral("&Abbruch")));
        return 0;
    });
    QString muster = QStringLiteral("*.txt"), name;
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(druckschriftgroesse, 20);
    EXPECT_EQ(gezeigt, 20);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Drucker bereit")));
}

TEST_F(Textdruck, ResultWindowSearchesSearchesOnAndSaves)
{
    const QStringList zeilen = {QStringLiteral("abc erste"), QStringLiteral("zweite"), QStringLiteral("x ABC y abc"),
                                QStringLiteral("vierte")};
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        d.click(idMitText(d, QStringLiteral("&Fenster")));
        return 0;
    });
    const QString gespeichert = ordner + QStringLiteral("ergebnis.txt");
    QString text;
    bool weiterNachErstemTreffer = false;
    int auswahlZeile1 = -1, auswahlZeile3 = -1;
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        text = d.text(kErgebnisText);
        EXPECT_FALSE(d.isEnabled(kErgebnisWeitersuchen));
        d.click(kErgebnisSuchen);
        auswahlZeile1 = d.selectionStart(kErgebnisText);
        weiterNachErstemTreffer = d.isEnabled(kErgebnisWeitersuchen);
        d.click(kErgebnisWeitersuchen);
        auswahlZeile3 = d.selectionStart(kErgebnisText);
        d.click(kErgebnisSpeichern);
        d.click(kErgebnisBeenden);
        return 0;
    });
    platform::queueResponder([](platform::ModalRequest& r) { // the search text
        TemplateDialog& d = dlg(r);
        d.setText(102, QStringLiteral("aBc"));
        d.click(idMitText(d, QStringLiteral("&OK")));
        return 0;
    });
    platform::queueResponder([gespeichert](platform::ModalRequest& r) {
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {gespeichert};
        return 1;
    });
    druckzeilenproseite = 10;
    EXPECT_TRUE(textdrucklisten(zeilen, QStringLiteral("Liste")));
    // The window shows the page without its trailing empty lines.
    QStringList gezeigt = text.split(QStringLiteral("\r\n"));
    if (gezeigt.size() == 1)
        gezeigt = text.split(QLatin1Char('\n'));
    EXPECT_EQ(gezeigt, zeilen);
    EXPECT_EQ(auswahlZeile1, 0);
    EXPECT_TRUE(weiterNachErstemTreffer); // a hit in the first line allows searching on
    EXPECT_EQ(auswahlZeile3, int(zeilen[0].size() + zeilen[1].size() + 2 + 2));
    EXPECT_EQ(dateilesen(gespeichert), zeilen);
    EXPECT_FALSE(QFile::exists(textdruckspooldatei));
    EXPECT_FALSE(ergebnisfenstererlaubt);
}

} // namespace

namespace
{

TEST_F(Textdruck, ResultWindowPrintsItsLines)
{
    const QString pdf = ordner + QStringLiteral("fenster.pdf");
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        d.click(idMitText(d, QStringLiteral("&Fenster")));
        return 0;
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        d.click(kErgebnisDrucken);
        d.click(kErgebnisBeenden);
        return 0;
    });
    platform::queueResponder([pdf](platform::ModalRequest& r) { // the printer set-up: a PDF file
        EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
        auto* s = static_cast<platform::PrinterSetup*>(r.object);
        s->printerName.clear();
        s->pdfFile = pdf;
        return 1;
    });
    EXPECT_TRUE(textdrucklisten({QStringLiteral("erste Zeile"), QStringLiteral("zweite Zeile")}, QStringLiteral("t")));
    ASSERT_TRUE(QFile::exists(pdf));
    const auto text = ausgabetest::werkzeug(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(QString::fromUtf8(*text).contains(QStringLiteral("zweite Zeile")));
}

} // namespace
