// The backfill and casing layer editors, the display settings dialogs of a
// profile and the copy-to-all form, driven as the user does: command 305
// (the profile editor) with every box and dialog answered in turn. What
// ends up in the profiles is checked, and that it survives saving and
// loading the document.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "base/texte.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/fuerallebodenprofile.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "sep/sep.h"
#include "tests/profiles/befehlsweg.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

using platform::TemplateDialog;

namespace
{

// Edit items of the backfill editor (command id = 100 + item).
constexpr int vKuerzel = 102, vTiefe = 106, vBreite = 108, vTextA = 110, vTextB = 112, vCode1 = 114;
// Edit items of the casing editor.
constexpr int aKuerzel = 103, aTiefe = 106, aText = 108, aCode1 = 110;

/// One backfill or casing layer as the tests compare it.
struct Lage {
    // erwarte compares depths to within 1e-4, so a value such as 2.345 needs no exact binary match
    // after typing, storing and reloading.
    double tiefe;
    // Holds ftxt, for backfill and casing alike.
    QString a;
    // Holds dtxt1 of a backfill layer. The casing helper leaves it empty, and casing comparisons
    // skip it through mitb = false.
    QString b;
    // Holds bodart[1], the first code. Tests that care about a further code read bodart directly,
    // because this struct does not carry it.
    int code1;
};

// Expected from both editors when a full list of thirty layers is to grow, whether by inserting or
// by moving on past the last layer.
const QString kZuViele = QStringLiteral("Zu viele Schichten !!");
// Expected from the backfill editor when a layer with depth 0 is left or inserted at. The casing
// editor measures against the casing top and has its own two messages.
const QString kTiefeNull = QStringLiteral("aktuelle Schichttiefe <= 0.0 !!");
// Expected when a casing layer is left while it does not reach below the casing top. It ends in
// two exclamation marks, and the comparison is exact.
const QString kTiefeOk = QStringLiteral("aktuelle Schichttiefe <= OK Ausbau !!");
// The same refusal when inserting at a casing layer. It ends in a single exclamation mark, so the
// two constants cannot be merged.
const QString kTiefeOkEinfuegen = QStringLiteral("aktuelle Schichttiefe <= OK Ausbau !");
// Expected once for each "für alle" button pressed in the copy-to-all form, so the number of
// entries in texte tells how many copies were confirmed.
const QString kUebernommen = QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!");

/// The program with a new document. Every box and dialog a command shows is answered by the
/// queued steps of Befehlsweg.
class Verfuellpruefung : public ::testing::Test, public Befehlsweg
{
  protected:
    // The fresh configuration folder has to be set before programmstarten, so that the program
    // starts with it and not with settings another test or the user left behind.
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        // The slash is appended here because speichernundladen simply joins this string and the
        // file name.
        ordner = platform::newTestFolder() + QLatin1Char('/');
        // Stands in for the basic data dialog. It captures this and reads the two members when the
        // command calls it, so a helper must set them before ausfuehren.
        profileditordienste.grunddaten = [this](rks& p, int) {
            p.bez = naechstername;
            p.okausbau = naechsteokausbau;
        };
        // A well takes just its name from the test. Its casing top is left as the program made it,
        // whatever an earlier neuesprofil asked for.
        profileditordienste.brunnengrunddaten = [this](rks& p, int) { p.bez = naechstername; };
    }
    // The responders are dropped before the program is taken down, so no step of this test is
    // there to answer anything shown during or after the teardown.
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    // Steps of the next command ------------------------------------------------

    // Editor walks ------------------------------------------------------------

    /// A new borehole profile named `name` with the casing top `okausbau`.
    void neuesprofil(const QString& name, float okausbau = 0)
    {
        naechstername = name;
        naechsteokausbau = okausbau;
        // Entry 4 makes a new profile; the existing ones follow it, so profile k of the list is
        // entry 4 + k, as immenue uses it.
        eintrag(4);
        knopf(QStringLiteral("&Grunddaten"));
        knopf(QStringLiteral("fe&rtig"));
        // Entry 2 leaves the selection. Without this last step the selection, which returns after
        // the editor menu is closed, would find no answer.
        eintrag(2);
        // Nothing has happened up to here but queueing. Running the command consumes the steps in
        // exactly the order in which they were queued.
        ausfuehren(305);
    }
    /// A new well.
    void neuerbrunnen(const QString& name)
    {
        naechstername = name;
        eintrag(1); // over to the wells
        // The list of wells has the same layout as that of the borehole profiles, so 4 again makes
        // a new entry and 2 leaves.
        eintrag(4);
        knopf(QStringLiteral("&Grunddaten"));
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
    }

    /// Opens the editor menu of entry k of the selection (wells: of the
    /// well list), ticks the box that enables `button` and presses it; the
    /// steps in `schritte` answer what the button opens.
    void immenue(int k, const QString& button, std::function<void()> schritte, bool brunnen = false)
    {
        // k counts within the list shown, not within bohrprofile. The first well is k = 1 even
        // when it sits in bohrprofile[2] behind a borehole profile.
        if (brunnen)
            eintrag(1);
        // Entries 1 to 4 are taken by the selection itself; k = 1 therefore gives entry 5 and k =
        // 2 gives entry 6.
        eintrag(4 + k);
        menueknopf(button);
        // Called at once, to queue its steps between the menu button and the closing "fe&rtig".
        // What must look at a dialog has to sit inside dialog() or schritt(), because at this
        // point none is open yet.
        schritte();
        // The editor menu comes back when the editor or settings dialog has ended, so it needs a
        // second answer before the selection is left.
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
    }

    /// In the editor menu: ticks the box that enables `button` and presses it.
    void menueknopf(const QString& button)
    {
        // button is captured by value: the step runs inside ausfuehren, long after this function
        // and its parameter are gone.
        dialog([button](TemplateDialog& w) {
            // Stays empty for buttons that need no tick, such as the settings buttons; the block
            // below is then skipped.
            QString zeigen;
            if (button == QStringLiteral("Verf&üllung"))
                zeigen = QStringLiteral("&Verfüllung darstellen");
            else if (button == QStringLiteral("Aus&bau"))
                zeigen = QStringLiteral("Ausba&u darstellen");
            if (!zeigen.isEmpty()) {
                // The position among the dialog's controls, 0 when no control has this text. The
                // command id is 100 plus the position, so an unchecked 0 would turn into the id
                // 100.
                const int n = buildersteuerungohneblanks(zeigen);
                ASSERT_NE(n, 0) << zeigen.toStdString();
                // A click toggles the box. On a profile whose layers are already displayed, a
                // click without this test would untick it again and disable the button that is to
                // be pressed.
                if (!w.isChecked(100 + n))
                    w.click(100 + n);
            }
            const int b = buildersteuerungohneblanks(button);
            ASSERT_NE(b, 0) << button.toStdString();
            // The result of the click is checked here, so that a press which did not go through is
            // reported at its cause and not as a puzzling mismatch in the next dialog.
            EXPECT_TRUE(w.click(100 + b)) << button.toStdString();
        });
    }

    /// A step in the layer editor shown now: `handeln` types, then the
    /// button whose caption starts with `button` is pressed.
    void schritt(const QString& button, std::function<void(TemplateDialog&)> handeln = {})
    {
        // Both arguments are copied into the step because it runs after schritt has returned.
        // References held inside handeln must themselves outlive the ausfuehren that follows,
        // which holds for locals of the test body.
        dialog([button, handeln](TemplateDialog& w) {
            // Catches an error box that came up in place of the editor; typing into it would
            // otherwise fail with a less telling message.
            EXPECT_NE(w.title(), QStringLiteral("Fehler"));
            // An empty function is allowed and means that the layer is only looked at before the
            // button is pressed.
            if (handeln)
                handeln(w);
            // Looked up after handeln has typed and before the click. 0 means no such button; the
            // assertion then leaves the step without pressing anything.
            const int id = antwort::knopf(w, button);
            ASSERT_NE(id, 0) << "no button " << button.toStdString() << " in " << w.title().toStdString();
            w.click(id);
        });
    }
    /// A backfill layer typed: depth, text A, text B, first code; then `button`.
    void verfuellschicht(const QString& tiefe, const QString& a, const QString& b, const QString& code,
                         const QString& button)
    {
        // Copies all texts, since they belong to the caller's call and are typed only when the
        // command runs. The short text and the codes after the first are left as the editor shows
        // them.
        schritt(button, [=](TemplateDialog& w) {
            w.typeText(vTiefe, tiefe);
            w.typeText(vTextA, a);
            w.typeText(vTextB, b);
            w.typeText(vCode1, code);
        });
    }
    /// A casing layer typed: depth, text, first code; then `button`.
    void ausbauschicht(const QString& tiefe, const QString& text, const QString& code, const QString& button)
    {
        // The casing ids differ from those of the backfill: 110 is the first code here but text A
        // there. Mixing the two sets would type into the wrong field without any lookup failing.
        schritt(button, [=](TemplateDialog& w) {
            w.typeText(aTiefe, tiefe);
            w.typeText(aText, text);
            w.typeText(aCode1, code);
        });
    }

    // nr is an index into bohrprofile, starting at 1, and the profile must exist. This is not the
    // k of immenue: with wells in the document the two can differ.
    static std::vector<Lage> verfuellung(int nr = 1)
    {
        std::vector<Lage> s;
        const rks& p = *bohrprofile[nr];
        // Layers are stored from index 1 to the count. With a count of 0 the loop does not run, so
        // the list itself is not touched for a profile without layers.
        for (int i = 1; i <= p.anzverfuell; ++i) {
            const rverfuellausbau& v = (*p.verfuell)[i];
            s.push_back({v.tiefe, v.ftxt, v.dtxt1, v.bodart[1]});
        }
        return s;
    }
    // Reads the casing list in the same way as verfuellung does the backfill, with the second text
    // left empty.
    static std::vector<Lage> ausbau(int nr = 1)
    {
        std::vector<Lage> s;
        const rks& p = *bohrprofile[nr];
        for (int i = 1; i <= p.anzausbau; ++i) {
            const rverfuellausbau& v = (*p.ausbau)[i];
            s.push_back({v.tiefe, v.ftxt, QString(), v.bodart[1]});
        }
        return s;
    }
    // The fatal size check returns from this helper alone, and the calling test goes on. It keeps
    // the loop below from reading past the end of ist.
    static void erwarte(const std::vector<Lage>& ist, const std::vector<Lage>& soll, bool mitb = true)
    {
        ASSERT_EQ(ist.size(), soll.size());
        for (size_t i = 0; i < soll.size(); ++i) {
            // A tolerance instead of equality, since expected values such as 2.345 have no exact
            // floating-point form. The layer number in the message counts from 1 like the editor
            // titles.
            EXPECT_NEAR(ist[i].tiefe, soll[i].tiefe, 1e-4) << "layer " << i + 1;
            EXPECT_EQ(ist[i].a, soll[i].a) << "layer " << i + 1;
            if (mitb) {
                EXPECT_EQ(ist[i].b, soll[i].b) << "layer " << i + 1;
            }
            EXPECT_EQ(ist[i].code1, soll[i].code1) << "layer " << i + 1;
        }
    }
    // Reads a number field the way a user may have written it: " 2,5 " becomes 2.5. A text that is
    // no number gives 0, so a check against 0.0 also passes on an empty field.
    static double zahl(TemplateDialog& w, int id)
    {
        return w.text(id).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }

    /// Saves the document under `name` (command 104 asks for it), starts a
    /// new document and loads it back.
    void speichernundladen(const QString& name)
    {
        const QString pfad = ordner + name;
        // Queued before the command because the file question comes up while command 104 runs.
        datei(pfad);
        ausfuehren(104);
        ASSERT_TRUE(QFile::exists(pfad));
        // A file alone is not enough: the program must also regard the document as saved. Command
        // 101 follows directly, with no step queued for a further question.
        ASSERT_TRUE(datengesichert);
        ausfuehren(101);
        // Makes sure that the profiles checked afterwards come from the file. Had the old ones
        // stayed, every comparison after loading would pass without proving anything.
        ASSERT_EQ(anzbohrprofile, 0) << "the new document holds no profiles";
        // Loading asks for a file as well, so the same path is queued a second time. Tests index
        // bohrprofile again after this call instead of relying on a reference taken before it.
        datei(pfad);
        ausfuehren(102);
    }

    // Folder of this test's documents, ending in a slash.
    QString ordner;
    // Name the next new profile or well gets; it must be set before the command runs.
    QString naechstername = QStringLiteral("P");
    // Casing top of the next borehole profile. neuesprofil sets it on each call, so a value from
    // an earlier profile does not carry over to the next one.
    float naechsteokausbau = 0;
};

// ---------------------------------------------------------------------------
// Backfill layers

