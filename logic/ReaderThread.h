#pragma once
// A thread that reads input reports and hands each to the user-interface thread, waiting
// until it has been handled before reading the next, so reports arrive one at a time and in
// order. Stopping never waits for the user-interface thread: a report still on its way is
// dropped, so the thread can be joined from the user-interface thread at any moment.

#include <QByteArray>
#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TReaderThread {
  public:
    // read fills buffer and returns the number of bytes, 0 on a time-out, -1 on an error
    // (then errorCode holds the system's code; a code of "no such device" ends the thread).
    using ReadFunction = std::function<int(unsigned char* buffer, int size, int& errorCode)>;
    using ReportFunction = std::function<void(const QByteArray&)>;
    using ErrorFunction = std::function<void(int errorCode)>;

    // onReport and onError run on receiver's thread.
    TReaderThread(QObject* receiver, ReadFunction read, ReportFunction onReport,
                  ErrorFunction onError);
    ~TReaderThread();
    void Stop();

    static constexpr int ReportBufferSize = 128;

  private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable handled;
        bool stop = false;
        unsigned long long posted = 0;
        unsigned long long done = 0;
    };
    void run();
    bool handOver(std::function<void()> call);

    QObject* receiver_;
    ReadFunction read_;
    ReportFunction onReport_;
    ErrorFunction onError_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};
