#pragma once
// The INI path dialog: a folder tree to choose the folder kept in the settings.

#include <QDialog>

class QFileSystemModel;
class QPushButton;
class QTreeView;

class TFolderDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TFolderDialog(QWidget* parent = nullptr);
    // Translates the texts once the dialog is complete.
    void Initialise();

    void SelectFolder(const QString& path);
    QString SelectedFolder() const;

  protected:
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

  private:
    QFileSystemModel* model_{};
    QTreeView* folderTree_{};
    QPushButton* okButton_{};
    QPushButton* cancelButton_{};
};
