// The special symbols of the drawing editor: north arrow, measuring rods and
// foundation as built from a drawn line (golden traces and the points worked
// out by hand), their dialogs, and one undo step per symbol.
#include "cad/editor.h"
#include "tests/cad/editortest.h"
#include "tests/support/dialogantworten.h"

#include <memory>

using namespace objektdialogtest;

namespace
{

class Spezial : public editortest::EditorTest
{
  protected:
    /// Builds symbol `art` along the line and returns the objects made.
    std::vector<tobjekt_mincad*> bauen(qint32 art, double x1, double y1, double x2, double y2)
    {
        const qint32 vorher = ed->CObjektliste.count();
        ed->welchespezialfunktion = art;
        ed->linie_mincad.x1 = x1;
        ed->linie_mincad.y1 = y1;
        ed->linie_mincad.x2 = x2;
        ed->linie_mincad.y2 = y2;
        ed->spezialsymbolerzeugen();
        std::vector<tobjekt_mincad*> neu;
        for (qint32 i = vorher; i < ed->CObjektliste.count(); ++i)
            neu.push_back(ed->CObjektliste.get(i));
        return neu;
    }
    /// The trace of the objects drawn in full, compared with its golden file.
    void golden(const std::vector<tobjekt_mincad*>& objekte, const QString& name)
    {
        ed->initghost(true);
        trace.clear();
        for (tobjekt_mincad* o : objekte)
            o->zeichne(ed->mx_mx, ed->my_my, 1);
        cadtest::expectGolden(name, trace.text());
    }
    static QStringList texte(const std::vector<tobjekt_mincad*>& objekte)
    {
        QStringList t;
        for (const tobjekt_mincad* o : objekte)
            if (o->isttext())
                t << o->texte->s_s_t;
        return t;
    }
    static int polygone(const std::vector<tobjekt_mincad*>& objekte)
    {
        int n = 0;
        for (const tobjekt_mincad* o : objekte)
            n += o->istpolygon();
        return n;
    }
    static void punkte(const tobjekt_mincad& o, std::initializer_list<std::pair<double, double>> erwartet)
    {
        ASSERT_TRUE(o.istpolygon());
        const tschraff& p = o.polyg->pyg;
        ASSERT_EQ(p.getanz(), qint32(erwartet.size()));
        qint32 i = 1;
        for (const auto& [x, y] : erwartet) {
            EXPECT_NEAR(p.getxwert(i), x, 1e-9) << "point " << i;
            EXPECT_NEAR(p.getywert(i), y, 1e-9) << "point " << i;
            ++i;
        }
    }
};

} // namespace

TEST_F(Spezial, NorthArrow)
{
    // Vertical: the wings lie left and right of the base.
    const auto neu = bauen(1, 50, 20, 50, 60);
    ASSERT_EQ(neu.size(), 3u);
    punkte(*neu[0], {{50, 60}, {63.2, 20}, {50, 28}});
    punkte(*neu[1], {{50, 60}, {50, 28}, {36.8, 20}});
    EXPECT_EQ(neu[0]->polyg->fuellfarbe.r, 0);
    EXPECT_EQ(neu[1]->polyg->fuellfarbe.r, 255);
    EXPECT_FLOAT_EQ(neu[0]->polyg->myumrisstift.penwidth, 0.2f);
    EXPECT_EQ(neu[0]->polyg->fuellen, 5);
    EXPECT_EQ(neu[0]->polyg->schraffieren, 0);
    ASSERT_TRUE(neu[2]->isttext());
    EXPECT_EQ(neu[2]->texte->s_s_t, QStringLiteral("N"));
    EXPECT_FLOAT_EQ(neu[2]->texte->wink, 180.0f);
    EXPECT_FLOAT_EQ(neu[2]->texte->gross, 15.0f);
    // The letter sits half of three line heights behind the base.
    EXPECT_DOUBLE_EQ(neu[2]->texte->x1, 50);
    EXPECT_LT(neu[2]->texte->y1, 20);
    // With the letter the symbol is selected, in the select tool.
    for (const tobjekt_mincad* o : neu)
        EXPECT_EQ(o->janein, 1);
    EXPECT_TRUE(ed->es_ist_was_selektiert);
    EXPECT_EQ(ed->artcad, MCtartcad::MCbewegen_);
    EXPECT_FALSE(ed->objektesave);
    golden(neu, QStringLiteral("spezial_nordpfeil.trace"));
    // One undo step takes the whole symbol away.
    EXPECT_EQ(ed->CUndoliste.count(), 1);
    ASSERT_TRUE(ed->CUndoliste.undo(1, 1, ed->CObjektliste, ed->CRedoliste));
    for (const tobjekt_mincad* o : neu)
        EXPECT_TRUE(o->geloescht);
}

