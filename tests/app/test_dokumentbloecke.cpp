// The document blocks of the drawing kernel's tables (font slot 0, the
// stroke-font name, the named pens, the SEP long-text assignment) as the
// program attaches them: written where the file layout puts them, read back
// in step, and identical after write -> read -> write.
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/grafikbloecke.h"
#include "app/profilanschluss.h"
#include "app/shell.h"
#include "base/globale.h"
#include "graphics/quorstif.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/zeichensatz.h"
#include "platform/folders.h"
#include "platform/testsupport.h"
#include "profiles/objektroutinen.h"
#include "sep/quorseptexte.h"
#include "sep/sep.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

std::string T(const QByteArray& b) { return b.toStdString(); }

QStringList zeilenvon(const QByteArray& b) { return QString::fromLatin1(b).split(QStringLiteral("\r\n")); }

class Dokumentbloecke : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        dokumentregisterleeren();
        dokumentwertestartwerte();
        profilvorgabenstartwerte();
        ASSERT_TRUE(zeichensaetzeanlegen());
        erzeugestifte();
        QuorSepTexte.standard(false);
        profileanmelden();
        grafikbloeckeeintragen();
        dokumentzuruecksetzen();
    }
    void TearDown() override
    {
        dokumentzuruecksetzen();
        dokumentregisterleeren();
        dokumentdienste = {};
        QuorSepTexte.standard(false);
    }
    /// Writes the document, reads it back and checks that a second write
    /// gives the same bytes.
    QByteArray rundlauf()
    {
        const QByteArray erste = dokumentbytes();
        const Leseergebnis e = dokumentauslesen(erste, QStringLiteral("intern"), false);
        EXPECT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
        EXPECT_EQ(T(dokumentbytes()), T(erste));
        return erste;
    }
};

} // namespace

TEST_F(Dokumentbloecke, ANewDocumentHoldsEveryBlockOfTheExistingKindsAndRoundTrips)
{
    const QStringList z = zeilenvon(rundlauf());
    // Line 14: the font block after the title-block flag.
    const int schrift = int(z.indexOf(QStringLiteral("RIVARUZ Vers. 3.11")));
    ASSERT_GT(schrift, 0);
    EXPECT_EQ(z[schrift - 1], QStringLiteral("1"));
    EXPECT_EQ(z[schrift + 2], schriftarten[0]->faceName);
    // Line 37: "1 " and the stroke font of slot 1.
    EXPECT_TRUE(z.contains(QStringLiteral("1 STANDARD.STZ")));
    // Line 119: "3", "7" and the 21 entries; line 132: eleven pens before
    // the table count.
    EXPECT_GE(z.indexOf(QStringLiteral("3")), 0);
    const int stifte1 = int(z.size()) - 2 - kNamedPenCount;
    for (int i = 0; i < kNamedPenCount; ++i)
        EXPECT_EQ(z[stifte1 + i], stifte[i + 1]->save()) << i;
}

