/*
 * Answers the document flow's prompts with the program's dialogs, all reached through
 * UserDialogs(), so a replacement set with SetUserDialogs answers them too. A question is true
 * only when the answer is Yes or Ok. Errors go through HandleException.
 */
#include "ui/DialogPrompts.h"

#include "ui/Application.h"
#include "ui/UserDialogs.h"

#include <stdexcept>

bool TDialogPrompts::Ask(TQuestion question, const QString& caption, const QString& text) {
    switch (question) {
    case TQuestion::YesNo:
        return AskYesNo(parent_, text, caption) == QMessageBox::Yes;
    case TQuestion::OkCancel:
        return UserDialogs().MessageBox(parent_, QMessageBox::NoIcon, caption, text,
                                        QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    case TQuestion::WarningYesNo:
        return UserDialogs().MessageBox(parent_, QMessageBox::Warning, caption, text,
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    // A question value outside the three cases counts as a No.
    return false;
}

void TDialogPrompts::Inform(const QString& text) {
    // Unlike the other prompts, the information box is given no parent.
    ShowInformation(nullptr, text);
}

void TDialogPrompts::ShowError(const QString& text) {
    // The text is wrapped in a runtime_error in the local 8-bit encoding, so it is shown like any
    // error a command throws.
    HandleException(std::make_exception_ptr(std::runtime_error(text.toLocal8Bit().toStdString())));
}

QString TDialogPrompts::ChooseFileToOpen(const TFileDialogRequest& request) {
    return UserDialogs().OpenFileName(parent_, request);
}

QString TDialogPrompts::ChooseFileToSave(const TFileDialogRequest& request) {
    return UserDialogs().SaveFileName(parent_, request);
}
