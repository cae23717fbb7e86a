// A second look at the interpreter's settings and the long-text assignment
// as the user meets them: rows with gaps edited entry by entry in the
// assignment dialog, an edited assignment driving the layer texts and coming
// back with the document in a fresh start, assignment blocks of other sizes
// inside a document, every pair of equal groundwater abbreviations reported
// and a refusal repeated, the 240-character fields, and the options and the
// assignment kept in the settings file over a restart.
#include "app/befehl.h"
#include "app/einstellungen.h"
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

#include <memory>
#include <vector>

using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

using namespace langtextablauf;

/// The data fields of long text `r` in their order, gaps left aside.
Zeile folge(int r)
{
    Zeile v;
    for (int i = 1; i <= QuorSepTexte.getiende(); ++i)
        if (const int f = QuorSepTexte.gettextnr(r, i))
            v.push_back(f);
    return v;
}

/// A block of the table: row count, position count, then the entries.
QStringList block(int r, int p, const Zeile& werte)
{
    QStringList z{QString::number(r), QString::number(p)};
    for (int w : werte)
        z << QString::number(w);
    return z;
}

/// Reads a block into the program's table as a settings file would hand it over.
bool blockladen(const QStringList& zeilen)
{
    auto pos = std::make_shared<qsizetype>(0);
    return QuorSepTexte.load(
        [zeilen, pos](QString& z) {
            if (*pos >= zeilen.size())
                return false;
            z = zeilen[(*pos)++];
            return true;
        },
        false);
}

/// The control whose caption reads `text` (mnemonics and blanks aside); 0 when none.
int knopf(TemplateDialog& d, const QString& text) { return steuerelement(d, text); }

/// The ids of the controls of one kind, in creation order.
std::vector<int> vonart(TemplateDialog& d, DialogControlType art)
{
    std::vector<int> r;
    for (int id : d.ids())
        if (d.type(id) == art)
            r.push_back(id);
    return r;
}

/// The edit that follows the static text `label`.
int feldnach(TemplateDialog& d, const QString& label)
{
    bool nach = false;
    for (int id : d.ids()) {
        if (!nach && d.type(id) == DialogControlType::Text && lesbar(d.text(id)) == lesbar(label))
            nach = true;
        else if (nach && d.type(id) == DialogControlType::Edit)
            return id;
    }
    ADD_FAILURE() << "no edit after " << s8(label) << " in " << s8(d.title());
    return 0;
}

const QStringList kGwZeilen{"1) GW (Grundwasserstand):", "2) GW artesisch:", "3) GW gefallen bis:",
                            "4) GW gespannt:",           "5) GW in Ruhe:",   "6) GW angestiegen:"};

/// The six abbreviations in the order of the dialog's rows.
QStringList gwkuerzel()
{
    return {sep->gwendestr_, sep->gwartestr_, sep->gwgefalstr_, sep->gwgespstr_, sep->gwruhestr_, sep->gwangeststr_};
}

// ---------------------------------------------------------------------------

class SepOptZweit : public LangtextProgramm
{
  protected:
    void katalogladen()
    {
        const SepDateiErgebnis e = sep->ladenaus(katalog);
        ASSERT_TRUE(e.ok) << s8(e.meldung);
    }

    /// The program ended and started again on the same settings folder.
    void neustart()
    {
        programmabbauen();
        platform::setConfigFolderForTests(einstordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        ASSERT_TRUE(sep);
        datengesichert = true;
    }

    /// Presses `k` in the menu "SEP-Kürzel" after `vorher` has acted.
    void immenue(const QString& k, std::function<void(TemplateDialog&)> vorher = {})
    {
        antworten(&p, k, [vorher](TemplateDialog& d) {
            EXPECT_EQ(s8(d.title()), "SEP-Kürzel");
            if (vorher)
                vorher(d);
        });
    }
    /// Runs the menu with the answers queued before; every one must be used.
    void menue()
    {
        befehlausfuehren(513);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
    }

    /// The boxes the last command showed after its file dialog.
    std::vector<Gezeigt> boxen() const
    {
        std::vector<Gezeigt> b;
        for (const Gezeigt& g : p)
            if (g.art != platform::ModalKind::FileDialog)
                b.push_back(g);
        return b;
    }
};

class SepOptZweitLangtext : public SepOptZweit
{
};
class SepOptZweitDatei : public SepOptZweit
{
};
class SepOptZweitDialog : public SepOptZweit
{
};

} // namespace

