#pragma once
// The property dialogs of the diagrams and tables of the free drawing, and
// the date texts of drawings whose x axis is a time axis.
//
// The editor creates a diagram or table object, places it (setxpos,
// setypos) and opens `myedit` with `neu` true; a double click or a right
// click on an existing one opens `myedit` with `neu` false. `myedit`
// returns the choices the caller acts on: `loeschen` (delete the object;
// also the cancel of a new one), `alsstandard` / `getstandard` (store the
// object as the standard, or take the standard) and `hinvor` (0 stay,
// 1 to the back, 2 to the front, 3 one back, 4 one forward, 5 and above
// layer hinvor - 4). The cancel of an existing object gives back every
// value it had when the dialog opened.
#include <QString>
#include <QtGlobal>

class tdiajobu;
class tobjekt_mincad;

/// Every "-", "," and ":" of a typed date becomes "." (the date separator of
/// the drawing's date texts).
QString datumstextnormieren(const QString& text);
/// Days since 30 December 1899 (the time of day as fraction) as the date
/// text of the dialogs: "dd.MM.yyyy hh:mm:ss".
QString datumzeitzutext(double tage);
/// A typed date text back to days: the text passes datumstextnormieren and
/// is read as day.month.year with an optional time of hours, minutes and
/// seconds; false when it is none.
bool datumzeitlesen(const QString& text, double& tage);
/// The date edit nr of a builder dialog that showed `tage`: an untouched
/// text keeps the value exactly; a typed one is read; false (with the error
/// box "Datum fehlerhaft", `tage` unchanged) when it is no date.
bool datumsfeldlesen(const tdiajobu& d, int nr, double& tage);

/// The property dialog of a table or diagram object (kinds 7 and 8; other
/// kinds do nothing): `myedit` of its record with the object's layer, for
/// the editor's object dialog and for a new object (`neu`).
bool tabellediagrammbearbeiten(tobjekt_mincad& o, bool neu, const QString& koordtextx,
                               const QString& koordtexty, bool& loeschen, bool& alsstandard,
                               bool& getstandard, qint32& hinvor, qint32 x_als_datum);

/// The closing controls that the property dialogs of diagrams and tables
/// share (0 for a control the dialog does not hold).
struct Objektdialogabschluss {
    int abbruch = 0;                      ///< "&Abbruch": cancel
    int loeschen = 0;                     ///< "&löschen" (existing objects)
    int alsstandard = 0, getstandard = 0; ///< the two standard check boxes (existing objects)
    int ebenen = 0;                       ///< the move-to-layer list (existing objects)
    int fertig = 0;                       ///< "&fertig": the default button

    /// Adds the controls from (x, y) down: for a new object the cancel
    /// button; otherwise delete, the standard boxes and the layer list;
    /// then "&fertig" and, for an existing object, the cancel button.
    void hinzufuegen(tdiajobu& d, bool neu, int x, int y);
    /// After "&fertig" of an existing object: the standard choices and the
    /// move-to-layer entry counted from 0.
    void lesen(const tdiajobu& d, bool& alsstandard, bool& getstandard, int& hinvor) const;
};
