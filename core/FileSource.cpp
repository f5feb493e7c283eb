/*
 * Opens a measurement file only when it is a regular file, and reads it in blocks the caller
 * sizes. On Unix it works on a raw descriptor owned by TOpenFile, which closes it when destroyed.
 * Elsewhere it uses a QFile that is checked through QFileInfo first. The constructor sets status_
 * and leaves file_ empty on any failure, so Read then returns 0 and Seek returns false.
 */
#include "core/FileSource.h"

#include "core/FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX
struct TFileSource::TOpenFile {
    explicit TOpenFile(int descriptor) : fd(descriptor) {}
    ~TOpenFile() {
        // A descriptor below 0 was never opened, so nothing is closed.
        if (fd >= 0)
            ::close(fd);
    }
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;
    int fd;
};

TFileSource::TFileSource(const QString& name) {
    // Opened without waiting: opening a pipe that has no writer would block until one comes.
    auto file = std::make_unique<TOpenFile>(
        ::open(NativeFileName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // Only a missing path, or a path that runs through a non-folder, counts as Missing. Any other
    // open error, such as a refused permission, is Failed.
    if (file->fd < 0) {
        error_ = errno;
        status_ = error_ == ENOENT || error_ == ENOTDIR ? Status::Missing : Status::Failed;
        return;
    }
    struct stat info {};
    if (::fstat(file->fd, &info) != 0) {
        // status_ keeps Failed from its initializer, and file going out of scope closes the
        // descriptor.
        error_ = errno;
        return;
    }
    // A folder, a device or a pipe has no end one could rely on.
    if (!S_ISREG(info.st_mode)) {
        status_ = Status::NotRegular;
        return;
    }
    // The non-blocking flag served only the open. It is cleared so that later reads wait for data
    // in the usual way.
    const int flags = ::fcntl(file->fd, F_GETFL);
    if (flags == -1 || ::fcntl(file->fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        error_ = errno;
        return;
    }
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(file->fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    size_ = static_cast<std::uint64_t>(info.st_size);
    file_ = std::move(file);
    status_ = Status::Open;
}

std::size_t TFileSource::Read(char* block, std::size_t room) {
    if (!file_)
        return 0;
    ssize_t n = 0;
    // A read broken off by a signal is tried again. Any other error reaches the caller as a
    // TReadError carrying errno.
    do
        n = ::read(file_->fd, block, room);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        throw TReadError{errno};
    return static_cast<std::size_t>(n);
}

bool TFileSource::Seek(std::uint64_t offset) {
    return file_ && ::lseek(file_->fd, static_cast<off_t>(offset), SEEK_SET) != -1;
}
#else
struct TFileSource::TOpenFile {
    QFile file;
};

TFileSource::TFileSource(const QString& name) {
    const QFileInfo info(name);
    if (!info.exists()) {
        status_ = Status::Missing;
        return;
    }
    // This check is made by name before opening, whereas the Unix path checks the opened
    // descriptor itself.
    if (!info.isFile()) {
        status_ = Status::NotRegular;
        return;
    }
    auto file = std::make_unique<TOpenFile>();
    file->file.setFileName(name);
    // A failed open leaves status_ Failed and error_ 0.
    if (!file->file.open(QIODevice::ReadOnly))
        return;
    size_ = static_cast<std::uint64_t>(info.size());
    file_ = std::move(file);
    status_ = Status::Open;
}

std::size_t TFileSource::Read(char* block, std::size_t room) {
    if (!file_)
        return 0;
    const qint64 n = file_->file.read(block, static_cast<qint64>(room));
    if (n < 0)
        throw TReadError{EIO};
    return static_cast<std::size_t>(n);
}

bool TFileSource::Seek(std::uint64_t offset) {
    return file_ && file_->file.seek(static_cast<qint64>(offset));
}
#endif

TFileSource::~TFileSource() = default;
TFileSource::TFileSource(TFileSource&&) noexcept = default;
TFileSource& TFileSource::operator=(TFileSource&&) noexcept = default;
