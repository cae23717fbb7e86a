// The penetrologger diagrams: the export import over a table of files, the
// document block and the clipboard body, deleting, and the drawing.
#include "base/klemmbrett.h"
#include "diagrams/penetro.h"
#include "diagrams/penetroimport.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/diagrams/testblatt.h"
#include "tests/profiles/logtest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

// The Plotname here is not what the import reports: the table below expects the plot W from this
// same header, because the name comes from the penetration lines.
const QString kKopf = QStringLiteral("Eijkelkamp Penetro Viewer Vs. 6.08\r\nPlotname\tWeide7\r\n");

/// A penetration line: name, two unused fields, then the readings.
QString linie(const QString& name, const QStringList& werte)
{
    // Readings begin at the fourth TAB field; fields two and three hold numbers, so an import
    // counting from the wrong field would take 52.1 or 13.4 as a reading.
    return name + QStringLiteral("\t52.1\t13.4\t") + werte.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
}

/// n readings a + b * i (i = 1..n) with two decimals.
QStringList reihe(int n, double a, double b)
{
    QStringList w;
    for (int i = 1; i <= n; ++i)
        w << QString::number(a + b * i, 'f', 2);
    return w;
}

/// An export of M penetrations with the given lines.
QByteArray export_(int m, const QString& linien, const QString& kopf = kKopf)
{
    // The announced count m is not checked against linien, so a test can announce more
    // penetrations than it supplies.
    return (kopf + QStringLiteral("Anzahl Pen./Plot\t%1\r\n\r\nPENETRATION DATA\r\n").arg(m) + linien).toLatin1();
}

QByteArray schreiben(tpenetro& p, bool leer = false)
{
    Speicherziel z;
    p.speichern(z, leer);
    return z.daten();
}

/// Reads a block; the stream's first error or "" when none.
QString lesen(tpenetro& p, const QByteArray& block, bool anhaengen = false)
{
    Speicherquelle q(block);
    p.laden(q, anhaengen);
    return q.fehler();
}

/// A diagram with every field away from its defaults.
void fuellen(tpenetro& p, int k, int schritte)
{
    // messwertbezeichnung is left at its default here, because the document block does not carry
    // it; the tests that need another text set it themselves.
    twerte_penetro& r = p.rec(k);
    r.maxmesswert = 6;
    r.dmesswert = 1.5;
    r.g = {.links = 3.0 + k, .oben = 99.5, .doben = -1.25, .breite = 3, .hoehe = 2};
    r.dhoehe = 0.5;
    r.rmag_achsen = 30;
    r.textunter = QStringLiteral("Weide#Nord");
    r.booldianame = 6;
    r.boolrechts = 6;
    r.booltiefe = 6;
    r.diagrammname = QStringLiteral("Plot %1").arg(k);
    r.diagrammnamezusatz = QStringLiteral("Parzelle");
    r.messname = QStringLiteral("qc [MPa]");
    r.deltatiefe = 0.02;
    r.anzwerte = schritte;
    for (int i = 1; i <= schritte; ++i) {
        // mwaa holds the minimum, mwbb the maximum and mwmit the mean, from index 1. Step 1 gets
        // 0.5, 0.875 and 0.625. These values are exact in binary, so they survive writing and
        // reading unchanged and can be compared with ==. The three factors differ, so a mixed-up
        // order would show.
        r.mwaa[size_t(i)] = 0.5 * i;
        r.mwbb[size_t(i)] = 0.75 * i + 0.125;
        r.mwmit[size_t(i)] = 0.625 * i;
    }
    r.linienstift = {rstifttype_ext{0.7f, 1, 2, 3, 0}, rstifttype_ext{0.3f, 4, 5, 6, 0},
                     rstifttype_ext{1.5f, 7, 8, 9, 0}};
    // For this field 5 draws the band and 6 leaves it out, as the drawing tests show.
    r.farbfuellen = 6;
    r.fuellfarbe = {10, 20, 30};
}

class Penetro : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    tpenetro p;
};

} // namespace

// --- Import -------------------------------------------------------------------------

