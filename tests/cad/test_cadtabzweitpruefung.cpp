// A second look at the free drawing's tables and line kinds along the
// user's path: the line dialog's list of line kinds and the bit each entry
// stores, the dimension label and the depth column under a German locale,
// a dimension label on unequal scales, a table with its depth column
// hidden, the base-data dialog's text limits and its cancel, the values
// form as it shows itself and the depth texts it takes or refuses, and in
// the running editor: the table tool on an existing table (one step only
// for a change, cancel, delete and its undo, the move list), the table
// style made the standard and taken over, and a table edited in all its
// dialogs that the document keeps through save and open.
#include "cad/dialogobjekt.h"
#include "cad/editor.h"
#include "cad/objekt.h"
#include "cad/tabellecadwerte.h"
#include "graphics/ghost.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

using namespace objektdialogtest;
using antwort::druecken;

namespace
{

/// Acts on the next values form.
void werteform(std::function<void(platform::GridForm&)> f)
{
    platform::queueResponder([f](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::Form);
        f(*static_cast<platform::GridForm*>(r.object));
        return 0;
    });
}

/// The id of the edit holding `alt` (blanks aside), 0 when none.
int editmit(TemplateDialog& d, const QString& alt)
{
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Edit && d.text(id).trimmed() == alt)
            return id;
    return 0;
}

/// Every style value of a table.
QList<qint32> stilwerte(const tucollectabstyledaten& a)
{
    return {a.zeiligkeit, a.tiefenorientiert, a.stellen, a.mittiefen, a.rcbez.r, a.rcbez.g, a.rcbez.b,
            a.rctie.r,    a.rctie.g,          a.rctie.b, a.rcueb.r,   a.rcueb.g, a.rcueb.b, a.rctab.r,
            a.rctab.g,    a.rctab.b};
}

/// The texts of a trace drawn in Windows fonts.
QStringList texte(const QStringList& zeilen)
{
    static const QRegularExpression muster(QStringLiteral(R"x(^text \S+ \S+ \S+ \S+ \S+ "(.*)"$)x"));
    QStringList v;
    for (const QString& z : zeilen) {
        const auto m = muster.match(z);
        if (m.hasMatch())
            v << m.captured(1);
    }
    return v;
}

/// The smallest x of the first fill in colour (r, g, b); none: a huge value.
double fuelllinks(const QStringList& zeilen, int r, int g, int b)
{
    const QString kopf = QStringLiteral("fill %1 %2 %3 ").arg(r).arg(g).arg(b);
    for (const QString& z : zeilen)
        if (z.startsWith(kopf)) {
            const QStringList f = z.mid(kopf.size()).split(QLatin1Char(' '));
            double x = 1e300;
            for (int i = 1; i + 1 < f.size(); i += 2)
                x = std::min(x, f[i].toDouble());
            return x;
        }
    return 1e300;
}

// --- Drawing --------------------------------------------------------------------------------

class CadTabZweitZeichnen : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        pspace(0.05, 0.95, 0.05, 0.95);
        map(0, 200, 0, 200);
        setwindowsschriften(true);
        trace.clear();
    }
    void TearDown() override
    {
        setwindowsschriften(false);
        CadTest::TearDown();
    }
    /// The device x of a drawing x on this map.
    static double gx(double x) { return (0.05 + 0.9 * x / 200) * 12768; }
    QStringList zeichne(tobjekt_mincad& o)
    {
        trace.clear();
        o.zeichne(1, 1, 1);
        return trace.lines();
    }
    QStringList zeichne(const tlinie_mincad& l)
    {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_linie_);
        *o.linie = l;
        return zeichne(o);
    }
    /// Draws the table in place: its computed sizes stay with it.
    QStringList zeichne(tucollectabelle& t)
    {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_tabelle_);
        *o.tabelle = t;
        const QStringList z = zeichne(o);
        t = *o.tabelle;
        return z;
    }
};

/// The process and Qt locales set to German while the object lives.
struct DeutscheZahlen {
    DeutscheZahlen()
    {
        const char* c = std::setlocale(LC_ALL, nullptr);
        altc = c ? c : "C";
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~DeutscheZahlen()
    {
        QLocale::setDefault(altqt);
        std::setlocale(LC_ALL, altc.c_str());
    }
    std::string altc;
    QLocale altqt;
};

} // namespace

