// The abbreviation table as the user meets it through the editor
// "VRD-Kürzel" (command 512): what a page shows and where, how the wished
// first number moves the page, the count with its limits and messages, the
// whole-number and text edits with their refusals and length limits, and
// that the editor leaves the document and its undo history alone. Then the
// abbreviation file written from edge entries, read back and damaged, and
// the settings file's factory values: the start without a usable settings
// file takes every one of them silently, while an accepted file and the
// load command never fall back to them.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "app/kuerzel.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/dialogp.h"
#include "platform/application.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/app/kuerzelablauf.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kKuerzeleditor = 512;
constexpr int kEinstellungenLaden = 510;

std::string s(const QString& t) { return t.toStdString(); }

QByteArray lies(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

rkurz& kz(int i) { return kurztabelle[i - kKuerzelMin]; }

/// The four entries before the table hold the key "#" for the readers.
void vorspannpruefen(const char* wann)
{
    for (int i = kKuerzelMin; i <= 0; ++i)
        EXPECT_EQ(kz(i).sk, QStringLiteral(",#,")) << wann << ": entry " << i;
}

using namespace kuerzelablauf;
using kuerzelablauf::seite; // beside the page reader below

/// One row of the page as the record holds it (untrimmed).
struct Zeile {
    QString nr, schluessel, code, lang, kurz;
    bool operator==(const Zeile&) const = default;
};

std::vector<Zeile> seite()
{
    std::vector<Zeile> z;
    for (int k = 1; k <= 8; ++k) {
        const int y = zeiley(k);
        if (!posten(0, y))
            continue;
        auto text = [y](int x) {
            const int p = posten(x, y);
            return p ? dialog->a[size_t(p)].stri : QStringLiteral("<none>");
        };
        z.push_back({text(0), text(40), text(120), text(180), text(450)});
    }
    return z;
}

/// The numbers of the shown rows, "first..last" ("" when none).
QString nummern()
{
    const std::vector<Zeile> z = seite();
    if (z.empty())
        return QString();
    return z.front().nr.trimmed() + QStringLiteral("..") + z.back().nr.trimmed();
}

/// The text of the go-to edit.
QString gehezu()
{
    const int p = posten(120, 28);
    return p ? dialog->a[size_t(p)].stri : QStringLiteral("<none>");
}


/// A step that notes the page's rows and go-to text and presses `knopf`.
Schritt blaettern(const QString& knopf, QStringList* gesehen, const QString& ziel = QString())
{
    return seite([=](platform::TemplateDialog& d) {
        *gesehen << nummern() + QStringLiteral(" [") + gehezu() + QStringLiteral("]");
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
            for (const QString& b : r.buttons)
                x.knoepfe << lesbar(b);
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
            if (art == platform::DialogControlType::PushButton || art == platform::DialogControlType::DefaultButton) {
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

/// What the whole-number input showed.
struct Zahlfenster {
    QString titel, anfang;
    QStringList texte;
};

/// A step that answers the whole-number input: notes it, types `wert` and
/// presses its OK button (an empty `wert`: Escape).
Schritt zahl(const QString& wert, Zahlfenster* z = nullptr)
{
    return [=](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "the number input was expected: " << s(r.title) << " / " << s(r.text);
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        int edit = 0, ok = 0;
        Zahlfenster x;
        x.titel = d.title();
        for (int id : d.ids()) {
            const auto art = d.type(id);
            if (!edit && art == platform::DialogControlType::Edit)
                edit = id;
            else if (!ok && art == platform::DialogControlType::DefaultButton)
                ok = id;
            else if (art == platform::DialogControlType::Text)
                x.texte << d.text(id).trimmed();
        }
        EXPECT_TRUE(edit && ok) << "no number input: " << s(d.title());
        if (!edit || !ok) {
            d.pressEscape();
            return 0;
        }
        x.anfang = d.text(edit);
        if (z)
            *z = x;
        if (wert.isEmpty()) {
            d.pressEscape();
            return 0;
        }
        d.typeText(edit, wert);
        d.click(ok);
        return 0;
    };
}

/// A step that answers a file dialog: notes the proposed name (without
/// folder) and chooses `name` (empty: cancels).
Schritt datei(const QString& name, QString* vorschlag = nullptr)
{
    return [=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::FileDialog)
            return 0;
        auto* f = static_cast<platform::FileDialogRequest*>(r.object);
        if (vorschlag)
            *vorschlag =
                f->fileText.mid(std::max(f->fileText.lastIndexOf(u'/'), f->fileText.lastIndexOf(u'\\')) + 1);
        if (name.isEmpty())
            return 0;
        f->selectedFiles = QStringList{name};
        return 1;
    };
}

class KuerzelTabPruefDialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
    /// Entries 1..n with keys kN, codes N and long texts LN; the rest empty.
    static void fuellen(int n)
    {
        for (int i = 1; i <= kKuerzelMax; ++i)
            kz(i) = {};
        for (int i = 1; i <= n; ++i)
            kz(i) = {QStringLiteral(",k%1,").arg(i), QStringLiteral("s%1").arg(i), QStringLiteral("L%1").arg(i), 0,
                     i, 0};
        anzkuerzel = n;
    }
    QString ordner;
};

using KuerzelTabPruefDatei = KuerzelTabPruefDialog;

// ---------------------------------------------------------------------------
// The editor

// A page shows its buttons and heading where they belong and each entry in
// fields of fixed width: the number in 2 places, the key in the 7 places of
// the stored key without its commas, the code right-aligned in 3, the long
// text in 30 and the short text in 7 characters. A text edit takes no more
// characters than its field shows (a beep on cutting); what is typed is
// stored with its trailing blanks dropped and its leading blanks kept.
TEST_F(KuerzelTabPruefDialog, APageShowsEachFieldAtItsPlaceAndWidth)
{
    fuellen(0);
    const QString lang = QStringLiteral("schluffig, schwach tonig, mit Steinen und Wurzeln");
    kz(1) = {QStringLiteral(",sa,"), QStringLiteral("S"), QStringLiteral("Sand"), 0, 12, 0};
    kz(2) = {QStringLiteral(",u,"), QStringLiteral("u,schwach"), lang, 0, -5, 0};
    kz(3) = {QStringLiteral(",,"), QString(), QString(), 0, 999, 0};
    anzkuerzel = 3;

    struct Erwartet {
        int x, y;
        const char* text;
        int art;
    };
    const Erwartet knoepfe[] = {
        {0, 0, "&vor     ", 9},
        {100, 0, "&zurück  ", 9},
        {200, 0, "&Abbruch ", 7},
        {300, 0, "&fertig  ", 8},
        {0, 28, "&Gehe zu Nr.:", 9},
        {120, 28, "   1", 2},
        {200, 28, "Anzahl Kürzel &ändern", 9},
        {0, 56, "Kürzel &laden        ", 9},
        {200, 56, "Kürzel &speichern    ", 9},
        {0, 84, "Nr. / Kürzel / Code / Langtext /  Kurztext", 1},
    };
    std::vector<Zeile> gesehen;
    int beepsvorher = 0, beepsnachher = 0;
    const QString zulang = QStringLiteral("Kies, sandig, schwach schluffig, steinig");
    ablauf(kKuerzeleditor, {seite([&](platform::TemplateDialog& d) {
               for (const Erwartet& e : knoepfe) {
                   const int p = posten(e.x, e.y);
                   ASSERT_NE(p, 0) << e.text;
                   EXPECT_EQ(dialog->a[size_t(p)].stri, QString::fromUtf8(e.text));
                   EXPECT_EQ(dialog->a[size_t(p)].art, e.art) << e.text;
               }
               for (int k = 1; k <= 3; ++k) {
                   const int y = zeiley(k);
                   EXPECT_EQ(dialog->a[size_t(posten(0, y))].art, 1) << "row " << k;
                   EXPECT_EQ(dialog->a[size_t(posten(40, y))].art, 4) << "row " << k;
                   EXPECT_EQ(dialog->a[size_t(posten(120, y))].art, 2) << "row " << k;
                   EXPECT_EQ(dialog->a[size_t(posten(180, y))].art, 4) << "row " << k;
                   EXPECT_EQ(dialog->a[size_t(posten(450, y))].art, 4) << "row " << k;
               }
               gesehen = seite();

               // Too long for their fields: cut to the field's width.
               beepsvorher = platform::beepCount();
               d.typeText(feld(40, zeiley(1)), QStringLiteral("abcdefgh"));
               d.typeText(feld(180, zeiley(1)), zulang);
               d.typeText(feld(450, zeiley(1)), QStringLiteral("G,s,u',x"));
               beepsnachher = platform::beepCount();
               // Blanks before a text stay, blanks after it go.
               d.typeText(feld(40, zeiley(3)), QStringLiteral("  x  "));
               d.typeText(feld(180, zeiley(3)), QStringLiteral(" Kies   "));
               d.typeText(feld(450, zeiley(3)), QStringLiteral(" G "));
               drueck(d, QStringLiteral("&fertig"));
           })});
    // The key field's width beyond the five places of a key is the
    // program's own choice; the key stands at its left.
    const std::vector<Zeile> erwartet = {
        {QStringLiteral(" 1"), QStringLiteral("sa"), QStringLiteral(" 12"), QStringLiteral("Sand").leftJustified(30),
         QStringLiteral("S      ")},
        {QStringLiteral(" 2"), QStringLiteral("u"), QStringLiteral(" -5"), lang.left(30), QStringLiteral("u,schwa")},
        {QStringLiteral(" 3"), QString(), QStringLiteral("999"), QString(30, QLatin1Char(' ')),
         QString(7, QLatin1Char(' '))},
    };
    ASSERT_EQ(gesehen.size(), erwartet.size());
    for (size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(s(gesehen[i].nr), s(erwartet[i].nr)) << "row " << i + 1;
        EXPECT_EQ(s(gesehen[i].schluessel.trimmed()), s(erwartet[i].schluessel)) << "row " << i + 1;
        EXPECT_TRUE(gesehen[i].schluessel.startsWith(erwartet[i].schluessel)) << "row " << i + 1;
        EXPECT_GE(gesehen[i].schluessel.size(), 5) << "row " << i + 1;
        EXPECT_EQ(s(gesehen[i].code), s(erwartet[i].code)) << "row " << i + 1;
        EXPECT_EQ(s(gesehen[i].lang), s(erwartet[i].lang)) << "row " << i + 1;
        EXPECT_EQ(s(gesehen[i].kurz), s(erwartet[i].kurz)) << "row " << i + 1;
    }

    EXPECT_EQ(anzkuerzel, 3);
    // Cut to the key's five places, or to six, which still fit the file's
    // field of seven with the leading comma.
    EXPECT_TRUE(kz(1).sk == QStringLiteral(",abcde,") || kz(1).sk == QStringLiteral(",abcdef,")) << s(kz(1).sk);
    EXPECT_EQ(kz(1).sl, zulang.left(30));
    EXPECT_EQ(kz(1).sku, QStringLiteral("G,s,u',"));
    EXPECT_EQ(kz(1).code, 12);
    EXPECT_GT(beepsnachher, beepsvorher) << "cutting a typed text beeps";
    EXPECT_EQ(kz(3).sk, QStringLiteral(",  x,"));
    EXPECT_EQ(kz(3).sl, QStringLiteral(" Kies"));
    EXPECT_EQ(kz(3).sku, QStringLiteral(" G"));
    EXPECT_EQ(kz(3).code, 999);
    vorspannpruefen("after the editor");
}

// The page follows the wished first number F: it ends at F + 7 (at least at
// 8, at most at the count) and begins 7 before its end, not before 1. A
// go-to number need not be the first of a page of eight; "vor" and
// "zurück" move F by eight and F is pulled back into 1..count.
TEST_F(KuerzelTabPruefDialog, ThePageFollowsTheWishedFirstNumber)
{
    struct Fall {
        int anzahl;
        std::vector<std::pair<QString, QString>> knoepfe; ///< button, go-to text (null: not typed)
        QStringList erwartet;                             ///< rows and go-to text before each press
    };
    const QString vor = QStringLiteral("&vor"), zurueck = QStringLiteral("&zurück"),
                  geh = QStringLiteral("&Gehe zu Nr.:"), fertig = QStringLiteral("&fertig");
    const std::vector<Fall> faelle = {
        {20,
         {{geh, QStringLiteral("10")}, {zurueck, {}}, {zurueck, {}}, {geh, QStringLiteral("17")}, {vor, {}},
          {zurueck, {}}, {geh, QStringLiteral("0")}, {fertig, {}}},
         {QStringLiteral("1..8 [   1]"), QStringLiteral("10..17 [  10]"), QStringLiteral("2..9 [   2]"),
          QStringLiteral("1..8 [   1]"), QStringLiteral("13..20 [  13]"), QStringLiteral("13..20 [  13]"),
          QStringLiteral("12..19 [  12]"), QStringLiteral("1..8 [   1]")}},
        {5,
         {{vor, {}}, {geh, QStringLiteral("4")}, {zurueck, {}}, {fertig, {}}},
         {QStringLiteral("1..5 [   1]"), QStringLiteral("1..5 [   1]"), QStringLiteral("1..5 [   1]"),
          QStringLiteral("1..5 [   1]")}},
        {8,
         {{vor, {}}, {geh, QStringLiteral("8")}, {fertig, {}}},
         {QStringLiteral("1..8 [   1]"), QStringLiteral("1..8 [   1]"), QStringLiteral("1..8 [   1]")}},
        {9,
         {{vor, {}}, {vor, {}}, {zurueck, {}}, {fertig, {}}},
         {QStringLiteral("1..8 [   1]"), QStringLiteral("2..9 [   2]"), QStringLiteral("2..9 [   2]"),
          QStringLiteral("1..8 [   1]")}},
        {0,
         {{vor, {}}, {geh, QStringLiteral("3")}, {zurueck, {}}, {fertig, {}}},
         {QStringLiteral(" [   1]"), QStringLiteral(" [   1]"), QStringLiteral(" [   1]"), QStringLiteral(" [   1]")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anzahl);
        fuellen(f.anzahl);
        QStringList gesehen;
        std::vector<Schritt> schritte;
        for (const auto& [knopf, ziel] : f.knoepfe)
            schritte.push_back(blaettern(knopf, &gesehen, ziel));
        ablauf(kKuerzeleditor, schritte);
        EXPECT_EQ(gesehen, f.erwartet);
        EXPECT_EQ(anzkuerzel, f.anzahl);
        EXPECT_EQ(kz(f.anzahl ? f.anzahl : 1).sl, f.anzahl ? QStringLiteral("L%1").arg(f.anzahl) : QString())
            << "paging changes no entry";
    }
}

// "Anzahl Kürzel ändern" first stores the page, then asks for the count in
// 0..300 ("Zahl ist zu groß !" / "Zahl ist zu klein !" and the question
// again with the old count). A lower count hides entries without clearing
// them; raised again, they show as they were, and entries never filled show
// empty texts and code 0. A cancelled question keeps the count.
TEST_F(KuerzelTabPruefDialog, TheCountIsAskedWithinItsLimitsAndHidesWithoutClearing)
{
    fuellen(10);
    QStringList gesehen;
    Zahlfenster z1, z2, z3;
    Gezeigt gross, klein;
    std::vector<Zeile> spaeter;
    ablauf(kKuerzeleditor,
           {blaettern(QStringLiteral("&Gehe zu Nr.:"), &gesehen, QStringLiteral("10")),
            seite([&](platform::TemplateDialog& d) {
                gesehen << nummern();
                d.typeText(feld(180, zeiley(8)), QStringLiteral("geändert"));
                d.typeText(feld(120, zeiley(8)), QStringLiteral("77"));
                drueck(d, QStringLiteral("Anzahl Kürzel &ändern"));
            }),
            zahl(QStringLiteral("301"), &z1), box(&gross), zahl(QStringLiteral("-1"), &z2), box(&klein),
            zahl(QStringLiteral("4"), &z3), blaettern(QStringLiteral("Anzahl Kürzel &ändern"), &gesehen),
            zahl(QStringLiteral("12")), seite([&](platform::TemplateDialog& d) {
                gesehen << nummern();
                spaeter = seite();
                drueck(d, QStringLiteral("Anzahl Kürzel &ändern"));
            }),
            zahl(QString()), blaettern(QStringLiteral("&fertig"), &gesehen)});

    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("1..8 [   1]"), QStringLiteral("3..10"),
                                    QStringLiteral("1..4 [   1]"), QStringLiteral("4..11"),
                                    QStringLiteral("4..11 [   4]")}));
    EXPECT_EQ(z1.titel, kTitel);
    EXPECT_TRUE(z1.texte.contains(QStringLiteral("Anzahl Kürzel"))) << s(z1.texte.join(QLatin1Char('/')));
    EXPECT_EQ(s(z1.anfang), " 10") << "the count right-aligned in three places";
    EXPECT_EQ(gross.texte, (QStringList{QStringLiteral("Zahl ist zu groß !"), QStringLiteral("maximal = 300")}))
        << gross.alles();
    EXPECT_EQ(s(z2.anfang), " 10") << "asked again with the old count";
    EXPECT_EQ(klein.texte, (QStringList{QStringLiteral("Zahl ist zu klein !"), QStringLiteral("minimal = 0")}))
        << klein.alles();
    EXPECT_EQ(s(z3.anfang), " 10");

    ASSERT_EQ(spaeter.size(), 8u);
    EXPECT_EQ(spaeter[6].lang.trimmed(), QStringLiteral("geändert")) << "entry 10 was stored before the count fell";
    EXPECT_EQ(spaeter[6].code.trimmed(), QStringLiteral("77"));
    EXPECT_EQ(spaeter[5].lang.trimmed(), QStringLiteral("L9")) << "a hidden entry shows again as it was";
    EXPECT_EQ(s(spaeter[7].nr), "11");
    EXPECT_EQ(s(spaeter[7].code), "  0") << "an entry never filled";
    EXPECT_EQ(spaeter[7].lang, QString(30, QLatin1Char(' ')));
    EXPECT_EQ(spaeter[7].kurz, QString(7, QLatin1Char(' ')));

    EXPECT_EQ(anzkuerzel, 12) << "the cancelled question kept the count";
    EXPECT_EQ(kz(10).sl, QStringLiteral("geändert"));
    EXPECT_EQ(kz(10).code, 77);
    EXPECT_EQ(kz(11).sl, QString());
    EXPECT_EQ(kz(11).code, 0);
}

// The count's edges: 300 fills the table, 0 empties the page; the entries
// before the table keep their key "#".
TEST_F(KuerzelTabPruefDialog, CountsOfThreeHundredAndZeroAreTaken)
{
    fuellen(2);
    QStringList gesehen;
    Zahlfenster z;
    ablauf(kKuerzeleditor, {blaettern(QStringLiteral("Anzahl Kürzel &ändern"), &gesehen), zahl(QStringLiteral("300")),
                            blaettern(QStringLiteral("&Gehe zu Nr.:"), &gesehen, QStringLiteral("300")),
                            blaettern(QStringLiteral("Anzahl Kürzel &ändern"), &gesehen),
                            zahl(QStringLiteral("0"), &z), blaettern(QStringLiteral("&vor"), &gesehen),
                            blaettern(QStringLiteral("&fertig"), &gesehen)});
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("1..2 [   1]"), QStringLiteral("1..8 [   1]"),
                                    QStringLiteral("293..300 [ 293]"), QStringLiteral(" [   1]"),
                                    QStringLiteral(" [   1]")}));
    EXPECT_EQ(s(z.anfang), "300");
    EXPECT_EQ(anzkuerzel, 0);
    EXPECT_EQ(kz(1).sl, QStringLiteral("L1")) << "a count of 0 clears nothing";
    vorspannpruefen("after counts of 300 and 0");
}

