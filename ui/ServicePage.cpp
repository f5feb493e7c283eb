/*
 * Builds the service page inside a scroll area: a version box, a client and device box holding the
 * factory fields, a sensor radio group and four transfer buttons, a clock calibration box and a
 * read-only memo. Each command button calls a TLoggerCommands method through Guarded, and the
 * clock calibration text that commands_ emits is written into the page's log. The Show methods
 * fill the fields from outside, and FactoryFields, Range and DoseUnit read them back for the
 * transfers. Every widget pointer is set in the constructor, so the accessors and Show methods are
 * only usable after it has run.
 */
#include "ui/ServicePage.h"

#include "core/Formats.h"
#include "core/Protocol.h"
#include "logic/LoggerCommands.h"
#include "ui/Command.h"
#include "ui/SerialNumberBox.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The button belongs to parent. Its object name comes from the Latin-1 name, which makes it
// reachable by object name, for example through findChild.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Same as makeButton, but for a label.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// If Courier New is missing, the style hint and the fixed-pitch flag let Qt pick another
// monospaced font, so the columns of the log still line up.
QFont fixedPitch() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

} // namespace

// The connects at the end of the constructor come after every widget exists, because the lambdas
// read calibrationHours_ and clockCorrection_ when a button is clicked.
TServicePage::TServicePage(TLoggerCommands& commands, QWidget* parent)
    : QWidget(parent), commands_(commands) {
    setObjectName(QStringLiteral("servicePage"));
    // The page holds many controls; it scrolls when the window is small.
    auto* outer = new QVBoxLayout(this);
    // With zero margins the scroll area reaches the page's edges.
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // A resizable widget makes the content follow the viewport's width. Scroll bars appear only
    // when the viewport is smaller than the content's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    auto* grid = new QGridLayout(content);

    versionBox_ = new QGroupBox(QStringLiteral("Device Version"), content);
    versionBox_->setObjectName(QStringLiteral("versionBox"));
    auto* version = new QGridLayout(versionBox_);
    // These captions show until other code replaces them; the firmware label can be reached
    // through FirmwareLabel().
    firmwareLabel_ = makeLabel(versionBox_, "firmwareLabel", QStringLiteral("YY"));
    hardwareLabel_ = makeLabel(versionBox_, "hardwareLabel", QStringLiteral("XX"));
    buildLabel_ = makeLabel(versionBox_, "buildLabel", QStringLiteral("BuildLabel"));
    buildLabel_->setWordWrap(true);
    askFirmwareButton_ = makeButton(versionBox_, "askFirmwareButton", QStringLiteral("GetFirm"));
    version->addWidget(firmwareLabel_, 0, 0);
    version->addWidget(hardwareLabel_, 0, 1);
    version->addWidget(askFirmwareButton_, 0, 2);
    // The build line spans all three columns of row 1. Word wrap lets a long line grow downwards
    // instead of widening the box.
    version->addWidget(buildLabel_, 1, 0, 1, 3);
    grid->addWidget(versionBox_, 0, 0);

    settingsPathButton_ = makeButton(content, "settingsPathButton", QStringLiteral("INI path"));
    // The button starts hidden; other code can show it through SettingsPathButton().
    settingsPathButton_->setVisible(false);
    grid->addWidget(settingsPathButton_, 0, 1, Qt::AlignTop);

    clientBox_ = new QGroupBox(QStringLiteral("Client / Device"), content);
    clientBox_->setObjectName(QStringLiteral("clientBox"));
    auto* client = new QGridLayout(clientBox_);
    auto* form = new QFormLayout;
    customer_ = new QLineEdit(QStringLiteral("Kunde"), clientBox_);
    customer_->setObjectName(QStringLiteral("customer"));
    form->addRow(makeLabel(clientBox_, "customerLabel", QStringLiteral("Client:")), customer_);
    // Both date fields start at today's date until ShowBuildDate or ShowCalibrationDate set them.
    buildDate_ = new QDateEdit(QDate::currentDate(), clientBox_);
    buildDate_->setObjectName(QStringLiteral("buildDate"));
    buildDate_->setCalendarPopup(true);
    form->addRow(makeLabel(clientBox_, "buildDateLabel", QStringLiteral("Production date:")),
                 buildDate_);
    calibrationDate_ = new QDateEdit(QDate::currentDate(), clientBox_);
    calibrationDate_->setObjectName(QStringLiteral("calibrationDate"));
    calibrationDate_->setCalendarPopup(true);
    form->addRow(makeLabel(clientBox_, "calibrationDateLabel", QStringLiteral("Calibration date:")),
                 calibrationDate_);
    auto* serialRow = new QHBoxLayout;
    // The prefix stays empty until ShowSerial sets it. The number box starts at 2, which shows as
    // "0002", and its stretch of 1 gives it the width the prefix leaves free.
    serialPrefix_ = makeLabel(clientBox_, "serialPrefix", QString());
    serialNumber_ = new TSerialNumberBox(clientBox_);
    serialNumber_->setObjectName(QStringLiteral("serialNumber"));
    serialNumber_->setValue(2);
    serialRow->addWidget(serialPrefix_);
    serialRow->addWidget(serialNumber_, 1);
    form->addRow(makeLabel(clientBox_, "serialLabel", QStringLiteral("Serial number")), serialRow);
    // Two decimals in 0 to 99999. FactoryFields turns the value into text, so 2500.00 is handed on
    // in its shortest form with '.' as the decimal point.
    range_ = new QDoubleSpinBox(clientBox_);
    range_->setObjectName(QStringLiteral("range"));
    range_->setDecimals(2);
    range_->setRange(0, 99999);
    range_->setValue(2500);
    form->addRow(makeLabel(clientBox_, "rangeLabel", QStringLiteral("Range")), range_);
    unit_ = new QLineEdit(QStringLiteral("\u00b5W/cm2"), clientBox_);
    unit_->setObjectName(QStringLiteral("unit"));
    form->addRow(makeLabel(clientBox_, "unitLabel", QStringLiteral("Unit")), unit_);
    doseUnit_ = new QLineEdit(QStringLiteral("\u00b5J/cm2"), clientBox_);
    doseUnit_->setObjectName(QStringLiteral("doseUnit"));
    form->addRow(makeLabel(clientBox_, "doseUnitLabel", QStringLiteral("Dose unit")), doseUnit_);
    client->addLayout(form, 0, 0);

    sensorBox_ = new QGroupBox(QStringLiteral("Sensor type"), clientBox_);
    sensorBox_->setObjectName(QStringLiteral("sensorBox"));
    auto* sensors = new QGridLayout(sensorBox_);
    sensorButtons_ = new QButtonGroup(this);
    sensorButtons_->setObjectName(QStringLiteral("sensorButtons"));
    // Button ids equal the array index, 0 to 6. These ids are the sensor index that ShowSensor
    // takes and that SelectedSensor looks up. Row i % 4 and column i / 4 place 0 to 3 down column
    // 0 and 4 to 6 down column 1; for example "VISB" (4) goes to row 0, column 1.
    const char* names[] = {"UV-C", "UV-B", "UV-A", "VISL", "VISB", "VISBG", "USER"};
    for (int i = 0; i < 7; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(names[i]), sensorBox_);
        sensorButtons_->addButton(radio, i);
        sensors->addWidget(radio, i % 4, i / 4);
    }
    // The free-text sensor name sits in row 4, spanning both columns below the radios.
    userSensor_ = new QLineEdit(QStringLiteral("UserSensor"), sensorBox_);
    userSensor_->setObjectName(QStringLiteral("userSensor"));
    sensors->addWidget(userSensor_, 4, 0, 1, 2);
    client->addWidget(sensorBox_, 0, 1);

    // Two rows of two, so that the page fits the window at its minimum width.
    auto* transfers = new QGridLayout;
    // The transfer buttons are placed in row 1 of the client box, spanning both of its columns.
    transferAllButton_ =
        makeButton(clientBox_, "transferAllButton", QStringLiteral("Transfer all"));
    transferCalibrationDateButton_ =
        makeButton(clientBox_, "transferCalibrationDateButton", QStringLiteral("CalDateTransfer"));
    // In a button caption "&&" shows one literal ampersand; a single "&" would mark the next
    // letter as a shortcut.
    transferRangeButton_ = makeButton(clientBox_, "transferRangeButton",
                                      QStringLiteral("Set Range, Unit && Sensor Type"));
    // FREE sends nothing to the logger; its click only re-emits factoryFieldsFreed.
    freeButton_ = makeButton(clientBox_, "freeButton", QStringLiteral("FREE"));
    transfers->addWidget(transferAllButton_, 0, 0);
    transfers->addWidget(transferCalibrationDateButton_, 0, 1);
    transfers->addWidget(transferRangeButton_, 1, 0);
    transfers->addWidget(freeButton_, 1, 1);
    client->addLayout(transfers, 1, 0, 1, 2);
    grid->addWidget(clientBox_, 1, 0, 1, 2);

    clockBox_ = new QGroupBox(QStringLiteral("RTC Calibration"), content);
    clockBox_->setObjectName(QStringLiteral("clockBox"));
    auto* rtc = new QGridLayout(clockBox_);
    // The run length ranges from 1 to 24 and starts at 1.
    calibrationHours_ = new QSpinBox(clockBox_);
    calibrationHours_->setObjectName(QStringLiteral("calibrationHours"));
    calibrationHours_->setRange(1, 24);
    calibrationHours_->setValue(1);
    startClockCalibrationButton_ = makeButton(clockBox_, "startClockCalibrationButton",
                                              QStringLiteral("Start kalibrierlauf UHR"));
    clockCalibrationLog_ = new QPlainTextEdit(clockBox_);
    clockCalibrationLog_->setObjectName(QStringLiteral("clockCalibrationLog"));
    clockCalibrationLog_->setFont(fixedPitch());
    clockCalibrationLog_->setMinimumHeight(90);
    clockCorrection_ = new QSpinBox(clockBox_);
    clockCorrection_->setObjectName(QStringLiteral("clockCorrection"));
    // The value is shown in base 16. The range 0 to 255 keeps it to two hex digits, and the start
    // value 0x10 shows as "10".
    clockCorrection_->setDisplayIntegerBase(16);
    clockCorrection_->setRange(0, 255);
    clockCorrection_->setValue(0x10);
    sendClockCorrectionButton_ =
        makeButton(clockBox_, "sendClockCorrectionButton", QStringLiteral("Set RTC Korrektur"));
    rtc->addWidget(calibrationHours_, 0, 0);
    rtc->addWidget(startClockCalibrationButton_, 0, 1);
    rtc->addWidget(clockCalibrationLog_, 1, 0, 1, 3);
    rtc->addWidget(makeLabel(clockBox_, "hexLabel", QStringLiteral("HEX")), 2, 0, Qt::AlignRight);
    rtc->addWidget(clockCorrection_, 2, 1);
    rtc->addWidget(sendClockCorrectionButton_, 2, 2);
    grid->addWidget(clockBox_, 2, 0, 1, 2);

    // The memo is read-only, so only code writes to it, through UpdateMemo().
    updateMemo_ = new QPlainTextEdit(content);
    updateMemo_->setObjectName(QStringLiteral("updateMemo"));
    updateMemo_->setReadOnly(true);
    updateMemo_->setMinimumHeight(60);
    grid->addWidget(updateMemo_, 3, 0, 1, 2);
    // Only column 0 stretches, so the settings path button in column 1 keeps its natural width.
    grid->setColumnStretch(0, 1);

    // The helper connects a button's click to a no-argument TLoggerCommands method wrapped in
    // Guarded. Because the context is this, the connection ends when the page is destroyed.
    auto command = [this](QPushButton* button, void (TLoggerCommands::*send)()) {
        connect(button, &QPushButton::clicked, this, Guarded(&commands_, send));
    };
    command(askFirmwareButton_, &TLoggerCommands::AskFirmware);
    command(transferAllButton_, &TLoggerCommands::TransferFactoryData);
    command(transferCalibrationDateButton_, &TLoggerCommands::TransferCalibrationDate);
    command(transferRangeButton_, &TLoggerCommands::TransferRangeUnitSensor);
    connect(freeButton_, &QPushButton::clicked, this, &TServicePage::factoryFieldsFreed);
    // The lambdas read the spin box when the button is clicked, so the value sent is the one shown
    // at that moment.
    connect(startClockCalibrationButton_, &QPushButton::clicked, this,
            Guarded([this] { commands_.StartClockCalibration(calibrationHours_->value()); }));
    connect(sendClockCorrectionButton_, &QPushButton::clicked, this,
            Guarded([this] { commands_.SendClockCorrection(clockCorrection_->value()); }));
    // A new run replaces the whole log text, while later pieces are appended by AppendClockText.
    connect(&commands_, &TLoggerCommands::clockCalibrationStarted, clockCalibrationLog_,
            &QPlainTextEdit::setPlainText);
    connect(&commands_, &TLoggerCommands::clockCalibrationText, this,
            &TServicePage::AppendClockText);
}

