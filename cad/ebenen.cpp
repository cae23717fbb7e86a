// The editor's layers: the layer text of the status bar, the layer-names
// file, the layer dialog and each of its actions (statistics, reduce,
// delete, select certain objects, load into and save a layer, reorder,
// drawing order, show and hide, invert the selection).
#include "cad/editor.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/translate.h"
#include "cad/ebenenhilfen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/statusbar.h"
#include "platform/keys.h"

#include <algorithm>
#include <vector>

namespace
{

/// All 20 layers.
constexpr qint32 kAlleEbenen = (1 << kMincadEbenen) - 1;
/// Length names are padded or cut to beside check boxes and in the statistics.
constexpr int kNamenbreite = 22;

// Layers are numbered from 1 to kMincadEbenen. 0 fails this test on purpose: as a selection layer
// it means all layers and has no name or bit of its own.
bool imbereich(qint32 e) { return e >= 1 && e <= kMincadEbenen; }

/// "Ebene " and the number right-aligned in two places, or the layer's name.
QString ebeneneintrag(qint32 e)
{
    // The number indexes the array of names directly and isn't checked here, so callers must pass
    // a layer from 1 to kMincadEbenen.
    if (mincadversion >= 3)
        return ebenennamen[size_t(e)];
    // The field width of 2 keeps one-digit and two-digit numbers aligned: 3 gives "Ebene  3", 12
    // gives "Ebene 12".
    return uebersetzedialogtext(QStringLiteral("Ebene ")) + QStringLiteral("%1").arg(e, 2);
}

/// The name padded or cut to 22 characters (version 3) or "Ebene " and the number.
QString ebenenbeschriftung(qint32 e)
{
    // The fixed width keeps whatever follows the name, such as the object counts in the
    // statistics, in one column.
    if (mincadversion >= 3)
        return strauffuellen(ebenennamen[size_t(e)], kNamenbreite);
    return uebersetzedialogtext(QStringLiteral("Ebene ")) + QStringLiteral("%1").arg(e, 2);
}

} // namespace

namespace ebenenhilfe
{

// Builds the item text for the dialogs' combo boxes. Each entry ends with a bar, so layer e is
// item e; callers that put "Alle Ebenen|" in front shift everything by one and must subtract 1
// when reading the choice back.
QString ebenenliste(const tmincad* mitanzahl)
{
    QString s;
    for (qint32 e = 1; e <= kMincadEbenen; ++e) {
        s += ebeneneintrag(e);
        // The counts are read as they stand in the object passed in, so ebenenobjektezaehlen() has
        // to run before the list is built, or the numbers shown are stale.
        if (mitanzahl)
            s += QStringLiteral("  (") + QString::number(mitanzahl->anzobjekteproebene[size_t(e)]) +
                 uebersetzedialogtext(QStringLiteral(" Objekte)"));
        s += u'|';
    }
    return s;
}

QString ebenennamebereinigen(const QString& name)
{
    // Control characters are replaced one for one, so the length stays the same: a name with a tab
    // between two words comes back with a blank there. Other characters pass unchanged.
    QString s;
    s.reserve(name.size());
    for (QChar c : name)
        s += c.category() == QChar::Other_Control ? QChar(u' ') : c;
    return s;
}

// Returns whether the caller may go on with this layer. A hidden layer is made visible if the user
// agrees; on refusal the bits stay as they are and the caller has to keep its former layer.
// Nothing is redrawn here, which is why callers compare the bits before and after.
bool einblendenfragen(tmincad& e, qint32 ebene)
{
    // Layer 0, meaning all layers, is out of range and so passes without a question, as does a
    // layer already visible.
    if (!imbereich(ebene) || istebeneinbits(e.mincad_ebenen_darstellen_bits, ebene))
        return true;
    if (meldungsbox(uebersetzedialogtext(QStringLiteral("Hinweis")),
                    uebersetzedialogtext(QStringLiteral("Ebene ")) + QString::number(ebene) +
                        uebersetzedialogtext(QStringLiteral(" ist ausgeblendet")) + u'|' +
                        uebersetzedialogtext(QStringLiteral("Ebene einblenden?")) + u'|',
                    QStringLiteral("Ja|Nein|"), 0, 1) != 1)
        return false;
    // Sets just this layer's bit, so the visibility of the other layers is kept.
    e.mincad_ebenen_darstellen_bits |= ebenenbits[size_t(ebene)];
    return true;
}

// The common test for whether an object may be marked: it is not deleted, its own layer is
// visible, and it lies on the given layer. With layer 0 the last condition falls away, but hidden
// layers stay excluded.
bool waehlbar(const tmincad& e, const tobjekt_mincad& o, qint32 ebene)
{
    return !o.geloescht && istebeneinbits(e.mincad_ebenen_darstellen_bits, o.ebene) &&
           (ebene == 0 || o.ebene == ebene);
}

void selektionszustandzuruecksetzen(tmincad& e)
{
    // -1 stands for "no object" or "no node" here, because 0 would be a valid index.
    e.binpolygongeschlossen = false;
    e.farbpolynr = -1;
    e.KNobjektnr = -1;
    e.MoveSelKn = -1;
    e.MoveSelKn_Move = -1;
    e.AktBeziernr = -1;
}

void auswahlwerkzeugwaehlen(tmincad& e)
{
    // The select command clears the marks; they are the new selection, so
    // they are put back after it.
    std::vector<quint8> marken(size_t(e.CObjektliste.count()));
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
        marken[size_t(i)] = e.CObjektliste.get(i)->janein;
    // Cleared before the command runs, so the command doesn't start with a flag that belongs to
    // the former selection. The flag is set again below from the marks put back.
    e.es_ist_was_selektiert = false;
    e.werkzeugbefehl(101);
    bool etwas = false;
    // The second bound covers a list that is longer after the command than before: objects without
    // a saved mark are left as the command set them.
    for (qint32 i = 0; i < e.CObjektliste.count() && size_t(i) < marken.size(); ++i) {
        e.CObjektliste.get(i)->janein = marken[size_t(i)];
        // A mark counts as selected when it is exactly 1, the same test the layer dialog uses.
        etwas = etwas || marken[size_t(i)] == 1;
    }
    e.getpaint_sel_umriss();
    e.es_ist_was_selektiert = etwas;
}

// For actions whose dialog announces "Kein Undo!". They change objects without recording it, so
// older undo and redo steps would no longer fit the list and are dropped.
void undonachkeinundo(tmincad& e) { e.undoredoclearen(); }

} // namespace ebenenhilfe

