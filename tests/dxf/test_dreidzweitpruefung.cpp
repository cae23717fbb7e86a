// A second look at the 3-D picture and the iso-line picture as a caller
// meets them: the surface list that grows too long once the walls are added,
// the question when nothing is visible answered with OK, a right click in
// the middle of the painting, the two info lines word for word, the texts
// written into the picture (grid values, axis letters, colour-bar labels and
// iso-line labels in every number format), the label dialog's lower limits
// and its cancel, a grid kept for a second set-up, and the change of kind.
#include "plottest.h"

#include "base/dateidienste.h"
#include "base/zahlen.h"
#include "dxf/dreidee.h"

#include "platform/testsupport.h"

#include <QSet>

#include <cmath>
#include <thread>
#include <utility>

using namespace plottest;

namespace
{

// Two counter-clockwise triangles over the unit square sharing the diagonal
// (2, 4); the value is 10·x + y.
Punktmenge quadrat()
{
    Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(1, 0, 10);
    p.punkt(1, 1, 11);
    p.punkt(0, 1, 1);
    p.dreieck(1, 2, 4);
    p.dreieck(2, 3, 4);
    return p;
}

// A tile grid of nx x ny tiles over the square, set up through its two
// dialogs (tiles and eye) answered with OK.
bool kachelgitter(t3d& t, Punktmenge& p, qint32 nx, qint32 ny, double xp2 = 0.6, double yp2 = 0.6)
{
    t.anzux = nx;
    t.anzuy = ny;
    okdruecken(2);
    return t.initrechteck(false, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                          p.w.data(), 0.1, 0.1, xp2, yp2);
}

// Title "/" text of the next message box, answered with `knopf`.
void meldung(QString& text, int knopf)
{
    platform::queueResponder([&text, knopf](platform::ModalRequest& r) {
        text = r.title + QLatin1Char('/') + r.text;
        return knopf;
    });
}

// A text written into the picture: where it stands and what it says.
struct Text {
    double x, y;
    QString inhalt;
};

} // namespace

// The picture goes to a plot file device whose records land on the trace,
// so every text comes out as one record with its wording.
class DreidZweitBild : public PlotTest
{
  protected:
    void TearDown() override
    {
        setzekernelgeraet(OutputDevice::PlotFile, nullptr);
        setzeausgabeabbruch({});
        PlotTest::TearDown();
    }
    void plotdateiStart()
    {
        setzekernelgeraet(OutputDevice::PlotFile, &trace);
        grinit(QString(), int(OutputDevice::PlotFile), false, 297, 1);
        setzestift(1);
        trace.clear();
    }
    std::vector<Text> texte() const
    {
        std::vector<Text> r;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text ")))
                continue;
            const QStringList f = z.split(QLatin1Char(' '));
            const qsizetype a = z.indexOf(QLatin1Char('"')), b = z.lastIndexOf(QLatin1Char('"'));
            r.push_back({f[1].toDouble(), f[2].toDouble(), z.mid(a + 1, b - a - 1)});
        }
        return r;
    }
    QStringList inhalte() const
    {
        QStringList r;
        for (const Text& t : texte())
            r << t.inhalt;
        return r;
    }
    int fuellungen() const
    {
        int n = 0;
        for (const QString& z : trace.lines())
            n += z.startsWith(QStringLiteral("fill "));
        return n;
    }
    // The abort poll says yes once, at its next look.
    void rechtsklick()
    {
        einmal_ = true;
        std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    }
    void abbruchanmelden()
    {
        setzeausgabeabbruch([this] { return std::exchange(einmal_, false); });
    }

  private:
    bool einmal_ = false;
};

// ---------------------------------------------------------------------------
// The surface list

