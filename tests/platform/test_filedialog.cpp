// The file dialogs of the platform layer, the desktop opener and the
// right-click abort poll.
#include "platform/abortpoll.h"
#include "platform/desktop.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "platform/window_p.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QCloseEvent>
#include <QWindow>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// ASSERT_TRUE leaves only this helper when the open fails, not the test that called it; the caller
// runs on without the file. Opening for writing alone creates an empty file, or empties one that
// is there, and the file closes as `f` goes out of scope.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The file dialog tests share this request and change only what they look at. The suggested name
// is bericht.txt, so a result of neu.txt can only come from the answer given in the test. The
// suffix is given without its dot.
platform::FileDialogRequest saveRequest(const QString& folder)
{
    platform::FileDialogRequest r;
    r.mode = platform::FileDialogMode::Save;
    r.filters = {{QStringLiteral("(*.txt)"), QStringLiteral("*.txt")},
                 {QStringLiteral("Alle Dateien (*.*)"), QStringLiteral("*.*")}};
    r.directory = folder;
    r.fileText = QStringLiteral("bericht.txt");
    r.defaultSuffix = QStringLiteral("txt");
    return r;
}

// No dialog shows here: the queued responder plays the user and must be in the queue before
// runFileDialog is called, since that call returns only with the answer. The bare "neu" it enters
// has neither folder nor extension; the layer makes folder + "neu" + ".txt" of it.
TEST(FileDialog, ResponderAnswersAndTheLayerCompletesWhatWasTyped)
{
    const QString folder = platform::newTestFolder();
    platform::FileDialogRequest r = saveRequest(folder);
    platform::FileDialogRequest seen;
    platform::queueResponder([&](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        auto* d = static_cast<platform::FileDialogRequest*>(m.object);
        // Kept as a copy, because the request itself has its result filled in afterwards; the copy
        // shows what the responder was handed.
        seen = *d;
        d->selectedFiles = {QStringLiteral("neu")}; // typed without extension
        return 1;
    });
    ASSERT_TRUE(platform::runFileDialog(r));
    EXPECT_EQ(seen.fileText, QStringLiteral("bericht.txt"));
    EXPECT_EQ(seen.filters.size(), 2u);
    EXPECT_EQ(r.selectedFiles, QStringList({QDir::cleanPath(folder + QStringLiteral("neu.txt"))}));

    // Cancel leaves the request's result empty.
    platform::FileDialogRequest c = saveRequest(folder);
    platform::queueResponder([](platform::ModalRequest& m) {
        // A file is filled in although the answer is 0. The empty list checked below therefore
        // shows that a cancelled run drops what was entered, not merely that nothing was entered.
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = {QStringLiteral("x.txt")};
        return 0;
    });
    EXPECT_FALSE(platform::runFileDialog(c));
    EXPECT_TRUE(c.selectedFiles.isEmpty());
}

