#pragma once
// What the line kernel and its drawing helpers need of the text output:
// character-set set-up at grinit, the text direction, the line pitch, text
// widths and typing a text at the current position. The text output
// registers its implementation with setzekerneltext; until then the defaults
// below keep the direction and line pitch consistent and type nothing.
#include <QString>

/// Where a typed text stands relative to the current position.
enum class TextAlignment {
    Start,  ///< the text starts at the position
    Centre, ///< the text is centred on the position
    End,    ///< the text ends at the position
};

/// The text services the kernel calls.
class KernelTextServices
{
  public:
    virtual ~KernelTextServices() = default;
    /// First grinit only: the character-set slots and the standard font.
    virtual void ersteinrichtung() {}
    /// grinit: selects slot 0's Windows font by its face name.
    virtual void standardschrift() {}
    /// grinit: character set 1, size 20, Windows fonts off.
    virtual void grinittext();
    /// Sets the text direction in degrees (ctrori).
    virtual void richtung(double grad);
    /// Height of one text line in device units, for linefd.
    virtual double zeilenhoehe();
    /// Width of a text in user units (holetextbreite).
    virtual double textbreite(const QString& text) { return 0.0; }
    /// Types the text untranslated at the current position; with escapes the
    /// inline escapes of the escape-aware routines are obeyed.
    virtual void schreibe(const QString& text, TextAlignment ausrichtung, bool escapes) {}
};

/// The services in force.
KernelTextServices& kerneltext();
/// Installs the text output's implementation (null: the defaults). Not owned.
void setzekerneltext(KernelTextServices* dienste);
