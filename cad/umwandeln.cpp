// Rectangles and circles turned into polygons: by the property dialog, by
// rotations (a rotated rectangle is no longer axis-parallel) and by the
// rotation handle of the selection.
#include "cad/editor.h"

#include <cmath>
#include <vector>

namespace
{

/// Chords of the circle's polygon (its 50 points close the circle).
constexpr int kKreissehnen = 49;

/// The polygon of a rectangle or circle in the line's style, on its layer.
/// `seitenverhaeltnis` is `my_my` / `mx_mx`: drawing units per sheet unit in y over x.
std::unique_ptr<tobjekt_mincad> alspolygon(const tobjekt_mincad& alt, double seitenverhaeltnis)
{
    const tlinie_mincad& l = *alt.linie;
    auto neu = std::make_unique<tobjekt_mincad>();
    neu->setzeart(tcollecart::cl_poly_);
    neu->ebene = alt.ebene;
    tpolygon_mincad& p = *neu->polyg;
    initpolygon(p);
    p.rahmartst = l.artstrichel;
    p.rahmlstrich = l.strichellaenge;
    if (l.tuep == tuep_rechteckgefuellt || l.tuep == tuep_kreisgefuellt) {
        p.myumrisstift = {l.penw, 0, 0, 0, 0};
        p.fuellfarbe = l.myrgb;
        p.fuellen = 5;
    } else {
        p.myumrisstift = {l.penw, l.myrgb.r, l.myrgb.g, l.myrgb.b, 0};
        p.fuellen = 6;
    }
    p.schraffieren = 0;
    if (l.tuep == tuep_rechteck || l.tuep == tuep_rechteckgefuellt) {
        p.pyg.add(l.x1, l.y1);
        p.pyg.add(l.x2, l.y1);
        p.pyg.add(l.x2, l.y2);
        p.pyg.add(l.x1, l.y2);
    } else {
        // The radius is measured on the sheet: x is scaled by the aspect.
        const double q = seitenverhaeltnis != 0 && std::isfinite(seitenverhaeltnis) ? seitenverhaeltnis : 1.0;
        const double r = std::hypot(q * (l.x2 - l.x1), l.y2 - l.y1);
        for (int k = 0; k <= kKreissehnen; ++k) {
            // The last point is the first, exactly.
            const double a = k == kKreissehnen ? 0.0 : 2 * M_PI * k / kKreissehnen;
            p.pyg.add(l.x1 + std::cos(a) * r / q, l.y1 + std::sin(a) * r);
        }
    }
    neu->janein = alt.janein;
    return neu;
}

/// Replaces the suitable objects (object nr, 1-based; 0 every one) by
/// their polygons in place; the polygon takes the undo ties.
void formenersetzen(tmincad& e, qint32 nr, bool (tobjekt_mincad::*passt)() const)
{
    TObjektliste& liste = e.CObjektliste;
    qint32 von = 0, bis = liste.count() - 1;
    if (nr != 0) {
        if (nr < 1 || nr > liste.count())
            return;
        von = bis = nr - 1;
    }
    bool geaendert = false;
    for (qint32 i = von; i <= bis; ++i) {
        const tobjekt_mincad& alt = *liste.get(i);
        if (!(alt.*passt)())
            continue;
        auto neu = alspolygon(alt, e.mx_mx != 0 ? e.my_my / e.mx_mx : 1.0);
        neu->undonr = alt.undonr;
        neu->redonr = alt.redonr;
        liste.deleteindex(i);
        liste.Insert(i, std::move(neu));
        geaendert = true;
    }
    if (geaendert) {
        e.objektesave = false;
        e.aendereitems();
    }
}

} // namespace

void tmincad::changerechteckzupoly(qint32 nr) { formenersetzen(*this, nr, &tobjekt_mincad::istrechteck); }

void tmincad::changekreiszupoly(qint32 nr) { formenersetzen(*this, nr, &tobjekt_mincad::istkreis); }

bool tmincad::auswahlrechteckezupoly()
{
    // Each selected rectangle keeps its place in the list, deleted, with its
    // polygon painted in front of it; undo brings the rectangle back.
    std::vector<tobjekt_mincad*> rechtecke, polygone;
    const tobjekt_mincad* gewaehlt =
        KNobjektnr >= 1 && KNobjektnr <= CObjektliste.count() ? CObjektliste.get(KNobjektnr - 1) : nullptr;
    for (qint32 i = CObjektliste.count() - 1; i >= 0; --i) {
        tobjekt_mincad& alt = *CObjektliste.get(i);
        if (alt.janein != 1 || !alt.istrechteck())
            continue;
        auto neu = alspolygon(alt, mx_mx != 0 ? my_my / mx_mx : 1.0);
        alt.janein = 0;
        rechtecke.push_back(&alt);
        polygone.push_back(neu.get());
        if (gewaehlt == &alt)
            gewaehlt = neu.get();
        CObjektliste.Insert(i, std::move(neu));
    }
    if (rechtecke.empty())
        return false;
    bool erster = true;
    for (tobjekt_mincad* r : rechtecke) {
        CUndoliste.addgeloescht(!erster, CObjektliste.Indexof(r), CObjektliste, CRedoliste);
        erster = false;
    }
    erster = true;
    for (tobjekt_mincad* p : polygone) {
        CUndoliste.addneuesobjekt(!erster, CObjektliste.Indexof(p), CObjektliste, CRedoliste);
        erster = false;
    }
    CUndoliste.mitvorigemverbinden();
    if (gewaehlt)
        KNobjektnr = CObjektliste.Indexof(gewaehlt) + 1;
    objektesave = false;
    aendereitems();
    return true;
}