// Layers typed out of depth order are sorted when the editor ends, each
// with all its fields; trailing blanks of the texts are dropped, umlauts and
// the document's own separators are kept, in the profile and in the file.
TEST_F(Verfuellpruefung, BackfillOutOfOrderIsSortedWithAllFieldsAndSurvivesReload)
{
    neuesprofil(QStringLiteral("B 1"));
    // Holds the characters that could break a text format with separators: semicolon, quotes,
    // hash, percent, vertical bar and slash, together with umlauts and ß.
    const QString sonder = QStringLiteral("Ton; \"grau\" # 50% | Öl/Ä ß");
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // Written out instead of using verfuellschicht, because the title is checked and the
        // fourth code is typed as well.
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" B 1 / Schicht 1"));
            w.typeText(vTiefe, QStringLiteral("3.0"));
            // The three trailing blanks are typed on purpose; the expected list below has "Kies"
            // without them.
            w.typeText(vTextA, QStringLiteral("Kies   "));
            w.typeText(vTextB, QStringLiteral("Filter"));
            w.typeText(vCode1, QStringLiteral("44"));
            // The code fields have consecutive ids, so vCode1 + 3 is the fourth, which is stored
            // in bodart[4].
            w.typeText(vCode1 + 3, QStringLiteral("7"));
            w.click(antwort::knopf(w, QStringLiteral("&nächste")));
        });
        // sonder is captured by value and used twice: typed here and compared again when the
        // editor is reopened after loading.
        dialog([sonder](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" B 1 / Schicht 2"));
            EXPECT_EQ(w.text(vTextA).trimmed(), QString()) << "a new layer comes empty";
            w.typeText(vTiefe, QStringLiteral("1.0"));
            w.typeText(vTextA, sonder);
            w.typeText(vCode1, QStringLiteral("11"));
            w.click(antwort::knopf(w, QStringLiteral("&nächste")));
        });
        // The last layer is ended with "&fertig", which closes the editor. Sorting has to put this
        // 2.25 between the 1.0 typed second and the 3.0 typed first.
        verfuellschicht(QStringLiteral("2.25"), QStringLiteral("Sand"), QStringLiteral("mittel"),
                        QStringLiteral("22"), QStringLiteral("&fertig"));
    });
    // No box may have come up during the whole edit. On failure the recorded messages are printed,
    // so the reason can be read off the test output.
    EXPECT_TRUE(texte.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    // The edit must mark the document as changed, or the user could close it without being asked
    // to save.
    EXPECT_FALSE(datengesichert);
    // Typed in the order 3.0, 1.0, 2.25 and expected as 1.0, 2.25, 3.0. Each text and code stays
    // with its depth: code 44 belongs to "Kies" and therefore moves from place 1 to place 3.
    const std::vector<Lage> soll = {{1.0, sonder, QString(), 11},
                                    {2.25, QStringLiteral("Sand"), QStringLiteral("mittel"), 22},
                                    {3.0, QStringLiteral("Kies"), QStringLiteral("Filter"), 44}};
    erwarte(verfuellung(), soll);
    // Checked apart from the list because Lage holds the first code only. A sort that moved just
    // some of the fields would show here.
    EXPECT_EQ((*bohrprofile[1]->verfuell)[3].bodart[4], 7) << "the fourth code moved with its layer";

    // The same expectations are applied again after the round trip, so a loss can be placed either
    // in the editor or in the file.
    speichernundladen(QStringLiteral("verfuellung.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    erwarte(verfuellung(), soll);
    EXPECT_EQ((*bohrprofile[1]->verfuell)[3].bodart[4], 7);

    // Opened again, the layers show what was stored, in depth order.
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // The layer typed second is now shown first, which proves that the editor works on the
        // sorted list and not on the order of typing.
        dialog([sonder](TemplateDialog& w) {
            EXPECT_NEAR(zahl(w, vTiefe), 1.0, 1e-6);
            EXPECT_EQ(w.text(vTextA).trimmed(), sonder);
            w.click(antwort::knopf(w, QStringLiteral("&nächste")));
        });
        dialog([](TemplateDialog& w) {
            EXPECT_NEAR(zahl(w, vTiefe), 2.25, 1e-6);
            EXPECT_EQ(w.text(vTextB).trimmed(), QStringLiteral("mittel"));
            EXPECT_EQ(w.text(vCode1).trimmed(), QStringLiteral("22"));
            // Leaves without taking anything, so the comparison below also proves that looking at
            // layers and cancelling changes nothing.
            w.click(antwort::knopf(w, QStringLiteral("&Abbruch")));
        });
    });
    erwarte(verfuellung(), soll);
}

// Characters a description of backfill and casing commonly holds survive
// the document: diameters, tolerances, units, degrees; typographic dashes,
// quotes and the euro sign, which a text pasted from a word processor
// brings, are never silently replaced: either they come back or saving
// tells the user.
TEST_F(Verfuellpruefung, BackfillAndCasingTextsKeepTheirCharacters)
{
    // Written as UTF-8 and turned into QString with fromUtf8. The same four texts go into both
    // backfill fields and into the casing text.
    const char* faelle[] = {"Vollrohr Ø 115 mm ± 2 mm", "Körnung 2/3,15 µm, 20 °C, 0,5 m²", "½ Sack §3 «Ton»",
                            "Preis 5 € – „Bentonit“ ≥ 2 m"};
    // The number of leading entries of faelle held to the strict rule. A new text for that rule
    // has to go before the last entry, and this count has to grow with it.
    const int streng = 3; // the first ones must come back as typed
    int k = 0;
    for (const char* f : faelle) {
        // k numbers the profiles and is also their place in the selection, since each round adds
        // exactly one borehole profile.
        ++k;
        const QString text = QString::fromUtf8(f);
        neuesprofil(QStringLiteral("B %1").arg(k));
        immenue(k, QStringLiteral("Verf&üllung"), [&] {
            verfuellschicht(QStringLiteral("1"), text, text, QStringLiteral("0"), QStringLiteral("&fertig"));
        });
        immenue(k, QStringLiteral("Aus&bau"), [&] {
            // Depth 2 lies below the casing top 0 these profiles are made with, so the casing
            // editor accepts the layer.
            ausbauschicht(QStringLiteral("2"), text, QStringLiteral("0"), QStringLiteral("&fertig"));
        });
    }
    // What editing may have reported is dropped. The messages looked at below then come from
    // saving and loading alone.
    texte.clear();
    meldungen.clear();
    speichernundladen(QStringLiteral("zeichen.kzq"));
    // A copy taken right after the round trip, so that nothing recorded later can count as the
    // warning.
    const QStringList gesagt = meldungen;
    ASSERT_EQ(anzbohrprofile, k);
    for (int i = 1; i <= k; ++i) {
        const QString text = QString::fromUtf8(faelle[i - 1]);
        SCOPED_TRACE(faelle[i - 1]);
        // For i = 1 to 3 the texts must come back exactly, whatever was reported. Only the fourth
        // reaches the looser rule below.
        if (i <= streng) {
            erwarte(verfuellung(i), {{1, text, text, 0}});
            erwarte(ausbau(i), {{2, text, QString(), 0}}, false);
            continue;
        }
        // All three places have to be intact to count as restored. One altered text among them is
        // enough to require a message.
        const bool zurueck = (*bohrprofile[i]->verfuell)[1].ftxt == text &&
                             (*bohrprofile[i]->verfuell)[1].dtxt1 == text && (*bohrprofile[i]->ausbau)[1].ftxt == text;
        // A message counts as a warning only if it names the euro sign; a general remark without
        // it would not tell the user which character is at stake.
        EXPECT_TRUE(zurueck || gesagt.join(QString()).contains(QStringLiteral("€")))
            << "the texts came back as \"" << (*bohrprofile[i]->verfuell)[1].ftxt.toStdString() << "\" / \""
            << (*bohrprofile[i]->ausbau)[1].ftxt.toStdString() << "\" and saving said nothing";
    }
}

// Texts are kept to what the fields take: the short text 253 characters,
// texts A and B 110; in the profile and in the document.
TEST_F(Verfuellpruefung, BackfillTextsAreKeptToTheirLengths)
{
    neuesprofil(QStringLiteral("L"));
    // Ten characters thirty times, longer than both limits, so that each field has to cut. The run
    // of distinct letters would reveal a cut at the wrong end.
    const QString lang = QStringLiteral("abcdefghiJ").repeated(30); // 300 characters
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // lang is captured by reference, which is fine because it lives in the test body until
        // ausfuehren has returned.
        schritt(QStringLiteral("&fertig"), [&lang](TemplateDialog& w) {
            w.typeText(vKuerzel, lang);
            w.typeText(vTiefe, QStringLiteral("4"));
            w.typeText(vTextA, lang);
            w.typeText(vTextB, lang);
        });
    });
    // Called before and after the reload. If the editor cut correctly and the document to another
    // length, only the second call would fail.
    const auto pruefen = [&lang] {
        ASSERT_EQ(anzbohrprofile, 1);
        const rks& p = *bohrprofile[1];
        ASSERT_EQ(p.anzverfuell, 1);
        const rverfuellausbau& v = (*p.verfuell)[1];
        // 110 characters are exactly eleven repetitions of the ten letters.
        EXPECT_EQ(v.ftxt, lang.left(110));
        EXPECT_EQ(v.dtxt1, lang.left(110));
        // 253 characters are twenty-five repetitions and "abc". The stored short text is trimmed
        // first, so blanks around it do not matter.
        EXPECT_EQ(v.sep.trimmed(), lang.left(253));
        EXPECT_FLOAT_EQ(v.tiefe, 4.0f);
    };
    pruefen();
    speichernundladen(QStringLiteral("lang.kzq"));
    pruefen();
}

// "&Abbruch" keeps the layers taken before, drops what was typed on the
// layer shown, and still tidies and sorts the list.
TEST_F(Verfuellpruefung, BackfillCancelKeepsTakenLayersAndSortsThem)
{
    neuesprofil(QStringLiteral("B 1"));
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // Three layers are typed at depths 5, 2 and 9. The first two are left by "&nächste" and so
        // are taken; the third is still on show when "&Abbruch" is pressed.
        verfuellschicht(QStringLiteral("5"), QStringLiteral("unten"), QString(), QStringLiteral("3"),
                        QStringLiteral("&nächste"));
        verfuellschicht(QStringLiteral("2"), QStringLiteral("oben"), QString(), QStringLiteral("4"),
                        QStringLiteral("&nächste"));
        verfuellschicht(QStringLiteral("9"), QStringLiteral("weg"), QString(), QStringLiteral("5"),
                        QStringLiteral("&Abbruch"));
    });
    // Sorted to 2 and 5 although the editor was cancelled, each with the code typed for it.
    // Nothing of the 9 or of "weg" remains.
    erwarte(verfuellung(), {{2, QStringLiteral("oben"), QString(), 4}, {5, QStringLiteral("unten"), QString(), 3}});

    // A layer changed and then cancelled on another layer: the change of the
    // layer left by "&nächste" stays, the one typed on the layer shown does not.
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // The editor now opens on the sorted list, so layer 1 is "oben" at depth 2, not "unten",
        // which was typed first.
        verfuellschicht(QStringLiteral("1.5"), QStringLiteral("oben neu"), QString(), QStringLiteral("4"),
                        QStringLiteral("&nächste"));
        // Typed over layer 2. Had it been taken, 0.5 would sort to the front and "unten" would be
        // lost, so the comparison below would fail twice over.
        verfuellschicht(QStringLiteral("0.5"), QStringLiteral("verworfen"), QString(), QStringLiteral("0"),
                        QStringLiteral("&Abbruch"));
    });
    erwarte(verfuellung(),
            {{1.5, QStringLiteral("oben neu"), QString(), 4}, {5, QStringLiteral("unten"), QString(), 3}});
    EXPECT_TRUE(texte.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
}

// Escape leaves either editor as "&Abbruch" does: nothing typed on the
// layer shown is taken and no layer is deleted.
TEST_F(Verfuellpruefung, EscapeLeavesBothEditorsLikeCancel)
{
    // The casing top 0.5 lies above the casing depths 1 and 2 used here, so neither layer is
    // refused.
    neuesprofil(QStringLiteral("B 1"), 0.5f);
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        verfuellschicht(QStringLiteral("1"), QStringLiteral("A"), QString(), QStringLiteral("1"),
                        QStringLiteral("&nächste"));
        verfuellschicht(QStringLiteral("2"), QStringLiteral("B"), QString(), QStringLiteral("2"),
                        QStringLiteral("&fertig"));
    });
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        ausbauschicht(QStringLiteral("1"), QStringLiteral("R1"), QStringLiteral("1"), QStringLiteral("&nächste"));
        ausbauschicht(QStringLiteral("2"), QStringLiteral("R2"), QStringLiteral("2"), QStringLiteral("&fertig"));
    });
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        dialog([](TemplateDialog& w) {
            // Both a text and a depth are typed before Escape, so a partial take-over of either
            // would show. Depth 9 would also change the order of the layers.
            w.typeText(vTextA, QStringLiteral("getippt"));
            w.typeText(vTiefe, QStringLiteral("9"));
            w.pressEscape();
        });
    });
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        dialog([](TemplateDialog& w) {
            w.typeText(aText, QStringLiteral("getippt"));
            w.pressEscape();
        });
    });
    // Escape must leave without a question or a message, in the two editors and in the menus
    // around them.
    EXPECT_TRUE(texte.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    // Both lists keep both layers: the edited first one has its old text, and the second, which
    // was not shown, is still there.
    erwarte(verfuellung(), {{1, QStringLiteral("A"), QString(), 1}, {2, QStringLiteral("B"), QString(), 2}});
    erwarte(ausbau(), {{1, QStringLiteral("R1"), QString(), 1}, {2, QStringLiteral("R2"), QString(), 2}}, false);
}

// The titles name the profile without the blanks around its name.
TEST_F(Verfuellpruefung, EditorTitlesNameTheProfileWithoutBlanks)
{
    neuesprofil(QStringLiteral("  BK 12  "));
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        dialog([](TemplateDialog& w) {
            // The two editors word their titles differently: the backfill title has its first word
            // in quotes, the casing title has not.
            EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" BK 12 / Schicht 1"));
            w.click(antwort::knopf(w, QStringLiteral("&Abbruch")));
        });
    });
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten BK 12 / Schicht 1"));
            w.click(antwort::knopf(w, QStringLiteral("&Abbruch")));
        });
    });
}

// A code that is no whole number keeps the layer from being left until it
// is put right; "&Codes:" shows the code list and comes back with what was
// typed taken; "&vorherige" on layer 1 stays there.
TEST_F(Verfuellpruefung, BackfillCodesListAndFirstLayerBack)
{
    neuesprofil(QStringLiteral("B 1"));
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // One step works through a refusal and its repair: the dialog stays open after the refused
        // click, so the same w can be typed into again.
        dialog([](TemplateDialog& w) {
            w.typeText(vTiefe, QStringLiteral("3"));
            w.typeText(vTextA, QStringLiteral("Ton"));
            w.typeText(vCode1, QStringLiteral("abc"));
            // A second code is typed along with the wrong one and not touched again. It shows
            // later that the valid entries survive the refusal and the visit to the code list.
            w.typeText(vCode1 + 1, QStringLiteral("12"));
            w.click(antwort::knopf(w, QStringLiteral("&nächste")));
            EXPECT_FALSE(w.isEnded()) << "a code that is no number is refused";
            w.typeText(vCode1, QStringLiteral("7"));
            // This button does end the editor dialog. The code list is a dialog of its own and
            // takes the next queued step; afterwards the editor is shown anew.
            w.click(antwort::knopf(w, QStringLiteral("&Codes:")));
            EXPECT_TRUE(w.isEnded());
        });
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Codes"));
            // Escape may or may not close the code list. If it does not, the loop presses its
            // buttons one after another until the dialog has ended.
            w.pressEscape();
            for (int id : w.ids())
                if (!w.isEnded() && (w.type(id) == platform::DialogControlType::PushButton ||
                                     w.type(id) == platform::DialogControlType::DefaultButton))
                    w.click(id);
        });
        // The checks run before the press of "&vorherige". They show that the editor came back on
        // layer 1 with the depth, text and second code that had been typed.
        schritt(QStringLiteral("&vorherige"), [](TemplateDialog& w) {
            EXPECT_EQ(w.text(vTextA).trimmed(), QStringLiteral("Ton"));
            EXPECT_NEAR(zahl(w, vTiefe), 3.0, 1e-6);
            EXPECT_EQ(w.text(vCode1 + 1).trimmed(), QStringLiteral("12"));
        });
        // The press of "&vorherige" before this step must have led back to the same layer, so the
        // title still names layer 1.
        schritt(QStringLiteral("&fertig"), [](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 1"))) << w.title().toStdString();
        });
    });
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.anzverfuell, 1);
    EXPECT_EQ((*p.verfuell)[1].ftxt, QStringLiteral("Ton"));
    // The corrected 7 is stored, not the 0 a converted "abc" would have given.
    EXPECT_EQ((*p.verfuell)[1].bodart[1], 7);
    EXPECT_EQ((*p.verfuell)[1].bodart[2], 12);
}

