// Drawing of the objects through the plotting kernel, with the line kinds
// of plain lines (arrows, dimension lines and line symbols).
#include "base/geometrie.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "cad/bezier.h"
#include "cad/objekt.h"
#include "graphics/geraet.h"
#include "cad/objektliste.h"
#include "graphics/bittmap.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

/// Pen 101 of the table: the scratch pen of the object drawing.
constexpr qint32 kKratzstift = kPenTableSize;
/// Fill colour 100: the scratch fill of the object drawing.
constexpr qint32 kKratzfarbe = kFillColourTableSize;
/// Size of the selection handles in device pixels.
constexpr qint32 kGriffgroesse = 8;

/// Remembers the current pen number and makes it current again on leaving.
class Stiftmerker
{
  public:
    // A current pen number below 1 is remembered as 1. Just the number is kept: dash pattern,
    // erase mode and text settings must be reset by the drawing code itself.
    Stiftmerker() : nr_(std::max(aktstiftnr, 1)) {}
    ~Stiftmerker() { setzestift(nr_); }

  private:
    qint32 nr_;
};

/// Direction, unit vectors and points along a line.
struct Linienrichtung {
    // (ux, uy) points from point 1 to point 2, and (nx, ny) is the same vector turned by +90
    // degrees. The symbol strokes use n to choose their side of the line, so swapping the end
    // points flips the symbols over.
    double x1, y1, len, ux, uy, nx, ny;
    Linienrichtung(const tlinie_mincad& l) : x1(l.x1), y1(l.y1)
    {
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
        // A line of zero length gets angle 0, hence u = (1, 0) and n = (0, 1), so the unit vectors
        // are defined for every line.
        const double ang = (dx == 0 && dy == 0) ? 0 : std::atan2(dy, dx);
        len = std::hypot(dx, dy);
        ux = std::cos(ang);
        uy = std::sin(ang);
        nx = std::cos(ang + M_PI / 2);
        ny = std::sin(ang + M_PI / 2);
    }
    // t is a distance in drawing units, not a fraction, and may lie below 0 or beyond len; the
    // symbol strokes use both.
    double px(double t) const { return x1 + t * ux; }
    double py(double t) const { return y1 + t * uy; }
};

/// A strip around the line that clips the strokes of the terrain, hatch
/// and grass lines; the kernel's rectangle clipping is off meanwhile.
///
/// A strip of which nothing can show on the screen only keeps its strokes:
/// every piece of a stroke starts with positn, so what the strokes leave
/// behind is the work of the last stroke that leaves a piece. Only that one
/// is clipped and drawn (into nothing) when the strip ends.
class Symbolstreifen
{
  public:
    // The strip reaches w to each side of the line but ends flush with its end points, so strokes
    // running past an end are cut there.
    Symbolstreifen(const Linienrichtung& r, double w) : alt_(rechteckclipping)
    {
        streifen_.add(r.px(0) - w * r.nx, r.py(0) - w * r.ny);
        streifen_.add(r.px(r.len) - w * r.nx, r.py(r.len) - w * r.ny);
        streifen_.add(r.px(r.len) + w * r.nx, r.py(r.len) + w * r.ny);
        streifen_.add(r.px(0) + w * r.nx, r.py(0) + w * r.ny);
        rechteckclipping = false;
        // This has to follow the four add calls, because the test reads the frame of the finished
        // strip.
        verdeckt_ = verdeckt();
    }
    ~Symbolstreifen()
    {
        // From the last stroke back to the first that leaves a piece.
        for (auto s = striche_.rbegin(); s != striche_.rend(); ++s) {
            streifen_.myverbinde(s->xa, s->ya, s->xb, s->yb);
            if (streifen_.anzclip >= 2)
                break;
        }
        // The flag goes back after the loop, since the strokes held back until now must be clipped
        // under the same setting as those drawn at once.
        rechteckclipping = alt_;
    }
    void strich(double xa, double ya, double xb, double yb)
    {
        if (verdeckt_)
            striche_.push_back({xa, ya, xb, yb});
        else
            streifen_.myverbinde(xa, ya, xb, yb);
    }

