#pragma once
// The SEP data of one borehole: the head data of a SEP borehole file and up
// to 250 SEP layer lines, each with its short-text flag.
//
// Contents:
//   1. tsepdat: fields with their defaults, line accessors, head setters
//   2. the head-data block and the layer line pair of the document file
//   3. the clipboard form of the head data
//   4. the SEP data file (fixed 80-column lines in the OEM code page)
//   5. unit-level helpers: copysepzeilen, kommazupunkt, setzeersteszeichen
//
// Every borehole profile owns one tsepdat (250 lines), every multi-level
// gauge up to five, made when first asked for (created with 15 lines,
// stored with 250 all the same).
#include "sep/blockzeilen.h"

#include <QChar>
#include <QString>
#include <memory>

/// Most SEP layer lines of one object.
constexpr int kSepZeilenMax = 250;
/// Longest text a SEP line may be declared with.
constexpr int kSepTextlaengeMax = 255;
/// Number of head values in the clipboard form.
constexpr int kSepKopfwerte = 121;

/// Flag that new and cleared SEP lines receive: 5 the line is a SEP short
/// text, 6 it is not. A program-wide setting.
extern int mitsepstandard;

/// Survey type of a SEP file.
enum tartderdatei : int {
    ig_, ///< engineering geology ("IG")
    ge_, ///< general geology ("GE")
    se_, ///< raw-material exploration ("SE")
    hy_, ///< hydrogeology ("HY")
    bv_, ///< petroleum geology ("BV")
};

/// The SEP description of one borehole (head data and layer lines).
class tsepdat
{
  public:
    /// Makes one: at most 250 layers and 255 characters a line, `nr` numbers
    /// the default file name. Larger limits show "Konstanten fehlerhaft in
    /// "tsepdat" !|" and give no object.
    static std::unique_ptr<tsepdat> create(int maxrks, int stringlaenge, int nr);

    // Line accessors (layer i, 1..250; outside that range nothing happens
    // and the getters give an empty text or false) -----------------------------

    /// Clears every line with the flag, then sets the head fields to their
    /// defaults; survey type, line count, identification lines and file names stay.
    void nullsetzen(int sepodervrd);
    /// Line i := empty, its flag := sp.
    void sepaufnull(int i, int sp);
    /// Line and flag i1 := line and flag i2.
    void copysep(int i1, int i2);
    /// Exchanges lines and flags i1 and i2.
    void swapsep(int i1, int i2);
    QString getsep(int i) const;
    void setzesep(const QString& s, int i);
    void setsep(int i, const QString& s) { setzesep(s, i); }
    QString holesepfordia(int i) const { return getsep(i); }
    /// True when line i is a SEP short text (flag 5).
    bool mitsepkurz(int i) const;
    /// The flag of line i (0 outside the range).
    int holemitsep(int i) const;
    void setzemitsepkurz(int i, int newmitsepkurz);
    /// Toggles the flag of line i between 5 and 6 (anything else becomes 5)
    /// and returns the new value in `sepodervrd`.
    void changemitsepkurz(int i, int& sepodervrd);
    /// Layer lines read from a SEP file (valid right after reading one).
    int getanzahl() const { return anzahlsch; }

    // Head fields that the profiles set and read ----------------------------------

    QString getnamederbohrung() const { return namederbohrung; }
    void setnamederbohrung(const QString& s) { namederbohrung = s; }
    /// `hoehezuNN` trimmed, followed by " mNN".
    QString gethoehezuNN() const;
    /// Stores r with 2 decimals ("-0.00" for exactly 0) in the 7 columns of
    /// the SEP file. A value that does not fit even with fewer decimals is
    /// refused (false, field unchanged) instead of losing its leading digits.
    bool sethoehezuNN(double r);
    /// The groundwater depth text after `kommazupunkt`, or "-1.0" when it is
    /// not a number (no groundwater recorded).
    QString getgwflur();
    /// Stores r >= 0 in the 5 columns of the SEP file, with 1 decimal or,
    /// where that does not fit, none; negative values clear the field. A
    /// value that does not fit even without decimals is refused (false,
    /// field unchanged).
    bool setgwflur(double r);
    /// Easting and northing rounded, and the drilling date (days since
    /// 30 Dec 1899) as DDMMYYYY.
    void setbimwerte(double hoch, double rechts, double bohrdatum);

