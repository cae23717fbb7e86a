// Printing one document as a user does it: the print command (199), the
// output command's printer (110) and "Drucker einstellen" (109), with the
// demo document loaded and the dialogs answered. What comes out is looked
// at from outside: the PDF's pages (pdfinfo, pdftoppm), the jobs of a CUPS
// queue, the files left in the target's folder.
//
// The Cups* tests need the private print server of tests/scripts/cupsdruck.sh
// (queues "QuorTest", paused, and "QuorAbweisend", which refuses jobs); the
// picture tests need poppler's tools. Elsewhere they are skipped.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/shell.h"
#include "base/dateidienste.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "graphics/zufall.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/printer.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/cupsserver.h"
#include "tests/support/gezeigterdialog.h"
#include "tests/support/schreibsperren.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

constexpr int kDruckereinstellen = 109;
constexpr int kAusgabe = 110;
constexpr int kDrucken = 199;

/// Pixels per mm of the PDF pages and of their pictures (127 dpi).
constexpr int kPunkteJeMm = 5;
constexpr double kDpi = 25.4 * kPunkteJeMm;

std::string s(const QString& t) { return t.toStdString(); }

double zahl(const QString& t) { return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

/// What the print dialog shows.
struct Druckansicht {
    QStringList texte;               ///< every control's text, in order
    double geraetx = 0, geraety = 0; ///< "Ausgabegerät [mm]   x = ... ; y = ..."
    double bildx = 0, bildy = 0;     ///< "Bild [mm]   x = ... ; y = ..."
    int seiten = 0;                  ///< pages announced
    int nebeneinander = 0;           ///< of them across
    QString zoom;                    ///< the zoom edit's text
    bool querformat = false;         ///< the orientation button reads "Quer&format "
    bool hochformat = false;         ///< it reads "Hoch&format "
};

int steuerungnr(const QString& text)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri.trimmed() == text.trimmed())
            return i;
    return 0;
}

/// The command id of the first edit after the control whose text is `text`.
int editnach(platform::TemplateDialog& d, const QString& text)
{
    const int n = steuerungnr(text);
    if (n == 0) {
        ADD_FAILURE() << "no control " << s(text);
        return 0;
    }
    for (int i = n + 1; i <= mydiajobu->getanza(); ++i)
        if (d.type(100 + i) == platform::DialogControlType::Edit)
            return 100 + i;
    ADD_FAILURE() << "no edit after " << s(text);
    return 0;
}

/// The controls inside the frame titled `titel` (command ids).
std::vector<int> imrahmen(const QString& titel)
{
    std::vector<int> ids;
    for (int k = 1; k <= mydiajobu->anzahlrahmen(); ++k) {
        const rumrahmungjobu& r = mydiajobu->rahmen(k);
        if (r.txt.trimmed() != titel)
            continue;
        const int x1 = std::min(r.xl, r.xr), x2 = std::max(r.xl, r.xr);
        const int y1 = std::min(r.yo, r.yu), y2 = std::max(r.yo, r.yu);
        for (int i = 1; i <= mydiajobu->getanza(); ++i) {
            const rdiajobu& c = mydiajobu->control(i);
            const int mx = (c.x1 + c.x2) / 2, my = (c.y1 + c.y2) / 2;
            if (mx >= x1 && mx <= x2 && my >= y1 && my <= y2)
                ids.push_back(100 + i);
        }
    }
    return ids;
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
    for (int i = 1; i <= mydiajobu->getanza(); ++i) {
        const QString t = d.text(100 + i);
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
        } else if (t.trimmed() == QStringLiteral("Quer&format"))
            a.querformat = true;
        else if (t.trimmed() == QStringLiteral("Hoch&format"))
            a.hochformat = true;
    }
    if (const int z = steuerungnr(QStringLiteral("Zoomfaktor:")))
        a.zoom = d.text(100 + z + 1);
    return a;
}

void klick(platform::TemplateDialog& d, const QString& text)
{
    const int n = buildersteuerungohneblanks(text);
    ASSERT_NE(n, 0) << "no control " << s(text);
    EXPECT_TRUE(d.click(100 + n)) << s(text);
}

/// Queues an answer to the print dialog "Drucken": `handeln` sees it and
/// what it shows, and presses a button.
void druckdialog(std::function<void(platform::TemplateDialog&, const Druckansicht&)> handeln)
{
    platform::queueResponder([handeln](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "the print dialog was expected, not " << s(r.title) << " / " << s(r.text);
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_TRUE(r.title.startsWith(QStringLiteral("Drucken"))) << s(r.title);
        handeln(d, ansehen(d));
        return 0;
    });
}

void ok(platform::TemplateDialog& d, const Druckansicht&) { klick(d, QStringLiteral("&OK")); }
void abbruch(platform::TemplateDialog& d, const Druckansicht&) { klick(d, QStringLiteral("&Abbruch")); }

/// The title and text of a message (lines joined by "|").
QString meldungstext(const platform::ModalRequest& r)
{
    QString text = QString(r.text).replace(QLatin1Char('\n'), QLatin1Char('|')).trimmed();
    while (text.endsWith(QLatin1Char('|')))
        text.chop(1);
    return r.title + QStringLiteral(": ") + text;
}

/// Answers a message, a message box or the program's own box, with its
/// first button.
int meldungbestaetigen(platform::ModalRequest& r)
{
    if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::DefaultButton ||
                d.type(id) == platform::DialogControlType::PushButton) {
                d.click(id);
                break;
            }
        return 0;
    }
    return 1;
}

/// Queues an answer to one message: its title and text go to `meldungen`.
void meldung(QStringList& meldungen)
{
    platform::queueResponder([&meldungen](platform::ModalRequest& r) {
        meldungen << meldungstext(r);
        return meldungbestaetigen(r);
    });
}

/// The tiles of a picture as the user is told: nx = trunc(z·w / W) + 1 (no
/// overlap; the pictures here never fit exactly).
int kachelnquer(double z, double w, double bw) { return int(std::trunc(z * w / bw)) + 1; }

