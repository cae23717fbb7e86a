/*
 * Gathers facts about the processor and the system and shows them as the text lines of one message
 * box. The processor record is filled first, then turned, together with language, folder and
 * screen data, into rows with vertical positions and frames, and these are joined into lines at
 * the end. Identification works through a query function passed in, so the decoding does not
 * depend on the real instruction. It has to run before the clock measurement, because it resets
 * the record and finds the flag that permits measuring.
 */
#include "base/sysinfo.h"

#include "base/dateien.h"
#include "base/dateihaken.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "platform/messagebox.h"
#include "platform/screen.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QSysInfo>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <ctime>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define QUOR_HAS_CPUID 1
#endif

namespace {

// Bit 4 of the feature flags in EDX: the processor has a time-stamp counter, without which the
// clock rate cannot be measured.
constexpr quint32 kFeatureTsc = 1u << 4;

// Reads the registers as characters, lowest byte first, and cuts at the first zero byte. The value
// 0x756E6547 gives the bytes 47, 65, 6E, 75 and so "Genu".
QString registerText(const quint32* regs, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k)
            bytes.append(char((regs[i] >> (8 * k)) & 0xFF));
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return QString::fromLatin1(bytes);
}

#ifdef QUOR_HAS_CPUID
// Asks for the highest leaf of the range before the leaf itself, since a processor may answer an
// unsupported leaf with unrelated data instead of an error. On false `regs` stays as it was.
bool realCpuid(quint32 leaf, quint32 regs[4])
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (leaf < 0x80000000u) {
        const unsigned maxLeaf = __get_cpuid_max(0, nullptr);
        if (maxLeaf < leaf || maxLeaf == 0)
            return false;
        __cpuid_count(leaf, 0, a, b, c, d);
    } else {
        // The query for leaf 80000000h itself passes in any case, because it is the one that tells
        // how far the extended range goes; the caller checks whether the answer is plausible.
        if (__get_cpuid_max(0x80000000u, nullptr) < leaf && leaf != 0x80000000u)
            return false;
        __cpuid(leaf, a, b, c, d);
    }
    regs[0] = a;
    regs[1] = b;
    regs[2] = c;
    regs[3] = d;
    return true;
}
#endif

#ifndef QUOR_HAS_CPUID
// The model name of /proc/cpuinfo, for processors without the x86
// identification instruction.
QString cpuinfoModelName()
{
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The keys form the outer loop, so a "model name" line anywhere in the file wins over an
    // earlier "Model" line. The result is limited to 48 characters, the length of a processor's
    // own brand string.
    for (const QString& key : {QStringLiteral("model name"), QStringLiteral("Model"), QStringLiteral("cpu model")})
        for (const QString& line : lines)
            if (line.startsWith(key) && line.contains(QLatin1Char(':')))
                return line.section(QLatin1Char(':'), 1).trimmed().left(48);
    return {};
}
#endif

} // namespace

