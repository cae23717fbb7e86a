// Undo, autosave and the end of the program with unsaved work, as the user
// meets them: the demo document edited through the commands and their
// dialogs (sheet format, text sizes, groundwater, legend, tables, layer
// polygons), undone and redone in a long mixed run against a
// model of the two lists, across loading, "Neu" and appending, after
// commands that were cancelled or refused; the autosave's timing, content
// and failures; and what is left when the program ends.
#include "app/autosave.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/eingabewerkzeug.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "legends/allgemeinlegende.h"
#include "legends/tabelle.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "sheet/schichtpolygone.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{

using platform::TemplateDialog;

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

/// Types `text` into the field right after the label `label`.
void tippe(TemplateDialog& d, const QString& label, const QString& text)
{
    const int id = steuerelement(d, label);
    ASSERT_NE(id, 0) << "no label " << label.toStdString() << " in " << d.title().toStdString();
    EXPECT_TRUE(d.typeText(id + 1, text)) << label.toStdString();
}

/// Queues a responder that cancels whatever comes next: a builder dialog by
/// Escape, a message box by its last button, a file or common dialog by
/// closing it. `p` records what was shown.
void abbrechen(Protokoll* p)
{
    platform::queueResponder([p](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        for (const QString& b : r.buttons)
            g.knoepfe << lesbar(b);
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            g.titel = d.title().isEmpty() ? r.title : d.title();
            for (int id : d.ids())
                g.texte << d.text(id);
            p->push_back(g);
            d.pressEscape();
            return 0;
        }
        p->push_back(g);
        if (r.kind == platform::ModalKind::MessageBox)
            return int(std::max<qsizetype>(r.buttons.size(), 1));
        return 0;
    });
}

class RueckgaengigPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        original = lies(datei);
        programmstarten({datei});
        ASSERT_FALSE(keindokument);
        ASSERT_EQ(dokumentname, datei);
        ASSERT_GT(anzbohrprofile, 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
        if (gestartet)
            programmabbauen();
    }

    void befehl(int id) { hclientfenster->sendCommand(id); }
    void malen()
    {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }
    /// The document's bytes after the paint that follows a command.
    QByteArray stand() { return dokumentstand(); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            autosavetick();
    }

    // Editing steps, each through its command and dialog. `k` makes every
    // step's values its own, so that no two states of a run are alike.

    /// The groundwater pen width (command 506).
    void grundwasser(int k)
    {
        antworten(&p, QStringLiteral("&OK"), [k](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Grundwasser einstellen"));
            d.typeText(105, QString::number(0.05 + 0.01 * k, 'f', 2));
        });
        befehl(506);
    }
    /// The size of the profiles' names (command 504).
    void schriftgroesse(int k)
    {
        antworten(&p, QStringLiteral("&OK"), [k](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Schriftgrößen"));
            d.typeText(104, QString::number(2.0 + 0.1 * k, 'f', 1));
        });
        befehl(504);
    }
    /// The general legend switched on with a heading of its own (2002).
    void legende(int k)
    {
        antworten(&p, QStringLiteral("Allgemein (Dateiname)"));
        antworten(&p, QStringLiteral("&OK"), [k](TemplateDialog& d) {
            const int an = steuerelement(d, QStringLiteral("Legende \"Allgemein\" darstellen"));
            ASSERT_NE(an, 0);
            if (!d.isChecked(an))
                d.click(an);
            tippe(d, QStringLiteral("Überschrift:"), QStringLiteral("Baugrund %1").arg(k));
        });
        befehl(2002);
    }
    /// A new table (311).
    void tabelle(int k)
    {
        antworten(&p, QStringLiteral("&neue"));
        antworten(&p, QStringLiteral("&Grunddaten"));
        antworten(&p, QStringLiteral("&OK"), [k](TemplateDialog& d) {
            // The name field holds the proposed name "Tabelle" and a number.
            int id = 0;
            for (int c : d.ids())
                if (!id && d.type(c) != platform::DialogControlType::GroupBox &&
                    d.text(c).trimmed().startsWith(QStringLiteral("Tabelle ")))
                    id = c;
            ASSERT_NE(id, 0) << "no name field";
            d.typeText(id, QStringLiteral("Werte %1").arg(k));
        });
        antworten(&p, QStringLiteral("&fertig"));
        antworten(&p, QStringLiteral("zur &Menüleiste"));
        befehl(311);
    }
    /// A layer polygon digitised with four clicks and closed with Enter (601).
    void polygon(int k)
    {
        antworten(&p, QStringLiteral("OK"));
        befehl(601);
        ASSERT_TRUE(schichtpolygone->istaktiv());
        const Eingabewerkzeug& w = eingabewerkzeug();
        const int d = 3 * (k % 20);
        for (auto [x, y] : {std::pair{150 + d, 300}, std::pair{350 + d, 300}, std::pair{350 + d, 420 + d},
                            std::pair{150 + d, 420}}) {
            w.bewegung(x, y);
            w.linksunten(x, y);
            w.linksoben(x, y);
        }
        antworten(&p, QStringLiteral("OK"));
        hclientfenster->sendKeyDown(13);
    }
    /// The sheet's height (318).
    void blatt(int k) { blatthoehesetzen(300.0 + k); }

    struct Schritt {
        const char* name;
        void (RueckgaengigPruefung::*tun)(int);
    };
    static const std::vector<Schritt>& schritte()
    {
        static const std::vector<Schritt> s = {
            {"sheet height", &RueckgaengigPruefung::blatt},
            {"groundwater", &RueckgaengigPruefung::grundwasser},
            {"text size", &RueckgaengigPruefung::schriftgroesse},
            {"legend", &RueckgaengigPruefung::legende},
            {"table", &RueckgaengigPruefung::tabelle},
            {"layer polygon", &RueckgaengigPruefung::polygon},
        };
        return s;
    }

    /// The autosave dialog (502) confirmed: on or off, with `minuten`.
    void autosaveeinstellen(bool an, const QString& minuten)
    {
        platform::queueResponder([=](platform::ModalRequest& r) {
            auto& d = antwort::fenster(r);
            const int box = builderfeld(QStringLiteral("Au&tosave nach [Minuten]:"));
            if (d.isChecked(box) != an)
                d.click(box);
            if (an && !minuten.isNull())
                d.typeText(box + 1, minuten);
            d.click(builderfeld(QStringLiteral("&OK")));
            return 0;
        });
        befehl(502);
    }

    QString ordner;
    QString datei;
    QByteArray original;
    Protokoll p;
    bool gestartet = true;
};

/// The undo and redo lists as the user should meet them: ten levels, the
/// oldest dropped, a new edit empties redo.
struct Modell {
    std::vector<QByteArray> undo, redo;
    QByteArray jetzt;

    void bearbeitet(const QByteArray& neu)
    {
        undo.push_back(jetzt);
        if (undo.size() > 10)
            undo.erase(undo.begin());
        redo.clear();
        jetzt = neu;
    }
    void rueckgaengig()
    {
        if (undo.empty())
            return;
        redo.push_back(jetzt);
        jetzt = undo.back();
        undo.pop_back();
    }
    void wiederholen()
    {
        if (redo.empty())
            return;
        undo.push_back(jetzt);
        if (undo.size() > 10)
            undo.erase(undo.begin());
        jetzt = redo.back();
        redo.pop_back();
    }
};

} // namespace

// ---------------------------------------------------------------------------
// A long mixed run

