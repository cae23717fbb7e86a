// The document blocks and clipboard bodies of the three diagram kinds
// (measured values, inclinometer, penetrologger), checked from the outside:
// every field through the document and through the clipboard, the order of
// the clipboard lines, hand-written blocks with numbers at their edges,
// older block versions read over when appending, texts with umlauts and
// with the separators the lines use, and the whole document saved, opened
// and saved again through the menu.
#include "app/dokument.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "diagrams/inclino.h"
#include "diagrams/messwert.h"
#include "diagrams/penetro.h"
#include "platform/modal.h"
#include "sheet/auswahl.h"

#include "tests/diagrams/messnutzer.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dokumentbefehle.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{

using messnutzer::s;

template <class K> QByteArray schreiben(K& k, bool leer = false)
{
    Speicherziel z;
    k.speichern(z, leer);
    return z.daten();
}

/// A text as the clipboard buffer holds it (characters beyond 255 in the
/// coded form).
QString imklemmbrett(const QString& text)
{
    tklemmbrett ck;
    ck.plusstr(text);
    return ck.zeichenketten.value(0);
}

/// True when the block was read without an error.
template <class K> bool lesenok(K& k, const QByteArray& block)
{
    Speicherquelle q(block);
    k.laden(q, false);
    return q.ok();
}

/// Replaces line `i` (0-based, without its CR) of a block.
QByteArray zeileersetzen(const QByteArray& block, int i, const QByteArray& neu)
{
    QList<QByteArray> z = block.split('\n');
    if (i >= z.size()) {
        ADD_FAILURE() << "the block has no line " << i;
        return block;
    }
    z[i] = neu + "\r";
    return z.join('\n');
}

/// Reads a hand-written block into a fresh object of kind K, followed by a
/// line of the next block. Either the read is refused with a message, or it
/// stays in step, writes no "nan" or "inf" and reads back to the same
/// bytes; `erwartung` (when given) checks the fields read and demands that
/// the block was taken.
template <class K> void randpruefen(const QByteArray& block, const std::function<void(K&)>& erwartung)
{
    auto a = std::make_unique<K>();
    Speicherquelle q(block + "DANACH\r\n");
    a->laden(q, false);
    if (!q.ok()) {
        EXPECT_FALSE(q.fehler().isEmpty());
        EXPECT_FALSE(erwartung) << "refused: " << s(q.fehler());
        return;
    }
    EXPECT_EQ(q.zeile(), QStringLiteral("DANACH")) << "the next block is out of step";
    const QByteArray w1 = schreiben(*a);
    EXPECT_EQ(keinezahlzeile(w1), QString()) << "no number written back";
    auto b = std::make_unique<K>();
    Speicherquelle q2(w1);
    b->laden(q2, false);
    ASSERT_TRUE(q2.ok()) << s(q2.fehler());
    EXPECT_EQ(schreiben(*b), w1) << "the second read differs from the first";
    if (erwartung)
        erwartung(*a);
}

// ---------------------------------------------------------------------------
// Field comparisons

void vergleichen(const Diagrammgeometrie& a, const Diagrammgeometrie& b)
{
    EXPECT_EQ(a.links, b.links);
    EXPECT_EQ(a.oben, b.oben);
    EXPECT_EQ(a.doben, b.doben);
    EXPECT_EQ(a.breite, b.breite);
    EXPECT_EQ(a.hoehe, b.hoehe);
}

void vergleichen(const rstifttype_ext& a, const rstifttype_ext& b)
{
    EXPECT_EQ(a.penwidth, b.penwidth);
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.b, b.b);
}

/// Every field of two measured-value records; the text sizes only with
/// `groessen` (they are not in the clipboard body).
void vergleichen(const twerte_umesswer& a, const twerte_umesswer& b, bool groessen)
{
    EXPECT_EQ(a.minmesswert, b.minmesswert);
    EXPECT_EQ(a.maxmesswert, b.maxmesswert);
    EXPECT_EQ(a.dmesswert, b.dmesswert);
    EXPECT_EQ(a.minlogmesswert, b.minlogmesswert);
    vergleichen(a.g, b.g);
    EXPECT_EQ(a.balkenbreite, b.balkenbreite);
    EXPECT_EQ(a.dhoehe, b.dhoehe);
    if (groessen) {
        EXPECT_EQ(a.rmag_messwerte, b.rmag_messwerte);
        EXPECT_EQ(a.rmag_achsen, b.rmag_achsen);
    }
    EXPECT_EQ(a.ro, b.ro);
    EXPECT_EQ(a.gr, b.gr);
    EXPECT_EQ(a.bl, b.bl);
    vergleichen(a.stift, b.stift);
    EXPECT_EQ(a.textunter, b.textunter);
    EXPECT_EQ(a.liniendiagramm, b.liniendiagramm);
    EXPECT_EQ(a.logarithmisch, b.logarithmisch);
    EXPECT_EQ(a.mitmesswerten, b.mitmesswerten);
    EXPECT_EQ(a.booldianame, b.booldianame);
    EXPECT_EQ(a.boolrechts, b.boolrechts);
    EXPECT_EQ(a.booltiefe, b.booltiefe);
    EXPECT_EQ(a.diagrammname, b.diagrammname);
    EXPECT_EQ(a.messname, b.messname);
    ASSERT_EQ(a.anzwerte, b.anzwerte);
    for (int j = 1; j <= a.anzwerte; ++j) {
        EXPECT_EQ(a.t[j], b.t[j]) << "depth " << j;
        EXPECT_EQ(a.mw[j], b.mw[j]) << "value " << j;
    }
}

/// Every field of two inclinometer records; `rmag_achsen` only with
/// `achsen` (it is not in the clipboard body).
void vergleichen(const twerte_inclino& a, const twerte_inclino& b, bool achsen)
{
    EXPECT_EQ(a.minmesswert, b.minmesswert);
    EXPECT_EQ(a.maxmesswert, b.maxmesswert);
    EXPECT_EQ(a.dmesswert, b.dmesswert);
    vergleichen(a.g, b.g);
    EXPECT_EQ(a.dhoehe, b.dhoehe);
    EXPECT_EQ(a.rmag_messwerte, b.rmag_messwerte);
    EXPECT_EQ(a.rmag_buchstaben, b.rmag_buchstaben);
    if (achsen) {
        EXPECT_EQ(a.rmag_achsen, b.rmag_achsen);
    }
    EXPECT_EQ(a.textunter, b.textunter);
    EXPECT_EQ(a.mitmesswerten, b.mitmesswerten);
    EXPECT_EQ(a.mitbuchstaben, b.mitbuchstaben);
    EXPECT_EQ(a.booldianame, b.booldianame);
    EXPECT_EQ(a.boolrechts, b.boolrechts);
    EXPECT_EQ(a.booltiefe, b.booltiefe);
    EXPECT_EQ(a.diagrammname1, b.diagrammname1);
    EXPECT_EQ(a.diagrammnamezusatz, b.diagrammnamezusatz);
    EXPECT_EQ(a.messname, b.messname);
    EXPECT_EQ(a.deltatiefe, b.deltatiefe);
    EXPECT_EQ(a.alpha, b.alpha);
    for (int k = 1; k <= kMaxMessungen; ++k) {
        SCOPED_TRACE(k);
        vergleichen(a.stifta[k], b.stifta[k]);
        vergleichen(a.stiftb[k], b.stiftb[k]);
        EXPECT_EQ(a.messwertbezeichnung[k], b.messwertbezeichnung[k]);
        EXPECT_EQ(a.bucha[k], b.bucha[k]);
        EXPECT_EQ(a.buchb[k], b.buchb[k]);
        EXPECT_EQ(a.darsta[k], b.darsta[k]);
        EXPECT_EQ(a.darstb[k], b.darstb[k]);
        ASSERT_EQ(a.anzwerteab[k], b.anzwerteab[k]);
        for (int i = 1; i <= a.anzwerteab[k]; ++i) {
            EXPECT_EQ(a.mwaa[k][size_t(i)], b.mwaa[k][size_t(i)]) << "A " << i;
            EXPECT_EQ(a.mwbb[k][size_t(i)], b.mwbb[k][size_t(i)]) << "B " << i;
        }
    }
}

