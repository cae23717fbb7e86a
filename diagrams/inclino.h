#pragma once
// Inclinometer diagrams: the lateral displacement of a measuring casing over
// depth, in the channels A and B, for up to 30 measurements in one chart
// beside the profiles.
//
// Contents:
//   1. twerte_inclino: the record of one diagram
//   2. Inclinoimport: values read from a tab-separated file, and the fitting
//      of a diagram's axes to imported values
//   3. tinclino: the 30 diagrams of the sheet with their document block,
//      clipboard body, pens file, drawing and editor (the frame's operations
//      are in diagrammrahmen.h)
//   4. the global object `inclino`
//
// Value i (from 1) of every measurement lies at depth (i - 1) * deltatiefe
// below the top edge of the box; A value i and B value i share that depth.
#include "diagrams/diagrammrahmen.h"
#include "graphics/dcl.h"
#include "sep/blockzeilen.h"

#include <QString>
#include <array>
#include <memory>

class TextFileReader;
class tklemmbrett;

/// Measurements of one inclinometer diagram.
constexpr int kMaxMessungen = 30;
/// Values of one measurement and channel.
constexpr int kMaxInclinowerte = 500;
/// Identification line of the pens file (spelled so in every such file).
inline const char* const kStiftekennung = "Inklinomter Stifte 01";
/// Lines of a pens file: the identification line and nine per measurement.
constexpr int kStiftezeilen = 1 + 9 * kMaxMessungen;
/// The message when a reader meets more values than a measurement holds.
inline const char* const kZuVieleInclinowerte = "Zu viele Messwerte !!|";

/// The values of one measurement, channels A and B (from index 1).
using Inclinoreihe = std::array<float, kMaxInclinowerte + 1>;

/// The values of one channel of every measurement of a diagram, numbered
/// 1..kMaxMessungen. A measurement takes storage when its values are first
/// reached for writing (30 diagrams with room for every value would take
/// 3.6 MB at every start); through a const reference a measurement without
/// storage reads all 0, as one never written does.
class Inclinokanal
{
  public:
    Inclinokanal() = default;
    Inclinokanal(const Inclinokanal& andere) { *this = andere; }
    Inclinokanal& operator=(const Inclinokanal& andere)
    {
        for (size_t k = 0; k < r_.size(); ++k)
            r_[k] = andere.r_[k] ? std::make_unique<Inclinoreihe>(*andere.r_[k]) : nullptr;
        return *this;
    }
    Inclinokanal(Inclinokanal&&) noexcept = default;
    Inclinokanal& operator=(Inclinokanal&&) noexcept = default;

    /// Measurement k, given storage (all 0) when it has none.
    Inclinoreihe& operator[](int k)
    {
        std::unique_ptr<Inclinoreihe>& r = r_[stelle(k)];
        if (!r)
            r = std::make_unique<Inclinoreihe>();
        return *r;
    }
    const Inclinoreihe& operator[](int k) const
    {
        static const Inclinoreihe kLeer{};
        const std::unique_ptr<Inclinoreihe>& r = r_[stelle(k)];
        return r ? *r : kLeer;
    }
    /// Measurement k back to all 0; its storage is given back.
    void leeren(int k) { r_[stelle(k)].reset(); }

  private:
    static size_t stelle(int k)
    {
        if (k < 1 || k > kMaxMessungen)
            qFatal("measurement %d outside 1..%d", k, kMaxMessungen);
        return size_t(k - 1);
    }
    std::array<std::unique_ptr<Inclinoreihe>, kMaxMessungen> r_; ///< measurement k is r_[k - 1]
};

