// The head-data entry of a SEP data file, control by control, as the user
// meets it: the type choice with its buttons and the current type as the
// default; what each page shows when it opens (every shown field brought to
// its column width, even when the page is then cancelled) and at its next
// opening after OK, cancel and Escape; the width limits of the one-page
// types; the information buttons that show their texts while the page stays
// open; number edits that refuse their input with the engine's message and
// keep the page and its values; the paged HY and BV entry going back and
// cancelling; and the commas in the depths that become points.
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "sep/sepkopfdialoge.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

// Gives gtest a std::string, so a failed comparison prints readable UTF-8 and the expected side
// can be a plain literal.
std::string s8(const QString& s) { return s.toStdString(); }

// Turns a literal of this source file into a QString. The labels contain umlauts, so they have to
// be read as UTF-8 and not as Latin-1.
QString u8(const char* s) { return QString::fromUtf8(s); }

/// A text without its trailing blanks.
QString ohneende(QString s)
{
    // Strips plain blanks at the end and leaves leading ones. A right-aligned height such as "
    // 1.5" therefore keeps its blanks, and tests that read it trim it again.
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

/// The id of the n-th label reading `label`; 0 when there is none.
int labelid(TemplateDialog& d, const QString& label, int n = 1)
{
    // Both texts go through lesbar before they are compared. The short-circuit lets `--n` run only
    // on a match, so n counts matching labels: with n = 2 the first match lowers it to 1 and the
    // second to 0, which returns that id. The result depends on the order in which ids() lists the
    // controls.
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text && lesbar(d.text(id)) == lesbar(label) && --n == 0)
            return id;
    return 0;
}

/// The edit after the n-th label `label`, `weiter` edits further on.
int eingabe(TemplateDialog& d, const QString& label, int n = 1, int weiter = 0)
{
    // "After" means later in the order of ids(), not further right or down on the screen. The
    // search does not stop at the next label, so a large `weiter` runs on into the following rows.
    const int l = labelid(d, label, n);
    // An EXPECT is used because gtest's ASSERT macros need a function returning void. The failure
    // is recorded and 0 returned, which tippe takes as "nothing to type into".
    EXPECT_NE(l, 0) << "no label " << s8(label) << " in " << s8(d.title());
    if (!l)
        return 0;
    bool nach = false;
    for (int id : d.ids()) {
        if (id == l) {
            nach = true;
            continue;
        }
        // `weiter--` is evaluated for edits only, so other controls in between do not count. With
        // weiter = 1 the first edit compares 1 and leaves 0, and the second edit is returned.
        if (nach && d.type(id) == DialogControlType::Edit && weiter-- == 0)
            return id;
    }
    ADD_FAILURE() << "no edit after " << s8(label);
    return 0;
}
int eingabe(TemplateDialog& d, const char* label, int n = 1, int weiter = 0)
{
    return eingabe(d, u8(label), n, weiter);
}

/// What the edit after `label` shows, without trailing blanks.
QString zeigt(TemplateDialog& d, const char* label, int n = 1, int weiter = 0)
{
    // The blanks at the end are the padding to the column width. Removing them lets a test compare
    // the value itself, while the padding is checked on the object's fields.
    return ohneende(d.text(eingabe(d, label, n, weiter)));
}

// A default button has a control type of its own. Without the second comparison the current type
// would be missing from the button list of the type choice.
bool istknopf(TemplateDialog& d, int id)
{
    return d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton;
}

/// The information button of the row that `label` opens: a button "?"
/// after the label and before the next row's label; 0 when there is none.
int infoknopf(TemplateDialog& d, const char* label)
{
    // A missing label counts as a failure, while a row without a button simply gives 0, because
    // some tests expect exactly that.
    const int l = labelid(d, u8(label));
    EXPECT_NE(l, 0) << "no label " << label;
    bool nach = false;
    for (int id : d.ids()) {
        if (id == l) {
            nach = true;
            continue;
        }
        if (!nach)
            continue;
        // The next non-empty text ends the row, so the button of a later row is not taken for this
        // one. Empty texts are passed over, and edits between label and button do not matter.
        if (d.type(id) == DialogControlType::Text && !lesbar(d.text(id)).isEmpty())
            return 0;
        if (istknopf(d, id) && lesbar(d.text(id)) == QStringLiteral("?"))
            return id;
    }
    return 0;
}

/// The buttons of a dialog as the user reads them, in order.
QStringList knoepfe(TemplateDialog& d)
{
    // The lists expected by the tests are written without the ampersand and the padding blanks, in
    // contrast to the texts used for pressing a button.
    QStringList k;
    for (int id : d.ids())
        if (istknopf(d, id))
            k << lesbar(d.text(id));
    return k;
}

// `knopf` is the button's text as steuerelement looks it up, including the ampersand. If the
// button is missing, the ASSERT leaves this helper only, and the calling page handler carries on
// with its next statement.
void druecke(TemplateDialog& d, const char* knopf)
{
    const int id = steuerelement(d, u8(knopf));
    ASSERT_NE(id, 0) << "no button " << knopf << " in " << s8(d.title());
    EXPECT_TRUE(d.click(id)) << knopf;
}

void tippe(TemplateDialog& d, const char* label, const QString& text, int n = 1, int weiter = 0)
{
    // eingabe has already reported a missing label or edit, so id 0 is skipped without a second
    // message. An empty `text` is a valid input and empties the edit.
    const int id = eingabe(d, label, n, weiter);
    if (id) {
        EXPECT_TRUE(d.typeText(id, text)) << label;
    }
}

/// A box or dialog shown on top of a page, line by line.
struct Kasten {
    platform::ModalKind art = platform::ModalKind::MessageBox;
    QString titel;
    QStringList zeilen;
    // Joins title and lines into one line for failure messages, for example "Reelle Zahl: first /
    // second".
    std::string alles() const { return s8(titel + QStringLiteral(": ") + zeilen.join(QStringLiteral(" / "))); }
};

