#pragma once
// The SEP short-text interpreter and its catalogue.
//
// Sections:
//   1. Catalogue records and tables (rusepkurz, tusepkurz)
//   2. Column and groundwater kinds
//   3. Errors of a run (SepFehler)
//   4. The interpreter class tsep: options, catalogue, results, operations
//   5. The global interpreter `sep`
//
// A layer of a borehole log is described by a SEP short text such as
// "2.40/qh/fS;u2/f/br=gr/feu/1.5-2.4,2(bgp)": depth, geological units,
// main and secondary soil components, genesis, colours, additions and
// samples, separated by "/". `tsep::interpretiere` turns it into long
// texts, a tidied short text, soil code numbers, the soil group,
// consistency bits, lime marks, groundwater levels and samples, looking
// every abbreviation up in the catalogue "SEPKURZ.TXT" (German long texts)
// or "SEPKURZ-e.TXT" (English long texts). The interpreter shows nothing:
// it returns the collected errors; the caller shows them with
// `zeigesepfehler` (sep/sepfehlerdialog.h).
#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class TextFileReader;
class TextFileWriter;

// 1. Catalogue ----------------------------------------------------------------

/// One catalogue entry.
struct rusepkurz {
    QString sk;   ///< abbreviation typed in short texts; the search key (exact, case-sensitive)
    QString sku;  ///< abbreviation written into the generated short text
    QString sl;   ///< long text
    int code = 0; ///< soil code number (main soils, secondary soils, genesis); 0 none
    QChar spal = QLatin1Char('-'); ///< column of the layer-description form: b, c, d, h, 3; '-' none
};

/// Highest number of entries of one catalogue table.
constexpr int kSepMaxEintraege = 500;

/// One catalogue table: entries 1..500 hold the catalogue; entry 0 is the
/// built-in end-of-hole addition "et" (only searched in the additions).
using tusepkurz = std::array<rusepkurz, kSepMaxEintraege + 1>;

/// The eight catalogue tables in file order.
enum class SepTabelle {
    strati = 0,   ///< geological units
    petroh = 1,   ///< main soil components
    petron = 2,   ///< secondary soil components
    petroa = 3,   ///< rock properties
    genese = 4,   ///< genesis
    farben = 5,   ///< colours
    zusaetze = 6, ///< additions
    proben = 7,   ///< sample kinds
};
constexpr int kSepTabellen = 8;

/// Identification line of the catalogue file.
inline const QString kSepKennung0 = QStringLiteral("SEP-Kuerzel");
/// File names of the German and the English catalogue and of the listing.
inline const QString kSepDateiDeutsch = QStringLiteral("SEPKURZ.TXT");
inline const QString kSepDateiEnglisch = QStringLiteral("SEPKURZ-e.TXT");
inline const QString kSepDateiListe = QStringLiteral("SEPKURZ.ERG");

/// The catalogue held apart from the interpreter while it is read, so that a
/// file that turns out unsuitable leaves the interpreter's tables untouched.
struct SepKatalog {
    std::array<std::vector<rusepkurz>, kSepTabellen> tabellen; ///< entries 1..n of each table, in order
};

/// Outcome of reading or writing a catalogue file.
struct SepDateiErgebnis {
    bool ok = false;    ///< the whole file was read or written
    bool fehlt = false; ///< the file does not exist (reading; no message is due)
    QString meldung;    ///< error text for the caller's box ("Datei ungeeignet !|", ...), empty on success
    QString ohneplatz;  ///< after a write: the characters the file could not hold (written as "?")
};

/// Reads a catalogue from its lines (already decoded); the first line must be
/// "SEP-Kuerzel". Counts above 500, missing lines and codes that are no whole
/// number make the file unsuitable.
SepDateiErgebnis sepkatalogauszeilen(const QStringList& zeilen, SepKatalog& katalog);
/// The lines of a catalogue file in the exact file layout.
QStringList sepkatalogzeilen(const SepKatalog& katalog);
/// Where the catalogue file `name` is read from: the program's own folder
/// when it holds one (found ignoring case), else the installed one.
QString sepkatalogpfad(const QString& name);
/// Reads a catalogue file (Windows-1252, CR LF or LF).
SepDateiErgebnis sepkatalogdateilesen(const QString& pfad, SepKatalog& katalog);
/// Writes a catalogue file (Windows-1252, CR LF), replacing an old one only
/// when the new one was written completely.
SepDateiErgebnis sepkatalogdateischreiben(const QString& pfad, const SepKatalog& katalog);

