// The editors of the hatching table and of the soil pattern table: values
// read back within their limits, paging, colours and pattern pictures.
#include "kerneltest.h"

#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/boden.h"
#include "graphics/schraffur.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QDir>
#include <QTemporaryDir>

namespace
{

// What r.object points to depends on r.kind: an editor page here, a colour or file request in
// other responders. The kind is therefore checked before the cast.
platform::TemplateDialog& dialog(platform::ModalRequest& r)
{
    EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
    return *static_cast<platform::TemplateDialog*>(r.object);
}

// The number of the builder control anchored at (x, y).
int an(int x, int y)
{
    // Controls are numbered from 1, which leaves 0 for "not found". The dialog's own ids are these
    // numbers plus 100, so callers add 100 before setText or click.
    for (int k = 1; k <= mydiajobu->getanza(); ++k)
        if (mydiajobu->control(k).x == x && mydiajobu->control(k).y == y)
            return k;
    ADD_FAILURE() << "no control at " << x << ", " << y;
    return 0;
}

// The number of the builder control with this text.
int mit(const QString& text)
{
    // The whole caption must match, including the blanks that pad the button texts, as in "&vor
    // ".
    for (int k = 1; k <= mydiajobu->getanza(); ++k)
        if (mydiajobu->control(k).stri == text)
            return k;
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

// The editors run modally, so each test queues its answers before it opens one, in the order in
// which the dialogs will appear.
class TabellenEditor : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // An answer left over means that a dialog the test expected never opened. It is then
        // removed so that it cannot answer a dialog of the next test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        // The hatching test stores a lambda here that refers to a local counter, so it must not
        // outlive that test.
        tableEditorUndoSnapshot = nullptr;
    }
};

} // namespace

// The first answer fills page one and turns the page, the second reads page two and finishes. Out
// of range values are moved to the nearest limit: spacing 0 becomes 1 and pen width 12 becomes
// 9.9, while the angle -30 is kept.
TEST_F(TabellenEditor, HatchingEditorKeepsValuesWithinTheirLimits)
{
    tschraffur t;
    t.create();
    int schnappschuesse = 0;
    tableEditorUndoSnapshot = [&] { ++schnappschuesse; };
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialog(r);
        // The x of a control picks the column and its y the entry; rows are 24 apart, so entry 1
        // is at 96 and entry 2 at 120.
        w.setText(100 + an(160, 96), QStringLiteral("0"));    // spacing of entry 1
        w.setText(100 + an(310, 96), QStringLiteral("12"));   // pen width of entry 1
        w.setText(100 + an(110, 120), QStringLiteral("-30")); // angle of entry 2
        w.click(100 + mit(QStringLiteral("&vor     ")));
        return 0;
    });
    QString ersterAufSeiteZwei;
    platform::queueResponder([&](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialog(r);
        // Read while page two is up and kept for the check after the editor has closed. The first
        // row shows "13", so a page holds 12 entries.
        ersterAufSeiteZwei = mydiajobu->control(an(10, 96)).stri;
        w.click(100 + mit(QStringLiteral("&fertig  ")));
        return 0;
    });
    t.schraffurbearbeiten();
    EXPECT_EQ(t.abstd[1], 1);
    EXPECT_EQ(t.ipenw[1], 9.9f);
    EXPECT_EQ(t.neig[2], -30);
    EXPECT_EQ(ersterAufSeiteZwei.toStdString(), "13");
    EXPECT_EQ(schnappschuesse, 2);
}

