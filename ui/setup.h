/*
 * Declares the setup dialog, with its controls as public members, its access codes, and the global
 * pointer its constructor sets.
 */
#pragma once
// The setup dialog: separators for files and the logger, and the service access code.

#include <QDialog>

class QButtonGroup;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TSetupForm : public QDialog {
    Q_OBJECT
  public:
    explicit TSetupForm(QWidget* parent = nullptr);

    void FormCreate();
    void FormActivate();
    void FormHide();
    void PasswordChange();
    void CalTransferButtonClick();
    void ResetTotalButtonClick();
    void USBUpdateClick();

    QGroupBox* FileControlBox{};
    QButtonGroup* FileControlItems{};
    QGroupBox* GroupBox1{};
    QLabel* Label1{};
    QLineEdit* Password{};
    QGroupBox* GroupBox2{};
    QLabel* Label2{};
    QDoubleSpinBox* CalFaktorIO{};
    QPushButton* CalTransferButton{};
    QDoubleSpinBox* SetDoseIO{};
    QPushButton* ResetTotalButton{};
    QPushButton* USBUpdate{};
    QPushButton* BitBtn1{};
    QPushButton* BitBtn2{};

    // Returns the checked radio button's id, 0 to 3, or -1 if none is checked.
    int FileControlIndex() const;
    void SetFileControlIndex(int index);

    // The full service code also shows USBUpdate and turns ServiceMode on.
    static constexpr const char* FullServiceCode = "5961";
    static constexpr const char* CalibrationCode = "4805";
    // Put into the password field at construction and on every hide.
    static constexpr const char* PasswordPlaceholder = "9090";

  protected:
    bool event(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
};

// Set by the TSetupForm constructor; Setup1Click runs the dialog through it.
extern TSetupForm* SetupForm;
