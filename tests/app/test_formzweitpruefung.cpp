// "Darstellungsform" (501) on the paths the other dialog tests leave aside:
// a refused level met by the colour button, the undo steps of a dialog that
// went round through the colour dialog, the colour-division question on the
// second round, the density correction inside the undo step, the random
// seed as the sheet shows it, and the values that go through the settings
// file and the document file after an edit.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/canvas.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Dialog = platform::TemplateDialog;
using platform::DialogControlType;

std::string s(const QString& t) { return t.toStdString(); }

const QString kTitel = QStringLiteral("Darstellungsform");
const QString kHg = QStringLiteral("&Hintergrundfarbe");
const QString kBen = QStringLiteral("&Benennung auf");
const QString kHoe = QStringLiteral("&Höhenangabe auf");
const QString kKons = QStringLiteral("&Konsistenzen eintragen");
const QString kDin = QStringLiteral("Lagerungsdichten nach DIN 4023:2006-02");
const QString kHohl = QStringLiteral("Lockere Lagerung mit \"Hohlkreis\" (nicht DIN-konform)");
const QString kFarbteilung = QStringLiteral("Bodenfarben der zwei Hauptbodenarten verwenden");
const QString kFuellung = QStringLiteral("&Farbfüllung für Profile");
const QString kPlot = QStringLiteral("mit &Plotkanten");
const QString kTiefen = QStringLiteral("Tiefen eintragen");
const QString kGwRamm = QStringLiteral("Grundwasser bei Rammsondierungen eintragen");

int box(Dialog& d, const QString& text) { return antwort::steuerung(d, text); }
int waehlen(Dialog& d) { return antwort::knopf(d, QStringLiteral("&wählen")); }
int textfeld(Dialog& d) { return antwort::steuerung(d, QStringLiteral("Text vor den Höhen:")) + 1; }

/// The push button whose caption, as read, is `text`; 0 and a failure when none.
int knopfmit(Dialog& d, const QString& text)
{
    for (int id : d.ids())
        if ((d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) &&
            lesbar(d.text(id)) == lesbar(text))
            return id;
    ADD_FAILURE() << "no button " << s(text);
    return 0;
}

void ankreuzen(Dialog& d, int id, bool an)
{
    ASSERT_NE(id, 0);
    if (d.isChecked(id) != an)
        d.click(id);
}

/// Answers the next "Darstellungsform".
void imDialog(std::function<void(Dialog&)> tun)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 0;
        auto& d = *static_cast<Dialog*>(r.object);
        EXPECT_EQ(d.title().isEmpty() ? r.title : d.title(), kTitel);
        tun(d);
        return 0;
    });
}

/// Answers the next colour dialog with `rgb` (0xRRGGBB), or cancels it.
void farbe(std::optional<quint32> rgb, int* gezeigt = nullptr)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        if (gezeigt)
            ++*gezeigt;
        if (r.kind != platform::ModalKind::ColorDialog || !rgb)
            return 0;
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = *rgb;
        return 1;
    });
}

class FormZweitBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
        grundwerte();
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        schnappschussdienste = {};
        anzbohrprofile = 0;
        anzrammsondierungen = 0;
        laengeneinheit = 0;
        programmabbauen();
    }
    static int undoschritte() { return rueckgaengig ? rueckgaengig->anzahlundo() : -1; }

    /// A starting point away from the program's defaults.
    static void grundwerte()
    {
        hintergrundfarbeein = NEIN;
        hintergrundfarbe = {255, 255, 210};
        farbfuellungprofile = JA;
        mitschneidkanten = JA;
        mitplotkanten = NEIN;
        textuntergrundloeschen = NEIN;
        schlagzahluebermaxbeschriften = NEIN;
        grundwasserbeirammsondierungen = NEIN;
        bohrprofiltexteeintragen = JA;
        tiefeneintragen = JA;
        konsistenzeneintragen = JA;
        signatureneintragen = JA;
        lagerungsdichtedin = JA;
        lockerelagerunghohlkreis = JA;
        messlattenvorschichtpolygonen = NEIN;
        benennungauf = NEIN;
        benennungaufwert = 1.0;
        hoehenangabeauf = NEIN;
        hoehenangabeaufwert = 2.0;
        textvorhoehen = QStringLiteral("NN");
        bodenfarbenhauptbodenarten = JA;
        fuellungsgrad = 1;
        zufallsgenerator = -1;
        stellentiefe = 2;
        laengeneinheit = 0;
    }

    /// Profile 1 with one layer that passes the old colour-division test.
    static void schichtmitzweiboeden()
    {
        ASSERT_TRUE(erzeugerks(1));
        rks& p = *bohrprofile[1];
        ASSERT_TRUE(reserviereschichten(p, 1));
        p.schct = 1;
        p.lage(1).tiefe = 2.0f;
        p.lage(1).bodart[1] = 32;
        p.lage(1).bodart[2] = 45;
        p.lage(1).ftxt = QStringLiteral("Sand, schluffig Ton");
        p.lage(1).myzweihauptbodenartenvonhand = NEIN;
        anzbohrprofile = 1;
    }

    void dokumentspeichern(const QString& pfad)
    {
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(104);
        ASSERT_EQ(platform::pendingResponders(), 0) << "the save asks for the name only";
        platform::clearResponders();
        ASSERT_TRUE(QFileInfo::exists(pfad));
    }
    void dokumentladen(const QString& pfad)
    {
        datengesichert = true;
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(102);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }

    QString ordner;
};

