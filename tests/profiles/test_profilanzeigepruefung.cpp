// The label settings of one profile (depth labels, layer texts, side-text
// columns, name and height) and the copy-to-all form, driven through the
// profile editor (command 305) as the user meets them: what each dialog
// shows when it opens, how its boxes follow each other, what "&OK" stores,
// what one undo takes back, and what survives saving and loading.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "base/texte.h"
#include "dialogs/diajobu.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/fuerallebodenprofile.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/bytevergleich.h"
#include "tests/profiles/profil_testhilfe.h"
#include "tests/profiles/befehlsweg.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/goldentrace.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

using platform::TemplateDialog;

namespace
{

const QString kUebernommen = QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!");

/// The program with a new document whose profiles are filled in directly.
/// Every box and dialog a command shows is answered by the queued steps
/// of Befehlsweg.
class ProfilAnzeigePruefDialoge : public ::testing::Test, public Befehlsweg
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ordner = platform::newTestFolder() + QLatin1Char('/');
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    /// Profiles 1..n filled with values of their own; the numbers in
    /// `brunnen` are wells.
    static void profileanlegen(int n, std::initializer_list<int> brunnen = {})
    {
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(erzeugerks(i));
            profiltest::fuellen(*bohrprofile[i], i, 3, 2);
        }
        // A well's layer has its one text in the second line.
        for (int b : brunnen) {
            bohrprofile[b]->bohrung_brunnen = 1;
            for (int k = 1; k <= bohrprofile[b]->schct; ++k)
                bohrprofile[b]->lage(k).dtxt11.clear();
        }
        anzbohrprofile = n;
        datengesichert = true;
    }

    // Steps ---------------------------------------------------------------

    /// Opens the editor menu of entry k of the selection (of the well list
    /// with `brunnen`), presses `button` and lets `schritte` answer what it
    /// opens; then "fe&rtig" and "zur &Menüleiste".
    void immenue(int k, const QString& button, std::function<void()> schritte, bool brunnen = false)
    {
        if (brunnen)
            eintrag(1);
        eintrag(4 + k);
        knopf(button);
        schritte();
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
    }

    /// Saves the document, starts a new one and loads it back.
    void speichernundladen(const QString& name)
    {
        const QString pfad = ordner + name;
        dateien.push_back(pfad);
        ausfuehren(105);
        ASSERT_TRUE(QFile::exists(pfad));
        ausfuehren(101);
        ASSERT_EQ(anzbohrprofile, 0);
        dateien.push_back(pfad);
        ausfuehren(102);
    }

    // Controls ------------------------------------------------------------

    /// The id of the n-th control whose text, blanks at both ends aside, is `text`.
    static int id(TemplateDialog& w, const QString& text, int n = 1) { return antwort::steuerung(w, text, n); }
    /// The edit after the n-th control whose text starts with `anfang`.
    static int feldnach(TemplateDialog& w, const QString& anfang, int n = 1)
    {
        for (int c : w.ids())
            if (w.type(c) != platform::DialogControlType::GroupBox && w.text(c).trimmed().startsWith(anfang) &&
                --n == 0)
                return c + 1;
        ADD_FAILURE() << "no label " << anfang.toStdString();
        return 0;
    }
    static double zahl(TemplateDialog& w, int c)
    {
        return w.text(c).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    static quint32 rgb(const rcolor_ext& f) { return quint32(f.r) << 16 | quint32(f.g) << 8 | f.b; }

    QString ordner;
};

const QString kTiefen = QStringLiteral("Einst. Tie&fen");
const QString kTexte = QStringLiteral("&Einst. Texte");
const QString kTexteLinks = QStringLiteral("&Einst. Texte links");
const QString kBezHoehe = QStringLiteral("Einst. Be&zeichnung/Höhe");

} // namespace

// ---------------------------------------------------------------------------
// Depth labels