// 2. Columns and groundwater ----------------------------------------------------

/// Column of the layer-description form that an addition belongs to.
enum tsepspalte { kein = 0, bbbb = 1, cccc = 2, dddd = 3, hhhh = 4, drei = 5, ende = 6 };

/// Kinds of groundwater marks; `gwdummy` means no mark is pending.
enum tsepgrundwasser {
    nogw = 0,
    gwruhe = 1,   ///< at rest
    gwangest = 2, ///< risen
    gwende = 3,   ///< water level (encountered, end of drilling)
    gwarte = 4,   ///< artesian
    gwgefal = 5,  ///< fallen
    gwgesp = 6,   ///< confined
    gwdummy = 7,
};

// 3. Errors ------------------------------------------------------------------------

/// One error of an interpretation run: its category and its message.
struct SepFehler {
    QString kategorie; ///< field word or kind ("Tiefen", "Farbe", "Proben 2", ...)
    QString meldung;   ///< the message
    bool operator==(const SepFehler&) const = default;
};

// 4. The interpreter ----------------------------------------------------------------

/// Source of the assignment of the SEP fields to the long texts A1, A2 and B
/// (rows 1..3, positions 1..7; data fields 1 main soil, 2 secondary soil,
/// 3 colour, 4 genesis, 5 geological unit, 6 additions, 7 samples).
using SepZuordnung = std::function<int(int zeile, int position)>;

class tsep
{
  public:
    /// `createsep`: options at their defaults, empty tables, no catalogue read.
    tsep();

    // Options (5 yes, 6 no) ------------------------------------------------------
    int langtxtmitstrati = 6;       ///< long text 1 of the three-line layout starts with the geological units
    int langtxtmitgenese = 6;       ///< three-line layout: genesis goes into line 2
    int altecodenummernvergabe = 5; ///< code numbers by the old method (all codes into one list)
    int hauptbodenmitundtrennen = 1;   ///< joining two main soils: 0 comma, 1 "+", 2 "und"/"and", 3 "/"
    int sepkuerzelinenglisch = 6;      ///< use the English catalogue
    int sktxtmitgeteilt = 6;           ///< generated short text keeps "/" and ";"
    int sktxtmitstrati = 5;            ///< short text includes geological units
    int sktxtmitgenese = 5;            ///< short text includes genesis
    int sktxtmitfarbe = 5;             ///< short text includes colours
    int sktxtmitzusatz = 5;            ///< short text includes additions
    int sktxtmitfreiemtext = 6;        ///< short text includes free texts
    int geringmit2strichen = 6;        ///< intensity 1 marked with two apostrophes
    int qualitaet_ohneueberstrich = 6; ///< intensities 4 and 5 marked with "*" instead of the overline marker
    int langtxtmitzusatz = 6;          ///< three-line layout: additions go into line 2
    int probentextmit2tiefen = 6;      ///< sample texts carry both depths
    int spalte_b_usw_richtig = 6;      ///< kept in the options block; changes no result
    QString txtsehrschwach, txtschwach, txtmittel, txtstark, txtsehrstark; ///< the five intensity words
    QString kurztextefuersonderprobe;    ///< sample abbreviations of special samples (comma-separated)
    QString kurztextefuergekernteprobe;  ///< sample abbreviations of cored samples
    QString kurztextefuergestoerteprobe; ///< sample abbreviations of disturbed samples
    QString gwendestr_, gwangeststr_, gwruhestr_, gwartestr_, gwgefalstr_,
        gwgespstr_;        ///< groundwater additions
    QString einstkennung1; ///< first line of the options block