// Chooses by vendor, then family, then model; cache size and brand index only separate variants
// within one model. The fallback texts "P6 (Model n)" and "Pn" are compared literally in
// identifiziereprozessor, so a change to their wording has to be made there too.
QString prozessorname(const tprozessorinfo& p)
{
    const int f = p.familie;
    const int m = p.modell;
    switch (p.hersteller) {
    case 1: // Intel
        if (f == 4) {
            switch (m) {
            case 1:
                return QStringLiteral("Intel 486DX Processor");
            case 2:
                return QStringLiteral("Intel 486SX Processor");
            case 3:
                return QStringLiteral("Intel DX2 Processor");
            case 5:
                return QStringLiteral("Intel SX2 Processor");
            case 7:
                return QStringLiteral("Write-Back Enhanced Intel DX2 Processor");
            case 8:
                return QStringLiteral("Intel DX4 Processor");
            default:
                return QStringLiteral("Intel 486 Processor");
            }
        }
        if (f == 5)
            return QStringLiteral("Pentium");
        if (f == 6) {
            const bool xeonCache = p.l2cache == 1024 || p.l2cache == 2048;
            switch (m) {
            case 1:
                return QStringLiteral("Pentium Pro");
            case 3:
                return QStringLiteral("Pentium II");
            case 5:
                // The cache size is also 0 when leaf 2 gave none of the known descriptors, not
                // only when it reported that there is no cache.
                return p.l2cache == 0 ? QStringLiteral("Celeron")
                                      : (xeonCache ? QStringLiteral("Pentium II Xeon") : QStringLiteral("Pentium II"));
            case 6:
                return (p.l2cache == 0 || p.l2cache == 128) ? QStringLiteral("Celeron") : QStringLiteral("Pentium II");
            case 7:
                return xeonCache ? QStringLiteral("Pentium III Xeon") : QStringLiteral("Pentium III");
            case 8:
                return p.markenindex == 1   ? QStringLiteral("Celeron")
                       : p.markenindex == 3 ? QStringLiteral("Pentium III Xeon")
                                            : QStringLiteral("Pentium III");
            case 10:
                return QStringLiteral("Pentium III Xeon");
            case 11:
                return QStringLiteral("Pentium III");
            default:
                return QStringLiteral("P6 (Model %1)").arg(m);
            }
        }
        if (f == 15)
            return p.markenindex == 1    ? QStringLiteral("Celeron")
                   : p.markenindex == 14 ? QStringLiteral("Xeon")
                                         : QStringLiteral("Pentium 4");
        // Reached by Intel families other than 4, 5, 6 and 15; family 7, for example, gives "P7".
        return QStringLiteral("P%1").arg(f);
    case 2: // Cyrix
        if (f == 4)
            return QStringLiteral("Cyrix MediaGX");
        if (f == 5)
            return m == 2 ? QStringLiteral("Cyrix 6x86") : m == 4 ? QStringLiteral("Cyrix GXm") : QString();
        if (f == 6)
            return QStringLiteral("6x86MX");
        return QStringLiteral("%1x86").arg(f);
    case 3: // AMD
        if (f == 4)
            return QStringLiteral("Am486(R) or Am5x86");
        if (f == 5) {
            if (m >= 0 && m <= 3)
                return QStringLiteral("AMD-K5 (Model %1)").arg(m);
            switch (m) {
            case 6:
                return QStringLiteral("AMD-K6(R)");
            case 7:
                return QStringLiteral("AMD-K6");
            case 8:
                return QStringLiteral("AMD-K6(R) -2");
            case 9:
                return QStringLiteral("AMD-K6(R) -3");
            default:
                return QStringLiteral("Unknown AMD Model");
            }
        }
        return QStringLiteral("Unknown AMD Chip");
    case 4:
        return QStringLiteral("Crusoe");
    default:
        return QStringLiteral("Unknown");
    }
}

