// A second look at the text tool and the special symbols as the user meets
// them in the running program: where a click finds a turned, aligned or
// large text, numbers the text dialog refuses, an edited and a deleted text
// through the document's save and open, the saved state after a cancelled
// edit, the symbol values kept across new and opened documents, values the
// symbol dialogs do not read, the rod's label texts and colours, Escape in
// the symbol dialogs, and the redo step a new symbol drops.
#include "app/dokument.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/objekt.h"
#include "platform/colordialog.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace editorprogramm;
using fenstermaus::M;
using objektdialogtest::auswahl;
using objektdialogtest::eingeben;
using objektdialogtest::feld;
using objektdialogtest::imdialog;
using objektdialogtest::rein;
using objektdialogtest::werte;
using platform::TemplateDialog;

namespace
{

/// Queues the colour chooser's answer 0xRRGGBB.
void farbe(quint32 rgb)
{
    // The answer waits in the queue until a modal request takes it, so it has to be queued before
    // the button press that leads to the chooser, and in the order in which the windows open. The
    // colour is captured by value because the lambda runs after this function has returned.
    platform::queueResponder([rgb](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        // EXPECT_EQ reports a wrong kind but goes on, so the kind is tested again before the cast;
        // otherwise the cast would write through a pointer to some other request.
        if (r.kind == platform::ModalKind::ColorDialog)
            static_cast<platform::ColorDialogRequest*>(r.object)->rgb = rgb;
        // 1 accepts the colour; the test that leaves the chooser with Escape answers 0 instead.
        return 1;
    });
}

/// The sheet's editor shown, one drawing unit per window pixel.
class CadTextZweit : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        // The base fixture's step comes first; the pointer to the editor is taken only after it
        // and after the display has been set up.
        FensterMausTest::nachdemeditor();
        abbilden();
        e = mincad;
    }

    /// A 5 mm text at (x, y); its 0-based index.
    qint32 grosstext(double x, double y, const QString& s)
    {
        // The size is written straight into the object, past the dialog, so this preparation
        // leaves no undo step. The tests rely on that when they expect an undo count of 0 or count
        // their own steps from there.
        const qint32 i = text(x, y, s);
        objekt(i).texte->gross = 5;
        return i;
    }
    /// Opens the dialog of text i (0-based) with a click of the text tool
    /// just inside it.
    void bearbeiten(qint32 i)
    {
        // The text tool is switched on only if another tool is active, so the helper can be called
        // several times in a row.
        if (e->artcad != MCtartcad::MCtext_)
            knopf(121);
        // The corner is read afresh at each call, so the click follows a text that an earlier
        // dialog has moved. The point 1 to the right and 1 above still lies inside after a small
        // turn: at 22.5 degrees it is about 1.31 along the line and 0.54 across it.
        const ttexte_mincad& t = *objekt(i).texte;
        // The dialog's answer must already be queued. An opened dialog takes at least one answer,
        // and more if a message or a colour chooser follows, hence the test for fewer and not for
        // exactly one less.
        const int vorher = platform::pendingResponders();
        klick(t.x1 + 1, t.y1 + 1);
        EXPECT_LT(platform::pendingResponders(), vorher) << "no dialog opened";
    }
    // Deleted objects are counted too, because they stay in the list with a flag. Taken before a
    // drawing step, the count is the index of the first object that step adds, which is what the
    // parameter `ab` below expects.
    qint32 anzahl() const { return e->CObjektliste.count(); }
    /// The objects from `ab` on that are not deleted.
    std::vector<const tobjekt_mincad*> neue(qint32 ab = 0) const
    {
        // The pointers belong to the editor's object list, not to the vector. Fetch them again
        // after an action that may change the list, such as opening a document.
        std::vector<const tobjekt_mincad*> v;
        for (qint32 i = ab; i < anzahl(); ++i)
            if (!e->CObjektliste.get(i)->geloescht)
                v.push_back(e->CObjektliste.get(i));
        return v;
    }
    std::vector<const tobjekt_mincad*> polygone(qint32 ab = 0) const
    {
        std::vector<const tobjekt_mincad*> v;
        // Starts from the undeleted objects, so shapes taken back by an undo do not count; the
        // list order is kept, which the colour test needs to tell even from odd sections.
        for (const tobjekt_mincad* p : neue(ab))
            if (p->istpolygon())
                v.push_back(p);
        return v;
    }
    QStringList texte(qint32 ab = 0) const
    {
        QStringList t;
        // Keeps the order of the object list, so the labels of a rod can be compared as one joined
        // string.
        for (const tobjekt_mincad* p : neue(ab))
            if (p->isttext())
                t << p->texte->s_s_t.trimmed();
        return t;
    }
    /// Command 142: the choice `symbol`, then its dialog `titel`, where
    /// `handeln` acts before "&OK" is pressed.
    void waehlen(const QString& symbol, const QString& titel, std::function<void(TemplateDialog&)> handeln = {})
    {
        // Both answers are queued before the button is pressed, the choice first, because the
        // press opens the two windows one after the other. Without `handeln` the dialog is
        // confirmed with the values it shows.
        imdialog(QStringLiteral("Spezialfunktionen"), nullptr, symbol);
        imdialog(titel, std::move(handeln), QStringLiteral("&OK"));
        knopf(142);
    }

    // Set once the editor stands. Tests that open a document assign it again from mincad before
    // they go on looking at the drawing.
    tmincad* e = nullptr;
};

