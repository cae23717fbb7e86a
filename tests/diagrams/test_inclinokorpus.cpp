// The inclinometer records over a generated corpus: all 30 diagrams with
// values in every measurement, through the document block (with appending
// past the last place), the clipboard body, deleting, clearing and the
// drawing. Every value a record holds (also those beyond its counts, which
// the editors and deleting carry on) is pinned as a digest per record, so a
// change to how the records keep their values must leave every result as it
// was (golden tests/data/diagrams/inclinokorpus.gz).
#include "base/klemmbrett.h"
#include "diagrams/inclino.h"
#include "platform/modal.h"
#include "tests/diagrams/testblatt.h"
#include "tests/profiles/logtest.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/goldenkorpus.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace
{

/// Values a measurement may hold: edges of a single and plain numbers.
const float kRandwerte[] = {0.0f, -0.0f, 1e-7f, -1.0f, 0.1f, 0.125f, 99999.99f, -3.4e38f, 3.4e38f, 1e-38f, 2.5f};

/// A value count: empty, one, two, now and then the full row, else a few.
int anzahl(korpus::Zufall& z, int hoechstens)
{
    switch (z.bis(20)) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return hoechstens;
    default:
        return 3 + z.bis(std::min(hoechstens, 40) - 2);
    }
}

/// Diagram n filled from the generator: every field, every measurement
/// with values (up to `hoechstens` each), and values beyond the counts.
void fuellen(korpus::Zufall& z, twerte_inclino& r, int n, int hoechstens)
{
    r.g = {.links = 1.3 * n, .oben = z.zwischen(80, 120), .doben = z.zwischen(-1, 1),
           .breite = z.zwischen(1, 6), .hoehe = z.zwischen(2, 20)};
    r.g.selek = z.bis(2) == 0;
    r.minmesswert = -z.zwischen(0.5, 10);
    r.maxmesswert = z.zwischen(0.5, 10);
    r.dmesswert = z.zwischen(0.2, 3);
    r.dhoehe = z.zwischen(0.5, 3);
    r.rmag_messwerte = z.zwischen(10, 30);
    r.rmag_buchstaben = z.zwischen(10, 30);
    r.rmag_achsen = z.zwischen(10, 30);
    r.textunter = korpus::randtext(z);
    r.mitmesswerten = 5 + z.bis(2);
    r.mitbuchstaben = 5 + z.bis(2);
    r.booldianame = 5 + z.bis(2);
    r.boolrechts = 5 + z.bis(2);
    r.booltiefe = 5 + z.bis(2);
    r.diagrammname1 = QStringLiteral("I") + QString::number(n);
    r.diagrammnamezusatz = korpus::randtext(z);
    r.messname = korpus::randtext(z);
    r.deltatiefe = z.zwischen(0.1, 1);
    r.alpha = z.bis(4) == 0 ? 0 : z.zwischen(-180, 180);
    for (int k = 1; k <= kMaxMessungen; ++k) {
        r.stifta[k] = {float(z.zwischen(0.1, 2)), quint8(z.bis(256)), quint8(z.bis(256)), quint8(z.bis(256)), 0};
        r.stiftb[k] = {float(z.zwischen(0.1, 2)), quint8(z.bis(256)), quint8(z.bis(256)), quint8(z.bis(256)), 0};
        r.messwertbezeichnung[k] = QStringLiteral("M%1.%2").arg(n).arg(k);
        r.bucha[k] = QString(1 + z.bis(3), QChar(u'a' + z.bis(26)));
        r.buchb[k] = QString(1 + z.bis(3), QChar(u'a' + z.bis(26)));
        r.darsta[k] = 5 + z.bis(2);
        r.darstb[k] = 5 + z.bis(2);
        r.anzwerteab[k] = anzahl(z, hoechstens);
        for (int i = 1; i <= r.anzwerteab[k]; ++i) {
            r.mwaa[k][size_t(i)] = z.bis(8) == 0 ? korpus::wahl(z, kRandwerte) : float(z.zwischen(-8, 8));
            r.mwbb[k][size_t(i)] = z.bis(8) == 0 ? korpus::wahl(z, kRandwerte) : float(z.zwischen(-8, 8));
        }
        // A value beyond the count: written nowhere, but kept.
        if (r.anzwerteab[k] < kMaxInclinowerte && z.bis(3) == 0)
            r.mwaa[k][size_t(r.anzwerteab[k] + 1)] = float(k);
    }
}

