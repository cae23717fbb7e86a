// A second look at the drawing's layers as the user meets them: the shown
// and front layers, the layer names and a deleted layer through the
// document's save and open (the title block's layers too, a document saved
// with every layer hidden, one opened without the show/hide feature, one
// appended), a layer saved to a file and loaded onto another layer, the
// reorder dialog's front entry and its "nothing moved" refusal, the reduce
// dialog left with "Abbruch" and taken with OK over a hidden layer, choosing
// objects of a hidden layer and of each kind, the numbered layer texts of
// version 2 and the cut names of version 3, the actions the layer dialog
// offers and its info texts, a hidden selection layer, inverting the whole
// selection, file dialogs of the layer dialog left without a file, the
// layer-names file dialog starting on the last file chosen, and text sizes
// of oblique texts after new coordinates.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/kopfeditor.h"
#include "dialogs/statusbar.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <array>
#include <cmath>
#include <vector>

using namespace editorprogramm;
using platform::TemplateDialog;

namespace
{

constexpr qint32 kAlle = 0xFFFFF; ///< all 20 layers

/// The mask of the given layers.
qint32 maske(std::initializer_list<qint32> ebenen)
{
    qint32 m = 0;
    for (qint32 e : ebenen)
        m |= ebenenbits[size_t(e)];
    return m;
}

class EbenenZweit : public EditorTest
{
  protected:
    void nachdemeditor() override
    {
        ordner = platform::newTestFolder() + QLatin1Char('/');
        namenvorher = ebenennamen;
        versionvorher = mincadversion;
        einblendenvorher = mincadebenendarstellen;
        ebenenvorher = {zeichenebene, auswahlebene};
    }
    void TearDown() override
    {
        ebenennamen = namenvorher;
        mincadversion = versionvorher;
        mincadebenendarstellen = einblendenvorher;
        zeichenebene = ebenenvorher[0];
        auswahlebene = ebenenvorher[1];
        EditorTest::TearDown();
    }

    static qint32 anzahl() { return mincad->CObjektliste.count(); }
    /// The layers of the objects that are not deleted, in list order.
    static std::vector<qint32> ebenen(tmincad& e = *mincad)
    {
        std::vector<qint32> v;
        for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
            if (!e.CObjektliste.get(i)->geloescht)
                v.push_back(e.CObjektliste.get(i)->ebene);
        return v;
    }
    /// The objects that are not deleted, in list order.
    static std::vector<const tobjekt_mincad*> reihenfolge()
    {
        std::vector<const tobjekt_mincad*> v;
        for (qint32 i = 0; i < anzahl(); ++i)
            if (!objekt(i).geloescht)
                v.push_back(&objekt(i));
        return v;
    }
    static std::vector<qint32> markiert()
    {
        std::vector<qint32> v;
        for (qint32 i = 0; i < anzahl(); ++i)
            if (!objekt(i).geloescht && objekt(i).janein == 1)
                v.push_back(i);
        return v;
    }
    static void standardnamen()
    {
        for (qint32 e = 1; e <= kMincadEbenen; ++e)
            ebenennamen[size_t(e)] = QStringLiteral("Ebene %1").arg(e);
    }
    static QString statustext()
    {
        return statusbar && mincadstatusfeld > 0 ? statusbar->holetext(mincadstatusfeld) : QString();
    }
    /// Writes the document and opens it again; the file's text.
    QString speichernundoeffnen(const QString& name)
    {
        QString pfad = ordner + name;
        EXPECT_TRUE(kzqdateispeichern(0, true, false, false, true, pfad));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromLatin1(f.readAll());
        // Whatever the editors hold now must be replaced by what was saved.
        standardnamen();
        for (tmincad* e : {static_cast<tmincad*>(mincad), static_cast<tmincad*>(kopfcad)}) {
            e->set_mincad_ebenen_darstellen_bits(kAlle & ~ebenenbits[9]);
            e->set_mincad_zuzerst_zuletzt_bits(kAlle & ~ebenenbits[11]);
        }
        QString lesen = pfad;
        EXPECT_TRUE(kzqdateiladen(false, true, true, false, lesen));
        return inhalt;
    }
    /// Layer dialog, "selektieren": only "Texte" on list entry `eintrag`.
    static void nurtexte(int eintrag)
    {
        antwort::druecken(QStringLiteral("Objekte selektieren"), QStringLiteral("Nichts"));
        antwort::druecken(QStringLiteral("Objekte selektieren"), QStringLiteral("&OK"), [=](TemplateDialog& d) {
            d.click(steuerung(d, QStringLiteral("Texte")));
            EXPECT_TRUE(d.selectItem(liste(d, 1), eintrag));
        });
    }

