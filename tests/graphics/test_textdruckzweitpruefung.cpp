// Line printouts once more from the user's side: the page settings file
// read at start, the header dialog's "Info" button, header texts that
// begin blank, the window's spool file, a printer whose paper holds fewer
// lines than the page format, and a page range that holds no page.
#include "ausgabetest.h"

#include "base/globale.h"
#include "graphics/drucken.h"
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

#include <array>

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

/// A message text with its line breaks as "|", whichever the box used.
QString meldungstext(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    t.replace(QLatin1Char('\r'), QLatin1Char('|'));
    t.replace(QLatin1Char('\n'), QLatin1Char('|'));
    while (t.endsWith(QLatin1Char('|')))
        t.chop(1);
    return t;
}

struct Box {
    QString titel, text;
    QStringList knoepfe;
};

/// Records the next message box and presses its button `nr`.
void box(std::vector<Box>& boxen, int nr = 1)
{
    platform::queueResponder([&boxen, nr](platform::ModalRequest& r) {
        Box b{r.title, meldungstext(r.text), {}};
        for (const QString& k : r.buttons)
            b.knoepfe << k.trimmed();
        boxen.push_back(b);
        return nr;
    });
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

void drucken(const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
{
    antwort::druecken(QStringLiteral("Drucken"), knopf, std::move(vorher));
}

class TextDruckZweit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        altesprogrammverzeichnis = programmverzeichnis;
        alteeinstellungendatei = druckeinstellungendatei;
        alteseinstellungenmuster = druckeinstellungenmuster;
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
        textdruckziel = kTextdruckDrucker;
        programmverzeichnis = altesprogrammverzeichnis;
        druckeinstellungendatei = alteeinstellungendatei;
        druckeinstellungenmuster = alteseinstellungenmuster;
        QFile::remove(platform::privateTempFolder() + kSpool);
    }

    QString ordner, pdf, muster, name;
    QString altesprogrammverzeichnis, alteeinstellungendatei, alteseinstellungenmuster;
};

using TextDruckZweitStart = TextDruckZweit;
using TextDruckZweitDialog = TextDruckZweit;
using TextDruckZweitSeiten = TextDruckZweit;
using TextDruckZweitFenster = TextDruckZweit;
using TextDruckZweitDrucker = TextDruckZweit;

} // namespace

// --- The settings file read at start ------------------------------------------------

// At start the settings file next to the program is read; the page range
// and the offset always start at 1, 99 and 0. A file that is no settings
// file gives the note with its name and the default format for the lines
// asked for; a file with too few lines a page gives the safe format.
TEST_F(TextDruckZweitStart, StartReadsTheSettingsFileNextToTheProgram)
{
    struct Fall {
        const char* name;
        QByteArray inhalt; // empty: no file
        std::array<int, 5> werte; // font size, lines, left, top, bottom
        QString meldung;          // empty: no message box
        QString kopf1;
    };
    const Fall faelle[] = {
        {"good file", "DRUCKER (neu)\r\n11\r\n48\r\n6\r\n3\r\n1\r\n6\r\nBohrliste\r\n\r\n\r\n\r\n\r\nBlatt #\r\n",
         {11, 48, 6, 3, 1}, QString(), QStringLiteral("Bohrliste")},
        {"no file", QByteArray(), {8, 60, 10, 2, 2}, QString(), QStringLiteral("Kopf A")},
        {"wrong first line", "DRUCKER (alt)\r\n11\r\n48\r\n6\r\n3\r\n1\r\n6\r\nX\r\n\r\n\r\n\r\n\r\n\r\n",
         {8, 60, 10, 2, 2}, QStringLiteral("ungeeignet"), QStringLiteral("Kopf A")},
        {"eight lines a page", "DRUCKER (neu)\r\n9\r\n8\r\n1\r\n1\r\n1\r\n6\r\nK\r\n\r\n\r\n\r\n\r\n\r\n",
         {9, 10, 5, 4, 4}, QStringLiteral("Zu wenig Druckzeilen !|Werte wurden geändert !"), QStringLiteral("K")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        programmverzeichnis = ordner;
        druckvonseite = 3;
        druckbisseite = 4;
        druckseitenoffset = 7;
        const QString datei = ordner + QStringLiteral("LISTE.DRK");
        if (!f.inhalt.isEmpty())
            rohschreiben(datei, f.inhalt);
        std::vector<Box> boxen;
        if (!f.meldung.isEmpty())
            box(boxen);
        textdruckeinstellungenladen(QStringLiteral("LISTE"), 60);
        platform::clearResponders();
        EXPECT_EQ((std::array<int, 5>{druckschriftgroesse, druckzeilenproseite, druckrandlinks, druckrandoben,
                                      druckrandunten}),
                  f.werte);
        EXPECT_EQ((std::array<int, 3>{druckvonseite, druckbisseite, druckseitenoffset}),
                  (std::array<int, 3>{1, 99, 0}));
        EXPECT_EQ(kopffusstexte[1], f.kopf1);
        EXPECT_EQ(QDir::cleanPath(druckeinstellungendatei), QDir::cleanPath(datei));
        EXPECT_EQ(QDir::cleanPath(druckeinstellungenmuster), QDir::cleanPath(ordner + QStringLiteral("*.DRK")));
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(boxen.empty()) << boxen[0].text.toStdString();
            continue;
        }
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen[0].titel, QStringLiteral("Hinweis"));
        if (f.meldung == QStringLiteral("ungeeignet")) {
            EXPECT_TRUE(boxen[0].text.startsWith(QStringLiteral("Datei mit Einstellungsdaten:|")))
                << boxen[0].text.toStdString();
            EXPECT_TRUE(boxen[0].text.contains(QStringLiteral("LISTE.DRK"))) << boxen[0].text.toStdString();
            EXPECT_TRUE(boxen[0].text.endsWith(QStringLiteral("|ungeeignet !"))) << boxen[0].text.toStdString();
        } else {
            EXPECT_EQ(boxen[0].text, f.meldung);
        }
    }
}

