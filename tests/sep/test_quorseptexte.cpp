// The assignment of the SEP fields to the long texts A1, A2 and B.
#include "base/globale.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/quorseptexte.h"
#include "sep/quorseptextedialog.h"

#include <gtest/gtest.h>

namespace
{

// A line source over a list, as the document reader hands them out.
std::function<bool(QString&)> quelle(QStringList zeilen, int* gelesen = nullptr)
{
    auto liste = std::make_shared<QStringList>(std::move(zeilen));
    auto pos = std::make_shared<int>(0);
    return [liste, pos, gelesen](QString& z) {
        if (*pos >= liste->size())
            return false;
        z = (*liste)[(*pos)++];
        if (gelesen)
            *gelesen = *pos;
        return true;
    };
}

std::vector<int> zeile(const TQuorSepTexte& t, int r)
{
    std::vector<int> v;
    for (int i = 1; i <= t.getiende(); ++i)
        v.push_back(t.gettextnr(r, i));
    return v;
}

QStringList block(const std::vector<int>& werte, int r = 3, int p = 7)
{
    QStringList z{QString::number(r), QString::number(p)};
    for (int w : werte)
        z << QString::number(w);
    return z;
}

} // namespace

TEST(SepZuordnung, DefaultTableAndItsBlock)
{
    TQuorSepTexte t;
    QStringList z;
    t.save(z);
    EXPECT_EQ(z, block({1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(z.size(), 23);
}

TEST(SepZuordnung, DefaultsFollowTheInterpreterOptions)
{
    TQuorSepTexte t;
    int strati = JA, genese = JA;
    t.langtxtmitstrati = [&] { return strati; };
    t.langtxtmitgenese = [&] { return genese; };
    t.standard(true);
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{5, 1, 4, 0, 0, 0, 0}));
    strati = NEIN;
    t.standard(true);
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{1, 4, 0, 0, 0, 0, 0}));
    t.standard(false); // the form and its "Standard" button ignore the options
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(t, 2), (std::vector<int>{3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(t, 3), (std::vector<int>{2, 0, 0, 0, 0, 0, 0}));
}

TEST(SepZuordnung, LoadTidiesLeadingGapsOnly)
{
    TQuorSepTexte t;
    ASSERT_TRUE(
        t.load(quelle(block({1, 0, 0, 0, 0, 0, 0, 0, 3, 6, 0, 0, 0, 0, 3, 0, 6, 0, 0, 0, 0})), false));
    EXPECT_EQ(zeile(t, 2), (std::vector<int>{3, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(t, 3), (std::vector<int>{3, 0, 6, 0, 0, 0, 0}));
    // An add fills the first free position of a row with a gap.
    EXPECT_TRUE(t.add(3, 7));
    EXPECT_EQ(zeile(t, 3), (std::vector<int>{3, 7, 6, 0, 0, 0, 0}));
    QStringList z;
    t.save(z);
    TQuorSepTexte u;
    ASSERT_TRUE(u.load(quelle(z), false));
    QStringList z2;
    u.save(z2);
    EXPECT_EQ(z, z2);
}

TEST(SepZuordnung, LoadWithTheAppendFlagReadsOver)
{
    TQuorSepTexte t;
    t.add(1, 6);
    QStringList vorher;
    t.save(vorher);
    int gelesen = 0;
    QStringList z = block({2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0});
    z << QStringLiteral("next block");
    ASSERT_TRUE(t.load(quelle(z, &gelesen), true));
    EXPECT_EQ(gelesen, 23);
    QStringList nachher;
    t.save(nachher);
    EXPECT_EQ(vorher, nachher);
}

TEST(SepZuordnung, DamagedBlocks)
{
    // More rows or positions than the table: the whole block is read, so the
    // next block stays in step, and only the 3 x 7 part is kept.
    TQuorSepTexte t;
    std::vector<int> gross;
    for (int r = 1; r <= 4; ++r)
        for (int p = 1; p <= 8; ++p)
            gross.push_back(r == 1 && p <= 2 ? p + 4 : (p == 8 ? 7 : (r == 4 ? 9 : 0)));
    int gelesen = 0;
    QStringList z = block(gross, 4, 8);
    z << QStringLiteral("next");
    ASSERT_TRUE(t.load(quelle(z, &gelesen), false));
    EXPECT_EQ(gelesen, 2 + 32);
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{5, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(t, 2), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));

    // An entry outside the field numbers becomes empty.
    ASSERT_TRUE(
        t.load(quelle(block({9, 1, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0})), false));
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(t, 3), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));

    // A block that ends early or holds no number is refused; the table stays.
    TQuorSepTexte u;
    QStringList vorher;
    u.save(vorher);
    const QStringList kurz = block({5, 1});
    QStringList keineZahl = block({5, 1, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0});
    keineZahl[5] = QStringLiteral("x");
    for (const QStringList& b : {kurz, keineZahl, QStringList{}, QStringList{QStringLiteral("3")}}) {
        EXPECT_FALSE(u.load(quelle(b), false));
        QStringList nachher;
        u.save(nachher);
        EXPECT_EQ(vorher, nachher);
    }
}