TEST_F(Spezial, NorthArrowNotchAndLetterPlace)
{
    ed->nordpfeilmitN = 6;
    // Horizontal, notch 0: it coincides with the base point; no letter, not selected.
    ed->nordpfeileinbuchtung = 0;
    auto neu = bauen(1, 10, 10, 30, 10);
    ASSERT_EQ(neu.size(), 2u);
    punkte(*neu[0], {{30, 10}, {10, 16.6}, {10, 10}});
    EXPECT_EQ(neu[0]->janein, 0);
    // A negative notch lies behind the base.
    ed->nordpfeileinbuchtung = -0.5;
    neu = bauen(1, 10, 10, 30, 10);
    punkte(*neu[1], {{30, 10}, {0, 10}, {10, 3.4}});
}

TEST_F(Spezial, HorizontalMeasuringRod)
{
    // Drawn with a slope: the release point's y is ignored. 10.5 long with
    // sections of 1.0: 11 sections, 12 labels.
    const auto neu = bauen(3, 10, 10, 20.5, 13);
    EXPECT_EQ(polygone(neu), 11);
    EXPECT_EQ(texte(neu), QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11").split(u' '));
    punkte(*neu[10], {{20, 10}, {20, 9.8}, {21, 9.8}, {21, 10}});
    EXPECT_EQ(neu[0]->polyg->fuellfarbe.r, 0);
    EXPECT_EQ(neu[1]->polyg->fuellfarbe.r, 255);
    golden(neu, QStringLiteral("spezial_messlatte.trace"));
    // With an offset the labels read 100 .. 111.
    ed->messlattenoffset = 100;
    const auto versetzt = bauen(3, 10, 30, 20.5, 30);
    EXPECT_EQ(texte(versetzt).first(), QStringLiteral("100"));
    EXPECT_EQ(texte(versetzt).last(), QStringLiteral("111"));
    // Unlabelled: polygons only.
    ed->messlattenbeschriften = 6;
    EXPECT_EQ(texte(bauen(2, 0, 0, 3, 4)).size(), 0);
}

TEST_F(Spezial, MeasuringRodStopsAfterAHundredSections)
{
    ed->messlattenbreite = 0.5;
    const auto neu = bauen(2, 0, 50, 150, 50);
    EXPECT_EQ(polygone(neu), 100);
    EXPECT_EQ(texte(neu).size(), 101);
    EXPECT_EQ(ed->CUndoliste.count(), 1);
}

TEST_F(Spezial, VerticalRodOnWholeSections)
{
    // From y 3.4 up to 7.8: from 8 down to 3, labelled with the heights.
    const auto neu = bauen(4, 5, 3.4, 9, 7.8);
    EXPECT_EQ(polygone(neu), 5);
    EXPECT_EQ(texte(neu), QStringLiteral("8 7 6 5 4 3").split(u' '));
    punkte(*neu[0], {{5, 8}, {4.8, 8}, {4.8, 7}, {5, 7}});
    golden(neu, QStringLiteral("spezial_messlatte_vertikal.trace"));
    // Without the heights the rod starts at the press point.
    ed->messlatteoriginalhoehe = 6;
    EXPECT_EQ(texte(bauen(4, 5, 3.4, 9, 7.8)), QStringLiteral("0 1 2 3 4 5").split(u' '));
}

TEST_F(Spezial, Foundation)
{
    const auto neu = bauen(5, 10, 10, 30, 25);
    ASSERT_EQ(neu.size(), 1u);
    punkte(*neu[0],
           {{10, 10}, {30, 10}, {30, 10.8}, {22, 10.8}, {22, 11.6}, {18, 11.6}, {18, 10.8}, {10, 10.8}});
    EXPECT_EQ(neu[0]->polyg->schraffieren, 1);
    EXPECT_EQ(neu[0]->polyg->fuellfarbe.r, 192);
    EXPECT_EQ(neu[0]->janein, 0);
    golden(neu, QStringLiteral("spezial_fundament.trace"));
    ed->fundamentschraffieren = 6;
    EXPECT_EQ(bauen(5, 10, 10, 30, 25)[0]->polyg->schraffieren, 0);
}

TEST_F(Spezial, ALineOfNoLengthBuildsNothing)
{
    for (qint32 art : {1, 2, 3, 4, 5}) {
        EXPECT_TRUE(bauen(art, 5, 5, 5, 5).empty()) << art;
        EXPECT_EQ(ed->CUndoliste.count(), 0) << art;
    }
    // A vertical line drawn for the horizontal rod has no length either.
    EXPECT_TRUE(bauen(3, 5, 5, 5, 9).empty());
}

TEST_F(Spezial, TheDialogsClampAndChooseTheSymbol)
{
    // North arrow: notch 3 becomes 1.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
    imdialog(
        QStringLiteral("Nordpfeil"),
        [](TemplateDialog& d) { eingeben(d, QStringLiteral("Einbuchtung [-]:"), QStringLiteral("3")); },
        QStringLiteral("&OK"));
    ed->welchespezialfunktion = 5;
    EXPECT_TRUE(ed->spezialfunktionen());
    EXPECT_EQ(ed->welchespezialfunktion, 1);
    EXPECT_DOUBLE_EQ(ed->nordpfeileinbuchtung, 1.0);
    imdialog(
        QStringLiteral("Nordpfeil"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Einbuchtung [-]:"), QStringLiteral("-5"));
            // The letter size follows the box.
            const int gross = steuerung(d, QStringLiteral("Schriftgröße [mm]:")) + 1;
            EXPECT_TRUE(d.isEnabled(gross));
            d.click(steuerung(d, QStringLiteral("mit \"&N\"")));
            EXPECT_FALSE(d.isEnabled(gross));
        },
        QStringLiteral("&OK"));
    EXPECT_TRUE(ed->nordpfeildialog());
    EXPECT_DOUBLE_EQ(ed->nordpfeileinbuchtung, -1.0);
    EXPECT_EQ(ed->nordpfeilmitN, 6);

    // Measuring rod: a section of 0.1 becomes 0.2; the vertical type.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Messlatte"));
    imdialog(
        QStringLiteral("Messlatte"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("0.1"));
            const int liste = auswahl(d, QStringLiteral("beliebig"));
            const int original = steuerung(d, QStringLiteral("mit &Originalhöhen"));
            EXPECT_TRUE(d.isEnabled(original)); // the vertical type at first
            d.selectItem(liste, 1);
            EXPECT_FALSE(d.isEnabled(original));
        },
        QStringLiteral("&OK"));
    EXPECT_TRUE(ed->spezialfunktionen());
    EXPECT_DOUBLE_EQ(ed->messlattenlaenge, 0.2);
    EXPECT_EQ(ed->artmesslatte, 2);
    EXPECT_EQ(ed->welchespezialfunktion, 3);

    // Foundation; cancel of the choice configures nothing.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Fundament"));
    imdialog(
        QStringLiteral("Fundament"),
        [](TemplateDialog& d) { eingeben(d, QStringLiteral("Höhe [m]:"), QStringLiteral("1.5")); },
        QStringLiteral("&OK"));
    EXPECT_TRUE(ed->spezialfunktionen());
    EXPECT_EQ(ed->welchespezialfunktion, 5);
    EXPECT_DOUBLE_EQ(ed->fundamenthoehe, 1.5);
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(ed->spezialfunktionen());
    EXPECT_EQ(ed->welchespezialfunktion, 5);
}

