#pragma once
// The import of CPT readings from a CPT logger file or from any delimited
// text file, and the parser of the delimited import form.
//
// The readers below take the file's lines and fill a CPT; they show nothing.
// messwerteeinlesen runs the whole import as the user sees it: the file
// dialog, the logger question, the form, the boxes.
#include "cpt/drucksondierung.h"

#include <QStringList>

/// Column separators of the delimited import.
constexpr QChar kTrennerLeer = QLatin1Char(' ');      ///< blank (runs of blanks count as one)
constexpr QChar kTrennerTab = QLatin1Char('\t');      ///< TAB
constexpr QChar kTrennerSemikolon = QLatin1Char(';'); ///< semicolon
constexpr QChar kTrennerKomma = QLatin1Char(',');     ///< comma

/// Field spnr (0-based) of line s split at trz, as a number: chk 0 and r set
/// on success, s2 the field's text; else chk 1 and s2 "Fehler". Runs of
/// blanks count as one separator; with ";", "," and TAB an empty cell is a
/// field of its own (so later columns keep their place).
void zeile2real(const QString& s, int spnr, QChar trz, QString& s2, int& chk, double& r);

/// The choices of the delimited import form.
struct Asciiwahl {
    int cb1 = 0;                              ///< column of the depth, 0-based
    int cb2 = 1;                              ///< column of qc
    int cb3 = 2;                              ///< column of fs
    int cb4 = 5;                              ///< column of u
    QChar trennzeichenspalten = kTrennerLeer; ///< the separator
    bool mitzwert = true;                     ///< an fs column is read
    bool mitpwdwert = true;                   ///< the file has a u column
    bool mitporenwasser = false;              ///< the u diagram is shown (u is read)
    double fakspitze = 1.0;                   ///< factor applied to qc
    double fakmantel = 1.0;                   ///< factor applied to fs
    double fakpwd = 1.0;                      ///< factor applied to u
};

/// The form keeps its choices for the session; this gives it back the
/// start values, as a new session has them.
void asciiformzuruecksetzen();

/// What one test of a line with the form's choices shows.
struct Asciitest {
    QString tiefe = QStringLiteral("Fehler");  ///< depth as read
    QString spitze = QStringLiteral("Fehler"); ///< qc times its factor, 3 decimals
    QString mantel = QStringLiteral("Fehler"); ///< fs times its factor
    QString pwd = QStringLiteral("Fehler");    ///< u times its factor
    /// True when depth, qc and (when read) fs are numbers; u does not count.
    bool gueltig(bool mitzwert) const;
};
/// Tests one line with the choices.
Asciitest asciizeiletesten(const QString& zeile, const Asciiwahl& w);

/// How an import ended.
struct Importergebnis {
    int werte = 0;          ///< readings taken
    int zeilen = 0;         ///< lines read (delimited import)
    bool grenze = false;    ///< stopped at 7000 readings
    bool ohnedaten = false; ///< logger file without "[DATA]"
};

/// The text right after the marker "#n:" of the line, up to the first
/// character that is neither a digit nor "."; empty without the marker or
/// when something else follows it.
QString messwertnachkennung(const QString& zeile, int n);
/// True when a line, trimmed, is the logger file's header line.
bool istloggerdatei(const QStringList& zeilen);
/// Reads the readings of a logger file into c (depth, qc, fs; u and the
/// diagram switches stay). The readings are taken as the file stores them.
/// c is changed only when at least one reading was taken.
Importergebnis loggerlesen(const QStringList& zeilen, cpt& c);
/// Reads the readings of a delimited file with the form's choices into c:
/// fs only when `mitmantel`, u only when c shows it (`mitporenwasserdruck`),
/// scaled by the factors. c is changed only when a reading was taken.
Importergebnis asciidateilesen(const QStringList& zeilen, const Asciiwahl& w, bool mitmantel, cpt& c);

/// The dialog state of the import and export files: pattern and last name.
struct Cptdateidialog {
    QString muster; ///< pattern of the file dialog
    QString name;   ///< the file chosen last
};
/// The state shared by the import and the export; both names start as the
/// working folder + program name + ".txt" at the first import.
Cptdateidialog& cptdateidialog();
/// The state, with both names set to their start values when still empty.
Cptdateidialog& cptdateinamenvorgeben();

/// Fills the readings of CPT c of the collection from a file the user
/// chooses; true when readings were taken over (also when the limit cut
/// them).
bool messwerteeinlesen(tdrucksondierung& d, cpt& c);
