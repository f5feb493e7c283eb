/*
 * Builds the program's main window and wires the logger, the measurement document and the update
 * check to its pages. The constructor first makes the non-visual objects (prompts, document,
 * evaluator, analysis, settings), then the menus, toolbar, tabs and pages, and only then hands
 * every control to TViewStates, which enables and shows them per state. The Connect* methods then
 * route signals: logger link and query sequence replies go to the device, service and real-time
 * pages, and document read signals go to the views. A file read runs in the document; only a
 * completed read is taken over in ShowReadMeasurement. ShutDown runs once, from closeEvent or the
 * destructor.
 */
#include "ui/MainWindow.h"

#include "core/FileNames.h"
#include "core/FormatSettings.h"
#include "core/Formats.h"
#include "core/QuerySteps.h"
#include "core/TableText.h"
#include "logic/DriveRetrieval.h"
#include "logic/DroppedFiles.h"
#include "logic/ExposureAnalysis.h"
#include "logic/Language.h"
#include "logic/LoggerCommands.h"
#include "logic/LoggerLink.h"
#include "logic/MeasurementDocument.h"
#include "logic/MeasurementEvaluator.h"
#include "logic/ProgramSettings.h"
#include "logic/QuerySequence.h"
#include "logic/RealTimeSession.h"
#include "logic/RecentFiles.h"
#include "logic/ResultLists.h"
#include "logic/UpdateCheck.h"
#include "ui/AboutDialog.h"
#include "ui/Application.h"
#include "ui/Command.h"
#include "ui/DevicePage.h"
#include "ui/DialogPrompts.h"
#include "ui/ExportCommands.h"
#include "ui/FirmwareUpdateView.h"
#include "ui/FolderDialog.h"
#include "ui/FolderSummaryWindow.h"
#include "ui/GraphPage.h"
#include "ui/MeasurementInfoPage.h"
#include "ui/MeasurementReport.h"
#include "ui/MemoPage.h"
#include "ui/PassesPage.h"
#include "ui/ProgBar.h"
#include "ui/ReadProgressPanel.h"
#include "ui/RealTimePage.h"
#include "ui/RecentFilesMenu.h"
#include "ui/SampleTablePage.h"
#include "ui/ServicePage.h"
#include "ui/SetupDialog.h"
#include "ui/StatusBar.h"
#include "ui/TransferPage.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"
#include "ui/ViewStates.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <new>
#include <stdexcept>

namespace {

// Creates an action owned by parent; the hint serves as both tooltip and status tip, and an empty
// icon or shortcut leaves that property unset. An icon name such as "open" becomes the resource
// path ":/icons/open.svg".
QAction* makeAction(QObject* parent, const char* name, const QString& caption, const QString& hint,
                    const QString& icon = {}, const QKeySequence& shortcut = {}) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    }
    if (!icon.isEmpty())
        a->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

// The page fills its container.
template <class Page> Page* placeIn(QWidget* container, Page* page) {
    // The layout is installed on the container by its constructor; zero margins make the page fill
    // it, and returning the page lets callers assign the member in the same expression.
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    return page;
}

// Converts the message to the local 8-bit encoding for std::runtime_error; being noreturn, callers
// need nothing after the call, and whatever catches it (such as HandleException) reports the text.
[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toLocal8Bit().toStdString());
}

// The override cursor calls are made only when the running application is a QApplication; with any
// other core application instance this returns false and the cursor is left alone.
bool withWaitCursor() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

TMainWindow::TMainWindow(QWidget* parent) : QMainWindow(parent) {
    // The prompts exist before the document and the real-time session, which both keep a reference
    // to them.
    prompts_ = std::make_unique<TDialogPrompts>(this);
    document_ = new TMeasurementDocument(*prompts_, this);
    evaluator_ = new TMeasurementEvaluator(*document_, this);
    analysis_ = new TExposureAnalysis(*document_, this);
    // Settings must exist before CreateMenu, which builds the recent files menu from them.
    settings_ = new TProgramSettings(this);
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Lumisond"));
    setMinimumSize(800, 660);
    resize(800, 660);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Enables dragEnterEvent and dropEvent, which open a dropped measurement.
    setAcceptDrops(true);

    // The order matters: CreateMenu makes exportMenu_ for the export commands, CreateTabs makes
    // the empty tab containers the pages are put in, and CreateLogger makes the logger commands
    // the logger pages need.
    CreateMenu();
    CreateToolBar();
    CreateTabs();
    CreateLogger();
    CreateMeasurementPages();
    CreateLoggerPages();
    statusBar_ = new TStatusBar(this);
    setStatusBar(statusBar_);
    readProgressPanel_ = new TReadProgressPanel(this, *document_);
    updateCheck_ = new TUpdateCheck(this);
    // Needs servicePage_ from CreateLoggerPages and updateCheck_ from the line above, so it cannot
    // move earlier.
    firmwareUpdate_ =
        new TFirmwareUpdateView(this, *updateCheck_, *loggerCommands_, *servicePage_, *settings_);
    // TViewStates takes pointers to every control, so it is made only after all of them and the
    // export commands exist.
    CreateViewStates();

    // Connections come after viewStates_ exists, because many handlers call it.
    ConnectCommands();
    ConnectLogger();
    ConnectQuerySequence();
    ConnectDocument();
    ConnectFirmwareUpdate();
    viewStates_->ShowStart();
}

TMainWindow::~TMainWindow() {
    // ShutDown is guarded by shutDown_, so this does nothing when closeEvent already ran it.
    ShutDown();
}

