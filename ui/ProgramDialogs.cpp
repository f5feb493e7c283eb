// The window's side of the setup, INI path and About dialogs: what it hands them and what it
// takes over when they close.

#include "core/FormatSettings.h"
#include "core/QuerySteps.h"
#include "logic/ProgramSettings.h"
#include "logic/QuerySequence.h"
#include "ui/AboutDialog.h"
#include "ui/Command.h"
#include "ui/FolderDialog.h"
#include "ui/Main.h"
#include "ui/ServicePage.h"
#include "ui/SetupDialog.h"
#include "ui/UserDialogs.h"

#include <QPushButton>
#include <QTimer>

void TMainForm::UseProgramDialogs(TSetupDialog* setup, TAboutDialog* about, TFolderDialog* folder) {
    setupDialog_ = setup;
    aboutDialog_ = about;
    folderDialog_ = folder;
    connect(setupDialog_, &TSetupDialog::fullServiceCodeEntered, settings_,
            [this] { settings_->SetServiceMode(true); });
    connect(servicePage_->SettingsPathButton(), &QPushButton::clicked, this,
            Guarded(this, &TMainForm::ChooseIniFolder));
}

void TMainForm::OpenSetupDialog() {
    // Preselect from the pair in use, so that OK without a change keeps it.
    if (const std::optional<int> item = settings_->SeparatorItem())
        setupDialog_->SetSeparatorItem(*item);
    if (UserDialogs().Exec(setupDialog_) == QDialog::Accepted) {
        settings_->ChooseSeparatorItem(setupDialog_->SeparatorItem());
        WriteSettings(false);
        QuerySequence().RunFrom(QueryStep::WriteSeparator);
    } else {
        ReadSettings(false);
    }
    ApplyServiceMode();
}

void TMainForm::ChooseIniFolder() {
    folderDialog_->SelectFolder(settings_->IniFolder());
    if (UserDialogs().Exec(folderDialog_) == QDialog::Accepted) {
        const QString chosen = folderDialog_->SelectedFolder();
        // "OK" without a folder in the tree keeps the stored one.
        if (!chosen.isEmpty())
            settings_->SetIniFolder(chosen);
        WriteSettings(false);
    } else {
        ReadSettings(false);
    }
}

void TMainForm::ShowAbout() {
    UserDialogs().Exec(aboutDialog_);
}