// The four derived fixtures add nothing; they only split the tests into suites by subject, so that
// one subject can be run alone.
class CadTextZweitFinden : public CadTextZweit
{
};
class CadTextZweitDialog : public CadTextZweit
{
};
class CadTextZweitDatei : public CadTextZweit
{
};
class CadTextZweitSymbol : public CadTextZweit
{
};

} // namespace

// Finding a text -------------------------------------------------------------------------

TEST_F(CadTextZweitFinden, TheClickFindsATextInsideItsTurnedAlignedAndSizedBox)
{
    // The box of a plain left-aligned text of 5 mm, measured from its
    // corner: w along the line, h across it.
    const qint32 t = grosstext(100, 100, QStringLiteral("WWWW"));
    // A reference into the object itself: changing its alignment, angle or size through it takes
    // effect in the next search.
    ttexte_mincad& tx = *objekt(t).texte;
    double w = 0, h = 0;
    // Walks outward in steps of 0.25 while the next point still hits, at 0.5 above the lower edge
    // so as to stay inside. The result is the last hit and may fall short of the true edge by less
    // than one step; the cases below keep well away from the edges for that reason.
    while (w < 200 && e->textfindenbei(100 + w + 0.25, 100.5, true))
        w += 0.25;
    while (h < 200 && e->textfindenbei(100.5, 100 + h + 0.25, true))
        h += 0.25;
    // A first probe that misses leaves 0 and fails here, and a search that hits everywhere stops
    // at 200 and fails the upper bound. The cases are multiples of w and h and would mean nothing
    // with such values.
    ASSERT_GT(w, 4);
    ASSERT_GT(h, 2);
    ASSERT_LT(w, 150);

    // Alignment is 0 for left, 1 for centred and 2 for right, and angles turn counterclockwise
    // about the corner. With w = 16, for example, the centred text reaches from 92 to 108, so 96
    // hits and 88.8 misses; at twice the size the left-aligned one reaches to 132, so 124 hits,
    // though it lies beyond the 116 of the plain size.
    const struct {
        const char* fall;
        qint32 bits;
        float wink, gross;
        double x, y; // the point tried
        bool treffer;
    } faelle[] = {
        {"left: the middle of the line", 0, 0, 5, 100 + w / 2, 100 + h / 2, true},
        {"left: before the corner", 0, 0, 5, 100 - w / 4, 100 + h / 2, false},
        {"right: before the corner", 2, 0, 5, 100 - w / 2, 100 + h / 2, true},
        {"right: after the corner", 2, 0, 5, 100 + w / 4, 100 + h / 2, false},
        {"centred: a quarter before", 1, 0, 5, 100 - w / 4, 100 + h / 2, true},
        {"centred: a quarter after", 1, 0, 5, 100 + w / 4, 100 + h / 2, true},
        {"centred: past its half", 1, 0, 5, 100 - 0.7 * w, 100 + h / 2, false},
        {"turned 90: up the line", 0, 90, 5, 100 - h / 2, 100 + w / 2, true},
        {"turned 90: where it lay", 0, 90, 5, 100 + w / 2, 100 + h / 2, false},
        {"turned 180: back along", 0, 180, 5, 100 - w / 2, 100 - h / 2, true},
        {"turned 180: where it lay", 0, 180, 5, 100 + w / 2, 100 + h / 2, false},
        {"turned 90, right: down the line", 2, 90, 5, 100 - h / 2, 100 - w / 2, true},
        {"twice the size: further out", 0, 0, 10, 100 + 1.5 * w, 100 + 1.5 * h, true},
        {"half the size: not that far", 0, 0, 2.5, 100 + 0.75 * w, 100 + h / 4, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // All three values are set in every case, so none is inherited from the case before.
        tx.mytbits1 = f.bits;
        tx.wink = f.wink;
        tx.gross = f.gross;
        EXPECT_EQ(e->textfindenbei(f.x, f.y, true), f.treffer);
        // akttext is 1-based with 0 for no text, while t is 0-based, hence the + 1. A miss must
        // also clear the number left by the preceding hit.
        EXPECT_EQ(e->akttext, f.treffer ? t + 1 : 0);
    }
}

TEST_F(CadTextZweitFinden, AClickPassesOverAHiddenTextOnTopToTheOneBelow)
{
    // Both texts have the same corner and size, so only the visibility of their layers can decide
    // which one the click gets. Clearing the layer's bit in the mask hides it.
    const qint32 unten = grosstext(100, 100, QStringLiteral("unten"));
    aufebene(grosstext(100, 100, QStringLiteral("oben")), 5);
    e->mincad_ebenen_darstellen_bits &= ~ebenenbits[5];
    // The click of the text tool opens the shown text below.
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) { EXPECT_EQ(rein(d.text(d.ids().front())), QStringLiteral("unten")); },
        QStringLiteral("&fertig"));
    // The dialog is closed with "&fertig" but nothing was changed, so the undo count checked at
    // the end must still be 0.
    bearbeiten(unten);
    // With the lower layer hidden too the click is on empty ground.
    e->mincad_ebenen_darstellen_bits &= ~ebenenbits[objekt(unten).ebene];
    // The title tells the two outcomes apart: a click that finds no text opens "Neuer Text"
    // instead of "Text". Cancelling it must add neither an object nor an undo step.
    imdialog(QStringLiteral("Neuer Text"), nullptr, QStringLiteral("&Abbruch"));
    bearbeiten(unten);
    EXPECT_EQ(anzahl(), 2);
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

