// The north arrow, the measuring rods and the foundation as the user makes
// them: the choice and parameter dialogs of the tool window's command, one
// line drawn with the mouse, the objects that come of it (worked out by
// hand), odd values the dialogs let through, one undo step per symbol, and
// the symbols written to a drawing file and to the document and read back.
#include "app/dokument.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/objekt.h"
#include "cad/objektliste.h"
#include "platform/colordialog.h"
#include "platform/keys.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"
#include "tests/support/wache.h"

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

using namespace editorprogramm;
using fenstermaus::M;
using objektdialogtest::auswahl;
using objektdialogtest::eingeben;
using objektdialogtest::feld;
using objektdialogtest::imdialog;
using objektdialogtest::werte;
using platform::TemplateDialog;

namespace
{

/// Queues the colour chooser's answer 0xRRGGBB.
void farbe(quint32 rgb)
{
    // Responders are used up in the order they are queued, so this answer has to stand between the
    // dialog that is left through a colour button and the same dialog when it comes back.
    platform::queueResponder([rgb](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        // EXPECT_EQ reports a wrong kind but lets the function run on, so the kind is tested again
        // before the cast. Without it another dialog's request would be written to as if it were a
        // colour request.
        if (r.kind == platform::ModalKind::ColorDialog)
            static_cast<platform::ColorDialogRequest*>(r.object)->rgb = rgb;
        // The 1 is the chooser's result, here the one that takes the colour over.
        return 1;
    });
}

bool endlich(double v) { return std::isfinite(v); }

// Fixture for drawing a symbol as the user does. A test queues the dialog answers with waehlen(),
// draws one line with the inherited ziehen() and then reads the objects through neue() and the
// filters built on it. Tests that draw several symbols note anzahl() first and pass it as `ab`, so
// that the later checks see just the new objects.
class SonderPruef : public fenstermaus::FensterMausTest
{
  protected:
    // The base class step has to run first. `e` is set here, so nothing may use the accessors
    // below before this hook has run.
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        abbilden();
        e = mincad;
    }

    /// Command 142: the choice `symbol`, then its dialog `titel`, where
    /// `handeln` acts before "&OK" is pressed.
    void waehlen(const QString& symbol, const QString& titel, std::function<void(TemplateDialog&)> handeln = {})
    {
        // Both answers are queued before the button is pressed, because the command runs its
        // dialogs modally and knopf(142) comes back after they have closed. The choice dialog
        // comes first and the parameter dialog second, so the two queue entries must keep this
        // order.
        imdialog(QStringLiteral("Spezialfunktionen"), nullptr, symbol);
        imdialog(titel, std::move(handeln), QStringLiteral("&OK"));
        knopf(142);
    }

    // Counts the deleted objects still in the list as well, which makes it a fit starting index
    // for `ab` but not a count of what is visible. neue().size() gives the latter.
    qint32 anzahl() const { return e->CObjektliste.count(); }
    const tobjekt_mincad& o(qint32 i) const { return *e->CObjektliste.get(i); }
    /// The objects from `ab` on that are not deleted.
    std::vector<const tobjekt_mincad*> neue(qint32 ab = 0) const
    {
        // The pointers lead to the list's own objects, not to copies. They must not be used after
        // a command that empties or reloads the list.
        std::vector<const tobjekt_mincad*> v;
        for (qint32 i = ab; i < anzahl(); ++i)
            if (!o(i).geloescht)
                v.push_back(&o(i));
        return v;
    }
    std::vector<const tobjekt_mincad*> polygone(qint32 ab = 0) const
    {
        std::vector<const tobjekt_mincad*> v;
        for (const tobjekt_mincad* p : neue(ab))
            if (p->istpolygon())
                v.push_back(p);
        return v;
    }
    std::vector<const tobjekt_mincad*> textobjekte(qint32 ab = 0) const
    {
        std::vector<const tobjekt_mincad*> v;
        for (const tobjekt_mincad* p : neue(ab))
            if (p->isttext())
                v.push_back(p);
        return v;
    }
    QStringList texte(qint32 ab = 0) const
    {
        QStringList t;
        for (const tobjekt_mincad* p : textobjekte(ab))
            t << p->texte->s_s_t.trimmed();
        return t;
    }
    // Compares the corners in order, so a polygon with the right corners but another starting
    // point or direction fails. ASSERT leaves just this helper, and the calling test goes on. `wo`
    // names the place in the message.
    static void punkte(const tobjekt_mincad& p, std::initializer_list<std::pair<double, double>> soll,
                       const std::string& wo)
    {
        ASSERT_TRUE(p.istpolygon()) << wo;
        const tschraff& pg = p.polyg->pyg;
        ASSERT_EQ(pg.getanz(), qint32(soll.size())) << wo;
        // The polygon's points are numbered from 1 to getanz(), unlike the objects in the list,
        // which start at 0.
        qint32 i = 1;
        for (const auto& [x, y] : soll) {
            EXPECT_NEAR(pg.getxwert(i), x, 1e-9) << wo << " point " << i;
            EXPECT_NEAR(pg.getywert(i), y, 1e-9) << wo << " point " << i;
            ++i;
        }
    }
    /// Every coordinate of the objects from `ab` on is a finite number.
    void allesendlich(qint32 ab, const std::string& wo) const
    {
        for (const tobjekt_mincad* p : neue(ab)) {
            // Objects that are neither polygon nor text pass without a check.
            if (p->istpolygon()) {
                for (qint32 i = 1; i <= p->polyg->pyg.getanz(); ++i)
                    EXPECT_TRUE(endlich(p->polyg->pyg.getxwert(i)) && endlich(p->polyg->pyg.getywert(i)))
                        << wo << ": polygon point " << i;
            } else if (p->isttext()) {
                // The angle is tested along with the position, since it is worked out from the
                // line's direction and a line of no length has none.
                EXPECT_TRUE(endlich(p->texte->x1) && endlich(p->texte->y1) && endlich(p->texte->wink))
                    << wo << ": text \"" << p->texte->s_s_t.toStdString() << "\"";
            }
        }
    }

