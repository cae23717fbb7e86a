// The interpreter's settings as the user meets them through the menu
// "SEP-Kürzel" (command 513), control by control: what each dialog shows
// when it opens, what it shows at its next opening after OK, after
// "Abbruch" and after Escape; the catalogue editor opened from each table
// button, its rows read back on every button but "Abbruch", its pages at
// the edges of the table and the sort of a large table; the options block
// of the settings file at its version gates; and the legend search where
// several catalogue entries could answer.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/ergebnisfenster.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/sep.h"
#include "sep/sepmenue.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

// Comparing std::string lets failures print readable text and lets UTF-8 literals stand on the
// other side.
std::string s8(const QString& s) { return s.toStdString(); }

// ---------------------------------------------------------------------------
// A catalogue of our own

struct Eintrag {
    // Abbreviation, long text and output abbreviation, in the order in which the catalogue file
    // stores them.
    QString sk, sl, sku;
    int code = 0;
    // Column letter of the entry; '-' stands for none, as in the tables that have no such column.
    char spal = '-';
};

using Bloecke = std::vector<std::vector<Eintrag>>;

// fromUtf8 is needed because the literals hold umlauts. Code and column letter may be left out for
// tables that do not use them.
Eintrag e(const char* sk, const char* sl, const char* sku, int code = 0, char spal = '-')
{
    return Eintrag{QString::fromUtf8(sk), QString::fromUtf8(sl), QString::fromUtf8(sku), code, spal};
}

/// Eight blocks in file order; the first entry of every table is a word of
/// its own, so that an editor shows at once which table it holds.
Bloecke grundkatalog()
{
    // The position decides the table: 0 stratigraphy, 1 main soils, 2 secondary soils, 3
    // properties, 4 genesis, 5 colours, 6 additions, 7 samples. Tests replace single blocks by
    // this index, so the order must not change.
    return {
        {e("qh", "Holozän", "qh"), e("qp", "Pleistozän", "qp")},
        {e("S", "Sand", "S", 30), e("G", "Kies", "G", 10), e("U", "Schluff", "U", 50)},
        {e("u", "schluffig", "u", 51), e("s", "sandig", "s", 32)},
        {e("kf", "klüftig", "kf", 0, 'b'), e("vw", "verwittert", "vw", 0, 'd')},
        {e("f", "fluviatil", "f", 80), e("g", "glazial", "g", 81)},
        {e("br", "braun", "br"), e("gr", "grau", "gr")},
        {e("feu", "feucht", "feu", 0, 'c'), e("gw", "Grundwasser", "gw", 0, '3')},
        {e("kp", "Kernprobe", "kp"), e("bgp", "Beutelprobe", "bgp")},
    };
}

/// The catalogue file of the blocks: Windows-1252, CR LF.
QByteArray katalogbytes(const Bloecke& b)
{
    // One label for each of the eight blocks, so `b` may not hold more than eight. The last block
    // has no label and its line carries the count alone.
    static const char* const label[] = {"Stratigraphie", "Petrographie Hauptgemenge", "Petrographie Nebengemenge",
                                        "Petrographie Gesteinsart", "Genese", "Farben", "Zusätze", ""};
    QStringList z{QStringLiteral("SEP-Kuerzel")};
    for (size_t i = 0; i < b.size(); ++i) {
        // A block opens with its count and label, such as "3  Petrographie Hauptgemenge". Each
        // entry then takes five lines; the first main soil gives "S", "Sand", "S", "30" and "-".
        QString zaehl = QString::number(b[i].size());
        if (*label[i])
            zaehl += QStringLiteral("  ") + QString::fromUtf8(label[i]);
        z << zaehl;
        for (const Eintrag& x : b[i])
            z << x.sk << x.sl << x.sku << QString::number(x.code) << QString(QLatin1Char(x.spal));
    }
    QStringEncoder enc("windows-1252");
    return enc.encode(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void schreiben(const QString& pfad, const QByteArray& b)
{
    // The file is closed when `f` goes out of scope, so the catalogue is complete on disk before
    // katalogladen has it read. The assertion ends this function alone, not the calling test.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s8(pfad);
    f.write(b);
}

// ---------------------------------------------------------------------------
// Finding controls

/// The control whose caption reads `text` (mnemonics and blanks aside); 0 when none.
int knopf(TemplateDialog& d, const QString& text)
{
    // Group boxes are passed over so that a frame's caption cannot be taken for a control. Plain
    // texts do count, which is why the tests also use this to check that a label is present. Both
    // sides go through lesbar, so callers may write the caption with or without "&".
    for (int id : d.ids())
        if (d.type(id) != DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text))
            return id;
    return 0;
}

/// The ids of the controls of one kind, in creation order.
std::vector<int> vonart(TemplateDialog& d, DialogControlType art)
{
    // Several tests address a control by its place in this list, for instance the third check box
    // as element 2, and so rely on the creation order.
    std::vector<int> r;
    for (int id : d.ids())
        if (d.type(id) == art)
            r.push_back(id);
    return r;
}

/// The edit that follows the static text `label`.
int feldnach(TemplateDialog& d, const QString& label)
{
    // Once the label has been met, the next edit is the answer, whatever texts lie between. A
    // missing label or edit is reported without ending the test, and 0 is returned.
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

/// The text of a control as the program gave it to the builder (blanks kept).
QString bauertext(int id) { return mydiajobu->control(id - 100).stri; }

/// The catalogue editor's cells: row r of the page (0-based), column c (0
/// number, 1 abbreviation, 2 code or column or the empty place, 3 long
/// text, 4 output abbreviation); three rows of buttons and heads come first.
int zelle(int r, int c) { return 100 + kEdErsteZeile + 5 * r + c; }
// Numbers are shown padded, hence the trim. Text that is no number gives 0, which can never pass
// for a first entry, since entries count from 1.
int ersteszeile(TemplateDialog& d) { return d.text(zelle(0, 0)).trimmed().toInt(); }

/// Answers the number dialog with `zahl`.
void zahlantworten(int zahl)
{
    // Finds the field and the default button by kind, so it does not depend on the ids of the
    // number dialog. A request of another kind is answered with 1 instead of being cast, so that
    // the failure is reported and the run goes on.
    platform::queueResponder([zahl](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 1;
        auto& d = *static_cast<TemplateDialog*>(r.object);
        const auto edits = vonart(d, DialogControlType::Edit);
        const auto ok = vonart(d, DialogControlType::DefaultButton);
        EXPECT_FALSE(edits.empty());
        EXPECT_FALSE(ok.empty());
        if (!edits.empty() && !ok.empty()) {
            d.typeText(edits.front(), QString::number(zahl));
            d.click(ok.front());
        }
        return 0;
    });
}

// ---------------------------------------------------------------------------
// The program

class SepOptPruefBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The configuration folder must be in place before programmstarten, so that the program
        // starts from an empty folder of its own and neither reads nor changes settings from
        // elsewhere.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        ASSERT_TRUE(sep);
        // katalogladen appends the file name directly to this path, so the closing slash has to be
        // there.
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        katalogladen(grundkatalog());
        datengesichert = true;
    }
    void TearDown() override
    {
        // Unused answers go first; otherwise one of them could answer a dialog that opens while
        // the program is taken down.
        platform::clearResponders();
        programmabbauen();
    }

    // Replaces the loaded catalogue through the program's own loader, so the tables get their
    // counts as in real use. The running number gives each call a new file: katalog1.TXT from
    // SetUp, katalog2.TXT for the first reload within a test.
    void katalogladen(const Bloecke& b)
    {
        const QString pfad = ordner + QStringLiteral("katalog%1.TXT").arg(++katalognr);
        schreiben(pfad, katalogbytes(b));
        const SepDateiErgebnis r = sep->ladenaus(pfad);
        ASSERT_TRUE(r.ok) << s8(r.meldung);
    }

    /// Runs the menu with the answers queued before; every one must be used.
    void menue()
    {
        // The command returns when the menu has been left, so the whole sequence has to be queued
        // beforehand and its last answer must close the menu. An answer left over shows that the
        // program opened fewer dialogs than expected; the log is printed with it.
        befehlausfuehren(513);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
    }
    /// Presses `k` in the menu after `vorher` has acted.
    void immenue(const QString& k, std::function<void(TemplateDialog&)> vorher = {})
    {
        // The menu comes back after each sub-dialog, so a test calls this once for every button it
        // presses there and once more for "&fertig". `vorher` acts before the press and may read
        // or change list and box.
        antworten(&p, k, [vorher](TemplateDialog& d) {
            EXPECT_EQ(s8(d.title()), "SEP-Kürzel");
            if (vorher)
                vorher(d);
        });
    }
    /// Escape in the next dialog after `vorher` has acted.
    void escape(std::function<void(TemplateDialog&)> vorher = {})
    {
        // Does by hand what antworten does for a button: notes the dialog in the log, lets
        // `vorher` act, then closes it by the key. Another kind of request is logged and answered
        // with 0, because it has no dialog to press a key in.
        platform::queueResponder([this, vorher](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s8(r.title);
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
                p.push_back(g);
                return 0;
            }
            auto& d = *static_cast<TemplateDialog*>(r.object);
            g.titel = d.title();
            p.push_back(g);
            if (vorher)
                vorher(d);
            d.pressEscape();
            return 0;
        });
    }
    // Interprets a short text with the loaded catalogue and the code method set at the moment. An
    // empty result means that no errors were found, which is how tests check that an abbreviation
    // is known.
    std::vector<SepFehler> deuten(const char* kurztext)
    {
        return sep->interpretiere(QString::fromUtf8(kurztext), sep->altecodenummernvergabe);
    }

    QString ordner;
    // Raised before use, so the first file carries the number 1.
    int katalognr = 0;
    // Log of the dialogs and boxes shown. Tests with several passes clear it between them so that
    // a check or a failure message covers the current pass alone.
    Protokoll p;
};

