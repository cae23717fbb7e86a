// The interpreter's settings and catalogue as the user meets them, and the
// head data of a SEP export typed page by page: the menu "SEP-Kürzel"
// (command 513) with its options, intensity words, sample and groundwater
// assignments, the catalogue editor with its count, sorting, listing,
// saving and reading back; the catalogue search a soil legend uses; and the
// head-data pages of the profile editor's SEP export, answered field by
// field, with what lands in the profile and in the file written afterwards.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/ergebnisfenster.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using platform::TemplateDialog;

/// Texts in failure messages as they read.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

// UTF-8 form of a text, so that EXPECT_EQ compares it with the plain literals of this file and a
// failure prints readable umlauts. Comparing a QString with a char literal directly would go
// through Qt's own conversion instead.
std::string s8(const QString& s) { return s.toStdString(); }

// ---------------------------------------------------------------------------
// A catalogue of our own

struct Eintrag {
    // The abbreviation as it is typed in a short text and looked up by the interpreter, for
    // example "fS" in "1.00//fS,U".
    const char* sk;
    const char* sl;
    // The abbreviation put into the generated short text. It may differ from `sk` on purpose: "qh"
    // goes out as "STRAT", so a test can tell the generated text from the typed one.
    const char* sku;
    // The number that geti1() and geti2() give back after a main or secondary soil was
    // interpreted; entries whose code plays no part in the tests carry 0.
    int code;
    // The column an addition is sorted into: 'c' sends the long text of "feu" to azusatz[cccc],
    // while '-' stands for no column, as ColumnLetterAndLongTextsAsTyped shows.
    char spal;
};

using Bloecke = std::vector<std::vector<Eintrag>>;

/// Eight blocks, in file order. The output abbreviations of units,
/// genesis, colours and additions are distinct words, so that the generated
/// short text shows at a glance which fields it carries.
Bloecke eigenerkatalog()
{
    // Tests change single blocks by their index, so the order is part of the contract: 0 units, 1
    // main soils, 2 secondary soils, 4 genesis, 5 colours, 6 additions, 7 samples. The program's
    // own tables count from 1, so block 1 entry 0 is petroh[1]. The water entries "gwx" and "gwq"
    // are there so that they can be assigned as groundwater abbreviations later.
    return {
        {{"qh", "Holozän", "STRAT", 0, '-'}},
        {{"S", "Sand", "S", 30, '-'},
         {"G", "Kies", "G", 10, '-'},
         {"U", "Schluff", "U", 50, '-'},
         {"fS", "Feinsand", "fS", 31, '-'}},
        {{"u", "schluffig", "u", 51, '-'}, {"s", "sandig", "s", 32, '-'}, {"g", "kiesig", "g", 11, '-'}},
        {{"k", "kalkhaltig", "k", 0, 'b'}},
        {{"f", "fluviatil", "GEN", 80, '-'}},
        {{"br", "braun", "FARB", 0, '-'}, {"gr", "grau", "gr", 0, '-'}},
        {{"feu", "feucht", "ZUS", 0, 'c'},
         {"gw", "Grundwasser", "gw", 0, '3'},
         {"gwx", "Wasserstand x", "gwx", 0, '3'},
         {"gwq", "Wasserstand q", "gwq", 0, '3'}},
        {{"kp", "Kernprobe", "kp", 0, '-'}, {"kx", "Sonderkern", "kx", 0, '-'}, {"bgp", "Beutelprobe", "bgp", 0, '-'}},
    };
}

/// The catalogue file of the blocks: Windows-1252, CR LF.
QByteArray katalogbytes(const Bloecke& b)
{
    // Runs parallel to the blocks and has eight places; a catalogue of more than eight blocks
    // would read past its end. The last block has an empty label, so its count stands alone on its
    // line.
    static const char* const label[] = {"Stratigraphie", "Petrographie Hauptgemenge", "Petrographie Nebengemenge",
                                        "Petrographie Gesteinsart", "Genese", "Farben", "Zusätze", ""};
    // The first line identifies the file; UnsuitableOrOverlongCatalogueIsRefusedAndNothingChanges
    // alters just this line and expects the refusal.
    QStringList z{QStringLiteral("SEP-Kuerzel")};
    for (size_t i = 0; i < b.size(); ++i) {
        // The count line of a block, such as "4  Petrographie Hauptgemenge" with two blanks
        // between; for the unlabelled sample block it is just "3". The count is taken from the
        // vector, so a block can be made too long simply by adding entries.
        QString zaehl = QString::number(b[i].size());
        if (*label[i])
            zaehl += QStringLiteral("  ") + QString::fromUtf8(label[i]);
        z << zaehl;
        // Five lines per entry in the order abbreviation, long text, output abbreviation, code,
        // column: "S", "Sand", "S", "30", "-". A reader finds the next block by counting these
        // lines, so a missing line would shift everything after it.
        for (const Eintrag& e : b[i])
            z << QString::fromUtf8(e.sk) << QString::fromUtf8(e.sl) << QString::fromUtf8(e.sku)
              << QString::number(e.code) << QString(QLatin1Char(e.spal));
    }
    // join() puts line ends between the lines only, hence the extra CR LF for the last one. The
    // saved catalogue is compared byte for byte with this, so the final line end matters.
    QStringEncoder enc("windows-1252");
    return enc.encode(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Replaces the file's contents. The ASSERT leaves this helper alone when the file cannot be
// opened, and the calling test goes on, so a later failure may only be the consequence of this
// one. The file is closed, and so flushed, when `f` goes out of scope, before the caller lets the
// program read it.
void schreiben(const QString& pfad, const QByteArray& b)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s8(pfad);
    f.write(b);
}

// The whole file as bytes. A missing file and an empty one both give an empty array, so tests that
// need the difference check QFile::exists first.
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

/// The lines of a file, decoded from Windows-1252, without line ends.
QStringList ansizeilen(const QByteArray& b)
{
    QStringDecoder dec("windows-1252");
    QString t = dec.decode(b);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList z = t.split(QLatin1Char('\n'));
    // The line end of the last line leaves one empty piece after the split. Just that one is
    // dropped, so blank lines that belong to the file still count in the indexes the tests use.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// The lines of a SEP file (OEM code page 850) without their line ends.
QStringList oemzeilen(const QByteArray& b)
{
    QStringDecoder dec("IBM850");
    // Without a decoder for code page 850 the bytes are read as Latin-1. Each byte still becomes
    // one character and the plain letters and digits agree, so the columns stay right; umlauts
    // would then come out differently.
    QString t = dec.isValid() ? dec.decode(b) : QString::fromLatin1(b);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList z = t.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// Columns von..bis (1-based, both included) of a line, blanks beyond its end.
QString spalten(const QString& zeile, int von, int bis)
{
    // Pads first, so that a line whose trailing blanks are missing still gives a text of full
    // width. Columns 54 to 55, for example, pad to 55 characters and take 2 from index 53. A
    // shorter result would make the comparisons with padded literals fail for the wrong reason.
    return zeile.leftJustified(bis, QLatin1Char(' ')).mid(von - 1, bis - von + 1);
}

// ---------------------------------------------------------------------------
// Answering the dialogs

/// The control whose caption reads `text` (mnemonics and blanks aside), the
/// n-th one; 0 when none.
int beschriftung(TemplateDialog& d, const QString& text, int n = 1)
{
    // The count `n` goes down in the last condition, so only a matching caption uses one up. Group
    // boxes are left out because their titles may read like a control's caption. The comparison is
    // for the whole caption: "stark:" does not match "sehr stark:".
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text) && --n == 0)
            return id;
    return 0;
}

/// The edit that follows the n-th label `label`, `weiter` edits further on.
int eingabe(TemplateDialog& d, const QString& label, int n = 1, int weiter = 0)
{
    // Two passes over the ids in the dialog's order: the first finds the label, the second the
    // edits behind it. The edit belongs to the label by its position alone, so the order of ids()
    // has to follow the layout of the page.
    int l = 0;
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Text && lesbar(d.text(id)) == lesbar(label) && --n == 0) {
            l = id;
            break;
        }
    // A missing label fails the test here with its name and the dialog's title, and the 0 returned
    // lets callers such as tippen() skip the field instead of typing into a wrong control.
    EXPECT_NE(l, 0) << "no label " << s8(label) << " in " << s8(d.title());
    if (!l)
        return 0;
    bool nach = false;
    for (int id : d.ids()) {
        if (id == l) {
            nach = true;
            continue;
        }
        // `weiter` goes down at edits behind the label only. With 0 the first edit is returned;
        // with 3 the first three are passed over and the fourth is returned, which is how a table
        // row with one label and several cells is reached.
        if (nach && d.type(id) == platform::DialogControlType::Edit && weiter-- == 0)
            return id;
    }
    ADD_FAILURE() << "no edit after " << s8(label);
    return 0;
}

/// One typed field of a page: the label (its n-th occurrence), edits
/// further on, and the text typed.
struct Feld {
    // Compared without mnemonics, and it has to be the whole caption, colon included where the
    // page shows one.
    QString label;
    QString text;
    // Which occurrence of the label is meant, from 1; needed where a page repeats a label, such as
    // the row numbers "1" of two tables on page 5 of the HY head data.
    int n = 1;
    // Edits to skip behind the label, from 0; in a row labelled "1", `weiter` 1 reaches the second
    // cell.
    int weiter = 0;
};

/// Types the fields into the dialog, as a user would.
void tippen(TemplateDialog& d, const std::vector<Feld>& felder)
{
    // The fields are typed in the order given. An id of 0 was already reported by eingabe(), so it
    // is passed over here and the remaining fields are still filled.
    for (const Feld& f : felder) {
        const int id = eingabe(d, f.label, f.n, f.weiter);
        if (id) {
            EXPECT_TRUE(d.typeText(id, f.text)) << s8(f.label);
        }
    }
}

/// The first control of a dialog whose caption begins with `anfang`.
int knopfmitanfang(TemplateDialog& d, const QString& anfang)
{
    // For captions with a changing end: the count button reads "Anzahl Kürzel ändern (4)" and
    // later "(5)", so its beginning identifies it. Unlike beschriftung() it does not look at the
    // control's type and takes the first match.
    for (int id : d.ids())
        if (lesbar(d.text(id)).startsWith(lesbar(anfang)))
            return id;
    return 0;
}

/// Answers the number dialog with `zahl` (its edit and its default button).
void zahlantworten(Protokoll* p, int zahl)
{
    // The answer runs later, when the program opens the dialog, so the pointer and the number are
    // captured by value. The log itself has to outlive the run; in the tests it is a member of the
    // fixture.
    platform::queueResponder([p, zahl](platform::ModalRequest& r) {
        // The cast below holds for template dialogs alone. Anything else means that the queue and
        // the dialogs are out of step, and the failure names the box that came instead.
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "the number dialog was expected: " << s8(r.title) << " " << s8(r.text);
            return 1;
        }
        auto& d = *static_cast<TemplateDialog*>(r.object);
        // Noted before the click, while the controls can still be read, so that verlauf() can show
        // this dialog among the others when a test fails.
        Gezeigt g;
        g.art = r.kind;
        g.titel = d.title();
        for (int id : d.ids())
            g.texte << d.text(id);
        if (p)
            p->push_back(g);
        int edit = 0, ok = 0;
        // Takes the first edit and the first default button by type, so the dialog's captions and
        // ids do not matter. The number dialog must therefore keep its edit as the first one.
        for (int id : d.ids()) {
            if (!edit && d.type(id) == platform::DialogControlType::Edit)
                edit = id;
            if (!ok && d.type(id) == platform::DialogControlType::DefaultButton)
                ok = id;
        }
        EXPECT_NE(edit, 0);
        EXPECT_NE(ok, 0);
        d.setText(edit, QString::number(zahl));
        d.click(ok);
        return 0;
    });
}

/// The rows of the open catalogue editor: control id of row r (0-based on
/// the page), column c (0 number, 1 abbreviation, 2 code or column, 3 long
/// text, 4 output abbreviation). Three rows of buttons and heads come first
/// with 14 controls.
int zelle(int r, int c) { return 100 + 15 + 5 * r + c; }

/// The number shown in the first row of the open editor page.
int ersteszeile(TemplateDialog& d) { return d.text(zelle(0, 0)).trimmed().toInt(); }

// ---------------------------------------------------------------------------
// The program

class SepDialogPruefung : public ::testing::Test
{
  protected:
    // Each test starts the program afresh and then replaces its catalogue by our small one, so
    // counts such as four main soils and two colours hold at the beginning of each test, whatever
    // catalogue the program found for itself.
    void SetUp() override
    {
        // Has to come before the program starts, so that it starts on an empty configuration
        // folder and neither reads nor changes settings of an earlier run.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        // `sep` is the global interpreter that the start creates. Without it the rest would
        // dereference null, so the set-up stops here.
        ASSERT_TRUE(sep);
        ordner = platform::newTestFolder();
        // The tests build paths by joining `ordner` and a file name directly; without the slash
        // the file would land beside the folder.
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        katalog = ordner + QStringLiteral("eigen.TXT");
        schreiben(katalog, katalogbytes(eigenerkatalog()));
        // Read directly and not through the menu, so that the fixture does not depend on the
        // dialogs under test.
        const SepDateiErgebnis e = sep->ladenaus(katalog);
        ASSERT_TRUE(e.ok) << s8(e.meldung);
        // Marks the document as having no unsaved changes, so a test can tell by this flag whether
        // its own steps changed the document.
        datengesichert = true;
    }
    void TearDown() override
    {
        // The queue of answers is global, and many answers hold references to locals of the test
        // body, which are gone by now. A left-over one must not run while the program is taken
        // down or in the next test.
        platform::clearResponders();
        programmabbauen();
    }

    /// Runs the menu "SEP-Kürzel" with the answers queued before; every
    /// answer must have been used.
    void menue()
    {
        // The call comes back when the menu has been left, so all answers have to be queued before
        // it, in the order in which the dialogs open. Each sub-dialog returns to the menu, which
        // is why a test queues one menu answer per round and a last one with "&fertig".
        befehlausfuehren(513);
        // A left-over answer means that a dialog the test counted on did not open. The queue is
        // emptied all the same, so that it cannot answer a dialog of the next run in the same
        // test.
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
    }
    /// Presses `knopf` in the menu.
    void immenue(const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
    {
        // `vorher` is copied into the answer because it runs long after this call has returned. It
        // runs before the button is pressed, so changes it makes in the menu are part of the same
        // round.
        antworten(&p, knopf, [vorher](TemplateDialog& d) {
            EXPECT_EQ(s8(d.title()), "SEP-Kürzel");
            if (vorher)
                vorher(d);
        });
    }
    /// Interprets a short text with the program's interpreter (as a layer would).
    std::vector<SepFehler> deuten(const char* kurztext)
    {
        // Takes the code method from the option as it stands at the moment, so a switch made in
        // the menu shows at once. The results lie in the members of `sep` and last until the next
        // short text; an empty list means that no fault was found.
        return sep->interpretiere(QString::fromUtf8(kurztext), sep->altecodenummernvergabe);
    }

    // The test's own folder, with a slash at its end; tests list it to prove that nothing
    // unexpected was written.
    QString ordner;
    // The file the fixture read, kept so that a test can go back to the initial tables with
    // ladenaus(katalog).
    QString katalog;
    // The dialogs and boxes shown so far, in order. Tests with several rounds clear it between
    // them so that counts and searches concern the last round alone.
    Protokoll p;
};

/// A note of what a run showed: its kind, title and text.
Gezeigt notiz(platform::ModalKind art, const QString& titel, const QString& text = QString())
{
    // Answers queued directly with queueResponder() are not logged by themselves; they add such a
    // note so that verlauf() and titel() stay complete. Buttons and control texts are left empty.
    Gezeigt g;
    g.art = art;
    g.titel = titel;
    g.text = text;
    return g;
}

/// The titles of the dialogs and boxes a run showed.
QStringList titel(const Protokoll& p)
{
    QStringList t;
    for (const Gezeigt& g : p)
        t << g.titel;
    return t;
}

} // namespace

// ===========================================================================
// Options: the menu itself, the short-text options, the intensity words,
// the sample kinds and the groundwater abbreviations

TEST_F(SepDialogPruefung, SeparatorChosenInTheMenuJoinsTwoMainSoils)
{
    struct Fall {
        int eintrag; ///< 0-based entry of the list
        const char* lang;
        bool schliessen; ///< leave the menu with the close box instead of "&fertig"
    };
    // The entries are not in list order on purpose: the last case leaves entry 1 chosen, and the
    // list opened again below has to show just that.
    const Fall faelle[] = {
        {0, "Sand, Kies", false},
        {2, "Sand und Kies", false},
        {3, "Sand / Kies", true},
        {1, "Sand + Kies", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.lang);
        p.clear();
        // `f` is captured by reference, which holds because menue() below uses the answer up
        // within the same turn of the loop.
        platform::queueResponder([&f, this](platform::ModalRequest& r) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            p.push_back(notiz(r.kind, d.title()));
            int liste = 0;
            for (int id : d.ids())
                if (!liste && d.type(id) == platform::DialogControlType::DropDownList)
                    liste = id;
            EXPECT_NE(liste, 0);
            EXPECT_EQ(d.itemCount(liste), 4);
            EXPECT_TRUE(d.selectItem(liste, f.eintrag));
            // The choice counts as soon as it is made: with entry 3 the menu is left by Escape,
            // and the option is still expected to be 3 afterwards.
            if (f.schliessen)
                d.pressEscape();
            else
                d.click(beschriftung(d, QStringLiteral("&fertig")));
            return 0;
        });
        menue();
        EXPECT_EQ(sep->hauptbodenmitundtrennen, f.eintrag);
        // Two main soils separated by a comma in the typed text; the comma there is syntax, while
        // the text in spetroh joins the two words with the chosen separator: entry 2 gives "Sand
        // und Kies".
        EXPECT_TRUE(deuten("2.40/qh/S,G").empty());
        EXPECT_EQ(s8(sep->spetroh), f.lang);
    }
    // The list shows the option as it stands when the menu opens again.
    int gezeigt = -1;
    // Starts from -1 so that a menu without the list fails the comparison below instead of passing
    // by accident.
    platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        for (int id : d.ids())
            if (gezeigt < 0 && d.type(id) == platform::DialogControlType::DropDownList)
                gezeigt = d.currentIndex(id);
        d.click(beschriftung(d, QStringLiteral("&fertig")));
        return 0;
    });
    menue();
    EXPECT_EQ(gezeigt, 1);
}

// Interprets the same short text before and after the box is switched. With "S;u" the old method
// gives the codes 30 and 51 in the one list; under the new one the 51 moves to the secondary
// soils' group and the second place of the main list is 0.
TEST_F(SepDialogPruefung, CodeMethodBoxDecidesWhereSecondarySoilCodesGo)
{
    // Old method (the default): every code in one list; new: secondary soils
    // in a group of their own, so the first list holds only the main soil.
    ASSERT_EQ(sep->altecodenummernvergabe, JA);
    EXPECT_TRUE(deuten("2.40/qh/S;u").empty());
    EXPECT_EQ(sep->geti1(), 30);
    EXPECT_EQ(sep->geti2(), 51);

    immenue(QStringLiteral("&fertig"), [](TemplateDialog& d) {
        // An ASSERT inside an answer leaves only that answer. The button is still named by
        // immenue(), so the test goes on to the checks after menue().
        const int box = beschriftung(d, QStringLiteral("&Codenummern nach altem Verfahren"));
        ASSERT_NE(box, 0);
        EXPECT_TRUE(d.isChecked(box));
        d.click(box);
    });
    menue();
    EXPECT_EQ(sep->altecodenummernvergabe, NEIN);
    EXPECT_TRUE(deuten("2.40/qh/S;u").empty());
    EXPECT_EQ(sep->geti1(), 30);
    EXPECT_EQ(sep->geti2(), 0) << "the secondary soil's code is not in the main list under the new method";
}

