// The inclinometer diagrams as a user reaches them: command 312 through the
// dispatcher with test responders, the values pasted from a spreadsheet or
// read from a value file, the base data, letters, link and pens dialogs,
// deleting and duplicating, the sheet clipboard and the document round trip.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentregister.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "diagrams/inclino.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sheet/blattobjekte.h"

#include "tests/support/dialogantworten.h"

#include <gtest/gtest.h>

namespace
{

// Drives the inclinometer editor without a user: a test queues one answer for each dialog it
// expects, in the order they open, and then makes the call that opens them. That call uses up the
// queue before it returns, so the checks that follow see the finished state in inclino->rec(n),
// the document flags and the undo list. Tests that need no new diagram from the menu set
// anzinklinometer directly and work on the records in place. Diagrams, measurements and rows all
// count from 1.
const QString kDaten = QStringLiteral(QUOR_TEST_DATA_DIR "/diagrams/");

using antwort::dateiwaehlen;
using antwort::druecken;
using antwort::knopf;
using antwort::meldung;
using antwort::vorlage;

// Several dialogs in a row answer to this title, from the list of diagrams to the values of a
// measurement; the button text tells them apart.
const QString kMenue = QStringLiteral("Inklinometer");
const QString kWahl = QStringLiteral("Messung auswählen");

// Each test begins with a new document that counts as saved, and ends with a check that the
// dialogs it queued answers for really opened.
class Inclinobefehle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        // Set by hand after command 101, so that a later false shows that the tested action marked
        // the document as changed.
        datengesichert = true;
    }
    void TearDown() override
    {
        // Has to come before clearResponders, which would empty the queue and hide an expected
        // dialog that did not open.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }

    /// The values dialog of measurement 1 of diagram 1, opened from the
    /// editor's menu: `tun` queues what happens inside it.
    void messung1(const std::function<void()>& tun)
    {
        druecken(kMenue, QStringLiteral("Messwerte ändern"));
        druecken(kWahl, QStringLiteral("Messung  1"));
        // The answers are used in order, so those for the values dialog must be queued between the
        // ones that open it and the ones that leave the selection and the editor. tun therefore
        // also has to queue the button that closes the values dialog.
        tun();
        druecken(kWahl, QStringLiteral("&OK"));
        druecken(kMenue, QStringLiteral("fertig"));
        // The dialogs run here; everything above just fills the queue.
        inclino->welchesdiagramm(1);
    }
};

TEST_F(Inclinobefehle, StartUpAttachesTheKind)
{
    ASSERT_NE(inclino, nullptr);
    const auto& t = befehlstabelle();
    const auto it = std::find_if(t.begin(), t.end(), [](const Befehlszeile& z) { return z.id == 312; });
    ASSERT_NE(it, t.end());
    EXPECT_TRUE(bool(it->ausfuehren));
    bool imMenue = false;
    for (const KontextGruppe& g : kontextmenuedefinition())
        imMenue = imMenue || std::find(g.befehle.begin(), g.befehle.end(), 312) != g.befehle.end();
    EXPECT_TRUE(imMenue) << "312 missing in the context menu";
    const Blattobjektart& a = blattart(Blattart::Inclino);
    EXPECT_TRUE(bool(a.getklemmbrett));
    EXPECT_TRUE(bool(a.putklemmbrett));
    EXPECT_TRUE(bool(a.findenfuerverschieben));
}

