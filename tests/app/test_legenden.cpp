// The soil and consistency legend, the soil-type legend form, the general
// legend and the text legend as a user reaches them in the running program:
// through the legend chooser (2002) with test responders, the form's drag
// and drop, the document round trip and the appending of a document.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/textlegende.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/sep.h"

#include "tests/support/buildersteuerung.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{

using antwort::imDialog;

// Runs each test in a program of its own, started without a document and taken down afterwards.
// The tests queue their answers first, in the order in which the dialogs will open, and only then
// run the command; a wrong order hands an answer to the wrong dialog.
class Legendenbefehle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Set before the start, so that start-up already works with a new folder and no test sees
        // settings from another.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
    }
    void TearDown() override
    {
        // Counted before the queue is cleared, since afterwards the count would tell nothing. A
        // responder left over means that a dialog the test expected never opened.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
};

/// The builder control with this caption, blanks aside (0 when none).
int control(const QString& text) { return buildersteuerungohneblanks(text); }

/// Clicks button n of the legend chooser (1 the soil legend, 2 the text legend, 7 the general legend).
void legende(int n)
{
    // Only queues the click; it happens when command 2002 opens the chooser. The buttons' ids
    // start after 101, so the soil legend is 102, the text legend 103 and the general legend 108.
    imDialog([n](platform::TemplateDialog& d) { d.click(101 + n); });
}

} // namespace

TEST_F(Legendenbefehle, EveryLegendHookIsSetByTheStartUp)
{
    // An assertion that ends the test, because the lines below dereference these pointers.
    ASSERT_TRUE(bodkonlegende && allgemeinlegende && textlegende && Bodenlegende && textmemo);
    EXPECT_TRUE(legendendienste.undospeichern);
    EXPECT_TRUE(legendendienste.ungesichert);
    EXPECT_TRUE(legendendienste.neuzeichnen);
    EXPECT_TRUE(legendendienste.status);
    EXPECT_TRUE(legendendienste.dokumentname);
    EXPECT_TRUE(bodenkonsistenzlegendeumschalten);
    EXPECT_EQ(bodkonlegende->bodenaufsteigend, &bodenaufsteigendsortieren);
    clientnachricht(2049, 0);
    EXPECT_EQ(bodkonlegende->mitlegende, NEIN) << "message 2049 switches the soil legend";
}

TEST_F(Legendenbefehle, SoilLegendDialogTakesItsValuesAndClamps)
{
    legende(1);
    // The function fills the fields while the form is open; the button named here is pressed after
    // it and closes the form.
    builderknopf(QStringLiteral("&OK          "), [](platform::TemplateDialog& d) {
        // A control's dialog id is 100 plus its builder number, and the input fields follow their
        // caption: +1 is the heading's text, +2 its size. A caption that is not found gives 0, so
        // the text would go to id 101 and miss its field.
        d.typeText(100 + control(QStringLiteral("Überschrift:")) + 1, QStringLiteral("Zeichenerklärung"));
        d.typeText(100 + control(QStringLiteral("Überschrift:")) + 2, QStringLiteral("9"));
        d.typeText(100 + control(QStringLiteral("oben:")) + 1, QStringLiteral("-5"));
    });
    // Set to true right before the command, so that the false checked below can only come from the
    // accepted dialog.
    datengesichert = true;
    befehlausfuehren(2002);
    EXPECT_EQ(bodkonlegende->ueberschrift, QStringLiteral("Zeichenerklärung"));
    // The size is held in tenths of a millimetre: the typed 9 would be 90.0, and the limit of 4 mm
    // makes it 40.0. The typed -5 for the upper edge likewise ends at 0.
    EXPECT_EQ(bodkonlegende->maghoeheueber, 40.0) << "the heading size stops at 4 mm";
    EXPECT_EQ(bodkonlegende->oben, 0.0);
    EXPECT_FALSE(bodkonlegende->issave());
    EXPECT_FALSE(datengesichert);
}