TEST_F(Spezial, AColourButtonShowsTheDialogAgainWithTheValuesRead)
{
    imdialog(
        QStringLiteral("Fundament"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Wandbreite/Fundamentbreite [-]:"), QStringLiteral("0.5"));
        },
        QStringLiteral("Füllfarbe"));
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = 0x102030;
        return 1;
    });
    imdialog(
        QStringLiteral("Fundament"),
        [](TemplateDialog& d) {
            EXPECT_EQ(feld(d, QStringLiteral("Wandbreite/Fundamentbreite [-]:")), "0.500");
        },
        QStringLiteral("&OK"));
    EXPECT_TRUE(ed->fundamentdialog());
    EXPECT_DOUBLE_EQ(ed->fundamentwandbreite, 0.5);
    EXPECT_EQ(ed->fundamentfarbe.r, 0x10);
    EXPECT_EQ(ed->fundamentfarbe.g, 0x20);
    EXPECT_EQ(ed->fundamentfarbe.b, 0x30);
}

TEST_F(Spezial, AFullDrawingRefusesTheWholeSymbolWithTheMessage)
{
    // The symbols were appended past the object limit without a word; now
    // the add interface refuses the object that does not fit, and the parts
    // already appended go again, so no half symbol and no undo step stays.
    while (ed->CObjektliste.count() < kMincadMaxObjekte - 1)
        ed->CObjektliste.add(std::make_unique<tobjekt_mincad>());
    const struct {
        qint32 art;
        double x1, y1, x2, y2;
    } faelle[] = {{1, 50, 20, 50, 60}, {2, 10, 10, 60, 10}};
    for (const auto& f : faelle) {
        QString meldung;
        antwort::meldung(&meldung, 1);
        EXPECT_TRUE(bauen(f.art, f.x1, f.y1, f.x2, f.y2).empty()) << f.art;
        EXPECT_EQ(meldung.trimmed(), QStringLiteral("Keine weiteren Objekte !")) << f.art;
        EXPECT_EQ(ed->CObjektliste.count(), kMincadMaxObjekte - 1) << f.art;
        EXPECT_EQ(ed->CUndoliste.count(), 0) << f.art;
    }
    // One free place is enough for the foundation's single polygon.
    ASSERT_EQ(bauen(5, 10, 10, 60, 10).size(), 1u);
    EXPECT_EQ(ed->CUndoliste.count(), 1);
}
