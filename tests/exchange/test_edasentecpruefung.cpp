// "ASCII-Daten lesen" and "Texte ändern" of the probing editor and the
// ENTEC export, looked at control by control: what each dialog shows as it
// opens, where its controls stand, what Escape does, what the next opening
// shows after OK and after a cancel, which file the file dialogs propose,
// the boxes' titles and buttons; and the lines of EDAS and HMP files that
// the other import tests leave open: lines outside blocks, blocks that end
// early or never, values that belong to one block only, and the whole
// blow-count table after a shorter import.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "exchange/hmpimport.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/sepdaten.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr int kEntec = 811;
const QString kAscii = QStringLiteral("ASCII-Daten lesen");

std::string s(const QString& t) { return t.toStdString(); }

using Dialog = platform::TemplateDialog;
using Typ = platform::DialogControlType;

// What was shown ------------------------------------------------------------------------

/// A box as the user reads it: title, lines and buttons.
struct Meldung {
    QString titel;
    QStringList zeilen;
    QStringList knoepfe;
    std::string alles() const
    {
        return s(titel + QStringLiteral(": ") + zeilen.join(QLatin1Char('/')) + QStringLiteral(" [") +
                 knoepfe.join(QLatin1Char('/')) + QStringLiteral("]"));
    }
};

QStringList zeilenvon(const QString& text)
{
    QStringList z = text.split(QRegularExpression(QStringLiteral("\\||\r\n|\n|\r")));
    for (QString& l : z)
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
    z.removeAll(QString());
    return z;
}

/// The steps of one command, queued in the order the program shows them.
/// A step that is not reached, or something shown that no step expects,
/// fails the test.
class Folge
{
  public:
    Folge() { platform::clearResponders(); }

    /// A builder or record dialog whose title starts with `titel`.
    Folge& dialog(const QString& titel, std::function<void(Dialog&)> handeln)
    {
        platform::queueResponder([titel, handeln](platform::ModalRequest& r) {
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
                ADD_FAILURE() << "a dialog \"" << s(titel) << "\" was expected, not " << s(r.title) << " / "
                              << s(r.text);
                return 1;
            }
            Dialog& d = *static_cast<Dialog*>(r.object);
            const QString t = d.title().isEmpty() ? r.title : d.title();
            EXPECT_TRUE(t.startsWith(titel)) << s(t) << " where \"" << s(titel) << "\" was expected";
            handeln(d);
            return 0;
        });
        return *this;
    }
    /// A file dialog: `handeln` sees the request and answers it.
    Folge& datei(std::function<int(platform::FileDialogRequest&)> handeln)
    {
        platform::queueResponder([handeln](platform::ModalRequest& r) {
            if (r.kind != platform::ModalKind::FileDialog || !r.object) {
                ADD_FAILURE() << "a file dialog was expected, not " << s(r.title) << " / " << s(r.text);
                return 1;
            }
            return handeln(*static_cast<platform::FileDialogRequest*>(r.object));
        });
        return *this;
    }
    /// A file dialog in which `pfad` is chosen (empty: cancelled); the
    /// request as it opened is kept in `gesehen`.
    Folge& wahl(const QString& pfad, platform::FileDialogRequest* gesehen = nullptr)
    {
        return datei([pfad, gesehen](platform::FileDialogRequest& f) {
            if (gesehen)
                *gesehen = f;
            if (pfad.isEmpty())
                return 0;
            f.selectedFiles = QStringList{pfad};
            return 1;
        });
    }
    /// A message (a message box or a builder dialog of texts and buttons),
    /// answered with button `knopf` (1-based); what it showed goes to `m`.
    Folge& box(int knopf = 1, Meldung* m = nullptr)
    {
        platform::queueResponder([knopf, m](platform::ModalRequest& r) {
            Meldung g;
            g.titel = r.title;
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                Dialog& d = *static_cast<Dialog*>(r.object);
                if (!d.title().isEmpty())
                    g.titel = d.title();
                int n = knopf, druck = 0;
                for (int id : d.ids()) {
                    const Typ t = d.type(id);
                    if (t == Typ::Text)
                        g.zeilen << zeilenvon(d.text(id));
                    else if (t == Typ::PushButton || t == Typ::DefaultButton) {
                        g.knoepfe << lesbar(d.text(id));
                        if (--n == 0)
                            druck = id;
                    } else if (t != Typ::GroupBox && t != Typ::Anchor)
                        ADD_FAILURE() << "a message was expected, not a dialog with inputs: " << s(g.titel);
                }
                if (m)
                    *m = g;
                if (druck)
                    d.click(druck);
                else {
                    ADD_FAILURE() << "no button " << knopf << " in " << g.alles();
                    d.pressEscape();
                }
                return 0;
            }
            EXPECT_EQ(r.kind, platform::ModalKind::MessageBox) << s(r.title);
            g.zeilen = zeilenvon(r.text);
            for (const QString& b : r.buttons)
                g.knoepfe << lesbar(b);
            if (m)
                *m = g;
            return knopf;
        });
        return *this;
    }
    /// Runs the command; every step must have been reached.
    void los(const std::function<void()>& befehl)
    {
        befehl();
        EXPECT_EQ(platform::pendingResponders(), 0) << "steps not reached";
        platform::clearResponders();
    }
};

// Controls -------------------------------------------------------------------------------

/// The controls of one kind, in creation order.
std::vector<int> vonart(Dialog& d, Typ typ)
{
    std::vector<int> v;
    for (int id : d.ids())
        if (d.type(id) == typ)
            v.push_back(id);
    return v;
}

/// The texts of the static texts, from top to bottom (creation order for equal heights).
QStringList texte(Dialog& d)
{
    std::vector<int> t = vonart(d, Typ::Text);
    std::stable_sort(t.begin(), t.end(), [&d](int a, int b) { return d.rect(a).y < d.rect(b).y; });
    QStringList z;
    for (int id : t)
        z << d.text(id).trimmed();
    return z;
}

QStringList rahmen(Dialog& d)
{
    QStringList z;
    for (int id : vonart(d, Typ::GroupBox))
        z << lesbar(d.text(id));
    return z;
}

