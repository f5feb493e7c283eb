#pragma once
// Where a save writes: a temporary file beside the target that replaces the target only
// when every byte is on the disk. Each step reports whether it worked; a target that is
// dropped before Commit removes its temporary file and leaves the target as it was.
//
// The real one is made by CreateSaveTarget; tests install a factory of their own to make
// any step fail.

#include <QString>
#include <functional>
#include <memory>
#include <string_view>

class TSaveTarget {
  public:
    virtual ~TSaveTarget() = default;
    virtual bool Open() = 0;
    virtual bool Write(std::string_view bytes) = 0;
    // Everything written reaches the disk, and the temporary file is closed.
    virtual bool Flush() = 0;
    // The temporary file takes the target's place.
    virtual bool Commit() = 0;
    // Why the last step failed.
    virtual QString ErrorString() const = 0;
};

using TSaveTargetFactory = std::function<std::unique_ptr<TSaveTarget>(const QString& path)>;

// The file system's own target for path.
std::unique_ptr<TSaveTarget> CreateFileSaveTarget(const QString& path);
// The target in use: the file system's unless a test installed its own factory.
std::unique_ptr<TSaveTarget> CreateSaveTarget(const QString& path);
void SetSaveTargetFactory(TSaveTargetFactory factory);