// Paging through the layers without typing changes nothing: a depth with
// more decimals than the field shows is kept, in the backfill (with the
// width of a well) and in the casing.
TEST_F(Verfuellpruefung, PagingThroughLayersKeepsPreciseDepths)
{
    neuesprofil(QStringLiteral("B 1"), 0.5f);
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // Three decimals here and four in the next layer, so that a depth rewritten from a shorter
        // display would differ by more than the tolerance of 1e-5.
        verfuellschicht(QStringLiteral("2.345"), QStringLiteral("A"), QString(), QStringLiteral("0"),
                        QStringLiteral("&nächste"));
        verfuellschicht(QStringLiteral("4.1234"), QStringLiteral("B"), QString(), QStringLiteral("0"),
                        QStringLiteral("&fertig"));
    });
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        ausbauschicht(QStringLiteral("3.456"), QStringLiteral("R"), QStringLiteral("0"), QStringLiteral("&fertig"));
    });
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.anzverfuell, 2);
    // These fatal checks are the starting condition: if typing itself lost decimals, the paging
    // below could not show anything.
    ASSERT_NEAR((*p.verfuell)[1].tiefe, 2.345, 1e-5);
    ASSERT_NEAR((*p.verfuell)[2].tiefe, 4.1234, 1e-5);
    ASSERT_NEAR((*p.ausbau)[1].tiefe, 3.456, 1e-5);
    datengesichert = true;

    // Looked at, not changed.
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // Steps without typing. Layer 1 is left forwards, layer 2 backwards, and layer 1 once more
        // by "&fertig", so each way of storing a layer is used.
        schritt(QStringLiteral("&nächste"));
        schritt(QStringLiteral("&vorherige"));
        schritt(QStringLiteral("&fertig"));
    });
    immenue(1, QStringLiteral("Aus&bau"), [&] { schritt(QStringLiteral("&fertig")); });
    // p still refers to the same profile here, as no document has been loaded in between. After
    // the reload the profile is fetched again.
    EXPECT_NEAR((*p.verfuell)[1].tiefe, 2.345, 1e-5) << "the depth was only looked at";
    EXPECT_NEAR((*p.verfuell)[2].tiefe, 4.1234, 1e-5) << "the depth was only looked at";
    EXPECT_NEAR((*p.ausbau)[1].tiefe, 3.456, 1e-5) << "the depth was only looked at";
    speichernundladen(QStringLiteral("genau.kzq"));
    EXPECT_NEAR((*bohrprofile[1]->verfuell)[1].tiefe, 2.345, 1e-5);
    EXPECT_NEAR((*bohrprofile[1]->ausbau)[1].tiefe, 3.456, 1e-5);
}

// Inserting opens an empty layer before the one shown; deleting moves the
// following layers up with all their fields.
TEST_F(Verfuellpruefung, BackfillInsertAndDeleteMoveTheNeighbours)
{
    neuesprofil(QStringLiteral("B 1"));
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // Each layer gets its own depth, two texts and a code, so a move that leaves one field
        // behind mixes two layers visibly.
        verfuellschicht(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("1"),
                        QStringLiteral("&nächste"));
        verfuellschicht(QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("2"),
                        QStringLiteral("&nächste"));
        verfuellschicht(QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("3"),
                        QStringLiteral("&fertig"));
    });
    ASSERT_EQ(bohrprofile[1]->anzverfuell, 3);

    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // Goes to layer 2 first, so the insertion happens in the middle with neighbours on both
        // sides.
        schritt(QStringLiteral("&nächste"));
        schritt(QStringLiteral("&einfügen"));
        dialog([](TemplateDialog& w) {
            // The new layer takes number 2. The former layer 2 becomes 3 and the former 3 becomes
            // 4.
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 2"))) << w.title().toStdString();
            EXPECT_EQ(w.text(vTextA).trimmed(), QString()) << "the inserted layer is empty";
            EXPECT_EQ(w.text(vTextB).trimmed(), QString());
            EXPECT_NEAR(zahl(w, vTiefe), 0.0, 1e-9);
            // 1.5 lies between its neighbours 1 and 2. The layer then stays where it was inserted,
            // and the sorting at the end cannot hide a wrong position.
            w.typeText(vTiefe, QStringLiteral("1.5"));
            w.typeText(vTextA, QStringLiteral("neu"));
            w.click(antwort::knopf(w, QStringLiteral("&fertig")));
        });
    });
    // The inserted layer has code 0 because none was typed: it must not inherit one from the layer
    // that stood in its place.
    erwarte(verfuellung(), {{1, QStringLiteral("A"), QStringLiteral("a"), 1},
                            {1.5, QStringLiteral("neu"), QString(), 0},
                            {2, QStringLiteral("B"), QStringLiteral("b"), 2},
                            {3, QStringLiteral("C"), QStringLiteral("c"), 3}});

    // Deleting layer 2: the typed values of the deleted layer are not taken.
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        schritt(QStringLiteral("&nächste"));
        // Layer 2, "neu" at 1.5, is overwritten with values that must vanish with it. If they were
        // stored after the deletion, they would land on "B", which has moved into the place.
        verfuellschicht(QStringLiteral("7"), QStringLiteral("nicht"), QString(), QStringLiteral("9"),
                        QStringLiteral("&löschen"));
        dialog([](TemplateDialog& w) {
            // The former layer 3 is now shown as layer 2, so the editor stays at the same number
            // after deleting.
            EXPECT_EQ(w.text(vTextA).trimmed(), QStringLiteral("B")) << "the next layer moved up";
            w.click(antwort::knopf(w, QStringLiteral("&fertig")));
        });
    });
    // Back to the three layers from before the insertion, including both texts and the codes.
    erwarte(verfuellung(), {{1, QStringLiteral("A"), QStringLiteral("a"), 1},
                            {2, QStringLiteral("B"), QStringLiteral("b"), 2},
                            {3, QStringLiteral("C"), QStringLiteral("c"), 3}});
    speichernundladen(QStringLiteral("eingefuegt.kzq"));
    erwarte(verfuellung(), {{1, QStringLiteral("A"), QStringLiteral("a"), 1},
                            {2, QStringLiteral("B"), QStringLiteral("b"), 2},
                            {3, QStringLiteral("C"), QStringLiteral("c"), 3}});
}

// Leaving or inserting at a layer without a positive depth is refused with
// the message; the dialog stays and the layer can be put right.
TEST_F(Verfuellpruefung, BackfillLayerWithoutDepthIsRefused)
{
    neuesprofil(QStringLiteral("B 1"));
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // Pressed on the untouched first layer of an empty list, whose depth is 0. The insertion
        // is refused and the next step finds the same layer again.
        schritt(QStringLiteral("&einfügen"));
        verfuellschicht(QStringLiteral("1"), QStringLiteral("A"), QString(), QStringLiteral("0"),
                        QStringLiteral("&nächste"));
        verfuellschicht(QStringLiteral("2"), QStringLiteral("B"), QString(), QStringLiteral("0"),
                        QStringLiteral("&fertig"));
    });
    // Exactly one message: the refused insertion gave one, and the two properly filled layers gave
    // none.
    EXPECT_EQ(texte, QStringList{kTiefeNull});
    erwarte(verfuellung(), {{1, QStringLiteral("A"), QString(), 0}, {2, QStringLiteral("B"), QString(), 0}});

    // Layer 1 set to depth 0 while layer 2 follows: neither "&fertig" nor
    // "&nächste" leaves it; a depth put right then does.
    texte.clear();
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // The list now has two layers, so layer 1 is not an empty last one that could simply be
        // dropped; its depth 0 has to be refused.
        verfuellschicht(QStringLiteral("0"), QStringLiteral("A"), QString(), QStringLiteral("0"),
                        QStringLiteral("&fertig"));
        dialog([](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 1"))) << w.title().toStdString();
            // Nothing is typed here. The refused 0 is still in the layer, so "&nächste" must be
            // refused in the same way.
            w.click(antwort::knopf(w, QStringLiteral("&nächste")));
        });
        dialog([](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 1"))) << w.title().toStdString();
            // A positive depth above that of layer 2 ends the editor at once, which shows that a
            // refusal leaves no lasting block.
            w.typeText(vTiefe, QStringLiteral("0.5"));
            w.click(antwort::knopf(w, QStringLiteral("&fertig")));
        });
    });
    // One message for "&fertig" and one for "&nächste". Any third one would mean that the repaired
    // layer was refused too.
    EXPECT_EQ(texte, (QStringList{kTiefeNull, kTiefeNull}));
    erwarte(verfuellung(), {{0.5, QStringLiteral("A"), QString(), 0}, {2, QStringLiteral("B"), QString(), 0}});
}

// Thirty layers are the limit: inserting into the full list and moving past
// layer 30 are refused with "Zu viele Schichten !!"; no layer is lost, in
// the profile and in the document.
TEST_F(Verfuellpruefung, BackfillThirtyLayersAreTheLimit)
{
    neuesprofil(QStringLiteral("B 1"));
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // Layers 1 to 29 are left by "&nächste". On layer 30 "&einfügen" is pressed instead, which
        // is the first refusal.
        for (int i = 1; i <= kVerfuellungenMax; ++i)
            verfuellschicht(QString::number(i * 0.5), QStringLiteral("Schicht %1").arg(i), QString(),
                            QString::number(i), i < kVerfuellungenMax ? QStringLiteral("&nächste")
                                                                      : QStringLiteral("&einfügen"));
        // Layer 30 is shown again and typed once more with the same values, 30 × 0.5 = 15. Moving
        // on is the second refusal.
        verfuellschicht(QStringLiteral("15"), QStringLiteral("Schicht 30"), QString(), QStringLiteral("30"),
                        QStringLiteral("&nächste"));
        dialog([](TemplateDialog& w) {
            // After two refusals the editor still stands on layer 30 and its text has not been
            // cleared or shifted.
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 30"))) << w.title().toStdString();
            EXPECT_EQ(w.text(vTextA).trimmed(), QStringLiteral("Schicht 30"));
            w.click(antwort::knopf(w, QStringLiteral("&fertig")));
        });
    });
    // The same message for both ways of exceeding the limit, and none while the list was being
    // filled.
    EXPECT_EQ(texte, (QStringList{kZuViele, kZuViele}));
    std::vector<Lage> soll;
    // Built by the same formula as the input, from 0.5 to 15. The depths rise, so sorting changes
    // nothing and a lost or doubled layer shifts everything behind it.
    for (int i = 1; i <= kVerfuellungenMax; ++i)
        soll.push_back({i * 0.5, QStringLiteral("Schicht %1").arg(i), QString(), i});
    erwarte(verfuellung(), soll);
    speichernundladen(QStringLiteral("dreissig.kzq"));
    erwarte(verfuellung(), soll);
}

// "&löschen" on the only layer leaves no layer and shows layer 1 cleared.
TEST_F(Verfuellpruefung, BackfillDeletingTheOnlyLayerLeavesNone)
{
    neuesprofil(QStringLiteral("B 1"));
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        verfuellschicht(QStringLiteral("2"), QStringLiteral("einzig"), QStringLiteral("b"), QStringLiteral("5"),
                        QStringLiteral("&fertig"));
    });
    ASSERT_EQ(bohrprofile[1]->anzverfuell, 1);
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // The list is reduced to nothing, yet the editor stays open and needs another step.
        schritt(QStringLiteral("&löschen"));
        dialog([](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 1"))) << w.title().toStdString();
            EXPECT_EQ(w.text(vTextA).trimmed(), QString());
            EXPECT_EQ(w.text(vTextB).trimmed(), QString());
            EXPECT_NEAR(zahl(w, vTiefe), 0.0, 1e-9);
            // toInt gives 0 for "0" as well as for an empty field, so either way of showing no
            // code is accepted.
            EXPECT_EQ(w.text(vCode1).trimmed().toInt(), 0);
            w.click(antwort::knopf(w, QStringLiteral("&fertig")));
        });
    });
    // The cleared layer on show when "&fertig" is pressed must not be stored as a layer of its
    // own.
    EXPECT_EQ(bohrprofile[1]->anzverfuell, 0);
    // The empty list has to survive the document too: a count of 0 must be read back as 0.
    speichernundladen(QStringLiteral("leer.kzq"));
    EXPECT_EQ(bohrprofile[1]->anzverfuell, 0);
}