// --- The dialog -----------------------------------------------------------------------

// A settings file loaded from the dialog shows at once: the dialog comes
// back with its font size, and the header dialog opened next shows its
// texts.
TEST_F(TextDruckZweitDialog, ALoadedFileShowsInTheDialogAndItsHeaderDialog)
{
    const QString datei = ordner + QStringLiteral("breit.DRK");
    rohschreiben(datei, "DRUCKER (neu)\r\n14\r\n33\r\n1\r\n0\r\n0\r\n6\r\nProjekt Nord\r\n\r\nStand #\r\n\r\n\r\n"
                        "- # -\r\n");
    druckeinstellungenmuster = ordner + QStringLiteral("*.DRK");
    druckeinstellungendatei = ordner + QStringLiteral("LISTE.DRK");
    drucken(QStringLiteral("&laden"));
    antwort::dateiwaehlen(datei);
    QString schrift;
    drucken(QStringLiteral("&Kopf-/Fußtext"), [&schrift](TemplateDialog& d) {
        schrift = d.text(feld(d, QStringLiteral("Schriftgröße (pts):"))).trimmed();
    });
    QStringList texte;
    antwort::druecken(QStringLiteral("Kopftexte und Fußtext"), QStringLiteral("&Abbruch"), [&texte](TemplateDialog& d) {
        for (const char* l : {"Kopftext 1:", "Kopftext 3:", "Fußtext:"})
            texte << d.text(feld(d, QString::fromUtf8(l))).trimmed();
    });
    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(schrift, QStringLiteral("14"));
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Projekt Nord"), QStringLiteral("Stand #"), QStringLiteral("- # -")}));
    EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
              (std::array<int, 4>{33, 1, 0, 0}));
    EXPECT_EQ(QDir::cleanPath(druckeinstellungendatei), QDir::cleanPath(datei));
}

