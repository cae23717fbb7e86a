// The soil colours, the abbreviations and the costing as the user meets
// them: the editors of commands 515 and 512 and the statistics of command
// 315 driven through their dialogs, with the file dialogs answered; the
// colour and abbreviation files written, read back and damaged; the
// costing figures of documents built here, counted by hand.
#include "app/befehl.h"
#include "app/bodenfarben.h"
#include "app/einstellungen.h"
#include "app/kuerzel.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogbuilder.h"
#include "dialogs/dialogp.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildaten.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace
{

using antwort::vorlage;

// Gtest messages stream std::string, so a QString goes through this UTF-8 conversion before it is
// printed in a failure text.
std::string s(const QString& t) { return t.toStdString(); }

// Opened without text mode, so "\r\n" stays as it is on disk and contents can be compared byte for
// byte. A file that cannot be opened gives the same empty array as an empty file; a caller for
// whom the difference matters has to rule it out itself.
QByteArray lies(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates, so a shorter text written over a longer one leaves no rest behind; the
// damaged-file tests rely on this when they reuse one name. The file is closed when `f` goes out
// of scope, before the command under test opens it. The ASSERT leaves only this helper; the
// calling test goes on.
void schreibe(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << s(name);
    f.write(inhalt);
}

/// The lines of a text file, line ends of either kind.
QStringList zeilen(const QByteArray& inhalt)
{
    QStringList z = QString::fromUtf8(inhalt).split(QRegularExpression(QStringLiteral("\r?\n")));
    // A final line end makes split() return one empty element too many: "a\r\nb\r\n" gives "a",
    // "b", "". Just that one is dropped, so an additional blank line at the end of a file would
    // still show up in a comparison.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// Takes the entry number as the editor shows it and shifts it to the array index. The result is a
// reference, so tests both read entries and set them through it; `i` has to lie within the table.
rkurz& kz(int i) { return kurztabelle[i - kKuerzelMin]; }

/// The items of the open dialog: the record engine's (the abbreviation
/// editor) or the builder's (the statistics); `baukasten` says which.
bool baukasten = false;

// These four accessors let the search functions below work on both dialog engines. Items are
// numbered from 1 in both. They reach into the engine's current dialog, so call them only while
// one is open, that is from inside an answer, and with `baukasten` set to match.
int anzahlposten() { return baukasten ? mydiajobu->getanza() : dialog->anz; }
int postenx(int k) { return baukasten ? mydiajobu->control(k).x : dialog->a[size_t(k)].x; }
int posteny(int k) { return baukasten ? mydiajobu->control(k).y : dialog->a[size_t(k)].y; }
QString postentext(int k) { return baukasten ? mydiajobu->control(k).stri : dialog->a[size_t(k)].stri; }

/// The item of the open dialog at (x, y); 0 when none.
int posten(int x, int y)
{
    // Positions must match exactly: they are the coordinates given in the dialog's definition, so
    // moving an item there means changing the numbers used in these tests. The first match wins.
    for (int k = 1; k <= anzahlposten(); ++k)
        if (postenx(k) == x && posteny(k) == y)
            return k;
    return 0;
}

/// The item of the open dialog whose text reads `text` (blanks at the ends
/// aside); 0 and a failure when none.
int postenmit(const QString& text)
{
    // The accelerator sign is part of the compared text: "&vor" finds the button, "vor" does not.
    // ADD_FAILURE does not stop the test, so the caller goes on with item number 0.
    for (int k = 1; k <= anzahlposten(); ++k)
        if (postentext(k).trimmed() == text.trimmed())
            return k;
    ADD_FAILURE() << "no item " << s(text);
    return 0;
}

/// Whether a dialog is one of the program's message boxes (built as a
/// dialog): no edit, and none of the editors' titles.
bool istbox(platform::TemplateDialog& d)
{
    // These two titles have to be sorted out first, because the check for edit fields alone would
    // take a dialog made up of buttons for a message box. Any further dialog without an edit field
    // that is to be driven by steps needs its title here too; otherwise `antworte` clicks its
    // first button itself and no step sees it.
    if (d.title() == QStringLiteral("Farben ändern") || d.title() == QStringLiteral("Farben"))
        return false;
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Edit)
            return false;
    return true;
}

/// Answers a message box (a plain one or one built as a dialog) with its
/// first button; its title and text are noted.
int boxantworten(platform::ModalRequest& r, QStringList* texte)
{
    // A plain message box is answered through the return value alone; 1 stands for its first
    // button.
    if (r.kind == platform::ModalKind::MessageBox) {
        if (texte)
            *texte << r.title + QStringLiteral(": ") + r.text;
        return 1;
    }
    platform::TemplateDialog& d = antwort::fenster(r);
    // The note reads "title: text", followed by the texts of all controls that are not buttons,
    // since a box built as a dialog carries its message in such controls. Tests therefore look for
    // parts of the message with contains() and do not compare the whole.
    QString t = d.title() + QStringLiteral(": ") + r.text;
    int erster = 0;
    for (int id : d.ids()) {
        const auto art = d.type(id);
        if (art == platform::DialogControlType::PushButton || art == platform::DialogControlType::DefaultButton) {
            if (!erster)
                erster = id;
        } else
            t += QLatin1Char(' ') + d.text(id);
    }
    if (texte)
        *texte << t;
    // A box without a button is closed with Escape, so the command under test is not left waiting
    // in it.
    if (erster)
        d.click(erster);
    else
        d.pressEscape();
    // For a template dialog the outcome was set by the click or Escape above, so the return value
    // carries no choice here.
    return 0;
}

/// Queues a responder for one message box.
void box(QStringList* texte)
{
    platform::queueResponder([texte](platform::ModalRequest& r) {
        // An unexpected dialog is reported but still answered, so the command can run on to its
        // end and the test shows its other failures as well.
        if (r.kind == platform::ModalKind::TemplateDialog && !istbox(antwort::fenster(r)))
            ADD_FAILURE() << "a message box was expected, not " << s(r.title);
        return boxantworten(r, texte);
    });
}

// Gives each test a running program with a fresh settings folder and the snapshot services
// entered, and takes it down again afterwards. Tests change global tables and counts freely, so
// those that depend on a count or entry set it themselves at their start.
class Farbenkuerzelkosten : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        // The folder has to be set before the program starts, because the start reads the
        // settings, among them the table of abbreviations, from there.
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
        // The slash is added once here so that the tests can form paths by plain concatenation, as
        // in `ordner + "meine.txt"`.
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
    }
    void TearDown() override
    {
        // An answer left over means that the command showed fewer dialogs than the test expected.
        // It is reported first and then cleared, so that it cannot answer a dialog of the next
        // test.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        // The services are dropped before the program is taken down; the restart test keeps the
        // same order.
        schnappschussdienste = {};
        programmabbauen();
    }
    QString ordner;
};

// ---------------------------------------------------------------------------
// A command's dialogs answered step by step: every dialog takes the next
// step, every message box in between is noted and answered with its first
// button, wherever it comes.

struct Ablauf {
    /// A step acts on a dialog; false: the same step answers the next
    /// dialog too.
    std::vector<std::function<bool(platform::TemplateDialog&)>> schritte;
    // Title and text of the boxes that were answered on the way, in the order they appeared.
    QStringList meldungen;
    // Index of the step that answers the next dialog. It moves on only when a step returns true;
    // message boxes leave it where it is.
    size_t i = 0;
    bool fertig() const { return i == schritte.size(); }
};

// One queued responder answers one request, so this one queues itself anew after each box and
// after each dialog that leaves steps open. The shared pointer is captured by value and keeps the
// sequence alive as long as a responder refers to it.
void antworte(const std::shared_ptr<Ablauf>& a)
{
    platform::queueResponder([a](platform::ModalRequest& r) {
        if (r.kind == platform::ModalKind::MessageBox ||
            (r.kind == platform::ModalKind::TemplateDialog && istbox(antwort::fenster(r)))) {
            // A box uses up no step: it is noted, the responder is queued again with the same
            // index, and the step still waits for its dialog.
            const int antwort = boxantworten(r, &a->meldungen);
            antworte(a);
            return antwort;
        }
        if (a->i >= a->schritte.size()) {
            ADD_FAILURE() << "a dialog more than expected: " << s(r.title);
            return 0;
        }
        platform::TemplateDialog& d = antwort::fenster(r);
        // The step runs while the queue is empty, and the responder is queued again only after it.
        // Answers the step queues itself, such as the one for a file dialog that its click opens,
        // are therefore used first. Queuing again before the step would hand that file dialog to
        // the next step.
        if (a->schritte[a->i](d))
            ++a->i;
        // After the last step nothing is queued any more. A sequence therefore has to end with the
        // step that closes the command, for instance "&fertig" or "&Abbruch", and a box shown
        // after that step is not collected here.
        if (!a->fertig())
            antworte(a);
        return 0;
    });
}