// Breaks a text at "|", carriage return and line feed, where a run of them counts as one break.
// Pieces are trimmed and blank ones dropped, so "a|b\r\n c " becomes a, b, c. Box texts and label
// texts can then be compared as the same kind of list.
QStringList zeilenvon(const QString& text)
{
    QStringList z;
    for (const QString& s : text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            z << s.trimmed();
    return z;
}

/// Queues an answer for the next box or dialog: notes its title and lines
/// and closes it with its first button.
void kastenmerken(std::vector<Kasten>* liste)
{
    // Queue this before the click that opens the box, because the box is answered while that click
    // is still running. The responder keeps the bare pointer, so the list has to live until the
    // answer has been used.
    platform::queueResponder([liste](platform::ModalRequest& r) {
        Kasten k;
        k.art = r.kind;
        k.titel = r.title;
        // An information text or message may come as a template dialog or as a message box. For a
        // dialog the lines are gathered from its text controls in order, for a box they come from
        // the request's text.
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            k.titel = d.title();
            int erster = 0;
            for (int id : d.ids()) {
                if (istknopf(d, id)) {
                    if (!erster)
                        erster = id;
                } else if (d.type(id) == DialogControlType::Text) {
                    k.zeilen << zeilenvon(d.text(id));
                }
            }
            liste->push_back(k);
            // A dialog without a button is left by Escape, so it does not stay open and block the
            // test.
            if (erster)
                d.click(erster);
            else
                d.pressEscape();
            return 0;
        }
        // A message box has no controls to click here. Its answer is the returned number, whereas
        // the dialog branch has already acted on the dialog itself and returns 0.
        k.zeilen = zeilenvon(r.text);
        liste->push_back(k);
        return 1;
    });
}

// The button texts of the type choice as druecke looks them up: with the ampersand of the shortcut
// and filled with blanks to 25 characters. Changing the padding or the shortcut in the dialog
// means changing it here as well.
const char* const kIG = "Ingenieurgeologie (&IG)  ";
const char* const kGE = "Allgemeine Geologie (&GE)";
const char* const kSE = "Rohstofferkundung (&SE)  ";
const char* const kHY = "Hydrogeologie (&HY)      ";
const char* const kBV = "Erdölgeologie (&BV)      ";

// Shared base of the test groups. A test queues its answers in the order in which the dialogs will
// open, first the type choice and then the pages, and calls dateneingabe, which uses them up one
// by one. The helpers are public because verweigern, a free function, calls them from outside.
class SepKopfDlgPruefBasis : public ::testing::Test
{
  public:
    // The queue is shared beyond a single test, so answers left by an earlier one must not reach
    // this test's first dialog.
    void SetUp() override { platform::clearResponders(); }
    void TearDown() override
    {
        // An answer still waiting means that an expected dialog did not open. The queue is cleared
        // after the check, so the failure stays with this test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    /// Queues an answer that acts on the next page; its title is noted.
    void seite(std::function<void(TemplateDialog&)> handeln)
    {
        // `handeln` is copied, since it runs only later, inside dateneingabe. Whatever a handler
        // captures by reference must still exist then; the tests ensure this by calling
        // dateneingabe in the same scope.
        platform::queueResponder([this, handeln](platform::ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            // The title is noted before the handler runs, so it is in the list even when the
            // handler stops early at a failed ASSERT.
            titel << d.title();
            handeln(d);
            return 0;
        });
    }
    /// Queues the type choice answered with the button `knopf`.
    void typ(const char* knopf)
    {
        seite([knopf](TemplateDialog& d) { druecke(d, knopf); });
    }
    // Confirms a page without touching its edits, used to walk forward to a later page.
    void ok() { seite([](TemplateDialog& d) { druecke(d, "&OK"); }); }

    // Each test starts with its own object, as gtest builds the fixture anew. Within a test the
    // object keeps its changes, so cases that need untouched fields replace it.
    std::unique_ptr<tsepdat> d = tsepdat::create(250, 253, 1);
    // Titles of the pages answered through seite, in opening order. Boxes answered by kastenmerken
    // are not in it. Tests that run the entry more than once clear it in between.
    QStringList titel;
};

// The empty subclasses exist for their names: TEST_F uses the fixture class as the suite name, so
// the groups can be filtered and reported separately.
class SepKopfDlgPruefTyp : public SepKopfDlgPruefBasis
{
};
class SepKopfDlgPruefDialog : public SepKopfDlgPruefBasis
{
};
class SepKopfDlgPruefEingabe : public SepKopfDlgPruefBasis
{
};
class SepKopfDlgPruefSeiten : public SepKopfDlgPruefBasis
{
};

} // namespace

// ===========================================================================
// The type choice

TEST_F(SepKopfDlgPruefTyp, ShowsTheFiveTypesWithTheCurrentOneAsDefaultAndCancelChangesNothing)
{
    struct Fall {
        tartderdatei art;
        const char* vorgabe;
        // Leave by Escape instead of the cancel button; the cases alternate so both ways are
        // covered.
        bool escape;
    };
    const Fall faelle[] = {{ig_, "Ingenieurgeologie (IG)", false},
                           {ge_, "Allgemeine Geologie (GE)", true},
                           {se_, "Rohstofferkundung (SE)", false},
                           {hy_, "Hydrogeologie (HY)", true},
                           {bv_, "Erdölgeologie (BV)", false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorgabe);
        d->artderdatei = f.art;
        // Both values are shorter than their columns. If a page opened in spite of the cancel, the
        // easting would come back as "0000042" and the name with blanks behind it, and the checks
        // below would notice.
        d->namederbohrung = QStringLiteral("kurz");
        d->rechtswert = QStringLiteral("42");
        seite([&f](TemplateDialog& w) {
            EXPECT_EQ(s8(w.title()), "SEP-Datei");
            QStringList texte;
            QStringList vorgaben;
            for (int id : w.ids()) {
                if (w.type(id) == DialogControlType::Text)
                    texte << lesbar(w.text(id));
                if (w.type(id) == DialogControlType::DefaultButton)
                    vorgaben << lesbar(w.text(id));
            }
            EXPECT_TRUE(texte.contains(u8("Typ von SEP-Datei wählen"))) << s8(texte.join(QLatin1Char('/')));
            EXPECT_EQ(knoepfe(w), (QStringList{u8("Ingenieurgeologie (IG)"), u8("Allgemeine Geologie (GE)"),
                                               u8("Rohstofferkundung (SE)"), u8("Hydrogeologie (HY)"),
                                               u8("Erdölgeologie (BV)"), u8("Abbruch")}));
            // Comparing the whole list also catches a second default button or none at all.
            EXPECT_EQ(vorgaben, QStringList{u8(f.vorgabe)}) << "only the current type is the default button";
            if (f.escape)
                w.pressEscape();
            else
                druecke(w, "&Abbruch");
        });
        EXPECT_FALSE(dateneingabe(*d));
        EXPECT_EQ(d->artderdatei, f.art);
        EXPECT_EQ(s8(d->namederbohrung), "kurz") << "no page was shown, nothing is padded";
        EXPECT_EQ(s8(d->rechtswert), "42");
        EXPECT_EQ(titel, QStringList{QStringLiteral("SEP-Datei")});
        // The list would otherwise grow to two titles in the next round and fail the comparison
        // above.
        titel.clear();
    }
}

