#include "graphics/textroutinen.h"

#include "base/globale.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/kerneltext.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"

#include <cmath>

namespace
{

enum class Lage { Normal, Hoch, Tief };

// Where an escaped text stands against the line it started on: its level,
// the lines it left the line by at the full size, and the lines it moved
// since at the small size (from one level straight to the other).
struct Ebene {
    Lage lage = Lage::Normal;
    double vollzeilen = 0;
    double kleinzeilen = 0;
};

// A line feed of n lines, counted at the size it is made at.
void verschiebe(Ebene& ebene, double n)
{
    linefd(n);
    (ebene.lage == Lage::Normal ? ebene.vollzeilen : ebene.kleinzeilen) += n;
}

// Ends a raised or lowered part and restores size and character set. The
// moves made at the small size are undone before the size comes back, the
// move off the line after it, so that the text goes on on its line.
void zuruecksetzen(double m0, qint32 k0, Ebene& ebene)
{
    if (ebene.kleinzeilen != 0)
        linefd(-ebene.kleinzeilen);
    if (std::abs(holectrmag() - m0) > 0.1)
        ctrmag(m0);
    if (aktzeichensatz != k0)
        choosecharset(k0);
    if (ebene.vollzeilen != 0)
        linefd(-ebene.vollzeilen);
    ebene = {};
}

// zeichnetext moved back faktor times the width of the text without its
// escapes: the centred and the right-aligned form.
void zeichnetextab(const QString& text, bool unuebersetzt, double faktor)
{
    const QString t = unuebersetzt ? text : uebersetzegraphiktext(text);
    gspacepropstr(t, faktor);
    zeichnetext(t, true);
}

// An open arrowhead of two strokes at (x2, y2) for the line from (x1, y1).
void offenespitze(double x1, double y1, double x2, double y2, double groesse)
{
    double mx = 1, my = 1;
    holemassstab(mx, my);
    const double q = (mx != 0 && my != 0) ? my / mx : 1.0;
    // Work in a space where both axes have the same scale.
    const double dx = (x2 - x1) * q, dy = y2 - y1;
    const double l = std::hypot(dx, dy);
    if (!(l > 0) || !(groesse > 0))
        return;
    const double ux = dx / l, uy = dy / l;
    constexpr double kHalbwinkel = 25.0 * M_PI / 180.0;
    const double c = std::cos(kHalbwinkel), s = std::sin(kHalbwinkel);
    for (const double seite : {1.0, -1.0}) {
        const double rx = -(ux * c - seite * uy * s) * groesse;
        const double ry = -(uy * c + seite * ux * s) * groesse;
        positn(x2, y2);
        join(x2 + rx / q, y2 + ry);
    }
}

} // namespace

void zeichnetext(const QString& text, bool unuebersetzt)
{
    QString rest = unuebersetzt ? text : uebersetzegraphiktext(text);
    const double m0 = holectrmag();
    const qint32 k0 = aktzeichensatz;
    Ebene ebene;
    while (!rest.isEmpty()) {
        if (rest[0] == u'\\' && rest.size() > 1) {
            const QChar c = rest[1];
            if (c == u'h') {
                if (ebene.lage == Lage::Tief)
                    verschiebe(ebene, -0.15);
                verschiebe(ebene, -0.5);
                ctrmag(0.65 * m0);
                ebene.lage = Lage::Hoch;
                rest.remove(0, 2);
                continue;
            }
            if (c == u't') {
                if (ebene.lage == Lage::Hoch)
                    verschiebe(ebene, 0.5);
                verschiebe(ebene, 0.15);
                ctrmag(0.65 * m0);
                ebene.lage = Lage::Tief;
                rest.remove(0, 2);
                continue;
            }
            if (c == u'e') {
                zuruecksetzen(m0, k0, ebene);
                rest.remove(0, 2);
                continue;
            }
            if (c >= u'1' && c <= u'9') {
                choosecharset(c.unicode() - u'0');
                rest.remove(0, 2);
                continue;
            }
        }
        if (!rest.contains(u'\\')) {
            typecs(rest, true);
            rest.clear();
        } else {
            typecs(rest.left(1), true);
            rest.remove(0, 1);
        }
    }
    zuruecksetzen(m0, k0, ebene);
}

void zeichnetextmitte(const QString& text, bool unuebersetzt) { zeichnetextab(text, unuebersetzt, -0.5); }

void zeichnetextrechts(const QString& text, bool unuebersetzt) { zeichnetextab(text, unuebersetzt, -1); }

