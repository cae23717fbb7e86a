#pragma once
// Measured-value diagrams: one measured quantity over depth beside the
// profiles, up to 500 pairs of depth and value drawn as bars or as a
// polyline on a linear or logarithmic value axis.
//
// Contents:
//   1. twerte_umesswer: the record of one diagram
//   2. tmesswert: the 30 diagrams of the sheet with their document block,
//      clipboard body, drawing and editor (the frame's operations are in
//      diagrammrahmen.h)
//   3. the global object `messwert`
//
// The document block ("UMESSWERT04") has four versions; the reader takes
// each, the writer writes the newest. Appending past 30 diagrams keeps what
// fits and reads over the rest, so the blocks after it stay in step.
#include "diagrams/diagrammrahmen.h"
#include "graphics/dcl.h"
#include "sep/blockzeilen.h"

#include <QString>
#include <array>
#include <memory>

class tklemmbrett;

/// Most value pairs of one diagram.
constexpr int kMaxWertepaare = 500;
/// Longest label length a block may set for `maxbez` and `maxbezmess`
/// (the longest edit of the dialogs).
constexpr int kMaxBezeichnungslaenge = 253;
/// The newest version of the document block.
constexpr int kMesswertblockversion = 4;
/// The "Zu viele ..." message of the diagram kinds.
inline const char* const kZuVieleDiagramme = "Zu viele Diagramme !!|";

/// One measured-value diagram.
struct twerte_umesswer {
    double minmesswert = 0;                   ///< left end of a linear value axis
    double maxmesswert = 10;                  ///< right end of the value axis (linear and logarithmic)
    double dmesswert = 2;                     ///< step between value grid lines on a linear axis
    double minlogmesswert = 0.01;             ///< left end of a logarithmic value axis (> 0)
    Diagrammgeometrie g;                      ///< box, selection and move step
    double balkenbreite = 0.2;                ///< thickness of a bar, in depth units
    double dhoehe = 0.5;                      ///< step between depth grid lines and depth labels
    double rmag_messwerte = 25;               ///< text size of the value labels, tenths of a millimetre
    double rmag_achsen = 25;                  ///< text size of the axis and depth labels
    quint8 ro = 255, gr = 0, bl = 0;          ///< fill colour of the bars
    rstifttype_ext stift{0.4f, 255, 0, 0, 0}; ///< pen of the polyline
    QString textunter;                        ///< text under the diagram; "#" splits it into two lines
    int liniendiagramm = 6;                   ///< 5: polyline, 6: bars
    int logarithmisch = 6;                    ///< 5: logarithmic value axis, 6: linear
    int mitmesswerten = 6;                    ///< 5: every value is written beside its point
    int booldianame = 5;                      ///< 5: the diagram name stands above the diagram
    int boolrechts = 5;   ///< 5: values grow rightward from the left edge; 6: leftward from the right
    int booltiefe = 5;    ///< 5: depth labels are written
    int anzwerte = 0;     ///< value pairs in use, 0..kMaxWertepaare
    QString diagrammname; ///< name of the diagram
    QString messname;     ///< name of the measured quantity (axis title)
    std::array<float, kMaxWertepaare + 1> t{}; ///< depths of the pairs (from index 1), down from the top edge
    std::array<float, kMaxWertepaare + 1> mw{}; ///< measured values of the pairs (from index 1)
};

/// The measured-value diagrams of the sheet.
class tmesswert : public tdiagrammrahmen
{
  public:
    tmesswert();

    int anzahl() const override { return anzdiagramme; }
    Diagrammgeometrie& geometrie(int nr) override { return rec(nr).g; }
    QString objektwort() const override { return QStringLiteral("Messwertdiagramm "); }
    void welchesdiagramm(int nidia) override;
    void grunddateneingabe(int nr) override;
    void messwerteeingabe(int nr) override;
    /// The pen dialog of the polyline of diagram nr.
    void linienstiftaendern(int nr);

    /// Diagram nr (1..kMaxDiagramme).
    twerte_umesswer& rec(int nr);
    const twerte_umesswer& rec(int nr) const;

    /// No diagrams; every record at its defaults; saved.
    void messwerteloeschen();
    /// Writes the document block; with `leer` only the head with a count of 0.
    void speichern(Zeilenziel& f, bool leer);
    /// Reads the document block; with `anhaengen` the diagrams are added
    /// after the existing ones. A first line without an identifier is
    /// refused with an error in the stream.
    void laden(Zeilenquelle& f, bool anhaengen);
    /// Writes diagram nr into the clipboard buffer.
    void putklemmbrett(int nr, tklemmbrett& ck) const;
    /// Adds one diagram from the clipboard buffer after the existing ones,
    /// selected. False (with the error box) when 30 diagrams exist.
    bool getklemmbrett(tklemmbrett& ck);
    /// Deletes diagram nr; later ones move down one place.
    void loeschen(int nr);
    /// Draws every diagram (mitpos 5: titles at the level bhoehe; mitmesslatte:
    /// a white box behind each diagram).
    void paint(int mitpos, bool mitmesslatte, double bhoehe);
    /// Draws diagram nr.
    void zeichnen(int nr, int mitpos, bool mitmesslatte, double bhoehe);
    /// Marks the diagrams and the document unsaved.
    void geaendert();
    /// Sorts the pairs of diagram nr by ascending depth (stable).
    void sortieren(int nr);

    int anzdiagramme = 0; ///< diagrams in use
    int maxbez = 15;      ///< diagram names are padded to this many characters
    int maxbezmess = 25;  ///< measured-quantity names may have this many characters

  private:
    /// The per-document defaults of record k.
    void standard(int k);
    /// Reads one diagram of block version v into r.
    void diagrammlesen(Zeilenquelle& f, int v, twerte_umesswer& r);
    /// Adds one diagram place; false (with the error box) when full.
    bool neuerplatz();
    /// Reports "Zu viele Diagramme".
    static void zuviele();

    std::array<std::unique_ptr<twerte_umesswer>, kMaxDiagramme + 1> werte; ///< the records (from index 1)
    friend class Messwerteditor;
};

/// The measured-value diagrams of the program (made at start-up).
extern tmesswert* messwert;