// Under a German locale the labels the drawing shows keep the point as the
// decimal separator: a dimension line's length and the depth column.
TEST_F(CadTabZweitZeichnen, LabelsKeepTheDecimalPointUnderAGermanLocale)
{
    DeutscheZahlen de;
    struct Fall {
        double x2, y2;
        qint32 bits;
        const char* text;
    } const faelle[] = {{120, 20, 4, "100.000"}, {23, 24, 2, "5.00"}, {70.25, 20, 1, "50.3"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(texte(zeichne(cadtest::linie(20, 20, f.x2, f.y2, f.bits, 20))).join(QString()),
                  QString::fromLatin1(f.text));
    }

    tucollectabelle t;
    t.xleg = 20;
    t.yleg = 150;
    t.tabzeile[1].tiefe = 1.25;
    const QStringList z = texte(zeichne(t));
    EXPECT_TRUE(z.contains(QStringLiteral("1.25"))) << z.join(u'|').toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("3.00"))) << z.join(u'|').toStdString();
}

// On a map whose y units are twice as long on paper as its x units, a
// dimension label still reads the length in drawing units and runs along
// the line as the paper shows it: (20, 20) to (60, 40) rises at 45 degrees.
TEST_F(CadTabZweitZeichnen, DimensionLabelOnUnequalScalesReadsDrawingUnitsAlongThePaperLine)
{
    map(0, 200, 0, 100);
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_linie_);
    *o.linie = cadtest::linie(20, 20, 60, 40, 2, 20);
    trace.clear();
    o.zeichne(2, 1, 1);
    const QStringList z = trace.lines();
    QString text;
    QList<double> winkel;
    for (const QString& s : z)
        if (s.startsWith(QStringLiteral("text "))) {
            text += s.section(u'"', 1, 1);
            winkel << s.split(u' ')[4].toDouble();
        }
    EXPECT_EQ(text, QStringLiteral("44.72"));
    ASSERT_FALSE(winkel.isEmpty());
    for (double w : winkel)
        EXPECT_NEAR(w, 45, 0.01);
    EXPECT_EQ(holectrori(), 0);
}

// Hiding the depth column takes away its fill, its headings and its depth
// texts; the value columns start at the table's left edge. Shown, they are
// all there and the values start after the depth column.
TEST_F(CadTabZweitZeichnen, HiddenDepthColumnLeavesNoFillHeadingOrDepths)
{
    tucollectabelle t;
    t.xleg = 30;
    t.yleg = 150;
    t.a.rctie = {1, 2, 3};
    t.a.rctab = {4, 5, 6};
    t.tabzeile[1].tiefe = 1.25;

    QStringList z = zeichne(t);
    QStringList s = texte(z);
    EXPECT_LT(fuelllinks(z, 1, 2, 3), 1e299) << "the depth column is filled";
    EXPECT_TRUE(s.contains(QStringLiteral("Tiefe")));
    EXPECT_TRUE(s.contains(QStringLiteral("[m]")));
    EXPECT_TRUE(s.contains(QStringLiteral("1.25")));
    EXPECT_NEAR(fuelllinks(z, 4, 5, 6), gx(t.xleg + t.breiten[0]), 2);

    t.a.mittiefen = 6;
    z = zeichne(t);
    s = texte(z);
    EXPECT_EQ(fuelllinks(z, 1, 2, 3), 1e300) << "no depth fill";
    EXPECT_FALSE(s.contains(QStringLiteral("Tiefe")));
    EXPECT_FALSE(s.contains(QStringLiteral("[m]")));
    EXPECT_FALSE(s.contains(QStringLiteral("1.25")));
    EXPECT_FALSE(s.contains(QStringLiteral("2.00")));
    EXPECT_TRUE(s.contains(QStringLiteral("Spalte 1")));
    EXPECT_TRUE(s.contains(QStringLiteral("1/1")));
    EXPECT_NEAR(fuelllinks(z, 4, 5, 6), gx(t.xleg), 2) << "the values start at the left edge";
}

// --- The line dialog's line kinds ----------------------------------------------------------

