// The forms a drawing object takes outside the drawing, looked at once more
// from the user's side: reals at the edges of the scientific form, blocks
// written by hand or by other programs with loose tokens and short lines,
// the clipboard values of every kind in the order another running copy of
// the program expects them, and the sheet captured into a drawing file with
// texts the file's code page cannot hold and named hatching symbols.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "cad/editor.h"
#include "cad/klemmform.h"
#include "cad/objekt.h"
#include "cad/objektliste.h"
#include "cad/textform.h"
#include "graphics/ausgabe.h"
#include "graphics/ghost.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/cad/cadtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// Text form of single objects --------------------------------------------------

class CadFormZweitDatei : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    /// The lines an object writes (head line first).
    QStringList schreibe(const tobjekt_mincad& o)
    {
        const QString datei = dir.filePath(QStringLiteral("o.txt"));
        TextFileWriter f;
        EXPECT_TRUE(f.open(datei));
        o.mywrite(f);
        EXPECT_TRUE(f.commit());
        TextFileReader r;
        EXPECT_TRUE(r.open(datei));
        QStringList z;
        while (!r.atEnd())
            z << r.readLine();
        return z;
    }
    /// Reads one object of the kind from the lines (the count line on); the
    /// lines left over go to `rest`.
    std::unique_ptr<tobjekt_mincad> lies(tcollecart art, const QStringList& zeilen, bool* ok = nullptr)
    {
        TextFileReader f;
        f.openBytes((zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(), QStringLiteral("t"));
        auto o = std::make_unique<tobjekt_mincad>();
        o->setzeart(art);
        const bool gelesen = o->myread(f);
        if (ok)
            *ok = gelesen;
        rest.clear();
        while (!f.atEnd())
            rest << f.readLine();
        return o;
    }

    QTemporaryDir dir;
    QStringList rest;
};

/// The first field of a written line (an E value keeps its leading blank).
QString erstesfeld(const QString& zeile) { return zeile.left(23); }

} // namespace

// A line's first coordinate at the edges of the 23-character form: the
// mantissa that rounds up to ten carries into the exponent, exponents of
// three digits keep four places, and the smallest numbers still come out in
// the form. Read back, each value is the one written to its 15 digits.
TEST_F(CadFormZweitDatei, RealsAtTheEdgesOfTheScientificFormKeepTheirFormAndValue)
{
    const struct {
        double wert;
        const char* geschrieben;
    } faelle[] = {
        {0.0, " 0.00000000000000E+0000"},
        {9.999999999999999, " 1.00000000000000E+0001"},
        {-9.9999999999999995e-5, "-1.00000000000000E-0004"},
        {123456.789012345678, " 1.23456789012346E+0005"},
        {1e-300, " 1.00000000000000E-0300"},
        {-1.5e300, "-1.50000000000000E+0300"},
        {2.2250738585072014e-308, " 2.22507385850720E-0308"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.geschrieben);
        TObjektliste l;
        l.addline(cadtest::linie(f.wert, 1, 2, 3, 0));
        const QStringList z = schreibe(*l.get(0));
        ASSERT_EQ(z.size(), 3);
        EXPECT_EQ(erstesfeld(z[2]), QString::fromLatin1(f.geschrieben));
        // The next field follows after one blank of its own and the E
        // value's sign position.
        EXPECT_EQ(z[2].mid(23, 2), QStringLiteral("  "));
        const auto o = lies(tcollecart::cl_linie_, z.mid(1));
        const double zurueck = o->linie->x1;
        EXPECT_NEAR(zurueck, QString::fromLatin1(f.geschrieben).trimmed().toDouble(), std::abs(f.wert) * 1e-14 + 1e-320);
        EXPECT_EQ(o->linie->y1, 1);
    }
}

// Polygon blocks written by hand or by another program: the frame line may
// carry runs of blanks around its fields and the "##", and a size line that
// ends after the size leaves a blank as hatching character.
TEST_F(CadFormZweitDatei, PolygonFrameLineWithRunsOfBlanksAndNoHatchingCharacter)
{
    // Polygon: frame line with runs of blanks around its fields and the
    // "##", the size line without a character.
    const QStringList poly = {"9",
                              "1 2 3",
                              "4 5 6  2.00000000000000E-0001",
                              "7 8 9  5.00000000000000E-0001",
                              "  3    2.50000000000000E+0000   ##   6  ",
                              "5 2 5  2.00000000000000E+0000",
                              "0 45  5.00000000000000E+0000  5.00000000000000E+0000  0.00000000000000E+0000",
                              "1",
                              " 1.00000000000000E+0000  2.00000000000000E+0000",
                              "",
                              "danach"};
    auto p = lies(tcollecart::cl_poly_, poly);
    ASSERT_TRUE(p->polyg);
    EXPECT_EQ(p->polyg->rahmartst, 3);
    EXPECT_FLOAT_EQ(p->polyg->rahmlstrich, 2.5f);
    EXPECT_EQ(p->polyg->schliessen, 6);
    EXPECT_EQ(p->polyg->fuellen, 5);
    EXPECT_EQ(p->polyg->schraffieren, 2);
    EXPECT_EQ(p->polyg->mitumriss, 5);
    EXPECT_FLOAT_EQ(p->polyg->rmag, 2);
    EXPECT_EQ(p->polyg->mychar, QChar(u' '));
    EXPECT_EQ(p->polyg->myschraffstift.r, 4);
    EXPECT_EQ(p->polyg->myumrisstift.b, 9);
    ASSERT_EQ(p->polyg->pyg.getanz(), 1);
    EXPECT_EQ(p->polyg->pyg.getywert(1), 2);
    EXPECT_EQ(rest, QStringList{"danach"});
}