// "Info" in the header dialog takes the texts typed so far before it shows
// its box: the dialog comes back with them, and leaving it then with
// "Abbruch" keeps them.
TEST_F(TextDruckZweitDialog, InfoTakesTheTypedHeaderTexts)
{
    drucken(QStringLiteral("&Kopf-/Fußtext"));
    antwort::druecken(QStringLiteral("Kopftexte und Fußtext"), QStringLiteral("&Info"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Kopftext 1:"), QStringLiteral("Neuer Kopf"));
        tippen(d, QStringLiteral("Fußtext:"), QStringLiteral("Blatt #"));
    });
    antwort::druecken(QStringLiteral("Info"), QStringLiteral("&OK"));
    QString wieder;
    antwort::druecken(QStringLiteral("Kopftexte und Fußtext"), QStringLiteral("&Abbruch"), [&wieder](TemplateDialog& d) {
        wieder = d.text(feld(d, QStringLiteral("Kopftext 1:"))).trimmed();
    });
    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(wieder, QStringLiteral("Neuer Kopf"));
    EXPECT_EQ(kopffusstexte[1].trimmed(), QStringLiteral("Neuer Kopf"));
    EXPECT_EQ(kopffusstexte[6].trimmed(), QStringLiteral("Blatt #"));
}

// --- Pages ----------------------------------------------------------------------------

// Header texts print from text 1 up to the last one that is not blank:
// blank texts before it are empty lines, blank ones after it take no line.
// Empty lines of the list count on a page inside the range and carry no
// left margin.
TEST_F(TextDruckZweitSeiten, BlankHeaderTextsBeforeTheLastOneAreEmptyLines)
{
    kopffusstexte = {QString(), QString(), QStringLiteral("   "), QStringLiteral("Drei"), QStringLiteral("   "),
                     QString(), QStringLiteral("Seite #")};
    const QString datei = ordner + QStringLiteral("kopf.txt");
    textdruckziel = kTextdruckDatei;
    ASSERT_TRUE(textdruckoeffnen(datei));
    textdruckzeile(QStringLiteral("erste"), true);
    textdruckleerzeile();
    textdruckleerzeile();
    textdruckzeile(QStringLiteral("vierte"), true);
    textdruckbeenden(QStringLiteral("Liste"));
    const QStringList z = dateizeilen(datei);
    ASSERT_EQ(z.size(), 20) << z.join('|').toStdString();
    EXPECT_EQ(z.mid(0, 9), (QStringList{QString(), QString(), QString(), QString(), QStringLiteral("   Drei"),
                                        QStringLiteral("   erste"), QString(), QString(),
                                        QStringLiteral("   vierte")}));
    EXPECT_EQ(z[17], QStringLiteral("   Seite 1"));
    EXPECT_EQ(z.count(QString()), 16);
}

// --- The window -----------------------------------------------------------------------

// The window output writes its pages to the spool file in the temporary
// folder, exactly as they are to appear; deleting the spool removes it, and
// a cancelled dialog afterwards sets the output back to the printer.
TEST_F(TextDruckZweitFenster, TheWindowSpoolHoldsThePages)
{
    drucken(QStringLiteral("&Fenster"));
    ASSERT_TRUE(textdruckstarten(muster, name));
    EXPECT_TRUE(textdruckinfenster());
    EXPECT_EQ(textdruckziel, kTextdruckFenster);
    const QString spool = platform::privateTempFolder() + kSpool;
    EXPECT_EQ(QFileInfo(textdruckspooldatei).absoluteFilePath(), QFileInfo(spool).absoluteFilePath());
    for (int i = 1; i <= 14; ++i)
        textdruckzeile(QStringLiteral("Zeile %1").arg(i), true);
    textdruckbeenden(QStringLiteral("Liste"));
    const QStringList z = dateizeilen(textdruckspooldatei);
    ASSERT_EQ(z.size(), 40) << z.join('|').toStdString();
    EXPECT_EQ(z[2], QStringLiteral("   Kopf A"));
    EXPECT_EQ(z[16], QStringLiteral("   Zeile 13"));
    EXPECT_EQ(z[17], QStringLiteral("   Seite 1"));
    EXPECT_EQ(z[24], QStringLiteral("   Zeile 14"));
    EXPECT_EQ(z[37], QStringLiteral("   Seite 2"));
    loeschetextdruckspool();
    EXPECT_FALSE(QFile::exists(spool));

    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_FALSE(textdruckinfenster());
    EXPECT_EQ(textdruckziel, kTextdruckDrucker);
}

// --- The printer ----------------------------------------------------------------------

