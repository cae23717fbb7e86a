// The switches, kinds and counts of the legend, table and layer-polygon
// blocks: a value outside its range or set takes its default, the document
// (or the settings file) still loads, and the read's notes name the value.
#include "app/dokument.h"
#include "app/einstellungen.h"
#include "app/legendenanschluss.h"
#include "base/dateien.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/cptlegende.h"
#include "legends/lrslegende.h"
#include "legends/tabelle.h"
#include "legends/textlegende.h"
#include "platform/folders.h"
#include "platform/testsupport.h"
#include "sheet/homogenlegende.h"
#include "sheet/schichtpolygone.h"
#include "tests/support/programmbloecke.h"
#include "tests/support/wertersetzen.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace
{

/// One ranged value of a block: how to set and get it, two values in its
/// range that tell its place in the written document, and its default.
struct Blockfall {
    const char* name;                 ///< the name the note gives
    std::function<void(int)> setzen;  ///< sets the value in memory
    std::function<int()> holen;       ///< the value in memory
    int a, b;                         ///< two values in range
    int vorgabe;                      ///< taken for a value outside
    std::function<void()> anlegen{};  ///< makes the object that holds the value (tables, polygons)
};

/// A field of an object reached through a global pointer (the field may be
/// one of a base class).
template <class T, class B, class F>
Blockfall fall(const char* name, T*& objekt, F B::*feld, int a, int b, int vorgabe)
{
    return {name, [&objekt, feld](int v) { (objekt->*feld) = F(v); },
            [&objekt, feld] { return int(objekt->*feld); }, a, b, vorgabe};
}

/// Values outside every range and set the cases have.
const char* const kAusserhalb[] = {"1000", "-2", "7", "2147483647", "-2147483648"};

QList<QByteArray> geschriebenezeilen() { return zeilenohneenden(dokumentbytes()); }

/// True when a note of the messages names `name`.
template <class Meldungen> bool hinweisfuer(const Meldungen& meldungen, const char* name)
{
    const QString teil = QStringLiteral(" für %1 (").arg(QLatin1String(name));
    for (const auto& m : meldungen)
        if (m.titel == QLatin1String("Hinweis") && m.text.contains(teil))
            return true;
    return false;
}

void eineTabelle()
{
    handletab->null();
    handletab->anztabellen = 1;
    ttabelle& t = handletab->tabelle(1);
    t.null();
    t.anzspalten = 2;
    t.anzzeilen = 1;
    t.tabzeile[1].tiefe = 1.5;
    t.tabzeile[1].wert[0] = QStringLiteral("12");
}

void einPolygon()
{
    schichtpolygone->nullen();
    schichtpolygone->setzeanzahl(1);
    rschichtpolygon& p = schichtpolygone->polygon(1);
    p.anzpkte = 3;
    p.x[2] = 10;
    p.y[3] = 5;
}

class Blockbereiche : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ASSERT_TRUE(programmbloeckeanmelden());
    }
    void TearDown() override
    {
        dokumentzuruecksetzen();
        dokumentregisterleeren();
    }
};

} // namespace

