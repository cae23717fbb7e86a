// The measured-value diagrams: their document block in every version, the
// clipboard body, deleting, and the frame's hit tests, moves and mirroring.
#include "base/klemmbrett.h"
#include "diagrams/messwert.h"
#include "platform/modal.h"

#include <gtest/gtest.h>

namespace
{

// Saves into a memory target and returns its bytes. With leer set, the block has a diagram count
// of 0 whatever m holds, as the layout test shows with one diagram present.
QByteArray schreiben(tmesswert& m, bool leer = false)
{
    Speicherziel z;
    m.speichern(z, leer);
    return z.daten();
}

/// Reads a block; the stream's first error or "" when none.
QString lesen(tmesswert& m, const QByteArray& block, bool anhaengen = false)
{
    Speicherquelle q(block);
    m.laden(q, anhaengen);
    return q.fehler();
}

/// A diagram with every field away from its default.
void fuellen(tmesswert& m, int k, int paare)
{
    twerte_umesswer& r = m.rec(k);
    r.minmesswert = 1.5;
    r.minlogmesswert = 0.05;
    r.maxmesswert = 40;
    r.dmesswert = 5;
    r.g.links = 3 + k;
    r.g.oben = 99.5;
    r.g.doben = -1.25;
    r.g.breite = 3;
    r.g.hoehe = 7;
    r.balkenbreite = 0.3;
    r.dhoehe = 1;
    r.rmag_messwerte = 30;
    r.rmag_achsen = 20;
    r.ro = 10;
    r.gr = 20;
    r.bl = 30;
    r.stift = {0.7f, 1, 2, 3, 0};
    r.textunter = QStringLiteral("Probe#Labor");
    r.liniendiagramm = 5;
    r.logarithmisch = 5;
    r.mitmesswerten = 5;
    r.booldianame = 6;
    r.boolrechts = 6;
    r.booltiefe = 6;
    r.anzwerte = paare;
    for (int j = 1; j <= paare; ++j) {
        // Both tables are filled from index 1. Multiples of 0.5 and 2.25 are exact in a float,
        // pair 4 being 2 and 9, so the tests can compare values with == after a round trip.
        r.t[j] = 0.5f * j;
        r.mw[j] = 2.25f * j;
    }
    r.diagrammname = QStringLiteral("BS %1").arg(k);
    r.messname = QStringLiteral("w [%]");
}

class Messwert : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // A responder still queued means that a dialog the test expected never opened. The queue
        // is then cleared so that a leftover answer cannot reach a dialog of the next test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    tmesswert m;
};

TEST_F(Messwert, DefaultsAndEmptyState)
{
    EXPECT_EQ(m.anzdiagramme, 0);
    EXPECT_TRUE(m.gesichert());
    EXPECT_FALSE(m.undogeht());
    // Starts as true so that the check below proves finden clears the flag itself on a miss.
    bool getroffen = true;
    EXPECT_FALSE(m.finden(getroffen, 10, 10, true));
    EXPECT_FALSE(getroffen);
    EXPECT_EQ(m.rec(7).diagrammname, QStringLiteral("Nr. 7"));
    EXPECT_EQ(m.rec(7).messname, QStringLiteral("Wassergehalt [%]"));
}

TEST_F(Messwert, WrittenBlockHasTheDocumentLayout)
{
    m.anzdiagramme = 1;
    m.rec(1).anzwerte = 1;
    m.rec(1).t[1] = 1.5f;
    m.rec(1).mw[1] = 0.4f;
    // Splitting at the line feed leaves the carriage return on the lines and adds an empty last
    // piece. The header takes z[0] to z[2], the diagram's fixed lines z[3] to z[25], and the value
    // pairs start at z[26].
    const QList<QByteArray> z = schreiben(m).split('\n');
    ASSERT_GE(z.size(), 27);
    EXPECT_EQ(z[0], "15 UMESSWERT04\r");
    EXPECT_EQ(z[1], "25\r");
    EXPECT_EQ(z[2], "1\r");
    // 0.4 has no exact float, so widening it to double prints 4.00000005960464E-0001; the digits
    // are part of the expected bytes, here and in the pair below.
    EXPECT_EQ(z[5], "255 0 0  4.00000005960464E-0001\r");
    EXPECT_EQ(z[10], "5  5 5 5 5 5 5 5\r");
    EXPECT_EQ(z[23], " 5.00000000000000E-0001 # 25.000 # 25.000 # \r");
    EXPECT_EQ(z[24], "Wassergehalt [%]\r");
    EXPECT_EQ(z[25], "Nr. 1\r");
    EXPECT_EQ(z[26], " 1.50000000000000E+0000  4.00000005960464E-0001\r");
    EXPECT_EQ(schreiben(m, true), QByteArray("15 UMESSWERT04\r\n25\r\n0\r\n"));
}