// This class and the two after it add nothing to the base; they give the suites for dialogs,
// editor and legend names of their own, so that each group can be run by itself.
class SepOptPruefDialog : public SepOptPruefBasis
{
};
class SepOptPruefEditor : public SepOptPruefBasis
{
};
class SepOptPruefLegende : public SepOptPruefBasis
{
};

/// The nine options of the dialog "SEP-Kürzel (Kurztexte)" in the order of its boxes.
struct KurztextBox {
    const char* label;
    // A pointer to member lets one loop set and check the options by index instead of repeating
    // the code for each name.
    int tsep::*option;
};
// The position in this table is the position of the check box in the dialog: element 2 is the
// third box. Two neighbouring rows swapped would make the tests below fail.
const KurztextBox kKurztextboxen[] = {
    {"Probentext mit beiden Tiefen", &tsep::probentextmit2tiefen},
    {"Kurztext mit \"/\" trennen", &tsep::sktxtmitgeteilt},
    {"Kurztext mit Stratigraphie", &tsep::sktxtmitstrati},
    {"Kurztext mit Genese", &tsep::sktxtmitgenese},
    {"Kurztext mit Farbe", &tsep::sktxtmitfarbe},
    {"Kurztext mit Zusätzen", &tsep::sktxtmitzusatz},
    {"Kurztext mit freiem Text", &tsep::sktxtmitfreiemtext},
    {"Kurztext: mit '' für sehr gering", &tsep::geringmit2strichen},
    {"Kurztext: mit \"*\" für stark", &tsep::qualitaet_ohneueberstrich},
};

} // namespace

// ===========================================================================
// The menu

TEST_F(SepOptPruefDialog, MenuShowsItsButtonsInOrderAndTheCurrentSeparatorAndCodeMethod)
{
    struct Fall {
        int trennen;
        int alt;
    };
    // The four pairs visit every entry of the list, 0 to 3, and alternate the box, so a menu that
    // always showed its defaults would fail.
    for (const Fall f : {Fall{0, JA}, Fall{1, NEIN}, Fall{2, JA}, Fall{3, NEIN}}) {
        SCOPED_TRACE(f.trennen);
        p.clear();
        sep->hauptbodenmitundtrennen = f.trennen;
        sep->altecodenummernvergabe = f.alt;
        immenue(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            QStringList knoepfe;
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
                    knoepfe << bauertext(id);
            ASSERT_EQ(knoepfe.size(), 16) << s8(knoepfe.join(QLatin1Char('/')));
            EXPECT_EQ(s8(lesbar(knoepfe[0])), "Stratigraphie");
            // The first caption is checked apart, for its words and its accelerator. It is then
            // taken off the list, and the other fifteen are compared with their "&" and padding
            // blanks.
            EXPECT_TRUE(knoepfe[0].startsWith(QStringLiteral("&S"))) << "accelerator on the first letter";
            knoepfe.removeFirst();
            EXPECT_EQ(knoepfe, (QStringList{
                                   "Petrographie &Hauptgemenge  ", "Petrographie &Nebengemenge  ",
                                   "Petrographie Eigen&schaften ", "&Genese        ", "Far&ben        ",
                                   "&Zusätze       ", "P&roben        ", "&laden                      ",
                                   "s&peichern     ", "&Langtexte          ", "&Proben + Kurztexte ",
                                   "&Qualitäten         ", "&Zuordnung (Proben) ", "Gr&undwasser        ",
                                   "&fertig             ",
                               }));
            const int fertig = knopf(d, QStringLiteral("&fertig"));
            EXPECT_TRUE(d.isDefaultButton(fertig));
            QStringList rahmen;
            for (int id : vonart(d, DialogControlType::GroupBox))
                rahmen << lesbar(d.text(id));
            EXPECT_EQ(rahmen, (QStringList{"SEP-Kürzel", "Einstellungen für VRD-LAMINOR"}));
            EXPECT_NE(knopf(d, QStringLiteral("Hauptbodenarten trennen mit:")), 0);
            const auto listen = vonart(d, DialogControlType::DropDownList);
            ASSERT_EQ(listen.size(), 1u);
            EXPECT_EQ(d.itemCount(listen[0]), 4);
            EXPECT_EQ(d.currentIndex(listen[0]), f.trennen) << "preset to the option";
            const int box = knopf(d, QStringLiteral("&Codenummern nach altem Verfahren"));
            ASSERT_NE(box, 0);
            EXPECT_EQ(d.isChecked(box), f.alt == JA);
        });
        // The handler above runs in here. Leaving by "&fertig" takes list and box as they stand,
        // so untouched controls must give back the values they were preset with.
        menue();
        EXPECT_EQ(sep->hauptbodenmitundtrennen, f.trennen) << "left as shown";
        EXPECT_EQ(sep->altecodenummernvergabe, f.alt);
    }
}

