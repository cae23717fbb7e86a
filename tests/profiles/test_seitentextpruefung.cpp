// The consistency and side-text editors of a borehole profile control by
// control (what each field shows, which boxes untick each other, what the
// next opening shows after "&fertig" and after Escape), their counts at the
// edges, one undo through the profile editor, a SEP layer line with every
// field, and where the side texts land in the drawn log.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/dateiliste.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "profiles/profileingaben.h"
#include "profiles/seitentexte.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "sep/sepkopfdialoge.h"
#include "tests/profiles/b7programm.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"

#include "logtest.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using antwort::imDialog;
using logtest::Textprotokoll;
using platform::TemplateDialog;

namespace
{

/// One message box the program showed.
struct Kasten {
    QString titel, text;
    QStringList knoepfe;
};

/// The program with a new document, the SEP catalogue and one borehole
/// profile "B 7" at level 100.
class SeitenDlgPruefBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        p = programmmitb7(ordner);
        ASSERT_TRUE(p);
    }
    void TearDown() override { programmohneb7(); }

    /// Queues an answer for one message box and notes what it showed.
    void kasten(int antwort = 1)
    {
        platform::queueResponder([this, antwort](platform::ModalRequest& r) {
            kaesten.push_back(Kasten{r.title, r.text, r.buttons});
            return antwort;
        });
    }

    rks* p = nullptr;
    QString ordner;
    std::vector<Kasten> kaesten;
};

// Consistency editor ------------------------------------------------------------

using SeitenDlgPruefKonsistenz = SeitenDlgPruefBasis;

const char* const klassentexte[] = {"&ohne",
                                    "&klüftig",
                                    "f&est",
                                    "ha&lbfest - fest",
                                    "&halbfest",
                                    "s&teif - halbfest",
                                    "&steif",
                                    "we&ich - steif",
                                    "&weich",
                                    "breii&g - weich",
                                    "&breiig",
                                    "&nass",
                                    "&sehr locker",
                                    "&locker",
                                    "&mitteldicht",
                                    "&dicht",
                                    "sehr d&icht",
                                    "frisch",
                                    "schwach verwittert",
                                    "mäßig bis stark verwittert",
                                    "vollständig verwittert"};

/// Command id of the builder control with this caption (blanks at both ends aside).
int bid(const char* text)
{
    const int n = buildersteuerungohneblanks(QString::fromUtf8(text));
    EXPECT_NE(n, 0) << "no control " << text;
    return n ? 100 + n : 0;
}
void bklick(TemplateDialog& w, const char* text)
{
    if (const int id = bid(text))
        EXPECT_TRUE(w.click(id)) << text;
}
/// The edit right after a label of the consistency editor.
int kfeld(const char* label) { return bid(label) + 1; }
QString kwert(TemplateDialog& w, const char* label) { return w.text(kfeld(label)).trimmed(); }

QStringList klassenangekreuzt(TemplateDialog& w)
{
    QStringList r;
    for (const char* t : klassentexte)
        if (const int id = bid(t); id && w.isChecked(id))
            r << QString::fromUtf8(t);
    return r;
}

QStringList rahmentitel()
{
    QStringList t;
    for (int k = 1; k <= mydiajobu->anzahlrahmen(); ++k)
        t << mydiajobu->rahmen(k).txt.trimmed();
    return t;
}

