// The text form of the drawing objects: the fixture drawing with every kind
// round trip byte-identical, the edge cases of the blocks and the limits.
#include "base/zahlen.h"
#include "cad/objektliste.h"
#include "cad/textform.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/cad/cadtest.h"
#include "tests/graphics/kerneltest.h"

#include <QDir>
#include <QTemporaryDir>

using namespace cadtest;

namespace
{

class TextForm : public CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QString pfad(const QString& name) const { return dir.filePath(name); }

    /// Reads one object of the kind from the lines (the count line on).
    std::unique_ptr<tobjekt_mincad> lies(tcollecart art, const QStringList& zeilen, bool* ok = nullptr,
                                         QString* fehler = nullptr)
    {
        TextFileReader f;
        f.openBytes((zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(),
                    QStringLiteral("t"));
        auto o = std::make_unique<tobjekt_mincad>();
        o->setzeart(art);
        const bool gelesen = o->myread(f);
        if (ok)
            *ok = gelesen;
        if (fehler)
            *fehler = f.errorString();
        rest = {};
        while (!f.atEnd())
            rest << f.readLine();
        return o;
    }
    /// The lines an object writes.
    QStringList schreibe(const tobjekt_mincad& o)
    {
        TextFileWriter f;
        EXPECT_TRUE(f.open(pfad(QStringLiteral("o.txt"))));
        o.mywrite(f);
        EXPECT_TRUE(f.commit());
        TextFileReader r;
        EXPECT_TRUE(r.open(pfad(QStringLiteral("o.txt"))));
        QStringList z;
        while (!r.atEnd())
            z << r.readLine();
        return z;
    }

    QTemporaryDir dir;
    QStringList rest; // lines left after the last lies
};

} // namespace

TEST_F(TextForm, FixtureWithEveryKindRoundTripsByteIdentical)
{
    // The checked-in fixture names its picture without a folder; it is found
    // beside the drawing.
    QFile::copy(datenpfad(QStringLiteral("alle_arten.txt")), pfad(QStringLiteral("alle_arten.txt")));
    QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"),
                pfad(QStringLiteral("kachel.png")));
    if (qEnvironmentVariableIsSet("QUOR_UPDATE_GOLDENS")) {
        TObjektliste neu;
        allearten(neu, pfad(QStringLiteral("kachel.png")));
        QByteArray bytes = zeichnungsbytes(neu, pfad(QStringLiteral("neu.txt")));
        bytes.replace(QDir::toNativeSeparators(pfad(QStringLiteral("kachel.png"))).toLatin1(), "kachel.png");
        QFile g(datenpfad(QStringLiteral("alle_arten.txt")));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(bytes);
        return;
    }
    TextFileReader f;
    ASSERT_TRUE(oeffnetextlesen(f, pfad(QStringLiteral("alle_arten.txt")), 0));
    TObjektliste liste;
    ASSERT_TRUE(lieszeichnung(f, liste)) << f.errorMessage().toStdString();
    ASSERT_EQ(liste.count(), 24 + 5 + 1 + 7 + 7 + 2);
    const QByteArray erst = zeichnungsbytes(liste, pfad(QStringLiteral("1.txt")));

    TextFileReader f2;
    ASSERT_TRUE(oeffnetextlesen(f2, pfad(QStringLiteral("1.txt")), 0));
    TObjektliste zweite;
    ASSERT_TRUE(lieszeichnung(f2, zweite)) << f2.errorMessage().toStdString();
    EXPECT_EQ(zeichnungsbytes(zweite, pfad(QStringLiteral("2.txt"))), erst);
    for (qint32 i = 0; i < liste.count(); ++i) {
        EXPECT_TRUE(objektesindgleich(*liste.get(i), *zweite.get(i))) << "object " << i;
        EXPECT_EQ(liste.get(i)->ebene, zweite.get(i)->ebene);
    }

    // Apart from the picture's folder the fixture comes back as it was.
    QFile g(datenpfad(QStringLiteral("alle_arten.txt")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    QByteArray ohneordner = erst;
    ohneordner.replace(pfad(QStringLiteral("kachel.png")).toLatin1(), "kachel.png");
    EXPECT_EQ(ohneordner, g.readAll());
}

TEST_F(TextForm, LineBlockIsThreeLinesWithItsThirteenValues)
{
    TObjektliste l;
    tlinie_mincad li = linie(2.5, -0.001, 0, 297, 2 | 64, 25);
    li.penw = 0.2f;
    l.addline(li);
    l.get(0)->ebene = 12;
    const QStringList z = schreibe(*l.get(0));
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0], "1 & 12");
    EXPECT_EQ(z[1], "1");
    EXPECT_EQ(
        z[2],
        " 2.50000000000000E+0000 -1.00000000000000E-0003  0.00000000000000E+0000  2.97000000000000E+0002 "
        "0.20000 0 0 0 0 5.00 0 66  2.50000000000000E+0001");
    auto o = lies(tcollecart::cl_linie_, z.mid(1));
    EXPECT_TRUE(objektesindgleich(*o, *l.get(0)));
    EXPECT_EQ(o->linie->penw, 0.2f);
}

