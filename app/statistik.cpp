// Statistics and costing: input dialog, limit corrections, band sums and
// the result dialog of each category with its printout.
#include "app/statistik.h"

#include "app/befehl.h"
#include "app/einstellungen.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/textdruck.h"
#include "platform/window.h"
#include "profiles/profildaten.h"

#include <algorithm>
#include <cmath>

void tiefezubaendern(Baender& l, double d, double g1, double g2, double g3, bool vollemeter)
{
    // Rounds a started metre up: 7.3 becomes 8, while 7 stays 7. This happens to the whole depth
    // before the split, so in the example above only the third band grows, from 2.3 to 3.
    if (vollemeter && d != std::floor(d))
        d = std::floor(d) + 1;
    l[0] += std::min(d, g1);
    if (d > g1)
        l[1] += std::min(d, g2) - g1;
    if (d > g2)
        l[2] += std::min(d, g3) - g2;
    if (d > g3)
        l[3] += d - g3;
}

// Collects the depth of the last layer of the boring profiles. `anzahl` returns the number of
// profiles, not of depths: profiles without a usable layer are left out of the list but still
// count in the title of the result.
std::vector<double> bohrtiefen(int& anzahl)
{
    std::vector<double> t;
    // The arrays are read from 1 to `anzahl`, so the stored number is first held to the range the
    // array can serve.
    anzahl = std::clamp(anzbohrprofile, 0, kProfileMax);
    for (int i = 1; i <= anzahl; ++i) {
        const rks* p = bohrprofile[i].get();
        if (p && p->schct > 0 && p->schct <= p->maxschct && p->schicht)
            t.push_back(p->lage(p->schct).tiefe);
    }
    return t;
}

// Derives the depth of a sounding from the number of its blow counts, 0.1 for each: 23 entries
// give 2.3. Unlike a profile without layers, a sounding without entries does add a depth, namely
// 0.
std::vector<double> rammtiefen(int& anzahl)
{
    std::vector<double> t;
    anzahl = std::clamp(anzrammsondierungen, 0, kSondierungenMax);
    for (int i = 1; i <= anzahl; ++i) {
        const lrs* q = rammsondierungen[i].get();
        if (!q)
            continue;
        int n = 0;
        // Entries start at 1 and the first negative one ends the list; a count of 0 blows is a
        // valid entry. The bound is tested first, so the index never goes beyond kSchlagzahlenMax.
        while (n < kSchlagzahlenMax && q->sztab[n + 1] >= 0)
            ++n;
        t.push_back(0.1 * n);
    }
    return t;
}

namespace
{

const QString kOkKnopf = QStringLiteral("&OK      ");
const QString kVolleMeter = QStringLiteral("  (volle Meter abgerechnet)");

QString zahl(int w, int d, double x) { return realzutext(w, d, x); }

/// The title with the full-metre note, as the dialog shows it.
QString titelzeile(const QString& titel, bool vollemeter)
{
    return uebersetzetext(titel + (vollemeter ? kVolleMeter : QString()), 5, kDialogtext);
}

} // namespace

// Builds the printout as nine lines: title, blank line, heading, four bands, rule and sum. The
// result dialog works out the same figures on its own, so a change to the calculation has to be
// made in both places.
std::vector<QString> statistikzeilen(const QString& titel, const Baender& l, bool vollemeter, double g1, double g2,
                                     double g3, const std::array<double, 4>& preis)
{
    const QString u = holeeinheitkurz();
    std::vector<QString> z;
    z.push_back(titel + (vollemeter ? kVolleMeter : QString()));
    z.push_back(QString());
    z.push_back(QStringLiteral("    von - bis         lfd. ") + u + QStringLiteral("    Preis / ") + u +
                QStringLiteral("    Kosten"));
    // The leading 0 lets band b run from entry b to entry b + 1. The last band has no upper limit
    // and is written as "> g3", which also keeps the index within the four entries.
    const double grenzen[4] = {0, g1, g2, g3};
    double laenge = 0, kosten = 0;
    for (int b = 0; b < 4; ++b) {
        const QString von = b < 3 ? zahl(6, 2, grenzen[b]) + QStringLiteral(" - ") + zahl(6, 2, grenzen[b + 1])
                                  : QStringLiteral("       > ") + zahl(6, 2, g3);
        z.push_back(von + QLatin1Char(' ') + u + QStringLiteral("   ") + zahl(7, 2, l[b]) + QStringLiteral("     ") +
                    zahl(7, 2, preis[b]) + QStringLiteral("      ") + zahl(7, 2, l[b] * preis[b]));
        // The totals are formed from the unformatted values, not from the two-decimal texts of the
        // band lines.
        laenge += l[b];
        kosten += l[b] * preis[b];
    }
    z.push_back(QString(54, QLatin1Char('-')));
    z.push_back(QStringLiteral("Summe               ") + zahl(7, 2, laenge) + QString(18, QLatin1Char(' ')) +
                zahl(7, 2, kosten));
    return z;
}