// One short text is interpreted three times: with the defaults, after a cancelled change and after
// a confirmed one. The generated text is made during interpretation, so it has to be interpreted
// again each time before `sktxt` tells anything about the options.
TEST_F(SepDialogPruefung, ShortTextOptionsChangeTheGeneratedShortTextAndCancelKeepsThem)
{
    // The parts between the slashes are depth, unit, soils, genesis, colour and additions. The
    // digit behind a secondary soil is its intensity: "u1" is very weak and "g4" strong. The word
    // in quotes is free text that no catalogue entry covers.
    const char* kurz = "2.40/qh/S;u1,g4/f/br/feu,'Wurzeln'";
    ASSERT_TRUE(deuten(kurz).empty());
    const QString vorher = sep->sktxt;
    // The defaults: units, genesis, colours and additions in, free text out,
    // no "/", "'" for very weak and the overline marker for strong.
    EXPECT_TRUE(vorher.contains(QStringLiteral("STRAT"))) << s8(vorher);
    EXPECT_TRUE(vorher.contains(QStringLiteral("GEN"))) << s8(vorher);
    EXPECT_TRUE(vorher.contains(QStringLiteral("FARB"))) << s8(vorher);
    EXPECT_TRUE(vorher.contains(QStringLiteral("ZUS"))) << s8(vorher);
    EXPECT_FALSE(vorher.contains(QStringLiteral("Wurzeln"))) << s8(vorher);
    EXPECT_FALSE(vorher.contains(QLatin1Char('/'))) << s8(vorher);
    EXPECT_FALSE(vorher.contains(QLatin1Char(';'))) << s8(vorher);
    EXPECT_TRUE(vorher.contains(QStringLiteral("u'"))) << s8(vorher);
    EXPECT_FALSE(vorher.contains(QStringLiteral("u''"))) << s8(vorher);
    EXPECT_TRUE(vorher.contains(QStringLiteral("@g"))) << s8(vorher);

    // The box for the geological units is missing from this list, so "STRAT" is expected in the
    // text before and after. Each click turns a box over, so those that are on by default go off
    // and the others on.
    const QStringList umschalten{
        QStringLiteral("Kurztext mit \"/\" trennen"),  QStringLiteral("Kurztext mit Genese"),
        QStringLiteral("Kurztext mit Farbe"),          QStringLiteral("Kurztext mit Zusätzen"),
        QStringLiteral("Kurztext mit freiem Text"),    QStringLiteral("Kurztext: mit '' für sehr gering"),
        QStringLiteral("Kurztext: mit \"*\" für stark"),
    };
    // Everything switched, then cancelled: nothing changes.
    immenue(QStringLiteral("&Proben + Kurztexte"));
    // The page with the boxes opens from the menu and returns to it, so the queue holds menu,
    // page, menu. Everything is captured by reference, which holds since menue() runs before the
    // locals end.
    antworten(&p, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), "SEP-Kürzel (Kurztexte)");
        for (const QString& b : umschalten) {
            const int id = beschriftung(d, b);
            EXPECT_NE(id, 0) << s8(b);
            if (id)
                d.click(id);
        }
        d.click(beschriftung(d, QStringLiteral("Probentext mit beiden Tiefen")));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    ASSERT_TRUE(deuten(kurz).empty());
    EXPECT_EQ(s8(sep->sktxt), s8(vorher)) << "cancel keeps every option";
    EXPECT_EQ(sep->probentextmit2tiefen, NEIN);

    // The same switched and confirmed.
    immenue(QStringLiteral("&Proben + Kurztexte"));
    // Clicks the same boxes from the same starting point; this works only because the cancelled
    // round left them unchanged. Had the cancel kept something, this round would turn it back and
    // the checks below would fail.
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        for (const QString& b : umschalten)
            if (const int id = beschriftung(d, b))
                d.click(id);
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    ASSERT_TRUE(deuten(kurz).empty());
    const QString nachher = sep->sktxt;
    EXPECT_TRUE(nachher.contains(QLatin1Char('/'))) << s8(nachher);
    EXPECT_TRUE(nachher.contains(QLatin1Char(';'))) << "main and secondary soils keep their \";\": " << s8(nachher);
    EXPECT_TRUE(nachher.contains(QStringLiteral("STRAT"))) << s8(nachher);
    EXPECT_FALSE(nachher.contains(QStringLiteral("GEN"))) << s8(nachher);
    EXPECT_FALSE(nachher.contains(QStringLiteral("FARB"))) << s8(nachher);
    EXPECT_FALSE(nachher.contains(QStringLiteral("ZUS"))) << s8(nachher);
    EXPECT_TRUE(nachher.contains(QStringLiteral("Wurzeln"))) << s8(nachher);
    EXPECT_TRUE(nachher.contains(QStringLiteral("u''"))) << s8(nachher);
    // The strong gravel now carries a star behind it, "g*", instead of the marker "@" in front,
    // and the very weak silt has two strokes instead of one.
    EXPECT_TRUE(nachher.contains(QStringLiteral("g*"))) << s8(nachher);
    EXPECT_FALSE(nachher.contains(QLatin1Char('@'))) << s8(nachher);
    // The long texts do not depend on these options.
    EXPECT_EQ(s8(sep->sgenese), "fluviatil");
}

// A sample typed with two depths, "1.5-2.4", fills place 0 of its result with the lower depth,
// "2.40". The upper one, "1.50", appears in place 3 only while the box for both depths is on.
// Samples count from 1.
TEST_F(SepDialogPruefung, BothDepthsOfASampleOnlyWithTheirBox)
{
    const char* kurz = "3.00/qh/S/f/br/feu/1.5-2.4,2(kp)";
    ASSERT_TRUE(deuten(kurz).empty());
    EXPECT_EQ(s8(sep->proben_erg[1][0]), "2.40");
    EXPECT_TRUE(sep->proben_erg[1][3].isEmpty());

    immenue(QStringLiteral("&Proben + Kurztexte"));
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int id = beschriftung(d, QStringLiteral("Probentext mit beiden Tiefen"));
        ASSERT_NE(id, 0);
        EXPECT_FALSE(d.isChecked(id));
        d.click(id);
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(sep->probentextmit2tiefen, JA);
    ASSERT_TRUE(deuten(kurz).empty());
    EXPECT_EQ(s8(sep->proben_erg[1][0]), "2.40");
    EXPECT_EQ(s8(sep->proben_erg[1][3]), "1.50");
}

// Follows the words through four rounds in one program run, so each round starts with what the one
// before left: typed words, a reset that is cancelled, a reset that is confirmed, and a word that
// is too long.
TEST_F(SepDialogPruefung, IntensityWordsTypedResetAndCancelled)
{
    const QString t = QStringLiteral("Texte: Qualitäten");
    // Typed and confirmed: the long text uses the new word.
    immenue(QStringLiteral("&Qualitäten"));
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), s8(t));
        EXPECT_EQ(s8(d.text(eingabe(d, QStringLiteral("schwach:")))), "schwach");
        // "schwach:" is the word for digit 2 and "sehr stark:" the one for digit 5, so "S;u2,g5"
        // shows both in one long text: "kaum schluffig, überaus kiesig".
        tippen(d, {{QStringLiteral("schwach:"), QStringLiteral("kaum")},
                   {QStringLiteral("sehr stark:"), QStringLiteral("überaus")}});
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    ASSERT_TRUE(deuten("2.40/qh/S;u2,g5").empty());
    EXPECT_EQ(s8(sep->spetron), "kaum schluffig, überaus kiesig");

    // Changed, reset, then cancelled: the words of before the dialog.
    immenue(QStringLiteral("&Qualitäten"));
    // The reset button shows the page again with the defaults, so it takes an answer of its own
    // and the next one meets the same page. Cancel then has to bring back the words from before
    // the first showing: "kaum" stays, and neither the default "schwach" nor the typed "etwas" is
    // taken.
    antworten(&p, QStringLiteral("Zurücksetzen"), [&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(eingabe(d, QStringLiteral("schwach:")))), "kaum");
        tippen(d, {{QStringLiteral("mittel:"), QStringLiteral("etwas")}});
    });
    antworten(&p, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(eingabe(d, QStringLiteral("schwach:")))), "schwach") << "the defaults are shown";
        EXPECT_EQ(s8(d.text(eingabe(d, QStringLiteral("sehr stark:")))), "sehr stark");
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(s8(sep->txtschwach), "kaum");
    EXPECT_EQ(s8(sep->txtsehrstark), "überaus");
    EXPECT_EQ(s8(sep->txtmittel), "mittel");
    ASSERT_TRUE(deuten("2.40/qh/S;u2,g5").empty());
    EXPECT_EQ(s8(sep->spetron), "kaum schluffig, überaus kiesig");

    // Reset and confirmed: the defaults.
    immenue(QStringLiteral("&Qualitäten"));
    antworten(&p, QStringLiteral("Zurücksetzen"));
    antworten(&p, QStringLiteral("&OK"));
    immenue(QStringLiteral("&fertig"));
    menue();
    ASSERT_TRUE(deuten("2.40/qh/S;u2,g5").empty());
    EXPECT_EQ(s8(sep->spetron), "schwach schluffig, sehr stark kiesig");

    // A word longer than the field takes is kept to its 240 characters.
    immenue(QStringLiteral("&Qualitäten"));
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { tippen(d, {{QStringLiteral("stark:"), QString(300, QLatin1Char('w'))}}); });
    immenue(QStringLiteral("&fertig"));
    menue();
    // Checks a range, not an exact length: at most 240 characters, and at least the first 200 as
    // typed.
    EXPECT_LE(sep->txtstark.size(), 240);
    EXPECT_TRUE(sep->txtstark.startsWith(QString(200, QLatin1Char('w'))));
}

// The kind of a sample follows from the list that holds its abbreviation: 1 for the special list,
// 2 for the cored one, 3 for the disturbed one and 0 when no list has it. The lists are read
// during interpretation, so the same text gives other kinds after the dialog.
TEST_F(SepDialogPruefung, SampleKindListsDecideTheKindOfASample)
{
    // Three samples behind four slashes in a row: genesis, colour and additions are empty, but
    // their slashes have to stand, or the samples would be read as another part.
    const char* kurz = "3.00/qh/S////2.0,2(kx);2.5,2(kp);2.8,2(bgp)";
    ASSERT_TRUE(deuten(kurz).empty());
    ASSERT_EQ(sep->aktanzproben, 3);
    EXPECT_EQ(sep->artderprobe[1], 0);
    EXPECT_EQ(sep->artderprobe[2], 2);
    EXPECT_EQ(sep->artderprobe[3], 3);

    // Cancel keeps the lists.
    immenue(QStringLiteral("&Zuordnung (Proben)"));
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), "Zuordnung Kurztexte/Proben");
        tippen(d, {{QStringLiteral("Sonderprobe:"), QStringLiteral("kx")}});
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(s8(sep->kurztextefuersonderprobe), "so");

    // Confirmed: "kx" becomes a special sample, "kp" no longer a cored one
    // and the disturbed list is taken as typed, blanks and all.
    immenue(QStringLiteral("&Zuordnung (Proben)"));
    // After this "kx" is in the special list and gets 1. "kp" is gone from the cored list and
    // stands in the disturbed one, so it changes from 2 to 3; "bgp" keeps its 3 although it is
    // typed with blanks around it.
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(eingabe(d, QStringLiteral("Gestörte Probe:")))), "bog, bgp");
        tippen(d, {{QStringLiteral("Sonderprobe:"), QStringLiteral("so,kx")},
                   {QStringLiteral("Gekernte Probe:"), QStringLiteral("kern")},
                   {QStringLiteral("Gestörte Probe:"), QStringLiteral(" bgp , kp ")}});
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(s8(sep->kurztextefuersonderprobe), "so,kx");
    EXPECT_EQ(s8(sep->kurztextefuergestoerteprobe), " bgp , kp ");
    ASSERT_TRUE(deuten(kurz).empty());
    EXPECT_EQ(sep->artderprobe[1], 1);
    EXPECT_EQ(sep->artderprobe[2], 3);
    EXPECT_EQ(sep->artderprobe[3], 3);
}

// The six abbreviations are checked together when OK is pressed. Any fault keeps all six as they
// were and shows the page again as typed; the test proves this for eight kinds of wrong input and
// then for a corrected one.
TEST_F(SepDialogPruefung, GroundwaterAbbreviationsAreCheckedBeforeTheyAreTaken)
{
    const QString t = QStringLiteral("Zuordnung Kurztexte/Grundwasser");
    // Label texts in the order of the numbers the messages use: index 0 is "GW Nr. 1". The entries
    // below name their rows by this index.
    const QString zeile[] = {QStringLiteral("1) GW (Grundwasserstand):"), QStringLiteral("2) GW artesisch:"),
                             QStringLiteral("3) GW gefallen bis:"),       QStringLiteral("4) GW gespannt:"),
                             QStringLiteral("5) GW in Ruhe:"),            QStringLiteral("6) GW angestiegen:")};
    // The dialog shows them in its own order.
    struct Fall {
        const char* was;
        std::vector<std::pair<int, const char*>> eingaben; ///< row (0-based) and text
        QStringList meldungen;
    };
    // The defaults are gw, gwa, gwf, gwg, gwr and gws, so "gwr" in the first row clashes with row
    // 5, and "gws" with row 6. Two empty rows count as equal too. In the last case the clash is
    // reported before the number.
    const Fall faelle[] = {
        {"two equal", {{0, "gwr"}}, {QStringLiteral("GW Nr. 1 und GW Nr. 5 sind gleich !")}},
        {"two empty", {{1, ""}, {3, ""}}, {QStringLiteral("GW Nr. 2 und GW Nr. 4 sind gleich !")}},
        {"a number", {{2, "12"}}, {QStringLiteral("GW Nr. 3: Zahlen nicht zulässig!")}},
        {"a number with a point", {{2, "1.5"}}, {QStringLiteral("GW Nr. 3: Zahlen nicht zulässig!")}},
        {"not only letters", {{5, "gw-s"}}, {QStringLiteral("GW Nr. 6: Nur Buchstaben \"a-z\" und \"A-Z\" zulässig!")}},
        {"an umlaut", {{4, "gwä"}}, {QStringLiteral("GW Nr. 5: Nur Buchstaben \"a-z\" und \"A-Z\" zulässig!")}},
        {"a blank inside", {{4, "g w"}}, {QStringLiteral("GW Nr. 5: Nur Buchstaben \"a-z\" und \"A-Z\" zulässig!")}},
        {"two faults at once", {{0, "gws"}, {1, "9"}},
         {QStringLiteral("GW Nr. 1 und GW Nr. 6 sind gleich !"), QStringLiteral("GW Nr. 2: Zahlen nicht zulässig!")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        p.clear();
        immenue(QStringLiteral("Gr&undwasser"));
        // The wrong entry, its box(es), the dialog again with the entry as
        // typed, then cancelled.
        antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            // The reference to `f` and to the row labels holds because the command runs further
            // down in the same turn of the loop.
            EXPECT_EQ(s8(d.title()), s8(t));
            for (const auto& [z, text] : f.eingaben)
                d.typeText(eingabe(d, zeile[z]), QString::fromUtf8(text));
        });
        // Every box is noted and confirmed, however many there are; then the
        // dialog again, cancelled, and the menu left.
        auto gesehen = std::make_shared<QStringList>();
        auto wieder = std::make_shared<int>(0);
        // The number of boxes differs from case to case, so eight equal answers are queued and
        // each decides by what it meets: a box, the groundwater page or the menu. Those not needed
        // stay in the queue.
        for (int i = 0; i < 8; ++i)
            platform::queueResponder([&, gesehen, wieder](platform::ModalRequest& r) {
                auto* w = static_cast<TemplateDialog*>(r.object);
                // Whatever is neither the groundwater page nor the menu is taken for an error box.
                // The '|' characters in its text are removed, so that the messages above can be
                // written as plain sentences.
                if (r.kind == platform::ModalKind::MessageBox || !w ||
                    (w->title() != t && w->title() != QStringLiteral("SEP-Kürzel"))) {
                    EXPECT_EQ(s8(r.title), "Fehler");
                    gesehen->append(QString(r.text).remove(QLatin1Char('|')).trimmed());
                    return 1;
                }
                auto& d = *static_cast<TemplateDialog*>(r.object);
                if (d.title() == t) {
                    ++*wieder;
                    for (const auto& [z, text] : f.eingaben)
                        EXPECT_EQ(s8(d.text(eingabe(d, zeile[z]))), text) << "the entry as typed is shown again";
                    d.click(beschriftung(d, QStringLiteral("&Abbruch")));
                } else
                    d.click(beschriftung(d, QStringLiteral("&fertig")));
                return 0;
            });
        // Not menue(), since that one demands that all answers be used and some of the eight are
        // left over here.
        befehlausfuehren(513);
        platform::clearResponders();
        // The page has to come back just once: twice would mean that the entry was checked again,
        // and not at all that it was taken.
        EXPECT_EQ(*wieder, 1);
        EXPECT_EQ(*gesehen, f.meldungen) << verlauf(p);
        // The six defaults written one after another: gw, gwa, gwf, gwg, gwr, gws. One comparison
        // covers them all, so a single value that was taken shows up here.
        EXPECT_EQ(s8(sep->gwendestr_ + sep->gwartestr_ + sep->gwgefalstr_ + sep->gwgespstr_ + sep->gwruhestr_ +
                     sep->gwangeststr_),
                  "gwgwagwfgwggwrgws")
            << "nothing is taken";
    }

    // Corrected after the box: taken, and the new abbreviation sets the
    // groundwater level; the old one no longer does.
    p.clear();
    immenue(QStringLiteral("Gr&undwasser"));
    // "gws" equals row 6, so this first OK brings the box answered next, and then the page a
    // second time with the correction.
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(eingabe(d, zeile[0]))), "gw");
        d.typeText(eingabe(d, zeile[0]), QStringLiteral("gws"));
    });
    antworten(&p, QString());
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        d.typeText(eingabe(d, zeile[0]), QStringLiteral("gwx"));
        d.typeText(eingabe(d, zeile[4]), QStringLiteral("gwq"));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(s8(sep->gwendestr_), "gwx");
    EXPECT_EQ(s8(sep->gwruhestr_), "gwq");
    double tief = 0;
    QString text;
    // "gwx" and "gwq" are additions of our catalogue, so the short text is free of faults, and the
    // number behind the comma is the water level.
    ASSERT_TRUE(deuten("4.00/qh/S///gwx,2.35").empty());
    sep->getgrundwasserende(tief, text);
    EXPECT_NEAR(tief, 2.35, 1e-4);
    ASSERT_TRUE(deuten("4.00/qh/S///gw,2.35").empty());
    sep->getgrundwasserende(tief, text);
    // A negative depth stands for "no level given". "gw" is still a known addition, so the text
    // has no fault; it just no longer sets the level.
    EXPECT_LT(tief, 0) << "\"gw\" is no longer the water level";
    ASSERT_TRUE(deuten("4.00/qh/S///gwq,1.10").empty());
    sep->getgrundwasserruhe(tief, text);
    EXPECT_NEAR(tief, 1.10, 1e-4);
}

