// The sheet tools as the user reaches them after the program's start-up:
// the input routing of the client window, selection by click and Shift-click,
// dragging and typed moves with one undo step each, delete, the object
// clipboard (blocks written, pasted, refused), the move tool for one object
// and for everything, mirroring, the height-offset count and the alignment.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "diagrams/messlatte.h"
#include "dialogs/diajobu.h"
#include "dialogs/smarty.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/textlegende.h"
#include "platform/application.h"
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
#include "tests/sheet/blattprogramm.h"
#include "tests/sheet/blattansicht.h"
#include "sheet/auswahl.h"
#include "sheet/ausrichten.h"
#include "sheet/blattobjekte.h"
#include "sheet/schichtpolygone.h"
#include "sheet/verschiebung.h"
#include "tests/profiles/pegel_testhilfe.h"

#include <gtest/gtest.h>

namespace
{

/// Runs a command outside the Edit group: the sheet dialog, closed unchanged.
void blattdialogohneaenderung()
{
    platform::queueResponder([](platform::ModalRequest& r) {
        if (r.kind == platform::ModalKind::TemplateDialog)
            static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
        return 0;
    });
    befehlausfuehren(2001);
}

using M = platform::ClientWindow::MouseEvent;

/// The control of the open builder dialog whose text is `text` (trimmed).
/// A form with handlers of its own runs on its own builder, so the open one
/// is asked, not only the main one.
int nummer(const QString& text)
{
    const tdiajobu* d = offenerdiajobu ? offenerdiajobu : mydiajobu;
    for (int i = 1; i <= d->getanza(); ++i)
        if (d->control(i).stri.trimmed() == text.trimmed())
            return i;
    return 0;
}

/// Queues an answer for the next dialog: edits set, then a button clicked.
void antwort(const QString& knopf, std::vector<std::pair<int, QString>> edits = {})
{
    platform::queueResponder([knopf, edits](platform::ModalRequest& r) {
        auto* w = static_cast<platform::TemplateDialog*>(r.object);
        for (const auto& [nr, text] : edits)
            w->setText(100 + nr, text);
        EXPECT_NE(nummer(knopf), 0) << knopf.toStdString();
        w->click(100 + nummer(knopf));
        return 0;
    });
}

/// Answers the next message box with its first button and records its text.
void meldung(QString* text = nullptr)
{
    platform::queueResponder([text](platform::ModalRequest& r) {
        if (text)
            *text = r.text;
        return 1;
    });
}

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
    anzrammsondierungen = std::max(anzrammsondierungen, nr);
    return q;
}

class Blattwerkzeuge : public Blattprogramm
{
  protected:
    /// A mouse event at the world point.
    void maus(M e, double x, double y)
    {
        int px = 0, py = 0;
        ASSERT_TRUE(weltzupixel(x, y, px, py));
        hclientfenster->sendMouse(e, px, py);
    }
    void klick(double x, double y)
    {
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
    }
    void ziehen(double x1, double y1, double x2, double y2)
    {
        maus(M::LeftDown, x1, y1);
        maus(M::Move, (x1 + x2) / 2, (y1 + y2) / 2);
        maus(M::Move, x2, y2);
        maus(M::LeftUp, x2, y2);
    }
    void taste(int vk, std::initializer_list<int> gehalten = {})
    {
        for (int k : gehalten)
            platform::keyState().set(k, true);
        hclientfenster->sendKeyDown(vk);
        for (int k : gehalten)
            platform::keyState().set(k, false);
    }
};

/// A mode that records what reaches it.
struct Aufzeichner : Eingabemodus {
    QStringList ereignisse;
    bool nimmt = true;
    bool bleibt = false;
    bool mausbewegt(int x, int y) override { return merke(QStringLiteral("move %1 %2").arg(x).arg(y)); }
    bool linksunten(int x, int y) override { return merke(QStringLiteral("down %1 %2").arg(x).arg(y)); }
    bool linksoben(int x, int y) override { return merke(QStringLiteral("up %1 %2").arg(x).arg(y)); }
    bool tastedrueck(int vk) override { return merke(QStringLiteral("key %1").arg(vk)); }
    bool bleibtbeibefehl(int) const override { return bleibt; }
    void beendet() override { ereignisse << QStringLiteral("ended"); }
    bool merke(const QString& s)
    {
        ereignisse << s;
        return nimmt;
    }
};

} // namespace

