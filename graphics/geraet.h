#pragma once
// The output devices of the plotting kernel.
//
// Screen (0) and printer (10) draw through the platform painter ausgabedc;
// the kernel converts to their pixels itself. Every other device receives
// its primitives in device units (integers, origin lower left, y up) through
// the narrow KernelDevice interface: the text trace (20) is built here, the
// DXF file (2), the binary plot file (4) and the drawing capture (40) plug in
// their own implementations with setzekernelgeraet. A device code without a
// registered implementation, or any other code, draws nothing.
#include "base/globale.h"
#include "graphics/dcl.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// The output devices, by the codes stored in ausgabegeraet.
enum class OutputDevice : int {
    Screen = 0,          ///< the client window's back buffer (or a metafile being recorded)
    Dxf = 2,             ///< a DXF file
    PlotFile = 4,        ///< the binary plot file
    Printer = 10,        ///< the printer
    TextTrace = 20,      ///< the text trace: one line per primitive (tests)
    DrawingCapture = 40, ///< the drawing capture (object lines of a free-drawing file)
};

/// The device ausgabegeraet names, or nothing for a code that draws nothing.
/// Every primitive asks for it, so it stays inline.
inline std::optional<OutputDevice> aktuellesgeraet()
{
    switch (ausgabegeraet) {
    case int(OutputDevice::Screen):
    case int(OutputDevice::Dxf):
    case int(OutputDevice::PlotFile):
    case int(OutputDevice::Printer):
    case int(OutputDevice::TextTrace):
    case int(OutputDevice::DrawingCapture):
        return OutputDevice(ausgabegeraet);
    default:
        return std::nullopt;
    }
}

/// A picture placed on the sheet, as the file devices receive it.
struct KernelPicture {
    double x = 0, y = 0;    ///< upper-left corner in device units
    double plotbreite = 0;  ///< width in device units divided by the picture's scale factor
    double plothoehe = 0;   ///< height in device units
    double rb = 0, rh = 0;  ///< width and height in user units
    qint32 transparent = 5; ///< 5: white parts let the drawing show through
    qint32 mitrahmen = 6;   ///< 5: framed
    qint32 ebene = 1;       ///< the drawing layer of the picture
    QString dateiname;      ///< the picture file's full name
    bool pdf = false;       ///< the file is a PDF file (page and pages apply)
    bool dxfdwg = false;    ///< the file is a DXF/DWG drawing (dpi applies)
    qint32 seite = 1;       ///< the PDF page shown
    qint32 seiten = 0;      ///< the PDF file's page count
    qint32 dpi = 300;       ///< the resolution of a DXF/DWG drawing
};

/// An area painted with a soil pattern, as the binary plot file records it
/// in place of the tiles.
struct KernelPatternArea {
    tfillpoly umriss;       ///< outline of the area in device units
    rcolor_ext farbe;       ///< the pattern's fill colour
    double x = 0, y = 0;    ///< upper-left corner of the box in device units
    double breite = 0;      ///< width of the box in device units
    double kachelhoehe = 0; ///< height of one tile in device units
    qint32 transparent = 5; ///< the tile picture's transparency switch
    QString dateiname;      ///< the tile picture's file name
};

/// A device that takes the kernel's primitives in device units. Strokes come
/// already clipped to the plot space (or the character space) and to the
/// kernel clip polygon; the current pen is the kernel's (stiftrot, stiftgruen,
/// stiftblau, stiftbreite, strichart, strichlaenge).
class KernelDevice
{
  public:
    virtual ~KernelDevice() = default;
    /// A picture begins on this device (grinit). False when the device is
    /// not ready for output; the kernel then keeps its device factor.
    virtual bool beginPicture() = 0;
    /// One straight stroke.
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    /// A polygon filled in one colour without outline; the device may clip
    /// the list in place.
    virtual void fill(tfillpoly& liste, rcolor_ext farbe) = 0;
    /// The current pen changed.
    virtual void penChanged() {}
    /// The plot space (the clip rectangle of strokes) changed.
    virtual void clipRectChanged(qint32 xmin, qint32 ymin, qint32 xmax, qint32 ymax) {}
    /// A clip polygon was installed (strokes are clipped to it by the kernel).
    virtual void clipPolygonChanged(const tfillpoly& liste) {}
    /// A text (or one character) typed at (x, y) in device units in the
    /// kernel's current character set (aktzeichensatz), size
    /// (zeichenvergroesserung), direction (textrichtung) and pen. Devices
    /// that cannot hold texts draw them as strokes instead and ignore this.
    virtual void text(double x, double y, const QString& text) {}
    /// A picture is placed (devices that record pictures override it).
    virtual void picture(const KernelPicture& bild) {}
    /// A soil-pattern area is painted (the binary plot file records it).
    virtual void patternArea(const KernelPatternArea& flaeche) {}
    /// One tile of a soil pattern: box corner, width and tile height in user
    /// units and the picture's full path (the text trace notes it).
    virtual void patternTile(double x, double y, double breite, double hoehe, const QString& pfad) {}
    /// The scene paint starts drawing one object: `art` its row, `nummer` its
    /// record (0 for a kind drawn whole). Only the text trace notes it.
    virtual void objectBegins(int art, int nummer) {}
    /// A character at (x, y) was left out: it lies outside the character
    /// space. Only the text trace notes it.
    virtual void textDropped(double x, double y, QChar c) {}
};