// A new diagram, a spreadsheet block pasted into measurement 1: three rows
// of seven numbers under a heading; the depth of row 2 is the step and the
// axis widens to the values. Undo takes the diagram away again.
TEST_F(Inclinobefehle, NewDiagramPastesValuesAndUndoRestores)
{
    // A is the fourth column and B the sixth. The heading row is not a measurement, so 3 rows are
    // counted.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("t\tx\ty\tA\tz\tB\tw\r\n"
                                                          "0\t0\t0\t1.25\t0\t-0.5\t0\r\n"
                                                          "0.5\t0\t0\t7.5\t0\t-1\t0\r\n"
                                                          "1.0\t0\t0\t2\t0\t-2\t0\r\n")));
    QString frage;
    druecken(kMenue, QStringLiteral("&neues"));
    druecken(kMenue, QStringLiteral("Messwerte ändern"));
    druecken(kWahl, QStringLiteral("Messung  1"));
    druecken(kMenue, QStringLiteral("Klemmbrett lesen"));
    meldung(&frage, 1);
    druecken(kMenue, QStringLiteral("&fertig"));
    druecken(kWahl, QStringLiteral("&OK"));
    druecken(kMenue, QStringLiteral("fertig"));
    // Leaving the diagram leads back to the list, which needs an answer of its own before command
    // 312 can return.
    druecken(kMenue, QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(312);

    EXPECT_EQ(frage, QStringLiteral("3 Messungen vorhanden.\nJetzt einlesen ?"));
    ASSERT_EQ(inclino->anzinklinometer, 1);
    const twerte_inclino& r = inclino->rec(1);
    EXPECT_EQ(r.diagrammname1, QStringLiteral("Inklinometer 1 "));
    ASSERT_EQ(r.anzwerteab[1], 3);
    EXPECT_EQ(r.mwaa[1][1], 1.25f);
    EXPECT_EQ(r.mwbb[1][3], -2.0f);
    EXPECT_EQ(r.deltatiefe, 0.5);
    // The largest value, 7.5, widens the axis to 8. The lower end mirrors it, although the
    // smallest value is just -2, and the spacing becomes 4.
    EXPECT_EQ(r.maxmesswert, 8);
    EXPECT_EQ(r.minmesswert, -8);
    EXPECT_EQ(r.dmesswert, 4);
    EXPECT_FALSE(datengesichert);

    ASSERT_GE(rueckgaengig->anzahlundo(), 1);
    // The editor may have left more than one step, so undo runs until the list is empty.
    while (rueckgaengig->anzahlundo() > 0)
        befehlausfuehren(201);
    EXPECT_EQ(inclino->anzinklinometer, 0) << "undo restores the document before the editor";
}

// Rows of six numbers do not qualify: the error box, nothing changes.
TEST_F(Inclinobefehle, PasteOfIncompatibleRowsIsRefused)
{
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("0\t0\t0\t1\t0\t2\r\n0.5\t0\t0\t1\t0\t2\r\n")));
    inclino->anzinklinometer = 1;
    QString text;
    messung1([&] {
        druecken(kMenue, QStringLiteral("Klemmbrett lesen"));
        meldung(&text, 1);
        druecken(kMenue, QStringLiteral("&fertig"));
    });
    EXPECT_EQ(text, QStringLiteral("Klemmbrett enthält inkompatible Daten !"));
    EXPECT_EQ(inclino->rec(1).anzwerteab[1], 0);
    EXPECT_EQ(inclino->rec(1).maxmesswert, 5);
}

// A value file: heading and blank lines passed over, fields 4 and 6 taken;
// a file that holds no qualifying line changes nothing.
TEST_F(Inclinobefehle, ValueFileImport)
{
    inclino->anzinklinometer = 1;
    messung1([&] {
        druecken(kMenue, QStringLiteral("ASCII-Datei"));
        dateiwaehlen(kDaten + QStringLiteral("inclino_werte.txt"));
        druecken(kMenue, QStringLiteral("&fertig"));
    });
    const twerte_inclino& r = inclino->rec(1);
    ASSERT_EQ(r.anzwerteab[1], 4);
    EXPECT_EQ(r.mwaa[1][4], 7.5f);
    EXPECT_EQ(r.mwbb[1][3], -3.2f);
    EXPECT_EQ(r.deltatiefe, 0.5);
    EXPECT_EQ(r.minmesswert, -8);
    EXPECT_EQ(r.maxmesswert, 8);
    EXPECT_EQ(r.dmesswert, 4);
    EXPECT_EQ(r.g.hoehe, 10);
    EXPECT_FALSE(datengesichert);

    const auto vorher = std::make_unique<twerte_inclino>(r);
    datengesichert = true;
    inclino->save = true;
    messung1([&] {
        druecken(kMenue, QStringLiteral("ASCII-Datei"));
        dateiwaehlen(kDaten + QStringLiteral("inclino_kaputt.txt"));
        druecken(kMenue, QStringLiteral("&Abbruch"));
    });
    EXPECT_EQ(r.anzwerteab[1], 4);
    EXPECT_EQ(r.mwaa[1], vorher->mwaa[1]);
    EXPECT_EQ(r.mwbb[1], vorher->mwbb[1]);
    EXPECT_EQ(r.maxmesswert, 8);
}

