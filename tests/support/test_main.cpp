// Test main: Qt's offscreen platform, the modal runner in test mode (a modal
// run without a queued responder fails the test), fixed screen metrics and a
// private configuration folder.
#include "platform/modal.h"
#include "platform/testsupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    platform::initTestEnvironment(argc, argv);
    platform::setModalFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    const int result = RUN_ALL_TESTS();
    platform::closeTestEnvironment();
    return result;
}
