// The reader thread hands reports over one at a time, in order, and can always be stopped.

#include "logic/ReaderThread.h"
#include "logic/HidTransport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

TEST(ReaderThread, DeliversEveryReportInOrderOnTheReceiversThread) {
    constexpr int count = 3000;
    QObject receiver;
    QEventLoop loop;
    std::atomic<int> produced{0};
    std::vector<int> got;
    bool onOtherThread = false;
    int inHandler = 0;
    bool overlapped = false;
    TReaderThread reader(
        &receiver,
        [&](unsigned char* buffer, int, int&) {
            const int n = produced.load();
            if (n == count) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return 0;
            }
            buffer[0] = 0x3F;
            std::memcpy(buffer + 1, &n, sizeof n);
            produced = n + 1;
            return 64;
        },
        [&](const QByteArray& report) {
            onOtherThread |= QThread::currentThread() != receiver.thread();
            overlapped |= ++inHandler > 1;
            int n = 0;
            std::memcpy(&n, report.constData() + 1, sizeof n);
            got.push_back(n);
            --inHandler;
            if (got.size() == count)
                loop.quit();
        },
        [](int) {});
    // The event loop as the program runs it (a test wait would pause between events).
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(got.size(), std::size_t(count));
    reader.Stop();
    EXPECT_FALSE(onOtherThread);
    EXPECT_FALSE(overlapped);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(got[i], i);
}

TEST(ReaderThread, StoppingWhileTheUserInterfaceIsBusyDoesNotWaitForIt) {
    QObject receiver;
    std::atomic<int> reads{0};
    int handled = 0;
    auto reader = std::make_unique<TReaderThread>(
        &receiver,
        [&](unsigned char* buffer, int, int&) {
            ++reads;
            buffer[0] = 0x3F;
            return 64;
        },
        [&](const QByteArray&) { ++handled; }, [](int) {});
    // The reader waits for a report the event loop never gets to handle.
    while (reads.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    reader->Stop();
    reader.reset();
    EXPECT_EQ(reads.load(), 1);
    // The report still on its way is dropped.
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 0);
}

TEST(ReaderThread, ReadErrorsAreReportedAndAGoneDeviceEndsTheThread) {
    QObject receiver;
    std::atomic<int> calls{0};
    std::vector<int> errors;
    int reports = 0;
    TReaderThread reader(
        &receiver,
        [&](unsigned char* buffer, int, int& code) {
            switch (++calls) {
            case 1:
                code = EIO;
                return -1;
            case 2:
                buffer[0] = 0x3F;
                return 64;
            case 3:
                code = ENODEV;
                return -1;
            default:
                return 64; // never read: the device is gone
            }
        },
        [&](const QByteArray&) { ++reports; }, [&](int code) { errors.push_back(code); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.size() == 2; }, 3000));
    QTest::qWait(50);
    EXPECT_EQ(errors, (std::vector<int>{EIO, ENODEV}));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(calls.load(), 3);
}

TEST(HidTransport, StartsAndEndsWithoutHanging) {
    THidTransport hid;
    hid.Start();
    QTest::qWait(20);
    // No logger is plugged into the test machine; with one, it is attached and released.
    if (hid.CheckOut())
        hid.CheckIn();
    EXPECT_FALSE(hid.Attached());
    EXPECT_FALSE(hid.PluggedIn());
    TTransportError error;
    EXPECT_FALSE(hid.Write(CommandReport(QStringLiteral("GET SERIAL!")), error));
    EXPECT_FALSE(error.message.isEmpty());
}

} // namespace
