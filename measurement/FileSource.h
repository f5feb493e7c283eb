#pragma once
// Reading a whole measurement file into memory, safely: only a regular file is read, and
// nothing waits on a pipe without a writer or reads a device without end.

#include <QString>
#include <cstddef>
#include <string>

struct TFileBytes {
    enum class Status { Read, Missing, NotRegular, TooLarge, Failed };
    Status status = Status::Failed;
    std::string bytes; // room is left for two more bytes (the tokenizer's end marks)
    int error = 0;     // errno of a failed read
};

// The largest file the reader takes: the tokenizer counts its buffer with 32 bits.
constexpr std::size_t kMaxFileBytes = 0x7FFFFFFF - 16;

TFileBytes ReadFileBytes(const QString& name, std::size_t maxBytes = kMaxFileBytes);
