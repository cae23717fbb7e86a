// The measured-value diagrams on the sheet and in their editor, checked from
// what a user does and sees: clicks on and around a diagram (and exactly on
// its edges), the move tool's grip, moves and their undo, the editor's
// chooser, the limit of 30 diagrams when the first or the last is deleted,
// the dialogs closed with Escape, the length unit in the base data, the
// undo command after each kind of edit and the document round trip of
// values set through the dialogs.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/messwert.h"
#include "dialogs/statusbar.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "sep/blockzeilen.h"

#include "tests/diagrams/messnutzer.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;
using messnutzer::feld;
using messnutzer::klick;
using messnutzer::s;
using messnutzer::tippen;

using messnutzer::blanks;
using messnutzer::Zeile;
using messnutzer::zeilen;

/// The measured-value block as the document would hold it now (the saved
/// mark is left as it was).
QByteArray block()
{
    const bool vorher = messwert->save;
    Speicherziel z;
    messwert->speichern(z, false);
    messwert->save = vorher;
    return z.daten();
}

class MessRahmenPruefung : public messnutzer::MessTest
{
  protected:
    void TearDown() override
    {
        laengeneinheit = 0;
        MessTest::TearDown();
    }

    /// The next dialog: `vorher` acts on it, then Escape (or the close box).
    void escape(std::function<void(TemplateDialog&)> vorher = {})
    {
        platform::queueResponder([this, vorher](platform::ModalRequest& r) {
            auto& d = antwort::fenster(r);
            Gezeigt g;
            g.art = r.kind;
            g.titel = d.title();
            for (int id : d.ids())
                g.texte << d.text(id);
            p.push_back(g);
            if (vorher)
                vorher(d);
            d.pressEscape();
            return 0;
        });
    }

    /// The next colour dialog answers with `rgb`.
    void farbe(quint32 rgb)
    {
        platform::queueResponder([rgb](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
            static_cast<platform::ColorDialogRequest*>(r.object)->rgb = rgb;
            return 1;
        });
    }

    /// Boxes shown with the title "Fehler".
    std::vector<Gezeigt> fehler() const
    {
        std::vector<Gezeigt> f;
        for (const Gezeigt& g : p)
            if (g.titel == QStringLiteral("Fehler"))
                f.push_back(g);
        return f;
    }

    // --- The sheet mapping for the click tests -----------------------------

    /// A mapping of the sheet to the world x 0..200, y 50..150, set as the
    /// scene paint would set it.
    Diagrammabbildung abbildung() const
    {
        Diagrammabbildung a;
        a.verhaelt = 1;
        a.blbr = 420;
        a.blho = 297;
        a.xpa = 0.1;
        a.ypa = 0.1;
        a.xpb = 0.9;
        a.ypb = 0.9;
        a.xma = 0;
        a.yma = 50;
        a.xmb = 200;
        a.ymb = 150;
        return a;
    }

    /// Sets the mapping and finds a client pixel whose world point lies well
    /// inside the world window, away from its borders.
    void karte()
    {
        messwert->setzegrundwerte(abbildung());
        messwert->calcxypp();
        for (int i = 0; i < 4000 && px < 0; i += 7)
            for (int j = 0; j < 4000; j += 7) {
                double x = 0, y = 0;
                messwert->mauszuwelt(i, j, x, y);
                if (x > 60 && x < 140 && y > 80 && y < 120) {
                    px = i;
                    py = j;
                    break;
                }
            }
        ASSERT_GE(px, 0) << "no pixel inside the world window";
        messwert->mauszuwelt(px, py, wx, wy);
        double x2 = 0, y2 = 0;
        messwert->mauszuwelt(px + 1, py + 1, x2, y2);
        ASSERT_GT(x2, wx) << "the mapping does not separate neighbouring pixels";
        ASSERT_LT(y2, wy) << "a pixel lower down must lie lower in the world";
    }

    /// The status-mode hit test at the chosen pixel: what part 3 of the
    /// status bar says, whether it was the body, and the result.
    struct Status {
        bool ergebnis;
        bool getroffen;
        QString text;
    };
    Status status()
    {
        statusbar->setzetext(QString(), 3, 1);
        bool getroffen = true;
        const bool e = messwert->finden(getroffen, px, py, true);
        return {e, getroffen, statusbar->holetext(3)};
    }

    int px = -1, py = -1;
    double wx = 0, wy = 0;
};

// ---------------------------------------------------------------------------
// Clicks on the sheet

