// Line printouts as a user meets them: the "Drucken" dialog with its
// sub-dialogs, the lines cut into pages with margins, header and footer, and
// the three outputs (a text file, the result window, the printer as a PDF
// file read back with pdfinfo and pdftotext). The page settings file is
// saved and loaded through the dialog's buttons, and a cancelled or failed
// printout leaves no file and no spool behind.
#include "ausgabetest.h"

#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/textdruck.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dialogantworten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::TemplateDialog;
using namespace ausgabetest;

namespace
{

const QString kSpoolname = QStringLiteral("PMET____.___");

/// The lines of a text file, line ends (CR LF or LF) taken off.
QStringList dateizeilen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot open %1>").arg(datei)};
    QString s = QString::fromLatin1(f.readAll());
    s.remove(QLatin1Char('\r'));
    QStringList z = s.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

void schreiben(const QString& datei, const QStringList& zeilen)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& z : zeilen)
        f.write(z.toLatin1() + "\r\n");
}

/// The id of the control whose text, blanks at both ends aside, is `text`
/// (group boxes aside); 0 when there is none.
int steuerungsid(TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

/// The edit that follows the label `label`.
int feld(TemplateDialog& d, const QString& label)
{
    const std::vector<int> ids = d.ids();
    bool gefunden = false;
    for (int id : ids) {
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
    const int id = feld(d, label);
    if (id) {
        EXPECT_TRUE(d.typeText(id, wert)) << label.toStdString();
    }
}

QString wert(TemplateDialog& d, const QString& label)
{
    const int id = feld(d, label);
    return id ? d.text(id).trimmed() : QString();
}

/// Clicks the control captioned `text` (leading and trailing blanks aside).
void klick(TemplateDialog& d, const QString& text)
{
    const int id = steuerungsid(d, text);
    ASSERT_NE(id, 0) << "no control " << text.toStdString() << " in " << d.title().toStdString();
    d.click(id);
}

/// Queues a responder for the next dialog, whose title must be `titel`.
void imDialog(const QString& titel, std::function<void(TemplateDialog&)> handeln)
{
    platform::queueResponder([titel, handeln](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << r.title.toStdString();
        EXPECT_EQ(r.title, titel) << "while waiting for " << titel.toStdString() << ": "
                                  << r.text.toStdString();
        if (r.kind == platform::ModalKind::TemplateDialog && r.object)
            handeln(*static_cast<TemplateDialog*>(r.object));
        return 0;
    });
}

/// The "Drucken" dialog: `vorher` does its part, then `knopf` is pressed.
void drucken(const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
{
    imDialog(QStringLiteral("Drucken"), [knopf, vorher](TemplateDialog& d) {
        if (vorher)
            vorher(d);
        klick(d, knopf);
    });
}

/// What a message box showed.
struct Meldung {
    QString titel, text;
    QStringList knoepfe;
};

/// Queues a responder for one program message box that records it and
/// presses its button `nr` (1 = the first).
void meldung(Meldung& m, int nr)
{
    platform::queueResponder([&m, nr](platform::ModalRequest& r) {
        m.titel = r.title;
        m.text = r.text;
        for (const QString& k : r.buttons)
            m.knoepfe << k.trimmed();
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            int n = 0;
            for (int id : d.ids())
                if ((d.type(id) == platform::DialogControlType::PushButton ||
                     d.type(id) == platform::DialogControlType::DefaultButton) &&
                    ++n == nr) {
                    d.click(id);
                    break;
                }
        }
        return nr;
    });
}

/// Queues a responder that presses "&Abbruch" in the "Drucken" dialog and
/// records every message box that comes before it.
void abbrechenNachMeldungen(QStringList& meldungen)
{
    platform::queueResponder([&meldungen](platform::ModalRequest& r) {
        if (r.title == QStringLiteral("Drucken") && r.kind == platform::ModalKind::TemplateDialog) {
            klick(*static_cast<TemplateDialog*>(r.object), QStringLiteral("&Abbruch"));
            return 0;
        }
        meldungen << r.title + QStringLiteral(": ") + r.text;
        abbrechenNachMeldungen(meldungen);
        return 1;
    });
}

/// Page texts of a PDF (pdftotext -layout), each as its non-empty lines
/// with blanks at both ends taken off.
std::vector<QStringList> pdfseitentexte(const QString& pdf)
{
    std::vector<QStringList> seiten;
    const auto out =
        werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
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

class Textausdruck : public ::testing::Test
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
        platform::setModelessShowObserver({});
        druckerdevnames().reset();
        EXPECT_EQ(ausgabegeraet, 0);
        EXPECT_FALSE(standarddialogaktiv);
        EXPECT_EQ(abbruchfenster, nullptr);
        ausgabegeraet = 0;
        EXPECT_FALSE(QFile::exists(platform::privateTempFolder() + kSpoolname)) << "the spool file was left";
        QFile::remove(platform::privateTempFolder() + kSpoolname);
    }

    /// One page of the fixture's format: the head, `inhalt` (at most 13
    /// lines, the left margin before each non-empty one), the fill and the
    /// footer with page `nr`.
    QStringList seite(const QStringList& inhalt, int nr) const
    {
        QStringList s{QString(), QString(), QStringLiteral("   Kopf A"), QStringLiteral("   Kopf B")};
        for (const QString& z : inhalt)
            s << (z.isEmpty() ? z : QStringLiteral("   ") + z);
        while (s.size() < 17)
            s << QString();
        s << QStringLiteral("   Seite %1").arg(nr) << QString() << QString();
        return s;
    }

    static QStringList zeilen(const QString& stamm, int von, int bis)
    {
        QStringList z;
        for (int i = von; i <= bis; ++i)
            z << stamm + QString::number(i);
        return z;
    }

    /// Opens a printout to the text file `name` through the dialog.
    bool indatei()
    {
        drucken(QStringLiteral("&Datei"));
        antwort::dateiwaehlen(name);
        return textdruckstarten(muster, name);
    }

    /// Opens a printout to the printer (the PDF file) through the dialog,
    /// answering "Drucker bereit ?" with "ja".
    bool aufdrucker(std::function<void(TemplateDialog&)> vorher = {})
    {
        drucken(QStringLiteral("D&rucker"), vorher);
        meldung(bereit, 1);
        return textdruckstarten(muster, name);
    }

    QString ordner, pdf, muster, name;
    Meldung bereit;
};

} // namespace