TEST_F(Legendenbefehle, SoilTypeFormDragsReordersAndStoresWithOk)
{
    // The drags below take catalogue entries by index, so a missing or too short catalogue has to
    // end the test here.
    ASSERT_TRUE(sep && sep->getanzpetroh() >= 3) << "the shipped catalogue";
    legende(1);
    builderknopf(QStringLiteral("&Bodenarten  "));
    // Forms open from one another here: chooser, soil legend, soil types, then the drag and drop
    // form. The click in the function turns off the use of the soil types present, which is
    // checked as NEIN at the end.
    builderknopf(QStringLiteral("&Bodenarten selbst definieren         "), [](platform::TemplateDialog& d) {
        d.click(100 + control(QStringLiteral("&vorhandene Bodenarten nehmen")));
    });
    // Filled by the responder while the command runs and read after it, hence captured by
    // reference and declared outside.
    QStringList erwartet;
    imDialog([&erwartet](platform::TemplateDialog& d) {
        EXPECT_EQ(d.itemCount(idBlLegendenwerte), 0);
        EXPECT_TRUE(d.showsPicture(idBlPapierkorb));
        EXPECT_TRUE(d.dragItem(idBlPetroh, 0, idBlLegendenwerte, 0));
        EXPECT_TRUE(d.dragItem(idBlPetroh, 0, idBlLegendenwerte, 0));
        EXPECT_EQ(d.itemCount(idBlLegendenwerte), 1) << "the same entry twice is one entry";
        d.doubleClickItem(idBlPetroh, 1);
        EXPECT_TRUE(d.dragItem(idBlGenese, 0, idBlLegendenwerte, 0));
        EXPECT_TRUE(d.dragItem(idBlPetron, 0, idBlLegendenwerte, 0));
        // Four entries: one from the two equal drags, one from the double click, and one each from
        // idBlGenese and idBlPetron.
        EXPECT_EQ(d.itemCount(idBlLegendenwerte), 4);
        EXPECT_FALSE(d.dragItem(idBlLegendenwerte, 0, idBlPetroh, 0)) << "the catalogue takes nothing back";
        // The first entry dragged below the last becomes the last.
        const QString erster = d.itemText(idBlLegendenwerte, 0);
        // Position 9 lies beyond the four entries, so the drop counts as the end of the list and
        // the entry lands at index 3.
        EXPECT_TRUE(d.dragItem(idBlLegendenwerte, 0, idBlLegendenwerte, 9));
        EXPECT_EQ(d.itemText(idBlLegendenwerte, 3), erster);
        // Waste bin and Delete key.
        EXPECT_TRUE(d.dragItem(idBlLegendenwerte, 0, idBlPapierkorb));
        // The key works on the selected entry, so one is selected first. The bin took the list
        // from four entries to three, the key takes it to two, the size expected after the
        // command.
        d.selectItem(idBlLegendenwerte, 0);
        d.pressKey(idBlLegendenwerte, platform::VK_DELETE);
        // Read before OK is clicked, while the form still holds its list, to compare it with what
        // gets stored.
        for (int i = 0; i < d.itemCount(idBlLegendenwerte); ++i)
            erwartet << d.itemText(idBlLegendenwerte, i);
        d.click(idBlOK);
    });
    // The drag and drop form closes first; the two forms beneath it are still open and each needs
    // its own OK, the inner one first.
    builderknopf(QStringLiteral("&OK         "));
    builderknopf(QStringLiteral("&OK          "));
    befehlausfuehren(2002);
    ASSERT_EQ(erwartet.size(), 2);
    EXPECT_EQ(Bodenlegende->aktliststr, erwartet);
    EXPECT_EQ(bodkonlegende->vorhandenenehmen, NEIN);
    EXPECT_NE(Bodenlegende->getaktlistcode(1), 0);

    // Cancelling the form keeps the stored list; the next activation shows it again.
    imDialog([](platform::TemplateDialog& d) {
        EXPECT_EQ(d.itemCount(idBlLegendenwerte), 2);
        d.click(idBlLoeschen);
        EXPECT_EQ(d.itemCount(idBlLegendenwerte), 0);
        d.click(idBlAbbruch);
    });
    // Queued after the form's responder although the question comes up in the middle of it: that
    // responder has already been taken from the queue when its click on idBlLoeschen opens the
    // box, which then takes this one.
    platform::queueResponder([](platform::ModalRequest&) { return 1; }); // "Alles löschen ?" OK
    imDialog([](platform::TemplateDialog& d) {
        EXPECT_EQ(d.itemCount(idBlLegendenwerte), 2);
        d.click(idBlAbbruch);
    });
    // Each call shows the form once and returns false because it is cancelled. The first uses up
    // two responders, the form's and the question's, the second call the last one.
    EXPECT_FALSE(Bodenlegende->zeigen());
    EXPECT_FALSE(Bodenlegende->zeigen());
    EXPECT_EQ(Bodenlegende->aktliststr, erwartet);
}