// ===========================================================================
// The assignment dialog on rows with gaps

TEST_F(SepOptZweitLangtext, RowsWithGapsAreEditedEntryByEntryAsTheListsShowThem)
{
    // A1: main soil, gap, unit; A2: colour, gap, additions, samples;
    // B: secondary soil, two gaps, genesis.
    ASSERT_TRUE(blockladen(block(3, 7, {1, 0, 5, 0, 0, 0, 0, 3, 0, 6, 7, 0, 0, 0, 2, 0, 0, 4, 0, 0, 0})));
    ASSERT_EQ(folge(2), (Zeile{3, 6, 7}));
    const int piepser = platform::beepCount();
    langtexte([&](TemplateDialog& d) {
        ASSERT_EQ(eintraege(d, idTextA1), (QStringList{hb, st}));
        ASSERT_EQ(eintraege(d, idTextA2), (QStringList{fa, zu, prob}));
        ASSERT_EQ(eintraege(d, idTextB), (QStringList{nb, ge}));

        // Delete with nothing chosen in the active text: a beep, nothing lost.
        ASSERT_EQ(d.currentIndex(idTextA1), -1);
        d.pressKey(idTextA1, platform::VK_DELETE);
        EXPECT_EQ(platform::beepCount(), piepser + 1);
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{hb, st}));

        // The last entry of A2 moved to its top.
        EXPECT_TRUE(d.dragItem(idTextA2, 2, idTextA2, 0));
        EXPECT_EQ(eintraege(d, idTextA2), (QStringList{prob, fa, zu}));
        // A2's additions onto the second row of B: they leave A2, nothing else does.
        EXPECT_TRUE(d.dragItem(idTextA2, 2, idTextB, 1));
        EXPECT_EQ(eintraege(d, idTextA2), (QStringList{prob, fa}));
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{nb, zu, ge}));
        // A1's unit into the bin, B's genesis back onto the data fields.
        EXPECT_TRUE(d.dragItem(idTextA1, 1, idPapierkorb));
        EXPECT_TRUE(d.dragItem(idTextB, 2, idSepDatenfeld));
        EXPECT_EQ(eintraege(d, idTextA1), QStringList{hb});
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{nb, zu}));
        d.click(idOKButton);
    });
    EXPECT_EQ(folge(1), Zeile{1});
    EXPECT_EQ(folge(2), (Zeile{7, 3}));
    EXPECT_EQ(folge(3), (Zeile{2, 6}));
    // The next opening shows the same lists.
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(eintraege(d, idTextA1), QStringList{hb});
        EXPECT_EQ(eintraege(d, idTextA2), (QStringList{prob, fa}));
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{nb, zu}));
        d.click(idCanButton);
    });
}

// ===========================================================================
// The edited table in the layer texts and the document

