#pragma once
// The record-based dialog engine: one global record `dialog` that a caller
// empties (`tdialoginit`), fills with items and frames, lays out
// (`tdialoganordnen`), titles and runs (`tdialogdoit`); the results are read
// straight from the item slots (`stri` of an edit, `sch` of a check box).
// Items are numbered from 1; item n has the command id 100 + n. Whole
// numbers are 16-bit; an expression typed into a number field is evaluated
// and shown for confirmation; invalid input never closes the dialog.
#include <QString>
#include <array>
#include <cstdint>

/// Most items of a record dialog.
constexpr int kMaxRecordItems = 150;
/// Most frames of a record dialog.
constexpr int kMaxRecordFrames = 6;

/// One titled frame of a record dialog, in caller units.
struct rumrahmung {
    QString txt; ///< the title
    int xl = 0;  ///< left x
    int yo = 0;  ///< upper y
    int xr = 0;  ///< right x
    int yu = 0;  ///< lower y
};

/// One item of a record dialog.
struct rdialog {
    QString stri;             ///< label, caption or field text; after a closing button the text as typed
    bool sch = false;         ///< check state of a check box
    bool istlang = false;     ///< the field has an explicit width
    int lang_kurz_laenge = 0; ///< that width in characters
    std::uint8_t r = 0, g = 0, b = 0; ///< colour of a colour swatch
    int kommastellen = 0;             ///< decimals of a real-number field
    int myexpoformat = -1;            ///< exponent digits of a real field in exponent form; -1 = fixed point
    int laengestr = 0;                ///< most characters of a text field; width of a swatch in characters
    int x = 0, y = 0;                 ///< the anchor in caller units
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0; ///< the control's box in caller units
    int art = 0;                        ///< the kind
    int verkn = 0;                      ///< partner: clicking this check box sets the partner to the opposite
    int verknoder = 0;                  ///< partner: clicking this check box clears the partner
    int invverknoder = 0;               ///< partner: clicking this check box checks the partner
};

/// The record of the record-based engine.
struct tdialog {
    int anz = 0;               ///< number of items, 0 to 150
    int anzumrahmung = 0;      ///< number of frames, 0 to 6
    int dgwparam = 0;          ///< item whose click a right click on the dialog sends; 0 = none
    int vorbutton = 0;         ///< item whose click Down sends from the grid's last row; 0 = none
    int zurbutton = 0;         ///< item whose click Up sends from the grid's first row; 0 = none
    int edit_zusatzbreite = 0; ///< extra width added to the right edge of items when added
    int editakt = 0;           ///< first edit item, found when the template is built
    int deltaeditfirst = 1;    ///< first item of the edit grid
    int deltaeditlast = 0;     ///< last item of the edit grid
    int deltaedit = 0;         ///< items per row of the edit grid; 0 = no grid
    int xb1 = 0, xb2 = 0, yb1 = 0, yb2 = 0; ///< the dialog's box in caller units
    bool keincancelbutton = false;          ///< closed by Escape or the close box without a cancel item
    bool darfnachwmpaint_global = false;    ///< default of darfnachwmpaint for every init
    bool darfnachwmpaint = false;           ///< the main window repaints while the dialog is open
    std::uint8_t umschreiben = 0;           ///< not used by the engine
    std::array<std::uint8_t, 9> nn{};       ///< the radio group; 0 = empty slot
    std::array<std::uint8_t, 9> kk{};       ///< a second radio group
    std::array<rumrahmung, kMaxRecordFrames + 1> umrahmung; ///< frames 1..6
    std::array<rdialog, kMaxRecordItems + 1> a;             ///< items 1..150
};

/// The one record (lives for the whole run).
extern tdialog* dialog;

/// Empties the record; the first call of every record dialog.
void tdialoginit(tdialog& d);
/// Sets the caption (translated unless `sc` is set).
void tdialogtitel(tdialog& d, const QString& text, int sc = 0);
/// Adds one item; returns its number (0 when the record is full).
int tdialogadd(tdialog& d, int x, int y, const QString& text, int art, int sc = 0);
/// Adds an item with an explicit width and length limit (at most 253).
int tdialogaddlang(tdialog& d, int x, int y, const QString& text, int art, int breite, int laenge,
                   int sc = 0);
/// Adds a titled frame around the rows from `y` to `yunten`.
void tdialogaddumrahmung(tdialog& d, int x, int y, int breite, int yunten, const QString& titel, int sc = 0);
/// Colour of the item added last.
void tdialogsetzefarbe(tdialog& d, std::uint8_t r, std::uint8_t g, std::uint8_t b);
/// Two check boxes of which clicking one clears the other.
void tdialogverkn(tdialog& d, int i1, int i2);
/// The radio group: up to nine item numbers (0 = empty slot).
void tdialognureiner(tdialog& d, const std::array<int, 9>& items);
/// The edit grid: items first..last, `delta` items per row.
void tdialogdefdeltaedit(tdialog& d, int first, int last, int delta);
void tdialogdarfwmpaint(tdialog& d, bool darf);
/// Lays the items out and sets the dialog's box.
void tdialoganordnen(tdialog& d);
/// Shows the dialog; `nr` receives the number of the item that closed it.
void tdialogdoit(tdialog& d, int& nr);

/// True while a record dialog is shown.
bool tdialoglaeuft();
/// The caption of dialogs without tdialogtitel (the program's short name).
void tdialogstandardtitel(const QString& titel);
