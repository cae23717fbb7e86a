// Printing and metafile output on the demo sheet, looked at where faults
// like to hide: a page range must print exactly those tiles of the whole
// print, the values of a cancelled print dialog must not stick, the fit
// takes the sheet onto one page without overlap and never enlarges it,
// the pages typed for a larger print do not survive a zoom that leaves one
// page, and an area output of the magnifier must not leave its own size
// behind for the next metafile or clipboard picture of the whole view.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "graphics/zufall.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/printer.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/grauseite.h"
#include "tests/support/metadateiabspielen.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace
{

using M = platform::ClientWindow::MouseEvent;

constexpr int kAusgabe = 110;
constexpr int kDrucken = 199;

std::string s(const QString& t) { return t.toStdString(); }

double zahl(QString t) { return t.replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(); }

QByteArray lesen(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool schreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

/// Whether the bytes are an enhanced metafile: header record 1 with " EMF".
bool istemf(const QByteArray& b)
{
    return b.size() >= 88 && qFromLittleEndian<quint32>(b.constData()) == 1u && b.mid(40, 4) == " EMF";
}

/// The frame rectangle of an enhanced metafile's header, 0.01 mm.
QRect emfrahmen(const QByteArray& b)
{
    const char* d = b.constData();
    return QRect(QPoint(qFromLittleEndian<qint32>(d + 24), qFromLittleEndian<qint32>(d + 28)),
                 QPoint(qFromLittleEndian<qint32>(d + 32), qFromLittleEndian<qint32>(d + 36)));
}

/// What the print dialog "Drucken" shows.
struct Druckansicht {
    QStringList texte;               ///< every control's text, in order
    double geraetx = 0, geraety = 0; ///< "Ausgabegerät [mm]   x = ... ; y = ..."
    double bildx = 0, bildy = 0;     ///< "Bild [mm]   x = ... ; y = ..."
    int seiten = 0;                  ///< pages announced
    int nebeneinander = 0;           ///< of them across
    QString zoom, ueberx, uebery;    ///< the texts of the zoom and overlap edits
    bool seitenfelder = false;       ///< "Ausgabe der Seiten" is offered
    std::string alles() const { return s(texte.join(QLatin1Char('|'))); }
};

/// The id of the first edit after the control reading `text`; 0 when none.
int editnach(platform::TemplateDialog& d, const QString& text)
{
    bool gefunden = false;
    for (int id : d.ids()) {
        if (!gefunden) {
            gefunden = d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text);
            continue;
        }
        if (d.type(id) == platform::DialogControlType::Edit)
            return id;
    }
    return 0;
}

Druckansicht ansehen(platform::TemplateDialog& d)
{
    Druckansicht a;
    static const QRegularExpression geraet(
        QStringLiteral("^Ausgabegerät \\[mm\\]\\s+x = ([0-9.,]+) ; y = ([0-9.,]+)"));
    static const QRegularExpression bild(QStringLiteral("^Bild \\[mm\\]\\s+x = ([0-9.,]+) ; y = ([0-9.,]+)"));
    static const QRegularExpression mehrere(
        QStringLiteral("^Ausgabe von (\\d+) Seiten \\((\\d+) nebeneinander\\)"));
    static const QRegularExpression eine(QStringLiteral("^Es wird (\\d+) Seite ausgegeben\\."));
    for (int id : d.ids()) {
        const QString t = d.text(id);
        a.texte << t;
        if (const auto m = geraet.match(t); m.hasMatch()) {
            a.geraetx = zahl(m.captured(1));
            a.geraety = zahl(m.captured(2));
        } else if (const auto m = bild.match(t); m.hasMatch()) {
            a.bildx = zahl(m.captured(1));
            a.bildy = zahl(m.captured(2));
        } else if (const auto m = mehrere.match(t); m.hasMatch()) {
            a.seiten = m.captured(1).toInt();
            a.nebeneinander = m.captured(2).toInt();
        } else if (const auto m = eine.match(t); m.hasMatch()) {
            a.seiten = m.captured(1).toInt();
            a.nebeneinander = 1;
        } else if (lesbar(t) == QStringLiteral("Ausgabe der Seiten"))
            a.seitenfelder = true;
    }
    if (const int z = editnach(d, QStringLiteral("Zoomfaktor:")))
        a.zoom = d.text(z);
    if (const int x = editnach(d, QStringLiteral("Überlappung x [mm]:")))
        a.ueberx = d.text(x);
    if (const int y = editnach(d, QStringLiteral("Überlappung y [mm]:")))
        a.uebery = d.text(y);
    return a;
}

void tippen(platform::TemplateDialog& d, const QString& nach, const QString& wert)
{
    const int id = editnach(d, nach);
    ASSERT_NE(id, 0) << "no edit after " << s(nach);
    EXPECT_TRUE(d.typeText(id, wert)) << s(nach);
}

void klick(platform::TemplateDialog& d, const QString& text)
{
    const int id = steuerelement(d, text);
    ASSERT_NE(id, 0) << "no control " << s(text);
    EXPECT_TRUE(d.click(id)) << s(text);
}

/// Queues an answer to the print dialog: `handeln` sees what it shows and
/// presses a button.
void druckdialog(std::function<void(platform::TemplateDialog&, const Druckansicht&)> handeln)
{
    platform::queueResponder([handeln](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "the print dialog was expected, not " << s(r.title) << " / " << s(r.text);
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_TRUE(r.title.startsWith(QStringLiteral("Drucken")) || d.title().startsWith(QStringLiteral("Drucken")))
            << s(r.title);
        handeln(d, ansehen(d));
        return 0;
    });
}

void ok(platform::TemplateDialog& d, const Druckansicht&) { klick(d, QStringLiteral("&OK")); }
void abbruch(platform::TemplateDialog& d, const Druckansicht&) { klick(d, QStringLiteral("&Abbruch")); }

/// The program with the demo document, loaded from a folder of the test's
/// own, which is also the working folder.
class DruckMetaPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        QDir::setCurrent(ordner);
        platform::setConfigFolderForTests(platform::newTestFolder());
        dokument = ordner + QStringLiteral("bohrungen.kzq");
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq"), dokument));
        QFile::setPermissions(dokument, QFile::ReadOwner | QFile::WriteOwner);
        programmstarten({dokument});
        platform::processEvents();
        hclientfenster->paintPending();
        gestartet = true;
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
    }
    void TearDown() override
    {
        if (!gestartet)
            return;
        EXPECT_EQ(platform::pendingResponders(), 0) << "a dialog the test expected did not appear";
        platform::keyState().clear();
        platform::clearResponders();
        for (auto& [id, op] : gesichert)
            befehlersetzen(id, op);
        druckerdevnames().reset();
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
        programmabbauen();
        QDir::setCurrent(vorigerordner);
    }

    /// The kept printer becomes a PDF file on paper of `breite` x `hoehe` mm
    /// with a border of 5 mm.
    static void pdfdrucker(const QString& datei, double breite = 210, double hoehe = 297, int dpi = 72)
    {
        platform::PrinterSetup p;
        p.pdfFile = datei;
        p.paperWidthMm = breite;
        p.paperHeightMm = hoehe;
        p.marginMm = 5;
        p.resolution = dpi;
        druckerdevnames() = p;
    }

    /// The output commands replay `szene` in place of the scene paint.
    void szeneersetzen(ptrprocallesdarstellen szene)
    {
        if (gesichert.empty())
            for (int id : {109, kAusgabe, kDrucken, 318})
                gesichert.emplace_back(id, befehlersetzen(id, {}));
        ausgabebefehleeintragen(std::move(szene));
    }

    static void maus(M e, int x, int y) { hclientfenster->sendMouse(e, x, y); }
    static void ziehen(int x1, int y1, int x2, int y2)
    {
        maus(M::Move, x1, y1);
        maus(M::LeftDown, x1, y1);
        maus(M::Move, (x1 + x2) / 2, (y1 + y2) / 2);
        maus(M::Move, x2, y2);
        maus(M::LeftUp, x2, y2);
        hclientfenster->paintPending();
    }
    /// Command 9999 with its "Info" box: `ziel` chosen, OK.
    void bereichsmodus(const QString& ziel)
    {
        antworten(&gezeigt, QStringLiteral("&OK"), [ziel](platform::TemplateDialog& d) {
            const int id = steuerelement(d, ziel);
            EXPECT_NE(id, 0) << s(ziel);
            if (id && !d.isChecked(id))
                d.click(id);
        });
        hclientfenster->sendCommand(9999);
    }

    bool gestartet = false;
    QString vorigerordner, ordner, dokument;
    Protokoll gezeigt;
    std::vector<std::pair<int, std::function<void()>>> gesichert;
};

} // namespace

