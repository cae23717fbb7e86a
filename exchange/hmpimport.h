#pragma once
// Blow counts of one dynamic probing from the text files of the EDAS and HMP
// blow-count loggers, and the dialog of a probing's 20 table texts: the
// "ASCII-Daten lesen" and "Texte ändern" buttons of the probing editor.
#include "profiles/profildaten.h"

#include <QString>
#include <QStringList>
#include <vector>

/// One probing listed in an EDAS file.
struct EdasSondierung {
    QString name;    ///< the text after "Bohrloch:", blanks removed
    int anzahl = 0; ///< blow counts of its block
};

/// The block of the chosen probing of an EDAS file.
struct EdasWerte {
    std::vector<qint32> schlaege; ///< every blow count of the block, in order
    int stangenwechsel = 0;       ///< rod changes
    double gewicht = -1;          ///< weight; -1 when not read
    double fallhoehe = -1;        ///< drop height; -1 when not read
    double vorloch = -1;          ///< pre-drilling depth; -1 when not read
};

/// True when the file's first line makes it an HMP file.
bool isthmpdatei(const QStringList& zeilen);
/// The blow counts between "<data>" and "</data>" of an HMP file (all of
/// them; a line that is no whole number counts 0).
std::vector<qint32> hmpschlaege(const QStringList& zeilen);
/// Every probing of an EDAS file with the number of its blow counts.
std::vector<EdasSondierung> edassondierungen(const QStringList& zeilen);
/// The values of probing c (1-based, in file order) of an EDAS file.
EdasWerte edaswerte(const QStringList& zeilen, int c);
/// Depth in whole metres reached by n blow counts of 10 cm.
int edastiefe(int n);

/// The editor's "ASCII-Daten lesen": blow counts, on request with the name
/// and depth, from an EDAS or HMP file into the probing.
void hmpdateilesen(lrs& q, int nr);
/// The editor's "Texte ändern": the probing's 20 table texts.
void hmptexteaendern(lrs& q, int nr);
