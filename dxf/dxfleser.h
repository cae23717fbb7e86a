#pragma once
// The DXF reader: turns the drawing entities of a DXF text file into lines,
// texts and polygons of the free drawing and hands each finished element to
// one of three operations of a derived class (which places it somewhere).
//
// It reads the sections HEADER (the limits and line-type scales), TABLES
// (layers and line types), BLOCKS (block definitions, kept as finished
// drawing objects) and ENTITIES, and the entities TEXT, ATTRIB (after an
// INSERT), POLYLINE/VERTEX/SEQEND, LWPOLYLINE, LINE, POINT, CIRCLE, ARC,
// ELLIPSE, SPLINE, SOLID, TRACE, INSERT and DIMENSION; everything else is
// skipped pair by pair. Curves become chains of straight lines, splines the
// polygon of their control points; wide polyline segments become filled
// polygons; an INSERT hands on moved, scaled and turned copies of its
// block's elements.
//
// Texts are read in the Windows code page (or the OEM one, by the switch),
// those of AutoCAD 2007 and later releases ($ACADVER AC1021 on) in UTF-8.
// Block references nest to any depth where each block is defined before
// the blocks that insert it; a reference to a block defined further down
// the file is followed one level deep.
//
// What it cannot do: MTEXT, HATCH, 3DFACE and the other entities, binary
// DXF, 3-D.
//
// Input from outside is bounded: curves are cut into at most 60 pieces,
// tables hold at most 2000 layers and line types, at most 2001 block
// definitions are kept, and one import produces at most kMaxDxfElemente
// elements, one INSERT at most a quarter of them; whatever goes beyond is
// refused (an insert stops expanding, the entities after it are read) and
// the report says that the file was not loaded completely. So does a
// group-code line that is not a whole number: a line is missing or too many,
// every pair after it would be read shifted, and the reading ends there.
#include "cad/objektliste.h"

#include "base/dateien.h"
#include "base/zahlen.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

/// Most entries of the layer table and of the line-type table.
constexpr int kMaxDxfTabelleneintraege = 2000;
/// Most block definitions kept (records 0..2000).
constexpr int kMaxDxfBloecke = 2001;
/// Most elements one import hands on or stores in its blocks.
constexpr qint64 kMaxDxfElemente = 1000000;
/// One INSERT (its array and the blocks it references) hands on at most
/// this share of the import's element limit: 1/4. A runaway insert stops
/// there, and the entities after it still find room.
constexpr qint64 kDxfEinfuegungsanteil = 4;
/// Straight pieces of a full circle.
constexpr int kDxfKreisteilung = 60;
/// Pieces of an ellipse arc, whatever its span.
constexpr int kDxfEllipsenteilung = 49;

/// meibits bit 0: the entity names its own layer or colour.
constexpr qint32 kDxfEigeneFarbe = 1;
/// meibits bit 1: the entity is not to be drawn (layer off or frozen, paper
/// space, not in the drawing plane).
constexpr qint32 kDxfVerborgen = 2;
/// meibits bit 2: the line type is "BYBLOCK": a line of a block takes the
/// dash kind and length of the INSERT that draws it.
constexpr qint32 kDxfStrichartVomBlock = 4;

/// One entry of the layer table.
struct tlayer {
    QString name;      ///< layer name
    QString ltypename; ///< name of its line type
    qint32 farbnr = 1; ///< colour number (negative: switched off)
    qint32 meibits = 0; ///< flags of group 70 (bit 0: frozen)
};

/// One entry of the line-type table.
struct tltype {
    QString name;         ///< line-type name
    qint32 art = 0;       ///< dash kind 0..3 guessed from the description
    double laenge = 5.0;  ///< dash length in mm, 5..10
};

/// One block definition: where its elements lie in the block store and the
/// references to blocks that were not yet defined when it was read.
struct treclinietexte {
    QString bezei;               ///< block name
    QString mylayername;         ///< layer of the block
    double basisx = 0, basisy = 0; ///< base point
    qint32 objnr1 = 0;           ///< first element in the block store
    qint32 objnr2 = 0;           ///< one past the last element
    bool binsichtbar = true;     ///< the block is drawn (group 67 bit 0 clear)
    QStringList strl;            ///< names of the referenced blocks
    std::vector<double> rinsx, rinsy;   ///< insertion points of the references
    std::vector<double> rinsfx, rinsfy; ///< scale factors of the references
    std::vector<double> rinsdre;        ///< rotations of the references in degrees
};