TEST_F(SepOptPruefDialog, MenuTakesListAndBoxAfterEveryRunAlsoBeforeASubDialogAndOnEscape)
{
    // Entry 3 ("und") and the box cleared, then "Qualitäten": the options are
    // already taken while the sub-dialog is open, and the menu shows them
    // when it comes back.
    int trennenimunterdialog = -1, altimunterdialog = -1;
    // Element 2 is the third entry of the list. The box starts ticked, so one click clears it.
    immenue(QStringLiteral("&Qualitäten"), [](TemplateDialog& d) {
        d.selectItem(vonart(d, DialogControlType::DropDownList).at(0), 2);
        d.click(knopf(d, QStringLiteral("&Codenummern nach altem Verfahren")));
    });
    // The options are copied here, while the sub-dialog is open. Read after menue() they would
    // already hold what the second visit to the menu has set.
    escape([&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), "Texte: Qualitäten");
        trennenimunterdialog = sep->hauptbodenmitundtrennen;
        altimunterdialog = sep->altecodenummernvergabe;
    });
    // The menu again: as left; now the list changed once more and the menu
    // left by Escape.
    int gezeigt = -1;
    bool angekreuzt = true;
    // The second visit must show element 2 and a cleared box. Choosing element 0 and pressing
    // Escape is still taken: the menu has no cancel, unlike the dialogs it opens.
    escape([&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), "SEP-Kürzel");
        gezeigt = d.currentIndex(vonart(d, DialogControlType::DropDownList).at(0));
        angekreuzt = d.isChecked(knopf(d, QStringLiteral("&Codenummern nach altem Verfahren")));
        d.selectItem(vonart(d, DialogControlType::DropDownList).at(0), 0);
    });
    menue();
    EXPECT_EQ(trennenimunterdialog, 2);
    EXPECT_EQ(altimunterdialog, NEIN);
    EXPECT_EQ(gezeigt, 2);
    EXPECT_FALSE(angekreuzt);
    EXPECT_EQ(sep->hauptbodenmitundtrennen, 0) << "closing the window takes the list too";
    EXPECT_EQ(sep->altecodenummernvergabe, NEIN);
    // Separator 0 is the comma, so "S,G" is written out as "Sand, Kies". This shows that the
    // interpreter works with the value taken on Escape.
    ASSERT_TRUE(deuten("2.40/qh/S,G").empty());
    EXPECT_EQ(s8(sep->spetroh), "Sand, Kies");
}

// ===========================================================================
// "SEP-Kürzel (Kurztexte)"

TEST_F(SepOptPruefDialog, EachShortTextBoxShowsAndSetsItsOwnOption)
{
    for (size_t i = 0; i < std::size(kKurztextboxen); ++i) {
        const KurztextBox& b = kKurztextboxen[i];
        SCOPED_TRACE(b.label);
        // Only this option on: only its box ticked.
        for (const KurztextBox& x : kKurztextboxen)
            (*sep).*(x.option) = NEIN;
        (*sep).*(b.option) = JA;
        p.clear();
        immenue(QStringLiteral("&Proben + Kurztexte"));
        antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            EXPECT_EQ(s8(d.title()), "SEP-Kürzel (Kurztexte)");
            const auto boxen = vonart(d, DialogControlType::CheckBox);
            ASSERT_EQ(boxen.size(), std::size(kKurztextboxen));
            for (size_t k = 0; k < boxen.size(); ++k) {
                EXPECT_EQ(s8(lesbar(d.text(boxen[k]))), kKurztextboxen[k].label) << "box " << k + 1;
                EXPECT_EQ(d.isChecked(boxen[k]), k == i) << kKurztextboxen[k].label;
            }
            // Its own box cleared, the next one ticked.
            d.click(boxen[i]);
            // The ticked box moves on by one, and from the last back to the first: for i = 8 this
            // is box 0. After OK exactly that option must be JA, which proves the way from box to
            // option as well as the way back.
            d.click(boxen[(i + 1) % boxen.size()]);
        });
        immenue(QStringLiteral("&fertig"));
        menue();
        for (size_t k = 0; k < std::size(kKurztextboxen); ++k)
            EXPECT_EQ((*sep).*(kKurztextboxen[k].option), k == (i + 1) % std::size(kKurztextboxen) ? JA : NEIN)
                << kKurztextboxen[k].label;
    }
}

TEST_F(SepOptPruefDialog, ShortTextOptionsAtTheNextOpeningAfterOkCancelAndEscape)
{
    // Nine characters, one for each box in order, "x" for ticked and "." for clear, so that a
    // whole dialog state compares as one string.
    const auto gezeigt = [](TemplateDialog& d) {
        QString s;
        for (int id : vonart(d, DialogControlType::CheckBox))
            s += d.isChecked(id) ? QLatin1Char('x') : QLatin1Char('.');
        return s8(s);
    };
    std::vector<std::string> zustand;
    const auto boxenklicken = [](TemplateDialog& d, std::initializer_list<int> nr) {
        // The numbers count from 0. Each click turns a box over, so what it does depends on the
        // state the dialog opened with.
        const auto boxen = vonart(d, DialogControlType::CheckBox);
        for (int n : nr)
            d.click(boxen.at(size_t(n)));
    };
    // The defaults; boxes 1, 3 and 9 switched and confirmed.
    immenue(QStringLiteral("&Proben + Kurztexte"));
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_TRUE(d.isDefaultButton(knopf(d, QStringLiteral("&OK"))));
        EXPECT_EQ(s8(bauertext(knopf(d, QStringLiteral("&OK")))), "&OK        ");
        EXPECT_EQ(s8(bauertext(knopf(d, QStringLiteral("&Abbruch")))), "&Abbruch   ");
        zustand.push_back(gezeigt(d));
        // From "..xxxx..." these three clicks make "x..xxx..x": the first and the last box go on,
        // the third goes off. The later openings must all show this state.
        boxenklicken(d, {0, 2, 8});
    });
    // Shown as confirmed; everything switched and cancelled.
    immenue(QStringLiteral("&Proben + Kurztexte"));
    antworten(&p, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        zustand.push_back(gezeigt(d));
        boxenklicken(d, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    });
    // Shown as before; switched again and left by Escape.
    immenue(QStringLiteral("&Proben + Kurztexte"));
    // Boxes 3 and 4 are genesis and colour, both ticked at this point. Their options are checked
    // at the end and must still be JA, since Escape counts as "Abbruch" here.
    escape([&](TemplateDialog& d) {
        zustand.push_back(gezeigt(d));
        boxenklicken(d, {3, 4});
    });
    immenue(QStringLiteral("&Proben + Kurztexte"));
    antworten(&p, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { zustand.push_back(gezeigt(d)); });
    immenue(QStringLiteral("&fertig"));
    menue();
    // Defaults: both depths no, "/" no, units, genesis, colour, additions
    // yes, free text no, '' no, "*" no.
    EXPECT_EQ(zustand, (std::vector<std::string>{"..xxxx...", "x..xxx..x", "x..xxx..x", "x..xxx..x"}));
    EXPECT_EQ(sep->probentextmit2tiefen, JA);
    EXPECT_EQ(sep->sktxtmitstrati, NEIN);
    EXPECT_EQ(sep->qualitaet_ohneueberstrich, JA);
    EXPECT_EQ(sep->sktxtmitgenese, JA) << "the clicks before Escape are not taken";
    EXPECT_EQ(sep->sktxtmitfarbe, JA);
}

// ===========================================================================
// "Texte: Qualitäten"

