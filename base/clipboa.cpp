/*
 * Registers one listener with the platform's clipboard and passes each change on to the callbacks
 * kept in a map under running numbers.
 */
#include "base/clipboa.h"

#include "platform/clipboard.h"

tclipboa* zwischenablagebeobachter = nullptr;

tclipboa::~tclipboa() { wmdestroy(); }

void tclipboa::wmcreate(platform::FrameWindow* hhwnd)
{
    (void)hhwnd;
    // Ends an earlier registration first, so that a second call does not leave two listeners
    // behind.
    wmdestroy();
    hwndnextviewer = platform::addClipboardListener([this] { wmdrawclipboard(); });
}

void tclipboa::wmdrawclipboard()
{
    // A refresh may register or remove states; work on a copy.
    const auto zustaende = einfuegezustaende_;
    // The count check skips a state that an earlier callback of this round has removed.
    for (const auto& [nr, aendere] : zustaende)
        if (einfuegezustaende_.count(nr))
            aendere();
}

void tclipboa::wmdestroy()
{
    if (hwndnextviewer != 0)
        platform::removeClipboardListener(hwndnextviewer);
    hwndnextviewer = 0;
}

int tclipboa::einfuegezustandhinzu(std::function<void()> aendereitems)
{
    const int nr = naechste_++;
    einfuegezustaende_[nr] = std::move(aendereitems);
    return nr;
}

void tclipboa::einfuegezustandweg(int nr) { einfuegezustaende_.erase(nr); }

bool klemmbretthatblock() { return platform::clipboardHasBlock(); }
