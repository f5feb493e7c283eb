#pragma once
// The window's side of the firmware update check: it starts the check with the logger's
// firmware text, shows the server's reply on the service page, asks the user at each step
// and finally hands the logger over to its boot loader.

#include <QObject>

class QWidget;
class TLoggerCommands;
class TProgramSettings;
class TServicePage;
class TUpdateCheck;

class TFirmwareUpdateView : public QObject {
    Q_OBJECT
  public:
    // Messages and questions are shown over window.
    TFirmwareUpdateView(QWidget* window, TUpdateCheck& check, TLoggerCommands& commands,
                        TServicePage& servicePage, const TProgramSettings& settings);

    // Starts a check (the Update command).
    void Start();

  private:
    void AskToInstall();
    void HandOverToBootLoader();

    QWidget* window_;
    TUpdateCheck& check_;
    TLoggerCommands& commands_;
    TServicePage& servicePage_;
    const TProgramSettings& settings_;
};
