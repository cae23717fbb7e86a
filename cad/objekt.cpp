// The drawing objects: construction, kind tests, coordinates, moves, the
// bit words and the layer sets.
#include "cad/objekt.h"

#include "base/fenster.h"
#include "base/texte.h"
#include "base/translate.h"
#include "graphics/bittmap.h"

#include <cmath>

// Copied into ebene when an object is constructed, so a later change affects only objects made
// afterwards.
qint32 zeichenebene = 1;
qint32 auswahlebene = 0;
qint32 mincadversion = 1;
qint32 grafikdateiensuchen = 5;
qint32 baugruberechts = 0;
// Layer n owns bit n - 1: layer 1 gives 1, layer 3 gives 4, layer 20 gives 524288. Index 0 stays 0
// and so belongs to no set.
std::array<qint32, kMincadEbenen + 1> ebenenbits = [] {
    std::array<qint32, kMincadEbenen + 1> bits{};
    for (int n = 1; n <= kMincadEbenen; ++n)
        bits[n] = qint32(1u << (n - 1));
    return bits;
}();
std::array<QString, kMincadEbenen + 1> ebenennamen{};
QString letztesgrafikverzeichnis;

namespace
{
// Far outside any sensible drawing coordinate, so a caller can tell "no such coordinate" from a
// real 0.
constexpr double kKeinWert = -1e20;
}

// Records ------------------------------------------------------------------------

void initlinie(tlinie_mincad& l) { l = tlinie_mincad{}; }

void inittext(ttexte_mincad& t) { t = ttexte_mincad{}; }

// Resets field by field so that pyg keeps its points. The values repeat the member initialisers in
// the header; a field added to the record must be added here too, or it keeps its old value
// through a reset.
void initpolygon(tpolygon_mincad& p)
{
    p.schliessen = 5;
    p.mitumriss = 5;
    p.fuellen = 6;
    p.schraffieren = 1;
    p.fuellfarbe = {222, 222, 222};
    p.myumrisstift = rstifttype_ext{};
    p.myschraffstift = rstifttype_ext{};
    p.symbolnr = 1;
    p.mychar = u'-';
    p.rmag = 2.0f;
    p.rahmartst = 0;
    p.rahmlstrich = 5.0f;
    p.schraffstrichelung = {0, 45, 5.0f, 5.0, 0};
}

void initbezier(tbezier_mincad& b)
{
    // The whole-record assignment below would zero the four points, so they are saved first and
    // put back.
    const auto punkte = b.xy;
    b = tbezier_mincad{};
    b.xy = punkte;
}

void inittabstyle(tucollectabstyledaten& a) { a = tucollectabstyledaten{}; }

void initdiagrammstyle(tucollecdiagrammstyledaten& a) { a = tucollecdiagrammstyledaten{}; }

// Fills the table with placeholder texts. Heading index c and cell index c - 1 belong to the same
// column, so the cells under "Spalte 1" read "1/1", "2/1" and so on: row number, then value
// column. Index 0 of the headings is the depth column, which has no cell text.
tucollectabelle::tucollectabelle()
{
    myname = uebersetzedialogtext(QStringLiteral("Tabelle"));
    tabuberschrift1[0] = uebersetzedialogtext(QStringLiteral("Tiefe"));
    tabuberschrift2[0] = QStringLiteral("[m]");
    for (int c = 1; c < kMaxTabellenspalten; ++c) {
        tabuberschrift1[size_t(c)] =
            uebersetzedialogtext(QStringLiteral("Spalte")) + u' ' + QString::number(c);
        tabuberschrift2[size_t(c)] = QStringLiteral("[-]");
    }
    // Runs to kMaxTabellenzeilen inclusive because row 0 exists besides rows 1..20. Each row
    // starts with its own number as depth.
    for (int i = 0; i <= kMaxTabellenzeilen; ++i) {
        tabzeile[size_t(i)].tiefe = i;
        for (int k = 0; k < kMaxTabellenspalten; ++k)
            tabzeile[size_t(i)].wert[size_t(k)] = QString::number(i) + u'/' + QString::number(k + 1);
    }
}

