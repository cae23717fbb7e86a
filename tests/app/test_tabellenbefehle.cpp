// Tables on the sheet as a user reaches them: command 311 through the
// dispatcher with test responders (new table, base data, headings, values
// form, heat-extraction generator, delete), undo, the sheet tools' row and
// the document round trip.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "legends/tabelle.h"
#include "legends/tabellenwerte.h"
#include "platform/folders.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sheet/blattobjekte.h"
#include "tests/support/dialogantworten.h"

#include <gtest/gtest.h>

namespace
{

using antwort::meldung;
using antwort::vorlage;

/// The id of the control whose caption, blanks aside, is `text` (0 when none).
int steuerung(platform::TemplateDialog& d, const QString& text)
{
    // Ids are tried from 101 to 799 and the first match wins, so a caption used twice gives the
    // lower id. Only outer blanks are ignored: the "&" of a button's shortcut must be part of
    // `text`. As the present text is compared, an edit field can also be found by its default
    // content.
    for (int id = 101; id < 800; ++id)
        if (d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

/// Presses the button `text` in the next dialog, titled `titel`, after `vorher`.
void druecken(const QString& titel, const QString& text, std::function<void(platform::TemplateDialog&)> vorher = {})
{
    // Nothing is pressed here. The lambda runs later, when a command opens the dialog, so it
    // captures by value: the arguments of this call are gone by then. Answers must therefore be
    // queued in the order in which the dialogs appear.
    platform::queueResponder([=](platform::ModalRequest& r) {
        // Only the beginning is compared, so "Tabelle: " fits the editor of any table, whatever
        // its name.
        EXPECT_TRUE(r.title.startsWith(titel)) << r.title.toStdString() << " / " << titel.toStdString();
        platform::TemplateDialog& d = vorlage(r);
        if (vorher)
            vorher(d);
        const int id = steuerung(d, text);
        EXPECT_NE(id, 0) << "no button " << text.toStdString();
        d.click(id);
        return 0;
    });
}

/// Acts on the next values form.
void werteform(std::function<void(platform::GridForm&)> f)
{
    platform::queueResponder([f](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::Form);
        // The cast is right only for a modal of kind Form, which is why the kind is checked first.
        f(*static_cast<platform::GridForm*>(r.object));
        return 0;
    });
}

// Fixture that gives each test a freshly started program with one new sheet. Tests queue their
// dialog answers with aktion(), possibly several deep, and ende() adds the answers for leaving and
// then runs command 311, which uses them up.
class Tabellenbefehle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        // Set to a known value so that a later EXPECT_FALSE(datengesichert) shows that the command
        // under test cleared it.
        datengesichert = true;
    }
    void TearDown() override
    {
        // This has to come before clearResponders(), which would empty the queue and hide an
        // expected dialog that never opened.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }

    /// Opens the editor on table nr (the list shows it), runs the action
    /// `aktion` with what follows queued by `danach`, then leaves.
    void aktion(int nr, const QString& knopf, std::function<void()> danach)
    {
        // The list is answered by caption: "&neue" for nr 0, otherwise the table's name trimmed
        // and cut to 15 characters. The name is read now, not when the list opens, so it must be
        // set before this call.
        druecken(QStringLiteral("Tabellen"), nr == 0 ? QStringLiteral("&neue") : handletab->tabelle(nr).myname.trimmed().left(15));
        druecken(QStringLiteral("Tabelle: "), knopf);
        // Called at once, but it only queues: its answers land behind the action button and before
        // those that ende() appends.
        if (danach)
            danach();
    }
    void ende()
    {
        // After the action the editor is shown again, then the list, so both need an answer. All
        // dialogs run inside the befehlausfuehren() call below, and results can be checked as soon
        // as ende() returns.
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
        befehlausfuehren(311);
    }

    /// A borehole with layers down to 1.5, 4.0 and 10.0 m at x 12, top 105.
    void bohrung()
    {
        ASSERT_TRUE(erzeugerks(1));
        anzbohrprofile = 1;
        rks& p = *bohrprofile[1];
        // Room for the layers is reserved before schct and lage() are used. Layers count from 1
        // and `tiefe` is the depth of the lower edge, so the thicknesses are 1.5, 2.5 and 6.0 m.
        ASSERT_TRUE(reserviereschichten(p, 3));
        p.schct = 3;
        p.lage(1).tiefe = 1.5f;
        p.lage(2).tiefe = 4.0f;
        p.lage(3).tiefe = 10.0f;
        p.xpos = 12;
        p.myhoehe = 105;
        p.hoehetext = QStringLiteral("105.00");
        p.bez = QStringLiteral("BK 1");
    }
};

} // namespace

