#pragma once
// Writes that fail, for the tests: a full disk, and files or folders that
// not even root may change.
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

/// While it lives, no file this process writes grows beyond the given size;
/// a write past it fails (the signal it would raise is ignored) instead of
/// ending the program.
class Dateigrenze
{
  public:
    explicit Dateigrenze(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &alt_);
        vorher_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt_;
        neu.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &neu) == 0;
    }
    ~Dateigrenze()
    {
        setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, vorher_);
    }
    Dateigrenze(const Dateigrenze&) = delete;
    Dateigrenze& operator=(const Dateigrenze&) = delete;
    /// The limit is in force.
    bool ok() const { return ok_; }

  private:
    rlimit alt_{};
    void (*vorher_)(int) = SIG_DFL;
    bool ok_ = false;
};

/// Sets or clears the immutable flag of a file or folder: nothing in it can
/// be changed, replaced or made, not even by root. False where the file
/// system has no such flag.
inline bool unveraenderlich(const QString& pfad, bool an)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = an ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