// ===========================================================================
// The one-page types

TEST_F(SepKopfDlgPruefDialog, PagesShowTheirFieldsAtTheirWidthsAndKeepThePaddingWhenCancelled)
{
    struct Fall {
        const char* knopf;
        const char* titel;
        // Which optional fields the page shows. `kommentar` stands for the comment line together
        // with the groundwater depth, since both are checked under this flag.
        bool projekt, kommentar, interpretation;
        const char* nummer; ///< the label of `lfdnr`
    };
    const Fall faelle[] = {
        {kGE, "Kopfdaten für GE-Bohrung", true, true, false, "Lfd. Nr."},
        {kIG, "Kopfdaten für IG-Bohrung", true, false, true, "Tagebuch Nr."},
        {kSE, "Kopfdaten für ISE-Bohrung", false, false, true, "Tagebuch Nr."},
    };
    // 8 + 40 = 48 characters, longer than the column of 40. The page should show the first 40:
    // "Bohrung " and 32 times x.
    const QString langername = QStringLiteral("Bohrung ") + QString(40, QLatin1Char('x'));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        // A fresh object for each page type is needed because opening a page changes the fields
        // for good, even if it is then cancelled. Reusing it would hide which page did the
        // padding.
        d = tsepdat::create(250, 253, 1);
        d->tk = QStringLiteral("58");
        d->aufschlussbez = QStringLiteral("Sch");
        d->namederbohrung = langername;
        d->projekt = QStringLiteral("P");
        d->rechtswert = QStringLiteral("42");
        d->hochwert = QStringLiteral("5712");
        d->hoehezuNN = QStringLiteral("1.5");
        d->koordfindung = QLatin1Char('F');
        d->lfdnr = QStringLiteral("7");
        d->comment = QString(90, QLatin1Char('k'));
        d->namejahrderinterpretation = QStringLiteral("Meier");
        d->ortderbohrung = QStringLiteral("Ort");
        d->gwflur = QStringLiteral("2.5");
        typ(f.knopf);
        seite([&f, &langername](TemplateDialog& w) {
            EXPECT_EQ(s8(w.title()), f.titel);
            EXPECT_EQ(s8(zeigt(w, "TK25")), "58");
            EXPECT_EQ(s8(zeigt(w, "AKBEZ")), "Sch");
            EXPECT_EQ(s8(zeigt(w, "Name der Bohrung")), s8(langername.left(40)));
            // Easting and northing are filled with zeros on the left to seven places, so 42
            // becomes 0000042. The height below is filled with blanks instead and therefore
            // trimmed before comparing.
            EXPECT_EQ(s8(zeigt(w, "Rechtswert")), "0000042");
            EXPECT_EQ(s8(zeigt(w, "Hochwert")), "0005712");
            EXPECT_EQ(s8(zeigt(w, "Höhe").trimmed()), "1.5");
            EXPECT_EQ(s8(zeigt(w, "Koordinatenfindung")), "F");
            EXPECT_EQ(s8(zeigt(w, f.nummer)), "7");
            EXPECT_EQ(labelid(w, u8("Projekt")) != 0, f.projekt);
            EXPECT_EQ(labelid(w, u8("Allgemeine Kommentarzeile")) != 0, f.kommentar);
            if (f.kommentar) {
                EXPECT_EQ(s8(zeigt(w, "Allgemeine Kommentarzeile")), std::string(80, 'k'));
                EXPECT_EQ(s8(zeigt(w, "GW-Flurabstand")), "2.5");
            }
            if (f.interpretation) {
                EXPECT_EQ(s8(zeigt(w, "Interpretation des SVs Name u. Jahr")), "Meier");
            }
            // Two edits are changed just before the cancel, so the checks after dateneingabe can
            // tell the padding, which stays, from typed input, which must be lost.
            tippe(w, "Name der Bohrung", QStringLiteral("verworfen"));
            tippe(w, "Koordinatenfindung", QStringLiteral("L"));
            druecke(w, "&Abbruch");
        });
        EXPECT_FALSE(dateneingabe(*d));
        // The shown fields stay brought to their widths; the typed values
        // are gone; fields the page does not show are left alone.
        EXPECT_EQ(s8(d->tk), "58  ");
        EXPECT_EQ(s8(d->aufschlussbez), "Sch     ");
        EXPECT_EQ(s8(d->namederbohrung), s8(langername.left(40)));
        EXPECT_EQ(s8(d->rechtswert), "0000042");
        EXPECT_EQ(s8(d->hochwert), "0005712");
        EXPECT_EQ(s8(d->hoehezuNN), "    1.5");
        EXPECT_EQ(d->koordfindung, QLatin1Char('F'));
        EXPECT_EQ(s8(d->lfdnr), "7   ");
        // A page that does not show the project must leave the single "P" as it was; a page that
        // shows it fills it to 40 characters. The following checks use the same pattern for
        // comment, interpretation and groundwater depth.
        EXPECT_EQ(s8(d->projekt), f.projekt ? s8(QStringLiteral("P").leftJustified(40)) : "P");
        // The comment had 90 characters. Shown, it is cut to 80, and the cut survives the cancel;
        // not shown, it keeps its 90.
        EXPECT_EQ(d->comment.size(), f.kommentar ? 80 : 90);
        EXPECT_EQ(s8(d->namejahrderinterpretation),
                  f.interpretation ? s8(QStringLiteral("Meier").leftJustified(15)) : "Meier");
        EXPECT_EQ(s8(d->gwflur), f.kommentar ? "2.5  " : "2.5");
        EXPECT_EQ(s8(d->ortderbohrung), "Ort");
    }
}

