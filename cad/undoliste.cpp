// The undo and redo lists.
#include "cad/undoliste.h"

#include "base/translate.h"
#include "graphics/bittmap.h"

#include <cmath>

namespace
{
// Each object carries two bit masks, one per list; a set bit means that the step with this bit in
// `unredonr` touched the object. The reference lets callers set, shift and clear bits in place.
qint32& maske(tobjekt_mincad& o, bool undo) { return undo ? o.undonr : o.redonr; }
/// 1 / v, or 0 for v = 0 (the callers test v first).
double kehrwert(double v) { return v != 0 ? 1 / v : 0; }
} // namespace

// An index out of range is ignored. Step i owns bit i, but neither the object masks nor the bits
// of later steps are adjusted here: taking off the last step keeps them aligned, while dropping
// the first needs the shifting done in `reduzierencount`.
void TUndoliste::deleteindex(qint32 Index)
{
    if (Index >= 0 && Index < count())
        schritte.erase(schritte.begin() + Index);
}

// Finds the step by its pointer, not by its contents, and returns the index it had, or -1 if it is
// not in the list.
qint32 TUndoliste::remove(pundo_mincad item)
{
    for (qint32 i = 0; i < count(); ++i)
        if (get(i) == item) {
            deleteindex(i);
            return i;
        }
    return -1;
}

void TUndoliste::setzenull(tundo_mincad& a)
{
    a.unredonr = -1;
    a.knotmovenr = 0;
    a.myakt = tcollecundoart::ud_nichts_;
    a.x1 = a.x2 = a.x3 = a.x4 = a.x5 = a.x6 = a.x7 = a.x8 = 0;
    a.ptr.reset();
}

// Makes room for one more step. Step numbers are bit positions in a 32-bit mask, so
// `kMaxUndoSchritte` must not exceed 32, or the shift in `neuerschritt` would leave the word.
void TUndoliste::reduzierencount(TObjektliste& a)
{
    while (count() >= kMaxUndoSchritte) {
        for (qint32 i = 0; i < a.count(); ++i) {
            qint32& m = maske(*a.get(i), binundo);
            // Dropping step 0 moves the others down by one, and the masks follow: 0b101 (steps 0
            // and 2) becomes 0b10 (step 1). The shift is unsigned because a set bit 31 would
            // otherwise be copied into the freed place.
            m = qint32(quint32(m) >> 1);
        }
        deleteindex(0);
        // A tied action that lost its first step is undone from what is left.
        if (count() > 0)
            get(0)->mitvorigem = false;
        // The steps get their bits anew from their new positions, matching the shifted masks.
        for (qint32 i = 0; i < count(); ++i)
            get(i)->unredonr = qint32(1u << i);
    }
}

// Appends an empty step of kind `art` to this list and returns it, or null if `nurasetzen` asks
// only to tie a further object to the last step. `a` holds the objects; `b` is the list to be
// dropped if it is a redo list.
tundo_mincad* TUndoliste::neuerschritt(bool nurasetzen, tcollecundoart art, TObjektliste& a, TUndoliste& b)
{
    // A fresh edit makes the redo steps invalid. The masks must be zeroed along with them, or old
    // bits would tie objects to redo steps recorded later under the same numbers. `zurueck` passes
    // an undo list as `b` to get past this.
    if (!b.binundo && b.count() > 0) {
        b.Clear();
        for (qint32 i = 0; i < a.count(); ++i)
            a.get(i)->redonr = 0;
    }
    if (nurasetzen)
        return nullptr;
    reduzierencount(a);
    auto s = std::make_unique<tundo_mincad>();
    setzenull(*s);
    s->myakt = art;
    // The bit is taken before the step is appended: with three steps present the new one has index
    // 3 and gets 1 << 3 = 8.
    s->unredonr = qint32(1u << count());
    schritte.push_back(std::move(s));
    return schritte.back().get();
}

// Ties object `ncount` (0-based) to the newest step. An index outside the list is ignored, which
// is how coordinate steps, passed with -1, stay without an object.
void TUndoliste::binde(qint32 ncount, TObjektliste& a)
{
    if (ncount < 0 || ncount >= a.count() || count() == 0)
        return;
    maske(*a.get(ncount), binundo) |= qint32(1u << (count() - 1));
}