    // Null until nachdemeditor() has run; the fixture borrows the editor and does not delete it.
    tmincad* e = nullptr;
};

} // namespace

// North arrow -----------------------------------------------------------------------------

TEST_F(SonderPruef, ArrowFromItsDialogIsBuiltOnTheDrawingLayerSelectedAndUndoneAsOne)
{
    // Set before drawing, because the new objects are expected to carry the drawing layer, which
    // the loop near the end of this test checks.
    e->aktu_zeichenebene = 4;
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
    // The second colour button ends the parameter dialog, the chooser opens, and the dialog then
    // returns. That takes four queued answers in this order: choice, dialog left by the colour
    // button, colour, dialog left by OK.
    imdialog(
        QStringLiteral("Nordpfeil"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Breite / Länge [-]:"), QStringLiteral("0.5"));
            eingeben(d, QStringLiteral("Einbuchtung [-]:"), QStringLiteral("0.25"));
            eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.7"));
            eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("20"));
        },
        QStringLiteral("Füllfarbe &2"));
    // Pure green, expected below as {0, 255, 0} on the second half, while the first half keeps its
    // black.
    farbe(0x00FF00);
    imdialog(
        QStringLiteral("Nordpfeil"),
        [](TemplateDialog& d) {
            // What was typed before the colour is still there.
            EXPECT_EQ(feld(d, QStringLiteral("Stiftbreite [mm]:")), QStringLiteral("0.700"));
            // The field is filled from the stored number and not from the typed text: \"20\" comes
            // back with one decimal, and the pen width 0.7 with three.
            EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("20.0"));
        },
        QStringLiteral("&OK"));
    knopf(142);
    // If the tool had not been taken, the drag would be handled by another tool and the later
    // failures would mislead, so the test stops here.
    ASSERT_EQ(e->artcad, MCtartcad::MCspezial_);

    // S (40, 40), T (70, 80): d = (30, 40), L = 50, u = (0.6, 0.8), n the
    // unit vector of (-4/3, 1) = (-0.8, 0.6); wings 25 along n, notch at a
    // quarter of the length.
    ziehen(40, 40, 70, 80);
    const auto alle = neue();
    ASSERT_EQ(alle.size(), 3u);
    const auto pg = polygone();
    ASSERT_EQ(pg.size(), 2u);
    // Wing S + 25 n = (40 - 20, 40 + 15) = (20, 55), the other S - 25 n = (60, 25), notch S + 0.25
    // d = (47.5, 50). Both halves start at the tip T and share the edge from tip to notch.
    punkte(*pg[0], {{70, 80}, {20, 55}, {47.5, 50}}, "half 1");
    punkte(*pg[1], {{70, 80}, {47.5, 50}, {60, 25}}, "half 2");
    EXPECT_EQ(pg[0]->polyg->fuellfarbe, (rcolor_ext{0, 0, 0}));
    EXPECT_EQ(pg[1]->polyg->fuellfarbe, (rcolor_ext{0, 255, 0}));
    for (const tobjekt_mincad* p : pg) {
        EXPECT_FLOAT_EQ(p->polyg->myumrisstift.penwidth, 0.7f);
        EXPECT_EQ(p->polyg->fuellen, 5);
        EXPECT_EQ(p->polyg->schraffieren, 0);
        EXPECT_EQ(p->polyg->rahmartst, 0);
        EXPECT_FLOAT_EQ(p->polyg->rahmlstrich, 2.0f);
    }
    const auto tx = textobjekte();
    ASSERT_EQ(tx.size(), 1u);
    const ttexte_mincad& n = *tx[0]->texte;
    EXPECT_EQ(n.s_s_t, QStringLiteral("N"));
    EXPECT_FLOAT_EQ(n.gross, 20.0f);
    EXPECT_EQ(gettextausrichtung(n.mytbits1), 1) << "centred";
    EXPECT_EQ((std::array<int, 3>{n.ro, n.gr, n.bl}), (std::array<int, 3>{0, 0, 0}));
    // atan2(40, 30) is 53.13 degrees, so the letter stands at 143.13, a quarter turn from the
    // shaft. The tolerance is wider than for the corners because the angle is compared in degrees
    // after rounding.
    EXPECT_NEAR(n.wink, std::atan2(40.0, 30.0) * 180 / M_PI + 90, 1e-3);
    // With the notch ahead of the base the letter sits behind the base on
    // the shaft's line.
    EXPECT_NEAR((n.x1 - 40) * 0.8 - (n.y1 - 40) * 0.6, 0, 1e-6);
    // This is the letter's distance from S along u. A negative value means it lies on the side
    // away from the tip.
    EXPECT_LT((n.x1 - 40) * 0.6 + (n.y1 - 40) * 0.8, 0);

    for (const tobjekt_mincad* p : alle) {
        EXPECT_EQ(p->ebene, 4) << "on the drawing layer";
        EXPECT_EQ(p->janein, 1) << "selected";
    }
    EXPECT_TRUE(e->es_ist_was_selektiert);
    // Finishing an arrow leaves the special tool for the move tool with the new objects selected,
    // so another arrow needs the command again.
    EXPECT_EQ(e->artcad, MCtartcad::MCbewegen_);
    EXPECT_FALSE(e->objektesave);

    // One step of the tool window takes all three away, one brings them back.
    ASSERT_EQ(e->CUndoliste.count(), 1);
    // Button 108 undoes and button 109 redoes. The count of 1 asserted before shows that the three
    // objects share a step.
    knopf(108);
    EXPECT_TRUE(neue().empty());
    knopf(109);
    EXPECT_EQ(neue().size(), 3u);
}