    QString ordner;

  private:
    std::array<QString, kMincadEbenen + 1> namenvorher{};
    qint32 versionvorher = 3;
    bool einblendenvorher = true;
    std::array<qint32, 2> ebenenvorher{};
};

class EbenenZweitDatei : public EbenenZweit
{
};
class EbenenZweitDialog : public EbenenZweit
{
};

} // namespace

// The document ------------------------------------------------------------------------------

// Names typed in the settings dialog, a layer hidden and one put behind the
// main graphic through the layer dialog, and a deleted layer: the document
// written and opened again brings back the names, both layer sets of the
// sheet's drawing and of the title block, and only the objects left.
TEST_F(EbenenZweitDatei, LayerNamesSetsAndADeletedLayerComeBackWithTheDocument)
{
    linieauf(1);
    linieauf(3);
    textauf(4, QStringLiteral("vier"));
    linieauf(5);
    textauf(5, QStringLiteral("fünf"));
    linieauf(7);

    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(steuerung(d, QStringLiteral("3")) + 1, QStringLiteral("Baugrube")));
        EXPECT_TRUE(d.typeText(steuerung(d, QStringLiteral("7")) + 1, QStringLiteral("Leitungen")));
    });
    knopf(139);
    ASSERT_EQ(ebenennamen[3], QStringLiteral("Baugrube"));

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("aus- / einblenden"));
    antwort::druecken(QStringLiteral("Ebenen aus- / einblenden"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("Ebene 4"))); });
    knopf(143);
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Darstellung"));
    antwort::druecken(QStringLiteral("Darstellungs-Reihenfolge ändern"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("Baugrube"))); });
    knopf(143);
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("löschen"));
    antwort::druecken(QStringLiteral("Ebenen löschen"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("Ebene 5"))); });
    knopf(143);
    ASSERT_EQ(mincad->mincad_ebenen_darstellen_bits, kAlle & ~maske({4}));
    ASSERT_EQ(mincad->mincad_zuzerst_zuletzt_bits, kAlle & ~maske({3}));
    ASSERT_EQ(ebenen(), (std::vector<qint32>{1, 3, 4, 7}));
    ASSERT_EQ(mincad->CUndoliste.count(), 1);

    kopfcad->set_mincad_ebenen_darstellen_bits(kAlle & ~maske({2, 20}));
    kopfcad->set_mincad_zuzerst_zuletzt_bits(maske({1, 6}));

    const QString inhalt = speichernundoeffnen(QStringLiteral("ebenen.kzq"));
    EXPECT_TRUE(inhalt.contains(QStringLiteral("MINCAD0005\tEbene 1\tEbene 2\tBaugrube\tEbene 4\t")))
        << "the names are written with the drawing";
    EXPECT_FALSE(inhalt.contains(QStringLiteral("fünf"))) << "the deleted layer's text is not written";

    EXPECT_EQ(ebenennamen[3], QStringLiteral("Baugrube"));
    EXPECT_EQ(ebenennamen[7], QStringLiteral("Leitungen"));
    EXPECT_EQ(ebenennamen[5], QStringLiteral("Ebene 5"));
    EXPECT_EQ(mincad->mincad_ebenen_darstellen_bits, kAlle & ~maske({4}));
    EXPECT_EQ(mincad->mincad_zuzerst_zuletzt_bits, kAlle & ~maske({3}));
    EXPECT_EQ(kopfcad->mincad_ebenen_darstellen_bits, kAlle & ~maske({2, 20}));
    EXPECT_EQ(kopfcad->mincad_zuzerst_zuletzt_bits, maske({1, 6}));
    EXPECT_EQ(ebenen(), (std::vector<qint32>{1, 3, 4, 7}));
    EXPECT_EQ(mincad->CUndoliste.count(), 0) << "the deletion cannot be undone into the opened document";
}

