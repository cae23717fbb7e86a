// The switches (5 on, 6 off) of the measured-value diagrams and the
// measuring rods: a document block holding any other number is refused
// with "Ungültiger Schalter", a clipboard body is refused (diagrams) or
// takes the switch as off (rods).
#include "base/klemmbrett.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "platform/modal.h"

#include <gtest/gtest.h>

namespace
{

const char* const kFalsch[] = {"0", "-1", "4", "7", "55", "2147483647", "-2147483648"};

QList<QByteArray> zeilenvon(const QByteArray& b) { return b.split('\n'); }

} // namespace

TEST(Schalter, DiagramBlockRefusesSwitchesOutsideTheirSet)
{
    tmesswert quelle;
    quelle.anzdiagramme = 1;
    Speicherziel z;
    quelle.speichern(z, false);
    const QList<QByteArray> block = zeilenvon(z.daten());
    // After the three head lines: minimum, log minimum, pen, line switch
    // (line 4), text below, log switch, value switch, the line of three
    // switches.
    for (const auto& [zeile, feld] : {std::pair{3 + 3, 0}, {3 + 5, 0}, {3 + 6, 0}, {3 + 7, 0}, {3 + 7, 1}, {3 + 7, 2}}) {
        for (const char* wert : kFalsch) {
            QList<QByteArray> g = block;
            QList<QByteArray> felder = g[zeile].trimmed().split(' ');
            felder.removeAll(QByteArray());
            ASSERT_GT(felder.size(), feld) << zeile;
            felder[feld] = wert;
            g[zeile] = felder.join("  ") + "\r";
            tmesswert m;
            Speicherquelle q(g.join('\n'));
            m.laden(q, false);
            EXPECT_TRUE(q.fehler().contains(QStringLiteral("Ungültiger Schalter"))) << zeile << " " << wert
                                                                                   << q.fehler().toStdString();
        }
    }
    tmesswert m;
    Speicherquelle q(z.daten());
    m.laden(q, false);
    EXPECT_EQ(q.fehler(), QString());
}

TEST(Schalter, DiagramClipboardRefusesSwitchesOutsideTheirSet)
{
    tmesswert quelle;
    quelle.anzdiagramme = 1;
    tklemmbrett ck;
    quelle.putklemmbrett(1, ck);
    // Body lines 10 (line switch) and 12..16 (the other five switches).
    for (const int zeile : {9, 11, 12, 13, 14, 15}) {
        tklemmbrett k = ck;
        k.zeichenketten[zeile] = QStringLiteral("0");
        QString text;
        platform::queueResponder([&](platform::ModalRequest& r) {
            text = r.text;
            return 1;
        });
        tmesswert m;
        EXPECT_FALSE(m.getklemmbrett(k)) << zeile;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Klemmbrett enthält inkompatible Daten"))) << zeile;
        EXPECT_EQ(m.anzdiagramme, 0);
    }
    tmesswert m;
    ck.setcountaufnull();
    EXPECT_TRUE(m.getklemmbrett(ck));
}

TEST(Schalter, RodBlockRefusesAndClipboardTakesInSwitchesOutsideTheirSet)
{
    tmesslatte quelle;
    quelle.darstellen = 5;
    quelle.mithorilinien = 5;
    Speicherziel z;
    quelle.save(z);
    const QList<QByteArray> block = zeilenvon(z.daten());
    for (const int zeile : {0, 1}) {
        for (const char* wert : kFalsch) {
            QList<QByteArray> g = block;
            g[zeile] = QByteArray(wert) + "\r";
            tmesslatte l;
            Speicherquelle q(g.join('\n'));
            l.load(q, 51);
            EXPECT_TRUE(q.fehler().contains(QStringLiteral("Ungültiger Schalter"))) << zeile << " " << wert;
        }
        tklemmbrett ck;
        quelle.putklemmbrett(ck);
        ck.zeichenketten[zeile] = QStringLiteral("2147483647");
        tmesslatte l;
        l.getklemmbrett(ck);
        EXPECT_EQ(zeile == 0 ? l.darstellen : l.mithorilinien, 6);
        EXPECT_EQ(zeile == 0 ? l.mithorilinien : l.darstellen, 5);
    }
}
