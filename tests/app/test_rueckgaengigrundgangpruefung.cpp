// Undo taken over every command and every button path of its dialogs: the
// demo document is loaded fresh, one path runs (its dialogs answered as the
// walk through the dialogs answers them: the cancel path closes every dialog
// at once by its cancel button or Escape, a button path clicks one button of
// a dialog and cancels what comes after it, and one more path accepts the
// first dialog as it stands with its "OK" or "fertig"; message boxes get
// their last button), and the document's bytes before and after are
// compared:
//   - the cancel path leaves the document and the undo list as they were;
//   - a path that changed the document added undo steps, and undoing them
//     gives back the bytes before, redoing them the bytes after;
//   - the bytes after read back and save again as the same bytes (redo and
//     the read back compared without blanks at the line ends: names are kept
//     padded and read back trimmed).
// The sweep is split over ctest entries (QUOR_UNDORUNDGANG_TEIL=k/n takes
// every n-th command of the table from the k-th on). Paths found faulty have
// tests of their own below the sweep and stand in its table of known faults.
//
// Left out of the sweep: the walk's own exclusions (rundgang::ausgelassen:
// exit, printing on paper, the manual and the maker's web pages), and what
// needs a file name: load, append, save as, the recent files, the settings
// file load and the imports and exports answer their file dialog with
// cancel here, so only their cancel path is taken.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "sheet/schichtpolygone.h"
#include "tests/support/anteil.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/dokumentbefehle.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>