// The code and go-to edits take 16-bit whole numbers: beyond them the
// message names the edit's place among the dialog's edits (the go-to edit
// is the first, then four per row) and the page stays open; an expression
// is worked out into the edit first. "Abbruch" checks nothing and drops the
// page, while a page left earlier stays stored.
TEST_F(KuerzelTabPruefDialog, WholeNumberEditsRefuseWithTheirMessages)
{
    fuellen(2);
    std::vector<Gezeigt> boxen(5);
    std::vector<bool> offen;
    int beeps = 0;
    QString ausdruck;
    ablauf(kKuerzeleditor,
           {seite([&](platform::TemplateDialog& d) {
                const int beepsvorher = platform::beepCount();
                const int code1 = feld(120, zeiley(1)), code2 = feld(120, zeiley(2)), geh = feld(120, 28);
                const int gehe = 100 + postenmit(QStringLiteral("&Gehe zu Nr.:"));
                d.typeText(code1, QStringLiteral("32768"));
                drueck(d, QStringLiteral("&vor"));
                offen.push_back(!d.isEnded());
                d.typeText(code1, QStringLiteral("xyz"));
                drueck(d, QStringLiteral("&vor"));
                offen.push_back(!d.isEnded());
                d.typeText(code1, QStringLiteral("32767"));
                d.typeText(code2, QStringLiteral("40000"));
                drueck(d, QStringLiteral("&vor"));
                offen.push_back(!d.isEnded());
                d.typeText(code2, QStringLiteral("-32767"));
                d.typeText(geh, QStringLiteral("99999"));
                d.click(gehe);
                offen.push_back(!d.isEnded());
                d.typeText(geh, QStringLiteral("x?"));
                d.click(gehe);
                offen.push_back(!d.isEnded());
                beeps = platform::beepCount() - beepsvorher;
                // An expression: worked out into the edit, the page stays.
                d.typeText(geh, QStringLiteral("1+1"));
                d.click(gehe);
                offen.push_back(!d.isEnded());
                ausdruck = d.text(geh).trimmed();
                if (!d.isEnded())
                    d.click(gehe);
            }),
            box(&boxen[0]), box(&boxen[1]), box(&boxen[2]), box(&boxen[3]), box(&boxen[4]),
            seite([&](platform::TemplateDialog& d) {
                // Nonsense typed before "Abbruch" is neither checked nor stored.
                d.typeText(feld(120, zeiley(1)), QStringLiteral("Unsinn"));
                d.typeText(feld(180, zeiley(1)), QStringLiteral("verworfen"));
                drueck(d, QStringLiteral("&Abbruch"));
            })});
    // The boxes were answered during the page's clicks, in their order.
    const QString gross = QStringLiteral(" ! Zahl ist zu groß (maximal 32767)");
    const QStringList erwartet = {
        QStringLiteral("Eingabefehler in Eingabebox Nr. 3") + gross,
        QStringLiteral("Eingabefehler in Eingabebox Nr. 3 !"),
        QStringLiteral("Eingabefehler in Eingabebox Nr. 7") + gross,
        QStringLiteral("Eingabefehler in Eingabebox Nr. 1") + gross,
        QStringLiteral("Eingabefehler in Eingabebox Nr. 1 !"),
    };
    for (size_t i = 0; i < boxen.size(); ++i) {
        EXPECT_EQ(s(boxen[i].titel), "Ganze Zahl") << i;
        EXPECT_EQ(s(boxen[i].text.trimmed()), s(erwartet[int(i)])) << boxen[i].alles();
    }
    EXPECT_EQ(offen, (std::vector<bool>{true, true, true, true, true, true}));
    EXPECT_EQ(ausdruck, QStringLiteral("2"));
    EXPECT_GE(beeps, 5) << "every refusal beeps";
    EXPECT_EQ(kz(1).code, 32767) << "the page left with \"Gehe zu\" is stored";
    EXPECT_EQ(kz(2).code, -32767);
    EXPECT_EQ(kz(1).sl, QStringLiteral("L1"));
    EXPECT_EQ(anzkuerzel, 2);
}