TEST(SepZuordnung, EditingOperations)
{
    TQuorSepTexte t;
    EXPECT_FALSE(t.add(2, 3)); // A2 already holds the colour
    EXPECT_TRUE(t.add(2, 6));
    EXPECT_TRUE(t.add(2, 7));
    EXPECT_TRUE(t.add(2, 1));
    EXPECT_EQ(zeile(t, 2), (std::vector<int>{3, 6, 7, 1, 0, 0, 0}));
    t.move(2, 4, 1);
    EXPECT_EQ(zeile(t, 2), (std::vector<int>{1, 3, 6, 7, 0, 0, 0}));
    EXPECT_TRUE(t.remove(2, 2));
    EXPECT_EQ(zeile(t, 2), (std::vector<int>{1, 6, 7, 0, 0, 0, 0}));
    EXPECT_EQ(t.belegt(2), 3);
    for (int f = 2; f <= 5; ++f)
        EXPECT_TRUE(t.add(2, f));
    EXPECT_FALSE(t.add(2, 3)); // full row: nothing changes
    EXPECT_EQ(t.belegt(2), 7);
    EXPECT_EQ(t.gettextnr(4, 1), 0);
    EXPECT_EQ(t.gettextnr(1, 8), 0);
    EXPECT_EQ(TQuorSepTexte::feldname(6), QStringLiteral("Zusätze"));
}