// A curve's symbol line is looked up like a polygon's, by its exact name
// and only for the symbol hatchings: an unknown name clears the hatching,
// a name under another hatching kind leaves the first symbol.
TEST_F(CadFormZweitDatei, CurveSymbolNamesAreLookedUpOnlyForSymbolHatchings)
{
    const struct {
        int schraffur;
        const char* name;
        qint32 symbolnr;
        int schraffurdanach;
    } faelle[] = {{5, "Strich", 2, 5}, {4, "Kreuz", 1, 4}, {6, "Unbekannt", 1, 0},
                  {6, "strich", 1, 0}, {2, "Strich", 1, 2}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + " " + std::to_string(f.schraffur));
        const QStringList kurve = {"12",
                                   "1 30  2.00000000000000E+0000 +",
                                   "4 5 6",
                                   "5 " + QString::number(f.schraffur) + " 5 6",
                                   "7 8 9  2.50000000000000E-0001",
                                   "0 60  2.00000000000000E+0000  3.00000000000000E+0000  0.00000000000000E+0000",
                                   "10 11 12  5.00000000000000E-0001",
                                   "1  4.00000000000000E+0000",
                                   " 1.00000000000000E+0000  5.00000000000000E+0000",
                                   " 2.00000000000000E+0000  6.00000000000000E+0000",
                                   " 3.00000000000000E+0000  7.00000000000000E+0000",
                                   " 4.00000000000000E+0000  8.00000000000000E+0000",
                                   QString::fromLatin1(f.name),
                                   "danach"};
        const auto o = lies(tcollecart::cl_bezier_, kurve);
        ASSERT_TRUE(o->bezier);
        EXPECT_EQ(o->bezier->symbolnr, f.symbolnr);
        EXPECT_EQ(o->bezier->bezschraffieren, f.schraffurdanach);
        EXPECT_EQ(o->bezier->mychar, QChar(u'+'));
        EXPECT_EQ(o->bezier->xy[3], 4);
        EXPECT_EQ(o->bezier->xy[7], 8);
        EXPECT_EQ(rest, QStringList{"danach"});
    }
}

// A text whose count line carries the coded form takes its text from the
// codes, whatever the text line holds; a count line with only the count
// takes the text line, and an empty coded form still counts as present.
TEST_F(CadFormZweitDatei, CodedTextInTheCountLineWinsOverTheTextLine)
{
    const QString werte = QStringLiteral("10.0000 20.0000 0 3.00  0.00000000000000E+0000 0 0 0 1");
    const struct {
        QString zaehler;
        QString textzeile;
        QString text;
    } faelle[] = {
        {QStringLiteral("2\t3\t8804\t65\t66\t"), QStringLiteral("?AB"), QString(QChar(0x2264)) + QStringLiteral("AB")},
        {QStringLiteral("2\t2\t8364\t937\t"), QStringLiteral("ganz anders"),
         QString(QChar(0x20AC)) + QString(QChar(0x03A9))},
        {QStringLiteral("2"), QStringLiteral("?AB"), QStringLiteral("?AB")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zaehler.toStdString());
        auto t = lies(tcollecart::cl_text_, {f.zaehler, werte, f.textzeile, "danach"});
        ASSERT_TRUE(t->texte);
        EXPECT_EQ(t->texte->s_s_t, f.text);
        EXPECT_EQ(t->texte->x1, 10);
        EXPECT_EQ(t->texte->chsetnr, 1);
        EXPECT_EQ(rest, QStringList{"danach"});
    }
}

