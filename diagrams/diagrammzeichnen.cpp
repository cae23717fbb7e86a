/*
 * Draws value-axis grid lines with upright labels and the one- or two-line text below a diagram.
 */
#include "diagrams/diagrammzeichnen.h"

#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/textausgabe.h"

#include <algorithm>

void wertelinie(double x, double top, double foot, const QString& label, double& breitest)
{
    positn(x, top);
    join(x, foot);
    // The width is measured at orientation 0 before turning to 90, which stays set on return.
    ctrori(0);
    breitest = std::max(breitest, textbreite(label));
    ctrori(90);
    positn(x, top);
    linefd(0.5);
    gspaceprop(QLatin1Char('W'), 1);
    typecshinterlegtdirekt(label);
}

void textunterdiagramm(double ax, double foot, const QString& text)
{
    if (text.isEmpty())
        return;
    // Only the first "#" splits: "A#B#C" gives "A" and "B#C".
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
