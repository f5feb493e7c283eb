/*
 * Builds the device page: the setup box, three buttons and the information table, with the setup
 * box and table hidden until shown from outside. Each setup command runs guarded and goes through
 * TLoggerCommands, then writes the value it settled on back into its control. The open and
 * real-time buttons only re-emit their clicks as the page's signals. The Show methods set controls
 * from the logger's values; they change no text through editing, so they do not fire
 * editingFinished and send nothing back.
 */
#include "ui/DevicePage.h"

#include "core/DeviceRules.h"
#include "logic/LoggerCommands.h"
#include "ui/Command.h"
#include "ui/ListCells.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TDevicePage::TDevicePage(TLoggerCommands& commands, QWidget* parent)
    : QWidget(parent), commands_(commands) {
    setObjectName(QStringLiteral("devicePage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);

    // The box starts hidden (see below) and is shown through SetupBox() by the view-state table.
    setupBox_ = new QGroupBox(QStringLiteral("Lumisond setup"), this);
    setupBox_->setObjectName(QStringLiteral("setupBox"));
    auto* setup = new QGridLayout(setupBox_);
    sampleTime_ = new QSpinBox(setupBox_);
    sampleTime_->setObjectName(QStringLiteral("sampleTime"));
    // The range matches the tooltip: whole minutes from 1 to 180.
    sampleTime_->setRange(1, 180);
    sampleTime_->setValue(1);
    sampleTime_->setSuffix(QStringLiteral(" min"));
    sampleTime_->setToolTip(QStringLiteral("1..180 minutes"));
    setSampleTimeButton_ = new QPushButton(QStringLiteral("Set Sample Time"), setupBox_);
    setSampleTimeButton_->setObjectName(QStringLiteral("setSampleTimeButton"));
    threshold_ = new QDoubleSpinBox(setupBox_);
    threshold_->setObjectName(QStringLiteral("threshold"));
    threshold_->setDecimals(1);
    // A wide starting range with one decimal; ShowRange later sets the real maximum, which
    // SendThreshold passes on to ThresholdToSend.
    threshold_->setRange(-9999.0, 9999.0);
    threshold_->setValue(1.0);
    threshold_->setSuffix(QStringLiteral(" unit"));
    setThresholdButton_ = new QPushButton(QStringLiteral("Set Threshold"), setupBox_);
    setThresholdButton_->setObjectName(QStringLiteral("setThresholdButton"));
    sampleRateLabel_ = new QLabel(QStringLiteral("Samples/s"), setupBox_);
    sampleRateLabel_->setObjectName(QStringLiteral("sampleRateLabel"));
    sampleRate_ = new QComboBox(setupBox_);
    sampleRate_->setObjectName(QStringLiteral("sampleRate"));
    // Editable so any rate can be typed, not only the listed ones; SendSampleRate decides whether
    // it is accepted. It must be editable before lineEdit() is used below, since a combo box that
    // is not editable has no line edit.
    sampleRate_->setEditable(true);
    sampleRate_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
                           QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("50"),
                           QStringLiteral("100")});
    sampleRate_->setCurrentText(QStringLiteral("100"));
    setSampleRateButton_ = new QPushButton(QStringLiteral("Set Sample Rate"), setupBox_);
    setSampleRateButton_->setObjectName(QStringLiteral("setSampleRateButton"));
    setup->addWidget(sampleTime_, 0, 0);
    setup->addWidget(setSampleTimeButton_, 0, 1);
    setup->addWidget(threshold_, 1, 0);
    setup->addWidget(setThresholdButton_, 1, 1);
    auto* rate = new QHBoxLayout;
    rate->addWidget(sampleRate_, 1);
    rate->addWidget(sampleRateLabel_);
    // The combo box takes the extra width of the row, with its label to the right of it.
    setup->addLayout(rate, 2, 0);
    setup->addWidget(setSampleRateButton_, 2, 1);
    // Only the field column stretches, so the buttons keep their natural width.
    setup->setColumnStretch(0, 1);
    setupBox_->setVisible(false);
    page->addWidget(setupBox_);

    // Builds a named button with a minimum height of 28; with an icon name such as "last" it loads
    // ":/icons/last.svg" at 24 x 24, and with an empty name it shows text only.
    auto makeButton = [this](const char* name, const QString& caption, const QString& icon) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        if (!icon.isEmpty()) {
            b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
            b->setIconSize(QSize(24, 24));
        }
        b->setMinimumHeight(28);
        return b;
    };
    openLastButton_ = makeButton("openLastButton", QStringLiteral("Open last measurement"),
                                 QStringLiteral("last"));
    openFromDeviceButton_ = makeButton("openFromDeviceButton", QStringLiteral("Open from device"),
                                       QStringLiteral("device"));
    realTimeButton_ = makeButton("realTimeButton", QStringLiteral("Real Time"), QString());
    page->addWidget(openLastButton_);
    page->addWidget(openFromDeviceButton_);
    page->addWidget(realTimeButton_);

    informationBox_ = new QGroupBox(QStringLiteral("Lumisond information"), this);
    informationBox_->setObjectName(QStringLiteral("informationBox"));
    auto* system = new QVBoxLayout(informationBox_);
    system->setContentsMargins(2, 2, 2, 2);
    informationList_ = MakeReportList(informationBox_, "informationList", 16, {110, 275}, 16);
    informationList_->setFrameShape(QFrame::NoFrame);
    // The page is narrower than the two columns: the value column takes the room there is,
    // and all sixteen rows stay in view.
    informationList_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    informationList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sixteen rows at the default row height plus 2: with rows 30 pixels high that is a minimum of
    // 482.
    informationList_->setMinimumHeight(
        16 * informationList_->verticalHeader()->defaultSectionSize() + 2);
    system->addWidget(informationList_);
    informationBox_->setVisible(false);
    // Stretch 1 gives the information box the page's spare height.
    page->addWidget(informationBox_, 1);
    page->addStretch(0);

    // Each setup-box command also runs when its field is left.
    connect(setSampleTimeButton_, &QPushButton::clicked, this,
            Guarded(this, &TDevicePage::SendSampleTime));
    // editingFinished comes when Return is pressed or the field loses focus, so leaving the field
    // sends the value without the button.
    connect(sampleTime_, &QAbstractSpinBox::editingFinished, this,
            Guarded(this, &TDevicePage::SendSampleTime));
    connect(setThresholdButton_, &QPushButton::clicked, this,
            Guarded(this, &TDevicePage::SendThreshold));
    connect(threshold_, &QAbstractSpinBox::editingFinished, this,
            Guarded(this, &TDevicePage::SendThreshold));
    connect(setSampleRateButton_, &QPushButton::clicked, this,
            Guarded(this, &TDevicePage::SendSampleRate));
    connect(sampleRate_->lineEdit(), &QLineEdit::editingFinished, this,
            Guarded(this, &TDevicePage::SendSampleRate));
    // Signal to signal: the page does nothing with these clicks but pass them on, so they need no
    // guard.
    connect(openLastButton_, &QPushButton::clicked, this, &TDevicePage::openLastRequested);
    connect(openFromDeviceButton_, &QPushButton::clicked, this,
            &TDevicePage::openFromDeviceRequested);
    connect(realTimeButton_, &QPushButton::clicked, this, &TDevicePage::realTimeRequested);
}

