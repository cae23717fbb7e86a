// Drawing of the inclinometer diagrams: box, displacement and depth grids
// with their labels, axis title and name, one polyline per measurement and
// channel, values or letters at the points, the text below and a colour
// legend of the drawn curves. Every coordinate is a world coordinate of the
// profile section.
#include "diagrams/inclino.h"

#include "base/zahlen.h"
#include "cpt/bodleg.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "profiles/objektroutinen.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

/// Text size of the axis title (2.5 mm), of the name and of the legend.
constexpr double kTitelgroesse = 25;
constexpr double kNamengroesse = 35;
constexpr double kZusatzgroesse = 30;
constexpr double kLegendengroesse = 20;

/// The current position.
QPointF position()
{
    double x = 0, y = 0;
    holeposition(x, y);
    return {x, y};
}

/// The displacement axis of one diagram: where a value stands across the box.
struct Verschiebungsachse {
    const twerte_inclino& r;
    bool gueltig = false; ///< the range can be drawn (finite, not empty)

    explicit Verschiebungsachse(const twerte_inclino& rec) : r(rec)
    {
        gueltig = std::isfinite(r.minmesswert) && std::isfinite(r.maxmesswert) &&
                  r.maxmesswert != r.minmesswert && std::isfinite(r.g.breite) && std::isfinite(r.g.links);
    }
    double x(double v) const
    {
        const double p = (v - r.minmesswert) * r.g.breite / (r.maxmesswert - r.minmesswert);
        return r.boolrechts == 6 ? r.g.links + r.g.breite - p : r.g.links + p;
    }
};

} // namespace

void tinclino::paint(int mitpos, bool mitmesslatte, double bhoehe)
{
    for (int n = 1; n <= anzinklinometer; ++n)
        zeichnen(n, mitpos, mitmesslatte, bhoehe);
}

