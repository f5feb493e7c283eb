#pragma once
// Scripted answers to the program's message boxes, file dialogs and modal dialogs.

#include "support/QtPrinters.h"
#include "ui/UserDialogs.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

struct TAskedMessage {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

class TFakeDialogs : public TUserDialogs {
  public:
    TFakeDialogs() { SetUserDialogs(this); }
    ~TFakeDialogs() override { SetUserDialogs(nullptr); }

    // Answers for message boxes, in order; without one the box answers No / Cancel / OK.
    std::deque<QMessageBox::StandardButton> answers;
    std::vector<TAskedMessage> asked;
    // Paths for file dialogs, in order; an empty one or none means Cancel.
    std::deque<QString> fileNames;
    std::vector<TFileDialogRequest> fileRequests;
    // Paths for folder dialogs, in order; an empty one or none means Cancel.
    std::deque<QString> folderNames;
    std::vector<TFileDialogRequest> folderRequests;
    // Runs a modal dialog: gets the shown dialog, returns its result. Without one: Rejected.
    std::function<int(QDialog*)> onExec;
    int execCount = 0;

    QMessageBox::StandardButton MessageBox(QWidget*, QMessageBox::Icon icon, const QString& caption,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons) override;
    QString OpenFileName(QWidget*, const TFileDialogRequest& request) override;
    QString SaveFileName(QWidget*, const TFileDialogRequest& request) override;
    QString FolderName(QWidget*, const TFileDialogRequest& request) override;
    int Exec(QDialog* dialog) override;

    int CountAsked(const QString& text) const;
};