/// Runs a command with its dialogs answered by `schritte`; the boxes shown.
QStringList befehl(int id, std::vector<std::function<bool(platform::TemplateDialog&)>> schritte,
                   bool* allegenommen = nullptr)
{
    // Queues the first responder, runs the command, which returns once its dialogs are through,
    // and then checks that the steps were used up. A command that ends early is reported with the
    // step it reached and the boxes seen so far, which usually names the cause.
    auto a = std::make_shared<Ablauf>();
    a->schritte = std::move(schritte);
    antworte(a);
    befehlausfuehren(id);
    EXPECT_TRUE(a->fertig()) << "command " << id << " ended after step " << a->i << " of " << a->schritte.size()
                             << "; boxes: " << s(a->meldungen.join(QStringLiteral(" / ")));
    if (allegenommen)
        *allegenommen = a->fertig();
    // If the command ended early, its responder is still queued. Dropping it here lets a test call
    // this function several times in a row, each time with an empty queue.
    platform::clearResponders();
    return a->meldungen;
}

/// Clicks `id` of a dialog that must refuse the input; true when the
/// dialog stayed open. The boxes the refusal shows are noted.
bool abgewiesen(platform::TemplateDialog& d, int id, QStringList& meldungen)
{
    // The queue is empty inside a step: these are the next answers.
    for (int i = 0; i < 3; ++i)
        box(&meldungen);
    // The refusal shows its message inside this click, so the box answers must be queued
    // beforehand. Three are more than one message needs; those not used are cleared below.
    d.click(id);
    const bool offen = !d.isEnded();
    // This empties the whole queue, not just the spare boxes. Call it only where no later answer
    // is waiting: inside a step of `befehl`, or in a dialog answer that was queued as the last
    // one.
    platform::clearResponders();
    return offen;
}

// ---------------------------------------------------------------------------
// Abbreviations

/// One row of the editor page.
struct Zeile {
    // The fields in the order of their columns. `nr` and `code` are trimmed when read, while the
    // other three keep their blanks, because a blank at the start of a key has a meaning.
    QString nr, schluessel, code, lang, kurz;
};

/// The rows the editor page shows.
std::vector<Zeile> seite()
{
    // The page has up to eight rows at y = 112, 140, ... 308, with the columns at x = 0, 40, 120,
    // 180 and 450. The record engine's items are read directly below, so this works only for the
    // abbreviation editor and not with `baukasten` set.
    std::vector<Zeile> z;
    for (int k = 1; k <= 8; ++k) {
        const int y = 84 + 28 * k;
        // Rows without a number item do not exist on this page: with three entries the result has
        // three rows, and with an empty table it is empty.
        if (!posten(0, y))
            continue;
        auto text = [y](int x) {
            const int p = posten(x, y);
            return p ? dialog->a[size_t(p)].stri : QString();
        };
        z.push_back({text(0).trimmed(), text(40), text(120).trimmed(), text(180), text(450)});
    }
    return z;
}

// The numbers of the shown page in one string, such as "9 10 11 12 13 14 15 16", so that paging
// can be checked with one comparison.
QString nummern()
{
    QString t;
    for (const Zeile& z : seite())
        t += z.nr + QLatin1Char(' ');
    return t.trimmed();
}

/// Types a row of the shown page (k = 1..8).
void tippe(platform::TemplateDialog& d, int k, const QString& schluessel, const QString& code, const QString& lang,
           const QString& kurz)
{
    // Uses the same row and column positions as `seite`. A control's id is its item number plus
    // 100, here and in the other helpers that click or type. The ASSERT catches a row that is not
    // on the page, but it leaves only this helper.
    const int y = 84 + 28 * k;
    ASSERT_NE(posten(40, y), 0) << "row " << k;
    d.typeText(100 + posten(40, y), schluessel);
    d.typeText(100 + posten(120, y), code);
    d.typeText(100 + posten(180, y), lang);
    d.typeText(100 + posten(450, y), kurz);
}

void knopf(platform::TemplateDialog& d, const QString& text) { d.click(100 + postenmit(text)); }

/// A step that presses a button of the record dialog, after `vorher`.
std::function<bool(platform::TemplateDialog&)> drueck(const QString& text,
                                                     std::function<void(platform::TemplateDialog&)> vorher = {})
{
    // The captures are copies, since the step runs long after this function has returned. What
    // `vorher` itself refers to belongs to the test and outlives the command.
    return [=](platform::TemplateDialog& d) {
        // `vorher` has to run before the click: it reads or fills the page while it is still open,
        // and queues the answer for a file dialog that the click opens.
        if (vorher)
            vorher(d);
        knopf(d, text);
        return true;
    };
}

/// The whole-number input answered with `wert` (empty: cancelled).
bool zahl(platform::TemplateDialog& d, const QString& wert)
{
    // The input's controls are found by type and not by position: the first edit field and the
    // default button. Both start at 0, which marks them as not found.
    int edit = 0, ok = 0;
    for (int id : d.ids()) {
        if (!edit && d.type(id) == platform::DialogControlType::Edit)
            edit = id;
        if (!ok && d.type(id) == platform::DialogControlType::DefaultButton)
            ok = id;
    }
    EXPECT_TRUE(edit && ok) << "no number input: " << s(d.title());
    // Escape leaves the number as it was. The result is true in both cases, so the step counts as
    // done and the next dialog goes to the next step.
    if (wert.isEmpty()) {
        d.pressEscape();
        return true;
    }
    d.typeText(edit, wert);
    d.click(ok);
    return true;
}

bool hatknopf(platform::TemplateDialog& d, const QString& text)
{
    // Compares the texts of all controls, not just of buttons, after `lesbar` has been applied to
    // both sides. Unlike `postenmit` it reports no failure, so it suits a question about which
    // dialog is open.
    for (int id : d.ids())
        if (lesbar(d.text(id)) == lesbar(text))
            return true;
    return false;
}