// "Keine Ebene" in both layer-set dialogs: a document saved so opens with
// every layer shown again, while the drawing order comes back as saved
// (every layer behind the main graphic).
TEST_F(EbenenZweitDatei, ADocumentSavedWithEveryLayerHiddenOpensWithEveryLayerShown)
{
    linieauf(2);
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("aus- / einblenden"));
    antwort::druecken(QStringLiteral("Ebenen aus- / einblenden"), QStringLiteral("Keine Ebene"));
    antwort::druecken(QStringLiteral("Ebenen aus- / einblenden"), QStringLiteral("&OK"));
    knopf(143);
    ASSERT_EQ(mincad->mincad_ebenen_darstellen_bits, 0);
    // The drawing layer is hidden now: the layer dialog asks first; "ja"
    // shows layer 1 again, so hide everything once more afterwards.
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Darstellung"));
    antwort::meldung(nullptr, 2);
    antwort::druecken(QStringLiteral("Darstellungs-Reihenfolge ändern"), QStringLiteral("Keine Ebene"));
    antwort::druecken(QStringLiteral("Darstellungs-Reihenfolge ändern"), QStringLiteral("&OK"));
    knopf(143);
    ASSERT_EQ(mincad->mincad_zuzerst_zuletzt_bits, 0);
    ASSERT_EQ(mincad->mincad_ebenen_darstellen_bits, 0);

    speichernundoeffnen(QStringLiteral("verdeckt.kzq"));
    EXPECT_EQ(mincad->mincad_ebenen_darstellen_bits, kAlle);
    EXPECT_EQ(mincad->mincad_zuzerst_zuletzt_bits, 0);
    EXPECT_EQ(ebenen(), std::vector<qint32>{2});
}

// Appending a document takes its objects with their layers but keeps the
// layer names the user has now.
TEST_F(EbenenZweitDatei, AppendingADocumentKeepsTheCurrentLayerNames)
{
    textauf(3, QStringLiteral("alt"));
    ebenennamen[3] = QStringLiteral("Baugrube");
    QString pfad = ordner + QStringLiteral("anhang.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, pfad));
    ebenennamen[3] = QStringLiteral("Aktuell");
    ebenennamen[4] = QStringLiteral("Neu");
    linieauf(4);
    QString lesen = pfad;
    ASSERT_TRUE(kzqdateiladen(false, true, true, true, lesen));
    EXPECT_EQ(ebenennamen[3], QStringLiteral("Aktuell"));
    EXPECT_EQ(ebenennamen[4], QStringLiteral("Neu"));
    EXPECT_EQ(ebenen(), (std::vector<qint32>{3, 4, 3})) << "the drawing as it was, then the appended text";
}

// Without the show/hide feature a document that was saved with hidden
// layers opens with every layer shown.
TEST_F(EbenenZweitDatei, WithoutTheShowHideFeatureAnOpenedDocumentShowsEveryLayer)
{
    linieauf(4);
    mincad->set_mincad_ebenen_darstellen_bits(kAlle & ~maske({4, 8}));
    QString pfad = ordner + QStringLiteral("ohne.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, pfad));
    mincadebenendarstellen = false;
    QString lesen = pfad;
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, lesen));
    EXPECT_EQ(mincad->mincad_ebenen_darstellen_bits, kAlle);
    EXPECT_EQ(ebenen(), std::vector<qint32>{4});
}

// A layer saved to a drawing file holds every object of that layer, even
// when only one of them is selected; loaded onto another layer it comes
// back whole in one step that undo takes away again.
TEST_F(EbenenZweitDatei, ASavedLayerHoldsTheWholeLayerAndLoadsOntoAnotherLayer)
{
    const qint32 a = linieauf(2);
    textauf(2, QStringLiteral("zwei"));
    linieauf(3);
    auswaehlen({a});
    const QString datei = ordner + QStringLiteral("ebene2.mcd");
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("speichern"));
    antwort::druecken(QStringLiteral("Bestätigen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.itemText(liste(d), 1), QStringLiteral("Ebene 2  (2 Objekte)"));
        d.selectItem(liste(d), 1);
    });
    antwort::dateiwaehlen(datei);
    knopf(143);
    ASSERT_TRUE(QFile::exists(datei));
    EXPECT_EQ(mincad->aktu_zeichenebene, 1) << "the drawing layer is given back";

    knopf(101); // the selection goes
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("laden"));
    antwort::druecken(QStringLiteral("Bestätigen"), QStringLiteral("Hinzu laden"),
                      [](TemplateDialog& d) { d.selectItem(liste(d), 8); });
    antwort::dateiwaehlen(datei);
    knopf(143);
    EXPECT_EQ(ebenen(), (std::vector<qint32>{2, 2, 3, 9, 9}));
    ASSERT_EQ(anzahl(), 5);
    EXPECT_EQ(objekt(3).art, tcollecart::cl_linie_);
    ASSERT_EQ(objekt(4).art, tcollecart::cl_text_);
    EXPECT_EQ(objekt(4).texte->s_s_t, QStringLiteral("zwei"));
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    ASSERT_TRUE(undo());
    EXPECT_EQ(ebenen(), (std::vector<qint32>{2, 2, 3}));
}

