#pragma once
// The query sequence's rules: what each step of the step timer sends, how replies move the
// sequence, the clock command and the battery display.

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// The counters of the query sequence.
struct TPollState {
    int PollStep = 0;
    int PollRepeat = 0;
    int ReplyCount = 0;
};

// The steps of the query sequence: what the step timer sends at each. Steps 1 to 9 read
// the logger's identity, 11 to 19 write it (factory transfer), 20 to 29 read its state and
// 30 sets its clock.
namespace QueryStep {
constexpr int Idle = 0;
constexpr int AskSerial = 1;
constexpr int AskCustomer = 2;
constexpr int AskBuildDate = 3;
constexpr int AskCalibrationDate = 4;
constexpr int AskRange = 5;
constexpr int AskUnit = 6;
constexpr int AskSensor = 7;
constexpr int AskSampleRate = 8;
constexpr int AskDoseUnit = 9;
constexpr int WriteSerial = 11;
constexpr int WriteCustomer = 12;
constexpr int WriteBuildDate = 13;
constexpr int WriteCalibrationDate = 14;
constexpr int WriteRange = 15;
constexpr int WriteUnit = 16;
constexpr int WriteSensor = 17;
constexpr int AskWrittenSampleRate = 18;
constexpr int WriteDoseUnit = 19;
constexpr int AskFirmware = 20;
constexpr int AskThreshold = 21;
constexpr int AskSampleTime = 22;
constexpr int WriteSeparator = 23;
constexpr int WriteDecimal = 24;
constexpr int AskBuild = 25;
constexpr int AskBattery = 26;
constexpr int AskDeviceDose = 27;
constexpr int AskCalibration = 28;
constexpr int AskFixedSampleRate = 29;
constexpr int SetClock = 30;
// Where commands sent outside the sequence park it: the clock step, which ends it.
constexpr int Parked = SetClock;
// While the setup dialog's calibration-factor transfer waits for its answer.
constexpr int CalibrationTransfer = 999;
} // namespace QueryStep

// A complete read sequence yields exactly this many counted replies.
constexpr int CompleteReplyCount = 17;
// Ticks the serial-number step is sent before the sequence goes on without an answer.
constexpr int SerialStepRepeats = 5;

// What the factory-transfer steps write into the logger, and the separators of the steps
// WriteSeparator and WriteDecimal.
struct TStepFields {
    QString HardwareVersion;
    int SerialNumber = 0;
    QString Customer;
    QDate BuildDate;
    QDate CalDate;
    QString Range;
    QString Unit;
    QString Sensor;
    QString DoseUnit;
    QChar Seperator{','};
    QChar Decimal{'.'};
};

// One tick of the step timer.
struct TStepTick {
    QString command;          // sent first; empty: nothing
    bool setClock = false;    // then the clock command (step SetClock)
    bool keepRunning = false; // the step timer goes on ticking
};

// Runs the current step: its command, its extra action on the counters, and whether the
// timer keeps ticking (only while the step is AskSerial or SetClock).
TStepTick Timer1Step(TPollState& state, const TStepFields& fields);

// How a reply moves the sequence.
enum class TSequenceEffect {
    None,      // nothing
    Counted,   // step + 1, count + 1, timer started
    Serial,    // step AskCustomer (step + 1 during a factory transfer), count 1, timer started
    DoseUnit,  // step AskFirmware, count + 1, timer started
    Uncounted, // step + 1, timer started
    RtcSet,    // step Idle, count + 1, timer stopped
};

enum class TTimerChange { None, Start, Stop };

TTimerChange AdvanceSequence(TPollState& state, TSequenceEffect effect, bool factoryTransfer);

// Starting the sequence from its first step (attachment, watchdog, "Anschluss").
void RestartSequence(TPollState& state);

// "SET RTC:yyyymmdd-w-hhnnss!" for the given local time; w is 0 for Sunday to 6 for Saturday.
QString ClockCommand(const QDateTime& now);

// "dd.mm.yyyy", the date form of the SET commands.
QString CommandDate(const QDate& date);

// The battery gauge for a battery value: percent of 1250 (values above 1250 count as 1250,
// the gauge shows 0 to 100), the row text with one decimal and "%", and the gradient colours
// (RGB) when the percentage falls into one of the three bands.
struct TBatteryDisplay {
    double percent = 0;
    QString text;
    std::optional<std::uint32_t> minColor;
    std::optional<std::uint32_t> maxColor;
};
TBatteryDisplay BatteryDisplay(double value, QChar decimal);