// Options are kept in two places: words, abbreviations and short-text boxes in the settings file,
// the separator and the code method also in the document. Both round trips change the values in
// memory between saving and reading, since otherwise an unread value would look like a read one.
TEST_F(SepDialogPruefung, OptionsSurviveTheSettingsFileAndTheDocument)
{
    // Options of the menu and its dialogs, saved with the settings and read back.
    immenue(QStringLiteral("&Qualitäten"));
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { tippen(d, {{QStringLiteral("mittel:"), QStringLiteral("mäßig")}}); });
    immenue(QStringLiteral("Gr&undwasser"));
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.typeText(eingabe(d, QStringLiteral("4) GW gespannt:")), QStringLiteral("gwq")); });
    immenue(QStringLiteral("&Proben + Kurztexte"));
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.click(beschriftung(d, QStringLiteral("Kurztext mit Farbe"))); });
    // The list in the menu is set in the same round that leaves the menu; entry 3 is the slash.
    immenue(QStringLiteral("&fertig"), [](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::DropDownList)
                d.selectItem(id, 3);
    });
    menue();
    ASSERT_EQ(sep->hauptbodenmitundtrennen, 3);

    const QString einst = ordner + QStringLiteral("einst.txt");
    dateiwahl(&p, einst);
    // Command 509 writes the settings file and 510 reads it; the file dialog each of them opens
    // takes the answer queued just before.
    befehlausfuehren(509);
    ASSERT_TRUE(QFile::exists(einst));
    const QStringList z = ansizeilen(inhalt(einst));
    const qsizetype b = z.indexOf(QStringLiteral("QUORKURZ V 1 00"));
    ASSERT_GE(b, 0) << "the options block is in the settings file";
    // The highest index used below is b + 23; without this check a block cut short would be read
    // beyond its end.
    ASSERT_GT(z.size(), b + 23);
    EXPECT_EQ(s8(z[b + 6]), "6") << "line 7: short text with colours";
    EXPECT_EQ(s8(z[b + 12]), "mäßig");
    EXPECT_EQ(s8(z[b + 23]), "gwq") << "line 24: the abbreviation of the confined level";

    // Changed again, then the settings read back.
    sep->txtmittel = QStringLiteral("anders");
    sep->gwgespstr_ = QStringLiteral("gwg");
    sep->sktxtmitfarbe = JA;
    dateiwahl(&p, einst);
    befehlausfuehren(510);
    EXPECT_EQ(s8(sep->txtmittel), "mäßig");
    EXPECT_EQ(s8(sep->gwgespstr_), "gwq");
    EXPECT_EQ(sep->sktxtmitfarbe, NEIN);

    // The separator and the code method travel with the document.
    immenue(QStringLiteral("&fertig"), [](TemplateDialog& d) {
        d.click(beschriftung(d, QStringLiteral("&Codenummern nach altem Verfahren")));
    });
    menue();
    ASSERT_EQ(sep->altecodenummernvergabe, NEIN);
    const QString dok = ordner + QStringLiteral("optionen.kzq");
    dateiwahl(&p, dok);
    befehlausfuehren(105);
    ASSERT_TRUE(QFile::exists(dok));
    // Brings both options to other values than the saved document holds: entry 2 instead of 3, and
    // the code method back to the old one by a second click on its box.
    immenue(QStringLiteral("&fertig"), [](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::DropDownList)
                d.selectItem(id, 2);
        d.click(beschriftung(d, QStringLiteral("&Codenummern nach altem Verfahren")));
    });
    menue();
    ASSERT_EQ(sep->hauptbodenmitundtrennen, 2);
    ASSERT_EQ(sep->altecodenummernvergabe, JA);
    // The changes above may count as unsaved; with the flag set, the document is opened as if
    // nothing were pending, and the only answer queued is the file to open.
    datengesichert = true;
    dateiwahl(&p, dok);
    befehlausfuehren(102);
    platform::clearResponders();
    EXPECT_EQ(sep->hauptbodenmitundtrennen, 3);
    EXPECT_EQ(sep->altecodenummernvergabe, NEIN);
    ASSERT_TRUE(deuten("2.40/qh/S,G").empty());
    EXPECT_EQ(s8(sep->spetroh), "Sand / Kies");
}

// ===========================================================================
// The catalogue editor

TEST_F(SepDialogPruefung, EntryAddedInTheEditorIsUsedSavedAndReadBack)
{
    // Walks a new main soil through the whole chain: count raised in the editor, row filled in,
    // catalogue saved, tables set back, file read in again. The interpreter has to know "Mu" after
    // the edit as well as after the reading.
    ASSERT_EQ(sep->getanzpetroh(), 4);
    // The empty place between the two slashes leaves the geological unit out, which is no fault,
    // so the one fault here comes from the unknown soil.
    ASSERT_FALSE(deuten("1.00//Mu").empty()) << "not in the catalogue yet";
    const QString t = QStringLiteral("Petrographie Hauptgemenge");
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        p.push_back(notiz(r.kind, d.title()));
        EXPECT_EQ(s8(d.title()), s8(t));
        const int anzahl = knopfmitanfang(d, QStringLiteral("Anzahl Kürzel ä&ndern"));
        EXPECT_NE(anzahl, 0);
        EXPECT_EQ(s8(lesbar(d.text(anzahl))), "Anzahl Kürzel ändern (4)");
        // The head of the columns with a code.
        for (const char* kopf : {"Nr.", "Kürzel", "Code", "Langtext", "Kurztext"})
            EXPECT_NE(beschriftung(d, QString::fromUtf8(kopf)), 0) << kopf;
        EXPECT_EQ(s8(d.text(zelle(0, 1)).trimmed()), "S");
        EXPECT_EQ(s8(d.text(zelle(0, 2)).trimmed()), "30");
        EXPECT_EQ(s8(d.text(zelle(0, 3)).trimmed()), "Sand");
        // Pressing the count button brings the number dialog and after it the editor again, so the
        // queue goes on with the number and a second answer for the editor page.
        d.click(anzahl);
        return 0;
    });
    zahlantworten(&p, 5);
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        p.push_back(notiz(r.kind, d.title()));
        EXPECT_EQ(s8(lesbar(d.text(knopfmitanfang(d, QStringLiteral("Anzahl Kürzel ä&ndern"))))),
                  "Anzahl Kürzel ändern (5)");
        EXPECT_EQ(ersteszeile(d), 1);
        // Rows count from 0 on the page and numbers from 1 in the table, so row 4 shows number 5,
        // the entry just added.
        EXPECT_EQ(d.text(zelle(4, 0)).trimmed().toInt(), 5);
        d.typeText(zelle(4, 1), QStringLiteral("Mu"));
        d.typeText(zelle(4, 2), QStringLiteral("42"));
        d.typeText(zelle(4, 3), QStringLiteral("Mudde"));
        d.typeText(zelle(4, 4), QStringLiteral("MU"));
        d.click(beschriftung(d, QStringLiteral("&fertig")));
        return 0;
    });
    // The dialog for the file belongs to the menu's save button, so its answer stands between two
    // menu answers.
    const QString gespeichert = ordner + QStringLiteral("neu.TXT");
    immenue(QStringLiteral("s&peichern"));
    dateiwahl(&p, gespeichert);
    immenue(QStringLiteral("&fertig"));
    menue();

    EXPECT_EQ(sep->getanzpetroh(), 5);
    EXPECT_TRUE(deuten("1.00//Mu").empty());
    EXPECT_EQ(s8(sep->spetroh), "Mudde");
    EXPECT_EQ(sep->geti1(), 42);
    EXPECT_TRUE(sep->sktxt.contains(QStringLiteral("MU"))) << s8(sep->sktxt);

    // The file: the second block counts 5 and its last entry has the five lines.
    ASSERT_TRUE(QFile::exists(gespeichert));
    const QStringList z = ansizeilen(inhalt(gespeichert));
    ASSERT_GE(z.size(), 8);
    EXPECT_EQ(s8(z[0]), "SEP-Kuerzel");
    EXPECT_EQ(s8(z[1]).substr(0, 1), "1");
    const int zweiter = 2 + 5 * 1;
    EXPECT_TRUE(z[zweiter].startsWith(QStringLiteral("5  Petrographie Hauptgemenge"))) << s8(z[zweiter]);
    ASSERT_GT(z.size(), zweiter + 25);
    EXPECT_EQ(z.mid(zweiter + 1 + 5 * 4, 5), (QStringList{"Mu", "Mudde", "MU", "42", "-"}));

    // Read back through "&laden" over a catalogue changed in between: the
    // saved entries are back; saved again, the same bytes.
    sep->ladenaus(katalog);
    ASSERT_EQ(sep->getanzpetroh(), 4);
    p.clear();
    immenue(QStringLiteral("&laden"));
    dateiwahl(&p, gespeichert);
    immenue(QStringLiteral("s&peichern"));
    const QString wieder = ordner + QStringLiteral("wieder.TXT");
    dateiwahl(&p, wieder);
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(sep->getanzpetroh(), 5);
    EXPECT_TRUE(deuten("1.00//Mu").empty());
    EXPECT_EQ(sep->geti1(), 42);
    // Saving what was read gives the same bytes again, so neither reading nor writing changes a
    // field on the way.
    EXPECT_EQ(inhalt(wieder), inhalt(gespeichert));
}

TEST_F(SepDialogPruefung, ChangedAbbreviationIsLookedUpAtOnce)
{
    // Entry 1 of the main soils renamed in place (the count stays): the
    // interpreter finds the new abbreviation and no longer the old one.
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    // Two renames at once: "S" moves from the first entry to the second. If the lookup kept its
    // old index, "S" would still give "Sand".
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        d.typeText(zelle(0, 1), QStringLiteral("Sa"));
        d.typeText(zelle(1, 1), QStringLiteral("S"));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_TRUE(deuten("1.00//Sa").empty());
    EXPECT_EQ(s8(sep->spetroh), "Sand");
    EXPECT_TRUE(deuten("1.00//S").empty());
    EXPECT_EQ(s8(sep->spetroh), "Kies") << "\"S\" is now the second entry";

    // Additions renamed: the column and the text follow.
    immenue(QStringLiteral("&Zusätze"));
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        // In the additions table the third cell holds the column letter in place of a code; the
        // letter stays 'c' here, so the new text has to arrive in azusatz[cccc].
        EXPECT_EQ(s8(d.text(zelle(0, 2)).trimmed()), "c");
        d.typeText(zelle(0, 1), QStringLiteral("nass"));
        d.typeText(zelle(0, 3), QStringLiteral("nass"));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_FALSE(deuten("1.00//S///feu").empty()) << "the old abbreviation is gone";
    EXPECT_TRUE(deuten("1.00//S///nass").empty());
    EXPECT_EQ(s8(sep->azusatz[cccc]), "nass");
}

// Cancel has to undo everything since the editor was opened: cells changed on several pages, a
// raised count and the entries added by it, although the editor went through a number dialog and
// two page changes in between.
TEST_F(SepDialogPruefung, CancelAfterSeveralPagesRestoresEntriesAndCount)
{
    // 60 entries in the table; the pages show 1-25, 26-50 and 36-60.
    const std::vector<Eintrag> vorher = eigenerkatalog()[1];
    std::vector<int> seiten;
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    // The cells are changed before the count button is pressed, so the editor has to take them
    // over when it leaves the page and still give them up on cancel.
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (4)"), [&](TemplateDialog& d) {
        d.typeText(zelle(0, 1), QStringLiteral("X1"));
        d.typeText(zelle(1, 3), QStringLiteral("verändert"));
    });
    zahlantworten(&p, 60);
    // The same cell, the last row of the page, is a different entry each time: 25, 50 and 60. `i`
    // is captured by value because the answers run after this loop has ended.
    for (int i = 0; i < 3; ++i)
        antworten(&p, i < 2 ? QStringLiteral("&vor") : QStringLiteral("&Abbruch"), [&, i](TemplateDialog& d) {
            seiten.push_back(ersteszeile(d));
            d.typeText(zelle(24, 1), QStringLiteral("neu%1").arg(i));
            d.typeText(zelle(24, 3), QStringLiteral("Neu %1").arg(i));
        });
    immenue(QStringLiteral("&fertig"));
    menue();
    // A page has 25 rows. The third does not begin at 51 but at 60 - 25 + 1 = 36, so that it is
    // full to its last row.
    EXPECT_EQ(seiten, (std::vector<int>{1, 26, 36}));
    EXPECT_EQ(sep->getanzpetroh(), 4) << "the count of before";
    // The program's table begins at 1 and our block at 0, hence i - 1 on the right. Two entries
    // were changed above; all four are checked, so that a shifted restore shows as well.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(s8(sep->petroh[size_t(i)].sk), vorher[size_t(i - 1)].sk) << i;
        EXPECT_EQ(s8(sep->petroh[size_t(i)].sl), vorher[size_t(i - 1)].sl) << i;
    }
    EXPECT_TRUE(deuten("1.00//S,G").empty());
    EXPECT_FALSE(deuten("1.00//X1").empty());
    EXPECT_FALSE(deuten("1.00//neu0").empty());
}

// The count may be 0 to 500. A number outside is answered by a box and asked for again. A smaller
// count only hides the entries behind it: they are neither shown nor searched, but they come back
// when the count is raised.
TEST_F(SepDialogPruefung, CountOutsideItsRangeIsAskedAgainAndLoweringHidesEntries)
{
    immenue(QStringLiteral("&Farben"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (2)"));
    // 501 is the first number above the range and -1 the first below it. After each box the number
    // dialog opens again, so number and box alternate in the queue until 1 is accepted.
    zahlantworten(&p, 501);
    antworten(&p, QString()); // too large
    zahlantworten(&p, -1);
    antworten(&p, QString()); // too small
    zahlantworten(&p, 1);
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(lesbar(d.text(knopfmitanfang(d, QStringLiteral("Anzahl Kürzel ä&ndern"))))),
                  "Anzahl Kürzel ändern (1)");
        EXPECT_EQ(s8(d.text(zelle(0, 1)).trimmed()), "br");
        // Two outcomes are fine: the cell of the second row is hidden, or the row no longer
        // carries the number 2.
        EXPECT_FALSE(d.isVisible(zelle(1, 1)) && d.text(zelle(1, 0)).trimmed() == QStringLiteral("2"))
            << "the second entry is no longer shown";
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    QStringList boxen;
    // The wording of a box may be in its text or in its controls, so both are joined before the
    // test looks for "zu groß" and "zu klein".
    for (const Gezeigt& g : p)
        if (g.enthaelt(QStringLiteral("Zahl ist zu")))
            boxen << g.text + g.texte.join(QLatin1Char(' '));
    ASSERT_EQ(boxen.size(), 2) << verlauf(p);
    EXPECT_TRUE(boxen[0].contains(QStringLiteral("zu groß"))) << s8(boxen[0]);
    EXPECT_TRUE(boxen[1].contains(QStringLiteral("zu klein"))) << s8(boxen[1]);
    EXPECT_EQ(sep->getanzfarben(), 1);
    EXPECT_TRUE(deuten("1.00//S//br").empty());
    EXPECT_FALSE(deuten("1.00//S//gr").empty()) << "the dropped colour is not searched";

    // Raised again: the dropped entry comes back as it was.
    p.clear();
    immenue(QStringLiteral("&Farben"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (1)"));
    // Nothing was typed into the second row since it was hidden, so "gr" and "grau" can only be
    // the old contents.
    zahlantworten(&p, 2);
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(zelle(1, 1)).trimmed()), "gr");
        EXPECT_EQ(s8(d.text(zelle(1, 3)).trimmed()), "grau");
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(sep->getanzfarben(), 2);
    EXPECT_TRUE(deuten("1.00//S//gr").empty());
    EXPECT_EQ(s8(sep->sfarbe), "grau");

    // The full 500 are allowed; the entries beyond the old count come with
    // whatever they held (some equal), and "Abbruch" in the first box about
    // equal abbreviations ends the test.
    p.clear();
    immenue(QStringLiteral("&Farben"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (2)"));
    zahlantworten(&p, 500);
    antworten(&p, QStringLiteral("&fertig"));
    // Many of the raised entries share the same abbreviation, so without this button there would
    // be a box per pair. It ends the comparison, but the count of 500 stays.
    antworten(&p, QStringLiteral("Abbruch"));
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(sep->getanzfarben(), 500);
    ASSERT_GE(p.size(), 4u);
    // The last note in the log is the menu left with "&fertig", so the box about equal
    // abbreviations is the one before it.
    const Gezeigt& box = p[p.size() - 2];
    EXPECT_EQ(s8(box.titel), "Fehler");
    EXPECT_TRUE(box.enthaelt(QStringLiteral("haben das gleiche Kürzel !"))) << verlauf(p);
    int gleich = 0;
    for (const Gezeigt& g : p)
        gleich += g.enthaelt(QStringLiteral("haben das gleiche Kürzel !"));
    EXPECT_EQ(gleich, 1) << "\"Abbruch\" ends the test";
}

// Equal abbreviations are allowed but pointed out, pair by pair. All three entries are called "u"
// here, which gives 3 pairs and so 3 boxes, in ascending order. A lookup takes the first entry, so
// "u" still means "schluffig".
TEST_F(SepDialogPruefung, DuplicateAbbreviationsAreReportedAndKept)
{
    immenue(QStringLiteral("Petrographie &Nebengemenge"));
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        d.typeText(zelle(2, 1), QStringLiteral("u"));
        d.typeText(zelle(1, 1), QStringLiteral("u"));
    });
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("OK"));
    immenue(QStringLiteral("&fertig"));
    menue();
    QStringList boxen;
    for (const Gezeigt& g : p)
        if (g.titel == QStringLiteral("Fehler") && g.enthaelt(QStringLiteral("haben das gleiche Kürzel !")))
            for (const char* paar : {"Nr. 1 Nr. 2", "Nr. 1 Nr. 3", "Nr. 2 Nr. 3"})
                if (g.enthaelt(QString::fromUtf8(paar)))
                    boxen << QString::fromUtf8(paar);
    EXPECT_EQ(boxen, (QStringList{"Nr. 1 Nr. 2", "Nr. 1 Nr. 3", "Nr. 2 Nr. 3"})) << verlauf(p);
    EXPECT_EQ(sep->getanzpetron(), 3);
    EXPECT_EQ(s8(sep->petron[3].sk), "u") << "duplicates stay in the table";
    EXPECT_TRUE(deuten("1.00//S;u").empty());
    EXPECT_EQ(s8(sep->spetron), "schluffig") << "the first entry wins";
}

