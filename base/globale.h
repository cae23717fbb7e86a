#pragma once
// Shared state of the core utilities: folders, program identity, the view
// (zoom and scroll), screen and client sizes, dialog base units and the
// flags that tell which standard dialogs are up. Set up by the unit start
// values and by initglobale at start-up.
#include <QString>

/// Yes/no switches are stored as the integers 5 (yes) and 6 (no).
constexpr int JA = 5;
constexpr int NEIN = 6;

// Folders and identity -----------------------------------------------------
extern QString programmname;         ///< program name: store key and file name stem
extern QString programmverzeichnis;  ///< folder of the program's own writable files, trailing '/'
extern QString arbeitsverzeichnis;   ///< folder the program was started in, trailing '/'
extern QString windowsverzeichnis;   ///< system configuration folder, no trailing '/'
extern QString startdokument;        ///< document named on the command line, or empty
extern QString dezimalzeichen;       ///< decimal separator of all output: "."
extern QString systemdezimalzeichen; ///< the locale's decimal separator
extern int laengeneinheit;           ///< length unit index (0 metres)
extern int dateilistenlaenge;        ///< length of the recent-file list
extern bool hilfeschalter;           ///< switch of the help opener
extern int ergebnisschrifthoehe;     ///< text size of the result window

// Standard dialogs and output ---------------------------------------------
extern bool dateidialogaktiv;     ///< a file dialog or a builder dialog is open
extern bool standarddialogaktiv;  ///< a standard dialog is open
extern bool metadateiausgabe;     ///< a metafile is being written
extern int ausgabegeraet;         ///< output device of the plotting kernel (0 screen)
extern int ausgabegeraetwert;     ///< companion value of the output device (1000)
extern int texthintergrundloeschen; ///< texts clear their background (5/6)
extern int druckschriftgroesse;   ///< text size of printouts
extern int zeichenmodus;          ///< raster mode set last (-32000: none yet)
extern bool windowsnt3;           ///< an old system; always false here

// Dialog base units, capped at 8 x 16 ---------------------------------------
extern int dialogbasisbreite;
extern int dialogbasishoehe;

// Screen, client and view -------------------------------------------------
extern int bildschirmbreite;   ///< usable screen width
extern int bildschirmhoehe;    ///< usable screen height
extern int clientlinks, clientoben, clientbreite, clienthoehe; ///< client rectangle
extern int clientrechts, clientunten;       ///< right and lower edge of the client rectangle
extern int scrollposhori, scrollposverti;   ///< scroll bar thumbs, 0..1000
extern int scrollbalkenx, scrollbalkeny;    ///< thumbs given to the client's scroll bars
extern int xlinksunten, ylinksunten;        ///< offset of the visible part in pixels
extern int hori, verti;                     ///< scroll offsets of the view in device units
extern bool bildverschoben;                 ///< the scroll positions were recomputed
extern double vergroesserung;               ///< current device units per pixel
extern double vergroesserungstandard;       ///< standard device units per pixel
extern double bildzoom, bildzoomstandard;   ///< picture zoom and the zoom Escape returns to

/// Unit start values (before any window exists).
void kernstartwerte();
/// Start-up of the shared state; the three flags are ignored.
void initglobale(bool a, bool b, bool c);
/// Reads the dialog base units, capped at 8 (width) and 16 (height).
void holedialogeinheiten();
/// Joins command-line arguments until they name an existing file (a path
/// with blanks given without quotes); empty when none is found.
QString dokumentauskommandozeile(const QStringList& arguments);
