// The drawing editors' clipboard: the block, copy and cut, paste with its
// offset, fitting and font mapping, and the buttons that follow the
// clipboard, the selection and the undo lists.
#include "cad/zwischenablage.h"

#include "base/dateien.h"
#include "base/fenster.h"
#include "base/translate.h"
#include "cad/editor.h"
#include "cad/klemmform.h"
#include "cad/werkzeugfenster.h"
#include "dialogs/meldungsbox.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/clipboard.h"
#include "platform/encoding.h"
#include "platform/toolbar.h"

#include <array>
#include <cmath>

// Carries selected drawing objects between editors as one text block: head line, font table, the
// four frame values, object records, closing 0. The clipboard's commands only forward to the
// active editor, which does the work and calls back into the put and get methods. Both directions
// share the one buffer defined here, so reading has to follow exactly the order of writing. A
// paste goes through fixed stages: read the objects, settle their fonts, enter them for undo, then
// fit, push and rescale them. Button states are recomputed after each change.
tMincadKlemmbrett mincadklemmbrett;

namespace
{

/// Largest text size a paste leaves (mm).
constexpr float kMaxTextgroesse = 33.0f;

/// The hourglass while a clipboard command runs.
struct Sanduhr {
    // Bound to scope, so every early return of a copy or paste switches the hourglass off again.
    // Copying is barred because the copy's destructor would switch it off too soon.
    Sanduhr() { setzesanduhr(1); }
    ~Sanduhr() { setzesanduhr(0); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

bool slotgeladen(qint32 s)
{
    const t_char_vec* z = zeichensatz(s);
    return z && z->charsetgeladen;
}

/// Kinds that have a clipboard form.
bool klemmart(qint32 art)
{
    // Keeps the cast to tcollecart in klemmbrettladen to known kinds. 0 must stay out, since it
    // ends the object list.
    return art == 1 || art == 2 || art == 3 || art == 4 || art == 5 || art == 7 || art == 8;
}

// An object flagged geloescht does not count, even while its janein is still 1.
bool ausgewaehlt(const tobjekt_mincad& o) { return o.janein == 1 && !o.geloescht; }

} // namespace

// The buffer ------------------------------------------------------------------------------

bool tMincadKlemmbrett::checkklemmbrett() const
{
    // Reads the clipboard into a local block and compares only the first line, so the shared
    // buffer stays untouched. A match says nothing about the rest of the block, which
    // klemmbrettladen still has to check.
    const std::optional<QByteArray> block = platform::clipboardBlock();
    if (!block)
        return false;
    QByteArray kopf = block->left(block->indexOf('\n'));
    if (kopf.endsWith('\r'))
        kopf.chop(1);
    return platform::fromCp1252(kopf) == klem_kennnung;
}

bool tMincadKlemmbrett::klemmbrettspeichern(bool ausschneiden)
{
    return aktivermincad && aktivermincad->klemmbrettspeichern(ausschneiden);
}

bool tMincadKlemmbrett::klemmbrettladen() { return aktivermincad && aktivermincad->klemmbrettladen(); }

void tMincadKlemmbrett::aendereitems()
{
    if (aktivermincad)
        aktivermincad->aendereitems();
}

void tMincadKlemmbrett::selektiertzuruecksetzen()
{
    if (aktivermincad)
        aktivermincad->auswahlaufheben();
}

void tMincadKlemmbrett::puttzeichensaetze()
{
    // The count goes first because the reader loops exactly that often. Both passes must therefore
    // use the same test: with slots 0, 1 and 4 loaded, u is 3 and three entries follow.
    qint32 u = 0;
    for (qint32 s = 0; s < kZeichensatzAnzahl; ++s)
        u += slotgeladen(s);
    plusint(u);
    for (qint32 s = 0; s < kZeichensatzAnzahl; ++s) {
        if (!slotgeladen(s))
            continue;
        const t_char_vec& z = *zeichensatz(s);
        plusint(s);
        plusstr(filePart(z.charname));
        plusint(z.artset);
        if (z.artset != 1)
            continue;
        // The slot may have no font description yet; the default is set before the pointer is
        // dereferenced.
        if (!schriftarten[size_t(s)])
            setzeschriftstandard(s);
        // getzeichensaetze takes exactly 13 values per such entry. Any other number here would
        // shift everything read after it.
        for (qint32 v : schriftwerte(*schriftarten[size_t(s)]))
            plusint(v);
    }
}

void tMincadKlemmbrett::puttxmabymab(const tmincad& e)
{
    plusdoub(e.xma);
    plusdoub(e.yma);
    plusdoub(e.xmb);
    plusdoub(e.ymb);
}

bool tMincadKlemmbrett::getzeichensaetze(std::vector<tMincadKlemmbrettzeichensatze>& eintraege)
{
    // On false the list may be partly filled, so the caller must drop it. The slot range is
    // checked here because klemmbrettladen later uses the slot as an index.
    eintraege.clear();
    qint32 u = 0;
    if (!getint(u) || u < 0 || u > kZeichensatzAnzahl)
        return false;
    for (qint32 k = 0; k < u; ++k) {
        Zeichensatzeintrag e;
        if (!getint(e.slot) || e.slot < 0 || e.slot >= kZeichensatzAnzahl || !getstr(e.name) ||
            !getint(e.artset))
            return false;
        e.name = filePart(e.name.trimmed());
        if (e.artset == 1) {
            std::array<qint32, 13> v{};
            for (qint32& w : v)
                if (!getint(w))
                    return false;
            e.lf = schriftauswerten(v, e.name);
        }
        eintraege.push_back(e);
    }
    return true;
}

bool tMincadKlemmbrett::getxmabymab(double& nxma, double& nyma, double& nxmb, double& nymb)
{
    // Infinite or undefined numbers are refused, since the frame height later becomes a divisor
    // for the text size.
    return getdoub(nxma) && getdoub(nyma) && getdoub(nxmb) && getdoub(nymb) && std::isfinite(nxma) &&
           std::isfinite(nyma) && std::isfinite(nxmb) && std::isfinite(nymb);
}

// The editor's side ---------------------------------------------------------------------------

bool tmincad::klemmbrettspeichern(bool ausschneiden)
{
    tMincadKlemmbrett& ck = mincadklemmbrett;
    const Sanduhr sanduhr;
    // The order from here to the closing 0 is the block's format; klemmbrettladen reads the same
    // sequence.
    ck.init();
    ck.plusstr(ck.klem_kennnung);
    ck.puttzeichensaetze();
    ck.puttxmabymab(*this);
    qint32 geschrieben = 0;
    for (qint32 i = 0; i < CObjektliste.count(); ++i)
        if (const tobjekt_mincad& o = *CObjektliste.get(i); ausgewaehlt(o)) {
            mywriteklemm(o, ck);
            ++geschrieben;
        }
    ck.plusint(0);
    // A failed write returns before the cut below, so no object is deleted without having reached
    // the clipboard.
    if (!ck.schreiben(false))
        return false;
    bool ergebnis = false;
    if (geschrieben > 0) {
        aendereitems();
        ergebnis = true;
    }
    if (!ausschneiden)
        return ergebnis;
    bool erster = true;
    // Running from the end keeps the lower indices still to be visited valid, whatever happens at
    // i. The first entry passes false and the later ones true: three cut objects give false, true,
    // true.
    for (qint32 i = CObjektliste.count() - 1; i >= 0; --i)
        if (ausgewaehlt(*CObjektliste.get(i))) {
            CUndoliste.addgeloescht(!erster, i, CObjektliste, CRedoliste);
            erster = false;
        }
    if (!erster) {
        objektesave = false;
        auswahlaufheben();
        neuzeichnen();
        ergebnis = true;
    }
    // Needed again after a cut, because the selection and the undo list have changed since the
    // call above.
    aendereitems();
    return ergebnis;
}

bool tmincad::klemmbrettladen()
{
    tMincadKlemmbrett& ck = mincadklemmbrett;
    const Sanduhr sanduhr;
    // One hundredth of the frame, with y reversed: a frame from 0,0 to 200,150 gives dx 2 and dy
    // -1.5. Used only when einfuegenundverschieben is 5.
    const double dx = (xmb - xma) / 100, dy = -(ymb - yma) / 100;
    // Cleared before the first return, so a failed paste leaves no fonts listed from an earlier
    // one.
    ck.neuzuladenezeichensaetze.clear();
    ck.anzneuzuladenezeichensaetze = 0;
    if (!ck.lesen())
        return false;
    auswahlaufheben();
    ck.setcountaufnull();
    QString kopf;
    if (!ck.getstr(kopf) || kopf != ck.klem_kennnung)
        return false;
    std::vector<tMincadKlemmbrettzeichensatze> schriften;
    double xs1 = 0, ys1 = 0, xs2 = 0, ys2 = 0;
    if (!ck.getzeichensaetze(schriften) || !ck.getxmabymab(xs1, ys1, xs2, ys2))
        return false;

    // The objects, appended behind the drawing; a damaged or unknown block
    // ends the reading (what follows cannot be placed).
    const qint32 erster = CObjektliste.count();
    qint32 art = 0;
    while (ck.getint(art) && art != 0 && klemmart(art)) {
        // A full drawing takes what fitted and says so.
        if (zeichnungvoll())
            break;
        const qint32 i = CObjektliste.addart(tcollecart(art));
        tobjekt_mincad& o = *CObjektliste.get(i);
        if (!myreadklemm(o, tcollecart(art), ck, 0, 0)) {
            // Only the half-read object is removed; those read before it stay and are pasted.
            CObjektliste.deleteindex(i);
            break;
        }
        if (mincadversion >= 2)
            o.ebene = aktu_zeichenebene;
        if (einfuegenundverschieben == 5)
            o.add_dx_dy(dx, dy);
        o.janein = 1;
    }
    // Everything from erster on is pasted. The list is gathered afresh at each call, so it matches
    // the current state of CObjektliste.
    auto eingefuegt = [&] {
        std::vector<tobjekt_mincad*> v;
        for (qint32 i = erster; i < CObjektliste.count(); ++i)
            v.push_back(CObjektliste.get(i));
        return v;
    };

    // Fonts: every font the pasted texts use is found among the loaded slots
    // or loaded into a free one; nothing is added when one cannot be had.
    tucollec_zkazkb zuordnung{};
    // Starts as the identity, so a slot without an entry in the font table keeps its number.
    for (qint32 s = 0; s < qint32(zuordnung.size()); ++s)
        zuordnung[size_t(s)] = s;
    std::vector<qint32> neugeladen;
    // Slots the drawing's own texts name (those kept for undo included) are
    // not free for a pasted font even when nothing is loaded there: their
    // texts would show the pasted font.
    std::array<bool, kZeichensatzAnzahl> vontextenbenannt{};
    for (qint32 i = 0; i < erster; ++i) {
        const tobjekt_mincad* o = CObjektliste.get(i);
        if (o->isttext() && o->texte->chsetnr < kZeichensatzAnzahl)
            vontextenbenannt[o->texte->chsetnr] = true;
    }
    // Takes back the objects and frees only the slots this paste filled. It must run before the
    // undo entries are made, or those would refer to deleted objects.
    auto zuruecknehmen = [&] {
        while (CObjektliste.count() > erster)
            CObjektliste.deleteindex(CObjektliste.count() - 1);
        for (qint32 s : neugeladen)
            gibzeichensatzfrei(s);
        ck.neuzuladenezeichensaetze.clear();
        ck.anzneuzuladenezeichensaetze = 0;
    };
    for (const tMincadKlemmbrettzeichensatze& ein : schriften) {
        // A font no pasted text uses is skipped, so it neither takes up a slot nor makes the paste
        // fail.
        bool benutzt = false;
        for (const tobjekt_mincad* o : eingefuegt())
            benutzt = benutzt || (o->isttext() && o->texte->chsetnr == ein.slot);
        if (!benutzt)
            continue;
        qint32 ziel = zeichensatzsuchen(ein, true);
        if (ziel < 0) {
            // Slots 0 and 1 are never given to a pasted font. With 2 to 4 loaded and 5 named by a
            // text of the drawing, the first free one is 6.
            for (qint32 s = 2; s < kZeichensatzAnzahl && ziel < 0; ++s)
                if (!slotgeladen(s) && !vontextenbenannt[size_t(s)])
                    ziel = s;
            if (ziel < 0) {
                zuruecknehmen();
                meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Zu viele Zeichensätze !|"),
                                  QStringLiteral("OK      |"), 0, 1);
                return false;
            }
            if (!zeichensatzeinrichten(ziel, ein, datname)) {
                zuruecknehmen();
                meldungsbox(QStringLiteral("Fehler"),
                            QStringLiteral("Zeichensatz|") + ein.name + QStringLiteral("|nicht gefunden!|"),
                            QStringLiteral("OK      |"), 0, 1);
                return false;
            }
            // Noted only after loading succeeded, so zuruecknehmen does not free a slot that was
            // never set up.
            neugeladen.push_back(ziel);
            ck.neuzuladenezeichensaetze.push_back(ein);
            ++ck.anzneuzuladenezeichensaetze;
        }
        // The texts are renumbered only after this loop. Done at once, a text moved from slot 3 to
        // 5 would be taken for a user of the block's own slot 5 in a later round.
        zuordnung[size_t(ein.slot)] = ziel;
    }
    const std::vector<tobjekt_mincad*> neu = eingefuegt();
    if (neu.empty())
        return false;
    // Slot numbers above 25 use the last entry read here: 40 takes zuordnung[25].
    for (tobjekt_mincad* o : neu)
        if (o->isttext())
            o->texte->chsetnr = quint8(zuordnung[size_t(std::min<qint32>(o->texte->chsetnr, 25))]);
    // From here on the paste can no longer fail; each return of false lies before the first undo
    // entry.
    for (qint32 i = erster; i < CObjektliste.count(); ++i)
        CUndoliste.addneuesobjekt(i != erster, i, CObjektliste, CRedoliste);
    objektesave = false;

