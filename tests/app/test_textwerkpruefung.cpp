// The text dialog of the free drawing and the editor's keys, as the user
// meets them in the running program: what each control shows when the
// dialog opens, what the next opening shows after OK and after Cancel, the
// values at their limits, a date that cannot be read, the lists of the older
// layer versions, and the keys with the right Shift key, on hidden layers
// and with the editor closed.
#include "base/globale.h"
#include "dialogs/statusbar.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"

#include <QDate>
#include <memory>

#include <gtest/gtest.h>

using namespace editorprogramm;
using objektdialogtest::auswahl;
using objektdialogtest::eingeben;
using objektdialogtest::feld;
using objektdialogtest::imdialog;
using objektdialogtest::rein;
using objektdialogtest::werte;
using platform::TemplateDialog;

namespace
{

/// The sheet's editor shown, one drawing unit per window pixel, its repaints
/// counted; the layer globals, the status-bar field and the layer version
/// are given back at the end.
class TextWerkPruefDialog : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        ebenenvorher = {zeichenebene, auswahlebene};
        statusfeldvorher = mincadstatusfeld;
        versionvorher = mincadversion;
        abbilden();
        e = mincad;
        neuzeichnungen = 0;
        mincadneuzeichnen = [this, bisher = mincadneuzeichnen] {
            ++neuzeichnungen;
            if (bisher)
                bisher();
        };
        platform::clipboardSetText(QString());
    }
    void TearDown() override
    {
        zeichenebene = ebenenvorher[0];
        auswahlebene = ebenenvorher[1];
        mincadstatusfeld = statusfeldvorher;
        mincadversion = versionvorher;
        FensterMausTest::TearDown();
    }

    /// The control whose caption, blanks aside, reads `text`; 0 when none.
    static int beschriftung(TemplateDialog& d, const QString& text)
    {
        for (int id : d.ids())
            if (rein(d.text(id)) == text)
                return id;
        return 0;
    }
    static int s(TemplateDialog& d, const char* text)
    {
        return objektdialogtest::steuerung(d, QString::fromUtf8(text));
    }
    /// A 5 mm text at (x, y); its 0-based index.
    qint32 grosstext(double x, double y, const QString& t)
    {
        const qint32 i = text(x, y, t);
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
        maus(fenstermaus::M::LeftDown, x, y);
        maus(fenstermaus::M::LeftUp, x, y);
        EXPECT_LT(platform::pendingResponders(), vorher) << "no dialog opened";
    }
    /// The drawing as the editor writes it.
    QByteArray zeichnung() const
    {
        TextFileWriter w;
        w.openMemory();
        e->save(w, false);
        return w.takeBytes();
    }
    /// Answers the next message box with its first button, keeping title and text.
    static void meldungmerken(QString* titel, QString* text)
    {
        platform::queueResponder([titel, text](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::MessageBox);
            *titel = r.title;
            *text = r.text;
            return 1;
        });
    }

    tmincad* e = nullptr;
    int neuzeichnungen = 0;

  private:
    std::array<qint32, 2> ebenenvorher{};
    qint32 statusfeldvorher = 0;
    qint32 versionvorher = 3;
};

class TextWerkPruefTasten : public TextWerkPruefDialog
{
  protected:
    static void taste(int vk) { hclientfenster->sendKeyDown(vk); }
};

/// What the alignment radio group and the two box check boxes show.
struct Ansicht {
    int ausrichtung; ///< 0 left, 1 centred, 2 right
    bool kasten, hintergrund;
};

Ansicht ansicht(TemplateDialog& d)
{
    const bool l = d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("l&inksbündig")));
    const bool z = d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("&zentriert")));
    const bool r = d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("&rechtsbündig")));
    EXPECT_EQ(int(l) + int(z) + int(r), 1) << "exactly one alignment is ticked";
    return {z ? 1 : r ? 2 : 0, d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("mit &Kasten"))),
            d.isChecked(objektdialogtest::steuerung(d, QStringLiteral("&Hintergrund löschen")))};
}