// A point exactly on an edge of a diagram hits nothing of it: with a second
// diagram under that point the search goes on to the second one; alone,
// nothing is found. A point inside both finds the lower-numbered one.
TEST_F(MessRahmenPruefung, PointOnAnEdgeFallsThroughToTheNextDiagram)
{
    karte();
    messwert->anzdiagramme = 2;
    // Diagram 2 holds the point well inside.
    messwert->rec(2).g = {.links = wx - 5, .oben = wy + 5, .doben = 0, .breite = 10, .hoehe = 10};

    // Edges placed exactly on the world point (exact in floating point:
    // the differences below are exact for these magnitudes).
    const double ob = wy + 2, lk = wx - 4;
    struct Fall {
        const char* name;
        Diagrammgeometrie g;
    };
    const Fall faelle[] = {
        {"upper edge", {.links = wx - 1, .oben = wy, .doben = 0, .breite = 2, .hoehe = 2}},
        {"upper edge through the offset", {.links = wx - 1, .oben = wy - 3, .doben = 3, .breite = 2, .hoehe = 2}},
        {"lower edge", {.links = wx - 1, .oben = ob, .doben = 0, .breite = 2, .hoehe = ob - wy}},
        {"left edge", {.links = wx, .oben = wy + 1, .doben = 0, .breite = 2, .hoehe = 2}},
        {"right edge", {.links = lk, .oben = wy + 1, .doben = 0, .breite = wx - lk, .hoehe = 2}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messwert->rec(1).g = f.g;
        const Diagrammgeometrie& g = messwert->rec(1).g;
        ASSERT_TRUE(g.obenkante() == wy || g.untenkante() == wy || g.links == wx || g.links + g.breite == wx)
            << "the case does not put an edge on the point";
        messwert->anzdiagramme = 2;
        Status st = status();
        EXPECT_TRUE(st.ergebnis);
        EXPECT_TRUE(st.getroffen);
        EXPECT_EQ(st.text, QStringLiteral("Messwertdiagramm 2: Messwerte"));
        EXPECT_FALSE(messwert->selektieren(wx, wy) && messwert->istselektiert(1)) << "an edge selected diagram 1";
        messwert->deselektieren();

        messwert->anzdiagramme = 1;
        st = status();
        EXPECT_FALSE(st.ergebnis) << s(st.text);
        EXPECT_FALSE(st.getroffen);
        EXPECT_FALSE(messwert->selektieren(wx, wy));
    }

    // Both hold the point: the lower number wins, in the hit test, the
    // selection and the move tool.
    messwert->anzdiagramme = 2;
    messwert->rec(1).g = {.links = wx - 1, .oben = wy + 1, .doben = 0, .breite = 2, .hoehe = 2};
    const Status st = status();
    EXPECT_EQ(st.text, QStringLiteral("Messwertdiagramm 1: Messwerte"));
    EXPECT_TRUE(messwert->selektieren(wx, wy));
    EXPECT_TRUE(messwert->istselektiert(1));
    EXPECT_FALSE(messwert->istselektiert(2));
    EXPECT_EQ(messwert->findenfuerverschieben(px, py, abbildung(), false).idia, 1);
}

// Above and below a diagram (within its width) the status bar names the base
// data and the diagram; the body counts as a hit, the rest does not. The
// number in the text is the diagram's own.
TEST_F(MessRahmenPruefung, StatusBarNamesTheZoneOfTheRightDiagram)
{
    karte();
    messwert->anzdiagramme = 3;
    // Diagrams 1 and 2 stand elsewhere on the sheet.
    messwert->rec(1).g = {.links = wx + 20, .oben = wy, .doben = 0, .breite = 4, .hoehe = 2};
    messwert->rec(2).g = {.links = wx - 30, .oben = wy, .doben = 0, .breite = 4, .hoehe = 2};
    struct Fall {
        const char* name;
        double oben, doben;
        bool getroffen;
        const char* text;
    };
    const Fall faelle[] = {
        {"body", wy + 1, 0, true, "Messwertdiagramm 3: Messwerte"},
        {"far above", wy - 40, 0, false, "Messwertdiagramm 3: Grunddaten"},
        {"just above through the offset", wy + 10, -10.25, false, "Messwertdiagramm 3: Grunddaten"},
        {"far below", wy + 50, 0, false, "Messwertdiagramm 3"},
        {"just below", wy + 2.25, 0, false, "Messwertdiagramm 3"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messwert->rec(3).g = {.links = wx - 1.5, .oben = f.oben, .doben = f.doben, .breite = 3, .hoehe = 2};
        const Status st = status();
        EXPECT_TRUE(st.ergebnis);
        EXPECT_EQ(st.getroffen, f.getroffen);
        EXPECT_EQ(st.text, QString::fromUtf8(f.text));
    }
    // Outside every diagram's width: nothing.
    messwert->rec(3).g.links = wx + 0.5;
    EXPECT_FALSE(status().ergebnis);
}

// A click (not for the status bar) opens what the zone names: the values
// dialog of that diagram in its body, its base data above it, and below it
// the item dialog of that diagram, which ends the editor when it is done
// (no chooser follows).
TEST_F(MessRahmenPruefung, ClickOpensTheDialogOfItsZone)
{
    neue(2);
    einfuegen(QStringLiteral("1\t10\r\n2\t20\r\n3\t30\r\n"), QStringLiteral("Nr. 2"));
    messwert->rec(2).diagrammname = QStringLiteral("Bohrung 7");
    karte();
    messwert->rec(1).g = {.links = wx + 20, .oben = wy, .doben = 0, .breite = 4, .hoehe = 2};
    const twerte_umesswer vorher = messwert->rec(2);
    const QByteArray blockvorher = block();

    auto klickauf = [&](double oben) {
        messwert->rec(2).g = {.links = wx - 1, .oben = oben, .doben = 0, .breite = 2, .hoehe = 2};
        bool getroffen = false;
        return messwert->finden(getroffen, px, py, false);
    };
    // An extra answer that must stay unused: nothing more is shown.
    auto nichtsmehr = [&] {
        EXPECT_EQ(platform::pendingResponders(), 1) << "something more was shown: " << verlauf(p);
        platform::clearResponders();
    };

    // Body: the values dialog of diagram 2 (three pairs).
    p.clear();
    QString zaehler;
    dann(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.text(id).contains(QStringLiteral("Messwerte ändern")))
                zaehler = d.text(id).trimmed();
        EXPECT_EQ(zeilen(d).size(), 3u);
    });
    escape();
    EXPECT_TRUE(klickauf(wy + 1));
    nichtsmehr();
    EXPECT_EQ(zaehler, QStringLiteral("3 Messwerte ändern"));

    // Above: the base data of diagram 2.
    p.clear();
    QString titel;
    dann(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { titel = d.title(); });
    escape();
    EXPECT_TRUE(klickauf(wy - 5));
    nichtsmehr();
    EXPECT_EQ(titel, QStringLiteral("Messwertdiagramm: Bohrung 7"));

    // Below: the item dialog of diagram 2, and nothing after "&fertig".
    p.clear();
    QString teil1;
    dann(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        teil1 = statusbar->holetext(1);
        EXPECT_NE(steuerelement(d, QStringLiteral("&duplizieren")), 0) << "not the item dialog";
    });
    escape();
    EXPECT_TRUE(klickauf(wy + 5));
    nichtsmehr();
    EXPECT_EQ(teil1, QStringLiteral("Messwertdiagramm: Bohrung 7"));
    EXPECT_EQ(messwert->anzdiagramme, 2);

    // None of the three changed a value of the diagram.
    messwert->rec(2).g = vorher.g;
    EXPECT_EQ(block(), blockvorher);
}

