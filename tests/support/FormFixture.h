#pragma once
// A test fixture that starts the program's windows as the program does, with an empty
// settings store and scripted dialogs, and ends them again.

#include "logic/DriveRetrieval.h"
#include "logic/LoggerCommands.h"
#include "logic/LoggerLink.h"
#include "logic/ProgramSettings.h"
#include "logic/QuerySequence.h"
#include "support/FakeDialogs.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindows.h"
#include "ui/StatusBar.h"
#include "ui/ViewStates.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <QSettings>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

// The widget, action or timer named objectName below root; throws (failing the test) when
// there is none, so that a renamed or removed control is reported by name.
template <class T> T& Find(const QObject& root, const char* objectName) {
    T* found = root.findChild<T*>(QString::fromLatin1(objectName));
    if (!found)
        throw std::runtime_error(std::string("no ") + T::staticMetaObject.className() + " named " +
                                 objectName);
    return *found;
}

class FormFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the four windows as the program entry does, without showing them.
    void CreateWindows();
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

    // A control of the main window by its object name (see Find).
    template <class T> T& Control(const char* objectName) const {
        return Find<T>(*form, objectName);
    }

    // A control of one of the window's dialogs ("setupDialog", "folderDialog", "aboutDialog").
    template <class T> T& DialogControl(const char* dialogName, const char* objectName) const {
        return Find<T>(Find<QDialog>(*form, dialogName), objectName);
    }

    TFakeDialogs dialogs;
    std::unique_ptr<TProgramWindows> windows;
    TMainWindow* form = nullptr;
};
