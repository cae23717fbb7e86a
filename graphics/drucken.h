#pragma once
// Printing the scene: the kept printer, the print set-up, the print dialog
// with zoom, overlap and page range, and the print job. A picture larger
// than the paper is printed as tiles over several pages. The kernel draws
// the sheet in the printer pixels of the first tile, and every page shows
// the cut of that drawing that falls on its paper: the tiles of the same
// sheet, joined at their seams without gap or overlap.
#include "platform/printer.h"

#include <QString>
#include <functional>
#include <optional>

namespace platform
{
class ModelessDialog;
}

/// The paint procedure the output routines replay: the output file name
/// (plotname, empty for printing) and the bold flag, handed to grinit.
using ptrprocallesdarstellen = std::function<void(const QString& plotname, bool fettdarst)>;

// Printer state ----------------------------------------------------------------
/// The kept printer choice (device, port, orientation and copies); empty
/// when no printer is set up. After standarddruckerholen the first call asks
/// the print system for its default printer.
std::optional<platform::PrinterSetup>& druckerdevnames();
/// File-dialog pattern (folder and "*.pdf") of prints that go to a PDF file
/// because no printer is set up; empty: the working folder.
extern QString pdfdruckmuster;
extern QString druckername;                      ///< device name of the chosen printer
extern QString druckerport;                      ///< its port
extern bool hochformat;                          ///< the printer prints upright
extern int kopien;                               ///< copies, 1..127
extern int maxkopien;                            ///< the printer's most copies, 1..127
extern bool druckabbruch;                        ///< the user pressed the abort button of the running job
extern platform::ModelessDialog* abbruchfenster; ///< the abort box while a job runs, else null

// Kernel values of printing ----------------------------------------------------
extern double ueberlappungx, ueberlappungy; ///< overlap of neighbouring tiles in paper mm
extern bool druckt;                         ///< pages are being printed

/// Most copies a print job makes.
constexpr int kMaxKopien = 127;

/// Tiles of a picture: how many across and down, for zoom z, picture w x h
/// (mm), printable area bw x bh (mm) and the overlaps. A picture that fits
/// exactly takes exactly its tiles, no blank page beyond them.
struct Kacheln {
    int nx = 1; ///< tiles across
    int ny = 1; ///< tiles down
    int seiten() const { return nx * ny; }
};
Kacheln kachelnberechnen(double z, double w, double h, double bw, double bh, double ox, double oy);
/// The origin of page i (1-based) inside the zoomed picture of height
/// `bildhoehe`, in paper mm from the picture's lower left corner to the
/// page's: page 1 is the top left tile, the rows run downwards and hang from
/// the picture's top edge (a picture lower than the page stands at its top).
void seitenursprung(int i, int nx, double bw, double bh, double ox, double oy, double bildhoehe, double& x,
                    double& y);
/// The fit zoom: the whole picture on one page, a little smaller, at most 1.
double einpasszoom(double w, double h, double bw, double bh);

// Printer routines ---------------------------------------------------------------
/// The printer context from the kept choice; null without one. Copies the
/// device name into druckername and the port into druckerport.
std::unique_ptr<platform::PrintJob> erzeugedruckerdc();
/// The printable area and aspect of a printer into the kernel's device values.
void pruefedrucker(const platform::PrintJob& dc, QString& warnung);
/// Orientation, copies and the printer's most copies from the kept choice.
void liesdruckereinstellung();
void setzequerformat();
void setzehochformat();
/// kopien into the kept choice.
void setzekopien();
/// The device name of the kept choice.
QString holedruckername();
/// Copies from a dialog, clamped to the printer's most, into the kept
/// choice; a change makes the printer context `dc` again. False when that fails.
bool kopienuebernehmen(int neu, std::unique_ptr<platform::PrintJob>& dc);
/// Toggles the orientation and makes the printer context `dc` again; false
/// when that fails.
bool formatwechseln(std::unique_ptr<platform::PrintJob>& dc);
/// The print set-up dialog; true after OK (the choice is then kept).
bool druckereinrichten();
/// With no printer set up, a print goes to a PDF file: the file dialog asks
/// for it (proposing `vorschlag`, a file name) and the choice becomes the kept
/// printer. True when a printer or a PDF file is ready; false on cancel.
bool druckzielsichern(const QString& vorschlag);
/// The default printer becomes the kept choice (start-up). The print system
/// is asked when the choice is first needed: asking loads its plugin and may
/// wait for its server, which the start does not need.
void standarddruckerholen();

/// The print dialog for a picture of breite x hoehe mm: zoom, overlaps,
/// page range and copies. True when the user confirmed valid values; the
/// abort box is then open and the client window disabled.
bool druckdialog(int& erste, int& letzte, int& nebeneinander, double breite, double hoehe);

/// How a print or export ended.
enum class Ausgabeergebnis {
    Fertig,      ///< everything was written
    Abgebrochen, ///< the user stopped it (nothing is reported as printed)
    Fehler,      ///< it failed; the user was told
};

/// Prints the scene: the print dialog, then every chosen page through the
/// paint procedure on device 10. With `leise` a refused dialog is not
/// reported. The plot-device variable is 10 during the pages and 0 after.
Ausgabeergebnis druckegraphik(const ptrprocallesdarstellen& paint, int& plotgeraetvar,
                              const QString& plotname, double breite, double hoehe, const QString& jobname,
                              bool leise);

/// Prints pages erste..letzte of a sheet tiled as `k` (zoomed, `bildhoehe`
/// mm high; the overlaps ueberlappungx and ueberlappungy) through the paint
/// procedure onto the job `dc`. While `seiteoffen` the job's open page is
/// empty and takes the first of them; every other page is started here.
/// Every page is a cut of the very same drawing of the sheet. False when
/// the printer failed (dc.errorText()); an abort leaves druckabbruch set.
bool kachelndrucken(platform::PrintJob& dc, const ptrprocallesdarstellen& paint, const QString& plotname,
                    const Kacheln& k, int erste, int letzte, double bildhoehe, bool& seiteoffen);

// The abort poll of a job run by another print loop (the multi-file print) ---------
/// Hands the waiting events out, so that the abort button is heard (the
/// abort box's, or that of the open abortdialog2); true when the job is to
/// end: the button was pressed or a termination signal came (druckabbruch
/// is then set).
bool abbruchboxpumpen();
/// While on, the abort poll of long loops (pruefeabbruchrechtsklick) asks
/// abbruchboxpumpen, so that a long page ends soon after an abort.
void ausgabeabbruchanmelden(bool an);

// The abort box of a running print job ---------------------------------------------
/// Shows the abort box with the printer's device name in its text line,
/// disables the client window and sets standarddialogaktiv; abbruchboxpumpen
/// then hears its button.
void abbruchboxanzeigen(const QString& geraet);
/// Removes the box again, enables the client window and clears
/// standarddialogaktiv.
void abbruchboxschliessen();
