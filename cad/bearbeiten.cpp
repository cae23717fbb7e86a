// The drawing editor's edit commands: undo and redo, deleting (the
// selection, by kinds, everything), rotating, duplicating and changing the
// styles of the selection, and the care of the undo lists after changes
// that record no step.
#include "base/farbdialog.h"
#include "base/fenster.h"
#include "base/zahlen.h"
#include "cad/dialoghilfen.h"
#include "cad/editor.h"
#include "cad/werkzeugfenster.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/bittmap.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/application.h"
#include "platform/window.h"

#include <cmath>
#include <numbers>

namespace
{

// Deleted objects stay in the list with geloescht set, so a selection test has to check both
// flags: a deleted object may still carry janein 1.
bool ausgewaehlt(const tobjekt_mincad& o) { return o.janein == 1 && !o.geloescht; }

// Looks at the objects themselves and not at es_ist_was_selektiert, so it also serves to recompute
// that flag after a partial delete.
bool etwasausgewaehlt(const TObjektliste& l)
{
    for (qint32 i = 0; i < l.count(); ++i)
        if (ausgewaehlt(*l.get(i)))
            return true;
    return false;
}

// The redraw hook may be unset, in which case nothing is painted and the caller carries on.
void neumalen()
{
    if (mincadneuzeichnen)
        mincadneuzeichnen();
}

/// Undo (or redo) of the last step and what follows it in the editor.
bool schrittausfuehren(tmincad& e, bool undo)
{
    // The list being played back and its opposite swap roles with the direction. The opposite list
    // is handed over as well, so that the step can be taken the other way afterwards.
    TUndoliste& liste = undo ? e.CUndoliste : e.CRedoliste;
    TUndoliste& gegenliste = undo ? e.CRedoliste : e.CUndoliste;
    const bool getan = undo ? liste.undo(e.mx_mx, e.my_my, e.CObjektliste, gegenliste)
                            : liste.redo(e.mx_mx, e.my_my, e.CObjektliste, gegenliste);
    // With no step carried out, the saved flag, the selection and the display stay as they are.
    if (!getan)
        return false;
    // An undo changes the drawing like any edit, so it counts as unsaved again. The selection is
    // checked before menu items and painting, because the step may have changed which objects
    // exist.
    e.objektesave = false;
    e.auswahlpruefen();
    e.aendereitems();
    neumalen();
    return true;
}

/// Steps whose values are absolute: undoing them after a change without
/// undo would put back what that change replaced. Snapshots hold every
/// value; the others positions, centres or vertices.
bool absoluterschritt(tcollecundoart art, bool koordinaten)
{
    // A snapshot step counts whatever was changed. The position-like kinds count only if the
    // caller says that coordinates changed; after a mere change of colour they can still be undone
    // without harm. Kinds not named here are never treated as absolute.
    switch (art) {
    case tcollecundoart::ud_edit_:
        return true;
    case tcollecundoart::ud_oldpos_:
    case tcollecundoart::ud_knotmove_:
    case tcollecundoart::ud_knotdelete_:
    case tcollecundoart::ud_drehen_:
    case tcollecundoart::ud_zoomen_:
    case tcollecundoart::ud_zoomandbewegt_:
        return koordinaten;
    default:
        return false;
    }
}

/// Drops step k of the list; the objects' masks close the gap.
void schrittverwerfen(TUndoliste& liste, TObjektliste& objekte, qint32 k)
{
    // Bits below k keep their place, bit k is dropped and the higher bits move down by one. With k
    // = 2 and mask 10110 (22), the low part is 10, the part above bit 2 is 10 shifted back to
    // 1000, giving 1010 (10): step 1 stays and step 4 becomes step 3.
    const quint32 unten = (1u << k) - 1;
    for (qint32 i = 0; i < objekte.count(); ++i) {
        // Each object carries one mask for the undo list and one for the redo list. binundo tells
        // which of them belongs to this list; changing the other would tie objects to the wrong
        // steps.
        qint32& m = liste.binundo ? objekte.get(i)->undonr : objekte.get(i)->redonr;
        const quint32 w = quint32(m);
        m = qint32((w & unten) | ((w >> (k + 1)) << k));
    }
    liste.deleteindex(k);
    // Steps behind the gap have moved down one index, so their own bit is set anew to match the
    // masks just shifted. Bit and index must agree, since ohneundogeaendert finds a step's objects
    // by 1 << k.
    for (qint32 i = k; i < liste.count(); ++i)
        liste.get(i)->unredonr = qint32(1u << i);
}

/// Kinds of the delete dialog in its order, with their box texts.
struct Loeschart {
    tcollecart art;
    const char* text;
};
// The index in this table also addresses the counts, check boxes and choices in loeschendialog, so
// order and length here shape that dialog. A kind that is not listed is neither counted nor
// deleted there.
constexpr Loeschart kLoescharten[] = {
    {tcollecart::cl_linie_, " Linien-Objekte löschen"},   {tcollecart::cl_text_, " Text-Objekte löschen"},
    {tcollecart::cl_bitmap_, " Grafik-Objekte löschen"},  {tcollecart::cl_poly_, " Polygon-Objekte löschen"},
    {tcollecart::cl_bezier_, " Bezier-Objekte löschen"},  {tcollecart::cl_tabelle_, " Tabellen-Objekte löschen"},
    {tcollecart::cl_diagramm_, " Diagramm-Objekte löschen"}};
constexpr size_t kLoeschartenzahl = std::size(kLoescharten);

/// Position of the kind in the delete dialog, or -1.
int loeschplatz(tcollecart art)
{
    // A linear search is enough for so short a table. Callers must test for -1 before using the
    // result as an array index.
    for (size_t k = 0; k < kLoeschartenzahl; ++k)
        if (kLoescharten[k].art == art)
            return int(k);
    return -1;
}

} // namespace