void TMainWindow::CreateMenu() {
    QMenuBar* bar = menuBar();
    fileMenu_ = bar->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("fileMenu"));
    // Close file is bound to Ctrl+N and runs the document's New, which leaves an empty document.
    closeFileAction_ = makeAction(this, "closeFileAction", QStringLiteral("&Close file"),
                                  QStringLiteral("Close file"), QStringLiteral("close"),
                                  QKeySequence(Qt::CTRL | Qt::Key_N));
    openAction_ = makeAction(this, "openAction", QStringLiteral("&Open"), QStringLiteral("Open"),
                             QStringLiteral("open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAction_ = makeAction(this, "saveAction", QStringLiteral("&Save"), QStringLiteral("Save"),
                             QStringLiteral("save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction_ = makeAction(this, "saveAsAction", QStringLiteral("Save &as..."),
                               QStringLiteral("Save as"), QStringLiteral("saveas"));
    printAction_ =
        makeAction(this, "printAction", QStringLiteral("&Print"), QStringLiteral("Print"),
                   QStringLiteral("print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    pdfExportAction_ = makeAction(this, "pdfExportAction", QStringLiteral("P&DF export"),
                                  QStringLiteral("PDF export"), QStringLiteral("pdf"));
    summariseAction_ = makeAction(this, "summariseAction", QStringLiteral("Summarise a folder…"),
                                  QStringLiteral("Summarise a folder"));
    // Exit has no hint, so it shows no tooltip or status tip.
    exitAction_ = makeAction(this, "exitAction", QStringLiteral("E&xit"), {},
                             QStringLiteral("exit"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    englishAction_ = makeAction(this, "englishAction", QStringLiteral("English"), {});
    germanAction_ = makeAction(this, "germanAction", QStringLiteral("German"), {});
    // A QActionGroup is exclusive by default, so checking one language unchecks the other.
    auto* languages = new QActionGroup(this);
    for (QAction* a : {englishAction_, germanAction_}) {
        a->setCheckable(true);
        languages->addAction(a);
    }
    // English stays checked only until ApplyStartSettings or ReadSettings sets the stored
    // language.
    englishAction_->setChecked(true);

    fileMenu_->addAction(closeFileAction_);
    fileMenu_->addAction(openAction_);
    // The recent files menu reads the list owned by the settings, which is why settings_ is
    // created first in the constructor.
    recentFilesMenu_ = new TRecentFilesMenu(settings_->RecentFiles(), fileMenu_);
    fileMenu_->addMenu(recentFilesMenu_);
    fileMenu_->addSeparator();
    fileMenu_->addAction(saveAction_);
    fileMenu_->addAction(saveAsAction_);
    fileMenu_->addSeparator();
    languageMenu_ = fileMenu_->addMenu(QStringLiteral("Language"));
    languageMenu_->setObjectName(QStringLiteral("languageMenu"));
    languageMenu_->addAction(englishAction_);
    languageMenu_->addAction(germanAction_);
    fileMenu_->addAction(printAction_);
    fileMenu_->addAction(pdfExportAction_);
    // Left empty here; TExportCommands fills it in CreateMeasurementPages.
    exportMenu_ = fileMenu_->addMenu(QStringLiteral("&Export"));
    exportMenu_->setObjectName(QStringLiteral("exportMenu"));
    fileMenu_->addAction(summariseAction_);
    fileMenu_->addSeparator();
    fileMenu_->addAction(exitAction_);

    editMenu_ = bar->addMenu(QStringLiteral("&Edit"));
    editMenu_->setObjectName(QStringLiteral("editMenu"));
    copyAction_ = makeAction(this, "copyAction", QStringLiteral("&Copy"), {}, {},
                             QKeySequence(Qt::CTRL | Qt::Key_C));
    // The table copy must not steal Ctrl+C from the memo or other text fields.
    copyAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    editMenu_->addAction(copyAction_);

    setupAction_ = makeAction(this, "setupAction", QStringLiteral("Set&up"), {});
    // Setup is a bare action on the menu bar rather than a menu.
    bar->addAction(setupAction_);

    helpMenu_ = bar->addMenu(QStringLiteral("&Help"));
    helpMenu_->setObjectName(QStringLiteral("helpMenu"));
    updateAction_ =
        makeAction(this, "updateAction", QStringLiteral("Check for firmware update..."), {});
    aboutAction_ = makeAction(this, "aboutAction", QStringLiteral("&About Lumisond"), {});
    helpMenu_->addAction(updateAction_);
    helpMenu_->addSeparator();
    helpMenu_->addAction(aboutAction_);
}

void TMainWindow::CreateToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    // The toolbar is fixed in place and cannot be hidden: its toggle action is disabled and the
    // window offers no context menu for it.
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setFixedHeight(30);
    toolBar_->setIconSize(QSize(24, 24));
    toolBar_->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    setContextMenuPolicy(Qt::NoContextMenu);

    // Each button shows its action, so enabling, disabling or relabelling the action changes the
    // button too; the member pointer is set through the reference.
    auto addButton = [this](QToolButton*& button, const char* name, QAction* action) {
        button = new QToolButton(toolBar_);
        button->setObjectName(QString::fromLatin1(name));
        button->setDefaultAction(action);
        button->setFixedSize(31, 30);
        button->setAutoRaise(true);
        toolBar_->addWidget(button);
    };
    // A fixed 8-pixel widget serves as the separator between button groups.
    auto addSeparator = [this] {
        auto* gap = new QWidget(toolBar_);
        gap->setFixedWidth(8);
        toolBar_->addWidget(gap);
    };
    addButton(closeFileButton_, "closeFileButton", closeFileAction_);
    addButton(openButton_, "openButton", openAction_);
    addSeparator();
    addButton(saveButton_, "saveButton", saveAction_);
    addButton(saveAsButton_, "saveAsButton", saveAsAction_);
    addSeparator();
    addButton(printButton_, "printButton", printAction_);
    addButton(pdfExportButton_, "pdfExportButton", pdfExportAction_);
}

void TMainWindow::CreateTabs() {
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    infoTabs_ = new QTabWidget(central);
    infoTabs_->setObjectName(QStringLiteral("infoTabs"));
    // The information tabs keep 295 pixels; the data tabs get stretch factor 1 and take all the
    // remaining width.
    infoTabs_->setFixedWidth(295);
    dataTabs_ = new QTabWidget(central);
    dataTabs_->setObjectName(QStringLiteral("dataTabs"));
    row->addWidget(infoTabs_);
    row->addWidget(dataTabs_, 1);
    setCentralWidget(central);

    // Each tab starts as an empty container widget; the pages are put into it later, either by
    // placeIn or by page constructors that take the container as parent.
    auto addPage = [](QTabWidget* tabs, QWidget*& page, const char* name, const QString& caption) {
        page = new QWidget(tabs);
        page->setObjectName(QString::fromLatin1(name));
        tabs->addTab(page, caption);
    };
    addPage(infoTabs_, deviceTab_, "deviceTab", QStringLiteral("&Device"));
    addPage(infoTabs_, measurementTab_, "measurementTab", QStringLiteral("Me&asurement"));
    addPage(infoTabs_, memoTab_, "memoTab", QStringLiteral("&Memo"));
    addPage(dataTabs_, graphTab_, "graphTab", QStringLiteral("Graph"));
    addPage(dataTabs_, tableTab_, "tableTab", QStringLiteral("Table"));
    addPage(dataTabs_, passesTab_, "passesTab", QStringLiteral("Passes"));
    addPage(dataTabs_, realTimeTab_, "realTimeTab", QStringLiteral("Real-Time Measurement"));
    addPage(dataTabs_, transferTab_, "transferTab", QStringLiteral("Transfer"));
    addPage(dataTabs_, serviceTab_, "serviceTab", QStringLiteral("Internal ONLY"));
}

void TMainWindow::CreateLogger() {
    // The link is made first; the sequence works on it, and commands and drive retrieval use both,
    // so the construction order follows these dependencies.
    loggerLink_ = new TLoggerLink(this);
    querySequence_ = new TQuerySequence(*loggerLink_, this);
    loggerCommands_ = new TLoggerCommands(*loggerLink_, *querySequence_, this);
    driveRetrieval_ = new TDriveRetrieval(*loggerLink_, *querySequence_, this);
    realTimeSession_ = new TRealTimeSession(*querySequence_, *prompts_, *settings_, this);
    // Relies on deviceTab_, which CreateTabs made before this runs.
    devicePage_ = placeIn(deviceTab_, new TDevicePage(*loggerCommands_, deviceTab_));
    // The gauge starts hidden with the window as parent; PlaceBatteryGauge moves it onto the
    // status bar on the first show.
    batteryGauge_ = new TProgBar(this);
    batteryGauge_->setObjectName(QStringLiteral("batteryGauge"));
    batteryGauge_->setVisible(false);
}

void TMainWindow::CreateMeasurementPages() {
    // The decimal lambdas read the settings on each call, so a separator changed later is picked
    // up without rebuilding the pages.
    infoPage_ = new TMeasurementInfoPage(measurementTab_, evaluator_->Lists(), *analysis_,
                                         [this] { return Settings().Decimal(); });
    memoPage_ = new TMemoPage(memoTab_, *document_);
    graphPage_ =
        new TGraphPage(graphTab_, *document_, *evaluator_, [this] { return Settings().Decimal(); });
    tablePage_ = new TSampleTablePage(tableTab_, document_->Table());
    passesPage_ = new TPassesPage(passesTab_, *analysis_, [this] { return Settings().Decimal(); });
    // Choosing a pass on the passes page shows that window on the graph page.
    connect(passesPage_, &TPassesPage::passChosen, graphPage_, &TGraphPage::ShowWindow);
    graphPage_->SetAnalysis(*analysis_);
    // The report prints from the graph page, so that page is made first.
    report_ = new TMeasurementReport(this, *document_, evaluator_->Lists(), *graphPage_);
    report_->SetAnalysis(analysis_);
    // Adds the export actions to exportMenu_ created in CreateMenu.
    exportCommands_ = new TExportCommands(exportMenu_, this, *document_, *graphPage_);
}

void TMainWindow::CreateLoggerPages() {
    // These pages fill their tabs through placeIn; the measurement pages above place themselves in
    // their tab instead.
    realTimePage_ = placeIn(realTimeTab_, new TRealTimePage(realTimeTab_, *realTimeSession_));
    transferPage_ = placeIn(transferTab_, new TTransferPage(*loggerCommands_, transferTab_));
    servicePage_ = placeIn(serviceTab_, new TServicePage(*loggerCommands_, serviceTab_));
}

void TMainWindow::CreateViewStates() {
    // Collects every control whose enabled or visible state depends on program state into one
    // struct for TViewStates.
    TViewStates::TControls c;
    c.infoTabs = infoTabs_;
    c.deviceTab = deviceTab_;
    c.measurementTab = measurementTab_;
    c.memoTab = memoTab_;
    c.dataTabs = dataTabs_;
    c.graphTab = graphTab_;
    c.tableTab = tableTab_;
    c.passesTab = passesTab_;
    c.realTimeTab = realTimeTab_;
    c.transferTab = transferTab_;
    c.serviceTab = serviceTab_;
    c.closeFileAction = closeFileAction_;
    c.openAction = openAction_;
    // Submenus are passed as their menu actions, so the whole entry can be disabled at once.
    c.recentFilesMenu = recentFilesMenu_->menuAction();
    c.saveAction = saveAction_;
    c.saveAsAction = saveAsAction_;
    c.printAction = printAction_;
    c.pdfExportAction = pdfExportAction_;
    c.updateAction = updateAction_;
    c.saveButton = saveButton_;
    c.saveAsButton = saveAsButton_;
    c.printButton = printButton_;
    c.pdfExportButton = pdfExportButton_;
    c.devicePage = devicePage_;
    c.servicePage = servicePage_;
    c.memoPage = memoPage_;
    c.batteryGauge = batteryGauge_;
    c.exportMenu = exportMenu_->menuAction();
    // The export actions are held separately, so their state can be set apart from the export
    // menu's own entry.
    c.exportActions = exportCommands_->Actions();
    viewStates_ = std::make_unique<TViewStates>(c, *settings_, *updateCheck_);
}

// The menu's commands; the tool buttons run the same actions.
void TMainWindow::ConnectCommands() {
    // Every menu action is connected through Guarded around its handler; the generic lambda
    // accepts any callable handler.
    const auto run = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, Guarded(handler));
    };
    // Close file empties the document through New; the views follow from the document's closed
    // signal.
    run(closeFileAction_, [this] { document_->New(); });
    run(openAction_, [this] { OpenMeasurementOnCommand(); });
    run(saveAction_, [this] { document_->Save(); });
    run(saveAsAction_, [this] { document_->SaveAs(); });
    run(printAction_, [this] { report_->Print(); });
    run(pdfExportAction_, [this] { report_->ExportPdf(); });
    // Exit goes through close(), so closeEvent with its memo check and the shutdown steps runs as
    // for any other close.
    run(exitAction_, [this] { close(); });
    run(englishAction_, [this] { SwitchLanguage(QStringLiteral("en")); });
    run(germanAction_, [this] { SwitchLanguage(QStringLiteral("de")); });
    run(copyAction_, [this] { CopySampleTable(); });
    run(setupAction_, [this] { OpenSetupDialog(); });
    run(updateAction_, [this] { firmwareUpdate_->Start(); });
    run(aboutAction_, [this] { ShowAbout(); });
    run(summariseAction_, [this] { OpenFolderSummary(); });

    // The recent files: missing ones leave the list when the File menu opens, with a note.
    connect(fileMenu_, &QMenu::aboutToShow, recentFilesMenu_,
            &TRecentFilesMenu::RemoveMissingFiles);
    // Each removed path is shortened to its display file name and the names are joined with ", ";
    // the note stays in the status bar for 10 seconds.
    connect(recentFilesMenu_, &TRecentFilesMenu::missingFilesRemoved, this,
            [this](const QStringList& fileNames) {
                QStringList names;
                for (const QString& name : fileNames)
                    names.append(DisplayFileName(QFileInfo(name).fileName()));
                statusBar_->showMessage(
                    tr("Removed from the recent files, as they no longer exist: %1")
                        .arg(names.join(QStringLiteral(", "))),
                    10000);
            });
    connect(recentFilesMenu_, &TRecentFilesMenu::openRequested, this,
            [this](const QString& fileName) {
                // An error opening a recent file is reported by HandleException rather than left
                // to propagate out of the signal.
                try {
                    OpenMeasurement(fileName);
                } catch (...) {
                    HandleException(std::current_exception());
                }
            });

    // File > Export: the files are written on a worker thread, one export at a time.
    connect(exportCommands_, &TExportCommands::exportRunningChanged, this,
            [this](bool running) { viewStates_->ShowExportRunning(running); });
    // The export commands pick both the note and how long it stays.
    connect(
        exportCommands_, &TExportCommands::statusNote, this,
        [this](const QString& text, int timeoutMs) { statusBar_->showMessage(text, timeoutMs); });
}

void TMainWindow::ConnectLogger() {
    TLoggerLink* link = loggerLink_;
    connect(link, &TLoggerLink::historyLine, transferPage_, &TTransferPage::AddHistoryLine);
    connect(link, &TLoggerLink::historyCleared, transferPage_, &TTransferPage::ClearHistory);
    // A reply failure from the link is reported the same way as errors thrown by commands.
    connect(link, &TLoggerLink::replyFailed, this, &HandleException);
    // On attach, panel 2 gets the connection text and panel 3 the serial, for example " (#123)"
    // for serial 123; update and repaint make the text show at once, and the sequence starts only
    // after the views show the attached state.
    connect(link, &TLoggerLink::attached, this, [this](const QString& serial) {
        ShowConnected(true);
        statusBar_->setPanelText(2, tr("Lumisond HID connected"));
        statusBar_->setPanelText(3, QStringLiteral(" (#%1)").arg(serial));
        statusBar_->update();
        statusBar_->repaint();
        viewStates_->ShowAttached();
        querySequence_->StartAttached();
    });
    // The real-time session learns first that the logger is gone, then the views and the sequence
    // stop, and the panels are cleared last.
    connect(link, &TLoggerLink::detached, this, [this] {
        realTimeSession_->LoggerGone();
        viewStates_->ShowDetached();
        querySequence_->StopDetached();
        ShowConnected(false);
        statusBar_->update();
        statusBar_->repaint();
    });
    // When no logger is found only the watchdog is stopped, not the whole sequence as on detach.
    connect(link, &TLoggerLink::noLoggerFound, this, [this] {
        viewStates_->ShowNoLoggerFound();
        querySequence_->StopWatchdog();
        ShowConnected(false);
        statusBar_->update();
        statusBar_->repaint();
    });

    // Connected directly without a guard; the bool result of OpenMeasurement is not used here.
    connect(driveRetrieval_, &TDriveRetrieval::openFileRequested, this,
            &TMainWindow::OpenMeasurement);
    connect(driveRetrieval_, &TDriveRetrieval::chooseFileRequested, this, Guarded([this] {
                if (!isVisible())
                    return; // the window was closed meanwhile
                ChooseAndOpenMeasurement();
            }));
    connect(driveRetrieval_, &TDriveRetrieval::lastFileMissing, this,
            [] { ShowInformation(nullptr, tr("Sorry, could not find the last file.")); });

    // The device page's open commands run on the drive retrieval object through Guarded.
    connect(devicePage_, &TDevicePage::openLastRequested, this,
            Guarded(driveRetrieval_, &TDriveRetrieval::OpenLastMeasurement));
    connect(devicePage_, &TDevicePage::openFromDeviceRequested, this,
            Guarded(driveRetrieval_, &TDriveRetrieval::OpenFromDevice));
    connect(devicePage_, &TDevicePage::realTimeRequested, this,
            Guarded(this, &TMainWindow::StartRealTime));
    connect(realTimePage_, &TRealTimePage::stopRequested, this,
            Guarded(this, &TMainWindow::StopRealTime));
    // Lets the view states change once the service page reports the factory fields free.
    connect(servicePage_, &TServicePage::factoryFieldsFreed, this,
            [this] { viewStates_->ShowFactoryFieldsFree(); });
}

// What the logger reports goes to the pages that show it.
void TMainWindow::ConnectQuerySequence() {
    TQuerySequence* sequence = querySequence_;
    // The sequence gets its step fields through this function, so the service page's factory
    // fields are combined with the separator and decimal that the settings hold at the time of
    // each call.
    sequence->SetStepFields([this] {
        TStepFields fields = servicePage_->FactoryFields();
        fields.Seperator = Settings().ColumnSeparator();
        fields.Decimal = Settings().Decimal();
        return fields;
    });
    // The label arrives untranslated and is translated here, so the row follows the language in
    // use when it arrives.
    connect(sequence, &TQuerySequence::informationRow, this,
            [this](int row, const char* label, const QString& value) {
                devicePage_->ShowInformationRow(row, tr(label), value);
            });
    connect(sequence, &TQuerySequence::batteryReported, this, &TMainWindow::ShowBattery);
    connect(sequence, &TQuerySequence::serialReported, this,
            [this](const QString& prefix, bool known, std::optional<int> number) {
                // Panel 4 shows the sequence's own DeviceSerial with a "# " prefix, while the
                // service page gets prefix and number separately.
                statusBar_->setPanelText(4, QStringLiteral("# ") + querySequence_->DeviceSerial());
                servicePage_->ShowSerial(prefix, number);
                viewStates_->ShowSerialNumberKnown(known);
            });
    connect(sequence, &TQuerySequence::customerReported, servicePage_, &TServicePage::ShowCustomer);
    connect(sequence, &TQuerySequence::buildDateReported, servicePage_,
            &TServicePage::ShowBuildDate);
    connect(sequence, &TQuerySequence::calibrationDateReported, servicePage_,
            &TServicePage::ShowCalibrationDate);
    // The upper range goes to the service page, the device page and the graph page alike.
    connect(sequence, &TQuerySequence::rangeReported, this, [this](double upper) {
        servicePage_->ShowRange(upper);
        devicePage_->ShowRange(upper);
        graphPage_->SetRangeUpper(upper);
    });
    connect(sequence, &TQuerySequence::fixedSampleRateReported, this,
            [this](bool fixed) { viewStates_->ShowFixedSampleRate(fixed); });
    connect(sequence, &TQuerySequence::unitReported, this, [this](const QString& unit) {
        servicePage_->ShowUnit(unit);
        devicePage_->ShowUnit(unit);
        // The range row is rebuilt with the new unit, using the range the service page holds,
        // formatted with '.' as decimal character whatever the settings say, and a space before
        // the unit.
        devicePage_->ShowInformationRow(TQuerySequence::RangeRow, tr("Range"),
                                        FormatShortest(servicePage_->Range(), QLatin1Char('.')) +
                                            QLatin1Char(' ') + unit);
    });
    connect(sequence, &TQuerySequence::sensorReported, servicePage_, &TServicePage::ShowSensor);
    connect(sequence, &TQuerySequence::sampleRateReported, devicePage_,
            &TDevicePage::ShowSampleRate);
    connect(sequence, &TQuerySequence::doseUnitReported, servicePage_, &TServicePage::ShowDoseUnit);
    connect(sequence, &TQuerySequence::firmwareReported, this,
            [this] { viewStates_->ShowFirmwareKnown(); });
    connect(sequence, &TQuerySequence::thresholdReported, devicePage_, &TDevicePage::ShowThreshold);
    connect(sequence, &TQuerySequence::sampleTimeReported, devicePage_,
            &TDevicePage::ShowSampleTime);
    connect(sequence, &TQuerySequence::totalDoseReported, this, [this](const QString& dose) {
        // The dose unit comes from the service page, so the row reflects the unit last shown
        // there.
        devicePage_->ShowInformationRow(TQuerySequence::TotalDoseRow, tr("Total dose"),
                                        dose + QLatin1Char(' ') + servicePage_->DoseUnit());
    });
    connect(sequence, &TQuerySequence::calibrationFactorReported, this, [this](double factor) {
        // setupDialog_ stays null until UseProgramDialogs, so a factor reported before that is
        // dropped.
        if (setupDialog_)
            setupDialog_->ShowCalibrationFactor(factor);
    });
    // Separator and decimal reported by the logger become the program's settings.
    connect(sequence, &TQuerySequence::separatorReported, this,
            [this](QChar separator) { Settings().SetColumnSeparator(separator); });
    connect(sequence, &TQuerySequence::decimalReported, this,
            [this](QChar decimal) { Settings().SetDecimal(decimal); });
    connect(sequence, &TQuerySequence::buildReported, servicePage_, &TServicePage::ShowBuild);
    // After the logger's clock has been set, panel 2 shows a different connection text.
    connect(sequence, &TQuerySequence::clockSetReported, this,
            [this] { statusBar_->setPanelText(2, tr("Lumisond connected [TS]")); });
    // The view states are told before the session and the page take the value.
    connect(sequence, &TQuerySequence::liveValueReported, this, [this](const QString& value) {
        viewStates_->ShowLiveValueArrived();
        realTimeSession_->TakeValue(value);
        realTimePage_->ShowValue(value);
    });
    connect(sequence, &TQuerySequence::completed, this,
            [this] { viewStates_->ShowQueryComplete(); });
}

// The document reads a file on a worker thread; the window stays responsive meanwhile, shows
// the progress of a long read with a Cancel button beside it (Esc cancels too) and offers
// nothing that would start another read or change the measurement. Only a read that
// completed is taken over, all at once: a read that is cancelled, fails or finds no file
// changes nothing at all.
void TMainWindow::ConnectDocument() {
    TMeasurementDocument* d = document_;
    // Qt stacks override cursors, so each readStarted must be paired with a readEnded for the
    // normal cursor to return.
    connect(d, &TMeasurementDocument::readStarted, this, [this] {
        viewStates_->ShowReadRunning(true);
        if (withWaitCursor())
            QApplication::setOverrideCursor(Qt::BusyCursor);
    });
    connect(d, &TMeasurementDocument::readEnded, this, [this] {
        viewStates_->ShowReadRunning(false);
        if (withWaitCursor())
            QApplication::restoreOverrideCursor();
    });
    connect(d, &TMeasurementDocument::readCompleted, this, &TMainWindow::ShowReadMeasurement);
    connect(d, &TMeasurementDocument::readMissing, this,
            [] { ShowInformation(nullptr, tr("Sorry, could not find the file.")); });
    // The file name is ignored; the message is wrapped as a std::runtime_error so HandleException
    // reports it like a thrown error.
    connect(d, &TMeasurementDocument::readFailed, this, [](const QString&, const QString& message) {
        HandleException(
            std::make_exception_ptr(std::runtime_error(message.toLocal8Bit().toStdString())));
    });
    connect(d, &TMeasurementDocument::titleChanged, this, &QWidget::setWindowTitle);
    connect(d, &TMeasurementDocument::headerTakenOver, this, [this] {
        // Takes the separators from the file's header into the settings, shows its dose unit,
        // clears the service page's update memo and lets the evaluator show the header.
        const TMeasurementHeader& h = document_->Header();
        Settings().SetSeparators(h.Decimal, h.Separator);
        // The file's decimal character stays the program's until something sets it again.
        FormatSettings.DecimalSeparator = h.Decimal;
        // The dose unit is shown with a leading space.
        servicePage_->ShowDoseUnit(QLatin1Char(' ') + h.DoseUnit);
        servicePage_->UpdateMemo()->clear();
        evaluator_->ShowHeader(Settings().Decimal());
    });
    connect(d, &TMeasurementDocument::closed, this, &TMainWindow::ShowClosedMeasurement);
    // Every file the document reports as used enters the recent files list.
    connect(d, &TMeasurementDocument::fileUsed, &settings_->RecentFiles(), &TRecentFiles::Add);
}

void TMainWindow::ConnectFirmwareUpdate() {
    // The view states show whether an update check is running.
    connect(updateCheck_, &TUpdateCheck::runningChanged, this,
            [this](bool running) { viewStates_->ShowUpdateCheckRunning(running); });
}

void TMainWindow::UseProgramDialogs(TSetupDialog* setup, TAboutDialog* about,
                                    TFolderDialog* folder) {
    // The dialogs are supplied after construction; setup, about and the folder choice dereference
    // these pointers, so this must be called before those commands run.
    setupDialog_ = setup;
    aboutDialog_ = about;
    folderDialog_ = folder;
    // Entering the full service code turns service mode on; OpenSetupDialog applies it to the
    // views when the dialog ends.
    connect(setupDialog_, &TSetupDialog::fullServiceCodeEntered, settings_,
            [this] { settings_->SetServiceMode(true); });
    connect(servicePage_->SettingsPathButton(), &QPushButton::clicked, this,
            Guarded(this, &TMainWindow::ChooseIniFolder));
}

void TMainWindow::ApplyStartSettings() {
    // 1. Texts in the translation library's start language.
    TranslateComponent(this);
    // 2. The operating system's separators, as the number format still holds them.
    settings_->KeepSystemSeparators(FormatSettings.DecimalSeparator, FormatSettings.ListSeparator);
    // 3. Settings with the window position.
    ReadSettings(true);
    // 4. The stored language wins over the start language.
    UseLanguage(settings_->Language());
    // Retranslates after UseLanguage, so the texts follow the stored language rather than the
    // start language.
    RetranslateComponent(this);
    // The language actions follow the language actually in use: "de" checks German, any other code
    // English.
    if (GetCurrentLanguage() == QLatin1String("de"))
        germanAction_->setChecked(true);
    else
        englishAction_->setChecked(true);
    // 5.
    settings_->UseSystemSeparatorsWhenChosen();
    // 6. to 8. The service pages, the data pages and the measurement commands. (9., the zoom
    // chart's cursor cross, and 10., the alignment of the value and unit columns, are set up
    // by the graph and information pages themselves.)
    viewStates_->ShowSettingsApplied();
}

// The battery gauge lies over panel 0, right of the connection image.
void TMainWindow::PlaceBatteryGauge() {
    // Panel 0's rectangle is in status bar coordinates, so the gauge is reparented to the status
    // bar first; for a panel at (0, 0) with height 24 the gauge lands at (35, 4), 100 wide and 16
    // high.
    const QRect panel = statusBar_->panelRect(0);
    batteryGauge_->setParent(statusBar_);
    batteryGauge_->setGeometry(panel.left() + 35, panel.top() + 4, 100, panel.height() - 8);
}

void TMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show places the gauge and picks the start tabs; later shows after hiding
    // change nothing.
    if (shown_)
        return;
    shown_ = true;
    PlaceBatteryGauge();
    // The window opens on the device tab and the graph tab.
    infoTabs_->setCurrentWidget(deviceTab_);
    dataTabs_->setCurrentWidget(graphTab_);
    // The device change that finds a logger plugged in before the program started.
    QTimer::singleShot(0, loggerLink_, &TLoggerLink::DetectChange);
}

