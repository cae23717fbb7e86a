// Drawing of the penetrologger diagrams: the band between minimum and
// maximum, the box, the pressure axis with its grid and labels, the depth
// grid and labels, the titles, the three curves and the text under the
// diagram. Every coordinate is a world coordinate of the profile section.
//
// A step whose mean, minimum or maximum is negative or no number (a noisy
// reading) is left out of the curves and the band; the record keeps it.
#include "diagrams/diagrammzeichnen.h"
#include "diagrams/penetro.h"

#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/schraff.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "profiles/objektroutinen.h"

#include <algorithm>
#include <cmath>

namespace
{

/// Text size of the axis title and the text under the diagram (2.5 mm).
constexpr double kTitelgroesse = 25;
/// Text size of the diagram name (3.5 mm) and of its supplement (3 mm).
constexpr double kNamengroesse = 35;
constexpr double kZusatzgroesse = 30;

/// Where pressures and steps of one diagram stand.
struct Druckachse {
    const twerte_penetro& r;
    double top = 0;

    /// The axis can be drawn: its end is a positive number.
    bool gueltig() const { return std::isfinite(r.maxmesswert) && r.maxmesswert > 0; }
    /// Distance of pressure v from the growing side, at most the box width.
    double p(double v) const { return std::min(v * r.g.breite / r.maxmesswert, r.g.breite); }
    /// Drawing x of a distance from the growing side.
    double x(double pp) const { return r.boolrechts == 5 ? r.g.links + pp : r.g.links + r.g.breite - pp; }
    /// Elevation of step i.
    double y(int i) const { return top - (i - 1) * r.deltatiefe; }
};

/// The runs of consecutive drawable steps: first and last step of each.
std::vector<std::pair<int, int>> laeufe(const twerte_penetro& r)
{
    std::vector<std::pair<int, int>> l;
    for (int i = 1; i <= std::min(r.anzwerte, kMaxPenetroschritte); ++i) {
        if (!r.schrittgueltig(i))
            continue;
        if (!l.empty() && l.back().second == i - 1)
            l.back().second = i;
        else
            l.emplace_back(i, i);
    }
    return l;
}

} // namespace

void tpenetro::paint(int mitpos, bool mitmesslatte, double bhoehe)
{
    for (int k = 1; k <= anzpenetrometer; ++k)
        zeichnen(k, mitpos, mitmesslatte, bhoehe);
}

void tpenetro::zeichnen(int nr, int mitpos, bool mitmesslatte, double bhoehe)
{
    const twerte_penetro& r = rec(nr);
    const Diagrammgeometrie& g = r.g;
    const double top = g.obenkante();
    const double foot = g.untenkante();
    const Druckachse achse{r, top};
    const auto schritte = achse.gueltig() ? laeufe(r) : std::vector<std::pair<int, int>>{};

    // 1. White background.
    if (mitmesslatte)
        fuellerechteckrgb(255, 255, 255, 0, g.links, foot, g.links + g.breite, top);

    // 2. The band between the minimum and the maximum curve, one polygon
    // for each run of drawable steps.
    if (r.farbfuellen == 5) {
        for (const auto& [a, b] : schritte) {
            if (b <= a)
                continue;
            tschraff band;
            for (int i = a + 1; i <= b; ++i) {
                band.add(achse.x(achse.p(r.mwaa[size_t(i - 1)])), achse.y(i - 1));
                band.add(achse.x(achse.p(r.mwaa[size_t(i)])), achse.y(i));
            }
            for (int i = b; i >= a + 1; --i) {
                band.add(achse.x(achse.p(r.mwbb[size_t(i)])), achse.y(i));
                band.add(achse.x(achse.p(r.mwbb[size_t(i - 1)])), achse.y(i - 1));
            }
            band.farbfuellendirekt(r.fuellfarbe.r, r.fuellfarbe.g, r.fuellfarbe.b);
        }
    }

    // 3. and 4. The box in the diagram pen.
    diagrammkasten(g, false);

    // 5. and 6. The pressure axis.
    ctrmag(r.rmag_achsen);
    double breitest = 0;
    if (achse.gueltig() && std::isfinite(r.dmesswert) && r.dmesswert > 0) {
        const int d = signifikantestellen(r.dmesswert);
        double v = 0;
        for (int i = 0; v < r.maxmesswert + r.dmesswert / 2 && i < kMaxGitterlinien; ++i, v += r.dmesswert) {
            const double pp = v * g.breite / r.maxmesswert; // the grid is not held in the box
            wertelinie(achse.x(pp), top, foot, realzutext(1, d, v), breitest);
        }
    }

    // 7. The titles stand above the widest label, turned into a vertical
    // distance at the sheet's two scales.
    ctrori(0);
    const double L = my_mx != 0 ? (breitest + textbreite(QStringLiteral("WW"))) * my_my / my_mx : 0.0;

    // 8. The depth grid.
    tiefengitter(g, r.dhoehe, r.boolrechts, r.booltiefe);

    // 9. Titles: the axis title, above it the name, and with a supplement
    // the supplement between them.
    ctrmag(kTitelgroesse);
    const double ax = g.links + g.breite / 2;
    const double ay = mitpos == 5 ? bhoehe : top + L;
    QString messname = r.messname;
    while (messname.endsWith(QLatin1Char(' ')))
        messname.chop(1);
    positn(ax, ay);
    tcscenhinterlegtdirekt(messname);
    if (r.booldianame == 5) {
        const bool mitzusatz = !r.diagrammnamezusatz.isEmpty();
        positn(ax, ay);
        linefd(-1.5);
        ctrmag(kNamengroesse);
        if (mitzusatz)
            linefd(-1.5);
        zeichnetexthoch(r.diagrammname, 1, kTitelgroesse);
        if (mitzusatz) {
            positn(ax, ay);
            linefd(-1.5);
            ctrmag(kZusatzgroesse);
            zeichnetexthoch(r.diagrammnamezusatz, 1, kTitelgroesse);
        }
        ctrmag(kTitelgroesse);
    }

    // 10. The curves: mean, minimum, maximum.
    const std::array<const std::array<double, kMaxPenetroschritte + 1>*, 3> kurven{&r.mwmit, &r.mwaa, &r.mwbb};
    for (size_t s = 0; s < kurven.size(); ++s) {
        const rstifttype_ext& stift = r.linienstift[s];
        setzestiftdirekt(stift.r, stift.g, stift.b, stift.penwidth);
        const auto& w = *kurven[s];
        for (const auto& [a, b] : schritte)
            for (int i = a + 1; i <= b; ++i) {
                positn(achse.x(achse.p(w[size_t(i - 1)])), achse.y(i - 1));
                join(achse.x(achse.p(w[size_t(i)])), achse.y(i));
            }
    }

    // 11. The text under the diagram, one or two lines.
    setzestift(1);
    ctrmag(kTitelgroesse);
    textunterdiagramm(ax, foot, r.textunter);
}