// --- Pages -------------------------------------------------------------------

// The worked example: page 1 holds two empty lines, the two headers, the
// first 13 text lines, the footer "Seite 1" and two empty lines; the 14th
// line opens page 2 with its head, and the last page is filled to its 20
// lines. A "Datei" choice first cancelled in the save dialog returns to the
// "Drucken" dialog.
TEST_F(Textausdruck, FileOutputCutsLinesIntoPagesWithHeadAndFooter)
{
    drucken(QStringLiteral("&Datei"));
    antwort::dateiwaehlen(QString()); // cancelled: the dialog again
    ASSERT_TRUE(indatei());
    EXPECT_EQ(textdruckziel, kTextdruckDatei);
    EXPECT_FALSE(textdruckinfenster());
    const QStringList text = zeilen(QStringLiteral("Zeile "), 1, 14);
    for (const QString& z : text)
        textdruckzeile(z);
    textdruckbeenden(QStringLiteral("Liste"));
    EXPECT_EQ(druckzeilenzahl, 0) << "the file output counts the lines of a page only";

    const QStringList erwartet = seite(text.mid(0, 13), 1) + seite(text.mid(13), 2);
    EXPECT_EQ(dateizeilen(name), erwartet);
    EXPECT_EQ(bereit.titel, QString()) << "no printer question for the file";
}

// Empty lines go into the page like text lines, without the left margin;
// a page that ends on its last text line gets no further empty page.
TEST_F(Textausdruck, EmptyLinesTakeTheirPlaceAndAFullPageEndsCleanly)
{
    ASSERT_TRUE(indatei());
    QStringList text;
    for (int i = 1; i <= 13; ++i) {
        if (i % 4 == 0) {
            textdruckleerzeile();
            text << QString();
        } else {
            textdruckzeile(QStringLiteral("Z%1").arg(i));
            text << QStringLiteral("Z%1").arg(i);
        }
    }
    textdruckbeenden(QStringLiteral("Liste"));
    EXPECT_EQ(dateizeilen(name), seite(text, 1));
}

// Header and footer texts: "." alone prints an empty line, "#" becomes the
// page number plus the offset set in the dialog, trailing blanks go, blank
// texts between printed ones stay as empty lines and the footer may be blank.
TEST_F(Textausdruck, HeaderTextsFollowTheDotHashAndOffsetRules)
{
    kopffusstexte = {QString(),
                     QStringLiteral("."),
                     QStringLiteral("Blatt # von 9"),
                     QStringLiteral("   "),
                     QStringLiteral("Ende   "),
                     QString(),
                     QString()};
    druckrandlinks = 0;
    drucken(QStringLiteral("&Datei"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Offset für Seitennummer:"), QStringLiteral("10"));
    });
    antwort::dateiwaehlen(name);
    ASSERT_TRUE(textdruckstarten(muster, name));
    EXPECT_EQ(druckseitenoffset, 10);
    for (int i = 1; i <= 14; ++i) // 11 lines fit a page under a head of 6
        textdruckzeile(QStringLiteral("L%1").arg(i));
    textdruckbeenden(QStringLiteral("Liste"));

    const QStringList z = dateizeilen(name);
    ASSERT_EQ(z.size(), 40);
    const QStringList kopf1{
        QString(), QString(), QString(), QStringLiteral("Blatt 11 von 9"), QString(), QStringLiteral("Ende")};
    const QStringList kopf2{
        QString(), QString(), QString(), QStringLiteral("Blatt 12 von 9"), QString(), QStringLiteral("Ende")};
    EXPECT_EQ(z.mid(0, 6), kopf1);
    EXPECT_EQ(z.mid(6, 11), zeilen(QStringLiteral("L"), 1, 11));
    EXPECT_EQ(z.mid(17, 3), (QStringList{QString(), QString(), QString()})) << "blank footer";
    EXPECT_EQ(z.mid(20, 6), kopf2);
    EXPECT_EQ(z.mid(26, 3), zeilen(QStringLiteral("L"), 12, 14));
}