TEST_F(Messwert, WriteReadWriteIsIdentical)
{
    m.anzdiagramme = 3;
    fuellen(m, 1, 0);
    fuellen(m, 2, 7);
    fuellen(m, 3, kMaxWertepaare);
    m.rec(2).g.selek = true;
    m.rec(2).g.undodx = 4;
    const QByteArray a = schreiben(m);
    tmesswert b;
    ASSERT_EQ(lesen(b, a), QString());
    EXPECT_EQ(b.anzdiagramme, 3);
    EXPECT_FALSE(b.rec(2).g.selek);
    EXPECT_EQ(b.rec(2).g.undodx, 0);
    EXPECT_EQ(b.rec(2).textunter, QStringLiteral("Probe#Labor"));
    EXPECT_EQ(b.rec(3).mw[kMaxWertepaare], 2.25f * kMaxWertepaare);
    EXPECT_TRUE(b.gesichert());
    EXPECT_EQ(schreiben(b), a);
}

// Each older version: the fields it lacks take their defaults, and writing
// what was read and reading that again gives the same bytes.
TEST_F(Messwert, OlderVersionsAreRead)
{
    // Version 1 starts a diagram directly with the switches and has no lines for pen, line drawing
    // or logarithmic axis. Its eighth line, 1, is the pair count, which is why one pair, 0.25 7.5,
    // follows the name. The 0.5 stands without text sizes, so both become 25.
    const QByteArray v1 = "15 UMESSWERT01\r\n25\r\n1\r\n"
                          "5 6 5\r\n1\r\n2\r\n3\r\n20\r\n4\r\n0.3\r\n1\r\n2.5\r\n101\r\n3\r\n6\r\n"
                          "0.5\r\nMessung\r\nD1\r\n0.25 7.5\r\n";
    // Version 2 puts six lines in front, among them the pen as colour and width, and adds the text
    // sizes 30 and 35 after the 0.5. Its pair count is 0, so the block ends with the name.
    const QByteArray v2 = "15 UMESSWERT02\r\n25\r\n1\r\n"
                          "1\r\n0.1\r\n0 0 255 0.6\r\n5\r\n5\r\n5\r\n"
                          "5 6 5\r\n1\r\n2\r\n3\r\n20\r\n4\r\n0.3\r\n0\r\n2.5\r\n101\r\n3\r\n6\r\n"
                          "0.5 # 30 # 35 #\r\nMessung\r\nD2\r\n";
    // Version 3 adds the offset doben, -2, after the 101. The x in place of a text size is no
    // number: that field falls back to 25, while the 30 behind it is still taken and the read
    // reports no error.
    const QByteArray v3 = "15 UMESSWERT03\r\n25\r\n1\r\n"
                          "1\r\n0.1\r\n0 0 255 0.6\r\n5\r\n5\r\n5\r\n"
                          "5 6 5\r\n1\r\n2\r\n3\r\n20\r\n4\r\n0.3\r\n0\r\n2.5\r\n101\r\n-2\r\n3\r\n6\r\n"
                          "0.5 # x # 30 #\r\nMessung\r\nD3\r\n";
    struct Fall {
        QByteArray block;
        int lin, log;
        double doben, rmagwerte, rmagachsen;
        QString name;
    };
    for (const Fall& f : {Fall{v1, 6, 6, 0, 25, 25, "D1"}, Fall{v2, 5, 5, 0, 30, 35, "D2"},
                          Fall{v3, 5, 5, -2, 25, 30, "D3"}}) {
        SCOPED_TRACE(f.name.toStdString());
        tmesswert a;
        ASSERT_EQ(lesen(a, f.block), QString());
        ASSERT_EQ(a.anzdiagramme, 1);
        const twerte_umesswer& r = a.rec(1);
        EXPECT_EQ(r.diagrammname, f.name);
        EXPECT_EQ(r.liniendiagramm, f.lin);
        EXPECT_EQ(r.logarithmisch, f.log);
        EXPECT_EQ(r.g.doben, f.doben);
        EXPECT_EQ(r.rmag_messwerte, f.rmagwerte);
        EXPECT_EQ(r.rmag_achsen, f.rmagachsen);
        EXPECT_EQ(r.textunter, QString());
        EXPECT_EQ(r.booldianame, 5);
        EXPECT_EQ(r.boolrechts, 6);
        EXPECT_EQ(r.g.breite, 3);
        EXPECT_EQ(r.dhoehe, 0.5);
        // Writing uses the current version, so neu cannot be compared with the old input; it is
        // read and written once more, and those two blocks must agree.
        const QByteArray neu = schreiben(a);
        tmesswert b;
        ASSERT_EQ(lesen(b, neu), QString());
        EXPECT_EQ(schreiben(b), neu);
    }
    tmesswert a;
    ASSERT_EQ(lesen(a, v1), QString());
    EXPECT_EQ(a.rec(1).stift.r, 255) << "version 1 keeps the red pen";
    EXPECT_EQ(a.rec(1).anzwerte, 1);
    EXPECT_EQ(a.rec(1).mw[1], 7.5f);
}