TEST_F(DreidZweitBild, WallsThatOverfillTheSurfaceListAreRefusedAndTheListIsEmptied)
{
    // 86 x 87 tiles give 14964 grid triangles, all facing the default eye:
    // without walls they fit, the walls of the front and side edges push
    // the list beyond 15000 entries.
    Punktmenge q = quadrat();
    t3d t;
    t.mitwaende = 6;
    ASSERT_TRUE(kachelgitter(t, q, 86, 87));
    ASSERT_EQ(t.kelrect, 14964);
    ASSERT_TRUE(t.koordwandeln());
    ASSERT_TRUE(t.flaechensortieren());
    ASSERT_EQ(t.anzflaechen, 14964);

    t.mitwaende = 5;
    t.polycheckrect();
    QString text;
    meldung(text, 1);
    EXPECT_FALSE(t.flaechensortieren());
    EXPECT_EQ(text, QStringLiteral("Fehler/System für Hidden-Surface zu komplex !"));
    EXPECT_EQ(t.anzflaechen, 0);

    // The picture with walls says the same and draws nothing.
    plotdateiStart();
    meldung(text, 1);
    EXPECT_FALSE(t.flaechendarstellen(false, 1, 2));
    EXPECT_EQ(text, QStringLiteral("Fehler/System für Hidden-Surface zu komplex !"));
    EXPECT_EQ(fuellungen(), 0);
    EXPECT_TRUE(inhalte().isEmpty());
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST_F(DreidZweitBild, NothingVisibleAnsweredWithOkPaintsTheRestOfThePicture)
{
    // Seen from below no surface faces the eye. "  OK  " goes on: the
    // picture has no surface, but its colour bar and info lines.
    Punktmenge q = quadrat();
    t3d t;
    t.mitwaende = 6;
    t.anzcolfla = 5;
    ASSERT_TRUE(kachelgitter(t, q, 3, 3));
    t.xaug = 0.5;
    t.yaug = 0.3;
    t.zaug = -10;
    t.mittextautoinanlge = 6;
    QString text;
    antworte(text, 1);
    plotdateiStart();
    EXPECT_TRUE(t.flaechendarstellen(false, 1, 2));
    EXPECT_EQ(text, QStringLiteral("Keine Fläche des Feldes sichtbar !"));
    EXPECT_EQ(t.anzflaechen, 0);
    EXPECT_EQ(fuellungen(), 5); // the boxes of the colour bar only
    EXPECT_TRUE(t.dreidtext1.startsWith(QStringLiteral("\"Lage\" des Auges (x/y/z) = ")));
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// ---------------------------------------------------------------------------
// Painting

TEST_F(DreidZweitBild, ARightClickEndsThePictureAfterTheSurfaceBeingFilled)
{
    Punktmenge q = quadrat();
    t3d t;
    t.mitwaende = 6;
    t.mitquader = 5;
    t.anzcolfla = 4;
    t.hminfarb = 0;
    t.hmaxfarb = 11;
    ASSERT_TRUE(kachelgitter(t, q, 3, 3));
    t.mittextautoinanlge = 6;
    t.dreidtext1 = QStringLiteral("vorher");

    // The whole picture first, for comparison.
    plotdateiStart();
    ASSERT_TRUE(t.flaechendarstellen(false, 1, 2));
    const int ganz = fuellungen();
    EXPECT_GE(ganz, 18 + 4);
    EXPECT_TRUE(inhalte().contains(QStringLiteral("z")));

    t.dreidtext1 = QStringLiteral("vorher");
    abbruchanmelden();
    plotdateiStart();
    rechtsklick();
    EXPECT_FALSE(t.flaechendarstellen(false, 1, 2));
    // The farthest surface was filled (in its classes); no further surface,
    // no colour bar, no labels and no info lines follow.
    EXPECT_GE(fuellungen(), 1);
    EXPECT_LE(fuellungen(), 4);
    EXPECT_TRUE(inhalte().isEmpty()) << inhalte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.dreidtext1, QStringLiteral("vorher"));
}

TEST_F(DreidZweitBild, InfoLinesWordForWordWithTheRaisedLowestValueOfTheBox)
{
    // The lowest value of the box is raised by a thousandth of the range
    // before it is shown: 0 .. 11 gives 0.011.
    Punktmenge q = quadrat();
    t3d t;
    t.mitwaende = 6;
    ASSERT_TRUE(kachelgitter(t, q, 2, 2));
    t.xaug = 0.5;
    t.yaug = -10;
    t.zaug = 20;
    t.hnull = -0.25;
    t.mittextautoinanlge = 6;
    plotdateiStart();
    ASSERT_TRUE(t.flaechendarstellen(false, 1, 2));
    EXPECT_EQ(t.dreidtext1, QStringLiteral("\"Lage\" des Auges (x/y/z) = 0.500 / -10.000 / 20.000"));
    EXPECT_EQ(t.dreidtext2, QStringLiteral("Nullebene = -0.250      min. / max. Wert = 0.011 / 11.000"));
    // Handed over, the lines are not drawn.
    for (const QString& s : inhalte())
        EXPECT_FALSE(s.contains(QStringLiteral("Auges")) || s.startsWith(QStringLiteral("Nullebene")))
            << s.toStdString();

    // Drawn into the picture, the same two lines stand above it, the second
    // below the first, and nothing is handed over.
    t.mittextautoinanlge = 5;
    plotdateiStart();
    ASSERT_TRUE(t.flaechendarstellen(false, 1, 2));
    EXPECT_TRUE(t.dreidtext1.isEmpty());
    EXPECT_TRUE(t.dreidtext2.isEmpty());
    const std::vector<Text> tx = texte();
    const auto finde = [&](const QString& anfang) -> const Text* {
        for (const Text& x : tx)
            if (x.inhalt.contains(anfang))
                return &x;
        return nullptr;
    };
    const Text* eins = finde(QStringLiteral("des Auges (x/y/z) = 0.500 / -10.000 / 20.000"));
    const Text* zwei = finde(QStringLiteral("Nullebene = -0.250      min. / max. Wert = 0.011 / 11.000"));
    ASSERT_NE(eins, nullptr);
    ASSERT_NE(zwei, nullptr);
    EXPECT_LT(zwei->y, eins->y);
}

TEST_F(DreidZweitBild, GridValuesAreWrittenOncePerPointAndTheAxesGetTheirLetters)
{
    // 2 x 2 tiles over the square: nine grid points with the values 10·x + y.
    Punktmenge q = quadrat();
    t3d t;
    t.mitwaende = 6;
    t.anzcolfla = 0;
    t.pflarectbeschriften = 5;
    ASSERT_TRUE(kachelgitter(t, q, 2, 2));
    t.hnull = -20; // the box reaches far below, so no value stands at its edge
    plotdateiStart();
    ASSERT_TRUE(t.flaechendarstellen(false, 1, 2));
    QStringList werte;
    int x = 0, y = 0, z = 0;
    for (const QString& s : inhalte()) {
        if (s == QStringLiteral("x"))
            ++x;
        else if (s == QStringLiteral("y"))
            ++y;
        else if (s == QStringLiteral("z"))
            ++z;
        else if (!s.contains(QStringLiteral("Auges")) && !s.startsWith(QStringLiteral("Nullebene")))
            werte << s;
    }
    werte.sort();
    QStringList erwartet;
    for (double gx : {0.0, 0.5, 1.0})
        for (double gy : {0.0, 0.5, 1.0})
            erwartet << realzutext(1, 2, 10 * gx + gy);
    erwartet.sort();
    EXPECT_EQ(werte, erwartet);
    // The x and y marks end on the bottom edge of the box, where the
    // character space may leave their letter out; the z mark stands inside.
    EXPECT_LE(x, 1);
    EXPECT_LE(y, 1);
    EXPECT_EQ(z, 1);
}

TEST_F(DreidZweitBild, ColourBarLabelsArePowersOfTenForGeoelectricsAndCloseOnesAreSkipped)
{
    // Four colours over 0 .. 3: the class middles 0, 1, 2 and 3, shown as
    // 10 raised to them when the values are logarithms.
    Punktmenge q = quadrat();
    t3d t;
    t.mitwaende = 6;
    t.anzcolfla = 4;
    t.hminfarb = 0;
    t.hmaxfarb = 3;
    ASSERT_TRUE(kachelgitter(t, q, 2, 2, 0.6, 0.9));
    const auto leiste = [&] {
        QStringList r;
        for (const Text& x : texte())
            if (x.inhalt.startsWith(QLatin1Char(' ')) || x.inhalt.front().isDigit())
                if (!x.inhalt.contains(QStringLiteral("Auges")))
                    r << x.inhalt;
        return r;
    };
    plotdateiStart();
    ASSERT_TRUE(t.flaechendarstellen(false, 1, 2));
    EXPECT_EQ(leiste(), (QStringList{QStringLiteral(" 0.00"), QStringLiteral(" 1.00"), QStringLiteral(" 2.00"),
                                     QStringLiteral(" 3.00")}));
    t.setze_ichbingeoelektrik(true);
    plotdateiStart();
    ASSERT_TRUE(t.flaechendarstellen(false, 1, 2));
    EXPECT_EQ(leiste(), (QStringList{QStringLiteral(" 1.00"), QStringLiteral("10.00"), QStringLiteral("100.00"),
                                     QStringLiteral("1000.00")}));
    t.setze_ichbingeoelektrik(false);

    // 99 colours on a low bar: a label is written only where it stands
    // more than one and a half text lines above the last one written.
    t.anzcolfla = 99;
    t.hmaxfarb = 98;
    plotdateiStart();
    ASSERT_TRUE(t.flaechendarstellen(false, 1, 2));
    std::vector<double> hoehen;
    for (const Text& x : texte())
        if (x.inhalt.startsWith(QLatin1Char(' ')) || x.inhalt.front().isDigit())
            if (!x.inhalt.contains(QStringLiteral("Auges")))
                hoehen.push_back(x.y);
    ASSERT_GE(hoehen.size(), 2u);
    EXPECT_LT(hoehen.size(), 99u);
    for (size_t i = 1; i < hoehen.size(); ++i)
        EXPECT_GT(hoehen[i] - hoehen[i - 1], 0);
    // Evenly spaced classes: every gap between written labels is the same
    // number of classes, so no two written labels crowd each other.
    const double luecke = hoehen[1] - hoehen[0];
    for (size_t i = 2; i < hoehen.size(); ++i)
        EXPECT_NEAR(hoehen[i] - hoehen[i - 1], luecke, 2.0);
}

// ---------------------------------------------------------------------------
// Settings of the picture

TEST_F(DreidZweitBild, ShadingNeedsNoFourColoursAndTheRangeOfAFlatGridIsWidened)
{
    // A flat grid at 5: "Extremwerte ermitteln" widens the empty range to
    // 5 .. 5.0001; with shading two colours pass the check.
    Punktmenge q = quadrat();
    for (size_t i = 1; i < q.w.size(); ++i)
        q.w[i] = 5;
    t3d t;
    t.mitwaende = 6;
    ASSERT_TRUE(kachelgitter(t, q, 2, 2));
    imdialog([](platform::TemplateDialog& w) { w.click(control(w, QStringLiteral("E&xtremwerte ermitteln ..."))); });
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.text(control(w, QStringLiteral("Wert (minimal)"), true)).trimmed(), QStringLiteral("5.0000"));
        EXPECT_EQ(w.text(control(w, QStringLiteral("Wert (maximal)"), true)).trimmed(), QStringLiteral("5.0001"));
        w.setText(control(w, QStringLiteral("Anzahl Farben (0 => weiß)"), true), QStringLiteral("2"));
        w.setChecked(control(w, QStringLiteral("S&chattieren von Farbe 1 nach 2")), true);
        w.click(control(w, QStringLiteral("&OK")));
    });
    plotdateiStart();
    EXPECT_TRUE(t.flaechendarstellen(true, 1, 2));
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_NEAR(t.hminfarb, 5, 1e-12);
    EXPECT_NEAR(t.hmaxfarb, 5.0001, 1e-12);
    EXPECT_EQ(t.anzcolfla, 2);
    EXPECT_EQ(t.mitschatten, 5);
    // Shaded surfaces are not white, and there is no colour bar.
    EXPECT_EQ(fuellungen(), t.anzflaechen);
    for (const QString& z : trace.lines()) {
        if (z.startsWith(QStringLiteral("fill "))) {
            EXPECT_FALSE(z.startsWith(QStringLiteral("fill 255 255 255"))) << z.toStdString();
        }
    }
}

