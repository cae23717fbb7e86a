// The demo's free drawing and title block, kept apart from the demo's other
// kinds (their headers share names with the drawing objects').
#include "app/einstellungen.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "cad/kopfeditor.h"

#include <iterator>
#include <utility>

namespace demo
{

namespace
{

/// The drawing editor mapped onto the sheet as the scene maps it, so that
/// the special symbols get their proportions and label distances.
void wiedieszeneabbilden(tmincad& e)
{
    relrandlinks = blattrandlinks / blatthoehe;
    relrandrechts = blattrandrechts / blatthoehe;
    relrandunten = blattrandunten / blatthoehe;
    relrandoben = blattrandoben / blatthoehe;
    traum4 welt, papier;
    zeichenbereich(welt, papier);
    e.initgrundwerte(QString(), 0, welt.x1, welt.y1, welt.x2, welt.y2, papier.x1, papier.y1, papier.x2, papier.y2,
                     formatfaktor, 1.0, (papier.x2 + relrandrechts) * blatthoehe, blatthoehe, windowsschriften,
                     false);
}

/// A diagram of the form, 4 units wide and `hoehe` high, with its value (or
/// x) axis from 0 to `bis` in steps of `schritt`.
tucollecmesswert diagramm(qint32 form, const char* name, const char* achse, double links, double oben, double hoehe,
                          double bis, double schritt)
{
    tucollecmesswert d;
    d.a.artdesdiagramms = form;
    d.a.hintergrundfarbe = {240, 240, 230};
    d.a.rmag = 20;
    d.myname = QString::fromLatin1(name);
    d.xmessname = QString::fromLatin1(achse);
    d.links = links;
    d.oben = oben;
    d.breite = 4.0;
    d.tiefe = hoehe;
    d.min_xmesswert = 0;
    d.max_xmesswert = bis;
    d.d_xmesswert = schritt;
    return d;
}

/// A table of sample values, a depth diagram and an x-y diagram in the free
/// strip below the logs BK 1 to BK 3.
void tabelleunddiagramme(tmincad& e)
{
    tucollectabelle t;
    t.myname = QStringLiteral("Kennwerte BK 2");
    t.xleg = 0.8;
    t.yleg = 93.65;
    t.anzspalten = 4;
    t.anzzeilen = 3;
    t.tabuberschrift1[1] = QStringLiteral("w");
    t.tabuberschrift2[1] = QStringLiteral("[%]");
    t.tabuberschrift1[2] = QStringLiteral("Dichte");
    t.tabuberschrift2[2] = QStringLiteral("[t/m³]");
    t.tabuberschrift1[3] = QStringLiteral("Probe");
    t.tabuberschrift2[3] = QStringLiteral("[-]");
    const struct {
        double tiefe;
        const char* w;
        const char* rho;
        const char* probe;
    } zeilen[] = {{0.93, "21.4", "1.98", "GP 2"}, {2.35, "18.7", "2.04", "GP 3"}, {4.25, "24.9", "1.95", "GP 4"}};
    for (int r = 1; r <= 3; ++r) {
        tucollectabzeile& z = t.tabzeile[size_t(r)];
        z.tiefe = zeilen[r - 1].tiefe;
        z.wert[0] = QString::fromLatin1(zeilen[r - 1].w);
        z.wert[1] = QString::fromLatin1(zeilen[r - 1].rho);
        z.wert[2] = QString::fromLatin1(zeilen[r - 1].probe);
    }
    e.CObjektliste.addtabellemit(t);

    // Water contents of a trial pit over its depth, as a line of values.
    tucollecmesswert tiefe = diagramm(2, "Schurf S 1", "w [%]", 13.0, 94.4, 1.4, 40, 10);
    tiefe.a.linienstift = {0.35f, 0, 0, 160, 0};
    tiefe.dtiefe = 0.2;
    tiefe.anzwerte = 7;
    const double w[] = {28.0, 24.5, 19.0, 16.5, 21.0, 23.5, 18.0};
    for (int i = 1; i <= 7; ++i) {
        tiefe.mwy[size_t(i)] = 0.2 * i - 0.1;
        tiefe.mwx[size_t(i)] = w[i - 1];
    }
    e.CObjektliste.adddiagrammmit(tiefe);

    // The cone resistance over the blow count, with its regression line.
    tucollecmesswert xy = diagramm(4, "qc / N10", "N10 [-]", 21.0, 94.6, 1.2, 30, 10);
    xy.ymessname = QStringLiteral("qc [MN/m²]");
    xy.min_ymesswert = 0;
    xy.max_ymesswert = 15;
    xy.d_ymesswert = 5;
    const double paare[][2] = {{4, 2.1}, {8, 4.4}, {12, 5.8}, {17, 8.9}, {22, 10.6}, {27, 13.9}};
    xy.anzwerte = 6;
    for (int i = 1; i <= 6; ++i) {
        xy.mwx[size_t(i)] = paare[i - 1][0];
        xy.mwy[size_t(i)] = paare[i - 1][1];
    }
    e.CObjektliste.adddiagrammmit(xy);
}

/// The north arrow and a scale bar of the horizontal scale (1 m sections)
/// in the upper right corner, built by the special-symbol tool along the
/// lines a user would draw.
void spezialsymbole(tmincad& e)
{
    wiedieszeneabbilden(e);
    auto bauen = [&e](qint32 art, double x1, double y1, double x2, double y2) {
        e.welchespezialfunktion = art;
        e.linie_mincad.x1 = x1;
        e.linie_mincad.y1 = y1;
        e.linie_mincad.x2 = x2;
        e.linie_mincad.y2 = y2;
        e.spezialsymbolerzeugen();
    };
    e.nordpfeilschriftgroesse = 4.0;
    bauen(1, 102.0, 104.6, 102.0, 105.9);
    e.messlattenbreite = 0.1;
    e.messlattenschriftgroesse = 2.0;
    bauen(3, 103.0, 105.2, 108.0, 105.2);
    // The tool leaves what it built selected.
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
        e.CObjektliste.get(i)->janein = 0;
    e.es_ist_was_selektiert = false;
    e.addText(108.2, 105.28, 2.0f, 0, 0, 0, 0, 0, QStringLiteral("m"));
}

/// A site sketch below the north arrow, through the editor's add interface:
/// its frame (a rectangle), the bypass road (a curve), a ditch (an open
/// polyline) and the four boreholes (circles with their names); and below
/// the logs the distance of BK 1 and BK 2 as a dimension line.
void lageskizze(tmincad& e)
{
    e.addLinie(100.6, 108.6, 102.4, 104.0, 0.25f, 0, 0, 0, 5.0f, 0, 0, 0, tuep_rechteck);
    e.addText(100.8, 103.75, 2.5f, 0, 0, 0, 0, 0, QStringLiteral("Lageskizze"));
    tbezier_mincad strasse;
    initbezier(strasse);
    strasse.xy = {100.6, 103.2, 105.8, 108.6, 102.8, 103.6, 102.9, 103.4};
    strasse.myumrisstift = {0.7f, 150, 150, 150, 0};
    e.CObjektliste.addbezier(strasse);
    tpolygon_mincad graben;
    initpolygon(graben);
    for (const auto& pt : {std::pair{106.0, 103.95}, {106.8, 103.6}, {107.6, 103.7}, {108.5, 103.3}})
        graben.pyg.add(pt.first, pt.second);
    graben.schliessen = 6;
    graben.schraffieren = 0;
    graben.myumrisstift = {0.35f, 0, 90, 200, 0};
    e.addPolygon(graben);
    const struct {
        double x, y;
        const char* name;
    } punkte[] = {{101.5, 103.3, "BK 1"}, {103.2, 102.75, "BK 2"}, {105.0, 103.45, "BK 3"}, {106.8, 102.8, "GWM 4"}};
    for (const auto& p : punkte) {
        e.addLinie(p.x, p.x + 0.12, p.y, p.y, 0.25f, 0, 0, 0, 5.0f, 0, 0, 0, tuep_kreisgefuellt);
        e.addText(p.x + 0.3, p.y - 0.05, 2.0f, 0, 0, 0, 0, 0, QString::fromLatin1(p.name));
    }
    qint32 masslinie = 0;
    setlinienart(masslinie, 2);
    e.addLinie(3.5, 15.5, 92.75, 92.75, 0.25f, 0, 0, 0, 5.0f, 0, masslinie, 20.0f, tuep_linie);
}

} // namespace

void zeichnunganlegen()
{
    // The free drawing: the ground surface over the logs' tops, a note on
    // it and the planned foundation as a hatched polygon in the gap between
    // the layer texts of GWM 4 and their soil groups.
    if (mincad) {
        mincad->nullsetzen();
        const double gelaende[][2] = {{1.0, 104.25}, {3.5, 104.20}, {15.5, 103.85}, {26.0, 105.10},
                                      {38.5, 104.60}, {46.0, 104.50}};
        for (size_t i = 0; i + 1 < std::size(gelaende); ++i) {
            tlinie_mincad l;
            initlinie(l);
            l.x1 = gelaende[i][0];
            l.y1 = gelaende[i][1];
            l.x2 = gelaende[i + 1][0];
            l.y2 = gelaende[i + 1][1];
            l.penw = 0.35f;
            l.myrgb = {120, 80, 40};
            mincad->CObjektliste.addline(l);
        }
        ttexte_mincad t;
        inittext(t);
        t.x1 = 41.0;
        t.y1 = 104.62;
        t.gross = 2.5f;
        t.chsetnr = 1;
        t.s_s_t = QStringLiteral("Gelände");
        mincad->CObjektliste.addtext(t);
        tpolygon_mincad f;
        initpolygon(f);
        for (const auto& pt : {std::pair{45.0, 104.5}, {46.8, 104.5}, {46.8, 103.7}, {45.0, 103.7}})
            f.pyg.add(pt.first, pt.second);
        f.schraffieren = 1;
        f.myumrisstift = {0.35f, 0, 0, 0, 0};
        mincad->CObjektliste.addpolygon(f);
        tabelleunddiagramme(*mincad);
        spezialsymbole(*mincad);
        lageskizze(*mincad);
        mincad->objektesave = true;
    }
    // The title block near the sheet's lower right corner, in millimetres.
    if (auto* k = dynamic_cast<tkopcad*>(kopfcad)) {
        k->nullsetzen();
        const double breite = rechterrand * 1000 / massstabx + blattrandlinks + blattrandrechts;
        k->kopfbreiteinmm = breite;
        // Left of the CPT, which reaches down to the sheet's lower edge.
        const double r = breite - 88, l = r - 95, u = 12, o = 36;
        const double rahmen[][4] = {{l, u, r, u}, {r, u, r, o}, {r, o, l, o}, {l, o, l, u}, {l, 24, r, 24}};
        for (const auto& z : rahmen) {
            tlinie_mincad s;
            initlinie(s);
            s.x1 = z[0];
            s.y1 = z[1];
            s.x2 = z[2];
            s.y2 = z[3];
            s.penw = 0.35f;
            k->CObjektliste.addline(s);
        }
        const struct {
            double y;
            const char* text;
        } texte[] = {{28, "Ortsumgehung Neustadt"}, {16, "Baugrundprofile  Anlage 2"}};
        for (const auto& z : texte) {
            ttexte_mincad t;
            inittext(t);
            t.x1 = l + 3;
            t.y1 = z.y;
            t.gross = 3.0f;
            t.chsetnr = 1;
            t.s_s_t = QString::fromUtf8(z.text);
            k->CObjektliste.addtext(t);
        }
        k->objektesave = true;
    }
}

} // namespace demo
