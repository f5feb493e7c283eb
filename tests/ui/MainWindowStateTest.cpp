// The window's state right after start without a logger, control by control.

#include "core/FormatSettings.h"
#include "support/FormFixture.h"
#include "ui/MainWindow.h"
#include "ui/ProgBar.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// No setup of its own; each test chooses how the windows are created.
class MainWindowStateTest : public FormFixture {};

// Expected flags for one control, with a name that labels failures.
struct ControlState {
    const char* name;
    QWidget* widget;
    bool shown;
    bool enabled;
};

// Start state without a logger: the device controls are hidden yet enabled, while the sample rate
// choice, its button and the serial number field are shown.
TEST_F(MainWindowStateTest, NoLoggerStartState) {
    StartProgram();
    const ControlState controls[] = {
        {"InfoControl", &Control<QTabWidget>("infoTabs"), true, true},
        {"setupBox", &Control<QGroupBox>("setupBox"), false, true},
        {"informationBox", &Control<QGroupBox>("informationBox"), false, true},
        {"openLastButton", &Control<QPushButton>("openLastButton"), false, true},
        {"openFromDeviceButton", &Control<QPushButton>("openFromDeviceButton"), false, true},
        {"realTimeButton", &Control<QPushButton>("realTimeButton"), false, true},
        {"sampleRate", &Control<QComboBox>("sampleRate"), true, true},
        {"setSampleRateButton", &Control<QPushButton>("setSampleRateButton"), true, true},
        {"settingsPathButton", &Control<QPushButton>("settingsPathButton"), false, true},
        {"batteryGauge", &Control<TProgBar>("batteryGauge"), false, true},
        {"serialNumber", &Control<QSpinBox>("serialNumber"), true, true},
    };
    for (const auto& c : controls) {
        QWidget* w = c.widget;
        ASSERT_NE(w, nullptr) << c.name;
        // isHidden tests the control's own hidden flag rather than on-screen visibility, so the
        // result does not depend on whether the window or a parent is shown.
        EXPECT_EQ(!w->isHidden(), c.shown) << c.name;
        EXPECT_EQ(w->isEnabled(), c.enabled) << c.name;
    }

    // The device page and the graph page are the current pages at start.
    EXPECT_EQ(Control<QTabWidget>("infoTabs").currentWidget(), &Control<QWidget>("deviceTab"));
    EXPECT_EQ(Control<QTabWidget>("dataTabs").currentWidget(), &Control<QWidget>("graphTab"));
    const std::pair<QWidget*, bool> tabs[] = {
        {&Control<QWidget>("deviceTab"), true},    {&Control<QWidget>("measurementTab"), false},
        {&Control<QWidget>("memoTab"), false},     {&Control<QWidget>("graphTab"), true},
        {&Control<QWidget>("tableTab"), false},    {&Control<QWidget>("realTimeTab"), false},
        {&Control<QWidget>("transferTab"), false}, {&Control<QWidget>("serviceTab"), false}};
    // The grandparent of a tab page is its tab widget, since QTabWidget keeps its pages in an
    // internal stack; that decides which tab control is asked.
    for (auto [page, shown] : tabs) {
        auto* control = page->parentWidget()->parentWidget() == &Control<QTabWidget>("infoTabs")
                            ? &Control<QTabWidget>("infoTabs")
                            : &Control<QTabWidget>("dataTabs");
        // TabVisible is static and works from the tab control and page alone, so it needs no
        // window object.
        EXPECT_EQ(TViewStates::TabVisible(control, page), shown)
            << page->objectName().toStdString();
    }

    // Nothing is open, so saving, printing and PDF export are disabled and their tool buttons not
    // visible, while close file and open remain visible.
    for (QAction* a : {&Control<QAction>("saveAction"), &Control<QAction>("saveAsAction"),
                       &Control<QAction>("printAction"), &Control<QAction>("pdfExportAction")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton* b :
         {&Control<QToolButton>("saveButton"), &Control<QToolButton>("saveAsButton"),
          &Control<QToolButton>("printButton"), &Control<QToolButton>("pdfExportButton")})
        EXPECT_FALSE(TViewStates::ToolButtonVisible(b)) << b->objectName().toStdString();
    EXPECT_TRUE(TViewStates::ToolButtonVisible(&Control<QToolButton>("closeFileButton")));
    EXPECT_TRUE(TViewStates::ToolButtonVisible(&Control<QToolButton>("openButton")));
    // Before any logger is attached, the update action is both hidden and disabled.
    EXPECT_FALSE(Control<QAction>("updateAction").isVisible());
    EXPECT_FALSE(Control<QAction>("updateAction").isEnabled());

    // No timer runs at start, but intervals are preset in milliseconds: step 100, watchdog 5000,
    // battery 30000; the clock calibration interval is not checked.
    for (QTimer* t : {&Control<QTimer>("stepTimer"), &Control<QTimer>("clockCalibrationTimer"),
                      &Control<QTimer>("watchdogTimer"), &Control<QTimer>("batteryTimer")})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    EXPECT_EQ(Control<QTimer>("stepTimer").interval(), 100);
    EXPECT_EQ(Control<QTimer>("watchdogTimer").interval(), 5000);
    EXPECT_EQ(Control<QTimer>("batteryTimer").interval(), 30000);

    // No logger link exists, and status panels 0, 2, 3 and 4 are empty; panel 1 is not checked.
    EXPECT_FALSE(form->LoggerLink().Connected());
    for (int panel : {0, 2, 3, 4})
        EXPECT_TRUE(Control<TStatusBar>("statusBar").panelText(panel).isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond"));
}

// CreateWindows and show are used instead of StartProgram, so the state before any event
// processing can be checked: the three device buttons are visible at first.
TEST_F(MainWindowStateTest, DeviceButtonsShownUntilTheFirstDeviceChange) {
    CreateWindows();
    form->show();
    for (QWidget* w : {static_cast<QWidget*>(&Control<QPushButton>("openLastButton")),
                       static_cast<QWidget*>(&Control<QPushButton>("openFromDeviceButton")),
                       static_cast<QWidget*>(&Control<QPushButton>("realTimeButton"))})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    // The pending events hide the buttons; after this call each one is hidden.
    ProcessEvents();
    for (QWidget* w : {static_cast<QWidget*>(&Control<QPushButton>("openLastButton")),
                       static_cast<QWidget*>(&Control<QPushButton>("openFromDeviceButton")),
                       static_cast<QWidget*>(&Control<QPushButton>("realTimeButton"))})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

// Captions are the English texts with their & mnemonics; an empty QKeySequence asserts that the
// action has no shortcut.
TEST_F(MainWindowStateTest, MenuCaptionsAndShortcuts) {
    StartProgram();
    struct Entry {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
    };
    const Entry entries[] = {
        {&Control<QAction>("closeFileAction"), "&Close file", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {&Control<QAction>("openAction"), "&Open", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {&Control<QAction>("saveAction"), "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {&Control<QAction>("saveAsAction"), "Save &as...", QKeySequence()},
        {&Control<QAction>("printAction"), "&Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {&Control<QAction>("pdfExportAction"), "P&DF export", QKeySequence()},
        {&Control<QAction>("exitAction"), "E&xit", QKeySequence(Qt::CTRL | Qt::Key_F4)},
        {&Control<QAction>("copyAction"), "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {&Control<QAction>("setupAction"), "Set&up", QKeySequence()},
        {&Control<QAction>("updateAction"), "Check for firmware update...", QKeySequence()},
        {&Control<QAction>("aboutAction"), "&About Lumisond", QKeySequence()},
    };
    for (const auto& e : entries) {
        EXPECT_EQ(e.action->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(e.action->shortcut(), e.shortcut) << e.caption;
    }
    // English is the checked language entry at start, German is not.
    EXPECT_TRUE(Control<QAction>("englishAction").isChecked());
    EXPECT_FALSE(Control<QAction>("germanAction").isChecked());
    // The save tool button carries the save action, so it follows that action's text and enabled
    // state.
    EXPECT_EQ(Control<QToolButton>("saveButton").defaultAction(), &Control<QAction>("saveAction"));
    EXPECT_EQ(Control<QToolButton>("closeFileButton").toolTip(), QStringLiteral("Close file"));
}

// Each view-state call is made directly and builds on the state the previous one left; the checks
// after it cover the controls that call is expected to change.
TEST_F(MainWindowStateTest, StateTableTransitions) {
    StartProgram();
    form->ViewStates().ShowAttached();
    EXPECT_FALSE(Control<QPushButton>("openLastButton").isHidden());
    EXPECT_FALSE(Control<QPushButton>("realTimeButton").isHidden());
    // Attached but not yet queried, the real-time button is shown yet disabled; ShowQueryComplete
    // then enables it.
    EXPECT_FALSE(Control<QPushButton>("realTimeButton").isEnabled());
    EXPECT_FALSE(Control<QGroupBox>("setupBox").isHidden());

    form->ViewStates().ShowQueryComplete();
    EXPECT_TRUE(Control<QPushButton>("realTimeButton").isEnabled());

    // Real-time mode disables the information tabs and hides the graph and table tabs.
    form->ViewStates().ShowRealTimeEntered();
    EXPECT_TRUE(form->ViewStates().RealTimeModeOn());
    EXPECT_FALSE(Control<QTabWidget>("infoTabs").isEnabled());
    EXPECT_FALSE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("graphTab")));
    EXPECT_FALSE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("tableTab")));

    // Leaving real-time mode shows the table tab even without a measurement.
    form->ViewStates().ShowRealTimeLeft();
    EXPECT_FALSE(form->ViewStates().RealTimeModeOn());
    EXPECT_TRUE(Control<QTabWidget>("infoTabs").isEnabled());
    EXPECT_TRUE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("tableTab")));
    // The graph page stays current after leaving real time, even though the table tab returns.
    EXPECT_EQ(Control<QTabWidget>("dataTabs").currentWidget(), &Control<QWidget>("graphTab"));

    // With a fixed sample rate, both the rate choice and the real-time button are disabled.
    form->ViewStates().ShowFixedSampleRate(true);
    EXPECT_FALSE(Control<QComboBox>("sampleRate").isEnabled());
    EXPECT_FALSE(Control<QPushButton>("realTimeButton").isEnabled());

    // Detaching hides the setup group and the device buttons and leaves the update action
    // disabled.
    form->ViewStates().ShowDetached();
    EXPECT_TRUE(Control<QGroupBox>("setupBox").isHidden());
    EXPECT_TRUE(Control<QPushButton>("openLastButton").isHidden());
    EXPECT_TRUE(Control<QPushButton>("realTimeButton").isHidden());
    EXPECT_FALSE(Control<QAction>("updateAction").isEnabled());
}

} // namespace
