#pragma once
// A file's bytes read whole, and written whole.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRegularExpression>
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

/// The line of the document's text where "nan" or "inf" stands as a value;
/// empty when there is none.
inline QString keinezahlzeile(const QByteArray& daten)
{
    static const QRegularExpression keinezahl(
        QStringLiteral("(?<![A-Za-z])[-+]?(nan|inf|infinity)(?![A-Za-z])"), QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(daten);
    const QRegularExpressionMatch m = keinezahl.match(text);
    if (!m.hasMatch())
        return QString();
    const qsizetype anfang = text.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
    const qsizetype ende = text.indexOf(QLatin1Char('\n'), m.capturedStart());
    return text.mid(anfang, ende < 0 ? -1 : ende - anfang).trimmed();
}

/// The bytes with the blanks at the end of every line taken away: names
/// are kept padded with blanks (a new profile or probing is named by 25
/// blanks, a duplicate "NEU" and blanks up to 25 characters), and the reader
/// takes them without their trailing blanks.
inline QByteArray ohneendblanks(const QByteArray& daten)
{
    QList<QByteArray> z = daten.split('\n');
    for (QByteArray& zeile : z) {
        const bool cr = zeile.endsWith('\r');
        if (cr)
            zeile.chop(1);
        while (zeile.endsWith(' '))
            zeile.chop(1);
        if (cr)
            zeile.append('\r');
    }
    return z.join('\n');
}