    // Translation ------------------------------------------------------------
    /// Translates message texts; unset: the program's dialog-text translation.
    std::function<QString(const QString&)> dialogtext;
    std::function<QString(const QString&)> graphiktext; ///< translates texts drawn on the sheet; unset: none
    std::function<bool()>
        graphikenglisch; ///< translator present with graphics translation on ("and" for "und")

    /// Where the long-text assignment comes from (the assignment form by default).
    SepZuordnung zuordnung;

    // Catalogue -----------------------------------------------------------------
    /// Chooses the German or English catalogue from the program and data
    /// folders and reads it. A missing file is no error here: the
    /// interpreter then reports one clear message per run.
    SepDateiErgebnis sepdateiladen(int unbenutzt = 0);
    /// After a language change: reads the catalogue of the chosen language;
    /// does nothing without a usable English file.
    SepDateiErgebnis sepdateineuladen();
    /// True when the English file exists and its first line is "SEP-Kuerzel".
    bool englischvorhandentesten();
    /// `laden`: with `ohnedialog` 0 the open dialog asks for the file first
    /// (cancel: false, nothing read); then the file in use is read.
    SepDateiErgebnis laden(int ohnedialog);
    /// `speichern`: asks for the name with the save dialog (cancel: false) and
    /// writes the catalogue there. The dialog starts in the program's own
    /// folder when the catalogue in use is the installed one.
    SepDateiErgebnis speichern();
    /// Reads the catalogue file `pfad` (the file in use becomes that file).
    /// The tables keep their contents when the file is missing or unsuitable.
    SepDateiErgebnis ladenaus(const QString& pfad);
    /// Writes the catalogue into `pfad`.
    SepDateiErgebnis speichernnach(const QString& pfad) const;
    /// Takes over a catalogue read elsewhere.
    void katalogsetzen(const SepKatalog& katalog);
    /// The catalogue as it is held.
    SepKatalog katalog() const;
    /// True once a catalogue file was read successfully.
    bool katalogvorhanden() const { return katalog_geladen; }

    QString dateiname, dateipfad;     ///< catalogue in use
    QString dateiname_d, dateipfad_d; ///< German catalogue
    QString dateiname_e, dateipfad_e; ///< English catalogue
    QString ergename, ergepfad;       ///< listing file
    bool englischvorhanden = false;   ///< a usable English file exists

    /// The eight tables and their counts. Code that changes an entry's
    /// abbreviation in place (without a new count) calls katalogveraendert
    /// afterwards, so the lookups see the change.
    tusepkurz strati, petroh, petron, petroa, genese, farben, zusaetze, proben;
    int anzstrati = 0, anzpetroh = 0, anzpetron = 0, anzpetroa = 0, anzgenese = 0, anzfarben = 0,
        anzzusaetze = 0, anzproben = 0;
    /// Tells the lookups that the tables were changed.
    void katalogveraendert() { ++katalogstand_; }

    // The run --------------------------------------------------------------------
    /// Interprets one layer's short text; `naltecodenummernvergabe` 5 selects
    /// the old code method. Returns the errors of the run (empty on success);
    /// the caller shows them under its caption (`zeigesepfehler`).
    std::vector<SepFehler> interpretiere(const QString& kurztext, int naltecodenummernvergabe);
    /// `news`: the text with every `alt` replaced by `neu`.
    static QString news(QChar alt, QChar neu, const QString& text);
    /// Bracket and quote check; on failure `art` is 1 (brackets) or 2 (quotes).
    static bool checkklammernusw(int& art, QStringView text);
    /// Joining rule of the long texts (mode "°" glue, " , " comma, else blank).
    /// False when the text was left out because the target would pass 250
    /// characters.
    static bool incst(QString& ziel, const QString& modus, const QString& text);
    /// Tidies a long text.
    static void versaeubern(QString& text);
    /// Umlaut of the first "blaulich", "rotlich", "schwarzlich", "graulich", "braunlich".
    static void farbeversaeubern(QString& text);
    /// Tidies the generated short text by the short-text options.
    void sktxtversaeubern(QString& text) const;
    /// The tidying at the end of a run: the short-text rules, then, without
    /// the split marks, the long-text rules.
    void kurztextversaeubern(QString& text) const;

