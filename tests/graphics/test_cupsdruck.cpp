// Printing through a real print system (CUPS), as a user with a printer
// does. tests/scripts/cupsdruck.sh runs these tests against a private print
// server with two queues: "QuorTest", paused (it takes jobs and keeps
// them), and "QuorAbweisend", which refuses jobs. Elsewhere they are
// skipped.
//
// What went wrong: a queue that refused the job swallowed the print without
// a word; the paper chosen in the set-up was dropped for A4; a queue without
// a location offered no copies; an aborted job could still reach the queue.
#include "ausgabetest.h"

#include "graphics/drucken.h"
#include "platform/folders.h"
#include "platform/modeless.h"
#include "platform/printer.h"
#include "platform/testsupport.h"
#include "tests/support/cupsserver.h"

#include <QDir>
#include <QFileInfo>

using namespace ausgabetest;

namespace
{

class Cupsdruck : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QUOR_CUPS_TEST"))
            GTEST_SKIP() << "no private print server (tests/scripts/cupsdruck.sh sets one up)";
        einrichten();
    }
    void einrichten()
    {
        kernelstartwerte();
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
        dateidialogaktiv = false;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        druckerdevnames().reset();
        ausgabegeraet = 0;
    }

    static platform::PrinterSetup warteschlange(const QString& name)
    {
        platform::PrinterSetup s;
        s.printerName = name;
        return s;
    }

    /// What pdfinfo says of the one document the server spooled besides
    /// `vorher` (empty, and a failure, when there is not exactly one);
    /// nothing when pdfinfo is missing.
    static std::optional<QByteArray> neuesdokument(const QDir& spool, const QStringList& vorher)
    {
        QStringList neu = spool.entryList({QStringLiteral("d*")}, QDir::Files);
        for (const QString& n : vorher)
            neu.removeAll(n);
        if (neu.size() != 1) {
            ADD_FAILURE() << neu.size() << " new documents in " << spool.absolutePath().toStdString();
            return QByteArray();
        }
        return werkzeug(QStringLiteral("pdfinfo"), {spool.filePath(neu[0])});
    }

    Ausgabeergebnis drucken(Testszene& szene)
    {
        int geraet = 0;
        return druckegraphik([&](const QString& n, bool f) { szene(n, f); }, geraet, QString(), szene.breite,
                             szene.hoehe, QStringLiteral("cupstest.kzq"), false);
    }
};

QString ok() { return QStringLiteral("&OK        "); }

} // namespace

TEST_F(Cupsdruck, AQueueThatRefusesJobsIsReportedAndNothingCountsAsPrinted)
{
    druckerdevnames() = warteschlange(QStringLiteral("QuorAbweisend"));
    Testszene szene;
    szene.breite = 150;
    antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
    QStringList meldungen;
    meldungerwarten(meldungen);
    EXPECT_EQ(drucken(szene), Ausgabeergebnis::Fehler);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Fehler: Der Druck ist fehlgeschlagen !")))
        << meldungen[0].toStdString();
    // The print system's reason follows.
    EXPECT_GT(meldungen[0].size(), QStringLiteral("Fehler: Der Druck ist fehlgeschlagen ! ").size() + 5)
        << meldungen[0].toStdString();
    EXPECT_TRUE(platform::printSystemJobTitles(QStringLiteral("QuorAbweisend")).isEmpty());
}

TEST_F(Cupsdruck, AnAcceptedJobReachesTheQueueWholeAndAnAbortedOneNot)
{
    druckerdevnames() = warteschlange(QStringLiteral("QuorTest"));
    const int vorher = int(platform::printSystemJobTitles(QStringLiteral("QuorTest")).size());
    Testszene szene;
    szene.breite = 401; // three pages
    antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
    ASSERT_EQ(drucken(szene), Ausgabeergebnis::Fertig);
    QStringList titel = platform::printSystemJobTitles(QStringLiteral("QuorTest"));
    ASSERT_EQ(titel.size(), vorher + 1);
    EXPECT_EQ(titel.back(), QStringLiteral("cupstest.kzq"));

    // Aborted while the sheet is drawn for its pages: no job.
    szene.gemalt = 0;
    szene.waehrend = [](int n) {
        if (n == 1)
            abbruchfenster->dialog().click(100);
    };
    antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
    EXPECT_EQ(drucken(szene), Ausgabeergebnis::Abgebrochen);
    EXPECT_EQ(platform::printSystemJobTitles(QStringLiteral("QuorTest")).size(), vorher + 1);
    // No spool file is left behind.
    EXPECT_TRUE(QDir(platform::privateTempFolder()).entryList({QStringLiteral("druck.*")}, QDir::Files).isEmpty());
}

TEST_F(Cupsdruck, ThePaperChosenIsUsedAndAQueueWithoutLocationOffersCopies)
{
    platform::PrinterSetup a3 = warteschlange(QStringLiteral("QuorTest"));
    a3.paperWidthMm = 297;
    a3.paperHeightMm = 420;
    ASSERT_TRUE(a3.portName.isEmpty());
    platform::PrintJob job(a3);
    ASSERT_TRUE(job.isValid());
    // A3 less the printer's borders, not A4.
    EXPECT_GT(job.mmWidth(), 280);
    EXPECT_GT(job.mmHeight(), 400);

    druckerdevnames() = a3;
    Testszene szene;
    antworten([](platform::TemplateDialog& w) {
        // The copies are an edit, not a fixed "1".
        EXPECT_TRUE(zeigt(QStringLiteral("   1")));
        EXPECT_FALSE(zeigt(QStringLiteral("1")));
        klicken(w, QStringLiteral("&Abbruch   "));
    });
    QStringList meldungen;
    meldungerwarten(meldungen);
    EXPECT_EQ(drucken(szene), Ausgabeergebnis::Abgebrochen);
    EXPECT_EQ(maxkopien, kMaxKopien);
}

