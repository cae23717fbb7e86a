/*
 * Draws, looks up and edits the boundary polygons of a profile, whose rows give a depth range with
 * a blow count at each end. The value of `nichteinfaerben` splits them into two kinds: 6 makes
 * `zeichnegrenzpolygone` draw the rows as lines, 5 makes `grenzpolygonausnahme` report the depth
 * steps they cover. `grenzpolygoneeditieren` shows the form for all polygons and opens
 * `grenzpolygonwerte` for the rows of one. Both forms write straight into `p.grenz`, and the copy
 * taken at the start of the outer one serves to undo and to detect changes.
 */
#include "profiles/grenzpolygone.h"

#include "base/texte.h"
#include "dialogs/diajobu.h"
#include "dialogs/farbwahl.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/textausgabe.h"

#include <algorithm>
#include <array>

namespace
{

/// Text padded with blanks or cut to n characters.
QString festelaenge(const QString& s, int n) { return s.leftJustified(n, u' ', true); }

/// Blow count at the final depth of a row that reaches below it.
double schnittzahl(const rgrenz& g, int j, double szt)
{
    // Linear interpolation along the row: from 10 blows at depth 2 to 20 blows at depth 4, a final
    // depth of 3 gives 10 + 10 / 2 * 1 = 15. `bis` must differ from `von`, which the callers test
    // before the call.
    return g.szvon[j] + double(g.szbis[j] - g.szvon[j]) / double(g.bis[j] - g.von[j]) * (szt - g.von[j]);
}

} // namespace

void zeichnegrenzpolygone(lrs& p)
{
    if (p.szmax < 1)
        return;
    const double h = double(p.myhoehe) + p.hoeheversatz;
    const double szt = p.szt;
    // Depths count downwards from the top level `h`, so they are subtracted. Horizontally, count 0
    // lies at `xpos` and `szmax` at `xpos + szb`.
    auto y = [&](double t) { return h - t; };
    auto x = [&](double n) { return n * p.szb / p.szmax + p.xpos; };
    for (int k = 1; k <= kGrenzpolygone; ++k) {
        rgrenz& g = p.grenz[k];
        if (g.darstellen != 5 || g.nichteinfaerben != 6)
            continue;
        const int anzahl = std::clamp(g.anzahll, 0, kGrenzzeilenMax);
        int unterste = 0;
        double untersteTiefe = -1;
        for (int j = 1; j <= anzahl; ++j) {
            // Depths and counts are exchanged together, so the line itself stays the same; the row
            // is changed in the profile, not in a copy. The cut below relies on `von` being the
            // upper end.
            if (g.von[j] > g.bis[j]) {
                std::swap(g.von[j], g.bis[j]);
                std::swap(g.szvon[j], g.szbis[j]);
            }
            if (g.von[j] > szt || (g.szvon[j] > p.szmax && g.szbis[j] > p.szmax))
                continue;
            double endzahl = g.szbis[j], endtiefe = g.bis[j];
            if (g.bis[j] > szt) {
                if (g.bis[j] == g.von[j])
                    continue;
                endzahl = schnittzahl(g, j, szt);
                endtiefe = szt;
            }
            positn(x(g.szvon[j]), y(g.von[j]));
            join(x(endzahl), y(endtiefe));
            // Finds the row that reaches deepest, by its uncut lower depth, to carry the texts.
            // The start value -1 lets a row ending at 0 qualify, and of equal depths the first one
            // wins.
            if (g.bis[j] > untersteTiefe && g.von[j] < szt) {
                untersteTiefe = g.bis[j];
                unterste = j;
            }
        }
        if (unterste == 0)
            continue;
        // The texts stand at the count where the lowest row ends, or where it crosses the final
        // depth; beyond the count scale they are left out.
        double n = g.szbis[unterste];
        if (g.bis[unterste] > szt) {
            if (g.bis[unterste] == g.von[unterste])
                continue;
            n = schnittzahl(g, unterste, szt);
        }
        if (n < 0 || n > p.szmax)
            continue;
        ctrmag(20);
        positn(x(n), y(szt));
        ctrori(90);
        gspaceprop(u'w', -0.5);
        linefd(-0.2);
        tcsendhinterlegtdirekt(g.text1);
        positn(x(n), y(szt));
        gspaceprop(u'w', -0.5);
        linefd(1);
        tcsendhinterlegtdirekt(g.text2);
        // Text direction is drawing state that outlasts this function, so it goes back to
        // horizontal.
        ctrori(0);
    }
}