// Common path of nearly all add methods: get a step, fill it, tie the object. `werte` goes to x1,
// x2 and so on in order and may hold at most eight values. Returns the index of the new step, or 0
// if the object was only tied to the last one.
qint32 TUndoliste::schritt(bool nurasetzen, tcollecundoart art, qint32 ncount, qint32 knotnr,
                           std::initializer_list<double> werte, TObjektliste& a, TUndoliste& b)
{
    tundo_mincad* s = neuerschritt(nurasetzen, art, a, b);
    if (s) {
        s->knotmovenr = knotnr;
        double* const ziele[] = {&s->x1, &s->x2, &s->x3, &s->x4, &s->x5, &s->x6, &s->x7, &s->x8};
        size_t i = 0;
        for (double w : werte)
            *ziele[i++] = w;
    }
    // Recording a deletion in the undo list also carries it out. In the redo list the same kind is
    // recorded while a deletion is being undone, so the object must not be marked there.
    if (art == tcollecundoart::ud_loeschen_ && binundo && ncount >= 0 && ncount < a.count())
        a.get(ncount)->geloescht = true;
    binde(ncount, a);
    return s ? count() - 1 : 0;
}

// `ndx` and `ndy` are the position the vertex had before the move, not a distance: `zurueck`
// writes them back as coordinates.
qint32 TUndoliste::addknotmove(qint32 KNknotnr, qint32 ncount, double ndx, double ndy, TObjektliste& a,
                               TUndoliste& b)
{
    return schritt(false, tcollecundoart::ud_knotmove_, ncount, KNknotnr, {ndx, ndy}, a, b);
}

qint32 TUndoliste::addknotdelete(qint32 KNknotnr, qint32 ncount, double ndx, double ndy, TObjektliste& a,
                                 TUndoliste& b)
{
    return schritt(false, tcollecundoart::ud_knotdelete_, ncount, KNknotnr, {ndx, ndy}, a, b);
}

qint32 TUndoliste::addknotinsert(qint32 KNknotnr, qint32 ncount, TObjektliste& a, TUndoliste& b)
{
    return schritt(false, tcollecundoart::ud_knotinsert_, ncount, KNknotnr, {}, a, b);
}

qint32 TUndoliste::addgeloescht(bool nurasetzen, qint32 ncount, TObjektliste& a, TUndoliste& b)
{
    return schritt(nurasetzen, tcollecundoart::ud_loeschen_, ncount, 0, {}, a, b);
}

// `dreh` is in radians; `zurueck` turns by -`dreh` about (`xm`, `ym`).
qint32 TUndoliste::addgedreht(bool nurasetzen, qint32 ncount, double xm, double ym, double dreh,
                              TObjektliste& a, TUndoliste& b)
{
    return schritt(nurasetzen, tcollecundoart::ud_drehen_, ncount, 0, {xm, ym, dreh}, a, b);
}

// The step starts with a distance of 0; `setzebewegtdxdy` has to fill it in while it is still the
// last one.
qint32 TUndoliste::addbewegt(bool nurasetzen, qint32 ncount, TObjektliste& a, TUndoliste& b)
{
    return schritt(nurasetzen, tcollecundoart::ud_bewegen_, ncount, 0, {}, a, b);
}

qint32 TUndoliste::addgezoomt(bool nurasetzen, qint32 ncount, double xm, double faktx, double ym,
                              double fakty, TObjektliste& a, TUndoliste& b)
{
    return schritt(nurasetzen, tcollecundoart::ud_zoomen_, ncount, 0, {xm, faktx, ym, fakty}, a, b);
}

qint32 TUndoliste::addneuesobjekt(bool nurasetzen, qint32 ncount, TObjektliste& a, TUndoliste& b)
{
    return schritt(nurasetzen, tcollecundoart::ud_neuesobj_, ncount, 0, {}, a, b);
}

