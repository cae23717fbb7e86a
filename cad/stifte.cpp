// The editor's pens and their dialog, the pen buttons, the grid dialog, the
// tool window's settings (columns and layer names), select all, the
// character-set dialog, text sizes after a change of the drawing's
// coordinates, and the add interface through which a line, text or polygon
// with given values is appended.
#include "cad/editor.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/farbdialog.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/dialoghilfen.h"
#include "cad/ebenenhilfen.h"
#include "cad/werkzeugfenster.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogaktiv.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/statusbar.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/zeichensatz.h"
#include "platform/application.h"

#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

using namespace ebenenhilfe;

namespace
{

/// Scratch pen of the plot kernel used by the colour dialog.
constexpr qint32 kSchmierstift = 101;
/// Largest size of line symbols and dimension texts (tenths of a mm).
constexpr float kMaxSymbolgroesse = 100.0f;
/// First and last character-set slot the user may load into.
constexpr qint32 kErsterFreierSatz = 2, kLetzterSatz = 25;

/// The file pattern and name each character-set slot was loaded from last.
struct Satzdatei {
    QString muster, name; ///< pattern and name of the file dialog
};
std::array<Satzdatei, kZeichensatzAnzahl>& satzdateien()
{
    // The array lives until the program ends and is handed out by reference, so a file chosen once
    // is offered again the next time the slot is used. The defaults are filled in on the call and
    // not at program start, because they need programmverzeichnis.
    static std::array<Satzdatei, kZeichensatzAnzahl> d;
    for (Satzdatei& s : d)
        if (s.muster.isEmpty()) {
            s.muster = programmverzeichnis + QStringLiteral("*.STZ");
            s.name = QStringLiteral("STANDARD.STZ");
        }
    return d;
}

/// First free slot 2..25, 0 when none.
qint32 freiersatz()
{
    // Slot 1 is not considered. A slot without a character-set record does not count as free. With
    // 2 and 3 loaded the result is 4.
    for (qint32 n = kErsterFreierSatz; n <= kLetzterSatz; ++n)
        if (const t_char_vec* z = zeichensatz(n); z && !z->charsetgeladen)
            return n;
    return 0;
}

} // namespace

// Pens -----------------------------------------------------------------------------------

