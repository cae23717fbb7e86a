/*
 * Draws one borehole profile in layers and repairs the profile data so that it can be drawn. The
 * repair pass walks the 1-based profile table, derives or corrects widths first, then casing and
 * layer depths, and last the height text, changing the shared records in place. It calls the layer
 * sort when neighbouring depths do not ascend. Drawing takes the same records and passes an abort
 * in any stage up to its caller.
 */
#include "profiles/profilszene.h"

#include "base/blatt.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"
#include "profiles/bohrprofilzeichnen.h"
#include "profiles/brunnenzeichnen.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildaten.h"
#include "profiles/schichttexte.h"

#include <algorithm>
#include <cmath>

#include <algorithm>
#include <cmath>

// Clamped to the table size, so that loops from 1 to this value stay inside bohrprofile even when
// the stored count is out of range.
int bohrprofilanzahl() { return std::clamp(anzbohrprofile, 0, kProfileMax); }

bool bohrprofilzeichnen(int nr)
{
    // A number without a profile is not an abort: true lets the caller go on with the next one.
    if (nr < 1 || nr > bohrprofilanzahl() || !bohrprofile[nr])
        return true;
    rks& p = *bohrprofile[nr];
    // The backfill lies under the log, the casing over it.
    const qint32 modus = p.bohrung_brunnen == 1 ? 1 : 0;
    if (p.verfuelldarstellen == JA && p.anzverfuell >= 1 && !zeichnebrunnen(modus, p, nr))
        return false;
    if (!zeichneprofil(modus, p, false))
        return false;
    if (p.ausbaudarstellen == JA && p.anzausbau >= 1)
        return zeichneausbau(p, nr);
    return true;
}

// Works on slots 1 to n, with n limited to the layers the profile has room for. Layers and their
// sepdat entries move together.
void sortiereschichten(rks& p)
{
    const int n = std::clamp(p.schct, 0, std::min(p.maxschct, kSchichtenMax));
    // Only a profile with a pair out of order (or a depth that is no
    // number) is sorted.
    bool geordnet = true;
    for (int i = 2; i <= n && geordnet; ++i) {
        const float a = p.lage(i - 1).tiefe, b = p.lage(i).tiefe;
        geordnet = !(a > b) && !std::isnan(a) && !std::isnan(b);
    }
    if (geordnet)
        return;
    // Exchange sort on whole layer entries. The negated >= also swaps when one depth is not a
    // number, so the loops still end after a fixed number of steps.
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (!(p.lage(j).tiefe >= p.lage(i).tiefe)) {
                std::swap((*p.schicht)[i], (*p.schicht)[j]);
                // sepdat is indexed like the layers, so the same pair has to be exchanged there or
                // its data would belong to the wrong layer.
                if (p.sepdat)
                    p.sepdat->swapsep(i, j);
            }
}

namespace
{

void meldung(bool meldungen, const QString& text, bool breite)
{
    if (meldungen)
        meldungsboxmitton(QStringLiteral("Fehler"), text,
                          breite ? QStringLiteral(" weiter |") : QStringLiteral("  weiter |"), 0, 1);
}

} // namespace

