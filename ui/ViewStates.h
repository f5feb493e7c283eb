#pragma once
// The one table of every visibility and enabling change of the main window. Each situation
// the program meets (attach, detach, file read, real-time mode, ...) has one function here;
// the window and its pages call these and change no visibility themselves. No timers: what
// runs in a situation is its controller's business.

#include <QList>

class QAction;
class QTabWidget;
class QToolButton;
class QWidget;
class TDevicePage;
class TMemoPage;
class TProgramSettings;
class TServicePage;
class TUpdateCheck;

class TViewStates {
  public:
    // What the table switches: the window's two tab widgets and their pages, its commands,
    // the pages' controls (through their accessors) and the battery gauge.
    struct TControls {
        QTabWidget* infoTabs{};
        QWidget* deviceTab{};
        QWidget* measurementTab{};
        QWidget* memoTab{};
        QTabWidget* dataTabs{};
        QWidget* graphTab{};
        QWidget* tableTab{};
        QWidget* passesTab{};
        QWidget* realTimeTab{};
        QWidget* transferTab{};
        QWidget* serviceTab{};
        QAction* closeFileAction{};
        QAction* openAction{};
        QAction* recentFilesMenu{}; // the File > Open recent submenu's own entry
        QAction* saveAction{};
        QAction* saveAsAction{};
        QAction* printAction{};
        QAction* pdfExportAction{};
        QAction* updateAction{};
        QToolButton* saveButton{};
        QToolButton* saveAsButton{};
        QToolButton* printButton{};
        QToolButton* pdfExportButton{};
        TDevicePage* devicePage{};
        TServicePage* servicePage{};
        TMemoPage* memoPage{};
        QWidget* batteryGauge{};
        QAction* exportMenu{}; // the File > Export submenu's own entry
        // The export commands: their files are written on a worker thread, one at a time.
        QList<QAction*> exportActions;
    };

    TViewStates(const TControls& controls, const TProgramSettings& settings,
                const TUpdateCheck& updateCheck);

    // The pages and commands as the window starts: only the device page and the graph.
    void ShowStart();
    // After the settings were read: the service pages, only the graph of the data pages, and
    // no measurement commands.
    void ShowSettingsApplied();
    void ApplyServiceMode();
    void SetMeasurementCommandsEnabled(bool enabled);
    void ShowNoLoggerFound();
    void ShowDetached();
    void ShowAttached();
    void ShowQueryComplete();
    void ShowFixedSampleRate(bool fixed);
    void ShowFirmwareKnown();
    // The Update command may run (the logger's firmware is known); it stays disabled while a
    // check runs.
    void AllowFirmwareUpdate(bool allowed);
    void ShowUpdateCheckRunning(bool running);
    void ShowSerialNumberKnown(bool known);
    void ShowFactoryFieldsFree();
    void ShowBatteryKnown();
    void ShowMeasurementRead();
    void ShowMeasurementClosed();
    void ShowRealTimeEntered();
    void ShowRealTimeLeft();
    void ShowLiveValueArrived();
    void ShowReadRunning(bool running);
    bool RealTimeModeOn() const;
    // While an export runs, no second one starts.
    void ShowExportRunning(bool running);

    // A tab page shown or hidden in its tab widget.
    static void SetTabVisible(QTabWidget* tabs, QWidget* page, bool visible);
    static bool TabVisible(const QTabWidget* tabs, const QWidget* page);
    // A tool bar button shown or hidden in its tool bar.
    static void SetToolButtonVisible(QToolButton* button, bool visible);
    static bool ToolButtonVisible(const QToolButton* button);

  private:
    void ShowGraphWithoutRealTime();
    void HideDeviceButtons();

    TControls c_;
    const TProgramSettings& settings_;
    const TUpdateCheck& updateCheck_;
    bool updateAllowed_ = false;
    QList<bool> enabledBeforeRead_; // what ShowReadRunning disabled, to give back after it
};