// Follows three entries the whole way: typed into the editor, into the table and the file, into
// the interpretation of a layer, back from the file, and into a second file. The command is run
// four times; each run builds on the table the previous one left.
TEST_F(Farbenkuerzelkosten, AbbreviationsTypedInTheEditorRoundTripThroughTheirFile)
{
    // The table starts empty, whatever the program start has put into it, so the first page must
    // show no rows.
    anzkuerzel = 0;
    const QString datei = ordner + QStringLiteral("meine.txt");
    std::vector<std::vector<Zeile>> seiten;
    QString titel;
    // Raise the count to 3, type three rows, write the file, finish.
    QStringList meldungen = befehl(
        512, {drueck(QStringLiteral("Anzahl Kürzel &ändern"),
                     [&](platform::TemplateDialog& d) {
                         titel = d.title();
                         seiten.push_back(seite());
                     }),
              [](platform::TemplateDialog& d) { return zahl(d, QStringLiteral("3")); },
              drueck(QStringLiteral("Kürzel &speichern"),
                     [&](platform::TemplateDialog& d) {
                         // The editor comes back after the count was changed and now shows three
                         // rows ready for typing.
                         seiten.push_back(seite());
                         tippe(d, 1, QStringLiteral("sa"), QStringLiteral("12"), QStringLiteral("Sand"),
                               QStringLiteral("S"));
                         tippe(d, 2, QStringLiteral(" g"), QStringLiteral("7"), QStringLiteral("kiesig"),
                               QStringLiteral("g"));
                         tippe(d, 3, QStringLiteral("mu"), QStringLiteral("310"), QStringLiteral("Mutterboden"),
                               QStringLiteral("Mu"));
                         // Queued before the click on "Kürzel &speichern", which opens the file
                         // dialog.
                         antwort::dateiwaehlen(datei);
                     }),
              drueck(QStringLiteral("&fertig"), [&](platform::TemplateDialog&) { seiten.push_back(seite()); })});
    EXPECT_TRUE(meldungen.isEmpty()) << s(meldungen.join(QStringLiteral(" / ")));
    EXPECT_EQ(titel, QStringLiteral("VRD-Kürzel"));
    ASSERT_EQ(seiten.size(), 3u);
    EXPECT_TRUE(seiten[0].empty()) << "an empty table shows no rows";
    ASSERT_EQ(seiten[1].size(), 3u);
    EXPECT_EQ(seiten[1][2].nr, QStringLiteral("3"));
    // The third page was read after saving, so it shows that writing the file keeps what was typed
    // on screen.
    ASSERT_EQ(seiten[2].size(), 3u);
    EXPECT_EQ(seiten[2][0].lang.trimmed(), QStringLiteral("Sand"));

    EXPECT_EQ(anzkuerzel, 3);
    // Keys are stored between commas: "sa" becomes ",sa,". The commas mark where a key begins and
    // ends, so the leading blank of " g" stays part of the key.
    EXPECT_EQ(kz(1).sk, QStringLiteral(",sa,"));
    EXPECT_EQ(kz(2).sk, QStringLiteral(", g,")) << "a leading blank stays inside the commas";
    EXPECT_EQ(kz(3).code, 310);
    EXPECT_EQ(kz(3).sku, QStringLiteral("Mu"));

    // The format is a header word, the number of entries, then one line per entry: the code
    // right-aligned in 3 places, a blank, the key filled up to 5 places, and the long and short
    // text after bars. Code 7 with key " g" thus gives "  7", a blank and " g   ".
    EXPECT_EQ(zeilen(lies(datei)),
              (QStringList{QStringLiteral("QUORKURZ"), QStringLiteral("3"), QStringLiteral(" 12 sa   |Sand|S"),
                           QStringLiteral("  7  g   |kiesig|g"), QStringLiteral("310 mu   |Mutterboden|Mu")}));

    // The abbreviations take effect in the layer input's interpretation.
    {
        QString haupt, dritt, zweit, kurzzeile;
        qint32 c1 = 0, c2 = 0, c3 = 0, c4 = 0;
        // Only "mu" is asked for, so the main part of the result must come from the third entry:
        // its long text in `haupt` and its code 310 in `c1`.
        interpretierekuerzel(QStringLiteral("mu"), haupt, dritt, zweit, kurzzeile, c1, c2, c3, c4);
        EXPECT_TRUE(haupt.contains(QStringLiteral("Mutterboden"))) << s(haupt);
        EXPECT_EQ(c1, 310);
    }

    // Lower the count to 0 through the editor, then load the file back.
    seiten.clear();
    meldungen = befehl(512, {drueck(QStringLiteral("Anzahl Kürzel &ändern")),
                             [](platform::TemplateDialog& d) { return zahl(d, QStringLiteral("0")); },
                             drueck(QStringLiteral("Kürzel &laden"),
                                    [&](platform::TemplateDialog&) {
                                        // Read before the click, this page proves that the count
                                        // of 0 has emptied the display; otherwise the rows seen
                                        // after loading could be the old ones.
                                        seiten.push_back(seite());
                                        antwort::dateiwaehlen(datei);
                                    }),
                             drueck(QStringLiteral("&fertig"),
                                    [&](platform::TemplateDialog&) { seiten.push_back(seite()); })});
    EXPECT_TRUE(meldungen.isEmpty()) << s(meldungen.join(QStringLiteral(" / ")));
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_TRUE(seiten[0].empty());
    ASSERT_EQ(seiten[1].size(), 3u) << "the loaded entries are shown at once";
    EXPECT_EQ(seiten[1][1].schluessel.trimmed(), QStringLiteral("g"));
    EXPECT_EQ(seiten[1][2].code, QStringLiteral("310"));
    EXPECT_EQ(anzkuerzel, 3);
    // The blank before "g" has to survive the fixed-width key column of the file; trimming the
    // column on both sides while loading would turn the key into ",g,".
    EXPECT_EQ(kz(2).sk, QStringLiteral(", g,"));
    EXPECT_EQ(kz(1).sl, QStringLiteral("Sand"));
    EXPECT_EQ(kz(1).code, 12);

    // Written again, the file is the same byte for byte.
    const QByteArray erst = lies(datei);
    meldungen = befehl(512, {drueck(QStringLiteral("Kürzel &speichern"),
                                    [&](platform::TemplateDialog&) {
                                        antwort::dateiwaehlen(ordner + QStringLiteral("wieder.txt"));
                                    }),
                             drueck(QStringLiteral("&fertig"))});
    // `lies` gives an empty array for a missing file as well, but `erst` holds the content checked
    // line by line above, so equality here means that the second file was really written.
    EXPECT_EQ(lies(ordner + QStringLiteral("wieder.txt")), erst);

    // Written over with fewer entries, the file holds only those: nothing
    // of the longer file is left behind.
    meldungen = befehl(512, {drueck(QStringLiteral("Anzahl Kürzel &ändern")),
                             [](platform::TemplateDialog& d) { return zahl(d, QStringLiteral("1")); },
                             drueck(QStringLiteral("Kürzel &speichern"),
                                    [&](platform::TemplateDialog&) { antwort::dateiwaehlen(datei); }),
                             drueck(QStringLiteral("&fertig"))});
    EXPECT_EQ(zeilen(lies(datei)),
              (QStringList{QStringLiteral("QUORKURZ"), QStringLiteral("1"), QStringLiteral(" 12 sa   |Sand|S")}));
    EXPECT_EQ(kz(3).sl, QStringLiteral("Mutterboden")) << "a lowered count hides entries without clearing them";
}

// The program is taken down and started again within one process. First the entries typed and
// confirmed with "&fertig" must come back, then a page that was stored by paging although the
// editor was left with "&Abbruch".
TEST_F(Farbenkuerzelkosten, AbbreviationsTypedInTheEditorAreThereAfterARestart)
{
    anzkuerzel = 0;
    befehl(512, {drueck(QStringLiteral("Anzahl Kürzel &ändern")),
                 [](platform::TemplateDialog& d) { return zahl(d, QStringLiteral("2")); },
                 drueck(QStringLiteral("&fertig"),
                        [](platform::TemplateDialog& d) {
                            tippe(d, 1, QStringLiteral("gs"), QStringLiteral("21"), QStringLiteral("Grobsand"),
                                  QStringLiteral("gS"));
                            tippe(d, 2, QStringLiteral("fs"), QStringLiteral("22"), QStringLiteral("Feinsand"),
                                  QStringLiteral("fS"));
                        })});
    ASSERT_EQ(anzkuerzel, 2);
    // The program ends and starts again with the same settings folder.
    schnappschussdienste = {};
    // The same steps as in TearDown and SetUp, but without choosing a new folder, so the second
    // start finds the settings of the first run.
    programmabbauen();
    // Taking the program down does not end the process, so the global table would keep its
    // contents. Clearing the count and both entries makes sure that the values checked below were
    // read from the settings.
    anzkuerzel = 0;
    kz(1) = {};
    kz(2) = {};
    programmstarten({});
    schnappschussdiensteeintragen();
    befehlohnedokument(101);
    EXPECT_EQ(anzkuerzel, 2) << "the abbreviations typed in the last run are kept";
    EXPECT_EQ(kz(1).sk, QStringLiteral(",gs,"));
    EXPECT_EQ(kz(2).sl, QStringLiteral("Feinsand"));
    EXPECT_EQ(kz(2).code, 22);

    // A page stored with "vor" before "Abbruch" stays stored, also after
    // the next restart.
    befehl(512, {drueck(QStringLiteral("&vor"),
                        [](platform::TemplateDialog& d) {
                            // With two entries there is no further page, but "&vor" still stores
                            // the shown one before it moves. The "&Abbruch" that follows has
                            // nothing left to drop, so code 23 stays.
                            tippe(d, 1, QStringLiteral("gs"), QStringLiteral("23"), QStringLiteral("Grobsand, kiesig"),
                                  QStringLiteral("gS,g"));
                        }),
                 drueck(QStringLiteral("&Abbruch"))});
    ASSERT_EQ(kz(1).code, 23);
    schnappschussdienste = {};
    programmabbauen();
    // Cleared again for the same reason as before the first restart: code 23 must come from the
    // folder, not from memory.
    kz(1) = {};
    anzkuerzel = 0;
    programmstarten({});
    schnappschussdiensteeintragen();
    befehlohnedokument(101);
    EXPECT_EQ(anzkuerzel, 2);
    EXPECT_EQ(kz(1).code, 23) << "the stored page was kept";
    EXPECT_EQ(kz(1).sl, QStringLiteral("Grobsand, kiesig"));
}

