// The drawing's layers as the user reaches them: the layer dialog (command
// 143) with each of its actions, the layer-names file through the settings
// dialog (command 139), and the layer text of the status bar.
#include "base/dateien.h"
#include "platform/keys.h"
#include "tests/support/editorprogramm.h"

#include <QDir>
#include <QFile>

using namespace editorprogramm;
using platform::TemplateDialog;

namespace
{

// Each test here works in the same order: it queues answers for the dialogs and messages it
// expects, then fires a command with `knopf`, and the dialogs raised by that command use up the
// answers in the order they were queued. Afterwards the test reads the editor `mincad`, its object
// and undo lists, and the globals beside it. Because the queue is strictly ordered, an answer has
// to be added for every dialog that comes back after a notice or a cancelled subdialog.
class Ebenen : public EditorTest
{
  protected:
    /// The layers of every object that is not deleted, in list order.
    static std::vector<qint32> ebenen()
    {
        std::vector<qint32> v;
        // Objects marked `geloescht` may still be in the list, so they are passed over; a deletion
        // that only marks and one that removes look the same to the tests.
        for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
            if (!objekt(i).geloescht)
                v.push_back(objekt(i).ebene);
        return v;
    }
    // The name is appended without a separator, so `programmverzeichnis` has to end with one.
    static QString datei(const QString& name) { return programmverzeichnis + name; }
};

/// Presses `knopf` in the layer dialog, after choosing drawing layer and
/// selection entry (0: leave as it is).
void ebenendialog(const QString& knopf, int zeichenebene = 0, int auswahleintrag = 0)
{
    // The lambda runs only when a later command opens the dialog, after this function has
    // returned; it therefore copies the two numbers instead of referring to them.
    antwort::druecken(QStringLiteral("Ebenen"), knopf, [=](TemplateDialog& d) {
        // List 1 begins with layer 1, so layer 5 is row 4.
        if (zeichenebene > 0) {
            EXPECT_TRUE(d.selectItem(liste(d, 1), zeichenebene - 1));
        }
        // List 2 has a row for all layers before layer 1. Entry 4 is row 3 and therefore layer 3,
        // while entry 1 is row 0 and gives selection layer 0.
        if (auswahleintrag > 0) {
            EXPECT_TRUE(d.selectItem(liste(d, 2), auswahleintrag - 1));
        }
    });
}

} // namespace

TEST_F(Ebenen, StartStateAndTheLayerTextOfTheStatusBar)
{
    // Layers count from 1 and the names are indexed by layer number, so slot 0 names no layer.
    for (qint32 e = 1; e <= kMincadEbenen; ++e) {
        EXPECT_TRUE(istebeneinbits(mincad->mincad_ebenen_darstellen_bits, e)) << e;
        EXPECT_TRUE(istebeneinbits(mincad->mincad_zuzerst_zuletzt_bits, e)) << e;
        EXPECT_EQ(ebenennamen[size_t(e)], QStringLiteral("Ebene %1").arg(e));
    }
    EXPECT_EQ(mincad->aktu_zeichenebene, 1);
    EXPECT_EQ(mincad->aktu_auswahlebene, 0);

    // The blanks at the front and the length are both deliberate: the status text shows the name
    // without the blanks and cut to 22 characters, ending inside "sehr".
    ebenennamen[4] = QStringLiteral("  Leitungen mit einem sehr langen Namen ");
    mincad->aktu_zeichenebene = 4;
    // Selection layer 0 reads "Alle ", with its trailing blank. When coupled, the stored selection
    // 7 is ignored and the drawing layer 4 appears instead. Version 2 gives the drawing layer as a
    // number, version 3 by its name.
    const struct {
        int version;
        qint32 auswahl;
        bool gekoppelt;
        const char* text;
    } faelle[] = {
        {3, 0, false, "Ebenen: Leitungen mit einem se / Alle "},
        {3, 7, false, "Ebenen: Leitungen mit einem se / 7"},
        {3, 7, true, "Ebenen: Leitungen mit einem se / 4"},
        {2, 0, false, "CAD-Ebenen: 4 / Alle "},
        {2, 12, false, "CAD-Ebenen: 4 / 12"},
    };
    for (const auto& f : faelle) {
        mincadversion = f.version;
        mincad->aktu_auswahlebene = f.auswahl;
        mincad->ebenengekoppelt = f.gekoppelt;
        EXPECT_EQ(mincad->getebenentext(), QString::fromUtf8(f.text)) << f.version << " " << f.auswahl;
    }
    // The last row left version 2 behind; going back to 3 makes the hidden window the only
    // difference from the first rows.
    mincadversion = 3;
    mincad->hide();
    EXPECT_EQ(mincad->getebenentext(), QString());
}

