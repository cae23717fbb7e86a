// Documents with impossible profile values, as the user meets them: the file
// holds them (written by another program or an older version), the program
// opens it, and the paint that follows repairs each value silently before it
// draws. The repaired document paints, is not reported as changed, and
// writes the repaired values when the user saves it.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <unistd.h>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

bool schreiben(const QString& datei, const QByteArray& bytes)
{
    QFile f(datei);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/// The world length of 0.25 mm on the paper: the unit of the width limits.
double einheit()
{
    return 0.25 * holemassstabx() / 1000.0;
}

/// One document with impossible values: how they are made in a profile of
/// the demo document, and what the opened document must hold after its
/// first paint.
struct Fall {
    const char* name;
    std::function<void(rks&)> verderben;
    std::function<void(const rks&)> pruefen;
};

class SzenePruefungReparatur : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        programmstarten({kDemo});
        ASSERT_FALSE(keindokument);
        ASSERT_GE(anzbohrprofile, 1) << "the demo document holds a borehole profile";
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    static void malen()
    {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }

    /// Writes the document as it is in memory (with the impossible values)
    /// and opens it in a new run of the program; `p` receives every box the
    /// opening and the first paint showed.
    void oeffnen(const QString& name, Protokoll& p)
    {
        datei = ordner + name + QStringLiteral(".kzq");
        roh = dokumentbytes();
        ASSERT_TRUE(schreiben(datei, roh));
        programmabbauen();
        platform::setConfigFolderForTests(platform::newTestFolder());
        for (int i = 0; i < 20; ++i)
            antworten(&p, QString());
        programmstarten({datei});
        ASSERT_FALSE(keindokument) << name.toStdString() << ": " << verlauf(p);
        ASSERT_EQ(dokumentname, datei);
        malen();
        platform::clearResponders();
    }

    /// The profile `nr`, reserved layers and all.
    static rks& profil(int nr = 1) { return *bohrprofile[nr]; }

    QString ordner;
    QString datei;
    QByteArray roh; ///< the file with the impossible values
};

/// Messages of the plausibility pass; the paint path shows none of them.
const QStringList kPruefmeldungen = {QStringLiteral("zu breit"),
                                     QStringLiteral("Profildicke"),
                                     QStringLiteral("Verfüllungsbreite"),
                                     QStringLiteral("Ausbaubreite"),
                                     QStringLiteral("OK Ausbau"),
                                     QStringLiteral("keine Schicht definiert"),
                                     QStringLiteral("nicht aufsteigend")};

} // namespace

