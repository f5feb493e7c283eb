#pragma once
// The main window. Its handlers keep the names the program has always used; their
// definitions live in the folder of the subsystem they belong to, and the rules they call
// are plain functions there.

#include <QMainWindow>
#include <memory>

class QAction;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class TStatusBar;
class TProgBar;
class TLoggerLink;
class TQuerySequence;
class TLoggerCommands;
class TDriveRetrieval;
class TDevicePage;
class TRealTimePage;
class TTransferPage;
class TServicePage;
class TResultLists;
class TMeasurementDocument;
class QShortcut;
class TProgramSettings;
class TUpdateCheck;
class TSetupDialog;
class TAboutDialog;
class TFolderDialog;
class TMeasurementEvaluator;
class TDialogPrompts;
class TMeasurementInfoPage;
class TMemoPage;
class TGraphPage;
class TSampleTablePage;
class TMeasurementReport;
class TReadProgressPanel;

class TMainForm : public QMainWindow {
    Q_OBJECT

  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Start-up and shutdown (ui/Main.cpp).
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void Beenden1Click();

    // The program settings: separators in use, INI folder, language, service mode.
    TProgramSettings& Settings() const { return *settings_; }
    // Reads the settings store into the program settings and the window (ui/WindowSettings.cpp):
    // the language check marks and, withPosition, the window's place and size.
    void ReadSettings(bool withPosition);
    void WriteSettings(bool withPosition);

    // Language menu (ui/LanguageSwitch.cpp).
    void SwitchToEnglish();
    void SwitchToGerman();
    // Writes the translated labels again and asks the logger again from the first step.
    void RelabelForLanguage();

    // The setup, INI path and About dialogs (ui/ProgramDialogs.cpp); the window shows them
    // and takes their results over.
    void UseProgramDialogs(TSetupDialog* setup, TAboutDialog* about, TFolderDialog* folder);
    void OpenSetupDialog();
    void ChooseIniFolder();
    void ShowAbout();

    // ---- Logger ----
    // The link, the query sequence, the commands and the drive retrieval (logic/), and the
    // pages that show them; the window creates and wires them (ui/LoggerWiring.cpp).
    TLoggerLink& LoggerLink() const { return *loggerLink_; }
    TQuerySequence& QuerySequence() const { return *querySequence_; }
    TLoggerCommands& LoggerCommands() const { return *loggerCommands_; }
    TDriveRetrieval& DriveRetrieval() const { return *driveRetrieval_; }
    TDevicePage& DevicePage() const { return *devicePage_; }
    TServicePage& ServicePage() const { return *servicePage_; }
    void StartRealTime();
    void StopRealTime();

    // ---- Measurement data and files ----
    // The open measurement's document: its state, file reads, saves, file name, modified
    // flag and title.
    TMeasurementDocument& Document() const { return *document_; }
    // Opens a file as a command does (File > Open, the fetches from the logger): asks to save
    // edited memo lines first and takes the file's name only when the read succeeds.
    // Starts reading the file (after the save question); false when nothing was started.
    // The read ends with the measurement shown, or with a message and nothing changed.
    bool OpenMeasurement(const QString& fileName);
    void NewMeasurementClick();
    void OpenMeasurementClick();
    // The open dialog, starting on the logger's drive when one is known, then the read.
    void ChooseAndOpenMeasurement();
    void SaveMeasurementClick();
    void SaveMeasurementAsClick();
    void ShowReadRunning(bool running); // ui/MainStates.cpp
    // The status-bar progress of a long read, with Cancel beside it.
    TReadProgressPanel& ReadProgressPanel() const { return *readProgressPanel_; }

    // ---- Evaluation and charts ----
    // The overview curve of the open measurement; the measurement commands become usable.
    void ShowGraph();
    void EvaluateMeasurement();
    void EvaluateZoomWindow();
    void RetranslateResults();
    // The evaluation of the open measurement; its lists are what the information page and
    // the graph page's detail list show.
    TMeasurementEvaluator& Evaluator() const { return *evaluator_; }
    TResultLists& Results() const;
    TGraphPage& GraphPage() const { return *graphPage_; }
    void CopyToClipClick();

    // ---- Reports ----
    void PrintReportClick();     // prints the report on the default printer
    void ExportReportPdfClick(); // exports the report as a PDF file
    TMeasurementReport& Report() const { return *report_; }

    // ---- Firmware update (ui/FirmwareUpdate.cpp) ----
    void ConnectFirmwareUpdate();
    void CheckForFirmwareUpdate();
    // The Update command may run (the logger's firmware is known); it stays disabled while a
    // check runs.
    void AllowFirmwareUpdate(bool allowed);
    TUpdateCheck& UpdateCheck() const { return *updateCheck_; }