// The dialog -----------------------------------------------------------------------------

TEST_F(CadTextZweitDialog, ANumberFieldHoldingTextIsRefusedAndTheDialogStaysOpen)
{
    // The four cases work on the same text one after the other, so the values checked at the end
    // are the sum of all of them.
    const qint32 t = grosstext(50, 50, QStringLiteral("Mergel"));
    const struct {
        const char* label;
        const char* falsch;
        const char* richtig;
    } faelle[] = {
        {"Winkel:", "steil", "22.5"},
        {"Schriftgröße [mm]:", "groß", "6"},
        {"y [m] :", "oben", "70"},
        {"x [m] :", "links", "40"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.label);
        // Captured by reference and filled while the dialog runs, which happens inside
        // bearbeiten() in the same pass of the loop.
        bool offen = false;
        imdialog(
            QStringLiteral("Text"),
            [&](TemplateDialog& d) {
                // The same text is typed in each case. It is a change only the first time, where
                // it shares one undo step with the angle.
                d.typeText(d.ids().front(), QStringLiteral("Mergel, steif"));
                eingeben(d, QString::fromUtf8(f.label), QString::fromUtf8(f.falsch));
                // This press meets the wrong number and brings up the message. Whether the dialog
                // has ended is read directly afterwards, before the right number goes in and the
                // helper's own "&fertig" closes it.
                d.click(objektdialogtest::steuerung(d, QStringLiteral("&fertig")));
                offen = !d.isEnded();
                eingeben(d, QString::fromUtf8(f.label), QString::fromUtf8(f.richtig));
            },
            QStringLiteral("&fertig"));
        QStringList meldungen;
        // Queued behind the dialog's answer, because the message appears while the dialog is
        // already open.
        antwort::meldung(meldungen, 1);
        bearbeiten(t);
        EXPECT_TRUE(offen) << "the refused number closed the dialog";
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Reelle Zahl erwartet"))) << meldungen[0].toStdString();
    }
    const ttexte_mincad& tx = *objekt(t).texte;
    EXPECT_EQ(tx.s_s_t, QStringLiteral("Mergel, steif"));
    EXPECT_FLOAT_EQ(tx.wink, 22.5f);
    EXPECT_FLOAT_EQ(tx.gross, 6.0f);
    EXPECT_DOUBLE_EQ(tx.y1, 70);
    EXPECT_DOUBLE_EQ(tx.x1, 40);
    // Each opening changed one number more: one step each, none for the
    // refused passes.
    EXPECT_EQ(e->CUndoliste.count(), 4);
}