TEST_F(SepOptZweitDatei, EditedTableShapesTheLongTextsAndComesBackWithTheDocumentInAFreshStart)
{
    langtexte([](TemplateDialog& d) {
        // A1: the unit dropped above the main soil.
        EXPECT_TRUE(d.dragItem(idSepDatenfeld, 4, idTextA1, 0));
        // A2: colour, genesis, additions.
        d.click(idRadioTextA1 + 1);
        d.doubleClickItem(idSepDatenfeld, 3);
        d.doubleClickItem(idSepDatenfeld, 5);
        // B: secondary soil, then the main soil once more.
        d.click(idRadioTextB);
        d.selectItem(idSepDatenfeld, 0);
        d.click(idAddButton);
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{st, hb}));
        EXPECT_EQ(eintraege(d, idTextA2), (QStringList{fa, ge, zu}));
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{nb, hb}));
        d.click(idOKButton);
    });
    const Zeile gewaehlt = tabelle();
    ASSERT_EQ(folge(1), (Zeile{5, 1}));

    const lag& l = schicht(QStringLiteral("2.00/qh/S;u/f/br/feu"));
    const QString a1 = l.ftxt, a2 = l.dtxt11, b = l.dtxt2l;
    // The parts stand in the chosen order.
    EXPECT_GE(a1.indexOf(QStringLiteral("Holozän")), 0) << s8(a1);
    EXPECT_GT(a1.indexOf(QStringLiteral("Sand")), a1.indexOf(QStringLiteral("Holozän"))) << s8(a1);
    EXPECT_GT(a2.indexOf(QStringLiteral("fluviatil")), a2.indexOf(QStringLiteral("braun"))) << s8(a2);
    EXPECT_GT(a2.indexOf(QStringLiteral("feucht")), a2.indexOf(QStringLiteral("fluviatil"))) << s8(a2);
    EXPECT_GT(b.indexOf(QStringLiteral("Sand")), b.indexOf(QStringLiteral("schluffig"))) << s8(b);
    EXPECT_GE(b.indexOf(QStringLiteral("schluffig")), 0) << s8(b);

    const QString dok = ordner + QStringLiteral("zuordnung.kzq");
    mitdatei(105, dok);
    ASSERT_TRUE(QFile::exists(dok)) << verlauf(p);

    // A fresh start in a fresh settings folder: the default table, then the
    // document brings its own.
    einstordner = platform::newTestFolder();
    neustart();
    katalogladen();
    ASSERT_NE(tabelle(), gewaehlt);
    mitdatei(102, dok);
    EXPECT_TRUE(boxen().empty()) << verlauf(p);
    EXPECT_EQ(tabelle(), gewaehlt);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(s8(bohrprofile[1]->lage(1).ftxt), s8(a1));
    EXPECT_EQ(s8(bohrprofile[1]->lage(1).dtxt11), s8(a2));
    EXPECT_EQ(s8(bohrprofile[1]->lage(1).dtxt2l), s8(b));
    // Interpreted again with the table of the document: the same texts.
    const lag& wieder = schicht(QStringLiteral("2.00/qh/S;u/f/br/feu"));
    EXPECT_EQ(s8(wieder.ftxt), s8(a1));
    EXPECT_EQ(s8(wieder.dtxt11), s8(a2));
    EXPECT_EQ(s8(wieder.dtxt2l), s8(b));
    langtexte([](TemplateDialog& d) {
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{st, hb}));
        EXPECT_EQ(eintraege(d, idTextA2), (QStringList{fa, ge, zu}));
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{nb, hb}));
        d.click(idCanButton);
    });
}

