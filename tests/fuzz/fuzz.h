#pragma once
// Shared by the fuzz harnesses: the program's environment as the tests see
// it (offscreen Qt, German system, private configuration folder), built
// once per process, and the input as the readers take it.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

/// Sets up the environment on the first call; later calls do nothing.
void fuzzumgebung();

/// The input's bytes (copied, so that a reader may keep them).
inline QByteArray fuzzbytes(const uint8_t* daten, size_t groesse)
{
    return QByteArray(reinterpret_cast<const char*>(daten), qsizetype(groesse));
}

/// The input as text, read as Windows-1252 like the program's files.
QString fuzztext(const uint8_t* daten, size_t groesse);

/// The path of a file named `name` in a folder of this process's own; for
/// readers that take a path rather than bytes.
QString fuzzdatei(const QString& name);

/// Writes the input to the file `pfad`; false when that fails.
bool fuzzschreiben(const QString& pfad, const uint8_t* daten, size_t groesse);

/// The path of a file in the source tree (data/, examples/).
QString fuzzquelle(const char* pfad);

/// Once per process: when QUOR_FUZZ_SAAT names a folder, creates it and
/// hands it to `schreiben`, which writes the harness's seeds there (the
/// files the program itself writes for the harness's readers).
void fuzzsaat(const std::function<void(const QString& ordner)>& schreiben);
/// Writes `bytes` to the file `name` in `ordner` (a seed).
void fuzzsaatdatei(const QString& ordner, const char* name, const QByteArray& bytes);