// The backfill of a well has a width; one not above 0.01 becomes 0.01.
TEST_F(Verfuellpruefung, WellBackfillTakesItsWidth)
{
    neuerbrunnen(QStringLiteral("BR 1"));
    ASSERT_EQ(anzbohrprofile, 1);
    // bohrung_brunnen is 1 for a well. If a borehole profile had been made instead, the width
    // checked below would not belong to it.
    ASSERT_EQ(bohrprofile[1]->bohrung_brunnen, 1);
    immenue(
        1, QStringLiteral("Verf&üllung"),
        [&] {
            // Uses schritt with its own typing because verfuellschicht has no width and types
            // codes that are of no interest here.
            schritt(QStringLiteral("&nächste"), [](TemplateDialog& w) {
                EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" BR 1 / Schicht 1"));
                w.typeText(vTiefe, QStringLiteral("2"));
                w.typeText(vBreite, QStringLiteral("0.5"));
                w.typeText(vTextA, QStringLiteral("Bentonit"));
            });
            schritt(QStringLiteral("&fertig"), [](TemplateDialog& w) {
                w.typeText(vTiefe, QStringLiteral("6"));
                // A width of 0 is accepted without a message and raised to the lower limit, unlike
                // a depth of 0, which is refused.
                w.typeText(vBreite, QStringLiteral("0"));
                w.typeText(vTextA, QStringLiteral("Filterkies"));
            });
        },
        true);
    // Captures nothing and fetches the profile afresh each time, so it can be used unchanged after
    // the reload.
    const auto pruefen = [] {
        const rks& b = *bohrprofile[1];
        ASSERT_EQ(b.anzverfuell, 2);
        EXPECT_NEAR((*b.verfuell)[1].vdm, 0.5, 1e-6);
        EXPECT_NEAR((*b.verfuell)[2].vdm, 0.01, 1e-6);
        EXPECT_EQ((*b.verfuell)[2].ftxt, QStringLiteral("Filterkies"));
    };
    pruefen();
    speichernundladen(QStringLiteral("brunnen.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    pruefen();
}

// Depths are read as the user types them: a decimal comma, blanks around,
// a leading or trailing point.
TEST_F(Verfuellpruefung, BackfillDepthsTakeCommaAndBlanks)
{
    neuesprofil(QStringLiteral("B 1"));
    struct Fall {
        // Typed as it stands. In trimmed form it is also text A of the layer, which makes each
        // input recognisable after sorting.
        const char* eingabe;
        double tiefe;
    };
    // The inputs are not in depth order, so the expected list below differs from this one: ",5" is
    // typed third and comes out first.
    const Fall faelle[] = {{"2,5", 2.5}, {" 1,75 ", 1.75}, {",5", 0.5}, {"3.", 3.0}};
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        for (const Fall& f : faelle)
            verfuellschicht(QString::fromUtf8(f.eingabe), QString::fromUtf8(f.eingabe).trimmed(), QString(),
                            QStringLiteral("0"),
                            &f == &faelle[3] ? QStringLiteral("&fertig") : QStringLiteral("&nächste"));
    });
    // An input that was read as 0 would have been refused with a message, so an empty list already
    // shows that each depth was taken as positive.
    EXPECT_TRUE(texte.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    erwarte(verfuellung(), {{0.5, QStringLiteral(",5"), QString(), 0},
                            {1.75, QStringLiteral("1,75"), QString(), 0},
                            {2.5, QStringLiteral("2,5"), QString(), 0},
                            {3.0, QStringLiteral("3."), QString(), 0}});
}

// Going back from an empty last layer is allowed, and that layer is dropped
// when the editor ends.
TEST_F(Verfuellpruefung, BackfillEmptyLastLayerIsDropped)
{
    neuesprofil(QStringLiteral("B 1"));
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // "&nächste" opens a second, empty layer behind the only filled one.
        verfuellschicht(QStringLiteral("1"), QStringLiteral("A"), QString(), QStringLiteral("0"),
                        QStringLiteral("&nächste"));
        // Layer 2 has depth 0 but is the last one and empty, so going back gives no message. For
        // layer 1 in front of a filled layer 2 the same depth is refused.
        schritt(QStringLiteral("&vorherige"), [](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 2"))) << w.title().toStdString();
        });
        schritt(QStringLiteral("&fertig"), [](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 1"))) << w.title().toStdString();
            EXPECT_EQ(w.text(vTextA).trimmed(), QStringLiteral("A"));
        });
    });
    EXPECT_TRUE(texte.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    // The visit to layer 2 leaves no trace: one layer in the profile and, below, one in the file.
    erwarte(verfuellung(), {{1, QStringLiteral("A"), QString(), 0}});
    speichernundladen(QStringLiteral("eins.kzq"));
    erwarte(verfuellung(), {{1, QStringLiteral("A"), QString(), 0}});
}

// The mode button switches the short text of the layer between SEP and the
// program's own abbreviations; the backfill editor keeps what was typed.
TEST_F(Verfuellpruefung, BackfillModeButtonSwitchesTheShortTextKind)
{
    neuesprofil(QStringLiteral("B 1"));
    const QString sepknopf = QStringLiteral("SEP-&Kürzel:");
    const QString vrdknopf = QStringLiteral("VRD-&Kürzel:");
    // Which mode the editor starts in is recorded in the first dialog and not assumed. All later
    // expectations are derived from it.
    bool warsep = true;
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        dialog([&](TemplateDialog& w) {
            // Control 101 is the mode button, and its caption names the kind of short text in
            // force.
            const QString c = w.text(101).trimmed();
            EXPECT_TRUE(c == sepknopf || c == vrdknopf) << c.toStdString();
            warsep = c == sepknopf;
            w.typeText(vKuerzel, QStringLiteral("G,s"));
            w.typeText(vTiefe, QStringLiteral("2.5"));
            w.typeText(vTextA, QStringLiteral("Kies"));
            // The values are typed before the switch and no other button is pressed. They have to
            // survive because the click ends this dialog and opens the editor again.
            w.click(101);
        });
        dialog([&](TemplateDialog& w) {
            // Started as SEP, the caption now names VRD, and the other way round.
            EXPECT_EQ(w.text(101).trimmed(), warsep ? vrdknopf : sepknopf) << "the mode was switched";
            EXPECT_EQ(w.text(vKuerzel).trimmed(), QStringLiteral("G,s"));
            EXPECT_NEAR(zahl(w, vTiefe), 2.5, 1e-6) << "the typed depth was kept";
            EXPECT_EQ(w.text(vTextA).trimmed(), QStringLiteral("Kies"));
            w.click(antwort::knopf(w, QStringLiteral("&fertig")));
        });
    });
    const auto pruefen = [&] {
        const rks& p = *bohrprofile[1];
        ASSERT_EQ(p.anzverfuell, 1);
        const rverfuellausbau& v = (*p.verfuell)[1];
        // mitsepkurz is 5 for SEP and 6 for the program's own abbreviations. An editor that
        // started with SEP was switched once, so 6 is expected.
        EXPECT_EQ(v.mitsepkurz, warsep ? 6 : 5);
        EXPECT_EQ(v.sep.trimmed(), QStringLiteral("G,s"));
        EXPECT_EQ(v.ftxt, QStringLiteral("Kies"));
        EXPECT_FLOAT_EQ(v.tiefe, 2.5f);
    };
    pruefen();
    speichernundladen(QStringLiteral("modus.kzq"));
    pruefen();
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        dialog([&](TemplateDialog& w) {
            // Compared with the mode after the switch. The captured warsep still holds the mode
            // from before it and is not set again here.
            EXPECT_EQ(w.text(101).trimmed(), warsep ? vrdknopf : sepknopf) << "the mode was kept in the document";
            w.click(antwort::knopf(w, QStringLiteral("&Abbruch")));
        });
    });
}

// One backfill edit is one undo step: undo brings the layers back as they
// were before that edit (not before an earlier one), redo brings the edit
// back.
TEST_F(Verfuellpruefung, BackfillEditIsUndoneAndRedone)
{
    neuesprofil(QStringLiteral("B 1"));
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        verfuellschicht(QStringLiteral("1"), QStringLiteral("A"), QString(), QStringLiteral("1"),
                        QStringLiteral("&nächste"));
        verfuellschicht(QStringLiteral("2"), QStringLiteral("B"), QString(), QStringLiteral("2"),
                        QStringLiteral("&fertig"));
    });
    ASSERT_EQ(bohrprofile[1]->anzverfuell, 2);
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // Deletes "A". "B" moves up to layer 1 and is then changed, so this single editor session
        // holds two changes that have to be undone together.
        schritt(QStringLiteral("&löschen"));
        verfuellschicht(QStringLiteral("4"), QStringLiteral("B neu"), QString(), QStringLiteral("2"),
                        QStringLiteral("&fertig"));
    });
    erwarte(verfuellung(), {{4, QStringLiteral("B neu"), QString(), 2}});
    // Gives -1 when undo has removed the profile itself, so the loops below stop without reading
    // bohrprofile[1].
    const auto lagen = [] { return anzbohrprofile >= 1 ? bohrprofile[1]->anzverfuell : -1; };
    std::string schritte;
    // Undoes while the one edited layer is still there, three times at most. The loop stops at the
    // first state with another count; had undo gone back too far, to no layers or no profile, the
    // comparison would fail.
    for (int i = 0; i < 3 && lagen() == 1; ++i) {
        ausfuehren(201);
        // Keeps the count after each undo, to be printed by SCOPED_TRACE if a later check fails.
        schritte += std::to_string(lagen()) + " ";
    }
    SCOPED_TRACE("layers after each undo: " + schritte);
    erwarte(verfuellung(), {{1, QStringLiteral("A"), QString(), 1}, {2, QStringLiteral("B"), QString(), 2}});
    // The counterpart for redo: it runs while the two old layers are there and must arrive at the
    // edited single layer.
    for (int i = 0; i < 3 && lagen() == 2; ++i)
        ausfuehren(202);
    erwarte(verfuellung(), {{4, QStringLiteral("B neu"), QString(), 2}});
}

// A duplicated profile gets its own backfill and casing layers: editing the
// copy leaves the original; after the original is deleted, a new profile in
// the freed slot starts without layers.
TEST_F(Verfuellpruefung, DuplicatedProfileKeepsItsOwnBackfillAndCasing)
{
    neuesprofil(QStringLiteral("B 1"), 0.5f);
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        verfuellschicht(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("1"),
                        QStringLiteral("&nächste"));
        verfuellschicht(QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("2"),
                        QStringLiteral("&fertig"));
    });
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        ausbauschicht(QStringLiteral("3"), QStringLiteral("Rohr"), QStringLiteral("9"), QStringLiteral("&fertig"));
    });

    // Set before the command so that the duplicate is called "B 2", which the editor title checks
    // below.
    naechstername = QStringLiteral("B 2");
    // Entry 5 is the first profile of the list, the one to be duplicated.
    eintrag(5);
    knopf(QStringLiteral("&duplizieren"));
    // The steps are queued one by one instead of through immenue, because the editor menu of the
    // copy follows directly on "&duplizieren" without going back to the selection.
    menueknopf(QStringLiteral("Verf&üllung"));
    dialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("\"Verfülldaten\" B 2 / Schicht 1"));
        EXPECT_EQ(w.text(vTextA).trimmed(), QStringLiteral("A")) << "the copy has the layers";
        // One layer of the copy is changed and the other deleted. Shared storage would show either
        // change in the original as well.
        w.typeText(vTextA, QStringLiteral("Kopie"));
        w.click(antwort::knopf(w, QStringLiteral("&nächste")));
    });
    schritt(QStringLiteral("&löschen"));
    schritt(QStringLiteral("&fertig"));
    // The same two closing steps as in immenue: the editor menu first, then the selection.
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 2);
    // The original keeps both layers, although the copy was edited and shortened in the same
    // command that created it.
    erwarte(verfuellung(1), {{1, QStringLiteral("A"), QStringLiteral("a"), 1}, {2, QStringLiteral("B"), QStringLiteral("b"), 2}});
    // Only text A was typed anew; text B and the code are those copied from the original.
    erwarte(verfuellung(2), {{1, QStringLiteral("Kopie"), QStringLiteral("a"), 1}});
    erwarte(ausbau(2), {{3, QStringLiteral("Rohr"), QString(), 9}}, false);

    // The casing of the copy is its own too.
    immenue(2, QStringLiteral("Aus&bau"), [&] {
        // The backfill being separate does not prove it for the casing, which is another list, so
        // the test is repeated there.
        ausbauschicht(QStringLiteral("4"), QStringLiteral("Rohr 2"), QStringLiteral("8"), QStringLiteral("&fertig"));
    });
    erwarte(ausbau(1), {{3, QStringLiteral("Rohr"), QString(), 9}}, false);
    erwarte(ausbau(2), {{4, QStringLiteral("Rohr 2"), QString(), 8}}, false);

    // The original deleted: the copy moves up with its layers.
    eintrag(5);
    knopf(QStringLiteral("&löschen"));
    // Answers the question before the deletion with yes; 2 would be no.
    boxantworten.push_back(1);
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 1);
    // The copy moves from slot 2 to slot 1. Its layers must come along and must not be freed
    // together with those of the deleted profile.
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("B 2"));
    erwarte(verfuellung(1), {{1, QStringLiteral("Kopie"), QStringLiteral("a"), 1}});
    erwarte(ausbau(1), {{4, QStringLiteral("Rohr 2"), QString(), 8}}, false);

    // A new profile in the freed slot shows no old layer.
    neuesprofil(QStringLiteral("B 3"), 0.0f);
    ASSERT_EQ(anzbohrprofile, 2);
    // The slot the copy has left is used again. Layers remaining there would now appear in the new
    // profile.
    EXPECT_EQ(bohrprofile[2]->anzverfuell, 0);
    EXPECT_EQ(bohrprofile[2]->anzausbau, 0);
    immenue(2, QStringLiteral("Verf&üllung"), [&] {
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.text(vTextA).trimmed(), QString()) << "no layer of an earlier profile";
            EXPECT_NEAR(zahl(w, vTiefe), 0.0, 1e-9);
            // The editor may show old values even though the count is 0, so it is opened too.
            // Leaving the empty layer is refused for its depth of 0, which gives the one message
            // counted below.
            w.click(antwort::knopf(w, QStringLiteral("&nächste")));
        });
        // The refused layer is shown again and needs a step of its own to get out.
        dialog([](TemplateDialog& w) { w.click(antwort::knopf(w, QStringLiteral("&Abbruch"))); });
    });
    EXPECT_EQ(texte.count(kTiefeNull), 1) << meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(bohrprofile[2]->anzverfuell, 0);
    immenue(2, QStringLiteral("Aus&bau"), [&] {
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.text(aText).trimmed(), QString()) << "no casing of an earlier profile";
            // The casing editor is left at once by "&Abbruch", so it adds no refusal.
            w.click(antwort::knopf(w, QStringLiteral("&Abbruch")));
        });
    });
    EXPECT_EQ(bohrprofile[2]->anzausbau, 0);
}