TEST_F(SepKopfDlgPruefDialog, EditsTakeNoMoreThanTheirColumnWidth)
{
    struct Fall {
        const char* knopf;
        const char* label;
        // A pointer to the member that the edit fills, so one loop can check different fields of
        // the object.
        QString tsepdat::*feld;
        int breite;
    };
    const Fall faelle[] = {
        {kGE, "TK25", &tsepdat::tk, 4},
        {kGE, "Name der Bohrung", &tsepdat::namederbohrung, 40},
        {kGE, "Bearbeiter", &tsepdat::bearbeiter, 18},
        {kGE, "A-Z:", &tsepdat::abisz, 2},
        {kGE, "Allgemeine Kommentarzeile", &tsepdat::comment, 80},
        {kIG, "Bohrzeit bis:", &tsepdat::bohrzeitbis, 8},
        {kIG, "Dateihinweise", &tsepdat::dateihinweise, 15},
        {kIG, "Interpretation des SVs Name u. Jahr", &tsepdat::namejahrderinterpretation, 15},
        {kSE, "Auftraggeber", &tsepdat::auftraggeber, 40},
    };
    // 30 different characters followed by 100 times z. The umlauts sit at positions 27 to 30, so
    // at widths of 40 and 80 a limit counted in UTF-8 bytes would show: 40 bytes would hold only
    // 36 of these characters.
    const QString lang = QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüß") + QString(100, QLatin1Char('z'));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.label);
        typ(f.knopf);
        seite([&f, &lang](TemplateDialog& w) {
            tippe(w, f.label, lang);
            // Checked while the page is open, so the limit has to hold in the edit itself and not
            // just when OK copies the value.
            EXPECT_LE(w.text(eingabe(w, f.label)).size(), f.breite) << "the edit holds more than its width";
            // Three letters go into a one-character edit, and the first of them must arrive in the
            // field, as checked after the OK.
            tippe(w, "Koordinatenfindung", QStringLiteral("LFK"));
            druecke(w, "&OK");
        });
        EXPECT_TRUE(dateneingabe(*d));
        // The object is not renewed between the cases. That does no harm, as each case types over
        // its own field and checks that field and the coordinate mark.
        EXPECT_EQ(s8((*d).*f.feld), s8(lang.left(f.breite)));
        EXPECT_EQ(d->koordfindung, QLatin1Char('L'));
    }
}

TEST_F(SepKopfDlgPruefDialog, NextOpeningShowsWhatOkKeptAndNotWhatCancelOrEscapeDropped)
{
    d->koordfindung = QLatin1Char('A');
    typ(kGE);
    seite([](TemplateDialog& w) {
        tippe(w, "Name der Bohrung", QStringLiteral("Bohrung A"));
        tippe(w, "Höhe", QStringLiteral("12.5"));
        tippe(w, "Koordinatenfindung", QStringLiteral("K"));
        // Typed with a comma on purpose: OK is expected to store "2.5", and the next opening must
        // show the point.
        tippe(w, "GW-Flurabstand", QStringLiteral("2,5"));
        tippe(w, "Aufschlussart", QStringLiteral("SK"));
        druecke(w, "&OK");
    });
    EXPECT_TRUE(dateneingabe(*d));
    // After OK the height stands as typed, without padding. It is brought to its width at the next
    // opening, which is why the same field is expected as "   12.5" at the end of this test.
    EXPECT_EQ(s8(d->hoehezuNN), "12.5");
    EXPECT_EQ(s8(d->gwflur), "2.5");

    typ(kGE);
    seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "Name der Bohrung")), "Bohrung A");
        EXPECT_EQ(s8(zeigt(w, "Höhe").trimmed()), "12.5");
        EXPECT_EQ(s8(zeigt(w, "Koordinatenfindung")), "K");
        EXPECT_EQ(s8(zeigt(w, "GW-Flurabstand")), "2.5");
        EXPECT_EQ(s8(zeigt(w, "Aufschlussart")), "SK");
        // These values are dropped by the cancel. The third opening has to show Bohrung A, K and
        // 12.5 again.
        tippe(w, "Name der Bohrung", QStringLiteral("Bohrung B"));
        tippe(w, "Koordinatenfindung", QStringLiteral("L"));
        tippe(w, "Höhe", QStringLiteral("99"));
        druecke(w, "&Abbruch");
    });
    EXPECT_FALSE(dateneingabe(*d));

    typ(kGE);
    seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "Name der Bohrung")), "Bohrung A");
        EXPECT_EQ(s8(zeigt(w, "Koordinatenfindung")), "K");
        EXPECT_EQ(s8(zeigt(w, "Höhe").trimmed()), "12.5");
        tippe(w, "Name der Bohrung", QStringLiteral("Bohrung C"));
        w.pressEscape();
    });
    EXPECT_FALSE(dateneingabe(*d));
    EXPECT_EQ(s8(d->namederbohrung.trimmed()), "Bohrung A");
    EXPECT_EQ(d->koordfindung, QLatin1Char('K'));
    // Four characters filled to seven with leading blanks. The padding comes from the later
    // openings, although both were cancelled.
    EXPECT_EQ(s8(d->hoehezuNN), "   12.5");
    // The chosen type is kept even though the last two entries were given up on their page.
    EXPECT_EQ(d->artderdatei, ge_);

    // The next type choice offers the type chosen last.
    seite([](TemplateDialog& w) {
        QStringList vorgaben;
        for (int id : w.ids())
            if (w.type(id) == DialogControlType::DefaultButton)
                vorgaben << lesbar(w.text(id));
        EXPECT_EQ(vorgaben, QStringList{u8("Allgemeine Geologie (GE)")});
        druecke(w, "&Abbruch");
    });
    EXPECT_FALSE(dateneingabe(*d));
}

