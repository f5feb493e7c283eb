#pragma once
// The program's windows with a simulated logger that can be plugged in and pulled out.

#include "logic/SimTransport.h"
#include "logic/sim/LoggerSimulator.h"
#include "support/FormFixture.h"

#include <QStringList>

class DeviceFixture : public FormFixture {
  protected:
    void TearDown() override;

    // Starts the program with the simulated USB link and no logger plugged in.
    void StartWithLink();
    // A logger that answers as the options say; plugged in when told.
    TLoggerSimulator* MakeLogger(const QString& serial, const TSimulatorOptions& options = {});
    // Plugs the logger in and waits until the attachment is complete.
    void PlugInAndWait(TLoggerSimulator* logger);
    // Hands one reply line to the program as an input report of the attached logger.
    void Receive(const QString& line);

    // Puts the query sequence at step with the given count of replies.
    void SetCounters(int step, int replyCount);

    QStringList History() const;
    int HistoryIndexOf(const QString& line) const;
    bool WaitForHistory(const QString& line, int timeoutMs);

    TSimTransport* transport = nullptr;
};