TEST(SepZuordnung, DragAndDrop)
{
    TQuorSepTexte t; // A1: main soil; A2: colour; B: secondary soil
    // From the field list: refused when the text holds it already.
    EXPECT_FALSE(t.nimmtan(2, sdFarbe, 0));
    EXPECT_FALSE(t.ablegen(2, 0, sdFarbe, 0, 0));
    // Added at the end, or moved to the drop row above the last item.
    EXPECT_TRUE(t.ablegen(1, 5, sdGenese, 0, 0));
    EXPECT_TRUE(t.ablegen(1, 0, sdStrati, 0, 0));
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{5, 1, 4, 0, 0, 0, 0}));
    // Within one list: moved to the row, or to the end below the last item.
    EXPECT_TRUE(t.nimmtan(1, sdStrati, 1));
    EXPECT_TRUE(t.ablegen(1, 6, sdStrati, 1, 1));
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{1, 4, 5, 0, 0, 0, 0}));
    EXPECT_TRUE(t.ablegen(1, 0, sdGenese, 1, 2));
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{4, 1, 5, 0, 0, 0, 0}));
    // From another text: moves over.
    EXPECT_TRUE(t.ablegen(2, 0, sdNebenboden, 3, 1));
    EXPECT_EQ(zeile(t, 2), (std::vector<int>{2, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(t, 3), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    // Waste bin and field list take entries of text lists only.
    EXPECT_FALSE(t.wegwerfen(0, 1));
    EXPECT_FALSE(t.wegwerfen(3, 1)); // nothing there
    EXPECT_TRUE(t.wegwerfen(1, 1));
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{1, 5, 0, 0, 0, 0, 0}));
    // Cancel restores the copy taken on activation.
    t.sichern();
    t.ablegen(3, 0, sdProben, 0, 0);
    t.zuruecksetzen();
    EXPECT_EQ(zeile(t, 3), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
}

TEST(SepZuordnung, BlockInATextFile)
{
    const QString pfad = platform::newTestFolder() + QStringLiteral("block.txt");
    TQuorSepTexte t;
    t.add(1, sdProben);
    TextFileWriter w;
    ASSERT_TRUE(w.open(pfad));
    t.save(w);
    w.writeLine(QStringLiteral("weiter"));
    ASSERT_TRUE(w.commit());
    TextFileReader r;
    ASSERT_TRUE(r.open(pfad));
    TQuorSepTexte u;
    ASSERT_TRUE(u.load(r, false));
    EXPECT_EQ(zeile(u, 1), (std::vector<int>{1, 7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.readLine(), QStringLiteral("weiter"));

    TextFileReader kaputt;
    kaputt.openBytes("3\r\n7\r\n1\r\n", QStringLiteral("kaputt"));
    EXPECT_FALSE(u.load(kaputt, false));
    EXPECT_TRUE(kaputt.hasError());
    EXPECT_EQ(zeile(u, 1), (std::vector<int>{1, 7, 0, 0, 0, 0, 0}));
}

// --- the dialog --------------------------------------------------------------

namespace
{

using platform::TemplateDialog;

/// The entries a list of the dialog shows.
QStringList eintraege(TemplateDialog& d, int id)
{
    QStringList l;
    for (int i = 0; i < d.itemCount(id); ++i)
        l << d.itemText(id, i);
    return l;
}

/// Runs the dialog on `t`; `handeln` acts in it like a person and ends it.
bool imDialog(TQuorSepTexte& t, std::function<void(TemplateDialog&)> handeln)
{
    platform::queueResponder([handeln](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        handeln(*static_cast<TemplateDialog*>(r.object));
        return 0;
    });
    return t.zeigen();
}

const QString hb = QStringLiteral("Hauptbodenart"), nb = QStringLiteral("Nebenbodenart"),
              fa = QStringLiteral("Farbe"), ge = QStringLiteral("Genese"),
              st = QStringLiteral("Stratigraphie"), zu = QStringLiteral("Zusätze"),
              pr = QStringLiteral("Proben");

} // namespace

TEST(SepZuordnungDialog, OpensOnTheTableAndKeepsItsEditsOnOk)
{
    TQuorSepTexte t;
    const int piepser = platform::beepCount();
    EXPECT_TRUE(imDialog(t, [&](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Zuordnung Sep zu Langtexten definieren"));
        EXPECT_EQ(eintraege(d, idSepDatenfeld), (QStringList{hb, nb, fa, ge, st, zu, pr}));
        EXPECT_EQ(d.currentIndex(idSepDatenfeld), 0);
        EXPECT_EQ(eintraege(d, idTextA1), QStringList{hb});
        EXPECT_EQ(eintraege(d, idTextA1 + 1), QStringList{fa});
        EXPECT_EQ(eintraege(d, idTextA1 + 2), QStringList{nb});
        EXPECT_TRUE(d.isChecked(idRadioTextA1));
        EXPECT_TRUE(d.showsPicture(idPapierkorb));
        EXPECT_EQ(d.toolTip(idPapierkorb), QStringLiteral("Papierkorb"));

        // ">>" and the double click append the chosen field to the active text.
        d.selectItem(idSepDatenfeld, 3);
        d.click(idAddButton);
        d.doubleClickItem(idSepDatenfeld, 6);
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{hb, ge, pr}));
        // Clicking a text's list makes it the active one.
        d.selectItem(idTextA1 + 1, 0);
        EXPECT_TRUE(d.isChecked(idRadioTextA1 + 1));
        EXPECT_FALSE(d.isChecked(idRadioTextA1));
        d.selectItem(idSepDatenfeld, 2);
        d.click(idAddButton); // A2 already holds "Farbe": refused with a beep
        EXPECT_EQ(eintraege(d, idTextA1 + 1), QStringList{fa});
        EXPECT_EQ(platform::beepCount(), piepser + 1);
        d.click(idRadioTextA1 + 2);
        d.selectItem(idSepDatenfeld, 5);
        d.click(idAddButton);
        EXPECT_EQ(eintraege(d, idTextA1 + 2), (QStringList{nb, zu}));
        d.click(idOKButton);
    }));
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{1, 4, 7, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(t, 2), (std::vector<int>{3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(t, 3), (std::vector<int>{2, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.weristaktiv, 3);
}

TEST(SepZuordnungDialog, DragAndDropBetweenTheLists)
{
    TQuorSepTexte t;
    EXPECT_TRUE(imDialog(t, [&](TemplateDialog& d) {
        // From the data fields onto A1 above its entry, and below it.
        EXPECT_TRUE(d.dragItem(idSepDatenfeld, 4, idTextA1, 0));
        EXPECT_TRUE(d.dragItem(idSepDatenfeld, 3, idTextA1, 6));
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{st, hb, ge}));
        // A field a text already holds is refused there.
        EXPECT_FALSE(d.dragItem(idSepDatenfeld, 0, idTextA1, 0));
        // Within a text: reorder, and to the end below the last entry.
        EXPECT_TRUE(d.dragItem(idTextA1, 2, idTextA1, 0));
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{ge, st, hb}));
        EXPECT_TRUE(d.dragItem(idTextA1, 0, idTextA1, 5));
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{st, hb, ge}));
        // From one text to another: it moves over, and the target becomes active.
        EXPECT_TRUE(d.dragItem(idTextA1 + 1, 0, idTextA1 + 2, 0));
        EXPECT_EQ(eintraege(d, idTextA1 + 1), QStringList{});
        EXPECT_EQ(eintraege(d, idTextA1 + 2), (QStringList{fa, nb}));
        EXPECT_TRUE(d.isChecked(idRadioTextA1 + 2));
        // Onto the waste bin or back onto the data fields: removed.
        EXPECT_TRUE(d.dragItem(idTextA1, 1, idPapierkorb));
        EXPECT_TRUE(d.dragItem(idTextA1 + 2, 1, idSepDatenfeld));
        EXPECT_EQ(eintraege(d, idTextA1), (QStringList{st, ge}));
        EXPECT_EQ(eintraege(d, idTextA1 + 2), QStringList{fa});
        // The data fields go neither into the bin nor onto themselves.
        EXPECT_FALSE(d.dragItem(idSepDatenfeld, 2, idPapierkorb));
        EXPECT_FALSE(d.dragItem(idSepDatenfeld, 2, idSepDatenfeld, 0));
        d.click(idOKButton);
    }));
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{5, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(t, 2), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(zeile(t, 3), (std::vector<int>{3, 0, 0, 0, 0, 0, 0}));
}

