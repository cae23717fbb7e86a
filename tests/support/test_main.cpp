// Test main: Qt's offscreen platform, the modal runner in test mode (a modal
// run without a queued responder fails the test), fixed screen metrics and a
// private configuration folder.
#include "platform/modal.h"
#include "platform/testsupport.h"

#include <gtest/gtest.h>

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

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShardsNotInherited);
    platform::initTestEnvironment(argc, argv);
    platform::setModalFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    const int result = RUN_ALL_TESTS();
    platform::closeTestEnvironment();
    return result;
}
