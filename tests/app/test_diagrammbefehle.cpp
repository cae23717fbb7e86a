// The measured-value diagrams and the measuring rods as a user reaches them:
// the commands 310, 304 and 2003 through the dispatcher with test
// responders, the paste of a spreadsheet table, undo, the document round
// trip and the scene paint.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentregister.h"
#include "app/einstellungen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/bohrprofilzeichnen.h"

#include "tests/support/dialogantworten.h"

#include <gtest/gtest.h>

namespace
{

using antwort::dateiwaehlen;
using antwort::druecken;
using antwort::knopf;
using antwort::meldung;
using antwort::vorlage;

// Starts the whole program for each test with a new configuration folder and an empty document,
// and takes it down afterwards. Dialogs and messages are answered by responders queued beforehand,
// so a test queues them in the order the dialogs will open and only then runs the command or
// editor method.
class Diagrammbefehle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        // Set by hand, so that a test finding the flag false knows its own action cleared it, and
        // a test finding it true knows nothing was changed.
        datengesichert = true;
    }
    void TearDown() override
    {
        // Counted before the queue is cleared: the other way round the count would be 0 even if an
        // expected dialog had never opened.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
};

TEST_F(Diagrammbefehle, StartUpMakesTheObjectsAndAttachesTheCommands)
{
    ASSERT_NE(messwert, nullptr);
    ASSERT_NE(messlatte1, nullptr);
    ASSERT_NE(messlatte2, nullptr);
    // The services the diagrams and the log drawing call are set.
    EXPECT_TRUE(bool(messlattenkasten));
    EXPECT_TRUE(bool(diagrammdienste().undospeichern));
    EXPECT_TRUE(bool(diagrammdienste().dokumentgeaendert));
    EXPECT_TRUE(bool(diagrammdienste().neuzeichnen));
    std::vector<int> ids;
    for (const KontextGruppe& g : kontextmenuedefinition())
        for (int id : g.befehle)
            ids.push_back(id);
    // 2003 is looked up only in the command table below; the context menu is checked for 304 and
    // 310 alone.
    for (int id : {304, 310})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id << " missing in the context menu";
    for (int id : {304, 310, 2003}) {
        const auto& t = befehlstabelle();
        const auto it = std::find_if(t.begin(), t.end(), [id](const Befehlszeile& z) { return z.id == id; });
        // Stops the test here, since the next line dereferences the iterator.
        ASSERT_NE(it, t.end());
        EXPECT_TRUE(bool(it->ausfuehren)) << id;
    }
}

// A new diagram, values pasted from a spreadsheet (TAB-separated, unsorted),
// sorted when the values dialog ends; undo takes the diagram away again.
TEST_F(Diagrammbefehle, EditorPastesSortsAndUndoRestores)
{
    // The rows come as 1.5, 0.5, 1.0, so the order checked below can only come from sorting. The
    // last row has decimal commas: "1,0" and "15,5" must be read as 1.0 and 15.5 beside the points
    // of the other rows.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("1.5\t20\r\n0.5\t10\r\n1,0\t15,5\r\n")));
    QString frage;
    // The dialogs share one title, so only the order tells them apart. The choice of diagrams
    // makes a new one, the menu of that diagram opens the values dialog, and the paste there asks
    // its question. The first "fertig" then ends the values dialog, the second the diagram's menu,
    // and "zur Menüleiste" leaves the editor.
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&neues"));
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&Messwerte ändern"));
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("Klemmbrett lesen"));
    meldung(&frage, 1);
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(310);

    // The line break after the last row does not count as a fourth pair.
    EXPECT_EQ(frage, QStringLiteral("3 Wertepaare vorhanden.\nJetzt einlesen ?"));
    ASSERT_EQ(messwert->anzdiagramme, 1);
    const twerte_umesswer& r = messwert->rec(1);
    // Pairs are numbered from 1, as the diagrams are: the three sorted pairs stand at 1 to 3.
    ASSERT_EQ(r.anzwerte, 3);
    EXPECT_EQ(r.t[1], 0.5f);
    EXPECT_EQ(r.mw[1], 10.0f);
    EXPECT_EQ(r.t[2], 1.0f);
    EXPECT_EQ(r.mw[2], 15.5f);
    EXPECT_EQ(r.t[3], 1.5f);
    // The name is filled up with blanks, which belong to the comparison.
    EXPECT_EQ(r.diagrammname, QStringLiteral("Nr. 1          "));
    EXPECT_FALSE(datengesichert);

    // Each step took a snapshot before it changed anything: undoing them
    // all gives back the document without the diagram.
    ASSERT_GE(rueckgaengig->anzahlundo(), 2);
    // Ends only because each undo lowers the number of snapshots left.
    while (rueckgaengig->anzahlundo() > 0)
        befehlausfuehren(201);
    EXPECT_EQ(messwert->anzdiagramme, 0) << "undo restores the document before the editor";
}

