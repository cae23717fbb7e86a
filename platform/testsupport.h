#pragma once
// Set-up of the test environment: Qt's offscreen platform, test mode of the
// modal runner, fixed screen metrics and private data folders.
#include <QString>

namespace platform {

/// Creates the application for a test program; call first in main().
void initTestEnvironment(int& argc, char** argv);
/// Frees it at the end of main().
void closeTestEnvironment();
/// A fresh private folder for one test's files (removed at exit).
QString newTestFolder();

} // namespace platform