TEST(DreidZweitBeschriftung, SizesBelowTheirLimitsAreRaisedAndCancelKeepsEverything)
{
    t3d t;
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.text(control(w, QStringLiteral("Punkt&namen eintragen"), true) + 1).trimmed(),
                  QStringLiteral("2.0"));
        w.click(control(w, QStringLiteral("Punkt&namen eintragen")));
        w.setText(control(w, QStringLiteral("Pflaster&werte eintragen"), true) + 1, QStringLiteral("0.1"));
        w.setText(control(w, QStringLiteral("Punkt&namen eintragen"), true) + 1, QStringLiteral("0.2"));
        w.setText(control(w, QStringLiteral("Schriftgröße Farbleiste"), true), QStringLiteral("0.01"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    t.rectbeschriftung();
    EXPECT_EQ(t.wertrectbeschriften, 5);
    EXPECT_EQ(t.pflarectbeschriften, 6);
    EXPECT_EQ(t.imag_pflarect, 5);   // 0.5 mm at the least
    EXPECT_EQ(t.imag_wertrect, 5);
    EXPECT_EQ(t.imag_farbleiste, 1); // 0.1 mm at the least

    // A cancel leaves the switches and sizes as they were.
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_TRUE(w.isChecked(control(w, QStringLiteral("Punkt&namen eintragen"))));
        w.click(control(w, QStringLiteral("Punkt&namen eintragen")));
        w.click(control(w, QStringLiteral("Pflaster&werte eintragen")));
        w.setText(control(w, QStringLiteral("Punkt&namen eintragen"), true) + 1, QStringLiteral("3"));
        w.setText(control(w, QStringLiteral("Schriftgröße Farbleiste"), true), QStringLiteral("4"));
        w.click(control(w, QStringLiteral("&Abbruch")));
    });
    t.rectbeschriftung();
    EXPECT_EQ(t.wertrectbeschriften, 5);
    EXPECT_EQ(t.pflarectbeschriften, 6);
    EXPECT_EQ(t.imag_wertrect, 5);
    EXPECT_EQ(t.imag_farbleiste, 1);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// ---------------------------------------------------------------------------