TEST_F(Diagrammbefehle, PasteOfFewerThanTwoRowsIsRefused)
{
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("1.5\t20\r\n")));
    messwert->anzdiagramme = 1;
    QString text;
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("Klemmbrett lesen"));
    meldung(&text, 1);
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&fertig"));
    // Opens the values dialog directly, so no responders for the menus around it are queued.
    messwert->messwerteeingabe(1);
    EXPECT_EQ(text, QStringLiteral("Klemmbrett enthält inkompatible Daten !"));
    // A refused paste takes nothing over, not even its one readable row.
    EXPECT_EQ(messwert->rec(1).anzwerte, 0);
}

// Base data: the repairs of the entered values; a depth step that is not
// positive is taken as typed (the drawing leaves the depth grid out).
TEST_F(Diagrammbefehle, BaseDataRepairsValues)
{
    messwert->anzdiagramme = 1;
    // The id of a control is 100 plus its number: 116 is the depth step and 120 the maximum.
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        // Controls: 1 check, 2 name, 3 label, 4 measured name, then label and
        // edit pairs: x 6, height 8, offset 10, width 12, depth 14, depth
        // step 16, minimum 18, maximum 20, step 22, bar 24.
        d.typeText(116, QStringLiteral("0"));
        d.typeText(120, QStringLiteral("0"));
    });
    messwert->grunddateneingabe(1);
    const twerte_umesswer& r = messwert->rec(1);
    EXPECT_EQ(r.dhoehe, 0) << "a depth step of 0 is taken as typed";
    EXPECT_EQ(r.maxmesswert, 2) << "a maximum of 0 on 0..step 2 becomes 2";
    EXPECT_FALSE(messwert->gesichert());
}

TEST_F(Diagrammbefehle, DeletingInTheEditorMarksUnsaved)
{
    messwert->anzdiagramme = 2;
    // Starts from saved, so that the check of gesichert() below shows the effect of the deletion.
    messwert->save = true;
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&löschen"));
    // The answer 1 confirms the deletion. No "fertig" is queued after it, as the menu closes once
    // its diagram is gone.
    meldung(nullptr, 1);
    messwert->welchesdiagramm(2);
    EXPECT_EQ(messwert->anzdiagramme, 1);
    EXPECT_FALSE(messwert->gesichert());
    EXPECT_FALSE(datengesichert);
}

TEST_F(Diagrammbefehle, RodCommandsEditTheChosenRod)
{
    // Command 304 first asks which rod is meant; the answer 2 opens the dialog of the second.
    meldung(nullptr, 2);
    druecken(QStringLiteral("Messlatte 2"), QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        d.click(101); // "Messlatte darstellen"
    });
    befehlausfuehren(304);
    // 5 stands for a rod that is shown and 6 for one that is not: the click took the second from 6
    // to 5, and the first must stay as it was.
    EXPECT_EQ(messlatte2->darstellen, 5);
    EXPECT_EQ(messlatte1->darstellen, 6);
    EXPECT_FALSE(datengesichert);

    // Command 2003 goes straight to the first rod, without a question before the dialog.
    druecken(QStringLiteral("Messlatte 1"), QStringLiteral("&Abbruch"));
    befehlausfuehren(2003);
    EXPECT_EQ(messlatte1->darstellen, 6) << "cancel changes nothing";
}

TEST_F(Diagrammbefehle, DocumentRoundTripKeepsDiagramsAndRods)
{
    messwert->anzdiagramme = 2;
    messwert->rec(2).anzwerte = 2;
    messwert->rec(2).t[2] = 1.25f;
    messwert->rec(2).mw[2] = 3.5f;
    messlatte1->darstellen = 5;
    messlatte2->oben = 42;
    const QByteArray a = dokumentbytes();
    // Clears the values between writing and reading, so what is found afterwards must come from
    // the bytes.
    befehlausfuehren(101);
    EXPECT_EQ(messwert->anzdiagramme, 0) << "a new document has no diagrams";
    EXPECT_EQ(messlatte1->darstellen, 6);
    const Leseergebnis e = dokumentauslesen(a, QStringLiteral("test.kzq"), false);
    // An empty error text means that the document was read.
    ASSERT_EQ(e.fehler, QString());
    EXPECT_EQ(messwert->anzdiagramme, 2);
    EXPECT_EQ(messwert->rec(2).mw[2], 3.5f);
    EXPECT_EQ(messlatte2->oben, 42.0f);
    // Writing again must give the same bytes, which also covers written fields that are not
    // compared one by one above.
    EXPECT_EQ(dokumentbytes(), a);
}