TEST_F(SzenePruefungReparatur, ImpossibleProfileValuesAreRepairedSilentlyOnTheFirstPaint)
{
    // The cases need a profile of at least two layers.
    ASSERT_GE(profil().schct, 2);
    const double u0 = einheit();
    ASSERT_GT(u0, 0.0);

    const std::vector<Fall> faelle = {
        {"tiefenabsteigend",
         [](rks& p) {
             p.schct = 2;
             p.lage(1).tiefe = 3.0f;
             p.lage(1).ftxt = QStringLiteral("Unten");
             p.lage(2).tiefe = 1.0f;
             p.lage(2).ftxt = QStringLiteral("Oben");
         },
         [](const rks& p) {
             ASSERT_EQ(p.schct, 2);
             EXPECT_FLOAT_EQ(p.lage(1).tiefe, 1.0f);
             EXPECT_EQ(p.lage(1).ftxt, QStringLiteral("Oben")) << "the layer moves with its depth";
             EXPECT_FLOAT_EQ(p.lage(2).tiefe, 3.0f);
             EXPECT_EQ(p.lage(2).ftxt, QStringLiteral("Unten"));
         }},
        {"keineschicht", [](rks& p) { p.schct = 0; },
         [](const rks& p) {
             ASSERT_EQ(p.schct, 1) << "one layer is made";
             EXPECT_NEAR(p.lage(1).tiefe, 0.01, 1e-6);
         }},
        {"letztetiefenull",
         [](rks& p) {
             p.schct = 1;
             p.lage(1).tiefe = 0.0f;
         },
         [](const rks& p) {
             ASSERT_EQ(p.schct, 1);
             EXPECT_NEAR(p.lage(1).tiefe, 0.01, 1e-6);
         }},
        {"letztetiefenegativ",
         [](rks& p) {
             p.schct = 2;
             p.lage(1).tiefe = 1.5f;
             p.lage(1).ftxt = QStringLiteral("Erste");
             p.lage(2).tiefe = -2.0f;
             p.lage(2).ftxt = QStringLiteral("Zweite");
         },
         [](const rks& p) {
             // The last depth becomes 0.01, then the layers are sorted.
             ASSERT_EQ(p.schct, 2);
             EXPECT_NEAR(p.lage(1).tiefe, 0.01, 1e-6);
             EXPECT_EQ(p.lage(1).ftxt, QStringLiteral("Zweite"));
             EXPECT_FLOAT_EQ(p.lage(2).tiefe, 1.5f);
         }},
        {"brunnenzubreit",
         [u0](rks& p) {
             p.bohrung_brunnen = 1;
             p.schct = 2;
             p.lage(1).tiefe = 1.0f;
             p.lage(1).sdm = float(330 * u0);
             p.lage(2).tiefe = 2.0f;
             p.lage(2).sdm = float(100 * u0);
         },
         [u0](const rks& p) {
             ASSERT_EQ(p.schct, 2);
             EXPECT_NEAR(p.lage(1).sdm, 0.99 * 320 * u0, 1e-4) << "the layer wider than the limit";
             EXPECT_NEAR(p.lage(2).sdm, 100 * u0, 1e-4) << "a layer within the limit stays";
         }},
        {"brunnenbreitenull",
         [u0](rks& p) {
             p.bohrung_brunnen = 1;
             p.schct = 2;
             p.lage(1).tiefe = 1.0f;
             p.lage(1).sdm = 0.0f;
             p.lage(2).tiefe = 2.0f;
             p.lage(2).sdm = -1.0f;
         },
         [u0](const rks& p) {
             ASSERT_EQ(p.schct, 2);
             EXPECT_NEAR(p.lage(1).sdm, 0.1 * 320 * u0, 1e-4);
             EXPECT_NEAR(p.lage(2).sdm, 0.1 * 320 * u0, 1e-4);
         }},
        {"hoehetext",
         [](rks& p) {
             p.hoehetext = QStringLiteral("abc");
             p.myhoehe = 12.5f;
         },
         [](const rks& p) {
             // Reading the file may already set it to a zero of its own
             // form; either way the text reads as the level 0.
             bool zahl = false;
             const double h = p.hoehetext.toDouble(&zahl);
             EXPECT_TRUE(zahl && h == 0.0) << p.hoehetext.toStdString();
             EXPECT_EQ(p.myhoehe, 0.0f);
         }},
        {"verfuellbreitenull",
         [](rks& p) {
             p.bohrung_brunnen = 0;
             p.verfuelldarstellen = 5;
             p.anzverfuell = 1;
             (*p.verfuell)[1].tiefe = 1.0f;
             p.verfuellbreite = 0.0f;
         },
         [](const rks& p) {
             EXPECT_NEAR(p.verfuellbreite, 0.01, 1e-6);
             EXPECT_GE(p.verfuellbreite, 0.0f);
         }},
        {"verfuellbreitezugross",
         [u0](rks& p) {
             p.bohrung_brunnen = 0;
             p.verfuelldarstellen = 5;
             p.anzverfuell = 1;
             (*p.verfuell)[1].tiefe = 1.0f;
             p.verfuellbreite = float(400 * u0);
         },
         [u0](const rks& p) {
             EXPECT_NEAR(p.verfuellbreite, 0.9 * 320 * u0, 1e-4);
         }},
        {"ausbau",
         [u0](rks& p) {
             p.ausbaudarstellen = 5;
             p.anzausbau = 2;
             (*p.ausbau)[1].tiefe = 3.0f;
             (*p.ausbau)[2].tiefe = 6.0f;
             p.okausbau = 5.0f;
             p.ausbaubreite = -1.0f;
             (void)u0;
         },
         [](const rks& p) {
             EXPECT_NEAR(p.ausbaubreite, 0.01, 1e-6);
             EXPECT_NEAR(p.okausbau, 2.99, 1e-5) << "the top of the casing above its first entry";
         }},
        {"ausbaubreitezugross",
         [u0](rks& p) {
             p.ausbaudarstellen = 5;
             p.anzausbau = 1;
             (*p.ausbau)[1].tiefe = 3.0f;
             p.okausbau = 0.0f;
             p.ausbaubreite = float(1000 * u0);
         },
         [u0](const rks& p) {
             EXPECT_NEAR(p.ausbaubreite, 0.9 * 320 * u0, 1e-4);
             EXPECT_FLOAT_EQ(p.okausbau, 0.0f);
         }},
    };

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh demo document for each case.
        programmabbauen();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({kDemo});
        ASSERT_FALSE(keindokument);
        if (!profil().verfuell)
            profil().verfuell = std::make_unique<tverfuellausbau>();
        if (!profil().ausbau)
            profil().ausbau = std::make_unique<tverfuellausbau>();
        f.verderben(profil());
        Protokoll p;
        oeffnen(QString::fromLatin1(f.name), p);
        if (HasFatalFailure())
            return;
        ASSERT_GE(anzbohrprofile, 1);
        EXPECT_DOUBLE_EQ(einheit(), u0);
        f.pruefen(profil());
        for (const Gezeigt& g : p)
            for (const QString& m : kPruefmeldungen)
                EXPECT_FALSE(g.enthaelt(m)) << "the paint repairs silently: " << g.alles();
        EXPECT_TRUE(datengesichert) << "a repair does not mark the document unsaved";

        // The repaired document paints whole, and once the repairs have
        // settled a paint changes nothing further.
        EXPECT_TRUE(allesplotten(QString(), true));
        malen();
        const QByteArray einmal = dokumentbytes();
        malen();
        EXPECT_TRUE(einmal == dokumentbytes()) << "a further paint changed the document";

        // Saved (104) and opened again: the repaired values.
        hclientfenster->sendCommand(104);
        platform::clearResponders();
        QFile gespeichert(datei);
        ASSERT_TRUE(gespeichert.open(QIODevice::ReadOnly));
        EXPECT_NE(gespeichert.readAll(), roh) << "the saved file holds the repairs";
        gespeichert.close();
        Protokoll q;
        for (int i = 0; i < 20; ++i)
            antworten(&q, QString());
        programmabbauen();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({datei});
        malen();
        platform::clearResponders();
        EXPECT_TRUE(q.empty()) << "the saved file holds nothing to repair: " << verlauf(q);
        f.pruefen(profil());
    }
}