using FormZweitDialog = FormZweitBasis;
using FormZweitDatei = FormZweitBasis;

// ---------------------------------------------------------------------------
// The colour button and the rounds of the dialog

// "wählen" checks the levels like OK: a refused level keeps the dialog open
// and opens no colour dialog; cancelled then, nothing is stored. Corrected,
// the same button stores the level and opens the colour dialog.
TEST_F(FormZweitDialog, ChooseButtonRefusesABadLevelBeforeTheColourDialog)
{
    benennungauf = JA;
    const int schritte = undoschritte();
    Protokoll p;
    imDialog([](Dialog& d) {
        d.click(box(d, kHg));
        d.click(box(d, kPlot));
        EXPECT_TRUE(d.typeText(box(d, kBen) + 1, QStringLiteral("abc")));
        d.click(waehlen(d));
        EXPECT_FALSE(d.isEnded()) << "not a number: the dialog stays";
        EXPECT_TRUE(d.isChecked(box(d, kPlot))) << "the boxes stay as the user left them";
        d.click(knopfmit(d, QStringLiteral("&Abbruch")));
    });
    antworten(&p, QString());
    befehlausfuehren(501);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_EQ(p.size(), 1u) << "one message, and no colour dialog: " << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Reelle Zahl"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Eingabefehler in Eingabebox Nr. 1 !"))) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Reelle Zahl erwartet !"))) << verlauf(p);
    EXPECT_EQ(hintergrundfarbeein, NEIN);
    EXPECT_EQ(mitplotkanten, NEIN);
    EXPECT_EQ(benennungaufwert, 1.0);
    EXPECT_EQ(undoschritte(), schritte);
    EXPECT_TRUE(datengesichert);

    // Corrected after the message, the button goes on to the colour dialog.
    p.clear();
    int farbdialoge = 0;
    imDialog([](Dialog& d) {
        d.click(box(d, kHg));
        EXPECT_TRUE(d.typeText(box(d, kBen) + 1, QStringLiteral("x1")));
        d.click(waehlen(d));
        ASSERT_FALSE(d.isEnded());
        EXPECT_TRUE(d.typeText(box(d, kBen) + 1, QStringLiteral("-4.5")));
        d.click(waehlen(d));
        EXPECT_TRUE(d.isEnded());
    });
    antworten(&p, QString());
    farbe(0x203040u, &farbdialoge);
    imDialog([](Dialog& d) {
        EXPECT_EQ(d.text(box(d, kBen) + 1).trimmed(), QStringLiteral("-4.50"));
        d.click(knopfmit(d, QStringLiteral("&Abbruch")));
    });
    befehlausfuehren(501);
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(farbdialoge, 1);
    EXPECT_EQ(benennungaufwert, -4.5);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{0x20, 0x30, 0x40}));
    EXPECT_EQ(undoschritte(), schritte + 1);
}

