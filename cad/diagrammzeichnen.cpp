// Drawing of the diagrams of the free drawing: the filled frame, the grid
// with its labels, the names, then bars, the line of values or the x-y line
// with its regression line. Coordinates are drawing units; depths count
// downwards from the top edge.
#include "base/globale.h"
#include "base/zahlen.h"
#include "cad/objekt.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/schraff.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"

#include <algorithm>
#include <cmath>

namespace
{

/// The pen entry the data line borrows.
constexpr qint32 kLinienstift = 100;

/// The text without trailing blanks.
QString rechtsgekuerzt(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

double breitevon(const QString& t)
{
    double b = 0;
    holetextbreite(t, b);
    return b;
}

/// What the drawing keeps of the kernel and gives back at its end: the
/// rectangle clipping and the borrowed pen entry.
class Kernelstand
{
  public:
    Kernelstand() : clipping_(rechteckclipping), stift_(stifttabelle[kLinienstift]) {}
    ~Kernelstand()
    {
        rechteckclipping = clipping_;
        stifttabelle[kLinienstift] = stift_;
        ctrori(0);
    }
    Kernelstand(const Kernelstand&) = delete;
    Kernelstand& operator=(const Kernelstand&) = delete;

  private:
    bool clipping_;
    rstifttype_ext stift_;
};

/// The filled and framed rectangle, drawn with twice the pen width; the
/// polygon stays for clipping the data.
void kasten(tschraff& rahmen, double links, double oben, double breite, double tiefe, const rcolor_ext& farbe)
{
    rahmen.init();
    rahmen.add(links, oben);
    rahmen.add(links + breite, oben);
    rahmen.add(links + breite, oben - tiefe);
    rahmen.add(links, oben - tiefe);
    newpenbreite(2 * holestiftbreite());
    rahmen.farbfuellen(farbe);
    rahmen.umrahmen();
    newpenbreite(holestiftbreite());
}

/// The data line pen: entry 100 set to the diagram's pen and selected.
void linienstiftwaehlen(const rstifttype_ext& stift)
{
    stifttabelle[kLinienstift] = stift;
    setzestift(kLinienstift);
}

} // namespace

void tucollecmesswert::paint()
{
    if (a.artdesdiagramms < 3)
        zeichnetiefendiagramm();
    else
        zeichnexydiagramm();
}

void tucollecmesswert::zeichnetiefendiagramm()
{
    // 1. Common start: positive, non-zero extents.
    if (breite == 0)
        breite = 0.01;
    if (tiefe == 0)
        tiefe = 0.01;
    if (tiefe < 0) {
        tiefe = -tiefe;
        oben += tiefe;
    }
    if (breite < 0) {
        breite = -breite;
        links -= breite;
    }
    Kernelstand stand;
    tschraff rahmen;
    kasten(rahmen, links, oben, breite, tiefe, a.hintergrundfarbe);
    ctrmag(a.rmag);

    const bool log = a.logarithmisch == 1;
    const qint32 n = std::clamp(anzwerte, 0, kMaxDiagrammwerte);
    // An axis that cannot be drawn (empty, or not positive when logarithmic)
    // leaves out the grid and the data rather than dividing by zero.
    const bool achse =
        log ? (min_xlogmesswert > 0 && max_xmesswert > min_xlogmesswert) : (max_xmesswert != min_xmesswert);
    const double lnmin = log && achse ? std::log(min_xlogmesswert) : 0;
    const double lnbreite = log && achse ? std::log(max_xmesswert) - lnmin : 1;
    auto sx = [&](double v) {
        if (log)
            return links + (std::log(v) - lnmin) * breite / lnbreite;
        return links + (v - min_xmesswert) * breite / (max_xmesswert - min_xmesswert);
    };
    auto sy = [&](double d) { return oben - d; };

    // 2.1 Value axis: grid lines with labels reading upwards above the frame.
    double m = 0;
    auto wertelinie = [&](double v, const QString& label) {
        positn(sx(v), oben);
        join(sx(v), oben - tiefe);
        positn(sx(v), oben);
        ctrori(90);
        linefd(0.5);
        gspaceprop(QLatin1Char('W'), 1.0);
        typecshinterlegt(label, true);
        ctrori(0);
        m = std::max(m, breitevon(label));
    };
    int stellen = 1;
    if (achse && !log && d_xmesswert > 0) {
        stellen = signifikantestellen(d_xmesswert);
        for (int i = 0; i < kMaxGitterlinien; ++i) {
            const double v = min_xmesswert + i * d_xmesswert;
            if (!(v < max_xmesswert + 0.5 * d_xmesswert))
                break;
            wertelinie(v, realzutext(1, stellen, v));
        }
    } else if (achse && log) {
        double v = min_xlogmesswert;
        for (int i = 0; i < kMaxGitterlinien && v < 1.1 * max_xmesswert; ++i, v *= 10)
            wertelinie(v, logachsenlabel(v));
    }
    double mx = 1, my = 1;
    holemassstab(mx, my);
    m += 1.5 * (mx != 0 ? my / mx : 1.0) * breitevon(QStringLiteral("WW"));

    // 2.2 Depth grid with the depths left of the frame.
    if (dtiefe > 0)
        for (int i = 0; i < kMaxGitterlinien; ++i) {
            const double d = i * dtiefe;
            if (!(d < tiefe + 0.05 * dtiefe))
                break;
            positn(links, sy(d));
            join(links + breite, sy(d));
            positn(links, sy(d));
            linefd(0.5);
            gspaceprop(QLatin1Char('W'), -1.0);
            if (a.booltiefe == 5)
                tcsendhinterlegt(realzutext(1, stellen, d), true);
        }

    // 2.3 Names above the labels.
    positn(links + 0.5 * breite, oben + m);
    tcscenhinterlegt(rechtsgekuerzt(xmessname), true);
    if (a.booldianame == 5) {
        positn(links + 0.5 * breite, oben + m);
        linefd(-1.5);
        tcscenhinterlegt(rechtsgekuerzt(myname), true);
    }

    if (achse && a.artdesdiagramms == 1) {
        // 2.4 Bars from the base to each value, in list order; a bar above
        // the frame or squeezed to nothing ends the bars.
        const double basis = log ? min_xlogmesswert : min_xmesswert;
        for (qint32 i = 1; i <= n; ++i) {
            const double w = mwx[size_t(i)];
            if (!(w > basis))
                continue;
            const double e = std::clamp(sx(w) - links, 0.0, breite);
            const double z = log ? 0.0 : std::clamp(sx(0) - links, 0.0, breite);
            const double y = sy(mwy[size_t(i)]);
            const double oberkante = std::min(y + a.balkenbreite / 2, oben);
            double unterkante = y - a.balkenbreite / 2;
            if (unterkante > oben)
                break;
            unterkante = std::max(unterkante, oben - tiefe);
            if (oberkante < unterkante)
                break;
            tschraff balken;
            balken.add(links + e, oberkante);
            balken.add(links + z, oberkante);
            balken.add(links + z, unterkante);
            balken.add(links + e, unterkante);
            balken.farbfuellen(a.balkenfarbe);
            balken.umrahmen();
        }
    } else if (achse && a.artdesdiagramms == 2) {
        // 2.5 The line of values, clipped by the frame.
        linienstiftwaehlen(a.linienstift);
        rechteckclipping = false;
        for (qint32 i = 2; i <= n; ++i) {
            const double w0 = mwx[size_t(i - 1)], w1 = mwx[size_t(i)];
            if (log && (w0 < min_xlogmesswert || w1 < min_xlogmesswert))
                continue;
            rahmen.myverbinde(sx(w0), sy(mwy[size_t(i - 1)]), sx(w1), sy(mwy[size_t(i)]));
        }
        setzestift(1);
    }

    // 2.6 Value labels in white boxes, where they fall.
    if (achse && a.mitmesswerten == 5) {
        setzestift(1);
        ctrmag(a.rmag);
        for (qint32 i = 1; i <= n; ++i) {
            const double w = mwx[size_t(i)];
            if (log && w < min_xlogmesswert)
                continue;
            positn(sx(w), sy(mwy[size_t(i)]));
            linefd(0.5);
            gspaceprop(QLatin1Char('w'), 1.0);
            typecskasten(realzutext(1, signifikantestellen(w), w), true, false);
        }
    }
}

void tucollecmesswert::zeichnexydiagramm()
{
    if (breite == 0)
        breite = 0.01;
    if (tiefe == 0)
        tiefe = 0.01;
    Kernelstand stand;
    tschraff rahmen;
    kasten(rahmen, links, oben, breite, tiefe, a.hintergrundfarbe);
    ctrmag(a.rmag);

    // Axes that cannot be drawn leave out the grid and the data.
    const bool achsen = max_xmesswert != min_xmesswert && max_ymesswert != min_ymesswert;
    if (!achsen)
        return;
    const qint32 n = std::clamp(anzwerte, 0, kMaxDiagrammwerte);
    auto sx = [&](double x) {
        return links + (x - min_xmesswert) * breite / (max_xmesswert - min_xmesswert);
    };
    auto sy = [&](double y) {
        return (oben - tiefe) + (y - min_ymesswert) * tiefe / (max_ymesswert - min_ymesswert);
    };

    // 3.1 The x labels turn upright when they would crowd each other.
    const int xstellen = signifikantestellen(d_xmesswert);
    auto xlabel = [&](double v) { return realzutext(1, xstellen, v); };
    const double wx = breitevon(xlabel(max_xmesswert));
    const bool gedreht = std::abs(1.5 * d_xmesswert / breite) >= std::abs(wx);

    // 3.2 x grid with its labels below the frame.
    if (d_xmesswert > 0)
        for (int i = 0; i < kMaxGitterlinien; ++i) {
            const double v = min_xmesswert + i * d_xmesswert;
            if (!(v < max_xmesswert + 0.5 * d_xmesswert))
                break;
            positn(sx(v), oben);
            join(sx(v), oben - tiefe);
            if (tiefe < 0)
                positn(sx(v), oben);
            if (gedreht) {
                ctrori(90);
                linefd(0.5);
                gspaceprop(QLatin1Char('W'), -1.0);
                tcsendhinterlegt(xlabel(v), true);
                ctrori(0);
            } else {
                linefd(1.5);
                tcscenhinterlegt(xlabel(v), true);
            }
        }

    // 3.3 y grid with its labels beside the frame.
    const int ystellen = signifikantestellen(d_ymesswert);
    auto ylabel = [&](double v) { return realzutext(1, ystellen, v); };
    if (d_ymesswert > 0)
        for (int i = 0; i < kMaxGitterlinien; ++i) {
            const double v = max_ymesswert - i * d_ymesswert;
            if (!(v > min_ymesswert - 0.5 * d_ymesswert))
                break;
            positn(links, sy(v));
            join(links + breite, sy(v));
            positn(links, sy(v));
            linefd(0.5);
            if (breite >= 0) {
                gspaceprop(QLatin1Char('W'), -1.0);
                tcsendhinterlegt(ylabel(v), true);
            } else {
                gspaceprop(QLatin1Char('W'), 1.0);
                typecshinterlegt(ylabel(v), true);
            }
        }

    // 3.4 x name below the labels.
    double e = wx;
    if (gedreht) {
        ctrori(90);
        e = std::max(breitevon(xlabel(max_xmesswert)), breitevon(xlabel(min_xmesswert)));
        ctrori(0);
    }
    positn(links + 0.5 * breite, (tiefe > 0 ? oben - tiefe : oben) - e);
    linefd(2.5);
    tcscenhinterlegt(rechtsgekuerzt(xmessname), true);

    // 3.5 y name upright beside the labels.
    const double f = std::max(breitevon(ylabel(max_ymesswert)), breitevon(ylabel(min_ymesswert)));
    if (breite > 0) {
        positn(links - f, oben - 0.5 * tiefe);
        gspaceprop(QLatin1Char('W'), -1.0);
        ctrori(90);
        linefd(-1.0);
    } else {
        positn(links + f, oben - 0.5 * tiefe);
        gspaceprop(QLatin1Char('W'), 1.0);
        ctrori(90);
        linefd(2.0);
    }
    tcscenhinterlegt(rechtsgekuerzt(ymessname), true);
    ctrori(0);

    // 3.6 Diagram name above the frame.
    if (a.booldianame == 5) {
        positn(links + 0.5 * breite, tiefe > 0 ? oben : oben - tiefe);
        linefd(-1.5);
        tcscenhinterlegt(rechtsgekuerzt(myname), true);
    }

    // 3.7 The data line through the pairs in their order, clipped by the frame.
    linienstiftwaehlen(a.linienstift);
    rechteckclipping = false;
    for (qint32 i = 2; i <= n; ++i)
        rahmen.myverbinde(sx(mwx[size_t(i - 1)]), sy(mwy[size_t(i - 1)]), sx(mwx[size_t(i)]),
                          sy(mwy[size_t(i)]));

    // 3.8 The dashed regression line and its r; none when there is no line.
    if (a.artdesdiagramms == 4 && regressionberechnen()) {
        setstrichelung(1, 3.0);
        rahmen.myverbinde(links + 0.0001 * breite, sy(aregre + bregre * min_xmesswert),
                          links + 0.9999 * breite, sy(aregre + bregre * max_xmesswert));
        setstrichelung(0, 2.0);
        ctrmag(a.rmag);
        positn(links, oben);
        linefd(1.5);
        gspaceprop(QLatin1Char('W'), 1.0);
        const int loeschen = texthintergrundloeschen;
        texthintergrundloeschen = 5;
        typecshinterlegt(QStringLiteral("r = ") + realzutext(1, 5, korrel), true);
        texthintergrundloeschen = loeschen;
    }
    setzestift(1);
}

void tucollecmesswert::verschieberahmen(double drx, double dry) const
{
    zeichnerechteck(0, links + drx, links + breite + drx, oben - tiefe + dry, oben + dry);
}

void tucollecmesswert::umrisserweitern(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const
{
    xsel1 = std::min({xsel1, links, links + breite});
    xsel2 = std::max({xsel2, links, links + breite});
    ysel1 = std::min({ysel1, oben, oben - tiefe});
    ysel2 = std::max({ysel2, oben, oben - tiefe});
}
