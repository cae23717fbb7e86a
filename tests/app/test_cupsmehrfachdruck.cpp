// The multi-file print (command 111) through a real print system (CUPS),
// as a user with a printer does: a list of documents, "&Drucken", the
// settings, and the job in the queue. tests/scripts/cupsdruck.sh runs these
// tests against a private print server with two queues: "QuorTest",
// paused (it takes jobs and keeps them), and "QuorAbweisend", which refuses
// jobs. Elsewhere they are skipped.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentregister.h"
#include "app/mehrfachdruck.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/abbruchdialog.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/drucken.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/cupsserver.h"
#include "tests/support/mehrfachdruckblaetter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

void dateienwaehlen(const QStringList& namen)
{
    platform::queueResponder([namen](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = namen;
        return 1;
    });
}

/// Every file in the folders a print may leave something in.
QStringList reste(const QString& ordner)
{
    QStringList r;
    for (const QString& o : {ordner, platform::privateTempFolder(), holetempverzeichnis()})
        for (const QString& n : QDir(o).entryList(QDir::Files | QDir::Hidden))
            r << o + QLatin1Char('/') + n;
    r.sort();
    return r;
}

class Cupsmehrfachdruck : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QUOR_CUPS_TEST"))
            GTEST_SKIP() << "no private print server (tests/scripts/cupsdruck.sh sets one up)";
        einrichten();
    }
    /// Two documents to print and a current one that has no file.
    void einrichten()
    {
        eingerichtet = true;
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        dateien = mehrfachdruckblaetter(ordner, {15.0, 38.7});
        ASSERT_EQ(dateien.size(), 2);
        allesdruckenanlegen();
    }
    void TearDown() override
    {
        if (!eingerichtet)
            return;
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        allesdruckenfreigeben();
        druckerdevnames().reset();
        dokumentregisterleeren();
        keindokument = true;
    }

    static void warteschlange(const QString& name)
    {
        platform::PrinterSetup s;
        s.printerName = name;
        druckerdevnames() = s;
    }

    /// The list gets the files; "&Drucken"; the settings are answered by
    /// `einstellen`; `danach` queues the answers to what follows.
    void drucken(const std::function<void(platform::TemplateDialog&)>& einstellen,
                 const std::function<void()>& danach = {})
    {
        builderknopf(QStringLiteral("&Hinzufügen    "));
        dateienwaehlen(dateien);
        builderknopf(QStringLiteral("&Drucken       "));
        platform::queueResponder([einstellen](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            einstellen(*static_cast<platform::TemplateDialog*>(r.object));
            return 0;
        });
        if (danach)
            danach();
        befehlausfuehren(111);
    }

    void dokumentzurueck()
    {
        EXPECT_DOUBLE_EQ(rechterrand, 55.5);
        EXPECT_EQ(dokumentname, ordner + QStringLiteral("Noname1.kzq"));
        EXPECT_TRUE(datengesichert);
        EXPECT_EQ(plotgeraet, 0);
    }

    QString ordner;
    QStringList dateien;
    bool eingerichtet = false;
};

void ok(platform::TemplateDialog& w)
{
    w.click(100 + buildersteuerungerwartet(QStringLiteral("&OK        ")));
}

} // namespace

TEST_F(Cupsmehrfachdruck, AQueueThatRefusesJobsIsReportedWithItsReasonAndTheDocumentComesBack)
{
    warteschlange(QStringLiteral("QuorAbweisend"));
    const QStringList vorher = reste(ordner);
    QStringList meldungen;
    drucken(ok, [&] {
        platform::queueResponder([&](platform::ModalRequest& r) {
            meldungen << r.title + QStringLiteral(": ") + r.text.trimmed();
            return 1;
        });
    });
    ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QLatin1Char('\n')).toStdString();
    const QString anfang = QStringLiteral("Fehler: Der Druck ist fehlgeschlagen !");
    EXPECT_TRUE(meldungen[0].startsWith(anfang)) << meldungen[0].toStdString();
    // The print system's reason follows.
    EXPECT_GT(meldungen[0].size(), anfang.size() + 5) << meldungen[0].toStdString();
    EXPECT_TRUE(platform::printSystemJobTitles(QStringLiteral("QuorAbweisend")).isEmpty());
    dokumentzurueck();
    EXPECT_EQ(reste(ordner), vorher);
}

