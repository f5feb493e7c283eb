#pragma once
// The main window. Its handlers keep the names the program has always used; their
// definitions live in the folder of the subsystem they belong to, and the rules they call
// are plain functions there.

#include <QMainWindow>

class QAction;
class QCheckBox;
class QComboBox;
class QCustomPlot;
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
class QTableView;
class QTableWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QLineEdit;
class TStatusBar;
class TProgBar;
class TRasterLab;

class TMainForm : public QMainWindow {
    Q_OBJECT

  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Start-up and shutdown (app/Main.cpp).
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void Beenden1Click();
    void AboutClick();

    // Settings store (app/Ini_File.cpp).
    void ReadSettings(bool withPosition);
    void WriteSettings(bool withPosition);

    // Language (app/Language.cpp).
    void English1Click();
    void German1Click();
    void LanguageChanged();

    // Setup and path dialogs (app/setup.cpp, app/Pfad.cpp).
    void Setup1Click();
    void IniPfadButtonClick();

    // ---- Device link (device/) ----
    void HidCtlDeviceChange();
    void ReleaseDevice();
    void RealCancelClick();

    // ---- Measurement data and files (measurement/) ----
    void SaveFile(const QString& Dateiname);

    // ---- Evaluation and charts (evaluation/) ----
    void ShowGraph();
    void Auswertung();
    void InitZoomWindow(); // places the zoom window after a measurement was read
    void ZoomAuswertung();
    void UpdateInfoViewHeader();

    // The one table of visibility and enabling changes (app/MainStates.cpp).
    void ApplyServiceMode();
    void SetMeasurementCommandsEnabled(bool enabled);
    void ShowNoLoggerFound();
    void ShowDetached();
    void ShowAttached();
    void ShowQueryComplete();
    void ShowFixedSampleRate(bool fixed);
    void ShowFirmwareKnown();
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

    // Measurement and memo pages.
    QTableWidget* InfoView{};
    QPlainTextEdit* FileMemo{};

    // Graph page.
    QCustomPlot* RChart1{};
    QGroupBox* DetailsBox{};
    QCustomPlot* RChart2{};
    QTableWidget* DetailList{};

    // Table page.
    QTableView* RL{};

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
    void CreateDevicePage();     // device/DevicePage.cpp
    void CreateMeasurePages();   // measurement/MeasurePages.cpp
    void CreateGraphPage();      // evaluation/GraphPage.cpp
    void CreateRealTimePage();   // device/RealTimePage.cpp
    void CreateTransferPage();   // device/TransferPage.cpp
    void CreateServicePage();    // device/ServicePage.cpp
    void Retranslate();
    void RetranslateDevicePages();

    QAction* toolButtonAction(QToolButton* button) const;
    bool shown_ = false;
    bool destroyed_ = false;
};

extern TMainForm* MainForm;