// The move tool's grip: the diagram under the mouse with its box, the left
// edge relative to the mouse, and the lower edge (without Shift) or the
// mouse height and the lower edge relative to it (with Shift). A miss
// leaves the diagram number 0.
TEST_F(MessRahmenPruefung, MoverGripsTheBoxWithAndWithoutShift)
{
    karte();
    messwert->anzdiagramme = 2;
    messwert->rec(1).g = {.links = wx + 10, .oben = wy, .doben = 0, .breite = 4, .hoehe = 2};
    messwert->rec(2).g = {.links = wx - 1.5, .oben = wy + 0.5, .doben = 0.25, .breite = 3, .hoehe = 2.5};
    const double unten = wy + 0.5 + 0.25 - 2.5;

    Diagrammtreffer t = messwert->findenfuerverschieben(px, py, abbildung(), false);
    double x = 0, y = 0;
    messwert->mauszuwelt(px, py, x, y);
    EXPECT_NEAR(x, wx, 1e-9) << "the move tool's mapping differs from the hit test's";
    EXPECT_NEAR(y, wy, 1e-9);
    EXPECT_EQ(t.idia, 2);
    EXPECT_NEAR(t.x1, wx, 1e-9);
    EXPECT_NEAR(t.y1, unten, 1e-9) << "without Shift the grip is the lower edge";
    EXPECT_NEAR(t.dx, 3, 1e-12);
    EXPECT_NEAR(t.dy, 2.5, 1e-12);
    EXPECT_NEAR(t.dxdelta, -1.5, 1e-9);
    EXPECT_EQ(t.dydelta, 0) << "without Shift the vertical grip offset is left alone";

    t = messwert->findenfuerverschieben(px, py, abbildung(), true);
    EXPECT_EQ(t.idia, 2);
    EXPECT_NEAR(t.y1, wy, 1e-9) << "with Shift the grip is the mouse height";
    EXPECT_NEAR(t.dydelta, unten - wy, 1e-9);
    EXPECT_NEAR(t.dxdelta, -1.5, 1e-9);

    // On the lower edge: no grip.
    const double ob = wy + 2;
    messwert->rec(2).g = {.links = wx - 1, .oben = ob, .doben = 0, .breite = 2, .hoehe = ob - wy};
    EXPECT_EQ(messwert->findenfuerverschieben(px, py, abbildung(), false).idia, 0);
    messwert->anzdiagramme = 0;
    EXPECT_EQ(messwert->findenfuerverschieben(px, py, abbildung(), true).idia, 0);
}

// ---------------------------------------------------------------------------
// Moving

