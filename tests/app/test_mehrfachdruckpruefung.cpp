// The multi-file print ("Mehrere Dateien drucken", command 111) as its user
// meets it: the list dialog, the settings for all files, the abort box and
// its button, the pages in the PDF or the job in a print queue. Everything
// is done through the dialogs, as a person would, and judged by what the
// user sees and gets: the boxes' texts, the pages of the PDF, the jobs of
// the queue and the document that is open afterwards.
//
// The suite Cupsmehrfachdruckpruefung needs the private print server of
// tests/scripts/cupsdruck.sh (queues "QuorTest", paused, and "QuorAbweisend",
// refusing jobs); elsewhere it is skipped. Tests that look at the pages
// skip without pdfinfo or pdftoppm.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentregister.h"
#include "app/mehrfachdruck.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/abbruchdialog.h"
#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "legends/allgemeinlegende.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/cupsserver.h"
#include "tests/app/mehrfachdruckhilfe.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/korpusprogramm.h"
#include "tests/support/mehrfachdruckblaetter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <vector>

namespace
{

using mehrfachdruckhilfe::kEinstellungstitel;
using mehrfachdruckhilfe::kListentitel;
using mehrfachdruckhilfe::knopfdruecken;
using mehrfachdruckhilfe::listeneintraege;
using mehrfachdruckhilfe::meldungstext;
using mehrfachdruckhilfe::naechstes;
using mehrfachdruckhilfe::pdfseiten;
using mehrfachdruckhilfe::txt;

/// The text of the control whose text starts with `anfang` (empty when none).
QString textmitanfang(platform::TemplateDialog& d, const QString& anfang)
{
    for (int id : d.ids())
        if (d.text(id).startsWith(anfang))
            return d.text(id);
    return {};
}

/// The id of the abort box's button "&abbrechen" (0 when there is none).
int abbrechenknopf(platform::TemplateDialog& d)
{
    for (int id : d.ids())
        if (d.text(id).trimmed() == QStringLiteral("&abbrechen"))
            return id;
    return 0;
}

/// Plays the user for one editmulti run: answers every modal thing that
/// comes, as it comes, and records what was shown. The list dialog takes the
/// steps given for its rounds (then "&Abbruch"), the settings dialog
/// `einstellen` (then "&OK"), the file dialog the selections in turn, the
/// question "Bestätigen" "&ja"; message boxes are recorded and acknowledged.
class Bediener
{
  public:
    using Schritt = std::function<void(platform::TemplateDialog&)>;

    std::vector<Schritt> listenschritte;
    /// Acts on the settings dialog in its round `runde` (0 first); "&OK"
    /// follows unless it ended the dialog.
    std::function<void(platform::TemplateDialog&, int runde)> einstellen;
    std::vector<QStringList> dateiauswahlen;

    QStringList meldungen;        ///< "title: text" of each message box, in the program's form
    QStringList fremde;           ///< dialogs nobody expected
    QStringList dateidialogtitel; ///< captions of the file dialogs
    int listenrunden = 0, einstellungsrunden = 0, fragen = 0;

    Bediener() { platform::clearResponders(); }
    ~Bediener() { platform::clearResponders(); }
    Bediener(const Bediener&) = delete;
    Bediener& operator=(const Bediener&) = delete;

    /// Queues the answers; they keep coming until the Bediener goes.
    void bereit()
    {
        platform::queueResponder([this](platform::ModalRequest& r) { return antworten(r); });
    }