TEST_F(Ebenen, TheDialogChoosesTheLayersAndCancelKeepsThem)
{
    ebenendialog(QStringLiteral("&OK"), 5, 4);
    knopf(143);
    EXPECT_EQ(mincad->aktu_zeichenebene, 5);
    // The choice has to reach the globals as well as the editor's members, because objects made
    // outside the editor take their layer from the globals.
    EXPECT_EQ(zeichenebene, 5);
    EXPECT_EQ(mincad->aktu_auswahlebene, 3);
    EXPECT_EQ(auswahlebene, 3);

    // Had Cancel been ignored, this would give drawing layer 9 and selection layer 0.
    ebenendialog(QStringLiteral("&Abbruch"), 9, 1);
    knopf(143);
    EXPECT_EQ(mincad->aktu_zeichenebene, 5);
    EXPECT_EQ(mincad->aktu_auswahlebene, 3);

    // A hidden layer asks; No keeps the layer before, Yes shows it.
    mincad->mincad_ebenen_darstellen_bits &= ~ebenenbits[8];
    QString frage;
    ebenendialog(QStringLiteral("&OK"), 8);
    // The question comes up after OK, so its answer is queued behind the dialog's. Answer 2 is No
    // and 1 is Yes.
    antwort::meldung(&frage, 2);
    knopf(143);
    EXPECT_EQ(frage.trimmed(), QStringLiteral("Ebene 8 ist ausgeblendet\nEbene einblenden?"));
    EXPECT_EQ(mincad->aktu_zeichenebene, 5);
    EXPECT_FALSE(istebeneinbits(mincad->mincad_ebenen_darstellen_bits, 8));
    ebenendialog(QStringLiteral("&OK"), 8);
    antwort::meldung(nullptr, 1);
    knopf(143);
    EXPECT_EQ(mincad->aktu_zeichenebene, 8);
    EXPECT_TRUE(istebeneinbits(mincad->mincad_ebenen_darstellen_bits, 8));

    // Coupled: the selection layer follows the drawing layer.
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        // Row 1 is layer 2. The selection layer was still 3, so ending at 2 shows that the
        // coupling moved it.
        d.selectItem(liste(d, 1), 1);
        d.click(steuerung(d, QStringLiteral("Auswahlebene = Zeichenebene")));
    });
    knopf(143);
    EXPECT_TRUE(mincad->ebenengekoppelt);
    EXPECT_EQ(mincad->aktu_auswahlebene, 2);
}

TEST_F(Ebenen, DeletingLayersIsOneUndoStep)
{
    linieauf(3);
    linieauf(5);
    textauf(5);
    linieauf(2);
    // Nothing checked: the notice, the dialog again.
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("löschen"));
    antwort::druecken(QStringLiteral("Ebenen löschen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        // Only layers holding objects can be ticked: nothing was drawn on layer 4, while layer 5
        // has a line and a text.
        EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Ebene 4"))));
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("Ebene 5"))));
    });
    QString hinweis;
    antwort::meldung(&hinweis, 1);
    antwort::druecken(QStringLiteral("Ebenen löschen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Ebene 3")));
        d.click(steuerung(d, QStringLiteral("Ebene 5")));
    });
    knopf(143);
    EXPECT_TRUE(hinweis.startsWith(QStringLiteral("Nichts selektiert!")));
    EXPECT_EQ(ebenen(), std::vector<qint32>{2});
    // Three objects on two layers went, yet they make a single step, so one undo must bring all of
    // them back.
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    EXPECT_FALSE(mincad->objektesave);
    EXPECT_EQ(mincad->aktu_loeschebenen[3], 5);

    ASSERT_TRUE(
        mincad->CUndoliste.undo(mincad->mx_mx, mincad->my_my, mincad->CObjektliste, mincad->CRedoliste));
    // Undo restores the list order too, not just the objects: the one on layer 2 is last again.
    EXPECT_EQ(ebenen(), (std::vector<qint32>{3, 5, 5, 2}));
}