void setzen(TemplateDialog& d, const Ansicht& a)
{
    const char* knoepfe[] = {"l&inksbündig", "&zentriert", "&rechtsbündig"};
    d.click(objektdialogtest::steuerung(d, QString::fromUtf8(knoepfe[a.ausrichtung])));
    const int k = objektdialogtest::steuerung(d, QStringLiteral("mit &Kasten"));
    const int h = objektdialogtest::steuerung(d, QStringLiteral("&Hintergrund löschen"));
    if (d.isChecked(k) != a.kasten)
        d.click(k);
    if (d.isChecked(h) != a.hintergrund)
        d.click(h);
}

} // namespace

// The dialog -----------------------------------------------------------------------

TEST_F(TextWerkPruefDialog, ANewTextShowsTheDefaultsInEveryControl)
{
    e->aktgross = 4.0f;
    e->aktwink = 10.0f;
    e->aktlmytbis1 = 2 | 4; // right, with box
    e->aktu_zeichenebene = 4;
    zeichenebene = 4;
    knopf(121);
    imdialog(
        QStringLiteral("Neuer Text"),
        [this](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Neuer Text   #4"));
            // The text edit comes first, empty; the font list second, on
            // its first entry.
            EXPECT_EQ(rein(d.text(d.ids()[0])), QString());
            EXPECT_EQ(d.type(d.ids()[1]), platform::DialogControlType::DropDownList);
            EXPECT_EQ(d.currentIndex(d.ids()[1]), 0);
            EXPECT_EQ(feld(d, QStringLiteral("x [m] :")), QStringLiteral("100.000"));
            EXPECT_EQ(feld(d, QStringLiteral("y [m] :")), QStringLiteral("120.000"));
            EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("4.0"));
            EXPECT_EQ(feld(d, QStringLiteral("Winkel:")), QStringLiteral("10.0"));
            const Ansicht a = ansicht(d);
            EXPECT_EQ(a.ausrichtung, 2);
            EXPECT_TRUE(a.kasten);
            EXPECT_FALSE(a.hintergrund);
            EXPECT_FALSE(d.isChecked(s(d, "als Standard set&zen")));
            EXPECT_FALSE(d.isChecked(s(d, "Stan&dard übernehmen")));
            // The order list: the five moves, then the 20 layers, the first
            // entry chosen.
            const int liste = auswahl(d, QStringLiteral("nicht bewegen"));
            ASSERT_EQ(d.itemCount(liste), 25);
            const char* zuege[] = {"nicht bewegen", "nach hinten", "nach vorne", "zurück", "vor"};
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(d.itemText(liste, i), QString::fromUtf8(zuege[i])) << i;
            EXPECT_EQ(d.currentIndex(liste), 0);
            EXPECT_NE(beschriftung(d, QStringLiteral("Text  Nr. 1 von 1 Texten")), 0);
            // A new text has OK and Cancel under "Aktionen"; no colour, no
            // delete, no "fertig".
            EXPECT_NE(beschriftung(d, QStringLiteral("Aktionen")), 0);
            EXPECT_NE(beschriftung(d, QStringLiteral("&OK")), 0);
            EXPECT_NE(beschriftung(d, QStringLiteral("&Abbruch")), 0);
            EXPECT_EQ(beschriftung(d, QStringLiteral("&fertig")), 0);
            EXPECT_EQ(beschriftung(d, QStringLiteral("&löschen")), 0);
            EXPECT_EQ(beschriftung(d, QStringLiteral("Far&be")), 0);
            d.typeText(d.ids()[0], QStringLiteral("B 1"));
        },
        QStringLiteral("&OK"));
    e->neuertextbei(100, 120);
    ASSERT_EQ(e->CObjektliste.count(), 1);
    const ttexte_mincad& t = *objekt(0).texte;
    EXPECT_EQ(t.s_s_t, QStringLiteral("B 1"));
    EXPECT_EQ(t.gross, 4.0f);
    EXPECT_EQ(t.wink, 10.0f);
    EXPECT_EQ(t.mytbits1, 2 | 4);
    EXPECT_EQ(objekt(0).ebene, 4);
    // The first text of the drawing is shown at once.
    EXPECT_GT(neuzeichnungen, 0);
}

