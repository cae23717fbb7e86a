#pragma once
// The borehole profiles and dynamic probings of the document.
//
// Contents:
//   1. limits of the data model
//   2. presets for new profiles and document-wide settings kept in profile blocks
//   3. records: lag, pr, konsz, rverfuellausbau, rks; rgrenz, lrs; rkurz
//   4. the document tables bohrprofile and rammsondierungen
//   5. defaults, reservation, copying and deleting
//   6. boundary polygons: reset and comparison
//
// There is no document object: the document is the content of these
// tables. Profile and probing records are allocated when a slot is first
// used and then kept for later documents; a profile's layer records are
// allocated one by one as layers are reserved, so an empty document costs
// next to nothing.
#include "base/globale.h"
#include "base/zahlen.h"
#include "sep/blockzeilen.h"
#include "sep/sepdaten.h"

#include <QString>
#include <memory>

// 1. Limits ----------------------------------------------------------------------

constexpr int kProfileMax = 100;       ///< borehole profiles per document
constexpr int kSchichtenMax = 250;     ///< layers per profile
constexpr int kSeitentexteMax = 100;   ///< entries per side-text column
constexpr int kKonsistenzenMax = 100;  ///< consistency intervals per profile
constexpr int kVerfuellungenMax = 30;  ///< backfill layers per profile
constexpr int kAusbautenMax = 30;      ///< casing layers per profile
constexpr int kHomogenklassenMax = 15; ///< homogeneous-zone classes per layer
constexpr int kBodencodeMax = 999;     ///< highest soil code of a layer (0 none; signatures, hatchings, patterns)
constexpr int kSondierungenMax = 100;  ///< dynamic probings per document
constexpr int kSchlagzahlenMax = 501;  ///< blow counts per probing (0.1 .. 50.1 m)
constexpr int kGrenzpolygone = 3;      ///< boundary polygons per probing
constexpr int kGrenzzeilenMax = 10;    ///< value rows per boundary polygon
constexpr int kSondierungstexte = 20;  ///< free texts per probing
constexpr int kKuerzelMin = -3;        ///< first index of the abbreviation table
constexpr int kKuerzelMax = 300;       ///< last index of the abbreviation table

// 2. Presets and document-wide settings ---------------------------------------------

extern int tiefelinksstandard;              ///< new profiles: depth labels left of the column (5/6)
extern int profilnachrechtsstandard;        ///< new profiles: layer texts right of the column (5/6)
extern int artabshoeherksstandard;          ///< new profiles: depth labelling 0/1/2
extern int kurztextnehmenstandard;          ///< new profiles: write the short texts (5/6)
extern int bodengruppenehmenstandard;       ///< new profiles: write the soil group (5/6)
extern int texteengstandard;                ///< new profiles: layer texts close to the column (5/6)
extern int mehrzeiligstandard;              ///< new profiles: line mode of layer texts (101..104)
extern int maxanschlaegestandard;           ///< new profiles: characters per line in multi-line modes
extern double gwabstdvomprofilstandard;     ///< new profiles: distance of the groundwater marks
extern double txtabstd1standard;            ///< new profiles: distance of side-text column 1
extern double txtabstd2standard;            ///< new profiles: distance of side-text column 2
extern int mittiefestandard;                ///< new side texts: write the depth with the text (5/6)
extern int zweihauptbodenartenverwenden;    ///< new layers: two main soil kinds (5/6)
extern QString artbezeichnunghoehestandard; ///< layout of name and height label of profiles read from files

extern int gelaendeliniedarstellen; ///< the terrain line is drawn at every log top (5/6)
extern double gelaendelinielinks;   ///< its length to the left of a log
extern double gelaendelinierechts;  ///< its length to the right of a log

/// Sets the presets above to their values at start-up.
void profilvorgabenstartwerte();
/// Sets the document-wide settings that the profile blocks carry to their
/// defaults (a document without profiles must not keep the previous ones).
void profildokumentwertezuruecksetzen();

// 3. Records ------------------------------------------------------------------------

using kenvec = OneBased<qint32, 4>;                           ///< four soil code numbers
using thomogenbereich = OneBased<qint32, kHomogenklassenMax>; ///< homogeneous-zone class numbers