namespace
{

class CadTabZweitLinienart : public DialogTest
{
  protected:
    bool oeffnen(tobjekt_mincad& o)
    {
        return edit(o, nullptr, QStringLiteral("[m]"), QStringLiteral("[m]"), 1, a.loeschen, a.alsstandard,
                    a.getstandard, a.inpolywand, a.hinvor, 6);
    }
    TObjektliste liste;
    Ausgaben a;
};

} // namespace

// The list offers the normal line and the fourteen kinds in their order;
// each entry stores its own bit, the next opening shows it chosen, and the
// line draws as the kind says (a changed kind draws differently).
TEST_F(CadTabZweitLinienart, EachEntryOfTheListStoresItsKind)
{
    struct Eintrag {
        const char16_t* text;
        qint32 bit;
    } const eintraege[] = {
        {u"normale Linie", 0},       {u"Maßlinie 1 Stelle", 1},    {u"Maßlinie 2 Stellen", 2},
        {u"Maßlinie 3 Stellen", 4},  {u"Maßlinie 4 Stellen", 8},   {u"Maßlinie 5 Stellen", 16},
        {u"Pfeil (Anfang)", 128},    {u"Pfeil (Ende)", 256},       {u"zwei Pfeile", 512},
        {u"Geländelinie", 1024},     {u"Böschungslinie", 2048},    {u"Schraffurlinie", 4096},
        {u"\"Graslinie\"", 8192},    {u"Höhensymbol", 16384},      {u"GW-Symbol", 32768},
    };
    pspace(0.05, 0.95, 0.05, 0.95);
    map(0, 200, 0, 200);
    tobjekt_mincad& o = *liste.get(liste.addline(cadtest::linie(10, 10, 90, 30, 0)));
    QStringList vorher;
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k);
        imdialog(QStringLiteral("Linie"), [&](TemplateDialog& d) {
            const int art = auswahl(d, QStringLiteral("normale Linie"));
            ASSERT_EQ(d.itemCount(art), 15);
            for (int i = 0; i < 15; ++i)
                EXPECT_EQ(d.itemText(art, i), QString::fromUtf16(eintraege[i].text)) << i;
            d.selectItem(art, k);
        }, QStringLiteral("&OK"));
        ASSERT_TRUE(oeffnen(o));
        EXPECT_EQ(o.linie->mybits1 & ~(kBitOhneMasspfeile | kBitMassstriche), eintraege[k].bit);
        EXPECT_EQ(getlinienart(o.linie->mybits1), k);

        imdialog(QStringLiteral("Linie"), [&](TemplateDialog& d) {
            EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("normale Linie"))), k);
        }, QStringLiteral("&Abbruch"));
        oeffnen(o);
        EXPECT_EQ(getlinienart(o.linie->mybits1), k);

        trace.clear();
        o.zeichne(1, 1, 1);
        const QStringList z = trace.lines();
        EXPECT_NE(z, vorher) << "kind " << k << " draws like the kind before it";
        vorher = z;
    }
}

// --- The table's base data -----------------------------------------------------------------

namespace
{

class CadTabZweitTabelle : public DialogTest
{
};

} // namespace

// The title keeps at most 250 characters and a heading at most 100; a
// cancelled base-data dialog takes nothing of what was typed or chosen.
TEST_F(CadTabZweitTabelle, TextLimitsAndCancelOfTheBaseData)
{
    tucollectabelle t;
    druecken(QStringLiteral("Grunddaten: Tabelle"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Bezeichnung:"), QString(300, u'a'));
    });
    t.grunddatendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
    EXPECT_EQ(t.myname, QString(250, u'a'));

    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        const int id = editmit(w, QStringLiteral("Spalte 1"));
        ASSERT_NE(id, 0);
        w.typeText(id, QString(120, u'b'));
    });
    t.ueberschriftendialog();
    EXPECT_EQ(t.tabuberschrift1[1].trimmed(), QString(100, u'b'));

    const QStringList vorher = [&] {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_tabelle_);
        *o.tabelle = t;
        return werte(o);
    }();
    druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Bezeichnung:"), QStringLiteral("anders"));
        eingeben(w, QStringLiteral("x [m]:"), QStringLiteral("77"));
        eingeben(w, QStringLiteral("Schriftgröße (Tabelle) [mm]:"), QStringLiteral("6"));
        w.selectItem(steuerung(w, QStringLiteral("Anzahl Zeilen:")) + 1, 9);
        w.selectItem(steuerung(w, QStringLiteral("Anzahl Spalten:")) + 1, 6);
        w.click(steuerung(w, QStringLiteral("&Zeilenhöhe tiefenabhängig")));
        w.click(steuerung(w, QStringLiteral("Tiefens&palte darstellen")));
    });
    t.grunddatendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_tabelle_);
    *o.tabelle = t;
    EXPECT_EQ(werte(o), vorher);
    EXPECT_EQ(t.a.tiefenorientiert, 6);
}

