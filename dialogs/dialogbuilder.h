#pragma once
// The class-based dialog builder shared by `tdiajobu` (the main builder) and
// `tdiagibu` (the builder for a dialog opened from an open builder dialog).
//
// Contents:
//   rdiajobu, rumrahmungjobu   - one control, one frame
//   DialogBuilder              - description, layout, template, run, rules,
//                                closing checks and getters
//
// A caller starts with `init`, adds controls (their numbers are 1, 2, 3 ...
// and their command ids 100 + number), frames and rules, runs the dialog
// with `doit` (the result is the number of the closing control) and reads
// the values back with the getters until the next `init`. Positions are
// caller units: x to the right, y downwards; a caller unit is half a dialog
// unit at the usual base units.
#include "platform/templatedialog.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace platform
{
class Canvas;
}

/// Most controls of one dialog.
constexpr int kMaxDialogControls = 1000;
/// Most check-box enable rules and most switch-dependent texts.
constexpr int kMaxDialogSwitchRules = 1000;
/// Most list enable rules.
constexpr int kMaxDialogListRules = 26;
/// Places of one radio group.
constexpr int kRadioGroupPlaces = 26;

/// One control of a builder dialog.
struct rdiajobu {
    QString stri;                     ///< text: label, caption or edit text; list entries each ended by "|"
    QString stri_fest;                ///< the initial text
    QString messagetext;              ///< message of a message button (kinds 50 to 52)
    bool istaktiv = true;             ///< enabled; kept up to date by the link rules
    bool aktivgesetzt = false;        ///< the dialog set the starting enabled state itself
    bool sch = false;                 ///< check state of a check box
    bool sch_fest = false;            ///< initial check state
    bool istlang = false;             ///< the edit has an explicit box width
    bool binlongint = false;          ///< a whole-number edit takes 32-bit values
    int lang_kurz_laenge = 0;         ///< the explicit box width in characters
    std::uint8_t r = 0, g = 0, b = 0; ///< colour of a colour swatch
    const platform::Canvas* hhbitmap = nullptr; ///< picture of a bitmap control (not owned)
    int kommastellen = 0;                       ///< decimals of a real-number edit
    int myexpoformat = -1; ///< exponent digits of a real edit in exponent form; -1 = fixed point
    int anzmulti = 0;      ///< lines of a multi-line edit; 0 = single line
    int laengestr =
        0; ///< most characters of a text edit; preselected entry of a list; swatch width in characters
    int x = 0, y = 0;                   ///< the anchor in caller units
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0; ///< the box in caller units
    int art = 0;                        ///< the kind
    int nrsel = 0;                      ///< selected entry (1-based) of a list or drop-down list
    int nrsel_fest = 0;                 ///< preselected entry of a list or drop-down list
    int verkn = 0;                      ///< partner: exactly one of the two is checked
    int verknoder = 0;                  ///< partner: clicking this one clears the partner
    int invverknoder = 0;               ///< partner: clicking this one checks the partner
    QString swaptxt;                    ///< text shown while a switch-dependent text rule holds
    QString tooltxt;                    ///< tooltip text

    /// Prepares the slot for a new control.
    void null();
};

/// One titled frame or separator line, in caller units.
struct rumrahmungjobu {
    QString txt; ///< title with one blank on each side, or empty
    int xl = 0;  ///< left edge
    int yo = 0;  ///< upper edge
    int xr = 0;  ///< right edge
    int yu = 0;  ///< lower edge
};

/// A check-box rule or switch-dependent text: the switch (negative: while
/// unchecked) and the control it acts on.
struct rschalter {
    int schalter = 0; ///< the check box; negative = the rule holds while it is unchecked
    int control = 0;  ///< the control
};

/// A list enable rule.
struct rlistregel {
    int liste = 0;   ///< the list or drop-down list (negative: inverted range test)
    int erster = 0;  ///< first entry of the range (1-based)
    int letzter = 0; ///< last entry of the range
    int control = 0; ///< the control enabled while the selection lies in the range

