// The free drawing's layers, clipboard and edit history as the user drives
// them: the tool window's buttons, the keys and the mouse through the client
// window, and the dialogs answered. Hidden layers and the selection layer
// against select-all, the clipboard, the Delete key and saving; pasting into
// the frame and from damaged clipboard blocks; undo and redo across the edit
// commands and the limit of the history. One window pixel is one drawing
// unit, so every coordinate below is worked out by hand.
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/klemmform.h"
#include "cad/zwischenablage.h"
#include "dialogs/statusbar.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace editorprogramm;
using fenstermaus::kFenster;
using fenstermaus::M;
using fenstermaus::px;
using fenstermaus::py;
using objektdialogtest::eingeben;
using platform::TemplateDialog;

namespace
{

/// A value rounded to micro units, for comparing states after turning back.
QString zahl(double v)
{
    const double r = std::round(v * 1e6) / 1e6;
    return QString::number(r == 0 ? 0.0 : r, 'f', 6);
}

class CadEbenenPruefung : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        ebenenvorher = {zeichenebene, auswahlebene};
        platform::clipboardSetText(QString());
        abbilden();
        neuzeichnungen = 0;
        mincadneuzeichnen = [this, bisher = mincadneuzeichnen] {
            ++neuzeichnungen;
            if (bisher)
                bisher();
        };
        e = mincad;
        ASSERT_EQ(e->pixelzurealx(10), 10.0);
        ASSERT_EQ(e->pixelzurealy(200), 56.0);
        ASSERT_EQ(e->xma, 0.0);
        ASSERT_EQ(e->yma, 0.0);
        ASSERT_EQ(e->xmb, 256.0);
        ASSERT_EQ(e->ymb, 256.0);
    }
    void TearDown() override
    {
        zeichenebene = ebenenvorher[0];
        auswahlebene = ebenenvorher[1];
        FensterMausTest::TearDown();
    }

    static void taste(int vk) { hclientfenster->sendKeyDown(vk); }
    /// `vk` with `halten` held down.
    static void mit(int halten, int vk)
    {
        Taste t(halten);
        taste(vk);
    }
    static void rueckgaengig()
    {
        Taste alt(platform::VK_MENU);
        taste(platform::VK_BACK);
    }
    static void wiederherstellen()
    {
        Taste shift(platform::VK_LSHIFT);
        Taste alt(platform::VK_MENU);
        taste(platform::VK_BACK);
    }

    qint32 anzahl() const { return e->CObjektliste.count(); }
    const tobjekt_mincad& o(qint32 i) const { return *e->CObjektliste.get(i); }
    /// The objects neither deleted nor hidden by undo.
    qint32 sichtbar() const
    {
        qint32 n = 0;
        for (qint32 i = 0; i < anzahl(); ++i)
            n += o(i).geloescht ? 0 : 1;
        return n;
    }
    std::vector<qint32> markiert() const
    {
        std::vector<qint32> v;
        for (qint32 i = 0; i < anzahl(); ++i)
            if (!o(i).geloescht && o(i).janein == 1)
                v.push_back(i);
        return v;
    }
    static void verstecke(std::initializer_list<qint32> ebenen)
    {
        qint32 bits = 0xFFFFF;
        for (qint32 n : ebenen)
            bits &= ~ebenenbits[size_t(n)];
        mincad->set_mincad_ebenen_darstellen_bits(bits);
        ASSERT_EQ(mincad->mincad_ebenen_darstellen_bits, bits);
    }
    /// What the user sees of the drawing: each object that is not deleted,
    /// with its layer and place (micro units).
    QStringList zustand() const
    {
        QStringList z;
        for (qint32 i = 0; i < anzahl(); ++i) {
            const tobjekt_mincad& x = o(i);
            if (x.geloescht)
                continue;
            QString s = QStringLiteral("%1 E%2:").arg(i).arg(x.ebene);
            if (x.linie)
                s += QStringLiteral(" L %1 %2 %3 %4")
                         .arg(zahl(x.linie->x1), zahl(x.linie->y1), zahl(x.linie->x2), zahl(x.linie->y2));
            else if (x.texte)
                s += QStringLiteral(" T %1 %2 %3").arg(zahl(x.texte->x1), zahl(x.texte->y1), x.texte->s_s_t);
            else
                s += objektdialogtest::werte(x).join(u';');
            z << s;
        }
        return z;
    }
    void erwartelinie(qint32 i, double x1, double y1, double x2, double y2, const std::string& wo) const
    {
        ASSERT_LT(i, anzahl()) << wo;
        ASSERT_TRUE(o(i).linie) << wo;
        EXPECT_NEAR(o(i).linie->x1, x1, 1e-9) << wo;
        EXPECT_NEAR(o(i).linie->y1, y1, 1e-9) << wo;
        EXPECT_NEAR(o(i).linie->x2, x2, 1e-9) << wo;
        EXPECT_NEAR(o(i).linie->y2, y2, 1e-9) << wo;
    }
    QString tipp(int id) const { return e->werkzeugfenster()->fenster().controlTooltip(id); }

    /// Layer dialog (command 143): "löschen" with the given layers ticked.
    static void ebenenloeschen(std::initializer_list<int> ebenen)
    {
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("löschen"));
        antwort::druecken(QStringLiteral("Ebenen löschen"), QStringLiteral("&OK"), [=](TemplateDialog& d) {
            for (int n : ebenen)
                d.click(antwort::steuerung(d, QStringLiteral("Ebene %1").arg(n)));
        });
        knopf(143);
    }

    tmincad* e = nullptr;
    int neuzeichnungen = 0;

  private:
    std::array<qint32, 2> ebenenvorher{};
};

} // namespace

// Hidden layers and the selection layer ----------------------------------------------------