TEST(Penetroimport, TableOfExports)
{
    // The lines get shorter on purpose: 120, 118 and 115 readings. The last line sets the number
    // of steps, so 115 is expected and the extra readings of the first two are dropped.
    const QString drei = linie(QStringLiteral("W-1"), reihe(120, 1, 0.01)) +
                         linie(QStringLiteral("W-2"), reihe(118, 2, 0.02)) +
                         linie(QStringLiteral("W-3"), reihe(115, 0.5, 0.03));
    struct Fall {
        const char* name;
        QByteArray datei;
        bool ok;
        const char* meldung; // of a refused file
        QString plot;        // of a taken file
        int schritte;
    };
    // The plot name is the line name without its number, which these rows write with as many
    // digits as M has: Weide7-01 with M = 12 gives Weide7. The last line's readings give the
    // steps, 0 if its first one is empty; longer earlier lines are cut to that depth, a shorter
    // one refuses the file. The limit of 500 applies to that depth too, so 900 readings in an
    // earlier line pass when the last has 3. Fewer lines than announced refuse the file.
    const Fall faelle[] = {
        {"three penetrations of 120, 118 and 115 readings", export_(3, drei), true, "", QStringLiteral("W"), 115},
        {"text before the version is accepted",
         export_(3, drei, QStringLiteral("Export: Eijkelkamp Penetro Viewer Vs. 6.08 (c)\r\n")), true, "",
         QStringLiteral("W"), 115},
        {"another version is refused", export_(3, drei, QStringLiteral("Eijkelkamp Penetro Viewer Vs. 6.07\r\n")),
         false, kPenetroUngeeignet, {}, 0},
        {"an empty file is refused", QByteArray(), false, kPenetroUngeeignet, {}, 0},
        {"a plot name of M = 5", export_(5, QString(linie(QStringLiteral("Weide7-1"), reihe(4, 1, 1))).repeated(5)),
         true, "", QStringLiteral("Weide7"), 4},
        {"a plot name of M = 12", export_(12, linie(QStringLiteral("Weide7-01"), reihe(4, 1, 1)).repeated(12)), true,
         "", QStringLiteral("Weide7"), 4},
        {"an empty fourth field in the last line gives 0 steps",
         export_(2, linie(QStringLiteral("P-1"), reihe(5, 1, 1)) + QStringLiteral("P-2\t1\t2\t\t3.5\r\n")), true, "",
         QStringLiteral("P"), 0},
        {"a file cut after two of three lines is refused",
         export_(3, linie(QStringLiteral("Weide7-1"), reihe(5, 1, 1)) + linie(QStringLiteral("Weide7-2"), reihe(5, 1, 1))),
         false, kPenetroUngeeignet, {}, 0},
        {"no count line is refused",
         (kKopf + QStringLiteral("PENETRATION DATA\r\n") + linie(QStringLiteral("P-1"), reihe(3, 1, 1))).toLatin1(),
         false, kPenetroUngeeignet, {}, 0},
        {"a count that is no whole number is refused",
         (kKopf + QStringLiteral("Anzahl Pen./Plot\tfünf\r\nPENETRATION DATA\r\n")).toLatin1(), false,
         kPenetroUngeeignet, {}, 0},
        {"a count of 0 is refused", export_(0, linie(QStringLiteral("P-1"), reihe(3, 1, 1))), false,
         kPenetroUngeeignet, {}, 0},
        {"a count without a TAB is refused",
         (kKopf + QStringLiteral("Anzahl Pen./Plot 3\r\nPENETRATION DATA\r\n")).toLatin1(), false,
         kPenetroUngeeignet, {}, 0},
        {"no marker is refused", (kKopf + QStringLiteral("Anzahl Pen./Plot\t1\r\n")).toLatin1(), false,
         kPenetroUngeeignet, {}, 0},
        {"an earlier line shorter than the last is refused",
         export_(2, linie(QStringLiteral("P-1"), reihe(3, 1, 1)) + linie(QStringLiteral("P-2"), reihe(4, 1, 1))),
         false, kPenetroUngeeignet, {}, 0},
        {"500 readings are taken", export_(1, linie(QStringLiteral("P-1"), reihe(500, 0, 0.01))), true, "",
         QStringLiteral("P"), 500},
        {"501 readings are too many", export_(1, linie(QStringLiteral("P-1"), reihe(501, 0, 0.01))), false,
         kPenetroZuViele, {}, 0},
        {"readings past the last line's depth are ignored",
         export_(2, linie(QStringLiteral("P-1"), reihe(900, 0, 0.01)) + linie(QStringLiteral("P-2"), reihe(3, 1, 1))),
         true, "", QStringLiteral("P"), 3},
        {"a huge announced count with a short file is refused",
         export_(2147483647, linie(QStringLiteral("Weide7-0000000001"), reihe(3, 1, 1))), false, kPenetroUngeeignet,
         {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Penetroimport imp = penetroauswerten(f.datei);
        EXPECT_EQ(imp.ok, f.ok);
        if (!f.ok) {
            EXPECT_EQ(imp.meldung, QString::fromUtf8(f.meldung));
            continue;
        }
        EXPECT_EQ(imp.name, f.plot);
        EXPECT_EQ(int(imp.mittel.size()), f.schritte);
        EXPECT_EQ(imp.minimum.size(), imp.mittel.size());
        EXPECT_EQ(imp.maximum.size(), imp.mittel.size());
    }
}

// Mean, minimum and maximum of each step; a decimal comma reads like a
// point; noisy negative readings are kept as they are.
TEST(Penetroimport, MeanMinimumAndMaximumPerStep)
{
    // The 9 at the end of P-2 lies past the three readings of the last line and is ignored. Step 1
    // has 1.5, 0.5 and 1.0, mean 1.0; step 2 sums to 8.0, mean 8/3; step 3 sums to 0.48, and its
    // negative reading stays as the minimum.
    const QByteArray datei = export_(3, QStringLiteral("P-1\tx\ty\t1,5\t2.0\t-0.02\r\n"
                                                       "P-2\tx\ty\t0.5\t3,25\t0.4\t9\r\n"
                                                       "P-3\tx\ty\t1.0\t2.75\t0.1\r\n"));
    const Penetroimport imp = penetroauswerten(datei);
    ASSERT_TRUE(imp.ok);
    ASSERT_EQ(imp.mittel.size(), 3u);
    EXPECT_DOUBLE_EQ(imp.mittel[0], 1.0);
    EXPECT_DOUBLE_EQ(imp.minimum[0], 0.5);
    EXPECT_DOUBLE_EQ(imp.maximum[0], 1.5);
    EXPECT_DOUBLE_EQ(imp.mittel[1], 8.0 / 3);
    EXPECT_DOUBLE_EQ(imp.minimum[1], 2.0);
    EXPECT_DOUBLE_EQ(imp.maximum[1], 3.25);
    EXPECT_DOUBLE_EQ(imp.mittel[2], 0.48 / 3);
    EXPECT_DOUBLE_EQ(imp.minimum[2], -0.02);
    EXPECT_DOUBLE_EQ(imp.maximum[2], 0.4);

    twerte_penetro r;
    r.anzwerte = 7;
    // A leftover at step 7 of a seven-step plot, behind the three steps that are about to arrive;
    // it must be cleared, or it would show up once the count grows again.
    r.mwmit[7] = 5;
    penetrouebernehmen(imp, r);
    EXPECT_EQ(r.diagrammname, QStringLiteral("P"));
    EXPECT_EQ(r.anzwerte, 3);
    // The import counts from 0 and the record from 1, so minimum[2] arrives in mwaa[3].
    EXPECT_DOUBLE_EQ(r.mwaa[3], -0.02);
    EXPECT_EQ(r.mwmit[7], 0.0) << "no values of the former plot stay behind";
    EXPECT_EQ(r.deltatiefe, 0.01) << "the depth step is not the import's";
}

// The fixture of the demo and a file that cannot be read or is too large.
TEST(Penetroimport, Files)
{
    const Penetroimport demo = penetrodateilesen(QStringLiteral(QUOR_TEST_DATA_DIR "/diagrams/penetro_pl7.txt"));
    ASSERT_TRUE(demo.ok);
    EXPECT_EQ(demo.name, QStringLiteral("PL 7"));
    EXPECT_EQ(demo.mittel.size(), 80u);
    EXPECT_LT(demo.minimum[11], 0) << "the fixture's noisy reading is kept";

    EXPECT_EQ(penetrodateilesen(QStringLiteral("/nicht/da.txt")).meldung, QString::fromUtf8(kPenetroUngeeignet));
    const QString gross = QDir(platform::newTestFolder()).filePath(QStringLiteral("gross.txt"));
    QFile f(gross);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A complete export followed by kMaxPenetrodatei blanks: the file exceeds the limit by the
    // length of the export.
    QByteArray inhalt = export_(1, linie(QStringLiteral("P-1"), reihe(3, 1, 1)));
    inhalt += QByteArray(int(kMaxPenetrodatei), ' ');
    f.write(inhalt);
    f.close();
    EXPECT_FALSE(penetrodateilesen(gross).ok);
}

// --- Record, document block and clipboard body ---------------------------------------

TEST_F(Penetro, ClearingDefaults)
{
    EXPECT_EQ(p.anzpenetrometer, 0);
    EXPECT_TRUE(p.gesichert());
    const twerte_penetro& r = p.rec(3);
    EXPECT_EQ(r.diagrammname, QStringLiteral("Penetrologger 3"));
    EXPECT_EQ(r.messname, QStringLiteral("Druck [MPa]"));
    EXPECT_EQ(r.maxmesswert, 10);
    EXPECT_EQ(r.dmesswert, 2);
    EXPECT_EQ(r.g.breite, 4);
    EXPECT_EQ(r.g.hoehe, 1);
    EXPECT_EQ(r.dhoehe, 0.2);
    EXPECT_EQ(r.deltatiefe, 0.01);
    EXPECT_EQ(r.messwertbezeichnung, QStringLiteral("Messung"));
    // linienstift counts from 0, unlike rec and the value arrays, so these two checks concern the
    // second and the third pen.
    EXPECT_EQ(r.linienstift[1].b, 255);
    EXPECT_EQ(r.linienstift[2].r, 255);
    EXPECT_EQ(r.fuellfarbe, (rcolor_ext{157, 255, 157}));
    EXPECT_EQ(p.objektwort(), QStringLiteral("Penetrologger "));
}

// The block's lines in the written order; an empty block is three lines.
TEST_F(Penetro, BlockLayout)
{
    EXPECT_EQ(schreiben(p, true), QByteArray("15\r\n25\r\n0\r\n"));
    p.anzpenetrometer = 1;
    const QList<QByteArray> leer = schreiben(p).split('\n');
    // The last line end leaves an empty piece after the split, hence size() - 1. A diagram without
    // steps takes 23 lines behind the three of the header.
    EXPECT_EQ(leer.size() - 1, 3 + 23) << "one diagram without steps";

    fuellen(p, 1, 100);
    const QList<QByteArray> z = schreiben(p).split('\n');
    // A step adds three lines, so 100 steps give 326 lines in all. The step lines run from z[21]
    // to z[320], and the pens, the fill colour and its switch follow from z[321] to z[325].
    ASSERT_EQ(z.size() - 1, 3 + 23 + 300);
    EXPECT_EQ(z[3], "Weide#Nord\r");
    EXPECT_EQ(z[7], " 6.00000000000000E+0000\r") << "maximum pressure in the long form";
    EXPECT_EQ(z[18], "Plot 1\r");
    EXPECT_EQ(z[20], "100\r");
    EXPECT_EQ(z[21], " 5.00000000000000E-0001\r") << "minimum of step 1";
    EXPECT_EQ(z[22], " 8.75000000000000E-0001\r") << "maximum of step 1";
    EXPECT_EQ(z[23], " 6.25000000000000E-0001\r") << "mean of step 1";
    EXPECT_EQ(z[321], "1 2 3  6.99999988079071E-0001\r") << "pen 1: colour, two blanks, width";
    EXPECT_EQ(z[324], "10 20 30\r");
    EXPECT_EQ(z[325], "6\r");
}

// Write, read, write gives the same bytes; selection and move step come back
// cleared and the clipboard-only label keeps what its record held.
TEST_F(Penetro, BlockRoundTrip)
{
    // No steps, a few and a full table. The second diagram with its 3 steps is read after the
    // first, so a wrong step count in the first would throw it out of place.
    for (const int schritte : {0, 7, kMaxPenetroschritte}) {
        SCOPED_TRACE(schritte);
        tpenetro a;
        a.anzpenetrometer = 2;
        fuellen(a, 1, schritte);
        fuellen(a, 2, 3);
        a.rec(1).g.selek = true;
        a.rec(1).g.undodx = 1;
        a.rec(1).messwertbezeichnung = QStringLiteral("anders");
        const QByteArray block = schreiben(a);
        tpenetro b;
        EXPECT_EQ(lesen(b, block), QString());
        EXPECT_EQ(b.anzpenetrometer, 2);
        EXPECT_FALSE(b.rec(1).g.selek);
        EXPECT_EQ(b.rec(1).g.undodx, 0);
        EXPECT_EQ(b.rec(1).messwertbezeichnung, QStringLiteral("Messung"));
        EXPECT_EQ(b.rec(1).linienstift[2].penwidth, 1.5f);
        EXPECT_EQ(schreiben(b), block);
    }
}

// Appending past 30 keeps what fits and reads over the rest, so that the
// next block is read from its own first line.
TEST_F(Penetro, AppendPastThirtyStaysInStep)
{
    tpenetro quelle;
    quelle.anzpenetrometer = 3;
    // Steps 2, 4 and 6: the two diagrams that no longer fit behind place 30 take 12 and 18 step
    // lines, which must be skipped by their own counts.
    for (int k = 1; k <= 3; ++k)
        fuellen(quelle, k, 2 * k);
    const QByteArray block = schreiben(quelle) + "NAECHSTER BLOCK\r\n";
    p.anzpenetrometer = 29;
    Speicherquelle q(block);
    p.laden(q, true);
    EXPECT_TRUE(q.ok());
    EXPECT_EQ(p.anzpenetrometer, 30);
    EXPECT_EQ(p.rec(30).diagrammname, QStringLiteral("Plot 1"));
    EXPECT_EQ(q.zeile(), QStringLiteral("NAECHSTER BLOCK"));
}

// Damaged counts: a negative one is an error; more than 500 steps keeps 500,
// reads over the rest and says so.
TEST_F(Penetro, DamagedCounts)
{
    tpenetro quelle;
    quelle.anzpenetrometer = 1;
    fuellen(quelle, 1, 2);
    QByteArray block = schreiben(quelle);
    QByteArray negativ = block;
    // The line ends belong to the pattern so that the step count, a line holding a lone 2, is hit
    // and not the digit inside another line.
    negativ.replace("\r\n2\r\n", "\r\n-2\r\n");
    EXPECT_NE(lesen(p, negativ), QString());

    // 501 steps: the block as written for 501 steps, with its count.
    QByteArray viele = block;
    QByteArray schritte;
    for (int i = 1; i <= kMaxPenetroschritte + 1; ++i)
        schritte += " 1.00000000000000E+0000\r\n 2.00000000000000E+0000\r\n 1.50000000000000E+0000\r\n";
    // anfang is the place just after the line end before the count, ende the start of the first
    // pen line. What lies between, the count 2 and its six step lines, is replaced by 501 and 1503
    // step lines.
    const int anfang = viele.indexOf("\r\n2\r\n") + 2;
    const int ende = viele.indexOf("1 2 3 ");
    viele = viele.left(anfang) + "501\r\n" + schritte + viele.mid(ende) + "WEITER\r\n";
    Speicherquelle q(viele);
    p.laden(q, false);
    EXPECT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_TRUE(q.gekuerzt());
    // The surplus step is reported by a message in the source and not as an error, so the rest of
    // the block is read and WEITER is found next.
    ASSERT_EQ(q.meldungen().size(), 1u);
    EXPECT_EQ(q.meldungen()[0].text, QStringLiteral("Zu viele Messwerte !!|"));
    EXPECT_EQ(p.rec(1).anzwerte, kMaxPenetroschritte);
    EXPECT_EQ(q.zeile(), QStringLiteral("WEITER"));

    EXPECT_NE(lesen(p, "15\r\n25\r\nzwei\r\n"), QString());
}

// Copying diagram 2 of five into a set of three gives a selected diagram 4
// with the text size its record held; a full set refuses the paste.
TEST_F(Penetro, ClipboardCopyAndPaste)
{
    tpenetro quelle;
    quelle.anzpenetrometer = 5;
    for (int k = 1; k <= 5; ++k)
        fuellen(quelle, k, k + 1);
    quelle.rec(2).messwertbezeichnung = QStringLiteral("Serie B");
    tklemmbrett ck;
    quelle.putklemmbrett(2, ck);

    p.anzpenetrometer = 3;
    // Place 4 lies behind the count of 3, but its record exists. The body has no text size, so the
    // paste must leave this 18 and not bring the 30 of the source.
    p.rec(4).rmag_achsen = 18;
    ck.setcountaufnull();
    ASSERT_TRUE(p.getklemmbrett(ck));
    ASSERT_EQ(p.anzpenetrometer, 4);
    const twerte_penetro& a = quelle.rec(2);
    const twerte_penetro& b = p.rec(4);
    EXPECT_TRUE(b.g.selek);
    EXPECT_EQ(b.rmag_achsen, 18);
    EXPECT_EQ(b.messwertbezeichnung, QStringLiteral("Serie B"));
    EXPECT_EQ(b.g.links, a.g.links);
    EXPECT_EQ(b.g.doben, a.g.doben);
    EXPECT_EQ(b.diagrammnamezusatz, a.diagrammnamezusatz);
    EXPECT_EQ(b.anzwerte, 3);
    EXPECT_EQ(b.mwbb, a.mwbb);
    EXPECT_EQ(b.linienstift[2].penwidth, a.linienstift[2].penwidth);
    EXPECT_EQ(b.fuellfarbe, a.fuellfarbe);
    EXPECT_EQ(b.farbfuellen, 6);

    QString text;
    // Must be queued before the refused paste, whose dialog takes its answer from here; the
    // reference to text lets the check below see what was shown.
    platform::queueResponder([&text](platform::ModalRequest& r) {
        text = r.text;
        return 1;
    });
    p.anzpenetrometer = kMaxDiagramme;
    ck.setcountaufnull();
    EXPECT_FALSE(p.getklemmbrett(ck));
    EXPECT_EQ(p.anzpenetrometer, kMaxDiagramme);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Zu viele Diagramme"))) << text.toStdString();
}

// A body announcing more steps than a diagram holds is refused whole.
TEST_F(Penetro, ClipboardBodyTooLongIsRefused)
{
    tpenetro quelle;
    quelle.anzpenetrometer = 1;
    fuellen(quelle, 1, 2);
    tklemmbrett ck;
    quelle.putklemmbrett(1, ck);
    // A copy of the body's strings, in which entry 20 is the step count. The assertion guards that
    // index: if the body's order changes, the test stops instead of damaging some other field. The
    // changed strings then go into a fresh clipboard one by one.
    QStringList teile = ck.zeichenketten;
    ASSERT_EQ(teile[20], QStringLiteral("2"));
    teile[20] = QStringLiteral("501");
    tklemmbrett kaputt;
    for (const QString& s : teile)
        kaputt.plusstr(s);
    kaputt.setcountaufnull();
    platform::queueResponder([](platform::ModalRequest&) { return 1; });
    EXPECT_FALSE(p.getklemmbrett(kaputt));
    EXPECT_EQ(p.anzpenetrometer, 0);
}

// The sheet's delete: later diagrams move down, the freed place keeps its
// settings but no values.
TEST_F(Penetro, SheetDeleteLeavesSettingsWithoutValues)
{
    p.anzpenetrometer = 3;
    for (int k = 1; k <= 3; ++k)
        fuellen(p, k, 4);
    // Diagrams 2 and 3 become 1 and 2. Place 3 then holds the same name as place 2, being cleared
    // of its values and count but not of its name and axis settings.
    p.loeschen(1);
    EXPECT_EQ(p.anzpenetrometer, 2);
    EXPECT_EQ(p.rec(1).diagrammname, QStringLiteral("Plot 2"));
    EXPECT_EQ(p.rec(2).diagrammname, QStringLiteral("Plot 3"));
    EXPECT_EQ(p.rec(3).diagrammname, QStringLiteral("Plot 3"));
    EXPECT_EQ(p.rec(3).anzwerte, 0);
    EXPECT_EQ(p.rec(3).mwmit[1], 0);
    EXPECT_EQ(p.rec(3).maxmesswert, 6);
}

// --- Drawing --------------------------------------------------------------------------

namespace
{

class Penetrozeichnen : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        // The base SetUp has to be called by hand, because this override replaces it.
        LogTest::SetUp();
        p.setzegrundwerte(testblatt());
        p.anzpenetrometer = 1;
        twerte_penetro& r = p.rec(1);
        r.g.links = 10;
        r.g.oben = 100;
        // With the default step of 0.01 the 60 steps reach a depth of 0.6. The values grow with
        // depth and keep minimum below mean below maximum: step 1 has 0.58, 1.1 and 2.15, step 60
        // has 5.3, 7 and 11.
        r.anzwerte = 60;
        for (int i = 1; i <= 60; ++i) {
            r.mwmit[size_t(i)] = 1 + 0.1 * i;
            r.mwaa[size_t(i)] = 0.5 + 0.08 * i;
            r.mwbb[size_t(i)] = 2 + 0.15 * i; // beyond 10 MPa from step 54 on
        }
    }
    QStringList fuellungen() const { return zeilen(QStringLiteral("fill")); }
    tpenetro p;
};

} // namespace