/// The control (not a frame) whose caption reads `text`; 0 and a failure when none.
int element(Dialog& d, const QString& text)
{
    const int id = steuerelement(d, text);
    EXPECT_NE(id, 0) << "no control \"" << s(text) << "\" in " << s(d.title());
    return id;
}

void druecken(Dialog& d, const QString& text)
{
    if (const int id = element(d, text))
        d.click(id);
}

int liste(Dialog& d)
{
    const std::vector<int> l = vonart(d, Typ::DropDownList);
    EXPECT_EQ(l.size(), 1u) << "one drop-down list in " << s(d.title());
    return l.empty() ? 0 : l.front();
}

QStringList eintraege(Dialog& d, int l)
{
    QStringList z;
    for (int i = 0; i < d.itemCount(l); ++i)
        z << d.itemText(l, i);
    return z;
}

/// OK and Abbruch of a builder dialog: OK is the default button and
/// stands left of Abbruch on the same line, below everything else.
void okabbruch(Dialog& d)
{
    const int ok = element(d, QStringLiteral("&OK"));
    const int ab = element(d, QStringLiteral("&Abbruch"));
    if (!ok || !ab)
        return;
    EXPECT_TRUE(d.isDefaultButton(ok)) << s(d.title());
    EXPECT_FALSE(d.isDefaultButton(ab)) << s(d.title());
    EXPECT_LT(d.rect(ok).x, d.rect(ab).x);
    EXPECT_EQ(d.rect(ok).y, d.rect(ab).y);
    for (int id : d.ids())
        if (id != ok && id != ab && d.type(id) != Typ::GroupBox && d.type(id) != Typ::Anchor)
            EXPECT_LT(d.rect(id).y, d.rect(ok).y) << s(d.text(id)) << " stands above the buttons";
}

// Files and probings ---------------------------------------------------------------------

/// Lines in the Windows code page, each ended by CR LF (`schluss` false: the
/// last one without).
QString datei(const QString& name, const QStringList& zeilen, bool schluss = true)
{
    QByteArray b = zeilen.join(QStringLiteral("\r\n")).toLatin1();
    if (schluss)
        b += "\r\n";
    const QString pfad = platform::newTestFolder() + name;
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s(pfad);
    f.write(b);
    return pfad;
}

/// A probing with values of its own in every field the import touches.
lrs alt()
{
    lrs q;
    setzelrsgrundwerte(q);
    q.bezz = QStringLiteral("Alt 1");
    q.szt = 9.0f;
    for (int i = 1; i <= 60; ++i)
        q.sztab[i] = 100 + i;
    for (int i = 1; i <= kSondierungstexte; ++i)
        q.lrstxte[i] = QStringLiteral("T%1").arg(i).leftJustified(10, QLatin1Char(' '));
    return q;
}

/// Where two probings differ in name, depth, blow counts or texts (empty: nowhere).
std::string unterschied(const lrs& a, const lrs& b)
{
    std::string u;
    if (a.bezz != b.bezz)
        u += " name " + s(a.bezz) + "/" + s(b.bezz);
    if (a.szt != b.szt)
        u += " depth " + std::to_string(a.szt) + "/" + std::to_string(b.szt);
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        if (a.sztab[i] != b.sztab[i]) {
            u += " blow count " + std::to_string(i);
            break;
        }
    for (int i = 1; i <= kSondierungstexte; ++i)
        if (a.lrstxte[i] != b.lrstxte[i]) {
            u += " text " + std::to_string(i);
            break;
        }
    return u;
}

/// The whole blow-count table: `werte` from entry 1, -1 after them.
void tabelle(const lrs& q, const std::vector<qint32>& werte)
{
    for (int i = 1; i <= kSchlagzahlenMax; ++i) {
        const qint32 soll = size_t(i) <= werte.size() ? werte[size_t(i - 1)] : -1;
        if (q.sztab[i] != soll) {
            ADD_FAILURE() << "entry " << i << " is " << q.sztab[i] << ", not " << soll;
            return;
        }
    }
}

/// The start dialog answered with OK and `pfad` chosen.
Folge& oeffnen(Folge& f, const QString& pfad, platform::FileDialogRequest* gesehen = nullptr)
{
    return f.dialog(kAscii, [](Dialog& d) { druecken(d, QStringLiteral("&OK")); }).wahl(pfad, gesehen);
}

/// An EDAS file read into `q`: entry `wahl` of the list, the results taken
/// as they open. The list's entries and the results' texts (top to bottom)
/// are given back.
struct Edas {
    QStringList liste, ergebnis;
};
Edas edas(lrs& q, const QString& pfad, int wahl)
{
    Edas e;
    Folge f;
    oeffnen(f, pfad)
        .dialog(kAscii,
                [&e, wahl](Dialog& d) {
                    const int l = liste(d);
                    e.liste = eintraege(d, l);
                    d.selectItem(l, wahl);
                    druecken(d, QStringLiteral("&OK"));
                })
        .dialog(kAscii, [&e](Dialog& d) {
            e.ergebnis = texte(d);
            druecken(d, QStringLiteral("&OK"));
        });
    f.los([&q] { hmpdateilesen(q, 1); });
    return e;
}

class EdasEntecPruef : public editorprogramm::ProgrammTest
{
};

} // namespace

// "ASCII-Daten lesen": the dialogs ---------------------------------------------------------

using EdasEntecPruefDialog = EdasEntecPruef;

// The start dialog: its text above OK and Abbruch; Abbruch and Escape end
// the import before the file dialog, the probing untouched.
TEST_F(EdasEntecPruefDialog, StartDialogAndItsWaysOut)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Abbruch");
        lrs q = alt();
        const lrs vorher = q;
        Folge f;
        f.dialog(kAscii, [escape](Dialog& d) {
            EXPECT_EQ(s(d.title()), "ASCII-Daten lesen");
            EXPECT_EQ(texte(d), QStringList{QStringLiteral("ASCII-Datei der Firmen EDAS/HMP auswählen")});
            okabbruch(d);
            if (escape)
                d.pressEscape();
            else
                druecken(d, QStringLiteral("&Abbruch"));
        });
        f.los([&q] { hmpdateilesen(q, 1); });
        EXPECT_EQ(unterschied(q, vorher), "");
    }
}

