/*
 * Keeps the recently used documents in a fixed array, and answers small questions about the length
 * unit, the operating system and the system language. ladedateiliste fills the array from the
 * per-user store, dateilistehinzu reorders it in memory only, and speicheredateiliste writes it
 * back, so a change lasts beyond the run only after that last call. Loading, adding and storing
 * work on the first dateilistenlaenge entries, capped at the array size.
 */
#include "base/dateiliste.h"

#include "base/dateien.h"
#include "base/globale.h"
#include "platform/locale.h"
#include "platform/userstore.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>

std::array<QString, kDateilisteMax> dateiliste;
bool abwindows7 = true;

namespace
{

const QString kFirma = QStringLiteral("VRD-Software");
const QString kKennung = QStringLiteral("Kennung");

QString wertname(int i) { return QStringLiteral("Datei") + QString::number(i); }

/// A Windows name on the drives A: or B: (or any drive letter coded
/// below them), which is kept without a look at the slow disk.
bool diskettenlaufwerk(const QString& name)
{
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).unicode() <= u'B';
}

} // namespace

void ladedateiliste(const QString& programm)
{
    platform::UserStore store(kFirma, programm);
    const QString kennung = store.readString(kKennung).value_or(QString());
    int gelesen = 0;
    // The marker stored with the list tells how many entries to read. Five signs after the program
    // name mean nine entries and also raise dateilistenlaenge to nine; four signs mean four and
    // leave the length alone. With another marker or none, nothing is read and the array keeps its
    // contents.
    if (kennung == programm + QStringLiteral("#####")) {
        gelesen = 9;
        dateilistenlaenge = 9;
    } else if (kennung == programm + QStringLiteral("####")) {
        gelesen = 4;
    }
    for (int i = 1; i <= gelesen; ++i)
        dateiliste[i - 1] = store.readString(wertname(i)).value_or(QString());

    // Missing files drop out; the entry after one takes its place. Names on
    // the drives A: and B: stay without a look at the disk.
    const int n = std::min(dateilistenlaenge, kDateilisteMax);
    for (int i = 1; i <= n; ++i) {
        QString& eintrag = dateiliste[i - 1];
        if (eintrag.isEmpty() || diskettenlaufwerk(eintrag) || dateivorhanden(eintrag))
            continue;
        eintrag.clear();
        if (i + 1 <= n) {
            eintrag = dateiliste[i];
            dateiliste[i].clear();
        }
    }
}

void speicheredateiliste(const QString& programm)
{
    platform::UserStore store(kFirma, programm);
    const int n = std::min(dateilistenlaenge, kDateilisteMax);
    // The loader derives the entry count from this marker, so both sides must agree on it: nine
    // entries give five signs, another length gives four.
    if (!store.writeString(kKennung, programm + (n == 9 ? QStringLiteral("#####") : QStringLiteral("####"))))
        return;
    for (int i = 1; i <= n; ++i)
        if (!store.writeString(wertname(i), dateiliste[i - 1]))
            return;
}

void dateilistehinzu(const QString& dateiname)
{
    const int n = std::min(dateilistenlaenge, kDateilisteMax);
    if (n <= 0)
        return;
    // Names are compared exactly: on this system two names that differ only
    // in case are two files, and both keep their entries.
    for (int i = 0; i < n; ++i) {
        if (!dateiliste[i].isEmpty() && dateiliste[i] == dateiname) {
            // Only the entries above the match move down, over its old place, so no duplicate
            // arises: adding C to A, B, C, D gives C, A, B, D.
            for (int k = i; k > 0; --k)
                dateiliste[k] = dateiliste[k - 1];
            dateiliste[0] = dateiname;
            return;
        }
    }
    if (!dateivorhanden(dateiname))
        return;
    // Runs from the end so that each name is copied before it is overwritten; the last entry in
    // use falls out.
    for (int k = n - 1; k > 0; --k)
        dateiliste[k] = dateiliste[k - 1];
    dateiliste[0] = dateiname;
}

void setzedateilisteneun() { dateilistenlaenge = 9; }

void dateilisteleeren()
{
    // Clears all the slots, also those beyond dateilistenlaenge; the store is not touched.
    for (QString& eintrag : dateiliste)
        eintrag.clear();
}

QString holeeinheitkurz()
{
    switch (laengeneinheit) {
    case 1:
    case 2:
        return QStringLiteral("yd");
    case 3:
        return QStringLiteral("ft");
    default:
        return QStringLiteral("m");
    }
}

// Counted from 0, the positions match the unit codes in holeeinheitkurz and holeeinheitfaktor, so
// a new unit has to keep the existing order.
QString holeeinheitenliste() { return QStringLiteral("Meter|Yard (USA)|Yard (UK)|Feet|"); }

double holeeinheitfaktor()
{
    switch (laengeneinheit) {
    case 1:
        return 0.9144; // US yard
    case 2:
        return 0.91339; // UK yard
    case 3:
        return 0.3048; // foot
    default:
        return 1.0;
    }
}

void holeversionsinfo(tversionsinfo& info)
{
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    // Qt reports an unknown version part as a negative number; it becomes 0 here.
    info.hauptversion = v.majorVersion() > 0 ? v.majorVersion() : 0;
    info.nebenversion = v.minorVersion() > 0 ? v.minorVersion() : 0;
    info.buildnummer = v.microVersion() > 0 ? v.microVersion() : 0;
    const QStringList kern = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    // The kernel version only steps in when Qt knows no major version. The patch level is cut at
    // the dash because toInt gives 0 for text with trailing letters: "6.8.12-generic" yields 6, 8
    // and 12.
    if (info.hauptversion == 0 && kern.size() >= 2) {
        info.hauptversion = kern[0].toInt();
        info.nebenversion = kern[1].toInt();
        if (kern.size() >= 3)
            info.buildnummer = kern[2].section(QLatin1Char('-'), 0, 0).toInt();
    }
    info.servicepack.clear();
}

QString holewindowsversion()
{
    abwindows7 = true;
    tversionsinfo info;
    holeversionsinfo(info);
    return (QSysInfo::prettyProductName() + QLatin1Char(' ') + info.servicepack).trimmed();
}

bool keinwesteuropsprache()
{
    const int id = platform::systemLanguageId();
    if (id == 0)
        return false;
    // The low byte holds the primary language without the country, so 2055 (0x0807) and 1031
    // (0x0407) both give 7. An id of 0 has already been answered with false.
    switch (id & 0xff) {
    case 6:
    case 7:
    case 9:
    case 10:
    case 12:
    case 15:
    case 16:
    case 19:
    case 20:
    case 29:
    case 54:
        return false;
    default:
        return true;
    }
}

bool systemsprachedeutsch()
{
    // Compares whole ids, country included, unlike the test above.
    switch (platform::systemLanguageId()) {
    case 1031:
    case 2055:
    case 3079:
    case 4103:
    case 5127:
        return true;
    default:
        return false;
    }
}

QString holesystemsprache() { return platform::systemLanguageName(); }