// Measures the letter's space h instead of assuming it: the first arrow gives h / 2 as a distance
// from the base, and the second has to show twice that distance from its notch.
TEST_F(SonderPruef, LetterSitsHalfItsSpaceBehindTheBaseOrAWholeOneBehindANotchBehindIt)
{
    // Arrows pointing left from S (150, 100) to T (110, 100): u = (-1, 0).
    e->welchespezialfunktion = 1;
    waehlen(QStringLiteral("&Nordpfeil"), QStringLiteral("Nordpfeil"),
            [](TemplateDialog& d) { eingeben(d, QStringLiteral("Einbuchtung [-]:"), QStringLiteral("0.5")); });
    ziehen(150, 100, 110, 100);
    ASSERT_EQ(textobjekte().size(), 1u);
    // Copied by value, so the numbers stay put while the second arrow adds to the list.
    const ttexte_mincad vorn = *textobjekte()[0]->texte;
    EXPECT_NEAR(vorn.y1, 100, 1e-9);
    // The arrow points left, so behind the base means a larger x than 150.
    const double halb = vorn.x1 - 150; // h / 2 behind the base
    EXPECT_GT(halb, 0);
    EXPECT_NEAR(vorn.wink, 270.0f, 1e-3) << "180 + 90";

    const qint32 ab = anzahl();
    waehlen(QStringLiteral("&Nordpfeil"), QStringLiteral("Nordpfeil"),
            [](TemplateDialog& d) { eingeben(d, QStringLiteral("Einbuchtung [-]:"), QStringLiteral("-0.5")); });
    ziehen(150, 100, 110, 100);
    // The notch lies at S - 0.5 d = (170, 100); the letter h behind it.
    const auto pg = polygone(ab);
    ASSERT_EQ(pg.size(), 2u);
    // The width was not typed and is still the starting ratio 0.33, so the wing lies 0.33 * 40 =
    // 13.2 from the shaft, at y = 113.2.
    punkte(*pg[0], {{110, 100}, {150, 100 + 0.33 * 40}, {170, 100}}, "half 1");
    ASSERT_EQ(textobjekte(ab).size(), 1u);
    const ttexte_mincad hinten = *textobjekte(ab)[0]->texte;
    EXPECT_NEAR(hinten.y1, 100, 1e-9);
    // Measured from the notch at x = 170 and not from the base at 150, since a notch behind the
    // base is the arrow's rearmost point.
    EXPECT_NEAR(hinten.x1 - 170, 2 * halb, 1e-6);
}

// Cancel ----------------------------------------------------------------------------------

