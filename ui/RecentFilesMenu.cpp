/*
 * Keeps a fixed row of actions, one per possible recent file. On every change of the list it shows
 * as many as there are files, hides the rest and disables Clear when the list is empty. Choosing
 * an entry looks the file up again by index, drops it with a message if it is gone, and otherwise
 * emits openRequested.
 */
#include "ui/RecentFilesMenu.h"

#include "core/FileNames.h"
#include "core/Translation.h"
#include "logic/RecentFiles.h"
#include "ui/Command.h"
#include "ui/UserDialogs.h"

#include <QAction>
#include <QDir>

TRecentFilesMenu::TRecentFilesMenu(TRecentFiles& files, QWidget* parent)
    : QMenu(QStringLiteral("Open &recent"), parent), files_(files) {
    setObjectName(QStringLiteral("recentFilesMenu"));
    // A fixed set of entries, so that none is deleted while its own command runs.
    for (int i = 0; i < TRecentFiles::MaxCount; ++i) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("recentFileAction%1").arg(i + 1));
        // Each action captures only its index, so Choose reads the list as it is when the action
        // is triggered.
        connect(action, &QAction::triggered, this, Guarded([this, i] { Choose(i); }));
        addAction(action);
        fileActions_.append(action);
    }
    addSeparator();
    clearRecentFilesAction_ = new QAction(QStringLiteral("&Clear list"), this);
    clearRecentFilesAction_->setObjectName(QStringLiteral("clearRecentFilesAction"));
    connect(clearRecentFilesAction_, &QAction::triggered, &files_, &TRecentFiles::Clear);
    addAction(clearRecentFilesAction_);
    connect(&files_, &TRecentFiles::changed, this, &TRecentFilesMenu::ShowFiles);
    ShowFiles();
}

void TRecentFilesMenu::RemoveMissingFiles() {
    const QStringList missing = files_.RemoveMissing();
    if (!missing.isEmpty())
        emit missingFilesRemoved(missing);
}

void TRecentFilesMenu::ShowFiles() {
    const QStringList files = files_.Files();
    const QStringList texts = files_.MenuTexts();
    for (qsizetype i = 0; i < fileActions_.size(); ++i) {
        QAction* action = fileActions_[i];
        // With 3 files, actions 0 to 2 get the menu texts and native paths as tips; the rest are
        // hidden and emptied.
        const bool used = i < files.size();
        action->setVisible(used);
        action->setText(used ? texts[i] : QString());
        const QString path = used ? QDir::toNativeSeparators(DisplayFileName(files[i])) : QString();
        action->setStatusTip(path);
        action->setToolTip(path);
    }
    clearRecentFilesAction_->setEnabled(!files.isEmpty());
}

void TRecentFilesMenu::Choose(int index) {
    const QStringList files = files_.Files();
    // An index past the end of the current list does nothing.
    if (index >= files.size())
        return;
    const QString file = files[index];
    if (!FileNameExists(file)) {
        files_.Remove(file);
        ShowInformation(nullptr, Tr(QStringLiteral("The file \"%1\" no longer exists. It has "
                                                   "been removed from the recent files."))
                                     .arg(QDir::toNativeSeparators(DisplayFileName(file))));
        return;
    }
    emit openRequested(file);
}
