// The CPT collection and its document and clipboard blocks: defaults, copy
// and delete, byte-identical round trips, the older layouts, and the limits
// of 20 CPTs and 7000 readings.
#include "base/klemmbrett.h"
#include "cpt/drucksondierung.h"
#include "tests/support/heapbytes.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

QByteArray schreiben(const tdrucksondierung& d, bool leer = false)
{
    Speicherziel z;
    d.cptspeichern(z, leer);
    return z.daten();
}

QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(QUOR_TEST_DATA_DIR "/cpt/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

/// A collection with n CPTs whose values differ from the defaults.
void fuellen(tdrucksondierung& d, int n, int werte)
{
    for (int nr = 1; nr <= n; ++nr) {
        ASSERT_TRUE(d.cptanlegen(nr));
        cpt& c = *d.slot(nr);
        c.bez = QStringLiteral("CPT %1").arg(nr);
        c.hoehetext = QStringLiteral("102.35 m");
        c.dhoehe = 0.25f;
        c.textunter = QStringLiteral("unter");
        c.xpos = 10.0f * nr;
        c.ro = 200;
        c.mitporenwasserdruck = kCptJa;
        c.mitcu = kCptJa;
        c.artphiformel = 3;
        c.anzwerte = werte;
        for (int i = 1; i <= werte; ++i) {
            c.tiefe[size_t(i)] = 0.02f * i;
            c.druck[size_t(i)] = 1.0f + 0.01f * i;
            c.reib[size_t(i)] = 0.001f * (i % 50);
            c.pwdr[size_t(i)] = 0.1f;
        }
        c.anzrfes = 3;
    }
    d.cptct = n;
    d.ueberphi = QStringLiteral("phi eigen");
    d.anz_cu_konsistenz = 2;
    d.cu_konsistenz.resize(3);
    d.cu_konsistenz[2].txt = QStringLiteral("zwei");
}

} // namespace

TEST(Drucksondierung, ResetSlotsCopyAndDelete)
{
    tdrucksondierung d;
    fuellen(d, 3, 5);
    EXPECT_EQ(d.slot(1)->anzrfes, 3);

    const cpt zwei = *d.slot(2);
    const cpt drei = *d.slot(3);
    d.loeschen(1);
    EXPECT_EQ(d.cptct, 2);
    EXPECT_EQ(d.slot(1)->bez, zwei.bez);
    EXPECT_EQ(d.slot(1)->tiefe, zwei.tiefe);
    EXPECT_EQ(d.slot(2)->xpos, drei.xpos);
    ASSERT_NE(d.slot(3), nullptr); // stays allocated, reset
    EXPECT_TRUE(d.slot(3)->bez.isEmpty());
    EXPECT_EQ(d.slot(3)->anzrfes, kStandardRfesZeilen);
    EXPECT_EQ(d.slot(3)->bisfaktabrfes, standardrfes());
    EXPECT_EQ(d.slot(3)->bisfaktabrfes[0], bisfak{});

    d.nullen();
    EXPECT_EQ(d.cptct, 0);
    EXPECT_NE(d.slot(2), nullptr);
    EXPECT_EQ(d.slot(2)->anzwerte, 0);
    d.cptnullen(10); // empty slot: nothing happens
    EXPECT_EQ(d.slot(10), nullptr);
    EXPECT_EQ(d.anz_cu_konsistenz, 6);
    EXPECT_EQ(d.cu_konsistenz[3].txt, QStringLiteral("weich"));
}

TEST(Drucksondierung, DocumentBlockRoundTripIsByteIdentical)
{
    tdrucksondierung a;
    fuellen(a, 2, 40);
    const QByteArray erst = schreiben(a);

    tdrucksondierung b;
    Speicherquelle q(erst);
    ASSERT_TRUE(b.cpteinlesen(q, false, 51)) << q.fehler().toStdString();
    EXPECT_TRUE(q.amende());
    EXPECT_EQ(b.cptct, 2);
    EXPECT_EQ(b.slot(2)->pwdr[40], 0.1f);
    EXPECT_EQ(b.slot(1)->hoehe, 102.35f);
    EXPECT_EQ(b.ueberphi, QStringLiteral("phi eigen"));
    EXPECT_EQ(b.anz_cu_konsistenz, 2);
    EXPECT_EQ(schreiben(b), erst);
}

