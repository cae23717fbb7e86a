// The inclinometer diagrams in the document and on the sheet clipboard, a
// second look: a smaller document opened over a larger one clears the places
// it does not fill, appending keeps the open diagrams and takes none into a
// full sheet, texts with blanks at their ends and numbers with three-digit
// exponents come back exactly, hand-written head, letter, switch and depth
// lines, deleting on the sheet and taking it back, and two diagrams pasted
// where only one has room.
#include "app/dokument.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "diagrams/inclino.h"
#include "diagrams/penetro.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "sep/blockzeilen.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/support/protokoll.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using namespace inclinotest;

/// A diagram that differs from the defaults in every field; `nr` makes each
/// one its own. Measurements nr and 30 hold 10 * nr values.
void fuellen(twerte_inclino& r, int nr)
{
    r.minmesswert = -3.0 - nr;
    r.maxmesswert = 4.5;
    r.dmesswert = 0.5;
    r.g.links = 2.0 * nr;
    r.g.oben = 20;
    r.g.doben = 0.25;
    r.g.breite = 5;
    r.g.hoehe = 12;
    r.dhoehe = 2;
    r.rmag_messwerte = 18;
    r.rmag_buchstaben = 22;
    r.rmag_achsen = 27;
    r.textunter = QStringLiteral("Nr %1").arg(nr);
    r.mitmesswerten = 5;
    r.mitbuchstaben = 5;
    r.booldianame = 6;
    r.boolrechts = 6;
    r.booltiefe = 6;
    r.diagrammname1 = QStringLiteral("Rohr %1").arg(nr);
    r.diagrammnamezusatz = QStringLiteral("Hang %1").arg(nr);
    r.messname = QStringLiteral("Auslenkung v [cm]");
    r.deltatiefe = 0.25;
    r.alpha = 15.0 * nr;
    for (int k = 1; k <= kMaxMessungen; ++k) {
        r.stifta[k] = rstifttype_ext{0.5f, quint8(k), quint8(nr), 7, 0};
        r.stiftb[k] = rstifttype_ext{1.5f, 9, quint8(k), quint8(nr), 0};
        r.messwertbezeichnung[k] = QStringLiteral("M%1/%2").arg(k).arg(nr);
        r.bucha[k] = QStringLiteral("a%1").arg(k);
        r.buchb[k] = QStringLiteral("b%1").arg(k);
        r.darsta[k] = k % 3 ? 5 : 6;
        r.darstb[k] = k % 4 ? 6 : 5;
    }
    for (const int k : {nr, 30}) {
        r.anzwerteab[k] = 10 * nr;
        for (int i = 1; i <= 10 * nr; ++i) {
            r.mwaa[k][size_t(i)] = 0.25f * float(i);
            r.mwbb[k][size_t(i)] = -0.125f * float(i * nr);
        }
    }
}

class InclinoBlockZweitFall : public InclinoFall
{
  protected:
    void hinzuladen(const QString& datei)
    {
        befehl(103, [&](Nutzer& n) { n.datei(datei); });
    }
    void rueckgaengig() { befehl(201, [](Nutzer&) {}); }

    /// A document of `anzahl` diagrams whose texts below read "Anhang n"
    /// (n values in measurement 2) and one penetrologger diagram after them.
    QString anhangdokument(int anzahl)
    {
        hclientfenster->sendCommand(101);
        neueinclinos(anzahl);
        for (int n = 1; n <= anzahl; ++n) {
            inclino->rec(n).textunter = QStringLiteral("Anhang %1").arg(n);
            inclino->rec(n).anzwerteab[2] = n;
            for (int i = 1; i <= n; ++i)
                inclino->rec(n).mwaa[2][size_t(i)] = float(i);
        }
        neuepenetrologger(1);
        penetro->rec(1).textunter = QStringLiteral("danach");
        penetrostufen(penetro->rec(1), 3);
        const QString dok = pfad(QStringLiteral("anhang%1.kzq").arg(anzahl));
        speichernunter(dok);
        hclientfenster->sendCommand(101);
        return dok;
    }
};