TEST_F(Blattwerkzeuge, TheActiveModeGetsTheEventsFirstAndEndsBeforeACommand)
{
    Aufzeichner a;
    eingabemodussetzen(&a);
    hclientfenster->sendMouse(M::Move, 5, 6);
    hclientfenster->sendMouse(M::LeftDown, 7, 8);
    hclientfenster->sendMouse(M::LeftUp, 9, 10);
    // Ctrl+S is used by the mode, so the document is not saved.
    taste('S', {platform::VK_CONTROL});
    EXPECT_EQ(a.ereignisse, QStringList({"move 5 6", "down 7 8", "up 9 10", "key 83"}));
    a.ereignisse.clear();
    a.bleibt = true;
    befehlausfuehren(316 + 10000); // an id without a row still prepares
    EXPECT_EQ(aktivereingabemodus(), &a) << "a mode that stays for the command";
    a.bleibt = false;
    blattdialogohneaenderung();
    EXPECT_EQ(aktivereingabemodus(), nullptr);
    EXPECT_EQ(a.ereignisse, QStringList({"ended"}));
    // A second mode replaces the first, which is told.
    Aufzeichner b;
    eingabemodussetzen(&a);
    eingabemodussetzen(&b);
    EXPECT_EQ(a.ereignisse.last(), QStringLiteral("ended"));
    eingabemodusbeenden(&a);
    EXPECT_EQ(aktivereingabemodus(), &b) << "ending a mode that is not active changes nothing";
    eingabemodussetzen(nullptr);
}

TEST_F(Blattwerkzeuge, CommandsAreInTheDispatcherAndTheContextMenu)
{
    std::vector<int> imkontext;
    for (const KontextGruppe& g : kontextmenuedefinition())
        imkontext.insert(imkontext.end(), g.befehle.begin(), g.befehle.end());
    for (int id : {203, 204, 205, 206, 207, 208, 209, 316, 320, 321, 322, 402}) {
        EXPECT_NE(std::find(imkontext.begin(), imkontext.end(), id), imkontext.end()) << id;
    }
    // The variants run their main rows.
    blattprofil(1, 2);
    bohrprofile[1]->selek = true;
    befehlausfuehren(2013);
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    EXPECT_EQ(ck.zeichenketten.value(0), kRksKlemmbrettkopf);
}

TEST_F(Blattwerkzeuge, ClicksSelectAndShiftClicksAdd)
{
    blattprofil(1, 2);
    blattprofil(2, 6);
    antwort(QStringLiteral("&OK"));
    befehlausfuehren(209);
    EXPECT_TRUE(auswahl().aktiv());
    klick(2.5, 8);
    EXPECT_TRUE(bohrprofile[1]->selek);
    klick(6.5, 8);
    EXPECT_FALSE(bohrprofile[1]->selek) << "a click without Shift starts afresh";
    EXPECT_TRUE(bohrprofile[2]->selek);
    platform::keyState().set(platform::VK_LSHIFT, true);
    klick(2.5, 8);
    EXPECT_TRUE(bohrprofile[1]->selek && bohrprofile[2]->selek) << "Shift adds";
    klick(2.5, 8);
    EXPECT_FALSE(bohrprofile[1]->selek) << "Shift toggles";
    platform::keyState().clear();
    // An empty spot clears everything, and the mode stays on.
    klick(20, 8);
    EXPECT_FALSE(auswahl().istwasselektiert());
    EXPECT_TRUE(auswahl().aktiv());
    // A command outside the Edit group ends the mode and the selection.
    bohrprofile[1]->selek = true;
    blattdialogohneaenderung();
    EXPECT_FALSE(auswahl().aktiv());
    EXPECT_FALSE(bohrprofile[1]->selek);
}

TEST_F(Blattwerkzeuge, DragsMoveHorizontallyOrWithShiftInHeightAndUndoRestores)
{
    rks& p = blattprofil(1, 2);
    lrs& q = sondierung(1, 10);
    antwort(QStringLiteral("&OK"));
    befehlausfuehren(209);
    platform::keyState().set(platform::VK_LSHIFT, true);
    klick(2.5, 8);
    klick(11, 8);
    platform::keyState().clear();
    ASSERT_TRUE(p.selek && q.selek);
    datengesichert = true;
    ziehen(2.5, 8, 5.0, 9.0);
    EXPECT_NEAR(p.xpos, 4.5, 0.05);
    EXPECT_EQ(p.hoeheversatz, 0) << "without Shift only x changes";
    EXPECT_NEAR(q.xpos, 12.5, 0.05);
    EXPECT_FALSE(datengesichert);
    befehlausfuehren(201);
    ASSERT_GE(anzbohrprofile, 1);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2) << "one undo restores the drag";
    EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 10);

    // With Shift held at the press the heights follow.
    bohrprofile[1]->selek = true;
    auswahl().info(false);
    maus(M::LeftDown, 2.5, 8);
    platform::keyState().set(platform::VK_LSHIFT, true);
    maus(M::LeftDown, 2.5, 8);
    maus(M::Move, 3.5, 10);
    platform::keyState().clear();
    maus(M::LeftUp, 3.5, 10);
    EXPECT_NEAR(bohrprofile[1]->xpos, 3, 0.05);
    EXPECT_NEAR(bohrprofile[1]->hoeheversatz, 2, 0.05);

    // A press outside the selection is a click; a right press cancels a drag.
    maus(M::LeftDown, 30, 8);
    maus(M::Move, 32, 8);
    maus(M::LeftUp, 32, 8);
    EXPECT_FALSE(auswahl().istwasselektiert());
    bohrprofile[1]->selek = true;
    const float vorher = bohrprofile[1]->xpos;
    maus(M::LeftDown, 3.5, 8);
    maus(M::Move, 6, 8);
    maus(M::RightDown, 6, 8);
    maus(M::LeftUp, 6, 8);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, vorher) << "the right press ends the drag without a move";
}

