// The window's state right after start without a logger, control by control.

#include "core/FormatSettings.h"
#include "support/FormFixture.h"
#include "ui/Forms.h"
#include "ui/Main.h"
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

// No setup of its own; each test decides how the program is started.
class MainFormStateTest : public FormFixture {};

// One row of the start-state table: the name labels failures, shown and enabled are the expected
// flags.
struct ControlState {
    const char* name;
    QWidget* widget;
    bool shown;
    bool enabled;
};

// After StartProgram without a logger, the device controls are hidden but still enabled.
TEST_F(MainFormStateTest, NoLoggerStartState) {
    StartProgram();
    const ControlState controls[] = {
        {"InfoControl", form->InfoControl, true, true},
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
        // isHidden reads the control's own hidden flag, so a control counts as shown even while a
        // parent is hidden; enabled is checked separately because the hidden controls here remain
        // enabled.
        EXPECT_EQ(!w->isHidden(), c.shown) << c.name;
        EXPECT_EQ(w->isEnabled(), c.enabled) << c.name;
    }

    EXPECT_EQ(form->InfoControl->currentWidget(), form->DeviceTab);
    EXPECT_EQ(form->DataControl->currentWidget(), form->Graph);
    const std::pair<QWidget*, bool> tabs[] = {{form->DeviceTab, true},  {form->MeasureTab, false},
                                              {form->MemoSheet, false}, {form->Graph, true},
                                              {form->Table, false},     {form->RealTimeTab, false},
                                              {form->Transfer, false},  {form->UVG, false}};
    // A tab page's parent is the tab widget's internal stack and its grandparent the tab widget
    // itself, so this finds which of the two tab controls owns the page.
    for (auto [page, shown] : tabs) {
        auto* control = page->parentWidget()->parentWidget() == form->InfoControl
                            ? form->InfoControl
                            : form->DataControl;
        EXPECT_EQ(form->TabVisible(control, page), shown) << page->objectName().toStdString();
    }

    // With no measurement open, saving, printing and PDF export are off and their tool buttons
    // hidden, while the first two tool buttons stay visible.
    for (QAction* a : {form->Speichern1, form->Speichernunter1, form->Drucken1, form->PDFexport1})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton* b :
         {form->ToolButton4, form->ToolButton5, form->ToolButton7, form->ToolButton8})
        EXPECT_FALSE(form->ToolButtonVisible(b)) << b->objectName().toStdString();
    EXPECT_TRUE(form->ToolButtonVisible(form->ToolButton1));
    EXPECT_TRUE(form->ToolButtonVisible(form->ToolButton2));
    // Update is both hidden and disabled before a logger is attached.
    EXPECT_FALSE(form->Update->isVisible());
    EXPECT_FALSE(form->Update->isEnabled());

    // All four timers are idle at start, yet three intervals are already set in milliseconds: 100,
    // 5000 and 30000.
    for (QTimer* t : {&Control<QTimer>("stepTimer"), &Control<QTimer>("clockCalibrationTimer"),
                      &Control<QTimer>("watchdogTimer"), &Control<QTimer>("batteryTimer")})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    EXPECT_EQ(Control<QTimer>("stepTimer").interval(), 100);
    EXPECT_EQ(Control<QTimer>("watchdogTimer").interval(), 5000);
    EXPECT_EQ(Control<QTimer>("batteryTimer").interval(), 30000);

    EXPECT_FALSE(form->LoggerLink().Connected());
    // Panel 1 is left out; the other listed panels hold no text.
    for (int panel : {0, 2, 3, 4})
        EXPECT_TRUE(form->StatusText(panel).isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumisond"));
}

