// The gauge editors driven by test responders: creating a gauge with its
// basic data and a backfill layer, duplicating, deleting with confirmation,
// the full table, leaving without a button, a height that is no number, and
// the layer editor's insert, delete, sort and layer limit.
#include "pegel_testhilfe.h"

#include "dialogs/diajobu.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "profiles/pegeleditor.h"
#include "tests/support/buildersteuerung.h"

#include <gtest/gtest.h>

namespace
{

using platform::ModalRequest;
using platform::TemplateDialog;

/// The builder control following the one with this text (its field).
int feldnach(const QString& text) { return buildersteuerungerwartet(text) + 1; }

// Items of the gauge menu.
constexpr int kGrunddaten = 1, kVerfuellung = 2, kZeigen1 = 7, kFertig = 11, kLoeschen = 12,
              kDuplizieren = 13, kTextunter = 14;
// Items of the choice dialog.
constexpr int kMenueleiste = 1, kNeuer = 3;

// The blanks at the end are part of the button's label, by which the control is looked up.
const QString kLayerFertig = QStringLiteral("&fertig     ");

// The editors run their dialogs modally, so a test first queues its answers in the order in which
// the dialogs will ask and then calls the editor. The two counters record how often the editor
// asks for an undo snapshot and how often it reports a change.
class Pegeleditor : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pegelobjekteanlegen());
        pegelzuruecksetzen();
        // The services hold callbacks into this fixture object, which is gone after the test;
        // TearDown therefore empties them.
        pegeldienste.undospeichern = [this] { ++schnappschuesse; };
        pegeldienste.geaendert = [this] { ++aenderungen; };
    }
    void TearDown() override
    {
        // An answer left over means that the editor showed fewer dialogs than the test expected.
        // The queue is emptied afterwards so that the next test does not get the answer.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        pegeldienste = {};
        pegelzuruecksetzen();
    }
    int schnappschuesse = 0;
    int aenderungen = 0;
};

} // namespace

// The answers follow the user's path: new gauge in the choice dialog, basic data, back in the
// gauge menu to the backfill, its layer, done, and out of the choice dialog. The menu comes back
// after each sub-dialog, so it needs an answer each time.
TEST_F(Pegeleditor, NewGaugeGetsBasicDataABackfillLayerAndItsSwitches)
{
    buildereintrag(kNeuer);
    // What is typed into the menu must be kept when it is left for a sub-dialog. Builder control n
    // is addressed as 100 + n in the template dialog.
    buildereintrag(kGrunddaten, [](TemplateDialog& w) {
        w.setText(100 + kTextunter, QStringLiteral(" Endteufe#12 m  "));
        w.setChecked(100 + kZeigen1, true);
    });
    builderknopf(QStringLiteral("&OK      "), [](TemplateDialog& w) {
        // An empty name comes up as a field of 15 blanks.
        EXPECT_EQ(mydiajobu->control(feldnach(QStringLiteral("Bezeichnung:"))).stri, QString(15, u' '));
        w.setText(100 + feldnach(QStringLiteral("Bezeichnung:")), QStringLiteral("GWM 9"));
        // The height field lies three controls behind the label of the name. Its text gives both
        // the number 101.5 and the label with the unit.
        w.setText(100 + buildersteuerungerwartet(QStringLiteral("Bezeichnung:")) + 3,
                  QStringLiteral("101.5 mNHN"));
        w.setText(100 + feldnach(QStringLiteral("x [m]:")), QStringLiteral("12.5"));
        w.click(100 + buildersteuerungerwartet(QStringLiteral(" + a&bs. Höhe")));
    });
    buildereintrag(kVerfuellung);
    builderknopf(kLayerFertig, [](TemplateDialog& w) {
        w.setText(100 + feldnach(QStringLiteral("Tiefe [m]")), QStringLiteral("2.0"));
        w.setText(100 + feldnach(QStringLiteral("Breite [m]")), QStringLiteral("3.0"));
        w.setText(100 + feldnach(QStringLiteral("Text")), QStringLiteral("Ton   "));
    });
    buildereintrag(kFertig);
    buildereintrag(kMenueleiste);
    editormehrfachpegel(0, false);

    ASSERT_EQ(anzmehrfachpegel, 1);
    const tpegel& g = *mehrfachpegel[1];
    EXPECT_EQ(g.bez, QStringLiteral("GWM 9"));
    EXPECT_EQ(g.hoehe, 101.5f);
    // The height text keeps the unit as typed, while the number before it went into hoehe.
    EXPECT_EQ(g.hoehetext, QStringLiteral("101.5 mNHN"));
    EXPECT_EQ(g.xpos, 12.5f);
    EXPECT_EQ(g.artabshoehe, 2);
    // The blanks around the text are cut off; the "#" inside stays.
    EXPECT_EQ(g.textunter, QStringLiteral("Endteufe#12 m"));
    EXPECT_EQ(g.ausbauwerte[1].darstellen, 5);
    EXPECT_EQ(g.ausbauwerte[2].darstellen, 6);
    EXPECT_EQ(g.verfuellwerte.anzahlschichten, 1);
    EXPECT_EQ(g.verfuellwerte.depth[1], 2.0f);
    EXPECT_EQ(g.verfuellwerte.width[1], 3.0f);
    EXPECT_EQ(g.verfuellwerte.texte[1], QStringLiteral("Ton"));
    // Creating and filling the gauge in one go costs a single undo step.
    EXPECT_EQ(schnappschuesse, 1);
    EXPECT_GE(aenderungen, 1);
}

