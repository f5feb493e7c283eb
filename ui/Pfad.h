#pragma once
// The path dialog: a folder tree to choose the folder kept in the settings.

#include <QDialog>

class QFileSystemModel;
class QPushButton;
class QTreeView;

class TPfadForm : public QDialog {
    Q_OBJECT
  public:
    explicit TPfadForm(QWidget* parent = nullptr);
    void FormCreate();
    void FormActivate();

    void SelectFolder(const QString& path);
    QString SelectedFolder() const;

    QTreeView* FolderTree1{};
    QPushButton* Button1{};
    QPushButton* Button2{};

  protected:
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

  private:
    QFileSystemModel* model_{};
};

extern TPfadForm* PfadForm;