// The real dialog, driven from inside its own modal loop.
TEST(FileDialog, RealDialogShowsOurTextsFiltersAndAddsTheSuffix)
{
    const QString folder = platform::newTestFolder();
    touch(folder + QStringLiteral("alt.txt"));
    platform::FileDialogRequest r = saveRequest(folder);
    r.caption = QStringLiteral("Bericht sichern");
    r.acceptText = QStringLiteral("Sichern");
    r.rejectText = QStringLiteral("Zurück");
    r.centred = true;
    r.captionFollowsFolder = true;

    QStringList labels;
    QString title;
    QStringList filters;
    // The run below blocks until the dialog closes, so the code that drives it has to be scheduled
    // first. A timer of 0 ms fires once an event loop runs, which here is the dialog's own. The
    // locals captured by reference are still alive then, since the run ends before the test does.
    QTimer::singleShot(0, [&]() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        labels << dialog->labelText(QFileDialog::Accept) << dialog->labelText(QFileDialog::Reject)
               << dialog->labelText(QFileDialog::LookIn);
        // This is the object name Qt gives the name field of its own file dialog. A native dialog
        // of the desktop has no such child widget to find.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("neu"));
        // QFileDialog declares accept() protected, while it is public in QDialog. The call through
        // the base is virtual and still reaches the file dialog's own handling.
        static_cast<QDialog*>(dialog)->accept();
    });
    // Test mode is off only for the run itself, so that the real dialog opens. It is put back
    // before the result is asserted: a failed ASSERT leaves the test at once and would otherwise
    // leave the mode off for the tests that follow.
    platform::setTestMode(false);
    const bool ok = platform::runFileDialog(r);
    platform::setTestMode(true);
    ASSERT_TRUE(ok);
    EXPECT_EQ(title, QStringLiteral("Bericht sichern"));
    EXPECT_EQ(labels, QStringList({"Sichern", "Zurück", "Pfad:"}));
    // Each entry is the request's label followed by its pattern in brackets. A label that already
    // names the pattern shows it twice: "(*.txt)" with "*.txt" becomes "(*.txt) (*.txt)".
    EXPECT_EQ(filters, QStringList({"(*.txt) (*.txt)", "Alle Dateien (*.*) (*.*)"}));
    EXPECT_EQ(r.selectedFiles, QStringList({QDir::cleanPath(folder + QStringLiteral("neu.txt"))}));
    EXPECT_EQ(r.filterIndex, 0);
}

// The dialog is accepted twice on the same existing name. The first answer, 2, refuses the
// replacement and the second, 1, agrees, so the run ends with success only after the second.
TEST(FileDialog, RealSaveDialogAsksBeforeReplacingAFile)
{
    const QString folder = platform::newTestFolder();
    touch(folder + QStringLiteral("bericht.txt"));
    platform::FileDialogRequest r = saveRequest(folder);
    QString question;
    bool stillOpen = false;
    QTimer::singleShot(0, [&]() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("bericht.txt"));
        // "Nein" to the question keeps the dialog open; "Ja" closes it.
        platform::queueResponder([&](platform::ModalRequest& m) {
            question = m.text;
            return 2;
        });
        static_cast<QDialog*>(dialog)->accept();
        // accept() returns after the question has been answered, so the visibility read here is
        // the state the refusal left.
        stillOpen = dialog->isVisible();
        platform::queueResponder([](platform::ModalRequest&) { return 1; });
        static_cast<QDialog*>(dialog)->accept();
    });
    platform::setTestMode(false);
    const bool ok = platform::runFileDialog(r);
    platform::setTestMode(true);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(question, QStringLiteral("bericht.txt ist bereits vorhanden.\nMöchten Sie sie ersetzen?"));
    EXPECT_EQ(r.selectedFiles, QStringList({QDir::cleanPath(folder + QStringLiteral("bericht.txt"))}));
}