// Each round that stores takes its own undo step: after "wählen" and then
// OK, the first undo gives back the state between the rounds (the colour
// chosen), the second the state from before the dialog; redo goes forward
// again. Pressing "wählen" twice opens the colour dialog twice.
TEST_F(FormZweitDialog, EveryStoringRoundIsItsOwnUndoStep)
{
    // With the background on, the colour itself is part of every snapshot.
    hintergrundfarbeein = JA;
    const int schritte = undoschritte();
    imDialog([](Dialog& d) {
        d.click(box(d, kPlot));
        d.selectItem(antwort::liste(d, 1), 4);
        d.click(waehlen(d));
    });
    farbe(0x112233u);
    imDialog([](Dialog& d) {
        EXPECT_TRUE(d.isChecked(box(d, kPlot)));
        d.click(waehlen(d));
    });
    farbe(0x445566u);
    imDialog([](Dialog& d) {
        d.click(box(d, kTiefen));
        d.selectItem(antwort::liste(d, 2), 9);
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(501);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{0x44, 0x55, 0x66}));
    EXPECT_EQ(tiefeneintragen, NEIN);
    EXPECT_EQ(zufallsgenerator, 9);
    EXPECT_EQ(undoschritte(), schritte + 3);

    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{0x44, 0x55, 0x66})) << "the colour of the second choice";
    EXPECT_EQ(tiefeneintragen, JA) << "the last round is undone";
    EXPECT_EQ(zufallsgenerator, 0) << "as the first round stored \"immer neu\"";
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{0x11, 0x22, 0x33})) << "the colour of the first choice";
    EXPECT_EQ(mitplotkanten, JA);
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{255, 255, 210}));
    EXPECT_EQ(mitplotkanten, NEIN);
    EXPECT_EQ(fuellungsgrad, 1);
    EXPECT_EQ(zufallsgenerator, -1);

    befehlausfuehren(kWiederholen);
    befehlausfuehren(kWiederholen);
    befehlausfuehren(kWiederholen);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{0x44, 0x55, 0x66}));
    EXPECT_EQ(mitplotkanten, JA);
    EXPECT_EQ(fuellungsgrad, 4);
    EXPECT_EQ(tiefeneintragen, NEIN);
    EXPECT_EQ(zufallsgenerator, 9);
}

// The colour division switch is compared with its value from before the
// dialog in every round: switched on and then the dialog taken round
// through "wählen", the question comes in the first round and again at OK,
// so that an OK at the end still applies the old colour division.
TEST_F(FormZweitDialog, ColourDivisionQuestionInEveryRoundAfterTheChooseButton)
{
    struct Fall {
        const char* was;
        int erste, zweite; // answers (1 OK, 2 Cancel)
        int flagge;
    };
    const Fall faelle[] = {
        {"cancelled, then confirmed at OK", 2, 1, JA},
        {"confirmed, then cancelled at OK", 1, 2, JA},
        {"cancelled twice", 2, 2, NEIN},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        grundwerte();
        bodenfarbenhauptbodenarten = NEIN;
        ASSERT_NO_FATAL_FAILURE(schichtmitzweiboeden());
        QString frage1, frage2;
        imDialog([](Dialog& d) {
            d.click(box(d, kHg));
            ankreuzen(d, box(d, kFarbteilung), true);
            d.click(waehlen(d));
        });
        antwort::meldung(&frage1, f.erste);
        farbe(std::nullopt);
        imDialog([](Dialog& d) {
            EXPECT_TRUE(d.isChecked(box(d, kFarbteilung)));
            d.click(knopfmit(d, QStringLiteral("&OK")));
        });
        antwort::meldung(&frage2, f.zweite);
        befehlausfuehren(501);
        EXPECT_EQ(platform::pendingResponders(), 0) << "the question came only once";
        platform::clearResponders();
        EXPECT_TRUE(frage1.contains(QStringLiteral("Alte Farbteilung übernehmen ?"))) << s(frage1);
        EXPECT_TRUE(frage2.contains(QStringLiteral("Alte Farbteilung übernehmen ?"))) << s(frage2);
        EXPECT_EQ(bodenfarbenhauptbodenarten, JA);
        EXPECT_EQ(bohrprofile[1]->lage(1).myzweihauptbodenartenvonhand, f.flagge);
    }
}