// --- The pages of a print -------------------------------------------------------

TEST_F(DruckMetaPruefung, APageRangePrintsExactlyThoseTilesOfTheWholePrint)
{
    if (!hatwerkzeug("pdftoppm") || !hatwerkzeug("pdfinfo"))
        GTEST_SKIP() << "pdftoppm or pdfinfo is missing";
    // The whole sheet on A4 at zoom 1.0.
    const QString ganz = ordner + QStringLiteral("ganz.pdf");
    pdfdrucker(ganz);
    Druckansicht a;
    druckdialog([&a](platform::TemplateDialog& d, const Druckansicht& x) {
        a = x;
        ok(d, x);
    });
    randomSeed = 0;
    befehlausfuehren(kDrucken);
    ASSERT_GE(a.seiten, 3) << a.alles();
    ASSERT_EQ(pdfseiten(ganz), a.seiten);

    // Pages 2 up to the first of the second row (or the last page).
    const int erste = 2, letzte = std::min(a.seiten, std::max(3, a.nebeneinander + 1));
    const QString teil = ordner + QStringLiteral("teil.pdf");
    pdfdrucker(teil);
    druckdialog([=](platform::TemplateDialog& d, const Druckansicht& x) {
        tippen(d, QStringLiteral("Ausgabe der Seiten"), QString::number(erste));
        tippen(d, QStringLiteral("bis"), QString::number(letzte));
        ok(d, x);
    });
    randomSeed = 0;
    befehlausfuehren(kDrucken);
    ASSERT_EQ(pdfseiten(teil), letzte - erste + 1);

    // Page k of the part is page erste + k of the whole, pixel for pixel
    // (a few pixels of rounding aside), and not the page the part counts from.
    constexpr int dpi = 40;
    const auto abweichung = [](const Grauseite& p, const Grauseite& q) {
        if (p.breite != q.breite || p.hoehe != q.hoehe)
            return qint64(-1);
        qint64 n = 0;
        for (qsizetype i = 0; i < p.grau.size(); ++i)
            n += std::abs(int(quint8(p.grau[i])) - int(quint8(q.grau[i]))) > 64;
        return n;
    };
    qint64 tinte = 0;
    for (int k = 0; k <= letzte - erste; ++k) {
        SCOPED_TRACE(testing::Message() << "page " << k + 1 << " of the part, page " << erste + k << " of the whole");
        const auto p = pdfgrauseite(teil, dpi, k + 1);
        const auto q = pdfgrauseite(ganz, dpi, erste + k);
        const auto falsch = pdfgrauseite(ganz, dpi, k + 1);
        ASSERT_TRUE(p && q && falsch);
        for (char g : q->grau)
            tinte += quint8(g) < 128;
        const qint64 d = abweichung(*p, *q);
        ASSERT_GE(d, 0) << "the pages differ in size";
        EXPECT_LE(d, qint64(p->grau.size() / 500)) << d << " pixels differ from the page of the whole print";
        if (abweichung(*q, *falsch) > qint64(q->grau.size() / 100)) {
            EXPECT_GT(abweichung(*p, *falsch), qint64(p->grau.size() / 500))
                << "the part's page " << k + 1 << " is page " << k + 1 << " of the whole";
        }
    }
    EXPECT_GT(tinte, 200) << "the pages compared are blank";
}