// Set-up of the grid

TEST(DreidZweitGitter, ACancelledOrRefusedTileDialogKeepsTheGridBuiltBefore)
{
    Punktmenge q = quadrat();
    t3d t;
    ASSERT_TRUE(kachelgitter(t, q, 3, 2));
    const qint32 punkte = t.kknrect, dreiecke = t.kelrect;
    const double x5 = t.xrect[5], z5 = t.zrect[5];

    // Cancel: no eye dialog, false, the grid as it was.
    imdialog([](platform::TemplateDialog& w) {
        w.setText(control(w, QStringLiteral("Anzahl Pflaster in x:"), true), QStringLiteral("7"));
        w.click(control(w, QStringLiteral("&Abbruch")));
    });
    EXPECT_FALSE(t.initrechteck(false, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                                q.w.data(), 0.1, 0.1, 0.6, 0.6));
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(t.kknrect, punkte);
    EXPECT_EQ(t.kelrect, dreiecke);
    EXPECT_EQ(t.xrect[5], x5);
    EXPECT_EQ(t.zrect[5], z5);
    EXPECT_EQ(t.anzuxalt, 3);

    // Refused counts: the message, false, the grid as it was.
    struct Fall {
        const char *nx, *ny, *text;
    };
    const Fall faelle[] = {
        {"0", "4", "Fehler/Fehlerhafte Eingabe !"},
        {"87", "87", "Fehler/Zu enge Teilung !"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nx);
        imdialog([f](platform::TemplateDialog& w) {
            w.setText(control(w, QStringLiteral("Anzahl Pflaster in x:"), true), QString::fromUtf8(f.nx));
            w.setText(control(w, QStringLiteral("Anzahl Pflaster in y:"), true), QString::fromUtf8(f.ny));
            w.click(control(w, QStringLiteral("&OK")));
        });
        QString text;
        meldung(text, 1);
        EXPECT_FALSE(t.initrechteck(false, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(),
                                    q.y.data(), q.w.data(), 0.1, 0.1, 0.6, 0.6));
        EXPECT_EQ(text, QString::fromUtf8(f.text));
        EXPECT_EQ(t.kknrect, punkte);
        EXPECT_EQ(t.kelrect, dreiecke);
        EXPECT_EQ(t.anzuxalt, 3);
        EXPECT_EQ(t.anzuyalt, 2);
        EXPECT_EQ(platform::pendingResponders(), 0);
    }
    // The grid still gives a picture.
    EXPECT_TRUE(t.koordwandeln());
}

