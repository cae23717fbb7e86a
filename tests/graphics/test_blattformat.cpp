// The sheet format: the dialog "Blattformat" with its refusals one value at
// a time, and the sheet frame with cut edge, plot edge and fold marks on
// the trace, on another device with both outlines off, and on the screen.
#include "ausgabetest.h"
#include "kerneltest.h"

#include "base/blatt.h"
#include "graphics/blattformat.h"
#include "graphics/quorstif.h"

using namespace ausgabetest;
using kerneltest::KernelTest;

namespace
{

class Blattformat : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        blattformatstartwerte();
        blatthoehe = 297;
        blattfaktor = 1;
        blattrandlinks = 25;
        blattrandrechts = blattrandoben = blattrandunten = 8;
        undo = geaendert = 0;
        setzeblattformatdienste({[this] { ++undo; }, [this] { ++geaendert; }});
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        setzeblattformatdienste({});
    }
    int undo = 0, geaendert = 0;
};

/// The edit that follows a check box or label.
void setzen(platform::TemplateDialog& w, const QString& label, const QString& wert)
{
    eintippen(w, label, wert);
}

} // namespace

TEST_F(Blattformat, AFormatsSetHeightAndFactor)
{
    struct Fall {
        const char* knopf;
        int format;
        double hoehe;
    };
    for (const Fall& f : {Fall{"A3-Höhe", 2, 297}, Fall{"A0-Höhe", 5, 841}, Fall{"A2-Höhe", 3, 420}}) {
        antworten([&f](platform::TemplateDialog& w) {
            klicken(w, QStringLiteral(" ") + QString::fromUtf8(f.knopf));
            klicken(w, QStringLiteral("&OK      "));
        });
        blattformatbearbeiten();
        EXPECT_EQ(blattformat, f.format);
        EXPECT_DOUBLE_EQ(blatthoehe, f.hoehe);
        EXPECT_DOUBLE_EQ(blattfaktor, f.hoehe / 297);
    }
    EXPECT_EQ(undo, 3);
    EXPECT_EQ(geaendert, 3);

    // Cancel changes nothing, not even the undo history.
    antworten([](platform::TemplateDialog& w) {
        klicken(w, QStringLiteral(" A4-Höhe"));
        klicken(w, QStringLiteral("&Abbruch "));
    });
    blattformatbearbeiten();
    EXPECT_EQ(blattformat, 3);
    EXPECT_EQ(undo, 3);
}

TEST_F(Blattformat, UserHeightLimitsAndMarginsRefusedOneByOne)
{
    QStringList meldungen;
    antworten([](platform::TemplateDialog& w) {
        setzen(w, QStringLiteral(" selbstdefiniert [mm]:"), QStringLiteral("104.9"));
        setzen(w, QStringLiteral("links ="), QStringLiteral("50"));
        setzen(w, QStringLiteral("rechts ="), QStringLiteral("50.01"));
        setzen(w, QStringLiteral("oben ="), QStringLiteral("-0.01"));
        setzen(w, QStringLiteral("unten ="), QStringLiteral("12"));
        klicken(w, QStringLiteral("&OK      "));
    });
    for (int i = 0; i < 3; ++i)
        meldungerwarten(meldungen);
    blattformatbearbeiten();
    EXPECT_DOUBLE_EQ(blatthoehe, 297);
    EXPECT_EQ(blattformat, 0);
    EXPECT_DOUBLE_EQ(blattrandlinks, 50);
    EXPECT_DOUBLE_EQ(blattrandrechts, 8);
    EXPECT_DOUBLE_EQ(blattrandoben, 8);
    EXPECT_DOUBLE_EQ(blattrandunten, 12);
    EXPECT_EQ(meldungen,
              (QStringList{
                  QStringLiteral("Fehler: Blatthöhe zu klein oder zu groß !\n(min = 105.00 mm)  bzw. (max = "
                                 "2400.00 mm)\nAlte Blatthöhe  wird beibehalten."),
                  QStringLiteral("Fehler: Blattrand rechts zu klein oder zu groß !\n(min = 0) bzw. (max = 50 "
                                 "mm)\nAlter Wert wird beibehalten."),
                  QStringLiteral("Fehler: Blattrand oben zu klein oder zu groß !\n(min = 0) bzw. (max = 50 "
                                 "mm)\nAlter Wert wird beibehalten.")}));

    // The limits themselves are accepted; the next opening shows the
    // user-defined box checked.
    for (const char* wert : {"105", "2400"}) {
        antworten([wert](platform::TemplateDialog& w) {
            EXPECT_TRUE(w.isChecked(100 + nummer(QStringLiteral(" selbstdefiniert [mm]:"))));
            setzen(w, QStringLiteral(" selbstdefiniert [mm]:"), QString::fromLatin1(wert));
            klicken(w, QStringLiteral("&OK      "));
        });
        blattformatbearbeiten();
        EXPECT_DOUBLE_EQ(blatthoehe, QString::fromLatin1(wert).toDouble());
    }
}

