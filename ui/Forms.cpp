/*
 * Creates the program's windows in a fixed order and hands the three dialogs, each parented on the
 * main form, to it. An exception thrown while a window initialises is reported and the
 * half-initialised window is still used.
 */
#include "ui/Forms.h"

#include <QtGlobal>

#include "ui/AboutDialog.h"
#include "ui/Application.h"
#include "ui/FolderDialog.h"
#include "ui/Main.h"
#include "ui/SetupDialog.h"

namespace {

// Runs the window's initialise step; whatever it throws goes to HandleException, and the window is
// returned either way so creation always continues.
template <typename Window> Window* createGuarded(Window* window, void (Window::*initialise)()) {
    try {
        (window->*initialise)();
    } catch (...) {
        HandleException(std::current_exception());
    }
    return window;
}

} // namespace

void CreateForms() {
    Q_INIT_RESOURCE(resources);
    auto* main = createGuarded(new TMainForm, &TMainForm::FormCreate);
    auto* setup = createGuarded(new TSetupDialog(main), &TSetupDialog::Initialise);
    auto* about = createGuarded(new TAboutDialog(main), &TAboutDialog::Initialise);
    auto* folder = createGuarded(new TFolderDialog(main), &TFolderDialog::Initialise);
    main->UseProgramDialogs(setup, about, folder);
}

void DestroyForms() {
    delete MainForm;
}
