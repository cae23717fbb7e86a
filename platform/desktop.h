#pragma once
// Opening files and web pages with the desktop's default programs. The path
// or address is handed over as one argument, never through a shell.
#include <QString>
#include <QStringList>

namespace platform
{

/// Opens a local file (a PDF manual, a local help page) with the program the
/// desktop associates with it. False when the file does not exist or no
/// program could be started.
bool openLocalFile(const QString& path);
/// Opens an http or https address in the default browser. Other schemes are
/// refused (false).
bool openWebAddress(const QString& address);

/// In test mode (platform::testMode) nothing is started: every request is
/// recorded here instead, as "file:<path>" or the web address.
QStringList desktopRequests();
void clearDesktopRequests();
/// In test mode: every request fails as if no program to open it were
/// installed (it is still recorded).
void setNoDesktopOpenerForTests(bool missing);

} // namespace platform