  private:
    struct Strich {
        double xa, ya, xb, yb;
    };

    /// Nothing the strip clips can show on the screen: its pieces lie in
    /// the strip (up to the tolerance of the intersections) and their ends
    /// are rounded to device units on the way. Not with a kernel clip
    /// polygon, which would take the pieces over, nor while erasing.
    bool verdeckt()
    {
        // The box test below converts just two opposite corners to device units, which bounds the
        // strip on linear axes alone.
        if (kernelclippolygon().getanz() >= 3 || radiermodus || !linearachse(achsenartx) ||
            !linearachse(achsenarty))
            return false;
        double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
        streifen_.getrahmen(x1, y1, x2, y2);
        const double rand = 2 * kParallelTolerance;
        x1 -= rand, y1 -= rand, x2 += rand, y2 += rand;
        const double gx1 = geraetx(x1), gy1 = geraety(y1), gx2 = geraetx(x2), gy2 = geraety(y2);
        // A device axis may run against the drawing axis, so the corners are sorted by min and
        // max; the extra unit on each side covers the rounding to device units.
        return geraetkastenverdeckt(std::min(gx1, gx2) - 1.0, std::min(gy1, gy2) - 1.0, std::max(gx1, gx2) + 1.0,
                                    std::max(gy1, gy2) + 1.0);
    }

    tschraff streifen_;
    bool alt_;
    bool verdeckt_ = false;
    std::vector<Strich> striche_;
};

// Overwrites the shared scratch entry of the pen table and selects it. Callers hold a Stiftmerker
// so that the former pen comes back when they are done.
void setzekratzstift(float breite, quint8 r, quint8 g, quint8 b)
{
    stifttabelle[kKratzstift] = rstifttype_ext{breite, r, g, b, 0};
    setzestift(kKratzstift);
}

bool zeichensatzda(qint32 n)
{
    const t_char_vec* z = zeichensatz(n);
    return z && z->charsetgeladen;
}

/// Types the text untranslated at its point with its alignment.
void tippetext(const ttexte_mincad& t)
{
    switch (gettextausrichtung(t.mytbits1)) {
    case 1:
        tcscenbei(t.s_s_t, true, t.x1, t.y1);
        break;
    case 2:
        tcsendbei(t.s_s_t, true, t.x1, t.y1);
        break;
    default:
        typecsbei(t.s_s_t, true, t.x1, t.y1);
        break;
    }
}

} // namespace

// Line kinds --------------------------------------------------------------------------