// Sorting asks by what to sort and then shows the editor again. Each answer checks, before it
// presses its button, the order left by the step before.
TEST_F(SepDialogPruefung, SortingByAbbreviationOrLongTextAndCancel)
{
    // Main soils S, G, U, fS: by abbreviation in code-unit order (capitals first).
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    // The question about the order comes between two showings of the editor, so "Sortieren" is
    // followed by the question's answer and then by the editor's next one.
    antworten(&p, QStringLiteral("Sortieren"));
    antworten(&p, QStringLiteral("Abbruch"));
    antworten(&p, QStringLiteral("Sortieren"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(zelle(0, 1)).trimmed()), "S") << "cancelled sort keeps the order";
    });
    antworten(&p, QStringLiteral("Kürzel"));
    antworten(&p, QStringLiteral("Sortieren"), [](TemplateDialog& d) {
        QStringList k;
        for (int r = 0; r < 4; ++r)
            k << d.text(zelle(r, 1)).trimmed();
        // The capitals G, S and U have lower code units than the small f, so "fS" comes last,
        // where a dictionary would put it first.
        EXPECT_EQ(k, (QStringList{"G", "S", "U", "fS"}));
    });
    antworten(&p, QStringLiteral("Langtexte"));
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        QStringList k;
        for (int r = 0; r < 4; ++r)
            k << d.text(zelle(r, 3)).trimmed() + QLatin1Char('=') + d.text(zelle(r, 2)).trimmed();
        // Text and code are compared together: "Feinsand" has to bring its 31 along. Sorting the
        // texts alone would leave the codes behind and give wrong soil codes later.
        EXPECT_EQ(k, (QStringList{"Feinsand=31", "Kies=10", "Sand=30", "Schluff=50"})) << "whole entries move";
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    const Gezeigt* frage = nullptr;
    // Takes the first question only. It was asked twice, and both times with the same three
    // buttons.
    for (const Gezeigt& g : p)
        if (g.titel == QStringLiteral("?") && !frage)
            frage = &g;
    ASSERT_NE(frage, nullptr) << verlauf(p);
    EXPECT_EQ(s8(frage->titel), "?");
    EXPECT_TRUE(frage->enthaelt(QStringLiteral("Wo nach sortieren ?"))) << frage->alles();
    EXPECT_EQ(frage->knoepfe, (QStringList{"Kürzel", "Langtexte", "Abbruch"}));
    // After the sort and "&fertig" the table itself is in the new order, and the interpreter has
    // to find "fS" in its new place, number 1.
    EXPECT_EQ(s8(sep->petroh[1].sk), "fS");
    EXPECT_EQ(sep->petroh[1].code, 31);
    EXPECT_EQ(s8(sep->petroh[4].sl), "Schluff");
    EXPECT_TRUE(deuten("1.00//fS,U").empty());
    EXPECT_EQ(sep->geti1(), 31);
    EXPECT_EQ(sep->geti2(), 50);
}

// The listing has fixed columns, so texts that are too long are cut there. The table keeps them
// whole, and the test checks both: the lines of the window and the length of the abbreviation
// afterwards.
TEST_F(SepDialogPruefung, ListingOfATableInTheResultWindow)
{
    // Additions carry the column letter; a long text beyond 52 characters
    // and an abbreviation beyond 7 are cut in the listing.
    sep->zusaetze[2].sl = QString(60, QLatin1Char('L'));
    sep->zusaetze[3].sk = QStringLiteral("abcdefghij");
    // The tables were changed directly and not through the editor, so the interpreter is told of
    // it before it uses them again.
    sep->katalogveraendert();
    QString gezeigt;
    immenue(QStringLiteral("&Zusätze"));
    antworten(&p, QStringLiteral("&drucken"));
    antworten(&p, QStringLiteral("&Fenster"));
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        // The text has to be read before the button closes the window.
        gezeigt = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    antworten(&p, QStringLiteral("&Abbruch"));
    immenue(QStringLiteral("&fertig"));
    menue();
    QStringList zeilen = gezeigt.split(QRegularExpression(QStringLiteral("\r?\n")));
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    // The printout may set the page's left margin in front of every line.
    qsizetype rand = -1;
    // The heading itself begins with four blanks, so the margin is the place of "Nr." less 4. With
    // a margin of 0 the lines are left alone.
    for (const QString& z : zeilen)
        if (rand < 0 && z.contains(QStringLiteral("Nr.  Kürzel")))
            rand = z.indexOf(QStringLiteral("Nr.  Kürzel")) - 4;
    if (rand > 0)
        for (QString& z : zeilen)
            z = z.mid(rand);
    // "Langtext" has 8 letters and 46 blanks follow: 54 places, which is the column of 52 and the
    // two blanks before the last column.
    const QString kopf =
        QStringLiteral("    Nr.  Kürzel  Spalte Langtext") + QString(46, QLatin1Char(' ')) + QStringLiteral("Kurztext");
    const qsizetype k = zeilen.indexOf(kopf);
    ASSERT_GE(k, 0) << s8(gezeigt);
    ASSERT_GE(zeilen.size(), k + 5) << s8(gezeigt);
    // "feucht" has 6 letters, so 46 blanks fill the column of 52 before the two that separate it
    // from "ZUS".
    EXPECT_EQ(s8(zeilen[k + 1]), "     1   feu       c    feucht" + std::string(46, ' ') + "  ZUS");
    EXPECT_EQ(s8(zeilen[k + 2]), "     2   gw        3    " + std::string(52, 'L') + "  gw");
    EXPECT_EQ(s8(zeilen[k + 3]), "     3   abcdefg   3    Wasserstand x" + std::string(39, ' ') + "  gwx");
    EXPECT_EQ(s8(zeilen[k + 4]), "     4   gwq       3    Wasserstand q" + std::string(39, ' ') + "  gwq");
    EXPECT_EQ(sep->zusaetze[3].sk.size(), 10) << "cancel after the listing keeps the long abbreviation";
}

TEST_F(SepDialogPruefung, UnsuitableOrOverlongCatalogueIsRefusedAndNothingChanges)
{
    Bloecke zuviele = eigenerkatalog();
    // One more than a table holds. The count line is made from the vector, so the file is
    // consistent in itself and can be refused only for its size.
    zuviele[5].assign(501, Eintrag{"x", "x", "x", 0, '-'});
    QByteArray ohneKennung = katalogbytes(eigenerkatalog());
    // Replaces the 11 bytes of "SEP-Kuerzel" by another spelling and leaves everything behind them
    // as it was, so the refusal can come from the first line alone.
    ohneKennung.replace(0, 11, "SEP-Kürzel ");
    const std::pair<const char*, QByteArray> faelle[] = {
        {"wrong first line", ohneKennung},
        {"a table of 501 entries", katalogbytes(zuviele)},
    };
    for (const auto& [was, bytes] : faelle) {
        SCOPED_TRACE(was);
        p.clear();
        const QString pfad = ordner + QStringLiteral("schlecht.TXT");
        schreiben(pfad, bytes);
        immenue(QStringLiteral("&laden"));
        dateiwahl(&p, pfad);
        antworten(&p, QString());
        immenue(QStringLiteral("&fertig"));
        menue();
        bool ungeeignet = false;
        for (const Gezeigt& g : p)
            ungeeignet = ungeeignet || (g.titel == QStringLiteral("Fehler") && g.enthaelt(QStringLiteral("Datei ungeeignet !")));
        EXPECT_TRUE(ungeeignet) << verlauf(p);
        // The long table is the sixth block, so five good ones come before it. That our counts
        // still hold shows that they were not taken over before the fault was found.
        EXPECT_EQ(sep->getanzfarben(), 2);
        EXPECT_EQ(sep->getanzpetroh(), 4);
        EXPECT_TRUE(deuten("2.40/qh/S;u/f/br/feu").empty());
        EXPECT_EQ(s8(sep->sfarbe), "braun");
    }

    // A cancelled open dialog and a cancelled save dialog change and write nothing.
    p.clear();
    immenue(QStringLiteral("&laden"));
    // An empty path stands for a file dialog that was cancelled.
    dateiwahl(&p, QString());
    immenue(QStringLiteral("s&peichern"));
    dateiwahl(&p, QString());
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(sep->getanzpetroh(), 4);
    // Both refused files were written under the same name, so the folder holds eigen.TXT and
    // schlecht.TXT; a third file would come from the cancelled save.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 2) << "only our catalogue and the refused file";
}

TEST_F(SepDialogPruefung, FailedSaveSaysSoAndLeavesTheOldFileWhole)
{
    // The folder in this path does not exist, so the file cannot be created, and the save fails
    // before a byte is written.
    const QString fehlt = ordner + QStringLiteral("gibtsnicht/SEPKURZ.TXT");
    immenue(QStringLiteral("s&peichern"));
    dateiwahl(&p, fehlt);
    antworten(&p, QString());
    immenue(QStringLiteral("&fertig"));
    menue();
    bool fehler = false;
    for (const Gezeigt& g : p)
        fehler = fehler || g.titel == QStringLiteral("Fehler");
    EXPECT_TRUE(fehler) << "a failed save is reported: " << verlauf(p);
    EXPECT_FALSE(QFile::exists(fehlt));

    // Over an existing catalogue on a disk that is full: the old one stays whole.
    const QString alt = ordner + QStringLiteral("alt.TXT");
    // Eight empty blocks: a catalogue small enough to differ clearly from the one in use, which
    // would replace it. The save below is meant to fail, so these bytes have to be found again.
    const QByteArray altbytes = katalogbytes({{}, {}, {}, {}, {}, {}, {}, {}});
    schreiben(alt, altbytes);
    p.clear();
    immenue(QStringLiteral("s&peichern"));
    dateiwahl(&p, alt);
    antworten(&p, QString());
    immenue(QStringLiteral("&fertig"));
    {
        // The limit applies within these braces only, so that reading the files back and the
        // checks below run under normal conditions. That is also why the command is called
        // directly and the check for left-over answers follows outside.
        Dateigrenze voll(200);
        ASSERT_TRUE(voll.ok());
        befehlausfuehren(513);
    }
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    platform::clearResponders();
    EXPECT_EQ(inhalt(alt), altbytes);
    fehler = false;
    for (const Gezeigt& g : p)
        fehler = fehler || g.titel == QStringLiteral("Fehler");
    EXPECT_TRUE(fehler) << verlauf(p);
    QStringList rest = QDir(ordner).entryList(QDir::Files);
    // The old catalogue and the fixture's own are expected; whatever else is in the folder was
    // left by the broken save.
    rest.removeAll(QStringLiteral("alt.TXT"));
    rest.removeAll(QStringLiteral("eigen.TXT"));
    EXPECT_TRUE(rest.isEmpty()) << "no half-written file beside it: " << s8(rest.join(QLatin1Char(' ')));
}

// ===========================================================================
// The catalogue search of a soil legend

TEST_F(SepDialogPruefung, LegendSearchFindsTheEntryOfTheShortText)
{
    // Our own catalogue, read through the menu.
    Bloecke b = eigenerkatalog();
    // Entries with signs and digits in their abbreviations, to test what counts as the same word.
    // The codes 30 and 70 appear in more than one table on purpose, so that the order in which the
    // tables are searched decides the result.
    b[1] = {{"S", "Sand", "S", 30, '-'},
            {"^U", "Schluff hoch", "U^", 50, '-'},
            {"G3", "Kies", "Gx", 10, '-'},
            {"+T", "Ton plus", "T+", 60, '-'},
            {"X", "Mergel", "Mg", 70, '-'}};
    b[2] = {{"S", "sandig", "s", 30, '-'}, {"x", "mergelig", "mg", 70, '-'}};
    b[4] = {{"f", "fluviatil", "GEN", 80, '-'}, {"X", "Mergelgenese", "mG", 70, '-'}};
    const QString pfad = ordner + QStringLiteral("legende.TXT");
    schreiben(pfad, katalogbytes(b));
    immenue(QStringLiteral("&laden"));
    dateiwahl(&p, pfad);
    immenue(QStringLiteral("&fertig"));
    menue();
    ASSERT_EQ(sep->getanzpetroh(), 5);

    struct Fall {
        const char* kurztext;
        // Whether the secondary soils are searched as well; "S;x" with code 70 is found with it
        // and not without it.
        bool neben;
        int code;
        // Which texts are wanted: both give "Sand (S)", the long one alone "Sand", the output
        // abbreviation alone "U^" for "^U".
        int lang, kurz;
        // Tells the table and the entry in one number: main soils are positive, secondary soils
        // start from 10000, so 10002 is their second entry, and genesis is negative, so -1 is its
        // first.
        int nummer; ///< 99: nothing found
        const char* text;
    };
    const Fall faelle[] = {
        {"2.0//S", true, 30, JA, JA, 1, "Sand (S)"}, // main soil before secondary soil
        {"2.0//G;S", true, 30, JA, NEIN, 1, "Sand"},
        {"2.0//^U", true, 50, NEIN, JA, 2, "U^"},
        {"2.0//G2,U", true, 50, JA, JA, 99, ""},        // "U" alone is not "^U"
        {"2.0//G", true, 10, JA, JA, 3, "Kies (Gx)"},   // digit dropped from the catalogue's "G3"
        {"2.0//G3", true, 10, JA, JA, 99, ""},          // but the short text's "G3" is another word
        {"2.0//+T", true, 60, JA, JA, 4, "Ton plus (T+)"},
        {"2.0//*T", true, 60, JA, JA, 4, "Ton plus (T+)"},
        {"2.0//S;x", true, 70, JA, JA, 10002, "mergelig (mg)"},
        {"2.0//S;x", false, 70, JA, JA, 99, ""},        // secondary soils only on request
        {"2.0//S/X", false, 70, JA, JA, 5, "Mergel (Mg)"},
        {"2.0//S/f", false, 80, JA, JA, -1, "fluviatil (GEN)"},
        {"2.0//Sx/f", true, 30, JA, JA, 99, ""},        // inside a longer word
        {"2.0//S", true, 31, JA, JA, 99, ""},           // the code must match
        {"2.0//S", true, 30, NEIN, NEIN, 1, "S"},       // the output abbreviation alone
        {"2.0//(S)", true, 30, JA, NEIN, 1, "Sand"},    // brackets count as blanks
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.kurztext) + " code " + std::to_string(f.code));
        // Values that no search gives, so that it shows which of the three were written. On a miss
        // the number and the code keep them, while the text is emptied.
        int code = -7, nummer = 99;
        QString text = QStringLiteral("alt");
        sep->searchforlegende(f.neben, f.code, f.lang, f.kurz, code, nummer, text, QString::fromUtf8(f.kurztext));
        EXPECT_EQ(nummer, f.nummer);
        EXPECT_EQ(s8(text), f.text);
        EXPECT_EQ(code, f.nummer == 99 ? -7 : f.code) << "the code is written only when found";
        // The number a search gave is enough to fetch the same text again with getextforlegende(),
        // so a legend can keep the number instead of the text.
        if (f.nummer != 99) {
            QString wieder;
            sep->getextforlegende(0, nummer, f.lang, f.kurz, wieder);
            EXPECT_EQ(s8(wieder), f.text) << "fetched again by its number";
        }
    }

    QString text = QStringLiteral("x");
    sep->getextforlegende(0, 0, JA, JA, text);
    EXPECT_EQ(s8(text), " ()") << "genesis entry 0 has empty texts";
    // Numbers just outside the tables of 500 entries: 501 for the main soils, 10501 for the
    // secondary ones and -501 for genesis, and one far beyond all of them. Each has to give an
    // empty text instead of a read outside the table.
    for (int nr : {10501, 501, -501, 2000000000}) {
        text = QStringLiteral("x");
        sep->getextforlegende(0, nr, JA, JA, text);
        EXPECT_TRUE(text.isEmpty()) << nr << " gave " << s8(text);
    }
    sep->getextforlegende(0, -2, NEIN, JA, text);
    EXPECT_EQ(s8(text), "mG");

    // Entries the editor dropped from the table's use are not found.
    p.clear();
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (5)"));
    // "G3" is the third entry and falls out of use, while "^U" as the second stays. The same
    // search for "G" that found number 3 above now has to find nothing.
    zahlantworten(&p, 2);
    antworten(&p, QStringLiteral("&fertig"));
    immenue(QStringLiteral("&fertig"));
    menue();
    int code = -7, nummer = 99;
    text = QStringLiteral("alt");
    sep->searchforlegende(false, 10, JA, JA, code, nummer, text, QStringLiteral("2.0//G"));
    EXPECT_EQ(nummer, 99);
    EXPECT_TRUE(text.isEmpty()) << s8(text);
    sep->searchforlegende(false, 50, JA, JA, code, nummer, text, QStringLiteral("2.0//^U"));
    EXPECT_EQ(nummer, 2);
}

// ===========================================================================
// Head data typed into the pages of the profile editor's SEP export

namespace
{

/// One head line of a SEP file: prefix, number, values at their columns.
QString kopfzeile(int n, const std::vector<std::pair<int, QString>>& felder)
{
    // Ten characters of prefix (map sheet, type of file, number) and the line number right-aligned
    // in three places: columns 11 to 13. Values therefore begin at column 14.
    QString s = QStringLiteral("5824IG0042") + QString::number(n).rightJustified(3, QLatin1Char(' '));
    for (const auto& [spalte, wert] : felder) {
        // The line is first made long enough for the value and then overwritten in place, so the
        // fields may be given in any order. "3512345" at column 16 pads the line to 22 characters
        // and fills columns 16 to 22.
        if (s.size() < spalte - 1 + wert.size())
            s = s.leftJustified(spalte - 1 + wert.size(), QLatin1Char(' '));
        s.replace(spalte - 1, wert.size(), wert);
    }
    return n <= 21 ? s.leftJustified(80, QLatin1Char(' ')) : s;
}

/// A SEP file of two layers with a filled head.
QByteArray sepbytes()
{
    // The head lines that carry values, by line number. The others are written with prefix and
    // number alone, because a head has all 25 lines.
    std::map<int, std::vector<std::pair<int, QString>>> kopf;
    kopf[1] = {{14, QStringLiteral("1")},       {15, QStringLiteral("L")}, {16, QStringLiteral("3512345")},
               {23, QStringLiteral("5798765")}, {30, QStringLiteral("1")}, {31, QStringLiteral("K")},
               {32, QStringLiteral("  12.50")}, {54, QStringLiteral("BK")}, {56, QStringLiteral("0")},
               {57, QStringLiteral("1")},       {73, QStringLiteral("B")}};
    kopf[2] = {{15, QStringLiteral("Bohrung Kopfdaten")}};
    kopf[8] = {{42, QStringLiteral("Alter Bearbeiter")}};
    // Final depth at column 56 and final diameter at 62, the place in which the BV pages later put
    // the final horizon.
    kopf[13] = {{56, QStringLiteral("5.0")}, {62, QStringLiteral("100")}, {71, QStringLiteral("0")}};
    kopf[20] = {{15, QStringLiteral("  1.5")}};
    // The comment comes first, so head line n is at index n of the list. Tests that read an
    // exported file rely on the same layout.
    QStringList z{QStringLiteral("Kommentar der Bohrung")};
    for (int n = 1; n <= 25; ++n)
        z << kopfzeile(n, kopf.count(n) ? kopf[n] : std::vector<std::pair<int, QString>>{});
    // Layers are numbered from 100, directly behind the 25 head lines: the first has index 26, and
    // the file has 28 lines in all. The "$" ends the text of a layer.
    z << QStringLiteral("5824IG0042100") + QStringLiteral("1.20//S$");
    z << QStringLiteral("5824IG0042101") + QStringLiteral("3.00//G/f/br/feu,et$");
    return z.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

} // namespace

class SepKopfPruefung : public SepDialogPruefung
{
  protected:
    void SetUp() override
    {
        SepDialogPruefung::SetUp();
        // An ASSERT that failed in the base class returned from its own SetUp only, so it has to
        // be asked for here before the profile is built.
        if (HasFatalFailure())
            return;
        const QString quelle = ordner + QStringLiteral("quelle.IG");
        schreiben(quelle, sepbytes());
        // A new profile read from the file.
        buildereintrag(4);
        // The editor stays open after a file was read, so it needs a second answer to be left.
        // Then the menu around it is shown again and is left with its entry 2.
        antworten(&p, QStringLiteral("&laden"));
        dateiwahl(&p, quelle);
        antworten(&p, QStringLiteral("fe&rtig"));
        buildereintrag(2);
        befehlausfuehren(305);
        platform::clearResponders();
        ASSERT_EQ(anzbohrprofile, 1) << verlauf(p);
        // One profile with the two layers of sepbytes(); the tests below use profile 1 without
        // asking again.
        ASSERT_EQ(bohrprofile[1]->schct, 2);
        // Drops the notes of the set-up, so that a test which counts titles sees just its own
        // dialogs.
        p.clear();
        datengesichert = true;
    }
    // Profiles count from 1. The head is looked up at each call, so a test that opens a document
    // gets the head of the newly read profile when it calls this again.
    tsepdat& kopf() { return *bohrprofile[1]->sepdat; }

