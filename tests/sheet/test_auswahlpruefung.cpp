// Selecting, moving, copying and pasting objects of the sheet as the user
// does it: clicks and drags in selection mode, the Edit commands and their
// keys, clipboards that another program or a damaged copy left behind, the
// move tool, mirroring, alignment, height offsets kept through saving and
// loading, and the four-point picker.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "legends/tabelle.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/pegel.h"
#include "profiles/profildaten.h"
#include "profiles/profilklemmbrett.h"
#include "sheet/abbildung.h"
#include "sheet/ausrichten.h"
#include "sheet/auswahl.h"
#include "sheet/schichtpolygone.h"
#include "sheet/verschiebung.h"
#include "sheet/vierpunkte.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/profiles/pegel_testhilfe.h"
#include "tests/sheet/blattansicht.h"
#include "tests/sheet/blattmaus.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QPoint>
#include <gtest/gtest.h>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::TemplateDialog;
using blattmaus::ablage;
using blattmaus::ablagesetzen;

/// A probing at x, width 2, drawn 4 deep from its top at 10.
lrs& sondierung(int nr, float x)
{
    if (!rammsondierungen[nr])
        erzeugelrs(nr);
    lrs& q = *rammsondierungen[nr];
    setzelrsgrundwerte(q);
    q.xpos = x;
    q.szb = 2;
    q.szt = 4;
    q.myhoehe = 10;
    q.hoehetext = QStringLiteral("10");
    q.bezz = QStringLiteral("DPH %1").arg(nr);
    q.sztab[3] = 12;
    q.sztab[7] = 31;
    anzrammsondierungen = std::max(anzrammsondierungen, nr);
    return q;
}

/// One rectangular layer polygon from (x1, y1) to (x2, y2) in slot nr.
void rechteckpolygon(int nr, double x1, double y1, double x2, double y2)
{
    if (schichtpolygone->getanzschichtpolygone() < nr)
        schichtpolygone->setzeanzahl(nr);
    rschichtpolygon& p = schichtpolygone->polygon(nr);
    p = rschichtpolygon{};
    for (const auto& [x, y] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}) {
        ++p.anzpkte;
        p.x[p.anzpkte] = x;
        p.y[p.anzpkte] = y;
    }
    p.txt1 = QStringLiteral("Poly %1").arg(nr);
}

/// The control that stands `n` places after the one whose caption begins with `text`.
int nach(TemplateDialog& d, const QString& text, int n = 1)
{
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i < ids.size(); ++i)
        if (lesbar(d.text(ids[i])).startsWith(lesbar(text)) && i + size_t(n) < ids.size())
            return ids[i + size_t(n)];
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

class AuswahlPruefung : public blattmaus::Mausprogramm
{
  protected:
    void shiftklick(double x, double y)
    {
        platform::keyState().set(platform::VK_LSHIFT, true);
        klick(x, y);
        platform::keyState().set(platform::VK_LSHIFT, false);
    }
    /// Selection mode on without its explanation.
    void auswahlmodus() { auswahl().info(false); }
    /// The typed-move dialog answered with these offsets (or cancelled).
    void verschiebenmit(Protokoll* p, const QString& dx, const QString& dy, bool ok = true)
    {
        antworten(p, ok ? QStringLiteral("OK") : QStringLiteral("Abbruch"), [dx, dy](TemplateDialog& d) {
            d.setText(nach(d, QStringLiteral("Verschiebung in x")), dx);
            d.setText(nach(d, QStringLiteral("Verschiebung in y")), dy);
        });
        befehlausfuehren(207);
    }

};

} // namespace

// A click reaches every object under the pointer: a profile and a probing
// that overlap are both selected, selected again after a plain click and
// both toggled off by a Shift click; a Shift click on an empty spot keeps
// the selection, a plain one clears it, and the mode stays on.
TEST_F(AuswahlPruefung, AClickTogglesEveryObjectUnderThePointer)
{
    blattprofil(1, 2);       // x 2..3, y 5..10
    sondierung(1, 2);   // x 2..4, y 6..10
    rechteckpolygon(1, 20, 2, 26, 6);
    messlatte1->darstellen = 5;
    messlatte1->x = 30;
    messlatte1->breite = 0.4f;
    messlatte1->oben = 10;
    messlatte1->unten = 2;
    messlatte1->hoeheversatz = 0;

    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehlausfuehren(209);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Objekte selektieren"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Objekte mit linker Maustaste anklicken und damit selektieren.")));
    ASSERT_TRUE(auswahl().aktiv());

    klick(2.5, 8);
    EXPECT_TRUE(bohrprofile[1]->selek);
    EXPECT_TRUE(rammsondierungen[1]->selek) << "both objects under the pointer react";
    klick(2.5, 8);
    EXPECT_TRUE(bohrprofile[1]->selek && rammsondierungen[1]->selek) << "a plain click deselects, then selects both again";
    shiftklick(2.5, 8);
    EXPECT_FALSE(bohrprofile[1]->selek);
    EXPECT_FALSE(rammsondierungen[1]->selek) << "Shift toggles both off";

    // Only the probing reaches x 3.5.
    klick(3.5, 8);
    EXPECT_FALSE(bohrprofile[1]->selek);
    EXPECT_TRUE(rammsondierungen[1]->selek);
    shiftklick(23, 4);
    EXPECT_TRUE(schichtpolygone->istselektiert(1));
    shiftklick(30.1, 5);
    EXPECT_TRUE(messlatte1->selek) << "a shown rod is selected by a click";
    EXPECT_TRUE(rammsondierungen[1]->selek) << "Shift adds";
    shiftklick(15, 8);
    EXPECT_TRUE(rammsondierungen[1]->selek && schichtpolygone->istselektiert(1) && messlatte1->selek)
        << "a Shift click on an empty spot keeps the selection";
    klick(15, 8);
    EXPECT_FALSE(auswahl().istwasselektiert());
    EXPECT_TRUE(auswahl().aktiv());
}

// A press on the selection and a release at the same point is a click: no
// undo step and the document stays saved. A drag that comes back to its
// press point still counts as a move: one undo step, the objects stay where
// they were and the document counts as changed.
TEST_F(AuswahlPruefung, AReleaseAtThePressPointIsAClickButADragBackThereIsAMove)
{
    blattprofil(1, 2);
    auswahlmodus();
    bohrprofile[1]->selek = true;
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    maus(M::LeftDown, 2.5, 8);
    maus(M::LeftUp, 2.5, 8);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(bohrprofile[1]->selek) << "the click selects the profile under it again";
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);

    maus(M::LeftDown, 2.5, 8);
    maus(M::Move, 6, 8);
    maus(M::Move, 2.5, 8);
    maus(M::LeftUp, 2.5, 8);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_FLOAT_EQ(bohrprofile[1]->hoeheversatz, 0);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1) << "the drag is one undo step";
    EXPECT_FALSE(datengesichert);
    EXPECT_TRUE(bohrprofile[1]->selek) << "a drag keeps the selection";
}