TEST_F(TextWerkPruefDialog, TheNextNewTextShowsWhatOkSetAndNotWhatCancelSet)
{
    const struct {
        Ansicht a;
        const char* gross;
        const char* wink;
    } faelle[] = {
        {{0, false, false}, "2.5", "0.0"},  {{1, true, false}, "6.0", "45.0"}, {{2, false, true}, "12.5", "-90.0"},
        {{0, true, true}, "33.0", "359.0"}, {{1, false, false}, "1.0", "180.0"},
    };
    double y = 20;
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.a.ausrichtung << f.a.kasten << f.a.hintergrund << " " << f.gross);
        // OK: the values become the next text's defaults.
        imdialog(
            QStringLiteral("Neuer Text"),
            [&](TemplateDialog& d) {
                d.typeText(d.ids()[0], QStringLiteral("ok"));
                setzen(d, f.a);
                eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QString::fromUtf8(f.gross));
                eingeben(d, QStringLiteral("Winkel:"), QString::fromUtf8(f.wink));
            },
            QStringLiteral("&OK"));
        e->neuertextbei(20, y);
        // Cancel with everything else chosen: nothing of it stays.
        imdialog(
            QStringLiteral("Neuer Text"),
            [&](TemplateDialog& d) {
                const Ansicht a = ansicht(d);
                EXPECT_EQ(a.ausrichtung, f.a.ausrichtung);
                EXPECT_EQ(a.kasten, f.a.kasten);
                EXPECT_EQ(a.hintergrund, f.a.hintergrund);
                EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QString::fromUtf8(f.gross));
                EXPECT_EQ(feld(d, QStringLiteral("Winkel:")), QString::fromUtf8(f.wink));
                d.typeText(d.ids()[0], QStringLiteral("weg"));
                setzen(d, {(f.a.ausrichtung + 1) % 3, !f.a.kasten, !f.a.hintergrund});
                eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("20"));
                eingeben(d, QStringLiteral("Winkel:"), QStringLiteral("7"));
            },
            QStringLiteral("&Abbruch"));
        e->neuertextbei(60, y);
        // Escape likewise.
        imdialog(
            QStringLiteral("Neuer Text"),
            [&](TemplateDialog& d) {
                setzen(d, {(f.a.ausrichtung + 2) % 3, !f.a.kasten, f.a.hintergrund});
                d.pressEscape();
            },
            QString());
        e->neuertextbei(100, y);
        imdialog(
            QStringLiteral("Neuer Text"),
            [&](TemplateDialog& d) {
                const Ansicht a = ansicht(d);
                EXPECT_EQ(a.ausrichtung, f.a.ausrichtung);
                EXPECT_EQ(a.kasten, f.a.kasten);
                EXPECT_EQ(a.hintergrund, f.a.hintergrund);
                EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QString::fromUtf8(f.gross));
                EXPECT_EQ(feld(d, QStringLiteral("Winkel:")), QString::fromUtf8(f.wink));
                d.pressEscape();
            },
            QString());
        e->neuertextbei(140, y);
        y += 30;
    }
    // Only the texts closed with OK were made, one step each.
    EXPECT_EQ(e->CObjektliste.count(), qint32(std::size(faelle)));
    EXPECT_EQ(e->CUndoliste.count(), qint32(std::size(faelle)));
    for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
        EXPECT_EQ(objekt(i).texte->s_s_t, QStringLiteral("ok")) << i;
}