// The editor's table is no part of the document: no undo step, the saved
// state and the document's bytes stay as they were.
TEST_F(KuerzelTabPruefDialog, TheEditorLeavesTheDocumentAndItsUndoAlone)
{
    fuellen(3);
    datengesichert = true;
    const int schritte = rueckgaengig->anzahlundo();
    const bool gesichert = allesgesichert();
    ablauf(kKuerzeleditor, {seite([](platform::TemplateDialog& d) {
                                d.typeText(feld(180, zeiley(1)), QStringLiteral("Schluff"));
                                drueck(d, QStringLiteral("Anzahl Kürzel &ändern"));
                            }),
                            zahl(QStringLiteral("5")), seite([](platform::TemplateDialog& d) {
                                d.typeText(feld(40, zeiley(5)), QStringLiteral("mg"));
                                drueck(d, QStringLiteral("&fertig"));
                            })});
    ASSERT_EQ(anzkuerzel, 5);
    ASSERT_EQ(kz(1).sl, QStringLiteral("Schluff"));
    EXPECT_EQ(rueckgaengig->anzahlundo(), schritte) << "no undo step";
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(allesgesichert(), gesichert);

    ablauf(kKuerzeleditor, {seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("&Abbruch")); })});
    EXPECT_EQ(rueckgaengig->anzahlundo(), schritte);
    EXPECT_TRUE(datengesichert);
}

