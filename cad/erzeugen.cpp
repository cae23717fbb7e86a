// What the mouse makes: the object of a released rubber band, the window
// selection, pictures, tables and diagrams placed by a click, and the
// object dialog of a double click with the style transfer between an
// object and the editor's standards for new objects.
#include "cad/editor.h"

#include "base/fenster.h"
#include "cad/diagramm.h"
#include "cad/dialogobjekt.h"
#include "graphics/bittmap.h"

#include <cmath>
#include <new>

// Perpendicular ------------------------------------------------------------------------------

bool tmincad::lotfusspunkt(double x1, double y1, double x2, double y2, double x, double y, double& xf,
                           double& yf, double winkel)
{
    // The outputs start as the point itself, so a caller that ignores the result still gets
    // defined values when the line has no length.
    xf = x;
    yf = y;
    const double g = std::hypot(x2 - x1, y2 - y1);
    if (g == 0)
        return false;
    const double ux = (x2 - x1) / g, uy = (y2 - y1) / g;
    // Signed projection of the point onto the line.
    double m = (x - x1) * ux + (y - y1) * uy;
    double fx = x1 + ux * m, fy = y1 + uy * m;
    const double r = std::hypot(x - fx, y - fy);
    // With an angle other than 90 the foot slides back along the line by r * tan(90 - winkel). For
    // the line (0,0)-(10,0), the point (4,3) and 45 degrees, m is 4 and r is 3, so m becomes 1 and
    // the foot is (1,0). A point on the line itself has r = 0 and keeps its foot.
    if (r != 0 && winkel != 90) {
        m -= r * std::tan((90 - winkel) * M_PI / 180);
        fx = x1 + ux * m;
        fy = y1 + uy * m;
    }
    xf = fx;
    yf = fy;
    return true;
}

// Creation on release --------------------------------------------------------------------------

namespace
{

/// Moves (x, y) onto the first of the object's end points (and a
/// rectangle's other corners) lying strictly inside the box; later tests
/// use the moved point. True when it moved.
bool endpunktfangen(const tobjekt_mincad& o, double& x, double& y, double dx, double dy)
{
    const tlinie_mincad& l = *o.linie;
    bool gefangen = false;
    auto pruefe = [&](double px, double py) {
        // Both distances must be strictly smaller, so a box of width or height 0 captures nothing,
        // not even an exact hit.
        if (std::abs(x - px) < dx && std::abs(y - py) < dy) {
            x = px;
            y = py;
            gefangen = true;
        }
    };
    pruefe(l.x1, l.y1);
    pruefe(l.x2, l.y2);
    // A rectangle stores two opposite corners only; the other two are mixed from their
    // coordinates.
    if (l.tuep == tuep_rechteck || l.tuep == tuep_rechteckgefuellt) {
        pruefe(l.x2, l.y1);
        pruefe(l.x1, l.y2);
    }
    return gefangen;
}

/// The line-kind object (not deleted, any layer) with an end nearest to
/// (x, y); the first of equal ones. Null when there is none.
const tobjekt_mincad* naechstelinie(const TObjektliste& liste, double x, double y)
{
    const tobjekt_mincad* beste = nullptr;
    double abstand = 1e20;
    for (qint32 i = 0; i < liste.count(); ++i) {
        const tobjekt_mincad& o = *liste.get(i);
        if (!o.istlinie())
            continue;
        // Only the two stored ends count. The body of a line and the derived corners of a
        // rectangle do not, so a rectangle whose derived corner is close can lose to another
        // object with a nearer end.
        const double d = std::min(std::hypot(o.linie->x1 - x, o.linie->y1 - y),
                                  std::hypot(o.linie->x2 - x, o.linie->y2 - y));
        if (d < abstand) {
            abstand = d;
            beste = &o;
        }
    }
    return beste;
}

} // namespace