TEST_F(Messwert, AppendPastThirtyKeepsTheExistingAndStaysInStep)
{
    // 28 present and 5 read make 33, so two fit and three are read over.
    m.anzdiagramme = 28;
    for (int k = 1; k <= 28; ++k)
        m.rec(k).diagrammname = QStringLiteral("alt %1").arg(k);
    tmesswert quelle;
    quelle.anzdiagramme = 5;
    // The surplus diagrams 3 to 5 hold 9, 12 and 15 pairs, so a skip of one fixed length would
    // lose its place.
    for (int k = 1; k <= 5; ++k)
        fuellen(quelle, k, k * 3);
    const QByteArray block = schreiben(quelle) + "danach\r\n";
    Speicherquelle q(block);
    m.laden(q, true);
    ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_EQ(m.anzdiagramme, kMaxDiagramme);
    EXPECT_EQ(m.rec(28).diagrammname, QStringLiteral("alt 28"));
    EXPECT_EQ(m.rec(29).diagrammname, QStringLiteral("BS 1"));
    EXPECT_EQ(m.rec(30).diagrammname, QStringLiteral("BS 2"));
    EXPECT_EQ(q.zeile(), QStringLiteral("danach")) << "the surplus diagrams were read over";
}

// A first line that names no block version: on append the open document's
// diagrams stay, and the read is refused either way.
TEST_F(Messwert, UnknownFirstLineIsRefused)
{
    for (bool anhaengen : {true, false}) {
        SCOPED_TRACE(anhaengen);
        // Set anew on each pass, because a refused read without append leaves 0 diagrams while a
        // refused append leaves the count alone.
        m.anzdiagramme = 2;
        EXPECT_NE(lesen(m, "15 ETWAS\r\n25\r\n0\r\n", anhaengen), QString());
        EXPECT_EQ(m.anzdiagramme, anhaengen ? 2 : 0);
    }
}

TEST_F(Messwert, DamagedCountsAreCaught)
{
    // Label lengths beyond any edit are held at the longest one.
    ASSERT_EQ(lesen(m, "999999999 UMESSWERT04\r\n-4\r\n0\r\n"), QString());
    EXPECT_EQ(m.maxbez, kMaxBezeichnungslaenge);
    EXPECT_EQ(m.maxbezmess, 0);

    tmesswert quelle;
    quelle.anzdiagramme = 1;
    fuellen(quelle, 1, 2);
    QByteArray block = schreiben(quelle);
    // The value count line is line 15 of the diagram.
    QList<QByteArray> z = block.split('\n');
    z[3 + 14] = "-1\r";
    EXPECT_NE(lesen(m, z.join('\n')), QString()) << "a negative count is refused";

    // A count above the table keeps the first 500 pairs and reads over the
    // rest.
    tmesswert gross;
    gross.anzdiagramme = 1;
    fuellen(gross, 1, kMaxWertepaare);
    QByteArray b = schreiben(gross);
    QList<QByteArray> zz = b.split('\n');
    zz[3 + 14] = "502\r";
    // Inserted before the last piece, which is the empty one behind the final line end; joining
    // then still ends the block with a line end.
    zz.insert(zz.size() - 1, " 1.0 2.0\r");
    zz.insert(zz.size() - 1, " 1.0 2.0\r");
    Speicherquelle q(zz.join('\n') + "danach\r\n");
    m.laden(q, false);
    EXPECT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_TRUE(q.gekuerzt());
    EXPECT_EQ(m.rec(1).anzwerte, kMaxWertepaare);
    EXPECT_EQ(q.zeile(), QStringLiteral("danach"));
}