void zeichnetextweiss(const QString& text, bool unuebersetzt)
{
    const QString t = unuebersetzt ? text : uebersetzegraphiktext(text);
    // The box of typecskasten, measured without the escapes.
    fillWhiteTextBox(0.28, 0.25, 1.45, 0.5, [&] { gspacepropstr(t, 1); });
    zeichnetext(t, true);
}

void zeichnetextunuebersetzt(const QString& text) { zeichnetext(text, true); }
void zeichnetextmitteunuebersetzt(const QString& text) { zeichnetextmitte(text, true); }
void zeichnetextweissunuebersetzt(const QString& text) { zeichnetextweiss(text, true); }

double getzeichenhoehe()
{
    if (yfaktor == 0)
        return 0;
    return textfaktor * kerneltext().zeilenhoehe() / std::abs(yfaktor);
}

void holetextrahmen(const QString& text, qint32 ausrichtung, double x, double y, double& x1, double& y1,
                    double& x2, double& y2, double& x3, double& y3, double& x4, double& y4)
{
    positn(x, y);
    if (ausrichtung == 1 || ausrichtung == 2) {
        const double f = ausrichtung == 1 ? -0.5 : -1.0;
        for (const QChar c : text)
            gspaceprop(c, f);
    }
    linefd(0.3);
    gspaceprop(u'w', -0.5);
    holeposition(x1, y1);
    linefd(-1.4);
    holeposition(x2, y2);
    gspaceprop(u'w', 0.5);
    for (const QChar c : text)
        gspaceprop(c, 1);
    gspaceprop(u'w', 0.5);
    holeposition(x3, y3);
    linefd(1.4);
    holeposition(x4, y4);
}

void zeichnemasslinie(bool a, bool b, bool c, double x1, double y1, double x2, double y2, double s, double e,
                      qint32 modus, quint8 rot, quint8 gruen, quint8 blau, const QString& text)
{
    double mx = 1, my = 1;
    holemassstab(mx, my);
    const double q = (mx != 0 && my != 0) ? my / mx : 1.0;
    const double l = std::hypot((x2 - x1) * q, y2 - y1);
    if (!(l / 4 > 0))
        return;
    s = std::abs(s);
    if (b && s > l / 4)
        s = l / 4;
    const double xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
    positn(xm, ym);
    joinpfeil(a, b, rot, x1, y1, s, e, gruen, blau, false);
    positn(xm, ym);
    joinpfeil(a, b, rot, x2, y2, s, e, gruen, blau, false);
    if (c)
        offenespitze(x1, y1, x2, y2, getzeichenhoehe() / 2);
    if (text.isEmpty())
        return;
    const QString t = uebersetzegraphiktext(text);
    const double m0 = holectrmag();
    double w = 0;
    holetextbreite(t, w);
    double verfuegbar = modus == 1 ? l - 2.8 * s : l - 1.4 * s;
    double drehung = 0;
    bool zeichnen = true;
    if (w > verfuegbar) {
        if (verfuegbar / w * m0 > 10) {
            ctrmag(verfuegbar / w * m0);
        } else if (modus == 1) {
            verfuegbar = l - 1.4 * s;
            if (w > verfuegbar) {
                if (verfuegbar / w * m0 > 10) {
                    ctrmag(verfuegbar / w * m0);
                } else {
                    ctrmag(10);
                    if (0.8 * l > getzeichenhoehe())
                        drehung = -90;
                    else
                        zeichnen = false;
                }
            }
        } else {
            const double h = getzeichenhoehe();
            if (!(h > 0) || verfuegbar / h <= 1) {
                if (h > 0 && verfuegbar / h * m0 > 10)
                    ctrmag(verfuegbar / h * m0);
                else
                    zeichnen = false;
            }
            drehung = 90;
        }
    }
    if (zeichnen) {
        const int altschalter = texthintergrundloeschen;
        texthintergrundloeschen = JA;
        positn(xm, ym);
        if (drehung != 0) {
            const double w0 = holectrori();
            ctrori(w0 + drehung);
            linefd(0.5);
            gspaceprop(u'w', 1);
            typecshinterlegt(t, true);
            ctrori(w0);
        } else {
            if (modus == 0)
                linefd(-0.35);
            else if (modus == 1)
                linefd(0.5);
            else if (modus == 2)
                linefd(1.5);
            tcscenhinterlegt(t, true);
        }
        texthintergrundloeschen = altschalter;
    }
    if (holectrmag() != m0)
        ctrmag(m0);
}