TEST_F(Tabellenbefehle, StartUpAttachesTheTables)
{
    ASSERT_NE(handletab, nullptr);
    // The services are only tested for being set; none of them is called.
    EXPECT_TRUE(tabellendienste().undospeichern && tabellendienste().geaendert && tabellendienste().neuzeichnen &&
                tabellendienste().status);
    EXPECT_TRUE(blattart(Blattart::Tabellen).selektieren);
    bool gefunden = false;
    for (const Befehlszeile& z : befehlstabelle())
        if (z.id == 311)
            gefunden = bool(z.ausfuehren);
    EXPECT_TRUE(gefunden) << "command 311 is attached";
}

TEST_F(Tabellenbefehle, NewTableThroughTheEditorAndUndo)
{
    aktion(0, QStringLiteral("&Grunddaten"), [] {
        druecken(QStringLiteral("Grunddaten: Tabelle 1"), QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
            // The name field has no label to search for here, so it is found by the default name
            // it still holds.
            d.typeText(steuerung(d, QStringLiteral("Tabelle 1")), QStringLiteral("Wassergehalt"));
        });
    });
    ende();
    ASSERT_EQ(handletab->anztabellen, 1);
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Wassergehalt"));
    EXPECT_FALSE(datengesichert) << "a new table is a change";

    // The number of undo steps the editor leaves is not fixed by this test, so it undoes until the
    // list is empty.
    while (rueckgaengig->anzahlundo() > 0)
        befehlausfuehren(201);
    EXPECT_EQ(handletab->anztabellen, 0) << "undo gives back the sheet without the table";
}

TEST_F(Tabellenbefehle, DeleteAndDuplicate)
{
    handletab->anztabellen = 2;
    handletab->tabelle(1).myname = QStringLiteral("Erste");
    handletab->tabelle(2).myname = QStringLiteral("Zweite");
    aktion(1, QStringLiteral("&duplizieren"), [] {
        // The copy still bears the name "Erste", so its base data and its editor are both expected
        // under that title. The last answer confirms the deletion.
        druecken(QStringLiteral("Grunddaten: Erste"), QStringLiteral("&Abbruch"));
        druecken(QStringLiteral("Tabelle: Erste"), QStringLiteral("&löschen"));
        meldung(nullptr, 1);
    });
    // Command 311 is run directly: ende() would queue two more answers for leaving, which this
    // sequence does not expect after the deletion.
    befehlausfuehren(311);
    ASSERT_EQ(handletab->anztabellen, 2) << "one duplicated, then the copy deleted";
    EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Erste"));
    EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Zweite"));
}