void TDevicePage::SendSampleTime() {
    // The field then shows the value SendSampleTime returns, not the one typed.
    sampleTime_->setValue(commands_.SendSampleTime(sampleTime_->value()));
}

void TDevicePage::SendThreshold() {
    // The spin box rounds to one decimal (12.34 becomes 12.3), and the value sent is read back
    // from it after ThresholdToSend has adjusted it against the current maximum.
    threshold_->setValue(ThresholdToSend(threshold_->value(), threshold_->maximum()));
    commands_.SendThreshold(threshold_->value());
}

void TDevicePage::SendSampleRate() {
    // A rate SendSampleRate rejects puts 25 in the box instead.
    if (!commands_.SendSampleRate(sampleRate_->currentText()))
        sampleRate_->setCurrentText(QStringLiteral("25"));
}

void TDevicePage::ShowInformationRow(int row, const QString& label, const QString& value) {
    // Label in column 0, value in column 1 of the given row.
    SetCellText(informationList_, row, 0, label);
    SetCellText(informationList_, row, 1, value);
}

void TDevicePage::ClearInformation() {
    ClearCells(informationList_);
}

void TDevicePage::ShowThreshold(double threshold) {
    threshold_->setValue(threshold);
}

void TDevicePage::ShowRange(double upper) {
    // Lowering the maximum also pulls a threshold above it down to the new maximum.
    threshold_->setMaximum(upper);
}

void TDevicePage::ShowUnit(const QString& unit) {
    // Replaces the " unit" suffix set in the constructor.
    threshold_->setSuffix(QLatin1Char(' ') + unit);
}

void TDevicePage::ShowSampleRate(int rate) {
    sampleRate_->setCurrentText(QString::number(rate));
}

void TDevicePage::ShowSampleTime(int minutes) {
    sampleTime_->setValue(minutes);
}
