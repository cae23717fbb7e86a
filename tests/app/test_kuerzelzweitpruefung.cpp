// A second look at the abbreviation editor "VRD-Kürzel" (command 512) and
// the soil colour editor "Farben ändern" (command 515) as the user meets
// them: the wished first number kept across count changes, every button but
// "Abbruch" storing the shown page first, the code edit's lower limit, texts
// typed at the edges of what the table's file can hold coming back after a
// restart, a load that fails and one that works followed by "Abbruch", a
// table that cannot be kept; several colour actions in one session taken
// back one at a time, and a loaded colour file taken back.
#include "app/befehl.h"
#include "app/bodenfarben.h"
#include "app/kuerzel.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "tests/support/buildersteuerung.h"
#include "tests/app/kuerzelablauf.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kKuerzeleditor = 512;
constexpr int kFarbeditor = 515;
constexpr int kRueckgaengig = 201;
constexpr int kWiederholen = 202;

std::string s(const QString& t) { return t.toStdString(); }

void schreibe(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << s(name);
    f.write(inhalt);
}

rkurz& kz(int i) { return kurztabelle[i - kKuerzelMin]; }

/// One entry as the user typed it: key, code, long and short text.
struct Eintrag {
    QString sk, sku, sl;
    int code = 0;
    bool operator==(const Eintrag&) const = default;
};

Eintrag eintrag(int i) { return {kz(i).sk, kz(i).sku, kz(i).sl, kz(i).code}; }

std::ostream& operator<<(std::ostream& o, const Eintrag& e)
{
    return o << "{" << s(e.sk) << " / " << e.code << " / \"" << s(e.sl) << "\" / \"" << s(e.sku) << "\"}";
}

using namespace kuerzelablauf;

/// The text of the record item at (x, y) as the page shows it.
QString text(int x, int y)
{
    const int p = posten(x, y);
    return p ? dialog->a[size_t(p)].stri : QStringLiteral("<none>");
}

/// The numbers of the shown rows, "first..last" ("" when none), and the
/// go-to edit's text in brackets.
QString seitenkopf()
{
    QString erste, letzte;
    for (int k = 1; k <= 8; ++k) {
        if (!posten(0, zeiley(k)))
            continue;
        if (erste.isNull())
            erste = text(0, zeiley(k)).trimmed();
        letzte = text(0, zeiley(k)).trimmed();
    }
    const QString zeilen = erste.isNull() ? QString() : erste + QStringLiteral("..") + letzte;
    return zeilen + QStringLiteral(" [") + text(120, 28) + QStringLiteral("]");
}


/// Types the fields of row k of the shown page.
void tippe(platform::TemplateDialog& d, int k, const QString& schluessel, const QString& code,
           const QString& lang, const QString& kurz)
{
    const int y = zeiley(k);
    d.typeText(feld(40, y), schluessel);
    d.typeText(feld(120, y), code);
    d.typeText(feld(180, y), lang);
    d.typeText(feld(450, y), kurz);
}

/// A step that notes the page's head and presses `knopf`, after typing
/// `ziel` into the go-to edit when it is given.
Schritt blaettern(const QString& knopf, QStringList* gesehen, const QString& ziel = QString())
{
    return seite([=](platform::TemplateDialog& d) {
        *gesehen << seitenkopf();
        if (!ziel.isNull())
            d.typeText(feld(120, 28), ziel);
        drueck(d, knopf);
    });
}

/// A step that answers a message box (a plain one or one built as a
/// dialog) with its first button and notes it.
Schritt box(Gezeigt* g)
{
    return [g](platform::ModalRequest& r) {
        Gezeigt x;
        x.art = r.kind;
        x.titel = r.title;
        x.text = r.text;
        if (r.kind == platform::ModalKind::MessageBox) {
            x.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
            if (g)
                *g = x;
            return 1;
        }
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "a box was expected: " << s(r.title);
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        x.titel = d.title();
        int erster = 0;
        for (int id : d.ids()) {
            const auto art = d.type(id);
            if (art == platform::DialogControlType::Edit)
                ADD_FAILURE() << "a box was expected, not a dialog with an edit: " << s(d.title());
            if (art == platform::DialogControlType::PushButton ||
                art == platform::DialogControlType::DefaultButton) {
                x.knoepfe << lesbar(d.text(id));
                if (!erster)
                    erster = id;
            } else if (!d.text(id).trimmed().isEmpty())
                x.texte << d.text(id).trimmed();
        }
        if (g)
            *g = x;
        if (erster)
            d.click(erster);
        else
            d.pressEscape();
        return 0;
    };
}