// The dialog opens with the boxes of the stored depth labelling; the two
// absolute-height boxes exclude each other on the screen, and unticking the
// one ticked leaves plain depths. Unticking the left labels leaves the close
// texts as they were.
TEST_F(ProfilAnzeigePruefDialoge, DepthLabelBoxesShowTheStoredStateAndExcludeEachOther)
{
    profileanlegen(1);
    struct Fall {
        qint32 art;
        qint32 links;
        const char* klicks; // n: "&nur abs. Höhe", p: "+ a&bs. Höhe", l: left labels
        qint32 sollart;
        qint32 solllinks;
    };
    const Fall faelle[] = {
        {0, 6, "np", 2, 6}, {1, 5, "p", 2, 5}, {2, 6, "n", 1, 6}, {1, 6, "n", 0, 6}, {2, 5, "pl", 0, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.art << " " << f.links << " " << f.klicks);
        rks& p = *bohrprofile[1];
        p.artabshoeherks = f.art;
        p.tiefelinks = f.links;
        p.texteeng = 6;
        immenue(1, kTiefen, [&] {
            dialog([&f](TemplateDialog& w) {
                EXPECT_EQ(w.title(), QStringLiteral("Tiefenbeschriftung"));
                const int nur = id(w, QStringLiteral("&nur abs. Höhe"));
                const int plus = id(w, QStringLiteral("+ a&bs. Höhe"));
                const int links = id(w, QStringLiteral("Tiefenbeschriftung &links"));
                EXPECT_EQ(w.isChecked(nur), f.art == 1);
                EXPECT_EQ(w.isChecked(plus), f.art == 2);
                EXPECT_EQ(w.isChecked(links), f.links == 5);
                for (const char* k = f.klicks; *k; ++k) {
                    const int c = *k == 'n' ? nur : *k == 'p' ? plus : links;
                    w.click(c);
                    if (*k != 'l') {
                        EXPECT_FALSE(w.isChecked(nur) && w.isChecked(plus)) << "both absolute boxes ticked";
                    }
                }
                EXPECT_EQ(w.isChecked(nur), f.sollart == 1);
                EXPECT_EQ(w.isChecked(plus), f.sollart == 2);
                w.click(id(w, QStringLiteral("&OK")));
            });
        });
        EXPECT_EQ(bohrprofile[1]->artabshoeherks, f.sollart);
        EXPECT_EQ(bohrprofile[1]->tiefelinks, f.solllinks);
        EXPECT_EQ(bohrprofile[1]->texteeng, f.solllinks == 5 ? 5 : 6);
    }
}

// ---------------------------------------------------------------------------
// Layer text settings

// The dialog opens with the stored line mode, count and close switch; one
// mode box is ticked at a time; "&OK" unchanged keeps every value, the
// counts 0 and 255 at their ends too.
TEST_F(ProfilAnzeigePruefDialoge, TextSettingsShowTheStoredModeAndKeepOneTicked)
{
    profileanlegen(1);
    const QString modi[] = {QStringLiteral("einzeilig"), QStringLiteral("zweizeilig"), QStringLiteral("mehrzeilig"),
                            QStringLiteral("mehrzeilig (Text A1 getrennt)")};
    struct Fall {
        quint8 modus;
        quint8 anzahl;
        quint8 eng;
    };
    const Fall faelle[] = {{101, 0, 5}, {102, 255, 6}, {103, 1, 5}, {104, 254, 6}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.modus));
        rks& p = *bohrprofile[1];
        p.mehrzeilig = f.modus;
        p.maxanschlaege = f.anzahl;
        p.texteeng = f.eng;
        // Looked at and clicked through, then confirmed on the stored mode.
        immenue(1, kTexte, [&] {
            dialog([&](TemplateDialog& w) {
                EXPECT_EQ(w.title(), QStringLiteral("Texteinstellungen"));
                std::vector<int> boxen;
                for (const QString& m : modi)
                    boxen.push_back(id(w, m));
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(w.isChecked(boxen[size_t(i)]), 101 + i == f.modus) << modi[i].toStdString();
                EXPECT_EQ(w.text(feldnach(w, QStringLiteral("Anzahl Buchstaben ="))).trimmed(),
                          QString::number(f.anzahl));
                EXPECT_EQ(w.isChecked(id(w, QStringLiteral("eng ans Profil"))), f.eng == 5);
                for (int j : {3, 0, 2, 1, f.modus - 101}) {
                    w.click(boxen[size_t(j)]);
                    for (int i = 0; i < 4; ++i)
                        EXPECT_EQ(w.isChecked(boxen[size_t(i)]), i == j) << "after a click on " << j;
                }
                w.click(id(w, QStringLiteral("&OK")));
            });
        });
        EXPECT_EQ(bohrprofile[1]->mehrzeilig, f.modus);
        EXPECT_EQ(bohrprofile[1]->maxanschlaege, f.anzahl);
        EXPECT_EQ(bohrprofile[1]->texteeng, f.eng);
    }
}

// The hint on multi-line texts comes only for a borehole profile whose two
// text sizes differ by more than 0.01, and says its text.
TEST_F(ProfilAnzeigePruefDialoge, SizeHintOnlyForProfilesWhoseTextSizesDiffer)
{
    profileanlegen(2, {2});
    struct Fall {
        double a1;
        double a2;
        int eintrag;
        bool brunnen;
        bool hinweis;
    };
    const Fall faelle[] = {
        {25.0, 25.0, 1, false, false},
        {25.0, 25.005, 1, false, false},
        {25.0, 25.02, 1, false, true},
        {30.0, 25.0, 1, false, true},
        {30.0, 25.0, 1, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.a1 << " " << f.a2 << (f.brunnen ? " well" : " profile"));
        schriftgroessetexta1 = f.a1;
        schriftgroessetexta2 = f.a2;
        texte.clear();
        immenue(
            f.eintrag, kTexte,
            [&] {
                dialog([this, &f](TemplateDialog& w) {
                    int frage = 0;
                    for (int c : w.ids())
                        if (w.text(c).trimmed() == QStringLiteral("?"))
                            frage = c;
                    EXPECT_EQ(frage != 0, f.hinweis);
                    if (frage) {
                        w.click(frage);
                        if (w.isEnded()) {
                            dialoge.push_front(
                                [](TemplateDialog& v) { v.click(antwort::steuerung(v, QStringLiteral("&OK"))); });
                            return;
                        }
                    }
                    w.click(id(w, QStringLiteral("&OK")));
                });
            },
            f.brunnen);
        if (f.hinweis)
            EXPECT_EQ(texte,
                      QStringList{QStringLiteral("Bei \"mehrzeilig\" wird nur Schriftgröße von \"Text A1\" verwendet.")});
        else
            EXPECT_TRUE(texte.isEmpty()) << texte.join(QLatin1Char('/')).toStdString();
    }
}