/// Every field of two penetrologger records; the text size only with
/// `groesse`, the clipboard-only label only with `bezeichnung`.
void vergleichen(const twerte_penetro& a, const twerte_penetro& b, bool groesse, bool bezeichnung)
{
    EXPECT_EQ(a.maxmesswert, b.maxmesswert);
    EXPECT_EQ(a.dmesswert, b.dmesswert);
    vergleichen(a.g, b.g);
    EXPECT_EQ(a.dhoehe, b.dhoehe);
    if (groesse) {
        EXPECT_EQ(a.rmag_achsen, b.rmag_achsen);
    }
    EXPECT_EQ(a.textunter, b.textunter);
    EXPECT_EQ(a.booldianame, b.booldianame);
    EXPECT_EQ(a.boolrechts, b.boolrechts);
    EXPECT_EQ(a.booltiefe, b.booltiefe);
    EXPECT_EQ(a.diagrammname, b.diagrammname);
    EXPECT_EQ(a.diagrammnamezusatz, b.diagrammnamezusatz);
    EXPECT_EQ(a.messname, b.messname);
    EXPECT_EQ(a.deltatiefe, b.deltatiefe);
    if (bezeichnung) {
        EXPECT_EQ(a.messwertbezeichnung, b.messwertbezeichnung);
    }
    for (int i = 0; i < 3; ++i)
        vergleichen(a.linienstift[size_t(i)], b.linienstift[size_t(i)]);
    EXPECT_EQ(a.farbfuellen, b.farbfuellen);
    EXPECT_EQ(a.fuellfarbe.r, b.fuellfarbe.r);
    EXPECT_EQ(a.fuellfarbe.g, b.fuellfarbe.g);
    EXPECT_EQ(a.fuellfarbe.b, b.fuellfarbe.b);
    ASSERT_EQ(a.anzwerte, b.anzwerte);
    for (int i = 1; i <= a.anzwerte; ++i) {
        EXPECT_EQ(a.mwaa[size_t(i)], b.mwaa[size_t(i)]) << i;
        EXPECT_EQ(a.mwbb[size_t(i)], b.mwbb[size_t(i)]) << i;
        EXPECT_EQ(a.mwmit[size_t(i)], b.mwmit[size_t(i)]) << i;
    }
}

// ---------------------------------------------------------------------------
// Records with every field away from its default, each field its own value
// so that two fields that trade places show.

void fuellen(twerte_umesswer& r, int paare)
{
    r.minmesswert = 1.5;
    r.minlogmesswert = 0.05;
    r.stift = {0.7f, 11, 12, 13, 0};
    r.liniendiagramm = 5;
    r.textunter = QStringLiteral("Ton, schluffig # Grube Süd");
    r.logarithmisch = 5;
    r.mitmesswerten = 6;
    r.booldianame = 5;
    r.boolrechts = 6;
    r.booltiefe = 6;
    r.ro = 21;
    r.gr = 22;
    r.bl = 23;
    r.maxmesswert = 40;
    r.dmesswert = 5;
    r.balkenbreite = 0.3;
    r.g = {.links = 3.25, .oben = 99.5, .doben = -1.25, .breite = 3, .hoehe = 7};
    r.dhoehe = 1;
    r.rmag_messwerte = 30;
    r.rmag_achsen = 20;
    r.messname = QStringLiteral("Wassergehalt w [%] – Körnung ä");
    r.diagrammname = QStringLiteral("BS 1 Üß        ");
    r.anzwerte = paare;
    for (int j = 1; j <= paare; ++j) {
        r.t[j] = 0.25f * float(j);
        r.mw[j] = -3.5f + 1.125f * float(j);
    }
}

void fuellen(twerte_inclino& r, int werte)
{
    r.minmesswert = -4.5;
    r.maxmesswert = 6.5;
    r.dmesswert = 0.25;
    r.g = {.links = 12.5, .oben = 101.25, .doben = 0.75, .breite = 3.5, .hoehe = 9};
    r.dhoehe = 1.5;
    r.rmag_messwerte = 18;
    r.rmag_buchstaben = 17;
    r.rmag_achsen = 27;
    r.textunter = QStringLiteral("Gleitfläche # bei 4,5 m");
    r.mitmesswerten = 5;
    r.mitbuchstaben = 5;
    r.booldianame = 6;
    r.boolrechts = 6;
    r.booltiefe = 5;
    r.diagrammname1 = QStringLiteral("Inklinometer Böschung");
    r.diagrammnamezusatz = QStringLiteral("Messrohr B 3 / Süd");
    r.messname = QStringLiteral("Auslenkung # w [cm] ä");
    r.deltatiefe = 0.25;
    r.alpha = -37.5;
    for (int k = 1; k <= kMaxMessungen; ++k) {
        r.stifta[k] = {0.125f * float(k), quint8(k), quint8(2 * k), quint8(3 * k), 0};
        r.stiftb[k] = {0.5f + 0.25f * float(k), quint8(200 + k), quint8(100 + k), quint8(k + 7), 0};
        r.messwertbezeichnung[k] = QStringLiteral("%1. Messung vom %1.03.2024 ö").arg(k);
        r.bucha[k] = QStringLiteral("a%1").arg(k);
        r.buchb[k] = QStringLiteral("b%1").arg(k);
        r.darsta[k] = k % 2 ? 5 : 6;
        r.darstb[k] = k % 3 ? 6 : 5;
        r.anzwerteab[k] = k <= 3 ? werte + k - 1 : 0;
        for (int i = 1; i <= r.anzwerteab[k]; ++i) {
            r.mwaa[k][size_t(i)] = 0.0625f * float(i + k);
            r.mwbb[k][size_t(i)] = -0.375f * float(i) - float(k);
        }
    }
}

void fuellen(twerte_penetro& r, int schritte)
{
    r.maxmesswert = 6;
    r.dmesswert = 1.5;
    r.g = {.links = 20.5, .oben = 98.75, .doben = -0.5, .breite = 2.5, .hoehe = 0.8};
    r.dhoehe = 0.1;
    r.rmag_achsen = 22;
    r.textunter = QStringLiteral("Weide # Nordhang ü");
    r.booldianame = 6;
    r.boolrechts = 6;
    r.booltiefe = 5;
    r.diagrammname = QStringLiteral("Plot Äcker 7");
    r.diagrammnamezusatz = QStringLiteral("Zusatz ß");
    r.messname = QStringLiteral("Eindringwiderstand [MPa]");
    r.deltatiefe = 0.05;
    r.messwertbezeichnung = QStringLiteral("Serie Ö");
    r.linienstift = {rstifttype_ext{0.75f, 1, 2, 3, 0}, rstifttype_ext{1.5f, 4, 5, 6, 0},
                     rstifttype_ext{2.25f, 7, 8, 9, 0}};
    r.farbfuellen = 6;
    r.fuellfarbe = {31, 32, 33};
    r.anzwerte = schritte;
    for (int i = 1; i <= schritte; ++i) {
        r.mwaa[size_t(i)] = 0.5 + 0.125 * i;
        r.mwbb[size_t(i)] = 1.75 + 0.25 * i;
        r.mwmit[size_t(i)] = 1.0 + 0.1875 * i;
    }
}

// ---------------------------------------------------------------------------
// Measured-value diagrams

class DiagBlockMesswert : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    tmesswert m;
};

// The clipboard body holds the values in the order of its table, one a
// line, reals with nine decimals.
TEST_F(DiagBlockMesswert, ClipboardBodyFollowsItsTable)
{
    m.anzdiagramme = 2;
    fuellen(m.rec(2), 3);
    tklemmbrett ck;
    m.putklemmbrett(2, ck);
    const QStringList z = ck.zeichenketten;
    ASSERT_EQ(z.size(), 31 + 2 * 3) << s(z.join(QStringLiteral(" | ")));
    const QStringList soll = {QStringLiteral("15"),
                              QStringLiteral("25"),
                              QStringLiteral("2"),
                              QStringLiteral("1.500000000"),
                              QStringLiteral("0.050000000"),
                              QStringLiteral("11"),
                              QStringLiteral("12"),
                              QStringLiteral("13"),
                              QStringLiteral("0.699999988"),
                              QStringLiteral("5"),
                              imklemmbrett(m.rec(2).textunter),
                              QStringLiteral("5"),
                              QStringLiteral("6"),
                              QStringLiteral("5"),
                              QStringLiteral("6"),
                              QStringLiteral("6"),
                              QStringLiteral("21"),
                              QStringLiteral("22"),
                              QStringLiteral("23"),
                              QStringLiteral("40.000000000"),
                              QStringLiteral("5.000000000"),
                              QStringLiteral("0.300000000"),
                              QStringLiteral("3"),
                              QStringLiteral("3.250000000"),
                              QStringLiteral("99.500000000"),
                              QStringLiteral("-1.250000000"),
                              QStringLiteral("3.000000000"),
                              QStringLiteral("7.000000000"),
                              QStringLiteral("1.000000000"),
                              imklemmbrett(m.rec(2).messname),
                              imklemmbrett(m.rec(2).diagrammname),
                              QStringLiteral("0.250000000"),
                              QStringLiteral("-2.375000000"),
                              QStringLiteral("0.500000000"),
                              QStringLiteral("-1.250000000"),
                              QStringLiteral("0.750000000"),
                              QStringLiteral("-0.125000000")};
    for (qsizetype i = 0; i < soll.size() && i < z.size(); ++i)
        EXPECT_EQ(z[i], soll[i]) << "line " << i + 1;
}

