#pragma once
// Free tables on the sheet beside the borehole logs. A table has an optional
// depth column and up to 20 value columns; its rows are bound to depths and
// drawn in the height scale of the boreholes. A heat-extraction table after
// VDI 4640 is a table in a fixed column layout with a sum row.
//
// Contents:
//   1. ttabzeile, ttabelle: one table, its document block and dialogs
//   2. thandletab: the list of up to 20 tables, its editor, hit tests and
//      clipboard bodies
//   3. Tabellendienste: what the tables ask of the program (undo, unsaved
//      mark, repaint, status bar)
//
// Switches are 5 (yes) and 6 (no), as everywhere in the document.
#include "base/zahlen.h"
#include "sep/blockzeilen.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class tklemmbrett;

/// Most tables of a document.
constexpr int kTabellenMax = 20;
/// Most value columns of a table (the depth column comes on top).
constexpr int kTabellenwertspalten = 20;
/// Most rows of a table.
constexpr int kTabellenzeilenMax = 250;

/// One row of a table.
struct ttabzeile {
    double tiefe = 0;                                    ///< depth of the row's lower edge below the table top
    std::array<QString, kTabellenwertspalten + 1> wert; ///< the cells; wert[c-1] holds value column c
    bool operator==(const ttabzeile&) const = default;
};

/// The rows 0..250 of a table. A row takes storage when it is written; the
/// rows never written read as those of a new table (row j at depth j, cell
/// k holding "j/k"), so a table holds only the rows it has used (room for
/// 251 rows in each of 20 tables was 2.6 MB).
class Tabellenzeilen
{
  public:
    static constexpr size_t kAnzahl = kTabellenzeilenMax + 1; ///< rows 0..250

    /// Row i to write; the rows up to it take storage.
    ttabzeile& operator[](size_t i);
    /// Row i as it reads.
    const ttabzeile& operator[](size_t i) const;
    /// Rows 0..i take storage now, so that references to them stay valid
    /// while other rows up to i are written.
    void belegen(size_t i) { (*this)[i]; }
    /// Every row back to a new table's; the storage is given back.
    void zuruecksetzen();

    /// Reads rows 0..250 in order.
    class const_iterator
    {
      public:
        const_iterator(const Tabellenzeilen* z, size_t i) : z_(z), i_(i) {}
        const ttabzeile& operator*() const { return (*z_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator&) const = default;

      private:
        const Tabellenzeilen* z_; ///< the rows
        size_t i_;                ///< the row read
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, kAnzahl}; }

  private:
    std::vector<ttabzeile> w_; ///< rows 0..w_.size()-1 as written
};

/// One table on the sheet.
class ttabelle
{
  public:
    /// Table number nnr: its name "Tabelle nnr", x = nnr, every field at its default.
    explicit ttabelle(int nnr);

    /// Every field to its default; name, x, number and the drawn widths stay.
    void null();
    /// Draws the table (and stores the drawn sizes for the hit tests).
    void paint();
    double getxpos() const { return xleg; }
    double getyleg() const { return yleg; }
    double getdyleg() const { return dyleg; }
    /// Depth of the last row (0 without rows): the drawn body ends there.
    double getmaxtiefe() const;
    void setxpos(double nx) { xleg = nx; }
    void setdyleg(double ndy) { dyleg = ndy; }
    /// Sorts rows 1..anzzeilen by depth; true when a row moved.
    bool sortieren();
    /// Reads the document block; false (with an error in the stream) when
    /// the table cannot be read.
    bool load(Zeilenquelle& f);
    /// Gives the depth-label values and the switches read from a file or
    /// the clipboard their default where they lie outside their range or
    /// set (with a note to the reader's receiver).
    void bereichepruefen();
    /// Writes the document block.
    void save(Zeilenziel& f) const;
    /// The base-data dialog.
    void grunddateneingabe();
    /// The values form on this table.
    void werteeingabe();
    /// The headings dialog.
    void ueberschrifteneingabe();
    /// The heat-extraction generator; true when applied.
    bool erdwaermeerzeugen();
    /// Takes over the contents of table q (not its number, selection,
    /// move step, generator settings or drawn sizes).
    void kopierevon(const ttabelle& q);

    /// The depth label of depth d.
    QString gettiefentext(double d) const;
    /// The sum of the extraction column.
    double getsummeentzugsleistung() const;
    /// Sets the heat-extraction headings and column count from the left.
    void erdwaermekoepfe();