// A copy goes into the slot behind the last gauge, here 3, and not behind the one it was made
// from. Deleting gauge 1 then moves B and the copy of A down by one.
TEST_F(Pegeleditor, DuplicateCopiesIntoTheNextObjectAndDeleteAsksFirst)
{
    anzmehrfachpegel = 2;
    pegeltest::fuellen(*mehrfachpegel[1], 1.0f, QStringLiteral("A"));
    pegeltest::fuellen(*mehrfachpegel[2], 5.0f, QStringLiteral("B"));
    mehrfachpegel[1]->verfuellwerte.sepdaten()->setzesep(QStringLiteral("1.00/T"), 1);

    buildereintrag(kDuplizieren);
    // Leaving the basic data of the copy with this button drops the entries, but not the copy.
    builderknopf(QStringLiteral("&Abbruch ")); // the copy's basic data
    buildereintrag(kFertig);
    editormehrfachpegel(1, true);
    ASSERT_EQ(anzmehrfachpegel, 3);
    EXPECT_EQ(mehrfachpegel[3]->bez, QStringLiteral("A"));
    EXPECT_EQ(mehrfachpegel[3]->verfuellwerte.sepdat->getsep(1), QStringLiteral("1.00/T"));
    // The lines are equal and the objects are not: a shared object would let an edit of the copy
    // change gauge 1.
    EXPECT_NE(mehrfachpegel[3]->verfuellwerte.sepdat.get(), mehrfachpegel[1]->verfuellwerte.sepdat.get());

    QStringList fragen;
    buildereintrag(kLoeschen);
    // A no leads back to the gauge menu, which is why the delete item is chosen a second time.
    // After the yes no further answer is queued, since the gauge being edited is gone.
    antwort::meldung(fragen, 2); // nein
    buildereintrag(kLoeschen);
    antwort::meldung(fragen, 1); // ja
    editormehrfachpegel(1, true);
    EXPECT_EQ(fragen, (QStringList{QStringLiteral("Mehrfachpegel A wirklich löschen ? "),
                                   QStringLiteral("Mehrfachpegel A wirklich löschen ? ")}));
    ASSERT_EQ(anzmehrfachpegel, 2);
    EXPECT_EQ(mehrfachpegel[1]->bez, QStringLiteral("B"));
    EXPECT_EQ(mehrfachpegel[2]->bez, QStringLiteral("A"));
    EXPECT_EQ(mehrfachpegel[3]->bez, QString());
    EXPECT_EQ(schnappschuesse, 2);
}

TEST_F(Pegeleditor, FullTableRefusesANewGaugeAndADuplicate)
{
    // Setting the count is enough to make the table full; the gauges themselves may stay empty.
    anzmehrfachpegel = kPegelMax;
    QStringList meldungen;
    buildereintrag(kNeuer);
    // The message is the last dialog in this run: the editor ends after the refusal, and no
    // snapshot has been taken.
    antwort::meldung(meldungen);
    editormehrfachpegel(0, false);
    EXPECT_EQ(anzmehrfachpegel, kPegelMax);
    EXPECT_EQ(schnappschuesse, 0);

    buildereintrag(kDuplizieren);
    antwort::meldung(meldungen);
    editormehrfachpegel(4, true);
    EXPECT_EQ(anzmehrfachpegel, kPegelMax);
    // The two refusals come from different places and their texts differ in the blanks.
    EXPECT_EQ(meldungen, (QStringList{QStringLiteral("Zu viele Mehrfachpegel!!"),
                                      QStringLiteral(" Zu viele Mehrfachpegel !!")}));
}

// Escape first leaves the choice dialog, which must not create a gauge, and then the gauge menu,
// where the typed text must be dropped.
TEST_F(Pegeleditor, LeavingWithoutAButtonTakesNothing)
{
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 1.0f);
    platform::queueResponder([](ModalRequest& r) {
        antwort::vorlage(r).pressEscape();
        return 0;
    });
    editormehrfachpegel(0, false);
    platform::queueResponder([](ModalRequest& r) {
        antwort::vorlage(r).setText(100 + kTextunter, QStringLiteral("neu"));
        antwort::vorlage(r).pressEscape();
        return 0;
    });
    editormehrfachpegel(1, true);
    EXPECT_EQ(mehrfachpegel[1]->textunter, QStringLiteral("Endteufe 12 m#Ausbau 2018"));
    EXPECT_EQ(anzmehrfachpegel, 1);
}