// The file dialog proposes a ".txt" file, after a choice the file chosen
// last; a cancelled file dialog ends the import.
TEST_F(EdasEntecPruefDialog, FileDialogProposesTheLastChoice)
{
    const QString hmp = datei(QStringLiteral("logger.txt"),
                              {QStringLiteral("HMP_PROSON20"), QStringLiteral("<data>"), QStringLiteral("4"),
                               QStringLiteral("</data>")});
    const auto voll = [](const platform::FileDialogRequest& r) {
        return QFileInfo(QDir(r.directory).filePath(r.fileText)).absoluteFilePath();
    };
    lrs q = alt();
    const lrs vorher = q;
    platform::FileDialogRequest erst, dann;
    Folge f;
    oeffnen(f, hmp, &erst).box(2);
    f.los([&q] { hmpdateilesen(q, 1); });
    EXPECT_EQ(erst.mode, platform::FileDialogMode::Open);
    // The program's name is proposed only until a file is chosen in this
    // process (other tests may have chosen one before): the extension then.
    EXPECT_TRUE(QFileInfo(voll(erst)).fileName().endsWith(QStringLiteral(".txt"))) << s(voll(erst));

    Folge g;
    oeffnen(g, QString(), &dann);
    g.los([&q] { hmpdateilesen(q, 1); });
    EXPECT_EQ(s(voll(dann)), s(QFileInfo(hmp).absoluteFilePath())) << "the file chosen last";
    EXPECT_EQ(unterschied(q, vorher), "");
}

// The selection: the count of probings and of those without blow counts
// in the frame "Auswertung", the list in its frame below; a probing
// without blow counts is refused by name and the list opens again on that
// probing, until one with blow counts is chosen.
TEST_F(EdasEntecPruefDialog, SelectionDialogRefusesEmptyProbingsAndKeepsTheChoice)
{
    const QString pfad = datei(QStringLiteral("vier.txt"),
                               {QStringLiteral("Bohrloch: A"), QStringLiteral("3"), QStringLiteral("4"),
                                QStringLiteral("5"), QStringLiteral("Messung Ende"), QStringLiteral("Bohrloch: B"),
                                QStringLiteral("Messung Ende"), QStringLiteral("Bohrloch: C"), QStringLiteral("8"),
                                QStringLiteral("9"), QStringLiteral("Messung Ende"), QStringLiteral("Bohrloch: D"),
                                QStringLiteral("Bemerkung"), QStringLiteral("Messung Ende")});
    lrs q = alt();
    Meldung b, d4;
    std::vector<int> offen; ///< the entry selected as each opening of the list showed it
    Folge f;
    const auto waehlen = [&offen](int neu) {
        return [&offen, neu](Dialog& d) {
            const int l = liste(d);
            offen.push_back(d.currentIndex(l));
            d.selectItem(l, neu);
            druecken(d, QStringLiteral("&OK"));
        };
    };
    oeffnen(f, pfad)
        .dialog(kAscii,
                [&offen](Dialog& d) {
                    EXPECT_EQ(texte(d), (QStringList{QStringLiteral("Insgesamt 4 Rammsondierungen vorhanden."),
                                                     QStringLiteral("Davon 2 Rammsondierungen ohne Schlagzahlergebnisse.")}));
                    EXPECT_EQ(rahmen(d), (QStringList{QStringLiteral("Auswertung"), QStringLiteral("Sondierung auswählen")}));
                    const int l = liste(d);
                    EXPECT_EQ(eintraege(d, l), (QStringList{QStringLiteral("A (Anzahl = 3)"), QStringLiteral("B (Anzahl = 0)"),
                                                           QStringLiteral("C (Anzahl = 2)"), QStringLiteral("D (Anzahl = 0)")}));
                    const std::vector<int> t = vonart(d, Typ::Text);
                    for (int id : t)
                        EXPECT_LT(d.rect(id).y, d.rect(l).y) << "the counts above the list";
                    okabbruch(d);
                    offen.push_back(d.currentIndex(l));
                    d.selectItem(l, 1);
                    druecken(d, QStringLiteral("&OK"));
                })
        .box(1, &b)
        .dialog(kAscii, waehlen(3))
        .box(1, &d4)
        .dialog(kAscii, waehlen(2))
        .dialog(kAscii, [](Dialog& d) { druecken(d, QStringLiteral("&OK")); });
    f.los([&q] { hmpdateilesen(q, 1); });
    EXPECT_EQ(offen, (std::vector<int>{0, 1, 3})) << "first the first entry, after a refusal the one chosen";
    EXPECT_EQ(s(b.titel), "Fehler");
    EXPECT_EQ(b.zeilen, QStringList{QStringLiteral("Rammsondierung B enthält keine Schlagzahlergebnisse!")}) << b.alles();
    EXPECT_EQ(b.knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(d4.zeilen, QStringList{QStringLiteral("Rammsondierung D enthält keine Schlagzahlergebnisse!")}) << d4.alles();
    EXPECT_EQ(s(q.bezz), "C");
    EXPECT_FLOAT_EQ(q.szt, 1.0f);
    tabelle(q, {8, 9});

    // Every probing with blow counts: no line about empty ones. Escape in
    // the list ends the import.
    const QString voll = datei(QStringLiteral("zwei.txt"),
                               {QStringLiteral("Bohrloch: E"), QStringLiteral("1"), QStringLiteral("Messung Ende"),
                                QStringLiteral("Bohrloch: F"), QStringLiteral("2"), QStringLiteral("Messung Ende")});
    lrs r = alt();
    const lrs vorher = r;
    Folge g;
    oeffnen(g, voll).dialog(kAscii, [](Dialog& d) {
        EXPECT_EQ(texte(d), QStringList{QStringLiteral("Insgesamt 2 Rammsondierungen vorhanden.")});
        d.selectItem(liste(d), 1);
        d.pressEscape();
    });
    g.los([&r] { hmpdateilesen(r, 1); });
    EXPECT_EQ(unterschied(r, vorher), "");
}

// The results: one line each for the blow counts, the rod changes, the
// weight, the drop height and the pre-drilling, in this order whatever the
// file's order, each 20 units below the one before, in the frame
// "Ergebnisse"; the two ticked boxes in "Was übernehmen?"; Escape takes nothing.
TEST_F(EdasEntecPruefDialog, ResultsDialogLinesBoxesAndEscape)
{
    QStringList z = {QStringLiteral("Bohrloch: R 7"), QStringLiteral("Vorloch: 1.5"), QStringLiteral("Fallhöhe: 50"),
                     QStringLiteral("Gewicht: 63.46"), QStringLiteral("Stangenwechsel")};
    std::vector<qint32> werte;
    for (int i = 0; i < 12; ++i) {
        z << QString::number(i + 1);
        werte.push_back(i + 1);
    }
    z << QStringLiteral("Stangenwechsel 2 m") << QStringLiteral("Messung Ende");
    const QString pfad = datei(QStringLiteral("r.txt"), z);
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "OK");
        lrs q = alt();
        const lrs vorher = q;
        Folge f;
        oeffnen(f, pfad)
            .dialog(kAscii, [](Dialog& d) { druecken(d, QStringLiteral("&OK")); })
            .dialog(kAscii, [escape](Dialog& d) {
                EXPECT_EQ(texte(d), (QStringList{QStringLiteral("Anzahl Schlagzahlen: 12"),
                                                 QStringLiteral("Anzahl Stangenwechsel: 2"), QStringLiteral("Gewicht: 63.5"),
                                                 QStringLiteral("Fallhöhe: 50.0"), QStringLiteral("Vorloch: 1.5")}));
                std::vector<int> t = vonart(d, Typ::Text);
                std::stable_sort(t.begin(), t.end(), [&d](int a, int b) { return d.rect(a).y < d.rect(b).y; });
                for (size_t i = 2; i < t.size(); ++i)
                    EXPECT_EQ(d.rect(t[i]).y - d.rect(t[i - 1]).y, d.rect(t[1]).y - d.rect(t[0]).y)
                        << "equal steps between the lines";
                EXPECT_EQ(rahmen(d), (QStringList{QStringLiteral("Ergebnisse"), QStringLiteral("Was übernehmen?")}));
                const std::vector<int> k = vonart(d, Typ::CheckBox);
                ASSERT_EQ(k.size(), 2u);
                EXPECT_EQ(s(lesbar(d.text(k[0]))), "\"R 7\" = neue Bezeichnung übernehmen.");
                EXPECT_EQ(s(lesbar(d.text(k[1]))), "2.00 = neue Tiefe übernehmen.");
                EXPECT_TRUE(d.isChecked(k[0]) && d.isChecked(k[1]));
                EXPECT_LT(d.rect(k[0]).y, d.rect(k[1]).y);
                EXPECT_LT(d.rect(t.back()).y, d.rect(k[0]).y) << "the boxes below the results";
                okabbruch(d);
                if (escape)
                    d.pressEscape();
                else
                    druecken(d, QStringLiteral("&OK"));
            });
        f.los([&q] { hmpdateilesen(q, 1); });
        if (escape) {
            EXPECT_EQ(unterschied(q, vorher), "");
            continue;
        }
        EXPECT_EQ(s(q.bezz), "R 7");
        EXPECT_FLOAT_EQ(q.szt, 2.0f);
        tabelle(q, werte);
        for (int i = 1; i <= kSondierungstexte; ++i)
            EXPECT_EQ(q.lrstxte[i], vorher.lrstxte[i]) << "the import leaves the table texts";
    }
}

