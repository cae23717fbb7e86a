/*
 * Wraps the QClipboard of the running QGuiApplication in free functions; without such an
 * application, writes return false and reads come back empty. A write replaces what the clipboard
 * holds and then reads it back, and that comparison is the result the caller gets. Change notices
 * come through one connection to dataChanged, made when a listener is added, and fan out to the
 * listeners kept by number in a map.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <map>

namespace platform
{
namespace
{

bool g_writesFail = false;
std::map<int, std::function<void()>> g_listeners;
int g_nextListener = 1;
QMetaObject::Connection g_connection;

QClipboard* clipboard()
{
    // QGuiApplication::clipboard() needs a GUI application, so under a plain QCoreApplication, or
    // none at all, callers get null and must test for it.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

void notifyListeners()
{
    // A listener may remove itself (or others) while it runs.
    const auto copy = g_listeners;
    // The lookup by id skips a listener that an earlier one removed in this round: if 1 removes 2,
    // then 1 and 3 run. One added during the round waits for the next change.
    for (const auto& [id, listener] : copy)
        if (g_listeners.count(id))
            listener();
}

void ensureConnected()
{
    QClipboard* cb = clipboard();
    // A second connection would run every listener twice for each change.
    if (!cb || g_connection)
        return;
    g_connection = QObject::connect(cb, &QClipboard::dataChanged, cb, &notifyListeners);
}

} // namespace

bool clipboardSetText(const QString& text)
{
    QClipboard* cb = clipboard();
    if (!cb || g_writesFail)
        return false;
    cb->setText(text);
    // The X11 clipboard may refuse the ownership; read back what is there.
    return cb->text() == text;
}

bool clipboardHasText()
{
    QClipboard* cb = clipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    return data && data->hasText();
}

QString clipboardText()
{
    QClipboard* cb = clipboard();
    return cb ? cb->text() : QString();
}

bool clipboardSetBlock(const QByteArray& bytes)
{
    QClipboard* cb = clipboard();
    if (!cb || g_writesFail)
        return false;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kBlockMimeType), bytes);
    // The clipboard takes ownership of the data here, so it is not deleted in this function.
    cb->setMimeData(data);
    const QMimeData* now = cb->mimeData();
    // A missing format also reads as zero bytes, so without hasFormat an empty block would count
    // as arrived when it was not.
    return now && now->hasFormat(QString::fromLatin1(kBlockMimeType)) &&
           now->data(QString::fromLatin1(kBlockMimeType)).size() == bytes.size();
}

bool clipboardSetPicture(const QByteArray& emf, const QByteArray& png)
{
    QClipboard* cb = clipboard();
    if (!cb || g_writesFail)
        return false;
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/emf"), emf);
    data->setData(QStringLiteral("image/x-emf"), emf);
    data->setData(QStringLiteral("image/png"), png);
    cb->setMimeData(data);
    const QMimeData* now = cb->mimeData();
    return now && now->data(QStringLiteral("image/emf")).size() == emf.size() &&
           now->data(QStringLiteral("image/png")).size() == png.size();
}

QByteArray clipboardPictureEmf()
{
    QClipboard* cb = clipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    return data ? data->data(QStringLiteral("image/emf")) : QByteArray();
}

QByteArray clipboardPicturePng()
{
    QClipboard* cb = clipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    return data ? data->data(QStringLiteral("image/png")) : QByteArray();
}

bool clipboardHasBlock()
{
    QClipboard* cb = clipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    return data && data->hasFormat(QString::fromLatin1(kBlockMimeType));
}

std::optional<QByteArray> clipboardBlock()
{
    QClipboard* cb = clipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    // Keeps a block of zero bytes, returned as an empty array, apart from no block at all.
    if (!data || !data->hasFormat(QString::fromLatin1(kBlockMimeType)))
        return std::nullopt;
    return data->data(QString::fromLatin1(kBlockMimeType));
}

int addClipboardListener(std::function<void()> listener)
{
    ensureConnected();
    // Numbers are not handed out again after a removal, so an old number cannot remove a later
    // listener.
    const int id = g_nextListener++;
    g_listeners[id] = std::move(listener);
    return id;
}

void removeClipboardListener(int id) { g_listeners.erase(id); }

void setClipboardWritesFailForTests(bool fail) { g_writesFail = fail; }

} // namespace platform