/// One inclinometer diagram.
struct twerte_inclino {
    double minmesswert = -5;             ///< left end of the displacement axis, cm
    double maxmesswert = 5;              ///< right end of the displacement axis, cm
    double dmesswert = 2;                ///< spacing of the displacement grid and labels, cm
    Diagrammgeometrie g{0, 0, 0, 4, 10}; ///< box, selection and move step
    double dhoehe = 1;                   ///< spacing of the depth grid and labels, length unit
    double rmag_messwerte = 20;          ///< text size of the value labels, tenths of a millimetre
    double rmag_buchstaben = 20;         ///< text size of the letters at the points
    double rmag_achsen = 25;             ///< text size of the axis labels
    QString textunter;                   ///< text below the diagram; "#" splits it into two lines
    int mitmesswerten = 6;               ///< 5: every point gets its value written beside it
    int mitbuchstaben = 6;               ///< 5: every point gets the letter of its channel
    int booldianame = 5;                 ///< 5: the diagram name stands above the diagram
    int boolrechts = 5;    ///< 5: displacements grow rightward from the left edge; 6: leftward from the right
    int booltiefe = 5;     ///< 5: depth labels are written
    QString diagrammname1; ///< name of the diagram
    QString diagrammnamezusatz;                                      ///< optional second line of the name
    QString messname = QStringLiteral("Messkanalauslenkung w [cm]"); ///< title of the displacement axis
    double deltatiefe = 0.5; ///< depth step between consecutive values, length unit
    double alpha = 0;        ///< rotation of the measuring channel in degrees (A/B to W/V)
    OneBased<rstifttype_ext, kMaxMessungen> stifta; ///< pen of channel A of each measurement (width in mm)
    OneBased<rstifttype_ext, kMaxMessungen> stiftb; ///< pen of channel B of each measurement
    OneBased<QString, kMaxMessungen> messwertbezeichnung; ///< name of each measurement
    OneBased<QString, kMaxMessungen> bucha;               ///< letter(s) marking channel A of each measurement
    OneBased<QString, kMaxMessungen> buchb;               ///< letter(s) marking channel B of each measurement
    OneBased<int, kMaxMessungen> darsta;                  ///< 5: channel A of the measurement is drawn
    OneBased<int, kMaxMessungen> darstb;                  ///< 5: channel B of the measurement is drawn
    OneBased<int, kMaxMessungen> anzwerteab;              ///< values of each measurement, 0..kMaxInclinowerte
    Inclinokanal mwaa;                                    ///< channel A values of each measurement, cm
    Inclinokanal mwbb;                                    ///< channel B values of each measurement, cm
};

/// Values read from a tab-separated value file.
struct Inclinoimport {
    int anzahl = 0;         ///< lines taken
    double deltatiefe = 0;  ///< depth of the second line taken (0: none found)
    bool mitdelta = false;  ///< deltatiefe was found
    double letztetiefe = 0; ///< depth of the last line taken with a depth (0: none)
    bool gekuerzt = false;  ///< more lines qualified than a measurement holds
    Inclinoreihe a{};       ///< channel A values (from index 1)
    Inclinoreihe b{};       ///< channel B values (from index 1)
};

/// Reads the lines of a value file: a line counts when its tab-separated
/// fields 4 and 6 are numbers (a line without tabs is that text in every
/// field). At most kMaxInclinowerte lines are taken; `gekuerzt` tells of
/// more.
Inclinoimport inclinowertelesen(const QStringList& zeilen);
/// Widens the displacement axis and the depth range of r so that `anzahl`
/// values of a and b and the depth `letztetiefe` fit.
void inclinoachsenanpassen(twerte_inclino& r, const Inclinoreihe& a, const Inclinoreihe& b, int anzahl,
                           double letztetiefe);

/// The inclinometer diagrams of the sheet.
class tinclino : public tdiagrammrahmen
{
  public:
    tinclino();