qint32 TUndoliste::addoldpos(qint32 ncount, double oldx1, double oldy1, double oldx2, double oldy2,
                             TObjektliste& a, TUndoliste& b)
{
    return schritt(false, tcollecundoart::ud_oldpos_, ncount, 0, {oldx1, oldy1, oldx2, oldy2}, a, b);
}

// The values are stored in another order than the parameters: both centres and factors fill x1 to
// x4, as in `addgezoomt`, then the shifts x5 and x6 and the character factor x7.
qint32 TUndoliste::addgezoomtandbewegt(bool nurasetzen, qint32 ncount, double xm, double faktx, double xd,
                                       double ym, double fakty, double yd, double faktchar, TObjektliste& a,
                                       TUndoliste& b)
{
    return schritt(nurasetzen, tcollecundoart::ud_zoomandbewegt_, ncount, 0,
                   {xm, faktx, ym, fakty, xd, yd, faktchar}, a, b);
}

// Keeps a copy of the object's values, so it must be called before they are changed. The result is
// -1 if no copy could be made, and also if `nurasetzen` only ties the object, in which case the
// copy is discarded.
qint32 TUndoliste::addeditorwerte(bool nurasetzen, qint32 ncount, TObjektliste& a, TUndoliste& b)
{
    auto schnappschuss = std::make_unique<tobjekt_mincad>();
    const bool moeglich =
        ncount >= 0 && ncount < a.count() && kopiereobjektwerte(*a.get(ncount), *schnappschuss, false);
    if (!moeglich) {
        // Nothing recorded, but a fresh edit still drops the redo list.
        neuerschritt(true, tcollecundoart::ud_edit_, a, b);
        return -1;
    }
    tundo_mincad* s = neuerschritt(nurasetzen, tcollecundoart::ud_edit_, a, b);
    if (s)
        s->ptr = std::move(schnappschuss);
    binde(ncount, a);
    return s ? count() - 1 : -1;
}

// Belongs to no object; the coordinates follow through `setzexm1ym1xm2ym2`.
qint32 TUndoliste::addxm1ym1xm2ym2(bool nurasetzen, TObjektliste& a, TUndoliste& b)
{
    return schritt(nurasetzen, tcollecundoart::ud_xm12ym12_, -1, 0, {}, a, b);
}

void TUndoliste::setzebewegtdxdy(double ndx, double ndy)
{
    if (tundo_mincad* s = last()) {
        s->x1 = ndx;
        s->x2 = ndy;
    }
}

// Fills the last step with two sets of coordinates: undo hands out x1 to x4, redo x5 to x8. Call
// it directly after `addxm1ym1xm2ym2`, since it does not check the kind of step.
void TUndoliste::setzexm1ym1xm2ym2(double nxm1, double nym1, double nxm2, double nym2, double anxm1,
                                   double anym1, double anxm2, double anym2)
{
    if (tundo_mincad* s = last()) {
        s->x1 = nxm1;
        s->x2 = nym1;
        s->x3 = nxm2;
        s->x4 = nym2;
        s->x5 = anxm1;
        s->x6 = anym1;
        s->x7 = anxm2;
        s->x8 = anym2;
    }
}

// Gives the coordinates only if the step last taken back from this list was a coordinate step;
// otherwise it returns false and leaves the arguments untouched. In a tied group the step handled
// last decides.
bool TUndoliste::getxm1ym1xm2ym2(double& nxm1, double& nym1, double& nxm2, double& nym2) const
{
    if (binundo && habexm12y12_undo_redo == 1) {
        nxm1 = myxm1u;
        nym1 = myym1u;
        nxm2 = myxm2u;
        nym2 = myym2u;
        return true;
    }
    if (!binundo && habexm12y12_undo_redo == 2) {
        nxm1 = myxm1r;
        nym1 = myym1r;
        nxm2 = myxm2r;
        nym2 = myym2r;
        return true;
    }
    return false;
}

void TUndoliste::holeeditorwert(qint32 ncount, TObjektliste& a, tobjekt_mincad& nitem) const
{
    if (ncount >= 0 && ncount < a.count())
        kopiereobjektwerte(*a.get(ncount), nitem, true);
}