// A Shift drag moves every selected kind by the same offset in x and in
// height, and one undo puts all of them back.
TEST_F(AuswahlPruefung, AShiftDragMovesEveryKindByTheSameOffsetAndOneUndoRestoresAll)
{
    blattprofil(1, 2);
    sondierung(1, 6);
    rechteckpolygon(1, 20, 2, 26, 6);
    messlatte1->darstellen = 5;
    messlatte1->x = 30;
    messlatte1->hoeheversatz = 0;
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 14.0f);
    const float pegelx = mehrfachpegel[1]->xpos, pegelv = mehrfachpegel[1]->hoeheversatz;
    const float lattex = messlatte1->x;

    auswahlmodus();
    taste('A', {platform::VK_CONTROL});
    ASSERT_TRUE(bohrprofile[1]->selek && rammsondierungen[1]->selek && messlatte1->selek);
    ASSERT_TRUE(schichtpolygone->istselektiert(1));

    const Blattpunkt a = welt(2.5, 8), b = welt(5.5, 9.5);
    const double dx = b.x - a.x, dy = b.y - a.y;
    ASSERT_GT(dx, 2.5);
    ASSERT_GT(dy, 1.0);
    platform::keyState().set(platform::VK_LSHIFT, true);
    maus(M::LeftDown, 2.5, 8);
    platform::keyState().clear();
    maus(M::Move, 4, 9);
    maus(M::Move, 5.5, 9.5);
    maus(M::LeftUp, 5.5, 9.5);

    EXPECT_NEAR(bohrprofile[1]->xpos, 2 + dx, 1e-4);
    EXPECT_NEAR(bohrprofile[1]->hoeheversatz, dy, 1e-4);
    EXPECT_NEAR(rammsondierungen[1]->xpos, 6 + dx, 1e-4);
    EXPECT_NEAR(rammsondierungen[1]->hoeheversatz, dy, 1e-4);
    EXPECT_NEAR(messlatte1->x, lattex + dx, 1e-4);
    EXPECT_NEAR(messlatte1->hoeheversatz, dy, 1e-4);
    EXPECT_NEAR(mehrfachpegel[1]->xpos, pegelx + dx, 1e-4);
    EXPECT_NEAR(mehrfachpegel[1]->hoeheversatz, pegelv + dy, 1e-4);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[1], 20 + dx, 1e-4);
    EXPECT_NEAR(schichtpolygone->polygon(1).y[3], 6 + dy, 1e-4);

    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_FLOAT_EQ(bohrprofile[1]->hoeheversatz, 0);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 6);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->hoeheversatz, 0);
    EXPECT_FLOAT_EQ(messlatte1->x, lattex);
    EXPECT_FLOAT_EQ(mehrfachpegel[1]->xpos, pegelx);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[1], 20, 1e-9);
}

// The typed move shows its dialog with the unit in its labels; cancel
// changes nothing and takes no undo step; OK shifts x and the height
// offsets of every selected profile and probing. The offsets survive a
// save and a reload, and the height-offset report counts them.
TEST_F(AuswahlPruefung, TypedOffsetsReachEverySelectedProfileAndProbingAndSurviveSaveAndReload)
{
    blattprofil(1, 2);
    blattprofil(2, 8);
    sondierung(1, 12);
    sondierung(2, 16);
    rechteckpolygon(1, 20, 2, 26, 6);
    auswahlmodus();
    bohrprofile[1]->selek = bohrprofile[2]->selek = true;
    rammsondierungen[2]->selek = true;
    schichtpolygone->polygon(1).selek = true;

    Protokoll p;
    const int undos = rueckgaengig->anzahlundo();
    verschiebenmit(&p, QStringLiteral("3"), QStringLiteral("1"), false);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Selektierte Objekte verschieben"));
    EXPECT_TRUE(p[0].texte.contains(QStringLiteral("Verschiebung in x [m]"))) << p[0].alles();
    EXPECT_TRUE(p[0].texte.contains(QStringLiteral("Verschiebung in y [m]"))) << p[0].alles();
    EXPECT_EQ(p[0].texte.count(QStringLiteral("  0.00")), 2) << p[0].alles();
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);

    verschiebenmit(&p, QStringLiteral("1.25"), QStringLiteral("-0.75"));
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 3.25);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 9.25);
    EXPECT_FLOAT_EQ(bohrprofile[1]->hoeheversatz, -0.75);
    EXPECT_FLOAT_EQ(bohrprofile[2]->hoeheversatz, -0.75);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 12) << "an unselected probing stays";
    EXPECT_FLOAT_EQ(rammsondierungen[1]->hoeheversatz, 0);
    EXPECT_FLOAT_EQ(rammsondierungen[2]->xpos, 17.25);
    EXPECT_FLOAT_EQ(rammsondierungen[2]->hoeheversatz, -0.75);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[1], 21.25, 1e-6);
    EXPECT_NEAR(schichtpolygone->polygon(1).y[1], 1.25, 1e-6);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);

    // A second move adds to the offsets.
    verschiebenmit(&p, QStringLiteral("0"), QStringLiteral("2"));
    EXPECT_FLOAT_EQ(bohrprofile[1]->hoeheversatz, 1.25);
    EXPECT_FLOAT_EQ(rammsondierungen[2]->hoeheversatz, 1.25);

    ASSERT_FALSE(speichern(QStringLiteral("versatz.kzq")).isEmpty());
    bohrprofile[1]->hoeheversatz = 0;
    rammsondierungen[2]->hoeheversatz = 0;
    laden(QStringLiteral("versatz.kzq"));
    ASSERT_EQ(anzbohrprofile, 2);
    ASSERT_EQ(anzrammsondierungen, 2);
    EXPECT_FLOAT_EQ(bohrprofile[1]->hoeheversatz, 1.25);
    EXPECT_FLOAT_EQ(bohrprofile[2]->hoeheversatz, 1.25);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 3.25);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->hoeheversatz, 0);
    EXPECT_FLOAT_EQ(rammsondierungen[2]->hoeheversatz, 1.25);
    EXPECT_FLOAT_EQ(rammsondierungen[2]->xpos, 17.25);
    EXPECT_FALSE(auswahl().istwasselektiert()) << "loading clears the selection";

    // Three objects carry an offset.
    Protokoll q;
    antworten(&q, QStringLiteral("OK"));
    befehlausfuehren(316);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].titel, QStringLiteral("Info"));
    EXPECT_EQ(q[0].texte.value(0), QStringLiteral("3 Objekte mit Höhenversatz !")) << q[0].alles();
    EXPECT_EQ(q[0].knoepfe, QStringList{QStringLiteral("OK")}) << q[0].alles();
}

