// Ending a running print. A print used to go on to its end whatever came:
// a termination signal was heard only between pages, and the job was
// printed anyway. Now SIGTERM ends the print soon, leaves no PDF and no
// part file in the target's folder, and the program then ends as at the
// end of a session, keeping the unsaved work.
//
// The print runs in a fresh process of this test program (the child test
// below, which does nothing unless the parent starts it), so that the
// signal reaches a program as it reaches the real one.
#include "app/ausgabebefehle.h"
#include "app/autosave.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "graphics/zufall.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dokumentkorpus.h"

#include <QCoreApplication>
#include <QDir>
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
    s.resolution = 150;
    druckerdevnames() = s;
    druckzoom = 2.0;
    randomSeed = 0;
    builderknopf(QStringLiteral("&OK"));
    befehlausfuehren(199);
    // The document as the program holds it when the command has come back:
    // what the end of the session is to keep.
    QFile erwartet(ordner + QStringLiteral("/erwartet.kzq"));
    ASSERT_TRUE(erwartet.open(QIODevice::WriteOnly));
    erwartet.write(dokumentbytes());
    erwartet.close();
    QFile(ordner + QStringLiteral("/gedruckt")).open(QIODevice::WriteOnly);
    // As the main loop after the command: the signal's notice ends it.
    const int code = QCoreApplication::exec();
    std::fflush(nullptr);
    std::_Exit(code);
}

TEST(Druckabbruch, ASignalEndsARunningPrintLeavingNoFileAndKeepingTheUnsavedWork)
{
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(kKindVariable), ordner);
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=DruckabbruchKind.*")});
    ASSERT_TRUE(kind.waitForStarted());

    // The print has begun when its part file is there.
    const auto teildateien = [&] {
        return QDir(ordner).entryList({QStringLiteral(".druck.pdf.*")}, QDir::Files | QDir::Hidden);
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
    ASSERT_EQ(::kill(pid_t(kind.processId()), SIGTERM), 0);
    // Generous: the print ends within a second, a loaded test machine may
    // take longer to tear the process down.
    ASSERT_TRUE(kind.waitForFinished(60000)) << "the print went on after the signal";
    const qint64 dauer = ende.elapsed();
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kind.exitCode(), 128 + SIGTERM);
    std::printf("the print ended %lld ms after the signal\n", static_cast<long long>(dauer));
    EXPECT_LT(dauer, 30000);

    // The command came back, aborted: no PDF, no part file.
    ASSERT_TRUE(QFile::exists(ordner + QStringLiteral("/gedruckt"))) << "the print did not come back";
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/druck.pdf")));
    EXPECT_TRUE(teildateien().isEmpty());
    // The unsaved document was kept as at the end of a session.
    const QString behalten = ordner + QStringLiteral("/einstellungen/Autosave/");
    const QStringList dateien = QDir(behalten).entryList({QStringLiteral("*.kzq")}, QDir::Files);
    ASSERT_EQ(dateien.size(), 1) << behalten.toStdString();
    EXPECT_EQ(inhalt(behalten + dateien[0]), inhalt(ordner + QStringLiteral("/erwartet.kzq")));
}