// Twenty entries are paged through with good and bad input. Each step notes the page it finds, so
// the list compared at the end shows where the step before it has led.
TEST_F(Farbenkuerzelkosten, AbbreviationEditorPagingAndItsBadInput)
{
    for (int i = 1; i <= 20; ++i)
        kz(i) = {QStringLiteral(",k%1,").arg(i), QStringLiteral("s%1").arg(i), QStringLiteral("L%1").arg(i), 0, i, 0};
    anzkuerzel = 20;
    QStringList gesehen, abweisungen;
    const auto merk = [&gesehen](platform::TemplateDialog&) { gesehen << nummern(); };
    befehl(512,
           {// "zurück" on the first page stays there.
            drueck(QStringLiteral("&zurück"), merk),
            // Text in the code field is refused and the dialog stays open.
            drueck(QStringLiteral("&vor"),
                   [&](platform::TemplateDialog& d) {
                       merk(d);
                       // The code field of the first row. Its id is worked out once, because the
                       // refused click leaves the dialog open and its controls unchanged.
                       const int code = 100 + posten(120, 112);
                       d.typeText(code, QStringLiteral("ab"));
                       EXPECT_TRUE(abgewiesen(d, 100 + postenmit(QStringLiteral("&vor")), abweisungen))
                           << "text as code";
                       // A valid number has to replace the text, or the "&vor" that this step
                       // presses afterwards would be refused as well. It also leaves a trace: code
                       // 41 shows later that paging stores the page.
                       d.typeText(code, QStringLiteral("41"));
                   }),
            // A go-to number beyond the count goes to the last page.
            drueck(QStringLiteral("&Gehe zu Nr.:"),
                   [&](platform::TemplateDialog& d) {
                       merk(d);
                       // The field beside the go-to button. For 250 the last page is shown, and it
                       // is kept full: with 20 entries it starts at 20 - 8 + 1 = 13.
                       d.typeText(100 + posten(120, 28), QStringLiteral("250"));
                   }),
            // Text in the go-to field is refused; a number below 1 goes to
            // the first page.
            drueck(QStringLiteral("&Gehe zu Nr.:"),
                   [&](platform::TemplateDialog& d) {
                       merk(d);
                       const int geh = 100 + posten(120, 28);
                       d.typeText(geh, QStringLiteral("x"));
                       EXPECT_TRUE(abgewiesen(d, 100 + postenmit(QStringLiteral("&Gehe zu Nr.:")), abweisungen))
                           << "text as number";
                       d.typeText(geh, QStringLiteral("-5"));
                   }),
            // Escape acts as "Abbruch": the page's typed text is dropped.
            [&](platform::TemplateDialog& d) {
                merk(d);
                // Typed into the long text of row 1 and never stored, because Escape follows
                // without a button that would take over the page.
                d.typeText(100 + posten(180, 112), QStringLiteral("verworfen"));
                d.pressEscape();
                return true;
            }});
    // Read in order: the start page, the same page after "&zurück", the next one after "&vor", the
    // last page after 250 and the first page after -5.
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("1 2 3 4 5 6 7 8"), QStringLiteral("1 2 3 4 5 6 7 8"),
                                    QStringLiteral("9 10 11 12 13 14 15 16"), QStringLiteral("13 14 15 16 17 18 19 20"),
                                    QStringLiteral("1 2 3 4 5 6 7 8")}));
    EXPECT_EQ(kz(1).code, 41) << "the page left with \"vor\" is stored";
    EXPECT_EQ(kz(1).sl, QStringLiteral("L1")) << "Escape drops the page's edits";
    EXPECT_EQ(anzkuerzel, 20);

    // The count: 301 is refused with a message, and a cancel keeps the
    // count.
    QStringList zaehl;
    const QStringList meldungen = befehl(
        512, {drueck(QStringLiteral("Anzahl Kürzel &ändern")),
              [&](platform::TemplateDialog& d) {
                  int edit = 0, ok = 0;
                  for (int id : d.ids()) {
                      if (!edit && d.type(id) == platform::DialogControlType::Edit)
                          edit = id;
                      if (!ok && d.type(id) == platform::DialogControlType::DefaultButton)
                          ok = id;
                  }
                  EXPECT_TRUE(edit && ok);
                  d.typeText(edit, QStringLiteral("301"));
                  // The test allows both ways of refusing 301: the input stays open, or it closes
                  // after its message. Only an input that is still open may be given Escape.
                  const bool offen = abgewiesen(d, ok, zaehl);
                  if (offen)
                      d.pressEscape();
                  return true;
              },
              // The input again after a refusal that closed it: cancelled.
              [&](platform::TemplateDialog& d) {
                  // Which dialog comes now depends on how 301 was refused. The editor is
                  // recognised by its "&fertig" button; otherwise it is the number input again,
                  // which is cancelled.
                  if (hatknopf(d, QStringLiteral("&fertig"))) {
                      gesehen << nummern();
                      knopf(d, QStringLiteral("&fertig"));
                      return true;
                  }
                  d.pressEscape();
                  // False keeps this step in place, so after the cancelled input it also answers
                  // the editor that follows.
                  return false;
              }});
    EXPECT_EQ(anzkuerzel, 20) << "301 is beyond the table and a cancel keeps the count";
    // The message is collected in `zaehl` when it appears within the click of `abgewiesen`, and in
    // `meldungen` when it comes later, so the two lists are counted together.
    EXPECT_GE(zaehl.size() + meldungen.size(), 1) << "301 is refused with a message";
    EXPECT_EQ(gesehen.last(), QStringLiteral("1 2 3 4 5 6 7 8"));
}

// Loading must be all or nothing. Each damaged file has to bring exactly one message and leave the
// two entries set here untouched, including files whose first lines are in order.
TEST_F(Farbenkuerzelkosten, DamagedOrTooLongAbbreviationFilesThroughTheEditor)
{
    kz(1) = {QStringLiteral(",sa,"), QStringLiteral("S"), QStringLiteral("Sand"), 0, 12, 0};
    kz(2) = {QStringLiteral(",u,"), QStringLiteral("u"), QStringLiteral("schluffig"), 0, 2, 0};
    anzkuerzel = 2;
    const QString datei = ordner + QStringLiteral("kaputt.txt");
    // Loads `datei` into the editor and leaves with "&fertig". The boxes shown in between are
    // returned, so their number can be checked for each case.
    const auto laden = [&]() {
        return befehl(512, {drueck(QStringLiteral("Kürzel &laden"),
                                   [&](platform::TemplateDialog&) { antwort::dateiwaehlen(datei); }),
                            drueck(QStringLiteral("&fertig"))});
    };
    const struct {
        const char* was;
        QByteArray text;
    } faelle[] = {
        {"empty file", ""},
        {"a colour file", "RIZIRIZ\r\n100\r\n 255 255 255\r\n"},
        {"text as count", "QUORKURZ\r\nzwei\r\n 12 sa   |Sand|S\r\n  2 u    |schluffig|u\r\n"},
        {"negative count", "QUORKURZ\r\n-1\r\n"},
        {"cut off after the first entry", "QUORKURZ\r\n3\r\n 10 ab   |A|a\r\n"},
        {"cut off inside an entry", "QUORKURZ\r\n2\r\n 10 ab   |A|a\r\n 11 c"},
        {"text as code", "QUORKURZ\r\n1\r\nxyz ab   |A|a\r\n"},
        {"no bars", "QUORKURZ\r\n1\r\n 10 ab   A a\r\n"},
    };
    for (const auto& f : faelle) {
        schreibe(datei, f.text);
        const QStringList meldungen = laden();
        // Two messages for one bad file would be as wrong as none, hence the exact comparison.
        EXPECT_EQ(meldungen.size(), 1) << f.was << ": one clear message, not silence";
        EXPECT_EQ(anzkuerzel, 2) << f.was;
        EXPECT_EQ(kz(1).sk, QStringLiteral(",sa,")) << f.was;
        EXPECT_EQ(kz(2).sl, QStringLiteral("schluffig")) << f.was;
    }

    // More entries than the table holds: the first 300 are taken and the
    // user is told.
    QByteArray viele = "QUORKURZ\r\n305\r\n";
    // Builds lines in the format of a saved file: for i = 7 the code "  7", a blank, the key "k7
    // " and the texts "Lang 7" and "k". Number and text belong together, so a shifted entry would
    // be noticed.
    for (int i = 1; i <= 305; ++i)
        viele += QStringLiteral("%1 %2|Lang %3|k\r\n")
                     .arg(i, 3)
                     .arg(QStringLiteral("k%1").arg(i).leftJustified(5))
                     .arg(i)
                     .toUtf8();
    schreibe(datei, viele);
    const QStringList meldungen = laden();
    ASSERT_EQ(meldungen.size(), 1) << "cutting 305 entries to 300 is reported";
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zu viele"))) << s(meldungen[0]);
    EXPECT_EQ(anzkuerzel, kKuerzelMax);
    // Entry 300 is the last one that fits. Its key is filled up to "k300 " in the file, and the
    // blank at the end is dropped when it is stored between commas.
    EXPECT_EQ(kz(300).sl, QStringLiteral("Lang 300"));
    EXPECT_EQ(kz(300).code, 300);
    EXPECT_EQ(kz(300).sk, QStringLiteral(",k300,"));
}

