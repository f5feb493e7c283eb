#pragma once
// The mounted volumes among which the logger's drive is looked for. The program asks the
// system; tests install a list of their own, and the built-in simulator adds the folder
// that stands in for its drive.

#include <QList>
#include <QString>

struct TVolume {
    QString root;  // where the volume is mounted ("D:/" on Windows, "/media/..." elsewhere)
    QString label; // its volume label, empty when it has none
};

class TVolumeList {
  public:
    virtual ~TVolumeList() = default;
    // The volumes that may be the logger's drive, in the order they are searched.
    virtual QList<TVolume> Volumes() const = 0;
};

// The system's volumes that are ready, in the order of their roots, without the ones the
// system itself lives on (A: to C: on Windows, the root file system elsewhere). Folders
// added as volumes come first.
class TSystemVolumes : public TVolumeList {
  public:
    QList<TVolume> Volumes() const override;
    void AddVolume(const TVolume& volume);
    void RemoveVolume(const QString& root);

  private:
    QList<TVolume> added_;
};

// The volumes in use: the system's unless a test installed its own.
TVolumeList& MountedVolumes();
TSystemVolumes& SystemVolumes();
void SetMountedVolumes(TVolumeList* volumes);
