#pragma once
// The DXF writer: the sheet as an R12 DXF file ("AC1009"). It is the
// plotting kernel's output device 2: every line, text and filled polygon the
// scene paint draws ends in DxfLinie, DxfTexte or DxfSolid. The file has a
// HEADER (version and code page), fixed TABLES (viewport, text styles, line
// types, layers) and the ENTITIES; it has no BLOCKS section. Lines go to the
// layer "VRDLINIE", texts to "VRDTEXT", fills to "VRDFUELLUNG" and white fills,
// as the user chooses, to "WEISSERHINTERGRUND". Colours become the nearest DXF
// colour number in HSV space. Fills of more than four corners are cut into
// triangles by ear clipping (dxf/ohrenschnitt.h).
//
// What it cannot do: arcs, hatch patterns and pictures arrive as the
// kernel's strokes and fills only; texts are single-line TEXT entities.
//
// Coordinates arrive in the kernel's device units and leave in sheet units
// (the sheet height counts 297 units whatever the paper size) or, when asked,
// in the drawing's world units, plus two user offsets.
//
// The file is written beside its target and renamed over it only when it is
// complete: a write error (full disk, no permission) leaves the old file and
// is reported by closeplot.
#include "base/geometrie.h"
#include "base/zahlen.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class TextFileWriter;

/// Handling of white fills.
enum tweissefuellung : quint8 {
    ausfuellen_ = 0,     ///< written as white SOLIDs on their own layer
    auschalten_ = 1,     ///< written, the layer switched off (negative colour)
    einfrieren_ = 2,     ///< written, the layer frozen
    nichtdarstellen_ = 3 ///< not written at all (and no layer)
};

/// Hue, saturation and value of one DXF colour number.
struct thsvwert {
    double h = 0; ///< hue in degrees
    double s = 0; ///< saturation 0..1
    double v = 0; ///< value 0..1
};

/// Entities written since Initplot, by layer (for the export's caller and tests).
struct DxfEntityCounts {
    qint64 linien = 0;        ///< LINE and POLYLINE entities on "VRDLINIE"
    qint64 texte = 0;         ///< TEXT entities on "VRDTEXT"
    qint64 fuellungen = 0;    ///< SOLID entities on "VRDFUELLUNG"
    qint64 weissflaechen = 0; ///< SOLID entities on "WEISSERHINTERGRUND"
    qint64 verworfen = 0;     ///< entities dropped because a coordinate was not a number
};

/// The DXF writer.
class toutdxf
{
  public:
    toutdxf();
    ~toutdxf();
    toutdxf(const toutdxf&) = delete;
    toutdxf& operator=(const toutdxf&) = delete;

    /// Keeps the sheet size, starts the file and writes everything up to the
    /// ENTITIES section header. False (with fehlertext) when the file cannot
    /// be started.
    bool Initplot(const QString& plotdxffilename, double nblattbreitemm, double nblatthoehemm);
    /// When the file is open: writes the end of the file and puts it in
    /// place. False (with fehlertext) when any write failed; the target then
    /// keeps its previous contents. True when nothing was open.
    bool closeplot();
    /// One line in device units with the pen colour, the pen width (sheet mm)
    /// and the kernel's dash kind.
    void DxfLinie(double x1, double y1, double x2, double y2, quint8 r, quint8 g, quint8 b, float penwidth,
                  qint32 artstrichel);
    /// One text at (x, y) in device units; fontname is the Windows face name
    /// or empty for a stroke font; Height as the kernel gives it; Angle in degrees.
    void DxfTexte(double x, double y, const QString& txt, const QString& fontname, quint8 r, quint8 g,
                  quint8 b, double Height, double Angle);
    /// One filled polygon in device units. The list may lose its closing
    /// point and is clipped in place to the plot space.
    void DxfSolid(tfillpoly& py, rcolor_ext rc);
    /// The file is open (between Initplot and closeplot).
    bool getinit() const { return plotdxfInitiated; }
    /// Forgets the world mapping (the scene paint calls it on every paint).
    void resetwerte() { habeweltkoordinaten = false; }
    /// Hands over the world mapping: world x nxm1..nxm2 lies at paper x
    /// nxp1..nxp2 and world y nym1..nym2 at paper y nyp1..nyp2 (paper in
    /// units of the sheet height, nblatthoehe in mm). A mapping that gives no
    /// finite scale is ignored.
    void uebergebewerte(double nxm1, double nym1, double nxm2, double nym2, double nxp1, double nyp1,
                        double nxp2, double nyp2, double nblatthoehe);
    /// The DXF colour number of an RGB colour for kind 1 (line), 2 (text), 3 (fill).
    qint32 dxffarbnummer(qint32 art, quint8 r, quint8 g, quint8 b) const;
    /// Output x and y of a device x and y.
    double dxfx(double x);
    double dxfy(double y);
    /// The export settings dialog; false when cancelled. The settings hold
    /// for the rest of the run.
    bool dxfdodialog();
    /// The message of the last failure of Initplot or closeplot ("|"-ended lines).
    QString fehlertext() const { return fehlertext_; }
    /// Entities written since the last Initplot.
    const DxfEntityCounts& anzahlen() const { return anzahlen_; }
    /// The characters of the texts since the last Initplot that the file's
    /// code page could not hold (written as "?"), each once.
    const QString& ohneplatz() const { return ohneplatz_; }