  private:
    int antworten(platform::ModalRequest& r)
    {
        bereit();
        if (r.kind == platform::ModalKind::MessageBox) {
            meldungen << r.title + QStringLiteral(": ") + meldungstext(r.text);
            return 1;
        }
        if (r.kind == platform::ModalKind::FileDialog) {
            auto* f = static_cast<platform::FileDialogRequest*>(r.object);
            dateidialogtitel << f->caption;
            if (dateiauswahlen.empty())
                return 0;
            f->selectedFiles = dateiauswahlen.front();
            dateiauswahlen.erase(dateiauswahlen.begin());
            return 1;
        }
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            fremde << r.title + QStringLiteral(": ") + r.text;
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        const QString titel = d.title();
        if (titel.startsWith(kListentitel)) {
            const int runde = listenrunden++;
            if (runde < int(listenschritte.size()) && runde < 50)
                listenschritte[size_t(runde)](d);
            if (!d.isEnded())
                d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
        } else if (titel == kEinstellungstitel) {
            const int runde = einstellungsrunden++;
            if (einstellen && runde < 10)
                einstellen(d, runde);
            if (!d.isEnded())
                d.click(antwort::knopf(d, QStringLiteral("&OK")));
            if (!d.isEnded())
                d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
        } else if (titel.startsWith(QStringLiteral("Bestätigen"))) {
            ++fragen;
            d.click(antwort::knopf(d, QStringLiteral("&ja")));
        } else if (!r.buttons.isEmpty()) {
            // A message box of the program: its text, its first button.
            meldungen << r.title + QStringLiteral(": ") + meldungstext(r.text);
            return 1;
        } else {
            fremde << titel;
        }
        if (!d.isEnded())
            d.pressEscape();
        return 0;
    }
};

/// The settings: the box "automatisch ein&passen" as `einpassen`, and
/// when unticked the zoom typed in.
std::function<void(platform::TemplateDialog&, int)> einstellungen(bool einpassen, const QString& zoom = {})
{
    return [einpassen, zoom](platform::TemplateDialog& d, int runde) {
        if (runde > 0)
            return; // shown again with what was chosen: "&OK" once more
        const int haken = antwort::knopf(d, QStringLiteral("automatisch ein&passen"));
        ASSERT_NE(haken, 0);
        if (d.isChecked(haken) != einpassen)
            d.click(haken);
        if (!zoom.isEmpty()) {
            const int edit = naechstes(d, platform::DialogControlType::Edit,
                                       antwort::steuerung(d, QStringLiteral("Zoomfaktor:")));
            EXPECT_TRUE(d.typeText(edit, zoom));
        }
    };
}

bool pdftoppmda()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

/// Where a page of a PDF is dark: the box around its dark pixels, as
/// fractions of the paper's width and height.
struct Tinte {
    bool leer = true;
    double links = 1, oben = 1, rechts = 0, unten = 0;
};

Tinte tinte(const QString& pdf, int seite)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"), QString::number(seite),
             QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"), QStringLiteral("-aaVector"),
             QStringLiteral("no"), QStringLiteral("-aa"), QStringLiteral("no"), pdf});
    Tinte t;
    if (!p.waitForFinished(60000))
        return t;
    const QByteArray pgm = p.readAllStandardOutput();
    // "P5\n<w> <h>\n255\n" followed by w*h bytes.
    const QList<QByteArray> kopf = pgm.left(64).split('\n');
    if (kopf.size() < 3 || kopf[0] != "P5")
        return t;
    const QList<QByteArray> masse = kopf[1].split(' ');
    const int w = masse.value(0).toInt(), h = masse.value(1).toInt();
    const qsizetype anfang = kopf[0].size() + kopf[1].size() + kopf[2].size() + 3;
    if (w <= 0 || h <= 0 || pgm.size() < anfang + qsizetype(w) * h)
        return t;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (uchar(pgm[anfang + qsizetype(y) * w + x]) < 128) {
                t.leer = false;
                t.links = std::min(t.links, double(x) / w);
                t.rechts = std::max(t.rechts, double(x + 1) / w);
                t.oben = std::min(t.oben, double(y) / h);
                t.unten = std::max(t.unten, double(y + 1) / h);
            }
    return t;
}

std::string beschreibe(const Tinte& t)
{
    if (t.leer)
        return "blank";
    return QStringLiteral("x %1..%2, y %3..%4")
        .arg(t.links, 0, 'f', 3)
        .arg(t.rechts, 0, 'f', 3)
        .arg(t.oben, 0, 'f', 3)
        .arg(t.unten, 0, 'f', 3)
        .toStdString();
}

/// Every file (hidden ones too) in the folders a print may leave something in.
QStringList reste(const QString& ordner)
{
    QStringList r;
    for (const QString& o : {ordner, platform::privateTempFolder(), holetempverzeichnis()})
        for (const QString& n : QDir(o).entryList(QDir::Files | QDir::Hidden))
            r << QDir::cleanPath(o + QLatin1Char('/') + n);
    r.removeDuplicates();
    r.sort();
    return r;
}

/// The multi-file print with a PDF file as the target (150 pixels per inch,
/// A4 less 5 mm on every side: 200 x 287 mm).
class Mehrfachdruckpruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        platform::clearResponders();
        zoomvorher = druckzoom;
        standarddruckerholen();
        allesdruckenanlegen();
    }
    void TearDown() override
    {
        platform::clearResponders();
        druckzoom = zoomvorher;
        allesdruckenfreigeben();
        druckerdevnames().reset();
        dokumentregisterleeren();
        keindokument = true;
        datengesichert = true;
    }

    /// A fresh folder with one document for each right margin (see
    /// mehrfachdruckblaetter) and the PDF target alle.pdf in it; the current
    /// document is a never saved one. The list of the print is emptied.
    QStringList blaetter(std::initializer_list<double> raender)
    {
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        const QStringList d = mehrfachdruckblaetter(ordner, raender);
        EXPECT_EQ(d.size(), qsizetype(raender.size()));
        platform::PrinterSetup s;
        s.pdfFile = ordner + QStringLiteral("alle.pdf");
        s.resolution = 150;
        druckerdevnames() = s;
        pdf = s.pdfFile;
        allesdrucken->alleloeschen();
        return d;
    }

    /// The document that was open before the print is the current one again.
    void dokumentzurueck()
    {
        EXPECT_DOUBLE_EQ(rechterrand, 55.5) << "the document of the print is left open";
        EXPECT_EQ(txt(dokumentname), txt(ordner + QStringLiteral("Noname1.kzq")));
        EXPECT_TRUE(datengesichert);
        EXPECT_FALSE(QFile::exists(dokumentname));
        EXPECT_EQ(plotgeraet, 0);
    }

    /// The list gets `dateien` through "&Hinzufügen", then "&Drucken".
    static void hinzufuegenunddrucken(Bediener& b, const QStringList& dateien)
    {
        b.listenschritte = {knopfdruecken(QStringLiteral("&Hinzufügen")),
                            knopfdruecken(QStringLiteral("&Drucken"))};
        b.dateiauswahlen = {dateien};
    }

    QString ordner, pdf;
    double zoomvorher = 1.0;
};

} // namespace

// --- The abort box and its button ------------------------------------------------