TEST_F(Ebenen, ReduceAndReorderRecordNoUndoAndDropTheOlderSteps)
{
    const qint32 a = linieauf(1), b = linieauf(4), c = textauf(2), d = linieauf(4);
    // Reordering changes the indices, so the objects are remembered by address. The comparisons
    // below then also prove that the same objects were moved and not replaced by copies.
    tobjekt_mincad *pa = &objekt(a), *pb = &objekt(b), *pc = &objekt(c), *pd = &objekt(d);
    // An older step whose snapshot would bring back the old layers.
    mincad->CUndoliste.addeditorwerte(false, b, mincad->CObjektliste, mincad->CRedoliste);
    ASSERT_EQ(mincad->CUndoliste.count(), 1);

    // Layer 4 onto layer 4 is refused; then layer 4 to the back.
    QString hinweis;
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Reihenfolge"));
    antwort::druecken(QStringLiteral("Ebenen-Reihenfolge ändern (Kein Undo!)"), QStringLiteral("&OK"),
                      [](TemplateDialog& dlg) {
                          dlg.selectItem(liste(dlg, 1), 3);
                          EXPECT_TRUE(dlg.itemText(liste(dlg, 1), 3).endsWith(QStringLiteral("(2 Objekte)")));
                          // In the target list layer n stands at row n + 1, so row 5 is layer 4,
                          // the same as the source, and is refused. Row 0, used next, means to the
                          // back.
                          dlg.selectItem(liste(dlg, 2), 5);
                      });
    antwort::meldung(&hinweis, 1);
    // Only the target is chosen this time; the source list still stands on layer 4 from the
    // refused attempt.
    antwort::druecken(QStringLiteral("Ebenen-Reihenfolge"), QStringLiteral("&OK"),
                      [](TemplateDialog& dlg) { dlg.selectItem(liste(dlg, 2), 0); });
    knopf(143);
    EXPECT_TRUE(hinweis.startsWith(QStringLiteral("Ebenen sind gleich!")));
    ASSERT_EQ(mincad->CObjektliste.count(), 4);
    // The back is the start of the list. Both objects of layer 4 move there in their old order, b
    // before d, and the others follow as a, c.
    EXPECT_EQ(mincad->CObjektliste.get(0), pb);
    EXPECT_EQ(mincad->CObjektliste.get(1), pd);
    EXPECT_EQ(mincad->CObjektliste.get(2), pa);
    EXPECT_EQ(mincad->CObjektliste.get(3), pc);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);

    // Everything onto layer 2; layer 4 onto layer 7 through the move entries.
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("reduzieren"));
    // Row 2 of this list is layer 3, which is why all four objects end up there.
    antwort::druecken(QStringLiteral("Reduzieren (Kein Undo!)"), QStringLiteral("&OK"),
                      [](TemplateDialog& dlg) { dlg.selectItem(liste(dlg, 1), 2); });
    knopf(143);
    EXPECT_EQ(ebenen(), (std::vector<qint32>{3, 3, 3, 3}));
    EXPECT_EQ(mincad->aktu_reduzebene, 3);

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Reihenfolge"));
    antwort::druecken(QStringLiteral("Ebenen-Reihenfolge"), QStringLiteral("&OK"), [](TemplateDialog& dlg) {
        // Source row 2 is layer 3, where everything now lies; target row 8 is layer 7 by the n + 1
        // rule.
        dlg.selectItem(liste(dlg, 1), 2);
        dlg.selectItem(liste(dlg, 2), 8);
    });
    knopf(143);
    EXPECT_EQ(ebenen(), (std::vector<qint32>{7, 7, 7, 7}));
    (void)pc;
}

