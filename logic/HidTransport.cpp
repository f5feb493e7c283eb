/*
 * Connects to the logger over hidapi and watches for devices coming and going. Start prefers a
 * libudev monitor on hidraw events, read when a QSocketNotifier sees its socket become readable;
 * when no monitor can be set up, a one-second timer enumerates every HID path instead and emits
 * DeviceChange only when that set differs. CheckOut opens the first logger that will open and
 * starts a reader thread that passes on reports and read errors. CheckIn stops that thread before
 * it closes the device, and the destructor calls CheckIn before it frees udev and hidapi.
 */
#include "logic/HidTransport.h"

#include "logic/ReaderThread.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <hidapi/hidapi.h>
#include <libudev.h>
#include <system_error>

namespace {

QString fromWide(const wchar_t* text) {
    return text ? QString::fromWCharArray(text) : QString();
}

// Paths of every HID device, or of the loggers only.
QSet<QString> enumeratePaths(std::uint16_t vendor, std::uint16_t product) {
    QSet<QString> paths;
    hid_device_info* list = hid_enumerate(vendor, product);
    for (hid_device_info* d = list; d; d = d->next)
        paths.insert(QString::fromLocal8Bit(d->path));
    hid_free_enumeration(list);
    return paths;
}

} // namespace

QString SystemErrorText(int code) {
    return QString::fromStdString(std::system_category().message(code));
}

THidTransport::THidTransport(QObject* parent) : TLoggerTransport(parent) {
    // hid_init returns 0 on success; on failure hidReady_ stays false, and CheckOut, pollDevices,
    // the polling baseline and hid_exit all leave hidapi alone.
    hidReady_ = hid_init() == 0;
}

THidTransport::~THidTransport() {
    // CheckIn runs first, so the reader thread has stopped using the handle before hid_close and
    // hid_exit.
    CheckIn();
    if (notifier_)
        notifier_->setEnabled(false);
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
    if (hidReady_)
        hid_exit();
}

void THidTransport::Start() {
    startMonitor();
    if (!monitor_) {
        // The baseline is taken now, so the first tick signals only a real change and not every
        // device present at start.
        knownPaths_ = hidReady_ ? enumeratePaths(0, 0) : QSet<QString>();
        poll_ = new QTimer(this);
        poll_->setInterval(1000);
        connect(poll_, &QTimer::timeout, this, &THidTransport::pollDevices);
        poll_->start();
    }
}

void THidTransport::startMonitor() {
    udev_ = udev_new();
    if (!udev_)
        return;
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    // All three steps must succeed, or the half-made monitor is dropped and monitor_ stays null,
    // which sends Start to polling; udev_ is kept and freed in the destructor.
    if (monitor_ &&
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) == 0 &&
        udev_monitor_enable_receiving(monitor_) == 0) {
        notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &THidTransport::monitorEvent);
        return;
    }
    if (monitor_)
        udev_monitor_unref(monitor_);
    monitor_ = nullptr;
}

void THidTransport::monitorEvent() {
    // Receiving the device takes the event off the socket, so the notifier does not fire again for
    // the same event.
    if (udev_device* d = udev_monitor_receive_device(monitor_)) {
        udev_device_unref(d);
        Q_EMIT DeviceChange();
    }
}

void THidTransport::pollDevices() {
    if (!hidReady_)
        return;
    QSet<QString> now = enumeratePaths(0, 0);
    if (now != knownPaths_) {
        knownPaths_ = std::move(now);
        Q_EMIT DeviceChange();
    }
}

bool THidTransport::CheckOut() {
    // Already attached gives true without a new enumeration; without hidapi it gives false.
    if (device_ || !hidReady_)
        return device_ != nullptr;
    hid_device_info* list = hid_enumerate(VendorId, ProductId);
    for (hid_device_info* d = list; d && !device_; d = d->next) {
        // A logger that cannot be opened is skipped without a word.
        hid_device* device = hid_open_path(d->path);
        if (!device)
            continue;
        device_ = device;
        path_ = QString::fromLocal8Bit(d->path);
        info_.product = fromWide(d->product_string);
        info_.serial = fromWide(d->serial_number);
        info_.vendorId = d->vendor_id;
        info_.productId = d->product_id;
    }
    hid_free_enumeration(list);
    if (!device_)
        return false;
    hid_device* device = device_;
    // The lambda holds the handle itself rather than device_; each read waits at most 100 ms, and
    // errno is cleared first so a failure that sets no errno is reported as EIO.
    reader_ = std::make_unique<TReaderThread>(
        this,
        [device](unsigned char* buffer, int size, int& errorCode) {
            errno = 0;
            const int n = hid_read_timeout(device, buffer, static_cast<size_t>(size), 100);
            if (n < 0)
                errorCode = errno ? errno : EIO;
            return n;
        },
        [this](const QByteArray& report) { Q_EMIT Report(report); },
        [this](int code) {
            Q_EMIT ReadError({SystemErrorText(code), std::uint32_t(code)});
        });
    return true;
}

void THidTransport::CheckIn() {
    if (reader_) {
        reader_->Stop();
        reader_.reset();
    }
    if (device_) {
        hid_close(device_);
        device_ = nullptr;
    }
    path_.clear();
    info_ = {};
}

bool THidTransport::PluggedIn() const {
    // An open handle alone is not enough: the path must still show up in a fresh enumeration of
    // the logger's ids, so an unplugged logger gives false while its handle is open.
    return device_ && enumeratePaths(VendorId, ProductId).contains(path_);
}

bool THidTransport::Write(const TReport& report, TTransportError& error) {
    if (!device_) {
        error = {SystemErrorText(ENODEV), ENODEV};
        return false;
    }
    errno = 0;
    const int n = hid_write(device_, report.data(), report.size());
    // A short write counts as a failure as well.
    if (n == static_cast<int>(report.size()))
        return true;
    const int code = errno ? errno : EIO;
    error = {SystemErrorText(code), std::uint32_t(code)};
    return false;
}