    /// Whether the rule enables its control while entry `p` (1-based) of
    /// its list is selected.
    bool gibtfrei(int p) const
    {
        if (letzter < erster)
            return false;
        if (liste > 0)
            return erster <= p && p <= letzter;
        for (int e = erster; e <= letzter; ++e)
            if (p != e)
                return true;
        return false;
    }
};

/// The class-based dialog builder. Derived dialog classes override the
/// message handlers (calling the inherited one first) or `dosomething`.
class DialogBuilder
{
  public:
    virtual ~DialogBuilder();
    DialogBuilder(const DialogBuilder&) = delete;
    DialogBuilder& operator=(const DialogBuilder&) = delete;

    // Public fields -------------------------------------------------------
    bool keincancelbutton = false; ///< closed by Escape or the close box without a cancel button
    bool translate_me = true;      ///< add operations translate their texts

    // Description -----------------------------------------------------------
    /// Starts a description; `sc` not 0 = the title is not translated.
    virtual bool init(const void* nmyhwnd, const QString& newname, int sc = 0);
    /// Translates the title as a whole text, then `init` untranslated.
    virtual bool trinit(const void* nmyhwnd, const QString& newname);
    /// True when a value differs from its initial value.
    virtual bool wasgeaendert() const;
    virtual int getanza() const { return anz; }
    /// No close box; Escape does nothing.
    virtual void setnoclosebutton() { mitclosebutton = 6; }
    /// Escape and the close box press button `nr` (kind 8 or 9), taking the
    /// values over as a click on it does; 0 (the start of every dialog):
    /// they cancel.
    virtual void setzeescapeknopf(int nr) { escapeknopf = nr; }
    /// A cancel button (kind 7), Escape and the close box still end the
    /// dialog at once, but first take over what the enabled edits and check
    /// boxes show, so that the caller can read it; a number edit keeps its
    /// old text when it does not hold a valid number. Cleared by `init`.
    virtual void setzeabbruchliest() { abbruchliest = true; }
    /// True while a dialog of this engine is open.
    virtual bool binaktiv() const = 0;
    virtual void setzeparam(int nwparam) { dgwparam = nwparam; }
    virtual void darfwmpaint(bool darf) { darfnachwmpaint = darf; }
    /// Colour of the control added last.
    virtual void dgsetzefarbbutton(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    virtual void setze_edit_zusatzbreite(int dbreite) { edit_zusatzbreite = dbreite; }
    virtual void defdeltaedit(int first, int last, int delta);
    virtual void deftabelle(int first, int last, int zeilen, int spalten, int kopfzeilen);
    /// Adds one control of kind `artd`; returns its number.
    virtual int add(int xd, int yd, const QString& dtext, int artd, int sc = 0);
    virtual int tradd(int xd, int yd, const QString& dtext, int artd);
    virtual int addlongint(int xd, int yd, const QString& dtext, int artd);
    virtual int addlang(int xd, int yd, const QString& dtext, int artd, int aktkastenlaengeinchars,
                        int maxkastenlaengeinchars, int sc = 0);
    virtual int addmulti(int xd, int yd, const QString& dtext, int artd, int aktkastenlaengeinchars,
                         int maxkastenlaengeinchars, int nanzmulti, int sc = 0);
    /// A colour swatch and a button beside it; returns the button's number.
    virtual int addfarbbutton(int xd, int yd, const QString& dtext, int artd, const QString& breitetext,
                              std::uint8_t r, std::uint8_t g, std::uint8_t b, int sc = 0);
    virtual int addcombo(int xd, int yd, const QString& ncbtext, int breite, int hoehe, int newnrsel,
                         int sc = 0);
    virtual int addcomboedit(int xd, int yd, const QString& ncbtext, int breite, int hoehe, int artd,
                             int newnrsel, int sc = 0);
    virtual int addlistbox(int xd, int yd, const QString& nlbtext, int breite, int hoehe, int newnrsel,
                           int sc = 0);
    virtual int addbitmap(int xd, int yd, const platform::Canvas* nhhbitmap);
    virtual int addinfomessage(int xd, int yd, const QString& buttontext, const QString& mymessagetext,
                               int sc = 0);
    virtual int adderrormessage(int xd, int yd, const QString& buttontext, const QString& mymessagetext,
                                int sc = 0);
    virtual int addwarningmessage(int xd, int yd, const QString& buttontext, const QString& mymessagetext,
                                  int sc = 0);
    virtual void addtooltiptxt(int nr, const QString& txt, int sc = 0);
    virtual void setzeaktiv(int nr, bool b);
    virtual void setzeswapaktiv(int nr, int isch, bool b);
    virtual void setzeswaptext(int nr, int isch, const QString& stext);
    /// Radio group `nr`: controls i1..i2 from place `ianf` on.
    virtual void nureiner(int nr, int ianf, int i1, int i2);
    virtual void swapaktiv(int isch, int iausan);
    virtual void swapaktivlistcombo(int isch, int inr1, int inr2, int iausan);
    virtual void verkn(int i1, int i2);
    virtual void verknoder(int i1, int i2);
    virtual void invverknoder(int i1, int i2);
    virtual void setzevorbutton(int nr) { vorbutton = nr; }
    virtual void setzezurbutton(int nr) { zurbutton = nr; }
    /// 5 for true, 6 for false: the check-box kind of a flag.
    virtual int setze56(bool bb) const { return bb ? 5 : 6; }
    virtual void addumrahmung(int xli, int yob, int dxum, int yun, const QString& stri, int sc = 0);
    virtual void addhoristrich(int xli, int yob, int dxum);
    virtual void traddumrahmung(int xli, int yob, int dxum, int yun, const QString& stri);

    // Getters (after doit) ----------------------------------------------------
    virtual bool getbool(int nr) const;
    virtual int getbool56(int nr) const;
    virtual void getint(int nr, int& i) const;
    virtual void getlint(int nr, int& i) const;
    virtual void getdoub(int nr, double& d) const;
    virtual void getdoub_groessergleich_null(int nr, double& d) const;
    virtual void getdoub_groessergleich_min(int nr, double& d, double min) const;
    virtual void getdoub_grenzen(int nr, double& d, double min, double max) const;
    virtual void getextd(int nr, long double& d) const;
    virtual void getreal(int nr, double& r) const;
    virtual void getsing(int nr, float& r) const;
    /// As getsing; a value below 0 gives the message "Wert < 0.0 !" and
    /// becomes 0 (pen widths).
    virtual void getsing_groessergleich_null(int nr, float& r) const;
    virtual void getsing_grenzen(int nr, float& r, double min, double max) const;
    /// The text without line feeds; a disabled control leaves `s` unchanged.
    void gettxt(int nr, QString& s) const;
    /// The text without line feeds (empty when disabled).
    QString gettxt(int nr) const;
    /// The selected entry (1-based) of a list or drop-down list; 0 = none.
    int getlistcombosel(int nr) const;
    int getcombo(int nr) const { return getlistcombosel(nr); }
    virtual bool nristaktiv(int nr) const;

    // The open dialog ---------------------------------------------------------
    virtual void settext(platform::TemplateDialog& hhwnd, int idnr, const QString& s);
    virtual void enableid(platform::TemplateDialog& hhwnd, int idnr);
    virtual void disableid(platform::TemplateDialog& hhwnd, int idnr);
    /// The open dialog, null when none is open.
    virtual platform::TemplateDialog* gethhwnd() const { return haupthwnd; }
    /// Hook of kind-60 buttons; does nothing here.
    virtual void dosomething() {}

    // Message handlers ----------------------------------------------------------
    virtual bool wmInitDialog(platform::TemplateDialog& diahwnd);
    virtual bool wmctlcolorstatic(platform::TemplateDialog& diahwnd);
    virtual bool wmbitmapstatic(platform::TemplateDialog& diahwnd);
    virtual bool wmrbuttondown(platform::TemplateDialog& diahwnd);
    virtual bool wmcommand(platform::TemplateDialog& diahwnd, int id);
    /// Keys of the edit grid from control `i`.
    virtual void mywillalletasten(platform::TemplateDialog& controlwin, int vk, bool shift, int i);

    // Inspection (tests, derived dialogs) ---------------------------------------
    /// Control `nr` (1..anz); a blank slot for other numbers.
    const rdiajobu& control(int nr) const;
    const rumrahmungjobu& rahmen(int k) const;
    int anzahlrahmen() const { return anzumrahmung; }
    /// The radio group `nr`'s place `platz` (both 1-based); 0 = empty.
    int radioplatz(int nr, int platz) const;
    int anzahlschalterregeln() const { return anzschalter; }
    int anzahllistenregeln() const { return anzschalterlistcombo; }
    /// Check-box enable rule k (1..anzahlschalterregeln); an empty rule otherwise.
    rschalter schalterregel(int k) const;
    /// List enable rule k (1..anzahllistenregeln); an empty rule otherwise.
    rlistregel listenregel(int k) const;
    int boxlinks() const { return xb1; }
    int boxoben() const { return yb1; }
    int boxrechts() const { return xb2; }
    int boxunten() const { return yb2; }
    /// The layout pass and the template building as `doit` runs them.
    platform::DialogTemplate entwurf(bool arial);
    /// Reads the screen's full-screen client size again (tests).
    void bildschirmlesen();

  protected:
    /// `radiogruppen`: number of radio groups; `kennt31`: list boxes without
    /// preselection (kind 31) exist.
    DialogBuilder(int radiogruppen, bool kennt31);

    /// Runs the dialog: layout, template, modal run.
    int ausfuehren(bool arial);
    /// Marks this engine as the open one (or none).
    virtual void offenmarkieren(bool offen) = 0;

    int addlistenart(int xd, int yd, const QString& nlbtext, int breite, int hoehe, int newnrsel, int sc,
                     int art);
    /// A button of kind `art` (50 to 52) that shows `mymessagetext` when clicked.
    int addmeldung(int xd, int yd, const QString& buttontext, const QString& mymessagetext, int sc, int art);
    /// True when number edit `nr` still shows its starting text and that is
    /// `alt` as shown: the value getters then leave the stored value whole,
    /// for only looking at a value must not round it to the decimals shown.
    bool alsgezeigt(int nr, double alt) const;
    void getdoub_groesser_null_intern(int nr, double& d) const;
    /// Messages of the range getter.
    virtual void grenzenmeldungzuklein(double min, double wert) const;
    virtual void grenzenmeldungzugross(double max, double wert) const;

    bool istliste(int art) const { return art == 30 || (art == 31 && kennt31_); }
    bool isteingabe(int nr) const;
    /// The enabled state as the open dialog shows it (the stored one otherwise).
    bool fensteraktiv(platform::TemplateDialog& dlg, int nr) const;
    void gehezu(platform::TemplateDialog& dlg, int j);
    /// Takes over the texts and check marks the dialog shows, without the
    /// closing checks: a number edit whose text is no valid number keeps its
    /// old text (the cancel of `setzeabbruchliest`).
    void gezeigtuebernehmen(platform::TemplateDialog& dlg);
    /// Takes over the selections the lists and drop-down lists show.
    void auswahluebernehmen(platform::TemplateDialog& dlg);
    /// Closing checks of button n; true when the dialog ended.
    bool schliessen(platform::TemplateDialog& dlg, int n);
    /// Checks of the editable combos except control `ausser`; false after a
    /// failed one.
    bool combospruefen(platform::TemplateDialog& dlg, int ausser);
    void schalterregeln(platform::TemplateDialog& dlg, int n);
    void listenregeln(platform::TemplateDialog& dlg);
    /// At the start of the dialog: every rule target whose starting state
    /// the dialog did not set starts as its rule gives for the starting
    /// check marks and list choices.
    void anfangsregeln(platform::TemplateDialog& dlg);
    bool schalterhaelt(platform::TemplateDialog& dlg, int s) const;
    /// The layout pass; `arial` as for `doit`.
    void layout(bool arial);
    /// The font the dialog shows its texts in.
    platform::DialogFont schrift(bool arial) const;
    platform::DialogTemplate vorlage(bool arial);
    void kleinerbildschirm(int& xd, int& yd) const;
    rdiajobu& slot(int nr);
    /// The slot of the next control, prepared, with (xd, yd) fitted to a
    /// small screen; null when every slot is taken.
    rdiajobu* neuesslot(int& xd, int& yd);
    /// The slot of the next frame or separator line.
    rumrahmungjobu& neuerrahmen();
    /// Makes controls i1 and i2 partners by the given rule field.
    void verbinden(int i1, int i2, int rdiajobu::*regel);
    /// Control nr exists and is enabled: the getters read only such controls.
    bool lesbar(int nr) const { return nr >= 1 && nr <= anz && control(nr).istaktiv; }

    int anz = 0;                                   ///< number of controls
    platform::TemplateDialog* haupthwnd = nullptr; ///< the open dialog
    const void* myhwnd = nullptr;                  ///< the owner given to init
    bool ctooltip = false;                         ///< the running dialog shows tooltips
    int anzumrahmung = 0;                          ///< number of frames and separator lines
    int dgwparam = 0;                              ///< control whose command a right click sends; 0 = none
    int mitclosebutton = 5;                        ///< 5 = close box and Escape close; 6 = neither
    int escapeknopf = 0;                           ///< button that Escape and the close box press; 0 = none
    bool abbruchliest = false;                     ///< cancel takes over the shown values (setzeabbruchliest)
    int edit_zusatzbreite = 0;                     ///< extra width added to controls added afterwards
    int editakt = 0;                               ///< first edit control, noted when the template is built
    int vorbutton = 0;                             ///< control Down sends from the grid's last row
    int zurbutton = 0;                             ///< control Up sends from the grid's first row
    int deltaeditfirst = 1;                        ///< first control of the edit grid
    int deltaeditlast = 0;                         ///< last control of the edit grid
    int deltaedit = 1;                             ///< controls per row of the edit grid (1 = none)
    int tabellefirst = 0;                          ///< first control of the table
    int tabellelast = 0;                           ///< last control of the table
    int tabellezeilen = 0;                         ///< rows of the table
    int tabellespalten = 0;                        ///< columns of the table
    int tabellekopfzeilen = 0;                     ///< heading rows before the table
    int anzschalter = 0;                           ///< check-box enable rules in use
    int anzswaptexte = 0;                          ///< switch-dependent texts in use
    int anzschalterlistcombo = 0;                  ///< list enable rules in use
    int diamaxscreenx = 0;                         ///< full-screen client width in pixels
    int diamaxscreeny = 0;                         ///< full-screen client height in pixels
    int xb1 = 0, xb2 = 0, yb1 = 0, yb2 = 0;        ///< the dialog's box in caller units
    bool anzmultivorhanden = false;                ///< the dialog holds a multi-line edit
    bool darfnachwmpaint = true;                   ///< the main window repaints while the dialog is open
    QChar h_v_hv = QLatin1Char('b');               ///< set by init; not read
    std::vector<rdiajobu> a;                       ///< control slots, index 1..1000
    std::vector<rschalter> txx;                    ///< switch-dependent texts
    std::vector<rschalter> bb;                     ///< check-box enable rules
    std::vector<rlistregel> cc;                    ///< list enable rules
    std::vector<std::array<std::uint8_t, kRadioGroupPlaces + 1>> nn; ///< radio groups, places 1..26
    std::vector<rumrahmungjobu> umrahmung;                           ///< frames, index 1..anzumrahmung
    QString dialogname;                                              ///< the title

  private:
    class Prozedur;
    bool kennt31_;
};