// A picture's value line from an older writer ends after the frame: the
// PDF page stays 1 and the resolution 100; a page that is no number is 1.
// A block with more lines than known passes the extra ones.
TEST_F(CadFormZweitDatei, PictureValueLineWithoutPageOrResolutionTakesTheirDefaults)
{
    const QString bild = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
    for (const QString& zeile : {QStringLiteral("1.5 2.5 10 5 5 6"), QStringLiteral("1.5 2.5 10 5 5 6 x"),
                                 QStringLiteral("1.5  2.5  10  5  5  6")}) {
        SCOPED_TRACE(zeile.toStdString());
        bool ok = false;
        auto b = lies(tcollecart::cl_bitmap_, {"2 ## 1", bild, zeile, "danach"}, &ok);
        EXPECT_TRUE(ok);
        ASSERT_EQ(b->art, tcollecart::cl_bitmap_);
        ASSERT_TRUE(b->bittmapp);
        EXPECT_TRUE(b->bittmapp->geladen());
        EXPECT_EQ(b->bittmapp->neuesbitmapformat, 1);
        EXPECT_DOUBLE_EQ(b->bittmapp->getrx(), 1.5);
        EXPECT_DOUBLE_EQ(b->bittmapp->getry(), 2.5);
        EXPECT_DOUBLE_EQ(b->bittmapp->getrb(), 10);
        EXPECT_DOUBLE_EQ(b->bittmapp->getrh(), 5);
        EXPECT_EQ(b->bittmapp->getbitmaptransparent(), 5);
        EXPECT_EQ(b->bittmapp->getmitrahmen(), 6);
        EXPECT_EQ(b->bittmapp->getaktpdfpage(), 1);
        EXPECT_EQ(rest, QStringList{"danach"});
        // Written again it carries the page and resolution in full.
        const QStringList z = schreibe(*b);
        ASSERT_EQ(z.size(), 4);
        EXPECT_EQ(z[1], QStringLiteral("2 ## 1"));
        EXPECT_TRUE(z[3].endsWith(QStringLiteral(" 5 6 1 100"))) << z[3].toStdString();
    }

    // A newer writer's block with a line more is read and the extra line
    // passed; the format switch after the "##" is taken as written.
    bool ok = false;
    auto b = lies(tcollecart::cl_bitmap_, {" 3  ##  0 ", bild, "1 2 3 4 5 6 1 100", "neu", "danach"}, &ok);
    EXPECT_TRUE(ok);
    ASSERT_TRUE(b->bittmapp);
    EXPECT_EQ(b->bittmapp->neuesbitmapformat, 0);
    EXPECT_DOUBLE_EQ(b->bittmapp->getrh(), 4);
    EXPECT_EQ(rest, QStringList{"danach"});
}

// A text holding a line break keeps its block at three lines after the head:
// the break cannot end the text line early and shift the blocks after it.
TEST_F(CadFormZweitDatei, LineBreaksInATextDoNotSplitItsBlock)
{
    for (const QString& text : {QStringLiteral("Zeile 1\nZeile 2"), QStringLiteral("Zeile 1\r\nZeile 2"),
                                QStringLiteral("Zeile ") + QChar(0x2264) + QStringLiteral("\nZeile 2")}) {
        SCOPED_TRACE(text.toStdString());
        TObjektliste l;
        ttexte_mincad t;
        t.x1 = 5;
        t.y1 = 6;
        t.s_s_t = text;
        l.addtext(t);
        QStringList z = schreibe(*l.get(0));
        ASSERT_EQ(z.size(), 4) << z.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(z[3].startsWith(QStringLiteral("Zeile "))) << z[3].toStdString();
        EXPECT_TRUE(z[3].endsWith(QStringLiteral("Zeile 2"))) << z[3].toStdString();
        z << QStringLiteral("danach");
        const auto o = lies(tcollecart::cl_text_, z.mid(1));
        ASSERT_TRUE(o->texte);
        EXPECT_TRUE(o->texte->s_s_t.startsWith(QStringLiteral("Zeile "))) << o->texte->s_s_t.toStdString();
        EXPECT_TRUE(o->texte->s_s_t.endsWith(QStringLiteral("Zeile 2"))) << o->texte->s_s_t.toStdString();
        EXPECT_EQ(o->texte->x1, 5);
        EXPECT_EQ(rest, QStringList{"danach"});
    }
}

// Clipboard values --------------------------------------------------------------

namespace
{

class CadFormZweitKlemm : public cadtest::CadTest
{
  protected:
    static QStringList werte(const tobjekt_mincad& o)
    {
        tklemmbrett ck;
        mywriteklemm(o, ck);
        return ck.zeichenketten;
    }
    static bool lies(TObjektliste& liste, const QStringList& zeilen, double dx = 0, double dy = 0)
    {
        tklemmbrett ck;
        ck.zeichenketten = zeilen;
        qint32 art = 0;
        if (!ck.getint(art))
            return false;
        const qint32 i = liste.addart(tcollecart(art));
        return myreadklemm(*liste.get(i), tcollecart(art), ck, dx, dy);
    }
};

QString d9(double v) { return QString::number(v, 'f', 9); }

} // namespace