using namespace ebenenhilfe;

// Layer state -------------------------------------------------------------------------

QString tmincad::getebenentext() const
{
    // An empty text is returned while fbinaktiv is not set.
    if (!fbinaktiv)
        return {};
    QString s;
    // The range test also protects the array access in the other branch: a drawing layer outside 1
    // to 20 is shown as a plain number instead of being used as an index.
    if (mincadversion < 3 || !imbereich(aktu_zeichenebene)) {
        s = uebersetzedialogtext(QStringLiteral("CAD-Ebenen:")) + u' ' + QString::number(aktu_zeichenebene);
    } else {
        // Unlike the dialog labels, the name is trimmed and cut but not padded, since the
        // selection layer follows directly after it.
        QString name = ebenennamen[size_t(aktu_zeichenebene)].trimmed();
        if (name.size() > kNamenbreite)
            name.truncate(kNamenbreite);
        s = uebersetzedialogtext(QStringLiteral("Ebenen:")) + u' ' + name;
    }
    s += QStringLiteral(" / ");
    // After the slash comes the selection layer, where 0 reads as all. With version 2, drawing
    // layer 3 and selection layer 0, the untranslated text is "CAD-Ebenen: 3 / Alle ". When the
    // layers are coupled, the drawing layer's number is repeated.
    if (ebenengekoppelt)
        s += QString::number(aktu_zeichenebene);
    else if (aktu_auswahlebene != 0)
        s += QString::number(aktu_auswahlebene);
    else
        s += uebersetzedialogtext(QStringLiteral("Alle "));
    return s;
}

// Refills the shared counts from scratch. They are not kept up to date when objects change, so
// whoever shows or tests them calls this first.
void tmincad::ebenenobjektezaehlen()
{
    anzobjekteproebene.fill(0);
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = *CObjektliste.get(i);
        // Deleted objects stay in the list and must be skipped. The range test keeps a stray layer
        // number from writing outside the array.
        if (!o.geloescht && imbereich(o.ebene))
            ++anzobjekteproebene[size_t(o.ebene)];
    }
}

bool tmincad::ebenevorhanden(qint32 ieb)
{
    // Recounts the whole list, so the answer is current, but the call costs a full pass and
    // overwrites the shared counts.
    ebenenobjektezaehlen();
    return imbereich(ieb) && anzobjekteproebene[size_t(ieb)] > 0;
}

// With mincadebenendarstellen off, the bits passed in are ignored and all layers become visible,
// so no layer can stay hidden without a way to show it.
void tmincad::set_mincad_ebenen_darstellen_bits(qint32 nbits)
{
    mincad_ebenen_darstellen_bits = mincadebenendarstellen ? nbits : kAlleEbenen;
}

void tmincad::mincad_ebenen_darstellen_bits_allesetzen() { mincad_ebenen_darstellen_bits = kAlleEbenen; }

// Steps the drawing layer, or with Shift held the selection layer, and wraps at both ends. When
// the two are coupled Shift has no effect, because the selection layer has to follow the drawing
// layer.
void tmincad::ebenenschritt(bool hoch)
{
    if (!statusbar || mincadstatusfeld <= 0)
        return;
    // Remembered so that the end of the method can tell whether the question about a hidden layer
    // changed the visibility and a redraw is needed.
    const qint32 bits = mincad_ebenen_darstellen_bits;
    if (!platform::keyState().shift() || ebenengekoppelt) {
        // The drawing layer must be a real layer, so the range is 1 to 20: up from 20 leads to 1,
        // down from 1 leads to 20.
        qint32 e = aktu_zeichenebene + (hoch ? 1 : -1);
        if (e > kMincadEbenen)
            e = 1;
        if (e < 1)
            e = kMincadEbenen;
        // If the user declines to show a hidden layer, the step is dropped and the old layer
        // stays.
        if (einblendenfragen(*this, e))
            aktu_zeichenebene = e;
        // zeichenebene is kept equal to aktu_zeichenebene after each change, and auswahlebene
        // likewise to aktu_auswahlebene. Code that sets one of a pair must set the other.
        zeichenebene = aktu_zeichenebene;
        if (ebenengekoppelt)
            aktu_auswahlebene = auswahlebene = aktu_zeichenebene;
    } else {
        // Here 0 is a valid stop for all layers, so the cycle has 21 positions: up from 20 leads
        // to 0, down from 0 leads to 20.
        qint32 e = aktu_auswahlebene + (hoch ? 1 : -1);
        if (e > kMincadEbenen)
            e = 0;
        if (e < 0)
            e = kMincadEbenen;
        if (einblendenfragen(*this, e))
            aktu_auswahlebene = e;
        auswahlebene = aktu_auswahlebene;
        // The marks were made under the former selection layer, so the selection is lifted and the
        // picture redrawn.
        auswahlaufheben();
        neuzeichnen();
    }
    if (bits != mincad_ebenen_darstellen_bits)
        neuzeichnen();
    ebenentextzeigen();
}

// Layer-names file -------------------------------------------------------------------

