// The drawing objects, their bit words and layers, the object list and the
// equality of two objects.
#include "base/globale.h"
#include "cad/objektliste.h"
#include "graphics/bittmap.h"
#include "tests/cad/cadtest.h"

#include <cmath>
#include <string>
#include <vector>

using namespace cadtest;

namespace
{
std::unique_ptr<tobjekt_mincad> objekt(tcollecart art)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(art);
    return o;
}
} // namespace

TEST(Objekt, DefaultsOfTheRecords)
{
    tpolygon_mincad p;
    EXPECT_EQ(p.schliessen, 5);
    EXPECT_EQ(p.fuellen, 6);
    EXPECT_EQ(p.schraffieren, 1);
    EXPECT_EQ(p.fuellfarbe, (rcolor_ext{222, 222, 222}));
    EXPECT_EQ(p.schraffstrichelung.neig, 45);
    tbezier_mincad b;
    b.xy[3] = 7;
    initbezier(b);
    EXPECT_EQ(b.xy[3], 7); // the points are not touched
    EXPECT_EQ(b.anzahlpunkte, 25);
    EXPECT_EQ(b.schliessen, 6);
    tlinie_mincad l;
    EXPECT_EQ(l.strichellaenge, 5.0f);
    EXPECT_EQ(l.penw, 0.2f);
    tucollecdiagrammstyledaten d;
    EXPECT_EQ(d.rmag, 25);
    EXPECT_EQ(d.linienstift.penwidth, 0.4f);
    EXPECT_EQ(d.balkenfarbe, (rcolor_ext{255, 0, 0}));
    tucollectabstyledaten t;
    EXPECT_EQ(t.zeiligkeit, 2);
    EXPECT_EQ(t.idmy03, -1);
    zeichenebene = 7;
    EXPECT_EQ(tobjekt_mincad().ebene, 7);
    zeichenebene = 1;
}

TEST(Objekt, LineKindAndTextBits)
{
    const struct {
        qint32 bits, art;
    } faelle[] = {{0, 0}, {2 | 128, 2}, {32, 0}, {64, 0}, {128, 6}, {1024, 9}, {32768, 14}, {16 | 8192, 5}};
    for (const auto& f : faelle)
        EXPECT_EQ(getlinienart(f.bits), f.art) << f.bits;
    qint32 w = 0;
    setlinienart(w, 12);
    setlinienart(w, 15);
    EXPECT_EQ(w, 8192);
    setmitmasspfeilen(w, 6);
    setmitmassstrichen(w, 5);
    EXPECT_EQ(getmitmasspfeilen(w), 6);
    EXPECT_EQ(getmitmassstrichen(w), 5);
    EXPECT_TRUE(istsymbollinie(w));
    EXPECT_TRUE(istmasslinie(3));
    EXPECT_TRUE(istpfeillinie(512));
    EXPECT_EQ(gettextausrichtung(1 | 2), 1);
    EXPECT_EQ(gettextausrichtung(2), 2);
    qint32 t = 0;
    settextausrichtung(t, 2);
    settextmitkasten(t, 5);
    settexthintergrundloeschen(t, 6);
    EXPECT_EQ(t, 2 | 4);
}

TEST(Objekt, LayersAndTheirDialogTexts)
{
    EXPECT_FALSE(istebeneinbits(-1, 0));
    EXPECT_FALSE(istebeneinbits(-1, 21));
    EXPECT_TRUE(istebeneinbits(1 << 19, 20));
    EXPECT_FALSE(istebeneinbits(1 << 19, 19));
    mincadversion = 1;
    EXPECT_EQ(getebenennrtext(4), "");
    EXPECT_EQ(getebenenauswahl(), "");
    EXPECT_EQ(getebenencombohoehe(), 100);
    mincadversion = 2;
    EXPECT_EQ(getebenennrtext(4), "   #4");
    EXPECT_TRUE(getebenenauswahl().startsWith("Ebene 1|Ebene 2|"));
    mincadversion = 3;
    ebenennamen[1] = QStringLiteral("Boden");
    ebenennamen[2] = QString(30, u'x');
    const QStringList namen = getebenenauswahl().split(u'|');
    EXPECT_EQ(namen[0], QStringLiteral("Boden") + QString(17, u' '));
    EXPECT_EQ(namen[1], QString(22, u'x'));
    EXPECT_EQ(getebenencombobreite(), 200);
    mincadversion = 1;
}

