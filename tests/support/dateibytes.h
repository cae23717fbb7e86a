#pragma once
// A file's bytes read whole, and written whole.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

/// The bytes of the file `pfad`; empty when it cannot be read.
inline QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Writes `daten` as the whole of the file `pfad`; a file that cannot be
/// opened fails the test.
inline void schreibe(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
    f.write(daten);
}
