#pragma once
// The drawing editors' clipboard: cut, copy and paste of drawing objects
// through the program's private clipboard block, so that objects travel
// between the sheet's drawing, the title block and other running copies of
// the program.
//
// The block, one value a line: the identification "MC-Klemmbrett 07"; the
// number of loaded font slots and per slot its number, its name without
// folders, its kind (1 a Windows font) and for a Windows font the thirteen
// values of its description; the copying editor's frame (xma, yma, xmb,
// ymb); every selected object in its clipboard form (cad/klemmform.h); 0.
#include "base/klemmbrett.h"
#include "cad/textform.h"

#include <QString>

#include <array>
#include <vector>

class tmincad;

/// A font of a clipboard block that a paste had to load.
using tMincadKlemmbrettzeichensatze = Zeichensatzeintrag;

/// Slot stored in a block -> slot the pasted texts use.
using tucollec_zkazkb = std::array<qint32, 27>;

/// The clipboard buffer of the drawing editors. It always works on the
/// active editor (`aktivermincad`).
class tMincadKlemmbrett : public tklemmbrett
{
  public:
    /// The buffer with no fonts to load.
    tMincadKlemmbrett() = default;

    QString klem_kennnung = QStringLiteral("MC-Klemmbrett 07"); ///< identification line of the block
    qint32 anzneuzuladenezeichensaetze = 0;                     ///< fonts the last paste had to load
    std::vector<tMincadKlemmbrettzeichensatze> neuzuladenezeichensaetze; ///< those fonts

    /// True when the clipboard holds a block whose first line is `klem_kennnung`.
    bool checkklemmbrett() const;
    /// Copy (or cut) of the active editor's selection.
    bool klemmbrettspeichern(bool ausschneiden);
    /// Paste into the active editor.
    bool klemmbrettladen();
    /// Refreshes the active editor's buttons.
    void aendereitems();
    void setzekennung(const QString& ns) { klem_kennnung = ns; }
    /// Removes the active editor's selection.
    void selektiertzuruecksetzen();

    /// Appends the loaded font slots (block lines from the count on).
    void puttzeichensaetze();
    /// Appends the editor's frame.
    void puttxmabymab(const tmincad& e);
    /// Reads the fonts of a block at the read position into `eintraege`;
    /// false when the block is damaged or holds more than 26.
    bool getzeichensaetze(std::vector<tMincadKlemmbrettzeichensatze>& eintraege);
    /// Reads the four frame values; false when the buffer ends first.
    bool getxmabymab(double& nxma, double& nyma, double& nxmb, double& nymb);
};

/// The one clipboard buffer of the drawing editors.
extern tMincadKlemmbrett mincadklemmbrett;