// The layer dialog's actions ---------------------------------------------------------------

// "nach vorne" brings the layer's objects to the front in their own order
// and records no step; an empty layer is refused with "Nichts verändert!"
// and the dialog comes back; leaving it moves nothing.
TEST_F(EbenenZweitDialog, ReorderToTheFrontKeepsTheLayersOwnOrderAndAnEmptyLayerChangesNothing)
{
    const qint32 a = linieauf(4), b = linieauf(1), c = textauf(4), d = linieauf(2);
    const tobjekt_mincad *pa = &objekt(a), *pb = &objekt(b), *pc = &objekt(c), *pd = &objekt(d);

    QString hinweis;
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Reihenfolge"));
    antwort::druecken(QStringLiteral("Ebenen-Reihenfolge ändern (Kein Undo!)"), QStringLiteral("&OK"),
                      [](TemplateDialog& dlg) {
                          EXPECT_TRUE(dlg.selectItem(liste(dlg, 1), 8)); // layer 9, empty
                          EXPECT_TRUE(dlg.selectItem(liste(dlg, 2), 0)); // "nach hinten"
                      });
    antwort::meldung(&hinweis, 1);
    antwort::druecken(QStringLiteral("Ebenen-Reihenfolge ändern"), QStringLiteral("&Abbruch"));
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
    knopf(143);
    EXPECT_EQ(hinweis.trimmed(), QStringLiteral("Nichts verändert!"));
    EXPECT_EQ(reihenfolge(), (std::vector<const tobjekt_mincad*>{pa, pb, pc, pd}));
    EXPECT_TRUE(mincad->objektesave);

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Reihenfolge"));
    antwort::druecken(QStringLiteral("Ebenen-Reihenfolge ändern"), QStringLiteral("&OK"), [](TemplateDialog& dlg) {
        EXPECT_EQ(dlg.itemText(liste(dlg, 2), 1), QStringLiteral("nach vorne"));
        EXPECT_TRUE(dlg.selectItem(liste(dlg, 1), 3)); // layer 4
        EXPECT_TRUE(dlg.selectItem(liste(dlg, 2), 1));
    });
    knopf(143);
    EXPECT_EQ(reihenfolge(), (std::vector<const tobjekt_mincad*>{pb, pd, pa, pc}));
    EXPECT_EQ(ebenen(), (std::vector<qint32>{1, 2, 4, 4}));
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    EXPECT_FALSE(mincad->objektesave);
    EXPECT_EQ(mincad->aktu_reihenfolgeebene, 4);
}

// "Abbruch" in the reduce dialog changes nothing and brings back the layer
// dialog; OK moves every object, those of a hidden layer too, with no step.
TEST_F(EbenenZweitDialog, ReduceLeftWithAbbruchKeepsTheLayersAndOkTakesHiddenLayersAlong)
{
    linieauf(1);
    textauf(3);
    linieauf(5);
    mincad->set_mincad_ebenen_darstellen_bits(kAlle & ~maske({3}));

    int vorgewaehlt = -1;
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("reduzieren"));
    antwort::druecken(QStringLiteral("Reduzieren (Kein Undo!)"), QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        vorgewaehlt = d.currentIndex(liste(d, 1));
        d.selectItem(liste(d, 1), 9);
    });
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
    knopf(143);
    EXPECT_EQ(vorgewaehlt, 1) << "layer 2 preselected at first";
    EXPECT_EQ(ebenen(), (std::vector<qint32>{1, 3, 5}));
    EXPECT_EQ(mincad->aktu_reduzebene, 2);
    EXPECT_TRUE(mincad->objektesave);

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("reduzieren"));
    antwort::druecken(QStringLiteral("Reduzieren (Kein Undo!)"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { d.selectItem(liste(d, 1), 5); });
    knopf(143);
    EXPECT_EQ(ebenen(), (std::vector<qint32>{6, 6, 6}));
    EXPECT_EQ(mincad->aktu_reduzebene, 6);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    EXPECT_FALSE(mincad->objektesave);
}

