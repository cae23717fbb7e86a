/*
 * Runs one form in a loop that turns display settings into presets and copies them into the loaded
 * profiles. Each pass builds the dialog anew from the preset globals and the kept field texts,
 * waits for a button, reads the fields back and handles that one button. A group's button stores
 * its preset first and then hands two small functions to `fueralle`, one that tells whether a
 * profile differs and one that writes the value. Fields with decimals go through `zahl`, and a
 * refused text leads back into the loop as it was typed. Only the closing branch leaves the loop.
 */
#include "profiles/fuerallebodenprofile.h"

#include "base/dateiliste.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "profiles/profileinstellungen.h"

#include <algorithm>
#include <cmath>
#include <functional>

// Ticked is 5 and unticked is 6 for the boxes of this form, so this one starts unticked.
int homogenbereichnehmenstandard = 6;
double hoeheversatzstandard = 0;

namespace
{

void hinweis(const QString& text) { meldungsboxmitton(QStringLiteral("Information"), text, QStringLiteral("   OK   |"), 0, 1); }

/// Writes a value into every profile (and with `alle` every well too); one
/// undo step first when `mitundo` and some entry differs.
void fueralle(bool alle, bool mitundo, const std::function<bool(const rks&)>& anders,
              const std::function<void(rks&)>& setzen)
{
    // Profiles are counted from 1 and a slot may be null, so that test comes first. Without
    // `alle`, entries whose `bohrung_brunnen` is not 0 are left out.
    auto betroffen = [alle](int i) {
        return bohrprofile[i] && (alle || bohrprofile[i]->bohrung_brunnen == 0);
    };
    // The whole list is compared before anything is written, because the undo step has to hold the
    // old values. One differing profile is enough, and the `||` then skips the remaining
    // comparisons.
    bool unterschied = false;
    for (int i = 1; i <= anzbohrprofile; ++i)
        unterschied = unterschied || (betroffen(i) && anders(*bohrprofile[i]));
    if (unterschied && mitundo && profileditordienste.undospeichern)
        profileditordienste.undospeichern();
    for (int i = 1; i <= anzbohrprofile; ++i)
        if (betroffen(i))
            setzen(*bohrprofile[i]);
    // Runs even when no value differed. Both hooks may be unset and are tested before the call.
    if (profileditordienste.ungesichert)
        profileditordienste.ungesichert();
    hinweis(QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!|"));
}

/// The number of a field filled with `wert` at `stellen` decimals: a text
/// that still shows it leaves `wert` whole. False when the text is no number.
bool zahl(const QString& text, double& wert, int stellen)
{
    // The field shows a rounded value, so reading it back would lose digits. With `wert` 12.34 and
    // one decimal the field holds 12.3; if that text comes back, `wert` stays 12.34, and only
    // another text replaces it. Trimming both sides makes the padding of the field irrelevant.
    if (text.trimmed() == realzutext(1, stellen, wert).trimmed())
        return true;
    // Parsed into a separate variable, so `wert` keeps its old value when the text is refused. The
    // number passes through a float, so a typed 0.1 comes back as the float nearest to it.
    float w = 0;
    if (!textzusingle(text.trimmed(), w))
        return false;
    wert = w;
    return true;
}

} // namespace

void fuerallebodenprofile()
{
    const QString u = holeeinheitkurz();
    // Field texts survive the rebuilding of the dialog after each button.
    QString anschlaege = QString::number(maxanschlaegestandard).rightJustified(3);
    QString gwabstand = realzutext(6, 2, gwabstdvomprofilstandard);
    // The preset is a text with parts split by '#', the first being the alignment from 1 to 3.
    // `toInt` gives 0 for an empty or non-numeric part, and the clamp turns that into 1.
    const int ausrichtung = std::clamp(getteilstring(artbezeichnunghoehestandard, 1, u'#').trimmed().toInt(), 1, 3);
    int auswahl = ausrichtung;
    QString bezmm = realzutext(5, 1, bezeichnunghoehemm(artbezeichnunghoehestandard, 2));
    QString hoehemm = realzutext(5, 1, bezeichnunghoehemm(artbezeichnunghoehestandard, 3));
    QString versatz = realzutext(8, 2, hoeheversatzstandard);
    // Builds the preset text from the two millimetre fields and the chosen alignment. It starts
    // from the stored numbers so that `zahl` can recognise an untouched field, reports the first
    // bad field, and leaves `ergebnis` alone on failure. The captures are references, so it sees
    // the texts read after the dialog has closed.
    auto format = [&](QString& ergebnis) {
        double b = bezeichnunghoehemm(artbezeichnunghoehestandard, 2);
        double h = bezeichnunghoehemm(artbezeichnunghoehestandard, 3);
        if (!zahl(bezmm, b, 1)) {
            hinweis(QStringLiteral("Fehlerhafte Angabe bei Bezeichnung !!|"));
            return false;
        }
        if (!zahl(hoehemm, h, 1)) {
            hinweis(QStringLiteral("Fehlerhafte Angabe bei Höhe !!|"));
            return false;
        }
        ergebnis = bezeichnunghoeheformat(auswahl, b, h);
        return true;
    };
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Für alle Bodenprofile"));
        int y = 0;
        const int kurz = d.add(0, y, QStringLiteral("&Kurztexte eintragen"), kurztextnehmenstandard == 5 ? 5 : 6);
        const int bkurz = d.add(300, y, QStringLiteral("&für alle"), 9);
        y += 28;
        const int gruppe = d.add(0, y, QStringLiteral("&Bodengruppe eintragen"), bodengruppenehmenstandard == 5 ? 5 : 6);
        const int bgruppe = d.add(300, y, QStringLiteral("fü&r alle"), 9);
        y += 28;
        const int homogen = d.add(0, y, QStringLiteral("Homogenbereiche eintragen"), homogenbereichnehmenstandard == 5 ? 5 : 6);
        const int bhomogen = d.add(300, y, QStringLiteral("fü&r alle"), 9);
        y += 28;
        const int rechts = d.add(0, y, QStringLiteral("&Profiltexte nach rechts"), profilnachrechtsstandard == 5 ? 5 : 6);
        const int brechts = d.add(300, y, QStringLiteral("für a&lle"), 9);
        d.addumrahmung(0, 0, 50, y, QStringLiteral("Kurztexte / Bodengr."));
        y += 56;
        const int y2 = y;
        const int normal = d.add(0, y, QStringLiteral("&normal"), artabshoeherksstandard == 0 ? 5 : 6);
        const int nurabs = d.add(0, y + 28, QStringLiteral("n&ur absolute Tiefen"), artabshoeherksstandard == 1 ? 5 : 6);
        const int plusabs =
            d.add(0, y + 56, QStringLiteral("ab&solute Tiefen zusätzlich"), artabshoeherksstandard == 2 ? 5 : 6);
        // The options are given by the first and last id, so `nurabs` has to be added between
        // these two. The first argument numbers the group: 1 here, 2 for the line mode, 3 for the
        // groundwater depths.
        d.nureiner(1, 1, normal, plusabs);
        const int btiefen = d.add(300, y, QStringLiteral("&für alle"), 9);
        y += 84;
        const int links = d.add(0, y, QStringLiteral("Tiefenbeschriftung &links"), tiefelinksstandard == 5 ? 5 : 6);
        const int blinks = d.add(300, y, QStringLiteral("fü&r alle"), 9);
        d.addumrahmung(0, y2, 50, y, QStringLiteral("Tiefenbeschriftung"));
        y += 56;
        const int y3 = y;
        const int ein = d.add(0, y, QStringLiteral("&einzeilig"), mehrzeiligstandard == 101 ? 5 : 6);
        const int zwei = d.add(0, y + 28, QStringLiteral("&zweizeilig"), mehrzeiligstandard == 102 ? 5 : 6);
        const int mehr = d.add(0, y + 56, QStringLiteral("&mehrzeilig"), mehrzeiligstandard == 103 ? 5 : 6);
        const int mehra1 =
            d.add(0, y + 84, QStringLiteral("mehrzeilig Text A1 &getrennt"), mehrzeiligstandard == 104 ? 5 : 6);
        d.nureiner(2, 1, ein, mehra1);
        y += 112;
        d.add(0, y, QStringLiteral("Anzahl Anschläge bei mehrzeilig:"), 1);
        const int fanschlaege = d.addlang(250, y, anschlaege, 4, 5, 5);
        const int bzeilig = d.add(300, y3, QStringLiteral("&für alle"), 9);
        y += 28;
        const int eng = d.add(0, y, QStringLiteral("&Texte eng ans Profil"), texteengstandard == 5 ? 5 : 6);
        const int beng = d.add(300, y, QStringLiteral("fü&r alle"), 9);
        d.addumrahmung(0, y3, 50, y, QStringLiteral("Langtexte"));
        y += 56;
        const int y4 = y;
        d.add(0, y, QStringLiteral("Abstand Grundwasser [") + u + QStringLiteral("]:"), 1);
        const int fgw = d.addlang(200, y, gwabstand, 4, 8, 15);
        const int bgw = d.add(300, y, QStringLiteral("&für alle"), 9);
        y += 28;
        const int mittiefe = d.add(0, y, QStringLiteral("&Tiefen eintragen"), mittiefestandard == 5 ? 5 : 6);
        const int ohnetiefe = d.add(0, y + 28, QStringLiteral("Tiefen &nicht eintragen"), mittiefestandard == 5 ? 6 : 5);
        d.nureiner(3, 1, mittiefe, ohnetiefe);
        const int btiefetexte = d.add(300, y, QStringLiteral("fü&r alle"), 9);
        y += 28;
        d.addumrahmung(0, y4, 50, y, QStringLiteral("Grundwasser + Texte links"));
        y += 56;
        const int y5 = y;
        d.add(0, y, QStringLiteral("Bezeichnung / Höhe:"), 1);
        const int combo = d.addcombo(200, y, QStringLiteral("zentriert   |rechtsbündig|linksbündig |"), 120, 100, auswahl);
        y += 28;
        d.add(0, y, QStringLiteral("Bezeichnung [mm] über OK Profil:"), 1);
        const int fbez = d.addlang(250, y, bezmm, 4, 6, 15);
        y += 28;
        d.add(0, y, QStringLiteral("Höhe [mm] über OK Profil:"), 1);
        const int fhoehe = d.addlang(250, y, hoehemm, 4, 6, 15);
        const int bbez = d.add(350, y5, QStringLiteral("für a&lle"), 9);
        d.addumrahmung(0, y5, 50, y, QStringLiteral("Bezeichnung / Höhe"));
        y += 56;
        const int y6 = y;
        d.add(0, y, QStringLiteral("Höhenversatz") + QStringLiteral(" [m]"), 1);
        const int fversatz = d.addlang(200, y, versatz, 4, 8, 15);
        const int bversatz = d.add(300, y, QStringLiteral("für a&lle"), 9);
        d.addumrahmung(0, y6, 50, y, QStringLiteral("Höhenversatz"));
        y += 56;
        const int schliessen = d.add(0, y, QStringLiteral("&Schließen"), 8);
        // The close button is the form's cancel button too: Escape and the
        // close box press it.
        d.setzeescapeknopf(schliessen);
        const int b = d.doit();

        // The fields as the user left them.
        anschlaege = d.gettxt(fanschlaege);
        gwabstand = d.gettxt(fgw);
        bezmm = d.gettxt(fbez);
        hoehemm = d.gettxt(fhoehe);
        versatz = d.gettxt(fversatz);
        // A result outside 1 to 3 keeps the former choice, so `bezeichnunghoeheformat` gets one of
        // the three alignments.
        if (const int k = d.getcombo(combo); k >= 1 && k <= 3)
            auswahl = k;
        const int tiefenart = d.getbool(nurabs) ? 1 : d.getbool(plusabs) ? 2 : 0;
        const int tiefen56 = d.getbool56(links);
        const int zeilen = d.getbool(zwei) ? 102 : d.getbool(mehr) ? 103 : d.getbool(mehra1) ? 104 : 101;

        // A result outside the ids of the form counts as closing too, so the loop cannot go on
        // with an unknown button.
        if (b == schliessen || b < 1 || b > d.getanza()) {
            kurztextnehmenstandard = d.getbool56(kurz);
            bodengruppenehmenstandard = d.getbool56(gruppe);
            homogenbereichnehmenstandard = d.getbool56(homogen);
            // Both numbers are tested here first because `format` would show a message. A text
            // that is no number leaves the old preset in place and the form closes quietly.
            double x = 0;
            if (zahl(bezmm, x, 1) && zahl(hoehemm, x, 1)) {
                QString f;
                if (format(f))
                    artbezeichnunghoehestandard = f;
            }
            return;
        }
        if (b == bkurz) {
            const int v = kurztextnehmenstandard = d.getbool56(kurz);
            artabshoeherksstandard = tiefenart;
            fueralle(false, true, [v](const rks& p) { return p.kurztextnehmen != v; },
                     [v](rks& p) { p.kurztextnehmen = v; });
        } else if (b == bgruppe) {
            const int v = bodengruppenehmenstandard = d.getbool56(gruppe);
            // Soil group and homogeneous range exclude each other within a profile: setting one to
            // 5 sets the other to 6. The comparison has to cover both fields; a profile with 5 in
            // both and `v` = 5 would otherwise count as unchanged and lose its second value
            // without an undo step.
            fueralle(
                false, true,
                [v](const rks& p) { return p.bodengruppenehmen != v || (v == 5 && p.homogenbereichnehmen != 6); },
                [v](rks& p) {
                    p.bodengruppenehmen = v;
                    if (v == 5)
                        p.homogenbereichnehmen = 6;
                });
        } else if (b == bhomogen) {
            const int v = homogenbereichnehmenstandard = d.getbool56(homogen);
            // The mirror image of the soil group branch, with the two fields exchanged.
            fueralle(
                false, true,
                [v](const rks& p) { return p.homogenbereichnehmen != v || (v == 5 && p.bodengruppenehmen != 6); },
                [v](rks& p) {
                    p.homogenbereichnehmen = v;
                    if (v == 5)
                        p.bodengruppenehmen = 6;
                });
        } else if (b == brechts) {
            const int v = profilnachrechtsstandard = d.getbool56(rechts);
            fueralle(false, true, [v](const rks& p) { return p.profilnachrechts != v; },
                     [v](rks& p) { p.profilnachrechts = v; });
        } else if (b == btiefen) {
            const int v = artabshoeherksstandard = tiefenart;
            fueralle(false, true, [v](const rks& p) { return p.artabshoeherks != v; },
                     [v](rks& p) { p.artabshoeherks = v; });
        } else if (b == blinks) {
            const int v = tiefelinksstandard = tiefen56;
            fueralle(false, true, [v](const rks& p) { return p.tiefelinks != v; }, [v](rks& p) { p.tiefelinks = v; });
        } else if (b == bzeilig) {
            // The line mode is the preset before the count is read, and
            // stays so when the count is refused.
            mehrzeiligstandard = zeilen;
            qint32 n = 0;
            if (!textzuint(anschlaege.trimmed(), n)) {
                hinweis(QStringLiteral("Fehlerhafte Angabe bei Anschlägen !!|"));
                continue;
            }
            // The count is stored in a `quint8`, so it is limited to 0 to 255 before the cast: 300
            // becomes 255 instead of wrapping to 44. The field text is rewritten so that the form
            // shows the limited number.
            maxanschlaegestandard = std::clamp(n, 0, 255);
            anschlaege = QString::number(maxanschlaegestandard).rightJustified(3);
            const int z = zeilen, a = maxanschlaegestandard;
            fueralle(false, true, [z, a](const rks& p) { return p.mehrzeilig != z || p.maxanschlaege != a; },
                     [z, a](rks& p) {
                         p.mehrzeilig = quint8(z);
                         p.maxanschlaege = quint8(a);
                     });
        } else if (b == beng) {
            const int v = texteengstandard = d.getbool56(eng);
            fueralle(false, true, [v](const rks& p) { return p.texteeng != v; },
                     [v](rks& p) { p.texteeng = quint8(v); });
        } else if (b == bgw) {
            double v = gwabstdvomprofilstandard;
            if (!zahl(gwabstand, v, 2)) {
                hinweis(QStringLiteral("Fehlerhafte Angabe bei Abstand Grundwasser !!|"));
                continue;
            }
            gwabstdvomprofilstandard = v;
            // The profile holds a float and `v` is a double, so an exact comparison would see a
            // difference between 0.1 and its float. Deviations up to 0.001 count as equal.
            fueralle(true, true, [v](const rks& p) { return std::fabs(p.gwabstdvomprofil - v) > 0.001; },
                     [v](rks& p) { p.gwabstdvomprofil = float(v); });
        } else if (b == btiefetexte) {
            const int v = mittiefestandard = d.getbool(mittiefe) ? 5 : 6;
            fueralle(true, false, [](const rks&) { return false; }, [v](rks& p) {
                // The arrays are filled from index 1, and the limit `kSeitentexteMax` keeps a
                // larger count from running past them. The setting sits on each text, so both
                // lists have to be walked.
                for (int i = 1; i <= std::min(p.txtct1, kSeitentexteMax); ++i)
                    p.txtli1[i].mittiefe = quint8(v);
                for (int i = 1; i <= std::min(p.txtct2, kSeitentexteMax); ++i)
                    p.txtli2[i].mittiefe = quint8(v);
            });
        } else if (b == bbez) {
            QString f;
            if (!format(f))
                continue;
            artbezeichnunghoehestandard = f;
            fueralle(true, true, [f](const rks& p) { return p.artbezeichnunghoehe != f; },
                     [f](rks& p) { p.artbezeichnunghoehe = f; });
        } else if (b == bversatz) {
            double v = hoeheversatzstandard;
            if (!zahl(versatz, v, 2)) {
                hinweis(QStringLiteral("Fehlerhafte Angabe bei Höhenversatz !!|"));
                continue;
            }
            hoeheversatzstandard = v;
            // Uses the same tolerance as the groundwater distance, and likewise includes the
            // wells.
            fueralle(true, true, [v](const rks& p) { return std::fabs(p.hoeheversatz - v) > 0.001; },
                     [v](rks& p) { p.hoeheversatz = float(v); });
        }
    }
}