TEST_F(Mehrfachdruckpruefung, TheAbortButtonEndsTheRunWhereverItIsPressed)
{
    // The button pressed while file k is drawn: no page is drawn after it,
    // no later file is loaded, no PDF (nor a part of one) takes the target's
    // place, and the document that was open before is back.
    //
    // How the press comes: taken by the box at once as the page starts; as
    // an event while a long page is drawn (its loops keep asking the abort
    // poll); or as an event when the page's drawing is done, after the
    // page's last poll, before the page and the job are finished.
    enum class Druck { Sofort, LangeSeite, AmSeitenende };
    const struct Fall {
        const char* name;
        std::initializer_list<double> raender; // one document each
        bool einpassen;                        // else zoom 1.0: 3 x 2 pages each
        int datei;                             // pressed while this file (1-based) is drawn
        Druck druck;
        bool altepdf; // a finished PDF of an earlier run is in the target's place
    } faelle[] = {
        {"first file", {15.0, 38.7, 80.0}, true, 1, Druck::Sofort, false},
        {"middle file, earlier PDF in place", {15.0, 38.7, 80.0}, true, 2, Druck::Sofort, true},
        {"long page of the middle file", {15.0, 38.7, 80.0}, true, 2, Druck::LangeSeite, false},
        {"long last page of the last file", {15.0, 38.7, 80.0}, true, 3, Druck::LangeSeite, true},
        {"end of the middle file's page", {15.0, 38.7, 80.0}, true, 2, Druck::AmSeitenende, false},
        {"end of the last file's page", {15.0, 38.7, 80.0}, true, 3, Druck::AmSeitenende, false},
        {"first tile of the first file at zoom 1", {38.7, 38.8}, false, 1, Druck::Sofort, false},
        {"first tile of the last file at zoom 1", {38.7, 38.8}, false, 2, Druck::Sofort, false},
        {"long first tile of the last file at zoom 1", {38.7, 38.8}, false, 2, Druck::LangeSeite, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QStringList dateien = blaetter(f.raender);
        ASSERT_EQ(dateien.size(), qsizetype(f.raender.size()));
        std::vector<double> raender(f.raender);
        const QByteArray altepdf = "%PDF-1.4\n% the print of an earlier run\n%%EOF\n";
        if (f.altepdf) {
            QFile a(pdf);
            ASSERT_TRUE(a.open(QIODevice::WriteOnly));
            a.write(altepdf);
        }
        const QStringList vorher = reste(ordner);

        Bediener b;
        hinzufuegenunddrucken(b, dateien);
        b.einstellen = f.einpassen ? einstellungen(true) : einstellungen(false, QStringLiteral("1.000"));
        b.bereit();

        std::vector<int> gemalt; // the file (1-based) of each drawing, by the loaded document
        int beimdruck = -1;      // drawings when the button was pressed
        bool gehoert = false;    // the long page's poll heard the press
        bool insleere = false;   // the press came when the box had gone
        QElapsedTimer seitdruck;
        // The press as an event, handed out whenever the program next lets
        // events through.
        const auto druckeinreihen = [&] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [&seitdruck, &insleere] {
                    platform::ModelessDialog* box = abbruchdialog2 ? abbruchdialog2->gethwnd() : nullptr;
                    const int knopf = box ? abbrechenknopf(box->dialog()) : 0;
                    if (!box || !box->isVisible() || knopf == 0) {
                        insleere = true;
                        return;
                    }
                    seitdruck.start();
                    box->dialog().click(knopf);
                },
                Qt::QueuedConnection);
        };
        const auto malen = [&](const QString& n, bool fett) {
            int datei = 0;
            for (size_t i = 0; i < raender.size(); ++i)
                if (rechterrand == raender[i])
                    datei = int(i) + 1;
            gemalt.push_back(datei);
            const bool jetzt = beimdruck < 0 && datei == f.datei;
            if (jetzt)
                beimdruck = int(gemalt.size());
            if (jetzt && f.druck == Druck::Sofort) {
                ASSERT_TRUE(abbruchdialog2 && abbruchdialog2->gethwnd());
                platform::TemplateDialog& box = abbruchdialog2->gethwnd()->dialog();
                const int knopf = abbrechenknopf(box);
                ASSERT_NE(knopf, 0) << "no button \"&abbrechen\" in the abort box";
                seitdruck.start();
                EXPECT_TRUE(box.click(knopf));
            }
            if (jetzt && f.druck == Druck::LangeSeite)
                druckeinreihen();
            allesplotten(n, fett);
            if (jetzt && f.druck == Druck::LangeSeite) {
                QElapsedTimer t;
                t.start();
                while (!gehoert && t.elapsed() < 5000)
                    gehoert = pruefeabbruchrechtsklick();
            }
            if (jetzt && f.druck == Druck::AmSeitenende)
                druckeinreihen();
        };
        int geraet = 0;
        allesdrucken->editmulti(malen, geraet, QStringLiteral("Quor"), dokumentname);
        // Events still waiting (a press the run left) are handed out now.
        QCoreApplication::processEvents();
        const qint64 dauer = seitdruck.isValid() ? seitdruck.elapsed() : -1;
        std::cout << "[ info ] " << f.name << ": files drawn";
        for (int d : gemalt)
            std::cout << " " << d;
        std::cout << "; " << gemalt.size() << " drawings, the run ended " << dauer << " ms after the press"
                  << (b.fragen ? " (and the question)" : "") << "\n";

        ASSERT_GT(beimdruck, 0) << "file " << f.datei << " was not drawn";
        if (f.druck == Druck::LangeSeite) {
            EXPECT_TRUE(gehoert) << "the press was not heard while the page was drawn";
        }
        EXPECT_FALSE(insleere) << "the run finished without looking at the press";
        EXPECT_EQ(int(gemalt.size()), beimdruck) << "drawn after the press";
        for (int d : gemalt) {
            EXPECT_LE(d, f.datei) << "a later file was printed";
        }
        EXPECT_TRUE(b.meldungen.isEmpty()) << b.meldungen.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(b.fremde.isEmpty()) << b.fremde.join(QLatin1Char('\n')).toStdString();
        EXPECT_LE(b.fragen, 1);
        if (f.altepdf) {
            QFile a(pdf);
            if (a.open(QIODevice::ReadOnly)) {
                EXPECT_EQ(a.readAll(), altepdf) << "the PDF in the target's place is not the earlier one";
            }
        } else {
            EXPECT_FALSE(QFile::exists(pdf)) << "a PDF was written";
        }
        QStringList danach = reste(ordner);
        if (f.altepdf && !QFile::exists(pdf))
            danach << QDir::cleanPath(pdf); // removed rather than kept: nothing half-written either
        danach.sort();
        EXPECT_EQ(txt(danach), txt(vorher)) << "something is left behind";
        EXPECT_EQ(geraet, 0);
        ASSERT_NE(abbruchdialog2, nullptr);
        EXPECT_FALSE(abbruchdialog2->binaktiv()) << "the abort box stays open";
        dokumentzurueck();
    }
}