TEST_F(Ebenen, SelectingCertainObjectsSelectsTheTextsOfOneLayer)
{
    const qint32 t1 = textauf(2), t2 = textauf(2), t3 = textauf(3), l = linieauf(2);
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("selektieren"));
    // "Nichts" clears the ticks for the kinds of object and the dialog comes back, so the next
    // answer starts from nothing and ticks only the texts.
    antwort::druecken(QStringLiteral("Objekte selektieren"), QStringLiteral("Nichts"));
    antwort::druecken(QStringLiteral("Objekte selektieren"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        for (const char* k : {"Linien", "Polygone", "Bitmaps"})
            EXPECT_FALSE(d.isChecked(steuerung(d, QString::fromUtf8(k)))) << k;
        d.click(steuerung(d, QStringLiteral("Texte")));
        // The count covers every kind on the layer, here two texts and a line, although only texts
        // are ticked. In this list the row number equals the layer number.
        EXPECT_EQ(d.itemText(liste(d), 2), QStringLiteral("Ebene 2  (3 Objekte)"));
        d.selectItem(liste(d), 2);
    });
    knopf(143);
    EXPECT_EQ(objekt(t1).janein, 1);
    EXPECT_EQ(objekt(t2).janein, 1);
    EXPECT_EQ(objekt(t3).janein, 0);
    EXPECT_EQ(objekt(l).janein, 0);
    EXPECT_EQ(mincad->artcad, MCtartcad::MCbewegen_);
    EXPECT_TRUE(mincad->es_ist_was_selektiert);
    EXPECT_EQ(mincad->sel_auswahlebene, 2);

    // Inverting on selection layer 2 swaps the marks there only.
    mincad->aktu_auswahlebene = 2;
    // Before this, t1 and t2 are marked and l is not. All three are on layer 2, so their marks
    // swap, whereas t3 on layer 3 stays unmarked.
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Auswahl umkehren"),
                      [](TemplateDialog& d) { d.selectItem(liste(d, 2), 2); });
    knopf(143);
    EXPECT_EQ(objekt(t1).janein, 0);
    EXPECT_EQ(objekt(t2).janein, 0);
    EXPECT_EQ(objekt(t3).janein, 0);
    EXPECT_EQ(objekt(l).janein, 1);
}

TEST_F(Ebenen, ShowHideAndDrawingOrderKeepTheirBitsOnCancel)
{
    linieauf(1);
    const qint32 alle = mincad->mincad_ebenen_darstellen_bits;
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("aus- / einblenden"));
    antwort::druecken(QStringLiteral("Ebenen aus- / einblenden"), QStringLiteral("Keine Ebene"));
    // The check runs before the button is pressed, so it sees the state that "Keine Ebene" left
    // behind.
    antwort::druecken(
        QStringLiteral("Ebenen aus- / einblenden"), QStringLiteral("Alle Ebenen"),
        [](TemplateDialog& d) { EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("Ebene 1")))); });
    antwort::druecken(QStringLiteral("Ebenen aus- / einblenden"), QStringLiteral("&Abbruch"));
    // Cancelling the subdialog leads back to the layer dialog, which needs its own answer. After
    // OK, as in the next block, the command ends without it.
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
    knopf(143);
    EXPECT_EQ(mincad->mincad_ebenen_darstellen_bits, alle);

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("aus- / einblenden"));
    antwort::druecken(QStringLiteral("Ebenen aus- / einblenden"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("Ebene 2"))); });
    knopf(143);
    EXPECT_EQ(mincad->mincad_ebenen_darstellen_bits, alle & ~ebenenbits[2]);

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Darstellung"));
    // All bits are set at the start. The click clears layer 1 and inverting then leaves layer 1 as
    // the only one set, hence exactly `ebenenbits[1]`.
    antwort::druecken(QStringLiteral("Darstellungs-Reihenfolge ändern"), QStringLiteral("Auswahl umkehren"),
                      [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("Ebene 1"))); });
    antwort::druecken(QStringLiteral("Darstellungs-Reihenfolge ändern"), QStringLiteral("&OK"));
    knopf(143);
    EXPECT_EQ(mincad->mincad_zuzerst_zuletzt_bits, ebenenbits[1]);

    // Without the show/hide feature every layer stays shown.
    mincadebenendarstellen = false;
    mincad->set_mincad_ebenen_darstellen_bits(0);
    EXPECT_EQ(mincad->mincad_ebenen_darstellen_bits, alle);
    // The switch is a global and not part of the editor, so it is turned on again before the test
    // ends.
    mincadebenendarstellen = true;
}