// Save and open -------------------------------------------------------------------------

TEST_F(CadTextZweitDatei, AnEditedTextComesBackFromTheDocumentAndADeletedOneDoesNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dok = dir.filePath(QStringLiteral("texte.kzq"));
    const qint32 t = grosstext(50, 50, QStringLiteral("Kies"));
    const qint32 weg = grosstext(150, 150, QStringLiteral("weg"));
    // Saved with both texts still unedited, which gives the saved state that the cancelled edit
    // must keep and the later edits must lose.
    Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    ASSERT_TRUE(QFileInfo::exists(dok)) << verlauf(s);
    ASSERT_TRUE(e->gesichert());

    // A cancelled edit leaves the saved document saved.
    imdialog(
        QStringLiteral("Text"), [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("nein")); },
        QStringLiteral("&Abbruch"));
    bearbeiten(t);
    EXPECT_TRUE(e->gesichert()) << "a cancelled edit made the drawing unsaved";
    EXPECT_EQ(e->CUndoliste.count(), 0);

    // Everything changed: a colour in the first pass, the layer in the second.
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) {
            // These entries are made before the colour button is pressed and must survive the way
            // through the chooser, since the second pass changes only the layer and then confirms.
            d.typeText(d.ids().front(), QStringLiteral("Kies, sandig"));
            eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("7.5"));
            eingeben(d, QStringLiteral("Winkel:"), QStringLiteral("30"));
            eingeben(d, QStringLiteral("y [m] :"), QStringLiteral("60"));
            d.click(objektdialogtest::steuerung(d, QStringLiteral("&zentriert")));
            d.click(objektdialogtest::steuerung(d, QStringLiteral("mit &Kasten")));
            d.click(objektdialogtest::steuerung(d, QStringLiteral("&Hintergrund löschen")));
        },
        QStringLiteral("Far&be"));
    // Has to stand between the two dialog answers: the colour button ends the first pass, the
    // chooser comes next, and then the text dialog opens again.
    farbe(0x204060);
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) { d.selectItem(auswahl(d, QStringLiteral("nicht bewegen")), 5 + 7); },
        QStringLiteral("&fertig"));
    bearbeiten(t);
    imdialog(QStringLiteral("Text"), nullptr, QStringLiteral("&löschen"));
    bearbeiten(weg);
    // Deleting only sets the flag, so the object can still be reached by its index here; in the
    // opened document it must be gone.
    ASSERT_TRUE(objekt(weg).geloescht);
    EXPECT_FALSE(e->gesichert());
    const ttexte_mincad& tx = *objekt(t).texte;
    ASSERT_EQ(tx.s_s_t, QStringLiteral("Kies, sandig"));
    EXPECT_EQ(objekt(t).ebene, 8);
    EXPECT_EQ((std::array<int, 3>{tx.ro, tx.gr, tx.bl}), (std::array<int, 3>{0x20, 0x40, 0x60}));
    // Taken after the edit and before the save, so the comparison after opening covers all the
    // values that werte() lists, not just the few checked singly.
    const QStringList soll = werte(objekt(t));

    s = befehlbeantwortet(kSpeichern, dok, 4);
    EXPECT_TRUE(e->gesichert()) << verlauf(s);
    // The new document empties the drawing first, so what is found after opening can only come
    // from the saved file.
    befehlbeantwortet(kNeu, QString(), 3);
    ASSERT_TRUE(neue().empty());
    Protokoll l = befehlbeantwortet(kOeffnen, dok, 3);
    e = mincad;
    const auto da = neue();
    // Exactly one object: a second one would be the deleted text come back.
    ASSERT_EQ(da.size(), 1u) << verlauf(l);
    ASSERT_TRUE(da[0]->isttext());
    EXPECT_EQ(werte(*da[0]), soll);
    EXPECT_EQ(da[0]->ebene, 8);
    // The opened document has nothing to undo.
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_EQ(e->CRedoliste.count(), 0);

    // Clicked again, the dialog shows what was saved.
    e->mincad_ebenen_darstellen_bits |= ebenenbits[8];
    imdialog(
        QStringLiteral("Text   #8"),
        [](TemplateDialog& d) {
            EXPECT_EQ(rein(d.text(d.ids().front())), QStringLiteral("Kies, sandig"));
            EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("7.5"));
            EXPECT_EQ(feld(d, QStringLiteral("Winkel:")), QStringLiteral("30.0"));
            EXPECT_EQ(feld(d, QStringLiteral("y [m] :")), QStringLiteral("60.000"));
            EXPECT_TRUE(d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("&zentriert"))));
            EXPECT_TRUE(d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("mit &Kasten"))));
            EXPECT_TRUE(d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("&Hintergrund löschen"))));
        },
        QStringLiteral("&Abbruch"));
    if (e->artcad != MCtartcad::MCtext_)
        knopf(121);
    // Straight above the corner at (50, 60). For the text turned by 30 degrees this is 0.25 along
    // the line and about 0.43 across it, inside the box because a centred text reaches to both
    // sides of its corner.
    klick(50, 60 + 0.5);
    EXPECT_TRUE(e->gesichert());
}

