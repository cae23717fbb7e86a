// Hand-written DXF files for what ezdxf would not write: ellipses with
// equal or wrapping parameters and partial arcs, broken and truncated
// files, amplifying counts and angles, tables and blocks beyond their
// limits. Every one ends, changes nothing it should not and says why.
#include "dxfimporttest.h"

using dxfimporttest::DxfImportTest;
using dxfimporttest::nurentities;
using dxfimporttest::paare;

namespace
{

QByteArray ellipse(const char* cx, const char* mx, const char* my, const char* anf, const char* end)
{
    return paare({{0, "ELLIPSE"}, {8, "0"}, {10, cx}, {20, "0"}, {11, mx}, {21, my}, {40, "0.5"}, {41, anf},
                  {42, end}});
}

} // namespace

class DxfFehler : public DxfImportTest
{
};

TEST_F(DxfFehler, EllipsesFollowTheDxfDefinition)
{
    ASSERT_TRUE(importiere(nurentities(ellipse("0", "2", "0", "1.0", "1.0") + ellipse("10", "2", "0", "5.5", "0.5") +
                                       ellipse("20", "2", "0", "0", "1.5707963267948966") +
                                       ellipse("30", "0", "2", "0", "1.5707963267948966"))));
    const auto p = art(tcollecart::cl_poly_);
    ASSERT_EQ(p.size(), 4u);
    // Equal parameters: the whole ellipse, closing on its start.
    const tschraff& voll = p[0]->polyg->pyg;
    ASSERT_EQ(voll.getanz(), 50);
    EXPECT_NEAR(voll.getxwert(1), voll.getxwert(50), 1e-9);
    EXPECT_NEAR(voll.getywert(1), voll.getywert(50), 1e-9);
    EXPECT_EQ(p[0]->polyg->schliessen, 6);
    EXPECT_EQ(p[0]->polyg->fuellen, 6);
    EXPECT_EQ(p[0]->polyg->mitumriss, 5);
    // 5.5 to 0.5 runs through parameter 0, the point (12, 0).
    const tschraff& ueber = p[1]->polyg->pyg;
    double naechster = 1e9;
    for (qint32 i = 1; i <= ueber.getanz(); ++i)
        naechster = std::min(naechster, std::hypot(ueber.getxwert(i) - 12, ueber.getywert(i)));
    EXPECT_LT(naechster, 0.2);
    // 0 to pi/2 of a major axis along x: the first quadrant, from (22, 0) to (20, 1).
    const tschraff& viertel = p[2]->polyg->pyg;
    EXPECT_NEAR(viertel.getxwert(1), 22, 1e-9);
    EXPECT_NEAR(viertel.getywert(1), 0, 1e-9);
    EXPECT_NEAR(viertel.getxwert(50), 20, 1e-9);
    EXPECT_NEAR(viertel.getywert(50), 1, 1e-9);
    for (qint32 i = 1; i <= viertel.getanz(); ++i)
        EXPECT_TRUE(viertel.getxwert(i) >= 20 - 1e-9 && viertel.getywert(i) >= -1e-9) << i;
    // A major axis along y turns the arc with it: from (30, 2) to (29, 0).
    const tschraff& gedreht = p[3]->polyg->pyg;
    EXPECT_NEAR(gedreht.getxwert(1), 30, 1e-9);
    EXPECT_NEAR(gedreht.getywert(1), 2, 1e-9);
    EXPECT_NEAR(gedreht.getxwert(50), 29, 1e-9);
    EXPECT_NEAR(gedreht.getywert(50), 0, 1e-9);
}