/// One soil layer.
struct lag {
    float sdm = 1.0f;                        ///< width of the layer in a well log
    float tiefe = 0.0f;                      ///< depth of the layer's base
    QString ftxt;                            ///< long text A1 (main soil description)
    QString sktxt1;                          ///< SEP short text of the layer
    QString dtxt11;                          ///< long text A2
    QString dtxt2l;                          ///< long text B
    QString gruppe;                          ///< soil group
    kenvec bodart;                           ///< four soil code numbers (see docs/glossary.md)
    qint32 myzweihauptbodenartenvonhand = 6; ///< the layer has two main soil kinds as entered (5/6)
    thomogenbereich homoklassennr;           ///< homogeneous-zone class numbers, 0 = none
    bool operator==(const lag&) const = default;
};
using ptrlag = lag*; ///< pointer to a layer
using lagvec =
    OneBased<std::unique_ptr<lag>, kSchichtenMax>; ///< the layer slots of a profile (empty until reserved)
using ptrlagvec = lagvec*;                         ///< pointer to the layer slots

/// One side-text entry.
struct pr {
    float tiefe = 0.0f;      ///< depth of the entry
    quint8 mittiefe = 5;     ///< write the depth or level with the text (5/6)
    qint32 artderprobe = 0;  ///< sample kind: 0 none, 1 special, 2 core, 3 disturbed sample
    double xk1 = 0, yk1 = 0; ///< lower left of the text box as last drawn
    double xk4 = 0, yk4 = 0; ///< upper right of the text box as last drawn
    QString txtli;           ///< the text
    bool operator==(const pr&) const = default;
};
using prvec = OneBased<pr, kSeitentexteMax>; ///< one side-text column

/// One consistency interval.
struct konsz {
    float von = 0.0f;  ///< upper depth
    float bis = 0.0f;  ///< lower depth
    qint32 konart = 0; ///< consistency or density code
    bool operator==(const konsz&) const = default;
};
using konvec = OneBased<konsz, kKonsistenzenMax>; ///< the consistency intervals of a profile

/// One backfill or casing layer.
struct rverfuellausbau {
    float vdm = 1.0f;     ///< width (backfill)
    float tiefe = 0.0f;   ///< depth of the base
    QString ftxt;         ///< description
    QString dtxt1;        ///< second text (backfill only)
    kenvec bodart;        ///< four code numbers of the material
    QString sep;          ///< SEP short text of the material
    qint8 mitsepkurz = 5; ///< the material is given as SEP short text (5/6)
    bool operator==(const rverfuellausbau&) const = default;
};
using tverfuellausbau = OneBased<rverfuellausbau, kVerfuellungenMax>; ///< backfill or casing layers
using ptrtverfuellausbau = tverfuellausbau*;                          ///< pointer to them