void tmincad::aenderestiftbreiten()
{
    // The dialog object is shared by the editor's dialogs, so a second dialog must not start while
    // one is open.
    if (dialogaktiv() || standarddialogaktiv)
        return;
    // Each round writes the rows straight into these five arrays. The copies are what an abort
    // goes back to.
    const auto altstifte = stifte;
    const auto altstrichel = aktartstrichel;
    const auto altbits = aktmybits1;
    const auto altrmag = aktrmag;
    const auto altlaenge = aktstrichellaenge;
    const qint32 altstift = aktstift;
    qint32 gewaehlt = aktstift;
    const QString striche = QStringLiteral("durchgezogen|gestrichelt|strichpunktiert|punktiert|");
    const QString arten = QStringLiteral(
        "normale Linie|Maßlinie 1 Stelle|Maßlinie 2 Stellen|Maßlinie 3 Stellen|Maßlinie 4 Stellen|"
        "Maßlinie 5 Stellen|Pfeil (Anfang)|Pfeil (Ende)|zwei Pfeile|Geländelinie|Böschungslinie|"
        "Schraffurlinie|\"Graslinie\"|Höhensymbol|GW-Symbol|");
    while (true) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Stifte ändern"));
        const int kopf = 0;
        d.add(0, kopf, QStringLiteral("Farbe"), 1);
        d.add(70, kopf, QStringLiteral("Nr."), 1);
        d.add(110, kopf, uebersetzedialogtext(QStringLiteral("Breite")) + QStringLiteral(" [mm]"), 1, 1);
        d.add(190, kopf, QStringLiteral("Strichelung"), 1);
        d.add(330, kopf, uebersetzedialogtext(QStringLiteral("Länge")) + QStringLiteral(" [mm]"), 1, 1);
        d.add(410, kopf, QStringLiteral("Art"), 1);
        d.add(580, kopf, uebersetzedialogtext(QStringLiteral("Größe")) + QStringLiteral(" [mm]"), 1, 1);
        d.add(660, kopf,
              uebersetzedialogtext(QStringLiteral("Maß-")) + QStringLiteral(" ") +
                  uebersetzedialogtext(QStringLiteral("Pfeil")),
              1, 1);
        d.add(740, kopf,
              uebersetzedialogtext(QStringLiteral("Maß-")) + QStringLiteral(" ") +
                  uebersetzedialogtext(QStringLiteral("Strich")),
              1, 1);
        struct Zeile {
            int farbe, breite, strich, laenge, art, groesse, pfeil, strichel;
        };
        // Pens count from 1 and element 0 stays unused. The control numbers are kept per row
        // because the values are read only after the dialog has closed.
        std::array<Zeile, kMincadStifte + 1> z{};
        int y = 36;
        for (int i = 1; i <= kMincadStifte; ++i) {
            const size_t s = size_t(i);
            Zeile& r = z[s];
            r.farbe = d.addfarbbutton(0, y, QStringLiteral("%1").arg(i, 2), 9, QStringLiteral("  "),
                                      stifte[s].r, stifte[s].g, stifte[s].b, 1);
            r.breite = d.add(110, y, realzutext(4, 2, stifte[s].penwidth), 3);
            // Stored dash kinds count from 0, combo entries from 1: the stored value 2 is shown as
            // entry 3, "strichpunktiert".
            r.strich = d.addcombo(190, y, striche, 130, 120, std::clamp(aktartstrichel[s], 0, 3) + 1);
            r.laenge = d.add(330, y, realzutext(4, 1, aktstrichellaenge[s]), 3);
            // The rules enable the size for every kind but the normal line
            // and the check boxes for the dimension lines; the engine applies
            // them when the kind changes, so the row starts by them too.
            const int art = std::clamp(getlinienart(aktmybits1[s]), 0, kMaxLinienart) + 1;
            r.art = d.addcombo(410, y, arten, 160, 300, art);
            // The size is stored in tenths of a mm and shown in mm, so 25 appears as 2.5.
            r.groesse = d.add(580, y, realzutext(4, 1, aktrmag[s] / 10.0), 3);
            d.setzeaktiv(r.groesse, art >= 2);
            d.swapaktivlistcombo(r.art, 2, kMaxLinienart + 1, r.groesse);
            r.pfeil = d.add(660, y, QString(), getmitmasspfeilen(aktmybits1[s]) == 5 ? 5 : 6, 1);
            // Entries 2 to 6 are the five dimension lines with one to five decimals; only they
            // have arrows and strokes to switch.
            d.setzeaktiv(r.pfeil, art >= 2 && art <= 6);
            r.strichel = d.add(740, y, QString(), getmitmassstrichen(aktmybits1[s]) == 5 ? 5 : 6, 1);
            d.setzeaktiv(r.strichel, art >= 2 && art <= 6);
            d.swapaktivlistcombo(r.art, 2, 6, r.pfeil);
            d.swapaktivlistcombo(r.art, 2, 6, r.strichel);
            y += 28;
        }
        // These stay 0 when the controls are left out. A result of 0 or less is treated as an
        // abort, so it cannot be mistaken for one of these buttons later.
        int liste = 0, laden = 0, speichern = 0;
        if (mincadversion >= 2) {
            d.addumrahmung(0, 20, 104, y - 12, QStringLiteral("Stifte"));
            y += 36;
            const QString stift = uebersetzedialogtext(QStringLiteral("Stift "));
            // The three entries are written out, so they have to be changed together with
            // kMincadStifte.
            liste = d.addcombo(0, y, stift + u'1' + u'|' + stift + u'2' + u'|' + stift + u'3' + u'|', 120,
                               120, std::clamp(gewaehlt, 1, kMincadStifte), 1);
            d.addumrahmung(0, y, 24, y + 8, QStringLiteral("Aktuellen Stift setzen"));
            laden = d.add(260, y, QStringLiteral("&Laden     "), 9);
            speichern = d.add(400, y, QStringLiteral("&Speichern "), 9);
            d.addumrahmung(250, y, 36, y + 8, QStringLiteral("Aktionen"));
            y += 56;
        }
        const int ok = d.add(0, y, QStringLiteral("&OK       "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch  "), 7);
        const int r = d.doit();
        // Also takes back what earlier rounds wrote into the pens, since loading, saving and the
        // colour buttons bring the dialog up again after the rows were taken over.
        if (r <= 0 || r == abbruch) {
            stifte = altstifte;
            aktartstrichel = altstrichel;
            aktmybits1 = altbits;
            aktrmag = altrmag;
            aktstrichellaenge = altlaenge;
            return;
        }
        // The rows into the pens.
        for (int i = 1; i <= kMincadStifte; ++i) {
            const size_t s = size_t(i);
            const Zeile& w = z[s];
            // The field is read into a local value first, so that a negative width is raised to 0
            // before it reaches the pen.
            float breite = stifte[s].penwidth;
            d.getsing(w.breite, breite);
            stifte[s].penwidth = std::max(breite, 0.0f);
            aktartstrichel[s] = std::clamp(d.getcombo(w.strich) - 1, 0, 3);
            float laenge = aktstrichellaenge[s];
            d.getsing(w.laenge, laenge);
            aktstrichellaenge[s] = laenge;
            // A dash length of 0 makes no sense for a dashed line, so the pen becomes a solid one.
            // The negated comparison also catches NaN, which laenge <= 0 would let through.
            if (!(laenge > 0)) {
                aktstrichellaenge[s] = 0;
                aktartstrichel[s] = 0;
            }
            // bits refers directly into aktmybits1. The old kind is removed before the new one is
            // set, so that the two do not mix; the other settings in the same word are meant to
            // stay.
            qint32& bits = aktmybits1[s];
            loeschelinienart(bits);
            setlinienart(bits, std::clamp(d.getcombo(w.art) - 1, 0, kMaxLinienart));
            float groesse = aktrmag[s] / 10.0f;
            d.getsing(w.groesse, groesse);
            // Back from mm to tenths, limited to 0 to 100: an input of 12 mm becomes 100, which is
            // 10 mm.
            const float rmag = std::clamp(groesse * 10.0f, 0.0f, kMaxSymbolgroesse);
            // The size is taken over only for kinds that draw with it, and the two switches only
            // for dimension lines. For the other kinds the field content is dropped and the stored
            // value remains.
            if (istmasslinie(bits)) {
                aktrmag[s] = rmag;
                setmitmasspfeilen(bits, d.getbool56(w.pfeil));
                setmitmassstrichen(bits, d.getbool56(w.strichel));
            } else if (istpfeillinie(bits) || istgelaendelinie(bits) || istboeschungslinie(bits) ||
                       istsymbollinie(bits)) {
                aktrmag[s] = rmag;
            }
        }
        // Kept outside the loop, so the choice survives when the dialog is rebuilt.
        if (liste)
            gewaehlt = std::clamp(d.getcombo(liste), 1, kMincadStifte);
        // Loading comes after the rows were taken over, so loaded pen values replace the typed
        // ones and are shown in the next round.
        if (r == laden) {
            standardwerteladen(false);
            continue;
        }
        // The rows are already in the pens at this point, so what is saved is what the user sees.
        // The dialog stays open afterwards.
        if (r == speichern) {
            standardwertesichern();
            continue;
        }
        bool farbknopf = false;
        // The colour buttons have no fixed number, so the result is compared with the button of
        // each row.
        for (int i = 1; i <= kMincadStifte; ++i) {
            if (r != z[size_t(i)].farbe)
                continue;
            farbknopf = true;
            rstifttype_ext& s = stifte[size_t(i)];
            // The colour dialog works on an entry of the plot kernel's pen table. Going through
            // the scratch entry leaves the editor's pen untouched until the user confirms.
            rstifttype_ext& schmier = stifttabelle[size_t(kSchmierstift)];
            schmier.r = s.r;
            schmier.g = s.g;
            schmier.b = s.b;
            if (farbdialogstift(kSchmierstift, QStringLiteral("Stifte"), 0)) {
                s.r = schmier.r;
                s.g = schmier.g;
                s.b = schmier.b;
            }
        }
        if (farbknopf)
            continue;
        if (r == ok) {
            // The pen is switched by the same kind of command as the tool buttons, and only when
            // the choice has changed: pen 2 gives command 135.
            if (mincadversion >= 2 && gewaehlt != altstift)
                werkzeugbefehl(133 + gewaehlt);
            return;
        }
    }
}

void tmincad::stiftwaehlen(qint32 n)
{
    // Without a selection this simply makes pen n the current one. With a selection it first
    // offers to change the colour and width of the selected objects.
    n = std::clamp(n, 1, kMincadStifte);
    // The width and the colour of the selection, from the last selected
    // object that has them, until both are found.
    qint32 gefunden = 0;
    float breite = 0;
    rcolor_ext farbe{};
    if (es_ist_was_selektiert) {
        // gefunden collects bits: 1 for a width, 2 for a colour, 3 ends the search. An object that
        // supplies only a width does not stop it, and a later object may replace that width. If
        // the first selected object gives width 0.3 and the second gives width 0.5 and a colour,
        // the dialog starts with 0.5 and that colour.
        for (qint32 i = 0; i < CObjektliste.count() && gefunden != 3; ++i) {
            const tobjekt_mincad& o = *CObjektliste.get(i);
            // Deleted objects remain in the list with their flag set until they are freed, so
            // loops over the list have to skip them.
            if (o.janein != 1 || o.geloescht)
                continue;
            qint32 was = 0;
            float b = 0;
            rcolor_ext f{};
            if (!o.getstift_farbe(was, b, f))
                continue;
            if (was & 1)
                breite = b;
            if (was & 2)
                farbe = f;
            gefunden |= was;
        }
    }
    // Nothing selected has a colour or a width, so there is nothing to ask about and the pen
    // changes at once.
    if (gefunden == 0) {
        aktstift = n;
        return;
    }
    // Only properties found in the selection start ticked, so OK does not impose a made-up default
    // on the objects.
    bool farbean = (gefunden & 2) != 0, breitean = (gefunden & 1) != 0;
    while (true) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Farbe und Linien für selektierte Objekte"));
        const int farbknopf = d.addfarbbutton(0, 0, QStringLiteral("Neue &Farbe"), 9, QStringLiteral("    "),
                                              farbe.r, farbe.g, farbe.b);
        const int farbkasten = d.add(300, 0, QStringLiteral("ä&ndern"), farbean ? 5 : 6);
        d.swapaktiv(farbkasten, farbknopf);
        // The control just before the colour button belongs to it, so it is switched along with
        // the button.
        d.swapaktiv(farbkasten, farbknopf - 1);
        d.add(0, 36, uebersetzedialogtext(QStringLiteral("Neue Breite [mm]")), 1, 1);
        const int breitefeld = d.add(160, 36, realzutext(5, 2, breite), 3);
        const int breitekasten = d.add(300, 36, QStringLiteral("ä&ndern"), breitean ? 5 : 6);
        d.swapaktiv(breitekasten, breitefeld);
        const int ok = d.add(0, 92, QStringLiteral("&OK        "), 8);
        const int abbruch = d.add(150, 92, QStringLiteral("&Abbruch   "), 7);
        const int r = d.doit();
        // After an abort the selection and the current pen stay as they were.
        if (r <= 0 || r == abbruch)
            return;
        // Read before the colour button is handled, so that ticks and width are still there when
        // the dialog comes back.
        farbean = d.getbool(farbkasten);
        breitean = d.getbool(breitekasten);
        d.getsing(breitefeld, breite);
        if (r == farbknopf) {
            farbdialog(farbe.r, farbe.g, farbe.b, QString(), 0);
            continue;
        }
        // A negative width is not accepted silently: the dialog appears again and shows 0.
        if (breite < 0) {
            breite = 0;
            continue;
        }
        if (r != ok)
            continue;
        // The same bits as in gefunden: only the width ticked gives 1, only the colour 2, both 3.
        const qint32 was = (breitean ? 1 : 0) | (farbean ? 2 : 0);
        for (qint32 i = 0; i < CObjektliste.count(); ++i) {
            tobjekt_mincad& o = *CObjektliste.get(i);
            if (o.janein == 1 && !o.geloescht && was != 0)
                o.aenderestift_farbe(was, breite, farbe);
        }
        // With both boxes empty no object has changed, so the drawing does not count as unsaved.
        // The selection is lifted and pen n becomes current all the same.
        if (was != 0) {
            objektesave = false;
            undonachkeinundo(*this);
        }
        auswahlaufheben();
        aktstift = n;
        neuzeichnen();
        return;
    }
}