// Copy and paste keep every field of the body; the pasted diagram is
// selected and keeps the text sizes and move step its record held.
TEST_F(DiagBlockMesswert, PasteKeepsEveryFieldAndTheRecordsOwnSizes)
{
    tmesswert quelle;
    quelle.anzdiagramme = 4;
    fuellen(quelle.rec(4), kMaxWertepaare);
    tklemmbrett ck;
    quelle.putklemmbrett(4, ck);

    m.anzdiagramme = 1;
    m.rec(2).rmag_messwerte = 41;
    m.rec(2).rmag_achsen = 43;
    m.rec(2).g.undodx = 2;
    m.rec(2).g.undody = -3;
    ck.setcountaufnull();
    ASSERT_TRUE(m.getklemmbrett(ck));
    EXPECT_TRUE(ck.istleer()) << "the whole body was read";
    ASSERT_EQ(m.anzdiagramme, 2);
    const twerte_umesswer& r = m.rec(2);
    vergleichen(r, quelle.rec(4), false);
    EXPECT_TRUE(r.g.selek);
    EXPECT_FALSE(m.rec(1).g.selek);
    EXPECT_EQ(r.rmag_messwerte, 41);
    EXPECT_EQ(r.rmag_achsen, 43);
    EXPECT_EQ(r.g.undodx, 2);
    EXPECT_EQ(r.g.undody, -3);
}

// Values at the edges of what a Double and a Single hold come back exactly
// through the document block, and a second write gives the same bytes.
TEST_F(DiagBlockMesswert, ExtremeValuesThroughTheDocumentBlock)
{
    m.anzdiagramme = 2;
    fuellen(m.rec(1), 4);
    fuellen(m.rec(2), 0);
    twerte_umesswer& r = m.rec(1);
    r.minmesswert = -1e-300;
    r.maxmesswert = 1.5e300;
    r.dmesswert = 2147483648.0;
    r.minlogmesswert = 1e-12;
    r.g.links = -123456.789012345;
    r.rmag_messwerte = 0.125;
    r.rmag_achsen = 999.5;
    r.stift.penwidth = 6;
    r.t[1] = 3.4028235e38f;
    r.mw[1] = -3.4028235e38f;
    r.t[2] = 1.17549435e-38f;
    r.mw[2] = 1e-45f;
    r.t[3] = 0;
    r.mw[3] = -0.0f;
    const QByteArray a = schreiben(m);
    EXPECT_EQ(keinezahlzeile(a), QString());
    tmesswert b;
    Speicherquelle q(a);
    b.laden(q, false);
    ASSERT_TRUE(q.ok()) << s(q.fehler());
    ASSERT_EQ(b.anzdiagramme, 2);
    {
        SCOPED_TRACE("diagram 1");
        vergleichen(b.rec(1), r, true);
    }
    {
        SCOPED_TRACE("diagram 2");
        vergleichen(b.rec(2), m.rec(2), true);
    }
    EXPECT_EQ(schreiben(b), a);
}

// Texts with umlauts, "#", " # ", leading and trailing blanks come back as
// they were, through the document block and through the clipboard.
TEST_F(DiagBlockMesswert, TextsWithUmlautsAndSeparators)
{
    const QString texte[] = {QStringLiteral("Äußerst # weich # ölig"), QStringLiteral("  eingerückt"),
                             QStringLiteral("Nr. 3         "), QStringLiteral("0.5 # 25.000 # 25.000 # "),
                             QStringLiteral("§ ° µ ² ³ € ¼"), QString()};
    for (const QString& t : texte) {
        SCOPED_TRACE(s(t));
        tmesswert a;
        a.anzdiagramme = 1;
        fuellen(a.rec(1), 1);
        a.rec(1).textunter = t;
        a.rec(1).messname = t;
        a.rec(1).diagrammname = t;
        const QByteArray block = schreiben(a);
        tmesswert b;
        Speicherquelle q(block);
        b.laden(q, false);
        ASSERT_TRUE(q.ok()) << s(q.fehler());
        vergleichen(b.rec(1), a.rec(1), true);
        EXPECT_EQ(schreiben(b), block);

        tklemmbrett ck;
        a.putklemmbrett(1, ck);
        ASSERT_TRUE(b.getklemmbrett(ck));
        vergleichen(b.rec(2), a.rec(1), false);
    }
}

// The first line names the block version by the highest identifier it
// holds; a first line whose part before the blank is no whole number reads
// nothing of the block.
TEST_F(DiagBlockMesswert, VersionFromTheFirstLine)
{
    // Version 3: doben is read (version 2 would not have that line).
    const QByteArray v3rest = "25\r\n1\r\n"
                              "1\r\n0.1\r\n0 0 255 0.6\r\n5\r\n5\r\n5\r\n"
                              "5 6 5\r\n1\r\n2\r\n3\r\n20\r\n4\r\n0.3\r\n0\r\n2.5\r\n101\r\n-2\r\n3\r\n6\r\n"
                              "0.5 # 30 # 35 #\r\nMessung\r\nD3\r\n";
    ASSERT_EQ(lesenok(m, "15 UMESSWERT01 UMESSWERT03\r\n" + v3rest), true);
    ASSERT_EQ(m.anzdiagramme, 1);
    EXPECT_EQ(m.rec(1).g.doben, -2);
    EXPECT_EQ(m.rec(1).diagrammname, QStringLiteral("D3"));
    EXPECT_EQ(m.rec(1).rmag_achsen, 35);

    m.anzdiagramme = 3;
    EXPECT_FALSE(lesenok(m, "x15 UMESSWERT03\r\n" + v3rest));
    EXPECT_EQ(m.anzdiagramme, 0) << "an unreadable first line clears the diagrams";
}

// A version-1 block appended into places whose records hold other
// settings: the fields the old layout lacks take the reading defaults, not
// what the records held before.
TEST_F(DiagBlockMesswert, OldBlockAppendedGetsTheReadingDefaults)
{
    m.anzdiagramme = 1;
    fuellen(m.rec(2), 3);
    m.rec(2).stift = {0.9f, 0, 0, 255, 0};
    m.rec(2).g.selek = true;
    m.rec(2).g.undodx = 4;
    m.rec(2).g.undody = 5;
    m.rec(2).minlogmesswert = 0.5;
    const QByteArray v1 = "15 UMESSWERT01\r\n25\r\n1\r\n"
                          "5 6 5\r\n1\r\n2\r\n3\r\n20\r\n4\r\n0.3\r\n1\r\n2.5\r\n101\r\n3\r\n6\r\n"
                          "0.5\r\nMessung\r\nAlt\r\n0.25 7.5\r\n";
    Speicherquelle q(v1);
    m.laden(q, true);
    ASSERT_TRUE(q.ok()) << s(q.fehler());
    ASSERT_EQ(m.anzdiagramme, 2);
    const twerte_umesswer& r = m.rec(2);
    EXPECT_EQ(r.diagrammname, QStringLiteral("Alt"));
    EXPECT_FALSE(r.g.selek);
    EXPECT_EQ(r.g.undodx, 0);
    EXPECT_EQ(r.g.undody, 0);
    EXPECT_EQ(r.minmesswert, 0);
    EXPECT_EQ(r.minlogmesswert, 0.01);
    EXPECT_EQ(r.liniendiagramm, 6);
    EXPECT_EQ(r.textunter, QString());
    EXPECT_EQ(r.stift.r, 255);
    EXPECT_EQ(r.stift.g, 0);
    EXPECT_EQ(r.stift.b, 0);
    EXPECT_EQ(r.logarithmisch, 6);
    EXPECT_EQ(r.mitmesswerten, 6);
    EXPECT_EQ(r.g.doben, 0);
    EXPECT_EQ(r.rmag_messwerte, 25);
    EXPECT_EQ(r.rmag_achsen, 25);
    EXPECT_EQ(r.anzwerte, 1);
    EXPECT_EQ(r.t[1], 0.25f);
}