// The values of a text, a polygon and a Bezier curve in the order another
// running copy of the program reads them: a block that only this program
// reads back the same would pass a round trip and still be wrong.
TEST_F(CadFormZweitKlemm, TextPolygonAndCurveValuesInTheirOrder)
{
    TObjektliste liste;
    ttexte_mincad t;
    t.x1 = 12.5;
    t.y1 = -3.25;
    t.mytbits1 = 9;
    t.gross = 4.5f;
    t.wink = 90;
    t.ro = 1;
    t.gr = 2;
    t.bl = 3;
    t.chsetnr = 4;
    t.s_s_t = QStringLiteral("Ton, schluffig");
    liste.addtext(t);
    EXPECT_EQ(werte(*liste.get(0)),
              (QStringList{"2", "12.500000000", "-3.250000000", "9", "4.500000000", "90.000000000", "1", "2", "3", "4",
                           "Ton, schluffig"}));

    tpolygon_mincad p;
    p.pyg.add(1, 2);
    p.pyg.add(3.5, 4);
    p.fuellfarbe = {10, 11, 12};
    p.myschraffstift = {0.25f, 20, 21, 22, 0};
    p.myumrisstift = {0.5f, 30, 31, 32, 0};
    p.rahmartst = 2;
    p.rahmlstrich = 1.5f;
    p.fuellen = 5;
    p.schliessen = 6;
    p.mitumriss = 5;
    p.schraffieren = 4;
    p.symbolnr = 2;
    p.mychar = u'#';
    p.rmag = 3;
    p.schraffstrichelung = {1, 30, 2.5f, 4.0, 0.5};
    liste.addpolygon(p);
    EXPECT_EQ(werte(*liste.get(1)),
              (QStringList{"4",          "10",          "11",          "12",          "20",          "21",
                           "22",         "0.250000000", "30",          "31",          "32",          "0.500000000",
                           "2",          "1.500000000", "5",           "6",           "5",           "4",
                           "2",          "#",           "3.000000000", "1",           "30",          "2.500000000",
                           "4.000000000", "0.500000000", "2",          "1.000000000", "2.000000000", "3.500000000",
                           "4.000000000"}));

    tbezier_mincad b;
    b.xy = {1, 2, 3, 4, 5, 6, 7, 8};
    b.myumrisstift = {0.5f, 40, 41, 42, 0};
    b.anzahlpunkte = 30;
    b.bezarty = 1;
    b.mychar = u'+';
    b.rmag = 2.5f;
    b.fuellfarbe = {50, 51, 52};
    b.fuellen = 5;
    b.mitumriss = 6;
    b.bezschraffieren = 3;
    b.symbolnr = 1;
    b.schliessen = 5;
    b.schraffstrichelung = {2, 60, 1.5f, 3.0, 0.25};
    b.myschraffstift = {0.25f, 60, 61, 62, 0};
    b.artstrichel = 4;
    b.strichellaenge = 2.0f;
    liste.addbezier(b);
    EXPECT_EQ(werte(*liste.get(2)),
              (QStringList{"5",           "40",          "41",          "42",          "0.500000000", "30",
                           "1",           "+",           "2.500000000", "50",          "51",          "52",
                           "5",           "6",           "3",           "1",           "5",           "2",
                           "60",          "1.500000000", "3.000000000", "0.250000000", "60",          "61",
                           "62",          "0.250000000", "4",           "2.000000000", "1.000000000", "5.000000000",
                           "2.000000000", "6.000000000", "3.000000000", "7.000000000", "4.000000000", "8.000000000"}));
}