TEST_F(Farbenkuerzelkosten, AbbreviationFileCancelledAndUnwritable)
{
    kz(1) = {QStringLiteral(",sa,"), QStringLiteral("S"), QStringLiteral("Sand"), 0, 12, 0};
    anzkuerzel = 1;
    QStringList vorher = QDir(ordner).entryList(QDir::Files);
    // The program's own copy of the table may or may not exist at this moment, so it is left out
    // of both lists; only further files would count as a difference.
    vorher.removeAll(QStringLiteral("Kurz.txt"));
    // Cancelled save and load dialogs: no file, nothing changes, no box.
    QStringList meldungen = befehl(
        512, {drueck(QStringLiteral("Kürzel &speichern"),
                     [](platform::TemplateDialog&) { antwort::dateiwaehlen(QString()); }),
              drueck(QStringLiteral("Kürzel &laden"), [](platform::TemplateDialog&) { antwort::dateiwaehlen(QString()); }),
              drueck(QStringLiteral("&Abbruch"))});
    EXPECT_TRUE(meldungen.isEmpty()) << s(meldungen.join(QStringLiteral(" / ")));
    EXPECT_EQ(anzkuerzel, 1);
    EXPECT_EQ(kz(1).sl, QStringLiteral("Sand"));
    QStringList nachher = QDir(ordner).entryList(QDir::Files);
    nachher.removeAll(QStringLiteral("Kurz.txt")); // the program's own copy of the table
    EXPECT_EQ(nachher, vorher) << s(nachher.join(QLatin1Char(' ')));

    // A target that cannot be written (its folder is a file): a clear
    // message, the table unchanged, the editor still open.
    schreibe(ordner + QStringLiteral("keinordner"), "x");
    meldungen = befehl(512, {drueck(QStringLiteral("Kürzel &speichern"),
                                    [&](platform::TemplateDialog&) {
                                        antwort::dateiwaehlen(ordner + QStringLiteral("keinordner/Kurz.txt"));
                                    }),
                             drueck(QStringLiteral("&fertig"))});
    ASSERT_EQ(meldungen.size(), 1) << "the failed write is reported";
    // Either part of the path is accepted, so the wording of the message stays free as long as it
    // shows which target failed.
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Kurz.txt")) || meldungen[0].contains(QStringLiteral("keinordner")))
        << "the message names the file: " << s(meldungen[0]);
    // The file that stands in the way must keep its single byte.
    EXPECT_EQ(lies(ordner + QStringLiteral("keinordner")), QByteArray("x"));
    EXPECT_EQ(kz(1).sl, QStringLiteral("Sand"));
}

// ---------------------------------------------------------------------------
// Soil colours

/// Queues a colour dialog answer: notes its title and start colour and
/// chooses `neu` (or cancels).
void farbwahl(QString* titel, quint32* start, quint32 neu, bool ok = true)
{
    // The pointers are captured by value, but their targets are written only when the colour
    // dialog opens, so they have to live until the command has returned.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        // The request carries the start colour in and the chosen one out through the same field,
        // as 0xRRGGBB: {1, 2, 3} arrives as 0x010203.
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        if (titel)
            *titel = q.caption;
        if (start)
            *start = q.rgb;
        // The title and start colour are noted even for a cancel; the colour itself is then left
        // alone and 0 reports that nothing was chosen.
        if (!ok)
            return 0;
        q.rgb = neu;
        return 1;
    });
}

/// A step that presses a button of the colour editor, after `vorher`.
std::function<bool(platform::TemplateDialog&)> bdrueck(const QString& text, std::function<void()> vorher = {})
{
    // The counterpart of `drueck` for a dialog made with the builder: the control is looked up
    // there by its caption and clicked under its number plus 100. `vorher` again runs first, so it
    // can check the swatches and queue the dialog that the click opens.
    return [=](platform::TemplateDialog& d) {
        if (vorher)
            vorher();
        const int n = buildersteuerungohneblanks(text);
        EXPECT_NE(n, 0) << s(text);
        d.click(100 + n);
        return true;
    };
}

/// The colour of the swatch beside the colour button captioned `text`.
rcolor_ext feld(const QString& text)
{
    // The swatch is the control directly before its button in the builder's numbering, so the
    // button must be at least number 2. Inserting a control between the two in the editor would
    // make this read the wrong one.
    const int n = buildersteuerungohneblanks(text);
    EXPECT_GT(n, 1) << s(text);
    if (n <= 1)
        return {};
    const rdiajobu& c = mydiajobu->control(n - 1);
    return {c.r, c.g, c.b};
}

// Takes three colours through the editor, the colour file and the document. Two are changed
// through their buttons, while entry 99 has no button and shows that the whole table is carried
// along.
TEST_F(Farbenkuerzelkosten, SoilColoursRoundTripThroughTheColourFileAndTheDocument)
{
    // The three parts of each colour differ, so exchanged red, green and blue values would be
    // noticed.
    farbtabelle[3] = {1, 2, 3};
    farbtabelle[53] = {9, 8, 7};
    farbtabelle[99] = {255, 0, 17};
    const QString col = ordner + QStringLiteral("boden.col");
    QString titel1, titel2;
    quint32 start1 = 0, start2 = 0;
    QStringList meldungen =
        befehl(515, {bdrueck(QStringLiteral("Sand"), [&] { farbwahl(&titel1, &start1, 0x405060); }),
                     bdrueck(QStringLiteral("Kreuz....."), [&] { farbwahl(&titel2, &start2, 0xA0B0C0); }),
                     bdrueck(QStringLiteral("&speichern"),
                             [&] {
                                 // The swatches show the chosen colours.
                                 EXPECT_EQ(feld(QStringLiteral("Sand")), (rcolor_ext{0x40, 0x50, 0x60}));
                                 EXPECT_EQ(feld(QStringLiteral("Kreuz.....")), (rcolor_ext{0xA0, 0xB0, 0xC0}));
                                 antwort::dateiwaehlen(col);
                             }),
                     bdrueck(QStringLiteral("&Ende"))});
    EXPECT_TRUE(meldungen.isEmpty()) << s(meldungen.join(QStringLiteral(" / ")));
    EXPECT_EQ(titel1, QStringLiteral("Farbe: Sand"));
    EXPECT_EQ(start1, 0x010203u);
    // The title is formed from the caption of the button without its filling dots: "Kreuz....."
    // gives "Farbe: Kreuz".
    EXPECT_EQ(titel2, QStringLiteral("Farbe: Kreuz"));
    EXPECT_EQ(start2, 0x090807u);
    EXPECT_EQ(farbtabelle[3], (rcolor_ext{0x40, 0x50, 0x60}));
    EXPECT_EQ(farbtabelle[53], (rcolor_ext{0xA0, 0xB0, 0xC0}));
    EXPECT_FALSE(datengesichert) << "a changed colour is unsaved document data";

    const QStringList z = zeilen(lies(col));
    // A header word, the count and 100 entries. Entry n therefore stands at index n + 1: entry 3
    // at z[4], with 0x40, 0x50 and 0x60 written as 64, 80 and 96, each in 4 places.
    ASSERT_EQ(z.size(), 102);
    EXPECT_EQ(z[0], QStringLiteral("RIZIRIZ"));
    EXPECT_EQ(z[1], QStringLiteral("100"));
    EXPECT_EQ(z[2 + 2], QStringLiteral("  64  80  96"));
    EXPECT_EQ(z[2 + 52], QStringLiteral(" 160 176 192"));
    EXPECT_EQ(z[2 + 98], QStringLiteral(" 255   0  17")) << "entries without a button are written too";
    for (int n = 1; n <= 100; ++n) {
        const auto& c = farbtabelle[size_t(n)];
        EXPECT_EQ(z[n + 1], QStringLiteral("%1%2%3").arg(c.r, 4).arg(c.g, 4).arg(c.b, 4)) << "entry " << n;
    }

    // Changed again (a cancelled palette in between), the colours come back
    // from the file through "laden".
    const auto gespeichert = farbtabelle;
    // Sand is changed first so that loading has something to undo. "&Palette" opens a dialog of
    // its own, which the following "&Abbruch" step closes before the editor is back.
    meldungen = befehl(515, {bdrueck(QStringLiteral("Sand"), [] { farbwahl(nullptr, nullptr, 0x000001); }),
                             bdrueck(QStringLiteral("&Palette")), bdrueck(QStringLiteral("&Abbruch")),
                             bdrueck(QStringLiteral("&laden"),
                                     [&] {
                                         // Proves that the change had arrived on screen; without
                                         // it the colour seen after loading could simply be one
                                         // that never changed.
                                         EXPECT_EQ(feld(QStringLiteral("Sand")), (rcolor_ext{0, 0, 1}));
                                         antwort::dateiwaehlen(col);
                                     }),
                             bdrueck(QStringLiteral("&Ende"), [] {
                                 EXPECT_EQ(feld(QStringLiteral("Sand")), (rcolor_ext{0x40, 0x50, 0x60}))
                                     << "the loaded colour shows";
                             })});
    EXPECT_TRUE(meldungen.isEmpty()) << s(meldungen.join(QStringLiteral(" / ")));
    EXPECT_EQ(farbtabelle, gespeichert);

    // The document carries the colours: saved, changed, loaded back.
    const QString kzq = ordner + QStringLiteral("farben.kzq");
    antwort::dateiwaehlen(kzq);
    // Command 104 asks for a file name and saves the document, command 102 loads it. Each answer
    // is queued before its command, because the file dialog opens while the command runs.
    befehlausfuehren(104);
    platform::clearResponders();
    ASSERT_TRUE(QFile::exists(kzq)) << "saved";
    // Two entries are overwritten so that their old values can only come back from the file.
    // Marking the data as saved lets the load start from a document without open changes.
    farbtabelle[3] = {0, 0, 0};
    farbtabelle[99] = {0, 0, 0};
    datengesichert = true;
    antwort::dateiwaehlen(kzq);
    befehlausfuehren(102);
    EXPECT_EQ(farbtabelle[3], (rcolor_ext{0x40, 0x50, 0x60}));
    EXPECT_EQ(farbtabelle[53], (rcolor_ext{0xA0, 0xB0, 0xC0}));
    EXPECT_EQ(farbtabelle[99], (rcolor_ext{255, 0, 17}));
}