// Turns the two mouse positions into drawing coordinates and then either selects what lies in the
// window or builds a line-kind object. The ends pass through capture, grid, axis constraint and
// perpendicular in that order, each step working on the result of the one before; style, size test
// and insertion into the list follow.
void tmincad::objekterzeugen()
{
    int px1 = xmaus1, py1 = ymaus1, px2 = xmaus2, py2 = ymaus2;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool fang1 = punktfangen(px1, py1, false, x1, y1);
    bool fang2 = punktfangen(px2, py2, true, x2, y2);

    // In this mode the band is a selection window and no object is made. While a selection exists,
    // a further window is ignored.
    if (artcad == MCtartcad::MCbewegen_) {
        if (es_ist_was_selektiert)
            return;
        // The window is kept in the members as well, because the test below reads it from there.
        x1old = x1;
        y1old = y1;
        x2old = x2;
        y2old = y2;
        bool etwas = false;
        for (qint32 i = 0; i < CObjektliste.count(); ++i) {
            tobjekt_mincad& o = *CObjektliste.get(i);
            // Layer 0 stands for no restriction; any other value lets only objects of that layer
            // be selected.
            if ((aktu_auswahlebene == 0 || o.ebene == aktu_auswahlebene) &&
                o.istdrin(x1old, y1old, x2old, y2old, mincad_ebenen_darstellen_bits)) {
                o.janein = 1;
                etwas = true;
            }
        }
        if (etwas) {
            es_ist_was_selektiert = true;
            getpaint_sel_umriss();
            paint_sel_umriss(false, 1);
        }
        return;
    }

    // Second capture over every line end, then the grid for what was not captured.
    if (einfangen) {
        // The capture range is given in pixels and converted separately for x and y, since the two
        // axes can have different scales.
        const double dx = pixelweitex(xyfang), dy = pixelweitey(xyfang);
        if (const tobjekt_mincad* o = naechstelinie(CObjektliste, x1, y1))
            fang1 = endpunktfangen(*o, x1, y1, dx, dy) || fang1;
        if (const tobjekt_mincad* o = naechstelinie(CObjektliste, x2, y2))
            fang2 = endpunktfangen(*o, x2, y2, dx, dy) || fang2;
    }
    // Only free ends are rounded to the grid. Rounding a captured end would pull it off the point
    // it was just joined to.
    if (mitraster == 5) {
        if (!fang1) {
            x1 = rasterrunden(x1, xraster);
            y1 = rasterrunden(y1, yraster);
        }
        if (!fang2) {
            x2 = rasterrunden(x2, xraster);
            y2 = rasterrunden(y2, yraster);
        }
    }

    // This is a reference to the member, so coordinates and style stay in linie_mincad after the
    // call, even when the object is dropped further down.
    tlinie_mincad& l = linie_mincad;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    const bool spezial = artcad == MCtartcad::MCspezial_;
    // A vertical line keeps the x of its start, a horizontal one below keeps the y. Special
    // function 4 follows the vertical rule, 3 and 5 the horizontal one.
    if (artcad == MCtartcad::MCylinie_ || (spezial && welchespezialfunktion == 4))
        l.x2 = x1;
    if (artcad == MCtartcad::MCxlinie_ || (spezial && (welchespezialfunktion == 3 || welchespezialfunktion == 5)))
        l.y2 = y1;
    // The start is replaced by the foot of the end point on the helper line. If the helper line
    // has no length, the foot is the end point itself, and the size tests below then drop the
    // object.
    if (bininsenkrechte > 0)
        lotfusspunkt(hilfsenkx1, hilfsenky1, hilfsenkx2, hilfsenky2, l.x2, l.y2, l.x1, l.y1, winkelsenkrechte);

    // The pens are counted from 1, so the index is forced into 1..kMincadStifte before it reaches
    // the arrays.
    const size_t s = size_t(std::clamp(aktstift, 1, kMincadStifte));
    l.tuep = tuep_linie;
    l.rmag = aktrmag[s];
    // A negative farbpolynr means an ordinary line in the style of the active pen. Otherwise the
    // line takes the outline style of the polygon template; rmag comes from the active pen in both
    // cases.
    if (farbpolynr < 0) {
        l.penw = stifte[s].penwidth;
        l.myrgb = {stifte[s].r, stifte[s].g, stifte[s].b};
        l.strichellaenge = aktstrichellaenge[s];
        l.artstrichel = aktartstrichel[s];
        l.mybits1 = aktmybits1[s];
    } else {
        const rstifttype_ext& u = polygon_mincad.myumrisstift;
        l.penw = u.penwidth;
        l.myrgb = {u.r, u.g, u.b};
        l.strichellaenge = polygon_mincad.rahmlstrich;
        l.artstrichel = polygon_mincad.rahmartst;
        l.mybits1 = 0;
    }

    // A rectangle needs both width and height, so one equal coordinate is enough to drop it. Other
    // kinds may be exactly horizontal or vertical and are dropped only when both ends coincide.
    if (artcad == MCtartcad::MCrechteck_) {
        if (l.x1 == l.x2 || l.y1 == l.y2)
            return;
        l.tuep = aktrechtecktuep;
    } else if (l.x1 == l.x2 && l.y1 == l.y2) {
        return;
    }
    // Special symbols leave here, after ends and style are set in linie_mincad but before a plain
    // line is added to the list.
    if (spezial) {
        spezialsymbolerzeugen();
        return;
    }
    if (artcad == MCtartcad::MCkreis_)
        l.tuep = aktkreistuep;
    if (zeichnungvoll())
        return;
    qint32 i = 0;
    // When memory runs out the user is told and the function ends before the change mark and the
    // undo step, so neither refers to an object that was not added.
    try {
        i = CObjektliste.addline(l);
    } catch (const std::bad_alloc&) {
        meldungspeicherplatzmangel();
        return;
    }
    // The drawing counts as changed from here on. An undo step is recorded only for ordinary
    // lines, not for those drawn with a polygon number set.
    objektesave = false;
    if (farbpolynr < 0)
        CUndoliste.addneuesobjekt(false, i, CObjektliste, CRedoliste);
    // The perpendicular starts at its foot and not where the mouse was pressed, so the whole
    // picture is drawn again instead of adding just this object.
    if (bininsenkrechte > 0) {
        neuzeichnen();
        return;
    }
    aendereitems();
    // The new object alone is drawn over the existing picture, which spares a full repaint.
    if (ausgabedc) {
        setzezeichenmodus(1);
        CObjektliste.get(i)->zeichne(mx_mx, my_my, 1);
    }
}

