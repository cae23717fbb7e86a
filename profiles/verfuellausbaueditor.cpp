/*
 * Edits the backfill or the casing layers of a borehole in a dialog that shows one layer at a
 * time. Both entry points run editiereliste, whose outer loop stands on layer n and whose inner
 * loop rebuilds the page after an interpretation of the short text. Once a button ends the inner
 * loop, the typed values go into the record, and then the button moves, inserts, deletes or
 * finishes. Changes are written straight into the lists and counts of the rks record, with no
 * working copy. On leaving, by whatever button, the count is tidied and the layers are sorted by
 * depth.
 */
#include "profiles/verfuellausbaueditor.h"

#include "base/dateiliste.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungsbox.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "sep/sep.h"
#include "sep/sepfehlerdialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

void fehler(const QString& text, const QString& knopf)
{
    meldungsboxmitton(QStringLiteral("Fehler"), text, knopf, 0, 1);
}

// The last argument also cuts longer text, so the result has exactly n characters.
QString fest(const QString& text, int n) { return text.leftJustified(n, u' ', true); }

/// The depth rule: a backfill layer counts when its base lies below 0, a
/// casing layer when it lies below the casing top (NaN counts, as "not ≤").
bool zaehlt(float tiefe, float grenze) { return !(tiefe <= grenze); }

/// The value of a number field that showed `alt` with two decimals (see
/// feldzahl); 0 for no number.
float feldwert(const QString& feld, float alt)
{
    double w = 0;
    return feldzahl(feld, alt, 2, w) ? float(w) : 0.0f;
}