TEST(Objekt, DeletedObjectsAreAbsent)
{
    auto l = objekt(tcollecart::cl_linie_);
    *l->linie = linie(1, 2, 3, 4, 0);
    l->geloescht = true;
    EXPECT_EQ(l->getx1(), -1e20);
    EXPECT_EQ(l->gety2(), -1e20);
    EXPECT_FALSE(l->istlinie());
    EXPECT_EQ(l->getneigunglinie(), 0);
    qint32 what = 9;
    float w = 0;
    rcolor_ext c;
    EXPECT_FALSE(l->getstift_farbe(what, w, c));
    EXPECT_EQ(what, 0);
    l->putx1(10);
    l->putx2(10);
    l->add_dx_dy(5, 5);
    l->puty1(20); // the one setter that also reaches a deleted object
    l->geloescht = false;
    EXPECT_EQ(l->getx1(), 1);
    EXPECT_EQ(l->getx2(), 3);
    EXPECT_EQ(l->gety1(), 20);
}

TEST(Objekt, SlopeMovesAndPens)
{
    auto l = objekt(tcollecart::cl_linie_);
    *l->linie = linie(5, 0, 5, 2, 0);
    EXPECT_DOUBLE_EQ(l->getneigunglinie(), 2 / 0.01);
    auto b = objekt(tcollecart::cl_bezier_);
    b->bezier->xy = {0, 1, 2, 3, 4, 5, 6, 7};
    b->add_dx_dy(10, 100);
    EXPECT_EQ(b->bezier->xy, (std::array<double, 8>{10, 11, 12, 13, 104, 105, 106, 107}));
    auto t = objekt(tcollecart::cl_text_);
    t->aenderestift_farbe(3, 2.0f, {1, 2, 3});
    qint32 what = 0;
    float w = 0;
    rcolor_ext c;
    EXPECT_TRUE(t->getstift_farbe(what, w, c));
    EXPECT_EQ(what, 2);
    EXPECT_EQ(c, (rcolor_ext{1, 2, 3}));
    auto p = objekt(tcollecart::cl_poly_);
    p->aenderestift_farbe(1, 0.7f, {9, 9, 9});
    EXPECT_EQ(p->polyg->myumrisstift.penwidth, 0.7f);
    EXPECT_EQ(p->polyg->myumrisstift.r, 0);
}

TEST(Objekt, MovingAPictureVertexChangesItsFrame)
{
    // Vertex 1 moves the upper-left corner and keeps the lower-right one.
    auto o = objekt(tcollecart::cl_bitmap_);
    tbittmap& b = *o->bittmapp;
    b.rx = 10, b.ry = 50, b.rb = 20, b.rh = 10;
    b.mymx = 2;
    o->setze_x_y_1pkt(1, 4, 52, 0);
    EXPECT_DOUBLE_EQ(b.rx, 4);
    EXPECT_DOUBLE_EQ(b.ry, 52);
    EXPECT_DOUBLE_EQ(b.rb, 23);
    EXPECT_DOUBLE_EQ(b.rh, 12);
    o->setze_x_y_1pkt(2, 44, 30, 0);
    EXPECT_DOUBLE_EQ(b.rb, 20);
    EXPECT_DOUBLE_EQ(b.rh, 22);
    auto p = objekt(tcollecart::cl_poly_);
    p->polyg->pyg.add(0, 0);
    p->polyg->pyg.add(1, 1);
    p->setze_x_y_1pkt(2, 7, 8, 0);
    EXPECT_EQ(p->polyg->pyg.getxwert(2), 7);
    p->setze_x_y_1pkt(9, 7, 8, 0); // no such vertex: nothing happens
}

TEST(ObjektListe, NumberingAndPaintOrder)
{
    TObjektliste l;
    l.addline(linie(0, 0, 1, 1, 0));
    l.addtext(ttexte_mincad{});
    l.addline(linie(0, 0, 2, 2, 0));
    EXPECT_EQ(l.getlinecount(), 2);
    EXPECT_EQ(l.getfirstnummer(tcollecart::cl_linie_), 1);
    EXPECT_EQ(l.getlastnummer(tcollecart::cl_linie_), 3);
    EXPECT_EQ(l.getnummer(2, tcollecart::cl_linie_), 1);
    EXPECT_EQ(l.getnextnummer(1, tcollecart::cl_linie_), 3);
    EXPECT_EQ(l.getnextnummer(3, tcollecart::cl_linie_), 0);
    EXPECT_EQ(l.getprevnummer(1, tcollecart::cl_linie_), 0);
    EXPECT_EQ(l.getprevnummer(3, tcollecart::cl_linie_), 1);
    EXPECT_EQ(l.getbitmapcount(), 0);
    l.get(2)->geloescht = true;
    EXPECT_EQ(l.getlastnummer(tcollecart::cl_linie_), 1);

    tobjekt_mincad* a = l.get(0);
    tobjekt_mincad* c = l.get(2);
    l.swapvor(2); // the last index: nothing
    l.swapzur(0); // index 0: nothing
    EXPECT_EQ(l.get(0), a);
    EXPECT_EQ(l.get(2), c);
    l.swapnachvorne(0);
    EXPECT_EQ(l.last(), a);
    l.swapnachhinten(2);
    EXPECT_EQ(l.first(), a);
    l.swapvor(0);
    EXPECT_EQ(l.get(1), a);

    for (const auto& [eintrag, ebene] : {std::pair{4, 3}, {25, 3}, {5, 1}, {24, 20}}) {
        a->ebene = 3;
        l.handleswapebene(eintrag, *a);
        EXPECT_EQ(a->ebene, ebene) << eintrag;
    }
}

