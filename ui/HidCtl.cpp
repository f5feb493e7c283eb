// Attachment and detachment of the logger, and the hand-over of its reports.

#include "core/QuerySteps.h"
#include "core/global.h"
#include "logic/Transport.h"
#include "ui/Application.h"
#include "ui/Command.h"
#include "ui/DeviceLink.h"
#include "ui/Main.h"
#include "ui/ProgBar.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// Hands the waiting reports to ShowRead, one at a time and in order, also when a handler
// runs the event loop and more reports come meanwhile.
void readReports(TMainForm& f) {
    // Returns at once during the attachment pause or when already inside this loop, so a report
    // arriving while a handler runs the event loop is only queued and picked up by the running
    // loop.
    TDeviceLink& link = *f.Link;
    if (link.AttachWait.isActive() || link.Reading)
        return;
    link.Reading = true;
    // Stops when an attachment pause begins mid-loop; the rest stay queued until the pause's
    // timeout calls this again.
    while (!link.Reports.empty() && !link.AttachWait.isActive()) {
        // Copied before popping so the report stays valid after it leaves the queue.
        const QByteArray next = link.Reports.front();
        link.Reports.pop_front();
        try {
            // The first byte is the report number and the rest its data; an empty report gives
            // number 0 and no data.
            f.ShowRead(next.isEmpty() ? 0 : quint8(next[0]), next.mid(1));
        } catch (...) {
            // A failing report is reported and the loop goes on with the next, so one error does
            // not drop the queue or leave Reading set.
            HandleException(std::current_exception());
        }
    }
    link.Reading = false;
}

// Panel 1 is left as it is; the other connection panels are emptied and DeviceConnected cleared.
void clearConnectionPanels(TMainForm& f) {
    DeviceConnected = false;
    for (int panel : {0, 2, 3, 4})
        f.SetStatusText(panel, QString());
    f.RepaintStatusBar();
}

// The rest of the attachment, after the pause.
void finishAttachment(TMainForm& f) {
    // The logger may have been checked in during the pause; then nothing is started.
    if (!f.CurrentDevice())
        return;
    f.AkkuTimer->start();
    DeviceConnected = true;
    f.SetStatusText(2, TMainForm::tr("Lumisond HID connected"));
    f.SetStatusText(3, QStringLiteral(" (#%1)").arg(f.HIDCtl->Info().serial));
    f.RepaintStatusBar();
    f.ShowAttached();
    // Polling restarts from the serial-number query, every 100 ms.
    PollStep = QueryStep::AskSerial;
    PollRepeat = 0;
    f.Timer1->setInterval(100);
    f.Timer1->start();
    f.Timer3->start();
}

} // namespace

// The main form becomes the transport's parent; all signals are connected before Start is called.
void TMainForm::UseLoggerTransport(TLoggerTransport* transport) {
    HIDCtl = transport;
    transport->setParent(this);
    connect(transport, &TLoggerTransport::DeviceChange, this, &TMainForm::HidCtlDeviceChange);
    connect(transport, &TLoggerTransport::ReadError, this, &TMainForm::HidCtlDeviceDataError);
    connect(transport, &TLoggerTransport::Report, this, [this](const QByteArray& report) {
        // Reports are only queued while a logger is attached.
        if (!CurrentDevice())
            return; // from a logger released meanwhile
        Link->Reports.push_back(report);
        readReports(*this);
    });
    transport->Start();
}

// False when no transport has been set.
bool TMainForm::CurrentDevice() const {
    return HIDCtl && HIDCtl->Attached();
}

// Without a product name the ids are shown as four hex digits, e.g. vendor id 0x4d8 gives
// VID=04d8; a serial is appended when known.
QString TMainForm::DeviceName(const TDeviceInfo& HidDev) const {
    QString name = HidDev.product;
    if (name.isEmpty())
        name = QStringLiteral("Device VID=%1 PID=%2")
                   .arg(HidDev.vendorId, 4, 16, QLatin1Char('0'))
                   .arg(HidDev.productId, 4, 16, QLatin1Char('0'));
    if (!HidDev.serial.isEmpty())
        name += QStringLiteral(" (#%1)").arg(HidDev.serial);
    return name;
}

// Ignored after ReleaseDevice; during the attachment pause the change is only flagged and handled
// when the pause ends.
void TMainForm::HidCtlDeviceChange() {
    if (Link->Released)
        return;
    if (Link->AttachWait.isActive()) {
        Link->ChangeWaiting = true;
        return;
    }
    // 1. Detachment of a logger that is gone.
    if (CurrentDevice() && !HIDCtl->PluggedIn()) {
        // Queued reports of the gone logger are dropped so they are never shown for it.
        HIDCtl->CheckIn();
        Link->Reports.clear();
        ShowDetached();
        clearConnectionPanels(*this);
        PollStep = QueryStep::AskSerial;
    }
    // A logger still attached and plugged in needs nothing more.
    if (CurrentDevice())
        return;
    // 2. Attachment of the first logger handed out.
    if (HIDCtl && HIDCtl->CheckOut()) {
        ClearBtnClick();
        AddToHistory(QStringLiteral("Checking ") + DeviceName(HIDCtl->Info()));
        Link->AttachWait.start();
        return;
    }
    // 3. No logger.
    ShowNoLoggerFound();
    clearConnectionPanels(*this);
}

