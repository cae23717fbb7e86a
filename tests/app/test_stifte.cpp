// Pens, grid, the tool window's settings, select all, character sets, text
// sizes after new coordinates and the add interface, reached through the
// editor's tool window where a button leads to them.
#include "cad/dialoghilfen.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/colordialog.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/editorprogramm.h"

#include <cmath>

using namespace editorprogramm;
using platform::TemplateDialog;

namespace
{

using Stifte = EditorTest;

/// Answers the colour dialog with 0xRRGGBB (red in the high byte).
void farbe(quint32 rgb)
{
    // Queued like every other dialog answer, so it has to stand at the place in the sequence where
    // the colour dialog comes up. The 1 it returns closes that dialog as accepted.
    platform::queueResponder([rgb](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = rgb;
        return 1;
    });
}

} // namespace

// Runs the dialog twice: the first run is closed with OK and shows which values are stored, the
// second is cancelled after edits and a colour change. `druecken` only queues an answer; the
// lambda runs once `knopf(137)` has opened the dialog, so answers must be queued before the button
// is pressed.
TEST_F(Stifte, ThePensDialogStoresClampedRowsAndCancelRestoresEverything)
{
    antwort::druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        // Lists: dash and kind of each pen, then the current pen.
        const int strich1 = liste(d, 1), art2 = liste(d, 4), art3 = liste(d, 6);
        // The fields are found by their distance from a list: the width stands just before the
        // dash list, the dash length just after it. Pen i has its dash in list 2i - 1 and its line
        // kind in list 2i; list 7 holds the current pen.
        EXPECT_TRUE(d.typeText(strich1 - 1, QStringLiteral("-1")));
        EXPECT_TRUE(d.typeText(strich1 + 1, QStringLiteral("0")));
        EXPECT_TRUE(d.selectItem(strich1, 2));
        // Pen 2 still has normal lines here, so its size field is locked until a line kind is
        // chosen. Typing the size before `selectItem` would meet a disabled field.
        EXPECT_FALSE(d.isEnabled(art2 + 1));
        EXPECT_TRUE(d.selectItem(art2, 2));
        EXPECT_TRUE(d.isEnabled(art2 + 1));
        EXPECT_TRUE(d.typeText(art2 + 1, QStringLiteral("2.5")));
        EXPECT_TRUE(d.selectItem(art3, 2));
        EXPECT_TRUE(d.typeText(art3 + 1, QStringLiteral("12")));
        // List positions count from 0 and pens from 1, so entry 1 is pen 2.
        EXPECT_TRUE(d.selectItem(liste(d, 7), 1));
    });
    knopf(137);
    EXPECT_EQ(mincad->stifte[1].penwidth, 0.0f);
    EXPECT_EQ(mincad->aktstrichellaenge[1], 0.0f);
    // Dash entry 2 was chosen for pen 1, but its length was typed as 0; a dash without length is
    // stored as kind 0, a solid line.
    EXPECT_EQ(mincad->aktartstrichel[1], 0);
    EXPECT_EQ(getlinienart(mincad->aktmybits1[2]), 2);
    // The stored size is ten times the typed one: 2.5 becomes 25. The 12 typed for pen 3 would
    // give 120 and is held at 100.
    EXPECT_FLOAT_EQ(mincad->aktrmag[2], 25.0f);
    EXPECT_FLOAT_EQ(mincad->aktrmag[3], 100.0f);
    // OK with pen 2 in the list presses its button.
    EXPECT_EQ(mincad->aktstift, 2);
    EXPECT_TRUE(mincad->werkzeugfenster()->fenster().buttonInverted(135));

    // Copies taken after the first run, since Cancel has to bring back these values and not the
    // ones the editor started with.
    const auto stifte = mincad->stifte;
    const auto laengen = mincad->aktstrichellaenge;
    const auto bits = mincad->aktmybits1;
    // Button "3" leads to the colour dialog for pen 3, after which the pens dialog wants another
    // answer. The three answers are therefore queued in the order pens, colour, pens. The edits to
    // pen 2 are made before the colour change, so Cancel must undo changes from before it as well.
    antwort::druecken(QStringLiteral("Stifte ändern"), QStringLiteral("3"), [](TemplateDialog& d) {
        d.typeText(liste(d, 3) + 1, QStringLiteral("9.5"));
        d.selectItem(liste(d, 4), 0);
    });
    farbe(0xff0000);
    antwort::druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&Abbruch"));
    knopf(137);
    for (int i = 1; i <= kMincadStifte; ++i) {
        EXPECT_EQ(mincad->stifte[size_t(i)].r, stifte[size_t(i)].r) << i;
        EXPECT_EQ(mincad->stifte[size_t(i)].penwidth, stifte[size_t(i)].penwidth) << i;
    }
    EXPECT_EQ(mincad->aktstrichellaenge, laengen);
    EXPECT_EQ(mincad->aktmybits1, bits);
}