TEST_F(Blattwerkzeuge, TypedMoveDeleteAndKeys)
{
    blattprofil(1, 2);
    blattprofil(2, 6);
    blattprofil(3, 10);
    auswahl().info(false);
    bohrprofile[1]->selek = bohrprofile[3]->selek = true;
    antwort(QStringLiteral("&OK"), {{2, QStringLiteral("1.5")}, {4, QStringLiteral("-2")}});
    befehlausfuehren(207);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 3.5);
    EXPECT_FLOAT_EQ(bohrprofile[1]->hoeheversatz, -2);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 6);
    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);

    // Delete with profiles 1 and 3 selected leaves the former second.
    auswahl().info(false);
    bohrprofile[1]->selek = bohrprofile[3]->selek = true;
    taste(platform::VK_DELETE);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BK 2"));
    EXPECT_EQ(bohrprofile[2]->bez, QString()) << "freed records hold defaults";
    befehlausfuehren(201);
    EXPECT_EQ(anzbohrprofile, 3);

    // Select all selects only a shown rod; delete then hides it.
    messlatte1->darstellen = 5;
    messlatte2->darstellen = 6;
    auswahl().info(false);
    taste('A', {platform::VK_CONTROL});
    EXPECT_TRUE(messlatte1->selek);
    EXPECT_FALSE(messlatte2->selek);
    taste(platform::VK_DELETE);
    EXPECT_EQ(messlatte1->darstellen, 6);
    EXPECT_EQ(anzbohrprofile, 0);
}

TEST_F(Blattwerkzeuge, CopyAndPasteCarryProfilesProbingsAndGauges)
{
    rks& p = blattprofil(1, 2);
    p.hoehetext = QStringLiteral(" 12,5 mNN");
    p.myguid = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    p.txtct1 = 1;
    p.txtli1[1].txtli = QStringLiteral("Probe");
    sondierung(1, 10);
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 20.0f, QStringLiteral("GWM 1"));
    auswahl().info(false);
    // Copy with nothing selected leaves the clipboard alone.
    {
        tklemmbrett alt;
        alt.plusstr(QStringLiteral("Fremd"));
        alt.schreiben(false);
    }
    befehlausfuehren(204);
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    EXPECT_EQ(ck.zeichenketten, QStringList({"Fremd"}));
    EXPECT_FALSE(auswahl().checkklemmbrett());

    taste('A', {platform::VK_CONTROL});
    taste('C', {platform::VK_CONTROL});
    ASSERT_TRUE(ck.lesen());
    EXPECT_EQ(ck.zeichenketten.first(), kRksKlemmbrettkopf);
    EXPECT_TRUE(ck.zeichenketten.contains(kLrsKlemmbrettkopf));
    EXPECT_TRUE(ck.zeichenketten.contains(QStringLiteral("Klemmbrett Pegel")));
    EXPECT_TRUE(ck.zeichenketten.contains(QStringLiteral(" 12,5 mNN"))) << "a number text is kept";
    EXPECT_FLOAT_EQ(p.myhoehe, 12.5f);
    EXPECT_TRUE(auswahl().checkklemmbrett());

    taste('V', {platform::VK_CONTROL});
    ASSERT_EQ(anzbohrprofile, 2);
    ASSERT_EQ(anzrammsondierungen, 2);
    ASSERT_EQ(anzmehrfachpegel, 2);
    const rks& neu = *bohrprofile[2];
    EXPECT_TRUE(neu.selek);
    EXPECT_FALSE(bohrprofile[1]->selek);
    EXPECT_EQ(neu.myguid, QString()) << "the pasted profile has no identifier";
    EXPECT_EQ(neu.bez, p.bez);
    EXPECT_FLOAT_EQ(neu.xpos, 2);
    EXPECT_FLOAT_EQ(neu.lage(1).tiefe, 5);
    EXPECT_EQ(neu.txtli1[1].txtli, QStringLiteral("Probe"));
    EXPECT_EQ(rammsondierungen[2]->sztab[3], 12);
    EXPECT_EQ(mehrfachpegel[2]->bez, QStringLiteral("GWM 1"));
    EXPECT_TRUE(auswahl().aktiv());
    // The copy's blocks are the original's (apart from the identifier).
    tklemmbrett a, b;
    rksputklemmbrett(*bohrprofile[1], a);
    rksputklemmbrett(*bohrprofile[2], b);
    a.zeichenketten.removeAll(p.myguid);
    b.zeichenketten.removeAll(QString());
    a.zeichenketten.removeAll(QString());
    EXPECT_EQ(a.zeichenketten, b.zeichenketten);

    // One undo takes the paste back; cut removes and copies.
    befehlausfuehren(201);
    EXPECT_EQ(anzbohrprofile, 1);
    auswahl().info(false);
    bohrprofile[1]->selek = true;
    taste('X', {platform::VK_CONTROL});
    EXPECT_EQ(anzbohrprofile, 0);
    ASSERT_TRUE(ck.lesen());
    EXPECT_EQ(ck.zeichenketten.first(), kRksKlemmbrettkopf);
}