TEST_F(Mehrfachdruckpruefung, TheAbortBoxNamesThePrinterAndEachFileInTurn)
{
    // Its window text is "Mehrere Dateien drucken", line 1 the printer the
    // settings named ("Ausgabegerät: ..."), line 2 the file being printed.
    // A second run with the list in another order shows its own files.
    const QStringList dateien = blaetter({15.0, 38.7, 80.0});
    for (const QStringList& liste : {dateien, QStringList{dateien[2], dateien[0]}}) {
        SCOPED_TRACE(liste.join(QLatin1Char(' ')).toStdString());
        allesdrucken->alleloeschen();
        QFile::remove(pdf);
        Bediener b;
        hinzufuegenunddrucken(b, liste);
        QString geraet;
        b.einstellen = [&geraet](platform::TemplateDialog& d, int runde) {
            if (runde == 0)
                geraet = textmitanfang(d, QStringLiteral("Ausgabegerät: ")).mid(14).trimmed();
        };
        b.bereit();
        QStringList fenstertexte, zeile1, zeile2;
        const auto malen = [&](const QString& n, bool fett) {
            ASSERT_NE(abbruchdialog2, nullptr);
            ASSERT_TRUE(abbruchdialog2->binaktiv());
            fenstertexte << abbruchdialog2->gethwnd()->title();
            zeile1 << abbruchdialog2->holetext(1);
            zeile2 << abbruchdialog2->holetext(2);
            allesplotten(n, fett);
        };
        int g = 0;
        allesdrucken->editmulti(malen, g, QStringLiteral("Quor"), dokumentname);
        EXPECT_TRUE(b.meldungen.isEmpty()) << b.meldungen.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(geraet.isEmpty()) << "the settings name no printer";
        EXPECT_EQ(txt(fenstertexte), txt(QStringList(liste.size(), kEinstellungstitel)));
        EXPECT_EQ(txt(zeile1), txt(QStringList(liste.size(), geraet)));
        EXPECT_EQ(txt(zeile2), txt(liste));
        EXPECT_FALSE(abbruchdialog2->binaktiv());
        EXPECT_TRUE(QFile::exists(pdf));
        dokumentzurueck();
    }
}

// --- The settings for all files ---------------------------------------------------