// --- The print dialog -------------------------------------------------------------

TEST_F(DruckMetaPruefung, ACancelledDialogKeepsTheZoomAndOverlapOfTheLastPrintAndItsPdf)
{
    const QString pdf = ordner + QStringLiteral("druck.pdf");
    pdfdrucker(pdf);
    // Zoom 0.5 with overlaps of 10 and 15 mm, confirmed twice (changed values
    // show the dialog again).
    Druckansicht zweite;
    druckdialog([](platform::TemplateDialog& d, const Druckansicht& a) {
        tippen(d, QStringLiteral("Zoomfaktor:"), QStringLiteral("0.5"));
        tippen(d, QStringLiteral("Überlappung x [mm]:"), QStringLiteral("10"));
        tippen(d, QStringLiteral("Überlappung y [mm]:"), QStringLiteral("15"));
        ok(d, a);
    });
    druckdialog([&zweite](platform::TemplateDialog& d, const Druckansicht& a) {
        zweite = a;
        ok(d, a);
    });
    befehlausfuehren(kDrucken);
    ASSERT_EQ(platform::pendingResponders(), 0) << "the changed values did not show the dialog again";
    EXPECT_NEAR(zahl(zweite.zoom), 0.5, 1e-9) << zweite.alles();
    EXPECT_NEAR(zahl(zweite.ueberx), 10, 1e-9) << zweite.alles();
    EXPECT_NEAR(zahl(zweite.uebery), 15, 1e-9) << zweite.alles();
    ASSERT_TRUE(QFile::exists(pdf));
    const QByteArray gut = lesen(pdf);
    EXPECT_NEAR(druckzoom, 0.5, 1e-9);
    EXPECT_NEAR(ueberlappungx, 10, 1e-9);
    EXPECT_NEAR(ueberlappungy, 15, 1e-9);

    // The next print starts from them. A zoom typed, shown again and then
    // cancelled is not kept, and the PDF of the last print stays as it was.
    Druckansicht dritte, vierte;
    druckdialog([&dritte](platform::TemplateDialog& d, const Druckansicht& a) {
        dritte = a;
        tippen(d, QStringLiteral("Zoomfaktor:"), QStringLiteral("0.8"));
        tippen(d, QStringLiteral("Überlappung x [mm]:"), QStringLiteral("0"));
        ok(d, a);
    });
    druckdialog([&vierte](platform::TemplateDialog& d, const Druckansicht& a) {
        vierte = a;
        abbruch(d, a);
    });
    befehlausfuehren(kDrucken);
    ASSERT_EQ(platform::pendingResponders(), 0);
    EXPECT_NEAR(zahl(dritte.zoom), 0.5, 1e-9) << "the dialog did not start from the last print: " << dritte.alles();
    EXPECT_NEAR(zahl(dritte.ueberx), 10, 1e-9) << dritte.alles();
    EXPECT_NEAR(zahl(dritte.uebery), 15, 1e-9) << dritte.alles();
    EXPECT_NEAR(zahl(vierte.zoom), 0.8, 1e-9) << vierte.alles();
    EXPECT_NEAR(druckzoom, 0.5, 1e-9) << "a cancelled dialog changed the zoom";
    EXPECT_NEAR(ueberlappungx, 10, 1e-9) << "a cancelled dialog changed the overlap";
    EXPECT_NEAR(ueberlappungy, 15, 1e-9);
    EXPECT_EQ(lesen(pdf), gut) << "the cancelled print touched the PDF of the last one";
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);

    Druckansicht fuenfte;
    druckdialog([&fuenfte](platform::TemplateDialog& d, const Druckansicht& a) {
        fuenfte = a;
        abbruch(d, a);
    });
    befehlausfuehren(kDrucken);
    EXPECT_NEAR(zahl(fuenfte.zoom), 0.5, 1e-9) << fuenfte.alles();
    EXPECT_NEAR(zahl(fuenfte.ueberx), 10, 1e-9) << fuenfte.alles();

    // A change of less than a thousandth prints at once.
    QFile::remove(pdf);
    int dialoge = 0;
    druckdialog([&dialoge](platform::TemplateDialog& d, const Druckansicht& a) {
        ++dialoge;
        tippen(d, QStringLiteral("Zoomfaktor:"), QStringLiteral("0.5004"));
        ok(d, a);
    });
    befehlausfuehren(kDrucken);
    EXPECT_EQ(dialoge, 1);
    EXPECT_TRUE(QFile::exists(pdf)) << "the print did not run";
    EXPECT_NEAR(druckzoom, 0.5, 0.001);
}