    // Results (getters) ------------------------------------------------------------
    /// Layer depth of the last run (metres).
    float gettiefe() const { return tiefe; }
    /// False when the last run could not read the depth field (the run then
    /// lists the depth error and the depth stays 0).
    bool tiefegelesen() const { return tiefelesbar; }
    /// Layer depth with 2 decimals, no leading blanks.
    void gettiefestr(QString& s) const;
    QString gettiefestr() const
    {
        QString s;
        gettiefestr(s);
        return s;
    }
    /// The generated short text.
    void getkurztext(QString& s) const { s = sktxt; }
    QString getkurztext() const { return sktxt; }
    /// Three-line layout: main soils (with units), genesis/additions and colours,
    /// secondary soils, within the limits l1..l3 (drops what does not fit, beeping).
    void getlangtextquor(QString& txt1, QString& txt2, QString& txt3, int l1, int l2, int l3);
    /// Long text A1 (1), A2 (2) or B (3) by the long-text assignment.
    QString getlangtextsoloquor(int inr) const;
    /// The first four codes in assignment order (new code method).
    void getcodenummern(int& ib1, int& ib2, int& ib3, int& ib4) const;
    /// Codes 1..4 of group 1 (the list of the old code method), never below 0.
    int geti1() const { return codeodernull(1, 1); }
    int geti2() const { return codeodernull(1, 2); }
    int geti3() const { return codeodernull(1, 3); }
    int geti4() const { return codeodernull(1, 4); }
    /// Soil group (column h) without commas, cut to lctxt characters.
    void getgruppequor(QString& gruppe, int lctxt) const;
    /// Consistency bit set of the last run.
    int getkonsistenz() const { return konsistenz; }
    /// Lime mark: "", "O", "+", "++", "+++".
    void getkalkgehalt(QString& s) const { s = kalkgehalt; }
    /// Groundwater level of kind 1..6: depth -1 and empty text when none, else
    /// the depth and "depth text" (empty when it would reach 201 characters).
    void getgrundwasserallgemein(int art, double& tief, QString& gwstr) const;
    void getgrundwasserruhe(double& t, QString& s) const { getgrundwasserallgemein(gwruhe, t, s); }
    void getgrundwasserangest(double& t, QString& s) const { getgrundwasserallgemein(gwangest, t, s); }
    void getgrundwasserende(double& t, QString& s) const { getgrundwasserallgemein(gwende, t, s); }
    void getgrundwasserarte(double& t, QString& s) const { getgrundwasserallgemein(gwarte, t, s); }
    void getgrundwassergefal(double& t, QString& s) const { getgrundwasserallgemein(gwgefal, t, s); }
    void getgrundwassergesp(double& t, QString& s) const { getgrundwasserallgemein(gwgesp, t, s); }
    /// The three sample columns of sample 1..9: material and kinds, remark
    /// (with the range), lower depth; each cut to its limit.
    void getspalte456(int ispa, QString& sp1, QString& sp2, QString& sp3, int l1, int l2, int l3) const;
    /// Sample kind 0 none, 1 special, 2 cored, 3 disturbed.
    void getprobenart(int ispa, int& iart) const;
    /// All samples as one text.
    QString getprobentext() const;
    /// Raw fields 2..6 with "/" as blanks (getzusatz without a final ", et").
    QString getstrati() const { return rohfeld(fstrati); }
    QString getpetro() const { return rohfeld(fpetro); }
    QString getgenese() const { return rohfeld(fgenese); }
    QString getfarbe() const { return rohfeld(ffarbe); }
    QString getzusatz() const;
    /// Column texts of the layer-description form in two lines of length n.
    void getspalteallgemein(const QString& text, QString& z1, QString& z2, int n) const;
    /// Column texts of the layer-description form (nothing in the program
    /// depends on their line breaking).
    void getspalteab(QString& z1, QString& z2, QString& z3, QString& z4, int n) const;
    void getspaltec(QString& z1, QString& z2, int n) const { getspalteallgemein(azusatz[cccc], z1, z2, n); }
    void getspalted(QString& z1, QString& z2, int n) const { getspalteallgemein(azusatz[dddd], z1, z2, n); }
    void getspaltee(QString& z1, QString& z2, int n) const { getspalteallgemein(sfarbe, z1, z2, n); }
    void getspaltef(QString& z1, QString& z2, int n) const { getspalteallgemein(sgenese, z1, z2, n); }
    void getspalteg(QString& z1, QString& z2, int n) const { getspalteallgemein(sstrati, z1, z2, n); }
    void getspalteh(QString& z1, int n) const;
    void getspalte3(std::array<QString, 9>& zeilen, int n) const;

