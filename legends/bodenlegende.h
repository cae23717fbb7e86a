#pragma once
// The soil-type legend form "Bodenlegende definieren": the user composes the
// soil types of the soil and consistency legend by hand from the SEP
// catalogue (main soils, secondary soils, genesis) by drag and drop or
// double click, reorders them, removes them through the waste bin or the
// Delete key, and keeps them in a legend file of their own (".boa"). "&OK"
// makes the composed list the stored legend, which the document and the
// settings file carry.
#include "legends/legendenhilfen.h"

#include <QString>
#include <QStringList>

/// Most entries of the stored legend (the soil legend collects no more).
constexpr int kBodenlegendeMax = 1000;

/// Control ids of the form.
enum Bodenlegendenid {
    idBlOK = 10,          ///< "&OK"
    idBlAbbruch,          ///< "&Abbruch"
    idBlPetroh,           ///< list of the main soils
    idBlPetron,           ///< list of the secondary soils
    idBlGenese,           ///< list of the genesis entries
    idBlLegendenwerte,    ///< the legend list
    idBlPapierkorb,       ///< the waste bin
    idBlLoeschen,         ///< "Alles &Löschen"
    idBlSpeichern,        ///< "&Speichern"
    idBlLaden,            ///< "La&den"
    idBlRahmen,           ///< the catalogue panel
    idBlLabel1,           ///< "Petrographie" over the main soils
    idBlLabel2,           ///< "(Hauptgemenge)"
    idBlLabel4,           ///< "Petrographie" over the secondary soils
    idBlLabel3,           ///< "(Nebengemenge)"
    idBlLabel5,           ///< "Genese"
    idBlGruppe,           ///< group box "Bodenart-Legende"
};

/// The form and its stored legend.
class TBodenlegende
{
  public:
    TBodenlegende();

    /// Number of entries of the stored legend.
    int getaktlistcount() const { return int(aktliststr.size()); }
    /// Text of stored entry i (1-based), trimmed and shaped by the two
    /// switches (5/6): the long part in parentheses, the short part before
    /// them, or the whole text.
    QString getaktliststr(int i, int mitlangtext, int mitkurztext) const;
    /// Code of stored entry i; 0 when it is no number or i is outside.
    qint32 getaktlistcode(int i) const;

    /// The stored block (count, then three lines an entry).
    QStringList save() const;
    /// Reads the block; with ueberspringen the lines are read and dropped.
    /// False when the block cannot be read (the legend is then unchanged).
    bool load(const Zeilenleser& zeile, bool ueberspringen);
    /// Empties the legend list and the stored legend.
    void standard();

    /// The legend file's lines from the legend list.
    QStringList dateizeilen() const;
    /// Takes a legend file's lines into the legend list; false (lists
    /// unchanged) when the identification or the count does not fit.
    bool dateiauszeilen(const QStringList& zeilen);

    /// Shows the form modally; true when it was left with "&OK".
    bool zeigen();

    // Used by the form -----------------------------------------------------------
    /// Fills the legend list from the stored legend (activation).
    void aktivieren();
    /// Appends a catalogue entry unless it is listed already or the list is full.
    bool eintraguebernehmen(const QString& text, const QString& code);
    /// Moves entry i of the legend list to t (t beyond the end: the last place).
    void verschieben(int i, int t);
    /// Deletes entry i of the legend list.
    bool entfernen(int i);
    /// "&OK": the legend list becomes the stored legend.
    void uebernehmen();
    /// "&Speichern" and "La&den" through the file dialogs.
    void dateispeichern();
    void dateiladen();

    QStringList legendenwerte; ///< texts of the legend list
    QStringList legendencode;  ///< codes belonging to the legend list
    QStringList aktliststr;    ///< texts of the stored legend
    QStringList aktlistcode;   ///< codes of the stored legend
    QString dateimuster;       ///< file-dialog pattern of legend files
    QString dateiname;         ///< the legend file chosen last
    inline static const QString kennung = QStringLiteral("QUORBodenartlegende"); ///< first line of the file
};

/// The one form (made at start-up).
extern TBodenlegende* Bodenlegende;
