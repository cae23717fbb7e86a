#pragma once
// Menus and commands: the two menu bars, the commands of the empty state,
// the dispatcher of a loaded document with its command table, the client
// window's context menu and its command keys.
//
// Command ids follow the menu numbering: file 1xx, edit 2xx, input 3xx,
// view 4xx, settings 5xx, layer polygons 6xx, zones 7xx, info 8xx, the
// variants 2001..2014 and the zoom commands 9997..9999.
#include <QString>
#include <functional>
#include <vector>

/// Builds the definition list of a loaded document's menu bar.
void menuaufbauen();
/// Runs a command while a document is loaded (preparation steps first).
void befehlausfuehren(int id);
/// The question before a new document; there is none, so always true.
bool neuerlaubt();
/// The program's about box (commands 201 of the empty state and 801).
void infoboxzeigen();
/// The language settings (command 807): nothing without a translation table.
void spracheinstellen();
/// Qt's own dialog texts (file dialog columns, standard buttons) follow the
/// language of the program's dialogs.
void qtsprachesetzen();
/// The PDF manual's contents (commands 202 of the empty state and 803).
void hilfezeigen();

/// One row of the command table.
struct Befehlszeile {
    int id;                           ///< command id
    int gruppe;                       ///< context-menu group: 1 file .. 8 info; 0 not in the context menu
    QString text;                     ///< the context menu's German text (translated when shown)
    std::function<void()> ausfuehren; ///< the operation; empty while its owner does not exist yet
};

/// The command table in id order, as it stands.
const std::vector<Befehlszeile>& befehlstabelle();
/// Replaces the operation of command `id` and returns the previous one
/// (tests record the commands that arrive this way).
std::function<void()> befehlersetzen(int id, std::function<void()> ausfuehren);

/// A group of the context menu.
struct KontextGruppe {
    QString titel;            ///< German group title
    std::vector<int> befehle; ///< command ids in the group, in table order
};
/// The context menu's definition: one submenu per group that holds at
/// least one command whose operation exists.
std::vector<KontextGruppe> kontextmenuedefinition();
/// Shows the context menu at (x, y) of the client window and runs the
/// chosen command.
void kontextmenue(int x, int y);
/// The command that a key with the current Ctrl state stands for, or 0:
/// Ctrl+S save, Ctrl+Z undo, Ctrl+Y redo, Ctrl+X/C/V cut/copy/paste, Del delete.
int tastenbefehl(int vk, bool ctrl);