tucollecmesswert::tucollecmesswert()
{
    myname = uebersetzedialogtext(QStringLiteral("Diagramm"));
    ymessname = uebersetzedialogtext(QStringLiteral("Messwert y"));
    xmessname = uebersetzedialogtext(QStringLiteral("Messwert"));
    // Values are 1-based, so index 0 stays unused. The y values are prepared for all 100 places
    // although anzwerte starts at 0.
    for (int i = 1; i <= kMaxDiagrammwerte; ++i)
        mwy[size_t(i)] = i;
}

// Two passes over the same pairs: first the means, then the centred sums. For (1,2), (2,4), (3,6)
// the means are 2 and 4, sxy = 4, sxx = 2 and syy = 8, giving slope 2, intercept 0 and r = 1.
bool tucollecmesswert::regressionberechnen()
{
    // Returns before the reset below, so the result fields keep what they held. Callers must go by
    // the return value, not by the fields.
    if (anzwerte < 3)
        return false;
    aregre = bregre = korrel = xquer = yquer = 0;
    nregre = 0;
    // The least-squares line of the pairs with a positive y: the means and
    // the sums are taken over the same pairs, or the line fits none of them.
    const qint32 n = std::min(anzwerte, qint32(kMaxDiagrammwerte));
    // n is capped at 100, so a larger anzwerte cannot index past the arrays.
    for (qint32 i = 1; i <= n; ++i)
        if (mwy[size_t(i)] > 0) {
            xquer += mwx[size_t(i)];
            yquer += mwy[size_t(i)];
            ++nregre;
        }
    if (nregre < 2)
        return false;
    xquer /= nregre;
    yquer /= nregre;
    // The tests after the loop are written as !(sum > 0) so that a NaN sum is rejected along with
    // zero.
    double sxy = 0, sxx = 0, syy = 0;
    for (qint32 i = 1; i <= n; ++i)
        if (mwy[size_t(i)] > 0) {
            const double dx = mwx[size_t(i)] - xquer, dy = mwy[size_t(i)] - yquer;
            sxy += dx * dy;
            sxx += dx * dx;
            syy += dy * dy;
        }
    // Without spread in x or y there is no line: the drawing goes on without
    // it instead of dividing by zero.
    if (!(sxx > 0) || !(syy > 0))
        return false;
    bregre = sxy / sxx;
    aregre = yquer - bregre * xquer;
    korrel = sxy / std::sqrt(sxx * syy);
    return true;
}

// With depth-placed rows the height is the depth of row anzzeilen, which is the deepest one only
// while the rows are sorted ascending. Otherwise it is count times row height: 3 rows of 0.5 give
// 1.5. The range check keeps an odd count from indexing outside tabzeile.
double tucollectabelle::tabgettiefe() const
{
    if (a.tiefenorientiert == 5 && anzzeilen >= 0 && anzzeilen <= kMaxTabellenzeilen)
        return tabzeile[anzzeilen].tiefe;
    return anzzeilen * mygetzeilenhoehe;
}

// The object -------------------------------------------------------------------

tobjekt_mincad::tobjekt_mincad() : ebene(zeichenebene) {}

// Defined here rather than in the header because unique_ptr needs the complete tbittmap to delete
// it. deleteoldobjects must run in the body, while the picture still exists; the members are
// destroyed afterwards.
tobjekt_mincad::~tobjekt_mincad()
{
    if (bittmapp)
        bittmapp->deleteoldobjects();
}

// Keeps art and the record pointers in step, which the rest of the class relies on: the kind tests
// look only at art, and their callers then dereference the record without a null check. A repeated
// call with the same kind replaces the record by a fresh one. Records of other kinds are not
// released here.
void tobjekt_mincad::setzeart(tcollecart neueart)
{
    art = neueart;
    switch (neueart) {
    case tcollecart::cl_linie_:
        linie = std::make_unique<tlinie_mincad>();
        break;
    case tcollecart::cl_text_:
        texte = std::make_unique<ttexte_mincad>();
        break;
    case tcollecart::cl_bitmap_:
        bittmapp = std::make_unique<tbittmap>(QStringLiteral("*"));
        break;
    case tcollecart::cl_poly_:
        polyg = std::make_unique<tpolygon_mincad>();
        break;
    case tcollecart::cl_bezier_:
        bezier = std::make_unique<tbezier_mincad>();
        break;
    case tcollecart::cl_tabelle_:
        tabelle = std::make_unique<tucollectabelle>();
        break;
    case tcollecart::cl_diagramm_:
        diagramm = std::make_unique<tucollecmesswert>();
        break;
    // These two kinds own no record, so only art changes.
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        break;
    }
}