TEST_F(SepKopfDlgPruefDialog, InformationButtonsShowTheirTextsWhileThePageStaysOpen)
{
    // The information texts are compared line by line and letter by letter, so any change of
    // wording in the dialogs has to be repeated in these lists.
    const QStringList koordinaten{u8("Üblich:"), u8("L = digitalisiert vom Lageplan"), u8("F = von Firma vorgegeben"),
                                  u8("K = von Karte abgelesen (mit Planzeiger)"), u8("A = eingemessen")};
    const QStringList aufschluss{u8("Üblich:"),
                                 u8("BA = Bohrung (allgemein)"),
                                 u8("BK = Kenrbohrung"),
                                 u8("BV = Kombination verschiedener Bohrverfahren"),
                                 u8("TG = Greiferbohrung"),
                                 u8("TP = Peilstangenbohrung (Sondierbohrung nach DIN: BS)"),
                                 u8("SK = Rammkernbohrung"),
                                 u8("SB = Schappenbohrung")};
    const auto eine = [](const char* s) { return QStringList{u8(s)}; };
    struct Info {
        const char* label;
        QStringList zeilen;
    };
    // The eight rows whose information button appears on the GE, IG and SE pages alike. IG and SE
    // add three more, which makes eleven buttons there.
    const std::vector<Info> gemeinsam{
        {"TK25", eine("Blatt-Nr. der Topografischen Karte (1:25.000)")},
        {"ARNUM", eine("Archivnummer")},
        {"AKBEZ", eine("Aufschluss-Kurzbezeichnung (z.B. Sch = Schurf, B = Bohrung, BS = Sondierbohrung)")},
        {"Rechtswert", eine("Rechtswert der Bohrung (7-stellig) in Gauß-Krüger-Koordinaten")},
        {"Hochwert", eine("Hochwert der Bohrung (7-stellig) in Gauß-Krüger-Koordinaten")},
        {"Koordinatenfindung", koordinaten},
        {"Höhe", eine("Höhe in NN")},
        {"Aufschlussart", aufschluss},
    };
    std::vector<Info> igse = gemeinsam;
    igse.push_back({"Koordinaten-System", eine("immer = 1 (Gauß-Krüger-Koordinaten")});
    igse.push_back({"Höhensystem", eine("immer = 1, wenn Höhe in mNN")});
    igse.push_back(
        {"Messverfahren", eine("= 0, wenn Bohrtiefenangaben vom Ansatzpunkt aus nach unten gemessen werden.")});
    // Rows that must have no information button. They guard against a button being assigned to the
    // wrong row, which the plain count would not reveal.
    const std::vector<const char*> ohneinfo{"Name der Bohrung", "Bohrfirma", "Bearbeiter", "Höhenfindung"};

    struct Fall {
        const char* knopf;
        const std::vector<Info>* infos;
    };
    for (const Fall& f : {Fall{kGE, &gemeinsam}, Fall{kIG, &igse}, Fall{kSE, &igse}}) {
        SCOPED_TRACE(f.knopf);
        // The page handler holds a share of the list and passes its bare pointer to kastenmerken.
        // The list lives to the end of the round, after dateneingabe has returned.
        auto gezeigt = std::make_shared<std::vector<Kasten>>();
        typ(f.knopf);
        seite([&f, gezeigt, &ohneinfo](TemplateDialog& w) {
            // Typed before the first information button is pressed. Finding the same text after
            // the last box proves that showing the boxes does not refill the page.
            tippe(w, "Name der Bohrung", QStringLiteral("vor den Hinweisen"));
            int knoepfemitfrage = 0;
            for (int id : w.ids())
                if (istknopf(w, id) && lesbar(w.text(id)) == QStringLiteral("?"))
                    ++knoepfemitfrage;
            EXPECT_EQ(knoepfemitfrage, int(f.infos->size())) << "one information button per row that has a text";
            for (const char* l : ohneinfo)
                EXPECT_EQ(infoknopf(w, l), 0) << l << " has an information button";
            for (const Info& i : *f.infos) {
                SCOPED_TRACE(i.label);
                const int k = infoknopf(w, i.label);
                ASSERT_NE(k, 0) << "no information button in the row";
                const size_t vorher = gezeigt->size();
                // The answer is queued first and the button clicked second. Right after the click
                // exactly one more box must have been noted, as the click returns once the box is
                // closed.
                kastenmerken(gezeigt.get());
                EXPECT_TRUE(w.click(k));
                ASSERT_EQ(gezeigt->size(), vorher + 1) << "nothing was shown";
                EXPECT_EQ(gezeigt->back().zeilen, i.zeilen) << gezeigt->back().alles();
                EXPECT_FALSE(w.isEnded()) << "the page closed";
            }
            EXPECT_EQ(s8(zeigt(w, "Name der Bohrung")), "vor den Hinweisen");
            druecke(w, "&OK");
        });
        EXPECT_TRUE(dateneingabe(*d));
        EXPECT_EQ(s8(d->namederbohrung.trimmed()), "vor den Hinweisen");
    }
}

// ===========================================================================
// Refused numbers

namespace
{

// One refused input: the type button, the label of the number edit, the text typed into it and the
// message expected in return.
struct Verweigert {
    const char* knopf;
    const char* label;
    const char* eingabe;
    // An empty list means the test compares just the start of the first line; otherwise the lines
    // must match completely.
    QStringList meldung; ///< the message's lines
};

/// Types a wrong number (and a name) into the first page of the type,
/// presses OK, notes the message and cancels the page; the message shown is
/// returned. The page must stay open with what was typed, and the object
/// must keep its values.
Kasten verweigern(SepKopfDlgPruefBasis& t, std::unique_ptr<tsepdat>& d, const Verweigert& f);

} // namespace

TEST_F(SepKopfDlgPruefEingabe, ARefusedNumberKeepsThePageItsValuesAndTheObject)
{
    // The one-page types: the dialog builder's message, word for word. The
    // paged types: the page stays open with a message naming the edit.
    const Verweigert faelle[] = {
        {kGE, "Rechtswert", "abc", {u8("Eingabefehler in Eingabebox Nr. 10 !"), u8("Reelle Zahl erwartet !")}},
        {kGE, "Höhe", "1e39", {u8("Eingabefehler in Eingabebox Nr. 13 !"), u8("Zahl ist zu groß (maximal 1E38)")}},
        {kIG, "Hochwert", "abc", {u8("Eingabefehler in Eingabebox Nr. 12 !"), u8("Reelle Zahl erwartet !")}},
        {kSE, "Höhe", "abc", {u8("Eingabefehler in Eingabebox Nr. 12 !"), u8("Reelle Zahl erwartet !")}},
        {kHY, "Hochwert", "abc", {}},
        {kBV, "Höhe zu NN", "1e39", {}},
    };
    // Runs parallel to `faelle`: entry i belongs to case i. A case added, removed or moved there
    // needs the same change here, or the wrong number is expected.
    const char* const erstezeile[] = {"Eingabefehler in Eingabebox Nr. 10 !", "Eingabefehler in Eingabebox Nr. 13 !",
                                      "Eingabefehler in Eingabebox Nr. 12 !", "Eingabefehler in Eingabebox Nr. 12 !",
                                      "Eingabefehler in Eingabebox Nr. 8 !",  "Eingabefehler in Eingabebox Nr. 13 !"};
    int i = 0;
    for (const Verweigert& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " " + f.label);
        const Kasten k = verweigern(*this, d, f);
        EXPECT_EQ(s8(k.titel), "Reelle Zahl");
        ASSERT_FALSE(k.zeilen.isEmpty());
        // Only the beginning is compared, because on the paged types the limit may follow in the
        // same line, as in "... Nr. 13 ! Zahl ist zu groß (maximal 1E38)".
        EXPECT_TRUE(k.zeilen.first().startsWith(u8(erstezeile[i]))) << k.alles();
        if (!f.meldung.isEmpty()) {
            EXPECT_EQ(k.zeilen, f.meldung) << k.alles();
        }
        ++i;
    }
}

TEST_F(SepKopfDlgPruefEingabe, PagedTypesRefuseANumberWithTheRecordDialogsMessage)
{
    // The HY and BV pages are record dialogs: a text that is no number gives
    // only the line naming the edit, a number too large the same line with
    // the limit after it.
    const Verweigert faelle[] = {
        {kHY, "Hochwert", "abc", {u8("Eingabefehler in Eingabebox Nr. 8 !")}},
        {kBV, "Höhe zu NN", "1e39", {u8("Eingabefehler in Eingabebox Nr. 13 ! Zahl ist zu groß (maximal 1E38)")}},
    };
    for (const Verweigert& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " " + f.label);
        const Kasten k = verweigern(*this, d, f);
        EXPECT_EQ(s8(k.titel), "Reelle Zahl");
        EXPECT_EQ(k.zeilen, f.meldung) << k.alles();
    }
}

