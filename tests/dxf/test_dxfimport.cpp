// DXF files written by python3-ezdxf imported into a drawing: each entity
// kind comes out as the expected objects with the expected coordinates;
// hidden layers, paper space and colours; polylines with widths and bulges;
// blocks, arrays, nested references, attributes and dimensions. Skipped
// where ezdxf is not installed.
#include "dxfimporttest.h"

using dxfimporttest::DxfImportTest;

namespace
{

// An absolute tolerance in drawing units, applied to x and y separately by punktgleich. The arc
// checks further down that use 1e-9 are stricter on purpose: they test computed points against an
// ideal circle.
constexpr double kEps = 1e-6;

// Both comparisons are strict, so a coordinate that is NaN compares as unequal and fails the
// check.
bool punktgleich(double x, double y, double xe, double ye, double eps = kEps)
{
    return std::abs(x - xe) < eps && std::abs(y - ye) < eps;
}

} // namespace

// Adds nothing to the fixture; it gives the tests that need python3-ezdxf a suite name of their
// own, so they can be filtered as a group.
class DxfEzdxf : public DxfImportTest
{
};

TEST_F(DxfEzdxf, SimpleEntitiesOfBothReleases)
{
    // The same script runs once per release, and each pass must give identical objects.
    for (const char* version : {"R12", "R2000"}) {
        SCOPED_TRACE(version);
        // Without this the second pass would count the first pass's objects too, and the fixed
        // indices below would still point at them.
        liste.Clear();
        const QString datei = ezdxf(QStringLiteral("einfach.dxf"), version, R"(
doc.layers.new("ROT", dxfattribs={"color": 1})
msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "ROT"})
msp.add_circle((10, 20), 5)
msp.add_arc((0, 0), 2, 350, 10)
msp.add_arc((100, 0), 1, 0, 360)
msp.add_point((7, 8))
msp.add_text("Größe %%c100", dxfattribs={"height": 2.5, "insert": (1, 2)})
msp.add_solid([(0, 0), (4, 0), (0, 3)])
)");
        // An empty file name is the sign that ezdxf is missing. GTEST_SKIP returns from the whole
        // test, not just from this pass of the loop.
        if (datei.isEmpty())
            GTEST_SKIP() << "python3-ezdxf is not installed";
        ASSERT_TRUE(importiere(lies(datei)));
        // Comparing the whole list also proves that no further message appeared beside the report.
        EXPECT_EQ(meldungen, QStringList{QStringLiteral("DXF-Import")});

        const auto linien = art(tcollecart::cl_linie_);
        // In file order: index 0 is the line, 1 the circle, 2 to 4 the arc of 20 degrees, 5 to 64
        // the full arc in 60 pieces, 65 the point. ASSERT stops here on a wrong count, because the
        // lines below index without checking.
        ASSERT_EQ(linien.size(), 1u + 1u + 3u + 60u + 1u);
        const tlinie_mincad& l = *linien[0]->linie;
        EXPECT_TRUE(punktgleich(l.x1, l.y1, 0, 0) && punktgleich(l.x2, l.y2, 10, 5));
        // Layer ROT is red, so black shows that the standard colour replaces the file's colour as
        // long as mitstandardfarbelinien keeps its initial value.
        EXPECT_EQ(l.myrgb, (rcolor_ext{0, 0, 0})) << "the standard line colour is on";
        EXPECT_FLOAT_EQ(l.penw, 0.2f);
        // A circle is a line object marked tuep_kreis: the first point is the centre, the second
        // lies on the circumference to the right, here 10 + 5 = 15.
        const tlinie_mincad& k = *linien[1]->linie;
        EXPECT_EQ(k.tuep, tuep_kreis);
        EXPECT_TRUE(punktgleich(k.x1, k.y1, 10, 20) && punktgleich(k.x2, k.y2, 15, 20));
        // 350 to 10 degrees: three pieces counter-clockwise through 0 degrees.
        const double w = 350 * std::numbers::pi / 180;
        EXPECT_TRUE(punktgleich(linien[2]->linie->x1, linien[2]->linie->y1, 2 * std::cos(w), 2 * std::sin(w)));
        // The end at 10 degrees mirrors the start at 350 degrees: the cosine is the same and the
        // sine changes sign, giving about (1.97, 0.35) after (1.97, -0.35).
        EXPECT_TRUE(punktgleich(linien[4]->linie->x2, linien[4]->linie->y2, 2 * std::cos(w), -2 * std::sin(w)));
        // The middle piece starts near 356.7 degrees, where x is about 1.997. An arc drawn the
        // long way round would pass through negative x instead.
        EXPECT_GT(linien[3]->linie->x1, 1.9);
        // The full arc closes on its start.
        EXPECT_TRUE(punktgleich(linien[64]->linie->x2, linien[64]->linie->y2, 101, 0));
        // A POINT becomes a line of zero length, with both ends on the same spot.
        const tlinie_mincad& p = *linien[65]->linie;
        EXPECT_TRUE(punktgleich(p.x1, p.y1, 7, 8) && punktgleich(p.x2, p.y2, 7, 8));

        const auto texte = art(tcollecart::cl_text_);
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_EQ(texte[0]->texte->s_s_t, QStringLiteral("Größe Ø100"));
        EXPECT_TRUE(punktgleich(texte[0]->texte->x1, texte[0]->texte->y1, 1, 2));
        EXPECT_FLOAT_EQ(texte[0]->texte->gross, 2.5f);

        const auto polygone = art(tcollecart::cl_poly_);
        ASSERT_EQ(polygone.size(), 1u);
        const tpolygon_mincad& s = *polygone[0]->polyg;
        ASSERT_EQ(s.pyg.getanz(), 3) << "a SOLID whose fourth corner repeats the third is a triangle";
        EXPECT_EQ(s.fuellen, 5);
        EXPECT_EQ(s.mitumriss, 6);
        // Corners are counted from 1, so 3 is the last one.
        EXPECT_TRUE(punktgleich(s.pyg.getxwert(3), s.pyg.getywert(3), 0, 3));
    }
}