// The density correction that follows the confirmation belongs to the
// dialog's undo step: undo gives back both the switch and the codes.
TEST_F(FormZweitDialog, DensityCorrectionIsUndoneWithTheSwitches)
{
    ASSERT_TRUE(erzeugerks(1));
    bohrprofile[1]->kon[1] = konsz{0.0f, 1.0f, 8};
    bohrprofile[1]->kon[2] = konsz{1.0f, 2.0f, 9};
    bohrprofile[1]->konct = 2;
    anzbohrprofile = 1;
    const int schritte = undoschritte();
    imDialog([](Dialog& d) {
        ankreuzen(d, box(d, kHohl), false);
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    Protokoll p;
    antworten(&p, QStringLiteral("ja"));
    befehlausfuehren(501);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Korrigieren?"))) << verlauf(p);
    EXPECT_EQ(lockerelagerunghohlkreis, NEIN);
    EXPECT_EQ(bohrprofile[1]->kon[1].konart, 9);
    EXPECT_EQ(undoschritte(), schritte + 1);

    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(lockerelagerunghohlkreis, JA);
    ASSERT_GE(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->konct, 2);
    EXPECT_EQ(bohrprofile[1]->kon[1].konart, 8) << "the corrected code comes back with undo";
    befehlausfuehren(kWiederholen);
    EXPECT_EQ(lockerelagerunghohlkreis, NEIN);
    EXPECT_EQ(bohrprofile[1]->kon[1].konart, 9);
}

// ---------------------------------------------------------------------------
// The random seed on the sheet

std::vector<quint32> bildschirm()
{
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const platform::Canvas& c = hclientfenster->canvas();
    std::vector<quint32> b;
    b.reserve(size_t(c.width()) * size_t(c.height()));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            b.push_back(c.pixel(x, y));
    return b;
}

// A seed "V n" draws the soil signatures the same at every paint; "immer
// neu" draws them anew at every paint. The demo document has profiles with
// signatures.
TEST_F(FormZweitDialog, SeedChosenInTheDialogMakesEveryPaintAlike)
{
    const QString demo = ordner + QStringLiteral("demo.kzq");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq"), demo));
    dokumentladen(demo);
    ASSERT_GT(anzbohrprofile, 0);
    bildschirmsignaturen = JA;
    signatureneintragen = JA;

    imDialog([](Dialog& d) {
        ankreuzen(d, box(d, QStringLiteral("S&ignaturen eintragen")), true);
        d.selectItem(antwort::liste(d, 2), 17);
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(501);
    ASSERT_EQ(zufallsgenerator, 17);
    const auto v17 = bildschirm();
    EXPECT_TRUE(bildschirm() == v17) << "the same seed, the same signatures";
    EXPECT_TRUE(bildschirm() == v17);

    imDialog([](Dialog& d) {
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 2)), 17);
        d.selectItem(antwort::liste(d, 2), 0);
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(501);
    ASSERT_EQ(zufallsgenerator, 0);
    const auto a = bildschirm();
    const auto b = bildschirm();
    EXPECT_FALSE(a == b) << "\"immer neu\": the signatures change from paint to paint";

    imDialog([](Dialog& d) {
        d.selectItem(antwort::liste(d, 2), 17);
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(501);
    EXPECT_TRUE(bildschirm() == v17) << "back to \"V 17\": the signatures of before";
}

// ---------------------------------------------------------------------------
// Settings file and document file after an edit

// The dialog's switches that are settings go through the settings file
// ("Einstellungen speichern" and "laden") and are shown by the next opening.
TEST_F(FormZweitDatei, SettingsFileCarriesTheDialogsSettings)
{
    lockerelagerunghohlkreis = NEIN;
    imDialog([](Dialog& d) {
        ankreuzen(d, box(d, kHg), true);
        ankreuzen(d, box(d, kFuellung), false);
        ankreuzen(d, box(d, kGwRamm), true);
        ankreuzen(d, box(d, kHohl), true);
        ankreuzen(d, box(d, kFarbteilung), false);
        d.selectItem(antwort::liste(d, 1), 3);
        d.click(waehlen(d));
    });
    farbe(0x405060u);
    imDialog([](Dialog& d) { d.click(knopfmit(d, QStringLiteral("&OK"))); });
    befehlausfuehren(501);

    const QString datei = ordner + QStringLiteral("darstellung.alg");
    antwort::dateiwaehlen(datei);
    befehlausfuehren(509);
    ASSERT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_TRUE(QFileInfo::exists(datei));

    hintergrundfarbeein = NEIN;
    hintergrundfarbe = {1, 2, 3};
    farbfuellungprofile = JA;
    grundwasserbeirammsondierungen = NEIN;
    lagerungsdichtedin = NEIN;
    lockerelagerunghohlkreis = NEIN;
    bodenfarbenhauptbodenarten = JA;
    fuellungsgrad = 0;

    antwort::dateiwaehlen(datei);
    befehlausfuehren(510);
    ASSERT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();

    EXPECT_EQ(hintergrundfarbeein, JA);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{0x40, 0x50, 0x60}));
    EXPECT_EQ(farbfuellungprofile, NEIN);
    EXPECT_EQ(grundwasserbeirammsondierungen, JA);
    EXPECT_EQ(lagerungsdichtedin, JA);
    EXPECT_EQ(lockerelagerunghohlkreis, JA);
    EXPECT_EQ(bodenfarbenhauptbodenarten, NEIN);
    EXPECT_EQ(fuellungsgrad, 3);

    imDialog([](Dialog& d) {
        EXPECT_TRUE(d.isChecked(box(d, kHg)));
        EXPECT_TRUE(d.isEnabled(waehlen(d)));
        EXPECT_FALSE(d.isChecked(box(d, kFuellung)));
        EXPECT_TRUE(d.isChecked(box(d, kGwRamm)));
        EXPECT_TRUE(d.isChecked(box(d, kDin)));
        EXPECT_TRUE(d.isChecked(box(d, kHohl)));
        EXPECT_FALSE(d.isChecked(box(d, kFarbteilung)));
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 1)), 3);
        d.click(knopfmit(d, QStringLiteral("&Abbruch")));
    });
    befehlausfuehren(501);
}

