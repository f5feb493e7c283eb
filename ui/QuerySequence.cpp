// The query sequence: the step timer, its watchdog, the battery poll and the clock setting.

#include "core/Formats.h"
#include "core/Protocol.h"
#include "core/QuerySteps.h"
#include "core/global.h"
#include "logic/ProgramSettings.h"
#include "ui/DeviceLink.h"
#include "ui/ListCells.h"
#include "ui/Main.h"
#include "ui/ProgBar.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

namespace {

// Copies the three poll globals into one value, and setPollState writes them back. Each step call
// here is bracketed by the pair, so the globals change only through it.
TPollState pollState() {
    return {PollStep, PollRepeat, ReplyCount};
}

void setPollState(const TPollState& s) {
    PollStep = s.PollStep;
    PollRepeat = s.PollRepeat;
    ReplyCount = s.ReplyCount;
}

// The sensor type the factory transfer writes: the selected name, or the free text for
// "USER" and while none is selected.
QString selectedSensor(const TMainForm& f) {
    // checkedId is -1 when no button is checked; that, and any id past the names, falls through to
    // the free text.
    const int index = f.SensorButtons->checkedId();
    if (index >= 0 && index < SensorTypeNames().size())
        return SensorTypeNames()[index];
    return f.UserSensor->text();
}

} // namespace

void TMainForm::Timer1Timer() {
    // Each tick sets the interval back to 100 ms, so the step timer keeps that pace whatever
    // interval it was started with.
    Timer1->setInterval(100);
    TPollState state = pollState();
    TStepFields fields;
    fields.HardwareVersion = HardwareVersion;
    fields.SerialNumber = SerialNumber->value();
    fields.Customer = ClientEdit1->text();
    fields.BuildDate = BuildDate->date();
    fields.CalDate = CalDate->date();
    fields.Range = FormatShortest(RangeIO->value(), QLatin1Char('.'));
    fields.Unit = UnitIO->text();
    fields.Sensor = selectedSensor(*this);
    fields.DoseUnit = DoseIO->text();
    fields.Seperator = Settings().ColumnSeparator();
    fields.Decimal = Settings().Decimal();
    // Timer1Step moves the state one step and reports the command, the clock flag and whether to
    // keep ticking. The state is written back before the command goes out.
    const TStepTick tick = Timer1Step(state, fields);
    setPollState(state);
    if (!tick.command.isEmpty())
        USB_Send(tick.command);
    if (tick.setClock)
        SetTime();
    if (!tick.keepRunning)
        Timer1->stop();
}

void TMainForm::Timer3Timer() {
    // Watchdog. Once every counted reply has arrived, the query is reported complete; otherwise
    // the sequence restarts and the reply count is cleared.
    if (ReplyCount == CompleteReplyCount) {
        ShowQueryComplete();
        AddToHistory(QStringLiteral("Alle Gerätedaten abgerufen."));
        return;
    }
    Button5Click();
    ReplyCount = 0;
    AddToHistory(QStringLiteral("Anschluss neu ausgelöst"));
}

void TMainForm::AkkuTimerTimer() {
    // The sequence is parked before the request, so the battery reply reaches AdvanceSequence with
    // the step Parked.
    PollStep = QueryStep::Parked;
    USB_Send(QStringLiteral("GET AKKU!"));
}

void TMainForm::Button5Click() {
    TPollState state = pollState();
    RestartSequence(state);
    setPollState(state);
    Timer1->setInterval(100);
    Timer1->start();
}

void TMainForm::SetTime() {
    const QDateTime now = QDateTime::currentDateTime();
    Link->ClockSetAt = now;
    USB_Send(ClockCommand(now));
}

void TMainForm::ShowBattery(double value) {
    ShowBatteryKnown();
    // The bar's colours change only when BatteryDisplay gives both a low and a high colour.
    const TBatteryDisplay d = BatteryDisplay(value, FormatSettings.DecimalSeparator);
    BatteryProgressBar->setValue(d.percent);
    SetCellText(DeviceView, 15, 0, tr("Battery"));
    SetCellText(DeviceView, 15, 1, d.text);
    if (d.minColor && d.maxColor)
        BatteryProgressBar->setColors(QColor::fromRgb(*d.minColor), QColor::fromRgb(*d.maxColor));
}