TEST_F(SepOptPruefDialog, IntensityWordsEachInItsRowAndEscapeAfterResetKeepsThem)
{
    // Five different words, so that two rows exchanged in showing or in storing cannot go
    // unnoticed.
    sep->txtsehrschwach = QStringLiteral("w1");
    sep->txtschwach = QStringLiteral("w2");
    sep->txtmittel = QStringLiteral("w3");
    sep->txtstark = QStringLiteral("w4");
    sep->txtsehrstark = QStringLiteral("w5");
    const QStringList labels{"sehr schwach:", "schwach:", "mittel:", "stark:", "sehr stark:"};
    QStringList erst, nachok;
    immenue(QStringLiteral("&Qualitäten"));
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), "Texte: Qualitäten");
        QStringList texte;
        // Edits are a kind of their own, so this list holds the row labels and nothing else.
        for (int id : vonart(d, DialogControlType::Text))
            texte << d.text(id);
        EXPECT_EQ(texte, labels) << "the labels in their order";
        for (const QString& l : labels)
            erst << d.text(feldnach(d, l));
        QStringList k;
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
                k << bauertext(id);
        EXPECT_EQ(k, (QStringList{"&OK      ", "&Abbruch  ", "Zurücksetzen"}));
        EXPECT_TRUE(d.isDefaultButton(knopf(d, QStringLiteral("&OK"))));
        // The word is typed with blanks around it and compared trimmed further down, so the test
        // leaves open whether the dialog keeps them. The fourth row is emptied to show that an
        // empty word is accepted.
        d.typeText(feldnach(d, QStringLiteral("sehr schwach:")), QStringLiteral(" kaum "));
        d.typeText(feldnach(d, QStringLiteral("stark:")), QString());
    });
    immenue(QStringLiteral("&Qualitäten"));
    // "Zurücksetzen" opens the dialog again directly, without a return to the menu. That is why
    // the next answer queued is escape and not immenue. "verloren" is typed beforehand and must
    // not survive.
    antworten(&p, QStringLiteral("Zurücksetzen"), [&](TemplateDialog& d) {
        for (const QString& l : labels)
            nachok << d.text(feldnach(d, l));
        d.typeText(feldnach(d, QStringLiteral("mittel:")), QStringLiteral("verloren"));
    });
    QStringList nachreset;
    escape([&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), "Texte: Qualitäten");
        for (const QString& l : labels)
            nachreset << d.text(feldnach(d, l));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(erst, (QStringList{"w1", "w2", "w3", "w4", "w5"}));
    EXPECT_EQ(nachok[0].trimmed(), QStringLiteral("kaum"));
    EXPECT_EQ(nachok[1], QStringLiteral("w2"));
    EXPECT_EQ(nachok[3], QString()) << "an emptied word is taken empty";
    // The fields hold the defaults after the reset, but the options still hold what the first OK
    // stored: the reset changes the dialog alone, and Escape throws it away.
    EXPECT_EQ(nachreset, (QStringList{"sehr schwach", "schwach", "mittel", "stark", "sehr stark"}));
    EXPECT_EQ(sep->txtsehrschwach.trimmed(), QStringLiteral("kaum")) << "Escape after the reset keeps the words of before";
    EXPECT_EQ(s8(sep->txtmittel), "w3");
    EXPECT_EQ(s8(sep->txtstark), "");
    EXPECT_EQ(s8(sep->txtsehrstark), "w5");
}

// ===========================================================================
// "Zuordnung Kurztexte/Proben"

TEST_F(SepOptPruefDialog, SampleListsDialogShowsItsTextsAndKeepsOrTakesTheLists)
{
    sep->kurztextefuersonderprobe = QStringLiteral("so, sx");
    sep->kurztextefuergekernteprobe = QStringLiteral("kp");
    sep->kurztextefuergestoerteprobe = QStringLiteral("bgp");
    const QStringList zeilen{"Sonderprobe:", "Gekernte Probe:", "Gestörte Probe:"};
    std::vector<QStringList> gezeigt;
    // Notes the three lists as the dialog shows them. It is called at each opening before anything
    // is typed, so an entry describes the result of the dialog before.
    const auto merken = [&](TemplateDialog& d) {
        QStringList l;
        for (const QString& z : zeilen)
            l << d.text(feldnach(d, z));
        gezeigt.push_back(l);
    };
    immenue(QStringLiteral("&Zuordnung (Proben)"));
    escape([&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), "Zuordnung Kurztexte/Proben");
        // These captions are static texts, which knopf finds as well. A result of 0 means that the
        // text is missing.
        for (const char* t : {"Kurztexte aus Proben können einer Probenart zugeordnet werden.",
                              "Mehrere Kurztexte mit Komma(,) trennen.", "Art der Probe", "Kurztext", "Sonderprobe:",
                              "Gekernte Probe:", "Gestörte Probe:"})
            EXPECT_NE(knopf(d, QString::fromUtf8(t)), 0) << t;
        QStringList rahmen;
        for (int id : vonart(d, DialogControlType::GroupBox))
            rahmen << lesbar(d.text(id));
        EXPECT_EQ(rahmen, QStringList{"Zuordnung"});
        EXPECT_EQ(s8(bauertext(knopf(d, QStringLiteral("&OK")))), "&OK      ");
        EXPECT_EQ(s8(bauertext(knopf(d, QStringLiteral("&Abbruch")))), "&Abbruch  ");
        merken(d);
        d.typeText(feldnach(d, QStringLiteral("Sonderprobe:")), QStringLiteral("zz"));
    });
    immenue(QStringLiteral("&Zuordnung (Proben)"));
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        merken(d);
        // One list is emptied and "kp" is added to a second one. The dialog takes both: neither an
        // empty list nor an abbreviation in two lists is refused.
        d.typeText(feldnach(d, QStringLiteral("Sonderprobe:")), QString());
        d.typeText(feldnach(d, QStringLiteral("Gestörte Probe:")), QStringLiteral("bgp,kp"));
    });
    immenue(QStringLiteral("&Zuordnung (Proben)"));
    antworten(&p, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        merken(d);
        d.typeText(feldnach(d, QStringLiteral("Gekernte Probe:")), QStringLiteral("yy"));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    ASSERT_EQ(gezeigt.size(), 3u);
    EXPECT_EQ(gezeigt[0], (QStringList{"so, sx", "kp", "bgp"}));
    EXPECT_EQ(gezeigt[1], gezeigt[0]) << "Escape kept the lists";
    EXPECT_EQ(gezeigt[2], (QStringList{"", "kp", "bgp,kp"}));
    EXPECT_EQ(s8(sep->kurztextefuersonderprobe), "");
    EXPECT_EQ(s8(sep->kurztextefuergekernteprobe), "kp");
    EXPECT_EQ(s8(sep->kurztextefuergestoerteprobe), "bgp,kp");
    // "kp" is in two lists: the cored list is asked first.
    ASSERT_TRUE(deuten("3.00/qh/S////2.0,2(kp);2.5,2(bgp)").empty());
    ASSERT_EQ(sep->aktanzproben, 2);
    EXPECT_EQ(sep->artderprobe[1], 2);
    EXPECT_EQ(sep->artderprobe[2], 3);
}

// ===========================================================================
// "Zuordnung Kurztexte/Grundwasser"

TEST_F(SepOptPruefDialog, GroundwaterRowsShowTheirOwnAbbreviationAndTakeCapitalsAndOneEmptyRow)
{
    // Six different values tie each row to its own option. The rows follow the order of these
    // lines, which is not the order of the options block.
    sep->gwendestr_ = QStringLiteral("ga");
    sep->gwartestr_ = QStringLiteral("gb");
    sep->gwgefalstr_ = QStringLiteral("gc");
    sep->gwgespstr_ = QStringLiteral("gd");
    sep->gwruhestr_ = QStringLiteral("ge");
    sep->gwangeststr_ = QStringLiteral("gf");
    const QStringList zeilen{"1) GW (Grundwasserstand):", "2) GW artesisch:", "3) GW gefallen bis:",
                             "4) GW gespannt:",           "5) GW in Ruhe:",   "6) GW angestiegen:"};
    QStringList erst, nachescape;
    immenue(QStringLiteral("Gr&undwasser"));
    escape([&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), "Zuordnung Kurztexte/Grundwasser");
        for (const char* t : {"Kurztexte Grundwasser können einer Grundwasserart zugeordnet werden.",
                              "Art des Grundwassers", "Kurztext"})
            EXPECT_NE(knopf(d, QString::fromUtf8(t)), 0) << t;
        for (const QString& z : zeilen)
            erst << d.text(feldnach(d, z));
        // "gq" is dropped by Escape, so the next opening must show the same six texts as this one.
        d.typeText(feldnach(d, zeilen[0]), QStringLiteral("gq"));
    });
    immenue(QStringLiteral("Gr&undwasser"));
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        for (const QString& z : zeilen)
            nachescape << d.text(feldnach(d, z));
        // Two entries at the border of the check: capitals, which are allowed, and a single empty
        // row. Only two empty rows would count as equal and be refused.
        d.typeText(feldnach(d, zeilen[2]), QStringLiteral("GWFall"));
        d.typeText(feldnach(d, zeilen[5]), QString());
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(erst, (QStringList{"ga", "gb", "gc", "gd", "ge", "gf"}));
    EXPECT_EQ(nachescape, erst);
    // A refused entry would bring up a box titled "Fehler" before the dialog returns; the log must
    // not hold one.
    for (const Gezeigt& g : p)
        EXPECT_NE(s8(g.titel), "Fehler") << g.alles();
    EXPECT_EQ(s8(sep->gwgefalstr_), "GWFall") << "capitals are letters";
    EXPECT_EQ(s8(sep->gwangeststr_), "") << "one empty row is no pair of equal ones";
    EXPECT_EQ(s8(sep->gwendestr_), "ga");
    EXPECT_EQ(s8(sep->gwgespstr_), "gd");
}