    int anzspalten = 2;   ///< columns, the depth column included (value columns 1..anzspalten-1)
    int anzzeilen = 1;    ///< rows, 0..250
    std::array<QString, kTabellenwertspalten + 1> tabuberschrift1; ///< first heading line (entry 0: depth column)
    std::array<QString, kTabellenwertspalten + 1> tabuberschrift2; ///< second heading line (units)
    Tabellenzeilen tabzeile;                                       ///< the rows; row 0 is the top (depth 0)
    QString myname;            ///< name drawn above the headings
    int abshoehe = 0;          ///< depth labels: 0 depth, 1 absolute height, 2 both
    int stellen = 2;           ///< decimals of the depth labels, 0..4
    int h_1800_2400 = 1;       ///< heat generator: 1 = 1800 h/a, 2 = 2400 h/a
    int vorhandene_entzugsleistung_aendern = 5; ///< heat generator: overwrite every specific extraction
    int nr_rkserdwaerme = 1;   ///< heat generator: the profile whose layers are taken
    int binerdwaerme = 6;      ///< the table is a heat-extraction table
    int vertikalzentrieren = 6; ///< labels and cells centred in their rows
    int mittiefen = 5;         ///< the depth column is shown
    int mitmaechtigkeit = 5;   ///< a heat-extraction table has a thickness column
    int mynr = 1;              ///< the list slot of this table, 1..20
    rcolor_ext rcbez{240, 240, 240}; ///< fill of the name band
    rcolor_ext rctie{240, 240, 240}; ///< fill of the depth column
    rcolor_ext rcueb{240, 240, 240}; ///< fill of the heading band
    rcolor_ext rctab{240, 240, 240}; ///< fill of the value columns
    bool selek = false;        ///< selected on the sheet
    double deltaxposerdwaerme = 4.0;        ///< heat generator: distance from the borehole in metres
    double std_spez_entzugsleistung = 20.0; ///< heat generator: default specific extraction in W/m
    double undodx = 0, undody = 0;          ///< last move step, for undo
    double xleg = 1;           ///< x of the left edge
    double yleg = 0;           ///< height of the top; depths count down from it
    double dyleg = 0;          ///< height offset added to the top when drawing
    double mybreite = 1.0;     ///< drawn width
    double mysumhoehe = 1.0;   ///< drawn height of name band plus heading band
    double myhoehe = 1.0;      ///< drawn height of the heading band
    double rmagueb = 35.0;     ///< text size of the name, tenths of a millimetre
    double rmagtab = 25.0;     ///< text size of the rest, tenths of a millimetre
    std::array<double, kTabellenwertspalten + 1> breiten{}; ///< drawn column widths (entry 0: depth column)

  private:
    /// Rebuilds the heat-extraction columns after the thickness column was
    /// switched (the specific extraction sat in column `altspalte`).
    void erdwaermespaltenumbauen(int altspalte, int altstellen);
};

/// The list of the document's tables.
class thandletab
{
  public:
    thandletab();

    /// Resets tables 1..anztabellen; no tables in use.
    void null();
    /// Draws tables 1..anztabellen.
    void paint();
    /// The table in slot nr (1..20), made when the slot is empty.
    ttabelle& tabelle(int nr);
    /// The table in slot nr, or null when the slot has no object.
    ttabelle* vorhanden(int nr) const;

    void allexsetzen(double rx);
    /// Mirrors every table about x = xm (columns keep their order).
    void spiegeln(double xm);
    /// Height offset of table nr, 0 outside 1..anztabellen.
    double gethoehenversatz(int nr) const;
    void griffezeichnen(double dx, double dy);
    void boxzeichnen(double rx, double ry);
    void adddxdy(double dx, double dy);
    void doundo();
    void nullundo();
    bool undogeht() const;
    /// Toggles the selection of the last table whose body holds the point.
    bool selektieren(double xm, double ym);
    void deselektieren();
    void allesmarkieren();
    bool istselektiert(int nr) const;
    /// Appends the clipboard body of table nr.
    void putklemmbrett(int nr, tklemmbrett& ck);
    /// Reads one clipboard body into a new, selected last table; false when
    /// 20 tables exist (with the message).
    bool getklemmbrett(tklemmbrett& ck);
    /// Deletes table nr; later tables move down one slot.
    void loeschen(int nr);
    /// The table editor: 0 starts with the list, nr > 0 goes to table nr.
    void welche(int nitab);
    /// Status-bar hit test; `getroffen` says the point is inside the table.
    bool findenfuerstatus(bool& getroffen, double xmm1, double ymm1);
    /// What the move tool needs of the table under the point.
    struct Verschiebetreffer {
        int itab = 0;                 ///< the table hit, 0 = none
        double x1 = 0, y1 = 0;        ///< where the drag begins
        double dx = 0, dy = 0;        ///< size of the drag box
        double dxdelta = 0, dydelta = 0; ///< from the point to the box's lower left corner
    };
    Verschiebetreffer findenfuerverschieben(double xmm1, double ymm1, bool shifttastegedrueckt);

    /// Lower edge of the body, top of the name band.
    static double unterkante(const ttabelle& t);
    static double oberkante(const ttabelle& t);

    int anztabellen = 0; ///< tables in use, 0..20

    /// The last table whose x range holds the point and whose name-band
    /// top is not the point's y (the table the status and edit tests take); 0 = none.
    int findex(double xmm1, double ymm1) const;

  private:
    std::array<std::unique_ptr<ttabelle>, kTabellenMax + 1> tabellen; ///< slots 1..20 (entry 0 unused)
};

/// The program's table list (made at start-up).
extern thandletab* handletab;

/// What the tables ask of the program; the start-up sets these.
struct Tabellendienste {
    std::function<void()> undospeichern;   ///< takes an undo snapshot of the document
    std::function<void()> geaendert;       ///< marks the document unsaved
    std::function<void()> neuzeichnen;     ///< repaints the sheet
    std::function<void(const QString&, int)> status; ///< a text in part n of the status bar
};
Tabellendienste& tabellendienste();

/// The text of the VDI 4640 information box.
QString vdi4640infotext();