// A "#" whose page number would make the line reach 102 characters is only
// taken out; a shorter text gets the number.
TEST_F(Textausdruck, AHashInAFullLongTextIsDroppedNotNumbered)
{
    druckrandlinks = 0;
    druckseitenoffset = 1000; // page 1 prints as 1001
    const QString lang = QString(50, QLatin1Char('a')) + QLatin1Char('#') + QString(49, QLatin1Char('b'));
    const QString kurz = QStringLiteral("S#");
    kopffusstexte = {QString(), lang, kurz, QString(), QString(), QString(), QString()};
    ASSERT_TRUE(indatei());
    EXPECT_EQ(druckseitenoffset, 1000) << "the dialog shows and keeps the offset";
    textdruckzeile(QStringLiteral("x"));
    textdruckbeenden(QStringLiteral("Liste"));
    const QStringList z = dateizeilen(name);
    ASSERT_GE(z.size(), 5);
    EXPECT_EQ(z[2], QString(50, QLatin1Char('a')) + QString(49, QLatin1Char('b')));
    EXPECT_EQ(z[3], QStringLiteral("S1001"));
}

// Pages outside the range: text lines are counted for the layout but not
// written, empty lines there are dropped without counting, and the footer
// carries the page's own number.
TEST_F(Textausdruck, PagesOutsideTheRangeCountTextLinesButNotEmptyLines)
{
    drucken(QStringLiteral("&Datei"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("von Seite Nr."), QStringLiteral("2"));
        tippen(d, QStringLiteral("bis Seite Nr."), QStringLiteral("2"));
    });
    antwort::dateiwaehlen(name);
    ASSERT_TRUE(textdruckstarten(muster, name));
    EXPECT_EQ(druckvonseite, 2);
    EXPECT_EQ(druckbisseite, 2);
    for (int i = 1; i <= 13; ++i) {
        if (i % 3 == 0)
            textdruckleerzeile(); // on page 1: dropped, not counted
        textdruckzeile(QStringLiteral("a%1").arg(i));
    }
    textdruckzeile(QStringLiteral("b1"));
    textdruckleerzeile();
    textdruckzeile(QStringLiteral("b2"));
    for (int i = 1; i <= 13; ++i) // page 3, outside again
        textdruckzeile(QStringLiteral("c%1").arg(i));
    textdruckbeenden(QStringLiteral("Liste"));
    EXPECT_EQ(dateizeilen(name),
              seite({QStringLiteral("b1"), QString(), QStringLiteral("b2"), QStringLiteral("c1"),
                     QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c5"),
                     QStringLiteral("c6"), QStringLiteral("c7"), QStringLiteral("c8"), QStringLiteral("c9"),
                     QStringLiteral("c10")},
                    2));
}

// --- The printer -----------------------------------------------------------------

// The same pages on the printer: the PDF has as many pages as the file
// output, each with the same lines, and the spool file is gone afterwards.
TEST_F(Textausdruck, PrinterOutputPrintsTheSamePagesAsTheFile)
{
    ASSERT_TRUE(aufdrucker());
    EXPECT_EQ(bereit.text, QStringLiteral("Drucker bereit ?"));
    EXPECT_EQ(bereit.knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    EXPECT_EQ(textdruckziel, kTextdruckDrucker);
    const QStringList text = zeilen(QStringLiteral("Zeile "), 1, 30);
    for (const QString& z : text)
        textdruckzeile(z);
    EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
    EXPECT_EQ(ausgabegeraet, 0);

    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(pdfseiten(*info), 3);
    const std::vector<QStringList> seiten = pdfseitentexte(pdf);
    ASSERT_EQ(seiten.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        QStringList erwartet{QStringLiteral("Kopf A"), QStringLiteral("Kopf B")};
        erwartet << text.mid(13 * p, 13) << QStringLiteral("Seite %1").arg(p + 1);
        EXPECT_EQ(seiten[p], erwartet) << "page " << p + 1;
    }
}

// Landscape ticked in the dialog: only one of the two boxes stays ticked,
// the kept printer setting turns to landscape, and the PDF page is wider
// than high.
TEST_F(Textausdruck, LandscapeTickedInTheDialogPrintsALandscapePage)
{
    ASSERT_TRUE(aufdrucker([](TemplateDialog& d) {
        const int hoch = steuerungsid(d, QStringLiteral("&Hochformat"));
        const int quer = steuerungsid(d, QStringLiteral("&Querformat"));
        ASSERT_NE(hoch, 0);
        ASSERT_NE(quer, 0);
        EXPECT_TRUE(d.isChecked(hoch));
        EXPECT_FALSE(d.isChecked(quer));
        d.click(quer);
        EXPECT_TRUE(d.isChecked(quer));
        EXPECT_FALSE(d.isChecked(hoch)) << "only one of the two can be ticked";
    }));
    EXPECT_FALSE(druckerhochformat);
    ASSERT_TRUE(druckerdevnames().has_value());
    EXPECT_EQ(druckerdevnames()->orientation, 2);
    textdruckzeile(QStringLiteral("quer"));
    EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));

    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    static const QRegularExpression groesse(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const auto m = groesse.match(QString::fromUtf8(*info));
    ASSERT_TRUE(m.hasMatch()) << info->toStdString();
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
}