    int anzahl() const override { return anzinklinometer; }
    Diagrammgeometrie& geometrie(int nr) override { return rec(nr).g; }
    QString objektwort() const override { return QStringLiteral("Inklinometer "); }
    /// The editor (0: starting with the chooser).
    void welchesdiagramm(int nidia) override;
    void grunddateneingabe(int nr) override;
    /// Chooser and values dialog of diagram nr in turn until the chooser is
    /// cancelled.
    void messwerteeingabe(int nr) override;
    /// The values dialog of measurement k of diagram nr.
    void messwerteeingabe(int nr, int k);
    /// Lets the user pick one of the 30 measurements; false for OK and cancel.
    bool messungauswaehlen(int nr, int& k);
    /// The pens dialog of diagram nr.
    void linienstifteaendern(int nr);
    /// The letters dialog of diagram nr.
    void buchstabenaendern(int nr);
    /// The link dialog of two measurements of diagram nr.
    void werteverknuepfen(int nr);
    /// Asks for a file name and writes the pens of diagram nr.
    void stiftedateispeichern(int nr);
    /// Asks for a file name and reads the pens of diagram nr.
    void stiftedateiladen(int nr);
    /// Writes the pens of diagram nr into a file; false (with `fehler`) when
    /// it could not be written.
    bool stiftedateischreiben(int nr, const QString& name, QString& fehler) const;
    /// Reads the pens of diagram nr from a file. A file without the
    /// identification line leaves the pens and returns true with
    /// `erkannt` false; a damaged file leaves the pens and returns false.
    bool stiftedateilesen(int nr, const QString& name, bool& erkannt, QString& fehler);
    /// The same from a reader that is open (a file or bytes in memory).
    bool stiftedateilesen(int nr, TextFileReader& d, bool& erkannt, QString& fehler);

    /// a cos(angle) + b sin(angle).
    static double umrechnenw(double a, double b, double winkel);
    /// -a sin(angle) + b cos(angle).
    static double umrechnenv(double a, double b, double winkel);

    /// Diagram nr (1..kMaxDiagramme).
    twerte_inclino& rec(int nr);
    const twerte_inclino& rec(int nr) const;

    /// The default letters of every measurement of every record.
    void buchstabenvorbelegen();
    /// The numeric defaults and no values in record n (pens, letters,
    /// measurement names and display switches stay).
    void messwerteloeschensolo(int n);
    /// No diagrams; every record cleared as above; saved.
    void messwerteloeschen();
    /// Writes the document block; with `leer` only the head with a count of 0.
    void speichern(Zeilenziel& f, bool leer);
    /// Reads the document block; with `anhaengen` the diagrams are added
    /// after the existing ones (the surplus past 30 is read over).
    void laden(Zeilenquelle& f, bool anhaengen);
    /// Writes diagram nr into the clipboard buffer.
    void putklemmbrett(int nr, tklemmbrett& ck) const;
    /// Adds one diagram from the clipboard buffer after the existing ones,
    /// selected. False (with the error box) when full or when the body
    /// does not fit the record.
    bool getklemmbrett(tklemmbrett& ck);
    /// Deletes diagram nr; later ones move down one place.
    void loeschen(int nr);
    /// Draws every diagram (mitpos 5: titles at the level bhoehe;
    /// mitmesslatte: a white box behind each diagram).
    void paint(int mitpos, bool mitmesslatte, double bhoehe);
    /// Draws diagram nr.
    void zeichnen(int nr, int mitpos, bool mitmesslatte, double bhoehe);
    /// Marks the diagrams and the document unsaved.
    void geaendert();

    int anzinklinometer = 0; ///< diagrams in use
    int maxbez = 15;         ///< diagram names are padded to this many characters
    int maxbezmess = 25;     ///< visible characters of the axis title's edit
    QString asciname;        ///< last tab-separated value file
    QString ascipfad;        ///< folder and pattern of the value file dialog
    QString stiftname;       ///< last pens file
    QString stiftpfad;       ///< folder and pattern of the pens file dialogs
    QString kernnungstifte = QString::fromLatin1(kStiftekennung); ///< identification line of pens files
    int messwerta = 1;    ///< first measurement last chosen in the link dialog
    int messwertb = 2;    ///< second measurement last chosen in the link dialog
    int subtrahieren = 5; ///< 5: the link dialog subtracts, 6: it adds

  private:
    /// Reads one diagram into r (r holds what the record held before).
    void diagrammlesen(Zeilenquelle& f, twerte_inclino& r);
    /// Adds one diagram place; false (with the error box) when full.
    bool neuerplatz();
    /// Reports "Zu viele Diagramme".
    static void zuviele();

    std::array<std::unique_ptr<twerte_inclino>, kMaxDiagramme + 1> werte; ///< the records (from index 1)
    friend class Inclinoeditor;
};

/// The inclinometer diagrams of the program (made at start-up).
extern tinclino* inclino;