TEST_F(Ebenen, StatisticsCountTheKindsOfEachLayer)
{
    linieauf(6);
    textauf(6);
    textauf(6);
    // A fourth object that is already deleted; the counts below must stay at three objects and one
    // line.
    objekt(linieauf(6)).geloescht = true;
    mincad->mincad_ebenen_darstellen_bits &= ~ebenenbits[6];
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Statistik"));
    QString nachricht;
    // `antwort::druecken` presses one button, but this dialog needs two: the layer's button, whose
    // details arrive as a message, and then OK. Capturing by reference is fine because the command
    // runs while `nachricht` still exists.
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& d = antwort::vorlage(r);
        EXPECT_EQ(d.title(), QStringLiteral("Statistik"));
        const int sechs = antwort::knopf(d, QStringLiteral("Ebene 6"));
        EXPECT_EQ(d.text(sechs), QStringLiteral("Ebene 6               :        3 Objekte *"));
        EXPECT_FALSE(d.isEnabled(antwort::knopf(d, QStringLiteral("Ebene 7"))));
        d.click(sechs);
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
        return 0;
    });
    antwort::meldung(&nachricht, 1);
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
    knopf(143);
    EXPECT_TRUE(nachricht.contains(QStringLiteral("3 Objekte insgesamt")));
    EXPECT_TRUE(nachricht.contains(QStringLiteral("Ebene ist ausgeblendet")));
    EXPECT_TRUE(nachricht.contains(QStringLiteral("1 Linien-Objekte")));
    EXPECT_TRUE(nachricht.contains(QStringLiteral("2 Text-Objekte")));
}

TEST_F(Ebenen, SavingALayerWritesOnlyItsObjects)
{
    linieauf(2);
    textauf(2);
    linieauf(3);
    const QString name = datei(QStringLiteral("ebene2.mcd"));
    QString hinweis;
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("speichern"));
    // Row 6 is layer 7, which is empty, so a notice appears and the choice is asked again. The
    // second answer takes row 1, layer 2.
    antwort::druecken(QStringLiteral("Bestätigen"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { d.selectItem(liste(d), 6); });
    antwort::meldung(&hinweis, 1);
    antwort::druecken(QStringLiteral("Bestätigen"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { d.selectItem(liste(d), 1); });
    antwort::dateiwaehlen(name);
    knopf(143);
    EXPECT_TRUE(hinweis.startsWith(QStringLiteral("Keine Objekte auf Ebene 7")));
    EXPECT_EQ(mincad->aktu_zeichenebene, 1);

    // The file is read into a separate drawing, so the counts come from what was written and not
    // from the editor's own list.
    tmincad zweiter(QStringLiteral("Zweiter"), 3);
    TextFileReader f;
    ASSERT_TRUE(oeffnetextlesen(f, name, 1));
    ASSERT_TRUE(zweiter.load(f, false, true, false, false, false, false));
    ASSERT_EQ(zweiter.CObjektliste.count(), 2);
    EXPECT_EQ(zweiter.CObjektliste.get(0)->ebene, 2);
    EXPECT_EQ(zweiter.CObjektliste.get(1)->art, tcollecart::cl_text_);
}

TEST_F(Ebenen, TheLayerNamesFileRoundTripsThroughTheSettingsDialog)
{
    const QString name = datei(QStringLiteral("Namen.ebene_vrd"));
    antwort::druecken(
        QStringLiteral("Einstellungen"), QStringLiteral("Bezeichnungen speichern"), [](TemplateDialog& d) {
            // A name's edit field has the id following that of its number label, hence the + 1.
            EXPECT_TRUE(d.typeText(steuerung(d, QStringLiteral("1")) + 1, QStringLiteral("Baugrube")));
            // The tab must not survive in the file, which holds one name per line; it comes out as
            // a blank.
            EXPECT_TRUE(d.typeText(steuerung(d, QStringLiteral("20")) + 1, QStringLiteral("Bestand\talt")));
        });
    antwort::dateiwaehlen(name);
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"));
    knopf(139);
    QFile q(name);
    ASSERT_TRUE(q.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = q.readAll().split('\n');
    ASSERT_GE(zeilen.size(), 21);
    EXPECT_EQ(zeilen[0], QByteArray("Ebenenbezeichnung V01\r"));
    EXPECT_EQ(zeilen[1], QByteArray("Baugrube\r"));
    EXPECT_EQ(zeilen[2], QByteArray("Ebene 2\r"));
    EXPECT_EQ(zeilen[20], QByteArray("Bestand alt\r"));

    // Loading brings them back; OK keeps them.
    ebenennamen[1] = QStringLiteral("anders");
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("Bezeichnungen laden"));
    antwort::dateiwaehlen(name);
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(steuerung(d, QStringLiteral("1")) + 1).trimmed(), QStringLiteral("Baugrube"));
    });
    knopf(139);
    EXPECT_EQ(ebenennamen[1], QStringLiteral("Baugrube"));
    EXPECT_EQ(ebenennamen[20], QStringLiteral("Bestand alt"));
}