    // Catalogue getters (i = 1..n) ---------------------------------------------------
    int getanzstrati() const { return anzstrati; }
    int getanzpetroh() const { return anzpetroh; }
    int getanzpetron() const { return anzpetron; }
    int getanzfarben() const { return anzfarben; }
    int getanzgenese() const { return anzgenese; }
    int getanzzusatz() const { return anzzusaetze; }
    QString getstratialles(int i) const { return alles(strati, anzstrati, i); }
    QString getstratilang(int i) const { return eintrag(strati, anzstrati, i).sl; }
    QString getstratikurz(int i) const { return eintrag(strati, anzstrati, i).sk; }
    QString getpetrohalles(int i) const { return alles(petroh, anzpetroh, i); }
    QString getpetrohlang(int i) const { return eintrag(petroh, anzpetroh, i).sl; }
    QString getpetrohkurz(int i) const { return eintrag(petroh, anzpetroh, i).sk; }
    int getpetrohcode(int i) const { return eintrag(petroh, anzpetroh, i).code; }
    QString getpetronalles(int i) const { return alles(petron, anzpetron, i); }
    QString getpetronlang(int i) const { return eintrag(petron, anzpetron, i).sl; }
    QString getpetronkurz(int i) const { return eintrag(petron, anzpetron, i).sk; }
    int getpetroncode(int i) const { return eintrag(petron, anzpetron, i).code; }
    QString getfarbealles(int i) const { return alles(farben, anzfarben, i); }
    QString getfarbelang(int i) const { return eintrag(farben, anzfarben, i).sl; }
    QString getfarbekurz(int i) const { return eintrag(farben, anzfarben, i).sk; }
    QString getgenesealles(int i) const { return alles(genese, anzgenese, i); }
    QString getgeneselang(int i) const { return eintrag(genese, anzgenese, i).sl; }
    QString getgenesekurz(int i) const { return eintrag(genese, anzgenese, i).sk; }
    int getgenesecode(int i) const { return eintrag(genese, anzgenese, i).code; }
    QString getzusatzalles(int i) const { return alles(zusaetze, anzzusaetze, i); }
    QString getzusatzlang(int i) const { return eintrag(zusaetze, anzzusaetze, i).sl; }
    QString getzusatzkurz(int i) const { return eintrag(zusaetze, anzzusaetze, i).sk; }

    /// Sets the five intensity words to their defaults.
    void standardqualitaeten();
    /// Sets the three sample-kind lists to "so", "kp", "bog, bgp".
    void standardproben();
    /// Sets the six groundwater additions to "gw", "gws", "gwr", "gwa", "gwf", "gwg".
    void standardgrundwasser();

    // Options block of the settings file (sepoptionen.cpp) ------------------------
    /// Writes the 24 lines of the options block.
    void einstspeichern(TextFileWriter& f) const;
    /// Reads the block; `version` is the settings version (lines 9 to 15
    /// from 5 on, the sample lists from 12 on, the groundwater additions from
    /// 13 on; older files leave those at their defaults). A line that is not
    /// a number is marked with the reader's error.
    void einstladen(TextFileReader& f, int version);

    // Catalogue search for legends (seplegende.cpp) ---------------------------------
    /// The entry whose code is `code` and whose abbreviation stands as a word
    /// in the SEP short text: main soils first, then (with `mitnebenboden`)
    /// the secondary soils, then genesis. Found: `outcode`, `nummer` (i,
    /// 10000 + i or -i) and the text in the chosen form; else the text is
    /// empty and the two others are left alone.
    void searchforlegende(bool mitnebenboden, int code, int langform, int kurzform, int& outcode, int& nummer,
                          QString& text, const QString& kurztext) const;
    /// The text of the entry `nummer` as searchforlegende gave it (empty
    /// outside the tables). `code` is not used.
    void getextforlegende(int code, int nummer, int langform, int kurzform, QString& text) const;

