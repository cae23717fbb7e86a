/*
 * Runs the interactive editor for borehole profiles and wells. A selection dialog yields a slot
 * number; the editor menu for that slot then loops, storing its own switches on each button press
 * and passing other work to input forms or callbacks, until the user finishes, deletes or leaves.
 * The number of profiles is kept in a local variable while editing and written back to
 * anzbohrprofile on every way out. Undo snapshots are requested before the changes they are to
 * cover, so their place in the sequence matters. The menu and the reinterpretation question share
 * one form object, which is why the menu's values are read before anything else is opened.
 */
#include "profiles/profileditor.h"

#include "base/dienst.h"
#include "base/translate.h"

#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungsbox.h"
#include "profiles/objektroutinen.h"
#include "profiles/profileingaben.h"
#include "profiles/schichteneingabe.h"
#include "profiles/schichttexte.h"
#include "sep/sepkopfdialoge.h"

#include <algorithm>
#include <vector>

// Callbacks through which the editor reaches other dialogs and document functions. The ones whose
// result is used here (gesichert, textelinkseinstellungen, dokumentpfad) are tested for being set
// before they are called.
Profileditordienste profileditordienste;

namespace
{

/// Longest name of a profile.
constexpr int kNameMax = 25;
/// Longest text below a profile.
constexpr int kTextUnterMax = 110;
/// Layers reserved for a SEP file.
constexpr int kSepSchichten = 250;

/// A new slot at `anzahl` + 1 (allocated when empty, else set to the
/// presets); false when the table is full (with `voll` as message) or memory runs out.
bool neuerslot(int& anzahl, const QString& voll)
{
    // The table ends at slot 100: with 99 profiles slot 100 is still handed out, with 100 the
    // request is refused and the count stays at 100.
    if (anzahl + 1 > kProfileMax) {
        anzahl = kProfileMax;
        fehlermitok(voll);
        return false;
    }
    if (!bohrprofile[anzahl + 1]) {
        if (!erzeugerks(anzahl + 1))
            return false;
    } else {
        // A slot used before in this session starts as a new one would,
        // with the presets as they are now.
        setzerksgrundwerte(*bohrprofile[anzahl + 1]);
    }
    // Counted only after the slot has a usable record, so a failed allocation leaves both counts
    // as they were. The global count follows at once, because other code reads the table through
    // it.
    ++anzahl;
    anzbohrprofile = anzahl;
    return true;
}

/// The selection dialog: the number of the profile to edit, 0 for a new
/// one, -1 to leave. Toggles `brunnen` and shows the copy-to-all form itself.
int auswahl(int& brunnen, int anzahl, bool& fueralleaufgerufen)
{
    // Each pass rebuilds the dialog from scratch, so a switch between profiles and wells shows up
    // in the captions and in the list.
    for (;;) {
        tdialog& s = *dialog;
        tdialoginit(s);
        const bool b = brunnen == 1;
        tdialogadd(s, 0, 0, b ? QStringLiteral("&Brunnen   ") : QStringLiteral("&Bohrprofil"), 9);
        tdialogadd(s, 110, 0, QStringLiteral("zur &Menüleiste"), 8);
        // Wells get an empty element here instead of none. The element numbers are fixed in the
        // evaluation below, so the new-entry button must stay number 4 and the profile buttons
        // must start at 5 for both kinds.
        tdialogadd(s, 250, 0, b ? QString() : QStringLiteral("&für alle"), b ? 999 : 9);
        tdialogadd(s, 360, 0, b ? QStringLiteral("&neuer  ") : QStringLiteral("&neues  "), 9);
        // Maps profile buttons to slot numbers. The two differ as soon as profiles and wells are
        // mixed in the table, because only slots of the kind shown get a button.
        std::vector<int> knoepfe;
        for (int i = 1; i <= anzahl; ++i) {
            if (!bohrprofile[i] || bohrprofile[i]->bohrung_brunnen != brunnen)
                continue;
            // Three buttons per row: the fifth one has k = 4 and lands in column 1, row 1, at x =
            // 4 % 3 * 150 + 20 = 170 and y = 4 / 3 * 28 + 35 = 63.
            const int k = int(knoepfe.size());
            tdialogadd(s, (k % 3) * 150 + 20, (k / 3) * 28 + 35, bohrprofile[i]->bez.leftJustified(15, u' ', true), 9,
                       1);
            knoepfe.push_back(i);
        }
        tdialoganordnen(s);
        tdialogtitel(s, b ? QStringLiteral("Brunnen") : QStringLiteral("Bohrprofil"));
        int knopf = 0;
        tdialogdoit(s, knopf);
        if (s.keincancelbutton || knopf == 2 || knopf < 1)
            return -1;
        if (knopf == 1) {
            // brunnen is the caller's variable, so a new entry requested afterwards gets the kind
            // shown last.
            brunnen = b ? 0 : 1;
        } else if (knopf == 3) {
            if (!b) {
                // The flag tells the caller to redraw even if the user then leaves without
                // choosing a profile.
                dienst(profileditordienste.fuerallebodenprofile);
                fueralleaufgerufen = true;
            }
        } else if (knopf == 4) {
            return 0;
        } else if (knopf - 4 <= int(knoepfe.size())) {
            // The first four elements are the fixed buttons: knopf 6 is the second profile button
            // and reads knoepfe[1].
            return knoepfe[size_t(knopf - 5)];
        } else {
            return -1;
        }
    }
}

/// "a&lle interpret.": true when at least one profile was interpreted.
bool alleinterpretieren(int nr, int anzahl)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Alle interpretieren"));
    d.add(0, 0, QStringLiteral("Wirklich alle Schichten neu interpretieren ?"), 1);
    const int alle = d.add(0, 28, QStringLiteral("Alle Bodenprofile neu interpretieren"), 6);
    const int ok = d.add(0, 64, QStringLiteral("&OK      "), 8);
    d.add(150, 64, QStringLiteral("&Abbruch "), 7);
    const int knopf = d.doit();
    if (knopf != ok)
        return false;
    // Without the tick only profile nr is reinterpreted; with it, every allocated slot up to
    // anzahl, wells included.
    const bool allebox = d.getbool(alle);
    bool etwas = false;
    for (int i = 1; i <= anzahl; ++i) {
        if (!bohrprofile[i] || !(allebox || i == nr))
            continue;
        rks& p = *bohrprofile[i];
        // Set before the test for SEP data: a profile without such data still loses its
        // consistency intervals below and therefore counts as changed.
        etwas = true;
        // All 100 intervals are zeroed, not just those in use, so intervals entered by hand are
        // lost as well.
        for (int k = 1; k <= kKonsistenzenMax; ++k) {
            p.kon[k].von = p.kon[k].bis = 0;
            p.kon[k].konart = 0;
        }
        if (!p.sepdat)
            continue;
        // lage() may only be used for reserved records, hence the limit maxschct. Layers not
        // marked as having a SEP short text are not interpreted.
        for (int l = 1; l <= std::min(p.schct, p.maxschct); ++l)
            if (p.sepdat->mitsepkurz(l))
                interpretiereschicht(p, l, p.sepdat->getsep(l));
    }
    return etwas;
}