TEST_F(TextWerkPruefDialog, SizesAboveTheLargestAreStoredAsTheLargestAndOthersAsTyped)
{
    const struct {
        const char* eingabe;
        float gross;
    } faelle[] = {
        {"33", 33.0f}, {"33.01", 33.0f}, {"32.9", 32.9f}, {"1000", 33.0f}, {"0.5", 0.5f}, {"0", 0.0f},
    };
    double y = 20;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        imdialog(
            QStringLiteral("Neuer Text"),
            [&](TemplateDialog& d) {
                d.typeText(d.ids()[0], QStringLiteral("G"));
                eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QString::fromUtf8(f.eingabe));
            },
            QStringLiteral("&OK"));
        e->neuertextbei(20, y);
        y += 10;
        ASSERT_EQ(e->CObjektliste.count(), qint32(&f - faelle) + 1);
        const ttexte_mincad& t = *objekt(e->CObjektliste.count() - 1).texte;
        EXPECT_FLOAT_EQ(t.gross, f.gross);
        EXPECT_FLOAT_EQ(e->aktgross, f.gross);
    }

    // An edited text is held to the same limit, and the next opening shows it.
    const qint32 t = grosstext(150, 150, QStringLiteral("Kies"));
    imdialog(
        QStringLiteral("Text"), [](TemplateDialog& d) { eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("99.9")); },
        QStringLiteral("&fertig"));
    bearbeiten(t);
    EXPECT_EQ(objekt(t).texte->gross, 33.0f);
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) { EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("33.0")); },
        QStringLiteral("&Abbruch"));
    bearbeiten(t);
}

TEST_F(TextWerkPruefDialog, TheNextOpeningOfAnEditedTextShowsWhatFertigKeptAndNotWhatCancelTyped)
{
    const qint32 t = grosstext(50, 50, QStringLiteral("Schluff"));
    imdialog(
        QStringLiteral("Text"),
        [&](TemplateDialog& d) {
            d.typeText(d.ids()[0], QStringLiteral("Schluff, sandig"));
            eingeben(d, QStringLiteral("y [m] :"), QStringLiteral("51.5"));
            eingeben(d, QStringLiteral("Winkel:"), QStringLiteral("30"));
            setzen(d, {1, true, true});
        },
        QStringLiteral("&fertig"));
    bearbeiten(t);
    ASSERT_EQ(e->CUndoliste.count(), 1);
    const QStringList gehalten = werte(objekt(t));
    imdialog(
        QStringLiteral("Text"),
        [&](TemplateDialog& d) {
            EXPECT_EQ(rein(d.text(d.ids()[0])), QStringLiteral("Schluff, sandig"));
            EXPECT_EQ(feld(d, QStringLiteral("y [m] :")), QStringLiteral("51.500"));
            EXPECT_EQ(feld(d, QStringLiteral("Winkel:")), QStringLiteral("30.0"));
            const Ansicht a = ansicht(d);
            EXPECT_EQ(a.ausrichtung, 1);
            EXPECT_TRUE(a.kasten);
            EXPECT_TRUE(a.hintergrund);
            // The default boxes and the order list open reset.
            EXPECT_FALSE(d.isChecked(s(d, "als Standard set&zen")));
            EXPECT_FALSE(d.isChecked(s(d, "Stan&dard übernehmen")));
            EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("nicht bewegen"))), 0);
            // Everything changed, then cancelled.
            d.typeText(d.ids()[0], QStringLiteral("Ton"));
            eingeben(d, QStringLiteral("y [m] :"), QStringLiteral("80"));
            setzen(d, {2, false, false});
            d.click(s(d, "als Standard set&zen"));
            d.selectItem(auswahl(d, QStringLiteral("nicht bewegen")), 9);
        },
        QStringLiteral("&Abbruch"));
    bearbeiten(t);
    EXPECT_EQ(werte(objekt(t)), gehalten);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_EQ(e->aktgross, 3.0f) << "the cancelled default box set nothing";
    imdialog(
        QStringLiteral("Text"),
        [&](TemplateDialog& d) {
            EXPECT_EQ(rein(d.text(d.ids()[0])), QStringLiteral("Schluff, sandig"));
            EXPECT_EQ(feld(d, QStringLiteral("y [m] :")), QStringLiteral("51.500"));
            EXPECT_EQ(ansicht(d).ausrichtung, 1);
            EXPECT_FALSE(d.isChecked(s(d, "als Standard set&zen")));
            d.pressEscape();
        },
        QString());
    bearbeiten(t);
    EXPECT_EQ(werte(objekt(t)), gehalten);
}

