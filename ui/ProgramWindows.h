#pragma once
// The program's four windows, created in their order: the main window, then the setup,
// About and path dialogs. An error raised while a window is created is shown and the
// program goes on with the window as far as it got. Ending the object frees them all.

#include <memory>

class TMainWindow;

class TProgramWindows {
  public:
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;

    TMainWindow& MainWindow() const { return *mainWindow_; }

  private:
    std::unique_ptr<TMainWindow> mainWindow_;
};
