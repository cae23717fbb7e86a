// The dynamic probings as a user reaches them in the running program: the
// probing editor through command 308 with a paste of blow counts and undo,
// the blow-count fields' refusal of non-integers, the ram-sounding legend
// through the legend chooser (2002), and the legend's document blocks.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "legends/lrslegende.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/grenzpolygone.h"
#include "profiles/rammeditor.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/programmtest.h"

#include <QDir>

#include <gtest/gtest.h>

namespace
{

using Rammsondierungen = ProgrammTest;

} // namespace

// Everything from buildereintrag(3) to buildereintrag(2) is queued before the command runs, and
// the dialogs inside befehlausfuehren(308) use it up in that order. A dialog added to or removed
// from the editor therefore shifts every later answer in this test.
TEST_F(Rammsondierungen, EditorPastesBlowCountsAndUndoRestores)
{
    // The third line holds two values separated by a tab. One value counts per line: 2.5, 3.5 and
    // 7 arrive, the 9 is dropped, and so the question speaks of 3 values.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("2.5\r\n3.5\r\n7\t9\r\n")));
    buildereintrag(3); // "&neue    "
    builderknopf(QStringLiteral("Klemmbrett lesen      "));
    QString frage;
    // The question comes up while the paste button is being handled, so its answer has to stand
    // between that button and "fertig". Its text lands in frage for the check below.
    antwort::meldung(&frage, 1);
    builderknopf(QStringLiteral("&fertig  "));
    buildereintrag(2); // "zur &Menüleiste "
    // Set to true beforehand so that the false expected at the end can only come from the editing.
    datengesichert = true;
    befehlausfuehren(308);
    EXPECT_TRUE(frage.startsWith(QStringLiteral("3 Werte vorhanden."))) << frage.toStdString();
    ASSERT_EQ(anzrammsondierungen, 1);
    const lrs& q = *rammsondierungen[1];
    // 2.5 becomes 2 and 3.5 becomes 4, whereas rounding halves up would give 3 and 4. The slot
    // after the last pasted value holds -1, the mark for no blow count.
    EXPECT_EQ(q.sztab[1], 2) << "halves go to the even neighbour";
    EXPECT_EQ(q.sztab[2], 4);
    EXPECT_EQ(q.sztab[3], 7);
    EXPECT_EQ(q.sztab[4], -1);
    EXPECT_FALSE(datengesichert);

    befehlausfuehren(201);
    EXPECT_EQ(anzrammsondierungen, 0) << "undo takes the new probing back";
}

TEST_F(Rammsondierungen, ContextMenuAndVariantReachTheEditor)
{
    bool gefunden = false;
    for (const KontextGruppe& g : kontextmenuedefinition())
        for (int id : g.befehle)
            gefunden = gefunden || id == 308 || id == 2002;
    EXPECT_TRUE(gefunden);
    // 2006 runs the same editor; leaving at once changes nothing.
    buildereintrag(2);
    befehlausfuehren(2006);
    EXPECT_EQ(anzrammsondierungen, 0);
}

TEST_F(Rammsondierungen, AbbruchDropsTheWorkingCopyAndDuplicateKeepsNeu)
{
    // Entry 3 makes a new probing, and the duplicate button then adds a second one. Abbruch gives
    // up the edits in progress but neither of the two probings, hence the count of 2 below.
    buildereintrag(3);
    builderknopf(QStringLiteral("&duplizieren           "));
    builderknopf(QStringLiteral("&OK      ")); // the basic data of the copy
    builderknopf(QStringLiteral("&Abbruch "));
    befehlausfuehren(308);
    ASSERT_EQ(anzrammsondierungen, 2);
    // The designation is a field of fixed width: "NEU" is followed by 22 blanks to make 25
    // characters, and a comparison with the bare word would fail.
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("NEU").leftJustified(25, u' '));
}

