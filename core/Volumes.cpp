/*
 * Supplies the volume list in which the logger's drive is searched. By default this is the
 * system's ready, non-system volumes sorted by root, placed after any added folders; a list
 * installed through SetMountedVolumes takes its place. On Windows the query runs with
 * critical-error boxes turned off for the current thread.
 */
#include "core/Volumes.h"

#include <QStorageInfo>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// Asking a drive without a medium (a card reader without its card) must not pop up the
// system's "insert a disk" box.
class TCriticalErrorsSuppressed {
  public:
    // Saves the thread's previous error mode so the destructor can restore it; copying is deleted
    // so that the mode is restored only once.
    TCriticalErrorsSuppressed() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
    ~TCriticalErrorsSuppressed() { SetThreadErrorMode(previous_, nullptr); }
    TCriticalErrorsSuppressed(const TCriticalErrorsSuppressed&) = delete;
    TCriticalErrorsSuppressed& operator=(const TCriticalErrorsSuppressed&) = delete;

  private:
    DWORD previous_ = 0;
};
#endif

bool isSystemVolume(const QStorageInfo& v) {
    if (v.isRoot())
        return true;
#ifdef Q_OS_WIN
    // Drive letters are compared on the uppercased root.
    const QString root = v.rootPath().toUpper();
    return root.startsWith(QLatin1String("A:")) || root.startsWith(QLatin1String("B:")) ||
           root.startsWith(QLatin1String("C:"));
#else
    return false;
#endif
}

// Not owned; while it is null the system list is used.
TVolumeList* installed = nullptr;

} // namespace

QList<TVolume> TSystemVolumes::Volumes() const {
#ifdef Q_OS_WIN
    const TCriticalErrorsSuppressed quiet;
#endif
    QList<TVolume> system;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || isSystemVolume(v))
            continue;
        system.append({v.rootPath(), v.name()});
    }
    std::sort(system.begin(), system.end(),
              [](const TVolume& a, const TVolume& b) { return a.root < b.root; });
    // Added folders stay in the order they were added, ahead of the sorted system volumes.
    return added_ + system;
}

void TSystemVolumes::AddVolume(const TVolume& volume) {
    added_.append(volume);
}

void TSystemVolumes::RemoveVolume(const QString& root) {
    // Removes every added entry with that root.
    added_.removeIf([&](const TVolume& v) { return v.root == root; });
}

TSystemVolumes& SystemVolumes() {
    static TSystemVolumes volumes;
    return volumes;
}

TVolumeList& MountedVolumes() {
    return installed ? *installed : SystemVolumes();
}

void SetMountedVolumes(TVolumeList* volumes) {
    installed = volumes;
}
