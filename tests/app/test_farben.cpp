// Colours and abbreviations as the user reaches them after the start-up:
// the soil colour editor (515), the custom colours (808) and the
// abbreviation editor (512) through the dispatcher and the context menu,
// undo of a colour change, and the colour and abbreviation files.
#include "app/befehl.h"
#include "app/bodenfarben.h"
#include "app/einstellungen.h"
#include "app/kuerzel.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/farbdialog.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "graphics/farbewaehlen.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "tests/support/buildersteuerung.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{

using antwort::vorlage;

// The record dialog's item with this text, or at (x, y).
int eintrag(const QString& text)
{
    // Items count from 1, so 0 is free to mean "not found"; callers add 100 to the number to get
    // the control id.
    for (int k = 1; k <= dialog->anz; ++k)
        if (dialog->a[size_t(k)].stri == text)
            return k;
    // ADD_FAILURE marks the test as failed but does not leave it, so the caller goes on with 0.
    ADD_FAILURE() << "no item " << text.toStdString();
    return 0;
}

// A miss is silent here, unlike in eintrag, because the paging test probes for rows that may
// rightly be absent.
int eintragan(int x, int y)
{
    for (int k = 1; k <= dialog->anz; ++k)
        if (dialog->a[size_t(k)].x == x && dialog->a[size_t(k)].y == y)
            return k;
    return 0;
}

// A file that cannot be opened reads as empty, so it shows up as a failed comparison in the
// calling test.
QByteArray lies(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT only leaves this helper, not the test that called it. The file is closed when f goes
// out of scope, so it can be read back at once.
void schreibe(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// The table starts at kKuerzelMin, hence the shift; negative numbers such as -3 are valid entries.
// The reference lets tests write an entry in place.
rkurz& kz(int i) { return kurztabelle[i - kKuerzelMin]; }

class Farbbefehle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder is set before the start so that the start-up already works with this test's
        // own new folder.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
    }
    void TearDown() override
    {
        // An answer left in the queue means that a dialog the test counted on never opened. It
        // must be counted before the queue is cleared.
        EXPECT_EQ(platform::pendingResponders(), 0);
        // Without this a leftover answer would reply to the first dialog of the next test.
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
};

} // namespace

TEST_F(Farbbefehle, StartUpAttachesColoursAndAbbreviations)
{
    // 40191 is 0x9CFF: red 255 in the low byte, green 156 above it, blue 0.
    EXPECT_EQ(eigenefarben[0], 40191u);
    ASSERT_NE(farbewaehlen, nullptr);
    EXPECT_EQ(farbewaehlen->anzahl, 5);
    EXPECT_TRUE(einstellungsblockfunktionen(Einstellungsblock::Eigenefarben).schreiben);
    EXPECT_TRUE(einstellungsblockfunktionen(Einstellungsblock::Eigenefarben).lesen);
    EXPECT_EQ(kz(-3).sk, QStringLiteral(",#,"));
    EXPECT_EQ(kz(0).sk, QStringLiteral(",#,"));
    EXPECT_EQ(farbdateiname, programmverzeichnis + programmname + QStringLiteral(".col"));
    // The ids are gathered in menu order, so the comparison checks presence, order and that none
    // of the three appears twice.
    std::vector<int> ids;
    for (const KontextGruppe& g : kontextmenuedefinition())
        for (int id : g.befehle)
            if (id == 512 || id == 515 || id == 808)
                ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{512, 515, 808}));
}

// Answers are queued before the command because the command returns only when its last dialog is
// closed. Their order is the order of the dialogs: editor, colour dialog, editor again.
TEST_F(Farbbefehle, SoilColourEditorChangeMarksUnsavedAndUndoBringsItBack)
{
    farbtabelle[3] = {1, 2, 3};
    // Set to true so that the false found after the command can only come from the colour change.
    datengesichert = true;
    // The undo count is compared with this starting value, so the test does not depend on what the
    // set-up left there.
    const int vorher = rueckgaengig->anzahlundo();
    builderknopf(QStringLiteral("Sand      "));
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        EXPECT_EQ(q.caption, QStringLiteral("Farbe: Sand"));
        // Entry 3, {1, 2, 3}, arrives with red in the high byte.
        EXPECT_EQ(q.rgb, 0x010203u);
        q.rgb = 0x405060;
        // 1 accepts the dialog; the cancelled dialogs in these tests return 0.
        return 1;
    });
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    EXPECT_EQ(farbtabelle[3], (rcolor_ext{0x40, 0x50, 0x60}));
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(rueckgaengig->anzahlundo(), vorher + 1);
    // Command 201 is undo and must bring back the exact bytes set above.
    befehlausfuehren(201);
    EXPECT_EQ(farbtabelle[3], (rcolor_ext{1, 2, 3}));
}