    // Fitting into the frame, when the user wants it.
    getpaint_sel_umriss();
    // Each axis gets its own factor and is only ever shrunk: an outline 400 wide in a frame of 200
    // gives fx 0.5, one of 150 leaves 1. The divisor is above zero because it exceeds the frame's
    // size.
    const double rahmenbreite = std::abs(xmb - xma), rahmenhoehe = std::abs(ymb - yma);
    double fx = 1, fy = 1;
    if (xsel2 - xsel1 > rahmenbreite)
        fx = rahmenbreite / (xsel2 - xsel1);
    if (ysel2 - ysel1 > rahmenhoehe)
        fy = rahmenhoehe / (ysel2 - ysel1);
    bool eingepasst = false;
    if (fx != 1 || fy != 1) {
        // Corrected only after the test, which must see the plain factors; otherwise unequal my_my
        // and mx_mx alone would raise the question.
        fx = fx * my_my / mx_mx;
        if (meldungsbox(QStringLiteral("Bestätigen"),
                        QStringLiteral("Einzufügende Objekte passen nicht in den aktuellen Rahmen!|Objekte "
                                       "einpassen ?|"),
                        QStringLiteral("ja      |nein    |"), 0, 1) == 1) {
            for (tobjekt_mincad* o : neu) {
                o->myzoomx((xma + xmb) / 2, fx, -(xmb - xma) / 2);
                o->myzoomy((yma + ymb) / 2, fy, -(ymb - yma) / 2);
            }
            eingepasst = true;
        }
    }

