#pragma once
// Multi-level gauges ("Mehrfachpegel"): a column of backfill layers with up
// to four casings standing in it, each a stack of layers.
//
// Contents:
//   1. limits and the part record rausbauwerte
//   2. the gauge object tpegel
//   3. the gauge table and the services the program attaches
//   4. unit-level helpers
//
// The drawing is in pegelzeichnen.cpp, the editors in pegeleditor.cpp.
// Geometry shared by drawing and hit tests: H = hoehe + hoeheversatz is the
// drawn backfill top; a part's top is T = H - okdesausbau; layer j spans
// T - depth[j-1] .. T - depth[j]; the backfill's left reference is xpos, a
// casing's is xpos + ausbauxlinks(dxrksm, W1, w1); every layer is centred on
// its part's axis.
#include "sep/blockzeilen.h"
#include "sep/sepdaten.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class tklemmbrett;

// 1. Limits and parts -----------------------------------------------------------

constexpr int kPegelMax = 20;          ///< gauge objects of the table
constexpr int kPegelSchichtenMax = 15; ///< layers of one part
constexpr int kPegelAusbauten = 4;     ///< casings of one gauge
constexpr int kPegelSummenMax =
    kPegelAusbauten * kPegelSchichtenMax; ///< entries of the casing-layer sort table
constexpr int kPegelSepZeichen = 253;     ///< characters of one SEP line of a part
constexpr int kPegelRasterMax = 320;      ///< widest layer in grid cells (80 mm of paper)

/// One part of a gauge: the backfill or one casing.
struct rausbauwerte {
    rausbauwerte() = default;
    rausbauwerte(const rausbauwerte&) = delete;
    /// Copies the values and the SEP lines into this part's own SEP object.
    rausbauwerte& operator=(const rausbauwerte& q);

    /// The SEP lines of the layers, made when first asked for: most parts
    /// never need them. Null only when the object cannot be made.
    tsepdat* sepdaten();

    std::unique_ptr<tsepdat> sepdat; ///< SEP lines of the layers (owned, not stored in the document), see sepdaten
    qint32 sepnummer = 0;            ///< gauge number the SEP object's default file name is made with
    qint8 sepstandard = 6;           ///< flag of lines 1..15 set by the last reset, for an object made later
    qint32 anzahlschichten = 0;      ///< layers in use, 0..15
    float okdesausbau = 0;           ///< top of the part below the backfill top (0 for the backfill)
    float dxrksm = 0;                ///< distance of the casing's axis from the backfill's axis
    qint8 darstellen = 6;            ///< the part is drawn and can be hit (5/6)
    std::array<QString, kPegelSchichtenMax + 1> sep;        ///< short text of each layer (1-based)
    std::array<qint8, kPegelSchichtenMax + 1> mitsepkurz{}; ///< 5: SEP short text, 6: own abbreviations
    std::array<float, kPegelSchichtenMax + 1> width{};      ///< layer widths; element 0 holds 0.5
    std::array<float, kPegelSchichtenMax + 1> depth{};  ///< layer bases below the part's top; element 0 is 0
    std::array<QString, kPegelSchichtenMax + 1> texte;  ///< layer text drawn beside the gauge (1-based)
    std::array<QString, kPegelSchichtenMax + 1> sktxt1; ///< second layer text, kept but not drawn
    std::array<std::array<qint32, 5>, kPegelSchichtenMax + 1> bodenart{}; ///< codes 1..4 of each layer

    /// Layers in use within the table's limits.
    int n() const { return anzahlschichten < 0 ? 0 : std::min(anzahlschichten, kPegelSchichtenMax); }
    /// Shown and with at least one layer.
    bool sichtbar() const { return darstellen != 6 && n() >= 1; }
};

// 2. The gauge ----------------------------------------------------------------------

/// Move data that a hit test hands to the mover.
struct Pegeltreffer {
    double x1 = 0, dxdelta = 0, dydelta = 0, y1 = 0, dx = 0, dy = 0,
           maxdepth = 0; ///< as the mover needs them
};

/// One multi-level gauge object of the table.
class tpegel
{
  public:
    /// Makes gauge object `maxpegel`, reset; its parts make their SEP objects when first asked.
    explicit tpegel(int maxpegel);
    tpegel(const tpegel&) = delete;
    tpegel& operator=(const tpegel&) = delete;

    float xpos = 0;                ///< left edge of the backfill's first layer
    float undodx = 0;              ///< last move in x, for undo
    float undody = 0;              ///< last move in y, for undo
    float hoeheversatz = 0;        ///< display offset added to hoehe
    float hoehe = 0;               ///< height of the backfill top ("OK Verfüllung")
    QString hoehetext;             ///< hoehe as the user typed it
    QString bez;                   ///< designation
    qint32 nummerdespegels;        ///< the object's own slot 1..20 (never moves with the values)
    qint32 artabshoehe = 0;        ///< labels: 0 depths, 1 heights, 2 depth and height
    qint32 okausbaudarstellen = 6; ///< draw the "OK" labels of the casing tops (5/6)
    QString textunter;             ///< text below the gauge; "#" splits it into two lines
    rausbauwerte verfuellwerte;    ///< the backfill
    std::array<rausbauwerte, kPegelAusbauten + 1> ausbauwerte; ///< casings 1..4 (element 0 unused)
    bool selek = false;                                        ///< selected

