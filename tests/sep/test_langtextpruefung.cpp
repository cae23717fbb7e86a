// The assignment of the SEP fields to the long texts A1, A2 and B as the
// user meets it in the running program: the dialog behind "&Langtexte" of
// the menu "SEP-Kürzel" opened several times (what each opening shows after
// OK and after a cancel, the radio buttons click by click, moves inside a
// text and between texts at the drop row, refused drops that must leave
// their source alone, emptied and full texts), and the table in the files:
// empty texts kept by the document, gaps in a settings file, a document's
// table against the interpreter's options, appending a document (which
// takes the defaults of those options) and undoing it, and a fresh start.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/schichttexte.h"
#include "sep/quorseptexte.h"
#include "sep/quorseptextedialog.h"
#include "sep/sep.h"
#include "tests/sep/langtextablauf.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <vector>

using platform::TemplateDialog;

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

using namespace langtextablauf;

/// Row r of the table, all its places.
Zeile zeile(int r)
{
    Zeile v;
    for (int i = 1; i <= QuorSepTexte.getiende(); ++i)
        v.push_back(QuorSepTexte.gettextnr(r, i));
    return v;
}

/// The table the program starts with: A1 main soil, A2 colour, B secondary soil.
const Zeile grundtabelle{1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0};

/// Which of the three radio buttons are checked, as "A1", "A2", "B".
QStringList aktiv(TemplateDialog& d)
{
    QStringList a;
    if (d.isChecked(idRadioTextA1))
        a << QStringLiteral("A1");
    if (d.isChecked(idRadioTextA2))
        a << QStringLiteral("A2");
    if (d.isChecked(idRadioTextB))
        a << QStringLiteral("B");
    return a;
}

/// The 23 lines of the block of a table.
QStringList blockvon(const Zeile& werte)
{
    QStringList b{QStringLiteral("3"), QStringLiteral("7")};
    for (int w : werte)
        b << QString::number(w);
    return b;
}

// ---------------------------------------------------------------------------

class LangtextPruef : public LangtextProgramm
{
};

class LangtextPruefDialog : public LangtextPruef
{
};
class LangtextPruefDatei : public LangtextPruef
{
};

} // namespace

// ===========================================================================
// The dialog

TEST_F(LangtextPruefDialog, EachOpeningShowsTheTableTheActiveTextAndTheFirstField)
{
    ASSERT_EQ(tabelle(), grundtabelle);
    // First opening: the controls with their texts, the table, A1 active.
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Zuordnung Sep zu Langtexten definieren"));
        EXPECT_EQ(d.text(idLabel1), QStringLiteral("SEP-Datenfelder:"));
        EXPECT_EQ(d.text(idRadioTextA1), QStringLiteral("Text A1"));
        EXPECT_EQ(d.text(idRadioTextA2), QStringLiteral("Text A2"));
        EXPECT_EQ(d.text(idRadioTextB), QStringLiteral("Text B"));
        EXPECT_EQ(d.text(idAddButton), QStringLiteral(">>"));
        EXPECT_EQ(d.text(idOKButton), QStringLiteral("&OK"));
        EXPECT_EQ(d.text(idCanButton), QStringLiteral("&Abbruch"));
        EXPECT_EQ(d.text(idStandardButton), QStringLiteral("&Standard"));
        EXPECT_EQ(d.text(idInfoButton), QStringLiteral("&Info"));
        EXPECT_TRUE(d.isDefaultButton(idOKButton));
        EXPECT_EQ(eintraege(d, idSepDatenfeld), (QStringList{hb, nb, fa, ge, st, zu, prob}));
        EXPECT_EQ(d.currentIndex(idSepDatenfeld), 0);
        EXPECT_EQ(eintraege(d, idTextA1), QStringList{hb});
        EXPECT_EQ(eintraege(d, idTextA2), QStringList{fa});
        EXPECT_EQ(eintraege(d, idTextB), QStringList{nb});
        EXPECT_EQ(aktiv(d), QStringList{"A1"});

        // The radio buttons one by one: exactly one is checked, and ">>"
        // goes to the text checked last.
        d.click(idRadioTextA2);
        EXPECT_EQ(aktiv(d), QStringList{"A2"});
        d.click(idRadioTextB);
        EXPECT_EQ(aktiv(d), QStringList{"B"});
        d.click(idRadioTextA1);
        EXPECT_EQ(aktiv(d), QStringList{"A1"});
        d.selectItem(idTextB, 0); // clicking a text's list makes it active
        EXPECT_EQ(aktiv(d), QStringList{"B"});
        d.selectItem(idSepDatenfeld, 4);
        d.click(idAddButton);
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{nb, st}));
        EXPECT_EQ(eintraege(d, idTextA1), QStringList{hb});
        d.click(idOKButton);
    });
    EXPECT_EQ(tabelle(), (Zeile{1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 2, 5, 0, 0, 0, 0, 0}));

    // Second opening: the table as kept, B still the active text, the first
    // data field chosen again; then changes that are cancelled.
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(eintraege(d, idTextA1), QStringList{hb});
        EXPECT_EQ(eintraege(d, idTextA2), QStringList{fa});
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{nb, st}));
        EXPECT_EQ(aktiv(d), QStringList{"B"});
        EXPECT_EQ(d.currentIndex(idSepDatenfeld), 0);
        d.doubleClickItem(idSepDatenfeld, 6);
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{nb, st, prob}));
        d.dragItem(idTextA1, 0, idTextA2, 0);
        d.click(idCanButton);
    });
    EXPECT_EQ(tabelle(), (Zeile{1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 2, 5, 0, 0, 0, 0, 0}));

    // Third opening: the cancelled changes are not shown; Escape cancels too.
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(eintraege(d, idTextA1), QStringList{hb});
        EXPECT_EQ(eintraege(d, idTextA2), QStringList{fa});
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{nb, st}));
        d.click(idStandardButton);
        EXPECT_EQ(eintraege(d, idTextB), QStringList{nb});
        d.pressEscape();
    });
    EXPECT_EQ(tabelle(), (Zeile{1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 2, 5, 0, 0, 0, 0, 0}));
}