TEST_F(DruckMetaPruefung, FitTakesTheSheetOntoOnePageWithoutOverlapAndNeverEnlargesIt)
{
    if (!hatwerkzeug("pdfinfo"))
        GTEST_SKIP() << "pdfinfo is missing";
    struct Fall {
        const char* name;
        double breite, hoehe; ///< the paper (mm)
        bool kleiner;         ///< the sheet must be made smaller to fit
    };
    for (const Fall f : {Fall{"A4", 210, 297, true}, Fall{"a paper larger than the sheet", 1300, 1300, false}}) {
        SCOPED_TRACE(f.name);
        const QString pdf = ordner + QStringLiteral("eingepasst-%1.pdf").arg(f.kleiner);
        pdfdrucker(pdf, f.breite, f.hoehe, 36);
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
        Druckansicht erste, zweite;
        // Overlaps typed first, then "ein&passen".
        druckdialog([&erste](platform::TemplateDialog& d, const Druckansicht& a) {
            erste = a;
            tippen(d, QStringLiteral("Überlappung x [mm]:"), QStringLiteral("10"));
            tippen(d, QStringLiteral("Überlappung y [mm]:"), QStringLiteral("5"));
            klick(d, QStringLiteral("ein&passen"));
        });
        druckdialog([&zweite](platform::TemplateDialog& d, const Druckansicht& a) {
            zweite = a;
            ok(d, a);
        });
        befehlausfuehren(kDrucken);
        ASSERT_EQ(platform::pendingResponders(), 0) << "the fit did not show the dialog again";
        ASSERT_GT(erste.bildx, 0) << erste.alles();
        ASSERT_GT(erste.geraetx, 0) << erste.alles();
        EXPECT_EQ(erste.seiten > 1, f.kleiner) << erste.alles();
        const double z =
            std::min(1.0, std::min(erste.geraetx / erste.bildx, erste.geraety / erste.bildy) * 0.995);
        EXPECT_NEAR(zahl(zweite.zoom), z, 0.0015) << zweite.alles();
        if (!f.kleiner) {
            EXPECT_NEAR(zahl(zweite.zoom), 1.0, 1e-9) << "the fit enlarged the sheet: " << zweite.alles();
        }
        EXPECT_NEAR(zahl(zweite.ueberx), 0, 1e-9) << "the fit kept an overlap: " << zweite.alles();
        EXPECT_NEAR(zahl(zweite.uebery), 0, 1e-9) << "the fit kept an overlap: " << zweite.alles();
        EXPECT_TRUE(zweite.texte.contains(QStringLiteral("Es wird 1 Seite ausgegeben."))) << zweite.alles();
        EXPECT_FALSE(zweite.seitenfelder) << "one page and still a page range: " << zweite.alles();
        EXPECT_EQ(pdfseiten(pdf), 1);
        EXPECT_NEAR(druckzoom, z, 0.0015);
        EXPECT_EQ(ueberlappungx, 0);
        EXPECT_EQ(ueberlappungy, 0);
    }
}