TEST(ObjektListe, CleaningUpUndoInformation)
{
    TObjektliste l;
    for (int i = 0; i < 3; ++i)
        l.addline(linie(i, 0, 1, 1, 0));
    l.get(0)->undonr = 5;
    l.get(1)->geloescht = true;
    l.get(2)->redonr = 3;
    l.Undo_Infos_aufraeumen();
    ASSERT_EQ(l.count(), 2);
    EXPECT_EQ(l.get(0)->undonr, 0);
    EXPECT_EQ(l.get(1)->redonr, 0);
    l.get(0)->geloescht = true;
    l.get(1)->geloescht = true;
    l.Undo_Infos_aufraeumen();
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(l.remove(nullptr), -1);
}

TEST(ObjektListe, Equality)
{
    auto a = objekt(tcollecart::cl_linie_);
    auto b = objekt(tcollecart::cl_linie_);
    b->linie->penw = 3; // the pen width is not compared for lines
    EXPECT_TRUE(objektesindgleich(*a, *b));
    b->linie->mybits1 = 1;
    EXPECT_FALSE(objektesindgleich(*a, *b));
    auto d1 = objekt(tcollecart::cl_diagramm_);
    auto d2 = objekt(tcollecart::cl_diagramm_);
    EXPECT_TRUE(objektesindgleich(*d1, *d2));
    d2->diagramm->a.linienstift.penwidth = 1; // but it is for diagrams
    EXPECT_FALSE(objektesindgleich(*d1, *d2));
    auto p1 = objekt(tcollecart::cl_poly_);
    auto p2 = objekt(tcollecart::cl_poly_);
    p2->polyg->myschraffstift.penwidth = 2;
    EXPECT_TRUE(objektesindgleich(*p1, *p2));
    p2->polyg->pyg.add(1, 1);
    EXPECT_FALSE(objektesindgleich(*p1, *p2));
    auto t1 = objekt(tcollecart::cl_tabelle_);
    auto t2 = objekt(tcollecart::cl_tabelle_);
    t2->tabelle->tabzeile[20].wert[7] = QStringLiteral("x"); // rows beyond anzzeilen count too
    EXPECT_FALSE(objektesindgleich(*t1, *t2));
    EXPECT_FALSE(objektesindgleich(*a, *p1));
    auto n = objekt(tcollecart::cl_nichts_);
    EXPECT_FALSE(objektesindgleich(*n, *n));
}

TEST(SymbolListe, ReadsItsFileAndRefusesOthers)
{
    TSymbolliste s;
    ASSERT_TRUE(s.lesen(datenpfad(QStringLiteral("MiniCadSymbols.syb"))));
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.get(0).name, "Kreuz");
    EXPECT_EQ(s.get(0).sym.anzs, 2);
    EXPECT_EQ(s.get(0).sym.x2[1], 10);
    EXPECT_EQ(s.suche(QStringLiteral("Strich")), 2);
    EXPECT_EQ(s.suche(QStringLiteral("strich")), 0);
    EXPECT_FALSE(s.lesen(datenpfad(QStringLiteral("alle_arten.txt"))));
    EXPECT_EQ(s.count(), 2); // the list stays as it was
}

