/*
 * Builds the fixed-size setup dialog, with a group of separator choices and a calibration box
 * whose controls start locked. Each change to the password field runs UnlockForCode: the
 * calibration code enables the calibration factor and total-dose commands, and the full service
 * code also shows the USB update button and emits fullServiceCodeEntered. Hiding the dialog puts
 * the placeholder back, and that text change runs UnlockForCode, which locks the controls again.
 * Each show or activation retranslates the texts and reloads the factor from sequence_.
 */
#include "ui/SetupDialog.h"

#include "core/FormatSettings.h"
#include "core/QuerySteps.h"
#include "logic/LoggerCommands.h"
#include "logic/ProgramSettings.h"
#include "logic/QuerySequence.h"
#include "ui/Command.h"
#include "ui/Named.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The system locale decides the decimal separator in cleanText, and cleanText is what gets sent.
// With a comma locale, 1.5 is sent as "1,50". Each box is disabled explicitly, so enabling its
// group box alone does not make it usable.
QDoubleSpinBox* makeAmount(QWidget* parent, const char* name, double value) {
    auto* box = Named(new QDoubleSpinBox(parent), name);
    box->setDecimals(2);
    box->setRange(-999999999.0, 999999999.0);
    box->setLocale(QLocale::system());
    box->setValue(value);
    box->setEnabled(false);
    return box;
}

} // namespace

TSetupDialog::TSetupDialog(TLoggerCommands& commands, const TQuerySequence& sequence,
                           QWidget* parent)
    : QDialog(parent), commands_(commands), sequence_(sequence) {
    setObjectName(QStringLiteral("setupDialog"));
    setWindowTitle(QStringLiteral("Setup"));
    // The dialog has a fixed-size frame and a close button, and nothing else in the title bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(442, 376);

    auto* layout = new QVBoxLayout(this);
    separatorBox_ = Named(new QGroupBox(QStringLiteral("File Control"), this), "separatorBox");
    auto* items = new QGridLayout(separatorBox_);
    separatorItems_ = Named(new QButtonGroup(this), "separatorItems");
    const QString captions[] = {
        QStringLiteral("Take separator from the OS"), QStringLiteral("Decimal '.' Separator ','"),
        QStringLiteral("Decimal ',' Separator ';'"), QStringLiteral("Decimal '.' Separator ';'")};
    // Button ids equal the index, 0 to 3. Row i % 2 and column i / 2 put item 2 at row 0, column
    // 1.
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(captions[i], separatorBox_);
        separatorItems_->addButton(radio, i);
        items->addWidget(radio, i % 2, i / 2);
    }
    // Item 0 is preselected, so SeparatorItem returns 0 until the user or SetSeparatorItem changes
    // it.
    separatorItems_->button(0)->setChecked(true);
    layout->addWidget(separatorBox_);

    calibrationBox_ = Named(new QGroupBox(QStringLiteral("Calibration"), this), "calibrationBox");
    auto* cal = new QGridLayout(calibrationBox_);
    passwordLabel_ =
        Named(new QLabel(QStringLiteral("Password"), calibrationBox_), "passwordLabel");
    password_ = Named(new QLineEdit(calibrationBox_), "password");
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(4);
    // The placeholder is set before textChanged is connected, so the constructor does not run
    // UnlockForCode; the controls are locked by their explicit setEnabled(false).
    password_->setText(QString::fromLatin1(PasswordPlaceholder));
    cal->addWidget(passwordLabel_, 0, 0);
    cal->addWidget(password_, 0, 1);
    serviceCommandsBox_ = Named(new QGroupBox(calibrationBox_), "serviceCommandsBox");
    auto* commandGrid = new QGridLayout(serviceCommandsBox_);
    calibrationFactorLabel_ =
        Named(new QLabel(QStringLiteral("Calibration factor"), serviceCommandsBox_),
              "calibrationFactorLabel");
    calibrationFactor_ = makeAmount(serviceCommandsBox_, "calibrationFactor", 1.0);
    sendCalibrationButton_ =
        Named(new QPushButton(QStringLiteral("Transfer calibration"), serviceCommandsBox_),
              "sendCalibrationButton");
    sendCalibrationButton_->setEnabled(false);
    totalDose_ = makeAmount(serviceCommandsBox_, "totalDose", 0.0);
    sendTotalDoseButton_ =
        Named(new QPushButton(QStringLiteral("Set total dose"), serviceCommandsBox_),
              "sendTotalDoseButton");
    sendTotalDoseButton_->setEnabled(false);
    bootLoaderButton_ = Named(new QPushButton(QStringLiteral("USB Update"), serviceCommandsBox_),
                              "bootLoaderButton");
    bootLoaderButton_->setVisible(false);
    commandGrid->addWidget(calibrationFactorLabel_, 0, 0);
    commandGrid->addWidget(calibrationFactor_, 0, 1);
    commandGrid->addWidget(sendCalibrationButton_, 0, 2);
    commandGrid->addWidget(totalDose_, 1, 1);
    commandGrid->addWidget(sendTotalDoseButton_, 1, 2);
    commandGrid->addWidget(bootLoaderButton_, 2, 2);
    cal->addWidget(serviceCommandsBox_, 1, 0, 1, 2);
    layout->addWidget(calibrationBox_);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    okButton_ = Named(new QPushButton(QStringLiteral("OK"), this), "okButton");
    okButton_->setDefault(true);
    cancelButton_ = Named(new QPushButton(QStringLiteral("Cancel"), this), "cancelButton");
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);

    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The code is checked again on every edit, so changing even one character of a valid code
    // locks the commands again.
    connect(password_, &QLineEdit::textChanged, this, &TSetupDialog::UnlockForCode);
    connect(sendCalibrationButton_, &QPushButton::clicked, this,
            Guarded(this, &TSetupDialog::SendCalibrationFactor));
    connect(sendTotalDoseButton_, &QPushButton::clicked, this,
            Guarded(this, &TSetupDialog::SendTotalDose));
    connect(bootLoaderButton_, &QPushButton::clicked, this,
            Guarded(this, &TSetupDialog::StartBootLoader));
}