/// The stored values of a borehole profile or well: everything but the owned
/// tables, so that copying a record never shares or moves those.
struct rkswerte {
    QString
        artbezeichnunghoehe; ///< name/height label layout: "alignment #lines above top#lines of height text#"
    qint32 DVGW_Richtlinie = 6;      ///< well drawn after the DVGW guideline (5/6)
    qint32 verfuelldarstellen = 6;   ///< draw the backfill layers (5/6)
    qint32 ausbaudarstellen = 6;     ///< draw the casing layers (5/6)
    qint32 tiefelinks = 6;           ///< depth labels left of the column (5/6)
    qint32 profilnachrechts = 5;     ///< layer texts right of the column (5/6)
    qint32 artabshoeherks = 0;       ///< depth labelling: 0 depths, 1 levels only, 2 depths and levels
    qint32 kurztextnehmen = 6;       ///< write the short texts beside the layers (5/6)
    qint32 bodengruppenehmen = 6;    ///< write the soil group (5/6)
    qint32 homogenbereichnehmen = 6; ///< write the homogeneous-zone classes (5/6)
    qint32 hoehenaufokverf = 6;      ///< heights of a well relative to the top of the backfill (5/6)
    qint32 bohrung_brunnen = 0;      ///< 0 borehole profile, 1 well
    bool selek = false;              ///< selected on the sheet
    QString textunter;               ///< text written below the log
    QString bez;                     ///< name of the profile
    QString verfuellhoehetext;       ///< level of the backfill top as entered
    QString hoehetext;               ///< level of the profile top as entered
    float verfuellhoehe = 0;         ///< number of verfuellhoehetext
    float hoeheversatz = 0;          ///< drawing offset of the level
    float myhoehe = 0;               ///< number of hoehetext: the level of the top
    float undodx = 0, undody = 0;    ///< shifts kept for undoing a move
    float xpos = 0;                  ///< world x of the left edge of the column
    QString myguid;                  ///< identifier of the profile (GUID text)
    QString gwpnb_str;               ///< groundwater level after the end of drilling, as entered
    QString gwpang_str;              ///< groundwater level struck
    QString gwpruhe_str;             ///< rest groundwater level
    QString gwartedavor_str;         ///< text before the artesian level
    QString gwarte_str;              ///< artesian groundwater level
    QString gwgefaldavor_str;        ///< text before the fallen level
    QString gwgefal_str;             ///< fallen groundwater level
    QString gwgespdavor_str;         ///< text before the confined level
    QString gwgesp_str;              ///< confined groundwater level
    float gwpnb = -1, gwpang = -1, gwpruhe = -1;  ///< numbers of the level texts; -1 no level
    float gwarte = -1, gwgefal = -1, gwgesp = -1; ///< numbers of the level texts; -1 no level
    float gwabstdvomprofil = 0;                   ///< distance of the groundwater marks from the column
    float bohrbreite = 1.0f;                      ///< width of the column (world x units)
    double bohrdatum = 0;                         ///< drilling date (days since 30 Dec 1899)
    double bimrechtswert = 601227.0;              ///< easting
    double bimhochwert = 5796713.0;               ///< northing
    qint32 txtct1 = 0;                            ///< entries in use in side-text column 1
    double txtabstd1 = 0.5;                       ///< distance of column 1 from the profile
    quint8 txtmitrahmen1 = 6;                     ///< frame around column 1 (5/6)
    quint8 mitrahmenfarbe1 = 6;                   ///< fill the frame of column 1 (5/6)
    quint8 txtlmr1 = 2;                           ///< alignment of column 1: 0 left, 1 centred, 2 right
    quint8 arttxtabshoehe1 = 0; ///< value written with an entry: 1 level, 2 depth and level, else depth
    quint8 txtuntstrich1 = 6;   ///< underline the entries of column 1 (5/6)
    rcolor_ext txtlifarbe1{255, 255, 255}; ///< fill colour of the frame of column 1
    rcolor_ext textli_1_txtfarbe{0, 0, 0}; ///< text colour of column 1
    prvec txtli1;                          ///< entries of column 1
    qint32 txtct2 = 0;                     ///< entries in use in column 2
    double txtabstd2 = 1.0;                ///< distance of column 2
    quint8 unten_auf = 6;                  ///< outline open at the lower end (5/6)
    quint8 txtmitrahmen2 = 6;              ///< frame around column 2 (5/6)
    quint8 mitrahmenfarbe2 = 6;            ///< fill the frame of column 2 (5/6)
    quint8 txtlmr2 = 2;                    ///< alignment of column 2
    quint8 arttxtabshoehe2 = 0;            ///< value written with an entry of column 2
    quint8 txtuntstrich2 = 6;              ///< underline the entries of column 2 (5/6)
    rcolor_ext txtlifarbe2{255, 255, 255}; ///< fill colour of column 2
    rcolor_ext textli_2_txtfarbe{0, 0, 0}; ///< text colour of column 2
    prvec txtli2;                          ///< entries of column 2
    qint32 konct = 0;                      ///< consistency intervals in use
    konvec kon;                            ///< consistency intervals
    qint32 schct = 0;                      ///< layers in use (0..250)
    qint32 anzverfuell = 0;                ///< backfill layers in use (0..30)
    qint32 anzausbau = 0;                  ///< casing layers in use (0..30)
    float verfuellbreite = 1.0f;           ///< width of the backfill column
    float ausbaubreite = 1.0f;             ///< width of the casing column
    float okausbau = 0;                    ///< top of the casing (depth)
    qint8 rksidmy3 = -1;                   ///< tag kept with the profile, -1 when unset
    quint8 texteeng = 6;                   ///< layer texts close to the column (5/6)
    quint8 mehrzeilig = 102;   ///< line mode: 101 one line, 102 two, 103 multi, 104 multi with A1 apart
    quint8 maxanschlaege = 50; ///< characters per line in the multi-line modes
};