// Golden traces: the default axes with the band; growing leftward with a
// supplement, a two-line text, a white box and the titles at a common level.
TEST_F(Penetrozeichnen, Golden)
{
    struct Fall {
        const char* name;
        std::function<void(twerte_penetro&)> einstellen;
        int mitpos;
        bool mitmesslatte;
        double bhoehe;
    };
    const Fall faelle[] = {
        {"penetro_standard", [](twerte_penetro&) {}, 6, false, 0},
        {"penetro_links",
         [](twerte_penetro& r) {
             r.boolrechts = 6;
             r.diagrammname = QStringLiteral("Weide7");
             r.diagrammnamezusatz = QStringLiteral("Parzelle 3");
             r.textunter = QStringLiteral("A#B");
             r.dmesswert = 0.25;
             r.maxmesswert = 1;
         },
         5, true, 103},
    };
    // A copy, not a reference: the cases start from it, so the settings of one do not reach the
    // next.
    const twerte_penetro grund = p.rec(1);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        p.rec(1) = grund;
        f.einstellen(p.rec(1));
        trace.clear();
        setzestift(1);
        p.paint(f.mitpos, f.mitmesslatte, f.bhoehe);
        logtest::expectGolden(QString::fromLatin1(f.name), trace.text(), QStringLiteral("diagrams"));
    }
}

