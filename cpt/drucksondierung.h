#pragma once
// The cone penetration tests (CPTs) of the document: the record of one CPT
// and the collection of up to 20 of them with the options all CPTs share.
//
// Contents:
//   1. limits and defaults
//   2. the record of one CPT (cpt) and its Es(Rf) table rows (bisfak)
//   3. the consistency classes (tcu_konsistenz)
//   4. the collection (tdrucksondierung): slots, reset, copy, delete,
//      evaluation, table files, document and clipboard blocks
//   5. the services of the soil identification chart and the qc legend
//
// Readers and evaluations show no dialogs; what the user must be told comes
// back as a Blockmeldung or a result. The dialogs are in cptdialoge.h and
// asciilesen.h, the readings import in cptimport.h.
#include "base/dateien.h"
#include "base/zahlen.h"
#include "graphics/dcl.h"
#include "sep/blockzeilen.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class tklemmbrett;

// 1. Limits and defaults ------------------------------------------------------------

constexpr int kMaxCpts = 20;        ///< CPTs in the document
constexpr int kMaxMesswerte = 7000; ///< readings of one CPT
constexpr int kMaxRfesZeilen = 14;  ///< rows of an Es(Rf) table (rows 1..14; row 0 is the lower bound)
constexpr int kMinCuKlassen = 2;    ///< fewest consistency classes the class dialog offers
constexpr int kMaxCuKlassen = 8;    ///< most consistency classes the class dialog offers
/// Most consistency classes a document block or clipboard may bring (the table
/// is resized to what they hold; this only keeps a broken count from
/// allocating without end).
constexpr int kMaxCuKlassenGelesen = 1000;
constexpr quint8 kCptJa = 5;   ///< yes in a yes/no byte
constexpr quint8 kCptNein = 6; ///< no in a yes/no byte

/// What the table-file readers return for a file of another kind.
inline const QString kDateiUngeeignet = QStringLiteral("Datei ungeeignet !|");
/// The message of every path that would add a 21st CPT.
inline const QString kZuVieleCpts = QStringLiteral("Zu viele Drucksondierungen !!|");

// 2. The record of one CPT ------------------------------------------------------------

/// A reading array: indices 0..7000, index 0 stays 0. A reading takes
/// storage when it is written, so a CPT holds only as many readings as it
/// has used (room for 7000 readings of four quantities in each of 20 CPTs
/// was 2.2 MB); a reading never written reads 0.
class twerte
{
  public:
    float& operator[](size_t i)
    {
        pruefen(i);
        if (i >= w_.size()) {
            platzbis(w_, i, size_t(kMaxMesswerte) + 1);
            w_.resize(i + 1, 0.0f);
        }
        return w_[i];
    }
    float operator[](size_t i) const
    {
        pruefen(i);
        return i < w_.size() ? w_[i] : 0.0f;
    }
    /// Equal when every reading 0..7000 reads the same.
    bool operator==(const twerte& b) const
    {
        for (size_t i = 0; i <= size_t(kMaxMesswerte); ++i)
            if (!((*this)[i] == b[i]))
                return false;
        return true;
    }

  private:
    static void pruefen(size_t i)
    {
        if (i > size_t(kMaxMesswerte))
            qFatal("CPT reading %zu outside 0..%d", i, kMaxMesswerte);
    }
    std::vector<float> w_; ///< readings 0..w_.size()-1 as written
};
/// The evaluation's results of the readings 0..7000 (Es, phi or cu).
using tauswertung = std::array<float, kMaxMesswerte + 1>;

/// One row of an Es(Rf) table.
struct bisfak {
    float bis = 0;    ///< upper Rf bound of the row in percent
    float faktor = 0; ///< Es factor alpha of the row
    bool operator==(const bisfak&) const = default;
};
/// An Es(Rf) table: rows 0..14, row 0 stays (0, 0).
using fakvec = std::array<bisfak, kMaxRfesZeilen + 1>;