/// "&laden" of the SEP file: the profile is reset only once a file was
/// chosen, checked and read. False when the editor must end.
bool sepladen(rks& p)
{
    // Returning true means that the editor goes on, also when nothing was loaded; only a failed
    // reservation ends it.
    if (!p.sepdat)
        return true;
    // The question appears only if the callback exists and reports unsaved data. Answer 2 is
    // "Abbruch" and leaves the profile untouched.
    if (profileditordienste.gesichert && !profileditordienste.gesichert() &&
        meldungsbox(QStringLiteral("Bestätigen"),
                    QStringLiteral("Aktuelle Daten noch nicht gesichert !|Dennoch laden ?|"),
                    QStringLiteral("  ja    | Abbruch |"), 0, 1) == 2)
        return true;
    // The import works on a copy, so a cancelled or failed import cannot leave half-read lines in
    // the profile.
    tsepdat gelesen = *p.sepdat;
    if (!sepimportieren(gelesen))
        return true;
    setzerksgrundwerte(p);
    // Reserving sets the new layers and their SEP lines to their defaults:
    // the lines read come after it.
    if (!reserviereschichten(p, kSepSchichten)) {
        // Without the reserved records no layer may count as in use. The old content is already
        // gone at this point, so the editor is left.
        p.schct = 0;
        fehlermitok(QStringLiteral("Zu viele Schichten !!|"));
        return false;
    }
    *p.sepdat = gelesen;
    p.bez = ohneendleer(gelesen.getnamederbohrung()).left(kNameMax);
    p.hoehetext = gelesen.gethoehezuNN();
    float h = 0;
    // The text is kept as read even if it is not a number. An unreadable height counts as 0, an
    // unreadable groundwater level as -1, the value for "no level".
    p.myhoehe = liesrealzahl(p.hoehetext, h) ? h : 0.0f;
    p.gwpnb_str = gelesen.getgwflur();
    float gw = -1;
    p.gwpnb = liesrealzahl(p.gwpnb_str, gw) ? gw : -1.0f;
    p.hoeheversatz = 0;
    // The limit equals the number of layers reserved above, so every layer interpreted below has a
    // record.
    p.schct = std::clamp(gelesen.getanzahl(), 0, kSchichtenMax);
    for (int l = 1; l <= p.schct; ++l)
        interpretiereschicht(p, l, p.sepdat->getsep(l));
    dienst(profileditordienste.ungesichert);
    return true;
}

} // namespace

