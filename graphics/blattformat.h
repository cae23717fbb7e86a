#pragma once
// The sheet format: the sheet height (A4 to A0 or the user's own), the
// margins, the two fold marks and the two outlines (cut edge and plot edge),
// the dialog that edits them and the frame the scene paint draws.
//
// The sheet height also scales the whole drawing: blattfaktor = blatthoehe /
// bezugsblatthoehe is what the scene paint hands to grinit. The sheet width
// follows from the content (relblattbreite) and is not set here.
#include <QString>
#include <functional>

// Sheet values next to those of base/blatt.h ----------------------------------
extern int blattformat;      ///< last choice: 0 user-defined, 1 A4, 2 A3, 3 A2, 4 A1, 5 A0
extern int mitknickunten;    ///< fold mark at the lower edge (5/6)
extern double knickunten;    ///< its distance in mm from the right sheet edge
extern int mitknickrechts;   ///< fold mark at the right edge (5/6)
extern double knickrechts;   ///< its height in mm above the lower sheet edge
extern int mitschneidkanten; ///< the cut edge (outer border of the sheet) is drawn (5/6)
extern int mitplotkanten;    ///< the plot edge (frame along the margins) is drawn (5/6)

/// Smallest and largest sheet height the dialog accepts, in mm.
constexpr double kMinBlatthoehe = 105.0;
constexpr double kMaxBlatthoehe = 2400.0;
/// Largest margin the dialog accepts, in mm.
constexpr double kMaxBlattrand = 50.0;

/// Start values of the sheet format (program start).
void blattformatstartwerte();

/// The height in mm of an A format choice (1 A4 .. 5 A0); 0 for others.
/// "A3-Höhe" is the short side of A3, the same as the long side of A4.
double aformathoehe(int format);

/// What the sheet dialog needs of the document: an undo snapshot before the
/// change and the note that the document changed (the scene is then painted
/// again). Registered by the application; missing members do nothing.
struct Blattformatdienste {
    std::function<void()> undospeichern;     ///< one undo snapshot of the whole document
    std::function<void()> dokumentgeaendert; ///< the document is no longer saved
};
/// The choice that describes the current sheet: the remembered one while its
/// height is the sheet's, else the first A format of that height, else 0.
int blattformatzurhoehe();

/// Registers the document services of the sheet dialog.
void setzeblattformatdienste(Blattformatdienste dienste);

/// The dialog "Blattformat": sheet height, fold marks and margins. Cancel
/// changes nothing; on OK every value in range is applied, and each value
/// out of range is refused with its own message and keeps its old value.
void blattformatbearbeiten();

/// Draws the sheet frame through the kernel in the current mapping: one user
/// unit is one millimetre, the origin the lower left sheet corner, and the
/// plot space covers the whole sheet. On other devices than the screen
/// nothing is drawn while both outlines are switched off.
void zeichneblattrahmen();
