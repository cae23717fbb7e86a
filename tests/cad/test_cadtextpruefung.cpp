// The text dialog of the free drawing, the tool window's commands and the
// editor's keys and right-button release, driven as the user drives them:
// the editor shown in the running program, its buttons clicked, the keys and
// the mouse sent through the client window, and every dialog and question
// answered by a responder. The view maps one window pixel onto one drawing
// unit.
#include "base/dateien.h"
#include "base/globale.h"
#include "dialogs/statusbar.h"
#include "platform/application.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/protokoll.h"

#include <gtest/gtest.h>

using namespace editorprogramm;
using fenstermaus::M;
using objektdialogtest::auswahl;
using objektdialogtest::eingeben;
using objektdialogtest::farbewaehlen;
using objektdialogtest::feld;
using objektdialogtest::imdialog;
using objektdialogtest::rein;
using objektdialogtest::werte;
using platform::TemplateDialog;

namespace
{

class CadTextPruefung : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        ebenenvorher = {zeichenebene, auswahlebene};
        statusfeldvorher = mincadstatusfeld;
        abbilden();
        e = mincad;
        neuzeichnungen = 0;
        // The program's own repaint stays; the repaints are counted.
        mincadneuzeichnen = [this, bisher = mincadneuzeichnen] {
            ++neuzeichnungen;
            if (bisher)
                bisher();
        };
    }
    void TearDown() override
    {
        zeichenebene = ebenenvorher[0];
        auswahlebene = ebenenvorher[1];
        mincadstatusfeld = statusfeldvorher;
        FensterMausTest::TearDown();
    }

    /// A text of 5 mm at (x, y); its 0-based index.
    qint32 grosstext(double x, double y, const QString& s)
    {
        const qint32 i = text(x, y, s);
        objekt(i).texte->gross = 5;
        return i;
    }
    /// Opens the dialog of text i (0-based) with a click of the text tool
    /// just inside it.
    void bearbeiten(qint32 i)
    {
        if (e->artcad != MCtartcad::MCtext_)
            knopf(121);
        const ttexte_mincad& t = *objekt(i).texte;
        const double x = t.x1 + 1, y = t.y1 + 1;
        const int vorher = platform::pendingResponders();
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
        EXPECT_LT(platform::pendingResponders(), vorher) << "no dialog opened";
    }
    /// The index of the font list's entry that starts with `anfang`, -1 none.
    static int eintrag(TemplateDialog& d, const QString& anfang)
    {
        const int schrift = d.ids()[1];
        for (int i = 0; i < d.itemCount(schrift); ++i)
            if (d.itemText(schrift, i).startsWith(anfang))
                return i;
        return -1;
    }
    static void taste(int vk) { hclientfenster->sendKeyDown(vk); }
    /// The control whose caption, blanks aside, reads `text` (group boxes too).
    static int beschriftung(TemplateDialog& d, const QString& text)
    {
        for (int id : d.ids())
            if (rein(d.text(id)) == text)
                return id;
        return 0;
    }
    bool gedrueckt(int id) { return e->werkzeugfenster()->fenster().buttonInverted(id); }
    qint32 sichtbar() const
    {
        qint32 n = 0;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
            n += e->CObjektliste.get(i)->geloescht ? 0 : 1;
        return n;
    }
    qint32 polygon(std::initializer_list<std::pair<double, double>> punkte)
    {
        tpolygon_mincad p;
        initpolygon(p);
        for (const auto& [x, y] : punkte)
            p.pyg.add(x, y);
        return e->CObjektliste.addpolygon(p);
    }
    /// The drawing written as the editor writes it.
    QByteArray zeichnung() const
    {
        TextFileWriter w;
        w.openMemory();
        e->save(w, false);
        return w.takeBytes();
    }

    tmincad* e = nullptr;
    int neuzeichnungen = 0;

  private:
    std::array<qint32, 2> ebenenvorher{};
    qint32 statusfeldvorher = 0;
};

class CadTextPruefungWerkzeug : public CadTextPruefung
{
};

class CadTextPruefungTasten : public CadTextPruefung
{
};

} // namespace

// The text dialog --------------------------------------------------------------------

TEST_F(CadTextPruefung, EscapeLeavesANewTextUnmade)
{
    grosstext(20, 20, QStringLiteral("alt"));
    const QByteArray vorher = zeichnung();
    // Escape (and the close box, which sends the same) with a text typed.
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) {
            d.typeText(d.ids().front(), QStringLiteral("Geschiebemergel"));
            eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("12"));
            d.pressEscape();
            EXPECT_TRUE(d.isEnded());
        },
        QString());
    e->neuertextbei(100, 100);
    EXPECT_EQ(e->CObjektliste.count(), 1);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_EQ(zeichnung(), vorher);
    // The defaults stay as they were.
    EXPECT_EQ(e->aktgross, 3.0f);

    // Called directly, the dialog tells that it was cancelled.
    bool abgebrochen = false, loeschen = false;
    imdialog(QStringLiteral("Neuer Text"), [](TemplateDialog& d) { d.pressEscape(); }, QString());
    EXPECT_FALSE(e->texteingabe(true, 0, abgebrochen, loeschen, 100, 100));
    EXPECT_TRUE(abgebrochen);
    EXPECT_FALSE(loeschen);
    EXPECT_EQ(e->CObjektliste.count(), 1);
}