// Cut puts the blocks of the selected objects on the clipboard and removes
// the objects in one undo step; paste brings them back as new, selected
// objects exactly where they were, with their values.
TEST_F(AuswahlPruefung, CutAndPasteBringBackProbingsAndPolygonsAtTheirPlaces)
{
    sondierung(1, 2);
    lrs& q = sondierung(2, 6);
    q.hoeheversatz = 1.5f;
    q.tiefelireoh = 1;
    rechteckpolygon(1, 20, 2, 26, 6);
    schichtpolygone->polygon(1).bodart[1] = 812;
    auswahlmodus();
    klick(7, 9);
    shiftklick(23, 4);
    ASSERT_TRUE(rammsondierungen[2]->selek);
    ASSERT_FALSE(rammsondierungen[1]->selek);
    ASSERT_TRUE(schichtpolygone->istselektiert(1));

    befehlausfuehren(203);
    EXPECT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("DPH 1"));
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    const QStringList z = ablage();
    ASSERT_FALSE(z.isEmpty());
    EXPECT_EQ(z.first(), kLrsKlemmbrettkopf);
    EXPECT_EQ(z.count(QStringLiteral("Klemmbrett Polygon")), 1);
    EXPECT_EQ(z.count(kLrsKlemmbrettkopf), 1) << "the unselected probing is not copied";
    EXPECT_LT(z.indexOf(kLrsKlemmbrettkopf), z.indexOf(QStringLiteral("Klemmbrett Polygon")))
        << "probings come before polygons";
    EXPECT_TRUE(auswahl().checkklemmbrett());

    befehlausfuehren(205);
    ASSERT_EQ(anzrammsondierungen, 2);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    const lrs& neu = *rammsondierungen[2];
    EXPECT_TRUE(neu.selek);
    EXPECT_FALSE(rammsondierungen[1]->selek);
    EXPECT_EQ(neu.bezz, QStringLiteral("DPH 2"));
    EXPECT_FLOAT_EQ(neu.xpos, 6);
    EXPECT_FLOAT_EQ(neu.hoeheversatz, 1.5f);
    EXPECT_EQ(neu.tiefelireoh, 1);
    EXPECT_EQ(neu.sztab[3], 12);
    EXPECT_EQ(neu.sztab[7], 31);
    EXPECT_FLOAT_EQ(neu.szb, 2);
    EXPECT_TRUE(schichtpolygone->istselektiert(1));
    EXPECT_EQ(schichtpolygone->polygon(1).bodart[1], 812);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[2], 26, 1e-9);
    EXPECT_TRUE(auswahl().aktiv()) << "pasted objects can be dragged at once";

    // The pasted probing is dragged straight away.
    maus(M::LeftDown, 7, 9);
    maus(M::Move, 9, 9);
    maus(M::LeftUp, 9, 9);
    EXPECT_GT(rammsondierungen[2]->xpos, 7.5f);

    // Undo twice: the drag, then the paste.
    befehlausfuehren(201);
    befehlausfuehren(201);
    EXPECT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    // And once more: the cut.
    befehlausfuehren(201);
    EXPECT_EQ(anzrammsondierungen, 2);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
}

// Key shortcuts send the Edit commands: Ctrl+Insert copies, Shift+Insert
// pastes, Alt with any key undoes, Ctrl+Backspace redoes, Shift+Delete
// cuts and Backspace alone undoes at once.
TEST_F(AuswahlPruefung, TheKeyShortcutsRunTheEditCommands)
{
    blattprofil(1, 2);
    auswahlmodus();
    bohrprofile[1]->selek = true;
    taste(platform::VK_INSERT, {platform::VK_CONTROL});
    ASSERT_EQ(ablage().value(0), kRksKlemmbrettkopf);
    taste(platform::VK_INSERT, {platform::VK_LSHIFT});
    ASSERT_EQ(anzbohrprofile, 2) << "Shift+Insert pastes";
    EXPECT_TRUE(bohrprofile[2]->selek);
    taste('Q', {platform::VK_MENU});
    EXPECT_EQ(anzbohrprofile, 1) << "Alt with any key undoes";
    taste(platform::VK_BACK, {platform::VK_CONTROL});
    EXPECT_EQ(anzbohrprofile, 2) << "Ctrl+Backspace redoes";
    auswahlmodus();
    bohrprofile[1]->selek = false;
    bohrprofile[2]->selek = true;
    platform::clipboardSetText(QStringLiteral("fremd"));
    taste(platform::VK_DELETE, {platform::VK_LSHIFT});
    EXPECT_EQ(anzbohrprofile, 1) << "Shift+Delete cuts";
    EXPECT_EQ(ablage().value(0), kRksKlemmbrettkopf);
    auswahlmodus();
    taste(platform::VK_BACK);
    EXPECT_EQ(anzbohrprofile, 2) << "Backspace undoes at once";
}

// Another program's text, a text without a line end and blocks that a
// damaged copy left behind are pasted without harm: blocks cut short or
// with counts beyond their tables add nothing, blocks complete before them
// stay, and the document's own objects are untouched.
TEST_F(AuswahlPruefung, ForeignAndDamagedClipboardsLeaveTheDocumentWhole)
{
    blattprofil(1, 2);
    sondierung(1, 6).xpos = 6.125f;
    auswahlmodus();
    bohrprofile[1]->selek = true;
    rammsondierungen[1]->selek = true;
    tklemmbrett gut;
    auswahl().bloeckeschreiben(gut);
    const QStringList z = gut.zeichenketten;
    const qsizetype lrs0 = z.indexOf(kLrsKlemmbrettkopf);
    ASSERT_GT(lrs0, 0);
    const QStringList rksblock = z.mid(0, lrs0), lrsblock = z.mid(lrs0);
    ASSERT_EQ(lrsblock.value(1), QStringLiteral("3")) << "three band sets";
    ASSERT_EQ(lrsblock.value(lrsblock.size() - 502), QStringLiteral("501")) << "501 blow counts";
    const qsizetype xzeile = lrsblock.indexOf(QStringLiteral("6.125000000"));
    ASSERT_GT(xzeile, 0) << lrsblock.join(QLatin1Char('|')).toStdString();

    auto mit = [](QStringList l, qsizetype i, const QString& s) {
        l[i] = s;
        return l;
    };
    struct Fall {
        const char* name;
        std::function<void()> setzen;
        bool einfuegbar;
        int profile, sondierungen;
    };
    const Fall faelle[] = {
        {"plain text of another program", [] { platform::clipboardSetText(QStringLiteral("Hallo\r\nWelt\r\n")); },
         false, 1, 1},
        {"a header without a line end", [] { platform::clipboardSetText(QStringLiteral("Klemmbrett RKS V 4")); },
         false, 1, 1},
        {"a first line that is no header", [&] { ablagesetzen(QStringList{QStringLiteral("Hallo")} + z); }, false, 1,
         1},
        {"four band sets", [&] { ablagesetzen(mit(lrsblock, 1, QStringLiteral("4"))); }, true, 1, 1},
        {"502 blow counts", [&] { ablagesetzen(mit(lrsblock, lrsblock.size() - 502, QStringLiteral("502"))); }, true,
         1, 1},
        {"a negative blow-count count",
         [&] { ablagesetzen(mit(lrsblock, lrsblock.size() - 502, QStringLiteral("-7"))); }, true, 1, 1},
        {"a profile followed by a probing cut short", [&] { ablagesetzen(rksblock + lrsblock.mid(0, 40)); }, true, 2,
         1},
        {"a probing cut short after its header", [&] { ablagesetzen({kLrsKlemmbrettkopf}); }, true, 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.setzen();
        EXPECT_EQ(auswahl().checkklemmbrett(), f.einfuegbar);
        befehlausfuehren(205);
        EXPECT_EQ(anzbohrprofile, f.profile);
        EXPECT_EQ(anzrammsondierungen, f.sondierungen);
        ASSERT_GE(anzbohrprofile, 1);
        EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BK 1"));
        EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
        EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("DPH 1"));
        EXPECT_EQ(rammsondierungen[1]->sztab[7], 31);
        anzbohrprofile = 1;
    }

    // A value that is no number reads as 0 and does not end the paste.
    ablagesetzen(mit(lrsblock, xzeile, QStringLiteral("abc")) + rksblock);
    befehlausfuehren(205);
    ASSERT_EQ(anzrammsondierungen, 2);
    EXPECT_FLOAT_EQ(rammsondierungen[2]->xpos, 0);
    EXPECT_EQ(rammsondierungen[2]->sztab[7], 31);
    EXPECT_EQ(anzbohrprofile, 2) << "the block after it is read";
}

