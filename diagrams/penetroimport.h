#pragma once
// Import of the text export of the penetrologger's viewer program into a
// penetrologger diagram: the penetrations of one plot are reduced to the
// mean, minimum and maximum pressure at every depth step.
//
// The export, as far as it is read: the first line names the viewer and its
// version; a later line holding "Anzahl Pen./Plot" gives the number M of
// penetrations in its second TAB field; after the line holding
// "PENETRATION DATA" follow the M penetration lines, each with the
// penetration's name in field 1 and its readings in MPa from field 4 on,
// one a depth step, until the first field that is no number.
//
// The file is checked whole before anything is taken over: a refused file
// leaves the diagram as it was.
#include <QByteArray>
#include <QString>
#include <vector>

struct twerte_penetro;

/// First-line text that identifies an export the import reads.
inline const char* const kPenetroKennung = "Eijkelkamp Penetro Viewer Vs. 6.08";
/// Text of the line with the number of penetrations of the plot.
inline const char* const kPenetroAnzahlzeile = "Anzahl Pen./Plot";
/// Text of the line after which the penetration lines follow.
inline const char* const kPenetroDatenmarke = "PENETRATION DATA";
/// Largest export file read (bytes); a plot of 500 steps is far smaller.
constexpr qint64 kMaxPenetrodatei = 8 * 1024 * 1024;
/// Message for a file that is not such an export or breaks its layout.
inline const char* const kPenetroUngeeignet = "Datei ungeeignet !";
/// Message for a plot with more depth steps than a diagram holds.
inline const char* const kPenetroZuViele = "Zu viele Messwerte !!|";

/// What an export gives, or why it was refused.
struct Penetroimport {
    bool ok = false;              ///< the file was taken
    QString meldung;              ///< the message of a refused file
    QString name;                 ///< plot name (the first penetration's name without its number)
    std::vector<double> mittel;   ///< mean pressure of each step (index 0 is step 1)
    std::vector<double> minimum;  ///< minimum pressure of each step
    std::vector<double> maximum;  ///< maximum pressure of each step
};

/// Reads an export held in memory (Windows-1252 text).
Penetroimport penetroauswerten(const QByteArray& bytes);
/// Reads an export file; a file that cannot be read or is larger than
/// kMaxPenetrodatei is refused.
Penetroimport penetrodateilesen(const QString& pfad);
/// Puts a taken import into the record: name, count and the three columns
/// (steps past the count are set to 0).
void penetrouebernehmen(const Penetroimport& imp, twerte_penetro& r);