// "&interpretieren": a SEP short text gives the texts, codes and its own
// depth; the program's own abbreviations give texts and codes and keep the
// depth typed.
TEST_F(Verfuellpruefung, BackfillShortTextsAreInterpreted)
{
    ASSERT_TRUE(sep);
    // The SEP short texts are read from the data folder of the source tree. Without them the
    // interpretation would have nothing to look up.
    ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
    // The table starts at kKuerzelMin and not at 0, so each entry i sits at index i - kKuerzelMin.
    // All entries are cleared first, which makes the one filled below the only match.
    for (int i = kKuerzelMin; i <= kKuerzelMax; ++i)
        kurztabelle[i - kKuerzelMin] = rkurz{};
    for (int i = kKuerzelMin; i <= 0; ++i)
        kurztabelle[i - kKuerzelMin].sk = QStringLiteral(",#,");
    rkurz& sand = kurztabelle[1 - kKuerzelMin];
    // sk carries the abbreviation between commas, sku the bare form that is typed into the field.
    sand.sk = QStringLiteral(",Fk,");
    sand.sku = QStringLiteral("Fk");
    sand.sl = QStringLiteral("Filterkies");
    sand.code = 31;
    // The length of the long text is kept in a field of its own and must match it: 10 for
    // "Filterkies".
    sand.laengesl = quint8(sand.sl.size());
    anzkuerzel = 1;

    neuesprofil(QStringLiteral("B 1"));
    const QString sepknopf = QStringLiteral("SEP-&Kürzel:");
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // Sets the mode of the layer shown (the mode button shows the
        // dialog again), then `weiter` acts.
        const auto modus = [this](const QString& knopf, std::function<void(TemplateDialog&)> weiter) {
            // The step copies knopf and weiter because modus and its arguments are gone when the
            // command runs.
            dialog([this, knopf, weiter](TemplateDialog& w) {
                if (w.text(101).trimmed() == knopf) {
                    weiter(w);
                    return;
                }
                // In the wrong mode, weiter is put at the front of the queue and the mode button
                // is pressed. The reopened dialog is then answered by weiter before any step
                // queued earlier gets its turn.
                dialoge.push_front(weiter);
                w.click(101);
            });
        };
        modus(sepknopf, [](TemplateDialog& w) {
            EXPECT_EQ(w.text(101).trimmed(), QStringLiteral("SEP-&Kürzel:"));
            // The short text begins with its own depth, 5.00, while 2 is typed into the depth
            // field. The two differ so that it can be told which one wins.
            w.typeText(vKuerzel, QStringLiteral("5.00/qh/fS;u2/f/br"));
            w.typeText(vTiefe, QStringLiteral("2"));
            w.click(antwort::knopf(w, QStringLiteral("&interpretieren")));
        });
        dialog([](TemplateDialog& w) {
            EXPECT_NEAR(zahl(w, vTiefe), 5.0, 1e-6) << "the SEP depth replaces the typed one";
            EXPECT_FALSE(w.text(vTextA).trimmed().isEmpty());
            // The texts and codes depend on the loaded table, so the test asks only that there are
            // some.
            EXPECT_NE(w.text(vCode1).trimmed().toInt(), 0);
            w.click(antwort::knopf(w, QStringLiteral("&nächste")));
        });
        // The mode is set again for layer 2, since the kind of short text is stored per layer and
        // this layer need not open in the wanted one.
        modus(QStringLiteral("VRD-&Kürzel:"), [](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 2"))) << w.title().toStdString();
            EXPECT_EQ(w.text(101).trimmed(), QStringLiteral("VRD-&Kürzel:"));
            w.typeText(vKuerzel, QStringLiteral("Fk"));
            // The program's own abbreviation has no depth in it, so this 7.5 must still be there
            // after the interpretation.
            w.typeText(vTiefe, QStringLiteral("7.5"));
            w.click(antwort::knopf(w, QStringLiteral("&interpretieren")));
        });
        dialog([](TemplateDialog& w) {
            EXPECT_NEAR(zahl(w, vTiefe), 7.5, 1e-6) << "the typed depth stays";
            EXPECT_EQ(w.text(vTextA).trimmed(), QStringLiteral("Filterkies"));
            // 31 is the code given to the table entry above; finding it proves that this entry was
            // used.
            EXPECT_EQ(w.text(vCode1).trimmed(), QStringLiteral("31"));
            w.click(antwort::knopf(w, QStringLiteral("&fertig")));
        });
    });
    const auto pruefen = [] {
        const rks& p = *bohrprofile[1];
        ASSERT_EQ(p.anzverfuell, 2);
        const rverfuellausbau& a = (*p.verfuell)[1];
        EXPECT_FLOAT_EQ(a.tiefe, 5.0f);
        EXPECT_EQ(a.mitsepkurz, 5);
        EXPECT_EQ(a.sep.trimmed(), QStringLiteral("5.00/qh/fS;u2/f/br"));
        EXPECT_FALSE(a.ftxt.isEmpty());
        // Interpreted texts are held to the same 110 characters as typed ones.
        EXPECT_LE(a.ftxt.size(), 110);
        EXPECT_LE(a.dtxt1.size(), 110);
        const rverfuellausbau& b = (*p.verfuell)[2];
        EXPECT_FLOAT_EQ(b.tiefe, 7.5f);
        EXPECT_EQ(b.mitsepkurz, 6);
        EXPECT_EQ(b.ftxt, QStringLiteral("Filterkies"));
        EXPECT_EQ(b.bodart[1], 31);
    };
    pruefen();
    speichernundladen(QStringLiteral("gedeutet.kzq"));
    pruefen();
}

// A SEP short text whose depth cannot be read keeps the depth typed: the
// interpretation gives no depth to take.
TEST_F(Verfuellpruefung, ABackfillShortTextWithoutReadableDepthKeepsTheTypedDepth)
{
    ASSERT_TRUE(sep);
    ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
    neuesprofil(QStringLiteral("B 1"));
    const QString sepknopf = QStringLiteral("SEP-&Kürzel:");
    immenue(1, QStringLiteral("Verf&üllung"), [&] {
        // Does by hand what modus does in the test above: act at once if the mode is SEP,
        // otherwise switch and act in the reopened dialog.
        dialog([this, sepknopf](TemplateDialog& w) {
            const auto eingeben = [](TemplateDialog& v) {
                // "abc" stands where the depth would be, while the rest is the short text
                // interpreted above. The failure is thus confined to the depth.
                v.typeText(vKuerzel, QStringLiteral("abc/qh/fS;u2/f/br"));
                v.typeText(vTiefe, QStringLiteral("3"));
                v.click(antwort::knopf(v, QStringLiteral("&interpretieren")));
            };
            if (w.text(101).trimmed() == sepknopf) {
                eingeben(w);
                return;
            }
            // Goes to the front of the queue, or the step that checks the result would answer the
            // reopened dialog too early.
            dialoge.push_front(eingeben);
            w.click(101);
        });
        dialog([](TemplateDialog& w) {
            // Neither 0 nor anything else replaces the typed 3. The check in the profile below
            // makes sure that it is stored as well.
            EXPECT_NEAR(zahl(w, vTiefe), 3.0, 1e-6) << "the typed depth stays";
            w.click(antwort::knopf(w, QStringLiteral("&fertig")));
        });
    });
    ASSERT_EQ(bohrprofile[1]->anzverfuell, 1);
    EXPECT_FLOAT_EQ((*bohrprofile[1]->verfuell)[1].tiefe, 3.0f);
}

// ---------------------------------------------------------------------------
// Casing layers

// Casing layers typed out of order are sorted and survive the document.
TEST_F(Verfuellpruefung, CasingLayersAreSortedAndSurviveReload)
{
    // The casing top 0.5 lies above both depths typed here, 4.5 and 1.5.
    neuesprofil(QStringLiteral("B 7"), 0.5f);
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Ausbaudaten B 7 / Schicht 1"));
            w.typeText(aTiefe, QStringLiteral("4.5"));
            w.typeText(aText, QStringLiteral("Filterrohr DN 100 \"Schlitz 1 mm\""));
            w.typeText(aCode1, QStringLiteral("12"));
            w.click(antwort::knopf(w, QStringLiteral("&nächste")));
        });
        // The second layer is the higher one and carries trailing blanks, so sorting and trimming
        // are both tested.
        ausbauschicht(QStringLiteral("1.5"), QStringLiteral("Vollrohr   "), QStringLiteral("7"),
                      QStringLiteral("&fertig"));
    });
    EXPECT_TRUE(texte.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    const std::vector<Lage> soll = {{1.5, QStringLiteral("Vollrohr"), QString(), 7},
                                    {4.5, QStringLiteral("Filterrohr DN 100 \"Schlitz 1 mm\""), QString(), 12}};
    erwarte(ausbau(), soll, false);
    EXPECT_EQ(bohrprofile[1]->anzverfuell, 0) << "the backfill is another list";
    speichernundladen(QStringLiteral("ausbau.kzq"));
    erwarte(ausbau(), soll, false);
}

// A casing layer must reach below the casing top: inserting before one that
// does not is refused, and the layer is put just below the top.
TEST_F(Verfuellpruefung, CasingInsertAtALayerAboveTheTopIsRefused)
{
    neuesprofil(QStringLiteral("B 1"), 1.0f);
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        // 0.5 is above the casing top 1.0, so the layer is not acceptable and nothing may be
        // inserted before it.
        ausbauschicht(QStringLiteral("0.5"), QStringLiteral("Rohr"), QStringLiteral("0"), QStringLiteral("&einfügen"));
        dialog([](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 1"))) << w.title().toStdString();
            // Accepts what lies within about half a hundredth of 1.0. The typed 0.5 would fail, so
            // the editor must have replaced it.
            EXPECT_NEAR(zahl(w, aTiefe), 1.0, 0.0051) << "put just below the casing top";
            EXPECT_EQ(w.text(aText).trimmed(), QStringLiteral("Rohr"));
            w.typeText(aTiefe, QStringLiteral("3"));
            w.click(antwort::knopf(w, QStringLiteral("&fertig")));
        });
    });
    // The message for inserting, not the one for leaving a layer.
    EXPECT_EQ(texte, QStringList{kTiefeOkEinfuegen});
    // A single layer: the refused insertion left no empty layer behind, and the text typed before
    // the refusal was kept.
    erwarte(ausbau(), {{3, QStringLiteral("Rohr"), QString(), 0}}, false);
}

// An inserted casing layer starts at the casing top; leaving it there is
// refused and the layer is put just below the top.
TEST_F(Verfuellpruefung, InsertedCasingLayerStartsAtTheTopAndMustReachBelowIt)
{
    neuesprofil(QStringLiteral("B 1"), 1.0f);
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        ausbauschicht(QStringLiteral("3"), QStringLiteral("Rohr"), QStringLiteral("0"), QStringLiteral("&fertig"));
    });
    ASSERT_EQ(bohrprofile[1]->anzausbau, 1);
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        schritt(QStringLiteral("&einfügen"));
        dialog([](TemplateDialog& w) {
            // Unlike an inserted backfill layer, which starts at 0, this one starts at the casing
            // top of the profile.
            EXPECT_NEAR(zahl(w, aTiefe), 1.0, 1e-6) << "an inserted layer starts at the casing top";
            EXPECT_EQ(w.text(aText).trimmed(), QString());
            // Leaving it untouched means a depth equal to the casing top, which is not below it
            // and therefore refused.
            w.click(antwort::knopf(w, QStringLiteral("&nächste")));
        });
        dialog([](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 1"))) << w.title().toStdString();
            // The lower bound gives a hair of room for rounding in the shown number; anything
            // noticeably above the casing top would fail.
            EXPECT_GT(zahl(w, aTiefe), 1.0 - 1e-9);
            w.typeText(aTiefe, QStringLiteral("2"));
            w.typeText(aText, QStringLiteral("Sumpfrohr"));
            w.click(antwort::knopf(w, QStringLiteral("&fertig")));
        });
    });
    EXPECT_EQ(texte, QStringList{kTiefeOk});
    // The new layer ends at depth 2 before the old one at 3, so here too sorting does not change
    // the place where it was inserted.
    erwarte(ausbau(), {{2, QStringLiteral("Sumpfrohr"), QString(), 0}, {3, QStringLiteral("Rohr"), QString(), 0}},
            false);

    // "&vorherige" from a layer above the top that is not the last is refused too.
    texte.clear();
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        schritt(QStringLiteral("&nächste"));
        // 0.25 lies above the casing top 1.0, but "&Abbruch" drops it together with the text, so
        // there is no message and the list stays as it was.
        ausbauschicht(QStringLiteral("0.25"), QStringLiteral("Rohr"), QStringLiteral("0"), QStringLiteral("&Abbruch"));
    });
    EXPECT_TRUE(texte.isEmpty());
    erwarte(ausbau(), {{2, QStringLiteral("Sumpfrohr"), QString(), 0}, {3, QStringLiteral("Rohr"), QString(), 0}},
            false);
}

// The casing editor's mode button switches the short text kind and makes
// it the mode of the layers opened after the last one by "&nächste".
TEST_F(Verfuellpruefung, CasingModeGoesToTheLayersOpenedLater)
{
    neuesprofil(QStringLiteral("B 1"), 0.0f);
    const QString sepknopf = QStringLiteral("SEP-&Kürzel:");
    const QString vrdknopf = QStringLiteral("VRD-&Kürzel:");
    bool warsep = true;
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        dialog([&](TemplateDialog& w) {
            // In the casing editor the mode button is control 102, one higher than in the backfill
            // editor.
            const QString c = w.text(102).trimmed();
            EXPECT_TRUE(c == sepknopf || c == vrdknopf) << c.toStdString();
            warsep = c == sepknopf;
            // Pressed before anything is typed, so the values of layer 1 are all entered in the
            // switched mode.
            w.click(102);
        });
        dialog([&](TemplateDialog& w) {
            EXPECT_EQ(w.text(102).trimmed(), warsep ? vrdknopf : sepknopf) << "the mode was switched";
            w.typeText(aKuerzel, QStringLiteral("VR"));
            w.typeText(aTiefe, QStringLiteral("2"));
            w.typeText(aText, QStringLiteral("Vollrohr"));
            w.click(antwort::knopf(w, QStringLiteral("&nächste")));
        });
        // Layer 2 is filled without looking at its mode; the check is made on layer 3, which is
        // opened after the switch as well.
        ausbauschicht(QStringLiteral("5"), QStringLiteral("Filterrohr"), QStringLiteral("0"),
                      QStringLiteral("&nächste"));
        dialog([&](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 3"))) << w.title().toStdString();
            // The mode button was not pressed on this layer, so its caption can only come from the
            // switch made on layer 1.
            EXPECT_EQ(w.text(102).trimmed(), warsep ? vrdknopf : sepknopf) << "a later layer takes the mode";
            w.typeText(aTiefe, QStringLiteral("6"));
            w.typeText(aText, QStringLiteral("Sumpfrohr"));
            w.click(antwort::knopf(w, QStringLiteral("&fertig")));
        });
    });
    const auto pruefen = [&] {
        const rks& p = *bohrprofile[1];
        ASSERT_EQ(p.anzausbau, 3);
        // 6 for the program's own abbreviations, 5 for SEP. With a start in SEP the one switch
        // gives 6 in layers 1 and 3.
        EXPECT_EQ((*p.ausbau)[1].mitsepkurz, warsep ? 6 : 5);
        EXPECT_EQ((*p.ausbau)[3].mitsepkurz, warsep ? 6 : 5);
        EXPECT_EQ((*p.ausbau)[1].sep.trimmed(), QStringLiteral("VR"));
        EXPECT_EQ((*p.ausbau)[3].ftxt, QStringLiteral("Sumpfrohr"));
    };
    pruefen();
    speichernundladen(QStringLiteral("ausbaumodus.kzq"));
    pruefen();
}