using InclinoBlockZweitDatei = InclinoBlockZweitFall;
using InclinoBlockZweitBlatt = InclinoBlockZweitFall;

// A document of one diagram opened over one of three: the places 2 and 3
// hold no values and the settings of a cleared diagram, so a diagram made
// there later starts clean; pens, letters, measurement names and the A/B
// switches are the lasting settings and stay.
TEST_F(InclinoBlockZweitDatei, SmallerDocumentOverALargerOneClearsTheFreedPlaces)
{
    neueinclinos(1);
    inclino->rec(1).textunter = QStringLiteral("klein");
    const QString klein = pfad(QStringLiteral("klein.kzq"));
    speichernunter(klein);
    hclientfenster->sendCommand(101);

    neueinclinos(3);
    for (int n = 1; n <= 3; ++n)
        fuellen(inclino->rec(n), n);
    const auto drei = std::make_unique<twerte_inclino>(inclino->rec(3));
    speichernunter(pfad(QStringLiteral("gross.kzq")));
    p.clear();
    laden(klein);
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    EXPECT_EQ(inclino->rec(1).textunter, QStringLiteral("klein"));
    EXPECT_EQ(inclino->rec(1).anzwerteab[1], 0);
    EXPECT_EQ(inclino->rec(1).anzwerteab[30], 0);
    EXPECT_TRUE(inclino->gesichert());
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));

    for (int n = 2; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const twerte_inclino& r = inclino->rec(n);
        for (int k = 1; k <= kMaxMessungen; ++k)
            ASSERT_EQ(r.anzwerteab[k], 0) << "measurement " << k;
        EXPECT_EQ(std::as_const(r).mwaa[n][1], 0.0f);
        EXPECT_EQ(std::as_const(r).mwbb[30][1], 0.0f);
        EXPECT_EQ(r.minmesswert, -5);
        EXPECT_EQ(r.maxmesswert, 5);
        EXPECT_EQ(r.dmesswert, 2);
        EXPECT_EQ(r.textunter, QString());
        EXPECT_EQ(r.mitmesswerten, 6);
        EXPECT_EQ(r.mitbuchstaben, 6);
        EXPECT_EQ(r.g.links, 0);
        EXPECT_EQ(r.g.breite, 4);
        EXPECT_EQ(r.g.hoehe, 10);
        EXPECT_EQ(r.dhoehe, 1);
        EXPECT_EQ(r.rmag_messwerte, 20);
        EXPECT_EQ(r.rmag_buchstaben, 20);
        EXPECT_EQ(r.rmag_achsen, 25);
        EXPECT_EQ(r.messname, QStringLiteral("Messkanalauslenkung w [cm]"));
        EXPECT_EQ(r.diagrammname1.trimmed(), QStringLiteral("Inklinometer %1").arg(n));
        EXPECT_EQ(r.diagrammnamezusatz, QString());
        EXPECT_EQ(r.deltatiefe, 0.5);
        EXPECT_EQ(r.alpha, 0);
    }
    const twerte_inclino& r3 = inclino->rec(3);
    stiftegleich(r3, *drei, "pens of place 3");
    EXPECT_EQ(r3.bucha[4], drei->bucha[4]);
    EXPECT_EQ(r3.messwertbezeichnung[7], drei->messwertbezeichnung[7]);
    EXPECT_EQ(r3.darsta[3], 6);
    EXPECT_EQ(r3.darstb[1], 6);
    EXPECT_EQ(r3.boolrechts, 6);

    // The next new diagram takes place 2 as the open left it: no values.
    neueinclinos(1);
    ASSERT_EQ(inclino->anzinklinometer, 2);
    for (int k = 1; k <= kMaxMessungen; ++k)
        EXPECT_EQ(inclino->rec(2).anzwerteab[k], 0) << k;
    EXPECT_EQ(inclino->rec(2).textunter.trimmed(), QString());
}

