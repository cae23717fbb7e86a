/*
 * Turns codes and depth intervals into pen strokes for the marks beside a log's column: lines,
 * dashes, zigzags, waves, circles and hatched rectangles. A code enters at konsistenzzeichnen,
 * which fixes side and millimetre sizes and passes the interval to the pattern functions; their
 * strokes all go through kp and kj, where the frame is applied. The shared context sigk must
 * already hold origin, scales and part width. The settings lagerungsdichtedin and
 * lockerelagerunghohlkreis change how the density codes look. The last two functions draw nothing:
 * they judge a layer's texts and soil codes.
 */
#include "profiles/symbole.h"

#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/signaturen.h"

#include <algorithm>
#include <cmath>

QString bildehoehentext(const QString& prefix, const QString& zahl, float wert)
{
    QString p = prefix;
    while (p.endsWith(u' '))
        p.chop(1);
    // The shortened copy serves this test alone; the result keeps the prefix with its own blanks.
    // "NN", "12.50" and 12.5 give "NN +12.50", while a value of 0 gets a blank and no plus.
    if (p.isEmpty())
        return zahl;
    const bool plus = wert > 0 || std::isnan(wert);
    return prefix + (plus ? QStringLiteral(" +") : QStringLiteral(" ")) + zahl;
}

namespace
{

constexpr double kWurzelhalb = 0.7071067812;

// x counts from the right edge of the part, so a negative x points back into it. The depth changes
// sign because signaturpositn and signaturjoin take heights above the origin.
void kp(double x, double d) { signaturpositn(sigk.teilbreite + x, -d); }
void kj(double x, double d) { signaturjoin(sigk.teilbreite + x, -d); }
double mx(double mm) { return mm * sigk.mmx; }
double my(double mm) { return mm * sigk.mmy; }

/// The eight corners of the octagon, counter-clockwise from the right, as
/// (x, depth): depth grows downwards, so "up" subtracts.
std::array<std::pair<double, double>, 8> achteck(double cx, double cd, double rx, double ry)
{
    const double a = kWurzelhalb * rx, b = kWurzelhalb * ry;
    return {{{cx + rx, cd},
             {cx + a, cd - b},
             {cx, cd - ry},
             {cx - a, cd - b},
             {cx - rx, cd},
             {cx - a, cd + b},
             {cx, cd + ry},
             {cx + a, cd + b}}};
}

/// The band's positions g = von + step/2, von + 3 step/2, ... up to bis - step/2.
template <typename Zeichnen> void band(double schritt, double von, double bis, Zeichnen zeichnen)
{
    // Written as a negation so that NaN is turned away too; a step of 0 would never end the loop.
    if (!(schritt > 0))
        return;
    // Half a step stays free at both ends. Step 1.5 from 0 to 4 gives 0.75 and 2.25; 3.75 would
    // pass 3.25 and is dropped. An interval shorter than one step stays empty.
    for (double g = von + schritt / 2; g <= bis - schritt / 2; g += schritt)
        zeichnen(g);
}

void hohlkreise(double x, double r, double schritt, double von, double bis)
{
    band(schritt, von, bis, [&](double g) { konkreis(x, g, mx(r), my(r)); });
}
void vollkreise(double x, double r, double schritt, double von, double bis)
{
    band(schritt, von, bis, [&](double g) { konvollkreis(x, g, mx(r), my(r)); });
}

} // namespace

void konlinie(double x, double von, double bis)
{
    kp(x, von);
    kj(x, bis);
}

void kondoppellinie(double x1, double x2, double von, double bis)
{
    konlinie(x1, von, bis);
    konlinie(x2, von, bis);
}

void konstrichlinie(double x, double schritt, double von, double bis)
{
    if (!(schritt > 0))
        return;
    double g = von + schritt;
    for (; g <= bis; g += schritt) {
        kp(x, g - schritt / 2);
        kj(x, g);
    }
    // g is now the first step end beyond bis. If its dash has already begun, it is drawn cut off
    // at bis: step 3 from 0 to 8 gives 1.5-3, 4.5-6 and the stub 7.5-8, but with bis at 7 there is
    // no stub.
    if (bis > g - schritt / 2 && bis < g) {
        kp(x, g - schritt / 2);
        kj(x, bis);
    }
}

