/*
 * Keeps typed values in an INI file through QSettings. The three write methods go through
 * Impl::put, which adds the type tag and syncs at once; the reads go through Impl::raw, which
 * checks the tag and strips it. A missing entry, a wrong tag and undecodable text all come back as
 * nullopt.
 */
#include "platform/userstore.h"

#include "platform/folders.h"

#include <QSettings>

namespace platform {

// Each value is stored as "<type>:<text>" so that a read can tell the type:
// "i:" a 32-bit integer, "s:" a string, "b:" base64 bytes.
struct UserStore::Impl {
    QSettings settings;
    Impl(const QString& path) : settings(path, QSettings::IniFormat) {}

    std::optional<QString> raw(const QString& name, QChar type) const
    {
        const QVariant v = settings.value(name);
        if (!v.isValid())
            return std::nullopt;
        const QString s = v.toString();
        // The length test comes first so that s[1] exists; a bare "s:" passes and yields an empty
        // text.
        if (s.size() < 2 || s[0] != type || s[1] != QLatin1Char(':'))
            return std::nullopt;
        return s.mid(2);
    }
    bool put(const QString& name, QChar type, const QString& text)
    {
        settings.setValue(name, QString(type) + QLatin1Char(':') + text);
        // QSettings delays its writes, so without this sync status() could not report how this one
        // went.
        settings.sync();
        return settings.status() == QSettings::NoError;
    }
};

// No separator is added after configFolder(), so its result must end in one.
UserStore::UserStore(const QString& company, const QString& program)
    : d(new Impl(configFolder() + company + QLatin1Char('/') + program + QStringLiteral(".ini")))
{
}

UserStore::~UserStore() { delete d; }

std::optional<qint32> UserStore::readInt(const QString& name) const
{
    const auto s = d->raw(name, QLatin1Char('i'));
    if (!s)
        return std::nullopt;
    bool ok = false;
    // Text beyond 32 bits, such as "i:2147483648", clears ok and reads as nullopt.
    const qint32 v = s->toInt(&ok);
    return ok ? std::optional<qint32>(v) : std::nullopt;
}

std::optional<QString> UserStore::readString(const QString& name) const
{
    return d->raw(name, QLatin1Char('s'));
}

std::optional<QByteArray> UserStore::readBytes(const QString& name) const
{
    const auto s = d->raw(name, QLatin1Char('b'));
    if (!s)
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(s->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Tests the decoding status, not the length: "b:" gives an empty array.
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

bool UserStore::writeInt(const QString& name, qint32 value)
{
    return d->put(name, QLatin1Char('i'), QString::number(value));
}

bool UserStore::writeString(const QString& name, const QString& value)
{
    return d->put(name, QLatin1Char('s'), value);
}

bool UserStore::writeBytes(const QString& name, const QByteArray& value)
{
    return d->put(name, QLatin1Char('b'), QString::fromLatin1(value.toBase64()));
}

bool UserStore::remove(const QString& name)
{
    // QSettings also removes entries grouped below this name.
    d->settings.remove(name);
    d->settings.sync();
    return d->settings.status() == QSettings::NoError;
}

QString UserStore::fileName() const { return d->settings.fileName(); }

} // namespace platform
