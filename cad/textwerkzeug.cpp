// The text tool: a click on empty ground makes a new text, a click on a
// text opens it (or takes it for a right drag), and the text dialog that
// both use.
#include "cad/editor.h"

#include "base/farbdialog.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/diagramm.h"
#include "cad/dialoghilfen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "graphics/schraff.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"

#include <array>
#include <cmath>
#include <vector>

namespace
{

/// Whether font slot n holds a loaded font.
bool slotgeladen(qint32 n)
{
    // Null is tested first, because the flag can be read only from a slot that exists.
    const t_char_vec* z = zeichensatz(n);
    return z && z->charsetgeladen;
}

/// The nearest multiple of the grid spacing (a spacing of 0 or less keeps v).
double aufraster(double v, double raster) { return raster > 0 ? std::round(v / raster) * raster : v; }

/// Whether (x, y) lies on the text as the kernel draws it with its font,
/// size and direction. The kernel's text state is left changed; the caller
/// restores it.
bool textgetroffen(const ttexte_mincad& t, double x, double y)
{
    if (slotgeladen(t.chsetnr))
        choosecharset(t.chsetnr);
    // The size is held in millimetres and the kernel is given ten times that, so 3.5 mm is set as
    // 35.
    ctrmag(t.gross * 10.0);
    ctrori(t.wink);
    std::array<double, 8> e{};
    // The frame depends on the font, size and direction set just above, so this call has to come
    // after them. It fills four corners as x, y pairs.
    holetextrahmen(t.s_s_t, gettextausrichtung(t.mytbits1), t.x1, t.y1, e[0], e[1], e[2], e[3], e[4], e[5],
                   e[6], e[7]);
    // Testing against the four corners as a polygon also works for text at an angle, where an
    // upright box would not fit. Corner k = 2, for example, is e[4], e[5].
    tschraff ecken;
    for (size_t k = 0; k < 4; ++k)
        ecken.add(e[2 * k], e[2 * k + 1]);
    return ecken.punktistdrin(x, y, false);
}

/// Largest text size (mm); a larger one typed is stored as this.
constexpr float kMaxTextgroesse = 33.0f;

// Positions of the dialog's controls.
constexpr int kAktionenY = 194;    // the two default check boxes and the order list
constexpr int kKnoepfeNeuY = 272;  // OK and Cancel of a new text
constexpr int kKnoepfeTextY = 316; // the buttons of an existing text

} // namespace

// Turns colons into dots before the date is parsed, so a typed 12:30 is read the same way as
// 12.30.
QString tmincad::datumstextanpassen(const QString& text)
{
    QString s = text;
    s.replace(u':', u'.');
    return s;
}

void tmincad::neuertext(int x, int y) { neuertextbei(pixelzurealx(x), pixelzurealy(y)); }

bool tmincad::textfinden(int x, int y, bool zumverschieben)
{
    return textfindenbei(pixelzurealx(x), pixelzurealy(y), zumverschieben);
}

// Takes drawing coordinates. A point outside the drawing area, or a full drawing, ends the call
// without a dialog; otherwise texteingabe appends the text and asks for its values.
void tmincad::neuertextbei(double x, double y)
{
    // Snapping comes before the range test, so the snapped point is the one that must lie inside.
    // With a spacing of 0.5, 2.3 becomes 2.5.
    if (mitraster == 5) {
        x = aufraster(x, xraster);
        y = aufraster(y, yraster);
    }
    // With mybaugrube_rechts the x axis runs the other way, so xmb is the smaller limit. The
    // comparisons are strict: a point exactly on the border is refused.
    const bool innenx = mybaugrube_rechts ? (xmb < x && x < xma) : (xma < x && x < xmb);
    if (!innenx || !(yma < y && y < ymb) || zeichnungvoll())
        return;
    // Counted before the dialog, because texteingabe appends the new text to the list. Only the
    // first text of a drawing brings the further redraw below.
    const qint32 textevorher = CObjektliste.gettextcount();
    bool abgebrochen = false, loeschen = false;
    if (texteingabe(true, 0, abgebrochen, loeschen, x, y) && textevorher == 0)
        neuzeichnen();
}