// ---------------------------------------------------------------------------
// Side-text column settings

// The dialog opens with every field of both columns as stored; each column
// has its own alignment group, its own pair of absolute-height boxes and its
// own fill colour button, enabled only while its "Rahmen &füllen" is ticked.
TEST_F(ProfilAnzeigePruefDialoge, SideTextDialogShowsBothColumnsAndTheirBoxesAreTheirOwn)
{
    profileanlegen(1);
    const rkswerte vorher = *bohrprofile[1];
    immenue(1, kTexteLinks, [&] {
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Texteinstellungen"));
            const auto zwei = [&w](const char* t, int spalte) { return id(w, QString::fromUtf8(t), spalte); };
            // Column 1: 0.75, centred, underlined, framed and filled, depth and level.
            EXPECT_NEAR(zahl(w, feldnach(w, QStringLiteral("Abstand vom linken Profilrand"), 1)), 0.75, 1e-9);
            EXPECT_NEAR(zahl(w, feldnach(w, QStringLiteral("Abstand vom linken Profilrand"), 2)), 1.25, 1e-9);
            const bool soll1[] = {false, true, false, true, true, true, false, true};
            const bool soll2[] = {true, false, false, true, true, false, true, false};
            const char* boxen[] = {"&linksbündig", "&zentriert", "&rechtsbündig", "&Unterstreichen",
                                   "mit &Rahmen",  "Rahmen &füllen", "&nur abs. Höhe", "+ a&bs. Höhe"};
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(w.isChecked(zwei(boxen[i], 1)), soll1[i]) << "column 1 " << boxen[i];
                EXPECT_EQ(w.isChecked(zwei(boxen[i], 2)), soll2[i]) << "column 2 " << boxen[i];
            }
            const int farbe1 = zwei("&Farbe", 1), farbe2 = zwei("&Farbe", 2);
            EXPECT_TRUE(w.isEnabled(farbe1)) << "column 1 fills its frame";
            EXPECT_FALSE(w.isEnabled(farbe2)) << "column 2 does not";
            EXPECT_TRUE(w.isEnabled(zwei("Textfarbe", 1)));
            EXPECT_TRUE(w.isEnabled(zwei("Textfarbe", 2)));

            // The fill colour follows its own column's box, both ways.
            w.click(zwei("Rahmen &füllen", 1));
            EXPECT_FALSE(w.isEnabled(farbe1));
            EXPECT_FALSE(w.isEnabled(farbe2));
            w.click(zwei("Rahmen &füllen", 2));
            EXPECT_FALSE(w.isEnabled(farbe1));
            EXPECT_TRUE(w.isEnabled(farbe2));
            w.click(zwei("Rahmen &füllen", 1));
            EXPECT_TRUE(w.isEnabled(farbe1));

            // An alignment or absolute-height click changes its own column only.
            w.click(zwei("&rechtsbündig", 1));
            EXPECT_FALSE(w.isChecked(zwei("&zentriert", 1)));
            EXPECT_TRUE(w.isChecked(zwei("&linksbündig", 2)));
            w.click(zwei("&nur abs. Höhe", 1));
            EXPECT_FALSE(w.isChecked(zwei("+ a&bs. Höhe", 1)));
            EXPECT_TRUE(w.isChecked(zwei("&nur abs. Höhe", 2)));
            w.click(zwei("+ a&bs. Höhe", 2));
            EXPECT_FALSE(w.isChecked(zwei("&nur abs. Höhe", 2)));
            EXPECT_TRUE(w.isChecked(zwei("&nur abs. Höhe", 1)));
            w.click(id(w, QStringLiteral("&OK")));
        });
    });
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.txtlmr1, 2);
    EXPECT_EQ(p.arttxtabshoehe1, 1);
    EXPECT_EQ(p.mitrahmenfarbe1, 5);
    EXPECT_EQ(p.txtlmr2, 0);
    EXPECT_EQ(p.arttxtabshoehe2, 2);
    EXPECT_EQ(p.mitrahmenfarbe2, 5);
    // What was not touched stays as it was.
    EXPECT_DOUBLE_EQ(p.txtabstd1, vorher.txtabstd1);
    EXPECT_DOUBLE_EQ(p.txtabstd2, vorher.txtabstd2);
    EXPECT_EQ(p.txtuntstrich1, vorher.txtuntstrich1);
    EXPECT_EQ(p.txtuntstrich2, vorher.txtuntstrich2);
    EXPECT_EQ(p.txtmitrahmen1, vorher.txtmitrahmen1);
    EXPECT_EQ(p.txtmitrahmen2, vorher.txtmitrahmen2);
    EXPECT_EQ(p.txtlifarbe1, vorher.txtlifarbe1);
    EXPECT_EQ(p.txtlifarbe2, vorher.txtlifarbe2);
    EXPECT_EQ(p.textli_1_txtfarbe, vorher.textli_1_txtfarbe);
    EXPECT_EQ(p.textli_2_txtfarbe, vorher.textli_2_txtfarbe);
    EXPECT_DOUBLE_EQ(txtabstd1standard, 0.75) << "confirming makes the distances the presets";
    EXPECT_DOUBLE_EQ(txtabstd2standard, 1.25);
}

