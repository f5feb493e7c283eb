#pragma once
// The user prompts of the document flow, answered with the program's dialogs.

#include "logic/UserPrompts.h"

class QWidget;

class TDialogPrompts final : public TUserPrompts {
  public:
    // File dialogs open over parent.
    explicit TDialogPrompts(QWidget* parent) : parent_(parent) {}

    bool Ask(TQuestion question, const QString& caption, const QString& text) override;
    void Inform(const QString& text) override;
    void ShowError(const QString& text) override;
    QString ChooseFileToOpen(const TFileDialogRequest& request) override;
    QString ChooseFileToSave(const TFileDialogRequest& request) override;

  private:
    QWidget* parent_;
};