// The class boxes are one radio group: every click leaves exactly the box
// clicked ticked. Escape takes nothing; "&fertig" takes what is shown, and
// the next opening shows it.
TEST_F(SeitenDlgPruefKonsistenz, ClassesTickOneAtATimeEscapeTakesNothingFertigIsShownAgain)
{
    p->konct = 1;
    p->kon[1] = konsz{1.0f, 2.0f, 4};
    datengesichert = true;
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("B 7:  Konsistenz-Nr. 1"));
        const QStringList rahmen = rahmentitel();
        EXPECT_TRUE(rahmen.contains(QStringLiteral("Tiefen [") + holeeinheitkurz() + QStringLiteral("]")))
            << rahmen.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(rahmen.contains(QStringLiteral("Konsistenz"))) << rahmen.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(rahmen.contains(QStringLiteral("Aktion"))) << rahmen.join(QStringLiteral(" | ")).toStdString();
        for (const char* knopf : {"&vorherige", "nä&chste  ", "löschen  ", "&Abbruch  ", "&fertig   "})
            EXPECT_NE(buildersteuerung(QString::fromUtf8(knopf)), 0) << knopf;
        EXPECT_EQ(kwert(w, "von:"), QStringLiteral("1.00"));
        EXPECT_EQ(kwert(w, "bis:"), QStringLiteral("2.00"));
        EXPECT_EQ(klassenangekreuzt(w), QStringList{QStringLiteral("&steif")});
        for (const char* t : {"&weich", "vollständig verwittert", "f&est", "&ohne", "sehr d&icht"}) {
            bklick(w, t);
            EXPECT_EQ(klassenangekreuzt(w), QStringList{QString::fromUtf8(t)}) << "after clicking " << t;
        }
        w.typeText(kfeld("von:"), QStringLiteral("0.25"));
        w.typeText(kfeld("bis:"), QStringLiteral("7.5"));
        w.pressEscape();
    });
    editierekonsistenzen(*p, 1, 1);
    EXPECT_TRUE(kaesten.empty());
    EXPECT_EQ(p->konct, 1);
    EXPECT_EQ(p->kon[1], (konsz{1.0f, 2.0f, 4})) << "Escape takes nothing";
    EXPECT_TRUE(datengesichert) << "Escape at once changes nothing";

    // Opened again after Escape: the old values; changed and taken.
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(kwert(w, "von:"), QStringLiteral("1.00"));
        EXPECT_EQ(kwert(w, "bis:"), QStringLiteral("2.00"));
        EXPECT_EQ(klassenangekreuzt(w), QStringList{QStringLiteral("&steif")});
        w.typeText(kfeld("von:"), QStringLiteral("0.5"));
        bklick(w, "&dicht");
        bklick(w, "&fertig   ");
    });
    editierekonsistenzen(*p, 1, 1);
    EXPECT_EQ(p->kon[1], (konsz{0.5f, 2.0f, 11}));
    EXPECT_FALSE(datengesichert);

    // Opened again after "&fertig": what was taken.
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(kwert(w, "von:"), QStringLiteral("0.50"));
        EXPECT_EQ(kwert(w, "bis:"), QStringLiteral("2.00"));
        EXPECT_EQ(klassenangekreuzt(w), QStringList{QStringLiteral("&dicht")});
        bklick(w, "&Abbruch  ");
    });
    editierekonsistenzen(*p, 1, 1);
    EXPECT_EQ(p->kon[1], (konsz{0.5f, 2.0f, 11}));
}