// Thirty casing layers are the limit; "&Abbruch" on a fresh list stores
// nothing.
TEST_F(Verfuellpruefung, CasingThirtyLayersAreTheLimitAndCancelStoresNothing)
{
    neuesprofil(QStringLiteral("B 1"), 0.2f);
    immenue(1, QStringLiteral("Aus&bau"), [&] {
        // The list is empty, so cancelling on its first layer has no earlier layer to keep and the
        // count must stay 0.
        ausbauschicht(QStringLiteral("3"), QStringLiteral("weg"), QStringLiteral("1"), QStringLiteral("&Abbruch"));
    });
    EXPECT_EQ(bohrprofile[1]->anzausbau, 0);

    immenue(1, QStringLiteral("Aus&bau"), [&] {
        // All thirty layers, the last included, are left by "&nächste"; the thirtieth press is the
        // first refusal. The backfill test reaches the limit in the opposite order, with the
        // insertion first.
        for (int i = 1; i <= kVerfuellungenMax; ++i)
            ausbauschicht(QString::number(i), QStringLiteral("Rohr %1").arg(i), QString::number(i),
                          QStringLiteral("&nächste"));
        dialog([](TemplateDialog& w) {
            EXPECT_TRUE(w.title().endsWith(QStringLiteral(" / Schicht 30"))) << w.title().toStdString();
            EXPECT_EQ(w.text(aText).trimmed(), QStringLiteral("Rohr 30"));
            // The second refusal, now by inserting into the full list.
            w.click(antwort::knopf(w, QStringLiteral("&einfügen")));
        });
        dialog([](TemplateDialog& w) { w.click(antwort::knopf(w, QStringLiteral("&fertig"))); });
    });
    EXPECT_EQ(texte, (QStringList{kZuViele, kZuViele}));
    std::vector<Lage> soll;
    // Whole metres from 1 to 30, all below the casing top 0.2.
    for (int i = 1; i <= kVerfuellungenMax; ++i)
        soll.push_back({double(i), QStringLiteral("Rohr %1").arg(i), QString(), i});
    erwarte(ausbau(), soll, false);
    speichernundladen(QStringLiteral("ausbau30.kzq"));
    erwarte(ausbau(), soll, false);
}

// ---------------------------------------------------------------------------
// Display settings of one profile

// The depth label dialog: unticking the left labels leaves the close texts
// alone; "&Abbruch" changes nothing; the settings survive the document.
TEST_F(Verfuellpruefung, DepthLabelSettingsCancelAndReload)
{
    neuesprofil(QStringLiteral("B 1"));
    // Refers to the profile itself, so it shows each edit. It is no longer used after the document
    // has been reloaded.
    rks& p = *bohrprofile[1];
    immenue(1, QStringLiteral("Einst. Tie&fen"), [&] {
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Tiefenbeschriftung"));
            w.click(antwort::steuerung(w, QStringLiteral("&nur abs. Höhe")));
            w.click(antwort::steuerung(w, QStringLiteral("Tiefenbeschriftung &links")));
            w.click(antwort::steuerung(w, QStringLiteral("&OK")));
        });
    });
    // 1 stands for absolute heights only, 2 for absolute heights in addition. In the on-off fields
    // below 5 means on and 6 means off.
    EXPECT_EQ(p.artabshoeherks, 1);
    EXPECT_EQ(p.tiefelinks, 5);
    EXPECT_EQ(p.texteeng, 5);

    immenue(1, QStringLiteral("Einst. Tie&fen"), [&] {
        dialog([](TemplateDialog& w) {
            const int links = antwort::steuerung(w, QStringLiteral("Tiefenbeschriftung &links"));
            EXPECT_TRUE(w.isChecked(links));
            EXPECT_TRUE(w.isChecked(antwort::steuerung(w, QStringLiteral("&nur abs. Höhe"))));
            // A click on a ticked box unticks it, which is why the state is checked first.
            w.click(links);
            w.click(antwort::steuerung(w, QStringLiteral("+ a&bs. Höhe")));
            w.click(antwort::steuerung(w, QStringLiteral("&OK")));
        });
    });
    EXPECT_EQ(p.artabshoeherks, 2) << "the two absolute-height boxes exclude each other";
    EXPECT_EQ(p.tiefelinks, 6);
    EXPECT_EQ(p.texteeng, 5) << "unticking the left labels leaves the close texts";

    datengesichert = true;
    immenue(1, QStringLiteral("Einst. Tie&fen"), [&] {
        dialog([](TemplateDialog& w) {
            // Both clicks would change what was just stored, so an "&Abbruch" that took them over
            // would show in the two values below.
            w.click(antwort::steuerung(w, QStringLiteral("+ a&bs. Höhe")));
            w.click(antwort::steuerung(w, QStringLiteral("Tiefenbeschriftung &links")));
            w.click(antwort::steuerung(w, QStringLiteral("&Abbruch")));
        });
    });
    EXPECT_EQ(p.artabshoeherks, 2);
    EXPECT_EQ(p.tiefelinks, 6);

    speichernundladen(QStringLiteral("tiefen.kzq"));
    EXPECT_EQ(bohrprofile[1]->artabshoeherks, 2);
    EXPECT_EQ(bohrprofile[1]->tiefelinks, 6);
    EXPECT_EQ(bohrprofile[1]->texteeng, 5);
}

// The text settings: the character count is limited to 0..255 and the line
// mode is taken; a well's texts are never close to the column; "&Abbruch"
// changes nothing.
TEST_F(Verfuellpruefung, TextSettingsLimitTheCountAndCancelChangesNothing)
{
    neuesprofil(QStringLiteral("B 1"));
    // The input field is the control right after its label, hence the + 1. It is a function
    // because the position can be looked up only while the dialog is built and shown.
    const auto anzahlfeld = [] { return 100 + buildersteuerungohneblanks(QStringLiteral("Anzahl Buchstaben =")) + 1; };
    struct Fall {
        const char* eingabe;
        const char* modus;
        // The expected count after limiting, not the one typed.
        int anschlaege;
        // The stored line mode: 101 for one line, 102 for two lines, 104 for several lines with
        // text A1 apart.
        int mehrzeilig;
    };
    // One value below the range, one above and one inside: -5 gives 0, 300 gives 255 and 37 stays.
    // Each goes with another line mode, so no round can pass on what the one before it left.
    const Fall faelle[] = {{"-5", "zweizeilig", 0, 102},
                           {"300", "mehrzeilig (Text A1 getrennt)", 255, 104},
                           {"37", "einzeilig", 37, 101}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        immenue(1, QStringLiteral("&Einst. Texte"), [&] {
            // f may be captured by reference because immenue runs the command before the loop
            // moves on.
            dialog([&f, anzahlfeld](TemplateDialog& w) {
                EXPECT_EQ(w.title(), QStringLiteral("Texteinstellungen"));
                w.click(100 + buildersteuerungohneblanks(QString::fromUtf8(f.modus)));
                w.typeText(anzahlfeld(), QString::fromUtf8(f.eingabe));
                w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
            });
        });
        EXPECT_EQ(bohrprofile[1]->maxanschlaege, f.anschlaege);
        EXPECT_EQ(bohrprofile[1]->mehrzeilig, f.mehrzeilig);
    }
    // Only recorded, since the test does not depend on whether new profiles start with close
    // texts.
    const quint8 engvorher = bohrprofile[1]->texteeng;
    immenue(1, QStringLiteral("&Einst. Texte"), [&] {
        dialog([anzahlfeld](TemplateDialog& w) {
            EXPECT_NEAR(zahl(w, anzahlfeld()), 37, 1e-9) << "the dialog shows the stored count";
            // All three settings are changed before "&Abbruch", each to something other than what
            // the last round stored.
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("mehrzeilig")));
            w.typeText(anzahlfeld(), QStringLiteral("99"));
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("eng ans Profil")));
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("&Abbruch")));
        });
    });
    EXPECT_EQ(bohrprofile[1]->maxanschlaege, 37);
    EXPECT_EQ(bohrprofile[1]->mehrzeilig, 101);
    EXPECT_EQ(bohrprofile[1]->texteeng, engvorher);

    // A well has no "eng ans Profil": "&OK" sets it off.
    neuerbrunnen(QStringLiteral("BR 1"));
    ASSERT_EQ(anzbohrprofile, 2);
    // Set by hand to on, as the dialog of a well has no control for it. Otherwise an off found
    // afterwards would prove nothing.
    bohrprofile[2]->texteeng = 5;
    // The well is entry 1 of the list of wells although it is the second profile of the document.
    immenue(
        1, QStringLiteral("&Einst. Texte"),
        [&] {
            dialog([](TemplateDialog& w) {
                // 0 means that the control does not exist in this dialog.
                EXPECT_EQ(buildersteuerungohneblanks(QStringLiteral("eng ans Profil")), 0);
                w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
            });
        },
        true);
    EXPECT_EQ(bohrprofile[2]->texteeng, 6);
    speichernundladen(QStringLiteral("texte.kzq"));
    EXPECT_EQ(bohrprofile[1]->maxanschlaege, 37);
    EXPECT_EQ(bohrprofile[1]->mehrzeilig, 101);
}

// A well has no left depth labels: "&OK" of the depth label dialog sets
// them off.
TEST_F(Verfuellpruefung, WellDepthLabelsAreNeverLeft)
{
    neuerbrunnen(QStringLiteral("BR 1"));
    ASSERT_EQ(anzbohrprofile, 1);
    // Switched on directly, so that the 6 below must have been written by "&OK".
    bohrprofile[1]->tiefelinks = 5;
    immenue(
        1, QStringLiteral("Einst. Tie&fen"),
        [&] {
            dialog([](TemplateDialog& w) {
                EXPECT_EQ(w.title(), QStringLiteral("Tiefenbeschriftung"));
                EXPECT_EQ(antwort::knopf(w, QStringLiteral("Tiefenbeschriftung &links")), 0);
                // A setting a well does have is changed in the same pass, to show that "&OK" took
                // the dialog and did not merely reset the left labels.
                w.click(antwort::steuerung(w, QStringLiteral("&nur abs. Höhe")));
                w.click(antwort::steuerung(w, QStringLiteral("&OK")));
            });
        },
        true);
    EXPECT_EQ(bohrprofile[1]->tiefelinks, 6);
    EXPECT_EQ(bohrprofile[1]->artabshoeherks, 1);
}

// With different character sizes of text A1 and A2 the text settings of a
// profile offer "? ", which says that only the size of text A1 is used.
TEST_F(Verfuellpruefung, TextSettingsExplainTheSizeOfMultiLineTexts)
{
    neuesprofil(QStringLiteral("B 1"));
    // Two different sizes are needed; they are what makes the dialog offer the button.
    schriftgroessetexta1 = 30;
    schriftgroessetexta2 = 25;
    immenue(1, QStringLiteral("&Einst. Texte"), [&] {
        dialog([this](TemplateDialog& w) {
            // The caption is compared with its blanks left out, so "?" finds the button labelled
            // "? ".
            const int frage = buildersteuerungohneblanks(QStringLiteral("?"));
            ASSERT_NE(frage, 0) << "no \"? \" button";
            w.click(100 + frage);
            // Works for both ways the dialog may behave: if it stays open after the explanation,
            // it is closed here; if it ended and comes back, the queued step closes it.
            if (!w.isEnded())
                w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
            else
                dialoge.push_front([](TemplateDialog& v) {
                    v.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
                });
        });
    });
    EXPECT_EQ(texte, QStringList{QStringLiteral("Bei \"mehrzeilig\" wird nur Schriftgröße von \"Text A1\" verwendet.")});
}

// The settings of side-text column 2 reach the profile and the document;
// its distance becomes the preset of new profiles.
TEST_F(Verfuellpruefung, SideTextColumnTwoSettingsSurviveReload)
{
    neuesprofil(QStringLiteral("B 1"));
    // The two columns carry controls with the same texts. The 2 asks for the second match, which
    // belongs to column 2.
    const auto zweites = [](TemplateDialog& w, const QString& text) {
        const int id = antwort::steuerung(w, text, 2);
        EXPECT_NE(id, 0) << text.toStdString();
        return id;
    };
    immenue(1, QStringLiteral("&Einst. Texte links"), [&] {
        dialog([zweites](TemplateDialog& w) {
            int abstand = 0;
            int n = 0;
            // Finds the second distance label among the controls, counted from 1. The field
            // follows its label, so label i leads to the id 100 + i + 1.
            for (int i = 1; i <= mydiajobu->getanza(); ++i)
                if (mydiajobu->control(i).stri.startsWith(QStringLiteral("Abstand vom linken Profilrand")) &&
                    ++n == 2)
                    abstand = 100 + i + 1;
            ASSERT_NE(abstand, 0);
            // 3.25 can be held exactly in binary, which is why the profile is compared with
            // EXPECT_DOUBLE_EQ further down.
            w.typeText(abstand, QStringLiteral("3,25"));
            w.click(zweites(w, QStringLiteral("&linksbündig")));
            w.click(zweites(w, QStringLiteral("&Unterstreichen")));
            w.click(zweites(w, QStringLiteral("mit &Rahmen")));
            const int fuellen = zweites(w, QStringLiteral("Rahmen &füllen"));
            const int farbe = zweites(w, QStringLiteral("&Farbe"));
            // Checked before "Rahmen &füllen" is ticked and again after, so the button is seen to
            // follow the box.
            EXPECT_FALSE(w.isEnabled(farbe)) << "the fill colour waits for \"Rahmen füllen\"";
            w.click(fuellen);
            EXPECT_TRUE(w.isEnabled(farbe));
            w.click(zweites(w, QStringLiteral("+ a&bs. Höhe")));
            w.click(antwort::steuerung(w, QStringLiteral("&OK")));
        });
    });
    const auto pruefen = [] {
        const rks& p = *bohrprofile[1];
        EXPECT_DOUBLE_EQ(p.txtabstd2, 3.25);
        // 0 is the stored value for left alignment.
        EXPECT_EQ(p.txtlmr2, 0);
        EXPECT_EQ(p.txtuntstrich2, 5);
        EXPECT_EQ(p.txtmitrahmen2, 5);
        EXPECT_EQ(p.mitrahmenfarbe2, 5);
        EXPECT_EQ(p.arttxtabshoehe2, 2);
        // Off in column 1, although it was switched on for column 2 under the same caption.
        EXPECT_EQ(p.txtuntstrich1, 6) << "column 1 keeps its own";
    };
    pruefen();
    // The preset is a global value apart from the profile. It is checked before the reload, and
    // its effect on a new profile after it.
    EXPECT_DOUBLE_EQ(txtabstd2standard, 3.25);
    speichernundladen(QStringLiteral("spalte2.kzq"));
    pruefen();
    neuesprofil(QStringLiteral("B 2"));
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_DOUBLE_EQ(bohrprofile[2]->txtabstd2, 3.25) << "a new profile takes the preset";
}

