/*
 * Reads a whole file into one string, but only a regular file no larger than maxBytes. On Unix it
 * opens a descriptor without waiting, checks with fstat that it is a regular file, switches back
 * to blocking reads and hands a read callback to readAll. Elsewhere QFileInfo and QFile do the
 * checks and the reading. readAll checks the measured size first and again as blocks arrive, so a
 * file that grows while it is read cannot pass the limit. Each outcome is a TFileBytes whose
 * status names the case that ended the read.
 */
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

// Every failure carries empty bytes; error is the errno of the failing call, or 0 where none
// applies.
TFileBytes failed(Status status, int error = 0) {
    TFileBytes result;
    result.status = status;
    result.error = error;
    return result;
}

#ifdef Q_OS_UNIX
// Owns one descriptor and closes it when the scope ends, so each early return in ReadFileBytes
// releases it.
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
    // Reads block by block until readBlock gives 0 bytes (the end) or fewer (an error).
    auto readAll = [maxBytes](std::size_t size, auto readBlock) {
        if (size > maxBytes)
            return failed(Status::TooLarge);
        TFileBytes result;
        try {
            result.bytes.reserve(size + 2);
            char block[65536];
            for (;;) {
                const auto n = readBlock(block, sizeof block);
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
    };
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
    // From here on reads wait for data as usual; O_NONBLOCK was needed only for the open.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return failed(Status::Failed, errno);
    return readAll(static_cast<std::size_t>(info.st_size), [&fd](char* block, std::size_t size) {
        ssize_t n = 0;
        // A read cut short by a signal is repeated instead of being counted as a failure.
        do
            n = ::read(fd.get(), block, size);
        while (n < 0 && errno == EINTR);
        return n;
    });
#else
    const QFileInfo info(name);
    if (!info.exists())
        return failed(Status::Missing);
    if (!info.isFile())
        return failed(Status::NotRegular);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return failed(Status::Failed);
    return readAll(static_cast<std::size_t>(info.size()), [&file](char* block, std::size_t size) {
        // QFile::read gives -1 on an error and 0 at the end, which is what readAll expects from
        // its callback.
        return file.read(block, static_cast<qint64>(size));
    });
#endif
}