TEST_F(CadTextPruefung, EscapeAfterAColourWasChosenGivesTheEditedTextBackWhole)
{
    const qint32 t = grosstext(50, 50, QStringLiteral("Ton, steif"));
    objekt(t).texte->mytbits1 = 2 | 4;
    const QStringList vorher = werte(objekt(t));
    const QByteArray zeichnungvorher = zeichnung();
    // First pass: everything changed, then the colour button; the second
    // pass is left with Escape.
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) {
            d.typeText(d.ids().front(), QStringLiteral("Sand"));
            eingeben(d, QStringLiteral("x [m] :"), QStringLiteral("70"));
            eingeben(d, QStringLiteral("Winkel:"), QStringLiteral("45"));
            d.click(objektdialogtest::steuerung(d, QStringLiteral("&zentriert")));
            d.click(objektdialogtest::steuerung(d, QStringLiteral("mit &Kasten")));
        },
        QStringLiteral("Far&be"));
    farbewaehlen(QStringLiteral("Farbe: Text"), 0x00ff00);
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) {
            // The second pass shows what the first one took.
            EXPECT_EQ(rein(d.text(d.ids().front())), QStringLiteral("Sand"));
            d.pressEscape();
        },
        QString());
    bearbeiten(t);
    EXPECT_EQ(werte(objekt(t)), vorher);
    EXPECT_EQ(zeichnung(), zeichnungvorher);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_FALSE(objekt(t).geloescht);
}

TEST_F(CadTextPruefung, EveryFieldOfAnEditedTextIsShownTakenAndUndoneAsOneStep)
{
    const qint32 t = grosstext(40.125, 60.5, QStringLiteral("Auffüllung"));
    ttexte_mincad& tx = *objekt(t).texte;
    tx.gross = 4.5f;
    tx.wink = 12.5f;
    tx.mytbits1 = 2 | 4 | 8;
    tx.ro = 1;
    tx.gr = 2;
    tx.bl = 3;
    const QStringList vorher = werte(objekt(t));
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) {
            EXPECT_EQ(rein(d.text(d.ids().front())), QStringLiteral("Auffüllung"));
            EXPECT_EQ(feld(d, QStringLiteral("x [m] :")), QStringLiteral("40.125"));
            EXPECT_EQ(feld(d, QStringLiteral("y [m] :")), QStringLiteral("60.500"));
            EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("4.5"));
            EXPECT_EQ(feld(d, QStringLiteral("Winkel:")), QStringLiteral("12.5"));
            EXPECT_FALSE(d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("l&inksbündig"))));
            EXPECT_FALSE(d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("&zentriert"))));
            EXPECT_TRUE(d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("&rechtsbündig"))));
            EXPECT_TRUE(d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("mit &Kasten"))));
            EXPECT_TRUE(d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("&Hintergrund löschen"))));
            EXPECT_FALSE(d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("als Standard set&zen"))));
            EXPECT_FALSE(d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("Stan&dard übernehmen"))));
            EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("nicht bewegen"))), 0);

            d.typeText(d.ids().front(), QStringLiteral("Schluff, tonig"));
            eingeben(d, QStringLiteral("x [m] :"), QStringLiteral("41.25"));
            eingeben(d, QStringLiteral("y [m] :"), QStringLiteral("61"));
            eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("33.5"));
            eingeben(d, QStringLiteral("Winkel:"), QStringLiteral("-30"));
            d.click(objektdialogtest::steuerung(d, QStringLiteral("&zentriert")));
            d.click(objektdialogtest::steuerung(d, QStringLiteral("mit &Kasten")));
        },
        QStringLiteral("&fertig"));
    bearbeiten(t);
    EXPECT_EQ(tx.s_s_t, QStringLiteral("Schluff, tonig"));
    EXPECT_DOUBLE_EQ(tx.x1, 41.25);
    EXPECT_DOUBLE_EQ(tx.y1, 61);
    EXPECT_EQ(tx.gross, 33.0f) << "sizes above 33 are stored as 33";
    EXPECT_EQ(tx.wink, -30.0f);
    EXPECT_EQ(tx.mytbits1, 1 | 8) << "centred, no box, background cleared";
    EXPECT_EQ(tx.ro, 1);
    EXPECT_EQ(tx.gr, 2);
    EXPECT_EQ(tx.bl, 3);
    const QStringList nachher = werte(objekt(t));
    // An edited text leaves the defaults alone.
    EXPECT_EQ(e->aktgross, 3.0f);
    EXPECT_EQ(e->aktlmytbis1, 0);
    ASSERT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    EXPECT_EQ(werte(objekt(t)), vorher);
    knopf(109);
    EXPECT_EQ(werte(objekt(t)), nachher);
}

