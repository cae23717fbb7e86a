// The well drawn around its log: the backfill column left of the log
// (mode 0) or around it (mode 1), the casing column with its section
// labels, and a multi-level gauge with several casings. Golden traces and
// the rules that the traces alone would hide.
#include "logtest.h"
#include "pegel_testhilfe.h"

#include "graphics/geraet.h"
#include "graphics/zeichensatz.h"
#include "profiles/brunnenzeichnen.h"
#include "profiles/profilszene.h"

using logtest::LogTest;
using logtest::Textprotokoll;

namespace
{

/// A borehole at x 15 with three layers, a backfill of three layers and a
/// casing of three sections.
std::unique_ptr<rks> brunnen(int modus)
{
    auto p = LogTest::profil(15, {{2.0f, {30, 0, 0, 0}}, {5.0f, {20, 0, 0, 0}}, {9.0f, {40, 0, 0, 0}}});
    p->bohrung_brunnen = modus;
    p->verfuelldarstellen = JA;
    p->verfuellbreite = 0.8f;
    p->verfuellhoehe = modus == 1 ? 100.5f : 100.0f;
    p->verfuellhoehetext = QStringLiteral("100.50 mNHN");
    p->anzverfuell = 3;
    (*p->verfuell)[1] =
        rverfuellausbau{0.6f, 1.0f, QStringLiteral("Tonsperre"), QStringLiteral("Quellton"), {}, {}, 5};
    (*p->verfuell)[2] = rverfuellausbau{0.8f, 1.2f, QStringLiteral("Füllkies"), QString(), {}, {}, 5};
    (*p->verfuell)[3] = rverfuellausbau{0.7f, 9.5f, QStringLiteral("Filterkies"), QString(), {}, {}, 5};
    (*p->verfuell)[1].bodart[1] = 10;
    (*p->verfuell)[2].bodart[1] = 905;
    (*p->verfuell)[3].bodart[1] = 40;
    p->ausbaudarstellen = JA;
    p->ausbaubreite = 0.4f;
    p->okausbau = -0.6f;
    p->anzausbau = 3;
    (*p->ausbau)[1] = rverfuellausbau{1, 4.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
    (*p->ausbau)[2] = rverfuellausbau{1, 8.0f, QStringLiteral("Filterrohr"), {}, {}, {}, 5};
    (*p->ausbau)[3] = rverfuellausbau{1, 8.1f, QStringLiteral("Sumpf"), {}, {}, {}, 5};
    (*p->ausbau)[2].bodart[1] = 500;
    (*p->ausbau)[3].bodart[1] = 550;
    for (int i = 1; i <= 3; ++i)
        p->lage(i).sdm = 0.6f - 0.1f * float(i - 1);
    p->textunter = QStringLiteral("Brunnen#ausgebaut");
    return p;
}

/// Backfill, log and casing, in the order of the scene paint.
bool zeichnen(rks& p)
{
    const qint32 modus = p.bohrung_brunnen == 1 ? 1 : 0;
    return zeichnebrunnen(modus, p, 1) && zeichneprofil(modus, p, false) && zeichneausbau(p, 1);
}

/// The casing drawing leaves the sump depth set for whoever draws next;
/// the other drawing tests start without it.
class Brunnenzeichnung : public LogTest
{
  protected:
    void TearDown() override
    {
        sigk.sumpftiefe = 0;
        LogTest::TearDown();
    }
};

} // namespace

TEST(Festelaenge, CutsOrPadsToExactlyNCharacters)
{
    const struct {
        const char* text;
        int n;
        const char* erwartet;
    } faelle[] = {{"Pegel", 8, "Pegel   "},
                  {"Mehrfachpegel", 4, "Mehr"},
                  {"abc", 0, ""},
                  {"abc", -3, ""},
                  {"", 2, "  "}};
    for (const auto& f : faelle) {
        QString s = QStringLiteral("alt");
        festelaenge(s, QString::fromUtf8(f.text), f.n);
        EXPECT_EQ(s, QString::fromUtf8(f.erwartet)) << f.text << " " << f.n;
    }
}

TEST_F(Brunnenzeichnung, GoldenWellWithBackfillColumnAndCasing)
{
    auto p = brunnen(0);
    farbfuellungprofile = JA;
    ASSERT_TRUE(zeichnen(*p));
    logtest::expectGolden(QStringLiteral("brunnen_verfuellung_links"), trace.text());
}

TEST_F(Brunnenzeichnung, GoldenWellWithBackfillAroundTheLogAndCasing)
{
    auto p = brunnen(1);
    p->hoehenaufokverf = JA;
    ASSERT_TRUE(zeichnen(*p));
    EXPECT_EQ(p->myhoehe, 100.0f) << "the profile top is restored";
    logtest::expectGolden(QStringLiteral("brunnen_verfuellung_rundum"), trace.text());
}

TEST_F(Brunnenzeichnung, CasingLabelsStartAboveACasingTopAboveGround)
{
    auto p = brunnen(0);
    Textprotokoll t(trace);
    ASSERT_TRUE(zeichneausbau(*p, 1));
    // OK Ausbau = 100.60: the casing stands 0.6 above the profile top.
    bool ok = false, laenge = false;
    for (const QString& z : t.texte()) {
        ok = ok || z.contains(QStringLiteral("OK Ausbau = 100.60"));
        laenge = laenge || z.contains(QStringLiteral("4.60 Vollrohr"));
    }
    EXPECT_TRUE(ok);
    EXPECT_TRUE(laenge) << "the first section counts from the casing top";
}

TEST_F(Brunnenzeichnung, GuidelineWellDrawsNoBackfillLabels)
{
    auto p = brunnen(1);
    p->DVGW_Richtlinie = JA;
    Textprotokoll t(trace);
    ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
    EXPECT_TRUE(t.texte().contains(QStringLiteral("BS 1"))) << "the name stays";
    for (const QString& z : t.texte())
        EXPECT_FALSE(z.contains(QStringLiteral("Tonsperre")) || z.contains(QStringLiteral("9.50")))
            << z.toStdString();
}

TEST_F(Brunnenzeichnung, AbortEndsTheWellAndRestoresTheTop)
{
    auto p = brunnen(1);
    bodenmustermalen = [](const tmusteraufruf&) { return false; };
    EXPECT_FALSE(zeichnebrunnen(1, *p, 1));
    EXPECT_EQ(p->myhoehe, 100.0f);
}

TEST_F(Brunnenzeichnung, GoldenGaugeWithTwoCasingsLabelledInDepthOrder)
{
    tpegel g(1);
    pegeltest::fuellen(g, 12.0f);
    gelaendeliniedarstellen = JA;
    farbfuellungprofile = JA;
    Textprotokoll t(trace);
    g.zeichnen();
    // The casing layers of both casings in depth order: 1.5, 3.2, 4.5, 5.0, 6.7.
    QStringList reihe;
    for (const QString& z : t.texte())
        for (const char* e : {"1.50 (", "3.20 (", "4.50 (", "5.00 (", "6.70 ("})
            if (z.contains(QString::fromUtf8(e)))
                reihe << QString::fromUtf8(e);
    EXPECT_EQ(reihe, (QStringList{"1.50 (", "3.20 (", "4.50 (", "5.00 (", "6.70 ("}));
    logtest::expectGolden(QStringLiteral("mehrfachpegel"), trace.text());
}

TEST_F(Brunnenzeichnung, GaugeWithoutBackfillLayersDrawsNoLabels)
{
    tpegel g(1);
    g.bez = QStringLiteral("leer");
    g.okausbaudarstellen = JA;
    g.ausbauwerte[1].darstellen = JA;
    Textprotokoll t(trace);
    g.paint(g.verfuellwerte, false);
    g.paintverfuelltexte();
    g.paintokausbau();
    EXPECT_TRUE(t.texte().isEmpty());
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());
}

TEST_F(Brunnenzeichnung, EqualTopsLabelTheBackfillTopOnceInTheMiddle)
{
    auto p = brunnen(1);
    p->verfuellhoehe = 100.0f;
    p->verfuellhoehetext = QStringLiteral("100.00 mNHN");
    Textprotokoll t(trace);
    ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
    EXPECT_EQ(t.texte().filter(QStringLiteral("(100.00 mNHN)")),
              QStringList{QStringLiteral("0.00 (100.00 mNHN)")});

    // With different tops the label stands left of the backfill, the right
    // top label names the difference.
    trace.clear();
    p->verfuellhoehe = 100.5f;
    p->verfuellhoehetext = QStringLiteral("100.50 mNHN");
    p->hoehenaufokverf = JA;
    ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
    const QStringList texte = t.texte();
    EXPECT_TRUE(texte.contains(QStringLiteral("0.00 (100.50 mNHN)")));
    EXPECT_TRUE(texte.filter(QStringLiteral(" 0.50 (")).size() == 1) << texte.join(u'|').toStdString();
}