// Each of the four colour buttons opens the colour dialog with its own title
// on the colour it sets; a cancelled colour dialog keeps the colour; the
// colours chosen reach their own fields and come back from the file.
TEST_F(ProfilAnzeigePruefDialoge, SideTextColourButtonsSetTheirOwnColours)
{
    profileanlegen(1);
    bohrprofile[1]->mitrahmenfarbe2 = 5; // both fill colour buttons enabled
    const rkswerte vorher = *bohrprofile[1];
    const char* knoepfe[] = {"&Farbe", "&Farbe", "Textfarbe", "Textfarbe"};
    const int spalten[] = {1, 2, 1, 2};
    immenue(1, kTexteLinks, [&] {
        for (int i = 0; i < 4; ++i)
            dialog([this, i, &knoepfe, &spalten](TemplateDialog& w) {
                farben.push_back(0x010203u * quint32(i + 1));
                w.click(id(w, QString::fromUtf8(knoepfe[i]), spalten[i]));
            });
        // Column 1's text colour once more, cancelled.
        dialog([this](TemplateDialog& w) {
            farben.push_back(std::nullopt);
            w.click(id(w, QStringLiteral("Textfarbe"), 1));
        });
        dialog([](TemplateDialog& w) { w.click(id(w, QStringLiteral("&OK"))); });
    });
    ASSERT_EQ(farbaufrufe.size(), 5u);
    const char* titel[] = {"Texte \"links\" 1", "Texte \"links\" 2", "Textfarbe \"links\" 1",
                           "Textfarbe \"links\" 2"};
    const quint32 start[] = {rgb(vorher.txtlifarbe1), rgb(vorher.txtlifarbe2), rgb(vorher.textli_1_txtfarbe),
                             rgb(vorher.textli_2_txtfarbe)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(farbaufrufe[size_t(i)].titel.contains(QString::fromUtf8(titel[i])))
            << farbaufrufe[size_t(i)].titel.toStdString();
        EXPECT_EQ(farbaufrufe[size_t(i)].start, start[i]) << titel[i];
    }
    EXPECT_EQ(farbaufrufe[4].start, 0x030609u) << "the dialog starts on the colour chosen before";

    const auto pruefen = [] {
        const rks& p = *bohrprofile[1];
        EXPECT_EQ(p.txtlifarbe1, (rcolor_ext{1, 2, 3}));
        EXPECT_EQ(p.txtlifarbe2, (rcolor_ext{2, 4, 6}));
        EXPECT_EQ(p.textli_1_txtfarbe, (rcolor_ext{3, 6, 9})) << "the cancelled dialog keeps the colour";
        EXPECT_EQ(p.textli_2_txtfarbe, (rcolor_ext{4, 8, 12}));
    };
    pruefen();
    speichernundladen(QStringLiteral("farben.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    pruefen();
}

// ---------------------------------------------------------------------------
// Name and height

// The distances are stored relative to the character sizes, exactly as the
// label format writes them, and the dialog shows a stored format in
// millimetres with its alignment.
TEST_F(ProfilAnzeigePruefDialoge, NameHeightFormatIsStoredRelativeToTheCharacterSizes)
{
    profileanlegen(1);
    schriftgroessebezeichnung = 35;
    schriftgroessehoehen = 25;
    bohrprofile[1]->artbezeichnunghoehe = QStringLiteral("2 #4#2#");
    struct Fall {
        int wahl;
        const char* name;
        const char* hoehe;
        const char* soll;
    };
    const Fall faelle[] = {
        {0, "7.0", "5.0", "1 #2.000#2.000#"},
        {2, "0", "0", "3 #0.000#0.000#"},
        {1, "3,5", "12.5", "2 #1.000#5.000#"},
    };
    int bisher = 1;
    double bishername = 14.0, bisherhoehe = 5.0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.soll);
        immenue(1, kBezHoehe, [&] {
            dialog([&](TemplateDialog& w) {
                EXPECT_EQ(w.title(), QStringLiteral("Bezeichnung / Höhe"));
                const int liste = antwort::liste(w);
                ASSERT_EQ(w.itemCount(liste), 3);
                EXPECT_EQ(w.itemText(liste, 0).trimmed(), QStringLiteral("zentriert"));
                EXPECT_EQ(w.itemText(liste, 1).trimmed(), QStringLiteral("rechtsbündig"));
                EXPECT_EQ(w.itemText(liste, 2).trimmed(), QStringLiteral("linksbündig"));
                EXPECT_EQ(w.currentIndex(liste), bisher);
                const int name = feldnach(w, QStringLiteral("Bezeichnung [mm] über OK Profil:"));
                const int hoehe = feldnach(w, QStringLiteral("Höhe [mm] über OK Profil:"));
                EXPECT_NEAR(zahl(w, name), bishername, 0.05);
                EXPECT_NEAR(zahl(w, hoehe), bisherhoehe, 0.05);
                w.selectItem(liste, f.wahl);
                w.typeText(name, QString::fromUtf8(f.name));
                w.typeText(hoehe, QString::fromUtf8(f.hoehe));
                w.click(id(w, QStringLiteral("&OK")));
            });
        });
        EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QString::fromUtf8(f.soll));
        bisher = f.wahl;
        bishername = QString::fromUtf8(f.name).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        bisherhoehe = QString::fromUtf8(f.hoehe).toDouble();
    }
}

