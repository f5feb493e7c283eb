// The device page: the logger's setup box, the open buttons, "Real Time" and the
// device information table.

#include "ui/ListCells.h"
#include "ui/Main.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

void TMainForm::CreateDevicePage() {
    auto* page = new QVBoxLayout(DeviceTab);
    page->setContentsMargins(4, 4, 4, 4);

    SetupBox = new QGroupBox(QStringLiteral("Lumisond setup"), DeviceTab);
    SetupBox->setObjectName(QStringLiteral("SetupBox"));
    auto* setup = new QGridLayout(SetupBox);
    MinutenIO = new QSpinBox(SetupBox);
    MinutenIO->setObjectName(QStringLiteral("MinutenIO"));
    MinutenIO->setRange(1, 180);
    MinutenIO->setValue(1);
    MinutenIO->setSuffix(QStringLiteral(" min"));
    MinutenIO->setToolTip(QStringLiteral("1..180 minutes"));
    SetSampleTimeButton = new QPushButton(QStringLiteral("Set Sample Time"), SetupBox);
    SetSampleTimeButton->setObjectName(QStringLiteral("SetSampleTimeButton"));
    Schwelle = new QDoubleSpinBox(SetupBox);
    Schwelle->setObjectName(QStringLiteral("Schwelle"));
    Schwelle->setDecimals(1);
    Schwelle->setRange(-9999.0, 9999.0);
    Schwelle->setValue(1.0);
    Schwelle->setSuffix(QStringLiteral(" unit"));
    TransferSchwelle = new QPushButton(QStringLiteral("Set Threshold"), SetupBox);
    TransferSchwelle->setObjectName(QStringLiteral("TransferSchwelle"));
    SampleRateLabel = new QLabel(QStringLiteral("Samples/s"), SetupBox);
    SampleRate = new QComboBox(SetupBox);
    SampleRate->setObjectName(QStringLiteral("SampleRate"));
    SampleRate->setEditable(true);
    SampleRate->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
                          QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("50"),
                          QStringLiteral("100")});
    SampleRate->setCurrentText(QStringLiteral("100"));
    SetRateButton = new QPushButton(QStringLiteral("Set Sample Rate"), SetupBox);
    SetRateButton->setObjectName(QStringLiteral("SetRateButton"));
    setup->addWidget(MinutenIO, 0, 0);
    setup->addWidget(SetSampleTimeButton, 0, 1);
    setup->addWidget(Schwelle, 1, 0);
    setup->addWidget(TransferSchwelle, 1, 1);
    auto* rate = new QHBoxLayout;
    rate->addWidget(SampleRate, 1);
    rate->addWidget(SampleRateLabel);
    setup->addLayout(rate, 2, 0);
    setup->addWidget(SetRateButton, 2, 1);
    setup->setColumnStretch(0, 1);
    SetupBox->setVisible(false);
    page->addWidget(SetupBox);

    auto makeButton = [this](QPushButton*& b, const char* name, const QString& caption,
                             const QString& icon) {
        b = new QPushButton(caption, DeviceTab);
        b->setObjectName(QString::fromLatin1(name));
        if (!icon.isEmpty()) {
            b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
            b->setIconSize(QSize(24, 24));
        }
        b->setMinimumHeight(28);
    };
    makeButton(OpenLast, "OpenLast", QStringLiteral("Open last measurement"),
               QStringLiteral("last"));
    makeButton(OpenFlash, "OpenFlash", QStringLiteral("Open from device"),
               QStringLiteral("device"));
    makeButton(RealButton, "RealButton", QStringLiteral("Real Time"), QString());
    page->addWidget(OpenLast);
    page->addWidget(OpenFlash);
    page->addWidget(RealButton);

    SystemBox = new QGroupBox(QStringLiteral("Lumisond information"), DeviceTab);
    SystemBox->setObjectName(QStringLiteral("SystemBox"));
    auto* system = new QVBoxLayout(SystemBox);
    system->setContentsMargins(2, 2, 2, 2);
    DeviceView = MakeReportList(SystemBox, "DeviceView", 16, {110, 275}, 16);
    DeviceView->setFrameShape(QFrame::NoFrame);
    // The page is narrower than the two columns: the value column takes the room there is,
    // and all sixteen rows stay in view.
    DeviceView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DeviceView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DeviceView->setMinimumHeight(16 * DeviceView->verticalHeader()->defaultSectionSize() + 2);
    system->addWidget(DeviceView);
    SystemBox->setVisible(false);
    page->addWidget(SystemBox, 1);
    page->addStretch(0);
}
