#pragma once
// The folders the program reads from and writes to. Linux has no program
// folder to write to: everything the program writes "beside itself" goes to
// the per-user configuration folder; shipped data are read from the data
// folder installed with the program (or the source tree's data/ when run
// from a build folder).
#include <QString>
#include <functional>

namespace platform {

/// Folder of the executable, with a trailing '/'.
QString programFolder();
/// Read-only data shipped with the program, with a trailing '/'.
QString dataFolder();
/// Per-user configuration folder for the program's own files, with a
/// trailing '/'; created on first use.
QString configFolder();
/// The process's private temporary folder (mode 0700, created exclusively
/// on first use, removed at exit), with a trailing '/'. The run holds the
/// lock file inside it locked for as long as it lives, so that a later run
/// can tell a folder left behind by an ended run from one in use.
QString privateTempFolder();
/// True when the private temporary folder could be made (without it,
/// privateTempFolder names no folder of this run's own).
bool hasPrivateTempFolder();
/// The folder in which the private temporary folders of all runs are made.
QString privateTempRoot();
/// Calls `visit` for each private temporary folder in `root` that an
/// earlier run left behind when it ended without its clean-up (killed, a
/// crash, a power cut): only folders of this user (owner, mode 0700, no
/// symbolic link) that hold a lock file which no run holds any longer.
/// Folders of running programs, of other users and without a lock file are
/// never touched. The folder stays locked while `visit` runs; it is removed
/// afterwards when `visit` returns true.
void visitEndedSessionFolders(const QString& root, const std::function<bool(const QString& folder)>& visit);
/// Removes the private temporary folder now (for a program that must end
/// at once, without running the usual clean-up at exit).
void removePrivateTempFolder();
/// Permission bits for a file written in place of `path` by way of a
/// temporary file: those of the file it replaces, for a new file
/// rw-rw-rw- less the user's umask (what a plain create would give).
unsigned modeForReplacement(const QString& path);
/// The file that a file written in place of `path` must replace, as an
/// absolute path: `path` itself, or the file a symbolic link of that name
/// leads to (through a chain of links, also to a file not yet made; a
/// relative link counts from the link's folder), so that the link stays and
/// its file gets the new content. Empty when the links cannot be followed
/// (they run in a circle or too far).
QString replacementTarget(const QString& path);
/// Name template (ending in "XXXXXX", for mkstemp or QTemporaryFile) of the
/// file written beside `path` and renamed onto it when complete: hidden, in
/// the same folder, its name shortened where needed so that it fits the
/// file system whatever the length of `path`'s name. Empty when `path`'s own
/// name is longer than a name may be (such a file cannot be made at all).
QString replacementTemplate(const QString& path);
/// Finds a file by name inside the data folder, ignoring case; returns the
/// full path or an empty string. Only plain file names are accepted.
QString findDataFile(const QString& name);
/// Finds a file by name inside the given folder, ignoring case.
QString findFileIgnoringCase(const QString& folder, const QString& name);
/// The folder the program was started in, with a trailing '/'. The program
/// never changes it.
QString startFolder();

/// Tests point the data, configuration and temporary folders elsewhere.
void setDataFolderForTests(const QString& folder);
void setConfigFolderForTests(const QString& folder);
/// Tests make their private temporary folder (and look for those of ended
/// runs) in a folder of their own, never in the system's.
void setTempRootForTests(const QString& folder);

} // namespace platform
