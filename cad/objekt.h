#pragma once
// The drawing objects of the free drawing and the title block.
//
// Sections: kinds and bit codes - the records of each kind - tables and
// diagrams (their data; their dialogs and drawing live elsewhere) - the
// object - free routines on the bit words and layers - unit state.
//
// An object is a small header (kind, layer, undo masks, deleted and
// selected marks) and the record of its kind, which it owns. A deleted
// object stays in its list so that undo can bring it back; every getter,
// writer, hit test and painter treats it as absent.
#include "graphics/dcl.h"
#include "graphics/schraff.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

class tbittmap;
class TextFileReader;
class TextFileWriter;

// Kinds and bit codes -------------------------------------------------------

/// Kind of a drawing object (the numbers are stored in files).
enum class tcollecart : quint8 {
    cl_nichts_ = 0,   ///< no object yet, or a picture that failed to load
    cl_linie_ = 1,    ///< line, rectangle or circle (told apart by tuep)
    cl_text_ = 2,     ///< text
    cl_bitmap_ = 3,   ///< picture
    cl_poly_ = 4,     ///< polygon
    cl_bezier_ = 5,   ///< Bezier curve
    cl_fonts_ = 6,    ///< never an object: marks the font table in files
    cl_tabelle_ = 7,  ///< table
    cl_diagramm_ = 8, ///< diagram of measured values
};

/// Shapes of a line-kind object (`tuep`).
enum tuepform : qint32 {
    tuep_linie = 0,            ///< straight line
    tuep_rechteck = 1,         ///< rectangle outline
    tuep_rechteckgefuellt = 2, ///< filled rectangle
    tuep_kreis = 3,            ///< circle outline
    tuep_kreisgefuellt = 4,    ///< filled circle
};

/// Number of layers of a drawing (numbered 1..20).
constexpr int kMincadEbenen = 20;
/// Line-kind bit: no dimension arrows.
constexpr qint32 kBitOhneMasspfeile = 32;
/// Line-kind bit: dimension ticks.
constexpr qint32 kBitMassstriche = 64;
/// Highest line kind (0 is the normal line).
constexpr int kMaxLinienart = 14;

// Records ---------------------------------------------------------------------

/// Data of a line, rectangle or circle.
struct tlinie_mincad {
    double x1 = 0, y1 = 0;       ///< first point: line start, rectangle corner, circle centre
    double x2 = 0, y2 = 0;       ///< second point: line end, opposite corner, point on the circle
    float rmag = 0;              ///< size of arrows, dimension texts and symbols (tenths of a mm)
    float strichellaenge = 5.0f; ///< dash length (mm)
    float penw = 0.2f;           ///< pen width (mm)
    rcolor_ext myrgb;            ///< colour
    qint32 tuep = tuep_linie;    ///< shape (tuepform)
    qint32 mybits1 = 0;          ///< line-kind bits
    qint32 artstrichel = 0;      ///< dash kind 0..3
};

/// Data of a text.
struct ttexte_mincad {
    double x1 = 0, y1 = 0;         ///< reference point
    float wink = 0;                ///< direction in degrees
    float gross = 3.0f;            ///< size (mm)
    QString s_s_t;                 ///< the text
    quint8 chsetnr = 0;            ///< font slot 0..25
    quint8 ro = 0, gr = 0, bl = 0; ///< colour
    qint32 mytbits1 = 0;           ///< alignment and box/background bits
};

/// Data of a polygon.
struct tpolygon_mincad {
    tschraff pyg;                         ///< the point list
    rcolor_ext fuellfarbe{222, 222, 222}; ///< fill colour
    rstifttype_ext myumrisstift;          ///< outline pen
    rstifttype_ext myschraffstift;        ///< hatching pen
    qint32 symbolnr = 1;                  ///< 1-based index into the symbol list
    qint32 rahmartst = 0;                 ///< dash kind of the outline
    QChar mychar = u'-';                  ///< character of the character hatchings
    float rmag = 2.0f;                    ///< size of hatching characters and symbols (mm)
    float rahmlstrich = 5.0f;             ///< dash length of the outline (mm)
    quint8 schliessen = 5;                ///< closed (5/6)
    quint8 mitumriss = 5;                 ///< outline drawn (5/6)
    quint8 fuellen = 6;                   ///< filled (5/6)
    quint8 schraffieren = 1;              ///< hatching kind 0..6
    tschraffstrichelung schraffstrichelung{0, 45, 5.0f, 5.0, 0}; ///< line style of the line hatching
};

