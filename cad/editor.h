#pragma once
// The drawing editor: one drawing (object list, undo and redo lists) with
// its mapping onto the sheet, its tool, its templates for new objects, its
// files and its floating tool window.
//
// Sections: tools and constants - the editor class (life cycle, mapping,
// painting, drawing blocks and files, tool-window commands, input) - the
// editor globals.
//
// The program keeps two editors for its whole run: the sheet's free drawing
// (`mincad`) and the title block (`tkopcad`, cad/kopfeditor.h). At most one
// is active (`aktivermincad`); the active one shows its tool window and is
// the client window's input mode, so mouse and keys reach it first.
#include "base/eingabemodus.h"
#include "cad/objektliste.h"
#include "cad/textform.h"
#include "cad/undoliste.h"
#include "platform/application.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TextFileReader;
class TextFileWriter;
class tbittmap;
class Werkzeugfenster;

/// The editor's tool (values as the tool-window commands set them).
enum class MCtartcad : quint8 {
    MCnichts_ = 0,     ///< no tool
    MCsololinie_ = 1,  ///< line
    MCxlinie_ = 2,     ///< horizontal line
    MCylinie_ = 3,     ///< vertical line
    MCrechteck_ = 4,   ///< rectangle
    MCtext_ = 5,       ///< text
    MCbitmap_ = 6,     ///< picture
    MCkreis_ = 7,      ///< circle
    MCpolyline_ = 8,   ///< polyline, polygon or Bezier curve
    MCbewegen_ = 9,    ///< select and move
    MCknotmove_ = 10,  ///< vertex drag
    MCtabelle_ = 11,   ///< table
    MCdiagramm_ = 12,  ///< diagram
    MCspezial_ = 13,   ///< special symbol
    MCTrimmen_ = 14,   ///< trim
    MCKnacken_ = 15,   ///< break
};

/// Number of buttons of the tool window (commands 101..145).
constexpr int kMincadKnoepfe = 45;
/// Most columns the tool window's settings take (their edit holds two
/// places); more columns than buttons give a single column.
constexpr int kMincadMaxSpalten = 99;
/// Command id of the first tool-window button.
constexpr int kMincadErsterBefehl = 101;
/// Object count of an open-ended drawing block (ended by kind 0).
constexpr qint32 kMincadOffeneListe = -9876;
/// Number of pens of an editor.
constexpr int kMincadStifte = 3;
/// Most copies the duplicate command makes.
constexpr qint32 kMaxVervielfaeltigungen = 1000;
/// Reserved values of the document's extra block.
constexpr int kMincadReserve = 49;
/// Most objects one drawing holds; the add interface refuses more.
constexpr qint32 kMincadMaxObjekte = 1000000;

/// The identification lines of the five drawing-block versions.
inline const QString kMincadKennung5 = QStringLiteral("MINCAD0005");

/// The DXF import into an editor, set at start-up once the import exists:
/// its settings dialog (false when cancelled), its open dialog (false when
/// cancelled, else the chosen file in `datei`; it starts with the file
/// chosen last in either editor), and the reading of the chosen file into
/// the editor's drawing with the report (true when something was imported).
using Mincaddxfeinstellen = std::function<bool()>;
extern Mincaddxfeinstellen mincaddxfeinstellen;
using Mincaddxfdateiwaehlen = std::function<bool(QString& datei)>;
extern Mincaddxfdateiwaehlen mincaddxfdateiwaehlen;
using Mincaddxfladen = std::function<bool(class tmincad& editor, const QString& datei)>;
extern Mincaddxfladen mincaddxfladen;

/// A sheet editor. Virtual operations are those the title-block editor
/// replaces.
class tmincad : public Eingabemodus
{
  public:
    /// `pname` is the program name (the title; a leading "####" marks the
    /// title-block editor and is removed), `nspalten` the tool window's
    /// columns.
    tmincad(const QString& pname, int nspalten);
    ~tmincad() override;
    tmincad(const tmincad&) = delete;
    tmincad& operator=(const tmincad&) = delete;

    // Identity, lists and files ------------------------------------------------
    std::array<QString, 6> kennung;   ///< identification lines of versions 1..5 (index 1..5)
    QString titel;                    ///< the editor's title (the program name)
    TObjektliste CObjektliste;        ///< the drawing's objects
    TUndoliste CUndoliste{true};      ///< undo steps
    TUndoliste CRedoliste{false};     ///< redo steps
    QString datname, datpfad;         ///< last drawing file and its dialog pattern
    QString stdname, stdpfad;         ///< standard-values file and its pattern
    QString einstname, einstpfad;     ///< settings file and its pattern
    qint32 spalten = 3;               ///< columns of the tool window's button grid
    qint32 my_anzikons = kMincadKnoepfe; ///< buttons shown (42, 43 or 45)
    std::unique_ptr<tbittmap> cladebittmap; ///< picture of old drawing blocks
    bool fbinaktiv = false;           ///< the editor is active
    bool binindxfdia = false;         ///< a DXF import runs: painting is suppressed
    bool objektesave = true;          ///< the drawing is saved
    bool kommeausladen = false;       ///< a drawing file is being read by laden
    bool es_ist_was_selektiert = false; ///< objects are selected

    // Mapping ----------------------------------------------------------------
    double xma = 0, yma = 0, xmb = 1, ymb = 1; ///< drawing frame corners (drawing units)
    double xpa = 0, ypa = 0, xpb = 1, ypb = 1; ///< the same on the sheet (plot units)
    double xpp1 = 0, ypp1 = 0, xpp2 = 1, ypp2 = 1; ///< plot corners in device units of the standard magnification
    double fakx = 1, faky = 1;                 ///< drawing units per device unit
    double mx_mx = 1, my_my = 1;               ///< drawing units per sheet unit
    double verhaelt = 1.0;                     ///< ratio passed by the sheet
    double pel_pel = 1.0;                      ///< pixel size passed by the sheet
    double breiteinmm = 0, hoeheinmm = 0;      ///< sheet width and height (mm)
    qint32 welchegraph = 0, windschrift = 6;   ///< kind of graphic and text-size mode of the sheet
    bool mybaugrube_rechts = false;            ///< mirrored orientation
    QString plotnamen;                         ///< name of the plot the drawing belongs to