    // Document block and layer lines ------------------------------------------------

    /// Reads the head-data block (any of its three versions).
    void sepkopfladen(Zeilenquelle& f);
    /// Writes the head-data block (version 2).
    void sepkopfspeichern(Zeilenziel& f) const;
    /// Reads the line pair of layer i (flag, then the line).
    void liessep(Zeilenquelle& f, int i);
    /// Writes the line pair of layer i.
    void schreibsep(Zeilenziel& f, int i) const;
    void schreibsep_sv_nach_quor(Zeilenziel& f, int i) const { schreibsep(f, i); }

    // Clipboard form: 121 values, strings and characters ------------------------------

    /// Puts the head values into a clipboard buffer (plusstr / pluschar).
    template <class Puffer> void sepkopputklemmbrett(Puffer& k) const;
    /// Takes them back (getstr / getchar); a buffer that runs short leaves
    /// the remaining fields as they are.
    template <class Puffer> void sepkopgetklemmbrett(Puffer& k);

    // SEP data file (80-column lines, OEM code page) -------------------------------------

    /// Lets the user choose a SEP file and checks its first head line; sets
    /// the survey type, `dateiname` and `dateipfad`. False when cancelled or
    /// unsuitable (after the "Fehlerhaftes Dateiformat !|" box).
    bool sepdateichecken();
    /// Reads the file named by `dateiname` (chosen by sepdateichecken).
    /// False with the reader's error when it cannot be read. A file with
    /// more layer records than a profile holds gives the first ones and the
    /// message "Zu viele Schichten !!".
    bool sepdateiladen();
    /// Proposes the name of `vorschlag` with the survey type's extension,
    /// asks for the file and writes the comment and head lines into `f`,
    /// which stays open for the layer records (schreibeschicht) and is
    /// committed by the caller. False when the user cancels or the file
    /// cannot be started: then nothing may be written.
    bool sepdateispeichern(TextFileWriter& f, const QString& vorschlag);
    /// Appends one layer record (split into lines of 80 columns).
    void schreibeschicht(TextFileWriter& f, const QString& zeile);
    /// Writes the comment line and head lines 1..25 into an open file (the
    /// file part of sepdateispeichern); the fields are padded in place.
    void sepkopfzeilenschreiben(TextFileWriter& f);
    /// Reads a SEP file from an open reader (the file part of sepdateiladen).
    /// The survey type is not taken from the file. Records beyond the
    /// profile's limit are not taken; `zuvieleschichten` tells of them.
    bool sepdateilesen(TextFileReader& f);
    bool zuvieleschichten = false; ///< the last file read held more layer records than were taken
    /// The two-letter code of the survey type ("IG" .. "BV").
    QString typkuerzel() const;

    /// Two objects with the same head fields, lines and flags.
    bool gleicherinhalt(const tsepdat& b) const;