void konzickzack(double x, double schritt, double breite, double von, double bis)
{
    if (!(schritt > 0))
        return;
    kp(x + breite / 2, von);
    double letztes = von;
    for (double g = von + schritt; g <= bis; g += schritt) {
        // Each step is a slanting stroke to the left edge followed by a level one back to the
        // right edge, so every slant starts on the right.
        kj(x - breite / 2, g);
        kj(x + breite / 2, g);
        letztes = g;
    }
    // The remainder gets a part of the slant in proportion to its depth. With step 2 and bis 1
    // below the last full step, the stroke ends halfway across, at x.
    if (bis > letztes)
        kj(x + breite / 2 - breite * (bis - letztes) / schritt, bis);
}

void konwelle(double x, double schritt, double breite, double von, double bis)
{
    const double f = schritt / 8;
    if (!(f > 0))
        return;
    kp(x, von);
    // Eight points are set per step. The first is at von, where the sine is 0, so the curve starts
    // on its axis.
    for (double g = von; g <= bis; g += f)
        kj(x + breite / 2 * std::sin(((g - von) / f) / 3.141592654), g);
}

void kondoppelwelle(double x1, double x2, double schritt, double breite, double von, double bis)
{
    konwelle(x1, schritt, breite, von, bis);
    konwelle(x2, schritt, breite, von, bis);
}

void konkreis(double cx, double cd, double rx, double ry)
{
    const auto e = achteck(cx, cd, rx, ry);
    kp(e[0].first, e[0].second);
    // The index wraps to corner 0 at the eighth stroke and so closes the outline.
    for (int i = 1; i <= 8; ++i)
        kj(e[size_t(i % 8)].first, e[size_t(i % 8)].second);
}

void konvollkreis(double cx, double cd, double rx, double ry)
{
    konkreis(cx, cd, rx, ry);
    // Filled black through a borrowed fill-colour entry.
    const auto e = achteck(cx, cd, rx, ry);
    static tfillpoly liste; // one buffer for every call: a fresh one clears all its points first
    initpoly(liste);
    // addpoly gets world coordinates here, not part coordinates, so the shift that kp and
    // signaturpositn make for strokes is written out; both must agree or the filling leaves its
    // outline.
    for (const auto& [x, d] : e)
        addpoly(liste, sigk.xursprung + sigk.teilversatz + sigk.teilbreite + x, sigk.yursprung - d);
    // Entry 1 is saved before it turns black and put back right after the fill, so that later
    // fills with this entry keep their colour.
    const rcolor_ext alt = farbtabelle[1];
    farbtabelle[1] = {0, 0, 0};
    fuellepoly(liste, 1);
    farbtabelle[1] = alt;
}

void konhalbkreis(double cx, double cd, double rx, double ry)
{
    const auto e = achteck(cx, cd, rx, ry);
    // Runs from the right corner over the three lower ones to the left corner and leaves the top
    // open.
    kp(e[0].first, e[0].second);
    kj(e[7].first, e[7].second);
    kj(e[6].first, e[6].second);
    kj(e[5].first, e[5].second);
    kj(e[4].first, e[4].second);
}

void konnass(double x, double schritt, double von, double bis)
{
    if (!(schritt > 0))
        return;
    // Starts a tenth of a step down, not half a step as in band, since each bowl hangs below its
    // centre. Step 1.5 from 0 to 4 gives bowls at 0.15, 1.65 and 3.15.
    for (double g = von + 0.1 * schritt; g <= bis - schritt / 2; g += schritt)
        konhalbkreis(x, g, mx(1), my(1));
}

void konsehrlocker(double x, double schritt, double von, double bis)
{
    if (lagerungsdichtedin == NEIN) {
        band(schritt, von, bis, [&](double g) {
            kp(x - mx(1), g);
            kj(x + mx(1), g);
        });
    } else if (lockerelagerunghohlkreis == JA) {
        hohlkreise(x, 0.5, schritt, von, bis);
    } else {
        vollkreise(x, 0.5, schritt, von, bis);
    }
}