TEST_F(LangtextPruefDialog, MovesInsideATextAndBetweenTextsLandAtTheDropRow)
{
    langtexte([](TemplateDialog& d) {
        d.click(idRadioTextA1);
        for (int f : {3, 4, 5}) {
            d.selectItem(idSepDatenfeld, f);
            d.click(idAddButton);
        }
        ASSERT_EQ(eintraege(d, idTextA1), (QStringList{hb, ge, st, zu}));
        // Inside the text: downwards onto the third row, upwards onto the first.
        EXPECT_TRUE(d.dragItem(idTextA1, 0, idTextA1, 2));
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{ge, st, hb, zu}));
        EXPECT_TRUE(d.dragItem(idTextA1, 3, idTextA1, 0));
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{zu, ge, st, hb}));
        // From B onto the second row of A1: it leaves B.
        EXPECT_TRUE(d.dragItem(idTextB, 0, idTextA1, 1));
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{zu, nb, ge, st, hb}));
        EXPECT_EQ(eintraege(d, idTextB), QStringList{});
        // From the data fields onto the second row of A2.
        EXPECT_TRUE(d.dragItem(idSepDatenfeld, 6, idTextA2, 0));
        EXPECT_TRUE(d.dragItem(idSepDatenfeld, 0, idTextA2, 1));
        EXPECT_EQ(eintraege(d, idTextA2), (QStringList{prob, hb, fa}));
        // A1's main soil dropped onto A2, which holds it already: refused,
        // and A1 keeps it where it was.
        EXPECT_FALSE(d.dragItem(idTextA1, 4, idTextA2, 0));
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{zu, nb, ge, st, hb}));
        EXPECT_EQ(eintraege(d, idTextA2), (QStringList{prob, hb, fa}));
        // From A2 far below the last row of the empty B, then of A1.
        EXPECT_TRUE(d.dragItem(idTextA2, 2, idTextB, 9));
        EXPECT_TRUE(d.dragItem(idTextA2, 0, idTextA1, 9));
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{zu, nb, ge, st, hb, prob}));
        EXPECT_EQ(eintraege(d, idTextA2), QStringList{hb});
        EXPECT_EQ(eintraege(d, idTextB), QStringList{fa});
        d.click(idOKButton);
    });
    EXPECT_EQ(zeile(1), (Zeile{6, 2, 4, 5, 1, 7, 0}));
    EXPECT_EQ(zeile(2), (Zeile{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(3), (Zeile{3, 0, 0, 0, 0, 0, 0}));
    // The next opening shows the same order.
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{zu, nb, ge, st, hb, prob}));
        d.click(idOKButton);
    });
}

