#pragma once
// File > Open recent: one entry per recent measurement file, most recent first, and
// "Clear list". Choosing a file that no longer exists takes it out of the list and says so.

#include <QList>
#include <QMenu>

class QAction;
class TRecentFiles;

class TRecentFilesMenu : public QMenu {
    Q_OBJECT

  public:
    TRecentFilesMenu(TRecentFiles& files, QWidget* parent);

    // Takes the files that no longer exist out of the list (missingFilesRemoved tells
    // which); called before the menu is shown.
    void RemoveMissingFiles();

  signals:
    void openRequested(const QString& fileName);
    void missingFilesRemoved(const QStringList& fileNames);

  private:
    void ShowFiles();
    void Choose(int index);

    TRecentFiles& files_;
    QList<QAction*> fileActions_;
    QAction* clearRecentFilesAction_{};
};