// The pens dialog used to open with the size field enabled for a pen of
// normal lines (and the dimension check boxes for every pen): its enable
// rules ran only once a line kind was chosen. Each row now starts as its
// line kind says: the size for kinds 2 to 15, the check boxes for the
// dimension lines (2 to 6).
TEST_F(Stifte, ThePensDialogStartsEachRowAsItsLineKindSays)
{
    // Entry 0 is a filler because pens count from 1. The values are list positions, one less than
    // the kind numbers named above: position 0 unlocks nothing, 2 unlocks the size and the check
    // boxes, 9 unlocks the size alone.
    const int arten[kMincadStifte + 1] = {0, 0, 2, 9}; // normal line, dimension line, terrain line
    for (int i = 1; i <= kMincadStifte; ++i) {
        setlinienart(mincad->aktmybits1[size_t(i)], 0);
        setlinienart(mincad->aktmybits1[size_t(i)], arten[i]);
    }
    antwort::druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        for (int i = 1; i <= kMincadStifte; ++i) {
            SCOPED_TRACE(i);
            const int art = liste(d, 2 * i);
            // A failed ASSERT leaves just this lambda, not the test; it skips the remaining rows,
            // whose controls could not be judged with a wrong line kind.
            ASSERT_EQ(d.currentIndex(art), arten[i]);
            EXPECT_EQ(d.isEnabled(art + 1), arten[i] >= 1) << "the size";
            EXPECT_EQ(d.isEnabled(art + 2), arten[i] >= 1 && arten[i] <= 5) << "dimension arrows";
            EXPECT_EQ(d.isEnabled(art + 3), arten[i] >= 1 && arten[i] <= 5) << "dimension ticks";
        }
        const QStringList widrig = rundgang::regelwidrig(d);
        EXPECT_TRUE(widrig.isEmpty()) << widrig.join(QLatin1Char('\n')).toStdString();
    });
    knopf(137);
}

