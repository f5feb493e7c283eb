#pragma once
// A test fixture that starts the program's windows as the program does, with an empty
// settings store and scripted dialogs, and ends them again.

#include "support/FakeDialogs.h"
#include "ui/Main.h"

#include <QSettings>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class FormFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the four windows and shows the main one, as the program entry does.
    void StartProgram();
    // Closes the main window and frees the windows, as the end of the program does.
    void EndProgram();
    // Lets queued events run (the device change after start, timers due now).
    static void ProcessEvents();
    // Opens the file as File > Open does and waits until the read ended: true when it
    // completed with a measurement shown. Messages the read ended with are in dialogs.
    bool OpenAndWait(const QString& fileName);
    // Waits until a read that a command started has ended (at once when none runs).
    void WaitForRead();
    // Lets events run until done() holds or ms passed; false on the time limit.
    static bool WaitUntil(const std::function<bool()>& done, int ms = 60000);

    TFakeDialogs dialogs;
    TMainForm* form = nullptr;
};