TEST_F(SonderPruef, CancelInAnyParameterDialogKeepsEveryValueTheToolAndTheDrawing)
{
    // The typed values all differ from the starting values asserted at the end, so one that
    // slipped through a cancel would show. A new row needs values chosen the same way.
    const struct {
        const char* knopf;
        const char* titel;
        std::vector<std::pair<const char*, const char*>> eingaben;
    } faelle[] = {
        {"&Nordpfeil", "Nordpfeil",
         {{"Breite / Länge [-]:", "0.9"}, {"Einbuchtung [-]:", "-0.4"}, {"Stiftbreite [mm]:", "2"},
          {"Schriftgröße [mm]:", "40"}}},
        {"&Messlatte", "Messlatte",
         {{"Breite [m]:", "7"}, {"Länge der Abschnitte [m]:", "5"}, {"Schriftgröße [mm]:", "9"},
          {"Offset [m]", "100"}}},
        {"&Fundament", "Fundament",
         {{"Höhe [m]:", "3"}, {"Wandbreite/Fundamentbreite [-]:", "0.9"}, {"Stiftbreite [mm]:", "1"}}},
    };
    // Picks a known tool first, so that a cancel which changed the tool can be told from one that
    // left it alone.
    knopf(101);
    const MCtartcad werkzeug = e->artcad;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel);
        imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QString::fromUtf8(f.knopf));
        imdialog(
            QString::fromUtf8(f.titel),
            [&f](TemplateDialog& d) {
                for (const auto& [label, wert] : f.eingaben)
                    eingeben(d, QString::fromUtf8(label), QString::fromUtf8(wert));
                // The check boxes and the type list changed too.
                if (QString::fromUtf8(f.titel) == QStringLiteral("Messlatte")) {
                    // The click flips the box, which starts checked (messlattenbeschriften is 5),
                    // and the list moves to entry 0 while artmesslatte starts at 3. Both would be
                    // visible after a cancel that kept them.
                    d.click(steuerung(d, QStringLiteral("&beschriften")));
                    d.selectItem(auswahl(d, QStringLiteral("beliebig")), 0);
                } else if (QString::fromUtf8(f.titel) == QStringLiteral("Fundament")) {
                    d.click(steuerung(d, QStringLiteral("&schraffieren")));
                } else {
                    d.click(steuerung(d, QStringLiteral("mit \"&N\"")));
                }
            },
            QStringLiteral("&Abbruch"));
        knopf(142);
        // The first dialog was confirmed with another symbol in two of the three cases, yet the
        // stored choice stays 1. It is therefore taken over after the parameter dialog's OK and
        // not before.
        EXPECT_EQ(e->welchespezialfunktion, 1);
        EXPECT_EQ(e->artcad, werkzeug) << "the special tool chosen after a cancel";
    }
    // These are the editor's starting values, which other tests here build on when they leave a
    // field untouched, such as the width 0.33 and the notch 0.2.
    EXPECT_DOUBLE_EQ(e->nordpfeilverhaeltnis, 0.33);
    EXPECT_DOUBLE_EQ(e->nordpfeileinbuchtung, 0.2);
    EXPECT_FLOAT_EQ(e->norpfeilpenwidth, 0.2f);
    EXPECT_EQ(e->nordpfeilmitN, 5);
    EXPECT_DOUBLE_EQ(e->nordpfeilschriftgroesse, 15.0);
    EXPECT_DOUBLE_EQ(e->messlattenbreite, 0.2);
    EXPECT_DOUBLE_EQ(e->messlattenlaenge, 1.0);
    EXPECT_EQ(e->messlattenbeschriften, 5);
    EXPECT_DOUBLE_EQ(e->messlattenschriftgroesse, 2.0);
    EXPECT_DOUBLE_EQ(e->messlattenoffset, 0.0);
    EXPECT_EQ(e->artmesslatte, 3);
    EXPECT_DOUBLE_EQ(e->fundamenthoehe, 0.8);
    EXPECT_DOUBLE_EQ(e->fundamentwandbreite, 0.2);
    EXPECT_FLOAT_EQ(e->fundamentpenwidth, 0.2f);
    EXPECT_EQ(e->fundamentschraffieren, 5);
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

// OK with an unreadable number must show one message, keep the dialog open and store nothing, so
// the same dialog can then be cancelled.
TEST_F(SonderPruef, TextForANumberIsRefusedAndTheDialogStaysOpenWithNothingTaken)
{
    const struct {
        const char* knopf;
        const char* titel;
        const char* label;
    } faelle[] = {
        {"&Nordpfeil", "Nordpfeil", "Stiftbreite [mm]:"},
        {"&Messlatte", "Messlatte", "Offset [m]"},
        {"&Fundament", "Fundament", "Höhe [m]:"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel);
        imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QString::fromUtf8(f.knopf));
        // Captured by reference in the responder, which runs inside knopf(142) further down this
        // pass of the loop, so the variable still exists when it is written.
        bool offen = false;
        // Written out instead of using imdialog() because two buttons are pressed in one dialog:
        // OK, which is refused, then cancel.
        platform::queueResponder([&f, &offen](platform::ModalRequest& r) {
            auto& d = antwort::fenster(r);
            EXPECT_EQ(d.title(), QString::fromUtf8(f.titel));
            eingeben(d, QString::fromUtf8(f.label), QStringLiteral("viel"));
            d.click(steuerung(d, QStringLiteral("&OK")));
            // Has to be read between the two clicks, since the cancel that follows ends the dialog
            // in every case.
            offen = !d.isEnded();
            d.click(steuerung(d, QStringLiteral("&Abbruch")));
            return 0;
        });
        QStringList meldungen;
        // The message box appears while the OK click is still being handled. Its answer is
        // therefore queued behind the dialog's responder and before the command starts.
        antwort::meldung(meldungen, 1);
        knopf(142);
        EXPECT_TRUE(offen) << "a bad number closed the dialog";
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Reelle Zahl erwartet"))) << meldungen[0].toStdString();
    }
    EXPECT_FLOAT_EQ(e->norpfeilpenwidth, 0.2f);
    EXPECT_DOUBLE_EQ(e->messlattenoffset, 0.0);
    EXPECT_DOUBLE_EQ(e->fundamenthoehe, 0.8);
    EXPECT_EQ(e->welchespezialfunktion, 1);
    EXPECT_NE(e->artcad, MCtartcad::MCspezial_);
    EXPECT_EQ(anzahl(), 0);
}