// A printer page shorter than the set lines per page: the question offers
// the lines that fit; taking them prints that many lines a page; "Abbruch"
// ends the printout before it began, with no PDF and no spool file.
TEST_F(Textausdruck, APrinterPageTooShortOffersTheLinesThatFit)
{
    struct Fall {
        int knopf;
        bool weiter;
    };
    for (const Fall f : {Fall{1, true}, Fall{2, false}}) {
        SCOPED_TRACE(f.knopf);
        QFile::remove(pdf);
        druckzeilenproseite = 60;
        druckschriftgroesse = 20; // about 36 lines on 287 mm
        drucken(QStringLiteral("D&rucker"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("Schriftgröße (pts):"), QStringLiteral("20"));
        });
        meldung(bereit, 1);
        Meldung kurz;
        meldung(kurz, f.knopf);
        const bool offen = textdruckstarten(muster, name);
        EXPECT_EQ(offen, f.weiter);
        EXPECT_EQ(kurz.titel, QStringLiteral("Hinweis"));
        EXPECT_EQ(kurz.text, QStringLiteral("Anzahl Zeilen / Seite ist für den Drucker kleiner\nals die im "
                                            "Seitenfomat voreingestellte Größe !"));
        ASSERT_EQ(kurz.knoepfe.size(), 2);
        static const QRegularExpression angebot(QStringLiteral("^mit (\\d+) Z/Seite drucken$"));
        const auto m = angebot.match(kurz.knoepfe[0]);
        ASSERT_TRUE(m.hasMatch()) << kurz.knoepfe[0].toStdString();
        EXPECT_EQ(kurz.knoepfe[1], QStringLiteral("Abbruch"));
        const int c = m.captured(1).toInt();
        EXPECT_GE(c, 10);
        EXPECT_LT(c, 60);
        if (!f.weiter) {
            EXPECT_EQ(druckzeilenproseite, 60);
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        EXPECT_EQ(druckzeilenproseite, c);
        // Two full pages of c lines: c - 7 text lines each.
        for (int i = 1; i <= 2 * (c - 7); ++i)
            textdruckzeile(QStringLiteral("Z%1").arg(i));
        EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
        const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
        if (!info)
            continue;
        EXPECT_EQ(pdfseiten(*info), 2);
        const std::vector<QStringList> seiten = pdfseitentexte(pdf);
        ASSERT_EQ(seiten.size(), 2u);
        EXPECT_EQ(seiten[1].last(), QStringLiteral("Seite 2"));
        EXPECT_EQ(seiten[1][2], QStringLiteral("Z%1").arg(c - 7 + 1));
    }
}

// Paper too short even for the head, one line and the footer: the offer of
// its few lines would print pages without their head or footer (and the
// lower bound of 10 lines then put more lines on a page than the paper
// holds), so the printout ends with a note instead.
TEST_F(Textausdruck, APrinterPageTooShortForHeadAndFooterEndsWithANote)
{
    druckerdevnames()->paperWidthMm = 25.0;
    druckerdevnames()->paperHeightMm = 20.0;
    drucken(QStringLiteral("D&rucker"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Schriftgröße (pts):"), QStringLiteral("20"));
    });
    meldung(bereit, 1);
    Meldung note;
    meldung(note, 1);
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(note.titel, QStringLiteral("Hinweis"));
    EXPECT_EQ(note.text, QStringLiteral("Ausgabe abgebrochen !"));
    EXPECT_EQ(druckzeilenproseite, 20);
    EXPECT_FALSE(QFile::exists(pdf));
}

// "nein" to "Drucker bereit ?" brings the dialog back with the values typed
// before kept; "Abbruch" then ends without a printout.
TEST_F(Textausdruck, NotReadyReturnsToTheDialogWithTheChangesKept)
{
    drucken(QStringLiteral("D&rucker"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Schriftgröße (pts):"), QStringLiteral("12"));
        tippen(d, QStringLiteral("bis Seite Nr."), QStringLiteral("7"));
        tippen(d, QStringLiteral("Offset für Seitennummer:"), QStringLiteral("5"));
    });
    meldung(bereit, 2);
    QString schrift, bis, offset;
    drucken(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        schrift = wert(d, QStringLiteral("Schriftgröße (pts):"));
        bis = wert(d, QStringLiteral("bis Seite Nr."));
        offset = wert(d, QStringLiteral("Offset für Seitennummer:"));
    });
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(bereit.titel, QStringLiteral("Frage"));
    EXPECT_EQ(schrift, QStringLiteral("12"));
    EXPECT_EQ(bis, QStringLiteral("7"));
    EXPECT_EQ(offset, QStringLiteral("5"));
    EXPECT_EQ(textdruckziel, kTextdruckDrucker);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(name));
}