TEST_F(LangtextPruefDialog, FullTextTakesNothingMoreAndAnEmptiedTextStartsAtTheTop)
{
    langtexte([](TemplateDialog& d) {
        // B filled by dropping every field onto its first row: reversed order.
        for (int f = 0; f < 7; ++f)
            d.dragItem(idSepDatenfeld, f, idTextB, 0);
        ASSERT_EQ(eintraege(d, idTextB), (QStringList{prob, zu, st, ge, fa, hb, nb}));
        const int piepser = platform::beepCount();
        d.click(idRadioTextB);
        d.selectItem(idSepDatenfeld, 2);
        d.click(idAddButton);
        EXPECT_EQ(platform::beepCount(), piepser + 1) << "the refused add beeps";
        EXPECT_FALSE(d.dragItem(idTextA2, 0, idTextB, 3));
        EXPECT_EQ(eintraege(d, idTextA2), QStringList{fa}) << "a refused drop leaves its source alone";
        EXPECT_EQ(d.itemCount(idTextB), 7);
        // A1 emptied with the Delete key, then a field added: it stands first.
        d.selectItem(idTextA1, 0);
        EXPECT_TRUE(d.pressKey(idTextA1, platform::VK_DELETE));
        EXPECT_EQ(eintraege(d, idTextA1), QStringList{});
        d.click(idRadioTextA1);
        d.doubleClickItem(idSepDatenfeld, 5);
        EXPECT_EQ(eintraege(d, idTextA1), QStringList{zu});
        d.click(idOKButton);
    });
    EXPECT_EQ(zeile(1), (Zeile{6, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(2), (Zeile{3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(3), (Zeile{7, 6, 5, 4, 3, 1, 2}));
}

TEST_F(LangtextPruefDialog, StandardButtonIgnoresTheInterpreterOptions)
{
    sep->langtxtmitstrati = JA;
    sep->langtxtmitgenese = JA;
    tabellesetzen({4, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0});
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{ge, prob}));
        d.click(idStandardButton);
        EXPECT_EQ(eintraege(d, idTextA1), QStringList{hb});
        EXPECT_EQ(eintraege(d, idTextA2), QStringList{fa});
        EXPECT_EQ(eintraege(d, idTextB), QStringList{nb});
        d.click(idOKButton);
    });
    EXPECT_EQ(tabelle(), grundtabelle);
}

// ===========================================================================
// The table in the files

TEST_F(LangtextPruefDatei, TextsEmptiedInTheDialogStayEmptyThroughTheDocument)
{
    langtexte([](TemplateDialog& d) {
        for (int id : {int(idTextA1), idTextA2, idTextB}) {
            d.selectItem(id, 0);
            d.click(idPapierkorb);
        }
        d.click(idOKButton);
    });
    ASSERT_EQ(tabelle(), Zeile(21, 0));
    // No field stands in any text: the layer's long texts are empty.
    const lag& l = schicht(QStringLiteral("2.00/qh/S;u/f/br/feu"));
    EXPECT_EQ(s8(l.ftxt), "");
    EXPECT_EQ(s8(l.dtxt11), "");
    EXPECT_EQ(s8(l.dtxt2l), "");

    const QString dok = ordner + QStringLiteral("leer.kzq");
    mitdatei(105, dok);
    ASSERT_GE(stelle(ansizeilen(dok), blockvon(Zeile(21, 0))), 0)
        << "the empty table's block in the document";

    // Back to the defaults, then the document read: the texts are empty
    // again, not the defaults.
    langtexte([](TemplateDialog& d) {
        d.click(idStandardButton);
        d.click(idOKButton);
    });
    ASSERT_EQ(tabelle(), grundtabelle);
    datengesichert = true;
    mitdatei(102, dok);
    EXPECT_EQ(tabelle(), Zeile(21, 0)) << verlauf(p);
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(d.itemCount(idTextA1) + d.itemCount(idTextA2) + d.itemCount(idTextB), 0);
        d.click(idCanButton);
    });
}