bool tmincad::ebenenbezeichnungschreiben(const QString& name) const
{
    TextFileWriter f;
    if (!oeffnetextschreiben(f, name))
        return false;
    // The first line identifies the file. ebenenbezeichnunglesen() compares it exactly, then
    // expects the names in the order of the layer numbers.
    f.writeLine(kennungebenen);
    for (qint32 e = 1; e <= kMincadEbenen; ++e)
        f.writeLine(ebenennamen[size_t(e)]);
    // A failed commit counts as a failed save, so the message about unmapped text below appears
    // just for a file that was written.
    if (!f.commit())
        return false;
    ohneplatzmelden(f.unmappedText());
    return true;
}

bool tmincad::ebenenbezeichnunglesen(const QString& name)
{
    TextFileReader f;
    if (!oeffnetextlesen(f, name, 1))
        return false;
    // Checked before any name is assigned, so an unsuitable file leaves the present names as they
    // were.
    if (f.readLine() != kennungebenen || f.hasError()) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    // A file that ends early leaves the remaining names empty. Tabs and
    // line breaks would shift the fields of the drawing's identification
    // line, so they become blanks.
    for (qint32 e = 1; e <= kMincadEbenen; ++e)
        ebenennamen[size_t(e)] = f.atEnd() ? QString() : ebenennamebereinigen(f.readLine());
    return true;
}

bool tmincad::ebenenbezeichnungsave()
{
    // The proposal for the dialog when no file has been chosen so far; it lies in the program
    // directory.
    if (dateiebenebezei.isEmpty())
        dateiebenebezei = programmverzeichnis + QStringLiteral("Layers.ebene_vrd");
    QString muster = programmverzeichnis + QStringLiteral("*.ebene_vrd"), name = dateiebenebezei;
    if (!dateispeicherndialog(muster, name))
        return false;
    // Stored once the dialog is confirmed and before writing, so the choice is proposed again even
    // if the write fails. The dialog works on the copy, so cancelling doesn't overwrite the
    // member.
    dateiebenebezei = name;
    return ebenenbezeichnungschreiben(name);
}

bool tmincad::ebenenbezeichnungload()
{
    if (dateiebenebezei.isEmpty())
        dateiebenebezei = programmverzeichnis + QStringLiteral("Layers.ebene_vrd");
    QString muster = programmverzeichnis + QStringLiteral("*.ebene_vrd"), name = dateiebenebezei;
    if (!dateioeffnendialog(muster, name))
        return false;
    // Load and save share this member, so a file loaded here is also the next one proposed for
    // saving.
    dateiebenebezei = name;
    return ebenenbezeichnunglesen(name);
}

// The layer dialog -------------------------------------------------------------------