// The values form: an expression in a cell, sorting by depth, the close
// box undoing what was typed.
TEST_F(Tabellenbefehle, ValuesFormTakesExpressionsSortsAndCancelsOnTheCloseBox)
{
    handletab->anztabellen = 1;
    ttabelle& t = handletab->tabelle(1);
    t.anzzeilen = 3;
    aktion(1, QStringLiteral("&Werte ändern"), [] {
        werteform([](platform::GridForm& f) {
            // Three table rows plus two heading rows make five, so form row 2 is table row 1.
            // Column 1 holds the depth and column 2 the first value, wert[0].
            ASSERT_EQ(f.rowCount(), 5);
            EXPECT_EQ(f.cell(0, 1), QStringLiteral("Tiefe"));
            EXPECT_TRUE(f.typeCell(2, 1, QStringLiteral("5")));
            EXPECT_TRUE(f.typeCell(3, 1, QStringLiteral("2")));
            EXPECT_TRUE(f.typeCell(4, 1, QStringLiteral("4*2")));
            EXPECT_TRUE(f.typeCell(2, 2, QStringLiteral("fünf")));
            f.click(TTabellenwerte::OKButton);
        });
    });
    ende();
    // Depths 5, 2 and 4*2 = 8 come back sorted as 2, 5, 8, and "fünf" has moved with its depth
    // from row 1 to row 2.
    EXPECT_EQ(t.tabzeile[1].tiefe, 2.0);
    EXPECT_EQ(t.tabzeile[2].tiefe, 5.0);
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("fünf"));
    EXPECT_EQ(t.tabzeile[3].tiefe, 8.0);
    EXPECT_FALSE(datengesichert);

    QString text;
    aktion(1, QStringLiteral("&Werte ändern"), [&text] {
        werteform([](platform::GridForm& f) {
            f.typeCell(2, 1, QStringLiteral("x"));
            f.click(TTabellenwerte::OKButton);
            EXPECT_FALSE(f.isClosed()) << "a bad depth keeps the form open";
            f.typeCell(2, 1, QStringLiteral("0.5"));
            f.pressCloseBox();
        });
        // The error message opens during the OK click, while the form's answer is still running,
        // so it is queued after the form. `text` is captured by reference and must live until
        // ende() has run.
        meldung(&text, 1);
    });
    ende();
    EXPECT_EQ(text, QStringLiteral("Eingabefehler (Tiefe) in Zeile 1"));
    EXPECT_EQ(t.tabzeile[1].tiefe, 2.0) << "the close box is a cancel";

    // The cancel button gives the rows back as they were, after a sort too.
    aktion(1, QStringLiteral("&Werte ändern"), [] {
        werteform([](platform::GridForm& f) {
            // With 9 typed, the depths 2, 5, 8 become 9, 5, 8 and sort to 5, 8, 9. Cancel must
            // therefore restore the order of the rows as well as the typed value.
            f.typeCell(2, 1, QStringLiteral("9"));
            f.click(TTabellenwerte::SortButton);
            f.click(TTabellenwerte::CanButton);
        });
    });
    ende();
    EXPECT_EQ(t.tabzeile[1].tiefe, 2.0);
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("fünf"));
    EXPECT_EQ(t.tabzeile[3].tiefe, 8.0);
}