// ---------------------------------------------------------------------------
// The abbreviation file

// Edge entries give their lines exactly: a negative code, a key with a
// blank before it, a key of five letters, empty texts, trailing blanks
// dropped, umlauts. The save dialog proposes
// "Kurz.txt" first and then the file chosen last. What is written, read
// back and written again is the same file; an empty table writes two
// lines.
TEST_F(KuerzelTabPruefDatei, EdgeEntriesGiveExactLinesAndReadBackTheSame)
{
    fuellen(0);
    kz(1) = {QStringLiteral(",sa,"), QStringLiteral("S"), QStringLiteral("Sand"), 0, 12, 0};
    kz(2) = {QStringLiteral(", g,"), QStringLiteral("g"), QStringLiteral("kiesig   "), 0, -5, 0};
    kz(3) = {QStringLiteral(",abcde,"), QString(), QStringLiteral("Löß, schwach tonig"), 0, 999, 0};
    kz(4) = {QStringLiteral(",x,"), QStringLiteral("X  "), QString(), 0, 0, 0};
    anzkuerzel = 4;
    const QString a = ordner + QStringLiteral("a.txt"), b = ordner + QStringLiteral("b.txt");
    QString vorschlag1, vorschlag2;
    Gezeigt keine;
    ablauf(kKuerzeleditor,
           {seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("Kürzel &speichern")); }),
            datei(a, &vorschlag1),
            seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("Kürzel &speichern")); }),
            datei(b, &vorschlag2), seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("&fertig")); })});
    EXPECT_EQ(vorschlag1, QStringLiteral("Kurz.txt"));
    EXPECT_EQ(vorschlag2, QStringLiteral("a.txt")) << "the dialog remembers the file chosen last";
    const QStringList erwartet = {QStringLiteral("QUORKURZ"),
                                  QStringLiteral("4"),
                                  QStringLiteral(" 12 sa   |Sand|S"),
                                  QStringLiteral(" -5  g   |kiesig|g"),
                                  QStringLiteral("999 abcde|Löß, schwach tonig|"),
                                  QStringLiteral("  0 x    ||X")};
    const QByteArray geschrieben = lies(a);
    // The lines, whatever the code page: decoded as the program reads them
    // back below; here compared in both usual ways.
    const QStringList alsutf8 = zeilen(geschrieben);
    const QStringList alslatin = QString::fromLatin1(geschrieben).split(QRegularExpression(QStringLiteral("\r?\n")),
                                                                          Qt::SkipEmptyParts);
    EXPECT_TRUE(alsutf8 == erwartet || alslatin == erwartet) << geschrieben.toStdString();
    EXPECT_TRUE(geschrieben.endsWith("\r\n")) << "lines end with CR LF";
    EXPECT_EQ(lies(b), geschrieben);

    // Read back into an emptied table through the editor, then written
    // again: the same file, and the entries as they were.
    fuellen(0);
    const QString c = ordner + QStringLiteral("c.txt");
    std::vector<Zeile> nachladen;
    ablauf(kKuerzeleditor, {seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("Kürzel &laden")); }),
                            datei(a), seite([&](platform::TemplateDialog& d) {
                                nachladen = seite();
                                drueck(d, QStringLiteral("Kürzel &speichern"));
                            }),
                            datei(c), seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("&fertig")); })});
    EXPECT_EQ(anzkuerzel, 4);
    EXPECT_EQ(lies(c), geschrieben);
    ASSERT_EQ(nachladen.size(), 4u);
    EXPECT_EQ(nachladen[2].lang.trimmed(), QStringLiteral("Löß, schwach tonig"));
    EXPECT_EQ(s(nachladen[1].code), " -5");
    EXPECT_EQ(kz(1).sk, QStringLiteral(",sa,"));
    EXPECT_EQ(kz(2).sk, QStringLiteral(", g,"));
    EXPECT_EQ(kz(3).sl, QStringLiteral("Löß, schwach tonig"));
    EXPECT_EQ(kz(3).sku, QString());
    EXPECT_EQ(kz(4).sku, QStringLiteral("X"));
    vorspannpruefen("after a load");

    // The empty table: exactly the identification line and the count.
    fuellen(0);
    const QString leer = ordner + QStringLiteral("leer.txt");
    ablauf(kKuerzeleditor,
           {seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("Kürzel &speichern")); }), datei(leer),
            seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("&fertig")); })});
    EXPECT_EQ(lies(leer), QByteArray("QUORKURZ\r\n0\r\n"));
    // Read back over a filled table: the table is empty then, and nothing
    // is said.
    fuellen(6);
    ablauf(kKuerzeleditor, {seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("Kürzel &laden")); }),
                            datei(leer), seite([](platform::TemplateDialog& d) {
                                EXPECT_TRUE(seite().empty());
                                drueck(d, QStringLiteral("&fertig"));
                            })});
    EXPECT_EQ(anzkuerzel, 0);
}