// Grid -----------------------------------------------------------------------------------

bool tmincad::rastereinstellen()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Raster einstellen"));
    const int an = d.add(0, 0, QStringLiteral("Raster &verwenden"), mitraster == 5 ? 5 : 6);
    d.add(0, 36, QStringLiteral("x ") + koordtextx, 1, 1);
    const int x = d.addlang(120, 36, realzutext(8, 3, xraster), 3, 8, 20);
    d.add(0, 64, QStringLiteral("y ") + koordtexty, 1, 1);
    const int y = d.addlang(120, 64, realzutext(8, 3, yraster), 3, 8, 20);
    d.swapaktiv(an, x);
    d.swapaktiv(an, y);
    const int ok = d.add(0, 112, QStringLiteral("&OK         "), 8);
    d.add(150, 112, QStringLiteral("&Abbruch    "), 7);
    // Any way out other than OK leaves the grid unchanged.
    if (d.doit() != ok)
        return false;
    mitraster = d.getbool56(an);
    // The inputs go into local values first, so that an unusable spacing never reaches the grid.
    // 0, -1, NaN and infinity all become 0.1.
    double nx = xraster, ny = yraster;
    d.getdoub(x, nx);
    d.getdoub(y, ny);
    // A spacing must be positive: the grid divides by it.
    xraster = nx > 0 && std::isfinite(nx) ? nx : 0.1;
    yraster = ny > 0 && std::isfinite(ny) ? ny : 0.1;
    return true;
}