void konlocker(double x, double schritt, double von, double bis)
{
    // Outside the NEIN case this matches konsehrlocker unless lockerelagerunghohlkreis is JA; that
    // switch alone then tells the two apart.
    if (lagerungsdichtedin == NEIN)
        hohlkreise(x, 0.5, schritt, von, bis);
    else
        vollkreise(x, 0.5, schritt, von, bis);
}

void konmitteldicht(double x1, double x2, double schritt, double von, double bis)
{
    // The NEIN case uses one row and ignores x2, which is why konsistenzzeichnen passes a
    // different x1 for it.
    if (lagerungsdichtedin == NEIN) {
        vollkreise(x1, 0.5, schritt, von, bis);
    } else {
        vollkreise(x1, 0.4, schritt, von, bis);
        vollkreise(x2, 0.4, schritt, von, bis);
    }
}

void kondicht(double x1, double x2, double schritt, double von, double bis)
{
    if (lagerungsdichtedin == NEIN) {
        vollkreise(x1, 0.4, schritt, von, bis);
        vollkreise(x2, 0.4, schritt, von, bis);
    } else {
        vollkreise(x2, 0.4, schritt, von, bis);
        konlinie(x1, von, bis);
    }
}

void konsehrdicht(double x1, double x2, double schritt, double von, double bis)
{
    if (lagerungsdichtedin == NEIN) {
        band(schritt, von, bis, [&](double g) {
            konvollkreis(x1, g, mx(0.4), my(0.4));
            // The middle dot sits half a step lower and needs another quarter step of room. Step
            // 1.5 from 0 to 3 gives rows at 0.75 and 2.25 and a single middle dot at 1.5.
            if (g + 0.75 * schritt <= bis)
                konvollkreis((x1 + x2) / 2, g + schritt / 2, mx(0.4), my(0.4));
            konvollkreis(x2, g, mx(0.4), my(0.4));
        });
    } else {
        vollkreise(x1, 0.4, schritt, von, bis);
        vollkreise(x2, 0.4, schritt, von, bis);
        konlinie((x1 + x2) / 2, von, bis);
    }
}

void konverwitterung(qint32 art, double x1, double x2, double, double von, double bis)
{
    // On the left side of the column the side factor makes x1 the larger value, so the edges are
    // put in order first.
    const double xa = std::min(x1, x2), xb = std::max(x1, x2);
    const double da = std::min(von, bis), db = std::max(von, bis);
    kp(xa, da);
    kj(xb, da);
    kj(xb, db);
    kj(xa, db);
    kj(xa, da);
    if (art < 1 || art > 3)
        return;
    // Two families of lines at +45 and -45 degrees on paper, clipped to the
    // rectangle, with the spacing of the kind measured across the lines.
    const double abstand = art == 1 ? 2.4 : art == 2 ? 1.6 : 0.8;
    const double w = (xb - xa) / sigk.mmx, h = (db - da) / sigk.mmy; // in paper millimetres
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return;
    // Lines x + y = c lie c / sqrt(2) apart when measured across, so c has to grow by the spacing
    // times sqrt(2): 1.6 mm becomes about 2.26.
    const double schritt = abstand * std::sqrt(2.0);
    for (int richtung : {1, -1}) {
        // Lines u = x +- y = c on the paper rectangle [0, w] x [0, h] (y downwards).
        const double cmin = richtung == 1 ? 0 : -h, cmax = richtung == 1 ? w + h : w;
        for (double c = cmin + schritt / 2; c < cmax; c += schritt) {
            // Points where x + r*y = c meets the rectangle.
            std::vector<std::pair<double, double>> p;
            for (double y : {0.0, h}) {
                const double x = c - richtung * y;
                if (x >= 0 && x <= w)
                    p.push_back({x, y});
            }
            // The sides leave out their end points, which the top and bottom edges already cover;
            // a line through a corner would otherwise yield that corner twice. For w = 1.5, h = 10
            // and c = 5 the hits are (0, 5) and (1.5, 3.5).
            for (double x : {0.0, w}) {
                const double y = (c - x) * richtung;
                if (y > 0 && y < h)
                    p.push_back({x, y});
            }
            if (p.size() < 2)
                continue;
            kp(xa + p[0].first * sigk.mmx, da + p[0].second * sigk.mmy);
            kj(xa + p[1].first * sigk.mmx, da + p[1].second * sigk.mmy);
        }
    }
}

