#pragma once
// Growable lists of integers and doubles addressed by 1-based position. Each
// number is kept as one text entry of a string list, so the owners may use
// every string-list operation (count, removal, insertion, clearing) directly.
#include <QStringList>
#include <QtGlobal>

/// Integers stored in their decimal form.
class TIntegerList : public QStringList {
public:
    /// Appends i; returns its 0-based index.
    qint32 MyAdd(qint32 i);
    /// The integer at position nr (1-based); 0 when nr is outside 1..count
    /// or the entry is not a number.
    qint32 MyGet(qint32 nr) const;
};

/// Doubles stored in the 23-character exponent form (15 significant digits).
class TDoubleList : public QStringList {
public:
    /// Appends d; returns its 0-based index.
    qint32 MyAdd(double d);
    /// The double at position nr (1-based); 0 when nr is outside 1..count or
    /// the entry is not a number.
    double MyGet(qint32 nr) const;
    /// Value at nr2 minus value at nr1 (nr2 = 0 means nr1 + 1); 0 when
    /// either position is outside 1..count or either entry is not a number.
    double MyGetDiff(qint32 nr1, qint32 nr2) const;
};