TEST_F(CadEbenenPruefung, SelectAllCopyAndDeleteLeaveHiddenLayersAndOtherSelectionLayersAlone)
{
    const qint32 a = linieauf(1, 20, 20);   // (20, 20) - (40, 25)
    const qint32 b = linieauf(2, 20, 60);   // (20, 60) - (40, 65)
    const qint32 c = linieauf(3, 20, 100);  // hidden
    const qint32 c2 = linieauf(3, 120, 100); // hidden
    verstecke({3});

    // Ctrl + A: the lines of the shown layers only.
    mit(platform::VK_CONTROL, 'A');
    EXPECT_EQ(markiert(), (std::vector<qint32>{a, b}));
    EXPECT_EQ(e->artcad, MCtartcad::MCbewegen_);
    ASSERT_TRUE(e->es_ist_was_selektiert);

    // Ctrl + C, Ctrl + V: two copies, both on the drawing layer 1, none of
    // the hidden lines.
    mit(platform::VK_CONTROL, 'C');
    mit(platform::VK_CONTROL, 'V');
    ASSERT_EQ(anzahl(), 6);
    EXPECT_EQ(o(4).ebene, 1);
    EXPECT_EQ(o(5).ebene, 1);
    erwartelinie(5, 20, 60, 40, 65, "copy of the line on layer 2");
    EXPECT_EQ(markiert(), (std::vector<qint32>{4, 5}));
    rueckgaengig();
    EXPECT_EQ(sichtbar(), 4);

    // Ctrl + A and Delete: the hidden lines stay; one undo brings the two back.
    mit(platform::VK_CONTROL, 'A');
    taste(platform::VK_DELETE);
    EXPECT_TRUE(o(a).geloescht);
    EXPECT_TRUE(o(b).geloescht);
    EXPECT_FALSE(o(c).geloescht);
    EXPECT_FALSE(o(c2).geloescht);
    rueckgaengig();
    EXPECT_EQ(sichtbar(), 4);

    // Selection layer 2 (Shift + F11 twice): Ctrl + A takes only the line there.
    {
        Taste shift(platform::VK_LSHIFT);
        taste(122);
        taste(122);
    }
    ASSERT_EQ(e->aktu_auswahlebene, 2);
    mit(platform::VK_CONTROL, 'A');
    EXPECT_EQ(markiert(), std::vector<qint32>{b});

    // Stepping the selection layer with Shift + F11 removes the selection
    // and repaints.
    const int bilder = neuzeichnungen;
    mit(platform::VK_LSHIFT, 122);
    EXPECT_EQ(e->aktu_auswahlebene, 3);
    EXPECT_TRUE(markiert().empty());
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_GT(neuzeichnungen, bilder);

    // The selection layer is hidden: select all finds nothing, and cutting
    // then deletes nothing.
    mit(platform::VK_CONTROL, 'A');
    EXPECT_TRUE(markiert().empty());
    EXPECT_FALSE(e->es_ist_was_selektiert);
    const qint32 schritte = e->CUndoliste.count();
    mit(platform::VK_CONTROL, 'X');
    EXPECT_EQ(sichtbar(), 4);
    EXPECT_EQ(e->CUndoliste.count(), schritte);
}

TEST_F(CadEbenenPruefung, DeleteKeyLeavesAHiddenLineUnderTheCursor)
{
    knopf(110);
    maus(M::Move, 100, 100);
    int cx = 0, cy = 0;
    hclientfenster->cursorPos(cx, cy);
    const double x = e->pixelzurealx(cx), y = e->pixelzurealy(cy);
    // A line on layer 4 through the cursor, another far away on layer 1.
    const qint32 unter = aufebene(linie(x - 30, y, x + 30, y), 4);
    const qint32 weg = linieauf(1, 10, 230);
    verstecke({4});

    taste(platform::VK_DELETE);
    EXPECT_FALSE(o(unter).geloescht) << "a hidden line is never hit";
    EXPECT_FALSE(o(weg).geloescht);
    EXPECT_EQ(e->CUndoliste.count(), 0);

    // Shown again, the same key deletes it as one undo step.
    verstecke({});
    taste(platform::VK_DELETE);
    EXPECT_TRUE(o(unter).geloescht);
    EXPECT_FALSE(o(weg).geloescht);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    EXPECT_FALSE(o(unter).geloescht);
}

TEST_F(CadEbenenPruefung, FunctionKeysReachAHiddenLayerWithoutAskingAndNewLinesGoThere)
{
    verstecke({2});
    Protokoll p;
    antworten(&p, QStringLiteral("nein"));
    taste(122); // F11: 1 -> 2
    EXPECT_TRUE(p.empty()) << verlauf(p);
    platform::clearResponders();
    EXPECT_EQ(e->aktu_zeichenebene, 2);
    EXPECT_EQ(zeichenebene, 2);
    EXPECT_FALSE(istebeneinbits(e->mincad_ebenen_darstellen_bits, 2));
    // A line drawn now lies on the hidden layer 2.
    knopf(110);
    ziehen(10, 10, 50, 10);
    ASSERT_EQ(anzahl(), 1);
    EXPECT_EQ(o(0).ebene, 2);

    // The tool window's step up onto hidden layer 3 asks; "nein" keeps 2.
    verstecke({2, 3});
    Protokoll q;
    antworten(&q, QStringLiteral("&Nein"));
    knopf(144);
    ASSERT_EQ(q.size(), 1u) << verlauf(q);
    EXPECT_TRUE(q[0].enthaelt(QStringLiteral("Ebene 3 ist ausgeblendet"))) << q[0].alles();
    EXPECT_TRUE(q[0].enthaelt(QStringLiteral("Ebene einblenden?"))) << q[0].alles();
    EXPECT_EQ(e->aktu_zeichenebene, 2);

    // Coupled layers: Shift + F12 still steps the drawing layer, and the
    // selection layer follows.
    e->ebenengekoppelt = true;
    e->aktu_auswahlebene = 2;
    mit(platform::VK_LSHIFT, 123);
    EXPECT_EQ(e->aktu_zeichenebene, 1);
    EXPECT_EQ(e->aktu_auswahlebene, 1);
    EXPECT_EQ(auswahlebene, 1);
    ASSERT_TRUE(statusbar);
    EXPECT_EQ(statusbar->holetext(mincadstatusfeld).trimmed(), QStringLiteral("Ebenen: Ebene 1 / 1"));
}

TEST_F(CadEbenenPruefung, SavingTheDrawingKeepsTheObjectsOfHiddenLayers)
{
    linieauf(1, 20, 20);
    linieauf(3, 20, 60);
    textauf(3, QStringLiteral("verdeckt"));
    verstecke({3});
    const QString ordner = platform::newTestFolder();
    const QString datei = QDir(ordner).filePath(QStringLiteral("versteckt.mcd"));
    Protokoll p;
    dateiwahl(&p, datei);
    e->werkzeugbefehl(133);
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    platform::clearResponders();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << verlauf(p);
    const QString inhalt = QString::fromLatin1(f.readAll());
    ASSERT_TRUE(inhalt.startsWith(QStringLiteral("MINCAD0005")));
    const auto koepfe = [&](int art, int ebene) {
        const QRegularExpression re(QStringLiteral("^\\s*%1\\s*&\\s*%2\\s*$").arg(art).arg(ebene),
                                    QRegularExpression::MultilineOption);
        qint32 n = 0;
        for (auto it = re.globalMatch(inhalt); it.hasNext(); it.next())
            ++n;
        return n;
    };
    EXPECT_EQ(koepfe(1, 1), 1);
    EXPECT_EQ(koepfe(1, 3), 1) << "the line of the hidden layer is saved";
    EXPECT_EQ(koepfe(2, 3), 1) << "the text of the hidden layer is saved";
    EXPECT_TRUE(inhalt.contains(QStringLiteral("verdeckt")));
    EXPECT_EQ(sichtbar(), 3);
    // Saving ends the drawing's history: nothing to undo or redo.
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_FALSE(freigegeben(108));
    EXPECT_FALSE(freigegeben(109));
}

