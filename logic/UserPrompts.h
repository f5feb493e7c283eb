#pragma once
// The questions, messages and file choices the program's document flow puts to the user.
// The window answers them with its dialogs; tests answer them with scripted answers.

#include <QString>

// What a file dialog starts with.
struct TFileDialogRequest {
    QString caption;
    QString directory;
    QString fileName;
    QString filter;
    QString defaultSuffix;
};

class TUserPrompts {
  public:
    enum class TQuestion {
        YesNo,        // a question with Yes and No
        OkCancel,     // a plain box with OK and Cancel
        WarningYesNo, // a warning with Yes and No
    };

    virtual ~TUserPrompts() = default;
    // True when the user answered Yes or OK.
    virtual bool Ask(TQuestion question, const QString& caption, const QString& text) = 0;
    virtual void Inform(const QString& text) = 0;
    virtual void ShowError(const QString& text) = 0;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString ChooseFileToOpen(const TFileDialogRequest& request) = 0;
    virtual QString ChooseFileToSave(const TFileDialogRequest& request) = 0;
};
