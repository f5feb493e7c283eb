#pragma once
// What the main window keeps about the link to the logger besides its controls.

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <deque>

class TDeviceLink : public QObject {
  public:
    explicit TDeviceLink(QObject* parent) : QObject(parent) {
        AttachWait.setSingleShot(true);
        AttachWait.setInterval(500);
    }

    // The pause between opening a logger and starting to talk to it. Reports and device
    // changes that arrive meanwhile wait, so everything happens in the order it would if
    // the pause blocked.
    QTimer AttachWait;
    bool ChangeWaiting = false;
    // Input reports not yet handled: those that arrived during the pause or while a report
    // handler ran the event loop.
    std::deque<QByteArray> Reports;
    bool Reading = false;
    bool Released = false;

    QDateTime ClockSetAt;           // when the computer's clock was last sent to the logger
    bool ClockCheckPending = false; // a calibration run waits for the logger's time
};

// --history: every history line also goes to standard error.
extern bool HistoryToStandardError;