// Pasting ------------------------------------------------------------------------------------

TEST_F(CadEbenenPruefung, PasteIsPushedIntoTheFrameAndItsStepsUndoAndRedo)
{
    // The frame is 0..256 both ways; the paste offset of setting 5 is one
    // hundredth of it, (2.56, -2.56).
    const struct {
        qint32 einstellung;
        double x1, y1, x2, y2; // copied line
        double n1, m1, n2, m2; // where the paste lands
        const char* wo;
    } faelle[] = {
        {6, 240, 100, 280, 110, 216, 100, 256, 110, "over the right edge: pushed left by 24"},
        {6, -30, 50, 10, 60, 0, 50, 40, 60, "over the left edge: pushed right by 30"},
        {6, 100, -20, 120, -10, 100, 0, 120, 10, "below the frame: pushed up by 20"},
        {6, 100, 250, 120, 270, 100, 236, 120, 256, "above the frame: pushed down by 14"},
        {6, 50, 50, 70, 60, 50, 50, 70, 60, "inside: exactly over the copy"},
        // Offset to (242.56, 97.44) - (282.56, 107.44), then pushed left by 26.56.
        {5, 240, 100, 280, 110, 216, 97.44, 256, 107.44, "offset, then pushed left"},
        {5, 50, 50, 70, 60, 52.56, 47.44, 72.56, 57.44, "offset only"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wo);
        e->nullsetzen();
        e->einfuegenundverschieben = f.einstellung;
        const qint32 l = linie(f.x1, f.y1, f.x2, f.y2);
        auswaehlen({l});
        knopf(105);
        knopf(106);
        ASSERT_EQ(anzahl(), 2);
        erwartelinie(1, f.n1, f.m1, f.n2, f.m2, "pasted");
        erwartelinie(0, f.x1, f.y1, f.x2, f.y2, "original");
        EXPECT_EQ(markiert(), std::vector<qint32>{1});
        const QStringList eingefuegt = zustand();

        // Setting 6: one step that hides the paste. Setting 5: the move
        // (offset and push together) first, then the paste itself.
        const int schritte = f.einstellung == 5 ? 2 : 1;
        ASSERT_EQ(e->CUndoliste.count(), schritte);
        if (schritte == 2) {
            knopf(108);
            ASSERT_FALSE(o(1).geloescht);
            erwartelinie(1, f.x1, f.y1, f.x2, f.y2, "move undone: over the copy");
        }
        knopf(108);
        EXPECT_TRUE(o(1).geloescht);
        EXPECT_FALSE(o(0).geloescht);
        for (int k = 0; k < schritte; ++k)
            knopf(109);
        EXPECT_EQ(zustand(), eingefuegt) << "redo brings the paste back where it landed";
    }
}

TEST_F(CadEbenenPruefung, PasteTakesTheDrawingLayerWhateverLayerTheCopyCameFrom)
{
    const qint32 a = linieauf(2, 20, 20);
    const qint32 t = textauf(5, QStringLiteral("Brunnen"));
    auswaehlen({a, t});
    knopf(104); // cut
    EXPECT_TRUE(o(a).geloescht && o(t).geloescht);
    // Drawing layer 7 through the layer dialog.
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { EXPECT_TRUE(d.selectItem(antwort::liste(d, 1), 6)); });
    knopf(143);
    ASSERT_EQ(e->aktu_zeichenebene, 7);
    knopf(106);
    ASSERT_EQ(anzahl(), 4);
    EXPECT_EQ(o(2).ebene, 7);
    EXPECT_EQ(o(3).ebene, 7);
    ASSERT_TRUE(o(3).texte);
    EXPECT_EQ(o(3).texte->s_s_t, QStringLiteral("Brunnen"));
    // The cut objects stay cut; one undo takes the paste, the next the cut.
    knopf(108);
    EXPECT_EQ(sichtbar(), 0);
    knopf(108);
    EXPECT_EQ(sichtbar(), 2);
    EXPECT_EQ(o(a).ebene, 2);
    EXPECT_EQ(o(t).ebene, 5);
}

TEST_F(CadEbenenPruefung, DamagedClipboardBlocksPasteWholeObjectsOrNothing)
{
    const qint32 l = linie(10, 10, 30, 20);
    const qint32 t = text(50, 50, QStringLiteral("Bohrung"));
    auswaehlen({l, t});
    ASSERT_TRUE(e->klemmbrettspeichern(false));
    const QStringList gut = mincadklemmbrett.zeichenketten;
    tklemmbrett fl, ft;
    mywriteklemm(o(l), fl);
    mywriteklemm(o(t), ft);
    const qsizetype erstes = gut.size() - 1 - fl.zeichenketten.size() - ft.zeichenketten.size();
    const qsizetype zweites = erstes + fl.zeichenketten.size();
    ASSERT_EQ(gut[erstes].trimmed(), QStringLiteral("1"));
    ASSERT_EQ(gut[zweites].trimmed(), QStringLiteral("2"));
    ASSERT_EQ(gut.last().trimmed(), QStringLiteral("0"));
    ASSERT_GT(gut[1].trimmed().toInt(), 0) << "font slots in use";
    // The copying frame 0..256 both ways closes the head of the block.
    ASSERT_EQ(gut[erstes - 3].trimmed().toDouble(), 0.0);
    ASSERT_EQ(gut[erstes - 1].trimmed().toDouble(), 256.0);
    ASSERT_EQ(gut[zweites + 9].trimmed(), QStringLiteral("1")) << "the text's font slot";
    ASSERT_EQ(gut[zweites + 10], QStringLiteral("Bohrung"));

    const struct {
        qsizetype zeile;
        const char* wert;
        const char* wo;
    } faelle[] = {
        {erstes, "99", "unknown kind in place of the line"},
        {zweites, "99", "unknown kind in place of the text"},
        {zweites, "6", "the font-table kind in place of the text"},
        {erstes, "-1", "a negative kind"},
        {1, "100000", "far more font slots than there are"},
        {1, "2000000000", "an absurd number of font slots"},
        {1, "-3", "a negative number of font slots"},
        {0, "MC-Klemmbrett 06", "another block version"},
        {2, "99", "a font entry for slot 99"},
        {2, "-5", "a font entry for slot -5"},
        {2, "26", "a font entry for slot 26"},
        {zweites + 9, "200", "a text in font slot 200"},
        {zweites + 9, "26", "a text in font slot 26"},
        {gut.size() - 1, "1", "a line announced where the block ends"},
        {erstes - 1, "0", "a copying frame of no height"},
        {erstes - 1, "abc", "a copying frame whose top is no number"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wo);
        knopf(101);
        QStringList kaputt = gut;
        kaputt[f.zeile] = QString::fromUtf8(f.wert);
        tklemmbrett ck;
        ck.zeichenketten = kaputt;
        ASSERT_TRUE(ck.schreiben(false));
        const qint32 vorher = anzahl(), schritte = e->CUndoliste.count();
        const QStringList zustandvorher = zustand();
        Protokoll p;
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        e->klemmbrettladen();
        platform::clearResponders();
        const qint32 neu = anzahl() - vorher;
        // Whatever came in is one of the two objects, whole and in its place.
        for (qint32 i = vorher; i < anzahl(); ++i) {
            if (o(i).geloescht)
                continue;
            if (o(i).linie) {
                erwartelinie(i, 10, 10, 30, 20, "pasted line");
            } else if (o(i).texte) {
                EXPECT_EQ(o(i).texte->s_s_t, QStringLiteral("Bohrung"));
                const qint32 slot = o(i).texte->chsetnr;
                EXPECT_TRUE(slot >= 0 && slot < kZeichensatzAnzahl && zeichensatz(slot) &&
                            zeichensatz(slot)->charsetgeladen)
                    << "pasted text in font slot " << slot;
                EXPECT_DOUBLE_EQ(o(i).texte->x1, 50);
                EXPECT_DOUBLE_EQ(o(i).texte->y1, 50);
                EXPECT_FLOAT_EQ(o(i).texte->gross, o(t).texte->gross) << "the pasted text keeps its size";
            } else {
                ADD_FAILURE() << "an object of another kind was pasted: "
                              << objektdialogtest::werte(o(i)).join(u';').toStdString();
            }
        }
        EXPECT_LE(neu, 2);
        if (sichtbar() > qint32(zustandvorher.size())) {
            // Something came in: one undo step takes all of it back.
            EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
            knopf(108);
        } else {
            EXPECT_EQ(e->CUndoliste.count(), schritte) << "nothing pasted, nothing to undo";
        }
        EXPECT_EQ(zustand(), zustandvorher);
        if (p.size() > 0) {
            ADD_FAILURE() << "boxes shown: " << verlauf(p);
        }
    }
}