/// A step that answers the whole-number input with `wert` and its OK
/// button (an empty `wert`: Escape).
Schritt zahl(const QString& wert)
{
    return [=](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "the number input was expected: " << s(r.title) << " / " << s(r.text);
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        int edit = 0, ok = 0;
        for (int id : d.ids()) {
            const auto art = d.type(id);
            if (!edit && art == platform::DialogControlType::Edit)
                edit = id;
            else if (!ok && art == platform::DialogControlType::DefaultButton)
                ok = id;
        }
        EXPECT_TRUE(edit && ok) << "no number input: " << s(d.title());
        if (!edit || !ok || wert.isEmpty()) {
            d.pressEscape();
            return 0;
        }
        d.typeText(edit, wert);
        d.click(ok);
        return 0;
    };
}

/// A step that answers a file dialog by choosing `name` (empty: cancels).
Schritt datei(const QString& name)
{
    return [=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::FileDialog)
            return 0;
        auto* f = static_cast<platform::FileDialogRequest*>(r.object);
        if (name.isEmpty())
            return 0;
        f->selectedFiles = QStringList{name};
        return 1;
    };
}

/// A step that presses the button `knopf` of the colour editor (blanks
/// at the ends aside).
Schritt farbknopf(const QString& knopf, std::function<void()> vorher = {})
{
    return [=](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "the colour editor was expected, not " << s(r.title) << " / " << s(r.text);
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_EQ(d.title(), QStringLiteral("Farben ändern"));
        if (vorher)
            vorher();
        const int n = buildersteuerungohneblanks(knopf);
        EXPECT_NE(n, 0) << s(knopf);
        d.click(100 + n);
        if (!d.isEnded()) {
            ADD_FAILURE() << "the colour editor stayed open after " << s(knopf);
            d.pressEscape();
        }
        return 0;
    };
}

/// A step that answers the colour dialog with `neu` (OK).
Schritt farbwahl(quint32 neu)
{
    return [=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = neu;
        return 1;
    };
}

/// The colour the swatch before the colour button `knopf` shows.
rcolor_ext feldfarbe(const QString& knopf)
{
    const int n = buildersteuerungohneblanks(knopf);
    EXPECT_GT(n, 1) << s(knopf);
    if (n <= 1)
        return {};
    const rdiajobu& c = mydiajobu->control(n - 1);
    return {c.r, c.g, c.b};
}

class KuerzelZweitBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(ordner);
        starten();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        beenden();
    }
    static void starten()
    {
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
    }
    static void beenden()
    {
        schnappschussdienste = {};
        programmabbauen();
    }
    /// The program ends and starts again with the same settings folder;
    /// the table in memory is wiped in between, as a new process has it.
    static void neustart()
    {
        beenden();
        for (int i = 1; i <= kKuerzelMax; ++i)
            kz(i) = {};
        anzkuerzel = 0;
        starten();
    }
    /// Entries 1..n with keys kN, codes N and long texts LN; the rest empty.
    static void fuellen(int n)
    {
        for (int i = 1; i <= kKuerzelMax; ++i)
            kz(i) = {};
        for (int i = 1; i <= n; ++i)
            kz(i) = {QStringLiteral(",k%1,").arg(i),
                     QStringLiteral("s%1").arg(i),
                     QStringLiteral("L%1").arg(i),
                     0,
                     i,
                     0};
        anzkuerzel = n;
    }
    QString ordner;
};

using KuerzelZweitEditor = KuerzelZweitBasis;
using KuerzelZweitDatei = KuerzelZweitBasis;
using KuerzelZweitFarben = KuerzelZweitBasis;

const QString kVor = QStringLiteral("&vor");
const QString kZurueck = QStringLiteral("&zurück");
const QString kGehe = QStringLiteral("&Gehe zu Nr.:");
const QString kAnzahl = QStringLiteral("Anzahl Kürzel &ändern");
const QString kLaden = QStringLiteral("Kürzel &laden");
const QString kSpeichern = QStringLiteral("Kürzel &speichern");
const QString kFertig = QStringLiteral("&fertig");
const QString kAbbruch = QStringLiteral("&Abbruch");

// ---------------------------------------------------------------------------
// The editor