    // Fields in declaration order, with their defaults after nullsetzen ------------------
    QString hochwert;               ///< northing, Gauss-Krüger, 7 digits
    QString rechtswert;             ///< easting, Gauss-Krüger, 7 digits
    tartderdatei artderdatei = ig_; ///< survey type of the SEP file
    int anzahlsch = 0;              ///< layer lines read; running line counter while a SEP file is written
    QChar ausbau;                   ///< well completion code '0', '1' or '2'
    QChar messverfahren;            ///< depth measuring method
    QChar datensicherheit;          ///< data reliability (confidentiality for BV)
    QChar wertigkeit;               ///< value class
    QChar koordsystem;              ///< coordinate system
    QChar koordfindung;             ///< how the coordinates were found: L, F, K or A
    QChar wasseranalyse;            ///< water analyses
    QChar pumpversuch;              ///< pumping tests
    QChar kopfok, schichtok;        ///< head-checked and layers-checked marks
    QChar mfachkies1, mfachkies2, mfachkies3; ///< multiple gravel pack marks of packs 1..3
    QChar hoehensystem;                       ///< height system
    QChar hoehenfindung;                      ///< how the height was found
    QString anzahlstufen;                     ///< number of stages
    QString gebiet;                           ///< area
    QString anzweiterfilter, anzweitwspr,
        anzweitpfil;                         ///< numbers of further filters, water barriers, gauge filters
    QString aufschlussart;                   ///< kind of exploration (BA, BK, BV, TG, TP, SK, SB)
    QString abisz;                           ///< letter suffix "A-Z"
    QString filter1nw, filter2nw, filter3nw; ///< nominal widths of filters 1..3 in mm
    QString lfdnr;                           ///< running number / diary number
    QString z25zweckderbohrung;              ///< purpose code of line 25 (class code for BV)
    QString esurveyvon, esurveybis, natgamvon, natgambis; ///< electrical survey and natural gamma log ranges
    QString flowmvon, flowmbis, kallogvon, kallogbis;     ///< flowmeter and caliper log ranges
    QString tk;                                           ///< sheet number of the topographic map 1:25,000
    QString arnum;                                        ///< archive number
    QString wspr1von, wspr1bis, kies1von, kies1bis;       ///< water barrier 1 and gravel pack 1 from/to
    QString wspr2von, wspr2bis, kies2von, kies2bis;       ///< water barrier 2 and gravel pack 2 from/to
    QString wspr3von, wspr3bis, kies3von, kies3bis;       ///< water barrier 3 and gravel pack 3 from/to
    QString endteufe;                                     ///< final depth
    QString enddurchmesser;                               ///< final diameter (final horizon for BV)
    QString filter1von, filter1bis, filter2von, filter2bis, filter3von, filter3bis; ///< filters 1..3 from/to
    QString pfil1von, pfil1bis, pfil2von, pfil2bis, pfil3von, pfil3bis; ///< gauge filters 1..3 from/to
    QString entnahmeinm3;                                               ///< withdrawal rate
    QString gwflur;                                                     ///< groundwater depth below ground
    QString azimut;                                                     ///< azimuth
    QString datumbearbeitung1, datumbearbeitung2;                       ///< dates of processors 1 and 2
    QString archivnr;                                                   ///< archive number of the log
    QString erlaubnisnummer;                                            ///< permit number
    QString ruhegwugok;                         ///< rest water level in m below ground
    QString z21datumderbearbeitung;             ///< date of processing (line 21)
    QString archivnrpumpv;                      ///< archive number of the pumping test
    QString beixxmabsenkung;                    ///< drawdown in m belonging to the withdrawal
    QString teufenverlust, abweichstrecke;      ///< depth loss, deviation length
    QString hoehempzumgel;                      ///< height of the measuring point
    QString abwendteuferechts, abwendteufehoch; ///< deviation of the final depth, easting and northing
    QString nummerdertk5;                       ///< number of the 1:5,000 map sheet
    QString hoehezuNN;                          ///< height of the starting point in m above sea level
    QString abweichungbexxxxm;                  ///< deviation at a depth
    QString z08datumderbearbeitung;             ///< date of line 8
    QString datumdergwmessung;                  ///< date of the groundwater measurement
    QString bohrzeitvon, bohrzeitbis;           ///< drilling period from and to
    QString aufschlussbez;                      ///< short designation of the exploration ("Sch", "B", "BS")
    QString geogrlaengeendteufe, geogrbreiteendteufe; ///< final depth as geographic longitude and latitude
    QString geogrlaenge, geogrbreite;                 ///< geographic longitude and latitude
    QString idoel;                                    ///< oil and gas identification number
    QString gemeindekennzahl;                         ///< municipality code
    QString filter1mat, filter2mat, filter3mat;       ///< filter materials
    QString namejahrderinterpretation;      ///< name and year of the interpretation of the layer log
    QString dateihinweise;                  ///< file notes
    QString z24bearbeiter1, z24bearbeiter2; ///< processors 1 and 2
    QString pfil1mat, pfil2mat, pfil3mat;   ///< gauge filter materials
    QString autor;                          ///< author of the layer log / responsible hydrogeologist
    QString bearbeiter;                     ///< processor
    QString messbezpktbez;                  ///< designation of the measuring reference point
    QString materialausbau;                 ///< material of the riser pipes
    QString z23bearbeiterfirma;             ///< processing company
    QString bohrverfahren;                  ///< drilling method
    QString bohrlochmessungen;              ///< borehole logging company
    QString sonstigemessungen;              ///< other measurements
    QString bohrzweck;                      ///< purpose of the borehole
    QString namedertk25;                    ///< name of the map sheet 1:25,000
    QString ortderbohrung;                  ///< place of the borehole
    QString namederbohrung;                 ///< name of the borehole
    QString projekt;                        ///< project
    QString auftraggeber;                   ///< client
    QString bohrfirma;                      ///< drilling company
    QString comment;                        ///< free comment line, the first line of a SEP file
    QString dateikennung01;                 ///< identification line of the head-data block, version 1
    QString dateikennung02;                 ///< identification line of the head-data block, version 2
    QString dateiname, dateipfad;           ///< SEP file name and the path offered by the file dialogs
    OneBased<qint8, kSepZeilenMax> mitsep;  ///< per line: 5 a SEP short text, 6 not
    OneBased<QString, kSepZeilenMax> sep;   ///< the SEP layer lines, index = layer number

