#include "ui/Forms.h"

#include <QtGlobal>

#include "ui/Application.h"
#include "ui/Main.h"
#include "ui/Pfad.h"
#include "ui/about.h"
#include "ui/setup.h"

namespace {

template <typename Form> void createGuarded(Form* form) {
    try {
        form->FormCreate();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

} // namespace

void CreateForms() {
    Q_INIT_RESOURCE(resources);
    createGuarded(new TMainForm);
    createGuarded(new TSetupForm(MainForm));
    createGuarded(new TAboutForm(MainForm));
    createGuarded(new TPfadForm(MainForm));
}

void DestroyForms() {
    delete MainForm;
    SetupForm = nullptr;
    AboutForm = nullptr;
    PfadForm = nullptr;
}
