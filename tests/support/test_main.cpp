// Test main: Qt's offscreen platform, the modal runner in test mode (a modal
// run without a queued responder fails the test), fixed screen metrics and a
// private configuration folder.
#include "platform/modal.h"
#include "platform/testsupport.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{

/// gtest has chosen this process's share of the tests by the time the
/// program starts; the test programs that tests start as children (to print
/// until a signal, say) run the one test they name, so they must not take
/// a share of their own.
class ShardsNotInherited : public ::testing::EmptyTestEventListener
{
    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
    }
};

/// The shipped files a test might write over by mistake (the demo a walk
/// saves, a settings file): their names and contents, folder by folder.
QByteArray ausgelieferte()
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char* ordner : {"/examples", "/data"}) {
        QDirIterator it(QStringLiteral(QUOR_SOURCE_DIR) + QLatin1String(ordner), QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList namen;
        while (it.hasNext())
            namen << it.next();
        namen.sort();
        for (const QString& name : namen) {
            QFile f(name);
            h.addData(name.toUtf8());
            if (f.open(QIODevice::ReadOnly))
                h.addData(f.readAll());
        }
    }
    return h.result();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShardsNotInherited);
    platform::initTestEnvironment(argc, argv);
    platform::setModalFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    const QByteArray vorher = ausgelieferte();
    int result = RUN_ALL_TESTS();
    platform::closeTestEnvironment();
    if (ausgelieferte() != vorher) {
        std::fprintf(stderr, "a test changed the shipped files in examples/ or data/\n");
        result = 1;
    }
    return result;
}