TEST_F(Blattwerkzeuge, MalformedOrOversizedBlocksChangeNothingAndStopThePaste)
{
    blattprofil(1, 2);
    tklemmbrett ck;
    // A first line that is no header: nothing happens.
    ck.plusstr(QStringLiteral("Hallo"));
    ck.plusstr(kRksKlemmbrettkopf);
    auswahl().bloeckeladen(ck);
    EXPECT_EQ(anzbohrprofile, 1);
    // A profile block cut short, or with too many layers, is not counted.
    tklemmbrett gut;
    bohrprofile[1]->selek = true;
    auswahl().bloeckeschreiben(gut);
    for (int weg : {1, 40}) {
        tklemmbrett kurz;
        kurz.zeichenketten = gut.zeichenketten.mid(0, gut.zeichenketten.size() - weg);
        auswahl().bloeckeladen(kurz);
        EXPECT_EQ(anzbohrprofile, 1) << weg;
    }
    tklemmbrett viele = gut;
    const qsizetype i = viele.zeichenketten.indexOf(QStringLiteral("Sand")) - 2;
    // The layer count stands before the first layer's width.
    ASSERT_GT(i, 0);
    viele.zeichenketten[i - 1] = QStringLiteral("100000");
    auswahl().bloeckeladen(viele);
    EXPECT_EQ(anzbohrprofile, 1);

    // With 100 profiles the message comes once and the table after it is not read.
    for (int n = 2; n <= kProfileMax; ++n)
        blattprofil(n, 1);
    tklemmbrett zwei = gut;
    zwei.zeichenketten += gut.zeichenketten;
    QString text;
    meldung(&text);
    auswahl().bloeckeladen(zwei);
    EXPECT_TRUE(text.contains(QStringLiteral("Zu viele Bohrprofile bzw. Brunnen !!"))) << text.toStdString();
    EXPECT_EQ(anzbohrprofile, kProfileMax);
}

TEST_F(Blattwerkzeuge, MoveToolMovesOneObjectOrEverything)
{
    blattprofil(1, 2);
    antwort(QStringLiteral("&OK"));
    befehlausfuehren(320);
    ASSERT_TRUE(verschiebewerkzeug().aktiv());
    ziehen(2.5, 8, 5.0, 9.0);
    EXPECT_NEAR(bohrprofile[1]->xpos, 4.5, 0.05);
    EXPECT_EQ(bohrprofile[1]->hoeheversatz, 0);
    EXPECT_FALSE(verschiebewerkzeug().aktiv()) << "one move, then the tool is off";
    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);

    // With Shift the height follows.
    verschiebewerkzeug().info(false, 1);
    platform::keyState().set(platform::VK_LSHIFT, true);
    maus(M::LeftDown, 2.5, 8);
    platform::keyState().clear();
    maus(M::Move, 5, 9);
    maus(M::LeftUp, 5, 9);
    EXPECT_NEAR(bohrprofile[1]->xpos, 4.5, 0.05);
    EXPECT_NEAR(bohrprofile[1]->hoeheversatz, 1, 0.05);

    // A press on an empty spot switches the tool off without a snapshot.
    verschiebewerkzeug().info(false, 1);
    const int undos = rueckgaengig->anzahlundo();
    maus(M::LeftDown, 30, 8);
    EXPECT_FALSE(verschiebewerkzeug().aktiv());
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);

    // Everything: Shift keeps the heights, Ctrl the x positions.
    messlatte1->darstellen = 6;
    const float lattex = messlatte1->x;
    antwort(QStringLiteral("&OK"));
    befehlausfuehren(321);
    platform::keyState().set(platform::VK_LSHIFT, true);
    maus(M::LeftDown, 20, 5);
    platform::keyState().clear();
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::SizeWE) << "horizontal only";
    maus(M::LeftUp, 22, 8);
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::Arrow);
    EXPECT_NEAR(bohrprofile[1]->xpos, 6.5, 0.05);
    EXPECT_EQ(unterebildrand, 0);
    EXPECT_FLOAT_EQ(messlatte1->x, lattex) << "a hidden rod stays";
    verschiebewerkzeug().info(false, 2);
    platform::keyState().set(platform::VK_CONTROL, true);
    maus(M::LeftDown, 20, 5);
    platform::keyState().clear();
    maus(M::LeftUp, 25, 8);
    EXPECT_NEAR(bohrprofile[1]->xpos, 6.5, 0.05);
    EXPECT_NEAR(unterebildrand, -3, 0.05) << "a drag 3 units upwards lowers the lower edge by 3";
}

