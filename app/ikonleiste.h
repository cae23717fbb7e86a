#pragma once
// The program's toolbar buttons and the message boxes of the clipboard buffer.

/// Puts the six buttons of the program on the toolbar: load, print several
/// files, output, reset the view, zoom out, zoom in.
void ikonleistebelegen();
/// Lets the clipboard buffer show its messages in the program's boxes.
void klemmbrettmeldungeneinrichten();
