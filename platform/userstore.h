#pragma once
// The per-user store: typed values under a company and program key, kept in
// an INI file in the user's configuration folder. A read tells apart a value
// that exists with the asked type from one that is missing or of another type.
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

class UserStore {
public:
    /// Opens (and creates on first write) the store "<company>/<program>".
    UserStore(const QString& company, const QString& program);
    ~UserStore();
    UserStore(const UserStore&) = delete;
    UserStore& operator=(const UserStore&) = delete;

    std::optional<qint32> readInt(const QString& name) const;
    std::optional<QString> readString(const QString& name) const;
    /// Raw bytes (the 8-byte values of the number store).
    std::optional<QByteArray> readBytes(const QString& name) const;

    /// Writes return false when the file could not be written; callers that
    /// ignore write errors may drop the result.
    bool writeInt(const QString& name, qint32 value);
    bool writeString(const QString& name, const QString& value);
    bool writeBytes(const QString& name, const QByteArray& value);
    bool remove(const QString& name);

    /// The INI file behind the store.
    QString fileName() const;

private:
    struct Impl;
    Impl* d;
};

} // namespace platform