// Copies the layout of both side-text columns (distance, alignment, frame, underline, value
// written, colours) from v to the other profiles and wells alike. The entries and their counts
// stay with each profile. v may itself be in the table; it is recognised by its address and
// skipped.
void textelinkseinstellungenfueralle(const rks& v)
{
    for (int i = 1; i <= std::clamp(anzbohrprofile, 0, kProfileMax); ++i) {
        if (!bohrprofile[i] || bohrprofile[i].get() == &v)
            continue;
        rks& p = *bohrprofile[i];
        p.txtabstd2 = v.txtabstd2;
        p.txtlmr2 = v.txtlmr2;
        p.txtmitrahmen2 = v.txtmitrahmen2;
        p.txtuntstrich2 = v.txtuntstrich2;
        p.arttxtabshoehe2 = v.arttxtabshoehe2;
        p.txtlifarbe2 = v.txtlifarbe2;
        p.textli_2_txtfarbe = v.textli_2_txtfarbe;
        p.mitrahmenfarbe2 = v.mitrahmenfarbe2;
        p.txtabstd1 = v.txtabstd1;
        p.txtlmr1 = v.txtlmr1;
        p.txtmitrahmen1 = v.txtmitrahmen1;
        p.txtuntstrich1 = v.txtuntstrich1;
        p.arttxtabshoehe1 = v.arttxtabshoehe1;
        p.txtlifarbe1 = v.txtlifarbe1;
        p.textli_1_txtfarbe = v.textli_1_txtfarbe;
        p.mitrahmenfarbe1 = v.mitrahmenfarbe1;
    }
}