TEST(SepZuordnungDialog, RemovingWithTheBinAndTheDeleteKey)
{
    TQuorSepTexte t;
    // A loaded row with a gap: the list shows its entries, removal takes the right one.
    ASSERT_TRUE(
        t.load(quelle(block({1, 0, 0, 0, 0, 0, 0, 3, 0, 6, 7, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0})), false));
    const int piepser = platform::beepCount();
    EXPECT_TRUE(imDialog(t, [&](TemplateDialog& d) {
        EXPECT_EQ(eintraege(d, idTextA1 + 1), (QStringList{fa, zu, pr}));
        d.selectItem(idTextA1 + 1, 1);
        d.click(idPapierkorb);
        EXPECT_EQ(eintraege(d, idTextA1 + 1), (QStringList{fa, pr}));
        d.selectItem(idTextA1 + 1, 0);
        d.pressKey(idTextA1 + 1, platform::VK_DELETE);
        EXPECT_EQ(eintraege(d, idTextA1 + 1), QStringList{pr});
        // Nothing selected in the active text: a beep and no change.
        d.click(idPapierkorb);
        EXPECT_EQ(platform::beepCount(), piepser + 1);
        EXPECT_EQ(eintraege(d, idTextA1 + 1), QStringList{pr});
        d.click(idOKButton);
    }));
    // Removal closes the gaps behind the removed entry only.
    EXPECT_EQ(zeile(t, 2), (std::vector<int>{0, 7, 0, 0, 0, 0, 0}));
}

TEST(SepZuordnungDialog, CancelAndEscapeRestoreTheTableStandardResetsIt)
{
    TQuorSepTexte t;
    t.settextnr(1, 2, sdProben);
    QStringList vorher;
    t.save(vorher);
    for (bool escape : {false, true}) {
        EXPECT_FALSE(imDialog(t, [&](TemplateDialog& d) {
            d.dragItem(idTextA1, 1, idTextA1 + 1, 0);
            d.dragItem(idSepDatenfeld, 5, idTextA1 + 2, 0);
            d.click(idStandardButton);
            EXPECT_EQ(eintraege(d, idTextA1), QStringList{hb});
            EXPECT_EQ(eintraege(d, idTextA1 + 2), QStringList{nb});
            d.dragItem(idTextA1 + 2, 0, idPapierkorb);
            if (escape)
                d.pressEscape();
            else
                d.click(idCanButton);
        }));
        QStringList nachher;
        t.save(nachher);
        EXPECT_EQ(nachher, vorher) << (escape ? "Escape" : "Abbruch");
    }
    EXPECT_TRUE(imDialog(t, [](TemplateDialog& d) {
        d.click(idStandardButton);
        d.click(idOKButton);
    }));
    EXPECT_EQ(zeile(t, 1), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
}

TEST(SepZuordnungDialog, InfoShowsTenLinesEndingWithDragAndDrop)
{
    TQuorSepTexte t;
    EXPECT_TRUE(imDialog(t, [&](TemplateDialog& d) {
        platform::queueResponder([](platform::ModalRequest& r) {
            auto& info = *static_cast<TemplateDialog*>(r.object);
            EXPECT_EQ(info.title(), QStringLiteral("Info"));
            EXPECT_EQ(info.text(10), QStringLiteral("Drag und Drop funktioniert auch !!!"));
            EXPECT_EQ(info.text(idOKButton), QStringLiteral("&OK        "));
            return 1;
        });
        d.click(idInfoButton);
        EXPECT_EQ(platform::pendingResponders(), 0);
        d.click(idOKButton);
    }));
}