TEST(Objekt, NewTablesAndDiagramsStartWithTheirDefaults)
{
    const tucollectabelle t;
    EXPECT_EQ(t.anzspalten, 3);
    EXPECT_EQ(t.xleg, 1.0);
    EXPECT_EQ(t.tabuberschrift1[2], "Spalte 2");
    EXPECT_EQ(t.tabuberschrift2[0], "[m]");
    EXPECT_EQ(t.tabzeile[4].tiefe, 4);
    EXPECT_EQ(t.tabzeile[4].wert[1], "4/2");
    const tucollecmesswert d;
    EXPECT_EQ(d.anzwerte, 0);
    EXPECT_EQ(d.breite, 10);
    EXPECT_EQ(d.tiefe, 10);
    EXPECT_EQ(d.max_xmesswert, 20);
    EXPECT_EQ(d.d_xmesswert, 5);
    EXPECT_EQ(d.dtiefe, 2);
    EXPECT_EQ(d.myname, "Diagramm");
    EXPECT_EQ(d.xmessname, "Messwert");
    EXPECT_EQ(d.ymessname, "Messwert y");
    EXPECT_EQ(d.mwy[100], 100);
}

namespace
{

/// The least-squares line y = a + b x through the pairs with y > 0 and
/// Pearson's r, from the raw sums (n Σxy − Σx Σy and so on), a route of its
/// own beside the regression's centred sums. False without spread.
bool kleinstequadrate(const std::vector<std::pair<double, double>>& paare, double& a, double& b, double& r)
{
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (const auto& [x, y] : paare)
        if (y > 0) {
            n += 1, sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y;
        }
    const double nxx = n * sxx - sx * sx, nyy = n * syy - sy * sy, nxy = n * sxy - sx * sy;
    if (n < 2 || !(nxx > 1e-9) || !(nyy > 1e-9))
        return false;
    b = nxy / nxx;
    a = (sy - b * sx) / n;
    r = nxy / std::sqrt(nxx * nyy);
    return true;
}

} // namespace

TEST(Objekt, RegressionOfADiagram)
{
    // The means were taken over every pair with y != 0 (with |y|), the sums
    // over the pairs with y > 0 only, so one negative y gave a line that
    // fitted neither: (1,2), (2,4), (3,6), (4,-1) gave slope 1.045. Means
    // and sums are taken over the same pairs now, those with y > 0, which
    // is the least-squares line of those points; without spread in x or y
    // there is no line. A regression whose y values are not zero but none
    // positive used to divide by zero; it reports no line too.
    struct Fall {
        std::vector<std::pair<double, double>> paare;
        bool linie;
    };
    const Fall faelle[] = {
        {{{1, 2}, {2, 4}, {3, 6}}, true},
        {{{1, 2}, {2, 4}, {3, 6}, {4, -1}}, true},           // the negative y is left out
        {{{1, 2}, {2, 0}, {3, 6}, {4, -3}, {5, 9.5}}, true}, // zero and negative y left out
        {{{0.5, 1.3}, {1.7, 2.9}, {2.2, 2.1}, {3.9, 5.6}, {4.4, 4.0}, {6.1, 7.7}}, true},
        {{{1, 5}, {2, 2}, {3, -4}}, true},            // two positive pairs: the line through them
        {{{-3, 8}, {-1, 4}, {2, 1}, {5, 0.5}}, true}, // falling line, negative x
        {{{1, 2}, {2, 4}}, false},                    // fewer than 3 values
        {{{1, 0}, {2, 0}, {3, 5}}, false},            // fewer than 2 with y > 0
        {{{1, 7}, {2, -4}, {3, 0}}, false},           // one with y > 0
        {{{1, -2}, {2, -4}, {3, -6}}, false},         // none positive
        {{{1, 3}, {2, 3}, {3, 3}}, false},            // no spread in y
        {{{2, 3}, {2, 5}, {2, 8}}, false},            // no spread in x
        {{{2, 3}, {2, 5}, {4, -8}}, false},           // no spread in x among y > 0
    };
    for (const Fall& f : faelle) {
        tucollecmesswert d;
        d.anzwerte = qint32(f.paare.size());
        for (size_t i = 0; i < f.paare.size(); ++i) {
            d.mwx[i + 1] = f.paare[i].first;
            d.mwy[i + 1] = f.paare[i].second;
        }
        std::string paare;
        for (const auto& [x, y] : f.paare)
            paare += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        SCOPED_TRACE(paare);
        double a = 0, b = 0, r = 0;
        ASSERT_EQ(kleinstequadrate(f.paare, a, b, r) && f.paare.size() >= 3, f.linie) << "the table itself";
        ASSERT_EQ(d.regressionberechnen(), f.linie);
        if (f.linie) {
            EXPECT_NEAR(d.aregre, a, 1e-9);
            EXPECT_NEAR(d.bregre, b, 1e-9);
            EXPECT_NEAR(d.korrel, r, 1e-9);
        }
    }
}