// A wrong height does not hold up the other fields. After the message the dialog comes up again
// with the typed text, so it needs a second answer.
TEST_F(Pegeleditor, HeightThatIsNoNumberKeepsTheOldHeightAndText)
{
    tpegel& g = *mehrfachpegel[1];
    pegeltest::fuellen(g, 1.0f);
    QStringList meldungen;
    builderknopf(QStringLiteral("&OK      "), [](TemplateDialog& w) {
        w.setText(100 + buildersteuerungerwartet(QStringLiteral("Bezeichnung:")) + 3, QStringLiteral("hoch"));
        w.setText(100 + feldnach(QStringLiteral("x [m]:")), QStringLiteral("7.25"));
    });
    antwort::meldung(meldungen);
    // Leaving here does not take back the x value, which was accepted with the first OK.
    builderknopf(QStringLiteral("&Abbruch "), [](TemplateDialog&) {
        EXPECT_EQ(
            mydiajobu->control(buildersteuerungerwartet(QStringLiteral("Bezeichnung:")) + 3).stri.trimmed(),
            QStringLiteral("hoch"))
            << "the typed text is shown again";
    });
    grunddatenausbau(g);
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Eingabefehler bei Höhe !!")});
    EXPECT_EQ(g.hoehe, 100.0f);
    EXPECT_EQ(g.hoehetext, QStringLiteral("100.00 mNHN"));
    EXPECT_EQ(g.xpos, 7.25f) << "the other fields were taken";
}

TEST_F(Pegeleditor, LayerEditorInsertsDeletesSortsAndKeepsTheLimit)
{
    tpegel& g = *mehrfachpegel[1];
    rausbauwerte& t = g.verfuellwerte;
    // Insert in front of layer 1 (depth 2.0): the new layer 1 lies at 1.0.
    pegeltest::schicht(t, 1, 2.0f, 3.0f, QStringLiteral("Kies"), 40);
    // The old layer moves to place 2, and the new one gets half of its depth, 2.0 / 2 = 1.0. The
    // editor stays open on it and needs a second answer.
    builderknopf(QStringLiteral("&einfügen   "));
    builderknopf(kLayerFertig);
    editiausbau(g, t, 1, QStringLiteral("P Verfüllung"));
    ASSERT_EQ(t.anzahlschichten, 2);
    EXPECT_EQ(t.depth[1], 1.0f);
    EXPECT_EQ(t.depth[2], 2.0f);
    EXPECT_EQ(t.texte[2], QStringLiteral("Kies"));

    // Depths 3.0 then 1.0: sorted when done.
    g.zeroiausbau(t);
    // The first answer fills layer 1 and goes on to layer 2, the second fills layer 2 and ends the
    // editor. Sorting happens at the end, so a depth may be smaller than the one before while
    // typing.
    builderknopf(QStringLiteral("&nächste    "), [](TemplateDialog& w) {
        w.setText(100 + feldnach(QStringLiteral("Tiefe [m]")), QStringLiteral("3.0"));
    });
    builderknopf(kLayerFertig, [](TemplateDialog& w) {
        w.setText(100 + feldnach(QStringLiteral("Tiefe [m]")), QStringLiteral("1.0"));
    });
    editiausbau(g, t, 1, QStringLiteral("P"));
    ASSERT_EQ(t.anzahlschichten, 2);
    EXPECT_EQ(t.depth[1], 1.0f);
    EXPECT_EQ(t.depth[2], 3.0f);

    // Deleting the only layer leaves none.
    g.zeroiausbau(t);
    pegeltest::schicht(t, 1, 2.0f, 3.0f, QStringLiteral("Kies"), 40);
    // The editor stays open after the deletion. Finishing it must not count the empty fields as a
    // new layer.
    builderknopf(QStringLiteral("&löschen    "));
    builderknopf(kLayerFertig);
    editiausbau(g, t, 1, QStringLiteral("P"));
    EXPECT_EQ(t.anzahlschichten, 0);

    // "nächste" on layer 15 of a full part stays on layer 15.
    g.zeroiausbau(t);
    // The part is filled to the last place, so there is no layer 16 to go on to.
    for (int j = 1; j <= kPegelSchichtenMax; ++j)
        pegeltest::schicht(t, j, float(j), 1.0f, QStringLiteral("S%1").arg(j), 30);
    QStringList meldungen;
    builderknopf(QStringLiteral("&nächste    "));
    antwort::meldung(meldungen);
    QString titel;
    // The title tells which layer the dialog shows after the message. It is read here because the
    // request exists only while the dialog is running.
    platform::queueResponder([&titel](ModalRequest& r) {
        titel = r.title;
        antwort::vorlage(r).click(100 + buildersteuerungerwartet(kLayerFertig));
        return 0;
    });
    editiausbau(g, t, kPegelSchichtenMax, QStringLiteral("P"));
    EXPECT_EQ(meldungen, QStringList{QStringLiteral(" Zu viele Schichten !!")});
    EXPECT_EQ(titel, QStringLiteral("P / Schicht 15"));
    EXPECT_EQ(t.anzahlschichten, kPegelSchichtenMax);
}