/// One cone penetration test.
struct cpt {
    QString bez;                   ///< name of the CPT
    QString hoehetext;             ///< height of the top as the user typed it
    QString textunter;             ///< free text drawn under the CPT
    float hoehe = 0;               ///< numeric value of hoehetext (height of the top)
    float dhoehe = 0;              ///< height offset added to hoehe for the drawing
    float xpos = 5.0f;             ///< x position on the sheet
    float undodx = 0;              ///< last move step in x, kept for undo
    float undody = 0;              ///< last move step in y, kept for undo
    float szmax = 20.0f;           ///< qc axis maximum
    float szmaxreib = 0.6f;        ///< fs axis maximum
    float szb = 4.0f;              ///< width of the qc diagram
    float dszb = 5.0f;             ///< qc axis division
    float disreib = 1.0f;          ///< gap between the fs and the qc diagram
    float szbreib = 4.0f;          ///< width of the fs diagram
    float szmaxverh = 5.0f;        ///< Rf axis maximum
    float szbverh = 4.0f;          ///< width of the Rf diagram
    float disverh = 1.0f;          ///< gap between the Rf and the qc diagram
    float dszbverh = 1.0f;         ///< Rf axis division
    float rmag_achsen_cpt = 20.0f; ///< axis text size in tenths of a millimetre
    float szmaxes = 40.0f;         ///< Es axis maximum
    float szminpwdr = 0;           ///< u axis minimum (never above 0)
    float szmaxpwdr = 2.0f;        ///< u axis maximum
    float szbpwdr = 4.0f;          ///< width of the u diagram
    float dispwdr = 1.0f;          ///< gap between the u diagram and its neighbour
    float dszbpwdr = 0.4f;         ///< u axis division
    float rf_grenz_phi = 1.5f;     ///< phi is evaluated only where Rf is at most this value
    float szmin_phi = 25.0f;       ///< phi axis minimum
    float szmax_phi = 45.0f;       ///< phi axis maximum
    float dszb_phi = 5.0f;         ///< phi axis division
    float rf_grenz_cu = 1.5f;      ///< cu is evaluated only where Rf is at least this value
    float szmin_cu = 0;            ///< cu axis minimum
    float szmax_cu = 200.0f;       ///< cu axis maximum
    float dszb_cu = 50.0f;         ///< cu axis division
    float gam_mittel_cu = 10.0f;   ///< mean unit weight gam(m) above a reading, kN/m³
    float konus_fak_cu = 20.0f;    ///< cone factor Nk
    float sz_breite_es = 4.0f;     ///< width of the Es diagram
    float distanz_es = 1.0f;       ///< gap of the Es diagram
    float sz_breite_phi = 4.0f;    ///< width of the phi diagram
    float distanz_phi = 1.0f;      ///< gap of the phi diagram
    float sz_breite_cu = 4.0f;     ///< width of the cu diagram
    float distanz_cu = 1.0f;       ///< gap of the cu diagram
    float dszbes = 10.0f;          ///< Es axis division
    float dszbreib = 0.2f;         ///< fs axis division
    float penbreite = 0.4f;        ///< pen width of curves and frame in mm
    float sznull = 0;              ///< qc axis minimum
    float szt = 10.0f;             ///< depth of the diagrams below the top
    bool selek = false;            ///< selected on the sheet
    quint8 steifemodul_mit_rf =
        kCptJa;                      ///< 5: Es from the Es(Rf) table; 6: from the soil identification chart
    quint8 artabshoehe = 0;          ///< depth labels: 0 depths, 1 heights, 2 both
    quint8 ro = 0;                   ///< red of the CPT's pen
    quint8 ge = 0;                   ///< green of the CPT's pen
    quint8 bl = 0;                   ///< blue of the CPT's pen
    qint32 cptbez_zereli = 1;        ///< alignment of name and height: 1 centred, 2 right, 3 left
    qint32 dszt = 1;                 ///< depth axis division in whole metres
    qint32 anzrfes = 8;              ///< rows of the Es(Rf) table in use (1..14)
    qint32 anzwerte = 0;             ///< number of readings (0..7000)
    quint8 mitreibung = kCptJa;      ///< fs diagram shown
    quint8 mitspitzendruck = kCptJa; ///< qc diagram shown
    quint8 mitporenwasserdruck = kCptNein;         ///< u diagram shown; u readings are stored only then
    quint8 mitverhaeltnis = kCptJa;                ///< Rf diagram shown
    quint8 mites = kCptNein;                       ///< Es diagram shown
    quint8 mitphi = kCptNein;                      ///< phi diagram shown
    quint8 artphiformel = 1;                       ///< phi formula 1, 2 or 3
    quint8 mitcu = kCptNein;                       ///< cu diagram shown
    twerte tiefe{};                                ///< depths of the readings (m below the top)
    twerte druck{};                                ///< cone resistance qc of the readings (MN/m²)
    twerte reib{};                                 ///< sleeve friction fs of the readings (MN/m²)
    twerte pwdr{};                                 ///< pore pressure u of the readings (MN/m²)
    rstifttype_ext pwdr_stift{0.5f, 0, 0, 255, 0}; ///< pen of the u curve
    fakvec bisfaktabrfes{};                        ///< the Es(Rf) factor table
    rcolor_ext myrgb{255, 255, 255};               ///< background colour of the diagrams
};