// Released is set first so every later device change is ignored; stopping the pause keeps
// finishAttachment from running.
void TMainForm::ReleaseDevice() {
    Link->Released = true;
    Link->AttachWait.stop();
    Link->Reports.clear();
    if (HIDCtl)
        HIDCtl->CheckIn();
}

void TMainForm::HidCtlDeviceDataError(const TTransportError& Error) {
    // The error code is written in hex: code 31 appears as 1f.
    AddToHistory(QStringLiteral("READ ERROR: %1 (%2)").arg(Error.message).arg(Error.code, 0, 16));
}

// Creates the link before any handler that uses it is connected; each handler is wrapped in
// Guarded.
void TMainForm::ConnectDeviceLink() {
    Link = new TDeviceLink(this);
    // Order matters: the logger is attached first, then the reports held back during the pause are
    // read, and only then a device change that arrived meanwhile is handled.
    connect(&Link->AttachWait, &QTimer::timeout, this, Guarded([this] {
        finishAttachment(*this);
        // What came during the pause now runs, in the order it came.
        readReports(*this);
        if (Link->ChangeWaiting) {
            Link->ChangeWaiting = false;
            HidCtlDeviceChange();
        }
    }));
    connect(Timer1, &QTimer::timeout, this, Guarded(this, &TMainForm::Timer1Timer));
    connect(Timer3, &QTimer::timeout, this, Guarded(this, &TMainForm::Timer3Timer));
    connect(AkkuTimer, &QTimer::timeout, this, Guarded(this, &TMainForm::AkkuTimerTimer));
    connect(ClearBtn, &QPushButton::clicked, this, Guarded(this, &TMainForm::ClearBtnClick));
    connect(Button5, &QPushButton::clicked, this, Guarded(this, &TMainForm::Button5Click));
    connect(RealButton, &QPushButton::clicked, this, Guarded(this, &TMainForm::RealButtonClick));
    connect(OpenLast, &QPushButton::clicked, this, Guarded(this, &TMainForm::OpenLastClick));
    connect(OpenFlash, &QPushButton::clicked, this, Guarded(this, &TMainForm::OpenFlashClick));
    connect(RealCancel, &QPushButton::clicked, this, Guarded(this, &TMainForm::RealCancelClick));
    connect(Timer2, &QTimer::timeout, this, Guarded(this, &TMainForm::Timer2Timer));

    // Device settings and service commands; each setup-box command also runs when its
    // field is left.
    connect(SetSampleTimeButton, &QPushButton::clicked, this,
            Guarded(this, &TMainForm::SetSampleTimeButtonClick));
    // Leaving the spin box sends the sample time as the button does, so the value need not be
    // confirmed by a click.
    connect(MinutenIO, &QAbstractSpinBox::editingFinished, this,
            Guarded(this, &TMainForm::SetSampleTimeButtonClick));
    connect(TransferSchwelle, &QPushButton::clicked, this,
            Guarded(this, &TMainForm::TransferSchwelleClick));
    connect(Schwelle, &QAbstractSpinBox::editingFinished, this,
            Guarded(this, &TMainForm::TransferSchwelleClick));
    connect(SetRateButton, &QPushButton::clicked, this,
            Guarded(this, &TMainForm::SetRateButtonClick));
    // The rate box is watched through its line edit, so leaving typed text also sends it.
    connect(SampleRate->lineEdit(), &QLineEdit::editingFinished, this,
            Guarded(this, &TMainForm::SetRateButtonClick));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TMainForm::SetTime));
    connect(TimeButton, &QPushButton::clicked, this, Guarded(this, &TMainForm::TimeButtonClick));
    connect(SD_CheckButton, &QPushButton::clicked, this,
            Guarded(this, &TMainForm::SD_CheckButtonClick));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TMainForm::Button3Click));
    connect(Button6, &QPushButton::clicked, this, Guarded(this, &TMainForm::Button6Click));
    connect(TransferButton, &QPushButton::clicked, this,
            Guarded(this, &TMainForm::TransferButtonClick));
    connect(CalDateTransfer, &QPushButton::clicked, this,
            Guarded(this, &TMainForm::CalDateTransferClick));
    connect(Button15, &QPushButton::clicked, this, Guarded(this, &TMainForm::Button15Click));
    connect(Free, &QPushButton::clicked, this, Guarded(this, &TMainForm::FreeClick));
    connect(GetFirm, &QPushButton::clicked, this, Guarded(this, &TMainForm::GetFirmClick));
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TMainForm::Button1Click));
    connect(Button4, &QPushButton::clicked, this, Guarded(this, &TMainForm::Button4Click));
}
