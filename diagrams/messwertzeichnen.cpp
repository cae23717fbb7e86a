// Drawing of the measured-value diagrams: box, value axis with grid and
// labels (linear or logarithmic), depth grid and labels, titles, bars or
// polyline, value labels and the text under the diagram. Every coordinate is
// a world coordinate of the profile section.
#include "diagrams/messwert.h"
#include "diagrams/diagrammzeichnen.h"

#include "base/zahlen.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "profiles/objektroutinen.h"

#include <algorithm>
#include <cmath>

namespace
{

/// Text size of the titles (2.5 mm).
constexpr double kTitelgroesse = 25;
/// Pen and fill entry that a drawing may borrow.
constexpr int kLeiheintrag = 100;

/// The value axis of one diagram: where a value stands across the box.
struct Werteachse {
    const twerte_umesswer& r;
    bool log = false;     ///< logarithmic axis
    bool gueltig = false; ///< the range can be drawn (non-empty, positive on a log axis)
    double R = 0;         ///< ln max - ln min on a log axis

    explicit Werteachse(const twerte_umesswer& rec) : r(rec), log(rec.logarithmisch == 5)
    {
        if (log) {
            gueltig = std::isfinite(r.minlogmesswert) && std::isfinite(r.maxmesswert) &&
                      r.minlogmesswert > 0 && r.maxmesswert > r.minlogmesswert;
            if (gueltig)
                R = std::log(r.maxmesswert) - std::log(r.minlogmesswert);
        } else {
            gueltig = std::isfinite(r.minmesswert) && std::isfinite(r.maxmesswert) &&
                      r.maxmesswert != r.minmesswert;
        }
    }
    /// Distance of v from the growing side of the box.
    double p(double v) const
    {
        if (log)
            return (std::log(v) - std::log(r.minlogmesswert)) * r.g.breite / R;
        return (v - r.minmesswert) * r.g.breite / (r.maxmesswert - r.minmesswert);
    }
    /// Drawing x of a distance from the growing side.
    double x(double pp) const { return r.boolrechts == 5 ? r.g.links + pp : r.g.links + r.g.breite - pp; }
};

} // namespace

void tmesswert::paint(int mitpos, bool mitmesslatte, double bhoehe)
{
    for (int k = 1; k <= anzdiagramme; ++k)
        zeichnen(k, mitpos, mitmesslatte, bhoehe);
}

void tmesswert::zeichnen(int nr, int mitpos, bool mitmesslatte, double bhoehe)
{
    const twerte_umesswer& r = rec(nr);
    const Diagrammgeometrie& g = r.g;
    const double top = g.obenkante();
    const double foot = g.untenkante();
    const Werteachse achse(r);

    // 1. and 2. White background and the box in the diagram pen.
    diagrammkasten(g, mitmesslatte);

    // 3. to 5. The value axis.
    ctrmag(r.rmag_achsen);
    double breitest = 0;
    if (achse.gueltig && !achse.log && std::isfinite(r.dmesswert) && r.dmesswert > 0) {
        const int d = signifikantestellen(r.dmesswert);
        double v = r.minmesswert;
        for (int i = 0; v < r.maxmesswert + r.dmesswert / 2 && i < kMaxGitterlinien; ++i, v += r.dmesswert)
            wertelinie(achse.x(achse.p(v)), top, foot, realzutext(1, d, v), breitest);
    } else if (achse.gueltig && achse.log) {
        double v = r.minlogmesswert;
        for (int i = 0; v < 1.1 * r.maxmesswert && i < kMaxGitterlinien; ++i, v *= 10)
            wertelinie(achse.x(achse.p(v)), top, foot, logachsenlabel(v), breitest);
    }

    // 6. The title stands above the widest label, turned into a vertical
    // distance at the sheet's two scales.
    ctrori(0);
    const double L = my_mx != 0 ? (breitest + textbreite(QStringLiteral("WW"))) * my_my / my_mx : 0.0;

    // 7. The depth grid.
    tiefengitter(g, r.dhoehe, r.boolrechts, r.booltiefe);

    // 8. Titles.
    ctrmag(kTitelgroesse);
    const double ax = g.links + g.breite / 2;
    const double ay = mitpos == 5 ? bhoehe : top + L;
    positn(ax, ay);
    QString messname = r.messname;
    while (messname.endsWith(QLatin1Char(' ')))
        messname.chop(1);
    tcscenhinterlegtdirekt(messname);
    if (r.booldianame == 5) {
        positn(ax, ay);
        linefd(-1.5);
        zeichnetexthoch(r.diagrammname, 1, kTitelgroesse);
    }

    // 9. and 10. Bars or polyline.
    if (achse.gueltig && r.liniendiagramm == 6) {
        const double basis = achse.log ? r.minlogmesswert : r.minmesswert;
        const rcolor_ext altfarbe = farbtabelle[kLeiheintrag];
        farbtabelle[kLeiheintrag] = {r.ro, r.gr, r.bl};
        for (int j = 1; j <= r.anzwerte; ++j) {
            const double w = r.mw[j];
            if (w <= basis)
                continue;
            const double p1 = std::clamp(achse.p(w), 0.0, g.breite);
            const double p0 = std::clamp(achse.log ? 0.0 : achse.p(0), 0.0, g.breite);
            const double yoben = std::min(top, top - r.t[j] + r.balkenbreite / 2);
            double yunten = top - r.t[j] - r.balkenbreite / 2;
            if (yunten > top)
                break;
            yunten = std::max(yunten, foot);
            if (yunten > yoben)
                break;
            fuellerechteckmitrand(kLeiheintrag, 0, achse.x(p1), yunten, achse.x(p0), yoben);
        }
        farbtabelle[kLeiheintrag] = altfarbe;
    } else if (achse.gueltig && r.liniendiagramm == 5) {
        const rstifttype_ext tempstift = stifttabelle[kLeiheintrag];
        stifttabelle[kLeiheintrag] = r.stift;
        setzestift(kLeiheintrag);
        for (int j = 2; j <= r.anzwerte; ++j) {
            if (achse.log && (r.mw[j - 1] < r.minlogmesswert || r.mw[j] < r.minlogmesswert))
                continue;
            positn(achse.x(achse.p(r.mw[j - 1])), top - r.t[j - 1]);
            join(achse.x(achse.p(r.mw[j])), top - r.t[j]);
        }
        stifttabelle[kLeiheintrag] = tempstift;
        setzestift(1);
    }

    // 11. Value labels.
    const bool mitlabels = r.mitmesswerten == 5 && achse.gueltig;
    if (mitlabels) {
        setzestift(1);
        ctrmag(r.rmag_messwerte);
        for (int j = 1; j <= r.anzwerte; ++j) {
            if (achse.log && r.mw[j] < r.minlogmesswert)
                continue;
            const QString text = realzutext(1, signifikantestellen(r.mw[j]), r.mw[j]);
            if (r.boolrechts == 5) {
                positn(g.links + achse.p(r.mw[j]), top - r.t[j]);
                gspaceprop(QLatin1Char('w'), 1);
            } else {
                positn(g.links + g.breite - achse.p(r.mw[j]), top - r.t[j]);
                gspaceprop(QLatin1Char('w'), -1);
                gspacepropstr(text, -1);
            }
            linefd(0.5);
            typecskastendirekt(text, false);
        }
    }

    // 12. The text under the diagram, one or two lines.
    textunterdiagramm(ax, foot, r.textunter);
}
