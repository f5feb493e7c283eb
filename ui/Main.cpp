/*
 * Builds the main window and runs its start-up and shutdown. The constructor creates the dialog
 * prompts, the measurement document, the evaluator and the settings, then the menus, the tool bar,
 * two tab controls with their pages, the logger and measurement pages, the status bar and the
 * wiring, and hides pages to their design state. FormCreate must be called after construction to
 * translate, read the settings and language and set the command states. FormShow runs only on the
 * first show, and every shutdown path ends in FormDestroy, which a flag lets run just once.
 */
#include "ui/Main.h"

#include "core/FormatSettings.h"
#include "logic/Language.h"
#include "logic/LoggerLink.h"
#include "logic/MeasurementDocument.h"
#include "logic/MeasurementEvaluator.h"
#include "logic/ProgramSettings.h"
#include "logic/ResultLists.h"
#include "ui/Application.h"
#include "ui/Chart.h"
#include "ui/Command.h"
#include "ui/DialogPrompts.h"
#include "ui/ListCells.h"
#include "ui/ProgBar.h"
#include "ui/StatusBar.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// Set by the constructor; the destructor clears it only while it still points to that window, so a
// later window's pointer is kept.
TMainForm* MainForm = nullptr;

namespace {

// Creates an action owned by parent and named for lookup by object name; an empty hint, icon or
// shortcut leaves that property unset. The icon name becomes a resource path, e.g. "open" gives
// ":/icons/open.svg".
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

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    // The order matters: prompts_ must exist before the document, which takes a reference to it,
    // and the document before the evaluator, which takes the document. prompts_ is owned by the
    // unique_ptr; the others are owned as Qt children.
    MainForm = this;
    prompts_ = std::make_unique<TDialogPrompts>(this);
    document_ = new TMeasurementDocument(*prompts_, this);
    evaluator_ = new TMeasurementEvaluator(*document_, this);
    settings_ = new TProgramSettings(this);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Lumisond"));
    setMinimumSize(800, 660);
    resize(800, 660);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    CreateMenu();
    CreateToolBar();

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    InfoControl = new QTabWidget(central);
    InfoControl->setObjectName(QStringLiteral("InfoControl"));
    // The information side keeps a fixed width of 295; the data side gets stretch factor 1 below
    // and so takes all remaining width.
    InfoControl->setFixedWidth(295);
    DataControl = new QTabWidget(central);
    DataControl->setObjectName(QStringLiteral("DataControl"));
    row->addWidget(InfoControl);
    row->addWidget(DataControl, 1);
    setCentralWidget(central);

    // page is a reference to the member pointer, so each call fills the named member such as
    // DeviceTab; an & in the caption gives the tab its keyboard mnemonic.
    auto addPage = [](QTabWidget* control, QWidget*& page, const char* name,
                      const QString& caption) {
        page = new QWidget(control);
        page->setObjectName(QString::fromLatin1(name));
        control->addTab(page, caption);
    };
    addPage(InfoControl, DeviceTab, "DeviceTab", QStringLiteral("&Device"));
    addPage(InfoControl, MeasureTab, "MeasureTab", QStringLiteral("Me&asurement"));
    addPage(InfoControl, MemoSheet, "MemoSheet", QStringLiteral("&Memo"));
    addPage(DataControl, Graph, "Graph", QStringLiteral("Graph"));
    addPage(DataControl, Table, "Table", QStringLiteral("Table"));
    addPage(DataControl, RealTimeTab, "RealTimeTab", QStringLiteral("Real-Time Measurement"));
    addPage(DataControl, Transfer, "Transfer", QStringLiteral("Transfer"));
    addPage(DataControl, UVG, "UVG", QStringLiteral("Internal ONLY"));

    CreateLogger();
    CreateMeasurementPages();
    CreateLoggerPages();
    CreateStatusBar();
    ConnectLogger();
    ConnectDocument();
    ConnectFirmwareUpdate();

    // Design states of the pages: only the device page and the graph are visible.
    SetTabVisible(InfoControl, MeasureTab, false);
    SetTabVisible(InfoControl, MemoSheet, false);
    SetTabVisible(DataControl, Transfer, false);
    SetTabVisible(DataControl, UVG, false);
    SetTabVisible(DataControl, RealTimeTab, false);
    // The Update command starts hidden and disabled; AllowFirmwareUpdate changes it later, when
    // the firmware becomes known or the logger is detached.
    Update->setVisible(false);
    Update->setEnabled(false);
}