    // Tool and selection -----------------------------------------------------------
    MCtartcad artcad = MCtartcad::MCnichts_; ///< current tool
    bool lbuttonunten = false, rbuttonunten = false; ///< mouse buttons held
    bool fpolyline = false;                  ///< a polyline is pending
    qint32 AktBeziernr = -1;                 ///< Bezier point being entered, -1 none
    qint32 farbpolynr = -1;                  ///< polygon being collected, -1 none
    bool binpolygongeschlossen = false;      ///< the polygon being collected is closed
    qint32 bininsenkrechte = 0;              ///< a perpendicular is being placed
    qint32 KNobjektnr = 0, KNknotnr = 0;     ///< object and vertex of the vertex tool
    qint32 MoveSelKn = -1, MoveSelKn_Move = -1; ///< handle being dragged
    qint32 binintrimmenknacken = 0;          ///< 1 trim, 2 break
    qint32 beitrimmendialogzeigen = 5;       ///< trim dialog shown (5/6)
    qint32 welchespezialfunktion = 1;        ///< special symbol chosen
    double xsel1 = 0, ysel1 = 0, xsel2 = 0, ysel2 = 0; ///< selection frame (drawing units)

    // Templates and pens -------------------------------------------------------------
    tlinie_mincad linie_mincad;     ///< template of lines
    ttexte_mincad texte_mincad;     ///< template of texts
    tpolygon_mincad polygon_mincad; ///< template of polygons
    tbezier_mincad bezier_mincad;   ///< template of Bezier curves
    qint32 aktstift = 1;            ///< current pen 1..3
    std::array<rstifttype_ext, kMincadStifte + 1> stifte{}; ///< the pens (index 1..3)
    std::array<float, kMincadStifte + 1> aktrmag{};          ///< symbol size per pen
    std::array<float, kMincadStifte + 1> aktstrichellaenge{}; ///< dash length per pen
    std::array<qint32, kMincadStifte + 1> aktmybits1{};       ///< line-kind bits per pen
    std::array<qint32, kMincadStifte + 1> aktartstrichel{};   ///< dash kind per pen

    // Layers -----------------------------------------------------------------------
    qint32 aktu_zeichenebene = 1;     ///< drawing layer
    qint32 aktu_auswahlebene = 0;     ///< selection layer (0 all)
    qint32 aktu_ladeneebene = 1;      ///< layer chosen for loading a file into
    qint32 mincad_ebenen_darstellen_bits = 0; ///< shown layers (bit n-1 for layer n)
    qint32 mincad_zuzerst_zuletzt_bits = 0;   ///< shown layers painted after the main graphic
    qint32 ebenenbezeichnungladen = 6;   ///< load layer names with a file (5/6)
    qint32 datenaufzeichenebeneladen = 5; ///< load a file onto the drawing layer (5/6)

    // Settings ---------------------------------------------------------------------
    qint32 mitzusatzkoordangabe = 3;   ///< bits of the coordinate read-out
    qint32 anzkoordstellen = 2;        ///< decimals of coordinates
    qint32 anzwinkstellen = 1;         ///< decimals of angles
    qint32 einfuegenundverschieben = 6; ///< paste offset (5/6)
    qint32 bildimmerneuaufbauen = 5;   ///< repaint after every change (5/6)
    qint32 ohneshifttaste = 5;         ///< drawing starts without Shift (5/6)
    bool einfangen = false;            ///< capture line ends
    bool ebenengekoppelt = false;      ///< drawing and selection layer move together
    QString koordtextx = QStringLiteral("[m]"), koordtexty = QStringLiteral("[m]"); ///< unit texts

    // Pressed states of the tool window's buttons --------------------------------
    qint32 werkzeugknopf = 10;  ///< button of the current tool
    qint32 stiftknopf = 34;     ///< button of the current pen

    // Mouse state (the mouse handlers, cad/maus.cpp) ---------------------------------
    qint32 xmaus1 = 0, ymaus1 = 0;             ///< window pixel of the rubber band's fixed point
    qint32 xmaus2 = 0, ymaus2 = 0;             ///< window pixel of the rubber band's moving point
    double xmaus1double = 0, ymaus1double = 0; ///< the fixed point in drawing units
    double xmaus2double = 0, ymaus2double = 0; ///< the moving point in drawing units
    std::array<qint32, 10> bezwi4{};           ///< pixels of the curve points: x of 1..5, then y of 1..5
    /// 1-based list number of the object under a right drag or a dialog (0 none).
    qint32 aktlinie = 0, akttext = 0, aktbitmap = 0, aktpolygon = 0, aktbezier = 0, akttabelle = 0,
           aktdiagramm = 0;
    double xaktlinie1 = 0, yaktlinie1 = 0, xaktlinie2 = 0, yaktlinie2 = 0; ///< press offsets to a dragged line's ends
    double xakttext = 0, yakttext = 0;         ///< press offset to a dragged text or picture corner
    double x1old = 0, y1old = 0, x2old = 0, y2old = 0; ///< dragged object at the press; selection window
    bool linieanfendx = false, linieanfendy = false; ///< the press was nearer the line's start (x, y)
    bool verschieben = false;                  ///< a right drag moves (false: a picture's size follows)
    bool bildneuzeichnen = false;              ///< a picture was dragged: the right release repaints
    bool horizontalverschieben = false, vertikalverschieben = false; ///< X/Y lock of a move drag