    // Settings (the export dialog) and the world mapping -------------------
    bool habeweltkoordinaten = false; ///< a world mapping has been handed over
    bool plotdxfInitiated = false;    ///< the file is open
    qint32 inweltkoordinaten = 5;     ///< 5: the user wants world coordinates
    qint32 liniennr = 19;             ///< colour of default-coloured lines and of "VRDLINIE"
    qint32 textnr = 19;               ///< colour of default-coloured texts and of "VRDTEXT"
    qint32 flaechenr = 19;            ///< colour of default-coloured fills and of "VRDFUELLUNG"
    qint32 weissnr = -1;              ///< colour of white areas; negative: none chosen yet
    qint32 allelinien1farbig = 6;     ///< 5: every line in the default line colour
    qint32 alletexte1farbig = 6;      ///< 5: every text in the default text colour
    qint32 mitstiftbreiten = 5;       ///< 5: lines with a pen width become wide polylines
    qint32 alsanifontausgeben = 6;    ///< 5: text values in the OEM code page (CP850)
    tweissefuellung weissefarbflaechenfuellen = ausfuellen_; ///< handling of white fills
    double xlinks = 0, yunten = 0;                           ///< world x and y of paper (0, 0)
    double xrechts = 10, yoben = 10;                         ///< world x and y of paper (nxp2, nyp2)
    double myfaktor = 0;                                     ///< output units per device unit
    double myhilfsfaktor = 1;                                ///< world units per sheet unit
    double myhilfsfaktorx = 1;                               ///< world units per sheet unit across
    double myfaktorx = 0;                                    ///< output units per device unit across
    double blattbreitemm = 0, blatthoehemm = 0;              ///< sheet size handed to Initplot
    double mstx = 1, msty = 1;                               ///< world units per sheet millimetre in x and y
    double xoffset = 0, yoffset = 0;                         ///< added to every output x and y
    double faktorschriftgroesse = 0.75;                      ///< factor of every text height
    std::array<thsvwert, 256> myhsv{};                       ///< HSV of the DXF colour numbers 1..255

  private:
    bool weltmodus() const { return habeweltkoordinaten && inweltkoordinaten == 5; }
    qint32 naechstefarbe(quint8 r, quint8 g, quint8 b) const;
    void berechnefaktor();
    void zeile(const char* text);
    void zeile(const QByteArray& text);
    void zahl8(double wert);
    bool endlich(std::initializer_list<double> werte);
    void solid(const char* layer, bool weiss, qint32 farbe, double x1, double y1, double x2, double y2,
               double x3, double y3, double x4, double y4);
    void schreibeaus();

    std::unique_ptr<TextFileWriter> plotdxffile_; // the output file
    QByteArray puffer_;                           // bytes not yet handed to the file
    QString fehlertext_;
    DxfEntityCounts anzahlen_;
    QString ohneplatz_; // see ohneplatz()
    mutable quint32 letztefarbe_ = 0xffffffff; // the colour dxffarbnummer matched last (none: above 24 bits)
    mutable qint32 letztenummer_ = 0;          // its number
};

/// The program's DXF writer.
extern toutdxf outdxf;

/// The colour dialog behind the export dialog's colour buttons: the colour
/// in and out and the title word; true on OK.
using DxfColourDialog = std::function<bool(quint8& r, quint8& g, quint8& b, const QString& name)>;
/// Installs the colour dialog (the colour-dialog service does at start-up);
/// while none is installed the colour buttons change nothing.
void setzedxffarbdialog(DxfColourDialog dialog);