TEST_F(DxfEzdxf, HiddenLayersPaperSpaceAndColours)
{
    // Four of the six lines must vanish: one on a layer switched off, one on a frozen layer, one
    // in paper space, and one in model space whose extrusion is tilted out of the z axis.
    const QString datei = ezdxf(QStringLiteral("verborgen.dxf"), "R2000", R"(
doc.layers.new("AUS").off()
doc.layers.new("EIS").freeze()
doc.layers.new("GRUEN", dxfattribs={"color": 3})
msp.add_line((0, 0), (1, 1), dxfattribs={"layer": "AUS"})
msp.add_line((0, 0), (1, 1), dxfattribs={"layer": "EIS"})
doc.layout().add_line((0, 0), (1, 1))
msp.add_line((0, 0), (1, 1), dxfattribs={"extrusion": (0.6, 0, 0.8)})
msp.add_line((5, 5), (6, 6), dxfattribs={"layer": "GRUEN"})
msp.add_line((5, 5), (6, 6), dxfattribs={"layer": "GRUEN", "color": 5})
msp.add_text("weiß", dxfattribs={"color": 7})
)");
    if (datei.isEmpty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // 6 switches the standard colours off; otherwise the colour checks below would see the
    // standard colour instead of the file's.
    imp.mitstandardfarbelinien = 6;
    imp.mitstandardfarbetexte = 6;
    ASSERT_TRUE(importiere(lies(datei)));
    const auto linien = art(tcollecart::cl_linie_);
    ASSERT_EQ(linien.size(), 2u) << "only the lines on the visible layer in model space";
    EXPECT_EQ(linien[0]->linie->myrgb, (rcolor_ext{0, 255, 0})) << "the layer's colour";
    EXPECT_EQ(linien[1]->linie->myrgb, (rcolor_ext{0, 0, 255})) << "the entity's own colour";
    ASSERT_EQ(art(tcollecart::cl_text_).size(), 1u);

    // A file whose elements are all hidden.
    liste.Clear();
    // No skip is needed here, since the test only gets this far if ezdxf wrote the first file.
    const QString alle = ezdxf(QStringLiteral("alleverborgen.dxf"), "R2000", R"(
doc.layers.new("AUS").off()
msp.add_line((0, 0), (1, 1), dxfattribs={"layer": "AUS"})
)");
    // Reading nothing still counts as a successful import; only the message tells the user.
    ASSERT_TRUE(importiere(lies(alle)));
    EXPECT_EQ(liste.count(), 0);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Keine Zeichnugselemente gelesen !"))) << meldungen[0].toStdString();
}

TEST_F(DxfEzdxf, PolylinesWithWidthsAndBulges)
{
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees; a positive
    // sign runs counter-clockwise from the first vertex to the second, a negative one clockwise.
    const QString datei = ezdxf(QStringLiteral("polylinien.dxf"), "R2000", R"(
msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], dxfattribs={"const_width": 0.3})
msp.add_lwpolyline([(0, 20), (10, 20)], dxfattribs={"const_width": 1.0})
msp.add_lwpolyline([(0, 40), (10, 40), (10, 50), (0, 50)], close=True, dxfattribs={"const_width": 0.3})
msp.add_lwpolyline([(0, 60, 0, 0, 1), (2, 60, 0, 0, 0)], format="xyseb")
p = msp.add_polyline2d([(0, 80), (10, 80), (10, 90)], close=True)
p.dxf.default_start_width = 1.0
p.dxf.default_end_width = 1.0
q = msp.add_polyline2d([(20, 80), (22, 80)])
q.vertices[0].dxf.bulge = -1
)");
    if (datei.isEmpty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    ASSERT_TRUE(importiere(lies(datei)));
    const auto linien = art(tcollecart::cl_linie_);
    const auto polygone = art(tcollecart::cl_poly_);
    // Open width 0.3: 2 lines; closed width 0.3: 3 lines and a filled closing
    // piece; bulge 1: a half circle of 30 pieces; bulge -1 the same.
    ASSERT_EQ(linien.size(), 2u + 3u + 30u + 30u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(linien[i]->linie->penw, 0.3f) << i;
    // Width 1.0: one quadrilateral; the closed polyline 2-D of width 1.0: three.
    ASSERT_EQ(polygone.size(), 1u + 1u + 3u);
    const tschraff& q = polygone[0]->polyg->pyg;
    ASSERT_EQ(q.getanz(), 4);
    // Half the width of 1.0 lies on each side of the centre line at y = 20, hence 19.5 and 20.5.
    EXPECT_TRUE(punktgleich(q.getxwert(1), q.getywert(1), 0, 19.5));
    EXPECT_TRUE(punktgleich(q.getxwert(2), q.getywert(2), 0, 20.5));
    EXPECT_TRUE(punktgleich(q.getxwert(3), q.getywert(3), 10, 20.5));
    EXPECT_EQ(polygone[1]->polyg->pyg.getanz(), 4) << "the closing piece of width 0.3 is filled";

    // The bulge-1 half circle lies below the chord, from the first vertex to the second.
    EXPECT_TRUE(punktgleich(linien[5]->linie->x1, linien[5]->linie->y1, 0, 60));
    EXPECT_TRUE(punktgleich(linien[34]->linie->x2, linien[34]->linie->y2, 2, 60));
    for (size_t i = 5; i < 35; ++i) {
        const tlinie_mincad& l = *linien[i]->linie;
        // The chord from (0, 60) to (2, 60) is the diameter, so the centre is (1, 60) and the
        // radius 1.
        EXPECT_NEAR(std::hypot(l.x2 - 1, l.y2 - 60), 1.0, 1e-9);
        EXPECT_LE(l.y2, 60 + 1e-9);
    }
    // Bulge -1: the half circle above the chord.
    for (size_t i = 35; i < 65; ++i)
        EXPECT_GE(linien[i]->linie->y2, 80 - 1e-9);
}

TEST_F(DxfEzdxf, BlocksInsertsArraysAndNestedReferences)
{
    // AUSSEN refers to INNEN before INNEN is defined, and NIX is never defined. The insert of NIX
    // must add nothing and must not stop the import.
    const QString datei = ezdxf(QStringLiteral("bloecke.dxf"), "R2000", R"(
b = doc.blocks.new("B1")
b.add_line((0, 0), (1, 0))
b.add_text("T", dxfattribs={"height": 1, "insert": (0, 1)})
msp.add_blockref("B1", (100, 50), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
b2 = doc.blocks.new("B2")
b2.add_line((0, 0), (0, 1))
aussen = doc.blocks.new("AUSSEN")
aussen.add_blockref("INNEN", (10, 0))
aussen.add_line((0, 0), (0, 5))
innen = doc.blocks.new("INNEN", base_point=(0.5, 0))
innen.add_line((0, 0), (1, 0))
msp.add_blockref("NIX", (0, 0))
m = msp.add_blockref("B2", (0, 200))
m.dxf.column_count = 3
m.dxf.column_spacing = 10
msp.add_blockref("B2", (200, 0), dxfattribs={"color": 1})
msp.add_blockref("AUSSEN", (300, 0))
)");
    if (datei.isEmpty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    imp.mitstandardfarbelinien = 6;
    ASSERT_TRUE(importiere(lies(datei)));
    const auto linien = art(tcollecart::cl_linie_);
    const auto texte = art(tcollecart::cl_text_);
    ASSERT_EQ(linien.size(), 1u + 3u + 1u + 2u);
    // B1 scaled by 2 and turned by 90 degrees about its insertion point.
    EXPECT_TRUE(punktgleich(linien[0]->linie->x1, linien[0]->linie->y1, 100, 50));
    // The block point (1, 0) is scaled to (2, 0), turned to (0, 2), then moved by (100, 50). The
    // text goes the same way: (0, 1), (0, 2), (-2, 0), (98, 50).
    EXPECT_TRUE(punktgleich(linien[0]->linie->x2, linien[0]->linie->y2, 100, 52));
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_TRUE(punktgleich(texte[0]->texte->x1, texte[0]->texte->y1, 98, 50));
    EXPECT_FLOAT_EQ(texte[0]->texte->gross, 2.0f);
    // Three columns 10 apart.
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(punktgleich(linien[size_t(1 + c)]->linie->x1, linien[size_t(1 + c)]->linie->y1, 10.0 * c, 200));
    // An element on layer "0" without its own colour takes the insert's red.
    EXPECT_EQ(linien[4]->linie->myrgb, (rcolor_ext{255, 0, 0}));
    // The same block B2, inserted without a colour, stays black, so the red comes from the insert
    // and not from the block.
    EXPECT_EQ(linien[1]->linie->myrgb, (rcolor_ext{0, 0, 0}));
    // AUSSEN's own line, then INNEN (defined later, so kept as a reference)
    // at (10, 0) of AUSSEN, measured from INNEN's base point.
    EXPECT_TRUE(punktgleich(linien[5]->linie->x1, linien[5]->linie->y1, 300, 0));
    EXPECT_TRUE(punktgleich(linien[5]->linie->x2, linien[5]->linie->y2, 300, 5));
    // x = 300 + 10 - 0.5 = 309.5: both insertion points add up and INNEN's base point is
    // subtracted. The far end is 1 further on.
    EXPECT_TRUE(punktgleich(linien[6]->linie->x1, linien[6]->linie->y1, 309.5, 0));
    EXPECT_TRUE(punktgleich(linien[6]->linie->x2, linien[6]->linie->y2, 310.5, 0));
}

TEST_F(DxfEzdxf, AttributesAndDimensions)
{
    // The dimension has no drawn geometry until render() creates its block, and that block is what
    // the import reads.
    const QString datei = ezdxf(QStringLiteral("attribute.dxf"), "R2000", R"(
b = doc.blocks.new("MARKE")
b.add_circle((0, 0), 1)
b.add_attdef("NAME", (0, 2), dxfattribs={"height": 0.5})
r = msp.add_blockref("MARKE", (50, 50))
r.add_attrib("NAME", "B 1 %%p", (50, 52), dxfattribs={"height": 0.5})
d = msp.add_linear_dim(base=(0, -5), p1=(0, 0), p2=(10, 0))
d.render()
)");
    if (datei.isEmpty())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    ASSERT_TRUE(importiere(lies(datei)));
    const auto texte = art(tcollecart::cl_text_);
    // The count of 1 also shows that the block's ATTDEF, a mere template, is not drawn beside the
    // ATTRIB.
    ASSERT_EQ(texte.size(), 1u) << "the dimension's label is an MTEXT, which is not read";
    EXPECT_EQ(texte[0]->texte->s_s_t, QStringLiteral("B 1 ±"));
    // An ATTRIB carries final drawing coordinates. Moving it by the insertion point again would
    // put it at (100, 102).
    EXPECT_TRUE(punktgleich(texte[0]->texte->x1, texte[0]->texte->y1, 50, 52));
    const auto linien = art(tcollecart::cl_linie_);
    ASSERT_FALSE(linien.empty());
    EXPECT_EQ(linien[0]->linie->tuep, tuep_kreis);
    EXPECT_TRUE(punktgleich(linien[0]->linie->x1, linien[0]->linie->y1, 50, 50));
    // The dimension's block stands where it was drawn: between x 0 and 10, around y -5.
    ASSERT_GT(linien.size(), 2u);
    for (size_t i = 1; i < linien.size(); ++i) {
        EXPECT_GT(linien[i]->linie->x1, -3);
        EXPECT_LT(linien[i]->linie->x1, 13);
        EXPECT_LT(linien[i]->linie->y1, 1);
    }
}
