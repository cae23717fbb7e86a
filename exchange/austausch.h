#pragma once
// What the imports and exports of other programs' files share: the import
// settings of the BPT and smartwork imports, the services they need of the
// shell, the limits of the files they read, and the reading of a whole
// outside file into lines.
#include <QString>
#include <QStringList>
#include <functional>

/// Largest outside file an import reads (bytes); larger ones are refused.
constexpr qint64 kImportdateiMaxBytes = 32 * 1024 * 1024;

// Import settings (for the program run; not stored in any file) --------------------

extern QString hoeheneinheit;            ///< caption of heights appended to imported height texts
extern double importabstand;             ///< spacing between neighbouring imported objects (m)
extern double importabstandlinks;        ///< position of the first imported object (m)
extern int importunterenrandausrichten;  ///< lower edge follows the new objects (5/6)
extern int importrechtenrandanpassen;    ///< right border follows the new objects (5/6)
extern int importklammertextentfernen;   ///< BPT: drop text in "[]" from colours and remarks (5/6)
extern int importmehreredateien;         ///< the file dialog takes several files (5/6)

/// Sets the import settings to their start values.
void importeinstellungenstartwerte();

/// What the imports and exports need of the shell; the start-up sets them.
struct Austauschdienste {
    std::function<void()> undospeichern; ///< undo snapshot of the whole document
    std::function<void()> ungesichert;   ///< marks the document unsaved
    std::function<void()> neuzeichnen;   ///< invalidates the client window
};
extern Austauschdienste austauschdienste;

/// Calls a service when it is set.
void austauschdienst(const std::function<void()>& f);

/// A number of an outside file (`textzureal`); one beyond what the
/// document can hold (more than `kRealeingabegrenze`) counts as none. On
/// failure `wert` is 0 when `nullsetzen` is given, else unchanged.
bool importzahl(const QString& text, double& wert, bool nullsetzen = false);

/// A text of an outside file as a field of a layer's short text: the field
/// separator "/" becomes "-" and the quote "'" becomes "´", so the text can
/// neither end its field nor its quotation early.
QString septextfeld(QString text);

/// The lines of an outside file as text: bytes taken as Windows-1252, line
/// ends CR LF, LF or CR. False with a message text in `fehler` when the file
/// cannot be read or is larger than kImportdateiMaxBytes.
bool importdateilesen(const QString& name, QStringList& zeilen, QString& fehler);
/// The same for bytes already in memory.
QStringList importzeilen(const QByteArray& bytes);

/// The file step's question "Hinzu laden?" when the document already holds
/// objects of the kinds an import fills: true for adding ("ja").
bool hinzuladenfragen();

/// The settings dialog of the BPT import (`smartwork` false) or of the
/// smartwork import; true when it was closed with OK (the settings then
/// hold its values, distances of 1 or less becoming 1.0).
bool importeinstellungen(bool smartwork);

/// The files chosen for an import (one or several, as the settings say);
/// false when the dialog was cancelled. `muster`, `name` and
/// `mehrfachmuster` are the dialogs' memory, which starts as the program
/// folder with the wildcard `muster0` ("*.bpt").
bool importdateienwaehlen(const QString& muster0, QString& muster, QString& name, QString& mehrfachmuster,
                          QStringList& dateien);

/// x of a new object n (1-based) placed after object n-1 at `vorher`.
double importxpos(int n, double vorher);

struct rks;
/// Puts a new profile into the next free slot: name, top height with its
/// height text, the next x, and each layer's SEP short text interpreted as
/// if typed. Null (after the allocation routine's message) when memory
/// runs out; the count then stays as it was.
rks* importprofil(const QString& bez, double hoehe, const QStringList& schichttexte);

/// After an import: the lower edge and the right border follow the new
/// profiles erstes..anzbohrprofile, as the settings say.
void profileplatzieren(int erstes);
/// The same for the new probings erstes..anzrammsondierungen.
void sondierungenplatzieren(int erstes);