namespace
{

/// Shows the result of one category; prints it on "&drucken ".
void statistikergebnis(bool& gedruckt, const QString& titel, const Baender& l, bool vollemeter, double g1,
                       double g2, double g3, const std::array<double, 4>& preis)
{
    const QString u = holeeinheitkurz();
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, uebersetzetext(QStringLiteral("Statistik: ") + titel, 5, kDialogtext), 1);
    d.add(0, 0, titelzeile(titel, vollemeter), 1, 1);
    d.add(25, 28, QStringLiteral("von - bis "), 1);
    d.add(140, 28, uebersetzetext(QStringLiteral("lfd. ") + u, 5, kDialogtext), 1, 1);
    d.add(210, 28, uebersetzetext(QStringLiteral("Preis / ") + u, 5, kDialogtext), 1, 1);
    d.add(320, 28, QStringLiteral("Kosten"), 1);
    const double grenzen[4] = {0, g1, g2, g3};
    double laenge = 0, kosten = 0;
    for (int b = 0; b < 4; ++b) {
        const int y = 56 + 28 * b;
        if (b < 3)
            d.add(0, y, zahl(7, 2, grenzen[b]) + QStringLiteral(" - ") + zahl(5, 2, grenzen[b + 1]) + QLatin1Char(' ') + u,
                  1, 1);
        else
            d.add(40, y, QStringLiteral("> ") + zahl(7, 2, g3) + QLatin1Char(' ') + u, 1, 1);
        d.add(130, y, zahl(7, 2, l[b]), 1, 1);
        d.add(210, y, zahl(7, 2, preis[b]), 1, 1);
        d.add(320, y, zahl(7, 2, l[b] * preis[b]), 1, 1);
        laenge += l[b];
        kosten += l[b] * preis[b];
    }
    d.add(0, 175, QStringLiteral("Summe"), 1);
    d.add(130, 175, zahl(7, 2, laenge), 1, 1);
    d.add(320, 175, zahl(7, 2, kosten), 1, 1);
    d.add(0, 210, kOkKnopf, 8);
    const int drucken = d.add(150, 210, QStringLiteral("&drucken "), 9);
    d.keincancelbutton = true;
    // Only the print button goes on; OK and any other way of closing end the category here.
    if (d.doit() != drucken)
        return;
    // Set before the printout is started, because the output may also go to a window; the test
    // after its end then loads the result there.
    ergebnisfenstererlaubt = true;
    // If the printout does not start, `gedruckt` keeps its value, which may already be true from
    // an earlier category or round.
    if (!textdruckstarten(ergebnisdateimuster, ergebnisdateiname))
        return;
    for (const QString& z : statistikzeilen(titel, l, vollemeter, g1, g2, g3, preis))
        textdruckzeile(z);
    textdruckbeenden(QStringLiteral("QUORPREIS"));
    if (textdruckinfenster())
        uprintdateiladen();
    gedruckt = true;
}

/// Corrects the limits of one column; true when anything was changed.
bool grenzenkorrigieren(double& g1, double& g2, double& g3)
{
    // Works upwards, since a corrected limit can overtake the next one. Example: 0, 0.5 and 1
    // become 1, 2 and 3, with one message for each correction.
    bool korrigiert = false;
    const auto melden = [&korrigiert] {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Fehlerhafte Eingabe wurde korrigiert!|"),
                          QStringLiteral("OK    |"), 0, 1);
        korrigiert = true;
    };
    // Written as a negation so that a value that is not a number is caught as well as 0 and
    // negative ones.
    if (!(g1 > 0)) {
        g1 = 1;
        melden();
    }
    if (g1 >= g2) {
        g2 = g1 + 1;
        melden();
    }
    if (g2 >= g3) {
        g3 = g2 + 1;
        melden();
    }
    return korrigiert;
}