// The dialog comes up twice, before and after the colour dialog. The colour goes to all three
// selected objects, while the width is switched off in the first run and must stay off in the
// second.
TEST_F(Stifte, ChoosingAPenOffersTheSelectionsColourAndWidth)
{
    const qint32 a = linieauf(1), b = linieauf(1), t = textauf(1);
    objekt(a).linie->penw = 0.3f;
    objekt(b).linie->penw = 0.7f;
    objekt(b).linie->myrgb = {10, 20, 30};
    for (qint32 i : {a, b, t})
        objekt(i).janein = 1;
    // The marks are set on the objects directly, so the editor's own flag has to be set with them;
    // it is what tells the pen button that there is a selection.
    mincad->es_ist_was_selektiert = true;

    antwort::druecken(QStringLiteral("Farbe und Linien für selektierte Objekte"),
                      QStringLiteral("Neue &Farbe"), [](TemplateDialog& d) {
                          // Two check boxes carry the same text; the second belongs to the width,
                          // whose field stands just before it. The field offers 0.30, the width of
                          // the first selected line, although the other has 0.7. Clicking clears
                          // the box, so both lines keep their own widths below.
                          const int breite = steuerung(d, QStringLiteral("ä&ndern"), 2);
                          EXPECT_TRUE(d.isChecked(breite));
                          EXPECT_EQ(d.text(breite - 1).trimmed(), QStringLiteral("0.30"));
                          d.click(breite);
                      });
    farbe(0x336699);
    antwort::druecken(QStringLiteral("Farbe und Linien für selektierte Objekte"), QStringLiteral("&OK"));
    knopf(135);
    for (qint32 i : {a, b}) {
        EXPECT_EQ(objekt(i).linie->myrgb.r, 0x33) << i;
        EXPECT_EQ(objekt(i).linie->myrgb.b, 0x99) << i;
    }
    EXPECT_FLOAT_EQ(objekt(a).linie->penw, 0.3f);
    EXPECT_FLOAT_EQ(objekt(b).linie->penw, 0.7f);
    // Texts take the colour too: 0x66 is the green part of 0x336699.
    EXPECT_EQ(objekt(t).texte->gr, 0x66);
    EXPECT_EQ(mincad->aktstift, 2);
    EXPECT_FALSE(mincad->es_ist_was_selektiert);
    EXPECT_EQ(objekt(a).janein, 0);

    // Without a selection the button only chooses the pen.
    knopf(136);
    EXPECT_EQ(mincad->aktstift, 3);
    EXPECT_TRUE(mincad->werkzeugfenster()->fenster().buttonInverted(136));
}

TEST_F(Stifte, TheGridDialogRefusesSpacingsThatAreNotPositive)
{
    // Each direction is judged by itself: a zero or negative spacing becomes 0.1, and a good value
    // beside it is kept, as 2.5 is in the first case.
    const struct {
        const char *x, *y;
        double xraster, yraster;
    } faelle[] = {{"0", "2.5", 0.1, 2.5}, {"-3", "0", 0.1, 0.1}, {"1.25", "0.5", 1.25, 0.5}};
    for (const auto& f : faelle) {
        antwort::druecken(QStringLiteral("Raster einstellen"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
            // A click toggles the box, so it is clicked just when it is off. From the second case
            // on, the grid is already on and a blind click would switch it off.
            if (!d.isChecked(steuerung(d, QStringLiteral("Raster &verwenden"))))
                d.click(steuerung(d, QStringLiteral("Raster &verwenden")));
            EXPECT_TRUE(d.typeText(steuerung(d, QStringLiteral("x [m]")) + 1, QString::fromUtf8(f.x)));
            EXPECT_TRUE(d.typeText(steuerung(d, QStringLiteral("y [m]")) + 1, QString::fromUtf8(f.y)));
        });
        knopf(127);
        EXPECT_EQ(mincad->mitraster, 5);
        EXPECT_DOUBLE_EQ(mincad->xraster, f.xraster) << f.x;
        EXPECT_DOUBLE_EQ(mincad->yraster, f.yraster) << f.y;
    }
    // The click switches the grid off in the dialog, but Cancel leaves `mitraster` at 5, the value
    // stored for a ticked box, and the spacing of the last case.
    antwort::druecken(QStringLiteral("Raster einstellen"), QStringLiteral("&Abbruch"),
                      [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("Raster &verwenden"))); });
    knopf(127);
    EXPECT_EQ(mincad->mitraster, 5);
    EXPECT_DOUBLE_EQ(mincad->xraster, 1.25);
}