// The count grows to an interval only once it spans a depth range; a new
// interval reached with "nä&chste" is counted at once.
TEST_F(SeitenDlgPruefKonsistenz, CountFollowsIntervalsThatSpanADepthRange)
{
    struct Fall {
        const char* name;
        int vorher;          // konct before
        const char* von;     // typed into interval 1
        const char* bis;
        int nachher;         // konct after "&fertig"
    };
    const Fall faelle[] = {
        {"new range", 0, "0.0", "1.5", 1},
        {"from above the top", 0, "-0.5", "0.3", 1},
        {"equal ends are no range", 0, "2.0", "2.0", 0},
        {"zero range", 0, "0", "0", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        p->konct = f.vorher;
        p->kon[1] = konsz{};
        kaesten.clear();
        imDialog([&f](TemplateDialog& w) {
            w.typeText(kfeld("von:"), QString::fromUtf8(f.von));
            w.typeText(kfeld("bis:"), QString::fromUtf8(f.bis));
            bklick(w, "&halbfest");
            bklick(w, "&fertig   ");
        });
        editierekonsistenzen(*p, 1, 1);
        EXPECT_TRUE(kaesten.empty()) << "\"von\" not above \"bis\" is never refused";
        EXPECT_EQ(p->konct, f.nachher);
        EXPECT_FLOAT_EQ(p->kon[1].von, QString::fromUtf8(f.von).toFloat());
        EXPECT_FLOAT_EQ(p->kon[1].bis, QString::fromUtf8(f.bis).toFloat());
        EXPECT_EQ(p->kon[1].konart, 3);
    }

    // One interval; "nä&chste" leads to a new, empty one, which counts at
    // once; filled and left with "&vorherige" it is kept.
    p->konct = 1;
    p->kon[1] = konsz{0.0f, 1.5f, 4};
    QStringList titel;
    imDialog([&titel](TemplateDialog& w) {
        titel << w.title();
        bklick(w, "nä&chste  ");
    });
    imDialog([&titel](TemplateDialog& w) {
        titel << w.title();
        EXPECT_DOUBLE_EQ(kwert(w, "von:").toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(kwert(w, "bis:").toDouble(), 0.0);
        EXPECT_EQ(klassenangekreuzt(w), QStringList{QStringLiteral("&ohne")});
        w.typeText(kfeld("von:"), QStringLiteral("1.5"));
        w.typeText(kfeld("bis:"), QStringLiteral("3.25"));
        bklick(w, "&weich");
        bklick(w, "&vorherige");
    });
    imDialog([&titel](TemplateDialog& w) {
        titel << w.title();
        EXPECT_EQ(kwert(w, "bis:"), QStringLiteral("1.50"));
        bklick(w, "&fertig   ");
    });
    editierekonsistenzen(*p, 1, 1);
    EXPECT_EQ(titel, (QStringList{QStringLiteral("B 7:  Konsistenz-Nr. 1"), QStringLiteral("B 7:  Konsistenz-Nr. 2"),
                                  QStringLiteral("B 7:  Konsistenz-Nr. 1")}));
    EXPECT_EQ(p->konct, 2);
    EXPECT_EQ(p->kon[1], (konsz{0.0f, 1.5f, 4}));
    EXPECT_EQ(p->kon[2], (konsz{1.5f, 3.25f, 5}));
}

// "von" below "bis" is refused with the exact box; the interval comes again
// with the values and the class just chosen, and the other intervals stay.
TEST_F(SeitenDlgPruefKonsistenz, RefusedRangeComesBackWithTheChosenClassAndLeavesTheOthers)
{
    p->konct = 2;
    p->kon[1] = konsz{1.0f, 2.0f, 4};
    p->kon[2] = konsz{2.0f, 3.0f, 5};
    imDialog([](TemplateDialog& w) {
        w.typeText(kfeld("von:"), QStringLiteral("3.0"));
        w.typeText(kfeld("bis:"), QStringLiteral("2.5"));
        bklick(w, "&breiig");
        bklick(w, "nä&chste  ");
    });
    kasten(1);
    QString titel;
    imDialog([&titel](TemplateDialog& w) {
        titel = w.title();
        EXPECT_EQ(kwert(w, "von:"), QStringLiteral("3.00"));
        EXPECT_EQ(kwert(w, "bis:"), QStringLiteral("2.50"));
        EXPECT_EQ(klassenangekreuzt(w), QStringList{QStringLiteral("&breiig")});
        w.typeText(kfeld("von:"), QStringLiteral("1.0"));
        bklick(w, "nä&chste  ");
    });
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(kwert(w, "von:"), QStringLiteral("2.00")) << "interval 2 as it was";
        EXPECT_EQ(klassenangekreuzt(w), QStringList{QStringLiteral("&weich")});
        bklick(w, "&fertig   ");
    });
    editierekonsistenzen(*p, 1, 1);
    ASSERT_EQ(kaesten.size(), 1u);
    EXPECT_EQ(kaesten[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(kaesten[0].text.contains(QStringLiteral("\"von\" ist größer als \"bis\"!!"))) << kaesten[0].text.toStdString();
    EXPECT_TRUE(kaesten[0].knoepfe.join(QLatin1Char('|')).contains(QStringLiteral("nochmal")))
        << kaesten[0].knoepfe.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(titel, QStringLiteral("B 7:  Konsistenz-Nr. 1")) << "the same interval again";
    EXPECT_EQ(p->konct, 2);
    EXPECT_EQ(p->kon[1], (konsz{1.0f, 2.5f, 6}));
    EXPECT_EQ(p->kon[2], (konsz{2.0f, 3.0f, 5}));
}

// Side-text editor ----------------------------------------------------------------

using SeitenDlgPruefTexte = SeitenDlgPruefBasis;

int satz(const char* text)
{
    const QString t = QString::fromUtf8(text).trimmed();
    for (int k = 1; k <= dialog->anz; ++k)
        if (dialog->a[k].stri.trimmed() == t)
            return k;
    ADD_FAILURE() << "no item " << text;
    return 0;
}
void sklick(TemplateDialog& w, const char* text)
{
    if (const int k = satz(text))
        EXPECT_TRUE(w.click(100 + k)) << text;
}
int tiefenfeld() { return 100 + satz("Tiefe") + 1; }
int textfeld() { return 100 + satz("Text \"links\":") + 1; }
int tiefeeintragen() { return 100 + satz("&Tiefe eintragen"); }
bool hatsatz(const QString& text)
{
    for (int k = 1; k <= dialog->anz; ++k)
        if (dialog->a[k].stri == text)
            return true;
    return false;
}

const char* const probenarten[] = {"&keine Probe", "Sonderprobe", "Kernprobe", "gestörte Probe"};

QStringList probenangekreuzt(TemplateDialog& w)
{
    QStringList r;
    for (const char* t : probenarten)
        if (const int k = satz(t); k && w.isChecked(100 + k))
            r << QString::fromUtf8(t);
    return r;
}

pr eintrag(float tiefe, const char* text, int art, quint8 mittiefe)
{
    pr e;
    e.tiefe = tiefe;
    e.txtli = QString::fromUtf8(text);
    e.artderprobe = art;
    e.mittiefe = mittiefe;
    return e;
}

// The entry's fields as the dialog opens; the sample kinds untick each other
// click by click; Escape takes nothing and the next opening shows the old
// entry; "&fertig" takes the new one and the next opening shows it.
TEST_F(SeitenDlgPruefTexte, EntryIsShownKindsTickOneAtATimeEscapeTakesNothing)
{
    p->txtct1 = 1;
    p->txtli1[1] = eintrag(1.5f, "Kern A", 1, 5);
    const pr alt = p->txtli1[1];
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Text \"links\" 1"));
        EXPECT_TRUE(hatsatz(QStringLiteral("B 7 Text \"links\" 1 ändern   Nr. 1")));
        for (const char* knopf : {"&vorheriger ", "&nächster   ", "&löschen    ", "&Abbruch    ", "&fertig     "})
            EXPECT_NE(satz(knopf), 0) << knopf;
        EXPECT_EQ(w.text(tiefenfeld()).trimmed(), QStringLiteral("1.50"));
        EXPECT_EQ(w.text(textfeld()).trimmed(), QStringLiteral("Kern A"));
        EXPECT_TRUE(w.isChecked(tiefeeintragen()));
        EXPECT_EQ(probenangekreuzt(w), QStringList{QStringLiteral("Sonderprobe")});
        for (const char* t : {"gestörte Probe", "&keine Probe", "Kernprobe", "Sonderprobe", "gestörte Probe"}) {
            sklick(w, t);
            EXPECT_EQ(probenangekreuzt(w), QStringList{QString::fromUtf8(t)}) << "after clicking " << t;
        }
        sklick(w, "&Tiefe eintragen");
        EXPECT_FALSE(w.isChecked(tiefeeintragen()));
        w.typeText(tiefenfeld(), QStringLiteral("4.0"));
        w.typeText(textfeld(), QStringLiteral("weg"));
        w.pressEscape();
    });
    editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
    EXPECT_EQ(p->txtct1, 1);
    EXPECT_EQ(p->txtli1[1], alt) << "Escape takes nothing";

    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.text(tiefenfeld()).trimmed(), QStringLiteral("1.50"));
        EXPECT_EQ(w.text(textfeld()).trimmed(), QStringLiteral("Kern A"));
        EXPECT_TRUE(w.isChecked(tiefeeintragen()));
        EXPECT_EQ(probenangekreuzt(w), QStringList{QStringLiteral("Sonderprobe")});
        w.typeText(tiefenfeld(), QStringLiteral("-0.75"));
        w.typeText(textfeld(), QStringLiteral("GP 3"));
        sklick(w, "gestörte Probe");
        sklick(w, "&Tiefe eintragen");
        sklick(w, "&fertig     ");
    });
    editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
    EXPECT_EQ(p->txtct1, 1);
    EXPECT_FLOAT_EQ(p->txtli1[1].tiefe, -0.75f);
    EXPECT_EQ(p->txtli1[1].txtli, QStringLiteral("GP 3"));
    EXPECT_EQ(p->txtli1[1].artderprobe, 3);
    EXPECT_EQ(p->txtli1[1].mittiefe, 6);

    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.text(tiefenfeld()).trimmed(), QStringLiteral("-0.75"));
        EXPECT_EQ(w.text(textfeld()).trimmed(), QStringLiteral("GP 3"));
        EXPECT_FALSE(w.isChecked(tiefeeintragen()));
        EXPECT_EQ(probenangekreuzt(w), QStringList{QStringLiteral("gestörte Probe")});
        sklick(w, "&Abbruch    ");
    });
    editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
    EXPECT_TRUE(kaesten.empty());
}