// Appending keeps every field of the open diagrams and puts the new ones
// after them; appended to a full sheet, none is taken, the thirty keep
// their data and the penetrologger diagram stored after the block comes in.
TEST_F(InclinoBlockZweitDatei, AppendKeepsTheOpenDiagramsAndAFullSheetTakesNone)
{
    const QString anhang = anhangdokument(3);
    neueinclinos(2);
    fuellen(inclino->rec(1), 1);
    fuellen(inclino->rec(2), 2);
    const auto eins = std::make_unique<twerte_inclino>(inclino->rec(1));
    const auto zwei = std::make_unique<twerte_inclino>(inclino->rec(2));
    speichernunter(pfad(QStringLiteral("offen.kzq")));
    p.clear();
    hinzuladen(anhang);
    ASSERT_EQ(inclino->anzinklinometer, 5) << verlauf(p);
    inclinogleich(inclino->rec(1), *eins, "open diagram 1");
    inclinogleich(inclino->rec(2), *zwei, "open diagram 2");
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const twerte_inclino& r = inclino->rec(2 + n);
        EXPECT_EQ(r.textunter, QStringLiteral("Anhang %1").arg(n));
        ASSERT_EQ(r.anzwerteab[2], n);
        EXPECT_EQ(r.mwaa[2][size_t(n)], float(n));
        EXPECT_EQ(r.anzwerteab[30], 0);
        EXPECT_FALSE(r.g.selek);
    }
    ASSERT_EQ(penetro->anzpenetrometer, 1);
    EXPECT_EQ(penetro->rec(1).textunter, QStringLiteral("danach"));

    neueinclinos(25);
    ASSERT_EQ(inclino->anzinklinometer, 30);
    inclino->rec(30).textunter = QStringLiteral("dreißig");
    inclino->rec(30).anzwerteab[5] = 2;
    inclino->rec(30).mwbb[5][2] = -7.5f;
    const auto dreissig = std::make_unique<twerte_inclino>(inclino->rec(30));
    p.clear();
    hinzuladen(anhang);
    ASSERT_EQ(inclino->anzinklinometer, 30) << verlauf(p);
    inclinogleich(inclino->rec(30), *dreissig, "the thirtieth");
    inclinogleich(inclino->rec(1), *eins, "open diagram 1 after the second append");
    ASSERT_EQ(penetro->anzpenetrometer, 2) << "the block after the diagrams read over is out of step";
    EXPECT_EQ(penetro->rec(2).textunter, QStringLiteral("danach"));
    EXPECT_EQ(penetro->rec(2).anzwerte, 3);
}

