#pragma once
// Named pens: the colour and line width with which one kind of sheet object
// is drawn. A drawing brackets its work with setze and setzeprev, so that the
// pen of the object kind is in force while it draws and the kernel's table
// pen is back afterwards.
#include "graphics/dcl.h"

#include <QString>

#include <array>
#include <memory>

/// A named pen.
class tquorstift
{
  public:
    /// A black 0.4 mm pen with the given name.
    explicit tquorstift(const QString& nname);

    /// Black, 0.4 mm; the kept kernel pen the same.
    void null();
    /// Keeps the kernel's current table pen and draws with this pen.
    void setze();
    /// Draws with the pen kept by the last setze.
    void setzeprev();
    /// Sets colour and width.
    void uebergebe(quint8 nr, quint8 ng, quint8 nb, float npenwidth);
    rcolor_ext getfarbe() const { return {myrc.r, myrc.g, myrc.b}; }
    void setfarbe(rcolor_ext rc);
    float getbreite() const { return myrc.penwidth; }
    void setbreite(float nb) { myrc.penwidth = nb; }
    /// The pen's line of the settings file and the document: red, green and
    /// blue, each followed by a blank, then the width in the 23-character
    /// real form (without the line end).
    QString save() const;
    /// Reads a pen line: three integers and a real in any spacing and real
    /// notation, the rest of the line ignored; a colour keeps its low byte.
    /// False (and the pen unchanged) when the line does not hold them.
    bool load(const QString& zeile);

    QString name;           ///< the pen's name; caption of its colour dialog
    rstifttype_ext oldmyrc; ///< the kernel pen kept by the last setze
    rstifttype_ext myrc;    ///< the pen itself
};

/// Number of named pens.
constexpr int kNamedPenCount = 11;

/// The eleven named pens, 1-based (index 0 unused), made by stifteanlegen.
extern std::array<std::unique_ptr<tquorstift>, kNamedPenCount + 1> stifte;

/// Makes the eleven named pens in their order with their names.
void stifteanlegen();
/// Frees them.
void stiftefreigeben();