// Undo and redo ------------------------------------------------------------------------------

bool tmincad::undoausfuehren() { return schrittausfuehren(*this, true); }

// Shares its whole course with undo; the flag merely swaps the two lists.
bool tmincad::redoausfuehren() { return schrittausfuehren(*this, false); }

// Called after a change that records no step. It removes from both lists those absolute steps that
// touch one of the given objects, and leaves steps on other objects alone. koordinaten says
// whether positions were changed too, which widens the set of steps that must go.
void tmincad::ohneundogeaendert(const std::vector<qint32>& objekte, bool koordinaten)
{
    // Runs from the newest index down, because dropping step k renumbers the steps above it, and
    // those have been dealt with by then. Running upwards would skip the step that moves into the
    // gap.
    for (TUndoliste* liste : {&CUndoliste, &CRedoliste})
        for (qint32 k = liste->count() - 1; k >= 0; --k) {
            if (!absoluterschritt(liste->get(k)->myakt, koordinaten))
                continue;
            // Step k owns bit k in the objects' masks, so step 3 is looked up with the value 8.
            const qint32 bit = qint32(1u << k);
            bool betroffen = false;
            // Indices outside the list are passed over. One affected object is enough to drop the
            // whole step, even if it also covers objects that were not changed.
            for (qint32 i : objekte)
                if (i >= 0 && i < CObjektliste.count()) {
                    const tobjekt_mincad& o = *CObjektliste.get(i);
                    betroffen = betroffen || ((liste->binundo ? o.undonr : o.redonr) & bit) != 0;
                }
            if (betroffen)
                schrittverwerfen(*liste, CObjektliste, k);
        }
    // The lists may have become shorter or empty, so the state of the commands is refreshed here
    // and callers need not do it themselves.
    aendereitems();
}

// Deleting -------------------------------------------------------------------------------------

bool tmincad::auswahlloeschen(bool& etwasgeloescht)
{
    // Two results are kept apart: the return value says whether the command applied to a selection
    // at all, etwasgeloescht whether an object was really removed. loeschbefehl relies on the
    // first to avoid going on to delete everything.
    etwasgeloescht = false;
    if (artcad != MCtartcad::MCbewegen_ || !es_ist_was_selektiert)
        return false;
    for (qint32 i = CObjektliste.count() - 1; i >= 0; --i)
        if (ausgewaehlt(*CObjektliste.get(i))) {
            // The first call passes false and opens a step; later calls pass true and join it, so
            // one undo brings back the whole selection. The flag must therefore be set after the
            // call, not before it.
            CUndoliste.addgeloescht(etwasgeloescht, i, CObjektliste, CRedoliste);
            etwasgeloescht = true;
        }
    if (etwasgeloescht)
        objektesave = false;
    auswahlaufheben();
    aendereitems();
    neuzeichnen();
    return true;
}