// Measuring rods ----------------------------------------------------------------------------

TEST_F(SonderPruef, HorizontalRodWithQuarterSectionsAndANegativeOffset)
{
    // Entry 1 of the type list is the horizontal rod and leads to special function 3; entry 0,
    // used in other tests, is the rod of free direction and leads to 2.
    waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Breite [m]:"), QStringLiteral("0.1"));
        eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("0.25"));
        eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("3.5"));
        eingeben(d, QStringLiteral("Offset [m]"), QStringLiteral("-0.5"));
        d.selectItem(auswahl(d, QStringLiteral("beliebig")), 1);
    });
    ASSERT_EQ(e->welchespezialfunktion, 3);
    e->aktu_zeichenebene = 2;
    // Drawn uphill: the release point's y is ignored; L = 1, four sections.
    ziehen(10, 50, 11, 90);
    const auto pg = polygone();
    ASSERT_EQ(pg.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const double a = 10 + 0.25 * k;
        // Corners run from the line to the band's outer edge, along it and back. With a width of
        // 0.1 the outer edge lies at 50 - 0.1 = 49.9, and section k begins at x = 10 + 0.25 k.
        punkte(*pg[size_t(k)], {{a, 50}, {a, 49.9}, {a + 0.25, 49.9}, {a + 0.25, 50}}, "section");
        // The sections alternate, beginning with black at the press point.
        EXPECT_EQ(pg[size_t(k)]->polyg->fuellfarbe, k % 2 ? (rcolor_ext{255, 255, 255}) : (rcolor_ext{0, 0, 0}));
        EXPECT_EQ(pg[size_t(k)]->polyg->fuellen, 5);
        EXPECT_EQ(pg[size_t(k)]->polyg->schraffieren, 0);
    }
    // Four sections have five boundaries, and each label is -0.5 + 0.25 k. Trailing zeros are
    // dropped, and the middle label reads \"0\" without a sign.
    EXPECT_EQ(texte(), QStringList({QStringLiteral("-0.5"), QStringLiteral("-0.25"), QStringLiteral("0"),
                                    QStringLiteral("0.25"), QStringLiteral("0.5")}));
    const auto tx = textobjekte();
    for (size_t k = 0; k < tx.size(); ++k) {
        const ttexte_mincad& t = *tx[k]->texte;
        EXPECT_NEAR(t.x1, 10 + 0.25 * double(k), 1e-9);
        EXPECT_GT(t.y1, 50) << "above the line, away from the band";
        EXPECT_FLOAT_EQ(t.gross, 3.5f);
        EXPECT_NEAR(t.wink, 0, 1e-9);
        EXPECT_EQ(gettextausrichtung(t.mytbits1), 1) << "centred";
        EXPECT_EQ((std::array<int, 3>{t.ro, t.gr, t.bl}), (std::array<int, 3>{0, 0, 0}));
    }
    for (const tobjekt_mincad* p : neue()) {
        EXPECT_EQ(p->ebene, 2);
        EXPECT_EQ(p->janein, 1);
    }
    EXPECT_EQ(e->artcad, MCtartcad::MCbewegen_) << "back in the select tool";
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

// The line has no x component, so a direction worked out as a slope would divide by zero. The
// expected corners fix which side the band takes in this case.
TEST_F(SonderPruef, RodOfAnyDirectionDrawnStraightUpLabelsAtNinetyDegrees)
{
    waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("10"));
        eingeben(d, QStringLiteral("Breite [m]:"), QStringLiteral("3"));
        d.selectItem(auswahl(d, QStringLiteral("beliebig")), 0);
    });
    ASSERT_EQ(e->welchespezialfunktion, 2);
    // d.x = 0: n = (1, 0), the band left of the line.
    ziehen(100, 20, 100, 45);
    // The line is 25 long and a section 10, so 2.5 sections are rounded up to three and the rod
    // ends at y = 50, past the release point at 45.
    const auto pg = polygone();
    ASSERT_EQ(pg.size(), 3u);
    punkte(*pg[2], {{100, 40}, {97, 40}, {97, 50}, {100, 50}}, "last section beyond the end");
    EXPECT_EQ(texte(), QStringList({QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20"),
                                    QStringLiteral("30")}));
    for (const tobjekt_mincad* t : textobjekte()) {
        EXPECT_NEAR(t->texte->wink, 90, 1e-3);
        // The labels stand on the side of the line away from the band, which covers x from 97 to
        // 100.
        EXPECT_GT(t->texte->x1, 100);
        EXPECT_EQ(gettextausrichtung(t->texte->mytbits1), 1);
    }
}