TEST_F(TextForm, TextsKeepEmptyTextsAndCharactersAbove255)
{
    TObjektliste l;
    ttexte_mincad t;
    l.addtext(t);
    QStringList z = schreibe(*l.get(0));
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[3], "   ");
    EXPECT_EQ(lies(tcollecart::cl_text_, z.mid(1))->texte->s_s_t, "   ");

    t.s_s_t = QStringLiteral("A\u0394b");
    t.chsetnr = 3;
    l.addtext(t);
    z = schreibe(*l.get(1));
    EXPECT_EQ(z[1], "2\t3\t65\t916\t98\t");
    EXPECT_EQ(z[3], "A?b"); // the file's code page has no Delta
    auto o = lies(tcollecart::cl_text_, z.mid(1));
    EXPECT_EQ(o->texte->s_s_t, t.s_s_t);
    EXPECT_EQ(o->texte->chsetnr, 3);
}

TEST_F(TextForm, BlocksOfOlderAndNewerWriters)
{
    // A polygon from before the frame line carried " ## " stays closed; a
    // block of a newer writer with more lines than known reads its symbol
    // line and skips exactly the lines after it. (It used to leave the
    // symbol line unread and skip as many lines as were extra, one short:
    // the next block was read from its last line.)
    const QStringList alt = {"11",
                             "1 2 3",
                             "0 0 0  2.00000000000000E-0001",
                             "0 0 0  2.00000000000000E-0001",
                             "1  5.00000000000000E+0000",
                             "6 5 5  2.00000000000000E+0000 #",
                             "0 45  5.00000000000000E+0000  5.00000000000000E+0000  0.00000000000000E+0000",
                             "1",
                             " 1.00000000000000E+0000  2.00000000000000E+0000",
                             "Strich",
                             "neu 1",
                             "neu 2",
                             "naechstes"};
    auto p = lies(tcollecart::cl_poly_, alt);
    EXPECT_EQ(p->polyg->schliessen, 5);
    EXPECT_EQ(p->polyg->rahmartst, 1);
    EXPECT_EQ(p->polyg->mychar, u'#');
    EXPECT_EQ(p->polyg->symbolnr, 2);
    EXPECT_EQ(p->polyg->schraffieren, 5);
    EXPECT_EQ(rest, QStringList{"naechstes"});

    // The symbol is looked up by name when the count fits.
    QStringList passend = alt.mid(0, 10);
    passend[0] = "9";
    p = lies(tcollecart::cl_poly_, passend);
    EXPECT_EQ(p->polyg->symbolnr, 2);
    // An unknown symbol clears the symbol hatching.
    passend[9] = "Unbekannt";
    p = lies(tcollecart::cl_poly_, passend);
    EXPECT_EQ(p->polyg->symbolnr, 1);
    EXPECT_EQ(p->polyg->schraffieren, 0);
    // An empty symbol line names no symbol (the writer had none for the
    // number): the symbol hatching stays. It used to be cleared, so a
    // drawing saved without a symbol file lost its hatching kinds 4 to 6.
    passend[9] = "";
    p = lies(tcollecart::cl_poly_, passend);
    EXPECT_EQ(p->polyg->symbolnr, 1);
    EXPECT_EQ(p->polyg->schraffieren, 5);
    // A block from before the symbol line ends with its points.
    QStringList ohnesymbol = alt.mid(0, 9) << "naechstes";
    ohnesymbol[0] = "8";
    p = lies(tcollecart::cl_poly_, ohnesymbol);
    EXPECT_EQ(p->polyg->symbolnr, 1);
    EXPECT_EQ(rest, QStringList{"naechstes"});

    // A picture block without "##" gets the old picture format.
    const QString bild = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
    auto b = lies(tcollecart::cl_bitmap_, {"2", bild, "1.5 2.5 10 5 5 6"});
    ASSERT_EQ(b->art, tcollecart::cl_bitmap_);
    EXPECT_EQ(b->bittmapp->neuesbitmapformat, 0);
    EXPECT_EQ(b->bittmapp->getaktpdfpage(), 1);
    EXPECT_EQ(b->bittmapp->getrb(), 10);
    // A picture that exists nowhere used to be dropped from the drawing; it
    // now stays as a reference with its name and frame and is written back.
    bool ok = false;
    QString fehler;
    b = lies(tcollecart::cl_bitmap_, {"2 ## 1", pfad("fehlt.png"), "1 2 3 4 5 6 1 100", "weiter"}, &ok,
             &fehler);
    EXPECT_TRUE(ok);
    EXPECT_EQ(b->art, tcollecart::cl_bitmap_);
    EXPECT_FALSE(b->bittmapp->geladen());
    EXPECT_EQ(b->bittmapp->getdateiname(), pfad("fehlt.png"));
    EXPECT_EQ(b->bittmapp->getrh(), 4);
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(rest, QStringList{"weiter"});
    EXPECT_EQ(schreibe(*b).value(2), pfad("fehlt.png"));
}