void tinclino::zeichnen(int nr, int mitpos, bool mitmesslatte, double bhoehe)
{
    const twerte_inclino& r = rec(nr);
    const Diagrammgeometrie& g = r.g;
    const double top = g.obenkante();
    const double low = g.untenkante();
    const Verschiebungsachse achse(r);

    // 1. and 2. White background and the box in the diagram pen.
    diagrammkasten(g, mitmesslatte);

    // 3. and 4. The displacement grid from 0 outward, labels reading upward.
    ctrmag(r.rmag_achsen);
    double breitest = 0;
    if (achse.gueltig && std::isfinite(r.dmesswert) && r.dmesswert > 0) {
        const int d = signifikantestellen(r.dmesswert);
        auto linie = [&](double v) {
            ctrori(90);
            positn(achse.x(v), top);
            join(achse.x(v), low);
            positn(achse.x(v), top);
            linefd(0.5);
            gspaceprop(QLatin1Char('W'), 1.0);
            const QString label = realzutext(1, d, v);
            typecshinterlegtdirekt(label);
            ctrori(0);
            breitest = std::max(breitest, textbreite(label));
        };
        for (int i = 0; i < kMaxGitterlinien && i * r.dmesswert < r.maxmesswert + r.dmesswert / 2; ++i)
            linie(i * r.dmesswert);
        for (int i = 1; i < kMaxGitterlinien && -i * r.dmesswert > r.minmesswert - r.dmesswert / 2; ++i)
            linie(-i * r.dmesswert);
    }
    ctrori(0);
    const double h = my_mx != 0 ? (my_my / my_mx) * (breitest + textbreite(QStringLiteral("WW"))) : 0.0;

    // 5. The depth grid and its labels.
    tiefengitter(g, r.dhoehe, r.boolrechts, r.booltiefe);

    // 6. The axis title.
    ctrmag(kTitelgroesse);
    const double px = g.links + g.breite / 2;
    const double py = mitpos == 5 ? bhoehe : top + h;
    positn(px, py);
    QString messname = r.messname;
    while (messname.endsWith(QLatin1Char(' ')))
        messname.chop(1);
    tcscenhinterlegtdirekt(messname);

    // 7. The name, with its second line between it and the title.
    if (r.booldianame == 5) {
        positn(px, py);
        linefd(-1.5);
        ctrmag(kNamengroesse);
        if (!r.diagrammnamezusatz.isEmpty())
            linefd(-1.5);
        zeichnetexthoch(r.diagrammname1, 1, kTitelgroesse);
        if (!r.diagrammnamezusatz.isEmpty()) {
            positn(px, py);
            linefd(-1.5);
            ctrmag(kZusatzgroesse);
            zeichnetexthoch(r.diagrammnamezusatz, 1, kTitelgroesse);
        }
        ctrmag(kTitelgroesse);
    }

    // 8. The curves: channel A of every measurement, then channel B.
    auto tiefe = [&](int i) { return top - (i - 1) * r.deltatiefe; };
    if (achse.gueltig) {
        for (int kanal = 0; kanal < 2; ++kanal)
            for (int k = 1; k <= kMaxMessungen; ++k) {
                const bool a = kanal == 0;
                if ((a ? r.darsta[k] : r.darstb[k]) == 6)
                    continue;
                const rstifttype_ext& s = a ? r.stifta[k] : r.stiftb[k];
                const Inclinoreihe& v = a ? r.mwaa[k] : r.mwbb[k];
                setzestiftdirekt(s.r, s.g, s.b, s.penwidth);
                for (int i = 2; i <= r.anzwerteab[k]; ++i) {
                    positn(achse.x(v[size_t(i - 1)]), tiefe(i - 1));
                    join(achse.x(v[size_t(i)]), tiefe(i));
                }
            }
    }
    setzestift(1);

    // 9. and 10. Values or letters at the points.
    auto anjedempunkt =
        [&](const std::function<void(double x, double y, float v, const QString& buchstabe)>& tun) {
            for (int k = 1; k <= kMaxMessungen; ++k)
                for (int kanal = 0; kanal < 2; ++kanal) {
                    const bool a = kanal == 0;
                    if ((a ? r.darsta[k] : r.darstb[k]) == 6 || r.anzwerteab[k] < 1)
                        continue;
                    const Inclinoreihe& v = a ? r.mwaa[k] : r.mwbb[k];
                    for (int i = 1; i <= r.anzwerteab[k]; ++i)
                        tun(achse.x(v[size_t(i)]), tiefe(i), v[size_t(i)], a ? r.bucha[k] : r.buchb[k]);
                }
        };
    if (r.mitmesswerten == 5 && achse.gueltig) {
        setzestift(1);
        ctrmag(r.rmag_messwerte);
        anjedempunkt([&](double x, double y, float v, const QString&) {
            const QString label = realzutext(1, signifikantestellen(v), v);
            positn(x, y);
            if (r.boolrechts == 5) {
                linefd(0.5);
                gspaceprop(QLatin1Char('w'), 1.0);
            } else {
                gspaceprop(QLatin1Char('w'), -1.0);
                linefd(0.5);
                gspacepropstr(label, -1.0);
            }
            typecskastendirekt(label, false);
        });
    } else if (r.mitmesswerten == 5) {
        ctrmag(r.rmag_messwerte);
    }
    if (r.mitbuchstaben == 5) {
        setzestift(1);
        ctrmag(r.rmag_buchstaben);
        if (achse.gueltig)
            anjedempunkt([&](double x, double y, float, const QString& buchstabe) {
                positn(x, y);
                linefd(0.5);
                tcscenkastendirekt(buchstabe, false);
            });
    }

    // 11. The text below, one or two lines, at the size last set.
    positn(px, low);
    linefd(1.5);
    QPointF ende = position();
    const int raute = r.textunter.indexOf(QLatin1Char('#'));
    tcscenhinterlegtdirekt(raute < 0 ? r.textunter : r.textunter.left(raute));
    if (raute >= 0) {
        positn(ende.x(), ende.y());
        linefd(1.5);
        ende = position();
        tcscenhinterlegtdirekt(r.textunter.mid(raute + 1));
    }

    // 12. The legend of the drawn curves.
    ctrmag(kLegendengroesse);
    positn(ende.x(), ende.y());
    linefd(2);
    const double ly = position().y();
    const double lx = g.links + textbreite(QStringLiteral("w"));
    // A table legend with a colour box per drawn curve.
    tbodleg legende;
    legende.init(lx, ly, 1);
    legende.defbodenbezeichnung(QStringLiteral("Farbe"));
    legende.neuezeile();
    legende.add(QStringLiteral("Kürzel:"), 1, 0, 0);
    legende.neuezeile();
    legende.add(QStringLiteral("Bezeichnung"), 1, 0, 0);
    int zeilen = 0;
    for (int k = 1; k <= kMaxMessungen; ++k)
        for (int kanal = 0; kanal < 2; ++kanal) {
            const bool a = kanal == 0;
            if (r.anzwerteab[k] < 1 || (a ? r.darsta[k] : r.darstb[k]) != 5)
                continue;
            const rstifttype_ext& s = a ? r.stifta[k] : r.stiftb[k];
            legende.deffarbe(++zeilen, rcolor_ext{s.r, s.g, s.b});
            legende.neuezeile();
            legende.add((a ? r.bucha[k] : r.buchb[k]) + QStringLiteral(": ") + r.messwertbezeichnung[k] +
                            (a ? QStringLiteral(" A") : QStringLiteral(" B")),
                        1, 0, 0);
        }
    if (zeilen > 0) {
        double rechts = 0, links = 0, oben = 0, unten = 0, randlinks = 0, randoben = 0;
        legende.paint(rechts, links, oben, unten, randlinks, randoben);
    }
}