TEST_F(Dokumentbloecke, ChangedFontPensAndAssignmentSurviveSaveLoadSave)
{
    schriftarten[0]->faceName = QStringLiteral("Liberation Serif");
    schriftarten[0]->weight = 700;
    stifte[3]->load(QStringLiteral("10 20 30  7.50000000000000E-0001"));
    QuorSepTexte.settextnr(2, 1, 5);
    const QByteArray datei = rundlauf();

    // A fresh state, then the file: everything comes back.
    setzeschriftstandard(0);
    stiftezuruecksetzen(0.1);
    QuorSepTexte.standard(false);
    ASSERT_EQ(dokumentauslesen(datei, QStringLiteral("x"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(schriftarten[0]->weight, 700);
    EXPECT_EQ(stifte[3]->save(), QStringLiteral("10 20 30  7.50000000000000E-0001"));
    EXPECT_EQ(QuorSepTexte.gettextnr(2, 1), 5);
    EXPECT_EQ(T(dokumentbytes()), T(datei));

    // Appending keeps the document's font and assignment.
    schriftarten[0]->faceName = QStringLiteral("Liberation Mono");
    QuorSepTexte.settextnr(2, 1, 6);
    QByteArray anders = datei;
    ASSERT_EQ(dokumentauslesen(anders, QStringLiteral("x"), true).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Mono"));
}

TEST_F(Dokumentbloecke, OlderFilesGiveThePensTheWidthStep)
{
    // A file before the pen block: every pen black, as wide as its width
    // step (line 39, read before) says.
    stifte[3]->load(QStringLiteral("10 20 30  7.50000000000000E-0001"));
    stiftbreitenstufe = 3;
    KzqLeser leer{QByteArray(), QString()};
    Lesekontext unbenutzt{leer};
    dokumentblockfunktionen(Dokumentblock::Stifte).fehlt(unbenutzt);
    for (int i = 1; i <= kNamedPenCount; ++i)
        EXPECT_FLOAT_EQ(stifte[i]->getbreite(), float(3 * 0.2)) << i;
    EXPECT_EQ(stifte[3]->save().left(5), QStringLiteral("0 0 0"));
}

TEST_F(Dokumentbloecke, FontLineOfTwoCharactersIsNotDoubled)
{
    // Without a stroke font attached, a "1 " line is written back as "1 ",
    // never as "1 1 ".
    dokumentregisterleeren();
    QStringList z = zeilenvon(dokumentbytes());
    // Line 37 stands three lines before the first "-999".
    const int i = int(z.indexOf(QStringLiteral("-999"))) - 3;
    ASSERT_GT(i, 0);
    ASSERT_TRUE(z[i].startsWith(QStringLiteral("1 ")));
    z[i] = QStringLiteral("1 ");
    ASSERT_EQ(dokumentauslesen(z.join(QStringLiteral("\r\n")).toLatin1(), QStringLiteral("x"), false).ausgang,
              Leseausgang::Gelesen);
    EXPECT_EQ(zeilenvon(dokumentbytes())[i], QStringLiteral("1 "));
    ASSERT_EQ(dokumentauslesen(dokumentbytes(), QStringLiteral("x"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(zeilenvon(dokumentbytes())[i], QStringLiteral("1 "));
}

TEST_F(Dokumentbloecke, NegativeFirstPenWidthIsWrittenAsTheReaderReadsIt)
{
    stifttabelle[1] = {-1.0f, 9, 9, 9, 0};
    schriftgroessetexta2 = 33.0;
    const QByteArray datei = dokumentbytes();
    const Leseergebnis e = dokumentauslesen(datei, QStringLiteral("x"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
    // The pen is thin and black, and the lines after it are read in step.
    EXPECT_EQ(stifttabelle[1].penwidth, 0.0f);
    EXPECT_EQ(stifttabelle[1].r, 0);
    EXPECT_EQ(schriftgroessetexta2, 33.0);
    EXPECT_TRUE(zeilenvon(dokumentbytes()).contains(QStringLiteral("1 STANDARD.STZ")));
}

TEST_F(Dokumentbloecke, ForeignDataSetInterpretationDropsSideTextsAndInterpretsTheLayers)
{
    ASSERT_TRUE(dokumentdienste.fremdinterpretieren);
    tsep interpreter;
    ASSERT_TRUE(interpreter.ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
    interpreter.zuordnung = [](int r, int p) { return QuorSepTexte.gettextnr(r, p); };
    tsep* vorher = sep;
    sep = &interpreter;
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    rks& p = *bohrprofile[1];
    ASSERT_TRUE(reserviereschichten(p, 2));
    p.schct = 2;
    // Layer 1 holds a SEP short text in its SEP line; layer 2 holds none,
    // only a short text of its own.
    p.sepdat->setzemitsepkurz(1, JA);
    p.sepdat->setsep(1, QStringLiteral("2.0//G,s"));
    p.lage(1).sktxt1 = QStringLiteral("anders");
    p.lage(1).tiefe = 1.0f;
    p.lage(1).ftxt.clear();
    p.sepdat->setzemitsepkurz(2, NEIN);
    p.lage(2).sktxt1 = QStringLiteral("G, s");
    p.lage(2).tiefe = 3.0f;
    p.lage(2).ftxt = QStringLiteral("Kies, sandig");
    p.txtct1 = 2;
    p.gwartedavor_str = QStringLiteral("art.");
    dokumentdienste.fremdinterpretieren();
    sep = vorher;
    EXPECT_EQ(p.txtct1, 0);
    EXPECT_TRUE(p.gwartedavor_str.isEmpty());
    EXPECT_FLOAT_EQ(p.lage(1).tiefe, 2.0f);
    EXPECT_FALSE(p.lage(1).ftxt.isEmpty());
    EXPECT_FLOAT_EQ(p.lage(2).tiefe, 3.0f);
    EXPECT_EQ(p.lage(2).ftxt, QStringLiteral("Kies, sandig"));
    EXPECT_EQ(p.lage(2).sktxt1, QStringLiteral("G, s"));
}

TEST_F(Dokumentbloecke, ResetGivesExistingProfileAndProbingRecordsTheirDefaults)
{
    ASSERT_TRUE(erzeugerks(2));
    ASSERT_TRUE(erzeugelrs(3));
    bohrprofile[2]->bohrbreite = 7.0f;
    rammsondierungen[3]->szb = 9.0f;
    anzbohrprofile = 2;
    anzrammsondierungen = 3;
    dokumentzuruecksetzen();
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(bohrprofile[2]->bohrbreite, 1.0f);
    lrs frisch;
    setzelrsgrundwerte(frisch);
    EXPECT_EQ(rammsondierungen[3]->szb, frisch.szb);
}
