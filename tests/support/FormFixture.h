#pragma once
// A test fixture that starts the program's windows as the program does, with an empty
// settings store and scripted dialogs, and ends them again.

#include "ui/Main.h"
#include "support/FakeDialogs.h"

#include <QSettings>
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

    TFakeDialogs dialogs;
    TMainForm* form = nullptr;
};