namespace
{

Kasten verweigern(SepKopfDlgPruefBasis& t, std::unique_ptr<tsepdat>& d, const Verweigert& f)
{
    // `d` refers to the fixture's own pointer, so the object is replaced for the whole test and
    // each case starts from the same values.
    d = tsepdat::create(250, 253, 1);
    d->namederbohrung = QStringLiteral("Alt");
    // Easting, northing and height already have their full seven characters. Opening the page
    // therefore changes nothing in them, and the comparison with `vorher` shows whether the
    // refused OK or the cancel did.
    d->rechtswert = QStringLiteral("3500000");
    d->hochwert = QStringLiteral("5700000");
    d->hoehezuNN = QStringLiteral("  12.50");
    const QStringList vorher{d->rechtswert, d->hochwert, d->hoehezuNN};
    auto gezeigt = std::make_shared<std::vector<Kasten>>();
    t.typ(f.knopf);
    t.seite([&f, gezeigt](TemplateDialog& w) {
        tippe(w, "Name der Bohrung", QStringLiteral("Neu getippt"));
        tippe(w, f.label, u8(f.eingabe));
        kastenmerken(gezeigt.get());
        druecke(w, "&OK");
        ASSERT_EQ(gezeigt->size(), 1u) << "OK with a wrong number showed no message";
        EXPECT_FALSE(w.isEnded()) << "the page closed on a wrong number";
        EXPECT_EQ(s8(zeigt(w, "Name der Bohrung")), "Neu getippt");
        // The edit must still hold the wrong text exactly as typed, so the user can correct it.
        EXPECT_EQ(s8(zeigt(w, f.label)), f.eingabe);
        druecke(w, "&Abbruch");
    });
    EXPECT_FALSE(dateneingabe(*d));
    // The name was typed anew but must not reach the object: one refused number holds back the
    // other values of the page too. It is trimmed because opening the page pads it.
    EXPECT_EQ(s8(d->namederbohrung.trimmed()), "Alt");
    EXPECT_EQ((QStringList{d->rechtswert, d->hochwert, d->hoehezuNN}), vorher);
    // With no message noted, front() would be undefined. An empty box is returned instead, and the
    // caller's checks on title and lines fail.
    return gezeigt->empty() ? Kasten{} : gezeigt->front();
}

} // namespace

TEST_F(SepKopfDlgPruefEingabe, ACorrectedNumberIsTakenWithTheOtherValues)
{
    auto gezeigt = std::make_shared<std::vector<Kasten>>();
    typ(kGE);
    seite([gezeigt](TemplateDialog& w) {
        tippe(w, "Name der Bohrung", QStringLiteral("Bohrung Korrektur"));
        tippe(w, "Rechtswert", QStringLiteral("35x"));
        tippe(w, "Hochwert", QStringLiteral("5712345"));
        // One answer is queued for one message. The second OK must do without, so the count of 1
        // checked at the end also covers a message that appears wrongly after the correction.
        kastenmerken(gezeigt.get());
        druecke(w, "&OK");
        ASSERT_EQ(gezeigt->size(), 1u);
        EXPECT_FALSE(w.isEnded());
        // Only the wrong edit is typed again. Name and northing come from the first attempt and
        // must still be there when the second OK takes the page.
        tippe(w, "Rechtswert", QStringLiteral("3512345"));
        druecke(w, "&OK");
        EXPECT_TRUE(w.isEnded());
    });
    EXPECT_TRUE(dateneingabe(*d));
    EXPECT_EQ(gezeigt->size(), 1u);
    EXPECT_EQ(s8(d->namederbohrung.trimmed()), "Bohrung Korrektur");
    EXPECT_EQ(s8(d->rechtswert.trimmed()), "3512345");
    EXPECT_EQ(s8(d->hochwert.trimmed()), "5712345");
}

// ===========================================================================
// The paged types