// Each bad colour file must give one message and leave the table as it was. The editor has to stay
// usable afterwards, which the "&Ende" step proves in each run.
TEST_F(Farbenkuerzelkosten, DamagedColourFilesCancelledDialogsAndAnUnwritableTarget)
{
    farbtabelle[1] = {11, 12, 13};
    const auto tabelle = farbtabelle;
    const QString col = ordner + QStringLiteral("kaputt.col");
    QByteArray zuviele = "RIZIRIZ\r\n150\r\n";
    for (int i = 0; i < 150; ++i)
        zuviele += "   1   2   3\r\n";
    // Announces 100 entries but holds 50 good ones, so the lack is only noticed in the middle of
    // reading, when part of the table could already have been replaced.
    QByteArray halb = "RIZIRIZ\r\n100\r\n";
    for (int i = 0; i < 50; ++i)
        halb += "   1   2   3\r\n";
    const struct {
        const char* was;
        QByteArray text;
    } faelle[] = {
        {"empty file", ""},
        {"an abbreviation file", "QUORKURZ\r\n0\r\n"},
        {"truncated", halb},
        {"text as colour", "RIZIRIZ\r\n1\r\n rot   0   0\r\n"},
        {"text as count", "RIZIRIZ\r\nhundert\r\n"},
        {"more than 100", zuviele},
    };
    for (const auto& f : faelle) {
        schreibe(col, f.text);
        const QStringList meldungen = befehl(
            515, {bdrueck(QStringLiteral("&laden"), [&] { antwort::dateiwaehlen(col); }), bdrueck(QStringLiteral("&Ende"))});
        EXPECT_EQ(meldungen.size(), 1) << f.was << ": one clear message";
        if (std::string(f.was) == "more than 100") {
            // Either refused, or the first 100 taken; never a mixture.
            bool erste = true;
            // Looks at all 100 entries, so a table that is partly new and partly old fits neither
            // of the two permitted outcomes.
            for (int n = 1; n <= 100; ++n)
                erste = erste && farbtabelle[size_t(n)] == rcolor_ext{1, 2, 3};
            EXPECT_TRUE(farbtabelle == tabelle || erste) << f.was;
            // Put back by hand, because this case may have changed the table and the checks below
            // compare with `tabelle` again.
            farbtabelle = tabelle;
        } else
            EXPECT_EQ(farbtabelle, tabelle) << f.was;
    }

    // A good file with plain line feeds loads without a message.
    {
        QByteArray lf = "RIZIRIZ\n100\n";
        // The values depend on the line number, so skipped or shifted lines are noticed: entry 1
        // is 1, 0, 254 and entry 100 is 100, 0, 155.
        for (int n = 1; n <= 100; ++n)
            lf += QStringLiteral("%1%2%3\n").arg(n, 4).arg(0, 4).arg(255 - n, 4).toLatin1();
        schreibe(col, lf);
        const QStringList meldungen = befehl(
            515, {bdrueck(QStringLiteral("&laden"), [&] { antwort::dateiwaehlen(col); }), bdrueck(QStringLiteral("&Ende"))});
        EXPECT_TRUE(meldungen.isEmpty()) << s(meldungen.join(QStringLiteral(" / ")));
        EXPECT_EQ(farbtabelle[1], (rcolor_ext{1, 0, 254}));
        EXPECT_EQ(farbtabelle[100], (rcolor_ext{100, 0, 155}));
        farbtabelle = tabelle;
    }

    // Cancelled colour and file dialogs: nothing changes, nothing written.
    const QStringList vorher = QDir(ordner).entryList(QDir::Files);
    QStringList meldungen =
        befehl(515, {bdrueck(QStringLiteral("Torf"), [] { farbwahl(nullptr, nullptr, 0, false); }),
                     bdrueck(QStringLiteral("&speichern"), [] { antwort::dateiwaehlen(QString()); }),
                     bdrueck(QStringLiteral("&laden"), [] { antwort::dateiwaehlen(QString()); }),
                     bdrueck(QStringLiteral("&Ende"))});
    EXPECT_TRUE(meldungen.isEmpty()) << s(meldungen.join(QStringLiteral(" / ")));
    EXPECT_EQ(farbtabelle, tabelle);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), vorher);

    // A target that cannot be written: a clear message, and the editor
    // goes on.
    schreibe(ordner + QStringLiteral("keinordner"), "x");
    meldungen = befehl(515, {bdrueck(QStringLiteral("&speichern"),
                                     [&] { antwort::dateiwaehlen(ordner + QStringLiteral("keinordner/boden.col")); }),
                             bdrueck(QStringLiteral("&Ende"))});
    ASSERT_EQ(meldungen.size(), 1) << "the failed write is reported";
    // The message may name the file or the folder; one of the two is enough to tell the user which
    // target failed.
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("boden.col")) ||
                meldungen[0].contains(QStringLiteral("keinordner")))
        << "the message names the file: " << s(meldungen[0]);
    EXPECT_EQ(lies(ordner + QStringLiteral("keinordner")), QByteArray("x"));
}
// ---------------------------------------------------------------------------
// Statistics and costing

/// Profiles of the given depths (a negative depth: no layers).
void profile(const std::vector<double>& tiefen)
{
    // Fills the profiles from number 1 on. A second call, as in the printout tests, overwrites the
    // first profiles and sets a new count; whatever lies beyond the count is not part of the
    // statistics.
    int i = 0;
    for (double t : tiefen) {
        ++i;
        ASSERT_TRUE(erzeugerks(i));
        rks& p = *bohrprofile[i];
        p.schct = 0;
        // Zero is a valid depth and still gets layers; only a negative value leaves the profile
        // empty. Such a profile is counted in the title but adds no length.
        if (t >= 0) {
            ASSERT_TRUE(reserviereschichten(p, 2));
            p.schct = 2;
            // Two layers, the lower one ending at the full depth. For 8.5 they end at 4.25 and
            // 8.5, and the expected length is 8.5: depths are measured from the top, so adding up
            // the layers would give a wrong 12.75.
            p.lage(1).tiefe = float(t / 2);
            p.lage(2).tiefe = float(t);
        }
    }
    anzbohrprofile = int(tiefen.size());
}

/// Probings, each given by its blow counts from entry 1 on (the rest none).
void sondierungen(const std::vector<std::vector<int>>& werte)
{
    int i = 0;
    for (const auto& w : werte) {
        ++i;
        ASSERT_TRUE(erzeugelrs(i));
        // Entries are numbered from 1 and each stands for a tenth of a unit, so 25 readings are
        // 2.5 deep. The rest is filled with -1, which means no reading, while 0 is a reading and
        // counts. Filling up to the end also removes values of an earlier call.
        for (int k = 1; k <= kSchlagzahlenMax; ++k)
            rammsondierungen[i]->sztab[k] = k <= int(w.size()) ? w[size_t(k - 1)] : -1;
    }
    anzrammsondierungen = int(werte.size());
}

/// Values for the input dialog: the three limits, four prices and the
/// switch of one column.
struct Spalte {
    // Kept as text, since the values are typed into the fields just as a user would do it.
    QString g1, g2, g3, p1, p2, p3, p4;
    bool vollemeter = false;
};

void eingeben(platform::TemplateDialog& d, int x, const Spalte& sp)
{
    // The prices stand 110 to the right of their limits. `x` is 10 for the boreholes and 260 for
    // the probings, so the price columns are at 120 and 370.
    const int xp = x + 110;
    const QString werte[] = {sp.g1, sp.g2, sp.g3};
    const int ys[] = {56, 84, 112};
    for (int i = 0; i < 3; ++i) {
        const int k = posten(x, ys[i]);
        ASSERT_NE(k, 0) << x << "," << ys[i];
        d.typeText(100 + k, werte[i]);
    }
    const QString preise[] = {sp.p1, sp.p2, sp.p3, sp.p4};
    for (int i = 0; i < 4; ++i) {
        // The prices are at y = 42, 70, 98 and 126, half a row above and below the limits at 56,
        // 84 and 112, because each price belongs to the band between two limits.
        const int k = posten(xp, 42 + 28 * i);
        ASSERT_NE(k, 0) << xp << "," << 42 + 28 * i;
        d.typeText(100 + k, preise[i]);
    }
    const int k = posten(x, 154);
    ASSERT_NE(k, 0);
    // Sets the state outright instead of clicking, so the result does not depend on what an
    // earlier run has stored for the switch.
    d.setChecked(100 + k, sp.vollemeter);
}

