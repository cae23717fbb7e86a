/*
 * Draws the backfill and the casing of a borehole, either as columns left of the log or, for the
 * backfill in mode 1, as a ring around it. Both drawing functions paint from back to front: white
 * boxes, fills and patterns, then lines, texts and signatures, so later steps stay visible. They
 * pass the geometry of the current part to the signature code through the shared sigk, which must
 * be set before fuellesignaturen runs. Text placement depends on the current character size and
 * position, so the order of ctrmag, positn and linefd matters. A false result means the drawing
 * was aborted; having nothing to draw counts as success.
 */
#include "profiles/brunnenzeichnen.h"

#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "profiles/bohrprofilzeichnen.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/schichttexte.h"
#include "profiles/signaturen.h"
#include "profiles/symbole.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

/// Grid columns of a part width (at most the occupancy grid) and the width
/// of one cell.
void raster(double breite, double mmx, bool begrenzen)
{
    // Aims at cells a quarter of mmx wide. The finite check and the clamp come before the cast,
    // because converting NaN or a huge value to an integer is undefined.
    const double n = mmx > 0 ? std::nearbyint(breite / (0.25 * mmx)) : 0;
    double m = std::isfinite(n) ? std::clamp(n, -1.0, 1e6) : 0;
    if (begrenzen)
        m = std::min(m, double(kSignaturSpaltenMax));
    sigk.nx = qint32(m);
    // The cell width is taken from the rounded count, so the cells fill the part exactly: width
    // 5.1 with mmx 1 gives 20 columns of 0.255. With no column, kKeinRaster is stored, and the
    // callers draw signatures only while zellex is below 1e25.
    sigk.zellex = sigk.nx >= 1 ? breite / sigk.nx : kKeinRaster;
}

/// Soil patterns (codes above 900) and hatchings (801..899) of four codes
/// over one box, two passes each; farbe(k, pass1) gives mitfarbe and
/// zuerstfarbe. False after an abort.
template <typename Farbe>
bool muster(const kenvec& codes, double x1, double y1, double x2, double y2, Farbe farbe)
{
    // Both soil pattern passes finish before the hatchings start, and all four codes go through
    // pass one before any goes through pass two.
    for (bool schraffuren : {false, true})
        for (int durchgang = 1; durchgang <= 2; ++durchgang)
            for (int k = 1; k <= 4; ++k) {
                const qint32 code = codes[k];
                const bool passt = schraffuren ? (code >= 801 && code <= 899) : code > 900;
                if (!passt)
                    continue;
                tmusteraufruf a;
                a.code = code;
                a.durchgang1 = durchgang == 1;
                a.haelfte = 0;
                a.x1 = x1;
                a.y1 = y1;
                a.x2 = x2;
                a.y2 = y2;
                // The width is rescaled by the ratio of the two scales, so a pattern can compare
                // it with heights: width 2 at scales x 50 and y 100 becomes 4.
                a.breitey = holemassstaby() * (x2 - x1) / holemassstabx();
                a.signaturen = signaturenzeichnen();
                // The answer depends on the index of the code alone, so both passes of a code get
                // the same value.
                a.farbgefuellt = farbe(k);
                if (!bodenmusteraufrufen(a))
                    return false;
            }
    return true;
}

/// The text below, one line or two split at the first "#".
void textunterzeichnen(const QString& text)
{
    const int raute = int(text.indexOf(u'#'));
    // The start is saved because printing the first line moves the position; the second line is
    // centred on the same x, 1.5 line feeds lower. Any further "#" stays in the second line.
    double sx = 0, sy = 0;
    holeposition(sx, sy);
    if (raute < 0) {
        tcscenhinterlegtdirekt(text);
        return;
    }
    tcscenhinterlegtdirekt(text.left(raute));
    positn(sx, sy);
    linefd(1.5);
    tcscenhinterlegtdirekt(text.mid(raute + 1));
}

/// One stretch of a backfill layer beside one log layer (or beside none).
struct Teil {
    int schicht = 0;      ///< the backfill layer
    double oben = 0;      ///< upper depth below the drawing top
    double unten = 0;     ///< lower depth below the drawing top
    // A negative width marks a part with no log beside it. Being almost zero, it also lets the
    // left and right halves meet in the middle without a gap.
    double sdm = -0.001;  ///< width of the log column beside it (-0.001: none)
    bool letzter = false; ///< the part reaches the layer's own base
};

} // namespace