// ===========================================================================
// The catalogue editor

TEST_F(SepOptPruefEditor, EachTableButtonOpensItsOwnTableWithItsColumns)
{
    struct Fall {
        const char* button;
        const char* titel;
        const char* spalte; ///< head of the third column: "Code", "Spalte" or "" (the empty place)
        const char* erstes; ///< first abbreviation of the table
        const char* dritte; ///< third cell of row 1
        int anzahl;
    };
    // The entries come from grundkatalog, whose tables all start with a different abbreviation.
    // `erstes` therefore proves that the button opened its own table, and `dritte` that the third
    // column shows the matching field of the entry.
    const Fall faelle[] = {
        {"&Stratigraphie", "Stratigraphie", "", "qh", "", 2},
        {"Petrographie &Hauptgemenge", "Petrographie Hauptgemenge", "Code", "S", "30", 3},
        {"Petrographie &Nebengemenge", "Petrographie Nebengemenge", "Code", "u", "51", 2},
        {"Petrographie Eigen&schaften", "Petrographie Eigenschaften", "Spalte", "kf", "b", 2},
        {"&Genese", "Genese", "Code", "f", "80", 2},
        {"Far&ben", "Farben", "", "br", "", 2},
        {"&Zusätze", "Zusätze", "Spalte", "feu", "c", 2},
        {"P&roben", "Proben", "", "kp", "", 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        p.clear();
        immenue(QString::fromUtf8(f.button));
        antworten(&p, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            EXPECT_EQ(s8(d.title()), f.titel);
            // Row 0 and row 1.
            const QStringList erwartet{"&vor     ", "&zurück  ", "&Abbruch ", "&fertig  ", "&drucken", "Sortieren",
                                       "&Gehe zu Nr.:"};
            QStringList k;
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
                    k << bauertext(id);
            // Checked first because the lines below read element 7, the button with the count in
            // its caption.
            ASSERT_GE(k.size(), 8) << s8(k.join(QLatin1Char('/')));
            EXPECT_EQ(k.mid(0, 7), erwartet);
            EXPECT_EQ(s8(lesbar(k[7])), "Anzahl Kürzel ändern (" + std::to_string(f.anzahl) + ")");
            EXPECT_TRUE(d.isDefaultButton(100 + kEdFertig));
            EXPECT_EQ(d.text(100 + kEdNummer).trimmed().toInt(), 1) << "the number field holds the first entry";
            // Row 2: the heads.
            QStringList koepfe;
            // Builder numbers 10 to 14 are the heads, after the seven buttons, the number field
            // and the count button.
            for (int n = 10; n <= 14; ++n)
                koepfe << lesbar(d.text(100 + n));
            EXPECT_EQ(koepfe, (QStringList{"Nr.", "Kürzel", QString::fromUtf8(f.spalte), "Langtext", "Kurztext"}));
            // The first row: number, abbreviation, the third cell.
            EXPECT_EQ(ersteszeile(d), 1);
            EXPECT_EQ(s8(d.text(zelle(0, 1)).trimmed()), f.erstes);
            EXPECT_EQ(s8(d.text(zelle(0, 2)).trimmed()), f.dritte);
            // A table without a code or a letter still has a control in the third place, just no
            // edit. Every row therefore keeps five controls, on which the arithmetic of zelle
            // depends.
            if (*f.spalte)
                EXPECT_EQ(d.type(zelle(0, 2)), DialogControlType::Edit);
            else
                EXPECT_NE(d.type(zelle(0, 2)), DialogControlType::Edit);
            EXPECT_EQ(d.type(zelle(0, 3)), DialogControlType::Edit);
            EXPECT_EQ(d.type(zelle(0, 4)), DialogControlType::Edit);
            EXPECT_EQ(d.text(zelle(f.anzahl - 1, 0)).trimmed().toInt(), f.anzahl) << "the page ends with the last entry";
            // The cell after the last entry may exist, as long as it is not a visible edit.
            EXPECT_FALSE(d.isVisible(zelle(f.anzahl, 1)) && d.type(zelle(f.anzahl, 1)) == DialogControlType::Edit)
                << "no row beyond the count";
        });
        immenue(QStringLiteral("&fertig"));
        menue();
    }
}

namespace
{

/// The lines of the result window after a listing, the page's left margin
/// taken off.
QStringList listenzeilen(const QString& gezeigt)
{
    QStringList zeilen = gezeigt.split(QRegularExpression(QStringLiteral("\r?\n")));
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    // -1 means that no heading has been found. In that case, or when the margin is 0, the lines
    // are left as they are.
    qsizetype rand = -1;
    // The listing puts four blanks before "Nr.", so the margin is the place of the heading less 4:
    // found at 9, it gives 5, and five characters are cut from every line. The first heading
    // decides.
    for (const QString& z : zeilen)
        if (rand < 0 && z.contains(QStringLiteral("Nr.  Kürzel")))
            rand = z.indexOf(QStringLiteral("Nr.  Kürzel")) - 4;
    if (rand > 0)
        for (QString& z : zeilen)
            z = z.mid(rand);
    return zeilen;
}

/// A listing line of a table with codes, as the listing builds it.
QString codezeile(int nr, const QString& sk, int code, const QString& sl, const QString& sku)
{
    // Fixed widths: number 3, abbreviation 7, code 3, long text 52, output abbreviation 25, with
    // blanks between. The `true` also cuts longer texts to the width. Number and code stand at the
    // right, so entry 2 with code 10 shows "  2" and " 10".
    QString z = QStringLiteral("   ") + QString::number(nr).rightJustified(3) + QStringLiteral("   ") +
                sk.leftJustified(7, QLatin1Char(' '), true) + QStringLiteral("  ") +
                QString::number(code).rightJustified(3) + QStringLiteral("   ") +
                sl.leftJustified(52, QLatin1Char(' '), true) + QStringLiteral("  ") +
                sku.leftJustified(25, QLatin1Char(' '), true) + QStringLiteral("  ");
    // Trailing blanks are taken off, so the lines compared with this one must not end in blanks
    // either.
    while (z.endsWith(QLatin1Char(' ')))
        z.chop(1);
    return z;
}

/// n colours c1 .. cn with the long texts "Farbe 1" ...
Bloecke mitfarben(int n)
{
    Bloecke b = grundkatalog();
    // Only the colours are exchanged; the other seven tables stay, so short texts with "S" can
    // still be interpreted. The numbers in abbreviation and long text make it visible which entry
    // a row shows.
    b[5].clear();
    for (int i = 1; i <= n; ++i)
        b[5].push_back(Eintrag{QStringLiteral("c%1").arg(i), QStringLiteral("Farbe %1").arg(i),
                               QStringLiteral("C%1").arg(i), 0, '-'});
    return b;
}

} // namespace

