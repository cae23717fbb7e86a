/*
 * Draws one column of sample annotations beside the log, each at its depth or pushed below the one
 * before it. The entry list is first cleared of blanks and sorted, then the label texts are built
 * once, and the lambda durchgang places and draws everything from top to bottom. That pass also
 * collects the box fx1, fy1, fx2, fy2 which frame and fill need, so it has to run before them; a
 * fill covers the texts, and the pass is then repeated on top. The levels travel through the
 * shared texttiefe and vorigetexttiefe.
 */
#include "profiles/seitentexte.h"

#include "base/globale.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "profiles/profildarstellung.h"
#include "profiles/schichttexte.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <QStringBuilder>

namespace
{

// The box corners xk1 to yk4 are not swapped and stay with the slot; drawing an entry writes them
// anew.
void tauscheeintrag(pr& a, pr& b)
{
    std::swap(a.tiefe, b.tiefe);
    std::swap(a.mittiefe, b.mittiefe);
    std::swap(a.artderprobe, b.artderprobe);
    std::swap(a.txtli, b.txtli);
}

QString probensymbol(qint32 art)
{
    switch (art) {
    case 1:
        return QStringLiteral("s   ");
    case 2:
        return QStringLiteral("r   ");
    case 3:
        return QStringLiteral("o   ");
    default:
        return QString();
    }
}

} // namespace