TEST_F(Ebenen, TheLayerNamesReaderRefusesForeignFiles)
{
    // A file that ends early is still accepted, and the layers it has no line for get empty names,
    // as layer 3 does here. A wrong header or an empty file is refused and leaves every name
    // checked as it was.
    const struct {
        const char* inhalt;
        bool gut;
        const char* name1;
        const char* name3;
    } faelle[] = {
        {"Ebenenbezeichnung V01\r\nA\r\nB\r\n", true, "A", ""},
        {"Ebenenbezeichnung V02\r\nA\r\nB\r\nC\r\n", false, "Ebene 1", "Ebene 3"},
        {"", false, "Ebene 1", "Ebene 3"},
    };
    for (const auto& f : faelle) {
        // The accepted file overwrites the names, so each round starts again from the defaults.
        for (qint32 e = 1; e <= kMincadEbenen; ++e)
            ebenennamen[size_t(e)] = QStringLiteral("Ebene %1").arg(e);
        const QString name = datei(QStringLiteral("x.ebene_vrd"));
        QFile q(name);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly | QIODevice::Truncate));
        q.write(f.inhalt);
        q.close();
        QString meldung;
        if (!f.gut)
            antwort::meldung(&meldung, 1);
        EXPECT_EQ(mincad->ebenenbezeichnunglesen(name), f.gut) << f.inhalt;
        if (!f.gut) {
            EXPECT_EQ(meldung.trimmed(), QStringLiteral("Datei ungeeignet !"));
        }
        EXPECT_EQ(ebenennamen[1], QString::fromUtf8(f.name1));
        EXPECT_EQ(ebenennamen[3], QString::fromUtf8(f.name3));
    }
}

TEST_F(Ebenen, LoadingAFileOntoALayerIsOneUndoStep)
{
    // A drawing file of two objects.
    const QString name = datei(QStringLiteral("zwei.mcd"));
    {
        // The inner block ends the source drawing and its writer before the editor loads the file.
        tmincad quelle(QStringLiteral("Quelle"), 3);
        quelle.CObjektliste.addline(tlinie_mincad{});
        quelle.CObjektliste.addtext(ttexte_mincad{});
        TextFileWriter w;
        ASSERT_TRUE(oeffnetextschreiben(w, name));
        quelle.save(w, false);
        ASSERT_TRUE(w.commit());
    }
    linieauf(1);
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("laden"));
    // Row 3 is layer 4. Both loaded objects go there, and the line already on layer 1 is not
    // touched.
    antwort::druecken(QStringLiteral("Bestätigen"), QStringLiteral("Hinzu laden"),
                      [](TemplateDialog& d) { d.selectItem(liste(d), 3); });
    antwort::dateiwaehlen(name);
    knopf(143);
    EXPECT_EQ(ebenen(), (std::vector<qint32>{1, 4, 4}));
    ASSERT_EQ(mincad->CUndoliste.count(), 1);
    ASSERT_TRUE(
        mincad->CUndoliste.undo(mincad->mx_mx, mincad->my_my, mincad->CObjektliste, mincad->CRedoliste));
    EXPECT_EQ(ebenen(), std::vector<qint32>{1});
}

