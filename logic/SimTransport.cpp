/*
 * Stands in for the real transport with TLoggerSimulator objects in the same process: PlugIn and
 * Unplug edit the plugged list and queue one DeviceChange, CheckOut attaches the first plugged
 * simulator still alive and relays its reports, and Write passes each report to the attached
 * simulator's Receive. The transport holds simulators through QPointer, so one destroyed elsewhere
 * reads as null and is skipped.
 */
#include "logic/SimTransport.h"

#include "logic/sim/LoggerSimulator.h"

#include <QTimer>

TSimTransport::TSimTransport(QObject* parent) : TLoggerTransport(parent) {}

void TSimTransport::PlugIn(TLoggerSimulator* logger) {
    plugged_.append(logger);
    changed();
}

void TSimTransport::Unplug(TLoggerSimulator* logger) {
    plugged_.removeAll(logger);
    changed();
}

void TSimTransport::changed() {
    if (changeQueued_)
        return;
    changeQueued_ = true;
    // Calls in one event-loop turn find changeQueued_ set, so together they raise a single
    // DeviceChange.
    QTimer::singleShot(0, this, [this] {
        changeQueued_ = false;
        Q_EMIT DeviceChange();
    });
}

void TSimTransport::FailRead(const TTransportError& error) {
    Q_EMIT ReadError(error);
}

void TSimTransport::Start() {}

bool TSimTransport::CheckOut() {
    if (attached_)
        return true;
    for (const QPointer<TLoggerSimulator>& logger : std::as_const(plugged_)) {
        if (!logger)
            continue;
        attached_ = logger;
        // Replies travel like reports from a reader thread: queued, in order, and only
        // while this logger is the attached one.
        connect(
            logger, &TLoggerSimulator::Report, this,
            [this, from = QPointer<TLoggerSimulator>(logger)](const QByteArray& report) {
                // Reports still queued after CheckIn, or from a destroyed simulator, are dropped
                // when they arrive.
                if (from && from == attached_)
                    Q_EMIT Report(report);
            },
            Qt::QueuedConnection);
        logger->StartNoise();
        return true;
    }
    return false;
}

void TSimTransport::CheckIn() {
    if (!attached_)
        return;
    attached_->StopNoise();
    // Removes the report connection, so a later CheckOut does not connect the same logger twice.
    disconnect(attached_, nullptr, this, nullptr);
    attached_ = nullptr;
}

bool TSimTransport::PluggedIn() const {
    // An attached simulator that has since been unplugged gives false here.
    return attached_ && plugged_.contains(attached_);
}

TDeviceInfo TSimTransport::Info() const {
    if (!attached_)
        return {};
    return {QStringLiteral("Lumisond simulator"), attached_->objectName(), 0x2047, 0x09AE};
}

bool TSimTransport::Write(const TReport& report, TTransportError& error) {
    if (!attached_ || writeFailure.code != 0) {
        // Without an attached logger the error is "No device"; otherwise it is writeFailure.
        error = attached_ ? writeFailure : TTransportError{QStringLiteral("No device"), 19};
        return false;
    }
    attached_->Receive(ToByteArray(report));
    return true;
}