TEST_F(Cupsdruck, LetterAndTheCopiesChosenForTheQueueAreThoseOfTheJobItTakes)
{
    platform::PrinterSetup letter = warteschlange(QStringLiteral("QuorTest"));
    letter.paperWidthMm = 215.9;
    letter.paperHeightMm = 279.4;
    {
        platform::PrintJob job(letter);
        ASSERT_TRUE(job.isValid());
        // Letter less the printer's borders: wider and shorter than A4.
        EXPECT_GT(job.mmWidth(), 205);
        EXPECT_LE(job.mmWidth(), 216);
        EXPECT_LT(job.mmHeight(), 280);
        EXPECT_GT(job.mmHeight(), 260);
    }

    // The job as the print system keeps it (the paused queue holds its
    // document in the server's spool folder, beside its socket).
    const QDir spool(QFileInfo(qEnvironmentVariable("CUPS_SERVER")).absolutePath() +
                     QStringLiteral("/spool"));
    const QStringList vorher = spool.entryList({QStringLiteral("d*")}, QDir::Files);
    druckerdevnames() = letter;
    Testszene szene;
    szene.breite = 150;
    szene.hoehe = 100;
    // Three copies, typed into the copies edit (the last edit before "&OK").
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(w.typeText(100 + nummer(ok()) - 1, QStringLiteral("3")));
        klicken(w, ok());
    });
    ASSERT_EQ(drucken(szene), Ausgabeergebnis::Fertig);
    if (const auto kopien = cupsauftragskopien(QStringLiteral("QuorTest"))) {
        ASSERT_FALSE(kopien->empty());
        EXPECT_EQ(kopien->back(), 3) << "the job does not ask for the copies";
    }
    const auto info = neuesdokument(spool, vorher);
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_TRUE(info->contains("612 x 792 pts")) << info->constData();
}

TEST_F(Cupsdruck, A3KeepsItsSizeWhenTheCopiesChangeAndThePaperIsTurned)
{
    // Both remake the printer: neither may fall back to A4.
    platform::PrinterSetup a3 = warteschlange(QStringLiteral("QuorTest"));
    a3.paperWidthMm = 297;
    a3.paperHeightMm = 420;
    druckerdevnames() = a3;
    const QDir spool(QFileInfo(qEnvironmentVariable("CUPS_SERVER")).absolutePath() +
                     QStringLiteral("/spool"));
    const QStringList vorher = spool.entryList({QStringLiteral("d*")}, QDir::Files);
    Testszene szene;
    szene.breite = 150;
    szene.hoehe = 100;
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(w.typeText(100 + nummer(ok()) - 1, QStringLiteral("2")));
        klicken(w, QStringLiteral("Hoch&format "));
    });
    antworten([](platform::TemplateDialog& w) {
        EXPECT_TRUE(zeigt(QStringLiteral("Quer&format ")));
        klicken(w, ok());
    });
    ASSERT_EQ(drucken(szene), Ausgabeergebnis::Fertig);
    EXPECT_DOUBLE_EQ(druckerdevnames()->paperWidthMm, 297);
    EXPECT_DOUBLE_EQ(druckerdevnames()->paperHeightMm, 420);
    EXPECT_EQ(druckerdevnames()->orientation, 2);
    if (const auto kopien = cupsauftragskopien(QStringLiteral("QuorTest"))) {
        ASSERT_FALSE(kopien->empty());
        EXPECT_EQ(kopien->back(), 2);
    }
    const auto info = neuesdokument(spool, vorher);
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    // A3 across, or A3 upright turned by the page's rotation.
    EXPECT_TRUE(info->contains("1191 x 842 pts") || info->contains("842 x 1191 pts")) << info->constData();
}

namespace
{

/// tests/scripts/cupsdruck.sh starts the private print server again for
/// these and names its process: the test ends the server while a job is
/// printed.
class CupsGestoppt : public Cupsdruck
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

TEST_F(CupsGestoppt, AServerThatStopsDuringTheSheetsPrintIsReported)
{
    druckerdevnames() = platform::PrinterSetup{QStringLiteral("QuorTest")};
    Testszene szene;
    szene.waehrend = [](int) { ASSERT_TRUE(cupsserverbeenden()); };
    antworten([](platform::TemplateDialog& w) { klicken(w, ok()); });
    QStringList meldungen;
    meldungerwarten(meldungen);
    int geraet = 0;
    EXPECT_EQ(druckegraphik([&](const QString& n, bool f) { szene(n, f); }, geraet, QString(), szene.breite,
                            szene.hoehe, QStringLiteral("cupstest.kzq"), false),
              Ausgabeergebnis::Fehler);
    EXPECT_EQ(szene.gemalt, 1);
    ASSERT_EQ(meldungen.size(), 1);
    const QString anfang = QStringLiteral("Fehler: Der Druck ist fehlgeschlagen !");
    EXPECT_TRUE(meldungen[0].startsWith(anfang)) << meldungen[0].toStdString();
    EXPECT_GT(meldungen[0].size(), anfang.size() + 5) << meldungen[0].toStdString();
    EXPECT_EQ(geraet, 0);
}