/// The reader. A derived class places the elements (addierelinie,
/// addieretext, addierepolygon) and may replace the closing report.
class tdxf
{
  public:
    tdxf();
    virtual ~tdxf();
    tdxf(const tdxf&) = delete;
    tdxf& operator=(const tdxf&) = delete;

    /// The whole import: settings dialog, file dialog, reading, report.
    /// True after a file was read; false when a dialog was cancelled or the
    /// file cannot be opened.
    virtual bool dodxf();
    /// The settings dialog alone; true when closed by OK.
    bool einstellungsdialog();
    /// The import run of one file (abort dialog, reading, report); false
    /// (with the "Fehler" box, no report) when the file cannot be opened.
    bool dxfdateilesen(const QString& name);
    /// The import run of text already in memory.
    bool dxfdatenlesen(const QByteArray& daten, const QString& name);

    /// Receivers of every finished element outside a block definition; p is
    /// a work record that the next entity changes again: a receiver copies it.
    virtual void addieretext(ttexte_mincad& p, qint32 meibits) = 0;
    virtual void addierelinie(tlinie_mincad& p, qint32 meibits) = 0;
    virtual void addierepolygon(tpolygon_mincad& p, qint32 meibits) = 0;
    /// The closing report (here a box with the number of items read).
    virtual void dxfmeldung();
    /// Entities, table entries and header variables read.
    qint32 getanzbefehle() const { return anzbefehle; }

    // Results and settings ---------------------------------------------------
    bool vollstaendiggeladen = true;    ///< false when something was refused or could not be stored
    double dxfblattbreite = 0;          ///< width of the drawing limits (kept only)
    double dxfblatthoehe = 0;           ///< height of the drawing limits (kept only)
    qint32 alsanifontlesen = 5;         ///< 6: texts are converted from the OEM code page
    qint32 autocad_kreisteilung = kDxfKreisteilung; ///< straight pieces per full circle
    qint32 mitstandardfarbelinien = 5;  ///< 5: every line gets stdline
    qint32 mitstandardfarbetexte = 5;   ///< 5: every text gets stdtext
    qint32 mitstandardfarbefuellung = 6; ///< 5: every fill gets stdpoly
    qint32 trace_und_solid_alslinien = 6; ///< 5: SOLID and TRACE become four outline lines
    rcolor_ext stdline, stdtext, stdpoly; ///< the standard colours
    double standardstiftbreite = 0.2;   ///< pen width (mm) of every line read
    double faktorschriftgroesse = 1.0;  ///< factor of every text height read
    QString dxfname;                    ///< file chosen last
    QString dxfpfad;                    ///< pattern of the open dialog
    bool mitabbruchdialog = true;       ///< show the abort dialog while reading
    qint64 maxelemente = kMaxDxfElemente; ///< most elements of one import

  protected:
    ttexte_mincad texte;            ///< work text record
    tlinie_mincad linie;            ///< work line record
    tpolygon_mincad mypolygon_mincad; ///< work polygon
    qint32 anzbefehle = 0;          ///< items read

  private:
    /// Where the running import is.
    struct Lauf;

    bool lesen(TextFileReader& f);
    bool lieszeilenpaar();
    void befehlgelesen(const QString& name);
    bool abbruchgefragt();
    /// Texts are converted from the OEM code page: the switch is on and the
    /// file is not one of the UTF-8 releases.
    bool oemtexte() const;

    bool ebenesichtbar(const QString& name) const;
    void ebenenattribute(const QString& name, rcolor_ext& farbe, qint32& art, double& laenge) const;
    void linientypattribute(const QString& name, qint32& art, double& laenge) const;
    const tlayer* suchelayer(const QString& name) const;
    const tltype* sucheltype(const QString& name) const;

    bool liesheader();
    bool liestables();
    /// The entries of one table (LAYER or LTYPE) from its first entry on;
    /// `feld` takes every group of an entry but its name.
    template <class Eintrag, class Feld>
    bool liestabelle(const QString& name, std::vector<Eintrag>& eintraege, QHash<QString, int>& index, Feld feld);
    bool lieslayer();
    bool liesltype();
    bool liesblocks();
    /// Entities up to ENDSEC or ENDBLK; erstespaarlesen: the current pair is not yet one of them.
    bool liesentities(bool erstespaarlesen);