// Chooses between three ways to delete: with Shift the dialog by kinds, otherwise the selection,
// and only without a usable selection the whole drawing after a question.
void tmincad::loeschbefehl()
{
    // A list full of objects already marked deleted counts as empty too, so count() alone would
    // not do. The loop stops at the first live object.
    bool leer = true;
    for (qint32 i = 0; i < CObjektliste.count() && leer; ++i)
        leer = CObjektliste.get(i)->geloescht;
    if (leer) {
        platform::beep();
        return;
    }
    if (mincadshiftgedrueckt()) {
        loeschendialog();
        return;
    }
    // The value in etwas is not needed here. A true return means that the selection was dealt
    // with, so the question about deleting everything must not follow.
    bool etwas = false;
    if (auswahlloeschen(etwas))
        return;
    // The answer 1 is the first button, the yes. Any other result leaves the drawing untouched.
    if (meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Alle Objekte löschen ?|"),
                    QStringLiteral("  ja  | nein |"), 0, 1) != 1)
        return;
    nullsetzen();
    neuzeichnen();
}

// Counts the objects per kind, offers one box per kind, then deletes the ticked kinds as a single
// undo step. Counting and deleting use the same scope test, so the numbers shown match what goes.
void tmincad::loeschendialog()
{
    // The scope is fixed once, before the dialog opens: the selection in move mode, otherwise the
    // whole drawing.
    const bool nurauswahl = artcad == MCtartcad::MCbewegen_ && es_ist_was_selektiert;
    auto imumfang = [&](const tobjekt_mincad& o) { return !o.geloescht && (!nurauswahl || o.janein == 1); };
    std::array<qint32, kLoeschartenzahl> anzahl{};
    qint32 gesamt = 0;
    for (qint32 i = 0; i < CObjektliste.count(); ++i)
        if (const tobjekt_mincad& o = *CObjektliste.get(i); imumfang(o))
            if (const int k = loeschplatz(o.art); k >= 0) {
                ++anzahl[size_t(k)];
                ++gesamt;
            }
    // Nothing in scope belongs to a listed kind, so the dialog is not opened at all.
    if (gesamt == 0)
        return;
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Löschen"));
    d.add(0, 0, intzutext(gesamt, 1) + QStringLiteral(" Objekte insgesamt"), 1);
    std::array<int, kLoeschartenzahl> kasten{};
    for (size_t k = 0; k < kLoeschartenzahl; ++k) {
        // The boxes stand 28 apart from 32 on, so the seventh is at 200 and the buttons at 236
        // clear it. An eighth kind would put a box at 228, right on top of the buttons, which
        // would then have to move down.
        kasten[k] = d.add(0, 32 + 28 * int(k), intzutext(anzahl[k], 1) + QString::fromUtf8(kLoescharten[k].text), 5);
        // Kinds without objects stay visible with a count of 0 but cannot be chosen.
        d.setzeaktiv(kasten[k], anzahl[k] > 0);
    }
    const int ok = d.add(0, 236, QStringLiteral("&OK         "), 8);
    d.add(150, 236, QStringLiteral("&Abbruch          "), 7);
    if (d.doit() != ok)
        return;
    std::array<bool, kLoeschartenzahl> gewaehlt{};
    bool irgendeine = false;
    for (size_t k = 0; k < kLoeschartenzahl; ++k) {
        // The count is tested again, so a kind without objects never counts as chosen, whatever
        // its box returns.
        gewaehlt[k] = anzahl[k] >= 1 && d.getbool(kasten[k]);
        irgendeine = irgendeine || gewaehlt[k];
    }
    if (!irgendeine)
        return;
    bool erster = true;
    for (qint32 i = CObjektliste.count() - 1; i >= 0; --i) {
        const tobjekt_mincad& o = *CObjektliste.get(i);
        const int k = loeschplatz(o.art);
        if (imumfang(o) && k >= 0 && gewaehlt[size_t(k)]) {
            // erster is inverted for the joining flag: the first deleted object opens the undo
            // step and the rest are added to it.
            CUndoliste.addgeloescht(!erster, i, CObjektliste, CRedoliste);
            erster = false;
        }
    }
    objektesave = false;
    // Selected objects of kinds left unticked survive and stay selected, so the outline and the
    // flag are worked out again. With the whole drawing in scope the selection is simply cleared.
    if (nurauswahl) {
        getpaint_sel_umriss();
        es_ist_was_selektiert = etwasausgewaehlt(CObjektliste);
    } else {
        auswahlaufheben();
    }
    aendereitems();
    neuzeichnen();
}