// An empty column filled entry by entry: the count follows the entries that
// got a text, "&vorheriger" keeps what was typed, and "&fertig" sorts by
// depth, a depth above the top first.
TEST_F(SeitenDlgPruefTexte, NewEntriesAreCountedAndSortedOnFertig)
{
    p->txtct2 = 0;
    QStringList koepfe;
    auto kopf = [&koepfe] {
        for (int k = 1; k <= dialog->anz; ++k)
            if (dialog->a[k].stri.contains(QStringLiteral(" ändern   Nr. ")))
                koepfe << dialog->a[k].stri;
    };
    imDialog([&](TemplateDialog& w) {
        kopf();
        EXPECT_EQ(w.text(textfeld()).trimmed(), QString());
        EXPECT_EQ(probenangekreuzt(w), QStringList{QStringLiteral("&keine Probe")});
        w.typeText(tiefenfeld(), QStringLiteral("2.0"));
        w.typeText(textfeld(), QStringLiteral("A"));
        sklick(w, "&nächster   ");
    });
    imDialog([&](TemplateDialog& w) {
        kopf();
        EXPECT_EQ(w.text(textfeld()).trimmed(), QString()) << "a new entry is empty";
        EXPECT_DOUBLE_EQ(w.text(tiefenfeld()).trimmed().toDouble(), 0.0);
        w.typeText(tiefenfeld(), QStringLiteral("-0.5"));
        w.typeText(textfeld(), QStringLiteral("B"));
        sklick(w, "Kernprobe");
        sklick(w, "&vorheriger ");
    });
    imDialog([&](TemplateDialog& w) {
        kopf();
        EXPECT_EQ(w.text(textfeld()).trimmed(), QStringLiteral("A"));
        sklick(w, "&nächster   ");
    });
    imDialog([&](TemplateDialog& w) {
        kopf();
        EXPECT_EQ(w.text(textfeld()).trimmed(), QStringLiteral("B")) << "\"&vorheriger\" took entry 2";
        EXPECT_EQ(probenangekreuzt(w), QStringList{QStringLiteral("Kernprobe")});
        sklick(w, "&fertig     ");
    });
    editieretextelinks(*p, QStringLiteral("2"), 1, 1, p->bez);
    EXPECT_EQ(koepfe, (QStringList{QStringLiteral("B 7 Text \"links\" 2 ändern   Nr. 1"),
                                   QStringLiteral("B 7 Text \"links\" 2 ändern   Nr. 2"),
                                   QStringLiteral("B 7 Text \"links\" 2 ändern   Nr. 1"),
                                   QStringLiteral("B 7 Text \"links\" 2 ändern   Nr. 2")}));
    ASSERT_EQ(p->txtct2, 2);
    EXPECT_EQ(p->txtli2[1].txtli, QStringLiteral("B"));
    EXPECT_FLOAT_EQ(p->txtli2[1].tiefe, -0.5f);
    EXPECT_EQ(p->txtli2[1].artderprobe, 2);
    EXPECT_EQ(p->txtli2[2].txtli, QStringLiteral("A"));
    EXPECT_FLOAT_EQ(p->txtli2[2].tiefe, 2.0f);
    EXPECT_EQ(p->txtli2[2].artderprobe, 0);
    EXPECT_EQ(p->txtct1, 0) << "column 1 is not touched";
    EXPECT_TRUE(kaesten.empty());
}

