#include "diagrams/diagrammzeichnen.h"

#include "base/zahlen.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/textausgabe.h"

#include <algorithm>
#include <cmath>

int signifikantestellen(double z)
{
    const QString s = realzutext(1, 4, z);
    const int punkt = s.indexOf(QLatin1Char('.'));
    if (punkt < 0)
        return 1;
    for (int d = 4; d >= 2; --d)
        if (punkt + d < s.size() && s[punkt + d] != QLatin1Char('0'))
            return d;
    return 1;
}

void wertelinie(double x, double top, double foot, const QString& label, double& breitest)
{
    positn(x, top);
    join(x, foot);
    ctrori(0);
    breitest = std::max(breitest, textbreite(label));
    ctrori(90);
    positn(x, top);
    linefd(0.5);
    gspaceprop(QLatin1Char('W'), 1);
    typecshinterlegtdirekt(label);
}

void tiefengitter(double links, double breite, double top, double hoehe, double dhoehe, bool mitlabels,
                  bool rechts)
{
    if (!std::isfinite(dhoehe) || dhoehe <= 0)
        return;
    double t = 0;
    for (int i = 0; t < hoehe + dhoehe / 2 && i < kMaxGitterlinien; ++i, t += dhoehe) {
        positn(links, top - t);
        join(links + breite, top - t);
        if (!mitlabels)
            continue;
        const QString label = realzutext(5, 1, t);
        if (rechts) {
            positn(links, top - t);
            gspaceprop(QLatin1Char('W'), -1);
            linefd(0.5);
            tcsendhinterlegtdirekt(label);
        } else {
            positn(links + breite, top - t);
            gspaceprop(QLatin1Char('W'), 1);
            linefd(0.5);
            typecshinterlegtdirekt(label);
        }
    }
}

void textunterdiagramm(double ax, double foot, const QString& text)
{
    if (text.isEmpty())
        return;
    const int raute = text.indexOf(QLatin1Char('#'));
    positn(ax, foot);
    linefd(1.5);
    tcscenhinterlegtdirekt(raute < 0 ? text : text.left(raute));
    if (raute >= 0) {
        positn(ax, foot);
        linefd(3);
        tcscenhinterlegtdirekt(text.mid(raute + 1));
    }
}

void diagrammkasten(const Diagrammgeometrie& g)
{
    const double top = g.obenkante(), foot = g.untenkante();
    stifte[4]->setze();
    positn(g.links, top);
    join(g.links + g.breite, top);
    join(g.links + g.breite, foot);
    join(g.links, foot);
    join(g.links, top);
    stifte[4]->setzeprev();
}
