// The hatching table and the soil patterns in the document registry: their
// blocks are written and read back in step, and a damaged block stops the
// read with its reason.
#include "app/dokumentregister.h"
#include "app/grafikbloecke.h"
#include "graphics/boden.h"
#include "graphics/schraffur.h"

#include <gtest/gtest.h>

TEST(Grafikbloecke, TablesRoundTripThroughTheDocumentStream)
{
    grafikbloeckeeintragen();
    schraffur.create();
    schraffur.neig[3] = 75;
    boden.r[7] = 12;
    boden.muster[7] = 6;
    KzqSchreiber w;
    Schreibkontext s(w);
    dokumentblockfunktionen(Dokumentblock::Schraffur).schreiben(s);
    dokumentblockfunktionen(Dokumentblock::Boden).schreiben(s);
    w.zeile(QStringLiteral("danach"));
    EXPECT_EQ(w.zeilen(), kHatchingBlockLines + kSoilPatternBlockLines + 1);

    schraffur.nullen();
    boden.r[7] = 255;
    KzqLeser r(w.daten(), QStringLiteral("t.kzq"));
    Lesekontext k(r);
    dokumentblockfunktionen(Dokumentblock::Schraffur).lesen(k);
    dokumentblockfunktionen(Dokumentblock::Boden).lesen(k);
    ASSERT_TRUE(r.ok()) << r.fehler().toStdString();
    EXPECT_EQ(schraffur.neig[3], 75);
    EXPECT_EQ(boden.r[7], 12);
    EXPECT_EQ(boden.muster[7], 6);
    EXPECT_EQ(r.zeile().toStdString(), "danach");

    KzqLeser kaputt(QByteArrayLiteral("50\r\nx y z\r\n"), QStringLiteral("t.kzq"));
    Lesekontext kk(kaputt);
    dokumentblockfunktionen(Dokumentblock::Schraffur).lesen(kk);
    EXPECT_FALSE(kaputt.ok());
    EXPECT_EQ(schraffur.neig[3], 75); // unchanged
    dokumentregisterleeren();
}