// A negative reading at step 50 leaves that step out of the curves and the
// band; the record keeps its 60 steps and a save writes them all.
TEST_F(Penetrozeichnen, NegativeReadingIsSkippedNotCut)
{
    twerte_penetro& r = p.rec(1);
    p.paint(6, false, 0);
    // Counted as a baseline, since the line total is not made up of the curves alone; the check
    // below then needs just the difference.
    const int linienvorher = zeilen(QStringLiteral("line")).size();
    ASSERT_EQ(fuellungen().size(), 1);

    // Just the minimum turns negative, yet the step drops out of all three curves. Each loses the
    // segments from 49 to 50 and from 50 to 51, six lines together, and the band splits into steps
    // 1 to 49 and 51 to 60.
    r.mwaa[50] = -0.01;
    trace.clear();
    p.paint(6, false, 0);
    EXPECT_EQ(r.anzwerte, 60);
    EXPECT_EQ(fuellungen().size(), 2) << "one band above and one below the left-out step";
    EXPECT_EQ(zeilen(QStringLiteral("line")).size(), linienvorher - 3 * 2) << "two segments of each curve";
    Speicherziel z;
    p.speichern(z, false);
    tpenetro b;
    Speicherquelle q(z.daten());
    b.laden(q, false);
    EXPECT_EQ(b.rec(1).anzwerte, 60);
    EXPECT_EQ(b.rec(1).mwaa[50], -0.01);

    // Without a band or with one step only the curves are drawn.
    r.farbfuellen = 6;
    trace.clear();
    p.paint(6, false, 0);
    EXPECT_TRUE(fuellungen().isEmpty());
    r.farbfuellen = 5;
    r.anzwerte = 1;
    trace.clear();
    p.paint(6, false, 0);
    EXPECT_TRUE(fuellungen().isEmpty());
}