TEST_F(CadTextPruefung, TitleShowsTheLayerAndTheFrameCountsOnlyTexts)
{
    linie(10, 10, 20, 20);
    grosstext(30, 30, QStringLiteral("eins"));
    linie(10, 40, 20, 50);
    const qint32 zwei = aufebene(grosstext(30, 60, QStringLiteral("zwei")), 5);
    grosstext(30, 90, QStringLiteral("drei"));

    QString titel, rahmen;
    imdialog(
        QStringLiteral("Text"),
        [&](TemplateDialog& d) {
            titel = d.title();
            rahmen = rein(d.text(beschriftung(d, QStringLiteral("Text  Nr. 2 von 3 Texten"))));
        },
        QStringLiteral("&fertig"));
    bearbeiten(zwei);
    EXPECT_EQ(titel, QStringLiteral("Text   #5"));
    EXPECT_EQ(rahmen, QStringLiteral("Text  Nr. 2 von 3 Texten"));

    // A new text is counted as the last one and lies on the drawing layer.
    e->aktu_zeichenebene = 3;
    zeichenebene = 3;
    imdialog(
        QStringLiteral("Neuer Text"),
        [&](TemplateDialog& d) {
            titel = d.title();
            rahmen = rein(d.text(beschriftung(d, QStringLiteral("Text  Nr. 4 von 4 Texten"))));
            // No colour button and no delete button for a new text.
            EXPECT_EQ(beschriftung(d, QStringLiteral("Far&be")), 0);
            EXPECT_EQ(beschriftung(d, QStringLiteral("&löschen")), 0);
            d.typeText(d.ids().front(), QStringLiteral("vier"));
        },
        QStringLiteral("&OK"));
    e->neuertextbei(150, 150);
    EXPECT_EQ(titel, QStringLiteral("Neuer Text   #3"));
    EXPECT_EQ(rahmen, QStringLiteral("Text  Nr. 4 von 4 Texten"));
    ASSERT_EQ(e->CObjektliste.count(), 6);
    EXPECT_EQ(objekt(5).ebene, 3);
}

TEST_F(CadTextPruefung, TextsKeepEveryCharacterUpToTheLimitAndThroughTheDrawingFile)
{
    // 200 characters, some beyond Latin-1, fit the edit exactly; blanks
    // inside and in front stay, only trailing ones go.
    QString lang;
    while (lang.size() < 200)
        lang += QStringLiteral("Δσ≤ä地");
    lang.truncate(200);
    const struct {
        QString eingabe, gespeichert;
    } faelle[] = {
        {lang, lang},
        {QStringLiteral("  eingerückt"), QStringLiteral("  eingerückt")},
        {QStringLiteral("a  b   "), QStringLiteral("a  b")},
        {QStringLiteral("Ω = 5 kN/m² – €"), QStringLiteral("Ω = 5 kN/m² – €")},
        {QStringLiteral("\"|;,#"), QStringLiteral("\"|;,#")},
    };
    double y = 20;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gespeichert.left(20).toStdString());
        imdialog(
            QStringLiteral("Neuer Text"), [&](TemplateDialog& d) { d.typeText(d.ids().front(), f.eingabe); },
            QStringLiteral("&OK"));
        e->neuertextbei(20, y);
        y += 20;
        ASSERT_EQ(e->CObjektliste.count(), qint32(&f - faelle) + 1);
        EXPECT_EQ(e->CObjektliste.get(e->CObjektliste.count() - 1)->texte->s_s_t, f.gespeichert);
    }
    // Shown again, the full 200 characters are there; closed unchanged they
    // stay and no step is left.
    imdialog(
        QStringLiteral("Text"), [&](TemplateDialog& d) { EXPECT_EQ(d.text(d.ids().front()).trimmed(), lang); },
        QStringLiteral("&fertig"));
    bearbeiten(0);
    EXPECT_EQ(objekt(0).texte->s_s_t, lang);
    EXPECT_EQ(e->CUndoliste.count(), qint32(std::size(faelle)));

    // The drawing file brings every text back as it was.
    const QByteArray datei = zeichnung();
    e->nullsetzen();
    TextFileReader r;
    r.openBytes(datei, QStringLiteral("texte.mcd"));
    ASSERT_TRUE(e->load(r, false, true, false, false, false, false)) << e->meldung.toStdString();
    ASSERT_EQ(e->CObjektliste.count(), qint32(std::size(faelle)));
    for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
        EXPECT_EQ(objekt(i).texte->s_s_t, faelle[i].gespeichert) << i;
}

TEST_F(CadTextPruefung, AnEditedTextEmptiedStaysAsAnEmptyText)
{
    // Only a new text needs a text; an existing one may be emptied.
    const qint32 t = grosstext(50, 50, QStringLiteral("weg damit"));
    const QStringList vorher = werte(objekt(t));
    imdialog(
        QStringLiteral("Text"), [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("   ")); },
        QStringLiteral("&fertig"));
    bearbeiten(t);
    EXPECT_FALSE(objekt(t).geloescht);
    EXPECT_EQ(objekt(t).texte->s_s_t, QString());
    ASSERT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    EXPECT_EQ(werte(objekt(t)), vorher);
}