bool werkzeug(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

/// The pages of a PDF as pdfinfo gives them (points); empty when it cannot
/// be read.
std::vector<QSizeF> pdfseiten(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    std::vector<QSizeF> seiten;
    static const QRegularExpression zeile(QStringLiteral("Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    auto it = zeile.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        seiten.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return seiten;
}

QByteArray inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// A grey picture, one byte a pixel, rows from the top.
struct Bild {
    int breite = 0, hoehe = 0;
    std::vector<unsigned char> punkte;
    Bild() = default;
    Bild(int b, int h, unsigned char wert) : breite(b), hoehe(h), punkte(size_t(b) * size_t(h), wert) {}
    int width() const { return breite; }
    int height() const { return hoehe; }
    const unsigned char* constScanLine(int y) const { return punkte.data() + size_t(y) * size_t(breite); }
    unsigned char* scanLine(int y) { return punkte.data() + size_t(y) * size_t(breite); }
};

/// A binary PGM file (as pdftoppm -gray writes it).
Bild pgmlesen(const QString& datei)
{
    const QByteArray d = inhalt(datei);
    Bild b;
    qsizetype i = 0;
    QList<int> kopf;
    while (kopf.size() < 4 && i < d.size()) {
        while (i < d.size() && QChar::fromLatin1(d[i]).isSpace())
            ++i;
        if (i < d.size() && d[i] == '#') {
            while (i < d.size() && d[i] != '\n')
                ++i;
            continue;
        }
        const qsizetype anfang = i;
        while (i < d.size() && !QChar::fromLatin1(d[i]).isSpace())
            ++i;
        const QByteArray wort = d.mid(anfang, i - anfang);
        kopf << (kopf.isEmpty() ? (wort == "P5" ? 5 : -1) : wort.toInt());
    }
    ++i; // the one blank after the header
    if (kopf.size() < 4 || kopf[0] != 5 || kopf[3] != 255 || d.size() - i < qsizetype(kopf[1]) * kopf[2])
        return b;
    b = Bild(kopf[1], kopf[2], 255);
    std::copy_n(reinterpret_cast<const unsigned char*>(d.constData() + i), b.punkte.size(), b.punkte.begin());
    return b;
}

/// The pages of a PDF as grey pictures at kDpi.
std::vector<Bild> seitenbilder(const QString& pdf)
{
    const QString ordner = platform::newTestFolder();
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                                         pdf, ordner + QStringLiteral("/s")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    QStringList namen = QDir(ordner).entryList({QStringLiteral("s-*.pgm")}, QDir::Files);
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        return a.mid(2).chopped(4).toInt() < b.mid(2).chopped(4).toInt();
    });
    std::vector<Bild> bilder;
    for (const QString& n : namen)
        bilder.push_back(pgmlesen(ordner + QLatin1Char('/') + n));
    return bilder;
}

bool dunkel(const Bild& b, int x, int y)
{
    return x >= 0 && y >= 0 && x < b.width() && y < b.height() && b.constScanLine(y)[x] < 128;
}

/// Ink of `a` in the rectangle at `pa` that `b` lacks in the one at `pb`
/// (within two pixels), and the other way round; and the ink of both.
struct Vergleich {
    qint64 fehltinb = 0, fehltina = 0, tinte = 0;
    bool gleich() const { return fehltinb + fehltina <= std::max<qint64>(20, tinte / 500); }
};

Vergleich vergleichen(const Bild& a, QPoint pa, const Bild& b, QPoint pb, QSize groesse)
{
    Vergleich v;
    // Two prints on papers of their own round each edge on their own: a
    // pixel of ink is matched by ink within two pixels.
    const auto nahe = [](const Bild& bild, int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dunkel(bild, x + dx, y + dy))
                    return true;
        return false;
    };
    // Two pixels along the edges are left out: where a page ends, a line
    // on its edge is cut, give or take a pixel.
    for (int y = 2; y < groesse.height() - 2; ++y)
        for (int x = 2; x < groesse.width() - 2; ++x) {
            const bool ia = dunkel(a, pa.x() + x, pa.y() + y), ib = dunkel(b, pb.x() + x, pb.y() + y);
            v.tinte += ia + ib;
            if (ia && !nahe(b, pb.x() + x, pb.y() + y))
                ++v.fehltinb;
            if (ib && !nahe(a, pa.x() + x, pa.y() + y))
                ++v.fehltina;
        }
    return v;
}

/// The shift (pixels, within ±`weit`) by which the ink of `a` in the
/// rectangle at `pa` best matches that of `b` at `pb`, found from the ink
/// counts of the columns and of the rows.
QPoint versatz(const Bild& a, QPoint pa, const Bild& b, QPoint pb, QSize groesse, int weit)
{
    const auto profil = [](const Bild& bild, QPoint p, QSize g, bool spalten, int rand) {
        const int n = spalten ? g.width() : g.height();
        std::vector<int> v(size_t(n + 2 * rand), 0);
        for (int i = -rand; i < n + rand; ++i) {
            int z = 0;
            const int m = spalten ? g.height() : g.width();
            for (int j = 0; j < m; ++j)
                z += spalten ? dunkel(bild, p.x() + i, p.y() + j) : dunkel(bild, p.x() + j, p.y() + i);
            v[size_t(i + rand)] = z;
        }
        return v;
    };
    const auto bester = [weit](const std::vector<int>& pa_, const std::vector<int>& pb_) {
        int beste = 0;
        qint64 kleinste = -1;
        const int n = int(pa_.size());
        for (int d = -weit; d <= weit; ++d) {
            qint64 summe = 0;
            for (int i = 0; i < n; ++i)
                summe += std::abs(pa_[size_t(i)] - pb_[size_t(i + d + weit)]);
            if (kleinste < 0 || summe < kleinste) {
                kleinste = summe;
                beste = d;
            }
        }
        return beste;
    };
    return QPoint(bester(profil(a, pa, groesse, true, 0), profil(b, pb, groesse, true, weit)),
                  bester(profil(a, pa, groesse, false, 0), profil(b, pb, groesse, false, weit)));
}

/// The rows of the printable area of a page picture (margin 5 mm) that hold ink.
std::pair<int, int> tintenzeilen(const Bild& b, int rand)
{
    int oben = -1, unten = -1;
    for (int y = rand; y < b.height() - rand; ++y)
        for (int x = rand; x < b.width() - rand; ++x)
            if (dunkel(b, x, y)) {
                if (oben < 0)
                    oben = y;
                unten = y;
                break;
            }
    return {oben, unten};
}

QStringList dateienin(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

/// A good PDF that a print may replace.
QByteArray gutespdf(const QString& datei)
{
    platform::PlainDrawing z;
    z.steps.push_back({platform::PlainStep::Line, 0, 3, 0, 2});
    z.points = {QPoint(10, 10), QPoint(300, 200)};
    EXPECT_TRUE(platform::writePrimitivesAsPdf(datei, platform::PdfPages{}, {z}));
    return inhalt(datei);
}

/// A text of a print form, not of a page set-up: the button that prints,
/// and what chooses pages.
bool druckwort(const QString& text)
{
    static const QRegularExpression wort(
        QStringLiteral(
            "^(drucken|print)$|seitenbereich|page\\s*range|^(alle\\s+)?seiten\\b|^(all\\s+)?pages\\b|"
            "^aktuelle seite$|^current page$|^auswahl$|^selection$"),
        QRegularExpression::CaseInsensitiveOption);
    return wort.match(QString(text).remove(QLatin1Char('&')).trimmed()).hasMatch();
}

/// The program with the demo document loaded from a folder of the test's own.
class Druckpruefung : public ::testing::Test
{
  protected:
    void SetUp() override { starten(); }
    void starten()
    {
        gestartet = true;
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        dokument = ordner + QStringLiteral("bohrungen.kzq");
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq"), dokument));
        QFile::setPermissions(dokument, QFile::ReadOwner | QFile::WriteOwner);
        programmstarten({dokument});
        ASSERT_FALSE(keindokument);
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
    }
    void TearDown() override
    {
        if (!gestartet)
            return;
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        for (auto& [id, op] : gesichert)
            befehlersetzen(id, op);
        druckerdevnames().reset();
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
        programmabbauen();
    }

    /// The kept printer becomes a PDF file on paper of `breite` x `hoehe` mm.
    static platform::PrinterSetup pdfdrucker(const QString& datei, double breite = 210, double hoehe = 297)
    {
        platform::PrinterSetup p;
        p.pdfFile = datei;
        p.paperWidthMm = breite;
        p.paperHeightMm = hoehe;
        p.marginMm = 5;
        p.resolution = int(kDpi);
        druckerdevnames() = p;
        return p;
    }

    /// Prints through the print command with the dialog answered by OK;
    /// what the dialog showed comes back.
    Druckansicht drucken(int befehl = kDrucken)
    {
        Druckansicht a;
        druckdialog([&a](platform::TemplateDialog& d, const Druckansicht& x) {
            a = x;
            ok(d, x);
        });
        befehlausfuehren(befehl);
        return a;
    }

    /// The output commands replay `szene` in place of the program's scene
    /// paint until the test ends.
    void szeneersetzen(ptrprocallesdarstellen szene)
    {
        if (gesichert.empty())
            for (int id : {kDruckereinstellen, kAusgabe, kDrucken, 318})
                gesichert.emplace_back(id, befehlersetzen(id, {}));
        ausgabebefehleeintragen(std::move(szene));
    }

    void kachelnpruefen(double z, double ox, double oy);

    bool gestartet = false;
    QString ordner, dokument;
    std::vector<std::pair<int, std::function<void()>>> gesichert;
};

} // namespace

