#pragma once
// Every message box, file dialog and modal dialog of the program goes through this seam,
// so that tests can answer them without hunting for modal windows.

#include "logic/UserPrompts.h"

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

class TUserDialogs {
  public:
    virtual ~TUserDialogs() = default;
    virtual QMessageBox::StandardButton MessageBox(QWidget* parent, QMessageBox::Icon icon,
                                                   const QString& caption, const QString& text,
                                                   QMessageBox::StandardButtons buttons) = 0;
    // Return the chosen path, or an empty text when the user cancelled.
    virtual QString OpenFileName(QWidget* parent, const TFileDialogRequest& request) = 0;
    virtual QString SaveFileName(QWidget* parent, const TFileDialogRequest& request) = 0;
    // An existing folder (request.caption, request.directory), or an empty text.
    virtual QString FolderName(QWidget* parent, const TFileDialogRequest& request) = 0;
    // Shows a dialog modally and returns its result code.
    virtual int Exec(QDialog* dialog) = 0;
};

// The dialogs in use: the real ones unless a test installed its own.
TUserDialogs& UserDialogs();
void SetUserDialogs(TUserDialogs* dialogs);

// Short forms of the message boxes the program shows.
QMessageBox::StandardButton AskYesNo(QWidget* parent, const QString& text, const QString& caption);
void ShowInformation(QWidget* parent, const QString& text);
void ShowError(QWidget* parent, const QString& text);