TEST_F(Ebenen, LayerSteppingWrapsAndShiftStepsTheSelectionLayer)
{
    // Button 144 steps up and 145 down. The drawing layer runs from 1 to 20, the selection layer
    // from 0 to 20, so 20 goes up to 1 in the first case and to 0 in the second. When coupled,
    // Shift makes no difference and both layers move together.
    const struct {
        int knopf;
        bool shift, gekoppelt;
        qint32 zeichen, auswahl;         // before
        qint32 zeichennach, auswahlnach; // after
    } faelle[] = {
        {144, false, true, 20, 20, 1, 1}, {144, true, true, 20, 20, 1, 1},  {145, true, false, 3, 0, 3, 20},
        {144, true, false, 3, 20, 3, 0},  {145, false, false, 1, 5, 20, 5},
    };
    for (const auto& f : faelle) {
        mincad->aktu_zeichenebene = f.zeichen;
        mincad->aktu_auswahlebene = f.auswahl;
        mincad->ebenengekoppelt = f.gekoppelt;
        platform::keyState().set(platform::VK_SHIFT, f.shift);
        knopf(f.knopf);
        platform::keyState().set(platform::VK_SHIFT, false);
        EXPECT_EQ(mincad->aktu_zeichenebene, f.zeichennach) << f.knopf << " " << f.zeichen;
        // The rows set the editor's member directly, not the global. With Shift and no coupling
        // the drawing layer does not step, so the global still holds the value of an earlier row:
        // 1 in the third row, where the member is 3.
        if (!f.shift || f.gekoppelt) {
            EXPECT_EQ(zeichenebene, f.zeichennach);
        }
        EXPECT_EQ(mincad->aktu_auswahlebene, f.auswahlnach) << f.knopf << " " << f.auswahl;
    }
    // A hidden layer asks; No keeps the selection layer as it was.
    mincad->ebenengekoppelt = false;
    mincad->aktu_auswahlebene = 6;
    mincad->mincad_ebenen_darstellen_bits &= ~ebenenbits[7];
    antwort::meldung(nullptr, 2);
    platform::keyState().set(platform::VK_SHIFT, true);
    knopf(144);
    platform::keyState().set(platform::VK_SHIFT, false);
    EXPECT_EQ(mincad->aktu_auswahlebene, 6);
    // Drawing layer 20 is left over from the last row of the table, where 1 stepped down.
    EXPECT_EQ(mincad->getebenentext(), QStringLiteral("Ebenen: Ebene 20 / 6"));
}

// Objects made outside the editor take its layers: a new start in the same
// process gives them the new editor's layers, not those chosen before.
TEST_F(Ebenen, ANewStartGivesNewObjectsTheNewEditorsLayers)
{
    mincad->aktu_zeichenebene = 1;
    mincad->aktu_auswahlebene = 5;
    mincad->ebenengekoppelt = false;
    // Stepping down from 1 wraps to 20 and writes the global, giving the new start an old value it
    // has to replace.
    knopf(145);
    ASSERT_EQ(zeichenebene, 20);
    programmabbauen();
    programmstarten({});
    EXPECT_EQ(zeichenebene, 1);
    EXPECT_EQ(auswahlebene, mincad->aktu_auswahlebene);
    EXPECT_EQ(tobjekt_mincad().ebene, 1) << "an object made in code";
}

TEST_F(Ebenen, TheLoadDialogShowsItsQuestion)
{
    // Both questions were added as empty anchors and never reached the
    // screen; each is a visible text now, above its choices.
    linieauf(1);
    const struct {
        bool ebenendialog; // reached through the layer dialog's "laden"
        const char* frage;
    } faelle[] = {{false, "Wie laden ?"}, {true, "Auf welche Ebene laden ?"}};
    for (const auto& f : faelle) {
        const QString frage = QString::fromUtf8(f.frage);
        if (f.ebenendialog)
            antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("laden"));
        antwort::druecken(QStringLiteral("Bestätigen"), QStringLiteral("Abbruch"), [&](TemplateDialog& d) {
            const int id = steuerung(d, frage);
            // A return of 0 means no control has this text. The assertion leaves only the lambda,
            // so the test itself goes on after a failure.
            ASSERT_NE(id, 0);
            EXPECT_EQ(d.type(id), platform::DialogControlType::Text) << f.frage;
            EXPECT_TRUE(d.isVisible(id)) << f.frage;
        });
        if (f.ebenendialog) // cancelled, the layer dialog comes back
            antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
        // Command 132 opens the load dialog directly; 143 reaches it through the layer dialog.
        knopf(f.ebenendialog ? 143 : 132);
        EXPECT_EQ(mincad->CObjektliste.count(), 1) << f.frage;
    }
}