// The count button puts the old values at the end; the rotation by 90
// degrees turns (A, B) into (B, -A); cancel restores the values of every
// page but keeps letters taken at an earlier close.
TEST_F(Inclinobefehle, CountRotationAndCancel)
{
    inclino->anzinklinometer = 1;
    twerte_inclino& r = inclino->rec(1);
    r.anzwerteab[1] = 10;
    for (int i = 1; i <= 10; ++i) {
        r.mwaa[1][size_t(i)] = float(i);
        r.mwbb[1][size_t(i)] = 0.5f;
    }
    messung1([&] {
        druecken(kMenue, QStringLiteral("10 Messwerte ändern"));
        druecken(QStringLiteral("Messwerte"), QStringLiteral("&OK"),
                 [](platform::TemplateDialog& d) { d.setText(102, QStringLiteral("15")); });
        druecken(kMenue, QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[1], 15);
    // Going from 10 to 15 rows puts 15 - 10 = 5 zero rows in front, so old row i is now row i + 5:
    // row 1 is found at 6 and row 10 at 15.
    EXPECT_EQ(r.mwaa[1][5], 0.0f);
    EXPECT_EQ(r.mwaa[1][6], 1.0f);
    EXPECT_EQ(r.mwaa[1][15], 10.0f);

    r.alpha = 90;
    messung1([&] {
        druecken(kMenue, QStringLiteral("A und B mit alpha"));
        druecken(kMenue, QStringLiteral("&fertig"));
    });
    // Row 6 held A = 1 and B = 0.5, so (B, -A) is 0.5 and -1. The comparison has a tolerance
    // because the cosine of 90 degrees does not come out as exactly 0 in floating point.
    EXPECT_NEAR(r.mwaa[1][6], 0.5, 1e-6);
    EXPECT_NEAR(r.mwbb[1][6], -1.0, 1e-6);

    const auto vorher = r.mwaa[1];
    messung1([&] {
        // The button closes the page with the edits made in it, so both the letter Q and the 99
        // have been entered before the dialog is cancelled.
        druecken(kMenue, QStringLiteral("Klemmbrett lesen"), [](platform::TemplateDialog& d) {
            // A field is found by the id of a label plus a fixed offset, so the offsets depend on
            // the order of the controls in the dialog.
            d.setText(knopf(d, QStringLiteral("Kürzel A:")) + 1, QStringLiteral("Q"));
            d.setText(knopf(d, QStringLiteral("Nr")) + 9, QStringLiteral("99")); // A of row 1
        });
        meldung(nullptr, 1); // the clipboard holds nothing to read
        druecken(kMenue, QStringLiteral("&Abbruch"));
    });
    EXPECT_EQ(r.mwaa[1], vorher);
    EXPECT_EQ(r.bucha[1], QStringLiteral("Q"));
}

// Base data: a small positive maximum stays; a maximum not above the
// minimum becomes minimum plus spacing; a depth spacing of 0 is refused.
TEST_F(Inclinobefehle, BaseData)
{
    inclino->anzinklinometer = 1;
    // Returns a step that writes wert into the control whose id follows that of the label; it
    // copies both texts, as it runs after eintragen has returned.
    auto eintragen = [](const QString& label, const QString& wert) {
        return [=](platform::TemplateDialog& d) { d.setText(knopf(d, label) + 1, wert); };
    };
    struct Fall {
        QString min, max, delta, dhoehe;
        double nmin, nmax, nd, ndhoehe;
    };
    // The second case has a maximum of 2 below the minimum of 3, so it becomes 3 + 2 = 5, and the
    // depth spacing of 0 leaves the 1 of the first case, since all cases edit the same record. In
    // the third, the maximum of 0 lies above -5 but is still not accepted as it stands: it ends as
    // 0.001, as does the spacing of -1.
    for (const Fall& f : {Fall{"-5", "0.05", "2", "1", -5, 0.05, 2, 1}, Fall{"3", "2", "2", "0", 3, 5, 2, 1},
                          Fall{"-5", "0", "-1", "2.5", -5, 0.001, 0.001, 2.5}}) {
        druecken(QStringLiteral("Inklinometer: "), QStringLiteral("&OK"), [&](platform::TemplateDialog& d) {
            eintragen(QStringLiteral("minimaler Messwert"), f.min)(d);
            eintragen(QStringLiteral("maximaler Messwert"), f.max)(d);
            eintragen(QStringLiteral("Delta Messwert"), f.delta)(d);
            eintragen(QStringLiteral("Delta Tiefe"), f.dhoehe)(d);
        });
        inclino->grunddateneingabe(1);
        const twerte_inclino& r = inclino->rec(1);
        EXPECT_EQ(r.minmesswert, f.nmin) << f.max.toStdString();
        EXPECT_EQ(r.maxmesswert, f.nmax) << f.max.toStdString();
        EXPECT_EQ(r.dmesswert, f.nd) << f.max.toStdString();
        EXPECT_EQ(r.dhoehe, f.ndhoehe) << f.max.toStdString();
    }
    EXPECT_FALSE(datengesichert);
}

// Linking a measurement with itself: subtraction gives 0, addition doubles;
// different counts give the message and the dialog again.
TEST_F(Inclinobefehle, LinkMeasurements)
{
    inclino->anzinklinometer = 1;
    twerte_inclino& r = inclino->rec(1);
    r.anzwerteab[1] = 2;
    r.mwaa[1][2] = 3;
    r.mwbb[1][2] = -1;
    auto waehlen = [](int a, int b, bool minus) {
        return [=](platform::TemplateDialog& d) {
            const int eins = knopf(d, QStringLiteral("Messwerte 1:")) + 1;
            // a and b count measurements from 1, the list boxes from 0.
            d.setCurrentIndex(eins, a - 1);
            d.setCurrentIndex(eins + 2, b - 1);
            d.click(knopf(d, minus ? QStringLiteral("Messwerte 1:= Messwerte 1 -")
                                   : QStringLiteral("Messwerte 1:= Messwerte 1 +")));
        };
    };
    QString text;
    druecken(kMenue, QStringLiteral("Werte verknüpfen"));
    druecken(QStringLiteral("Messwerte verknüpfen"), QStringLiteral("&OK"), waehlen(1, 1, false));
    meldung(&text, 1);
    druecken(kMenue, QStringLiteral("fertig"));
    inclino->welchesdiagramm(1);
    EXPECT_EQ(text.trimmed(), QStringLiteral("Aktion erfolgreich ausgeführt.")) << text.toStdString();
    EXPECT_EQ(r.mwaa[1][2], 6.0f);
    EXPECT_EQ(r.mwbb[1][2], -2.0f);
    // The chosen operation is kept on inclino: 6 after an addition, 5 after the subtraction
    // further down.
    EXPECT_EQ(inclino->subtrahieren, 6);

    druecken(kMenue, QStringLiteral("Werte verknüpfen"));
    // Two rows against none: the message comes and the dialog opens again, so a second choice has
    // to be queued. 1 with 1 then succeeds, 6 - 6 = 0.
    druecken(QStringLiteral("Messwerte verknüpfen"), QStringLiteral("&OK"), waehlen(1, 2, true));
    meldung(&text, 1);
    druecken(QStringLiteral("Messwerte verknüpfen"), QStringLiteral("&OK"), waehlen(1, 1, true));
    // Passes no text target, so text still holds the first message when it is checked.
    meldung(nullptr, 1);
    druecken(kMenue, QStringLiteral("fertig"));
    inclino->welchesdiagramm(1);
    EXPECT_EQ(text.trimmed(), QStringLiteral("Ungleiche Anzahl von Messwerten !")) << text.toStdString();
    EXPECT_EQ(r.mwaa[1][2], 0.0f);
    EXPECT_EQ(r.mwbb[1][2], 0.0f);
    EXPECT_EQ(inclino->messwerta, 1);
    EXPECT_EQ(inclino->messwertb, 1);
    EXPECT_EQ(inclino->subtrahieren, 5);
}

// Pens: widths held within 0..5 mm; cancel after a colour change restores
// the colour; saving and loading through the file dialogs.
TEST_F(Inclinobefehle, PensDialogAndFile)
{
    inclino->anzinklinometer = 2;
    druecken(QStringLiteral("Farben Messungen"), QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        const int breite = knopf(d, QStringLiteral("Breite [mm]:")) + 1;
        d.setText(breite, QStringLiteral("7.5"));
        d.setText(breite + 5, QStringLiteral("-1")); // pen B of measurement 1
    });
    inclino->linienstifteaendern(1);
    EXPECT_EQ(inclino->rec(1).stifta[1].penwidth, 5.0f);
    EXPECT_EQ(inclino->rec(1).stiftb[1].penwidth, 0.0f);
    EXPECT_EQ(inclino->rec(1).stifta[2].penwidth, 1.0f) << "an untouched width stays";

    druecken(QStringLiteral("Farben Messungen"), QStringLiteral("Stift A"));
    platform::queueResponder([](platform::ModalRequest& q) {
        EXPECT_EQ(q.kind, platform::ModalKind::ColorDialog);
        return 0;
    });
    druecken(QStringLiteral("Farben Messungen"), QStringLiteral("&Abbruch"));
    inclino->linienstifteaendern(1);
    EXPECT_EQ(inclino->rec(1).stifta[1].penwidth, 5.0f) << "cancel restores the pens as they were";

    const QString datei = platform::newTestFolder() + QStringLiteral("/meine.incli_vrd");
    druecken(QStringLiteral("Farben Messungen"), QStringLiteral("speichern"));
    dateiwaehlen(datei);
    druecken(QStringLiteral("Farben Messungen"), QStringLiteral("&OK"));
    inclino->linienstifteaendern(1);
    druecken(QStringLiteral("Farben Messungen"), QStringLiteral("laden"));
    dateiwaehlen(datei);
    druecken(QStringLiteral("Farben Messungen"), QStringLiteral("&OK"));
    // Loads into diagram 2, which has not been edited here, so the widths of 5 and 0 below have to
    // come from the file.
    inclino->linienstifteaendern(2);
    EXPECT_EQ(inclino->rec(2).stifta[1].penwidth, 5.0f);
    EXPECT_EQ(inclino->rec(2).stiftb[1].penwidth, 0.0f);
}

// Changes one letter field and checks that its neighbour, the A letter of the same measurement,
// keeps its text.
TEST_F(Inclinobefehle, LettersDialog)
{
    inclino->anzinklinometer = 1;
    druecken(QStringLiteral("Buchstaben Messungen"), QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        d.setText(knopf(d, QStringLiteral("16 B)")) + 1, QStringLiteral("xy"));
    });
    inclino->buchstabenaendern(1);
    EXPECT_EQ(inclino->rec(1).buchb[16], QStringLiteral("xy"));
    EXPECT_EQ(inclino->rec(1).bucha[16], QStringLiteral("EE"));
}

