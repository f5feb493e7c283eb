#pragma once
// The real-time page: the logger's present value, large; the running dose, peak, minimum,
// average and elapsed time since the mode was entered; a live chart of the last minutes;
// the Record button and the button that ends the mode. What it shows comes from the
// real-time session; the page only draws it, a few times a second.

#include <QWidget>

class QComboBox;
class QCustomPlot;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class TRasterLab;
class TRealTimeSession;

class TRealTimePage : public QWidget {
    Q_OBJECT
  public:
    TRealTimePage(QWidget* parent, TRealTimeSession& session);

    void ShowValue(const QString& value);
    QString Value() const;
    // Draws the figures and the chart anew (the refresh timer does it while shown).
    void Refresh();

  Q_SIGNALS:
    void stopRequested();

  private:
    void ShowRecording(bool recording);
    QLabel* AddFigure(class QGridLayout* grid, int row, int column, const char* name,
                      const QString& label);

    TRealTimeSession& session_;
    QGroupBox* realTimeBox_{};
    TRasterLab* liveValue_{};
    QLabel* liveDose_{};
    QLabel* livePeak_{};
    QLabel* liveMinimum_{};
    QLabel* liveAverage_{};
    QLabel* liveElapsed_{};
    QLabel* liveSkipped_{};
    QComboBox* chartSpan_{};
    QCustomPlot* liveChart_{};
    QPushButton* recordButton_{};
    QLabel* recordingStatus_{};
    QPushButton* stopButton_{};
    QTimer* refreshTimer_{};
};