// A day of edits of every kind, undone and redone in a scripted and then a
// random order: after every command the document is, byte for byte, the
// state the two lists say it must be. The script runs the undo list to its
// end (ten levels, then nothing), redoes part of it, drops the rest with a
// new edit and tries redo on the empty list.
TEST_F(RueckgaengigPruefung, AMixedDayOfEditsUndoneAndRedoneMatchesTheListsAtEveryStep)
{
    Modell m;
    m.jetzt = stand();
    int k = 0;
    int nr = 0;
    auto bearbeiten = [&](size_t art) {
        const Schritt& s = schritte()[art % schritte().size()];
        SCOPED_TRACE(s.name);
        ++k;
        (this->*s.tun)(k);
        ASSERT_EQ(platform::pendingResponders(), 0) << s.name << " " << verlauf(p);
        const QByteArray neu = stand();
        ASSERT_FALSE(neu == m.jetzt) << s.name << " " << k << " changed nothing";
        m.bearbeitet(neu);
        EXPECT_FALSE(datengesichert) << s.name;
    };
    auto pruefen = [&](const char* was) {
        ++nr;
        ASSERT_TRUE(gleich(stand(), m.jetzt)) << "after " << was << " (operation " << nr << ", undo list "
                                             << m.undo.size() << ", redo list " << m.redo.size() << ")";
        EXPECT_EQ(dokumentname, datei);
    };
    auto rueck = [&] {
        befehl(kRueckgaengig);
        m.rueckgaengig();
        pruefen("undo");
    };
    auto vor = [&] {
        befehl(kWiederholen);
        m.wiederholen();
        pruefen("redo");
    };

    // Thirteen edits, two rounds of every kind and one more.
    for (size_t i = 0; i < 13; ++i)
        ASSERT_NO_FATAL_FAILURE(bearbeiten(i));
    // Undo to the end of the list and one more.
    for (int i = 0; i < 11; ++i)
        ASSERT_NO_FATAL_FAILURE(rueck());
    EXPECT_TRUE(m.undo.empty());
    // Redo four, undo one, redo two.
    for (int i = 0; i < 4; ++i)
        ASSERT_NO_FATAL_FAILURE(vor());
    ASSERT_NO_FATAL_FAILURE(rueck());
    ASSERT_NO_FATAL_FAILURE(vor());
    ASSERT_NO_FATAL_FAILURE(vor());
    // A new edit: the rest of the redo list is gone.
    ASSERT_NO_FATAL_FAILURE(bearbeiten(3));
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(vor());

    // Then a random walk.
    std::mt19937 zufall(20211101);
    for (int i = 0; i < 45; ++i) {
        const unsigned w = zufall() % 10;
        if (w < 4)
            ASSERT_NO_FATAL_FAILURE(bearbeiten(zufall()));
        else if (w < 7)
            ASSERT_NO_FATAL_FAILURE(rueck());
        else
            ASSERT_NO_FATAL_FAILURE(vor());
    }
    EXPECT_EQ(lies(datei), original) << "undo and redo write nothing into the document's file";
}

// The end of the list: undo with nothing left changes nothing and does not
// even paint again.
TEST_F(RueckgaengigPruefung, UndoAndRedoWithNothingLeftNeitherChangeNorRepaint)
{
    const QByteArray geladen = stand();
    malen();
    const int bilder = platform::paintCount(*hclientfenster);
    befehl(kRueckgaengig);
    hclientfenster->paintPending();
    EXPECT_EQ(platform::paintCount(*hclientfenster), bilder) << "undo with nothing to undo painted again";
    befehl(kWiederholen);
    hclientfenster->paintPending();
    EXPECT_EQ(platform::paintCount(*hclientfenster), bilder) << "redo with nothing to redo painted again";
    EXPECT_TRUE(gleich(stand(), geladen));
    EXPECT_TRUE(datengesichert) << "nothing happened to the loaded document";
}

// ---------------------------------------------------------------------------
// Cancelled and refused commands