namespace
{

using platform::TemplateDialog;


/// The path step that accepts the first dialog as it stands.
const QString kBestaetigt = QStringLiteral("(OK)");

/// Buttons this many deep are followed (command > button > button).
constexpr int kTiefe = 3;

// Commands that change the document with no undo step of their own, as the
// program's design has it (the path may change the bytes; no step is asked
// for, and none is checked).
const std::map<int, const char*>& ohneschnappschuss()
{
    static const std::map<int, const char*> t = {
        // A new document resets everything; it is not an edit of the old one.
        {101, "new document"},
        // Undo and redo read a snapshot; they keep their own lists.
        {201, "undo"},
        {202, "redo"},
        // Showing the drawing editor or the title-block editor loads their
        // character sets into the title block's font list; showing an editor
        // is no edit and takes no snapshot.
        {406, "drawing editor on/off"},
        {407, "title-block editor on/off"},
        // The zone assignment by four points switches the zone display on
        // for every borehole before its explanation is shown; its snapshot
        // comes only when the fourth point is clicked.
        {703, "zone assignment by four points"},
    };
    return t;
}

// Commands that take their snapshot before the dialog runs, whatever the
// user answers: their cancel path may leave one undo step behind, which
// must hold the unchanged document.
const std::map<int, const char*>& schnappschussvorher()
{
    static const std::map<int, const char*> t = {
        // Cut and paste take the snapshot before the clipboard acts.
        {203, "cut"},
        {2012, "cut"},
        {205, "paste"},
        {2014, "paste"},
        // The table editor takes it before its list of tables is shown.
        {311, "table editor"},
        // The font of the Windows texts takes it before the font dialog and
        // drops it only after OK with the font unchanged.
        {503, "font of the Windows texts"},
    };
    return t;
}

// Known faults: paths where undo does not take the change back whole (each
// has a disabled test of its own below). Key: the path as "command > button".
const std::map<QString, const char*>& bekanntefehler()
{
    static const std::map<QString, const char*> t = {
    };
    return t;
}

// --- answering the dialogs, as the walk through the dialogs does -----------

using rundgang::bricht;
using rundgang::istknopf;
using rundgang::knopfmit;
using rundgang::schliesst;
using rundgang::wege;
using rundgang::wegtext;

/// Cancels a dialog: its cancel button, else Escape, else (a dialog that
/// Escape does not end) another closing button.
int schliessen(TemplateDialog& d)
{
    for (int c : d.ids())
        if (istknopf(d.type(c)) && bricht(d.text(c)) && d.click(c) && d.isEnded())
            return 0;
    if (!d.isEnded())
        d.pressEscape();
    for (int c : d.ids())
        if (!d.isEnded() && istknopf(d.type(c)) && schliesst(d.text(c)))
            d.click(c);
    return 0;
}

/// Accepts a dialog as it stands: its closing button that does not cancel
/// ("OK", "fertig"); 0 when it has none.
int bestaetigen(TemplateDialog& d)
{
    for (int c : d.ids())
        if (istknopf(d.type(c)) && schliesst(d.text(c)) && !bricht(d.text(c)) && d.isEnabled(c) &&
            d.isVisible(c))
            return c;
    return 0;
}

/// Message boxes: the last button (the "nein" or "Abbruch"); forms by their
/// close box; the platform's own dialogs cancelled.
int antworten(platform::ModalRequest& r)
{
    switch (r.kind) {
    case platform::ModalKind::MessageBox:
        return int(r.buttons.size());
    case platform::ModalKind::Form:
        if (r.object)
            static_cast<platform::GridForm*>(r.object)->pressCloseBox();
        return 0;
    case platform::ModalKind::TemplateDialog:
        return r.object ? schliessen(*static_cast<TemplateDialog*>(r.object)) : 0;
    default:
        return 0;
    }
}

/// What makes two dialogs the same for the sweep: their buttons, numbers aside.
QString signatur(TemplateDialog& d)
{
    static const QRegularExpression ziffern(QStringLiteral("[0-9]+"));
    QStringList k;
    for (int c : d.ids())
        if (istknopf(d.type(c)))
            k << rundgang::knopftext(d.text(c)).remove(ziffern);
    return k.join(QLatin1Char('|'));
}

/// One path run from a fresh document.
struct Lauf {
    QByteArray vor;          ///< the document before
    QByteArray nach;         ///< after
    int schritte = 0;        ///< undo steps the path added
    QStringList gegangen;    ///< the buttons really clicked
    QStringList weiter;      ///< the buttons of the last dialog reached (to follow)
    QString letztersignatur; ///< that dialog's signature
    bool bestaetigbar = false; ///< that dialog can be accepted as it stands
    bool gezeigt = false;    ///< something modal was shown
};

class UndoRundgangPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("demo.kzq");
        programmstarten({});
        ASSERT_TRUE(rueckgaengig);
    }
    void TearDown() override
    {
        platform::setModelessShowObserver({});
        platform::clearResponders();
        programmabbauen();
    }

    /// The demo document loaded fresh from a copy of its own, with empty
    /// undo lists.
    bool laden()
    {
        if (!rundgang::demokopieladen(datei))
            return false;
        eingabemodus = 0;
        rueckgaengig->init();
        return true;
    }

    /// Runs `befehl` along the buttons `pfad` (the cancel path when empty).
    Lauf gehen(int befehl, const QStringList& pfad)
    {
        Lauf l;
        if (!laden()) {
            ADD_FAILURE() << "the demo document does not load";
            return l;
        }
        l.vor = dokumentstand();
        const int vorher = rueckgaengig->anzahlundo();
        bool ende = false;
        for (int i = 0; i < 60; ++i)
            platform::queueResponder([&](platform::ModalRequest& r) {
                l.gezeigt = true;
                if (ende || r.kind != platform::ModalKind::TemplateDialog || !r.object)
                    return antworten(r);
                auto& d = *static_cast<TemplateDialog*>(r.object);
                const int stufe = int(l.gegangen.size());
                if (stufe < pfad.size()) {
                    const int c = pfad[stufe] == kBestaetigt ? bestaetigen(d) : knopfmit(d, pfad[stufe]);
                    if (c == 0) {
                        ende = true;
                        return schliessen(d);
                    }
                    l.gegangen << pfad[stufe];
                    d.click(c);
                    return d.isEnded() ? 0 : schliessen(d);
                }
                ende = true;
                l.weiter = wege(d);
                l.bestaetigbar = bestaetigen(d) != 0;
                l.letztersignatur = signatur(d);
                return schliessen(d);
            });
        hclientfenster->sendCommand(befehl);
        platform::clearResponders();
        l.nach = dokumentstand();
        l.schritte = rueckgaengig->anzahlundo() - vorher;
        return l;
    }

    /// Undoes the path's steps and redoes them, and reads the bytes after
    /// back; the faults found, one line each.
    QStringList pruefen(int befehl, const QString& weg, const Lauf& l, bool abbruchpfad)
    {
        QStringList f;
        const bool vorher = schnappschussvorher().count(befehl) > 0;
        const bool ohne = ohneschnappschuss().count(befehl) > 0;
        if (abbruchpfad && l.gezeigt && !ohne) {
            if (l.nach != l.vor)
                f << weg + QStringLiteral(": cancelled, yet the document changed: ") +
                         QString::fromStdString(gleich(l.nach, l.vor).message());
            if (l.schritte != 0 && !(vorher && l.schritte == 1))
                f << weg + QStringLiteral(": cancelled, yet %1 undo steps were added").arg(l.schritte);
        }
        if (l.nach == l.vor && l.schritte == 0)
            return f;
        if (l.nach != l.vor && l.schritte <= 0) {
            if (!ohne)
                f << weg + QStringLiteral(": the document changed without an undo step");
        } else if (l.schritte > 0) {
            for (int i = 0; i < l.schritte; ++i)
                hclientfenster->sendCommand(kRueckgaengig);
            const QByteArray zurueck = dokumentstand();
            if (zurueck != l.vor)
                f << weg + QStringLiteral(": undo does not give back the document before: ") +
                         QString::fromStdString(gleich(zurueck, l.vor).message());
            for (int i = 0; i < l.schritte; ++i)
                hclientfenster->sendCommand(kWiederholen);
            const QByteArray wieder = dokumentstand();
            if (ohneendblanks(wieder) != ohneendblanks(l.nach))
                f << weg + QStringLiteral(": redo does not give back the document after: ") +
                         QString::fromStdString(gleich(wieder, l.nach).message());
        }
        if (l.nach != l.vor) {
            const Leseergebnis e = dokumentauslesen(l.nach, datei, false);
            const QByteArray neu = dokumentstand();
            if (e.ausgang != Leseausgang::Gelesen)
                f << weg + QStringLiteral(": the document after does not read back: ") + e.fehler;
            else if (ohneendblanks(neu) != ohneendblanks(l.nach))
                f << weg + QStringLiteral(": the document after does not save again as read: ") +
                         QString::fromStdString(gleich(neu, l.nach).message());
        }
        return f;
    }

    /// Every path of `befehl` down to kTiefe buttons; the faults found.
    QStringList befehlpruefen(int befehl, QSet<QString>& gefolgt, int& pfade)
    {
        QStringList fehler;
        std::deque<QStringList> offen = {QStringList()};
        while (!offen.empty()) {
            const QStringList pfad = offen.front();
            offen.pop_front();
            const Lauf l = gehen(befehl, pfad);
            ++pfade;
            if (l.gegangen.size() < pfad.size())
                continue; // a button of the way was not there this time
            const QString weg = wegtext(befehl, pfad);
            for (const QString& f : pruefen(befehl, weg, l, pfad.isEmpty()))
                if (!bekanntefehler().count(weg))
                    fehler << f;
            if (pfad.isEmpty() && l.bestaetigbar)
                offen.push_back(QStringList{kBestaetigt});
            if (!l.weiter.isEmpty() && pfad.size() + 1 < kTiefe && !gefolgt.contains(l.letztersignatur)) {
                gefolgt.insert(l.letztersignatur);
                for (const QString& k : l.weiter)
                    offen.push_back(pfad + QStringList{k});
            }
        }
        return fehler;
    }

    QString ordner;
    QString datei;
};

} // namespace