    // Pushed into the frame.
    getpaint_sel_umriss();
    // The frame's corners may stand in either order, so they are sorted before comparing.
    const double xlo = std::min(xma, xmb), xhi = std::max(xma, xmb);
    const double ylo = std::min(yma, ymb), yhi = std::max(yma, ymb);
    // In a frame from 0 to 200, an outline from 190 to 230 gives -30 and one from -10 to 50 gives
    // 10. If it sticks out on both sides, the lower edge is aligned: -10 to 230 also gives 10.
    const double rx = xlo > xsel1 ? xlo - xsel1 : (xhi < xsel2 ? xhi - xsel2 : 0);
    const double ry = ylo > ysel1 ? ylo - ysel1 : (yhi < ysel2 ? yhi - ysel2 : 0);
    bool ersterbewegt = true;
    for (qint32 i = erster; i < CObjektliste.count(); ++i) {
        CObjektliste.get(i)->add_dx_dy(rx, ry);
        if (einfuegenundverschieben == 5) {
            CUndoliste.addbewegt(!ersterbewegt, i, CObjektliste, CRedoliste);
            ersterbewegt = false;
        }
    }
    // The total since reading: dx and dy were added while loading, rx and ry just now. An offset
    // of 2 and a push of -30 make -28.
    if (!ersterbewegt)
        CUndoliste.setzebewegtdxdy(dx + rx, dy + ry);

