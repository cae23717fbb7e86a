#pragma once
// The BPT import: borehole logs from BPT text files, one borehole a file,
// become borehole profiles whose layers are SEP short texts, interpreted as
// if the user had typed them, placed side by side along the section.
#include <QString>
#include <QStringList>

#include <span>

/// One borehole as read from a BPT file, before it enters the document.
struct BptBohrung {
    QString bez;              ///< name (header field 1)
    double hoehe = 0;         ///< height of the top (header field 4; 0 when no number)
    QStringList schichttexte; ///< the SEP short text of each layer
};

/// One row of a conversion table: a word of the BPT file and the SEP
/// abbreviation written for it.
struct BptUmsetzung {
    const char* bpt; ///< the word in the file
    const char* sep; ///< the abbreviation written
};

/// The rows of the tables of main soil types, secondary soil types,
/// consistencies and colours, in their order.
std::span<const BptUmsetzung> bpthauptbodenarttabelle();
std::span<const BptUmsetzung> bptnebenbodenarttabelle();
std::span<const BptUmsetzung> bptkonsistenztabelle();
std::span<const BptUmsetzung> bptfarbtabelle();

/// BPT main soil type to SEP (unknown texts pass unchanged).
QString bpthauptbodenart(const QString& s);
/// BPT secondary soil type to SEP ("o" becomes "h").
QString bptnebenbodenart(const QString& s);
/// BPT consistency or moisture to SEP; unknown texts give "".
QString bptkonsistenz(const QString& s);
/// A cleaned colour text to its SEP code; `erkannt` tells whether it was one
/// of the known words (else the text comes back as it is).
QString bptfarbe(const QString& s, bool& erkannt);
/// The colour part of field 12, cleaned (`klammerweg`: drop text in "[]").
QString bptfarbtext(const QString& s, bool klammerweg);
/// The remark part of field 12 (between the first two "+"), cleaned.
QString bptzusatztext(const QString& s, bool klammerweg);

/// Reads the lines of one BPT file. False with a message when the file is
/// no BPT file (shorter than its header) or holds more layers than a
/// profile takes; the message ends with "|", the caller adds the file name.
bool bptlesen(const QStringList& zeilen, bool klammerweg, BptBohrung& b, QString& fehler);

/// Command 810: the settings dialog, the files and the placement.
void bptimport();
