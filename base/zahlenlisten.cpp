/*
 * Keeps numbers as text and parses them again on each read, so a double comes back with the digits
 * its text holds: 1.0/3 returns as 0.333333333333333.
 */
#include "base/zahlenlisten.h"

#include "base/zahlen.h"

#include <limits>

qint32 TIntegerList::MyAdd(qint32 i)
{
    append(intzutext(i, 0));
    return qint32(size() - 1);
}

qint32 TIntegerList::MyGet(qint32 nr) const
{
    qint32 wert = 0;
    if (nr < 1 || nr > size() || !textzuint(at(nr - 1), wert))
        return 0;
    return wert;
}

qint32 TDoubleList::MyAdd(double d)
{
    append(realzutext(0, 0, d));
    return qint32(size() - 1);
}

double TDoubleList::MyGet(qint32 nr) const
{
    double wert = 0.0;
    // NaN and infinity can be appended, but parseFileReal refuses their text, so they read back as
    // 0.
    if (nr < 1 || nr > size() || !parseFileReal(at(nr - 1), wert))
        return 0.0;
    return wert;
}

double TDoubleList::MyGetDiff(qint32 nr1, qint32 nr2) const
{
    // The next entry; there is none after the largest number.
    if (nr2 == 0)
        nr2 = nr1 < std::numeric_limits<qint32>::max() ? nr1 + 1 : 0;
    double a = 0.0;
    double b = 0.0;
    // With three entries, MyGetDiff(3, 0) asks for position 4 and gives 0.
    if (nr1 < 1 || nr1 > size() || nr2 < 1 || nr2 > size() || !parseFileReal(at(nr1 - 1), a) ||
        !parseFileReal(at(nr2 - 1), b))
        return 0.0;
    return b - a;
}