    // Texts keep their size relative to the frame they came from. A copying
    // frame of no height (a top that is no number reads as 0) gives no
    // measure: the texts then keep their own size rather than taking the
    // target frame's height as the factor.
    if (!eingepasst && buchstabenzoomen && ys2 - ys1 != 0) {
        // A source frame 100 high pasted into one 200 high gives q 2, and the texts are zoomed by
        // 0.5. The test on q avoids dividing by zero when the target frame has no height, and
        // differences up to a thousandth are ignored.
        const double q = rahmenhoehe / std::abs(ys2 - ys1);
        if (q > 0 && std::abs(1 - q) > 0.001)
            for (tobjekt_mincad* o : neu)
                if (o->isttext()) {
                    o->myzoomchar(1 / q, 0);
                    o->texte->gross = std::min(o->texte->gross, kMaxTextgroesse);
                }
    }

    // The select tool with the pasted objects selected.
    knoepfewaehlen(101);
    // Must precede aendereitems, whose cut and copy buttons depend on artcad through
    // ausschneidbar.
    setzeartcad(MCtartcad::MCbewegen_);
    // Measured once more, because the push and the text sizes may have changed the outline.
    getpaint_sel_umriss();
    es_ist_was_selektiert = true;
    aendereitems();
    neuzeichnen();
    return true;
}

void tmincad::aendereitems()
{
    // Without a window there are no buttons to set, so callers need not check first.
    if (!fbinaktiv || !fenster)
        return;
    // Asks the clipboard itself, so the paste button also reflects a block copied elsewhere, but
    // only as of this call.
    fenster->knopffreigeben(6, mincadklemmbrett.checkklemmbrett());
    const bool selektiert = ausschneidbar();
    fenster->knopffreigeben(4, selektiert);
    fenster->knopffreigeben(5, selektiert);
    // Duplicate and styles look greyed without a selection, but still take
    // a click, which tells that nothing is selected.
    fenster->knopfbildzeigen(30, es_ist_was_selektiert);
    fenster->knopfbildzeigen(38, es_ist_was_selektiert);
    const struct {
        int knopf;
        const TUndoliste& liste;
    } listen[] = {{8, CUndoliste}, {9, CRedoliste}};
    // A list with entries shows its own text as the tooltip; an empty one falls back to the
    // button's translated text.
    for (const auto& l : listen) {
        fenster->knopffreigeben(l.knopf, l.liste.count() > 0);
        fenster->fenster().setControlTooltip(mincadknopfnummern[size_t(l.knopf)],
                                             l.liste.count() > 0 ? l.liste.gettext()
                                                                 : uebersetzedialogtext(knopftext(l.knopf)));
    }
}

bool tmincad::ausschneidbar() const
{
    // In this mode nothing counts as cuttable, even with objects selected, so cut and copy stay
    // disabled.
    if (artcad == MCtartcad::MCknotmove_)
        return false;
    for (qint32 i = 0; i < CObjektliste.count(); ++i)
        if (ausgewaehlt(*CObjektliste.get(i)))
            return true;
    return false;
}
