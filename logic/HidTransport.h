#pragma once
// The logger on USB: hidapi (hidraw on Linux) for the device, a libudev monitor for device
// changes, with a once-a-second enumeration where no monitor can be had.

#include "logic/Transport.h"

#include <QSet>
#include <memory>

class QSocketNotifier;
class QTimer;
class TReaderThread;
struct hid_device_;
struct udev;
struct udev_monitor;

class THidTransport : public TLoggerTransport {
    Q_OBJECT
  public:
    static constexpr std::uint16_t VendorId = 0x2047;
    static constexpr std::uint16_t ProductId = 0x09AE;

    explicit THidTransport(QObject* parent = nullptr);
    ~THidTransport() override;

    void Start() override;
    bool CheckOut() override;
    void CheckIn() override;
    bool Attached() const override { return device_ != nullptr; }
    bool PluggedIn() const override;
    TDeviceInfo Info() const override { return info_; }
    bool Write(const TReport& report, TTransportError& error) override;

  private:
    void startMonitor();
    void monitorEvent();
    void pollDevices();

    hid_device_* device_ = nullptr;
    QString path_;
    TDeviceInfo info_;
    std::unique_ptr<TReaderThread> reader_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* poll_ = nullptr;
    QSet<QString> knownPaths_;
    bool hidReady_ = false;
};

// The operating system's text for an error code.
QString SystemErrorText(int code);