TEST_F(SepOptZweitDatei, BlocksOfOtherSizesInADocumentOpenAndTheRestIsReadInStep)
{
    sep->langtxtmitstrati = NEIN;
    sep->langtxtmitgenese = NEIN;
    schicht(QStringLiteral("2.00/qh/S"));
    const QString dok = ordner + QStringLiteral("block.kzq");
    mitdatei(105, dok);
    const QStringList gesichert = ansizeilen(dok);
    const QStringList grundblock = block(3, 7, {1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0});
    const qsizetype b = stelle(gesichert, grundblock);
    ASSERT_GE(b, 0) << "the assignment block in the document";

    Zeile gross;
    for (int r = 1; r <= 4; ++r)
        for (int i = 1; i <= 8; ++i)
            gross.push_back(r == 1 ? (i <= 2 ? 7 - i : (i == 8 ? 3 : 0)) : (r == 3 && i == 1 ? 4 : (r == 4 ? 5 : 0)));
    struct Fall {
        const char* was;
        QStringList block;
        Zeile a1, a2, b;
    };
    const Fall faelle[] = {
        // Two rows of five: B and the places behind stay as the document's
        // defaults left them; A2's leading gap is closed.
        {"two rows of five", block(2, 5, {6, 7, 0, 0, 0, 0, 0, 4, 0, 0}), {6, 7}, {4}, {2}},
        // Four rows of eight: only the table's part is kept.
        {"four rows of eight", block(4, 8, gross), {6, 5}, {}, {4}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QStringList z = gesichert;
        z.erase(z.begin() + b, z.begin() + b + grundblock.size());
        for (qsizetype i = 0; i < f.block.size(); ++i)
            z.insert(b + i, f.block[i]);
        ansischreiben(dok, z);
        // Something else in the program, so that a refused file shows.
        tabellesetzen({7, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0});
        datengesichert = true;
        mitdatei(102, dok);
        EXPECT_TRUE(boxen().empty()) << verlauf(p);
        EXPECT_EQ(folge(1), f.a1);
        EXPECT_EQ(folge(2), f.a2);
        EXPECT_EQ(folge(3), f.b);
        // Saved again, the document holds a whole block of 3 x 7.
        const QString neu = ordner + QStringLiteral("neu.kzq");
        mitdatei(105, neu);
        QStringList erwartet{QStringLiteral("3"), QStringLiteral("7")};
        for (int w : tabelle())
            erwartet << QString::number(w);
        EXPECT_GE(stelle(ansizeilen(neu), erwartet), 0);
        EXPECT_EQ(ansizeilen(neu).size(), gesichert.size()) << "the blocks behind were read in step";
    }
}

// ===========================================================================
// The groundwater abbreviations

TEST_F(SepOptZweitDialog, EveryPairOfEqualAbbreviationsIsReportedAndARefusalCanBeRepeated)
{
    const QStringList vorher = gwkuerzel();
    // Rows 1, 3 and 5 emptied: three pairs, each with its own box.
    immenue(QStringLiteral("Gr&undwasser"));
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        for (int z : {0, 2, 4})
            d.typeText(feldnach(d, kGwZeilen[z]), QString());
    });
    auto gesehen = std::make_shared<QStringList>();
    const auto boxnotieren = [gesehen](int anzahl) {
        for (int i = 0; i < anzahl; ++i)
            platform::queueResponder([gesehen](platform::ModalRequest& r) {
                EXPECT_EQ(s8(r.title), "Fehler");
                gesehen->append(QString(r.text).remove(QLatin1Char('|')).trimmed());
                return 1;
            });
    };
    boxnotieren(3);
    // Shown again with the rows as typed: row 3 filled, still equal to none
    // but 1 and 5.
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(feldnach(d, kGwZeilen[0]))), "");
        EXPECT_EQ(s8(d.text(feldnach(d, kGwZeilen[2]))), "");
        d.typeText(feldnach(d, kGwZeilen[2]), QStringLiteral("gwc"));
    });
    boxnotieren(1);
    // Once more: now row 5 differs from row 1 only by its capitals, and row
    // 1 is empty; both are taken.
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(feldnach(d, kGwZeilen[2]))), "gwc");
        d.typeText(feldnach(d, kGwZeilen[0]), QStringLiteral("gw"));
        d.typeText(feldnach(d, kGwZeilen[4]), QStringLiteral("GW"));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(*gesehen, (QStringList{"GW Nr. 1 und GW Nr. 3 sind gleich !", "GW Nr. 1 und GW Nr. 5 sind gleich !",
                                     "GW Nr. 3 und GW Nr. 5 sind gleich !", "GW Nr. 1 und GW Nr. 5 sind gleich !"}))
        << verlauf(p);
    QStringList erwartet = vorher;
    erwartet[0] = QStringLiteral("gw");
    erwartet[2] = QStringLiteral("gwc");
    erwartet[4] = QStringLiteral("GW");
    EXPECT_EQ(gwkuerzel(), erwartet);
}

// ===========================================================================
// Fields of 240 characters