void tobjekt_mincad::zeichnelinienart(double mx, double my)
{
    const tlinie_mincad& l = *linie;
    const Linienrichtung r(l);
    const qint32 bits = l.mybits1;
    if (bits == 0) {
        positn(r.px(0), r.py(0));
        join(r.px(r.len), r.py(r.len));
        return;
    }
    // The arrow and symbol bits decide before the dimension bits.
    qint32 art = 0;
    // setlinienart on an empty word yields the mask of kind k. The loop stops at the first match,
    // so the lowest kind wins when several bits are set: bits of 7 and 9 together draw kind 7.
    for (qint32 k = 6; k <= kMaxLinienart && art == 0; ++k) {
        qint32 b = 0;
        setlinienart(b, k);
        if (bits & b)
            art = k;
    }
    if (art >= 6 && art <= 8) {
        // The arrow size follows the text height, so rmag has to be set before getzeichenhoehe is
        // read.
        ctrmag(l.rmag);
        const double s = getzeichenhoehe();
        const rcolor_ext& c = l.myrgb;
        if (art == 6) {
            positn(l.x2, l.y2);
            joinpfeil(true, true, c.r, l.x1, l.y1, s, 0.5, c.g, c.b, false);
        } else if (art == 7) {
            positn(l.x1, l.y1);
            joinpfeil(true, true, c.r, l.x2, l.y2, s, 0.5, c.g, c.b, false);
        } else {
            // Both arrows start at the middle and run outwards, one to each end point.
            const double xm = (l.x1 + l.x2) / 2, ym = (l.y1 + l.y2) / 2;
            positn(xm, ym);
            joinpfeil(true, true, c.r, l.x1, l.y1, s, 0.5, c.g, c.b, false);
            positn(xm, ym);
            joinpfeil(true, true, c.r, l.x2, l.y2, s, 0.5, c.g, c.b, false);
        }
        return;
    }
    if (art >= 9) {
        // The base line still uses the object's own pen and dash pattern; the symbol strokes after
        // it get a solid pen of width 0.2 in the same colour.
        positn(r.px(0), r.py(0));
        join(r.px(r.len), r.py(r.len));
        ctrmag(l.rmag);
        setstrichelung(0, 2.0);
        setzestiftdirekt(l.myrgb.r, l.myrgb.g, l.myrgb.b, 0.2f);
        double d = getzeichenhoehe();
        // The stroke loops advance by multiples of d and would never end with d = 0. The negated
        // comparison catches NaN as well.
        if (!(d > 0))
            d = 0.1;
        switch (art) {
        case 9:
            zeichnegelaendelinie(d);
            break;
        case 10:
            zeichneboeschungslinie(d);
            break;
        case 11:
            zeichneschraffurlinie(d);
            break;
        case 12:
            zeichnegraslinie(d);
            break;
        case 13:
            zeichnehoehensymbol(d);
            break;
        default:
            zeichnegwsymbol(d);
            break;
        }
        return;
    }
    // Dimension lines: the kinds 1..5, and any other bit word up to 32767.
    const qint32 massart = getlinienart(bits);
    // The kind itself is passed on to realzutext, so kind 3 gives stellen = 3; a bit word without
    // a kind from 1 to 5 falls back to 1.
    const qint32 stellen = (massart >= 1 && massart <= 5) ? massart : 1;
    ctrmag(l.rmag);
    const double a = (bits & kBitOhneMasspfeile) ? 0.0 : getzeichenhoehe();
    // The text angle allows for different scales in x and y. A line from (0, 0) to (10, 10) with
    // mx = 2 and my = 1 gives atan2(20, 10), about 63.4 degrees instead of 45. A zero my counts as
    // equal scales.
    const double q = (my != 0) ? mx / my : 1.0;
    const double winkel = std::atan2((l.y2 - l.y1) * q, l.x2 - l.x1) * 180 / M_PI;
    ctrori(winkel);
    const QString text = realzutext(1, stellen, r.len);
    zeichnemasslinie(true, true, false, l.x1, l.y1, l.x2, l.y2, a, 0.5, 0, l.myrgb.r, l.myrgb.g, l.myrgb.b,
                     text);
    if ((bits & kBitMassstriche) && r.len > 0)
        endstriche(l.x1, l.y1, l.x2, l.y2, getzeichenhoehe() / 2);
    // The text direction is shared state and would otherwise tilt whatever is typed next.
    ctrori(0);
}