TEST_F(Legendenbefehle, TextLegendCancelRestoresTheFreeTexts)
{
    textmemo->zeilen = {QStringLiteral("alt 1"), QStringLiteral("alt 2")};
    legende(2);
    // The option and the 2 are entered before the button leads on to the free texts, so the later
    // Abbruch has three things to take back: the option, the line count and the texts.
    builderknopf(QStringLiteral("\"&Freie Texte\" ändern  "), [](platform::TemplateDialog& d) {
        d.click(100 + control(QStringLiteral("&Legende eintragen")));
        d.typeText(100 + control(QStringLiteral("max. Anzahl Zeilen")) + 1, QStringLiteral("2"));
    });
    imDialog([](platform::TemplateDialog& d) {
        // The memo joins the stored lines with CR LF and puts none after the last one.
        EXPECT_EQ(d.text(10), QStringLiteral("alt 1\r\nalt 2"));
        d.typeText(10, QStringLiteral("neu\r\n\r\n  \r\n"));
        d.click(13); // "&Beenden"
    });
    // The function runs before Abbruch is pressed and so sees the values already written to the
    // global objects. Only the button brings the old ones back: 5 lines become 50 again and "neu"
    // gives way to the two old texts.
    builderknopf(QStringLiteral("&Abbruch    "), [](platform::TemplateDialog&) {
        EXPECT_EQ(textmemo->zeilen, QStringList{QStringLiteral("neu")}) << "trailing blank lines go";
        EXPECT_EQ(textlegende->anzzeilen, 5) << "fewer than five lines per column become five";
    });
    befehlausfuehren(2002);
    EXPECT_EQ(textmemo->zeilen, (QStringList{QStringLiteral("alt 1"), QStringLiteral("alt 2")}));
    EXPECT_EQ(textlegende->boollegende, NEIN);
    EXPECT_EQ(textlegende->anzzeilen, 50);
}

TEST_F(Legendenbefehle, TextLegendFileWithAForeignFirstLineChangesNothing)
{
    const QString datei = platform::newTestFolder() + QStringLiteral("/fremd.txtl_vrd");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text legend writes "QUOR txtlegende_01" as its first line, as the round trip test
    // checks; the differing number at the end is enough for the file to be refused.
    f.write("QUOR txtlegende_02\r\nX\r\n");
    f.close();
    textlegende->textlegname = datei;
    legende(2);
    builderknopf(QStringLiteral("Laden      "), [](platform::TemplateDialog& d) {
        d.click(100 + control(QStringLiteral("&Legende eintragen")));
    });
    platform::queueResponder([datei](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        // The cast holds only for a file dialog. The responder puts the chosen name into the
        // request and returns 1 to accept it.
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{datei};
        return 1;
    });
    QString meldung;
    platform::queueResponder([&meldung](platform::ModalRequest& r) {
        meldung = r.text;
        return 1;
    });
    // Queued last: after the refusal the legend form still has to be closed.
    builderknopf(QStringLiteral("&Abbruch    "));
    datengesichert = true;
    befehlausfuehren(2002);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Datei ungeeignet !"))) << meldung.toStdString();
    EXPECT_TRUE(datengesichert);
}

TEST_F(Legendenbefehle, LegendFilesRoundTrip)
{
    const QString ordner = platform::newTestFolder();
    // Queues the choice of one file for the next file dialog. The name is captured by value
    // because the responder runs after this function has returned.
    auto datei = [](const QString& name) {
        platform::queueResponder([name](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{name};
            return 1;
        });
    };
    // The text legend's file: saved, changed, loaded back.
    textlegende->ueberschrift = QStringLiteral("Zeichen");
    textmemo->zeilen = {QStringLiteral("eins"), QStringLiteral("zwei")};
    const QString txtl = ordner + QStringLiteral("/a.txtl_vrd");
    datei(txtl);
    textlegende->dateispeichern();
    QFile f(txtl);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("QUOR txtlegende_01"));
    // Emptied so that the values compared below can only come from the file.
    textlegende->ueberschrift.clear();
    textmemo->zeilen.clear();
    datei(txtl);
    EXPECT_TRUE(textlegende->dateiladen());
    EXPECT_EQ(textlegende->ueberschrift, QStringLiteral("Zeichen"));
    EXPECT_EQ(textmemo->zeilen, (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));

    // The soil-type list's file through the form's buttons; loading it is
    // stored only with OK.
    Bodenlegende->aktliststr = {QStringLiteral("S (Sand)"), QStringLiteral("T (Ton)")};
    // The two lists run in parallel: code "30" belongs to "S (Sand)" and "10" to "T (Ton)", so
    // they must keep the same length and order.
    Bodenlegende->aktlistcode = {QStringLiteral("30"), QStringLiteral("10")};
    const QString boa = ordner + QStringLiteral("/a.boa");
    imDialog([](platform::TemplateDialog& d) {
        d.click(idBlSpeichern);
        // Saving writes the file at once, so cancelling the form afterwards loses only the form's
        // own changes; zeigen() returns false all the same.
        d.click(idBlAbbruch);
    });
    // Queued after the form's responder, since the file dialog opens from the click inside it.
    datei(boa);
    EXPECT_FALSE(Bodenlegende->zeigen());
    Bodenlegende->standard();
    imDialog([](platform::TemplateDialog& d) {
        d.click(idBlLaden);
        EXPECT_EQ(d.itemCount(idBlLegendenwerte), 2);
        d.click(idBlOK);
    });
    datei(boa);
    EXPECT_TRUE(Bodenlegende->zeigen());
    EXPECT_EQ(Bodenlegende->aktlistcode, (QStringList{QStringLiteral("30"), QStringLiteral("10")}));
}