// Pictures, tables and diagrams placed by a click ----------------------------------------------------

void tmincad::reihenfolge(qint32 i, qint32 hinvor)
{
    // The values 1 to 4 move the object within the list, and from 5 on the value is handed to
    // handleswapebene. 0, the value callers start with, does nothing. Since positions may change,
    // callers record their undo step with i before calling this.
    switch (hinvor) {
    case 1:
        CObjektliste.swapnachhinten(i);
        break;
    case 2:
        CObjektliste.swapnachvorne(i);
        break;
    case 3:
        CObjektliste.swapzur(i);
        break;
    case 4:
        CObjektliste.swapvor(i);
        break;
    default:
        if (hinvor >= 5 && i >= 0 && i < CObjektliste.count())
            CObjektliste.handleswapebene(hinvor, *CObjektliste.get(i));
        break;
    }
}

// Places a new picture at the clicked point or, with ohneshifttaste at 5, opens the dialog of a
// picture already there. The new object has to be in the list before its dialog runs, because the
// dialog works on the object itself; it is taken out again if no picture results.
void tmincad::bildsetzen(int x, int y)
{
    const double rx = pixelzurealx(x), ry = pixelzurealy(y);
    // The search uses the exact click, not the grid point, so that rounding cannot miss the
    // picture under the mouse. objektfinden gives a number counted from 1, which is what
    // objektbearbeiten expects.
    if (ohneshifttaste == 5)
        if (const qint32 nr = objektfinden(rx, ry, &tobjekt_mincad::istbitmap); nr > 0) {
            objektbearbeiten(nr, false);
            return;
        }
    const double gx = mitraster == 5 ? rasterrunden(rx, xraster) : rx;
    const double gy = mitraster == 5 ? rasterrunden(ry, yraster) : ry;
    if (zeichnungvoll())
        return;
    const qint32 i = neuesbild();
    tobjekt_mincad& o = *CObjektliste.get(i);
    tbittmap& b = *o.bittmapp;
    b.putrx(gx);
    b.putry(gy);
    if (!standardbitmapverzeichnis.isEmpty())
        b.setzedateipfad(standardbitmapverzeichnis);
    qint32 hinvor = 0;
    // Confirming is not enough: without a loaded image the object is removed like a cancelled one.
    // Undo step, change mark and remembered directory are set only on success, so a cancelled
    // dialog leaves no trace in them.
    if (b.positioniere(hinvor, o.ebene) && b.geladen()) {
        standardbitmapverzeichnis = b.getdateipfad();
        CUndoliste.addneuesobjekt(false, i, CObjektliste, CRedoliste);
        // For a new picture only the moves within the order are carried out; values from 5 on are
        // ignored here.
        if (hinvor >= 1 && hinvor <= 4)
            reihenfolge(i, hinvor);
        objektesave = false;
        aendereitems();
    } else {
        b.loesche();
        CObjektliste.deleteindex(i);
    }
    neuzeichnen();
}