// The dialogs come as page, colour dialog, page again. Clicking the swatch reads the page before
// the colour dialog opens, so the 50 stays even though the reopened page is cancelled.
TEST_F(TabellenEditor, CancelLeavesThePageUnreadAndColoursComeFromTheDialog)
{
    tschraffur t;
    t.create();
    // A colour unlike the entry's own, so that the last check can tell whether the editor put the
    // table back after borrowing entry 1.
    farbtabelle[1] = {1, 2, 3};
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialog(r);
        w.setText(100 + an(160, 96), QStringLiteral("50"));
        // The swatch button of entry 1.
        int knopf = 0;
        // The caption is the same for every swatch found, so the row decides as well; the swatch
        // sits 7 below the 96 of entry 1.
        for (int k = 1; k <= mydiajobu->getanza(); ++k)
            if (mydiajobu->control(k).stri == QStringLiteral("Füllfarbe") &&
                mydiajobu->control(k).y == 96 + 7)
                knopf = k;
        w.click(100 + knopf);
        return 0;
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        EXPECT_EQ(farbtabelle[1], (rcolor_ext{225, 225, 225})); // the entry's colour is shown
        // Red is the high byte: 0x102030 gives r 0x10, g 0x20 and b 0x30.
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = 0x102030;
        return 1;
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialog(r);
        w.setText(100 + an(160, 96), QStringLiteral("70"));
        w.click(100 + mit(QStringLiteral("&Abbruch ")));
        return 0;
    });
    t.schraffurbearbeiten();
    EXPECT_EQ(t.r[1], 0x10);
    EXPECT_EQ(t.b[1], 0x30);
    EXPECT_EQ(t.abstd[1], 50); // taken with the swatch; the cancelled 70 is not
    EXPECT_EQ(farbtabelle[1], (rcolor_ext{1, 2, 3}));
}

TEST_F(TabellenEditor, PatternPicturesMustLieInThePatternFolder)
{
    QTemporaryDir dir;
    const QString alt = programmverzeichnis;
    // The editor looks for its pattern folder below this global path, which is pointed at a
    // temporary folder that holds one picture.
    programmverzeichnis = dir.path() + QLatin1Char('/');
    QDir(dir.path()).mkdir(QStringLiteral("BITMAPS"));
    const QString kachel = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
    QFile::copy(kachel, dir.path() + QStringLiteral("/BITMAPS/Lehm.png"));
    tboden t;
    t.bodencreate(QStringLiteral("QUOR"), QStringLiteral("BITMAPS"));

    auto bildknopf = [](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialog(r);
        w.click(100 + an(250, 80));
        return 0;
    };
    // Returns a responder that keeps its own copy of the path, because it runs only later, inside
    // bitmapsbearbeiten.
    auto datei = [](const QString& pfad) {
        return [pfad](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {pfad};
            return 1;
        };
    };
    QString meldung;
    // Six answers in all: page, file dialog with the refused picture, message, then page, file
    // dialog with the accepted one, and the page that finishes.
    platform::queueResponder(bildknopf);
    platform::queueResponder(datei(kachel)); // outside the pattern folder
    platform::queueResponder([&meldung](platform::ModalRequest& r) {
        meldung = r.text;
        return 1;
    });
    platform::queueResponder(bildknopf);
    platform::queueResponder(datei(dir.path() + QStringLiteral("/BITMAPS/Lehm.png")));
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialog(r);
        // The button pads the name with blanks to 13 characters, while dateiname below holds it
        // without them. Both have it in lower case, although the file was chosen as "Lehm.png".
        EXPECT_EQ(mydiajobu->control(an(250, 80)).stri.toStdString(), "lehm.png     ");
        w.click(100 + an(130, 104)); // entry 2 stretched instead of tiled
        w.click(100 + mit(QStringLiteral("&fertig  ")));
        return 0;
    });
    t.bitmapsbearbeiten();
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Grafik-Datei muss im Ordner:"))) << meldung.toStdString();
    EXPECT_EQ(t.dateiname[1].toStdString(), "lehm.png");
    EXPECT_EQ(t.breite[1], 8);
    // Entry 1 was not clicked and stays tiled, so the click on entry 2 changed its own row only.
    EXPECT_EQ(t.muster[1], JA);
    EXPECT_EQ(t.muster[2], NEIN);
    // The checks above are EXPECTs, which do not leave the function when they fail, so the global
    // path is put back in that case too.
    programmverzeichnis = alt;
}