/// The default Es(Rf) table (8 rows, rows 9..14 zero).
fakvec standardrfes();
/// Number of rows of the default Es(Rf) table.
constexpr int kStandardRfesZeilen = 8;

// 3. Consistency classes -----------------------------------------------------------------

/// One consistency class of the cu evaluation.
struct tcu_konsistenz {
    QString txt;      ///< its name
    double cu = 0;    ///< upper bound of the class in kN/m²
    rcolor_ext myrgb; ///< its colour
    bool operator==(const tcu_konsistenz&) const = default;
};

// 5. Services of the soil identification chart and the qc legend ----------------------

/// The colourings of CPT diagrams the legends and the chart provide.
enum class Cptfarbgebung {
    Spitzenwiderstand,   ///< the qc diagram by the qc legend's classes
    Reibungsverhaeltnis, ///< the Rf diagram by the Rf legend's classes
    Bodenindex           ///< the Rf diagram by the chart's soil polygons
};

/// What the evaluation asks of the soil identification chart and the qc
/// legend. Until those objects exist the answers say "no chart in use".
struct Bodenindexdienste {
    /// True when the point (qc, fs) lies inside the chart's density polygon.
    std::function<bool(float druck, float mant)> binlagerung;
    /// The Es factor of the first soil polygon holding (qc, fs) and its
    /// number in nr; 0 when none holds it.
    std::function<float(const cpt& c, int& nr, float druck, float mant)> getalpha_es;
    /// The qc legend's switch: 5 while the chart's polygons are in use.
    std::function<quint8()> polygonverwenden;
    /// The chart's explanation of how Es is found from it (Es dialog).
    std::function<QString()> getcombodiatext;
    /// Name and alpha of soil polygon i of the chart (empty and -1.0 outside 1..20).
    std::function<QString(int i)> getbodpolyname;
    std::function<double(int i)> getbodpolyalpha;
    /// True while the diagram of that kind is coloured (see cptfarbig).
    std::function<bool(Cptfarbgebung)> farbig;
    /// Colours one step of a diagram (see cptfarbflaeche).
    std::function<void(Cptfarbgebung, const cpt&, double, double, double, double, double, double)>
        farbflaeche;
    /// The class colour of a reading (see cptklassenfarbe).
    std::function<bool(Cptfarbgebung, double, double, rcolor_ext&)> klassenfarbe;
};

/// True while the diagram of this kind is coloured: the qc or the Rf legend's
/// colouring is on, or (Bodenindex) the soil identification chart is shown.
bool cptfarbig(Cptfarbgebung art);
/// Fills the strip (0, d1), (a1, d1), (a2, d2), (0, d2) of a CPT diagram in
/// the current map (x the diagram's value, y the depth) with farbe, cut at
/// the value axis's ends so that it stays inside its diagram.
void cptstreifenfuellen(const rcolor_ext& farbe, double a1, double a2, double d1, double d2);
/// Colours one step of a CPT diagram between two neighbouring readings, in
/// the caller's current map (x the diagram's value, y the depth), when that
/// colouring is on (through cptstreifenfuellen):
///   Spitzenwiderstand: wert = qc, mant = fs of the two readings; the qc
///     legend's class of the second (deeper) reading colours the step from 0 to the curve;
///   Reibungsverhaeltnis: wert = Rf, mant unused (pass 1.0); the Rf legend's class of the second reading;
///   Bodenindex: wert = qc, mant = fs; the chart's soil polygon of the first
///     reading colours the Rf diagram from 0 to the Rf curve.
/// Nothing is drawn while no legend or chart is attached.
void cptfarbflaeche(Cptfarbgebung art, const cpt& c, double wert1, double wert2, double mant1, double mant2,
                    double tiefe1, double tiefe2);