TEST_F(LangtextPruefDatei, GapsInASettingsFileAreClosedOnlyAtTheTop)
{
    const QString einst = ordner + QStringLiteral("einst.alg");
    mitdatei(509, einst);
    QStringList z = ansizeilen(einst);
    const qsizetype b = stelle(z, blockvon(grundtabelle));
    ASSERT_GE(b, 0) << "the assignment block in the settings file";
    // A2 reads 0, 3, 6 and B reads 3, 0, 6.
    const Zeile gelueckt{1, 0, 0, 0, 0, 0, 0, 0, 3, 6, 0, 0, 0, 0, 3, 0, 6, 0, 0, 0, 0};
    const QStringList neu = blockvon(gelueckt);
    for (qsizetype i = 0; i < neu.size(); ++i)
        z[b + i] = neu[i];
    ansischreiben(einst, z);

    mitdatei(510, einst);
    EXPECT_EQ(zeile(1), (Zeile{1, 0, 0, 0, 0, 0, 0})) << verlauf(p);
    EXPECT_EQ(zeile(2), (Zeile{3, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(3), (Zeile{3, 0, 6, 0, 0, 0, 0}));

    // The dialog shows the entries of B in order; an added field takes the gap.
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(eintraege(d, idTextA2), (QStringList{fa, zu}));
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{fa, zu}));
        d.click(idRadioTextB);
        d.doubleClickItem(idSepDatenfeld, 6);
        d.click(idOKButton);
    });
    EXPECT_EQ(zeile(3), (Zeile{3, 7, 6, 0, 0, 0, 0}));
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{fa, prob, zu}));
        d.click(idOKButton);
    });
}

TEST_F(LangtextPruefDatei, DocumentKeepsItsTableWhateverTheOptionsSay)
{
    const Zeile eigen{7, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 3, 0, 0, 0, 0, 0};
    tabellesetzen(eigen);
    const QString dok = ordner + QStringLiteral("eigen.kzq");
    mitdatei(105, dok);
    sep->langtxtmitstrati = JA;
    sep->langtxtmitgenese = JA;
    QuorSepTexte.standard(false);
    datengesichert = true;
    mitdatei(102, dok);
    EXPECT_EQ(tabelle(), eigen) << verlauf(p);
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{prob, zu}));
        EXPECT_EQ(eintraege(d, idTextA2), QStringList{});
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{ge, fa}));
        d.click(idOKButton);
    });
}

TEST_F(LangtextPruefDatei, AppendingSetsTheDefaultsOfTheOptionsAndUndoBringsTheTableBack)
{
    // The document appended holds a table of its own, which is read over.
    tabellesetzen({6, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0});
    const QString dok = ordner + QStringLiteral("anhang.kzq");
    mitdatei(105, dok);

    // The defaults, shaped by the options for units and genesis in A1.
    struct Fall {
        int strati, genese;
        Zeile a1;
    };
    const Fall faelle[] = {
        {NEIN, NEIN, {1, 0, 0, 0, 0, 0, 0}},
        {JA, NEIN, {5, 1, 0, 0, 0, 0, 0}},
        {NEIN, JA, {1, 4, 0, 0, 0, 0, 0}},
        {JA, JA, {5, 1, 4, 0, 0, 0, 0}},
    };
    const Zeile gewaehlt{5, 1, 0, 0, 0, 0, 0, 3, 6, 0, 0, 0, 0, 0, 2, 7, 0, 0, 0, 0, 0};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "strati " << f.strati << " genese " << f.genese);
        tabellesetzen(gewaehlt);
        sep->langtxtmitstrati = f.strati;
        sep->langtxtmitgenese = f.genese;
        datengesichert = true;
        mitdatei(103, dok);
        EXPECT_EQ(zeile(1), f.a1) << verlauf(p);
        EXPECT_EQ(zeile(2), (Zeile{3, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(zeile(3), (Zeile{2, 0, 0, 0, 0, 0, 0}));

        // The append took a snapshot first: undo gives the table held before.
        befehlausfuehren(201);
        platform::clearResponders();
        EXPECT_EQ(tabelle(), gewaehlt);
    }
}

TEST_F(LangtextPruefDatei, EveryStartBeginsWithTheDefaultTable)
{
    tabellesetzen({7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0});
    programmabbauen();
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({});
    ASSERT_TRUE(sep);
    EXPECT_EQ(tabelle(), grundtabelle);
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(eintraege(d, idTextA1), QStringList{hb});
        EXPECT_EQ(aktiv(d), QStringList{"A1"});
        d.click(idCanButton);
    });
}