// Inserting at the end cursor adds the text as it is. appendPlainText would start a new paragraph
// for each piece, so pieces that arrive in parts could not continue one line.
void TServicePage::AppendClockText(const QString& text) {
    QTextCursor end(clockCalibrationLog_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

// The sensor type the factory transfer writes: the selected name, or the free text for
// "USER" and while none is selected.
QString TServicePage::SelectedSensor() const {
    // checkedId is -1 when no radio is checked, so the lower bound sends that case to the free
    // text. So does any id at or beyond the size of SensorTypeNames.
    const int index = sensorButtons_->checkedId();
    if (index >= 0 && index < SensorTypeNames().size())
        return SensorTypeNames()[index];
    return userSensor_->text();
}

TStepFields TServicePage::FactoryFields() const {
    TStepFields fields;
    // The serial number is passed on as an integer; the zero padding exists only in the box's
    // display.
    fields.SerialNumber = serialNumber_->value();
    fields.Customer = customer_->text();
    fields.BuildDate = buildDate_->date();
    fields.CalDate = calibrationDate_->date();
    // The range is passed on as text, with '.' fixed as the decimal point instead of the locale's.
    fields.Range = FormatShortest(range_->value(), QLatin1Char('.'));
    fields.Unit = unit_->text();
    fields.Sensor = SelectedSensor();
    fields.DoseUnit = doseUnit_->text();
    return fields;
}

// The spin box's value is returned raw, not the shortest text that FactoryFields builds.
double TServicePage::Range() const {
    return range_->value();
}

QString TServicePage::DoseUnit() const {
    return doseUnit_->text();
}

// The prefix is always replaced. The number is kept unchanged when it is std::nullopt; QSpinBox
// clamps a value outside 1 to 9999 to the nearer bound.
void TServicePage::ShowSerial(const QString& prefix, std::optional<int> number) {
    serialPrefix_->setText(prefix);
    if (number)
        serialNumber_->setValue(*number);
}

void TServicePage::ShowCustomer(const QString& customer) {
    customer_->setText(customer);
}

void TServicePage::ShowBuildDate(const QDate& date) {
    buildDate_->setDate(date);
}

void TServicePage::ShowCalibrationDate(const QDate& date) {
    calibrationDate_->setDate(date);
}

void TServicePage::ShowRange(double range) {
    range_->setValue(range);
}

void TServicePage::ShowUnit(const QString& unit) {
    unit_->setText(unit);
}

// name is used only for the user index; for any other index the radio's caption already shows the
// name. The radio is checked in both cases.
void TServicePage::ShowSensor(int index, const QString& name) {
    if (index == UserSensorIndex)
        userSensor_->setText(name);
    sensorButtons_->button(index)->setChecked(true);
}

void TServicePage::ShowDoseUnit(const QString& unit) {
    doseUnit_->setText(unit);
}

void TServicePage::ShowBuild(const QString& buildLine) {
    buildLabel_->setText(buildLine);
}