// Choosing the texts of a hidden layer asks first: "nein" brings the dialog
// back with nothing selected and the layer still hidden, "ja" shows the
// layer and selects its texts.
TEST_F(EbenenZweitDialog, SelectingObjectsOfAHiddenLayerAsksToShowIt)
{
    const qint32 t1 = textauf(6), l = linieauf(6), t2 = textauf(6), t3 = textauf(2);
    mincad->set_mincad_ebenen_darstellen_bits(kAlle & ~maske({6}));

    QString frage;
    bool nochverdeckt = false;
    std::vector<qint32> zwischendurch{99};
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("selektieren"));
    nurtexte(6);
    antwort::meldung(&frage, 2);
    antwort::druecken(QStringLiteral("Objekte selektieren"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
        nochverdeckt = !istebeneinbits(mincad->mincad_ebenen_darstellen_bits, 6);
        zwischendurch = markiert();
        EXPECT_EQ(d.currentIndex(liste(d, 1)), 6) << "shown again with the layer just chosen";
    });
    antwort::meldung(nullptr, 1);
    knopf(143);
    EXPECT_EQ(frage.trimmed(), QStringLiteral("Ebene 6 ist ausgeblendet\nEbene einblenden?"));
    EXPECT_TRUE(nochverdeckt);
    EXPECT_TRUE(zwischendurch.empty());
    EXPECT_TRUE(istebeneinbits(mincad->mincad_ebenen_darstellen_bits, 6));
    EXPECT_EQ(markiert(), (std::vector<qint32>{t1, t2}));
    EXPECT_EQ(mincad->artcad, MCtartcad::MCbewegen_);
    EXPECT_TRUE(mincad->es_ist_was_selektiert);
    (void)l;
    (void)t3;
}

// The layer texts as version 2 numbers them and version 3 names them: the
// lists of the layer dialog, the statistics button of a hidden layer (a
// long name cut to 22 characters), the note on hidden layers, and the
// status bar after OK.
TEST_F(EbenenZweitDialog, LayerListsAndStatisticsNumberOrNameTheLayers)
{
    linieauf(6);
    textauf(6);
    textauf(6);
    linieauf(12);
    mincad->set_mincad_ebenen_darstellen_bits(kAlle & ~maske({6}));
    ebenennamen[6] = QStringLiteral("Sehr lange Bezeichnung der Ebene");
    ebenennamen[5] = QStringLiteral("Bestand");
    const struct {
        qint32 version;
        const char *eintrag1, *eintrag10, *eintrag5, *sechs, *zwoelf, *status;
    } faelle[] = {
        {2, "Ebene  1", "Ebene 10", "Ebene  5", "Ebene  6:        3 Objekte *", "Ebene 12:        1 Objekte",
         "CAD-Ebenen: 5 / Alle "},
        {3, "Ebene 1", "Ebene 10", "Bestand", "Sehr lange Bezeichnung:        3 Objekte *",
         "Ebene 12              :        1 Objekte", "Ebenen: Bestand / Alle "},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.version);
        mincadversion = f.version;
        mincad->aktu_zeichenebene = zeichenebene = 1;
        mincad->aktu_auswahlebene = auswahlebene = 0;
        mincad->ebenengekoppelt = false;
        QString liste1[3], auswahl1, knopf6, knopf12;
        bool hinweis = false, leer7 = true;
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Statistik"), [&](TemplateDialog& d) {
            liste1[0] = d.itemText(liste(d, 1), 0);
            liste1[1] = d.itemText(liste(d, 1), 9);
            liste1[2] = d.itemText(liste(d, 1), 4);
            auswahl1 = d.itemText(liste(d, 2), 0);
        });
        platform::queueResponder([&](platform::ModalRequest& r) {
            TemplateDialog& d = antwort::vorlage(r);
            EXPECT_EQ(d.title(), QStringLiteral("Statistik"));
            knopf6 = d.text(antwort::knopf(d, f.version == 2 ? QStringLiteral("Ebene  6") : QStringLiteral("Sehr")));
            knopf12 = d.text(antwort::knopf(d, QStringLiteral("Ebene 12")));
            leer7 = d.isEnabled(antwort::knopf(d, f.version == 2 ? QStringLiteral("Ebene  7") : QStringLiteral("Ebene 7")));
            for (int id : d.ids())
                hinweis = hinweis || d.text(id).trimmed() == QStringLiteral("(*  Ebene ist ausgeblendet)");
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
            return 0;
        });
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&OK"),
                          [](TemplateDialog& d) { d.selectItem(liste(d, 1), 4); });
        knopf(143);
        EXPECT_EQ(liste1[0], QString::fromUtf8(f.eintrag1));
        EXPECT_EQ(liste1[1], QString::fromUtf8(f.eintrag10));
        EXPECT_EQ(liste1[2], QString::fromUtf8(f.eintrag5));
        EXPECT_EQ(auswahl1, QStringLiteral("Alle Ebenen"));
        EXPECT_EQ(knopf6, QString::fromUtf8(f.sechs));
        EXPECT_EQ(knopf12.trimmed(), QString::fromUtf8(f.zwoelf)) << "trailing blanks aside";
        EXPECT_FALSE(leer7) << "an empty layer's button is greyed";
        EXPECT_TRUE(hinweis) << "the note on hidden layers";
        EXPECT_EQ(mincad->aktu_zeichenebene, 5);
        if (mincadstatusfeld > 0 && statusbar) {
            EXPECT_EQ(statustext(), QString::fromUtf8(f.status));
        }
    }
}