TEST_F(TextForm, DiagramsAlwaysCarryMinusOneAndDefaultsAreRepaired)
{
    TObjektliste l;
    tucollecmesswert d;
    d.a.idmy01 = 7;
    d.anzwerte = 1;
    l.adddiagrammmit(d);
    const QStringList z = schreibe(*l.get(0));
    EXPECT_EQ(z[1], "16") << "14 lines, one value, the y name";
    EXPECT_EQ(z[2], "-1 -1 -1 -1 25");
    QStringList negativ = z.mid(1);
    negativ[1] = "-1 -1 -1 -1 -3";
    EXPECT_EQ(lies(tcollecart::cl_diagramm_, negativ)->diagramm->a.rmag, 25);
}

TEST_F(TextForm, CountsBeyondTheModelAreRefusedWithAMessage)
{
    TObjektliste l;
    l.addtabelle();
    l.adddiagramm();
    l.addpolygon(tpolygon_mincad{});
    l.addtext(ttexte_mincad{});
    const QStringList tabelle = schreibe(*l.get(0)).mid(1);
    const QStringList diagramm = schreibe(*l.get(1)).mid(1);
    const QStringList polygon = schreibe(*l.get(2)).mid(1);
    const QStringList text = schreibe(*l.get(3)).mid(1);
    struct Fall {
        tcollecart art;
        QStringList zeilen;
        int zeile;
        QString wert;
        QString meldung;
    };
    const Fall faelle[] = {
        {tcollecart::cl_tabelle_, tabelle, 3, "9", "Zu viele Tabellenspalten !"},
        {tcollecart::cl_tabelle_, tabelle, 10, "21", "Zu viele Tabellenzeilen !"},
        {tcollecart::cl_diagramm_, diagramm, 14, "101", "Zu viele Messwerte !"},
        {tcollecart::cl_poly_, polygon, 7, "5001", "Zu viele Polygonpunkte !"},
        {tcollecart::cl_poly_, polygon, 7, "x", "Ganze Zahl erwartet statt \"x\""},
        {tcollecart::cl_diagramm_, diagramm, 4, "1 nan", "Zahl erwartet statt \"nan\""},
        {tcollecart::cl_text_, text, 0, "2\u00e4", "Ganze Zahl erwartet statt \"2\u00e4\""},
        {tcollecart::cl_text_, text, 0, "x\t1\t65", "Ganze Zahl erwartet statt \"x\t1\t65\""},
    };
    for (const Fall& f : faelle) {
        QStringList z = f.zeilen;
        z[f.zeile] = f.wert;
        bool ok = true;
        QString fehler;
        lies(f.art, z, &ok, &fehler);
        EXPECT_FALSE(ok) << f.meldung.toStdString();
        EXPECT_EQ(fehler, f.meldung);
    }
    // A file cut short is an error too, not a silent partial object.
    bool ok = true;
    QString fehler;
    lies(tcollecart::cl_diagramm_, diagramm.mid(0, 5), &ok, &fehler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(fehler.isEmpty());
}

TEST_F(TextForm, FontTableMapsStoredSlotsToLoadedOnes)
{
    // A table naming the standard stroke font in slot 4 and a Windows font
    // in slot 7 finds the first in slot 1 and places the second in a free slot.
    const QStringList z = {"2   #",
                           "4 Nummer des Zeichensatznamens",
                           "STANDARD.STZ",
                           "0  Artset",
                           " ",
                           "7 Nummer des Zeichensatznamens",
                           "Liberation Serif",
                           "1  Artset",
                           "255 0 0 0 700 1 0 0 0 0 0 0 34"};
    TextFileReader f;
    f.openBytes(z.join("\r\n").toLatin1(), "t");
    tzeichensatzzuordnung zuordnung{};
    qint32 gelesen = 0;
    ASSERT_TRUE(lieszeichensatzliste(f, QString(), zuordnung, gelesen)) << f.errorMessage().toStdString();
    EXPECT_EQ(gelesen, 9);
    EXPECT_EQ(zuordnung[4], 1);
    const qint32 neu = zuordnung[7];
    ASSERT_NE(neu, 7 - 100);
    ASSERT_TRUE(istwindowsschrift(neu));
    EXPECT_EQ(zeichensatz(neu)->charname, "Liberation Serif");
    EXPECT_EQ(schriftarten[size_t(neu)]->weight, 700);
    EXPECT_EQ(zuordnung[0], 0);

    QStringList zuviele = {"27   #"};
    TextFileReader g;
    g.openBytes(zuviele.join("\r\n").toLatin1(), "t");
    EXPECT_FALSE(lieszeichensatzliste(g, QString(), zuordnung, gelesen));
    EXPECT_EQ(g.errorString(), "Zu viele Zeichensätze !");
}

TEST_F(TextForm, EveryCutOfTheFixtureReadsWithoutHarm)
{
    // A drawing cut after any line is refused or read as far as it goes,
    // never out of step or out of bounds.
    QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"),
                pfad(QStringLiteral("kachel.png")));
    QFile g(datenpfad(QStringLiteral("alle_arten.txt")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = g.readAll().split('\n');
    int abgelehnt = 0;
    for (qsizetype n = 0; n < zeilen.size(); ++n) {
        QFile h(pfad(QStringLiteral("teil.txt")));
        ASSERT_TRUE(h.open(QIODevice::WriteOnly | QIODevice::Truncate));
        h.write(zeilen.mid(0, n).join('\n'));
        h.close();
        TextFileReader f;
        ASSERT_TRUE(oeffnetextlesen(f, h.fileName(), 0));
        TObjektliste liste;
        if (!lieszeichnung(f, liste))
            ++abgelehnt;
    }
    EXPECT_GT(abgelehnt, zeilen.size() / 2);
}

TEST_F(TextForm, OldFontTableWithoutFontValuesMatchesByNameOnly)
{
    // Without "#" the italic flag and weight are not compared.
    const QStringList z = {"1", "3 Nummer des Zeichensatznamens", "Arial", "1  Artset",
                           "255 0 0 0 700 1 0 0 0 0 0 0 34"};
    TextFileReader f;
    f.openBytes(z.join("\r\n").toLatin1(), "t");
    tzeichensatzzuordnung zuordnung{};
    qint32 gelesen = 0;
    ASSERT_TRUE(lieszeichensatzliste(f, QString(), zuordnung, gelesen)) << f.errorMessage().toStdString();
    EXPECT_EQ(zuordnung[3], 0);
    EXPECT_EQ(gelesen, 5);
}

TEST_F(TextForm, HeadLines)
{
    qint32 art = 0, ebene = 9;
    EXPECT_TRUE(lieskopfzeile("4 & 12", art, ebene));
    EXPECT_EQ(art, 4);
    EXPECT_EQ(ebene, 12);
    EXPECT_TRUE(lieskopfzeile("5", art, ebene));
    EXPECT_EQ(art, 5);
    EXPECT_EQ(ebene, 12);
    EXPECT_FALSE(lieskopfzeile("x & 1", art, ebene));
    // The same on a line's bytes.
    struct Fall {
        const char* zeile;
        bool ok;
        qint32 art, ebene;
    };
    const Fall faelle[] = {{"4 & 12", true, 4, 12}, {" 7\t&\t3 ", true, 7, 3}, {"5", true, 5, 0},
                           {"x & 1", false, 0, 0},  {"1 & \xe4", false, 1, 0},  {"", false, 0, 0}};
    for (const Fall& f : faelle) {
        art = 0, ebene = 0;
        EXPECT_EQ(lieskopfzeilebytes(QByteArrayView(f.zeile), art, ebene), f.ok) << f.zeile;
        if (f.ok) {
            EXPECT_EQ(std::pair(art, ebene), std::pair(f.art, f.ebene)) << f.zeile;
        }
        qint32 art2 = 0, ebene2 = 0;
        EXPECT_EQ(lieskopfzeile(QString::fromLatin1(f.zeile), art2, ebene2), f.ok) << f.zeile;
    }
}

TEST_F(TextForm, AnotherSymbolFileIsChosenInItsDialog)
{
    TSymbolliste s;
    s.dataname = datenpfad(QStringLiteral("MiniCadSymbols.syb"));
    platform::queueResponder([](platform::ModalRequest&) { return 0; }); // cancelled
    EXPECT_FALSE(s.laodnew());
    EXPECT_EQ(s.count(), 0);
    const QString datei = datenpfad(QStringLiteral("MiniCadSymbols.syb"));
    platform::queueResponder([datei](platform::ModalRequest& m) {
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = QStringList{datei};
        return 1;
    });
    EXPECT_TRUE(s.laodnew());
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(platform::pendingResponders(), 0);
}