// A table carries its three sizes but not its row code; a diagram writes its
// depth step twice, and of two different steps the second one read wins.
TEST_F(CadFormZweitKlemm, TableAndDiagramValuesInTheirOrder)
{
    TObjektliste liste;
    tucollectabelle tab;
    tab.myname = QStringLiteral("Kornverteilung");
    tab.anzspalten = 2;
    tab.anzzeilen = 1;
    tab.xleg = 5;
    tab.yleg = 6;
    tab.a.stellen = 1;
    tab.a.mittiefen = 5;
    tab.a.tiefenorientiert = 6;
    tab.a.zeiligkeit = 3;
    tab.rmagueb = 30;
    tab.rmagtab = 20;
    tab.a.rcueb = {1, 2, 3};
    tab.a.rctab = {4, 5, 6};
    tab.a.rctie = {7, 8, 9};
    tab.a.rcbez = {10, 11, 12};
    tab.tabuberschrift1[0] = QStringLiteral("Tiefe");
    tab.tabuberschrift2[0] = QStringLiteral("[m]");
    tab.tabuberschrift1[1] = QStringLiteral("Sand");
    tab.tabuberschrift2[1] = QStringLiteral("[%]");
    tab.tabzeile[1].tiefe = 2.5;
    tab.tabzeile[1].wert[0] = QStringLiteral("40");
    liste.addtabellemit(tab);
    const tucollectabelle& t = *liste.get(0)->tabelle;
    EXPECT_EQ(werte(*liste.get(0)),
              (QStringList{"7",  d9(t.mybreite), d9(t.mysumhoehe), d9(t.mygetzeilenhoehe), "5.000000000", "6.000000000",
                           "2",  "1",  "Kornverteilung", "1",  "5",  "6",  "30.000000000", "20.000000000", "1",  "2",
                           "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "Tiefe", "[m]", "Sand", "[%]",
                           "2.500000000", "40"}));

    tucollecmesswert d;
    d.myname = QStringLiteral("Sonde 1");
    d.xmessname = QStringLiteral("qc");
    d.links = 1;
    d.oben = 2;
    d.dtiefe = 0.5;
    d.breite = 3;
    d.tiefe = 4;
    d.min_xmesswert = 0;
    d.min_xlogmesswert = 0.1;
    d.max_xmesswert = 20;
    d.d_xmesswert = 5;
    d.min_ymesswert = 1;
    d.min_ylogmesswert = 0.01;
    d.max_ymesswert = 10;
    d.d_ymesswert = 2;
    d.a.linienstift = {0.5f, 1, 2, 3, 0};
    d.a.artdesdiagramms = 2;
    d.a.logarithmisch = 1;
    d.a.mitmesswerten = 5;
    d.a.booldianame = 6;
    d.a.booltiefe = 5;
    d.a.rmag = 30;
    d.a.balkenfarbe = {4, 5, 6};
    d.a.hintergrundfarbe = {7, 8, 9};
    d.a.balkenbreite = 0.25;
    d.anzwerte = 1;
    d.mwy[1] = 1.5;
    d.mwx[1] = 12;
    liste.adddiagrammmit(d);
    QStringList z = werte(*liste.get(1));
    const QStringList soll = {"8",           "Sonde 1",      "qc",           "1.000000000",  "2.000000000",
                              "0.500000000", "3.000000000",  "4.000000000",  "0.500000000",  "0.000000000",
                              "0.100000000", "20.000000000", "5.000000000",  "1.000000000",  "0.010000000",
                              "10.000000000", "2.000000000", "1",            "2",            "3",
                              "0.500000000", "2",            "1",            "5",            "6",
                              "5",           "30",           "4",            "5",            "6",
                              "7",           "8",            "9",            "0.250000000",  "1",
                              "1.500000000", "12.000000000"};
    EXPECT_EQ(z, soll);

    // The two depth steps disagree: the second one is the diagram's.
    ASSERT_EQ(z.size(), soll.size());
    z[5] = QStringLiteral("7.000000000");
    z[8] = QStringLiteral("0.750000000");
    TObjektliste zurueck;
    ASSERT_TRUE(lies(zurueck, z));
    ASSERT_TRUE(zurueck.get(0)->diagramm);
    const tucollecmesswert& n = *zurueck.get(0)->diagramm;
    EXPECT_DOUBLE_EQ(n.dtiefe, 0.75);
    EXPECT_DOUBLE_EQ(n.breite, 3);
    EXPECT_DOUBLE_EQ(n.tiefe, 4);
    EXPECT_EQ(n.anzwerte, 1);
    EXPECT_DOUBLE_EQ(n.mwx[1], 12);
}

// A text with characters beyond the code page and a hatching character
// beyond it come back exactly through the clipboard, pasted with an offset.
TEST_F(CadFormZweitKlemm, CharactersBeyondTheCodePageComeBackPastedWithAnOffset)
{
    TObjektliste liste;
    ttexte_mincad t;
    t.x1 = 1;
    t.y1 = 2;
    t.s_s_t = QStringLiteral("Tiefe ") + QChar(0x2264) + QStringLiteral(" 5 m ") + QChar(0x03C6);
    liste.addtext(t);
    tpolygon_mincad p;
    p.pyg.add(1, 2);
    p.pyg.add(3, 4);
    p.pyg.add(5, 1);
    p.mychar = QChar(0x2219);
    p.schraffieren = 3;
    liste.addpolygon(p);
    TObjektliste zurueck;
    ASSERT_TRUE(lies(zurueck, werte(*liste.get(0)), 10, 5));
    ASSERT_TRUE(lies(zurueck, werte(*liste.get(1)), 10, 5));
    ASSERT_TRUE(zurueck.get(0)->texte);
    EXPECT_EQ(zurueck.get(0)->texte->s_s_t, t.s_s_t);
    EXPECT_DOUBLE_EQ(zurueck.get(0)->texte->x1, 11);
    EXPECT_DOUBLE_EQ(zurueck.get(0)->texte->y1, 7);
    ASSERT_TRUE(zurueck.get(1)->polyg);
    EXPECT_EQ(zurueck.get(1)->polyg->mychar, QChar(0x2219));
    EXPECT_EQ(zurueck.get(1)->polyg->pyg.getxwert(1), 1) << "polygon points are moved by the owner";
}