TEST_F(DxfFehler, BrokenFilesEndWithTheirMessageAndKeepTheDrawing)
{
    const QByteArray linie = paare({{0, "LINE"}, {8, "0"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}});
    struct Fall {
        const char* name;
        QByteArray daten;
        const char* meldung; // expected start of the first box or dialog
        qint32 neu;          // new objects before the report's choice
    };
    const std::vector<Fall> faelle = {
        {"empty", QByteArray(), "DXF-Import: Keine DXF-Befehle gelesen !", 0},
        {"binary junk", QByteArray("\x00\x01\xff\xfe\r\r\n\x7f", 8), "DXF-Import: Keine DXF-Befehle gelesen !", 0},
        {"no sections", linie + linie, "DXF-Import: Keine DXF-Befehle gelesen !", 0},
        {"cut inside the entity", nurentities(linie).left(60), "DXF-Import: Keine DXF-Befehle gelesen !", 0},
        {"cut after the entity", nurentities(linie + linie).left(nurentities(linie).size() - 10), "DXF-Import", 1},
        {"EOF without line end", nurentities(linie).chopped(2), "DXF-Import", 1},
        {"only a header", paare({{0, "SECTION"}, {2, "HEADER"}, {9, "$LIMMAX"}, {10, "420"}, {20, "297"},
                                 {0, "ENDSEC"}, {0, "EOF"}}),
         "DXF-Import: Keine Zeichnugselemente gelesen !", 0},
        {"numbers that are none",
         nurentities(paare({{0, "LINE"}, {10, "nan"}, {20, "inf"}, {11, "1e999"}, {21, "x"}})), "DXF-Import", 1},
        {"huge arc angles",
         nurentities(paare({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "-1e300"}, {51, "1e300"}})),
         "DXF-Import", 60},
        {"polyline without SEQEND swallows what follows and says the file was not read whole",
         nurentities(paare({{0, "POLYLINE"}, {66, "1"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"},
                            {10, "5"}, {20, "0"}}) +
                     linie),
         "Speicherplatzmangel: DXF-Datei konnte nicht|vollständig geladen werden !", 0},
        {"huge text height and angle",
         nurentities(paare({{0, "TEXT"}, {40, "1e300"}, {50, "-1e300"}, {1, "x"}})), "DXF-Import", 1},
        {"huge negative width",
         nurentities(paare({{0, "LWPOLYLINE"}, {43, "-1e300"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}})),
         "DXF-Import", 1},
        {"copies scaled beyond the number range",
         paare({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "X"}, {0, "LINE"}, {11, "1e300"}, {0, "ENDBLK"},
                {0, "ENDSEC"}}) +
             nurentities(paare({{0, "INSERT"}, {2, "X"}, {41, "1e300"}, {0, "POINT"}})),
         "Speicherplatzmangel", 1},
        {"insert of an undefined block", nurentities(paare({{0, "INSERT"}, {2, "NIX"}, {10, "0"}, {20, "0"}})),
         "DXF-Import: Keine Zeichnugselemente gelesen !", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        liste.Clear();
        liste.addtext(ttexte_mincad{}); // a drawing that is there before
        ASSERT_TRUE(importiere(f.daten, QStringLiteral("A&lle löschen")));
        ASSERT_FALSE(meldungen.isEmpty());
        EXPECT_TRUE(meldungen[0].startsWith(QString::fromUtf8(f.meldung))) << meldungen[0].toStdString();
        if (f.neu > 0) {
            EXPECT_EQ(bericht.value(0), QString::number(imp.getanzbefehle()) + QStringLiteral(" Befehle gelesen"));
        }
        EXPECT_EQ(liste.count(), 1) << "deleted again, or nothing came in";
    }
    // What "huge arc angles" and a cut file bring when kept.
    liste.Clear();
    ASSERT_TRUE(importiere(faelle[8].daten)); // huge arc angles
    EXPECT_LE(liste.count(), 60);
    liste.Clear();
    ASSERT_TRUE(importiere(faelle[4].daten));
    ASSERT_EQ(liste.count(), 1);
    EXPECT_EQ(liste.get(0)->linie->x2, 3);
}