// Undo and redo across the commands ------------------------------------------------------------

TEST_F(CadEbenenPruefung, UndoAndRedoWalkBackAndForthAcrossLayerDeleteDuplicateRotateAndMove)
{
    const qint32 l1 = linie(40, 50, 60, 50);
    const qint32 l2 = linie(100, 100, 120, 100);
    aufebene(linie(10, 200, 30, 200), 3);
    textauf(3, QStringLiteral("Schacht"));
    std::vector<QStringList> stand{zustand()};

    // 1. Layer 3 deleted through the layer dialog.
    ebenenloeschen({3});
    EXPECT_EQ(sichtbar(), 2);
    stand.push_back(zustand());

    // 2. Both lines duplicated twice, 10 to the right each time.
    auswaehlen({l1, l2});
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("2"));
        eingeben(d, QStringLiteral("dx [m]:"), QStringLiteral("10"));
        eingeben(d, QStringLiteral("dy [m]:"), QStringLiteral("0"));
    });
    knopf(130);
    ASSERT_EQ(sichtbar(), 6) << verlauf(p);
    // Copies in the order: both lines +10, then both +20.
    erwartelinie(4, 50, 50, 70, 50, "first copy of l1");
    erwartelinie(5, 110, 100, 130, 100, "first copy of l2");
    erwartelinie(6, 60, 50, 80, 50, "second copy of l1");
    erwartelinie(7, 120, 100, 140, 100, "second copy of l2");
    EXPECT_EQ(markiert(), (std::vector<qint32>{4, 5, 6, 7}));
    stand.push_back(zustand());

    // 3. The four copies turned by 90 degrees about the middle of their
    // frame (50..140 x 50..100): (95, 75); (x, y) -> (95 - (y - 75), 75 + (x - 95)).
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { eingeben(d, QStringLiteral("Drehwinkel [°]:"), QStringLiteral("90")); });
    knopf(129);
    erwartelinie(4, 120, 30, 120, 50, "turned copy");
    erwartelinie(6, 120, 40, 120, 60, "turned copy");
    erwartelinie(5, 70, 90, 70, 110, "turned copy");
    erwartelinie(7, 70, 100, 70, 120, "turned copy");
    stand.push_back(zustand());

    // 4. Dragged inside their frame (70..120 x 30..120) by (10, -5).
    maus(M::Move, 95, 75);
    maus(M::LeftDown, 95, 75);
    maus(M::Move, 100, 72);
    maus(M::Move, 105, 70);
    maus(M::LeftUp, 105, 70);
    erwartelinie(4, 130, 25, 130, 45, "moved copy");
    erwartelinie(7, 80, 95, 80, 115, "moved copy");
    stand.push_back(zustand());
    ASSERT_EQ(e->CUndoliste.count(), 4);
    EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Objekt veschieben"));

    // Back through every state with the button ...
    for (int k = 3; k >= 0; --k) {
        knopf(108);
        EXPECT_EQ(zustand(), stand[size_t(k)]) << "after undo to state " << k;
    }
    EXPECT_FALSE(freigegeben(108));
    EXPECT_EQ(tipp(109), QStringLiteral("Wiederherstellen: Objekt löschen"));
    // ... forward again with Shift + Alt + Backspace ...
    for (int k = 1; k <= 4; ++k) {
        wiederherstellen();
        EXPECT_EQ(zustand(), stand[size_t(k)]) << "after redo to state " << k;
    }
    EXPECT_FALSE(freigegeben(109));
    // ... and back two with Alt + Backspace.
    rueckgaengig();
    rueckgaengig();
    EXPECT_EQ(zustand(), stand[2]);
    EXPECT_TRUE(freigegeben(109));
}

TEST_F(CadEbenenPruefung, TheThirtyFirstStepDropsTheLayerDeleteAndEverythingElseWalksBack)
{
    const qint32 a = linie(40, 50, 60, 50);
    const qint32 c = linieauf(3, 20, 150);
    const qint32 t = textauf(3);
    ebenenloeschen({3});
    ASSERT_TRUE(o(c).geloescht && o(t).geloescht);
    ASSERT_EQ(e->CUndoliste.count(), 1);

    // Thirty moves of the line, 2 to the right each.
    knopf(101);
    maus(M::LeftDown, 50, 50);
    maus(M::LeftUp, 50, 50);
    ASSERT_EQ(markiert(), std::vector<qint32>{a});
    ASSERT_EQ(e->CUndoliste.count(), 1) << "a click that selects records nothing";
    for (int i = 0; i < 30; ++i) {
        const double x = 50 + 2 * i;
        maus(M::Move, x, 50);
        maus(M::LeftDown, x, 50);
        maus(M::Move, x + 1, 50);
        maus(M::Move, x + 2, 50);
        maus(M::LeftUp, x + 2, 50);
    }
    erwartelinie(a, 100, 50, 120, 50, "after thirty moves");
    EXPECT_EQ(e->CUndoliste.count(), 30);

    // Thirty undos walk every move back; the layer delete is gone for good.
    for (int i = 0; i < 30; ++i)
        knopf(108);
    erwartelinie(a, 40, 50, 60, 50, "all moves undone");
    EXPECT_TRUE(o(c).geloescht);
    EXPECT_TRUE(o(t).geloescht);
    EXPECT_FALSE(freigegeben(108));
    const int bilder = neuzeichnungen;
    rueckgaengig();
    EXPECT_TRUE(o(c).geloescht) << "the dropped step cannot be undone";
    EXPECT_EQ(neuzeichnungen, bilder);

    // Thirty redos bring the line to its end again.
    for (int i = 0; i < 30; ++i)
        knopf(109);
    erwartelinie(a, 100, 50, 120, 50, "all moves redone");
    EXPECT_EQ(e->CUndoliste.count(), 30);
    EXPECT_EQ(e->CRedoliste.count(), 0);
}