TEST_F(SepOptZweitDialog, OverlongEntriesAreCutAtTheFieldsLimit)
{
    const QString lang = QString(300, QLatin1Char('w'));
    immenue(QStringLiteral("&Qualitäten"));
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        d.typeText(feldnach(d, QStringLiteral("sehr stark:")), lang);
    });
    immenue(QStringLiteral("&Zuordnung (Proben)"));
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        d.typeText(feldnach(d, QStringLiteral("Gekernte Probe:")), lang);
    });
    immenue(QStringLiteral("Gr&undwasser"));
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        d.typeText(feldnach(d, kGwZeilen[3]), QString(300, QLatin1Char('g')));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(sep->txtsehrstark.size(), 240);
    EXPECT_EQ(sep->kurztextefuergekernteprobe.size(), 240);
    EXPECT_EQ(s8(sep->gwgespstr_), std::string(240, 'g'));
    // The next opening shows the cut entries.
    immenue(QStringLiteral("&Qualitäten"));
    antworten(&p, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(feldnach(d, QStringLiteral("sehr stark:")))), std::string(240, 'w'));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
}

// ===========================================================================
// The settings file over a restart

TEST_F(SepOptZweitDatei, OptionsAndTableSetInTheDialogsAreThereAfterARestart)
{
    immenue(QStringLiteral("&Proben + Kurztexte"));
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(knopf(d, QStringLiteral("Probentext mit beiden Tiefen")));
        d.click(knopf(d, QStringLiteral("Kurztext mit Genese")));
    });
    immenue(QStringLiteral("&Qualitäten"));
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(feldnach(d, QStringLiteral("schwach:")), QStringLiteral("leicht"));
    });
    immenue(QStringLiteral("&Zuordnung (Proben)"));
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(feldnach(d, QStringLiteral("Sonderprobe:")), QStringLiteral("sp, sx"));
    });
    immenue(QStringLiteral("Gr&undwasser"));
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(feldnach(d, kGwZeilen[1]), QStringLiteral("gwart"));
    });
    immenue(QStringLiteral("&Langtexte"));
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        d.click(idRadioTextB);
        d.doubleClickItem(idSepDatenfeld, 6);
        d.click(idOKButton);
        return 0;
    });
    immenue(QStringLiteral("&fertig"), [](TemplateDialog& d) {
        const int liste = vonart(d, DialogControlType::DropDownList).at(0);
        QStringList trenner;
        for (int i = 0; i < d.itemCount(liste); ++i)
            trenner << d.itemText(liste, i);
        EXPECT_EQ(trenner, (QStringList{", (Komma)", "+ (Plus)", "und", "/"}));
        d.selectItem(liste, 3);
        d.click(knopf(d, QStringLiteral("&Codenummern nach altem Verfahren")));
    });
    menue();
    const int tiefen = sep->probentextmit2tiefen, genese = sep->sktxtmitgenese;
    const int alt = sep->altecodenummernvergabe;
    ASSERT_EQ(sep->hauptbodenmitundtrennen, 3);
    ASSERT_EQ(folge(3), (Zeile{2, 7}));

    // Saved where the program proposes, then the program ended and started.
    mitdatei(509, einstellungsdateiname);
    EXPECT_TRUE(boxen().empty()) << verlauf(p);
    ASSERT_TRUE(QFile::exists(einstellungsdateiname));
    neustart();
    EXPECT_EQ(sep->probentextmit2tiefen, tiefen);
    EXPECT_EQ(sep->sktxtmitgenese, genese);
    EXPECT_EQ(s8(sep->txtschwach), "leicht");
    EXPECT_EQ(s8(sep->kurztextefuersonderprobe), "sp, sx");
    EXPECT_EQ(s8(sep->gwartestr_), "gwart");
    EXPECT_EQ(sep->hauptbodenmitundtrennen, 3);
    EXPECT_EQ(sep->altecodenummernvergabe, alt);
    EXPECT_EQ(folge(3), (Zeile{2, 7}));

    // What the dialogs show at their first opening after the start.
    immenue(QStringLiteral("&Qualitäten"), [](TemplateDialog& d) {
        EXPECT_EQ(d.currentIndex(vonart(d, DialogControlType::DropDownList).at(0)), 3);
    });
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(feldnach(d, QStringLiteral("schwach:")))), "leicht");
    });
    immenue(QStringLiteral("&Langtexte"));
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        EXPECT_EQ(eintraege(d, idTextB), (QStringList{nb, prob}));
        d.click(idCanButton);
        return 0;
    });
    immenue(QStringLiteral("&fertig"));
    menue();
}