// The boxes of the import: their titles, lines and buttons; the two
// messages end the import with the probing untouched.
TEST_F(EdasEntecPruefDialog, MessagesTheirTitlesLinesAndButtons)
{
    struct Fall {
        const char* was;
        QStringList datei;
        const char* titel;
        QStringList zeilen;
        int knoepfe;
    };
    const Fall faelle[] = {
        {"no block", {QStringLiteral("EDAS"), QStringLiteral("12"), QStringLiteral("Messung Ende")}, "Info",
         {QStringLiteral("Keine entsprechenden Daten gefunden!")}, 1},
        {"blocks without blow counts",
         {QStringLiteral("Bohrloch: A"), QStringLiteral("Gewicht: 10"), QStringLiteral("Messung Ende"),
          QStringLiteral("Bohrloch: B"), QStringLiteral("Stangenwechsel"), QStringLiteral("Messung Ende"),
          QStringLiteral("Bohrloch: C"), QStringLiteral("Messung Ende")},
         "Info",
         {QStringLiteral("3 Rammsondierungen vorhanden."), QStringLiteral("Aber alle Rammsondierungen ohne Schlagzahlergebnisse.")},
         1},
        {"HMP question, nein",
         {QStringLiteral("HMP_PROSON20"), QStringLiteral("<data>"), QStringLiteral("4"), QStringLiteral("5"),
          QStringLiteral("</data>")},
         "Hinweis",
         {QStringLiteral("2 Schläge gelesen."), QStringLiteral("Übernehmen ?")},
         2},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.was);
        const QString pfad = datei(QStringLiteral("m.txt"), c.datei);
        lrs q = alt();
        const lrs vorher = q;
        Meldung m;
        Folge f;
        oeffnen(f, pfad).box(c.knoepfe, &m);
        f.los([&q] { hmpdateilesen(q, 1); });
        EXPECT_EQ(s(m.titel), c.titel) << m.alles();
        EXPECT_EQ(m.zeilen, c.zeilen) << m.alles();
        EXPECT_EQ(int(m.knoepfe.size()), c.knoepfe) << m.alles();
        if (c.knoepfe == 1)
            EXPECT_EQ(m.knoepfe, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(unterschied(q, vorher), "");
    }
}

// "ASCII-Daten lesen": the files ----------------------------------------------------------

using EdasEntecPruefDatei = EdasEntecPruef;