// The shutdown steps, once: a read still running ends, memo edits are saved, the settings
// written, real-time mode left and the logger released.
void TMainWindow::ShutDown() {
    // The flag is set before any step, so a step that throws or re-enters does not run the
    // sequence again.
    if (shutDown_)
        return;
    shutDown_ = true;
    // A read still running ends here: it must not show a measurement after the window.
    document_->CancelRead();
    // The result is not checked here; closeEvent checks it before calling ShutDown.
    document_->SaveBeforeShutdown();
    // Writes the settings with the window placement.
    WriteSettings(true);
    if (summaryWindow_)
        summaryWindow_->close();
    // Real-time mode is left only when it is on, through the same path as the stop button.
    if (viewStates_->RealTimeModeOn())
        StopRealTime();
    // The logger is released last, after real-time mode was stopped through it.
    loggerLink_->Release();
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    // Memo edits that could not be saved keep the window open, so that nothing is lost.
    if (!shutDown_ && !document_->SaveBeforeShutdown()) {
        event->ignore();
        return;
    }
    // The remaining shutdown steps run exactly once; an error in them must not keep the
    // window open.
    try {
        ShutDown();
    } catch (...) {
        HandleException(std::current_exception());
    }
    // Accepted even when a shutdown step failed, since the error was already reported.
    event->accept();
}

