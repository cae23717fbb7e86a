// Profiles and probings inside the whole document file: byte-exact round
// trip, the reset of a new document, limits of the tables and damaged files
// that leave the previous document as it was.
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/profilanschluss.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "profil_testhilfe.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{

/// "" when equal, else the first line that differs in both versions (a
/// whole document is too long to print).
std::string T(const QByteArray& a, const QByteArray& b)
{
    if (a == b)
        return {};
    const QList<QByteArray> x = a.split('\n'), y = b.split('\n');
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i))
            return "line " + std::to_string(i + 1) + ": \"" + x.value(i).toStdString() + "\" vs \"" +
                   y.value(i).toStdString() + "\"";
    return "differ";
}

class Profildokument : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        dokumentregisterleeren();
        dokumentdienste = {};
        dokumentwertestartwerte();
        profilvorgabenstartwerte();
        profileanmelden();
        dokumentzuruecksetzen();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        dokumentzuruecksetzen();
        dokumentregisterleeren();
    }

    /// Three profiles (one of them a well) and two probings.
    static void beispiel()
    {
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(erzeugerks(i));
            setzerksgrundwerte(*bohrprofile[i]);
            profiltest::fuellen(*bohrprofile[i], i, 5 * i);
        }
        bohrprofile[3]->bohrung_brunnen = 1;
        for (int k = 1; k <= bohrprofile[3]->schct; ++k)
            bohrprofile[3]->lage(k).dtxt11.clear();
        anzbohrprofile = 3;
        for (int i = 1; i <= 2; ++i) {
            ASSERT_TRUE(erzeugelrs(i));
            setzelrsgrundwerte(*rammsondierungen[i]);
            profiltest::fuellen(*rammsondierungen[i], i, 80 + i);
        }
        anzrammsondierungen = 2;
        gelaendeliniedarstellen = JA;
        gelaendelinielinks = 2.0;
    }
};

} // namespace