/// Registers the implementation of a file device (DXF, plot file, text trace,
/// drawing capture); null removes it. The kernel does not own it.
void setzekernelgeraet(OutputDevice geraet, KernelDevice* implementierung);
/// The registered file devices, indexed by code / 2 (codes 2, 4, 20, 40
/// fit); the screen's and the printer's entries stay empty. Only
/// setzekernelgeraet writes them.
extern std::array<KernelDevice*, 21> g_kernelgeraete;
/// The registered implementation of a device, or null (always null for the
/// screen and the printer, which draw through ausgabedc). Every stroke asks
/// for it, so it stays inline.
inline KernelDevice* kernelgeraet(OutputDevice geraet) { return g_kernelgeraete[size_t(geraet) / 2]; }

/// The text trace: every primitive and pen change as one deterministic line
/// in device units (the format is described in docs/text-trace.md). Tests
/// compare it with golden files. The lines are formatted straight into one
/// growing UTF-8 buffer.
class TextTraceDevice : public KernelDevice
{
  public:
    /// The bytes written so far and the room behind them (grown by the lines
    /// as they are formatted; never zero-filled).
    struct Puffer {
        /// Gives the room back to the C heap, which grew it with realloc.
        struct Freigabe {
            void operator()(char* p) const;
        };
        std::unique_ptr<char[], Freigabe> daten; ///< the room
        size_t laenge = 0;             ///< the bytes written
        size_t kapazitaet = 0;         ///< the size of the room
    };

    TextTraceDevice();
    bool beginPicture() override;
    void line(double x1, double y1, double x2, double y2) override;
    void fill(tfillpoly& liste, rcolor_ext farbe) override;
    void penChanged() override;
    void clipRectChanged(qint32 xmin, qint32 ymin, qint32 xmax, qint32 ymax) override;
    void clipPolygonChanged(const tfillpoly& liste) override;
    void text(double x, double y, const QString& text) override;
    void picture(const KernelPicture& bild) override;
    void patternTile(double x, double y, double breite, double hoehe, const QString& pfad) override;
    void objectBegins(int art, int nummer) override;
    void textDropped(double x, double y, QChar c) override;
    /// Writes an `object` line where the scene paint starts an object and a
    /// `textcut` line for each character left out at the edge of the
    /// character space (off by default, so goldens stay as they are).
    void setObjectMarks(bool an) { objektmarken_ = an; }

    /// Adds a line of another kind (texts and pictures of later devices).
    void append(const QString& zeile);
    /// The lines written so far, read from the buffer when asked (the list
    /// stays valid until the next write or clear).
    const QStringList& lines() const;
    /// The trace as one text, each line ended by a line feed.
    QString text() const;
    /// The trace as written: UTF-8, each line ended by a line feed (valid
    /// until the next write).
    std::string_view bytes() const { return {puffer_.daten.get(), puffer_.laenge}; }
    /// Forgets the lines written (the buffer keeps its room).
    void clear()
    {
        puffer_.laenge = 0;
        zeilen_.clear();
        gelesen_ = 0;
    }

  private:
    Puffer puffer_;            // every line written so far, each ended by a line feed
    std::string letzterstift_; // the last pen line written (a restore of the same pen is no change)
    bool objektmarken_ = false; // object and textcut lines are written
    mutable QStringList zeilen_; // the lines of the buffer up to gelesen_, as lines() returns them
    mutable size_t gelesen_ = 0; // the bytes of the buffer already in zeilen_
};
