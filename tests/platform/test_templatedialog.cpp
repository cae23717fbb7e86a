// The run-time dialog templates: unit conversion, controls, notifications,
// the key hook and the modal run through test responders.
#include "platform/canvas.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"
#include "platform/templatedialog_p.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace platform;

namespace
{

/// Records what reaches the procedure; ends on the button ids it is given.
class Recorder : public DialogProcedure
{
  public:
    // Ids in the order they arrive, so a test can compare the whole sequence and not just the set
    // of ids.
    std::vector<int> commands;
    std::vector<std::pair<int, int>> keys;
    int rightClicks = 0;
    // Ids that end the dialog. An id not listed here is only recorded, so a test with an empty
    // list keeps its dialog open as far as this procedure is concerned.
    std::vector<int> closers;

    void command(TemplateDialog& dialog, int id) override
    {
        // Recorded before the check for closers, so the id that ends the dialog shows up in the
        // list as well.
        commands.push_back(id);
        for (int c : closers)
            if (c == id)
                dialog.end(id);
    }
    void keyDown(TemplateDialog&, int id, int vk, bool shift) override
    {
        // Keys pressed with shift are dropped here, so a test that sends one sees no entry for it
        // even though the hook may have delivered it.
        if (!shift)
            keys.push_back({id, vk});
    }
    void rightButtonDown(TemplateDialog&) override { ++rightClicks; }
};

// The template shared by most tests here, with one control of each type they touch. Positions and
// sizes are in dialog units; with the default screen metrics the tests see them doubled, so 200 x
// 100 becomes 400 x 200 pixels. Several tests rely on these exact numbers and on the ids.
DialogTemplate sample()
{
    DialogTemplate t;
    t.title = QStringLiteral("Probe");
    t.cx = 200;
    t.cy = 100;
    // Each entry gives id, type, text, x, y, width and height, then optional flags, of which the
    // first makes an edit multi-line and the second makes it a password field.
    t.controls = {
        {101, DialogControlType::Text, QStringLiteral("&Tiefe"), 10, 10, 40, 12},
        {102, DialogControlType::Edit, QStringLiteral("1.5"), 60, 10, 50, 12, false, false, true},
        {103, DialogControlType::CheckBox, QStringLiteral(" Farbe"), 10, 30, 60, 12},
        {104, DialogControlType::RadioButton, QStringLiteral(" A"), 10, 45, 40, 12},
        {105, DialogControlType::ListBox, QString(), 120, 10, 60, 40},
        {106, DialogControlType::DropDownCombo, QString(), 120, 60, 60, 60},
        {107, DialogControlType::DefaultButton, QStringLiteral("&OK"), 10, 80, 40, 14},
        {108, DialogControlType::PushButton, QStringLiteral("&Abbruch"), 60, 80, 40, 14},
        {109, DialogControlType::Anchor, QString(), 150, 90, 0, 0},
        {110, DialogControlType::GroupBox, QStringLiteral(" Rahmen "), 5, 25, 80, 40},
    };
    return t;
}

// Screen metrics and queued responders are shared by the whole process, so the fixture sets
// default metrics before each test and restores them afterwards. Leftover responders are cleared
// too, otherwise one could answer a dialog of a later test.
struct TemplateDialogTest : ::testing::Test {
    void SetUp() override { setScreenMetrics(ScreenMetrics{}); }
    void TearDown() override
    {
        setScreenMetrics(ScreenMetrics{});
        clearResponders();
    }
};

} // namespace

// The expected values follow du * baseX / 4 across and du * baseY / 8 down, rounded to the nearest
// pixel. With a base of 6 x 13, one unit gives 1.5 and 1.625, both 2. With 7 x 15, -3 units give
// -5.25 and -5.625, so -5 and -6: negative values round to the nearest as well, not simply towards
// zero.
TEST_F(TemplateDialogTest, DialogUnitsBecomePixelsWithCappedBaseUnits)
{
    struct Case {
        int baseX, baseY, du, px, py;
    };
    const Case cases[] = {
        {8, 16, 10, 20, 20}, {8, 16, 7, 14, 14},   {6, 13, 10, 15, 16},
        {6, 13, 1, 2, 2},    {12, 20, 10, 20, 20}, // above the caps: as 8 x 16
        {7, 15, -3, -5, -6},
    };
    for (const Case& c : cases) {
        // Fresh metrics on each pass, so only the two base sizes differ from the defaults.
        ScreenMetrics m;
        m.dialogBaseWidth = c.baseX;
        m.dialogBaseHeight = c.baseY;
        setScreenMetrics(m);
        EXPECT_EQ(dialogUnitsToPixelsX(c.du), c.px) << c.baseX << " " << c.du;
        EXPECT_EQ(dialogUnitsToPixelsY(c.du), c.py) << c.baseY << " " << c.du;
    }
}

