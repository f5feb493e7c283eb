#pragma once
// The device page: the logger's setup box (sample time, threshold, sample rate), the open
// buttons, "Real Time" and the device information table.

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TLoggerCommands;

class TDevicePage : public QWidget {
    Q_OBJECT
  public:
    TDevicePage(TLoggerCommands& commands, QWidget* parent);

    void ShowInformationRow(int row, const QString& label, const QString& value);
    void ClearInformation();
    void ShowThreshold(double threshold);
    void ShowRange(double upper); // the threshold cannot go above the range
    void ShowUnit(const QString& unit);
    void ShowSampleRate(int rate);
    void ShowSampleTime(int minutes);

    // The controls the view-state table shows, hides, enables and disables.
    QGroupBox* SetupBox() const { return setupBox_; }
    QGroupBox* InformationBox() const { return informationBox_; }
    QPushButton* OpenLastButton() const { return openLastButton_; }
    QPushButton* OpenFromDeviceButton() const { return openFromDeviceButton_; }
    QPushButton* RealTimeButton() const { return realTimeButton_; }
    QComboBox* SampleRateBox() const { return sampleRate_; }
    QPushButton* SetSampleRateButton() const { return setSampleRateButton_; }

  Q_SIGNALS:
    void openLastRequested();
    void openFromDeviceRequested();
    void realTimeRequested();

  private:
    void SendSampleTime();
    void SendThreshold();
    void SendSampleRate();

    TLoggerCommands& commands_;
    QGroupBox* setupBox_{};
    QSpinBox* sampleTime_{};
    QPushButton* setSampleTimeButton_{};
    QDoubleSpinBox* threshold_{};
    QPushButton* setThresholdButton_{};
    QLabel* sampleRateLabel_{};
    QComboBox* sampleRate_{};
    QPushButton* setSampleRateButton_{};
    QPushButton* openLastButton_{};
    QPushButton* openFromDeviceButton_{};
    QPushButton* realTimeButton_{};
    QGroupBox* informationBox_{};
    QTableWidget* informationList_{};
};