bool tmincad::ebenendialog()
{
    // Returns true when the dialog is left with OK or after an action that reported a change, and
    // false on cancel or below version 2.
    if (mincadversion < 2)
        return false;
    // Taken once, outside the loop: cancelling goes back to the layers in force when the dialog
    // was opened, even after several rounds of actions.
    const qint32 altzeichen = aktu_zeichenebene, altauswahl = aktu_auswahlebene;
    const bool altgekoppelt = ebenengekoppelt;
    // Each round builds the dialog anew, because an action such as the statistics uses the same
    // mydiajobu and thereby replaces the contents of this one.
    while (true) {
        bool etwasselektiert = false;
        // Deleted objects can still carry a mark, so they are excluded. The result enables the
        // button for inverting and decides on OK whether marks have to be cleared.
        for (qint32 i = 0; i < CObjektliste.count() && !etwasselektiert; ++i)
            etwasselektiert = CObjektliste.get(i)->janein == 1 && !CObjektliste.get(i)->geloescht;
        const bool objekte = !keineobjekte();
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Ebenen "));
        int y = 0;
        // Combo items count from 1, as the layers do, so the drawing layer needs no conversion.
        // The clamp keeps the preset item valid.
        const int zeichen = d.addcombo(0, y, ebenenliste(nullptr), 300, 300,
                                       std::clamp(aktu_zeichenebene, 1, kMincadEbenen), 1);
        d.addinfomessage(340, y, QStringLiteral("Info"),
                         uebersetzedialogtext(QStringLiteral("Auf dieser Ebene wird gezeichnet.")) + u'\n' +
                             uebersetzedialogtext(QStringLiteral("Objekte aus dem Klemmbrett werden")) +
                             u'\n' + uebersetzedialogtext(QStringLiteral("auf diese Ebene geladen.")),
                         1);
        d.addumrahmung(0, y, 52, y + 8, QStringLiteral("Aktuelle Zeichenebene"));
        y += 76;
        // "Alle Ebenen" takes item 1, so layer 0 is preset as item 1 and layer 3 as item 4. The
        // reading below subtracts the 1 again.
        const int auswahl = d.addcombo(
            0, y, uebersetzedialogtext(QStringLiteral("Alle Ebenen")) + u'|' + ebenenliste(nullptr), 300, 300,
            std::clamp(aktu_auswahlebene, 0, kMincadEbenen) + 1, 1);
        d.addinfomessage(340, y, QStringLiteral("Info"),
                         uebersetzedialogtext(QStringLiteral("Objekte auf dieser Ebene bzw. diesen Ebenen")) +
                             u'\n' +
                             uebersetzedialogtext(QStringLiteral("können mit der Maus selektiert werden.")),
                         1);
        const int top = y;
        y += 28;
        // Check boxes take 5 for ticked and 6 for not ticked. The same two values are stored in
        // the members that remember choices for deleting and selecting.
        const int gekoppelt =
            d.add(0, y, QStringLiteral("Auswahlebene = Zeichenebene"), ebenengekoppelt ? 5 : 6);
        d.swapaktiv(-gekoppelt, auswahl);
        d.addumrahmung(0, top, 52, y + 8, QStringLiteral("Aktuelle Auswahlebene"));
        y += 56;
        // The actions, three a row.
        const int obenaktionen = y;
        int spalte = 0;
        // Places the next button and returns its number. Columns lie at 0, 140 and 280; after the
        // third the row moves down by 28. It changes spalte and y by reference, so the order of
        // the calls is the layout.
        auto knopf = [&](const QString& text, bool aktiv) {
            const int nr = d.add(spalte * 140, y, text, 9);
            d.setzeaktiv(nr, aktiv);
            if (++spalte == 3) {
                spalte = 0;
                y += 28;
            }
            return nr;
        };
        const int statistik = knopf(QStringLiteral("Statistik        "), true);
        const int reduzieren = knopf(QStringLiteral("reduzieren       "), objekte);
        const int loeschen = knopf(QStringLiteral("löschen          "), objekte);
        const int selektieren = knopf(QStringLiteral("selektieren      "), objekte);
        const int laden = knopf(QStringLiteral("laden            "), true);
        const int speichern = knopf(QStringLiteral("speichern        "), objekte);
        const int reihenfolge = knopf(QStringLiteral("Reihenfolge      "), objekte);
        // Buttons that are not created keep -1. Results of 0 or less have left the method before
        // the comparisons below, so such a button can never match.
        int darstellung = -1, umkehren = -1, einblenden = -1;
        if (mincadzuerstzuletzt) {
            darstellung = knopf(QStringLiteral("Darstellung      "), getmitmincadzuerstzuletzt());
            umkehren = knopf(QStringLiteral("Auswahl umkehren "), etwasselektiert);
            if (mincadebenendarstellen)
                einblenden = knopf(QStringLiteral("aus- / einblenden"), true);
        } else {
            umkehren = knopf(QStringLiteral("Auswahl umkehren "), etwasselektiert);
            if (arbeitefuerVRDmincad && mincadebenendarstellen)
                einblenden = knopf(QStringLiteral("aus- / einblenden"), true);
        }
        // Closes a row that was begun. Ten buttons leave one in the fourth row and need the extra
        // 28; with nine the last button has already moved y on.
        if (spalte != 0)
            y += 28;
        d.addumrahmung(0, obenaktionen, 52, y - 20, QStringLiteral("Ebenenaktionen"));
        y += 36;
        const int ok = d.add(0, y, QStringLiteral("&OK        "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch   "), 7);
        const int r = d.doit();
        // A result of 0 or less is handled like the cancel button. Both copies of each layer are
        // restored, to keep the pairs equal.
        if (r <= 0 || r == abbruch) {
            aktu_zeichenebene = altzeichen;
            aktu_auswahlebene = altauswahl;
            ebenengekoppelt = altgekoppelt;
            zeichenebene = aktu_zeichenebene;
            auswahlebene = aktu_auswahlebene;
            return false;
        }
        // The layers chosen, each asking when it is hidden.
        const qint32 vorher = aktu_zeichenebene;
        // The choices are taken over for the action buttons too, not just for OK, so an action
        // works with the layers visible in the dialog, for example loading onto the new drawing
        // layer.
        aktu_zeichenebene = std::clamp(d.getcombo(zeichen), 1, kMincadEbenen);
        const qint32 bits = mincad_ebenen_darstellen_bits;
        if (!einblendenfragen(*this, aktu_zeichenebene))
            aktu_zeichenebene = vorher;
        zeichenebene = aktu_zeichenebene;
        ebenengekoppelt = d.getbool(gekoppelt);
        const qint32 vorherauswahl = aktu_auswahlebene;
        // Item 1 becomes 0 for all layers. When coupled, the combo is ignored and the drawing
        // layer is used, in its final state after the question above.
        aktu_auswahlebene =
            ebenengekoppelt ? aktu_zeichenebene : std::clamp(d.getcombo(auswahl) - 1, 0, kMincadEbenen);
        if (!einblendenfragen(*this, aktu_auswahlebene))
            aktu_auswahlebene = vorherauswahl;
        auswahlebene = aktu_auswahlebene;
        if (bits != mincad_ebenen_darstellen_bits)
            neuzeichnen();

        if (r == ok) {
            ebenentextzeigen();
            // Compared with the value on opening, so a change made in an earlier round counts as
            // well. The marks belong to the former selection layer and are cleared.
            if (aktu_auswahlebene != altauswahl && etwasselektiert) {
                for (qint32 i = 0; i < CObjektliste.count(); ++i)
                    CObjektliste.get(i)->janein = 0;
                es_ist_was_selektiert = false;
                neuzeichnen();
            }
            return true;
        }
        bool geaendert = false;
        if (r == statistik) {
            ebenenstatistik();
        } else if (r == reduzieren) {
            geaendert = ebenenreduzieren();
        } else if (r == loeschen) {
            geaendert = ebeneloeschen();
        } else if (r == selektieren) {
            geaendert = bestimmteselektieren();
        } else if (r == laden) {
            // Switched off for the duration of the load and put back whatever its outcome.
            const bool vrd = arbeitefuerVRDmincad;
            arbeitefuerVRDmincad = false;
            // The old count is the index of the first new object. With 5 objects and 3 loaded,
            // indices 5, 6 and 7 are recorded; 5 is passed with false and begins the step, the
            // other two with true and join it.
            const qint32 erster = CObjektliste.count();
            // The qualified name is needed because the local button number laden hides the method.
            geaendert = tmincad::laden(false, true);
            arbeitefuerVRDmincad = vrd;
            if (geaendert) {
                // Everything the load appended is one undo step.
                for (qint32 i = erster; i < CObjektliste.count(); ++i)
                    CUndoliste.addneuesobjekt(i > erster, i, CObjektliste, CRedoliste);
            }
        } else if (r == speichern) {
            geaendert = ebenensichern();
        } else if (r == reihenfolge) {
            geaendert = ebenenreihenfolge();
        } else if (r == darstellung) {
            geaendert = ebenenzuerstzuletztdarstellung();
        } else if (r == umkehren) {
            geaendert = auswahlumkehren();
        } else if (r == einblenden) {
            geaendert = ebenenauseinblenden();
        }
        // An action that reports a change ends the dialog with a redraw. One that returns false,
        // such as a cancelled one, leads back to the layer dialog.
        if (geaendert) {
            ebenentextzeigen();
            neuzeichnen();
            return true;
        }
    }
}

bool tmincad::ebenenstatistik()
{
    ebenenobjektezaehlen();
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Statistik"));
    // Version 3 shows names 22 characters wide, so there is room for two columns instead of three.
    const int proreihe = mincadversion >= 3 ? 2 : 3;
    const int breite = mincadversion >= 3 ? 330 : 230;
    bool verborgen = false;
    for (qint32 e = 1; e <= kMincadEbenen; ++e) {
        const qint32 n = anzobjekteproebene[size_t(e)];
        const bool aus = !istebeneinbits(mincad_ebenen_darstellen_bits, e);
        verborgen = verborgen || aus;
        QString text = ebenenbeschriftung(e) + QStringLiteral(": ") + QStringLiteral("%1").arg(n, 8) +
                       uebersetzedialogtext(QStringLiteral(" Objekte")) +
                       (aus ? QStringLiteral(" *") : QStringLiteral("  "));
        // The kinds on this layer.
        qint32 art[9] = {};
        // One pass over the list for each layer. The test against 8 keeps an unexpected kind from
        // counting outside the nine elements; such an object is still part of the total.
        for (qint32 i = 0; i < CObjektliste.count(); ++i) {
            const tobjekt_mincad& o = *CObjektliste.get(i);
            if (!o.geloescht && o.ebene == e && quint8(o.art) <= 8)
                ++art[quint8(o.art)];
        }
        QString nachricht =
            QString::number(n) + uebersetzedialogtext(QStringLiteral(" Objekte insgesamt")) + u'\n';
        nachricht += u'\n';
        if (aus)
            nachricht +=
                uebersetzedialogtext(QStringLiteral("Ebene ist ausgeblendet")) + QStringLiteral("\n\n");
        // The table fixes the order of the lines in the message. The kind itself is the index into
        // the counts, so the order here is free of the enum's order.
        const struct {
            tcollecart art;
            const char* text;
        } arten[] = {
            {tcollecart::cl_linie_, " Linien-Objekte"},     {tcollecart::cl_text_, " Text-Objekte"},
            {tcollecart::cl_bitmap_, " Grafik-Objekte"},    {tcollecart::cl_poly_, " Polygon-Objekte"},
            {tcollecart::cl_bezier_, " Bezier-Objekte"},    {tcollecart::cl_tabelle_, " Tabellen-Objekte"},
            {tcollecart::cl_diagramm_, " Diagramm-Objekte"}};
        for (const auto& a : arten)
            nachricht +=
                QString::number(art[quint8(a.art)]) + uebersetzedialogtext(QString::fromUtf8(a.text)) + u'\n';
        // Layers run row by row. With three columns, layer 5 has index 4, so column 1 and row 1,
        // which is position 230, 28.
        const int nr =
            d.addinfomessage(((e - 1) % proreihe) * breite, ((e - 1) / proreihe) * 28, text, nachricht, 1);
        d.setzeaktiv(nr, n > 0);
    }
    // The division rounds up to full rows: 20 layers in three columns give 22 / 3 = 7 rows and y =
    // 216, in two columns 10 rows and y = 300.
    int y = ((kMincadEbenen + proreihe - 1) / proreihe) * 28 + 20;
    // The explanation of the star appears just when at least one layer carries it.
    if (verborgen) {
        d.add(0, y,
              QStringLiteral("(*  ") + uebersetzedialogtext(QStringLiteral("Ebene ist ausgeblendet")) + u')',
              1, 1);
        y += 28;
    }
    d.add(0, y, QStringLiteral("&OK        "), 8);
    d.doit();
    return false;
}

bool tmincad::ebeneloeschen()
{
    // Once before the loop is enough, since the loop repeats only while nothing has been deleted.
    ebenenobjektezaehlen();
    while (true) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Ebenen löschen"));
        const int proreihe = mincadversion >= 3 ? 3 : 5;
        const int breite = mincadversion >= 3 ? 220 : 130;
        // Indexed by layer number, so element 0 stays unused.
        std::array<int, kMincadEbenen + 1> kasten{};
        for (qint32 e = 1; e <= kMincadEbenen; ++e) {
            // The ticks of the last use are proposed again. Layers without objects are disabled.
            kasten[size_t(e)] = d.add(((e - 1) % proreihe) * breite, ((e - 1) / proreihe) * 28,
                                      ebenenbeschriftung(e), aktu_loeschebenen[size_t(e)] == 5 ? 5 : 6, 1);
            d.setzeaktiv(kasten[size_t(e)], anzobjekteproebene[size_t(e)] > 0);
        }
        const int y = ((kMincadEbenen + proreihe - 1) / proreihe) * 28 + 36;
        const int ok = d.add(0, y, QStringLiteral("&OK        "), 8);
        d.add(150, y, QStringLiteral("&Abbruch   "), 7);
        if (d.doit() != ok)
            return false;
        qint32 maske = 0;
        for (qint32 e = 1; e <= kMincadEbenen; ++e) {
            aktu_loeschebenen[size_t(e)] = d.getbool56(kasten[size_t(e)]);
            if (aktu_loeschebenen[size_t(e)] == 5)
                maske |= ebenenbits[size_t(e)];
        }
        // With no layer ticked the dialog comes back instead of closing, so the user can correct
        // the choice.
        if (maske == 0) {
            meldunghinweis(QStringLiteral("Nichts selektiert!"));
            continue;
        }
        bool erster = true;
        for (qint32 i = CObjektliste.count() - 1; i >= 0; --i) {
            const tobjekt_mincad& o = *CObjektliste.get(i);
            if (o.geloescht || !istebeneinbits(maske, o.ebene))
                continue;
            // The first hit is passed with false and those after it with true, so all deletions of
            // one call are joined into one undo step. Objects already deleted are skipped above
            // and not recorded twice.
            CUndoliste.addgeloescht(!erster, i, CObjektliste, CRedoliste);
            erster = false;
        }
        // No object was hit, so nothing is flagged as changed and the layer dialog stays open.
        if (erster)
            return false;
        objektesave = false;
        aendereitems();
        return true;
    }
}

// Flips the marks of the objects that can be selected on the current selection layer. With one of
// three marked, two are marked afterwards.
bool tmincad::auswahlumkehren()
{
    bool geaendert = false, neu = false;
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        if (!waehlbar(*this, o, aktu_auswahlebene))
            continue;
        if (o.janein == 1) {
            o.janein = 0;
        } else {
            o.janein = 1;
            neu = true;
        }
        // Set for each object flipped in either direction, while neu records just new marks. If
        // all were marked, the result is true although nothing is selected any more.
        geaendert = true;
    }
    es_ist_was_selektiert = neu;
    if (neu)
        getpaint_sel_umriss();
    return geaendert;
}