// What belongs to a block: lines before the first "Bohrloch:" and after
// "Messung Ende" are no blow counts; a block start must begin the line; an
// end line must read "Messung Ende" exactly (blanks aside); only whole
// numbers count; a file cut off inside a block keeps what it has.
TEST_F(EdasEntecPruefDatei, WhatBelongsToABlock)
{
    struct Fall {
        const char* was;
        QStringList zeilen;
        bool schluss;
        QStringList liste;
        int wahl;
        std::vector<qint32> werte;
    };
    const Fall faelle[] = {
        {"lines outside the blocks",
         {QStringLiteral("7"), QStringLiteral("Bohrloch: A"), QStringLiteral("5"), QStringLiteral("Messung Ende"),
          QStringLiteral("8"), QStringLiteral("9")},
         true,
         {QStringLiteral("A (Anzahl = 1)")},
         0,
         {5}},
        {"a block start after a blank is none",
         {QStringLiteral("Bohrloch: A"), QStringLiteral("1"), QStringLiteral("Messung Ende"), QStringLiteral(" Bohrloch: B"),
          QStringLiteral("2"), QStringLiteral("Messung Ende")},
         true,
         {QStringLiteral("A (Anzahl = 1)")},
         0,
         {1}},
        {"an end line with more text is none",
         {QStringLiteral("Bohrloch: A"), QStringLiteral("1"), QStringLiteral("Messung Ende."), QStringLiteral("2"),
          QStringLiteral("Messung  Ende"), QStringLiteral("3"), QStringLiteral("  Messung Ende "), QStringLiteral("4")},
         true,
         {QStringLiteral("A (Anzahl = 3)")},
         0,
         {1, 2, 3}},
        {"only whole numbers are blow counts",
         {QStringLiteral("Bohrloch: A"), QStringLiteral("  12  "), QStringLiteral(""), QStringLiteral("1.5"),
          QStringLiteral("12a"), QStringLiteral("3 4"), QStringLiteral("0"), QStringLiteral("Messung Ende")},
         true,
         {QStringLiteral("A (Anzahl = 2)")},
         0,
         {12, 0}},
        {"cut off inside the second block",
         {QStringLiteral("Bohrloch: A"), QStringLiteral("1"), QStringLiteral("Messung Ende"), QStringLiteral("Bohrloch: B"),
          QStringLiteral("6"), QStringLiteral("7")},
         false,
         {QStringLiteral("A (Anzahl = 1)"), QStringLiteral("B (Anzahl = 2)")},
         1,
         {6, 7}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.was);
        const QString pfad = datei(QStringLiteral("b.txt"), c.zeilen, c.schluss);
        lrs q = alt();
        const Edas e = edas(q, pfad, c.wahl);
        EXPECT_EQ(e.liste, c.liste);
        EXPECT_TRUE(e.ergebnis.contains(QStringLiteral("Anzahl Schlagzahlen: %1").arg(c.werte.size())))
            << s(e.ergebnis.join('/'));
        tabelle(q, c.werte);
        EXPECT_FLOAT_EQ(q.szt, 1.0f);
    }
}

// Weight, drop height, pre-drilling and rod changes belong to the block
// chosen: a block without them shows none, even when an earlier block of
// the file had them, and an earlier block's values do not reach a later one.
TEST_F(EdasEntecPruefDatei, EachBlockShowsItsOwnValues)
{
    const QString pfad = datei(QStringLiteral("zwei.txt"),
                               {QStringLiteral("Bohrloch: Voll"), QStringLiteral("Gewicht: 10"), QStringLiteral("Fallh.: 20"),
                                QStringLiteral("Vorloch: 1"), QStringLiteral("Stangenwechsel"), QStringLiteral("2"),
                                QStringLiteral("3"), QStringLiteral("Messung Ende"), QStringLiteral("Bohrloch: Leer"),
                                QStringLiteral("4"), QStringLiteral("Messung Ende"), QStringLiteral("Bohrloch: Spaet"),
                                QStringLiteral("5"), QStringLiteral("Vorloch: 0"), QStringLiteral("Messung Ende")});
    struct Fall {
        int wahl;
        QStringList ergebnis; ///< the result lines, top to bottom
        std::vector<qint32> werte;
    };
    const Fall faelle[] = {
        {0,
         {QStringLiteral("Anzahl Schlagzahlen: 2"), QStringLiteral("Anzahl Stangenwechsel: 1"), QStringLiteral("Gewicht: 10.0"),
          QStringLiteral("Fallhöhe: 20.0"), QStringLiteral("Vorloch: 1.0")},
         {2, 3}},
        {1, {QStringLiteral("Anzahl Schlagzahlen: 1")}, {4}},
        {2, {QStringLiteral("Anzahl Schlagzahlen: 1"), QStringLiteral("Vorloch: 0.0")}, {5}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.wahl);
        lrs q = alt();
        const Edas e = edas(q, pfad, c.wahl);
        // The results' texts without the check boxes' captions.
        EXPECT_EQ(e.ergebnis, c.ergebnis);
        tabelle(q, c.werte);
    }
}