    // Results of the last run (read through the getters) -------------------------
    float tiefe = 0;                  ///< layer depth in metres
    bool tiefelesbar = false;         ///< the depth field of the last run was a number
    QString stiefe;                   ///< depth field text
    QString sstrati, sgenese, sfarbe; ///< long texts of geological units, genesis, colours
    QString szusatzsum;               ///< long text of the current addition token
    QString ssproben;                 ///< samples field text
    QString fstrati, fpetro, fgenese, ffarbe, fzusatzsum; ///< raw field texts 2..6
    QString spetroh, spetron;                             ///< long texts of main and secondary soils
    QString sktxt;                                        ///< generated short text
    std::array<QString, 6> azusatz;                       ///< additions' long texts by column (tsepspalte)
    std::array<int, 4> k1234{}; ///< codes in groups 1..3 (main, secondary, genesis); [0] unused
    std::array<std::array<int, 5>, 4> i1234{}; ///< code numbers of groups 1..3, positions 1..4
    int konsistenz = 0;                        ///< consistency bit set
    QString kalkgehalt;                        ///< lime mark "", "O", "+", "++", "+++"
    tsepgrundwasser grundwasser = gwdummy;     ///< pending groundwater kind
    std::array<float, 8> grundwassertiefe{};   ///< groundwater depth by kind, -1 none
    std::array<QString, 8> grundwasserstr;     ///< groundwater text by kind
    int aktanzproben = 0;                      ///< number of samples read (0..9)
    std::array<int, 10> artderprobe{};         ///< sample kind 0..3 of samples 1..9
    std::array<std::array<QString, 4>, 10>
        proben_erg;       ///< per sample: 0 lower depth, 1 remark, 2 material and kinds, 3 upper depth
    QStringList spalte_b; ///< emptied at the start of each run

  private:
    // Lookup and assembly
    bool ermittlesuch(bool klammerstop);
    void qualitaet(QString& out);
    void calcstrati(QString& out);
    void calcpetro(QString& out, bool hauptboden);
    void calcgenese(QString& out);
    void calcfarbe(QString& out);
    void calczusatz(QString& out);
    bool freiertext(QString& out);
    void realzahl(QString& out);
    void sktxtsetzen(bool freiertxt, const QString& text);
    void geteiltsetzen(const QString& trenner);
    void fuellezusatz(const QString& text);
    /// Joins a piece to column `spalte` of the additions, whole or not at
    /// all; a column that once left a piece out takes nothing more.
    void spaltefuellen(tsepspalte spalte, const QString& text);
    /// Joins a text to the long text being read (incst) and notes in
    /// `stueckzulang` when it did not fit.
    void langtextanfuegen(QString& out, const QString& modus, const QString& text);
    void inccodenummern(int code, int gruppe);
    int checkanfang(QString& out);
    /// `kategorie` is the German field word, translated when an
    /// abbreviation is reported missing (kuerzelfehlt).
    void tokenschleife(QStringView text, QString& out, int feldart, const QString& kategorie);
    void zusatzschleife(QStringView text);
    bool probenlesen();
    void fehlermerken(const QString& kategorie, const QString& meldung);
    /// Notes a missing abbreviation under the German field word `kategorie` (translated here).
    void kuerzelfehlt(const QString& kategorie, QStringView kuerzel);
    void klammerfehler(int art, const QString& kategorie);
    void getteiltexte(const QString& kurztext);
    int zuordnungfeld(int zeile, int position) const;
    /// True when a long text holds the genesis (its codes are then collected).
    bool genesezugeordnet();
    void hauptbodenanfuegen(QString& text, int k, const QString& feldtext) const;
    int codeodernull(int gruppe, int nr) const;
    QString qualitaetswort(int q) const;
    QString tr_d(const QString& s) const;
    /// Glues the "-ish" suffix of the catalogue's language ("lich" in German,
    /// "ish" in English with the stem spelt as English spells it) to the
    /// last word of `out`.
    void nachsilbeanhaengen(QString& out);
    /// Drops every dash left over from an omitted colour (" - x" -> " x").
    static void farbstrichweg(QString& text);
    QString tr_g(const QString& s) const { return graphiktext ? graphiktext(s) : s; }
    static QString rohfeld(const QString& feld);
    static const rusepkurz& eintrag(const tusepkurz& t, int anz, int i);
    static QString alles(const tusepkurz& t, int anz, int i);
    /// The table t (SepTabelle order), its count and its first searched
    /// entry (0 for the additions, whose entry 0 is "et", else 1).
    const tusepkurz& tabelle(SepTabelle t) const;
    int anzahl(SepTabelle t) const;
    /// The eight counts as they stand (SepTabelle order).
    std::array<int, kSepTabellen> anzahlen() const
    {
        return {anzstrati, anzpetroh, anzpetron, anzpetroa, anzgenese, anzfarben, anzzusaetze, anzproben};
    }
    /// Where an abbreviation stands in the catalogue: the first entry of
    /// each table in table order (SepTabelle order) and the first addition
    /// of column b or c; -1 where there is none.
    struct Fundorte {
        std::array<int, kSepTabellen> erster;
        int zusatzbc;
        int in(SepTabelle t) const { return erster[size_t(t)]; }
    };
    /// The places of kuerzel in all tables, found with one lookup in a hash
    /// of the abbreviations of all tables.
    const Fundorte& fundorte(QStringView kuerzel) const;
    /// The first entry of table t, in table order, whose abbreviation is kuerzel; -1 none.
    int suche(SepTabelle t, QStringView kuerzel) const { return fundorte(kuerzel).in(t); }