    // Selection drags (cad/auswahl.cpp) ------------------------------------------------
    double neigungderlinie = 0;                ///< slope of the object at the start of a vertex drag
    double MoveSelKnX = 0, MoveSelKnY = 0;     ///< fixed point of a scaling drag, centre of a rotation
    double MoveSelZoomFaktorX = 1, MoveSelZoomFaktorY = 1; ///< factors (angles) of the last drag step
    double Seldxundo = 0, Seldyundo = 0;       ///< frame extent when the handle was grabbed
    bool shifttastewargedrueckt = false;       ///< Shift held when the handle was grabbed
    double xbeweg = 0, ybeweg = 0, xbewegpos1 = 0, ybewegpos1 = 0; ///< last and first point of a move drag
    bool vorschaugezeigt = false;  ///< the outlines of the dragged objects are on the window
    bool fensterbandgezeigt = false; ///< the dotted window band is on the window
    qint32 fensterbandx = 0, fensterbandy = 0; ///< window pixel of the band's moving corner
    bool hilfsliniegezeigt = false; ///< the rotation's guide line is on the window
    bool drehungumgewandelt = false; ///< the rotation drag turned rectangles into polygons (undo step recorded)
    bool bewegschritt = false;      ///< the press of a move recorded its undo step

    // Perpendicular and trimming (cad/trimmen.cpp) -------------------------------------------
    double hilfsenkx1 = 0, hilfsenky1 = 0, hilfsenkx2 = 0, hilfsenky2 = 0; ///< reference of a perpendicular
    double laengesenkrechte = 1.0, winkelsenkrechte = 90.0; ///< length and angle (degrees) of a perpendicular
    qint32 wosenkrechteansetzen = 4, btrimmeninnenaussen = 6, bwaswieknacken = 3;
    qint32 alleimtrimfensterloeschen = 6;

    // Input settings (kept with the editor's settings) -------------------------------
    qint32 xyfang = 9;                  ///< capture distance in window pixels
    qint32 mitraster = 6;               ///< 5: points are rounded to the grid
    double xraster = 2.0, yraster = 2.0; ///< grid spacing (drawing units)
    qint32 x_als_datum = 6;             ///< 5: x values are shown as dates
    QString standardbitmapverzeichnis;  ///< folder offered for the next picture
    qint32 aktrechtecktuep = 1, aktkreistuep = 3; ///< shape of new rectangles (1/2) and circles (3/4)
    float aktgross = 3.0f, aktwink = 0.0f;        ///< size and angle of new texts
    qint32 aktlmytbis1 = 0, aktchsetnr = 1;       ///< text bits and character set of new texts
    tucollectabstyledaten tabstyledaten{};         ///< style of new tables
    tucollecdiagrammstyledaten diastyledaten{};    ///< style of new diagrams

    // Fields of the edit commands, clipboard and keys (cad/bearbeiten.cpp) -------------
    double drehwinkel = 45.0;          ///< last angle of the rotate command (degrees)
    qint32 anzverv = 1;                ///< copies of the duplicate command (1..kMaxVervielfaeltigungen)
    double dxverv = 1.0, dyverv = 1.0; ///< shift between consecutive copies (drawing units)

    // Fields of the layers, pens, grid and settings dialogs (cad/ebenen.cpp, cad/stifte.cpp)
    std::array<qint32, kMincadEbenen + 1> anzobjekteproebene{}; ///< objects per layer (index 1..20), counted on demand
    std::array<qint32, kMincadEbenen + 1> aktu_loeschebenen{};  ///< check marks of the delete dialog (5/6, index 1..20)
    qint32 aktu_reduzebene = 2;        ///< last target of "reduzieren"
    qint32 aktu_reihenfolgeebene = 1;  ///< layer last chosen in the reorder dialog
    qint32 combo_reihenfolgeebene = 1; ///< action last chosen in the reorder dialog
    /// Kind check boxes of "Objekte selektieren" (5/6).
    qint32 seleklinie = 6, selektext = 6, selekpolygon = 6, selekbezier = 6, selekbitmap = 6, selektabelle = 6,
           selekdiagramm = 6;
    qint32 sel_auswahlebene = 0;       ///< layer of "Objekte selektieren" (0 all)
    QString kennungebenen = QStringLiteral("Ebenenbezeichnung V01"); ///< first line of the layer-names file
    QString dateiebenebezei;           ///< the layer-names file last chosen
    bool arbeitefuerVRDmincad = false; ///< the editor serves an external host window
    double dxschriftgroesse = 0, dyschriftgroesse = 0; ///< drawing width and height before a change of coordinates
    qint32 MiniCADSchriftgroessenanpassen = 5; ///< adapt text sizes to new coordinates (5/6)
    qint32 neuebildkoordinatenabfragen = 5;    ///< ask before adapting them (5/6)
    bool war_in_domausrad = false;     ///< a wheel zoom has adapted the text sizes already
    bool buchstabenzoomen = true;      ///< pasted text sizes follow the frame height

    // Fields of the text tool and the view commands (cad/textwerkzeug.cpp, cad/ansicht.cpp)
    ttexte_mincad tmptexte_mincad; ///< the edited text as it was when its dialog opened (restored on cancel)
    double zoomfaktor = 1.0;       ///< factor of the scaling command
    double zoomx = 0, zoomy = 0;   ///< fixed point of the scaling command
    double xmove = 0, ymove = 0;   ///< shift applied after scaling
    qint32 x_oder_y = 3;           ///< coordinates scaled: bit 1 x, bit 2 y
    qint32 zoomchar = 5;           ///< text sizes scaled too (5/6)
    qint32 zoomobjektmitte = 5;    ///< 5: about the objects' centre; 6: about (zoomx, zoomy)