// Deletes a single object according to the current tool and returns whether it did. Without a
// window, in a mode that has no such deletion, or with nothing under the cursor it returns false
// and changes nothing.
bool tmincad::objektuntercursorloeschen()
{
    if (!hclientfenster)
        return false;
    int px = 0, py = 0;
    hclientfenster->cursorPos(px, py);
    qint32 nr = -1;
    switch (artcad) {
    case MCtartcad::MCnichts_:
    case MCtartcad::MCbewegen_:
    case MCtartcad::MCknotmove_:
    case MCtartcad::MCtabelle_:
    case MCtartcad::MCdiagramm_:
    case MCtartcad::MCspezial_:
    case MCtartcad::MCTrimmen_:
    case MCtartcad::MCKnacken_:
        return false;
    case MCtartcad::MCtext_:
    case MCtartcad::MCbitmap_: {
        // The topmost text (picture) under the cursor on a shown layer. A
        // text's box is measured in the drawing's own mapping and letters,
        // as the text tool's click finds it, not in what the sheet's last
        // paint left behind.
        const double x = pixelzurealx(px), y = pixelzurealy(py);
        const tcollecart art = artcad == MCtartcad::MCtext_ ? tcollecart::cl_text_ : tcollecart::cl_bitmap_;
        // Measuring texts changes the global character set, size and direction. They are saved
        // here and put back after the search, or later text output would use the settings of the
        // last text measured.
        const qint32 satz = aktzeichensatz;
        const double groesse = holectrmag(), richtung = holectrori();
        initghost(true);
        // Going from the end of the list takes the object lying on top first, and the search ends
        // with the first hit.
        for (qint32 i = CObjektliste.count() - 1; i >= 0 && nr < 0; --i) {
            tobjekt_mincad& o = *CObjektliste.get(i);
            if (o.art == art && o.finden(x, y, mx_mx, my_my, std::abs(xmb - xma), std::abs(ymb - yma),
                                         mincad_ebenen_darstellen_bits))
                nr = i;
        }
        choosecharset(satz);
        ctrmag(groesse);
        ctrori(richtung);
        break;
    }
    default:
        // aktlinie counts from 1 while the list counts from 0, so a hit with aktlinie 5 means
        // index 4. The range is checked before that index is used.
        if (liniefinden(px, py, true) && aktlinie >= 1 && aktlinie <= CObjektliste.count())
            nr = aktlinie - 1;
        break;
    }
    if (nr < 0)
        return false;
    CUndoliste.addgeloescht(false, nr, CObjektliste, CRedoliste);
    objektesave = false;
    aendereitems();
    neuzeichnen();
    return true;
}

// Rotating, duplicating, styles ----------------------------------------------------------------

