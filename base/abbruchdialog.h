#pragma once
// The abort dialogs of long runs: a small modeless box with one to four
// lines of progress text and an abort button. The run pumps the waiting
// events through it at its own pace and asks it between its steps whether
// the user wants to stop; a press of the button is confirmed with a yes/no
// question first. The client window is disabled while a box is open, so that
// no command can start a second run inside the first.
//
// tabbruchdialog: one to four lines; can be moved, widened and shrunk and
// remembers its last position. tabbruchdialog2: always two lines.
#include <QString>

#include <memory>

namespace platform
{
class ModelessDialog;
struct DialogTemplate;
} // namespace platform

/// Control ids of the abort dialogs: text lines 1..4 and the button.
constexpr int kAbbruchZeile1 = 1;
constexpr int kAbbruchKnopf = 10;

/// What both abort dialogs share: the window opened centred with the client
/// window disabled, the button press (Escape and the close box do nothing),
/// and the event pump with its question.
class AbortDialogBase
{
  public:
    virtual ~AbortDialogBase();
    AbortDialogBase(const AbortDialogBase&) = delete;
    AbortDialogBase& operator=(const AbortDialogBase&) = delete;

    /// Pumps the waiting events; true when the user pressed the button and
    /// confirmed the question.
    virtual bool abbrechen();
    /// Pumps the waiting events; true when the button was pressed (no question).
    virtual bool abbrechenohnedia();
    /// Asks the question; true unless it was answered "nein".
    virtual bool abbruchdia() = 0;
    /// The dialog window exists.
    virtual bool binaktiv() const;
    virtual void setzebabbrechen(bool b) { babbrechen = b; }
    virtual void setzefocus();
    /// Closes the dialog.
    virtual void beenden();
    /// The open window, or null.
    virtual platform::ModelessDialog* gethwnd() const { return hdlgwinabbr.get(); }

    bool babbrechen = false; ///< the user pressed the abort button (or the window closed)

  private:
    class Prozedur;
    // Declared before the windows, so that it outlives them.
    std::unique_ptr<Prozedur> prozedur_;

  protected:
    AbortDialogBase();
    /// Opens the window of t centred on the screen with its text lines
    /// 1..zeilen centred, and disables the client window.
    void oeffnen(const platform::DialogTemplate& t, int zeilen);
    /// Hides the window and enables the client window; counts as an abort.
    void schliessen();

    std::unique_ptr<platform::ModelessDialog> hdlgwinabbr; ///< the dialog window, null while not shown
    std::unique_ptr<platform::ModelessDialog> verworfen_;  ///< a window closed from inside its own handler
};

/// The abort dialog with one to four lines.
class tabbruchdialog : public AbortDialogBase
{
  public:
    /// No window yet; the line texts given here have no effect (starten
    /// empties every line).
    tabbruchdialog(const QString& nftxt, const QString& ntxt1, const QString& ntxt2);

    virtual void setzeneueposition(int x, int y);
    virtual void setzepositionlinksoben();
    virtual void setzeneuebreite(int newb);
    virtual void setzealteposition();
    virtual void setzeneueposition_dia_element(int nr, int dx, int dy);
    /// Asks the question (fragetext as given).
    bool abbruchdia() override;
    /// Opens the dialog with 1..4 lines (cut to that range); nothing while open.
    virtual void starten(int nanzahltextzeilen);
    /// Hides the template's lines beyond those in use and closes the gap.
    virtual void dialog_elemente_neusetzen();
    virtual void setzefenstertext(const QString& s, int sc);
    virtual void setzefragetext(const QString& s, int sc);
    virtual void setzeabbruchbuttontext(const QString& s, int sc);
    /// Line nr (1..anzahltextzeilen) shows s, translated unless sc is not 0.
    virtual void setzetext(const QString& s, int nr, int sc);
    /// The text line nr shows (at most 255 characters).
    virtual QString holetext(int nr) const;
    virtual void verbergen();
    virtual void verbergen_dia_element(int nr);
    /// Remembers the position and closes the dialog.
    void beenden() override;
    virtual bool oldpositionvorhanden() const { return altepositionvorhanden; }
    /// Screen width / 4 - dialog width / 2, at least 20.
    virtual int getxlinkszentriert() const;
    /// Screen height / 4 - dialog height / 2, at least 20.
    virtual int getyobenviertelspunkt() const;

    bool altepositionvorhanden = false; ///< a position was remembered at the last beenden
    int anzahltextzeilen = 2;           ///< text lines in use (1..4)
    int maxanzahltextzeilen = 4;        ///< text lines of the template in use (2, 3 or 4)
    int oldxpos = 0, oldypos = 0;       ///< remembered top-left corner in screen pixels
    QString mytexte[5];                 ///< line texts, indices 1..4 used
    QString fragetext;                  ///< question asked before aborting
    QString fenstertext;                ///< caption
};

/// The abort dialog with two lines and no layout operations.
class tabbruchdialog2 : public AbortDialogBase
{
  public:
    /// Keeps caption and both line texts; they are shown when the dialog opens.
    tabbruchdialog2(const QString& nftxt, const QString& ntxt1, const QString& ntxt2);

    /// Asks the question (fragetext translated by the question box).
    bool abbruchdia() override;
    virtual void starten();
    virtual void setzefenstertext(const QString& s, int sc);
    virtual void setzefragetext(const QString& s);
    virtual void setzetext(const QString& s, int nr, int sc);
    virtual QString holetext(int nr) const;

    QString fragetext;   ///< question asked before aborting (translated by the question box)
    QString txt1, txt2;  ///< line texts shown at the start
    QString fenstertext; ///< caption
};

/// The program's abort dialogs (null until first used).
extern tabbruchdialog* abbruchdialog;
extern tabbruchdialog2* abbruchdialog2;
