#pragma once
// The text legend: a box on the sheet that explains the groundwater and
// sample symbols of the logs and carries free text lines ("Freie Texte"),
// laid out in columns of a set number of lines under an optional heading.
// The free lines live in the text editor form (Ttextmemo); the legend can be
// kept in a file of its own (".txtl_vrd").
#include "legends/legendenhilfen.h"

#include <QString>
#include <QStringList>
#include <array>

/// Groundwater entries of the legend.
constexpr int kGrundwassersymbole = 5;
/// Sample entries of the legend.
constexpr int kProbensymbole = 3;
/// Most free text lines.
constexpr int kFreieTexteMax = 1000;
/// Most groundwater entries a block may announce (those beyond five are read and dropped).
constexpr int kGrundwasserzeilenMax = 100;

/// One groundwater entry.
struct rgwsymbol {
    qint32 darstellen = 5; ///< shown (5/6)
    qint32 art = 1;        ///< 1 "Ruhe", 2 "Bohrende", 3 "angebohrt", 4 "versickert", 5 "angestiegen"
    QString txttiefe;      ///< the depth text
    QString txtdatum;      ///< the date text
    QString txttext;       ///< the explanation
    QChar zch;             ///< the symbol's key in the soil-symbol font
};

/// One sample entry.
struct rprobensymbol {
    qint32 darstellen = 6; ///< shown (5/6)
    qint32 art = 1;        ///< 1 "Sonderprobe", 2 "Kernprobe", 3 "gestörte Probe"
    QChar zch;             ///< the symbol's key in the soil-symbol font
};

/// The text editor of the free lines.
class Ttextmemo
{
  public:
    /// Shows the editor modally; true.
    bool editfensterdarstellen();
    int getanzmemozeilen() const { return int(zeilen.size()); }
    /// Line i (1-based); empty outside.
    QString getmemostring(int i) const { return i >= 1 && i <= zeilen.size() ? zeilen[i - 1] : QString(); }
    /// The count line, then every line.
    QStringList save() const;
    /// Reads the count and the lines; false when they cannot be read.
    bool load(const Zeilenleser& zeile);
    /// Removes trailing lines that are empty or blank.
    void endleerzeilenweg();

    QStringList zeilen;   ///< the free lines
    QString dateimuster;  ///< file-dialog pattern of the text files
    QString dateiname;    ///< the text file chosen last
};

/// The one editor (made at start-up).
extern Ttextmemo* textmemo;

/// The text legend.
class ttextlegende : public tlegendenkasten
{
  public:
    ttextlegende();

    /// The defaults: hidden, five groundwater entries shown, samples hidden.
    void null();
    /// Places one line, one groundwater entry, one sample entry.
    void schreibezeile(const QString& s);
    void zeichnegrundwassersymbole(const QString& s1, const QString& s2, const QString& s3, QChar zch);
    void zeichneprobensymbole(QChar zch, int nr, int myart);
    /// The legend dialog; true when left with "&OK".
    bool defmitdia();
    bool editgwsymbole();
    bool editprobensymbole();
    /// Click test at client pixel (xmo, ymo): on a hit the dialog; true on a hit.
    bool finden(qint32 xmo, qint32 ymo);
    /// Hit test of the move tool (see tlegendenrechteck::findenfuerverschieben).
    void findenfuerverschieben(qint32& itab, double& x1, double& y1, double& dx, double& dy, double& dxdelta,
                               double& dydelta, qint32 xmo, qint32 ymo, double nxpa, double nxpb, double nypa,
                               double nypb, double nxma, double nxmb, double nyma, double nymb);
    /// Draws the legend when it is shown.
    void paint();
    /// The block with the free lines.
    QStringList save() const;
    /// Reads the block; false when a number line cannot be read.
    bool load(const Zeilenleser& zeile);
    /// Reads line a of groundwater entry i (1..5) with the sample entry it
    /// carries for i <= 3.
    void eintragzeilelesen(const QString& a, int i);
    /// The legend file "Speichern  " writes and "Laden      " reads.
    void dateispeichern();
    /// False when the file is not a legend file (after the message).
    bool dateiladen();

    double imag_text = 25.0;   ///< size of all lines but the heading (tenths of a mm)
    double imag_ueber = 30.0;  ///< size of the heading
    double nullzeile = 0;      ///< 1 when there is no heading (symbol rows move up a line)
    std::array<rgwsymbol, kGrundwassersymbole + 1> gwsymbol;        ///< entries 1..5 (0 unused)
    std::array<rprobensymbol, kProbensymbole + 1> probensymbol;     ///< entries 1..3 (0 unused)
    QString ueberschrift;      ///< the heading
    qint32 anzzeilen = 50;     ///< lines per column
    qint32 izeile = 0;         ///< lines used in the current column while drawing
    qint32 anzgwsym = 0;       ///< groundwater entries in the current column while drawing
    qint32 anzprobensym = 0;   ///< sample entries in the current column while drawing
    qint32 legendemitrahmen = 5; ///< frame around the box (5/6)
    qint32 boollegende = 6;    ///< the legend is shown (5/6)
    QString textlegname;       ///< the legend file chosen last
    QString textlegpfad;       ///< file-dialog pattern of legend files
    inline static const QString kennungwerte_txtlegende = QStringLiteral("QUOR txtlegende_01"); ///< first line of the file

  private:
    void naechstezeile();
    void probenstandard();
};

/// The one legend (made at start-up).
extern ttextlegende* textlegende;