// --- The values form ------------------------------------------------------------------------

namespace
{

class CadTabZweitWerteform : public DialogTest
{
};

/// The table row whose first value is `text`; 0 when none.
size_t zeilemit(const tucollectabelle& t, const QString& text)
{
    for (size_t r = 1; r <= size_t(t.anzzeilen); ++r)
        if (t.tabzeile[r].wert[0] == text)
            return r;
    return 0;
}

} // namespace

// What the user sees on opening: the caption, the four buttons, two fixed
// heading rows that cannot be typed into and the numbering column; the
// headings and the cells; rows added by the row count show their defaults.
TEST_F(CadTabZweitWerteform, FormShowsCaptionButtonsAndFixedHeadings)
{
    tucollectabelle t;
    t.anzzeilen = 5;
    t.anzspalten = 4;
    werteform([](platform::GridForm& f) {
        EXPECT_EQ(f.title(), QStringLiteral("Tabellenwerte"));
        ASSERT_EQ(f.buttonCount(), 4);
        EXPECT_EQ(f.buttonText(TTUCollecabellenwerte::OKButton), QStringLiteral("&OK"));
        EXPECT_EQ(f.buttonText(TTUCollecabellenwerte::CanButton), QStringLiteral("&Abbruch"));
        EXPECT_EQ(f.buttonText(TTUCollecabellenwerte::SortButton), QStringLiteral("&Zeilen sortieren"));
        EXPECT_EQ(f.buttonText(TTUCollecabellenwerte::Spaltentauschen), QStringLiteral("S&palten tauschen"));
        EXPECT_EQ(f.fixedRows(), 2);
        EXPECT_EQ(f.fixedColumns(), 1);
        ASSERT_EQ(f.rowCount(), 7);
        ASSERT_EQ(f.columnCount(), 5);
        EXPECT_EQ(f.cell(0, 1), QStringLiteral("Tiefe"));
        EXPECT_EQ(f.cell(1, 1), QStringLiteral("[m]"));
        EXPECT_EQ(f.cell(0, 4), QStringLiteral("Spalte 3"));
        EXPECT_EQ(f.cell(1, 4), QStringLiteral("[-]"));
        EXPECT_EQ(f.cell(6, 0), QStringLiteral("5"));
        EXPECT_EQ(f.cell(6, 1), QStringLiteral(" 5.000"));
        EXPECT_EQ(f.cell(6, 4), QStringLiteral("5/3"));
        EXPECT_FALSE(f.typeCell(0, 2, QStringLiteral("neu"))) << "the headings are fixed";
        f.click(TTUCollecabellenwerte::CanButton);
    });
    EXPECT_FALSE(t.wertedialogzeigen());
    EXPECT_EQ(t.tabuberschrift1[1], QStringLiteral("Spalte 1"));
}