TEST_F(Profildokument, Version51DocumentRoundTripIsByteExact)
{
    beispiel();
    // The stroke-font line holds what the last read found, so the bytes are
    // compared from the first read on.
    ASSERT_EQ(dokumentauslesen(dokumentbytes(), QStringLiteral("intern"), false).ausgang,
              Leseausgang::Gelesen);
    const QByteArray erste = dokumentbytes();
    dokumentzuruecksetzen();
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(gelaendeliniedarstellen, NEIN);

    const Leseergebnis e = dokumentauslesen(erste, QStringLiteral("intern"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
    EXPECT_TRUE(e.meldungen.empty());
    EXPECT_FALSE(profilelesengekuerzt());
    EXPECT_EQ(anzbohrprofile, 3);
    EXPECT_EQ(anzrammsondierungen, 2);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BK 2 Süd"));
    EXPECT_EQ(bohrprofile[2]->sepdat->getsep(10), QStringLiteral("2/U,fs,t'/Lg/gr,brn/steif$"));
    EXPECT_EQ(bohrprofile[3]->txtli2[2].txtli, QStringLiteral("KP 2 Kernprobe ÄÖÜ"));
    EXPECT_EQ(rammsondierungen[2]->sztab[82], (82 * 7 + 2) % 45);
    EXPECT_EQ(gelaendeliniedarstellen, JA);
    EXPECT_EQ(T(dokumentbytes(), erste), "");
}

TEST_F(Profildokument, EqualTextsReadFromTheFileShareOneCopy)
{
    // Every layer, SEP line and side text read held a copy of its own, even
    // where a hundred profiles repeat the same descriptions (10 MB of a
    // document at the limits). Equal texts of one read now share one copy,
    // and changing one of them changes no other.
    beispiel();
    ASSERT_EQ(dokumentauslesen(dokumentbytes(), QStringLiteral("intern"), false).ausgang,
              Leseausgang::Gelesen);
    const QByteArray erste = dokumentbytes();
    const rks& a = *bohrprofile[1];
    const rks& b = *bohrprofile[2];
    const QString sepa = a.sepdat->getsep(5), sepb = b.sepdat->getsep(5);
    struct Fall {
        const char* was;
        const QString& x;
        const QString& y;
    };
    const Fall faelle[] = {
        {"long text A1", a.lage(5).ftxt, b.lage(5).ftxt},
        {"long text A1 of another layer", a.lage(1).ftxt, b.lage(6).ftxt},
        {"long text A2", a.lage(5).dtxt11, b.lage(3).dtxt11},
        {"long text B", a.lage(5).dtxt2l, b.lage(5).dtxt2l},
        {"short text", a.lage(4).sktxt1, b.lage(4).sktxt1},
        {"soil group", a.lage(5).gruppe, b.lage(1).gruppe},
        {"SEP line", sepa, sepb},
        {"side text 1", a.txtli1[1].txtli, b.txtli1[1].txtli},
        {"side text 2", a.txtli2[2].txtli, b.txtli2[2].txtli},
    };
    for (const Fall& f : faelle) {
        EXPECT_FALSE(f.x.isEmpty()) << f.was;
        EXPECT_EQ(f.x, f.y) << f.was;
        EXPECT_EQ(f.x.constData(), f.y.constData()) << f.was;
    }

    const QString vorher = b.lage(5).ftxt;
    bohrprofile[1]->lage(5).ftxt[0] = u'X';
    bohrprofile[1]->sepdat->setzesep(QStringLiteral("anders"), 5);
    EXPECT_EQ(b.lage(5).ftxt, vorher);
    EXPECT_EQ(b.lage(10).ftxt, vorher);
    EXPECT_EQ(b.sepdat->getsep(5), sepb);
    bohrprofile[1]->lage(5).ftxt = vorher;
    bohrprofile[1]->sepdat->setzesep(sepa, 5);
    EXPECT_EQ(T(dokumentbytes(), erste), "");
}

TEST_F(Profildokument, NewDocumentWithoutProfilesResetsTheirDocumentSettings)
{
    beispiel();
    const QByteArray mit = dokumentbytes();
    dokumentzuruecksetzen();
    const QByteArray ohne = dokumentbytes();
    ASSERT_EQ(dokumentauslesen(mit, QStringLiteral("mit"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(gelaendeliniedarstellen, JA);
    EXPECT_EQ(gelaendelinielinks, 2.0);
    ASSERT_EQ(dokumentauslesen(ohne, QStringLiteral("ohne"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(gelaendeliniedarstellen, NEIN);
    EXPECT_EQ(gelaendelinielinks, 3.0);
}

TEST_F(Profildokument, DamagedFilesLeaveThePreviousDocument)
{
    beispiel();
    const QString ordner = platform::newTestFolder();
    const QString gut = ordner + QStringLiteral("/gut.kzq");
    {
        QFile f(gut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dokumentbytes());
    }
    const QByteArray vorher = dokumentbytes();
    QList<QByteArray> z = vorher.split('\n');
    const int schichten = int(z.indexOf("5  :QUOR-Datum 05.12.2000 Anzahl Schichten\r"));
    ASSERT_GT(schichten, 0);

    struct Fall {
        const char* was;
        QByteArray daten;
    };
    QList<QByteArray> buchstaben = z;
    buchstaben[schichten + 8] = "   1x\r";
    QList<QByteArray> zuviele = z;
    zuviele[schichten] = "999999  :QUOR-Datum 05.12.2000 Anzahl Schichten\r";
    for (const Fall& f : {Fall{"letters for a number", buchstaben.join('\n')},
                          Fall{"layer count far beyond the file", zuviele.join('\n')},
                          Fall{"truncated file", vorher.left(vorher.size() / 2)}}) {
        const QString name = ordner + QStringLiteral("/kaputt.kzq");
        QFile d(name);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.daten);
        d.close();
        platform::queueResponder([](platform::ModalRequest&) { return 1; }); // the error box
        QString n = name;
        EXPECT_FALSE(kzqdateiladen(true, true, true, false, n)) << f.was;
        EXPECT_EQ(T(dokumentbytes(), vorher), "") << f.was;
    }
}

TEST_F(Profildokument, SurplusProfilesAndProbingsAreDropped)
{
    beispiel();
    QList<QByteArray> z = dokumentbytes().split('\n');
    // The count line of the probings is found by its tab.
    int zaehler = -1;
    for (int i = 0; i < z.size(); ++i)
        if (z[i].startsWith("2\t"))
            zaehler = i;
    ASSERT_GT(zaehler, 0);
    // A probing count larger than the table: probings 3..101 copied from 2.
    QList<QByteArray> zweite;
    int ende = zaehler + 1;
    {
        lrs q;
        setzelrsgrundwerte(q);
        profiltest::fuellen(q, 2, 82);
        Speicherziel s;
        lrsschreiben(s, q);
        zweite = s.daten().split('\n');
        zweite.removeLast();
        ende = zaehler + 1 + 2 * int(zweite.size());
    }
    z[zaehler] = "101\t" + z[zaehler].mid(2);
    for (int i = 0; i < 99; ++i)
        for (int k = int(zweite.size()) - 1; k >= 0; --k)
            z.insert(ende, zweite[k]);
    const Leseergebnis e = dokumentauslesen(z.join('\n'), QStringLiteral("x"), false);
    EXPECT_NE(e.ausgang, Leseausgang::Fehler) << e.fehler.toStdString() << " line " << e.fehlerzeile;
    EXPECT_EQ(anzrammsondierungen, 100);
    ASSERT_FALSE(e.meldungen.empty());
    EXPECT_EQ(e.meldungen.back().text, QStringLiteral("Zu viele Rammsondierungen !!|"));
}

TEST_F(Profildokument, SurplusLayersKeepTheRestInStepButTheDocumentIsNotSaved)
{
    // A file whose profile holds more layers than a profile can: the
    // surplus is read and dropped, the probings after it are read in step,
    // and the document is not marked saved (it is not what the file holds).
    beispiel();
    profiltest::fuellen(*bohrprofile[1], 1, kSchichtenMax);
    QList<QByteArray> z = dokumentbytes().split('\n');
    const int schichten = int(z.indexOf("250  :QUOR-Datum 05.12.2000 Anzahl Schichten\r"));
    ASSERT_GT(schichten, 0);
    z[schichten] = "252  :QUOR-Datum 05.12.2000 Anzahl Schichten\r";
    const QList<QByteArray> letzte = z.mid(schichten + 1 + 249 * 14, 14);
    for (int i = 0; i < 2; ++i)
        for (int k = 13; k >= 0; --k)
            z.insert(schichten + 1 + 250 * 14, letzte[k]);
    const QString name = platform::newTestFolder() + QStringLiteral("/zuviele.kzq");
    QFile d(name);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(z.join('\n'));
    d.close();

    dokumentzuruecksetzen();
    datengesichert = true;
    QString gesehen;
    platform::queueResponder([&](platform::ModalRequest& m) {
        gesehen = m.text;
        return 1;
    });
    QString n = name;
    EXPECT_TRUE(kzqdateiladen(false, true, true, false, n));
    EXPECT_EQ(gesehen, QStringLiteral("Zu viele Schichten \n in BK 1 Süd"));
    EXPECT_FALSE(datengesichert);
    EXPECT_TRUE(profilelesengekuerzt());
    EXPECT_EQ(anzbohrprofile, 3);
    EXPECT_EQ(bohrprofile[1]->schct, kSchichtenMax);
    EXPECT_EQ(bohrprofile[3]->bez, QStringLiteral("BK 3 Süd"));
    EXPECT_EQ(anzrammsondierungen, 2);
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("DPH 2 Nord"));
    // The shortened document keeps no name a plain save would overwrite.
    EXPECT_NE(n, name);
    EXPECT_TRUE(QFileInfo(n).fileName().startsWith(QStringLiteral("Noname"))) << n.toStdString();
}