    /// The profile editor on the first profile: "s&peichern", the survey
    /// type, then the answers queued by `seiten`, then (when `ziel` is not
    /// empty) the file, and out of the editor.
    void exportieren(const QString& typ, const std::function<void()>& seiten, const QString& ziel)
    {
        // The answers are queued in the order of the dialogs: menu, editor, choice of the type,
        // pages, file, editor, menu. `seiten` is called here only to queue its answers; it does
        // not see the program run.
        buildereintrag(5);
        antworten(&p, QStringLiteral("s&peichern"));
        antworten(&p, typ);
        seiten();
        // An empty target stands for an export that is cancelled before the file dialog. If one
        // came all the same, it would meet the answer meant for the editor and the run would fall
        // out of step.
        if (!ziel.isEmpty())
            dateiwahl(&p, ziel);
        antworten(&p, QStringLiteral("fe&rtig"));
        buildereintrag(2);
        befehlausfuehren(305);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
    }
    /// One page: types the fields and presses `knopf`; notes its title.
    void seite(const std::vector<Feld>& felder, const QString& knopf = QStringLiteral("&OK"),
               std::function<void(TemplateDialog&)> pruefen = {})
    {
        // Fields and check are copied, since the page opens after the caller's braces have been
        // left. The check runs before the typing, so it sees the page as the program filled it.
        antworten(&p, knopf, [felder, pruefen](TemplateDialog& d) {
            if (pruefen)
                pruefen(d);
            tippen(d, felder);
        });
    }
    QStringList dateizeilen(const QString& pfad)
    {
        const QByteArray b = inhalt(pfad);
        // A missing file fails here but still gives a list, perhaps an empty one; the callers
        // therefore check the number of lines before they use an index.
        EXPECT_FALSE(b.isEmpty()) << s8(pfad);
        return oemzeilen(b);
    }
};

// Types something into nearly all fields of the one GE page, much of it too long or in another
// form than the file uses, and then looks at two places: the head in the profile, where each text
// is cut to its width, and the columns of the written file.
TEST_F(SepKopfPruefung, GePageFieldsLandInTheHeadDataAndTheFile)
{
    const QString ziel = ordner + QStringLiteral("ge.GE");
    // 50 characters where the name takes 40, so "Nord-West" has to be missing from profile and
    // file.
    const QString lang50 = QStringLiteral("Bohrung Nummer 17 am Rande des Baufeldes Nord-West");
    // 89 characters with a mark at the end: the line takes 80, so none of "ENDE" may arrive.
    const QString kommentar = QString(85, QLatin1Char('k')) + QStringLiteral("ENDE");
    exportieren(
        QStringLiteral("Allgemeine Geologie (&GE)"),
        [&] {
            seite(
                {
                    {QStringLiteral("TK25"), QStringLiteral("7777x")},
                    {QStringLiteral("ARNUM"), QStringLiteral("0042")},
                    {QStringLiteral("AKBEZ"), QStringLiteral("BS")},
                    {QStringLiteral("Name der Bohrung"), lang50},
                    {QStringLiteral("Auftraggeber"), QStringLiteral("Stadtwerke")},
                    {QStringLiteral("Projekt"), QStringLiteral("Neubau")},
                    {QStringLiteral("Bohrfirma"), QStringLiteral("Bohr GmbH")},
                    {QStringLiteral("Bearbeiter"), QStringLiteral("Bearbeiterin Schmidt-Meier")},
                    {QStringLiteral("Datum"), QStringLiteral("150321xx")},
                    {QStringLiteral("Rechtswert"), QStringLiteral("3598765")},
                    {QStringLiteral("Hochwert"), QStringLiteral("5712345")},
                    {QStringLiteral("Koordinatenfindung"), QString()},
                    {QStringLiteral("Höhe"), QStringLiteral("0")},
                    {QStringLiteral("Höhenfindung"), QStringLiteral("V")},
                    {QStringLiteral("Aufschlussart"), QStringLiteral("SK")},
                    {QStringLiteral("Lfd. Nr."), QStringLiteral("12345")},
                    {QStringLiteral("A-Z:"), QStringLiteral("AB")},
                    {QStringLiteral("TK 5"), QStringLiteral("1234567")},
                    {QStringLiteral("GW-Flurabstand"), QStringLiteral("2,5")},
                    {QStringLiteral("Allgemeine Kommentarzeile"), kommentar},
                },
                QStringLiteral("&OK"),
                [](TemplateDialog& d) {
                    EXPECT_EQ(s8(d.title()), "Kopfdaten für GE-Bohrung");
                    // The export put the profile's name and the file's
                    // comment in, both padded to their widths.
                    const QString name = d.text(eingabe(d, QStringLiteral("Name der Bohrung")));
                    EXPECT_EQ(s8(name.trimmed()), "Bohrung Kopfdaten");
                    EXPECT_EQ(s8(d.text(eingabe(d, QStringLiteral("Allgemeine Kommentarzeile"))).trimmed()),
                              "Kommentar der Bohrung");
                    // The value read from column 15 of the source file. The test empties this
                    // field and expects the 'L' to remain.
                    EXPECT_EQ(s8(d.text(eingabe(d, QStringLiteral("Koordinatenfindung")))), "L");
                });
        },
        ziel);

    // In the profile's SEP head: each field at most its width.
    const tsepdat& k = kopf();
    EXPECT_EQ(k.artderdatei, ge_);
    EXPECT_EQ(s8(k.tk), "7777");
    // The expected values are the typed ones cut to the width of their field: name 40, processor
    // 18, date 6, running number 4, comment 80. "12345" so becomes "1234".
    EXPECT_EQ(s8(k.namederbohrung), s8(lang50.left(40)));
    EXPECT_EQ(s8(k.bearbeiter), "Bearbeiterin Schmi");
    EXPECT_EQ(s8(k.z21datumderbearbeitung), "150321");
    EXPECT_EQ(s8(k.lfdnr), "1234");
    EXPECT_EQ(s8(k.comment), s8(kommentar.left(80)));
    EXPECT_EQ(k.koordfindung, QLatin1Char('L')) << "an emptied one-character edit keeps its character";
    EXPECT_EQ(k.hoehenfindung, QLatin1Char('V'));
    EXPECT_EQ(s8(k.hoehezuNN.trimmed()), "-0") << "a height of 0 gets its minus";
    // Typed as "2,5": the decimal comma becomes a point on the way into the head.
    EXPECT_EQ(s8(k.gwflur.trimmed()), "2.5");
    EXPECT_EQ(s8(k.rechtswert), "3598765");

    // In the file, at their columns.
    const QStringList z = dateizeilen(ziel);
    ASSERT_GE(z.size(), 28);
    EXPECT_EQ(s8(z[0]), s8(kommentar.left(80)));
    // The prefix is built anew from the typed sheet and the chosen type: "5824IG0042" in the
    // source is now "7777GE0042" in each of the 25 lines.
    for (int n = 1; n <= 25; ++n)
        EXPECT_EQ(s8(z[n].left(13)), "7777GE0042" + QString::number(n).rightJustified(3, QLatin1Char(' ')).toStdString())
            << n;
    // Columns 14 to 38 without a gap: system "1", "L", easting 3598765, northing 5712345, height
    // system "1", "V" and the height right-aligned in seven places.
    EXPECT_EQ(s8(spalten(z[1], 14, 38)), "1L359876557123451V     -0");
    EXPECT_EQ(s8(spalten(z[1], 54, 55)), "SK");
    EXPECT_EQ(s8(spalten(z[1], 73, 80)), "BS      ");
    EXPECT_EQ(s8(spalten(z[2], 15, 54)), s8(lang50.left(40)));
    EXPECT_EQ(s8(spalten(z[5], 15, 54).trimmed()), "Stadtwerke");
    EXPECT_EQ(s8(spalten(z[6], 15, 54).trimmed()), "Neubau");
    EXPECT_EQ(s8(spalten(z[8], 42, 59)), "Bearbeiterin Schmi");
    EXPECT_EQ(s8(spalten(z[12], 15, 54).trimmed()), "Bohr GmbH");
    EXPECT_EQ(s8(spalten(z[20], 15, 19)), "  2.5");
    // Date in 14 to 19, the TK 5 number in 20 to 26, a blank for the empty rating in 27, the
    // running number in 28 to 31 and the letters in 32 to 33.
    EXPECT_EQ(s8(spalten(z[21], 14, 33)), "1503211234567 1234AB");
    EXPECT_EQ(s8(z[26].mid(13)), "1.20//S$");
}

TEST_F(SepKopfPruefung, RealEditThatHoldsNoNumberIsRefusedUntilCorrected)
{
    const QString ziel = ordner + QStringLiteral("real.IG");
    exportieren(
        QStringLiteral("Ingenieurgeologie (&IG)"),
        [&] {
            // The page is handled in one answer of its own because OK is pressed three times on
            // the same open page. The two boxes come up inside the clicks and take the answers
            // queued after this one.
            platform::queueResponder([this](platform::ModalRequest& r) {
                auto& d = *static_cast<TemplateDialog*>(r.object);
                EXPECT_EQ(s8(d.title()), "Kopfdaten für IG-Bohrung");
                const int ok = beschriftung(d, QStringLiteral("&OK"));
                d.typeText(eingabe(d, QStringLiteral("Hochwert")), QStringLiteral("57a"));
                size_t vorher = p.size();
                d.click(ok);
                // Two things have to happen together: the page stays open, and the log grows by
                // one entry, which is the box about the wrong number.
                EXPECT_FALSE(d.isEnded()) << "a northing that is no number is not taken";
                EXPECT_EQ(p.size(), vorher + 1) << "and the user is told";
                d.typeText(eingabe(d, QStringLiteral("Hochwert")), QStringLiteral("5700001"));
                d.typeText(eingabe(d, QStringLiteral("Höhe")), QStringLiteral("zwölf"));
                vorher = p.size();
                d.click(ok);
                EXPECT_FALSE(d.isEnded()) << "nor a height";
                EXPECT_EQ(p.size(), vorher + 1);
                // A height of zero with decimals is a valid number; like the plain "0" on the GE
                // page it gets a minus and is stored as "-0.00".
                d.typeText(eingabe(d, QStringLiteral("Höhe")), QStringLiteral("0.00"));
                d.click(ok);
                EXPECT_TRUE(d.isEnded());
                return 0;
            });
            antworten(&p, QString());
            antworten(&p, QString());
        },
        ziel);
    EXPECT_EQ(s8(kopf().hochwert), "5700001");
    EXPECT_EQ(s8(kopf().hoehezuNN.trimmed()), "-0.00");
    const QStringList z = dateizeilen(ziel);
    ASSERT_GE(z.size(), 2);
    EXPECT_EQ(s8(spalten(z[1], 23, 38)), "57000011K  -0.00");
}

// Two ways to give up: at the choice of the type, where even the type stays as it was, and on the
// page, where the chosen type is kept but none of the typed values.
TEST_F(SepKopfPruefung, CancelledTypeChoiceOrPageWritesNothingAndKeepsTheHead)
{
    const tartderdatei vorher = kopf().artderdatei;
    const QString bearbeiter = kopf().bearbeiter;
    // The type choice cancelled: no page, no file dialog.
    exportieren(QStringLiteral("&Abbruch"), [] {}, QString());
    EXPECT_EQ(kopf().artderdatei, vorher);
    EXPECT_EQ(s8(kopf().bearbeiter), s8(bearbeiter));
    // Editor, choice of the type and the editor again: three notes. A page or a file dialog would
    // add to them.
    EXPECT_EQ(titel(p).size(), 3) << verlauf(p);
    EXPECT_EQ(s8(titel(p).value(1)), "SEP-Datei");

    // The SE page cancelled after typing: the type is SE, nothing typed is
    // taken, the shown fields are padded, and no file is asked for.
    p.clear();
    exportieren(
        QStringLiteral("Rohstofferkundung (&SE)"),
        [&] {
            seite({{QStringLiteral("Bearbeiter"), QStringLiteral("Niemand")},
                   {QStringLiteral("Name der Bohrung"), QStringLiteral("Verworfen")}},
                  QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
                      EXPECT_EQ(s8(d.title()), "Kopfdaten für ISE-Bohrung");
                      EXPECT_EQ(beschriftung(d, QStringLiteral("Projekt")), 0) << "the SE page has no project";
                      EXPECT_EQ(beschriftung(d, QStringLiteral("Archiv-Nr:")), 0);
                  });
        },
        QString());
    for (const Gezeigt& g : p)
        EXPECT_NE(g.art, platform::ModalKind::FileDialog) << verlauf(p);
    EXPECT_EQ(kopf().artderdatei, se_);
    EXPECT_EQ(s8(kopf().bearbeiter.trimmed()), "Alter Bearbeiter");
    // The export pads the texts before it shows them, and they stay padded when the page is
    // cancelled. The comparison above therefore trims, and this one checks the width of 18.
    EXPECT_EQ(kopf().bearbeiter.size(), 18);
    EXPECT_EQ(s8(kopf().namederbohrung.trimmed()), "Bohrung Kopfdaten");
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("*.SE")}, QDir::Files).size(), 0);
}

// Goes through all six HY pages with one step back, from 6 to 5. Each page hands its values to the
// head when it is left with OK or back, so page 5 has to show its marks again and page 6 the
// distance typed before.
TEST_F(SepKopfPruefung, HyPagesTypedWithBackAndWhatTheFileHolds)
{
    const QString ziel = ordner + QStringLiteral("hy.HY");
    // Longer than the 40 columns the client has in the file, so the writer has to cut it and must
    // not run into the next field.
    const QString lang = QStringLiteral("Wasserversorgung Gemeinde Irgendwo im Tal, Abschnitt 4");
    QStringList fuenfte;
    exportieren(
        QStringLiteral("Hydrogeologie (&HY)"),
        [&] {
            seite({{QStringLiteral("Ort der Bohrung"), QStringLiteral("Talheim")},
                   {QStringLiteral("Name der TK25"), QStringLiteral("Talblatt")},
                   {QStringLiteral("Koord.-findung"), QStringLiteral("F")},
                   {QStringLiteral("Höhe zu NN"), QStringLiteral("101.5")}});
            seite({{QStringLiteral("Auftraggeber"), lang},
                   {QStringLiteral("Bohrzweck"), QStringLiteral("Brunnen")},
                   {QStringLiteral("Bohrzeit von"), QStringLiteral("01032021")},
                   {QStringLiteral("Zust. Hydrogeologe"), QStringLiteral("Dr. Wasser")}});
            // "von" and "bis" are repeated on this page, one pair for each logging run; the fourth
            // "bis" goes to columns 50 to 53 of the file.
            seite({{QStringLiteral("Bohrlochmessfirma"), QStringLiteral("Log AG")},
                   {QStringLiteral("von"), QStringLiteral("1"), 1},
                   {QStringLiteral("bis"), QStringLiteral("20"), 1},
                   {QStringLiteral("bis"), QStringLiteral("30"), 4}});
            // The filter rows are labelled by their number, and the cells are reached by `weiter`:
            // 0 from, 1 to, 3 the material. All are typed with a comma and expected with a point.
            seite({{QStringLiteral("Bohrverfahren"), QStringLiteral("Rotary")},
                   {QStringLiteral("1"), QStringLiteral("1,5")},
                   {QStringLiteral("1"), QStringLiteral("2,5"), 1, 1},
                   {QStringLiteral("1"), QStringLiteral("Kies"), 1, 3},
                   {QStringLiteral("2"), QStringLiteral("3,5")},
                   {QStringLiteral("2"), QStringLiteral("4,5"), 1, 1},
                   {QStringLiteral("3"), QStringLiteral("5,5")},
                   {QStringLiteral("3"), QStringLiteral("6,5"), 1, 1}});
            // Page 5: the water barrier keeps its comma, the gauge filter not;
            // each row's multiple gravel pack mark is its own.
            seite({{QStringLiteral("1"), QStringLiteral("0,5")},
                   {QStringLiteral("1"), QStringLiteral("X"), 1, 4},
                   {QStringLiteral("2"), QStringLiteral("Y"), 1, 4},
                   {QStringLiteral("3"), QStringLiteral("Z"), 1, 4},
                   {QStringLiteral("1"), QStringLiteral("7,5"), 2},
                   {QStringLiteral("1"), QStringLiteral("8,5"), 2, 1}});
            // Page 6 back: page 5 again with its values, then on.
            seite({{QStringLiteral("GW-Flurabstand"), QStringLiteral("3,25")}}, QStringLiteral("&zurück"));
            seite({}, QStringLiteral("&OK"), [&](TemplateDialog& d) {
                EXPECT_EQ(s8(d.title()), "Kopfdaten für HY-Bohrung Seite 5");
                // The mark is the fifth cell of its row, hence `weiter` 4. Three different letters
                // show whether a row reads the mark of another one.
                for (int r = 1; r <= 3; ++r)
                    fuenfte << d.text(eingabe(d, QString::number(r), 1, 4));
            });
            seite({{QStringLiteral("Pumpversuche"), QStringLiteral("1")},
                   {QStringLiteral("allgem. Kommentarzeile"), QStringLiteral("Kommentar HY")}},
                  QStringLiteral("&OK"), [](TemplateDialog& d) {
                      EXPECT_EQ(s8(d.text(eingabe(d, QStringLiteral("GW-Flurabstand"))).trimmed()), "3.25")
                          << "what page 6 took on back";
                  });
        },
        ziel);
    QStringList seiten;
    for (const QString& t : titel(p))
        if (t.startsWith(QStringLiteral("Kopfdaten")))
            seiten << t.right(1);
    // The last character of each title is the page number, so the whole way can be compared as one
    // text: 1 to 6, back to 5, and 6 again.
    EXPECT_EQ(seiten.join(QString()), "12345656");
    EXPECT_EQ(fuenfte, (QStringList{"X", "Y", "Z"}));

    const tsepdat& k = kopf();
    EXPECT_EQ(k.artderdatei, hy_);
    // The six trimmed values one after another: 1.5, 2.5, 3.5, 4.5, 5.5 and 6.5. A comma left over
    // or two swapped fields would break the text.
    EXPECT_EQ(s8(k.filter1von.trimmed() + k.filter1bis.trimmed() + k.filter2von.trimmed() +
                 k.filter2bis.trimmed() + k.filter3von.trimmed() + k.filter3bis.trimmed()),
              "1.52.53.54.55.56.5");
    EXPECT_EQ(s8(k.wspr1von.trimmed()), "0,5") << "water barriers do not pass the comma rule";
    EXPECT_EQ(s8(k.pfil1von.trimmed() + k.pfil1bis.trimmed()), "7.58.5");
    EXPECT_EQ(QString(k.mfachkies1) + k.mfachkies2 + k.mfachkies3, QStringLiteral("XYZ"));
    EXPECT_EQ(s8(k.gwflur.trimmed()), "3.25");
    EXPECT_EQ(k.pumpversuch, QLatin1Char('1'));
    EXPECT_EQ(s8(k.autor.trimmed()), "Dr. Wasser");

    const QStringList z = dateizeilen(ziel);
    ASSERT_GE(z.size(), 28);
    EXPECT_EQ(s8(z[0]), "Kommentar HY");
    EXPECT_EQ(s8(z[1].mid(4, 2)), "HY");
    EXPECT_EQ(s8(spalten(z[1], 15, 15)), "F");
    EXPECT_EQ(s8(spalten(z[1], 32, 38)), "  101.5");
    EXPECT_EQ(s8(spalten(z[3], 15, 54).trimmed()), "Talheim");
    EXPECT_EQ(s8(spalten(z[4], 15, 54).trimmed()), "Talblatt");
    EXPECT_EQ(s8(spalten(z[5], 15, 54)), s8(lang.left(40))) << "the writer cuts the client to 40";
    EXPECT_EQ(s8(spalten(z[5], 55, 59)), "     ") << "nothing of the long client beyond column 54";
    EXPECT_EQ(s8(spalten(z[6], 56, 73).trimmed()), "Dr. Wasser");
    EXPECT_EQ(s8(spalten(z[7], 15, 54).trimmed()), "Brunnen");
    EXPECT_EQ(s8(spalten(z[8], 15, 22)), "01032021");
    EXPECT_EQ(s8(spalten(z[9], 15, 54).trimmed()), "Log AG");
    // Each pair takes ten columns: the first from 15 with "1" and from 20 with "20", both
    // left-aligned, so that the fourth "bis" begins at 50.
    EXPECT_EQ(s8(spalten(z[10], 15, 23)), "1    20  ");
    EXPECT_EQ(s8(spalten(z[10], 50, 53)), "30  ");
    EXPECT_EQ(s8(spalten(z[13], 15, 54).trimmed()), "Rotary");
    EXPECT_EQ(s8(spalten(z[14], 52, 79)), "  1.5  2.5    Kies          ");
    EXPECT_EQ(s8(spalten(z[15], 15, 25)), "  3.5   4.5");
    EXPECT_EQ(s8(spalten(z[16], 15, 25)), "  5.5   6.5");
    EXPECT_EQ(s8(spalten(z[17], 15, 19)), "  0,5");
    EXPECT_EQ(s8(spalten(z[17], 35, 35) + spalten(z[17], 56, 56) + spalten(z[17], 77, 77)), "XYZ");
    EXPECT_EQ(s8(spalten(z[18], 15, 25)), "  7.5   8.5");
    EXPECT_EQ(s8(spalten(z[20], 15, 19)), " 3.25");
    EXPECT_EQ(s8(spalten(z[20], 30, 30)), "1");
}

