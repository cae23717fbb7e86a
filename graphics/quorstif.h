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
    /// The colour dialog on the pen's colour, captioned with its name; true
    /// (and the colour changed) on OK, false and unchanged on cancel.
    bool aenderedia();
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

/// A named text size of the sheet: a font slot, face and magnification
/// under a name.
class tquorschrift
{
  public:
    /// Starts with null() and stores the name.
    explicit tquorschrift(const QString& nname);

    /// Face "Arial" (or the installed font list's entry for it), size 35,
    /// upright, weight 400; the slot is not changed.
    void null();
    void setrmag(double nb) { rmag = nb; }
    double getrmag() const { return rmag; }
    /// Makes the font's slot current unless the current slot is the same
    /// Windows font, and sets its size when the kernel's differs by more
    /// than 0.05.
    void setze();

    qint32 myfontnr = 0;   ///< font slot of the kernel (0..25); stays 0
    qint32 nr = 1;         ///< 1-based position of fontname in the installed font list
    quint8 nlfitalic = 0;  ///< italic flag (0 upright)
    qint32 nlfweight = 400; ///< font weight (400 normal)
    double rmag = 35.0;    ///< magnification, a ctrmag value
    QString fontname;      ///< face name
    QString name;          ///< the font's name
};

/// Number of named text sizes.
constexpr int kNamedFontCount = 7;

/// The seven named text sizes, 1-based (index 0 unused), made by schriftenanlegen.
extern std::array<std::unique_ptr<tquorschrift>, kNamedFontCount + 1> schriften;

/// Makes the seven named text sizes in their order with their names.
void schriftenanlegen();
/// The named text size of that name, or null.
tquorschrift* quorschrift(const QString& name);