TEST_F(UndoRundgangPruefung, EveryCommandPathIsTakenBackWholeByUndo)
{
    const auto [k, n] = anteil("QUOR_UNDORUNDGANG_TEIL");
    QStringList fehler;
    QSet<QString> gefolgt;
    int pfade = 0, befehle = 0;
    platform::setModelessShowObserver([](TemplateDialog&) {});
    std::vector<int> ids;
    for (const Befehlszeile& z : befehlstabelle())
        if (z.ausfuehren && !rundgang::ausgelassen().contains(z.id))
            ids.push_back(z.id);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (int(i % n) != k)
            continue;
        ++befehle;
        fehler << befehlpruefen(ids[i], gefolgt, pfade);
    }
    EXPECT_GT(befehle, 0);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults over " << pfade << " paths:\n"
                                  << fehler.join(QLatin1Char('\n')).toStdString();
}

// "Alle Schichtpolygone löschen" asks first; answered "Abbruch", nothing is
// deleted, and the undo list must stay as it was: the step the user undoes
// next is still the edit before.
TEST_F(UndoRundgangPruefung, DeleteAllLayerPolygonsCancelledLeavesNoUndoStep)
{
    ASSERT_TRUE(laden());
    ASSERT_TRUE(schichtpolygone);
    ASSERT_GT(schichtpolygone->getanzschichtpolygone(), 0) << "the demo document has layer polygons";
    const QByteArray anfang = dokumentstand();
    blatthoehesetzen(333.0);
    const QByteArray bearbeitet = dokumentstand();
    ASSERT_NE(bearbeitet, anfang);
    ASSERT_EQ(rueckgaengig->anzahlundo(), 1);

    QString titel, text;
    QStringList knoepfe;
    platform::queueResponder([&](platform::ModalRequest& r) {
        titel = r.title;
        text = r.text;
        knoepfe = r.buttons;
        return 2; // "Abbruch"
    });
    hclientfenster->sendCommand(604);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Wirklich alle Schichtpolygone löschen ?"))) << text.toStdString();
    ASSERT_EQ(knoepfe.size(), 2);
    EXPECT_TRUE(gleich(dokumentstand(), bearbeitet));
    EXPECT_EQ(rueckgaengig->anzahlundo(), 1) << "the cancelled question added an undo step";

    hclientfenster->sendCommand(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), anfang)) << "one undo takes back the sheet height";

    // Nor does the cancelled question take the redo step away.
    ASSERT_TRUE(laden());
    blatthoehesetzen(333.0);
    hclientfenster->sendCommand(kRueckgaengig);
    ASSERT_TRUE(rueckgaengig->redogeht());
    platform::queueResponder([](platform::ModalRequest&) { return 2; });
    hclientfenster->sendCommand(604);
    EXPECT_TRUE(rueckgaengig->redogeht()) << "the cancelled question emptied the redo list";
    hclientfenster->sendCommand(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), bearbeitet));
}

// Answered "OK", every layer polygon goes, and one undo brings them back.
TEST_F(UndoRundgangPruefung, DeleteAllLayerPolygonsIsTakenBackByOneUndo)
{
    ASSERT_TRUE(laden());
    const int anzahl = schichtpolygone->getanzschichtpolygone();
    ASSERT_GT(anzahl, 0);
    const QByteArray vor = dokumentstand();
    platform::queueResponder([](platform::ModalRequest&) { return 1; });
    hclientfenster->sendCommand(604);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    const QByteArray nach = dokumentstand();
    ASSERT_NE(nach, vor);
    hclientfenster->sendCommand(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), vor));
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), anzahl);
    hclientfenster->sendCommand(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), nach));
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);

    // A confirmed delete is a new edit: the redo list goes.
    ASSERT_TRUE(laden());
    blatthoehesetzen(333.0);
    hclientfenster->sendCommand(kRueckgaengig);
    ASSERT_TRUE(rueckgaengig->redogeht());
    platform::queueResponder([](platform::ModalRequest&) { return 1; });
    hclientfenster->sendCommand(604);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    EXPECT_FALSE(rueckgaengig->redogeht());
}