bool tmincad::bestimmteselektieren()
{
    ebenenobjektezaehlen();
    // The choices live in members and are overwritten in every round, so the values on entry are
    // kept for cancelling.
    const qint32 alt[] = {seleklinie,   selektext,     selekpolygon, selekbezier,
                          selektabelle, selekdiagramm, selekbitmap};
    const qint32 altebene = sel_auswahlebene;
    // The three arrays belong together by index: saved value, member and label of a kind must stay
    // in the same order.
    qint32* const felder[] = {&seleklinie,   &selektext,     &selekpolygon, &selekbezier,
                              &selektabelle, &selekdiagramm, &selekbitmap};
    const char* const namen[] = {"Linien ",   "Texte ",     "Polygone ", "Beziersplines ",
                                 "Tabellen ", "Diagramme ", "Bitmaps "};
    while (true) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Objekte selektieren"));
        int kasten[7] = {};
        for (int k = 0; k < 7; ++k)
            kasten[k] =
                d.add((k % 2) * 200, (k / 2) * 28, QString::fromUtf8(namen[k]), *felder[k] == 5 ? 5 : 6);
        // Seven boxes, two to a row, take four rows.
        int y = 4 * 28;
        const int alle = d.add(0, y, QStringLiteral("Alle     "), 9);
        const int nichts = d.add(130, y, QStringLiteral("Nichts   "), 9);
        const int umkehren = d.add(260, y, QStringLiteral("Umkehren "), 9);
        d.addumrahmung(0, 0, 52, y + 8, QStringLiteral("Welche Objekte"));
        y += 76;
        const int liste =
            d.addcombo(0, y, uebersetzedialogtext(QStringLiteral("Alle Ebenen")) + u'|' + ebenenliste(this),
                       300, 300, std::clamp(sel_auswahlebene, 0, kMincadEbenen) + 1, 1);
        d.addumrahmung(0, y, 52, y + 8, QStringLiteral("Auf welcher Ebene"));
        y += 56;
        const int ok = d.add(0, y, QStringLiteral("&OK        "), 8);
        d.add(150, y, QStringLiteral("&Abbruch   "), 7);
        const int r = d.doit();
        // Any result other than the four known buttons counts as cancel.
        if (r != ok && r != alle && r != nichts && r != umkehren) {
            for (int k = 0; k < 7; ++k)
                *felder[k] = alt[k];
            sel_auswahlebene = altebene;
            return false;
        }
        // The boxes are read first and then overridden by the button pressed. Inverting therefore
        // starts from what the user has just ticked, not from the state when the dialog was built.
        for (int k = 0; k < 7; ++k) {
            *felder[k] = d.getbool56(kasten[k]);
            if (r == alle)
                *felder[k] = 5;
            else if (r == nichts)
                *felder[k] = 6;
            else if (r == umkehren)
                *felder[k] = *felder[k] == 5 ? 6 : 5;
        }
        sel_auswahlebene = std::clamp(d.getcombo(liste) - 1, 0, kMincadEbenen);
        // The three helper buttons only change the ticks; the dialog is shown again with them.
        if (r != ok)
            continue;
        if (!einblendenfragen(*this, sel_auswahlebene))
            continue;
        // Used twice, for the search and for the marking, so both follow the same rule: the object
        // can be selected on the chosen layer and its kind is ticked.
        auto passt = [&](const tobjekt_mincad& o) {
            if (!waehlbar(*this, o, sel_auswahlebene))
                return false;
            switch (o.art) {
            case tcollecart::cl_linie_:
                return seleklinie == 5;
            case tcollecart::cl_text_:
                return selektext == 5;
            case tcollecart::cl_poly_:
                return selekpolygon == 5;
            case tcollecart::cl_bitmap_:
                return selekbitmap == 5;
            case tcollecart::cl_bezier_:
                return selekbezier == 5;
            case tcollecart::cl_tabelle_:
                return selektabelle == 5;
            case tcollecart::cl_diagramm_:
                return selekdiagramm == 5;
            // These two kinds have no check box and are never selected.
            case tcollecart::cl_nichts_:
            case tcollecart::cl_fonts_:
                return false;
            }
            return false;
        };
        bool gefunden = false;
        // Searched before any mark is touched, so a choice without a hit keeps the present
        // selection and returns to the dialog.
        for (qint32 i = 0; i < CObjektliste.count() && !gefunden; ++i)
            gefunden = passt(*CObjektliste.get(i));
        if (!gefunden) {
            meldunghinweis(QStringLiteral("Nichts selektiert!"));
            continue;
        }
        // The new selection replaces the old one: objects that don't fit lose their mark.
        for (qint32 i = 0; i < CObjektliste.count(); ++i) {
            tobjekt_mincad& o = *CObjektliste.get(i);
            if (!o.geloescht)
                o.janein = passt(o) ? 1 : 0;
        }
        // References to a single object, node or polygon belong to the former selection and are
        // dropped before the select tool is activated with the new marks.
        selektionszustandzuruecksetzen(*this);
        auswahlwerkzeugwaehlen(*this);
        return true;
    }
}

