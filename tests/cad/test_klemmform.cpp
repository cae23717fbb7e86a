// The clipboard form of the drawing objects: every kind written and read
// back identical, the offsets of pasting, pictures, and damaged buffers
// refused without harm.
#include "base/klemmbrett.h"
#include "cad/klemmform.h"
#include "cad/objektliste.h"
#include "graphics/bittmap.h"
#include "tests/cad/cadtest.h"

using namespace cadtest;

namespace
{

// The path ends with a slash, so file names are appended to it directly.
const QString kBilder = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/");

class KlemmForm : public CadTest
{
  protected:
    /// The values an object appends.
    static QStringList werte(const tobjekt_mincad& o)
    {
        tklemmbrett ck;
        mywriteklemm(o, ck);
        return ck.zeichenketten;
    }
    /// Reads an object from the lines as the clipboard's owner does: the
    /// kind first, then the object made by the list's add operation.
    static bool lies(TObjektliste& liste, const QStringList& zeilen, double dx = 0, double dy = 0)
    {
        tklemmbrett ck;
        ck.zeichenketten = zeilen;
        qint32 art = 0;
        if (!ck.getint(art))
            return false;
        // The object joins the list before its values are read, so a refused block still leaves
        // one object behind. Only an unreadable kind adds nothing.
        const qint32 i = liste.addart(tcollecart(art));
        return myreadklemm(*liste.get(i), tcollecart(art), ck, dx, dy);
    }
};

} // namespace

TEST_F(KlemmForm, EveryKindComesBackIdentical)
{
    TObjektliste liste;
    allearten(liste, kBilder + QStringLiteral("kachel.png"));
    // Fixed indices depend on this set and its order: 29 below, and 30, 44 and 45 in the test of
    // damaged buffers.
    ASSERT_EQ(liste.count(), 46);
    TObjektliste zurueck;
    for (qint32 i = 0; i < liste.count(); ++i) {
        const tobjekt_mincad& o = *liste.get(i);
        const QStringList z = werte(o);
        ASSERT_FALSE(z.isEmpty());
        EXPECT_EQ(z[0], QString::number(qint32(o.art)));
        ASSERT_TRUE(lies(zurueck, z)) << "object " << i;
        // lies() appends, so the object just read is the last one.
        const tobjekt_mincad& n = *zurueck.get(zurueck.count() - 1);
        // A diagram's slots beyond its value count are not carried; the
        // comparison of the values written covers it.
        if (o.isttext() && o.texte->s_s_t.isEmpty()) {
            // The general comparison would fail here, since a blank is not an empty string.
            EXPECT_EQ(n.texte->s_s_t, QStringLiteral(" ")) << "an empty text comes back as one blank";
        } else if (!o.istdiagramm()) {
            EXPECT_TRUE(objektesindgleich(o, n)) << "object " << i;
        }
        // Writing the copy again must give the same lines. This holds for the empty text too,
        // because it is already written as a blank.
        EXPECT_EQ(werte(n), z) << "object " << i;
    }
    EXPECT_TRUE(zurueck.get(29)->bittmapp->geladen());
}

TEST_F(KlemmForm, ValuesOfALineInTheirOrder)
{
    TObjektliste liste;
    tlinie_mincad l = linie(1, 2, 3.5, -4, 2 | kBitMassstriche, 25);
    l.penw = 0.5f;
    l.myrgb = {10, 20, 30};
    l.tuep = 0;
    l.artstrichel = 2;
    l.strichellaenge = 2.5f;
    liste.addline(l);
    // The dash length 2.5 comes before the dash kind 2. The 66 is 2 with the bit 64 of
    // kBitMassstriche added, and the last value is the 25 passed to linie().
    EXPECT_EQ(werte(*liste.get(0)), (QStringList{"1", "1.000000000", "2.000000000", "3.500000000", "-4.000000000",
                                                 "0.500000000", "10", "20", "30", "0", "2.500000000", "2", "66",
                                                 "25.000000000"}));
}

TEST_F(KlemmForm, PastingMovesLinesTextsAndPicturesButNotPolygons)
{
    TObjektliste liste;
    liste.addline(linie(0, 0, 20, 10, 0));
    ttexte_mincad t;
    t.x1 = 5;
    t.y1 = 6;
    liste.addtext(t); // an empty text
    tpolygon_mincad p;
    p.pyg.add(0, 0);
    p.pyg.add(10, 0);
    p.pyg.add(10, 10);
    liste.addpolygon(p);
    tbittmap b(QStringLiteral("*"));
    b.setzedateiname(kBilder + QStringLiteral("kachel.png"));
    ASSERT_TRUE(b.ladedatei(b.getdateiname(), 1, 100));
    b.rx = 1;
    b.ry = 2;
    b.rb = 3;
    b.rh = 4;
    liste.addbitmapmit(b);

    TObjektliste neu;
    for (qint32 i = 0; i < liste.count(); ++i)
        ASSERT_TRUE(lies(neu, werte(*liste.get(i)), 10, 5));
    const tlinie_mincad& nl = *neu.get(0)->linie;
    // Both ends move by (10, 5): (0, 0) becomes (10, 5) and (20, 10) becomes (30, 15).
    EXPECT_EQ(std::vector<double>({nl.x1, nl.y1, nl.x2, nl.y2}), std::vector<double>({10, 5, 30, 15}));
    EXPECT_EQ(neu.get(1)->texte->x1, 15);
    EXPECT_EQ(neu.get(1)->texte->y1, 11);
    EXPECT_EQ(neu.get(1)->texte->s_s_t, QStringLiteral(" ")) << "an empty text is pasted as one blank";
    const tschraff& np = neu.get(2)->polyg->pyg;
    EXPECT_EQ(np.getanz(), 3);
    // Points count from 1. Point 2 was (10, 0) and point 3 was (10, 10); a shifted polygon would
    // give 20 here and 15 for the y below.
    EXPECT_EQ(np.getxwert(2), 10);
    EXPECT_EQ(np.getywert(3), 10);
    // The corner moves from (1, 2) to (11, 7), while the width stays 3.
    EXPECT_EQ(neu.get(3)->bittmapp->getrx(), 11);
    EXPECT_EQ(neu.get(3)->bittmapp->getry(), 7);
    EXPECT_EQ(neu.get(3)->bittmapp->getrb(), 3);
}