TEST_F(DruckMetaPruefung, PagesTypedWithAZoomThatLeavesOnePagePrintThatPage)
{
    if (!hatwerkzeug("pdfinfo") || !hatwerkzeug("pdftoppm"))
        GTEST_SKIP() << "pdfinfo or pdftoppm is missing";
    // Pages 2 to 3 of the sheet at zoom 1.0 are typed together with a zoom
    // at which the whole sheet takes one page: the dialog comes again with
    // that one page, and its OK prints it.
    const QString pdf = ordner + QStringLiteral("eine.pdf");
    pdfdrucker(pdf, 210, 297, 50);
    Druckansicht erste, zweite;
    druckdialog([&erste](platform::TemplateDialog& d, const Druckansicht& a) {
        erste = a;
        ASSERT_GE(a.seiten, 3) << a.alles();
        const double z = std::min(a.geraetx / a.bildx, a.geraety / a.bildy) * 0.9;
        tippen(d, QStringLiteral("Zoomfaktor:"), QString::number(z, 'f', 3));
        tippen(d, QStringLiteral("Ausgabe der Seiten"), QStringLiteral("2"));
        tippen(d, QStringLiteral("bis"), QStringLiteral("3"));
        ok(d, a);
    });
    druckdialog([&zweite](platform::TemplateDialog& d, const Druckansicht& a) {
        zweite = a;
        ok(d, a);
    });
    befehlausfuehren(kDrucken);
    ASSERT_EQ(platform::pendingResponders(), 0) << "the changed zoom did not show the dialog again";
    EXPECT_EQ(zweite.seiten, 1) << zweite.alles();
    EXPECT_EQ(pdfseiten(pdf), 1) << "the page range of the first dialog outlived its page count";
    const auto seite = pdfgrauseite(pdf, 50, 1);
    ASSERT_TRUE(seite.has_value());
    EXPECT_TRUE(tintenkasten(*seite, 50).has_value()) << "the one page is blank";
    EXPECT_EQ(plotgeraet, 0);
}