bool tmincad::ebenenreduzieren()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr,
           uebersetzedialogtext(QStringLiteral("Reduzieren")) + u' ' +
               uebersetzedialogtext(QStringLiteral("(Kein Undo!)")),
           1);
    d.add(0, 0, QStringLiteral("Alle Ebenen reduzieren auf:"), 1);
    const int liste =
        d.addcombo(0, 28, ebenenliste(nullptr), 300, 300, std::clamp(aktu_reduzebene, 1, kMincadEbenen), 1);
    const int ok = d.add(0, 84, QStringLiteral("&OK        "), 8);
    d.add(150, 84, QStringLiteral("&Abbruch   "), 7);
    if (d.doit() != ok)
        return false;
    aktu_reduzebene = std::clamp(d.getcombo(liste), 1, kMincadEbenen);
    bool geaendert = false;
    // Covers hidden layers as well. Objects already on the target layer don't count as a change,
    // and deleted ones keep their layer.
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        if (!o.geloescht && o.ebene != aktu_reduzebene) {
            o.ebene = aktu_reduzebene;
            geaendert = true;
        }
    }
    // If no object moved, the undo history is kept and the drawing is not flagged as changed.
    if (geaendert) {
        objektesave = false;
        undonachkeinundo(*this);
    }
    return true;
}