// Fills the record in a fixed order: vendor, brand string, signature with flags, cache size, and
// last the model name, which is chosen from all of these. Each later query depends on the highest
// leaf reported before it.
void identifiziereprozessor(tprozessorinfo& info, const CpuidQuery& cpuid)
{
    // Everything from an earlier run is cleared, including both clock rates; fields that no later
    // query fills keep these defaults.
    info = tprozessorinfo{};
    quint32 r[4] = {};
    if (!cpuid || !cpuid(0, r)) {
        info.modellname = QStringLiteral("Unknown");
        return;
    }
    info.kennungverfuegbar = true;
    const quint32 maxStandard = r[0];
    // The vendor's twelve letters lie in EBX, EDX, ECX in that order, while the query delivers
    // EAX, EBX, ECX, EDX; hence the indices 1, 3, 2.
    const quint32 vendorRegs[3] = {r[1], r[3], r[2]};
    const QString vendor = registerText(vendorRegs, 3);
    if (vendor == QLatin1String("GenuineIntel"))
        info.hersteller = 1;
    else if (vendor == QLatin1String("CyrixInstead"))
        info.hersteller = 2;
    else if (vendor == QLatin1String("AuthenticAMD"))
        info.hersteller = 3;
    else if (vendor == QLatin1String("GenuineTMx86"))
        info.hersteller = 4;

    quint32 maxExtended = 0;
    // A processor without extended leaves may return an arbitrary number here, so only values
    // above 80000000h and below 8000FFFFh count as a highest leaf. Otherwise maxExtended stays 0
    // and the extended queries are skipped.
    if (cpuid(0x80000000u, r) && r[0] > 0x80000000u && r[0] < 0x8000FFFFu)
        maxExtended = r[0];
    if (maxExtended >= 0x80000004u) {
        quint32 brand[12] = {};
        // Each of the leaves 80000002h to 80000004h delivers 16 characters in four registers; with
        // k = 1 they go to brand[4] to brand[7]. All three leaves together make 48 characters.
        for (quint32 k = 0; k < 3; ++k)
            cpuid(0x80000002u + k, brand + 4 * k);
        info.markenstring = registerText(brand, 12);
    }

    bool extendedPath = false;
    // AMD and Cyrix processors take signature and flags from the extended leaf when it exists. The
    // brand index then stays 0, as only leaf 1 supplies it.
    if ((info.hersteller == 3 || info.hersteller == 2) && maxExtended >= 0x80000001u && cpuid(0x80000001u, r)) {
        info.familie = int((r[0] >> 8) & 0xF);
        info.modell = int((r[0] >> 4) & 0xF);
        info.merkmale = r[3];
        extendedPath = true;
        // The brand string needs the leaves up to 80000004h; with fewer, the name comes from the
        // tables.
        if (maxExtended >= 0x80000004u)
            info.markenname = true;
    }
    // The path for the other vendors, and for AMD and Cyrix processors without the extended leaf.
    // A signature of 0x683 gives family 6 (bits 8 to 11) and model 8 (bits 4 to 7).
    if (!extendedPath && maxStandard >= 1 && cpuid(1, r)) {
        info.familie = int((r[0] >> 8) & 0xF);
        info.modell = int((r[0] >> 4) & 0xF);
        info.markenindex = int(r[1] & 0xFF);
        info.merkmale = r[3];
        if (info.hersteller == 1 && maxStandard >= 2) {
            // Leaf 2 tells in its first byte how often it wants to be asked.
            int runden = 1;
            // The first answer sets the number of rounds while the loop is running: a count of 1
            // ends it after this pass, a count of 3 asks twice more. A count of 0 is raised to 1.
            for (int i = 0; i < runden && i < 256; ++i) {
                if (!cpuid(2, r))
                    break;
                if (i == 0)
                    runden = std::max(1, int(r[0] & 0xFF));
            }
            // Takes the 16 bytes in register order, lowest byte first. Byte 6, for example, comes
            // from r[1], shifted by 16 bits.
            for (int k = 0; k < 16; ++k)
                info.deskriptoren[size_t(k)] = quint8((r[k / 4] >> (8 * (k % 4))) & 0xFF);
            // Starts at 1 because byte 0 is the number of rounds and not a descriptor; a count of
            // 0x40 would otherwise pass for a cache size. If several descriptors match, the last
            // one counts.
            for (int k = 1; k < 16; ++k) {
                switch (info.deskriptoren[size_t(k)]) {
                case 0x40:
                    info.l2cache = 0;
                    break;
                case 0x41:
                    info.l2cache = 128;
                    break;
                case 0x42:
                    info.l2cache = 256;
                    break;
                case 0x43:
                    info.l2cache = 512;
                    break;
                case 0x44:
                    info.l2cache = 1024;
                    break;
                case 0x45:
                    info.l2cache = 2048;
                    break;
                default:
                    break;
                }
            }
        }
    }

    // An unrecognised vendor is settled first, so prozessorname is called here only with vendors 1
    // to 4.
    if (info.hersteller == 0)
        info.modellname = QStringLiteral("Unknown");
    else if (info.markenname)
        info.modellname = info.markenstring;
    else {
        info.modellname = prozessorname(info);
        // The tables end with today's processors as "P6 (Model n)" or "Pn":
        // their own brand string says what they are.
        if (info.hersteller == 1 && !info.markenstring.trimmed().isEmpty() &&
            (info.modellname.startsWith(QLatin1String("P6 (Model")) ||
             info.modellname == QStringLiteral("P%1").arg(info.familie)))
            info.modellname = info.markenstring.trimmed();
    }
}