TEST(DreidZweitGitter, AGridHeldAlreadyIsUsedAsItStandsWithOnlyTheEyeDialog)
{
    // With the grid kept, the tile dialog is not shown; the grid members
    // and window stay, even for another net, and the eye dialog decides.
    Punktmenge q = quadrat();
    t3d t;
    ASSERT_TRUE(kachelgitter(t, q, 3, 2));
    const qint32 punkte = t.kknrect, dreiecke = t.kelrect;
    const double xmax = t.xmaxrect, z7 = t.zrect[7];

    Punktmenge anderes = quadrat();
    for (size_t i = 1; i < anderes.x.size(); ++i)
        anderes.x[i] *= 4, anderes.w[i] = -anderes.w[i];
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Wert"));
        EXPECT_NE(w.text(control(w, QStringLiteral("Einstellung 3D"))).size(), 0);
        w.click(control(w, QStringLiteral("&OK")));
    });
    EXPECT_TRUE(t.initrechteck(true, QStringLiteral("Wert"), anderes.kel, anderes.kkn, anderes.inz.data(),
                               anderes.x.data(), anderes.y.data(), anderes.w.data(), 0.1, 0.1, 0.6, 0.6));
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(t.kknrect, punkte);
    EXPECT_EQ(t.kelrect, dreiecke);
    EXPECT_EQ(t.xmaxrect, xmax);
    EXPECT_EQ(t.zrect[7], z7);
    EXPECT_EQ(t.dreideesystem, t3d::System::rechtecke);

    // Cancelled eye dialog: false.
    imdialog([](platform::TemplateDialog& w) { w.click(control(w, QStringLiteral("&Abbruch"))); });
    EXPECT_FALSE(t.initrechteck(true, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                                q.w.data(), 0.1, 0.1, 0.6, 0.6));
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(DreidZweitGitter, ChangingBetweenNetAndTilesDropsTheEdgeFlagsAndUpdateBuildsTheWalls)
{
    Punktmenge q = quadrat();
    t3d t;
    ASSERT_TRUE(kachelgitter(t, q, 2, 2));
    t.polycheckrect();
    ASSERT_TRUE(t.flag_sbrarect);
    // The net itself: the kind changes and the flags are dropped.
    okdruecken(); // eye
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                              q.w.data(), 0.1, 0.1, 0.6, 0.6));
    EXPECT_EQ(t.dreideesystem, t3d::System::dreiecke);
    EXPECT_FALSE(t.flag_sbrarect);
    EXPECT_EQ(t.kelrect, 2);
    t.polycheckrect();
    ASSERT_TRUE(t.flag_sbrarect);

    // The update of the tiles shows nothing and makes flags, walls and the
    // sorted list for the new grid.
    t.anzux = 3;
    t.anzuy = 3;
    t.mitwaende = 5;
    ASSERT_TRUE(t.updaterechteck(false, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                                 q.w.data(), 0.1, 0.1, 0.6, 0.6));
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_TRUE(t.rechteckmitdialog);
    EXPECT_EQ(t.dreideesystem, t3d::System::rechtecke);
    EXPECT_EQ(t.kelrect, 18);
    int rand = 0;
    for (qint32 k = 1; k <= t.kelrect; ++k)
        for (int e = 1; e <= 3; ++e)
            rand += t.strichrect[e][k];
    EXPECT_EQ(rand, 12); // the new grid's perimeter, not the old one's
    qint32 waende = 0;
    for (qint32 k = 1; k <= t.anzflaechen; ++k)
        waende += t.ifl0[k] <= 0;
    EXPECT_GT(waende, 0);
    EXPECT_EQ(waende % 2, 0);
    for (qint32 k = 2; k <= t.anzflaechen; ++k)
        EXPECT_LE(t.rad[k - 1], t.rad[k]);
}