// With 100 probings a pasted probing block is refused with its message,
// once, and the blocks after it are not read either; the document keeps
// its probings.
TEST_F(AuswahlPruefung, PastingBeyondTheProbingLimitIsRefusedWithItsMessage)
{
    blattprofil(1, 2);
    sondierung(1, 6);
    auswahlmodus();
    rammsondierungen[1]->selek = true;
    tklemmbrett lrsb;
    auswahl().bloeckeschreiben(lrsb);
    rammsondierungen[1]->selek = false;
    bohrprofile[1]->selek = true;
    tklemmbrett rksb;
    auswahl().bloeckeschreiben(rksb);
    for (int n = 2; n <= 100; ++n)
        sondierung(n, float(n));
    ASSERT_EQ(anzrammsondierungen, 100);
    ablagesetzen(lrsb.zeichenketten + rksb.zeichenketten + lrsb.zeichenketten);

    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehlausfuehren(205);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(p[0].texte.value(0), QStringLiteral("Zu viele Rammsondierungen !!")) << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("OK")}) << p[0].alles();
    EXPECT_EQ(anzrammsondierungen, 100);
    EXPECT_EQ(anzbohrprofile, 1) << "the profile block after the refused one is not read";
    EXPECT_EQ(rammsondierungen[100]->bezz, QStringLiteral("DPH 100"));
    EXPECT_FLOAT_EQ(rammsondierungen[100]->xpos, 100);
}

// A copy that exceeds the clipboard's limit is reported and leaves the
// clipboard as it was; a cut of it must then keep the objects, since they
// would be lost with nothing to paste them back from.
TEST_F(AuswahlPruefung, AnOversizedCutKeepsItsObjects)
{
    rks& p = blattprofil(1, 2);
    reserviereschichten(p, 250);
    p.schct = 250;
    const QString lang(5000, QLatin1Char('x'));
    for (int i = 1; i <= 250; ++i) {
        p.lage(i).tiefe = 0.1f * float(i);
        p.lage(i).ftxt = lang;
    }
    blattprofil(2, 8);
    auswahlmodus();
    bohrprofile[1]->selek = true;
    ablagesetzen({QStringLiteral("Fremd")});

    Protokoll m;
    antworten(&m, QString());
    befehlausfuehren(204);
    ASSERT_EQ(m.size(), 1u) << verlauf(m);
    EXPECT_EQ(m[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(m[0].text.contains(QStringLiteral("Speicherüberlauf !"))) << m[0].alles();
    EXPECT_EQ(ablage(), QStringList({"Fremd"})) << "the clipboard is left as it was";
    EXPECT_EQ(anzbohrprofile, 2);

    antworten(&m, QString());
    befehlausfuehren(203);
    EXPECT_EQ(m.size(), 2u) << verlauf(m);
    EXPECT_EQ(ablage(), QStringList({"Fremd"}));
    ASSERT_EQ(anzbohrprofile, 2) << "the cut profile is neither on the clipboard nor in the document";
    EXPECT_EQ(bohrprofile[1]->schct, 250);
    EXPECT_EQ(bohrprofile[1]->lage(250).ftxt, lang);
}

// Deleting with nothing selected does nothing and takes no undo step; the
// selection survives the Edit commands 201 to 208 but not a later command.
TEST_F(AuswahlPruefung, DeleteWithoutASelectionTakesNoStepAndCopyKeepsTheSelection)
{
    blattprofil(1, 2);
    blattprofil(2, 6);
    auswahlmodus();
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    befehlausfuehren(206);
    EXPECT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);
    // Copy takes no snapshot and keeps the selection and the mode.
    klick(2.5, 8);
    befehlausfuehren(204);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(bohrprofile[1]->selek);
    EXPECT_TRUE(auswahl().aktiv());
    EXPECT_TRUE(datengesichert) << "copying changes nothing";
    befehlausfuehren(206);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BK 2"));
    EXPECT_FALSE(datengesichert);
}

// The move tool: a press and release at the same point on an object is
// still a move (an undo step, the document changed, the tool off); a
// gauge covering a profile is moved instead of the profile; a probing
// moved with Shift changes its height offset by the vertical distance.
TEST_F(AuswahlPruefung, TheMoveToolMovesTheFirstObjectFoundEvenByNothing)
{
    blattprofil(1, 2);
    sondierung(1, 10);
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehlausfuehren(320);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Ein Objekt verschieben"));
    maus(M::LeftDown, 2.5, 8);
    maus(M::LeftUp, 2.5, 8);
    EXPECT_NEAR(bohrprofile[1]->xpos, 2, 1e-4);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    EXPECT_FALSE(datengesichert);
    EXPECT_FALSE(verschiebewerkzeug().aktiv());
    // Off: a further drag moves nothing.
    maus(M::LeftDown, 2.5, 8);
    maus(M::Move, 5, 8);
    maus(M::LeftUp, 5, 8);
    EXPECT_NEAR(bohrprofile[1]->xpos, 2, 1e-4);

    // A probing with Shift: x and height follow the pointer.
    const Blattpunkt a = welt(11, 8), b = welt(13, 9);
    verschiebewerkzeug().info(false, 1);
    platform::keyState().set(platform::VK_LSHIFT, true);
    maus(M::LeftDown, 11, 8);
    platform::keyState().clear();
    maus(M::Move, 13, 9);
    maus(M::LeftUp, 13, 9);
    EXPECT_NEAR(rammsondierungen[1]->xpos, 10 + (b.x - a.x), 1e-4);
    EXPECT_NEAR(rammsondierungen[1]->hoeheversatz, b.y - a.y, 1e-4);
    EXPECT_NEAR(bohrprofile[1]->xpos, 2, 1e-4);

    // A gauge standing over the profile is found first.
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 1.5f);
    mehrfachpegel[1]->hoehe = 10;
    mehrfachpegel[1]->hoeheversatz = 0;
    const float pegelx = mehrfachpegel[1]->xpos;
    verschiebewerkzeug().info(false, 1);
    maus(M::LeftDown, 2.5, 8);
    maus(M::Move, 4.5, 8);
    maus(M::LeftUp, 4.5, 8);
    EXPECT_NEAR(bohrprofile[1]->xpos, 2, 1e-4) << "the profile under the gauge stays";
    EXPECT_GT(mehrfachpegel[1]->xpos, pegelx + 1.5f);
}

