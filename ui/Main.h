#pragma once
// The main window. Its handlers keep the names the program has always used; their
// definitions live in the folder of the subsystem they belong to, and the rules they call
// are plain functions there.

#include <QMainWindow>

class QAction;
class TChart;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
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
struct TReportContent;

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
    // Reads a measurement file and shows it, taking over its name (true); on a missing file
    // or a file without data it says so (false). A file whose header or numbers do not
    // convert throws and changes nothing. Commands open files through OpenMeasurement.
    // The open measurement's document: its file reads, file name, modified flag and title.
    TMeasurementDocument& Document() const { return *document_; }
    // Writes the open measurement; false when the user chose not to save memo text that the
    // 8-bit file cannot hold. Throws on I/O errors; the previous file then stays whole.
    bool SaveFile(const QString& Dateiname);
    // Opens a file as a command does (File > Open, the fetches from the logger): asks to save
    // edited memo lines first and takes the file's name only when the read succeeds.
    // Starts reading the file (after the save question); false when nothing was started.
    // The read ends with the measurement shown, or with a message and nothing changed.
    bool OpenMeasurement(const QString& Dateiname);
    void CancelRead(); // Cancel next to the progress bar, Esc
    // Asks "File not saved. Save now?" when the memo was edited and saves on Yes; false when
    // the save was given up, so the caller must not replace the measurement.
    bool AskToSaveChanges();
    void Neu1Click();
    void ffnen1Click();
    // The open dialog, starting on the logger's drive when one is known, then the read.
    void ChooseAndOpenMeasurement();
    void Speichern1Click();
    void Speichernunter1Click();
    void FileMemoChange();
    void CloseMeasurement(); // Close without the save question
    void ShowDocumentTitle();
    QProgressBar* ReadProgress{};       // status-bar progress of a long read
    QPushButton* ReadCancel{};          // beside it: stops the read
    int ReadProgressDelayMs = 500;      // reads shorter than this show no progress
    void ShowReadProgress(bool shown);  // ui/MainStates.cpp
    void ShowReadRunning(bool running); // ui/MainStates.cpp

    // ---- Evaluation and charts ----
    void ShowGraph();
    void ClearGraph(); // empties both charts (closing a file)
    void Auswertung();
    void InitZoomWindow(); // places the zoom window after a measurement was read
    void ZoomAuswertung();
    void UpdateInfoViewHeader();
    // The information list and the detail list; InfoView and DetailList show them.
    TResultLists& Results() const { return *results_; }
    void CopyToClipClick();
    void RChart1CrossHairMove();
    void RChart1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void RChart1MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void RChart1MouseMoveInChart(bool InChart, Qt::KeyboardModifiers Shift, double rMousePosX,
                                 double rMousePosY);
    void RChart2ZoomPan();
    void RChart2MouseMoveInChart(bool InChart, Qt::KeyboardModifiers Shift, double rMousePosX,
                                 double rMousePosY);
    void RChart2MouseLeave();
    void FormMouseWheel(int WheelDelta);
    bool WindowDragging = false; // a middle-button drag of the zoom window is in progress
    double DragStartX = 0;       // world x where the current drag step started
    bool InChart = false;        // the pointer was last seen inside the zoom chart's plot area
    double InChartX = 0;         // last pointer position there, in world units
    double InChartY = 0;

    // ---- Reports ----
    void ConnectReports();
    void Drucken1Click();   // prints the report on the default printer
    void PDFexport1Click(); // exports the report as a PDF file
    // Funktion 0 prints, 2 exports a PDF file; the report is made anew from the lists, the
    // charts and the memo lines.
    void Bericht(int Funktion);
    // The report's request for a variable's value; a name it does not know leaves Value.
    void frxReport1GetValue(const QString& VarName, QString& Value);
    // The logo, the charts, a fresh copy of the memo lines and the variables; throws when
    // the logo cannot be read.
    TReportContent ReportContent();
    QStringList MemoList;  // the memo lines of the last report that had some
    int MemoDataRecNo = 0; // the memo line the report is printing, from 0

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

    // Measurement and memo pages.
    QTableWidget* InfoView{};
    QPlainTextEdit* FileMemo{};

    // Graph page.
    TChart* RChart1{};
    QGroupBox* DetailsBox{};
    TChart* RChart2{};
    QTableWidget* DetailList{};

    // Table page.
    QTableView* RL{};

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
    void CreateMeasurePages(); // ui/MeasurePages.cpp
    void CreateGraphPage();    // ui/GraphPage.cpp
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
    void ShowResultLists();
    TResultLists* results_{};
    void ConnectDocument(); // ui/FileReader.cpp
    void ShowReadMeasurement(const QString& fileName);
    void ShowReadStep(int percent);
    TMeasurementDocument* document_{};
    QShortcut* cancelReadKey_{};
    qint64 readStartedMs_ = 0;      // steady clock when the running read started
    QList<bool> enabledBeforeRead_; // what ShowReadRunning disabled, to give back after it
    bool SaveBeforeShutdown();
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
    bool shutdownAsked_ = false;
};

extern TMainForm* MainForm;