// Strokes sit at every distance d along the line and are gathered in groups of five. Of each group
// the strokes 0, 3 and 4 are drawn, while 1 and 2 give way to two rungs joining strokes 0 and 3 at
// one third and two thirds of their length.
void tobjekt_mincad::zeichnegelaendelinie(double d)
{
    const Linienrichtung r(*linie);
    const double laenge = 2.5 * d;
    Symbolstreifen streifen(r, laenge);
    // 225 degrees from the line's direction points backwards and to the side opposite n, so each
    // stroke ends about 1.77 d behind its foot and as far off the line.
    const double beta = std::atan2(r.uy, r.ux) + 225 * M_PI / 180;
    const double bx = laenge * std::cos(beta), by = laenge * std::sin(beta);
    struct Strich {
        double xa, ya, xb, yb;
    };
    std::array<Strich, 5> s{};
    int anzahl = 0;
    for (long i = 0;; ++i) {
        const double t = i * d;
        // Runs past the end because strokes lean back: a group starting just beyond the line can
        // still reach into the strip, and it is drawn only once its fifth stroke is there. The
        // strip cuts off the surplus, and an unfinished last group is dropped.
        if (t > r.len + 9 * d)
            break;
        s[size_t(anzahl)] = {r.px(t), r.py(t), r.px(t) + bx, r.py(t) + by};
        if (++anzahl < 5)
            continue;
        auto teil = [&](double f) {
            return Strich{s[0].xa + (s[0].xb - s[0].xa) * f, s[0].ya + (s[0].yb - s[0].ya) * f,
                          s[3].xa + (s[3].xb - s[3].xa) * f, s[3].ya + (s[3].yb - s[3].ya) * f};
        };
        const Strich sprosse1 = teil(1.0 / 3), sprosse2 = teil(2.0 / 3);
        for (const Strich& z : {s[0], sprosse1, sprosse2, s[3], s[4]})
            streifen.strich(z.xa, z.ya, z.xb, z.yb);
        anzahl = 0;
    }
}

// Perpendicular strokes on the n side, alternately 4 d and 2 d long and beginning with a long one.
// With d = 1 and a length of 10 there are 11 strokes, at 0 to 10. They start between the end
// points and run square to the line, so no clipping strip is needed.
void tobjekt_mincad::zeichneboeschungslinie(double d)
{
    const Linienrichtung r(*linie);
    for (long i = 0; i * d <= r.len; ++i) {
        const double t = i * d;
        const double l = (i % 2 == 0) ? 4 * d : 2 * d;
        positn(r.px(t), r.py(t));
        join(r.px(t) + l * r.nx, r.py(t) + l * r.ny);
    }
}

void tobjekt_mincad::zeichneschraffurlinie(double d)
{
    const Linienrichtung r(*linie);
    const double schritt = 3 * d, h = 0.4 * schritt;
    // The strokes end at distance h from the line; the extra one percent keeps the edge of the
    // strip from touching those ends.
    Symbolstreifen streifen(r, 1.01 * h);
    for (long i = 0; i * schritt <= r.len; ++i) {
        const double t = i * schritt;
        // Each stroke runs one step ahead while moving away from the line. With d = 1 and a length
        // of 10 they start at 0, 3, 6 and 9, and the last one, aimed at 12, is cut at 10 by the
        // strip.
        streifen.strich(r.px(t), r.py(t), r.px(t + schritt) - h * r.nx, r.py(t + schritt) - h * r.ny);
    }
}

void tobjekt_mincad::zeichnegraslinie(double d)
{
    const Linienrichtung r(*linie);
    const double schritt = 3 * d, h = 0.4 * schritt;
    Symbolstreifen streifen(r, 1.01 * h);
    for (long k = 1;; ++k) {
        // Tufts of three blades stand one step apart, the first a tenth of a step in: with d = 1
        // at 0.3, 3.3, 6.3 and so on. The loop goes on past the end because a tuft just beyond it
        // can lean back into the strip.
        const double t = (k - 1 + 0.1) * schritt;
        if (t > r.len + 5 * schritt)
            break;
        // The sign mirrors every second tuft, so odd and even ones lean in opposite directions.
        const double s = (k % 2 == 1) ? 1.0 : -1.0;
        const double bx = r.px(t), by = r.py(t);
        streifen.strich(bx, by, r.px(t - 0.1 * s * schritt) + 0.8 * h * r.nx,
                        r.py(t - 0.1 * s * schritt) + 0.8 * h * r.ny);
        // The middle blade leans ahead by 0.2 step lengths along the line.
        streifen.strich(bx, by, r.px(t + 0.2 * s * schritt) + 0.7 * h * r.nx,
                        r.py(t + 0.2 * s * schritt) + 0.7 * h * r.ny);
        streifen.strich(bx, by, bx + h * r.nx, by + h * r.ny);
    }
}