class Inclinokorpus : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        m.setzegrundwerte(testblatt());
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        LogTest::TearDown();
    }

    static QByteArray digest(const QByteArray& bytes)
    {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    }

    /// Every record of `c` as it stands, one line each: the digest of its
    /// document block, whether it is selected, and the digest of every
    /// value of every measurement (1..500, whatever the counts say).
    static QByteArray abbild(tinclino& c, const QByteArray& titel)
    {
        QByteArray text = "## " + titel + ", " + QByteArray::number(c.anzinklinometer) + " in use\n";
        for (int n = 1; n <= kMaxDiagramme; ++n) {
            const twerte_inclino& r = std::as_const(c).rec(n);
            tinclino einzeln;
            einzeln.rec(1) = r;
            einzeln.anzinklinometer = 1;
            Speicherziel block;
            einzeln.speichern(block, false);
            QCryptographicHash werte(QCryptographicHash::Sha1);
            for (int k = 1; k <= kMaxMessungen; ++k)
                for (const Inclinoreihe* reihe : {&r.mwaa[k], &r.mwbb[k]})
                    werte.addData(QByteArrayView(reinterpret_cast<const char*>(reihe->data()),
                                                 qsizetype(sizeof(float) * reihe->size())));
            text += "record " + QByteArray::number(n) + " block " + digest(block.daten()) +
                    (r.g.selek ? " selected" : "") + " values " + werte.result().toHex() + '\n';
        }
        return text;
    }

    /// The clipboard body of diagram nr of `c`.
    static QByteArray klemmbrett(const tinclino& c, int nr, tklemmbrett& ck)
    {
        ck.init();
        c.putklemmbrett(nr, ck);
        return "## clipboard " + QByteArray::number(nr) + ' ' + digest(ck.zeichenketten.join(u'\n').toUtf8()) +
               '\n';
    }

    tinclino m;
};

TEST_F(Inclinokorpus, EveryRecordKeepsItsValuesThroughEveryPath)
{
    QByteArray text;
    {
        // The defaults of every place in full.
        tinclino frisch;
        frisch.anzinklinometer = kMaxDiagramme;
        Speicherziel block;
        frisch.speichern(block, false);
        frisch.anzinklinometer = 0;
        text += abbild(frisch, "fresh") + block.daten();
    }
    for (const quint64 saat : {7ull, 2024ull}) {
        korpus::Zufall z(saat);
        text += "### seed " + QByteArray::number(saat) + '\n';
        tinclino a;
        for (int n = 1; n <= kMaxDiagramme; ++n)
            fuellen(z, a.rec(n), n, kMaxInclinowerte);
        a.anzinklinometer = kMaxDiagramme;
        text += abbild(a, "filled");

        // The block read into a fresh set, and appended to a set of 25
        // (the surplus past 30 is read over).
        Speicherziel block;
        a.speichern(block, false);
        {
            tinclino b;
            Speicherquelle q(block.daten());
            b.laden(q, false);
            EXPECT_TRUE(q.ok());
            text += abbild(b, "read");
            b.anzinklinometer = 25;
            Speicherquelle q2(block.daten());
            b.laden(q2, true);
            text += abbild(b, "appended to 25");
        }

        // The clipboard body of each diagram, added to a set after its own.
        {
            tinclino b;
            tklemmbrett ck;
            for (int n : {1, 2, 15, 30}) {
                text += klemmbrett(a, n, ck);
                ASSERT_TRUE(b.getklemmbrett(ck));
            }
            text += abbild(b, "pasted 1, 2, 15, 30");
            platform::queueResponder([](platform::ModalRequest&) { return 1; });
            b.anzinklinometer = kMaxDiagramme;
            klemmbrett(a, 3, ck);
            EXPECT_FALSE(b.getklemmbrett(ck)) << "the set is full";
        }

        // Deleting the first, one inside and the last; then clearing one and
        // all.
        a.loeschen(1);
        a.loeschen(12);
        a.loeschen(a.anzinklinometer);
        text += abbild(a, "deleted 1, 12 and the last");
        a.messwerteloeschensolo(4);
        text += abbild(a, "cleared 4");
        a.messwerteloeschen();
        text += abbild(a, "all cleared");
    }

    // The drawing of 30 diagrams with values in every measurement, values
    // and letters at the points, turned and not.
    korpus::Zufall z(99);
    for (int n = 1; n <= kMaxDiagramme; ++n) {
        fuellen(z, m.rec(n), n, 12);
        m.rec(n).g.oben = 100 - n % 3;
    }
    m.anzinklinometer = kMaxDiagramme;
    text += "### drawing\n";
    for (int n = 1; n <= kMaxDiagramme; ++n) {
        trace.clear();
        setzestift(1);
        m.zeichnen(n, 6, n % 2 == 0, 0);
        const QByteArray bild = trace.text().toUtf8();
        text += "drawing " + QByteArray::number(n) + ", " + QByteArray::number(bild.count('\n')) + " lines " +
                digest(bild) + '\n';
    }
    goldenkorpus::vergleichen(QStringLiteral("diagrams"), QStringLiteral("inclinokorpus"), text,
                              {"### ", "## ", "record "});
}

} // namespace
