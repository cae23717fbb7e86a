#pragma once
// The program's icon toolbar: picture buttons that send a stored command or
// key to the client window, shown as a bar across the top of the frame's
// client area, as a small floating window with a chosen number of columns,
// or not at all. Tooltips name every button in the language chosen for
// dialogs; the form and the columns are kept in the settings file.
#include "platform/toolbar.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace platform
{
class FrameWindow;
}

/// Most buttons a toolbar holds.
constexpr int kMaxSmartIkons = 32;
/// Number of button groups.
constexpr int kSmartGruppen = 3;
/// Number of built-in icons.
constexpr int kEingebauteIkons = 22;

/// The tooltips of a set of controls.
class tmytooltip
{
  public:
    /// No tooltip window yet.
    tmytooltip() = default;
    /// Starts tooltips for the controls of `owner` (dropping earlier ones);
    /// false when there is no owner.
    bool DoCreateTooltip(platform::TooltipHost* owner);
    /// Gives control `id` the tooltip `text`; false without a tooltip window
    /// or when the control does not exist.
    bool DoAddTooltip(int id, const QString& text);
    /// Replaces the tooltip of control `id`.
    bool DoChangeTooltip(int id, const QString& text);
    /// Enables or disables control `id` itself; false without a tooltip
    /// window or without a control (id 0).
    bool DoAktiviereTooltip(int id, bool an);
    /// Forgets the tooltip window.
    void free();

    platform::TooltipHost* toolwindow = nullptr; ///< the controls that show the tooltips (null = none)
};

/// The icon toolbar.
class tsmarty : public platform::ToolbarHandler
{
  public:
    /// Forms of the toolbar (tested as bits).
    enum Form : int {
        FORM_AUS = 1,    ///< no toolbar
        FORM_LEISTE = 2, ///< horizontal bar
        FORM_POPUP = 4,  ///< floating window
    };
    /// Messages a button can send to the client window.
    static constexpr quint32 WM_KEYDOWN = 0x0100;
    static constexpr quint32 WM_COMMAND = 0x0111;
    /// Identification line of the settings block.
    static inline const QString kKennung = QStringLiteral("SMI_IKONKENNUNG01");
    /// Height that `gethoehe` reports for the horizontal bar.
    static constexpr int kLeistenhoehe = 28;

    /// create: remembers the frame window and the name, sets the defaults
    /// (horizontal bar, `spalten` columns, no buttons).
    tsmarty(const QString& name, platform::FrameWindow* hauptfenster, int spalten);
    /// free: destroys the toolbar window.
    ~tsmarty() override;
    tsmarty(const tsmarty&) = delete;
    tsmarty& operator=(const tsmarty&) = delete;

    // Adding buttons; each returns the new button number (the caller adds
    // at most kMaxSmartIkons; further ones are refused with 0).
    /// A built-in icon (1..22) with its four tooltip texts.
    virtual int setikon(int ikon, quint32 msg, qint32 wparam, qint32 lparam);
    /// As setikon, with `text` and its translations as tooltips.
    virtual int setikontxt(int ikon, quint32 msg, qint32 wparam, qint32 lparam, const QString& text);
    /// A built-in picture without switched-off form or button-number
    /// bookkeeping, with `text` and its translations.
    virtual int setikontext(int ikon, quint32 msg, qint32 wparam, qint32 lparam, const QString& text);
    /// The caller's pictures, no tooltips.
    virtual int setownikon(quint32 msg, qint32 wparam, qint32 lparam, const platform::ToolIcon& bild,
                           const platform::ToolIcon& bildaus);
    /// The caller's pictures with `text` and its translations.
    int setownikontxt(quint32 msg, qint32 wparam, qint32 lparam, const platform::ToolIcon& bild,
                      const QString& text, const platform::ToolIcon& bildaus);
    /// Replaces the four texts of button `nr`.
    virtual void setnewikontext(int nr, const QString& text);
    /// Replaces the tooltip shown for button `nr`.
    virtual void changebzeichnung(int nr, const QString& text);

    /// Adds button `nr` to group 1..3, not down.
    virtual void addgroup(int gruppe, int nr);
    /// A click on button `nr` inside its groups (see the rules in the .cpp).
    virtual void handlegroup(int nr);
    /// Redraws button `nr` inverted once for every group entry that is down.
    virtual void invertgroup(int nr);
    /// Sets the position of the next button.
    virtual void setnewpos(int x, int y);
    virtual void setwparamoffset_grenze(qint32 offset, qint32 grenze);

    /// Called after the buttons are added; nothing to do.
    virtual void createdone() {}
    /// Makes the toolbar window and its buttons in the current form (the
    /// window grows by `dx` x `dy`); nothing when the form is off.
    virtual void createikons(int dx, int dy);
    /// Gives every button the tooltip of the current language.
    virtual void dochangealltooltips();
    virtual int getmaxhoehe() const { return smartikonhoehe; }
    /// The settings dialog of the toolbar and the status bar.
    virtual void setikonleiste();
    /// Switches button `nr` on or off.
    virtual void aktivierebutton(int nr, bool an);
    /// Height the client window leaves above itself: kLeistenhoehe for the
    /// horizontal bar, else 0.
    virtual int gethoehe() const;