TEST_F(Blattwerkzeuge, MirroringCountingAndAligning)
{
    rks& p = blattprofil(1, 2);
    p.profilnachrechts = 6;
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 2.0f);
    mehrfachpegel[1]->hoeheversatz = 0;
    messlatte1->darstellen = 6;
    messlatte1->x = 2;
    lrs& q = sondierung(1, 1);
    q.tiefelireoh = 2;
    spiegelwahl = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    // An axis of 0 is refused; the dialog comes again; cancel there.
    antwort(QStringLiteral("&OK"), {{2, QStringLiteral("0")}});
    meldung(); // "Spiegelachse <= 0.0 !|"
    antwort(QStringLiteral("&Abbruch"));
    befehlausfuehren(322);
    EXPECT_FLOAT_EQ(p.xpos, 2);
    // Axis 5: profile 2 width 1 goes to 7, the gauge to 8, the hidden rod to 8.
    antwort(QStringLiteral("&OK"), {{2, QStringLiteral("5")}});
    befehlausfuehren(322);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 7);
    EXPECT_EQ(bohrprofile[1]->profilnachrechts, 5);
    EXPECT_FLOAT_EQ(mehrfachpegel[1]->xpos, 8);
    EXPECT_FLOAT_EQ(messlatte1->x, 8);
    EXPECT_EQ(rammsondierungen[1]->tiefelireoh, 2) << "depth side 2 stays";
    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2) << "one undo";

    // The offset count.
    EXPECT_EQ(hoehenversatzzahl(), 0);
    bohrprofile[1]->hoeheversatz = 1;
    messlatte1->hoeheversatz = 2;
    EXPECT_EQ(hoehenversatzzahl(), 2);
    QString text;
    meldung(&text);
    befehlausfuehren(316);
    EXPECT_TRUE(text.contains(QStringLiteral("2 Objekte mit Höhenversatz !"))) << text.toStdString();

    // Equal spacing: 0, 10, 11 -> 0, 5.5, 11; fit with four objects up to 10 -> 13.
    rechterrand = 100;
    anzmehrfachpegel = 0;
    anzrammsondierungen = 0;
    blattprofil(1, 0);
    blattprofil(2, 10);
    blattprofil(3, 11);
    Ausrichtung& a = ausrichtung();
    EXPECT_TRUE(a.horizontalausrichten(0));
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 5.5);
    EXPECT_FLOAT_EQ(bohrprofile[3]->xpos, 11);
    blattprofil(4, 3);
    bohrprofile[2]->xpos = 10;
    bohrprofile[3]->xpos = 9;
    EXPECT_TRUE(a.horizontalausrichten(1));
    EXPECT_DOUBLE_EQ(rechterrand, 13);
    anzbohrprofile = 1;
    const int undos = rueckgaengig->anzahlundo();
    EXPECT_FALSE(a.horizontalausrichten(0)) << "one object alone stays";
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    bohrprofile[1]->xpos = 0;
    EXPECT_TRUE(a.horizontalausrichten(1));
    EXPECT_DOUBLE_EQ(rechterrand, 1);

    // Vertical: the upper edge with distance 0 meets the highest top; the
    // lower edge with 2 lies 2 below the lowest base; a vertical type with
    // no room for a drawing area is refused.
    bohrprofile[1]->hoeheversatz = 0;
    a.vabstand = 0;
    EXPECT_TRUE(a.vertikalausrichten(1));
    const double H = holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000;
    EXPECT_NEAR(unterebildrand + H, 10, 1e-9);
    a.vabstand = 2;
    EXPECT_TRUE(a.vertikalausrichten(2));
    EXPECT_NEAR(unterebildrand, 3, 1e-9);
    // Scale step 100 with a span equal to the area at 1:100 steps on to 1:200.
    bohrprofile[1]->lage(1).tiefe = float(0.8 * 297 * 100 / 1000.0);
    a.vmasstabfaktor = 100;
    EXPECT_TRUE(a.vertikalausrichten(4));
    EXPECT_DOUBLE_EQ(massstaby, 200);
    relrandunten = relrandoben = 0.5;
    EXPECT_FALSE(a.vertikalausrichten(4));
}