// Appending a block of an older version past 30 diagrams reads over the
// surplus diagrams by that version's layout (15, 21, 22 or 23 lines and
// one per pair), so the next block starts where it should.
TEST_F(DiagBlockMesswert, AppendingOlderVersionsPastThirtyStaysInStep)
{
    const QByteArray d1 = "5 6 5\r\n1\r\n2\r\n3\r\n20\r\n4\r\n0.3\r\n2\r\n2.5\r\n101\r\n3\r\n6\r\n"
                          "0.5\r\nMessung\r\n";
    const QByteArray d2 = "1\r\n0.1\r\n0 0 255 0.6\r\n5\r\n5\r\n5\r\n"
                          "5 6 5\r\n1\r\n2\r\n3\r\n20\r\n4\r\n0.3\r\n2\r\n2.5\r\n101\r\n3\r\n6\r\n"
                          "0.5 # 30 # 35 #\r\nMessung\r\n";
    const QByteArray d3 = "1\r\n0.1\r\n0 0 255 0.6\r\n5\r\n5\r\n5\r\n"
                          "5 6 5\r\n1\r\n2\r\n3\r\n20\r\n4\r\n0.3\r\n2\r\n2.5\r\n101\r\n-2\r\n3\r\n6\r\n"
                          "0.5 # 30 # 35 #\r\nMessung\r\n";
    const QByteArray d4 = "1\r\n0.1\r\n0 0 255 0.6\r\n5\r\nunten\r\n5\r\n5\r\n"
                          "5 6 5\r\n1\r\n2\r\n3\r\n20\r\n4\r\n0.3\r\n2\r\n2.5\r\n101\r\n-2\r\n3\r\n6\r\n"
                          "0.5 # 30 # 35 #\r\nMessung\r\n";
    const QByteArray paare = "0.25 7.5\r\n0.5 8.5\r\n";
    struct Fall {
        int version;
        QByteArray diagramm;
    };
    for (const Fall& f : {Fall{1, d1}, Fall{2, d2}, Fall{3, d3}, Fall{4, d4}}) {
        SCOPED_TRACE(f.version);
        QByteArray block = "15 UMESSWERT0" + QByteArray::number(f.version) + "\r\n25\r\n3\r\n";
        for (int k = 1; k <= 3; ++k)
            block += f.diagramm + "E" + QByteArray::number(k) + "\r\n" + paare;
        auto a = std::make_unique<tmesswert>();
        a->anzdiagramme = 29;
        a->rec(29).diagrammname = QStringLiteral("alt");
        Speicherquelle q(block + "DANACH\r\n");
        a->laden(q, true);
        ASSERT_TRUE(q.ok()) << s(q.fehler());
        EXPECT_EQ(a->anzdiagramme, kMaxDiagramme);
        EXPECT_EQ(a->rec(29).diagrammname, QStringLiteral("alt"));
        EXPECT_EQ(a->rec(30).diagrammname, QStringLiteral("E1"));
        EXPECT_EQ(a->rec(30).anzwerte, 2);
        EXPECT_EQ(a->rec(30).mw[2], 8.5f);
        EXPECT_EQ(q.zeile(), QStringLiteral("DANACH"));
    }
}

