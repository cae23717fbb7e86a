#pragma once
// The magnifier attached to the program: start-up row 30, the commands 404,
// 9997, 9998 and 9999, and the client window's mouse events that no active
// input mode took.

/// Creates and frees the magnifier (version 2) and attaches its commands.
void lupeanlegen();
void lupefreigeben();

/// Every command other than the magnifier's, and every key, ends the area
/// mode and a pending click zoom first.
void lupebeenden(int befehl = 0);

/// The client window's left button and mouse moves, offered to the
/// magnifier; true when it took the event.
bool lupelinksunten(int x, int y);
bool lupemausbewegt(int x, int y);
bool lupelinksoben(int x, int y);
