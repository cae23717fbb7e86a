#include "platform/modal.h"

#include "platform/window_p.h"

#include <QtGlobal>
#include <deque>

namespace platform
{
namespace
{

struct ModalState {
    std::deque<Responder> responders;
    bool testMode = false;
    std::function<void(const QString&)> failure;
    int depth = 0;
};

ModalState& state()
{
    static ModalState s;
    return s;
}

} // namespace

namespace
{
std::function<QString(const QString&)> g_dialogTextTranslator; // texts of the platform's own dialogs
} // namespace

void setDialogTextTranslator(std::function<QString(const QString&)> translator)
{
    g_dialogTextTranslator = std::move(translator);
}

bool hasDialogTextTranslator() { return bool(g_dialogTextTranslator); }

QString dialogText(const QString& text)
{
    return g_dialogTextTranslator ? g_dialogTextTranslator(text) : text;
}

int runModal(ModalRequest& request, const std::function<int()>& show, int cancelResult)
{
    ModalState& s = state();
    struct Depth {
        Depth() { ++state().depth; }
        ~Depth() { --state().depth; }
    } depth;
    // A modal run takes the mouse back, as Windows does when a dialog or box
    // appears: a capture taken on a press whose release goes to the dialog
    // would otherwise keep every later click, also those meant for other
    // windows.
    if (QWidget* greifer = QWidget::mouseGrabber())
        greifer->releaseMouse();
    if (!s.responders.empty()) {
        Responder responder = std::move(s.responders.front());
        s.responders.pop_front();
        return responder(request);
    }
    if (s.testMode) {
        const QString what = QStringLiteral("modal run without a responder: \"%1\" %2")
                                 .arg(request.title, request.text.left(200));
        if (s.failure) {
            s.failure(what);
            return cancelResult;
        }
        qFatal("%s", qPrintable(what));
    }
    const int result = show();
    // The keys belong to the sheet again once the dialog or box is gone.
    focusClientSoon();
    return result;
}

void queueResponder(Responder responder) { state().responders.push_back(std::move(responder)); }
int pendingResponders() { return int(state().responders.size()); }
void clearResponders() { state().responders.clear(); }
void setTestMode(bool on) { state().testMode = on; }
bool testMode() { return state().testMode; }
void setModalFailureHandler(std::function<void(const QString&)> handler)
{
    state().failure = std::move(handler);
}
void reportModalFailure(const QString& what)
{
    if (state().failure) {
        state().failure(what);
        return;
    }
    qFatal("%s", qPrintable(what));
}
int modalDepth() { return state().depth; }

} // namespace platform