// The sheet captured into a drawing file -------------------------------------------

namespace
{

/// One object of a captured file.
struct Block {
    QString kopf;
    QString anzahl;
    QStringList daten;
    QString ebene;
    int art() const { return kopf.section(QLatin1Char('&'), 0, 0).trimmed().toInt(); }
};

/// The objects of a captured file (after its header and font table), or
/// an empty list with `fehler` set.
QList<Block> bloecke(const QString& datei, QString& fehler)
{
    QList<Block> r;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("not written");
        return r;
    }
    QString t = QString::fromLatin1(f.readAll());
    t.remove(QLatin1Char('\r'));
    QStringList z = t.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    if (z.size() < 26 || z[23].trimmed() != QStringLiteral("-9876")) {
        fehler = QStringLiteral("header");
        return r;
    }
    int i = 26 + z[25].trimmed().toInt();
    while (i < z.size()) {
        Block b;
        b.kopf = z[i];
        if (b.kopf.trimmed() == QStringLiteral("0"))
            return r;
        if (i + 1 >= z.size())
            break;
        b.anzahl = z[i + 1];
        const int n = b.anzahl.section(QLatin1Char('\t'), 0, 0).trimmed().toInt();
        if (n < 1 || i + 2 + n >= z.size()) {
            fehler = QStringLiteral("bad count: ") + b.anzahl;
            return r;
        }
        b.daten = z.mid(i + 2, n);
        b.ebene = z[i + 2 + n];
        r << b;
        i += 3 + n;
    }
    fehler = QStringLiteral("no end mark");
    return r;
}

class CadFormZweitErfassung : public editorprogramm::EditorTest
{
  protected:
    void nachdemeditor() override
    {
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        QDir::setCurrent(ordner);
        altversion = mincadversion;
        altwelt = weltkoordinatenausgeben;
        symbolevorher = symbolliste();
        mincadversion = 3;
        hclientfenster->paintPending();
    }
    void TearDown() override
    {
        symbolliste() = symbolevorher;
        mincadversion = altversion;
        weltkoordinatenausgeben = altwelt;
        mincadebenenerhalten = 6;
        QDir::setCurrent(vorigerordner);
        EditorTest::TearDown();
    }

    /// A drawing point at the fractions (fx, fy) of the editor's frame.
    static void punkt(double fx, double fy, double& x, double& y)
    {
        x = mincad->xma + fx * (mincad->xmb - mincad->xma);
        y = mincad->yma + fy * (mincad->ymb - mincad->yma);
    }

    /// "Mini-&CAD" of the output command, layers kept or not, into `datei`.
    /// With `hinweis` the note about characters the file cannot hold is
    /// expected and confirmed.
    void ausgeben(const QString& datei, bool ebenen, bool hinweis = false)
    {
        antworten(&gezeigt, QStringLiteral("Mini-&CAD"));
        antworten(&gezeigt, QStringLiteral("&OK"), [ebenen](platform::TemplateDialog& d) {
            const int e = steuerelement(d, QStringLiteral("Mini-CAD-Ebenen erhalten"));
            const int w = steuerelement(d, QStringLiteral("Weltkoordinaten ausgeben"));
            EXPECT_TRUE(e && w);
            d.setChecked(e, ebenen);
            d.setChecked(w, false);
        });
        dateiwahl(&gezeigt, datei);
        if (hinweis)
            antworten(&gezeigt, QStringLiteral("OK"));
        hclientfenster->sendCommand(110);
        hclientfenster->paintPending();
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(gezeigt);
        platform::clearResponders();
    }

    QString vorigerordner, ordner;
    Protokoll gezeigt;
    qint32 altversion = 3;
    int altwelt = 5;
    TSymbolliste symbolevorher;
};

} // namespace