TEST_F(CadTextPruefung, TheTwoDefaultBoxesExcludeEachOtherAndOnlyActOnAnEditedText)
{
    platform::LogFont fett;
    fett.weight = 700;
    const objektdialogtest::Schriftslot fuenf(5, QStringLiteral("/fonts/FUENF.STZ"), fett);
    e->aktstift = 2;
    e->stifte[2].r = 10;
    e->stifte[2].g = 20;
    e->stifte[2].b = 30;

    // A new text with both boxes ticked in turn: only the second stays
    // ticked, and neither acts; the new text's size, angle and bits become
    // the defaults anyway, its font and colour do not.
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) {
            const int setzen = objektdialogtest::steuerung(d, QStringLiteral("als Standard set&zen"));
            const int uebernehmen = objektdialogtest::steuerung(d, QStringLiteral("Stan&dard übernehmen"));
            d.click(uebernehmen);
            d.click(setzen);
            EXPECT_TRUE(d.isChecked(setzen));
            EXPECT_FALSE(d.isChecked(uebernehmen));
            const int schrift = d.ids()[1];
            const int f = eintrag(d, QStringLiteral("FUENF.STZ"));
            ASSERT_GE(f, 1);
            EXPECT_EQ(d.itemText(schrift, f), QStringLiteral("FUENF.STZ (f)"));
            d.selectItem(schrift, f);
            d.typeText(d.ids().front(), QStringLiteral("neu"));
            eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("8"));
            eingeben(d, QStringLiteral("Winkel:"), QStringLiteral("15"));
            d.click(objektdialogtest::steuerung(d, QStringLiteral("&rechtsbündig")));
        },
        QStringLiteral("&OK"));
    e->neuertextbei(100, 100);
    ASSERT_EQ(e->CObjektliste.count(), 1);
    const ttexte_mincad& neu = *objekt(0).texte;
    EXPECT_EQ(neu.chsetnr, 5);
    EXPECT_EQ(neu.gross, 8.0f);
    EXPECT_EQ(neu.ro, 10);
    EXPECT_EQ(e->aktgross, 8.0f);
    EXPECT_EQ(e->aktwink, 15.0f);
    EXPECT_EQ(e->aktlmytbis1, 2);
    EXPECT_EQ(e->aktchsetnr, 1);
    EXPECT_EQ(e->stifte[2].r, 10);

    // An edited text, "Standard übernehmen" ticked last: the text takes
    // every default, its own values are not made the defaults. (The texts
    // clicked stay in the standard font: the slot-5 font has no glyphs.)
    const qint32 t = grosstext(50, 50, QStringLiteral("alt"));
    ttexte_mincad& tx = *objekt(t).texte;
    tx.wink = 90;
    tx.mytbits1 = 4;
    tx.ro = 200;
    e->aktchsetnr = 5;
    imdialog(
        QStringLiteral("Text"),
        [&](TemplateDialog& d) {
            d.click(objektdialogtest::steuerung(d, QStringLiteral("als Standard set&zen")));
            d.click(objektdialogtest::steuerung(d, QStringLiteral("Stan&dard übernehmen")));
        },
        QStringLiteral("&fertig"));
    bearbeiten(t);
    EXPECT_EQ(tx.gross, 8.0f);
    EXPECT_EQ(tx.wink, 15.0f);
    EXPECT_EQ(tx.mytbits1, 2);
    EXPECT_EQ(tx.chsetnr, 5);
    EXPECT_EQ(tx.ro, 10);
    EXPECT_EQ(tx.gr, 20);
    EXPECT_EQ(tx.bl, 30);
    EXPECT_EQ(e->aktgross, 8.0f);
    EXPECT_EQ(e->stifte[2].r, 10);

    // "als Standard setzen" alone, with the slot-5 font chosen: the text's
    // values become the defaults, its colour goes into the current pen.
    tx.gross = 6.5f;
    tx.wink = 45;
    tx.mytbits1 = 1 | 8;
    tx.chsetnr = 1;
    tx.ro = 7;
    tx.gr = 8;
    tx.bl = 9;
    e->aktchsetnr = 1;
    imdialog(
        QStringLiteral("Text"),
        [&](TemplateDialog& d) {
            EXPECT_EQ(d.currentIndex(d.ids()[1]), 0);
            d.selectItem(d.ids()[1], eintrag(d, QStringLiteral("FUENF.STZ")));
            d.click(objektdialogtest::steuerung(d, QStringLiteral("als Standard set&zen")));
        },
        QStringLiteral("&fertig"));
    bearbeiten(t);
    EXPECT_EQ(e->aktgross, 6.5f);
    EXPECT_EQ(e->aktwink, 45.0f);
    EXPECT_EQ(e->aktlmytbis1, 1 | 8);
    EXPECT_EQ(e->aktchsetnr, 5);
    EXPECT_EQ(tx.chsetnr, 5);
    EXPECT_EQ(e->stifte[2].r, 7);
    EXPECT_EQ(e->stifte[2].g, 8);
    EXPECT_EQ(e->stifte[2].b, 9);
    EXPECT_EQ(tx.gross, 6.5f);
}

TEST_F(CadTextPruefung, FontSlotsThatAreNotLoadedFallBackToTheFirstEntry)
{
    // The default slot is not loaded: a new text gets slot 1.
    e->aktchsetnr = 7;
    ASSERT_FALSE(zeichensatz(7) && zeichensatz(7)->charsetgeladen);
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) {
            EXPECT_EQ(d.currentIndex(d.ids()[1]), 0);
            d.typeText(d.ids().front(), QStringLiteral("ohne Satz"));
        },
        QStringLiteral("&OK"));
    e->neuertextbei(100, 100);
    ASSERT_EQ(e->CObjektliste.count(), 1);
    EXPECT_EQ(objekt(0).texte->chsetnr, 1);

    // A text on slot 0 or on a slot no longer loaded shows the first entry,
    // which stands for slot 1.
    for (quint8 slot : {quint8(0), quint8(7)}) {
        SCOPED_TRACE(int(slot));
        objekt(0).texte->chsetnr = slot;
        imdialog(
            QStringLiteral("Text"), [](TemplateDialog& d) { EXPECT_EQ(d.currentIndex(d.ids()[1]), 0); },
            QStringLiteral("&fertig"));
        bearbeiten(0);
        EXPECT_EQ(objekt(0).texte->chsetnr, 1);
    }
}

