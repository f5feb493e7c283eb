/*
 * Builds the main window first, because each dialog takes it as parent and the setup dialog also
 * takes its logger commands and query sequence. It then hands the three dialogs over through
 * UseProgramDialogs. Only the main window is held here; the dialogs get it as their parent.
 */
#include "ui/ProgramWindows.h"

#include <QtGlobal>

#include "ui/AboutDialog.h"
#include "ui/Application.h"
#include "ui/FolderDialog.h"
#include "ui/MainWindow.h"
#include "ui/SetupDialog.h"

namespace {

// Runs the window's initialise step. If that throws, the exception goes to HandleException and the
// window is still returned, so construction carries on.
template <typename Window> Window* createGuarded(Window* window, void (Window::*initialise)()) {
    try {
        (window->*initialise)();
    } catch (...) {
        HandleException(std::current_exception());
    }
    return window;
}

} // namespace

TProgramWindows::TProgramWindows() {
    Q_INIT_RESOURCE(resources);
    mainWindow_.reset(createGuarded(new TMainWindow, &TMainWindow::ApplyStartSettings));
    TMainWindow* main = mainWindow_.get();
    auto* setup =
        createGuarded(new TSetupDialog(main->LoggerCommands(), main->QuerySequence(), main),
                      &TSetupDialog::Initialise);
    auto* about = createGuarded(new TAboutDialog(main), &TAboutDialog::Initialise);
    auto* folder = createGuarded(new TFolderDialog(main), &TFolderDialog::Initialise);
    main->UseProgramDialogs(setup, about, folder);
}

TProgramWindows::~TProgramWindows() = default;