// Scaling and turning with the handles ------------------------------------------------------

TEST_F(CadEbenenPruefung, ScalingAFlatSelectionByItsEdgeHandleUndoesAndRedoesExactly)
{
    // A horizontal line has a frame of no height, a vertical one of no
    // width; the handle in the middle of the moving edge stretches them.
    const struct {
        double x1, y1, x2, y2; // the line
        double gx, gy;         // press on the handle
        double zx, zy;         // dragged to
        double n1, m1, n2, m2; // the line afterwards
        int griff;
        const char* wo;
    } faelle[] = {
        {50, 100, 150, 100, 154, 100, 204, 100, 50, 100, 204, 100, 8, "horizontal, right middle handle"},
        {100, 50, 100, 150, 100, 154, 100, 204, 100, 50, 100, 204, 7, "vertical, upper middle handle"},
        {50, 100, 150, 100, 46, 100, 20, 100, 20, 100, 150, 100, 6, "horizontal, left middle handle"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wo);
        e->nullsetzen();
        const qint32 l = linie(f.x1, f.y1, f.x2, f.y2);
        knopf(101);
        maus(M::LeftDown, (f.x1 + f.x2) / 2, (f.y1 + f.y2) / 2);
        maus(M::LeftUp, (f.x1 + f.x2) / 2, (f.y1 + f.y2) / 2);
        ASSERT_EQ(markiert(), std::vector<qint32>{l});
        maus(M::Move, f.gx, f.gy);
        EXPECT_EQ(e->MoveSelKn_Move, f.griff);
        maus(M::LeftDown, f.gx, f.gy);
        EXPECT_EQ(e->MoveSelKn, f.griff);
        maus(M::Move, (f.gx + f.zx) / 2, (f.gy + f.zy) / 2);
        maus(M::Move, f.zx, f.zy);
        maus(M::LeftUp, f.zx, f.zy);
        erwartelinie(l, f.n1, f.m1, f.n2, f.m2, "stretched");
        ASSERT_EQ(e->CUndoliste.count(), 1);
        ASSERT_TRUE(std::isfinite(o(l).linie->x1) && std::isfinite(o(l).linie->y1));

        knopf(108);
        erwartelinie(l, f.x1, f.y1, f.x2, f.y2, "undone");
        knopf(109);
        erwartelinie(l, f.n1, f.m1, f.n2, f.m2, "redone");
        knopf(108);
        erwartelinie(l, f.x1, f.y1, f.x2, f.y2, "undone again");
    }
}

TEST_F(CadEbenenPruefung, LowerLeftHandleScalesAboutTheUpperRightCornerAndRotationRedoes)
{
    // Rectangle-like polygon (100, 100) - (140, 120); the lower left handle
    // sits just outside (100, 100); fixed point (140, 120).
    tpolygon_mincad p;
    initpolygon(p);
    for (const auto& [x, y] : {std::pair{100.0, 100.0}, {140.0, 100.0}, {140.0, 120.0}, {100.0, 120.0}})
        p.pyg.add(x, y);
    const qint32 pg = e->CObjektliste.addpolygon(p);
    auto punkte = [&] {
        QStringList s;
        const auto& l = o(pg).polyg->pyg;
        for (qint32 i = 1; i <= l.getanz(); ++i)
            s << zahl(l.getxwert(i)) + QStringLiteral(",") + zahl(l.getywert(i));
        return s;
    };
    auto erwartet = [](std::initializer_list<std::pair<double, double>> v) {
        QStringList s;
        for (const auto& [x, y] : v)
            s << zahl(x) + QStringLiteral(",") + zahl(y);
        return s;
    };
    const QStringList anfang = punkte();
    knopf(101);
    maus(M::LeftDown, 120, 100);
    maus(M::LeftUp, 120, 100);
    ASSERT_EQ(markiert(), std::vector<qint32>{pg});

    // Without Shift: to (60, 90) gives x factor 80 / 40 = 2 and y factor
    // 30 / 20 = 1.5 about (140, 120).
    maus(M::Move, 96, 96);
    ASSERT_EQ(e->MoveSelKn_Move, 1);
    maus(M::LeftDown, 96, 96);
    maus(M::Move, 80, 95);
    maus(M::Move, 60, 90);
    ASSERT_TRUE(statusbar);
    EXPECT_EQ(statusbar->holetext(1), QStringLiteral("dx = 200.00 %  /  dy = 150.00 %"));
    maus(M::LeftUp, 60, 90);
    const QStringList gezoomt = erwartet({{60, 90}, {140, 90}, {140, 120}, {60, 120}});
    EXPECT_EQ(punkte(), gezoomt);
    ASSERT_EQ(e->CUndoliste.count(), 1);
    EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Objekt zoomen"));
    knopf(108);
    EXPECT_EQ(punkte(), anfang);
    knopf(109);
    EXPECT_EQ(punkte(), gezoomt);
    knopf(108);
    EXPECT_EQ(punkte(), anfang);

    // The rotation handle 20 below the middle of the lower edge (120, 100);
    // dragged to the right of the centre (120, 110): 90 degrees.
    maus(M::Move, 120, 80);
    ASSERT_EQ(e->MoveSelKn_Move, 9);
    maus(M::LeftDown, 120, 80);
    maus(M::Move, 140, 90);
    maus(M::Move, 150, 110);
    maus(M::LeftUp, 150, 110);
    const QStringList gedreht = erwartet({{130, 90}, {130, 130}, {110, 130}, {110, 90}});
    EXPECT_EQ(punkte(), gedreht);
    knopf(108);
    EXPECT_EQ(punkte(), anfang);
    EXPECT_EQ(tipp(109), QStringLiteral("Wiederherstellen: Objekt drehen"));
    knopf(109);
    EXPECT_EQ(punkte(), gedreht);
}

// Between the two drawings ----------------------------------------------------------------

