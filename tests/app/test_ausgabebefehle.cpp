// The dispatcher's printing and output rows: printing the sheet (199)
// replays the scene paint on the printer over the whole sheet's width, and
// the sheet format (318) marks the document changed.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/mehrfachdruck.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/ausgabe.h"
#include "graphics/blattformat.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/gezeigterdialog.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace
{

class Ausgabebefehle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        for (int id : {109, 110, 199, 318})
            gesichert.emplace_back(id, befehlersetzen(id, {}));
        ausgabebefehleeintragen([this](const QString&, bool) {
            ++gemalt;
            geraete.push_back(plotgeraet);
        });
        blattformatstartwerte();
        blatthoehe = 297;
        blattfaktor = 1;
        blattrandlinks = 25;
        blattrandrechts = blattrandoben = blattrandunten = 8;
        rechterrand = 38.7;
        massstabx = 100;
        laengeneinheit = 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        for (auto& [id, op] : gesichert)
            befehlersetzen(id, op);
        druckerdevnames().reset();
    }
    std::vector<std::pair<int, std::function<void()>>> gesichert;
    int gemalt = 0;
    std::vector<int> geraete;
};

} // namespace

TEST_F(Ausgabebefehle, PrintCommandPrintsTheSheetAndTheFormatCommandChangesIt)
{
    EXPECT_DOUBLE_EQ(ganzeblattbreite(), 420);
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    platform::PrinterSetup s;
    s.pdfFile = ordner + QStringLiteral("/blatt.pdf");
    s.resolution = 150;
    druckerdevnames() = s;
    builderknopf(QStringLiteral("&OK        "));
    befehlausfuehren(199);
    EXPECT_TRUE(QFile::exists(s.pdfFile));
    EXPECT_EQ(gemalt, 1) << "420 x 297 mm over pages of 200 x 287 mm, 3 across and 2 down, are drawn by one "
                            "drawing of the sheet";
    EXPECT_EQ(geraete, std::vector<int>(1, 10));
    EXPECT_EQ(plotgeraet, 0);

    datengesichert = true;
    platform::queueResponder([](platform::ModalRequest& r) {
        auto* w = static_cast<platform::TemplateDialog*>(r.object);
        w->click(100 + buildersteuerung(QStringLiteral(" A0-Höhe")));
        w->click(100 + buildersteuerung(QStringLiteral("&OK      ")));
        return 0;
    });
    befehlausfuehren(318);
    EXPECT_DOUBLE_EQ(blatthoehe, 841);
    EXPECT_FALSE(datengesichert);
}

TEST_F(Ausgabebefehle, WithoutAPrinterThePrintGoesToAPdfFileChosenInTheFileDialog)
{
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    const QString altmuster = kzqdateimuster, altname = dokumentname, altausgabe = ausgabemuster;
    kzqdateimuster = ordner + QStringLiteral("/*.kzq");
    pdfdruckmuster.clear();
    ausgabemuster = arbeitsverzeichnis + QStringLiteral("*.cad");
    dokumentname = ordner + QStringLiteral("/Bohrungen.kzq");
    // Through "Ausgabe / Drucker" and through "Datei / Drucken", each asking
    // for the file (the document's folder and name proposed).
    struct Fall {
        int befehl;
        const char* datei;
    };
    for (const Fall& f : {Fall{110, "/ausgabe.pdf"}, Fall{199, "/druck.pdf"}}) {
        druckerdevnames().reset();
        gemalt = 0;
        if (f.befehl == 110)
            builderknopf(QStringLiteral("&Drucker          "));
        const QString datei = ordner + QString::fromLatin1(f.datei);
        QString vorschlag, startordner;
        platform::queueResponder([&](platform::ModalRequest& m) {
            EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
            auto* r = static_cast<platform::FileDialogRequest*>(m.object);
            vorschlag = r->fileText;
            startordner = r->directory;
            r->selectedFiles = {datei};
            return 1;
        });
        builderknopf(QStringLiteral("&OK        "));
        befehlausfuehren(f.befehl);
        EXPECT_EQ(vorschlag, QStringLiteral("Bohrungen.pdf")) << f.befehl;
        EXPECT_EQ(QDir::cleanPath(startordner), ordner) << f.befehl;
        EXPECT_GT(gemalt, 0) << f.befehl;
        ASSERT_TRUE(QFile::exists(datei)) << f.befehl;
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {datei});
        if (!p.waitForFinished(60000) || p.error() == QProcess::FailedToStart)
            continue; // pdfinfo not installed
        EXPECT_EQ(p.exitCode(), 0) << f.befehl;
        EXPECT_TRUE(p.readAllStandardOutput().contains("Pages:")) << f.befehl;
    }
    // Cancelling the file dialog ends the print without a file or a message.
    druckerdevnames().reset();
    gemalt = 0;
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    befehlausfuehren(199);
    EXPECT_EQ(gemalt, 0);
    kzqdateimuster = altmuster;
    dokumentname = altname;
    ausgabemuster = altausgabe;
    pdfdruckmuster.clear();
}