// The editor keeps the number the user wished for, not the first row it
// could show: gone to 17 among 20 the page shows 13..20, and once the count
// is raised to 40 the page begins at 17. A lower count pulls the wish to
// its end; a count of 0 empties the page, and raised again the page starts
// at 1.
TEST_F(KuerzelZweitEditor, TheWishedFirstNumberIsKeptWhileTheCountChanges)
{
    fuellen(20);
    QStringList gesehen;
    ablauf(kKuerzeleditor,
           {blaettern(kGehe, &gesehen, QStringLiteral("17")), blaettern(kAnzahl, &gesehen),
            zahl(QStringLiteral("40")), blaettern(kAnzahl, &gesehen), zahl(QStringLiteral("10")),
            blaettern(kVor, &gesehen), blaettern(kAnzahl, &gesehen), zahl(QStringLiteral("0")),
            blaettern(kVor, &gesehen), blaettern(kAnzahl, &gesehen), zahl(QStringLiteral("5")),
            blaettern(kFertig, &gesehen)});
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("1..8 [   1]"), QStringLiteral("13..20 [  13]"),
                                    QStringLiteral("17..24 [  17]"), QStringLiteral("3..10 [   3]"),
                                    QStringLiteral("3..10 [   3]"), QStringLiteral(" [   1]"),
                                    QStringLiteral(" [   1]"), QStringLiteral("1..5 [   1]")}));
    EXPECT_EQ(anzkuerzel, 5);
    EXPECT_EQ(eintrag(20),
              (Eintrag{QStringLiteral(",k20,"), QStringLiteral("s20"), QStringLiteral("L20"), 20}))
        << "counts going down and up clear nothing";
    EXPECT_EQ(eintrag(24), Eintrag{}) << "an entry shown but never filled stays empty";
}