    // The one table of visibility and enabling changes (ui/MainStates.cpp).
    void ApplyServiceMode();
    void SetMeasurementCommandsEnabled(bool enabled);
    void ShowNoLoggerFound();
    void ShowDetached();
    void ShowAttached();
    void ShowQueryComplete();
    void ShowFixedSampleRate(bool fixed);
    void ShowFirmwareKnown();
    void ShowSerialNumberKnown(bool known);
    void ShowFactoryFieldsFree();
    void ShowBatteryKnown();
    void ShowMeasurementRead();
    void ShowMeasurementClosed();
    void ShowRealTimeEntered();
    void ShowRealTimeLeft();
    void ShowLiveValueArrived();
    bool RealTimeModeOn() const;

    // Status bar panels 0 to 4.
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;
    void RepaintStatusBar();

    // Menu.
    QMenu* Datei1{};
    QAction* Neu1{};
    QAction* ffnen1{};
    QAction* Speichern1{};
    QAction* Speichernunter1{};
    QMenu* Language1{};
    QAction* English1{};
    QAction* German1{};
    QAction* Drucken1{};
    QAction* PDFexport1{};
    QAction* Beenden1{};
    QMenu* Edit1{};
    QAction* CopyToClip{};
    QAction* Setup1{};
    QMenu* Help1{};
    QAction* Update{};
    QAction* About{};

    // Tool bar.
    QToolBar* ToolBar1{};
    QToolButton* ToolButton1{};
    QToolButton* ToolButton2{};
    QToolButton* ToolButton4{};
    QToolButton* ToolButton5{};
    QToolButton* ToolButton7{};
    QToolButton* ToolButton8{};
    void SetToolButtonVisible(QToolButton* button, bool visible);
    bool ToolButtonVisible(QToolButton* button) const;

    // Page controls and pages.
    QTabWidget* InfoControl{};
    QWidget* DeviceTab{};
    QWidget* MeasureTab{};
    QWidget* MemoSheet{};
    QTabWidget* DataControl{};
    QWidget* Graph{};
    QWidget* Table{};
    QWidget* RealTimeTab{};
    QWidget* Transfer{};
    QWidget* UVG{};
    void SetTabVisible(QTabWidget* control, QWidget* page, bool visible);
    bool TabVisible(QTabWidget* control, QWidget* page) const;


    // Status bar.
    TStatusBar* StatusBar1{};

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void CreateMenu();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateMeasurementPages(); // ui/DocumentCycle.cpp
    void Retranslate();

    // The logger's controllers and pages (ui/LoggerWiring.cpp).
    void CreateLogger();      // the controllers and the device page
    void CreateLoggerPages(); // the real-time, transfer and service pages
    void ConnectLogger();
    void ShowConnected(bool connected);
    void ShowBattery(double value);
    void ShowChartRangeUpper(double upper);
    TLoggerLink* loggerLink_{};
    TQuerySequence* querySequence_{};
    TLoggerCommands* loggerCommands_{};
    TDriveRetrieval* driveRetrieval_{};
    TDevicePage* devicePage_{};
    TRealTimePage* realTimePage_{};
    TTransferPage* transferPage_{};
    TServicePage* servicePage_{};
    TProgBar* batteryGauge_{};

    QAction* toolButtonAction(QToolButton* button) const;
    void ConnectDocument(); // ui/FileReader.cpp
    void ShowReadMeasurement(const QString& fileName);
    void ShowClosedMeasurement();
    std::unique_ptr<TDialogPrompts> prompts_;
    TMeasurementDocument* document_{};
    TMeasurementEvaluator* evaluator_{};
    TMeasurementInfoPage* infoPage_{};
    TMemoPage* memoPage_{};
    TGraphPage* graphPage_{};
    TSampleTablePage* tablePage_{};
    TMeasurementReport* report_{};
    TReadProgressPanel* readProgressPanel_{};
    QList<bool> enabledBeforeRead_; // what ShowReadRunning disabled, to give back after it
    void SwitchLanguage(const QString& code);
    void HandOverToBootLoader();
    TProgramSettings* settings_{};
    TUpdateCheck* updateCheck_{};
    bool updateAllowed_ = false;
    TSetupDialog* setupDialog_{};
    TAboutDialog* aboutDialog_{};
    TFolderDialog* folderDialog_{};
    bool shown_ = false;
    bool destroyed_ = false;
};

extern TMainForm* MainForm;