// Rounds only the last two digits, to the nearer neighbour in the list: 1730 has the rest 30
// between 20 and 33 and becomes 1733. A tie goes up, so 2395 becomes 2400. Zero and negative rates
// come back unchanged.
int rundetakt(int mhz)
{
    if (mhz <= 0)
        return mhz;
    static const int typisch[] = {0, 20, 33, 50, 60, 66, 80, 90, 100};
    const int r = mhz % 100;
    int a = 0;
    int b = 100;
    // The rest is at most 99 and the list ends with 100, so a greater entry is always found; `a`
    // is the entry before it and thus not above the rest.
    for (size_t i = 1; i < std::size(typisch); ++i)
        if (typisch[i] > r) {
            a = typisch[i - 1];
            b = typisch[i];
            break;
        }
    return (r - a < b - r) ? mhz - r + a : mhz - r + b;
}

// Takes up to 20 samples of about 100 microseconds each and stops early once three in a row agree.
// The single rates only decide when to stop; the result comes from the sums over all usable
// samples. Without a usable sample both outputs keep their values and the result is false.
bool messeprozessortakt(int& rohtakt, int& takt)
{
#ifdef QUOR_HAS_CPUID
    // The monotonic clock in 100 ns counts stands in for the high-resolution
    // performance counter (10 MHz).
    constexpr double frequenz = 10'000'000.0;
    auto zaehler = []() -> qint64 {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return qint64(ts.tv_sec) * 10'000'000 + ts.tv_nsec / 100;
    };
    std::vector<int> messungen;
    double summeTakte = 0.0;
    double summeMikro = 0.0;
    for (int n = 0; n < 20; ++n) {
        const qint64 c0 = zaehler();
        qint64 c = c0;
        quint64 start = __rdtsc();
        // Waits until 50 counts, or 5 microseconds, have passed and keeps the last counter reading
        // before the clock reading that ends the wait. The second loop ends in the same way, so
        // the small lag between counter and clock occurs at both ends and largely cancels out.
        while ((c = zaehler()) - c0 < 50)
            start = __rdtsc();
        const qint64 c1 = c;
        quint64 ende = start;
        while ((c = zaehler()) - c1 < 1000)
            ende = __rdtsc();
        // Converts 100 ns counts to whole microseconds: 1000 counts make 100.
        const double mikro = double(rundeint64(double(c - c1) * 100000.0 / (frequenz / 10.0)));
        // Keeps a zero time out of the division that follows.
        if (mikro <= 0.0)
            continue;
        const double differenz = double(ende - start);
        messungen.push_back(rundeint(differenz / mikro));
        summeTakte += differenz;
        summeMikro += mikro;
        if (messungen.size() >= 3) {
            const size_t k = messungen.size();
            const qint64 summe3 = qint64(messungen[k - 1]) + messungen[k - 2] + messungen[k - 3];
            bool ruhig = true;
            // Compares three times the value with the sum of the three, which tests for at most 1
            // MHz from their mean without fractions. For 2394, 2395, 2396 the sum is 7185 and the
            // largest difference 3, so the samples are steady; with 2393 in place of 2394 it is 5
            // and measuring goes on.
            for (size_t i = k - 3; i < k; ++i)
                if (std::llabs(3 * qint64(messungen[i]) - summe3) > 3)
                    ruhig = false;
            if (ruhig)
                break;
        }
    }
    if (summeMikro <= 0.0)
        return false;
    const qint64 rr = rundeint64(summeTakte / summeMikro);
    const qint64 tt = rundeint64(10.0 * summeTakte / summeMikro);
    const qint64 hh = rundeint64(100.0 * summeTakte / summeMikro);
    const qint64 rate = rr + ((((hh - 10 * tt > 5) ? 1 : 0) + tt - 10 * rr > 5) ? 1 : 0);
    rohtakt = int(rate);
    takt = rundetakt(rohtakt);
    return true;
#else
    rohtakt = 0;
    takt = 0;
    return false;
#endif
}