// CreateForms and show are used instead of StartProgram so the moment before event processing can
// be seen: the three buttons start visible and are hidden only by work delivered through
// ProcessEvents.
TEST_F(MainFormStateTest, DeviceButtonsShownUntilTheFirstDeviceChange) {
    CreateForms();
    form = MainForm;
    form->show();
    for (QWidget* w : {static_cast<QWidget*>(&Control<QPushButton>("openLastButton")),
                       static_cast<QWidget*>(&Control<QPushButton>("openFromDeviceButton")),
                       static_cast<QWidget*>(&Control<QPushButton>("realTimeButton"))})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    ProcessEvents();
    for (QWidget* w : {static_cast<QWidget*>(&Control<QPushButton>("openLastButton")),
                       static_cast<QWidget*>(&Control<QPushButton>("openFromDeviceButton")),
                       static_cast<QWidget*>(&Control<QPushButton>("realTimeButton"))})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

// Each entry pairs an action with its English caption and shortcut; an empty QKeySequence means
// the action must have no shortcut.
TEST_F(MainFormStateTest, MenuCaptionsAndShortcuts) {
    StartProgram();
    struct Entry {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
    };
    const Entry entries[] = {
        {form->Neu1, "&Close file", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {form->ffnen1, "&Open", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {form->Speichern1, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {form->Speichernunter1, "Save &as...", QKeySequence()},
        {form->Drucken1, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {form->PDFexport1, "P&DF export", QKeySequence()},
        {form->Beenden1, "E&xit", QKeySequence(Qt::CTRL | Qt::Key_F4)},
        {form->CopyToClip, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {form->Setup1, "Set&up", QKeySequence()},
        {form->Update, "Check for firmware update...", QKeySequence()},
        {form->About, "&About Lumisond", QKeySequence()},
    };
    for (const auto& e : entries) {
        EXPECT_EQ(e.action->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(e.action->shortcut(), e.shortcut) << e.caption;
    }
    // English is the checked language at start.
    EXPECT_TRUE(form->English1->isChecked());
    EXPECT_FALSE(form->German1->isChecked());
    // The save tool button carries the save action, so it follows that action's text and enabled
    // state.
    EXPECT_EQ(form->ToolButton4->defaultAction(), form->Speichern1);
    EXPECT_EQ(form->ToolButton1->toolTip(), QStringLiteral("Close file"));
}

// The transitions are called directly in order, each starting from the state the previous one
// left, with no logger involved.
TEST_F(MainFormStateTest, StateTableTransitions) {
    StartProgram();
    form->ShowAttached();
    EXPECT_FALSE(Control<QPushButton>("openLastButton").isHidden());
    EXPECT_FALSE(Control<QPushButton>("realTimeButton").isHidden());
    // Attached but not yet queried, the real-time button is shown but disabled until
    // ShowQueryComplete.
    EXPECT_FALSE(Control<QPushButton>("realTimeButton").isEnabled());
    EXPECT_FALSE(Control<QGroupBox>("setupBox").isHidden());

    form->ShowQueryComplete();
    EXPECT_TRUE(Control<QPushButton>("realTimeButton").isEnabled());

    // Entering real time disables the information tabs and hides both the graph and the table tab.
    form->ShowRealTimeEntered();
    EXPECT_TRUE(form->RealTimeModeOn());
    EXPECT_FALSE(form->InfoControl->isEnabled());
    EXPECT_FALSE(form->TabVisible(form->DataControl, form->Graph));
    EXPECT_FALSE(form->TabVisible(form->DataControl, form->Table));

    // Leaving real-time mode shows the table tab even without a measurement.
    form->ShowRealTimeLeft();
    EXPECT_FALSE(form->RealTimeModeOn());
    EXPECT_TRUE(form->InfoControl->isEnabled());
    EXPECT_TRUE(form->TabVisible(form->DataControl, form->Table));
    EXPECT_EQ(form->DataControl->currentWidget(), form->Graph);

    // A fixed sample rate disables the rate choice and the real-time button again.
    form->ShowFixedSampleRate(true);
    EXPECT_FALSE(Control<QComboBox>("sampleRate").isEnabled());
    EXPECT_FALSE(Control<QPushButton>("realTimeButton").isEnabled());

    // Detaching hides the device controls and keeps Update disabled.
    form->ShowDetached();
    EXPECT_TRUE(Control<QGroupBox>("setupBox").isHidden());
    EXPECT_TRUE(Control<QPushButton>("openLastButton").isHidden());
    EXPECT_TRUE(Control<QPushButton>("realTimeButton").isHidden());
    EXPECT_FALSE(form->Update->isEnabled());
}

} // namespace