// Hand-written lines with numbers at their edges: refused with a message
// or read to sane values, never written back as "nan" or "inf", and the
// same document the second time. Where the reading rules say what a line
// gives, that is checked too.
TEST_F(DiagBlockMesswert, HandWrittenNumbersAtTheirEdges)
{
    tmesswert quelle;
    quelle.anzdiagramme = 1;
    fuellen(quelle.rec(1), 2);
    const QByteArray gut = schreiben(quelle);
    // Lines of the diagram: 3 minmesswert, 5 pen, 14 maxmesswert,
    // 17 count, 23 depth-step line, 26 first pair.
    ASSERT_EQ(gut.split('\n')[17], "2\r");
    using F = std::function<void(tmesswert&)>;
    struct Fall {
        const char* name;
        int zeile;
        QByteArray text;
        F erwartung;
    };
    const Fall faelle[] = {
        {"minimum beyond a double", 3, "1e309", {}},
        {"minimum nan", 3, "nan", {}},
        {"minimum -inf", 3, "-inf", {}},
        {"minimum empty", 3, "", {}},
        {"maximum 2147483648", 14, "2147483648", [](tmesswert& a) { EXPECT_EQ(a.rec(1).maxmesswert, 2147483648.0); }},
        {"count 2147483648", 17, "2147483648", {}},
        {"count -1", 17, "-1", {}},
        {"pen width nan", 5, "255 0 0 nan", {}},
        {"pen width beyond a single", 5, "255 0 0 1e39", {}},
        {"pen colour outside a byte", 5, "256 -1 511 0.5",
         [](tmesswert& a) {
             EXPECT_EQ(a.rec(1).stift.r, 0);
             EXPECT_EQ(a.rec(1).stift.g, 255);
             EXPECT_EQ(a.rec(1).stift.b, 255);
             EXPECT_EQ(a.rec(1).stift.penwidth, 0.5f);
         }},
        {"pair depth nan", 26, " nan 1.0", {}},
        {"pair value beyond a single", 26, " 1.0 1e39", {}},
        {"pair value beyond a double", 26, " 1.0 1e309", {}},
        {"depth step no number", 23, "nan # 30 # 35 #",
         [](tmesswert& a) {
             EXPECT_EQ(a.rec(1).dhoehe, 0);
             EXPECT_EQ(a.rec(1).rmag_messwerte, 30);
             EXPECT_EQ(a.rec(1).rmag_achsen, 35);
         }},
        {"text sizes no numbers", 23, "0.5 # inf # 1e309 #",
         [](tmesswert& a) {
             EXPECT_EQ(a.rec(1).dhoehe, 0.5);
             EXPECT_EQ(a.rec(1).rmag_messwerte, 25);
             EXPECT_EQ(a.rec(1).rmag_achsen, 25);
         }},
        {"depth step with decimal commas", 23, "0,25 # 30,5 # 35 #",
         [](tmesswert& a) {
             EXPECT_EQ(a.rec(1).dhoehe, 0.25);
             EXPECT_EQ(a.rec(1).rmag_messwerte, 30.5);
             EXPECT_EQ(a.rec(1).rmag_achsen, 35);
         }},
        {"depth step empty fields", 23, " # # ",
         [](tmesswert& a) {
             EXPECT_EQ(a.rec(1).dhoehe, 0);
             EXPECT_EQ(a.rec(1).rmag_messwerte, 25);
             EXPECT_EQ(a.rec(1).rmag_achsen, 25);
         }},
        {"depth step without #", 23, "0.75",
         [](tmesswert& a) {
             EXPECT_EQ(a.rec(1).dhoehe, 0.75);
             EXPECT_EQ(a.rec(1).rmag_messwerte, 25);
             EXPECT_EQ(a.rec(1).rmag_achsen, 25);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        randpruefen<tmesswert>(zeileersetzen(gut, f.zeile, f.text), f.erwartung);
    }
}

// A clipboard body with numbers at their edges (foreign text on the
// clipboard): refused, or taken with finite values that write no "nan" or
// "inf" into the document.
TEST_F(DiagBlockMesswert, ClipboardBodyWithEdgeNumbers)
{
    tmesswert quelle;
    quelle.anzdiagramme = 1;
    fuellen(quelle.rec(1), 2);
    tklemmbrett gut;
    quelle.putklemmbrett(1, gut);
    struct Fall {
        int zeile; // 0-based line of the body
        const char* text;
    };
    // 4 minmesswert, 9 pen width, 20 maxmesswert, 23 count, 24 links,
    // 32 first value.
    for (const Fall& f : {Fall{3, "nan"}, Fall{8, "inf"}, Fall{8, "1e39"}, Fall{19, "1e309"}, Fall{22, "2147483648"},
                          Fall{22, "-1"}, Fall{23, "-nan"}, Fall{32, "1e39"}, Fall{32, "nan"}}) {
        SCOPED_TRACE(std::to_string(f.zeile) + " " + f.text);
        tklemmbrett ck;
        ck.zeichenketten = gut.zeichenketten;
        ck.zeichenketten[f.zeile] = QString::fromLatin1(f.text);
        auto a = std::make_unique<tmesswert>();
        a->anzdiagramme = 1;
        a->rec(1).diagrammname = QStringLiteral("vorher");
        platform::queueResponder([](platform::ModalRequest&) { return 1; });
        const bool genommen = a->getklemmbrett(ck);
        platform::clearResponders();
        EXPECT_EQ(a->rec(1).diagrammname, QStringLiteral("vorher"));
        if (!genommen) {
            EXPECT_EQ(a->anzdiagramme, 1);
            continue;
        }
        ASSERT_EQ(a->anzdiagramme, 2);
        EXPECT_GE(a->rec(2).anzwerte, 0);
        EXPECT_LE(a->rec(2).anzwerte, kMaxWertepaare);
        const QByteArray w = schreiben(*a);
        EXPECT_EQ(keinezahlzeile(w), QString());
        tmesswert b;
        Speicherquelle q(w);
        b.laden(q, false);
        EXPECT_TRUE(q.ok()) << s(q.fehler());
        EXPECT_EQ(schreiben(b), w);
    }
}

// ---------------------------------------------------------------------------
// Inclinometer diagrams

class DiagBlockInclino : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    tinclino m;
};

// The lines of one diagram after its letters: text, switches, geometry, the
// "#" line with its short and long forms, names, counts and values.
TEST_F(DiagBlockInclino, WrittenLinesAfterTheLetters)
{
    m.anzinklinometer = 1;
    fuellen(m.rec(1), 2);
    const QList<QByteArray> z = schreiben(m).split('\n');
    // 3 head lines, minimum, 60 pen lines, 60 letter lines.
    const int t = 3 + 1 + 60 + 60;
    ASSERT_GT(z.size(), t + 20);
    EXPECT_EQ(z[3], "-4.50000000000000E+0000\r");
    EXPECT_EQ(z[4], "1 2 3  1.25000000000000E-0001\r") << "pen A of measurement 1";
    EXPECT_EQ(z[5], "201 101 8  7.50000000000000E-0001\r") << "pen B of measurement 1";
    EXPECT_EQ(z[64], "a1\t1. Messung vom 1.03.2024 \xf6\t\r");
    EXPECT_EQ(z[65], "b1\t5\t6\r");
    EXPECT_EQ(z[67], "b2\t6\t6\r");
    EXPECT_EQ(z[69], "b3\t5\t5\r");
    EXPECT_EQ(z[t], "Gleitfl\xe4" "che # bei 4,5 m\r");
    EXPECT_EQ(z[t + 1], "5\t5\t\r");
    EXPECT_EQ(z[t + 2], "6  6 5 5 5 5 5 5\r");
    EXPECT_EQ(z[t + 3], " 6.50000000000000E+0000\r");
    EXPECT_EQ(z[t + 4], " 2.50000000000000E-0001\r");
    EXPECT_EQ(z[t + 5], " 1.25000000000000E+0001\r");
    EXPECT_EQ(z[t + 9], " 9.00000000000000E+0000\r");
    EXPECT_EQ(z[t + 10], " 1.50000000000000E+0000 # 18.000 # 27.000 #  2.50000000000000E-0001 # "
                         "-3.75000000000000E+0001 # 17.000 # \r");
    EXPECT_EQ(z[t + 11], "Auslenkung # w [cm] \xe4\r");
    EXPECT_EQ(z[t + 12], "Inklinometer B\xf6schung\tMessrohr B 3 / S\xfc" "d\t\r");
    EXPECT_EQ(z[t + 13], "2\r");
    EXPECT_EQ(z[t + 14], " 1.25000000000000E-0001\r") << "A value 1 of measurement 1";
    EXPECT_EQ(z[t + 15], "-1.37500000000000E+0000\r") << "B value 1 of measurement 1";
    EXPECT_EQ(z[t + 18], "3\r") << "count of measurement 2";
}

// Every field of every measurement through the document block, and the
// clipboard body in the order of its table.
TEST_F(DiagBlockInclino, EveryFieldThroughDocumentAndClipboard)
{
    m.anzinklinometer = 2;
    fuellen(m.rec(1), 4);
    fuellen(m.rec(2), kMaxInclinowerte - 2);
    m.rec(2).diagrammnamezusatz.clear();
    m.rec(2).textunter.clear();
    const QByteArray a = schreiben(m);
    EXPECT_EQ(keinezahlzeile(a), QString());
    auto b = std::make_unique<tinclino>();
    Speicherquelle q(a);
    b->laden(q, false);
    ASSERT_TRUE(q.ok()) << s(q.fehler());
    EXPECT_TRUE(q.amende());
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        vergleichen(b->rec(n), m.rec(n), true);
        EXPECT_FALSE(b->rec(n).g.selek);
    }
    EXPECT_EQ(schreiben(*b), a);

    tklemmbrett ck;
    m.putklemmbrett(1, ck);
    const QStringList& z = ck.zeichenketten;
    ASSERT_EQ(z.size(), 415 + (1 + 2 * 4) + (1 + 2 * 5) + (1 + 2 * 6) + 27);
    EXPECT_EQ(z[2], QStringLiteral("2"));
    EXPECT_EQ(z[3], QStringLiteral("-4.500000000"));
    // Measurement 2: from line 4 + 13.
    const QStringList m2 = z.mid(4 + 13, 13);
    EXPECT_EQ(m2, (QStringList{"2", "4", "6", "0.250000000", "202", "102", "9", "1.000000000", "a2", "b2",
                               m.rec(1).messwertbezeichnung[2], "6", "6"}));
    EXPECT_EQ(z[394], m.rec(1).textunter);
    EXPECT_EQ(z.mid(395, 7),
              (QStringList{"18.000000000", "17.000000000", "5", "5", "6", "6", "5"}));
    EXPECT_EQ(z.mid(402, 8), (QStringList{"6.500000000", "0.250000000", "12.500000000", "101.250000000",
                                          "0.750000000", "3.500000000", "9.000000000", "1.500000000"}));
    EXPECT_EQ(z.mid(410, 5), (QStringList{m.rec(1).messname, m.rec(1).diagrammname1, m.rec(1).diagrammnamezusatz,
                                          "0.250000000", "-37.500000000"}));
    EXPECT_EQ(z.mid(415, 3), (QStringList{"4", "0.125000000", "-1.375000000"}));

    tinclino c;
    c.anzinklinometer = 3;
    c.rec(4).rmag_achsen = 44;
    ck.setcountaufnull();
    ASSERT_TRUE(c.getklemmbrett(ck));
    EXPECT_TRUE(ck.istleer());
    ASSERT_EQ(c.anzinklinometer, 4);
    vergleichen(c.rec(4), m.rec(1), false);
    EXPECT_EQ(c.rec(4).rmag_achsen, 44);
    EXPECT_TRUE(c.rec(4).g.selek);
}