    /// Appends the three lines of the settings block.
    virtual void write(QStringList& zeilen) const;
    /// Reads the settings block at `pos` (which moves past it); false when
    /// fewer than three lines remain. Unusable values keep the current ones.
    virtual bool read(const QStringList& zeilen, qsizetype& pos);

    int getundobuttonnr() const { return nrikon_rlev; }
    int getredobuttonnr() const { return nrikon_llev; }
    int getprotokollbuttonnr() const { return nrikon_prot; }
    int getvorherigeseitebuttonnr() const { return nrikon_vose; }
    int getnaechsteseitebuttonnr() const { return nrikon_nase; }
    int getseitewaehlenbuttonnr() const { return nrikon_sewa; }

    /// The OK of the settings dialog: takes the chosen form, columns and
    /// status-bar switch, remakes the toolbar window and lays out the frame.
    void einstellunguebernehmen(bool popup, int neuespalten, bool horizontal, bool statusleisteanzeigen);

    /// Destroys the toolbar window (the form stays).
    void fensterzerstoeren();
    /// The toolbar window, or null while there is none.
    platform::ToolbarWindow* fenster() const { return hhwndback.get(); }
    /// The tooltip text of button `nr` in language 1..4.
    QString text(int nr, int sprache) const;
    /// The picture button `nr` shows now (the switched-off one while it is off).
    platform::ToolIcon bildvon(int nr) const;
    /// True when entry `nr` of group `gruppe` is down (tests).
    bool gruppenmitgliedunten(int gruppe, int index) const;

    // platform::ToolbarHandler
    void buttonReleased(int id) override;
    void backgroundDoubleClicked() override;
    void closedByUser() override;

    /// One member of a button group.
    struct Gruppeneintrag {
        bool unten = false; ///< the button is down
        quint16 knopf = 0;  ///< button number
    };

    platform::FrameWindow* hhwndmain = nullptr; ///< frame window: owner of the toolbar, gets the focus back
    std::unique_ptr<platform::ToolbarWindow> hhwndback;    ///< the toolbar window (null while none exists)
    tmytooltip ctooltip;                                   ///< tooltips of the buttons
    QString fname;                                         ///< title of the toolbar window
    QString deskname;                                      ///< name of the toolbar's window kind
    QString kennung;                                       ///< identification line of the settings block
    int nrikon_rlev = 0, nrikon_llev = 0, nrikon_prot = 0; ///< buttons of icons 17, 18, 12 (0 = none)
    int nrikon_nase = 0, nrikon_vose = 0, nrikon_sewa = 0; ///< buttons of icons 19, 20, 21 (0 = none)
    int anzikons = 0;                                      ///< number of buttons
    int x = 0, y = 0;                                      ///< position of the toolbar window
    int width = 0, height = 0;                             ///< size without the extra given to createikons
    int spalten = 3;                                       ///< columns of the popup form
    int xakt = 0, yakt = 0;                     ///< position of the next button while they are made
    int symbolleiste = FORM_LEISTE;             ///< form: 1 off, 2 bar, 4 popup
    qint32 wparamoffset = 0;                    ///< added to a wParam above wparamgrenze
    qint32 wparamgrenze = 32000;                ///< limit for the offset
    int smartikonhoehe = 0;                     ///< height of the toolbar window as last computed
    std::array<int, kSmartGruppen> anzgroups{}; ///< members of each group
    std::array<std::array<Gruppeneintrag, kMaxSmartIkons>, kSmartGruppen> smigroups{}; ///< group members
    std::array<QString, 4 * kMaxSmartIkons> smarttext;        ///< four tooltips per button: de, en, es, ru
    std::array<platform::ToolIcon, kMaxSmartIkons> iconbt;    ///< normal picture (null: button not shown)
    std::array<platform::ToolIcon, kMaxSmartIkons> iconbtdis; ///< switched-off picture (null: none)
    std::array<bool, kMaxSmartIkons> iconbtdisaktiv{};        ///< the button shows its switched-off picture
    std::array<quint32, kMaxSmartIkons> msg{};                ///< message each button sends
    std::array<qint32, kMaxSmartIkons> wparam{};              ///< its wParam
    std::array<qint32, kMaxSmartIkons> lparam{};              ///< its lParam

  private:
    int neuerknopf(quint32 nachricht, qint32 wp, qint32 lp);
    void textesetzen(int nr, const QString& deutsch);
    void knopfzeichnen(int nr);
    std::unique_ptr<platform::ToolbarWindow> geschlossen_; ///< a popup closed by the user, freed later
};

/// The program's toolbar (null before the frame window exists).
extern tsmarty* smarty;

/// True while a dialog of any kind is open; toolbar clicks then only beep.
bool dialogoffen();

/// Resource name and German tooltip of built-in icon 1..22 (empty outside).
QString ikonname(int ikon);
QString ikontext(int ikon);