TEST_F(CadTextPruefung, AColourChosenAndKeptIsOneStepWithTheOtherChanges)
{
    const qint32 t = grosstext(50, 50, QStringLiteral("Farbe"));
    const QStringList vorher = werte(objekt(t));
    // The colour chooser cancelled changes nothing; chosen, it goes into
    // the text; "fertig" keeps both passes' changes in one step.
    imdialog(
        QStringLiteral("Text"), [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("Farbe rot")); },
        QStringLiteral("Far&be"));
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        return 0;
    });
    imdialog(QStringLiteral("Text"), {}, QStringLiteral("Far&be"));
    farbewaehlen(QStringLiteral("Farbe: Text"), 0xc01020);
    imdialog(
        QStringLiteral("Text"), [](TemplateDialog& d) { EXPECT_EQ(rein(d.text(d.ids().front())), QStringLiteral("Farbe rot")); },
        QStringLiteral("&fertig"));
    bearbeiten(t);
    const ttexte_mincad& tx = *objekt(t).texte;
    EXPECT_EQ(tx.s_s_t, QStringLiteral("Farbe rot"));
    EXPECT_EQ(tx.ro, 0xc0);
    EXPECT_EQ(tx.gr, 0x10);
    EXPECT_EQ(tx.bl, 0x20);
    ASSERT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    EXPECT_EQ(werte(objekt(t)), vorher);
}

TEST_F(CadTextPruefung, OrderAndLayerEntriesMoveAnEditedTextAndKeepItsChanges)
{
    // Three texts side by side, each found at its own place.
    const double xs[] = {20, 60, 100};
    grosstext(xs[0], 50, QStringLiteral("A"));
    grosstext(xs[1], 50, QStringLiteral("B"));
    grosstext(xs[2], 50, QStringLiteral("C"));
    auto reihe = [&] {
        QString s;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
            s += objekt(i).texte->s_s_t;
        return s;
    };
    const struct {
        int text;    // 0 A, 1 B, 2 C
        int eintrag; // 1 nach hinten, 2 nach vorne, 3 zurück, 4 vor
        const char* danach;
    } faelle[] = {
        {1, 2, "ACB"}, {1, 1, "BAC"}, {1, 4, "ABC"}, {1, 4, "ACB"},
        {1, 3, "ABC"}, {0, 3, "ABC"}, {2, 4, "ABC"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.text << " " << f.eintrag);
        imdialog(
            QStringLiteral("Text"),
            [&](TemplateDialog& d) {
                EXPECT_EQ(rein(d.text(d.ids().front())), QString(QChar(u'A' + f.text)));
                d.selectItem(auswahl(d, QStringLiteral("nicht bewegen")), f.eintrag);
            },
            QStringLiteral("&fertig"));
        EXPECT_TRUE(e->textfindenbei(xs[f.text] + 1, 51, false));
        EXPECT_EQ(reihe(), QString::fromUtf8(f.danach));
    }

    // A layer entry moves the text to that layer with the text typed in the
    // same pass.
    imdialog(
        QStringLiteral("Text"),
        [&](TemplateDialog& d) {
            d.typeText(d.ids().front(), QStringLiteral("B8"));
            const int liste = auswahl(d, QStringLiteral("nicht bewegen"));
            ASSERT_EQ(d.itemCount(liste), 25);
            d.selectItem(liste, 5 + 7);
        },
        QStringLiteral("&fertig"));
    EXPECT_TRUE(e->textfindenbei(xs[1] + 1, 51, false));
    EXPECT_EQ(objekt(1).texte->s_s_t, QStringLiteral("B8"));
    EXPECT_EQ(objekt(1).ebene, 8);
    EXPECT_EQ(sichtbar(), 3);
}

// The tool window ------------------------------------------------------------------

