#pragma once
// The table legend: a small framed table drawn beside a diagram, with an
// optional heading line, a mark column (a colour box or a running number per
// data row), two header rows and the data rows, every cell centred in its
// column. A drawing makes one, fills it, paints it and drops it.
//
// Positions are in the caller's current map; text size, character set and
// direction are the ones the caller has set in the kernel.
#include "base/zahlen.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

/// Most rows of a table legend (two header rows and the data rows).
constexpr int kBodlegMaxZeilen = 150;
/// Most cells of one row (columns).
constexpr int kBodlegMaxSpalten = 300;

/// One framed table of coloured or numbered rows.
class tbodleg
{
  public:
    tbodleg();

    /// Starts an empty legend at (nxpos, nypos); kind 0 numbers the data
    /// rows, kind 1 gives them colour boxes.
    void init(double nxpos, double nypos, int nsystemfarbig);
    /// Starts the next row (nothing once 150 rows exist).
    void neuezeile();
    /// Appends a cell to the last row: text, character set (1 = current),
    /// half-line raise of a header cell (1) and red data text (above 0).
    /// A cell beyond 300 in a row, or before the first row, is dropped.
    void add(const QString& nstr, int charsetnr, int sc, int myf);
    /// Box colour of data row nr (1..150; other numbers are ignored).
    void deffarbe(int nr, const rcolor_ext& rc);
    /// Heading of the mark column.
    void defbodenbezeichnung(const QString& text) { strboden = text; }
    /// Heading and whether it holds inline escapes.
    void defueberschrift(const QString& nstr, bool mysonder)
    {
        strueberschrift = nstr;
        ueberschrift_sonderzeichen = mysonder;
    }
    /// Draws the legend and returns its frame: right, left, upper and lower
    /// edge, and the frame's offsets from the anchor (left edge − xpos,
    /// upper edge − ypos). A legend without its two header rows draws
    /// nothing and returns the anchor as its frame.
    void paint(double& nxrlegende, double& nxllegende, double& nyolegende, double& nyulegende,
               double& legrandlinks, double& legrandoben);

    int systemfarbig = 1;                      ///< kind of mark: 0 running number, 1 colour box
    bool mitboden = true;                      ///< the mark column is drawn
    double xpos = 0, ypos = 0;                 ///< anchor: start of the heading line
    QString strueberschrift;                   ///< heading
    bool ueberschrift_sonderzeichen = false;   ///< the heading holds inline escapes
    QString strboden;                          ///< heading of the mark column
    int anza = 0;                              ///< number of rows (0..150)
    std::vector<QStringList> mystr;            ///< per row: the cell texts
    std::vector<std::vector<int>> mycharset;   ///< per row and cell: character set (1 = current)
    std::vector<std::vector<int>> myhalbhoch;  ///< per row and cell: 1 raises a header cell by half a line
    std::vector<std::vector<int>> mywertfarbe; ///< per row and cell: above 0 writes a data cell in red
    std::array<double, kBodlegMaxSpalten + 1> myx{};            ///< per column 1..300: right edge
    std::array<double, kBodlegMaxSpalten + 1> myxm{};           ///< per column 1..300: x of the text centre
    std::array<rcolor_ext, kBodlegMaxZeilen + 1> bodenfarben{}; ///< per data row 1..150: box colour
    rcolor_ext weisstift{255, 255, 255};                        ///< background colour of the legend
    double xllegende = 0, xrlegende = 0;                        ///< frame: left and right edge
    double yulegende = 0, yolegende = 0;                        ///< frame: lower and upper edge
    double elementhoehe = 1.0, elementbreite = 1.0;             ///< height and width of the drawn legend

  private:
    void spaltenbreiten();
    void textmittig(const QString& text) const;
    int spalten() const;
};