// HMP: the data lines between "<data>" and "</data>": an empty line is a
// blow count of 0, numbers before "<data>" are none, a file without
// "</data>" is read to its end, a blank before the key word of the first
// line makes an EDAS file; "ja" replaces the whole table.
TEST_F(EdasEntecPruefDatei, HmpDataLinesAndTheWholeTable)
{
    struct Fall {
        const char* was;
        QStringList zeilen;
        bool schluss;
        const char* frage; ///< the first line of the box
        std::vector<qint32> werte;
    };
    const Fall faelle[] = {
        {"an empty data line",
         {QStringLiteral("HMP_PROSON20"), QStringLiteral("<data>"), QStringLiteral("4"), QStringLiteral(""),
          QStringLiteral("5"), QStringLiteral("</data>")},
         true, "3 Schläge gelesen.", {4, 0, 5}},
        {"numbers before <data>",
         {QStringLiteral("HMP_PROSON20"), QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("Kopf <data> Ende"),
          QStringLiteral("3"), QStringLiteral("</data>"), QStringLiteral("6")},
         true, "1 Schläge gelesen.", {3}},
        {"no </data>, no last line end",
         {QStringLiteral("HMP_PROSON20 X"), QStringLiteral("<data>"), QStringLiteral("1"), QStringLiteral("2")},
         false, "2 Schläge gelesen.", {1, 2}},
        {"<data> right before </data>",
         {QStringLiteral("HMP_PROSON20"), QStringLiteral("<data>"), QStringLiteral("</data>"), QStringLiteral("7")},
         true, "0 Schläge gelesen.", {}},
        {"a blank before the key word", {QStringLiteral(" HMP_PROSON20"), QStringLiteral("<data>"), QStringLiteral("1"),
                                         QStringLiteral("</data>")},
         true, "Keine entsprechenden Daten gefunden!", {}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.was);
        const QString pfad = datei(QStringLiteral("h.txt"), c.zeilen, c.schluss);
        lrs q = alt();
        const lrs vorher = q;
        Meldung m;
        Folge f;
        oeffnen(f, pfad).box(1, &m);
        f.los([&q] { hmpdateilesen(q, 1); });
        EXPECT_EQ(s(m.zeilen.value(0)), c.frage) << m.alles();
        EXPECT_EQ(s(q.bezz), s(vorher.bezz));
        EXPECT_FLOAT_EQ(q.szt, vorher.szt);
        if (std::string(c.was) == "a blank before the key word") {
            EXPECT_EQ(unterschied(q, vorher), "");
            continue;
        }
        tabelle(q, c.werte);
    }
}

// "Texte ändern" --------------------------------------------------------------------------

using EdasEntecPruefTexte = EdasEntecPruef;

// Twenty rows in two columns of ten: the metre and the unit, and beside it
// an edit of the text at ten characters. OK takes the edits and the next
// opening shows them; Abbruch and Escape keep the texts and the saved state.
TEST_F(EdasEntecPruefTexte, TwoColumnsAndTheNextOpening)
{
    lrs q = alt();
    q.bezz = QStringLiteral("DPH 3");
    q.lrstxte[4] = QStringLiteral("Sand");
    q.lrstxte[15] = QStringLiteral("Kies mit Steinen");
    q.lrstxte[20] = QString();
    datengesichert = true;
    QStringList gesehen;
    Folge f;
    f.dialog(QStringLiteral("Texte von"), [&gesehen](Dialog& d) {
        EXPECT_EQ(s(d.title()), "Texte von DPH 3 ändern");
        const std::vector<int> e = vonart(d, Typ::Edit);
        ASSERT_EQ(e.size(), 20u);
        std::vector<int> t;
        for (int id : vonart(d, Typ::Text))
            t.push_back(id);
        ASSERT_EQ(t.size(), 20u);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(s(d.text(t[size_t(i)])), s(QStringLiteral("%1 m").arg(i + 1, 2))) << i + 1;
            const auto lab = d.rect(t[size_t(i)]), ed = d.rect(e[size_t(i)]);
            EXPECT_LT(lab.x, ed.x) << "the edit beside its label, row " << i + 1;
            EXPECT_LT(std::abs((lab.y + lab.height / 2) - (ed.y + ed.height / 2)), ed.height) << i + 1;
            gesehen << d.text(e[size_t(i)]);
            if (i % 10 != 0) {
                EXPECT_EQ(lab.x, d.rect(t[size_t(i - 1)]).x) << "one column, row " << i + 1;
                EXPECT_GT(lab.y, d.rect(t[size_t(i - 1)]).y) << "below the row before, row " << i + 1;
            }
        }
        EXPECT_GT(d.rect(t[10]).x, d.rect(e[0]).x) << "11 to 20 in a second column";
        EXPECT_EQ(d.rect(t[10]).y, d.rect(t[0]).y);
        const int ok = element(d, QStringLiteral("&OK"));
        EXPECT_TRUE(ok && d.isDefaultButton(ok));
        EXPECT_NE(element(d, QStringLiteral("&Abbruch")), 0);
        d.setText(e[1], QStringLiteral("Ton"));
        d.setText(e[14], QStringLiteral("Kies"));
        druecken(d, QStringLiteral("&OK"));
    });
    f.los([&q] { hmptexteaendern(q, 1); });
    ASSERT_EQ(gesehen.size(), 20);
    EXPECT_EQ(s(gesehen[3].trimmed()), "Sand");
    EXPECT_EQ(s(gesehen[14]), "Kies mit S") << "cut to ten characters as the dialog opens";
    EXPECT_EQ(s(gesehen[19].trimmed()), "");
    EXPECT_EQ(s(q.lrstxte[2].trimmed()), "Ton");
    EXPECT_EQ(s(q.lrstxte[15].trimmed()), "Kies");
    EXPECT_EQ(s(q.lrstxte[4]), "Sand      ");
    EXPECT_EQ(s(q.lrstxte[1]), "T1        ");
    EXPECT_FALSE(datengesichert);

    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Abbruch");
        const lrs vorher = q;
        datengesichert = true;
        QString zwei;
        Folge g;
        g.dialog(QStringLiteral("Texte von"), [&zwei, escape](Dialog& d) {
            const std::vector<int> e = vonart(d, Typ::Edit);
            ASSERT_EQ(e.size(), 20u);
            zwei = d.text(e[1]);
            d.setText(e[1], QStringLiteral("Mergel"));
            if (escape)
                d.pressEscape();
            else
                druecken(d, QStringLiteral("&Abbruch"));
        });
        g.los([&q] { hmptexteaendern(q, 1); });
        EXPECT_EQ(s(zwei.trimmed()), "Ton") << "the text taken last";
        EXPECT_EQ(unterschied(q, vorher), "");
        EXPECT_TRUE(datengesichert);
    }
}

// ENTEC ------------------------------------------------------------------------------------

