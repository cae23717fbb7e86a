#pragma once
// Small services of the core: the list of recently used documents kept in
// the per-user store and offered in the "Datei" menu; the document's length
// unit (metres, yards or feet); the name of the operating system; and tests
// of the system's default language.
#include <QString>
#include <array>

// Recent-file list ------------------------------------------------------------

/// Most entries the list can hold.
constexpr int kDateilisteMax = 9;
/// Recently used documents, entry 1 (index 0) the most recent; empty
/// entries are allowed.
extern std::array<QString, kDateilisteMax> dateiliste;
// `dateilistenlaenge` (entries in use: 4 at start, 9 after setzedateilisteneun)
// lives in base/globale.h.

/// Loads the list of program `programm` from the store and drops entries
/// whose files no longer exist (names on the drives A: and B: are kept).
void ladedateiliste(const QString& programm);
/// Stores the list; store errors are ignored.
void speicheredateiliste(const QString& programm);
/// Puts a document at the top of the list: an entry equal to it (case
/// counts) moves up; otherwise the name is added only if the file exists.
void dateilistehinzu(const QString& dateiname);
/// `dateilistenlaenge` := 9.
void setzedateilisteneun();
/// Empties every entry (the menu builder's first definition of a run).
void dateilisteleeren();

// Length units ---------------------------------------------------------------

/// Short name of `laengeneinheit`: "m", "yd" or "ft".
QString holeeinheitkurz();
/// List text of the units for drop-downs: "Meter|Yard (USA)|Yard (UK)|Feet|".
QString holeeinheitenliste();
/// Metres per unit of `laengeneinheit`; any unknown unit counts as metres.
double holeeinheitfaktor();

// Operating system -----------------------------------------------------------

/// Version record of the running system.
struct tversionsinfo {
    int hauptversion = 0; ///< major version of the kernel
    int nebenversion = 0; ///< minor version of the kernel
    int buildnummer = 0;  ///< patch level of the kernel
    QString servicepack;  ///< extra version text (empty here)
};
/// Set by holewindowsversion; the file dialogs read it. Always true here: the
/// system's file dialogs are of the modern kind.
extern bool abwindows7;
/// Fills the version record of the running system.
void holeversionsinfo(tversionsinfo& info);
/// Name of the running operating system, trimmed.
QString holewindowsversion();

// System language ------------------------------------------------------------

/// True when the system's primary language is none of Danish, German,
/// English, Spanish, French, Icelandic, Italian, Dutch, Norwegian, Swedish
/// and Afrikaans.
bool keinwesteuropsprache();
/// True for German in Germany, Switzerland, Austria, Luxembourg and
/// Liechtenstein (1031, 2055, 3079, 4103, 5127).
bool systemsprachedeutsch();
/// The system's name of its default language (at most 100 characters).
QString holesystemsprache();