void TMainWindow::changeEvent(QEvent* event) {
    // A language change relabels the window before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        RetranslateComponent(this);
    QMainWindow::changeEvent(event);
}

void TMainWindow::ReadSettings(bool withPosition) {
    // Rereads the settings file; without the position this leaves the window where it is.
    settings_->Read();
    // With the position means at start: the recent files are read once.
    if (withPosition) {
        settings_->ReadRecentFiles();
        analysis_->ReadSettings();
    }
    // Any stored language other than "de" checks English, for example "fr"; otherwise German.
    englishAction_->setChecked(settings_->Language() != QLatin1String("de"));
    if (!englishAction_->isChecked())
        germanAction_->setChecked(true);
    if (withPosition) {
        const TWindowPlacement placement = settings_->ReadPlacement();
        // The maximised state is cleared first, so that move and resize set the normal bounds; the
        // maximised state is set again afterwards when it was stored.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        // Left and top place the window's frame; the size limits of the window raise a
        // stored size below its minimum.
        move(placement.left, placement.top);
        // A stored size of 600 by 500 becomes 800 by 660, the window's minimum.
        resize(qMax(placement.width, minimumWidth()), qMax(placement.height, minimumHeight()));
        if (placement.maximised)
            setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TMainWindow::WriteSettings(bool withPosition) {
    std::optional<TWindowPlacement> placement;
    // Without the position the placement stays empty and Write does not receive one.
    if (withPosition) {
        placement.emplace();
        placement->maximised = isMaximized();
        QPoint topLeft = pos();
        QSize size = this->size();
        if (placement->maximised) {
            // The normal bounds: the window keeps them while it is maximised.
            const QRect normal = normalGeometry();
            // pos() is the frame's corner and geometry() the client area's, so this offset turns
            // the client-based normal geometry into a frame position, matching what move() expects
            // in ReadSettings; with client corner (8, 31) at frame (0, 0), a normal client corner
            // of (100, 131) is stored as (92, 100).
            const QPoint frameOffset = pos() - geometry().topLeft();
            // The window leaves the maximised state here.
            setWindowState(windowState() & ~Qt::WindowMaximized);
            topLeft = normal.topLeft() + frameOffset;
            size = normal.size();
        }
        placement->top = topLeft.y();
        placement->left = topLeft.x();
        placement->width = size.width();
        placement->height = size.height();
    }
    // Write returns a backup path only when it replaced an unreadable settings file; the path is
    // shown with native separators.
    if (const std::optional<QString> backup = settings_->Write(placement))
        ShowInformation(this, Tr(QStringLiteral("The settings file could not be read and has "
                                                "been replaced by a new one. The old file was "
                                                "kept as \"%1\"."))
                                  .arg(QDir::toNativeSeparators(*backup)));
}

void TMainWindow::OpenSetupDialog() {
    // Preselect from the pair in use, so that OK without a change keeps it.
    if (const std::optional<int> item = settings_->SeparatorItem())
        setupDialog_->SetSeparatorItem(*item);
    // On OK the chosen pair is stored, the settings written without the window position and the
    // sequence rerun from the separator step so the logger gets the new pair; on Cancel the
    // settings file is read again.
    if (UserDialogs().Exec(setupDialog_) == QDialog::Accepted) {
        settings_->ChooseSeparatorItem(setupDialog_->SeparatorItem());
        WriteSettings(false);
        querySequence_->RunFrom(QueryStep::WriteSeparator);
    } else {
        ReadSettings(false);
    }
    // Runs after OK or Cancel, since the service code can turn service mode on while the dialog is
    // open.
    viewStates_->ApplyServiceMode();
}

void TMainWindow::ChooseIniFolder() {
    // The dialog starts on the stored settings folder.
    folderDialog_->SelectFolder(settings_->IniFolder());
    if (UserDialogs().Exec(folderDialog_) == QDialog::Accepted) {
        const QString chosen = folderDialog_->SelectedFolder();
        // "OK" without a folder in the tree keeps the stored one.
        if (!chosen.isEmpty())
            settings_->SetIniFolder(chosen);
        // Written on OK even when the folder was left unchanged.
        WriteSettings(false);
    } else {
        ReadSettings(false);
    }
}

void TMainWindow::ShowAbout() {
    // The about dialog is run modally through UserDialogs.
    UserDialogs().Exec(aboutDialog_);
}

// The summary window stays while the program runs, so that its table and chart are there
// again when it is reopened. A measurement chosen in it is opened as File > Open does.
void TMainWindow::OpenFolderSummary() {
    // Created on first use with the window as parent and kept afterwards.
    if (!summaryWindow_) {
        summaryWindow_ = new TFolderSummaryWindow(this, [this] { return Settings().Decimal(); });
        connect(summaryWindow_, &TFolderSummaryWindow::openRequested, this,
                [this](const QString& fileName) {
                    try {
                        OpenMeasurement(fileName);
                    } catch (...) {
                        HandleException(std::current_exception());
                    }
                });
    }
    // The summary opens on the folder of the recent files.
    summaryWindow_->Open(settings_->RecentFiles().OpenFolder());
}

// Switching the language relabels the window, stores the choice and asks the logger again.
void TMainWindow::SwitchLanguage(const QString& code) {
    (code == QLatin1String("de") ? germanAction_ : englishAction_)->setChecked(true);
    // The choice is stored, made active and the window retranslated before the settings are
    // written and the views relabelled.
    settings_->SetLanguage(code);
    UseLanguage(code);
    RetranslateComponent(this);
    WriteSettings(false);
    RelabelForLanguage();
}

// The views that carry translated labels are written again, and the logger is asked
// again from the first step so that its answers come back with labels in the new language.
void TMainWindow::RelabelForLanguage() {
    // Evaluates again after retranslating, so the result lists are rebuilt with labels in the new
    // language.
    evaluator_->Retranslate();
    evaluator_->EvaluateAll(Settings().Decimal());
    // The detail list's labels too, so that no list stays in the old language.
    graphPage_->EvaluateZoomWindow();
    // The exposure analysis is evaluated again as well.
    analysis_->Evaluate();
    if (summaryWindow_)
        summaryWindow_->Retranslate();
    // The sequence restarts from the serial step.
    querySequence_->RunFrom(QueryStep::AskSerial);
}

TResultLists& TMainWindow::Results() const {
    return evaluator_->Lists();
}

bool TMainWindow::OpenMeasurement(const QString& fileName) {
    // Returns whatever the document's Open returns; callers connected to signals ignore it.
    return document_->Open(fileName);
}

void TMainWindow::OpenMeasurementOnCommand() {
    // A second open is refused while a read is running.
    if (document_->Reading())
        return;
    ChooseAndOpenMeasurement();
}

void TMainWindow::ChooseAndOpenMeasurement() {
    // The dialog starts on the logger's drive when one was found, else in the folder of the
    // measurement opened or saved last.
    QString folder = driveRetrieval_->DriveRoot();
    // An empty drive root means no logger drive was found.
    if (folder.isEmpty())
        folder = settings_->RecentFiles().OpenFolder();
    document_->ChooseAndOpen(folder);
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // The drag is accepted only when no read is running and at least one dropped URL yields a
    // file.
    if (!document_->Reading() && !DroppedFiles(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* event) {
    const QStringList files = DroppedFiles(event->mimeData()->urls());
    // Checked again on drop, because a read may have started since the drag entered.
    if (files.isEmpty() || document_->Reading())
        return;
    event->acceptProposedAction();
    // The save question and the read come after the drop has ended, so that the program
    // the file came from is not kept waiting for an answer.
    QTimer::singleShot(0, this, Guarded([this, files] { OpenDroppedFiles(files); }));
}

// One measurement is open at a time: of several dropped files the first is opened.
void TMainWindow::OpenDroppedFiles(const QStringList& fileNames) {
    // With three files the note reads "Only the first of the 3 dropped files is opened." and stays
    // 10 seconds.
    if (fileNames.size() > 1)
        statusBar_->showMessage(
            tr("Only the first of the %1 dropped files is opened.").arg(fileNames.size()), 10000);
    // The list is never empty here, as dropEvent returns on an empty list.
    OpenMeasurement(fileNames.first());
}

void TMainWindow::CopySampleTable() {
    // The clipboard gets the sample table in the text form SampleTableText produces.
    QGuiApplication::clipboard()->setText(SampleTableText(document_->Table()));
}

void TMainWindow::ShowMeasurement() {
    // The curve is drawn and the commands enabled before evaluation; the zoom window is placed
    // last, once the views show the read state.
    graphPage_->ShowCurve();
    viewStates_->SetMeasurementCommandsEnabled(true);
    evaluator_->EvaluateAll(Settings().Decimal());
    analysis_->Evaluate();
    viewStates_->ShowMeasurementRead();
    graphPage_->PlaceZoomWindow();
}

// Should showing the new measurement fail after it was taken over, it is closed again, so
// that no Save can write it under the old name.
void TMainWindow::ShowReadMeasurement(const QString& fileName) {
    // The column captions are translated at take-over; when the document refuses the read, nothing
    // changes.
    if (!document_->TakeOverRead({tr("Time"), tr("Irradiance")}))
        return;
    try {
        evaluator_->ShowSampleTime();
        ShowMeasurement();
    } catch (const std::bad_alloc&) {
        document_->Close();
        fail(tr("There is not enough memory to read the file \"%1\".")
                 .arg(DisplayFileName(fileName)));
    } catch (...) {
        document_->Close();
        // Any other error also closes the measurement and is passed on unchanged.
        throw;
    }
    // The read is completed only when showing succeeded.
    document_->CompleteRead(fileName);
}

void TMainWindow::ShowClosedMeasurement() {
    // The graph and the analysis are cleared and the zoom chart's pointer removed before the views
    // show the closed state.
    graphPage_->Clear();
    graphPage_->ZoomChartPointerLeft();
    analysis_->Clear();
    viewStates_->ShowMeasurementClosed();
}

void TMainWindow::ShowConnected(bool connected) {
    statusBar_->setConnected(connected);
    // On disconnect panels 0, 2, 3 and 4 are cleared; panel 1 keeps its text.
    if (!connected)
        for (int panel : {0, 2, 3, 4})
            statusBar_->setPanelText(panel, QString());
}

void TMainWindow::ShowBattery(double value) {
    viewStates_->ShowBatteryKnown();
    // The display is computed with the program's decimal character; the gauge gets the percent and
    // the device page the text.
    const TBatteryDisplay d = BatteryDisplay(value, FormatSettings.DecimalSeparator);
    batteryGauge_->setValue(d.percent);
    devicePage_->ShowInformationRow(TQuerySequence::BatteryRow, tr("Battery"), d.text);
    // Colours are changed only when both are given; otherwise the gauge keeps the ones it had.
    if (d.minColor && d.maxColor)
        batteryGauge_->setColors(QColor::fromRgb(*d.minColor), QColor::fromRgb(*d.maxColor));
}

void TMainWindow::StartRealTime() {
    // The views and the page are prepared, and the session entered, before the logger is told to
    // start.
    viewStates_->ShowRealTimeEntered();
    realTimePage_->ShowValue(QString());
    realTimeSession_->Enter();
    loggerCommands_->StartRealTime();
}

void TMainWindow::StopRealTime() {
    // The logger is stopped first, then the session and the views.
    loggerCommands_->StopRealTime();
    realTimeSession_->Leave();
    viewStates_->ShowRealTimeLeft();
    // The total dose has grown meanwhile; its reply is not parked, so an idle sequence
    // starts again from the first step.
    loggerCommands_->AskTotalDose();
}