    // Fields of the special symbols and the settings box (cad/spezial.cpp) -------------
    // (kept while the editor exists; no file stores them)
    double nordpfeilverhaeltnis = 0.33;   ///< half width of the arrow base per arrow length
    double nordpfeileinbuchtung = 0.2;    ///< notch on the shaft as a fraction of the length (-1..1)
    float norpfeilpenwidth = 0.2f;        ///< outline width of the arrow polygons (mm)
    qint32 nordpfeilmitN = 5;             ///< add the letter "N" (5/6)
    double nordpfeilschriftgroesse = 15.0; ///< height of the letter (mm)
    rcolor_ext nordpfeilfarbe1{0, 0, 0};  ///< fill colour of the arrow's first half
    rcolor_ext nordpfeilfarbe2{255, 255, 255}; ///< fill colour of the arrow's second half
    double messlattenbreite = 0.2;        ///< width of the rod band (drawing units)
    double messlattenlaenge = 1.0;        ///< length of one rod section (drawing units, at least 0.2)
    qint32 messlattenbeschriften = 5;     ///< label the section boundaries (5/6)
    double messlattenschriftgroesse = 2.0; ///< label height (mm)
    double messlattenoffset = 0.0;        ///< value added to every label
    rcolor_ext messlattenfarbe1{0, 0, 0}; ///< fill colour of the odd sections
    rcolor_ext messlattenfarbe2{255, 255, 255}; ///< fill colour of the even sections
    qint32 artmesslatte = 3;              ///< rod type: 1 any direction, 2 horizontal, 3 vertical
    qint32 messlatteoriginalhoehe = 5;    ///< vertical rod on whole sections, labelled with heights (5/6)
    double fundamenthoehe = 0.8;          ///< height of the footing and the wall stub (drawing units)
    double fundamentwandbreite = 0.2;     ///< width of the wall stub per footing width
    float fundamentpenwidth = 0.2f;       ///< outline width of the foundation (mm)
    qint32 fundamentschraffieren = 5;     ///< hatch the foundation (5/6)
    rcolor_ext fundamentfarbe{192, 192, 192}; ///< fill colour of the foundation

    // Life cycle -------------------------------------------------------------------
    void setversion2(bool nsetzen, int mynrstatusbar, bool zuerstzuletzt, bool ebenendarstellen);
    void setversion3(bool nsetzen, int mynrstatusbar, bool zuerstzuletzt, bool ebenendarstellen);
    bool getaktiv() const { return fbinaktiv; }
    bool aktiv() const { return fbinaktiv; }
    void setaktiv(bool b) { fbinaktiv = b; }
    /// Makes this editor the active one (another active one is hidden first).
    virtual void show(int sc);
    /// Ends the editor's activity and removes its tool window.
    void hide();
    /// Removes the tool window; the editor becomes inactive.
    void destroyfenster();
    /// Makes the tool window.
    virtual void createikons(int sc);
    /// The caption of the tool window.
    virtual QString fenstertitel() const { return QStringLiteral("CAD"); }
    /// The tool window (null while it does not exist).
    Werkzeugfenster* werkzeugfenster() const { return fenster.get(); }

    void setzeartcad(MCtartcad nartcad);
    /// Context number of the tool.
    qint32 getartcad() const;
    /// Name of the tool for the status bar (empty while inactive).
    QString objektname() const;
    /// Ends pending input before a command from outside the editor.
    void setzeundo(bool boll);
    /// Empties the drawing and both undo lists; the drawing is saved and
    /// the tool window's buttons follow.
    void nullsetzen();
    /// Empties both undo lists and drops the objects' undo information; the
    /// undo and redo buttons follow.
    void undoredoclearen();
    bool gesichert();
    bool keineobjekte() const { return CObjektliste.count() == 0; }
    bool keinelinienobjekte() const { return CObjektliste.getlinecount() == 0; }

    QString getkoordtext() const { return koordtextx; }
    QString getkoordtextx() const { return koordtextx; }
    QString getkoordtexty() const { return koordtexty; }
    QString getkoordtextsum() const;
    void settkoordtext(const QString& nsx, const QString& nsy);
    virtual QString getstd_extension() const { return QStringLiteral("vrd_mcd_std"); }
    virtual QString geteinst_extension() const { return QStringLiteral("vrd_mcd_ini"); }
    /// The load dialog names layers by number and offers no layer names
    /// (the title block's own form of it).
    virtual bool ladendialognachnummern() const { return false; }

    // Mapping and painting ---------------------------------------------------------
    /// The sheet's mapping of the drawing, on every paint.
    void initgrundwerte(const QString& plotname, int welchegraphik, double xm1, double ym1, double xm2,
                        double ym2, double xp1, double yp1, double xp2, double yp2, double verhaeltnis,
                        double pel, double blattbreite, double blatthoehe, int windschr,
                        bool nmybaugrube_rechts);
    /// Prepares the kernel for drawing the editor's objects.
    virtual void initghost(bool fuertext);
    /// Every object on a shown layer, then the selection frame.
    virtual void paint(int mode);
    /// The objects painted before (flag true) or after the main graphic.
    virtual void paintzuerstzuletzt(bool flag);
    void paint_zuerst() { paintzuerstzuletzt(true); }
    void paint_zuletzt() { paintzuerstzuletzt(false); }
    /// Layer-wise painting before and after the main graphic.
    bool getmitmincadzuerstzuletzt() const;
    /// false: every layer shown and painted after the main graphic.
    void setmitmincadzuerstzuletzt(bool mymincadzuerst);
    /// Outline preview of every object shifted by (rx, ry).
    void nurlinienzeichnen(double rx, double ry);
    /// Moves every object by (rx, ry); no undo step.
    void verschiebeobjekte(double rx, double ry);
    /// Computes the selection frame of the selected objects.
    void getpaint_sel_umriss();
    /// Draws the handles of the selection frame.
    void paint_sel_umriss(bool fuerpaint, int mode);