// A move shifts only the selected diagrams and is remembered per diagram:
// a diagram moved earlier keeps its step while another is moved, and one
// undo takes back the step of each. The entered elevation never changes;
// after forgetting the steps nothing is undone. A moved diagram keeps its
// offset through the document.
TEST_F(MessRahmenPruefung, MovesAreRememberedPerDiagramAndKeepTheElevation)
{
    messwert->anzdiagramme = 3;
    for (int k = 1; k <= 3; ++k)
        messwert->rec(k).g = {.links = 10.0 * k, .oben = 100.0 + k, .doben = 0.5, .breite = 4, .hoehe = 2};

    messwert->rec(1).g.selek = true;
    messwert->adddxdy(1.5, -2);
    messwert->deselektieren();
    messwert->rec(2).g.selek = true;
    messwert->adddxdy(-3, 4.25);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.links, 11.5);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.doben, -1.5);
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.links, 17);
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.doben, 4.75);
    EXPECT_DOUBLE_EQ(messwert->rec(3).g.links, 30) << "unselected diagrams stay";
    for (int k = 1; k <= 3; ++k)
        EXPECT_DOUBLE_EQ(messwert->rec(k).g.oben, 100 + k) << "a move changed the entered elevation";

    // The offset and the elevation go through the document separately.
    const QByteArray bewegt = block();
    {
        Speicherquelle q(bewegt);
        tmesswert b;
        b.laden(q, false);
        EXPECT_DOUBLE_EQ(b.rec(2).g.doben, 4.75);
        EXPECT_DOUBLE_EQ(b.rec(2).g.oben, 102);
        EXPECT_FALSE(b.undogeht()) << "a read document has no move to undo";
    }

    ASSERT_TRUE(messwert->undogeht());
    messwert->doundo();
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(messwert->rec(k).g.links, 10.0 * k);
        EXPECT_DOUBLE_EQ(messwert->rec(k).g.doben, 0.5);
        EXPECT_DOUBLE_EQ(messwert->rec(k).g.oben, 100 + k);
    }
    EXPECT_FALSE(messwert->undogeht());

    messwert->adddxdy(2, 2);
    messwert->nullundo();
    EXPECT_FALSE(messwert->undogeht());
    messwert->doundo();
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.links, 22) << "a forgotten step was undone";

    // Marking everything marks the free places too, but they are never hit.
    messwert->rec(4).g = {.links = 500, .oben = 500, .doben = 0, .breite = 4, .hoehe = 2};
    messwert->allesmarkieren();
    EXPECT_TRUE(messwert->istselektiert(3));
    EXPECT_FALSE(messwert->selektieren(502, 499)) << "a free place was hit";
    EXPECT_TRUE(messwert->istselektiert(4));
}

// Mirroring keeps the width and the elevations; shifting all moves every
// diagram, selected or not, and leaves no step to undo.
TEST_F(MessRahmenPruefung, MirrorAndShiftAllKeepBoxesWhole)
{
    messwert->anzdiagramme = 2;
    messwert->rec(1).g = {.links = 2, .oben = 50, .doben = 1, .breite = 3, .hoehe = 2};
    messwert->rec(2).g = {.links = 12, .oben = 40, .doben = 0, .breite = 5.5, .hoehe = 4};
    messwert->spiegeln(10);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.links, 15);
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.links, 2.5);
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.breite, 5.5);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.oben, 50);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.doben, 1);
    messwert->rec(1).g.selek = true;
    messwert->allexsetzen(-2.5);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.links, 12.5);
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.links, 0);
    EXPECT_FALSE(messwert->undogeht());
}

// ---------------------------------------------------------------------------
// The editor

// The chooser: its title and text, "zur &Menüleiste" as the default button,
// and one button per diagram in three columns, row by row.
TEST_F(MessRahmenPruefung, ChooserShowsTheDiagramsInThreeColumns)
{
    neue(7);
    std::vector<platform::PixelRect> knoepfe;
    QString titel, text;
    bool standard = false;
    dann(QStringLiteral("zur &Menüleiste"), [&](TemplateDialog& d) {
        titel = d.title();
        standard = d.isDefaultButton(steuerelement(d, QStringLiteral("zur &Menüleiste")));
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Text)
                text = d.text(id);
        for (int k = 1; k <= 7; ++k) {
            const int id = steuerelement(d, QStringLiteral("Nr. %1").arg(k));
            ASSERT_NE(id, 0) << k;
            knoepfe.push_back(d.rect(id));
        }
    });
    befehl(310);
    EXPECT_EQ(titel, QStringLiteral("Messwertdiagramm"));
    EXPECT_EQ(text.trimmed(), QStringLiteral("Editor Messwertdiagramme"));
    EXPECT_TRUE(standard);
    ASSERT_EQ(knoepfe.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k + 1);
        const auto& b = knoepfe[k];
        if (k % 3)
            EXPECT_GT(b.x, knoepfe[k - 1].x + knoepfe[k - 1].width / 2) << "not beside its left neighbour";
        if (k % 3)
            EXPECT_EQ(b.y, knoepfe[k - 1].y) << "not in the row of its left neighbour";
        if (k >= 3) {
            EXPECT_EQ(b.x, knoepfe[k - 3].x) << "not in the column of the one above";
            EXPECT_GT(b.y, knoepfe[k - 3].y);
        }
    }
}