// A full table of 300 entries is written and read back whole, without a
// word about limits.
TEST_F(KuerzelTabPruefDatei, AFullTableRoundTripsWithoutAMessage)
{
    fuellen(kKuerzelMax);
    const QString voll = ordner + QStringLiteral("voll.txt");
    ablauf(kKuerzeleditor,
           {seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("Kürzel &speichern")); }), datei(voll),
            seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("&fertig")); })});
    const QStringList z = zeilen(lies(voll));
    ASSERT_EQ(z.size(), kKuerzelMax + 2);
    EXPECT_EQ(z[1], QStringLiteral("300"));
    EXPECT_EQ(z.last(), QStringLiteral("300 k300 |L300|s300"));
    fuellen(1);
    QStringList gesehen;
    ablauf(kKuerzeleditor,
           {seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("Kürzel &laden")); }), datei(voll),
            blaettern(QStringLiteral("&Gehe zu Nr.:"), &gesehen, QStringLiteral("300")),
            blaettern(QStringLiteral("&fertig"), &gesehen)});
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("1..8 [   1]"), QStringLiteral("293..300 [ 293]")}));
    EXPECT_EQ(anzkuerzel, kKuerzelMax);
    EXPECT_EQ(kz(300).sk, QStringLiteral(",k300,"));
    EXPECT_EQ(kz(300).sku, QStringLiteral("s300"));
    EXPECT_EQ(kz(150).code, 150);
}