/// Data of a Bezier curve.
struct tbezier_mincad {
    std::array<double, 8> xy{};           ///< x of the 4 points, then their y
    rcolor_ext fuellfarbe{222, 222, 222}; ///< fill colour
    float rmag = 2.0f;                    ///< size of hatching characters and symbols (mm)
    float strichellaenge = 5.0f;          ///< dash length, also the arrow size (mm)
    QChar mychar = u'-';                  ///< hatching character
    rstifttype_ext myumrisstift;          ///< outline pen
    quint8 mitumriss = 5;                 ///< outline drawn (5/6)
    quint8 schliessen = 6;                ///< closed (5/6)
    quint8 fuellen = 6;                   ///< filled (5/6)
    quint8 bezschraffieren = 0;           ///< hatching kind 0..6
    quint8 bezarty = 0;                   ///< form: 0 through the points, 1 smoothed, 2+ plain cubic
    qint32 anzahlpunkte = 25;             ///< steps of the polygon made from the curve
    qint32 symbolnr = 1;                  ///< symbol index as for polygons
    qint32 artstrichel = 0;               ///< 0 solid, 1..3 dashed, 4..6 arrows at start/end/both
    rstifttype_ext myschraffstift;        ///< hatching pen
    tschraffstrichelung schraffstrichelung{0, 45, 5.0f, 5.0, 0}; ///< line style of the line hatching
};

/// Style of a table.
struct tucollectabstyledaten {
    qint32 idmy01 = -1, idmy02 = -1, idmy03 = -1, idmy04 = -1; ///< reserved, held at -1
    qint32 zeiligkeit = 2;                                     ///< row height code
    qint32 tiefenorientiert = 6;                               ///< rows placed at their depths (5/6)
    qint32 stellen = 2;                                        ///< decimals of the depth column
    qint32 mittiefen = 5;                                      ///< with a depth column (5/6)
    rcolor_ext rcbez{240, 240, 240};                           ///< colour of the title band
    rcolor_ext rctie{240, 240, 240};                           ///< colour of the depth column
    rcolor_ext rcueb{240, 240, 240};                           ///< colour of the heading band
    rcolor_ext rctab{240, 240, 240};                           ///< colour of the value columns
};

/// Style of a diagram.
struct tucollecdiagrammstyledaten {
    qint32 idmy01 = -1, idmy02 = -1, idmy03 = -1, idmy04 = -1; ///< reserved, held at -1
    qint32 artdesdiagramms = 1;                                ///< diagram form
    qint32 logarithmisch = 0;                                  ///< log axis
    qint32 mitmesswerten = 6;                                  ///< value labels (5/6)
    qint32 rmag = 25;                                          ///< text size (tenths of a mm)
    qint32 booldianame = 5;                                    ///< name shown (5/6)
    qint32 booltiefe = 5;                                      ///< depths shown (5/6)
    double balkenbreite = 0.5;                                 ///< bar width
    rcolor_ext hintergrundfarbe{222, 222, 222};                ///< background colour
    rcolor_ext balkenfarbe{255, 0, 0};                         ///< bar colour
    rstifttype_ext linienstift{0.4f, 255, 0, 0, 0};            ///< line pen
};

// Tables and diagrams --------------------------------------------------------

/// Most columns of a table.
constexpr int kMaxTabellenspalten = 8;
/// Most rows of a table (rows 1..20; row 0 is the scratch row).
constexpr int kMaxTabellenzeilen = 20;
/// Most values of a diagram.
constexpr int kMaxDiagrammwerte = 100;