// Tool-window settings ------------------------------------------------------------------

void tmincad::setikonleiste()
{
    if (dialogaktiv() || standarddialogaktiv) {
        platform::beep();
        return;
    }
    // Names and column count are changed while the dialog loop runs; an abort goes back to these
    // copies.
    const auto altnamen = ebenennamen;
    const qint32 altspalten = spalten;
    // A new column count rebuilds the buttons; the tool, the pen and the
    // switches stay as they were.
    // The dialog may have been opened by a click into the tool window, so
    // the window is rebuilt once that click has been handled.
    auto neuaufbauen = [this](qint32 vorher, int sc) {
        // Compares with the count from before the dialog, so an unchanged number does not rebuild
        // the window.
        if (spalten == vorher || !fenster)
            return;
        // The timer runs after this method has returned, so its function holds the editor pointer
        // and sc by value and refers to nothing on the stack.
        tmincad* e = this;
        QTimer::singleShot(0, [e, sc] {
            // By the time the timer fires the editor may be gone. The pointer is therefore
            // compared with the two known editors first and used only if it matches one of them.
            if ((e == mincad || e == kopfcad) && e->werkzeugfenster())
                e->knoepfeneuaufbauen(sc);
        });
    };
    // This variant has no layer names to edit and asks for the column count alone.
    if (arbeitefuerVRDmincad && mincadversion < 3) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Symbole"));
        d.add(0, 0, QStringLiteral("Anzahl Spalten = "), 1);
        const int feld = d.add(160, 0, intzutext(spalten, 2), 2);
        const int ok = d.add(0, 56, QStringLiteral("&OK      "), 8);
        d.add(150, 56, QStringLiteral("&Abbruch  "), 7);
        if (d.doit() != ok)
            return;
        int s = spalten;
        d.getint(feld, s);
        // At least one column, at most kMincadMaxSpalten; an input of 0 becomes 1.
        spalten = std::clamp(s, 1, kMincadMaxSpalten);
        neuaufbauen(altspalten, 1);
        return;
    }
    while (true) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Einstellungen"));
        int y = 0;
        // Indexed by layer number from 1, like ebenennamen, so element 0 stays unused.
        std::array<int, kMincadEbenen + 1> namen{};
        int laden = 0, speichern = 0;
        if (mincadversion >= 3) {
            d.add(0, y, QStringLiteral("Nr"), 1);
            d.add(40, y, QStringLiteral("Bezeichnung"), 1);
            d.add(300, y, QStringLiteral("Nr"), 1);
            d.add(340, y, QStringLiteral("Bezeichnung"), 1);
            const int oben = y;
            y += 28;
            for (qint32 e = 1; e <= kMincadEbenen; ++e) {
                // The first half of the layers stands on the left and the second half on the
                // right, with the same rows. With 20 layers, layer 11 starts the right column at x
                // = 300 in the same row as layer 1.
                const int spalte = e <= kMincadEbenen / 2 ? 0 : 300;
                const int zeile = y + ((e - 1) % (kMincadEbenen / 2)) * 28;
                d.add(spalte, zeile, QString::number(e), 1, 1);
                namen[size_t(e)] = d.addlang(spalte + 40, zeile, ebenennamen[size_t(e)], 4, 22, 22, 1);
            }
            y += (kMincadEbenen / 2) * 28;
            laden = d.add(0, y, QStringLiteral("Bezeichnungen laden    "), 9);
            speichern = d.add(300, y, QStringLiteral("Bezeichnungen speichern"), 9);
            d.addumrahmung(0, oben, 76, y + 8, QStringLiteral("Ebenenbezeichnungen"));
            y += 56;
        }
        const int obenspalten = y;
        d.add(0, y, QStringLiteral("Anzahl Spalten = "), 1);
        const int feld = d.add(160, y, intzutext(spalten, 2), 2);
        d.addumrahmung(0, obenspalten, 76, y + 8, QStringLiteral("Einstellungen: Symbole"));
        y += 56;
        const int ok = d.add(0, y, QStringLiteral("&OK      "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch  "), 7);
        int r = d.doit();
        // Restores both settings, including changes that were taken over in earlier rounds of the
        // loop.
        if (r <= 0 || r == abbruch) {
            ebenennamen = altnamen;
            spalten = altspalten;
            return;
        }
        QString leer;
        int anzleer = 0;
        if (mincadversion >= 3) {
            for (qint32 e = 1; e <= kMincadEbenen; ++e) {
                // The names are written back at once, even if some are empty, so the next round
                // shows what the user has typed.
                ebenennamen[size_t(e)] = ebenennamebereinigen(d.gettxt(namen[size_t(e)]));
                // Collects the numbers of the empty names for the message: layers 3 and 7 give "3;
                // 7" and a count of 2, which also selects the plural.
                if (ebenennamen[size_t(e)].trimmed().isEmpty()) {
                    leer += (anzleer++ > 0 ? QStringLiteral("; ") : QString()) + QString::number(e);
                }
            }
        }
        int s = spalten;
        d.getint(feld, s);
        spalten = std::clamp(s, 1, kMincadMaxSpalten);
        // Loading is handled before the check for empty names, so that empty fields do not stop
        // the user from filling them from a file.
        if (r == laden) {
            ebenenbezeichnungload();
            continue;
        }
        // Empty names block both saving and OK. Setting r to 0 makes neither comparison below
        // match, so the dialog opens again.
        if (anzleer > 0) {
            meldungsboxmitton(
                QStringLiteral("Fehler"),
                uebersetzedialogtext(QStringLiteral("Bezeichnung ist leer!")) + u'\r' +
                    uebersetzedialogtext(anzleer > 1 ? QStringLiteral("Ebenen") : QStringLiteral("Ebene")) +
                    QStringLiteral(": ") + leer + u'|',
                QStringLiteral("OK      |"), 0, 1);
            r = 0;
        }
        // Saving keeps the dialog open and leaves the buttons alone. A new column count is still
        // noticed at the later OK, because altspalten holds the value from before the dialog.
        if (r == speichern)
            ebenenbezeichnungsave();
        else
            neuaufbauen(altspalten, 0);
        if (r == ok)
            break;
    }
    // Layer names can be edited only from version 3 on, so only then does their display need
    // refreshing.
    if (mincadversion >= 3)
        ebenentextzeigen();
}