// A true result is what allows the matching record to be dereferenced. Since geloescht is part of
// each test, setting that flag alone takes the object out of the getters and moves below, and
// clearing it brings the object back with its data intact.
bool tobjekt_mincad::istlinie() const { return !geloescht && art == tcollecart::cl_linie_; }
bool tobjekt_mincad::isttext() const { return !geloescht && art == tcollecart::cl_text_; }
bool tobjekt_mincad::istbitmap() const { return !geloescht && art == tcollecart::cl_bitmap_; }
bool tobjekt_mincad::istpolygon() const { return !geloescht && art == tcollecart::cl_poly_; }
bool tobjekt_mincad::istbezier() const { return !geloescht && art == tcollecart::cl_bezier_; }
bool tobjekt_mincad::isttabelle() const { return !geloescht && art == tcollecart::cl_tabelle_; }
bool tobjekt_mincad::istdiagramm() const { return !geloescht && art == tcollecart::cl_diagramm_; }
// istlinie() must stay the left operand: it guards the access to linie, which is null for other
// kinds.
bool tobjekt_mincad::istrichtigelinie() const { return istlinie() && linie->tuep == tuep_linie; }
bool tobjekt_mincad::istrechteck() const
{
    return istlinie() && (linie->tuep == tuep_rechteck || linie->tuep == tuep_rechteckgefuellt);
}
bool tobjekt_mincad::istkreis() const
{
    return istlinie() && (linie->tuep == tuep_kreis || linie->tuep == tuep_kreisgefuellt);
}
// Polygons count whatever their fuellen says, and pictures count as well; Bezier curves do not,
// even with fuellen set.
bool tobjekt_mincad::istgefuelltesobjekt() const
{
    if (istlinie())
        return linie->tuep == tuep_rechteckgefuellt || linie->tuep == tuep_kreisgefuellt;
    return istbitmap() || istpolygon();
}

// Polygons and Bezier curves have no single first point and yield kKeinWert, as does a deleted
// object.
double tobjekt_mincad::getx1() const
{
    if (istlinie())
        return linie->x1;
    if (isttext())
        return texte->x1;
    if (istbitmap())
        return bittmapp->getrx();
    if (isttabelle())
        return tabelle->tabgetxpos();
    if (istdiagramm())
        return diagramm->getxpos();
    return kKeinWert;
}

double tobjekt_mincad::gety1() const
{
    if (istlinie())
        return linie->y1;
    if (isttext())
        return texte->y1;
    if (istbitmap())
        return bittmapp->getry();
    if (isttabelle())
        return tabelle->tabgetypos();
    if (istdiagramm())
        return diagramm->getypos();
    return kKeinWert;
}

// For a picture this is its width value and not a second corner, so it does not change when the
// picture is moved. gety2 returns the height value in the same way.
double tobjekt_mincad::getx2() const
{
    if (istlinie())
        return linie->x2;
    if (istbitmap())
        return bittmapp->getrb();
    return kKeinWert;
}

double tobjekt_mincad::gety2() const
{
    if (istlinie())
        return linie->y2;
    if (istbitmap())
        return bittmapp->getrh();
    return kKeinWert;
}

// Narrower than getx1: tables and diagrams can be read there but are ignored here.
void tobjekt_mincad::putx1(double v)
{
    if (istlinie())
        linie->x1 = v;
    else if (isttext())
        texte->x1 = v;
    else if (istbitmap())
        bittmapp->putrx(v);
}

void tobjekt_mincad::puty1(double v)
{
    // Also on a deleted object: undo of an old position may reach one.
    if (art == tcollecart::cl_linie_ && linie)
        linie->y1 = v;
    else if (art == tcollecart::cl_text_ && texte)
        texte->y1 = v;
    else if (art == tcollecart::cl_bitmap_ && bittmapp)
        bittmapp->putry(v);
}