/// One row of a table: its depth and its cell texts.
struct tucollectabzeile {
    double tiefe = 0;                                ///< depth (first column), drawing units
    std::array<QString, kMaxTabellenspalten> wert{}; ///< text of column c (2..8) at index c - 2
    bool operator==(const tucollectabzeile&) const = default;
};

/// The data of a table object (its drawing and dialogs belong to the table
/// code; the model holds, stores, compares and moves it).
struct tucollectabelle {
    /// The defaults of a new table.
    tucollectabelle();
    tucollectabstyledaten a;           ///< style
    QString myname;                    ///< title
    qint32 anzspalten = 3;             ///< columns in use, depth column included (up to 8)
    qint32 anzzeilen = 3;              ///< rows in use (up to 20)
    double xleg = 1.0, yleg = 0;       ///< left x and y of the line between heading band and rows
    double mybreite = 1;               ///< total width
    double mysumhoehe = 1;             ///< height above yleg (title and heading bands)
    double myhoehe = 1;                ///< height of the heading band
    double rmagueb = 35, rmagtab = 25; ///< text sizes of title and cells (tenths of a mm)
    double mygetzeilenhoehe = 1;       ///< row height when rows are not placed at depths
    tucollectabzeile tmptabzeile;      ///< scratch row used while sorting
    std::array<double, kMaxTabellenspalten> breiten{};          ///< column widths
    std::array<QString, kMaxTabellenspalten> tabuberschrift1{}; ///< heading line 1 of column c at index c - 1
    std::array<QString, kMaxTabellenspalten> tabuberschrift2{}; ///< heading line 2 of column c at index c - 1
    std::array<tucollectabzeile, kMaxTabellenzeilen + 1> tabzeile{}; ///< row 0 the start depth, rows 1..20

    double tabgetxpos() const { return xleg; }
    double tabgetypos() const { return yleg; }
    /// Top edge: yleg + mysumhoehe.
    double tabgetoben() const { return yleg + mysumhoehe; }
    /// Height of the rows.
    double tabgettiefe() const;

    // Drawing, sorting and dialogs (cad/tabellecad.cpp).
    void setxpos(double nx) { xleg = nx; }
    void setypos(double ny) { yleg = ny; }
    /// Draws the table and works out its sizes (breiten, mybreite, ...).
    void paint();
    /// Sorts rows 1..anzzeilen by depth, ascending; row 0 stays.
    void sortieren();
    /// A depth with the decimals of the depth column.
    QString tabzahltext(double x) const;
    /// Outline moved by (drx, dry), and at its place.
    void tabverschieberahmen(double drx, double dry) const;
    void tabrahmen() const { tabverschieberahmen(0, 0); }
    /// Widens the box (x1, y1)-(x2, y2) to hold the table.
    void tabumrisserweitern(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const;
    /// The property dialog (see cad/tabellecad.h); always true.
    bool myedit(bool neu, const QString& koordtextx, const QString& koordtexty, bool& loeschen,
                bool& alsstandard, bool& getstandard, qint32& hinvor, qint32 myebene, qint32 x_als_datum);
    /// The base-data dialog.
    void grunddatendialog(const QString& koordtextx, const QString& koordtexty, qint32 x_als_datum);
    /// The heading dialog.
    void ueberschriftendialog();
    /// The values form on this table; true when it closed with OK.
    bool wertedialogzeigen();
};

/// The data of a diagram object.
struct tucollecmesswert {
    /// The defaults of a new diagram.
    tucollecmesswert();
    tucollecdiagrammstyledaten a; ///< style
    QString myname;               ///< name
    QString ymessname;            ///< name of the y axis (x-y diagrams)
    QString xmessname;            ///< name of the value axis or x axis
    double min_xmesswert = 0, min_xlogmesswert = 0.01, max_xmesswert = 20,
           d_xmesswert = 5; ///< value or x axis
    double min_ymesswert = 0, min_ylogmesswert = 0.01, max_ymesswert = 20, d_ymesswert = 5; ///< y axis
    double links = 0, oben = 0;                  ///< left and top edge of the frame
    double breite = 10, tiefe = 10;              ///< width and height of the frame
    double dtiefe = 2;                           ///< depth tick step
    qint32 anzwerte = 0;                         ///< values in use 0..100
    std::array<double, kMaxDiagrammwerte + 1> mwy{}; ///< depth or y of value i at index i (1-based)
    std::array<double, kMaxDiagrammwerte + 1> mwx{}; ///< value or x of value i at index i (1-based)
    double aregre = 0, bregre = 0, korrel = 0;   ///< regression: intercept, slope, correlation r
    double xquer = 0, yquer = 0;                 ///< means used by the regression
    qint32 nregre = 0;                           ///< points that entered the regression (those with y > 0)