TEST_F(CadTextPruefungWerkzeug, EachToolCommandSetsItsToolResetsThePolygonStateAndMovesThePressedButton)
{
    linie(10, 10, 40, 40);
    linie(60, 10, 90, 40);
    const struct {
        int id;
        MCtartcad werkzeug;
        qint32 knobjekt, beziernr, farbpoly, trimmen;
        bool geschlossen;
    } faelle[] = {
        {101, MCtartcad::MCbewegen_, 9, 9, 9, 9, true},      // state left alone
        {102, MCtartcad::MCknotmove_, 0, -1, -1, 0, false},
        {110, MCtartcad::MCsololinie_, 9, 9, 9, 9, true},
        {111, MCtartcad::MCxlinie_, 9, 9, 9, 9, true},
        {112, MCtartcad::MCylinie_, 9, 9, 9, 9, true},
        {113, MCtartcad::MCpolyline_, -1, -1, -1, 0, false},
        {114, MCtartcad::MCpolyline_, -1, -1, 2, 0, true},
        {115, MCtartcad::MCKnacken_, 0, -1, -1, 2, false},
        {116, MCtartcad::MCTrimmen_, 0, -1, -1, 1, false},
        {117, MCtartcad::MCrechteck_, 9, 9, 9, 9, true},
        {118, MCtartcad::MCkreis_, 9, 9, 9, 9, true},
        {119, MCtartcad::MCpolyline_, -1, -1, 2, 0, false},
        {120, MCtartcad::MCpolyline_, -1, 0, -1, 0, false},
        {121, MCtartcad::MCtext_, 9, 9, 9, 9, true},
        {123, MCtartcad::MCbitmap_, 9, 9, 9, 9, true},
        {124, MCtartcad::MCtabelle_, 9, 9, 9, 9, true},
        {125, MCtartcad::MCdiagramm_, 9, 9, 9, 9, true},
    };
    int vorher = 110;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.id);
        // A selection and a dirty polygon state; the numbers 9 mark values
        // the command must leave alone.
        objekt(0).janein = 1;
        e->es_ist_was_selektiert = true;
        e->KNobjektnr = 9;
        e->AktBeziernr = 9;
        e->farbpolynr = 9;
        e->binintrimmenknacken = 9;
        e->binpolygongeschlossen = true;
        e->bininsenkrechte = 0;
        knopf(f.id);
        EXPECT_EQ(e->artcad, f.werkzeug);
        EXPECT_TRUE(gedrueckt(f.id));
        if (vorher != f.id) {
            EXPECT_FALSE(gedrueckt(vorher)) << "button " << vorher << " still pressed";
        }
        vorher = f.id;
        // Every tool command drops the selection first.
        EXPECT_FALSE(e->es_ist_was_selektiert);
        EXPECT_EQ(objekt(0).janein, 0);
        if (f.knobjekt != 9) {
            EXPECT_EQ(e->KNobjektnr, f.knobjekt);
        }
        if (f.beziernr != 9) {
            EXPECT_EQ(e->AktBeziernr, f.beziernr);
        }
        if (f.farbpoly != 9) {
            EXPECT_EQ(e->farbpolynr, f.farbpoly);
        }
        if (f.trimmen != 9) {
            EXPECT_EQ(e->binintrimmenknacken, f.trimmen);
            EXPECT_EQ(e->binpolygongeschlossen, f.geschlossen);
            EXPECT_EQ(e->MoveSelKn, -1);
            EXPECT_EQ(e->MoveSelKn_Move, -1);
        }
        // The pen button stays where it was.
        EXPECT_TRUE(gedrueckt(134));
        EXPECT_EQ(e->CObjektliste.count(), 2);
        EXPECT_EQ(e->CUndoliste.count(), 0);
    }
    // The pen buttons move among themselves and leave the tool alone.
    knopf(136);
    EXPECT_EQ(e->aktstift, 3);
    EXPECT_TRUE(gedrueckt(136));
    EXPECT_FALSE(gedrueckt(134));
    EXPECT_TRUE(gedrueckt(125));
    EXPECT_EQ(e->artcad, MCtartcad::MCdiagramm_);
}

TEST_F(CadTextPruefungWerkzeug, ACommandFinishesAPendingPolygonAsARightClickWould)
{
    knopf(114);
    maus(M::LeftDown, 20, 200);
    maus(M::Move, 60, 200);
    maus(M::LeftUp, 60, 200);
    maus(M::LeftDown, 60, 200);
    maus(M::Move, 60, 150);
    maus(M::LeftUp, 60, 150);
    maus(M::LeftDown, 60, 150);
    maus(M::Move, 100, 120);
    maus(M::LeftUp, 100, 120);
    ASSERT_TRUE(e->fpolyline);
    const qint32 schritte = e->CUndoliste.count();
    knopf(118);
    EXPECT_FALSE(e->fpolyline);
    EXPECT_EQ(e->artcad, MCtartcad::MCkreis_);
    const tobjekt_mincad* poly = nullptr;
    for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
        if (!objekt(i).geloescht && objekt(i).istpolygon())
            poly = &objekt(i);
    ASSERT_TRUE(poly) << "the polygon was dropped";
    const tschraff& p = poly->polyg->pyg;
    ASSERT_EQ(p.getanz(), 4);
    const double punkte[4][2] = {{20, 200}, {60, 200}, {60, 150}, {100, 120}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(p.getxwert(i + 1), punkte[i][0]) << i;
        EXPECT_DOUBLE_EQ(p.getywert(i + 1), punkte[i][1]) << i;
    }
    EXPECT_GT(e->CUndoliste.count(), schritte);
    // Undo takes the polygon away again.
    knopf(108);
    EXPECT_TRUE(poly->geloescht);
}

TEST_F(CadTextPruefungWerkzeug, LayerUpOntoAHiddenLayerShowsItWhenTheUserSaysYes)
{
    e->aktu_zeichenebene = 2;
    e->mincad_ebenen_darstellen_bits &= ~ebenenbits[3];
    Protokoll p;
    antworten(&p, QStringLiteral("&Ja"));
    const int vorher = neuzeichnungen;
    knopf(144);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Hinweis"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Ebene 3 ist ausgeblendet"))) << p[0].alles();
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Ebene einblenden?"))) << p[0].alles();
    EXPECT_EQ(e->aktu_zeichenebene, 3);
    EXPECT_EQ(zeichenebene, 3);
    EXPECT_TRUE(e->mincad_ebenen_darstellen_bits & ebenenbits[3]);
    EXPECT_GT(neuzeichnungen, vorher);
    ASSERT_TRUE(statusbar);
    EXPECT_TRUE(statusbar->holetext(mincadstatusfeld).contains(QStringLiteral("Ebene 3")))
        << statusbar->holetext(mincadstatusfeld).toStdString();

    // Down from 1 onto a hidden 20, "Nein": the layer stays 1.
    e->aktu_zeichenebene = 1;
    e->mincad_ebenen_darstellen_bits &= ~ebenenbits[20];
    Protokoll q;
    antworten(&q, QStringLiteral("&Nein"));
    knopf(145);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_TRUE(q[0].enthaelt(QStringLiteral("Ebene 20 ist ausgeblendet"))) << q[0].alles();
    EXPECT_EQ(e->aktu_zeichenebene, 1);
    EXPECT_FALSE(e->mincad_ebenen_darstellen_bits & ebenenbits[20]);
}