// Steps that are not positive and an axis end of 0 leave the grids out and
// end; nothing is divided by 0.
TEST_F(Penetrozeichnen, DegenerateStepsDoNotLoop)
{
    twerte_penetro& r = p.rec(1);
    struct Fall {
        double maxmesswert, dmesswert, dhoehe;
    };
    // The rows take an axis end of 0, steps of 0, negative steps, a negative axis end and extreme
    // sizes. Adding 1e-300 to a depth near 100 changes nothing in a double, so a loop adding that
    // step would never end; 1e300 divided by 1e-300 overflows to infinity, so a count of grid
    // lines could not be formed from it.
    for (const Fall& f : {Fall{0, 2, 0.2}, Fall{10, 0, 0}, Fall{10, -1, -0.5}, Fall{-5, 1, 1e-300},
                          Fall{1e300, 1e-300, 0.2}}) {
        r.maxmesswert = f.maxmesswert;
        r.dmesswert = f.dmesswert;
        r.dhoehe = f.dhoehe;
        trace.clear();
        p.paint(6, false, 0);
        EXPECT_LE(zeilen(QStringLiteral("line")).size(), 100000);
        for (const QString& z : zeilen(QStringLiteral("line")))
            ASSERT_FALSE(z.contains(QStringLiteral("nan")) || z.contains(QStringLiteral("inf"))) << z.toStdString();
    }
}