// A text holding characters beyond the file's code page is captured with the
// count 2 alone and its text line in the code page, one character for each;
// a polygon and a curve with a symbol hatching name their symbol, and a
// symbol number beyond the list gives an empty symbol line.
TEST_F(CadFormZweitErfassung, TextBeyondTheCodePageAndNamedSymbolsInTheCapturedFile)
{
    ASSERT_TRUE(symbolliste().lesen(cadtest::datenpfad(QStringLiteral("MiniCadSymbols.syb"))));
    ASSERT_EQ(symbolliste().count(), 2);

    double x, y;
    punkt(0.3, 0.5, x, y);
    const QString text = QStringLiteral("Tiefe ") + QChar(0x2264) + QStringLiteral(" 5 m");
    ttexte_mincad t = editorprogramm::textwerte(x, y, text, 1);
    t.ro = 211;
    t.gr = 112;
    t.bl = 13;
    aufebene(mincad->CObjektliste.addtext(t), 3);

    const struct {
        qint32 symbolnr;
        quint8 farbe; // told apart by the fill colour's red
        const char* name;
    } polygone[] = {{2, 71, "Strich"}, {1, 72, "Kreuz"}, {3, 73, ""}};
    for (const auto& f : polygone) {
        tpolygon_mincad p;
        initpolygon(p);
        for (const auto& [fx, fy] : {std::pair{0.5, 0.1}, std::pair{0.6, 0.15}, std::pair{0.55, 0.3}}) {
            punkt(fx, fy, x, y);
            p.pyg.add(x, y);
        }
        p.fuellfarbe = {f.farbe, 0, 0};
        p.schraffieren = 5;
        p.symbolnr = f.symbolnr;
        aufebene(mincad->CObjektliste.addpolygon(p), 5);
    }
    tbezier_mincad b;
    initbezier(b);
    const double bf[4][2] = {{0.7, 0.1}, {0.75, 0.3}, {0.8, 0.05}, {0.9, 0.2}};
    for (int k = 0; k < 4; ++k)
        punkt(bf[k][0], bf[k][1], b.xy[size_t(k)], b.xy[size_t(k + 4)]);
    b.fuellfarbe = {74, 0, 0};
    b.bezschraffieren = 6;
    b.symbolnr = 2;
    aufebene(mincad->CObjektliste.addbezier(b), 2);

    const QString datei = ordner + QStringLiteral("/blatt.mcd");
    ausgeben(datei, true, true);
    // The user is told which characters the file could not take.
    ASSERT_EQ(gezeigt.size(), 4u) << verlauf(gezeigt);
    EXPECT_EQ(gezeigt[3].titel, QStringLiteral("Hinweis"));
    EXPECT_TRUE(gezeigt[3].enthaelt(QString(QChar(0x2264)))) << gezeigt[3].alles();
    EXPECT_TRUE(gezeigt[3].enthaelt(QStringLiteral("Sie wurden durch ? ersetzt."))) << gezeigt[3].alles();
    QString fehler;
    const QList<Block> alle = bloecke(datei, fehler);
    ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString() << verlauf(gezeigt);

    const Block* tb = nullptr;
    QMap<int, const Block*> poly;
    const Block* kurve = nullptr;
    for (const Block& bl : alle) {
        if (bl.art() == 2 && bl.daten.value(0).contains(QStringLiteral(" 211 112 13 ")))
            tb = &bl;
        if (bl.art() == 4)
            poly[bl.daten.value(0).section(QLatin1Char(' '), 0, 0).toInt()] = &bl;
        if (bl.art() == 5 && bl.daten.value(1) == QStringLiteral("74 0 0"))
            kurve = &bl;
    }
    ASSERT_TRUE(tb);
    EXPECT_EQ(tb->kopf, QStringLiteral("2 & 3"));
    EXPECT_EQ(tb->anzahl, QStringLiteral("2")) << "the capture writes no coded form";
    ASSERT_EQ(tb->daten.size(), 2);
    EXPECT_EQ(tb->daten[1].size(), text.size()) << tb->daten[1].toStdString();
    EXPECT_TRUE(tb->daten[1].startsWith(QStringLiteral("Tiefe "))) << tb->daten[1].toStdString();
    EXPECT_TRUE(tb->daten[1].endsWith(QStringLiteral(" 5 m"))) << tb->daten[1].toStdString();
    EXPECT_EQ(tb->ebene, QStringLiteral("3"));

    for (const auto& f : polygone) {
        SCOPED_TRACE(f.symbolnr);
        ASSERT_TRUE(poly.contains(f.farbe));
        const Block& p = *poly[f.farbe];
        EXPECT_EQ(p.anzahl, QStringLiteral("11"));
        ASSERT_EQ(p.daten.size(), 11);
        EXPECT_EQ(p.daten[10], QString::fromLatin1(f.name));
        EXPECT_EQ(p.ebene, QStringLiteral("5"));
    }
    ASSERT_TRUE(kurve);
    ASSERT_EQ(kurve->daten.size(), 12);
    EXPECT_EQ(kurve->daten[11], QStringLiteral("Strich"));
    EXPECT_EQ(kurve->ebene, QStringLiteral("2"));
}

// Pictures that moved away from where the drawing file says -----------------------

namespace
{

class CadFormZweitBild : public editorprogramm::EditorTest
{
  protected:
    void nachdemeditor() override
    {
        suchenvorher = grafikdateiensuchen;
        verzeichnisvorher = letztesgrafikverzeichnis;
        grafikdateiensuchen = 6;
    }
    void TearDown() override
    {
        grafikdateiensuchen = suchenvorher;
        letztesgrafikverzeichnis = verzeichnisvorher;
        EditorTest::TearDown();
    }