TEST_F(Blattformat, FoldMarksTakeTheirValuesOnlyWhenSwitchedOn)
{
    antworten([](platform::TemplateDialog& w) {
        EXPECT_FALSE(w.isEnabled(100 + nummer(QStringLiteral(" rechts  [mm]:")) + 1));
        klicken(w, QStringLiteral(" unten  [mm]:"));  // off
        klicken(w, QStringLiteral(" rechts  [mm]:")); // on
        setzen(w, QStringLiteral(" rechts  [mm]:"), QStringLiteral("150"));
        klicken(w, QStringLiteral("&OK      "));
    });
    blattformatbearbeiten();
    EXPECT_EQ(mitknickunten, NEIN);
    EXPECT_DOUBLE_EQ(knickunten, 185);
    EXPECT_EQ(mitknickrechts, JA);
    EXPECT_DOUBLE_EQ(knickrechts, 150);
}

class Blattrahmen : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        stifteanlegen();
        blattformatstartwerte();
        mitknickrechts = JA;
        blatthoehe = 297;
        relblattbreite = 1.4;
        relrandlinks = 25.0 / 297;
        relrandrechts = relrandoben = relrandunten = 8.0 / 297;
    }
    void TearDown() override
    {
        stiftefreigeben();
        KernelTest::TearDown();
    }
    /// The sheet in millimetres on the current device.
    void blatt()
    {
        pspace(0, relblattbreite, 0, 1);
        map(0, relblattbreite * 297, 0, 297);
    }
    /// The strokes of the trace, in device units.
    QStringList linien()
    {
        QStringList l;
        for (const QString& z : trace.lines())
            if (z.startsWith(QLatin1String("line ")))
                l << z;
        return l;
    }
};

TEST_F(Blattrahmen, OutlinesAndFoldMarks)
{
    traceStart();
    blatt();
    trace.clear();
    zeichneblattrahmen();
    // Cut edge 4, lower fold mark 1, right fold mark 1, plot edge 4 strokes.
    const QStringList l = linien();
    ASSERT_EQ(l.size(), 10) << trace.text().toStdString();
    // Lower fold mark at x = W - 185 mm from the margin down to the edge; in
    // device units (12768 per 297 mm).
    const double e = 12768.0 / 297;
    EXPECT_EQ(l[4], QStringLiteral("line %1 %2 %3 0")
                        .arg(qRound((415.8 - 185) * e))
                        .arg(qRound(8 * e))
                        .arg(qRound((415.8 - 185) * e)));
    EXPECT_EQ(l[5], QStringLiteral("line %1 %2 %3 %2")
                        .arg(qRound(415.8 * e))
                        .arg(qRound(297 * e))
                        .arg(qRound((415.8 - 8) * e)));
    EXPECT_EQ(l[6],
              QStringLiteral("line %1 %2 %1 %3").arg(qRound(25 * e)).arg(qRound(8 * e)).arg(qRound(289 * e)));

    // On another device than the screen both outlines off draw nothing,
    // not even the fold marks.
    mitschneidkanten = NEIN;
    mitplotkanten = NEIN;
    trace.clear();
    zeichneblattrahmen();
    EXPECT_TRUE(trace.lines().isEmpty()) << trace.text().toStdString();
    // The plot edge alone brings the fold marks back.
    mitplotkanten = JA;
    trace.clear();
    zeichneblattrahmen();
    EXPECT_EQ(linien().size(), 6);
}

TEST_F(Blattrahmen, ScreenShowsTheSheetEdgeInPenTwoWithTheCutEdgeOff)
{
    mitschneidkanten = NEIN;
    mitplotkanten = NEIN;
    mitknickunten = NEIN;
    mitknickrechts = NEIN;
    stifttabelle[2] = {0.0f, 255, 0, 0, 0};
    screenStart();
    pspace(0.1, 1.2, 0.1, 0.9);
    map(0, 100, 0, 100);
    zeichneblattrahmen();
    // The left edge of the plot space lies at pixel column 30.
    int rot = 0;
    for (int y = 40; y < 260; ++y)
        for (int x = 28; x <= 32; ++x)
            if (canvas.pixel(x, y) == 0xff0000u)
                ++rot;
    EXPECT_GT(rot, 200);
    EXPECT_EQ(aktstiftnr, 1);
}