// Mirroring about an axis: probings with their widths, their depth labels
// turned with the depths choice; the rods; a kind left unticked stays;
// clearing profiles disables and forgets "Te&xte auch spiegeln"; an axis
// on the right edge is accepted.
TEST_F(AuswahlPruefung, MirroringMovesTheChosenKindsAboutTheAxis)
{
    rks& r = blattprofil(1, 2);
    r.profilnachrechts = 5;
    lrs& a = sondierung(1, 2);
    a.tiefelireoh = 0;
    lrs& b = sondierung(2, 6);
    b.tiefelireoh = 1;
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f);
    messlatte2->darstellen = 5;
    messlatte2->x = 1;
    rechteckpolygon(1, 1, 2, 3, 6);
    spiegelwahl = kSpiegelwahlstart;

    Protokoll p;
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(nach(d, QStringLiteral("Spiegelachse")), QStringLiteral("10"));
        const int profile = steuerelement(d, QStringLiteral("&Bohrprofile + Brunnen"));
        const int texte = steuerelement(d, QStringLiteral("Te&xte auch spiegeln"));
        const int tiefen = steuerelement(d, QStringLiteral("&Tiefen auch spiegeln"));
        const int pegel = steuerelement(d, QStringLiteral("&Mehrfachpegel"));
        ASSERT_TRUE(profile && texte && tiefen && pegel);
        EXPECT_FALSE(d.isChecked(texte)) << "profile texts start unticked";
        d.setChecked(texte, true);
        d.click(profile); // untick profiles: the texts box goes grey
        EXPECT_FALSE(d.isChecked(profile));
        EXPECT_FALSE(d.isEnabled(texte));
        EXPECT_TRUE(d.isEnabled(tiefen));
        d.setChecked(tiefen, true);
        d.click(pegel);
        EXPECT_FALSE(d.isChecked(pegel));
    });
    befehlausfuehren(322);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Objekte horizontal spiegeln"));
    EXPECT_TRUE(p[0].texte.contains(QStringLiteral("Spiegelachse [m]:"))) << p[0].alles();
    EXPECT_TRUE(p[0].texte.contains(QStringLiteral(" 20.000"))) << "the axis starts at half the right edge";

    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2) << "profiles were unticked";
    EXPECT_EQ(bohrprofile[1]->profilnachrechts, 5);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 16) << "2 * 10 - (2 + 2)";
    EXPECT_FLOAT_EQ(rammsondierungen[2]->xpos, 12) << "2 * 10 - (6 + 2)";
    EXPECT_EQ(rammsondierungen[1]->tiefelireoh, 1);
    EXPECT_EQ(rammsondierungen[2]->tiefelireoh, 0);
    EXPECT_FLOAT_EQ(mehrfachpegel[1]->xpos, 3) << "gauges were unticked";
    EXPECT_FLOAT_EQ(messlatte2->x, 19);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[1], 19, 1e-9);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[2], 17, 1e-9);
    EXPECT_EQ(spiegelwahl[0], 6);
    EXPECT_EQ(spiegelwahl[1], 6) << "a disabled box is remembered as not ticked";
    EXPECT_EQ(spiegelwahl[3], 5);
    EXPECT_EQ(spiegelwahl[4], 6);

    // The next opening shows the choices just made; an axis on the right edge is taken.
    Protokoll q;
    antworten(&q, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(steuerelement(d, QStringLiteral("&Bohrprofile + Brunnen"))));
        EXPECT_FALSE(d.isChecked(steuerelement(d, QStringLiteral("Te&xte auch spiegeln"))));
        EXPECT_FALSE(d.isEnabled(steuerelement(d, QStringLiteral("Te&xte auch spiegeln"))));
        EXPECT_TRUE(d.isChecked(steuerelement(d, QStringLiteral("&Tiefen auch spiegeln"))));
        d.setText(nach(d, QStringLiteral("Spiegelachse")), QStringLiteral("40"));
    });
    befehlausfuehren(322);
    ASSERT_EQ(q.size(), 1u) << verlauf(q) << " no refusal for an axis on the right edge";
    EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 62);
    EXPECT_EQ(rammsondierungen[1]->tiefelireoh, 0);
}

// Equal spacing clamps an object beyond the right edge to 97 % of it, and
// the rightmost lands there; centring puts the objects' span in the middle
// of the drawing area; a hidden rod does not count, a shown one does.
TEST_F(AuswahlPruefung, AlignmentByCoordinates)
{
    rechterrand = 100;
    blattprofil(1, 0);
    blattprofil(2, 120);
    blattprofil(3, 40);
    Ausrichtung& a = ausrichtung();
    ASSERT_TRUE(a.horizontalausrichten(0));
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 0);
    EXPECT_FLOAT_EQ(bohrprofile[3]->xpos, 48.5);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 97);

    // Profiles from 5 to 10 (top 10, depth 5) and from 0 to 12.
    anzbohrprofile = 0;
    blattprofil(1, 10, 10, 5);
    blattprofil(2, 20, 12, 12);
    const double H = holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000;
    messlatte1->darstellen = 6;
    messlatte1->oben = 100;
    messlatte1->unten = -100;
    messlatte1->hoeheversatz = 0;
    messlatte2->darstellen = 6;
    ASSERT_TRUE(a.vertikalausrichten(3));
    EXPECT_NEAR(unterebildrand, (0 + 12 - H) / 2, 1e-9) << "a hidden rod does not count";
    ASSERT_TRUE(a.vertikalausrichten(2));
    EXPECT_NEAR(unterebildrand, 0 - a.vabstand, 1e-9);
    messlatte1->darstellen = 5;
    messlatte1->oben = 30;
    messlatte1->unten = -2;
    messlatte1->hoeheversatz = 1;
    ASSERT_TRUE(a.vertikalausrichten(3));
    EXPECT_NEAR(unterebildrand, (-1 + 31 - H) / 2, 1e-9) << "a shown rod counts with its offset";
    a.vabstand = 1.5;
    ASSERT_TRUE(a.vertikalausrichten(1));
    EXPECT_NEAR(unterebildrand + H, 31 + 1.5, 1e-9);
}

// The move tool for everything, with neither key: every x of profiles,
// probings, gauges, shown rods and layer polygons grows by the horizontal
// distance and the picture's lower edge drops by the vertical one, while
// no object height changes; a hidden rod stays. One undo takes it back.
TEST_F(AuswahlPruefung, MovingEverythingShiftsEveryXAndThePictureButNoHeight)
{
    blattprofil(1, 2);
    sondierung(1, 6);
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 14.0f);
    rechteckpolygon(1, 20, 2, 26, 6);
    messlatte1->darstellen = 5;
    messlatte1->x = 30;
    messlatte2->darstellen = 6;
    messlatte2->x = 33;
    const float pegelx = mehrfachpegel[1]->xpos, pegelv = mehrfachpegel[1]->hoeheversatz;

    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehlausfuehren(321);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Alle Objekte verschieben"));
    const Blattpunkt a = welt(15, 5), b = welt(18, 7);
    const double ex = b.x - a.x, ey = b.y - a.y;
    maus(M::LeftDown, 15, 5);
    maus(M::Move, 16, 6);
    maus(M::Move, 18, 7);
    maus(M::LeftUp, 18, 7);
    EXPECT_NEAR(bohrprofile[1]->xpos, 2 + ex, 1e-4);
    EXPECT_NEAR(rammsondierungen[1]->xpos, 6 + ex, 1e-4);
    EXPECT_NEAR(mehrfachpegel[1]->xpos, pegelx + ex, 1e-4);
    EXPECT_NEAR(messlatte1->x, 30 + ex, 1e-4);
    EXPECT_FLOAT_EQ(messlatte2->x, 33) << "a hidden rod stays";
    EXPECT_NEAR(schichtpolygone->polygon(1).x[1], 20 + ex, 1e-4);
    EXPECT_NEAR(schichtpolygone->polygon(1).y[1], 2, 1e-9) << "polygon heights stay";
    EXPECT_NEAR(unterebildrand, -ey, 1e-4);
    EXPECT_FLOAT_EQ(bohrprofile[1]->hoeheversatz, 0);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->hoeheversatz, 0);
    EXPECT_FLOAT_EQ(mehrfachpegel[1]->hoeheversatz, pegelv);
    EXPECT_FLOAT_EQ(messlatte1->hoeheversatz, 0);
    EXPECT_FALSE(verschiebewerkzeug().aktiv());

    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_FLOAT_EQ(mehrfachpegel[1]->xpos, pegelx);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[1], 20, 1e-9);
    EXPECT_NEAR(unterebildrand, 0, 1e-9);
}