void tmincad::objektedrehen()
{
    if (!etwasausgewaehlt(CObjektliste)) {
        meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Keine Objekte !|"), QStringLiteral("OK      |"), 0, 1);
        return;
    }
    if (artcad != MCtartcad::MCbewegen_ || !es_ist_was_selektiert)
        return;
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Objekte drehen"));
    d.add(0, 0, QStringLiteral("Drehwinkel [°]:"), 1);
    const int winkel = d.add(150, 0, realzutext(8, 3, drehwinkel), 3);
    const int ok = d.add(0, 36, QStringLiteral("&OK         "), 8);
    d.add(150, 36, QStringLiteral("&Abbruch    "), 7);
    if (d.doit() != ok)
        return;
    // The angle is taken over only after OK. It lives in the editor, so the next call offers it
    // again and a cancelled dialog leaves it as it was.
    d.getdoub(winkel, drehwinkel);
    // Only the selected rectangles turn into polygons; one undo step takes
    // back the turn together with that conversion.
    const bool umgewandelt = auswahlrechteckezupoly();
    getpaint_sel_umriss();
    // The outline has just been recomputed, so its corners fit the current selection: with xsel1 =
    // 10 and xsel2 = 30 the centre lies at x = 20. It is fixed before the loop, as every object
    // must turn about the same point.
    const double xm = (xsel1 + xsel2) / 2, ym = (ysel1 + ysel2) / 2;
    // The dialog works in degrees, the trigonometric functions in radians: 90 becomes about
    // 1.5708, with cosine 0 and sine 1. Sine and cosine are computed once for all objects.
    const double bogen = drehwinkel * std::numbers::pi / 180;
    const double cosn = std::cos(bogen), sinn = std::sin(bogen);
    bool erster = true;
    for (qint32 i = CObjektliste.count() - 1; i >= 0; --i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        if (!ausgewaehlt(o))
            continue;
        // Mind the units: drehen gets the angle in degrees beside sine and cosine, while the undo
        // step stores it in radians.
        o.drehen(cosn, sinn, xm, ym, drehwinkel);
        CUndoliste.addgedreht(!erster, i, xm, ym, bogen, CObjektliste, CRedoliste);
        erster = false;
    }
    // The conversion step lies directly before the turning step, so the two can be joined. If no
    // turn was recorded or nothing was converted, joining would tie together steps that do not
    // belong to each other.
    if (!erster && umgewandelt)
        CUndoliste.mitvorigemverbinden();
    aendereitems();
    objektesave = false;
    // The turned objects cover a different area, so the outline used before the turn no longer
    // fits.
    getpaint_sel_umriss();
    neuzeichnen();
}