/// One borehole profile or well: its stored values and the tables it owns.
struct rks : rkswerte {
    std::unique_ptr<tsepdat> sepdat; ///< SEP head and SEP layer lines
    qint32 maxschct = 0;             ///< layer records reserved and set to defaults (high-water mark)
    std::unique_ptr<lagvec> schicht; ///< the layer slots
    std::unique_ptr<tverfuellausbau> verfuell; ///< backfill layers
    std::unique_ptr<tverfuellausbau> ausbau;   ///< casing layers

    /// Layer i (1..maxschct); the record must have been reserved.
    lag& lage(int i) { return *(*schicht)[i]; }
    const lag& lage(int i) const { return *(*schicht)[i]; }
};
using ptrrks = rks*; ///< pointer to one profile

/// One boundary polygon of a probing.
struct rgrenz {
    qint32 anzahll = 0;         ///< value rows in use (0..10)
    qint32 darstellen = 6;      ///< the polygon is in use (5/6)
    qint32 nichteinfaerben = 6; ///< 5: rows are depth ranges exempt from colouring; 6: rows form a line
    rcolor_ext polystift{255, 255, 255};       ///< colour of the exempt ranges; white leaves them uncoloured
    QString text1, text2;                      ///< labels at the lower end of the line
    OneBased<float, kGrenzzeilenMax> von, bis; ///< upper and lower depth of each row
    OneBased<qint32, kGrenzzeilenMax> szvon, szbis; ///< blow counts at von and at bis
};
using tgrenz = OneBased<rgrenz, kGrenzpolygone>;  ///< the three boundary polygons
using szvec = OneBased<qint32, kSchlagzahlenMax>; ///< blow counts per 10 cm step; -1 = no value

/// One dynamic probing.
struct lrs {
    QString bezz;                        ///< name of the probing
    QString txtschlagzahlen;             ///< caption of the blow-count axis
    QString tabuebe1;                    ///< table heading of the depth column
    QString tabuebe21;                   ///< table heading of the count column, first line
    QString tabuebe22;                   ///< same, second line
    QString textunter;                   ///< text below the probing
    QString hoehetext;                   ///< level of the top as entered
    float myhoehe = 0;                   ///< number of hoehetext
    float undodx = 0, undody = 0;        ///< shifts kept for undoing a move
    float hoeheversatz = 0;              ///< drawing offset of the level
    float xpos = 0;                      ///< x position on the sheet
    float szb = 4.0f;                    ///< width of the blow-count diagram for szmax blows
    float szt = 5.0f;                    ///< depth down to which the diagram is drawn
    float gwfuerlegende = 999.0f;        ///< groundwater depth for the legend; 999 none
    float lrsstrichbreit = 0.4f;         ///< pen width of the blow-count line in mm
    float rmagtab = 20.0f;               ///< text size of the table
    float tababstand = 1.0f;             ///< distance of the table
    float tiefedelta = 1.0f;             ///< step of the depth axis labels
    double pos_bez_mm_ueber_ok = 21.0;   ///< height of the name above the top, mm
    double pos_hoehe_mm_ueber_ok = 13.0; ///< height of the level text above the top, mm
    bool selek = false;                  ///< selected
    qint32 anzzeilentabelle = 50;        ///< rows of the value table
    qint32 mittabelle = 6;               ///< draw the value table (5/6)
    qint32 artabshoehe = 0;           ///< depth labels: 0 depth, 1 level, else depth with level in brackets
    qint32 lrsnachlinks = 6;          ///< draw the probing to the left (5/6)
    qint32 tiefelireoh = 0;           ///< depth labels: 0 at the axis, 1 at the far edge, else none
    qint32 szmax = 40;                ///< largest blow count on the axis
    qint32 schlagdelta = 10;          ///< step of the blow-count axis
    qint32 schraflrs = 5;             ///< hatch the area under the blow-count line (5/6)
    qint32 lrsmitbez = 5;             ///< write the name (5/6)
    qint32 lrsmithoe = 5;             ///< write the level (5/6)
    qint32 lrsbez_zereli = 1;         ///< name and level: 1 centred, 2 and 3 at the ends of the diagram
    qint32 lrs_pos_vonhand = 6;       ///< name and level positions set by hand (5/6)
    rcolor_ext tabcol{222, 222, 222}; ///< colour of the table
    szvec sztab;                      ///< blow counts per 10 cm step
    tgrenz grenz;                     ///< three boundary polygons
    OneBased<QString, kSondierungstexte> lrstxte; ///< free texts of the probing
};
using ptrlrs = lrs*; ///< pointer to one probing