// Blanks at either end of every text survive the document, and so do
// numbers whose exponent takes three digits; the texts survive the sheet
// clipboard as well.
TEST_F(InclinoBlockZweitDatei, BlanksAtTheEndsOfTextsAndLargeExponents)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    fuellen(r, 1);
    r.textunter = QStringLiteral("  eingerückt  ");
    r.messname = QStringLiteral(" w [cm] ");
    r.diagrammname1 = QStringLiteral("Rohr 1         ");
    r.diagrammnamezusatz = QStringLiteral(" Zusatz ");
    r.bucha[1] = QStringLiteral("A ");
    r.buchb[1] = QStringLiteral(" B");
    r.messwertbezeichnung[1] = QStringLiteral("  1. Messung  ");
    r.bucha[2] = QString();
    r.messwertbezeichnung[2] = QString();
    const auto texte = std::make_unique<twerte_inclino>(r);
    r.minmesswert = -1.25e300;
    r.maxmesswert = 3.5e-300;
    r.g.oben = 1e100;
    const auto vorher = std::make_unique<twerte_inclino>(r);

    const QString dok = pfad(QStringLiteral("rand.kzq"));
    speichernunter(dok);
    const QStringList z = zeilenvon(dok);
    EXPECT_TRUE(z.contains(QStringLiteral("-1.25000000000000E+0300")));
    EXPECT_TRUE(z.contains(QStringLiteral(" 3.50000000000000E-0300")));
    EXPECT_TRUE(z.contains(QStringLiteral(" 1.00000000000000E+0100")));
    hclientfenster->sendCommand(101);
    p.clear();
    laden(dok);
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    inclinogleich(inclino->rec(1), *vorher, "loaded");
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));

    // Through the clipboard with ordinary numbers: the texts as they were.
    inclino->rec(1) = *texte;
    inclino->rec(1).g.selek = true;
    hclientfenster->sendCommand(204);
    inclino->rec(1).g.selek = false;
    befehl(205, [](Nutzer&) {});
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    const twerte_inclino& k = inclino->rec(2);
    EXPECT_EQ(k.textunter, texte->textunter);
    EXPECT_EQ(k.messname, texte->messname);
    EXPECT_EQ(k.diagrammname1, texte->diagrammname1);
    EXPECT_EQ(k.diagrammnamezusatz, texte->diagrammnamezusatz);
    EXPECT_EQ(k.bucha[1], texte->bucha[1]);
    EXPECT_EQ(k.buchb[1], texte->buchb[1]);
    EXPECT_EQ(k.messwertbezeichnung[1], texte->messwertbezeichnung[1]);
    EXPECT_EQ(k.bucha[2], QString());
    EXPECT_EQ(k.messwertbezeichnung[2], QString());
    EXPECT_EQ(k.buchb[2], texte->buchb[2]) << "the fields after the empty ones are in their places";
}

// A document of a version before the inclinometer diagrams existed: opened,
// it leaves no diagram of the document before; appended, the open diagrams
// stay as they were.
TEST_F(InclinoBlockZweitDatei, OlderDocumentWithoutTheBlock)
{
    neueinclinos(1);
    fuellen(inclino->rec(1), 1);
    neuepenetrologger(1);
    penetro->rec(1).textunter = QStringLiteral("P");
    const QByteArray neu = dokumentbytes();
    Speicherziel zi, zp;
    inclino->speichern(zi, false);
    penetro->speichern(zp, false);
    ASSERT_EQ(neu.count(zi.daten()), 1);
    ASSERT_EQ(neu.count(zp.daten()), 1);
    ASSERT_EQ(neu.count("QUOR-Dtszv 51"), 1);
    QByteArray alt = neu;
    alt.replace(zi.daten(), "");
    alt.replace(zp.daten(), "");
    alt.replace("QUOR-Dtszv 51", "QUOR-Dtszv 49");
    const QString datei = schreiben(QStringLiteral("alt.kzq"), alt);
    speichernunter(pfad(QStringLiteral("offen.kzq")));

    p.clear();
    laden(datei);
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
    EXPECT_EQ(inclino->anzinklinometer, 0);
    EXPECT_EQ(inclino->rec(1).anzwerteab[1], 0);
    EXPECT_EQ(inclino->rec(1).textunter, QString());
    EXPECT_EQ(penetro->anzpenetrometer, 0);

    neueinclinos(2);
    fuellen(inclino->rec(2), 2);
    const auto zwei = std::make_unique<twerte_inclino>(inclino->rec(2));
    speichernunter(pfad(QStringLiteral("offen2.kzq")));
    p.clear();
    hinzuladen(datei);
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
    ASSERT_EQ(inclino->anzinklinometer, 2);
    inclinogleich(inclino->rec(2), *zwei, "open diagram after appending the older file");
}

// ---------------------------------------------------------------------------
// Hand-written lines read into an object whose first place holds settings
// of an earlier document.

class InclinoBlockZweitZeilen : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
};