// The abort box's button stops the job, whether it is pressed as the box
// appears or while the pages go out: nothing reaches the PDF, and the box,
// the device and the spool file are cleared away. While the job runs the
// standard-dialog flag is set and the device is the text print's.
TEST_F(Textausdruck, TheAbortButtonStopsThePrintAndLeavesNoFile)
{
    for (const bool sofort : {true, false}) {
        SCOPED_TRACE(sofort ? "pressed as the box appears" : "pressed while printing");
        QFile::remove(pdf);
        QString boxtitel, boxtext;
        TemplateDialog* box = nullptr;
        int knopf = 0;
        platform::setModelessShowObserver([&](TemplateDialog& d) {
            box = &d;
            boxtitel = d.title();
            for (int id : d.ids()) {
                if (d.type(id) == platform::DialogControlType::Text)
                    boxtext = d.text(id).trimmed();
                if ((d.type(id) == platform::DialogControlType::PushButton ||
                     d.type(id) == platform::DialogControlType::DefaultButton) &&
                    d.text(id).trimmed() == QStringLiteral("&abbrechen"))
                    knopf = id;
            }
            if (sofort && knopf)
                d.click(knopf);
        });
        ASSERT_TRUE(aufdrucker());
        for (int i = 1; i <= 200; ++i)
            textdruckzeile(QStringLiteral("Zeile %1").arg(i));
        bool gedrueckt = false, flag = false;
        int geraet = 0;
        if (!sofort) // heard only when the job hands out the waiting events
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [&] {
                    flag = standarddialogaktiv;
                    geraet = ausgabegeraet;
                    if (abbruchfenster && box && knopf) {
                        box->click(knopf);
                        gedrueckt = true;
                    }
                },
                Qt::QueuedConnection);
        EXPECT_FALSE(textdruckbeenden(QStringLiteral("Liste"))) << "an aborted job is not a finished one";
        QCoreApplication::processEvents(); // a press the job never heard runs now, not in a later test
        if (!sofort) {
            EXPECT_TRUE(gedrueckt) << "the job did not listen to its abort box";
            EXPECT_TRUE(flag);
            EXPECT_EQ(geraet, 9999);
        }
        EXPECT_EQ(boxtitel, QStringLiteral("Ausgabe"));
        EXPECT_FALSE(boxtext.isEmpty());
        EXPECT_EQ(boxtext, druckername) << "the box names the printer";
        EXPECT_EQ(abbruchfenster, nullptr);
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty())
            << QDir(ordner).entryList().join(' ').toStdString();
        platform::setModelessShowObserver({});
    }
}

// No page inside the range: the file stays empty, the printer still gets one
// (empty) page.
TEST_F(Textausdruck, NoPageInsideTheRange)
{
    druckvonseite = 5;
    druckbisseite = 9;
    ASSERT_TRUE(indatei());
    for (int i = 1; i <= 20; ++i)
        textdruckzeile(QStringLiteral("Zeile %1").arg(i));
    textdruckbeenden(QStringLiteral("Liste"));
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_EQ(QFileInfo(name).size(), 0);

    ASSERT_TRUE(aufdrucker());
    for (int i = 1; i <= 20; ++i)
        textdruckzeile(QStringLiteral("Zeile %1").arg(i));
    textdruckbeenden(QStringLiteral("Liste"));
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(pdfseiten(*info), 1);
    const std::vector<QStringList> seiten = pdfseitentexte(pdf);
    for (const QStringList& s : seiten)
        EXPECT_TRUE(s.isEmpty()) << s.join('|').toStdString();
}

// A printer that cannot be used: "Ausgabe abgebrochen !" and no printout.
TEST_F(Textausdruck, AnUnusablePrinterEndsWithANote)
{
    platform::PrinterSetup s;
    s.printerName = QStringLiteral("Kein-Drucker-dieses-Namens");
    druckerdevnames() = s;
    drucken(QStringLiteral("D&rucker"));
    meldung(bereit, 1);
    Meldung note;
    meldung(note, 1);
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(note.titel, QStringLiteral("Hinweis"));
    EXPECT_EQ(note.text, QStringLiteral("Ausgabe abgebrochen !"));
}

// --- The window ------------------------------------------------------------------

// "Fenster": the pages go to the result window, which shows them and deletes
// its spool file.
TEST_F(Textausdruck, WindowOutputShowsThePagesInTheResultWindow)
{
    QString gezeigt;
    drucken(QStringLiteral("&Fenster"));
    platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        auto& d = *static_cast<TemplateDialog*>(r.object);
        gezeigt = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    const QStringList text = zeilen(QStringLiteral("Eintrag "), 1, 15);
    EXPECT_TRUE(textdrucklisten(text, QStringLiteral("Liste")));
    gezeigt.remove(QLatin1Char('\r'));
    QStringList z = gezeigt.split(QLatin1Char('\n'));
    const QStringList erwartet = seite(text.mid(0, 13), 1) + seite(text.mid(13), 2);
    // The window may leave out the empty lines at the very end.
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    EXPECT_EQ(z, erwartet.mid(0, erwartet.size() - 2));
    EXPECT_FALSE(textdruckspooldatei.isEmpty());
    EXPECT_FALSE(QFile::exists(textdruckspooldatei));
}

// --- The dialog ------------------------------------------------------------------

// The font size is cut to 3..20; "Abbruch" leaves the target at the
// printer and opens nothing.
TEST_F(Textausdruck, FontSizeIsCutToItsRange)
{
    struct Fall {
        const char* getippt;
        int ergebnis;
    };
    for (const Fall f : {Fall{"25", 20}, Fall{"1", 3}, Fall{"11", 11}, Fall{"20", 20}, Fall{"3", 3}}) {
        SCOPED_TRACE(f.getippt);
        druckschriftgroesse = 8;
        drucken(QStringLiteral("&Fenster"), [f](TemplateDialog& d) {
            EXPECT_EQ(wert(d, QStringLiteral("Schriftgröße (pts):")), QStringLiteral("8"));
            tippen(d, QStringLiteral("Schriftgröße (pts):"), QString::fromLatin1(f.getippt));
        });
        ASSERT_TRUE(textdruckstarten(muster, name));
        EXPECT_TRUE(textdruckinfenster());
        textdruckbeenden(QStringLiteral("Liste"));
        loeschetextdruckspool();
        EXPECT_EQ(druckschriftgroesse, f.ergebnis);
    }
    textdruckziel = kTextdruckFenster;
    drucken(QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Schriftgröße (pts):"), QStringLiteral("14"));
    });
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(textdruckziel, kTextdruckDrucker);
    EXPECT_EQ(druckschriftgroesse, 3) << "a cancelled dialog reads nothing back";
}