// Whatever closes a page (a file dialog cancelled behind "laden" or
// "speichern", the count question cancelled, "zurück" on the first page),
// the rows typed on it are stored first; a later "Abbruch" drops only the
// page it closes.
TEST_F(KuerzelZweitEditor, EveryButtonButAbbruchStoresThePageFirst)
{
    const struct {
        const char* was;
        QString knopf;
        Schritt danach; ///< the dialog the button brings up, cancelled; none when null
    } faelle[] = {
        {"laden, cancelled", kLaden, datei(QString())},
        {"speichern, cancelled", kSpeichern, datei(QString())},
        {"count question cancelled", kAnzahl, zahl(QString())},
        {"zurück on the first page", kZurueck, nullptr},
        {"Gehe zu the same page", kGehe, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        fuellen(3);
        QString danachgesehen;
        std::vector<Schritt> schritte = {seite([&](platform::TemplateDialog& d) {
            tippe(d, 2, QStringLiteral(" neu"), QStringLiteral("-55"),
                  QStringLiteral("Feinsand, mittelsandig"), QStringLiteral("fS,ms"));
            drueck(d, f.knopf);
        })};
        if (f.danach)
            schritte.push_back(f.danach);
        schritte.push_back(seite([&](platform::TemplateDialog& d) {
            danachgesehen = seitenkopf() + QStringLiteral(" | ") + text(40, zeiley(2)).trimmed() +
                            QStringLiteral(" | ") + text(120, zeiley(2)) + QStringLiteral(" | ") +
                            text(180, zeiley(2)).trimmed() + QStringLiteral(" | ") +
                            text(450, zeiley(2)).trimmed();
            // Typed and then dropped by "Abbruch".
            d.typeText(feld(180, zeiley(3)), QStringLiteral("verworfen"));
            drueck(d, kAbbruch);
        }));
        ablauf(kKuerzeleditor, schritte);
        EXPECT_EQ(s(danachgesehen), "1..3 [   1] | neu | -55 | Feinsand, mittelsandig | fS,ms");
        EXPECT_EQ(eintrag(2), (Eintrag{QStringLiteral(", neu,"), QStringLiteral("fS,ms"),
                                       QStringLiteral("Feinsand, mittelsandig"), -55}));
        EXPECT_EQ(eintrag(1),
                  (Eintrag{QStringLiteral(",k1,"), QStringLiteral("s1"), QStringLiteral("L1"), 1}));
        EXPECT_EQ(kz(3).sl, QStringLiteral("L3"));
        EXPECT_EQ(anzkuerzel, 3);
    }
}

// The code edit takes whole numbers of magnitude below 32768 on the
// negative side too: -32768 and below are refused with the edit's message
// and the page stays; -32767 and a number with blanks around it are taken.
TEST_F(KuerzelZweitEditor, CodesBelowTheSixteenBitRangeAreRefused)
{
    fuellen(2);
    std::vector<Gezeigt> boxen(2);
    std::vector<bool> offen;
    ablauf(kKuerzeleditor, {seite([&](platform::TemplateDialog& d) {
                                const int code1 = feld(120, zeiley(1)), code2 = feld(120, zeiley(2));
                                d.typeText(code1, QStringLiteral("-32768"));
                                drueck(d, kFertig);
                                offen.push_back(!d.isEnded());
                                d.typeText(code1, QStringLiteral("-40000"));
                                drueck(d, kFertig);
                                offen.push_back(!d.isEnded());
                                d.typeText(code1, QStringLiteral("-32767"));
                                d.typeText(code2, QStringLiteral(" 8 "));
                                drueck(d, kFertig);
                            }),
                            box(&boxen[0]), box(&boxen[1])});
    EXPECT_EQ(offen, (std::vector<bool>{true, true}));
    for (const Gezeigt& g : boxen) {
        EXPECT_EQ(s(g.titel), "Ganze Zahl") << g.alles();
        EXPECT_TRUE(g.text.startsWith(QStringLiteral("Eingabefehler in Eingabebox Nr. 3"))) << g.alles();
    }
    EXPECT_EQ(kz(1).code, -32767);
    EXPECT_EQ(kz(2).code, 8);
}

// ---------------------------------------------------------------------------
// The table's file after edits

// Texts at the edges of the file's layout, typed in the editor, are there
// as typed after the program has ended and started again: a key with a
// blank before it and one with a blank inside, the longest key the editor
// takes, an empty key, codes far beyond the file's three places on both
// sides, a long text with a blank before it and one that fills its thirty
// places, umlauts, commas and semicolons.
TEST_F(KuerzelZweitDatei, EdgeTextsTypedInTheEditorComeBackAfterARestart)
{
    fuellen(0);
    std::vector<QStringList> zeilenvorher;
    ablauf(kKuerzeleditor, {seite([](platform::TemplateDialog& d) { drueck(d, kAnzahl); }),
                            zahl(QStringLiteral("6")), seite([](platform::TemplateDialog& d) {
                                tippe(d, 1, QStringLiteral(" g"), QStringLiteral("-32767"),
                                      QStringLiteral(" Kies, sandig"), QStringLiteral("G,s"));
                                tippe(d, 2, QStringLiteral("abcdef"), QStringLiteral("0"),
                                      QStringLiteral("Löß, schwach tonig"), QStringLiteral("Lö"));
                                tippe(d, 3, QString(), QStringLiteral("999"), QString(), QString());
                                tippe(d, 4, QStringLiteral("x y"), QStringLiteral("32767"),
                                      QStringLiteral("schluffig, schwach tonig, krum"),
                                      QStringLiteral("U,t'"));
                                tippe(d, 5, QStringLiteral("ü"), QStringLiteral("-5"),
                                      QStringLiteral("Mergel; (verwittert) 2.5%"), QStringLiteral("Mg"));
                                // Row 6 left as it shows: empty texts and code 0.
                                drueck(d, kFertig);
                            })});
    ASSERT_EQ(anzkuerzel, 6);
    std::vector<Eintrag> vorher;
    for (int i = 1; i <= 6; ++i)
        vorher.push_back(eintrag(i));
    EXPECT_EQ(vorher[0].sk, QStringLiteral(", g,"));
    EXPECT_EQ(vorher[0].sl, QStringLiteral(" Kies, sandig"));
    EXPECT_EQ(vorher[3].sl, QStringLiteral("schluffig, schwach tonig, krum"));

    neustart();
    ASSERT_EQ(anzkuerzel, 6) << "the table typed in the last run is kept";
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(eintrag(i), vorher[size_t(i - 1)]) << "entry " << i;

    // And the page after the restart shows them as before.
    QStringList nachher;
    ablauf(kKuerzeleditor, {seite([&](platform::TemplateDialog& d) {
               // Trailing blanks fill the fields; leading ones belong to the text.
               auto ohnerechts = [](QString t) {
                   while (t.endsWith(QLatin1Char(' ')))
                       t.chop(1);
                   return t;
               };
               for (int k = 1; k <= 6; ++k)
                   nachher << ohnerechts(text(40, zeiley(k))) + QLatin1Char('|') + text(120, zeiley(k)) +
                                  QLatin1Char('|') + ohnerechts(text(180, zeiley(k))) + QLatin1Char('|') +
                                  ohnerechts(text(450, zeiley(k)));
               drueck(d, kFertig);
           })});
    EXPECT_EQ(nachher,
              (QStringList{QStringLiteral(" g|-32767| Kies, sandig|G,s"),
                           QStringLiteral("abcdef|  0|Löß, schwach tonig|Lö"), QStringLiteral("|999||"),
                           QStringLiteral("x y|32767|schluffig, schwach tonig, krum|U,t'"),
                           QStringLiteral("ü| -5|Mergel; (verwittert) 2.5%|Mg"), QStringLiteral("|  0||")}));
}

// A bar typed into a long text comes back as typed, through the user's own
// file and after a restart alike. A bar in a short text cannot be told from
// the file's own bars: the file holds "?" there, and both the save and the
// copy kept for the next start say so.
TEST_F(KuerzelZweitDatei, ABarTypedInATextSurvivesTheFileAndARestart)
{
    fuellen(2);
    const QString eigene = ordner + QStringLiteral("balken.txt");
    Gezeigt beimspeichern, beimende;
    ablauf(kKuerzeleditor, {seite([](platform::TemplateDialog& d) {
                                tippe(d, 1, QStringLiteral("sg"), QStringLiteral("12"), QStringLiteral("Sand | Kies"),
                                      QStringLiteral("S|G"));
                                drueck(d, kSpeichern);
                            }),
                            datei(eigene), box(&beimspeichern),
                            seite([](platform::TemplateDialog& d) { drueck(d, kFertig); }), box(&beimende)});
    EXPECT_TRUE(beimspeichern.enthaelt(QStringLiteral("¦"))) << beimspeichern.alles();
    EXPECT_TRUE(beimende.enthaelt(QStringLiteral("¦"))) << beimende.alles();
    const Eintrag zweiter = eintrag(2);
    ASSERT_EQ(kz(1).sl, QStringLiteral("Sand | Kies"));
    ASSERT_EQ(kz(1).sku, QStringLiteral("S|G"));

    fuellen(0);
    ablauf(kKuerzeleditor, {seite([](platform::TemplateDialog& d) { drueck(d, kLaden); }), datei(eigene),
                            seite([](platform::TemplateDialog& d) { drueck(d, kFertig); })});
    ASSERT_EQ(anzkuerzel, 2);
    EXPECT_EQ(kz(1).sl, QStringLiteral("Sand | Kies")) << "through the user's file";
    EXPECT_EQ(kz(1).sku, QStringLiteral("S?G"));
    const Eintrag geladen = eintrag(1);
    EXPECT_EQ(eintrag(2), zweiter);

    neustart();
    EXPECT_EQ(anzkuerzel, 2) << "the table kept for the next start can be read";
    EXPECT_EQ(eintrag(1), geladen) << "after a restart";
    EXPECT_EQ(eintrag(2), zweiter);
}

// A character the file's code page cannot hold: the save to the user's file
// says so, and the table kept for the next start does not lose it without
// a word either.
TEST_F(KuerzelZweitDatei, ACharacterTheFileCannotHoldIsNotLostSilently)
{
    fuellen(1);
    const QString eigene = ordner + QStringLiteral("polnisch.txt");
    Gezeigt hinweis, gemerkt;
    ablauf(kKuerzeleditor, {seite([](platform::TemplateDialog& d) {
                                tippe(d, 1, QStringLiteral("lu"), QStringLiteral("26"),
                                      QStringLiteral("Łupek ilasty"), QStringLiteral("Łp"));
                                drueck(d, kSpeichern);
                            }),
                            datei(eigene), box(&hinweis),
                            seite([](platform::TemplateDialog& d) { drueck(d, kFertig); }), box(&gemerkt)});
    EXPECT_TRUE(hinweis.enthaelt(QStringLiteral("Ł"))) << "the save names the character: " << hinweis.alles();
    EXPECT_TRUE(gemerkt.enthaelt(QStringLiteral("Ł")))
        << "so does the copy kept for the next start: " << gemerkt.alles();
    ASSERT_EQ(kz(1).sl, QStringLiteral("Łupek ilasty"));

    // The same edit ended with "fertig" alone, then a restart: either the
    // user was told at once, or the text is back as typed.
    fuellen(1);
    Protokoll gezeigt;
    platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "the editor was expected: " << s(r.title);
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_EQ(d.title(), kTitel);
        tippe(d, 1, QStringLiteral("lu"), QStringLiteral("26"), QStringLiteral("Łupek ilasty"),
              QStringLiteral("Łp"));
        // Any box after "fertig" is noted and answered.
        for (int i = 0; i < 3; ++i)
            platform::queueResponder([&gezeigt](platform::ModalRequest& b) {
                Gezeigt g;
                const int antwort = box(&g)(b);
                gezeigt.push_back(g);
                return antwort;
            });
        drueck(d, kFertig);
        return 0;
    });
    befehlausfuehren(kKuerzeleditor);
    platform::clearResponders();
    bool gesagt = false;
    for (const Gezeigt& g : gezeigt)
        gesagt = gesagt || g.enthaelt(QStringLiteral("Ł"));
    neustart();
    EXPECT_TRUE(gesagt || kz(1).sl == QStringLiteral("Łupek ilasty"))
        << "after the restart the long text reads \"" << s(kz(1).sl) << "\"; shown: " << verlauf(gezeigt);
}

