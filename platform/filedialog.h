#pragma once
// The file dialogs: open one file, open several, save, and the picture
// dialog. Each runs through the modal runner (kind FileDialog) with a
// FileDialogRequest as its object, which a test responder reads and fills in
// as a person would.
#include <QString>
#include <QStringList>
#include <vector>

class QObject;

namespace platform
{

class ClientWindow;

/// What the dialog is for.
enum class FileDialogMode {
    Open,         ///< one existing file
    OpenMultiple, ///< one or more existing files in one folder
    Save,         ///< a file name in an existing folder; asks before replacing a file
};

/// One entry of the file-type list.
struct FileFilter {
    QString description; ///< text shown in the list
    QString patterns;    ///< wildcards separated by ';' ("*.jpg;*.jpeg")
};

/// Everything the dialog shows, and what the user chose.
struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open; ///< kind of dialog
    QString caption;                            ///< window title; empty: the standard one
    QString acceptText; ///< OK button text; empty: the standard one. When set, the folder label reads "Pfad:"
    QString rejectText; ///< Cancel button text; empty: the standard one
    std::vector<FileFilter> filters; ///< the file-type list
    int filterIndex = 0;   ///< 0-based entry selected at start; on OK the entry the user left selected
    QString directory;     ///< start folder; on OK the folder shown when the user pressed OK
    QString fileText;      ///< text in the file-name field at start (a name, or a path)
    QString defaultSuffix; ///< Save: extension without dot added to a name typed without one
    bool captionFollowsFolder = false; ///< the title shows the folder while the user moves between folders
    bool centred = false;              ///< placed centred horizontally and at one third of the screen height
    QObject* owner = nullptr;          ///< owner window (a QWidget), or null for the active window

    QStringList
        selectedFiles; ///< on OK: the chosen files (a responder may give names relative to `directory`)
};

/// Shows the dialog and returns true when the user pressed OK. On OK the
/// chosen files are full paths, and for Save a name without extension has
/// the default suffix appended.
bool runFileDialog(FileDialogRequest& request);

/// The widget behind the client window, as an owner for dialogs.
QObject* ownerOf(ClientWindow* client);

} // namespace platform