// A triangle standing with its tip on the middle of the line and its base 2 d away on the n side,
// 4 d wide. It isn't clipped, so on a line shorter than 4 d it sticks out beyond the ends.
void tobjekt_mincad::zeichnehoehensymbol(double d)
{
    const Linienrichtung r(*linie);
    const double a = 2 * d, h = 2 * d, m = r.len / 2;
    positn(r.px(m), r.py(m));
    join(r.px(m - a) + h * r.nx, r.py(m - a) + h * r.ny);
    join(r.px(m + a) + h * r.nx, r.py(m + a) + h * r.ny);
    join(r.px(m), r.py(m));
}

void tobjekt_mincad::zeichnegwsymbol(double d)
{
    zeichnehoehensymbol(d);
    const Linienrichtung r(*linie);
    const double a = 2 * d, h = 2 * d, m = r.len / 2;
    for (int k = 1; k <= 4; ++k) {
        // The four bars lie on the side away from the triangle and shrink with distance: half
        // widths 4 d, 2.8 d, 1.6 d and 0.4 d at distances 0.5 d, d, 1.5 d and 2 d.
        const double w = (2 - 0.6 * (k - 1)) * a, abstand = 0.25 * k * h;
        positn(r.px(m - w) - abstand * r.nx, r.py(m - w) - abstand * r.ny);
        join(r.px(m + w) - abstand * r.nx, r.py(m + w) - abstand * r.ny);
    }
}

// Drawing -------------------------------------------------------------------------------