// Special symbols -----------------------------------------------------------------------

TEST_F(CadTextZweitSymbol, SymbolValuesOutliveANewAndAnOpenedDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dok = dir.filePath(QStringLiteral("leer.kzq"));
    // The file is written before the symbol values are changed, so finding them again after
    // opening it cannot come from the file.
    Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    ASSERT_TRUE(QFileInfo::exists(dok)) << verlauf(s);

    waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Breite [m]:"), QStringLiteral("0.5"));
        eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("2"));
        eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("3.5"));
        eingeben(d, QStringLiteral("Offset [m]"), QStringLiteral("10"));
        d.selectItem(auswahl(d, QStringLiteral("beliebig")), 1);
    });
    waehlen(QStringLiteral("&Nordpfeil"), QStringLiteral("Nordpfeil"),
            [](TemplateDialog& d) { eingeben(d, QStringLiteral("Breite / Länge [-]:"), QStringLiteral("0.4")); });
    waehlen(QStringLiteral("&Fundament"), QStringLiteral("Fundament"),
            [](TemplateDialog& d) { eingeben(d, QStringLiteral("Höhe [m]:"), QStringLiteral("1.5")); });

    // Queues three pairs of a choice and a dialog and then presses the button once for each pair.
    // Rod and arrow are cancelled after reading, so looking at them changes nothing; only the
    // foundation is confirmed.
    const auto zeigen = [](const std::string& wo) {
        imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Messlatte"));
        imdialog(
            QStringLiteral("Messlatte"),
            [wo](TemplateDialog& d) {
                // The fields show fixed decimals, so the typed 0.5 reads 0.500 here, while the
                // offset has two places and reads 10.00.
                EXPECT_EQ(feld(d, QStringLiteral("Breite [m]:")), QStringLiteral("0.500")) << wo;
                EXPECT_EQ(feld(d, QStringLiteral("Länge der Abschnitte [m]:")), QStringLiteral("2.000")) << wo;
                EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("3.5")) << wo;
                EXPECT_EQ(feld(d, QStringLiteral("Offset [m]")), QStringLiteral("10.00")) << wo;
                EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("beliebig"))), 1) << wo;
            },
            QStringLiteral("&Abbruch"));
        imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
        imdialog(
            QStringLiteral("Nordpfeil"),
            [wo](TemplateDialog& d) {
                EXPECT_EQ(feld(d, QStringLiteral("Breite / Länge [-]:")), QStringLiteral("0.400")) << wo;
            },
            QStringLiteral("&Abbruch"));
        imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Fundament"));
        imdialog(
            QStringLiteral("Fundament"),
            [wo](TemplateDialog& d) { EXPECT_EQ(feld(d, QStringLiteral("Höhe [m]:")), QStringLiteral("1.500")) << wo; },
            QStringLiteral("&OK"));
        // The tool window is called up only if it is not already there. The ASSERT after it leaves
        // just this lambda, not the test.
        if (!mincad->werkzeugfenster())
            befehlausfuehren(406);
        ASSERT_TRUE(mincad->werkzeugfenster()) << wo;
        for (int i = 0; i < 3; ++i)
            knopf(142);
        // 5 is the foundation, the last of the three dialogs and the only one closed with OK.
        EXPECT_EQ(mincad->welchespezialfunktion, 5) << wo;
    };
    befehlbeantwortet(kNeu, QString(), 3);
    zeigen("after a new document");
    befehlbeantwortet(kOeffnen, dok, 3);
    zeigen("after opening a document");
    e = mincad;
    // Checks the editor's own values besides the dialog's display; list entry 1 of the rod's type
    // is stored as 2.
    EXPECT_DOUBLE_EQ(e->messlattenoffset, 10);
    EXPECT_EQ(e->artmesslatte, 2);
}

