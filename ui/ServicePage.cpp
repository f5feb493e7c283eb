// The internal service page: device version, the factory data of the logger and the
// clock calibration.

#include "ui/Main.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFontDatabase>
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
#include <QVBoxLayout>

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QFont fixedPitch() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

} // namespace

void TMainForm::CreateServicePage() {
    // The page holds many controls; it scrolls when the window is small.
    auto* outer = new QVBoxLayout(UVG);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(UVG);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    auto* grid = new QGridLayout(content);

    VersionBox = new QGroupBox(QStringLiteral("Device Version"), content);
    VersionBox->setObjectName(QStringLiteral("VersionBox"));
    auto* version = new QGridLayout(VersionBox);
    FirmLabel = makeLabel(VersionBox, "FirmLabel", QStringLiteral("YY"));
    HardLabel = makeLabel(VersionBox, "HardLabel", QStringLiteral("XX"));
    BuildLabel = makeLabel(VersionBox, "BuildLabel", QStringLiteral("BuildLabel"));
    BuildLabel->setWordWrap(true);
    GetFirm = makeButton(VersionBox, "GetFirm", QStringLiteral("GetFirm"));
    version->addWidget(FirmLabel, 0, 0);
    version->addWidget(HardLabel, 0, 1);
    version->addWidget(GetFirm, 0, 2);
    version->addWidget(BuildLabel, 1, 0, 1, 3);
    grid->addWidget(VersionBox, 0, 0);

    IniPfadButton = makeButton(content, "IniPfadButton", QStringLiteral("INI path"));
    IniPfadButton->setVisible(false);
    grid->addWidget(IniPfadButton, 0, 1, Qt::AlignTop);

    ClientBox = new QGroupBox(QStringLiteral("Client / Device"), content);
    ClientBox->setObjectName(QStringLiteral("ClientBox"));
    auto* client = new QGridLayout(ClientBox);
    auto* form = new QFormLayout;
    ClientEdit1 = new QLineEdit(QStringLiteral("Kunde"), ClientBox);
    ClientEdit1->setObjectName(QStringLiteral("ClientEdit1"));
    form->addRow(makeLabel(ClientBox, "ClientLabel", QStringLiteral("Client:")), ClientEdit1);
    BuildDate = new QDateEdit(QDate::currentDate(), ClientBox);
    BuildDate->setObjectName(QStringLiteral("BuildDate"));
    BuildDate->setCalendarPopup(true);
    form->addRow(makeLabel(ClientBox, "BuildDateLabel", QStringLiteral("Production date:")),
                 BuildDate);
    CalDate = new QDateEdit(QDate::currentDate(), ClientBox);
    CalDate->setObjectName(QStringLiteral("CalDate"));
    CalDate->setCalendarPopup(true);
    form->addRow(makeLabel(ClientBox, "CalDateLabel", QStringLiteral("Calibration date:")),
                 CalDate);
    auto* serialRow = new QHBoxLayout;
    SerialPrefix = makeLabel(ClientBox, "SerialPrefix", QString());
    SerialNumber = new QSpinBox(ClientBox);
    SerialNumber->setObjectName(QStringLiteral("SerialNumber"));
    SerialNumber->setRange(1, 9999);
    SerialNumber->setValue(2);
    serialRow->addWidget(SerialPrefix);
    serialRow->addWidget(SerialNumber, 1);
    form->addRow(makeLabel(ClientBox, "SerialLabel", QStringLiteral("Serial number")), serialRow);
    RangeIO = new QDoubleSpinBox(ClientBox);
    RangeIO->setObjectName(QStringLiteral("RangeIO"));
    RangeIO->setDecimals(2);
    RangeIO->setRange(0, 99999);
    RangeIO->setValue(2500);
    form->addRow(makeLabel(ClientBox, "RangeLabel", QStringLiteral("Range")), RangeIO);
    UnitIO = new QLineEdit(QStringLiteral("\u00b5W/cm2"), ClientBox);
    UnitIO->setObjectName(QStringLiteral("UnitIO"));
    form->addRow(makeLabel(ClientBox, "UnitLabel", QStringLiteral("Unit")), UnitIO);
    DoseIO = new QLineEdit(QStringLiteral("\u00b5J/cm2"), ClientBox);
    DoseIO->setObjectName(QStringLiteral("DoseIO"));
    form->addRow(makeLabel(ClientBox, "DoseLabel", QStringLiteral("Dose unit")), DoseIO);
    client->addLayout(form, 0, 0);

    SensorRadioGroup = new QGroupBox(QStringLiteral("Sensor type"), ClientBox);
    SensorRadioGroup->setObjectName(QStringLiteral("SensorRadioGroup"));
    auto* sensors = new QGridLayout(SensorRadioGroup);
    SensorButtons = new QButtonGroup(this);
    const char* names[] = {"UV-C", "UV-B", "UV-A", "VISL", "VISB", "VISBG", "USER"};
    for (int i = 0; i < 7; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(names[i]), SensorRadioGroup);
        SensorButtons->addButton(radio, i);
        sensors->addWidget(radio, i % 4, i / 4);
    }
    UserSensor = new QLineEdit(QStringLiteral("UserSensor"), SensorRadioGroup);
    UserSensor->setObjectName(QStringLiteral("UserSensor"));
    sensors->addWidget(UserSensor, 4, 0, 1, 2);
    client->addWidget(SensorRadioGroup, 0, 1);

    // Two rows of two, so that the page fits the window at its minimum width.
    auto* transfers = new QGridLayout;
    TransferButton = makeButton(ClientBox, "TransferButton", QStringLiteral("Transfer all"));
    CalDateTransfer = makeButton(ClientBox, "CalDateTransfer", QStringLiteral("CalDateTransfer"));
    Button15 = makeButton(ClientBox, "Button15", QStringLiteral("Set Range, Unit && Sensor Type"));
    Free = makeButton(ClientBox, "Free", QStringLiteral("FREE"));
    transfers->addWidget(TransferButton, 0, 0);
    transfers->addWidget(CalDateTransfer, 0, 1);
    transfers->addWidget(Button15, 1, 0);
    transfers->addWidget(Free, 1, 1);
    client->addLayout(transfers, 1, 0, 1, 2);
    grid->addWidget(ClientBox, 1, 0, 1, 2);

    RtcBox = new QGroupBox(QStringLiteral("RTC Calibration"), content);
    RtcBox->setObjectName(QStringLiteral("RtcBox"));
    auto* rtc = new QGridLayout(RtcBox);
    HourIO = new QSpinBox(RtcBox);
    HourIO->setObjectName(QStringLiteral("HourIO"));
    HourIO->setRange(1, 24);
    HourIO->setValue(1);
    Button1 = makeButton(RtcBox, "Button1", QStringLiteral("Start kalibrierlauf UHR"));
    Memo2 = new QPlainTextEdit(RtcBox);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setFont(fixedPitch());
    Memo2->setMinimumHeight(90);
    NumIO1 = new QSpinBox(RtcBox);
    NumIO1->setObjectName(QStringLiteral("NumIO1"));
    NumIO1->setDisplayIntegerBase(16);
    NumIO1->setRange(0, 255);
    NumIO1->setValue(0x10);
    Button4 = makeButton(RtcBox, "Button4", QStringLiteral("Set RTC Korrektur"));
    rtc->addWidget(HourIO, 0, 0);
    rtc->addWidget(Button1, 0, 1);
    rtc->addWidget(Memo2, 1, 0, 1, 3);
    rtc->addWidget(makeLabel(RtcBox, "HexLabel", QStringLiteral("HEX")), 2, 0, Qt::AlignRight);
    rtc->addWidget(NumIO1, 2, 1);
    rtc->addWidget(Button4, 2, 2);
    grid->addWidget(RtcBox, 2, 0, 1, 2);

    Memo1 = new QPlainTextEdit(content);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumHeight(60);
    grid->addWidget(Memo1, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
}
