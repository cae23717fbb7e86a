#pragma once
// Pieces the property dialogs of the drawing objects share: the action
// block that ends every dialog, the date texts of x values on a time axis
// and the labels built from a translated word and a unit text.
#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <vector>

class tdiajobu;
class tobjekt_mincad;
struct tlinie_mincad;

namespace objektdialog
{

/// The action block: "als Sta&ndard setzen" and "Stan&dard übernehmen"
/// (at most one ticked), the move list (stay, back, front, one back, one
/// forward, the layers) and the buttons "&OK", "&Abbruch" and "&löschen".
struct Aktionen {
    int alsstandard = 0, getstandard = 0; ///< the two check boxes
    int bewegen = 0;                      ///< the move list
    int ok = 0, abbruch = 0, loeschen = 0; ///< the three buttons

    /// Adds the block from row y on (y ends on its last row), ticked and
    /// selected as the outputs stand; framed as "Aktionen" with `rahmen`.
    void hinzufuegen(tdiajobu& d, int& y, bool alsstandardan, bool getstandardan, qint32 hinvor, bool rahmen);
    /// After any button but Cancel: the two check boxes and the move entry
    /// counted from 0.
    void lesen(const tdiajobu& d, bool& alsstandardaus, bool& getstandardaus, qint32& hinvor) const;
};

/// Reads the date text of edit nr into tage; an unchanged text keeps tage
/// as it was. False (tage unchanged) when the text is no date.
bool datumlesen(const tdiajobu& d, int nr, double& tage);
/// The date text edit of an x value (17 characters shown, at most 25).
int datumsfeld(tdiajobu& d, int x, int y, double tage);
/// The information button "?" that shows the date format.
int datumsinfo(tdiajobu& d, int x, int y);

/// "Linie (L = " + length + " / W = " + direction + " °)" of a line (the
/// direction 0 for a line of no length), translated.
QString linientitel(const tlinie_mincad& l);

/// The entries of the dash-kind lists (entry = dash kind + 1).
inline const QString kStrichelarten = QStringLiteral("durchgezogen|gestrichelt|strichpunktiert|punktiert|");

/// The controls are enabled only while the check box `schalter` is ticked
/// (`an`: ticked now).
void mitschalter(tdiajobu& d, int schalter, bool an, std::initializer_list<int> steuerungen);

/// The translated word followed by the unit text and the end, as a label
/// handed to the builder untranslated.
QString beschriftung(const QString& wort, const QString& einheit, const QString& ende);

/// " (k)", " (f)" or " (k, f)" for a font slot holding an italic, a bold,
/// or an italic bold Windows font; empty otherwise.
QString stilmarke(qint32 slot);
/// The font list of the text dialogs: entry 1 the font of slot 0 standing
/// for slot 1, then every loaded slot 2..25 with its `stilmarke`;
/// `schriftslots` the slot of each entry.
QString textschriftliste(std::vector<qint32>& schriftslots);

/// Rows are 28 units apart; a frame takes 48 more.
constexpr int kZeile = 28;
constexpr int kRahmenabstand = 48;
/// Width of the frames in the builder's units of 8.
constexpr int kRahmenbreite = 58;

/// Frames the rows from `von` to `bis` with the title and moves y below.
void rahmen(tdiajobu& d, int von, int& y, const QString& titel);

/// The dialogs of polygons and Bezier curves (cad/dialogpolygon.cpp), with
/// the outputs of `edit`.
bool editpolygon(tobjekt_mincad& o, const QString& kx, const QString& ky, bool& loeschen, bool& alsstandard,
                 bool& getstandard, qint32& hinvor);
bool editbezier(tobjekt_mincad& o, const QString& kx, const QString& ky, bool& loeschen, bool& alsstandard,
                bool& getstandard, qint32& hinvor);

} // namespace objektdialog