// "laden" with a file that is not there says so and changes nothing (the
// page typed before stays stored, the page stays where it was); a good file
// with plain line feeds and no line end after its last entry then replaces
// the table, shows from its first entry on, and stays after "Abbruch" and
// after a restart.
TEST_F(KuerzelZweitDatei, ALoadedTableStaysAfterAbbruchAndARestart)
{
    fuellen(30);
    const QString gut = ordner + QStringLiteral("gut.txt");
    schreibe(gut, "QUORKURZ\n3\n 12 sa   |Sand|S\n  7  g   |kiesig|g\n310 mu   |Mutterboden|Mu");
    Gezeigt fehlt;
    QStringList gesehen;
    std::vector<QString> zeile1;
    ablauf(kKuerzeleditor,
           {blaettern(kGehe, &gesehen, QStringLiteral("25")), seite([&](platform::TemplateDialog& d) {
                gesehen << seitenkopf();
                d.typeText(feld(180, zeiley(1)), QStringLiteral("vor dem Laden"));
                drueck(d, kLaden);
            }),
            datei(ordner + QStringLiteral("gibtesnicht.txt")), box(&fehlt),
            seite([&](platform::TemplateDialog& d) {
                gesehen << seitenkopf();
                zeile1.push_back(text(180, zeiley(1)).trimmed());
                drueck(d, kLaden);
            }),
            datei(gut), seite([&](platform::TemplateDialog& d) {
                gesehen << seitenkopf();
                zeile1.push_back(text(180, zeiley(1)).trimmed());
                drueck(d, kAbbruch);
            })});
    EXPECT_FALSE(fehlt.text.trimmed().isEmpty() && fehlt.texte.isEmpty()) << "a missing file is reported";
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("1..8 [   1]"), QStringLiteral("23..30 [  23]"),
                                    QStringLiteral("23..30 [  23]"), QStringLiteral("1..3 [   1]")}));
    EXPECT_EQ(zeile1, (std::vector<QString>{QStringLiteral("vor dem Laden"), QStringLiteral("Sand")}));
    const std::vector<Eintrag> geladen = {
        {QStringLiteral(",sa,"), QStringLiteral("S"), QStringLiteral("Sand"), 12},
        {QStringLiteral(", g,"), QStringLiteral("g"), QStringLiteral("kiesig"), 7},
        {QStringLiteral(",mu,"), QStringLiteral("Mu"), QStringLiteral("Mutterboden"), 310},
    };
    ASSERT_EQ(anzkuerzel, 3) << "Abbruch does not take back a load";
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(eintrag(i), geladen[size_t(i - 1)]) << "entry " << i;

    neustart();
    ASSERT_EQ(anzkuerzel, 3) << "the loaded table is there at the next start";
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(eintrag(i), geladen[size_t(i - 1)]) << "entry " << i << " after the restart";
}