// Deleting in the editor marks the document unsaved; a new diagram in the
// freed place keeps its pens but has the numeric defaults.
TEST_F(Inclinobefehle, DeleteMarksUnsavedAndNewStartsFromTheLeftovers)
{
    inclino->anzinklinometer = 1;
    twerte_inclino& r = inclino->rec(1);
    // Leftovers of three kinds: a pen, an axis limit and a row count. Of these, just the pen may
    // still be there in the next diagram.
    r.stifta[1].penwidth = 3;
    r.maxmesswert = 9;
    r.anzwerteab[1] = 1;
    inclino->save = true;
    QString frage;
    druecken(kMenue, QStringLiteral("löschen"));
    meldung(&frage, 1);
    inclino->welchesdiagramm(1);
    EXPECT_EQ(frage.trimmed(), QStringLiteral("Inklinometer Inklinometer 1 wirklich löschen ?"));
    EXPECT_EQ(inclino->anzinklinometer, 0);
    EXPECT_FALSE(datengesichert);
    EXPECT_FALSE(inclino->gesichert() && inclino->anzahl() > 0);

    druecken(kMenue, QStringLiteral("&neues"));
    druecken(kMenue, QStringLiteral("fertig"));
    druecken(kMenue, QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(312);
    ASSERT_EQ(inclino->anzinklinometer, 1);
    // r refers to the first place in the list, which the new diagram has taken over, so it now
    // shows the new one.
    EXPECT_EQ(r.stifta[1].penwidth, 3.0f);
    EXPECT_EQ(r.maxmesswert, 5);
    EXPECT_EQ(r.anzwerteab[1], 0);
    EXPECT_EQ(r.diagrammname1, QStringLiteral("Inklinometer 1 "));
}

// Checks that a duplicate takes the measured values along and gets its own name, and that a full
// list refuses another diagram without a change to the count.
TEST_F(Inclinobefehle, DuplicateAndTheThirtyFirst)
{
    inclino->anzinklinometer = 1;
    inclino->rec(1).anzwerteab[2] = 1;
    inclino->rec(1).mwaa[2][1] = 4;
    druecken(kMenue, QStringLiteral("duplizieren"));
    // Duplicating opens the base data of the copy straight away. Cancelling there keeps the copy.
    druecken(QStringLiteral("Inklinometer: NEU"), QStringLiteral("&Abbruch"));
    druecken(kMenue, QStringLiteral("fertig"));
    inclino->welchesdiagramm(1);
    ASSERT_EQ(inclino->anzinklinometer, 2);
    EXPECT_EQ(inclino->rec(2).diagrammname1, QStringLiteral("NEU            "));
    EXPECT_EQ(inclino->rec(2).mwaa[2][1], 4.0f);

    inclino->anzinklinometer = kMaxDiagramme;
    QString text;
    druecken(kMenue, QStringLiteral("&neues"));
    // The answer to the message is the last one queued, so the command has to end there and not
    // return to the list.
    meldung(&text, 1);
    befehlausfuehren(312);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Zu viele Diagramme !!"))) << text.toStdString();
    EXPECT_EQ(inclino->anzinklinometer, kMaxDiagramme);
}

// Copy and paste through the sheet's object clipboard rows.
TEST_F(Inclinobefehle, SheetClipboardRow)
{
    inclino->anzinklinometer = 1;
    inclino->rec(1).textunter = QStringLiteral("kopiert");
    inclino->rec(1).g.selek = true;
    const Blattobjektart& a = blattart(Blattart::Inclino);
    tklemmbrett ck;
    a.putklemmbrett(ck);
    QString kopf;
    // The heading is taken off first: getklemmbrett receives it as an argument and reads on from
    // the row behind it.
    ASSERT_TRUE(ck.getstr(kopf));
    EXPECT_EQ(kopf, QStringLiteral("Klemmbrett Ínclinometer"));
    EXPECT_TRUE(a.klemmbrettkoepfe.contains(kopf));
    ASSERT_TRUE(a.getklemmbrett(kopf, ck));
    ASSERT_EQ(inclino->anzinklinometer, 2);
    EXPECT_EQ(inclino->rec(2).textunter, QStringLiteral("kopiert"));
    a.loeschen();
    EXPECT_EQ(inclino->anzinklinometer, 0);
}

// Writes a document, reads it back and writes it again. The values set lie in different diagrams
// and measurements, so an index mix-up would show.
TEST_F(Inclinobefehle, DocumentRoundTrip)
{
    inclino->anzinklinometer = 2;
    inclino->rec(2).anzwerteab[4] = 3;
    inclino->rec(2).mwbb[4][3] = 2.5f;
    inclino->rec(1).stiftb[7].penwidth = 0.4f;
    const QByteArray a = dokumentbytes();
    // Takes both diagrams away first, so that the count of 2 checked later has to come from the
    // bytes.
    befehlausfuehren(101);
    EXPECT_EQ(inclino->anzinklinometer, 0) << "a new document has no diagrams";
    const Leseergebnis e = dokumentauslesen(a, QStringLiteral("test.kzq"), false);
    ASSERT_EQ(e.fehler, QString());
    ASSERT_EQ(inclino->anzinklinometer, 2);
    EXPECT_EQ(inclino->rec(2).mwbb[4][3], 2.5f);
    EXPECT_EQ(inclino->rec(1).stiftb[7].penwidth, 0.4f);
    // Equal bytes also cover the written fields that are not compared one by one.
    EXPECT_EQ(dokumentbytes(), a);
}

} // namespace