    /// Puts the picture file `datei` into the drawing at (x, y).
    static void bild(const QString& datei, double x, double y)
    {
        tbittmap b(QStringLiteral("*"));
        b.setzedateiname(datei);
        ASSERT_TRUE(b.ladedatei(datei, 1, 100));
        b.rx = x;
        b.ry = y;
        b.rb = 20;
        b.rh = 15;
        mincad->CObjektliste.addbitmapmit(b);
    }
    /// The tool window's "speichern" into `datei`.
    void speichern(const QString& datei)
    {
        Protokoll p;
        dateiwahl(&p, datei);
        knopf(133);
        ASSERT_TRUE(QFile::exists(datei)) << verlauf(p);
    }
    /// Queues the answer for the next file dialog: notes the folder it
    /// starts in and chooses `datei` (empty: cancels).
    void dateiwahlmitordner(const QString& datei)
    {
        platform::queueResponder([this, datei](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
            if (r.kind != platform::ModalKind::FileDialog)
                return 0;
            auto* f = static_cast<platform::FileDialogRequest*>(r.object);
            startordner << QDir::cleanPath(f->directory);
            if (datei.isEmpty())
                return 0;
            f->selectedFiles = QStringList{datei};
            return 1;
        });
    }

    int suchenvorher = 5;
    QString verzeichnisvorher;
    QStringList startordner;
};

QString inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

// Two pictures of a drawing both moved to another folder: the user is asked
// for each, the second file dialog starts in the folder chosen for the
// first, both pictures come back with their frames, and the drawing saved
// again names them where they are now.
TEST_F(CadFormZweitBild, MovedPicturesAreFoundThroughTheQuestionAndSavedUnderTheirNewNames)
{
    const QString alt = QDir::cleanPath(platform::newTestFolder());
    const QString neu = QDir::cleanPath(platform::newTestFolder());
    const QString ablage = QDir::cleanPath(platform::newTestFolder());
    const QString quelle = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
    for (const char* n : {"formzweit_a.png", "formzweit_b.png"})
        ASSERT_TRUE(QFile::copy(quelle, alt + u'/' + QLatin1String(n)));
    mincad->nullsetzen();
    bild(alt + QStringLiteral("/formzweit_a.png"), 10, 20);
    bild(alt + QStringLiteral("/formzweit_b.png"), 40, 50);
    const QString mcd = ablage + QStringLiteral("/zeichnung.mcd");
    speichern(mcd);
    ASSERT_TRUE(inhalt(mcd).contains(alt + QStringLiteral("/formzweit_a.png")));

    for (const char* n : {"formzweit_a.png", "formzweit_b.png"})
        ASSERT_TRUE(QFile::rename(alt + u'/' + QLatin1String(n), neu + u'/' + QLatin1String(n)));
    mincad->nullsetzen();
    mincad->objektesave = true;
    Protokoll q;
    antworten(&q, QStringLiteral("&OK"));
    dateiwahl(&q, mcd);
    antworten(&q, QStringLiteral("ja"));
    dateiwahlmitordner(neu + QStringLiteral("/formzweit_a.png"));
    antworten(&q, QStringLiteral("ja"));
    dateiwahlmitordner(neu + QStringLiteral("/formzweit_b.png"));
    knopf(132);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(q);
    platform::clearResponders();
    ASSERT_EQ(q.size(), 4u) << verlauf(q);
    EXPECT_EQ(q[2].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(q[2].enthaelt(QStringLiteral("formzweit_a.png"))) << q[2].alles();
    EXPECT_TRUE(q[3].enthaelt(QStringLiteral("formzweit_b.png"))) << q[3].alles();
    ASSERT_EQ(startordner.size(), 2);
    EXPECT_EQ(startordner[1], neu) << "the second question starts where the first picture was found";

    ASSERT_EQ(mincad->CObjektliste.count(), 2);
    const double lage[2][2] = {{10, 20}, {40, 50}};
    for (int i = 0; i < 2; ++i) {
        const tobjekt_mincad& o = objekt(i);
        ASSERT_TRUE(o.bittmapp);
        EXPECT_TRUE(o.bittmapp->geladen());
        EXPECT_DOUBLE_EQ(o.bittmapp->getrx(), lage[i][0]);
        EXPECT_DOUBLE_EQ(o.bittmapp->getry(), lage[i][1]);
        EXPECT_DOUBLE_EQ(o.bittmapp->getrb(), 20);
    }

    const QString wieder = ablage + QStringLiteral("/wieder.mcd");
    speichern(wieder);
    const QString text = inhalt(wieder);
    EXPECT_TRUE(text.contains(neu + QStringLiteral("/formzweit_a.png\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(neu + QStringLiteral("/formzweit_b.png\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(alt)) << text.toStdString();
}