/// The colour a legend gives one reading (qc and fs; Rf and 1.0 for the Rf
/// legend; qc and fs for the chart's soil polygon); false (farbe white) when
/// no class or polygon applies.
bool cptklassenfarbe(Cptfarbgebung art, double wert, double mant, rcolor_ext& farbe);
/// The settings blocks of the qc legend and of the Rf legend, which follow
/// the CPT block in the settings file; empty while those legends do not exist.
struct Cptlegendeneinstellungen {
    std::function<void(TextFileWriter&)> cptlegendespeichern; ///< qc legend: write
    std::function<void(TextFileReader&)> cptlegendeladen;     ///< qc legend: read
    std::function<void(TextFileWriter&)> rflegendespeichern;  ///< Rf legend: write
    std::function<void(TextFileReader&)> rflegendeladen;      ///< Rf legend: read
};
/// The legends' settings blocks in force.
Cptlegendeneinstellungen& cptlegendeneinstellungen();

/// The services in force (start-up sets them; see bodenindexdienstestandard).
Bodenindexdienste& bodenindexdienste();
/// Sets the answers of a program without a soil identification chart.
void bodenindexdienstestandard();

// 4. The collection ---------------------------------------------------------------------

/// The CPTs of the document and what they share.
class tdrucksondierung
{
  public:
    tdrucksondierung();

    /// Sets the pattern and default name of the Es(Rf) table files.
    void getpfadnamen();
    /// No CPT in use; every allocated slot reset (slots stay allocated) and
    /// the evaluation options all CPTs share back to their defaults.
    void nullen();
    /// Allocates slot n (1..20) and resets it; false when it cannot be made.
    bool cptanlegen(int n);
    /// Resets the CPT in slot n; nothing for an empty slot. The options
    /// all CPTs share stay.
    void cptnullen(int n);
    /// The default consistency classes.
    void null_cu_konsistenz();
    /// The evaluation options all CPTs share back to their defaults: the
    /// polygon and colouring switches take `polygonundfarbe`, the classes
    /// their defaults.
    void auswertungsoptionenzuruecksetzen(quint8 polygonundfarbe);
    /// Makes the CPT in slot ziel a copy of the one in slot quelle.
    void cptkopieren(int ziel, int quelle);
    /// Deletes CPT nr; the ones above move down.
    void loeschen(int nr);
    /// The CPT in slot n (1..20), or null while the slot is empty.
    cpt* slot(int n);
    const cpt* slot(int n) const;

    // Evaluation (results in eslf[1..anzwerte]) --------------------------------------

    /// Rf in percent of one reading.
    static double reibungsverhaeltnis(float qc, float fs);
    /// Es of every reading of c (MN/m²).
    void berechnesteifemodul(const cpt& c);
    /// phi of every reading of c (degrees).
    void berechnereibungswinkel(const cpt& c);
    /// cu of every reading of c (kN/m²).
    void berechnescherfestigkeit(const cpt& c);
    /// The class colour for the stretch between two readings' cu; false when
    /// no class bound exceeds their mean.
    bool konsistenzfarbe(rcolor_ext& farbe, double cu1, double cu2) const;
    /// Factors <= 0 become 0.01 (one message each, into meldungen when
    /// given), then rows 1..n are sorted by bound. Always true.
    static bool rfestabellepruefen(fakvec& tabelle, int n, std::vector<Blockmeldung>* meldungen = nullptr);
    /// Sorts readings 1..n of c by depth. Always true.
    static bool messwertesortieren(cpt& c, int n);
    /// Sorts the consistency classes ascending by cu (equal bounds keep their order).
    void cukonsistenzsortieren();

    // Table files --------------------------------------------------------------------

    /// Reads an Es(Rf) table file into c; empty on success, kDateiUngeeignet
    /// for a file without the identification line, else the error. On any
    /// failure c stays as it was.
    QString rfesdateilesen(const QString& name, cpt& c) const;
    /// The same from a reader that is open (a file or bytes in memory).
    QString rfesdateilesen(TextFileReader& d, cpt& c) const;
    /// Writes c's Es(Rf) table to a file; an error text or empty on success.
    QString rfesdateischreiben(const QString& name, const cpt& c) const;
    /// Reads a cu-consistency file into the classes; results as rfesdateilesen.
    QString cukodateilesen(const QString& name);
    /// The same from a reader that is open (a file or bytes in memory).
    QString cukodateilesen(TextFileReader& d);
    /// Writes the classes to a cu-consistency file; an error text or empty.
    /// `ohneplatz`, when given, gets the characters the code page could not hold.
    QString cukodateischreiben(const QString& name, QString* ohneplatz = nullptr) const;