TEST_F(TemplateDialogTest, ControlsArePlacedAndReachTheProcedureAsCommands)
{
    Recorder proc;
    // Only 107 ends the dialog, so the clicks and the cancel command before it are recorded
    // without this procedure closing anything.
    proc.closers = {107};
    TemplateDialog dialog(sample(), proc);
    EXPECT_EQ(dialog.title(), QStringLiteral("Probe"));
    EXPECT_TRUE(dialog.hasCloseBox());
    EXPECT_EQ(dialog.pixelWidth(), 400);
    EXPECT_EQ(dialog.pixelHeight(), 200);
    // Control 102 sits at 60, 10 with size 50 x 12 in the template; every number doubles at the
    // default base size.
    const PixelRect r = dialog.rect(102);
    EXPECT_EQ(r.x, 120);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.width, 100);
    EXPECT_EQ(r.height, 24);
    // The template text is "&Tiefe"; the mnemonic mark is not part of the text handed back.
    EXPECT_EQ(dialog.text(101), QStringLiteral("Tiefe"));
    EXPECT_TRUE(dialog.isDefaultButton(107));
    EXPECT_FALSE(dialog.isDefaultButton(108));

    // Program changes notify nothing; user actions do.
    dialog.setText(102, QStringLiteral("2"));
    dialog.addItem(105, QStringLiteral("eins"));
    dialog.addItem(105, QStringLiteral("zwei"));
    // Starts the list on its second entry, so that selectItem(105, 0) further down really moves
    // the selection.
    dialog.setCurrentIndex(105, 1);
    dialog.setChecked(103, true);
    EXPECT_TRUE(proc.commands.empty());
    EXPECT_EQ(dialog.currentIndex(105), 1);

    // Three characters typed in one call give a single command for 102, as the expected list below
    // shows.
    EXPECT_TRUE(dialog.typeText(102, QStringLiteral("3*4")));
    EXPECT_TRUE(dialog.click(103));
    // setChecked had switched the box on, so the click toggles it off. The check box changes its
    // own state, unlike the radio button below.
    EXPECT_FALSE(dialog.isChecked(103));
    EXPECT_TRUE(dialog.click(104));
    EXPECT_FALSE(dialog.isChecked(104)) << "the engine checks radio buttons itself";
    EXPECT_TRUE(dialog.selectItem(105, 0));
    // Arrives as kCancelCommand through the same command() path as the buttons. Since it is not
    // among the closers, Recorder leaves the dialog open.
    dialog.pressEscape();
    dialog.rightClick();
    EXPECT_EQ(proc.commands, (std::vector<int>{102, 103, 104, 105, kCancelCommand}));
    EXPECT_EQ(proc.rightClicks, 1);

    // A disabled control refuses the simulated click, and click() says so by returning false.
    dialog.setEnabled(103, false);
    EXPECT_FALSE(dialog.click(103));
    EXPECT_FALSE(dialog.isEnabled(103));

    // The click runs through command(), which finds 107 among the closers and calls end(107); that
    // value becomes the result.
    EXPECT_TRUE(dialog.click(107));
    EXPECT_TRUE(dialog.isEnded());
    EXPECT_EQ(dialog.result(), 107);
}

// Line breaks must come back as CR LF just as they went in, and text() returns the real content of
// a password field, not what it displays.
TEST_F(TemplateDialogTest, MultiLineEditsUseCrLfAndPasswordsHide)
{
    DialogTemplate t;
    t.cx = t.cy = 100;
    t.controls = {{101, DialogControlType::Edit, QStringLiteral("a\r\nb\r\nc"), 0, 0, 50, 30, true},
                  {102, DialogControlType::Edit, QStringLiteral("geheim"), 0, 40, 50, 12, false, true}};
    Recorder proc;
    TemplateDialog dialog(t, proc);
    EXPECT_EQ(dialog.text(101), QStringLiteral("a\r\nb\r\nc"));
    EXPECT_TRUE(dialog.isMultiLine(101));
    EXPECT_TRUE(dialog.isPassword(102));
    EXPECT_EQ(dialog.text(102), QStringLiteral("geheim"));
}