// Through the profile editor ---------------------------------------------------------

using SeitenDlgPruefUndo = SeitenDlgPruefBasis;

// Both editors reached from the profile editor: what "&fertig" took comes
// back out with undo and in again with redo; what Escape left does not change.
TEST_F(SeitenDlgPruefUndo, EditorChangesAreUndoneAndRedoneEscapeChangesNothing)
{
    p->konct = 1;
    p->kon[1] = konsz{0.0f, 1.0f, 4};
    p->txtct1 = 1;
    p->txtli1[1] = eintrag(0.5f, "alt", 0, 6);

    // Escape in both editors.
    buildereintrag(5);
    builderknopf(QStringLiteral("Konsisten&zen    "));
    imDialog([](TemplateDialog& w) {
        w.typeText(kfeld("bis:"), QStringLiteral("9.0"));
        bklick(w, "&nass");
        w.pressEscape();
    });
    builderknopf(QStringLiteral("&Texte links 1   "));
    imDialog([](TemplateDialog& w) {
        w.typeText(textfeld(), QStringLiteral("neu"));
        w.pressEscape();
    });
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->konct, 1);
    EXPECT_EQ(bohrprofile[1]->kon[1], (konsz{0.0f, 1.0f, 4}));
    EXPECT_EQ(bohrprofile[1]->txtli1[1].txtli, QStringLiteral("alt"));

    // Changed and taken with "&fertig" in both editors.
    buildereintrag(5);
    builderknopf(QStringLiteral("Konsisten&zen    "));
    imDialog([](TemplateDialog& w) {
        w.typeText(kfeld("bis:"), QStringLiteral("2.0"));
        bklick(w, "&nass");
        bklick(w, "&fertig   ");
    });
    builderknopf(QStringLiteral("&Texte links 1   "));
    imDialog([](TemplateDialog& w) {
        w.typeText(textfeld(), QStringLiteral("neu"));
        sklick(w, "&fertig     ");
    });
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2);
    befehlausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->kon[1], (konsz{0.0f, 2.0f, 7}));
    EXPECT_EQ(bohrprofile[1]->txtli1[1].txtli, QStringLiteral("neu"));

    auto alt = [] {
        return anzbohrprofile == 1 && bohrprofile[1]->kon[1] == konsz{0.0f, 1.0f, 4} &&
               bohrprofile[1]->txtli1[1].txtli == QStringLiteral("alt");
    };
    auto neu = [] {
        return anzbohrprofile == 1 && bohrprofile[1]->kon[1] == konsz{0.0f, 2.0f, 7} &&
               bohrprofile[1]->txtli1[1].txtli == QStringLiteral("neu");
    };
    for (int i = 0; i < 6 && !alt(); ++i)
        befehlausfuehren(201);
    ASSERT_TRUE(alt()) << "undo brings back the interval and the text as they were";
    EXPECT_EQ(bohrprofile[1]->konct, 1);
    EXPECT_EQ(bohrprofile[1]->txtct1, 1);
    for (int i = 0; i < 6 && !neu(); ++i)
        befehlausfuehren(202);
    EXPECT_TRUE(neu()) << "redo brings the changes back";
}