    // Drawing blocks and files -------------------------------------------------------
    /// Writes the drawing block. The live drawing is not changed: objects
    /// without data are left out of the file only.
    virtual void save(TextFileWriter& f, bool nurzeichenebene);
    /// The block of the drawing layer alone.
    void aktebenesave(TextFileWriter& f);
    /// Reads a drawing block; false (and the reason in `meldung`) when the
    /// block is not a drawing block or is damaged.
    virtual bool load(TextFileReader& f, bool hinzu, bool mitbild, bool aufzeichenebene, bool ersetzeebene,
                      bool ebenennamenladen, bool ebenennamenbeihinzu);
    /// The document's extra block (layer masks and reserved values).
    void savenochwas(TextFileWriter& f, bool zuerst, bool ohnesetzen);
    void loadnochwas(TextFileReader& f, bool ueberspringen);
    void savestandardwerte(TextFileWriter& f);
    void loadstandardwerte(TextFileReader& f, bool uebernehmen);
    /// After a save the user asked for: the drawing is saved and its undo
    /// history ends.
    void alsgesichertmarkieren();
    /// The tool window's load command.
    virtual bool laden(bool hinzu, bool fuerebene);
    /// The tool window's save command.
    virtual void sichern();
    /// The DXF import command.
    void dxfladen();
    bool standardwerteladen(bool leise);
    bool standardwertesichern();
    bool einstellungenladen(bool leise);
    bool einstellungensichern();
    /// The message of the last failed load (the box shows it).
    QString meldung;

    // Tool window ------------------------------------------------------------------
    /// A tool-window command 101..145 (the buttons' ids).
    void werkzeugbefehl(int id);

    // Operations shared by the editor's parts -------------------------------------
    // Each part owns its group; the mouse handlers and the tool-window commands
    // call across them.

    // Mouse input (cad/maus.cpp)
    /// Drawing point of a window pixel at the current view.
    double pixelzurealx(int px) const;
    double pixelzurealy(int py) const;
    /// Finds the line end or vertex nearest to (x, y) over all objects; true
    /// when one is nearer than `abstd` (which it then receives).
    virtual bool linienendenfinden(double& xneu, double& yneu, double& abstd, double x, double y);
    /// Creates the object of the released rubber band (or the window selection).
    void objekterzeugen();
    /// Opens the dialog of object `nr` (1-based); `doppelklick` tells the caller.
    void objektbearbeiten(qint32 nr, bool doppelklick);
    /// Draws the circle centred at (x1, y1) through (x2, y2) in window pixels.
    void zeichnekreis(int x1, int y1, int x2, int y2);
    /// Foot of the perpendicular from (x, y) onto the line through (x1, y1)-(x2, y2);
    /// with `winkel` other than 90 the foot moves along the line so that the
    /// line from it to (x, y) meets it at that angle (degrees). False (the
    /// foot is the point itself) for a line of length 0.
    static bool lotfusspunkt(double x1, double y1, double x2, double y2, double x, double y, double& xf,
                             double& yf, double winkel = 90.0);
    /// The coordinate read-out in the status bar for the mouse pixel.
    void showkoord(int px, int py);
    /// Window pixel of a drawing point at the current view.
    qint32 realzupixx(double x) const;
    qint32 realzupixy(double y) const;
    /// n window pixels in drawing units in x and in y (never negative).
    double pixelweitex(int n) const;
    double pixelweitey(int n) const;
    /// The nearest multiple of `raster` (a half to the even one); the value itself for a raster <= 0.
    static double rasterrunden(double wert, double raster);
    /// Snaps the mouse pixel (px, py): X/Y key for the moving point of a
    /// line or polyline (`zweiter`), line-end capture, grid. Gives the
    /// drawing point in (x, y) and the moved pixel; true when captured.
    bool punktfangen(int& px, int& py, bool zweiter, double& x, double& y);
    /// The control polygon of the first n curve points (pixels of `bezwi4`).
    void bezierhilfslinien(int n);
    /// The curve being built, outline only, in pixels.
    void kurvenvorschau();
    /// The tool's rubber band from (`xmaus1`, `ymaus1`) to (`xmaus2`, `ymaus2`);
    /// in not-xor mode a second call erases the first.
    void gummiband();
    /// A mouse move while the right button drags a line, text or picture.
    void rechtsziehen(int x, int y);
    /// Appends the finished curve as one undo step.
    void kurveanhaengen();
    /// The topmost object under the drawing point (1-based, 0 none), of one
    /// kind when `art` is given.
    qint32 objektfinden(double x, double y, bool (tobjekt_mincad::*art)() const);
    /// Ends the polyline, polygon or curve in progress (right press, tool change).
    void polylinebeenden();
    /// The vertex dialog for vertex `inr` of object `nr` (1-based) with its
    /// undo step; the dialog's result code.
    qint32 knotendialog(qint32 nr, qint32 inr);
    /// The vertex tool's right press on its chosen object.
    void knotenrechtsklick(int x, int y);
    /// The dialog's order choice for object index i (1..4 order, 5.. layer).
    void reihenfolge(qint32 i, qint32 hinvor);
    /// Picture, table and diagram tools: a click edits the one under the
    /// point or places a new one.
    void bildsetzen(int x, int y);
    void tabellediagrammsetzen(int x, int y);
    /// A new picture appended as the editor places one (marked for the
    /// selection frame, its width scaled by the drawing's aspect), taking
    /// over file, place, size and switches of `vorlage` when one is given;
    /// its index.
    qint32 neuesbild(const tbittmap* vorlage = nullptr);
    /// The object's style becomes the standard for new objects of its kind.
    void alsstandard(const tobjekt_mincad& o);
    /// The standard for new objects of its kind is given to the object.
    void getstandard(tobjekt_mincad& o) const;
    static void polygonstil(const tpolygon_mincad& von, tpolygon_mincad& nach);
    static void kurvenstil(const tbezier_mincad& von, tbezier_mincad& nach);

