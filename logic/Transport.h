#pragma once
// The link to "a logger": finds one, attaches and releases it, writes output reports and
// hands every input report to the user-interface thread, one at a time and in order.
// Implementations: USB HID (hidapi), a Unix-domain socket, and the simulator in process.

#include "core/Protocol.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>

struct TDeviceInfo {
    QString product;
    QString serial;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

struct TTransportError {
    QString message;
    std::uint32_t code = 0;
};

class TLoggerTransport : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Begins watching for loggers coming and going. (The window asks once right after it
    // is shown, so a logger plugged in before is found.)
    virtual void Start() = 0;
    // Attaches the first free logger; false when there is none (or none could be opened).
    virtual bool CheckOut() = 0;
    // Releases the attached logger; no Report arrives from it afterwards.
    virtual void CheckIn() = 0;
    virtual bool Attached() const = 0;
    // The attached logger is still plugged in.
    virtual bool PluggedIn() const = 0;
    virtual TDeviceInfo Info() const = 0;
    // Writes one output report to the attached logger, synchronously.
    virtual bool Write(const TReport& report, TTransportError& error) = 0;

  Q_SIGNALS:
    // A logger came or went somewhere in the system.
    void DeviceChange();
    // One input report of the attached logger: the report id, then the 63 bytes after it.
    void Report(const QByteArray& report);
    // Reading from the attached logger failed.
    void ReadError(const TTransportError& error);
};

// The transport the program uses: the simulator, a socket, or USB HID.
TLoggerTransport* CreateLoggerTransport(bool simulate, const QString& socketPath, QObject* parent);
