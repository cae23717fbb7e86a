// A profile entered layer by layer in the layer input form (SEP short texts
// interpreted, one line of the program's own abbreviations typed as texts)
// draws the log of the golden trace.
#include "logtest.h"

#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/schichteneingabe.h"
#include "sep/sep.h"

#include <gtest/gtest.h>

using logtest::LogTest;
using platform::TemplateDialog;

TEST_F(LogTest, GoldenProfileEnteredInTheLayerForm)
{
    auto s = std::make_unique<tsep>();
    ASSERT_TRUE(s->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
    s->altecodenummernvergabe = 5;
    tsep* alt = sep;
    sep = s.get();
    auto p = profil(12, {});
    ASSERT_TRUE(reserviereschichten(*p, 1));
    p->kurztextnehmen = JA;
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = *static_cast<TemplateDialog*>(r.object);
        for (const char* zeile : {"1.20/qh/fS;u2/f/br", "2.40//S///kos5", "4.00/qh/G;s/f/gr"}) {
            w.typeText(idKuerzelzeile, QString::fromUtf8(zeile));
            w.click(idInterpretieren);
            w.click(idNaechste);
        }
        w.typeText(idTiefe, QStringLiteral("5.0"));
        w.click(idVrdKuerzel);
        w.typeText(idTextA1, QStringLiteral("Fels"));
        w.click(idOk);
        return 0;
    });
    schichteneingabe(*p, 1, 1, 0);
    sep = alt;
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_EQ(p->schct, 4);
    EXPECT_FLOAT_EQ(p->lage(3).tiefe, 4.0f);
    EXPECT_EQ(p->lage(4).ftxt, QStringLiteral("Fels"));
    start();
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    logtest::expectGolden(QStringLiteral("profil_schichteneingabe"), trace.text());
}
