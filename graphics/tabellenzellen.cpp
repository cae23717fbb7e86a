/*
 * Draws table parts through the kernel's current position and text scale. Column widths are
 * completed by breitenabschliessen before spaltenlinien draws with them, and titel and zeilentexte
 * hand the scale back at rmagtab for the texts that follow.
 */
#include "graphics/tabellenzellen.h"

#include "graphics/ghost.h"
#include "graphics/textausgabe.h"

namespace tabellenzellen
{

void linie(double x1, double y1, double x2, double y2)
{
    positn(x1, y1);
    join(x2, y2);
}

void text(double x, double y, double n, const QString& t)
{
    positn(x, y);
    linefd(n);
    tcscendirekt(t);
}

void fuellen(tschraff& p, double x1, double x2, double y1, double y2, const rcolor_ext& farbe)
{
    p.init();
    p.add(x1, y2);
    p.add(x2, y2);
    p.add(x2, y1);
    p.add(x1, y1);
    p.farbfuellen(farbe);
}

double breitenabschliessen(std::span<double> breiten)
{
    const double w = textbreite(QStringLiteral("W"));
    double summe = 0;
    // Changes the caller's widths in place, so a second call would add the margin again: 10 and 20
    // with a "W" of 3 become 13 and 23, sum 36.
    for (double& b : breiten) {
        b += w;
        summe += b;
    }
    return summe;
}

double spaltenlinien(double x, double yoben, double yunten, std::span<const double> breiten)
{
    linie(x, yoben, x, yunten);
    double summe = 0;
    for (const double b : breiten) {
        summe += b;
        linie(x + summe, yoben, x + summe, yunten);
    }
    return summe;
}

void titel(const QString& name, double x, double breite, double y, double rmagueb, double rmagtab)
{
    ctrmag(rmagueb);
    const double b = textbreite(name);
    // A title 50 wide over 40 gets 0.72 of rmagueb and so measures about 36.
    if (b > 0.9 * breite && b > 0)
        ctrmag(0.9 * rmagueb * breite / b);
    text(x + 0.5 * breite, y, 0.5, name);
    ctrmag(rmagtab);
}

void zeilentexte(double zeilenhoehe, double textzeile, double rmagtab, const std::function<void()>& schreiben)
{
    const bool kleiner = zeilenhoehe < textzeile;
    if (kleiner && !(zeilenhoehe > 0))
        return;
    if (kleiner)
        ctrmag(zeilenhoehe * rmagtab / textzeile);
    schreiben();
    if (kleiner)
        ctrmag(rmagtab);
}

} // namespace tabellenzellen