// Cancel on the last page gives up that page alone: what pages 1 to 5 took with their OK stays in
// the profile, as does the type, but no file is asked for.
TEST_F(SepKopfPruefung, HyCancelOnALaterPageKeepsTheConfirmedPagesAndWritesNothing)
{
    exportieren(
        QStringLiteral("Hydrogeologie (&HY)"),
        [&] {
            seite({{QStringLiteral("Ort der Bohrung"), QStringLiteral("Talheim")}});
            seite({{QStringLiteral("Bearbeiter"), QStringLiteral("Neue Bearbeiterin")}});
            seite({});
            seite({{QStringLiteral("Bohrfirma"), QStringLiteral("Firma Seite 4")}});
            seite({{QStringLiteral("1"), QStringLiteral("Q"), 1, 4}});
            seite({{QStringLiteral("GW-Flurabstand"), QStringLiteral("9,9")}}, QStringLiteral("&Abbruch"));
        },
        QString());
    for (const Gezeigt& g : p)
        EXPECT_NE(g.art, platform::ModalKind::FileDialog) << verlauf(p);
    const tsepdat& k = kopf();
    EXPECT_EQ(k.artderdatei, hy_);
    EXPECT_EQ(s8(k.ortderbohrung.trimmed()), "Talheim");
    EXPECT_EQ(s8(k.bearbeiter.trimmed()), "Neue Bearbeiterin");
    EXPECT_EQ(s8(k.bohrfirma.trimmed()), "Firma Seite 4");
    EXPECT_EQ(k.mfachkies1, QLatin1Char('Q'));
    EXPECT_NE(s8(k.gwflur.trimmed()), "9.9") << "the cancelled page is not taken";
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("*.HY")}, QDir::Files).size(), 0);
}

TEST_F(SepKopfPruefung, BvPagesStoreFinalHorizonAndAuthorWhereTheFileExpectsThem)
{
    const QString ziel = ordner + QStringLiteral("bv.BV");
    // Kept for the comparison below, because the BV pages have fields with "Bearbeiter" in their
    // labels that must not end up in the head's processor field.
    const QString bearbeiter = kopf().bearbeiter;
    exportieren(
        QStringLiteral("Erdölgeologie (&BV)"),
        [&] {
            seite({{QStringLiteral("IDOel"), QStringLiteral("DE1234567890")},
                   {QStringLiteral("Gebiet"), QStringLiteral("NW")},
                   {QStringLiteral("Geogr. Länge"), QStringLiteral("7.1234")},
                   {QStringLiteral("Messpunkt"), QStringLiteral("Kellyhöhe")},
                   {QStringLiteral("KwKlass"), QStringLiteral("A1")}});
            seite({{QStringLiteral("Endteufe"), QStringLiteral("1234")},
                   {QStringLiteral("Endhorizont"), QStringLiteral("Zech")},
                   {QStringLiteral("Azimut"), QStringLiteral("123")},
                   {QStringLiteral("Gemeindekennzahl"), QStringLiteral("05111000")}});
            seite({{QStringLiteral("Autor Schichtenverz."), QStringLiteral("Autorin")},
                   {QStringLiteral("Bearbeiter 1"), QStringLiteral("Erster")},
                   {QStringLiteral("Datum"), QStringLiteral("010221"), 2},
                   {QStringLiteral("Bearbeiter Firma"), QStringLiteral("Geo GmbH")}});
        },
        ziel);
    const tsepdat& k = kopf();
    EXPECT_EQ(k.artderdatei, bv_);
    // The final horizon has no field of its own: it is kept where the other types have the final
    // diameter, and it replaces the 100 read from the source file.
    EXPECT_EQ(s8(k.enddurchmesser.trimmed()), "Zech");
    EXPECT_EQ(s8(k.autor.trimmed()), "Autorin");
    EXPECT_EQ(s8(k.bearbeiter), s8(bearbeiter)) << "the BV pages leave the processor alone";

    const QStringList z = dateizeilen(ziel);
    ASSERT_GE(z.size(), 28);
    EXPECT_EQ(s8(z[1].mid(4, 2)), "BV");
    EXPECT_EQ(s8(spalten(z[6], 56, 73).trimmed()), "Autorin");
    EXPECT_EQ(s8(spalten(z[8], 42, 59).trimmed()), "Alter Bearbeiter");
    // Final depth in six places from column 56, then the horizon in five from column 62.
    EXPECT_EQ(s8(spalten(z[13], 56, 66)), "1234  Zech ");
    EXPECT_EQ(s8(spalten(z[21], 55, 66)), "DE1234567890");
    EXPECT_EQ(s8(spalten(z[21], 73, 74)), "NW");
    EXPECT_EQ(s8(spalten(z[22], 14, 23)), "    7.1234");
    EXPECT_EQ(s8(spalten(z[22], 34, 53).trimmed()), "Kellyhöhe");
    EXPECT_EQ(s8(spalten(z[23], 34, 73).trimmed()), "Geo GmbH");
    EXPECT_EQ(s8(spalten(z[24], 14, 30).trimmed()), "Erster");
    EXPECT_EQ(s8(spalten(z[24], 31, 36)), "010221");
    EXPECT_EQ(s8(spalten(z[25], 29, 34)), "   123");
    EXPECT_EQ(s8(spalten(z[25], 42, 55).trimmed()), "05111000");
    EXPECT_EQ(s8(spalten(z[25], 56, 59)), "A1  ");
}

// ===========================================================================
// More of the editor: jumping, an empty table, sorting cancelled, the
// column letter and long texts

TEST_F(SepDialogPruefung, GoToNumberIsKeptInsideTheTable)
{
    std::vector<int> seiten;
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (4)"));
    zahlantworten(&p, 60);
    // Each call queues one showing of the editor: it notes the first row as it is before the jump
    // and then jumps. The number is captured by value, while `seiten` is shared by all of them.
    const auto gehezu = [&](const char* nr) {
        antworten(&p, QStringLiteral("&Gehe zu Nr.:"), [&, nr](TemplateDialog& d) {
            seiten.push_back(ersteszeile(d));
            // The edit has no caption of its own; it is addressed as the control whose id follows
            // that of the button.
            const int feld = beschriftung(d, QStringLiteral("&Gehe zu Nr.:")) + 1;
            d.setText(feld, QString::fromLatin1(nr));
        });
    };
    gehezu("999");
    gehezu("0");
    gehezu("40");
    gehezu("-5");
    antworten(&p, QStringLiteral("&zurück"), [&](TemplateDialog& d) { seiten.push_back(ersteszeile(d)); });
    antworten(&p, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { seiten.push_back(ersteszeile(d)); });
    immenue(QStringLiteral("&fertig"));
    menue();
    // With 60 entries the last page begins at 36, so 999 and 40 both lead there, while 0 and -5
    // lead to 1. Each number was noted before the next jump; the last 1 shows that going back from
    // the first page stays there.
    EXPECT_EQ(seiten, (std::vector<int>{1, 36, 1, 36, 1, 1})) << verlauf(p);
    EXPECT_EQ(sep->getanzpetroh(), 4);
}

// A table without entries must not trip up paging or sorting. "Sortieren" brings the editor back
// without a question for none or one entry, so no answer for a question is queued; one that came
// would take the editor's answer.
TEST_F(SepDialogPruefung, AnEmptiedTableCanBePagedAndIsNotSorted)
{
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (2)"));
    zahlantworten(&p, 0);
    antworten(&p, QStringLiteral("&vor"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(lesbar(d.text(knopfmitanfang(d, QStringLiteral("Anzahl Kürzel ä&ndern"))))),
                  "Anzahl Kürzel ändern (0)");
    });
    antworten(&p, QStringLiteral("&zurück"));
    antworten(&p, QStringLiteral("Sortieren")); // nothing to sort: no question
    antworten(&p, QStringLiteral("&fertig"));
    immenue(QStringLiteral("&fertig"));
    menue();
    for (const Gezeigt& g : p)
        EXPECT_NE(s8(g.titel), "?") << "a table of no entries is not sorted";
    EXPECT_EQ(sep->getanzfarben(), 0);
    // With the table empty "br" is unknown. There is just one fault, and its category names the
    // part of the short text it came from.
    const std::vector<SepFehler> f = deuten("1.00//S//br");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(s8(f[0].kategorie), "Farbe");

    // One entry is not sorted either.
    p.clear();
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (0)"));
    zahlantworten(&p, 1);
    antworten(&p, QStringLiteral("Sortieren"));
    antworten(&p, QStringLiteral("&fertig"));
    immenue(QStringLiteral("&fertig"));
    menue();
    for (const Gezeigt& g : p)
        EXPECT_NE(s8(g.titel), "?");
    EXPECT_EQ(sep->getanzfarben(), 1);
    EXPECT_TRUE(deuten("1.00//S//br").empty()) << "the entry kept its contents";
}

// The lookup has to follow the restored order, not the sorted one. If an index built for the
// sorted table were kept, "S" would lead to another entry and code although the table looks right
// again.
TEST_F(SepDialogPruefung, CancelAfterSortingRestoresTheOrderForTheLookups)
{
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    antworten(&p, QStringLiteral("Sortieren"));
    antworten(&p, QStringLiteral("Langtexte"));
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(d.text(zelle(0, 3)).trimmed()), "Feinsand");
        d.typeText(zelle(1, 1), QStringLiteral("Y"));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    QStringList k;
    for (int i = 1; i <= 4; ++i)
        k << sep->petroh[size_t(i)].sk;
    EXPECT_EQ(k, (QStringList{"S", "G", "U", "fS"}));
    // Three entries that had different places in the sorted order: "Feinsand" was first there and
    // is fourth again.
    for (const auto& [kurz, lang, code] : {std::tuple{"1.00//S", "Sand", 30}, std::tuple{"1.00//G", "Kies", 10},
                                           std::tuple{"1.00//fS", "Feinsand", 31}}) {
        SCOPED_TRACE(kurz);
        EXPECT_TRUE(deuten(kurz).empty());
        EXPECT_EQ(s8(sep->spetroh), lang);
        EXPECT_EQ(sep->geti1(), code);
    }
    EXPECT_FALSE(deuten("1.00//Y").empty());
}