void tmincad::knoepfeneuaufbauen(int sc)
{
    // Destroying and creating the window may reset the tool and both button numbers, so they are
    // remembered first and put back before zustandzeigen() shows them. sc is passed on to the new
    // window.
    const MCtartcad werkzeug = artcad;
    const qint32 knopf = werkzeugknopf, stift = stiftknopf;
    destroyfenster();
    createikons(sc);
    artcad = werkzeug;
    werkzeugknopf = knopf;
    stiftknopf = stift;
    fbinaktiv = fenster != nullptr;
    // The window may be missing after the rebuild; the tool, the pen and the menu state are
    // restored in that case too.
    if (fenster)
        fenster->zustandzeigen();
    aendereitems();
}

// Select all ----------------------------------------------------------------------------

void tmincad::allesmarkieren()
{
    // The old selection state is cleared first. After that each object gets 1 or 0, so a mark left
    // on an object that cannot be chosen on the current selection layer disappears as well.
    selektionszustandzuruecksetzen(*this);
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        o.janein = waehlbar(*this, o, aktu_auswahlebene) ? 1 : 0;
    }
    auswahlwerkzeugwaehlen(*this);
    neuzeichnen();
}

// Character sets ------------------------------------------------------------------------

void tmincad::zeichensaetzeladen()
{
    // Decides what the dialog is for: with the move tool and at least one selected text it changes
    // the set of those texts, otherwise it chooses the current set and also offers loading and
    // deleting.
    bool texteselektiert = false;
    if (artcad == MCtartcad::MCbewegen_ && es_ist_was_selektiert)
        for (qint32 i = 0; i < CObjektliste.count() && !texteselektiert; ++i) {
            const tobjekt_mincad& o = *CObjektliste.get(i);
            texteselektiert = o.janein == 1 && !o.geloescht && o.art == tcollecart::cl_text_;
        }
    bool neumalen = false;
    while (true) {
        // The list: set 1, then every loaded slot 2..25.
        std::vector<qint32> saetze{1};
        // saetze translates combo entries into slots, since slots that are not loaded are left
        // out. With the slots 1, 2 and 5 in the list, entry 3 stands for slot 5. Set 1 gets an
        // entry even without a name, so that positions and slots stay in step.
        const t_char_vec* eins = zeichensatz(1);
        QString liste = (eins ? filePart(eins->charname) : QString()) + u'|';
        for (qint32 n = kErsterFreierSatz; n <= kLetzterSatz; ++n) {
            const t_char_vec* z = zeichensatz(n);
            if (!z || !z->charsetgeladen)
                continue;
            // The text and the slot number have to be added together; otherwise a later choice
            // would pick the wrong set.
            liste += filePart(z->charname) + objektdialog::stilmarke(n) + u'|';
            saetze.push_back(n);
        }
        // Stays at set 1 if the current set is not among the loaded ones.
        int vorwahl = 1;
        for (size_t k = 0; k < saetze.size(); ++k)
            if (saetze[k] == aktchsetnr)
                vorwahl = int(k) + 1;
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Zeichensätze"));
        d.add(0, 0,
              uebersetzedialogtext(texteselektiert ? QStringLiteral("Neuer Zeichensatz für sel. Objekte")
                                                   : QStringLiteral("Aktueller Zeichensatz")) +
                  u':',
              1, 1);
        const int auswahl = d.addcombo(0, 28, liste, 250, 300, vorwahl, 1);
        int y = 84;
        const int ok = d.add(0, y, QStringLiteral("&OK           "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch      "), 7);
        // -1 stands for a button that is not shown. doit results of 0 or less leave the loop
        // earlier, so it cannot match.
        int neu = -1, loeschen = -1;
        if (!texteselektiert) {
            y += 28;
            neu = d.add(0, y, QStringLiteral("&neu laden    "), 9);
            d.setzeaktiv(neu, freiersatz() != 0);
            loeschen = d.add(150, y, QStringLiteral("&loschen      "), 9);
            // Sets 1 and 2 are not to be deleted. Left-out slots only push the numbers up, so
            // entry 3 and later entries stand for slot 3 or higher.
            d.setzeaktiv(loeschen, vorwahl >= 3);
            d.swapaktivlistcombo(auswahl, 3, kZeichensatzAnzahl, loeschen);
        }
        const int r = d.doit();
        if (r <= 0 || r == abbruch)
            break;
        const int eintrag = std::clamp(d.getcombo(auswahl), 1, int(saetze.size()));
        const qint32 slot = saetze[size_t(eintrag - 1)];
        // Needs the first answer of the question and checks the slot itself again, independently
        // of whether the button was active.
        if (r == loeschen) {
            if (meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Zeichensatz löschen ?|"),
                            QStringLiteral("ja      |nein    |"), 0, 1) == 1 &&
                slot > kErsterFreierSatz) {
                // Texts that use the set keep its number.
                gibzeichensatzfrei(slot);
                // After the release the slot's name and font description are cleared too, so that
                // nothing of the old set shows up when the slot is filled again. The current set
                // falls back to 1, because the deleted one may have been the current one.
                if (t_char_vec* z = zeichensatz(slot))
                    z->charname.clear();
                schriftarten[size_t(slot)].reset();
                aktchsetnr = 1;
                neumalen = true;
            }
            continue;
        }
        if (r == neu) {
            // The slot is determined before the question; with 0 both branches below do nothing
            // and the dialog returns.
            const qint32 frei = freiersatz();
            const int art =
                meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Welche Art Zeichensatz laden ?|"),
                            QStringLiteral("Windows |Vektor  |Abbruch |"), 0, 1);
            if (frei != 0 && art == 1) {
                // The font dialog leaves its choice in schriftarten under the slot number, and the
                // face name is taken from there. The loaded flag then makes the slot appear in the
                // list and keeps freiersatz() from giving it out again.
                if (schriftdialog(frei)) {
                    setzezeichensatzschrift(frei, schriftarten[size_t(frei)]->faceName);
                    if (t_char_vec* z = zeichensatz(frei))
                        z->charsetgeladen = true;
                    neumalen = true;
                }
            } else if (frei != 0 && art == 2) {
                Satzdatei& s = satzdateien()[size_t(frei)];
                // Works on copies, so that an aborted dialog or a file that cannot be loaded does
                // not replace the remembered name. The file is loaded only after one was chosen.
                QString muster = s.muster, name = s.name;
                if (dateioeffnendialog(muster, name) && ladezeichensatz(true, frei, name)) {
                    s.muster = muster;
                    s.name = name;
                    neumalen = true;
                }
            }
            continue;
        }
        if (r != ok)
            continue;
        // When texts are changed, set 1 becomes the current one; without selected texts the chosen
        // slot replaces it a few lines below.
        aktchsetnr = 1;
        if (texteselektiert) {
            for (qint32 i = 0; i < CObjektliste.count(); ++i) {
                tobjekt_mincad& o = *CObjektliste.get(i);
                // Texts that already use the set are passed over, so choosing the same set again
                // neither marks the drawing as unsaved nor repaints it.
                if (o.janein == 1 && !o.geloescht && o.art == tcollecart::cl_text_ &&
                    o.texte->chsetnr != slot) {
                    o.texte->chsetnr = quint8(slot);
                    objektesave = false;
                    neumalen = true;
                }
            }
        } else {
            aktchsetnr = slot;
        }
        break;
    }
    // Stands after the loop so that it also runs after an abort: sets loaded or deleted in earlier
    // rounds have already changed how texts look.
    if (neumalen)
        neuzeichnen();
}