// SEP file -------------------------------------------------------------------------

using SeitenDlgPruefDatei = SeitenDlgPruefBasis;

void sepschichten(rks& p, const QStringList& zeilen)
{
    ASSERT_TRUE(reserviereschichten(p, int(zeilen.size())));
    for (int i = 1; i <= zeilen.size(); ++i) {
        p.lage(i).tiefe = zeilen[i - 1].section(QLatin1Char('/'), 0, 0).toFloat();
        p.sepdat->setzesep(zeilen[i - 1], i);
        p.sepdat->setzemitsepkurz(i, 5);
    }
    p.schct = int(zeilen.size());
}

// A layer above the final depth with every field, additions and samples
// included, keeps them all in their places; the profile's own lines stay.
TEST_F(SeitenDlgPruefDatei, EveryFieldOfALayerAboveTheFinalDepthIsWritten)
{
    const QStringList zeilen{QStringLiteral("1.00/qh/fS;u2/f/br/feu/0.5"), QStringLiteral("1.80//S/f//feu/1.5"),
                             QStringLiteral("3.00//G")};
    sepschichten(*p, zeilen);
    const QString datei = ordner + QStringLiteral("alle.IG");
    imDialog([](TemplateDialog& w) { bklick(w, "Ingenieurgeologie (&IG)  "); });
    imDialog([](TemplateDialog& w) { bklick(w, "&OK      "); });
    antwort::dateiwaehlen(datei);
    ASSERT_TRUE(schreibesepdatei(*p, ordner + QStringLiteral("alle.kzq")));

    auto gelesen = tsepdat::create(250, 253, 1);
    antwort::dateiwaehlen(datei);
    ASSERT_TRUE(sepimportieren(*gelesen));
    ASSERT_EQ(gelesen->getanzahl(), 3);
    EXPECT_EQ(gelesen->getsep(1).toStdString(), "1.00/qh/fS;u2/f/br/feu/0.50$");
    EXPECT_EQ(gelesen->getsep(2).toStdString(), "1.80//S/f//feu/1.50$") << "an empty field in the middle keeps its slashes";
    EXPECT_EQ(gelesen->getsep(3).toStdString(), "3.00//G///et$");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(p->sepdat->getsep(i), zeilen[i - 1]);
}

// Side texts on the drawn log ---------------------------------------------------------

class SeitenDlgPruefZeichnung : public logtest::LogTest
{
  protected:
    /// 1.3 text lines in world units, as the column spaces its texts.
    double abstand()
    {
        ctrmag(schriftgroessetextelinks);
        return 1.3 * getzeichenhoehe();
    }
    /// Device y of a world level (the picture's world y runs from 75 to 104.7).
    static int geraetey(double y) { return qRound((y - 75) / 29.7 * 12768); }
    int linien() const { return int(zeilen(QStringLiteral("line")).size()); }
};