// A click above a diagram opens its base data, below it its editor, on its
// body its values; the status mode names the kind.
TEST_F(Penetrozeichnen, ClickZonesOpenTheirDialogs)
{
    p.calcxypp();
    struct Fall {
        double y;
        const char* titel;
        const char* erste;
    };
    // x = 12 lies within the diagram's 10 to 14. With the top at 100, 100.5 is above it and 99.5
    // inside; 98.5 is below the end, since the height is 1. The first two zones give the same
    // title, so the first entry tells them apart.
    for (const Fall& f : {Fall{100.5, "Penetrologger: Penetrologger 1", "Bezeichnung Penetrologger"},
                          Fall{98.5, "Penetrologger: Penetrologger 1", "fertig"},
                          Fall{99.5, "Penetrologger 1", "&vor"}}) {
        SCOPED_TRACE(f.y);
        const Klickdialog k = klicken(p, 12, f.y);
        EXPECT_TRUE(k.gefunden);
        EXPECT_EQ(k.titel, QString::fromUtf8(f.titel));
        EXPECT_TRUE(k.erste.trimmed().startsWith(QString::fromUtf8(f.erste))) << k.erste.toStdString();
    }
    EXPECT_EQ(p.rec(1).anzwerte, 60) << "closing the values dialog changes nothing";
}