// Step `s` covers a tenth of depth and is judged by its middle: for a row from 1 to 2, step 11
// (1.05) and step 20 (1.95) are inside, step 21 (2.05) is not. Returns the number of the polygon,
// or 0 when none matches.
int grenzpolygonausnahme(const lrs& p, int s)
{
    // The depths are singles: the middle is compared as one, so that a step
    // whose middle equals a row's upper depth is not taken.
    const float m = float(0.1 * s - 0.05);
    int gefunden = 0;
    for (int k = 1; k <= kGrenzpolygone; ++k) {
        const rgrenz& g = p.grenz[k];
        if (g.darstellen != 5 || g.nichteinfaerben != 5)
            continue;
        const int anzahl = std::clamp(g.anzahll, 0, kGrenzzeilenMax);
        for (int j = 1; j <= anzahl; ++j)
            if (g.von[j] < m && m < g.bis[j]) {
                // The `break` leaves the rows only, so with overlapping polygons the one with the
                // highest number wins.
                gefunden = k;
                break;
            }
    }
    return gefunden;
}

// Each pass shows the rows, and the other two buttons store them before they act. Cancel drops the
// current fields only; rows stored by a former pass stay unless the outer form is cancelled.
void grenzpolygonwerte(lrs& p, int k)
{
    rgrenz& g = p.grenz[k];
    tdiajobu& d = *mydiajobu;
    const QString u = profileinheitkurz();
    for (;;) {
        const int anzahl = std::clamp(g.anzahll, 0, kGrenzzeilenMax);
        d.init(nullptr, QStringLiteral("Grenzpolygon Nr. ") + QString::number(k));
        const int abbruch = d.add(0, 0, QStringLiteral("&Abbruch"), 7);
        const int fertig = d.add(150, 0, QStringLiteral("&fertig "), 8);
        const int anzknopf = d.add(300, 0, QString::number(anzahl) + QStringLiteral(" Werte ändern"), 9);
        d.add(0, 50, QStringLiteral("Nr"), 1);
        d.add(50, 50, QStringLiteral("von [") + u + QStringLiteral("]"), 1);
        d.add(150, 50, QStringLiteral("bis [") + u + QStringLiteral("]"), 1);
        d.add(250, 50, QStringLiteral("Schlagzahl von"), 1);
        d.add(400, 50, QStringLiteral("Schlagzahl bis"), 1);
        std::array<int, kGrenzzeilenMax + 1> von{}, bis{}, szvon{}, szbis{};
        for (int j = 1; j <= anzahl; ++j) {
            const int y = 50 + 28 * j;
            d.add(0, y, intzutext(j, 2), 1);
            von[size_t(j)] = d.add(50, y, realzutext(6, 2, g.von[j]), 3);
            bis[size_t(j)] = d.add(150, y, realzutext(6, 2, g.bis[j]), 3);
            szvon[size_t(j)] = d.add(250, y, intzutext(g.szvon[j], 3), 2);
            szbis[size_t(j)] = d.add(400, y, intzutext(g.szbis[j], 3), 2);
            // For this kind only the depths matter, since `grenzpolygonausnahme` never reads the
            // counts.
            if (g.nichteinfaerben != 6) {
                d.setzeaktiv(szvon[size_t(j)], false);
                d.setzeaktiv(szbis[size_t(j)], false);
            }
        }
        if (anzahl > 0) {
            d.addumrahmung(0, 50, 60, 50 + 28 * anzahl, QStringLiteral("Werte"));
            d.defdeltaedit(von[1], szbis[size_t(anzahl)], 5);
        }
        const int knopf = d.doit();
        if (knopf == abbruch || knopf == 1 || knopf < 0)
            return;
        // Reading the rows: every field first, as the messages below reuse the builder.
        struct Zeile {
            float von, bis;
            qint32 szvon, szbis;
        };
        std::array<Zeile, kGrenzzeilenMax + 1> neu{};
        for (int j = 1; j <= anzahl; ++j) {
            Zeile& z = neu[size_t(j)];
            z = {g.von[j], g.bis[j], g.szvon[j], g.szbis[j]};
            d.getsing(von[size_t(j)], z.von);
            d.getsing(bis[size_t(j)], z.bis);
            d.getint(szvon[size_t(j)], z.szvon);
            d.getint(szbis[size_t(j)], z.szbis);
        }
        for (int j = 1; j <= anzahl; ++j) {
            Zeile& z = neu[size_t(j)];
            // A new negative depth becomes 0 with a message, while a negative value that was
            // already stored and not changed is kept: stored -1 stays -1, but 2 changed to -1
            // becomes 0.
            for (auto [wert, alt] : {std::pair{&z.von, g.von[j]}, std::pair{&z.bis, g.bis[j]}})
                if (*wert < 0 && *wert != alt) {
                    meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Tiefe < 0.0!|"), QStringLiteral("OK    |"), 0,
                                1);
                    *wert = 0;
                }
            g.von[j] = z.von;
            g.bis[j] = z.bis;
            // A row with `von` greater than `bis` would never match in `grenzpolygonausnahme`.
            if (g.bis[j] < g.von[j])
                std::swap(g.von[j], g.bis[j]);
            if (g.nichteinfaerben == 6) {
                for (auto [wert, alt] : {std::pair{&z.szvon, g.szvon[j]}, std::pair{&z.szbis, g.szbis[j]}})
                    if (*wert < 0 && *wert != alt) {
                        meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Schlagzahl < 0!|"),
                                    QStringLiteral("OK    |"), 0, 1);
                        *wert = 0;
                    }
                g.szvon[j] = z.szvon;
                g.szbis[j] = z.szbis;
            }
        }
        if (knopf == fertig)
            return;
        if (knopf == anzknopf) {
            // The rows are already stored, so typed values survive the new count. A smaller count
            // only hides rows; their values come back when it is raised again.
            int n = anzahl;
            if (zahleingabe(nullptr, QStringLiteral("Werte"), QStringLiteral("Anzahl Werte"), 0, kGrenzzeilenMax, 0, 2,
                            n))
                g.anzahll = std::clamp(n, 0, kGrenzzeilenMax);
        }
    }
}