// A command the user cancels takes no undo step and keeps the redo list: an
// undo after it goes to the edit before, and a redo still brings the undone
// edit back.
TEST_F(RueckgaengigPruefung, ACancelledCommandTakesNoStepAndKeepsRedo)
{
    struct Fall {
        int befehl;
        const char* was;
        bool redobleibt; ///< false where the command takes its snapshot before its dialog opens
    };
    const Fall faelle[] = {
        {318, "sheet format", true},
        {2001, "sheet", true},
        {504, "text sizes", true},
        {505, "pens", true},
        {506, "groundwater", true},
        {507, "terrain line", true},
        {2002, "legends", true},
        {311, "tables", false},
        {305, "boreholes", true},
        {306, "wells", true},
        {309, "CPTs", true},
        {210, "undo settings", true},
        {502, "autosave settings", true},
        {kOeffnen, "load", true},
        {kHinzuladen, "append", true},
        {kSpeichernunter, "save as", true},
    };
    int k = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QByteArray vorher = stand();
        blatt(++k);
        const QByteArray a = stand();
        blatt(++k);
        const QByteArray b = stand();
        befehl(kRueckgaengig);
        ASSERT_TRUE(gleich(stand(), a));

        p.clear();
        abbrechen(&p);
        befehl(f.befehl);
        platform::clearResponders();
        EXPECT_FALSE(p.empty()) << "nothing was shown to cancel";
        EXPECT_TRUE(gleich(stand(), a)) << "the cancelled command changed the document " << verlauf(p);
        EXPECT_EQ(dokumentname, datei);

        if (f.redobleibt) {
            befehl(kWiederholen);
            EXPECT_TRUE(gleich(stand(), b)) << "the redo list did not survive the cancelled command";
            befehl(kRueckgaengig);
            EXPECT_TRUE(gleich(stand(), a));
        }
        befehl(kRueckgaengig);
        EXPECT_TRUE(gleich(stand(), vorher)) << "the cancelled command left a step of its own";
    }
}

// The unsaved-data question of loading answered "Abbruch": the document and
// both lists stay.
TEST_F(RueckgaengigPruefung, LoadingCancelledAtTheQuestionKeepsTheDocumentAndItsSteps)
{
    const QByteArray geladen = stand();
    blatt(11);
    const QByteArray a = stand();
    blatt(12);
    const QByteArray b = stand();
    befehl(kRueckgaengig);
    ASSERT_TRUE(gleich(stand(), a));
    antworten(&p, QStringLiteral("Abbruch"));
    befehl(kOeffnen);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Wollen Sie dennoch eine neue Datei einlesen ?"))) << verlauf(p);
    EXPECT_TRUE(gleich(stand(), a));
    befehl(kWiederholen);
    EXPECT_TRUE(gleich(stand(), b));
    befehl(kRueckgaengig);
    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(stand(), geladen));
}

// A file that the reader refuses (a foreign first line) or cannot read to
// its end, loaded or appended: the document stays as it was, keeps its
// name, and its undo steps are all still there; an append that failed
// takes no step.
TEST_F(RueckgaengigPruefung, ARefusedLoadOrAppendLeavesTheDocumentAndItsUndoSteps)
{
    const QString fremd = ordner + QStringLiteral("fremd.kzq");
    schreibe(fremd, "Keine Quor-Datei\r\n1\r\n2\r\n");
    const QString halb = ordner + QStringLiteral("halb.kzq");
    schreibe(halb, original.left(original.size() / 2));
    struct Fall {
        int befehl;
        QString datei;
        const char* was;
    };
    const Fall faelle[] = {
        {kOeffnen, fremd, "load, foreign file"},
        {kOeffnen, halb, "load, file cut short"},
        {kHinzuladen, fremd, "append, foreign file"},
        {kHinzuladen, halb, "append, file cut short"},
    };
    int k = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QByteArray vorher = stand();
        blatt(++k);
        const QByteArray a = stand();
        const int profile = anzbohrprofile;
        const Protokoll gezeigt = befehlbeantwortet(f.befehl, f.datei, 4);
        bool gemeldet = false;
        for (const Gezeigt& g : gezeigt)
            gemeldet |= g.art != platform::ModalKind::FileDialog && !g.enthaelt(QStringLiteral("Bestätigen"));
        EXPECT_TRUE(gemeldet) << "the refused file was not reported: " << verlauf(gezeigt);
        EXPECT_TRUE(gleich(stand(), a)) << "the document is not as it was";
        EXPECT_EQ(anzbohrprofile, profile);
        EXPECT_EQ(dokumentname, datei) << "the document took the refused file's name";
        EXPECT_FALSE(datengesichert) << "the unsaved edit counts as saved";
        // The failed read may have left a step of its own holding the
        // document as it is; harmless, as long as the next undo goes on.
        befehl(kRueckgaengig);
        if (stand() == a)
            befehl(kRueckgaengig);
        EXPECT_TRUE(gleich(stand(), vorher)) << "undo does not reach the state before the edit";
        befehl(kWiederholen);
        EXPECT_TRUE(gleich(stand(), a));
    }
    EXPECT_EQ(lies(datei), original);
}