    // Settings file ---------------------------------------------------------------------

    /// Writes the CPT block of the settings file (captions, fill switches
    /// and colours, then the legends' blocks).
    void einstsave(TextFileWriter& f) const;
    /// Reads it from the reader's position.
    void einstload(TextFileReader& f);

    // Blocks ---------------------------------------------------------------------------

    /// Writes the document block; with `leer` only the shared lines and count 0.
    bool cptspeichern(Zeilenziel& f, bool leer) const;
    /// Reads the document block; true when every CPT of it was read.
    bool cpteinlesen(Zeilenquelle& f, bool anhaengen, int version);
    /// Reads one CPT of the document block into c.
    void cptlesen(Zeilenquelle& f, cpt& c, int version);
    /// Appends the clipboard body of CPT nr.
    void putklemmbrett(int nr, tklemmbrett& ck) const;
    /// Reads one clipboard body into a new CPT after the last; false (with
    /// the message in meldung) when nothing was added.
    bool getklemmbrett(tklemmbrett& ck, Blockmeldung* meldung = nullptr);

    int cptct = 0;                                     ///< CPTs in the document (0..20)
    std::array<std::unique_ptr<cpt>, kMaxCpts> cpttab; ///< slots 1..20 as entries 0..19
    QString kennungrfes =
        QStringLiteral("Kennung rfes für Drucksondierung"); ///< identification line of Es(Rf) files
    QString ueberspitzendruck =
        QStringLiteral("Spitzenwiderstand qc [MN/m²]");                      ///< caption of the qc diagrams
    QString ueberrf = QStringLiteral("Rf [%]");                              ///< caption of the Rf diagrams
    QString ueberes = QStringLiteral("Steifemodul [MN/m²]");                 ///< caption of the Es diagrams
    QString uebermantelreibung = QStringLiteral("Mantelreibung fs [MN/m²]"); ///< caption of the fs diagrams
    QString ueberphi = QStringLiteral("Reibungswinkel [°]");                 ///< caption of the phi diagrams
    QString uebercu = QStringLiteral("Undränierte Scherf. [kN/m²]");         ///< caption of the cu diagrams
    QString ueberpwdr = QStringLiteral("Porenwasserdruck [MN/m²]");          ///< caption of the u diagrams
    quint8 phi_mitpolygon = kCptJa;                  ///< phi selects readings by the chart's density polygon
    quint8 cu_mitpolygon = kCptJa;                   ///< cu selects readings by the chart's density polygon
    quint8 cu_korr_konsistenz = kCptJa;              ///< the cu diagram is coloured by consistency classes
    quint8 cu_korr_konsistenz_darstellen = kCptJa;   ///< the classes are listed under the cu diagram
    quint8 es_alpha_darstellen = kCptNein;           ///< the alpha values are listed under the Es diagram
    quint8 reibungfarbig = kCptJa;                   ///< fs diagrams filled with colour
    quint8 esfarbig = kCptJa;                        ///< Es, phi and cu diagrams filled with colour
    quint8 mitmantelreibung = kCptJa;                ///< the delimited import reads an fs column
    quint8 mitporenwasserdruckascii = kCptJa;        ///< the delimited import reads a u column
    quint8 esrot = 192, esgruen = 192, esblau = 192; ///< fill colour of the Es, phi and cu diagrams
    quint8 reibrot = 192, reibgruen = 192, reibblau = 192; ///< fill colour of the fs diagrams
    qint32 artmanipulate = 1;                              ///< last choice of the readings manipulation
    qint32 welchwertmani = 1;                              ///< last value chosen in the readings manipulation
    double konstante = 1.0;                                ///< constant of the readings manipulation
    double fakmantel = 1.0;                                ///< factor of the delimited import for fs
    double fakspitze = 1.0;                                ///< factor of the delimited import for qc
    double fakpwd = 1.0;                                   ///< factor of the delimited import for u
    std::unique_ptr<tauswertung> eslf; ///< work array receiving Es, phi or cu of the CPT evaluated last
    QString cuko_dateiname;       ///< default name of the cu-consistency file
    QString cuko_dateipfad;       ///< pattern of the cu-consistency file dialog
    QString kennung_cuko =
        QStringLiteral("QUOR-CU_KONSISTENZ"); ///< identification line of the cu-consistency file
    int anz_cu_konsistenz = 6;                ///< number of consistency classes
    std::vector<tcu_konsistenz>
        cu_konsistenz; ///< the classes as entries 1..anz_cu_konsistenz (entry 0 empty)
    QString rfespfad;  ///< pattern of the Es(Rf) file dialogs
    QString rfesname;  ///< default name of Es(Rf) files