TEST_F(TemplateDialogTest, HookedControlsSeeKeysBeforeTheyHandleThem)
{
    Recorder proc;
    TemplateDialog dialog(sample(), proc);
    dialog.hookKeys(102);
    dialog.hookKeys(105);
    dialog.pressKey(102, VK_DOWN);
    // The hook is set for 102, but Recorder drops shifted keys, so this press must leave no entry
    // in the list below.
    dialog.pressKey(102, VK_END, true);
    dialog.pressKey(105, VK_NEXT);
    dialog.pressKey(106, VK_UP); // not hooked
    EXPECT_EQ(proc.keys, (std::vector<std::pair<int, int>>{{102, VK_DOWN}, {105, VK_NEXT}}));
    dialog.setText(102, QStringLiteral("abc"));
    // Puts the cursor at the start so that VK_END has something to do: it must end at 3, the
    // length of "abc". This shows that reporting a key to the procedure does not swallow it.
    dialog.setCursorPosition(102, 0);
    dialog.pressKey(102, VK_END);
    EXPECT_EQ(dialog.cursorPosition(102), 3) << "the control still handles the key";
    dialog.setFocus(105);
    EXPECT_EQ(dialog.focusId(), 105);
    // The focus is on 105 by now, so this also covers selecting text in an edit that does not have
    // the focus.
    dialog.setSelection(102, 0, 3);
    EXPECT_EQ(dialog.selectionStart(102), 0);
    EXPECT_EQ(dialog.selectionLength(102), 3);
}

TEST_F(TemplateDialogTest, SwatchesAndBitmapsSitAtTheirAnchors)
{
    Recorder proc;
    TemplateDialog dialog(sample(), proc);
    // The four numbers are left, top, right and bottom in pixels, relative to the anchor, not a
    // width and height. The anchor at 150, 90 lies at pixel 300, 180, so the top is 180 + 4 = 184
    // and the height 24 - 4 = 20.
    dialog.setSwatch(109, 0, 4, 36, 24, 0xFF0000);
    const PixelRect s = dialog.paintedRect(109);
    EXPECT_EQ(s.x, 300);
    EXPECT_EQ(s.y, 184);
    EXPECT_EQ(s.width, 36);
    EXPECT_EQ(s.height, 20);
    Canvas picture;
    picture.resize(10, 6);
    // The bitmap takes over from the swatch as the painted area. It grows upwards from the anchor:
    // 180 - 6 = 174.
    dialog.setBitmap(109, &picture);
    const PixelRect b = dialog.paintedRect(109);
    EXPECT_EQ(b.x, 300);
    EXPECT_EQ(b.y, 174) << "lower-left corner at the anchor";
    EXPECT_EQ(b.height, 6);
}

TEST_F(TemplateDialogTest, ModalRunIsAnsweredByResponders)
{
    Recorder proc;
    proc.closers = {107, 108};
    // A responder that acts on the dialog.
    queueResponder([](ModalRequest& r) {
        // The kind tells what the request's object points to, so it is checked before the cast.
        EXPECT_EQ(r.kind, ModalKind::TemplateDialog);
        auto* d = static_cast<TemplateDialog*>(r.object);
        d->typeText(102, QStringLiteral("7"));
        // Ends the dialog through the procedure, because 108 is among the closers. The run
        // therefore returns 108, and the 0 returned below does not pick a button.
        d->click(108);
        return 0;
    });
    ModalRequest request;
    EXPECT_EQ(runTemplateDialog(sample(), proc, request, {107, 108}), 108);
    EXPECT_EQ(request.title, QStringLiteral("Probe"));

    // A responder that names a button by its position.
    queueResponder([](ModalRequest&) { return 1; });
    ModalRequest again;
    // Positions count from 1 in the list of button ids passed here, so the responder's 1 means
    // 107.
    EXPECT_EQ(runTemplateDialog(sample(), proc, again, {107, 108}), 107);
    EXPECT_EQ(openTemplateDialogCount(), 0);
}

