/*
 * Turns the groundwater levels stored in a borehole record into marks drawn beside the log.
 * zeichnegrundwasser copies the levels that lie within the drilled depth into a list, sorts it by
 * depth and measures the widest text, which gives the level lines one common length. It then draws
 * from the top down, carrying the depth of the last text written so that the next mark can be
 * moved clear of it. Widths and line heights are found by moving the drawing position and reading
 * it back, so the character size has to be set before measuring.
 */
#include "profiles/grundwasser.h"

#include "base/zahlen.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool gwkennungbekannt(const QString& prefix)
{
    // The whole text must match, in capitals: "q" or "Q1" counts as a free prefix, and so does an
    // empty text. Free prefixes are written beside the value.
    return prefix == u"Q" || prefix == u"P" || prefix == u"B" || prefix == u"R" || prefix == u"W";
}

void tauschegws(tgws& a, tgws& b) { std::swap(a, b); }

namespace
{

// Without layers the final depth is 0, so gwtextbreite yields 0 and zeichnegrundwasser accepts no
// level but 0.
float enddiefe(const rks& p) { return p.schct >= 1 ? p.lage(p.schct).tiefe : 0.0f; }

/// The rest of a level text after its first word, with one blank in front.
QString resttext(const QString& tx2)
{
    QString t = tx2;
    // Trailing blanks go first, otherwise "3.20 " would seem to have a second word. "3.20 nach
    // Bohrende" gives " nach Bohrende", "3.20" gives an empty text.
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    const int blank = int(t.indexOf(u' '));
    if (blank < 0)
        return QString();
    const QString rest = t.mid(blank + 1).trimmed();
    return rest.isEmpty() ? QString() : QLatin1Char(' ') + rest;
}

QString zahl(double x) { return realzutext(1, 2, x); }

/// The value text of a level: depth, level, or both.
QString werttext(float t, double h0, double off)
{
    // The offset shifts the printed depth only, never the height. With h0 = 50, t = 3.2 and off =
    // -0.5, case 1 prints 46.8, case 2 prints 2.7 (46.8) and the default 2.7.
    switch (grundwasserhoehenangabe) {
    case 1:
        return zahl(h0 - t);
    case 2:
        return zahl(t + off) + QStringLiteral(" (") + zahl(h0 - t) + QLatin1Char(')');
    default:
        return zahl(t + off);
    }
}

} // namespace

void gwtextbreite(const rks& p, const QString& text, double& breite, float t)
{
    breite = 0;
    // Written as a negation so that a NaN level also ends here with width 0.
    if (!(t > 0 && t <= enddiefe(p)))
        return;
    const QString rest = resttext(text).trimmed();
    const QString wert = QLatin1Char(' ') + werttext(t, p.myhoehe, 0);
    const double x0 = p.xpos, y0 = double(p.myhoehe) + p.hoeheversatz;
    double x1 = 0, x2 = 0, y = 0;
    // Both texts are walked from the same start without being drawn; the further end counts, with
    // 2.5 or 3 widths of "w" as margin. The drawing position is left changed.
    positn(x0, y0);
    for (QChar c : rest)
        gspaceprop(c, 1);
    gspaceprop(u'w', 2.5);
    holeposition(x1, y);
    positn(x0, y0);
    for (QChar c : wert)
        gspaceprop(c, 1);
    gspaceprop(u'w', 3);
    holeposition(x2, y);
    breite = std::abs(std::max(x1, x2) - x0);
}