// Paper that holds fewer lines than the page format: the question names
// the lines the printer holds. "Abbruch" prints nothing and keeps the page
// format; "mit c Z/Seite drucken" prints c lines to a page, each page with
// its head and footer.
TEST_F(TextDruckZweitDrucker, PaperTooShortForThePageFormat)
{
    for (const int antwortknopf : {2, 1}) {
        SCOPED_TRACE(antwortknopf);
        SetUp();
        druckzeilenproseite = 60;
        druckrandoben = 0;
        druckrandunten = 0;
        druckerdevnames()->paperWidthMm = 100.0;
        druckerdevnames()->paperHeightMm = 80.0;
        drucken(QStringLiteral("D&rucker"));
        antwort::meldung(static_cast<QString*>(nullptr), 1); // "Drucker bereit ?": ja
        std::vector<Box> boxen;
        box(boxen, antwortknopf);
        const bool offen = textdruckstarten(muster, name);
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen[0].titel, QStringLiteral("Hinweis"));
        EXPECT_EQ(boxen[0].text, QStringLiteral("Anzahl Zeilen / Seite ist für den Drucker kleiner|als die im "
                                                "Seitenfomat voreingestellte Größe !"));
        ASSERT_EQ(boxen[0].knoepfe.size(), 2) << boxen[0].knoepfe.join('|').toStdString();
        static const QRegularExpression angebot(QStringLiteral("^mit (\\d+) Z/Seite drucken$"));
        const auto m = angebot.match(boxen[0].knoepfe[0]);
        ASSERT_TRUE(m.hasMatch()) << boxen[0].knoepfe[0].toStdString();
        const int c = m.captured(1).toInt();
        EXPECT_LT(c, 60);
        EXPECT_EQ(boxen[0].knoepfe[1], QStringLiteral("Abbruch"));
        if (antwortknopf == 2) {
            EXPECT_FALSE(offen);
            EXPECT_EQ(druckzeilenproseite, 60);
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        ASSERT_TRUE(offen);
        ASSERT_GE(c, 10) << "choose paper that holds at least 10 lines";
        EXPECT_EQ(druckzeilenproseite, c);
        const int zeilen = c + 3; // a full page and three lines of the next
        for (int i = 1; i <= zeilen; ++i)
            textdruckzeile(QStringLiteral("Zeile %1").arg(i), true);
        EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
        const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
        if (!info)
            GTEST_SKIP() << "pdfinfo is not installed";
        EXPECT_EQ(pdfseiten(*info), 2);
        const auto text = werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.has_value());
        const QStringList seiten = QString::fromUtf8(*text).split(QLatin1Char('\f'));
        ASSERT_GE(seiten.size(), 2);
        // header 2 lines + footer: c - 3 list lines on page 1
        EXPECT_TRUE(seiten[0].contains(QStringLiteral("Zeile %1\n").arg(c - 3))) << seiten[0].toStdString();
        EXPECT_FALSE(seiten[0].contains(QStringLiteral("Zeile %1\n").arg(c - 2))) << seiten[0].toStdString();
        EXPECT_TRUE(seiten[0].contains(QStringLiteral("Seite 1")));
        EXPECT_TRUE(seiten[1].contains(QStringLiteral("Kopf A")));
        EXPECT_TRUE(seiten[1].contains(QStringLiteral("Zeile %1\n").arg(c - 2))) << seiten[1].toStdString();
        EXPECT_TRUE(seiten[1].contains(QStringLiteral("Seite 2")));
    }
}

// A page range that holds no page of the printout still sends one empty
// page to the printer, and the printout ends without a message.
TEST_F(TextDruckZweitDrucker, APageRangeBeyondThePrintoutGivesOneEmptyPage)
{
    drucken(QStringLiteral("D&rucker"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("von Seite Nr."), QStringLiteral("5"));
        tippen(d, QStringLiteral("bis Seite Nr."), QStringLiteral("6"));
    });
    antwort::meldung(static_cast<QString*>(nullptr), 1); // "Drucker bereit ?": ja
    ASSERT_TRUE(textdruckstarten(muster, name));
    for (int i = 1; i <= 20; ++i)
        textdruckzeile(QStringLiteral("Zeile %1").arg(i), true);
    EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
    ASSERT_TRUE(QFile::exists(pdf));
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(pdfseiten(*info), 1);
    const auto text = werkzeug(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(QString::fromUtf8(*text).trimmed().isEmpty()) << text->toStdString();
}