TEST_F(CadEbenenPruefung, PasteIntoTheTitleBlockLandsOnItsDrawingLayerInItsOwnHistory)
{
    const qint32 l = linieauf(4, 10, 10); // (10, 10) - (30, 15)
    auswaehlen({l});
    knopf(105);
    const qint32 schritte = e->CUndoliste.count();

    befehlausfuehren(407);
    ASSERT_TRUE(kopfcad->aktiv());
    kopfcad->initgrundwerte(QString(), 0, 0, 0, 200, 100, 0, 0, 2, 1, 1.0, 1.0, 420, 297, 6, false);
    kopfcad->aktu_zeichenebene = 6;
    kopfcad->einfuegenundverschieben = 6;
    ASSERT_TRUE(freigegeben(106, *kopfcad));
    knopf(106, *kopfcad);
    ASSERT_EQ(kopfcad->CObjektliste.count(), 1);
    const tobjekt_mincad& k = objekt(0, *kopfcad);
    ASSERT_TRUE(k.linie);
    EXPECT_EQ(k.ebene, 6);
    EXPECT_DOUBLE_EQ(k.linie->x1, 10);
    EXPECT_DOUBLE_EQ(k.linie->y1, 10);
    EXPECT_DOUBLE_EQ(k.linie->x2, 30);
    EXPECT_DOUBLE_EQ(k.linie->y2, 15);
    EXPECT_EQ(k.janein, 1);
    EXPECT_EQ(kopfcad->CUndoliste.count(), 1);
    EXPECT_EQ(mincad->CUndoliste.count(), schritte) << "the sheet's history is not touched";
    EXPECT_EQ(objekt(l).ebene, 4);

    // Undo in the title block takes only its paste back.
    knopf(108, *kopfcad);
    EXPECT_TRUE(k.geloescht);
    EXPECT_FALSE(objekt(l).geloescht);
    EXPECT_EQ(mincad->CObjektliste.count(), 1);
}

TEST_F(CadEbenenPruefung, PasteIntoAFullDrawingIsWholeOrTold)
{
    const qint32 a = linie(10, 10, 30, 10);
    const qint32 b = linie(10, 20, 30, 20);
    const qint32 c = linie(10, 30, 30, 30);
    auswaehlen({a, b, c});
    knopf(105);
    // Room for one more object only.
    while (e->CObjektliste.count() < kMincadMaxObjekte - 1)
        e->CObjektliste.add(std::make_unique<tobjekt_mincad>());
    const qint32 vorher = anzahl(), schritte = e->CUndoliste.count();
    Protokoll p;
    for (int i = 0; i < 3; ++i)
        antworten(&p, QString());
    knopf(106);
    platform::clearResponders();
    const qint32 neu = anzahl() - vorher;
    EXPECT_LE(anzahl(), kMincadMaxObjekte);
    if (neu != 3) {
        EXPECT_FALSE(p.empty()) << neu << " of 3 objects pasted without a word";
    }
    for (qint32 i = vorher; i < anzahl(); ++i) {
        ASSERT_TRUE(o(i).linie) << i;
        EXPECT_DOUBLE_EQ(o(i).linie->x1, 10);
    }
    if (neu > 0) {
        EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
        knopf(108);
        for (qint32 i = vorher; i < anzahl(); ++i)
            EXPECT_TRUE(o(i).geloescht) << i;
    }
    EXPECT_FALSE(o(a).geloescht || o(b).geloescht || o(c).geloescht);
}

namespace
{

/// The editor's drawing window on the sheet in millimetres (0..297 x
/// 0..210), plain or mirrored (x from right to left).
class CadEbenenPruefungSpiegel : public ProgrammEditorTest
{
  protected:
    void nachdemeditor() override
    {
        ProgrammEditorTest::nachdemeditor();
        platform::clipboardSetText(QString());
    }
};

} // namespace

TEST_F(CadEbenenPruefungSpiegel, PasteIsPushedIntoTheFrameInEitherOrientation)
{
    const struct {
        double x1, x2; // copied line from (x1, 100) to (x2, 110)
        double n1, n2; // where the paste lands
        const char* wo;
    } faelle[] = {
        {280, 310, 267, 297, "over x 297: pushed back by 13"},
        {-30, 10, 0, 40, "over x 0: pushed forward by 30"},
        {100, 120, 100, 120, "inside: over the copy"},
    };
    for (bool gespiegelt : {false, true}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(f.wo) + (gespiegelt ? ", mirrored" : ", plain"));
            e->nullsetzen();
            abbilden(gespiegelt);
            ASSERT_EQ(e->xma, gespiegelt ? kBreite : 0.0);
            ASSERT_EQ(e->xmb, gespiegelt ? 0.0 : kBreite);
            e->einfuegenundverschieben = 6;
            const qint32 l = linie(f.x1, 100, f.x2, 110);
            auswaehlen({l});
            knopf(105);
            knopf(106);
            ASSERT_EQ(e->CObjektliste.count(), 2);
            const tobjekt_mincad& k = objekt(1);
            ASSERT_TRUE(k.linie);
            EXPECT_NEAR(std::min(k.linie->x1, k.linie->x2), f.n1, 1e-9);
            EXPECT_NEAR(std::max(k.linie->x1, k.linie->x2), f.n2, 1e-9);
            EXPECT_NEAR(k.linie->y1, 100, 1e-9);
            EXPECT_NEAR(k.linie->y2, 110, 1e-9);
        }
    }
}

TEST_F(CadEbenenPruefung, TheVertexToolPicksNothingOnHiddenOrOtherSelectionLayers)
{

    const struct {
        std::initializer_list<qint32> versteckt;
        qint32 auswahlebene;
        bool gewaehlt;
        const char* wo;
    } faelle[] = {
        {{3}, 0, false, "layer 3 hidden"},
        {{}, 2, false, "selection layer 2"},
        {{}, 3, true, "selection layer 3"},
        {{}, 0, true, "every layer"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wo);
        e->nullsetzen();
        tpolygon_mincad p;
        initpolygon(p);
        for (const auto& [x, y] : {std::pair{100.0, 100.0}, {160.0, 100.0}, {160.0, 140.0}})
            p.pyg.add(x, y);
        const qint32 pg = aufebene(e->CObjektliste.addpolygon(p), 3);
        const tschraff& punkte = o(pg).polyg->pyg;
        knopf(102);
        verstecke(f.versteckt);
        e->aktu_auswahlebene = auswahlebene = f.auswahlebene;
        // A press and a drag from the vertex (160, 100) to (180, 80).
        maus(M::Move, 160, 100);
        maus(M::LeftDown, 160, 100);
        maus(M::LeftUp, 160, 100);
        maus(M::Move, 160, 100);
        maus(M::LeftDown, 160, 100);
        maus(M::Move, 170, 90);
        maus(M::Move, 180, 80);
        maus(M::LeftUp, 180, 80);
        if (f.gewaehlt) {
            EXPECT_EQ(o(pg).janein, 1);
            EXPECT_DOUBLE_EQ(punkte.getxwert(2), 180);
            EXPECT_DOUBLE_EQ(punkte.getywert(2), 80);
            EXPECT_EQ(e->CUndoliste.count(), 1);
            knopf(108);
        } else {
            EXPECT_EQ(o(pg).janein, 0);
            EXPECT_FALSE(e->es_ist_was_selektiert);
            EXPECT_EQ(e->CUndoliste.count(), 0);
        }
        EXPECT_DOUBLE_EQ(punkte.getxwert(2), 160);
        EXPECT_DOUBLE_EQ(punkte.getywert(2), 100);
    }
}

