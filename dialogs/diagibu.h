#pragma once
// The second dialog builder, `mydiagibu`, for a dialog opened from a button
// of an open `mydiajobu` dialog. Five radio groups; list boxes always have
// a preselection.
#include "dialogs/dialogbuilder.h"

class tdiagibu : public DialogBuilder
{
  public:
    tdiagibu();
    bool binaktiv() const override;
    /// Runs the dialog (the font follows the system's language only).
    virtual int doit();

  protected:
    void offenmarkieren(bool offen) override;
    void grenzenmeldungzuklein(double min, double wert) const override;
    void grenzenmeldungzugross(double max, double wert) const override;
};

/// The one second builder (lives for the whole run).
extern tdiagibu* mydiagibu;
/// The second builder while its dialog is open, null otherwise.
extern tdiagibu* offenerdiagibu;