// The layers marked by the old colour division keep their mark in the
// document file, and so do the switches of the confirmed dialog.
TEST_F(FormZweitDatei, MarkedLayersComeBackWithTheDocument)
{
    bodenfarbenhauptbodenarten = NEIN;
    ASSERT_NO_FATAL_FAILURE(schichtmitzweiboeden());
    imDialog([](Dialog& d) {
        ankreuzen(d, box(d, kFarbteilung), true);
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    antwort::meldung(nullptr, 1);
    befehlausfuehren(501);
    ASSERT_EQ(bohrprofile[1]->lage(1).myzweihauptbodenartenvonhand, JA);

    const QString datei = ordner + QStringLiteral("farbteilung.kzq");
    ASSERT_NO_FATAL_FAILURE(dokumentspeichern(datei));
    bohrprofile[1]->lage(1).myzweihauptbodenartenvonhand = NEIN;
    bodenfarbenhauptbodenarten = NEIN;
    dokumentladen(datei);
    ASSERT_GE(anzbohrprofile, 1);
    ASSERT_GE(bohrprofile[1]->schct, 1);
    EXPECT_EQ(bohrprofile[1]->lage(1).myzweihauptbodenartenvonhand, JA);
    EXPECT_EQ(bodenfarbenhauptbodenarten, JA);
}

// A height prefix typed in the dialog comes back with the document as it
// was typed, also when it ends in a blank and a digit, and the levels
// behind it keep their values.
TEST_F(FormZweitDatei, HeightPrefixEndingInADigitComesBackWithTheDocument)
{
    const struct {
        const char* vortext;
        bool benennung;
    } faelle[] = {
        {"NN", true},
        {"Pegel 5", false},
        {"Pegel 6", true},
        {"Achse 12", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vortext);
        grundwerte();
        const bool ben = f.benennung;
        const QString vortext = QString::fromUtf8(f.vortext);
        imDialog([ben, vortext](Dialog& d) {
            ankreuzen(d, box(d, kBen), ben);
            ankreuzen(d, box(d, kHoe), true);
            if (ben)
                EXPECT_TRUE(d.typeText(box(d, kBen) + 1, QStringLiteral("3.25")));
            EXPECT_TRUE(d.typeText(box(d, kHoe) + 1, QStringLiteral("-7.5")));
            EXPECT_TRUE(d.typeText(textfeld(d), vortext));
            d.click(knopfmit(d, QStringLiteral("&OK")));
        });
        befehlausfuehren(501);
        ASSERT_EQ(textvorhoehen, vortext);

        const QString datei = ordner + QStringLiteral("vortext.kzq");
        QFile::remove(datei);
        ASSERT_NO_FATAL_FAILURE(dokumentspeichern(datei));
        textvorhoehen = QStringLiteral("weg");
        benennungauf = ben ? NEIN : JA;
        benennungaufwert = hoehenangabeaufwert = 0.0;
        hoehenangabeauf = NEIN;
        dokumentladen(datei);
        EXPECT_EQ(s(textvorhoehen), s(vortext));
        EXPECT_EQ(benennungauf, ben ? JA : NEIN);
        EXPECT_EQ(benennungaufwert, ben ? 3.25 : 1.0);
        EXPECT_EQ(hoehenangabeauf, JA);
        EXPECT_EQ(hoehenangabeaufwert, -7.5);
        EXPECT_EQ(farbfuellungprofile, JA) << "the lines after the prefix are read in their places";
        EXPECT_EQ(mitschneidkanten, JA);
    }
}

// ---------------------------------------------------------------------------
// The dialog in English

class FormZweitEnglisch : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        platform::setSystemLanguageIdForTests(1033);
        programmstarten({});
        befehlohnedokument(101);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        anzbohrprofile = 0;
        laengeneinheit = 0;
        programmabbauen();
        platform::setSystemLanguageIdForTests(1031);
    }
};