// File dialogs of the layer dialog left without a file: loading onto a
// layer appends nothing and records no step, saving a layer writes nothing
// and keeps the drawing layer; the layer dialog comes back each time.
TEST_F(EbenenZweitDialog, LoadAndSaveOfALayerWithoutAFileChangeNothing)
{
    linieauf(2);
    textauf(2);
    linieauf(1);
    const std::vector<qint32> vorher = ebenen();

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("laden"));
    antwort::druecken(QStringLiteral("Bestätigen"), QStringLiteral("Hinzu laden"),
                      [](TemplateDialog& d) { d.selectItem(liste(d), 3); });
    antwort::dateiwaehlen(QString());
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
    knopf(143);
    EXPECT_EQ(ebenen(), vorher);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    EXPECT_TRUE(mincad->objektesave);

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("speichern"));
    antwort::druecken(QStringLiteral("Bestätigen"), QStringLiteral("&OK"),
                      [](TemplateDialog& d) { d.selectItem(liste(d), 1); });
    antwort::dateiwaehlen(QString());
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
    knopf(143);
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(mincad->aktu_zeichenebene, 1);
    EXPECT_EQ(zeichenebene, 1);
    EXPECT_EQ(mincad->aktu_ladeneebene, 2);
    EXPECT_FALSE(mincad->arbeitefuerVRDmincad);
    // What the user gets next: a new line on the drawing layer.
    ASSERT_TRUE(mincad->addLinie(0, 1, 0, 1, 0.2f, 0, 0, 0, 0, 0, 0, 0, tuep_linie));
    EXPECT_EQ(mincad->CObjektliste.last()->ebene, 1);
}

// The layer-names file dialogs start on the file chosen last: saving the
// names to a file of the user's, the next load offers that file.
TEST_F(EbenenZweitDialog, TheLayerNamesFileDialogStartsOnTheLastFileChosen)
{
    const QString datei = ordner + QStringLiteral("projekt.ebene_vrd");
    QString start[2];
    auto dateidialog = [&](int n) {
        platform::queueResponder([&, n](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
            auto* a = static_cast<platform::FileDialogRequest*>(r.object);
            start[n] = QDir::cleanPath(QDir(a->directory).filePath(a->fileText));
            a->selectedFiles = QStringList{datei};
            return 1;
        });
    };
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("Bezeichnungen speichern"),
                      [](TemplateDialog& d) {
                          d.typeText(steuerung(d, QStringLiteral("2")) + 1, QStringLiteral("Verbau"));
                      });
    dateidialog(0);
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("Bezeichnungen laden"),
                      [](TemplateDialog& d) {
                          d.typeText(steuerung(d, QStringLiteral("2")) + 1, QStringLiteral("anders"));
                      });
    dateidialog(1);
    antwort::druecken(QStringLiteral("Einstellungen"), QStringLiteral("&OK"));
    knopf(139);
    EXPECT_EQ(QFileInfo(start[0]).fileName(), QStringLiteral("Layers.ebene_vrd"));
    EXPECT_EQ(start[1], QDir::cleanPath(datei));
    EXPECT_EQ(ebenennamen[2], QStringLiteral("Verbau"));
}