// Hand-written lines of the older and of damaged blocks.
TEST_F(DiagBlockInclino, HandWrittenLinesAndNumbersAtTheirEdges)
{
    tinclino quelle;
    quelle.anzinklinometer = 1;
    fuellen(quelle.rec(1), 2);
    const QByteArray gut = schreiben(quelle);
    const int t = 3 + 1 + 60 + 60; // text below
    // t+1 switches with tab, t+10 "#" line, t+12 names, t+13 count 1,
    // t+14 first A value; 4 pen A of measurement 1; 64/65 letters.
    ASSERT_EQ(gut.split('\n')[t + 13], "2\r");
    using F = std::function<void(tinclino&)>;
    struct Fall {
        const char* name;
        int zeile;
        QByteArray text;
        F erwartung;
    };
    const Fall faelle[] = {
        {"all six fields", t + 10, "2 # 30 # 35 # 0.125 # 10 # 15 #",
         [](tinclino& a) {
             const twerte_inclino& r = a.rec(1);
             EXPECT_EQ(r.dhoehe, 2);
             EXPECT_EQ(r.rmag_messwerte, 30);
             EXPECT_EQ(r.rmag_achsen, 35);
             EXPECT_EQ(r.deltatiefe, 0.125);
             EXPECT_EQ(r.alpha, 10);
             EXPECT_EQ(r.rmag_buchstaben, 15);
         }},
        {"fields that are no numbers", t + 10, "x # nan # # 1e309 # inf # 16 #",
         [](tinclino& a) {
             const twerte_inclino& r = a.rec(1);
             EXPECT_EQ(r.dhoehe, 0);
             EXPECT_EQ(r.rmag_messwerte, 20);
             EXPECT_EQ(r.rmag_achsen, 25);
             EXPECT_EQ(r.deltatiefe, 0.5);
             EXPECT_EQ(r.alpha, 0);
             EXPECT_EQ(r.rmag_buchstaben, 16);
         }},
        {"three fields only", t + 10, "1.5 # 21 # 26",
         [](tinclino& a) {
             const twerte_inclino& r = a.rec(1);
             EXPECT_EQ(r.dhoehe, 1.5);
             EXPECT_EQ(r.rmag_messwerte, 21);
             EXPECT_EQ(r.rmag_achsen, 26);
             EXPECT_EQ(r.deltatiefe, 0.5);
             EXPECT_EQ(r.alpha, 0);
             EXPECT_EQ(r.rmag_buchstaben, 20);
         }},
        {"name without tab", t + 12, "Nur ein Name",
         [](tinclino& a) {
             EXPECT_EQ(a.rec(1).diagrammname1, QStringLiteral("Nur ein Name"));
             EXPECT_EQ(a.rec(1).diagrammnamezusatz, QString());
         }},
        {"switch fields that are no numbers", 65, "Q\tx\t",
         [](tinclino& a) {
             EXPECT_EQ(a.rec(1).buchb[1], QStringLiteral("Q"));
             EXPECT_EQ(a.rec(1).darsta[1], 5);
             EXPECT_EQ(a.rec(1).darstb[1], 5);
         }},
        {"letter with an empty name", 64, "P\t\t",
         [](tinclino& a) {
             EXPECT_EQ(a.rec(1).bucha[1], QStringLiteral("P"));
             EXPECT_EQ(a.rec(1).messwertbezeichnung[1], QString());
         }},
        {"value labels with a field that is no number", t + 1, "x\t5\t",
         [](tinclino& a) {
             EXPECT_EQ(a.rec(1).mitmesswerten, 6);
             EXPECT_EQ(a.rec(1).mitbuchstaben, 5);
         }},
        {"minimum beyond a double", 3, "1e309", {}},
        {"minimum nan", 3, "nan", {}},
        {"maximum 2147483648", t + 3, "2147483648",
         [](tinclino& a) { EXPECT_EQ(a.rec(1).maxmesswert, 2147483648.0); }},
        {"count 2147483648", t + 13, "2147483648", {}},
        {"pen width beyond a single", 4, "1 2 3 1e39", {}},
        {"pen width nan", 4, "1 2 3 nan", {}},
        {"pen colour outside a byte", 4, "256 -1 511 0.5",
         [](tinclino& a) {
             EXPECT_EQ(a.rec(1).stifta[1].r, 0);
             EXPECT_EQ(a.rec(1).stifta[1].g, 255);
             EXPECT_EQ(a.rec(1).stifta[1].b, 255);
         }},
        {"value beyond a single", t + 14, "-1e39", {}},
        {"value inf", t + 14, "inf", {}},
        {"value empty", t + 14, "", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        randpruefen<tinclino>(zeileersetzen(gut, f.zeile, f.text), f.erwartung);
    }
}

// An older block (letter lines without tabs, no "#" fields, a label line
// without tab) appended into a place whose record holds other settings:
// the missing fields take the reading defaults, not what the record held.
TEST_F(DiagBlockInclino, OldLinesAppendedGetTheReadingDefaults)
{
    tinclino quelle;
    quelle.anzinklinometer = 1;
    fuellen(quelle.rec(1), 2);
    QList<QByteArray> z = schreiben(quelle).split('\n');
    const int t = 3 + 1 + 60 + 60;
    z[t + 1] = "5\r";
    z[t + 10] = "1.25\r";
    z[t + 12] = "Alt\r";
    z[t] = "\r";

    m.anzinklinometer = 1;
    fuellen(m.rec(2), 1);
    m.rec(2).g.selek = true;
    m.rec(2).g.undodx = 3;
    m.rec(2).rmag_achsen = 44;
    m.rec(2).rmag_messwerte = 33;
    m.rec(2).rmag_buchstaben = 31;
    Speicherquelle q(z.join('\n'));
    m.laden(q, true);
    ASSERT_TRUE(q.ok()) << s(q.fehler());
    ASSERT_EQ(m.anzinklinometer, 2);
    const twerte_inclino& r = m.rec(2);
    EXPECT_EQ(r.diagrammname1, QStringLiteral("Alt"));
    EXPECT_EQ(r.diagrammnamezusatz, QString());
    EXPECT_FALSE(r.g.selek);
    EXPECT_EQ(r.g.undodx, 0);
    EXPECT_EQ(r.mitmesswerten, 5);
    EXPECT_EQ(r.mitbuchstaben, 6);
    EXPECT_EQ(r.dhoehe, 1.25);
    EXPECT_EQ(r.rmag_messwerte, 20);
    EXPECT_EQ(r.rmag_achsen, 25);
    EXPECT_EQ(r.rmag_buchstaben, 20);
    EXPECT_EQ(r.deltatiefe, 0.5);
    EXPECT_EQ(r.alpha, 0);
    EXPECT_EQ(r.textunter, QString());
    EXPECT_EQ(r.minmesswert, -4.5) << "read from its line";
}

// Texts holding the separators of their line (a tab, " # ") or line breaks:
// whatever the writer makes of them, the document reads the same the second
// time and the fields after them stay in their places.
TEST_F(DiagBlockInclino, TextsWithTheLinesSeparators)
{
    struct Fall {
        const char* name;
        std::function<void(twerte_inclino&)> setzen;
    };
    const Fall faelle[] = {
        {"tab in a measurement name", [](twerte_inclino& r) { r.messwertbezeichnung[1] = "Null\tmessung"; }},
        {"tab in a letter", [](twerte_inclino& r) { r.bucha[2] = "A\tB"; }},
        {"tab in the B letter", [](twerte_inclino& r) { r.buchb[2] = "X\t6"; }},
        {"tab in the name", [](twerte_inclino& r) { r.diagrammname1 = "Rohr\t7"; }},
        {"line break in the text below", [](twerte_inclino& r) { r.textunter = "oben\r\nunten"; }},
        {"# in the axis title", [](twerte_inclino& r) { r.messname = "1 # 2 # 3 #"; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto a = std::make_unique<tinclino>();
        a->anzinklinometer = 2;
        fuellen(a->rec(1), 3);
        fuellen(a->rec(2), 2);
        f.setzen(a->rec(1));
        const QByteArray w1 = schreiben(*a);
        auto b = std::make_unique<tinclino>();
        Speicherquelle q(w1 + "DANACH\r\n");
        b->laden(q, false);
        ASSERT_TRUE(q.ok()) << s(q.fehler());
        EXPECT_EQ(q.zeile(), QStringLiteral("DANACH"));
        EXPECT_EQ(schreiben(*b), w1) << "the document reads differently the second time";
        // The fields after the text are in their places.
        EXPECT_EQ(b->rec(1).darsta[2], a->rec(1).darsta[2]);
        EXPECT_EQ(b->rec(1).darstb[2], a->rec(1).darstb[2]);
        EXPECT_EQ(b->rec(1).anzwerteab[3], 5);
        EXPECT_EQ(b->rec(1).diagrammnamezusatz, a->rec(1).diagrammnamezusatz);
        vergleichen(b->rec(2), a->rec(2), true);
    }
}

// A clipboard body with numbers at their edges is refused or taken with
// finite values that the document can write and read back.
TEST_F(DiagBlockInclino, ClipboardBodyWithEdgeNumbers)
{
    tinclino quelle;
    quelle.anzinklinometer = 1;
    fuellen(quelle.rec(1), 2);
    tklemmbrett gut;
    quelle.putklemmbrett(1, gut);
    // 3 minmesswert, 7 pen width A of measurement 1, 395 rmag_messwerte,
    // 413 deltatiefe, 414 alpha, 415 count, 416 first A value.
    ASSERT_EQ(gut.zeichenketten[415], QStringLiteral("2"));
    struct Fall {
        int zeile;
        const char* text;
    };
    for (const Fall& f : {Fall{3, "nan"}, Fall{7, "1e39"}, Fall{395, "inf"}, Fall{413, "1e309"}, Fall{414, "-nan"},
                          Fall{415, "2147483648"}, Fall{415, "-1"}, Fall{416, "1e39"}, Fall{416, "nan"}}) {
        SCOPED_TRACE(std::to_string(f.zeile) + " " + f.text);
        tklemmbrett ck;
        ck.zeichenketten = gut.zeichenketten;
        ck.zeichenketten[f.zeile] = QString::fromLatin1(f.text);
        auto a = std::make_unique<tinclino>();
        platform::queueResponder([](platform::ModalRequest&) { return 1; });
        const bool genommen = a->getklemmbrett(ck);
        platform::clearResponders();
        if (!genommen) {
            EXPECT_EQ(a->anzinklinometer, 0);
            continue;
        }
        ASSERT_EQ(a->anzinklinometer, 1);
        const QByteArray w = schreiben(*a);
        EXPECT_EQ(keinezahlzeile(w), QString());
        auto b = std::make_unique<tinclino>();
        Speicherquelle q(w);
        b->laden(q, false);
        EXPECT_TRUE(q.ok()) << s(q.fehler());
        EXPECT_EQ(schreiben(*b), w);
    }
}

// ---------------------------------------------------------------------------
// Penetrologger diagrams

class DiagBlockPenetro : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    tpenetro m;
};

// The clipboard body in the order of its table, and every field through
// copy and paste; the pasted diagram keeps the text size and move step of
// its record.
TEST_F(DiagBlockPenetro, ClipboardBodyFollowsItsTableAndKeepsEveryField)
{
    m.anzpenetrometer = 2;
    fuellen(m.rec(2), 2);
    tklemmbrett ck;
    m.putklemmbrett(2, ck);
    const QStringList& z = ck.zeichenketten;
    ASSERT_EQ(z.size(), 21 + 3 * 2 + 12 + 3 + 1) << s(z.join(QStringLiteral(" | ")));
    EXPECT_EQ(z.mid(0, 8), (QStringList{"15", "25", "2", m.rec(2).messwertbezeichnung, m.rec(2).textunter, "6", "6",
                                        "5"}));
    EXPECT_EQ(z.mid(8, 8), (QStringList{"6.000000000", "1.500000000", "20.500000000", "98.750000000", "-0.500000000",
                                        "2.500000000", "0.800000000", "0.100000000"}));
    EXPECT_EQ(z.mid(16, 5), (QStringList{m.rec(2).messname, m.rec(2).diagrammname, m.rec(2).diagrammnamezusatz,
                                         "0.050000000", "2"}));
    EXPECT_EQ(z.mid(21, 6), (QStringList{"0.625000000", "2.000000000", "1.187500000", "0.750000000", "2.250000000",
                                         "1.375000000"}));
    EXPECT_EQ(z.mid(27, 12), (QStringList{"1", "2", "3", "0.750000000", "4", "5", "6", "1.500000000", "7", "8", "9",
                                          "2.250000000"}));
    EXPECT_EQ(z.mid(39, 4), (QStringList{"31", "32", "33", "6"}));

    tpenetro b;
    b.anzpenetrometer = 1;
    b.rec(2).rmag_achsen = 37;
    b.rec(2).g.undodx = 1.5;
    fuellen(m.rec(2), kMaxPenetroschritte);
    tklemmbrett voll;
    m.putklemmbrett(2, voll);
    ASSERT_TRUE(b.getklemmbrett(voll));
    EXPECT_TRUE(voll.istleer());
    ASSERT_EQ(b.anzpenetrometer, 2);
    vergleichen(b.rec(2), m.rec(2), false, true);
    EXPECT_EQ(b.rec(2).rmag_achsen, 37);
    EXPECT_EQ(b.rec(2).g.undodx, 1.5);
    EXPECT_TRUE(b.rec(2).g.selek);
}

// Every field of the write layout through the document block, with values
// at the edges of a Double; the clipboard-only label keeps what its record
// held.
TEST_F(DiagBlockPenetro, EveryFieldThroughTheDocumentBlock)
{
    m.anzpenetrometer = 3;
    fuellen(m.rec(1), kMaxPenetroschritte);
    fuellen(m.rec(2), 0);
    fuellen(m.rec(3), 3);
    twerte_penetro& r = m.rec(3);
    r.maxmesswert = 1.5e300;
    r.dmesswert = 1e-300;
    r.g.links = -2147483648.0;
    r.rmag_achsen = 0.125;
    r.mwaa[1] = 0;
    r.mwbb[1] = 1.79769313486231e308;
    r.mwmit[1] = 0;
    r.mwmit[2] = 123456789.012345;
    r.linienstift[0].penwidth = 6;
    r.fuellfarbe = {255, 0, 255};
    const QByteArray a = schreiben(m);
    EXPECT_EQ(keinezahlzeile(a), QString());
    EXPECT_EQ(a.count('\n'), 3 + 3 * 23 + 3 * (kMaxPenetroschritte + 0 + 3));
    tpenetro b;
    b.rec(1).messwertbezeichnung = QStringLiteral("bleibt");
    Speicherquelle q(a);
    b.laden(q, false);
    ASSERT_TRUE(q.ok()) << s(q.fehler());
    ASSERT_EQ(b.anzpenetrometer, 3);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        vergleichen(b.rec(n), m.rec(n), true, false);
    }
    EXPECT_EQ(b.rec(1).messwertbezeichnung, QStringLiteral("bleibt"));
    EXPECT_EQ(schreiben(b), a);
}

// Hand-written lines with numbers at their edges.
TEST_F(DiagBlockPenetro, HandWrittenNumbersAtTheirEdges)
{
    tpenetro quelle;
    quelle.anzpenetrometer = 1;
    fuellen(quelle.rec(1), 1);
    const QByteArray gut = schreiben(quelle);
    // 3 text, 4-6 switches, 7 maximum, 15 text size, 20 count, 21-23 the
    // step, 24-26 pens, 27 fill colour, 28 fill switch.
    ASSERT_EQ(gut.split('\n')[20], "1\r");
    ASSERT_EQ(gut.split('\n')[28], "6\r");
    using F = std::function<void(tpenetro&)>;
    struct Fall {
        const char* name;
        int zeile;
        QByteArray text;
        F erwartung;
    };
    const Fall faelle[] = {
        {"maximum beyond a double", 7, "1e309", {}},
        {"maximum nan", 7, "nan", {}},
        {"maximum 2147483648", 7, "2147483648", [](tpenetro& a) { EXPECT_EQ(a.rec(1).maxmesswert, 2147483648.0); }},
        {"text size inf", 15, "inf", {}},
        {"text size empty", 15, "", {}},
        {"count 2147483648", 20, "2147483648", {}},
        {"count -1", 20, "-1", {}},
        {"minimum nan", 21, "nan", {}},
        {"maximum of a step -inf", 22, "-inf", {}},
        {"pen width beyond a single", 24, "0 0 0 1e39", {}},
        {"pen width nan", 25, "0 0 255 nan", {}},
        {"pen colour outside a byte", 24, "256 -1 511 0.5",
         [](tpenetro& a) {
             EXPECT_EQ(a.rec(1).linienstift[0].r, 0);
             EXPECT_EQ(a.rec(1).linienstift[0].g, 255);
             EXPECT_EQ(a.rec(1).linienstift[0].b, 255);
             EXPECT_EQ(a.rec(1).linienstift[0].penwidth, 0.5f);
         }},
        {"fill colour outside a byte", 27, "300 -2 157",
         [](tpenetro& a) {
             EXPECT_EQ(a.rec(1).fuellfarbe.r, 44);
             EXPECT_EQ(a.rec(1).fuellfarbe.g, 254);
             EXPECT_EQ(a.rec(1).fuellfarbe.b, 157);
         }},
        {"fill colour cut short", 27, "300", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        randpruefen<tpenetro>(zeileersetzen(gut, f.zeile, f.text), f.erwartung);
    }
}

// Appending diagrams without steps past 30 reads over exactly 23 lines per
// surplus diagram; the texts with umlauts and line separators stay whole.
TEST_F(DiagBlockPenetro, AppendingPastThirtyAndTexts)
{
    tpenetro quelle;
    quelle.anzpenetrometer = 4;
    for (int n = 1; n <= 4; ++n)
        fuellen(quelle.rec(n), n == 3 ? 2 : 0);
    quelle.rec(1).textunter = QStringLiteral("1 # 2");
    quelle.rec(2).messname = QStringLiteral("  0 0 255");
    quelle.rec(2).diagrammname = QStringLiteral("23");
    quelle.rec(4).diagrammnamezusatz = QStringLiteral("Über # Äcker ");
    const QByteArray block = schreiben(quelle);
    {
        auto b = std::make_unique<tpenetro>();
        Speicherquelle q(block);
        b->laden(q, false);
        ASSERT_TRUE(q.ok()) << s(q.fehler());
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            vergleichen(b->rec(n), quelle.rec(n), true, false);
        }
    }
    auto b = std::make_unique<tpenetro>();
    b->anzpenetrometer = 28;
    b->rec(28).diagrammname = QStringLiteral("alt");
    Speicherquelle q(block + "DANACH\r\n");
    b->laden(q, true);
    ASSERT_TRUE(q.ok()) << s(q.fehler());
    EXPECT_EQ(b->anzpenetrometer, kMaxDiagramme);
    EXPECT_EQ(b->rec(28).diagrammname, QStringLiteral("alt"));
    {
        SCOPED_TRACE("29");
        vergleichen(b->rec(29), quelle.rec(1), true, false);
    }
    {
        SCOPED_TRACE("30");
        vergleichen(b->rec(30), quelle.rec(2), true, false);
    }
    EXPECT_EQ(q.zeile(), QStringLiteral("DANACH"));
}

// ---------------------------------------------------------------------------
// The whole document through the menu

class DiagBlockDokument : public messnutzer::MessTest
{
  protected:
    /// One diagram of each kind (the second with every field set), the
    /// first of each selected.
    void anlegen()
    {
        messwert->anzdiagramme = 2;
        fuellen(messwert->rec(2), 7);
        inclino->anzinklinometer = 2;
        fuellen(inclino->rec(2), 5);
        penetro->anzpenetrometer = 2;
        fuellen(penetro->rec(2), 6);
        datengesichert = false;
        messwert->save = false;
    }
};

// Save as, new, open, save as again: every field of the three kinds comes
// back and the two files are equal byte for byte.
TEST_F(DiagBlockDokument, SaveOpenSaveKeepsEveryField)
{
    anlegen();
    const twerte_umesswer mw = messwert->rec(2);
    const twerte_inclino in = inclino->rec(2);
    const twerte_penetro pe = penetro->rec(2);
    const QString eins = pfad(QStringLiteral("eins.kzq"));
    speichernunter(eins);
    ASSERT_TRUE(messwert->gesichert() && inclino->gesichert() && penetro->gesichert()) << verlauf(p);
    befehl(101);
    ASSERT_EQ(messwert->anzdiagramme, 0);
    ASSERT_EQ(inclino->anzinklinometer, 0);
    ASSERT_EQ(penetro->anzpenetrometer, 0);
    laden(eins);
    ASSERT_EQ(messwert->anzdiagramme, 2) << verlauf(p);
    ASSERT_EQ(inclino->anzinklinometer, 2);
    ASSERT_EQ(penetro->anzpenetrometer, 2);
    {
        SCOPED_TRACE("measured values");
        vergleichen(messwert->rec(2), mw, true);
    }
    {
        SCOPED_TRACE("inclinometer");
        vergleichen(inclino->rec(2), in, true);
    }
    {
        SCOPED_TRACE("penetrologger");
        vergleichen(penetro->rec(2), pe, true, false);
    }
    const QString zwei = pfad(QStringLiteral("zwei.kzq"));
    speichernunter(zwei);
    const QByteArray a = lies(eins);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_TRUE(gleich(lies(zwei), a));
    EXPECT_EQ(keinezahlzeile(a), QString());
}

// Copy (204) and paste (205) of one selected diagram of each kind: each
// kind gets a selected copy after its own with every field of the body.
TEST_F(DiagBlockDokument, SheetCopyAndPasteOfEachKind)
{
    anlegen();
    const twerte_umesswer mw = messwert->rec(2);
    const twerte_inclino in = inclino->rec(2);
    const twerte_penetro pe = penetro->rec(2);
    auswahl().info(false);
    auswahl().deselek();
    messwert->rec(2).g.selek = true;
    inclino->rec(2).g.selek = true;
    penetro->rec(2).g.selek = true;
    befehl(204);
    {
        // The headers of the three kinds stand before their bodies.
        tklemmbrett ck;
        ASSERT_TRUE(ck.lesen());
        const QStringList& z = ck.zeichenketten;
        const qsizetype a = z.indexOf(QStringLiteral("Klemmbrett Messwert"));
        const qsizetype b = z.indexOf(QString::fromUtf8("Klemmbrett \u00cdnclinometer"));
        const qsizetype c = z.indexOf(QStringLiteral("Klemmbrett Penetrologger"));
        EXPECT_EQ(a, 0);
        EXPECT_GT(b, a);
        EXPECT_GT(c, b);
        if (b > 0) {
            EXPECT_EQ(z.value(b + 3), QStringLiteral("2")) << "the count of the source after the header";
        }
    }
    auswahl().deselek();
    befehl(205);
    ASSERT_EQ(messwert->anzdiagramme, 3) << verlauf(p);
    ASSERT_EQ(inclino->anzinklinometer, 3);
    ASSERT_EQ(penetro->anzpenetrometer, 3);
    EXPECT_TRUE(messwert->rec(3).g.selek);
    EXPECT_TRUE(inclino->rec(3).g.selek);
    EXPECT_TRUE(penetro->rec(3).g.selek);
    EXPECT_FALSE(messwert->rec(2).g.selek);
    {
        SCOPED_TRACE("measured values");
        vergleichen(messwert->rec(3), mw, false);
    }
    {
        SCOPED_TRACE("inclinometer");
        vergleichen(inclino->rec(3), in, false);
    }
    {
        SCOPED_TRACE("penetrologger");
        vergleichen(penetro->rec(3), pe, false, true);
    }
    EXPECT_FALSE(datengesichert);

    // Undo takes the paste back whole.
    befehl(201);
    EXPECT_EQ(messwert->anzdiagramme, 2);
    EXPECT_EQ(inclino->anzinklinometer, 2);
    EXPECT_EQ(penetro->anzpenetrometer, 2);
    {
        SCOPED_TRACE("inclinometer after undo");
        vergleichen(inclino->rec(2), in, true);
    }
}

// A paste whose inclinometer block finds 30 diagrams: "Zu viele Diagramme
// !!" is shown, the measured-value diagram before it is pasted, the thirty
// keep their data, and nothing of the refused body turns into a diagram of
// another kind.
TEST_F(DiagBlockDokument, PasteIntoAFullKindKeepsWhatWasThere)
{
    anlegen();
    const twerte_penetro pe = penetro->rec(2);
    auswahl().info(false);
    auswahl().deselek();
    messwert->rec(2).g.selek = true;
    inclino->rec(2).g.selek = true;
    penetro->rec(2).g.selek = true;
    befehl(204);
    auswahl().deselek();
    inclino->anzinklinometer = kMaxDiagramme;
    inclino->rec(30).diagrammname1 = QStringLiteral("dreißig");
    inclino->rec(30).anzwerteab[1] = 2;
    const twerte_inclino dreissig = inclino->rec(30);
    p.clear();
    dann(QStringLiteral("OK"));
    befehl(205);
    bool gemeldet = false;
    for (const Gezeigt& g : p)
        gemeldet = gemeldet || g.enthaelt(QStringLiteral("Zu viele Diagramme !!"));
    EXPECT_TRUE(gemeldet) << verlauf(p);
    EXPECT_EQ(messwert->anzdiagramme, 3);
    EXPECT_TRUE(messwert->rec(3).g.selek);
    ASSERT_EQ(inclino->anzinklinometer, kMaxDiagramme);
    vergleichen(inclino->rec(30), dreissig, true);
    // The paste ends at the refused body; a program that reads over it may
    // paste the penetrologger diagram, but only whole.
    ASSERT_GE(penetro->anzpenetrometer, 2);
    ASSERT_LE(penetro->anzpenetrometer, 3);
    if (penetro->anzpenetrometer == 3)
        vergleichen(penetro->rec(3), pe, false, true);
    EXPECT_EQ(messwert->rec(1).diagrammname, QStringLiteral("Nr. 1"));
}

} // namespace