    // Drawing (cptzeichnen.cpp) --------------------------------------------------------

    /// Draws CPTs 1..cptct; false at the first that the user aborts.
    bool paint();
    /// Draws one CPT; false when the user aborts with a right click.
    bool cptzeichnen(cpt& c);

    // Sheet operations (cptblatt.cpp) ---------------------------------------------------

    /// The move tool's hit test: the first CPT whose qc box holds the point.
    bool findenfuerverschieben(int& icpt, double& x1, double& y1, double& dx, double& dy, double& dxdelta,
                               double& dydelta, double xmm1, double ymm1, bool shifttastegedrueckt) const;
    void xsetzen(int icpt, double xnew);       ///< xpos of CPT icpt
    void hoehesetzen(int icpt, double nhoehe);   ///< hoehe of CPT icpt
    void dhoehesetzen(int icpt, double ndhoehe); ///< dhoehe of CPT icpt
    double getxpos(int icpt) const;              ///< xpos of CPT icpt
    double gethoehe(int icpt) const;             ///< hoehe of CPT icpt
    double gettiefe(int icpt) const;             ///< szt of CPT icpt
    double getdhoehe(int icpt) const;            ///< dhoehe of CPT icpt
    /// Shifts every CPT by rx.
    void allexsetzen(double rx);
    /// Mirrors every CPT's qc area about x = xm.
    void spiegeln(double xm);
    /// Outline boxes of every CPT shifted by (rx, ry) (moving).
    void boxzeichnen(double rx, double ry) const;
    /// Selection handles of the selected CPTs shifted by (dx, dy).
    void griffezeichnen(double dx, double dy) const;
    /// Moves the selected CPTs and remembers the step for undo.
    void adddxdy(double dx, double dy);
    void doundo();         ///< takes the last move step back
    void nullundo();       ///< forgets the move steps
    bool undogeht() const; ///< some CPT has a move step to take back
    /// Toggles the selection of the first CPT whose qc box holds the point.
    bool selektieren(double xm, double ym);
    void deselektieren();  ///< clears every allocated slot's selection
    void allesmarkieren(); ///< selects every allocated slot
    bool istselektiert(int nr) const;
    /// Repairs settings that would make an axis empty. Always true.
    bool drucksondierungtesten();
    /// Copies CPT quelle into slot anzahl + 1; false (with the message box)
    /// beyond 20 CPTs.
    bool cptduplizieren(int quelle, int anzahl);

  private:
    bool cptlesenklemmbrett(tklemmbrett& ck, cpt& c);
    /// Takes over from q what the blocks carry for all CPTs: the captions,
    /// the fill switches and colours, the evaluation options and the
    /// consistency classes.
    void gemeinsamesuebernehmen(const tdrucksondierung& q);
    /// Reads one CPT with `lesen` into a scratch collection and a copy of
    /// slot p (allocated); the slot and the shared values take it over only
    /// when `lesen` returns true.
    bool cptganzlesen(int p, const std::function<bool(tdrucksondierung&, cpt&)>& lesen);
};

/// The document's CPTs (made by the program's start-up).
extern tdrucksondierung* drucksondierung;
/// Makes the collection (start-up row 17); a second call keeps the first.
void drucksondierunganlegen();
/// Frees it at exit.
void drucksondierungfreigeben();
/// Reads over one CPT of a document block that cannot be stored (append
/// beyond 20), so that the following blocks are read from their place.
void cptverwerfen(Zeilenquelle& f, int version);
/// The text of a height as the blocks store it: hoehetext when its first
/// word reads as a number, else `ersatz`.
QString cpthoehetext(const QString& hoehetext, const QString& ersatz);
