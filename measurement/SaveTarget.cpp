/*
 * Makes the object a save writes through: CreateSaveTarget uses a factory installed with
 * SetSaveTargetFactory when there is one, and otherwise TFileSaveTarget. The Unix version needs
 * its steps in the order Open, Write as often as needed, Flush, Commit: Write uses the descriptor
 * Open made, Flush closes it, and Commit renames the temporary file over the target. Each failing
 * step stores its errno for ErrorString. Elsewhere QSaveFile does the same work.
 */
#include "measurement/SaveTarget.h"

#include "measurement/FileNames.h"

#ifdef Q_OS_UNIX
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace {

// A function-local static, built on first use and shared by CreateSaveTarget and
// SetSaveTargetFactory.
TSaveTargetFactory& factory() {
    static TSaveTargetFactory installed;
    return installed;
}

#ifdef Q_OS_UNIX

// Writes with the system calls themselves, so that every failure, a full disk above all, is
// seen where it happens: at a write, at fsync or at close.
class TFileSaveTarget final : public TSaveTarget {
  public:
    explicit TFileSaveTarget(const QString& path) : target_(NativeFileName(path).toStdString()) {}
    ~TFileSaveTarget() override {
        if (fd_ >= 0)
            ::close(fd_);
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
    }
    TFileSaveTarget(const TFileSaveTarget&) = delete;
    TFileSaveTarget& operator=(const TFileSaveTarget&) = delete;

    bool Open() override {
        // A link is kept: the file it points to is replaced.
        struct stat link {};
        // Only a link is resolved; when realpath fails, for example on a dangling link, the path
        // stays as it was.
        if (::lstat(target_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            if (char* resolved = ::realpath(target_.c_str(), nullptr)) {
                target_ = resolved;
                std::free(resolved);
            }
        }
        // "/data/run.lsd" gives folder "/data/" and name "run.lsd", so a candidate is
        // "/data/.run.lsd.12345"; a bare name gives an empty folder, the current one.
        const std::size_t slash = target_.rfind('/');
        const std::string folder =
            slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
        // O_EXCL never opens an existing file: a name that is taken (EEXIST) leads to another
        // random name, up to 100 tries, and any other error stops at once.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string candidate =
                folder + "." + name + "." +
                std::to_string(QRandomGenerator::global()->bounded(100000000));
            fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                temporary_ = candidate;
                break;
            }
            if (errno != EEXIST)
                return failed();
        }
        // When all 100 names were taken, errno is still EEXIST from the last try.
        if (fd_ < 0)
            return failed();
        // The saved file keeps the permissions the previous one had, where the file system
        // knows permissions at all (the logger's FAT drive refuses to change them).
        struct stat previous {};
        if (::stat(target_.c_str(), &previous) == 0)
            (void)::fchmod(fd_, previous.st_mode & 07777);
        return true;
    }

    bool Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR)
                continue;
            // A write that stores nothing is reported as a full disk (ENOSPC).
            if (n <= 0)
                return failed(n == 0 ? ENOSPC : errno);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    bool Flush() override {
        // EINVAL means the file cannot be synced, which is accepted.
        if (::fsync(fd_) != 0 && errno != EINVAL)
            return failed();
        // fd_ is cleared before close so the destructor never closes the descriptor again, even
        // when close fails.
        const int fd = fd_;
        fd_ = -1;
        // failed() takes the errno close left.
        return ::close(fd) == 0 || failed();
    }

    bool Commit() override {
        // The temporary file lies in the target's folder, so rename replaces the target in one
        // step on the same file system.
        if (::rename(temporary_.c_str(), target_.c_str()) != 0)
            return failed();
        // Clearing the name keeps the destructor from unlinking the file that is now the target.
        temporary_.clear();
        return true;
    }

    QString ErrorString() const override { return QString::fromLocal8Bit(std::strerror(error_)); }

  private:
    bool failed(int error = errno) {
        error_ = error;
        return false;
    }

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
};

#else

class TFileSaveTarget final : public TSaveTarget {
  public:
    explicit TFileSaveTarget(const QString& path) : file_(path) {}
    bool Open() override { return file_.open(QIODevice::WriteOnly); }
    bool Write(std::string_view bytes) override {
        const auto size = static_cast<qint64>(bytes.size());
        return file_.write(bytes.data(), size) == size;
    }
    // Both the flush and the device's error state must be clean.
    bool Flush() override { return file_.flush() && file_.error() == QFileDevice::NoError; }
    bool Commit() override { return file_.commit(); }
    QString ErrorString() const override { return file_.errorString(); }

  private:
    QSaveFile file_;
};

#endif

} // namespace

std::unique_ptr<TSaveTarget> CreateFileSaveTarget(const QString& path) {
    return std::make_unique<TFileSaveTarget>(path);
}

std::unique_ptr<TSaveTarget> CreateSaveTarget(const QString& path) {
    // An empty std::function tests false, so without an installed factory the file system's target
    // is made.
    return factory() ? factory()(path) : CreateFileSaveTarget(path);
}

void SetSaveTargetFactory(TSaveTargetFactory factory_) {
    factory() = std::move(factory_);
}