// Depth texts the form reads as numbers, and texts it refuses with the
// table row's number; with two bad rows the first is named, once a click.
TEST_F(CadTabZweitWerteform, DepthTextsTakenOrRefusedWithTheirRow)
{
    struct Gut {
        const char* text;
        double tiefe;
    } const gut[] = {{" 7 ", 7}, {".5", 0.5}, {"5.", 5}, {"1,25", 1.25}, {"-0,5", -0.5}, {"0", 0}};
    for (const Gut& g : gut) {
        SCOPED_TRACE(g.text);
        tucollectabelle t;
        werteform([&](platform::GridForm& f) {
            f.typeCell(2, 1, QString::fromLatin1(g.text));
            f.click(TTUCollecabellenwerte::OKButton);
            EXPECT_TRUE(f.isClosed());
        });
        EXPECT_TRUE(t.wertedialogzeigen());
        const size_t r = zeilemit(t, QStringLiteral("1/1"));
        ASSERT_NE(r, 0u);
        EXPECT_DOUBLE_EQ(t.tabzeile[r].tiefe, g.tiefe);
    }

    for (const char* schlecht : {"", "1,5,2", "x1", "1.2.3", "zwei"}) {
        SCOPED_TRACE(schlecht);
        tucollectabelle t;
        const tucollectabelle vorher = t;
        QStringList meldungen;
        werteform([&](platform::GridForm& f) {
            f.typeCell(3, 1, QString::fromLatin1(schlecht));
            f.typeCell(3, 2, QStringLiteral("geändert"));
            f.click(TTUCollecabellenwerte::OKButton);
            EXPECT_FALSE(f.isClosed());
            f.typeCell(4, 1, QStringLiteral("?"));
            f.click(TTUCollecabellenwerte::OKButton);
            EXPECT_FALSE(f.isClosed());
            f.click(TTUCollecabellenwerte::CanButton);
        });
        antwort::meldung(meldungen);
        antwort::meldung(meldungen);
        EXPECT_FALSE(t.wertedialogzeigen());
        EXPECT_EQ(meldungen, QStringList(2, QStringLiteral("Eingabefehler (Tiefe) in Zeile 2")));
        EXPECT_EQ(t.tabzeile, vorher.tabzeile);
    }
}

// --- In the running editor --------------------------------------------------------------------

namespace
{

using fenstermaus::M;

class CadTabZweitEditor : public fenstermaus::Abgebildet
{
  protected:
    /// A table whose top-left corner of the rows is (x, y), sized so that
    /// the point 2 units right of and below it lies inside.
    qint32 tabelle(double x, double y)
    {
        tucollectabelle t;
        t.xleg = x;
        t.yleg = y;
        t.mybreite = 40;
        t.mysumhoehe = 10;
        t.myhoehe = 5;
        t.mygetzeilenhoehe = 8;
        return e->CObjektliste.addtabellemit(t);
    }
    static QString zeile(const tobjekt_mincad& g) { return werte(g).join(QLatin1Char('|')); }
    /// The table's values without the three sizes its drawing works out.
    static QStringList gespeichert(const tobjekt_mincad& g)
    {
        QStringList w = werte(g);
        w.remove(1, 3);
        return w;
    }
};

} // namespace

// The table tool on an existing table opens its dialog instead of placing a
// new table. "&fertig" untouched records nothing; a change is one step;
// "&Abbruch" after a change records nothing and keeps the table; "&löschen"
// takes the table away in one step that undo takes back.
TEST_F(CadTabZweitEditor, TableToolOnAnExistingTableRecordsOnlyChanges)
{
    const qint32 n = tabelle(30, 150);
    knopf(124);
    druecken(QStringLiteral("Tabelle: Tabelle"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        EXPECT_NE(antwort::knopf(w, QStringLiteral("&löschen")), 0) << "an existing table";
    });
    klick(32, 148);
    EXPECT_EQ(e->CObjektliste.count(), 1) << "no new table under the click";
    EXPECT_EQ(e->CUndoliste.count(), 0) << "nothing changed";

    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Grunddaten"));
    druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Bezeichnung:"), QStringLiteral("Kornverteilung"));
    });
    druecken(QStringLiteral("Tabelle: Kornverteilung"), QStringLiteral("&fertig"));
    klick(32, 148);
    EXPECT_EQ(o(n).tabelle->myname, QStringLiteral("Kornverteilung"));
    EXPECT_EQ(e->CUndoliste.count(), 1);

    druecken(QStringLiteral("Tabelle: Kornverteilung"), QStringLiteral("&Grunddaten"));
    druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Bezeichnung:"), QStringLiteral("verworfen"));
    });
    druecken(QStringLiteral("Tabelle: verworfen"), QStringLiteral("&Abbruch"));
    klick(32, 148);
    EXPECT_EQ(o(n).tabelle->myname, QStringLiteral("Kornverteilung"));
    EXPECT_EQ(e->CUndoliste.count(), 1);

    const QString vorher = zeile(o(n));
    druecken(QStringLiteral("Tabelle: Kornverteilung"), QStringLiteral("&löschen"));
    klick(32, 148);
    EXPECT_TRUE(o(n).geloescht);
    EXPECT_EQ(e->CObjektliste.count(), 1) << "deleting places nothing";
    ASSERT_EQ(e->CUndoliste.count(), 2);

    // Where the deleted table stood the tool places a new one; its cancel
    // leaves nothing.
    druecken(QStringLiteral("Tabelle: Tabelle"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        EXPECT_EQ(antwort::knopf(w, QStringLiteral("&löschen")), 0) << "a new table";
    });
    klick(32, 148);
    EXPECT_EQ(e->CObjektliste.count(), 1);
    EXPECT_EQ(e->CUndoliste.count(), 2);

    ASSERT_TRUE(e->undoausfuehren());
    ASSERT_FALSE(o(n).geloescht);
    EXPECT_EQ(zeile(o(n)), vorher);
    ASSERT_TRUE(e->undoausfuehren());
    EXPECT_EQ(o(n).tabelle->myname, QStringLiteral("Tabelle"));
}

