// The gauge editors driven by test responders: creating a gauge with its
// basic data and a backfill layer, duplicating, deleting with confirmation,
// the full table, leaving without a button, a height that is no number, and
// the layer editor's insert, delete, sort and layer limit.
#include "pegel_testhilfe.h"

#include "dialogs/diajobu.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "profiles/pegeleditor.h"

#include <gtest/gtest.h>

namespace
{

using platform::ModalRequest;
using platform::TemplateDialog;

TemplateDialog& fenster(ModalRequest& r)
{
    EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
    return *static_cast<TemplateDialog*>(r.object);
}

/// The number of the builder control with this text.
int mit(const QString& text)
{
    for (int k = 1; k <= mydiajobu->getanza(); ++k)
        if (mydiajobu->control(k).stri == text)
            return k;
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

/// The builder control following the one with this text (its field).
int feldnach(const QString& text) { return mit(text) + 1; }

/// Queues a record or builder dialog answer: fill in, then click item nr.
void klick(int nr, std::function<void(TemplateDialog&)> vorher = {})
{
    platform::queueResponder([nr, vorher](ModalRequest& r) {
        TemplateDialog& w = fenster(r);
        if (vorher)
            vorher(w);
        w.click(100 + nr);
        return 0;
    });
}

/// Queues a builder dialog answer that clicks the control with this text.
void klickauf(const QString& text, std::function<void(TemplateDialog&)> vorher = {})
{
    platform::queueResponder([text, vorher](ModalRequest& r) {
        TemplateDialog& w = fenster(r);
        if (vorher)
            vorher(w);
        w.click(100 + mit(text));
        return 0;
    });
}

/// Queues the answer to a message box; the text is recorded.
void meldung(QStringList& protokoll, int knopf = 1)
{
    platform::queueResponder([&protokoll, knopf](ModalRequest& r) {
        protokoll << r.text;
        return knopf;
    });
}

// Items of the gauge menu.
constexpr int kGrunddaten = 1, kVerfuellung = 2, kZeigen1 = 7, kFertig = 11, kLoeschen = 12,
              kDuplizieren = 13, kTextunter = 14;
// Items of the choice dialog.
constexpr int kMenueleiste = 1, kNeuer = 3;

const QString kLayerFertig = QStringLiteral("&fertig     ");

class Pegeleditor : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pegelobjekteanlegen());
        pegelzuruecksetzen();
        pegeldienste.undospeichern = [this] { ++schnappschuesse; };
        pegeldienste.geaendert = [this] { ++aenderungen; };
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        pegeldienste = {};
        pegelzuruecksetzen();
    }
    int schnappschuesse = 0;
    int aenderungen = 0;
};

} // namespace

TEST_F(Pegeleditor, NewGaugeGetsBasicDataABackfillLayerAndItsSwitches)
{
    klick(kNeuer);
    klick(kGrunddaten, [](TemplateDialog& w) {
        w.setText(100 + kTextunter, QStringLiteral(" Endteufe#12 m  "));
        w.setChecked(100 + kZeigen1, true);
    });
    klickauf(QStringLiteral("&OK      "), [](TemplateDialog& w) {
        EXPECT_EQ(mydiajobu->control(feldnach(QStringLiteral("Bezeichnung:"))).stri, QString(15, u' '));
        w.setText(100 + feldnach(QStringLiteral("Bezeichnung:")), QStringLiteral("GWM 9"));
        w.setText(100 + mit(QStringLiteral("Bezeichnung:")) + 3, QStringLiteral("101.5 mNHN"));
        w.setText(100 + feldnach(QStringLiteral("x [m]:")), QStringLiteral("12.5"));
        w.click(100 + mit(QStringLiteral(" + a&bs. Höhe")));
    });
    klick(kVerfuellung);
    klickauf(kLayerFertig, [](TemplateDialog& w) {
        w.setText(100 + feldnach(QStringLiteral("Tiefe [m]")), QStringLiteral("2.0"));
        w.setText(100 + feldnach(QStringLiteral("Breite [m]")), QStringLiteral("3.0"));
        w.setText(100 + feldnach(QStringLiteral("Text")), QStringLiteral("Ton   "));
    });
    klick(kFertig);
    klick(kMenueleiste);
    editormehrfachpegel(0, false);

    ASSERT_EQ(anzmehrfachpegel, 1);
    const tpegel& g = *mehrfachpegel[1];
    EXPECT_EQ(g.bez, QStringLiteral("GWM 9"));
    EXPECT_EQ(g.hoehe, 101.5f);
    EXPECT_EQ(g.hoehetext, QStringLiteral("101.5 mNHN"));
    EXPECT_EQ(g.xpos, 12.5f);
    EXPECT_EQ(g.artabshoehe, 2);
    EXPECT_EQ(g.textunter, QStringLiteral("Endteufe#12 m"));
    EXPECT_EQ(g.ausbauwerte[1].darstellen, 5);
    EXPECT_EQ(g.ausbauwerte[2].darstellen, 6);
    EXPECT_EQ(g.verfuellwerte.anzahlschichten, 1);
    EXPECT_EQ(g.verfuellwerte.depth[1], 2.0f);
    EXPECT_EQ(g.verfuellwerte.width[1], 3.0f);
    EXPECT_EQ(g.verfuellwerte.texte[1], QStringLiteral("Ton"));
    EXPECT_EQ(schnappschuesse, 1);
    EXPECT_GE(aenderungen, 1);
}

