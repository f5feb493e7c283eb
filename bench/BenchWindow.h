#pragma once
// The program's windows for a benchmark: offscreen, with settings of their own and every
// message box answered by the test dialogs (Dialogs()), the main window shown.

#include "support/FakeDialogs.h"
#include "tests/support/PrivateSettings.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindows.h"

class TBenchWindow {
  public:
    TBenchWindow(int& argc, char** argv) : app_(argc, argv) { windows_.MainWindow().show(); }

    TMainWindow& Window() { return windows_.MainWindow(); }
    TFakeDialogs& Dialogs() { return dialogs_; }

  private:
    // Chooses the platform before the application object starts.
    struct TOffscreen {
        TOffscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
    } offscreen_;
    TPrivateSettings settings_;
    TApplication app_;
    TFakeDialogs dialogs_;
    TProgramWindows windows_;
};