TEST_F(SepDialogPruefung, ColumnLetterAndLongTextsAsTyped)
{
    const QString lang = QString(150, QLatin1Char('l'));
    const QString kurz = QString(40, QLatin1Char('k'));
    immenue(QStringLiteral("&Zusätze"));
    antworten(&p, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        EXPECT_EQ(beschriftung(d, QStringLiteral("Spalte")) != 0, true) << "the column head";
        // An emptied column is stored as '-', the sign for no column, and the entry stays valid:
        // it is found, but its text is not put anywhere.
        d.typeText(zelle(0, 2), QString());            // feu: no column
        d.typeText(zelle(2, 2), QStringLiteral("b")); // gwx: column b
        d.typeText(zelle(3, 3), lang);
        d.typeText(zelle(3, 4), kurz);
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    // Rows 0, 2 and 3 of the page are entries 1, 3 and 4 of the table.
    EXPECT_EQ(sep->zusaetze[1].spal, QLatin1Char('-'));
    EXPECT_EQ(sep->zusaetze[3].spal, QLatin1Char('b'));
    // 150 characters were typed here and 40 in the next one, so both limits are really reached.
    EXPECT_EQ(sep->zusaetze[4].sl.size(), 108) << "the long text takes up to 108 characters";
    EXPECT_EQ(sep->zusaetze[4].sku.size(), 25) << "the output abbreviation up to 25";

    ASSERT_TRUE(deuten("1.00//S///feu").empty());
    EXPECT_TRUE(sep->azusatz[cccc].isEmpty()) << "without a column the text goes nowhere";
    ASSERT_TRUE(deuten("1.00//S///gwx").empty());
    EXPECT_EQ(s8(sep->azusatz[bbbb]), "Wasserstand x");
}

// ===========================================================================
// More of the catalogue file

TEST_F(SepDialogPruefung, CatalogueReadAndSavedUnchangedGivesTheSameBytes)
{
    const QString ziel = ordner + QStringLiteral("kopie.TXT");
    immenue(QStringLiteral("&laden"));
    dateiwahl(&p, katalog);
    immenue(QStringLiteral("s&peichern"));
    dateiwahl(&p, ziel);
    immenue(QStringLiteral("&fertig"));
    menue();
    // Compared as bytes, so labels, counts, line ends and the coding of the umlauts all have to
    // come out as katalogbytes() writes them.
    EXPECT_EQ(inhalt(ziel).toStdString(), inhalt(katalog).toStdString());
}

TEST_F(SepDialogPruefung, CatalogueCutShortIsRefusedAndTheTablesStayWhole)
{
    const QByteArray ganz = katalogbytes(eigenerkatalog());
    // Split at the line feed only, so each piece keeps its carriage return and the file is put
    // together again without change up to the cut.
    const QList<QByteArray> zeilen = ganz.split('\n');
    // Cut inside the colours (after their count and one entry's first lines).
    QByteArray kurz;
    for (const QByteArray& z : zeilen) {
        kurz += z + '\n';
        // "gr" is the abbreviation of the second colour, so the file announces two colours and
        // ends after the first line of the second. With the carriage return in the comparison
        // "grau" does not match.
        if (z.startsWith("gr\r"))
            break;
    }
    const QString pfad = ordner + QStringLiteral("kurz.TXT");
    schreiben(pfad, kurz);
    immenue(QStringLiteral("&laden"));
    dateiwahl(&p, pfad);
    antworten(&p, QString());
    immenue(QStringLiteral("&fertig"));
    menue();
    bool gemeldet = false;
    for (const Gezeigt& g : p)
        gemeldet = gemeldet || g.titel == QStringLiteral("Fehler");
    EXPECT_TRUE(gemeldet) << verlauf(p);
    EXPECT_EQ(sep->getanzfarben(), 2);
    // The units, soils and genesis before the cut were complete in the file; that all tables still
    // serve the old short text shows that the file is taken whole or not at all.
    EXPECT_EQ(sep->getanzzusatz(), 4) << "nothing of a file cut short is taken";
    EXPECT_TRUE(deuten("2.40/qh/S;u/f/br/feu").empty());
}

TEST_F(SepDialogPruefung, TextTheCatalogueFileCannotHoldIsNotLostSilently)
{
    // The catalogue is a Windows-1252 file: a long text typed with a
    // character it cannot hold either comes back as typed or is reported.
    const QString text = QStringLiteral("Ton ≤ 2 µm");
    const QString ziel = ordner + QStringLiteral("zeichen.TXT");
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    antworten(&p, QStringLiteral("&fertig"), [&](TemplateDialog& d) { d.typeText(zelle(2, 3), text); });
    immenue(QStringLiteral("s&peichern"));
    dateiwahl(&p, ziel);
    // The box after the save (if any) is noted and confirmed.
    antworten(&p, QString());
    immenue(QStringLiteral("&fertig"));
    befehlausfuehren(513);
    platform::clearResponders();
    // The editor itself takes the character; the question is just what becomes of it in the file.
    ASSERT_EQ(s8(sep->petroh[3].sl), s8(text));
    bool gemeldet = false;
    for (const Gezeigt& g : p)
        gemeldet = gemeldet || g.titel == QStringLiteral("Fehler") || g.titel == QStringLiteral("Hinweis");
    sep->ladenaus(ziel);
    // Either behaviour passes: a box was shown, or the text comes back as typed. Only a silent
    // change is a failure.
    if (!gemeldet) {
        EXPECT_EQ(s8(sep->petroh[3].sl), s8(text)) << "saved without a word and read back changed";
    }
}

// ===========================================================================
// More of the head-data pages

TEST_F(SepKopfPruefung, IgPageFieldsAndOneCharacterEditsReachTheFile)
{
    const QString ziel = ordner + QStringLiteral("ig.IG");
    exportieren(
        QStringLiteral("Ingenieurgeologie (&IG)"),
        [&] {
            // Several values are longer than their fields, so the test also shows where each one
            // is cut: the hints after 15 characters, the interpretation after 15 and the archive
            // number after 6.
            seite({{QStringLiteral("Bohrzeit bis:"), QStringLiteral("31122020")},
                   {QStringLiteral("Bohrung bearbeitet am:"), QStringLiteral("010121")},
                   {QStringLiteral("Koordinaten-System"), QStringLiteral("23")},
                   {QStringLiteral("Höhensystem"), QStringLiteral("4")},
                   {QStringLiteral("Messverfahren"), QStringLiteral("0")},
                   {QStringLiteral("Datensicherheit"), QStringLiteral("9")},
                   {QStringLiteral("Wertigkeit"), QStringLiteral("W")},
                   {QStringLiteral("Tagebuch Nr."), QStringLiteral("77")},
                   {QStringLiteral("Dateihinweise"), QStringLiteral("Hinweise zur Datei XYZ")},
                   {QStringLiteral("Archiv-Nr:"), QStringLiteral("ARCH123")},
                   {QStringLiteral("Interpretation des SVs Name u. Jahr"), QStringLiteral("Meier 2021 und mehr")},
                   {QStringLiteral("Höhe"), QStringLiteral("-12.5")}},
                  QStringLiteral("&OK"), [](TemplateDialog& d) {
                      EXPECT_EQ(s8(d.title()), "Kopfdaten für IG-Bohrung");
                      EXPECT_EQ(s8(d.text(eingabe(d, QStringLiteral("Koordinaten-System")))), "1");
                  });
        },
        ziel);
    const tsepdat& k = kopf();
    // Typed was "23". The page showed "1" before, so the '2' is the first typed character and not
    // the old value.
    EXPECT_EQ(k.koordsystem, QLatin1Char('2')) << "a one-character edit takes one character";
    EXPECT_EQ(k.wertigkeit, QLatin1Char('W'));
    const QStringList z = dateizeilen(ziel);
    ASSERT_GE(z.size(), 28);
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ(z[n].size(), 80) << n;
    EXPECT_EQ(s8(spalten(z[1], 14, 14) + spalten(z[1], 30, 30)), "24");
    EXPECT_EQ(s8(spalten(z[1], 32, 38)), "  -12.5");
    // Measuring method "0" in column 56, data security "9" in 57, the hints in 58 to 72 and the
    // "B" from the source file in 73.
    EXPECT_EQ(s8(spalten(z[1], 56, 80)), "09Hinweise zur DaB       ");
    EXPECT_EQ(s8(spalten(z[8], 24, 31)), "31122020");
    EXPECT_EQ(s8(spalten(z[21], 14, 19)), "010121");
    EXPECT_EQ(s8(spalten(z[21], 27, 31)), "W77  ");
    // Two fields without a gap: the interpretation in 34 to 48, whose last place is the blank
    // after "und", and the archive number in 49 to 54.
    EXPECT_EQ(s8(spalten(z[21], 34, 54)), "Meier 2021 und ARCH12");
}

TEST_F(SepKopfPruefung, OverlongEntriesOnTheHyPagesKeepEveryColumnInPlace)
{
    // The record pages take longer texts than the file's columns; the file
    // must still have every field where a reader looks for it.
    const QString ziel = ordner + QStringLiteral("lang.HY");
    // A text of n equal characters. Each field gets a letter of its own, so a letter in the wrong
    // column tells which field ran over.
    const auto x = [](int n, char c) { return QString(n, QLatin1Char(c)); };
    exportieren(
        QStringLiteral("Hydrogeologie (&HY)"),
        [&] {
            seite({{QStringLiteral("TK25"), QStringLiteral("123456")},
                   {QStringLiteral("ARNUM"), QStringLiteral("98765")},
                   {QStringLiteral("AKBEZ"), x(12, 'a')},
                   {QStringLiteral("Dateihinweise"), x(20, 'd')},
                   {QStringLiteral("Aufschlussart"), QStringLiteral("BKX")}});
            seite({{QStringLiteral("Bohrzeit von"), x(12, 'v')},
                   {QStringLiteral("Bohrzeit bis"), x(12, 'b')},
                   {QStringLiteral("Datum"), x(12, 't')},
                   {QStringLiteral("Bearbeiter"), x(30, 'e')}});
            seite({{QStringLiteral("von"), QStringLiteral("123456")}, {QStringLiteral("bis"), QStringLiteral("654321")}});
            seite({{QStringLiteral("Bohrverfahren"), x(50, 'r')},
                   {QStringLiteral("Endteufe"), QStringLiteral("1234567")},
                   {QStringLiteral("Material Aufsatzrohre"), x(50, 'm')},
                   {QStringLiteral("1"), QStringLiteral("1234567")},
                   {QStringLiteral("1"), QStringLiteral("7654321"), 1, 1},
                   {QStringLiteral("1"), QStringLiteral("NW123"), 1, 2},
                   {QStringLiteral("1"), x(20, 'f'), 1, 3}});
            seite({{QStringLiteral("1"), QStringLiteral("1234567")}, {QStringLiteral("1"), x(20, 'p'), 2, 2}});
            seite({{QStringLiteral("GW-Flurabstand"), QStringLiteral("12,3456")},
                   {QStringLiteral("Ruhewasserspiegel in m u. Gel"), x(9, '9')},
                   {QStringLiteral("allgem. Kommentarzeile"), x(100, 'c')}});
        },
        ziel);
    const QStringList z = dateizeilen(ziel);
    ASSERT_GE(z.size(), 28);
    EXPECT_LE(z[0].size(), 80) << "the comment line";
    // A value that is too long must not push others to the right or break a line: type and line
    // number have to stand in their columns in each head line, and no line may be longer than 80.
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(s8(z[n].mid(4, 2)), "HY") << s8(z[n]);
        EXPECT_EQ(z[n].mid(10, 3).trimmed().toInt(), n) << s8(z[n]);
        if (n <= 21)
            EXPECT_EQ(z[n].size(), 80) << s8(z[n]);
        else
            EXPECT_LE(z[n].size(), 80) << s8(z[n]);
    }
    // The layers follow from index 26 with the numbers 100, 101 and so on; a break inside the head
    // would shift them.
    for (int i = 26; i < z.size(); ++i)
        EXPECT_EQ(z[i].mid(10, 3).toInt(), 100 + i - 26) << s8(z[i]);
    EXPECT_EQ(s8(spalten(z[1], 54, 55)), "BK");
    // The hints end at 15 characters and the short name at 8, so the two fill columns 58 to 80
    // completely and do not overlap.
    EXPECT_EQ(s8(spalten(z[1], 58, 80)), s8(x(15, 'd') + x(8, 'a')));
    // Two dates of 8 characters with a blank between them in column 23; typed were 12 each.
    EXPECT_EQ(s8(spalten(z[8], 15, 31)), s8(x(8, 'v') + QLatin1Char(' ') + x(8, 'b')));
    EXPECT_EQ(s8(spalten(z[8], 42, 59)), s8(x(18, 'e')));
    EXPECT_EQ(s8(spalten(z[13], 15, 54)), s8(x(40, 'r')));
    EXPECT_EQ(s8(spalten(z[14], 15, 51)), s8(x(37, 'm')));
    EXPECT_EQ(s8(spalten(z[14], 66, 79)), s8(x(14, 'f')));
    EXPECT_EQ(s8(spalten(z[18], 27, 43)), s8(x(17, 'p')));
    EXPECT_EQ(s8(spalten(z[20], 32, 37)), "999999");

    // The file written is one the program reads back.
    p.clear();
    buildereintrag(4);
    antworten(&p, QStringLiteral("&laden"));
    // The box that comes before the file dialog is confirmed here and noted with its text, so that
    // an error among these boxes would be found below.
    platform::queueResponder([this](platform::ModalRequest& r) { // confirmed
        p.push_back(notiz(r.kind, r.title, r.text));
        return 1;
    });
    dateiwahl(&p, ziel);
    antworten(&p, QStringLiteral("fe&rtig"));
    buildereintrag(2);
    befehlausfuehren(305);
    platform::clearResponders();
    for (const Gezeigt& g : p)
        EXPECT_NE(s8(g.titel), "Fehler") << verlauf(p);
    // The file becomes a second profile beside the first. Its type and both layers have to be
    // recognised, which needs the whole prefix of each line in place.
    ASSERT_EQ(anzbohrprofile, 2) << verlauf(p);
    EXPECT_EQ(bohrprofile[2]->sepdat->artderdatei, hy_) << verlauf(p);
    EXPECT_EQ(bohrprofile[2]->schct, 2);
}

// Back takes over the values of the page it leaves, while cancel drops those of the page shown. So
// "45" from page 2 and "ERST" from the first round stay in the head, and "ZWEIT" does not.
TEST_F(SepKopfPruefung, BackToTheFirstPageThenCancelWritesNothing)
{
    exportieren(
        QStringLiteral("Erdölgeologie (&BV)"),
        [&] {
            seite({{QStringLiteral("IDOel"), QStringLiteral("ERST")}});
            seite({{QStringLiteral("Azimut"), QStringLiteral("45")}}, QStringLiteral("&zurück"),
                  [](TemplateDialog& d) { EXPECT_EQ(s8(d.title()), "Kopfdaten für BV-Bohrung Seite 2"); });
            seite({{QStringLiteral("IDOel"), QStringLiteral("ZWEIT")}}, QStringLiteral("&Abbruch"),
                  [](TemplateDialog& d) {
                      EXPECT_EQ(s8(d.title()), "Kopfdaten für BV-Bohrung Seite 1");
                      EXPECT_EQ(s8(d.text(eingabe(d, QStringLiteral("IDOel"))).trimmed()), "ERST");
                      EXPECT_EQ(beschriftung(d, QStringLiteral("&zurück")), 0) << "page 1 has no back button";
                  });
        },
        QString());
    for (const Gezeigt& g : p)
        EXPECT_NE(g.art, platform::ModalKind::FileDialog) << verlauf(p);
    EXPECT_EQ(s8(kopf().idoel.trimmed()), "ERST");
    EXPECT_EQ(s8(kopf().azimut.trimmed()), "45") << "back takes the page's values";
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("*.BV")}, QDir::Files).size(), 0);

    // The next type choice offers BV as its default button.
    p.clear();
    QStringList vorgabe;
    buildereintrag(5);
    antworten(&p, QStringLiteral("s&peichern"));
    // The type was set to BV by the cancelled export above; the choice has to offer it as the
    // default button, which is found by its control type.
    antworten(&p, QStringLiteral("&Abbruch"), [&vorgabe](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), "SEP-Datei");
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::DefaultButton)
                vorgabe << lesbar(d.text(id));
    });
    antworten(&p, QStringLiteral("fe&rtig"));
    buildereintrag(2);
    befehlausfuehren(305);
    platform::clearResponders();
    EXPECT_EQ(vorgabe, QStringList{QStringLiteral("Erdölgeologie (BV)")}) << verlauf(p);
}

TEST_F(SepKopfPruefung, TypedHeadDataMarkTheDocumentAndSurviveIt)
{
    const QString ziel = ordner + QStringLiteral("dok.SE");
    // Set right before the export, so that the flag can be cleared only by what the export does to
    // the head.
    datengesichert = true;
    exportieren(
        QStringLiteral("Rohstofferkundung (&SE)"),
        [&] {
            seite({{QStringLiteral("Bearbeiter"), QStringLiteral("Frau Sommer")},
                   {QStringLiteral("Dateihinweise"), QStringLiteral("Rohstoff")},
                   {QStringLiteral("Wertigkeit"), QStringLiteral("3")}});
        },
        ziel);
    ASSERT_EQ(kopf().artderdatei, se_);
    EXPECT_FALSE(datengesichert) << "head data typed into the profile are unsaved changes of the document";

    const QString dok = ordner + QStringLiteral("kopf.kzq");
    dateiwahl(&p, dok);
    befehlausfuehren(105);
    platform::clearResponders();
    ASSERT_TRUE(QFile::exists(dok));
    // Other values in memory, so that those found after opening can come only from the document.
    kopf().bearbeiter = QStringLiteral("anders");
    kopf().wertigkeit = QLatin1Char('x');
    datengesichert = true;
    dateiwahl(&p, dok);
    befehlausfuehren(102);
    platform::clearResponders();
    ASSERT_EQ(anzbohrprofile, 1);
    // kopf() is called again after the document was opened and so reads the head of the profile
    // that is there now.
    EXPECT_EQ(s8(kopf().bearbeiter.trimmed()), "Frau Sommer");
    EXPECT_EQ(s8(kopf().dateihinweise.trimmed()), "Rohstoff");
    EXPECT_EQ(kopf().wertigkeit, QLatin1Char('3'));
}

TEST_F(SepKopfPruefung, TypeChoiceShowsTheFiveTypesInOrder)
{
    QStringList knoepfe;
    QStringList texte;
    exportieren(
        QStringLiteral("Allgemeine Geologie (&GE)"),
        [&] {
            // The type is chosen and its page cancelled at once: the choice itself is what the
            // test wants to see in the log.
            antworten(&p, QStringLiteral("&Abbruch"));
        },
        QString());
    for (const Gezeigt& g : p)
        if (g.titel == QStringLiteral("SEP-Datei")) {
            knoepfe = g.knoepfe;
            texte = g.texte;
        }
    // The captions are compared without their mnemonics and in the order in which the dialog lists
    // them.
    EXPECT_EQ(knoepfe, (QStringList{"Ingenieurgeologie (IG)", "Allgemeine Geologie (GE)", "Rohstofferkundung (SE)",
                                    "Hydrogeologie (HY)", "Erdölgeologie (BV)", "Abbruch"}));
    EXPECT_TRUE(texte.contains(QStringLiteral("Typ von SEP-Datei wählen"))) << s8(texte.join(QLatin1Char('/')));
    EXPECT_EQ(kopf().artderdatei, ge_) << "the type stays chosen when its page is cancelled";
}

TEST_F(SepDialogPruefung, SampleKindsAndUnitsRenamedInTheirEditors)
{
    immenue(QStringLiteral("P&roben"));
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        EXPECT_EQ(s8(d.title()), "Proben");
        // Samples have neither a code nor a column, so both heads are missing. The cells of the
        // other columns keep their places all the same: the long text is still column 3 for
        // zelle().
        EXPECT_EQ(beschriftung(d, QStringLiteral("Code")), 0);
        EXPECT_EQ(beschriftung(d, QStringLiteral("Spalte")), 0);
        EXPECT_NE(beschriftung(d, QStringLiteral("Langtext")), 0);
        d.typeText(zelle(1, 1), QStringLiteral("kz"));
        d.typeText(zelle(1, 3), QStringLiteral("Zwischenkern"));
    });
    immenue(QStringLiteral("&Stratigraphie"));
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        d.typeText(zelle(0, 1), QStringLiteral("qp"));
        d.typeText(zelle(0, 3), QStringLiteral("Pleistozän"));
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_TRUE(deuten("3.00/qp/S////2.0,2(kz)").empty());
    EXPECT_EQ(s8(sep->sstrati), "Pleistozän");
    EXPECT_TRUE(sep->proben_erg[1][2].contains(QStringLiteral("Zwischenkern"))) << s8(sep->proben_erg[1][2]);
    // Both old abbreviations were renamed, so this text has to bring faults.
    EXPECT_FALSE(deuten("3.00/qh/S////2.0,2(kx)").empty());
}

TEST_F(SepDialogPruefung, LargeCodeOfACatalogueDoesNotKeepTheEditorFromFinishing)
{
    // Codes are whole numbers of 32 bits; a catalogue may carry large ones.
    Bloecke b = eigenerkatalog();
    // Entry 0-based 1 of the main soils is "G", so the value is petroh[2].code in the program.
    // 40000 is beyond the 32767 of a signed 16-bit number.
    b[1][1].code = 40000;
    const QString pfad = ordner + QStringLiteral("grosscode.TXT");
    schreiben(pfad, katalogbytes(b));
    ASSERT_TRUE(sep->ladenaus(pfad).ok);
    ASSERT_EQ(sep->petroh[2].code, 40000);

    auto boxen = std::make_shared<QStringList>();
    auto beendet = std::make_shared<bool>(false);
    auto editor = std::make_shared<int>(0);
    // More answers than a normal run needs. Each decides by the title what it meets, so that a
    // refusal by a box is recorded and does not leave the program waiting.
    for (int i = 0; i < 6; ++i)
        platform::queueResponder([boxen, beendet, editor](platform::ModalRequest& r) {
            auto* d = static_cast<TemplateDialog*>(r.object);
            if (r.kind != platform::ModalKind::TemplateDialog || !d) {
                *boxen << r.text;
                return 1;
            }
            if (d->title() == QStringLiteral("Petrographie Hauptgemenge")) {
                ++*editor;
                EXPECT_EQ(s8(d->text(zelle(1, 2)).trimmed()), "40000");
                d->click(beschriftung(*d, QStringLiteral("&fertig")));
                *beendet = d->isEnded();
                // If "&fertig" did not close the editor, cancel does, so that the run comes to an
                // end and the failure can be reported below.
                if (!*beendet)
                    d->click(beschriftung(*d, QStringLiteral("&Abbruch")));
            } else if (d->title() == QStringLiteral("SEP-Kürzel")) {
                // The first time the menu leads to the editor, and after the editor was shown it
                // is left.
                d->click(beschriftung(*d, *editor ? QStringLiteral("&fertig") : QStringLiteral("Petrographie &Hauptgemenge")));
            } else {
                *boxen << d->title() + QLatin1Char('/') + r.text;
                return 1;
            }
            return 0;
        });
    befehlausfuehren(513);
    platform::clearResponders();
    EXPECT_EQ(*editor, 1);
    EXPECT_TRUE(*beendet) << "\"&fertig\" was refused: " << s8(boxen->join(QStringLiteral(" || ")));
    EXPECT_EQ(sep->petroh[2].code, 40000);
    EXPECT_TRUE(deuten("1.00//G").empty());
    EXPECT_EQ(sep->geti1(), 40000);
}

