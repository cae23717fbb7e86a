// A borehole log whose layers take their fill colours from a colour file
// read into the fill-colour table.
#include "logtest.h"

#include "graphics/farbewaehlen.h"
#include "graphics/stift.h"

using logtest::LogTest;

TEST_F(LogTest, GoldenLogFilledFromAColourFile)
{
    farbtabelle.fill({0, 0, 0});
    QString fehler;
    ASSERT_TRUE(farbtabelledateilesen(QStringLiteral(QUOR_TEST_DATA_DIR "/profiles/bodenfarben.col"), fehler))
        << fehler.toStdString();
    signatureneintragen = NEIN;
    auto p = profil(12, {{1.0f, {10, 0, 0, 0}}, {2.0f, {20, 0, 0, 0}}, {3.5f, {30, 0, 0, 0}}, {4.0f, {40, 0, 0, 0}}});
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QStringList fills = zeilen(QStringLiteral("fill"));
    for (const char* farbe : {"fill 120 90 60", "fill 180 160 130", "fill 250 230 120", "fill 230 140 60"})
        EXPECT_EQ(fills.filter(QString::fromLatin1(farbe)).size(), 1) << farbe;
    logtest::expectGolden(QStringLiteral("profil_farbdatei"), trace.text());
}