// When the table cannot be kept for the next start, the user is told, and
// the table in memory keeps the edit.
TEST_F(KuerzelZweitDatei, ATableThatCannotBeKeptForTheNextStartIsReported)
{
    fuellen(1);
    const QString kurz = programmverzeichnis + QStringLiteral("Kurz.txt");
    QFile::remove(kurz);
    ASSERT_TRUE(QDir().mkpath(kurz)) << "a folder in the file's place";
    Gezeigt g;
    ablauf(kKuerzeleditor, {seite([](platform::TemplateDialog& d) {
                                d.typeText(feld(180, zeiley(1)), QStringLiteral("Ton, schluffig"));
                                drueck(d, kFertig);
                            }),
                            box(&g)});
    EXPECT_TRUE(g.enthaelt(QStringLiteral("Kurz.txt"))) << g.alles();
    EXPECT_EQ(kz(1).sl, QStringLiteral("Ton, schluffig"));
    EXPECT_TRUE(QDir(kurz).removeRecursively());
}

// ---------------------------------------------------------------------------
// The soil colour editor

// Two colours changed in one session are two undo steps: undo takes back
// the second change first, then the first; redo gives the first again.
TEST_F(KuerzelZweitFarben, EachActionOfOneSessionIsItsOwnUndoStep)
{
    farbtabelle[3] = {1, 2, 3};
    farbtabelle[4] = {4, 5, 6};
    const auto vorher = farbtabelle;
    datengesichert = true;
    const int schritte = rueckgaengig->anzahlundo();
    rcolor_ext zwischen{};
    ablauf(kFarbeditor,
           {farbknopf(QStringLiteral("Sand")), farbwahl(0x102030),
            farbknopf(QStringLiteral("Kies"), [&] { zwischen = feldfarbe(QStringLiteral("Sand")); }),
            farbwahl(0x405060), farbknopf(QStringLiteral("&Ende"))});
    EXPECT_EQ(zwischen, (rcolor_ext{0x10, 0x20, 0x30})) << "the swatch shows the first change";
    EXPECT_EQ(farbtabelle[3], (rcolor_ext{0x10, 0x20, 0x30}));
    EXPECT_EQ(farbtabelle[4], (rcolor_ext{0x40, 0x50, 0x60}));
    EXPECT_EQ(rueckgaengig->anzahlundo(), schritte + 2);

    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(farbtabelle[3], (rcolor_ext{0x10, 0x20, 0x30})) << "the first undo keeps the first change";
    EXPECT_EQ(farbtabelle[4], (rcolor_ext{4, 5, 6}));
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(farbtabelle, vorher) << "the second undo gives the table from before the editor";
    befehlausfuehren(kWiederholen);
    EXPECT_EQ(farbtabelle[3], (rcolor_ext{0x10, 0x20, 0x30}));
    EXPECT_EQ(farbtabelle[4], (rcolor_ext{4, 5, 6}));
}