// Withdraws the newest step without undoing anything, for an edit whose values were fetched but
// are not kept.
void TUndoliste::undonr_ruecksetzen(bool& editorwerte_geholt, tobjekt_mincad& pl)
{
    if (editorwerte_geholt && count() > 0) {
        // XOR clears the bit only if it is set, so `pl` must be the object tied to the last step;
        // on another object it would set the bit instead.
        pl.undonr ^= last()->unredonr;
        deleteindex(count() - 1);
    }
    editorwerte_geholt = false;
}

QString TUndoliste::gettext() const
{
    if (count() == 0)
        return {};
    // Indexed by the numeric value of `myakt`, so the order must follow `tcollecundoart`. A value
    // past the end gives an empty name, and only the heading is shown.
    static const char* const namen[] = {"",
                                        "Knoten bewegen",
                                        "Knoten löschen",
                                        "Knoten einfügen",
                                        "Objekt löschen",
                                        "Objekt drehen",
                                        "Objekt veschieben",
                                        "Objekt zoomen",
                                        "Neues Objekt",
                                        "Objekt verschieben",
                                        "Objekt veschieben/zoomen",
                                        "Editor",
                                        "Koordinaten"};
    const size_t art = size_t(last()->myakt);
    const QString name =
        art < std::size(namen) ? uebersetzedialogtext(QString::fromUtf8(namen[art])) : QString();
    const QString kopf =
        uebersetzedialogtext(binundo ? QStringLiteral("Rückgängig") : QStringLiteral("Wiederherstellen"));
    return name.isEmpty() ? kopf : kopf + QStringLiteral(": ") + name;
}

// Makes the last step and the one before it a single action for the user.
// `tmincad::auswahlrechteckezupoly` joins its deletion and its new polygons this way. With fewer
// than two steps nothing happens.
void TUndoliste::mitvorigemverbinden()
{
    if (count() > 1)
        last()->mitvorigem = true;
}

// Same code as `redo`: the direction comes from `binundo` of the list it is called on, and `b` is
// the opposite list, which receives the reverse steps.
bool TUndoliste::undo(double mx, double my, TObjektliste& a, TUndoliste& b)
{
    return zurueckmitverbundenen(mx, my, a, b);
}

bool TUndoliste::redo(double mx, double my, TObjektliste& a, TUndoliste& b)
{
    return zurueckmitverbundenen(mx, my, a, b);
}

// Takes back the last step and goes on as long as the step just handled was tied to its
// predecessor. With steps delete, new (tied), undo handles new, then delete; the redo list then
// holds new, delete (tied), so redo also runs through both.
bool TUndoliste::zurueckmitverbundenen(double mx, double my, TObjektliste& a, TUndoliste& b)
{
    bool ergebnis = false;
    bool erster = true;
    while (count() > 0) {
        // Read before `zurueck`, which removes the step.
        const bool weiter = last()->mitvorigem;
        const qint32 vorher = b.count();
        // The call stands on the left of || so that it runs even when an earlier step has already
        // succeeded.
        ergebnis = zurueck(mx, my, a, b) || ergebnis;
        // The reverse steps come out newest first: each after the first is
        // tied to the one recorded before it.
        if (!erster && b.count() > vorher)
            b.last()->mitvorigem = true;
        erster = false;
        if (!weiter)
            break;
    }
    return ergebnis;
}

