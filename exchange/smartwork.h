#pragma once
// The smartwork import: the text exports of the smartwork borehole
// software, boreholes ("smartworkGEO_RKB_Export_1.0") with their layers as
// SEP short texts and dynamic probings ("smartworkGEO_RS_Export_1.0") with
// their blow counts, placed side by side along the section.
#include <QString>
#include <QStringList>
#include <vector>

/// One borehole of a borehole export.
struct SmartworkBohrung {
    QString bez;              ///< name (field 4 of its first line)
    double hoehe = 0;         ///< height of the top (field 9)
    double rechtswert = 0;    ///< easting (field 7)
    double hochwert = 0;      ///< northing (field 8)
    QStringList schichttexte; ///< the SEP short text of each layer line
};

/// One dynamic probing of a probing export.
struct SmartworkSondierung {
    QString bez;                   ///< name (field 1)
    double hoehe = 0;              ///< height of the top (field 7 of its last line)
    std::vector<qint32> schlaege; ///< blow counts of the 10 cm steps
};

/// What one file holds.
struct SmartworkDatei {
    bool bohrdatei = false;                     ///< a borehole export
    bool sondierdatei = false;                  ///< a probing export
    std::vector<SmartworkBohrung> bohrungen;     ///< boreholes of a borehole export
    std::vector<SmartworkSondierung> sondierungen; ///< probings of a probing export
};

/// The layer text of one line of a borehole export.
QString smartworkschichttext(const QString& zeile);

/// Reads the lines of one file. False with the message to show when the
/// file is no smartwork export ("Datei ungeeignet !"), a line cannot be
/// read ("Lesefehler in Datei:" and the name) or the file holds more than
/// a profile or probing takes.
bool smartworklesen(const QStringList& zeilen, const QString& name, SmartworkDatei& d, QString& fehler);

/// Command 107: the settings dialog, the files and the placement; false
/// when a dialog was cancelled.
bool smartworkimport();