// --- The print dialog ---------------------------------------------------------

TEST_F(Druckpruefung, TheDialogRefusesInvalidInputAndAsksAgain)
{
    const QString pdf = ordner + QStringLiteral("druck.pdf");
    pdfdrucker(pdf);
    struct Fall {
        const char* name;
        std::function<void(platform::TemplateDialog&, const Druckansicht&)> eingeben;
    };
    const auto tippen = [](platform::TemplateDialog& d, const QString& nach, const QString& wert) {
        EXPECT_TRUE(d.typeText(editnach(d, nach), wert)) << s(nach);
    };
    const Fall faelle[] = {
        {"overlap x above half the zoomed width",
         [&](platform::TemplateDialog& d, const Druckansicht& a) {
             tippen(d, QStringLiteral("Überlappung x [mm]:"), QString::number(a.bildx * 0.5 + 1.0, 'f', 1));
         }},
        {"overlap y above half the zoomed height",
         [&](platform::TemplateDialog& d, const Druckansicht& a) {
             tippen(d, QStringLiteral("Überlappung y [mm]:"), QString::number(a.bildy * 0.5 + 1.0, 'f', 1));
         }},
        {"pages 3 to 2",
         [&](platform::TemplateDialog& d, const Druckansicht&) {
             tippen(d, QStringLiteral("Ausgabe der Seiten"), QStringLiteral("3"));
             tippen(d, QStringLiteral("bis"), QStringLiteral("2"));
         }},
        {"page 0",
         [&](platform::TemplateDialog& d, const Druckansicht&) {
             tippen(d, QStringLiteral("Ausgabe der Seiten"), QStringLiteral("0"));
         }},
        {"last page beyond the pages",
         [&](platform::TemplateDialog& d, const Druckansicht& a) {
             tippen(d, QStringLiteral("bis"), QString::number(a.seiten + 1));
         }},
        {"zoom below 0.1",
         [&](platform::TemplateDialog& d, const Druckansicht&) {
             tippen(d, QStringLiteral("Zoomfaktor:"), QStringLiteral("0.05"));
         }},
        {"zoom above 2.0",
         [&](platform::TemplateDialog& d, const Druckansicht&) {
             tippen(d, QStringLiteral("Zoomfaktor:"), QStringLiteral("2.5"));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList meldungen;
        bool wieder = false;
        druckdialog([&](platform::TemplateDialog& d, const Druckansicht& a) {
            // The sheet takes several pages at zoom 1.0: the page edits are there.
            ASSERT_GT(a.seiten, 2) << s(a.texte.join(QLatin1Char('|')));
            f.eingeben(d, a);
            ok(d, a);
        });
        meldung(meldungen);
        druckdialog([&](platform::TemplateDialog& d, const Druckansicht& a) {
            wieder = true;
            abbruch(d, a);
        });
        befehlausfuehren(kDrucken);
        EXPECT_EQ(s(meldungen.join(QLatin1Char('\n'))), "Hinweis: Fehlerhafte Eingabe !");
        EXPECT_TRUE(wieder) << "the dialog was not shown again";
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(plotgeraet, 0);
        platform::clearResponders();
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
    }
}

TEST_F(Druckpruefung, FitChangedZoomAndPageRangeGiveThePagesTheDialogAnnounces)
{
    if (!werkzeug("pdfinfo"))
        GTEST_SKIP() << "pdfinfo is missing";
    struct Fall {
        const char* name;
        /// The first answer; the second dialog (when one comes) is answered with OK.
        std::function<void(platform::TemplateDialog&, const Druckansicht&)> erst;
        bool wieder;  ///< the dialog is shown again before the print
        int erwartet; ///< pages printed; 0: as the second dialog announces
        double zoom;  ///< the zoom the second dialog shows; 0: fit
    };
    const Fall faelle[] = {
        {"ein&passen",
         [](platform::TemplateDialog& d, const Druckansicht&) { klick(d, QStringLiteral("ein&passen")); },
         true, 1, 0},
        {"zoom 0.5 and OK",
         [](platform::TemplateDialog& d, const Druckansicht& a) {
             EXPECT_TRUE(d.typeText(editnach(d, QStringLiteral("Zoomfaktor:")), QStringLiteral("0.5")));
             ok(d, a);
         },
         true, 0, 0.5},
        {"pages 2 to 3",
         [](platform::TemplateDialog& d, const Druckansicht& a) {
             EXPECT_TRUE(d.typeText(editnach(d, QStringLiteral("Ausgabe der Seiten")), QStringLiteral("2")));
             EXPECT_TRUE(d.typeText(editnach(d, QStringLiteral("bis")), QStringLiteral("3")));
             ok(d, a);
         },
         false, 2, 1.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pdf = ordner + QStringLiteral("druck-%1.pdf").arg(&f - faelle);
        pdfdrucker(pdf);
        druckzoom = 1.0;
        Druckansicht erste, zweite;
        bool zweimal = false;
        druckdialog([&](platform::TemplateDialog& d, const Druckansicht& a) {
            erste = a;
            f.erst(d, a);
        });
        if (f.wieder)
            druckdialog([&](platform::TemplateDialog& d, const Druckansicht& a) {
                zweimal = true;
                zweite = a;
                ok(d, a);
            });
        befehlausfuehren(kDrucken);
        EXPECT_EQ(platform::pendingResponders(), 0) << "the dialog was not shown again";
        platform::clearResponders();
        ASSERT_GT(erste.geraetx, 0) << s(erste.texte.join(QLatin1Char('|')));
        // What the first dialog announced for zoom 1.0.
        const int nx = kachelnquer(1.0, erste.bildx, erste.geraetx);
        const int ny = kachelnquer(1.0, erste.bildy, erste.geraety);
        EXPECT_EQ(erste.seiten, nx * ny);
        EXPECT_EQ(erste.nebeneinander, nx);
        int erwartet = f.erwartet;
        if (f.wieder) {
            ASSERT_TRUE(zweimal);
            const double z =
                f.zoom > 0
                    ? f.zoom
                    : std::min(1.0,
                               std::min(erste.geraetx / erste.bildx, erste.geraety / erste.bildy) * 0.995);
            EXPECT_NEAR(zahl(zweite.zoom), z, 0.0015) << s(zweite.zoom);
            const int zx = kachelnquer(z, erste.bildx, erste.geraetx);
            EXPECT_EQ(zweite.seiten, zx * kachelnquer(z, erste.bildy, erste.geraety))
                << s(zweite.texte.join(QLatin1Char('|')));
            EXPECT_EQ(zweite.nebeneinander, zx);
            if (f.zoom == 0) {
                EXPECT_TRUE(zweite.texte.contains(QStringLiteral("Es wird 1 Seite ausgegeben.")))
                    << s(zweite.texte.join(QLatin1Char('|')));
            }
            if (erwartet == 0)
                erwartet = zweite.seiten;
        }
        EXPECT_EQ(int(pdfseiten(pdf).size()), erwartet);
        EXPECT_EQ(plotgeraet, 0);
    }
}

TEST_F(Druckpruefung, ARefusedPrintIsReportedByTheOutputCommandOnly)
{
    // Without a printer the print goes to a PDF file asked for in a file
    // dialog; cancelling it refuses the print as the print dialog's
    // "&Abbruch" does. The output command says "Ausgabe abgebrochen !", the
    // print command, which runs silent, nothing.
    struct Fall {
        const char* name;
        int befehl;
        bool drucker;
        bool meldet;
    };
    const Fall faelle[] = {
        {"print command without a printer", kDrucken, false, false},
        {"output command without a printer", kAusgabe, false, true},
        {"print command, dialog cancelled", kDrucken, true, false},
        {"output command, dialog cancelled", kAusgabe, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pdf = ordner + QStringLiteral("abgebrochen.pdf");
        druckerdevnames().reset();
        if (f.drucker)
            pdfdrucker(pdf);
        if (f.befehl == kAusgabe)
            builderknopf(QStringLiteral("&Drucker"));
        // Whatever comes: a file dialog is cancelled, the print dialog
        // cancelled, a message recorded.
        QStringList meldungen, gezeigt;
        for (int i = 0; i < 4; ++i)
            platform::queueResponder([&](platform::ModalRequest& r) {
                switch (r.kind) {
                case platform::ModalKind::FileDialog:
                    gezeigt << QStringLiteral("file dialog");
                    return 0;
                case platform::ModalKind::MessageBox:
                    meldungen << meldungstext(r);
                    return 1;
                case platform::ModalKind::TemplateDialog: {
                    if (r.title == QStringLiteral("Hinweis") || r.title == QStringLiteral("Fehler")) {
                        meldungen << meldungstext(r);
                        return meldungbestaetigen(r);
                    }
                    gezeigt << r.title;
                    auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                    d.click(100 + buildersteuerungohneblanks(QStringLiteral("&Abbruch")));
                    return 0;
                }
                default:
                    gezeigt << QStringLiteral("other: ") + r.title;
                    return 0;
                }
            });
        befehlausfuehren(f.befehl);
        platform::clearResponders();
        if (f.drucker) {
            EXPECT_TRUE(gezeigt.contains(QStringLiteral("Drucken"))) << s(gezeigt.join(QLatin1Char('|')));
        } else
            EXPECT_TRUE(gezeigt.contains(QStringLiteral("file dialog"))) << s(gezeigt.join(QLatin1Char('|')));
        if (f.meldet) {
            EXPECT_EQ(s(meldungen.join(QLatin1Char('\n'))), "Hinweis: Ausgabe abgebrochen !");
        } else
            EXPECT_TRUE(meldungen.isEmpty()) << s(meldungen.join(QLatin1Char('\n')));
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(plotgeraet, 0);
    }
}

// --- The printer set-up ---------------------------------------------------------

TEST_F(Druckpruefung, ThePaperOrientationAndCopiesChosenAreKeptAndPrinted)
{
    if (!werkzeug("pdfinfo"))
        GTEST_SKIP() << "pdfinfo is missing";
    struct Fall {
        const char* name;
        double breite, hoehe; ///< the paper, upright (mm)
        int ausrichtung;      ///< chosen in the set-up: 1 upright, 2 landscape
    };
    const Fall faelle[] = {
        {"A3", 297, 420, 1},
        {"Letter", 215.9, 279.4, 1},
        {"A3 landscape", 297, 420, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pdf = ordner + QStringLiteral("papier-%1.pdf").arg(&f - faelle);
        pdfdrucker(pdf); // A4 upright
        // "Drucker einstellen": the paper and the orientation are chosen.
        bool gefragt = false;
        platform::queueResponder([&](platform::ModalRequest& r) {
            gefragt = true;
            EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
            if (r.kind != platform::ModalKind::PrinterDialog)
                return 0;
            auto* p = static_cast<platform::PrinterSetup*>(r.object);
            EXPECT_EQ(p->pdfFile, pdf);
            p->paperWidthMm = f.breite;
            p->paperHeightMm = f.hoehe;
            p->orientation = f.ausrichtung;
            return 1;
        });
        befehlausfuehren(kDruckereinstellen);
        ASSERT_TRUE(gefragt);
        ASSERT_TRUE(druckerdevnames().has_value());
        EXPECT_NEAR(druckerdevnames()->paperWidthMm, f.breite, 0.1);
        EXPECT_NEAR(druckerdevnames()->paperHeightMm, f.hoehe, 0.1);
        EXPECT_EQ(druckerdevnames()->orientation, f.ausrichtung);

        // The print dialog shows the paper's printable area, twice in a row.
        const bool quer = f.ausrichtung == 2;
        const double bw = (quer ? f.hoehe : f.breite) - 10, bh = (quer ? f.breite : f.hoehe) - 10;
        for (int runde = 0; runde < 2; ++runde) {
            QFile::remove(pdf);
            const Druckansicht a = drucken();
            EXPECT_NEAR(a.geraetx, bw, 1.0) << runde << ": " << s(a.texte.join(QLatin1Char('|')));
            EXPECT_NEAR(a.geraety, bh, 1.0) << runde << ": " << s(a.texte.join(QLatin1Char('|')));
            EXPECT_EQ(a.querformat, quer) << runde;
            EXPECT_EQ(a.hochformat, !quer) << runde;
            // The pages are of the paper chosen.
            const std::vector<QSizeF> seiten = pdfseiten(pdf);
            ASSERT_FALSE(seiten.empty()) << runde;
            const double pw = (quer ? f.hoehe : f.breite) / 25.4 * 72,
                         ph = (quer ? f.breite : f.hoehe) / 25.4 * 72;
            for (const QSizeF& g : seiten) {
                EXPECT_NEAR(g.width(), pw, 2.0) << runde;
                EXPECT_NEAR(g.height(), ph, 2.0) << runde;
            }
            ASSERT_TRUE(druckerdevnames().has_value());
            EXPECT_NEAR(druckerdevnames()->paperWidthMm, f.breite, 0.1) << runde;
            EXPECT_EQ(druckerdevnames()->orientation, f.ausrichtung) << runde;
        }
    }

    // The orientation button of the print dialog turns the paper, and it stays turned.
    const QString pdf = ordner + QStringLiteral("gedreht.pdf");
    pdfdrucker(pdf);
    Druckansicht vorher, nachher;
    druckdialog([&](platform::TemplateDialog& d, const Druckansicht& a) {
        vorher = a;
        klick(d, QStringLiteral("Hoch&format"));
    });
    druckdialog([&](platform::TemplateDialog& d, const Druckansicht& a) {
        nachher = a;
        ok(d, a);
    });
    befehlausfuehren(kDrucken);
    EXPECT_TRUE(vorher.hochformat);
    EXPECT_TRUE(nachher.querformat);
    EXPECT_NEAR(nachher.geraetx, 287, 1.0);
    EXPECT_NEAR(nachher.geraety, 200, 1.0);
    ASSERT_TRUE(druckerdevnames().has_value());
    EXPECT_EQ(druckerdevnames()->orientation, 2);
    const std::vector<QSizeF> seiten = pdfseiten(pdf);
    ASSERT_FALSE(seiten.empty());
    EXPECT_GT(seiten[0].width(), seiten[0].height());
    const Druckansicht wieder = drucken();
    EXPECT_TRUE(wieder.querformat) << "the orientation was not kept";
    // Another paper chosen in "Drucker einstellen" keeps it turned.
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
        if (r.kind != platform::ModalKind::PrinterDialog)
            return 0;
        auto* p = static_cast<platform::PrinterSetup*>(r.object);
        EXPECT_EQ(p->orientation, 2) << "the set-up form is not shown the orientation";
        p->paperWidthMm = 297;
        p->paperHeightMm = 420;
        return 1;
    });
    befehlausfuehren(kDruckereinstellen);
    QFile::remove(pdf);
    const Druckansicht a3 = drucken();
    EXPECT_TRUE(a3.querformat);
    EXPECT_NEAR(a3.geraetx, 410, 1.0);
    EXPECT_NEAR(a3.geraety, 287, 1.0);
    const std::vector<QSizeF> a3seiten = pdfseiten(pdf);
    ASSERT_FALSE(a3seiten.empty());
    EXPECT_NEAR(a3seiten[0].width(), 420 / 25.4 * 72, 2.0);
    EXPECT_NEAR(a3seiten[0].height(), 297 / 25.4 * 72, 2.0);
}

TEST_F(Druckpruefung, TheSetUpIsAPageSetUpFormWithoutPages)
{
    // The real form, through "Drucker einstellen" and through the print
    // dialog's "Drucker einstellen / wechseln".
    struct Weg {
        const char* name;
        std::function<void()> befehl, danach;
    };
    const Weg wege[] = {
        {"Drucker einstellen", [] { befehlausfuehren(kDruckereinstellen); }, {}},
        {"print dialog",
         [] {
             builderknopf(QStringLiteral("Drucker einstellen / wechseln"));
             befehlausfuehren(kDrucken);
         },
         [] { druckdialog(abbruch); }},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        const platform::PrinterSetup p = pdfdrucker(ordner + QStringLiteral("einrichten.pdf"), 297, 420);
        const QStringList texte = gezeigterdialog(w.befehl, w.danach);
        platform::clearResponders();
        ASSERT_FALSE(texte.isEmpty()) << "no form was shown";
        const QString alle = texte.join(QLatin1Char('|'));
        EXPECT_TRUE(texte.contains(QStringLiteral("Übernehmen"))) << s(alle);
        for (const QString& t : texte)
            EXPECT_FALSE(druckwort(t)) << s(t) << " in " << s(alle);
        // The kept paper is shown, and cancelling keeps it.
        EXPECT_TRUE(alle.contains(QStringLiteral("A3"))) << s(alle);
        ASSERT_TRUE(druckerdevnames().has_value());
        EXPECT_EQ(druckerdevnames()->pdfFile, p.pdfFile);
        EXPECT_NEAR(druckerdevnames()->paperWidthMm, 297, 0.1);
    }
}

// --- The pages -------------------------------------------------------------------

TEST_F(Druckpruefung, ThePagesAreTheSheetsTilesFromTheTopLeftJoinedWithoutGap)
{
    if (!werkzeug("pdftoppm") || !werkzeug("pdfinfo"))
        GTEST_SKIP() << "pdftoppm or pdfinfo is missing";
    struct Fall {
        double zoom, ox, oy; ///< as typed into the print dialog
    };
    for (const Fall f : {Fall{1.0, 0, 0}, Fall{1.0, 20, 30}, Fall{0.5, 0, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "zoom " << f.zoom << ", overlap " << f.ox << " x " << f.oy << " mm");
        kachelnpruefen(f.zoom, f.ox, f.oy);
        if (HasFatalFailure())
            return;
    }
}

/// Prints the sheet on A4 at zoom `z` with the overlaps typed in, and
/// once more whole on one page of paper that takes it at the same zoom, and
/// holds the tiles against the whole.
void Druckpruefung::kachelnpruefen(double z, double ox, double oy)
{
    druckzoom = 1.0;
    ueberlappungx = ueberlappungy = 0;
    // Types zoom and overlaps into the dialog, which starts at 1.0 and no
    // overlap; changed, it comes again.
    const auto eingeben = [](double zoom, double ux, double uy, Druckansicht& gezeigt) {
        druckdialog([=, &gezeigt](platform::TemplateDialog& d, const Druckansicht& a) {
            gezeigt = a;
            EXPECT_TRUE(
                d.typeText(editnach(d, QStringLiteral("Zoomfaktor:")), QString::number(zoom, 'f', 3)));
            EXPECT_TRUE(
                d.typeText(editnach(d, QStringLiteral("Überlappung x [mm]:")), QString::number(ux, 'f', 1)));
            EXPECT_TRUE(
                d.typeText(editnach(d, QStringLiteral("Überlappung y [mm]:")), QString::number(uy, 'f', 1)));
            ok(d, a);
        });
        if (std::abs(zoom - 1.0) > 0.001 || ux != 0 || uy != 0)
            druckdialog([&gezeigt](platform::TemplateDialog& d, const Druckansicht& a) {
                gezeigt = a;
                ok(d, a);
            });
    };
    // The sheet's random hatch dots start alike in both prints.
    const QString kacheln = ordner + QStringLiteral("kacheln.pdf");
    QFile::remove(kacheln);
    pdfdrucker(kacheln);
    randomSeed = 0;
    Druckansicht a;
    eingeben(z, ox, oy, a);
    befehlausfuehren(kDrucken);
    ASSERT_EQ(platform::pendingResponders(), 0);
    ASSERT_GT(a.bildx, a.geraetx) << s(a.texte.join(QLatin1Char('|')));
    const int nx = kachelnquer(z, a.bildx, a.geraetx - ox), ny = kachelnquer(z, a.bildy, a.geraety - oy);
    ASSERT_EQ(a.seiten, nx * ny) << s(a.texte.join(QLatin1Char('|')));
    ASSERT_GT(nx, 1);
    const QString ganz = ordner + QStringLiteral("ganz.pdf");
    QFile::remove(ganz);
    // (Whole inches: a PDF page is measured in points.)
    const auto zoll = [](double mm) { return std::ceil(mm / 25.4) * 25.4; };
    const double zw = z * a.bildx, zh = z * a.bildy;
    platform::PrinterSetup quer = pdfdrucker(ganz, zoll(std::min(zw, zh) + 20), zoll(std::max(zw, zh) + 20));
    quer.orientation = zw > zh ? 2 : 1;
    druckerdevnames() = quer;
    randomSeed = 0;
    druckzoom = 1.0;
    ueberlappungx = ueberlappungy = 0;
    Druckansicht b;
    eingeben(z, 0, 0, b);
    befehlausfuehren(kDrucken);
    ASSERT_EQ(platform::pendingResponders(), 0);
    ASSERT_EQ(b.seiten, 1) << s(b.texte.join(QLatin1Char('|')));

    const std::vector<Bild> seiten = seitenbilder(kacheln);
    const std::vector<Bild> referenz = seitenbilder(ganz);
    ASSERT_EQ(int(seiten.size()), nx * ny);
    ASSERT_EQ(referenz.size(), 1U);
    // Printer pixels and the pixels of the pictures are alike (127 dpi). The
    // printable area is given in whole mm, and papers differ a little in
    // their pixels per mm: a cut is sought within 2 mm of where it belongs.
    const int rand = 5 * kPunkteJeMm, suche = 2 * kPunkteJeMm;
    const int kw = int(a.geraetx) * kPunkteJeMm, kh = int(a.geraety) * kPunkteJeMm;
    const int bw = int(zw * kPunkteJeMm), bh = int(zh * kPunkteJeMm);
    // Page j begins (W - ox) * column across and (H - oy) * row down.
    const int schrittx = kw - int(std::lround(ox * kPunkteJeMm)),
              schritty = kh - int(std::lround(oy * kPunkteJeMm));
    const Bild& ref = referenz[0];
    const auto ausschnitt = [&](int j) {
        const int tx = (j % nx) * schrittx, ty = (j / nx) * schritty;
        return std::make_pair(QPoint(rand + tx, rand + ty),
                              QSize(std::min(kw, bw - tx), std::min(kh, bh - ty)));
    };
    const auto zeigt = [&](int i, int j) {
        const auto [p, g] = ausschnitt(j);
        const QPoint d = versatz(seiten[size_t(i)], QPoint(rand, rand), ref, p, g, suche);
        return vergleichen(seiten[size_t(i)], QPoint(rand, rand), ref, p + d, g);
    };
    // Each page against the cut of the whole sheet it is to show: page i is
    // column (i - 1) mod nx and row (i - 1) div nx, counted from the top left.
    QStringList falsch;
    qint64 tinte = 0;
    for (int i = 0; i < nx * ny; ++i) {
        const Vergleich v = zeigt(i, i);
        tinte += v.tinte;
        if (v.gleich())
            continue;
        QString statt = QStringLiteral("no cut of the sheet");
        for (int j = 0; j < nx * ny; ++j)
            if (j != i && zeigt(i, j).gleich())
                statt = QStringLiteral("the cut of page %1").arg(j + 1);
        falsch << QStringLiteral("page %1 (column %2, row %3) shows %4 (%5 ink pixels missing, %6 extra)")
                      .arg(i + 1)
                      .arg(i % nx + 1)
                      .arg(i / nx + 1)
                      .arg(statt)
                      .arg(v.fehltina)
                      .arg(v.fehltinb);
    }
    EXPECT_GT(tinte, 1000) << "the sheet printed nothing";
    EXPECT_TRUE(falsch.isEmpty()) << s(falsch.join(QLatin1Char('\n')));

    // At every seam, the strips of 20 mm either side continue each other:
    // both lie on the whole sheet with the same shift. A strip of the sheet
    // left out at the seam shifts the second strip by its width, one shown
    // twice by minus its width. One printer pixel is rounding.
    const int streifen = 20 * kPunkteJeMm;
    QStringList naehte;
    int geprueft = 0;
    const auto naht = [&](int i, int k, bool quer) {
        const auto [pi, gi] = ausschnitt(i);
        const auto [pk, gk] = ausschnitt(k);
        // The end of page i and the start of page k.
        const QPoint ende = quer ? QPoint(gi.width() - streifen, 0) : QPoint(0, gi.height() - streifen);
        const QSize gende =
            quer ? QSize(streifen, std::min(gi.height(), gk.height())) : QSize(gi.width(), streifen);
        const QSize gstart = quer ? QSize(std::min(streifen, gk.width()), gende.height())
                                  : QSize(gk.width(), std::min(streifen, gk.height()));
        const QPoint dende =
            versatz(seiten[size_t(i)], QPoint(rand, rand) + ende, ref, pi + ende, gende, suche);
        const QPoint dstart = versatz(seiten[size_t(k)], QPoint(rand, rand), ref, pk, gstart, suche);
        const Vergleich v1 =
            vergleichen(seiten[size_t(i)], QPoint(rand, rand) + ende, ref, pi + ende + dende, gende);
        const Vergleich v2 = vergleichen(seiten[size_t(k)], QPoint(rand, rand), ref, pk + dstart, gstart);
        // Judged over 20 mm of the seam's length at least, with something on it.
        if ((quer ? gende.height() : gende.width()) < streifen || v1.tinte < 200 || v2.tinte < 200)
            return;
        ++geprueft;
        const int luecke = quer ? dstart.x() - dende.x() : dstart.y() - dende.y();
        if (std::abs(luecke) > 1 || !v1.gleich() || !v2.gleich())
            naehte << QStringLiteral("pages %1 and %2: %3 (%4 mm)%5")
                          .arg(i + 1)
                          .arg(k + 1)
                          .arg(luecke > 0 ? QStringLiteral("a strip of the sheet is left out")
                                          : QStringLiteral("a strip of the sheet is shown twice"))
                          .arg(double(std::abs(luecke)) / kPunkteJeMm)
                          .arg(v1.gleich() && v2.gleich() ? QString()
                                                          : QStringLiteral(", and they do not match"));
    };
    for (int i = 0; i < nx * ny; ++i) {
        if (i % nx + 1 < nx)
            naht(i, i + 1, true);
        if (i + nx < nx * ny)
            naht(i, i + nx, false);
    }
    EXPECT_GE(geprueft, nx - 1) << "too few seams with anything on them";
    EXPECT_TRUE(naehte.isEmpty()) << s(naehte.join(QLatin1Char('\n')));
}

TEST_F(Druckpruefung, AFittedSheetStandsAtThePagesTopEdge)
{
    if (!werkzeug("pdftoppm"))
        GTEST_SKIP() << "pdftoppm is missing";
    const QString pdf = ordner + QStringLiteral("eingepasst.pdf");
    pdfdrucker(pdf);
    Druckansicht a;
    druckdialog(
        [](platform::TemplateDialog& d, const Druckansicht&) { klick(d, QStringLiteral("ein&passen")); });
    druckdialog([&](platform::TemplateDialog& d, const Druckansicht& x) {
        a = x;
        ok(d, x);
    });
    befehlausfuehren(kDrucken);
    ASSERT_EQ(a.seiten, 1) << s(a.texte.join(QLatin1Char('|')));
    const double z = zahl(a.zoom);
    ASSERT_GT(z, 0.1);
    // Far lower than the page: the sheet takes its upper part.
    ASSERT_LT(z * a.bildy, a.geraety * 0.7);
    const std::vector<Bild> seiten = seitenbilder(pdf);
    ASSERT_EQ(seiten.size(), 1U);
    const int rand = 5 * kPunkteJeMm;
    const auto [oben, unten] = tintenzeilen(seiten[0], rand);
    ASSERT_GE(oben, 0) << "the page is empty";
    const double obenmm = double(oben - rand) / kPunkteJeMm, untenmm = double(unten - rand) / kPunkteJeMm;
    EXPECT_LE(untenmm, z * a.bildy + 1.0)
        << "the sheet (" << z * a.bildy << " mm high) stands from " << obenmm << " to " << untenmm
        << " mm below the top of the printable area, " << a.geraety << " mm high";
    EXPECT_LE(obenmm, 0.25 * a.geraety) << "ink starts " << obenmm << " mm below the top";
}

// --- Failed and ended prints leave the target as it was --------------------------------

TEST_F(Druckpruefung, AnAbortedPrintLeavesTheTargetAsItWas)
{
    struct Fall {
        const char* name;
        bool vorhanden; ///< a good PDF is at the target before
    };
    for (const Fall f : {Fall{"over a good PDF", true}, Fall{"no file before", false}}) {
        SCOPED_TRACE(f.name);
        const QString ziel = QDir::cleanPath(platform::newTestFolder()) + QStringLiteral("/abbruch.pdf");
        const QByteArray vorher = f.vorhanden ? gutespdf(ziel) : QByteArray();
        const QStringList dateien = dateienin(QFileInfo(ziel).path());
        pdfdrucker(ziel);
        // The abort box's button is pressed while the sheet is drawn.
        int gemalt = 0;
        bool gedrueckt = false;
        szeneersetzen([&](const QString& n, bool fett) {
            ++gemalt;
            szenenausgabe(n, fett);
            ASSERT_NE(abbruchfenster, nullptr) << "no abort box while the print runs";
            platform::TemplateDialog& box = abbruchfenster->dialog();
            for (int id : box.ids())
                if (box.text(id).remove(QLatin1Char('&')).trimmed() == QStringLiteral("abbrechen"))
                    gedrueckt = box.click(id);
        });
        pdfdrucker(ziel);
        druckdialog(ok);
        befehlausfuehren(kDrucken);
        EXPECT_EQ(gemalt, 1);
        EXPECT_TRUE(gedrueckt) << "no button \"&abbrechen\"";
        if (f.vorhanden) {
            EXPECT_EQ(inhalt(ziel), vorher) << "the good PDF was changed";
        } else
            EXPECT_FALSE(QFile::exists(ziel));
        EXPECT_EQ(dateienin(QFileInfo(ziel).path()), dateien);
        EXPECT_EQ(plotgeraet, 0);
        EXPECT_EQ(abbruchfenster, nullptr);
    }
}

TEST_F(Druckpruefung, APdfThatCannotBeWrittenFailsInTheOpenAndLeavesTheTargetAsItWas)
{
    struct Fall {
        const char* name;
        bool vorhanden;   ///< a good PDF is at the target before
        bool datei;       ///< that PDF cannot be replaced
        bool ordner;      ///< its folder takes no new file
        bool ordnerfehlt; ///< the target's folder does not exist
    };
    const Fall faelle[] = {
        {"the good PDF cannot be replaced", true, true, false, false},
        {"the folder takes no new file", true, false, true, false},
        {"the folder does not exist", false, false, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString ordnerpfad = QDir::cleanPath(platform::newTestFolder());
        const QString ziel =
            ordnerpfad + (f.ordnerfehlt ? QStringLiteral("/fehlt/druck.pdf") : QStringLiteral("/druck.pdf"));
        const QByteArray vorher = f.vorhanden ? gutespdf(ziel) : QByteArray();
        const QStringList dateien = dateienin(ordnerpfad);
        if ((f.datei && !unveraenderlich(ziel, true)) || (f.ordner && !unveraenderlich(ordnerpfad, true))) {
            std::printf("[ %s ] skipped: chattr +i is not possible here\n", f.name);
            continue;
        }
        pdfdrucker(ziel);
        QStringList meldungen;
        druckdialog(ok);
        meldung(meldungen);
        meldung(meldungen);
        befehlausfuehren(kDrucken);
        const int offen = platform::pendingResponders();
        platform::clearResponders();
        if (f.datei) {
            EXPECT_TRUE(unveraenderlich(ziel, false));
        }
        if (f.ordner) {
            EXPECT_TRUE(unveraenderlich(ordnerpfad, false));
        }
        EXPECT_EQ(offen, 1) << "messages: " << s(meldungen.join(QLatin1Char('\n')));
        ASSERT_FALSE(meldungen.isEmpty()) << "the failed print was not reported";
        const QString anfang = QStringLiteral("Fehler: Der Druck ist fehlgeschlagen !");
        EXPECT_TRUE(meldungen[0].startsWith(anfang)) << s(meldungen[0]);
        if (f.vorhanden) {
            EXPECT_EQ(inhalt(ziel), vorher) << "the good PDF was changed";
        } else
            EXPECT_FALSE(QFile::exists(ziel));
        EXPECT_EQ(dateienin(ordnerpfad), dateien) << "files left beside the target";
        EXPECT_EQ(plotgeraet, 0);
    }
}

// A termination signal while the sheet is printed: the program runs as a
// child process (this test program, started again for the test below),
// which prints the demo document with a scene paint that keeps drawing for
// a long time, as a big sheet does, asking the program's abort poll all
// along. The parent sends the signal once the first page is being drawn.

namespace
{

class DruckpruefungKind : public Druckpruefung
{
  protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QUOR_DRUCKPRUEFUNG_KIND"))
            GTEST_SKIP() << "started only by DruckpruefungSignal";
        starten();
    }
};

/// The seconds the child's paint keeps drawing when nothing ends it.
constexpr int kMalsekunden = 20;

} // namespace

TEST_F(DruckpruefungKind, PrintsUntilASignalEndsIt)
{
    const QStringList a = qEnvironmentVariable("QUOR_DRUCKPRUEFUNG_KIND").split(QLatin1Char('|'));
    ASSERT_EQ(a.size(), 3);
    const QString ziel = a[0], bereit = a[1], ende = a[2];
    szeneersetzen([bereit](const QString& n, bool fett) {
        szenenausgabe(n, fett);
        QFile b(bereit);
        (void)b.open(QIODevice::WriteOnly);
        b.close();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < kMalsekunden * 1000 && !pruefeabbruchrechtsklick())
            QThread::msleep(1);
    });
    pdfdrucker(ziel);
    druckdialog(ok);
    befehlausfuehren(kDrucken);
    QFile e(ende);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.write("returned");
}

TEST(DruckpruefungSignal, ASignalEndsThePrintSoonAndLeavesNoHalfWrittenPdf)
{
    struct Fall {
        int signal;
        const char* name;
        bool vorhanden; ///< a good PDF is at the target before
    };
    const Fall faelle[] = {
        {SIGTERM, "SIGTERM", true},
        {SIGINT, "SIGINT", true},
        {SIGHUP, "SIGHUP", true},
        {SIGTERM, "SIGTERM, no file before", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString zielordner = QDir::cleanPath(platform::newTestFolder());
        const QString marken = QDir::cleanPath(platform::newTestFolder());
        const QString ziel = zielordner + QStringLiteral("/blatt.pdf");
        const QString bereit = marken + QStringLiteral("/bereit"), ende = marken + QStringLiteral("/ende");
        const QByteArray vorher = f.vorhanden ? gutespdf(ziel) : QByteArray();
        const QStringList dateien = dateienin(zielordner);

        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUOR_DRUCKPRUEFUNG_KIND"),
                   ziel + QLatin1Char('|') + bereit + QLatin1Char('|') + ende);
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        kind.setProcessEnvironment(env);
        kind.setProcessChannelMode(QProcess::MergedChannels);
        kind.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=DruckpruefungKind.PrintsUntilASignalEndsIt")});
        ASSERT_TRUE(kind.waitForStarted(30000));
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(bereit) && kind.state() == QProcess::Running && t.elapsed() < 60000)
            kind.waitForFinished(5);
        ASSERT_TRUE(QFile::exists(bereit)) << "the child did not start printing:\n"
                                           << kind.readAll().toStdString();
        // A moment into the page.
        QThread::msleep(200);
        ASSERT_EQ(kind.state(), QProcess::Running);
        ASSERT_EQ(::kill(pid_t(kind.processId()), f.signal), 0);
        t.restart();
        while (!QFile::exists(ende) && kind.state() == QProcess::Running &&
               t.elapsed() < 2 * kMalsekunden * 1000)
            kind.waitForFinished(5);
        const qint64 dauer = t.elapsed();
        const bool zurueck = QFile::exists(ende);
        if (kind.state() == QProcess::Running && !kind.waitForFinished(30000)) {
            kind.kill();
            kind.waitForFinished(5000);
        }
        const std::string ausgabe = kind.readAll().toStdString();
        ::testing::Test::RecordProperty(std::string("ms_to_end_after_") + f.name, int(dauer));
        std::printf("[ %s ] the print ended %lld ms after the signal (%s)\n", f.name, (long long)dauer,
                    zurueck ? "the command returned" : "the program ended");
        EXPECT_LT(dauer, (kMalsekunden - 5) * 1000)
            << "the print ran on after the signal, as if nothing had come";
        EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << "the signal killed the program:\n" << ausgabe;
        if (zurueck) {
            EXPECT_EQ(kind.exitCode(), 0) << ausgabe;
        }
        if (f.vorhanden) {
            EXPECT_EQ(inhalt(ziel), vorher) << "the good PDF was changed";
        } else
            EXPECT_FALSE(QFile::exists(ziel)) << "a PDF of the ended print was left";
        EXPECT_EQ(dateienin(zielordner), dateien) << "files left beside the target";
    }
}

// --- A CUPS queue --------------------------------------------------------------------

namespace
{

class CupsDruckpruefung : public Druckpruefung
{
  protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QUOR_CUPS_TEST"))
            GTEST_SKIP() << "no private print server (tests/scripts/cupsdruck.sh sets one up)";
        starten();
    }
    static void warteschlange(const QString& name)
    {
        platform::PrinterSetup p;
        p.printerName = name;
        druckerdevnames() = p;
    }
};

} // namespace

TEST_F(CupsDruckpruefung, AQueueThatRefusesJobsMakesThePrintFailInTheOpen)
{
    const QString queue = QStringLiteral("QuorAbweisend");
    for (const int befehl : {kDrucken, kAusgabe}) {
        SCOPED_TRACE(befehl);
        warteschlange(queue);
        if (befehl == kAusgabe)
            builderknopf(QStringLiteral("&Drucker"));
        Druckansicht a;
        druckdialog([&a](platform::TemplateDialog& d, const Druckansicht& x) {
            a = x;
            ok(d, x);
        });
        QStringList meldungen;
        meldung(meldungen);
        meldung(meldungen);
        befehlausfuehren(befehl);
        const int offen = platform::pendingResponders();
        platform::clearResponders();
        EXPECT_TRUE(a.texte.contains(QStringLiteral("Ausgabegerät: ") + queue))
            << s(a.texte.join(QLatin1Char('|')));
        EXPECT_EQ(offen, 1) << "messages: " << s(meldungen.join(QLatin1Char('\n')));
        ASSERT_FALSE(meldungen.isEmpty()) << "the print was swallowed without a word";
        const QString anfang = QStringLiteral("Fehler: Der Druck ist fehlgeschlagen !");
        EXPECT_TRUE(meldungen[0].startsWith(anfang)) << s(meldungen[0]);
        // The printer's reason follows.
        EXPECT_GT(meldungen[0].size(), anfang.size() + 5) << s(meldungen[0]);
        EXPECT_TRUE(platform::printSystemJobTitles(queue).isEmpty());
        EXPECT_EQ(plotgeraet, 0);
    }
}

TEST_F(CupsDruckpruefung, CopiesAreOfferedForALocalQueueKeptAndSentWithTheJob)
{
    const QString queue = QStringLiteral("QuorTest");
    warteschlange(queue);
    const qsizetype jobs = platform::printSystemJobTitles(queue).size();
    QString art;
    bool getippt = false;
    druckdialog([&](platform::TemplateDialog& d, const Druckansicht& a) {
        const std::vector<int> ids = imrahmen(QStringLiteral("Anzahl Kopien"));
        EXPECT_FALSE(ids.empty()) << "no frame \"Anzahl Kopien\" with anything in it";
        int edit = 0;
        for (int id : ids)
            if (d.type(id) == platform::DialogControlType::Edit)
                edit = id;
            else if (d.type(id) == platform::DialogControlType::Text)
                art += QStringLiteral("text \"%1\" ").arg(d.text(id));
        if (edit != 0)
            getippt = d.typeText(edit, QStringLiteral("3")) && d.text(edit).trimmed() == QStringLiteral("3");
        ok(d, a);
    });
    befehlausfuehren(kDrucken);
    EXPECT_TRUE(getippt) << "no copies edit under \"Anzahl Kopien\": " << s(art);
    const QStringList titel = platform::printSystemJobTitles(queue);
    ASSERT_EQ(titel.size(), jobs + 1);
    if (const auto kopien = cupsauftragskopien(queue)) {
        ASSERT_FALSE(kopien->empty());
        EXPECT_EQ(kopien->back(), 3);
    }
    ASSERT_TRUE(druckerdevnames().has_value());
    EXPECT_EQ(druckerdevnames()->copies, 3);
    // The next print offers them again, also after another paper was
    // chosen in "Drucker einstellen", and its job has them too.
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
        if (r.kind != platform::ModalKind::PrinterDialog)
            return 0;
        auto* p = static_cast<platform::PrinterSetup*>(r.object);
        p->paperWidthMm = 297;
        p->paperHeightMm = 420;
        return 1;
    });
    befehlausfuehren(kDruckereinstellen);
    ASSERT_TRUE(druckerdevnames().has_value());
    EXPECT_EQ(druckerdevnames()->copies, 3) << "the set-up lost the copies";
    QString wieder;
    druckdialog([&](platform::TemplateDialog& d, const Druckansicht& a) {
        for (int id : imrahmen(QStringLiteral("Anzahl Kopien")))
            if (d.type(id) == platform::DialogControlType::Edit)
                wieder = d.text(id).trimmed();
        ok(d, a);
    });
    befehlausfuehren(kDrucken);
    EXPECT_EQ(wieder, QStringLiteral("3"));
    ASSERT_EQ(platform::printSystemJobTitles(queue).size(), jobs + 2);
    if (const auto kopien = cupsauftragskopien(queue)) {
        ASSERT_FALSE(kopien->empty());
        EXPECT_EQ(kopien->back(), 3);
    }
}