// Six calls are made and two succeed; the list at the end holds just those two, in call order, so
// a refused request leaves no entry. Refused are a missing file, a folder, and addresses of the
// schemes file and javascript. The manual's name has spaces and a semicolon and must arrive whole,
// as one entry.
TEST(Desktop, OpensFilesAndWebAddressesAsOneArgument)
{
    // The list outlives a single test, so it is emptied before the calls and again after the
    // check.
    platform::clearDesktopRequests();
    const QString folder = platform::newTestFolder();
    const QString manual = folder + QStringLiteral("hilfe; rm -rf ~.pdf");
    touch(manual);
    EXPECT_TRUE(platform::openLocalFile(manual));
    EXPECT_FALSE(platform::openLocalFile(folder + QStringLiteral("fehlt.pdf")));
    EXPECT_FALSE(platform::openLocalFile(folder));
    EXPECT_TRUE(platform::openWebAddress(QStringLiteral("https://quor.example.org/kontakt/")));
    EXPECT_FALSE(platform::openWebAddress(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(platform::openWebAddress(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(
        platform::desktopRequests(),
        QStringList({QStringLiteral("file:") + manual, QStringLiteral("https://quor.example.org/kontakt/")}));
    platform::clearDesktopRequests();
}

// Counts what reaches the client window, which tells input held back or swallowed by the poll
// (count 0) from input delivered later (count 1).
struct CountingHandler : platform::ClientHandler {
    int rightDowns = 0;
    int leftDowns = 0;
    int ticks = 0;
    void rightDown(int, int) override { ++rightDowns; }
    void leftDown(int, int) override { ++leftDowns; }
    void timer(int) override { ++ticks; }
};

// The left press is queued ahead of the right one, so the poll has to find the abort click behind
// other input. It takes that press out of the queue: the second look finds none.
TEST(AbortPoll, ARightPressDuringARunStopsItAndReachesNobodyElse)
{
    CountingHandler handler;
    platform::FrameHandler frameHandler;
    platform::FrameWindow frame(QStringLiteral("t"), &frameHandler, &handler);
    platform::ClientWindow& client = frame.client();
    frame.showMaximized();
    // Lets the events of showing the window run first, so that the queue holds just the test's own
    // input when the poll looks.
    QCoreApplication::processEvents();

    EXPECT_FALSE(platform::pollRightClickAbort(client));
    platform::postMousePress(client, platform::MouseButton::Left, 5, 5);
    platform::postMousePress(client, platform::MouseButton::Right, 10, 10);
    EXPECT_TRUE(platform::pollRightClickAbort(client));
    EXPECT_FALSE(platform::pollRightClickAbort(client)) << "one press stops once";
    EXPECT_EQ(handler.rightDowns, 0);
    EXPECT_EQ(handler.leftDowns, 0) << "input during a run is not handled inside it";

    // Outside a run the press is an ordinary right click.
    platform::postMousePress(client, platform::MouseButton::Right, 10, 10);
    QCoreApplication::processEvents();
    // Two right presses were posted in all. A count of 1 shows that the one which ended the run
    // did not turn up late.
    EXPECT_EQ(handler.rightDowns, 1);
    frame.destroy();
}

struct InputCounter : CountingHandler {
    int keyDowns = 0;
    int rightUps = 0;
    void keyDown(int) override { ++keyDowns; }
    void rightUp(int, int) override { ++rightUps; }
};

// Refuses each close, so the frame stays visible even after the request has been delivered;
// `asked` tells whether it was.
struct CloseCounter : platform::FrameHandler {
    int asked = 0;
    bool closeRequested() override
    {
        ++asked;
        return false;
    }
};

// Posts the event instead of sending it, so it waits in the queue, which owns it, until a poll or
// the event loop takes it. A release carries no held buttons, since Qt reports the state after the
// event; a press includes its own button.
void postMouse(QWidget* view, QEvent::Type type, Qt::MouseButton button)
{
    const QPointF p(12, 12);
    QCoreApplication::postEvent(view, new QMouseEvent(type, p, view->mapToGlobal(p), button,
                                                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                                                      Qt::NoModifier));
}

TEST(AbortPoll, OtherInputWaitsUntilTheRunHasEndedAndIsNotLost)
{
    // A look for the abort click used to hand every waiting event out (or
    // drop the user's input); now clicks, keys, timers and a close request
    // wait, in their order, until the main loop runs again.
    InputCounter handler;
    CloseCounter frameHandler;
    platform::FrameWindow frame(QStringLiteral("t"), &frameHandler, &handler);
    platform::ClientWindow& client = frame.client();
    frame.showMaximized();
    QCoreApplication::processEvents();
    QWidget* view = client.impl()->view;
    view->setFocus();

    bool timerFired = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&timerFired] { timerFired = true; });
    timer.start(1);
    postMouse(view, QEvent::MouseButtonPress, Qt::LeftButton);
    postMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton);
    QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    // Posted to the QWindow behind the frame, where a close from the window system arrives too,
    // and not to the widget.
    QCoreApplication::postEvent(frame.impl()->windowHandle(), new QCloseEvent);

    QThread::msleep(5); // the timer is due
    // Several looks in a row, because a run polls again and again: input held back by one look
    // must survive the next, and must not be doubled by it. Hence the counts of exactly 1 further
    // down.
    for (int look = 0; look < 3; ++look)
        EXPECT_FALSE(platform::pollRightClickAbort(client));
    EXPECT_EQ(handler.leftDowns, 0);
    EXPECT_EQ(handler.keyDowns, 0);
    EXPECT_FALSE(timerFired);
    EXPECT_EQ(frameHandler.asked, 0);
    EXPECT_TRUE(frame.impl()->isVisible()) << "a close request during a run closed the window unasked";

    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(handler.leftDowns, 1);
    EXPECT_EQ(handler.keyDowns, 1);
    EXPECT_TRUE(timerFired);
    EXPECT_EQ(frameHandler.asked, 1);
    EXPECT_TRUE(frame.impl()->isVisible());
    frame.destroy();
}

// Three cases run on one handler without resetting its counts. The first two must leave them at 0,
// so the 1 at the end belongs to the last click alone.
TEST(AbortPoll, TheAbortClickOpensNoMenuAfterwards)
{
    // The program offers its menu on the right release: the release of the
    // click that ended a run belongs to that click, early or late.
    InputCounter handler;
    platform::FrameHandler frameHandler;
    platform::FrameWindow frame(QStringLiteral("t"), &frameHandler, &handler);
    platform::ClientWindow& client = frame.client();
    frame.showMaximized();
    QCoreApplication::processEvents();
    QWidget* view = client.impl()->view;

    // Released before the look.
    postMouse(view, QEvent::MouseButtonPress, Qt::RightButton);
    postMouse(view, QEvent::MouseButtonRelease, Qt::RightButton);
    // Press and release are both waiting here, so the look must take the release away together
    // with the press.
    EXPECT_TRUE(platform::pollRightClickAbort(client));
    QCoreApplication::processEvents();
    EXPECT_EQ(handler.rightUps, 0);

    // Released after the run.
    postMouse(view, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_TRUE(platform::pollRightClickAbort(client));
    // At the time of the look this release did not exist yet. The layer has to remember that one
    // is still owed and swallow it on arrival.
    postMouse(view, QEvent::MouseButtonRelease, Qt::RightButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(handler.rightUps, 0);
    EXPECT_EQ(handler.rightDowns, 0);

    // The next click is an ordinary one.
    postMouse(view, QEvent::MouseButtonPress, Qt::RightButton);
    postMouse(view, QEvent::MouseButtonRelease, Qt::RightButton);
    QCoreApplication::processEvents();
    // Only the abort click's own release may be swallowed. If the layer went on expecting one,
    // rightUps would stay at 0 here.
    EXPECT_EQ(handler.rightDowns, 1);
    EXPECT_EQ(handler.rightUps, 1);
    frame.destroy();
}

TEST(Modal, AModalRunTakesTheMouseBack)
{
    // A press that captures the mouse and opens a dialog never sees its
    // release: the dialog takes the mouse back, as every modal run does
    // (message boxes, dialogs, file dialogs alike), so that later clicks
    // reach the windows they are meant for.
    CountingHandler handler;
    platform::FrameHandler frameHandler;
    platform::FrameWindow frame(QStringLiteral("t"), &frameHandler, &handler);
    platform::ClientWindow& client = frame.client();
    frame.showMaximized();
    QCoreApplication::processEvents();
    // Captured directly, without a press, which leaves the window in the state of a press whose
    // release never came.
    client.captureMouse();
    ASSERT_TRUE(client.mouseCaptured());
    // The box is answered from the queue, and the capture must be gone all the same.
    platform::queueResponder([](platform::ModalRequest&) { return 1; });
    EXPECT_EQ(
        platform::messageBox(QStringLiteral("Hinweis"), QStringLiteral("Text"), {QStringLiteral("OK")}, 1, 1),
        1);
    EXPECT_FALSE(client.mouseCaptured());
    frame.destroy();
}

} // namespace