// Cuts or pads with blanks to exactly n characters: "ab" with n = 4 gets two blanks, "abcdef"
// becomes "abcd". Zero or a negative n gives an empty string.
void festelaenge(QString& s, const QString& text, qint32 n)
{
    if (n <= 0) {
        s.clear();
        return;
    }
    s = text.left(n);
    if (s.size() < n)
        s += QString(n - int(s.size()), u' ');
}

bool zeichnebrunnen(qint32 modus, rks& p, qint32 /*nr*/)
{
    // The count is limited to the table size before it is used as an index; a missing table counts
    // as zero layers.
    const int anzv = p.verfuell ? std::clamp(p.anzverfuell, 0, kVerfuellungenMax) : 0;
    if (anzv < 1)
        return true;
    const int schct = std::clamp(p.schct, 0, kSchichtenMax);
    const tverfuellausbau& v = *p.verfuell;
    const bool mitausbau = p.ausbaudarstellen == JA && p.anzausbau >= 1 && p.ausbau;
    // A drawn casing takes the strip directly left of xpos, so the backfill column moves left by
    // its width. Otherwise the backfill adjoins the log.
    const double a = mitausbau ? double(p.ausbaubreite) : 0.0;
    const double bw = p.bohrbreite, vb = p.verfuellbreite;
    const double R = p.xpos - a, L = R - vb;
    const double H0 = p.myhoehe;
    const double hv = p.hoeheversatz;
    // In mode 1 depths of the backfill count from its own top, which may lie above or below the
    // log top; in mode 0 both share the log top.
    const double kopf = modus == 1 ? double(p.verfuellhoehe) : H0; // the top used while drawing
    const double top = kopf + hv;
    const bool dvgw = p.DVGW_Richtlinie == JA;
    auto tiefe = [&](int i) { return i < 1 ? 0.0 : double(v[i].tiefe); };
    auto vdm = [&](int i) { return double(v[i].vdm); };

    // 1. White boxes behind the backfill for the measuring rods.
    if (messlattenkasten && messlattenkasten()) {
        if (modus == 0)
            fuellerechteckrgb(255, 255, 255, 0, L, top, R, top - tiefe(anzv));
        else
            for (int i = 1; i <= anzv; ++i)
                fuellerechteckrgb(255, 255, 255, 0, p.xpos - vdm(i), top - tiefe(i - 1), p.xpos + bw + vdm(i),
                                  top - tiefe(i));
    }

    // 2.
    setzesignaturbasis(p.xpos, float(H0 + hv));
    const double mmx = sigk.mmx;
    // Remains 0 in mode 0, which skips the header; the text pass then measures it.
    double lh = 0;
    const bool hoehenverschieden = double(p.verfuellhoehe) != H0;

    // 3. Header of the well.
    if (modus == 1) {
        if (gelaendeliniedarstellen == JA && stifte[7]) {
            stifte[7]->setze();
            if (p.verfuellhoehe >= H0) {
                positn(p.xpos + vb + bw + gelaendelinierechts, top);
                join(p.xpos + vb + bw, top);
            }
            positn(p.xpos - vb, top);
            join(p.xpos - vb - gelaendelinielinks, top);
            stifte[7]->setzeprev();
        }
        positn(p.xpos, H0 + hv);
        ctrmag(schriftgroessetiefen);
        lh = yabstand(1);
        setzesignaturbasis(p.xpos, float(top));
        sigk.doppelt = 1;
        sigk.versatz2x = bw + vb;
        sigk.versatz2y = 0;

        ctrmag(schriftgroessebezeichnung);
        if (benennungauf == JA) {
            positn(p.xpos + bw / 2, benennungaufwert);
        } else {
            // The name stands above the higher of the two tops, so it clears a backfill that rises
            // over the log.
            positn(p.xpos + bw / 2, std::max(H0, double(p.verfuellhoehe)) + hv);
            linefd(-1.5);
        }
        tcscenhinterlegtdirekt(p.bez);

        ctrmag(schriftgroessetiefen);
        positn(p.xpos + bw + vb + 4 * mmx, H0 + hv);
        linefd(-0.2);
        gspaceprop(u'8', 1);
        // The log top gets its own label just when the two tops differ; with equal tops one label
        // further down serves both. In the guideline style the labels come from beschriftebrunnen.
        if (hoehenverschieden && !dvgw) {
            const QString h = bildehoehentext(textvorhoehen, p.hoehetext, p.verfuellhoehe);
            if (p.hoehenaufokverf == JA) {
                const QString t = realzutext(5, 2, double(p.verfuellhoehe) - H0) + QStringLiteral(" (") + h +
                                  QLatin1Char(')');
                if (std::abs(double(p.verfuellhoehe) + hv - H0) < 1.1 * lh)
                    zeichnetextmitrahmen(t);
                else
                    typecshinterlegtdirekt(t);
            } else {
                gspaceprop(u'8', 1);
                const QString t = p.artabshoeherks == 1 ? h : QStringLiteral("0.00 (") + h + QLatin1Char(')');
                zeichnetextmitrahmen(t);
            }
        }
        gspaceprop(u'8', 1);
        if (!dvgw) {
            double x = 0, y = 0;
            // The end of the line is read back after printing, so it runs under the whole label,
            // however long that is.
            holeposition(x, y);
            positn(p.xpos + bw + vb, H0 + hv);
            join(x, H0 + hv);
        }

        const double profilbasis = H0 + hv - (schct >= 1 ? double(p.lage(schct).tiefe) : 0.0);
        // The smaller y is the deeper one, so the text goes below whichever reaches further down,
        // log or backfill.
        positn(p.xpos + bw / 2, std::min(profilbasis, top - tiefe(anzv)));
        linefd(1.5);
        if (p.DVGW_Richtlinie == NEIN)
            textunterzeichnen(p.textunter);
    }

    // 4. Grid of the whole backfill and the label template.
    sigk.teilbreite = vb;
    sigk.teilversatz = -(vb + a);
    raster(vb, mmx, false);
    choosecharset(1);
    ctrmag(schriftgroessetiefen);
    // One template width serves all depth labels, so their leaders end at the same x whatever the
    // digits.
    const double tiefentextbreite = tiefenetikettbreite(p.artabshoeherks, kopf);

    // 5. Header of the backfill column.
    if (modus == 0) {
        ctrmag(schriftgroessetiefen);
        positn(L, top + 3 * sigk.mmy);
        tcsendhinterlegtdirekt(uebersetzegraphiktext(QStringLiteral("Verfüllung")));
        positn(L + 1 * mmx, top + 3 * sigk.mmy);
        join(R - vb / 2, top + 3 * sigk.mmy);
        join(R - vb / 2, top);
    }

    // 6. Backfill top label.
    if (modus == 1) {
        auto oberkante = [&] {
            const QString h = bildehoehentext(textvorhoehen, p.verfuellhoehetext, p.verfuellhoehe).trimmed();
            return p.artabshoeherks == 1 ? h : QStringLiteral("0.00 (") + h + QLatin1Char(')');
        };
        positn(L - 4 * mmx, top);
        linefd(-0.2);
        gspaceprop(u'8', -1);
        QString t = oberkante();
        // The text is emptied rather than the block skipped, since the position read below still
        // sets the end of the line at the top.
        if (!hoehenverschieden || dvgw)
            t.clear();
        tcsendhinterlegtdirekt(t);
        // Moves left by the width of each character, so the line drawn to x1 covers the label.
        for (QChar c : t)
            gspaceprop(c, -1);
        gspaceprop(u'8', -1);
        double x1 = 0, y1 = 0;
        holeposition(x1, y1);
        if (!dvgw) {
            positn(L, top);
            join(x1, top);
        }
        if (!hoehenverschieden && !dvgw) {
            positn(R + vb / 2, top);
            linefd(-0.2);
            gspaceprop(u'8', -1);
            tcscenhinterlegtdirekt(oberkante());
        }
    }

    // The layer parts: in mode 1 a backfill layer is split at every log base
    // that falls inside it.
    const double versatz = H0 - kopf; // log depth minus backfill depth
    auto logschicht = [&](double t) {
        // The log layer beside depth t (below the drawing top), or 0.
        for (int j = 1; j <= schct; ++j) {
            const double o = (j == 1 ? 0.0 : double(p.lage(j - 1).tiefe)) - versatz;
            const double u = double(p.lage(j).tiefe) - versatz;
            // The upper bound is excluded, so a depth exactly on a log base belongs to the layer
            // below it. Depths above the log or below its last base give 0.
            if (t >= o && t < u)
                return j;
        }
        return 0;
    };
    std::vector<Teil> teile;
    for (int i = 1; i <= anzv; ++i) {
        double o = tiefe(i - 1);
        const double u = tiefe(i);
        if (modus == 1)
            for (int j = 1; j <= schct; ++j) {
                const double s = double(p.lage(j).tiefe) - versatz;
                // Just bases strictly inside the layer split it, so no part has zero height. With
                // equal tops, a backfill layer from 0 to 5 and log bases 2, 4 and 7 give the parts
                // 0 to 2, 2 to 4 and 4 to 5.
                if (s > o && s < u) {
                    const int l = logschicht(o);
                    teile.push_back({i, o, s, l ? double(p.lage(l).sdm) : -0.001, false});
                    o = s;
                }
            }
        const int l = modus == 1 ? logschicht(o) : 0;
        // The remainder down to the layer's base closes each layer. It alone carries the final
        // mark, so depth label and text are written once per layer.
        teile.push_back({i, o, u, l ? double(p.lage(l).sdm) : -0.001, true});
    }
    // The log column is centred in the borehole; with bw 1 and sdm 0.6 its edges lie 0.2 and 0.8
    // right of xpos.
    auto linkekante = [&](const Teil& t) { return p.xpos + bw / 2 - t.sdm / 2; };
    auto rechtekante = [&](const Teil& t) { return p.xpos + bw / 2 + t.sdm / 2; };

    // 7. Fill pass.
    for (const Teil& t : teile) {
        if (pruefeabbruchrechtsklick())
            return false;
        const kenvec& codes = v[t.schicht].bodart;
        // The colour number is the first code without its last digit, so 123 gives colour 12.
        // Codes from 800 up get no colour here and are left to the patterns.
        const int k = codes[1] / 10;
        const double y1 = top - t.oben, y2 = top - t.unten;
        const bool farbe = farbfuellungprofile == JA;
        if (modus == 0) {
            if (farbe && k >= 1 && k <= 79)
                fuellerechteckmitrand(k, 0, L, y1, R, y2);
            // In the column just the first code is reported as colour-filled; in the ring below,
            // all four are.
            if (!muster(codes, L, y1, R, y2, [&](int c) { return c == 1 && farbe; }))
                return false;
        } else {
            const double xa = p.xpos - vdm(t.schicht), xb = p.xpos + bw + vdm(t.schicht);
            if (farbe && k >= 1 && k <= 79) {
                fuellerechteck(k, xa, y1, linkekante(t), y2);
                fuellerechteck(k, rechtekante(t), y1, xb, y2);
            }
            if (!muster(codes, xa, y1, linkekante(t), y2, [&](int) { return farbe; }) ||
                !muster(codes, rechtekante(t), y1, xb, y2, [&](int) { return farbe; }))
                return false;
        }
    }

    // 8. Outline.
    if (stifte[8])
        stifte[8]->setze();
    if (modus == 0) {
        zeichnerechteck(0, L, R, top - tiefe(anzv), top);
    } else {
        // Finds the width of the log where the backfill begins, since the outline starts at the
        // log's edge. With the backfill top 2 below the log top and log bases at 1.5 and 4, the
        // second layer is taken.
        double sdm = -0.001;
        const bool hoeher = H0 < double(p.verfuellhoehe);
        if (hoeher && schct >= 1) {
            sdm = p.lage(1).sdm;
        } else {
            for (int j = 1; j <= schct; ++j)
                if (double(p.lage(j).tiefe) > versatz) {
                    sdm = p.lage(j).sdm;
                    break;
                }
        }
        // Draws the left contour, then its mirror image on the right. Each goes from the log's
        // edge outward and then down in steps, changing width at every layer boundary. The bottom
        // stays open and is closed by the base lines of the text pass.
        for (int s : {1, -1}) {
            auto aussen = [&](int i) { return s > 0 ? p.xpos - vdm(i) : p.xpos + bw + vdm(i); };
            const double x0 = p.xpos + bw / 2 - s * sdm / 2;
            if (hoeher) {
                positn(x0, H0 + hv);
                join(x0, top);
            } else {
                positn(x0, top);
            }
            join(aussen(1), top);
            join(aussen(1), top - tiefe(1));
            for (int i = 2; i <= anzv; ++i) {
                join(aussen(i), top - tiefe(i - 1));
                join(aussen(i), top - tiefe(i));
            }
        }
    }
    if (stifte[8])
        stifte[8]->setzeprev();

    // 9. Texts and signatures.
    ctrmag(schriftgroesseverfuellung);
    const double hv1 = yabstand(1);
    ctrmag(schriftgroessetiefen);
    // Must follow the ctrmag above, so that the line height belongs to the size of the depth
    // labels.
    if (lh <= 0)
        lh = yabstand(1);
    vorigetexttiefe = 0;
    std::vector<double> tiefentexty(size_t(anzv) + 1, -1e300);
    for (const Teil& t : teile) {
        const int i = t.schicht;
        choosecharset(1);
        if (pruefeabbruchrechtsklick())
            return false;
        if (modus == 1) {
            sigk.teilversatz = -vdm(i);
            sigk.doppelt = 1;
        }
        ctrmag(schriftgroessetiefen);
        qint32 zeilen = 1;
        double hb = 0;
        teileschichttext(v[i].ftxt, QString(), v[i].dtxt1, zeilen, hb, p.mehrzeilig, p.maxanschlaege, NEIN,
                         NEIN, hv1, hv1, hv1);
        const double ybasis = top - tiefe(i);
        if (modus == 0) {
            positn(R, ybasis);
            join(L, ybasis);
        } else if (t.sdm < 0) {
            // With no log beside the part the base line runs through; otherwise it is broken to
            // leave the log column free.
            positn(p.xpos - vb, ybasis);
            join(p.xpos + bw + vdm(i), ybasis);
        } else {
            positn(p.xpos - vb, ybasis);
            join(linkekante(t), ybasis);
            positn(rechtekante(t), ybasis);
            join(p.xpos + bw + vdm(i), ybasis);
        }
        positn(L, ybasis);

        if (t.letzter) {
            // A label sits at its base unless the previous one needs the room: with the previous
            // label at 1.0, hb 0.5 and a base at 1.2 it moves to 1.5, and the leader slopes down
            // to it.
            texttiefe = std::max(tiefe(i), vorigetexttiefe + hb);
            const double ytext = top - texttiefe;
            if (!dvgw) {
                positn(L, ybasis);
                join(L - 4 * mmx, ytext);
            } else {
                positn(L - 4 * mmx, ytext);
            }
            ctrmag(schriftgroessetiefen);
            const QString dt = realzutext(5, 2, tiefe(i));
            QString ht;
            realzutextvar(ht, 1, 2, kopf - tiefe(i));
            const QString etikett = p.artabshoeherks == 1 ? ht
                                    : p.artabshoeherks == 2
                                        ? dt + QStringLiteral(" (") + ht + QLatin1Char(')')
                                        : dt;
            if (!dvgw)
                join(L - 4 * mmx - tiefentextbreite, ytext);
            else
                positn(L - 4 * mmx - tiefentextbreite, ytext);
            linefd(-0.15);
            gspaceprop(u'8', 0.5);
            {
                double x = 0;
                // Keeps the height of the label so that connecting lines of deeper layers can
                // avoid it.
                holeposition(x, tiefentexty[size_t(i)]);
            }
            if (!dvgw)
                typecshinterlegtdirekt(etikett);

            ctrmag(1.1 * schriftgroesseverfuellung);
            // A text that fits between the layer's bounds stands directly beside the column;
            // otherwise it moves left past leader and depth label.
            const int n = textpasst(top - tiefe(i - 1), ybasis) ? 0 : 1;
            ctrmag(schriftgroessetiefen);
            // The text is centred between the previous and the present label, which may have been
            // moved, and not between the true layer bounds.
            const double py = top - (texttiefe + vorigetexttiefe) / 2;
            positn(L - n * (4 * mmx + tiefentextbreite), py);
            linefd(0.5);
            ctrmag(schriftgroesseverfuellung);
            gspaceprop(u'8', -0.4);
            if (modus == 1)
                gspaceprop(u'8', -1);
            double sx = 0, sy = 0;
            holeposition(sx, sy);
            gspaceprop(u'8', -0.4);
            if (!dvgw)
                schreibeschichttext(zeilen, p.mehrzeilig, NEIN, i, schriftgroesseverfuellung,
                                    schriftgroesseverfuellung);

            if (modus == 1 && !dvgw) {
                const double m = top - (tiefe(i - 1) + tiefe(i)) / 2;
                ctrmag(schriftgroesseverfuellung);
                positn(sx, py);
                join(sx + 0.8 * textbreite(QStringLiteral("W")), m);
                for (int j = 1; j < i; ++j)
                    if (tiefentexty[size_t(j)] < m && m < tiefentexty[size_t(j)] + lh) {
                        positn(p.xpos - vdm(i) - 4 * mmx, m);
                        break;
                    }
                join(p.xpos - vdm(i) / 2, m);
            }
            // Updated last, because the text position above still needs the depth of the previous
            // label.
            vorigetexttiefe = texttiefe;
        }

        // Signatures of the part.
        setzesignaturschalter();
        if (modus == 1) {
            if (t.sdm >= 0) {
                // The left part is described and repeated on the right at versatz2x, the distance
                // between their left edges. With bw 1, sdm 0.6 and vdm 0.3 the part is 0.5 wide
                // and the repeat starts 1.1 further right.
                sigk.teilbreite = (bw - t.sdm) / 2 + vdm(i);
                sigk.versatz2x = vdm(i) + bw - (bw - t.sdm) / 2;
                sigk.doppelt = 1;
            } else {
                // Without a log the ring closes to one full-width part, so the repeat is switched
                // off.
                sigk.teilbreite = 2 * vdm(i) + bw;
                sigk.doppelt = 0;
            }
            // The width changes from part to part, so the grid is worked out anew before each fill
            // and limited to the columns available.
            raster(sigk.teilbreite, mmx, true);
            sigk.nx = std::max(sigk.nx, 1);
        }
        sigk.oben = t.oben;
        sigk.unten = t.unten;
        if (signaturenzeichnen() && sigk.zellex < 1e25) {
            const kenvec& c = v[i].bodart;
            if (!fuellesignaturen({c[1], c[2], c[3], c[4]}, 5.0, 10))
                return false;
        }
    }
    // sigk outlives this call, so the repeat is switched off for whatever is drawn next.
    sigk.doppelt = 0;
    return true;
}

