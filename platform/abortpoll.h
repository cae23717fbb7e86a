#pragma once
// The abort poll of long drawing and computing loops: the user stops them
// with a right click in the drawing window.
namespace platform
{

class ClientWindow;

/// Handles the waiting events once, as a long loop does between its steps.
/// A right press in the client view meanwhile is the user's request to stop:
/// it is swallowed and true is returned. Other mouse and key input (and a
/// close request) that arrives during the poll is dropped, so that a click
/// cannot start a second action inside the running one; ticks of the client
/// window's timers are skipped. Paints and other events are handled.
bool pollRightClickAbort(ClientWindow& client);

/// Mouse buttons for postMousePress.
enum class MouseButton { Left, Right };
/// Queues a button press at (x, y) on the client view as the window system
/// would deliver it (tests).
void postMousePress(ClientWindow& client, MouseButton button, int x, int y);

} // namespace platform
