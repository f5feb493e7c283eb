#pragma once
// The About dialog: a picture with the program's version.

#include <QDialog>

class QLabel;

class TAboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutDialog(QWidget* parent = nullptr);
    // Loads the picture; throws when it cannot be read.
    void Initialise();

  protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    void ShowVersion();
    void ShowPicture();
    QPixmap picture_;
    QLabel* pictureLabel_{};
    QLabel* versionLabel_{};
};

// The version of the running program: four numbers joined by ".".
QString ProgramVersionText();

// Looks a picture file up in the current directory first, then beside the program, then
// in the installed data folder; without a copy anywhere, the path beside the program.
QString FindBesideProgram(const QString& fileName);
