#pragma once
// The main window. Its handlers keep the names the program has always used; their
// definitions live in the folder of the subsystem they belong to, and the rules they call
// are plain functions there.

#include <QMainWindow>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QLineEdit;
class TStatusBar;
class TProgBar;
class TRasterLab;
class TLoggerTransport;
class TDeviceLink;
class TResultLists;
class TMeasurementDocument;
class TMeasurementEvaluator;
class TDialogPrompts;
class TMeasurementInfoPage;
class TMemoPage;
class TGraphPage;
class TSampleTablePage;
class TMeasurementReport;
class TReadProgressPanel;
struct TDeviceInfo;
struct TTransportError;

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
    void AboutClick();

    // Settings store (ui/Ini_File.cpp).
    void ReadSettings(bool withPosition);
    void WriteSettings(bool withPosition);

    // Language (ui/Language.cpp).
    void English1Click();
    void German1Click();
    void LanguageChanged();

    // Setup and path dialogs (ui/setup.cpp, ui/Pfad.cpp).
    void Setup1Click();
    void IniPfadButtonClick();

    // ---- Device link ----
    // The link to the logger (USB, socket or simulator); the form owns it. Set it before
    // the window is shown; without one no logger is ever found.
    void UseLoggerTransport(TLoggerTransport* transport);
    TLoggerTransport* HIDCtl{};
    bool CurrentDevice() const; // a logger is attached
    void HidCtlDeviceChange();
    void HidCtlDeviceDataError(const TTransportError& Error);
    void ReleaseDevice();
    QString DeviceName(const TDeviceInfo& HidDev) const;
    void USB_Send(const QString& Str);
    void ShowRead(quint8 ReportID, const QByteArray& Data);
    void AddToHistory(const QString& Str);
    void ClearBtnClick();
    int HistoryExtent = 0; // horizontal scroll extent of the history, in pixels
    void Timer1Timer();
    void Timer3Timer();
    void AkkuTimerTimer();
    void Button5Click();
    void SetTime();
    void RealCancelClick();
    QString DeviceSerial;
    QString FirmwareVersion;
    QString HardwareVersion;
    bool FactoryTransfer = false;
    TDeviceLink* Link{}; // attachment in progress, reports waiting, clock setting time
    void ConnectDeviceLink();
    void HandleReply(const QString& r);
    void ShowBattery(double value);
    void SetChartRangeUpper(double upper);
    void DriveReply(const QString& v);
    void LastReply(const QString& v);
    // Measurement retrieval from the logger's drive (ui/Retrieval.cpp).
    void OpenLastClick();
    void OpenFlashClick();
    void DriveWaitEnded();         // the drive reply came or its time limit passed: the open dialog
    QString DriveLabel;            // first word of the volume label the logger last reported
    QString DriveLetter;           // root of the drive found carrying it; empty: none
    QString LastFileName;          // the last file as the logger named it, below its drive
    bool FetchLastPending = false; // the drive reply goes on with asking for the last file
    int DriveWaitMs = 3000;        // how long Open from device waits for the drive
    void TimeReply(const QString& s);
    void RealValueReply(const QString& v);
    void RealButtonClick();
    void SetSampleTimeButtonClick();
    void TransferSchwelleClick();
    void SetRateButtonClick();
    void TimeButtonClick();
    void SD_CheckButtonClick();
    void Button3Click();
    void Button6Click();
    void TransferButtonClick();
    void CalDateTransferClick();
    void Button15Click();
    void FreeClick();
    void GetFirmClick();
    void Button1Click();
    void Button4Click();
    void Timer2Timer();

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

    // ---- Firmware update ----
    void ConnectUpdate();
    void UpdateClick();
    bool UpdateRunning = false; // a check is waiting for the server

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

    // Separator characters in use and those of the operating system.
    QChar Decimal{'.'};
    QChar Seperator{','};
    QChar DecSave{'.'};
    QChar SepSave{','};
    bool OSSep{true};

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

    // Device page.
    QGroupBox* SetupBox{};
    QSpinBox* MinutenIO{};
    QPushButton* SetSampleTimeButton{};
    QDoubleSpinBox* Schwelle{};
    QPushButton* TransferSchwelle{};
    QLabel* SampleRateLabel{};
    QComboBox* SampleRate{};
    QPushButton* SetRateButton{};
    QPushButton* OpenLast{};
    QPushButton* OpenFlash{};
    QPushButton* RealButton{};
    QGroupBox* SystemBox{};
    QTableWidget* DeviceView{};

    // Real-time page.
    QGroupBox* RealTimeBox{};
    TRasterLab* RealValue{};
    QPushButton* RealCancel{};

    // Transfer page.
    QListWidget* HistoryListBox{};
    QPushButton* ClearBtn{};
    QPushButton* Button2{};
    QPushButton* TimeButton{};
    QPushButton* SD_CheckButton{};
    QPushButton* Button3{};
    QPushButton* Button5{};
    QPushButton* Button6{};

    // Internal page.
    QGroupBox* VersionBox{};
    QLabel* FirmLabel{};
    QLabel* HardLabel{};
    QLabel* BuildLabel{};
    QPushButton* GetFirm{};
    QPushButton* IniPfadButton{};
    QGroupBox* ClientBox{};
    QLineEdit* ClientEdit1{};
    QDateEdit* BuildDate{};
    QDateEdit* CalDate{};
    QLabel* SerialPrefix{};
    QSpinBox* SerialNumber{};
    QDoubleSpinBox* RangeIO{};
    QLineEdit* UnitIO{};
    QGroupBox* SensorRadioGroup{};
    QButtonGroup* SensorButtons{};
    QLineEdit* UserSensor{};
    QLineEdit* DoseIO{};
    QPushButton* TransferButton{};
    QPushButton* CalDateTransfer{};
    QPushButton* Button15{};
    QPushButton* Free{};
    QGroupBox* RtcBox{};
    QSpinBox* HourIO{};
    QPushButton* Button1{};
    QPlainTextEdit* Memo2{};
    QSpinBox* NumIO1{};
    QPushButton* Button4{};
    QPlainTextEdit* Memo1{};

    // Status bar.
    TStatusBar* StatusBar1{};
    TProgBar* BatteryProgressBar{};

    // Timers.
    QTimer* Timer1{};
    QTimer* Timer2{};
    QTimer* Timer3{};
    QTimer* AkkuTimer{};

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void CreateMenu();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateTimers();
    void CreateDevicePage();       // ui/DevicePage.cpp
    void CreateMeasurementPages(); // ui/DocumentCycle.cpp
    void CreateRealTimePage();     // ui/RealTimePage.cpp
    void CreateTransferPage();     // ui/TransferPage.cpp
    void CreateServicePage();      // ui/ServicePage.cpp
    void Retranslate();
    void RetranslateDevicePages();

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
    bool shown_ = false;
    bool destroyed_ = false;
};

extern TMainForm* MainForm;