// A colour file loaded with "laden" shows in the swatches at once, leaves
// the document unsaved, and undo gives back the whole table from before,
// entries without a button included.
TEST_F(KuerzelZweitFarben, ALoadedColourFileCanBeTakenBack)
{
    for (int n = 1; n <= 100; ++n)
        farbtabelle[size_t(n)] = rcolor_ext{quint8(n), 200, quint8(255 - n)};
    const auto vorher = farbtabelle;
    QByteArray inhalt = "RIZIRIZ\r\n100\r\n";
    for (int n = 1; n <= 100; ++n)
        inhalt += QStringLiteral("%1%2%3\r\n").arg(0, 4).arg(n * 2, 4).arg(n, 4).toLatin1();
    const QString col = ordner + QStringLiteral("andere.col");
    schreibe(col, inhalt);
    datengesichert = true;
    rcolor_ext kreuz{};
    ablauf(kFarbeditor,
           {farbknopf(QStringLiteral("&laden")), datei(col),
            farbknopf(QStringLiteral("&Ende"), [&] { kreuz = feldfarbe(QStringLiteral("Kreuz.....")); })});
    EXPECT_EQ(kreuz, (rcolor_ext{0, 106, 53})) << "the swatch shows the loaded colour";
    EXPECT_EQ(farbtabelle[1], (rcolor_ext{0, 2, 1}));
    EXPECT_EQ(farbtabelle[77], (rcolor_ext{0, 154, 77}));
    EXPECT_EQ(farbtabelle[100], (rcolor_ext{0, 200, 100}));
    EXPECT_FALSE(datengesichert) << "loaded colours are unsaved document data";

    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(farbtabelle, vorher);
}

} // namespace
