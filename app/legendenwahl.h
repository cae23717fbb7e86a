#pragma once
// The legend chooser of command 2002: "Welche Legende ?" with one button per
// legend. Each legend attaches the routine that opens its dialog; a button
// whose legend has attached nothing does nothing.
#include <functional>

/// The chooser's entries, in the order of its buttons.
enum class Legendenwahl {
    Bodkon,         ///< soil and consistency legend
    Textlegende,    ///< groundwater symbols, samples and free texts
    Rammsondierung, ///< ram-sounding legend
    Cpt,            ///< CPT legend (cone resistance)
    Rf,             ///< CPT legend (friction ratio)
    Bodenindex,     ///< CPT soil index
    Allgemein,      ///< general legend (file name)
    Homogen,        ///< homogeneous-zone legend
    Anzahl          ///< number of entries (not one)
};

/// Attaches the routine of an entry (replacing an earlier one).
void legendenwahleintragen(Legendenwahl eintrag, std::function<void()> oeffnen);
/// Runs the chooser; registered as command 2002.
void legendenwahl();