void grenzpolygoneeditieren(lrs& p, const std::function<void()>& geaendert)
{
    // Cancel restores all polygons from this copy, including rows and colours changed in the inner
    // dialogs.
    const tgrenz kopie = p.grenz;
    tdiajobu& d = *mydiajobu;
    const QString info = QStringLiteral(
        "Rammsondierungen können über \"Eingabe / Legenden / Rammsondierungen\" in Abhängigkeit\r"
        "von der Schlagzahl eingefärbt werden.\r"
        "Wenn dieser Schalter aktiviert wird, werden die unter \"Werte ändern\" eingegebenen\r"
        "Tiefenbereiche nicht eingefärbt bzw. Sie können eine einheitliche Farbe wählen.\r"
        "Damit können Bodenbereiche markiert werden, für die die Zuordnung nicht gilt.");
    for (;;) {
        d.init(nullptr, QStringLiteral("Grenzpolygon"));
        std::array<int, kGrenzpolygone + 1> dar{}, werte{}, nicht{}, farbe{}, t1{}, t2{};
        int y = 0;
        for (int k = 1; k <= kGrenzpolygone; ++k) {
            const rgrenz& g = p.grenz[k];
            const size_t i = size_t(k);
            dar[i] = d.add(0, y, QStringLiteral("Grenzpolygon darstellen "), g.darstellen == 5 ? 5 : 6);
            werte[i] = d.add(200, y, QStringLiteral("Werte ändern    "), 9);
            nicht[i] = d.add(0, y + 32, QStringLiteral("DPL nicht einfärben"), g.nichteinfaerben == 5 ? 5 : 6);
            farbe[i] = d.addfarbbutton(300, y + 26, QStringLiteral("&Farbe"), 9, QStringLiteral("DDD"), g.polystift.r,
                                       g.polystift.g, g.polystift.b);
            d.addinfomessage(200, y + 32, QStringLiteral("? "), info);
            d.add(0, y + 64, QStringLiteral("Text 1"), 1);
            t1[i] = d.addlang(100, y + 64, festelaenge(g.text1, 30), 4, 30, 30);
            d.add(0, y + 92, QStringLiteral("Text 2"), 1);
            t2[i] = d.addlang(100, y + 92, festelaenge(g.text2, 30), 4, 30, 30);
            d.swapaktiv(dar[i], werte[i]);
            d.swapaktiv(dar[i], nicht[i]);
            d.swapaktiv(dar[i], farbe[i]);
            d.swapaktiv(nicht[i], farbe[i]);
            for (int c : {t1[i], t2[i]}) {
                d.swapaktiv(dar[i], c);
                // The negative id reverses the dependence: the texts are open while this box is
                // unticked, as only drawn polygons carry texts.
                d.swapaktiv(-nicht[i], c);
            }
            d.addumrahmung(0, y, 60, y + 92, QStringLiteral(" Grenzpolygon ") + QString::number(k) + QStringLiteral(" "));
            y += 92 + 56;
        }
        const int ok = d.add(0, y, QStringLiteral("&OK         "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch    "), 7);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf == 1 || knopf < 0) {
            p.grenz = kopie;
            return;
        }
        // Fields are taken over before any inner dialog opens, because the next pass builds the
        // form from `p.grenz`.
        for (int k = 1; k <= kGrenzpolygone; ++k) {
            rgrenz& g = p.grenz[k];
            const size_t i = size_t(k);
            g.darstellen = d.getbool56(dar[i]);
            if (g.darstellen == 5) {
                g.text1 = trimleer(unveraendertbehalten(d.gettxt(t1[i]), g.text1, 30));
                g.text2 = trimleer(unveraendertbehalten(d.gettxt(t2[i]), g.text2, 30));
                g.nichteinfaerben = d.getbool56(nicht[i]);
            }
        }
        if (knopf == ok) {
            // `geaendert` may be empty and is called only when something differs from the copy.
            if (!grenzpolygonegleich(p.grenz, kopie) && geaendert)
                geaendert();
            return;
        }
        for (int k = 1; k <= kGrenzpolygone; ++k) {
            if (knopf == werte[size_t(k)])
                grenzpolygonwerte(p, k);
            else if (knopf == farbe[size_t(k)])
                farbwahl(p.grenz[k].polystift.r, p.grenz[k].polystift.g, p.grenz[k].polystift.b, QString());
        }
    }
}