// Returns true whenever a text was hit, even if its dialog was then cancelled. With zumverschieben
// no dialog opens; only the text's number and the grab offset are kept.
bool tmincad::textfindenbei(double x, double y, bool zumverschieben)
{
    initghost(true);
    // Holds a list number counted from 1, so 0 stands for no text taken up.
    akttext = 0;
    // textgetroffen changes the kernel's font, size and direction for each text it tests. They are
    // saved here and put back right after the search, before any return.
    const qint32 satz = aktzeichensatz;
    const double groesse = holectrmag(), richtung = holectrori();
    tobjekt_mincad* text = nullptr;
    // Runs from the end of the list, so where texts overlap the later one is found. Texts on
    // layers that are not displayed are passed over.
    for (qint32 i = CObjektliste.count() - 1; i >= 0 && !text; --i) {
        tobjekt_mincad* o = CObjektliste.get(i);
        if (o->isttext() && istebeneinbits(mincad_ebenen_darstellen_bits, o->ebene) &&
            textgetroffen(*o->texte, x, y))
            text = o;
    }
    choosecharset(satz);
    ctrmag(groesse);
    ctrori(richtung);
    if (!text)
        return false;
    const qint32 index = CObjektliste.Indexof(text);
    if (zumverschieben) {
        // Distance from the text's anchor to the click: a click at 12.5 on a text anchored at 12
        // gives 0.5.
        xakttext = x - text->texte->x1;
        yakttext = y - text->texte->y1;
        akttext = index + 1;
        return true;
    }
    // The values before the dialog: an undo step that is withdrawn again
    // when the dialog changed nothing.
    tobjekt_mincad vorher;
    // Becomes true only when an undo step was really recorded, and decides below whether there is
    // one to withdraw.
    bool geholt = false;
    if (mincadversion >= 2) {
        CUndoliste.holeeditorwert(index, CObjektliste, vorher);
        geholt = CUndoliste.addeditorwerte(false, index, CObjektliste, CRedoliste) >= 0;
    }
    bool abgebrochen = false, loeschen = false;
    // texteingabe counts objects from 1, hence index + 1. The outcome is taken from the two flags,
    // not from the return value.
    texteingabe(false, index + 1, abgebrochen, loeschen, x, y);
    // The dialog may have moved the text in the drawing order.
    const qint32 jetzt = CObjektliste.Indexof(text);
    if (loeschen) {
        // The step for edited values is withdrawn before the deletion is recorded, so undo meets
        // just the deletion. The object stays in the list and is only marked geloescht.
        CUndoliste.undonr_ruecksetzen(geholt, *text);
        CUndoliste.addgeloescht(false, jetzt, CObjektliste, CRedoliste);
        text->geloescht = true;
        objektesave = false;
        aendereitems();
        neuzeichnen();
    } else if (abgebrochen || (geholt && objektesindgleich(*text, vorher))) {
        // Also reached when the dialog was confirmed without a change. That comparison needs
        // geholt, since vorher is filled only from mincadversion 2 on.
        CUndoliste.undonr_ruecksetzen(geholt, *text);
    }
    return true;
}