TEST_F(Rammsondierungen, BlowCountFieldsRefuseWhatIsNoWholeNumber)
{
    lrs q;
    setzelrsgrundwerte(q);
    // A marker just past the edited block. It shows whether the dialog writes beyond its hundred
    // fields.
    q.sztab[501] = 77;
    // The first of the hundred fields (after the texts, buttons and row labels).
    auto feld = [] {
        // Searches by control kind, so the test does not depend on how many texts and buttons come
        // first. Controls count from 1, which leaves 0 free for "not found". It reads mydiajobu
        // and is therefore called from inside the responders, while the dialog is up.
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).art == 4)
                return i;
        return 0;
    };
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& w = antwort::vorlage(r);
        const int erstes = feld();
        // The window id of a control is its builder number plus 100, so control 1 answers to 101.
        // The same offset is used for all typing and clicking in these tests.
        w.typeText(100 + erstes, QStringLiteral("1.5"));
        w.typeText(100 + erstes + 1, QStringLiteral("12"));
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK     ")));
        return 0;
    });
    QString meldung;
    antwort::meldung(&meldung, 1);
    // Serves the second round, after the message about "1.5". The 12 is not typed again, yet it
    // must arrive in sztab[402], so the refusal has to keep all fields and not just the faulty
    // one.
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& w = antwort::vorlage(r);
        const int erstes = feld();
        EXPECT_EQ(w.text(100 + erstes), QStringLiteral("1.5")) << "what was typed stays";
        w.typeText(100 + erstes, QStringLiteral("15"));
        w.typeText(100 + erstes + 2, QStringLiteral("-"));
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK     ")));
        return 0;
    });
    // Block 5 covers values 401 to 500: field k belongs to sztab[400 + k], so the first three
    // fields end up in 401, 402 and 403. The "-" in the third is stored as -1.
    EXPECT_TRUE(editiereschlagzahlen(q, 1, 5));
    EXPECT_TRUE(meldung.contains(QStringLiteral("1.5")));
    EXPECT_EQ(q.sztab[401], 15);
    EXPECT_EQ(q.sztab[402], 12);
    EXPECT_EQ(q.sztab[403], -1);
    EXPECT_EQ(q.sztab[501], 77) << "value 501 is never shown and keeps its content";

    struct Fall {
        const char* text;
        bool ok;
        qint32 wert;
    };
    for (const Fall& f : {Fall{"", true, -1}, Fall{"  ", true, -1}, Fall{"7", true, 7}, Fall{" 12 ", true, 12},
                          Fall{"12a", false, 0}, Fall{"-", true, -1}, Fall{"-3", false, 0},
                          Fall{"99999999999", false, 0}}) {
        // Blank text and a lone "-" both mean no value and give -1, and blanks around a number are
        // ignored. A sign before digits, trailing letters and 99999999999, which exceeds the
        // qint32 limit of 2147483647, are refused.
        qint32 w = 0;
        EXPECT_EQ(schlagzahllesen(QString::fromLatin1(f.text), w), f.ok) << f.text;
        // For refused text the result in w is left unchecked; the 0 in those rows is a filler.
        if (f.ok) {
            EXPECT_EQ(w, f.wert) << f.text;
        }
    }
}