// Adds a picture to the list, as a copy of the template or empty, and returns its index counted
// from 0. Callers fill in place and file themselves and record the undo step if they need one.
qint32 tmincad::neuesbild(const tbittmap* vorlage)
{
    const qint32 i = vorlage ? CObjektliste.addbitmapmit(*vorlage) : CObjektliste.addbitmap();
    tobjekt_mincad& o = *CObjektliste.get(i);
    o.janein = 0;
    // The picture gets the ratio of the y scale to the x scale, for example 1.5 for mx_mx = 2 and
    // my_my = 3. Before a scale exists, mx_mx is 0 and 1.0 avoids the division.
    o.bittmapp->setmxmy(mx_mx != 0 ? my_my / mx_mx : 1.0);
    return i;
}

// Places a table or a diagram, as artcad says, along the same path as bildsetzen: existing object
// first, then insertion, dialog, and removal if the dialog is not confirmed.
void tmincad::tabellediagrammsetzen(int x, int y)
{
    const bool tabelle = artcad == MCtartcad::MCtabelle_;
    const double rx = pixelzurealx(x), ry = pixelzurealy(y);
    if (ohneshifttaste == 5)
        if (const qint32 nr =
                objektfinden(rx, ry, tabelle ? &tobjekt_mincad::isttabelle : &tobjekt_mincad::istdiagramm);
            nr > 0) {
            objektbearbeiten(nr, false);
            return;
        }
    const double gx = mitraster == 5 ? rasterrunden(rx, xraster) : rx;
    const double gy = mitraster == 5 ? rasterrunden(ry, yraster) : ry;
    if (zeichnungvoll())
        return;
    const qint32 i = tabelle ? CObjektliste.addtabelle() : CObjektliste.adddiagramm();
    tobjekt_mincad& o = *CObjektliste.get(i);
    // The new object starts with the editor's stored style, which alsstandard fills from an
    // existing object, and is then put at the clicked point.
    if (tabelle) {
        o.tabelle->a = tabstyledaten;
        o.tabelle->setxpos(gx);
        o.tabelle->setypos(gy);
    } else {
        o.diagramm->a = diastyledaten;
        o.diagramm->setxpos(gx);
        o.diagramm->setypos(gy);
    }
    bool loeschen = false, alsstandard = false, getstandard = false;
    qint32 hinvor = 0;
    const bool ok = tabellediagrammbearbeiten(o, true, koordtextx, koordtexty, loeschen, alsstandard, getstandard,
                                              hinvor, x_als_datum);
    // Choosing delete for an object that is just being created amounts to cancelling, so it is
    // removed without an undo step.
    if (!ok || loeschen) {
        CObjektliste.deleteindex(i);
    } else {
        CUndoliste.addneuesobjekt(false, i, CObjektliste, CRedoliste);
        if (hinvor >= 1 && hinvor <= 4)
            reihenfolge(i, hinvor);
        objektesave = false;
        aendereitems();
    }
    neuzeichnen();
}

// Object dialog ------------------------------------------------------------------------------------