TEST_F(CupsDruckpruefung, TheSetUpOfAQueueIsAPageSetUpFormKeepingThePaper)
{
    const QString queue = QStringLiteral("QuorTest");
    warteschlange(queue);
    const QStringList texte = gezeigterdialog([] { befehlausfuehren(kDruckereinstellen); });
    ASSERT_FALSE(texte.isEmpty()) << "no form was shown";
    const QString alle = texte.join(QLatin1Char('|'));
    EXPECT_TRUE(texte.contains(QStringLiteral("Übernehmen"))) << s(alle);
    for (const QString& t : texte)
        EXPECT_FALSE(druckwort(t)) << s(t) << " in " << s(alle);
    // A paper chosen for the queue: the print dialog shows its area, and
    // the document the queue takes is on that paper.
    struct Fall {
        const char* name;
        double breite, hoehe;
    };
    for (const Fall f : {Fall{"A3", 297, 420}, Fall{"Letter", 215.9, 279.4}}) {
        SCOPED_TRACE(f.name);
        platform::queueResponder([f](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
            if (r.kind != platform::ModalKind::PrinterDialog)
                return 0;
            auto* p = static_cast<platform::PrinterSetup*>(r.object);
            p->paperWidthMm = f.breite;
            p->paperHeightMm = f.hoehe;
            return 1;
        });
        befehlausfuehren(kDruckereinstellen);
        ASSERT_TRUE(druckerdevnames().has_value());
        EXPECT_EQ(druckerdevnames()->printerName, queue);
        EXPECT_NEAR(druckerdevnames()->paperWidthMm, f.breite, 0.1);
        EXPECT_NEAR(druckerdevnames()->paperHeightMm, f.hoehe, 0.1);
        const qsizetype jobs = platform::printSystemJobTitles(queue).size();
        const Druckansicht a = drucken();
        // The printable area lies within the paper, a few mm from its edges.
        EXPECT_LE(a.geraetx, f.breite) << s(a.texte.join(QLatin1Char('|')));
        EXPECT_GT(a.geraetx, f.breite - 20) << s(a.texte.join(QLatin1Char('|')));
        EXPECT_LE(a.geraety, f.hoehe) << s(a.texte.join(QLatin1Char('|')));
        EXPECT_GT(a.geraety, f.hoehe - 20) << s(a.texte.join(QLatin1Char('|')));
        ASSERT_EQ(platform::printSystemJobTitles(queue).size(), jobs + 1);
        // The paused queue keeps the document in the server's spool folder
        // (tests/scripts/cupsdruck.sh puts it beside the server's socket).
        const QDir spool(
            QFileInfo(qEnvironmentVariable("CUPS_SERVER")).dir().filePath(QStringLiteral("spool")));
        const QFileInfoList dokumente = spool.entryInfoList({QStringLiteral("d*")}, QDir::Files, QDir::Time);
        if (dokumente.isEmpty() || !werkzeug("pdfinfo")) {
            std::printf("[ %s ] the document the queue took cannot be looked at\n", f.name);
            continue;
        }
        const std::vector<QSizeF> seiten = pdfseiten(dokumente.first().filePath());
        ASSERT_FALSE(seiten.empty()) << "not a PDF: " << s(dokumente.first().filePath());
        const double kurz = std::min(f.breite, f.hoehe) / 25.4 * 72,
                     lang = std::max(f.breite, f.hoehe) / 25.4 * 72;
        for (const QSizeF& g : seiten) {
            EXPECT_NEAR(std::min(g.width(), g.height()), kurz, 2.0);
            EXPECT_NEAR(std::max(g.width(), g.height()), lang, 2.0);
        }
    }
}
