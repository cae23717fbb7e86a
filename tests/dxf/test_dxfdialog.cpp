// The DXF export settings dialog: what it shows, what it reads back, the
// refused negative font factor, the colour buttons and cancel.
#include "dxf/autocad.h"

#include "base/globale.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"

#include <gtest/gtest.h>

using platform::TemplateDialog;

namespace
{

// Each test starts with a fresh writer and the same dialog base units, 8 by 16. The screen
// metrics, the responder queue and the colour hook live outside the fixture and outlast a test, so
// they are set up or cleared around each one.
class DxfDialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::ScreenMetrics m;
        m.dialogBaseWidth = 8;
        m.dialogBaseHeight = 16;
        platform::setScreenMetrics(m);
        holedialogeinheiten();
        platform::setDialogTextMeasureForTests(nullptr);
        dateidialogaktiv = false;
    }
    void TearDown() override
    {
        // A responder still waiting means that an expected dialog did not open. This has to be
        // checked before clearResponders empties the queue.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        platform::resetDialogTextMeasure();
        // The colour hook a test installs captures that test's locals by reference. Left in place,
        // it would reach into a stack frame that is gone.
        setzedxffarbdialog(nullptr);
    }
    toutdxf writer;
};

// The id of the control whose caption is `text`; with `danach` the id of
// the control created next (the edit behind a label).
int id(TemplateDialog& w, const QString& text, bool danach = false)
{
    const std::vector<int> ids = w.ids();
    // Both sides are trimmed because button captions are padded with blanks, as in "&OK      ".
    // The first match counts.
    for (size_t i = 0; i < ids.size(); ++i)
        if (w.text(ids[i]).trimmed() == text.trimmed())
            return danach ? ids[i + 1] : ids[i];
    QString alle;
    for (int i : ids)
        alle += QString::number(i) + QLatin1Char('=') + w.text(i) + QLatin1Char(';');
    ADD_FAILURE() << "no control " << text.toStdString() << " in " << alle.toStdString();
    return -1;
}

// Queues the answer to one dialog, so it must run before dxfdodialog opens it. Several answers are
// used up in the order they were queued. `wie` is captured by value because the responder runs
// after this function has returned.
void antworte(const std::function<void(TemplateDialog&)>& wie)
{
    platform::queueResponder([wie](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        wie(*static_cast<TemplateDialog*>(r.object));
        return 0;
    });
}

} // namespace

TEST_F(DxfDialog, ReadsBackEverySetting)
{
    // Without this switch the dialog has no box for world coordinates, as the cancel test shows.
    writer.habeweltkoordinaten = true;
    antworte([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("DXF-Export einstellen"));
        EXPECT_TRUE(w.isChecked(id(w, QStringLiteral("&Koordinaten in Weltkoordinaten ausgeben"))));
        EXPECT_EQ(w.text(id(w, QStringLiteral("Faktor Schriftgröße [-]:"), true)), QStringLiteral(" 0.7500"));
        EXPECT_TRUE(w.isEnabled(id(w, QStringLiteral("\"&Weiße Farbflächen\""))));
        w.click(id(w, QStringLiteral("&Koordinaten in Weltkoordinaten ausgeben")));
        w.click(id(w, QStringLiteral("Texte im &OEM-Format ausgeben")));
        w.click(id(w, QStringLiteral("Linien &mit Stiftbreiten ausgeben")));
        w.click(id(w, QStringLiteral("&für alle")));
        w.click(id(w, QStringLiteral("fü&r alle")));
        // The decimal comma is read like a point: "1,5" comes back as 1.5.
        w.setText(id(w, QStringLiteral("Faktor Schriftgröße [-]:"), true), QStringLiteral("1,5"));
        w.setText(id(w, QStringLiteral("x [m]:"), true), QStringLiteral("3500000.25"));
        w.setText(id(w, QStringLiteral("y [m]:"), true), QStringLiteral("-12"));
        // The list has no label of its own. It is found as the control created after the colour
        // button in its row.
        const int liste = id(w, QStringLiteral("\"&Weiße Farbflächen\""), true);
        ASSERT_EQ(w.type(liste), platform::DialogControlType::DropDownList);
        w.selectItem(liste, 3); // "nicht behandeln" switches the colour button off
        EXPECT_FALSE(w.isEnabled(id(w, QStringLiteral("\"&Weiße Farbflächen\""))));
        w.selectItem(liste, 2);
        EXPECT_TRUE(w.isEnabled(id(w, QStringLiteral("\"&Weiße Farbflächen\""))));
        w.click(id(w, QStringLiteral("&OK      ")));
    });
    EXPECT_TRUE(writer.dxfdodialog());
    // 5 goes with a ticked box and 6 with an unticked one: the world box starts ticked and is
    // clicked off, so 6; the OEM box is clicked on, so 5.
    EXPECT_EQ(writer.inweltkoordinaten, 6);
    EXPECT_EQ(writer.alsanifontausgeben, 5);
    EXPECT_EQ(writer.mitstiftbreiten, 6);
    EXPECT_EQ(writer.allelinien1farbig, 5);
    EXPECT_EQ(writer.alletexte1farbig, 5);
    EXPECT_EQ(writer.weissefarbflaechenfuellen, einfrieren_);
    EXPECT_EQ(writer.faktorschriftgroesse, 1.5);
    EXPECT_EQ(writer.xoffset, 3500000.25);
    EXPECT_EQ(writer.yoffset, -12);
    EXPECT_EQ(writer.weissnr, 254);
}