TEST_F(Messwert, ClipboardCopyIsPastedSelectedAfterTheOthers)
{
    m.anzdiagramme = 2;
    fuellen(m, 2, 4);
    tklemmbrett ck;
    m.putklemmbrett(2, ck);
    // Sets the read position mycount to 0, so that getklemmbrett starts at the first string of the
    // body.
    ck.setcountaufnull();
    ASSERT_TRUE(m.getklemmbrett(ck));
    EXPECT_EQ(m.anzdiagramme, 3);
    const twerte_umesswer& k = m.rec(3);
    EXPECT_TRUE(k.g.selek);
    EXPECT_EQ(k.g.links, m.rec(2).g.links);
    EXPECT_EQ(k.g.doben, m.rec(2).g.doben);
    EXPECT_EQ(k.anzwerte, 4);
    EXPECT_EQ(k.mw[4], m.rec(2).mw[4]);
    EXPECT_EQ(k.textunter, m.rec(2).textunter);
    EXPECT_EQ(k.rmag_achsen, 25) << "text sizes are not part of the body";

    m.anzdiagramme = kMaxDiagramme;
    QString text;
    // Queued before the paste, because the refusal opens a dialog that takes its answer from the
    // queue; the text is kept for the check below.
    platform::queueResponder([&](platform::ModalRequest& r) {
        text = r.text;
        return 1;
    });
    ck.setcountaufnull();
    EXPECT_FALSE(m.getklemmbrett(ck));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Zu viele Diagramme !!"))) << text.toStdString();
    EXPECT_EQ(ck.mycount, 0) << "nothing of the body was read";
}

TEST_F(Messwert, DeleteMovesLaterDiagramsDown)
{
    m.anzdiagramme = 3;
    fuellen(m, 2, 3);
    fuellen(m, 3, 5);
    m.loeschen(2);
    EXPECT_EQ(m.anzdiagramme, 2);
    EXPECT_EQ(m.rec(2).diagrammname, QStringLiteral("BS 3"));
    EXPECT_EQ(m.rec(2).anzwerte, 5);
    EXPECT_EQ(m.rec(3).anzwerte, 0) << "the freed place has no values";
    EXPECT_EQ(m.rec(3).mw[1], 0);
    EXPECT_EQ(m.rec(3).diagrammname, QStringLiteral("BS 3")) << "it keeps the settings it held";
}

TEST_F(Messwert, FrameSelectsMovesUndoesAndMirrors)
{
    m.anzdiagramme = 2;
    // In x the diagrams span 1 to 5 and 3 to 7, so x = 4 lies in both and x = 2 in the first
    // alone.
    m.rec(1).g = {.links = 1, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    m.rec(2).g = {.links = 3, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    EXPECT_FALSE(m.selektieren(2, 100)) << "the top edge hits nothing";
    EXPECT_TRUE(m.selektieren(4, 99));
    EXPECT_TRUE(m.istselektiert(1)) << "the lower-numbered of two overlapping diagrams";
    EXPECT_FALSE(m.istselektiert(2));
    m.adddxdy(1, 2);
    // The two moves add up to links 1 + 1 + 1 = 3 and doben 2 + 3 = 5. Just the second, 1 and 3,
    // is remembered, so undo gives 2 and 2 and then has nothing left.
    m.adddxdy(1, 3);
    EXPECT_EQ(m.rec(1).g.links, 3);
    EXPECT_EQ(m.rec(1).g.doben, 5);
    EXPECT_EQ(m.rec(1).g.oben, 100) << "moves change only the offset";
    EXPECT_TRUE(m.undogeht());
    m.doundo();
    EXPECT_EQ(m.rec(1).g.links, 2) << "only the last step is undone";
    EXPECT_EQ(m.rec(1).g.doben, 2);
    EXPECT_FALSE(m.undogeht());
    // The left edge becomes twice the axis minus links minus breite: 20 - 2 - 4 = 14. Mirroring
    // again gives 20 - 14 - 4 = 2.
    m.spiegeln(10);
    EXPECT_EQ(m.rec(1).g.links, 14);
    m.spiegeln(10);
    EXPECT_EQ(m.rec(1).g.links, 2);
}

TEST_F(Messwert, SortKeepsPairsTogether)
{
    m.anzdiagramme = 1;
    twerte_umesswer& r = m.rec(1);
    r.anzwerte = 4;
    // Sorted by depth, the values read 10, 11, 20, 30. Depth 1 occurs twice, with 10 before 11, to
    // show that the sort is stable.
    const float t[] = {3, 1, 2, 1};
    const float w[] = {30, 10, 20, 11};
    for (int j = 1; j <= 4; ++j) {
        r.t[j] = t[j - 1];
        r.mw[j] = w[j - 1];
    }
    m.sortieren(1);
    EXPECT_EQ(r.mw[1], 10);
    EXPECT_EQ(r.mw[2], 11) << "equal depths keep their order";
    EXPECT_EQ(r.mw[3], 20);
    EXPECT_EQ(r.t[4], 3);
}

} // namespace
