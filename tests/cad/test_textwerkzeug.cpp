// The text tool of the free drawing as the user reaches it: the sheet
// editor shown with command 406, the text tool chosen on its tool window,
// clicks on empty ground and on texts, and the text dialog answered by test
// responders.
#include "tests/support/editorprogramm.h"
#include "tests/cad/objektdialogtest.h"

#include <QDate>

#include <gtest/gtest.h>

namespace
{

using namespace objektdialogtest;

using editorprogramm::kBreite;
using editorprogramm::kHoehe;

/// The editor with the text tool chosen on its tool window.
class Textwerkzeug : public editorprogramm::ProgrammEditorTest
{
  protected:
    void SetUp() override
    {
        ProgrammEditorTest::SetUp();
        e->werkzeugfenster()->fenster().simulateClick(121, true);
        ASSERT_EQ(e->artcad, MCtartcad::MCtext_);
    }
};

} // namespace

TEST_F(Textwerkzeug, NewTextTakesTheDefaultsAndIsOneUndoStep)
{
    e->aktgross = 4.5f;
    e->aktwink = 30;
    e->aktlmytbis1 = 1; // centred
    e->aktstift = 2;
    e->stifte[2].r = 10;
    e->stifte[2].g = 20;
    e->stifte[2].b = 30;
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) {
            EXPECT_EQ(rein(d.text(d.ids().front())), QString());
            EXPECT_EQ(feld(d, QStringLiteral("x [m] :")), QStringLiteral("50.300"));
            EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("4.5"));
            EXPECT_EQ(feld(d, QStringLiteral("Winkel:")), QStringLiteral("30.0"));
            EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("&zentriert"))));
            d.typeText(d.ids().front(), QStringLiteral("Baugrube   "));
            // A size above the largest is stored as the largest.
            eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("50"));
        },
        QStringLiteral("&OK"));
    e->neuertextbei(50.3, 60.7);

    ASSERT_EQ(e->CObjektliste.count(), 1);
    const tobjekt_mincad& o = *e->CObjektliste.get(0);
    ASSERT_TRUE(o.isttext());
    EXPECT_EQ(o.texte->s_s_t, QStringLiteral("Baugrube"));
    EXPECT_EQ(o.texte->x1, 50.3);
    EXPECT_EQ(o.texte->y1, 60.7);
    EXPECT_EQ(o.texte->gross, 33.0f);
    EXPECT_EQ(o.texte->wink, 30.0f);
    EXPECT_EQ(gettextausrichtung(o.texte->mytbits1), 1);
    EXPECT_EQ(o.texte->chsetnr, 1);
    EXPECT_EQ(o.texte->ro, 10);
    EXPECT_EQ(o.texte->gr, 20);
    EXPECT_EQ(o.texte->bl, 30);
    EXPECT_EQ(o.ebene, e->aktu_zeichenebene);
    // The new text's size and angle become the defaults.
    EXPECT_EQ(e->aktgross, 33.0f);
    EXPECT_FALSE(e->gesichert());
    ASSERT_EQ(e->CUndoliste.count(), 1);
    EXPECT_TRUE(undo());
    EXPECT_TRUE(o.geloescht);
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(Textwerkzeug, ClickPointIsRoundedToTheGridAndMustLieInsideTheDrawingWindow)
{
    const struct {
        double x, y;
        bool raster, gespiegelt;
        bool neu;
        double xt, yt;
    } faelle[] = {
        {51.4, 60.9, true, false, true, 52.5, 60},    // nearest grid point
        {51.4, 60.9, false, false, true, 51.4, 60.9}, // no grid
        {0, 100, false, false, false, 0, 0},          // on the left border
        {kBreite, 100, false, false, false, 0, 0},    // on the right border
        {100, 0, false, false, false, 0, 0},          // on the lower border
        {100, kHoehe, false, false, false, 0, 0},     // on the upper border
        {1.0, 100, true, false, false, 0, 0},         // rounded onto the border
        {-5, 100, false, false, false, 0, 0},         // outside
        {100, 100, false, true, true, 100, 100},      // mirrored: inside
        {kBreite, 100, false, true, false, 0, 0},     // mirrored: on the border
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x << ", " << f.y << (f.gespiegelt ? " mirrored" : ""));
        e->CObjektliste.Clear();
        e->mitraster = f.raster ? 5 : 6;
        e->xraster = 2.5;
        e->yraster = 2.0;
        abbilden(f.gespiegelt);
        if (f.neu)
            imdialog(
                QStringLiteral("Neuer Text"),
                [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("T")); },
                QStringLiteral("&OK"));
        e->neuertextbei(f.x, f.y);
        ASSERT_EQ(e->CObjektliste.count(), f.neu ? 1 : 0);
        if (f.neu) {
            EXPECT_DOUBLE_EQ(e->CObjektliste.get(0)->texte->x1, f.xt);
            EXPECT_DOUBLE_EQ(e->CObjektliste.get(0)->texte->y1, f.yt);
        }
    }
}