TEST_F(DxfDialog, CancelKeepsTheSettingsAndNoWorldSwitchWithoutAMapping)
{
    antworte([](TemplateDialog& w) {
        for (int i : w.ids())
            EXPECT_NE(w.text(i), QStringLiteral("&Koordinaten in Weltkoordinaten ausgeben"));
        w.click(id(w, QStringLiteral("Texte im &OEM-Format ausgeben")));
        // The OEM box was clicked first, so a cancel that still wrote back would leave 5 instead
        // of 6.
        w.click(id(w, QStringLiteral("&Abbruch ")));
    });
    EXPECT_FALSE(writer.dxfdodialog());
    EXPECT_EQ(writer.alsanifontausgeben, 6);
}

TEST_F(DxfDialog, ANegativeFontFactorIsRefused)
{
    // Three answers are queued in the order of the windows: the dialog with -1, the message box,
    // then the dialog again.
    antworte([](TemplateDialog& w) {
        w.setText(id(w, QStringLiteral("Faktor Schriftgröße [-]:"), true), QStringLiteral("-1"));
        w.click(id(w, QStringLiteral("Texte im &OEM-Format ausgeben")));
        w.click(id(w, QStringLiteral("&OK      ")));
    });
    QString meldung;
    platform::queueResponder([&](platform::ModalRequest& r) {
        meldung = r.title + QLatin1Char('/') + r.text;
        return 1;
    });
    antworte([](TemplateDialog& w) {
        // Shown again with what was read: the refused factor and the ticked box.
        EXPECT_EQ(w.text(id(w, QStringLiteral("Faktor Schriftgröße [-]:"), true)), QStringLiteral("-1.0000"));
        EXPECT_TRUE(w.isChecked(id(w, QStringLiteral("Texte im &OEM-Format ausgeben"))));
        w.setText(id(w, QStringLiteral("Faktor Schriftgröße [-]:"), true), QStringLiteral("0.5"));
        w.click(id(w, QStringLiteral("&OK      ")));
    });
    EXPECT_TRUE(writer.dxfdodialog());
    EXPECT_EQ(meldung, QStringLiteral("Fehler/Faktor < 0.0 !"));
    EXPECT_EQ(writer.faktorschriftgroesse, 0.5);
}

TEST_F(DxfDialog, ColourButtonsChooseTheNearestColourNumber)
{
    QString titel;
    // The hook gets the present colour in r, g and b, writes the choice into the same references
    // and returns true to accept it.
    setzedxffarbdialog([&](quint8& r, quint8& g, quint8& b, const QString& name) {
        titel = name;
        EXPECT_EQ((rcolor_ext{r, g, b}), (rcolor_ext{0, 0, 0})); // colour 19 has none of its own
        r = 255, g = 0, b = 0;
        return true;
    });
    // Pressing a colour button uses up one answer, and the dialog then comes up again. That is why
    // OK needs a second one.
    antworte([](TemplateDialog& w) { w.click(id(w, QStringLiteral("Standard-&Linienfarbe"))); });
    antworte([](TemplateDialog& w) { w.click(id(w, QStringLiteral("&OK      "))); });
    EXPECT_TRUE(writer.dxfdodialog());
    EXPECT_EQ(titel, QStringLiteral("Linienfarbe"));
    // Pure red is colour number 1. The text colour keeps its 19, so the button changed the line
    // colour alone.
    EXPECT_EQ(writer.liniennr, 1);
    EXPECT_EQ(writer.textnr, 19);
}
