#pragma once
// The CPT editor as the user reaches it: the chooser and the menu of one
// CPT, the base-data, sleeve-friction, friction-ratio and pore-pressure
// dialogs, the information boxes, the paged readings editor with its count
// and manipulation dialogs, the text export of the readings, the fill
// colours and the captions all CPTs share, and the clicks on a CPT that
// open these dialogs.
#include "cpt/drucksondierung.h"

#include <QByteArray>
#include <QString>
#include <functional>

/// What the editor asks of the program: an undo snapshot, the unsaved mark,
/// a repaint and the status bar. Start-up sets them.
struct Cptdienste {
    std::function<void()> undospeichern;     ///< undo snapshot of the whole document
    std::function<void()> dokumentgeaendert; ///< marks the document not saved
    /// The document as it stands, to tell whether an editing step changed it.
    std::function<QByteArray()> dokumentstand;
    std::function<void()> neuzeichnen;       ///< invalidates the client window
    /// Writes part `teil` of the status bar.
    std::function<void(const QString& text, int teil)> statustext;
};
/// The services in force.
Cptdienste& cptdienste();

/// The CPT editor; with `kommeausklicken` it edits CPT iklick directly.
void welchencpt(tdrucksondierung& d, int iklick, bool kommeausklicken);
/// The base-data dialog of CPT nr.
void grunddatenbearbeiten(tdrucksondierung& d, int nr);
/// The sleeve-friction dialog of CPT nr.
void mantelreibungbearbeiten(tdrucksondierung& d, int nr);
/// The friction-ratio dialog of CPT nr.
void reibungsverhaeltnisbearbeiten(tdrucksondierung& d, int nr);
/// The pore-pressure dialog of CPT nr.
void porenwasserdruckbearbeiten(tdrucksondierung& d, int nr);
/// Information on the Es factors.
void infosteifemodul();
/// Information on friction ratios and soil kinds (two boxes).
void inforeibungsverhaeltnis();

/// The paged readings editor of CPT nr; the readings are sorted afterwards.
void messwertebearbeiten(tdrucksondierung& d, int nr);
/// The count dialog of CPT nr.
void anzahlmesswerteaendern(tdrucksondierung& d, int nr);
/// Adds, subtracts, multiplies or divides all qc, fs or u readings of CPT nr.
void messwertemanipulieren(tdrucksondierung& d, int nr);
/// The change one manipulation makes: kind 1..5 with constant k on v.
double manipuliert(int art, double v, double k);

/// The export text of c's readings: one line a reading (depth, qc, with
/// `mitreibung` also fs), each ending in CR LF.
QString messwertetext(const cpt& c, bool mitreibung);
/// Writes the readings of CPT nr to a text file the user chooses; true
/// when written.
bool messwerteschreiben(tdrucksondierung& d, int nr);

/// The fill colours and fill switches all CPTs share.
void farbenbearbeiten(tdrucksondierung& d);
/// The seven diagram captions all CPTs share.
void beschriftungenbearbeiten(tdrucksondierung& d);

/// Opens the dialog of the CPT diagram under the point (a click on the
/// sheet); false when no CPT lies there.
bool findenfueredit(tdrucksondierung& d, double xmm1, double ymm1);
/// The status-bar text of the CPT diagram under the point; false when no
/// CPT lies there. `getroffen` is true inside a qc box.
bool findenfuerstatus(const tdrucksondierung& d, bool& getroffen, double xmm1, double ymm1);
/// The text findenfuerstatus writes for the point (empty when none).
QString cptstatustext(const tdrucksondierung& d, bool& getroffen, double xmm1, double ymm1, bool& gefunden);
