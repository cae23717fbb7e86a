#pragma once
// Display settings of borehole logs: what a log shows and at which sizes.
// They are program-wide (the settings file and the display dialogs keep
// them); the log, well and legend drawings read them.
#include "base/zahlen.h"

#include <QString>

// Switches of the display dialog (yes/no as 5/6) -----------------------------
extern int stellentiefe;             ///< decimals of depth labels
extern int bohrprofiltexteeintragen; ///< layer texts are written beside the logs (5/6)
extern int tiefeneintragen;          ///< depth labels with leaders are written (5/6)
extern int konsistenzeneintragen;    ///< the consistency band is drawn (5/6)
extern int signatureneintragen;      ///< soil signatures are drawn (5/6)
extern int bildschirmsignaturen;     ///< soil signatures also on the screen (5/6)
extern int lagerungsdichtedin;       ///< density symbols after DIN 4023:2006-02 (5/6)
extern int lockerelagerunghohlkreis; ///< loose packing drawn as a hollow circle (5/6)
extern int farbfuellungprofile;      ///< columns filled with the colours of their main soils (5/6)
extern int fuellungsgrad;            ///< "Füllungsgrad:" of the signatures, 0 very weak .. 4 very strong

// Name and height text above a log -------------------------------------------
extern int benennungauf;           ///< the name stands at a fixed level (5/6)
extern double benennungaufwert;    ///< that level
extern int hoehenangabeauf;        ///< the height text stands at a fixed level (5/6)
extern double hoehenangabeaufwert; ///< that level
extern QString textvorhoehen;      ///< prefix of height texts ("OK", "NHN", ...)

// Text sizes (ctrmag values, tenths of a millimetre) ----------------------------
extern double schriftgroessebezeichnung;     ///< name of a log
extern double schriftgroessehoehen;          ///< height text of a log
extern double schriftgroessetexta1;          ///< layer text A1
extern double schriftgroessetexta2;          ///< layer texts A2 and B
extern double schriftgroesseverfuellung;     ///< texts of well layers and backfill
extern double schriftgroessetiefen;          ///< depth labels and groundwater texts
extern double schriftgroessetextelinks;      ///< side texts
extern double schriftgroessehomogenbereiche; ///< homogeneous-zone column

// Groundwater marks ------------------------------------------------------------
extern int grundwasserhoehenangabe; ///< value text: 0 depth, 1 level, 2 depth and level
extern int grundwasserfarbig; ///< the marks are drawn with grundwasserfarbe and grundwasserstiftbreite (5/6)
extern rcolor_ext grundwasserfarbe;    ///< colour of the marks
extern double grundwasserstiftbreite;  ///< pen width of the marks in mm
extern int grundwasserabstichokausbau; ///< depths counted from the top of the casing (5/6)

/// Sets every display setting of this file to its start value.
void profildarstellungstartwerte();