// ---------------------------------------------------------------------------
// Undo, the file and the sheet

// Settings confirmed in a dialog are taken back by undo to the document as
// it was before the editor opened, byte for byte, and redo brings them back.
TEST_F(ProfilAnzeigePruefDialoge, UndoTakesTheDialogChangeBackAndRedoRestoresIt)
{
    profileanlegen(2);
    bohrprofile[2]->artabshoeherks = 0;
    const QByteArray vorher = dokumentbytes();
    immenue(2, kTiefen, [&] {
        dialog([](TemplateDialog& w) {
            w.click(id(w, QStringLiteral("+ a&bs. Höhe")));
            w.click(id(w, QStringLiteral("&OK")));
        });
    });
    ASSERT_EQ(bohrprofile[2]->artabshoeherks, 2);
    // The editor's last step (leaving it) may itself be a step of its own.
    int schritte = 0;
    while (schritte < 2 && dokumentbytes() != vorher) {
        ausfuehren(201);
        ++schritte;
    }
    EXPECT_TRUE(gleich(dokumentbytes(), vorher)) << "undo does not reach the document before the dialog";
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[2]->artabshoeherks, 0);
    EXPECT_EQ(bohrprofile[1]->artabshoeherks, 2) << "the other profile keeps its own";
    for (int i = 0; i < schritte; ++i)
        ausfuehren(202);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[2]->artabshoeherks, 2);
}

// The side-text settings confirmed "für alle" reach every entry, wells
// too, and undo takes the copies back together with the profile's own.
TEST_F(ProfilAnzeigePruefDialoge, SideTextSettingsForAllAreTakenBackByUndo)
{
    profileanlegen(3, {3});
    const QByteArray vorher = dokumentbytes();
    immenue(2, kTexteLinks, [&] {
        dialog([this](TemplateDialog& w) {
            boxantworten.push_back(1); // "ja"
            w.click(id(w, QStringLiteral("&für alle")));
        });
        dialog([](TemplateDialog& w) {
            w.typeText(feldnach(w, QStringLiteral("Abstand vom linken Profilrand"), 2), QStringLiteral("4.5"));
            w.click(id(w, QStringLiteral("&Unterstreichen"), 1));
            w.click(id(w, QStringLiteral("&OK")));
        });
    });
    EXPECT_EQ(texte, QStringList{QStringLiteral("Einstellungen für alle übernehmen ?")});
    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(bohrprofile[i]->txtabstd2, 4.5) << i;
        EXPECT_EQ(bohrprofile[i]->txtuntstrich1, 6) << i;
    }
    int schritte = 0;
    while (schritte < 2 && dokumentbytes() != vorher) {
        ausfuehren(201);
        ++schritte;
    }
    EXPECT_TRUE(gleich(dokumentbytes(), vorher)) << "undo does not reach the document before the copy";
    ASSERT_EQ(anzbohrprofile, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(bohrprofile[i]->txtabstd2, 1.25) << i;
        EXPECT_EQ(bohrprofile[i]->txtuntstrich1, 5) << i;
    }
}