TEST_F(Stifte, TheSettingsDialogRebuildsTheButtonsOnlyForNewColumns)
{
    knopf(117);
    Werkzeugfenster* vorher = mincad->werkzeugfenster();
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"));
    knopf(139);
    // Lets posted events run before the pointers are compared, so that a rebuild put off to the
    // event loop would show here.
    QCoreApplication::processEvents();
    EXPECT_EQ(mincad->werkzeugfenster(), vorher);

    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1, QStringLiteral("4")));
    });
    // A double click on the window's background opens the same settings dialog as button 139.
    mincad->werkzeugfenster()->backgroundDoubleClicked();
    QCoreApplication::processEvents();
    // The window is fetched afresh from here on; `vorher` must not be used after the column count
    // has changed.
    ASSERT_NE(mincad->werkzeugfenster(), nullptr);
    EXPECT_EQ(mincad->werkzeugfenster()->spalten(), 4);
    EXPECT_EQ(mincad->spalten, 4);
    // The tool stays the rectangle.
    EXPECT_EQ(mincad->artcad, MCtartcad::MCrechteck_);
    EXPECT_TRUE(mincad->werkzeugfenster()->fenster().buttonInverted(117));
    EXPECT_TRUE(mincad->aktiv());
}

// OK with bad names shows a message and then returns to the dialog, so three answers are queued:
// OK, message, Cancel. A name of blanks counts as empty, and the message lists the layers at fault
// together, here 2 and 5.
TEST_F(Stifte, EmptyLayerNamesAreRefusedAndCancelRestoresTheNames)
{
    QString fehler;
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(steuerung(d, QStringLiteral("2")) + 1, QStringLiteral("  "));
        d.typeText(steuerung(d, QStringLiteral("5")) + 1, QString());
        d.typeText(steuerung(d, QStringLiteral("3")) + 1, QStringLiteral("Neu"));
    });
    antwort::meldung(&fehler, 1);
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&Abbruch"));
    knopf(139);
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Bezeichnung ist leer!"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("Ebenen: 2; 5"))) << fehler.toStdString();
    EXPECT_EQ(ebenennamen[2], QStringLiteral("Ebene 2"));
    // "Neu" was a valid name, yet it is dropped as well, since the names are restored together.
    EXPECT_EQ(ebenennamen[3], QStringLiteral("Ebene 3"));
}

TEST_F(Stifte, SelectAllTakesTheShownLayersOfTheSelectionLayer)
{
    // One object for each outcome: `a` and `c` lie on shown layers, `b` on layer 2, which is
    // hidden below, and `d` is deleted although its layer 3 is shown.
    const qint32 a = linieauf(1), b = linieauf(2), c = textauf(3), d = linieauf(3);
    objekt(d).geloescht = true;
    mincad->mincad_ebenen_darstellen_bits &= ~ebenenbits[2];
    knopf(107);
    EXPECT_EQ(objekt(a).janein, 1);
    EXPECT_EQ(objekt(b).janein, 0);
    EXPECT_EQ(objekt(c).janein, 1);
    EXPECT_EQ(objekt(d).janein, 0);
    EXPECT_EQ(mincad->artcad, MCtartcad::MCbewegen_);
    EXPECT_TRUE(mincad->es_ist_was_selektiert);

    mincad->aktu_auswahlebene = 3;
    knopf(107);
    // With selection layer 3 the earlier mark on layer 1 is taken back: the button replaces the
    // selection and does not add to it.
    EXPECT_EQ(objekt(a).janein, 0);
    EXPECT_EQ(objekt(c).janein, 1);
}

