#include "measurement/FileSource.h"

#include "measurement/FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <new>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Status = TFileBytes::Status;

TFileBytes failed(Status status, int error = 0) {
    TFileBytes result;
    result.status = status;
    result.error = error;
    return result;
}

#ifdef Q_OS_UNIX
class TDescriptor {
  public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};
#endif

} // namespace

TFileBytes ReadFileBytes(const QString& name, std::size_t maxBytes) {
#ifdef Q_OS_UNIX
    // Opened without waiting: opening a pipe that has no writer would block until one comes.
    const TDescriptor fd(
        ::open(NativeFileName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return failed(errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Failed,
                      errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return failed(Status::Failed, errno);
    // A folder, a device or a pipe has no end one could rely on.
    if (!S_ISREG(info.st_mode))
        return failed(Status::NotRegular);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return failed(Status::Failed, errno);
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        return failed(Status::TooLarge);
    TFileBytes result;
    try {
        result.bytes.reserve(static_cast<std::size_t>(info.st_size) + 2);
        char block[65536];
        for (;;) {
            const ssize_t n = ::read(fd.get(), block, sizeof block);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return failed(Status::Failed, errno);
            if (n == 0)
                break;
            // The file may have grown since it was measured.
            if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes)
                return failed(Status::TooLarge);
            result.bytes.append(block, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        return failed(Status::TooLarge);
    }
    result.status = Status::Read;
    return result;
#else
    const QFileInfo info(name);
    if (!info.exists())
        return failed(Status::Missing);
    if (!info.isFile())
        return failed(Status::NotRegular);
    if (static_cast<std::size_t>(info.size()) > maxBytes)
        return failed(Status::TooLarge);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return failed(Status::Failed);
    TFileBytes result;
    try {
        result.bytes.reserve(static_cast<std::size_t>(info.size()) + 2);
        char block[65536];
        for (;;) {
            const qint64 n = file.read(block, sizeof block);
            if (n < 0)
                return failed(Status::Failed);
            if (n == 0)
                break;
            if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes)
                return failed(Status::TooLarge);
            result.bytes.append(block, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        return failed(Status::TooLarge);
    }
    result.status = Status::Read;
    return result;
#endif
}