    // Selecting and transforming (cad/auswahl.cpp)
    /// Unselects every object; `KNobjektnr` 0, `AktBeziernr` -1.
    void auswahlaufheben();
    /// Recomputes the frame, or removes a selection of deleted objects.
    void auswahlpruefen();
    /// The selection click before the tool acts; true when it handled the press.
    bool auswahlklick(int x, int y);
    /// Hover in the select tool: the handle under the mouse and its cursor.
    void auswahlschweben(int x, int y);
    /// Press, move and release of the select and vertex tools' drags.
    void ziehenbeginnen(int x, int y);
    void ziehenbewegen(int x, int y);
    /// The release: true when it ended a drag of the selection or of a
    /// vertex; false in the select tool without a selection (the release
    /// then selects what the window band holds).
    bool ziehenbeenden(int x, int y);
    /// Turns rectangles (object `nr`, 1-based; 0 every rectangle) into polygons.
    void changerechteckzupoly(qint32 nr);
    /// Turns circles (object `nr`, 1-based; 0 every circle) into polygons.
    void changekreiszupoly(qint32 nr);
    /// The selection click, the hover and the drag steps at a point in
    /// drawing units (the pixel operations above convert and call these;
    /// `px`, `py` is the window pixel, which the trim tool and the window
    /// band need).
    bool auswahlklickbei(double x, double y, int px, int py);
    void auswahlschwebenbei(double x, double y);
    void ziehenbeginnenbei(double x, double y);
    void ziehenbewegenbei(double x, double y, int px, int py);
    bool ziehenbeendenbei(double x, double y);
    /// The cursor of a drag of the selection, chosen at its press: the
    /// handle's, or the move's (level, upright or four ways).
    platform::Cursor ziehcursor() const;
    /// The selection handle (1..9) at the point, 0 none.
    qint32 griffbei(double x, double y) const;
    /// Draws the nine handles of the selection frame (or the chosen
    /// object's vertices in the vertex, trim and break tools) in the raster
    /// mode given.
    void auswahlrahmenzeichnen(int mode);
    /// Turns the selected rectangles into polygons before a rotation and
    /// records it as one undo step (undone with the rotation that follows
    /// it). False when no rectangle was selected.
    bool auswahlrechteckezupoly();

    // Edit commands, clipboard and keys (cad/bearbeiten.cpp, cad/zwischenablage.cpp, cad/tasten.cpp)
    bool undoausfuehren();
    bool redoausfuehren();
    bool auswahlloeschen(bool& etwasgeloescht);
    /// Refreshes the tool-window buttons that depend on the clipboard, the
    /// selection and the undo lists.
    void aendereitems();
    /// True when Cut and Copy apply: something is selected and the tool is
    /// not the vertex tool.
    bool ausschneidbar() const;
    bool klemmbrettspeichern(bool ausschneiden);
    bool klemmbrettladen();
    /// Command 103: deletes the selection, by kinds (Shift) or, after the
    /// question, the whole drawing.
    void loeschbefehl();
    /// The delete-by-kinds dialog.
    void loeschendialog();
    /// Rotates the selection by an entered angle (command 129).
    void objektedrehen();
    /// Shifted copies of the selection (command 130).
    void vervielfaeltigen();
    /// Colour, width and dash of the selected lines, texts and polygons (command 138).
    void stileaendern();
    /// Deletes the object under the mouse cursor (the Delete key without a
    /// selection); true when one was deleted.
    bool objektuntercursorloeschen();
    /// After a change that records no undo step: drops the undo and redo
    /// steps of those objects (0-based) that would put back values the change
    /// replaced - every snapshot step, and with `koordinaten` also the steps
    /// that hold absolute positions, centres or vertices.
    void ohneundogeaendert(const std::vector<qint32>& objekte, bool koordinaten);