// When closeEvent has already run FormDestroy, the destroyed_ flag makes this call do nothing.
TMainForm::~TMainForm() {
    FormDestroy();
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::CreateMenu() {
    QMenuBar* bar = menuBar();
    Datei1 = bar->addMenu(QStringLiteral("&File"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Neu1 = makeAction(this, "Neu1", QStringLiteral("&Close file"), QStringLiteral("Close file"),
                      QStringLiteral("close"), QKeySequence(Qt::CTRL | Qt::Key_N));
    ffnen1 = makeAction(this, "ffnen1", QStringLiteral("&Open"), QStringLiteral("Open"),
                        QStringLiteral("open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Speichern1 = makeAction(this, "Speichern1", QStringLiteral("&Save"), QStringLiteral("Save"),
                            QStringLiteral("save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Speichernunter1 = makeAction(this, "Speichernunter1", QStringLiteral("Save &as..."),
                                 QStringLiteral("Save as"), QStringLiteral("saveas"));
    Drucken1 = makeAction(this, "Drucken1", QStringLiteral("&Print"), QStringLiteral("Print"),
                          QStringLiteral("print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PDFexport1 = makeAction(this, "PDFexport1", QStringLiteral("P&DF export"),
                            QStringLiteral("PDF export"), QStringLiteral("pdf"));
    Beenden1 = makeAction(this, "Beenden1", QStringLiteral("E&xit"), {}, QStringLiteral("exit"),
                          QKeySequence(Qt::CTRL | Qt::Key_F4));
    English1 = makeAction(this, "English1", QStringLiteral("English"), {});
    German1 = makeAction(this, "German1", QStringLiteral("German"), {});
    // A QActionGroup is exclusive by default, so checking one language unchecks the other; English
    // stays checked until FormCreate applies the stored language.
    auto* languages = new QActionGroup(this);
    for (QAction* a : {English1, German1}) {
        a->setCheckable(true);
        languages->addAction(a);
    }
    English1->setChecked(true);

    Datei1->addAction(Neu1);
    Datei1->addAction(ffnen1);
    Datei1->addSeparator();
    Datei1->addAction(Speichern1);
    Datei1->addAction(Speichernunter1);
    Datei1->addSeparator();
    Language1 = Datei1->addMenu(QStringLiteral("Language"));
    Language1->setObjectName(QStringLiteral("Language1"));
    Language1->addAction(English1);
    Language1->addAction(German1);
    Datei1->addAction(Drucken1);
    Datei1->addAction(PDFexport1);
    Datei1->addSeparator();
    Datei1->addAction(Beenden1);

    Edit1 = bar->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CopyToClip = makeAction(this, "CopyToClip", QStringLiteral("&Copy"), {}, {},
                            QKeySequence(Qt::CTRL | Qt::Key_C));
    // The table copy must not steal Ctrl+C from the memo or other text fields.
    CopyToClip->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Edit1->addAction(CopyToClip);

    // Added straight to the menu bar as an action rather than a menu, so clicking the bar entry
    // triggers the setup dialog at once.
    Setup1 = makeAction(this, "Setup1", QStringLiteral("Set&up"), {});
    bar->addAction(Setup1);

    Help1 = bar->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Update = makeAction(this, "Update", QStringLiteral("Check for firmware update..."), {});
    About = makeAction(this, "About", QStringLiteral("&About Lumisond"), {});
    Help1->addAction(Update);
    Help1->addSeparator();
    Help1->addAction(About);

    connect(Beenden1, &QAction::triggered, this, Guarded(this, &TMainForm::Beenden1Click));
    connect(About, &QAction::triggered, this, Guarded(this, &TMainForm::ShowAbout));
    connect(English1, &QAction::triggered, this, Guarded(this, &TMainForm::SwitchToEnglish));
    connect(German1, &QAction::triggered, this, Guarded(this, &TMainForm::SwitchToGerman));
    connect(Setup1, &QAction::triggered, this, Guarded(this, &TMainForm::OpenSetupDialog));
    connect(CopyToClip, &QAction::triggered, this, Guarded(this, &TMainForm::CopyToClipClick));
}

void TMainForm::CreateToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // The bar cannot be moved, floated or hidden: its toggle action is disabled and the window
    // shows no context menu.
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(30);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    setContextMenuPolicy(Qt::NoContextMenu);

    // QToolBar::addWidget returns the action that controls the widget's visibility inside the bar;
    // hiding the button itself does not work there, so that action is kept in the "_holder"
    // property for SetToolButtonVisible.
    auto addButton = [this](QToolButton*& button, const char* name, QAction* action) {
        button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromLatin1(name));
        button->setDefaultAction(action);
        button->setFixedSize(31, 30);
        button->setAutoRaise(true);
        QAction* holder = ToolBar1->addWidget(button);
        button->setProperty("_holder", QVariant::fromValue(static_cast<QObject*>(holder)));
    };
    // The gap is a plain 8-pixel-wide widget placed between button groups rather than a toolbar
    // separator.
    auto addSeparator = [this] {
        auto* gap = new QWidget(ToolBar1);
        gap->setFixedWidth(8);
        ToolBar1->addWidget(gap);
    };
    addButton(ToolButton1, "ToolButton1", Neu1);
    addButton(ToolButton2, "ToolButton2", ffnen1);
    addSeparator();
    addButton(ToolButton4, "ToolButton4", Speichern1);
    addButton(ToolButton5, "ToolButton5", Speichernunter1);
    addSeparator();
    addButton(ToolButton7, "ToolButton7", Drucken1);
    addButton(ToolButton8, "ToolButton8", PDFexport1);
}

// Precondition: the button was added through addButton; otherwise the cast yields null, and both
// callers dereference the result.
QAction* TMainForm::toolButtonAction(QToolButton* button) const {
    return qobject_cast<QAction*>(button->property("_holder").value<QObject*>());
}

void TMainForm::SetToolButtonVisible(QToolButton* button, bool visible) {
    toolButtonAction(button)->setVisible(visible);
}

bool TMainForm::ToolButtonVisible(QToolButton* button) const {
    return toolButtonAction(button)->isVisible();
}

// Tabs are hidden, not removed, so every page keeps its index and order and can be shown again in
// place.
void TMainForm::SetTabVisible(QTabWidget* control, QWidget* page, bool visible) {
    control->setTabVisible(control->indexOf(page), visible);
}

bool TMainForm::TabVisible(QTabWidget* control, QWidget* page) const {
    return control->isTabVisible(control->indexOf(page));
}

void TMainForm::CreateStatusBar() {
    StatusBar1 = new TStatusBar(this);
    setStatusBar(StatusBar1);
}

void TMainForm::SetStatusText(int panel, const QString& text) {
    StatusBar1->setPanelText(panel, text);
}

QString TMainForm::StatusText(int panel) const {
    return StatusBar1->panelText(panel);
}

void TMainForm::RepaintStatusBar() {
    // update only schedules a paint; repaint paints at once, so the text appears even while the
    // event loop is busy.
    StatusBar1->update();
    StatusBar1->repaint();
}

void TMainForm::FormCreate() {
    // 1. Texts in the translation library's start language.
    TranslateComponent(this);
    // 2. The operating system's separators, as the number format still holds them.
    settings_->KeepSystemSeparators(FormatSettings.DecimalSeparator, FormatSettings.ListSeparator);
    // 3. Settings with the window position.
    ReadSettings(true);
    // 4. The stored language wins over the start language.
    UseLanguage(settings_->Language());
    // Retranslating after UseLanguage makes the texts follow the stored language; the check marks
    // then follow the language actually in use, and any code other than "de" checks English.
    RetranslateComponent(this);
    if (GetCurrentLanguage() == QLatin1String("de"))
        German1->setChecked(true);
    else
        English1->setChecked(true);
    // 5.
    settings_->UseSystemSeparatorsWhenChosen();
    // 6.
    ApplyServiceMode();
    // 7.
    SetTabVisible(DataControl, Table, false);
    // At start only the graph is shown on the data side; the table appears once a measurement is
    // read.
    SetTabVisible(DataControl, Graph, true);
    SetTabVisible(DataControl, RealTimeTab, false);
    // 8.
    SetMeasurementCommandsEnabled(false);
    // 9. (the zoom chart's cursor cross) and 10. (value columns right-aligned, unit columns
    // left-aligned) are set up by the graph and information pages themselves.
}

void TMainForm::FormShow() {
    // The battery gauge lies over panel 0, right of the connection image.
    const QRect panel = StatusBar1->panelRect(0);
    batteryGauge_->setParent(StatusBar1);
    batteryGauge_->setGeometry(panel.left() + 35, panel.top() + 4, 100, panel.height() - 8);
    InfoControl->setCurrentWidget(DeviceTab);
    DataControl->setCurrentWidget(Graph);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // shown_ limits FormShow and the logger detection to the first show; later shows only run the
    // base handler.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
    // The device change that finds a logger plugged in before the program started.
    QTimer::singleShot(0, loggerLink_, &TLoggerLink::DetectChange);
}

void TMainForm::FormDestroy() {
    if (destroyed_)
        return;
    // Set first, so the destructor's second call returns at once.
    destroyed_ = true;
    // A read still running ends here: it must not show a measurement after the window.
    document_->CancelRead();
    // Its result is not used here; closeEvent has already asked, and on the destructor path
    // nothing can stop the shutdown.
    document_->SaveBeforeShutdown();
    WriteSettings(true);
    if (RealTimeModeOn())
        StopRealTime();
    // The logger link is released last, after real-time mode has been stopped.
    loggerLink_->Release();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Memo edits that could not be saved keep the window open, so that nothing is lost.
    if (!destroyed_ && !document_->SaveBeforeShutdown()) {
        event->ignore();
        return;
    }
    // The remaining shutdown steps run exactly once; an error in them must not keep the
    // window open.
    try {
        FormDestroy();
    } catch (...) {
        // The exception is handed on and the close is still accepted below.
        HandleException(std::current_exception());
    }
    event->accept();
}

void TMainForm::changeEvent(QEvent* event) {
    // Qt sends LanguageChange to the window when the installed translators change, so the texts
    // follow every language switch.
    if (event->type() == QEvent::LanguageChange)
        RetranslateComponent(this);
    QMainWindow::changeEvent(event);
}

void TMainForm::Beenden1Click() {
    // close() goes through closeEvent, so Exit gets the same save check as closing the window.
    close();
}