// The layer dialog offers the actions that have something to act on: the
// drawing's objects for reduce, delete, select, save and order, a selection
// for inverting; statistics, load and show/hide always. Its two info
// buttons explain the two layers.
TEST_F(EbenenZweitDialog, TheLayerDialogOffersWhatHasSomethingToActOnAndExplainsItsLayers)
{
    const char* immer[] = {"Statistik", "laden", "aus- / einblenden"};
    const char* mitobjekten[] = {"reduzieren", "löschen", "selektieren", "speichern", "Reihenfolge"};
    for (int stand = 0; stand < 3; ++stand) { // empty, objects, objects with a selection
        SCOPED_TRACE(stand);
        if (stand == 1) {
            linieauf(2);
            textauf(5);
        }
        if (stand == 2)
            auswaehlen({0});
        QStringList info;
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            for (const char* k : immer)
                EXPECT_TRUE(d.isEnabled(steuerung(d, QString::fromUtf8(k)))) << k;
            for (const char* k : mitobjekten)
                EXPECT_EQ(d.isEnabled(steuerung(d, QString::fromUtf8(k))), stand > 0) << k;
            EXPECT_EQ(d.isEnabled(steuerung(d, QStringLiteral("Auswahl umkehren"))), stand == 2);
            if (stand == 0) {
                d.click(steuerung(d, QStringLiteral("Info"), 1));
                d.click(steuerung(d, QStringLiteral("Info"), 2));
            }
        });
        if (stand == 0) {
            antwort::meldung(info, 1);
            antwort::meldung(info, 1);
        }
        knopf(143);
        if (stand == 0) {
            ASSERT_EQ(info.size(), 2);
            EXPECT_EQ(zeilen(info[0]).trimmed(), QStringLiteral("Auf dieser Ebene wird gezeichnet.\n"
                                                                "Objekte aus dem Klemmbrett werden\n"
                                                                "auf diese Ebene geladen."));
            EXPECT_EQ(zeilen(info[1]).trimmed(), QStringLiteral("Objekte auf dieser Ebene bzw. diesen Ebenen\n"
                                                                "können mit der Maus selektiert werden."));
        }
    }
}

// A hidden selection layer chosen in the layer dialog asks too: "nein"
// keeps the selection layer from before, "ja" shows the layer and takes it.
TEST_F(EbenenZweitDialog, AHiddenSelectionLayerAsksAndNeinKeepsTheOldOne)
{
    linieauf(8);
    mincad->aktu_auswahlebene = auswahlebene = 3;
    mincad->ebenengekoppelt = false;
    mincad->set_mincad_ebenen_darstellen_bits(kAlle & ~maske({8}));
    for (int antwortnr : {2, 1}) {
        SCOPED_TRACE(antwortnr);
        QString frage;
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&OK"),
                          [](TemplateDialog& d) { EXPECT_TRUE(d.selectItem(liste(d, 2), 8)); });
        antwort::meldung(&frage, antwortnr);
        knopf(143);
        EXPECT_EQ(frage.trimmed(), QStringLiteral("Ebene 8 ist ausgeblendet\nEbene einblenden?"));
        EXPECT_EQ(mincad->aktu_auswahlebene, antwortnr == 2 ? 3 : 8);
        EXPECT_EQ(auswahlebene, mincad->aktu_auswahlebene);
        EXPECT_EQ(istebeneinbits(mincad->mincad_ebenen_darstellen_bits, 8), antwortnr == 1);
        EXPECT_EQ(mincad->aktu_zeichenebene, 1);
    }
}

// Text sizes after new coordinates follow the text's direction: width and
// height scale a text in proportion to how far it runs along each axis.
TEST_F(EbenenZweitDialog, TextSizesAfterNewCoordinatesFollowObliqueDirections)
{
    const float winkel[] = {0, 30, 90, 135, -60, 210};
    std::vector<qint32> texte;
    for (float w : winkel) {
        const qint32 t = textauf(1);
        objekt(t).texte->gross = 4;
        objekt(t).texte->wink = w;
        texte.push_back(t);
    }
    // Width 100 -> 200 (fx 0.5), height 50 -> 25 (fy 2).
    mincad->getschriftgroessenanpassen(100, 50);
    antwort::druecken(QStringLiteral("Neue Bild-Koordinaten"), QStringLiteral("&OK"));
    mincad->schriftgroessenanpassen(200, 25, false);
    for (size_t i = 0; i < texte.size(); ++i) {
        const double w = double(winkel[i]) * M_PI / 180;
        const double erwartet = 4 * std::hypot(std::cos(w) * 0.5, std::sin(w) * 2);
        EXPECT_NEAR(objekt(texte[i]).texte->gross, erwartet, 1e-4) << winkel[i] << " degrees";
        EXPECT_FLOAT_EQ(objekt(texte[i]).texte->wink, winkel[i]) << "the direction stays";
    }
}