/// One entry of the abbreviation table.
struct rkurz {
    QString sk;          ///< the abbreviation that is matched
    QString sku;         ///< its text in the list of secondary components
    QString sl;          ///< its long text
    qint32 nr = 0;       ///< number
    qint32 code = 0;     ///< code number handed back
    quint8 laengesl = 0; ///< length of the long text
};

// 4. Document tables -----------------------------------------------------------------

/// The profile slots 1..100; a slot stays empty until erzeugerks fills it.
extern OneBased<std::unique_ptr<rks>, kProfileMax> bohrprofile;
extern int anzbohrprofile; ///< profiles in use
/// The probing slots 1..100; a slot stays empty until erzeugelrs fills it.
extern OneBased<std::unique_ptr<lrs>, kSondierungenMax> rammsondierungen;
extern int anzrammsondierungen; ///< probings in use
/// The abbreviation table (indices -3..300).
extern rkurz kurztabelle[kKuerzelMax - kKuerzelMin + 1];
extern int anzkuerzel; ///< entries of kurztabelle in use

// 5. Defaults, reservation, copying ---------------------------------------------------

/// Sets a profile record to its defaults (layer records keep their content
/// until they are reserved again).
void setzerksgrundwerte(rks& p);
/// Clears SEP line n and sets layer n to its defaults.
void setzeschichtgrundwerte(rks& p, int n);
/// Makes sure layers 1..n have records; layers schct+1..n are set to their
/// defaults. n must lie in 0..250. False when memory runs out.
bool reserviereschichten(rks& p, int n);
/// Allocates profile slot nr (1..100) with its tables and one reserved
/// layer. False (after the "Zu wenig Speicher" box) when that fails.
bool erzeugerks(int nr);
/// A profile record of its own (not in the table), set up as erzeugerks does.
std::unique_ptr<rks> neuesrks(int nr);
/// Sets a probing to its defaults.
void setzelrsgrundwerte(lrs& q);
/// Allocates probing slot nr (1..100) with its defaults.
bool erzeugelrs(int nr);
/// Reserves the source's layer count in the target and copies those layer
/// records; does not set the target's schct.
bool kopiereschichten(rks& ziel, const rks& quelle);
/// Copies a whole profile into another allocated record, which keeps its
/// own tables.
bool kopiererks(rks& ziel, const rks& quelle);
/// Deletes profile nr: the following profiles move down one slot.
void loescherks(int nr);
/// Deletes probing nr: the following probings move down one slot.
void loeschelrs(int nr);
/// Empties both tables (counts 0; the records stay allocated for reuse).
void profiletabellenleeren();

/// Today as days since 30 Dec 1899 (the stored form of dates).
double datumheute();
/// The short name of the document's length unit ("m", "yd", "ft").
QString profileinheitkurz();

/// A soil code typed into a layer form: the number when the document can
/// keep it (0 .. kBodencodeMax). Anything else gives false and 0, the code
/// the document reader would make of it.
bool bodencodeausfeld(const QString& text, qint32& code);
/// The code when the document can keep it (0 .. kBodencodeMax), else 0.
inline qint32 bodencodeimbereich(qint32 code) { return code >= 0 && code <= kBodencodeMax ? code : 0; }

// 6. Boundary polygons ----------------------------------------------------------------

/// Resets polygon k (1..3) of a probing: no rows, both switches 6, white, empty texts.
void grenzpolygonnullen(lrs& q, int k);
/// True when the three polygons of a and b agree (rows compared up to anzahll).
bool grenzpolygonegleich(const tgrenz& a, const tgrenz& b);