bool tmincad::ebenenreihenfolge()
{
    // Kept for cancelling, because a round that ends with a message has already overwritten both
    // members.
    const qint32 altebene = aktu_reihenfolgeebene, altcombo = combo_reihenfolgeebene;
    while (true) {
        ebenenobjektezaehlen();
        tdiajobu& d = *mydiajobu;
        d.init(nullptr,
               uebersetzedialogtext(QStringLiteral("Ebenen-Reihenfolge ändern")) + u' ' +
                   uebersetzedialogtext(QStringLiteral("(Kein Undo!)")),
               1);
        d.add(0, 0, QStringLiteral("Welche Ebene behandeln und wie"), 1);
        const int ebene = d.addcombo(0, 28, ebenenliste(this), 300, 300,
                                     std::clamp(aktu_reihenfolgeebene, 1, kMincadEbenen), 1);
        // Items 1 and 2 are the back and the front. From 3 on come the layers, so layer n is item
        // n + 2 and the highest item is 22.
        const int wie = d.addcombo(
            320, 28, uebersetzedialogtext(QStringLiteral("nach hinten|nach vorne|")) + getebenenauswahl(),
            getebenencombobreite(), getebenencombohoehe(),
            std::clamp(combo_reihenfolgeebene, 1, kMincadEbenen + 2), 1);
        const int ok = d.add(0, 84, QStringLiteral("&OK        "), 8);
        d.add(150, 84, QStringLiteral("&Abbruch   "), 7);
        if (d.doit() != ok) {
            aktu_reihenfolgeebene = altebene;
            combo_reihenfolgeebene = altcombo;
            return false;
        }
        aktu_reihenfolgeebene = std::clamp(d.getcombo(ebene), 1, kMincadEbenen);
        combo_reihenfolgeebene = std::clamp(d.getcombo(wie), 1, kMincadEbenen + 2);
        // A layer can't be placed relative to itself: layer 4 together with item 6 is refused,
        // since 6 = 4 + 2.
        if (combo_reihenfolgeebene >= 3 && combo_reihenfolgeebene == aktu_reihenfolgeebene + 2) {
            meldunghinweis(QStringLiteral("Ebenen sind gleich!"));
            continue;
        }
        // The objects of the layer keep their order among themselves.
        std::vector<tobjekt_mincad*> treffer;
        // Pointers are collected before anything moves, because each move shifts positions and
        // would make saved indices wrong.
        for (qint32 i = 0; i < CObjektliste.count(); ++i) {
            tobjekt_mincad* o = CObjektliste.get(i);
            if (!o->geloescht && o->ebene == aktu_reihenfolgeebene)
                treffer.push_back(o);
        }
        if (treffer.empty()) {
            meldunghinweis(QStringLiteral("Nichts verändert!"));
            continue;
        }
        // To the back, the last object goes first: with A before B, B is moved and then A behind
        // it, so A still precedes B. To the front the loop runs forwards for the same reason. The
        // index is looked up anew for each move.
        if (combo_reihenfolgeebene == 1) {
            for (auto o = treffer.rbegin(); o != treffer.rend(); ++o)
                CObjektliste.swapnachhinten(CObjektliste.Indexof(*o));
        } else if (combo_reihenfolgeebene == 2) {
            for (tobjekt_mincad* o : treffer)
                CObjektliste.swapnachvorne(CObjektliste.Indexof(o));
        } else {
            for (tobjekt_mincad* o : treffer)
                CObjektliste.handleswapebene(combo_reihenfolgeebene + 2, *o);
        }
        objektesave = false;
        undonachkeinundo(*this);
        return true;
    }
}