TEST_F(CadTextZweitSymbol, ValuesBehindAnUntickedOrDisabledBoxAreNotTaken)
{
    // Typed, then their box unticked before OK: the letter size, the label
    // size and offset stay; the heights box, left unticked and then
    // disabled by another type, stays ticked.
    waehlen(QStringLiteral("&Nordpfeil"), QStringLiteral("Nordpfeil"), [](TemplateDialog& d) {
        // The size is typed while its box is still ticked. Only the state of the box at OK decides
        // whether it is taken.
        eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("40"));
        d.click(steuerung(d, QStringLiteral("mit \"&N\"")));
    });
    // The boxes are stored as 5 for ticked and 6 for unticked. The typed 40 is dropped and the
    // former 15 stays.
    EXPECT_EQ(e->nordpfeilmitN, 6);
    EXPECT_DOUBLE_EQ(e->nordpfeilschriftgroesse, 15.0);

    waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("4"));
        eingeben(d, QStringLiteral("Offset [m]"), QStringLiteral("5"));
        d.click(steuerung(d, QStringLiteral("&beschriften")));
        // The order counts: the heights box is clicked before the choice of entry 0 disables it.
        // As it is disabled at OK, its new state is not taken and 5 remains.
        d.click(steuerung(d, QStringLiteral("mit &Originalhöhen")));
        d.selectItem(auswahl(d, QStringLiteral("beliebig")), 0);
    });
    EXPECT_EQ(e->messlattenbeschriften, 6);
    EXPECT_DOUBLE_EQ(e->messlattenschriftgroesse, 2.0);
    EXPECT_DOUBLE_EQ(e->messlattenoffset, 0.0);
    EXPECT_EQ(e->messlatteoriginalhoehe, 5);
    // The rod's type decides the function: entry 0 gives 2, entry 1 gives 3, as the colour test
    // shows.
    EXPECT_EQ(e->welchespezialfunktion, 2);

    // Opened again, the label fields wait behind their box.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Messlatte"));
    imdialog(
        QStringLiteral("Messlatte"),
        [](TemplateDialog& d) {
            EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("&beschriften"))));
            // The input field has the number following that of its label, hence the + 1.
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Schriftgröße [mm]:")) + 1));
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Offset [m]")) + 1));
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("mit &Originalhöhen"))));
        },
        QStringLiteral("&OK"));
    knopf(142);
    // The rod comes without labels.
    ziehen(10, 50, 13, 50);
    // A rod 3 long still gets its three sections; only the texts are left out.
    EXPECT_EQ(polygone().size(), 3u);
    EXPECT_TRUE(texte().isEmpty());
}

TEST_F(CadTextZweitSymbol, RodLabelsAreShortDecimalsOfTheSectionBoundaries)
{
    // The labels are offset + k * section length, one more than there are sections, and the
    // sections are rounded up to cover the line: 2 / 0.3 = 6.67 gives 7 sections and 8 labels, the
    // last at 2.1 beyond the end. At most four decimals are shown without trailing zeros, so
    // 1234.56789 becomes 1234.5679, and a million is not written with an exponent.
    const struct {
        const char* laenge;
        const char* offset;
        int strecke; // length of the line drawn
        const char* labels;
    } faelle[] = {
        {"0.3", "0", 2, "0 0.3 0.6 0.9 1.2 1.5 1.8 2.1"},
        {"0.3333", "0", 1, "0 0.3333 0.6666 0.9999 1.3332"},
        {"0.25", "1234.56789", 1, "1234.5679 1234.8179 1235.0679 1235.3179 1235.5679"},
        {"1", "1000000", 2, "1000000 1000001 1000002"},
        {"0.5", "-0.75", 1, "-0.75 -0.25 0.25"},
    };
    int y = 20;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.laenge);
        // Values stay from one rod to the next, so every case types both the length and the
        // offset.
        waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [&f](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QString::fromUtf8(f.laenge));
            eingeben(d, QStringLiteral("Offset [m]"), QString::fromUtf8(f.offset));
            d.selectItem(auswahl(d, QStringLiteral("beliebig")), 1);
        });
        // Taken before the drawing, so the labels of the rods from earlier cases do not enter the
        // comparison.
        const qint32 ab = anzahl();
        ziehen(20, y, 20 + f.strecke, y);
        y += 20;
        EXPECT_EQ(texte(ab).join(u' '), QString::fromUtf8(f.labels));
    }
}

