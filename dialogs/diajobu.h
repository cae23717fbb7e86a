#pragma once
// The program's main dialog builder, `mydiajobu`: one dialog at a time.
#include "dialogs/dialogbuilder.h"

/// The main dialog builder. Six radio groups; list boxes with and without
/// preselection.
class tdiajobu : public DialogBuilder
{
  public:
    tdiajobu();
    bool binaktiv() const override;
    /// A list box without preselection (kind 31).
    virtual int addlistbox_ohne(int xd, int yd, const QString& nlbtext, int breite, int hoehe, int newnrsel,
                                int sc = 0);
    /// As getdoub; a value not above 0 gives a message and becomes 0.
    virtual void getdoub_groesser_null(int nr, double& d) const;
    /// Runs the dialog; `arial` asks for Arial at 9 points. The result is
    /// the number of the closing control (1 after Escape without a cancel
    /// button, -1 when the dialog could not be shown).
    virtual int doit(bool arial = false);

  protected:
    void offenmarkieren(bool offen) override;
};

/// The one main builder (lives for the whole run).
extern tdiajobu* mydiajobu;
/// The main builder while its dialog is open, null otherwise.
extern tdiajobu* offenerdiajobu;