TEST_F(DruckMetaPruefung, TheOutputCommandsPrintIsAJobNamedAfterTheDocumentOnThePrinterDevice)
{
    // What the drawing code sees while the pages are drawn, and what is left
    // afterwards; the PDF carries the document's name as the job's title.
    const QString pdf = ordner + QStringLiteral("job.pdf");
    pdfdrucker(pdf);
    struct Blick {
        int plot = -1, geraet = -1;
        bool druckt = false, fenster = true, fett = false, box = false;
        QString boxtitel, boxtexte;
    };
    std::vector<Blick> blicke;
    szeneersetzen([&blicke](const QString& name, bool fett) {
        Blick b;
        b.plot = plotgeraet;
        b.geraet = ausgabegeraet;
        b.druckt = druckt;
        b.fenster = hclientfenster->isEnabled();
        b.fett = fett;
        b.box = abbruchfenster != nullptr;
        if (abbruchfenster) {
            platform::TemplateDialog& d = abbruchfenster->dialog();
            b.boxtitel = d.title();
            for (int id : d.ids())
                b.boxtexte += d.text(id) + QLatin1Char('|');
        }
        blicke.push_back(b);
        szenenausgabe(name, fett);
    });
    antworten(&gezeigt, QStringLiteral("&Drucker"));
    druckdialog(ok);
    befehlausfuehren(kAusgabe);
    ASSERT_FALSE(blicke.empty()) << "the scene was not drawn";
    for (const Blick& b : blicke) {
        EXPECT_EQ(b.plot, 10);
        EXPECT_EQ(b.geraet, 10);
        EXPECT_TRUE(b.druckt);
        EXPECT_TRUE(b.fett);
        EXPECT_FALSE(b.fenster) << "the client window took input while the pages were drawn";
        EXPECT_TRUE(b.box) << "no abort box while the job runs";
        EXPECT_EQ(b.boxtitel, QStringLiteral("Ausgabe"));
        EXPECT_TRUE(b.boxtexte.contains(druckername)) << s(b.boxtexte) << " without " << s(druckername);
        EXPECT_FALSE(druckername.isEmpty());
        EXPECT_TRUE(b.boxtexte.contains(QStringLiteral("&abbrechen"))) << s(b.boxtexte);
    }
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_FALSE(druckt);
    EXPECT_TRUE(hclientfenster->isEnabled());
    EXPECT_EQ(abbruchfenster, nullptr);
    EXPECT_FALSE(standarddialogaktiv);
    ASSERT_TRUE(QFile::exists(pdf));
    if (!hatwerkzeug("pdfinfo"))
        GTEST_SKIP() << "pdfinfo is missing";
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+bohrungen\\.kzq\\n")))) << s(info);
}

// --- Metafiles of the whole view after an area output ------------------------------