    double getxpos() const { return links; }
    double getypos() const { return oben; }
    double getbreite() const { return breite; }
    double gettiefe() const { return tiefe; }
    /// The least-squares line through the pairs with y > 0, with Pearson's r;
    /// false when there is none (fewer than 3 values, fewer than 2 with
    /// y > 0, or no spread in x or y among them).
    bool regressionberechnen();

    // Drawing (cad/diagrammzeichnen.cpp) and dialogs (cad/diagramm.cpp).
    void setxpos(double nx) { links = nx; }
    void setypos(double ny) { oben = ny; }
    /// Draws the diagram; zero extents become 0.01 (and stay so).
    void paint();
    /// Depth diagram (forms 1 and 2) and x-y diagram (forms 3 and 4).
    void zeichnetiefendiagramm();
    void zeichnexydiagramm();
    /// Outline moved by (drx, dry), and at its place.
    void verschieberahmen(double drx, double dry) const;
    void rahmen() const { verschieberahmen(0, 0); }
    /// Widens the box (x1, y1)-(x2, y2) to hold the frame.
    void umrisserweitern(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const;
    /// The property dialog (see cad/diagramm.h); always true.
    bool myedit(bool neu, const QString& koordtextx, const QString& koordtexty, bool& loeschen,
                bool& alsstandard, bool& getstandard, qint32& hinvor, qint32 myebene, qint32 x_als_datum);
    /// The dimensions dialog.
    void abmessungendialog(const QString& koordtextx, const QString& koordtexty, qint32 x_als_datum);
    /// The values dialog.
    void wertedialog();
    /// Sorts the pairs by mwy, ascending (mwx moves with its mwy).
    void wertesortieren();
};

// The object -----------------------------------------------------------------

/// One drawing object.
class tobjekt_mincad
{
  public:
    /// Kind 0 on the current drawing layer, not deleted, not selected.
    tobjekt_mincad();
    ~tobjekt_mincad();
    tobjekt_mincad(const tobjekt_mincad&) = delete;
    tobjekt_mincad& operator=(const tobjekt_mincad&) = delete;

    tcollecart art = tcollecart::cl_nichts_;    ///< kind
    qint32 ebene = 1;                           ///< layer 1..20
    qint32 redonr = 0;                          ///< mask of the redo steps that refer to this object
    qint32 undonr = 0;                          ///< mask of the undo steps that refer to this object
    bool geloescht = false;                     ///< deleted (kept for undo)
    quint8 janein = 0;                          ///< selection mark (1 selected)
    std::unique_ptr<tlinie_mincad> linie;       ///< data of kind 1
    std::unique_ptr<ttexte_mincad> texte;       ///< data of kind 2
    std::unique_ptr<tbittmap> bittmapp;         ///< picture of kind 3
    std::unique_ptr<tpolygon_mincad> polyg;     ///< data of kind 4
    std::unique_ptr<tbezier_mincad> bezier;     ///< data of kind 5
    std::unique_ptr<tucollectabelle> tabelle;   ///< table of kind 7
    std::unique_ptr<tucollecmesswert> diagramm; ///< diagram of kind 8