TEST_F(Mehrfachdruckpruefung, TheZoomTakesInputOnlyWhileFittingIsOff)
{
    // One 420 x 297 mm sheet: fitted it is one page, at zoom 1.0 six.
    const QStringList dateien = blaetter({38.7});
    const bool mitseiten = pdftoppmda();
    struct Zustand {
        bool haken = false, zoomfrei = false;
    };
    const auto zustand = [](platform::TemplateDialog& d) {
        const int haken = antwort::knopf(d, QStringLiteral("automatisch ein&passen"));
        const int edit = naechstes(d, platform::DialogControlType::Edit,
                                   antwort::steuerung(d, QStringLiteral("Zoomfaktor:")));
        EXPECT_NE(edit, 0);
        return Zustand{d.isChecked(haken), d.isEnabled(edit)};
    };
    const auto drucken = [&](std::function<void(platform::TemplateDialog&, int)> einstellen) {
        QFile::remove(pdf);
        allesdrucken->alleloeschen();
        Bediener b;
        hinzufuegenunddrucken(b, dateien);
        b.einstellen = std::move(einstellen);
        b.bereit();
        befehlausfuehren(111);
        EXPECT_TRUE(b.meldungen.isEmpty()) << b.meldungen.join(QLatin1Char('\n')).toStdString();
        dokumentzurueck();
        return mitseiten ? pdfseiten(pdf) : -1;
    };

    // 1. Ticked (as at the start): the zoom is locked; unticked it is free,
    // ticked again locked. A zoom typed in between and then the box ticked
    // again is not taken: the sheet is fitted.
    std::vector<Zustand> z;
    int seiten = drucken([&](platform::TemplateDialog& d, int runde) {
        const int haken = antwort::knopf(d, QStringLiteral("automatisch ein&passen"));
        const int edit = naechstes(d, platform::DialogControlType::Edit,
                                   antwort::steuerung(d, QStringLiteral("Zoomfaktor:")));
        z.push_back(zustand(d));
        if (runde > 0)
            return;
        d.click(haken);
        z.push_back(zustand(d));
        d.typeText(edit, QStringLiteral("1.000"));
        d.click(haken);
        z.push_back(zustand(d));
        // Typing into the locked edit does nothing either.
        d.typeText(edit, QStringLiteral("1.500"));
    });
    ASSERT_GE(z.size(), 3u);
    EXPECT_TRUE(z[0].haken);
    EXPECT_FALSE(z[0].zoomfrei) << "the zoom takes input while every sheet is fitted";
    EXPECT_FALSE(z[1].haken);
    EXPECT_TRUE(z[1].zoomfrei) << "unticked, the zoom takes no input";
    EXPECT_TRUE(z[2].haken);
    EXPECT_FALSE(z[2].zoomfrei) << "ticked again, the zoom still takes input";
    for (size_t i = 3; i < z.size(); ++i) // shown again: still fitted, still locked
        EXPECT_TRUE(z[i].haken && !z[i].zoomfrei) << i;
    if (mitseiten) {
        EXPECT_EQ(seiten, 1) << "a zoom typed while fitting was on was taken";
    }

    // 2. Unticked with zoom 1.0: six pages. The next time the settings open
    // unticked, and the zoom is free from the start.
    z.clear();
    seiten = drucken([&](platform::TemplateDialog& d, int runde) {
        z.push_back(zustand(d));
        if (runde == 0)
            einstellungen(false, QStringLiteral("1.000"))(d, 0);
    });
    if (mitseiten) {
        EXPECT_EQ(seiten, 6);
    }
    z.clear();
    drucken([&](platform::TemplateDialog& d, int) { z.push_back(zustand(d)); });
    ASSERT_FALSE(z.empty());
    EXPECT_FALSE(z[0].haken) << "the box does not keep its state";
    EXPECT_TRUE(z[0].zoomfrei) << "opened unticked, the zoom takes no input";

    // 3. A zoom outside 0.1..2.0 is refused and the dialog shown again.
    allesdrucken->alleloeschen();
    Bediener b;
    hinzufuegenunddrucken(b, dateien);
    b.einstellen = [&](platform::TemplateDialog& d, int runde) {
        if (runde == 0)
            einstellungen(false, QStringLiteral("2.500"))(d, 0);
        else
            d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
    };
    b.bereit();
    befehlausfuehren(111);
    EXPECT_EQ(b.einstellungsrunden, 2);
    EXPECT_EQ(txt(b.meldungen), txt((QStringList{QStringLiteral("Hinweis: Fehlerhafte Eingabe !|"),
                                                 QStringLiteral("Hinweis: Ausgabe abgebrochen !|")})));
    dokumentzurueck();
}

// --- Pages and tiles ----------------------------------------------------------

TEST_F(Mehrfachdruckpruefung, FittedSheetsStandAtThePageTopAndTilesRunTopRowFirst)
{
    if (!pdftoppmda())
        GTEST_SKIP() << "pdfinfo or pdftoppm is missing";
    // Sheets of 420 x 297 and 421 x 297 mm on 200 x 287 mm.
    const QStringList dateien = blaetter({38.7, 38.8});

    // Fitted: one page each, the sheet at the top of its page (it is about
    // 141 mm high on 297 mm of paper, 5 mm of border above).
    {
        Bediener b;
        hinzufuegenunddrucken(b, dateien);
        QString masse;
        b.einstellen = [&](platform::TemplateDialog& d, int runde) {
            if (runde == 0)
                masse = textmitanfang(d, QStringLiteral("Ausgabegerät [mm]"));
            einstellungen(true)(d, runde);
        };
        b.bereit();
        befehlausfuehren(111);
        EXPECT_TRUE(b.meldungen.isEmpty()) << b.meldungen.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(txt(masse), txt(QStringLiteral("Ausgabegerät [mm]   x = 200 ; y = 287")));
        dokumentzurueck();
        ASSERT_EQ(pdfseiten(pdf), 2);
        for (int seite = 1; seite <= 2; ++seite) {
            const Tinte t = tinte(pdf, seite);
            SCOPED_TRACE(seite);
            ASSERT_FALSE(t.leer);
            EXPECT_LT(t.oben, 0.15) << beschreibe(t);
            EXPECT_LT(t.unten, 0.52) << "the fitted sheet does not stand at the top: " << beschreibe(t);
            // Nearly the whole printable width.
            EXPECT_GT(t.rechts - t.links, 0.6) << beschreibe(t);
        }
    }

    // Zoom 1.0: 3 x 2 pages each. Page 1 of a file is its top left tile, the
    // top row comes first, left to right. The right column holds only the
    // sheet's last 20 mm (of 200 mm printable), the lower row only its last
    // 10 mm (of 287 mm): 5 mm of border before each.
    QFile::remove(pdf);
    allesdrucken->alleloeschen();
    Bediener b;
    hinzufuegenunddrucken(b, dateien);
    b.einstellen = einstellungen(false, QStringLiteral("1.000"));
    b.bereit();
    befehlausfuehren(111);
    EXPECT_TRUE(b.meldungen.isEmpty()) << b.meldungen.join(QLatin1Char('\n')).toStdString();
    dokumentzurueck();
    ASSERT_EQ(pdfseiten(pdf), 12);
    const double rechtespalte = (5.0 + 21.0 + 2.0) / 210.0; // 21 mm of the wider sheet, 2 mm of slack
    const double untereszeile = (5.0 + 10.0 + 2.0) / 297.0;
    for (int datei = 0; datei < 2; ++datei)
        for (int kachel = 0; kachel < 6; ++kachel) {
            const int seite = datei * 6 + kachel + 1;
            const int spalte = kachel % 3, zeile = kachel / 3;
            const Tinte t = tinte(pdf, seite);
            SCOPED_TRACE(QStringLiteral("page %1 (file %2, row %3, column %4)")
                             .arg(seite)
                             .arg(datei + 1)
                             .arg(zeile + 1)
                             .arg(spalte + 1)
                             .toStdString());
            if (spalte == 2) {
                EXPECT_LE(t.rechts, rechtespalte) << beschreibe(t);
            }
            if (zeile == 1) {
                EXPECT_LE(t.unten, untereszeile) << beschreibe(t);
            }
            if (spalte == 0 && zeile == 0) {
                // The top left tile reaches far down and far right.
                ASSERT_FALSE(t.leer);
                EXPECT_GT(t.unten, 0.5) << beschreibe(t);
                EXPECT_GT(t.rechts, 0.5) << beschreibe(t);
            }
            if ((spalte == 2 && zeile == 0) || (spalte == 0 && zeile == 1)) {
                EXPECT_FALSE(t.leer) << "the sheet's frame crosses this tile";
            }
        }
}