// "Seitenformat": the four values are taken; fewer than 10 lines a page
// give the note and 10 lines with margins 5, 4 and 4; "Abbruch" changes
// nothing. Every case returns to the "Drucken" dialog.
TEST_F(Textausdruck, PageFormatDialogTakesItsValuesWithTheLowerBound)
{
    struct Fall {
        const char* zeilen;
        const char* links;
        const char* oben;
        const char* unten;
        const char* knopf;
        std::array<int, 4> ergebnis;
        bool hinweis;
    };
    const Fall faelle[] = {
        {"30", "4", "1", "3", "&OK", {30, 4, 1, 3}, false},
        {"8", "1", "1", "1", "&OK", {10, 5, 4, 4}, true},
        {"10", "0", "0", "0", "&OK", {10, 0, 0, 0}, false},
        {"40", "7", "7", "7", "&Abbruch", {20, 3, 2, 2}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        druckzeilenproseite = 20;
        druckrandlinks = 3;
        druckrandoben = 2;
        druckrandunten = 2;
        drucken(QStringLiteral("S&eitenformat"));
        imDialog(QStringLiteral("Ränder"), [f](TemplateDialog& d) {
            EXPECT_EQ(wert(d, QStringLiteral("Zeilen pro Seite")).toDouble(), 20);
            EXPECT_EQ(wert(d, QStringLiteral("Linker Rand")).toDouble(), 3);
            tippen(d, QStringLiteral("Zeilen pro Seite"), QString::fromLatin1(f.zeilen));
            tippen(d, QStringLiteral("Linker Rand"), QString::fromLatin1(f.links));
            tippen(d, QStringLiteral("Rand oben [Zeilen]"), QString::fromLatin1(f.oben));
            tippen(d, QStringLiteral("Rand unten [Zeilen]"), QString::fromLatin1(f.unten));
            klick(d, QString::fromLatin1(f.knopf));
        });
        QStringList meldungen;
        abbrechenNachMeldungen(meldungen);
        EXPECT_FALSE(textdruckstarten(muster, name));
        EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
                  f.ergebnis);
        if (f.hinweis) {
            EXPECT_EQ(meldungen, QStringList{QStringLiteral(
                                     "Hinweis: Zu wenig Druckzeilen !\nWerte wurden geändert !")});
        } else {
            EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('|').toStdString();
        }
    }
}

// "Kopf-/Fußtext": the fields show the texts, "OK" takes them and the next
// printout carries them; "Abbruch" changes nothing; "Info" takes them, shows
// the info box and opens the dialog again.
TEST_F(Textausdruck, HeaderDialogTakesTheTextsIntoTheNextPrintout)
{
    // Abbruch: nothing changes.
    drucken(QStringLiteral("&Kopf-/Fußtext"));
    imDialog(QStringLiteral("Kopftexte und Fußtext"), [](TemplateDialog& d) {
        EXPECT_EQ(wert(d, QStringLiteral("Kopftext 1:")), QStringLiteral("Kopf A"));
        EXPECT_EQ(wert(d, QStringLiteral("Fußtext:")), QStringLiteral("Seite #"));
        tippen(d, QStringLiteral("Kopftext 1:"), QStringLiteral("verworfen"));
        klick(d, QStringLiteral("&Abbruch"));
    });
    // Info: taken, the box, then the dialog again; OK.
    drucken(QStringLiteral("&Kopf-/Fußtext"));
    imDialog(QStringLiteral("Kopftexte und Fußtext"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Kopftext 1:"), QStringLiteral("Projekt 4711"));
        tippen(d, QStringLiteral("Kopftext 2:"), QStringLiteral("."));
        tippen(d, QStringLiteral("Kopftext 3:"), QStringLiteral("Bohrungen"));
        tippen(d, QStringLiteral("Fußtext:"), QStringLiteral("- # -"));
        klick(d, QStringLiteral("&Info"));
    });
    QStringList info;
    imDialog(QStringLiteral("Info"), [&info](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Text)
                info << d.text(id).trimmed();
        klick(d, QStringLiteral("&OK"));
    });
    imDialog(QStringLiteral("Kopftexte und Fußtext"), [](TemplateDialog& d) {
        EXPECT_EQ(wert(d, QStringLiteral("Kopftext 1:")), QStringLiteral("Projekt 4711"));
        klick(d, QStringLiteral("&OK"));
    });
    drucken(QStringLiteral("&Datei"));
    antwort::dateiwaehlen(name);
    ASSERT_TRUE(textdruckstarten(muster, name));
    textdruckzeile(QStringLiteral("x"));
    textdruckbeenden(QStringLiteral("Liste"));

    EXPECT_TRUE(info.contains(QStringLiteral("Das Zeichen \"#\" ist ein Platzhalter für die")));
    EXPECT_TRUE(info.contains(QStringLiteral("Es sind maximal 100 Anschläge zulässig.")));
    EXPECT_TRUE(info.contains(QStringLiteral("Ein Offset ist einstellbar (s. Hauptdialog).")));
    const QStringList z = dateizeilen(name);
    ASSERT_EQ(z.size(), 20);
    EXPECT_EQ(z.mid(0, 6), (QStringList{QString(), QString(), QStringLiteral("   Projekt 4711"), QString(),
                                        QStringLiteral("   Bohrungen"), QStringLiteral("   x")}));
    EXPECT_EQ(z[17], QStringLiteral("   - 1 -"));
}