// Lines only; a picture's width, which getx2 reports, is not set through here.
void tobjekt_mincad::putx2(double v)
{
    if (istlinie())
        linie->x2 = v;
}

void tobjekt_mincad::puty2(double v)
{
    if (istlinie())
        linie->y2 = v;
}

// what is a bit word, 1 for width and 2 for colour, in the form aenderestift_farbe takes. Outputs
// that do not apply stay untouched: npenw for a text, and both npenw and nrc when the result is
// false.
bool tobjekt_mincad::getstift_farbe(qint32& what, float& npenw, rcolor_ext& nrc) const
{
    what = 0;
    if (istlinie()) {
        what = 3;
        npenw = linie->penw;
        nrc = linie->myrgb;
    } else if (istpolygon() || istbezier()) {
        const rstifttype_ext& s = istpolygon() ? polyg->myumrisstift : bezier->myumrisstift;
        what = 3;
        npenw = s.penwidth;
        nrc = {s.r, s.g, s.b};
    } else if (isttext()) {
        what = 2;
        nrc = {texte->ro, texte->gr, texte->bl};
    }
    return what != 0;
}

// Properties the kind lacks are skipped, so a pen taken from a line with what = 3 changes only the
// colour of a text.
void tobjekt_mincad::aenderestift_farbe(qint32 what, float npenw, rcolor_ext nrc)
{
    const bool breite = (what & 1) != 0, farbe = (what & 2) != 0;
    if (istlinie()) {
        if (breite)
            linie->penw = npenw;
        if (farbe)
            linie->myrgb = nrc;
    } else if (istpolygon() || istbezier()) {
        rstifttype_ext& s = istpolygon() ? polyg->myumrisstift : bezier->myumrisstift;
        if (breite)
            s.penwidth = npenw;
        if (farbe) {
            s.r = nrc.r;
            s.g = nrc.g;
            s.b = nrc.b;
        }
    } else if (isttext() && farbe) {
        texte->ro = nrc.r;
        texte->gr = nrc.g;
        texte->bl = nrc.b;
    }
}

double tobjekt_mincad::getneigunglinie() const
{
    double zaehler = 0, nenner = 0;
    if (istlinie()) {
        zaehler = linie->y2 - linie->y1;
        nenner = linie->x2 - linie->x1;
    } else if (istbitmap()) {
        // Negative because the height is measured downwards from ry, while a line's y2 - y1 counts
        // upwards.
        zaehler = -bittmapp->getrh();
        nenner = bittmapp->getrb();
    } else {
        return 0;
    }
    // Keeps the slope finite for vertical objects: a line from (3,0) to (3,5) gives 5 / 0.01 =
    // 500. With both differences zero the result is 0.
    if (nenner == 0)
        nenner = 0.01;
    return zaehler / nenner;
}

void tobjekt_mincad::add_dx_dy(double dx, double dy)
{
    if (istlinie()) {
        linie->x1 += dx;
        linie->x2 += dx;
        linie->y1 += dy;
        linie->y2 += dy;
    } else if (isttext()) {
        texte->x1 += dx;
        texte->y1 += dy;
    } else if (istbitmap()) {
        // Only the reference corner moves; width and height are extents and must stay.
        bittmapp->putrx(bittmapp->getrx() + dx);
        bittmapp->putry(bittmapp->getry() + dy);
    } else if (istpolygon()) {
        polyg->pyg.add_dx_dy(dx, dy);
    } else if (istbezier()) {
        for (int k = 0; k < 4; ++k) {
            bezier->xy[k] += dx;
            bezier->xy[k + 4] += dy;
        }
    } else if (isttabelle()) {
        tabelle->xleg += dx;
        tabelle->yleg += dy;
    } else if (istdiagramm()) {
        diagramm->links += dx;
        diagramm->oben += dy;
    }
}