// The settings file keeps both rods with every line of their blocks.
TEST_F(Diagrammbefehle, SettingsFileKeepsTheRods)
{
    messlatte1->darstellen = 5;
    messlatte1->mithorilinien = 5;
    messlatte1->abstdrechts = 1.5f;
    messlatte2->txt = QStringLiteral("m NHN");
    messlatte2->anzahlstellen = 0;
    const QString datei = platform::newTestFolder() + QStringLiteral("rods.alg");
    ASSERT_EQ(einstellungenschreiben(datei), QString());
    // Resets both rods in memory, so the values checked below can only come from the file.
    messlatte1->nullen();
    messlatte2->nullen();
    // Loading takes no file name; it reads the file named by this global, which must be set first.
    einstellungsdateiname = datei;
    einstellungenladen();
    EXPECT_EQ(messlatte1->darstellen, 5);
    EXPECT_EQ(messlatte1->mithorilinien, 5);
    EXPECT_EQ(messlatte1->abstdrechts, 1.5f);
    EXPECT_EQ(messlatte2->txt, QStringLiteral("m NHN"));
    EXPECT_EQ(messlatte2->anzahlstellen, 0);
}

// Pages of 40 pairs: with 45 pairs "vor" shows 6..45, "zurück" 1..40.
TEST_F(Diagrammbefehle, ValuesDialogPagesByForty)
{
    messwert->anzdiagramme = 1;
    messwert->rec(1).anzwerte = 45;
    // Filled before each button is pressed, so the entries show the page on opening, after "vor"
    // and after "zurück". The last page is kept full: 45 - 40 + 1 = 6, not 41. Going back 40 from
    // 6 would fall below the first pair and stops at 1.
    std::vector<QString> erste;
    // Control 13 is the number of the first shown pair.
    auto merken = [&](platform::TemplateDialog& d) { erste.push_back(d.text(113).trimmed()); };
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&vor"), merken);
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&zurück"), merken);
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&fertig"), merken);
    messwert->messwerteeingabe(1);
    EXPECT_EQ(erste, (std::vector<QString>{QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("1")}));
    EXPECT_TRUE(datengesichert) << "nothing was changed";
}

TEST_F(Diagrammbefehle, PenWidthIsHeldWithinSixMillimetres)
{
    messwert->anzdiagramme = 1;
    for (const auto& [eingabe, breite] :
         {std::pair{"7", 6.0f}, std::pair{"-1", 0.0f}, std::pair{"1.25", 1.25f}}) {
        // The closure keeps its own copy of the text to type, as it runs later, when the dialog
        // opens.
        druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&OK"),
                 [e = QString::fromLatin1(eingabe)](platform::TemplateDialog& d) { d.typeText(103, e); });
        messwert->linienstiftaendern(1);
        EXPECT_EQ(messwert->rec(1).stift.penwidth, breite) << eingabe;
    }
}

TEST_F(Diagrammbefehle, NewDiagramBeyondThirtyIsRefused)
{
    // Only the count is raised; the records themselves stay empty, which is enough to reach the
    // limit.
    messwert->anzdiagramme = kMaxDiagramme;
    QString text;
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&neues"));
    meldung(&text, 1);
    befehlausfuehren(310);
    EXPECT_EQ(text, QStringLiteral("Zu viele Diagramme !!"));
    EXPECT_EQ(messwert->anzdiagramme, kMaxDiagramme);
}

TEST_F(Diagrammbefehle, DuplicateCopiesTheDiagramAsNew)
{
    messwert->anzdiagramme = 1;
    messwert->rec(1).anzwerte = 2;
    // A value to recognise the copy by.
    messwert->rec(1).mw[2] = 9;
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&duplizieren"));
    // The copy already exists when this dialog opens under its new name: cancelling leaves the
    // dialog but keeps the second diagram.
    druecken(QStringLiteral("Messwertdiagramm: NEU"), QStringLiteral("&Abbruch"));
    druecken(QStringLiteral("Messwertdiagramm"), QStringLiteral("&fertig"));
    messwert->welchesdiagramm(1);
    ASSERT_EQ(messwert->anzdiagramme, 2);
    EXPECT_EQ(messwert->rec(2).diagrammname, QStringLiteral("NEU            "));
    EXPECT_EQ(messwert->rec(2).mw[2], 9.0f);
}

// The rod editor: a width of 0 becomes 0.1, a step of 0 is refused, the
// text size is held within 8 mm.
TEST_F(Diagrammbefehle, RodEditorRepairsValues)
{
    druecken(QStringLiteral("Messlatte 1"), QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        d.click(101);
        d.typeText(105, QStringLiteral("0"));  // Breite
        d.typeText(111, QStringLiteral("0"));  // delta
        d.typeText(113, QStringLiteral("12")); // Schriftgröße
    });
    befehlausfuehren(2003);
    EXPECT_EQ(messlatte1->darstellen, 5);
    EXPECT_EQ(messlatte1->breite, 0.1f);
    // The refused 0 leaves the step at its former value of 1.
    EXPECT_EQ(messlatte1->delta, 1.0f);
    // The size is kept in tenths of a millimetre: the 12 typed is cut to 8 mm and stored as 80.
    EXPECT_EQ(messlatte1->schriftgroesse, 80);
}

} // namespace