    // Working fields
    // The token loops walk the field text by position: shaupt is the rest
    // of the field not yet read, ssuch the abbreviation being looked up (a
    // piece of the field text, or of ssuchohneziffer once its intensity digit
    // was taken out). Both are valid only while a field is read.
    QStringView shaupt;
    QStringView ssuch;
    QString ssuchohneziffer;          ///< ssuch without its intensity digit (kept for its capacity)
    QString feldmitkomma;             ///< the units field with a comma behind it (kept for its capacity)
    QString farbkurz;                 ///< short text of a colour, composed or not (kept for its capacity)
    QString stueckdavor;              ///< the long text before the piece being read (kept for its capacity)
    bool stueckzulang = false;        ///< a text of the piece being read did not fit into its long text
    std::array<bool, 6> spaltevoll{}; ///< additions' columns (tsepspalte) that left a piece out
    QStringList gekuerzt;             ///< German field words whose long texts were cut in this run
    bool gefunden = false;
    int qualitaetswert = 3;
    int izusatz = 0;
    tsepspalte lastzusatz = kein;
    int aktaltecodenummernvergabe = 5;
    int genesezugeordnet_ = -1; ///< answer of genesezugeordnet in this run; -1 not asked yet
    std::vector<SepFehler> fehler;
    bool katalog_geladen = false;
    // The places of every abbreviation of all tables; rebuilt when the
    // tables changed (katalogstand_ moved) or a count differs.
    void kuerzelindexbauen() const;
    bool fundortestimmen(const Fundorte& f, QStringView kuerzel) const;
    /// One abbreviation of the index and its places.
    struct Indexeintrag {
        QString kuerzel; ///< the abbreviation
        Fundorte orte;   ///< its places
    };
    mutable std::vector<Indexeintrag> kuerzelindex_; ///< every abbreviation once
    /// Slots of the index into kuerzelindex_ (-1 free), a power of two of
    /// them, at least half free: an abbreviation's slot is at its hash or in
    /// the next slots up to a free one.
    mutable std::vector<qint32> indexplaetze_;
    mutable std::array<int, kSepTabellen> indexanzahl_{};
    mutable quint64 indexstand_ = ~quint64(0);
    quint64 katalogstand_ = 0; // moved by every change of the tables
};

// 5. The global interpreter -----------------------------------------------------------

/// The program's one interpreter, created at start-up.
extern tsep* sep;