/// The input dialog; false after "&Abbruch " or Escape.
bool statistikeingabe()
{
    const QString u = holeeinheitkurz();
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Statistik"));
    // One column of the dialog: pointers to the global settings it edits, and the field numbers
    // that d.add returns, needed to read the same fields after the dialog closes.
    struct Spalte {
        int x;
        double* g[3];
        double* p[4];
        int* voll;
        const char* titel;
        int feldg[3];
        int feldp[4];
        int feldvoll;
    } spalten[2] = {
        {0, {&bohrgrenze1, &bohrgrenze2, &bohrgrenze3}, {&bohrpreis1, &bohrpreis2, &bohrpreis3, &bohrpreis4},
         &bohrvollemeter, "Bohrprofile ", {}, {}, 0},
        {250, {&rammgrenze1, &rammgrenze2, &rammgrenze3}, {&rammpreis1, &rammpreis2, &rammpreis3, &rammpreis4},
         &rammvollemeter, "Rammsondierungen", {}, {}, 0},
    };
    for (Spalte& s : spalten) {
        const int x = s.x + 10;
        d.add(x, 14, QStringLiteral("Tiefe"), 1);
        d.add(x + 110, 14, uebersetzetext(QStringLiteral("Preis / ") + u + QLatin1Char(' '), 5, kDialogtext), 1, 1);
        // The limits start at 56 and the prices at 42, both in steps of 28, so a limit stands
        // halfway between the prices of the two bands it separates.
        for (int i = 0; i < 3; ++i)
            s.feldg[i] = d.add(x, 56 + 28 * i, zahl(6, 2, *s.g[i]), 3);
        for (int i = 0; i < 4; ++i)
            s.feldp[i] = d.add(x + 110, 42 + 28 * i, zahl(6, 2, *s.p[i]), 3);
        s.feldvoll = d.add(x, 154, QStringLiteral("volle Meter abrechnen"), d.setze56(*s.voll == JA));
        d.traddumrahmung(s.x, 0, 25, 154, QString::fromUtf8(s.titel));
    }
    const int ok = d.add(0, 200, kOkKnopf, 8);
    d.add(150, 200, QStringLiteral("&Abbruch "), 7);
    // Returns before any field is read, so a cancel leaves the stored limits and prices as they
    // were.
    if (d.doit() != ok)
        return false;
    // The fields are read before the result dialog is built, because both dialogs use the same
    // mydiajobu.
    for (Spalte& s : spalten) {
        for (int i = 0; i < 3; ++i)
            d.getdoub(s.feldg[i], *s.g[i]);
        for (int i = 0; i < 4; ++i)
            d.getdoub(s.feldp[i], *s.p[i]);
        *s.voll = d.getbool(s.feldvoll) ? JA : NEIN;
    }
    return true;
}

// Adds up the bands of one category and shows its result. The title takes its number from
// `anzahl`, the sums come from `tiefen`; with profiles present but no usable depth the dialog
// still appears, with zeros.
void kategorie(bool& gedruckt, const std::vector<double>& tiefen, int anzahl, const QString& einzahl,
               const QString& mehrzahl, double g1, double g2, double g3, int voll, const std::array<double, 4>& preis)
{
    if (anzahl <= 0)
        return;
    // Must start at zero, as tiefezubaendern only adds.
    Baender l{};
    for (double t : tiefen)
        tiefezubaendern(l, t, g1, g2, g3, voll == JA);
    statistikergebnis(gedruckt, intzutext(anzahl, 1) + (anzahl == 1 ? einzahl : mehrzahl), l, voll == JA, g1, g2, g3,
                      preis);
}

} // namespace

// Goes round from input to the two results and back to the input until the input dialog is left
// without OK. The limits and prices are global, so the next round shows the last entries.
void statistikkosten()
{
    bool gedruckt = false;
    while (statistikeingabe()) {
        // Both columns are corrected before the results are combined; joining the calls directly
        // with || would skip the second column whenever the first had an error.
        const bool a = grenzenkorrigieren(bohrgrenze1, bohrgrenze2, bohrgrenze3);
        const bool b = grenzenkorrigieren(rammgrenze1, rammgrenze2, rammgrenze3);
        // After a correction the input is shown again, so that nothing is calculated with limits
        // the user has not seen.
        if (a || b)
            continue;
        int n = 0;
        std::vector<double> t = bohrtiefen(n);
        kategorie(gedruckt, t, n, QStringLiteral(" Bohrprofil"), QStringLiteral(" Bohrprofile"), bohrgrenze1,
                  bohrgrenze2, bohrgrenze3, bohrvollemeter, {bohrpreis1, bohrpreis2, bohrpreis3, bohrpreis4});
        t = rammtiefen(n);
        kategorie(gedruckt, t, n, QStringLiteral(" Rammsondierung"), QStringLiteral(" Rammsondierungen"), rammgrenze1,
                  rammgrenze2, rammgrenze3, rammvollemeter, {rammpreis1, rammpreis2, rammpreis3, rammpreis4});
    }
    // One repaint after the loop is enough, however many categories were printed.
    if (gedruckt && hclientfenster)
        hclientfenster->invalidate();
}

void statistikeintragen() { befehlersetzen(315, statistikkosten); }