// Left-aligned texts start at the reference x, right-aligned ones end there,
// centred ones straddle it; the reference lies the distance left of the
// column, and of the backfill and casing where those are shown.
TEST_F(SeitenDlgPruefZeichnung, TextsLieAgainstTheReferenceLeftOfBackfillAndCasing)
{
    struct Fall {
        const char* name;
        int anzverfuell, verfuelldarstellen, anzausbau, ausbaudarstellen;
        double links; // how far the column's left edge lies left of xpos
    };
    const Fall faelle[] = {
        {"bare column", 0, JA, 0, JA, 0.0},
        {"backfill shown", 1, JA, 0, JA, 0.6},
        {"backfill hidden", 1, NEIN, 1, NEIN, 0.0},
        {"backfill and casing shown", 2, JA, 1, JA, 0.9},
        {"casing shown only", 1, NEIN, 1, JA, 0.3},
    };
    for (const Fall& f : faelle) {
        for (int ausrichtung = 0; ausrichtung <= 2; ++ausrichtung) {
            SCOPED_TRACE(QStringLiteral("%1, alignment %2").arg(QString::fromUtf8(f.name)).arg(ausrichtung).toStdString());
            auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
            p->anzverfuell = f.anzverfuell;
            p->verfuelldarstellen = f.verfuelldarstellen;
            p->verfuellbreite = 0.6f;
            p->anzausbau = f.anzausbau;
            p->ausbaudarstellen = f.ausbaudarstellen;
            p->ausbaubreite = 0.3f;
            p->txtct1 = 2;
            p->txtli1[1] = pr{2.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("Probe eins")};
            p->txtli1[2] = pr{4.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("zwei")};
            const double x0 = 12.0 - f.links - 0.5;
            const double zh = abstand() / 1.3;
            start();
            Textprotokoll texte(trace); // texts as text lines, so that only leaders are lines
            zeichnetextelinks(false, *p, NEIN, 2, 0, quint8(ausrichtung), NEIN, NEIN, {255, 255, 255}, {0, 0, 0}, 0.5,
                              p->txtli1);
            for (int i = 1; i <= 2; ++i) {
                const pr& e = p->txtli1[i];
                ASSERT_LT(e.xk1, e.xk4) << "entry " << i << " got its box";
                const double breite = e.xk4 - e.xk1;
                const double tol = 0.05 * breite + 1e-3;
                if (ausrichtung == 0)
                    EXPECT_NEAR(e.xk1, x0, 1e-3) << "entry " << i;
                else if (ausrichtung == 1)
                    EXPECT_NEAR((e.xk1 + e.xk4) / 2, x0, tol) << "entry " << i;
                else
                    EXPECT_NEAR(e.xk4, x0, tol) << "entry " << i;
                // Not pushed: the text sits 0.2 lines above its depth.
                EXPECT_NEAR(e.yk1, 100.0 - e.tiefe + 0.2 * zh, 0.1 * zh) << "entry " << i;
            }
            EXPECT_EQ(linien(), 0) << "texts in their places get no leaders";
        }
    }
}