// ---------------------------------------------------------------------------
// The eye

TEST(DreidZweitAuge, ThePictureCentreIsTheMeanOfTheTriangleCornersCountedWithRepeats)
{
    // A fan of three triangles round the centre c (value 9): c counts three
    // times, b and d twice, a and e once; the far point 6 is in no triangle.
    // The mean (-1/9, 1/9, 3) is what the eye looks at, so it is projected
    // to the middle of the picture in either projection.
    Punktmenge p;
    p.punkt(0, 0, 9);   // c
    p.punkt(1, 0, 0);   // a
    p.punkt(0, 1, 0);   // b
    p.punkt(-1, 0, 0);  // d
    p.punkt(0, -1, 0);  // e
    p.punkt(50, 50, 100);
    p.dreieck(1, 2, 3);
    p.dreieck(1, 3, 4);
    p.dreieck(1, 4, 5);
    for (qint32 art : {5, 6}) {
        SCOPED_TRACE(art);
        t3d t;
        t.artproj = art;
        t.xaug = 0.3;
        t.yaug = -10;
        t.zaug = 12;
        t.hnull = -1;
        t.mitwaende = 6;
        ASSERT_TRUE(t.updatedreieck(QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                    p.w.data(), 0.1, 0.1, 0.6, 0.6));
        EXPECT_NEAR(t.xyzm[0], -1.0 / 9, 1e-12);
        EXPECT_NEAR(t.xyzm[1], 1.0 / 9, 1e-12);
        EXPECT_NEAR(t.xyzm[2], 3, 1e-12);
        double xa = 1, ya = 1;
        ASSERT_TRUE(t.perspecwerteberechnen(-1.0 / 9, 1.0 / 9, 3, xa, ya));
        EXPECT_NEAR(xa, 0, 1e-12);
        EXPECT_NEAR(ya, 0, 1e-12);
        EXPECT_EQ(platform::pendingResponders(), 0);
    }
}