TEST_F(SepKopfDlgPruefSeiten, HyBackShowsThePreviousPageAgainAndCancelKeepsWhatWasConfirmed)
{
    // Two fields that the HY pages do not show, set beforehand so the end of the test can prove
    // them unchanged.
    d->idoel = QStringLiteral("ID");
    d->z24bearbeiter1 = QStringLiteral("Erster");
    typ(kHY);
    seite([](TemplateDialog& w) {
        EXPECT_EQ(knoepfe(w), (QStringList{u8("OK"), u8("Abbruch")})) << "page 1 has no way back";
        tippe(w, "Name der Bohrung", QStringLiteral("HY eins"));
        tippe(w, "Koord.-findung", QStringLiteral("K"));
        druecke(w, "&OK");
    });
    seite([](TemplateDialog& w) {
        EXPECT_EQ(knoepfe(w), (QStringList{u8("OK"), u8("zurück"), u8("Abbruch")}));
        tippe(w, "Projekt", QStringLiteral("Projekt zwei"));
        druecke(w, "&OK");
    });
    seite([](TemplateDialog& w) {
        tippe(w, "Bohrlochmessfirma", QStringLiteral("Messfirma drei"));
        // The second label "von" on this page is meant; its edit fills natgamvon, as checked
        // below.
        tippe(w, "von", QStringLiteral("12"), 2);
        druecke(w, "&OK");
    });
    seite([](TemplateDialog& w) {
        tippe(w, "Bohrverfahren", QStringLiteral("Verfahren vier"));
        druecke(w, "&OK");
    });
    seite([](TemplateDialog& w) {
        tippe(w, "Anzahl weiterer Wassersperren", QStringLiteral("5"));
        // The fifth edit after the first label "1", which is the mark of the first gravel row and
        // ends up in mfachkies1.
        tippe(w, "1", QStringLiteral("X"), 1, 4);
        druecke(w, "&OK");
    });
    seite([](TemplateDialog& w) {
        tippe(w, "Pumpversuche", QStringLiteral("1"));
        tippe(w, "Ruhewasserspiegel in m u. Gel", QStringLiteral("4.25"));
        // Leaves page 6 backwards with two values typed. They must be kept, although the page was
        // not confirmed with OK.
        druecke(w, "&zurück");
    });
    // Page 5 for the second time. It must show what its OK took, and the 9 typed now must
    // disappear with the cancel.
    seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "Anzahl weiterer Wassersperren")), "5");
        EXPECT_EQ(s8(zeigt(w, "1", 1, 4)), "X");
        tippe(w, "Anzahl weiterer Wassersperren", QStringLiteral("9"));
        druecke(w, "&Abbruch");
    });
    // The entry as a whole counts as cancelled, yet the values of the confirmed pages stay in the
    // object. A caller cannot conclude from false that nothing has changed.
    EXPECT_FALSE(dateneingabe(*d));
    EXPECT_EQ(titel, (QStringList{u8("SEP-Datei"), u8("Kopfdaten für HY-Bohrung Seite 1"),
                                  u8("Kopfdaten für HY-Bohrung Seite 2"), u8("Kopfdaten für HY-Bohrung Seite 3"),
                                  u8("Kopfdaten für HY-Bohrung Seite 4"), u8("Kopfdaten für HY-Bohrung Seite 5"),
                                  u8("Kopfdaten für HY-Bohrung Seite 6"), u8("Kopfdaten für HY-Bohrung Seite 5")}));
    EXPECT_EQ(d->artderdatei, hy_);
    EXPECT_EQ(s8(d->namederbohrung.trimmed()), "HY eins");
    EXPECT_EQ(d->koordfindung, QLatin1Char('K'));
    EXPECT_EQ(s8(d->projekt.trimmed()), "Projekt zwei");
    EXPECT_EQ(s8(d->bohrlochmessungen.trimmed()), "Messfirma drei");
    EXPECT_EQ(s8(d->natgamvon.trimmed()), "12");
    EXPECT_EQ(s8(d->bohrverfahren.trimmed()), "Verfahren vier");
    EXPECT_EQ(s8(d->anzweitwspr.trimmed()), "5") << "the value confirmed before, not the one cancelled";
    EXPECT_EQ(d->mfachkies1, QLatin1Char('X'));
    EXPECT_EQ(d->pumpversuch, QLatin1Char('1')) << "back copies the page's values";
    EXPECT_EQ(s8(d->ruhegwugok.trimmed()), "4.25");
    // Fields of no HY page are left as they were.
    EXPECT_EQ(s8(d->idoel), "ID");
    EXPECT_EQ(s8(d->z24bearbeiter1), "Erster");

    // Going forward again, page 6 shows what back took from it.
    titel.clear();
    // A second run on the same object: the type choice, five pages confirmed as they are, then
    // page 6. That makes the seven titles expected at the end.
    typ(kHY);
    for (int i = 0; i < 5; ++i)
        ok();
    seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "Pumpversuche")), "1");
        EXPECT_EQ(s8(zeigt(w, "Ruhewasserspiegel in m u. Gel")), "4.25");
        w.pressEscape();
    });
    EXPECT_FALSE(dateneingabe(*d)) << "Escape on a later page cancels";
    EXPECT_EQ(titel.size(), 7);
}

TEST_F(SepKopfDlgPruefSeiten, BvBackToPageOneAndTheFieldsOnlyBvOwns)
{
    d->bearbeiter = QStringLiteral("Alt");
    d->ortderbohrung = QStringLiteral("Ort");
    // Starts at 1, is set to 3 on page 1 and then emptied there on the second visit. The 3 must
    // remain, so a 1 at the end would mean the first visit was lost.
    d->datensicherheit = QLatin1Char('1');
    typ(kBV);
    seite([](TemplateDialog& w) {
        EXPECT_EQ(knoepfe(w), (QStringList{u8("OK"), u8("Abbruch")}));
        tippe(w, "IDOel", QStringLiteral("ID42"));
        tippe(w, "Vertraulichkeit", QStringLiteral("3"));
        tippe(w, "KwKlass", QStringLiteral("K7"));
        druecke(w, "&OK");
    });
    seite([](TemplateDialog& w) {
        EXPECT_EQ(knoepfe(w), (QStringList{u8("OK"), u8("zurück"), u8("Abbruch")}));
        tippe(w, "Endhorizont", QStringLiteral("jm"));
        // Going back must keep the end horizon, which is shown again when page 2 opens for the
        // second time.
        druecke(w, "&zurück");
    });
    seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "IDOel")), "ID42");
        EXPECT_EQ(s8(zeigt(w, "Vertraulichkeit")), "3");
        tippe(w, "Vertraulichkeit", QString());
        druecke(w, "&OK");
    });
    seite([](TemplateDialog& w) {
        EXPECT_EQ(s8(zeigt(w, "Endhorizont")), "jm");
        druecke(w, "&OK");
    });
    seite([](TemplateDialog& w) {
        EXPECT_EQ(knoepfe(w), (QStringList{u8("OK"), u8("zurück"), u8("Abbruch")}));
        tippe(w, "Autor Schichtenverz.", QStringLiteral("Autorin"));
        tippe(w, "Bearbeiter 2", QStringLiteral("Zweiter"));
        druecke(w, "&OK");
    });
    EXPECT_TRUE(dateneingabe(*d));
    EXPECT_EQ(titel, (QStringList{u8("SEP-Datei"), u8("Kopfdaten für BV-Bohrung Seite 1"),
                                  u8("Kopfdaten für BV-Bohrung Seite 2"), u8("Kopfdaten für BV-Bohrung Seite 1"),
                                  u8("Kopfdaten für BV-Bohrung Seite 2"), u8("Kopfdaten für BV-Bohrung Seite 3")}));
    EXPECT_EQ(s8(d->idoel.trimmed()), "ID42");
    EXPECT_EQ(d->datensicherheit, QLatin1Char('3')) << "an emptied one-character edit keeps the character";
    // Label and field names differ here: the edit "KwKlass" fills z25zweckderbohrung, and
    // "Endhorizont" on page 2 fills enddurchmesser. Look for the field by this pairing, not by its
    // name.
    EXPECT_EQ(s8(d->z25zweckderbohrung.trimmed()), "K7");
    EXPECT_EQ(s8(d->enddurchmesser.trimmed()), "jm");
    EXPECT_EQ(s8(d->autor.trimmed()), "Autorin");
    EXPECT_EQ(s8(d->z24bearbeiter2.trimmed()), "Zweiter");
    EXPECT_EQ(s8(d->bearbeiter), "Alt") << "no BV page touches the processor";
    EXPECT_EQ(s8(d->ortderbohrung), "Ort");
}