// The first text is pushed down from the top of the log, a text above the
// top never; a pushed or underlined text gets a leader.
TEST_F(SeitenDlgPruefZeichnung, PushingStartsAtTheTopAndLeadersFollowPushOrUnderline)
{
    const double s = abstand();
    const double zh = s / 1.3;
    struct Fall {
        const char* name;
        float tiefe1, tiefe2; // in units of the spacing
        int unterstreichen;
        float gezeigt1, gezeigt2; // levels the texts are placed at, in spacings
        bool leader;
    };
    const Fall faelle[] = {
        {"close below the top", 0.5f, 3.0f, NEIN, 1.0f, 3.0f, true},
        {"above the top, close together", -2.0f, -1.5f, NEIN, -2.0f, -1.5f, false},
        {"above and just below the top", -0.2f, 0.3f, NEIN, -0.2f, 0.8f, true},
        {"apart, underlined", 2.0f, 4.0f, JA, 2.0f, 4.0f, true},
        {"apart", 2.0f, 4.0f, NEIN, 2.0f, 4.0f, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
        p->txtct1 = 2;
        p->txtli1[1] = pr{float(f.tiefe1 * s), 6, 0, 0, 0, 0, 0, QStringLiteral("A")};
        p->txtli1[2] = pr{float(f.tiefe2 * s), 6, 0, 0, 0, 0, 0, QStringLiteral("B")};
        start();
        Textprotokoll texte(trace);
        zeichnetextelinks(false, *p, quint8(f.unterstreichen), 2, 0, 0, NEIN, NEIN, {255, 255, 255}, {0, 0, 0},
                          0.5, p->txtli1);
        EXPECT_NEAR(p->txtli1[1].yk1, 100.0 - f.gezeigt1 * s + 0.2 * zh, 0.1 * zh);
        EXPECT_NEAR(p->txtli1[2].yk1, 100.0 - f.gezeigt2 * s + 0.2 * zh, 0.1 * zh);
        EXPECT_EQ(linien() > 0, f.leader) << linien() << " lines";
    }
}

// A column whose texts are all blank draws nothing, frame and fill switched
// on or not; the frame of a drawn column reaches down to the last layer.
TEST_F(SeitenDlgPruefZeichnung, BlankColumnDrawsNothingAndTheFrameReachesTheLastLayer)
{
    auto p = profil(12, {{3.0f, {0, 0, 0, 0}}, {6.0f, {0, 0, 0, 0}}});
    p->txtct1 = 3;
    p->txtli1[1] = pr{1.0f, 5, 1, 0, 0, 0, 0, QStringLiteral("   ")};
    p->txtli1[2] = pr{2.0f, 5, 2, 0, 0, 0, 0, QString()};
    p->txtli1[3] = pr{0.5f, 6, 0, 0, 0, 0, 0, QStringLiteral(" ")};
    start();
    zeichnetextelinks(false, *p, JA, 3, 2, 1, JA, JA, {255, 255, 0}, {0, 0, 0}, 0.5, p->txtli1);
    for (const char* wort : {"line", "fill", "text", "poly"})
        EXPECT_TRUE(zeilen(QString::fromLatin1(wort)).isEmpty()) << wort;

    // One text near the top, frame only: the frame's lower edge lies at the
    // last layer's depth, far below the text.
    p->txtli1[1] = pr{1.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("KP 1")};
    start();
    zeichnetextelinks(false, *p, NEIN, 3, 0, 0, JA, NEIN, {255, 255, 0}, {0, 0, 0}, 0.5, p->txtli1);
    const int unten = geraetey(100.0 - 6.0);
    bool gefunden = false;
    for (const QString& z : zeilen(QStringLiteral("line"))) {
        const QStringList f = z.split(u' ');
        if (f.size() >= 5 && f[2] == f[4] && std::abs(f[2].toInt() - unten) <= 1)
            gefunden = true;
    }
    EXPECT_TRUE(gefunden) << zeilen(QStringLiteral("line")).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(zeilen(QStringLiteral("fill")).isEmpty()) << "no fill without its switch";
}

// The drawn line reads text, then the value: the level for value kind 1,
// depth and level for 2, the depth otherwise; the display offset does not
// enter the level. Without "&Tiefe eintragen" no value; with the fill on,
// the text is drawn twice.
TEST_F(SeitenDlgPruefZeichnung, ValueFollowsTheTextAndFillDrawsTheTextTwice)
{
    struct Fall {
        int wertart;
        quint8 mittiefe;
        quint8 fuellen;
        const char* wert; // expected value text, empty for none
        int mal;          // how often the text is drawn
    };
    const Fall faelle[] = {
        {1, 5, NEIN, "98.80", 1},
        {2, 5, NEIN, "1.20 (98.80)", 1},
        {0, 5, NEIN, "1.20", 1},
        {3, 5, NEIN, "1.20", 1},
        {2, 6, NEIN, "", 1},
        {0, 5, JA, "1.20", 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("kind %1, switch %2, fill %3").arg(f.wertart).arg(f.mittiefe).arg(f.fuellen).toStdString());
        auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
        p->hoeheversatz = 0.5f;
        p->txtct1 = 1;
        p->txtli1[1] = pr{1.2f, f.mittiefe, 0, 0, 0, 0, 0, QStringLiteral("KPX")};
        start();
        Textprotokoll texte(trace);
        zeichnetextelinks(false, *p, NEIN, 1, quint8(f.wertart), 0, NEIN, f.fuellen, {255, 255, 0}, {0, 0, 0}, 0.5,
                          p->txtli1);
        const QString alle = texte.texte().join(QLatin1Char('|'));
        EXPECT_EQ(int(alle.count(QStringLiteral("KPX"))), f.mal) << alle.toStdString();
        const QString wert = QString::fromUtf8(f.wert);
        if (wert.isEmpty()) {
            EXPECT_FALSE(alle.contains(QStringLiteral("1.20"))) << alle.toStdString();
            EXPECT_FALSE(alle.contains(QStringLiteral("98.80"))) << alle.toStdString();
        } else {
            EXPECT_TRUE(alle.contains(wert)) << alle.toStdString();
            EXPECT_LT(alle.indexOf(QStringLiteral("KPX")), alle.indexOf(wert)) << alle.toStdString();
            EXPECT_FALSE(alle.contains(QStringLiteral("99.30"))) << "the display offset stays out";
            if (f.wertart == 1)
                EXPECT_FALSE(alle.contains(QStringLiteral("1.20"))) << alle.toStdString();
        }
    }
}

} // namespace