void zeichnegrundwasser(rks& p)
{
    const float ende = enddiefe(p);
    // s is the direction: offsets are taken times -s, so 1 lets a mark grow to the left and -1 to
    // the right.
    const double s = p.profilnachrechts == NEIN ? -1 : 1;
    const double h0 = (p.bohrung_brunnen == 1 && p.hoehenaufokverf == JA) ? p.verfuellhoehe : p.myhoehe;
    const double hv = p.hoeheversatz;
    // Depths are printed from okausbau instead of the ground when this is switched on. It changes
    // the printed number only; the mark's height on the sheet is computed without it.
    const double off = (p.ausbaudarstellen == JA && p.anzausbau >= 1 && grundwasserabstichokausbau == JA)
                           ? -double(p.okausbau)
                           : 0.0;
    // Start of the level lines. With xpos 100, distance 5 and bohrbreite 10 this is 95 for marks
    // to the left and 115 for marks to the right.
    double xc = p.profilnachrechts == JA ? p.xpos - p.gwabstdvomprofil : p.xpos + p.gwabstdvomprofil;
    if (p.profilnachrechts == NEIN)
        xc += p.bohrbreite;
    if (p.anzverfuell >= 1 && p.verfuelldarstellen == JA)
        xc -= p.verfuellbreite;
    if (p.anzausbau >= 1 && p.ausbaudarstellen == JA)
        xc -= p.ausbaubreite;

    std::vector<tgws> marken;
    // Levels outside 0..ende, such as negative ones, get no mark. The list holds copies, so moving
    // a mark down later leaves the level in the record untouched.
    auto nimm = [&](float t, const QString& tx1, const QString& tx2) {
        if (t >= 0 && t <= ende)
            marken.push_back({t, tx1, tx2});
    };
    nimm(p.gwarte, p.gwartedavor_str, p.gwarte_str);
    nimm(p.gwgefal, p.gwgefaldavor_str, p.gwgefal_str);
    nimm(p.gwgesp, p.gwgespdavor_str, p.gwgesp_str);
    nimm(p.gwpruhe, QStringLiteral("R"), p.gwpruhe_str);
    nimm(p.gwpnb, QStringLiteral("W"), p.gwpnb_str);
    nimm(p.gwpang, QStringLiteral("B"), p.gwpang_str);
    // Ascending depth is required below, where a mark is compared only with the one drawn just
    // before it.
    for (size_t i = 0; i < marken.size(); ++i)
        for (size_t j = i + 1; j < marken.size(); ++j)
            if (marken[i].t > marken[j].t)
                tauschegws(marken[i], marken[j]);

    /// The value with a free prefix beside it: after the value when the marks
    /// extend to the left, before it when they extend to the right.
    auto wertmitprefix = [&](const tgws& m) {
        const QString w = werttext(m.t, h0, off);
        if (gwkennungbekannt(m.tx1) || m.tx1.isEmpty())
            return w;
        return s > 0 ? w + QLatin1Char(' ') + m.tx1 : m.tx1 + QLatin1Char(' ') + w;
    };

    ctrmag(schriftgroessetiefen);
    double maxw = 0;
    for (const tgws& m : marken) {
        double w = 0;
        gwtextbreite(p, m.tx2, w, m.t);
        maxw = std::max(maxw, w);
        if (gwkennungbekannt(m.tx1)) {
            maxw = std::max(maxw, textbreite(QStringLiteral("ww") + m.tx1));
        } else {
            maxw = std::max(maxw, textbreite(resttext(m.tx2) + QLatin1Char('w')));
            maxw = std::max(maxw, textbreite(wertmitprefix(m) + QLatin1Char('w')));
        }
    }
    // dl is the height of 1.5 text lines in the diagram's units, the least distance a mark keeps
    // from the text above it.
    double dl = 0;
    {
        double x = 0, y1 = 0, y2 = 0;
        positn(p.xpos, double(p.myhoehe) + hv);
        holeposition(x, y1);
        linefd(1.5);
        holeposition(x, y2);
        dl = std::abs(y2 - y1);
    }

    const quint8 altr = stiftrot, altg = stiftgruen, altb = stiftblau;
    const float altbreite = stiftbreite;
    if (grundwasserfarbig == JA)
        setzestiftdirekt(grundwasserfarbe.r, grundwasserfarbe.g, grundwasserfarbe.b,
                         float(grundwasserstiftbreite));

    auto schreibe = [&](const QString& t) {
        if (p.profilnachrechts == JA)
            tcsendhinterlegtdirekt(t);
        else
            typecshinterlegtdirekt(t);
    };
    double vorher = 0;
    for (size_t i = 0; i < marken.size(); ++i) {
        tgws& m = marken[i];
        // Only a prefix of one character is drawn as a symbol. Otherwise a blank takes its place,
        // and its width still enters the positions below.
        const QChar c = m.tx1.size() == 1 ? m.tx1[0] : QChar(u' ');
        ctrmag(schriftgroessetiefen);
        // The value text is formed before m.t may be moved, so it shows the true level.
        const QString wert = gwkennungbekannt(m.tx1) ? werttext(m.t, h0, off) : wertmitprefix(m);
        const QString rest = resttext(m.tx2);
        bool geschoben = false;
        double ywahr = 0;
        // With dl = 0.6, the last text at depth 3.5 and a level of 3.8, 3.8 - 0.6 = 3.2 is less
        // than 3.5, so the mark moves to 4.1 while ywahr keeps the height of 3.8.
        if (i >= 1 && m.t - dl < vorher) {
            geschoben = true;
            ywahr = h0 + hv - m.t;
            m.t = float(vorher + dl);
        }
        const double y = h0 + hv - m.t;
        double ax = xc, bx = 0, cx = 0, dx = 0, dy = 0, dummy = 0;
        positn(xc, y);
        gspaceprop(u'w', -0.5 * s);
        holeposition(bx, dummy);
        const double ex = xc - s * maxw;
        positn(xc, y);
        gspaceprop(u'w', -1.5 * s);
        // The symbol comes from character set 2 at 1.3 times the size; set and size must both be
        // put back before the value is written.
        choosecharset(2);
        ctrmag(1.3 * schriftgroessetiefen);
        tcscenhinterlegtdirekt(QString(c));
        choosecharset(1);
        ctrmag(schriftgroessetiefen);
        positn(xc, y);
        gspaceprop(u'w', -2.0 * s);
        holeposition(cx, dummy);
        gspaceprop(c, -0.5 * s);
        holeposition(dx, dy);

        // With a symbol the value starts beyond it, at dx; with a free prefix it starts near the
        // log, at bx.
        if (gwkennungbekannt(m.tx1)) {
            positn(dx, dy);
            linefd(-0.2);
            gspaceprop(c, -0.5 * s);
        } else {
            positn(bx, y);
            gspaceprop(u'w', -0.5 * s);
            linefd(-0.2);
        }
        schreibe(wert);
        double endx = 0, endy = 0;
        holeposition(endx, endy);
        positn(dx, dy);
        linefd(1.2);
        gspaceprop(c, -0.5 * s);
        if (!rest.isEmpty()) {
            schreibe(rest);
            holeposition(endx, endy);
        }
        // The height of the last text line, turned back into a depth, is the limit for the next
        // mark.
        vorher = h0 + hv - endy;

        // A moved mark starts at its true level and slants to bx; one in place runs straight to
        // cx. Both continue through dx to the common end ex.
        if (geschoben) {
            positn(ax, ywahr);
            join(bx, y);
        } else {
            positn(ax, y);
            join(cx, y);
        }
        join(dx, y);
        join(ex, y);
    }

    // Both levels must be greater than 0 and within the drilled depth. The arrow uses the levels
    // of the record, not the moved positions of the marks.
    if (p.gwpnb > 0 && p.gwpang > 0 && p.gwpnb <= ende && p.gwpang <= ende) {
        const double ynb = h0 + hv - p.gwpnb;
        positn(xc, ynb);
        gspaceprop(u'w', -1.6 * s);
        linefd(1.2);
        double xb = 0, yb = 0;
        holeposition(xb, yb);
        positn(xb, h0 + hv - p.gwpang);
        const rcolor_ext f = grundwasserfarbig == JA
                                 ? grundwasserfarbe
                                 : rcolor_ext{stifttabelle[1].r, stifttabelle[1].g, stifttabelle[1].b};
        joinpfeil(false, false, f.r, xb, ynb, std::abs(ynb - yb), 0.5, f.g, f.b, false);
    }

    // The marks' own pen must not stay in force for the rest of the log.
    if (grundwasserfarbig == JA)
        setzestiftdirekt(altr, altg, altb, altbreite);
}
