#pragma once
// Reading a measurement file block by block, safely: only a regular file is read, and
// nothing waits on a pipe without a writer or reads a device without end. The file is never
// held whole in memory.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

class TFileSource {
  public:
    enum class Status { Open, Missing, NotRegular, Failed };

    // Opens name for reading.
    explicit TFileSource(const QString& name);
    ~TFileSource();
    TFileSource(TFileSource&&) noexcept;
    TFileSource& operator=(TFileSource&&) noexcept;

    Status status() const { return status_; }
    int Error() const { return error_; } // errno of a failed open or read
    // The file's size when it was opened.
    std::uint64_t Size() const { return size_; }
    // Reads at most room bytes at the current position; 0 at the end. Throws
    // TFileSource::TReadError when the read fails.
    std::size_t Read(char* block, std::size_t room);
    // Goes to byte offset from the file's start; false when it cannot.
    bool Seek(std::uint64_t offset);

    struct TReadError {
        int error = 0;
    };

  private:
    struct TOpenFile;
    Status status_ = Status::Failed;
    int error_ = 0;
    std::uint64_t size_ = 0;
    std::unique_ptr<TOpenFile> file_;
};
