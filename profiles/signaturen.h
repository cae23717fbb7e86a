#pragma once
// Soil signatures: small symbols scattered at random over a layer part, in
// fixed proportions for the layer's four soil codes (its shares), kept apart
// by an occupancy grid of 0.25 mm cells. Every drawing that fills a layer
// part with signatures (log, well backfill, casing, gauges, layer polygons)
// starts a context with setzesignaturbasis, sets the part and runs
// fuellesignaturen.
//
// The world scale (holemassstabx, holemassstaby) is in base/blatt.h.
//
// Sections: limits - the context - the random integer source - grid
// operations - the fill and the dispatch - the drawers of the codes.
#include <QChar>
#include <QtGlobal>

#include <array>

// Limits -----------------------------------------------------------------------------

/// Grid columns at most (80 mm of part width).
constexpr int kSignaturSpaltenMax = 320;
/// Grid rows of one strip (8 mm).
constexpr int kSignaturZeilenMax = 32;
/// Strips filled in one part at most: 700 m on paper, far beyond any
/// sheet, so that a layer thousands of kilometres deep still lets the
/// sheet paint.
constexpr int kSignaturStreifenMax = 100000;
/// Steps of one pattern drawn down a whole layer at most: as deep as the
/// strips reach at the finest spacing (1.5 mm), so that such a pattern also
/// ends in a layer where a step no longer moves the depth.
constexpr int kSignaturMusterSchritteMax = 500000;
/// zellex when no grid fits the part: the fill is switched off.
constexpr double kKeinRaster = 1.1e25;
/// Number of whole-layer patterns guarded by a once-per-part switch.
constexpr int kEinmalschalter = 15;

// The context ------------------------------------------------------------------------

/// The signature context: one drawing at a time fills its layer parts through it.
struct tsignaturkontext {
    float xursprung = 0, yursprung = 0;  ///< origin: left edge and top height of the column (world)
    double mmx = 0, mmy = 0;             ///< 1 mm of paper in world x and y units
    double zelley = 0;                   ///< height of one grid cell (0.25 mm)
    double streifenhoehe = 0;            ///< height of one strip (32 cells, 8 mm)
    double teilbreite = 0;               ///< width of the part being filled (world x)
    double teilversatz = 0;              ///< x offset of the part from xursprung
    double zellex = kKeinRaster;         ///< width of one grid cell; kKeinRaster disables the fill
    qint32 nx = 0, ny = 0;               ///< grid columns (1..320) and rows (0..32) in use
    double oben = 0;                     ///< depth below yursprung of the top of the current strip
    double unten = 0;                    ///< depth below yursprung of the base of the part
    double sumpftiefe = 0;               ///< extra depth of the sump frame (code 550) below unten
    qint32 doppelt = 0;                  ///< 1: twin mode, every stroke and glyph drawn twice
    double versatz2x = 0, versatz2y = 0; ///< shift of the twin copy
    double letztx = 0, letzty = 0;       ///< last point of the context operations (twin mode)
    qint32 anteil = 1;                   ///< share (1..4) whose code is being drawn
    std::array<float, 5> flaeche{};      ///< cells covered by each share in the strip (1-based)
    std::array<float, 5> soll{};         ///< target of covered cells of each share (1-based)
    qint32 runde = 0;                    ///< pass counter of the current strip
    qint32 signaturrunden = 0;           ///< pass limit of the current strip
    qint32 fundx = 0, fundy = 0;         ///< grid cell of the last place found (or tried)
    std::array<quint8, kEinmalschalter> einmalschalter{}; ///< 1: the whole-layer pattern may still be drawn
};

/// The context of the drawing in progress.
extern tsignaturkontext sigk;
/// The occupancy grid: rows 0..32 (counted down from oben), columns 0..320;
/// row 0 and column 0 are not used. Each column is one word whose bit z is
/// set while the cell in row z is occupied, so a search tests a column's
/// rows at once.
struct Belegungsfeld {
    std::array<quint64, kSignaturSpaltenMax + 1> spalten{}; ///< bit z of spalten[s]: cell (s, z) occupied

    bool belegt(qint32 z, qint32 s) const { return (spalten[size_t(s)] >> z) & 1u; }
    void setze(qint32 z, qint32 s, bool belegt)
    {
        const quint64 bit = quint64(1) << z;
        spalten[size_t(s)] = belegt ? spalten[size_t(s)] | bit : spalten[size_t(s)] & ~bit;
    }
};
static_assert(kSignaturZeilenMax < 64, "a column's rows fit one word");
extern Belegungsfeld belegungsfeld;
/// The soil character set has a sand glyph 'S' (else 'K' stands in).
extern bool sandglyphe;

/// Starts a context at the top of a column: origin, scales, cell sizes;
/// part offset 0 and twin mode off.
void setzesignaturbasis(float x, float y);
/// Re-arms every whole-layer pattern for the next layer part.
void setzesignaturschalter();
/// Moves to a point of the part (x from the part's left edge, y up from the origin).
void signaturpositn(double x, double y);
/// Draws to a point of the part, in twin mode also the shifted copy.
void signaturjoin(double x, double y);
/// Draws glyph c of character set satz centred at a point of the part.
void signaturglyphe(QChar c, qint32 satz, double x, double y);

// The random integer source ---------------------------------------------------------

/// Trunc(r * (b - a) + a) with the next random fraction r; a..b-1 for a >= 0, b > a.
qint32 zufallsganzzahl(qint32 a, qint32 b);

// Grid operations -----------------------------------------------------------------------

/// Marks a placed symbol of half sizes a, b (cells) at cell (i, j).
void belegeplatz(qint32 a, qint32 b, qint32 i, qint32 j);
/// True when a symbol of half sizes a, b fits at cell (i, j).
bool platzfrei(qint32 i, qint32 j, qint32 a, qint32 b);
/// Searches a free cell across the width allotted to the share (balance threshold 5).
bool suchplatzganzebreite(qint32& i, qint32& j, qint32 a, qint32 b);
/// Searches a free cell within a half of the part (balance threshold 50).
bool suchplatzhalbebreite(qint32& i, qint32& j, qint32 a, qint32 b);
/// While one lives, the searches' grid scan remembers the columns in which
/// it found no room for a symbol size and passes them by (the same places):
/// meanwhile the grid may only fill up, through belegeplatz. fuellesignaturen
/// holds one for each strip.
class Platzgedaechtnis
{
  public:
    Platzgedaechtnis();
    ~Platzgedaechtnis();
    Platzgedaechtnis(const Platzgedaechtnis&) = delete;
    Platzgedaechtnis& operator=(const Platzgedaechtnis&) = delete;
};

// The fill and the dispatch -----------------------------------------------------------------

/// Draws one step of the signature of a code for the current share.
void zeichnesignatur(qint32 code);
/// Fills the part from oben to unten with the signatures of the four codes.
/// The pass limit of a strip is (fuellungsgrad + 1) * faktor * teilbreite,
/// at least minimum. False when the user aborted with a right click. oben
/// ends at unten in every case.
bool fuellesignaturen(const std::array<qint32, 4>& codes, double faktor, qint32 minimum);
