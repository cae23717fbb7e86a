#pragma once
// Penetrologger diagrams: one plot of hand penetrometer soundings beside the
// profiles, shown as the mean, minimum and maximum cone pressure of the
// plot's penetrations at up to 500 depth steps, with an optional coloured
// band between minimum and maximum.
//
// Contents:
//   1. twerte_penetro: the record of one diagram
//   2. tpenetro: the 30 diagrams of the sheet with their document block,
//      clipboard body, drawing, editor and the export import (the frame's
//      operations are in diagrammrahmen.h; the import in penetroimport.h)
//   3. the global object `penetro`
//
// Step i of a diagram lies (i - 1) * deltatiefe below its top edge. The
// document block has a single layout; appending past 30 diagrams keeps what
// fits and reads over the rest, so the blocks after it stay in step.
#include "base/zahlen.h"
#include "diagrams/diagrammrahmen.h"
#include "graphics/dcl.h"
#include "sep/blockzeilen.h"

#include <QString>
#include <array>
#include <memory>

class tklemmbrett;

/// Most depth steps of one diagram.
constexpr int kMaxPenetroschritte = 500;
/// Header line of a diagram's body in the object clipboard.
inline const char* const kPenetrokopf = "Klemmbrett Penetrologger";

/// One penetrologger diagram.
struct twerte_penetro {
    double maxmesswert = 10;         ///< right end of the pressure axis in MPa (the axis starts at 0)
    double dmesswert = 2;            ///< step between pressure grid lines in MPa
    Diagrammgeometrie g{.breite = 4, .hoehe = 1}; ///< box, selection and move step
    double dhoehe = 0.2;             ///< step between depth grid lines and depth labels
    double rmag_achsen = 25;         ///< text size of the axis labels, tenths of a millimetre
    QString textunter;               ///< text under the diagram; "#" splits it into two lines
    int booldianame = 5;             ///< 5: name and supplement are written above the diagram
    int boolrechts = 5;              ///< 5: pressures grow rightward from the left edge; 6: leftward
    int booltiefe = 5;               ///< 5: depth labels are written
    QString diagrammname;            ///< name of the diagram (the plot name after an import)
    QString diagrammnamezusatz;      ///< supplement written above the name
    QString messname;                ///< name of the measured quantity (title of the pressure axis)
    double deltatiefe = 0.01;        ///< depth between two consecutive steps
    QString messwertbezeichnung = QStringLiteral("Messung"); ///< further label; travels in the clipboard only
    int anzwerte = 0;                ///< depth steps in use, 0..kMaxPenetroschritte
    std::array<double, kMaxPenetroschritte + 1> mwaa{};  ///< minimum pressure of each step (from index 1)
    std::array<double, kMaxPenetroschritte + 1> mwbb{};  ///< maximum pressure of each step (from index 1)
    std::array<double, kMaxPenetroschritte + 1> mwmit{}; ///< mean pressure of each step (from index 1)
    /// Pens of the curves: [0] mean, [1] minimum, [2] maximum.
    std::array<rstifttype_ext, 3> linienstift{
        rstifttype_ext{0.4f, 0, 0, 0, 0}, rstifttype_ext{0.2f, 0, 0, 255, 0}, rstifttype_ext{0.2f, 255, 0, 0, 0}};
    int farbfuellen = 5;                   ///< 5: the band between minimum and maximum is filled
    rcolor_ext fuellfarbe{157, 255, 157};  ///< colour of that band

    /// True when step i can be drawn: none of its three pressures is
    /// negative or no number.
    bool schrittgueltig(int i) const;
};

/// The penetrologger diagrams of the sheet.
class tpenetro : public tdiagrammrahmen
{
  public:
    tpenetro();

    int anzahl() const override { return anzpenetrometer; }
    Diagrammgeometrie& geometrie(int nr) override { return rec(nr).g; }
    QString objektwort() const override { return QStringLiteral("Penetrologger "); }
    void welchesdiagramm(int nidia) override;
    void grunddateneingabe(int nr) override;
    void messwerteeingabe(int nr) override;

    /// Diagram nr (1..kMaxDiagramme).
    twerte_penetro& rec(int nr);
    const twerte_penetro& rec(int nr) const;

    /// No diagrams; every record at its clearing defaults; saved.
    void messwerteloeschen();
    /// Record nr back to its clearing defaults; count and save unchanged.
    void messwerteloeschensolo(int nr);
    /// Writes the document block; with `leer` only the head with a count of 0.
    void speichern(Zeilenziel& f, bool leer);
    /// Reads the document block; with `anhaengen` the diagrams are added
    /// after the existing ones.
    void laden(Zeilenquelle& f, bool anhaengen);
    /// Writes diagram nr into the clipboard buffer (without the header line).
    void putklemmbrett(int nr, tklemmbrett& ck) const;
    /// Adds one diagram from the clipboard buffer after the existing ones,
    /// selected. False (with the error box) when 30 diagrams exist or the
    /// body cannot be held.
    bool getklemmbrett(tklemmbrett& ck);
    /// Deletes diagram nr as the sheet does: later ones move down one place,
    /// the freed place keeps its settings but no values.
    void loeschen(int nr);
    /// Draws every diagram (mitpos 5: titles at the level bhoehe; mitmesslatte:
    /// a white box behind each diagram).
    void paint(int mitpos, bool mitmesslatte, double bhoehe);
    /// Draws diagram nr.
    void zeichnen(int nr, int mitpos, bool mitmesslatte, double bhoehe);
    /// Imports an export file into diagram nr (asks for the file); false
    /// when the file was refused (with its message), true when read or when
    /// the user cancelled the file choice.
    bool asciilesen(int nr);
    /// Marks the diagrams and the document unsaved.
    void geaendert();

    int anzpenetrometer = 0; ///< diagrams in use
    int maxbez = 15;         ///< diagram names are padded to this many characters
    int maxbezmess = 25;     ///< measured-quantity names may have this many characters
    QString ascipfad;        ///< pattern of the file dialog of the import (folder, wildcard)
    QString asciname;        ///< file last chosen for the import

  private:
    /// Reads one diagram into r; false when the stream failed.
    void diagrammlesen(Zeilenquelle& f, twerte_penetro& r);
    /// Adds one diagram place; false (with the error box) when full.
    bool neuerplatz();
    /// Reports "Zu viele Diagramme".
    static void zuviele();

    std::array<std::unique_ptr<twerte_penetro>, kMaxDiagramme + 1> werte; ///< the records (from index 1)
    friend class Penetroeditor;
};

/// The penetrologger diagrams of the program (made at start-up).
extern tpenetro* penetro;
