#pragma once
// Small window, cursor, keyboard and drawing routines in the program's
// conventions.
#include <QString>
#include <QtGlobal>

namespace platform {
class ClientWindow;
class FrameWindow;
class Painter;
} // namespace platform

extern platform::FrameWindow* hhauptfenster;   ///< the frame window, null before it exists
extern platform::ClientWindow* hclientfenster; ///< the client window, null before it exists
extern platform::Painter* ausgabedc;           ///< the context the kernel draws into, or null

/// 0: arrow cursor, 1: hourglass; other values leave the cursor as it is.
void setzesanduhr(int modus);
/// Sets the frame window's title (at most 1200 characters).
void setzefenstertitel(platform::FrameWindow* fenster, const QString& text);
/// Position that centres a window of the given size horizontally and puts it
/// at one third of the screen height.
void zentrierteposition(int breite, int hoehe, int& x, int& y);

bool shiftgedrueckt();
bool lshiftgedrueckt();
bool rshiftgedrueckt();
bool ctrlgedrueckt();
bool altgedrueckt();
bool xtastegedrueckt();
bool ytastegedrueckt();

/// The frame's key-down handling: the key goes to the client; true (handled).
bool tasteanclient(int vk);
/// The frame's system-key handling: only Backspace goes to the client; false.
bool systasteanclient(int vk);
/// Does nothing (called once before the message loop).
void leerprozedur();
/// Does nothing with its value.
void leerprozedurwert(qint32 wert);
/// True when red, green and blue (the low three bytes) are equal.
bool gleichefarbe(quint32 a, quint32 b);
/// Limits drawing on ausgabedc to (x-1, y-1)..(x+w+1, y+h+1), the lower
/// bounds raised to 1; nothing while a metafile is written.
void setzeclipbereich(int x, int y, int breite, int hoehe);
/// Straight line with the selected pen on ausgabedc.
void gdilinie(int x1, int y1, int x2, int y2);
/// 1: copy pen, 3: not-xor pen; a repeated mode does nothing, other modes
/// are remembered without changing the context.
void setzezeichenmodus(int modus);
/// Arrow cursor; drops the kernel's drawing objects; ausgabedc := null.
void loeschegdiobjekte();
/// Registers what loeschegdiobjekte calls to drop the plotting kernel's
/// drawing objects (the kernel sits above this layer).
void setDrawingObjectsReleaser(void (*releaser)());
/// Ends the program at once (fatal conditions).
[[noreturn]] void programmbeenden();
