#pragma once
// What a simulated logger knows and how it answers one command: the reply lines of the
// logger's vocabulary, in the forms the program's parser relies on. No timing here.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct TLoggerState {
    QString serialPrefix = QStringLiteral("82 42 01"); // "82 42" and the hardware version
    QString serialDigits = QStringLiteral("0041");     // "XXXX": no serial number yet
    QString customer = QStringLiteral("Vantoria Labor");
    QDate buildDate{2011, 11, 24};
    QDate calDate{2012, 3, 14};
    QString range = QStringLiteral("2500");
    QString unit = QStringLiteral("\u00b5W/cm2");
    QString sensor = QStringLiteral("UV-B");
    int sampleRate = 25;
    QString doseUnit = QStringLiteral("\u00b5J/cm2");
    QString firmware = QStringLiteral("1.05");
    QString hardware = QStringLiteral("01");
    QString threshold = QStringLiteral("10.0");
    int sampleTime = 5;
    QChar seperator{';'};
    QChar decimal{','};
    QString build = QStringLiteral("Mar 14 2012 10:22:01");
    int battery = 930; // 1250 is full
    QString totalDose = QStringLiteral("123456.7");
    QString calFactor = QStringLiteral("1.000");
    bool fixedRate = false;
    int rtcCorrection = 16;
    qint64 clockOffsetSeconds = 0; // logger clock minus the computer's
    QString driveLabel = QStringLiteral("LUMISOND");
    bool hasDrive = true;
    QString lastFile = QStringLiteral("MESS\\M0001.CSV"); // "\": no last file
    bool realTime = false;
    double realValue = 123.4;
};

// The reply lines the logger sends for one command, in order (often one, none for commands
// it does not answer). SET commands change the state first.
QStringList LoggerAnswer(TLoggerState& state, const QString& command, const QDateTime& now);

// A reply line that streams the present value while real-time mode is on.
QString RealTimeLine(const TLoggerState& state);

// What the simulated sensor sees `seconds` after real-time mode began, over and over in a
// two-minute cycle: a lamp switched on warms up towards `full` (the first minute), then the
// sensor is moved to and fro through the lamp's beam, so the value swings between the stray
// light beside the beam and its full value in the middle (the second minute). No noise.
double SimulatedIrradiance(double seconds, double full);