// --- The list ----------------------------------------------------------------

namespace
{

/// The program started as a whole (its legends, Mini-CADs and diagrams
/// exist), with a settings folder of its own.
class Mehrfachdruckprogramm : public korpus::ProgrammTest
{
};

} // namespace

TEST_F(Mehrfachdruckprogramm, UnsavedDataAreRefusedAndNothingElseIsShown)
{
    ASSERT_NE(allgemeinlegende, nullptr);
    const struct {
        const char* name;
        std::function<void(bool)> ungesichert;
    } faelle[] = {
        {"the document", [](bool u) { datengesichert = !u; }},
        {"only the general legend", [](bool u) { allgemeinlegende->gesichert = !u; }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        f.ungesichert(true);
        Bediener b;
        b.bereit();
        befehlausfuehren(111);
        f.ungesichert(false);
        EXPECT_EQ(txt(b.meldungen),
                  txt(QStringList{QStringLiteral("Fehler: Aktuelle Daten noch nicht gesichert !|")}));
        EXPECT_EQ(b.listenrunden, 0) << "the list dialog was shown";
        EXPECT_TRUE(b.fremde.isEmpty()) << b.fremde.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(Mehrfachdruckpruefung, TheListTakesSuitableFilesUpTo500AndKeepsItsOrder)
{
    const QStringList vorlage = blaetter({15.0});
    QFile quelle(vorlage[0]);
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    const QByteArray dokument = quelle.readAll();
    // 501 documents of their own, d001.kzq ... d501.kzq.
    QStringList viele;
    for (int i = 1; i <= 501; ++i) {
        const QString name = ordner + QStringLiteral("d%1.kzq").arg(i, 3, 10, QLatin1Char('0'));
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dokument);
        viele << name;
    }
    const QString ungeeignet = ordner + QStringLiteral("notiz.kzq");
    {
        QFile f(ungeeignet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Kein Dokument\r\n");
    }
    const auto name = [](const QString& pfad) { return QFileInfo(pfad).fileName(); };
    // What each round of the list dialog showed: its title and its entries
    // (shortened paths: compared by their file names).
    QStringList titel;
    std::vector<QStringList> eintraege;
    std::vector<std::vector<bool>> frei; // "&Drucken", "&Löschen", "Alle lö&schen" enabled
    const auto ansehen = [&](platform::TemplateDialog& d) {
        titel << d.title();
        QStringList e;
        for (const QString& s : listeneintraege(d))
            e << s.mid(s.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))) + 1);
        eintraege.push_back(e);
        frei.push_back({d.isEnabled(antwort::knopf(d, QStringLiteral("&Drucken"))),
                        d.isEnabled(antwort::knopf(d, QStringLiteral("&Löschen"))),
                        d.isEnabled(antwort::knopf(d, QStringLiteral("Alle lö&schen")))});
    };
    const auto dann = [&](const QString& knopf) {
        return [&, knopf](platform::TemplateDialog& d) {
            ansehen(d);
            knopfdruecken(knopf)(d);
        };
    };
    const auto waehlen = [&](int eintrag, const QString& knopf) {
        return [&, eintrag, knopf](platform::TemplateDialog& d) {
            ansehen(d);
            EXPECT_TRUE(d.selectItem(naechstes(d, platform::DialogControlType::ListBox), eintrag));
            knopfdruecken(knopf)(d);
        };
    };

    Bediener b;
    b.listenschritte = {
        dann(QStringLiteral("&Hinzufügen")),              // 0: empty; an unsuitable file
        dann(QStringLiteral("&Hinzufügen")),              // 1: 498 files
        dann(QStringLiteral("&Hinzufügen")),              // 2: 3 more
        dann(QStringLiteral("Alle lö&schen")),            // 3: full
        dann(QStringLiteral("&Hinzufügen")),              // 4: empty again; a, b, c
        waehlen(1, QStringLiteral("&Löschen")),           // 5: delete entry 2
        [&](platform::TemplateDialog& d) { ansehen(d); }, // 6: [a, c]; "&Abbruch"
    };
    b.dateiauswahlen = {{ungeeignet}, viele.mid(0, 498), viele.mid(498, 3), {viele[0], viele[1], viele[2]}};
    b.bereit();
    int g = 0;
    allesdrucken->editmulti(allesplotten, g, QStringLiteral("Quor"), dokumentname);

    ASSERT_EQ(titel.size(), 7);
    // The empty list: nothing to print, delete or clear.
    EXPECT_EQ(txt(titel[0]), txt(QStringLiteral("Mehrere Dateien drucken (0)")));
    EXPECT_EQ(frei[0], (std::vector<bool>{false, false, false})) << "Drucken, Löschen, Alle löschen";
    EXPECT_EQ(txt(b.dateidialogtitel.value(0)), "Hinzufügen");
    // The unsuitable file is reported by its path and not taken.
    EXPECT_EQ(txt(titel[1]), txt(QStringLiteral("Mehrere Dateien drucken (0)")));
    EXPECT_TRUE(eintraege[1].isEmpty());
    // 498 and 3 more: slots 499 and 500 take the first two, the third is dropped.
    EXPECT_EQ(txt(titel[2]), txt(QStringLiteral("Mehrere Dateien drucken (498)")));
    EXPECT_EQ(frei[2], (std::vector<bool>{true, true, true}));
    EXPECT_EQ(txt(titel[3]), txt(QStringLiteral("Mehrere Dateien drucken (500)")));
    ASSERT_EQ(eintraege[3].size(), 500);
    EXPECT_EQ(txt(eintraege[3][0]), txt(QStringLiteral("d001.kzq")));
    EXPECT_EQ(txt(eintraege[3][497]), txt(QStringLiteral("d498.kzq")));
    EXPECT_EQ(txt(eintraege[3][498]), txt(QStringLiteral("d499.kzq")));
    EXPECT_EQ(txt(eintraege[3][499]), txt(QStringLiteral("d500.kzq")));
    EXPECT_EQ(
        txt(b.meldungen),
        txt((QStringList{QStringLiteral("Fehler: Datei:|") + ungeeignet + QStringLiteral("|ungeeignet !|"),
                         QStringLiteral("Fehler: Maximale Anzahl von Dateien = 500|")})));
    // Cleared, then a, b, c, and entry 2 deleted: a, c.
    EXPECT_EQ(txt(titel[4]), txt(QStringLiteral("Mehrere Dateien drucken (0)")));
    EXPECT_EQ(txt(eintraege[5]), txt((QStringList{name(viele[0]), name(viele[1]), name(viele[2])})));
    EXPECT_EQ(txt(titel[6]), txt(QStringLiteral("Mehrere Dateien drucken (2)")));
    EXPECT_EQ(txt(eintraege[6]), txt((QStringList{name(viele[0]), name(viele[2])})));
    EXPECT_TRUE(b.fremde.isEmpty()) << b.fremde.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_DOUBLE_EQ(rechterrand, 55.5);
}