TEST_F(Textwerkzeug, CancelAndBlankTextsCreateNothing)
{
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("X")); },
        QStringLiteral("&Abbruch"));
    e->neuertextbei(100, 100);
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("     ")); },
        QStringLiteral("&OK"));
    e->neuertextbei(100, 100);
    EXPECT_EQ(e->CObjektliste.count(), 0);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_TRUE(e->gesichert());
}

TEST_F(Textwerkzeug, NewTextOrderAndLayer)
{
    text(10, 10, QStringLiteral("alt"));
    // "nach hinten": the new text is drawn first.
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) {
            d.typeText(d.ids().front(), QStringLiteral("hinten"));
            d.selectItem(auswahl(d, QStringLiteral("nicht bewegen")), 1);
        },
        QStringLiteral("&OK"));
    e->neuertextbei(100, 100);
    ASSERT_EQ(e->CObjektliste.count(), 2);
    EXPECT_EQ(e->CObjektliste.get(0)->texte->s_s_t, QStringLiteral("hinten"));
    // The layer entries follow the five moves: the eighth entry is layer 3.
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) {
            d.typeText(d.ids().front(), QStringLiteral("Ebene 3"));
            d.selectItem(auswahl(d, QStringLiteral("nicht bewegen")), 7);
        },
        QStringLiteral("&OK"));
    e->neuertextbei(100, 120);
    ASSERT_EQ(e->CObjektliste.count(), 3);
    EXPECT_EQ(e->CObjektliste.get(2)->ebene, 3);
    // Each new text is one undo step wherever it went.
    EXPECT_EQ(e->CUndoliste.count(), 2);
    EXPECT_TRUE(undo());
    EXPECT_TRUE(undo());
    EXPECT_TRUE(e->CObjektliste.get(0)->geloescht);
    EXPECT_FALSE(e->CObjektliste.get(1)->geloescht);
}

TEST_F(Textwerkzeug, FindingATextForARightDragTakesTheTopmostOnAShownLayer)
{
    text(50, 50, QStringLiteral("unten"));
    text(50, 50, QStringLiteral("oben"));
    aufebene(text(150, 50, QStringLiteral("verborgen")), 5);
    e->mincad_ebenen_darstellen_bits &= ~ebenenbits[5];
    EXPECT_TRUE(e->textfindenbei(51, 51, true));
    EXPECT_EQ(e->akttext, 2);
    EXPECT_DOUBLE_EQ(e->xakttext, 1);
    EXPECT_DOUBLE_EQ(e->yakttext, 1);
    EXPECT_FALSE(e->textfindenbei(40, 51, true));
    EXPECT_EQ(e->akttext, 0);
    EXPECT_FALSE(e->textfindenbei(151, 51, true));
    // Deleted texts are not found.
    e->CObjektliste.get(1)->geloescht = true;
    EXPECT_TRUE(e->textfindenbei(51, 51, true));
    EXPECT_EQ(e->akttext, 1);
}

