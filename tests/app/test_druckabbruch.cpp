// Ending a running print. A print used to go on to its end whatever came:
// a termination signal was heard only between pages, and the job was
// printed anyway. Now SIGTERM ends the print soon, leaves no PDF and no
// part file in the target's folder, and the program then ends as at the
// end of a session, keeping the unsaved work. So do SIGINT and SIGHUP, and
// so does each of them during the multi-file print (command 111).
//
// The print runs in a fresh process of this test program (the child test
// below, which does nothing unless the parent starts it), so that the
// signal reaches a program as it reaches the real one.
#include "app/ausgabebefehle.h"
#include "app/autosave.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/mehrfachdruck.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "graphics/zufall.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dokumentkorpus.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace
{

constexpr const char* kKindVariable = "QUOR_DRUCKABBRUCH_KIND";
/// The command the child prints with: 199 the sheet's print, 111 the multi-file print.
constexpr const char* kBefehlVariable = "QUOR_DRUCKABBRUCH_BEFEHL";
/// A print queue the child prints to instead of a PDF file.
constexpr const char* kWarteschlangeVariable = "QUOR_DRUCKABBRUCH_WARTESCHLANGE";

QByteArray inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The child: the maximal document, changed and not saved, printed to a PDF
// in the folder the parent names, at zoom 2.0 (many pages). When the print
// has returned, the event loop runs and the signal ends the program.
TEST(DruckabbruchKind, PrintsTheMaximalDocumentUntilASignalComes)
{
    const QString ordner = qEnvironmentVariable(kKindVariable);
    if (ordner.isEmpty())
        GTEST_SKIP() << "only started by Druckabbruch.*";
    platform::setConfigFolderForTests(ordner + QStringLiteral("/einstellungen/"));
    programmstarten({});
    ASSERT_TRUE(korpus::maximaldokument());
    keindokument = false;
    datengesichert = false;

    platform::PrinterSetup s;
    s.pdfFile = ordner + QStringLiteral("/druck.pdf");
    if (!qEnvironmentVariableIsEmpty(kWarteschlangeVariable)) {
        s.printerName = qEnvironmentVariable(kWarteschlangeVariable);
        s.pdfFile.clear();
    }
    s.resolution = 150;
    druckerdevnames() = s;
    druckzoom = 2.0;
    randomSeed = 0;
    if (qEnvironmentVariable(kBefehlVariable) == QStringLiteral("111")) {
        // The multi-file print asks for saved data: the document is saved
        // to a file, and the list holds that file a few times, each printed
        // at zoom 2.0.
        // The document as its file gives it back: the print loads it again
        // after the run, and the parent compares the two.
        const QByteArray einmal = dokumentbytes();
        ASSERT_EQ(dokumentauslesen(einmal, QStringLiteral("maximal.kzq"), false).ausgang,
                  Leseausgang::Gelesen);
        dokumentname = ordner + QStringLiteral("/maximal.kzq");
        QFile datei(dokumentname);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(dokumentbytes());
        datei.close();
        datengesichert = true;
        builderknopf(QStringLiteral("&Hinzufügen"));
        platform::queueResponder([](platform::ModalRequest& r) {
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList(5, dokumentname);
            return 1;
        });
        builderknopf(QStringLiteral("&Drucken"));
        platform::queueResponder([](platform::ModalRequest& r) {
            auto* w = static_cast<platform::TemplateDialog*>(r.object);
            const int zoomtext = buildersteuerung(QStringLiteral("Zoomfaktor:"));
            w->click(100 + buildersteuerungohneblanks(QStringLiteral("automatisch ein&passen")));
            w->typeText(100 + zoomtext + 1, QStringLiteral("2.000"));
            w->click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
            return 0;
        });
        befehlausfuehren(111);
    } else {
        builderknopf(QStringLiteral("&OK"));
        befehlausfuehren(199);
    }
    // The document as the program holds it when the command has come back:
    // what the end of the session is to keep.
    QFile erwartet(ordner + QStringLiteral("/erwartet.kzq"));
    ASSERT_TRUE(erwartet.open(QIODevice::WriteOnly));
    erwartet.write(dokumentbytes());
    erwartet.close();
    // When the command came back, for the parent's figure.
    QFile gedruckt(ordner + QStringLiteral("/gedruckt"));
    ASSERT_TRUE(gedruckt.open(QIODevice::WriteOnly));
    gedruckt.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
    gedruckt.close();
    // As the main loop after the command: the signal's notice ends it.
    const int code = QCoreApplication::exec();
    std::fflush(nullptr);
    std::_Exit(code);
}

namespace
{

/// Starts the child printing with command `befehl`, sends `signal` once
/// the print has begun, and checks what is left: no PDF, no part file,
/// and the unsaved work kept (`behalten`: whether there was any). With a
/// `warteschlange` the child prints to that print queue, the print has
/// begun when the job's spool file is in the child's temporary folders,
/// and the queue must not have got a job.
void signalwaehrenddesdrucks(int befehl, int signal, bool behalten, const QString& warteschlange = QString())
{
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    const QString temp = ordner + QStringLiteral("/temp");
    QDir().mkpath(temp);
    const qsizetype jobs = warteschlange.isEmpty() ? 0 : platform::printSystemJobTitles(warteschlange).size();
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(kKindVariable), ordner);
    umgebung.insert(QString::fromLatin1(kBefehlVariable), QString::number(befehl));
    if (!warteschlange.isEmpty()) {
        umgebung.insert(QString::fromLatin1(kWarteschlangeVariable), warteschlange);
        umgebung.insert(QStringLiteral("TMPDIR"), temp);
    }
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=DruckabbruchKind.*")});
    ASSERT_TRUE(kind.waitForStarted());

    // The print has begun when its part file is there.
    const auto teildateien = [&] {
        if (warteschlange.isEmpty())
            return QDir(ordner).entryList({QStringLiteral(".druck.pdf.*")}, QDir::Files | QDir::Hidden);
        QStringList spool;
        QDirIterator i(temp, {QStringLiteral("druck*")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
        while (i.hasNext())
            spool << i.next();
        return spool;
    };
    QElapsedTimer warten;
    warten.start();
    while (teildateien().isEmpty() && kind.state() == QProcess::Running && warten.elapsed() < 600000)
        QThread::msleep(10);
    ASSERT_FALSE(teildateien().isEmpty()) << "the print did not begin";
    QThread::msleep(300);
    ASSERT_EQ(kind.state(), QProcess::Running);

    QElapsedTimer ende;
    ende.start();
    const qint64 signalzeit = QDateTime::currentMSecsSinceEpoch();
    ASSERT_EQ(::kill(pid_t(kind.processId()), signal), 0);
    // Generous: the print ends within a second, but a test machine running
    // the sanitizers under the load of the other tests beside it has taken
    // 40 s to reach the next check and tear the process down. That the
    // print was ended rather than finished, the checks below tell.
    ASSERT_TRUE(kind.waitForFinished(120000)) << "the print went on after the signal";
    const qint64 dauer = ende.elapsed();
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kind.exitCode(), 128 + signal);
    std::printf("the program ended %lld ms after the signal\n", static_cast<long long>(dauer));
    EXPECT_LT(dauer, 90000);

    // The command came back, aborted: no PDF, no part file.
    ASSERT_TRUE(QFile::exists(ordner + QStringLiteral("/gedruckt"))) << "the print did not come back";
    std::printf(
        "the command came back %lld ms after the signal\n",
        static_cast<long long>(inhalt(ordner + QStringLiteral("/gedruckt")).toLongLong() - signalzeit));
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/druck.pdf")));
    EXPECT_TRUE(teildateien().isEmpty()) << teildateien().join(QLatin1Char(' ')).toStdString();
    if (!warteschlange.isEmpty()) {
        EXPECT_EQ(platform::printSystemJobTitles(warteschlange).size(), jobs) << "a job reached the queue";
    }
    // The unsaved document was kept as at the end of a session.
    const QString autosave = ordner + QStringLiteral("/einstellungen/Autosave/");
    const QStringList dateien = QDir(autosave).entryList({QStringLiteral("*.kzq")}, QDir::Files);
    if (!behalten) {
        // Saved work: nothing is kept, and the document's file is as saved.
        EXPECT_TRUE(dateien.isEmpty()) << dateien.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(inhalt(ordner + QStringLiteral("/maximal.kzq")),
                  inhalt(ordner + QStringLiteral("/erwartet.kzq")));
        return;
    }
    ASSERT_EQ(dateien.size(), 1) << autosave.toStdString();
    EXPECT_EQ(inhalt(autosave + dateien[0]), inhalt(ordner + QStringLiteral("/erwartet.kzq")));
}

struct Fall {
    int befehl;
    int signal;
};

class Signaldruck : public ::testing::TestWithParam<Fall>
{
};

} // namespace

TEST(Druckabbruch, ASignalEndsARunningPrintLeavingNoFileAndKeepingTheUnsavedWork)
{
    signalwaehrenddesdrucks(199, SIGTERM, true);
}

TEST_P(Signaldruck, EndsTheRunningPrintLeavingNoFile)
{
    const Fall f = GetParam();
    signalwaehrenddesdrucks(f.befehl, f.signal, f.befehl == 199);
}

TEST(CupsDruckabbruch, ASignalLeavesNoJobInTheQueueByEitherCommand)
{
    // tests/scripts/cupsdruck.sh runs this against its private print server.
    if (qEnvironmentVariableIsEmpty("QUOR_CUPS_TEST"))
        GTEST_SKIP() << "no private print server (tests/scripts/cupsdruck.sh sets one up)";
    for (const Fall f : {Fall{199, SIGTERM}, Fall{111, SIGHUP}}) {
        SCOPED_TRACE(f.befehl);
        signalwaehrenddesdrucks(f.befehl, f.signal, f.befehl == 199, QStringLiteral("QuorTest"));
    }
}

INSTANTIATE_TEST_SUITE_P(Druckabbruch, Signaldruck,
                         ::testing::Values(Fall{199, SIGINT}, Fall{199, SIGHUP}, Fall{111, SIGTERM},
                                           Fall{111, SIGINT}, Fall{111, SIGHUP}),
                         [](const ::testing::TestParamInfo<Fall>& i) {
                             const char* name = i.param.signal == SIGTERM  ? "Sigterm"
                                                : i.param.signal == SIGINT ? "Sigint"
                                                                           : "Sighup";
                             return std::string(i.param.befehl == 111 ? "Mehrfachdruck" : "Blattdruck") +
                                    name;
                         });