/// What one result dialog shows: its title, the first line and the
/// numbers of its rows (band 1..4, then the sum).
struct Ergebnis {
    QString titel, kopf;
    std::vector<std::vector<double>> zeilen;
};

std::vector<double> zahlenin(const QString& t)
{
    std::vector<double> z;
    // Only numbers with a decimal point are taken, so units, captions and whole numbers drop out.
    // A minus sign counts only directly before a digit: "2.00 - 4.00" gives 2 and 4, not 2 and -4.
    static const QRegularExpression zahl(QStringLiteral("-?[0-9]+\\.[0-9]+"));
    for (auto it = zahl.globalMatch(t); it.hasNext();)
        z.push_back(it.next().captured().toDouble());
    return z;
}

Ergebnis ablesen(platform::TemplateDialog& d)
{
    Ergebnis e;
    e.titel = d.title();
    if (const int k = posten(0, 0))
        e.kopf = postentext(k);
    for (int y : {56, 84, 112, 140, 175}) {
        // The items of a row are sorted by their x position through the map, so the numbers come
        // out from left to right whatever order the dialog created them in. Items at the same
        // place are put one after the other.
        std::map<int, QString> reihe;
        for (int k = 1; k <= anzahlposten(); ++k)
            if (posteny(k) == y)
                reihe[postenx(k)] += postentext(k) + QLatin1Char(' ');
        QString t;
        for (const auto& [x, text] : reihe)
            t += text;
        // A line is added even when no item stands at that height, so there are five rows in every
        // result and the tests may index 0 to 4 without a check.
        e.zeilen.push_back(zahlenin(t));
    }
    return e;
}

::testing::AssertionResult nahe(const std::vector<double>& ist, const std::vector<double>& soll)
{
    // A different number of values is a failure in itself, and the loop does not run then, so
    // `soll` is not read beyond its end.
    bool gleich = ist.size() == soll.size();
    // The dialog shows two decimals, so an exact value can differ from the shown one by up to
    // 0.005; the bound lies just above that.
    for (size_t i = 0; gleich && i < ist.size(); ++i)
        gleich = std::abs(ist[i] - soll[i]) < 0.0051;
    if (gleich)
        return ::testing::AssertionSuccess();
    auto zeige = [](const std::vector<double>& v) {
        std::string t;
        for (double d : v)
            t += std::to_string(d) + " ";
        return t;
    };
    return ::testing::AssertionFailure() << "shown " << zeige(ist) << "expected " << zeige(soll);
}