// The fuzz harnesses cancel every dialog nobody answers at once: the run
// reports to the failure handler and gives the cancel value without a
// window; a queued responder still gets the built dialog.
TEST_F(TemplateDialogTest, UnansweredRunCanBeCancelledWithoutAWindow)
{
    // Restores the process-wide settings in a destructor, because a failing ASSERT_ leaves the
    // test body early and would skip any cleanup at its end. Afterwards an unanswered dialog is
    // reported as a test failure again.
    struct Zuruecksetzen {
        ~Zuruecksetzen()
        {
            setUnansweredCancelAtOnce(false);
            setModalFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        }
    } zuruecksetzen;
    QStringList gemeldet;
    setModalFailureHandler([&gemeldet](const QString& what) { gemeldet << what; });
    setUnansweredCancelAtOnce(true);
    // True only while no responder is queued; once one is waiting, the same call gives false
    // further down.
    ASSERT_TRUE(cancelsAtOnce());

    // Counts the initDialog calls, which tells whether a dialog was really started for the
    // procedure.
    struct Zaehler : Recorder {
        int initialisiert = 0;
        bool initDialog(TemplateDialog& d) override
        {
            ++initialisiert;
            return Recorder::initDialog(d);
        }
    } proc;
    proc.closers = {107, 108};
    ModalRequest request;
    // The cancel value is -1 here. The procedure is never initialised, yet the request still gets
    // its title and the failure handler one message that names the dialog.
    EXPECT_EQ(runTemplateDialog(sample(), proc, request, {107, 108}), -1);
    EXPECT_EQ(proc.initialisiert, 0);
    EXPECT_EQ(request.title, QStringLiteral("Probe"));
    ASSERT_EQ(gemeldet.size(), 1);
    EXPECT_TRUE(gemeldet[0].contains(QStringLiteral("Probe"))) << gemeldet[0].toStdString();

    queueResponder([](ModalRequest& r) {
        EXPECT_NE(r.object, nullptr);
        return 2;
    });
    EXPECT_FALSE(cancelsAtOnce());
    ModalRequest beantwortet;
    // The cancel switch is still on, but the queued responder takes precedence: the dialog is
    // built, initialised once, and position 2 gives 108. No second failure is reported.
    EXPECT_EQ(runTemplateDialog(sample(), proc, beantwortet, {107, 108}), 108);
    EXPECT_EQ(proc.initialisiert, 1);
    EXPECT_EQ(gemeldet.size(), 1);
    EXPECT_EQ(openTemplateDialogCount(), 0);
}

// Covers three states: a fixed measure (3 characters * 7 = 21), a null function, which means no
// width is available, and the reset, which brings back a measure that gives a value.
TEST_F(TemplateDialogTest, TextMeasureCanBeFixedByTests)
{
    setDialogTextMeasureForTests([](const QString& t) { return std::optional<int>(int(t.size()) * 7); });
    EXPECT_EQ(measureDialogText(QStringLiteral("abc")), 21);
    setDialogTextMeasureForTests(nullptr);
    EXPECT_FALSE(measureDialogText(QStringLiteral("abc")).has_value());
    resetDialogTextMeasure();
    EXPECT_TRUE(measureDialogText(QStringLiteral("abc")).has_value());
}

namespace
{

/// Lists 1 and 2 drag and take drops, list 3 is plain, button 4 takes
/// drops. The procedure records the drops and refuses drags onto list 2
/// while `sperre` is set.
class DragRecorder : public DialogProcedure
{
  public:
    // One recorded drop: target control, source control, row of the dragged entry, and drop row.
    // For a drop on an edit the last value is the x of the drop point instead. The defaulted
    // comparison lets tests compare whole vectors.
    struct Ablage {
        int ziel, quelle, eintrag, zeile;
        bool operator==(const Ablage&) const = default;
    };
    std::vector<Ablage> ablagen;
    std::vector<int> doppelklicks;
    bool sperre = false;

