// The demo's free drawing and title block, kept apart from the demo's other
// kinds (their headers share names with the drawing objects').
#include "base/blatt.h"
#include "cad/kopfeditor.h"

#include <iterator>
#include <utility>

namespace demo
{

void zeichnunganlegen()
{
    // The free drawing: the ground surface over the logs' tops, a note on
    // it and the planned foundation as a hatched polygon.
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
        t.y1 = 104.9;
        t.gross = 2.5f;
        t.chsetnr = 1;
        t.s_s_t = QStringLiteral("Gelände");
        mincad->CObjektliste.addtext(t);
        tpolygon_mincad f;
        initpolygon(f);
        for (const auto& pt : {std::pair{42.0, 104.5}, {46.0, 104.5}, {46.0, 103.7}, {42.0, 103.7}})
            f.pyg.add(pt.first, pt.second);
        f.schraffieren = 1;
        f.myumrisstift = {0.35f, 0, 0, 0, 0};
        mincad->CObjektliste.addpolygon(f);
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
