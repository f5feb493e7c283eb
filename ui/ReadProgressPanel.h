#pragma once
// The progress of a long measurement file read in the status bar, with a Cancel button
// beside it; Esc cancels as well. Reads shorter than the delay show nothing.

#include <QObject>

class QMainWindow;
class QProgressBar;
class QPushButton;
class QShortcut;
class TMeasurementDocument;

class TReadProgressPanel : public QObject {
    Q_OBJECT

  public:
    // Shows the reads of document in window's status bar.
    TReadProgressPanel(QMainWindow* window, TMeasurementDocument& document);

    // Reads shorter than this show no progress.
    void SetDelayMs(int ms) { delayMs_ = ms; }

  private:
    void showStep(int percent);
    void setShown(bool shown);

    QMainWindow* window_;
    TMeasurementDocument& document_;
    QShortcut* cancelKey_;
    QProgressBar* readProgress_ = nullptr; // made with the first long read
    QPushButton* readCancel_ = nullptr;
    int delayMs_ = 500;
    qint64 startedMs_ = 0; // when the running read started
};