    /// One head value of the clipboard form: a text field or a character field.
    struct Kopfwert {
        QString tsepdat::*text = nullptr;  ///< the text field, or null
        QChar tsepdat::*zeichen = nullptr; ///< the character field, or null
    };
    /// The 121 head values in the order of the clipboard form.
    static const std::array<Kopfwert, kSepKopfwerte>& kopfwerte();

  private:
    tsepdat() = default;
    /// The defaults of the fields of head lines 27-121 that a block read sets
    /// before it takes what the block carries.
    void kopfnachladenvorgaben();
};

/// n as text, trimmed, padded with blanks on the left to 3 characters.
QString izeile(int n);
/// Prepends the fill character until the text has l characters; never cuts.
void lfuell(QString& s, QChar c, int l);
/// Cuts the text to l characters or appends the fill character up to l.
void rfuell(QString& s, QChar c, int l);

/// Copies the 250 SEP lines and flags of `quelle` into `ziel`.
void copysepzeilen(tsepdat& ziel, const tsepdat& quelle);
/// Replaces the first "," by "." and trims blanks on both sides.
void kommazupunkt(QString& s);
/// Puts the first character of a non-empty text into the character field.
void setzeersteszeichen(QChar& feld, const QString& s);

// Templates ---------------------------------------------------------------------------

template <class Puffer> void tsepdat::sepkopputklemmbrett(Puffer& k) const
{
    for (const Kopfwert& w : kopfwerte()) {
        if (w.text)
            k.plusstr(this->*w.text);
        else
            k.pluschar(this->*w.zeichen);
    }
}

template <class Puffer> void tsepdat::sepkopgetklemmbrett(Puffer& k)
{
    for (const Kopfwert& w : kopfwerte()) {
        if (w.text)
            k.getstr(this->*w.text);
        else
            k.getchar(this->*w.zeichen);
    }
}
