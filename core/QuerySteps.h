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

// A complete read sequence yields exactly this many counted replies.
constexpr int CompleteReplyCount = 17;
// PollStep while the setup dialog's calibration-factor transfer waits for its answer.
constexpr int CalibrationTransferStep = 999;
// The step the commands sent outside the sequence park it at.
constexpr int ParkedStep = 30;

// What the factory-transfer steps write into the logger, and the separators of steps 23/24.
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
    bool setClock = false;    // then the clock command (step 30)
    bool keepRunning = false; // the step timer goes on ticking
};

// Runs the current step: its command, its extra action on the counters, and whether the
// timer keeps ticking (only while the step is 1 or 30).
TStepTick Timer1Step(TPollState& state, const TStepFields& fields);

// How a reply moves the sequence.
enum class TSequenceEffect {
    None,      // nothing
    Counted,   // step + 1, count + 1, timer started
    Serial,    // step 2 (step + 1 during a factory transfer), count 1, timer started
    DoseUnit,  // step 20, count + 1, timer started
    Uncounted, // step + 1, timer started
    RtcSet,    // step 0, count + 1, timer stopped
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