// --- The settings file ---------------------------------------------------------------

// "speichern" writes the format line by line, texts with their blanks;
// "laden" brings every value back and both follow the file last used.
TEST_F(Textausdruck, SettingsFileSavesAndLoadsEveryValue)
{
    const QString datei = ordner + QStringLiteral("format.DRK");
    druckschriftgroesse = 9;
    kopffusstexte[3] = QStringLiteral("  mit Blanks  ");
    druckeinstellungenmuster = ordner + QStringLiteral("*.DRK");
    drucken(QStringLiteral("&speichern"));
    antwort::dateiwaehlen(datei);
    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(
        dateizeilen(datei),
        (QStringList{QStringLiteral("DRUCKER (neu)"), QStringLiteral("9"), QStringLiteral("20"),
                     QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("6"),
                     QStringLiteral("Kopf A"), QStringLiteral("Kopf B"), QStringLiteral("  mit Blanks  "),
                     QString(), QString(), QStringLiteral("Seite #")}));
    EXPECT_EQ(QFileInfo(druckeinstellungendatei).canonicalFilePath(), QFileInfo(datei).canonicalFilePath());

    druckschriftgroesse = 12;
    druckzeilenproseite = 50;
    druckrandlinks = 1;
    druckrandoben = 6;
    druckrandunten = 7;
    kopffusstexte = {QString(),           QStringLiteral("x"), QString(), QString(),
                     QStringLiteral("y"), QString(),           QString()};
    drucken(QStringLiteral("&laden"));
    antwort::dateiwaehlen(datei);
    QStringList meldungen;
    abbrechenNachMeldungen(meldungen);
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('|').toStdString();
    EXPECT_EQ(druckschriftgroesse, 9);
    EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
              (std::array<int, 4>{20, 3, 2, 2}));
    EXPECT_EQ(kopffusstexte[1], QStringLiteral("Kopf A"));
    EXPECT_EQ(kopffusstexte[2], QStringLiteral("Kopf B"));
    EXPECT_EQ(kopffusstexte[3], QStringLiteral("  mit Blanks  "));
    EXPECT_EQ(kopffusstexte[4], QString());
    EXPECT_EQ(kopffusstexte[5], QString());
    EXPECT_EQ(kopffusstexte[6], QStringLiteral("Seite #"));
}

// Loading unusual files through "laden": a wrong first line changes
// nothing; too few lines a page give the note and the safe format; a
// shorter text list leaves the later texts as they were; a font size from
// a file is taken as it is.
TEST_F(Textausdruck, LoadingOddSettingsFiles)
{
    struct Fall {
        const char* name;
        QStringList inhalt;
        QString meldung; ///< expected note ("%1" the file), empty for none
        int schrift, zeilen, links, oben, unten;
        std::array<const char*, 6> texte;
    };
    const QStringList sechs{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"),
                            QStringLiteral("T4"), QStringLiteral("T5"), QStringLiteral("T6")};
    const std::array<const char*, 6> alt{"Kopf A", "Kopf B", "", "", "", "Seite #"};
    const Fall faelle[] = {
        {"falsch.DRK",
         QStringList{QStringLiteral("DRUCKER (alt)"), QStringLiteral("9"), QStringLiteral("30"),
                     QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("6")} +
             sechs,
         QStringLiteral("Hinweis: Datei mit Einstellungsdaten:\n%1\nungeeignet !"), 8, 20, 3, 2, 2, alt},
        {"kurz.DRK",
         QStringList{QStringLiteral("DRUCKER (neu)"), QStringLiteral("9"), QStringLiteral("8"),
                     QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("6")} +
             sechs,
         QStringLiteral("Hinweis: Zu wenig Druckzeilen !\nWerte wurden geändert !"),
         9,
         10,
         5,
         4,
         4,
         {"T1", "T2", "T3", "T4", "T5", "T6"}},
        {"drei.DRK",
         QStringList{QStringLiteral("DRUCKER (neu)"), QStringLiteral("10"), QStringLiteral("40"),
                     QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3"),
                     QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3"), QStringLiteral("X"),
                     QStringLiteral("Y"), QStringLiteral("Z")},
         QString(),
         10,
         40,
         6,
         1,
         3,
         {"D1", "D2", "D3", "", "", "Seite #"}},
        {"gross.DRK",
         QStringList{QStringLiteral("DRUCKER (neu)"), QStringLiteral("25"), QStringLiteral("20"),
                     QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("6")} +
             sechs,
         QString(),
         25,
         20,
         3,
         2,
         2,
         {"T1", "T2", "T3", "T4", "T5", "T6"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        const QString datei = ordner + QString::fromLatin1(f.name);
        schreiben(datei, f.inhalt);
        drucken(QStringLiteral("&laden"));
        antwort::dateiwaehlen(datei);
        QStringList meldungen;
        abbrechenNachMeldungen(meldungen);
        EXPECT_FALSE(textdruckstarten(muster, name));
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('|').toStdString();
        } else {
            ASSERT_EQ(meldungen.size(), 1);
            const QString m = meldungen[0];
            if (f.meldung.contains(QStringLiteral("%1"))) {
                // The file may be named by its path or by its name alone.
                EXPECT_TRUE(m == f.meldung.arg(datei) || m == f.meldung.arg(QString::fromLatin1(f.name)) ||
                            m == f.meldung.arg(QDir::toNativeSeparators(datei)))
                    << m.toStdString();
            } else {
                EXPECT_EQ(m, f.meldung);
            }
        }
        EXPECT_EQ(druckschriftgroesse, f.schrift);
        EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
                  (std::array<int, 4>{f.zeilen, f.links, f.oben, f.unten}));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(kopffusstexte[i + 1], QString::fromLatin1(f.texte[i])) << "text " << i + 1;
    }
}