// --- Through a print queue ---------------------------------------------------------

namespace
{

/// One job of a queue as the print system reports it.
struct Auftrag {
    int id = 0;
    QString name, zustand;
};

/// The jobs the queue holds or held (the server CUPS_SERVER names), oldest
/// first, by ipptool; empty when ipptool is missing.
std::optional<std::vector<Auftrag>> auftraege(const QString& queue)
{
    const std::optional<QStringList> zeilen = cupsauftragszeilen(
        queue, {QStringLiteral("job-id"), QStringLiteral("job-state"), QStringLiteral("job-name")});
    if (!zeilen)
        return std::nullopt;
    std::vector<Auftrag> a;
    for (const QString& z : *zeilen) {
        const qsizetype k1 = z.indexOf(QLatin1Char(',')), k2 = z.indexOf(QLatin1Char(','), k1 + 1);
        if (k1 < 0 || k2 < 0)
            continue;
        QString name = z.mid(k2 + 1);
        if (name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        a.push_back({z.left(k1).toInt(), name, z.mid(k1 + 1, k2 - k1 - 1)});
    }
    std::sort(a.begin(), a.end(), [](const Auftrag& x, const Auftrag& y) { return x.id < y.id; });
    return a;
}

class Cupsmehrfachdruckpruefung : public Mehrfachdruckpruefung
{
  protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QUOR_CUPS_TEST"))
            GTEST_SKIP() << "no private print server (tests/scripts/cupsdruck.sh sets one up)";
        if (QStandardPaths::findExecutable(QStringLiteral("ipptool")).isEmpty())
            GTEST_SKIP() << "ipptool is missing";
        Mehrfachdruckpruefung::SetUp();
        eingerichtet = true;
    }
    void TearDown() override
    {
        if (eingerichtet)
            Mehrfachdruckpruefung::TearDown();
    }
    QStringList warteschlange(const QString& queue, std::initializer_list<double> raender)
    {
        const QStringList d = blaetter(raender);
        platform::PrinterSetup s;
        s.printerName = queue;
        druckerdevnames() = s;
        return d;
    }
    bool eingerichtet = false;
};

} // namespace