TEST_F(Blockbereiche, ValuesOutsideTheirSetTakeTheirDefaultWithANote)
{
    const auto tabfeld = [](const char* name, int ttabelle::*feld, int a, int b, int vorgabe) {
        return Blockfall{name, [feld](int v) { handletab->tabelle(1).*feld = v; },
                         [feld] { return handletab->tabelle(1).*feld; }, a, b, vorgabe, eineTabelle};
    };
    const auto gw = [](int i, const char* name, bool art, int a, int b, int vorgabe) {
        return Blockfall{name,
                         [i, art](int v) { (art ? textlegende->gwsymbol[size_t(i)].art : textlegende->gwsymbol[size_t(i)].darstellen) = v; },
                         [i, art] { return art ? textlegende->gwsymbol[size_t(i)].art : textlegende->gwsymbol[size_t(i)].darstellen; },
                         a, b, vorgabe};
    };
    const auto probe = [](int i, const char* name, bool art, int a, int b, int vorgabe) {
        return Blockfall{name,
                         [i, art](int v) { (art ? textlegende->probensymbol[size_t(i)].art : textlegende->probensymbol[size_t(i)].darstellen) = v; },
                         [i, art] { return art ? textlegende->probensymbol[size_t(i)].art : textlegende->probensymbol[size_t(i)].darstellen; },
                         a, b, vorgabe};
    };
    const Blockfall faelle[] = {
        // general legend
        fall("boollegende", allgemeinlegende, &tallgemeinlegende::boollegende, JA, NEIN, NEIN),
        fall("mitrahmen", allgemeinlegende, &tallgemeinlegende::mitrahmen, NEIN, JA, JA),
        fall("mitdateinamen", allgemeinlegende, &tallgemeinlegende::mitdateinamen, 0, 2, 1),
        fall("mitdatumuhrzeit", allgemeinlegende, &tallgemeinlegende::mitdatumuhrzeit, 1, 3, 0),
        // probing legend
        fall("mitlegende", lrslegende, &tlrslegende::mitlegende, JA, NEIN, NEIN),
        fall("breiteautomatisch", lrslegende, &tlrslegende::breiteautomatisch, NEIN, JA, JA),
        fall("hoeheautomatisch", lrslegende, &tlrslegende::hoeheautomatisch, NEIN, JA, JA),
        // text legend
        fall("boollegende", textlegende, &ttextlegende::boollegende, JA, NEIN, NEIN),
        fall("legendemitrahmen", textlegende, &ttextlegende::legendemitrahmen, NEIN, JA, JA),
        gw(2, "gwsymbol.darstellen", false, NEIN, JA, JA),
        gw(2, "gwsymbol.art", true, 1, 5, 3),
        gw(5, "gwsymbol.art", true, 1, 2, 5),
        probe(1, "probensymbol.darstellen", false, JA, NEIN, NEIN),
        probe(3, "probensymbol.art", true, 1, 2, 3),
        // soil and consistency legend
        fall("mitvorhhptbod", bodkonlegende, &tbodkonlegende::mitvorhhptbod, JA, NEIN, NEIN),
        fall("mitkurztext", bodkonlegende, &tbodkonlegende::mitkurztext, JA, NEIN, NEIN),
        fall("mitallekon", bodkonlegende, &tbodkonlegende::mitallekon, NEIN, JA, JA),
        fall("mitvorhkon", bodkonlegende, &tbodkonlegende::mitvorhkon, JA, NEIN, NEIN),
        fall("mitallelag", bodkonlegende, &tbodkonlegende::mitallelag, JA, NEIN, NEIN),
        fall("mitvorhlag", bodkonlegende, &tbodkonlegende::mitvorhlag, JA, NEIN, NEIN),
        fall("mitvorhverwitterung", bodkonlegende, &tbodkonlegende::mitvorhverwitterung, JA, NEIN, NEIN),
        fall("mitlegende", bodkonlegende, &tbodkonlegende::mitlegende, NEIN, JA, JA),
        fall("hoeheauto", bodkonlegende, &tbodkonlegende::hoeheauto, NEIN, JA, JA),
        // zone legend (the TAB line of the probing count)
        fall("boollegende", homogenlegende, &thomogenlegende::boollegende, NEIN, JA, JA),
        fall("nurvorhandene_nehmen", homogenlegende, &thomogenlegende::nurvorhandene_nehmen, NEIN, JA, JA),
        fall("mitfarben", homogenlegende, &thomogenlegende::mitfarben, JA, NEIN, NEIN),
        // CPT colour legend
        fall("mitlegende", cptlegende, &tcptlegende::mitlegende, JA, NEIN, NEIN),
        fall("breiteautomatisch", cptlegende, &tcptlegende::breiteautomatisch, NEIN, JA, JA),
        fall("cptfarbig", cptlegende, &tcptlegende::cptfarbig, JA, NEIN, NEIN),
        fall("konsistenzverwenden", cptlegende, &tcptlegende::konsistenzverwenden, JA, NEIN, NEIN),
        // sheet table
        tabfeld("abshoehe", &ttabelle::abshoehe, 1, 2, 0),
        tabfeld("stellen", &ttabelle::stellen, 0, 4, 2),
        tabfeld("mittiefen", &ttabelle::mittiefen, NEIN, JA, JA),
        tabfeld("vertikalzentrieren", &ttabelle::vertikalzentrieren, JA, NEIN, NEIN),
        tabfeld("binerdwaerme", &ttabelle::binerdwaerme, JA, NEIN, NEIN),
        tabfeld("mitmaechtigkeit", &ttabelle::mitmaechtigkeit, NEIN, JA, JA),
    };
    for (const Blockfall& f : faelle) {
        const auto vorbereitet = [&f] {
            dokumentzuruecksetzen();
            if (f.anlegen)
                f.anlegen();
        };
        vorbereitet();
        f.setzen(f.a);
        const QList<QByteArray> x = geschriebenezeilen();
        f.setzen(f.b);
        const QList<QByteArray> y = geschriebenezeilen();
        for (const char* falsch : kAusserhalb) {
            int nr = -1;
            const QList<QByteArray> g = wertersetzt(x, y, falsch, &nr);
            vorbereitet();
            f.setzen(f.a);
            const Leseergebnis e = dokumentauslesen(g.join("\r\n"), QStringLiteral("x"), false);
            ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << f.name << " " << falsch << ": " << e.fehler.toStdString();
            EXPECT_EQ(f.holen(), f.vorgabe) << f.name << " " << falsch;
            EXPECT_TRUE(hinweisfuer(e.meldungen, f.name)) << f.name << " " << falsch;
            // The default is what the next save writes, and it reads back silently.
            const QByteArray gespeichert = dokumentbytes();
            const QList<QByteArray> z = zeilenohneenden(gespeichert);
            ASSERT_EQ(z.size(), g.size()) << f.name;
            for (int i = 0; i < z.size(); ++i)
                if (i != nr) {
                    EXPECT_EQ(z[i], g[i]) << f.name << " " << falsch << " changed line " << i + 1;
                }
            vorbereitet();
            const Leseergebnis w = dokumentauslesen(gespeichert, QStringLiteral("x"), false);
            EXPECT_EQ(w.ausgang, Leseausgang::Gelesen);
            EXPECT_FALSE(hinweisfuer(w.meldungen, f.name)) << f.name;
        }
    }
}