TEST_F(SepOptPruefEditor, RowsAreReadBackOnEveryButtonButCancel)
{
    // Typed into the first page, then "&vor" (the same page, the table being
    // short): the rows come back as read: a code that is no whole number
    // is 0, trailing blanks are gone.
    QString nachvor, codenachvor, gezeigt;
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    antworten(&p, QStringLiteral("&vor"), [](TemplateDialog& d) {
        // One input for each reading rule: blanks before and after, a code made of letters, and
        // blanks after the output abbreviation. With three entries there is no further page, so
        // "&vor" reads the rows and shows the same page again.
        d.typeText(zelle(0, 1), QStringLiteral(" Sx   "));
        d.typeText(zelle(0, 2), QStringLiteral("abc"));
        d.typeText(zelle(0, 4), QStringLiteral("Sx  "));
    });
    // Then a long text typed and the listing asked for: it lists the rows as typed.
    antworten(&p, QStringLiteral("&drucken"), [&](TemplateDialog& d) {
        nachvor = d.text(zelle(0, 1));
        codenachvor = d.text(zelle(0, 2)).trimmed();
        d.typeText(zelle(1, 3), QStringLiteral("Grobkies"));
    });
    // "&drucken" first asks where to send the listing; the window is chosen. Its request is then
    // answered by hand, because its text has to be read before it is closed.
    antworten(&p, QStringLiteral("&Fenster"));
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        gezeigt = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    // "&Abbruch" after all this: the table as before.
    antworten(&p, QStringLiteral("&Abbruch"));
    immenue(QStringLiteral("&fertig"));
    menue();
    // The field may be shown padded, so blanks at the end are removed before the comparison, while
    // the leading blank is part of the result.
    while (nachvor.endsWith(QLatin1Char(' ')))
        nachvor.chop(1);
    EXPECT_EQ(s8(nachvor), " Sx") << "leading blank kept, trailing ones gone";
    EXPECT_EQ(s8(codenachvor), "0");
    const QStringList zeilen = listenzeilen(gezeigt);
    // The listing already has the new values of both rows although the editor is still open: it
    // works on the rows as read back, and "&Abbruch" restores the table afterwards.
    EXPECT_TRUE(zeilen.contains(codezeile(1, QStringLiteral(" Sx"), 0, QStringLiteral("Sand"), QStringLiteral("Sx"))))
        << s8(gezeigt);
    EXPECT_TRUE(zeilen.contains(codezeile(2, QStringLiteral("G"), 10, QStringLiteral("Grobkies"), QStringLiteral("G"))))
        << s8(gezeigt);
    EXPECT_EQ(s8(sep->petroh[1].sk), "S");
    EXPECT_EQ(sep->petroh[1].code, 30);
    EXPECT_EQ(s8(sep->petroh[1].sku), "S");
    EXPECT_EQ(s8(sep->petroh[2].sl), "Kies");
    // The old abbreviation is known again and gives its code 30, so the cancel reached the table
    // the interpreter searches and not just the editor.
    ASSERT_TRUE(deuten("1.00//S").empty());
    EXPECT_EQ(sep->geti1(), 30);

    // The same with "&fertig" at the end: kept as read.
    p.clear();
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    antworten(&p, QStringLiteral("&vor"), [](TemplateDialog& d) {
        d.typeText(zelle(0, 1), QStringLiteral("Sx   "));
        // "12x" starts with digits but is not cut to 12: a code counts as a whole number or
        // becomes 0.
        d.typeText(zelle(0, 2), QStringLiteral("12x"));
    });
    antworten(&p, QStringLiteral("&fertig"));
    immenue(QStringLiteral("Petrographie Eigen&schaften"));
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        d.typeText(zelle(0, 2), QStringLiteral(" d"));
        d.typeText(zelle(1, 2), QStringLiteral("   "));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(s8(sep->petroh[1].sk), "Sx");
    EXPECT_EQ(sep->petroh[1].code, 0) << "\"12x\" is no whole number";
    EXPECT_EQ(sep->petroa[1].spal, QLatin1Char('d')) << "the first character of the trimmed field";
    EXPECT_EQ(sep->petroa[2].spal, QLatin1Char('-')) << "a field of blanks is empty";
    // The new abbreviation works without loading anything again, and it still leads to the long
    // text "Sand", which was not touched.
    ASSERT_TRUE(deuten("1.00//Sx").empty());
    EXPECT_EQ(s8(sep->spetroh), "Sand");
}

TEST_F(SepOptPruefEditor, PagesAtTheEdgesOfTheTable)
{
    struct Schritt {
        int knopf;       ///< kEdVor, kEdZurueck or kEdGehezu
        const char* nr;  ///< typed into the number field before "&Gehe zu Nr.:"
    };
    struct Fall {
        int anzahl;
        std::vector<Schritt> schritte;
        // One more than there are steps, because the page on which "&fertig" is pressed is
        // recorded too.
        std::vector<int> erste; ///< the first entry of every page shown
    };
    // A page shows 25 rows and starts at count - 24 at the latest and at 1 at the earliest. With
    // 26 entries "&vor" goes from 1 to 2, not 26, and "&zurück" from 2 to 1. With 500 the jump to
    // 500 starts at 476, the jump to 250 at 250, and "&zurück" then gives 225.
    const Fall faelle[] = {
        {25, {{kEdVor, ""}, {kEdZurueck, ""}}, {1, 1, 1}},
        {26, {{kEdVor, ""}, {kEdVor, ""}, {kEdZurueck, ""}}, {1, 2, 2, 1}},
        {500, {{kEdGehezu, "500"}, {kEdVor, ""}, {kEdGehezu, "250"}, {kEdZurueck, ""}}, {1, 476, 476, 250, 225}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anzahl);
        // Each case loads a catalogue with its own number of colours, which replaces the one from
        // SetUp.
        katalogladen(mitfarben(f.anzahl));
        p.clear();
        std::vector<int> erste;
        std::vector<int> letzte;
        immenue(QStringLiteral("Far&ben"));
        // Records the first and the last number of the page. The long text is compared as well, so
        // the rows must show the entries their numbers name, not just the right numbers.
        const auto merken = [&](TemplateDialog& d) {
            erste.push_back(ersteszeile(d));
            letzte.push_back(d.text(zelle(24, 0)).trimmed().toInt());
            EXPECT_EQ(d.text(100 + kEdNummer).trimmed().toInt(), erste.back()) << "the number field holds the first";
            EXPECT_EQ(s8(d.text(zelle(0, 3)).trimmed()), s8(QStringLiteral("Farbe %1").arg(erste.back())));
        };
        for (const Schritt& s : f.schritte)
            platform::queueResponder([&, s](platform::ModalRequest& r) {
                // The step is captured by value, as the loop variable is gone when the answer is
                // used; the vectors and the case are captured by reference and live until menue()
                // has returned.
                EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
                auto& d = *static_cast<TemplateDialog*>(r.object);
                EXPECT_EQ(s8(d.title()), "Farben");
                merken(d);
                if (s.knopf == kEdGehezu)
                    d.typeText(100 + kEdNummer, QString::fromLatin1(s.nr));
                d.click(100 + s.knopf);
                return 0;
            });
        antworten(&p, QStringLiteral("&fertig"), merken);
        immenue(QStringLiteral("&fertig"));
        menue();
        EXPECT_EQ(erste, f.erste);
        // Row 24 counted from 0 is the last one. Pages that overlap, such as 1 and 2 with 26
        // entries, are full as well.
        for (size_t i = 0; i < erste.size(); ++i)
            EXPECT_EQ(letzte[i], erste[i] + 24) << "every page is full";
        EXPECT_EQ(sep->getanzfarben(), f.anzahl);
    }
}