// A refused mirror axis used to leave the snapshot taken before the check,
// so closing the dialog then added an undo step that changed nothing. Only
// an accepted axis takes a step now, one for the whole mirroring.
TEST_F(Blattwerkzeuge, ARefusedMirrorAxisLeavesNoUndoStep)
{
    rks& p = blattprofil(1, 2);
    spiegelwahl = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    const int vorher = rueckgaengig->anzahlundo();
    for (const char* achse : {"0", "-1", "1000"}) {
        SCOPED_TRACE(achse);
        QString text;
        antwort(QStringLiteral("&OK"), {{2, QString::fromLatin1(achse)}});
        meldung(&text);
        antwort(QStringLiteral("&Abbruch"));
        befehlausfuehren(322);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Spiegelachse"))) << text.toStdString();
        EXPECT_FLOAT_EQ(p.xpos, 2);
        EXPECT_EQ(rueckgaengig->anzahlundo(), vorher);
    }
    // Refused twice, then accepted: one step, and undo gives the start back.
    antwort(QStringLiteral("&OK"), {{2, QStringLiteral("0")}});
    meldung();
    antwort(QStringLiteral("&OK"), {{2, QStringLiteral("1000")}});
    meldung();
    antwort(QStringLiteral("&OK"), {{2, QStringLiteral("5")}});
    befehlausfuehren(322);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 7);
    EXPECT_EQ(rueckgaengig->anzahlundo(), vorher + 1);
    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_EQ(rueckgaengig->anzahlundo(), vorher);
}

TEST_F(Blattwerkzeuge, AlignmentFormThroughTheDispatcher)
{
    rechterrand = 100;
    blattprofil(1, 0);
    blattprofil(2, 10);
    blattprofil(3, 11);
    /// Clicks the controls with these texts in turn, with edits set first.
    auto form = [](QStringList texte, std::vector<std::pair<QString, QString>> edits = {}) {
        platform::queueResponder([texte, edits](platform::ModalRequest& r) {
            auto* w = static_cast<platform::TemplateDialog*>(r.object);
            for (const auto& [neben, text] : edits)
                w->setText(100 + nummer(neben) + 1, text);
            for (const QString& t : texte) {
                EXPECT_NE(nummer(t), 0) << t.toStdString();
                w->click(100 + nummer(t));
            }
            return 0;
        });
    };
    // Equal spacing and the upper edge, one after the other, each one undo step.
    form({QStringLiteral("horizontal &gleicher Abstand"), QStringLiteral("am &oberen Rand ausrichten"),
          QStringLiteral("&OK")});
    const int undos = rueckgaengig->anzahlundo();
    befehlausfuehren(402);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 5.5);
    const double H = holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000;
    EXPECT_NEAR(unterebildrand + H, 10, 1e-9);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 2);
    befehlausfuehren(201);
    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 10);
    EXPECT_DOUBLE_EQ(unterebildrand, 0);

    // A scale step below 1 keeps the form open with its message and changes
    // nothing; the same showing is then cancelled.
    form({QStringLiteral("nicht &horizontal ausrichten"), QStringLiteral("&mittig ausrichten mit Maßstab"),
          QStringLiteral("&OK"), QStringLiteral("&Abbruch")},
         {{QStringLiteral("Vielfaches Maßstab"), QStringLiteral("0.5")}});
    QString text;
    meldung(&text);
    befehlausfuehren(402);
    EXPECT_TRUE(text.contains(QStringLiteral("< 1.0!!"))) << text.toStdString();
    EXPECT_DOUBLE_EQ(massstaby, 100);
    EXPECT_DOUBLE_EQ(unterebildrand, 0);
}

TEST_F(Blattwerkzeuge, RodsAreHitFromHalfTheirWidthLeftAndAFullGaugeTableRefusesThePaste)
{
    // Rod 1 at x 2, width 0.2, from 2 to 10: hit from 1.9 to 2.2.
    messlatte1->darstellen = 5;
    messlatte1->x = 2;
    messlatte1->breite = 0.2f;
    messlatte1->oben = 10;
    messlatte1->unten = 2;
    messlatte1->hoeheversatz = 0;
    verschiebewerkzeug().info(false, 1);
    maus(M::LeftDown, 1.93, 5);
    maus(M::LeftUp, 2.93, 5);
    EXPECT_NEAR(messlatte1->x, 3, 0.05);
    verschiebewerkzeug().info(false, 1);
    maus(M::LeftDown, 2.5, 5);
    EXPECT_FALSE(verschiebewerkzeug().aktiv()) << "right of the full width nothing is hit";
    messlatte1->darstellen = 6;
    verschiebewerkzeug().info(false, 1);
    maus(M::LeftDown, 3.05, 5);
    EXPECT_FALSE(verschiebewerkzeug().aktiv()) << "a hidden rod is never hit";

    // Every gauge object in use: the gauge block is refused with its message.
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f);
    mehrfachpegel[1]->allesmarkieren();
    tklemmbrett ck;
    auswahl().bloeckeschreiben(ck);
    anzmehrfachpegel = anzpegelobjekte;
    QString text;
    meldung(&text);
    auswahl().bloeckeladen(ck);
    EXPECT_TRUE(text.contains(QStringLiteral("Zu viele Mehrfachpegel!!"))) << text.toStdString();
    EXPECT_EQ(anzmehrfachpegel, anzpegelobjekte);
}

