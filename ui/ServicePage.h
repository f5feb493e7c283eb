#pragma once
// The internal service page: device version, the factory data of the logger (client, dates,
// serial number, range, unit, sensor type, dose unit) with their transfers, and the clock
// calibration run.

#include "core/QuerySteps.h"

#include <QWidget>
#include <optional>

class QButtonGroup;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TLoggerCommands;

class TServicePage : public QWidget {
    Q_OBJECT
  public:
    TServicePage(TLoggerCommands& commands, QWidget* parent);

    // What the factory transfer writes, as the fields show it (customer to dose unit).
    TStepFields FactoryFields() const;
    double Range() const;
    QString DoseUnit() const;

    void ShowSerial(const QString& prefix, std::optional<int> number);
    void ShowCustomer(const QString& customer);
    void ShowBuildDate(const QDate& date);
    void ShowCalibrationDate(const QDate& date);
    void ShowRange(double range);
    void ShowUnit(const QString& unit);
    void ShowSensor(int index, const QString& name);
    void ShowDoseUnit(const QString& unit);
    void ShowBuild(const QString& buildLine);

    // The controls the view-state table and the other subsystems reach.
    QSpinBox* SerialNumberBox() const { return serialNumber_; }
    QLineEdit* CustomerEdit() const { return customer_; }
    QDateEdit* BuildDateEdit() const { return buildDate_; }
    QPushButton* SettingsPathButton() const { return settingsPathButton_; }
    QLabel* FirmwareLabel() const { return firmwareLabel_; }
    QPlainTextEdit* UpdateMemo() const { return updateMemo_; }

  Q_SIGNALS:
    void factoryFieldsFreed();

  private:
    QString SelectedSensor() const;
    void AppendClockText(const QString& text);

    TLoggerCommands& commands_;
    QGroupBox* versionBox_{};
    QLabel* firmwareLabel_{};
    QLabel* hardwareLabel_{};
    QLabel* buildLabel_{};
    QPushButton* askFirmwareButton_{};
    QPushButton* settingsPathButton_{};
    QGroupBox* clientBox_{};
    QLineEdit* customer_{};
    QDateEdit* buildDate_{};
    QDateEdit* calibrationDate_{};
    QLabel* serialPrefix_{};
    QSpinBox* serialNumber_{};
    QDoubleSpinBox* range_{};
    QLineEdit* unit_{};
    QGroupBox* sensorBox_{};
    QButtonGroup* sensorButtons_{};
    QLineEdit* userSensor_{};
    QLineEdit* doseUnit_{};
    QPushButton* transferAllButton_{};
    QPushButton* transferCalibrationDateButton_{};
    QPushButton* transferRangeButton_{};
    QPushButton* freeButton_{};
    QGroupBox* clockBox_{};
    QSpinBox* calibrationHours_{};
    QPushButton* startClockCalibrationButton_{};
    QPlainTextEdit* clockCalibrationLog_{};
    QSpinBox* clockCorrection_{};
    QPushButton* sendClockCorrectionButton_{};
    QPlainTextEdit* updateMemo_{};
};