    // Layers, pens, grid, settings and the add interface (cad/ebenen.cpp, cad/stifte.cpp)
    /// The layer text of the status bar.
    QString getebenentext() const;
    /// Selects every object on a shown layer (of the selection layer, when set) and chooses the select tool.
    void allesmarkieren();
    /// "Speicherplatzmangel" / "Keine weiteren Objekte !|".
    void meldungspeicherplatzmangel();
    /// True (after the out-of-memory message) when the drawing holds as many
    /// objects as it can: the tools then add nothing.
    bool zeichnungvoll();
    /// Fills `anzobjekteproebene` with the objects per layer that are not deleted.
    void ebenenobjektezaehlen();
    /// True when layer `ieb` holds an object.
    bool ebenevorhanden(qint32 ieb);
    qint32 get_mincad_zuzerst_zuletzt_bits() const { return mincad_zuzerst_zuletzt_bits; }
    void set_mincad_zuzerst_zuletzt_bits(qint32 nbits) { mincad_zuzerst_zuletzt_bits = nbits; }
    qint32 get_mincad_ebenen_darstellen_bits() const { return mincad_ebenen_darstellen_bits; }
    /// Stores the shown layers; without the show/hide feature every layer stays shown.
    void set_mincad_ebenen_darstellen_bits(qint32 nbits);
    void mincad_ebenen_darstellen_bits_allesetzen();
    /// The layer-names file, through the file dialogs.
    bool ebenenbezeichnungsave();
    bool ebenenbezeichnungload();
    /// Writes and reads the layer-names file itself; false when it cannot be
    /// written, or read ("Datei ungeeignet !|" for a wrong first line). A
    /// written file names the characters it could not hold (ohneplatzmelden).
    bool ebenenbezeichnungschreiben(const QString& name) const;
    bool ebenenbezeichnunglesen(const QString& name);
    /// Steps the drawing layer (with Shift, unless coupled: the selection
    /// layer) one up or down (commands 144 and 145).
    void ebenenschritt(bool hoch);
    /// The layer dialog (command 143) and its actions; each true when it changed something.
    bool ebenendialog();
    bool ebenenstatistik();
    bool ebeneloeschen();
    bool auswahlumkehren();
    bool bestimmteselektieren();
    bool ebenenreduzieren();
    bool ebenenreihenfolge();
    bool ebenenzuerstzuletztdarstellung();
    bool ebenenauseinblenden();
    bool ebenensichern();
    /// Pens dialog (command 137).
    void aenderestiftbreiten();
    /// Pen n becomes current (commands 134..136); a selection may take its colour and width.
    void stiftwaehlen(qint32 n);
    /// Grid dialog (command 127); true after OK.
    bool rastereinstellen();
    /// Columns and layer names of the tool window (command 139).
    void setikonleiste();
    /// Makes the tool window's buttons anew in `spalten` columns, keeping the tool and the pen.
    void knoepfeneuaufbauen(int sc);
    /// Character sets (command 122).
    void zeichensaetzeladen();
    bool geteinfangen() const { return einfangen; }
    void setxyraster(double nx, double ny)
    {
        xraster = nx;
        yraster = ny;
    }
    /// Keeps the drawing's width and height before a change of its coordinates.
    void getschriftgroessenanpassen(double xm2_xm1, double ym2_ym1);
    /// Adapts the text sizes to the new width and height.
    void schriftgroessenanpassen(double xm2_xm1, double ym2_ym1, bool binindomausrad);
    /// Widens the bounds by every object.
    void minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax, double abshoehe) const;
    /// Appends a line, a text or a polygon with the given values (no undo
    /// step, no repaint); false with the message when the drawing is full.
    bool addLinie(double nx1, double nx2, double ny1, double ny2, float npenw, quint8 nro, quint8 ngr, quint8 nbl,
                  float nstrichellaenge, qint32 nartstrichel, qint32 nmybits1, float nrmag, qint32 ntuep);
    bool addText(double nx1, double ny1, float ngross, quint8 nli_mi_re, quint8 nro, quint8 ngr, quint8 nbl,
                 float nwink, const QString& ns);
    bool addPolygon(const tpolygon_mincad& a);
    /// Appends a copy of a whole line or text record, as above.
    bool addLinie(const tlinie_mincad& l);
    bool addText(const ttexte_mincad& t);
    /// A small fishing boat at (x, y), `fak` high.
    bool addFischerboot(double x, double y, double fak);
    void setze_x_datum()
    {
        x_als_datum = 5;
        koordtextx = QStringLiteral("[-]");
    }
    void setze_buchstabenzoomen_false() { buchstabenzoomen = false; }

    // Text tool and view (cad/textwerkzeug.cpp, cad/ansicht.cpp)
    /// The text tool's click on empty ground.
    void neuertext(int x, int y);
    /// The topmost text under the pixel: prepares a right drag or opens its dialog.
    bool textfinden(int x, int y, bool zumverschieben);
    /// Scaling the drawing's objects (command 128); false when cancelled or refused.
    bool zoomeobjekte();
    /// `neuertext` at a drawing point: rounded to the grid, refused outside
    /// the drawing window, then the dialog of a new text.
    void neuertextbei(double x, double y);
    /// `textfinden` at a drawing point.
    bool textfindenbei(double x, double y, bool zumverschieben);
    /// The text dialog: a new text at (x, y) (`neu`) or object `nr` (1-based).
    /// `abgebrochen` after Cancel, `loeschen` when the user asked to delete
    /// the text (the caller deletes it). False only after Cancel.
    virtual bool texteingabe(bool neu, qint32 nr, bool& abgebrochen, bool& loeschen, double x, double y);
    /// A typed date made readable: every ":" becomes the date separator ".".
    static QString datumstextanpassen(const QString& text);

    // Trim, break, perpendicular and special symbols (cad/trimmen.cpp, cad/spezial.cpp)
    /// The line under the pixel into `aktlinie` (with `erweitert` also rectangles and circles).
    bool liniefinden(int x, int y, bool erweitert);
    /// A click of the trim or break tool with an object chosen; `gefunden` is
    /// the object under the point (1-based, 0 none). `behalten`: keep the selection.
    void trimmenknackenklick(int x, int y, qint32 gefunden, bool& behalten);
    /// The perpendicular dialog for side `seite` of object `nr`.
    bool senkrechteerzeugen(qint32 nr, qint32 seite);
    /// Builds the special symbol of `welchespezialfunktion` along `linie_mincad`.
    bool spezialsymbolerzeugen();
    /// `liniefinden` and `trimmenknackenklick` at a point in drawing units.
    bool liniefindenbei(double px, double py, bool erweitert);
    void trimmenknackenbei(double px, double py, qint32 gefunden, bool& behalten);
    /// Trims the clicked line `nr` against the chosen object `gewaehlt`.
    bool linientrimmen(qint32 nr, qint32 gewaehlt, bool& behalten);
    /// The trim confirmation: 0 cancel, 1 OK, 2 "Alle".
    qint32 trimmendialog(const QString& aufname);
    /// Trims line `linie` at the first crossing with the outline of polygon `polygon`.
    bool linieanpolygontrimmen(qint32 polygon, qint32 linie, const QString& name, const QString& aufname);
    /// Trims every line at the outline of polygon `polygon`.
    bool allelinientrimmen(qint32 polygon, const QString& name);
    /// The same two on a point list (a polygon, or a rectangle or circle made into one).
    bool polygontrimmen(tschraff& p, qint32 linie, const QString& name, const QString& aufname);
    bool allepolygontrimmen(tschraff& p, const QString& name);
    /// Which line to trim or break; true on OK (or when the dialog is switched off).
    bool knackendialog(bool knacken, const tobjekt_mincad& linie2, const tobjekt_mincad& linie1);
    /// Breaks line `nr` and/or line `gewaehlt` at their crossing.
    bool linienknacken(qint32 nr, qint32 gewaehlt);
    /// Breaks line `linie` at the first crossing with the outline of polygon `polygon`.
    bool linieanpolygonknacken(qint32 polygon, qint32 linie);
    bool polygonknacken(tschraff& p, qint32 linie);
    /// Splits line `nr` at (sx, sy) into two line objects; false when the point is one of its ends.
    bool linieknackenbei(qint32 nr, double sx, double sy);
    /// Moves the end (or the start) of line `nr` to (x, y), one undo step.
    void punktverschieben(qint32 nr, bool ende, double x, double y);
    /// (x, y) = (x0, y0) + laenge in the direction winkel1 + winkel2 (degrees).
    static void polarpunkt(double& x, double& y, double laenge, double winkel1, double winkel2, double x0,
                           double y0);
    /// Direction of the vector (dx, dy) in degrees (-180..180).
    static double richtung(double dx, double dy);
    /// The special-functions choice; true when a symbol was configured.
    bool spezialfunktionen();
    /// Command 142: the choice, then the special-symbol tool with its button and cross-hair.
    void spezialbefehl();
    /// The parameter dialogs of the special symbols; true on OK.
    bool nordpfeildialog();
    bool messlattedialog();
    bool fundamentdialog();
    /// The information and settings box (command 141) and its statistics box.
    void einstellungendialog();
    void statistikdialog();
    /// After a new symbol file: gives every polygon the new number of its
    /// symbol by name (`altenamen` the former symbols' names in order).
    void symbolnummernabgleichen(const QStringList& altenamen);

    // Input (the editor is the client window's input mode while shown) ----------
    bool mausbewegt(int x, int y) override;
    bool linksunten(int x, int y) override;
    bool linksoben(int x, int y) override;
    bool linksdoppelklick(int x, int y) override;
    bool rechtsunten(int x, int y) override;
    bool rechtsoben(int x, int y) override;
    bool tastedrueck(int vk) override;
    bool bleibtbeibefehl(int id) const override;
    void beendet() override;

    /// Watches one input event: when it added or took an undo or redo step
    /// (a trim, a break, a text edit, any tool) or changed whether Cut and
    /// Copy apply (a click, a Shift-click or a window that selects, a right
    /// click that drops the selection), the tool window's buttons follow
    /// once the event is handled.
    class Undoknoepfe
    {
      public:
        explicit Undoknoepfe(tmincad& e)
            : e_(e), undo_(e.CUndoliste.count()), redo_(e.CRedoliste.count()), ausschneidbar_(e.ausschneidbar())
        {
        }
        ~Undoknoepfe()
        {
            if (e_.CUndoliste.count() != undo_ || e_.CRedoliste.count() != redo_ ||
                e_.ausschneidbar() != ausschneidbar_)
                e_.aendereitems();
        }
        Undoknoepfe(const Undoknoepfe&) = delete;
        Undoknoepfe& operator=(const Undoknoepfe&) = delete;

      private:
        tmincad& e_;
        qint32 undo_, redo_;
        bool ausschneidbar_;
    };

  protected:
    /// Reads an object's head line and body; appends the object. False when
    /// the file is damaged. `geschieben` receives the shift in x for
    /// objects read (the title block's width).
    bool objektlesen(TextFileReader& f, qint32 art, qint32 ebene, bool aufzeichenebene, double dx,
                     tzeichensatzzuordnung& zuordnung, std::vector<tobjekt_mincad*>& gelesen);
    /// Objects that go into a file: the drawing layer's, the selection or all.
    std::vector<const tobjekt_mincad*> zuschreibendeobjekte(bool nurzeichenebene) const;
    /// Writes count, font table and objects.
    void objekteschreiben(TextFileWriter& f, const std::vector<const tobjekt_mincad*>& objekte);
    /// Texts read by one load take their font slots through the table.
    static void zeichensaetzeumordnen(const tzeichensatzzuordnung& zuordnung,
                                      const std::vector<tobjekt_mincad*>& gelesen);
    /// The blank-separated values of one line of an old block as reals;
    /// a missing, malformed or oversized value reads as 0 and sets `ok` false.
    static std::vector<double> altewerte(const QString& zeile, int n, bool& ok);
    /// A colour component of an old block.
    static quint8 altefarbe(double v);
    /// The width of an old pen number.
    static float altestiftbreite(int stift);
    /// A line of an old block before its values: the line template with the
    /// defaults of what old blocks do not store (a plain solid line, no
    /// line-kind bits, size 20).
    tlinie_mincad altelinie() const;
    /// Shows "Datei ungeeignet !|".
    void ungeeignet(TextFileReader& f);
    /// The "Wie laden ?" dialog; false when cancelled.
    bool ladendialog(bool fuerebene, bool& hinzu);
    /// Opens a file with the open dialog and loads it.
    bool dateiladen(bool hinzu, bool fuerebene);
    /// Old drawing blocks, versions 0..4 (and 4 with ".5").
    bool altesladen(TextFileReader& f, int version, const QString& kopf, bool mitbild);
    /// The shown layer text in the status bar.
    void ebenentextzeigen();
    /// Redraws the sheet.
    void neuzeichnen();
    /// Moves the pressed tool and pen buttons after command `id`.
    void knoepfewaehlen(int id);

    std::unique_ptr<Werkzeugfenster> fenster; ///< the tool window while shown
};