TEST_F(CadTextPruefungWerkzeug, ShiftLayerStepsDropTheSelectionAndAllLayersNeedNoQuestion)
{
    const qint32 a = linie(10, 10, 40, 40);
    auswaehlen({a});
    e->ebenengekoppelt = false;
    e->aktu_auswahlebene = 20;
    e->mincad_ebenen_darstellen_bits &= ~ebenenbits[1];
    const int vorher = neuzeichnungen;
    {
        const Taste shift(platform::VK_LSHIFT);
        knopf(144); // 20 -> 0 (all layers): no question
    }
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(e->aktu_auswahlebene, 0);
    EXPECT_EQ(auswahlebene, 0);
    EXPECT_EQ(e->aktu_zeichenebene, 1);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_EQ(objekt(a).janein, 0);
    EXPECT_GT(neuzeichnungen, vorher);
}

// Keys -----------------------------------------------------------------------------

TEST_F(CadTextPruefungTasten, FunctionKeysFollowTheCouplingAndNeedTheLayerField)
{
    // Coupled: with or without Shift the drawing layer steps and the
    // selection layer follows it.
    e->ebenengekoppelt = true;
    e->aktu_zeichenebene = 4;
    e->aktu_auswahlebene = 0;
    taste(122);
    EXPECT_EQ(e->aktu_zeichenebene, 5);
    EXPECT_EQ(e->aktu_auswahlebene, 5);
    EXPECT_EQ(zeichenebene, 5);
    EXPECT_EQ(auswahlebene, 5);
    {
        const Taste shift(platform::VK_LSHIFT);
        taste(123);
    }
    EXPECT_EQ(e->aktu_zeichenebene, 4);
    EXPECT_EQ(e->aktu_auswahlebene, 4);

    // Not coupled, Shift, objects selected: the selection goes.
    e->ebenengekoppelt = false;
    const qint32 a = linie(10, 10, 40, 40);
    auswaehlen({a});
    const int vorher = neuzeichnungen;
    {
        const Taste shift(platform::VK_LSHIFT);
        taste(123);
    }
    EXPECT_EQ(e->aktu_auswahlebene, 3);
    EXPECT_EQ(e->aktu_zeichenebene, 4);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_EQ(objekt(a).janein, 0);
    EXPECT_GT(neuzeichnungen, vorher);

    // Without a status-bar field for the layer text the keys step nothing.
    mincadstatusfeld = 0;
    EXPECT_FALSE(e->tastedrueck(122));
    EXPECT_EQ(e->aktu_zeichenebene, 4);
    {
        const Taste shift(platform::VK_LSHIFT);
        EXPECT_FALSE(e->tastedrueck(123));
    }
    EXPECT_EQ(e->aktu_auswahlebene, 3);
}

TEST_F(CadTextPruefungTasten, VertexKeysAwayFromAVertexChangeNothing)
{
    int cx = 0, cy = 0;
    hclientfenster->cursorPos(cx, cy);
    const double x = e->pixelzurealx(cx), y = e->pixelzurealy(cy);
    // The chosen polygon lies far from the cursor; a line passes under it.
    const qint32 pg = polygon({{x + 80, y + 80}, {x + 120, y + 80}, {x + 120, y + 120}});
    const qint32 l = linie(x - 30, y, x + 30, y);
    knopf(102);
    const QByteArray vorher = zeichnung();
    // Chosen, and a number past the list (no choice): neither key finds a
    // vertex, and the vertex tool deletes nothing under the cursor.
    for (qint32 gewaehlt : {pg + 1, e->CObjektliste.count() + 1}) {
        SCOPED_TRACE(gewaehlt);
        e->KNobjektnr = gewaehlt;
        EXPECT_FALSE(e->tastedrueck(platform::VK_INSERT));
        EXPECT_FALSE(e->tastedrueck(platform::VK_DELETE));
        EXPECT_EQ(zeichnung(), vorher);
        EXPECT_FALSE(objekt(l).geloescht);
        EXPECT_EQ(e->CUndoliste.count(), 0);
    }
}

TEST_F(CadTextPruefungTasten, UndoAndRedoKeysWithNothingToDoChangeNothing)
{
    linie(10, 10, 40, 40);
    const QByteArray vorher = zeichnung();
    {
        const Taste alt(platform::VK_MENU);
        e->tastedrueck(platform::VK_BACK);
        const Taste shift(platform::VK_LSHIFT);
        e->tastedrueck(platform::VK_BACK);
    }
    EXPECT_EQ(zeichnung(), vorher);
    // Backspace without Alt is not the editor's.
    EXPECT_FALSE(e->tastedrueck(platform::VK_BACK));

    // A text made with the dialog goes with Alt+Backspace and comes back
    // with Shift+Alt+Backspace, whole.
    knopf(121);
    imdialog(
        QStringLiteral("Neuer Text"), [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("Kies")); },
        QStringLiteral("&OK"));
    e->neuertextbei(100, 100);
    ASSERT_EQ(e->CObjektliste.count(), 2);
    const QStringList text = werte(objekt(1));
    {
        const Taste alt(platform::VK_MENU);
        EXPECT_TRUE(e->tastedrueck(platform::VK_BACK));
        EXPECT_TRUE(objekt(1).geloescht);
        const Taste shift(platform::VK_LSHIFT);
        EXPECT_TRUE(e->tastedrueck(platform::VK_BACK));
    }
    EXPECT_FALSE(objekt(1).geloescht);
    EXPECT_EQ(werte(objekt(1)), text);
}