TEST_F(DxfFehler, EveryCutOfAFileEnds)
{
    const QByteArray voll =
        paare({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"}, {62, "-1"},
               {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {10, "0"},
               {20, "0"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {0, "INSERT"}, {2, "C"},
               {0, "ENDBLK"}, {0, "BLOCK"}, {2, "C"}, {0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1"},
               {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {2, "B"}, {10, "5"},
               {20, "5"}, {70, "2"}, {71, "2"}, {44, "3"}, {45, "3"}, {0, "LWPOLYLINE"}, {90, "3"}, {70, "1"},
               {43, "0.7"}, {10, "0"}, {20, "0"}, {42, "0.5"}, {10, "4"}, {20, "0"}, {10, "4"}, {20, "4"},
               {0, "TEXT"}, {1, "%%u50%%%"}, {72, "4"}, {11, "2"}, {21, "2"}, {0, "SOLID"}, {10, "0"}, {20, "0"},
               {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {0, "ENDSEC"}, {0, "EOF"}});
    imp.mitabbruchdialog = false;
    for (qsizetype n = 0; n <= voll.size(); n += 3) {
        SCOPED_TRACE(n);
        liste.Clear();
        importiere(voll.left(n), QStringLiteral("A&lle löschen"));
        ASSERT_FALSE(meldungen.isEmpty());
        EXPECT_EQ(liste.count(), 0);
    }
    // The whole file: 2 x 2 copies of B's line and of the circle of C it
    // refers to, the polyline's 3 sides (one an arc piece of 0.7 width), the
    // text and the SOLID.
    liste.Clear();
    ASSERT_TRUE(importiere(voll));
    EXPECT_EQ(art(tcollecart::cl_linie_).size(), 8u);
    const auto texte = art(tcollecart::cl_text_);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0]->texte->s_s_t, QStringLiteral("50%"));
    EXPECT_EQ(texte[0]->texte->x1, 2) << "justification 4 takes the second point";
    EXPECT_EQ(art(tcollecart::cl_poly_).size(), 4u);
}

TEST_F(DxfFehler, CountsBeyondTheLimitsAreRefusedAndReported)
{
    // Layers beyond the table: the first 2000 are kept; the one past it is
    // refused, so its "off" colour does not hide the line on it.
    QByteArray tabellen = paare({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}});
    for (int i = 1; i <= kMaxDxfTabelleneintraege + 1; ++i)
        tabellen += paare({{0, "LAYER"}, {2, QByteArray("L" + QByteArray::number(i)).constData()}, {62, "-1"}});
    tabellen += paare({{0, "ENDTAB"}, {0, "ENDSEC"}});
    const QByteArray linie = paare({{0, "LINE"}, {8, "L2001"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
    const QByteArray verborgen = paare({{0, "LINE"}, {8, "L2000"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
    ASSERT_TRUE(importiere(tabellen + nurentities(linie + verborgen)));
    ASSERT_GE(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Speicherplatzmangel: DXF-Datei konnte nicht")))
        << meldungen[0].toStdString();
    EXPECT_EQ(liste.count(), 1);

    // A block past the 2001st is refused, not put in place of another.
    QByteArray bloecke = paare({{0, "SECTION"}, {2, "BLOCKS"}});
    for (int i = 0; i <= kMaxDxfBloecke; ++i)
        bloecke += paare({{0, "BLOCK"}, {2, QByteArray("B" + QByteArray::number(i)).constData()}, {0, "LINE"},
                          {11, QByteArray::number(i).constData()}, {0, "ENDBLK"}});
    bloecke += paare({{0, "ENDSEC"}});
    liste.Clear();
    ASSERT_TRUE(importiere(bloecke + nurentities(paare({{0, "INSERT"}, {2, "B2000"}, {0, "INSERT"}, {2, "B2001"}}))));
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Speicherplatzmangel"))) << meldungen[0].toStdString();
    ASSERT_EQ(liste.count(), 1);
    EXPECT_EQ(liste.get(0)->linie->x2, 2000);

    // A spline with more control points than a polygon holds.
    QByteArray spline = paare({{0, "SPLINE"}});
    for (int i = 0; i <= kMaxPolygonPoints; ++i)
        spline += paare({{10, QByteArray::number(i).constData()}, {20, "0"}});
    liste.Clear();
    ASSERT_TRUE(importiere(nurentities(spline + paare({{0, "POINT"}}))));
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Speicherplatzmangel")));
    EXPECT_EQ(liste.count(), 1);

    // An array of a billion copies used to take the whole element limit,
    // and every entity after it was lost. Each insert stops at its share
    // (a quarter of the limit) with the report, and the entities after it
    // are read.
    imp.maxelemente = 1000;
    liste.Clear();
    const QByteArray block = paare({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "X"}, {0, "POINT"},
                                    {0, "ENDBLK"}, {0, "ENDSEC"}});
    const QByteArray milliarde = paare({{0, "INSERT"}, {2, "X"}, {70, "1000000000"}, {71, "1000000000"}});
    const QByteArray danach = paare({{0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}});
    ASSERT_TRUE(importiere(block + nurentities(milliarde + danach + milliarde + danach)));
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Speicherplatzmangel")));
    ASSERT_EQ(liste.count(), 2 * 250 + 2);
    for (const qint32 i : {250, 501}) {
        EXPECT_EQ(liste.get(i)->linie->x2, 3) << i;
        EXPECT_EQ(liste.get(i)->linie->y2, 4) << i;
    }
    EXPECT_EQ(liste.get(249)->linie->x2, 0) << "a copy of the block's point";
}

TEST_F(DxfFehler, SolidsAsOutlinesAndInvisibleAttributes)
{
    // With "ohne Füllung" a triangular SOLID is four lines along 1, 2, 4, 3,
    // one of them of length 0.
    imp.trace_und_solid_alslinien = 5;
    ASSERT_TRUE(importiere(nurentities(paare({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {12, "0"},
                                              {22, "3"}}))));
    const auto linien = art(tcollecart::cl_linie_);
    ASSERT_EQ(linien.size(), 4u);
    EXPECT_EQ(linien[1]->linie->x2, 0); // 2 -> 4 (= 3)
    EXPECT_EQ(linien[1]->linie->y2, 3);
    EXPECT_EQ(linien[2]->linie->x1, linien[2]->linie->x2);
    EXPECT_EQ(linien[2]->linie->y1, linien[2]->linie->y2);

    // An attribute with flag 70 other than 0 is not shown; one without is.
    liste.Clear();
    const QByteArray block =
        paare({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "M"}, {0, "ENDBLK"}, {0, "ENDSEC"}});
    ASSERT_TRUE(importiere(block + nurentities(paare({{0, "INSERT"}, {2, "M"}, {66, "1"}, {0, "ATTRIB"},
                                                      {1, "versteckt"}, {70, "1"}, {0, "ATTRIB"}, {1, "sichtbar"},
                                                      {10, "3"}, {0, "SEQEND"}}))));
    const auto texte = art(tcollecart::cl_text_);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0]->texte->s_s_t, QStringLiteral("sichtbar"));
    EXPECT_EQ(texte[0]->texte->x1, 3);
}

TEST_F(DxfFehler, NestedBlocksInTheirDefinitionOrder)
{
    // Three levels: C inserts B, B inserts A, each with a line of its own.
    // A block inserted by a block defined after it is copied into that one
    // as it is read, so that such references nest to any depth; a reference
    // to a block defined further down the file is followed one level deep.
    auto block = [](const char* name, QByteArray inhalt) {
        return paare({{0, "BLOCK"}, {2, name}, {10, "0"}, {20, "0"}}) + inhalt + paare({{0, "ENDBLK"}});
    };
    auto linie = [](const char* y2) {
        return paare({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, y2}});
    };
    auto einfuegen = [](const char* name, const char* x) {
        return paare({{0, "INSERT"}, {2, name}, {10, x}, {20, "0"}});
    };
    const QByteArray a = block("A", linie("0"));
    const QByteArray b = block("B", einfuegen("A", "10") + linie("1"));
    const QByteArray c = block("C", einfuegen("B", "100") + linie("2"));
    const struct {
        QByteArray bloecke;
        std::vector<std::pair<double, double>> anfaenge; // (x1, y2) of each line
    } faelle[] = {
        {a + b + c, {{1110, 0}, {1100, 1}, {1000, 2}}},
        {c + b + a, {{1000, 2}, {1100, 1}}},
    };
    for (const auto& f : faelle) {
        liste.Clear();
        ASSERT_TRUE(importiere(paare({{0, "SECTION"}, {2, "BLOCKS"}}) + f.bloecke + paare({{0, "ENDSEC"}}) +
                               nurentities(einfuegen("C", "1000"))));
        std::vector<std::pair<double, double>> anfaenge;
        for (qint32 i = 0; i < liste.count(); ++i)
            anfaenge.emplace_back(liste.get(i)->linie->x1, liste.get(i)->linie->y2);
        EXPECT_EQ(anfaenge, f.anfaenge);
    }
}

TEST_F(DxfFehler, UnicodeEscapesOfTextsAndWhatIsNoEscape)
{
    // "\U+" with four hex digits is one character (two escapes of a
    // surrogate pair one character beyond 16 bits, as CAD programs write
    // it; eight digits beyond 16 bits, as ezdxf writes it). What is not a
    // whole escape of a character a text can hold stays as it stands: too
    // few or no hex digits, a lone or reversed surrogate, U+0000 and the
    // control characters (a line break would end the text's line in the
    // drawing and document files), a lower-case "\u", and the multibyte
    // "\M+" form of old Asian releases, which is not decoded.
    const struct {
        const char* dxf;  ///< the value of group 1 (Windows-1252 bytes)
        const char* soll; ///< the text in the drawing (UTF-8)
    } faelle[] = {
        {"Reibungswinkel \\U+03c6' = 30%%d", "Reibungswinkel \xcf\x86' = 30\xc2\xb0"},
        {"\\U+03C6\\U+03c3", "\xcf\x86\xcf\x83"},
        {"a\\U+00e9-b", "a\xc3\xa9-b"},
        {"\\U+0041\\U+0042C", "ABC"},
        {"\\U+2264%%p\\U+03b3", "\xe2\x89\xa4\xc2\xb1\xce\xb3"},
        {"\\U+D83D\\U+DE00!", "\xf0\x9f\x98\x80!"},
        {"\\U+0001f600!", "\xf0\x9f\x98\x80!"},
        {"\\U+03C", "\\U+03C"},
        {"\\U+03Cx", "\\U+03Cx"},
        {"\\U+G3C6", "\\U+G3C6"},
        {"\\U+", "\\U+"},
        {"x\\U", "x\\U"},
        {"\\U+D83D", "\\U+D83D"},
        {"\\U+DE00", "\\U+DE00"},
        {"\\U+DE00\\U+D83D", "\\U+DE00\\U+D83D"},
        {"\\U+D83Dx\\U+DE00", "\\U+D83Dx\\U+DE00"},
        {"\\U+0000", "\\U+0000"},
        {"a\\U+000Ab", "a\\U+000Ab"},
        {"\\U+0085", "\\U+0085"},
        {"\\U+00110000", "\\U+00110000"},
        {"\\u+03c6", "\\u+03c6"},
        {"\\M+182A0", "\\M+182A0"},
        {"\\\\U+0041", "\\A"},
    };
    QByteArray entities;
    for (const auto& f : faelle)
        entities += paare({{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "2.5"}, {1, f.dxf}});
    ASSERT_TRUE(importiere(nurentities(entities)));
    const auto texte = art(tcollecart::cl_text_);
    ASSERT_EQ(texte.size(), std::size(faelle));
    for (size_t i = 0; i < texte.size(); ++i)
        EXPECT_EQ(texte[i]->texte->s_s_t.toStdString(), faelle[i].soll) << faelle[i].dxf;
}