// A save that cannot be written leaves no file behind; the dialog comes
// back and the settings are as they were.
TEST_F(Textausdruck, ASaveThatCannotBeWrittenLeavesNoFile)
{
    schreiben(ordner + QStringLiteral("keinordner"), {QStringLiteral("eine Datei, kein Ordner")});
    const QString datei = ordner + QStringLiteral("keinordner/format.DRK");
    drucken(QStringLiteral("&speichern"));
    antwort::dateiwaehlen(datei);
    QStringList meldungen;
    abbrechenNachMeldungen(meldungen);
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("keinordner")});
    EXPECT_EQ(druckzeilenproseite, 20);
}

// A text file that cannot be written (a folder of that name, or in a
// folder that does not exist) is reported, and the printout is not taken
// as done.
TEST_F(Textausdruck, AnOutputFileThatCannotBeWrittenIsReported)
{
    const QString ordnerziel = ordner + QStringLiteral("ordner.txt");
    ASSERT_TRUE(QDir().mkpath(ordnerziel));
    for (const QString& ziel : {ordnerziel, ordner + QStringLiteral("fehlt/liste.txt")}) {
        SCOPED_TRACE(ziel.toStdString());
        drucken(QStringLiteral("&Datei"));
        antwort::dateiwaehlen(ziel);
        QStringList meldungen;
        abbrechenNachMeldungen(meldungen);
        QString m = muster, n = name;
        const bool offen = textdruckstarten(m, n);
        bool fertig = false;
        if (offen) {
            textdruckzeile(QStringLiteral("x"), true);
            fertig = textdruckbeenden(QStringLiteral("Liste"));
        }
        platform::clearResponders();
        EXPECT_FALSE(offen && fertig) << "the printout was reported as done";
        EXPECT_FALSE(meldungen.isEmpty()) << "no message about the file";
        EXPECT_TRUE(QFileInfo(ordnerziel).isDir());
    }
}

// At start: without the settings file the default format; with it its
// values; with a wrong one the note and the defaults. The range is 1..99
// and the offset 0 each time.
TEST_F(Textausdruck, SettingsAtStart)
{
    const QString altverzeichnis = programmverzeichnis;
    programmverzeichnis = ordner;
    druckvonseite = 4;
    druckbisseite = 5;
    druckseitenoffset = 3;
    textdruckeinstellungenladen(QStringLiteral("VIREROVOV"), 60);
    EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
              (std::array<int, 4>{60, 10, 2, 2}));
    EXPECT_EQ(druckvonseite, 1);
    EXPECT_EQ(druckbisseite, 99);
    EXPECT_EQ(druckseitenoffset, 0);
    const QString datei = druckeinstellungendatei;
    EXPECT_TRUE(datei.endsWith(QStringLiteral("VIREROVOV.DRK"))) << datei.toStdString();
    EXPECT_TRUE(druckeinstellungenmuster.endsWith(QStringLiteral("*.DRK")))
        << druckeinstellungenmuster.toStdString();

    schreiben(datei, {QStringLiteral("DRUCKER (neu)"), QStringLiteral("10"), QStringLiteral("44"),
                      QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("6"),
                      QStringLiteral("H1"), QString(), QString(), QString(), QString(), QStringLiteral("F")});
    textdruckeinstellungenladen(QStringLiteral("VIREROVOV"), 60);
    EXPECT_EQ(druckschriftgroesse, 10);
    EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
              (std::array<int, 4>{44, 6, 3, 1}));
    EXPECT_EQ(kopffusstexte[1], QStringLiteral("H1"));
    EXPECT_EQ(kopffusstexte[6], QStringLiteral("F"));

    schreiben(datei, {QStringLiteral("etwas anderes"), QStringLiteral("10"), QStringLiteral("44")});
    Meldung note;
    meldung(note, 1);
    textdruckeinstellungenladen(QStringLiteral("VIREROVOV"), 60);
    EXPECT_EQ(note.titel, QStringLiteral("Hinweis"));
    EXPECT_TRUE(note.text.startsWith(QStringLiteral("Datei mit Einstellungsdaten:\n")))
        << note.text.toStdString();
    EXPECT_TRUE(note.text.endsWith(QStringLiteral("\nungeeignet !"))) << note.text.toStdString();
    EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
              (std::array<int, 4>{60, 10, 2, 2}));
    QFile::remove(datei);
    programmverzeichnis = altverzeichnis;
}