void bohrprofilepruefen(bool meldungen)
{
    // Width of one drawing step at the current scale; the limit for every width below is 320
    // steps. With a scale value of 100, u is 0.025 and the limit is 8.
    const double u = 0.25 * holemassstabx() / 1000;
    const QString maxbreite =
        QStringLiteral("Maximale Breite = ") + realzutext(5, 3, 320 * u) + QLatin1Char('|');
    for (int nr = 1; nr <= bohrprofilanzahl(); ++nr) {
        if (!bohrprofile[nr])
            continue;
        rks& p = *bohrprofile[nr];
        // The count is brought into range before anything below uses it as a loop end.
        p.schct = std::clamp(p.schct, 0, kSchichtenMax);
        bereinigekonsistenzen(p);
        if (p.bohrung_brunnen == 1 && p.schct >= 1) {
            // In this mode the profile width is derived: it is the largest sdm of the layers, so a
            // width entered elsewhere is overwritten.
            float b = p.lage(1).sdm;
            for (int i = 2; i <= p.schct; ++i)
                b = std::max(b, p.lage(i).sdm);
            p.bohrbreite = b;
        }
        if (std::nearbyint(p.bohrbreite / u) > 320) {
            meldung(meldungen,
                    QStringLiteral("Bohrprofil ") + p.bez + QStringLiteral(" ist zu breit !|") + maxbreite,
                    true);
            for (int i = 1; i <= p.schct; ++i)
                if (p.lage(i).sdm / u > 320)
                    p.lage(i).sdm = float(0.99 * 320 * u);
        }
        // The negated comparison also catches a width that is not a number.
        if (!(p.bohrbreite > 0)) {
            meldung(meldungen, QStringLiteral("Profildicke <= 0 bei ") + p.bez + QLatin1Char('|'), false);
            for (int i = 1; i <= p.schct; ++i)
                if (!(p.lage(i).sdm > 0))
                    p.lage(i).sdm = float(0.1 * 320 * u);
        }
        const int anzv = std::clamp(p.anzverfuell, 0, kVerfuellungenMax);
        if (p.verfuelldarstellen == JA && p.verfuell) {
            // The direction depends on the mode: with 1 the backfill width is the largest vdm, at
            // least 0.01; otherwise the one width is copied to every backfill entry.
            if (p.bohrung_brunnen == 1) {
                p.verfuellbreite = 0.01f;
                for (int k = 1; k <= anzv; ++k)
                    p.verfuellbreite = std::max(p.verfuellbreite, (*p.verfuell)[k].vdm);
            } else {
                for (int k = 1; k <= anzv; ++k)
                    (*p.verfuell)[k].vdm = p.verfuellbreite;
            }
            // Reached only in the other mode, since the derived width above starts at 0.01.
            if (anzv > 0 && !(p.verfuellbreite > 0)) {
                meldung(meldungen, QStringLiteral("Verfüllungsbreite <= 0 bei ") + p.bez + QLatin1Char('|'),
                        false);
                p.verfuellbreite = 0.01f;
            }
            // Compared after rounding to whole steps, so 320.4 still passes. The replacement of
            // 0.9 times the limit is 288 steps.
            if (std::nearbyint(p.verfuellbreite / u) > 320) {
                meldung(meldungen,
                        QStringLiteral("Verfüllungsbreite Brunnen ") + p.bez +
                            QStringLiteral(" ist zu groß !|") + maxbreite,
                        true);
                p.verfuellbreite = float(0.9 * 320 * u);
            }
        }
        const int anza = std::clamp(p.anzausbau, 0, kAusbautenMax);
        if (p.ausbaudarstellen == JA && anza > 0 && p.ausbau) {
            if (!(p.ausbaubreite > 0)) {
                meldung(meldungen, QStringLiteral("Ausbaubreite <= 0 bei ") + p.bez + QLatin1Char('|'),
                        false);
                p.ausbaubreite = 0.01f;
            }
            // An entry not below the casing top moves that top to 0.01 above the first entry, for
            // example 1.99 for a first depth of 2.00. Later turns compare with the moved top.
            for (int k = 1; k <= anza; ++k)
                if (!((*p.ausbau)[k].tiefe > p.okausbau)) {
                    meldung(meldungen,
                            QStringLiteral("Schichttiefe (Ausbau) < OK Ausbau bei|") + p.bez +
                                QLatin1Char('|'),
                            false);
                    p.okausbau = (*p.ausbau)[1].tiefe - 0.01f;
                }
            if (std::nearbyint(p.ausbaubreite / u) > 320) {
                meldung(meldungen,
                        QStringLiteral("Ausbaubreite Bohrprofil ") + p.bez +
                            QStringLiteral(" ist zu groß !|") + maxbreite,
                        true);
                p.ausbaubreite = float(0.9 * 320 * u);
            }
        }
        const QString keine = QStringLiteral("keine Schicht definiert bei ") + p.bez + QLatin1Char('|');
        if (p.schct < 1) {
            meldung(meldungen, keine, false);
            // Storage must exist before lage(1) is written; if it cannot be reserved, the profile
            // stays without layers.
            if (reserviereschichten(p, 1)) {
                p.schct = 1;
                p.lage(1).tiefe = 0.01f;
            }
        } else if (!(p.lage(p.schct).tiefe > 0)) {
            meldung(meldungen, keine, false);
            p.lage(p.schct).tiefe = 0.01f;
        }
        for (int j = 2; j <= p.schct; ++j)
            if (!(p.lage(j - 1).tiefe < p.lage(j).tiefe)) {
                meldung(meldungen,
                        QStringLiteral("Schichttiefe der Schicht ") + intzutext(j - 1, 0) +
                            QStringLiteral(" und ") + intzutext(j, 0) +
                            QStringLiteral("|nicht aufsteigend bzw. gleich !|") +
                            QStringLiteral("Aufgetreten bei Bohrprofil|") + p.bez + QLatin1Char('|'),
                        false);
                // Sorts the whole profile at once, so later turns see ordered depths and do not
                // report the same disorder again. Equal depths are reported too, but the sort
                // leaves them alone.
                sortiereschichten(p);
            }
        float h = 0;
        // h serves only as a test of the text. When it cannot be read, text and number are reset
        // together so that they agree.
        if (!liesrealzahl(p.hoehetext, h)) {
            meldung(meldungen,
                    QStringLiteral("Fehlerhafte y-Ordinate bei Bohrprofil|") + p.bez + QLatin1Char('|'),
                    false);
            p.hoehetext = QStringLiteral("0.00");
            p.myhoehe = 0;
        }
    }
}