// The note names the line that holds the value.
TEST_F(Blockbereiche, TheNoteNamesTheLine)
{
    allgemeinlegende->mitdateinamen = 0;
    const QList<QByteArray> x = geschriebenezeilen();
    allgemeinlegende->mitdateinamen = 2;
    int nr = -1;
    const QList<QByteArray> g = wertersetzt(x, geschriebenezeilen(), "9", &nr);
    dokumentzuruecksetzen();
    const Leseergebnis e = dokumentauslesen(g.join("\r\n"), QStringLiteral("x"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen);
    ASSERT_EQ(e.meldungen.size(), 1u);
    EXPECT_EQ(e.meldungen[0].text,
              QStringLiteral("Zeile %1: ungültiger Wert 9 für mitdateinamen (0..2), es wird 1 genommen|").arg(nr + 1));
}

// Line 9 of the soil legend and of a table: a field that is no number keeps
// the rule of the older files (0, or 6 for the table's last two fields)
// without a note.
TEST_F(Blockbereiche, SwitchFieldsThatAreNoNumbersKeepTheirOldRule)
{
    eineTabelle();
    handletab->tabelle(1).vertikalzentrieren = JA;
    handletab->tabelle(1).binerdwaerme = NEIN;
    QList<QByteArray> z = geschriebenezeilen();
    handletab->tabelle(1).vertikalzentrieren = NEIN;
    int nr = -1;
    z = wertersetzt(z, geschriebenezeilen(), "5", &nr);
    ASSERT_TRUE(z[nr].contains('#'));
    z[nr] = "5 # x # 77 # y #";
    dokumentzuruecksetzen();
    const Leseergebnis e = dokumentauslesen(z.join("\r\n"), QStringLiteral("x"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.mittiefen, JA);
    EXPECT_EQ(t.vertikalzentrieren, 0);
    EXPECT_EQ(t.binerdwaerme, NEIN);
    EXPECT_EQ(t.mitmaechtigkeit, NEIN);
    EXPECT_TRUE(hinweisfuer(e.meldungen, "binerdwaerme"));
    EXPECT_FALSE(hinweisfuer(e.meldungen, "vertikalzentrieren"));
    EXPECT_FALSE(hinweisfuer(e.meldungen, "mitmaechtigkeit"));
}

// The pattern strips of a layer polygon advance by its hatching width: a
// width below the dialog's least one (which would never end the strips)
// takes the default; the document loads.
TEST_F(Blockbereiche, LayerPolygonHatchingWidthBelowItsLeastTakesTheDefault)
{
    einPolygon();
    schichtpolygone->polygon(1).schraffbreite = 1.0;
    const QList<QByteArray> x = geschriebenezeilen();
    schichtpolygone->polygon(1).schraffbreite = 3.0;
    const QList<QByteArray> y = geschriebenezeilen();
    for (const char* falsch : {"0", "-1", "1e-300", "0.05", "-1e308"}) {
        const QList<QByteArray> g = wertersetzt(x, y, falsch);
        dokumentzuruecksetzen();
        const Leseergebnis e = dokumentauslesen(g.join("\r\n"), QStringLiteral("x"), false);
        ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << falsch << ": " << e.fehler.toStdString();
        ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
        EXPECT_EQ(schichtpolygone->polygon(1).schraffbreite, kSchraffbreiteStandard) << falsch;
        EXPECT_TRUE(hinweisfuer(e.meldungen, "schraffbreite")) << falsch;
    }
    const QList<QByteArray> g = wertersetzt(x, y, "0.1");
    dokumentzuruecksetzen();
    const Leseergebnis e = dokumentauslesen(g.join("\r\n"), QStringLiteral("x"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen);
    EXPECT_DOUBLE_EQ(schichtpolygone->polygon(1).schraffbreite, 0.1);
    EXPECT_TRUE(e.meldungen.empty());
}

// A pen width beyond the range of a single cannot be held (it would be
// written as infinity and not read back): it takes the default.
TEST_F(Blockbereiche, LayerPolygonPenWidthBeyondASingleTakesTheDefault)
{
    einPolygon();
    schichtpolygone->polygon(1).stift.penwidth = 0.5f;
    const QList<QByteArray> x = geschriebenezeilen();
    schichtpolygone->polygon(1).stift.penwidth = 0.75f;
    for (const char* falsch : {"1e308", "-1e308", "3.5e38"}) {
        const QList<QByteArray> g = wertersetzt(x, geschriebenezeilen(), falsch);
        dokumentzuruecksetzen();
        const Leseergebnis e = dokumentauslesen(g.join("\r\n"), QStringLiteral("x"), false);
        ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << falsch << ": " << e.fehler.toStdString();
        EXPECT_EQ(schichtpolygone->polygon(1).stift.penwidth, 0.2f) << falsch;
        EXPECT_TRUE(hinweisfuer(e.meldungen, "stift.penwidth")) << falsch;
        const QByteArray gespeichert = dokumentbytes();
        dokumentzuruecksetzen();
        EXPECT_EQ(dokumentauslesen(gespeichert, QStringLiteral("x"), false).ausgang, Leseausgang::Gelesen);
        einPolygon();
        schichtpolygone->polygon(1).stift.penwidth = 0.75f;
    }
}

// A text holding a line break (a pasted text may hold a lone CR) is written
// as one line, its breaks as blanks, so that the document reads back in step.
TEST_F(Blockbereiche, TextsWithLineBreaksAreWrittenAsOneLine)
{
    eineTabelle();
    handletab->tabelle(1).myname = QStringLiteral("Wasser\rgehalt\nBS 1");
    handletab->tabelle(1).tabzeile[1].wert[0] = QStringLiteral("1\r\n2");
    const QByteArray a = dokumentbytes();
    dokumentzuruecksetzen();
    const Leseergebnis e = dokumentauslesen(a, QStringLiteral("x"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    ASSERT_EQ(handletab->anztabellen, 1);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Wasser gehalt BS 1"));
    EXPECT_EQ(handletab->tabelle(1).tabzeile[1].wert[0], QStringLiteral("1  2"));
    EXPECT_EQ(dokumentbytes(), a);

    // The same for the files written line by line and the blocks in memory.
    const QString name = platform::newTestFolder() + QStringLiteral("z.txt");
    TextFileWriter w;
    ASSERT_TRUE(w.open(name));
    w.writeLine(QStringLiteral("a\rb"));
    w.writeLine(QStringLiteral("c"));
    ASSERT_TRUE(w.commit());
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a b\r\nc\r\n"));
    Speicherziel z;
    z.zeile(QStringLiteral("x\ny"));
    EXPECT_EQ(z.daten(), QByteArray("x y\r\n"));
}

// The legends' blocks in the settings file give their notes there, with the line.
TEST_F(Blockbereiche, SettingsFileLegendValuesGiveANoteWithTheLine)
{
    textlegendeanmelden(); // the legends' settings blocks
    einstellungengrundwerte();
    const QString name = platform::newTestFolder() + QStringLiteral("e.alg");
    const auto zeilen = [&name] {
        EXPECT_EQ(einstellungenschreiben(name), QString());
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return zeilenohneenden(f.readAll());
    };
    bodkonlegende->mitvorhkon = JA;
    const QList<QByteArray> x = zeilen();
    bodkonlegende->mitvorhkon = NEIN;
    int nr = -1;
    const QList<QByteArray> g = wertersetzt(x, zeilen(), "300", &nr);
    bodkonlegende->mitvorhkon = JA;
    TextFileReader d;
    d.openBytes(g.join("\r\n"), QStringLiteral("x.alg"));
    QString kennung;
    ASSERT_TRUE(d.readLine(kennung));
    QStringList hinweise;
    einstellungenlesen(d, einstellungsversion(kennung), &hinweise);
    EXPECT_FALSE(d.hasError()) << d.errorMessage().toStdString();
    EXPECT_EQ(bodkonlegende->mitvorhkon, NEIN);
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_EQ(hinweise[0],
              QStringLiteral("Zeile %1: ungültiger Wert 300 für mitvorhkon (5..6), es wird 6 genommen").arg(nr + 1));

    // The zone legend rides on a line of its own (item 81).
    homogenlegende->mitfarben = JA;
    const QList<QByteArray> h = zeilen();
    homogenlegende->mitfarben = NEIN;
    const QList<QByteArray> hg = wertersetzt(h, zeilen(), "-7", &nr);
    homogenlegende->mitfarben = JA;
    TextFileReader dh;
    dh.openBytes(hg.join("\r\n"), QStringLiteral("x.alg"));
    ASSERT_TRUE(dh.readLine(kennung));
    hinweise.clear();
    einstellungenlesen(dh, einstellungsversion(kennung), &hinweise);
    EXPECT_FALSE(dh.hasError()) << dh.errorMessage().toStdString();
    EXPECT_EQ(homogenlegende->mitfarben, NEIN);
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise[0].startsWith(QStringLiteral("Zeile %1: ungültiger Wert -7 für mitfarben").arg(nr + 1)))
        << hinweise[0].toStdString();
    einstellungengrundwerte();
    textlegendeabmelden();
}