TEST_F(Farbbefehle, EndeAtOnceAndCancelledDialogsChangeNothing)
{
    farbtabelle[3] = {1, 2, 3};
    const auto tabelle = farbtabelle;
    datengesichert = true;
    const int vorher = rueckgaengig->anzahlundo();
    builderknopf(QStringLiteral("&Ende      "));
    // The editor is closed with its first answer, so there is no colour dialog and nothing to take
    // back.
    befehlausfuehren(515);
    EXPECT_EQ(rueckgaengig->anzahlundo(), vorher) << "no snapshot";

    // A cancelled colour dialog and a cancelled palette: a snapshot (two
    // equal ones are kept once), but the table stays, although the
    // palette's chooser computes a rainbow.
    builderknopf(QStringLiteral("Kies      "));
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    // The palette opens on top of the editor, so after its own cancel the editor needs one more
    // answer to end.
    builderknopf(QStringLiteral("&Palette   "));
    builderknopf(QStringLiteral("&Abbruch  "));
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    EXPECT_EQ(farbtabelle, tabelle);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(rueckgaengig->anzahlundo(), vorher + 1);

    // The program's own chooser still works after the palette.
    builderknopf(QStringLiteral("&OK             "));
    befehlausfuehren(808);
    EXPECT_EQ(farbewaehlen->anzahl, 5);
}

TEST_F(Farbbefehle, PaletteTakesAllHundredColours)
{
    farbtabelle[77] = {7, 7, 7};
    builderknopf(QStringLiteral("&Palette   "));
    // The button for colour 77 is pressed only after the palette has been turned forward to a
    // later page.
    builderknopf(QStringLiteral("&vor       "));
    builderknopf(QStringLiteral("77 "));
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        EXPECT_EQ(q.caption, QStringLiteral("Farbe: 77"));
        EXPECT_EQ(q.rgb, 0x070707u);
        q.rgb = 0x0000FF;
        return 1;
    });
    // The palette's OK hands its colours over; the following answer ends the soil colour editor,
    // which comes back afterwards.
    builderknopf(QStringLiteral("&OK       "));
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    EXPECT_EQ(farbtabelle[77], (rcolor_ext{0, 0, 255}));
    EXPECT_FALSE(datengesichert);
}

TEST_F(Farbbefehle, ColourFileRoundTripsAndDamagedFilesChangeNothing)
{
    farbtabelle[1] = {255, 255, 255};
    farbtabelle[100] = {0, 10, 200};
    const QString name = programmverzeichnis + QStringLiteral("t.col");
    QString fehler;
    ASSERT_TRUE(farbtabelledateischreiben(name, fehler));
    const QByteArray erst = lies(name);
    // One line each for identification and count, then 100 colours.
    EXPECT_EQ(erst.count('\n'), 102);
    // Each value is right-aligned in four places: 255 becomes " 255" and 0 becomes "   0".
    EXPECT_TRUE(erst.startsWith("RIZIRIZ\r\n100\r\n 255 255 255\r\n"));
    EXPECT_TRUE(erst.endsWith("   0  10 200\r\n"));
    // The table is overwritten first, so equal bytes after the second write prove that reading
    // restored all the entries.
    farbtabelle.fill({9, 9, 9});
    ASSERT_TRUE(farbtabelledateilesen(name, fehler)) << fehler.toStdString();
    ASSERT_TRUE(farbtabelledateischreiben(name, fehler));
    EXPECT_EQ(lies(name), erst);

    const auto tabelle = farbtabelle;
    const struct {
        const char* was;
        QByteArray text;
    } faelle[] = {
        {"foreign identification", "QUORKURZ\r\n100\r\n"},
        {"count beyond the table", "RIZIRIZ\r\n101\r\n"},
        {"negative count", "RIZIRIZ\r\n-1\r\n"},
        {"cut short", "RIZIRIZ\r\n3\r\n   1   2   3\r\n"},
        {"value beyond a byte", "RIZIRIZ\r\n1\r\n 256   0   0\r\n"},
        {"two values", "RIZIRIZ\r\n1\r\n   1   2\r\n"},
        {"empty", ""},
    };
    // A file is taken whole or not at all. "cut short" announces 3 colours and holds one good one,
    // yet {1, 2, 3} must not reach entry 1.
    for (const auto& f : faelle) {
        schreibe(name, f.text);
        EXPECT_FALSE(farbtabelledateilesen(name, fehler)) << f.was;
        EXPECT_FALSE(fehler.isEmpty()) << f.was;
        EXPECT_EQ(farbtabelle, tabelle) << f.was;
    }
    // Loading through the editor's button reports the damaged file.
    farbdateiname = name;
    // The file dialog comes first, then the message. The file still holds the last case of the
    // loop, the empty one.
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {name};
        return 1;
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_TRUE(r.text.startsWith(QStringLiteral("Datei ungeeignet !")));
        return 1;
    });
    EXPECT_FALSE(ladefarbtabelle(0));
    EXPECT_EQ(farbtabelle, tabelle);
}