TEST_F(Ausgabebefehle, DxfTargetWritesThroughTheDxfWriter)
{
    // With the DXF writer registered the output dialog offers the target;
    // its settings dialog and the save dialog lead to a DXF file that an
    // independent reader accepts.
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    const QString datei = ordner + QStringLiteral("/blatt.dxf");
    platform::queueResponder([](platform::ModalRequest& r) {
        auto* w = static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_NE(buildersteuerung(QStringLiteral("&DXF-Datei        ")), 0);
        w->click(100 + buildersteuerung(QStringLiteral("&DXF-Datei        ")));
        return 0;
    });
    builderknopf(QStringLiteral("&OK      ")); // the DXF settings
    platform::queueResponder([datei](platform::ModalRequest& m) {
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = {datei};
        return 1;
    });
    befehlausfuehren(110);
    EXPECT_EQ(gemalt, 1);
    EXPECT_EQ(geraete, std::vector<int>{2});
    EXPECT_EQ(plotgeraet, 0);
    ASSERT_TRUE(QFile::exists(datei));
    if (QFile::exists(QStringLiteral("/usr/bin/python3"))) {
        QProcess p;
        p.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, ezdxf; ezdxf.readfile(sys.argv[1])"), datei});
        ASSERT_TRUE(p.waitForFinished(60000));
        if (p.exitCode() != 0 && p.readAllStandardError().contains("No module named"))
            GTEST_SKIP() << "ezdxf is not installed";
        EXPECT_EQ(p.exitCode(), 0);
    }
}