// Text sizes after a change of coordinates ---------------------------------------------

void tmincad::getschriftgroessenanpassen(double xm2_xm1, double ym2_ym1)
{
    // Remembers the extents from before the change. It has to run before
    // schriftgroessenanpassen(), which receives the new extents and forms the ratio.
    dxschriftgroesse = xm2_xm1;
    dyschriftgroesse = ym2_ym1;
}

void tmincad::schriftgroessenanpassen(double xm2_xm1, double ym2_ym1, bool binindomausrad)
{
    if (xm2_xm1 == 0 || ym2_ym1 == 0)
        return;
    // Old extent divided by new: if the picture showed 100 units and now shows 50, the factor is 2
    // and texts grow with the rest of the drawing.
    const double fx = dxschriftgroesse / xm2_xm1, fy = dyschriftgroesse / ym2_ym1;
    // Leaves without a question when both stored extents are 0 or when both factors differ from 1
    // by less than 0.0001, so rounding noise does not bring up the dialog.
    if ((fx == 0 && fy == 0) || (std::abs(fx - 1) < 1e-4 && std::abs(fy - 1) < 1e-4))
        return;
    if (CObjektliste.gettextcount() == 0)
        return;
    // Turning the wheel must not open a dialog. The first turn with the question still enabled
    // switches the question off (6) and adjusting on (5); war_in_domausrad keeps later turns from
    // doing it again.
    if (binindomausrad) {
        if (!war_in_domausrad && neuebildkoordinatenabfragen == 5) {
            neuebildkoordinatenabfragen = 6;
            MiniCADSchriftgroessenanpassen = 5;
        }
        war_in_domausrad = true;
    } else if (neuebildkoordinatenabfragen == 5) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Neue Bild-Koordinaten"));
        const int anpassen = d.add(0, 0, QStringLiteral("Mini-CAD-Schriftgrößen anpassen"),
                                   MiniCADSchriftgroessenanpassen == 5 ? 5 : 6);
        const int fragen = d.add(0, 28, QStringLiteral("Weiterhin abfragen"), 5);
        const int ok = d.add(0, 84, QStringLiteral("&OK         "), 8);
        d.add(150, 84, QStringLiteral("&Abbruch    "), 7);
        // An abort leaves both the settings and the text sizes alone.
        if (d.doit() != ok)
            return;
        MiniCADSchriftgroessenanpassen = d.getbool56(anpassen);
        neuebildkoordinatenabfragen = d.getbool56(fragen);
    }
    // Wheel changes scale the texts whatever the setting says; for other changes the stored or
    // just given answer decides.
    if (MiniCADSchriftgroessenanpassen != 5 && !binindomausrad)
        return;
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        if (o.art != tcollecart::cl_text_ || o.geloescht)
            continue;
        // A text has one size but the axes may have two factors, so the stretch along the writing
        // direction is used. With fx = 2 and fy = 1, a text at 0 degrees doubles, one at 90
        // degrees keeps its size and one at 45 degrees grows by about 1.58.
        const double w = o.texte->wink * std::numbers::pi / 180.0;
        const double f = std::hypot(std::cos(w) * fx, std::sin(w) * fy);
        o.texte->gross = float(o.texte->gross * f);
    }
}