TEST_F(Stifte, CharacterSetsListWindowsFontsWithTheirStyleAndSetTheCurrentOne)
{
    // The mark is made from the style: "k" for italic, "f" for weight 700, both joined by a comma,
    // while weight 400 adds nothing.
    const struct {
        qint32 slot;
        int kursiv, gewicht;
        const char* marke;
    } schriften[] = {{3, 1, 700, " (k, f)"}, {4, 0, 700, " (f)"}, {5, 1, 400, " (k)"}};
    for (const auto& s : schriften) {
        setzezeichensatzschrift(s.slot, QStringLiteral("Liberation Sans"));
        schriftarten[size_t(s.slot)]->italic = quint8(s.kursiv);
        schriftarten[size_t(s.slot)]->weight = s.gewicht;
        zeichensatz(s.slot)->charsetgeladen = true;
        EXPECT_EQ(objektdialog::stilmarke(s.slot), QString::fromUtf8(s.marke));
    }
    antwort::druecken(QStringLiteral("Zeichensätze"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int l = liste(d);
        int fett = -1;
        for (int i = 0; i < d.itemCount(l); ++i)
            if (d.itemText(l, i) == QStringLiteral("Liberation Sans (f)"))
                fett = i;
        // Guards the index: `fett` stays -1 when the bold entry is missing. The delete button is
        // locked at first and opens once this set is selected.
        ASSERT_GE(fett, 0);
        EXPECT_FALSE(d.isEnabled(antwort::knopf(d, QStringLiteral("&loschen"))));
        d.selectItem(l, fett);
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&loschen"))));
    });
    knopf(122);
    EXPECT_EQ(mincad->aktchsetnr, 4);

    // With selected texts in the select tool the texts take the set.
    const qint32 t = textauf(1);
    knopf(101);
    objekt(t).janein = 1;
    mincad->es_ist_was_selektiert = true;
    antwort::druecken(QStringLiteral("Zeichensätze"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        // `knopf` gives 0 for a button the dialog lacks; that is how this form of the dialog for
        // selected texts is told apart from the one above.
        EXPECT_EQ(antwort::knopf(d, QStringLiteral("&neu laden")), 0);
        d.selectItem(liste(d), d.itemCount(liste(d)) - 1);
    });
    knopf(122);
    // The last entry is set 25, and it goes to the text. The editor's current set does not follow
    // it and reads 1 afterwards.
    EXPECT_EQ(objekt(t).texte->chsetnr, 25);
    EXPECT_EQ(mincad->aktchsetnr, 1);
    EXPECT_FALSE(mincad->objektesave);
}

// A level text grows by old width / new width, an upright one by old height / new height. From 100
// x 50 to 200 x 25 the level text goes 4 * 100 / 200 = 2 and the upright one 4 * 50 / 25 = 8.
// `getschriftgroessenanpassen` notes the old extent and must be called first.
TEST_F(Stifte, TextSizesFollowANewWidthAndHeight)
{
    const qint32 waag = textauf(1), senk = textauf(1);
    objekt(waag).texte->gross = 4;
    objekt(senk).texte->gross = 4;
    objekt(senk).texte->wink = 90;
    mincad->getschriftgroessenanpassen(100, 50);
    antwort::druecken(QStringLiteral("Neue Bild-Koordinaten"), QStringLiteral("&OK"));
    mincad->schriftgroessenanpassen(200, 25, false);
    EXPECT_NEAR(objekt(waag).texte->gross, 2.0, 1e-6);
    EXPECT_NEAR(objekt(senk).texte->gross, 8.0, 1e-5);

    // Cancel changes nothing; unchanged sizes ask nothing.
    mincad->getschriftgroessenanpassen(200, 25);
    antwort::druecken(QStringLiteral("Neue Bild-Koordinaten"), QStringLiteral("&Abbruch"));
    // Without the Cancel this would halve the level text to 1, as the width doubles from 200 to
    // 400.
    mincad->schriftgroessenanpassen(400, 25, false);
    EXPECT_NEAR(objekt(waag).texte->gross, 2.0, 1e-6);
    mincad->schriftgroessenanpassen(200, 25, false);

    // The wheel adapts without asking and stops the question.
    mincad->schriftgroessenanpassen(100, 25, true);
    // Width 200 to 100 doubles the size from 2 back to 4.
    EXPECT_NEAR(objekt(waag).texte->gross, 4.0, 1e-6);
    EXPECT_EQ(mincad->neuebildkoordinatenabfragen, 6);
    EXPECT_TRUE(mincad->war_in_domausrad);
}