TEST_F(Farbbefehle, AbbreviationFileRoundTripsAndComesBackAtStart)
{
    kz(1) = {QStringLiteral(",sa,"), QStringLiteral("S"), QStringLiteral("Sand"), 0, 12, 0};
    kz(2) = {QStringLiteral(", g,"), QStringLiteral("g  "), QStringLiteral("kiesig  "), 0, 1234, 0};
    kz(3) = {QStringLiteral(",abcdef,"), QString(), QString(), 0, 0, 0};
    anzkuerzel = 3;
    const QString name = programmverzeichnis + QStringLiteral("k.txt");
    QString fehler;
    ASSERT_TRUE(kuerzeldateischreiben(name, fehler));
    const QByteArray erst = lies(name);
    // The number takes three places or more, the key without its commas five or more. The long
    // text precedes the short one, and both lose their trailing blanks.
    EXPECT_EQ(erst, QByteArray("QUORKURZ\r\n3\r\n 12 sa   |Sand|S\r\n1234  g   |kiesig|g\r\n  0 abcdef||\r\n"));
    // Count and flag start with wrong values, so the read has to set both itself.
    anzkuerzel = 0;
    bool gekuerzt = true;
    ASSERT_TRUE(kuerzeldateilesen(name, fehler, gekuerzt)) << fehler.toStdString();
    EXPECT_FALSE(gekuerzt);
    EXPECT_EQ(anzkuerzel, 3);
    EXPECT_EQ(kz(2).sk, QStringLiteral(", g,")); // the leading blank stays inside the commas
    EXPECT_EQ(kz(3).sk, QStringLiteral(",abcdef,"));
    ASSERT_TRUE(kuerzeldateischreiben(name, fehler));
    EXPECT_EQ(lies(name), erst);

    anzkuerzel = 0;
    ASSERT_TRUE(kuerzeldateischreiben(name, fehler));
    EXPECT_EQ(lies(name), QByteArray("QUORKURZ\r\n0\r\n"));

    // Too many entries are no error: the read succeeds, fills the table to kKuerzelMax and reports
    // the cut through gekuerzt.
    QByteArray viele = "QUORKURZ\r\n400\r\n";
    for (int i = 1; i <= 400; ++i)
        viele += "  1 k|l|s\r\n";
    schreibe(name, viele);
    ASSERT_TRUE(kuerzeldateilesen(name, fehler, gekuerzt));
    EXPECT_TRUE(gekuerzt);
    EXPECT_EQ(anzkuerzel, kKuerzelMax);

    const struct {
        const char* was;
        QByteArray text;
    } faelle[] = {
        {"foreign identification", "RIZIRIZ\r\n0\r\n"},
        {"no count", "QUORKURZ\r\nx\r\n"},
        {"negative count", "QUORKURZ\r\n-2\r\n"},
        {"cut short", "QUORKURZ\r\n2\r\n  1 a|b|c\r\n"},
        {"no bars", "QUORKURZ\r\n1\r\n  1 a b c\r\n"},
        {"no code", "QUORKURZ\r\n1\r\n   x|b|c\r\n"},
    };
    for (const auto& f : faelle) {
        schreibe(name, f.text);
        EXPECT_FALSE(kuerzeldateilesen(name, fehler, gekuerzt)) << f.was;
        // The count left by the 400-entry file must survive each refused file, including the one
        // whose first entry is good.
        EXPECT_EQ(anzkuerzel, kKuerzelMax) << f.was;
    }

    // The start reads Kurz.txt from the program folder.
    schreibe(programmverzeichnis + QStringLiteral("Kurz.txt"), erst);
    // The start-up step is called on its own; the 3 entries must replace the full table left by
    // the loop.
    kuerzelstarten();
    EXPECT_EQ(anzkuerzel, 3);
    EXPECT_EQ(kz(1).sl, QStringLiteral("Sand"));
}

