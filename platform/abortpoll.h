#pragma once
// The abort poll of long drawing and computing loops: the user stops them
// with a right click in the drawing window.
namespace platform
{

class ClientWindow;

/// Looks once at the waiting events, as a long loop does between its steps.
/// A right press in the client view is the user's request to stop: it is
/// taken out (with the release and context-menu event of the same click)
/// and true is returned. All other input (mouse, keys, shortcuts, a close
/// request) waits in the queue, in its order, until the main loop runs
/// again, so that a click cannot start a second action inside the running
/// one and is not lost either. Timers and socket notifiers are not served;
/// events that are no input (window-system paints and sizes, queued calls)
/// are.
bool pollRightClickAbort(ClientWindow& client);

/// Mouse buttons for postMousePress.
enum class MouseButton { Left, Right };
/// Queues a button press at (x, y) on the client view as the window system
/// would deliver it (tests).
void postMousePress(ClientWindow& client, MouseButton button, int x, int y);

} // namespace platform