// Opens the editor for wells (brunnen 1) or borehole profiles (any other value). With direkt the
// menu for slot nr opens at once and the function returns when it is finished; otherwise nr is
// ignored and the selection dialog comes back after each profile until the user leaves it.
void editorbohrprofil(int brunnen, int nr, bool direkt)
{
    int anzahl = std::clamp(anzbohrprofile, 0, kProfileMax);
    brunnen = brunnen == 1 ? 1 : 0;
    bool unveraendert = true;
    bool fueralleaufgerufen = false;
    bool ohneundo = false;
    const Profileditordienste& h = profileditordienste;
    // Every exit goes through here, so that the count is written back and the status text cleared.
    // The redraw is left out only if no profile was opened and the form for all profiles was not
    // called.
    auto ende = [&] {
        dienst(h.statustext, QString());
        anzbohrprofile = anzahl;
        if (!unveraendert || fueralleaufgerufen)
            dienst(h.neuzeichnen);
    };
    for (;;) {
        if (!direkt) {
            const int wahl = auswahl(brunnen, anzahl, fueralleaufgerufen);
            if (wahl < 0) {
                ende();
                return;
            }
            // Opening a profile already counts as a change, whether or not a value is altered
            // later.
            unveraendert = false;
            // The snapshot comes before a new entry exists, so that one undo
            // step takes the new profile back.
            dienst(h.undospeichern);
            if (wahl == 0) {
                if (!neuerslot(anzahl, QStringLiteral("Zu viele Bohrprofile bzw. Brunnen!!|"))) {
                    ende();
                    return;
                }
                rks& neu = *bohrprofile[anzahl];
                // A new name consists of 25 blanks; captions trim them with ohneendleer.
                neu.bez = QString(kNameMax, u' ');
                neu.bohrung_brunnen = brunnen;
                if (neu.sepdat)
                    for (int i = 1; i <= kSepZeilenMax; ++i)
                        neu.sepdat->sepaufnull(i, mitsepstandard);
                nr = anzahl;
            } else {
                nr = wahl;
            }
        } else {
            unveraendert = false;
            dienst(h.undospeichern);
        }
        // With direkt the number comes from the caller and may lie outside the table or name an
        // empty slot.
        if (nr < 1 || nr > anzahl || !bohrprofile[nr]) {
            ende();
            return;
        }
        // Compared when the menu is finished, to find out whether the profile was renamed.
        const QString nameamanfang = bohrprofile[nr]->bez;
        bool geloescht = false;

        // The editor menu.
        tdiajobu& d = *mydiajobu;
        for (;;) {
            // Fetched anew on each pass, because duplicating moves nr on to the copy.
            rks& p = *bohrprofile[nr];
            const bool b = brunnen == 1;
            const QString art = b ? QStringLiteral("Brunnen: ") : QStringLiteral("Bodenprofil: ");
            dienst(h.statustext, art + ohneendleer(p.bez));
            d.init(nullptr, b ? QStringLiteral("Brunnen") : QStringLiteral("Bohrprofil"));
            int y = 0;
            const int grund = d.add(0, y, QStringLiteral("&Grunddaten      "), 9);
            const int schichten =
                d.add(150, y, b ? QStringLiteral("&Brunnenausbau   ") : QStringLiteral("&Schichten       "), 9);
            // An element number of 0 marks a button that this kind does not have. The evaluation
            // below tests for it before comparing with knopf.
            const int konsistenzen = b ? 0 : d.add(300, y, QStringLiteral("Konsisten&zen    "), 9);
            y += 28;
            const int links1 = d.add(0, y, QStringLiteral("&Texte links 1   "), 9);
            const int links2 = d.add(150, y, QStringLiteral("&Texte links 2   "), 9);
            y += 28;
            const int tiefen = d.add(0, y, QStringLiteral("Einst. Tie&fen   "), 9);
            const int texte = d.add(150, y, QStringLiteral("&Einst. Texte    "), 9);
            const int texteli = d.add(300, y, QStringLiteral("&Einst. Texte links"), 9);
            int bezhoehe = 0;
            if (!b) {
                y += 28;
                bezhoehe = d.add(0, y, QStringLiteral("Einst. Be&zeichnung/Höhe"), 9);
            }
            // The editor's kind in the program's language, the name as it is.
            d.addumrahmung(0, 0, 40, y,
                           uebersetzedialogtext(b ? QStringLiteral("Editor Brunnen") : QStringLiteral("Editor Bodenprofil")) +
                               QStringLiteral(": ") + ohneendleer(p.bez),
                           1);
            y += 56;
            const int y5 = y;
            const int verf = d.add(0, y, QStringLiteral("Verf&üllung      "), 9);
            // The switches are stored as 5 (on) or 6 (off); any other stored value is shown as
            // off.
            const int verfdar = d.add(250, y, QStringLiteral("&Verfüllung darstellen"), p.verfuelldarstellen == 5 ? 5 : 6);
            int dvgw = 0, hoehenok = 0, ausbau = 0, ausbaudar = 0;
            y += 28;
            if (b) {
                dvgw = d.add(250, y, QStringLiteral("nach DVGW-Richtlinie"), p.DVGW_Richtlinie == 5 ? 5 : 6);
                y += 28;
                hoehenok = d.add(0, y, QStringLiteral("&Höhen auf OK Verfüllung"), p.hoehenaufokverf == 5 ? 5 : 6);
            } else {
                ausbau = d.add(0, y, QStringLiteral("Aus&bau          "), 9);
                ausbaudar = d.add(250, y, QStringLiteral("Ausba&u darstellen    "), p.ausbaudarstellen == 5 ? 5 : 6);
            }
            d.addumrahmung(0, y5, 40, y, b ? QStringLiteral("Editor Verfüllung") : QStringLiteral("Editor Ausbau + Verfüllung"));
            d.swapaktiv(verfdar, verf);
            if (dvgw)
                d.swapaktiv(verfdar, dvgw);
            if (ausbau)
                d.swapaktiv(ausbaudar, ausbau);
            y += 56;
            const int unter = d.addlang(0, y, p.textunter.leftJustified(kTextUnterMax, u' ', true), 4, 50, kTextUnterMax);
            d.addumrahmung(0, y, 40, y, QStringLiteral("Text unter Profil"));
            int sepladenk = 0, sepspeichern = 0, laminor = 0;
            if (!b) {
                y += 56;
                sepladenk = d.add(0, y, QStringLiteral("&laden      "), 9);
                sepspeichern = d.add(125, y, QStringLiteral("s&peichern  "), 9);
                d.addumrahmung(0, y, 20, y, QStringLiteral("SEP-Datei "));
                laminor = d.add(268, y, QStringLiteral("spe&ichern  "), 9);
                d.addumrahmung(268, y, 12, y, QStringLiteral("LAMINOR-Datei "));
            }
            y += 56;
            const int kurz = d.add(0, y, QStringLiteral("&Kurztext eintragen"), p.kurztextnehmen == 5 ? 5 : 6);
            int gruppe = 0, homogen = 0;
            if (!b) {
                gruppe = d.add(200, y, QStringLiteral("B&odengruppe eintragen"), p.bodengruppenehmen == 5 ? 5 : 6);
                y += 28;
                homogen = d.add(0, y, QStringLiteral("\"Homogenbereiche\" eintragen"), p.homogenbereichnehmen == 5 ? 5 : 6);
                d.verknoder(gruppe, homogen);
            }
            y += 56;
            const int fertig = d.add(0, y, QStringLiteral("fe&rtig     "), 8);
            const int loeschen = d.add(110, y, QStringLiteral("&löschen    "), 9);
            const int duplizieren = d.add(220, y, QStringLiteral("&duplizieren"), 9);
            const int interpret = b ? 0 : d.add(330, y, QStringLiteral("a&lle interpret."), 9);
            d.addumrahmung(0, y, 40, y, QStringLiteral("Aktionen"));
            const int knopf = d.doit();
            // Leaving this way drops what was changed in the menu form itself since the last
            // button press, as its values are stored only further down. Changes from earlier
            // passes remain.
            if (d.keincancelbutton || knopf < 1) {
                ende();
                return;
            }
            // The snapshot must precede the assignments below, since each button press stores the
            // switches and the text, even if it only opens another form. It is left out once after
            // a reinterpretation.
            if (!ohneundo)
                dienst(h.undospeichern);
            ohneundo = false;
            // All values are read before any button is acted on: alleinterpretieren sets up the
            // same form object anew, after which these element numbers would no longer fit.
            p.verfuelldarstellen = d.getbool56(verfdar);
            if (dvgw)
                p.DVGW_Richtlinie = d.getbool56(dvgw);
            // The DVGW drawing needs the backfill: if both are ticked and the backfill is then
            // switched off, both end up as 6.
            if (p.verfuelldarstellen == 6)
                p.DVGW_Richtlinie = 6;
            // Switches without an element in the form are treated in two ways: casing for a well
            // and heights relative to the backfill for a borehole are forced to 6, whereas
            // homogeneous zones and soil group keep their stored value for a well.
            p.ausbaudarstellen = ausbaudar ? d.getbool56(ausbaudar) : 6;
            p.hoehenaufokverf = hoehenok ? d.getbool56(hoehenok) : 6;
            p.kurztextnehmen = d.getbool56(kurz);
            if (homogen)
                p.homogenbereichnehmen = d.getbool56(homogen);
            if (gruppe)
                p.bodengruppenehmen = d.getbool56(gruppe);
            // The field was padded to 110 characters for the form; the blanks are removed again so
            // that they are not stored.
            p.textunter = ohneendleer(d.gettxt(unter)).left(kTextUnterMax);

            if (knopf == fertig)
                break;
            if (knopf == grund) {
                dienst(b ? h.brunnengrunddaten : h.grunddaten, p, nr);
            } else if (knopf == schichten) {
                schichteneingabe(p, nr, 1, brunnen);
            } else if (konsistenzen && knopf == konsistenzen) {
                editierekonsistenzen(p, nr, 1);
            } else if (knopf == links1) {
                editieretextelinks(p, QStringLiteral("1"), 1, nr, p.bez);
            } else if (knopf == links2) {
                editieretextelinks(p, QStringLiteral("2"), 1, nr, p.bez);
            } else if (knopf == tiefen) {
                dienst(h.tiefenbeschriftung, p);
            } else if (knopf == texte) {
                dienst(h.texteinstellungen, p);
            } else if (knopf == texteli) {
                // Only if the settings form returns true are this profile's column settings passed
                // on to all the others.
                if (h.textelinkseinstellungen && h.textelinkseinstellungen(p))
                    textelinkseinstellungenfueralle(p);
            } else if (bezhoehe && knopf == bezhoehe) {
                dienst(h.bezeichnunghoehe, p);
            } else if (knopf == verf) {
                dienst(h.verfuellung, p, nr);
            } else if (ausbau && knopf == ausbau) {
                dienst(h.ausbau, p, nr);
            } else if (sepladenk && knopf == sepladenk) {
                if (!sepladen(p)) {
                    ende();
                    return;
                }
            } else if (sepspeichern && knopf == sepspeichern) {
                schreibesepdatei(p, h.dokumentpfad ? h.dokumentpfad() : QString());
            } else if (laminor && knopf == laminor) {
                // This callback gets only the slot number and has to look the profile up in the
                // table, so the global count is brought up to date first.
                anzbohrprofile = anzahl;
                dienst(h.einprofilspeichern, nr);
            } else if (interpret && knopf == interpret) {
                // The next button press then takes no snapshot, so the one taken before the
                // reinterpretation is not followed by another straight away.
                if (alleinterpretieren(nr, anzahl))
                    ohneundo = true;
            } else if (knopf == loeschen) {
                if (meldungsbox(QStringLiteral("Bestätigen"),
                                QStringLiteral("Bohrprofil ") + p.bez + QStringLiteral(" wirklich löschen ? |"),
                                QStringLiteral("  ja  | nein |"), 0, 1) == 1) {
                    // loescherks works on the global count, so it is set before the call and read
                    // back after it. Deleting 2 of 5 moves 3, 4 and 5 to slots 2, 3 and 4; the
                    // count becomes 4, and slot 5, if allocated, is reset to defaults for reuse.
                    anzbohrprofile = anzahl;
                    loescherks(nr);
                    anzahl = anzbohrprofile;
                    if (bohrprofile[anzahl + 1])
                        setzerksgrundwerte(*bohrprofile[anzahl + 1]);
                    // Slot nr may now hold the next profile. Its name would differ from
                    // nameamanfang, and without this flag it would lose its identifier. p must not
                    // be used any more either, hence the immediate break.
                    geloescht = true;
                    break;
                }
            } else if (knopf == duplizieren) {
                if (!neuerslot(anzahl, QStringLiteral("Zu viele Bohrprofile !!|"))) {
                    ende();
                    return;
                }
                // p stays valid although a slot was added: the table holds pointers, and filling
                // another slot does not move the source record.
                rks& kopie = *bohrprofile[anzahl];
                if (!kopiererks(kopie, p)) {
                    // Only the count is taken back. The record stays allocated, and neuerslot sets
                    // it to defaults the next time it is needed.
                    --anzahl;
                    anzbohrprofile = anzahl;
                    ende();
                    return;
                }
                // A copy is another borehole: it must not carry the original's identifier.
                kopie.myguid.clear();
                // From here on the menu edits the copy, starting with its basic data; the original
                // keeps the values stored at this button press.
                nr = anzahl;
                dienst(b ? h.brunnengrunddaten : h.grunddaten, kopie, nr);
            }
        }
        // Finishing: the document is unsaved; a renamed profile loses its
        // identifier (a profile that moved into the slot keeps its own).
        dienst(h.ungesichert);
        if (!geloescht && bohrprofile[nr] && bohrprofile[nr]->bez != nameamanfang)
            bohrprofile[nr]->myguid.clear();
        // Without direkt the outer loop returns to the selection dialog, which shows the same kind
        // as before.
        if (direkt) {
            ende();
            return;
        }
    }
}