// One object with Shift: a shown rod and a gauge change their height
// offsets by the vertical distance and their x by the horizontal one.
TEST_F(AuswahlPruefung, OneRodOrGaugeMovedWithShiftChangesItsHeightOffset)
{
    messlatte1->darstellen = 5;
    messlatte1->x = 30;
    messlatte1->breite = 0.4f;
    messlatte1->oben = 10;
    messlatte1->unten = 2;
    messlatte1->hoeheversatz = 0.5f;
    auto schieben = [&](double x1, double y1, double x2, double y2) {
        verschiebewerkzeug().info(false, 1);
        platform::keyState().set(platform::VK_LSHIFT, true);
        maus(M::LeftDown, x1, y1);
        platform::keyState().clear();
        maus(M::Move, x2, y2);
        maus(M::LeftUp, x2, y2);
    };
    Blattpunkt a = welt(30.1, 5), b = welt(32.1, 7);
    schieben(30.1, 5, 32.1, 7);
    EXPECT_NEAR(messlatte1->x, 30 + (b.x - a.x), 1e-4);
    EXPECT_NEAR(messlatte1->hoeheversatz, 0.5 + (b.y - a.y), 1e-4);

    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 14.0f);
    mehrfachpegel[1]->hoehe = 10;
    mehrfachpegel[1]->hoeheversatz = 0.5f;
    a = welt(14.5, 8);
    b = welt(17.5, 6);
    schieben(14.5, 8, 17.5, 6);
    EXPECT_NEAR(mehrfachpegel[1]->xpos, 14 + (b.x - a.x), 1e-4);
    EXPECT_NEAR(mehrfachpegel[1]->hoeheversatz, 0.5 + (b.y - a.y), 1e-4);
}

// The height texts of a copied profile are written as numbers: a text
// that is no number as "0.0" (and the pasted profile stands at height 0),
// a number text unchanged; the groundwater texts likewise.
TEST_F(AuswahlPruefung, ProfileNumberTextsAreCopiedAsNumbers)
{
    rks& p = blattprofil(1, 2);
    p.hoehetext = QStringLiteral("unbekannt");
    p.verfuellhoehetext = QStringLiteral("7.25 m");
    p.gwpnb_str = QStringLiteral("abc");
    p.gwpruhe_str = QStringLiteral(" 3,5");
    auswahlmodus();
    p.selek = true;
    befehlausfuehren(204);
    const QStringList z = ablage();
    ASSERT_EQ(z.value(0), kRksKlemmbrettkopf);
    EXPECT_FALSE(z.contains(QStringLiteral("unbekannt")));
    EXPECT_FALSE(z.contains(QStringLiteral("abc")));
    EXPECT_TRUE(z.contains(QStringLiteral("7.25 m")));
    EXPECT_TRUE(z.contains(QStringLiteral(" 3,5")));
    EXPECT_GE(z.count(QStringLiteral("0.0")), 2) << z.join(QLatin1Char('|')).toStdString();
    befehlausfuehren(205);
    ASSERT_EQ(anzbohrprofile, 2);
    const rks& n = *bohrprofile[2];
    EXPECT_EQ(n.hoehetext, QStringLiteral("0.0"));
    EXPECT_FLOAT_EQ(n.myhoehe, 0);
    EXPECT_FLOAT_EQ(n.verfuellhoehe, 7.25f);
    EXPECT_FLOAT_EQ(n.gwpruhe, 3.5f);
    EXPECT_FLOAT_EQ(n.gwpnb, 0);
}

// Blocks are read in the order they stand, whatever it is; an
// inclinometer diagram travels under its own header with the accented
// capital I and comes back selected.
TEST_F(AuswahlPruefung, BlocksArePastedInTheirOrderAndTheInclinometerKeepsItsHeader)
{
    blattprofil(1, 2);
    rechteckpolygon(1, 20, 2, 26, 6);
    inclino->anzinklinometer = 1;
    inclino->rec(1).diagrammname1 = QStringLiteral("INK 1");
    auswahlmodus();
    taste('A', {platform::VK_CONTROL});
    taste('C', {platform::VK_CONTROL});
    const QStringList z = ablage();
    const QString kopf = QStringLiteral("Klemmbrett ") + QChar(0xCD) + QStringLiteral("nclinometer");
    EXPECT_EQ(z.count(kopf), 1) << z.mid(0, 3).join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(z.contains(QStringLiteral("Klemmbrett Inclinometer")));
    taste('V', {platform::VK_CONTROL});
    EXPECT_EQ(inclino->anzinklinometer, 2);
    EXPECT_TRUE(inclino->istselektiert(2));
    EXPECT_EQ(inclino->rec(2).diagrammname1, QStringLiteral("INK 1"));
    EXPECT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 2);

    // The polygon block first, then the profile block.
    const qsizetype rks0 = z.indexOf(kRksKlemmbrettkopf), poly0 = z.indexOf(QStringLiteral("Klemmbrett Polygon"));
    ASSERT_EQ(rks0, 0);
    ASSERT_GT(poly0, 0);
    qsizetype nach_rks = z.size();
    for (const QString& k : {kLrsKlemmbrettkopf, QStringLiteral("Klemmbrett Latte 1"),
                             QStringLiteral("Klemmbrett Latte 2"), QStringLiteral("Klemmbrett Druckso"),
                             QStringLiteral("Klemmbrett Pegel"), QStringLiteral("Klemmbrett Messwert"), kopf,
                             QStringLiteral("Klemmbrett Penetrologger"), QStringLiteral("Klemmbrett Tabelle"),
                             QStringLiteral("Klemmbrett Polygon")}) {
        const qsizetype i = z.indexOf(k);
        if (i > 0)
            nach_rks = std::min(nach_rks, i);
    }
    const QStringList rksblock = z.mid(0, nach_rks);
    qsizetype polyende = z.size();
    ablagesetzen(z.mid(poly0, polyende - poly0) + rksblock);
    befehlausfuehren(205);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 3);
    EXPECT_EQ(anzbohrprofile, 3);
    EXPECT_TRUE(bohrprofile[3]->selek);
    EXPECT_FALSE(bohrprofile[2]->selek);
}