// Asks for a number and an offset, appends the shifted copies to the drawing and moves the
// selection from the originals to the copies. All copies together form one undo step.
void tmincad::vervielfaeltigen()
{
    if (!etwasausgewaehlt(CObjektliste)) {
        meldungsboxmitton(QStringLiteral("Vervielfältigen"), QStringLiteral("Kein Objekt markiert !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return;
    }
    // The dialog comes back after an invalid number, with that number already corrected to the
    // nearest allowed value. Only OK with 1 to kMaxVervielfaeltigungen leaves the loop; cancelling
    // ends the command.
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Objekte vervielfältigen"));
        d.add(0, 0, QStringLiteral("Anzahl Vervielfältigungen:"), 1);
        const int anzahl = d.add(210, 0, intzutext(anzverv, 3), 2);
        d.add(0, 28, objektdialog::beschriftung(QStringLiteral("dx "), koordtextx, QStringLiteral(":")), 1, 1);
        const int dx = d.add(150, 28, realzutext(10, 4, dxverv), 3);
        d.add(0, 56, objektdialog::beschriftung(QStringLiteral("dy "), koordtexty, QStringLiteral(":")), 1, 1);
        const int dy = d.add(150, 56, realzutext(10, 4, dyverv), 3);
        const int ok = d.add(0, 92, QStringLiteral("&OK        "), 8);
        d.add(150, 92, QStringLiteral("&Abbruch   "), 7);
        if (d.doit() != ok)
            return;
        d.getint(anzahl, anzverv);
        d.getdoub(dx, dxverv);
        d.getdoub(dy, dyverv);
        if (anzverv <= 0) {
            anzverv = 1;
            meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Anzahl <= 0 !|"), QStringLiteral("OK      |"),
                              0, 1);
            continue;
        }
        if (anzverv > kMaxVervielfaeltigungen) {
            anzverv = kMaxVervielfaeltigungen;
            meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Anzahl > 1000 !|"),
                              QStringLiteral("OK      |"), 0, 1);
            continue;
        }
        break;
    }
    // The sources are collected before the first copy is made. Copies are appended and selected at
    // once, so a search during copying would pick them up and copy them again.
    std::vector<qint32> quellen;
    for (qint32 i = 0; i < CObjektliste.count(); ++i)
        if (ausgewaehlt(*CObjektliste.get(i)))
            quellen.push_back(i);
    bool erster = true;
    bool ueberlauf = false;
    // Works round by round: every source gets its first copy, then every source its second. With 3
    // sources and room for 4 objects, the second round stops after one copy, and the flag ends the
    // outer loop as well.
    for (qint32 k = 1; k <= anzverv && !ueberlauf; ++k)
        for (qint32 q : quellen) {
            // A full drawing takes no more copies: those made so far stay,
            // under the one undo step.
            if (CObjektliste.count() >= kMincadMaxObjekte) {
                ueberlauf = true;
                break;
            }
            const tobjekt_mincad& o = *CObjektliste.get(q);
            qint32 neu = -1;
            switch (o.art) {
            case tcollecart::cl_linie_:
                neu = CObjektliste.addline(*o.linie);
                break;
            case tcollecart::cl_text_:
                neu = CObjektliste.addtext(*o.texte);
                break;
            case tcollecart::cl_bitmap_:
                neu = CObjektliste.addbitmapmit(*o.bittmapp);
                break;
            case tcollecart::cl_poly_:
                neu = CObjektliste.addpolygon(*o.polyg);
                break;
            case tcollecart::cl_bezier_:
                neu = CObjektliste.addbezier(*o.bezier);
                break;
            case tcollecart::cl_tabelle_:
                neu = CObjektliste.addtabellemit(*o.tabelle);
                break;
            case tcollecart::cl_diagramm_:
                neu = CObjektliste.adddiagrammmit(*o.diagramm);
                break;
            default:
                break;
            }
            // A kind without a branch above keeps neu at -1, and a negative result from adding is
            // treated alike: no copy, no undo entry, on to the next source.
            if (neu < 0)
                continue;
            tobjekt_mincad& kopie = *CObjektliste.get(neu);
            // The offset is counted from the source, not from the previous copy: with dxverv = 5
            // the third copy lies 15 away. The shift comes before the undo entry, so the object is
            // recorded in its final place.
            kopie.add_dx_dy(k * dxverv, k * dyverv);
            kopie.janein = 1;
            CUndoliste.addneuesobjekt(!erster, neu, CObjektliste, CRedoliste);
            erster = false;
        }
    if (ueberlauf)
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Überlauf !!!|"), QStringLiteral("OK      |"), 0,
                          1);
    // If no copy was made at all, the originals stay selected and the drawing is not marked as
    // changed.
    if (erster)
        return;
    objektesave = false;
    // Only now do the originals lose their mark. The outline computed next therefore encloses just
    // the copies.
    for (qint32 q : quellen)
        CObjektliste.get(q)->janein = 0;
    getpaint_sel_umriss();
    es_ist_was_selektiert = true;
    aendereitems();
    neuzeichnen();
}

