// DXF files written by hand the way the files of other programs and of
// careless converters come: odd spacing and line ends, sections missing,
// doubled or unknown, values that look like the file's own structure,
// entities this reader does not know, POLYLINE and LWPOLYLINE forms of the
// same outline, blocks that insert themselves, each other or nothing,
// text codes, the element limit of one import, the user's abort, and the
// import dialogs cancelled at every step.
#include "dxfimporttest.h"

#include "base/abbruchdialog.h"
#include "platform/modeless.h"
#include "cad/objekt.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using dxfimporttest::DxfImportTest;
using dxfimporttest::nurentities;
using dxfimporttest::paare;

namespace
{

/// One group-code and value pair.
struct Paar {
    int code;
    // Raw bytes, written to the file unchanged. A test can therefore put in a code page character
    // such as 0xFC, or a carriage return in the middle of a value.
    QByteArray wert;
};
using Paare = std::vector<Paar>;

// The left side is taken by value and extended, so the operands stay as they were and a named
// piece can be used again. A bare brace list cannot stand beside a +, hence the spelled-out
// Paare{...} in the sums below.
Paare operator+(Paare a, const Paare& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// The pairs as text; `zeile` writes the code line and the value line of
/// pair i (line ends included).
QByteArray schreiben(const Paare& p, const std::function<QByteArray(size_t, const Paar&)>& zeile)
{
    // The index is handed on as well, so that a variant can change its line ends from pair to
    // pair.
    QByteArray s;
    for (size_t i = 0; i < p.size(); ++i)
        s += zeile(i, p[i]);
    return s;
}

QByteArray lf(const Paare& p)
{
    // The plain form that the other spellings are measured against: code and value on lines of
    // their own, with a line feed after the last value too.
    return schreiben(p, [](size_t, const Paar& x) { return QByteArray::number(x.code) + "\n" + x.wert + "\n"; });
}

// 17 significant digits bring a double back unchanged, which the tests that compare coordinates
// with plain equality rely on.
QByteArray zahl(double v) { return QByteArray::number(v, 'g', 17); }

Paare linie(double x1, double y1, double x2, double y2, const char* ebene = "0")
{
    return {{0, "LINE"}, {8, ebene}, {10, zahl(x1)}, {20, zahl(y1)}, {11, zahl(x2)}, {21, zahl(y2)}};
}

Paare abschnitt(const char* name, const Paare& inhalt)
{
    // Writes no EOF, so that sections can be strung together and the end of the file left to the
    // test. Empty contents give a section of nothing but its frame.
    return Paare{{0, "SECTION"}, {2, name}} + inhalt + Paare{{0, "ENDSEC"}};
}

Paare eof() { return {{0, "EOF"}}; }

/// A readable picture of what an import brought: one line per object with
/// its kind, points, pen width, colour, text and polygon corners.
QStringList abbild(const TObjektliste& liste, qint32 ab = 0)
{
    // Values closer to zero than 1e-9 are written as 0, so rounding noise and a negative zero make
    // no difference between two pictures. Nine significant digits are too few for survey
    // coordinates: 32512345.125 would show as 32512345.1, so the test for those reads the fields
    // themselves.
    const auto z = [](double v) { return QString::number(std::abs(v) < 1e-9 ? 0.0 : v, 'g', 9); };
    QStringList r;
    for (qint32 i = ab; i < liste.count(); ++i) {
        const tobjekt_mincad& o = *liste.get(i);
        // Deleted objects are left out, so the picture can have fewer lines than liste.count().
        // Tests that care about the bare number compare count() as well.
        if (o.geloescht)
            continue;
        QString s;
        if (o.linie) {
            const tlinie_mincad& l = *o.linie;
            s = QStringLiteral("L %1,%2 %3,%4 tuep %5 penw %6 rgb %7.%8.%9")
                    .arg(z(l.x1), z(l.y1), z(l.x2), z(l.y2))
                    .arg(l.tuep)
                    .arg(z(l.penw))
                    .arg(l.myrgb.r)
                    .arg(l.myrgb.g)
                    .arg(l.myrgb.b);
        } else if (o.texte) {
            const ttexte_mincad& t = *o.texte;
            // The five strings go into one arg call, which fills all places in a single pass. With
            // chained calls a drawing text that holds "%1" itself would be taken for a place to
            // fill.
            s = QStringLiteral("T %1,%2 h %3 w %4 [%5]").arg(z(t.x1), z(t.y1), z(t.gross), z(t.wink), t.s_s_t);
        } else if (o.polyg) {
            const tpolygon_mincad& p = *o.polyg;
            s = QStringLiteral("P fill %1.%2.%3 closed %4 filled %5 :")
                    .arg(p.fuellfarbe.r)
                    .arg(p.fuellfarbe.g)
                    .arg(p.fuellfarbe.b)
                    .arg(p.schliessen)
                    .arg(p.fuellen);
            // Corners are numbered from 1, and getanz() is the last valid index.
            for (qint32 k = 1; k <= p.pyg.getanz(); ++k)
                s += QLatin1Char(' ') + z(p.pyg.getxwert(k)) + QLatin1Char(',') + z(p.pyg.getywert(k));
        } else {
            // An object of another kind still gets a line, so an unexpected one shows up in the
            // comparison instead of vanishing.
            s = QStringLiteral("? %1").arg(int(o.art));
        }
        r << s;
    }
    return r;
}

// Joined to one string, two pictures can be compared in a single EXPECT_EQ, and a failure prints
// both of them whole.
std::string zeige(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

/// The x2 of every line, in list order.
std::vector<double> linienenden(const TObjektliste& liste)
{
    // The tests draw their lines from 0,0 to i,0, so x2 tells which line of the file came in, and
    // the order of the values is the order of import.
    std::vector<double> v;
    for (qint32 i = 0; i < liste.count(); ++i)
        if (liste.get(i)->linie && !liste.get(i)->geloescht)
            v.push_back(liste.get(i)->linie->x2);
    return v;
}

} // namespace

// Common ground for the reader tests: the import runs without its abort dialog, and neu() does one
// import into an emptied list. The test of the abort itself needs the dialog and therefore makes
// an importer of its own.
class DxfEinlesePruefung : public DxfImportTest
{
  protected:
    void SetUp() override
    {
        DxfImportTest::SetUp();
        imp.mitabbruchdialog = false;
    }

    /// Imports the text into an empty list; the first box or dialog title.
    QString neu(const QByteArray& daten, const QString& knopf = QStringLiteral("&OK          "))
    {
        // An import adds to what the list holds, so without this the objects of the run before
        // would still be counted.
        liste.Clear();
        EXPECT_TRUE(importiere(daten, knopf));
        // The title alone tells whether a warning came first: a smooth import starts with the
        // report, "DXF-Import", while one that hits the element limit starts with the warning
        // text. If nothing was shown, value(0) gives an empty string.
        return meldungen.value(0);
    }
};

// How the lines are written ----------------------------------------------------------

class DxfEinlesePruefungZeilen : public DxfEinlesePruefung
{
};

TEST_F(DxfEinlesePruefungZeilen, SpacingAndLineEndsOfEveryKindReadTheSameDrawing)
{
    // One drawing with a header, a layer table and five entities of different kinds, so that a
    // misread line end or blank has many places to show: names, whole and broken numbers, a text
    // with blanks inside, and repeated codes 10 and 20.
    const Paare zeichnung =
        abschnitt("HEADER", {{9, "$ACADVER"}, {1, "AC1009"}, {9, "$LIMMAX"}, {10, "420.0"}, {20, "297.0"}}) +
        abschnitt("TABLES", {{0, "TABLE"}, {2, "LAYER"}, {70, "1"}, {0, "LAYER"}, {2, "GRUEN"}, {70, "0"},
                             {62, "3"}, {6, "CONTINUOUS"}, {0, "ENDTAB"}}) +
        abschnitt("ENTITIES",
                  linie(1.5, -2.25, 30, 40, "GRUEN") +
                      Paare{{0, "TEXT"}, {8, "0"}, {10, "3"}, {20, "4"}, {40, "2.5"}, {50, "30"},
                            {1, "Sand und Kies"}, {0, "CIRCLE"}, {8, "0"}, {10, "10"}, {20, "20"}, {40, "5"},
                            {0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {70, "1"}, {10, "0"}, {20, "0"},
                            {42, "0.5"}, {10, "4"}, {20, "0"}, {43, "0"}, {10, "4"}, {20, "4"}, {0, "SOLID"},
                            {8, "0"}, {62, "5"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"},
                            {22, "1"}, {13, "1"}, {23, "1"}}) +
        eof();
    // With 6 the lines take the colour of their layer instead of the standard one. The line on
    // GRUEN, colour number 3, must then come in as 0.255.0, which proves that the table was read
    // too.
    imp.mitstandardfarbelinien = 6;
    // The expected picture comes from the same reader with plain line feeds. The lines after it
    // pin down its first entry, since two equally wrong pictures would also be equal.
    const QStringList soll = [&] {
        liste.Clear();
        EXPECT_TRUE(importiere(lf(zeichnung)));
        return abbild(liste);
    }();
    ASSERT_GE(soll.size(), 5) << zeige(soll);
    EXPECT_TRUE(soll[0].startsWith(QStringLiteral("L 1.5,-2.25 30,40"))) << zeige(soll);
    EXPECT_TRUE(soll[0].endsWith(QStringLiteral("rgb 0.255.0"))) << "the layer's colour: " << zeige(soll);

    // Values that are no text of the drawing (codes, names, numbers) may
    // carry blanks on either side; a text value is written as it stands.
    const auto istname = [](const Paar& p) { return p.code != 1; };
    const struct {
        const char* name;
        std::function<QByteArray(size_t, const Paar&)> zeile;
    } varianten[] = {
        {"CR LF", [](size_t, const Paar& p) { return QByteArray::number(p.code) + "\r\n" + p.wert + "\r\n"; }},
        {"codes right-justified in three columns",
         [](size_t, const Paar& p) { return QByteArray::number(p.code).rightJustified(3, ' ') + "\r\n" + p.wert + "\r\n"; }},
        {"codes after a tab and before blanks",
         [](size_t, const Paar& p) { return "\t" + QByteArray::number(p.code) + "  \n" + p.wert + "\n"; }},
        {"names and numbers with blanks around them",
         [istname](size_t, const Paar& p) {
             // Only the value of code 1 is spared, because blanks there belong to the text of the
             // drawing.
             return QByteArray::number(p.code) + "\n" + (istname(p) ? "  " + p.wert + " \t" : p.wert) + "\n";
         }},
        {"line ends mixed pair by pair",
         [](size_t i, const Paar& p) {
             // The code's line end goes by i modulo 3 and the value's by i modulo 2. Pair 0 has CR
             // LF then LF, pair 1 LF then CR LF, pair 2 LF twice and pair 3 CR LF twice, so the
             // first four pairs already cover the four combinations.
             const QByteArray e = i % 2 ? "\r\n" : "\n";
             return QByteArray::number(p.code) + (i % 3 ? "\n" : "\r\n") + p.wert + e;
         }},
    };
    for (const auto& v : varianten) {
        SCOPED_TRACE(v.name);
        liste.Clear();
        ASSERT_TRUE(importiere(schreiben(zeichnung, v.zeile)));
        EXPECT_EQ(zeige(abbild(liste)), zeige(soll));
        EXPECT_EQ(meldungen.value(0), QStringLiteral("DXF-Import"));
    }
}

TEST_F(DxfEinlesePruefungZeilen, CarriageReturnsInsideALineAreRemoved)
{
    // A line ends at its line feed; carriage returns before it, doubled as
    // files get them that were written twice in text mode, or inside a
    // value, are removed.
    const Paare e = linie(1, 2, 3, 4) + Paare{{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "Sand\rKies"}};
    const QByteArray gut = lf(abschnitt("ENTITIES", e) + eof());
    // Each line feed gets two carriage returns in front, while the one inside "Sand\rKies" stays
    // where it is. Both cases are thus in one file.
    QByteArray doppelt = gut;
    doppelt.replace("\n", "\r\r\n");
    neu(doppelt);
    EXPECT_EQ(meldungen.value(0).toStdString(), "DXF-Import");
    // The pen width shows as 0.200000003 because it is 0.2 held in single precision and written
    // with nine digits.
    EXPECT_EQ(zeige(abbild(liste)), zeige({QStringLiteral("L 1,2 3,4 tuep 0 penw 0.200000003 rgb 0.0.0"),
                                           QStringLiteral("T 0,0 h 1 w 0 [SandKies]")}));
}

TEST_F(DxfEinlesePruefungZeilen, SectionsMissingDoubledUnknownOrAfterTheEnd)
{
    // The lines are told apart by their x2, so `linien` says both which ones come in and in which
    // order. Together the cases say that entities count inside an ENTITIES section alone, that
    // several such sections add up, and that the first EOF ends the reading.
    const struct {
        const char* name;
        Paare datei;
        std::vector<double> linien; // x2 of the lines that come in, in order
    } faelle[] = {
        {"no ENDSEC before EOF", Paare{{0, "SECTION"}, {2, "ENTITIES"}} + linie(0, 0, 1, 0) + linie(0, 0, 2, 0) + eof(),
         {1, 2}},
        {"two ENTITIES sections", abschnitt("ENTITIES", linie(0, 0, 1, 0)) + abschnitt("ENTITIES", linie(0, 0, 2, 0)) + eof(),
         {1, 2}},
        {"entities of sections this reader does not read",
         abschnitt("CLASSES", linie(0, 0, 1, 0)) + abschnitt("OBJECTS", linie(0, 0, 2, 0)) +
             abschnitt("THUMBNAILIMAGE", {{90, "3"}, {310, "0A0B0C"}}) + abschnitt("ENTITIES", linie(0, 0, 3, 0)) +
             eof(),
         {3}},
        {"entities after EOF", abschnitt("ENTITIES", linie(0, 0, 1, 0)) + eof() + abschnitt("ENTITIES", linie(0, 0, 2, 0)) + eof(),
         {1}},
        {"entities before the first section", linie(0, 0, 1, 0) + abschnitt("ENTITIES", linie(0, 0, 2, 0)) + eof(),
         {2}},
        {"an empty BLOCKS and TABLES section", abschnitt("TABLES", {}) + abschnitt("BLOCKS", {}) +
                                                  abschnitt("ENTITIES", linie(0, 0, 1, 0)) + eof(),
         {1}},
        {"a table without entries or ENDTAB", abschnitt("TABLES", {{0, "TABLE"}, {2, "LAYER"}, {70, "0"}}) +
                                                 abschnitt("ENTITIES", linie(0, 0, 1, 0)) + eof(),
         {1}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        neu(lf(f.datei));
        EXPECT_EQ(linienenden(liste), f.linien);
        // linienenden looks at lines only. The count also catches an object of another kind that
        // should not be there.
        EXPECT_EQ(liste.count(), qint32(f.linien.size()));
    }
}

TEST_F(DxfEinlesePruefungZeilen, ValuesThatLookLikeTheFilesStructureStayData)
{
    // Texts whose value is a word of the file's structure, extended data
    // with such words and with points of its own (codes 1010, 1020, 1040 are
    // no 10, 20, 40), z values and thickness, groups in an unusual order,
    // and entities this reader does not know between the ones it reads.
    const Paare e =
        Paare{{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "2"}, {1, "ENDSEC"},
              {0, "TEXT"}, {8, "0"}, {10, "2"}, {20, "2"}, {40, "2"}, {1, "EOF"},
              {0, "MTEXT"}, {8, "0"}, {10, "50"}, {20, "50"}, {40, "9"}, {1, "SECTION"},
              {0, "TEXT"}, {8, "0"}, {10, "3"}, {20, "3"}, {40, "2"}, {1, "0"},
              {0, "LINE"}, {8, "0"}, {21, "8"}, {11, "7"}, {39, "2.5"}, {31, "9"}, {10, "5"}, {30, "3"},
              {20, "6"}, {1001, "ACAD"}, {1000, "ENDSEC"}, {1002, "{"}, {1010, "99"}, {1020, "98"},
              {1040, "97"}, {1000, "EOF"}, {1002, "}"},
              {0, "HATCH"}, {8, "0"}, {10, "0"}, {20, "0"}, {2, "SOLID"}, {70, "1"}, {91, "1"}, {92, "1"},
              {93, "2"}, {72, "1"}, {10, "40"}, {20, "40"}, {11, "41"}, {21, "41"},
              {0, "3DFACE"}, {8, "0"}, {10, "60"}, {20, "60"}, {11, "61"}, {21, "61"}, {12, "62"}, {22, "62"},
              {0, "LEADER"}, {8, "0"}, {76, "2"}, {10, "70"}, {20, "70"}, {10, "71"}, {20, "71"},
              {0, "CIRCLE"}, {8, "0"}, {11, "30"}, {21, "30"}, {10, "10"}, {20, "20"}, {40, "5"}};
    // Here ENDSEC and EOF are values of header variables, ahead of the entities. Taken for
    // structure, either would end the header or the file too early. $LIMMIN is the variable that
    // counts: with the three texts, the line and the circle it makes the six commands of the
    // report.
    const Paare kopf = abschnitt("HEADER", {{9, "$PROJECTNAME"}, {1, "ENDSEC"}, {9, "$LIMMIN"}, {10, "0"},
                                            {20, "0"}, {9, "$TITLE"}, {1, "EOF"}});
    neu(lf(kopf + abschnitt("ENTITIES", e) + eof()));
    // MTEXT, HATCH, 3DFACE and LEADER leave nothing behind, though they carry points of their own.
    // The LINE is put together from groups out of order, and its 1010 and 1020 do not replace 10
    // and 20. The CIRCLE is kept as a line object with tuep 3 from its centre 10,20 to 15,20,
    // which is the radius 5 to the right; its stray 11 and 21 have no effect.
    EXPECT_EQ(zeige(abbild(liste)),
              zeige({QStringLiteral("T 1,1 h 2 w 0 [ENDSEC]"), QStringLiteral("T 2,2 h 2 w 0 [EOF]"),
                     QStringLiteral("T 3,3 h 2 w 0 [0]"),
                     QStringLiteral("L 5,6 7,8 tuep 0 penw 0.200000003 rgb 0.0.0"),
                     QStringLiteral("L 10,20 15,20 tuep 3 penw 0.200000003 rgb 0.0.0")}));
    // The header variable this reader knows and the entities it reads; what
    // it skips is not counted.
    EXPECT_EQ(bericht.value(0), QStringLiteral("6 Befehle gelesen")) << bericht.join(u'|').toStdString();
}

TEST_F(DxfEinlesePruefungZeilen, LayerNamesWithBlanksUmlautsAndDoubledEntries)
{
    // Layer colours have to be switched on, or a line on a known layer could not be told from one
    // on an unknown layer.
    imp.mitstandardfarbelinien = 6;
    // A negative colour number means that the layer is off, and flag 1 that it is frozen. Both are
    // given as text, just as they stand in the file.
    const auto ebene = [](const char* name, const char* farbe, const char* flags) {
        return Paare{{0, "LAYER"}, {2, name}, {70, flags}, {62, farbe}, {6, "CONTINUOUS"}};
    };
    // The name is written in two literals because a hex escape takes in as many hex digits as
    // follow: the d of "Süd" would become part of the character.
    const Paare tabellen = abschnitt(
        "TABLES", Paare{{0, "TABLE"}, {2, "LAYER"}, {70, "4"}} + ebene("Bohrung S\xfc" "d", "-3", "0") +
                      ebene("DOPPELT", "3", "0") + ebene("DOPPELT", "-1", "0") + ebene("EIS", "1", "1") +
                      Paare{{0, "ENDTAB"}});
    const Paare e = linie(0, 0, 1, 0, "Bohrung S\xfc" "d") + linie(0, 0, 2, 0, "DOPPELT") + linie(0, 0, 3, 0, "EIS") +
                    linie(0, 0, 4, 0, "UNBEKANNT") + linie(0, 0, 5, 0, "Bohrung") + linie(0, 0, 6, 0, "Bohrung S");
    neu(lf(tabellen + abschnitt("ENTITIES", e) + eof()));
    // Off and frozen layers hide their lines; of two entries of one name
    // the first counts; a layer not in the table shows its lines black.
    EXPECT_EQ(zeige(abbild(liste)), zeige({QStringLiteral("L 0,0 2,0 tuep 0 penw 0.200000003 rgb 0.255.0"),
                                           QStringLiteral("L 0,0 4,0 tuep 0 penw 0.200000003 rgb 0.0.0"),
                                           QStringLiteral("L 0,0 5,0 tuep 0 penw 0.200000003 rgb 0.0.0"),
                                           QStringLiteral("L 0,0 6,0 tuep 0 penw 0.200000003 rgb 0.0.0")}));
}

TEST_F(DxfEinlesePruefungZeilen, SurveyCoordinatesComeInExactlyAndShowInTheReport)
{
    // Easting and northing with eight and seven digits before the point: in single precision the
    // fractions would be lost, so the comparisons below ask for exact equality.
    neu(lf(abschnitt("ENTITIES", linie(32512345.125, 5432109.876543, 32512400.5, 5432200.25) +
                                     Paare{{0, "TEXT"}, {8, "0"}, {10, "32512350.0625"}, {20, "5432150.5"},
                                           {40, "2.5"}, {1, "B 1"}}) +
           eof()));
    // Has to stop the test here, since the next lines reach through the pointers of both objects.
    ASSERT_EQ(liste.count(), 2);
    const tlinie_mincad& l = *liste.get(0)->linie;
    EXPECT_EQ(l.x1, 32512345.125);
    EXPECT_EQ(l.y1, 5432109.876543);
    EXPECT_EQ(l.x2, 32512400.5);
    EXPECT_EQ(l.y2, 5432200.25);
    EXPECT_EQ(liste.get(1)->texte->x1, 32512350.0625);
    EXPECT_EQ(liste.get(1)->texte->y1, 5432150.5);
    // The report gives the extent with four decimals, so 5432109.876543 appears as 5432109.8765.
    // The text lies inside the line's extent and does not move a limit.
    for (const char* t : {"x(min) = 32512345.1250", "x(max) = 32512400.5000", "y(min) = 5432109.8765",
                          "y(max) = 5432200.2500"})
        EXPECT_TRUE(bericht.contains(QString::fromLatin1(t))) << t << " in " << bericht.join(u'|').toStdString();
}

// Texts -------------------------------------------------------------------------------------

class DxfEinlesePruefungTexte : public DxfEinlesePruefung
{
};

TEST_F(DxfEinlesePruefungTexte, PercentCodesOfEveryCaseAndWhatIsNone)
{
    // Three percent signs give one and six give two, yet "%%%d" is a percent sign followed by the
    // degree code, not a percent sign and a d. Codes work in either case, and unknown ones such as
    // "%%x" stay as written. Some results are split into two literals because a digit right after
    // a hex escape would be taken into it.
    const struct {
        const char* dxf;
        const char* soll; // UTF-8
    } faelle[] = {
        {"45%%d", "45\xc2\xb0"},
        {"45%%D", "45\xc2\xb0"},
        {"%%p0,5", "\xc2\xb1" "0,5"},
        {"%%P0,5", "\xc2\xb1" "0,5"},
        {"%%c20", "\xc3\x98" "20"},
        {"%%C20", "\xc3\x98" "20"},
        {"%%uunter%%u und %%oober%%o", "unter und ober"},
        {"%%UUnter%%OOber", "UnterOber"},
        {"100%%%", "100%"},
        {"%%%%%%", "%%"},
        {"%%%d", "%\xc2\xb0"},
        {"100%", "100%"},
        {"%%", "%%"},
        {"%%x%%1%%123", "%%x%%1%%123"},
        {"%d %p %c", "%d %p %c"},
        {"\xb0 \xb1 \xd8", "\xc2\xb0 \xc2\xb1 \xc3\x98"}, // the characters themselves, in the code page
    };
    // The cases share one file, and their order in it is the order of the table. The results are
    // matched to the cases by index.
    Paare e;
    for (const auto& f : faelle)
        e = e + Paare{{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, f.dxf}};
    neu(lf(abschnitt("ENTITIES", e) + eof()));
    const auto texte = art(tcollecart::cl_text_);
    // If one text were lost, the results after it would be compared with the wrong case, so a
    // different number ends the test.
    ASSERT_EQ(texte.size(), std::size(faelle));
    for (size_t i = 0; i < texte.size(); ++i)
        EXPECT_EQ(texte[i]->texte->s_s_t.toStdString(), faelle[i].soll) << faelle[i].dxf;
}

TEST_F(DxfEinlesePruefungTexte, TextsThatEndEmpty)
{
    // A text made empty by the clean-up is still handed on; a text without
    // a value, or whose value is only blanks, is none.
    const Paare e = Paare{{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "0"}, {40, "1"}, {1, "%%u%%o"},
                          {0, "TEXT"}, {8, "0"}, {10, "2"}, {20, "0"}, {40, "1"},
                          {0, "TEXT"}, {8, "0"}, {10, "3"}, {20, "0"}, {40, "1"}, {1, "   "},
                          {0, "TEXT"}, {8, "0"}, {10, "4"}, {20, "0"}, {40, "1"}, {1, "  Ton  "}};
    neu(lf(abschnitt("ENTITIES", e) + eof()));
    // The x values 1 to 4 tell the texts apart, so the picture shows that the second and third are
    // missing. "  Ton  " also loses the blanks around it.
    EXPECT_EQ(zeige(abbild(liste)),
              zeige({QStringLiteral("T 1,0 h 1 w 0 []"), QStringLiteral("T 4,0 h 1 w 0 [Ton]")}));
}

// Polylines ----------------------------------------------------------------------------------

class DxfEinlesePruefungPolylinien : public DxfEinlesePruefung
{
};

TEST_F(DxfEinlesePruefungPolylinien, PolylineAndLightweightPolylineOfTheSameOutlineGiveTheSameElements)
{
    // NaN stands for "not given", because 0 is a real width: the wedge that grows from 0 to 1
    // starts with it. It must be tested with isnan, as NaN is not equal even to itself.
    constexpr double kOhne = std::numeric_limits<double>::quiet_NaN();
    struct Ecke {
        double x, y;
        double w1 = kOhne, w2 = kOhne; // own start and end width, or none
        double g = 0;                  // bulge
    };
    // A bulge is the tangent of a quarter of the arc's angle. Bulge 1 is a half circle, 30 pieces
    // at 6 degrees each; bulge -0.5 is about 106.3 degrees, which takes 18. That makes the 48
    // lines of "bulges either way". The closed outline has three straight sides and a half circle,
    // 33 lines. Segments with a width may come in as polygons instead.
    const struct {
        const char* name;
        bool geschlossen;
        double breite; // constant width (header 40/41, LWPOLYLINE 43), or none
        std::vector<Ecke> ecken;
        int linien, polygone; // what comes in
    } faelle[] = {
        {"open, straight", false, kOhne, {{0, 0}, {5, 0}, {5, 5}}, 2, 0},
        {"closed square", true, kOhne, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 4, 0},
        {"closed square of width 0.3", true, 0.3, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 3, 1},
        {"widths that change, then stay narrow", false, kOhne, {{0, 0, 0, 1}, {5, 0, 0.5, 0.5}, {10, 0}}, 1, 1},
        {"bulges either way", false, kOhne, {{0, 0, kOhne, kOhne, 1}, {2, 0, kOhne, kOhne, -0.5}, {4, 0}}, 48, 0},
        {"closed with a bulge on the closing segment", true, kOhne,
         {{0, 0}, {4, 0}, {4, 4}, {0, 4, kOhne, kOhne, 1}}, 33, 0},
        {"wide arc", false, kOhne, {{0, 0, 0.4, 0.8, 0.3}, {6, 0}}, 0, 1},
        {"a repeated vertex of width 1, then a wide half circle", false, 1,
         {{0, 0}, {0, 0, kOhne, kOhne, 1}, {3, 0}}, 0, 1},
    };
    const auto nummer = [](double v) { return zahl(v); };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The old form is a header followed by separate VERTEX entities. 66 announces them, 70
        // with 1 closes the outline, and the point 0,0 of the header is no corner.
        Paare alt{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0"}, {20, "0"}, {70, f.geschlossen ? "1" : "0"}};
        Paare lw{{0, "LWPOLYLINE"}, {8, "0"}, {90, QByteArray::number(qsizetype(f.ecken.size()))},
                 {70, f.geschlossen ? "1" : "0"}};
        // A width is written only where the case has one. Writing a 0 instead would test a given
        // width of 0, not a missing one.
        if (!std::isnan(f.breite)) {
            alt = alt + Paare{{40, nummer(f.breite)}, {41, nummer(f.breite)}};
            lw = lw + Paare{{43, nummer(f.breite)}};
        }
        for (const Ecke& k : f.ecken) {
            // Width and bulge have the same codes in a VERTEX and in an LWPOLYLINE, so both forms
            // get the same groups.
            Paare w;
            if (!std::isnan(k.w1))
                w = w + Paare{{40, nummer(k.w1)}, {41, nummer(k.w2)}};
            if (k.g != 0)
                w = w + Paare{{42, nummer(k.g)}};
            alt = alt + Paare{{0, "VERTEX"}, {8, "0"}, {10, nummer(k.x)}, {20, nummer(k.y)}} + w;
            // In the light form a new 10 starts the next corner, so the width and bulge of a
            // corner have to follow its own point.
            lw = lw + Paare{{10, nummer(k.x)}, {20, nummer(k.y)}} + w;
        }
        alt = alt + Paare{{0, "SEQEND"}, {8, "0"}};
        // A line after the polyline shows that the reader stops at the right place and takes the
        // next entity whole. It is the one added to f.linien below.
        const Paare danach = linie(100, 100, 101, 101);

        neu(lf(abschnitt("ENTITIES", alt + danach) + eof()));
        const QStringList ausalt = abbild(liste);
        EXPECT_EQ(qint32(art(tcollecart::cl_linie_).size()), f.linien + 1) << zeige(ausalt);
        EXPECT_EQ(qint32(art(tcollecart::cl_poly_).size()), f.polygone) << zeige(ausalt);
        ASSERT_FALSE(ausalt.isEmpty());
        EXPECT_TRUE(ausalt.last().startsWith(QStringLiteral("L 100,100 101,101"))) << "the entity after it";

        neu(lf(abschnitt("ENTITIES", lw + danach) + eof()));
        // The counts were checked for the old form. Equality of the whole pictures carries them
        // over to the light form, along with coordinates, order and pen widths.
        EXPECT_EQ(zeige(abbild(liste)), zeige(ausalt));
    }
}

TEST_F(DxfEinlesePruefungPolylinien, TheSignOfABulgeDecidesTheSideOfTheArc)
{
    // Chord from 0,0 to 2,0 with bulge 1 or -1: in both cases a half circle around 1,0 with radius
    // 1. The arcs differ only in the side of the chord they lie on.
    for (const double g : {1.0, -1.0}) {
        SCOPED_TRACE(g);
        neu(lf(abschnitt("ENTITIES", {{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "0"}, {10, "0"}, {20, "0"},
                                      {42, zahl(g)}, {10, "2"}, {20, "0"}}) +
               eof()));
        const auto l = art(tcollecart::cl_linie_);
        ASSERT_EQ(l.size(), 30u) << "half a circle of 60 pieces";
        bool anfang = false, ende = false;
        for (size_t i = 0; i < l.size(); ++i) {
            const tlinie_mincad& s = *l[i]->linie;
            for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                // Both ends of each piece must lie on the circle. A piece drawn with a wrong
                // centre or radius fails here, even if the chain is unbroken.
                EXPECT_NEAR(std::hypot(x - 1, y), 1, 1e-9) << i;
                // Positive: counter-clockwise from the first vertex, below the chord.
                EXPECT_LE(g * y, 1e-9) << i;
                // The two vertices are looked for at either end of a piece, so the test does not
                // demand which of them the chain starts from. That it hangs together is checked
                // separately, end against next start.
                anfang = anfang || (std::abs(x) < 1e-9 && std::abs(y) < 1e-9);
                ende = ende || (std::abs(x - 2) < 1e-9 && std::abs(y) < 1e-9);
            }
            if (i + 1 < l.size()) {
                EXPECT_NEAR(s.x2, l[i + 1]->linie->x1, 1e-9) << "a chain, " << i;
                EXPECT_NEAR(s.y2, l[i + 1]->linie->y1, 1e-9) << "a chain, " << i;
            }
        }
        EXPECT_TRUE(anfang && ende) << "from vertex to vertex";
    }
}

// Blocks ----------------------------------------------------------------------------------

class DxfEinlesePruefungBloecke : public DxfEinlesePruefung
{
  protected:
    static Paare block(const char* name, const Paare& inhalt)
    {
        return Paare{{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}} + inhalt +
               Paare{{0, "ENDBLK"}, {8, "0"}};
    }
    static Paare einfuegen(const char* name, double x, double y)
    {
        // No scale and no angle are given, so the expected lines are plain shifts of those in the
        // block.
        return {{0, "INSERT"}, {8, "0"}, {2, name}, {10, zahl(x)}, {20, zahl(y)}};
    }
    QStringList linien()
    {
        QStringList r;
        for (const tobjekt_mincad* o : art(tcollecart::cl_linie_))
            r << QStringLiteral("%1,%2-%3,%4")
                     .arg(o->linie->x1)
                     .arg(o->linie->y1)
                     .arg(o->linie->x2)
                     .arg(o->linie->y2);
        // Sorted as text, so that the comparison does not depend on whether a block's own lines or
        // those of an inner block come in first.
        r.sort();
        return r;
    }
};

TEST_F(DxfEinlesePruefungBloecke, BlocksThatInsertThemselvesEachOtherOrNothing)
{
    const Paare nachher = linie(500, 500, 501, 501);
    // In the mutual case A at 100,0 gives 100,0-101,0; its B at 1,1 gives 101,1-101,2; the A
    // inside that B gives 102,2-103,2. There it ends, because A held nothing of B when B took it
    // over. The empty list of the block that inserts itself is not an expectation: that case is
    // checked by looser conditions below.
    const struct {
        const char* name;
        Paare bloecke;
        Paare einfuegungen;
        QStringList linien; // sorted
    } faelle[] = {
        // A reads the reference to itself while it is being defined: it ends
        // with the elements it has, and the import goes on.
        {"a block that inserts itself",
         block("A", linie(0, 0, 1, 0) + einfuegen("A", 1, 1) + linie(0, 0, 0, 1)),
         einfuegen("A", 100, 0),
         {}},
        // A refers to B before B is defined; B inserts the finished A.
        {"two blocks that insert each other",
         block("A", linie(0, 0, 1, 0) + einfuegen("B", 1, 1)) + block("B", linie(0, 0, 0, 1) + einfuegen("A", 1, 1)),
         einfuegen("A", 100, 0),
         {"100,0-101,0", "101,1-101,2", "102,2-103,2"}},
        {"a block that inserts a block that is never defined",
         block("A", linie(0, 0, 1, 0) + einfuegen("NIX", 5, 5)), einfuegen("A", 100, 0) + einfuegen("NIX", 0, 0),
         {"100,0-101,0"}},
        {"a block that is defined twice: the first definition counts",
         block("D", linie(0, 0, 1, 0)) + block("D", linie(0, 0, 0, 1)), einfuegen("D", 100, 0), {"100,0-101,0"}},
        {"an empty block", block("E", {}), einfuegen("E", 100, 0), {}},
        {"a block name that differs by a blank", block("A B", linie(0, 0, 1, 0)),
         einfuegen("A  B", 100, 0) + einfuegen("A B", 200, 0), {"200,0-201,0"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString erste =
            neu(lf(abschnitt("BLOCKS", f.bloecke) + abschnitt("ENTITIES", f.einfuegungen + nachher) + eof()));
        EXPECT_EQ(erste, QStringLiteral("DXF-Import")) << "read to its end, without a warning";
        QStringList l = linien();
        // Takes the trailing line out of the result and at the same time proves that reading went
        // on after the inserts. What remains comes from the blocks alone.
        ASSERT_TRUE(l.removeOne(QStringLiteral("500,500-501,501"))) << "the line after the inserts";
        if (std::string(f.name) == "a block that inserts itself") {
            // Its own two lines once, and whatever it held of itself when
            // the reference was read: nothing, or its first line.
            EXPECT_TRUE(l.contains(QStringLiteral("100,0-101,0"))) << l.join(u' ').toStdString();
            EXPECT_TRUE(l.contains(QStringLiteral("100,0-100,1"))) << l.join(u' ').toStdString();
            EXPECT_LE(l.size(), 3) << l.join(u' ').toStdString();
            continue;
        }
        EXPECT_EQ(l, f.linien);
    }
}

// Limits ------------------------------------------------------------------------------------

class DxfEinlesePruefungGrenzen : public DxfEinlesePruefung
{
};

TEST_F(DxfEinlesePruefungGrenzen, TheElementLimitOfOneImportKeepsTheFirstAndSaysSo)
{
    // A small limit takes the place of the real one, so that a handful of entities is enough to
    // reach it.
    imp.maxelemente = 5;
    const auto linien = [](int n) {
        Paare p;
        for (int i = 1; i <= n; ++i)
            p = p + linie(0, 0, i, 0);
        return p;
    };
    // Exactly at the limit: everything, without a warning.
    EXPECT_EQ(neu(lf(abschnitt("ENTITIES", linien(5)) + eof())), QStringLiteral("DXF-Import"));
    EXPECT_EQ(liste.count(), 5);
    EXPECT_TRUE(imp.vollstaendiggeladen);

    // One more of three kinds: the first five in file order, the warning,
    // then the report with every entity counted.
    const Paare gemischt = linie(0, 0, 1, 0) + linie(0, 0, 2, 0) +
                           Paare{{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "T"}, {0, "SOLID"},
                                 {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}} +
                           linie(0, 0, 3, 0) + linie(0, 0, 4, 0);
    EXPECT_EQ(neu(lf(abschnitt("ENTITIES", gemischt) + eof())).toStdString(),
              "Speicherplatzmangel: DXF-Datei konnte nicht|vollständig geladen werden !");
    // The warning comes as a box of its own before the report, so two entries are needed before
    // the second can be read.
    ASSERT_GE(meldungen.size(), 2);
    EXPECT_EQ(meldungen[1], QStringLiteral("DXF-Import"));
    // Six entities were read, but five kept: two lines, the text, the solid and the third line.
    // The fourth line is the one left out, so it is missing from the x2 values 1, 2, 3 while the
    // report still counts it.
    EXPECT_EQ(bericht.value(0), QStringLiteral("6 Befehle gelesen"));
    EXPECT_EQ(linienenden(liste), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(art(tcollecart::cl_text_).size(), 1u);
    EXPECT_EQ(art(tcollecart::cl_poly_).size(), 1u);
    EXPECT_EQ(liste.count(), 5);

    // The limit holds for one import: the next one has the whole room
    // again and says nothing, into the same drawing.
    ASSERT_TRUE(importiere(lf(abschnitt("ENTITIES", linien(5)) + eof())));
    EXPECT_EQ(meldungen.value(0), QStringLiteral("DXF-Import"));
    // importiere was called directly because neu() would have emptied the list: the five from
    // before and five new ones make ten, twice the limit of a single import.
    EXPECT_EQ(liste.count(), 10);
    EXPECT_TRUE(imp.vollstaendiggeladen);

    // A curve counts with each of its pieces: a full circle's arc of 60
    // pieces into a room of 5.
    EXPECT_TRUE(neu(lf(abschnitt("ENTITIES", {{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "0"},
                                              {51, "360"}}) +
                       eof()))
                    .startsWith(QStringLiteral("Speicherplatzmangel")));
    // Five of the arc's pieces are kept, so the limit cuts within one entity and does not drop the
    // entity as a whole.
    EXPECT_EQ(liste.count(), 5);
}

// The user's abort --------------------------------------------------------------------------

namespace
{

/// The import with the user pressing the abort dialog's button once the
/// n-th line has come in.
class AbbrechenderImport : public tminicaddxf
{
  public:
    void addierelinie(tlinie_mincad& p, qint32 meibits) override
    {
        // The line is stored first and the button pressed afterwards, so the n-th line is already
        // in the list when the abort begins.
        tminicaddxf::addierelinie(p, meibits);
        // The counter passes `nach` once, so the button is pressed a single time. With the initial
        // 0 it is not pressed at all, since the first comparison is already with 1.
        if (++linien == nach) {
            // If no abort dialog is running, dialogoffen stays false. The test can then tell a
            // missing dialog from an abort without effect.
            if (abbruchdialog && abbruchdialog->binaktiv()) {
                dialogoffen = true;
                abbruchdialog->gethwnd()->dialog().click(kAbbruchKnopf);
                // The reader looks at the dialog now and then, not at every entity.
                QThread::msleep(250);
            }
        }
    }
    int nach = 0;
    int linien = 0;
    bool dialogoffen = false;
};

} // namespace

TEST_F(DxfEinlesePruefung, AnAbortByTheUserKeepsWhatWasReadAndReports)
{
    Paare e;
    for (int i = 1; i <= 10; ++i)
        e = e + linie(0, 0, i, 0);
    // An importer of its own, not the fixture's `imp`, whose abort dialog SetUp switched off.
    AbbrechenderImport a;
    a.dxfvoll = a.dxfunten = a.dxflinks = 6;
    a.nach = 3;
    QStringList gezeigt;
    // The question, answered "ja"; the report closed with OK.
    platform::queueResponder([&](platform::ModalRequest& r) {
        gezeigt << r.title + QStringLiteral(": ") + r.text;
        return 1;
    });
    // Queued second, because the report follows the question. Its title and its first text are
    // noted before OK closes it.
    antwort::imDialog([&](platform::TemplateDialog& d) {
        gezeigt << d.title();
        QStringList texte;
        for (int id : d.ids())
            texte << d.text(id);
        gezeigt << texte.value(0);
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
    });
    EXPECT_TRUE(a.dxfdatenlesen(ziel(), lf(abschnitt("ENTITIES", e) + eof()), QStringLiteral("abbruch.dxf")));
    // The answers hold references to `gezeigt`. They must be gone before an ASSERT can leave the
    // test early and take that list with it.
    platform::clearResponders();
    ASSERT_TRUE(a.dialogoffen) << "the abort dialog runs while the file is read";
    ASSERT_EQ(gezeigt.size(), 3) << zeige(gezeigt);
    EXPECT_TRUE(gezeigt[0].contains(QStringLiteral("DXF-Import abbrechen ?"))) << gezeigt[0].toStdString();
    EXPECT_EQ(gezeigt[1], QStringLiteral("DXF-Import"));
    // The lines read before the abort stay, in order; nothing after it.
    const std::vector<double> enden = linienenden(liste);
    // Three lines are certain, as the button is pressed after the third was stored. A fourth may
    // slip through, because the reader does not look at the dialog at every entity. The loop below
    // shows that they are the first ones of the file, without a gap.
    ASSERT_GE(enden.size(), 3u);
    EXPECT_LE(enden.size(), 4u);
    for (size_t i = 0; i < enden.size(); ++i)
        EXPECT_EQ(enden[i], double(i + 1));
    // The report must agree with the importer's own counter, and that must be below the ten lines
    // of the file, or the abort came to nothing.
    EXPECT_EQ(gezeigt[2], QString::number(a.getanzbefehle()) + QStringLiteral(" Befehle gelesen"));
    EXPECT_LT(a.getanzbefehle(), 10);
    EXPECT_FALSE(abbruchdialog && abbruchdialog->binaktiv()) << "ended with the import";
}

// The settings dialog cancelled ---------------------------------------------------------------

TEST_F(DxfEinlesePruefung, CancellingTheSettingsKeepsEverySetting)
{
    // Known values, with both 5 and 6 among the switches, so that a write-back in either direction
    // would change something.
    imp.alsanifontlesen = 5;
    imp.faktorschriftgroesse = 1.25;
    imp.standardstiftbreite = 0.35;
    imp.trace_und_solid_alslinien = 6;
    imp.mitstandardfarbelinien = 5;
    imp.mitstandardfarbetexte = 6;
    imp.mitstandardfarbefuellung = 6;
    imp.stdline = rcolor_ext{10, 20, 30};
    // The edit fields have no caption to search for, so each is found as the control right after
    // its label. The loop stops one short of the end, because the last control has nothing behind
    // it.
    const auto dahinter = [](platform::TemplateDialog& d, const char* beschriftung) {
        const std::vector<int> ids = d.ids();
        const int label = antwort::steuerung(d, QString::fromUtf8(beschriftung));
        for (size_t i = 0; i + 1 < ids.size(); ++i)
            if (ids[i] == label)
                return ids[i + 1];
        ADD_FAILURE() << "nothing after " << beschriftung;
        return 0;
    };
    antwort::druecken(QStringLiteral("DXF-Import einstellen"), QStringLiteral("&Abbruch"),
                      [&](platform::TemplateDialog& d) {
                          EXPECT_EQ(d.text(dahinter(d, "Faktor Schriftgröße [-]:")).trimmed(), QStringLiteral("1.2500"));
                          EXPECT_EQ(d.text(dahinter(d, "Stiftbreite [mm]:")).trimmed(), QStringLiteral("0.3500"));
                          d.setText(dahinter(d, "Faktor Schriftgröße [-]:"), QStringLiteral("3"));
                          d.setText(dahinter(d, "Stiftbreite [mm]:"), QStringLiteral("1"));
                          // Turns each box over, whatever its state. Together with the two changed
                          // numbers, an Abbruch that still took values over would be noticed in
                          // several fields.
                          for (int id : d.ids())
                              if (d.type(id) == platform::DialogControlType::CheckBox)
                                  d.setChecked(id, !d.isChecked(id));
                      });
    EXPECT_FALSE(imp.einstellungsdialog());
    // Without this the test would also pass if the dialog had not come up at all, for then the
    // settings would be unchanged too.
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(imp.alsanifontlesen, 5);
    EXPECT_DOUBLE_EQ(imp.faktorschriftgroesse, 1.25);
    EXPECT_DOUBLE_EQ(imp.standardstiftbreite, 0.35);
    EXPECT_EQ(imp.trace_und_solid_alslinien, 6);
    EXPECT_EQ(imp.mitstandardfarbelinien, 5);
    EXPECT_EQ(imp.mitstandardfarbetexte, 6);
    EXPECT_EQ(imp.mitstandardfarbefuellung, 6);
    EXPECT_EQ(imp.stdline.r, 10);
    EXPECT_EQ(imp.stdline.g, 20);
    EXPECT_EQ(imp.stdline.b, 30);
}

// The editor's command cancelled at every step -------------------------------------------------

class DxfEinlesePruefungEditor : public editorprogramm::EditorTest
{
  protected:
    // The program's import keeps its switches for the run: the next test
    // gets them as they were.
    void vordemeditor() override
    {
        const tminicaddxf& d = minicaddxf();
        // Copies of the values, in the order dxfvoll, dxfunten, dxflinks. TearDown reads them back
        // by index, so both places must keep the same order.
        schalter = {d.dxfvoll, d.dxfunten, d.dxflinks};
    }
    void TearDown() override
    {
        tminicaddxf& d = minicaddxf();
        d.dxfvoll = schalter[0];
        d.dxfunten = schalter[1];
        d.dxflinks = schalter[2];
        editorprogramm::EditorTest::TearDown();
    }
    std::array<qint32, 3> schalter{};

    /// A drawing of two lines and a text, saved, without undo steps.
    void zeichnung()
    {
        mincad->CObjektliste.Clear();
        linie(10, 10, 50, 30);
        linie(20, 40, 60, 40);
        text(30, 30, QStringLiteral("Bestand"));
        // Cleared after drawing, not before, so that steps left by drawing itself do not count.
        // The replacing case below expects exactly one undo step.
        mincad->CUndoliste.Clear();
        mincad->CRedoliste.Clear();
        mincad->objektesave = true;
    }
    QStringList stand()
    {
        QStringList r = abbild(mincad->CObjektliste);
        // The undo and redo counts and the saved mark form one last line, so a cancelled command
        // that leaves an empty undo step or marks the drawing as changed is noticed even if the
        // objects are the same.
        r << QStringLiteral("undo %1 redo %2 gesichert %3")
                 .arg(mincad->CUndoliste.count())
                 .arg(mincad->CRedoliste.count())
                 .arg(mincad->gesichert());
        return r;
    }
};

TEST_F(DxfEinlesePruefungEditor, EveryCancelledStepLeavesTheDrawingAsItWas)
{
    const QString ordner = platform::newTestFolder();
    const QString datei = QDir(ordner).filePath(QStringLiteral("gut.dxf"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The leading :: picks the function that builds DXF pairs. Within this class, linie alone
        // means the one that draws into the editor.
        f.write(lf(abschnitt("ENTITIES", ::linie(0, 0, 5, 5)) + eof()));
    }
    // The steps are the question, the settings, the choice of a file and the opening of it. Each
    // case stops at one of them, and the fields say which windows come up before that.
    const struct {
        const char* name;
        int wieladen;        // button of "Wie laden ?": 1 neu, 2 hinzu, 3 Abbruch
        bool einstellungen;  // the settings are shown and closed by OK
        QString dateiname;   // the file chosen; empty: the open dialog cancelled
        bool fehlerbox;      // "Fehler" box for a file that cannot be opened
    } faelle[] = {
        {"Abbruch when asked how to load", 3, false, {}, false},
        {"replacing, open dialog cancelled", 1, true, {}, false},
        {"adding, open dialog cancelled", 2, true, {}, false},
        {"adding, a file that cannot be opened", 2, true, QDir(ordner).filePath(QStringLiteral("fehlt.dxf")), true},
        // Once a file is chosen the drawing is replaced before it is read:
        // a file that then cannot be opened leaves it replaced by nothing,
        // and one undo step brings it back whole.
        {"replacing, a file that cannot be opened", 1, true, QDir(ordner).filePath(QStringLiteral("fehlt.dxf")), true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Drawn anew for each case, as the replacing one works on the undo list and exchanges the
        // objects.
        zeichnung();
        const QStringList vorher = stand();
        QStringList gezeigt;
        platform::queueResponder([&](platform::ModalRequest& r) {
            gezeigt << r.title + QStringLiteral(": ") + r.text;
            return f.wieladen;
        });
        // After Abbruch at the first question neither the settings nor the file dialog appear.
        // Answers queued for them would be left over and fail the count below.
        if (f.einstellungen) {
            antwort::druecken(QStringLiteral("DXF-Import einstellen"), QStringLiteral("&OK"));
            antwort::dateiwaehlen(f.dateiname);
        }
        if (f.fehlerbox)
            platform::queueResponder([&](platform::ModalRequest& r) {
                // The error may come as a dialog from a template or as a plain message box. Both
                // are noted as title and text, so the checks below need not know which it was.
                if (r.kind == platform::ModalKind::TemplateDialog) {
                    auto& d = antwort::vorlage(r);
                    QStringList texte;
                    for (int id : d.ids())
                        texte << d.text(id);
                    gezeigt << d.title() + QStringLiteral(": ") + texte.join(u'|');
                    d.click(antwort::knopf(d, QStringLiteral("&OK")));
                    return 0;
                }
                gezeigt << r.title + QStringLiteral(": ") + r.text;
                return 1;
            });
        // The command runs through its windows before it returns, so the answers must already be
        // waiting.
        mincad->werkzeugbefehl(131);
        EXPECT_EQ(platform::pendingResponders(), 0);
        // The queued lambdas refer to locals of this round of the loop, so none may outlast it,
        // not even when the ASSERT below ends the test.
        platform::clearResponders();
        ASSERT_FALSE(gezeigt.isEmpty());
        EXPECT_TRUE(gezeigt[0].contains(QStringLiteral("Wie laden ?"))) << zeige(gezeigt);
        if (f.fehlerbox) {
            ASSERT_EQ(gezeigt.size(), 2) << zeige(gezeigt);
            EXPECT_TRUE(gezeigt[1].startsWith(QStringLiteral("Fehler"))) << zeige(gezeigt);
            EXPECT_TRUE(gezeigt[1].contains(QStringLiteral("nicht öffnen !"))) << zeige(gezeigt);
        } else {
            EXPECT_EQ(gezeigt.size(), 1) << zeige(gezeigt);
        }
        if (f.wieladen == 1 && f.fehlerbox) {
            EXPECT_TRUE(abbild(mincad->CObjektliste).isEmpty());
            ASSERT_EQ(mincad->CUndoliste.count(), 1);
            ASSERT_TRUE(undo());
            // The last line of `vorher` holds the undo counts and the saved mark, which the
            // replacing and the undo may change. It is cut off and only the objects are compared.
            EXPECT_EQ(zeige(abbild(mincad->CObjektliste)), zeige(vorher.mid(0, vorher.size() - 1)));
            continue;
        }
        EXPECT_EQ(zeige(stand()), zeige(vorher));
    }
    // And the file itself, for contrast: it comes in beside the drawing.
    zeichnung();
    // 2 is the answer "hinzu", so the drawing stays and the file is added to it.
    antwort::meldung(nullptr, 2);
    antwort::druecken(QStringLiteral("DXF-Import einstellen"), QStringLiteral("&OK"));
    antwort::dateiwaehlen(datei);
    antwort::druecken(QStringLiteral("DXF-Import"), QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::CheckBox)
                d.setChecked(id, false);
    });
    mincad->werkzeugbefehl(131);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    const QStringList nachher = abbild(mincad->CObjektliste);
    // Two lines and a text from before plus the one line of the file. The new object stands at the
    // end, at index 3.
    ASSERT_EQ(nachher.size(), 4) << zeige(nachher);
    EXPECT_TRUE(nachher[3].startsWith(QStringLiteral("L 0,0 5,5"))) << zeige(nachher);
    // A real import marks the drawing as changed. In the cancelled cases the saved mark had to
    // stay, as part of stand().
    EXPECT_FALSE(mincad->gesichert());
}