// Settings of all four dialogs reach the sheet, and the sheet drawn after
// saving and loading is the sheet drawn before.
TEST_F(ProfilAnzeigePruefDialoge, SettingsReachTheSheetAndComeBackFromTheFile)
{
    // A copy of the demo document: saving writes to the file it came from.
    const QString demo = ordner + QStringLiteral("demo.kzq");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq"), demo));
    dateien.push_back(demo);
    ausfuehren(102);
    ASSERT_GE(anzbohrprofile, 2);
    ASSERT_EQ(bohrprofile[1]->bohrung_brunnen, 0);
    const QString anfang = szenentrace();
    immenue(1, kTiefen, [&] {
        dialog([](TemplateDialog& w) {
            w.click(id(w, QStringLiteral("Tiefenbeschriftung &links")));
            w.click(id(w, QStringLiteral("&OK")));
        });
    });
    const QString nachtiefen = szenentrace();
    EXPECT_TRUE(nachtiefen != anfang) << "the depth labels moved to the other side";
    immenue(1, kTexte, [&] {
        dialog([](TemplateDialog& w) {
            w.click(id(w, QStringLiteral("mehrzeilig")));
            w.typeText(feldnach(w, QStringLiteral("Anzahl Buchstaben =")), QStringLiteral("12"));
            w.click(id(w, QStringLiteral("&OK")));
        });
    });
    const QString nachtexten = szenentrace();
    EXPECT_TRUE(nachtexten != nachtiefen) << "the layer texts are broken after 12 characters";
    immenue(1, kTexteLinks, [&] {
        dialog([](TemplateDialog& w) {
            w.typeText(feldnach(w, QStringLiteral("Abstand vom linken Profilrand"), 1), QStringLiteral("2.50"));
            w.click(id(w, QStringLiteral("mit &Rahmen"), 1));
            w.click(id(w, QStringLiteral("&OK")));
        });
    });
    const QString nachlinks = szenentrace();
    EXPECT_TRUE(nachlinks != nachtexten) << "the side texts moved";
    immenue(1, kBezHoehe, [&] {
        dialog([](TemplateDialog& w) {
            w.typeText(feldnach(w, QStringLiteral("Bezeichnung [mm] über OK Profil:")), QStringLiteral("20"));
            w.click(id(w, QStringLiteral("&OK")));
        });
    });
    const rkswerte eingestellt = *bohrprofile[1];
    const QString ende = szenentrace();
    EXPECT_TRUE(ende != nachlinks) << "the name moved up";

    speichernundladen(QStringLiteral("demo.kzq")); // the title block shows the file name
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.tiefelinks, eingestellt.tiefelinks);
    EXPECT_EQ(p.texteeng, eingestellt.texteeng);
    EXPECT_EQ(p.mehrzeilig, 103);
    EXPECT_EQ(p.maxanschlaege, 12);
    EXPECT_DOUBLE_EQ(p.txtabstd1, 2.5);
    EXPECT_EQ(p.txtmitrahmen1, eingestellt.txtmitrahmen1);
    EXPECT_EQ(p.artbezeichnunghoehe, eingestellt.artbezeichnunghoehe);
    const QString geladen = szenentrace();
    EXPECT_TRUE(geladen == ende) << "the sheet drawn from the file differs";
    if (geladen != ende) {
        const QStringList a = geladen.split(QLatin1Char('\n')), b = ende.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) {
                ADD_FAILURE() << "line " << i + 1 << ": " << a[i].toStdString() << " where " << b[i].toStdString();
                break;
            }
    }
}

// ---------------------------------------------------------------------------
// The copy-to-all form

namespace
{

class ProfilAnzeigePruefFueralle : public ProfilAnzeigePruefDialoge
{
  protected:
    /// The form opened by "&für alle" of the selection; `schritte` acts in
    /// it. A "für alle" button ends the form and it comes back, where
    /// "&Schließen" closes it; without `zurueck`, `schritte` closes it.
    void form(std::function<void(TemplateDialog&)> schritte, bool zurueck = true)
    {
        eintrag(3);
        dialog([this, schritte, zurueck](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Für alle Bodenprofile"));
            schritte(w);
            if (!w.isEnded())
                w.click(steuerung(QStringLiteral("&Schließen")));
            else if (zurueck)
                dialoge.push_front(
                    [](TemplateDialog& v) { v.click(steuerung(QStringLiteral("&Schließen"))); });
        });
        eintrag(2);
        ausfuehren(305);
    }
    /// The first "für alle" button after the control whose text is `text`.
    static int fuerallenach(const QString& text)
    {
        const int n = buildersteuerungohneblanks(text);
        EXPECT_NE(n, 0) << "no control " << text.toStdString();
        for (int i = n + 1; n && i <= mydiajobu->getanza(); ++i) {
            QString s = mydiajobu->control(i).stri;
            if (s.remove(QLatin1Char('&')).trimmed() == QStringLiteral("für alle"))
                return 100 + i;
        }
        ADD_FAILURE() << "no button after " << text.toStdString();
        return 0;
    }
    static void ankreuzen(TemplateDialog& w, const QString& text, bool an)
    {
        const int c = steuerung(text);
        if (w.isChecked(c) != an)
            w.click(c);
        EXPECT_EQ(w.isChecked(c), an) << text.toStdString();
    }
};

} // namespace