// Counts in a profile or probing block that exceed their tables, or that
// are negative, add no object and leave the document's objects as they
// were; the paste ends there.
TEST_F(AuswahlPruefung, BlockCountsBeyondTheirTablesAddNothing)
{
    rks& p = blattprofil(1, 2);
    p.txtct1 = 1;
    p.txtli1[1].txtli = QStringLiteral("MARKE T1");
    p.txtct2 = 1;
    p.txtli2[1].txtli = QStringLiteral("MARKE T2");
    p.anzverfuell = 1;
    (*p.verfuell)[1].ftxt = QStringLiteral("MARKE V");
    (*p.verfuell)[1].tiefe = 3;
    p.anzausbau = 1;
    (*p.ausbau)[1].ftxt = QStringLiteral("MARKE A");
    (*p.ausbau)[1].tiefe = 3;
    sondierung(1, 6);
    auswahlmodus();
    p.selek = true;
    tklemmbrett rksb;
    auswahl().bloeckeschreiben(rksb);
    p.selek = false;
    rammsondierungen[1]->selek = true;
    tklemmbrett lrsb;
    auswahl().bloeckeschreiben(lrsb);
    rammsondierungen[1]->selek = false;
    const QStringList r = rksb.zeichenketten, l = lrsb.zeichenketten;
    const qsizetype t1 = r.indexOf(QStringLiteral("MARKE T1")), t2 = r.indexOf(QStringLiteral("MARKE T2"));
    const qsizetype v = r.indexOf(QStringLiteral("MARKE V")), a = r.indexOf(QStringLiteral("MARKE A"));
    ASSERT_TRUE(t1 > 0 && t2 > 0 && v > 0 && a > 0);
    ASSERT_EQ(r.value(t1 - 4), QStringLiteral("1"));
    ASSERT_EQ(r.value(t2 - 4), QStringLiteral("1"));
    ASSERT_EQ(r.value(t2 + 1), QStringLiteral("0")) << "no consistency intervals";
    ASSERT_EQ(r.value(t2 + 2), QStringLiteral("1")) << "one layer";
    ASSERT_EQ(r.value(v - 5), QStringLiteral("1"));
    ASSERT_EQ(r.value(a - 4), QStringLiteral("1"));
    ASSERT_EQ(l.value(2), QStringLiteral("0")) << "first band set without bands";

    struct Fall {
        const char* name;
        bool profilblock;
        qsizetype zeile;
        const char* wert;
    };
    const Fall faelle[] = {
        {"101 side texts left", true, t1 - 4, "101"},
        {"-1 side texts left", true, t1 - 4, "-1"},
        {"101 side texts right", true, t2 - 4, "101"},
        {"101 consistency intervals", true, t2 + 1, "101"},
        {"-3 consistency intervals", true, t2 + 1, "-3"},
        {"251 layers", true, t2 + 2, "251"},
        {"-2 layers", true, t2 + 2, "-2"},
        {"31 backfill layers", true, v - 5, "31"},
        {"-1 backfill layers", true, v - 5, "-1"},
        {"31 casing layers", true, a - 4, "31"},
        {"11 bands in a band set", false, 2, "11"},
        {"-4 bands in a band set", false, 2, "-4"},
        {"-1 band sets", false, 1, "-1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList z = f.profilblock ? r : l;
        z[f.zeile] = QString::fromLatin1(f.wert);
        // A good block of the other kind after it is not reached.
        ablagesetzen(z + (f.profilblock ? l : r));
        befehlausfuehren(205);
        EXPECT_EQ(anzbohrprofile, 1);
        EXPECT_EQ(anzrammsondierungen, 1);
        EXPECT_EQ(bohrprofile[1]->txtct1, 1);
        EXPECT_EQ(bohrprofile[1]->schct, 1);
        EXPECT_EQ(bohrprofile[1]->anzverfuell, 1);
        EXPECT_EQ(rammsondierungen[1]->sztab[7], 31);
        anzbohrprofile = 1;
        anzrammsondierungen = 1;
    }
}

// A pasted measuring rod block overwrites the rod and selects it.
TEST_F(AuswahlPruefung, APastedRodBlockOverwritesTheRod)
{
    messlatte1->darstellen = 5;
    messlatte1->x = 5;
    messlatte1->oben = 12;
    messlatte1->hoeheversatz = 0.25f;
    auswahlmodus();
    taste('A', {platform::VK_CONTROL});
    taste('C', {platform::VK_CONTROL});
    EXPECT_TRUE(ablage().contains(QStringLiteral("Klemmbrett Latte 1")));
    EXPECT_FALSE(ablage().contains(QStringLiteral("Klemmbrett Latte 2"))) << "a hidden rod is not selected";
    messlatte1->x = 9;
    messlatte1->oben = 3;
    messlatte1->hoeheversatz = 0;
    messlatte1->selek = false;
    taste('V', {platform::VK_CONTROL});
    EXPECT_FLOAT_EQ(messlatte1->x, 5);
    EXPECT_FLOAT_EQ(messlatte1->oben, 12);
    EXPECT_FLOAT_EQ(messlatte1->hoeheversatz, 0.25f);
    EXPECT_TRUE(messlatte1->selek);
    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(messlatte1->x, 9);
}

// A click where a table and a profile overlap selects both; copy and paste
// then add one profile and one table, both selected, where the copied ones
// stand; a plain click there afterwards selects both profiles and the
// upper table, a Shift click toggles them off.
TEST_F(AuswahlPruefung, AProfileAndATableUnderOneClickAreCopiedAndPastedTogether)
{
    blattprofil(1, 2);
    ttabelle& t = handletab->tabelle(1);
    handletab->anztabellen = 1;
    t.xleg = 2;
    t.yleg = 10;
    t.anzzeilen = 3;
    t.myname = QStringLiteral("Tab A");
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    ASSERT_GT(t.mybreite, 0.6) << "the drawn table reaches over the profile";

    auswahlmodus();
    klick(2.5, 8.5);
    EXPECT_TRUE(bohrprofile[1]->selek);
    ASSERT_TRUE(handletab->istselektiert(1)) << "the table under the click is selected as well";

    befehlausfuehren(204);
    const QStringList z = ablage();
    ASSERT_EQ(z.value(0), kRksKlemmbrettkopf);
    EXPECT_EQ(z.count(QStringLiteral("Klemmbrett Tabelle")), 1);
    befehlausfuehren(205);
    ASSERT_EQ(anzbohrprofile, 2);
    ASSERT_EQ(handletab->anztabellen, 2);
    EXPECT_TRUE(bohrprofile[2]->selek);
    EXPECT_FALSE(bohrprofile[1]->selek);
    EXPECT_TRUE(handletab->istselektiert(2));
    EXPECT_FALSE(handletab->istselektiert(1));
    const ttabelle& n = handletab->tabelle(2);
    EXPECT_DOUBLE_EQ(n.getxpos(), 2);
    EXPECT_DOUBLE_EQ(n.getyleg(), 10);
    EXPECT_EQ(n.anzzeilen, 3);
    EXPECT_EQ(n.myname, QStringLiteral("Tab A"));
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 2);

    hclientfenster->paintPending();
    klick(2.5, 8.5);
    EXPECT_TRUE(bohrprofile[1]->selek && bohrprofile[2]->selek);
    // Of two tables on each other only the last one takes the click.
    EXPECT_TRUE(handletab->istselektiert(2));
    EXPECT_FALSE(handletab->istselektiert(1));
    shiftklick(2.5, 8.5);
    EXPECT_FALSE(auswahl().istwasselektiert());

    // A typed move shifts the table's x and its height offset too.
    klick(2.5, 8.5);
    verschiebenmit(nullptr, QStringLiteral("4"), QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(handletab->tabelle(2).getxpos(), 6);
    EXPECT_DOUBLE_EQ(handletab->tabelle(2).getdyleg(), 1.5);
    EXPECT_DOUBLE_EQ(handletab->gethoehenversatz(2), 1.5);
    EXPECT_DOUBLE_EQ(handletab->tabelle(1).getxpos(), 2);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 6);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 6);
}

