#pragma once
// Simulated loggers in the program's own process (--simulate, and the tests): plugging one
// in or pulling it out raises a device change like a real one.

#include "logic/Transport.h"
#include "logic/sim/LoggerSimulator.h"

#include <QList>
#include <QPointer>

class TSimTransport : public TLoggerTransport {
    Q_OBJECT
  public:
    explicit TSimTransport(QObject* parent = nullptr);

    // Plugs a logger in (the transport does not own it) / pulls one out. Changes made in
    // one go raise one device change.
    void PlugIn(TLoggerSimulator* logger);
    void Unplug(TLoggerSimulator* logger);
    TLoggerSimulator* AttachedLogger() const { return attached_; }

    // Writes fail with this error while set (code 0: writes succeed).
    TTransportError writeFailure;
    // Hands a read error to the program as the USB reader would.
    void FailRead(const TTransportError& error);

    void Start() override;
    bool CheckOut() override;
    void CheckIn() override;
    bool Attached() const override { return attached_ != nullptr; }
    bool PluggedIn() const override;
    TDeviceInfo Info() const override;
    bool Write(const TReport& report, TTransportError& error) override;

  private:
    void changed();

    QList<QPointer<TLoggerSimulator>> plugged_;
    QPointer<TLoggerSimulator> attached_;
    bool changeQueued_ = false;
};