// Editor globals ---------------------------------------------------------------

/// The sheet's editor, made at start-up.
extern tmincad* mincad;
/// The title-block editor, made at start-up.
extern tmincad* kopfcad;
/// The active editor, null when none.
extern tmincad* aktivermincad;
/// Status-bar part of the layer text (0 none).
extern qint32 mincadstatusfeld;
/// Paint layer-wise before and after the main graphic.
extern bool mincadzuerstzuletzt;
/// Honour the stored shown-layer mask.
extern bool mincadebenendarstellen;
/// Command id of button n (index 1..45): 100 + n.
extern std::array<qint32, kMincadKnoepfe + 1> mincadknopfnummern;
/// Tooltip text of button n (1..45); empty for other numbers.
QString knopftext(int n);
/// The routines of the tool-window commands that other parts of the editor
/// own (mouse tools, edit commands, layers, settings ...). A command whose
/// routine is not attached does nothing.
void mincadbefehleintragen(int id, std::function<void(tmincad&)> routine);
/// Called after the editors' activity changed (menu check marks).
extern std::function<void()> mincadaktivgeaendert;
/// Draws the nine handles of the selection frame in the raster mode given
/// (attached by the selection tools; nothing is drawn without them).
extern std::function<void(tmincad&, int mode)> mincadauswahlrahmen;
/// Repaints the sheet window (set at start-up).
extern std::function<void()> mincadneuzeichnen;