TEST_F(SzenePruefungReparatur, ARepairedDocumentWithTheMessagesOnReportsEachRepairOnce)
{
    // Layer depths 2.0 and 2.0: the message names layers 1 and 2 and the
    // profile, with the plain "weiter" button.
    ASSERT_GE(profil().schct, 2);
    rks& p = profil();
    p.schct = 2;
    p.lage(1).tiefe = 2.0f;
    p.lage(2).tiefe = 2.0f;
    p.bez = QStringLiteral("BP 7");
    Protokoll boxen;
    antworten(&boxen, QString());
    profilepruefen(true);
    platform::clearResponders();
    ASSERT_EQ(boxen.size(), 1u) << verlauf(boxen);
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(boxen[0].texte.mid(0, 4).join(QLatin1Char('|')).toStdString(),
              std::string("Schichttiefe der Schicht 1 und 2|nicht aufsteigend bzw. gleich !|"
                          "Aufgetreten bei Bohrprofil|BP 7"));
    EXPECT_EQ(boxen[0].knoepfe, QStringList{QStringLiteral("weiter")});
    EXPECT_FLOAT_EQ(profil().lage(1).tiefe, 2.0f);
    EXPECT_FLOAT_EQ(profil().lage(2).tiefe, 2.0f);

    // Depths in order: nothing to report.
    p.lage(2).tiefe = 2.5f;
    profilepruefen(true);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

namespace
{

/// A settings file the program cannot read at its start: a folder of that
/// name, or a file the user may not read.
class SzenePruefungEinstellungen : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
        if (!gesperrt.isEmpty())
            QFile::setPermissions(gesperrt, QFile::ReadOwner | QFile::WriteOwner);
    }

    /// Starts the program; the boxes shown on the way are noted and answered.
    Protokoll starten()
    {
        Protokoll p;
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        programmstarten({});
        platform::clearResponders();
        return p;
    }

    static void werkswertepruefen()
    {
        EXPECT_EQ(gelaendeliniedarstellen, NEIN);
        EXPECT_DOUBLE_EQ(schriftgroessebezeichnung, 60.0);
        EXPECT_EQ(stiftbreitenstufe, 2);
        EXPECT_EQ(hintergrundfarbeein, NEIN);
        EXPECT_EQ(hintergrundfarbe, (rcolor_ext{255, 255, 210}));
    }

    QString gesperrt;
};

} // namespace