TEST_F(TextWerkPruefDialog, AnUnreadableDateKeepsXAndTakesTheRestOfThePass)
{
    e->x_als_datum = 5;
    // x 100 is the 100th day after 30.12.1899.
    const QString datum = QDate(1899, 12, 30).addDays(100).toString(QStringLiteral("dd.MM.yyyy"));
    ASSERT_EQ(datum, QStringLiteral("09.04.1900"));

    // A new text shows the click's x as a date; an unreadable date leaves
    // the text at the click, with everything else typed.
    imdialog(
        QStringLiteral("Neuer Text"),
        [&](TemplateDialog& d) {
            EXPECT_TRUE(feld(d, QStringLiteral("x [m] :")).startsWith(datum)) << feld(d, QStringLiteral("x [m] :")).toStdString();
            d.typeText(d.ids()[0], QStringLiteral("Datum neu"));
            eingeben(d, QStringLiteral("x [m] :"), QStringLiteral("31.02.1900"));
            eingeben(d, QStringLiteral("y [m] :"), QStringLiteral("130"));
            eingeben(d, QStringLiteral("Winkel:"), QStringLiteral("15"));
        },
        QStringLiteral("&OK"));
    QString titel, text;
    meldungmerken(&titel, &text);
    e->neuertextbei(100, 100);
    EXPECT_EQ(titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(text.contains(QStringLiteral("Datum fehlerhaft"))) << text.toStdString();
    ASSERT_EQ(e->CObjektliste.count(), 1);
    const ttexte_mincad& neu = *objekt(0).texte;
    EXPECT_EQ(neu.s_s_t, QStringLiteral("Datum neu"));
    EXPECT_DOUBLE_EQ(neu.x1, 100);
    EXPECT_DOUBLE_EQ(neu.y1, 130);
    EXPECT_EQ(neu.wink, 15.0f);
    EXPECT_EQ(e->CUndoliste.count(), 1);

    // An edited text: the same, as one step that undo takes back whole.
    const qint32 t = grosstext(100, 50, QStringLiteral("alt"));
    const QStringList vorher = werte(objekt(t));
    imdialog(
        QStringLiteral("Text"),
        [&](TemplateDialog& d) {
            d.typeText(d.ids()[0], QStringLiteral("neu"));
            eingeben(d, QStringLiteral("x [m] :"), QStringLiteral("kein Datum"));
            eingeben(d, QStringLiteral("y [m] :"), QStringLiteral("60"));
        },
        QStringLiteral("&fertig"));
    titel.clear();
    text.clear();
    meldungmerken(&titel, &text);
    bearbeiten(t);
    EXPECT_TRUE(text.contains(QStringLiteral("Datum fehlerhaft"))) << text.toStdString();
    const ttexte_mincad& tx = *objekt(t).texte;
    EXPECT_DOUBLE_EQ(tx.x1, 100);
    EXPECT_DOUBLE_EQ(tx.y1, 60);
    EXPECT_EQ(tx.s_s_t, QStringLiteral("neu"));
    ASSERT_EQ(e->CUndoliste.count(), 2);
    knopf(108);
    EXPECT_EQ(werte(objekt(t)), vorher);
}

TEST_F(TextWerkPruefDialog, OlderLayerVersionsListTheirLayersAndTitles)
{
    // Version 2: "Ebene" with the numbers 1 to 20 after the five moves.
    mincadversion = 2;
    e->aktu_zeichenebene = 2;
    zeichenebene = 2;
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Neuer Text   #2"));
            const int liste = auswahl(d, QStringLiteral("nicht bewegen"));
            ASSERT_EQ(d.itemCount(liste), 25);
            for (int k = 1; k <= 20; ++k) {
                const QString eintrag = d.itemText(liste, 4 + k);
                EXPECT_TRUE(eintrag.startsWith(QStringLiteral("Ebene")) && eintrag.endsWith(QString::number(k)))
                    << k << " " << eintrag.toStdString();
            }
            d.typeText(d.ids()[0], QStringLiteral("auf drei"));
            d.selectItem(liste, 4 + 3);
        },
        QStringLiteral("&OK"));
    e->neuertextbei(100, 100);
    ASSERT_EQ(e->CObjektliste.count(), 1);
    EXPECT_EQ(objekt(0).ebene, 3);

    // Version 1: no layer suffix and no layer entries.
    mincadversion = 1;
    imdialog(
        QStringLiteral("Neuer Text"),
        [](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Neuer Text"));
            EXPECT_EQ(d.itemCount(auswahl(d, QStringLiteral("nicht bewegen"))), 5);
            d.pressEscape();
        },
        QString());
    e->neuertextbei(100, 150);
    EXPECT_EQ(e->CObjektliste.count(), 1);
}