TEST_F(SepDialogPruefung, ShortTextWithoutGeologicalUnitsAndTheSeparatorList)
{
    immenue(QStringLiteral("&Proben + Kurztexte"));
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        // The captions this file knows. The box for the units is the one left over among those
        // that begin with "Kurztext mit "; the captions with a colon behind "Kurztext" do not
        // begin that way and drop out.
        const QStringList bekannt{"Kurztext mit \"/\" trennen", "Kurztext mit Genese", "Kurztext mit Farbe",
                                  "Kurztext mit Zusätzen", "Kurztext mit freiem Text"};
        int einheiten = 0;
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::CheckBox) {
                const QString t = lesbar(d.text(id));
                if (t.startsWith(QStringLiteral("Kurztext mit ")) && !bekannt.contains(t)) {
                    // A second unknown box would make the choice ambiguous, so it is a failure.
                    EXPECT_EQ(einheiten, 0) << s8(t);
                    einheiten = id;
                }
            }
        ASSERT_NE(einheiten, 0);
        EXPECT_TRUE(d.isChecked(einheiten));
        d.click(einheiten);
    });
    immenue(QStringLiteral("&fertig"), [](TemplateDialog& d) {
        int liste = 0;
        for (int id : d.ids())
            if (!liste && d.type(id) == platform::DialogControlType::DropDownList)
                liste = id;
        QStringList e;
        for (int i = 0; i < d.itemCount(liste); ++i)
            e << d.itemText(liste, i).trimmed();
        // The entries in the order of the numbers 0 to 3 that hauptbodenmitundtrennen takes.
        EXPECT_EQ(e, (QStringList{", (Komma)", "+ (Plus)", "und", "/"}));
    });
    menue();
    EXPECT_EQ(sep->sktxtmitstrati, NEIN);
    ASSERT_TRUE(deuten("2.40/qh/S/f/br").empty());
    EXPECT_FALSE(sep->sktxt.contains(QStringLiteral("STRAT"))) << s8(sep->sktxt);
    EXPECT_TRUE(sep->sktxt.contains(QStringLiteral("GEN"))) << s8(sep->sktxt);
    // The option concerns the generated short text alone: "STRAT" is gone from it, while the long
    // text of the unit is still given.
    EXPECT_EQ(s8(sep->sstrati), "Holozän") << "the long text keeps the unit";
}

// Two steps forward lead to the page from 36 to 60. With 30 entries left that page would be empty,
// so the editor moves back to 30 - 25 + 1 = 6 and shows 6 to 30.
TEST_F(SepDialogPruefung, LoweringTheCountOnALaterPageShowsTheLastEntries)
{
    std::vector<int> seiten;
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (4)"));
    zahlantworten(&p, 60);
    antworten(&p, QStringLiteral("&vor"));
    antworten(&p, QStringLiteral("&vor"));
    antworten(&p, QStringLiteral("Anzahl Kürzel ä&ndern (60)"), [&](TemplateDialog& d) { seiten.push_back(ersteszeile(d)); });
    zahlantworten(&p, 30);
    antworten(&p, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        seiten.push_back(ersteszeile(d));
        EXPECT_EQ(d.text(zelle(24, 0)).trimmed().toInt(), 30) << "the page ends with the last entry";
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    EXPECT_EQ(seiten, (std::vector<int>{36, 6}));
}

TEST_F(SepDialogPruefung, DuplicatesAreAlsoReportedWhenTheEditorIsCancelled)
{
    Bloecke b = eigenerkatalog();
    // The same abbreviation as the first colour with different texts, added as number 3, so the
    // box has to name numbers 1 and 3.
    b[5].push_back({"br", "braun zwei", "br2", 0, '-'});
    const QString pfad = ordner + QStringLiteral("doppelt.TXT");
    schreiben(pfad, katalogbytes(b));
    ASSERT_TRUE(sep->ladenaus(pfad).ok);
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("&Abbruch"));
    // The box comes although nothing was changed and the editor was cancelled: the duplicate is in
    // the table that stays.
    antworten(&p, QStringLiteral("OK"));
    immenue(QStringLiteral("&fertig"));
    menue();
    int gleich = 0;
    for (const Gezeigt& g : p)
        if (g.enthaelt(QStringLiteral("haben das gleiche Kürzel !"))) {
            ++gleich;
            EXPECT_TRUE(g.enthaelt(QStringLiteral("Nr. 1 Nr. 3"))) << g.alles();
        }
    EXPECT_EQ(gleich, 1) << verlauf(p);
    EXPECT_EQ(sep->getanzfarben(), 3);
}

TEST_F(SepKopfPruefung, HyFirstPageRefusesANonNumberAndTakesAZeroHeight)
{
    const QString ziel = ordner + QStringLiteral("null.HY");
    exportieren(
        QStringLiteral("Hydrogeologie (&HY)"),
        [&] {
            // One answer for the whole first page, since it is refused once and then accepted. The
            // box opens during the first click and takes the answer queued right behind this one;
            // the five pages after it follow in order.
            platform::queueResponder([this](platform::ModalRequest& r) {
                auto& d = *static_cast<TemplateDialog*>(r.object);
                EXPECT_EQ(s8(d.title()), "Kopfdaten für HY-Bohrung Seite 1");
                const int ok = beschriftung(d, QStringLiteral("&OK"));
                d.typeText(eingabe(d, QStringLiteral("Rechtswert")), QStringLiteral("35x"));
                const size_t vorher = p.size();
                d.click(ok);
                EXPECT_FALSE(d.isEnded()) << "an easting that is no number is not taken";
                EXPECT_EQ(p.size(), vorher + 1) << "and the user is told";
                d.typeText(eingabe(d, QStringLiteral("Rechtswert")), QStringLiteral("3500000"));
                d.typeText(eingabe(d, QStringLiteral("Höhe zu NN")), QStringLiteral("0"));
                d.click(ok);
                EXPECT_TRUE(d.isEnded());
                return 0;
            });
            antworten(&p, QString());
            seite({});
            seite({});
            seite({{QStringLiteral("Ausbau"), QStringLiteral("7")}, {QStringLiteral("Anzahl Stufen"), QStringLiteral("3")}});
            seite({});
            seite({});
        },
        ziel);
    EXPECT_EQ(s8(kopf().rechtswert), "3500000");
    EXPECT_EQ(s8(kopf().hoehezuNN.trimmed()), "-0");
    const QStringList z = dateizeilen(ziel);
    ASSERT_GE(z.size(), 28);
    EXPECT_EQ(s8(spalten(z[1], 16, 22)), "3500000");
    EXPECT_EQ(s8(spalten(z[1], 32, 38)), "     -0");
    // The number of stages in column 68 and the completion code in 71. The typed 7 is not one of
    // the codes written as such, so a 0 stands there.
    EXPECT_EQ(s8(spalten(z[13], 68, 71)), "3  0") << "a completion code other than 1 and 2 is written as 0";
}

TEST_F(SepDialogPruefung, OlderFormsOfTheOptionLinesInASettingsFile)
{
    // Sets all options concerned to the opposite of what the shortened lines are expected to give,
    // so that each check below sees a change.
    sep->langtxtmitstrati = NEIN;
    sep->sktxtmitfreiemtext = JA;
    sep->geringmit2strichen = JA;
    sep->qualitaet_ohneueberstrich = JA;
    sep->spalte_b_usw_richtig = JA;
    const QString einst = ordner + QStringLiteral("einst.txt");
    dateiwahl(&p, einst);
    befehlausfuehren(509);
    platform::clearResponders();
    QStringList z = ansizeilen(inhalt(einst));
    const qsizetype b = z.indexOf(QStringLiteral("QUORKURZ V 1 00"));
    ASSERT_GE(b, 0);
    // JA is written as 5 and NEIN as 6: the units in the long text are off and the free text is
    // on, hence "65".
    EXPECT_EQ(s8(z[b + 1]), "65");
    EXPECT_EQ(s8(z[b + 8]), "6 # 5 # 5 # 5 # ");
    // Line 2 with the unit option alone, line 9 with the additions option alone.
    z[b + 1] = QStringLiteral("5");
    // The three options behind the first are missing now. They are expected to be NEIN after
    // reading, and not to keep the JA set above.
    z[b + 8] = QStringLiteral("5");
    QStringEncoder enc("windows-1252");
    schreiben(einst, enc.encode(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    dateiwahl(&p, einst);
    // Two spare answers in case a box appears; a box answered here is in the log and fails the
    // check below.
    for (int i = 0; i < 2; ++i)
        antworten(&p, QString());
    befehlausfuehren(510);
    platform::clearResponders();
    for (const Gezeigt& g : p)
        EXPECT_NE(g.art, platform::ModalKind::TemplateDialog) << "no box for a readable file: " << verlauf(p);
    EXPECT_EQ(sep->langtxtmitstrati, JA);
    EXPECT_EQ(sep->sktxtmitfreiemtext, NEIN);
    EXPECT_EQ(sep->langtxtmitzusatz, JA);
    EXPECT_EQ(sep->geringmit2strichen, NEIN);
    EXPECT_EQ(sep->qualitaet_ohneueberstrich, NEIN);
    EXPECT_EQ(sep->spalte_b_usw_richtig, NEIN);
    // The first word of the lines behind the changed ones. If a short line made the reader take
    // values from the next line, this word would be missing or moved.
    EXPECT_EQ(s8(sep->txtsehrschwach), "sehr schwach") << "the lines after line 9 are still read in step";
    EXPECT_EQ(s8(sep->gwgespstr_), "gwg");
}

// Changes a long text and the separator, then lets the profile editor interpret all layers again.
// "Quarzsand und Kies" can come about only if both changes reach the layers.
TEST_F(SepKopfPruefung, ProfileLayersInterpretedAgainShowTheEditedCatalogueAndSeparator)
{
    ASSERT_TRUE(bohrprofile[1]->lage(1).ftxt.contains(QStringLiteral("Sand"))) << s8(bohrprofile[1]->lage(1).ftxt);
    // The text of layer 1 gets a second main soil, since a separator shows only between two of
    // them.
    bohrprofile[1]->sepdat->setzesep(QStringLiteral("1.20//S,G$"), 1);
    // The list is set in the same round that opens the editor, so the choice has to survive the
    // way through the editor and back.
    immenue(QStringLiteral("Petrographie &Hauptgemenge"), [](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::DropDownList)
                d.selectItem(id, 2);
    });
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) { d.typeText(zelle(0, 3), QStringLiteral("Quarzsand")); });
    immenue(QStringLiteral("&fertig"));
    menue();

    p.clear();
    buildereintrag(5);
    antworten(&p, QStringLiteral("a&lle interpret."));
    antworten(&p, QStringLiteral("&OK"));
    antworten(&p, QStringLiteral("fe&rtig"));
    buildereintrag(2);
    befehlausfuehren(305);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    platform::clearResponders();
    EXPECT_EQ(s8(bohrprofile[1]->lage(1).ftxt), "Quarzsand und Kies");
    EXPECT_TRUE(bohrprofile[1]->lage(2).ftxt.contains(QStringLiteral("Kies"))) << s8(bohrprofile[1]->lage(2).ftxt);
}

TEST_F(SepKopfPruefung, InformationButtonsShowTheirTextAndTheFieldsStay)
{
    const QString ziel = ordner + QStringLiteral("info.GE");
    // Shared pointers, because the answers note their findings while the program runs and the test
    // reads them afterwards.
    auto gezeigt = std::make_shared<QStringList>();
    auto offen = std::make_shared<bool>(false);
    auto tooltip = std::make_shared<QString>();
    buildereintrag(5);
    antworten(&p, QStringLiteral("s&peichern"));
    antworten(&p, QStringLiteral("Allgemeine Geologie (&GE)"));
    platform::queueResponder([offen, tooltip](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        const int feld = eingabe(d, QStringLiteral("TK25"));
        d.typeText(feld, QStringLiteral("4711"));
        int info = 0;
        // The buttons with "?" all look alike; the one wanted is the first behind the edit of TK25
        // by its id.
        for (int id : d.ids())
            if (id > feld && !info && lesbar(d.text(id)) == QStringLiteral("?"))
                info = id;
        EXPECT_NE(info, 0) << "no information button beside TK25";
        *tooltip = d.toolTip(info);
        d.click(info);
        *offen = !d.isEnded();
        EXPECT_EQ(s8(d.text(feld)), "4711") << "the typed field stays";
        d.click(beschriftung(d, QStringLiteral("&OK")));
        return 0;
    });
    // The information may come as a box of its own; the file dialog follows.
    for (int i = 0; i < 2; ++i)
        platform::queueResponder([gezeigt, ziel](platform::ModalRequest& r) {
            // The same answer serves a file dialog and an information box, because it is left open
            // whether the information comes as a box. If it does not, the first of the two answers
            // already chooses the file.
            if (r.kind == platform::ModalKind::FileDialog) {
                static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{ziel};
                return 1;
            }
            *gezeigt << r.title + QLatin1Char('/') + r.text;
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<TemplateDialog*>(r.object);
                for (int id : d.ids())
                    *gezeigt << d.text(id);
            }
            return 1;
        });
    antworten(&p, QStringLiteral("fe&rtig"));
    buildereintrag(2);
    befehlausfuehren(305);
    platform::clearResponders();
    EXPECT_TRUE(*offen) << "the page stays open while the information is shown";
    // Box texts and tool tip are searched together, so the information may be given in either way.
    const QString alles = gezeigt->join(QLatin1Char('\n')) + QLatin1Char('\n') + *tooltip;
    EXPECT_TRUE(alles.contains(QStringLiteral("Blatt-Nr. der Topografischen Karte (1:25.000)"))) << s8(alles);
    EXPECT_EQ(s8(kopf().tk), "4711");
    EXPECT_TRUE(QFile::exists(ziel));
}

// Saves the catalogue under the name the dialog proposes and starts the program again. The
// proposal must lead to the place that is searched at the start, or the user's changes would seem
// lost.
TEST_F(SepDialogPruefung, CatalogueSavedWhereProposedIsTheOneInUseAfterARestart)
{
    // The program as it starts: the catalogue found by itself.
    const QString eigen = QDir::cleanPath(programmverzeichnis);
    // The test writes a catalogue into the program's folder, so it runs only when that folder lies
    // below the temporary one.
    if (eigen.isEmpty() || !eigen.startsWith(QDir::cleanPath(QDir::tempPath())))
        GTEST_SKIP() << "the program's own folder is not a test folder: " << s8(eigen);
    // Replaces the fixture's catalogue by the one the program finds for itself, because that is
    // the one whose place is being tested.
    ASSERT_TRUE(sep->sepdateiladen(0).ok);
    const int farben = sep->getanzfarben();
    ASSERT_GT(farben, 0);
    const QString vorher = sep->farben[1].sl;

    QString vorschlag;
    immenue(QStringLiteral("Far&ben"));
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) { d.typeText(zelle(0, 3), QStringLiteral("Eigene Farbe")); });
    immenue(QStringLiteral("s&peichern"));
    platform::queueResponder([&vorschlag](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        auto* f = static_cast<platform::FileDialogRequest*>(r.object);
        vorschlag = f->fileText;
        // A bare file name is completed with the folder the dialog opens in; an absolute proposal
        // is used as it is.
        if (QFileInfo(vorschlag).isRelative())
            vorschlag = QDir(f->directory).filePath(vorschlag);
        f->selectedFiles = QStringList{vorschlag};
        return 1;
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    ASSERT_FALSE(vorschlag.isEmpty());
    EXPECT_TRUE(QFileInfo(vorschlag).absolutePath().startsWith(eigen))
        << "the proposal is in the program's own folder, not where the installed catalogue lies: " << s8(vorschlag);
    ASSERT_TRUE(QFile::exists(vorschlag));

    // Started again: the saved catalogue is read.
    programmabbauen();
    // The same folder is set again before the start, so that the second run looks where the first
    // one saved.
    programmverzeichnis = eigen + QLatin1Char('/');
    programmstarten({});
    ASSERT_TRUE(sep);
    EXPECT_EQ(s8(sep->farben[1].sl), "Eigene Farbe") << "before: " << s8(vorher);
    EXPECT_EQ(sep->getanzfarben(), farben);
}

// Sorting goes by the numbers of the characters: T (54 hex), Z (5A), a (61), Ä (C4). So "Ätzkalk"
// comes after "Zement" and "apfel", unlike in a German dictionary.
TEST_F(SepDialogPruefung, SortingFollowsTheCodeUnitsNotTheLanguage)
{
    // Umlauts come after every plain letter, small letters after capitals.
    immenue(QStringLiteral("Petrographie &Hauptgemenge"));
    // The texts are typed on the same page that is then sorted, so the editor has to take them
    // over before it sorts.
    antworten(&p, QStringLiteral("Sortieren"), [](TemplateDialog& d) {
        d.typeText(zelle(0, 3), QStringLiteral("Ätzkalk"));
        d.typeText(zelle(1, 3), QStringLiteral("apfel"));
        d.typeText(zelle(2, 3), QStringLiteral("Zement"));
        d.typeText(zelle(3, 3), QStringLiteral("Ton"));
    });
    antworten(&p, QStringLiteral("Langtexte"));
    antworten(&p, QStringLiteral("&vor"));
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        EXPECT_EQ(ersteszeile(d), 1) << "a short table has one page";
    });
    immenue(QStringLiteral("&fertig"));
    menue();
    QStringList l;
    // Long text and abbreviation together show that the entries moved whole: "Ton" was typed into
    // the row of "fS".
    for (int i = 1; i <= 4; ++i)
        l << sep->petroh[size_t(i)].sl + QLatin1Char('=') + sep->petroh[size_t(i)].sk;
    EXPECT_EQ(l, (QStringList{"Ton=fS", "Zement=U", "apfel=G", "Ätzkalk=S"}));
    EXPECT_TRUE(deuten("1.00//S").empty());
    EXPECT_EQ(s8(sep->spetroh), "Ätzkalk");
}

TEST_F(SepKopfPruefung, HeadTextTheSepFileCannotHoldIsNotLostSilently)
{
    // SEP files are written in the OEM code page: a typed character it
    // cannot hold either comes back from the file as typed or is reported.
    const QString ziel = ordner + QStringLiteral("euro.GE");
    // The euro sign is not in code page 850, while all the other characters of the name are plain
    // ones.
    const QString firma = QStringLiteral("Bau € GmbH");
    buildereintrag(5);
    antworten(&p, QStringLiteral("s&peichern"));
    antworten(&p, QStringLiteral("Allgemeine Geologie (&GE)"));
    seite({{QStringLiteral("Bohrfirma"), firma}});
    // Any box on the way is noted and confirmed; the file dialog chooses the file.
    for (int i = 0; i < 5; ++i)
        platform::queueResponder([this, ziel](platform::ModalRequest& r) {
            if (r.kind == platform::ModalKind::FileDialog) {
                static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{ziel};
                return 1;
            }
            auto* d = static_cast<TemplateDialog*>(r.object);
            // The editor may come up again after the file was written, and it is left here;
            // without this the run would not end.
            if (d && beschriftung(*d, QStringLiteral("fe&rtig"))) {
                d->click(beschriftung(*d, QStringLiteral("fe&rtig")));
                return 0;
            }
            if (d && beschriftung(*d, QStringLiteral("zur &Menüleiste"))) {
                d->click(beschriftung(*d, QStringLiteral("zur &Menüleiste")));
                return 0;
            }
            Gezeigt g = notiz(r.kind, d ? d->title() : r.title, r.text);
            if (d)
                for (int id : d->ids())
                    g.texte << d->text(id);
            p.push_back(g);
            return 1;
        });
    befehlausfuehren(305);
    platform::clearResponders();
    // The head in the profile keeps the character; the question is what the file makes of it.
    ASSERT_EQ(s8(kopf().bohrfirma.trimmed()), s8(firma));
    bool gemeldet = false;
    for (const Gezeigt& g : p)
        gemeldet = gemeldet || g.titel == QStringLiteral("Fehler") || g.titel == QStringLiteral("Hinweis") ||
                   g.titel == QStringLiteral("Achtung");
    const QStringList z = dateizeilen(ziel);
    ASSERT_GE(z.size(), 13);
    if (!gemeldet) {
        EXPECT_EQ(s8(spalten(z[12], 15, 54).trimmed()), s8(firma))
            << "written without a word and changed; shown: " << verlauf(p);
    }
}