TEST(Drucksondierung, ReadingsTakeStorageOnlyWhenWritten)
{
    // Every CPT held room for 7000 readings of four quantities (112 KB; 2.2
    // MB for 20 CPTs of a few thousand readings). A reading now takes
    // storage when it is written; a reading never written reads 0.
    tdrucksondierung a;
    fuellen(a, 2, 40);
    const QByteArray bytes = schreiben(a);
    tdrucksondierung b;
    ASSERT_TRUE(b.cptanlegen(1)); // the first also makes the evaluation's work array
    EXPECT_LT(heapbytesleft([&b] { ASSERT_TRUE(b.cptanlegen(2)); }), 16 * 1024);
    EXPECT_LT(heapbytesleft([&b, &bytes] {
                  Speicherquelle q(bytes);
                  ASSERT_TRUE(b.cpteinlesen(q, false, 51)) << q.fehler().toStdString();
              }),
              16 * 1024);
    EXPECT_EQ(schreiben(b), bytes);

    cpt& c = *b.slot(2);
    const cpt& k = c;
    EXPECT_EQ(k.druck[40], a.slot(2)->druck[40]);
    EXPECT_EQ(k.druck[41], 0.0f);
    EXPECT_EQ(k.tiefe[kMaxMesswerte], 0.0f);
    c.reib[kMaxMesswerte] = 2.5f;
    EXPECT_EQ(k.reib[kMaxMesswerte - 1], 0.0f);
    EXPECT_EQ(k.reib[kMaxMesswerte], 2.5f);
    EXPECT_EQ(k.reib[40], a.slot(2)->reib[40]);
    const cpt kopie = c;
    EXPECT_EQ(kopie.reib, c.reib);
    EXPECT_FALSE(kopie.reib == a.slot(2)->reib);
    const long long zurueck = heapbytesleft([&b] { b.cptnullen(2); });
    if (kHeapbytesGezaehlt) {
        EXPECT_LT(zurueck, -16 * 1024) << "a reset gives the storage back";
    }
    EXPECT_EQ(k.reib[kMaxMesswerte], 0.0f);
}

TEST(Drucksondierung, DocumentBlockLineForms)
{
    tdrucksondierung a;
    ASSERT_TRUE(a.cptanlegen(1));
    a.cptct = 1;
    a.slot(1)->hoehetext = QStringLiteral("GOK");
    a.slot(1)->anzwerte = 1;
    a.slot(1)->druck[1] = 1.5f;
    const QList<QByteArray> z = schreiben(a).split('\n');
    EXPECT_EQ(z[5], "5 # Reibungswinkel [\xb0] # Undr\xe4nierte Scherf. [kN/m\xb2] # \r");
    EXPECT_EQ(z[6], "192 192 192\r");
    EXPECT_EQ(z[10], "0.0  m\r");
    EXPECT_EQ(z[13], "0 0 0  4.00000005960464E-0001\r");
    EXPECT_EQ(z[32],
              "5 # 1 # 0 # 5 # 6 # 45.0000 # 25.0000 # 5.0000 # 1.5000 # 6 # 1.5000 # 0.0000 # 200.0000 # "
              "50.0000 # 10.0000 # 20.0000 # 4.0000 # 1.0000 # 4.0000 # 1.0000 # 1 # 5 # 5 # 5 # 5 #5 # 6 # "
              " 2.00000000000000E+0001 # \r");
    EXPECT_TRUE(z[33].startsWith("5\t6\tfl\xfcssig\t2.000000\t242\t249\t255\tbreiig\t"));
    EXPECT_EQ(z[35], " 0.00000000000000E+0000  1.50000000000000E+0000  0.00000000000000E+0000  "
                     "0.00000000000000E+0000\r");
    EXPECT_EQ(z[36], "8\r");
    EXPECT_EQ(schreiben(a, true).count('\n'), 9); // single-profile file: count 0, no CPT
}

// Older documents lack lines; each fixture is a block of its version and the
// line after it must still be read in step.
TEST(Drucksondierung, OlderVersionsReadWithTheirDefaults)
{
    struct Fall {
        const char* datei;
        int version;
    };
    for (const Fall& f : {Fall{"block_v23.txt", 23}, Fall{"block_v34.txt", 34}, Fall{"block_v40.txt", 40}}) {
        SCOPED_TRACE(f.datei);
        tdrucksondierung d;
        Speicherquelle q(fixture(f.datei));
        ASSERT_TRUE(d.cpteinlesen(q, false, f.version)) << q.fehler().toStdString();
        EXPECT_EQ(q.zeile(), QStringLiteral("danach"));
        ASSERT_EQ(d.cptct, 1);
        const cpt& c = *d.slot(1);
        EXPECT_EQ(c.bez, QStringLiteral("DS 1"));
        EXPECT_EQ(c.hoehe, 101.5f);
        EXPECT_EQ(c.dhoehe, 0.0f);
        EXPECT_TRUE(c.textunter.isEmpty());
        EXPECT_EQ(c.szt, 12.0f);
        EXPECT_EQ(c.anzwerte, 2);
        EXPECT_EQ(c.druck[2], 3.5f);
        // u is not shown, yet its readings are kept (they used to be passed
        // over and lost at the next save).
        EXPECT_EQ(c.pwdr[2], 0.7f);
        EXPECT_EQ(c.anzrfes, 2);
        EXPECT_EQ(c.bisfaktabrfes[2].faktor, 2.0f);
        EXPECT_EQ(d.ueberphi, QStringLiteral("Reibungswinkel [°]"));
        if (f.version < 24) {
            EXPECT_EQ(c.dszt, 1);
            EXPECT_EQ(c.sznull, 0.0f);
            // An option line without "#" sets only mitreibung.
            EXPECT_EQ(c.mitreibung, 5);
            EXPECT_EQ(c.szmax_phi, 45.0f);
            EXPECT_EQ(c.konus_fak_cu, 20.0f);
            EXPECT_EQ(d.anz_cu_konsistenz, 6);
        } else {
            EXPECT_EQ(c.dszt, 2);
            EXPECT_EQ(c.sznull, 1.0f);
            EXPECT_EQ(c.konus_fak_cu, 15.0f);
            EXPECT_EQ(c.artphiformel, 2);
        }
    }
}