TEST_F(Ausgabebefehle, WrittenFilesFollowTheUmask)
{
    // A printed PDF was left with mode 0600, the mode of the private
    // temporary file it was written to. Every file the output writes gets
    // what the user's umask leaves of rw-rw-rw-, as a plain create would, and
    // a file it replaces keeps its own permissions.
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    // "Ausgabe / Drucker" without a printer: the PDF file chosen in the file dialog.
    auto pdf = [](const QString& datei) {
        druckerdevnames().reset();
        builderknopf(QStringLiteral("&Drucker          "));
        platform::queueResponder([datei](platform::ModalRequest& m) {
            static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = {datei};
            return 1;
        });
        builderknopf(QStringLiteral("&OK        "));
        befehlausfuehren(110);
    };
    auto dxf = [](const QString& datei) {
        platform::queueResponder([](platform::ModalRequest& r) {
            static_cast<platform::TemplateDialog*>(r.object)->click(
                100 + buildersteuerung(QStringLiteral("&DXF-Datei        ")));
            return 0;
        });
        builderknopf(QStringLiteral("&OK      "));
        platform::queueResponder([datei](platform::ModalRequest& m) {
            static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = {datei};
            return 1;
        });
        befehlausfuehren(110);
    };
    struct Fall {
        const char* name;
        std::function<void(const QString&)> schreiben;
        mode_t umask;
        int vorher; ///< mode of the file that is there before, -1 none
        mode_t erwartet;
    };
    const Fall faelle[] = {
        {"pdf-022.pdf", pdf, 022, -1, 0644},       {"pdf-002.pdf", pdf, 002, -1, 0664},
        {"pdf-ersetzt.pdf", pdf, 022, 0640, 0640}, {"dxf-022.dxf", dxf, 022, -1, 0644},
        {"dxf-002.dxf", dxf, 002, -1, 0664},
    };
    const mode_t alt = ::umask(022);
    for (const Fall& f : faelle) {
        const QString datei = ordner + QLatin1Char('/') + QLatin1String(f.name);
        const QByteArray pfad = QFile::encodeName(datei);
        if (f.vorher >= 0) {
            QFile vorhanden(datei);
            ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
            vorhanden.close();
            ASSERT_EQ(::chmod(pfad.constData(), mode_t(f.vorher)), 0);
        }
        ::umask(f.umask);
        f.schreiben(datei);
        ::umask(022);
        struct stat st {
        };
        ASSERT_EQ(::stat(pfad.constData(), &st), 0) << f.name << " was not written";
        EXPECT_EQ(st.st_mode & 07777, f.erwartet) << f.name << ": mode " << std::oct << (st.st_mode & 07777);
    }
    ::umask(alt);
}

TEST_F(Ausgabebefehle, EveryWayToThePrinterSetUpOpensTheSetUpForm)
{
    // The printer set-up command, the print dialog's "Drucker einstellen /
    // wechseln" and the multi-file list's "D&rucker" all open the form that
    // sets the printer up: its accept button says so, and it asks for no
    // pages, since nothing is printed from it.
    const QString ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
    allesdruckenanlegen();
    datengesichert = true;
    const auto abbruch = [] { builderknopf(QStringLiteral("&Abbruch")); };
    const struct {
        const char* weg;
        std::function<void()> befehl, danach;
    } wege[] = {
        {"command 109", [] { befehlausfuehren(109); }, {}},
        {"print dialog",
         [] {
             builderknopf(QStringLiteral("Drucker einstellen / wechseln"));
             befehlausfuehren(199);
         },
         abbruch},
        {"multi-file list",
         [] {
             builderknopf(QStringLiteral("D&rucker"));
             befehlausfuehren(111);
         },
         abbruch},
    };
    for (const auto& w : wege) {
        SCOPED_TRACE(w.weg);
        platform::PrinterSetup s;
        s.pdfFile = ordner + QStringLiteral("druck.pdf");
        druckerdevnames() = s;
        const QStringList texte = gezeigterdialog(w.befehl, w.danach);
        ASSERT_FALSE(texte.isEmpty()) << "no dialog was shown";
        EXPECT_TRUE(texte.contains(QStringLiteral("Übernehmen")))
            << texte.join(QLatin1Char('|')).toStdString();
        for (const QString& t : texte) {
            const QString ohne = QString(t).remove(QLatin1Char('&'));
            EXPECT_NE(ohne, QStringLiteral("Drucken")) << texte.join(QLatin1Char('|')).toStdString();
            EXPECT_NE(ohne, QStringLiteral("Print")) << texte.join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(ohne.contains(QStringLiteral("Seiten"))) << t.toStdString();
            EXPECT_FALSE(ohne.contains(QStringLiteral("Pages"))) << t.toStdString();
        }
        EXPECT_EQ(platform::pendingResponders(), 0);
        // Cancelled: the kept choice is as it was.
        ASSERT_TRUE(druckerdevnames().has_value());
        EXPECT_EQ(druckerdevnames()->pdfFile, s.pdfFile);
    }
    allesdruckenfreigeben();
}