    // Returning false refuses the drag; other targets than list 2 stay open even while the lock is
    // set.
    bool dragOver(TemplateDialog&, int ziel, int, int) override { return !(sperre && ziel == 2); }
    void drop(TemplateDialog&, int ziel, int quelle, int eintrag, int zeile) override
    {
        ablagen.push_back({ziel, quelle, eintrag, zeile});
    }
    void doubleClick(TemplateDialog&, int id) override { doppelklicks.push_back(id); }
};

DialogTemplate dragVorlage()
{
    DialogTemplate t;
    t.title = QStringLiteral("Ziehen");
    t.cx = 200;
    t.cy = 120;
    DialogControl l1{1, DialogControlType::ListBox, QString(), 5, 5, 50, 80};
    l1.dragDrop = true;
    // Copies size, y and the drag flag from the first list, so only id and x need changing; the
    // plain list below must switch the flag off again.
    DialogControl l2 = l1;
    l2.id = 2;
    l2.x = 60;
    DialogControl l3 = l1;
    l3.id = 3;
    l3.x = 115;
    l3.dragDrop = false;
    DialogControl bin{4, DialogControlType::PushButton, QStringLiteral("Papierkorb"), 170, 5, 20, 20};
    bin.dragDrop = true;
    bin.picture = DialogPicture::WasteBin;
    t.controls = {l1, l2, l3, bin};
    return t;
}

} // namespace