/// One editor for both lists; `ausbau` picks the casing variant.
void editiereliste(rks& p, int start, bool ausbau, bool brunnen)
{
    if (!(ausbau ? p.ausbau : p.verfuell))
        return;
    tverfuellausbau& t = ausbau ? *p.ausbau : *p.verfuell;
    // A reference, so each change of the count reaches p at once. Layers are numbered from 1 to
    // anz.
    qint32& anz = ausbau ? p.anzausbau : p.anzverfuell;
    const float grenze = ausbau ? p.okausbau : 0.0f;
    const QString u = holeeinheitkurz();
    const QString tiefenfehler = ausbau ? QStringLiteral("aktuelle Schichttiefe <= OK Ausbau !!|")
                                        : QStringLiteral("aktuelle Schichttiefe <= 0.0 !!|");
    const QString einfuegefehler = ausbau ? QStringLiteral("aktuelle Schichttiefe <= OK Ausbau !|") : tiefenfehler;
    // Puts the depth on the limit itself, which zaehlt rejects: a cleared layer does not count
    // until a greater depth is entered.
    auto leeren = [&](int j) {
        rverfuellausbau& s = t[j];
        s.ftxt = QString(110, u' ');
        if (!ausbau)
            s.dtxt1 = QString(110, u' ');
        s.bodart = {};
        s.tiefe = ausbau ? p.okausbau : 0.0f;
    };
    // The casing rule: a layer that does not reach below the top is put just below it.
    auto verletzt = [&](rverfuellausbau& s, const QString& meldung) {
        // The small addition lifts the depth just over the limit, 1.5 to 1.501 for instance, so
        // the next check lets the user go on. A backfill layer keeps its depth, and its page
        // simply comes up again.
        if (ausbau)
            s.tiefe = p.okausbau + 0.001f;
        fehler(meldung, QStringLiteral("  OK   |"));
    };
    // One past the maximum is let through on purpose: the check at the top of the loop then
    // reports the full list and steps back to the last layer.
    int n = std::clamp(start, 1, kVerfuellungenMax + 1);
    tdialog& d = *dialog;
    for (;;) {
        if (n > kVerfuellungenMax) {
            fehler(QStringLiteral("Zu viele Schichten !!|"), QStringLiteral("   OK   |"));
            n = kVerfuellungenMax;
            // The next button may just have raised the count to one above the maximum, so it is
            // set back together with n.
            anz = kVerfuellungenMax;
        }
        // Bound anew on each outer pass, because n or the contents of the slot may have changed.
        rverfuellausbau& s = t[n];
        int b = 0;
        // These hold the numbers tdialogadd returns, used both to recognise the pressed button and
        // as indexes into d.a. breite stays 0 when the page has no width field, and later code
        // tests for that.
        int modus = 0, kurz = 0, interpretieren = 0, tiefe = 0, breite = 0, texta = 0, textb = 0, codes = 0;
        int code[4] = {};
        int abbruch = 0, vorherige = 0, naechste = 0, loeschen = 0, einfuegen = 0, fertig = 0;
        for (;;) {
            tdialoginit(d);
            const QString modustext =
                s.mitsepkurz == 5 ? QStringLiteral("SEP-&Kürzel:") : QStringLiteral("VRD-&Kürzel:");
            if (ausbau) {
                tdialogadd(d, 0, 0, QString(), 9999);
                modus = tdialogadd(d, 0, 0, modustext, 9);
                kurz = tdialogaddlang(d, 0, 28, fest(s.sep, 253), 4, 63, 253);
                interpretieren = tdialogadd(d, 384, 0, QStringLiteral("&interpretieren"), 9);
                tdialogadd(d, 0, 59, QStringLiteral("Tiefe [") + u + QStringLiteral(" u. OK Gelände]"), 1);
                tiefe = tdialogadd(d, 180, 56, realzutext(6, 2, s.tiefe), 3);
                tdialogadd(d, 0, 84, QStringLiteral("Text"), 1);
                texta = tdialogaddlang(d, 100, 84, fest(s.ftxt, 110), 4, 54, 110);
                codes = tdialogadd(d, 0, 112, QStringLiteral("&Codes:"), 9);
                for (int k = 0; k < 4; ++k)
                    code[k] = tdialogadd(d, 100 + 50 * k, 112, QString::number(s.bodart[k + 1]), 2);
                abbruch = tdialogadd(d, 320, 112, QStringLiteral("&Abbruch    "), 7);
                tdialogadd(d, 0, 140, QStringLiteral("Schicht:"), 1);
                vorherige = tdialogadd(d, 100, 140, QStringLiteral("&vorherige  "), 9);
                naechste = tdialogadd(d, 210, 140, QStringLiteral("&nächste    "), 8);
                loeschen = tdialogadd(d, 320, 140, QStringLiteral("&löschen    "), 7);
                einfuegen = tdialogadd(d, 430, 140, QStringLiteral("&einfügen   "), 9);
                fertig = tdialogadd(d, 430, 112, QStringLiteral("&fertig     "), 9);
            } else {
                modus = tdialogadd(d, 0, 0, modustext, 9);
                kurz = tdialogaddlang(d, 0, 28, fest(s.sep, 253), 4, 63, 253);
                tdialogadd(d, 0, 28, QString(), s.mitsepkurz == 5 ? 999 : 9999);
                interpretieren = tdialogadd(d, 408, 0, QStringLiteral("&interpretieren"), 9);
                tdialogadd(d, 0, 56, QStringLiteral("Tiefe"), 1);
                tiefe = tdialogadd(d, 100, 56, realzutext(6, 2, s.tiefe), 3);
                if (brunnen) {
                    tdialogadd(d, 200, 56, QStringLiteral("Breite"), 1);
                    breite = tdialogadd(d, 300, 56, realzutext(6, 2, s.vdm), 3);
                } else {
                    tdialogadd(d, 200, 56, QString(), 999);
                    tdialogadd(d, 300, 56, QString(), 999);
                }
                tdialogadd(d, 0, 84, QStringLiteral("TextA"), 1);
                texta = tdialogaddlang(d, 100, 84, fest(s.ftxt, 110), 4, 54, 110);
                tdialogadd(d, 0, 112, QStringLiteral("TextB"), 1);
                textb = tdialogaddlang(d, 100, 112, fest(s.dtxt1, 110), 4, 54, 110);
                codes = tdialogadd(d, 0, 140, QStringLiteral("&Codes:"), 9);
                for (int k = 0; k < 4; ++k)
                    code[k] = tdialogadd(d, 100 + 50 * k, 140, QString::number(s.bodart[k + 1]), 2);
                abbruch = tdialogadd(d, 320, 140, QStringLiteral("&Abbruch   "), 7);
                tdialogadd(d, 0, 168, QStringLiteral("Schicht:"), 1);
                vorherige = tdialogadd(d, 100, 168, QStringLiteral("&vorherige "), 9);
                naechste = tdialogadd(d, 210, 168, QStringLiteral("&nächste   "), 8);
                loeschen = tdialogadd(d, 320, 168, QStringLiteral("&löschen   "), 7);
                einfuegen = tdialogadd(d, 430, 168, QStringLiteral("&einfügen  "), 9);
                fertig = tdialogadd(d, 430, 140, QStringLiteral("&fertig    "), 9);
            }
            tdialoganordnen(d);
            tdialogtitel(d, (ausbau ? QStringLiteral("Ausbaudaten ") : QStringLiteral("\"Verfülldaten\" ")) +
                                p.bez.trimmed() + QStringLiteral(" / Schicht ") + QString::number(n),
                         1);
            b = 0;
            tdialogdoit(d, b);
            // Leaves before anything on the page is read, so fields typed since the last transfer
            // are dropped. Results of an earlier interpretation and changes on other layers stay.
            if (b == abbruch || b < 1 || d.keincancelbutton)
                break;
            // Stored ahead of the button tests, so the short text survives a mode switch and is
            // current when it is interpreted.
            s.sep = ohneendleer(d.a[size_t(kurz)].stri);
            if (b == modus) {
                s.mitsepkurz = s.mitsepkurz == 5 ? 6 : 5;
                // The chosen mode also becomes the default, which is handed to casing layers
                // opened later.
                mitsepstandard = s.mitsepkurz;
                // Casing shows its page again at once from the record. Backfill runs on to the
                // break below, so its typed fields are stored before the page returns.
                if (ausbau)
                    continue;
            } else {
                // The hook may be unset. It is called for paging and for the code list as well,
                // whether or not a value changed.
                if (profileditordienste.ungesichert)
                    profileditordienste.ungesichert();
            }
            if (b != interpretieren)
                break;
            // Depth and width are taken before the interpretation, because the rebuilt page shows
            // the record and would otherwise lose what was typed.
            s.tiefe = feldwert(d.a[size_t(tiefe)].stri, s.tiefe);
            if (brunnen && breite) {
                s.vdm = feldwert(d.a[size_t(breite)].stri, s.vdm);
                // The negated test also catches NaN; the width never drops below 0.01 here.
                if (!(s.vdm > 0.01f))
                    s.vdm = 0.01f;
            }
            // Mode 5 goes through the sep object and changes nothing if there is none. Any other
            // mode uses interpretierekuerzel, which yields texts and codes but no depth, so the
            // typed depth stands.
            if (s.mitsepkurz == 5) {
                if (sep) {
                    interpretiereundzeige(*sep, s.sep, 5, p.bez + QStringLiteral(" Schicht: ") + QString::number(n));
                    // A short text without a readable depth keeps the depth typed.
                    if (sep->tiefegelesen())
                        s.tiefe = sep->gettiefe();
                    QString a, zwei, c;
                    // The middle part is fetched but not used: the first part fills ftxt and the
                    // third dtxt1, each limited to the 110 characters of its field.
                    sep->getlangtextquor(a, zwei, c, 110, 110, 110);
                    s.ftxt = a.left(110);
                    if (!ausbau)
                        s.dtxt1 = c.left(110);
                    s.bodart[1] = sep->geti1();
                    s.bodart[2] = sep->geti2();
                    s.bodart[3] = sep->geti3();
                    s.bodart[4] = sep->geti4();
                }
            } else {
                QString haupt, dritt, zweit, kurzzeile;
                qint32 c1 = 0, c2 = 0, c3 = 0, c4 = 0;
                interpretierekuerzel(s.sep, haupt, dritt, zweit, kurzzeile, c1, c2, c3, c4);
                s.ftxt = haupt.left(110);
                if (!ausbau)
                    s.dtxt1 = dritt.left(110);
                s.bodart = {};
                s.bodart[1] = c1;
                s.bodart[2] = c2;
                s.bodart[3] = c3;
                s.bodart[4] = c4;
            }
        }
        // The inner loop ends for ordinary buttons too, so the test is repeated here to leave the
        // outer loop.
        if (b == abbruch || b < 1 || d.keincancelbutton)
            break;

        // Deleting skips the transfer, since the values would go into a record that is about to be
        // overwritten.
        if (b != loeschen) {
            // Take the typed values.
            const QString ta = ohneendleer(d.a[size_t(texta)].stri);
            // The casing page has no second text field; taking the stored text keeps the
            // comparison below from seeing a change.
            const QString tb = ausbau ? s.dtxt1 : ohneendleer(d.a[size_t(textb)].stri);
            // Starts as a copy so that entry 0, which no field shows, stays as it is; the four
            // fields fill entries 1 to 4.
            kenvec c = s.bodart;
            for (int k = 0; k < 4; ++k) {
                qint32 v = 0;
                bodencodeausfeld(d.a[size_t(code[k])].stri, v);
                c[k + 1] = v;
            }
            const float tf = feldwert(d.a[size_t(tiefe)].stri, s.tiefe);
            const float bf = brunnen && breite ? feldwert(d.a[size_t(breite)].stri, s.vdm) : s.vdm;
            if (ta != s.ftxt || tb != s.dtxt1 || c != s.bodart || tf != s.tiefe || bf != s.vdm) {
                s.ftxt = ta;
                s.dtxt1 = tb;
                s.bodart = c;
                s.tiefe = tf;
                s.vdm = bf > 0.01f ? bf : 0.01f;
            }
            // A layer past the end joins the list as soon as its depth counts: with an empty list,
            // n = 1 and a depth of 2.00, the count becomes 1.
            if (anz < n && zaehlt(s.tiefe, grenze))
                anz = n;
        }

        if (b == vorherige) {
            // The last layer, or one beyond it, may be left backwards even without a valid depth;
            // an inner layer must be put right first.
            if (zaehlt(s.tiefe, grenze) || n >= anz)
                n = std::max(1, n - 1);
            else
                verletzt(s, tiefenfehler);
        } else if (b == naechste) {
            if (zaehlt(s.tiefe, grenze) || std::isnan(s.tiefe)) {
                // Going on from the last layer opens a new one and counts it straight away. If it
                // never gets a valid depth, the tidying at the end takes it off again.
                ++n;
                if (anz < n)
                    ++anz;
                // Sets the mode of the slot after the last layer in advance, so it opens with the
                // mode last chosen. The bound keeps the index within the casing slots.
                if (ausbau && anz < kAusbautenMax)
                    t[anz + 1].mitsepkurz = qint8(mitsepstandard);
            } else {
                verletzt(s, tiefenfehler);
            }
        } else if (b == loeschen) {
            // Closes the gap from above: for n = 2 of 4, layers 3 and 4 move down, the leftover
            // slot 4 is cleared and the count becomes 3.
            for (int j = n; j < anz; ++j)
                t[j] = t[j + 1];
            // On an empty list this clears slot 1 and brings the count back to 0 instead of -1.
            anz = std::max(anz, 1);
            leeren(anz);
            --anz;
            n = std::max(1, std::min(n, anz));
        } else if (b == einfuegen) {
            if (anz + 1 > kVerfuellungenMax) {
                fehler(QStringLiteral("Zu viele Schichten !!|"), QStringLiteral("   OK   |"));
            } else if (!zaehlt(s.tiefe, grenze)) {
                verletzt(s, einfuegefehler);
            } else {
                // Runs from the end so that no layer is overwritten before it has moved: for n = 2
                // of 3, 3 goes to 4, then 2 to 3. n stays, and the page shows the cleared slot.
                for (int j = anz; j >= n; --j)
                    t[j + 1] = t[j];
                leeren(n);
                ++anz;
            }
        } else if (b == fertig) {
            // A layer beyond the last one is not part of the list: leaving it
            // is always allowed, so an empty list cannot trap the user.
            if (!zaehlt(s.tiefe, grenze) && n < anz)
                verletzt(s, tiefenfehler);
            else
                break;
        } else if (b == codes) {
            QString info;
            codenummerninfo(info);
            meldungsbox(QStringLiteral("Codes"), info, QStringLiteral("  OK  |"), kMeldungUnuebersetzt, 1);
        }
    }

    // Tidy and sort.
    if (anz > 0 && !zaehlt(t[anz].tiefe, grenze))
        --anz;
    // An interpretation followed by Abbruch can leave a valid depth in a layer past the end,
    // because that path skips the transfer that raises the count. It is counted here.
    if (anz < n && n <= kVerfuellungenMax && zaehlt(t[n].tiefe, grenze))
        anz = n;
    // The negated comparison treats a NaN depth as out of order. Layers of equal depth count as
    // sorted and are left alone.
    bool unsortiert = false;
    for (int j = 2; j <= anz; ++j)
        unsortiert = unsortiert || !(t[j].tiefe >= t[j - 1].tiefe);
    if (unsortiert)
        for (int j = 1; j <= anz; ++j)
            for (int k = j + 1; k <= anz; ++k)
                if (!(t[k].tiefe >= t[j].tiefe))
                    std::swap(t[j], t[k]);
}

} // namespace

// Only a brunnen value of exactly 1 brings up the width field. The unnamed argument is ignored, as
// it is for the casing.
void editiereverfuellung(rks& p, int, int start, int brunnen) { editiereliste(p, start, false, brunnen == 1); }

void editiereausbau(rks& p, int, int start) { editiereliste(p, start, true, false); }
