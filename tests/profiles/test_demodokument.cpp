// The demo document that ./run.sh opens: it reads without a message and
// writes back byte for byte, so it stays in step with the writer. With
// QUOR_DEMO_SCHREIBEN=1 the test writes it anew (tools/demo_erzeugen.sh).
#include "app/diagrammanschluss.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/cptanschluss.h"
#include "app/grafikbloecke.h"
#include "app/pegelanschluss.h"
#include "app/profilanschluss.h"
#include "app/rammanschluss.h"
#include "app/shell.h"
#include "demo_dokument.h"
#include "diagrams/inclino.h"
#include "graphics/zeichensatz.h"
#include "profiles/objektroutinen.h"
#include "platform/folders.h"
#include "platform/testsupport.h"
#include "tests/support/programmbloecke.h"

#include "graphics/schriften.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

class Demodokument : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ASSERT_TRUE(programmbloeckeanmelden());
        // The free drawing's font table lists the loaded character sets:
        // those an earlier test loaded must not reach the demo.
        for (int n = 2; n < 26; ++n)
            gibzeichensatzfrei(n);
    }
    void TearDown() override
    {
        dokumentzuruecksetzen();
        messwertefreigeben();
        messlattenfreigeben();
        dokumentregisterleeren();
    }
};

} // namespace

TEST_F(Demodokument, ReadsAndWritesBackUnchanged)
{
    if (qEnvironmentVariableIntValue("QUOR_DEMO_SCHREIBEN") == 1) {
        demo::anlegen();
        // Written, read and written again, so that the file holds what a
        // read leaves in every line.
        ASSERT_EQ(dokumentauslesen(dokumentbytes(), kDemo, false).ausgang, Leseausgang::Gelesen);
        QFile f(kDemo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dokumentbytes());
    }
    QFile f(kDemo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray daten = f.readAll();
    const Leseergebnis e = dokumentauslesen(daten, kDemo, false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
    EXPECT_TRUE(e.meldungen.empty());
    EXPECT_EQ(anzbohrprofile, 4);
    EXPECT_EQ(anzrammsondierungen, 3);
    EXPECT_EQ(bohrprofile[2]->lage(2).ftxt, QStringLiteral("Löß"));
    EXPECT_EQ(bohrprofile[4]->bohrung_brunnen, 1);
    EXPECT_EQ(anzmehrfachpegel, 1);
    EXPECT_EQ(mehrfachpegel[1]->ausbauwerte[2].darstellen, JA);
    ASSERT_EQ(drucksondierung->cptct, 2);
    EXPECT_EQ(drucksondierung->slot(2)->anzwerte, 240);
    ASSERT_EQ(messwert->anzdiagramme, 1);
    EXPECT_EQ(messwert->rec(1).anzwerte, 8);
    EXPECT_EQ(messlatte1->darstellen, JA);
    EXPECT_EQ(messlatte2->darstellen, JA);
    ASSERT_EQ(inclino->anzinklinometer, 1);
    EXPECT_EQ(inclino->rec(1).anzwerteab[2], 7);
    EXPECT_TRUE(dokumentbytes() == daten)
        << "examples/demo.kzq is out of step with the writer; run tools/demo_erzeugen.sh";
}