// Takes back the last step on the objects whose mask has its bit, records the reverse in `b` and
// removes the step. Returns true if an object was hit or coordinates were restored; the step is
// gone either way.
bool TUndoliste::zurueck(double mx, double my, TObjektliste& a, TUndoliste& b)
{
    if (count() == 0)
        return false;
    habexm12y12_undo_redo = 0;
    const bool istundo = binundo;
    // The reverse step goes to b; the list to drop is the undo list, so
    // nothing is dropped and the rest of a redo list survives.
    TUndoliste& verwerfen = istundo ? *this : b;
    // Copied field by field without `ptr`, which the step in the list goes on owning.
    const tundo_mincad s = [&] {
        tundo_mincad kopie;
        const tundo_mincad& l = *last();
        kopie.unredonr = l.unredonr;
        kopie.knotmovenr = l.knotmovenr;
        kopie.myakt = l.myakt;
        kopie.x1 = l.x1, kopie.x2 = l.x2, kopie.x3 = l.x3, kopie.x4 = l.x4;
        kopie.x5 = l.x5, kopie.x6 = l.x6, kopie.x7 = l.x7, kopie.x8 = l.x8;
        return kopie;
    }();
    // Borrowed from the step, so it is valid only until `deleteindex` at the end.
    const tobjekt_mincad* schnappschuss = last()->ptr.get();
    const qint32 m = s.unredonr;
    bool ergebnis = false;

    if (s.myakt == tcollecundoart::ud_xm12ym12_) {
        b.addxm1ym1xm2ym2(false, a, verwerfen);
        // Both sets are passed on unswapped; which one counts is decided by the direction, so the
        // step can travel back and forth unchanged.
        b.setzexm1ym1xm2ym2(s.x1, s.x2, s.x3, s.x4, s.x5, s.x6, s.x7, s.x8);
        if (istundo) {
            habexm12y12_undo_redo = 1;
            myxm1u = s.x1, myym1u = s.x2, myxm2u = s.x3, myym2u = s.x4;
        } else {
            habexm12y12_undo_redo = 2;
            myxm1r = s.x5, myym1r = s.x6, myxm2r = s.x7, myym2r = s.x8;
        }
        deleteindex(count() - 1);
        return true;
    }

    // The walking order decides which object is hit first, and thus which one creates the step in
    // `b`; for an edit, that object's values become the snapshot.
    const bool rueckwaerts = s.myakt == tcollecundoart::ud_neuesobj_ ||
                             s.myakt == tcollecundoart::ud_oldpos_ || s.myakt == tcollecundoart::ud_edit_;
    const double cosn = std::cos(-s.x3), sinn = std::sin(-s.x3);
    bool erster = true;
    for (qint32 n = 0; n < a.count(); ++n) {
        const qint32 i = rueckwaerts ? a.count() - 1 - n : n;
        tobjekt_mincad& o = *a.get(i);
        if ((maske(o, istundo) & m) == 0)
            continue;
        // The first object hit creates the reverse step and the following ones are only tied to
        // it, for the kinds that take this flag.
        const bool nurasetzen = !erster;
        switch (s.myakt) {
        case tcollecundoart::ud_knotmove_: {
            double x = 0, y = 0;
            // The present position must be read before it is overwritten: for a vertex moved from
            // (10, 5) to (12, 5), undo stores (12, 5) in `b` and puts back (10, 5).
            o.getxyknot(s.knotmovenr, x, y);
            b.addknotmove(s.knotmovenr, i, x, y, a, verwerfen);
            o.setze_x_y_1pkt(s.knotmovenr, s.x1, s.x2, 0);
            break;
        }
        case tcollecundoart::ud_knotdelete_:
            b.addknotinsert(s.knotmovenr, i, a, verwerfen);
            if (o.istpolygon()) {
                // The last vertex has no successor to go before: it comes
                // back at the end.
                tschraff& p = o.polyg->pyg;
                // Example: vertex 5 of 5 was deleted, 4 are left, and 5 == 4 + 1, so the point is
                // appended. Otherwise a vertex is inserted first and then set to the stored
                // position.
                if (s.knotmovenr == p.getanz() + 1)
                    p.add(s.x1, s.x2);
                else if (p.knotenhinzufuegen(s.knotmovenr))
                    o.setze_x_y_1pkt(s.knotmovenr, s.x1, s.x2, 0);
            }
            break;
        case tcollecundoart::ud_knotinsert_: {
            double x = 0, y = 0;
            // The position is fetched before the vertex goes, because the reverse step needs it to
            // bring the vertex back.
            o.getxyknot(s.knotmovenr, x, y);
            b.addknotdelete(s.knotmovenr, i, x, y, a, verwerfen);
            if (o.istpolygon())
                o.polyg->pyg.knotenloeschen(s.knotmovenr);
            break;
        }
        case tcollecundoart::ud_loeschen_:
            b.addgeloescht(nurasetzen, i, a, verwerfen);
            if (istundo) {
                o.geloescht = false;
                if (o.art == tcollecart::cl_bitmap_)
                    o.bittmapp->ladedatei(o.bittmapp->getdateiname(), 1, 100);
            } else {
                o.geloescht = true;
            }
            break;
        case tcollecundoart::ud_drehen_:
            // The reverse step holds the negated angle, which is negated again when it is taken
            // back. `drehen` gets the sine and cosine and also the angle in degrees.
            b.addgedreht(nurasetzen, i, s.x1, s.x2, -s.x3, a, verwerfen);
            o.drehen(cosn, sinn, s.x1, s.x2, -s.x3 * 180 / M_PI);
            break;
        case tcollecundoart::ud_bewegen_:
            b.addbewegt(nurasetzen, i, a, verwerfen);
            // Fills the step just recorded. For further objects it writes the same values again,
            // which changes nothing.
            b.setzebewegtdxdy(-s.x1, -s.x2);
            o.add_dx_dy(-s.x1, -s.x2);
            break;
        case tcollecundoart::ud_zoomen_:
            // A factor of 0 has no inverse: its axis is left as it is, and the reverse step is
            // recorded only if both factors can be inverted.
            if (s.x2 != 0 && s.x4 != 0)
                b.addgezoomt(nurasetzen, i, s.x1, 1 / s.x2, s.x3, 1 / s.x4, a, verwerfen);
            if (s.x2 != 0)
                o.myzoomx(s.x1, 1 / s.x2, 0);
            if (s.x4 != 0)
                o.myzoomy(s.x3, 1 / s.x4, 0);
            break;
        case tcollecundoart::ud_neuesobj_:
            b.addneuesobjekt(nurasetzen, i, a, verwerfen);
            // The object stays in the list and is only marked, so its index and masks remain
            // usable for the redo.
            o.geloescht = istundo;
            break;
        case tcollecundoart::ud_oldpos_:
            // Swaps positions: the present corner values go to `b` before the stored ones are
            // written.
            b.addoldpos(i, o.getx1(), o.gety1(), o.getx2(), o.gety2(), a, verwerfen);
            o.putx1(s.x1);
            o.puty1(s.x2);
            o.putx2(s.x3);
            o.puty2(s.x4);
            break;
        case tcollecundoart::ud_zoomandbewegt_:
            b.addgezoomtandbewegt(nurasetzen, i, s.x1, kehrwert(s.x2), -s.x5, s.x3, kehrwert(s.x4), -s.x6,
                                  kehrwert(s.x7), a, verwerfen);
            // Undo takes off the shift before the factor, redo applies both in one call. With
            // factor 2 and shift 3, undo calls with (1, -3), then (0.5, 0), and `b` keeps 0.5 and
            // -3; from these redo derives 2 and 3.
            if (istundo) {
                if (s.x2 != 0) {
                    o.myzoomx(s.x1, 1, -s.x5);
                    o.myzoomx(s.x1, 1 / s.x2, 0);
                }
                if (s.x4 != 0) {
                    o.myzoomy(s.x3, 1, -s.x6);
                    o.myzoomy(s.x3, 1 / s.x4, 0);
                }
            } else {
                if (s.x2 != 0)
                    o.myzoomx(s.x1, 1 / s.x2, -s.x5);
                if (s.x4 != 0)
                    o.myzoomy(s.x3, 1 / s.x4, -s.x6);
            }
            if (s.x7 != 0)
                o.myzoomchar(1 / s.x7, 0);
            break;
        case tcollecundoart::ud_edit_:
            // Must come before the copy below, since it saves the values the object has now for
            // the way back.
            b.addeditorwerte(nurasetzen, i, a, verwerfen);
            if (schnappschuss)
                kopiereobjektwerte(*schnappschuss, o, false);
            break;
        case tcollecundoart::ud_nichts_:
        case tcollecundoart::ud_xm12ym12_:
            break;
        }
        // Frees the bit. The next step recorded in this list gets the same number and would
        // otherwise affect this object too.
        maske(o, istundo) &= ~m;
        erster = false;
        ergebnis = true;
    }
    // Only now may the step go: the loop still needed its snapshot.
    deleteindex(count() - 1);
    return ergebnis;
}