// Draws the same downward line twice, with and without the original heights, because the check box
// changes where the rod starts, which way it runs and what it is labelled with.
TEST_F(SonderPruef, VerticalRodOnHeightsDrawnDownwardsRunsUpFromTheRoundedLowerEnd)
{
    waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("10"));
        eingeben(d, QStringLiteral("Breite [m]:"), QStringLiteral("2"));
        // The box is already on when the dialog opens, so the click in the second half of the test
        // turns it off.
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("mit &Originalhöhen"))));
    });
    ASSERT_EQ(e->welchespezialfunktion, 4);
    // From y 78 down to y 34: the ends become 80 and 30 and are exchanged,
    // so the rod runs up from 30 to 80, labelled with its heights.
    ziehen(100, 78, 130, 34);
    // The rounded ends are (80 - 30) / 10 = 5 sections apart, with a label at each of the six
    // boundaries. The x of the release point, 130, plays no part.
    const auto pg = polygone();
    ASSERT_EQ(pg.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const double a = 30 + 10 * k;
        punkte(*pg[size_t(k)], {{100, a}, {98, a}, {98, a + 10}, {100, a + 10}}, "section");
    }
    EXPECT_EQ(texte(), QStringList({QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"),
                                    QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("80")}));
    for (const tobjekt_mincad* t : textobjekte()) {
        EXPECT_EQ(gettextausrichtung(t->texte->mytbits1), 0) << "left-aligned";
        EXPECT_NEAR(t->texte->wink, 0, 1e-9);
    }

    // Without the heights the rod runs down from the press point, labelled
    // 0 .. 50 (the last section reaches beyond the release point).
    const qint32 ab = anzahl();
    // Section length 10 and width 2 are not typed again; they are kept from the first rod, which
    // the corners at x = 98 and y = 68 rely on.
    waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("mit &Originalhöhen")));
    });
    ziehen(100, 78, 130, 34);
    const auto ohne = polygone(ab);
    // The line is 78 - 34 = 44 long, so 4.4 sections become five and the rod ends at y = 28.
    ASSERT_EQ(ohne.size(), 5u);
    punkte(*ohne[0], {{100, 78}, {98, 78}, {98, 68}, {100, 68}}, "first section");
    EXPECT_EQ(texte(ab), QStringList({QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20"),
                                      QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50")}));
}

// Rounding to the section length can bring both ends together, which leaves a rod with neither
// length nor direction.
TEST_F(SonderPruef, VerticalRodWhoseEndsRoundToOneHeightLeavesNoBrokenObject)
{
    Wache wache(30);
    waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("10"));
    });
    ASSERT_EQ(e->welchespezialfunktion, 4);
    // 31 and 34 both lie nearest to 30: a rod of no length after rounding.
    wache.schritt(QStringLiteral("vertical rod of no length"));
    ziehen(100, 31, 100, 34);
    wache.schritt(QStringLiteral("after the rod"));
    allesendlich(0, "rod of no length");
    // Zero sections means no polygon. Labels are left open: the next check accepts one undo step
    // if something was made, and none if nothing was.
    EXPECT_TRUE(polygone().empty());
    // Whatever was made went in as one step, or nothing and no step at all.
    EXPECT_EQ(e->CUndoliste.count(), neue().empty() ? 0 : 1);
}

TEST_F(SonderPruef, OddRodValuesNeitherHangNorMakeBrokenObjects)
{
    Wache wache(30);
    // A tiny section is taken as 0.2; a line 200 long stops after 100
    // sections, and one undo step of the tool window takes all 201 objects.
    wache.schritt(QStringLiteral("dialog with a tiny section"));
    waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("1e-300"));
        eingeben(d, QStringLiteral("Breite [m]:"), QStringLiteral("0"));
        d.selectItem(auswahl(d, QStringLiteral("beliebig")), 0);
    });
    // The dialog's lower limit is applied when the value is taken over, so the stored length is
    // already 0.2 and not the typed 1e-300.
    EXPECT_DOUBLE_EQ(e->messlattenlaenge, 0.2);
    wache.schritt(QStringLiteral("rod of tiny sections"));
    ziehen(20, 20, 220, 20);
    // 200 / 0.2 would give 1000 sections; the limit of 100 ends the rod 20 along the line. That
    // makes 101 labels, the last being 100 * 0.2 = 20.
    EXPECT_EQ(polygone().size(), 100u);
    ASSERT_EQ(texte().size(), 101);
    EXPECT_EQ(texte()[100], QStringLiteral("20"));
    allesendlich(0, "tiny sections");
    knopf(108);
    EXPECT_TRUE(neue().empty());

    // A section far longer than the line: one section, two labels.
    wache.schritt(QStringLiteral("rod of one huge section"));
    // The undone objects may still be in the list, so the next rod is looked for from here on.
    const qint32 ab = anzahl();
    waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("1000000"));
        eingeben(d, QStringLiteral("Breite [m]:"), QStringLiteral("-1"));
    });
    ziehen(20, 20, 60, 50);
    // The line is 50 long and still gets one full section. Its far end is 20 + 0.8 * 1000000 =
    // 800020 and 20 + 0.6 * 1000000 = 600020, far outside the line that was drawn.
    ASSERT_EQ(polygone(ab).size(), 1u);
    // u = (0.8, 0.6), n = (-0.6, 0.8); a negative width puts the band on +n.
    punkte(*polygone(ab)[0], {{20, 20}, {19.4, 20.8}, {800019.4, 600020.8}, {800020, 600020}}, "the section");
    // The large label is written out in digits and not with an exponent.
    EXPECT_EQ(texte(ab), QStringList({QStringLiteral("0"), QStringLiteral("1000000")}));
    allesendlich(ab, "huge section");
}