TEST_F(Blattwerkzeuge, LayerPolygonsAreSelectedCopiedPastedAndMirroredWithTheOtherKinds)
{
    ASSERT_NE(schichtpolygone, nullptr);
    schichtpolygone->setzeanzahl(1);
    rschichtpolygon& p = schichtpolygone->polygon(1);
    p = rschichtpolygon{};
    for (const auto& [x, y] : {std::pair{20.0, 2.0}, {26.0, 2.0}, {26.0, 6.0}, {20.0, 6.0}}) {
        ++p.anzpkte;
        p.x[p.anzpkte] = x;
        p.y[p.anzpkte] = y;
    }
    p.bodart[1] = 812;
    // A line break inside a text becomes a blank: it cannot split its line.
    p.txt1 = QStringLiteral("oben\nunten");
    blattprofil(1, 2);
    auswahl().info(false);
    klick(23, 4);
    EXPECT_TRUE(schichtpolygone->istselektiert(1));
    EXPECT_FALSE(bohrprofile[1]->selek);
    taste('C', {platform::VK_CONTROL});
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    EXPECT_EQ(ck.zeichenketten.value(0), QStringLiteral("Klemmbrett Polygon"));
    taste('V', {platform::VK_CONTROL});
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    EXPECT_TRUE(schichtpolygone->istselektiert(2));
    EXPECT_EQ(schichtpolygone->polygon(2).bodart[1], 812);
    EXPECT_EQ(schichtpolygone->polygon(2).txt1, QStringLiteral("oben unten"));
    EXPECT_DOUBLE_EQ(schichtpolygone->polygon(2).x[3], 26);
    // Mirrored about 20 with everything else: x 26 goes to 14.
    spiegelnum(20);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[2], 14, 1e-9);
}

TEST_F(Blattwerkzeuge, TheEditMenuAndTheUndoButtonsFollowSelectionClipboardAndUndo)
{
    // State of an Edit item on the built bar (false when it is missing).
    auto an = [](int id) {
        for (const platform::MenuPopup& m : hhauptfenster->menuBar())
            for (const platform::MenuItem& i : m.items)
                if (i.id == id)
                    return i.enabled;
        ADD_FAILURE() << "no menu item " << id;
        return false;
    };
    auto knopf = [](int nr) { return smarty->fenster()->buttonEnabled(nr); };
    ASSERT_GE(hhauptfenster->menuBar().size(), 2u);
    EXPECT_EQ(hhauptfenster->menuBar()[1].title.trimmed(), QStringLiteral("&Bearbeiten"));
    ASSERT_NE(smarty->fenster(), nullptr);
    const int undoknopf = smarty->getundobuttonnr(), redoknopf = smarty->getredobuttonnr();
    ASSERT_GT(undoknopf, 0);
    ASSERT_GT(redoknopf, 0);

    // A fresh document: nothing to undo, nothing selected, nothing to paste.
    blattprofil(1, 2);
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    for (int id : {201, 202, 203, 204, 205, 206, 207})
        EXPECT_FALSE(an(id)) << id;
    for (int id : {208, 209, 210})
        EXPECT_TRUE(an(id)) << id;
    EXPECT_FALSE(knopf(undoknopf));
    EXPECT_FALSE(knopf(redoknopf));

    // Select all from the menu: cut, copy, delete and move come on; copy
    // from the menu: paste comes on.
    ASSERT_TRUE(hhauptfenster->triggerMenuItem(208));
    for (int id : {203, 204, 206, 207})
        EXPECT_TRUE(an(id)) << id;
    EXPECT_FALSE(an(205));
    ASSERT_TRUE(hhauptfenster->triggerMenuItem(204));
    EXPECT_TRUE(an(205));
    // Another program's text on the clipboard: nothing to paste again.
    platform::clipboardSetText(QStringLiteral("fremd"));
    EXPECT_FALSE(an(205));

    // A typed move: undo comes on (menu and button); undo: redo comes on.
    antwort(QStringLiteral("&OK"), {{2, QStringLiteral("1")}, {4, QStringLiteral("0")}});
    ASSERT_TRUE(hhauptfenster->triggerMenuItem(207));
    hclientfenster->paintPending();
    EXPECT_TRUE(an(201));
    EXPECT_TRUE(knopf(undoknopf));
    EXPECT_FALSE(an(202));
    smarty->fenster()->simulateClick(undoknopf, true);
    hclientfenster->paintPending();
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_FALSE(an(201));
    EXPECT_FALSE(knopf(undoknopf));
    EXPECT_TRUE(an(202));
    EXPECT_TRUE(knopf(redoknopf));
    // A document loaded again rebuilds bar and toolbar with the same states.
    menuneuaufbauen();
    smarty->createikons(12, 0);
    EXPECT_FALSE(an(201));
    EXPECT_FALSE(knopf(smarty->getundobuttonnr()));
    EXPECT_TRUE(an(202));
}