void tmincad::alsstandard(const tobjekt_mincad& o)
{
    const size_t s = size_t(std::clamp(aktstift, 1, kMincadStifte));
    if (o.istlinie()) {
        const tlinie_mincad& l = *o.linie;
        // The values go into the template and also into the arrays of the active pen.
        // objekterzeugen refills the template from those arrays for ordinary lines, so setting the
        // template alone would have no effect on the next one.
        linie_mincad.rmag = l.rmag;
        linie_mincad.penw = l.penw;
        linie_mincad.strichellaenge = l.strichellaenge;
        linie_mincad.myrgb = l.myrgb;
        linie_mincad.mybits1 = l.mybits1;
        linie_mincad.artstrichel = l.artstrichel;
        stifte[s].penwidth = l.penw;
        stifte[s].r = l.myrgb.r;
        stifte[s].g = l.myrgb.g;
        stifte[s].b = l.myrgb.b;
        aktrmag[s] = l.rmag;
        aktstrichellaenge[s] = l.strichellaenge;
        aktmybits1[s] = l.mybits1;
        aktartstrichel[s] = l.artstrichel;
        // The filled or unfilled form is remembered separately for rectangles and circles; a plain
        // line changes neither.
        if (l.tuep == tuep_rechteck || l.tuep == tuep_rechteckgefuellt)
            aktrechtecktuep = l.tuep;
        else if (l.tuep == tuep_kreis || l.tuep == tuep_kreisgefuellt)
            aktkreistuep = l.tuep;
    } else if (o.isttext()) {
        const ttexte_mincad& t = *o.texte;
        texte_mincad.gross = t.gross;
        texte_mincad.wink = t.wink;
        texte_mincad.mytbits1 = t.mytbits1;
        texte_mincad.chsetnr = t.chsetnr;
        texte_mincad.ro = t.ro;
        texte_mincad.gr = t.gr;
        texte_mincad.bl = t.bl;
        aktgross = t.gross;
        aktwink = t.wink;
        aktlmytbis1 = t.mytbits1;
        aktchsetnr = t.chsetnr;
        // Text has no colour store of its own. Its colour goes into the active pen, so lines drawn
        // later with that pen take it too.
        stifte[s].r = t.ro;
        stifte[s].g = t.gr;
        stifte[s].b = t.bl;
    } else if (o.istpolygon()) {
        polygonstil(*o.polyg, polygon_mincad);
    } else if (o.istbezier()) {
        kurvenstil(*o.bezier, bezier_mincad);
    } else if (o.isttabelle()) {
        tabstyledaten = o.tabelle->a;
    } else if (o.istdiagramm()) {
        diastyledaten = o.diagramm->a;
    }
}

// The reverse of alsstandard: the object takes the editor's standards while its position and
// content stay. Pictures have no standards and pass through unchanged.
void tmincad::getstandard(tobjekt_mincad& o) const
{
    const size_t s = size_t(std::clamp(aktstift, 1, kMincadStifte));
    if (o.istlinie()) {
        tlinie_mincad& l = *o.linie;
        l.rmag = aktrmag[s];
        l.penw = stifte[s].penwidth;
        l.myrgb = {stifte[s].r, stifte[s].g, stifte[s].b};
        l.strichellaenge = aktstrichellaenge[s];
        l.mybits1 = aktmybits1[s];
        l.artstrichel = aktartstrichel[s];
        // Only the variant within the same shape changes: a rectangle can become filled or
        // unfilled but never a circle, and a plain line stays a line.
        if (l.tuep == tuep_rechteck || l.tuep == tuep_rechteckgefuellt)
            l.tuep = aktrechtecktuep;
        else if (l.tuep == tuep_kreis || l.tuep == tuep_kreisgefuellt)
            l.tuep = aktkreistuep;
    } else if (o.isttext()) {
        ttexte_mincad& t = *o.texte;
        t.gross = aktgross;
        t.wink = aktwink;
        t.mytbits1 = aktlmytbis1;
        // The field is one byte wide. Without the clamp a value of 300 would wrap to 44; with it
        // the result is 255.
        t.chsetnr = quint8(std::clamp(aktchsetnr, 0, 255));
        t.ro = stifte[s].r;
        t.gr = stifte[s].g;
        t.bl = stifte[s].b;
    } else if (o.istpolygon()) {
        polygonstil(polygon_mincad, *o.polyg);
    } else if (o.istbezier()) {
        kurvenstil(bezier_mincad, *o.bezier);
    } else if (o.isttabelle()) {
        o.tabelle->a = tabstyledaten;
    } else if (o.istdiagramm()) {
        o.diagramm->a = diastyledaten;
    }
}

// Copies the look of a polygon but not its points in pyg. The same function serves both
// directions, object to template and template to object, so a new style field has to be added only
// here.
void tmincad::polygonstil(const tpolygon_mincad& von, tpolygon_mincad& nach)
{
    nach.fuellfarbe = von.fuellfarbe;
    nach.myumrisstift = von.myumrisstift;
    nach.myschraffstift = von.myschraffstift;
    nach.rahmartst = von.rahmartst;
    nach.rahmlstrich = von.rahmlstrich;
    nach.mitumriss = von.mitumriss;
    nach.fuellen = von.fuellen;
    nach.schraffieren = von.schraffieren;
    nach.symbolnr = von.symbolnr;
    nach.mychar = von.mychar;
    nach.rmag = von.rmag;
    nach.schraffstrichelung = von.schraffstrichelung;
    nach.schliessen = von.schliessen;
}