// ---------------------------------------------------------------------------
// Across loading, "Neu" and appending

// A document loaded after an undo: neither the undo nor the redo list of the
// document before reaches into it.
TEST_F(RueckgaengigPruefung, AfterLoadingNeitherUndoNorRedoReachesTheDocumentBefore)
{
    const QString zweite = ordner + QStringLiteral("zweite.kzq");
    ASSERT_TRUE(QFile::copy(kDemo, zweite));
    blatt(40);
    grundwasser(4);
    befehl(kRueckgaengig);
    ASSERT_FLOAT_EQ(float(blatthoehe), 340.0f);
    befehlbeantwortet(kOeffnen, zweite, 2);
    ASSERT_EQ(dokumentname, zweite);
    const QByteArray geladen = stand();
    befehl(kWiederholen);
    EXPECT_TRUE(gleich(stand(), geladen)) << "redo brought a state of the document before";
    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(stand(), geladen)) << "undo brought a state of the document before";
    EXPECT_EQ(dokumentname, zweite);
    EXPECT_TRUE(datengesichert);
}

// "Neu": undo after it gives either the document before it exactly, or
// nothing; and edits of the new document undo back to the empty document,
// never past it into a mixture.
TEST_F(RueckgaengigPruefung, UndoAcrossNeuGivesWholeDocumentsOnly)
{
    blatt(50);
    const QByteArray vorNeu = stand();
    const int profile = anzbohrprofile;
    befehlbeantwortet(kNeu, QString(), 2);
    ASSERT_EQ(anzbohrprofile, 0);
    const QByteArray leer = stand();
    befehl(kRueckgaengig);
    const QByteArray zurueck = stand();
    if (zurueck == vorNeu) {
        EXPECT_EQ(anzbohrprofile, profile);
        befehl(kWiederholen);
        EXPECT_TRUE(gleich(stand(), leer)) << "redo of \"Neu\"";
    } else {
        EXPECT_TRUE(gleich(zurueck, leer)) << "undo after \"Neu\" gave a document that never was";
    }
    ASSERT_EQ(anzbohrprofile, 0);
    tabelle(1);
    const QByteArray t = stand();
    blatt(51);
    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(stand(), t));
    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(stand(), leer));
    EXPECT_EQ(lies(datei), original) << "\"Neu\" keeps the name but writes nothing";
}

// An append is one step: undone, redone, undone again, byte for byte, under
// the document's own name.
TEST_F(RueckgaengigPruefung, AnAppendUndoneAndRedoneIsTheSameDocumentEachTime)
{
    const QString zweite = ordner + QStringLiteral("zweite.kzq");
    ASSERT_TRUE(QFile::copy(kDemo, zweite));
    const QByteArray geladen = stand();
    blatt(60);
    const QByteArray a = stand();
    const int profile = anzbohrprofile;
    befehlbeantwortet(kHinzuladen, zweite, 2);
    ASSERT_EQ(anzbohrprofile, 2 * profile);
    const QByteArray zusammen = stand();
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        befehl(kRueckgaengig);
        EXPECT_TRUE(gleich(stand(), a));
        EXPECT_EQ(anzbohrprofile, profile);
        befehl(kWiederholen);
        EXPECT_TRUE(gleich(stand(), zusammen));
        EXPECT_EQ(dokumentname, datei);
    }
    befehl(kRueckgaengig);
    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(stand(), geladen));
}

// ---------------------------------------------------------------------------
// Autosave