TEST_F(Blattwerkzeuge, TheMoveToolDragsTheLegendsAndNamesTheOneUnderThePointer)
{
    // The pixel nearest to a sheet point in millimetres (the mapping is separable).
    auto pixel = [](double mx, double my, int& px, int& py) {
        double bestx = 1e9, besty = 1e9;
        for (int i = 0; i < 800; ++i) {
            Blattpunkt p;
            ASSERT_TRUE(pixelzumillimeter(i, i * 600 / 800, p));
            if (std::abs(p.x - mx) < bestx)
                bestx = std::abs(p.x - mx), px = i;
        }
        for (int j = 0; j < 600; ++j) {
            Blattpunkt p;
            ASSERT_TRUE(pixelzumillimeter(px, j, p));
            if (std::abs(p.y - my) < besty)
                besty = std::abs(p.y - my), py = j;
        }
    };
    // Each legend shown with its box from 20 to 60 mm; a drag from its middle
    // by 10 mm to the right and 5 mm up moves its lower left corner so.
    auto kasten = [](tlegendenkasten& k) {
        k.xllegende = k.yulegende = 20;
        k.xrlegende = k.yolegende = 60;
        k.xleg = 22;
        k.yleg = 58;
        k.legrandlinks = -2;
        k.legrandoben = 2;
    };
    // The lower left corner the next drawing gives the box (it grows from the anchor).
    auto ecke = [](const tlegendenkasten& k, double& x, double& y) {
        x = k.xleg + k.legrandlinks;
        y = k.yleg + k.legrandoben - (k.yolegende - k.yulegende);
    };
    ASSERT_TRUE(bodkonlegende && allgemeinlegende && textlegende);
    struct Fall {
        const char* name;
        std::function<void()> zeigen;
        std::function<void(double&, double&)> ecke;
        std::function<void()> verbergen;
    };
    const Fall faelle[] = {
        {"Bodenarten und Konsistenzen",
         [] {
             bodkonlegende->mitlegende = 5;
             bodkonlegende->links = 20;
             bodkonlegende->oben = 60;
             bodkonlegende->lbreite = bodkonlegende->lhoehe = 40;
         },
         [](double& x, double& y) { bodkonlegende->getxy(x, y); }, [] { bodkonlegende->mitlegende = 6; }},
        {"Legende Allgemein",
         [&] {
             allgemeinlegende->boollegende = 5;
             kasten(*allgemeinlegende);
         },
         [&](double& x, double& y) { ecke(*allgemeinlegende, x, y); }, [] { allgemeinlegende->boollegende = 6; }},
        {"Legende Freie Texte",
         [&] {
             textlegende->boollegende = 5;
             kasten(*textlegende);
         },
         [&](double& x, double& y) { ecke(*textlegende, x, y); }, [] { textlegende->boollegende = 6; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.zeigen();
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        pixel(40, 40, x1, y1);
        pixel(50, 45, x2, y2);
        verschiebewerkzeug().info(false, 1);
        hclientfenster->sendMouse(M::Move, x1, y1);
        EXPECT_EQ(hhauptfenster->statusText(3), QString::fromUtf8(f.name));
        hclientfenster->sendMouse(M::LeftDown, x1, y1);
        hclientfenster->sendMouse(M::Move, x2, y2);
        hclientfenster->sendMouse(M::LeftUp, x2, y2);
        double x = 0, y = 0;
        f.ecke(x, y);
        Blattpunkt a, b;
        pixelzumillimeter(x1, y1, a);
        pixelzumillimeter(x2, y2, b);
        EXPECT_NEAR(x, 20 + (b.x - a.x), 1e-6);
        EXPECT_NEAR(y, 20 + (b.y - a.y), 1e-6);
        EXPECT_NEAR(x, 30, 1.0);
        EXPECT_NEAR(y, 25, 1.0);
        f.verbergen();
    }
}