// Shows the text dialog and writes its values straight into the list's object. False means
// cancelled, left blank as a new text, or nr not naming a text; nr counts from 1 and is ignored
// for a new text. A deletion is only reported through loeschen and left to the caller.
bool tmincad::texteingabe(bool neu, qint32 nr, bool& abgebrochen, bool& loeschen, double x, double y)
{
    // The working record takes the defaults; a new text is appended from it.
    texte_mincad.x1 = x;
    texte_mincad.y1 = y;
    texte_mincad.gross = aktgross;
    texte_mincad.mytbits1 = aktlmytbis1;
    const quint8 standardschrift = quint8(slotgeladen(aktchsetnr) ? aktchsetnr : 1);
    texte_mincad.chsetnr = standardschrift;
    texte_mincad.wink = aktwink;
    texte_mincad.s_s_t.clear();
    // The pen number is used as an index into stifte, so it is forced into 1 to kMincadStifte
    // first.
    const qint32 stift = std::clamp(aktstift, 1, kMincadStifte);
    texte_mincad.ro = stifte[size_t(stift)].r;
    texte_mincad.gr = stifte[size_t(stift)].g;
    texte_mincad.bl = stifte[size_t(stift)].b;

    tobjekt_mincad* o = nullptr;
    if (neu) {
        o = CObjektliste.get(CObjektliste.addtext(texte_mincad));
    } else {
        if (nr < 1 || nr > CObjektliste.count() || !CObjektliste.get(nr - 1)->isttext())
            return false;
        o = CObjektliste.get(nr - 1);
    }
    ttexte_mincad& t = *o->texte;
    // The copy for Cancel is taken once, before the loop, so Cancel also takes back what earlier
    // rounds through the colour button changed.
    tmptexte_mincad = t;
    const bool datum = x_als_datum == 5;
    const int dx = datum ? 35 : 0;
    tdiajobu& d = *mydiajobu;
    // Each round builds the dialog afresh from t. Only the colour button leads to another round.
    for (;;) {
        const QString titel =
            uebersetzedialogtext(neu ? QStringLiteral("Neuer Text") : QStringLiteral("Text"));
        d.init(nullptr, titel + getebenennrtext(o->ebene), 1);
        const int text = d.addlang(0, 0, strauffuellen(t.s_s_t, 200), 4, 45, 200);
        std::vector<qint32> schriftslots;
        const QString liste = objektdialog::textschriftliste(schriftslots);
        // Combo entries count from 1 while schriftslots counts from 0: a font found at
        // schriftslots[2] selects entry 3. A font that is not loaded shows entry 1.
        qint32 eintrag = 1;
        if (t.chsetnr > 1 && slotgeladen(t.chsetnr))
            for (size_t e = 1; e < schriftslots.size(); ++e)
                if (schriftslots[e] == t.chsetnr)
                    eintrag = qint32(e) + 1;
        const int schrift = d.addcombo(0, 32, liste, 200, 120, eintrag, 1);
        d.add(0, 64, QStringLiteral("x ") + koordtextx + QStringLiteral(" :"), 1, 1);
        const int xfeld =
            datum ? objektdialog::datumsfeld(d, 40, 64, t.x1) : d.add(75, 64, realzutext(9, 3, t.x1), 3);
        d.add(200 + dx, 64, QStringLiteral("y ") + koordtexty + QStringLiteral(" :"), 1, 1);
        const int yfeld = d.add(275 + dx, 64, realzutext(8, 3, t.y1), 3);
        d.add(0, 92, QStringLiteral("Schriftgröße [mm]:"), 1);
        const int gross = d.add(160, 92, realzutext(6, 1, t.gross), 3);
        d.add(250, 92, QStringLiteral("Winkel:"), 1);
        const int wink = d.add(325, 92, realzutext(5, 1, t.wink), 3);
        const qint32 ausrichtung = gettextausrichtung(t.mytbits1);
        // 5 marks the chosen alignment and 6 the other two.
        const int links = d.add(0, 124, QStringLiteral("l&inksbündig "), ausrichtung == 0 ? 5 : 6);
        const int mitte = d.add(130, 124, QStringLiteral("&zentriert   "), ausrichtung == 1 ? 5 : 6);
        const int rechts = d.add(260, 124, QStringLiteral("&rechtsbündig"), ausrichtung == 2 ? 5 : 6);
        d.nureiner(1, 1, links, rechts);
        const int kasten = d.add(0, 152, QStringLiteral("mit &Kasten"), gettextmitkasten(t.mytbits1));
        const int hintergrund =
            d.add(150, 152, QStringLiteral("&Hintergrund löschen"), gettexthintergrundloeschen(t.mytbits1));
        const qint32 k = CObjektliste.getnummer(CObjektliste.Indexof(o) + 1, tcollecart::cl_text_);
        const QString rahmen = uebersetzedialogtext(QStringLiteral("Text  Nr. ")) + QString::number(k) +
                               uebersetzedialogtext(QStringLiteral(" von ")) +
                               QString::number(CObjektliste.gettextcount()) +
                               uebersetzedialogtext(QStringLiteral(" Texten"));
        d.addumrahmung(0, 0, objektdialog::kRahmenbreite, 152, rahmen, 1);
        const int alsstandard = d.add(0, kAktionenY, QStringLiteral("als Standard set&zen"), 6);
        const int getstandard = d.add(0, kAktionenY + 24, QStringLiteral("Stan&dard übernehmen"), 6);
        d.verknoder(alsstandard, getstandard);
        const QString reihenfolge =
            uebersetzedialogtext(QStringLiteral("nicht bewegen|nach hinten|nach vorne|zurück|vor|")) +
            getebenenauswahl();
        const int bewegen = d.addcombo(200, kAktionenY + 14, reihenfolge, getebenencombobreite(),
                                       getebenencombohoehe(), 1, 1);
        // 0 means the button does not exist. A new text has neither a colour nor a delete button,
        // so both are tested for 0 before the comparison with knopf.
        int farbe = 0, ok = 0, loeschknopf = 0;
        if (neu) {
            ok = d.add(10, kKnoepfeNeuY, QStringLiteral("&OK        "), 8);
            d.add(160, kKnoepfeNeuY, QStringLiteral("&Abbruch   "), 7);
            d.addumrahmung(0, kAktionenY, objektdialog::kRahmenbreite, kKnoepfeNeuY,
                           QStringLiteral("Aktionen"));
        } else {
            farbe = d.addfarbbutton(0, 248, QStringLiteral("Far&be     "), 9, QStringLiteral("DDD"), t.ro,
                                    t.gr, t.bl);
            ok = d.add(0, kKnoepfeTextY, QStringLiteral("&fertig    "), 8);
            d.add(130, kKnoepfeTextY, QStringLiteral("&Abbruch   "), 7);
            loeschknopf = d.add(260, kKnoepfeTextY, QStringLiteral("&löschen   "), 9);
            d.addumrahmung(0, kAktionenY, objektdialog::kRahmenbreite, kKnoepfeTextY,
                           QStringLiteral("Aktionen"));
        }
        const int knopf = d.doit();
        QString s = d.gettxt(text);
        // Removes the blanks strauffuellen padded the field with, along with any typed at the end.
        while (s.endsWith(u' '))
            s.chop(1);
        // Cancel, and a new text left blank, give everything back.
        const bool geschlossen =
            knopf == ok || (farbe != 0 && knopf == farbe) || (loeschknopf != 0 && knopf == loeschknopf);
        if (!geschlossen || (neu && s.trimmed().isEmpty())) {
            // Restoring has to come before the removal, because t refers into the object o.
            t = tmptexte_mincad;
            abgebrochen = true;
            if (neu)
                CObjektliste.remove(o);
            return false;
        }
        objektesave = false;
        const int e = d.getcombo(schrift);
        t.chsetnr = quint8(e >= 1 && e <= int(schriftslots.size()) ? schriftslots[size_t(e - 1)] : 1);
        t.s_s_t = s;
        if (datum) {
            const QString eingabe = d.gettxt(xfeld);
            // Input equal to the present value's own text is not parsed, so an untouched field
            // leaves t.x1 exactly as it was. An unreadable date brings a message, and the other
            // fields are still taken.
            if (eingabe.trimmed() != datumzeitzutext(t.x1) &&
                !datumzeitlesen(datumstextanpassen(eingabe), t.x1))
                meldungfehler(QStringLiteral("Datum fehlerhaft"));
        } else {
            d.getdoub(xfeld, t.x1);
        }
        d.getdoub(yfeld, t.y1);
        d.getsing(gross, t.gross);
        if (t.gross > kMaxTextgroesse)
            t.gross = kMaxTextgroesse;
        // The bits are built up from zero, so nothing of the former settings remains. If neither
        // left nor centred is chosen, the alignment is right.
        t.mytbits1 = 0;
        settextausrichtung(t.mytbits1, d.getbool(links) ? 0 : d.getbool(mitte) ? 1 : 2);
        settextmitkasten(t.mytbits1, d.getbool56(kasten));
        settexthintergrundloeschen(t.mytbits1, d.getbool56(hintergrund));
        d.getsing(wink, t.wink);
        if (neu) {
            // Size, angle and the alignment, frame and background settings of a new text become
            // the defaults for the next one. The undo step follows once the object holds its final
            // values.
            aktgross = t.gross;
            aktwink = t.wink;
            aktlmytbis1 = t.mytbits1;
            CUndoliste.addneuesobjekt(false, CObjektliste.Indexof(o), CObjektliste, CRedoliste);
            aendereitems();
        }
        // Entry 1 leaves the order alone, 2 to 5 move the text, and later entries are layers:
        // entry 6 is passed on as 5.
        const qint32 reihe = d.getcombo(bewegen);
        if (reihe >= 2) {
            const qint32 i = CObjektliste.Indexof(o);
            if (reihe == 2)
                CObjektliste.swapnachhinten(i);
            else if (reihe == 3)
                CObjektliste.swapnachvorne(i);
            else if (reihe == 4)
                CObjektliste.swapzur(i);
            else if (reihe == 5)
                CObjektliste.swapvor(i);
            else
                CObjektliste.handleswapebene(reihe - 1, *o);
            break;
        }
        if (neu)
            break;
        if (knopf == loeschknopf) {
            loeschen = true;
            break;
        }
        // The chosen colour goes straight into t, and the next round shows it on the button.
        if (knopf == farbe)
            farbdialog(t.ro, t.gr, t.bl, QStringLiteral("Text"), 0);
        // Taking over the defaults is tested first and also replaces a colour just chosen. The
        // other box works the opposite way and stores this text's values, including the colour of
        // the current pen.
        if (d.getbool(getstandard)) {
            t.gross = aktgross;
            t.wink = aktwink;
            t.mytbits1 = aktlmytbis1;
            t.ro = stifte[size_t(stift)].r;
            t.gr = stifte[size_t(stift)].g;
            t.bl = stifte[size_t(stift)].b;
            t.chsetnr = standardschrift;
        } else if (d.getbool(alsstandard)) {
            stifte[size_t(stift)].r = t.ro;
            stifte[size_t(stift)].g = t.gr;
            stifte[size_t(stift)].b = t.bl;
            aktgross = t.gross;
            aktwink = t.wink;
            aktlmytbis1 = t.mytbits1;
            aktchsetnr = t.chsetnr;
        }
        if (knopf != farbe)
            break;
    }
    neuzeichnen();
    return true;
}