// The move list of the table's dialog, reached with the table tool: "nach
// hinten" puts the table first in the drawing order, a layer entry moves
// it to that layer.
TEST_F(CadTabZweitEditor, TableToolAppliesTheMoveList)
{
    editorprogramm::ProgrammTest::linie(10, 10, 60, 10);
    tabelle(30, 150);
    knopf(124);
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        w.selectItem(auswahl(w, QStringLiteral("nicht bewegen")), 1);
    });
    klick(32, 148);
    ASSERT_EQ(e->CObjektliste.count(), 2);
    EXPECT_TRUE(o(0).isttabelle()) << "the table is drawn first now";
    EXPECT_TRUE(o(1).istlinie());

    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        w.selectItem(auswahl(w, QStringLiteral("nicht bewegen")), 8); // layer 4
    });
    klick(32, 148);
    qint32 ebene = 0;
    for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
        if (!o(i).geloescht && o(i).isttabelle())
            ebene = o(i).ebene;
    EXPECT_EQ(ebene, 4);
}

// A table's style made the standard reaches the editor; another table that
// takes the standard over gets that style and keeps its own name, place
// and cells; one undo gives it its old style back.
TEST_F(CadTabZweitEditor, TableStyleMadeTheStandardIsTakenOverByAnotherTable)
{
    const qint32 ta = tabelle(30, 150);
    const qint32 tb = tabelle(150, 150);
    tucollectabstyledaten& sa = o(ta).tabelle->a;
    sa.tiefenorientiert = 5;
    sa.stellen = 0;
    sa.mittiefen = 6;
    sa.zeiligkeit = 4;
    sa.rcbez = {1, 2, 3};
    sa.rctie = {4, 5, 6};
    sa.rcueb = {7, 8, 9};
    sa.rctab = {10, 11, 12};
    o(tb).tabelle->myname = QStringLiteral("B");
    o(tb).tabelle->tabzeile[2].wert[1] = QStringLiteral("eigen");
    const tucollectabstyledaten altb = o(tb).tabelle->a;
    knopf(110);

    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        w.click(steuerung(w, QStringLiteral("als Sta&ndard setzen")));
    });
    doppelklick(32, 148);
    EXPECT_EQ(stilwerte(e->tabstyledaten), stilwerte(sa));

    druecken(QStringLiteral("Tabelle: B"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        w.click(steuerung(w, QStringLiteral("Stan&dard übernehmen")));
    });
    doppelklick(152, 148);
    const tucollectabelle& b = *o(tb).tabelle;
    EXPECT_EQ(stilwerte(b.a), stilwerte(sa));
    EXPECT_EQ(b.myname, QStringLiteral("B"));
    EXPECT_EQ(b.xleg, 150);
    EXPECT_EQ(b.tabzeile[2].wert[1], QStringLiteral("eigen"));
    ASSERT_GE(e->CUndoliste.count(), 1);

    ASSERT_TRUE(e->undoausfuehren());
    EXPECT_EQ(stilwerte(o(tb).tabelle->a), stilwerte(altb));
}

