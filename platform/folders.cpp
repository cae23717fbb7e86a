#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>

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

QString privateTempFolder()
{
    // QTemporaryDir creates the folder with mode 0700 under a random name.
    std::unique_ptr<QTemporaryDir>& dir = privateTempDir();
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quor-XXXXXX"));
    }
    return withSlash(dir->path());
}

void removePrivateTempFolder() { privateTempDir().reset(); }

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

} // namespace platform