// A block on the clipboard beyond the size limit is refused with its
// message and adds nothing; with 99 profiles the first of two pasted
// profiles is taken and the second refused once with its message.
TEST_F(AuswahlPruefung, OversizedOrTooManyPastedProfilesAreRefused)
{
    blattprofil(1, 2);
    auswahlmodus();
    bohrprofile[1]->selek = true;
    tklemmbrett ck;
    auswahl().bloeckeschreiben(ck);
    const QStringList block = ck.zeichenketten;
    ablagesetzen(block);
    const std::optional<QByteArray> bytes = platform::clipboardBlock();
    ASSERT_TRUE(bytes.has_value());
    ASSERT_TRUE(bytes->contains("Sand"));
    QByteArray gross = *bytes;
    gross.replace("Sand", QByteArray(kMaxKlemmbrettbytes + 1000, 'x'));
    // Boxes nobody asked for are counted here instead of failing at once.
    QStringList ungefragt;
    platform::setModalFailureHandler([&ungefragt](const QString& w) { ungefragt << w; });
    ASSERT_TRUE(platform::clipboardSetBlock(gross));
    hclientfenster->paintPending();
    EXPECT_EQ(ungefragt.size(), 0) << "a large block put there by another program shows no box by itself: "
                                   << ungefragt.join(QStringLiteral(" / ")).toStdString();
    ungefragt.clear();

    Protokoll p;
    antworten(&p, QString());
    befehlausfuehren(205);
    hclientfenster->paintPending();
    platform::setModalFailureHandler([](const QString& w) { ADD_FAILURE() << w.toStdString(); });
    EXPECT_EQ(ungefragt.size(), 0) << "one paste, one message; further boxes: "
                                   << ungefragt.join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[0].text.contains(QStringLiteral("Speicherüberlauf !"))) << p[0].alles();
    EXPECT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->lage(1).ftxt, QStringLiteral("Sand"));

    for (int n = 2; n <= 99; ++n)
        blattprofil(n, float(n % 40));
    ablagesetzen(block + block);
    antworten(&p, QString());
    befehlausfuehren(205);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(p[1].texte.value(0), QStringLiteral("Zu viele Bohrprofile bzw. Brunnen !!")) << p[1].alles();
    EXPECT_EQ(anzbohrprofile, 100);
    EXPECT_TRUE(bohrprofile[100]->selek);
    EXPECT_EQ(bohrprofile[100]->bez, QStringLiteral("BK 1"));
    EXPECT_EQ(bohrprofile[99]->bez, QStringLiteral("BK 99"));
}

// Equal spacing sorts objects of every collected kind by x and writes each
// new x back to its own kind; measuring rods and layer polygons are not
// collected and stay.
TEST_F(AuswahlPruefung, EqualSpacingWritesEachKindsOwnPosition)
{
    rechterrand = 100;
    blattprofil(1, 0);
    sondierung(1, 30);
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 10.0f);
    ttabelle& t = handletab->tabelle(1);
    handletab->anztabellen = 1;
    t.xleg = 60;
    messlatte1->darstellen = 5;
    messlatte1->x = 80;
    rechteckpolygon(1, 70, 2, 75, 6);
    const int undos = rueckgaengig->anzahlundo();
    ASSERT_TRUE(ausrichtung().horizontalausrichten(0));
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 0);
    EXPECT_FLOAT_EQ(mehrfachpegel[1]->xpos, 20);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 40);
    EXPECT_DOUBLE_EQ(handletab->tabelle(1).getxpos(), 60);
    EXPECT_FLOAT_EQ(messlatte1->x, 80);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[1], 70, 1e-9);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    EXPECT_FALSE(datengesichert);

    // Fitting the right edge to these four: largest x 60 -> 60 + 60 / 5 = 72, so 73.
    ASSERT_TRUE(ausrichtung().horizontalausrichten(1));
    EXPECT_DOUBLE_EQ(rechterrand, 73);
    befehlausfuehren(201);
    EXPECT_DOUBLE_EQ(rechterrand, 100);
    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(mehrfachpegel[1]->xpos, 10);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 30);
}

namespace
{
/// A picker that notes each completed figure.
struct Aufnehmer : tfourknot {
    std::vector<std::array<double, 8>> figuren;
    void tuewas() override
    {
        figuren.push_back({xxx[1], yyy[1], xxx[2], yyy[2], xxx[3], yyy[3], xxx[4], yyy[4]});
    }
};
} // namespace

// The four-point picker takes each corner from the last pointer move, not
// from the click; a clockwise figure is refused in strict mode with its
// message and starts afresh; a right click drops the corners; a finished
// counter-clockwise figure goes to the hook once with its corners, and
// the point tests answer for it.
TEST_F(AuswahlPruefung, TheFourPointPickerHandsOverCounterClockwiseFigures)
{
    Aufnehmer f;
    const QPoint aus = pixel(5, 5);
    EXPECT_FALSE(f.wmlbuttondown(aus.x(), aus.y())) << "off: nothing handled";
    EXPECT_EQ(f.anz, 0);
    f.info();
    ASSERT_TRUE(f.aktiv);
    auto ecke = [&](double x, double y, double klickx, double klicky) {
        const QPoint q = pixel(x, y), k = pixel(klickx, klicky);
        EXPECT_TRUE(f.wmmousemove(q.x(), q.y()));
        EXPECT_TRUE(f.wmlbuttondown(k.x(), k.y()));
    };
    // Clockwise: refused at the third corner.
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    ecke(10, 10, 10, 10);
    ecke(10, 20, 10, 20);
    ecke(20, 20, 20, 20);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(p[0].texte.value(0), QStringLiteral("Links herum anklicken !")) << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("OK")}) << p[0].alles();
    EXPECT_EQ(f.anz, 0);
    EXPECT_TRUE(f.figuren.empty());

    // A right click drops the corners clicked so far.
    ecke(10, 10, 10, 10);
    ecke(20, 10, 20, 10);
    const QPoint r = pixel(25, 25);
    EXPECT_TRUE(f.wmrbuttondown(r.x(), r.y()));
    EXPECT_EQ(f.anz, 0);
    EXPECT_TRUE(f.aktiv);

    // Counter-clockwise; each click lands elsewhere than the last move.
    const Blattpunkt e1 = welt(10, 10), e2 = welt(20, 10), e3 = welt(22, 18), e4 = welt(9, 17);
    ecke(10, 10, 30, 2);
    ecke(20, 10, 30, 2);
    ecke(22, 18, 30, 2);
    ecke(9, 17, 30, 2);
    ASSERT_EQ(f.figuren.size(), 1u);
    const auto& g = f.figuren[0];
    EXPECT_DOUBLE_EQ(g[0], e1.x);
    EXPECT_DOUBLE_EQ(g[1], e1.y);
    EXPECT_DOUBLE_EQ(g[2], e2.x);
    EXPECT_DOUBLE_EQ(g[3], e2.y);
    EXPECT_DOUBLE_EQ(g[4], e3.x);
    EXPECT_DOUBLE_EQ(g[5], e3.y);
    EXPECT_DOUBLE_EQ(g[6], e4.x);
    EXPECT_DOUBLE_EQ(g[7], e4.y);
    EXPECT_EQ(f.anz, 0);
    EXPECT_TRUE(f.istimviereck(15, 14));
    EXPECT_TRUE(f.istxyimviereck(15, 14));
    EXPECT_FALSE(f.istimviereck(25, 14));
    EXPECT_FALSE(f.istxyimviereck(15, 5));

    // A second move to the same pixel is not handled again.
    const QPoint q = pixel(12, 12);
    EXPECT_TRUE(f.wmmousemove(q.x(), q.y()));
    EXPECT_FALSE(f.wmmousemove(q.x(), q.y()));
    f.deinit();
    EXPECT_FALSE(f.wmmousemove(q.x() + 3, q.y()));
}