TEST_F(CadEbenenPruefung, SelectingWithTheMouseEnablesCutAndCopyAndARightClickGreysThem)
{
    const qint32 a = linie(20, 20, 60, 20);
    const qint32 b = linie(20, 40, 60, 40);
    knopf(101);
    maus(M::LeftDown, 40, 20);
    maus(M::LeftUp, 40, 20);
    {
        Taste shift(platform::VK_LSHIFT);
        maus(M::LeftDown, 40, 40);
        maus(M::LeftUp, 40, 40);
    }
    ASSERT_EQ(markiert(), (std::vector<qint32>{a, b}));
    EXPECT_TRUE(freigegeben(104)) << "clicked objects can be cut";
    EXPECT_TRUE(freigegeben(105)) << "clicked objects can be copied";

    // The same for a window drawn around both lines.
    knopf(110);
    knopf(101);
    ASSERT_TRUE(markiert().empty());
    ziehen(10, 50, 70, 10);
    ASSERT_EQ(markiert(), (std::vector<qint32>{a, b}));
    EXPECT_TRUE(freigegeben(104)) << "objects selected by a window can be cut";
    EXPECT_TRUE(freigegeben(105)) << "objects selected by a window can be copied";

    // A right click drops the selection and greys both buttons.
    maus(M::RightDown, 200, 200);
    maus(M::RightUp, 200, 200);
    EXPECT_TRUE(markiert().empty());
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_FALSE(freigegeben(104));
    EXPECT_FALSE(freigegeben(105));
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_EQ(sichtbar(), 2);
}

TEST_F(CadEbenenPruefung, InvertingOrChoosingBySortNeverSelectsWhatAHiddenLayerHolds)
{
    const qint32 a = linie(20, 20, 60, 20);
    const qint32 b = linie(20, 60, 60, 60);
    const qint32 c = linieauf(3, 20, 100); // hidden
    verstecke({3});
    knopf(101);
    maus(M::LeftDown, 40, 20);
    maus(M::LeftUp, 40, 20);
    ASSERT_EQ(markiert(), std::vector<qint32>{a});

    // "Auswahl umkehren" on every layer: b, and nothing the user cannot see.
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Auswahl umkehren"));
    knopf(143);
    EXPECT_EQ(markiert(), std::vector<qint32>{b});
    taste(platform::VK_DELETE);
    EXPECT_TRUE(o(b).geloescht);
    EXPECT_FALSE(o(c).geloescht) << "the Delete key took a line of a hidden layer";
    knopf(108);

    // "Objekte selektieren", every kind on every layer: the two shown lines.
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("selektieren"));
    antwort::druecken(QStringLiteral("Objekte selektieren"), QStringLiteral("Alle"));
    antwort::druecken(QStringLiteral("Objekte selektieren"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { EXPECT_TRUE(d.selectItem(antwort::liste(d), 0)); });
    knopf(143);
    EXPECT_EQ(markiert(), (std::vector<qint32>{a, b}));
    mit(platform::VK_CONTROL, 'X');
    EXPECT_FALSE(o(c).geloescht) << "cutting took a line of a hidden layer";
    EXPECT_EQ(sichtbar(), 1);
}

TEST_F(CadEbenenPruefung, DeleteOverAVertexKeepsAtLeastATriangleAndRecordsOnlyWhatHappened)
{
    // The key works at the cursor: vertex 2 of each polygon lies under it.
    int cx = 0, cy = 0;
    hclientfenster->cursorPos(cx, cy);
    const double x = e->pixelzurealx(cx), y = e->pixelzurealy(cy);
    using P = std::vector<std::pair<double, double>>;
    const struct {
        P punkte;
        qint32 nachher;
        const char* wo;
    } faelle[] = {
        {P{{x + 60, y - 40}, {x, y}, {x, y - 40}}, 3, "a triangle keeps its corners"},
        {P{{x + 60, y}, {x, y}, {x, y - 40}, {x + 60, y - 40}}, 3, "a quadrangle loses one"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wo);
        e->nullsetzen();
        tpolygon_mincad p;
        initpolygon(p);
        for (const auto& [px_, py_] : f.punkte)
            p.pyg.add(px_, py_);
        const qint32 pg = e->CObjektliste.addpolygon(p);
        const tschraff& punkte = o(pg).polyg->pyg;
        const qint32 vorher = punkte.getanz();
        knopf(102);
        // Chosen by a click on its lower edge.
        maus(M::LeftDown, x + 30, y - 40);
        maus(M::LeftUp, x + 30, y - 40);
        ASSERT_EQ(o(pg).janein, 1) << "the polygon is chosen";
        taste(platform::VK_DELETE);
        EXPECT_FALSE(o(pg).geloescht);
        ASSERT_EQ(punkte.getanz(), f.nachher);
        EXPECT_EQ(e->CUndoliste.count(), vorher == f.nachher ? 0 : 1);
        if (vorher != f.nachher) {
            EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Knoten löschen"));
            knopf(108);
            ASSERT_EQ(punkte.getanz(), vorher);
            EXPECT_DOUBLE_EQ(punkte.getxwert(2), x);
            EXPECT_DOUBLE_EQ(punkte.getywert(2), y);
        } else {
            EXPECT_DOUBLE_EQ(punkte.getxwert(2), x);
        }
    }
}