TEST_F(Legendenbefehle, GeneralLegendIsSwitchedOnThroughTheChooser)
{
    legende(7);
    builderknopf(QStringLiteral("&OK         "), [](platform::TemplateDialog& d) {
        d.click(100 + control(QStringLiteral("Legende \"Allgemein\" darstellen")));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(allgemeinlegende->boollegende, JA);
    // A cleared issave() marks the legend as changed since it was last saved.
    EXPECT_FALSE(allgemeinlegende->issave());
}

TEST_F(Legendenbefehle, ShiftClickOnALegendOpensItsOwnDialog)
{
    // A view of one device unit per pixel: sheet millimetre m lies at pixel m × 12768 / 297.
    const int altint[] = {hori, verti, clientlinks, clientoben, clienthoehe};
    // The view's globals are changed for this test and put back at its end. Only EXPECT checks
    // stand in between, so a failing one does not skip that.
    const double altreal[] = {vergroesserung, vergroesserungstandard, blattfaktor, blatthoehe};
    hori = verti = clientlinks = clientoben = 0;
    clienthoehe = 12768;
    vergroesserung = vergroesserungstandard = 1;
    blattfaktor = 1;
    blatthoehe = 297;
    auto pixel = [](double mm) { return qint32(mm * 12768 / 297); };
    textlegende->boollegende = JA;
    textlegende->xllegende = 100;
    textlegende->xrlegende = 200;
    textlegende->yulegende = 100;
    textlegende->yolegende = 150;
    allgemeinlegende->boollegende = JA;
    allgemeinlegende->initgrundwerte(0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    // Copies the shared box part alone, so both legends lie on the same spot while the general
    // legend keeps its own values.
    static_cast<tlegendenkasten&>(*allgemeinlegende) = static_cast<tlegendenkasten&>(*textlegende);

    // The key state is global and outlasts this test's clicks, so it is released again below.
    platform::keyState().set(platform::VK_LSHIFT, true);
    QStringList titel;
    // One responder for each of the two hits. The third click lies outside the box and must open
    // nothing, so it gets none.
    for (int i = 0; i < 2; ++i)
        platform::queueResponder([&titel](platform::ModalRequest& r) {
            titel << r.title;
            antwort::vorlage(r).click(100 + control(QStringLiteral("&Abbruch    ")));
            return 0;
        });
    // Pixels count downwards and sheet millimetres upwards, hence the subtraction. The point
    // 150/125 mm becomes pixel 6448/7395, in the middle of the box from 100 to 200 mm across and
    // 100 to 150 mm up; 250 mm, pixel 10747, lies to its right.
    EXPECT_TRUE(textlegende->finden(pixel(150), 12768 - pixel(125)));
    EXPECT_TRUE(allgemeinlegende->finden(pixel(150), 12768 - pixel(125)));
    EXPECT_FALSE(allgemeinlegende->finden(pixel(250), 12768 - pixel(125))) << "outside the box";
    platform::keyState().set(platform::VK_LSHIFT, false);
    EXPECT_EQ(titel, (QStringList{QStringLiteral("Legende GW-Symbole, Proben und \"Freie Texte\""),
                                  QStringLiteral("Allgemein (Werte in mm)")}))
        << "never the autosave dialog";
    hori = altint[0];
    verti = altint[1];
    clientlinks = altint[2];
    clientoben = altint[3];
    clienthoehe = altint[4];
    vergroesserung = altreal[0];
    vergroesserungstandard = altreal[1];
    blattfaktor = altreal[2];
    blatthoehe = altreal[3];
}

TEST_F(Legendenbefehle, DocumentRoundTripAndAppendKeepsTheSoilTypeList)
{
    bodkonlegende->ueberschrift = QStringLiteral("Zeichenerklärung");
    bodkonlegende->mitalleverwitterung = JA;
    allgemeinlegende->boollegende = JA;
    allgemeinlegende->ueberschrift = QStringLiteral("Projekt");
    textlegende->boollegende = JA;
    textlegende->gwsymbol[2].txttext = QStringLiteral("Wasser");
    textmemo->zeilen = {QStringLiteral("Zeile 1"), QString(), QStringLiteral("Zeile 3")};
    Bodenlegende->aktliststr = {QStringLiteral("S (Sand)")};
    Bodenlegende->aktlistcode = {QStringLiteral("30")};
    Bodenlegende->aktivieren();
    const QByteArray eins = dokumentbytes();
    ASSERT_EQ(dokumentauslesen(eins, QStringLiteral("a.kzq"), false).ausgang, Leseausgang::Gelesen);
    // Equal bytes show that reading loses nothing that saving writes.
    EXPECT_EQ(dokumentbytes(), eins);
    // The empty line between two texts counts and must survive; only blank lines at the end are
    // dropped, and that by the dialog.
    EXPECT_EQ(textmemo->zeilen.size(), 3);
    EXPECT_EQ(bodkonlegende->mitalleverwitterung, JA);

    // Appending another document keeps the list of this one.
    Bodenlegende->aktliststr = {QStringLiteral("T (Ton)")};
    // A list unlike the one in the bytes, so that it shows which of the two is left after
    // appending.
    Bodenlegende->aktlistcode = {QStringLiteral("10")};
    ASSERT_EQ(dokumentauslesen(eins, QStringLiteral("a.kzq"), true).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(Bodenlegende->aktliststr, QStringList{QStringLiteral("T (Ton)")});
    // The counterpart: the same bytes read without appending do replace the list.
    ASSERT_EQ(dokumentauslesen(eins, QStringLiteral("a.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(Bodenlegende->aktliststr, QStringList{QStringLiteral("S (Sand)")});
}

// Does its own start and teardown instead of using the fixture, because it has to start the
// program with a document.
TEST(Legendendemo, GoldenLegendsOfTheDemoDocument)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    ASSERT_FALSE(keindokument);
    // A stored seed places the soil signatures alike on every picture.
    const int altzufall = zufallsgenerator;
    zufallsgenerator = 7;
    TextTraceDevice trace;
    trace.setObjectMarks(true);
    // The plot output goes to a local object, so the pointer is taken out again once the drawing
    // is done.
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    plotgeraet = int(OutputDevice::TextTrace);
    // The result is only kept here and checked after the globals are restored and the program is
    // taken down, since a failing ASSERT leaves the test at once.
    const bool gezeichnet = allesplotten(QString(), true);
    plotgeraet = 0;
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    zufallsgenerator = altzufall;
    platform::clearResponders();
    programmabbauen();
    ASSERT_TRUE(gezeichnet);

    // Each legend's part of the picture, from its object mark to the next.
    const struct {
        Szenenobjekt objekt;
        const char* name;
    } legenden[] = {{Szenenobjekt::Bodkonlegende, "demo_bodkonlegende"},
                    {Szenenobjekt::Allgemeinlegende, "demo_allgemeinlegende"},
                    {Szenenobjekt::Textlegende, "demo_textlegende"}};
    for (const auto& l : legenden) {
        // The mark is the word "object", the legend's number and 0. Any other object line ends the
        // part, and the mark lines themselves are not collected.
        const QString marke = QStringLiteral("object %1 0").arg(int(l.objekt));
        QStringList teil;
        bool drin = false;
        for (const QString& z : trace.lines()) {
            if (z.startsWith(QStringLiteral("object ")))
                drin = z == marke;
            else if (drin)
                teil << z;
        }
        // Keeps an empty or nearly empty part from passing unnoticed, also when the goldens are
        // being rewritten.
        EXPECT_GT(teil.size(), 10) << l.name << " is drawn";
        const QString pfad = QStringLiteral(QUOR_TEST_DATA_DIR "/legends/") + QString::fromUtf8(l.name) +
                             QStringLiteral(".trace");
        QFile f(pfad);
        // With this variable set the test writes the reference files and compares nothing, so a
        // run in this mode proves only that the legends are drawn.
        if (qEnvironmentVariableIsSet("QUOR_UPDATE_GOLDENS")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(teil.join(u'\n').toUtf8());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden " << pfad.toStdString();
        // Compared as a whole, so the file must match to the last character, with bare line feeds
        // and none at the end. A failure names the legend without printing both texts.
        EXPECT_TRUE(QString::fromUtf8(f.readAll()) == teil.join(u'\n')) << "golden " << l.name;
    }
}