// With one profile and with a full table of 100 entries (two of them wells)
// the line mode and count reach every borehole profile and no well, and one
// undo takes all of them back; the full table keeps them through the file.
TEST_F(ProfilAnzeigePruefFueralle, FullTableTakesTheValueAndOneUndoTakesItBack)
{
    struct Fall {
        int anzahl;
        std::vector<int> brunnen;
    };
    const Fall faelle[] = {{1, {}}, {kProfileMax, {50, kProfileMax}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anzahl);
        datengesichert = true;
        ausfuehren(101);
        profileanlegen(f.anzahl);
        for (int b : f.brunnen)
            bohrprofile[b]->bohrung_brunnen = 1;
        const auto brunnen = [&f](int i) { return std::find(f.brunnen.begin(), f.brunnen.end(), i) != f.brunnen.end(); };
        for (int i = 1; i <= f.anzahl; ++i) {
            bohrprofile[i]->mehrzeilig = 102;
            bohrprofile[i]->maxanschlaege = quint8(10 + i);
        }
        texte.clear();
        form([](TemplateDialog& w) {
            w.click(steuerung(QStringLiteral("mehrzeilig Text A1 &getrennt")));
            w.typeText(steuerung(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")) + 1, QStringLiteral("0"));
            w.click(fuerallenach(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")));
        });
        EXPECT_EQ(texte, QStringList{kUebernommen});
        EXPECT_EQ(mehrzeiligstandard, 104);
        EXPECT_EQ(maxanschlaegestandard, 0);
        const auto angewandt = [&] {
            for (int i = 1; i <= f.anzahl; ++i) {
                EXPECT_EQ(bohrprofile[i]->mehrzeilig, brunnen(i) ? 102 : 104) << i;
                EXPECT_EQ(bohrprofile[i]->maxanschlaege, brunnen(i) ? 10 + i : 0) << i;
            }
        };
        angewandt();
        ausfuehren(201);
        ASSERT_EQ(anzbohrprofile, f.anzahl);
        for (int i = 1; i <= f.anzahl; ++i) {
            EXPECT_EQ(bohrprofile[i]->mehrzeilig, 102) << i;
            EXPECT_EQ(bohrprofile[i]->maxanschlaege, 10 + i) << i;
        }
        ausfuehren(202);
        ASSERT_EQ(anzbohrprofile, f.anzahl);
        angewandt();
        if (f.anzahl == kProfileMax) {
            speichernundladen(QStringLiteral("hundert.kzq"));
            ASSERT_EQ(anzbohrprofile, kProfileMax);
            angewandt();
        }
    }
}

// A value every profile already has takes no undo step: one undo goes back
// before the step that set it.
TEST_F(ProfilAnzeigePruefFueralle, ValueEveryProfileHasTakesNoUndoStep)
{
    profileanlegen(3, {3});
    for (int i = 1; i <= 3; ++i)
        bohrprofile[i]->tiefelinks = 6;
    form([](TemplateDialog& w) {
        ankreuzen(w, QStringLiteral("Tiefenbeschriftung &links"), true);
        w.click(fuerallenach(QStringLiteral("Tiefenbeschriftung &links")));
    });
    ASSERT_EQ(bohrprofile[1]->tiefelinks, 5);
    texte.clear();
    form([](TemplateDialog& w) {
        ankreuzen(w, QStringLiteral("Tiefenbeschriftung &links"), true);
        w.click(fuerallenach(QStringLiteral("Tiefenbeschriftung &links")));
    });
    EXPECT_EQ(texte, QStringList{kUebernommen}) << "the same value is still reported";
    ausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 3);
    EXPECT_EQ(bohrprofile[1]->tiefelinks, 6);
    EXPECT_EQ(bohrprofile[2]->tiefelinks, 6);
}

// Applying the soil group or the homogeneous zones switched off clears only
// that switch; the other one is cleared only when a switch is turned on.
TEST_F(ProfilAnzeigePruefFueralle, SwitchingOffOneOfTheExclusiveColumnsLeavesTheOther)
{
    profileanlegen(2);
    struct Fall {
        const char* box;
        bool an;
        qint32 gruppe; // expected in every profile
        qint32 homogen;
    };
    // Profiles start with the soil group off and the zones on.
    const Fall faelle[] = {
        {"&Bodengruppe eintragen", false, 6, 5},
        {"Homogenbereiche eintragen", false, 6, 6},
        {"&Bodengruppe eintragen", true, 5, 6},
        {"Homogenbereiche eintragen", false, 5, 6},
        {"Homogenbereiche eintragen", true, 6, 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.box << " " << f.an);
        form([&f](TemplateDialog& w) {
            ankreuzen(w, QString::fromUtf8(f.box), f.an);
            w.click(fuerallenach(QString::fromUtf8(f.box)));
        });
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(bohrprofile[i]->bodengruppenehmen, f.gruppe) << i;
            EXPECT_EQ(bohrprofile[i]->homogenbereichnehmen, f.homogen) << i;
        }
    }
}

// A count that is no whole number applies nothing to any profile and takes
// no undo step, but the line mode chosen before it stays the preset.
TEST_F(ProfilAnzeigePruefFueralle, BadCountKeepsTheLineModePresetButChangesNoProfile)
{
    profileanlegen(2);
    mehrzeiligstandard = 101;
    maxanschlaegestandard = 33;
    const QByteArray vorher = dokumentbytes();
    form([](TemplateDialog& w) {
        w.click(steuerung(QStringLiteral("&zweizeilig")));
        w.typeText(steuerung(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")) + 1, QStringLiteral("zwölf"));
        w.click(fuerallenach(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")));
    });
    EXPECT_EQ(texte, QStringList{QStringLiteral("Fehlerhafte Angabe bei Anschlägen !!")});
    EXPECT_EQ(mehrzeiligstandard, 102);
    EXPECT_EQ(maxanschlaegestandard, 33);
    EXPECT_TRUE(gleich(dokumentbytes(), vorher));
    EXPECT_TRUE(datengesichert);
}

// The form opens on the presets: every check box, both radio groups, the
// side-text depth switch and the numbers.
TEST_F(ProfilAnzeigePruefFueralle, FormOpensOnThePresets)
{
    profileanlegen(1);
    kurztextnehmenstandard = 5;
    bodengruppenehmenstandard = 6;
    homogenbereichnehmenstandard = 5;
    profilnachrechtsstandard = 6;
    tiefelinksstandard = 5;
    texteengstandard = 5;
    mehrzeiligstandard = 103;
    artabshoeherksstandard = 1;
    mittiefestandard = 6;
    maxanschlaegestandard = 7;
    gwabstdvomprofilstandard = 1.25;
    hoeheversatzstandard = -0.5;
    schriftgroessebezeichnung = 20;
    schriftgroessehoehen = 40;
    artbezeichnunghoehestandard = QStringLiteral("2 #3.000#0.500#");
    const QByteArray vorher = dokumentbytes();
    form(
        [](TemplateDialog& w) {
            const std::pair<const char*, bool> boxen[] = {
                {"&Kurztexte eintragen", true},
                {"&Bodengruppe eintragen", false},
                {"Homogenbereiche eintragen", true},
                {"&Profiltexte nach rechts", false},
                {"Tiefenbeschriftung &links", true},
                {"&Texte eng ans Profil", true},
                {"&normal", false},
                {"n&ur absolute Tiefen", true},
                {"ab&solute Tiefen zusätzlich", false},
                {"&einzeilig", false},
                {"&zweizeilig", false},
                {"&mehrzeilig", true},
                {"mehrzeilig Text A1 &getrennt", false},
                {"&Tiefen eintragen", false},
                {"Tiefen &nicht eintragen", true},
            };
            for (const auto& [text, an] : boxen)
                EXPECT_EQ(w.isChecked(steuerung(QString::fromUtf8(text))), an) << text;
            EXPECT_EQ(w.text(steuerung(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")) + 1).trimmed(),
                      QStringLiteral("7"));
            EXPECT_NEAR(zahl(w, steuerung(QStringLiteral("Abstand Grundwasser [m]:")) + 1), 1.25, 1e-9);
            EXPECT_NEAR(zahl(w, steuerung(QStringLiteral("Höhenversatz [m]")) + 1), -0.5, 1e-9);
            EXPECT_EQ(w.currentIndex(antwort::liste(w)), 1);
            EXPECT_NEAR(zahl(w, steuerung(QStringLiteral("Bezeichnung [mm] über OK Profil:")) + 1), 6.0, 1e-9);
            EXPECT_NEAR(zahl(w, steuerung(QStringLiteral("Höhe [mm] über OK Profil:")) + 1), 2.0, 1e-9);
            w.click(steuerung(QStringLiteral("&Schließen")));
        },
        false);
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(gleich(dokumentbytes(), vorher)) << "looking at the form changes no profile";
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("2 #3.000#0.500#")) << "closing rewrites the same format";
}

// The side-text depth switch reaches the entries in use of every column,
// wells too, and leaves the slots beyond the count alone.
TEST_F(ProfilAnzeigePruefFueralle, SideTextDepthSwitchLeavesSlotsBeyondTheCount)
{
    profileanlegen(2, {2}); // two entries in each column
    for (int i = 1; i <= 2; ++i) {
        rks& p = *bohrprofile[i];
        p.txtli1[3].mittiefe = 5;
        p.txtli1[3].txtli = QStringLiteral("alt");
        p.txtli2[3].mittiefe = 5;
        p.txtli1[1].mittiefe = 5;
        p.txtli2[2].mittiefe = 5;
    }
    form([](TemplateDialog& w) {
        w.click(steuerung(QStringLiteral("Tiefen &nicht eintragen")));
        w.click(fuerallenach(QStringLiteral("Tiefen &nicht eintragen")));
    });
    EXPECT_EQ(texte, QStringList{kUebernommen});
    for (int i = 1; i <= 2; ++i) {
        const rks& p = *bohrprofile[i];
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(p.txtli1[k].mittiefe, 6) << i << " " << k;
            EXPECT_EQ(p.txtli2[k].mittiefe, 6) << i << " " << k;
        }
        EXPECT_EQ(p.txtli1[3].mittiefe, 5) << i << ": beyond the count";
        EXPECT_EQ(p.txtli2[3].mittiefe, 5) << i << ": beyond the count";
        EXPECT_EQ(p.txtli1[3].txtli, QStringLiteral("alt")) << i;
    }
}
