#pragma once
// The transfer page: the communication history and the service buttons.

#include <QWidget>

class QListWidget;
class QPushButton;
class TLoggerCommands;

class TTransferPage : public QWidget {
    Q_OBJECT
  public:
    TTransferPage(TLoggerCommands& commands, QWidget* parent);

    void AddHistoryLine(const QString& line);
    void ClearHistory();
    // The horizontal scroll extent of the history, in pixels: as wide as its widest line.
    int HistoryExtent() const { return historyExtent_; }

  private:
    TLoggerCommands& commands_;
    QListWidget* history_{};
    QPushButton* clearButton_{};
    QPushButton* setClockButton_{};
    QPushButton* askTimeButton_{};
    QPushButton* sdCheckButton_{};
    QPushButton* clockCalibrationButton_{};
    QPushButton* restartQueryButton_{};
    QPushButton* totalDoseButton_{};
    int historyExtent_ = 0;
};