TEST_F(Cupsmehrfachdruck, TheJobReachesTheQueueTitledAfterTheProgramAndTheFilesWithCopiesOffered)
{
    warteschlange(QStringLiteral("QuorTest"));
    const QStringList vorher = platform::printSystemJobTitles(QStringLiteral("QuorTest"));
    bool kopienfeld = false;
    drucken([&](platform::TemplateDialog& w) {
        // The queue has no location, yet it makes copies: the copies are an edit.
        const int kopien = buildersteuerungerwartet(QStringLiteral("Anzahl Kopien:"));
        kopienfeld = w.typeText(100 + kopien + 1, QStringLiteral("2"));
        ok(w);
    });
    EXPECT_TRUE(kopienfeld) << "the copies are not offered";
    // The job asks the printer for the two copies.
    if (const auto kopien = cupsauftragskopien(QStringLiteral("QuorTest"))) {
        ASSERT_FALSE(kopien->empty());
        EXPECT_EQ(kopien->back(), 2);
    }
    const QStringList titel = platform::printSystemJobTitles(QStringLiteral("QuorTest"));
    ASSERT_EQ(titel.size(), vorher.size() + 1);
    const QString t = titel.back();
    EXPECT_TRUE(t.endsWith(QStringLiteral(": blatt1.kzq, blatt2.kzq"))) << t.toStdString();
    EXPECT_FALSE(t.startsWith(QStringLiteral(": ")));
    EXPECT_FALSE(t.contains(QStringLiteral("MULTIPRINT"))) << t.toStdString();
    dokumentzurueck();
}

TEST_F(Cupsmehrfachdruck, AnAbortedRunLeavesNoJobAndNoFileBehind)
{
    warteschlange(QStringLiteral("QuorTest"));
    const qsizetype jobs = platform::printSystemJobTitles(QStringLiteral("QuorTest")).size();
    const QStringList vorher = reste(ordner);
    allesdrucken->hinzufuegen(dateien);
    // The button of the abort box is pressed while the first file is drawn.
    int gemalt = 0;
    const auto malen = [&](const QString& n, bool f) {
        ++gemalt;
        allesplotten(n, f);
        ASSERT_NE(abbruchdialog2, nullptr);
        ASSERT_NE(abbruchdialog2->gethwnd(), nullptr);
        abbruchdialog2->gethwnd()->dialog().click(kAbbruchKnopf);
    };
    builderknopf(QStringLiteral("&Drucken       "));
    builderknopf(QStringLiteral("&OK        "));
    int geraet = 0;
    allesdrucken->editmulti(malen, geraet, QStringLiteral("Quor"), dokumentname);
    EXPECT_EQ(gemalt, 1);
    EXPECT_EQ(platform::printSystemJobTitles(QStringLiteral("QuorTest")).size(), jobs);
    EXPECT_EQ(reste(ordner), vorher);
    EXPECT_EQ(geraet, 0);
    dokumentzurueck();
}

namespace
{

/// tests/scripts/cupsdruck.sh starts the private print server again for
/// these and names its process: the test ends the server while a job is
/// printed.
class CupsGestoppt : public Cupsmehrfachdruck
{
  protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QUOR_CUPSD_PID"))
            GTEST_SKIP() << "no private print server to stop (tests/scripts/cupsdruck.sh starts one)";
        einrichten();
    }
};

} // namespace

TEST_F(CupsGestoppt, AServerThatStopsDuringTheMultiFilePrintIsReported)
{
    warteschlange(QStringLiteral("QuorTest"));
    const QStringList vorher = reste(ordner);
    allesdrucken->hinzufuegen(dateien);
    int gemalt = 0;
    const auto malen = [&](const QString& n, bool f) {
        allesplotten(n, f);
        if (++gemalt == 1) {
            ASSERT_TRUE(cupsserverbeenden());
        }
    };
    builderknopf(QStringLiteral("&Drucken       "));
    builderknopf(QStringLiteral("&OK        "));
    QStringList meldungen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        meldungen << r.title + QStringLiteral(": ") + r.text.trimmed();
        return 1;
    });
    int geraet = 0;
    allesdrucken->editmulti(malen, geraet, QStringLiteral("Quor"), dokumentname);
    ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QLatin1Char('\n')).toStdString();
    const QString anfang = QStringLiteral("Fehler: Der Druck ist fehlgeschlagen !");
    EXPECT_TRUE(meldungen[0].startsWith(anfang)) << meldungen[0].toStdString();
    EXPECT_GT(meldungen[0].size(), anfang.size() + 5) << meldungen[0].toStdString();
    EXPECT_EQ(geraet, 0);
    EXPECT_EQ(reste(ordner), vorher);
    dokumentzurueck();
}