// On an English system the dialog, its lists, the Mini-CAD hints, the
// explanation behind "?" (line by line) and the colour-division question
// are English; the decimals list stays "1|2|3|"; the entries chosen store
// the same values as in German.
TEST_F(FormZweitEnglisch, DialogExplanationAndQuestionAreEnglish)
{
    bodenfarbenhauptbodenarten = NEIN;
    zufallsgenerator = -1;
    fuellungsgrad = 1;
    stellentiefe = 2;
    Protokoll p;
    QStringList texte;
    std::vector<QStringList> listen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title);
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 0;
        auto& d = *static_cast<Dialog*>(r.object);
        EXPECT_EQ(s(d.title().isEmpty() ? r.title : d.title()), "Display form");
        for (int id : d.ids())
            texte << lesbar(d.text(id));
        for (int n = 1; n <= 4; ++n) {
            const int l = antwort::liste(d, n);
            QStringList e;
            for (int i = 0; i < d.itemCount(l); ++i)
                e << d.itemText(l, i);
            listen.push_back(e);
        }
        const int info = steuerelement(d, QStringLiteral("?"));
        EXPECT_NE(info, 0);
        if (info)
            d.click(info);
        const int teilung = steuerelement(d, QStringLiteral("Bodenfarben der zwei Hauptbodenarten verwenden"));
        EXPECT_EQ(teilung, 0) << "the colour-division box is English";
        d.selectItem(antwort::liste(d, 2), 7);
        d.selectItem(antwort::liste(d, 3), 2);
        // The lowest check box is the colour division.
        int letzte = 0;
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::CheckBox &&
                (letzte == 0 || d.rect(id).y > d.rect(letzte).y))
                letzte = id;
        EXPECT_NE(letzte, 0);
        if (letzte)
            ankreuzen(d, letzte, true);
        const int ok = steuerelement(d, QStringLiteral("&OK"));
        EXPECT_NE(ok, 0);
        if (ok)
            d.click(ok);
        return 0;
    });
    antworten(&p, QString()); // the explanation
    antworten(&p, QString()); // the question: its last button, Cancel
    befehlausfuehren(501);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();

    for (const char* t : {"Colour fill of logs", "with cutting edges", "with plot edges", "Draw MINCAD elements first",
                          "Now set for each layer in Mini-CAD", "(layer dialog in Mini-CAD / button \"Display\")",
                          "Clear background below texts", "Fill density:", "Random generator:", "Log texts",
                          "Depths", "Consistencies", "Signatures", "Names at", "Heights at", "Text before heights:",
                          "Decimals \"depth\"", "Length unit:", "Output settings", "Logs, ram soundings, etc."})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t << " in " << s(texte.join(QLatin1Char('/')));
    ASSERT_EQ(listen.size(), 4u);
    EXPECT_EQ(listen[0], (QStringList{"very weak", "weak", "medium", "strong", "very strong"}));
    ASSERT_EQ(listen[1].size(), 41);
    EXPECT_EQ(listen[1][0], QStringLiteral("always new"));
    EXPECT_EQ(listen[2], (QStringList{"1", "2", "3"}));

    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    QString erklaerung = p[0].text;
    erklaerung.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    erklaerung.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    if (erklaerung.endsWith(QLatin1Char('|')))
        erklaerung.chop(1);
    const QStringList englisch = {
        QStringLiteral("With this switch on, the log uses the soil colours"),
        QStringLiteral("of both main soil types (colour division)."),
        QString(),
        QStringLiteral("To stay compatible, loading old files"),
        QStringLiteral("switches it off. The colour-divided log with two"),
        QStringLiteral("main soil types then follows only an internal test"),
        QStringLiteral("whether two capitalised soil descriptions stand at the start and"),
        QStringLiteral("end of the long text line A1."),
    };
    EXPECT_EQ(s(erklaerung.trimmed()), s(englisch.join(QLatin1Char('\r'))));
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Take over old colour division ?"))) << verlauf(p);

    EXPECT_EQ(zufallsgenerator, 7);
    EXPECT_EQ(stellentiefe, 3);
    EXPECT_EQ(fuellungsgrad, 1);
    EXPECT_EQ(bodenfarbenhauptbodenarten, JA);
}

} // namespace
