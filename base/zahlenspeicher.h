#pragma once
// A short numbered list of doubles kept in the per-user store, so that a few
// settings survive between runs without the settings file.
#include <QString>
#include <QVector>

class tmyregistry {
public:
    /// Opens the store of program `nname`; the value name is
    /// nname + "tmyregistry" + zusatzkennung. Reads at once.
    tmyregistry(const QString& nname, const QString& zusatzkennung);

    /// Reads the count and the values; false (with the values read so far
    /// kept) on a missing value or one of the wrong type.
    bool lesen();
    bool wasvorhanden() const { return vorhanden; }
    /// Value nr (1-based); false when nr is above the count read.
    bool getwert(int nr, double& wert) const;
    /// Appends a value for writing (overwrites the read values from the start).
    void wertesetzen(double nwert);
    /// Writes the count and the appended values; false on a store error.
    bool schreiben();

    int anzahlgelesen() const { return anzaload; }
    /// Number of values actually read, before the first missing or damaged
    /// one; the values after it are 0 only as placeholders.
    int anzahlgueltig() const { return anzgueltig; }

private:
    bool vorhanden = false;  ///< the last read found the count and all values
    int anzaload = 0;        ///< number of values read (the stored count)
    int anzgueltig = 0;      ///< how many of them were read intact, from the first
    int anzasave = 0;        ///< number of values appended for writing
    QString kennung;         ///< value name
    QString prgname;         ///< program name
    QVector<double> werte;   ///< read values, then the appended ones
};

/// The program's number store, created at start-up.
extern tmyregistry* myregistry;