// The name/height label format: the alignment and the distances in
// millimetres come back as typed; "&Abbruch" keeps the format.
TEST_F(Verfuellpruefung, NameHeightFormatComesBackAndCancelKeepsIt)
{
    neuesprofil(QStringLiteral("B 1"));
    // Turns a label into the id of the field behind it, while the dialog is shown.
    const auto feld = [](const char* label) {
        return 100 + buildersteuerungohneblanks(QString::fromUtf8(label)) + 1;
    };
    immenue(1, QStringLiteral("Einst. Be&zeichnung/Höhe"), [&] {
        dialog([feld](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Bezeichnung / Höhe"));
            w.selectItem(antwort::liste(w), 2); // "linksbündig"
            w.typeText(feld("Bezeichnung [mm] über OK Profil:"), QStringLiteral("6.0"));
            w.typeText(feld("Höhe [mm] über OK Profil:"), QStringLiteral("3.5"));
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
        });
    });
    const QString format = bohrprofile[1]->artbezeichnunghoehe;
    // The format starts with the alignment, counted from 1: list entry 2 is stored as 3.
    EXPECT_TRUE(format.startsWith(QStringLiteral("3 #"))) << format.toStdString();
    EXPECT_TRUE(format.endsWith(QLatin1Char('#'))) << format.toStdString();
    // The stored distance is a multiple of the character size, not a length in millimetres:
    // multiple × size × 0.1 gives the millimetres. At size 35, for example, 6.0 mm is stored as
    // about 1.714, which gives 5.999 again.
    EXPECT_NEAR(getteilstring(format, 2, u'#').toDouble() * schriftgroessebezeichnung * 0.1, 6.0, 0.01)
        << format.toStdString();
    EXPECT_GT(getteilstring(format, 3, u'#').toDouble(), 0.0) << format.toStdString();

    speichernundladen(QStringLiteral("bezeichnung.kzq"));
    // Compared as text, since the document must return the format unchanged and not just an equal
    // number.
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, format);
    immenue(1, QStringLiteral("Einst. Be&zeichnung/Höhe"), [&] {
        dialog([feld](TemplateDialog& w) {
            EXPECT_EQ(w.currentIndex(antwort::liste(w)), 2);
            // Wider than the comparison above, because this number has gone through the stored
            // multiple and the rounding of the display.
            EXPECT_NEAR(zahl(w, feld("Bezeichnung [mm] über OK Profil:")), 6.0, 0.05);
            EXPECT_NEAR(zahl(w, feld("Höhe [mm] über OK Profil:")), 3.5, 0.05);
            w.selectItem(antwort::liste(w), 0);
            w.typeText(feld("Höhe [mm] über OK Profil:"), QStringLiteral("9"));
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("&Abbruch")));
        });
    });
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, format);
}

// The side-text settings: "&Abbruch" right away changes nothing; a colour
// chosen and then "&Abbruch" keeps that pass's changes in this profile but
// copies nothing to the others, even when "&für alle" was confirmed.
TEST_F(Verfuellpruefung, SideTextSettingsCancelCopiesNothing)
{
    neuesprofil(QStringLiteral("B 1"));
    neuesprofil(QStringLiteral("B 2"));
    ASSERT_EQ(anzbohrprofile, 2);
    // A copy of the profile's values, not a reference, so it keeps the state from before the
    // edits.
    const rkswerte vorher1 = *bohrprofile[1];
    // Returns at the first match, which is the distance of column 1. A missing field is reported
    // as a failure, and the 0 only completes the function.
    const auto abstandfeld = [] {
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.startsWith(QStringLiteral("Abstand vom linken Profilrand")))
                return 100 + i + 1;
        ADD_FAILURE() << "no distance field";
        return 0;
    };
    immenue(1, QStringLiteral("&Einst. Texte links"), [&] {
        dialog([abstandfeld](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Texteinstellungen"));
            w.typeText(abstandfeld(), QStringLiteral("7.5"));
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("&rechtsbündig")));
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("&Abbruch")));
        });
    });
    EXPECT_DOUBLE_EQ(bohrprofile[1]->txtabstd1, vorher1.txtabstd1);
    EXPECT_EQ(bohrprofile[1]->txtlmr1, vorher1.txtlmr1);

    immenue(2, QStringLiteral("&Einst. Texte links"), [&] {
        dialog([abstandfeld](TemplateDialog& w) {
            w.typeText(abstandfeld(), QStringLiteral("2.75"));
            // The question this brings up has no answer queued and counts as confirmed here; the
            // test of the declined copy queues a 2 for it.
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("&für alle")));
        });
        dialog([this](TemplateDialog& w) {
            // The colour is queued just before the button that opens the colour dialog. That
            // button ends this pass and takes its fields, so they stay in spite of the later
            // "&Abbruch".
            farben.push_back(0x102030);
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("Textfarbe")));
        });
        dialog([](TemplateDialog& w) { w.click(100 + buildersteuerungohneblanks(QStringLiteral("&Abbruch"))); });
    });
    EXPECT_EQ(texte, QStringList{QStringLiteral("Einstellungen für alle übernehmen ?")});
    // Exactly one colour dialog was opened, and its title below names the text colour of column 1.
    ASSERT_EQ(farbtitel.size(), 1);
    EXPECT_TRUE(farbtitel[0].contains(QStringLiteral("Textfarbe \"links\" 1"))) << farbtitel[0].toStdString();
    const rks& p2 = *bohrprofile[2];
    EXPECT_DOUBLE_EQ(p2.txtabstd1, 2.75) << "the pass's fields stay taken";
    // The chosen 0x102030 is split into its three bytes in the order 0x10, 0x20, 0x30.
    EXPECT_EQ(p2.textli_1_txtfarbe, (rcolor_ext{0x10, 0x20, 0x30}));
    const rks& p1 = *bohrprofile[1];
    // Profile 1 still has the values recorded at the start: the confirmed copy is carried out only
    // when the dialog is not cancelled.
    EXPECT_DOUBLE_EQ(p1.txtabstd1, vorher1.txtabstd1) << "nothing copied to the other profile";
    EXPECT_EQ(p1.textli_1_txtfarbe, vorher1.textli_1_txtfarbe) << "nothing copied to the other profile";
}

// ---------------------------------------------------------------------------
// The copy-to-all form

/// Two borehole profiles and a well.
class Verfuellfueralle : public Verfuellpruefung
{
  protected:
    void SetUp() override
    {
        Verfuellpruefung::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it has to be
        // asked for before work goes on with a program that may not have started.
        if (HasFatalFailure())
            return;
        neuesprofil(QStringLiteral("B 1"));
        neuesprofil(QStringLiteral("B 2"));
        // The well is made last and lands in bohrprofile[3]. Loops up to 2 in the tests below mean
        // the borehole profiles, loops up to 3 include the well.
        neuerbrunnen(QStringLiteral("BR 1"));
        ASSERT_EQ(anzbohrprofile, 3);
        ASSERT_EQ(bohrprofile[3]->bohrung_brunnen, 1);
        // Making the profiles has changed the document. From this state a test can see whether its
        // own steps mark it as changed.
        datengesichert = true;
        texte.clear();
        meldungen.clear();
    }

    /// The form opened by "&für alle" of the selection; `schritte` acts in
    /// it. A "für alle" button ends the form and it comes back, where
    /// "&Schließen" closes it after `danach` has acted; without `zurueck`,
    /// `schritte` closes the form itself.
    void form(std::function<void(TemplateDialog&)> schritte, bool zurueck = true,
              std::function<void(TemplateDialog&)> danach = {})
    {
        // Entry 3 of the selection opens the form.
        eintrag(3);
        dialog([this, schritte, zurueck, danach](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Für alle Bodenprofile"));
            schritte(w);
            // The caller's steps left the form open, so it is closed here and does not come back.
            if (!w.isEnded())
                w.click(steuerung(QStringLiteral("&Schließen")));
            else if (zurueck)
                dialoge.push_front([danach](TemplateDialog& v) {
                    EXPECT_EQ(v.title(), QStringLiteral("Für alle Bodenprofile"));
                    // danach may end the form once more by another "für alle". Only one return is
                    // provided for here, so it must then queue the closing step itself.
                    if (danach)
                        danach(v);
                    if (!v.isEnded())
                        v.click(steuerung(QStringLiteral("&Schließen")));
                });
        });
        eintrag(2);
        ausfuehren(305);
    }
    /// The first "für alle" button after the control whose text is `text`.
    static int fuerallenach(const QString& text)
    {
        const int n = buildersteuerungohneblanks(text);
        EXPECT_NE(n, 0) << "no control " << text.toStdString();
        // The n in the condition stops the loop at once when the text was not found; otherwise it
        // would start at control 1 and return an unrelated button.
        for (int i = n + 1; n && i <= mydiajobu->getanza(); ++i) {
            // A copy, since remove changes the string in place. With the ampersands gone, the
            // caption matches wherever its shortcut letter is.
            QString s = mydiajobu->control(i).stri;
            if (s.remove(QLatin1Char('&')).trimmed() == QStringLiteral("für alle"))
                return 100 + i;
        }
        ADD_FAILURE() << "no button after " << text.toStdString();
        return 0;
    }
    // Relies on the field being the control directly behind its label.
    static int feldnach(const QString& label) { return steuerung(label) + 1; }
    // Clicks only when the state differs, as a click toggles. The check at the end also catches a
    // box that did not react.
    static void ankreuzen(TemplateDialog& w, const QString& text, bool an)
    {
        const int id = steuerung(text);
        if (w.isChecked(id) != an)
            w.click(id);
        EXPECT_EQ(w.isChecked(id), an) << text.toStdString();
    }
};

// A count of 300 characters per line is stored as 255 in every profile and
// shown as 255 when the form comes back; new profiles take the applied
// values as their presets.
TEST_F(Verfuellfueralle, CharacterCountIsLimitedAndNewProfilesTakeThePresets)
{
    const QString anschlaege = QStringLiteral("Anzahl Anschläge bei mehrzeilig:");
    // The steps capture by reference; form runs the command before it returns, so the locals of
    // the test are still alive.
    form(
        [&](TemplateDialog& w) {
            w.click(steuerung(QStringLiteral("&zweizeilig")));
            w.typeText(feldnach(anschlaege), QStringLiteral("300"));
            // The button behind the count applies the line mode as well, as the profiles checked
            // below show.
            w.click(fuerallenach(anschlaege));
        },
        true,
        [&](TemplateDialog& v) {
            // The field was typed as 300, so the form must have been filled again from the limited
            // value.
            EXPECT_EQ(v.text(feldnach(anschlaege)).trimmed(), QStringLiteral("255")) << "the field shows 255";
            ankreuzen(v, QStringLiteral("&Kurztexte eintragen"), true);
            // Queued before the click, because this second "für alle" ends the form again and form
            // has provided for one return only.
            dialoge.push_front([](TemplateDialog& x) { x.click(steuerung(QStringLiteral("&Schließen"))); });
            v.click(fuerallenach(QStringLiteral("&Kurztexte eintragen")));
        });
    EXPECT_EQ(texte, (QStringList{kUebernommen, kUebernommen}));
    // Only the two borehole profiles are looked at.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(bohrprofile[i]->maxanschlaege, 255) << i;
        EXPECT_EQ(bohrprofile[i]->mehrzeilig, 102) << i;
        EXPECT_EQ(bohrprofile[i]->kurztextnehmen, 5) << i;
    }
    EXPECT_EQ(maxanschlaegestandard, 255);

    neuesprofil(QStringLiteral("B 3"));
    ASSERT_EQ(anzbohrprofile, 4);
    // The new profile follows the well and so takes slot 4. It had no part in the copying, so its
    // 255 can come from the preset alone.
    EXPECT_EQ(bohrprofile[4]->maxanschlaege, 255) << "a new profile takes the preset";
    EXPECT_EQ(bohrprofile[4]->mehrzeilig, 102);
    EXPECT_EQ(bohrprofile[4]->kurztextnehmen, 5);
}

// A profile deleted in this session leaves its slot for the next new one;
// that profile takes the presets as they are when it is made, not as they
// were when the slot was last cleared.
TEST_F(Verfuellfueralle, ANewProfileInTheSlotOfADeletedOneTakesThePresets)
{
    neuesprofil(QStringLiteral("B 3"));
    ASSERT_EQ(anzbohrprofile, 4);
    // The preset at program start. It differs from the 120 applied later, which is what makes the
    // two sources distinguishable.
    EXPECT_EQ(bohrprofile[4]->maxanschlaege, 50);
    // Entry 7 is the third borehole profile of the list. It sits in bohrprofile[4], because the
    // well in slot 3 is listed elsewhere.
    eintrag(7);
    knopf(QStringLiteral("&löschen"));
    antwort(1);
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 3);
    // The deleted profile's object is still there. It is what the next new profile could take old
    // values from.
    ASSERT_TRUE(bohrprofile[4]) << "the slot is kept for the next profile";

    const QString anschlaege = QStringLiteral("Anzahl Anschläge bei mehrzeilig:");
    form([&](TemplateDialog& w) {
        w.click(steuerung(QStringLiteral("&zweizeilig")));
        w.typeText(feldnach(anschlaege), QStringLiteral("120"));
        w.click(fuerallenach(anschlaege));
    });
    ASSERT_EQ(maxanschlaegestandard, 120);

    neuesprofil(QStringLiteral("B 4"));
    ASSERT_EQ(anzbohrprofile, 4);
    EXPECT_EQ(bohrprofile[4]->bez.trimmed(), QStringLiteral("B 4"));
    // A slot still filled from the moment of the deletion would give 50 here.
    EXPECT_EQ(bohrprofile[4]->maxanschlaege, 120) << "the new profile takes the preset";
    EXPECT_EQ(bohrprofile[4]->mehrzeilig, 102);
}