void tobjekt_mincad::zeichne(double mx, double my, qint32 mode)
{
    if (geloescht)
        return;
    // While capturing, erfassungschreiben gets the first go; when it returns true the object is
    // dealt with and nothing is drawn.
    if (aktuellesgeraet() == OutputDevice::DrawingCapture && erfassungschreiben())
        return;
    switch (art) {
    case tcollecart::cl_linie_: {
        Stiftmerker merker;
        const tlinie_mincad& l = *linie;
        // In filled shapes the object's colour goes to the fill and the outline is black; in all
        // others the colour goes to the pen.
        const bool gefuellt = l.tuep == tuep_rechteckgefuellt || l.tuep == tuep_kreisgefuellt;
        if (gefuellt) {
            farbtabelle[kKratzfarbe] = l.myrgb;
            setzekratzstift(l.penw, 0, 0, 0);
        } else {
            setzekratzstift(l.penw, l.myrgb.r, l.myrgb.g, l.myrgb.b);
        }
        setstrichelung(l.artstrichel, l.strichellaenge);
        if (mode == 3)
            setzeradiermodus(true);
        switch (l.tuep) {
        case tuep_linie:
            zeichnelinienart(mx, my);
            break;
        case tuep_rechteck:
            zeichnerechteck(0, l.x1, l.x2, l.y1, l.y2);
            break;
        case tuep_rechteckgefuellt: {
            tschraff py;
            py.add(l.x1, l.y1);
            py.add(l.x1, l.y2);
            py.add(l.x2, l.y2);
            py.add(l.x2, l.y1);
            py.add(l.x1, l.y1);
            py.farbfuellen(l.myrgb);
            // A negative pen width leaves the outline out and shows the bare fill.
            if (l.penw >= 0)
                py.umrahmen();
            break;
        }
        case tuep_kreis:
            zeichnekreisumriss(l.x2, l.y2, l.x1, l.y1, mx, my);
            break;
        case tuep_kreisgefuellt:
            fuellekreis(l.x2, l.y2, l.x1, l.y1, mx, my);
            if (l.penw >= 0)
                zeichnekreisumriss(l.x2, l.y2, l.x1, l.y1, mx, my);
            break;
        default:
            break;
        }
        // The Stiftmerker restores just the pen, so the solid pattern and normal drawing have to
        // be set again here.
        setstrichelung(0, 2.0);
        setzeradiermodus(false);
        return;
    }
    case tcollecart::cl_text_: {
        Stiftmerker merker;
        ttexte_mincad& t = *texte;
        // The control character is switched off for measuring as well as typing, so that frame and
        // text agree, and is put back at the end.
        const char16_t steuer = textsteuerzeichen;
        textsteuerzeichen = 0;
        setzekratzstift(0.2f, t.ro, t.gr, t.bl);
        std::array<double, 8> e{};
        // Besides the corners this sets the character set, direction and size through
        // textvorbereiten; tippetext below relies on them.
        textrahmen(e);
        if (mode == 3)
            setzeradiermodus(true);
        const qint32 bits = t.mytbits1;
        // The value 5 marks a switched-on option. Background, frame and text are drawn in this
        // order, since the white fill would cover anything drawn before it.
        if (gettextmitkasten(bits) == 5 || gettexthintergrundloeschen(bits) == 5) {
            tschraff py;
            for (int k = 0; k < 4; ++k)
                py.add(e[size_t(2 * k)], e[size_t(2 * k + 1)]);
            py.add(e[0], e[1]);
            if (gettexthintergrundloeschen(bits) == 5)
                py.farbfuellendirekt(255, 255, 255);
            if (gettextmitkasten(bits) == 5)
                py.umrahmen();
        }
        tippetext(t);
        ctrori(0);
        choosecharset(1);
        setzeradiermodus(false);
        textsteuerzeichen = steuer;
        return;
    }
    case tcollecart::cl_bitmap_:
        bittmapp->setmxmy(my != 0 ? mx / my : 1.0);
        bittmapp->paint(ebene);
        return;
    case tcollecart::cl_poly_: {
        Stiftmerker merker;
        tpolygon_mincad& p = *polyg;
        // Fill, hatching and outline are drawn in this order so that each lies on top of the one
        // before.
        if (p.fuellen == 5)
            p.pyg.farbfuellen(p.fuellfarbe);
        schraffiereflaeche(p.pyg, p.schraffieren, p.schraffstrichelung, p.mychar, p.rmag, p.symbolnr,
                           p.myschraffstift);
        if (p.mitumriss == 5) {
            if (p.rahmartst > 0)
                setstrichelung(p.rahmartst, p.rahmlstrich);
            setzestiftdirekt(p.myumrisstift.r, p.myumrisstift.g, p.myumrisstift.b, p.myumrisstift.penwidth);
            if (p.schliessen == 5)
                p.pyg.umrahmen();
            else
                p.pyg.umrahmen_ohne_1();
            if (p.rahmartst > 0)
                setstrichelung(0, 2.0);
        }
        return;
    }
    case tcollecart::cl_bezier_: {
        Stiftmerker merker;
        zeichnebezier(*bezier, false);
        return;
    }
    case tcollecart::cl_tabelle_:
    case tcollecart::cl_diagramm_: {
        // Tables and diagrams draw themselves (cad/tabellecad.cpp,
        // cad/diagrammzeichnen.cpp) in pen 1 at text size and direction
        // as they find them.
        Stiftmerker merker;
        setzestift(1);
        if (mode == 3)
            setzeradiermodus(true);
        if (art == tcollecart::cl_tabelle_)
            tabelle->paint();
        else
            diagramm->paint();
        setzeradiermodus(false);
        setstrichelung(0, 2.0);
        ctrori(0);
        return;
    }
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}

namespace
{
void rechteckumriss(double x1, double y1, double x2, double y2)
{
    positn(x1, y1);
    join(x2, y1);
    join(x2, y2);
    join(x1, y2);
    join(x1, y1);
}
} // namespace

// Drag preview: draws the bare outline shifted by (rx, ry) with whatever pen is current and leaves
// the object unchanged. Texts have no preview here.
void tobjekt_mincad::zeichnenurlinien(double mx, double my, double rx, double ry)
{
    if (geloescht)
        return;
    switch (art) {
    case tcollecart::cl_linie_: {
        const tlinie_mincad& l = *linie;
        if (l.tuep == tuep_linie) {
            positn(l.x1 + rx, l.y1 + ry);
            join(l.x2 + rx, l.y2 + ry);
        } else if (l.tuep == tuep_rechteck || l.tuep == tuep_rechteckgefuellt) {
            zeichnerechteck(0, l.x1 + rx, l.x2 + rx, l.y1 + ry, l.y2 + ry);
        } else {
            zeichnekreislinie(l.x2 + rx, l.y2 + ry, l.x1 + rx, l.y1 + ry, mx, my);
        }
        return;
    }
    case tcollecart::cl_bitmap_:
        bittmapp->verschieberahmen(rx, ry, my != 0 ? mx / my : 1.0);
        return;
    case tcollecart::cl_poly_:
        polyg->pyg.verschieberahmen(rx, ry);
        return;
    case tcollecart::cl_bezier_: {
        // The preview follows the drag like every other kind.
        tbezier_mincad b = *bezier;
        for (size_t k = 0; k < 4; ++k) {
            b.xy[k] += rx;
            b.xy[k + 4] += ry;
        }
        zeichnebezier(b, true);
        return;
    }
    case tcollecart::cl_tabelle_:
        tabelle->tabverschieberahmen(rx, ry);
        return;
    case tcollecart::cl_diagramm_:
        diagramm->verschieberahmen(rx, ry);
        return;
    case tcollecart::cl_text_:
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}

// Simplified drawing in the current pen, without fills, hatching or the box of a text. mode
// matters for texts alone.
void tobjekt_mincad::zeichneohnealles(double mx, double my, qint32 mode)
{
    if (geloescht)
        return;
    switch (art) {
    case tcollecart::cl_text_: {
        ttexte_mincad& t = *texte;
        if (mode == 3)
            setzeradiermodus(true);
        textvorbereiten();
        tippetext(t);
        choosecharset(1);
        ctrori(0);
        setzeradiermodus(false);
        return;
    }
    case tcollecart::cl_bitmap_:
        bittmapp->setmxmy(my != 0 ? mx / my : 1.0);
        bittmapp->rahmen();
        return;
    case tcollecart::cl_poly_:
        polyg->pyg.umrahmen();
        return;
    case tcollecart::cl_bezier_:
        zeichnebezier(*bezier, true);
        return;
    case tcollecart::cl_linie_:
    case tcollecart::cl_tabelle_:
    case tcollecart::cl_diagramm_:
        // With a zero shift the drag preview doubles as the plain outline in place.
        zeichnenurlinien(mx, my, 0, 0);
        return;
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}

void tobjekt_mincad::paintgriffe()
{
    if (geloescht)
        return;
    auto griff = [](double x, double y) { zeichnegriff(kGriffgroesse, kGriffgroesse, x, y); };
    switch (art) {
    case tcollecart::cl_linie_:
        griff(linie->x1, linie->y1);
        griff(linie->x2, linie->y2);
        return;
    case tcollecart::cl_bitmap_: {
        const tbittmap& b = *bittmapp;
        griff(b.getrx(), b.getry());
        // The position is the upper left corner, so the opposite one lies the scaled width to the
        // right and the height below, hence the minus.
        griff(b.getrx() + b.getrb() * b.getmymx(), b.getry() - b.getrh());
        return;
    }
    case tcollecart::cl_poly_: {
        const tschraff& p = polyg->pyg;
        qint32 n = p.getanz();
        // A closed polygon may repeat its first point at the end; that point gets one handle, so a
        // square stored as 5 points shows 4. The comparison is exact, and a single point keeps its
        // handle.
        if (n > 1 && p.getxwert(n) == p.getxwert(1) && p.getywert(n) == p.getywert(1))
            --n;
        for (qint32 i = 1; i <= n; ++i)
            griff(p.getxwert(i), p.getywert(i));
        return;
    }
    case tcollecart::cl_bezier_: {
        const auto& xy = bezier->xy;
        for (size_t k = 0; k < 4; ++k)
            griff(xy[k], xy[k + 4]);
        // Joins the four points in order, which shows how the inner two pull on the curve.
        positn(xy[0], xy[4]);
        for (size_t k = 1; k < 4; ++k)
            join(xy[k], xy[k + 4]);
        return;
    }
    case tcollecart::cl_tabelle_: {
        const tucollectabelle& t = *tabelle;
        griff(t.xleg, t.tabgetoben());
        griff(t.xleg + t.mybreite, t.tabgetoben() - t.tabgettiefe());
        return;
    }
    case tcollecart::cl_diagramm_: {
        const tucollecmesswert& d = *diagramm;
        griff(d.getxpos(), d.getypos());
        griff(d.getxpos() + d.getbreite(), d.getypos() - d.gettiefe());
        return;
    }
    case tcollecart::cl_text_:
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}

// Draws the parts of the object that change while vertex inr, counted from 1, is dragged. A
// rectangle or picture changes as a whole, a line is drawn from its fixed end to the moved one,
// and a polygon shows the two sides meeting at the vertex.
void tobjekt_mincad::paintknotmove(qint32 inr)
{
    if (geloescht)
        return;
    switch (art) {
    case tcollecart::cl_linie_: {
        const tlinie_mincad& l = *linie;
        if (l.tuep == tuep_rechteck || l.tuep == tuep_rechteckgefuellt) {
            rechteckumriss(l.x1, l.y1, l.x2, l.y2);
        } else if (inr == 1) {
            positn(l.x2, l.y2);
            join(l.x1, l.y1);
        } else if (inr == 2) {
            positn(l.x1, l.y1);
            join(l.x2, l.y2);
        }
        return;
    }
    case tcollecart::cl_bitmap_: {
        const tbittmap& b = *bittmapp;
        const double x2 = b.getrx() + b.getrb() * b.getmymx(), y2 = b.getry() - b.getrh();
        rechteckumriss(b.getrx(), b.getry(), x2, y2);
        return;
    }
    case tcollecart::cl_poly_: {
        const tschraff& p = polyg->pyg;
        const qint32 n = p.getanz();
        if (inr < 1 || inr > n)
            return;
        // The neighbours wrap around: with n = 5, vertex 1 lies between 5 and 2, and vertex 5
        // between 4 and 1.
        const qint32 vor = inr == 1 ? n : inr - 1, nach = inr == n ? 1 : inr + 1;
        positn(p.getxwert(vor), p.getywert(vor));
        join(p.getxwert(inr), p.getywert(inr));
        join(p.getxwert(nach), p.getywert(nach));
        return;
    }
    case tcollecart::cl_bezier_:
        zeichnebezier(*bezier, true);
        return;
    case tcollecart::cl_text_:
    case tcollecart::cl_tabelle_:
    case tcollecart::cl_diagramm_:
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return;
    }
}

// Makes the text's character set, direction and size current and leaves them so; the drawing
// callers reset direction and character set afterwards.
void tobjekt_mincad::textvorbereiten()
{
    ttexte_mincad& t = *texte;
    // An unloaded character set is replaced by 0 in the object itself, so the change outlasts this
    // drawing.
    if (!zeichensatzda(t.chsetnr))
        t.chsetnr = 0;
    choosecharset(t.chsetnr);
    ctrori(t.wink);
    ctrmag(t.gross * 10);
}

// Fills e with the four corners as x, y pairs, x at the even indices. The text settings must be
// made first, because the measured frame depends on them, and they stay in force for the caller.
void tobjekt_mincad::textrahmen(std::array<double, 8>& e)
{
    textvorbereiten();
    const ttexte_mincad& t = *texte;
    holetextrahmen(t.s_s_t, gettextausrichtung(t.mytbits1), t.x1, t.y1, e[0], e[1], e[2], e[3], e[4], e[5],
                   e[6], e[7]);
}