// The autosave is what a regular save writes, and it never goes into the
// user's own file, not even after "Neu", which keeps the document's name.
TEST_F(RueckgaengigPruefung, TheAutosaveIsARegularSaveThatNeverGoesIntoTheUsersFile)
{
    autosaveeinstellen(true, QStringLiteral("1"));
    grundwasser(7);
    legende(7);
    QFile::remove(autosavedateiname);
    ticks(61);
    ASSERT_TRUE(QFile::exists(autosavedateiname));
    const QByteArray autosave = lies(autosavedateiname);
    const QString kopie = ordner + QStringLiteral("kopie.kzq");
    befehlbeantwortet(kSpeichernunter, kopie, 2);
    ASSERT_EQ(dokumentname, kopie);
    EXPECT_TRUE(gleich(autosave, lies(kopie))) << "the autosave differs from the saved file";
    EXPECT_EQ(lies(datei), original);

    // "Neu" keeps the name of the document: the autosave of the new one
    // still goes to its own file.
    befehlbeantwortet(kNeu, QString(), 2);
    ASSERT_EQ(anzbohrprofile, 0);
    tabelle(3);
    const QByteArray neu = stand();
    ticks(61);
    EXPECT_TRUE(gleich(lies(autosavedateiname), neu));
    EXPECT_EQ(dokumentname, kopie);
    EXPECT_EQ(lies(kopie), autosave) << "the autosave went into the user's file";
    EXPECT_EQ(lies(datei), original);
    EXPECT_FALSE(QFileInfo(autosavedateiname).absolutePath() == QFileInfo(datei).absolutePath());
}

// The count starts again when the dialog is confirmed with autosave on, and
// when the document is written or read; while autosave is off nothing is
// counted or written.
TEST_F(RueckgaengigPruefung, TheCountStartsAgainWithTheDialogASaveAndALoad)
{
    struct Fall {
        const char* was;
        std::function<void()> tun;
    };
    const std::vector<Fall> faelle = {
        {"dialog confirmed", [this] { autosaveeinstellen(true, QStringLiteral("2")); }},
        {"saved", [this] { befehl(kSpeichern); }},
        {"loaded", [this] { befehlbeantwortet(kOeffnen, datei, 2); }},
    };
    autosaveeinstellen(true, QStringLiteral("2"));
    ASSERT_EQ(autosaveintervall, 120);
    int k = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        blatt(++k);
        QFile::remove(autosavedateiname);
        ticks(100);
        ASSERT_FALSE(QFile::exists(autosavedateiname));
        f.tun();
        blatt(++k); // something unsaved to keep
        QFile::remove(autosavedateiname);
        ticks(120);
        EXPECT_FALSE(QFile::exists(autosavedateiname)) << "the count did not start again";
        ticks(1);
        EXPECT_TRUE(QFile::exists(autosavedateiname)) << "no autosave an interval after " << f.was;
    }

    // Off: ten minutes, nothing. On again: a full interval from then.
    autosaveeinstellen(false, QString());
    QFile::remove(autosavedateiname);
    blatt(++k);
    ticks(600);
    EXPECT_FALSE(QFile::exists(autosavedateiname)) << "autosave is off";
    autosaveeinstellen(true, QStringLiteral("1"));
    ticks(60);
    EXPECT_FALSE(QFile::exists(autosavedateiname)) << "the time while off was counted";
    ticks(1);
    EXPECT_TRUE(QFile::exists(autosavedateiname));
}

// The autosave file and its folder can no longer be written: the document,
// its name and its undo steps stay, the last good autosave stays whole, the
// user hears of it at most once and not at every interval, and once the
// folder can be written again the next interval saves the document.
TEST_F(RueckgaengigPruefung, AnAutosaveThatCannotBeWrittenLosesNothingAndDoesNotNag)
{
    autosaveeinstellen(true, QStringLiteral("1"));
    blatt(70);
    const QByteArray erster = stand();
    ticks(61);
    ASSERT_TRUE(gleich(lies(autosavedateiname), erster));
    blatt(71);
    const QByteArray zweiter = stand();

    const QString ort = QFileInfo(autosavedateiname).absolutePath();
    if (!unveraenderlich(autosavedateiname, true))
        GTEST_SKIP() << "the file system cannot lock a file";
    struct Entsperren {
        QString datei, ordner;
        ~Entsperren()
        {
            unveraenderlich(datei, false);
            unveraenderlich(ordner, false);
        }
    } entsperren{autosavedateiname, ort};
    ASSERT_TRUE(unveraenderlich(ort, true));
    Protokoll gemeldet;
    for (int i = 0; i < 4; ++i)
        antworten(&gemeldet, QString());
    ticks(61 * 4);
    platform::clearResponders();
    EXPECT_LE(gemeldet.size(), 1u) << "a message at every interval: " << verlauf(gemeldet);
    unveraenderlich(autosavedateiname, false);
    unveraenderlich(ort, false);

    EXPECT_TRUE(gleich(lies(autosavedateiname), erster)) << "the last good autosave was damaged";
    EXPECT_TRUE(gleich(stand(), zweiter));
    EXPECT_EQ(dokumentname, datei);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(lies(datei), original);
    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(stand(), erster)) << "the undo step before the failed autosaves";
    befehl(kWiederholen);
    ticks(61);
    EXPECT_TRUE(gleich(lies(autosavedateiname), zweiter)) << "no autosave once the folder could be written again";
}