TEST_F(TemplateDialogTest, DragAndDropReachesTheProcedureWithTheDropRow)
{
    DragRecorder proc;
    TemplateDialog dialog(dragVorlage(), proc);
    for (int id : {1, 2, 3})
        for (const char* s : {"a", "b", "c"})
            dialog.addItem(id, QString::fromLatin1(s));

    // dragItem names the source first (list, entry) and then the target (list, row), while drop()
    // gets the target first. So dragging entry 2 of list 1 to row 0 of list 2 is recorded as {2,
    // 1, 2, 0}.
    EXPECT_TRUE(dialog.dragItem(1, 2, 2, 0));
    EXPECT_TRUE(dialog.dragItem(1, 0, 2, 1));
    EXPECT_TRUE(dialog.dragItem(2, 1, 2, 5)) << "rows beyond the last entry are passed on";
    // Without a row the procedure receives 0, hence {4, 2, 0, 0}.
    EXPECT_TRUE(dialog.dragItem(2, 0, 4));
    EXPECT_EQ(dialog.currentIndex(2), 0) << "the dragged entry was selected first";
    EXPECT_EQ(proc.ablagen,
              (std::vector<DragRecorder::Ablage>{{2, 1, 2, 0}, {2, 1, 0, 1}, {2, 2, 1, 5}, {4, 2, 0, 0}}));

    // Emptied so that the check after the refused drags can demand that drop() was not called at
    // all.
    proc.ablagen.clear();
    proc.sperre = true;
    EXPECT_FALSE(dialog.dragItem(1, 0, 2, 0)) << "refused by the procedure";
    EXPECT_FALSE(dialog.dragItem(3, 0, 1, 0)) << "a plain list does not drag";
    EXPECT_FALSE(dialog.dragItem(1, 0, 3, 0)) << "a plain list takes no drops";
    EXPECT_FALSE(dialog.dragItem(1, 7, 2, 0)) << "no such entry";
    EXPECT_TRUE(proc.ablagen.empty());

    // Data that did not come from this dialog is not taken.
    auto* ziel = static_cast<QListWidget*>(dialog.impl()->entry(1)->widget);
    QMimeData fremd;
    // Built by hand and not by a drag started in this dialog. The content alone, however well
    // formed, must not be enough for a list to take it.
    fremd.setData(QStringLiteral("application/x-quor-dialog-entry"), "1 2 1 0");
    fremd.setText(QStringLiteral("a"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &fremd, Qt::LeftButton, Qt::NoModifier);
    // Item views receive drag and drop events on their viewport, so the events go there and not to
    // the list itself.
    QCoreApplication::sendEvent(ziel->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &fremd, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel->viewport(), &drop);
    EXPECT_TRUE(proc.ablagen.empty());
}

TEST_F(TemplateDialogTest, AnEditMarkedForDropsTakesThemWithTheDropPointsX)
{
    DialogTemplate t = dragVorlage();
    DialogControl edit{5, DialogControlType::Edit, QStringLiteral("Sand"), 5, 90, 100, 12};
    edit.dragDrop = true;
    DialogControl plain = edit;
    plain.id = 6;
    // The first edit ends at 90 + 12 = 102 and this one at 104 + 12 = 116, so the two do not
    // overlap and both fit into the template's height of 120.
    plain.y = 104;
    plain.dragDrop = false;
    t.controls.push_back(edit);
    t.controls.push_back(plain);
    DragRecorder proc;
    TemplateDialog dialog(t, proc);
    dialog.addItem(1, QStringLiteral("a"));
    EXPECT_TRUE(dialog.dragItem(1, 0, 5, 37));
    EXPECT_FALSE(dialog.dragItem(1, 0, 6, 37)) << "an edit not marked takes no drops";
    EXPECT_EQ(proc.ablagen, (std::vector<DragRecorder::Ablage>{{5, 1, 0, 37}}));
    EXPECT_EQ(dialog.textWidth(5, QString()), 0);
    // Compares two widths instead of fixed numbers, since the pixel width depends on the font in
    // use.
    EXPECT_GT(dialog.textWidth(5, QStringLiteral("Sand")), dialog.textWidth(5, QStringLiteral("S")));
    dialog.setTitle(QStringLiteral("Neu"));
    EXPECT_EQ(dialog.title(), QStringLiteral("Neu"));
}

TEST_F(TemplateDialogTest, ListsDoubleClickClearAndShowPictures)
{
    DragRecorder proc;
    TemplateDialog dialog(dragVorlage(), proc);
    dialog.addItem(1, QStringLiteral("Farbe"));
    dialog.addItem(1, QStringLiteral("Genese"));
    EXPECT_EQ(dialog.itemText(1, 1), QStringLiteral("Genese"));
    // A row past the end gives an empty string and no error.
    EXPECT_EQ(dialog.itemText(1, 2), QString());
    EXPECT_TRUE(dialog.doubleClickItem(1, 1));
    EXPECT_FALSE(dialog.doubleClickItem(1, 5));
    // The procedure is told the control's id, not the row; the row is found through currentIndex,
    // which the double click has set to 1. The failed one on row 5 adds nothing.
    EXPECT_EQ(proc.doppelklicks, std::vector<int>{1});
    EXPECT_EQ(dialog.currentIndex(1), 1);
    dialog.clearItems(1);
    EXPECT_EQ(dialog.itemCount(1), 0);
    EXPECT_TRUE(dialog.showsPicture(4));
    // A button that shows a picture has no room for its text, which is offered as the tool tip
    // instead.
    EXPECT_EQ(dialog.toolTip(4), QStringLiteral("Papierkorb"));
    EXPECT_FALSE(dialog.showsPicture(3));
}

TEST_F(TemplateDialogTest, MouseDragStartsWithoutChangingTheLists)
{
    // A real drag: press on an entry and move. Without a display the drag
    // ends at once; the lists stay as they are until a drop arrives.
    DragRecorder proc;
    TemplateDialog dialog(dragVorlage(), proc);
    for (const char* s : {"a", "b"})
        dialog.addItem(1, QString::fromLatin1(s));
    auto* liste = static_cast<QListWidget*>(dialog.impl()->entry(1)->widget);
    // The window must be shown so that the list is laid out; the position of the entry is taken
    // from that layout.
    dialog.impl()->window->show();
    QWidget* vp = liste->viewport();
    const QPoint start = liste->visualItemRect(liste->item(1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, start, vp->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &press);
    // 40 pixels is well beyond Qt's default start distance for a drag, so the move counts as a
    // drag and not as a shaky click.
    const QPoint weiter = start + QPoint(0, 40);
    // A move is caused by no button, but the left one must be reported as held, or the view would
    // not treat it as dragging.
    QMouseEvent move(QEvent::MouseMove, weiter, vp->mapToGlobal(weiter), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &move); // the view goes into its dragging state
    QCoreApplication::sendEvent(vp, &move); // and starts the drag
    QMouseEvent release(QEvent::MouseButtonRelease, weiter, vp->mapToGlobal(weiter), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &release);
    EXPECT_EQ(dialog.itemCount(1), 2);
    // The press selected the entry it hit, and the drag that followed left that selection in
    // place.
    EXPECT_EQ(dialog.currentIndex(1), 1);
}