TEST_F(CadTextPruefungTasten, DeleteWithoutASelectionTakesTheLineUnderTheCursorInLineTools)
{
    int cx = 0, cy = 0;
    hclientfenster->cursorPos(cx, cy);
    const double x = e->pixelzurealx(cx), y = e->pixelzurealy(cy);
    const qint32 l = linie(x - 20, y, x + 20, y);
    const qint32 t = grosstext(x - 1, y - 1, QStringLiteral("Mergel"));
    const qint32 fern = linie(x - 20, y + 60, x + 20, y + 60);
    // The line tools take the line, the select, vertex, trim and break
    // tools take nothing.
    const struct {
        int knopf;
        qint32 weg; // object deleted, -1 none
    } faelle[] = {
        {110, l}, {113, l}, {117, l}, {101, -1}, {102, -1}, {115, -1}, {116, -1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf);
        knopf(f.knopf);
        const qint32 schritte = e->CUndoliste.count();
        EXPECT_EQ(e->tastedrueck(platform::VK_DELETE), f.weg >= 0);
        for (qint32 i : {l, t, fern})
            EXPECT_EQ(objekt(i).geloescht, i == f.weg) << i;
        EXPECT_EQ(e->CUndoliste.count(), schritte + (f.weg >= 0 ? 1 : 0));
        if (f.weg >= 0) {
            knopf(108);
            EXPECT_FALSE(objekt(f.weg).geloescht);
        }
    }
}

TEST_F(CadTextPruefungTasten, DeleteInTheTextToolTakesTheTextUnderTheCursor)
{
    // The text is found where a click of the text tool finds it; the Delete
    // key must find it there too, whatever the sheet drew last.
    int cx = 0, cy = 0;
    hclientfenster->cursorPos(cx, cy);
    const double x = e->pixelzurealx(cx), y = e->pixelzurealy(cy);
    const qint32 t = grosstext(x - 1, y - 1, QStringLiteral("Mergel"));
    const qint32 l = linie(x - 20, y, x + 20, y);
    knopf(121);
    EXPECT_TRUE(e->tastedrueck(platform::VK_DELETE));
    EXPECT_TRUE(objekt(t).geloescht);
    EXPECT_FALSE(objekt(l).geloescht);
    ASSERT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    EXPECT_FALSE(objekt(t).geloescht);
}

// The right-button release -------------------------------------------------------------

TEST_F(CadTextPruefungTasten, RightReleaseDropsTheSelectionInEveryTool)
{
    const qint32 a = linie(10, 10, 40, 40);
    for (int id : {101, 102, 110, 113, 117, 121}) {
        SCOPED_TRACE(id);
        knopf(id);
        objekt(a).janein = 1;
        e->es_ist_was_selektiert = true;
        e->rbuttonunten = true;
        EXPECT_TRUE(e->rechtsoben(5, 5));
        EXPECT_FALSE(e->rbuttonunten);
        EXPECT_FALSE(e->es_ist_was_selektiert);
        EXPECT_EQ(objekt(a).janein, 0);
        EXPECT_FALSE(objekt(a).geloescht);
        EXPECT_EQ(e->CObjektliste.count(), 1);
    }
}

TEST_F(CadTextPruefungTasten, RightReleaseAfterALineOrTextDragRepaintsAndTheDragIsOneStep)
{
    const qint32 t = grosstext(100, 100, QStringLiteral("Ton"));
    const qint32 l = linie(10, 10, 40, 40);
    // Nothing dragged and nothing selected: no repaint; a dragged line or
    // text with "always rebuild" on: the whole window.
    const struct {
        qint32 text, linie;
        int neu;
    } faelle[] = {{0, 0, 0}, {t + 1, 0, 1}, {0, l + 1, 1}};
    e->bildimmerneuaufbauen = 5;
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.text << " " << f.linie);
        e->akttext = f.text;
        e->aktlinie = f.linie;
        e->rbuttonunten = true;
        const int vorher = neuzeichnungen;
        EXPECT_TRUE(e->rechtsoben(0, 0));
        EXPECT_EQ(neuzeichnungen - vorher, f.neu);
        EXPECT_FALSE(e->rbuttonunten);
    }
    e->akttext = e->aktlinie = 0;

    // Through the mouse: a text dragged in the text tool with rebuilding
    // off lands where it was dropped, as one undo step.
    e->bildimmerneuaufbauen = 6;
    knopf(121);
    maus(M::RightDown, 102, 101);
    maus(M::Move, 112, 91);
    maus(M::RightUp, 112, 91);
    EXPECT_DOUBLE_EQ(objekt(t).texte->x1, 110);
    EXPECT_DOUBLE_EQ(objekt(t).texte->y1, 90);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_FALSE(e->rbuttonunten);
    knopf(108);
    EXPECT_DOUBLE_EQ(objekt(t).texte->x1, 100);
    EXPECT_DOUBLE_EQ(objekt(t).texte->y1, 100);
}