void tmincad::minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax, double abshoehe) const
{
    // Each object gets the same four values by reference, so the result builds up from object to
    // object. Without objects the values stay as the caller set them, so they need sensible start
    // values.
    for (qint32 i = 0; i < CObjektliste.count(); ++i)
        if (!CObjektliste.get(i)->geloescht)
            CObjektliste.get(i)->minmaxbestimmen(xmin, xmax, ymin, ymax, abshoehe);
}

// The add interface ---------------------------------------------------------------------

void tmincad::meldungspeicherplatzmangel()
{
    meldungsboxmitton(QStringLiteral("Speicherplatzmangel"), QStringLiteral("Keine weiteren Objekte !|"),
                      QStringLiteral("OK      |"), 0, 1);
}

bool tmincad::zeichnungvoll()
{
    // The count includes deleted objects that have not been freed yet. The message is shown here,
    // so callers only have to stop.
    if (CObjektliste.count() < kMincadMaxObjekte)
        return false;
    meldungspeicherplatzmangel();
    return true;
}

namespace
{

/// Appends through `anhaengen`; a full drawing or a failed allocation shows
/// the message and leaves the drawing as it was.
template <typename F> bool anhaengen(tmincad& e, F&& anhaengen)
{
    // The limit is tested before anything is created, and zeichnungvoll() has already told the
    // user when it returns true.
    if (e.zeichnungvoll())
        return false;
    // Only a failed allocation is turned into the message and false; other exceptions pass through
    // to the caller.
    try {
        anhaengen();
    } catch (const std::bad_alloc&) {
        e.meldungspeicherplatzmangel();
        return false;
    }
    return true;
}

} // namespace

bool tmincad::addLinie(double nx1, double nx2, double ny1, double ny2, float npenw, quint8 nro, quint8 ngr,
                       quint8 nbl, float nstrichellaenge, qint32 nartstrichel, qint32 nmybits1, float nrmag,
                       qint32 ntuep)
{
    // l refers to the editor's own line, so the values stay there as its current line after the
    // call. Mind the parameter order: both x values come first, then both y values.
    tlinie_mincad& l = linie_mincad;
    l.x1 = nx1;
    l.x2 = nx2;
    l.y1 = ny1;
    l.y2 = ny2;
    l.penw = npenw;
    l.myrgb = {nro, ngr, nbl};
    l.strichellaenge = nstrichellaenge;
    l.artstrichel = nartstrichel;
    l.mybits1 = nmybits1;
    l.rmag = nrmag;
    l.tuep = ntuep;
    return addLinie(l);
}