// Works in three steps whose order matters: Shift first projects the target onto the held slope,
// the axis locks then choose which coordinate is taken over, and finally the kind's own record is
// written. Kinds without movable vertices, such as texts and tables, fall through unchanged.
void tobjekt_mincad::setze_x_y_1pkt(qint32 inr, double nx, double ny, double neigveraend)
{
    if (geloescht)
        return;
    // The held line runs through the first point with slope neigveraend. Flat slopes keep nx and
    // derive ny, steep ones keep ny and derive nx, so there is no division by a slope near zero.
    // From (0,0), slope 0.5 and nx = 10 give ny = 5; slope 2 and ny = 10 give nx = 5. NaN counts
    // as horizontal.
    if ((istlinie() || istbitmap()) && mincadshiftgedrueckt()) {
        const double ax = istlinie() ? linie->x1 : bittmapp->getrx();
        const double ay = istlinie() ? linie->y1 : bittmapp->getry();
        const double s = neigveraend;
        if (std::isnan(s) || std::abs(s) < 1)
            ny = ay + (std::isnan(s) ? 0 : s) * (nx - ax);
        else
            nx = (ny - ay) / s + ax;
    }
    // With both keys held the x lock wins, so the two flags are never true together.
    const bool nurx = nurhorizontalbewegen();
    const bool nury = !nurx && nurvertikalbewegen();
    // Captures nx and ny by reference and so writes the target already projected for Shift. A
    // locked coordinate keeps its old value.
    auto setze = [&](double& x, double& y) {
        if (!nury)
            x = nx;
        if (!nurx)
            y = ny;
    };
    if (istlinie()) {
        if (inr == 1)
            setze(linie->x1, linie->y1);
        else
            setze(linie->x2, linie->y2);
    } else if (istpolygon()) {
        if (inr < 0 || inr > polyg->pyg.getanz())
            return;
        // Both coordinates are read first, so that a locked axis is written back unchanged.
        double x = polyg->pyg.getxwert(inr), y = polyg->pyg.getywert(inr);
        setze(x, y);
        polyg->pyg.setzexwert(inr, x);
        polyg->pyg.setzeywert(inr, y);
    } else if (istbezier()) {
        if (inr < 0 || inr > 3)
            return;
        // Vertices count from 0 here and y lies four places after x: vertex 2 is xy[2] and xy[6].
        setze(bezier->xy[inr], bezier->xy[inr + 4]);
    } else if (istbitmap()) {
        tbittmap& b = *bittmapp;
        // The width is stored unscaled, so distances in x are divided by this factor before they
        // go into it. Zero is replaced by 1 to avoid dividing by it.
        const double m = b.getmymx() != 0 ? b.getmymx() : 1.0;
        if (nurx) {
            b.putrb((nx - b.getrx()) / m);
        } else if (inr == 1) {
            // The new extents are worked out from the old corner, so putrx and putry must come
            // last. In a free move the opposite corner then stays put: with rx = 10, width 20 and
            // factor 1, nx = 6 gives width 24 and the right edge remains at 30.
            b.putrh(b.getrh() - (b.getry() - ny));
            if (!nury) {
                b.putrb((b.getrx() - nx) / m + b.getrb());
                b.putrx(nx);
                b.putry(ny);
            }
        } else {
            // The reference corner stays, and the height is the distance from it down to the
            // target: ry = 50 and ny = 15 give 35.
            b.putrh(b.getry() - ny);
            if (!nury)
                b.putrb((nx - b.getrx()) / m);
        }
    }
}

// Free routines ------------------------------------------------------------------

namespace
{
// Bit of line kinds 1..14 (index = kind).
constexpr std::array<qint32, kMaxLinienart + 1> kLinienartbit = {
    0, 1, 2, 4, 8, 16, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768};
} // namespace

// The lowest kind found wins if several bits are set. The bit table leaves out 32 and 64, which
// are the arrow and tick flags, so kind 5 is bit 16 but kind 6 is bit 128. Other bits are ignored.
qint32 getlinienart(qint32 bits)
{
    for (int art = 1; art <= kMaxLinienart; ++art)
        if (bits & kLinienartbit[art])
            return art;
    return 0;
}

// Only adds a bit, so the old kind has to be cleared with loeschelinienart first: adding kind 6 to
// a word of kind 2 would still read back as 2. Kind 0 or one out of range changes nothing.
void setlinienart(qint32& bits, qint32 art)
{
    if (art >= 1 && art <= kMaxLinienart)
        bits |= kLinienartbit[art];
}

void loeschelinienart(qint32& bits)
{
    // Entry 0 of the table is 0 and clears nothing. Bits outside the table and the two flags
    // survive.
    for (const qint32 bit : kLinienartbit)
        bits &= ~bit;
    bits &= ~(kBitOhneMasspfeile | kBitMassstriche);
}