TEST_F(Cupsmehrfachdruckpruefung, TheJobIsTitledAfterTheProgramAndTheDocuments)
{
    const QStringList dateien = warteschlange(QStringLiteral("QuorTest"), {15.0, 38.7});
    const auto vorher = auftraege(QStringLiteral("QuorTest"));
    ASSERT_TRUE(vorher.has_value());
    Bediener b;
    hinzufuegenunddrucken(b, dateien);
    b.bereit();
    befehlausfuehren(111);
    EXPECT_TRUE(b.meldungen.isEmpty()) << b.meldungen.join(QLatin1Char('\n')).toStdString();
    dokumentzurueck();
    const auto danach = auftraege(QStringLiteral("QuorTest"));
    ASSERT_EQ(danach->size(), vorher->size() + 1);
    const QString t = danach->back().name;
    std::cout << "[ info ] job-name: " << t.toStdString() << "\n";
    EXPECT_FALSE(t.contains(QStringLiteral("MULTIPRINT"), Qt::CaseInsensitive)) << t.toStdString();
    const qsizetype a = t.indexOf(QStringLiteral("blatt1.kzq")), c = t.indexOf(QStringLiteral("blatt2.kzq"));
    EXPECT_GT(a, 0) << "the first document is not named: " << t.toStdString();
    // The program's name stands before them.
    EXPECT_TRUE(t.left(a).contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << t.toStdString();
    EXPECT_GT(c, a) << "the second document is not named after the first: " << t.toStdString();
}

TEST_F(Cupsmehrfachdruckpruefung, AQueueThatRefusesJobsIsReportedWithItsReason)
{
    const QStringList dateien = warteschlange(QStringLiteral("QuorAbweisend"), {15.0, 38.7});
    Bediener b;
    hinzufuegenunddrucken(b, dateien);
    b.bereit();
    befehlausfuehren(111);
    ASSERT_EQ(b.meldungen.size(), 1) << b.meldungen.join(QLatin1Char('\n')).toStdString();
    const QString m = b.meldungen[0];
    std::cout << "[ info ] " << m.toStdString() << "\n";
    const qsizetype i = m.indexOf(QStringLiteral("Der Druck ist fehlgeschlagen !"));
    ASSERT_GE(i, 0) << m.toStdString();
    // The print system's reason follows the headline.
    const QString grund = m.mid(i + 30).remove(QLatin1Char('|')).trimmed();
    EXPECT_GE(grund.size(), 5) << "no reason: " << m.toStdString();
    const auto jobs = auftraege(QStringLiteral("QuorAbweisend"));
    ASSERT_TRUE(jobs.has_value());
    EXPECT_TRUE(jobs->empty());
    dokumentzurueck();
}

TEST_F(Cupsmehrfachdruckpruefung, TheAbortBoxNamesTheQueueAndAnAbortedRunLeavesNoJob)
{
    // Line 1 of the box names the queue. The button pressed as the second
    // file's page starts, or as an event when the last file's page has been
    // drawn: no job that would print reaches the queue.
    const struct {
        const char* name;
        int datei;    // the file (1-based) whose drawing the press comes with
        bool alsende; // as an event after the page's drawing, else taken by the box at once
    } faelle[] = {
        {"second file", 2, false},
        {"end of the last file's page", 3, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QStringList dateien = warteschlange(QStringLiteral("QuorTest"), {15.0, 38.7, 80.0});
        const auto vorher = auftraege(QStringLiteral("QuorTest"));
        ASSERT_TRUE(vorher.has_value());
        Bediener b;
        hinzufuegenunddrucken(b, dateien);
        b.bereit();
        QStringList zeile1, zeile2;
        int gemalt = 0;
        bool insleere = false;
        const auto malen = [&](const QString& n, bool fett) {
            ASSERT_TRUE(abbruchdialog2 && abbruchdialog2->binaktiv());
            zeile1 << abbruchdialog2->holetext(1);
            zeile2 << abbruchdialog2->holetext(2);
            const bool jetzt = ++gemalt == f.datei;
            if (jetzt && !f.alsende)
                abbruchdialog2->gethwnd()->dialog().click(
                    abbrechenknopf(abbruchdialog2->gethwnd()->dialog()));
            allesplotten(n, fett);
            if (jetzt && f.alsende)
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [&insleere] {
                        platform::ModelessDialog* box = abbruchdialog2 ? abbruchdialog2->gethwnd() : nullptr;
                        if (!box || !box->isVisible())
                            insleere = true;
                        else
                            box->dialog().click(abbrechenknopf(box->dialog()));
                    },
                    Qt::QueuedConnection);
        };
        int g = 0;
        allesdrucken->editmulti(malen, g, QStringLiteral("Quor"), dokumentname);
        QCoreApplication::processEvents();
        EXPECT_FALSE(insleere) << "the run finished without looking at the press";
        EXPECT_EQ(gemalt, f.datei);
        EXPECT_EQ(txt(zeile1), txt(QStringList(f.datei, QStringLiteral("QuorTest"))));
        EXPECT_EQ(txt(zeile2), txt(dateien.mid(0, f.datei)));
        EXPECT_TRUE(b.meldungen.isEmpty()) << b.meldungen.join(QLatin1Char('\n')).toStdString();
        // No job that would print: none, or one cancelled.
        const auto danach = auftraege(QStringLiteral("QuorTest"));
        for (size_t i = vorher->size(); i < danach->size(); ++i) {
            EXPECT_TRUE((*danach)[i].zustand == QStringLiteral("canceled") ||
                        (*danach)[i].zustand == QStringLiteral("aborted"))
                << "a job went to the queue: " << (*danach)[i].name.toStdString() << " "
                << (*danach)[i].zustand.toStdString();
        }
        dokumentzurueck();
    }
}
