/*
 * Sends every message box and file dialog through one replaceable TUserDialogs pointer. The
 * built-in implementation creates each QMessageBox or QFileDialog on the stack and runs it modally
 * with exec, returning an empty text when a file dialog is cancelled. SetUserDialogs installs
 * another implementation, and passing null returns to the built-in one. AskYesNo, ShowInformation
 * and ShowError fix the icon, caption and buttons and call whichever implementation is current.
 */
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

namespace {

class TRealUserDialogs final : public TUserDialogs {
  public:
    QMessageBox::StandardButton MessageBox(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& caption, const QString& text,
                                           QMessageBox::StandardButtons buttons) override {
        QMessageBox box(icon, caption, text, buttons, parent);
        // exec returns the clicked standard button as an int, which maps straight back to
        // StandardButton.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    QString OpenFileName(QWidget* parent, const TFileDialogRequest& r) override {
        QFileDialog dialog(parent, r.caption, r.directory, r.filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // ExistingFile allows only one existing file to be picked, so selectedFiles holds at most
        // the single path returned.
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!r.fileName.isEmpty())
            dialog.selectFile(r.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().front();
    }

    QString SaveFileName(QWidget* parent, const TFileDialogRequest& r) override {
        QFileDialog dialog(parent, r.caption, r.directory, r.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The default suffix is added when the typed name has none, such as "report" becoming
        // "report.pdf" for the suffix "pdf".
        dialog.setDefaultSuffix(r.defaultSuffix);
        // The program asks its own overwrite question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!r.fileName.isEmpty())
            dialog.selectFile(r.fileName);
        // A cancelled dialog, or one accepted with nothing selected, gives the empty text callers
        // treat as a cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().front();
    }

    QString FolderName(QWidget* parent, const TFileDialogRequest& r) override {
        QFileDialog dialog(parent, r.caption, r.directory);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().front();
    }

    int Exec(QDialog* dialog) override { return dialog->exec(); }
};

TRealUserDialogs realDialogs;
// A static instance of the built-in implementation, so current can never be null: it starts on it
// and SetUserDialogs falls back to it.
TUserDialogs* current = &realDialogs;

} // namespace

TUserDialogs& UserDialogs() {
    return *current;
}

void SetUserDialogs(TUserDialogs* dialogs) {
    // The caller keeps ownership of dialogs and must keep it alive while it is installed; null
    // restores the built-in dialogs.
    current = dialogs ? dialogs : &realDialogs;
}

QMessageBox::StandardButton AskYesNo(QWidget* parent, const QString& text, const QString& caption) {
    return UserDialogs().MessageBox(parent, QMessageBox::Question, caption, text,
                                    QMessageBox::Yes | QMessageBox::No);
}

void ShowInformation(QWidget* parent, const QString& text) {
    UserDialogs().MessageBox(parent, QMessageBox::Information, QStringLiteral("Information"), text,
                             QMessageBox::Ok);
}

void ShowError(QWidget* parent, const QString& text) {
    UserDialogs().MessageBox(parent, QMessageBox::Critical, QStringLiteral("Lumisond"), text,
                             QMessageBox::Ok);
}
