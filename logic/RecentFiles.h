#pragma once
// The measurement files opened or saved last, most recent first, for the File menu; and the
// folder File > Open starts in when no logger drive is known. Kept in the settings store in
// a section of its own:
//
//   [RecentFiles]
//   File1=/home/user/lamp 3.csv
//   File2=...
//   LastFolder=/home/user
//
// Two names of the same file (a symbolic link, "..") are one entry.

#include <QObject>
#include <QString>
#include <QStringList>

class QSettings;

class TRecentFiles : public QObject {
    Q_OBJECT

  public:
    static constexpr int MaxCount = 8;

    explicit TRecentFiles(QObject* parent = nullptr) : QObject(parent) {}

    QStringList Files() const { return files_; }
    // Puts the file first, drops an earlier entry of the same file and the oldest beyond
    // MaxCount; its folder becomes the last folder.
    void Add(const QString& fileName);
    // Takes the file's entry out; false when it had none.
    bool Remove(const QString& fileName);
    // Takes the entries of files that no longer exist out and returns them.
    QStringList RemoveMissing();
    void Clear();

    // The folder of the file added last, when it still exists; empty otherwise.
    QString OpenFolder() const;

    // The menu texts of the entries, in order: "&1 name", with the folder after the name
    // where two entries carry the same name.
    QStringList MenuTexts() const;

    // From and to the store's section. Values that are not names of files (empty,
    // duplicates, more than MaxCount) are left out.
    void ReadFrom(QSettings& store);
    void WriteTo(QSettings& store) const;

  signals:
    // The entries or the last folder changed.
    void changed();

  private:
    QStringList files_;
    QString lastFolder_;
};