TEST_F(TextWerkPruefDialog, EditingInTheFirstLayerVersionRecordsNoStep)
{
    // The kept values of an edited text are recorded from version 2 on only.
    mincadversion = 1;
    const qint32 t = grosstext(50, 50, QStringLiteral("eins"));
    imdialog(
        QStringLiteral("Text"),
        [](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Text"));
            d.typeText(d.ids()[0], QStringLiteral("zwei"));
        },
        QStringLiteral("&fertig"));
    bearbeiten(t);
    EXPECT_EQ(objekt(t).texte->s_s_t, QStringLiteral("zwei"));
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

// The keys ---------------------------------------------------------------------------

TEST_F(TextWerkPruefTasten, TheLayerKeysStepOntoAHiddenLayerWithoutAQuestion)
{
    ASSERT_TRUE(statusbar);
    ASSERT_GT(mincadstatusfeld, 0);
    for (bool gekoppelt : {false, true}) {
        SCOPED_TRACE(gekoppelt ? "coupled" : "not coupled");
        e->ebenengekoppelt = gekoppelt;
        e->aktu_zeichenebene = 1;
        e->aktu_auswahlebene = 0;
        e->mincad_ebenen_darstellen_bits = ~0u;
        e->mincad_ebenen_darstellen_bits &= ~ebenenbits[2];
        e->mincad_ebenen_darstellen_bits &= ~ebenenbits[20];
        const auto bits = e->mincad_ebenen_darstellen_bits;
        // Any question would take this answer.
        auto gefragt = std::make_shared<int>(0);
        platform::queueResponder([gefragt](platform::ModalRequest&) {
            ++*gefragt;
            return 1;
        });
        taste(122); // F11: 1 -> 2, hidden
        EXPECT_EQ(e->aktu_zeichenebene, 2);
        EXPECT_EQ(zeichenebene, 2);
        EXPECT_EQ(e->aktu_auswahlebene, gekoppelt ? 2 : 0);
        EXPECT_TRUE(statusbar->holetext(mincadstatusfeld).contains(QStringLiteral("Ebene 2")))
            << statusbar->holetext(mincadstatusfeld).toStdString();
        taste(123); // F12: 2 -> 1
        taste(123); // F12: 1 -> 20, hidden
        EXPECT_EQ(e->aktu_zeichenebene, 20);
        EXPECT_EQ(zeichenebene, 20);
        EXPECT_EQ(e->aktu_auswahlebene, gekoppelt ? 20 : 0);
        // The hidden layers stay hidden, and nothing was asked.
        EXPECT_EQ(e->mincad_ebenen_darstellen_bits, bits);
        EXPECT_EQ(*gefragt, 0);
        platform::clearResponders();
    }
}

TEST_F(TextWerkPruefTasten, OnlyTheLeftShiftKeyIsTheEditorsShiftFromTheSecondVersionOn)
{
    const qint32 a = linie(10, 10, 40, 40);
    const qint32 b = linie(60, 10, 90, 40);
    e->ebenengekoppelt = false;

    // Right Shift with F11: the drawing layer steps, not the selection layer.
    e->aktu_zeichenebene = 3;
    e->aktu_auswahlebene = 3;
    {
        const Taste rechts(platform::VK_RSHIFT);
        taste(122);
    }
    EXPECT_EQ(e->aktu_zeichenebene, 4);
    EXPECT_EQ(e->aktu_auswahlebene, 3);

    // Right Shift with Delete: the selection is deleted, not cut; with
    // Insert nothing is pasted.
    auswaehlen({a});
    {
        const Taste rechts(platform::VK_RSHIFT);
        EXPECT_TRUE(e->tastedrueck(platform::VK_DELETE));
    }
    EXPECT_TRUE(objekt(a).geloescht);
    EXPECT_FALSE(objekt(b).geloescht);
    EXPECT_FALSE(platform::clipboardHasBlock()) << "right Shift+Delete cut the selection";
    ASSERT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    EXPECT_FALSE(objekt(a).geloescht);
    // Something on the clipboard, right Shift+Insert pastes nothing.
    auswaehlen({b});
    {
        const Taste strg(platform::VK_CONTROL);
        e->tastedrueck('C');
    }
    ASSERT_TRUE(platform::clipboardHasBlock());
    const qint32 anzahl = e->CObjektliste.count();
    {
        const Taste rechts(platform::VK_RSHIFT);
        EXPECT_FALSE(e->tastedrueck(platform::VK_INSERT));
    }
    EXPECT_EQ(e->CObjektliste.count(), anzahl);
    // Left Shift+Insert pastes.
    {
        const Taste links(platform::VK_LSHIFT);
        e->tastedrueck(platform::VK_INSERT);
    }
    EXPECT_EQ(e->CObjektliste.count(), anzahl + 1);

    // In the first version either Shift key is the editor's: right Shift
    // with F11 steps the selection layer.
    mincadversion = 1;
    e->aktu_zeichenebene = 3;
    e->aktu_auswahlebene = 3;
    {
        const Taste rechts(platform::VK_RSHIFT);
        taste(122);
    }
    EXPECT_EQ(e->aktu_auswahlebene, 4);
    EXPECT_EQ(e->aktu_zeichenebene, 3);
}

TEST_F(TextWerkPruefTasten, KeysOfAClosedEditorDoNothing)
{
    const qint32 a = linie(10, 10, 40, 40);
    auswaehlen({a});
    e->aktu_zeichenebene = 5;
    befehlausfuehren(406);
    ASSERT_FALSE(e->aktiv());
    const QByteArray vorher = zeichnung();
    EXPECT_FALSE(e->tastedrueck(122));
    EXPECT_FALSE(e->tastedrueck(platform::VK_DELETE));
    {
        const Taste strg(platform::VK_CONTROL);
        EXPECT_FALSE(e->tastedrueck('X'));
    }
    {
        const Taste alt(platform::VK_MENU);
        EXPECT_FALSE(e->tastedrueck(platform::VK_BACK));
    }
    EXPECT_FALSE(e->rechtsoben(5, 5));
    EXPECT_EQ(e->aktu_zeichenebene, 5);
    EXPECT_EQ(zeichnung(), vorher);
    EXPECT_FALSE(objekt(a).geloescht);
    EXPECT_FALSE(platform::clipboardHasBlock());
}