bool holeprozessorinfo(tprozessorinfo& info)
{
#ifdef QUOR_HAS_CPUID
    identifiziereprozessor(info, realCpuid);
#else
    // An empty query leaves the name "Unknown" and the feature flags 0; the name from
    // /proc/cpuinfo replaces the former only when one was found, and the clock is not measured.
    identifiziereprozessor(info, CpuidQuery());
    const QString name = cpuinfoModelName();
    if (!name.isEmpty())
        info.modellname = name;
#endif
    // If the measurement fails, both rates keep the 0 set by the reset during identification.
    if (info.kennungverfuegbar && (info.merkmale & kFeatureTsc))
        messeprozessortakt(info.rohtakt, info.takt);
    return true;
}

bool istwow64()
{
    return QSysInfo::buildCpuArchitecture() == QLatin1String("i386") &&
           QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64");
}

bool istwindows10()
{
    return false;
}

int windowsversionsnummer()
{
    return 0;
}

QString holebetriebssystem()
{
    return QSysInfo::prettyProductName() + QStringLiteral(", ") + QSysInfo::kernelType() + QLatin1Char(' ') +
           QSysInfo::kernelVersion();
}

QString holecomputername()
{
    return QSysInfo::machineHostName();
}

namespace {

// Clang is tested first because it defines __GNUC__ as well and would otherwise be reported as
// GCC.
QString compilerName()
{
#if defined(__clang__)
    return QStringLiteral("Clang ") + QStringLiteral(__clang_version__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC ") + QStringLiteral(__VERSION__);
#else
    return QStringLiteral("C++ compiler");
#endif
}

// When the system was started: now minus the time since boot (the full
// time, which does not wrap after 49.7 days as a 32-bit tick count would).
QString bootTime()
{
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        return {};
    // CLOCK_BOOTTIME also counts the time the system was suspended, which CLOCK_MONOTONIC leaves
    // out on Linux; with the latter the start would appear too late after a sleep.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-qint64(ts.tv_sec));
    return QLocale::system().toString(start, QLocale::ShortFormat);
}

} // namespace

// Builds the rows from top to bottom; a, b and c carry the position of the last row before each
// optional part, so that a missing row leaves no gap. With all rows present a = 20, b = 40 and c =
// 100, which puts the compiler at 120 and the first folder at 168. Without a record a and b are 0
// and c is 60 if there is a host name.
void systeminfozeilen(const tprozessorinfo* prozessor, std::vector<SystemInfoRow>& zeilen,
                      std::vector<SystemInfoFrame>& rahmen)
{
    zeilen.clear();
    rahmen.clear();
    QString version = windowsversionsnummer() == 10 ? QStringLiteral("Windows 10") : holebetriebssystem();
    if (istwow64())
        version += QStringLiteral(" (64bit)");
    zeilen.push_back({0, dialogText(QStringLiteral("Windows-Version")) + QStringLiteral(": ") + version});
    // The tables give an empty name for some Cyrix models; the processor row is then left out
    // while the clock row stays.
    const bool cpuZeile = prozessor && !prozessor->modellname.trimmed().isEmpty();
    const bool taktZeile = prozessor != nullptr;
    if (cpuZeile)
        zeilen.push_back({20, QStringLiteral("CPU: ") + prozessor->modellname});
    const int a = cpuZeile ? 20 : 0;
    if (taktZeile)
        zeilen.push_back({a + 20, QStringLiteral("CPU-Speed: ") + realzutext(1, 2, prozessor->takt) +
                                      QStringLiteral(" MHz")});
    const int b = taktZeile ? a + 20 : a;
    QString sprache = QLocale::system().nativeLanguageName();
    if (sprache.isEmpty())
        sprache = QLocale::languageToString(QLocale::system().language());
    zeilen.push_back({b + 20, dialogText(QStringLiteral("Sprache")) + QStringLiteral(": ") + sprache});
    zeilen.push_back({b + 40, dialogText(QStringLiteral("Windows gestartet")) + QStringLiteral(": ") + bootTime()});
    const QString name = holecomputername();
    if (!name.isEmpty())
        zeilen.push_back({b + 60, QStringLiteral("Name: ") + name});
    const int c = name.isEmpty() ? b + 40 : b + 60;
    zeilen.push_back({c + 20, QStringLiteral("Compiler: ") + compilerName()});
    // Folder names keep their case: on this system it is part of the name.
    zeilen.push_back({c + 68, QStringLiteral("Windows: ") + holewindowsverzeichnis()});
    zeilen.push_back({c + 88, QStringLiteral("System: ") + holesystemverzeichnis()});
    zeilen.push_back({c + 108, QStringLiteral("Temp: ") + langerdateiname(holetempverzeichnis())});
    zeilen.push_back({c + 128, QStringLiteral("Start: ") + holeaktuellesverzeichnis()});
    zeilen.push_back({c + 148, dialogText(QStringLiteral("Programm")) + QStringLiteral(": ") + holeprogrammverzeichnis()});
    const platform::ScreenMetrics& m = platform::screenMetrics();
    const QString breite = dialogText(QStringLiteral("Breite"));
    const QString hoehe = dialogText(QStringLiteral("Höhe"));
    // The first number comes from the platform's screen metrics, the second from the program's own
    // global size.
    zeilen.push_back({c + 204, breite + QStringLiteral(": %1 / %2").arg(m.screenWidth).arg(bildschirmbreite)});
    zeilen.push_back({c + 224, hoehe + QStringLiteral(": %1 / %2").arg(m.screenHeight).arg(bildschirmhoehe)});
    zeilen.push_back({c + 280, breite + QStringLiteral(": %1").arg(m.dialogBaseWidth)});
    zeilen.push_back({c + 300, hoehe + QStringLiteral(": %1").arg(m.dialogBaseHeight)});
    // The top of each frame has to equal the position of its first row exactly, because
    // zeigesysteminfo finds the place for the title by this equality.
    rahmen.push_back({dialogText(QStringLiteral("Verzeichnisse")), c + 68, c + 148});
    rahmen.push_back({dialogText(QStringLiteral("Bildschirm")), c + 204, c + 224});
    rahmen.push_back({dialogText(QStringLiteral("Buchstaben")), c + 280, c + 300});
}

// The message box knows only text, so the vertical positions are dropped and the frames become
// headings between the lines.
void zeigesysteminfo()
{
    tprozessorinfo prozessor;
    const bool gefuellt = holeprozessorinfo(prozessor);
    std::vector<SystemInfoRow> zeilen;
    std::vector<SystemInfoFrame> rahmen;
    systeminfozeilen(gefuellt ? &prozessor : nullptr, zeilen, rahmen);
    QStringList text;
    for (const SystemInfoRow& z : zeilen) {
        // A frame that starts at this row puts an empty line and its title in front: with a top of
        // 168, "Verzeichnisse" comes before the row at 168.
        for (const SystemInfoFrame& r : rahmen)
            if (r.top == z.y)
                text << QString() << r.title;
        text << z.text;
    }
    platform::messageBox(QStringLiteral("Info"), text.join(QLatin1Char('\n')), {QStringLiteral("OK      ")}, 1, 1,
                         platform::MessageIcon::Information);
}