TEST_F(CadTextZweitSymbol, RodSectionsAlternateTheTwoChosenColours)
{
    // waehlen() does not fit here, since the rod dialog is left by a colour button three times and
    // opens again after each chooser. The whole chain of answers is queued first, and the single
    // button press further down runs through it.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Messlatte"));
    imdialog(
        QStringLiteral("Messlatte"),
        [](TemplateDialog& d) { d.selectItem(auswahl(d, QStringLiteral("beliebig")), 1); },
        QStringLiteral("Füllfarbe &1"));
    farbe(0xff0000);
    imdialog(QStringLiteral("Messlatte"), nullptr, QStringLiteral("Füllfarbe &2"));
    // The chooser left with Escape keeps the colour it was opened on.
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        return 0;
    });
    imdialog(QStringLiteral("Messlatte"), nullptr, QStringLiteral("Füllfarbe &2"));
    farbe(0x0000ff);
    imdialog(
        QStringLiteral("Messlatte"),
        [](TemplateDialog& d) {
            // The type chosen before the colours is still chosen.
            EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("beliebig"))), 1);
        },
        QStringLiteral("&OK"));
    knopf(142);
    ASSERT_EQ(e->welchespezialfunktion, 3);
    ziehen(10, 50, 14, 50);
    const auto pg = polygone();
    ASSERT_EQ(pg.size(), 4u);
    // The sections come in drawing order: 0 and 2 have the first colour, red, 1 and 3 the second,
    // blue.
    for (size_t k = 0; k < pg.size(); ++k)
        EXPECT_EQ(pg[k]->polyg->fuellfarbe, k % 2 ? (rcolor_ext{0, 0, 255}) : (rcolor_ext{255, 0, 0})) << k;
}

TEST_F(CadTextZweitSymbol, EscapeInTheChoiceOrASymbolDialogKeepsValuesAndTool)
{
    // Another tool is chosen first, so that a switch to the symbol tool despite Escape would show.
    knopf(110);
    const MCtartcad werkzeug = e->artcad;
    // Escape in the choice.
    imdialog(QStringLiteral("Spezialfunktionen"), [](TemplateDialog& d) { d.pressEscape(); }, QString());
    knopf(142);
    EXPECT_EQ(e->artcad, werkzeug);
    // Escape in each symbol's dialog after something was typed.
    const struct {
        const char* knopf;
        const char* titel;
        const char* label;
    } faelle[] = {
        {"&Nordpfeil", "Nordpfeil", "Breite / Länge [-]:"},
        {"&Messlatte", "Messlatte", "Breite [m]:"},
        {"&Fundament", "Fundament", "Höhe [m]:"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel);
        imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QString::fromUtf8(f.knopf));
        imdialog(
            QString::fromUtf8(f.titel),
            [&f](TemplateDialog& d) {
                // 9 differs from the values expected at the end, so a value taken in spite of
                // Escape would be noticed.
                eingeben(d, QString::fromUtf8(f.label), QStringLiteral("9"));
                d.pressEscape();
                EXPECT_TRUE(d.isEnded());
            },
            QString());
        knopf(142);
        EXPECT_EQ(e->artcad, werkzeug);
        // 1 is the function from before the loop; neither the choice made nor the dialog opened
        // may change it.
        EXPECT_EQ(e->welchespezialfunktion, 1);
    }
    EXPECT_DOUBLE_EQ(e->nordpfeilverhaeltnis, 0.33);
    EXPECT_DOUBLE_EQ(e->messlattenbreite, 0.2);
    EXPECT_DOUBLE_EQ(e->fundamenthoehe, 0.8);
}