bool zeichneausbau(rks& p, qint32 /*nr*/)
{
    const int anza = p.ausbau ? std::clamp(p.anzausbau, 0, kAusbautenMax) : 0;
    if (anza < 1 || p.ausbaudarstellen == NEIN)
        return true;
    const tverfuellausbau& au = *p.ausbau;
    const double top = double(p.myhoehe) + p.hoeheversatz;
    const double ab = p.ausbaubreite;
    const double x1 = p.xpos - ab, x2 = p.xpos;
    // Depth of the casing top below the log top; a negative value means the casing stands out
    // above it.
    const double ok = p.okausbau;
    auto tiefe = [&](int i) { return double(au[i].tiefe); };

    // 1.
    if (messlattenkasten && messlattenkasten())
        fuellerechteckrgb(255, 255, 255, 0, x1, top - ok, x2, top - tiefe(anza));

    // 2. and 3.
    setzesignaturbasis(p.xpos, float(top));
    const double mmx = sigk.mmx, mmy = sigk.mmy;
    sigk.teilbreite = ab;
    sigk.teilversatz = -ab;
    sigk.sumpftiefe = mmy * 3.5;
    choosecharset(1);
    raster(ab, mmx, false);

    // 4. Section labels, from the lowest row upward.
    ctrmag(schriftgroessetiefen);
    // The label rows start from the higher of casing top and log top: ok = -0.5 raises them by
    // 0.5, while ok = 0.3 leaves them at the log top.
    const double b = top - std::min(0.0, ok);
    int r = 3;
    auto zeile = [&](int n) { return b + n * 2.5 * mmy; };
    auto strich = [&](double y) {
        positn(x1 + 1 * mmx, y + 1 * mmy);
        join(x1 + ab / 2, y + 1 * mmy);
    };
    // Starting with the last section at the bottom makes the rows read downward in the order of
    // the casing. With three sections they use rows 3, 5 and 7, and the casing top label gets row
    // 9.
    for (int i = anza; i >= 1; --i, r += 2) {
        positn(x1, zeile(r));
        QString l;
        // The first section is measured from the casing top, the others from the base above: ok =
        // -0.5 and a first base at 2.0 give a length of 2.5.
        realzutextvar(l, 1, 2, i == 1 ? tiefe(1) - ok : tiefe(i) - tiefe(i - 1));
        tcsendhinterlegtdirekt(l + QLatin1Char(' ') + au[i].ftxt);
        strich(zeile(r));
    }

    // 5. Casing top label.
    {
        QString t;
        realzutextvar(t, 1, 2, double(p.myhoehe) - ok);
        QString s = p.hoehetext.trimmed();
        double wert = 0;
        if (textzureal(s, wert))
            s.clear();
        else
            s = s.mid(s.indexOf(u' ') + 1);
        positn(x1, zeile(r));
        tcsendhinterlegtdirekt(
            uebersetzegraphiktext(QStringLiteral("OK Ausbau = ")) +
            bildehoehentext(textvorhoehen, t + QLatin1Char(' ') + s, float(double(p.myhoehe) - ok)));
        strich(zeile(r));
        // Continues from the end of the line just drawn, down the middle of the casing to its top,
        // and so links the label lines; nothing may move the position in between.
        join(x1 + ab / 2, top - ok);
    }

    // 6. and 7. Fill pass, then texts and signatures.
    const bool farbe = farbfuellungprofile == JA;
    auto tiefentext = [&](double u) {
        QString t;
        realzutextvar(t, 1, 2, u);
        return t.trimmed();
    };
    // Two full sweeps, so that the fill of one section cannot cover the base line or depth text of
    // another.
    for (bool fuellen : {true, false}) {
        double oben = ok;
        for (int i = 1; i <= anza; ++i) {
            if (fuellen) {
                if (pruefeabbruchrechtsklick())
                    return false;
                choosecharset(1);
            } else {
                choosecharset(1);
                if (pruefeabbruchrechtsklick())
                    return false;
            }
            double unten = tiefe(i);
            ctrmag(20);
            // The size is set just before, so both sweeps reach the same decision and keep the
            // same strip free. With mmy 0.1, a section from 1.0 to 3.0 is filled to 2.65 and the
            // depth text stands below that.
            const bool mittext = unten - oben > 3.5 * mmy && textbreite(tiefentext(unten)) < ab;
            const kenvec& c = au[i].bodart;
            if (fuellen) {
                if (mittext)
                    unten -= 3.5 * mmy;
                const int k = c[1] / 10;
                // Colours run up to 99 here, so codes from 800 to 999 also get a fill beneath
                // their pattern.
                if (farbe && k >= 1 && k <= 99)
                    fuellerechteckmitrand(k, 0, x1, top - oben, x2, top - unten);
                if (!muster(c, x1, top - oben, x2, top - unten, [&](int n) { return n == 1 && farbe; }))
                    return false;
            } else {
                if (mittext) {
                    positn(p.xpos - ab / 2, top - unten);
                    linefd(-0.2);
                    tcscenhinterlegtdirekt(tiefentext(unten));
                    unten -= 3.5 * mmy;
                }
                positn(x2, top - tiefe(i));
                join(x1, top - tiefe(i));
                setzesignaturschalter();
                sigk.oben = oben;
                // The shortened depth keeps signatures out of the strip with the depth text.
                sigk.unten = unten;
                if (signaturenzeichnen() && sigk.zellex < 1e25 &&
                    !fuellesignaturen({c[1], c[2], c[3], c[4]}, 5.0, 10))
                    return false;
            }
            // Taken from the table again, because unten may have been shortened and the next
            // section starts at the true base.
            oben = tiefe(i);
        }
    }

    // 8. Outline.
    if (stifte[9])
        stifte[9]->setze();
    zeichnerechteck(0, x1, x2, top - tiefe(anza), top - ok);
    if (stifte[9])
        stifte[9]->setzeprev();
    return true;
}