TEST_F(SepOptPruefEditor, EscapeInTheEditorRestoresEveryPageAndTheCount)
{
    katalogladen(mitfarben(60));
    immenue(QStringLiteral("Far&ben"));
    // The test makes changes on three pages: entry 1 on the first; entry 50 on the second, which
    // starts at 26 and has it in row 24; and one after the count was lowered to 30.
    antworten(&p, QStringLiteral("&vor"), [](TemplateDialog& d) { d.typeText(zelle(0, 1), QStringLiteral("neu1")); });
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (60)"),
              [](TemplateDialog& d) { d.typeText(zelle(24, 3), QStringLiteral("Neu 50")); });
    // The count button opens the number dialog, and the editor comes back with the new count in
    // its caption. With 30 entries its last page starts at 30 - 24 = 6.
    zahlantworten(30);
    escape([](TemplateDialog& d) {
        EXPECT_EQ(s8(lesbar(d.text(100 + kEdAnzahl))), "Anzahl Kürzel ändern (30)");
        d.typeText(zelle(0, 1), QStringLiteral("neu2"));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    // The count was lowered while the editor was open, so Escape has to bring back entries 31 to
    // 60 as well as the texts typed over.
    EXPECT_EQ(sep->getanzfarben(), 60);
    EXPECT_EQ(s8(sep->farben[1].sk), "c1");
    EXPECT_EQ(s8(sep->farben[50].sl), "Farbe 50");
    EXPECT_EQ(s8(sep->farben[6].sk), "c6");
    // "c60" is searched through the interpreter, which shows that the restored count reaches the
    // search and not just the table. "neu1" must in turn be unknown.
    ASSERT_TRUE(deuten("1.00//S//c60").empty()) << "the last entry is searched again";
    EXPECT_EQ(s8(sep->sfarbe), "Farbe 60");
    EXPECT_FALSE(deuten("1.00//S//neu1").empty());
}

TEST_F(SepOptPruefEditor, SortingALargeTableKeepsEveryEntryWhole)
{
    // 120 main soils of distinct abbreviations (capitals, small letters,
    // umlauts, "_" and digits) in a scrambled order, each with its own
    // long text, output abbreviation and code.
    const QString zeichen = QStringLiteral("aAbBzZäÄ_1");
    std::vector<Eintrag> soll(120);
    // The digits of i choose the characters, so no two abbreviations are equal: i = 57 takes
    // element 7 and element 5 and adds 57 / 100, which gives "ÄZ0". 53 has no common factor with
    // 120, so the long texts run through L1000 to L1119 without a repeat; i = 57 gets L1021.
    for (int i = 0; i < 120; ++i)
        soll[size_t(i)] = Eintrag{QString(zeichen[i % 10]) + zeichen[(i / 10) % 10] + QString::number(i / 100),
                                  QStringLiteral("L%1").arg((i * 53) % 120 + 1000), QStringLiteral("u%1").arg(i),
                                  i + 1, '-'};
    Bloecke b = grundkatalog();
    b[1].clear();
    // 37 has no common factor with 120 either, so each entry is put in exactly once, in the order
    // 0, 37, 74, 111, 28 and so on.
    for (int k = 0; k < 120; ++k)
        b[1].push_back(soll[size_t((k * 37) % 120)]);
    katalogladen(b);
    ASSERT_EQ(sep->getanzpetroh(), 120);

    // The abbreviation is the key to what an entry looked like before sorting, which works because
    // all of them are distinct.
    std::map<QString, Eintrag> nachkuerzel;
    for (const Eintrag& x : soll)
        nachkuerzel[x.sk] = x;
    // Looks each sorted entry up by its abbreviation and compares the other three fields. A sort
    // that moved one field without the others would keep the order right and still fail here.
    const auto ganz = [&](const char* wie) {
        SCOPED_TRACE(wie);
        for (int i = 1; i <= 120; ++i) {
            const rusepkurz& r = sep->petroh[size_t(i)];
            const auto it = nachkuerzel.find(r.sk);
            ASSERT_NE(it, nachkuerzel.end()) << i << " " << s8(r.sk);
            EXPECT_EQ(s8(r.sl), s8(it->second.sl)) << i;
            EXPECT_EQ(s8(r.sku), s8(it->second.sku)) << i;
            EXPECT_EQ(r.code, it->second.code) << i;
        }
    };

    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    antworten(&p, QStringLiteral("Sortieren"));
    // "Sortieren" asks for the key in a box whose button is pressed here. The editor then opens
    // again with the sorted table and is left by "&fertig", which keeps the order.
    antworten(&p, QStringLiteral("Kürzel"));
    antworten(&p, QStringLiteral("&fertig"));
    immenue(QStringLiteral("&fertig"));
    menue();
    ganz("by abbreviation");
    QStringList kuerzel;
    for (int i = 1; i <= 120; ++i)
        kuerzel << sep->petroh[size_t(i)].sk;
    QStringList erwartet = kuerzel;
    std::sort(erwartet.begin(), erwartet.end(), [](const QString& a, const QString& c) { return a < c; });
    EXPECT_EQ(kuerzel, erwartet) << "ascending by code units";
    // By code units digits come first, then capitals, "_", small letters, "Ä" and last "ä". i = 99
    // gives "110", the smallest, and i = 66 gives "ää0", the greatest; "äa1" and "äA1" lie before
    // it.
    EXPECT_EQ(s8(kuerzel.first()), "110");
    EXPECT_EQ(s8(kuerzel.last()), "ää0");

    p.clear();
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    antworten(&p, QStringLiteral("Sortieren"));
    antworten(&p, QStringLiteral("Langtexte"));
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(zelle(0, 3)).trimmed()), "L1000");
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    ganz("by long text");
    // All long texts have four digits, so text order and number order agree and entry i must hold
    // "L" followed by 999 + i.
    for (int i = 1; i <= 120; ++i)
        EXPECT_EQ(s8(sep->petroh[size_t(i)].sl), "L" + std::to_string(999 + i)) << i;
    // The abbreviations are distinct, so leaving the editor must not bring up the warning. The log
    // was cleared before this run and covers the sort by long text alone.
    for (const Gezeigt& g : p)
        EXPECT_FALSE(g.enthaelt(QStringLiteral("haben das gleiche Kürzel"))) << g.alles();
}

// ===========================================================================
// The options block of the settings file