// A table edited in its base data, headings and values form on the sheet:
// what the user sees in the form after growing the counts, and the document
// written, emptied and opened again gives back the table value by value
// with no undo history.
TEST_F(CadTabZweitEditor, TableEditedInItsDialogsSurvivesTheDocumentsSaveAndOpen)
{
    const qint32 n = tabelle(30, 150);
    knopf(110);
    druecken(QStringLiteral("Tabelle: Tabelle"), QStringLiteral("&Grunddaten"));
    druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Bezeichnung:"), QStringLiteral("Wassergehalt B 3 (ü. NN)"));
        eingeben(w, QStringLiteral("Schriftgröße (Tabelle) [mm]:"), QStringLiteral("3.5"));
        w.selectItem(steuerung(w, QStringLiteral("Anzahl Zeilen:")) + 1, 4);  // 5 rows
        w.selectItem(steuerung(w, QStringLiteral("Anzahl Spalten:")) + 1, 2); // 3 value columns
        w.selectItem(steuerung(w, QStringLiteral("Stellen (Tiefe):")) + 1, 3);
        w.click(steuerung(w, QStringLiteral("&Zeilenhöhe tiefenabhängig")));
    });
    druecken(QStringLiteral("Tabelle: Wassergehalt"), QStringLiteral("&Spaltenüberschriften"));
    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        EXPECT_NE(editmit(w, QStringLiteral("Spalte 3")), 0) << "the third value column is offered";
        w.typeText(editmit(w, QStringLiteral("Spalte 3")), QStringLiteral("Bodenart"));
        w.typeText(editmit(w, QStringLiteral("Spalte 1")), QStringLiteral("w"));
    });
    druecken(QStringLiteral("Tabelle: Wassergehalt"), QStringLiteral("&Werte ändern"));
    werteform([](platform::GridForm& f) {
        ASSERT_EQ(f.rowCount(), 7);
        ASSERT_EQ(f.columnCount(), 5);
        EXPECT_EQ(f.cell(0, 2), QStringLiteral("w"));
        EXPECT_EQ(f.cell(0, 4), QStringLiteral("Bodenart"));
        EXPECT_EQ(f.cell(5, 1), QStringLiteral(" 4.000"));
        EXPECT_EQ(f.cell(6, 4), QStringLiteral("5/3"));
        f.typeCell(6, 1, QStringLiteral("0,75"));
        f.typeCell(6, 4, QStringLiteral("Ton, steif; \"nass\""));
        f.typeCell(3, 3, QString());
        f.click(TTUCollecabellenwerte::OKButton);
    });
    druecken(QStringLiteral("Tabelle: Wassergehalt"), QStringLiteral("&fertig"));
    doppelklick(32, 148);

    const tucollectabelle& t = *o(n).tabelle;
    ASSERT_EQ(t.anzzeilen, 5);
    ASSERT_EQ(t.anzspalten, 4);
    EXPECT_EQ(t.a.tiefenorientiert, 5);
    EXPECT_EQ(t.a.stellen, 3);
    EXPECT_DOUBLE_EQ(t.tabzeile[1].tiefe, 0.75) << "the form's OK sorts the rows";
    EXPECT_EQ(t.tabzeile[1].wert[2], QStringLiteral("Ton, steif; \"nass\""));
    EXPECT_EQ(t.tabzeile[3].wert[1], QString());

    const QStringList soll = gespeichert(o(n));
    const qint32 zeiligkeit = t.a.zeiligkeit;
    const QString dok = QDir(ordner).filePath(QStringLiteral("tabelle.kzq"));
    Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    platform::clearResponders();
    befehlbeantwortet(kNeu, QString(), 3);
    platform::clearResponders();
    ASSERT_EQ(mincad->CObjektliste.count(), 0) << verlauf(s);
    Protokoll op = befehlbeantwortet(kOeffnen, dok, 3);
    platform::clearResponders();
    e = mincad;
    const tobjekt_mincad* g = nullptr;
    for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
        if (!o(i).geloescht && o(i).isttabelle())
            g = &o(i);
    ASSERT_NE(g, nullptr) << verlauf(op);
    EXPECT_EQ(gespeichert(*g), soll);
    EXPECT_EQ(g->tabelle->a.zeiligkeit, zeiligkeit);
    EXPECT_EQ(e->CUndoliste.count(), 0);
}