    /// Kinds of element whose colour a common group sets.
    enum class Farbart { linie, text, fuellung };
    /// Groups 8, 6, 62, 67, 210, 220 of any entity; true when taken.
    bool gemeinsamegruppe(Farbart art, rcolor_ext& farbe, qint32& meibits);
    /// The flags that the layer `name` (group 8) gives an entity.
    void ebenenbits(const QString& name, qint32& meibits) const;
    /// Group 6, the line type, into a dash kind and length: "BYLAYER" keeps
    /// those of the layer, "BYBLOCK" is continuous and sets
    /// kDxfStrichartVomBlock.
    void linientypgruppe(qint32& art, double& laenge, qint32& meibits) const;
    void liniezuruecksetzen();
    /// The next group of the entity that is not a common one; false at the
    /// next "0" pair or at the end of the file (the entity is then dropped).
    bool entitaetsgruppe(Farbart art, rcolor_ext& farbe, qint32& meibits);

    struct Textgruppen;
    /// Groups 10, 20, 11, 21, 40, 50, 72 and 1 of a text; true when taken.
    bool textgruppe(Textgruppen& g);
    void textbeginnen();
    /// Places, colours and cleans the text and hands it on.
    void textweitergeben(const Textgruppen& g, rcolor_ext farbe, qint32 meibits);

    bool liestext();
    /// The ATTRIBs after an INSERT; false at the end of the file.
    bool liesattrib(qint32 insertbits);
    /// Groups 8 and 62 of a polyline also give its own colour; then the common groups.
    bool polyliniengruppe(rcolor_ext& polyfarbe, qint32& meibits);
    bool liespolyline();
    bool liesvertex();
    bool lieslwpolyline();
    bool lieslinie();
    /// The groups of a POINT or CIRCLE named `name`: the point (10, 20)
    /// into linie.x1, linie.y1, group 40 into radius. False when a global
    /// error stopped the reading.
    bool punktgruppen(const QString& name, double& radius, qint32& meibits);
    bool liespunkt();
    bool lieskreis();
    bool liesbogen();
    bool liesellipse();
    bool liesspline();
    bool liessolid();
    bool liesinsert();

    void bogenlinien(double anf, double end, double rx, double ry, double xm, double ym, qint32 meibits);
    void segment(double x1, double y1, double x2, double y2, double w1, double w2, double g,
                 bool schliessend, rcolor_ext polyfarbe, qint32 meibits);
    void breitesegment(double x1, double y1, double x2, double y2, double w1, double w2);
    bool bogensegment(bool breit, qint32 meibits, double x1, double y1, double x2, double y2, double g,
                      double w1, double w2, rcolor_ext fuellfarbe);
    void breiterbogen(double xm, double ym, double r, double s, double e, double ws, double we);
    void solidausgeben(const std::array<double, 8>& ecken, rcolor_ext farbe, qint32 meibits);
    void neuespolygon(bool geschlossen, bool gefuellt, rcolor_ext farbe);

    /// Hands an element on: to the block store inside a block definition,
    /// else to the derived class. False once the element limit is reached.
    bool textweiter(ttexte_mincad& t, qint32 meibits);
    bool linieweiter(tlinie_mincad& l, qint32 meibits);
    bool polygonweiter(tpolygon_mincad& p, qint32 meibits);
    bool platzfuerelement();
    /// False (and the import not complete) when a value is not finite.
    bool endlich(std::initializer_list<double> werte);
    /// Copies of block `nr`'s elements for an INSERT.
    struct Einfuegung;
    void blockeinfuegen(const Einfuegung& e, qint32 nr, const treclinietexte* referenz, qint32 refnr);
    qint32 sucheblock(const QString& name) const;

    std::unique_ptr<Lauf> lauf_; // state of the running import (null between imports)
    QString code_, wert_;        // the pair read last: group code and value
    qint32 gruppe_ = -1;         // the group code as a number (-1 when it is none)
};

/// A real as a single real, held inside the single range (file values may
/// lie far beyond it).
inline float alsfloat(double v)
{
    constexpr double grenze = 3.0e38;
    return float(v > grenze ? grenze : v < -grenze ? -grenze : v);
}

/// Deletes "%%u" and "%%o", turns "%%d", "%%p", "%%c" into "°", "±", "Ø"
/// and "%%%" into "%" (either case of the letters).
QString ersetzesonderzeichen(const QString& s);
/// Turns the escapes "\U+XXXX" (four hex digits, either case) into their
/// characters, as every release writes them for characters outside the
/// file's code page: two escapes of a surrogate pair give one character
/// beyond 16 bits, and so do eight hex digits (as ezdxf writes it). What is
/// no whole escape of a character a text can hold stays as it stands: too
/// few digits, a lone surrogate, U+0000 and the control characters (which
/// would break the line of the text in the drawing files). One pass from
/// the left, so a decoded backslash starts no new escape.
QString dxfunicodeescapes(const QString& s);