TEST_F(Stifte, TheAddInterfaceAppendsOnTheDrawingLayer)
{
    mincad->aktu_zeichenebene = 6;
    // The coordinates go in as x1, x2, y1, y2 and not point by point: this line runs from (1, 3)
    // to (2, 4).
    ASSERT_TRUE(mincad->addLinie(1, 2, 3, 4, 0.5f, 10, 20, 30, 2.5f, 1, 8, 25, tuep_rechteck));
    ASSERT_TRUE(mincad->addText(5, 6, 3.5f, 2, 40, 50, 60, 45, QStringLiteral("Brunnen")));
    tpolygon_mincad p;
    initpolygon(p);
    p.pyg.add(0, 0);
    p.pyg.add(1, 0);
    p.pyg.add(1, 1);
    ASSERT_TRUE(mincad->addPolygon(p));
    // Must stop the test on a wrong count, as the objects are then read by index.
    ASSERT_EQ(mincad->CObjektliste.count(), 3);
    for (qint32 i = 0; i < 3; ++i)
        EXPECT_EQ(objekt(i).ebene, 6) << i;
    const tlinie_mincad& l = *objekt(0).linie;
    EXPECT_EQ(l.x1, 1);
    EXPECT_EQ(l.x2, 2);
    EXPECT_EQ(l.y1, 3);
    EXPECT_EQ(l.y2, 4);
    EXPECT_EQ(l.myrgb.g, 20);
    EXPECT_EQ(l.artstrichel, 1);
    EXPECT_EQ(l.mybits1, 8);
    EXPECT_EQ(l.tuep, tuep_rechteck);
    const ttexte_mincad& t = *objekt(1).texte;
    EXPECT_EQ(t.s_s_t, QStringLiteral("Brunnen"));
    EXPECT_EQ(gettextausrichtung(t.mytbits1), 2);
    EXPECT_EQ(t.wink, 45.0f);
    EXPECT_EQ(t.bl, 60);
    EXPECT_EQ(objekt(2).polyg->pyg.getanz(), 3);
    // No undo step, the caller records it.
    EXPECT_EQ(mincad->CUndoliste.count(), 0);

    ASSERT_TRUE(mincad->addFischerboot(50, 50, 12));
    // The boat is not one object but eight; the last is its text, with box and background clearing
    // both switched on, stored as 5.
    ASSERT_EQ(mincad->CObjektliste.count(), 3 + 8);
    EXPECT_EQ(mincad->CObjektliste.last()->art, tcollecart::cl_text_);
    EXPECT_EQ(gettextmitkasten(mincad->CObjektliste.last()->texte->mytbits1), 5);
    EXPECT_EQ(gettexthintergrundloeschen(mincad->CObjektliste.last()->texte->mytbits1), 5);
}

// Empty objects fill the list up to one below the limit. The line takes the last place; the text
// after it is refused with the message, returns false and leaves the count at the limit.
TEST_F(Stifte, AFullDrawingRefusesTheNextObjectWithTheMessage)
{
    while (mincad->CObjektliste.count() < kMincadMaxObjekte - 1)
        mincad->CObjektliste.add(std::make_unique<tobjekt_mincad>());
    EXPECT_TRUE(mincad->addLinie(0, 1, 0, 1, 0.2f, 0, 0, 0, 0, 0, 0, 0, tuep_linie));
    QString meldung;
    // Queued only after the line was added, because that call has to succeed without a message.
    antwort::meldung(&meldung, 1);
    EXPECT_FALSE(mincad->addText(0, 0, 3, 0, 0, 0, 0, 0, QStringLiteral("zu viel")));
    EXPECT_EQ(meldung.trimmed(), QStringLiteral("Keine weiteren Objekte !"));
    EXPECT_EQ(mincad->CObjektliste.count(), kMincadMaxObjekte);
}