// Changes line, text and polygon styles for the whole selection at once. It gathers starting
// values, shows a section for each kind present, and writes back only values whose box is ticked.
// Until OK the objects stay untouched, so cancelling needs no restoring.
void tmincad::stileaendern()
{
    if (!etwasausgewaehlt(CObjektliste)) {
        meldungsboxmitton(QStringLiteral("Stile ändern"), QStringLiteral("Kein Objekt markiert !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return;
    }
    // Starting values: the last selected object of each kind.
    struct Strichwerte {
        // da records that such an object is selected, and so decides whether its section appears.
        // The remaining values are defaults that the last matching object overwrites.
        bool da = false;
        rcolor_ext farbe;
        float breite = 0.2f, laenge = 5.0f;
        qint32 art = 0;
    } linien, polygone;
    bool texte = false;
    rcolor_ext textfarbe = farbtabelle[1];
    linien.farbe = polygone.farbe = farbtabelle[1];
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = *CObjektliste.get(i);
        if (!ausgewaehlt(o))
            continue;
        if (o.istlinie())
            linien = {true, o.linie->myrgb, o.linie->penw, o.linie->strichellaenge, o.linie->artstrichel};
        else if (o.isttext()) {
            texte = true;
            textfarbe = {o.texte->ro, o.texte->gr, o.texte->bl};
        } else if (o.istpolygon()) {
            const rstifttype_ext& s = o.polyg->myumrisstift;
            polygone = {true, {s.r, s.g, s.b}, s.penwidth, o.polyg->rahmlstrich, o.polyg->rahmartst};
        }
    }
    if (!linien.da && !texte && !polygone.da) {
        meldungsboxmitton(QStringLiteral("Stile ändern"), QStringLiteral("Kein geeignetes Objekt markiert !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return;
    }

    // The ticks of the "anwenden" boxes: colour, width, dash kind, dash
    // length of lines; colour and font of texts; the same four of polygons.
    enum { LFarbe, LBreite, LArt, LLaenge, TFarbe, TSchrift, PFarbe, PBreite, PArt, PLaenge, Anzahl };
    std::array<bool, Anzahl> anwenden{};
    std::array<int, Anzahl> kasten{}, wert{};
    std::vector<qint32> schriftslots;
    int farbknopf[3] = {0, 0, 0};
    // Pressing a colour button ends doit, so the dialog is built anew after each colour choice.
    // Colours and ticks live outside the loop and survive this.
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Stile ändern"));
        int y0 = 8;
        // Adds the box beside a value and couples the two. The value's number must already be in
        // wert, or there is nothing to couple.
        auto haken = [&](int w, int y) {
            kasten[size_t(w)] = d.add(250, y, QStringLiteral("anwenden"), anwenden[size_t(w)] ? 5 : 6);
            if (wert[size_t(w)] > 0)
                objektdialog::mitschalter(d, kasten[size_t(w)], anwenden[size_t(w)], {wert[size_t(w)]});
        };
        auto strichabschnitt = [&](const Strichwerte& s, int erster, const QString& titel, const QString& farbtext,
                                   int& knopf) {
            knopf = d.addfarbbutton(0, y0, farbtext, 9, QStringLiteral("DDD"), s.farbe.r, s.farbe.g, s.farbe.b);
            wert[size_t(erster)] = knopf;
            haken(erster, y0);
            d.add(0, y0 + 28, QStringLiteral("Stiftbreite [mm]:"), 1);
            wert[size_t(erster + 1)] = d.add(120, y0 + 28, realzutext(6, 2, s.breite), 3);
            haken(erster + 1, y0 + 28);
            // Combo entries count from 1, the dash kinds from 0: kind 2 shows entry 3, and reading
            // it back subtracts 1 again. Clamping keeps a stored kind outside 0 to 3 from
            // selecting an entry that does not exist.
            wert[size_t(erster + 2)] = d.addcombo(0, y0 + 60, objektdialog::kStrichelarten, 150, 100, std::clamp(s.art, 0, 3) + 1);
            haken(erster + 2, y0 + 60);
            d.add(0, y0 + 92, QStringLiteral("Länge [mm]:"), 1);
            wert[size_t(erster + 3)] = d.add(120, y0 + 92, realzutext(4, 1, s.laenge), 3);
            haken(erster + 3, y0 + 92);
            d.addumrahmung(0, y0 - 8, objektdialog::kRahmenbreite, y0 + 100, titel);
            // Moves y0 to the next section. With all three shown, lines start at 8, texts at 164
            // and polygons at 252, and the buttons end up at 400.
            y0 += 100 + 56;
        };
        if (linien.da)
            strichabschnitt(linien, LFarbe, QStringLiteral("Linienobjekte"), QStringLiteral("Farbe"), farbknopf[0]);
        if (texte) {
            farbknopf[1] = d.addfarbbutton(0, y0, QStringLiteral("Farbe"), 9, QStringLiteral("DDD"), textfarbe.r,
                                           textfarbe.g, textfarbe.b);
            wert[TFarbe] = farbknopf[1];
            haken(TFarbe, y0);
            // The call also fills schriftslots in the order of the entries, which is what turns
            // the chosen entry back into a character set number later.
            wert[TSchrift] = d.addcombo(0, y0 + 32, objektdialog::textschriftliste(schriftslots), 250, 200, 1);
            haken(TSchrift, y0 + 32);
            d.addumrahmung(0, y0 - 8, objektdialog::kRahmenbreite, y0 + 32, QStringLiteral("Textobjekte"));
            y0 += 32 + 56;
        }
        if (polygone.da)
            strichabschnitt(polygone, PFarbe, QStringLiteral("Polygone"), QStringLiteral("Stiftfarbe"),
                            farbknopf[2]);
        const int y = y0 - 56 + 48;
        const int ok = d.add(0, y, QStringLiteral("&OK        "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch   "), 7);
        const int knopf = d.doit();
        if (knopf <= 0 || knopf == abbruch)
            return;
        // The ticks are read before the colour buttons are handled, so they reappear in the
        // rebuilt dialog. Boxes of sections not shown have number 0 and count as unticked.
        for (size_t w = 0; w < Anzahl; ++w)
            anwenden[w] = kasten[w] > 0 && d.getbool(kasten[w]);
        if (knopf == farbknopf[0] && linien.da) {
            farbdialog2(linien.farbe.r, linien.farbe.g, linien.farbe.b, QStringLiteral("Linienobjekte"), 0);
            continue;
        }
        if (knopf == farbknopf[1] && texte) {
            farbdialog2(textfarbe.r, textfarbe.g, textfarbe.b, QStringLiteral("Textobjekte"), 0);
            continue;
        }
        if (knopf == farbknopf[2] && polygone.da) {
            farbdialog2(polygone.farbe.r, polygone.farbe.g, polygone.farbe.b, QStringLiteral("Polygone"), 0);
            continue;
        }
        if (knopf != ok)
            continue;
        for (Strichwerte* s : {&linien, &polygone}) {
            const int erster = s == &linien ? LFarbe : PFarbe;
            if (!s->da)
                continue;
            // The dialog reads into a double while the style fields are float, so each number
            // takes the way through v, which starts with the present value.
            double v = s->breite;
            d.getdoub_groessergleich_null(wert[size_t(erster + 1)], v);
            s->breite = float(v);
            s->art = std::max(d.getcombo(wert[size_t(erster + 2)]) - 1, 0);
            v = s->laenge;
            d.getdoub(wert[size_t(erster + 3)], v);
            s->laenge = float(v);
        }
        break;
    }
    const int schriftwahl = texte ? mydiajobu->getcombo(wert[TSchrift]) : 0;
    // Entry n belongs to schriftslots[n - 1]. Without a valid choice the result is -1, and the
    // texts keep their font even if the box is ticked.
    const qint32 schrift = schriftwahl >= 1 && size_t(schriftwahl) <= schriftslots.size()
                               ? schriftslots[size_t(schriftwahl - 1)]
                               : -1;

    std::vector<qint32> geaendert;
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        if (!ausgewaehlt(o))
            continue;
        if (o.istlinie()) {
            tlinie_mincad& l = *o.linie;
            if (anwenden[LFarbe])
                l.myrgb = linien.farbe;
            if (anwenden[LBreite])
                l.penw = linien.breite;
            if (anwenden[LArt])
                l.artstrichel = linien.art;
            if (anwenden[LLaenge])
                l.strichellaenge = linien.laenge;
        } else if (o.isttext()) {
            ttexte_mincad& t = *o.texte;
            if (anwenden[TFarbe]) {
                t.ro = textfarbe.r;
                t.gr = textfarbe.g;
                t.bl = textfarbe.b;
            }
            if (anwenden[TSchrift] && schrift >= 0)
                t.chsetnr = quint8(schrift);
        } else if (o.istpolygon()) {
            tpolygon_mincad& p = *o.polyg;
            if (anwenden[PFarbe]) {
                p.myumrisstift.r = polygone.farbe.r;
                p.myumrisstift.g = polygone.farbe.g;
                p.myumrisstift.b = polygone.farbe.b;
            }
            if (anwenden[PBreite])
                p.myumrisstift.penwidth = polygone.breite;
            if (anwenden[PArt])
                p.rahmartst = polygone.art;
            if (anwenden[PLaenge])
                p.rahmlstrich = polygone.laenge;
        } else {
            // Selected objects of other kinds have no styles here and must not enter geaendert, or
            // their undo steps would be dropped for no reason.
            continue;
        }
        geaendert.push_back(i);
    }
    objektesave = false;
    // No undo step: an older snapshot of these objects must not bring the
    // old styles back.
    ohneundogeaendert(geaendert, false);
    // The commands were already refreshed by ohneundogeaendert, so only the painting is left.
    neuzeichnen();
}