TEST_F(CadEbenenPruefung, UndoingAPasteOrADuplicateLeavesNoInvisibleSelection)
{
    const qint32 a = linie(20, 20, 60, 20);
    const qint32 b = linieauf(3, 20, 60);
    auswaehlen({a, b});
    knopf(105);
    knopf(106);
    ASSERT_EQ(sichtbar(), 4);
    EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Neues Objekt"));
    knopf(108);
    ASSERT_EQ(sichtbar(), 2);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_FALSE(freigegeben(104));
    EXPECT_FALSE(freigegeben(105));
    // Cutting now takes nothing and records nothing.
    const qint32 schritte = e->CUndoliste.count();
    mit(platform::VK_CONTROL, 'X');
    EXPECT_EQ(sichtbar(), 2);
    EXPECT_EQ(e->CUndoliste.count(), schritte);

    // A duplicate undone: the same.
    auswaehlen({a});
    antworten(nullptr, QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("3"));
        eingeben(d, QStringLiteral("dx [m]:"), QStringLiteral("0"));
        eingeben(d, QStringLiteral("dy [m]:"), QStringLiteral("5"));
    });
    knopf(130);
    ASSERT_EQ(sichtbar(), 5);
    knopf(108);
    ASSERT_EQ(sichtbar(), 2);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    taste(platform::VK_DELETE);
    EXPECT_EQ(sichtbar(), 2);

    // A layer deleted under a selection: copying takes only what is left.
    auswaehlen({a, b});
    ebenenloeschen({3});
    ASSERT_TRUE(o(b).geloescht);
    mit(platform::VK_CONTROL, 'C');
    const qint32 vorher = anzahl();
    mit(platform::VK_CONTROL, 'V');
    ASSERT_EQ(anzahl(), vorher + 1);
    erwartelinie(vorher, 20, 20, 60, 20, "the copy of the line left");
}

TEST_F(CadEbenenPruefung, AnEdgeHandleDraggedOntoOrPastTheOppositeEdgeIsUndoneExactly)
{
    // Line (50, 100) - (150, 120); the right middle handle sits just right
    // of (150, 110), the fixed edge is x = 50. Half way first (factor 0.5,
    // the line ends at 100), then onto or past the fixed edge.
    // Onto the edge the width would become 0; whether the program lets the
    // line collapse there or keeps the last width, undo must give it back.
    const struct {
        double bis;    // x of the last mouse point
        double x2;     // the line's moving end afterwards (-1: either way)
        const char* wo;
    } faelle[] = {
        {10, 10, "past the fixed edge: mirrored, factor -0.8 on the second step"},
        {50, -1, "onto the fixed edge: no width left"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wo);
        e->nullsetzen();
        const qint32 l = linie(50, 100, 150, 120);
        knopf(101);
        maus(M::LeftDown, 100, 110);
        maus(M::LeftUp, 100, 110);
        ASSERT_EQ(markiert(), std::vector<qint32>{l});
        maus(M::Move, 154, 110);
        ASSERT_EQ(e->MoveSelKn_Move, 8);
        maus(M::LeftDown, 154, 110);
        maus(M::Move, 100, 110);
        maus(M::Move, f.bis, 110);
        maus(M::LeftUp, f.bis, 110);
        const double x2 = f.x2 >= 0 ? f.x2 : o(l).linie->x2;
        erwartelinie(l, 50, 100, x2, 120, "after the drag");
        ASSERT_EQ(e->CUndoliste.count(), 1);
        knopf(108);
        erwartelinie(l, 50, 100, 150, 120, "undo gives the line back");
        knopf(109);
        erwartelinie(l, 50, 100, x2, 120, "redo");
    }
}

TEST_F(CadEbenenPruefung, TurningATextByCommandTurnsItsPlaceAndDirectionAndWalksBack)
{
    // The line spans the frame 0..250 both ways (centre (125, 125)); the
    // small text at (150, 125) lies inside it.
    const qint32 l = linie(0, 0, 250, 250);
    const qint32 t = text(150, 125, QStringLiteral("N"));
    auswaehlen({l, t});
    ASSERT_NEAR(e->xsel1, 0, 1e-9);
    ASSERT_NEAR(e->xsel2, 250, 1e-9);
    ASSERT_NEAR(e->ysel2, 250, 1e-9);
    antworten(nullptr, QStringLiteral("&OK"),
              [](TemplateDialog& d) { eingeben(d, QStringLiteral("Drehwinkel [°]:"), QStringLiteral("90")); });
    knopf(129);
    // (x, y) -> (125 - (y - 125), 125 + (x - 125)).
    erwartelinie(l, 250, 0, 0, 250, "turned line");
    EXPECT_NEAR(o(t).texte->x1, 125, 1e-9);
    EXPECT_NEAR(o(t).texte->y1, 150, 1e-9);
    EXPECT_NEAR(std::fmod(o(t).texte->wink + 360.0, 360.0), 90, 1e-4);
    EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Objekt drehen"));

    knopf(108);
    erwartelinie(l, 0, 0, 250, 250, "undone");
    EXPECT_NEAR(o(t).texte->x1, 150, 1e-9);
    EXPECT_NEAR(o(t).texte->y1, 125, 1e-9);
    EXPECT_NEAR(std::fmod(o(t).texte->wink + 360.0, 360.0), 0, 1e-4);
    knopf(109);
    EXPECT_NEAR(o(t).texte->x1, 125, 1e-9);
    EXPECT_NEAR(o(t).texte->y1, 150, 1e-9);
    EXPECT_NEAR(std::fmod(o(t).texte->wink + 360.0, 360.0), 90, 1e-4);
}

TEST_F(CadEbenenPruefung, EachDrawingPicksWithItsOwnSelectionLayer)
{
    // The sheet's drawing picks only on layer 3.
    const qint32 s1 = linieauf(1, 20, 20); // (20, 20) - (40, 25)
    const qint32 s3 = linieauf(3, 20, 60); // (20, 60) - (40, 65)
    {
        Taste shift(platform::VK_LSHIFT);
        for (int i = 0; i < 3; ++i)
            taste(122);
    }
    ASSERT_EQ(e->aktu_auswahlebene, 3);

    // The title block: every layer selectable, its line on layer 1.
    befehlausfuehren(407);
    ASSERT_TRUE(kopfcad->aktiv());
    ASSERT_EQ(kopfcad->aktu_auswahlebene, 0);
    kopfcad->initgrundwerte(QString(), 0, 0, 0, kFenster, kFenster, 0, 0, 1, 1, 1.0, 1, 297, 297, 6, false);
    const qint32 k = kopfcad->CObjektliste.addline(linienwerte(100, 100, 140, 100));
    kopfcad->CObjektliste.get(k)->ebene = 1;
    knopf(101, *kopfcad);
    hclientfenster->sendMouse(M::LeftDown, px(120), py(100));
    hclientfenster->sendMouse(M::LeftUp, px(120), py(100));
    EXPECT_EQ(kopfcad->CObjektliste.get(k)->janein, 1) << "the title block picks on its own layers";
    EXPECT_TRUE(kopfcad->es_ist_was_selektiert);

    // Back in the sheet's drawing its selection layer holds again.
    befehlausfuehren(406);
    ASSERT_TRUE(mincad->aktiv());
    knopf(101);
    maus(M::LeftDown, 28, 22);
    maus(M::LeftUp, 28, 22);
    EXPECT_EQ(o(s1).janein, 0) << "layer 1 is not the sheet's selection layer";
    maus(M::LeftDown, 28, 62);
    maus(M::LeftUp, 28, 62);
    EXPECT_EQ(o(s3).janein, 1);
}