TEST_F(DruckMetaPruefung, TheWholeViewAfterAnAreaOutputIsAsBeforeOnTheClipboardAndInTheFile)
{
    const auto ausgabe = [this](const QString& ziel, const QString& datei) {
        antworten(&gezeigt, ziel);
        antworten(&gezeigt, QStringLiteral("OK")); // the notice
        if (!datei.isEmpty())
            dateiwahl(&gezeigt, datei);
        // The random soil signatures of the sheet start alike every time.
        randomSeed = 0;
        hclientfenster->sendCommand(kAusgabe);
        hclientfenster->paintPending();
    };
    for (const bool gezoomt : {false, true}) {
        SCOPED_TRACE(gezoomt ? "zoomed in by 2 off the middle" : "the standard view");
        gezeigt.clear();
        if (gezoomt) {
            hclientfenster->sendCommand(9998);
            ziehen(clientbreite * 2 / 3, clienthoehe / 3, clientbreite * 2 / 3, clienthoehe / 3);
            ASSERT_NEAR(bildzoom, 2.0, 1e-9);
        }
        const QString vor = ordner + QStringLiteral("vor%1.emf").arg(gezoomt),
                      nach = ordner + QStringLiteral("nach%1.emf").arg(gezoomt);
        ausgabe(QStringLiteral("&Metadatei"), vor);
        platform::clipboardSetText(QStringLiteral("vorher"));
        ausgabe(QStringLiteral("&Zwischenablage"), QString());
        const QByteArray ablagevor = platform::clipboardPictureEmf();
        ASSERT_TRUE(istemf(lesen(vor))) << verlauf(gezeigt);
        ASSERT_TRUE(istemf(ablagevor)) << verlauf(gezeigt);
        EXPECT_TRUE(platform::clipboardText().isEmpty()) << "the clipboard was not emptied first";
        // The whole view on the clipboard: 120 mm high, as wide as the window's proportion.
        const QRect r = emfrahmen(ablagevor);
        EXPECT_EQ(r.top(), 0);
        EXPECT_EQ(r.left(), 0);
        EXPECT_EQ(r.bottom(), 12000);
        EXPECT_NEAR(r.right(), 12000.0 * clientbreite / clienthoehe, 1.0) << clientbreite << " x " << clienthoehe;
        const double zoom = bildzoom;
        const int h0 = hori, v0 = verti;

        // A narrow, tall area goes to the clipboard, another into a file.
        const int l = clientbreite / 3, o = clienthoehe / 6, b = std::max(20, clientbreite / 12),
                  h = clienthoehe * 2 / 3;
        bereichsmodus(QStringLiteral("&Zwischenablage"));
        ziehen(l, o, l + b, o + h);
        const QRect flaeche = emfrahmen(platform::clipboardPictureEmf());
        ASSERT_GT(flaeche.height(), 0);
        ASSERT_LT(double(flaeche.width()) / flaeche.height(), 0.5) << "the area copy has not the area's shape";
        bereichsmodus(QStringLiteral("&Datei"));
        antworten(&gezeigt, QStringLiteral("&OK")); // "Datei: ... erzeugt !"
        ziehen(l, o, l + b, o + h);
        ASSERT_EQ(QDir(ordner).entryList({QStringLiteral("Image*.emf")}, QDir::Files).size(), gezoomt ? 2 : 1)
            << verlauf(gezeigt);
        EXPECT_EQ(bildzoom, zoom);
        EXPECT_EQ(hori, h0);
        EXPECT_EQ(verti, v0);

        // The whole view again: the picture and the file are those of before.
        ausgabe(QStringLiteral("&Zwischenablage"), QString());
        const QByteArray ablagenach = platform::clipboardPictureEmf();
        ASSERT_TRUE(istemf(ablagenach));
        EXPECT_EQ(emfrahmen(ablagenach), r) << "the clipboard picture kept the area's size";
        ausgabe(QStringLiteral("&Metadatei"), nach);
        ASSERT_TRUE(istemf(lesen(nach))) << verlauf(gezeigt);
        EXPECT_EQ(emfrahmen(lesen(nach)), emfrahmen(lesen(vor))) << "the metafile kept the area's width";
        platform::Canvas cv, cn;
        QString fehler;
        ASSERT_TRUE(metadatei::abspielen(vor, clientbreite, clienthoehe, cv, &fehler)) << s(fehler);
        ASSERT_TRUE(metadatei::abspielen(nach, clientbreite, clienthoehe, cn, &fehler)) << s(fehler);
        const auto pv = metadatei::pixel(cv), pn = metadatei::pixel(cn);
        qint64 anders = 0, tinte = 0;
        for (size_t i = 0; i < pv.size(); ++i) {
            anders += pv[i] != pn[i];
            tinte += pv[i] != 0xFFFFFFu;
        }
        EXPECT_GT(tinte, 100) << "the view's metafile is blank";
        EXPECT_LE(anders, qint64(pv.size() / 1000)) << "the whole view after the area output shows otherwise";
        EXPECT_EQ(ausgabegeraet, 0);
    }
}