// The logger's answer during the calibration transfer step makes the program send today as
// calibration date.
void TSetupDialog::SendCalibrationFactor() {
    // cleanText is the locale-formatted text without prefix or suffix, as the description of
    // makeAmount shows.
    commands_.SendCalibrationFactor(calibrationFactor_->cleanText());
}

void TSetupDialog::SendTotalDose() {
    commands_.SendTotalDose(totalDose_->cleanText());
}

void TSetupDialog::StartBootLoader() {
    commands_.StartFirmwareUpdate();
}

void TSetupDialog::Initialise() {
    TranslateComponent(this);
}

void TSetupDialog::ShowCalibrationFactor(double factor) {
    calibrationFactor_->setValue(factor);
}

// Restoring the placeholder changes the text, which runs UnlockForCode and locks the commands.
// Showing the sequence's factor again discards a value that was edited but not sent.
void TSetupDialog::LockServiceCommands() {
    password_->setText(QString::fromLatin1(PasswordPlaceholder));
    ShowCalibrationFactor(sequence_.CalibrationFactor());
}

void TSetupDialog::UnlockForCode() {
    const QString code = password_->text();
    const bool full = code == QLatin1String(FullServiceCode);
    // The full service code also counts as the calibration code.
    const bool calibration = full || code == QLatin1String(CalibrationCode);
    // Each control is set one by one, because the boxes were disabled explicitly and would stay
    // disabled if only their parent group box were enabled.
    for (QWidget* w :
         std::initializer_list<QWidget*>{serviceCommandsBox_, calibrationFactor_,
                                         sendCalibrationButton_, totalDose_, sendTotalDoseButton_})
        w->setEnabled(calibration);
    bootLoaderButton_->setVisible(full);
    if (full)
        emit fullServiceCodeEntered();
}

// Returns -1 when no separator is checked.
int TSetupDialog::SeparatorItem() const {
    return separatorItems_->checkedId();
}

// item must be a button id, 0 to 3; button() returns null for any other value.
void TSetupDialog::SetSeparatorItem(int item) {
    separatorItems_->button(item)->setChecked(true);
}

bool TSetupDialog::event(QEvent* e) {
    // Both on show and on each reactivation the texts are retranslated and the factor is read
    // again from sequence_, so the dialog shows the value the sequence read last.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
        RetranslateComponent(this);
        ShowCalibrationFactor(sequence_.CalibrationFactor());
    }
    if (e->type() == QEvent::Show) {
        // Typing a code replaces the placeholder at once.
        password_->setFocus();
        password_->selectAll();
    }
    return QDialog::event(e);
}

// Locking on hide makes the dialog open locked the next time, whether it was closed with OK,
// Cancel or the close button.
void TSetupDialog::hideEvent(QHideEvent* e) {
    LockServiceCommands();
    QDialog::hideEvent(e);
}

// When the language changes while the dialog is open, its texts are retranslated.
void TSetupDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateComponent(this);
    QDialog::changeEvent(e);
}