TEST_F(Rammsondierungen, LegendThroughTheChooserAndItsDocumentBlocks)
{
    ASSERT_NE(lrslegende, nullptr);
    EXPECT_TRUE(szenenfunktionen(Szenenobjekt::Lrslegende).zeichnen);
    EXPECT_TRUE(szenenfunktionen(Szenenobjekt::Rammsondierungen).zeichnennr);
    buildereintrag(4); // "&Rammsondierungen"
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = antwort::vorlage(r);
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("DPL-Legende &darstellen")));
        // The caption field stands two controls after the check box in the builder's order.
        // Inserting a control between them would send the text elsewhere.
        w.typeText(100 + buildersteuerungohneblanks(QStringLiteral("DPL-Legende &darstellen")) + 2,
                   QStringLiteral("Lagerung"));
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK         ")));
        return 0;
    });
    befehlausfuehren(2002);
    EXPECT_EQ(lrslegende->mitlegende, 5);
    EXPECT_EQ(lrslegende->ueberschrift, QStringLiteral("Lagerung"));
    EXPECT_FALSE(lrslegende->issave());

    lrslegende->lrsfarbe[2] = {7, 6, QStringLiteral("lose"), 1, 2, 3};
    keindokument = false;
    const QByteArray einmal = dokumentbytes();
    // Both values are changed after the bytes were taken, so the checks below can pass only if the
    // reading puts them back.
    lrslegende->mitlegende = 6;
    lrslegende->lrsfarbe[2] = {};
    ASSERT_EQ(dokumentauslesen(einmal, QStringLiteral("rund.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(lrslegende->mitlegende, 5);
    EXPECT_EQ(lrslegende->lrsfarbe[2].lrsbis2, 6);
    EXPECT_EQ(lrslegende->lrsfarbe[2].lrstxtleg, QStringLiteral("lose"));
    EXPECT_EQ(lrslegende->lrsfarbe[2].lrsblau, 3);
    EXPECT_TRUE(lrslegende->issave());
    // A fresh program's first file fills some lines it never read; from the
    // first read on, write, read and write give the same bytes.
    const QByteArray zweimal = dokumentbytes();
    ASSERT_EQ(dokumentauslesen(zweimal, QStringLiteral("rund.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_TRUE(dokumentbytes() == zweimal);
    // \xfc is the single Latin-1 byte for ü, so the block is written in an eight-bit encoding with
    // CRLF line ends. The escape stops before the r because r is no hexadecimal digit.
    EXPECT_TRUE(zweimal.contains("LRS-Legende f\xfcr QUOR-Datei\r\nLagerung\r\n5\r\n"));
    // The text stands third in the structure but last on the line, after both limits and the three
    // colour parts.
    EXPECT_TRUE(zweimal.contains("\r\n7 6 1 2 3 lose\r\n"));
    // Paints once with the legend that was read back. No check follows; the painting just has to
    // run through.
    hclientfenster->paintPending();
}

TEST_F(Rammsondierungen, ServicesAreSetAtStartUp)
{
    // A braced list in a range for needs one common element type, so status is checked on its own
    // below.
    for (const auto* f : {&lrslegendendienste.undospeichern, &lrslegendendienste.ungesichert,
                          &lrslegendendienste.neuzeichnen, &rammeditordienste.undospeichern,
                          &rammeditordienste.ungesichert, &rammeditordienste.neuzeichnen,
                          &rammeditordienste.layoutpruefen})
        EXPECT_TRUE(*f);
    EXPECT_TRUE(lrslegendendienste.status);
    // Compares addresses: the legend points at the global switch itself instead of holding a copy,
    // so a change to the switch reaches both.
    EXPECT_EQ(lrslegende->lrsfarbig, &rammsondierungfarbig);
}

TEST_F(Rammsondierungen, ClassesAndLegendBoxTravelThroughTheSettingsFile)
{
    const QString datei = QDir(platform::newTestFolder()).filePath(QStringLiteral("test.alg"));
    lrslegende->lrsfarbe[3] = {14, 11, QStringLiteral("mittel"), 9, 8, 7};
    lrslegende->links = 77.5;
    ASSERT_TRUE(einstellungenschreiben(datei).isEmpty());
    lrslegende->lrsfarbe[3] = {};
    lrslegende->links = 1;
    TextFileReader r;
    ASSERT_TRUE(r.open(datei));
    // The version stands on the first line and must be taken off the reader before
    // einstellungenlesen, which continues from the line after it.
    EXPECT_EQ(einstellungsversion(r.readLine()), kEinstellungsversion);
    einstellungenlesen(r, kEinstellungsversion);
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(lrslegende->lrsfarbe[3].lrsbis1, 14);
    EXPECT_EQ(lrslegende->lrsfarbe[3].lrsbis2, 11);
    EXPECT_EQ(lrslegende->lrsfarbe[3].lrstxtleg, QStringLiteral("mittel"));
    EXPECT_EQ(lrslegende->lrsfarbe[3].lrsrot, 9);
    EXPECT_DOUBLE_EQ(lrslegende->links, 77.5);
}

TEST_F(Rammsondierungen, BoundaryPolygonDialogsCancelRestoresAndNegativesBecomeZero)
{
    lrs q;
    setzelrsgrundwerte(q);
    // A negative depth becomes 0 with the message; OK marks the change.
    bool geaendert = false;
    q.grenz[1].anzahll = 1;
    q.grenz[1].darstellen = JA;
    q.grenz[1].polystift = {10, 20, 30};
    // The queue follows the dialogs: the polygon dialog opens the values, the value dialog is
    // filled and finished, the message appears, and then the polygon dialog returns for OK.
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = antwort::vorlage(r);
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("Werte ändern    ")));
        return 0;
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = antwort::vorlage(r);
        int erstes = 0;
        // The depth fields are controls of kind 3 here, not 4 as for the blow counts. The first
        // one is von[1] and the next is bis[1].
        for (int i = 1; i <= mydiajobu->getanza() && erstes == 0; ++i)
            if (mydiajobu->control(i).art == 3)
                erstes = i;
        EXPECT_TRUE(w.typeText(100 + erstes, QStringLiteral("-2")));
        EXPECT_TRUE(w.typeText(100 + erstes + 1, QStringLiteral("1.5"))) << erstes << " " << mydiajobu->getanza();
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&fertig ")));
        return 0;
    });
    QString meldung;
    antwort::meldung(&meldung, 1);
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = antwort::vorlage(r);
        EXPECT_TRUE(w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK         "))))
            << r.title.toStdString() << buildersteuerungohneblanks(QStringLiteral("&OK         "));
        return 0;
    });
    grenzpolygoneeditieren(q, [&] { geaendert = true; });
    EXPECT_EQ(meldung, QStringLiteral("Tiefe < 0.0!"));
    EXPECT_FLOAT_EQ(q.grenz[1].von[1], 0.0f);
    EXPECT_FLOAT_EQ(q.grenz[1].bis[1], 1.5f);
    EXPECT_TRUE(geaendert);

    // Cancel after a value change restores all three polygons.
    const tgrenz vorher = q.grenz;
    platform::queueResponder([](platform::ModalRequest& r) {
        antwort::vorlage(r).click(100 + buildersteuerungohneblanks(QStringLiteral("Werte ändern    ")));
        return 0;
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = antwort::vorlage(r);
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).art == 3) {
                // The 9 goes into von[1], which holds 0 from the first part, so a change that
                // survived the Abbruch would show in the last check.
                w.typeText(100 + i, QStringLiteral("9"));
                break;
            }
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&fertig ")));
        return 0;
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        antwort::vorlage(r).click(100 + buildersteuerungohneblanks(QStringLiteral("&Abbruch    ")));
        return 0;
    });
    grenzpolygoneeditieren(q, {});
    EXPECT_TRUE(grenzpolygonegleich(q.grenz, vorher));
    EXPECT_FLOAT_EQ(q.grenz[1].von[1], 0.0f);
}