namespace
{

/// The pattern of the drawing-order and the show/hide dialog on one bit set.
bool ebenenbitsdialog(tmincad& e, qint32& bits, const QString& titel, const QString& ueberschrift,
                      int abstand)
{
    // bits refers to the member itself, so intermediate rounds change it directly. The value on
    // entry serves to restore it on cancel and to detect a change on OK.
    const qint32 alt = bits;
    while (true) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, titel);
        d.add(0, 0, ueberschrift, 1);
        const int proreihe = mincadversion >= 3 ? 3 : 5;
        const int breite = mincadversion >= 3 ? 220 : 130;
        std::array<int, kMincadEbenen + 1> kasten{};
        for (qint32 n = 1; n <= kMincadEbenen; ++n)
            kasten[size_t(n)] = d.add(((n - 1) % proreihe) * breite, 28 + ((n - 1) / proreihe) * 28,
                                      ebenenbeschriftung(n) + u' ', istebeneinbits(bits, n) ? 5 : 6, 1);
        // The rows are rounded up as in the statistics: 20 layers in five columns take 4 rows, so
        // with a distance of 36 y is 28 + 112 + 36 = 176.
        int y = 28 + ((kMincadEbenen + proreihe - 1) / proreihe) * 28 + abstand;
        const int alle = d.add(0, y, QStringLiteral("Alle Ebenen "), 9);
        const int keine = d.add(150, y, QStringLiteral("Keine Ebene "), 9);
        const int umkehren = d.add(300, y, QStringLiteral("Auswahl umkehren "), 9);
        d.addumrahmung(0, y, 58, y + 8, QStringLiteral("Ebenen wählen"));
        y += 56;
        const int ok = d.add(0, y, QStringLiteral("&OK        "), 8);
        d.add(150, y, QStringLiteral("&Abbruch   "), 7);
        const int r = d.doit();
        if (r != ok && r != alle && r != keine && r != umkehren) {
            bits = alt;
            return false;
        }
        // Rebuilt from the boxes in every round, so ticks set by hand are not lost when a helper
        // button is pressed; inverting starts from them.
        bits = 0;
        for (qint32 n = 1; n <= kMincadEbenen; ++n)
            if (d.getbool(kasten[size_t(n)]))
                bits |= ebenenbits[size_t(n)];
        if (r == alle)
            bits = kAlleEbenen;
        else if (r == keine)
            bits = 0;
        else if (r == umkehren)
            bits = ~bits & kAlleEbenen;
        // Compared with the value on entry, so a layer switched off and on again doesn't flag the
        // drawing as changed. The result is true either way, which closes the layer dialog.
        if (r == ok) {
            if (bits != alt)
                e.objektesave = false;
            return true;
        }
    }
}

} // namespace

bool tmincad::ebenenzuerstzuletztdarstellung()
{
    // A ticked layer is one drawn before the main program's graphics, according to the heading
    // passed here.
    return ebenenbitsdialog(*this, mincad_zuzerst_zuletzt_bits,
                            uebersetzedialogtext(QStringLiteral("Darstellungs-Reihenfolge ändern")),
                            QStringLiteral("Welche Ebenen vor Grafik des Hauptprogramms darstellen"), 36);
}

bool tmincad::ebenenauseinblenden()
{
    // Works on the visibility bits directly. The redraw follows in ebenendialog(), once this
    // returns true.
    return ebenenbitsdialog(*this, mincad_ebenen_darstellen_bits,
                            uebersetzedialogtext(QStringLiteral("Ebenen aus- / einblenden")),
                            QStringLiteral("Welche Ebenen aus- / einblenden"), mincadversion >= 3 ? 36 : 12);
}

bool tmincad::ebenensichern()
{
    while (true) {
        ebenenobjektezaehlen();
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Bestätigen"));
        d.add(0, 0, QStringLiteral("Welche Ebene speichern ?"), 1);
        const int liste =
            d.addcombo(0, 28, ebenenliste(this), 300, 300, std::clamp(aktu_ladeneebene, 1, kMincadEbenen), 1);
        const int ok = d.add(0, 84, QStringLiteral("&OK        "), 8);
        d.add(150, 84, QStringLiteral("&Abbruch   "), 7);
        if (d.doit() != ok)
            return false;
        aktu_ladeneebene = std::clamp(d.getcombo(liste), 1, kMincadEbenen);
        // An empty layer is refused before a file name is asked for, so no file without objects is
        // created.
        if (anzobjekteproebene[size_t(aktu_ladeneebene)] == 0) {
            meldunghinweis(uebersetzedialogtext(QStringLiteral("Keine Objekte auf Ebene")) + u' ' +
                               QString::number(aktu_ladeneebene),
                           1);
            continue;
        }
        // Copies are passed, so the name chosen for a single layer doesn't replace the name of the
        // drawing.
        QString muster = datpfad, name = datname;
        if (!dateispeicherndialog(muster, name))
            return false;
        const qint32 altzeichen = aktu_zeichenebene;
        const bool vrd = arbeitefuerVRDmincad;
        // The layer to be saved is put in place of the drawing layer while save() runs, with
        // arbeitefuerVRDmincad off. Both are put back below.
        aktu_zeichenebene = aktu_ladeneebene;
        arbeitefuerVRDmincad = false;
        TextFileWriter f;
        // Failures are collected in gut instead of returning at once, so the two members are
        // restored on every path before the error is reported.
        bool gut = oeffnetextschreiben(f, name);
        if (gut) {
            save(f, true);
            gut = f.commit();
        }
        aktu_zeichenebene = altzeichen;
        arbeitefuerVRDmincad = vrd;
        if (!gut) {
            meldungsboxmitton(QStringLiteral("Fehler"),
                              QStringLiteral("Fehler beim Schreiben von|") + name + QStringLiteral(" !|"),
                              QStringLiteral("OK      |"), 0, 1);
            return false;
        }
        return true;
    }
}
