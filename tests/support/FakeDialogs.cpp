/*
 * Message boxes and dialogs answered from scripted queues. Each call first records what it was
 * asked, then takes the front of its queue, or falls back to a default answer when the queue is
 * empty. SaveFileName shares OpenFileName's queue and record, so scripted open and save paths form
 * one list in call order.
 */
#include "support/FakeDialogs.h"

QMessageBox::StandardButton TFakeDialogs::MessageBox(QWidget*, QMessageBox::Icon icon,
                                                     const QString& caption, const QString& text,
                                                     QMessageBox::StandardButtons buttons) {
    asked.push_back({icon, caption, text});
    if (!answers.empty()) {
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    // With no scripted answer, No wins over Cancel and Cancel over Ok; for example, Yes|No|Cancel
    // gives No and Yes|Ok gives Ok.
    if (buttons & QMessageBox::No)
        return QMessageBox::No;
    if (buttons & QMessageBox::Cancel)
        return QMessageBox::Cancel;
    return QMessageBox::Ok;
}

QString TFakeDialogs::OpenFileName(QWidget*, const TFileDialogRequest& request) {
    fileRequests.push_back(request);
    if (fileNames.empty())
        return {};
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString TFakeDialogs::SaveFileName(QWidget* parent, const TFileDialogRequest& request) {
    return OpenFileName(parent, request);
}

QString TFakeDialogs::FolderName(QWidget*, const TFileDialogRequest& request) {
    folderRequests.push_back(request);
    if (folderNames.empty())
        return {};
    const QString name = folderNames.front();
    folderNames.pop_front();
    return name;
}

int TFakeDialogs::Exec(QDialog* dialog) {
    ++execCount;
    // The dialog is really shown and hidden, so its show and hide handlers run.
    dialog->show();
    const int result = onExec ? onExec(dialog) : QDialog::Rejected;
    // done() sets the result and hides the dialog, so the hide handlers run and the dialog does
    // not stay visible after Exec returns.
    dialog->done(result);
    return result;
}

int TFakeDialogs::CountAsked(const QString& text) const {
    int n = 0;
    for (const auto& m : asked)
        n += m.text == text ? 1 : 0;
    return n;
}