// As polygonstil, for curves: the coordinates in xy stay with the target, while anzahlpunkte is
// carried over with the style.
void tmincad::kurvenstil(const tbezier_mincad& von, tbezier_mincad& nach)
{
    nach.myumrisstift = von.myumrisstift;
    nach.artstrichel = von.artstrichel;
    nach.bezarty = von.bezarty;
    nach.fuellfarbe = von.fuellfarbe;
    nach.fuellen = von.fuellen;
    nach.anzahlpunkte = von.anzahlpunkte;
    nach.strichellaenge = von.strichellaenge;
    nach.myschraffstift = von.myschraffstift;
    nach.mitumriss = von.mitumriss;
    nach.schliessen = von.schliessen;
    nach.bezschraffieren = von.bezschraffieren;
    nach.symbolnr = von.symbolnr;
    nach.mychar = von.mychar;
    nach.rmag = von.rmag;
    nach.schraffstrichelung = von.schraffstrichelung;
}

// Expects the object number counted from 1, while the list, the undo functions and reihenfolge
// take the index i, which is one less. A number outside the list is ignored.
void tmincad::objektbearbeiten(qint32 nr, bool doppelklick)
{
    rbuttonunten = false;
    if (nr < 1 || nr > CObjektliste.count())
        return;
    const qint32 i = nr - 1;
    tobjekt_mincad& o = *CObjektliste.get(i);
    // Deleting the object or turning it into a polygon ends its life in
    // the list: after those, `o` is not used any more.
    const bool linie = o.istlinie();
    // Each kind remembers the number of its object last opened; the numbers of the other kinds
    // keep their value.
    aktlinie = linie ? nr : aktlinie;
    akttext = o.isttext() ? nr : akttext;
    aktbitmap = o.istbitmap() ? nr : aktbitmap;
    aktpolygon = o.istpolygon() ? nr : aktpolygon;
    aktbezier = o.istbezier() ? nr : aktbezier;
    akttabelle = o.isttabelle() ? nr : akttabelle;
    aktdiagramm = o.istdiagramm() ? nr : aktdiagramm;

    // The snapshot step; withdrawn again when nothing changed.
    tobjekt_mincad kopie;
    bool geholt = false;
    // The state before the dialog is kept twice, as an undo step and in kopie, and both must be
    // taken before the dialog can change the object.
    if (mincadversion >= 2) {
        CUndoliste.holeeditorwert(i, CObjektliste, kopie);
        geholt = CUndoliste.addeditorwerte(false, i, CObjektliste, CRedoliste) >= 0;
    }
    bool loeschen = false, als = false, get = false, inpolywand = false;
    qint32 hinvor = 0;
    bool ok = false;
    // Pictures have their own dialog. Confirming it without a loaded image is treated as a
    // deletion.
    if (o.istbitmap()) {
        ok = o.bittmapp->positioniere(hinvor, o.ebene);
        if (ok && !o.bittmapp->geladen())
            loeschen = true;
        else if (!ok && !o.bittmapp->geladen()) {
            // A picture that is no longer loaded is not kept.
            CUndoliste.undonr_ruecksetzen(geholt, o);
            o.geloescht = true;
            neuzeichnen();
            return;
        }
    } else {
        ok = edit(o, nullptr, koordtextx, koordtexty, my_my / mx_mx, loeschen, als, get, inpolywand, hinvor,
                  x_als_datum);
    }
    // On cancel the step taken in advance is withdrawn, so undo does not offer a change that never
    // happened.
    if (!ok) {
        CUndoliste.undonr_ruecksetzen(geholt, o);
        return;
    }
    objektesave = false;
    // If both switches are set, the object's style becomes the standard first and is then read
    // back, so the object keeps its look. In the opposite order it would lose it.
    if (als)
        alsstandard(o);
    if (get)
        getstandard(o);
    if (loeschen) {
        CUndoliste.undonr_ruecksetzen(geholt, o);
        CUndoliste.addgeloescht(false, i, CObjektliste, CRedoliste);
    } else if (inpolywand) {
        CUndoliste.undonr_ruecksetzen(geholt, o);
        if (o.istrechteck())
            changerechteckzupoly(nr);
        else if (o.istkreis())
            changekreiszupoly(nr);
    } else {
        reihenfolge(i, hinvor);
    }
    if (geholt && objektesindgleich(o, kopie))
        CUndoliste.undonr_ruecksetzen(geholt, o);
    neuzeichnen();
    if (doppelklick && (!linie || loeschen))
        aendereitems();
}