bool istmasslinie(qint32 bits)
{
    const qint32 a = getlinienart(bits);
    return a >= 1 && a <= 5;
}
bool istpfeillinie(qint32 bits)
{
    const qint32 a = getlinienart(bits);
    return a >= 6 && a <= 8;
}
bool istgelaendelinie(qint32 bits) { return getlinienart(bits) == 9; }
bool istboeschungslinie(qint32 bits) { return getlinienart(bits) == 10; }
bool istsymbollinie(qint32 bits)
{
    const qint32 a = getlinienart(bits);
    return a >= 11 && a <= 14;
}
// The codes are 5 for yes and 6 for no. This flag is stored inverted, so a zero word means with
// arrows, whereas the ticks in getmitmassstrichen are off in a zero word.
qint32 getmitmasspfeilen(qint32 bits) { return (bits & kBitOhneMasspfeile) ? 6 : 5; }
// Passing 5 does not clear the flag; that takes loeschelinienart beforehand.
void setmitmasspfeilen(qint32& bits, qint32 v)
{
    if (v == 6)
        bits |= kBitOhneMasspfeile;
}
qint32 getmitmassstrichen(qint32 bits) { return (bits & kBitMassstriche) ? 5 : 6; }
void setmitmassstrichen(qint32& bits, qint32 v)
{
    if (v == 5)
        bits |= kBitMassstriche;
}
// Bit 1 takes precedence, so a word with both bits set reads as 1.
qint32 gettextausrichtung(qint32 bits)
{
    if (bits & 1)
        return 1;
    return (bits & 2) ? 2 : 0;
}
// Expects both alignment bits to be clear. Value 0 sets nothing, and setting 2 on a word that
// already holds 1 still reads back as 1.
void settextausrichtung(qint32& bits, qint32 a)
{
    if (a == 1)
        bits |= 1;
    else if (a == 2)
        bits |= 2;
}
qint32 gettextmitkasten(qint32 bits) { return (bits & 4) ? 5 : 6; }
void settextmitkasten(qint32& bits, qint32 v)
{
    if (v == 5)
        bits |= 4;
}
qint32 gettexthintergrundloeschen(qint32 bits) { return (bits & 8) ? 5 : 6; }
void settexthintergrundloeschen(qint32& bits, qint32 v)
{
    if (v == 5)
        bits |= 8;
}

bool istebeneinbits(qint32 mask, qint32 n)
{
    // Must come before the lookup, since n indexes ebenenbits directly. Within the range, mask 5
    // holds layers 1 and 3.
    if (n < 1 || n > kMincadEbenen)
        return false;
    return (mask & ebenenbits[n]) != 0;
}

QString getebenennrtext(qint32 n)
{
    if (mincadversion <= 1)
        return QString();
    return QStringLiteral("   #") + QString::number(n);
}

// Entries follow the layer order, so the first entry is layer 1. Version 1 has no layers and gets
// an empty string.
QString getebenenauswahl()
{
    QString s;
    if (mincadversion == 2) {
        const QString wort = uebersetzedialogtext(QStringLiteral("Ebene "));
        for (int n = 1; n <= kMincadEbenen; ++n)
            s += wort + QString::number(n) + u'|';
    } else if (mincadversion >= 3) {
        // A layer without a name still gets its "|", which keeps the later entries at their
        // positions.
        for (int n = 1; n <= kMincadEbenen; ++n)
            s += strauffuellen(ebenennamen[n], 22) + u'|';
    }
    return s;
}

qint32 getebenencombohoehe() { return mincadversion <= 1 ? 100 : 300; }
qint32 getebenencombobreite() { return mincadversion >= 3 ? 200 : 150; }

bool mincadshiftgedrueckt() { return mincadversion >= 2 ? lshiftgedrueckt() : shiftgedrueckt(); }
// The version test comes first, so in version 1 the key is not queried and the lock is off.
bool nurhorizontalbewegen() { return mincadversion >= 2 && xtastegedrueckt(); }
bool nurvertikalbewegen() { return mincadversion >= 2 && ytastegedrueckt(); }