TEST_F(Pegeleditor, DuplicateCopiesIntoTheNextObjectAndDeleteAsksFirst)
{
    anzmehrfachpegel = 2;
    pegeltest::fuellen(*mehrfachpegel[1], 1.0f, QStringLiteral("A"));
    pegeltest::fuellen(*mehrfachpegel[2], 5.0f, QStringLiteral("B"));
    mehrfachpegel[1]->verfuellwerte.sepdat->setzesep(QStringLiteral("1.00/T"), 1);

    klick(kDuplizieren);
    klickauf(QStringLiteral("&Abbruch ")); // the copy's basic data
    klick(kFertig);
    editormehrfachpegel(1, true);
    ASSERT_EQ(anzmehrfachpegel, 3);
    EXPECT_EQ(mehrfachpegel[3]->bez, QStringLiteral("A"));
    EXPECT_EQ(mehrfachpegel[3]->verfuellwerte.sepdat->getsep(1), QStringLiteral("1.00/T"));
    EXPECT_NE(mehrfachpegel[3]->verfuellwerte.sepdat.get(), mehrfachpegel[1]->verfuellwerte.sepdat.get());

    QStringList fragen;
    klick(kLoeschen);
    meldung(fragen, 2); // nein
    klick(kLoeschen);
    meldung(fragen, 1); // ja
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
    anzmehrfachpegel = kPegelMax;
    QStringList meldungen;
    klick(kNeuer);
    meldung(meldungen);
    editormehrfachpegel(0, false);
    EXPECT_EQ(anzmehrfachpegel, kPegelMax);
    EXPECT_EQ(schnappschuesse, 0);

    klick(kDuplizieren);
    meldung(meldungen);
    editormehrfachpegel(4, true);
    EXPECT_EQ(anzmehrfachpegel, kPegelMax);
    EXPECT_EQ(meldungen, (QStringList{QStringLiteral("Zu viele Mehrfachpegel!!"),
                                      QStringLiteral(" Zu viele Mehrfachpegel !!")}));
}

TEST_F(Pegeleditor, LeavingWithoutAButtonTakesNothing)
{
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 1.0f);
    platform::queueResponder([](ModalRequest& r) {
        fenster(r).pressEscape();
        return 0;
    });
    editormehrfachpegel(0, false);
    platform::queueResponder([](ModalRequest& r) {
        fenster(r).setText(100 + kTextunter, QStringLiteral("neu"));
        fenster(r).pressEscape();
        return 0;
    });
    editormehrfachpegel(1, true);
    EXPECT_EQ(mehrfachpegel[1]->textunter, QStringLiteral("Endteufe 12 m#Ausbau 2018"));
    EXPECT_EQ(anzmehrfachpegel, 1);
}

TEST_F(Pegeleditor, HeightThatIsNoNumberKeepsTheOldHeightAndText)
{
    tpegel& g = *mehrfachpegel[1];
    pegeltest::fuellen(g, 1.0f);
    QStringList meldungen;
    klickauf(QStringLiteral("&OK      "), [](TemplateDialog& w) {
        w.setText(100 + mit(QStringLiteral("Bezeichnung:")) + 3, QStringLiteral("hoch"));
        w.setText(100 + feldnach(QStringLiteral("x [m]:")), QStringLiteral("7.25"));
    });
    meldung(meldungen);
    klickauf(QStringLiteral("&Abbruch "), [](TemplateDialog&) {
        EXPECT_EQ(mydiajobu->control(mit(QStringLiteral("Bezeichnung:")) + 3).stri.trimmed(),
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
    klickauf(QStringLiteral("&einfügen   "));
    klickauf(kLayerFertig);
    editiausbau(g, t, 1, QStringLiteral("P Verfüllung"));
    ASSERT_EQ(t.anzahlschichten, 2);
    EXPECT_EQ(t.depth[1], 1.0f);
    EXPECT_EQ(t.depth[2], 2.0f);
    EXPECT_EQ(t.texte[2], QStringLiteral("Kies"));

    // Depths 3.0 then 1.0: sorted when done.
    g.zeroiausbau(t);
    klickauf(QStringLiteral("&nächste    "), [](TemplateDialog& w) {
        w.setText(100 + feldnach(QStringLiteral("Tiefe [m]")), QStringLiteral("3.0"));
    });
    klickauf(kLayerFertig, [](TemplateDialog& w) {
        w.setText(100 + feldnach(QStringLiteral("Tiefe [m]")), QStringLiteral("1.0"));
    });
    editiausbau(g, t, 1, QStringLiteral("P"));
    ASSERT_EQ(t.anzahlschichten, 2);
    EXPECT_EQ(t.depth[1], 1.0f);
    EXPECT_EQ(t.depth[2], 3.0f);

    // Deleting the only layer leaves none.
    g.zeroiausbau(t);
    pegeltest::schicht(t, 1, 2.0f, 3.0f, QStringLiteral("Kies"), 40);
    klickauf(QStringLiteral("&löschen    "));
    klickauf(kLayerFertig);
    editiausbau(g, t, 1, QStringLiteral("P"));
    EXPECT_EQ(t.anzahlschichten, 0);

    // "nächste" on layer 15 of a full part stays on layer 15.
    g.zeroiausbau(t);
    for (int j = 1; j <= kPegelSchichtenMax; ++j)
        pegeltest::schicht(t, j, float(j), 1.0f, QStringLiteral("S%1").arg(j), 30);
    QStringList meldungen;
    klickauf(QStringLiteral("&nächste    "));
    meldung(meldungen);
    QString titel;
    platform::queueResponder([&titel](ModalRequest& r) {
        titel = r.title;
        fenster(r).click(100 + mit(kLayerFertig));
        return 0;
    });
    editiausbau(g, t, kPegelSchichtenMax, QStringLiteral("P"));
    EXPECT_EQ(meldungen, QStringList{QStringLiteral(" Zu viele Schichten !!")});
    EXPECT_EQ(titel, QStringLiteral("P / Schicht 15"));
    EXPECT_EQ(t.anzahlschichten, kPegelSchichtenMax);
}