TEST(Drucksondierung, AppendBeyondTwentyReadsOverTheSurplus)
{
    // Appending 5 CPTs to 18 reads two, reports the limit, and the blocks
    // after this one are still read from their place.
    tdrucksondierung quelle;
    fuellen(quelle, 5, 3);
    QByteArray block = schreiben(quelle) + "danach\r\n";

    tdrucksondierung d;
    fuellen(d, 18, 1);
    Speicherquelle q(block);
    EXPECT_FALSE(d.cpteinlesen(q, true, 51));
    EXPECT_EQ(d.cptct, 20);
    EXPECT_EQ(d.slot(20)->bez, QStringLiteral("CPT 2"));
    ASSERT_EQ(q.meldungen().size(), 1u);
    EXPECT_EQ(q.meldungen()[0].text, kZuVieleCpts);
    EXPECT_TRUE(q.gekuerzt());
    EXPECT_TRUE(q.ok());
    EXPECT_EQ(q.zeile(), QStringLiteral("danach"));
}

TEST(Drucksondierung, CountsBeyondTheModelAreRefused)
{
    tdrucksondierung a;
    fuellen(a, 1, 2);
    const QByteArray gut = schreiben(a);
    struct Fall {
        QByteArray alt, neu;
    };
    // The reading count, the Es(Rf) row count and the consistency count.
    for (const Fall& f : {Fall{"\r\n2\r\n5 # ", "\r\n7001\r\n5 # "}, Fall{"\r\n3\r\n", "\r\n15\r\n"},
                          Fall{"\r\n5\t2\t", "\r\n5\t-1\t"}, Fall{"\r\n5\t2\t", "\r\n5\tx\t"}}) {
        QByteArray kaputt = gut;
        ASSERT_NE(kaputt.indexOf(f.alt), -1) << f.alt.toStdString();
        kaputt.replace(kaputt.indexOf(f.alt), f.alt.size(), f.neu);
        tdrucksondierung d;
        Speicherquelle q(kaputt);
        EXPECT_FALSE(d.cpteinlesen(q, false, 51)) << f.neu.toStdString();
        EXPECT_FALSE(q.ok());
        EXPECT_EQ(d.cptct, 0);
    }
}

TEST(Drucksondierung, ClipboardBodyRoundTrip)
{
    tdrucksondierung a;
    fuellen(a, 2, 7);
    a.slot(2)->hoehetext = QStringLiteral("GOK");
    a.anz_cu_konsistenz = 8;
    a.cu_konsistenz.resize(9);
    a.cu_konsistenz[8] = {QStringLiteral("acht"), 5000.0, {1, 2, 3}};
    tklemmbrett ck;
    a.putklemmbrett(2, ck);
    EXPECT_EQ(ck.zeichenketten[17], QStringLiteral("0.0"));

    // Pasting into a collection with 6 classes leaves the source's 8.
    tdrucksondierung b;
    fuellen(b, 1, 1);
    b.null_cu_konsistenz();
    ck.setcountaufnull();
    ASSERT_TRUE(b.getklemmbrett(ck));
    EXPECT_EQ(b.cptct, 2);
    const cpt& c = *b.slot(2);
    EXPECT_TRUE(c.selek);
    EXPECT_EQ(c.hoehe, 0.0f);
    EXPECT_EQ(c.anzwerte, 7);
    EXPECT_FLOAT_EQ(c.druck[7], a.slot(2)->druck[7]);
    EXPECT_EQ(b.anz_cu_konsistenz, 8);
    EXPECT_EQ(b.cu_konsistenz[8].txt, QStringLiteral("acht"));

    tklemmbrett zurueck;
    b.putklemmbrett(2, zurueck);
    EXPECT_EQ(zurueck.zeichenketten.mid(16), ck.zeichenketten.mid(16)); // beyond the count of the source

    // A cut body adds nothing; a 21st CPT is refused with the message.
    tklemmbrett kurz;
    kurz.zeichenketten = ck.zeichenketten.mid(0, 60);
    EXPECT_FALSE(b.getklemmbrett(kurz));
    EXPECT_EQ(b.cptct, 2);
    b.cptct = 20;
    Blockmeldung m;
    ck.setcountaufnull();
    EXPECT_FALSE(b.getklemmbrett(ck, &m));
    EXPECT_EQ(m.text, kZuVieleCpts);
}
