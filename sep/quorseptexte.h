#pragma once
// The assignment of the seven SEP data fields to the three long texts of a
// layer ("Text A1", "Text A2", "Text B"): which fields go into which text,
// and in which order. It is kept in every document and in the settings file;
// the interpreter reads it when it builds the long texts and code lists.
#include "base/dateien.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

/// The seven SEP data fields as the table stores them.
enum SepDatenfeld {
    sdLeer = 0,       ///< empty position
    sdHauptboden = 1, ///< main soil type
    sdNebenboden = 2, ///< secondary soil types
    sdFarbe = 3,      ///< colour
    sdGenese = 4,     ///< genesis
    sdStrati = 5,     ///< geological unit
    sdZusaetze = 6,   ///< additions
    sdProben = 7,     ///< samples
};

/// The assignment table (the model behind the form `TQuorSepTexte`).
class TQuorSepTexte
{
  public:
    static constexpr int kZeilen = 3;     ///< long texts A1, A2, B
    static constexpr int kPositionen = 7; ///< positions per long text

    TQuorSepTexte();

    /// Default table; with `vorladen` the interpreter options for geological
    /// units and genesis at the start of A1 are honoured.
    void standard(bool vorladen);
    /// Positions per row: 7.
    int getiende() const { return kPositionen; }
    /// Data field at position i (1..7) of long text inr (1..3); 0 when empty
    /// or outside the table.
    int gettextnr(int inr, int i) const;
    /// Sets one entry (used by the form and by tests).
    void settextnr(int inr, int i, int feld);

    /// The block as written: "3", "7", then the 21 entries row by row.
    void save(QStringList& zeilen) const;
    /// Reads the block from `naechstezeile` (which returns false at the end of
    /// the file). With `ueberlesen` the block is read over and the table stays.
    /// A block with more rows or positions than the table is read whole (so
    /// the next block stays in step) and only the 3 x 7 part is kept; entries
    /// outside 0..7 become 0. Returns false and leaves the table unchanged
    /// when a line is missing or holds no whole number.
    bool load(const std::function<bool(QString&)>& naechstezeile, bool ueberlesen);
    /// The block written into a document or settings file.
    void save(TextFileWriter& datei) const;
    /// The block read from a document or settings file; a damaged block
    /// marks the reader's error at its line.
    bool load(TextFileReader& datei, bool ueberlesen);

    /// Editing operations of the form. `add` refuses a field the row already
    /// holds or a full row; `remove` drops position pos (1-based) and closes
    /// the gap; `move` takes the entry from position a to position b.
    bool add(int inr, int feld);
    bool remove(int inr, int pos);
    void move(int inr, int a, int b);
    /// Number of used positions of a row (the last non-zero position).
    int belegt(int inr) const;

    // Drag and drop of the form. Lists are named by number: 0 the list of
    // the seven data fields, 1..3 the lists of A1, A2, B. `feld` is the
    // dragged data field, `quellpos` its position in a text list (1-based).
    /// Whether a text list accepts the drag: not when its text already holds
    /// the field, unless the field comes from that same list.
    bool nimmtan(int zielinr, int feld, int quellinr) const;
    /// A drop on text list `zielinr` at list row `zeile` (0-based; the drop's
    /// y divided by the item height). From the data-field list the field is
    /// added (and, dropped above the last item, moved to that row); from
    /// another text it moves over; within one text it moves to the row, or to
    /// the end below the last item. False when nothing changed.
    bool ablegen(int zielinr, int zeile, int feld, int quellinr, int quellpos);
    /// A drop on the data-field list or the waste bin: an entry of a text
    /// list is removed; entries of the data-field list are not accepted.
    bool wegwerfen(int quellinr, int quellpos);

    /// The dialog "Zuordnung Sep zu Langtexten definieren", shown modally.
    /// True after "&OK" (the edited table stays); after "&Abbruch" or Escape
    /// the table is as it was when the dialog opened.
    bool zeigen();

    /// Dialog activation takes a copy; cancel puts it back.
    void sichern() { tmptxt = txt; }
    void zuruecksetzen() { txt = tmptxt; }

    /// Names of the seven data fields (translated for display by the caller).
    static QString feldname(int feld);

    int weristaktiv = 1; ///< long text being edited in the form (1 A1, 2 A2, 3 B)
    /// Option readers for `standard(true)`; they ask the interpreter.
    std::function<int()> langtxtmitstrati, langtxtmitgenese;

  private:
    std::array<std::array<int, kPositionen + 1>, kZeilen + 1> txt{};    ///< [row][position], 1-based
    std::array<std::array<int, kPositionen + 1>, kZeilen + 1> tmptxt{}; ///< copy taken on activation and load
};

/// The program's one assignment table.
extern TQuorSepTexte QuorSepTexte;