// A negative count is stored as 0; the form shows the presets it applied.
TEST_F(Verfuellfueralle, NegativeCountIsZeroAndTheFormShowsThePresets)
{
    const QString anschlaege = QStringLiteral("Anzahl Anschläge bei mehrzeilig:");
    const QString grundwasser = QStringLiteral("Abstand Grundwasser [m]:");
    form([&](TemplateDialog& w) {
        w.typeText(feldnach(anschlaege), QStringLiteral("-5"));
        w.click(fuerallenach(anschlaege));
    });
    form([&](TemplateDialog& w) {
        // Typed with a comma and shown with a point further down: "1,5" comes back as "1.50".
        w.typeText(feldnach(grundwasser), QStringLiteral("1,5"));
        w.click(fuerallenach(grundwasser));
    });
    EXPECT_EQ(texte, (QStringList{kUebernommen, kUebernommen}));
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(bohrprofile[i]->maxanschlaege, 0) << i;
    // The groundwater distance applies to the well too, so all three are checked.
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(bohrprofile[i]->gwabstdvomprofil, 1.5, 1e-6) << i;
    // The form is opened only to be read. It is closed inside the steps, hence false: no return is
    // to be waited for.
    form([&](TemplateDialog& w) {
        EXPECT_EQ(w.text(feldnach(anschlaege)).trimmed(), QStringLiteral("0"));
        EXPECT_EQ(w.text(feldnach(grundwasser)).trimmed(), QStringLiteral("1.50"));
        w.click(steuerung(QStringLiteral("&Schließen")));
    }, false);
}

// A groundwater distance that differs from every entry by only 0.0005 is
// written without an undo step: one undo goes back before the step that
// changed the distances.
TEST_F(Verfuellfueralle, TinyGroundwaterChangeTakesNoUndoStep)
{
    const QString label = QStringLiteral("Abstand Grundwasser [m]:");
    // The starting values are recorded instead of being assumed; they are what the single undo has
    // to bring back.
    std::vector<float> vorher;
    for (int i = 1; i <= 3; ++i)
        vorher.push_back(bohrprofile[i]->gwabstdvomprofil);
    form([&](TemplateDialog& w) {
        w.typeText(feldnach(label), QStringLiteral("2.5"));
        w.click(fuerallenach(label));
    });
    form([&](TemplateDialog& w) {
        // 0.0005 away from the 2.5 all three profiles now have, so the change is small for each of
        // them.
        w.typeText(feldnach(label), QStringLiteral("2.5005"));
        w.click(fuerallenach(label));
    });
    // The tolerance is fine enough to tell 2.5005 from 2.5: the value is written although no undo
    // step is taken.
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(bohrprofile[i]->gwabstdvomprofil, 2.5005, 1e-5) << i;
    EXPECT_FALSE(datengesichert);
    // If the small change had its own step, this one undo would lead to 2.5 and not to the values
    // recorded at the start.
    ausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(bohrprofile[i]->gwabstdvomprofil, vorher[size_t(i - 1)], 1e-6) << i;
}

// Closing with Escape stores the three check-box presets of page 1 and the
// label format when valid, and changes no profile.
TEST_F(Verfuellfueralle, EscapeStoresThePageOnePresetsButNoProfile)
{
    // Copies of the plain values of each profile, taken before the form is opened.
    std::vector<rkswerte> vorher;
    for (int i = 1; i <= 3; ++i)
        vorher.push_back(static_cast<const rkswerte&>(*bohrprofile[i]));
    form(
        [](TemplateDialog& w) {
            ankreuzen(w, QStringLiteral("&Kurztexte eintragen"), true);
            ankreuzen(w, QStringLiteral("&Bodengruppe eintragen"), true);
            // List entry 1 becomes the leading 2 of the format checked below.
            w.selectItem(antwort::liste(w), 1); // "rechtsbündig"
            w.typeText(feldnach(QStringLiteral("Bezeichnung [mm] über OK Profil:")), QStringLiteral("5"));
            w.typeText(feldnach(QStringLiteral("Höhe [mm] über OK Profil:")), QStringLiteral("2"));
            // Ends the form without a "für alle", so it does not come back; hence the false below.
            w.pressEscape();
        },
        false);
    EXPECT_EQ(kurztextnehmenstandard, 5);
    EXPECT_EQ(bodengruppenehmenstandard, 5);
    EXPECT_TRUE(artbezeichnunghoehestandard.startsWith(QStringLiteral("2 #")))
        << artbezeichnunghoehestandard.toStdString();
    // The well is included: the presets are stored globally and must not reach any of the three.
    for (int i = 1; i <= 3; ++i) {
        const rks& p = *bohrprofile[i];
        const rkswerte& v = vorher[size_t(i - 1)];
        EXPECT_EQ(p.kurztextnehmen, v.kurztextnehmen) << i;
        EXPECT_EQ(p.bodengruppenehmen, v.bodengruppenehmen) << i;
        EXPECT_EQ(p.homogenbereichnehmen, v.homogenbereichnehmen) << i;
        EXPECT_EQ(p.artbezeichnunghoehe, v.artbezeichnunghoehe) << i;
    }
    EXPECT_TRUE(texte.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();

    // A label distance that is no number leaves the stored format.
    const QString format = artbezeichnunghoehestandard;
    form(
        [](TemplateDialog& w) {
            // Another alignment is chosen along with the unusable distance. It would give "3 #",
            // so the comparison shows that the format is kept or replaced as a whole.
            w.selectItem(antwort::liste(w), 2);
            w.typeText(feldnach(QStringLiteral("Höhe [mm] über OK Profil:")), QStringLiteral("hoch"));
            w.pressEscape();
        },
        false);
    EXPECT_EQ(artbezeichnunghoehestandard, format);
}

// The side-text depth switch takes no undo step of its own.
TEST_F(Verfuellfueralle, SideTextSwitchTakesNoUndoStep)
{
    for (int i = 1; i <= 3; ++i) {
        rks& p = *bohrprofile[i];
        // Each profile gets one side text by hand, with its depth switched on (5), so the switch
        // in the form has something to change.
        p.txtct1 = 1;
        p.txtli1[1].tiefe = 1.0f;
        p.txtli1[1].txtli = QStringLiteral("Probe");
        p.txtli1[1].mittiefe = 5;
    }
    // A first step that takes an undo snapshot: the height offset.
    form([](TemplateDialog& w) {
        w.typeText(feldnach(QStringLiteral("Höhenversatz [m]")), QStringLiteral("0.75"));
        w.click(fuerallenach(QStringLiteral("Höhenversatz [m]")));
    });
    form([](TemplateDialog& w) {
        w.click(steuerung(QStringLiteral("Tiefen &nicht eintragen")));
        w.click(fuerallenach(QStringLiteral("Tiefen &nicht eintragen")));
    });
    // 6 is off. This has to hold first: an undo that brings back the height offset says nothing
    // about the switch if the switch did not work.
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(bohrprofile[i]->txtli1[1].mittiefe, 6) << i;
    // One undo goes back before the height offset: the switch had no step.
    ausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(bohrprofile[i]->hoeheversatz, 0.0, 1e-6) << i;
}

// The form shows the presets: the line mode and depth switches applied,
// the side-text depth switch, the height offset. "&Kurztexte" für alle also
// keeps the depth switch of page 2 as the preset without writing it into
// any profile.
TEST_F(Verfuellfueralle, TheFormShowsWhatWasApplied)
{
    // Recorded per profile, to show later that the switch changed as a preset did not reach them.
    std::vector<qint32> tiefenvorher;
    for (int i = 1; i <= 3; ++i)
        tiefenvorher.push_back(bohrprofile[i]->artabshoeherks);
    form([](TemplateDialog& w) {
        // The depth switch is set, but the button pressed next belongs to "&Kurztexte". The switch
        // is thus not applied itself, only kept.
        w.click(steuerung(QStringLiteral("ab&solute Tiefen zusätzlich")));
        w.click(fuerallenach(QStringLiteral("&Kurztexte eintragen")));
    });
    EXPECT_EQ(artabshoeherksstandard, 2);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(bohrprofile[i]->artabshoeherks, tiefenvorher[size_t(i - 1)]) << i;

    form([](TemplateDialog& w) {
        // From here on one setting is applied per opening, so that the last opening has to show
        // values from several separate passes.
        w.click(steuerung(QStringLiteral("mehrzeilig Text A1 &getrennt")));
        w.click(fuerallenach(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")));
    });
    form([](TemplateDialog& w) {
        w.click(steuerung(QStringLiteral("Tiefen &nicht eintragen")));
        w.click(fuerallenach(QStringLiteral("Tiefen &nicht eintragen")));
    });
    form([](TemplateDialog& w) {
        // Negative with a comma: the sign must survive and the display must use a point and two
        // decimals, "-1.50".
        w.typeText(feldnach(QStringLiteral("Höhenversatz [m]")), QStringLiteral("-1,5"));
        w.click(fuerallenach(QStringLiteral("Höhenversatz [m]")));
    });
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(bohrprofile[i]->mehrzeilig, 104) << i;
    form(
        [](TemplateDialog& w) {
            EXPECT_TRUE(w.isChecked(steuerung(QStringLiteral("ab&solute Tiefen zusätzlich"))));
            EXPECT_TRUE(w.isChecked(steuerung(QStringLiteral("mehrzeilig Text A1 &getrennt"))));
            // The line modes exclude each other, so the one not chosen is checked too.
            EXPECT_FALSE(w.isChecked(steuerung(QStringLiteral("&einzeilig"))));
            EXPECT_TRUE(w.isChecked(steuerung(QStringLiteral("Tiefen &nicht eintragen"))));
            EXPECT_FALSE(w.isChecked(steuerung(QStringLiteral("&Tiefen eintragen"))));
            EXPECT_EQ(w.text(feldnach(QStringLiteral("Höhenversatz [m]"))).trimmed(), QStringLiteral("-1.50"));
            w.click(steuerung(QStringLiteral("&Schließen")));
        },
        false);
}

// The label distances are shown in millimetres from the preset, through the
// character size of the name, and go back to every entry the same way.
TEST_F(Verfuellfueralle, LabelPresetIsShownInMillimetres)
{
    // Fixed so that the factor between the stored multiple and millimetres is known: 35 × 0.1 =
    // 3.5.
    schriftgroessebezeichnung = 35;
    artbezeichnunghoehestandard = QStringLiteral("3 #2.000#1.000#");
    form([](TemplateDialog& w) {
        EXPECT_EQ(w.currentIndex(antwort::liste(w)), 2);
        // 2.000 × 3.5 = 7.0 mm. The leading 3 of the format selects list entry 2 in the same way.
        EXPECT_NEAR(zahl(w, feldnach(QStringLiteral("Bezeichnung [mm] über OK Profil:"))), 7.0, 1e-9);
        // The way back: 10.5 mm divided by 3.5 gives 3.000, which the format of each profile must
        // show in its second part.
        w.typeText(feldnach(QStringLiteral("Bezeichnung [mm] über OK Profil:")), QStringLiteral("10,5"));
        w.click(fuerallenach(QStringLiteral("Höhe [mm] über OK Profil:")));
    });
    EXPECT_EQ(texte, QStringList{kUebernommen});
    for (int i = 1; i <= 3; ++i) {
        const QString f = bohrprofile[i]->artbezeichnunghoehe;
        EXPECT_TRUE(f.startsWith(QStringLiteral("3 #3.000#"))) << i << " " << f.toStdString();
    }
}

// The side-text dialog's "&für alle" answered "nein" copies nothing; the
// fill colour of column 1 is chosen in its own colour dialog.
TEST_F(Verfuellpruefung, SideTextCopyDeclinedStaysInTheProfile)
{
    neuesprofil(QStringLiteral("B 1"));
    neuesprofil(QStringLiteral("B 2"));
    // Compared with at the end to show that the refused copy left profile 1 alone.
    const rkswerte vorher1 = *bohrprofile[1];
    boxantworten.push_back(2); // "nein"
    immenue(2, QStringLiteral("&Einst. Texte links"), [&] {
        dialog([](TemplateDialog& w) {
            // The frame is ticked before its filling, and the filling before the colour is asked
            // for in the next step.
            w.click(antwort::steuerung(w, QStringLiteral("mit &Rahmen")));
            w.click(antwort::steuerung(w, QStringLiteral("Rahmen &füllen")));
            w.click(antwort::steuerung(w, QStringLiteral("&für alle")));
        });
        dialog([this](TemplateDialog& w) {
            // The dialog has come back after the declined question. Without a number the search
            // takes the first "&Farbe", that of column 1.
            farben.push_back(0xA0B0C0);
            w.click(antwort::steuerung(w, QStringLiteral("&Farbe")));
        });
        dialog([](TemplateDialog& w) { w.click(antwort::steuerung(w, QStringLiteral("&OK"))); });
    });
    ASSERT_EQ(farbtitel.size(), 1);
    // This title names the texts and not the text colour, so the fill colour has been asked for
    // and not the other one.
    EXPECT_TRUE(farbtitel[0].contains(QStringLiteral("Texte \"links\" 1"))) << farbtitel[0].toStdString();
    const rks& p2 = *bohrprofile[2];
    // Declining the copy does not discard the edit: the profile that was opened has taken its own
    // settings.
    EXPECT_EQ(p2.txtmitrahmen1, 5);
    EXPECT_EQ(p2.mitrahmenfarbe1, 5);
    // 0xA0B0C0 is split into bytes in the same order, 0xA0, 0xB0, 0xC0.
    EXPECT_EQ(p2.txtlifarbe1, (rcolor_ext{0xA0, 0xB0, 0xC0}));
    const rks& p1 = *bohrprofile[1];
    EXPECT_EQ(p1.txtmitrahmen1, vorher1.txtmitrahmen1) << "declined: nothing copied";
    EXPECT_EQ(p1.txtlifarbe1, vorher1.txtlifarbe1) << "declined: nothing copied";
    speichernundladen(QStringLiteral("farbe.kzq"));
    // The fill colour and the switch that makes it count are both in the document.
    EXPECT_EQ(bohrprofile[2]->txtlifarbe1, (rcolor_ext{0xA0, 0xB0, 0xC0}));
    EXPECT_EQ(bohrprofile[2]->mitrahmenfarbe1, 5);
}

} // namespace