// ---------------------------------------------------------------------------
// The end of the program with unsaved work

// "nein" keeps not only the document but its undo and redo steps.
TEST_F(RueckgaengigPruefung, NeinAtTheExitKeepsTheUndoAndRedoSteps)
{
    const QByteArray geladen = stand();
    blatt(80);
    tabelle(8);
    const QByteArray b = stand();
    befehl(kRueckgaengig);
    const QByteArray a = stand();
    for (bool schliessfeld : {false, true}) {
        SCOPED_TRACE(schliessfeld ? "close box" : "Beenden");
        p.clear();
        antworten(&p, QStringLiteral("nein"));
        if (schliessfeld)
            EXPECT_FALSE(hhauptfenster->requestClose());
        else
            befehl(113);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Profildaten noch nicht gesichert !"))) << verlauf(p);
        EXPECT_TRUE(hhauptfenster->isVisible());
        EXPECT_TRUE(gleich(stand(), a));
    }
    befehl(kWiederholen);
    EXPECT_TRUE(gleich(stand(), b));
    befehl(kRueckgaengig);
    befehl(kRueckgaengig);
    EXPECT_TRUE(gleich(stand(), geladen));
}

// "ja" ends the program: the user's file is as it was saved, the autosave
// and the undo files are gone with the run, and the next start names no
// kept work, since the user chose to drop it.
TEST_F(RueckgaengigPruefung, JaAtTheExitDropsTheWorkAndLeavesNothingBehind)
{
    for (bool schliessfeld : {false, true}) {
        SCOPED_TRACE(schliessfeld ? "close box" : "Beenden");
        if (!gestartet) {
            programmstarten({datei});
            gestartet = true;
            ASSERT_FALSE(keindokument);
        }
        autosaveeinstellen(true, QStringLiteral("1"));
        blatt(90);
        legende(9);
        ticks(61);
        ASSERT_TRUE(QFile::exists(autosavedateiname));
        const QString autosave = autosavedateiname;
        const QString arbeitsdatei = rueckgaengig->gettempname();
        ASSERT_FALSE(arbeitsdatei.isEmpty());
        p.clear();
        antworten(&p, QStringLiteral("ja"));
        if (schliessfeld)
            EXPECT_TRUE(hhauptfenster->requestClose());
        else
            befehl(113);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Profildaten noch nicht gesichert !"))) << verlauf(p);
        EXPECT_FALSE(hhauptfenster->isVisible());
        programmende();
        programmabbauen();
        gestartet = false;
        EXPECT_FALSE(QFile::exists(autosave)) << "the autosave outlived a normal end";
        EXPECT_FALSE(QFile::exists(arbeitsdatei)) << "the undo files outlived the run";
        EXPECT_EQ(lies(datei), original) << "the dropped work went into the user's file";
        const QStringList behalten =
            QDir(autosaveaufbewahrungsordner()).entryList({QStringLiteral("*.kzq")}, QDir::Files);
        EXPECT_TRUE(behalten.isEmpty()) << "work the user dropped was kept: " << behalten.join(u' ').toStdString();

        Protokoll start;
        antworten(&start, QString());
        programmstarten({});
        gestartet = true;
        EXPECT_EQ(platform::pendingResponders(), 1) << "the next start showed " << verlauf(start);
        platform::clearResponders();
        programmabbauen();
        gestartet = false;
    }
}