bool tmincad::addLinie(const tlinie_mincad& l)
{
    // The layer is set before the append, so that it is already the current one when the list
    // creates the object.
    zeichenebene = aktu_zeichenebene;
    return anhaengen(*this, [&] { CObjektliste.addline(l); });
}

bool tmincad::addText(double nx1, double ny1, float ngross, quint8 nli_mi_re, quint8 nro, quint8 ngr,
                      quint8 nbl, float nwink, const QString& ns)
{
    // Like the line, this overwrites the editor's current text values. The alignment replaces the
    // whole of mytbits1, so other switches in that word are gone afterwards.
    ttexte_mincad& t = texte_mincad;
    t.x1 = nx1;
    t.y1 = ny1;
    t.gross = ngross;
    t.mytbits1 = nli_mi_re;
    t.wink = nwink;
    t.s_s_t = ns;
    t.ro = nro;
    t.gr = ngr;
    t.bl = nbl;
    return addText(t);
}

bool tmincad::addText(const ttexte_mincad& t)
{
    zeichenebene = aktu_zeichenebene;
    return anhaengen(*this, [&] { CObjektliste.addtext(t); });
}

bool tmincad::addPolygon(const tpolygon_mincad& a)
{
    zeichenebene = aktu_zeichenebene;
    return anhaengen(*this, [&] { CObjektliste.addpolygon(a); });
}

bool tmincad::addFischerboot(double x, double y, double fak)
{
    // The boat is six units wide at the top of the hull, so fak is its full width. With fak = 12
    // and x = y = 0, u is 2 and the hull runs from -4 to 4 at the bottom and from -6 to 6 at
    // height 2.
    const double u = fak / 6;
    using Punkte = std::vector<std::pair<double, double>>;
    auto flaeche = [&](const Punkte& punkte, rcolor_ext farbe, qint32 schraffur, qint32 neigung,
                       double abstand) {
        // The defaults go in first and the values of the part on top of them. A hatching of 0
        // leaves the area with its fill alone.
        tpolygon_mincad p;
        initpolygon(p);
        p.fuellen = 5;
        p.fuellfarbe = farbe;
        p.schraffieren = quint8(schraffur);
        p.schraffstrichelung.neig = neigung;
        p.schraffstrichelung.abstd = abstand;
        for (const auto& [px, py] : punkte)
            p.pyg.add(px, py);
        return addPolygon(p);
    };
    // Takes both x values and then both y values, like addLinie, and returns the corners in order
    // round the box.
    auto kasten = [](double x1, double x2, double y1, double y2) {
        return Punkte{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    };
    // Hull, white band, mast, sail.
    bool gut = flaeche(Punkte{{x - 2 * u, y}, {x + 2 * u, y}, {x + 3 * u, y + u}, {x - 3 * u, y + u}},
                       {216, 216, 216}, 0, 0, 0);
    // Each part is tried only while the ones before it succeeded, so a full drawing brings up its
    // message once. The order is also the paint order: later parts cover earlier ones.
    gut = gut && flaeche(kasten(x - 3 * u, x + 3 * u, y + u, y + 1.25 * u), {255, 255, 255}, 1, 90, 2);
    gut = gut && flaeche(kasten(x - 1.1 * u, x - u, y + u, y + 5 * u), {0, 0, 0}, 0, 0, 0);
    gut = gut && flaeche(Punkte{{x - 0.95 * u, y + 1.5 * u},
                                {x + 2 * u, y + 1.5 * u},
                                {x - 0.95 * u, y + 5 * u},
                                {x - 0.85 * u, y + 3 * u}},
                         {255, 242, 242}, 1, 0, 1);
    // A line from the upper left corner of the hull to the top of the mast; the next two parts are
    // a short pole on the right and its flag.
    gut = gut && addLinie(x - 3 * u, x - u, y + u, y + 5 * u, 0.2f, 0, 0, 0, 0, 0, 0, 0, tuep_linie);
    gut = gut && addLinie(x + 2.8 * u, x + 2.8 * u, y + u, y + 2 * u, 0.2f, 0, 0, 0, 0, 0, 0, 0, tuep_linie);
    gut = gut && flaeche(kasten(x + 2.8 * u, x + 3.8 * u, y + 1.5 * u, y + 2 * u), {192, 255, 192}, 0, 0, 0);
    if (!gut)
        return false;
    static const char* const namen[] = {"Möwe", "Anna", "Welle", "Hoffnung"};
    qint32 bits = 0;
    settextmitkasten(bits, 5);
    settexthintergrundloeschen(bits, 5);
    // bounded(4) gives 0 to 3 and has to be changed together with the number of names.
    const QString name = QString::fromUtf8(namen[QRandomGenerator::global()->bounded(4)]);
    if (!addText(x - 2.3 * u, y + 0.6 * u, float(1.2 * u), 0, 0, 0, 0, 0, name))
        return false;
    // The switches for the box and the cleared background go directly into the text just appended,
    // which is the last object of the list. The editor's own text values are set back to 0, so the
    // user's next text does not get a box.
    texte_mincad.mytbits1 = 0;
    CObjektliste.last()->texte->mytbits1 = bits;
    return true;
}
