#pragma once
// The main window: the menu, the tool bar, the two tab widgets with their pages and the
// status bar, and the wiring between the pages and the controllers that hold the program's
// state (logic/). What each situation shows or hides is the view-state table's business.

#include <QMainWindow>
#include <memory>

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;
class TAboutDialog;
class TDevicePage;
class TDialogPrompts;
class TDriveRetrieval;
class TExportCommands;
class TFirmwareUpdateView;
class TFolderDialog;
class TFolderSummaryWindow;
class TExposureAnalysis;
class TGraphPage;
class TLoggerCommands;
class TLoggerLink;
class TMeasurementDocument;
class TMeasurementEvaluator;
class TMeasurementInfoPage;
class TMeasurementReport;
class TMemoPage;
class TProgBar;
class TProgramSettings;
class TQuerySequence;
class TRecentFilesMenu;
class TReadProgressPanel;
class TRealTimePage;
class TRealTimeSession;
class TResultLists;
class TPassesPage;
class TSampleTablePage;
class TServicePage;
class TSetupDialog;
class TStatusBar;
class TTransferPage;
class TUpdateCheck;
class TViewStates;

class TMainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit TMainWindow(QWidget* parent = nullptr);
    ~TMainWindow() override;

    // The texts, the stored settings and language, and the first view states.
    void ApplyStartSettings();
    // The setup, INI path and About dialogs; the window shows them and takes their results.
    void UseProgramDialogs(TSetupDialog* setup, TAboutDialog* about, TFolderDialog* folder);

    // The controllers.
    TProgramSettings& Settings() const { return *settings_; }
    TLoggerLink& LoggerLink() const { return *loggerLink_; }
    TQuerySequence& QuerySequence() const { return *querySequence_; }
    TLoggerCommands& LoggerCommands() const { return *loggerCommands_; }
    TDriveRetrieval& DriveRetrieval() const { return *driveRetrieval_; }
    TMeasurementDocument& Document() const { return *document_; }
    TRealTimeSession& RealTimeSession() const { return *realTimeSession_; }
    // The evaluation of the open measurement; its lists are what the information page and
    // the graph page's detail list show.
    TMeasurementEvaluator& Evaluator() const { return *evaluator_; }
    TResultLists& Results() const;
    // Passes, running dose, target dose and verdict of the open measurement.
    TExposureAnalysis& Analysis() const { return *analysis_; }
    TUpdateCheck& UpdateCheck() const { return *updateCheck_; }

    // The pages and views.
    TDevicePage& DevicePage() const { return *devicePage_; }
    TServicePage& ServicePage() const { return *servicePage_; }
    TGraphPage& GraphPage() const { return *graphPage_; }
    TPassesPage& PassesPage() const { return *passesPage_; }
    TMeasurementReport& Report() const { return *report_; }
    TReadProgressPanel& ReadProgressPanel() const { return *readProgressPanel_; }
    TFirmwareUpdateView& FirmwareUpdate() const { return *firmwareUpdate_; }
    TViewStates& ViewStates() const { return *viewStates_; }

    // Opens a file as a command does (File > Open, the fetches from the logger): asks to save
    // edited memo lines first and takes the file's name only when the read succeeds. False
    // when nothing was started. The read ends with the measurement shown, or with a message
    // and nothing changed.
    bool OpenMeasurement(const QString& fileName);
    // Shows the document's measurement: the overview curve, the evaluation, the measurement
    // pages and the zoom window; the measurement commands become usable.
    void ShowMeasurement();

    // Reads the settings store into the program settings and the window: the language check
    // marks and, withPosition, the window's place and size.
    void ReadSettings(bool withPosition);
    void WriteSettings(bool withPosition);

    void OpenSetupDialog();
    void ChooseIniFolder();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A measurement file dropped on the window is opened as File > Open does.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void CreateMenu();
    void CreateToolBar();
    void CreateTabs();
    void CreateLogger();
    void CreateMeasurementPages();
    void CreateLoggerPages();
    void CreateViewStates();
    void ConnectCommands();
    void ConnectLogger();
    void ConnectQuerySequence();
    void ConnectDocument();
    void ConnectFirmwareUpdate();

    void PlaceBatteryGauge();
    void ShutDown();
    void ChooseAndOpenMeasurement();
    void OpenDroppedFiles(const QStringList& fileNames);
    void OpenMeasurementOnCommand();
    void CopySampleTable();
    void ShowReadMeasurement(const QString& fileName);
    void ShowClosedMeasurement();
    void ShowConnected(bool connected);
    void ShowBattery(double value);
    void StartRealTime();
    void StopRealTime();
    void SwitchLanguage(const QString& code);
    void RelabelForLanguage();
    void ShowAbout();
    void OpenFolderSummary();

    // Controllers.
    std::unique_ptr<TDialogPrompts> prompts_;
    TProgramSettings* settings_{};
    TMeasurementDocument* document_{};
    TMeasurementEvaluator* evaluator_{};
    TExposureAnalysis* analysis_{};
    TLoggerLink* loggerLink_{};
    TQuerySequence* querySequence_{};
    TLoggerCommands* loggerCommands_{};
    TDriveRetrieval* driveRetrieval_{};
    TUpdateCheck* updateCheck_{};

    // Menu.
    QMenu* fileMenu_{};
    QAction* closeFileAction_{};
    QAction* openAction_{};
    TRecentFilesMenu* recentFilesMenu_{};
    QAction* saveAction_{};
    QAction* saveAsAction_{};
    QMenu* languageMenu_{};
    QAction* englishAction_{};
    QAction* germanAction_{};
    QAction* printAction_{};
    QAction* pdfExportAction_{};
    QMenu* exportMenu_{};
    QAction* summariseAction_{};
    QAction* exitAction_{};
    QMenu* editMenu_{};
    QAction* copyAction_{};
    QAction* setupAction_{};
    QMenu* helpMenu_{};
    QAction* updateAction_{};
    QAction* aboutAction_{};

    // Tool bar.
    QToolBar* toolBar_{};
    QToolButton* closeFileButton_{};
    QToolButton* openButton_{};
    QToolButton* saveButton_{};
    QToolButton* saveAsButton_{};
    QToolButton* printButton_{};
    QToolButton* pdfExportButton_{};

    // Tab widgets and the containers of the pages.
    QTabWidget* infoTabs_{};
    QWidget* deviceTab_{};
    QWidget* measurementTab_{};
    QWidget* memoTab_{};
    QTabWidget* dataTabs_{};
    QWidget* graphTab_{};
    QWidget* tableTab_{};
    QWidget* passesTab_{};
    QWidget* realTimeTab_{};
    QWidget* transferTab_{};
    QWidget* serviceTab_{};

    // Pages and views.
    TDevicePage* devicePage_{};
    TRealTimePage* realTimePage_{};
    TRealTimeSession* realTimeSession_{};
    TTransferPage* transferPage_{};
    TServicePage* servicePage_{};
    TMeasurementInfoPage* infoPage_{};
    TMemoPage* memoPage_{};
    TGraphPage* graphPage_{};
    TSampleTablePage* tablePage_{};
    TPassesPage* passesPage_{};
    TMeasurementReport* report_{};
    TExportCommands* exportCommands_{};
    TReadProgressPanel* readProgressPanel_{};
    TFirmwareUpdateView* firmwareUpdate_{};
    std::unique_ptr<TViewStates> viewStates_;

    // Status bar and the battery gauge over its first panel.
    TStatusBar* statusBar_{};
    TProgBar* batteryGauge_{};

    TSetupDialog* setupDialog_{};
    TAboutDialog* aboutDialog_{};
    TFolderDialog* folderDialog_{};
    TFolderSummaryWindow* summaryWindow_{}; // made when first asked for
    bool shown_ = false;
    bool shutDown_ = false;
};