TEST_F(Rammsondierungen, DeleteMovesTheOthersDownAndBasicDataRoundTheDepthStep)
{
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(erzeugelrs(i));
        rammsondierungen[i]->bezz = QStringLiteral("RS %1").arg(i);
        rammsondierungen[i]->sztab[1] = 10 * i;
        // Set to 5 so that the reset to 6 in the freed slot can be seen.
        rammsondierungen[i]->grenz[1].darstellen = 5;
    }
    anzrammsondierungen = 2;
    // Entries 2 and 3 are the way back to the menu bar and "neue", so the probings begin at entry
    // 4.
    buildereintrag(4); // probing 1
    builderknopf(QStringLiteral("&löschen               "));
    QString frage;
    antwort::meldung(&frage, 1);
    buildereintrag(2);
    befehlausfuehren(308);
    EXPECT_TRUE(frage.contains(QStringLiteral("RS 1"))) << frage.toStdString();
    ASSERT_EQ(anzrammsondierungen, 1);
    // RS 2 moves from slot 2 to slot 1. Slot 2 then still carries its designation, while its blow
    // counts return to -1 and its polygons to their defaults.
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("RS 2"));
    EXPECT_EQ(rammsondierungen[2]->bezz, QStringLiteral("RS 2")) << "the freed slot keeps its settings";
    EXPECT_EQ(rammsondierungen[2]->sztab[1], -1) << "but no blow counts";
    EXPECT_EQ(rammsondierungen[2]->grenz[1].darstellen, 6) << "and reset polygons";

    // Basic data: the depth step goes to the nearest 0.1, at least 0.1; a
    // height that is no number is refused with a message.
    for (const auto& [eingabe, erwartet] : {std::pair{"0.04", 0.1f}, std::pair{"0.26", 0.3f}}) {
        lrs q;
        setzelrsgrundwerte(q);
        const QString e = QString::fromLatin1(eingabe);
        platform::queueResponder([e](platform::ModalRequest& r) {
            auto& w = antwort::vorlage(r);
            const int label = buildersteuerungohneblanks(QStringLiteral("Delta Tiefe [m]:"));
            // 0 means the label was not found; the typing below would then go to control 1 instead
            // of the field after the label.
            EXPECT_NE(label, 0);
            w.typeText(100 + label + 1, e);
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK      ")));
            return 0;
        });
        EXPECT_TRUE(editierelrsgrunddaten(q, 1));
        // 0.04 would round to 0.0 and is lifted to the minimum of 0.1; 0.26 lies nearer to 0.3
        // than to 0.2.
        EXPECT_FLOAT_EQ(q.tiefedelta, erwartet) << eingabe;
    }
    lrs q;
    setzelrsgrundwerte(q);
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = antwort::vorlage(r);
        w.typeText(100 + buildersteuerungohneblanks(QStringLiteral("Höhe:")) + 1, QStringLiteral("oben"));
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK      ")));
        return 0;
    });
    QString fehler;
    antwort::meldung(&fehler, 1);
    // The refused height keeps the dialog open, so a further answer is needed to end it. Leaving
    // by Abbruch makes the function return false.
    builderknopf(QStringLiteral("&Abbruch "));
    EXPECT_FALSE(editierelrsgrunddaten(q, 1));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Eingabefehler bei y-Ordinate"))) << fehler.toStdString();
}
