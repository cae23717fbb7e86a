#pragma once
// The selection tool and the object clipboard: objects of the sheet are
// picked with the mouse (a click toggles every object under the pointer,
// without Shift the former selection is cleared first), the picked objects
// are dragged together (horizontally, with Shift held at the press also in
// height) or moved by typed offsets, deleted, and copied, cut and pasted
// through the system clipboard as blocks of text lines, one block an object.
// Every object keeps its own selection flag; the tool reaches the kinds only
// through the rows of sheet/blattobjekte.h.
#include "base/eingabemodus.h"

#include <QString>

class tklemmbrett;

/// The selection tool (one for the program's run).
class Auswahlwerkzeug : public Eingabemodus
{
  public:
    /// Switches selection mode on; with `mit` a dialog explains it first
    /// (false when cancelled).
    bool info(bool mit);
    /// Selection mode off.
    void reset();
    /// True while selection mode is on.
    bool aktiv() const;
    /// Clears the selection of every kind.
    void deselek();
    /// Selects everything and switches selection mode on.
    void allesmarkieren();
    /// True when any object is selected.
    bool istwasselektiert() const;
    /// True when the world point (or, for kinds hit in pixels, the pixel point) lies on a selected object.
    bool istdrin(double x, double y, int px, int py) const;
    /// Writes the blocks of the selected objects to the clipboard; with
    /// `ausschneiden` they are deleted afterwards. Nothing selected: the
    /// clipboard stays as it was.
    void klemmbrettspeichern(bool ausschneiden);
    /// Deletes the selected objects (one undo step).
    void klemmbrettloeschen();
    /// True when the clipboard holds object blocks.
    bool checkklemmbrett() const;
    /// Pastes the blocks on the clipboard as new, selected objects.
    void klemmbrettladen();
    /// Reads the blocks of `ck` from its first line (the paste without the clipboard).
    void bloeckeladen(tklemmbrett& ck);
    /// Writes the blocks of the selected objects into `ck` (emptied first).
    void bloeckeschreiben(tklemmbrett& ck) const;
    /// Moves the selected objects by typed offsets; true when they moved.
    bool verschieben();
    /// Moves the selected objects by (dx, dy) with one undo step.
    void verschiebenum(double dx, double dy);
    /// The dispatcher's step before command id: outside 201..208 and below
    /// 2011 the selection ends.
    void vorbefehl(int id);
    /// Draws the handles of the selection at the current drag offset (scene paint).
    void griffezeichnen() const;

    // Input routing
    bool linksunten(int x, int y) override;
    bool mausbewegt(int x, int y) override;
    bool linksoben(int x, int y) override;
    bool rechtsunten(int x, int y) override;
    bool tastedrueck(int vk) override;
    bool bleibtbeibefehl(int id) const override;
    void beendet() override;

    double dx = 0, dy = 0; ///< current drag offset in world units

  private:
    bool shifttastegedruecktbeiselek = false; ///< Shift was down when the drag began (heights change too)
    bool mausbewegt_ = false;                 ///< the pointer moved during the drag
    bool bremausunten = false;                ///< a right press ended the drag (blocks the next left press)
    bool blimausunten = false;                ///< a drag is under way
    double x1 = 0, y1 = 0;                    ///< world point where the drag began
};

/// The program's selection tool.
Auswahlwerkzeug& auswahl();
/// Sets the Edit items and undo buttons after the selection and clipboard state.
void setzebearbeitenmenue();