// Files cut short or with lines the writer never writes: one message, and
// the table stays as it was.
TEST_F(KuerzelTabPruefDatei, BadOrShortFilesLeaveTheTableAsItWas)
{
    fuellen(2);
    const QString name = ordner + QStringLiteral("schlecht.txt");
    const struct {
        const char* was;
        QByteArray text;
    } faelle[] = {
        {"no count line", "QUORKURZ\r\n"},
        {"identification line only, no line end", "QUORKURZ"},
        {"an empty line as an entry", "QUORKURZ\r\n2\r\n 12 sa   |Sand|S\r\n\r\n"},
        {"one bar only", "QUORKURZ\r\n1\r\n 12 sa   |Sand\r\n"},
        {"a code alone", "QUORKURZ\r\n1\r\n 12\r\n"},
        {"letters after the count", "QUORKURZ\r\n2x\r\n 12 sa   |Sand|S\r\n  2 u    |schluffig|u\r\n"},
        {"too many and cut short", "QUORKURZ\r\n301\r\n 12 sa   |Sand|S\r\n"},
        {"a settings file", "Einst QUOR 12\r\n1 #3.0#2.0#\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        schreibe(name, f.text);
        Gezeigt g;
        ablauf(kKuerzeleditor, {seite([](platform::TemplateDialog& d) { drueck(d, QStringLiteral("Kürzel &laden")); }),
                                datei(name), box(&g), seite([](platform::TemplateDialog& d) {
                                    EXPECT_EQ(nummern(), QStringLiteral("1..2"));
                                    drueck(d, QStringLiteral("&fertig"));
                                })});
        EXPECT_FALSE(g.alles().empty());
        EXPECT_EQ(anzkuerzel, 2);
        EXPECT_EQ(kz(1).sk, QStringLiteral(",k1,"));
        EXPECT_EQ(kz(2).sl, QStringLiteral("L2"));
        EXPECT_EQ(kz(2).code, 2);
        vorspannpruefen(f.was);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The settings file's factory values

namespace
{

QString fixture(int version)
{
    return QStringLiteral(QUOR_TEST_DATA_DIR "/app/einstellungen_v%1.alg").arg(version, 2, 10, QLatin1Char('0'));
}

/// The globals that have factory values, set away from them.
void fabrikwerteverstellen()
{
    gelaendeliniedarstellen = 5;
    gelaendelinielinks = 7.5;
    gelaendelinierechts = 8.5;
    windowsschriften = 6;
    schriftgroessebezeichnung = 91.0;
    schriftgroessehoehen = 92.0;
    schriftgroessehomogenbereiche = 93.0;
    schriftgroessetexta1 = 94.0;
    schriftgroessetexta2 = 95.0;
    schriftgroesseverfuellung = 96.0;
    schriftgroessetiefen = 97.0;
    schriftgroessetextelinks = 98.0;
    stiftbreitenstufe = 4;
    reservewert1 = 11;
    reservewert2 = 12;
    reservewert3 = 13;
    reservewert4 = 14;
    fuellungsgrad = 3;
    farbfuellungprofile = 6;
    hintergrundfarbeein = 5;
    hintergrundfarbe = {1, 2, 3};
}

/// The factory values, each compared; `wo` names the case.
void fabrikwertepruefen(const std::string& wo)
{
    SCOPED_TRACE(wo);
    EXPECT_EQ(gelaendeliniedarstellen, 6);
    EXPECT_EQ(gelaendelinielinks, 3.0);
    EXPECT_EQ(gelaendelinierechts, 3.0);
    EXPECT_EQ(windowsschriften, 5);
    EXPECT_EQ(schriftgroessebezeichnung, 60.0);
    EXPECT_EQ(schriftgroessehoehen, 40.0);
    EXPECT_EQ(schriftgroessehomogenbereiche, 30.0);
    EXPECT_EQ(schriftgroessetexta1, 30.0);
    EXPECT_EQ(schriftgroessetexta2, 25.0);
    EXPECT_EQ(schriftgroesseverfuellung, 25.0);
    EXPECT_EQ(schriftgroessetiefen, 20.0);
    EXPECT_EQ(schriftgroessetextelinks, 20.0);
    EXPECT_EQ(stiftbreitenstufe, 2);
    EXPECT_EQ(reservewert1, 5);
    EXPECT_EQ(reservewert2, 2);
    EXPECT_EQ(reservewert3, 2);
    EXPECT_EQ(reservewert4, 1);
    EXPECT_EQ(fuellungsgrad, 1);
    EXPECT_EQ(farbfuellungprofile, 5);
    EXPECT_EQ(hintergrundfarbeein, 6);
    EXPECT_EQ(int(hintergrundfarbe.r), 255);
    EXPECT_EQ(int(hintergrundfarbe.g), 255);
    EXPECT_EQ(int(hintergrundfarbe.b), 210);
}

/// The program started with `inhalt` as its settings file (none when
/// null); a box at the start fails the test, as no answer is queued.
void startenmit(const QString& ordner, const QByteArray* inhalt)
{
    platform::setConfigFolderForTests(ordner);
    if (inhalt)
        schreibe(QDir(ordner).filePath(QStringLiteral("VRD-LAMINORViewer.alg")), *inhalt);
    fabrikwerteverstellen();
    programmstarten({});
}

void beenden()
{
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    programmabbauen();
}

// Without a settings file it can use, the start takes every factory value
// and says nothing: the file missing, empty, or headed by a line that is
// not one of the thirteen accepted ones, even when the rest of it is a
// good body with values of its own.
TEST(KuerzelTabPruefEinst, AStartWithoutAUsableFileTakesEveryFactoryValueSilently)
{
    const QByteArray gut = lies(fixture(13));
    ASSERT_TRUE(gut.startsWith("Einst QUOR 12\r\n"));
    const QByteArray koerper = gut.mid(int(qstrlen("Einst QUOR 12\r\n")));
    const struct {
        const char* was;
        bool datei;
        QByteArray text;
    } faelle[] = {
        {"no file", false, {}},
        {"an empty file", true, {}},
        {"an empty first line", true, "\r\n" + koerper},
        {"other case", true, "einst quor 12\r\n" + koerper},
        {"a newer version", true, "Einst QUOR 13\r\n" + koerper},
        {"a blank after the line", true, "Einst QUOR 12 \r\n" + koerper},
        {"a blank before the line", true, " Einst QUOR 12\r\n" + koerper},
        {"version 0", true, "Einst QUOR 0\r\n" + koerper},
        {"the oldest line cut short", true, "Quoreinstellungen V 5.1\r\n" + koerper},
        {"an abbreviation file", true, "QUORKURZ\r\n0\r\n"},
    };
    for (const auto& f : faelle) {
        const QString ordner = platform::newTestFolder();
        startenmit(ordner, f.datei ? &f.text : nullptr);
        fabrikwertepruefen(f.was);
        beenden();
    }
}

// Each of the thirteen identification lines is taken at the start: the
// body is read (its name size is 61, not the factory 60), without a word.
TEST(KuerzelTabPruefEinst, EveryAcceptedIdentificationLineIsReadAtTheStart)
{
    const QStringList zeilen = {QStringLiteral("Quoreinstellungen V 5.10"), QStringLiteral("Einst QUOR 1"),
                                QStringLiteral("Einst QUOR 2"),             QStringLiteral("Einst QUOR 3"),
                                QStringLiteral("Einst QUOR 4"),             QStringLiteral("Einst QUOR 5"),
                                QStringLiteral("Einst QUOR 6"),             QStringLiteral("Einst QUOR 7"),
                                QStringLiteral("Einst QUOR 8"),             QStringLiteral("Einst QUOR 9"),
                                QStringLiteral("Einst QUOR 10"),            QStringLiteral("Einst QUOR 11"),
                                QStringLiteral("Einst QUOR 12")};
    for (int v = 1; v <= 13; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(einstellungsversion(zeilen[v - 1]), v);
        const QByteArray inhalt = lies(fixture(v));
        ASSERT_TRUE(inhalt.startsWith(zeilen[v - 1].toLatin1() + "\r\n"));
        startenmit(platform::newTestFolder(), &inhalt);
        EXPECT_EQ(schriftgroessebezeichnung, 61.0) << "read from the file";
        EXPECT_EQ(windowsschriften, 5);
        beenden();
    }
}

// The load command never falls back to the factory values: a file it
// refuses says "Datei ungeeignet !" with a beep, a file with an accepted
// line but no body says that it was not read whole; either way the
// settings stay as they were.
TEST(KuerzelTabPruefEinst, TheLoadCommandNeverFallsBackToFactoryValues)
{
    const QString ordner = platform::newTestFolder();
    platform::setConfigFolderForTests(ordner);
    programmstarten({});
    befehlohnedokument(101);
    const struct {
        const char* was;
        QByteArray text;
        bool ungeeignet;
    } faelle[] = {
        {"an empty file", {}, true},
        {"an empty first line", "\r\n", true},
        {"other case", "einst quor 12\r\n", true},
        {"the current line without a body", "Einst QUOR 12\r\n", false},
        {"the oldest line without a body", "Quoreinstellungen V 5.10\r\n", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString name = QDir(ordner).filePath(QStringLiteral("probe.alg"));
        schreibe(name, f.text);
        fabrikwerteverstellen();
        windowsschriften = 6;
        const int beeps = platform::beepCount();
        Gezeigt g;
        ablauf(kEinstellungenLaden, {datei(name), box(&g)});
        if (f.ungeeignet) {
            EXPECT_EQ(s(g.titel), "Fehler");
            EXPECT_EQ(g.texte, QStringList{QStringLiteral("Datei ungeeignet !")}) << g.alles();
            EXPECT_EQ(g.knoepfe, QStringList{QStringLiteral("OK")}) << g.alles();
            EXPECT_GT(platform::beepCount(), beeps);
            EXPECT_EQ(windowsschriften, 6) << "nothing was read";
        } else
            EXPECT_FALSE(g.alles().empty());
        EXPECT_EQ(schriftgroessebezeichnung, 91.0);
        EXPECT_EQ(schriftgroessetextelinks, 98.0);
        EXPECT_EQ(stiftbreitenstufe, 4);
        EXPECT_EQ(reservewert1, 11);
        EXPECT_EQ(fuellungsgrad, 3);
        EXPECT_EQ(hintergrundfarbeein, 5);
        EXPECT_EQ(int(hintergrundfarbe.b), 3);
        EXPECT_EQ(gelaendelinielinks, 7.5);
    }
    beenden();
}

} // namespace