TEST_F(InclinoBlockZweitZeilen, HeadLetterSwitchAndDepthLines)
{
    auto quelle = std::make_unique<tinclino>();
    quelle->anzinklinometer = 1;
    fuellen(quelle->rec(1), 1);
    Speicherziel ziel;
    quelle->speichern(ziel, false);
    const QByteArray gut = ziel.daten();
    const int t = 3 + 1 + 60 + 60; // the text below
    ASSERT_EQ(gut.split('\n')[t], "Nr 1\r");

    using F = std::function<void(const tinclino&)>;
    struct Fall {
        const char* name;
        int zeile;
        QByteArray text;
        F erwartung;
    };
    const Fall faelle[] = {
        {"first line is not the length of the names", 0, "99",
         [](const tinclino& a) { EXPECT_EQ(a.maxbez, 15); }},
        {"second line is the length of the measurement names", 1, "20",
         [](const tinclino& a) { EXPECT_EQ(a.maxbezmess, 20); }},
        {"B line with the A switch only", 65, "B\t6",
         [](const tinclino& a) {
             EXPECT_EQ(a.rec(1).buchb[1], QStringLiteral("B"));
             EXPECT_EQ(a.rec(1).darsta[1], 6);
             EXPECT_EQ(a.rec(1).darstb[1], 5) << "the earlier document's 6 is not kept";
         }},
        {"B line without tab", 65, "BB",
         [](const tinclino& a) {
             EXPECT_EQ(a.rec(1).buchb[1], QStringLiteral("BB"));
             EXPECT_EQ(a.rec(1).darsta[1], 5);
             EXPECT_EQ(a.rec(1).darstb[1], 5);
         }},
        {"empty A line", 64, "",
         [](const tinclino& a) {
             EXPECT_EQ(a.rec(1).bucha[1], QString());
             EXPECT_EQ(a.rec(1).messwertbezeichnung[1], QStringLiteral("Vorher")) << "no tab: the name stays";
         }},
        {"switch line with more than three numbers and a word", t + 2, "6 5 6 1 2 Wort",
         [](const tinclino& a) {
             EXPECT_EQ(a.rec(1).booldianame, 6);
             EXPECT_EQ(a.rec(1).boolrechts, 5);
             EXPECT_EQ(a.rec(1).booltiefe, 6);
         }},
        {"value labels with an empty second field", t + 1, "5\t",
         [](const tinclino& a) {
             EXPECT_EQ(a.rec(1).mitmesswerten, 5);
             EXPECT_EQ(a.rec(1).mitbuchstaben, 6);
         }},
        {"depth line without blanks around the separators", t + 10, "2#30#35#0.125#10#15#",
         [](const tinclino& a) {
             const twerte_inclino& r = a.rec(1);
             EXPECT_EQ(r.dhoehe, 2);
             EXPECT_EQ(r.rmag_messwerte, 30);
             EXPECT_EQ(r.rmag_achsen, 35);
             EXPECT_EQ(r.deltatiefe, 0.125);
             EXPECT_EQ(r.alpha, 10);
             EXPECT_EQ(r.rmag_buchstaben, 15);
         }},
        {"depth line of an older block", t + 10, "1.0",
         [](const tinclino& a) {
             const twerte_inclino& r = a.rec(1);
             EXPECT_EQ(r.dhoehe, 1);
             EXPECT_EQ(r.rmag_messwerte, 20);
             EXPECT_EQ(r.rmag_achsen, 25);
             EXPECT_EQ(r.deltatiefe, 0.5);
             EXPECT_EQ(r.alpha, 0);
             EXPECT_EQ(r.rmag_buchstaben, 20);
         }},
        {"name line with an empty second line", t + 12, "Nur\t",
         [](const tinclino& a) {
             EXPECT_EQ(a.rec(1).diagrammname1, QStringLiteral("Nur"));
             EXPECT_EQ(a.rec(1).diagrammnamezusatz, QString());
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QList<QByteArray> z = gut.split('\n');
        z[f.zeile] = f.text + "\r";
        auto b = std::make_unique<tinclino>();
        b->anzinklinometer = 1;
        twerte_inclino& vorher = b->rec(1);
        vorher.darsta[1] = 6;
        vorher.darstb[1] = 6;
        vorher.messwertbezeichnung[1] = QStringLiteral("Vorher");
        vorher.diagrammnamezusatz = QStringLiteral("alt");
        vorher.rmag_achsen = 44;
        Speicherquelle q(z.join('\n') + "DANACH\r\n");
        b->laden(q, false);
        ASSERT_TRUE(q.ok()) << s(q.fehler());
        EXPECT_EQ(q.zeile(), QStringLiteral("DANACH"));
        ASSERT_EQ(b->anzinklinometer, 1);
        EXPECT_EQ(b->rec(1).textunter, QStringLiteral("Nr 1"));
        EXPECT_EQ(b->rec(1).anzwerteab[30], 10);
        f.erwartung(*b);
    }
}

// A block announcing more diagrams than a document holds, or fewer than
// none: either the read is refused, or at most 30 are taken and the next
// block is read in step.
TEST_F(InclinoBlockZweitZeilen, DiagramCountBeyondThirty)
{
    auto quelle = std::make_unique<tinclino>();
    quelle->anzinklinometer = 1;
    fuellen(quelle->rec(1), 1);
    Speicherziel ziel;
    quelle->speichern(ziel, false);
    const QByteArray eins = ziel.daten();
    const QList<QByteArray> z = eins.split('\n');
    // The lines of the one diagram: all but the three head lines and the
    // empty rest after the last line end.
    const QByteArray diagramm = z.mid(3, z.size() - 4).join('\n') + "\n";
    struct Fall {
        const char* name;
        QByteArray block;
    };
    QByteArray einunddreissig = "15\r\n25\r\n31\r\n";
    for (int i = 0; i < 31; ++i)
        einunddreissig += diagramm;
    const Fall faelle[] = {
        {"31 diagrams", einunddreissig},
        {"-1 diagrams", "15\r\n25\r\n-1\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto b = std::make_unique<tinclino>();
        Speicherquelle q(f.block + "DANACH\r\n");
        b->laden(q, false);
        EXPECT_GE(b->anzinklinometer, 0);
        EXPECT_LE(b->anzinklinometer, kMaxDiagramme);
        if (!q.ok())
            continue;
        EXPECT_EQ(q.zeile(), QStringLiteral("DANACH")) << "the next block is out of step";
        if (b->anzinklinometer > 0)
            EXPECT_EQ(b->rec(b->anzinklinometer).textunter, QStringLiteral("Nr 1"));
    }
}

// ---------------------------------------------------------------------------
// The sheet

// The count of the source document in the body does not count on the
// target: the thirtieth of a full sheet pastes into a new document as its
// first diagram.
TEST_F(InclinoBlockZweitBlatt, LastOfAFullSheetIntoANewDocument)
{
    neueinclinos(kMaxDiagramme);
    fuellen(inclino->rec(30), 3);
    const auto dreissig = std::make_unique<twerte_inclino>(inclino->rec(30));
    inclino->rec(30).g.selek = true;
    hclientfenster->sendCommand(204);
    datengesichert = true;
    hclientfenster->sendCommand(101);
    ASSERT_EQ(inclino->anzinklinometer, 0);
    const double achsen = inclino->rec(1).rmag_achsen;
    p.clear();
    befehl(205, [](Nutzer&) {});
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
    twerte_inclino erwartet(*dreissig);
    erwartet.rmag_achsen = achsen;
    inclinogleich(inclino->rec(1), erwartet, "pasted");
    EXPECT_TRUE(inclino->rec(1).g.selek);
}

// A diagram deleted on the sheet and taken back comes back whole at its
// place, values and all, and the document saved afterwards holds both.
TEST_F(InclinoBlockZweitBlatt, DeleteThenUndoBringsTheDiagramBackWhole)
{
    neueinclinos(2);
    fuellen(inclino->rec(1), 1);
    fuellen(inclino->rec(2), 2);
    const auto eins = std::make_unique<twerte_inclino>(inclino->rec(1));
    const auto zwei = std::make_unique<twerte_inclino>(inclino->rec(2));
    inclino->rec(1).g.selek = true;
    p.clear();
    befehl(206, [](Nutzer&) {});
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    EXPECT_EQ(inclino->rec(1).textunter, QStringLiteral("Nr 2"));
    EXPECT_EQ(inclino->rec(2).anzwerteab[2], 0);

    rueckgaengig();
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    inclinogleich(inclino->rec(1), *eins, "diagram 1 taken back");
    inclinogleich(inclino->rec(2), *zwei, "diagram 2 after the undo");

    const QString dok = pfad(QStringLiteral("zurueck.kzq"));
    speichernunter(dok);
    hclientfenster->sendCommand(101);
    laden(dok);
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    inclinogleich(inclino->rec(1), *eins, "diagram 1 saved and opened");
    inclinogleich(inclino->rec(2), *zwei, "diagram 2 saved and opened");
}

// Diagrams 1 and 3 of 4 deleted together: 2 and 4 remain in their order,
// the places freed at the end hold no values, and undo brings all four back.
TEST_F(InclinoBlockZweitBlatt, DeletingTwoOfFourKeepsTheOthersInOrder)
{
    neueinclinos(4);
    std::vector<std::unique_ptr<twerte_inclino>> vorher;
    for (int n = 1; n <= 4; ++n) {
        fuellen(inclino->rec(n), n);
        vorher.push_back(std::make_unique<twerte_inclino>(inclino->rec(n)));
    }
    inclino->rec(1).g.selek = true;
    inclino->rec(3).g.selek = true;
    p.clear();
    befehl(206, [](Nutzer&) {});
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    inclinogleich(inclino->rec(1), *vorher[1], "former diagram 2");
    inclinogleich(inclino->rec(2), *vorher[3], "former diagram 4");
    for (int n = 3; n <= 4; ++n)
        for (int k = 1; k <= kMaxMessungen; ++k)
            EXPECT_EQ(inclino->rec(n).anzwerteab[k], 0) << "place " << n << " measurement " << k;
    EXPECT_FALSE(datengesichert);

    rueckgaengig();
    ASSERT_EQ(inclino->anzinklinometer, 4) << verlauf(p);
    for (int n = 1; n <= 4; ++n)
        inclinogleich(inclino->rec(n), *vorher[size_t(n - 1)], "after undo, diagram " + std::to_string(n));
}

// Two diagrams copied onto a sheet of 29: the first is pasted into place 30,
// the second refused with one error box, and undo takes the paste back.
TEST_F(InclinoBlockZweitBlatt, TwoCopiedOntoTwentyNine)
{
    neueinclinos(2);
    fuellen(inclino->rec(1), 1);
    fuellen(inclino->rec(2), 2);
    inclino->rec(30).rmag_achsen = 31;
    auto erwartet = std::make_unique<twerte_inclino>(inclino->rec(1));
    erwartet->rmag_achsen = 31;
    inclino->rec(1).g.selek = true;
    inclino->rec(2).g.selek = true;
    hclientfenster->sendCommand(204);
    inclino->rec(1).g.selek = false;
    inclino->rec(2).g.selek = false;
    neueinclinos(27);
    ASSERT_EQ(inclino->anzinklinometer, 29);
    p.clear();
    befehl(205, [](Nutzer&) {});
    ASSERT_EQ(inclino->anzinklinometer, 30) << verlauf(p);
    inclinogleich(inclino->rec(30), *erwartet, "pasted into place 30");
    EXPECT_TRUE(inclino->rec(30).g.selek);
    const QStringList m = meldungen(p);
    ASSERT_EQ(m.size(), 1) << s(m.join('\n'));
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Fehler: Zu viele Diagramme !!"))) << s(m[0]);
    EXPECT_FALSE(datengesichert);

    rueckgaengig();
    EXPECT_EQ(inclino->anzinklinometer, 29);
    EXPECT_EQ(inclino->rec(29).textunter.trimmed(), QString());
}

} // namespace