void konsistenzzeichnen(double d, double von, double bis, qint32 konart)
{
    const double mm = sigk.mmx;
    // The side factor mirrors positions only; widths and radii stay positive. With d = -1, 1.5 mm
    // lies left of the part's right edge.
    auto x = [&](double v) { return d * v * mm; };
    const double s2 = my(2), s3 = my(3), s15 = my(1.5), b15 = mx(1.5);
    // Two-digit codes from 23 to 56 combine the elements of both neighbours: 34 sets the dashes of
    // 4 beside the solid line of 3.
    switch (konart) {
    case 1:
        konzickzack(x(2), s2, b15, von, bis);
        break;
    case 2:
        kondoppellinie(x(1.5), x(2.5), von, bis);
        break;
    case 23:
        konlinie(x(1.25), von, bis);
        kondoppellinie(x(2.25), x(3), von, bis);
        break;
    case 3:
        konlinie(x(1.5), von, bis);
        break;
    case 34:
        konstrichlinie(x(1.5), s3, von, bis);
        konlinie(x(2.5), von, bis);
        break;
    case 4:
        konstrichlinie(x(1.5), s3, von, bis);
        break;
    case 45:
        konwelle(x(3), s2, b15, von, bis);
        konstrichlinie(x(1.5), s3, von, bis);
        break;
    case 5:
        konwelle(x(2), s2, b15, von, bis);
        break;
    case 56:
        konwelle(x(1.25), s2, b15, von, bis);
        kondoppelwelle(x(2.25), x(3), s2, b15, von, bis);
        break;
    case 6:
        kondoppelwelle(x(2), x(3), s2, b15, von, bis);
        break;
    case 7:
        konnass(x(2), s15, von, bis);
        break;
    case 8:
        konsehrlocker(x(2), s15, von, bis);
        break;
    case 9:
        konlocker(x(2), s15, von, bis);
        break;
    case 10:
        if (lagerungsdichtedin == NEIN)
            konmitteldicht(x(2), x(3), s15, von, bis);
        else
            konmitteldicht(x(1.5), x(3), s15, von, bis);
        break;
    case 11:
        kondicht(x(1.5), x(3), s15, von, bis);
        break;
    case 12:
        konsehrdicht(x(1.5), x(3.5), s15, von, bis);
        break;
    case 13:
    case 14:
    case 15:
    case 16:
        // Codes 13 to 16 become kinds 0 to 3, so 13 is the bare rectangle and 16 the closest
        // hatching.
        konverwitterung(konart - 13, x(1.5), x(3), s15, von, bis);
        break;
    default:
        break;
    }
}

bool schichtohnetext(const lag& schicht, bool kurz)
{
    if (kurz)
        return schicht.sktxt1.isEmpty();
    return schicht.ftxt.isEmpty() && schicht.dtxt2l.isEmpty();
}

void bestimmehauptbodenarten(const lag& schicht, qint32& haupt1, qint32& haupt2, qint32& haupt2vorher)
{
    // Whole-number division drops the last digit of the code, so 57 counts as kind 5.
    haupt1 = schicht.bodart[1] / 10;
    haupt2 = schicht.bodart[2] / 10;
    if (schicht.myzweihauptbodenartenvonhand == NEIN && zweihauptbodenartenverwenden == JA)
        haupt2 = 0;
    if (haupt2 > 0 && zweihauptbodenartenverwenden == NEIN) {
        const QString lang = schicht.ftxt.trimmed();
        const int blank = int(lang.lastIndexOf(u' '));
        if (blank < 0) {
            haupt2 = 0;
        } else {
            // The second kind survives only if the long text has several words and the last begins
            // with a capital from A to Z: "Kies, Sand" keeps it, "Kies, sandig" and a lone "Sand"
            // do not.
            const QString wort = lang.mid(blank + 1);
            if (wort.isEmpty() || wort[0] < u'A' || wort[0] > u'Z')
                haupt2 = 0;
        }
    }
    // Taken before the comparison, so the caller can still see a second kind that equals the
    // first.
    haupt2vorher = haupt2;
    if (haupt1 == haupt2)
        haupt2 = 0;
}