// Foundation --------------------------------------------------------------------------------

TEST_F(SonderPruef, FoundationDrawnRightToLeftWithANegativeHeightStaysInTheTool)
{
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Fundament"));
    imdialog(
        QStringLiteral("Fundament"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Höhe [m]:"), QStringLiteral("-1"));
            eingeben(d, QStringLiteral("Wandbreite/Fundamentbreite [-]:"), QStringLiteral("0.5"));
            eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.05"));
            // Hatching starts switched on, so this click turns it off; the reopened dialog and the
            // finished polygon are both checked for it.
            d.click(steuerung(d, QStringLiteral("&schraffieren")));
        },
        QStringLiteral("Füllfarbe"));
    farbe(0x112233);
    imdialog(
        QStringLiteral("Fundament"),
        [](TemplateDialog& d) {
            EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("&schraffieren"))));
            EXPECT_EQ(feld(d, QStringLiteral("Höhe [m]:")), QStringLiteral("-1.000"));
        },
        QStringLiteral("&OK"));
    knopf(142);
    ASSERT_EQ(e->welchespezialfunktion, 5);
    e->aktu_zeichenebene = 6;

    // From (60, 40) to (20, 70), the y of the release ignored: c = 40,
    // W = 40 * 0.5 / 2 = 10, the footing and the stub below the line.
    ziehen(60, 40, 20, 70);
    ASSERT_EQ(neue().size(), 1u);
    const tobjekt_mincad& f = *neue()[0];
    // The footing's lower edge is at 40 - 1 = 39 and the stub's at 40 - 2 = 38. The stub's corners
    // come as c + W = 50 first and c - W = 30 after, also for a line drawn leftwards.
    punkte(f, {{60, 40}, {20, 40}, {20, 39}, {50, 39}, {50, 38}, {30, 38}, {30, 39}, {60, 39}}, "foundation");
    EXPECT_EQ(f.polyg->fuellfarbe, (rcolor_ext{0x11, 0x22, 0x33}));
    EXPECT_FLOAT_EQ(f.polyg->myumrisstift.penwidth, 0.05f);
    EXPECT_EQ(f.polyg->fuellen, 5);
    EXPECT_EQ(f.polyg->schraffieren, 0);
    EXPECT_EQ(f.ebene, 6);
    EXPECT_EQ(f.janein, 0) << "a foundation is not selected";
    // Unlike the arrow and the rod, which end in the move tool, a foundation can be repeated
    // without opening the dialogs again.
    EXPECT_EQ(e->artcad, MCtartcad::MCspezial_) << "the tool stays for the next foundation";

    // A second one right away; undo takes only the second.
    ziehen(100, 100, 120, 100);
    ASSERT_EQ(neue().size(), 2u);
    EXPECT_EQ(e->CUndoliste.count(), 2);
    knopf(108);
    ASSERT_EQ(neue().size(), 1u);
    // Compares addresses, so the first foundation must be the very same object after a second one
    // was added and undone.
    EXPECT_EQ(neue()[0], &f);
}

TEST_F(SonderPruef, ValuesOfNoSizeStillBuildTheSymbol)
{
    // The dialogs check nothing beyond their clamps: an arrow of no width
    // and a foundation of no height are made all the same.
    waehlen(QStringLiteral("&Nordpfeil"), QStringLiteral("Nordpfeil"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Breite / Länge [-]:"), QStringLiteral("0"));
        d.click(steuerung(d, QStringLiteral("mit \"&N\"")));
    });
    ziehen(50, 50, 50, 90);
    const auto pfeil = polygone();
    ASSERT_EQ(pfeil.size(), 2u);
    // With a width of 0 the wing falls onto S at (50, 50). The notch keeps its starting value 0.2,
    // so it lies at 50 + 0.2 * 40 = 58.
    punkte(*pfeil[0], {{50, 90}, {50, 50}, {50, 58}}, "arrow of no width");
    EXPECT_EQ(e->CUndoliste.count(), 1);

    const qint32 ab = anzahl();
    waehlen(QStringLiteral("&Fundament"), QStringLiteral("Fundament"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Höhe [m]:"), QStringLiteral("0"));
        eingeben(d, QStringLiteral("Wandbreite/Fundamentbreite [-]:"), QStringLiteral("2"));
    });
    ziehen(100, 100, 110, 100);
    // The middle is c = 105, so the stub runs from 95 to 115. A height of 0 puts the eight corners
    // on y = 100, but none of them is merged or dropped.
    ASSERT_EQ(polygone(ab).size(), 1u);
    // W = 10 * 2 / 2 = 10: the stub twice as wide as the footing.
    punkte(*polygone(ab)[0],
           {{100, 100}, {110, 100}, {110, 100}, {115, 100}, {115, 100}, {95, 100}, {95, 100}, {100, 100}},
           "foundation of no height");
    EXPECT_EQ(e->CUndoliste.count(), 2);
}