// The same program environment, but with the helpers switched to the builder's dialogs and a small
// document of five profiles and four probings. The lengths expected in the tests follow from these
// depths.
class Kosten : public Farbenkuerzelkosten
{
  protected:
    void SetUp() override
    {
        Farbenkuerzelkosten::SetUp();
        baukasten = true;
        laengeneinheit = 0;
        // Five profiles: exactly the first limit, past the last, shallow,
        // without layers, and exactly the second limit.
        profile({2.0, 8.5, 0.25, -1, 4.0});
        // Four probings: 25 readings with zeros among them, all 501, none
        // at first (later ones do not count), and 10 then a gap.
        std::vector<int> a(25, 0), b(501, 4), c(50, 3), d(30, 2);
        // Index 0 of a vector is entry 1 of the probing. The zeros in `a` count, giving 2.5; `b`
        // gives 50.1; `c` lacks its first reading and gives 0 despite the 49 after it; `d` stops
        // at its gap after ten readings and gives 1.0.
        a[3] = 12;
        c[0] = -1;
        d[10] = -1;
        sondierungen({a, b, c, d});
    }
    void TearDown() override
    {
        // The counts go back to 0 before the program is taken down, and `baukasten` is switched
        // back because the tests of the abbreviation editor use the record engine.
        anzbohrprofile = 0;
        anzrammsondierungen = 0;
        baukasten = false;
        Farbenkuerzelkosten::TearDown();
    }
    const Spalte bohr{QStringLiteral("2"),  QStringLiteral("4"),  QStringLiteral("8"),  QStringLiteral("10"),
                      QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")};
    const Spalte ramm{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5"),
                      QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
};

// Runs the costing once as measured and once in full units. Each run is one chain of four dialogs:
// the input, the boreholes' result, the probings' result and the input again, which is cancelled
// to end the command.
TEST_F(Kosten, BandsAndCostsOfABuiltDocumentCountedByHand)
{
    struct Fall {
        bool vollemeter;
        // Rows: from, to, length, price, cost; band 4: to, length, price,
        // cost; sum: length, cost.
        std::vector<std::vector<double>> bohrzeilen, rammzeilen;
    };
    const Fall faelle[] = {
        // Boreholes 2, 8.5, 0.25, 4: band 1 2+2+0.25+2, band 2 2+2, band 3
        // 4, band 4 0.5. Probings 2.5, 50.1, 0, 1.0: band 1 1+1+1, band 2
        // 1+1, band 3 0.5+1, band 4 47.1.
        {false,
         {{0, 2, 6.25, 10, 62.5}, {2, 4, 4, 20, 80}, {4, 8, 4, 30, 120}, {8, 0.5, 40, 20}, {14.75, 282.5}},
         {{0, 1, 3, 5, 15}, {1, 2, 2, 6, 12}, {2, 3, 1.5, 7, 10.5}, {3, 47.1, 8, 376.8}, {53.6, 414.3}}},
        // Full units: 8.5 counts as 9 and 0.25 as 1; whole depths stay.
        // Probings: 2.5 as 3, 50.1 as 51, 1.0 stays.
        {true,
         {{0, 2, 7, 10, 70}, {2, 4, 4, 20, 80}, {4, 8, 4, 30, 120}, {8, 1, 40, 40}, {16, 310}},
         {{0, 1, 3, 5, 15}, {1, 2, 2, 6, 12}, {2, 3, 2, 7, 14}, {3, 48, 8, 384}, {55, 425}}},
    };
    for (const Fall& f : faelle) {
        Spalte b = bohr, r = ramm;
        b.vollemeter = r.vollemeter = f.vollemeter;
        std::vector<Ergebnis> ergebnisse;
        // The answers are used in the order they are queued here, so it has to be the order in
        // which the command shows its dialogs. They refer to local variables of this round, which
        // is possible because the command runs within the same round.
        antwort::imDialog([&](platform::TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Statistik"));
            eingeben(d, 10, b);
            eingeben(d, 260, r);
            knopf(d, QStringLiteral("&OK"));
        });
        for (int i = 0; i < 2; ++i)
            antwort::imDialog([&](platform::TemplateDialog& d) {
                ergebnisse.push_back(ablesen(d));
                knopf(d, QStringLiteral("&OK"));
            });
        antwort::imDialog([&](platform::TemplateDialog& d) { knopf(d, QStringLiteral("&Abbruch")); });
        befehlausfuehren(315);
        // The rows are indexed below, so a missing result has to stop the test here.
        ASSERT_EQ(ergebnisse.size(), 2u);
        const Ergebnis& eb = ergebnisse[0];
        const Ergebnis& er = ergebnisse[1];
        EXPECT_EQ(eb.titel, QStringLiteral("Statistik: 5 Bohrprofile"));
        EXPECT_EQ(er.titel, QStringLiteral("Statistik: 4 Rammsondierungen"));
        EXPECT_EQ(eb.kopf.contains(QStringLiteral("(volle Meter abgerechnet)")), f.vollemeter) << s(eb.kopf);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_TRUE(nahe(eb.zeilen[i], f.bohrzeilen[i])) << "boreholes, row " << i + 1 << " full " << f.vollemeter;
            EXPECT_TRUE(nahe(er.zeilen[i], f.rammzeilen[i])) << "probings, row " << i + 1 << " full " << f.vollemeter;
        }
    }
    // The values stay in force for the next run.
    EXPECT_DOUBLE_EQ(bohrgrenze3, 8);
    EXPECT_DOUBLE_EQ(rammpreis4, 8);
    EXPECT_EQ(bohrvollemeter, JA);
    QString g3;
    antwort::imDialog([&](platform::TemplateDialog& d) {
        g3 = d.text(100 + posten(10, 112));
        knopf(d, QStringLiteral("&Abbruch"));
    });
    befehlausfuehren(315);
    EXPECT_EQ(g3.trimmed(), QStringLiteral("8.00"));
}

// Prints the boreholes into the result window and compares the text line by line. After the
// printout the command goes straight on to the probings, without showing the boreholes' result
// again.
TEST_F(Kosten, PrintoutOfOneCategoryAndSingularTitles)
{
    // Replaces the document of the fixture by one object of each kind, which also brings out the
    // singular in the titles.
    profile({8.5});
    sondierungen({std::vector<int>(25, 1)});
    QString titel, text;
    antwort::imDialog([&](platform::TemplateDialog& d) {
        eingeben(d, 10, bohr);
        eingeben(d, 260, ramm);
        knopf(d, QStringLiteral("&OK"));
    });
    antwort::imDialog([&](platform::TemplateDialog& d) {
        titel = d.title();
        knopf(d, QStringLiteral("&drucken"));
    });
    // "&drucken" first asks where the output should go; "&Fenster" shows it in a window whose text
    // can be read.
    antwort::imDialog([](platform::TemplateDialog& d) {
        const int id = steuerelement(d, QStringLiteral("&Fenster"));
        ASSERT_NE(id, 0);
        d.click(id);
    });
    platform::queueResponder([&text](platform::ModalRequest& r) {
        platform::TemplateDialog& d = vorlage(r);
        // The text must be taken before the window is closed by the next click.
        text = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    QString titel2;
    antwort::imDialog([&](platform::TemplateDialog& d) {
        titel2 = d.title();
        knopf(d, QStringLiteral("&OK"));
    });
    antwort::imDialog([&](platform::TemplateDialog& d) { knopf(d, QStringLiteral("&Abbruch")); });
    befehlausfuehren(315);
    EXPECT_EQ(titel, QStringLiteral("Statistik: 1 Bohrprofil"));
    EXPECT_EQ(titel2, QStringLiteral("Statistik: 1 Rammsondierung"));
    const QStringList z = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    // 8.5 deep: 2, 2, 4, 0.5 at 10, 20, 30, 40.
    const auto band = [](double von, double bis, double l, double p) {
        return QString::asprintf("%6.2f - %6.2f m   %7.2f     %7.2f      %7.2f", von, bis, l, p, l * p);
    };
    // The sum line follows from the bands: 2 + 2 + 4 + 0.5 = 8.5 units and 20 + 40 + 120 + 20 =
    // 200 in costs.
    const QStringList erwartet = {
        QStringLiteral("1 Bohrprofil"),
        QString(),
        QStringLiteral("    von - bis         lfd. m    Preis / m    Kosten"),
        band(0, 2, 2, 10),
        band(2, 4, 2, 20),
        band(4, 8, 4, 30),
        QString::asprintf("       > %6.2f m   %7.2f     %7.2f      %7.2f", 8.0, 0.5, 40.0, 20.0),
        QString(54, QLatin1Char('-')),
        QStringLiteral("Summe               ") + QString::asprintf("%7.2f", 8.5) + QString(18, QLatin1Char(' ')) +
            QString::asprintf("%7.2f", 200.0),
    };
    int start = -1;
    // The printout may begin with other lines, so the comparison starts at the line that holds
    // nothing but the title.
    for (int i = 0; i < z.size(); ++i)
        if (z[i].trimmed() == erwartet[0]) {
            start = i;
            break;
        }
    ASSERT_GE(start, 0) << s(text);
    for (int i = 0; i < erwartet.size(); ++i) {
        ASSERT_LT(start + i, z.size()) << s(text);
        // Blanks at the ends are ignored, since the margin depends on the print settings. The
        // blanks inside a line are compared exactly, so the columns have to stay where they are.
        EXPECT_EQ(z[start + i].trimmed(), erwartet[i].trimmed()) << "line " << i + 1 << "\n" << s(text);
    }
}

// Cancelling the choice of the output ends only the printing. The command must still go on to the
// probings and then to the input, and the folder must hold no new file.
TEST_F(Kosten, PrintoutCancelledInItsDialogPrintsNothing)
{
    profile({8.5});
    sondierungen({std::vector<int>(25, 1)});
    const QStringList vorher = QDir(ordner).entryList(QDir::Files);
    QString titel2;
    antwort::imDialog([&](platform::TemplateDialog& d) { knopf(d, QStringLiteral("&OK")); });
    antwort::imDialog([&](platform::TemplateDialog& d) { knopf(d, QStringLiteral("&drucken")); });
    antwort::imDialog([](platform::TemplateDialog& d) {
        const int id = steuerelement(d, QStringLiteral("&Abbruch"));
        ASSERT_NE(id, 0) << s(d.title());
        d.click(id);
    });
    // The probings' result follows; then the input dialog again.
    antwort::imDialog([&](platform::TemplateDialog& d) {
        titel2 = d.title();
        knopf(d, QStringLiteral("&OK"));
    });
    antwort::imDialog([&](platform::TemplateDialog& d) { knopf(d, QStringLiteral("&Abbruch")); });
    befehlausfuehren(315);
    EXPECT_EQ(titel2, QStringLiteral("Statistik: 1 Rammsondierung"));
    QStringList nachher = QDir(ordner).entryList(QDir::Files);
    nachher.removeAll(QStringLiteral("Kurz.txt"));
    EXPECT_EQ(nachher, vorher) << "nothing printed into a file";
}

TEST_F(Kosten, TextInNumberFieldsBadLimitsAndCancel)
{
    bohrgrenze1 = 5;
    bohrpreis2 = 50;
    QStringList meldungen;
    // Text in a limit and in a price is refused; the dialog stays open.
    antwort::imDialog([&](platform::TemplateDialog& d) {
        // Worked out once; a refused click leaves the dialog as it is, so the id stays valid for
        // both attempts.
        const int ok = 100 + postenmit(QStringLiteral("&OK"));
        d.typeText(100 + posten(10, 56), QStringLiteral("fünf"));
        EXPECT_TRUE(abgewiesen(d, ok, meldungen)) << "text as limit";
        // The limit has to be valid again, or the second refusal could come from it and not from
        // the price at (120, 70).
        d.typeText(100 + posten(10, 56), QStringLiteral("5"));
        d.typeText(100 + posten(120, 70), QStringLiteral("teuer"));
        EXPECT_TRUE(abgewiesen(d, ok, meldungen)) << "text as price";
        knopf(d, QStringLiteral("&Abbruch"));
    });
    befehlausfuehren(315);
    EXPECT_DOUBLE_EQ(bohrgrenze1, 5) << "a cancelled dialog stores nothing";
    EXPECT_DOUBLE_EQ(bohrpreis2, 50);

    // Probing limits 3, 3, 1: g2 becomes 4, then g3 5, one message each,
    // and the dialog comes back with them; boreholes untouched.
    std::vector<QString> wieder;
    QStringList korrekturen;
    antwort::imDialog([&](platform::TemplateDialog& d) {
        eingeben(d, 10, bohr);
        // The limits must rise. The second 3 does not exceed the first and becomes 3 + 1 = 4, and
        // the 1 is then compared with this new value and becomes 4 + 1 = 5. That makes two
        // corrections and two boxes.
        eingeben(d, 260, Spalte{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"),
                                QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
        knopf(d, QStringLiteral("&OK"));
    });
    // The boxes appear between the click on "&OK" and the return of the input, so their answers
    // are queued between those of the two dialogs.
    box(&korrekturen);
    box(&korrekturen);
    antwort::imDialog([&](platform::TemplateDialog& d) {
        for (int x : {10, 260})
            for (int y : {56, 84, 112})
                wieder.push_back(d.text(100 + posten(x, y)).trimmed());
        knopf(d, QStringLiteral("&Abbruch"));
    });
    befehlausfuehren(315);
    EXPECT_EQ(korrekturen.size(), 2);
    for (const QString& k : korrekturen)
        EXPECT_TRUE(k.contains(QStringLiteral("Fehlerhafte Eingabe wurde korrigiert!"))) << s(k);
    // The borehole limits were in order and come back as typed, so a correction in one column
    // leaves the other alone.
    EXPECT_EQ(wieder, (std::vector<QString>{QStringLiteral("2.00"), QStringLiteral("4.00"), QStringLiteral("8.00"),
                                            QStringLiteral("3.00"), QStringLiteral("4.00"), QStringLiteral("5.00")}));

    // Nothing to count: no result, the input comes back at once.
    anzbohrprofile = 0;
    anzrammsondierungen = 0;
    int dialoge = 0;
    antwort::imDialog([&](platform::TemplateDialog& d) {
        ++dialoge;
        knopf(d, QStringLiteral("&OK"));
    });
    antwort::imDialog([&](platform::TemplateDialog& d) {
        ++dialoge;
        EXPECT_EQ(d.title(), QStringLiteral("Statistik"));
        knopf(d, QStringLiteral("&Abbruch"));
    });
    befehlausfuehren(315);
    // Exactly the input and its return: with both counts at 0 there is no result dialog in
    // between.
    EXPECT_EQ(dialoge, 2);
}

} // namespace
