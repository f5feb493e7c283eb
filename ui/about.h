#pragma once
// The About dialog: a picture with the program's version.

#include <QDialog>

class QLabel;

class TAboutForm : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutForm(QWidget* parent = nullptr);
    void FormCreate();
    void FormShow();
    void FormClick();

    QLabel* Image1{};
    QLabel* Label7{};

  protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    void showPicture();
    QPixmap picture_;
};

// The version of the running program: four numbers joined by ".".
QString ProgramVersionText();

// Looks a picture file up in the current directory first, then beside the program, then
// in the installed data folder; without a copy anywhere, the path beside the program.
QString FindBesideProgram(const QString& fileName);

extern TAboutForm* AboutForm;