// A borehole with layers down to 1.5, 4.0 and 10.0 m, 20 W/m, thickness
// column on: rows 1.50 / 2.50 / 6.00 thick, extraction 30, 50, 120.
TEST_F(Tabellenbefehle, HeatExtractionTableFromABorehole)
{
    bohrung();
    handletab->anztabellen = 1;
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"));
    });
    ende();
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.binerdwaerme, 5);
    EXPECT_EQ(t.anzspalten, 4);
    ASSERT_EQ(t.anzzeilen, 3);
    const char* dicke[] = {"1.50", "2.50", "6.00"};
    const char* entzug[] = {"30.0", "50.0", "120.0"};
    // Extraction is thickness times 20 W/m: 1.5 gives 30, 2.5 gives 50 and 6.0 gives 120, together
    // 200. Table rows count from 1, the arrays here from 0.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QString::fromLatin1(dicke[r - 1]));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[1], QStringLiteral("20.0"));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[2], QString::fromLatin1(entzug[r - 1]));
    }
    EXPECT_DOUBLE_EQ(t.getsummeentzugsleistung(), 200.0);
    // The table is placed 4 to the right of the borehole's x of 12 and level with its top at 105.
    EXPECT_EQ(t.xleg, 16.0);
    EXPECT_EQ(t.yleg, 105.0);
    EXPECT_EQ(t.myname, QStringLiteral("Entzugsleistung VDI 4640 (1.800 h/a)"));

    // The values form of the heat table: 2*20 in row 1, then a factor.
    aktion(1, QStringLiteral("&Werte ändern"), [] {
        werteform([](platform::GridForm& f) {
            ASSERT_EQ(f.columnCount(), 3);
            EXPECT_TRUE(f.isButtonVisible(TTabellenwerte::WerteChangeButton));
            // In the heat table form column 2 is wert[1], not wert[0] as in the plain table. 2*20
            // gives 40, and the extraction follows as 40 * 1.5 = 60.
            f.typeCell(2, 2, QStringLiteral("2*20"));
            f.click(TTabellenwerte::OKButton);
        });
    });
    ende();
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("40.0"));
    EXPECT_EQ(t.tabzeile[1].wert[2], QStringLiteral("60.0"));

    aktion(1, QStringLiteral("&Werte ändern"), [] {
        werteform([](platform::GridForm& f) {
            // The click opens the factor dialog answered further down, which is queued second
            // because it appears while the form is running. Factor 0.5 turns 40 into 20 and 20
            // into 10, in the form only until OK.
            f.click(TTabellenwerte::WerteChangeButton);
            EXPECT_EQ(f.cell(2, 2).trimmed(), QStringLiteral("20.0"));
            EXPECT_EQ(f.cell(3, 2).trimmed(), QStringLiteral("10.0"));
            f.click(TTabellenwerte::CanButton);
        });
        druecken(QStringLiteral("Bestätigen"), QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
            d.typeText(steuerung(d, QStringLiteral("1.0")), QStringLiteral("0.5"));
        });
    });
    ende();
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("40.0")) << "Abbruch leaves the table as it was";
}

TEST_F(Tabellenbefehle, DocumentRoundTripAndTheSheetTools)
{
    handletab->anztabellen = 2;
    handletab->tabelle(1).myname = QStringLiteral("Eins");
    handletab->tabelle(2).anzspalten = 4;
    // The outer blanks are deliberate: the byte comparison below would show a reader or writer
    // that trims cell texts.
    handletab->tabelle(2).tabzeile[1].wert[2] = QStringLiteral(" x ");
    const QByteArray eins = dokumentbytes();
    // With `false` the document read replaces the present tables, so the count stays 2; with
    // `true` it is appended, giving 2 + 2 = 4 with "Eins" again as number 3.
    ASSERT_EQ(dokumentauslesen(eins, QStringLiteral("a.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(handletab->anztabellen, 2);
    EXPECT_EQ(dokumentbytes(), eins);

    // Appending the same document adds its tables after these.
    ASSERT_EQ(dokumentauslesen(eins, QStringLiteral("a.kzq"), true).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(handletab->anztabellen, 4);
    EXPECT_EQ(handletab->tabelle(3).myname, QStringLiteral("Eins"));

    // Copy and paste through the sheet tools' row.
    const Blattobjektart& art = blattart(Blattart::Tabellen);
    art.allesmarkieren();
    EXPECT_TRUE(art.istwasselektiert());
    tklemmbrett ck;
    art.putklemmbrett(ck);
    // Each selected table puts one such marker on the clipboard, hence four for the four tables.
    EXPECT_EQ(ck.zeichenketten.count(QStringLiteral("Klemmbrett Tabelle")), 4);
    // The selection has to be lifted first, since loeschen() would otherwise act on all four
    // tables marked above.
    art.deselektieren();
    art.loeschen();
    EXPECT_EQ(handletab->anztabellen, 4) << "nothing selected, nothing deleted";
}