// "Auswahl umkehren" of the layer dialog: inverting a full selection leaves
// nothing selected and cut and copy greyed; on a selection layer without
// objects nothing changes and the layer dialog comes back.
TEST_F(EbenenZweitDialog, InvertingTheWholeSelectionLeavesNothingToCut)
{
    const qint32 a = linieauf(1), b = textauf(1);
    auswaehlen({a, b});
    ASSERT_TRUE(freigegeben(104));

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Auswahl umkehren"),
                      [](TemplateDialog& d) { EXPECT_TRUE(d.selectItem(liste(d, 2), 7)); }); // layer 7, empty
    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"));
    knopf(143);
    EXPECT_EQ(markiert(), (std::vector<qint32>{a, b})) << "nothing on layer 7 to invert";
    EXPECT_EQ(mincad->aktu_auswahlebene, 0) << "left with Abbruch";

    antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("Auswahl umkehren"));
    knopf(143);
    EXPECT_TRUE(markiert().empty());
    EXPECT_FALSE(mincad->es_ist_was_selektiert);
    hclientfenster->invalidate();
    platform::processEvents();
    EXPECT_FALSE(freigegeben(104)) << "nothing to cut";
    EXPECT_FALSE(freigegeben(105)) << "nothing to copy";
}

// Without the drawing-order feature the layer dialog offers neither
// "Darstellung" nor, for the program's own drawing, "aus- / einblenden";
// "Auswahl umkehren" stays.
TEST_F(EbenenZweitDialog, WithoutTheDrawingOrderFeatureTheLayerDialogDropsItsTwoButtons)
{
    linieauf(1);
    const bool vorher = mincadzuerstzuletzt;
    for (bool an : {false, true}) {
        SCOPED_TRACE(an);
        mincadzuerstzuletzt = an;
        QStringList knoepfe;
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            for (int id : d.ids())
                knoepfe << d.text(id).trimmed();
        });
        knopf(143);
        EXPECT_EQ(knoepfe.contains(QStringLiteral("Darstellung")), an);
        EXPECT_EQ(knoepfe.contains(QStringLiteral("aus- / einblenden")), an);
        EXPECT_TRUE(knoepfe.contains(QStringLiteral("Auswahl umkehren")));
    }
    mincadzuerstzuletzt = vorher;
}

// Each kind box of "Objekte selektieren" selects its own kind only:
// rectangles count as lines; objects of that kind on other layers stay.
TEST_F(EbenenZweitDialog, EachKindBoxSelectsItsOwnKind)
{
    auto& l = mincad->CObjektliste;
    tlinie_mincad rechteck = linienwerte(10, 10, 20, 20);
    rechteck.tuep = tuep_rechteck;
    tpolygon_mincad p;
    initpolygon(p);
    p.pyg.add(0, 0);
    p.pyg.add(10, 0);
    p.pyg.add(10, 10);
    tbezier_mincad bz;
    bz.xy = {0, 5, 10, 15, 0, 5, 5, 0};
    tucollectabelle tab;
    tab.anzspalten = 2;
    tab.anzzeilen = 1;
    tucollecmesswert dia;
    dia.anzwerte = 2;
    dia.mwy = {0, 1, 2};
    dia.mwx = {0, 1, 2};
    const qint32 linie = aufebene(l.addline(linienwerte(0, 0, 10, 10)), 2);
    const qint32 rechteckn = aufebene(l.addline(rechteck), 2);
    const qint32 textn = textauf(2);
    const qint32 poly = aufebene(l.addpolygon(p), 2);
    const qint32 bezier = aufebene(l.addbezier(bz), 2);
    const qint32 tabelle = aufebene(l.addtabellemit(tab), 2);
    const qint32 diagramm = aufebene(l.adddiagrammmit(dia), 2);
    linieauf(3);
    textauf(3);
    const struct {
        const char* box;
        std::vector<qint32> erwartet;
    } faelle[] = {
        {"Linien", {linie, rechteckn}}, {"Texte", {textn}},         {"Polygone", {poly}},
        {"Beziersplines", {bezier}},    {"Tabellen", {tabelle}},    {"Diagramme", {diagramm}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.box);
        antwort::druecken(QStringLiteral("Ebenen"), QStringLiteral("selektieren"));
        antwort::druecken(QStringLiteral("Objekte selektieren"), QStringLiteral("Nichts"));
        antwort::druecken(QStringLiteral("Objekte selektieren"), QStringLiteral("&OK"), [&](TemplateDialog& d) {
            d.click(steuerung(d, QString::fromUtf8(f.box)));
            EXPECT_TRUE(d.selectItem(liste(d, 1), 2));
        });
        knopf(143);
        EXPECT_EQ(markiert(), f.erwartet);
    }
}
