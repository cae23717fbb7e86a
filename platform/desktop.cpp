/*
 * Checks a path or address, then passes it as a URL to one shared function. That function hands it
 * to the desktop or, in test mode, appends it to a list and starts nothing. The list and the
 * no-opener flag are shared by the whole process and last until reset.
 */
#include "platform/desktop.h"

#include "platform/modal.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform
{
namespace
{

QStringList& requests()
{
    static QStringList list;
    return list;
}

bool g_noOpener = false;

bool open(const QUrl& url, const QString& record)
{
    if (testMode()) {
        requests() << record;
        return !g_noOpener;
    }
    // Qt hands the URL to the desktop's opener as a single argument.
    return QDesktopServices::openUrl(url);
}

} // namespace

bool openLocalFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return false;
    return open(QUrl::fromLocalFile(info.absoluteFilePath()),
                QStringLiteral("file:") + info.absoluteFilePath());
}

bool openWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) ||
        url.host().isEmpty())
        return false;
    return open(url, url.toString());
}

QStringList desktopRequests() { return requests(); }
void clearDesktopRequests() { requests().clear(); }
void setNoDesktopOpenerForTests(bool missing) { g_noOpener = missing; }

} // namespace platform