void zeichnetextelinks(bool legende, const rks& p, quint8 unterstreichen, qint32 anzahl, quint8 wertart,
                       quint8 ausrichtung, quint8 rahmen, quint8 fuellen, rcolor_ext fuellfarbe,
                       rcolor_ext textfarbe, double abstand, prvec& eintraege)
{
    const quint8 altr = stiftrot, altg = stiftgruen, altb = stiftblau;
    const float altbreite = stiftbreite;

    int n = std::clamp(anzahl, 0, kSeitentexteMax);
    // Going downwards, the entry swapped in from place n has already been checked, so it needs no
    // second look. Afterwards entries 1 to n all have visible text.
    for (int i = n; i >= 1; --i)
        if (eintraege[i].txtli.trimmed().isEmpty()) {
            tauscheeintrag(eintraege[i], eintraege[n]);
            --n;
        }
    // The pass compares an entry only with the one drawn before it, so the depths must ascend.
    // Entries of equal depth may change their order.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (eintraege[i].tiefe > eintraege[j].tiefe)
                tauscheeintrag(eintraege[i], eintraege[j]);

    ctrmag(schriftgroessetextelinks);
    if (legende)
        return;

    // hoeheversatz shifts only where things are drawn; the written levels leave it out. At myhoehe
    // 100 a depth of 2.5 is labelled 97.5 for wertart 1 and with both numbers for 2.
    const double ytop = double(p.myhoehe) + p.hoeheversatz;
    auto zahl = [](double x) { return realzutext(1, 2, x); };
    auto wert = [&](const pr& e) {
        const QString d = zahl(e.tiefe), h = zahl(double(p.myhoehe) - e.tiefe);
        switch (wertart) {
        case 1:
            return h;
        case 2:
            return QString(d % QStringLiteral(" (") % h % QLatin1Char(')'));
        default:
            return d;
        }
    };
    // The value and label texts of the entries and the texts whose widths
    // place them, made once for both passes (the entries' depths and texts
    // stay as they are): the label with room for a sample's symbol, for the
    // underline's length ("88") and the text's place ("ww").
    std::vector<QString> werte(size_t(n) + 1), unterstrichtexte(size_t(n) + 1), platztexte(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const pr& e = eintraege[i];
        QString beschriftung = e.txtli;
        if (e.mittiefe == JA) {
            werte[size_t(i)] = wert(e);
            beschriftung = werte[size_t(i)] % QLatin1Char(' ') % e.txtli;
        }
        const bool symbol = e.artderprobe >= 1;
        if (unterstreichen == JA)
            unterstrichtexte[size_t(i)] = symbol ? QString(QStringLiteral("88") % beschriftung) : beschriftung;
        platztexte[size_t(i)] = symbol ? QString(QStringLiteral("ww") % beschriftung) : beschriftung;
    }

    double fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
    int gezeichnet = 0;
    double x0 = 0;

    // Steps 4 to 7: geometry, underline length, start level and the texts.
    auto durchgang = [&](bool stiftsetzen) {
        double spacing = 0;
        {
            // Turns 1.3 line feeds into the drawing's y units by moving and reading the position
            // back. It depends on the letter size set by ctrmag above.
            double x = 0, y1 = 0, y2 = 0;
            positn(p.xpos, ytop);
            holeposition(x, y1);
            linefd(1.3);
            holeposition(x, y2);
            spacing = std::abs(y2 - y1);
        }
        // Each of the two columns that is shown pushes the texts further left: xpos 10, widths 1
        // and 0.5 and abstand 0.3 give x0 = 8.2.
        double xl = p.xpos;
        if (p.anzverfuell >= 1 && p.verfuelldarstellen == JA)
            xl -= p.verfuellbreite;
        if (p.anzausbau >= 1 && p.ausbaudarstellen == JA)
            xl -= p.ausbaubreite;
        x0 = xl - abstand;
        double maxw = 0;
        if (stiftsetzen)
            setzestiftdirekt(textfarbe.r, textfarbe.g, textfarbe.b, 0.2f);
        if (unterstreichen == JA)
            for (int i = 1; i <= n; ++i)
                maxw = std::max(maxw, textbreite(unterstrichtexte[size_t(i)]));
        // The start level is the first entry's depth, but at most 0. A first text at 0.1 is
        // therefore also pushed down to one full spacing below the top.
        vorigetexttiefe = 0;
        for (int i = 1; i <= n; ++i)
            if (!eintraege[i].txtli.isEmpty()) {
                vorigetexttiefe = eintraege[i].tiefe;
                break;
            }
        if (vorigetexttiefe > 0)
            vorigetexttiefe = 0;

        for (int i = 1; i <= n; ++i) {
            pr& e = eintraege[i];
            if (e.txtli.isEmpty())
                continue;
            texttiefe = e.tiefe;
            bool geschoben = false;
            // With spacing 0.5, depths 1.0, 1.2 and 1.6 are drawn at 1.0, 1.5 and 2.0: each push
            // counts from the pushed level before it, so shifts add up. Negative depths are never
            // pushed.
            if (texttiefe - vorigetexttiefe < spacing && e.tiefe >= 0) {
                texttiefe = vorigetexttiefe + spacing;
                geschoben = true;
            }
            const double y = ytop - texttiefe;
            const double w = textbreite(platztexte[size_t(i)]);
            // Relative to x0 the text starts there (0), is centred on it (1) or ends there
            // (otherwise). The underline is as long as the widest label, so all are equal.
            switch (ausrichtung) {
            case 0:
                positn(x0, y);
                positn(x0 + maxw, y);
                if (maxw != 0)
                    join(x0, y);
                break;
            case 1:
                positn(x0 + maxw / 2, y);
                if (maxw != 0)
                    join(x0 - maxw / 2, y);
                positn(x0 - w / 2, y);
                break;
            default:
                positn(x0, y);
                if (maxw != 0)
                    join(x0 - maxw, y);
                positn(x0 - w, y);
                break;
            }
            linefd(-0.2);
            double cx = 0, cy = 0;
            holeposition(cx, cy);
            // The entries run from top to bottom, so the first one drawn sets the upper edge; the
            // left edge can come from any of them.
            if (gezeichnet == 0) {
                fx1 = cx;
                fy1 = cy;
            } else {
                fx1 = std::min(fx1, cx);
            }
            ++gezeichnet;
            typecshinterlegtecken(e.txtli, e.xk1, e.yk1, e.xk4, e.yk4);
            // Symbol and value pass throwaway variables for the first corner but the entry's own
            // xk4 and yk4, so the stored box grows to take them in.
            if (e.artderprobe >= 1) {
                gspaceprop(u'w', 0.5);
                choosecharset(2);
                double a = 0, b = 0;
                const QString sym = probensymbol(e.artderprobe);
                if (!sym.isEmpty())
                    typecshinterlegtecken(sym, a, b, e.xk4, e.yk4);
                choosecharset(1);
                gspaceprop(u'w', 0.5);
            } else {
                gspaceprop(u'w', 1.0);
            }
            if (ausgabegeraet == int(OutputDevice::PlotFile))
                gspaceprop(u'w', 1.0);
            if (e.mittiefe == JA) {
                double a = 0, b = 0;
                typecshinterlegtecken(werte[size_t(i)], a, b, e.xk4, e.yk4);
            }
            holeposition(fx2, fy2);
            if (geschoben || unterstreichen == JA) {
                const double sx = ausrichtung == 1 ? x0 + maxw / 2 : x0;
                const double richtung = ausrichtung == 0 ? -1 : 1;
                // The leader runs away from the text: to the left when the text starts at x0,
                // otherwise to the right.
                positn(sx, y);
                gspaceprop(u'w', 0.2 * richtung);
                double px = 0, py = 0;
                holeposition(px, py);
                join(px, py);
                const double erstx = px;
                // The kernel's join starts at the last point joined, so this
                // runs from the first point down to the true depth.
                gspaceprop(u'w', 0.5 * richtung);
                holeposition(px, py);
                join(px, ytop - e.tiefe);
                gspaceprop(u'w', 1.0 * richtung);
                holeposition(px, py);
                join(px, py);
                fx1 = std::min({fx1, erstx, px});
                fx2 = std::max({fx2, erstx, px});
            }
            vorigetexttiefe = texttiefe;
        }
    };

    durchgang(true);
    if ((rahmen == JA || fuellen == JA) && gezeichnet > 0) {
        positn(fx1, fy1);
        linefd(-1.2);
        gspaceprop(u'w', -0.5);
        holeposition(fx1, fy1);
        // The box covers at least the whole log: with ytop 100 and the last layer ending at 8, it
        // reaches from 100 or higher to 92 or lower.
        fy1 = std::max(fy1, ytop);
        if (p.schct >= 1)
            fy2 = std::min(fy2, ytop - p.lage(p.schct).tiefe);
        if (fuellen == JA) {
            static tfillpoly liste; // one buffer for every call: a fresh one clears all its points first
            initpoly(liste);
            addpoly(liste, fx1, fy1);
            addpoly(liste, fx2, fy1);
            addpoly(liste, fx2, fy2);
            addpoly(liste, fx1, fy2);
            const rcolor_ext alt = farbtabelle[1];
            // The fill colour borrows table entry 1, which must be put back or later drawing in
            // colour 1 would change.
            farbtabelle[1] = fuellfarbe;
            fuellepoly(liste, 1);
            farbtabelle[1] = alt;
        }
        if (rahmen == JA) {
            positn(fx1, fy1);
            join(fx2, fy1);
            join(fx2, fy2);
            join(fx1, fy2);
            join(fx1, fy1);
        }
        // The texts and leaders go on top of the fill.
        if (fuellen == JA) {
            const double rx1 = fx1, ry1 = fy1, rx2 = fx2, ry2 = fy2;
            gezeichnet = 0;
            // The pass resets vorigetexttiefe itself, so the repeat pushes the texts to the same
            // levels as before.
            durchgang(false);
            fx1 = rx1, fy1 = ry1, fx2 = rx2, fy2 = ry2;
        }
    }
    setzestiftdirekt(altr, altg, altb, altbreite);
}