TEST_F(Textwerkzeug, EditingATextRecordsOneStepOnlyWhenSomethingChanged)
{
    tobjekt_mincad& o = objekt(text(50, 50, QStringLiteral("Baugrube")));
    text(100, 50, QStringLiteral("zweiter"));
    // Closed unchanged: no step is left behind.
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) {
            EXPECT_EQ(rein(d.text(d.ids().front())), QStringLiteral("Baugrube"));
            bool rahmen = false;
            for (int id : d.ids())
                rahmen |= rein(d.text(id)) == QStringLiteral("Text  Nr. 1 von 2 Texten");
            EXPECT_TRUE(rahmen);
        },
        QStringLiteral("&fertig"));
    EXPECT_TRUE(e->textfindenbei(51, 51, false));
    EXPECT_EQ(e->CUndoliste.count(), 0);

    // A colour chosen, then Cancel: everything as before, no step.
    const QStringList vorher = werte(o);
    imdialog(
        QStringLiteral("Text"), [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("x")); },
        QStringLiteral("Far&be"));
    farbewaehlen(QStringLiteral("Farbe: Text"), 0x0000ff);
    imdialog(QStringLiteral("Text"), {}, QStringLiteral("&Abbruch"));
    EXPECT_TRUE(e->textfindenbei(51, 51, false));
    EXPECT_EQ(werte(o), vorher);
    EXPECT_EQ(e->CUndoliste.count(), 0);

    // Changed: one step, and undo gives the old values back.
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) {
            d.typeText(d.ids().front(), QStringLiteral("Gelände"));
            eingeben(d, QStringLiteral("y [m] :"), QStringLiteral("70"));
        },
        QStringLiteral("&fertig"));
    EXPECT_TRUE(e->textfindenbei(51, 51, false));
    EXPECT_EQ(o.texte->s_s_t, QStringLiteral("Gelände"));
    EXPECT_EQ(o.texte->y1, 70);
    ASSERT_EQ(e->CUndoliste.count(), 1);
    EXPECT_TRUE(undo());
    EXPECT_EQ(werte(o), vorher);
}

TEST_F(Textwerkzeug, DeletingFromTheDialogIsOneUndoStep)
{
    tobjekt_mincad& o = objekt(text(50, 50, QStringLiteral("weg")));
    imdialog(QStringLiteral("Text"), {}, QStringLiteral("&löschen"));
    EXPECT_TRUE(e->textfindenbei(51, 51, false));
    EXPECT_TRUE(o.geloescht);
    ASSERT_EQ(e->CUndoliste.count(), 1);
    EXPECT_FALSE(e->textfindenbei(51, 51, true));
    EXPECT_TRUE(undo());
    EXPECT_FALSE(o.geloescht);
    EXPECT_EQ(o.texte->s_s_t, QStringLiteral("weg"));
}

TEST_F(Textwerkzeug, ALongTextIsShownAndKeptCutTo200Characters)
{
    tobjekt_mincad& o = objekt(text(50, 50, QString(240, u'a') + QString(10, u' ')));
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) { EXPECT_EQ(d.text(d.ids().front()), QString(200, u'a')); },
        QStringLiteral("&fertig"));
    EXPECT_TRUE(e->textfindenbei(51, 51, false));
    EXPECT_EQ(o.texte->s_s_t, QString(200, u'a'));
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

TEST_F(Textwerkzeug, DefaultCheckBoxesOfAnExistingText)
{
    tobjekt_mincad& o = objekt(text(50, 50, QStringLiteral("Text")));
    o.texte->gross = 7;
    o.texte->ro = 200;
    e->aktgross = 2.5f;
    e->aktstift = 1;
    // "als Standard setzen": the text's values become the defaults.
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("als Standard set&zen"))); },
        QStringLiteral("&fertig"));
    EXPECT_TRUE(e->textfindenbei(51, 51, false));
    EXPECT_EQ(e->aktgross, 7.0f);
    EXPECT_EQ(e->stifte[1].r, 200);
    // "Standard übernehmen": the text takes the defaults.
    e->aktgross = 4.0f;
    e->stifte[1].r = 0;
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("Stan&dard übernehmen"))); },
        QStringLiteral("&fertig"));
    EXPECT_TRUE(e->textfindenbei(51, 51, false));
    EXPECT_EQ(o.texte->gross, 4.0f);
    EXPECT_EQ(o.texte->ro, 0);
}

