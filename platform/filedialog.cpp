/*
 * Shows the open and save dialogs and turns the user's choice into clean absolute paths.
 * runFileDialog works on a copy of the request, puts its texts into the program's language and
 * passes it to runModal together with a callback to showRealDialog. That function builds a
 * ProgramFileDialog from the copy and writes the choice back into it. The paths are completed only
 * afterwards, in runFileDialog, so names filled in by a responder get the same treatment. The
 * caller's request changes only on success.
 */
#include "platform/filedialog.h"

#include "platform/messagebox.h"
#include "platform/modal.h"
#include "platform/window_p.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace platform
{
namespace
{

// The file dialog in the non-native form: only that one lets us set button
// and label texts and follow folder changes in the caption. It asks before
// replacing a file itself so that the question is in the program's language.
class ProgramFileDialog : public QFileDialog
{
  public:
    ProgramFileDialog(QWidget* parent, FileDialogMode mode, bool centred)
        : QFileDialog(parent), mode_(mode), centred_(centred)
    {
    }

  protected:
    void showEvent(QShowEvent* event) override
    {
        // The base class may position the dialog itself, so our own move has to come after it.
        QFileDialog::showEvent(event);
        if (!centred_ || placed_)
            return;
        // Only the first showing places the dialog; a later one leaves it where the user moved it.
        placed_ = true;
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QRect frame = frameGeometry();
        // A third of the spare height goes above the dialog: in a 1920x1040 area at 0,0 an 800x500
        // frame lands at 560,180. Adding the area's origin keeps it on the right screen and clear
        // of panels.
        move(area.left() + (area.width() - frame.width()) / 2,
             area.top() + (area.height() - frame.height()) / 3);
    }

    // Returning without calling the base class keeps the dialog open, so the user can correct the
    // name. The open modes pass straight through.
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (mode_ == FileDialogMode::Save && !files.isEmpty()) {
            const QFileInfo info(files.first());
            // A folder name is no file to write, so it skips both checks and is left to the base
            // class.
            if (!info.isDir()) {
                if (!QFileInfo(info.absolutePath()).isDir()) {
                    messageBox(windowTitle(),
                               dialogText(QStringLiteral("Der Ordner ist nicht vorhanden:")) + QLatin1Char('\n') +
                                   QDir::toNativeSeparators(info.absolutePath()),
                               {QStringLiteral("OK")}, 1, 1, MessageIcon::Warning);
                    return;
                }
                if (info.exists() &&
                    messageBox(dialogText(QStringLiteral("Speichern unter bestätigen")),
                               dialogText(QStringLiteral("%1 ist bereits vorhanden.")).arg(info.fileName()) +
                                   QLatin1Char('\n') + dialogText(QStringLiteral("Möchten Sie sie ersetzen?")),
                               {dialogText(QStringLiteral("Ja")), dialogText(QStringLiteral("Nein"))}, 2, 2,
                               MessageIcon::Warning) != 1)
                    return;
            }
        }
        QFileDialog::accept();
    }

  private:
    FileDialogMode mode_;
    bool centred_;
    bool placed_ = false;
};

// Qt expects the patterns in parentheses, separated by blanks: "Bilder" with "*.jpg; *.png"
// becomes "Bilder (*.jpg *.png)". simplified() removes the double blank that "; " leaves.
QString qtFilter(const FileFilter& filter)
{
    QString patterns = filter.patterns;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return filter.description + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
}

QString standardCaption(FileDialogMode mode)
{
    switch (mode) {
    case FileDialogMode::Open:
    case FileDialogMode::OpenMultiple:
        return QStringLiteral("Öffnen");
    case FileDialogMode::Save:
        return QStringLiteral("Speichern unter");
    }
    return {};
}

/// The OK and Cancel texts when the caller gives none.
QString standardAccept(FileDialogMode mode)
{
    return dialogText(mode == FileDialogMode::Save ? QStringLiteral("Speichern") : QStringLiteral("Öffnen"));
}
QString standardReject() { return dialogText(QStringLiteral("Abbrechen")); }

// Returns 1 and fills in files, folder and filter when accepted; on cancel returns 0 and leaves
// `r` as it was.
int showRealDialog(FileDialogRequest& r)
{
    // The cast gives null for a missing owner and for an object that is no widget; both fall back
    // to the active window.
    QWidget* parent = qobject_cast<QWidget*>(r.owner);
    if (!parent)
        parent = QApplication::activeWindow();
    ProgramFileDialog dialog(parent, r.mode, r.centred);
    // Has to precede the other settings: Qt wants this option set before the dialog's properties
    // are changed.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // ProgramFileDialog::accept asks about replacing; without this option the user would be asked
    // twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    switch (r.mode) {
    case FileDialogMode::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        break;
    case FileDialogMode::OpenMultiple:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        break;
    case FileDialogMode::Save:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(r.defaultSuffix);
        break;
    }
    dialog.setWindowTitle(r.caption.isEmpty() ? dialogText(standardCaption(r.mode)) : r.caption);
    dialog.setLabelText(QFileDialog::LookIn, dialogText(QStringLiteral("Suchen in:")));
    dialog.setLabelText(QFileDialog::FileName, dialogText(QStringLiteral("Dateiname:")));
    dialog.setLabelText(QFileDialog::FileType, dialogText(QStringLiteral("Dateityp:")));
    dialog.setLabelText(QFileDialog::Accept, standardAccept(r.mode));
    dialog.setLabelText(QFileDialog::Reject, standardReject());
    // Has to follow the standard labels, since it overwrites them.
    if (!r.acceptText.isEmpty()) {
        dialog.setLabelText(QFileDialog::Accept, r.acceptText);
        dialog.setLabelText(QFileDialog::LookIn, dialogText(QStringLiteral("Pfad:")));
    }
    if (!r.rejectText.isEmpty())
        dialog.setLabelText(QFileDialog::Reject, r.rejectText);

    QStringList filters;
    for (const FileFilter& f : r.filters)
        filters << qtFilter(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // With three filters, index 7 selects the last and -1 the first. The test for an empty
        // list also keeps the clamp's upper bound from falling below its lower one.
        dialog.selectNameFilter(filters.value(std::clamp(r.filterIndex, 0, int(filters.size()) - 1)));
    }

    // Never the process's current folder: an unknown start folder gives the home folder.
    dialog.setDirectory(QFileInfo(r.directory).isDir() ? r.directory : QDir::homePath());
    // A pattern such as "*.txt" is not a file name, so the name field is not filled from it.
    const bool wildcard = r.fileText.contains(QLatin1Char('*')) || r.fileText.contains(QLatin1Char('?'));
    if (!r.fileText.isEmpty() && !wildcard)
        dialog.selectFile(r.fileText);

    // Connected after the start folder is set, so the caption chosen above stays until the user
    // enters another folder.
    if (r.captionFollowsFolder) {
        QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [&dialog](const QString& folder) {
            dialog.setWindowTitle(QDir::toNativeSeparators(folder));
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    r.selectedFiles = dialog.selectedFiles();
    r.directory = dialog.directory().absolutePath();
    // The filter is found again by its text: of two identical entries the first is reported, and
    // no match gives 0.
    if (!filters.isEmpty())
        r.filterIndex = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return 1;
}

} // namespace

bool runFileDialog(FileDialogRequest& request)
{
    FileDialogRequest working = request;
    // Files from an earlier call must go, or the test for an empty list below would take them for
    // a new choice.
    working.selectedFiles.clear();
    ModalRequest modal;
    modal.kind = ModalKind::FileDialog;
    // Title and buttons in the program's language, as the system's own
    // dialog would show them; the responder sees what the user would.
    if (!request.caption.isEmpty())
        working.caption = dialogText(request.caption);
    if (!request.acceptText.isEmpty())
        working.acceptText = dialogText(request.acceptText);
    if (!request.rejectText.isEmpty())
        working.rejectText = dialogText(request.rejectText);
    // Title and buttons use the same fallbacks as showRealDialog; the two places must stay in
    // step.
    modal.title = working.caption.isEmpty() ? dialogText(standardCaption(request.mode)) : working.caption;
    modal.buttons = {working.acceptText.isEmpty() ? standardAccept(request.mode) : working.acceptText,
                     working.rejectText.isEmpty() ? standardReject() : working.rejectText};
    modal.text = request.directory;
    // Points to a local: the request may be used through it only until this function returns.
    modal.object = &working;
    const int result = runModal(
        modal, [&working]() { return showRealDialog(working); }, 0);
    if (result == 0 || working.selectedFiles.isEmpty())
        return false;

    // What the user typed is relative to the folder shown; the dialog adds
    // the default extension to a name typed without one.
    QStringList files;
    for (const QString& chosen : working.selectedFiles) {
        // In folder "/home/a/Bilder" the name "../x.jpg" becomes "/home/a/x.jpg" once cleaned.
        QString path =
            QFileInfo(chosen).isAbsolute() ? chosen : QDir(working.directory).absoluteFilePath(chosen);
        path = QDir::cleanPath(path);
        // Only the last path part is searched for a dot: with suffix "txt", "/a.b/brief" becomes
        // "/a.b/brief.txt", while "v1.2" stays, as does a name the dialog has already completed.
        if (working.mode == FileDialogMode::Save && !working.defaultSuffix.isEmpty() &&
            !QFileInfo(path).fileName().contains(QLatin1Char('.')))
            path += QLatin1Char('.') + working.defaultSuffix;
        files << path;
    }
    // A responder may fill in several names even where the mode allows one; the first counts.
    if (working.mode != FileDialogMode::OpenMultiple && files.size() > 1)
        files = files.mid(0, 1);
    working.selectedFiles = files;
    if (!working.filters.empty())
        working.filterIndex = std::clamp(working.filterIndex, 0, int(working.filters.size()) - 1);
    // Copies everything back, so a caption or button text that was set returns in its dialogText
    // form.
    request = working;
    return true;
}

// A null client gives a null owner, for which showRealDialog takes the active window.
QObject* ownerOf(ClientWindow* client) { return client ? static_cast<QObject*>(client->impl()) : nullptr; }

} // namespace platform