TEST_F(Farbbefehle, AbbreviationEditorPagesStoresAndWritesTheFile)
{
    for (int i = 1; i <= 20; ++i)
        kz(i) = {QStringLiteral(",k%1,").arg(i), QString(), QStringLiteral("L%1").arg(i), 0, i, 0};
    anzkuerzel = 20;
    QStringList seiten;
    // Notes the numbers of the rows on the open page. Rows stand 28 apart from y = 112 to 308,
    // which makes eight; a row without an item adds nothing.
    auto seite = [&seiten]() {
        QString s;
        for (int y = 112; y <= 84 + 28 * 8; y += 28)
            if (const int k = eintragan(0, y))
                s += dialog->a[size_t(k)].stri.trimmed() + QLatin1Char(' ');
        seiten << s.trimmed();
    };
    // Go to 17: the page shows 13..20; then type a key with a leading blank
    // on entry 13 and finish.
    platform::queueResponder([&](platform::ModalRequest& r) {
        // The page is noted before the click, which ends this showing of the dialog.
        seite();
        platform::TemplateDialog& d = vorlage(r);
        d.setText(100 + eintragan(120, 28), QStringLiteral("17"));
        // The last page is kept full: with 20 entries the page that contains 17 starts at 13.
        d.click(100 + eintrag(QStringLiteral("&Gehe zu Nr.:")));
        return 0;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        seite();
        platform::TemplateDialog& d = vorlage(r);
        d.setText(100 + eintragan(40, 112), QStringLiteral(" x    "));
        d.setText(100 + eintragan(180, 112), QStringLiteral("Schluff"));
        // Paging stores the fields of the page being left. From 13 it goes back to 9, not to 5.
        d.click(100 + eintrag(QStringLiteral("&zurück  ")));
        return 0;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        seite();
        platform::TemplateDialog& d = vorlage(r);
        d.setText(100 + eintragan(180, 112), QStringLiteral("verworfen")); // entry 9
        d.click(100 + eintrag(QStringLiteral("&Abbruch ")));
        return 0;
    });
    befehlausfuehren(512);
    EXPECT_EQ(seiten, (QStringList{QStringLiteral("1 2 3 4 5 6 7 8"), QStringLiteral("13 14 15 16 17 18 19 20"),
                                   QStringLiteral("9 10 11 12 13 14 15 16")}));
    // The typed " x    " keeps its leading blank and loses the trailing ones before the commas are
    // put round it.
    EXPECT_EQ(kz(13).sk, QStringLiteral(", x,"));
    EXPECT_EQ(kz(13).sl, QStringLiteral("Schluff"));
    EXPECT_EQ(kz(9).sl, QStringLiteral("L9")); // the cancelled page is dropped
    // The file is written even though the last page was cancelled, since entry 13 had been stored
    // before.
    EXPECT_TRUE(lies(programmverzeichnis + QStringLiteral("Kurz.txt")).contains(" 13  x   |Schluff|\r\n"));

    // An empty table: no rows, and "vor" keeps the page empty.
    anzkuerzel = 0;
    platform::queueResponder([&](platform::ModalRequest& r) {
        seite();
        vorlage(r).click(100 + eintrag(QStringLiteral("&vor     ")));
        return 0;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        seite();
        vorlage(r).click(100 + eintrag(QStringLiteral("&fertig  ")));
        return 0;
    });
    // The answers above only append when the command runs, so clearing the list here is early
    // enough.
    seiten.clear();
    befehlausfuehren(512);
    EXPECT_EQ(seiten, (QStringList{QString(), QString()}));
}