TEST_F(Textwerkzeug, FontListEntriesGiveTheirSlots)
{
    platform::LogFont kursivfett;
    kursivfett.italic = 1;
    kursivfett.weight = 700;
    const Schriftslot zwei(2, QStringLiteral("/fonts/ZWEI.STZ"), kursivfett);
    const Schriftslot fuenf(5, QStringLiteral("/fonts/FUENF.STZ"), platform::LogFont{});
    tobjekt_mincad& o = objekt(text(50, 50, QStringLiteral("Schrift")));
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) {
            const int schrift = d.ids()[1];
            // Slot 25 holds the symbol font the editor puts there when shown.
            ASSERT_EQ(d.itemCount(schrift), 4);
            EXPECT_EQ(d.itemText(schrift, 1), QStringLiteral("ZWEI.STZ (k, f)"));
            EXPECT_EQ(d.itemText(schrift, 2), QStringLiteral("FUENF.STZ"));
            EXPECT_EQ(d.currentIndex(schrift), 0);
            d.selectItem(schrift, 2);
        },
        QStringLiteral("&fertig"));
    EXPECT_TRUE(e->textfindenbei(51, 51, false));
    EXPECT_EQ(o.texte->chsetnr, 5);
}

TEST_F(Textwerkzeug, DatePositionsAreShownAndReadAsDates)
{
    e->x_als_datum = 5;
    const double heiligabend = double(QDate(1899, 12, 30).daysTo(QDate(2021, 12, 24)));
    abbilden(false, heiligabend - 100);
    tobjekt_mincad& o = objekt(text(heiligabend, 50, QStringLiteral("Datum")));
    const struct {
        const char* eingabe;
        double x;
        bool fehler;
    } faelle[] = {
        {nullptr, heiligabend, false},                           // untouched
        {"24:12:2021", heiligabend, false},                      // ":" as separator
        {"24.12.2021 10:30:00", heiligabend + 10.5 / 24, false}, // with a time
        {"31.02.2021", heiligabend + 10.5 / 24, true},           // no date: x kept
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eingabe ? f.eingabe : "untouched");
        // The text's box must stay under the click when x changes.
        const double x = o.texte->x1;
        imdialog(
            QStringLiteral("Text"),
            [&](TemplateDialog& d) {
                if (f.eingabe)
                    eingeben(d, QStringLiteral("x [m] :"), QString::fromUtf8(f.eingabe));
                else
                    EXPECT_EQ(feld(d, QStringLiteral("x [m] :")), QStringLiteral("24.12.2021 00:00:00"));
            },
            QStringLiteral("&fertig"));
        QString meldungtext;
        if (f.fehler)
            meldung(&meldungtext);
        EXPECT_TRUE(e->textfindenbei(x + 0.01, 51, false));
        EXPECT_NEAR(o.texte->x1, f.x, 1e-9);
        if (f.fehler) {
            EXPECT_TRUE(meldungtext.contains(QStringLiteral("Datum fehlerhaft")));
        }
    }
}

TEST(Datumstext, ColonsBecomeTheDateSeparator)
{
    const struct {
        const char* ein;
        const char* aus;
    } faelle[] = {
        {"24:12:2021", "24.12.2021"},
        {"24.12.2021 10:30:00", "24.12.2021 10.30.00"},
        {"24.12.2021", "24.12.2021"},
        {"24-12-2021", "24-12-2021"},
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(tmincad::datumstextanpassen(QString::fromUtf8(f.ein)), QString::fromUtf8(f.aus)) << f.ein;
}

TEST_F(Textwerkzeug, APressThatOpensTheTextDialogLeavesTheMouseFree)
{
    // The press that opens "Neuer Text" takes the mouse for the sheet, and
    // its release goes to the dialog: the sheet used to keep the mouse, so
    // that every later click, on the tool window too, opened another text
    // there. The dialog takes the mouse back, as every modal dialog does,
    // and the text tool waits for its next click.
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("Baugrube")); },
        QStringLiteral("&OK"));
    hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::LeftDown, e->realzupixx(50),
                              e->realzupixy(60));
    ASSERT_EQ(e->CObjektliste.count(), 1);
    EXPECT_EQ(e->CObjektliste.get(0)->texte->s_s_t, QStringLiteral("Baugrube"));
    EXPECT_FALSE(hclientfenster->mouseCaptured());
    EXPECT_EQ(e->artcad, MCtartcad::MCtext_);
}
