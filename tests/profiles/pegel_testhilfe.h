#pragma once
// A multi-level gauge filled with values of its own: a backfill of three
// layers and two casings, for the round trips, the drawing and the editors.
#include "profiles/pegel.h"

namespace pegeltest
{

/// Layer j of a part: depth, width, text and two codes.
inline void schicht(rausbauwerte& t, int j, float tiefe, float breite, const QString& text, int c1,
                    int c2 = 0)
{
    t.depth[size_t(j)] = tiefe;
    t.width[size_t(j)] = breite;
    t.texte[size_t(j)] = text;
    t.sktxt1[size_t(j)] = QStringLiteral("kurz %1").arg(j);
    t.sep[size_t(j)] = QStringLiteral("%1/G,s").arg(double(tiefe), 0, 'f', 2);
    t.bodenart[size_t(j)][1] = c1;
    t.bodenart[size_t(j)][2] = c2;
    t.anzahlschichten = std::max(t.anzahlschichten, j);
}

/// Fills gauge g: top at level 100 (offset 0.5), x at `x`.
inline void fuellen(tpegel& g, float x, const QString& name = QStringLiteral("GWM 7"))
{
    g.bez = name;
    g.textunter = QStringLiteral("Endteufe 12 m#Ausbau 2018");
    g.xpos = x;
    g.hoehe = 100.0f;
    g.hoeheversatz = 0.5f;
    g.hoehetext = QStringLiteral("100.00 mNHN");
    g.artabshoehe = 2;
    g.okausbaudarstellen = 5;
    rausbauwerte& v = g.verfuellwerte;
    schicht(v, 1, 1.0f, 2.0f, QStringLiteral("Tonsperre Quellton"), 10);
    schicht(v, 2, 1.1f, 2.0f, QStringLiteral("Füllkies"), 40);
    schicht(v, 3, 8.0f, 2.4f, QStringLiteral("Filterkies Sand"), 30, 20);
    rausbauwerte& a1 = g.ausbauwerte[1];
    a1.darstellen = 5;
    a1.okdesausbau = -0.8f;
    a1.dxrksm = -0.5f;
    schicht(a1, 1, 4.0f, 0.4f, QStringLiteral("Vollrohr DN 50"), 0);
    schicht(a1, 2, 7.5f, 0.4f, QStringLiteral("Filterrohr DN 50"), 500);
    rausbauwerte& a2 = g.ausbauwerte[2];
    a2.darstellen = 5;
    a2.okdesausbau = -0.5f;
    a2.dxrksm = 0.5f;
    schicht(a2, 1, 2.0f, 0.3f, QStringLiteral("Vollrohr DN 32"), 0);
    schicht(a2, 2, 5.0f, 0.3f, QStringLiteral("Filterrohr DN 32"), 500);
    schicht(a2, 3, 5.5f, 0.3f, QStringLiteral("Sumpf"), 550);
}

} // namespace pegeltest