TEST(DreidZweitAuge, OldValuesBringBackTheEyeTheZeroPlaneAndTheProjection)
{
    Punktmenge q = quadrat();
    t3d t;
    const auto setzen = [&] {
        return t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(), q.w.data(),
                             0.1, 0.1, 0.6, 0.6);
    };
    // First set-up: a parallel view from (2, -30, 40) over the zero plane -3.
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_TRUE(w.text(control(w, QStringLiteral("Nullebene des Systems"), false)).size() > 0);
        w.setText(control(w, QStringLiteral("Lage des \"Auges\" (x)"), true), QStringLiteral("2"));
        w.setText(control(w, QStringLiteral("Lage des \"Auges\" (y)"), true), QStringLiteral("-30"));
        w.setText(control(w, QStringLiteral("Lage des \"Auges\" (z)"), true), QStringLiteral("40"));
        w.setText(control(w, QStringLiteral("Nullebene des Systems"), true), QStringLiteral("-3"));
        w.click(control(w, QStringLiteral("   pa&rallel")));
        w.click(control(w, QStringLiteral("&OK")));
    });
    ASSERT_TRUE(setzen());
    EXPECT_EQ(t.artproj, 6);
    EXPECT_EQ(t.hnull, -3);
    EXPECT_EQ(t.zaugalt, 40);
    EXPECT_EQ(t.hnullalt, -3);

    // The next set-up starts from a new eye; perspective is chosen, then
    // "Alte Werte" shows the saved eye, zero plane and parallel view again.
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_NE(w.text(control(w, QStringLiteral("Lage des \"Auges\" (z)"), true)).trimmed(),
                  QStringLiteral("40.0000"));
        w.setText(control(w, QStringLiteral("Nullebene des Systems"), true), QStringLiteral("7"));
        w.click(control(w, QStringLiteral("&perspektivisch")));
        w.click(control(w, QStringLiteral("A&lte &Werte")));
    });
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.text(control(w, QStringLiteral("Lage des \"Auges\" (x)"), true)).trimmed(), QStringLiteral("2.0000"));
        EXPECT_EQ(w.text(control(w, QStringLiteral("Lage des \"Auges\" (y)"), true)).trimmed(),
                  QStringLiteral("-30.0000"));
        EXPECT_EQ(w.text(control(w, QStringLiteral("Lage des \"Auges\" (z)"), true)).trimmed(),
                  QStringLiteral("40.0000"));
        EXPECT_EQ(w.text(control(w, QStringLiteral("Nullebene des Systems"), true)).trimmed().toDouble(), -3);
        EXPECT_TRUE(w.isChecked(control(w, QStringLiteral("   pa&rallel"))));
        EXPECT_FALSE(w.isChecked(control(w, QStringLiteral("&perspektivisch"))));
        w.click(control(w, QStringLiteral("&OK")));
    });
    ASSERT_TRUE(setzen());
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(t.xaug, 2);
    EXPECT_EQ(t.yaug, -30);
    EXPECT_EQ(t.zaug, 40);
    EXPECT_EQ(t.hnull, -3);
    EXPECT_EQ(t.artproj, 6);
}

