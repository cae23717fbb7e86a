#pragma once
// System information for the about box's "Info" window: processor
// identification and clock rate, operating system, computer name, compiler,
// the program's folders, screen and dialog-letter sizes.
//
// On this platform there is no registry and no 32-bit emulation layer: the
// Windows-only values have plain answers (see each routine).
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <vector>

/// What the processor identification found.
struct tprozessorinfo {
    bool kennungverfuegbar = false;  ///< the processor answers the identification instruction
    bool markenname = false;         ///< the model name is the processor's own brand string
    int hersteller = 0;              ///< 1 Intel, 2 Cyrix, 3 AMD, 4 Transmeta, 0 other
    int familie = 0;                 ///< 4-bit family number of the signature
    int modell = 0;                  ///< 4-bit model number of the signature
    int markenindex = 0;             ///< brand index (low byte of EBX of leaf 1)
    quint32 merkmale = 0;            ///< feature flags (EDX of leaf 1 or 80000001h)
    std::array<quint8, 16> deskriptoren{}; ///< cache descriptor bytes of leaf 2 (Intel)
    int l2cache = 0;                 ///< second-level cache in KB from the descriptors (Intel)
    QString markenstring;            ///< the brand string where the processor has one
    QString modellname;              ///< model name shown in the box (up to 48 characters)
    int rohtakt = 0;                 ///< measured clock rate in MHz, 0 when not measured
    int takt = 0;                    ///< clock rate rounded to a typical value
};

/// One identification query: fills EAX, EBX, ECX, EDX for the leaf; false
/// when the processor has no identification instruction.
using CpuidQuery = std::function<bool(quint32 leaf, quint32 regs[4])>;

/// Identifies the processor through `cpuid` (the real instruction, or a
/// test's table) and sets the model name; no clock measurement.
void identifiziereprozessor(tprozessorinfo& info, const CpuidQuery& cpuid);
/// The model name the tables give for vendor, family, model, brand index
/// and cache size; empty for Cyrix family 5 models other than 2 and 4.
QString prozessorname(const tprozessorinfo& info);
/// Fills the record for this machine and measures the clock rate when the
/// processor has a time-stamp counter. Where the identification instruction
/// is missing, the model name comes from /proc/cpuinfo or is "Unknown".
/// True when the record was filled without error.
bool holeprozessorinfo(tprozessorinfo& info);
/// Measures the time-stamp counter's rate against the monotonic clock;
/// false without a time-stamp counter.
bool messeprozessortakt(int& rohtakt, int& takt);
/// The rate rounded to a typical value (2394 gives 2390, 2397 gives 2400).
int rundetakt(int mhz);

/// True when this is a 32-bit build running on a 64-bit processor.
bool istwow64();
/// Always false: the test reads the Windows registry.
bool istwindows10();
/// The Windows version number of the table; 0 ("anything else") here.
int windowsversionsnummer();
/// The operating system's name and version as the system reports it.
QString holebetriebssystem();
/// The computer's host name; empty when the system cannot tell it.
QString holecomputername();

/// One text of the "Info" box at its vertical position (builder units).
struct SystemInfoRow {
    int y = 0;        ///< vertical position
    QString text;     ///< the text as shown
};
/// A framed group of rows with its title.
struct SystemInfoFrame {
    QString title; ///< frame title
    int top = 0;    ///< y of the first row inside
    int bottom = 0; ///< y of the last row inside
};
/// The rows and frames of the box for the given processor record (null when
/// it could not be filled).
void systeminfozeilen(const tprozessorinfo* prozessor, std::vector<SystemInfoRow>& zeilen,
                      std::vector<SystemInfoFrame>& rahmen);
/// Shows the "Info" box.
void zeigesysteminfo();
