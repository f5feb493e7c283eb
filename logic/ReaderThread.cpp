/*
 * Runs read_ in a loop on its own thread and passes each report or error to the receiver's thread
 * through handOver, which queues the call and blocks until that call has run or Stop was called.
 * The stop flag and the posted/done ticket counters live in a Shared block held by shared_ptr, so
 * a queued call that runs after the reader is destroyed still locks a live mutex and only skips
 * its callback. The destructor calls Stop, so the thread is joined before the members it uses are
 * destroyed.
 */
#include "logic/ReaderThread.h"

#include <QMetaObject>
#include <cerrno>
#include <chrono>

TReaderThread::TReaderThread(QObject* receiver, ReadFunction read, ReportFunction onReport,
                             ErrorFunction onError)
    : receiver_(receiver), read_(std::move(read)), onReport_(std::move(onReport)),
      onError_(std::move(onError)), shared_(std::make_shared<Shared>()),
      thread_([this] { run(); }) {}

TReaderThread::~TReaderThread() {
    Stop();
}

void TReaderThread::Stop() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
    }
    // Wakes a handOver waiting for a queued call that the receiver's thread may not run yet, and
    // also wakes run()'s back-off wait.
    shared_->handled.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool TReaderThread::handOver(std::function<void()> call) {
    std::shared_ptr<Shared> shared = shared_;
    unsigned long long ticket = 0;
    {
        std::lock_guard lock(shared->mutex);
        if (shared->stop)
            return false;
        // Tickets count up from 1, e.g. the third call gets ticket 3 and waits until its own
        // queued call has set done to 3.
        ticket = ++shared->posted;
    }
    QMetaObject::invokeMethod(
        receiver_,
        [shared, ticket, call = std::move(call)] {
            bool stopped = false;
            {
                std::lock_guard lock(shared->mutex);
                stopped = shared->stop;
            }
            if (!stopped)
                call();
            {
                std::lock_guard lock(shared->mutex);
                shared->done = ticket;
            }
            shared->handled.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(shared->mutex);
    shared->handled.wait(lock, [&] { return shared->stop || shared->done >= ticket; });
    // Returns false after Stop, so run() returns without reading again.
    return !shared->stop;
}

void TReaderThread::run() {
    unsigned char buffer[ReportBufferSize];
    for (;;) {
        {
            std::lock_guard lock(shared_->mutex);
            if (shared_->stop)
                return;
        }
        int errorCode = 0;
        const int n = read_(buffer, static_cast<int>(sizeof buffer), errorCode);
        if (n > 0) {
            QByteArray report(reinterpret_cast<const char*>(buffer), n);
            if (!handOver([this, report] { onReport_(report); }))
                return;
        } else if (n < 0) {
            if (!handOver([this, errorCode] { onError_(errorCode); }))
                return;
            if (errorCode == ENODEV)
                return; // unplugged: the device change detaches it
            // Other errors may pass; do not spin on them.
            std::unique_lock lock(shared_->mutex);
            // Waits up to 250 ms before the next read, ending early only when Stop is called.
            shared_->handled.wait_for(lock, std::chrono::milliseconds(250),
                                      [&] { return shared_->stop; });
        }
    }
}