TEST(DreidZweitAuge, WallsHangingFromAZeroPlaneAboveTheSurfaceAreAllShown)
{
    // The flat square at 0 seen from the front and above. With the zero
    // plane below it only the front wall faces the eye; with the zero
    // plane above it every edge's wall reaches down to the surface below
    // its foot and is shown. Without any grid there is nothing to project.
    Punktmenge q = quadrat();
    for (size_t i = 1; i < q.w.size(); ++i)
        q.w[i] = 0;
    struct Fall {
        double hnull;
        qint32 waende;
    };
    for (const Fall f : {Fall{-5, 2}, Fall{5, 8}}) {
        SCOPED_TRACE(f.hnull);
        t3d t;
        t.xaug = 0.5;
        t.yaug = -10;
        t.zaug = 5;
        t.hnull = f.hnull;
        t.mitwaende = 5;
        ASSERT_TRUE(t.updatedreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                                    q.w.data(), 0.1, 0.1, 0.6, 0.6));
        qint32 waende = 0, dreiecke = 0;
        for (qint32 k = 1; k <= t.anzflaechen; ++k)
            (t.ifl0[k] <= 0 ? waende : dreiecke)++;
        EXPECT_EQ(dreiecke, 2);
        EXPECT_EQ(waende, f.waende);
    }
    t3d leer;
    EXPECT_FALSE(leer.koordwandeln());
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// ---------------------------------------------------------------------------
// Iso-line labels

TEST_F(DreidZweitBild, IsoLineAndColourBarLabelsInEveryNumberFormat)
{
    // The value x over 0 .. 3000 with four colours over 0 .. 3: iso lines at
    // 0.5, 1.5 and 2.5 (3.5 lies above every value), bar labels 0 .. 3.
    Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(3000, 0, 3);
    p.punkt(3000, 3000, 3);
    p.punkt(0, 3000, 0);
    p.dreieck(1, 2, 4);
    p.dreieck(2, 3, 4);
    struct Fall {
        qint32 a;
        QStringList linien, leiste;
    };
    const Fall faelle[] = {
        // Whole numbers round halves to the even one.
        {0, {"0", "2", "2"}, {"0", "1", "2", "3"}},
        {1, {"0.5", "1.5", "2.5"}, {"0.0", "1.0", "2.0", "3.0"}},
        {-2,
         {realzutext(9, 0, 0.5), realzutext(9, 0, 1.5), realzutext(9, 0, 2.5)},
         {realzutext(11, 0, 0), realzutext(11, 0, 1), realzutext(11, 0, 2), realzutext(11, 0, 3)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.a);
        tiso t;
        t.initflaechenfarbennachladen(0, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(),
                                      p.y.data(), nullptr, p.w.data(), p.boa.data());
        t.anzcolfla = 4;
        t.hminfarb = 0;
        t.hmaxfarb = 3;
        t.boollinien = 5;
        t.boolumriss = 6;
        t.schr = 5;
        t.aaaaws = f.a;
        plotdateiStart();
        ASSERT_TRUE(t.flaechenfarben(0.1, 0.1, 0.6, 0.9, -100, -100, 3100, 3100, 1, 1));
        // The bar's labels start on one x right of the picture; the line
        // labels stand inside it.
        double rechts = -1e30;
        for (const Text& x : texte())
            rechts = std::max(rechts, x.x);
        QStringList linien, leiste;
        for (const Text& x : texte())
            (x.x < rechts - 1 ? linien : leiste) << x.inhalt;
        QStringList erwartet = f.linien;
        linien.sort();
        erwartet.sort();
        EXPECT_EQ(linien, erwartet);
        EXPECT_EQ(leiste, f.leiste);
    }
}