    /// Sets the kind and makes its record with the defaults.
    void setzeart(tcollecart neueart);

    // Kind tests (false for a deleted object).
    bool istlinie() const;
    bool isttext() const;
    bool istbitmap() const;
    bool istpolygon() const;
    bool istbezier() const;
    bool isttabelle() const;
    bool istdiagramm() const;
    bool istrichtigelinie() const;
    bool istrechteck() const;
    bool istkreis() const;
    bool istgefuelltesobjekt() const;

    // Defining coordinates (-1e20 for kinds without them).
    double getx1() const;
    double gety1() const;
    double getx2() const;
    double gety2() const;
    void putx1(double v);
    void puty1(double v);
    void putx2(double v);
    void puty2(double v);

    /// Pen and colour of lines, polygons and Bezier curves (what 3) or the
    /// colour of texts (what 2); false for other kinds.
    bool getstift_farbe(qint32& what, float& npenw, rcolor_ext& nrc) const;
    /// Bit 1 of what sets the width, bit 2 the colour.
    void aenderestift_farbe(qint32 what, float npenw, rcolor_ext nrc);
    /// Slope of a line-kind object or picture (a zero denominator counts as 0.01).
    double getneigunglinie() const;
    /// Moves the object by (dx, dy).
    void add_dx_dy(double dx, double dy);
    /// Moves vertex inr to (nx, ny) with the slope and axis locks of the editor.
    void setze_x_y_1pkt(qint32 inr, double nx, double ny, double neigveraend);

    // Text form (cad/textform.cpp).
    /// Writes the object's block; deleted objects and kinds 0 and 6 write nothing.
    void mywrite(TextFileWriter& f) const;
    /// Reads the block of an object whose kind is set, from the count line on.
    /// False when the block is malformed or beyond the model's limits (the
    /// reader holds the reason), or when a picture does not load (art then 0).
    bool myread(TextFileReader& f);

    // Hit tests, extents, snapping, zoom and rotation (cad/treffer.cpp).
    bool finden(double xmm1, double ymm1, double mx, double my, double xmb_xma, double ymb_yma,
                qint32 mybits);
    bool rechteckliniefinden(qint32& inr, double xmm1, double ymm1, double xmb_xma, double ymb_yma,
                             qint32 mybits) const;
    bool kreisliniefinden(qint32& inr, double xmm1, double ymm1, double mx, double my, double xmb_xma,
                          double ymb_yma, qint32 mybits) const;
    bool polyliniefinden(qint32& inr, double xmm1, double ymm1, double xmb_xma, double ymb_yma,
                         qint32 mybits) const;
    bool punktfinden(qint32& inr, double x, double y, double dx, double dy, qint32 mybits) const;
    void getxyknot(qint32 inr, double& xsel, double& ysel) const;
    bool linienendenfinden(double& xneu, double& yneu, double& abstd, double x, double y, double mx,
                           double my, qint32 mybits) const;
    bool istdrin(double x1old, double y1old, double x2old, double y2old, qint32 mybits) const;
    bool getumriss(double& xsel1, double& ysel1, double& xsel2, double& ysel2, double mx, double my);
    void minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax, double abshoehe) const;
    void myzoomx(double zoomx, double zoomfaktor, double xmove);
    void myzoomy(double zoomy, double zoomfaktor, double ymove);
    void myzoomchar(double zoomfaktor, qint32 x_oder_y);
    void drehen(double cosn, double sinn, double xm, double ym, double drehwinkel);

    /// On the drawing capture: writes the object's capture form into the
    /// capture file (cad/zeichnungsdateierfassung.cpp). False for pictures,
    /// which are drawn (and so write themselves).
    bool erfassungschreiben();

