#pragma once
// The setup dialog: the separators for files and the logger, and the service access codes
// that unlock the calibration and total-dose commands and the service pages.

#include <QDialog>

class QButtonGroup;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TLoggerCommands;
class TQuerySequence;

class TSetupDialog : public QDialog {
    Q_OBJECT
  public:
    // The service commands go to commands; the calibration factor shown is the one sequence
    // read last.
    TSetupDialog(TLoggerCommands& commands, const TQuerySequence& sequence, QWidget* parent);
    // Translates the texts once the dialog is complete.
    void Initialise();

    // The separator item chosen: 0 the system's, 1 to 3 a fixed pair (-1: none).
    int SeparatorItem() const;
    void SetSeparatorItem(int item);
    // The calibration factor the logger reported last.
    void ShowCalibrationFactor(double factor);

    static constexpr const char* FullServiceCode = "5961";
    static constexpr const char* CalibrationCode = "4805";
    static constexpr const char* PasswordPlaceholder = "9090";

  signals:
    // The full service code was typed: service mode begins.
    void fullServiceCodeEntered();

  protected:
    bool event(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void UnlockForCode();
    void LockServiceCommands();
    void SendCalibrationFactor();
    void SendTotalDose();
    void StartBootLoader();

    TLoggerCommands& commands_;
    const TQuerySequence& sequence_;
    QGroupBox* separatorBox_{};
    QButtonGroup* separatorItems_{};
    QGroupBox* calibrationBox_{};
    QLabel* passwordLabel_{};
    QLineEdit* password_{};
    QGroupBox* serviceCommandsBox_{};
    QLabel* calibrationFactorLabel_{};
    QDoubleSpinBox* calibrationFactor_{};
    QPushButton* sendCalibrationButton_{};
    QDoubleSpinBox* totalDose_{};
    QPushButton* sendTotalDoseButton_{};
    QPushButton* bootLoaderButton_{};
    QPushButton* okButton_{};
    QPushButton* cancelButton_{};
};