// Deleting with 30 diagrams: the first, through the editor; the others move
// down with their data; a new diagram takes the freed place 30 from the
// settings of the former last one with its name padded and no values; the
// next one is refused with the error box and a beep. Deleting the last
// leaves a blank name for the next new one; a duplicate fills place 30.
TEST_F(MessRahmenPruefung, DeletingAtThirtyFreesThePlaceForOneMore)
{
    neue(kMaxDiagramme);
    ASSERT_EQ(messwert->anzdiagramme, kMaxDiagramme);
    for (int k = 1; k <= kMaxDiagramme; ++k)
        messwert->rec(k).g.breite = k;
    einfuegen(QStringLiteral("1\t10\r\n2\t20\r\n"), QStringLiteral("Nr. 30"));
    messwert->rec(30).maxmesswert = 77;

    p.clear();
    dann(QStringLiteral("Nr. 1"));
    dann(QStringLiteral("&löschen"));
    dann(QStringLiteral("ja"));
    befehl(310);
    ASSERT_EQ(messwert->anzdiagramme, 29);
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_EQ(p[2].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[2].text.startsWith(QStringLiteral("Diagramm Nr. 1") + blanks(10) + QStringLiteral(" wirklich löschen ?")))
        << s(p[2].text);
    EXPECT_EQ(p[2].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    EXPECT_EQ(messwert->rec(1).diagrammname.trimmed(), QStringLiteral("Nr. 2"));
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.breite, 2);
    EXPECT_DOUBLE_EQ(messwert->rec(29).g.breite, 30);
    EXPECT_EQ(messwert->rec(29).anzwerte, 2);
    EXPECT_EQ(messwert->rec(29).mw[2], 20.0f);

    neue(1);
    ASSERT_EQ(messwert->anzdiagramme, kMaxDiagramme);
    const twerte_umesswer& r = messwert->rec(30);
    EXPECT_EQ(r.diagrammname, QStringLiteral("Nr. 30") + blanks(9)) << "the leftover name, trimmed and padded to 15";
    EXPECT_DOUBLE_EQ(r.g.breite, 30);
    EXPECT_DOUBLE_EQ(r.maxmesswert, 77);
    EXPECT_EQ(r.anzwerte, 0);
    EXPECT_EQ(r.mw[1], 0.0f);
    EXPECT_EQ(r.t[2], 0.0f);

    // One more: "Fehler" / "Zu viele Diagramme !!" with a beep; the count stays.
    p.clear();
    const int piep = platform::beepCount();
    dann(QStringLiteral("&neues"));
    dann(QStringLiteral("OK"));
    befehl(310);
    EXPECT_EQ(messwert->anzdiagramme, kMaxDiagramme);
    ASSERT_EQ(fehler().size(), 1u) << verlauf(p);
    EXPECT_TRUE(fehler()[0].texte.contains(QStringLiteral("Zu viele Diagramme !!"))) << verlauf(p);
    EXPECT_EQ(fehler()[0].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_GT(platform::beepCount(), piep) << "the error box did not beep";
    EXPECT_EQ(p.size(), 2u) << "the editor ends after the refusal: " << verlauf(p);

    // Delete the last: the next new diagram has a blank name padded to 15.
    messwert->rec(30).diagrammname = QStringLiteral("letzter");
    dann(QStringLiteral("letzter"));
    dann(QStringLiteral("&löschen"));
    dann(QStringLiteral("ja"));
    befehl(310);
    ASSERT_EQ(messwert->anzdiagramme, 29);
    neue(1);
    ASSERT_EQ(messwert->anzdiagramme, kMaxDiagramme);
    EXPECT_EQ(messwert->rec(30).diagrammname, blanks(15));
    EXPECT_DOUBLE_EQ(messwert->rec(30).g.breite, 30);

    // A duplicate of 29 diagrams fills place 30; the next is refused.
    messwert->rec(30).diagrammname = QStringLiteral("letzter");
    dann(QStringLiteral("letzter"));
    dann(QStringLiteral("&löschen"));
    dann(QStringLiteral("ja"));
    befehl(310);
    ASSERT_EQ(messwert->anzdiagramme, 29);
    p.clear();
    editor(QStringLiteral("Nr. 3"), [&] {
        dann(QStringLiteral("&duplizieren"));
        dann(QStringLiteral("&OK"));
    });
    ASSERT_EQ(messwert->anzdiagramme, kMaxDiagramme);
    EXPECT_EQ(messwert->rec(30).diagrammname.trimmed(), QStringLiteral("NEU"));
    EXPECT_DOUBLE_EQ(messwert->rec(30).g.breite, 3) << "a copy of diagram 2, formerly 3";
    EXPECT_TRUE(fehler().empty()) << verlauf(p);
}

// Escape (or the close box) in the base data, the values dialog, the count
// dialog and the pen dialog cancels: nothing typed is kept, also values a
// page change had already taken over.
TEST_F(MessRahmenPruefung, EscapeInTheDialogsKeepsEveryValue)
{
    neue(2);
    einfuegen(QStringLiteral("1\t10\r\n2\t20\r\n3\t30\r\n"), QStringLiteral("Nr. 1"));
    const QByteArray vorher = block();
    struct Fall {
        const char* name;
        std::function<void()> plan;
    };
    const Fall faelle[] = {
        {"base data",
         [&] {
             dann(QStringLiteral("&Grunddaten"));
             escape([](TemplateDialog& d) {
                 tippen(d, QStringLiteral("x [m]"), QStringLiteral("33"));
                 tippen(d, QStringLiteral("Höhenversatz  [m]"), QStringLiteral("-4"));
                 tippen(d, QStringLiteral("maximaler Messwert"), QStringLiteral("0"));
                 klick(d, QStringLiteral("&Diagramm nach rechts"));
                 EXPECT_TRUE(d.typeText(102, QStringLiteral("weg")));
             });
         }},
        {"values after a page change",
         [&] {
             dann(QStringLiteral("&Messwerte ändern"));
             dann(QStringLiteral("&vor"), [](TemplateDialog& d) {
                 const auto z = zeilen(d);
                 ASSERT_EQ(z.size(), 3u);
                 d.typeText(z[0].tiefe, QStringLiteral("9"));
                 d.typeText(z[2].wert, QStringLiteral("-5"));
             });
             escape();
         }},
        {"count",
         [&] {
             dann(QStringLiteral("&Messwerte ändern"));
             dann(QStringLiteral("3 Messwerte ändern"));
             escape([](TemplateDialog& d) {
                 for (int id : d.ids())
                     if (d.type(id) == DialogControlType::Edit)
                         d.typeText(id, QStringLiteral("7"));
             });
             dann(QStringLiteral("&fertig"), [](TemplateDialog& d) { EXPECT_EQ(zeilen(d).size(), 3u); });
         }},
        {"pen",
         [&] {
             dann(QStringLiteral("L&inienstift"));
             escape([](TemplateDialog& d) { tippen(d, QStringLiteral("Breite [mm]:"), QStringLiteral("3")); });
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        p.clear();
        editor(QStringLiteral("Nr. 1"), f.plan);
        EXPECT_EQ(s(QString::fromLatin1(block())), s(QString::fromLatin1(vorher)));
    }
}

// The base data name the document's length unit in every length label; the
// numbers typed are kept as typed in any unit and go through the document
// unchanged.
TEST_F(MessRahmenPruefung, BaseDataLabelsFollowTheLengthUnit)
{
    struct Fall {
        int einheit;
        const char* kurz;
    };
    for (const Fall& f : {Fall{0, "m"}, Fall{1, "yd"}, Fall{2, "yd"}, Fall{3, "ft"}}) {
        SCOPED_TRACE(f.kurz);
        hclientfenster->sendCommand(101);
        laengeneinheit = f.einheit;
        ASSERT_EQ(holeeinheitkurz(), QString::fromLatin1(f.kurz));
        neue(1);
        const QString e = QStringLiteral(" [") + QString::fromLatin1(f.kurz) + QStringLiteral("]");
        editor(QStringLiteral("Nr. 1"), [&] {
            dann(QStringLiteral("&Grunddaten"));
            dann(QStringLiteral("&OK"), [&](TemplateDialog& d) {
                tippen(d, QStringLiteral("x") + e, QStringLiteral("12.5"));
                tippen(d, QStringLiteral("Höhe ") + e, QStringLiteral("321.75"));
                tippen(d, QStringLiteral("Höhenversatz ") + e, QStringLiteral("-1.5"));
                tippen(d, QStringLiteral("Diagrammbreite") + e, QStringLiteral("6"));
                tippen(d, QStringLiteral("Diagrammtiefe") + e, QStringLiteral("9"));
                tippen(d, QStringLiteral("Delta Tiefe") + e, QStringLiteral("3"));
                tippen(d, QStringLiteral("Balkenbreite") + e, QStringLiteral("0.75"));
                for (const char* andere : {"m", "yd", "ft"})
                    if (QString::fromLatin1(andere) != QString::fromLatin1(f.kurz))
                        EXPECT_EQ(steuerelement(d, QStringLiteral("x [%1]").arg(QLatin1String(andere))), 0)
                            << "a label names " << andere;
            });
        });
        const QString datei = pfad(QStringLiteral("einheit%1.kzq").arg(f.einheit));
        speichernunter(datei);
        hclientfenster->sendCommand(101);
        laengeneinheit = 0;
        laden(datei);
        EXPECT_EQ(laengeneinheit, f.einheit);
        ASSERT_EQ(messwert->anzdiagramme, 1);
        const twerte_umesswer& r = messwert->rec(1);
        EXPECT_DOUBLE_EQ(r.g.links, 12.5);
        EXPECT_DOUBLE_EQ(r.g.oben, 321.75);
        EXPECT_DOUBLE_EQ(r.g.doben, -1.5);
        EXPECT_DOUBLE_EQ(r.g.breite, 6);
        EXPECT_DOUBLE_EQ(r.g.hoehe, 9);
        EXPECT_DOUBLE_EQ(r.dhoehe, 3);
        EXPECT_DOUBLE_EQ(r.balkenbreite, 0.75);
    }
}

// The depth step is the one value of the base data that is taken as typed,
// also when it is not positive (the drawing copes with it); no message.
TEST_F(MessRahmenPruefung, DepthStepIsTakenAsTyped)
{
    neue(1);
    for (const auto& fall : {std::pair{"0", 0.0}, std::pair{"-0.5", -0.5}, std::pair{"0.125", 0.125}}) {
        const QString eingabe = QString::fromLatin1(fall.first);
        const double wert = fall.second;
        SCOPED_TRACE(eingabe.toStdString());
        p.clear();
        editor(QStringLiteral("Nr. 1"), [&] {
            dann(QStringLiteral("&Grunddaten"));
            dann(QStringLiteral("&OK"), [&](TemplateDialog& d) {
                tippen(d, QStringLiteral("Delta Tiefe [m]"), eingabe);
            });
        });
        EXPECT_DOUBLE_EQ(messwert->rec(1).dhoehe, wert);
        EXPECT_TRUE(fehler().empty()) << verlauf(p);
    }
}

// Undo after an edit in the editor gives back the diagrams as they were
// before it, for every kind of edit: one undo for an edit made in one
// dialog step; a paste followed by "&fertig" leaves two snapshots (the one
// before the paste and the one the closing button takes).
TEST_F(MessRahmenPruefung, UndoTakesBackEachKindOfEdit)
{
    neue(2);
    einfuegen(QStringLiteral("0.5\t10\r\n1.5\t20\r\n"), QStringLiteral("Nr. 1"));
    struct Fall {
        const char* name;
        std::function<void()> plan;
        int schritte = 1; // undo steps at most
    };
    const Fall faelle[] = {
        {"base data",
         [&] {
             editor(QStringLiteral("Nr. 1"), [&] {
                 dann(QStringLiteral("&Grunddaten"));
                 dann(QStringLiteral("&OK"), [](TemplateDialog& d) {
                     EXPECT_TRUE(d.typeText(102, QStringLiteral("anders")));
                     tippen(d, QStringLiteral("x [m]"), QStringLiteral("7.25"));
                     tippen(d, QStringLiteral("maximaler Messwert"), QStringLiteral("55"));
                 });
             });
         }},
        {"values typed",
         [&] {
             editor(QStringLiteral("Nr. 1"), [&] {
                 dann(QStringLiteral("&Messwerte ändern"));
                 dann(QStringLiteral("&fertig"), [](TemplateDialog& d) {
                     const auto z = zeilen(d);
                     ASSERT_EQ(z.size(), 2u);
                     d.typeText(z[1].wert, QStringLiteral("99.5"));
                     d.typeText(z[0].tiefe, QStringLiteral("4"));
                 });
             });
         }},
        {"values pasted",
         [&] { einfuegen(QStringLiteral("1\t1\r\n2\t2\r\n3\t3\r\n"), QStringLiteral("Nr. 2")); }, 2},
        {"pen width",
         [&] {
             editor(QStringLiteral("Nr. 1"), [&] {
                 dann(QStringLiteral("L&inienstift"));
                 dann(QStringLiteral("&OK"),
                      [](TemplateDialog& d) { tippen(d, QStringLiteral("Breite [mm]:"), QStringLiteral("2.5")); });
             });
         }},
        {"bar colour",
         [&] {
             editor(QStringLiteral("Nr. 2"), [&] {
                 dann(QStringLiteral("Balken&farbe"));
                 farbe(0x123456);
             });
         }},
        {"axis and text under",
         [&] {
             dann(QStringLiteral("Nr. 2"));
             dann(QStringLiteral("&fertig"), [](TemplateDialog& d) {
                 klick(d, QStringLiteral("l&ogarithmisch"));
                 klick(d, QStringLiteral("L&iniendiagramm"));
                 EXPECT_TRUE(d.typeText(112, QStringLiteral("oben#unten")));
             });
             dann(QStringLiteral("zur &Menüleiste"));
             befehl(310);
         }},
        {"delete",
         [&] {
             dann(QStringLiteral("Nr. 1"));
             dann(QStringLiteral("&löschen"));
             dann(QStringLiteral("ja"));
             befehl(310);
         }},
        {"duplicate",
         [&] {
             editor(QStringLiteral("Nr. 2"), [&] {
                 dann(QStringLiteral("&duplizieren"));
                 dann(QStringLiteral("&Abbruch"));
             });
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray vorher = block();
        const int anzahl = messwert->anzdiagramme;
        p.clear();
        f.plan();
        ASSERT_NE(block(), vorher) << "the edit changed nothing: " << verlauf(p);
        for (int i = 0; i < f.schritte && block() != vorher; ++i) {
            ASSERT_TRUE(rueckgaengig->undogeht()) << "nothing to undo after " << i << " steps";
            befehl(201);
        }
        EXPECT_EQ(messwert->anzdiagramme, anzahl);
        EXPECT_EQ(s(QString::fromUtf8(block())), s(QString::fromUtf8(vorher)));
    }
}

// Values set through the dialogs (axis, colours, pen, switches, texts, a
// padded name) and a move on the sheet come back whole from a saved and
// reloaded document, and the reloaded diagrams count as saved.
TEST_F(MessRahmenPruefung, DialogValuesSurviveTheDocument)
{
    neue(2);
    editor(QStringLiteral("Nr. 2"), [&] {
        dann(QStringLiteral("Balken&farbe"));
        farbe(0x0A0B0C);
        dann(QStringLiteral("L&inienstift"));
        dann(QStringLiteral("&Stiftfarbe ändern"));
        farbe(0xC0FFEE);
        dann(QStringLiteral("&OK"),
             [](TemplateDialog& d) { tippen(d, QStringLiteral("Breite [mm]:"), QStringLiteral("1.75")); });
        dann(QStringLiteral("&Grunddaten"), [](TemplateDialog& d) {
            klick(d, QStringLiteral("l&ogarithmisch"));
            klick(d, QStringLiteral("L&iniendiagramm"));
            EXPECT_TRUE(d.typeText(112, QStringLiteral("Labor#2024")));
        });
        dann(QStringLiteral("&OK"), [](TemplateDialog& d) {
            klick(d, QStringLiteral("Bezeichnung Diagramm"));
            EXPECT_TRUE(d.typeText(104, QStringLiteral("kf [m/s]")));
            tippen(d, QStringLiteral("minimaler Messwert"), QStringLiteral("0"));
            tippen(d, QStringLiteral("maximaler Messwert"), QStringLiteral("0.001"));
            tippen(d, QStringLiteral("Delta Tiefe [m]"), QStringLiteral("0.25"));
            klick(d, QStringLiteral("&Tiefe beschriften"));
            const int werte = steuerelement(d, QStringLiteral("&Messwerte beschriften"));
            d.click(werte);
            EXPECT_TRUE(d.typeText(werte + 2, QStringLiteral("1.5")));
        });
    });
    einfuegen(QStringLiteral("0.75\t0.5\r\n0.25\t0.00002\r\n"), QStringLiteral("Nr. 2"));
    messwert->deselektieren();
    messwert->rec(2).g.selek = true;
    messwert->adddxdy(0.125, -0.375);
    messwert->deselektieren();

    const twerte_umesswer r = messwert->rec(2);
    EXPECT_EQ(r.logarithmisch, 5);
    EXPECT_EQ(r.liniendiagramm, 5);
    EXPECT_EQ(r.booldianame, 6);
    EXPECT_EQ(r.booltiefe, 6);
    EXPECT_EQ(r.mitmesswerten, 5);
    EXPECT_NEAR(r.minlogmesswert, 1e-5, 1e-12) << "a minimum of 0 becomes 1E-5";
    EXPECT_DOUBLE_EQ(r.maxmesswert, 0.001);
    EXPECT_EQ(r.ro, 0x0A);
    EXPECT_EQ(r.stift.r, 0xC0);
    EXPECT_EQ(r.stift.b, 0xEE);
    EXPECT_FLOAT_EQ(r.stift.penwidth, 1.75f);
    EXPECT_EQ(messwert->rec(1).diagrammname, QStringLiteral("Nr. 1") + blanks(10));

    const QByteArray vorher = block();
    const QString datei = pfad(QStringLiteral("werte.kzq"));
    speichernunter(datei);
    hclientfenster->sendCommand(101);
    ASSERT_EQ(messwert->anzdiagramme, 0);
    laden(datei);
    ASSERT_EQ(messwert->anzdiagramme, 2) << verlauf(p);
    EXPECT_EQ(s(QString::fromUtf8(block())), s(QString::fromUtf8(vorher)));
    const twerte_umesswer& n = messwert->rec(2);
    EXPECT_EQ(messwert->rec(1).diagrammname, QStringLiteral("Nr. 1") + blanks(10))
        << "the trailing blanks of the name were lost";
    EXPECT_EQ(n.diagrammname, r.diagrammname);
    EXPECT_EQ(n.textunter, QStringLiteral("Labor#2024"));
    EXPECT_EQ(n.messname, QStringLiteral("kf [m/s]"));
    EXPECT_EQ(n.mw[1], 0.00002f);
    EXPECT_EQ(n.mw[2], 0.5f);
    EXPECT_DOUBLE_EQ(n.g.doben, r.g.doben);
    EXPECT_DOUBLE_EQ(n.g.links, r.g.links);
    EXPECT_DOUBLE_EQ(n.rmag_messwerte, 15);
    EXPECT_TRUE(messwert->gesichert());
}

} // namespace