namespace
{

/// A profile for the export: name, top height, coordinates, layer depths.
rks& profil(const QString& bez, float hoehe, const QString& hoch, const QString& rechts,
            const std::vector<float>& tiefen = {})
{
    const int n = anzbohrprofile + 1;
    EXPECT_TRUE(bohrprofile[n] || erzeugerks(n));
    rks& p = *bohrprofile[n];
    setzerksgrundwerte(p);
    p.bez = bez;
    p.myhoehe = hoehe;
    p.hoehetext = QString::number(double(hoehe), 'f', 2);
    p.xpos = float(n);
    EXPECT_TRUE(reserviereschichten(p, int(tiefen.size())));
    p.schct = qint32(tiefen.size());
    for (int j = 1; j <= p.schct; ++j) {
        p.lage(j).tiefe = tiefen[size_t(j - 1)];
        p.lage(j).ftxt = QStringLiteral("Sand");
        p.lage(j).dtxt11.clear();
        p.lage(j).dtxt2l.clear();
    }
    p.sepdat->hochwert = hoch;
    p.sepdat->rechtswert = rechts;
    anzbohrprofile = n;
    return p;
}

/// One row of a page: the name and its two edits.
struct Zeile {
    int name = 0, hoch = 0, rechts = 0;
};
const QStringList kKoepfe = {QStringLiteral("Name"), QStringLiteral("Hochwert"), QStringLiteral("Rechtswert")};

std::vector<Zeile> zeilen(Dialog& d)
{
    std::vector<int> namen;
    for (int id : vonart(d, Typ::Text))
        if (!kKoepfe.contains(d.text(id).trimmed()))
            namen.push_back(id);
    const std::vector<int> e = vonart(d, Typ::Edit);
    EXPECT_EQ(e.size(), 2 * namen.size());
    std::vector<Zeile> z;
    for (size_t i = 0; i < namen.size() && 2 * i + 1 < e.size(); ++i)
        z.push_back({namen[i], e[2 * i], e[2 * i + 1]});
    return z;
}

QStringList namen(Dialog& d)
{
    QStringList n;
    for (const Zeile& z : zeilen(d))
        n << d.text(z.name);
    return n;
}

QStringList pnamen(int von, int bis)
{
    QStringList n;
    for (int i = von; i <= bis; ++i)
        n << QStringLiteral("P%1").arg(i);
    return n;
}

/// The row of the profile `name` on the page (a failure when it is not there).
Zeile zeilevon(Dialog& d, const QString& name)
{
    for (const Zeile& z : zeilen(d))
        if (d.text(z.name) == name)
            return z;
    ADD_FAILURE() << "no row " << s(name) << " on the page";
    return {};
}

QStringList dateizeilen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList z = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

} // namespace

using EdasEntecPruefEntec = EdasEntecPruef;

// The page: the four buttons in a row, "speichern" the default, the three
// headings below them, and one row per profile under the headings, the
// name under "Name" and the two edits under "Hochwert" and "Rechtswert",
// filled with the stored coordinates.
TEST_F(EdasEntecPruefEntec, PageControlsAndTheirPlaces)
{
    profil(QStringLiteral("BK 1"), 50.0f, QStringLiteral("5800001"), QStringLiteral("3300001"), {1.0f});
    profil(QStringLiteral("BK 2"), 40.0f, QStringLiteral("12"), QString());
    const QString ziel = platform::newTestFolder() + QStringLiteral("seite.enc");
    Folge f;
    f.dialog(QStringLiteral("ENTEC"), [](Dialog& d) {
         EXPECT_EQ(s(d.title()), "ENTEC");
         const QStringList knoepfe = {QStringLiteral("&vor"), QStringLiteral("&zurück"), QStringLiteral("&Abbruch"),
                                      QStringLiteral("&speichern")};
         std::vector<int> k;
         for (const QString& t : knoepfe)
             k.push_back(element(d, t));
         ASSERT_EQ(std::count(k.begin(), k.end(), 0), 0);
         for (size_t i = 1; i < k.size(); ++i) {
             EXPECT_GT(d.rect(k[i]).x, d.rect(k[i - 1]).x) << s(knoepfe[int(i)]);
             EXPECT_EQ(d.rect(k[i]).y, d.rect(k[0]).y) << s(knoepfe[int(i)]);
         }
         EXPECT_TRUE(d.isDefaultButton(k[3]));
         EXPECT_FALSE(d.isDefaultButton(k[0]) || d.isDefaultButton(k[1]) || d.isDefaultButton(k[2]));
         std::vector<int> kopf;
         for (const QString& t : kKoepfe)
             kopf.push_back(element(d, t));
         ASSERT_EQ(std::count(kopf.begin(), kopf.end(), 0), 0);
         for (int id : kopf)
             EXPECT_GT(d.rect(id).y, d.rect(k[0]).y + d.rect(k[0]).height / 2) << "headings below the buttons";
         EXPECT_LT(d.rect(kopf[0]).x, d.rect(kopf[1]).x);
         EXPECT_LT(d.rect(kopf[1]).x, d.rect(kopf[2]).x);
         const std::vector<Zeile> z = zeilen(d);
         ASSERT_EQ(z.size(), 2u);
         EXPECT_EQ(s(d.text(z[0].name)), "BK 1");
         EXPECT_EQ(s(d.text(z[1].name)), "BK 2");
         EXPECT_EQ(s(d.text(z[0].hoch).trimmed()), "5800001");
         EXPECT_EQ(s(d.text(z[0].rechts).trimmed()), "3300001");
         EXPECT_EQ(s(d.text(z[1].hoch).trimmed()), "12");
         EXPECT_EQ(s(d.text(z[1].rechts).trimmed()), "");
         for (const Zeile& r : z) {
             EXPECT_GT(d.rect(r.name).y, d.rect(kopf[0]).y) << "rows below the headings";
             EXPECT_EQ(d.rect(r.name).x, d.rect(kopf[0]).x);
             EXPECT_EQ(d.rect(r.hoch).x, d.rect(kopf[1]).x);
             EXPECT_EQ(d.rect(r.rechts).x, d.rect(kopf[2]).x);
         }
         EXPECT_LT(d.rect(z[0].hoch).y, d.rect(z[1].hoch).y);
         druecken(d, QStringLiteral("&speichern"));
     }).wahl(ziel);
    f.los([] { befehlausfuehren(kEntec); });
    EXPECT_EQ(dateizeilen(ziel),
              (QStringList{QString(), QString(), QStringLiteral("1, 5800001, 3300001, 50.000, Ansatzpunkt,"),
                           QStringLiteral("1, 5800001, 3300001, 49.000, BK 1, Sand, , ,"),
                           QStringLiteral("0, 0.000, 0.000, 0.000"), QStringLiteral("2, 12, , 40.000, Ansatzpunkt,"),
                           QStringLiteral("0, 0.000, 0.000, 0.000"), QStringLiteral("0, 0.000, 0.000, 0.000, End")}));
}