TEST_F(KlemmForm, PicturesKeepTheirPageAndMissingFilesStayEmptyPictures)
{
    TObjektliste liste;
    // A reference to the picture inside the list, so the settings below change the very object
    // that werte() writes.
    tbittmap& b = *liste.get(liste.addbitmap())->bittmapp;
    const QString pdf = kBilder + QStringLiteral("seiten.pdf");
    b.setzedateiname(pdf);
    ASSERT_TRUE(b.ladedatei(pdf, 2, 100));
    b.setzeaktpdfpage(2);
    b.rb = 50;
    b.rh = 70;
    TObjektliste neu;
    ASSERT_TRUE(lies(neu, werte(*liste.get(0))));
    const tbittmap& n = *neu.get(0)->bittmapp;
    EXPECT_TRUE(n.geladen());
    EXPECT_EQ(n.getaktpdfpage(), 2);
    EXPECT_EQ(n.geturhoehe(), b.geturhoehe()) << "the page pasted is the page copied";

    // A picture whose file is gone is still written and pasted, without image.
    QStringList z = werte(*liste.get(0));
    z[1] = kBilder + QStringLiteral("gibtsnicht.png");
    ASSERT_TRUE(lies(neu, z));
    EXPECT_FALSE(neu.get(1)->bittmapp->geladen());
    EXPECT_EQ(werte(*neu.get(1)).mid(2), z.mid(2));
}

TEST_F(KlemmForm, DeletedObjectsAppendNothingAndFontSlotsAbove25Become0)
{
    TObjektliste liste;
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("A");
    liste.addtext(t);
    QStringList z = werte(*liste.get(0));
    z[9] = QStringLiteral("26");
    TObjektliste neu;
    ASSERT_TRUE(lies(neu, z));
    EXPECT_EQ(neu.get(0)->texte->chsetnr, 0);
    liste.get(0)->geloescht = true;
    EXPECT_TRUE(werte(*liste.get(0)).isEmpty());
}

TEST_F(KlemmForm, DamagedBuffersAreRefusedAndLeaveTheObjectAsMade)
{
    TObjektliste liste;
    allearten(liste, kBilder + QStringLiteral("kachel.png"));
    for (qint32 i = 0; i < liste.count(); ++i) {
        const QStringList z = werte(*liste.get(i));
        // Every cut of the block.
        for (qsizetype n = 1; n < z.size(); ++n) {
            // Each cut gets its own list, so index 0 is the refused object. Cuts start at one line
            // because without a kind no object would be made to compare.
            TObjektliste neu;
            EXPECT_FALSE(lies(neu, z.mid(0, n))) << "object " << i << " cut at " << n;
            TObjektliste frisch;
            frisch.addart(liste.get(i)->art);
            // The refused object must equal a newly made one of its kind, so values read before
            // the cut may not remain in it.
            EXPECT_TRUE(objektesindgleich(*neu.get(0), *frisch.get(0))) << "object " << i << " cut at " << n;
        }
    }
    // Counts beyond the model are refused.
    struct Fall {
        qint32 objekt;   // index in the drawing
        qsizetype zeile; // line replaced
        const char* wert;
    };
    const Fall faelle[] = {{30, 26, "5001"}, {30, 26, "-1"}, {44, 6, "9"}, {44, 7, "21"}, {45, 34, "101"}};
    for (const Fall& f : faelle) {
        QStringList z = werte(*liste.get(f.objekt));
        // Guards the index, since a block shorter than expected would make the assignment below
        // run past its end.
        ASSERT_LT(f.zeile, z.size());
        z[f.zeile] = QString::fromLatin1(f.wert);
        TObjektliste neu;
        EXPECT_FALSE(lies(neu, z)) << "object " << f.objekt << " line " << f.zeile << " = " << f.wert;
    }
    // A value that is no finite number never reaches the object.
    for (const char* wert : {"nan", "inf", "-inf", "1e400", "x"}) {
        QStringList z = werte(*liste.get(0));
        z[1] = QString::fromLatin1(wert);
        TObjektliste neu;
        if (lies(neu, z)) {
            // Refusing the block is as acceptable as reading it with a finite substitute; only a
            // non-finite x1 fails.
            EXPECT_TRUE(std::isfinite(neu.get(0)->linie->x1)) << wert;
        }
    }
}
