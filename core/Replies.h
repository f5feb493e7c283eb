#pragma once
// Recognition of the logger's reply lines and extraction of their values. Applying a reply
// to the window is the form's work; this only says what the line means.

#include <QDate>
#include <QString>

enum class TReplyKind {
    Ignored, // matches no reply the program acts on
    Time,
    Battery,
    Real,
    Serial,
    Customer,
    BuildDate,
    CalDate,
    Range,
    Fixed,
    Unit,
    Sensor,
    SampleRate,
    DoseUnit,
    Firmware,
    Schwelle,
    SampleTime,
    DeviceDose,
    CalFaktor,
    Seperator,
    Decimal,
    Build,
    Drive,
    Last,
    RtcSet,
};

struct TReply {
    TReplyKind kind = TReplyKind::Ignored;
    // The reply's value, already taken apart by its keyword's rule. Empty when the reply
    // carries none.
    QString value;
    // Set when the value could not be used (a number or date that does not convert, or an
    // empty value where its first character is needed); then error holds the reason and the
    // reply must have no effect.
    bool valid = true;
    QString error;

    double number = 0; // Range, Schwelle, CalFaktor, Battery
    int whole = 0;     // Sample Rate, Sample Time
    QDate date;        // BuildDate, CALDATE

    // SERIAL: the serial number (value without its closing character), the prefix (value
    // without its last five characters) and the four digits before the closing character.
    QString serial;
    QString serialPrefix;
    QString serialDigits;
    bool noSerial = false; // the digits read "XXXX"

    // SENSOR: the sensor text without its trailing mark, and its index in SensorTypeNames
    // (UserSensorIndex when it is none of them).
    QString sensorName;
    int sensorIndex = 0;

    // FIRMWARE: firmware and hardware version.
    QString firmware;
    QString hardware;

    // Build: the whole line after "ACK:".
    QString buildLine;

    bool fixedRate = false; // Fixed: the value begins with "true"
};

// Recognises one decoded reply line and takes its value apart.
TReply ParseReply(const QString& line);

// Numbers in replies: "." decimal separator, optional sign and exponent, blanks around
// allowed. Nothing else converts.
bool ParseReplyNumber(const QString& text, double& number);
bool ParseReplyWhole(const QString& text, int& number);
// Dates in replies: "DD.MM.YYYY" (one-digit day and month accepted).
QDate ParseReplyDate(const QString& text);