// Values typed on a page are there again when the page comes back after
// "vor" or "zurück"; "zurück" on the first page stays there; Escape on a
// later page is "Abbruch": that page's values are dropped, the earlier
// pages' values stay, nothing is written.
TEST_F(EdasEntecPruefEntec, PageValuesComeBackAndEscapeIsAbbruch)
{
    for (int i = 1; i <= 10; ++i)
        profil(QStringLiteral("P%1").arg(i), 10.0f, QStringLiteral("H%1").arg(i), QStringLiteral("R%1").arg(i));
    const QString ordner = platform::newTestFolder();
    QList<QStringList> seiten;
    QStringList p3, p9;
    const auto setzen = [](Dialog& d, const QString& name, const QString& hoch, const QString& rechts) {
        const Zeile z = zeilevon(d, name);
        d.setText(z.hoch, hoch);
        d.setText(z.rechts, rechts);
    };
    Folge f;
    f.dialog(QStringLiteral("ENTEC"),
             [&](Dialog& d) {
                 seiten << namen(d);
                 setzen(d, QStringLiteral("P3"), QStringLiteral("5800003"), QStringLiteral("3300003"));
                 druecken(d, QStringLiteral("&zurück"));
             })
        .dialog(QStringLiteral("ENTEC"),
                [&](Dialog& d) {
                    seiten << namen(d);
                    const Zeile z = zeilevon(d, QStringLiteral("P3"));
                    p3 << d.text(z.hoch).trimmed() << d.text(z.rechts).trimmed();
                    druecken(d, QStringLiteral("&vor"));
                })
        .dialog(QStringLiteral("ENTEC"),
                [&](Dialog& d) {
                    seiten << namen(d);
                    const Zeile z = zeilevon(d, QStringLiteral("P4"));
                    p3 << d.text(z.hoch).trimmed();
                    setzen(d, QStringLiteral("P9"), QStringLiteral("5800009"), QStringLiteral("3300009"));
                    druecken(d, QStringLiteral("&zurück"));
                })
        .dialog(QStringLiteral("ENTEC"),
                [&](Dialog& d) {
                    seiten << namen(d);
                    druecken(d, QStringLiteral("&vor"));
                })
        .dialog(QStringLiteral("ENTEC"), [&](Dialog& d) {
            seiten << namen(d);
            const Zeile z = zeilevon(d, QStringLiteral("P9"));
            p9 << d.text(z.hoch).trimmed() << d.text(z.rechts).trimmed();
            setzen(d, QStringLiteral("P10"), QStringLiteral("1"), QStringLiteral("2"));
            setzen(d, QStringLiteral("P4"), QStringLiteral("3"), QStringLiteral("4"));
            d.pressEscape();
        });
    f.los([] { befehlausfuehren(kEntec); });
    EXPECT_EQ(seiten, (QList<QStringList>{pnamen(1, 7), pnamen(1, 7), pnamen(4, 10), pnamen(1, 7), pnamen(4, 10)}));
    EXPECT_EQ(p3, (QStringList{QStringLiteral("5800003"), QStringLiteral("3300003"), QStringLiteral("H4")}));
    EXPECT_EQ(p9, (QStringList{QStringLiteral("5800009"), QStringLiteral("3300009")}));
    EXPECT_EQ(s(bohrprofile[3]->sepdat->hochwert.trimmed()), "5800003");
    EXPECT_EQ(s(bohrprofile[3]->sepdat->rechtswert.trimmed()), "3300003");
    EXPECT_EQ(s(bohrprofile[9]->sepdat->hochwert.trimmed()), "5800009");
    EXPECT_EQ(s(bohrprofile[10]->sepdat->hochwert.trimmed()), "H10") << "Escape drops its own page";
    EXPECT_EQ(s(bohrprofile[4]->sepdat->rechtswert.trimmed()), "R4");
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty());
}

// The save dialog proposes an ".enc" file, after a choice the file chosen
// last; its file type is ".enc".
TEST_F(EdasEntecPruefEntec, SaveDialogProposesTheLastChoice)
{
    profil(QStringLiteral("BK 1"), 1.0f, QStringLiteral("1"), QStringLiteral("2"));
    const QString ziel = platform::newTestFolder() + QStringLiteral("ziel.enc");
    const auto speichern = [](Dialog& d) { druecken(d, QStringLiteral("&speichern")); };
    platform::FileDialogRequest erst, dann;
    Folge f;
    f.dialog(QStringLiteral("ENTEC"), speichern).wahl(ziel, &erst);
    f.los([] { befehlausfuehren(kEntec); });
    Folge g;
    g.dialog(QStringLiteral("ENTEC"), speichern).wahl(QString(), &dann);
    g.los([] { befehlausfuehren(kEntec); });
    const auto voll = [](const platform::FileDialogRequest& r) {
        return QFileInfo(QDir(r.directory).filePath(r.fileText)).absoluteFilePath();
    };
    EXPECT_EQ(erst.mode, platform::FileDialogMode::Save);
    // The program's name is proposed only until a file is chosen in this
    // process (other tests may have chosen one before): the extension then.
    EXPECT_TRUE(QFileInfo(voll(erst)).fileName().endsWith(QStringLiteral(".enc"))) << s(voll(erst));
    bool enc = false;
    for (const platform::FileFilter& x : erst.filters)
        for (const QString& m : x.patterns.split(QLatin1Char(';')))
            enc = enc || m.trimmed() == QStringLiteral("*.enc");
    EXPECT_TRUE(enc || erst.defaultSuffix == QStringLiteral("enc"));
    EXPECT_EQ(s(voll(dann)), s(QFileInfo(ziel).absoluteFilePath()));
    EXPECT_EQ(dateizeilen(ziel).value(2), QStringLiteral("1, 1, 2, 1.000, Ansatzpunkt,"));
}
