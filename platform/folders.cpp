#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <climits>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString& dataOverride()
{
    static QString s;
    return s;
}

QString& configOverride()
{
    static QString s;
    return s;
}

QString& tempRootOverride()
{
    static QString s;
    return s;
}

/// The lock file inside a private temporary folder.
constexpr const char* kLockFile = "sitzung.lock";
/// The prefix of the private temporary folders' names.
const QString kTempPrefix = QStringLiteral("quor-");

/// A file descriptor that closes itself.
class Fd
{
  public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

  private:
    int m_fd;
};

/// The lock this run holds on its own private temporary folder.
Fd& ownLock()
{
    static Fd fd;
    return fd;
}

/// True for a folder of this user that no one else may enter or change.
bool ownPrivateFolder(const struct stat& st)
{
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

const QString& initialFolder()
{
    static const QString s = withSlash(QDir::currentPath());
    return s;
}

} // namespace

QString programFolder()
{
    return withSlash(QCoreApplication::applicationDirPath());
}

QString dataFolder()
{
    if (!dataOverride().isEmpty())
        return dataOverride();
    // Installed: <prefix>/bin/quor and <prefix>/share/quor.
    const QString installed = programFolder() + QStringLiteral("../share/quor/");
    if (QFileInfo(installed).isDir())
        return withSlash(QDir::cleanPath(installed));
    const QString beside = programFolder() + QStringLiteral("data/");
    if (QFileInfo(beside).isDir())
        return beside;
    return withSlash(QStringLiteral(QUOR_SOURCE_DATA_DIR));
}

QString configFolder()
{
    QString folder = configOverride();
    if (folder.isEmpty())
        folder = withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                 + QStringLiteral("quor/");
    QDir().mkpath(folder);
    return folder;
}

static std::unique_ptr<QTemporaryDir>& privateTempDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

QString privateTempRoot()
{
    return withSlash(tempRootOverride().isEmpty() ? QDir::tempPath() : tempRootOverride());
}

QString privateTempFolder()
{
    // QTemporaryDir creates the folder with mode 0700 under a random name.
    std::unique_ptr<QTemporaryDir>& dir = privateTempDir();
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(privateTempRoot() + kTempPrefix + QStringLiteral("XXXXXX"));
        // The lock is taken before anything is written into the folder: a
        // later run that finds the folder unlocked knows that this run has
        // ended. The lock goes with the process, however it ends; it is not
        // handed to programs the run starts.
        if (dir->isValid()) {
            const QByteArray lock = QFile::encodeName(dir->path()) + '/' + kLockFile;
            ownLock().reset(
                ::open(lock.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (ownLock().valid() && ::flock(ownLock().get(), LOCK_EX | LOCK_NB) != 0)
                ownLock().reset();
        }
    }
    return withSlash(dir->path());
}

bool hasPrivateTempFolder()
{
    privateTempFolder();
    return privateTempDir() && privateTempDir()->isValid();
}

void removePrivateTempFolder()
{
    privateTempDir().reset();
    ownLock().reset();
}

void visitEndedSessionFolders(const QString& root, const std::function<bool(const QString& folder)>& visit)
{
    const Fd rootFd(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!rootFd.valid())
        return;
    const QStringList names = QDir(root).entryList({kTempPrefix + QLatin1Char('*')},
                                                   QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QByteArray n = QFile::encodeName(name);
        struct stat st = {};
        if (::fstatat(rootFd.get(), n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !ownPrivateFolder(st))
            continue;
        const Fd dirFd(
            ::openat(rootFd.get(), n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat opened = {};
        if (!dirFd.valid() || ::fstat(dirFd.get(), &opened) != 0 || opened.st_dev != st.st_dev ||
            opened.st_ino != st.st_ino || !ownPrivateFolder(opened))
            continue;
        // A folder without the lock file may belong to a run that keeps no
        // lock: nothing tells whether it still runs.
        const Fd lockFd(::openat(dirFd.get(), kLockFile, O_RDWR | O_NOFOLLOW | O_CLOEXEC));
        struct stat lockSt = {};
        if (!lockFd.valid() || ::fstat(lockFd.get(), &lockSt) != 0 || !S_ISREG(lockSt.st_mode) ||
            lockSt.st_uid != ::geteuid())
            continue;
        // Held by a running program (this one's own folder included: a
        // second lock on another open of the file is refused too).
        if (::flock(lockFd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        const QString folder = withSlash(QDir(root).filePath(name));
        if (visit(folder))
            QDir(folder).removeRecursively();
    }
}

unsigned modeForReplacement(const QString& path)
{
    struct stat old {};
    if (::stat(QFile::encodeName(path).constData(), &old) == 0)
        return old.st_mode & 07777;
    // The umask can only be read by setting it; the program has one thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

QString replacementTarget(const QString& path)
{
    // As many links in a row as the system follows before it gives up.
    constexpr int kMaxLinks = 40;
    // The links are followed as the system follows them: ".." after a linked
    // folder leaves the folder the link leads to, so the path is cleaned only
    // at the end, by the folder's real name.
    QString file = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    for (int links = 0;; ++links) {
        QByteArray link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(QFile::encodeName(file).constData(), link.data(), size_t(link.size()));
        // No link (or nothing there yet): this is the file to replace.
        if (n < 0)
            break;
        if (links == kMaxLinks || n >= link.size())
            return {};
        link.truncate(n);
        const QString target = QFile::decodeName(link);
        // A relative link counts from the folder the link stands in.
        file = QDir::isAbsolutePath(target) ? target
                                            : file.left(file.lastIndexOf(QLatin1Char('/')) + 1) + target;
    }
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    const QString name = file.mid(slash + 1);
    const QString folder = QFileInfo(file.left(slash + 1)).canonicalFilePath();
    // A missing folder, or a name that is a folder's: nothing can be written
    // there, and the writer says so.
    if (folder.isEmpty() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QDir::cleanPath(file);
    return withSlash(folder) + name;
}

QString replacementTemplate(const QString& path)
{
    // One name holds at most this many bytes on the file systems we write to.
    constexpr qsizetype kMaxNameBytes = 255;
    const QFileInfo target(path);
    QString name = target.fileName();
    if (name.isEmpty() || QFile::encodeName(name).size() > kMaxNameBytes)
        return {};
    // The leading dot and the random tail make the name longer than the
    // target's; a long name gives up its end, by whole characters.
    const QString tail = QStringLiteral(".XXXXXX");
    while (QFile::encodeName(QLatin1Char('.') + name + tail).size() > kMaxNameBytes)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return target.absolutePath() + QStringLiteral("/.") + name + tail;
}

QString findFileIgnoringCase(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")
        || name == QLatin1String("."))
        return {};
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

QString findDataFile(const QString& name) { return findFileIgnoringCase(dataFolder(), name); }

QString startFolder() { return initialFolder(); }

void setDataFolderForTests(const QString& folder) { dataOverride() = folder.isEmpty() ? QString() : withSlash(folder); }
void setConfigFolderForTests(const QString& folder) { configOverride() = folder.isEmpty() ? QString() : withSlash(folder); }
void setTempRootForTests(const QString& folder)
{
    tempRootOverride() = folder.isEmpty() ? QString() : withSlash(folder);
}

} // namespace platform