TEST_F(SzenePruefungEinstellungen, AnUnreadableSettingsFileStartsWithTheFactoryValues)
{
    struct Art {
        const char* name;
        bool ordner;
    };
    for (const Art art : {Art{"ordner", true}, Art{"gesperrt", false}}) {
        SCOPED_TRACE(art.name);
        QString ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        platform::setConfigFolderForTests(ordner);
        const QString datei = ordner + QStringLiteral("VRD-LAMINORViewer.alg");
        if (art.ordner) {
            ASSERT_TRUE(QDir().mkpath(datei));
        } else {
            if (geteuid() == 0)
                continue; // the superuser reads every file
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("Einst QUOR 12\r\n2 #4.0#1.5#\r\n");
            f.close();
            ASSERT_TRUE(QFile::setPermissions(datei, QFile::Permissions()));
            gesperrt = datei;
        }
        const Protokoll p = starten();
        EXPECT_LE(p.size(), 1u) << "at most one word on it: " << verlauf(p);
        werkswertepruefen();

        // The program works: a document opens and paints.
        programmabbauen();
        for (int i = 0; i < 3; ++i)
            antworten(nullptr, QString());
        programmstarten({kDemo});
        platform::clearResponders();
        EXPECT_FALSE(keindokument);
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        programmabbauen();
        if (!gesperrt.isEmpty()) {
            QFile::setPermissions(gesperrt, QFile::ReadOwner | QFile::WriteOwner);
            gesperrt.clear();
        }
        programmstarten({});
    }
}

TEST_F(SzenePruefungReparatur, AWellIsTooWideOnlyWhenItsRoundedWidthPassesTheLimit)
{
    ASSERT_GE(profil().schct, 2);
    // The demo document as it is first: nothing of it is reported below.
    profilepruefen(false);
    const double u = einheit();
    const QString grenze = QString::number(320 * u, 'f', 3).rightJustified(5);

    struct Breite {
        double einheiten; ///< the widest layer in units of 0.25 mm on the paper
        bool gemeldet;
        double danach;
    };
    for (const Breite b : {Breite{320.0, false, 320.0}, Breite{320.5, false, 320.5}, Breite{321.0, true, 316.8},
                           Breite{2000.0, true, 316.8}}) {
        SCOPED_TRACE(b.einheiten);
        rks& p = profil();
        p.bez = QStringLiteral("BR 3");
        p.bohrung_brunnen = 1;
        p.verfuelldarstellen = NEIN;
        p.ausbaudarstellen = NEIN;
        p.schct = 2;
        p.lage(1).tiefe = 1.0f;
        p.lage(1).sdm = float(100 * u);
        p.lage(2).tiefe = 2.0f;
        p.lage(2).sdm = float(b.einheiten * u);
        Protokoll boxen;
        antworten(&boxen, QString());
        profilepruefen(true);
        platform::clearResponders();
        if (b.gemeldet) {
            ASSERT_EQ(boxen.size(), 1u) << verlauf(boxen);
            EXPECT_EQ(boxen[0].titel, QStringLiteral("Fehler"));
            ASSERT_GE(boxen[0].texte.size(), 2);
            EXPECT_EQ(boxen[0].texte[0], QStringLiteral("Bohrprofil BR 3 ist zu breit !"));
            EXPECT_EQ(boxen[0].texte[1], QStringLiteral("Maximale Breite = ") + grenze);
            EXPECT_EQ(boxen[0].knoepfe, QStringList{QStringLiteral("weiter")});
        } else {
            EXPECT_TRUE(boxen.empty()) << verlauf(boxen);
        }
        EXPECT_NEAR(p.lage(2).sdm, b.danach * u, 1e-4);
        EXPECT_NEAR(p.lage(1).sdm, 100 * u, 1e-4) << "a layer within the limit stays";
        EXPECT_NEAR(p.bohrbreite, b.einheiten * u, 1e-4) << "the well's width is its widest layer as found";
    }
}