TEST_F(SepKopfDlgPruefSeiten, CommasInTheHyDepthsBecomePointsWhereTheyShould)
{
    typ(kHY);
    // Pages 1 to 3 are confirmed unchanged to reach page 4 with the filter rows.
    ok();
    ok();
    ok();
    seite([](TemplateDialog& w) {
        // The rows are labelled "1", "2" and "3", so the row number serves as label and the last
        // argument picks the column: 0 for from, 1 for to, 2 for the nominal width. Row 2 gets 2,5
        // and 2,75.
        for (int r = 1; r <= 3; ++r) {
            const QString z = QString::number(r);
            // Kept in a variable because constData() points into it and is used by several calls.
            const QByteArray zeile = z.toLatin1();
            tippe(w, zeile.constData(), z + QStringLiteral(",5"), 1, 0);
            tippe(w, zeile.constData(), z + QStringLiteral(",75"), 1, 1);
            tippe(w, zeile.constData(), QStringLiteral("1,2"), 1, 2);
        }
        druecke(w, "&OK");
    });
    seite([](TemplateDialog& w) {
        // A different mark for each row, so swapped fields are noticed.
        const char* marke[] = {"A", "B", "C"};
        for (int r = 1; r <= 3; ++r) {
            const QString z = QString::number(r);
            const QByteArray zeile = z.toLatin1();
            // Page 5 has two tables with the row labels "1" to "3". In the first, columns 0, 2 and
            // 4 are water barrier, gravel pack and mark; n = 2 selects the second table with the
            // depths from and to.
            tippe(w, zeile.constData(), z + QStringLiteral(",1"), 1, 0);
            tippe(w, zeile.constData(), z + QStringLiteral(",2"), 1, 2);
            tippe(w, zeile.constData(), QLatin1String(marke[r - 1]), 1, 4);
            tippe(w, zeile.constData(), z + QStringLiteral(",25"), 2, 0);
            // The leading blank is deliberate: " 1,5" has to arrive as "1.5", with the blank gone
            // as well as the comma.
            tippe(w, zeile.constData(), QStringLiteral(" ") + z + QStringLiteral(",5"), 2, 1);
        }
        druecke(w, "&OK");
    });
    seite([](TemplateDialog& w) {
        tippe(w, "GW-Flurabstand", QStringLiteral("2,5"));
        tippe(w, "Wasseranalyse(n)", QString());
        druecke(w, "&OK");
    });
    // Read before dateneingabe, which is early enough: the handlers above are merely queued and
    // have not run yet. The emptied edit must leave this character as it is.
    const QChar analyse = d->wasseranalyse;
    EXPECT_TRUE(dateneingabe(*d));
    using T = QString tsepdat::*;
    // Member pointers sorted by column, with index r - 1 for row r, so the three rows are checked
    // by one loop.
    const T von[] = {&tsepdat::filter1von, &tsepdat::filter2von, &tsepdat::filter3von};
    const T bis[] = {&tsepdat::filter1bis, &tsepdat::filter2bis, &tsepdat::filter3bis};
    const T nw[] = {&tsepdat::filter1nw, &tsepdat::filter2nw, &tsepdat::filter3nw};
    const T wspr[] = {&tsepdat::wspr1von, &tsepdat::wspr2von, &tsepdat::wspr3von};
    const T kies[] = {&tsepdat::kies1von, &tsepdat::kies2von, &tsepdat::kies3von};
    const T pvon[] = {&tsepdat::pfil1von, &tsepdat::pfil2von, &tsepdat::pfil3von};
    const T pbis[] = {&tsepdat::pfil1bis, &tsepdat::pfil2bis, &tsepdat::pfil3bis};
    QChar tsepdat::*const mfach[] = {&tsepdat::mfachkies1, &tsepdat::mfachkies2, &tsepdat::mfachkies3};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        const std::string z = std::to_string(r);
        EXPECT_EQ(s8((*d).*von[r - 1]), z + ".5");
        EXPECT_EQ(s8((*d).*bis[r - 1]), z + ".75");
        EXPECT_EQ(s8((*d).*nw[r - 1]).find('.'), std::string::npos) << "the nominal width is no depth";
        // Just the first three characters are compared, as blanks may follow the value. For row 1
        // that is "1,1", with the comma still in place.
        EXPECT_EQ(s8((*d).*wspr[r - 1]).substr(0, 3), z + ",1") << "water barriers keep their commas";
        EXPECT_EQ(s8((*d).*kies[r - 1]).substr(0, 3), z + ",2") << "gravel packs keep their commas";
        EXPECT_EQ(s8((*d).*pvon[r - 1]), z + ".25");
        EXPECT_EQ(s8((*d).*pbis[r - 1]), z + ".5");
        EXPECT_EQ((*d).*mfach[r - 1], QLatin1Char("ABC"[r - 1])) << "each row's mark in its own field";
    }
    EXPECT_EQ(s8(d->gwflur), "2.5");
    EXPECT_EQ(d->wasseranalyse, analyse);
}

TEST_F(SepKopfDlgPruefSeiten, HeightZeroRuleAndEmptiedCharactersOnThePagedTypes)
{
    struct Fall {
        const char* knopf;
        const char* label;
        const char* eingabe;
        const char* hoehe; ///< what the height becomes
    };
    // A typed zero gets a minus sign in front: "0" becomes "-0" and "0.00" becomes "-0.00". Seven
    // zeros already fill the seven places of the height and stay as they are. Other numbers keep
    // their sign and lose leading blanks.
    const Fall faelle[] = {
        {kHY, "Höhe zu NN", "0", "-0"},         {kHY, "Höhe zu NN", "0.00", "-0.00"},
        {kHY, "Höhe zu NN", "0000000", "0000000"}, {kBV, "Höhe zu NN", "0.0", "-0.0"},
        {kBV, "Höhe zu NN", " 7.25", "7.25"},    {kBV, "Höhe zu NN", "-3", "-3"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " " + f.eingabe);
        // Set again in each round, since the object is reused and the round before has turned the
        // height system into 2.
        d->koordfindung = QLatin1Char('F');
        d->hoehensystem = QLatin1Char('1');
        typ(f.knopf);
        seite([&f](TemplateDialog& w) {
            tippe(w, f.label, u8(f.eingabe));
            // The emptied one-character edit must leave F in the object, and of the "27" typed
            // next only the 2 may arrive.
            tippe(w, "Koord.-findung", QString());
            tippe(w, "Höhensystem", QStringLiteral("27"));
            druecke(w, "&OK");
        });
        // Page 2 opens after the OK and is cancelled. The entry then returns false, but the values
        // confirmed on page 1 are in the object and can be checked without walking through the
        // remaining pages.
        seite([](TemplateDialog& w) { druecke(w, "&Abbruch"); });
        EXPECT_FALSE(dateneingabe(*d));
        EXPECT_EQ(s8(d->hoehezuNN), f.hoehe);
        EXPECT_EQ(d->koordfindung, QLatin1Char('F'));
        EXPECT_EQ(d->hoehensystem, QLatin1Char('2'));
    }
}