    // Drawing (cad/zeichnen.cpp).
    /// Full drawing; mode 3 draws in erase mode.
    void zeichne(double mx, double my, qint32 mode);
    /// Outline shifted by (rx, ry) in the current pen.
    void zeichnenurlinien(double mx, double my, double rx, double ry);
    /// Outline or bare text without fill, hatching or decoration.
    void zeichneohnealles(double mx, double my, qint32 mode);
    /// Selection handles (screen only).
    void paintgriffe();
    /// Rubber band around vertex inr.
    void paintknotmove(qint32 inr);

    // Line symbols of plain lines, d the symbol unit.
    void zeichnegelaendelinie(double d);
    void zeichneboeschungslinie(double d);
    void zeichneschraffurlinie(double d);
    void zeichnegraslinie(double d);
    void zeichnehoehensymbol(double d);
    void zeichnegwsymbol(double d);

  private:
    /// Common filter of the hit and snap tests.
    bool nimmtteil(qint32 mybits) const;
    /// The line with its line-kind decoration.
    void zeichnelinienart(double mx, double my);
    /// Sets the kernel's character set, direction and size of the text (a
    /// missing font slot falls back to 0, in the object too).
    void textvorbereiten();
    /// The text's box corners as drawn.
    void textrahmen(std::array<double, 8>& ecken);
};

// Free routines --------------------------------------------------------------

qint32 getlinienart(qint32 bits);
void setlinienart(qint32& bits, qint32 art);
/// Clears the line kind and the dimension line's arrow and tick flags (the
/// setters only ever set bits).
void loeschelinienart(qint32& bits);
bool istmasslinie(qint32 bits);
bool istpfeillinie(qint32 bits);
bool istgelaendelinie(qint32 bits);
bool istboeschungslinie(qint32 bits);
bool istsymbollinie(qint32 bits);
qint32 getmitmasspfeilen(qint32 bits);
void setmitmasspfeilen(qint32& bits, qint32 v);
qint32 getmitmassstrichen(qint32 bits);
void setmitmassstrichen(qint32& bits, qint32 v);
qint32 gettextausrichtung(qint32 bits);
void settextausrichtung(qint32& bits, qint32 a);
qint32 gettextmitkasten(qint32 bits);
void settextmitkasten(qint32& bits, qint32 v);
qint32 gettexthintergrundloeschen(qint32 bits);
void settexthintergrundloeschen(qint32& bits, qint32 v);

/// Whether layer n (1..20) belongs to the set mask.
bool istebeneinbits(qint32 mask, qint32 n);
/// " #n" style layer suffix of dialog titles (empty in version 1).
QString getebenennrtext(qint32 n);
/// "|"-ended layer entries of the property dialogs' combo box.
QString getebenenauswahl();
qint32 getebenencombohoehe();
qint32 getebenencombobreite();
/// The editor's Shift test (the left Shift key from version 2 on).
bool mincadshiftgedrueckt();
/// X key held: only x moves (versions 2 and 3).
bool nurhorizontalbewegen();
/// Y key held: only y moves (versions 2 and 3).
bool nurvertikalbewegen();

/// Record initialisers.
void initlinie(tlinie_mincad& l);
void inittext(ttexte_mincad& t);
void initpolygon(tpolygon_mincad& p);
void initbezier(tbezier_mincad& b);
void inittabstyle(tucollectabstyledaten& a);
void initdiagrammstyle(tucollecdiagrammstyledaten& a);

// Unit state -------------------------------------------------------------------

extern qint32 zeichenebene;                                ///< layer given to new objects
extern qint32 auswahlebene;                                ///< selection layer (0: all)
extern qint32 mincadversion;                               ///< 1 no layers, 2 numbered layers, 3 named layers
extern qint32 grafikdateiensuchen;                         ///< look for missing picture files elsewhere (5/6)
extern qint32 baugruberechts;                              ///< mirrored orientation flag of rotations
extern std::array<qint32, kMincadEbenen + 1> ebenenbits;   ///< mask of each layer (index 1..20)
extern std::array<QString, kMincadEbenen + 1> ebenennamen; ///< names of the layers (index 1..20)
extern QString letztesgrafikverzeichnis;                   ///< folder last chosen for a missing picture