TEST_F(CadTextZweitSymbol, ASymbolDrawnAfterAnUndoDropsTheRedoStep)
{
    waehlen(QStringLiteral("&Nordpfeil"), QStringLiteral("Nordpfeil"));
    ziehen(50, 50, 50, 90);
    // The arrow consists of three objects but is one undo step: a single press takes all of them
    // away.
    ASSERT_EQ(neue().size(), 3u);
    EXPECT_TRUE(freigegeben(108)) << "the undo button after the arrow";
    knopf(108);
    ASSERT_TRUE(neue().empty());
    EXPECT_TRUE(freigegeben(109));
    waehlen(QStringLiteral("&Fundament"), QStringLiteral("Fundament"));
    ziehen(100, 100, 140, 100);
    ASSERT_EQ(neue().size(), 1u);
    EXPECT_EQ(e->artcad, MCtartcad::MCspezial_);
    EXPECT_TRUE(freigegeben(108)) << "the undo button after the foundation";
    // The new symbol has to empty the redo list. The press of the disabled redo button that
    // follows checks the same from the user's side.
    EXPECT_EQ(e->CRedoliste.count(), 0);
    EXPECT_FALSE(freigegeben(109));
    knopf(109);
    EXPECT_EQ(neue().size(), 1u) << "redo brought the undone arrow back over the foundation";
    // One undo takes the foundation, and nothing else is left to undo.
    knopf(108);
    EXPECT_TRUE(neue().empty());
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(CadTextZweitSymbol, LabelsAndTheLetterStandOffByTheirOwnTextSize)
{
    // The rod's labels stand 0.65 line heights of their own size above the
    // line, the arrow's letter half of three line heights of its own size
    // behind the base: twice the size, twice the distance.
    const auto rod = [this](const char* gross, int y) {
        waehlen(QStringLiteral("&Messlatte"), QStringLiteral("Messlatte"), [gross](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QString::fromUtf8(gross));
            d.selectItem(auswahl(d, QStringLiteral("beliebig")), 1);
        });
        // Limits the search to the objects of this rod; the first text among them is enough to
        // measure the distance.
        const qint32 ab = anzahl();
        ziehen(20, y, 22, y);
        const auto da = neue(ab);
        for (const tobjekt_mincad* o : da)
            if (o->isttext())
                return o->texte->y1 - y;
        ADD_FAILURE() << "no label";
        // Needed so that the lambda has a value to return after the failure; the checks for
        // greater than 0 below catch it as well.
        return 0.0;
    };
    const double klein = rod("2", 40), gross = rod("4", 80);
    // Without this check two distances of 0 would pass the comparison for double the distance.
    EXPECT_GT(klein, 0);
    EXPECT_NEAR(gross, 2 * klein, 1e-6);

    const auto pfeil = [this](const char* gross, int x) {
        waehlen(QStringLiteral("&Nordpfeil"), QStringLiteral("Nordpfeil"), [gross](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QString::fromUtf8(gross));
        });
        const qint32 ab = anzahl();
        ziehen(x, 150, x, 190);
        // The arrow is drawn upward from y = 150 and its letter stands below that base, so the
        // distance is 150 minus the letter's height in the drawing.
        for (const tobjekt_mincad* o : neue(ab))
            if (o->isttext())
                return 150 - o->texte->y1;
        ADD_FAILURE() << "no letter";
        return 0.0;
    };
    // The two arrows are drawn 100 apart, so that they stand clear of each other.
    const double n15 = pfeil("15", 60), n30 = pfeil("30", 160);
    EXPECT_GT(n15, 0);
    EXPECT_NEAR(n30, 2 * n15, 1e-6);
}

TEST_F(CadTextZweitDialog, ANewTextUndoneAndRedoneIsFoundAndShownAgain)
{
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) {
            d.typeText(d.ids().front(), QStringLiteral("Torf"));
            eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("5"));
        },
        QStringLiteral("&OK"));
    knopf(121);
    klick(60, 60);
    ASSERT_EQ(anzahl(), 1);
    EXPECT_TRUE(freigegeben(108)) << "the undo button after a new text";
    // A copy of the values from before the undo, to be compared with the text that the redo brings
    // back.
    const QStringList soll = werte(objekt(0));
    knopf(108);
    // The undone text must not appear among the undeleted objects, whatever the list itself still
    // holds.
    EXPECT_TRUE(neue().empty());
    // Undone, the text is not there for a click: the click makes a new one.
    imdialog(QStringLiteral("Neuer Text"), nullptr, QStringLiteral("&Abbruch"));
    knopf(121);
    klick(61, 61);
    // The cancelled new text in between must not have dropped the redo step, or nothing would come
    // back here.
    knopf(109);
    ASSERT_EQ(neue().size(), 1u);
    EXPECT_EQ(werte(*neue()[0]), soll);
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) {
            EXPECT_EQ(rein(d.text(d.ids().front())), QStringLiteral("Torf"));
            EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("5.0"));
        },
        QStringLiteral("&fertig"));
    knopf(121);
    klick(61, 61);
    // Redo puts the one step of the new text back on the undo list, and confirming the unchanged
    // dialog adds no second one.
    EXPECT_EQ(e->CUndoliste.count(), 1);
}