    /// Resets one part.
    void zeroiausbau(rausbauwerte& t);
    /// Resets the gauge: a shown backfill without layers, hidden casings.
    void zeroalles();
    /// Width check of every part without messages; true.
    bool durchchecken();
    /// Width check of one part (too wide or not positive), with messages
    /// when `meldung`; true.
    bool pruefeausbaubreite(bool meldung, rausbauwerte& t);
    /// Exchanges layers i1 and i2 of a part (not the SEP lines).
    void changeschicht(rausbauwerte& t, int i1, int i2);
    /// Widest backfill layer, 0.01 without a shown backfill.
    double maxverfuellbreite() const;
    /// Highest drawn level: H or a casing top above it.
    double maxhoehe() const;

    /// Hit test of one part; with fuerdialog the editors open (layer editor
    /// on a layer; for the backfill the basic data above it and the gauge
    /// menu below it), otherwise the move data are set.
    bool ausbaugefunden(rausbauwerte& t, const QString& name, double xm, double ym, bool fuerdialog,
                        bool istverfuellung, Pegeltreffer& m, bool shifttastegedrueckt);
    /// Casings then backfill with fuerdialog, the backfill alone without.
    bool gefunden(bool fuerdialog, double xm, double ym, Pegeltreffer& m, bool shifttastegedrueckt);
    /// Status text of one part (nr 0 backfill, 1..4 casing); true when something was written.
    bool ausbaugefundenfuerstatus(bool& getroffen, int nr, double xm, double ym, const rausbauwerte& t);
    /// Status text of the part under the point.
    bool gefundenfuerstatus(bool& getroffen, double xm, double ym);

    /// Reads the gauge record (current and older forms).
    void load(Zeilenquelle& f, int version);
    /// Writes the gauge record.
    void save(Zeilenziel& f) const;
    /// Reads one part record; false when its offset is in the old form.
    bool ausbauwerteladen(rausbauwerte& t, Zeilenquelle& f);
    /// Writes one part record.
    void ausbauwertespeichern(const rausbauwerte& t, Zeilenziel& f) const;
    /// The clipboard block of the gauge.
    void putklemmbrett(tklemmbrett& ck) const;
    /// Reads the clipboard block and selects the gauge; false when it ended early.
    bool getklemmbrett(tklemmbrett& ck);

    /// Toggles the selection when a part is hit.
    bool selektieren(double xm, double ym);
    /// Selected and a part is hit.
    bool istdrin(double xm, double ym);
    void deselektieren() { selek = false; }
    void allesmarkieren() { selek = true; }
    bool istselektiert() const { return selek; }
    /// Handles around the whole gauge shifted by (dx, dy), when selected.
    void griffezeichnen(double dx, double dy) const;
    /// Moves a selected gauge and remembers the move.
    void adddxdy(double dx, double dy);
    /// Takes the last move back.
    void doundo();
    void nullundo() { undodx = undody = 0; }
    bool undogeht() const { return undodx != 0 || undody != 0; }

    // Drawing (pegelzeichnen.cpp) -----------------------------------------------
    /// The whole gauge in the scene's order: backfill, its labels, the "OK"
    /// labels, the casings over the backfill, the casing labels.
    void zeichnen();
    /// Draws one part's layer boxes, outline and signatures; true.
    bool paint(rausbauwerte& t, bool fuerausbau);
    /// Designation, height, terrain line, backfill labels and the text below.
    void paintverfuelltexte();
    /// The "OK" labels of the casing tops, reading upwards below the gauge.
    void paintokausbau();
    /// Sorts the casing-layer table by key, ascending.
    void sumschichtensortieren(int anzahl);
    /// The casing labels right of the gauge, in depth order across casings.
    void paintausbautexte();

    /// Drawn level of the backfill top.
    double H() const { return double(hoehe) + hoeheversatz; }
    /// Left reference of a part.
    double x0(const rausbauwerte& t) const;
};

// 3. The table and its services -------------------------------------------------------

/// Gauge objects 1..20, made at start-up and kept for the whole run.
extern std::array<std::unique_ptr<tpegel>, kPegelMax + 1> mehrfachpegel;
/// Gauge objects made (20 unless memory ran out).
extern int anzpegelobjekte;
/// Gauges in use, always the first ones.
extern int anzmehrfachpegel;

/// Routines of the program that the gauge editors call; each optional.
struct Pegeldienste {
    std::function<void()> undospeichern;            ///< one undo snapshot of the document
    std::function<void()> geaendert;                ///< marks the document as changed
    std::function<void()> neuzeichnen;              ///< invalidates the client window
    std::function<void(const QString&)> statustext; ///< part 1 of the status bar
};
/// The services attached by the program's start-up.
extern Pegeldienste pegeldienste;

/// Makes gauge objects 1..20 (those not made yet); false when none exists.
bool pegelobjekteanlegen();
/// Copies the values of a gauge into another (each keeps its SEP objects,
/// its number and its undo values).
void pegelkopieren(tpegel& ziel, const tpegel& quelle);
/// Deletes gauge nr (1..count): the following move down, the last is reset.
void pegelloeschen(int nr);
/// Resets every gauge object; none in use.
void pegelzuruecksetzen();
/// Program-wide width check of the gauges in use.
void pegelpruefen(bool meldungen);

// 4. Helpers --------------------------------------------------------------------------

/// Offset of a casing's left reference from xpos.
inline double ausbauxlinks(double dxrksm, double W1, double w1) { return dxrksm + W1 / 2 - w1 / 2; }
/// Converts an offset stored in the old form.
inline double altesdxumrechnen(double wert, double W1, double w1) { return wert - W1 / 2 - w1 / 2; }