namespace
{

// A full block of 24 lines in the newest form: ten lines of header and switches, five words, three
// sample lists and six groundwater abbreviations. The texts are all different, so a value read
// from the wrong line is recognised.
QByteArray optionsblock()
{
    QStringList z{"QUORKURZ V 1 00", "55", "5", "5", "6", "6", "6", "6", "5 # 5 # 5 # 5 # ", "5",
                  "w1", "w2", "w3", "w4", "w5", "sa", "sb", "sc", "ga", "gb", "gc", "gd", "ge", "gf"};
    QStringEncoder enc("windows-1252");
    return enc.encode(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The bytes are read from memory, without a file. The version passed in decides how far the block
// is read, even when more lines follow.
void blocklesen(tsep& s, const QByteArray& daten, int version)
{
    TextFileReader f;
    f.openBytes(daten, QStringLiteral("block"));
    s.einstladen(f, version);
    EXPECT_FALSE(f.hasError()) << s8(f.errorString());
}

QByteArray blockschreiben(const tsep& s)
{
    const QString pfad = platform::newTestFolder() + QStringLiteral("/block.txt");
    TextFileWriter f;
    EXPECT_TRUE(f.open(pfad));
    s.einstspeichern(f);
    // The block is read from disk below, so it has to be committed first; the comparison then
    // covers the line ends and the encoding as written.
    EXPECT_TRUE(f.commit());
    QFile d(pfad);
    EXPECT_TRUE(d.open(QIODevice::ReadOnly));
    return d.readAll();
}

} // namespace

TEST(SepOptPruefBlock, SampleListsFromVersion12AndGroundwaterFromVersion13)
{
    struct Fall {
        int version;
        const char* proben; ///< the three lists joined by "|"
        const char* gw;     ///< the six abbreviations in block order, joined by "|"
    };
    // The same bytes are read under four versions. 11 and 12 lie on either side of the gate for
    // the sample lists, 12 and 13 on either side of the one for the groundwater. Below a gate the
    // lines are left unread without an error.
    for (const Fall f : {Fall{5, "so|kp|bog, bgp", "gw|gws|gwr|gwa|gwf|gwg"},
                         Fall{11, "so|kp|bog, bgp", "gw|gws|gwr|gwa|gwf|gwg"},
                         Fall{12, "sa|sb|sc", "gw|gws|gwr|gwa|gwf|gwg"}, Fall{13, "sa|sb|sc", "ga|gb|gc|gd|ge|gf"}}) {
        SCOPED_TRACE(f.version);
        tsep s;
        // "alt" is neither a default nor a value of the block. If it were still there after
        // loading, the older version would have left the field alone instead of setting its
        // default.
        s.kurztextefuersonderprobe = QStringLiteral("alt");
        s.gwendestr_ = QStringLiteral("alt");
        blocklesen(s, optionsblock(), f.version);
        EXPECT_EQ(s8(s.kurztextefuersonderprobe + QLatin1Char('|') + s.kurztextefuergekernteprobe + QLatin1Char('|') +
                     s.kurztextefuergestoerteprobe),
                  f.proben);
        // The block stores the groundwater texts in this order, which differs from the rows of the
        // dialog: risen and at rest come second and third here, but sixth and fifth there.
        EXPECT_EQ(s8(QStringList{s.gwendestr_, s.gwangeststr_, s.gwruhestr_, s.gwartestr_, s.gwgefalstr_,
                                 s.gwgespstr_}
                         .join(QLatin1Char('|'))),
                  f.gw);
        // What every version from 5 on reads.
        EXPECT_EQ(s.langtxtmitstrati, JA);
        EXPECT_EQ(s.sktxtmitfreiemtext, JA);
        EXPECT_EQ(s.sktxtmitgeteilt, JA);
        EXPECT_EQ(s.sktxtmitstrati, NEIN);
        EXPECT_EQ(s.sktxtmitzusatz, NEIN);
        EXPECT_EQ(s.geringmit2strichen, JA);
        EXPECT_EQ(s.qualitaet_ohneueberstrich, JA);
        EXPECT_EQ(s.probentextmit2tiefen, JA);
        EXPECT_EQ(s8(s.txtsehrschwach + s.txtsehrstark), "w1w5");
    }
}

TEST(SepOptPruefBlock, WordsWithBlanksAndEmptyListsComeBackAsTheyWere)
{
    tsep a;
    a.txtsehrschwach = QStringLiteral("  kaum  ");
    a.txtmittel = QString();
    a.txtstark = QStringLiteral("sehr # stark");
    a.kurztextefuersonderprobe = QString();
    a.kurztextefuergestoerteprobe = QStringLiteral(" bgp , bog ");
    a.gwgespstr_ = QStringLiteral("GWX");
    a.sktxtmitgeteilt = JA;
    a.qualitaet_ohneueberstrich = JA;
    const QByteArray bytes = blockschreiben(a);
    // Empty texts still take a line of their own. Were they left out, every later value would move
    // up by one line.
    EXPECT_EQ(bytes.count('\n'), 24);
    tsep b;
    blocklesen(b, bytes, 13);
    EXPECT_EQ(s8(b.txtsehrschwach), "  kaum  ");
    EXPECT_EQ(s8(b.txtmittel), "");
    EXPECT_EQ(s8(b.txtstark), "sehr # stark");
    EXPECT_EQ(s8(b.txtsehrstark), "sehr stark");
    EXPECT_EQ(s8(b.kurztextefuersonderprobe), "");
    EXPECT_EQ(s8(b.kurztextefuergekernteprobe), "kp");
    EXPECT_EQ(s8(b.kurztextefuergestoerteprobe), " bgp , bog ");
    EXPECT_EQ(s8(b.gwgespstr_), "GWX");
    EXPECT_EQ(b.sktxtmitgeteilt, JA);
    EXPECT_EQ(b.qualitaet_ohneueberstrich, JA);
    // Second writing against first: this also covers the options not named above, as far as the
    // block holds them.
    EXPECT_EQ(blockschreiben(b), bytes);
}

// ===========================================================================
// The legend search where several entries could answer

TEST_F(SepOptPruefLegende, FirstQualifyingEntryWinsAndOnlyDigitsOneToFiveAreDropped)
{
    Bloecke b = grundkatalog();
    // Made for collisions. Code 60 belongs to two main soils, a secondary one and a genesis; code
    // 62 to a secondary one and a genesis. "G5", "G6" and "fS0" test which digits are dropped,
    // "^X" the other ways of writing "_".
    b[1] = {e("T", "Ton", "T", 60),      e("U", "Schluff", "U", 60), e("G6", "Kies sechs", "G6", 10),
            e("G5", "Kies fünf", "G5x", 11), e("^X", "Mergel", "X", 70), e("fS0", "Feinsand", "fS", 31)};
    b[2] = {e("w", "wenig", "w", 60), e("U", "schluffig", "u", 62)};
    b[4] = {e("w", "Genese w", "gw", 60), e("U", "Genese U", "gU", 62)};
    katalogladen(b);
    struct Fall {
        const char* kurztext;
        // When false, the secondary soils are left out of the search, so the same text and code
        // can fall through to the genesis.
        bool neben;
        int code;
        int lang, kurz;
        int nummer; ///< 99: nothing found
        const char* text;
    };
    // Table order decides, not the order in the text: "U,T" gives entry 1, "T". Numbers above
    // 10000 are secondary soils, negative ones genesis. Both flags give "long (short)", one flag
    // that text alone, and neither the output abbreviation, as the last case shows with "u".
    const Fall faelle[] = {
        {"2.0//U,T", true, 60, JA, JA, 1, "Ton (T)"},       // both occur: the first entry
        {"2.0//U,G", true, 60, JA, NEIN, 2, "Schluff"},     // only the second occurs
        {"2.0//G6", true, 10, JA, JA, 3, "Kies sechs (G6)"}, // a 6 stays part of the word
        {"2.0//G", true, 10, JA, JA, 99, ""},
        {"2.0//G", true, 11, NEIN, JA, 4, "G5x"},           // a 5 is dropped
        {"2.0//fS0", true, 31, JA, JA, 6, "Feinsand (fS)"}, // and a 0 is not
        {"2.0//+X", true, 70, JA, JA, 5, "Mergel (X)"},     // "^" and "+" both stand for "_"
        {"2.0//S;w", true, 60, JA, JA, 10001, "wenig (w)"}, // secondary before genesis
        {"2.0//S;w", false, 60, JA, JA, -1, "Genese w (gw)"},
        {"2.0//S;U", true, 62, NEIN, NEIN, 10002, "u"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.kurztext) + " code " + std::to_string(f.code));
        // Values the search cannot produce in these cases. When nothing is found, code and number
        // must keep -7 and 99, while the text is emptied.
        int code = -7, nummer = 99;
        QString text = QStringLiteral("alt");
        sep->searchforlegende(f.neben, f.code, f.lang, f.kurz, code, nummer, text, QString::fromUtf8(f.kurztext));
        EXPECT_EQ(nummer, f.nummer);
        EXPECT_EQ(s8(text), f.text);
        EXPECT_EQ(code, f.nummer == 99 ? -7 : f.code);
        if (f.nummer != 99) {
            QString wieder = QStringLiteral("alt");
            // The entry number alone must bring back the same text the search gave; 12345 is the
            // code of no entry here.
            sep->getextforlegende(12345, nummer, f.lang, f.kurz, wieder);
            EXPECT_EQ(s8(wieder), f.text) << "the code number given is not used";
        }
    }
}