// Files -------------------------------------------------------------------------------------

TEST_F(SonderPruef, AllThreeSymbolsSurviveTheDrawingFileAndTheDocument)
{
    e->aktu_zeichenebene = 3;
    waehlen(QStringLiteral("&Nordpfeil"), QStringLiteral("Nordpfeil"),
            [](TemplateDialog& d) { eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.35")); });
    ziehen(40, 40, 70, 80);
    waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("5"));
        eingeben(d, QStringLiteral("Offset [m]"), QStringLiteral("12.5"));
        d.selectItem(auswahl(d, QStringLiteral("beliebig")), 0);
    });
    // The line is 50 long, which makes ten sections of 5 and eleven labels, from 12.5 to 62.5.
    ziehen(100, 100, 130, 140);
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Fundament"));
    imdialog(QStringLiteral("Fundament"), nullptr, QStringLiteral("Füllfarbe"));
    farbe(0xA0B0C0);
    imdialog(QStringLiteral("Fundament"), nullptr, QStringLiteral("&OK"));
    knopf(142);
    ziehen(150, 30, 200, 30);
    const auto vorher = neue();
    // Three objects for the arrow, ten sections and eleven labels for the rod, one foundation.
    ASSERT_EQ(vorher.size(), 3u + 10u + 11u + 1u);
    // The expected values are copied out as text and numbers, because loading replaces the objects
    // and the pointers in `vorher` must not be followed afterwards.
    std::vector<QStringList> soll;
    std::vector<std::pair<double, double>> orte; // the texts' places
    for (const tobjekt_mincad* p : vorher) {
        soll.push_back(werte(*p));
        // Polygons get a placeholder pair, so that `orte` keeps the same index as `soll`.
        orte.emplace_back(p->isttext() ? p->texte->x1 : 0, p->isttext() ? p->texte->y1 : 0);
        EXPECT_EQ(p->ebene, 3);
    }
    // Objects are compared by position, so the order in the list has to survive as well. The
    // ASSERT on the count leaves just this lambda, but it keeps the loop from reading past the
    // shorter list.
    const auto vergleichen = [&](const std::string& wo) {
        const auto nachher = neue();
        ASSERT_EQ(nachher.size(), soll.size()) << wo;
        for (size_t i = 0; i < soll.size(); ++i) {
            QStringList ist = werte(*nachher[i]);
            if (nachher[i]->isttext()) {
                // A text's place is written with four decimals.
                EXPECT_NEAR(nachher[i]->texte->x1, orte[i].first, 5e-5) << wo << ": object " << i;
                EXPECT_NEAR(nachher[i]->texte->y1, orte[i].second, 5e-5) << wo << ": object " << i;
                // Entries 1 and 2 hold the text's place, which was checked with a tolerance of
                // half a unit in the fourth decimal. They are replaced by the expected ones so
                // that the remaining entries can be compared exactly.
                ist[1] = soll[i][1];
                ist[2] = soll[i][2];
            }
            EXPECT_EQ(ist, soll[i]) << wo << ": object " << i;
            EXPECT_EQ(nachher[i]->ebene, 3) << wo << ": object " << i;
        }
    };

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString datei = dir.filePath(QStringLiteral("symbole.mcd"));
    Protokoll p;
    // The file choice is queued before the button, since the save command asks for the name while
    // it runs. Button 133 writes the drawing file and button 132 reads it.
    dateiwahl(&p, datei);
    knopf(133);
    ASSERT_TRUE(QFileInfo::exists(datei)) << verlauf(p);
    // Reading into a drawing that already has objects brings up a question; this answer replaces
    // them. Adding the file to them would double the count that vergleichen() checks.
    antworten(&p, QStringLiteral("Neu laden"));
    dateiwahl(&p, datei);
    knopf(132);
    vergleichen("drawing file");

    const QString dok = dir.filePath(QStringLiteral("symbole.kzq"));
    Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    ASSERT_TRUE(QFileInfo::exists(dok)) << verlauf(s);
    befehlbeantwortet(kNeu, QString(), 3);
    // The drawing has to be empty here, or the comparison after opening could pass on the objects
    // left from before.
    ASSERT_TRUE(neue().empty());
    Protokoll l = befehlbeantwortet(kOeffnen, dok, 3);
    // Still measured against the values noted before the drawing file, so the document has to
    // preserve what already went through that file.
    vergleichen("document");
}
